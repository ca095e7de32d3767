// The grid's edit-with-button and unit editors: made with the grid, shown
// over a cell of their kinds with its text, written back when put away.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ControlLook.h"
#include "grid/edit/GridDatePicker.h"
#include "grid/edit/GridDropDownLink.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/RurRichEdit.h"

// Makes the two button editors up front, hidden and disabled, and lends them to one cell at a
// time. A show method sets EditMode, lays its editor over the cell's rectangle, loads the text and
// leaves the editor in FEditCtrl. HideButtonEditor then finds the editor by EditControl and writes
// its content back through UpdateEditingCell, so EditControl must still name the same kind as when
// the editor was shown. Detaching covers further editors of the grid as well as these two.
void TZurEvoderOzod::InitButtonEditors()
{
  FEditBtn = new TGridEditBtn(this, this);
  FUnitEditBtn = new TGridUnitEditBtn(this, this);
  for (TZogEditBtn* E : {static_cast<TZogEditBtn*>(FEditBtn), static_cast<TZogEditBtn*>(FUnitEditBtn)}) {
    E->SetParent(this);
    E->SetEnabled(false);
    E->SetVisible(false);
    E->SetButtonCaption(QStringLiteral("..."));
    E->SetBorderStyle(bsNone);
  }
  FEditBtn->SetIsWinXP(true);
  FUnitEditBtn->OnUnitChanged = [this](TObject* Sender, const String& NewUnit) { UnitChanged(Sender, NewUnit); };
}

void TZurEvoderOzod::DetachButtonEditors()
{
  // These two need no null test because InitButtonEditors has made them; it must have run first.
  // The editors below may not exist, so each is tested.
  FEditBtn->Detach();
  FUnitEditBtn->Detach();
  if (FEditDate)
    FEditDate->Detach();
  if (FEditDateTime)
    FEditDateTime->Detach();
  for (TRurRichEdit* E : {FRichEdit, FInplaceRichEdit})
    if (E)
      E->Detach();
  if (FDropDownMaker)
    for (TWinControl* E : FDropDownEditors)
      if (E)
        FDropDownMaker->Detach(E);
}

void TZurEvoderOzod::EditorFocusHelper(bool Show)
{
  if (!FFocusHelper->Enabled())
    return;
  if (Show)
    ShowFocusHelper(CellRect(Col(), Row()));
  else
    HideFocusHelper();
}

void TZurEvoderOzod::ShowEditBtnEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color,
                                       TAlignment HAlign)
{
  TGridEditBtn* E = FEditBtn;
  EditMode = true;
  // Only place and width count here; the height follows after the focus request. A cell of 100 by
  // 20 ends with an editor of 99 by 19, which leaves its last pixel column and row uncovered.
  E->SetBounds(R.Left, R.Top, R.Width() - 1, E->Height());
  // The mask comes first so that the cell's text is laid into it.
  E->SetEditMask(EditControl == edMaskEditBtn ? GetEditMask(Col(), ARow) : String());
  E->SetText(Text);
  E->SetMaxLength(GetEditLimit());
  E->Show();
  E->SetEnabled(true);
  E->SetColor(Color);
  E->SetButtonWidth(FControlLook->DropDownButtonWidth() + 2);
  E->SetRightAlign(HAlign == taRightJustify);
  DoGetEditorProp(RCol, ARow, FEditLink);
  if (E->CanFocus())
    E->SetFocus();
  E->SetHeight(R.Height() - 1);
  if (FStartEditChar != 0)
    E->PostChar(FStartEditChar);
  FEditCtrl = E;
}

void TZurEvoderOzod::ShowUnitEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridUnitEditBtn* E = FUnitEditBtn;
  EditMode = true;
  E->SetBounds(R.Left, R.Top, R.Width() - 1, E->Height());
  E->SetMaxLength(GetEditLimit());
  // A text that ends in none of the units is shown whole: cleared text and
  // unit would empty the cell when the editor goes.
  E->SetUnitID(String());
  E->SetText(Text);
  E->SetTextAndUnit(Text);
  DoGetEditorProp(RCol, ARow, FEditLink);
  E->Show();
  E->SetEnabled(true);
  E->SetColor(Color);
  if (E->CanFocus())
    E->SetFocus();
  E->SetHeight(R.Height() - 1);
  if (FStartEditChar != 0)
    E->PostChar(FStartEditChar);
  FEditCtrl = E;
}

bool TZurEvoderOzod::HideButtonEditor(int32_t RCol, int32_t ARow)
{
  switch (EditControl) {
  case edEditBtn:
  case edNumericEditBtn:
  case edFloatEditBtn:
  case edMaskEditBtn:
    if (EditMode) {
      // EditMode drops before the write, so a second hide that comes in while UpdateEditingCell or
      // Hide runs finds it false and does not write the cell again.
      EditMode = false;
      UpdateEditingCell(RCol, ARow, FEditBtn->Text());
      FEditBtn->Hide();
      FEditBtn->SetEnabled(false);
    }
    return true;
  case edUnitEditBtn:
  case edNumericUnitEditBtn:
  case edFloatUnitEditBtn:
    // Text and unit go back as one string, the same form in which ShowUnitEditor received them.
    UpdateEditingCell(RCol, ARow, FUnitEditBtn->GetTextAndUnit());
    FUnitEditBtn->SetEnabled(false);
    FUnitEditBtn->Hide();
    EditMode = false;
    return true;
  default:
    return false;
  }
}
