/*
 * Builds two series pages whose controls write straight to the series being edited. Each show
 * looks up the series, drops nested pen and brush pages that belonged to another one, builds the
 * page of the open tab and fills the controls from the series. Filling runs with CreatingForm set,
 * so that the handlers it sets off don't write the values back. Handlers also check the series
 * pointer, which is cleared when the series is freed. Nested pages hold parts of the series, so
 * they must go whenever the series does.
 */
#include "chart/editor/series/HistogramPyramidEditors.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <cmath>

namespace HistogramPyramidEditorsLocal {

// Nothing here reads these references; they exist so that their initialisers run PublishClass
// during static initialisation, before a page is looked up by class.
[[maybe_unused]] const TClassInfo& HistogramSeriesEditorClass =
    PublishClass<THistogramSeriesEditor>("THistogramSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& PyramidSeriesEditorClass =
    PublishClass<TPyramidSeriesEditor>("TPyramidSeriesEditor", "TForm");

} // namespace HistogramPyramidEditorsLocal

// ---- THistogramSeriesEditor ---------------------------------------------------------------------

THistogramSeriesEditor::THistogramSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  auto* Group = MakeControl<TGroupBox>(TabOptions, 8, 4, 220, 56, QStringLiteral("Color:"));
  CBColorEach = MakeControl<TCheckBox>(Group, 8, 26, 100, 19, QStringLiteral("Color &Each"));
  BAreaColor = MakeControl<TButtonColor>(Group, 116, 23, 90, 25, QStringLiteral("&Color..."));
  // The button's state is read back from the series rather than from the check box, so it follows
  // what the series accepted. With a colour per point there is no single colour to choose, and the
  // button is off.
  CBColorEach->OnClick = [this](TObject*) {
    if (!TheSeries || CreatingForm)
      return;
    TheSeries->SetColorEachPoint(CBColorEach->Checked());
    BAreaColor->SetEnabled(!TheSeries->ColorEachPoint());
  };
  TLabel* LTransp = MakeLabel(TabOptions, 8, 70, QStringLiteral("&Transparency:"));
  std::tie(Edit1, UDTransp) = MakeEditUpDown(TabOptions, 100, 66, 50);
  LTransp->SetFocusControl(Edit1);
  UDTransp->SetIncrement(5);
  // Filling the up-down changes the edit's text as well, so this runs for program changes too.
  // Only a change made while the page is showing and not being filled reaches the series.
  Edit1->OnChange = [this](TObject*) {
    if (TheSeries && !CreatingForm && Showing())
      TheSeries->SetTransparency(static_cast<uint8_t>(TypedUpDownValue(Edit1, UDTransp)));
  };
  CBUseOrigin = MakeControl<TCheckBox>(TabOptions, 8, 100, 100, 19, QStringLiteral("&Use Origin"));
  CBUseOrigin->OnClick = [this](TObject*) {
    if (TheSeries && !CreatingForm)
      TheSeries->SetUseYOrigin(CBUseOrigin->Checked());
    // Outside the condition on purpose: the origin edit follows the check box even when nothing
    // may be written to the series.
    EnableOrigin();
  };
  TLabel* LOrigin = MakeLabel(TabOptions, 8, 130, QStringLiteral("&Origin:"));
  std::tie(EOrigin, UDOrigin) = MakeEditUpDown(TabOptions, 100, 126, 60, -30000, 30000);
  LOrigin->SetFocusControl(EOrigin);
  EOrigin->OnChange = [this](TObject*) {
    if (TheSeries && !CreatingForm && Showing())
      TheSeries->SetYOrigin(TypedUpDownValue(EOrigin, UDOrigin));
  };
  // TheSeries is still null here, so a change event from this call ends at the first test in
  // TabChanged.
  PageControl1->SetActivePage(TabOptions);
}

THistogramSeriesEditor::~THistogramSeriesEditor() = default;

String THistogramSeriesEditor::ClassName() const { return QStringLiteral("THistogramSeriesEditor"); }

