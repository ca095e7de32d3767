/*
 * Edits a loupe from one form whose tabs come from three sources: its own option controls, a pen
 * page built when the border sheet is opened, and two sheets borrowed from an annotation page.
 * DoShow looks up the loupe, keeps it in Zoom and loads the controls while CreatingForm is set, so
 * that the handlers don't write the loaded values back. From then on each handler writes one
 * property to Zoom. Notification ends this when the loupe is freed, and a later show can start it
 * again with another loupe.
 */
#include "chart/editor/tools/MagnifyToolEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/editor/tools/ToolPageKit.h"
#include "platform/Buttons.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"

#include <cmath>
#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& MagnifyToolEditorClass =
    PublishClass<TMagnifyToolEditor>("TMagnifyToolEditor", "TForm");

} // namespace

TMagnifyToolEditor::TMagnifyToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(326);
  SetClientHeight(269);
  SetColor(clBtnFace);
  PageControl1 = MakeToolPages(this, 0);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };

  TLabel* LCBCursorCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(TabOptions, 80, 8, 130, 21);
  LCBCursorCaption->SetFocusControl(CBCursor);
  CBCursor->SetSorted(true);
  // The loupe's present cursor is passed along with the chosen entry, and what ZuzSetCursor
  // returns is stored.
  CBCursor->OnChange = [this](TObject*) {
    if (Zoom && !CreatingForm)
      Zoom->SetCursor(ZuzSetCursor(Zoom->Cursor(), CBCursor->CurrentItem()));
  };
  SpeedButton2 = MakeControl<TSpeedButton>(TabOptions, 214, 8, 23, 22, QStringLiteral("..."));
  SpeedButton2->OnClick = [this](TObject*) {
    if (!Zoom)
      return;
    // The loupe may go while the dialog waits, and the page with it.
    const TWaitWatch Page(this);
    const TCursor Chosen = TMouseCursorEdit::Choose(this, Zoom->Cursor());
    if (Page.Freed() || !Zoom)
      return;
    Zoom->SetCursor(Chosen);
    // Refilling the list can change its selection, which CBCursor's handler must not take for a
    // choice by the user. RestoreAtEnd gives CreatingForm back the value it had before.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    ZuzFillCursors(CBCursor, Zoom->Cursor());
  };
  TLabel* LTBFactorCaption = MakeLabel(TabOptions, 8, 46, QStringLiteral("&Zoom %:"));
  TBFactor = MakeTrackBar(TabOptions, 74, 40, 200, 32, 1, 100, 5);
  LTBFactorCaption->SetFocusControl(TBFactor);
  TBFactor->SetPageSize(10);
  for (const auto& [Left, Text] : {std::pair<int32_t, const char*>{78, "0"}, {122, "25"}, {170, "50"}, {256, "100%"}})
    MakeLabel(TabOptions, Left, 74, QString::fromLatin1(Text));
  TBFactor->OnChange = [this](TObject*) {
    if (Zoom && !CreatingForm)
      Zoom->SetPercent(TBFactor->Position());
  };
  CBFollow = MakeToolCheck(TabOptions, 8, 96, QStringLiteral("&Follow mouse"));
  CBFollow->OnClick = [this](TObject*) {
    if (Zoom && !CreatingForm)
      Zoom->SetFollowMouse(CBFollow->Checked());
  };
  CBCircled = MakeToolCheck(TabOptions, 8, 118, QStringLiteral("C&ircled"));
  CBCircled->OnClick = [this](TObject*) {
    if (Zoom && !CreatingForm)
      Zoom->SetCircled(CBCircled->Checked());
  };
  CBAllowDrag = MakeToolCheck(TabOptions, 8, 140, QStringLiteral("Allow &Drag"));
  CBAllowDrag->OnClick = [this](TObject*) {
    if (Zoom && !CreatingForm)
      Zoom->SetAllowDrag(CBAllowDrag->Checked());
  };
  CBAllowResize = MakeToolCheck(TabOptions, 8, 162, QStringLiteral("Allow &Resize"));
  CBAllowResize->OnClick = [this](TObject*) {
    if (Zoom && !CreatingForm)
      Zoom->SetAllowResize(CBAllowResize->Checked());
  };
  std::tie(EWheel, UDWheel) =
      MakeLabelledEditUpDown(TabOptions, 8, 190, QStringLiteral("Mouse &Wheel zoom:"), 124, -100, 100);
  MakeLabel(TabOptions, 204, 194, QStringLiteral("%"));
  // Besides the fill, text set before the form is on screen must not reach the loupe, hence the
  // test of Showing().
  EWheel->OnChange = [this](TObject*) {
    if (Zoom && Showing() && !CreatingForm)
      Zoom->SetWheelZoom(TypedUpDownValue(EWheel, UDWheel));
  };
  PageControl1->SetActivePage(TabOptions);
}

