/*
 * Keeps a page where the Apply button doubles as the record of unsaved work: enabled means a
 * source choice is waiting. Showing the page takes the edited object and clears that state, a
 * change in the combo sets it, and the close query acts on it. CheckDataSource finds or makes the
 * source component and CheckReplaceSource attaches one to the series; neither is called here, so a
 * derived page's apply step has to bring them in. That step must also disable Apply once it
 * succeeds, because the close query reads the button afterwards to learn the outcome.
 */
#include "chart/editor/series/BaseSourceEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/WaitWatch.h"

namespace BaseSourceEditorLocal {

// The data-source forms (spreadsheet, function) name it as their parent.
[[maybe_unused]] const TClassInfo& BaseSourceEditorClass =
    PublishClass<TBaseSourceEditor>("TBaseSourceEditor", "TForm");

} // namespace BaseSourceEditorLocal

TBaseSourceEditor::TBaseSourceEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(360);
  SetClientHeight(220);
  SetAlign(alClient);
  SetBorderStyle(bsNone);
  Pan = MakeEdgePanel(this, this, alTop, 34);
  LLabel = MakeControl<TLabel>(Pan, 4, 10, 60, 13, QStringLiteral("&Source:"));
  LLabel->SetAlignment(taRightJustify);
  CBSources = MakeControl<TComboFlat>(Pan, 68, 6, 180, 21);
  LLabel->SetFocusControl(CBSources);
  CBSources->OnChange = [this](TObject*) { CBSourcesChange(); };
  PanelApply = MakeEdgePanel(this, Pan, alRight, 90);
  BApply = MakeControl<TButton>(PanelApply, 6, 4, 75, 25, QStringLiteral("&Apply"));
  BApply->SetEnabled(false);
  OnCloseQuery = [this](TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
}

// Only a source that is owned by the page and attached to no series is deleted. One owned
// elsewhere, or already feeding a series, outlives the page.
TBaseSourceEditor::~TBaseSourceEditor()
{
  if (IDataSource && !IDataSource->Series() && IDataSource->Owner() == this) {
    TZuzSeriesSource* Source = IDataSource;
    IDataSource = nullptr;
    delete Source;
  }
}

String TBaseSourceEditor::ClassName() const { return QStringLiteral("TBaseSourceEditor"); }

void TBaseSourceEditor::DoShow()
{
  TObject* Edited = EditedObject(this);
  if (auto* Series = dynamic_cast<TChartSeries*>(Edited))
    TheSeries = Series;
  else if (auto* AChart = dynamic_cast<TCustomChart*>(Edited))
    Chart = AChart;
  else if (auto* Source = dynamic_cast<TZuzSeriesSource*>(Edited)) {
    IDataSource = Source;
    TheSeries = Source->Series();
  }
  // Every show starts with nothing pending, so closing an untouched page asks no question.
  BApply->SetEnabled(false);
  Translate();
  TForm::DoShow();
}

void TBaseSourceEditor::CBSourcesChange() { BApply->SetEnabled(true); }

void TBaseSourceEditor::Translate() { ZuzTranslateControl(this); }

void TBaseSourceEditor::FormCloseQuery(bool& CanClose)
{
  CanClose = true;
  if (!BApply->Enabled())
    return;
  // Program code may free the series while the question waits, and the
  // series editor this page with it: nothing is left to apply the changes
  // to, and nothing keeps the page. A page the editor keeps a moment
  // longer (the user was leaving that series) drops them too, rather than
  // apply them to no series.
  TChartSeries* const Asked = TheSeries;
  // Both watches must exist before the dialog opens, since either object can be freed while it
  // waits. Page is tested first because touching any member of a freed page would be invalid.
  const TWaitWatch Page(this);
  const TWaitWatch Series(Asked);
  const TModalResult Answer = YesNoCancelDialogExecute(ZuzMsg_SureToApply);
  if (Page.Freed())
    return;
  if (Asked && Series.Freed()) {
    BApply->SetEnabled(false);
    return;
  }
  switch (Answer) {
  case mrCancel:
    CanClose = false;
    break;
  case mrYes:
    BApply->Click();
    // Click runs the apply handler at once. If Apply is still enabled afterwards, the change was
    // not taken and the page stays open.
    CanClose = !BApply->Enabled();
    break;
  default:
    BApply->SetEnabled(false);
    break;
  }
}

void TBaseSourceEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  Chart.Forget(AComponent, Operation);
  TheSeries.Forget(AComponent, Operation);
}

bool TBaseSourceEditor::IsValid() { return false; }

void TBaseSourceEditor::CheckReplaceSource(TZuzSeriesSource* Source)
{
  // A page opened on a chart has no series yet, so one is made from the first registered type that
  // has a class. Its owner is the chart's owner, or the chart itself when it has none.
  if (Chart && !TheSeries) {
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
      if (const TChartSeriesClass Class = ZuzSeriesTypes().Items(I)->SeriesClass) {
        TheSeries = CreateNewSeries(Chart->Owner() ? Chart->Owner() : Chart, Chart, Class);
        break;
      }
  }
  // Leaving early for an unchanged source matters: the code below could otherwise delete the very
  // source it is about to attach.
  if (!TheSeries || TheSeries->DataSource() == Source)
    return;
  // A source the series made for itself goes with the change.
  if (auto* Old = dynamic_cast<TZuzSeriesSource*>(TheSeries->DataSource())) {
    if (Old->Owner() == TheSeries) {
      // Both directions of the link are cut before the delete, so neither object still refers to
      // the other while the old source goes.
      TheSeries->SetDataSource(nullptr);
      Old->SetSeries(nullptr);
      delete Old;
    }
  }
  TheSeries->SetDataSource(nullptr);
  // A source that already names a series keeps it; only an unattached one is pointed at TheSeries.
  if (Source && !Source->Series())
    Source->SetSeries(TheSeries);
  TheSeries->SetDataSource(Source);
}

void TBaseSourceEditor::CheckDataSource(const TClassInfo* SourceClass)
{
  if (!SourceClass)
    return;
  if (!IDataSource && TheSeries) {
    auto* Current = dynamic_cast<TZuzSeriesSource*>(TheSeries->DataSource());
    if (Current && Current->ClassName() == SourceClass->ClassName())
      IDataSource = Current;
  }
  if (IDataSource)
    return;
  TComponent* Owner = TheSeries ? TheSeries->Owner() : this;
  // The cast is unchecked, so SourceClass must describe a TZuzSeriesSource or a descendant.
  IDataSource = static_cast<TZuzSeriesSource*>(SourceClass->CreateComponent(Owner));
  // The name drops the class name's first letter: "TZuzSeriesSource" gives "ZuzSeriesSource" as
  // the base for a unique name within Owner.
  IDataSource->SetName(ZuzGetUniqueName(Owner, SourceClass->ClassName().mid(1)));
}