void THistogramSeriesEditor::EnableOrigin()
{
  EOrigin->SetEnabled(CBUseOrigin->Checked());
  UDOrigin->SetEnabled(CBUseOrigin->Checked());
}

void THistogramSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // When the page itself is being destroyed its sheets go with it, so the nested pages are freed
  // here only if the page lives on.
  if (ForgetFreedObject(this, TheSeries, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    FreeSheetPages({TabBorder, TabLines, TabPattern}, TSheetReach::EmbeddedForms);
    // These pointed at forms just freed with their sheets' contents; the next visit to a tab sets
    // them again.
    BorderEditor = LinesEditor = nullptr;
    PatternEditor = nullptr;
  }
}

void THistogramSeriesEditor::DoShow()
{
  // Taken before SetReference overwrites the field, since the nested pages are dropped by
  // comparing the former series with the new one.
  THistogramSeries* Was = TheSeries;
  SetReference(TheSeries, EditedObject<THistogramSeries>(this));
  if (DropFormerPartPages(Was, TheSeries, {TabBorder, TabLines, TabPattern})) {
    BorderEditor = LinesEditor = nullptr;
    PatternEditor = nullptr;
  }
  // The sheet left open shows this series' part (built again if its page
  // went with the series edited before, or freed with it).
  TabChanged();
  {
    // Without this guard, filling could alter the series: an origin of 12.5 has no exact whole
    // up-down position, and the handler would store the whole number instead.
    const TPageFilling Filling(CreatingForm);
    if (TheSeries) {
      CBColorEach->SetChecked(TheSeries->ColorEachPoint());
      UDTransp->SetPosition(TheSeries->Transparency());
      CBUseOrigin->SetChecked(TheSeries->UseYOrigin());
      UDOrigin->SetPosition(ControlPosition(TheSeries->YOrigin()));
      BAreaColor->LinkProperty(TheSeries, QStringLiteral("SeriesColor"));
      BAreaColor->SetEnabled(!TheSeries->ColorEachPoint());
      // Called outright because setting a check box to the state it already has need not run its
      // click handler.
      EnableOrigin();
    }
  }
  TForm::DoShow();
}

// Runs on a tab change and on each show, as a show may leave a nested tab open with its page just
// dropped. "Options" matches no branch and needs no nested page.
void THistogramSeriesEditor::TabChanged()
{
  if (!TheSeries)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabBorder)
    BorderEditor = InsertPenPageOnce(TabBorder, TheSeries->Pen());
  else if (Page == TabLines)
    LinesEditor = InsertPenPageOnce(TabLines, TheSeries->LinesPen());
  else if (Page == TabPattern)
    PatternEditor = InsertBrushPageOnce(TabPattern, TheSeries->Brush());
}

// ---- TPyramidSeriesEditor -----------------------------------------------------------------------

