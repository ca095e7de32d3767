/*
 * Edits the shape, origin, size, transparency, stacking and null handling of a tower series, with
 * its pen and brush on two further tabs. The constructor lays out the controls and attaches
 * handlers that write only when there is a series and FShowing is true. DoShow takes the series,
 * fills the controls with FShowing false and then opens the way for the user's changes. The pen
 * and brush pages are built by the page control's change handler, which DoShow also calls by hand,
 * and DropPartPages frees them when the series is replaced or freed.
 */
#include "chart/editor/series/TowerSeriesEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/surface/TowerSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

namespace TowerSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& TowerSeriesEditorClass =
    PublishClass<TTowerSeriesEditor>("TTowerSeriesEditor", "TForm");

} // namespace TowerSeriesEditorLocal

TTowerSeriesEditor::TTowerSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(340);
  SetClientHeight(230);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 340, 230);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));

  TLabel* LStyle = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Style:"));
  CBStyle = MakeListControl<TComboFlat>(
      TabOptions, 60, 8, 100, 21,
      {"Cube", "Rectangle", "Cover", "Cylinder", "Arrow", "Cone", "Pyramid", "Slant Cube", "Visual"});
  LStyle->SetFocusControl(CBStyle);
  CBDark3D = MakeControl<TCheckBox>(TabOptions, 176, 10, 90, 17, QStringLiteral("&Dark 3D"));
  CBDark3D->SetChecked(true);
  GBOrigin = MakeControl<TGroupBox>(TabOptions, 8, 38, 150, 74, QStringLiteral("Origin:"));
  CBOrigin = MakeControl<TCheckBox>(GBOrigin, 8, 22, 120, 17, QStringLiteral("&Use Origin"));
  EOrigin = MakeControl<TEdit>(GBOrigin, 8, 44, 100, 21);
  GBPercent = MakeControl<TGroupBox>(TabOptions, 166, 38, 160, 74, QStringLiteral("&Percent:"));
  std::tie(Edit1, UDDepth) = MakeLabelledEditUpDown(GBPercent, 8, 22, QStringLiteral("&Depth:"), 50, 0, 100, 5);
  std::tie(Edit2, UDWidth) = MakeLabelledEditUpDown(GBPercent, 8, 47, QStringLiteral("&Width:"), 50, 0, 100, 5);
  TLabel* LTranspCaption = MakeLabel(TabOptions, 8, 122, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 116, 150, 28, 0, 100, 5);
  LTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeLabel(TabOptions, 246, 122, QStringLiteral("0"));
  TLabel* LStacked = MakeLabel(TabOptions, 8, 158, QStringLiteral("Stac&ked:"));
  // Wide enough for "Stacked 100%" whole once chosen.
  CBStacked = MakeListControl<TComboFlat>(TabOptions, 70, 154, 110, 21, {"None", "Stacked", "Stacked 100%"});
  LStacked->SetFocusControl(CBStacked);
  CBIgnoreNulls = MakeControl<TCheckBox>(TabOptions, 186, 156, 120, 17, QStringLiteral("Ignore &Nulls"));

  // Handlers are attached only after the controls have their starting values, so laying out the
  // page triggers none of them. The shape's index is cast to TTowerStyle, which ties the order of
  // the captions to that enumeration.
  CBStyle->OnChange = [this](TObject*) {
    if (Tower && FShowing && CBStyle->ItemIndex() >= 0)
      Tower->SetTowerStyle(static_cast<TTowerStyle>(CBStyle->ItemIndex()));
  };
  CBDark3D->OnClick = [this](TObject*) {
    if (Tower && FShowing)
      Tower->SetDark3D(CBDark3D->Checked());
  };
  CBOrigin->OnClick = [this](TObject*) {
    if (Tower && FShowing)
      Tower->SetUseOrigin(CBOrigin->Checked());
  };
  // Half-typed or foreign text keeps the origin the series has.
  EOrigin->OnChange = [this](TObject*) {
    if (Tower && FShowing)
      Tower->SetOrigin(StrToFloatDef(EOrigin->Text(), Tower->Origin()));
  };
  Edit1->OnChange = [this](TObject*) {
    if (Tower && FShowing && Showing())
      Tower->SetPercDepth(TypedUpDownValue(Edit1, UDDepth));
  };
  Edit2->OnChange = [this](TObject*) {
    if (Tower && FShowing && Showing())
      Tower->SetPercWidth(TypedUpDownValue(Edit2, UDWidth));
  };
  TBTransp->OnChange = [this](TObject*) {
    if (!Tower || !FShowing || !Showing())
      return;
    Tower->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
    // Read back from the series rather than from the track bar, so the label shows the value the
    // series really holds.
    LTransp->SetCaption(QString::number(Tower->Transparency()));
  };
  CBStacked->OnChange = [this](TObject*) {
    // The index is cast to TTowerStacked, so the three captions must follow its order; -1, nothing
    // chosen, is not written.
    if (Tower && FShowing && Showing() && CBStacked->ItemIndex() >= 0)
      Tower->SetStacked(static_cast<TTowerStacked>(CBStacked->ItemIndex()));
  };
  CBIgnoreNulls->OnClick = [this](TObject*) {
    // A two-way choice: unticking writes tnDontPaint, and DoShow displays every value other than
    // tnIgnore as unticked.
    if (Tower && FShowing)
      Tower->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
  };
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* Tab = PageControl1->ActivePage();
    // A sheet that already holds controls is left alone, which covers the options sheet and a
    // second visit to the others. The pages built here are not kept in members, so a sheet's
    // control count is the only sign that its page exists.
    if (!Tower || !Tab || Tab->ControlCount() > 0)
      return;
    if (Tab == TabBorder)
      TPenDialog::InsertForm(Tower->Pen(), Tab);
    else if (Tab == TabPattern)
      TBrushDialog::AddDialog(Tower->Brush(), Tab);
  };
  PageControl1->SetActivePage(TabOptions);
}

