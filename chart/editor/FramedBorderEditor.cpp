/*
 * Edits a framed border in place through a tabbed form that is embedded in a parent page.
 * InsertDialog creates the form, ties it to the border and adds it to the parent; each showing
 * then copies the border's state into the General page, and the first showing also builds the
 * brush, shadow and emboss pages. The General handlers write straight to the border, so there is
 * nothing to confirm or cancel. They test CreatingForm, so that filling the controls is not taken
 * for an edit. Without a border the handlers and the filling do nothing.
 */
#include "chart/editor/FramedBorderEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/FormLayout.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/series/CircledSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <tuple>

namespace {

// The reference exists for its initialiser, which publishes the class during static
// initialisation. Nothing here reads the name, hence maybe_unused.
[[maybe_unused]] const TClassInfo& FramedBorderEditorClass =
    PublishClass<TFramedBorderEditor>("TFramedBorderEditor", "TForm");

} // namespace

// ---------------------------------------------------------------------------
// TFramedBorderEditor

TFramedBorderEditor::TFramedBorderEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(446);
  SetClientHeight(326);
  SetColor(clBtnFace);
  PageControl2 = new TPageControl(this);
  PageControl2->SetParent(this);
  PageControl2->SetAlign(alClient);
  TabSheet8 = AddTabSheet(PageControl2, QStringLiteral("General"));
  TabSheet4 = AddTabSheet(PageControl2, QStringLiteral("Outer"));
  TabSheet5 = AddTabSheet(PageControl2, QStringLiteral("Middle"));
  TabSheet6 = AddTabSheet(PageControl2, QStringLiteral("Inner"));
  TabShadow = AddTabSheet(PageControl2, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl2, QStringLiteral("Emboss"));
  TabPattern = AddTabSheet(PageControl2, QStringLiteral("Pattern"));
  // The brush page is made when its tab is first shown, not with the other pages, and coming back
  // to the tab adds no second one.
  TabPattern->OnShow = [this](TObject*) {
    if (Frame)
      InsertBrushPageOnce(TabPattern, Frame->Brush());
  };
  CBFrameVisible = MakeControl<TCheckBox>(TabSheet8, 8, 8, 90, 17, QStringLiteral("&Visible"));
  CBFrameVisible->OnClick = [this](TObject*) {
    if (Frame && !CreatingForm)
      Frame->SetVisible(CBFrameVisible->Checked());
  };
  TLabel* LEWidthCaption = MakeLabel(TabSheet8, 8, 40, QStringLiteral("&Width:"));
  std::tie(EWidth, UDWidth) = MakeEditUpDown(TabSheet8, 60, 36, 50);
  LEWidthCaption->SetFocusControl(EWidth);
  // Needs Showing() as well: the edit's text can change while the form is still being set up, and
  // that must not reach the border's width.
  EWidth->OnChange = [this](TObject*) {
    if (Frame && Showing() && !CreatingForm)
      Frame->SetWidth(TypedUpDownValue(EWidth, UDWidth));
  };
  RGStyle = MakeListControl<TRadioGroup>(TabSheet8, 8, 66, 120, 64, {"Circle", "Rectangle"}, QStringLiteral("&Style:"));
  // Item 0 is the circle, so the order of the two captions matters here and in DoShow.
  RGStyle->OnClick = [this](TObject*) {
    if (Frame && !CreatingForm)
      Frame->SetCircled(RGStyle->ItemIndex() == 0);
  };
}

TFramedBorderEditor::~TFramedBorderEditor() = default;

String TFramedBorderEditor::ClassName() const { return QStringLiteral("TFramedBorderEditor"); }

TFramedBorderEditor* TFramedBorderEditor::InsertDialog(TWinControl* AParent, TFramedBorder* AFrame)
{
  // The form belongs to AParent's owner, while AParent only hosts it.
  auto* E = new TFramedBorderEditor(AParent->Owner());
  // Set before the form is added to its parent, because DoShow fills and builds nothing without a
  // border.
  E->Frame = AFrame;
  E->SetAlign(alClient);
  ZuzTranslateControl(E);
  AddFormTo(E, AParent);
  return E;
}

void TFramedBorderEditor::DoShow()
{
  // FBuilt keeps a second showing from inserting the sub-editors again. They are bound to this
  // border's parts, so giving Frame another border later would leave them on the first one.
  if (Frame && !FBuilt) {
    FBuilt = true;
    TBrushDialog::AddDialog(Frame->OuterBrush(), TabSheet4);
    TBrushDialog::AddDialog(Frame->MiddleBrush(), TabSheet5);
    TBrushDialog::AddDialog(Frame->InnerBrush(), TabSheet6);
    TZuzShadowEditor::InsertForm(Frame->Shadow(), TabShadow);
    TZuzShadowEditor::InsertForm(Frame->Emboss(), TabEmboss);
  }
  if (Frame) {
    {
      // The inner block limits how long the filling lasts: the handlers ignore the three settings
      // below and react again to the user afterwards.
      const TPageFilling Filling(CreatingForm);
      CBFrameVisible->SetChecked(Frame->Visible());
      UDWidth->SetPosition(Frame->Width());
      RGStyle->SetItemIndex(Frame->Circled() ? 0 : 1);
    }
    // Decided anew at each showing; a border marked as having no brush gets no Pattern tab.
    TabPattern->SetTabVisible(!Frame->INoBrush);
  }
  // The inherited step comes last, when the controls already hold the border's values.
  TForm::DoShow();
}