TPyramidSeriesEditor::TPyramidSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  TLabel* LSize = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Size %:"));
  std::tie(Edit1, UDSize) = MakeEditUpDown(TabOptions, 80, 8, 50);
  LSize->SetFocusControl(Edit1);
  UDSize->SetIncrement(5);
  Edit1->OnChange = [this](TObject*) {
    if (Pyramid && !CreatingForm && Showing())
      Pyramid->SetSize(TypedUpDownValue(Edit1, UDSize));
  };
  CBColorEach = MakeControl<TCheckBox>(TabOptions, 8, 42, 100, 19, QStringLiteral("Color &Each"));
  BColor = MakeControl<TButtonColor>(TabOptions, 116, 38, 90, 25, QStringLiteral("&Color..."));
  CBDefColor = MakeControl<TCheckBox>(TabOptions, 216, 42, 90, 19, QStringLiteral("&Default"));
  CBColorEach->OnClick = [this](TObject*) {
    if (!Pyramid || CreatingForm)
      return;
    Pyramid->SetColorEachPoint(CBColorEach->Checked());
    BColor->SetEnabled(!Pyramid->ColorEachPoint());
  };
  // Choosing a colour may give the series one of its own, so "Default" is brought into line
  // afterwards. The series is tested because it may have gone while the dialog was open.
  BColor->OnClick = [this](TObject*) {
    if (Pyramid)
      CheckDefColor();
  };
  // Acts on ticking only. Once ticked, the box is disabled, and the way back to an own colour is
  // the colour button.
  CBDefColor->OnClick = [this](TObject*) {
    if (!Pyramid || CreatingForm || !CBDefColor->Checked())
      return;
    Pyramid->SetDefaultColor();
    // The series' colour changed without the button's doing, so the button must be repainted to
    // show it.
    BColor->Invalidate();
    CBDefColor->SetEnabled(false);
  };
  TLabel* LTransp = MakeLabel(TabOptions, 8, 80, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 74, 150, 28, 0, 100, 10);
  LTransp->SetFocusControl(TBTransp);
  // The bar runs from 0 to 100, so the position fits in uint8_t.
  TBTransp->OnChange = [this](TObject*) {
    if (Pyramid && !CreatingForm && Showing())
      Pyramid->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  PageControl1->SetActivePage(TabOptions);
}

TPyramidSeriesEditor::~TPyramidSeriesEditor() = default;

String TPyramidSeriesEditor::ClassName() const { return QStringLiteral("TPyramidSeriesEditor"); }

void TPyramidSeriesEditor::CheckDefColor()
{
  // A series on its default colour answers the chart palette's colour, so
  // only whether it stores a colour of its own tells the two apart.
  const bool Own = Pyramid->IsColorStored();
  // DoShow calls this inside its own filling, so the flag gets its former value back at the end
  // instead of being cleared. Example: a series with its own colour gives an enabled, unticked
  // box; one on the default gives a ticked, disabled box.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  CBDefColor->SetEnabled(Own);
  CBDefColor->SetChecked(!Own);
}

void TPyramidSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The series freed (while the colour dialog waits, say): the handlers
  // find none, and the pen and brush pages built on its parts go.
  if (ForgetFreedObject(this, Pyramid, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    FreeSheetPages({TabBorder, TabPattern}, TSheetReach::EmbeddedForms);
    BorderEditor = nullptr;
    PatternEditor = nullptr;
  }
}

void TPyramidSeriesEditor::DoShow()
{
  // Kept for the comparison below; showing the same series again leaves its nested pages in place.
  TPyramidSeries* Was = Pyramid;
  SetReference(Pyramid, EditedObject<TPyramidSeries>(this));
  if (DropFormerPartPages(Was, Pyramid, {TabBorder, TabPattern})) {
    BorderEditor = nullptr;
    PatternEditor = nullptr;
  }
  if (Pyramid) {
    // The sheet left open shows this series' part (built again if its
    // page went with the series edited before).
    TabChanged();
    const TPageFilling Filling(CreatingForm);
    UDSize->SetPosition(Pyramid->SizePercent());
    CBColorEach->SetChecked(Pyramid->ColorEachPoint());
    BColor->SetEnabled(!Pyramid->ColorEachPoint());
    TBTransp->SetPosition(Pyramid->Transparency());
    // Linked anew on each show, since the series may differ from the one the button was linked to
    // before.
    BColor->LinkProperty(Pyramid, QStringLiteral("SeriesColor"));
    CheckDefColor();
  }
  TForm::DoShow();
}

// The parts handed over belong to the current series, which is why DoShow drops a former series'
// pages before calling this.
void TPyramidSeriesEditor::TabChanged()
{
  if (!Pyramid)
    return;
  if (PageControl1->ActivePage() == TabBorder)
    BorderEditor = InsertPenPageOnce(TabBorder, Pyramid->Pen());
  else if (PageControl1->ActivePage() == TabPattern)
    PatternEditor = InsertBrushPageOnce(TabPattern, Pyramid->Brush());
}