TMagnifyToolEditor::~TMagnifyToolEditor() = default;

String TMagnifyToolEditor::ClassName() const { return QStringLiteral("TMagnifyToolEditor"); }

void TMagnifyToolEditor::DoShow()
{
  TForm::DoShow();
  // Zoom is assigned even when the result is null, so a show without a loupe leaves the handlers
  // nothing to write to.
  Zoom = EditedObject<TMagnifyTool>(this);
  // The position and size sheets lent by the annotation page edit a loupe:
  // with none they have no tab, as when the page opens with none.
  if (IAnnEditor) {
    IAnnEditor->TabPosition->SetTabVisible(Zoom != nullptr);
    IAnnEditor->TabSize->SetTabVisible(Zoom != nullptr);
  }
  if (!Zoom)
    return;
  // The form does not own the loupe, so it must ask to be told of its release; Notification relies
  // on this to clear Zoom.
  Zoom->FreeNotification(this);
  const TPageFilling Filling(CreatingForm);
  CBFollow->SetChecked(Zoom->FollowMouse());
  // The bar holds whole numbers only: a zoom of 37.6 is shown as 38, while the loupe keeps 37.6
  // until the user moves the bar.
  TBFactor->SetPosition(RoundInt32(Zoom->Percent()));
  CBCircled->SetChecked(Zoom->Circled());
  CBAllowDrag->SetChecked(Zoom->AllowDrag());
  CBAllowResize->SetChecked(Zoom->AllowResize());
  UDWheel->SetPosition(Zoom->WheelZoom());
  EWheel->SetText(QString::number(Zoom->WheelZoom()));
  ZuzFillCursors(CBCursor, Zoom->Cursor());
  if (!IAnnEditor) {
    // The annotation page is never shown: it is filled from the tool and
    // lends its two sheets, which keep writing the tool through it.
    IAnnEditor = new TAnnotationToolEdit(this);
    IAnnEditor->RefreshControls(Zoom);
    IAnnEditor->CBAutoSize->SetVisible(false);
    // The sheets become tabs of this form but remain members of the annotation page, which
    // therefore has to live as long as they are shown; the form owns it.
    IAnnEditor->TabPosition->SetPageControl(PageControl1);
    IAnnEditor->TabSize->SetPageControl(PageControl1);
    ZuzTranslateControl(IAnnEditor);
  } else {
    // Shown again, perhaps for another loupe: the lent sheets edit it, and
    // are enabled again after the page let go of the loupe before.
    IAnnEditor->RefreshControls(Zoom);
    IAnnEditor->TabPosition->SetEnabled(true);
    IAnnEditor->TabSize->SetEnabled(true);
  }
}

void TMagnifyToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (ForgetFreedObject(this, Zoom, AComponent, Operation)) {
    FreeSheetPages({TabBorder}, TSheetReach::EveryControl);
    // While the form itself is being destroyed, the annotation page it owns may already be gone,
    // so its sheets are left alone.
    if (IAnnEditor && !(ComponentState() & csDestroying)) {
      IAnnEditor->TabPosition->SetTabVisible(false);
      IAnnEditor->TabSize->SetTabVisible(false);
    }
  }
}

// Runs at every change of tab, but acts only when the border sheet is in front and there is a
// loupe whose pen can be edited.
void TMagnifyToolEditor::PageControl1Change()
{
  if (Zoom && PageControl1->ActivePage() == TabBorder)
    InsertPenPageOnce(TabBorder, Zoom->Pen());
}
