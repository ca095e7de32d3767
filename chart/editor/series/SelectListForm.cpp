/*
 * Builds the two lists with their buttons, then handles every move between them and every reorder
 * of the chosen one. The list boxes themselves hold the whole state; nothing is copied beside
 * them. A handler changes the items first and calls Changed after that, so the button states and
 * the host's OnChange both see the new contents. Since items can be added from outside between
 * construction and showing, DoShow works out the button states again.
 */
#include "chart/editor/series/SelectListForm.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorResources.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "rtl/StringList.h"

TSelectListForm::TSelectListForm(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(340);
  SetClientHeight(180);
  SetAlign(alClient);
  SetBorderStyle(bsNone);
  PanelUpDown = MakeEdgePanel(this, this, alRight, 30);
  BMoveUP = MakeControl<TSpeedButton>(PanelUpDown, 4, 40, 23, 22);
  BMoveDown = MakeControl<TSpeedButton>(PanelUpDown, 4, 66, 23, 22);
  TBitmap Up, Down;
  ZuzLoadArrowBitmaps(&Up, &Down);
  BMoveUP->SetGlyph(&Up);
  BMoveDown->SetGlyph(&Down);
  BMoveUP->OnClick = [this](TObject*) { MoveSelected(true); };
  BMoveDown->OnClick = [this](TObject*) { MoveSelected(false); };

  auto* Left = MakeEdgePanel(this, this, alLeft, 140);
  LFrom = MakeLabel(MakeEdgePanel(this, Left, alTop, 18), 2, 2, QStringLiteral("A&vailable:"));
  FromList = MakeControl<TListBox>(Left, 0, 18, 140, 160);
  FromList->SetAlign(alClient);
  FromList->SetMultiSelect(true);
  FromList->OnClick = [this](TObject*) { EnableButtons(); };
  FromList->OnDblClick = [this](TObject*) { FromListDblClick(); };
  Splitter1 = MakeControl<TSplitter>(this, 140, 0, 3, 180);
  Splitter1->SetAlign(alLeft);

  PanelButtons = MakeEdgePanel(this, this, alLeft, 44);
  // Left-aligned controls line up by their left edges.
  PanelButtons->SetLeft(150);
  BRightOne = MakeControl<TButton>(PanelButtons, 6, 24, 32, 24, QStringLiteral(">"));
  BRightAll = MakeControl<TButton>(PanelButtons, 6, 52, 32, 24, QStringLiteral(">>"));
  BLeftOne = MakeControl<TButton>(PanelButtons, 6, 92, 32, 24, QStringLiteral("<"));
  BLeftAll = MakeControl<TButton>(PanelButtons, 6, 120, 32, 24, QStringLiteral("<<"));
  BRightOne->OnClick = [this](TObject*) { BRightOneClick(); };
  BRightAll->OnClick = [this](TObject*) { BRightAllClick(); };
  BLeftOne->OnClick = [this](TObject*) { BLeftOneClick(); };
  BLeftAll->OnClick = [this](TObject*) { BLeftAllClick(); };

  // The client-aligned panel takes the width the edge panels leave, so the 0 passed here is not
  // its final width.
  auto* Right = MakeEdgePanel(this, this, alClient, 0);
  LTo = MakeLabel(MakeEdgePanel(this, Right, alTop, 18), 2, 2, QStringLiteral("&Selected: "));
  ToList = MakeControl<TListBox>(Right, 0, 18, 120, 160);
  ToList->SetAlign(alClient);
  ToList->SetMultiSelect(true);
  ToList->OnClick = [this](TObject*) { EnableButtons(); };
  ToList->OnDblClick = [this](TObject*) { ToListDblClick(); };
  // Reads both lists and all six buttons, so it must come after the last of them is made.
  EnableButtons();
}

TSelectListForm::~TSelectListForm() = default;

String TSelectListForm::ClassName() const { return QStringLiteral("TSelectListForm"); }

void TSelectListForm::DoShow()
{
  EnableButtons();
  if (FromList->Count() > 0) {
    if (FromList->CanFocus())
      FromList->SetFocus();
  } else if (ToList->CanFocus())
    ToList->SetFocus();
  TForm::DoShow();
}

void TSelectListForm::EnableButtons()
{
  BRightOne->SetEnabled(FromList->Count() > 0);
  BRightAll->SetEnabled(FromList->Count() > 0);
  BLeftOne->SetEnabled(ToList->Count() > 0);
  BLeftAll->SetEnabled(ToList->Count() > 0);
  // The caret may rest on an item the user unselected: the buttons follow
  // the selected item.
  const int32_t I = ToList->SelectedIndex();
  // With three items, index 0 enables only "down", 2 only "up", 1 both; -1 (nothing selected)
  // enables neither.
  BMoveUP->SetEnabled(I > 0);
  BMoveDown->SetEnabled(I != -1 && I < ToList->Count() - 1);
}

void TSelectListForm::Changed()
{
  EnableButtons();
  if (OnChange)
    OnChange(this);
}

void TSelectListForm::BRightOneClick()
{
  MoveList(FromList, ToList);
  Changed();
  // The emptied list has nothing left to act on, so the keyboard goes to the list that received
  // the items.
  if (FromList->Count() == 0 && ToList->CanFocus())
    ToList->SetFocus();
}

void TSelectListForm::BRightAllClick()
{
  MoveListAll(FromList->Items(), ToList->Items());
  Changed();
}

void TSelectListForm::BLeftOneClick()
{
  MoveList(ToList, FromList);
  Changed();
  if (ToList->Count() == 0 && FromList->CanFocus())
    FromList->SetFocus();
}

void TSelectListForm::BLeftAllClick()
{
  MoveListAll(ToList->Items(), FromList->Items());
  Changed();
}

void TSelectListForm::MoveSelected(bool Up)
{
  const int32_t I = ToList->SelectedIndex();
  const int32_t J = Up ? I - 1 : I + 1;
  // Moving up from index 2 gives J = 1. Moving up from 0 gives -1, and moving down from the last
  // item gives Count: both return without a change and without OnChange.
  if (I < 0 || J < 0 || J >= ToList->Count())
    return;
  ToList->Items()->Exchange(I, J);
  // The list allows several selected rows. Clearing first leaves the moved item as the only one,
  // so a repeated click carries the same item on.
  ToList->ClearSelection();
  ToList->SelectItem(J);
  if (ToList->CanFocus())
    ToList->SetFocus();
  Changed();
}

void TSelectListForm::FromListDblClick()
{
  BRightOneClick();
  if (ToList->Count() > 0) {
    // The last chosen item becomes the sole selection, which is what the up and down buttons act
    // on. BRightOneClick computed the buttons before this selection existed, hence the second
    // EnableButtons below.
    ToList->ClearSelection();
    ToList->SelectItem(ToList->Count() - 1);
  }
  EnableButtons();
}

void TSelectListForm::ToListDblClick() { BLeftOneClick(); }