TTowerSeriesEditor::~TTowerSeriesEditor() = default;

String TTowerSeriesEditor::ClassName() const { return QStringLiteral("TTowerSeriesEditor"); }

void TTowerSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // Nothing is dropped while the page itself is being destroyed, as its sheets are then going
  // anyway.
  if (ForgetFreedObject(this, Tower, AComponent, Operation) && !(ComponentState() & csDestroying))
    DropPartPages();
}

void TTowerSeriesEditor::DropPartPages() { FreeSheetPages({TabBorder, TabPattern}, TSheetReach::EmbeddedForms); }

void TTowerSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  TTowerSeries* Was = Tower;
  SetReference(Tower, EditedObject<TTowerSeries>(this));
  // Shown for another series: the pages built on the earlier one's parts
  // go; the tab shown is built again for this one below.
  const bool Replaced = Was && Was != Tower;
  // At the first show Was is null, so nothing counts as replaced. Series A followed by B does, and
  // so does A followed by none; A shown again keeps its pages.
  if (Replaced)
    DropPartPages();
  if (Tower) {
    // This flag is set and reset by hand, so a new way out of the block must set it to true again,
    // or the controls would stop writing to the series. It starts out false, which also keeps the
    // handlers quiet before the first show.
    FShowing = false;
    CBDark3D->SetChecked(Tower->Dark3D());
    CBOrigin->SetChecked(Tower->UseOrigin());
    EOrigin->SetText(FloatToStr(Tower->Origin()));
    CBStyle->SetItemIndex(static_cast<int32_t>(Tower->TowerStyle()));
    UDDepth->SetPosition(Tower->PercentDepth());
    UDWidth->SetPosition(Tower->PercentWidth());
    CBIgnoreNulls->SetChecked(Tower->TreatNulls() == tnIgnore);
    CBStacked->SetItemIndex(static_cast<int32_t>(Tower->Stacked()));
    TBTransp->SetPosition(Tower->Transparency());
    // Set here because the track bar's handler, which normally updates the label, returns at once
    // while FShowing is false.
    LTransp->SetCaption(QString::number(Tower->Transparency()));
    // Its colour page too, which otherwise keeps its series at later shows.
    ShowGrid3DTab(Grid3DForm, Tower, Replaced);
    // DropPartPages may just have emptied the open tab, and no tab change follows to fill it, so
    // the handler is called directly. It does nothing if the tab still has its page.
    PageControl1->OnChange(PageControl1);
    FShowing = true;
  }
  // Stands outside the block above so that it also runs when the page is shown with no series.
  DropTabsShownWithNone(Was, Tower);
  TForm::DoShow();
}
