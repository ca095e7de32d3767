/*
 * Edits equalizer, donut and activity gauge series with a few controls of its own and leaves the
 * rest to bar, pie and pointer pages inserted as tabs. A page is constructed without a series;
 * DoShow takes the edited one, drops tabs left from another series, inserts those that are missing
 * and then loads the controls. After that the edit handlers write straight to the series. They
 * test the series pointer, and CreatingForm keeps values loaded by DoShow from being taken for
 * typing. The constructors must list the tab fields in FInsertedFields before the first show.
 */
#include "chart/editor/series/GaugeSeriesEditors.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/series/PointSeries.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/gauges/ActivityGauge.h"
#include "chart/gauges/DonutSeries.h"
#include "chart/gauges/EqualizerSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

namespace GaugeSeriesEditorsLocal {

// Initialising a namespace-scope reference is what makes the registration run at program start-up;
// nothing here reads the reference afterwards.
[[maybe_unused]] const TClassInfo& EqualizerSeriesEditorClass =
    PublishClass<TEqualizerSeriesEditor>("TEqualizerSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& DonutSeriesEditorClass =
    PublishClass<TDonutSeriesEditor>("TDonutSeriesEditor", "TForm");
[[maybe_unused]] const TClassInfo& ActivityGaugeSeriesEditorClass =
    PublishClass<TActivityGaugeSeriesEditor>("TActivityGaugeSeriesEditor", "TForm");

// Tab, a pie page on the series page, gets its circled-series tab too.
TForm* InsertPieTab(TForm* Tab)
{
  // A null Tab or a form of another class fails the cast and is returned as it came, so callers
  // can wrap the insertion directly.
  if (auto* Pie = dynamic_cast<TPieSeriesEditor*>(Tab))
    Pie->CheckCircledEditor();
  return Tab;
}

} // namespace GaugeSeriesEditorsLocal

using namespace GaugeSeriesEditorsLocal;

// ---- TEqualizerSeriesEditor ---------------------------------------------------------------------

TEqualizerSeriesEditor::TEqualizerSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(260);
  SetClientHeight(110);
  SetColor(clBtnFace);
  // Holds the addresses of the fields, not their values: both are still null here and are filled
  // by DoShow.
  FInsertedFields = {&FBarForm, &FPointerForm};
  MakeLabel(this, 8, 12, QStringLiteral("DegradeInterval:"));
  std::tie(edDegradeInt, UDDegradeInt) = MakeEditUpDown(this, 110, 8, 60, 1, 5000);
  UDDegradeInt->SetIncrement(5);
  UDDegradeInt->SetPosition(1);
  edDegradeInt->OnChange = [this](TObject*) { IntervalChanged(); };
  MakeLabel(this, 8, 44, QStringLiteral("DownStep:"));
  EdDownStep = MakeControl<TEdit>(this, 110, 40, 60, 21, QStringLiteral("1"));
  EdDownStep->OnChange = [this](TObject*) { DownStepChanged(); };
  cbxDegradeHigh = MakeControl<TCheckBox>(this, 8, 74, 120, 19, QStringLiteral("DegradeHigh"));
  cbxDegradeHigh->SetAlignment(taLeftJustify);
  cbxDegradeHigh->OnClick = [this](TObject*) {
    if (EqualizerSeries && !CreatingForm)
      EqualizerSeries->SetDegradeHigh(cbxDegradeHigh->Checked());
  };
}

TEqualizerSeriesEditor::~TEqualizerSeriesEditor()
{
  // The pointer tab belongs to the series page: only the bar tab goes with
  // this page.
  if (FPointerForm)
    FPointerForm->RemoveFreeNotification(this);
  // Nulled so that FInsertedFields, which holds this field's address, no longer leads to the
  // pointer tab.
  FPointerForm = nullptr;
}

String TEqualizerSeriesEditor::ClassName() const { return QStringLiteral("TEqualizerSeriesEditor"); }

// Text that is no number raises the conversion error to the application's
// handler, and the series keeps what it has.
void TEqualizerSeriesEditor::IntervalChanged()
{
  if (!EqualizerSeries || CreatingForm)
    return;
  // The text is converted before the setter is called, so a conversion that throws also skips the
  // up-down's update below.
  EqualizerSeries->SetDegradeInterval(StrToIntThousands(edDegradeInt->Text()));
  // Read back from the series so that the arrows continue from the value it holds: after 7 is
  // typed, the next step up starts at 7.
  UDDegradeInt->SetPosition(EqualizerSeries->GetDegradeInterval());
}

void TEqualizerSeriesEditor::DownStepChanged()
{
  if (EqualizerSeries && !CreatingForm)
    EqualizerSeries->SetDownStep(StrToFloat(EdDownStep->Text()));
}

void TEqualizerSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  ForgetFreedObject(this, EqualizerSeries, AComponent, Operation);
}

void TEqualizerSeriesEditor::DoShow()
{
  SetReference(EqualizerSeries, EditedObject<TEqualizerSeries>(this));
  // Must come before the null tests below: a dropped tab is built again for the present series,
  // while a kept one is not inserted twice.
  DropTabsOfAnotherSeries(EqualizerSeries);
  if (EqualizerSeries) {
    if (!FBarForm) {
      FBarForm = InsertPageTab(ClassInfoFor<TBarSeriesEditor>(), ZuzMsg_GalleryBar, EqualizerSeries);
      if (auto* Bar = dynamic_cast<TBarSeriesEditor*>(FBarForm))
        Bar->SetIncludeStackEditor(false);
    }
    // This tab edits the pointer of the series' high marker, not the series itself.
    if (!FPointerForm)
      FPointerForm = InsertPointerTab(EqualizerSeries->HighMarker()->Pointer(), ZuzMsg_GalleryPoint);
    // CreatingForm stays set to the end of this block; without it, setting the controls would run
    // their handlers and write back to the series.
    const TPageFilling Filling(CreatingForm);
    UDDegradeInt->SetPosition(EqualizerSeries->GetDegradeInterval());
    edDegradeInt->SetText(QString::number(UDDegradeInt->Position()));
    EdDownStep->SetText(FloatToStr(EqualizerSeries->DownStep()));
    cbxDegradeHigh->SetChecked(EqualizerSeries->GetDegradeHigh());
  }
  TForm::DoShow();
}

// ---- TDonutSeriesEditor -------------------------------------------------------------------------

TDonutSeriesEditor::TDonutSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(220);
  SetClientHeight(50);
  SetColor(clBtnFace);
  FInsertedFields = {&FPieForm};
  std::tie(EDonut, UDDonut) = MakeLabelledEditUpDown(this, 8, 8, QStringLiteral("&Hole %: "), 62, 0, 100, 5);
  // Stepping up from 100 goes on at 0, and stepping down from 0 at 100.
  UDDonut->SetWrap(true);
  EDonut->OnChange = [this](TObject*) {
    if (Donut && !CreatingForm && Showing())
      Donut->SetDonutPercent(TypedUpDownValue(EDonut, UDDonut));
  };
}

TDonutSeriesEditor::~TDonutSeriesEditor() = default;

String TDonutSeriesEditor::ClassName() const { return QStringLiteral("TDonutSeriesEditor"); }

void TDonutSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  ForgetFreedObject(this, Donut, AComponent, Operation);
}

void TDonutSeriesEditor::DoShow()
{
  SetReference(Donut, EditedObject<TDonutSeries>(this));
  DropTabsOfAnotherSeries(Donut);
  if (Donut) {
    // The circled tab is requested only when the pie page is first inserted, not at each later
    // show.
    if (!FPieForm)
      FPieForm = InsertPieTab(InsertPageTab(ClassInfoFor<TPieSeriesEditor>(), ZuzMsg_GalleryDonut, Donut));
    // The up-down holds 0..100: a larger hole written back from it would
    // shrink just by opening the page.
    const TPageFilling Filling(CreatingForm);
    UDDonut->SetPosition(Donut->DonutPercent());
  }
  TForm::DoShow();
}

// ---- TActivityGaugeSeriesEditor -----------------------------------------------------------------

TActivityGaugeSeriesEditor::TActivityGaugeSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  SetBorderStyle(bsSizeable);
  SetClientWidth(220);
  SetClientHeight(50);
  SetColor(clBtnFace);
  FInsertedFields = {&FPieForm};
  BBackColor = MakeControl<TButtonColor>(this, 8, 8, 90, 25, QStringLiteral("Back"));
}

TActivityGaugeSeriesEditor::~TActivityGaugeSeriesEditor() = default;

String TActivityGaugeSeriesEditor::ClassName() const { return QStringLiteral("TActivityGaugeSeriesEditor"); }

void TActivityGaugeSeriesEditor::DoShow()
{
  ActivityGauge = EditedObject<TActivityGauge>(this);
  DropTabsOfAnotherSeries(ActivityGauge);
  if (ActivityGauge) {
    if (!FPieForm)
      FPieForm =
          InsertPieTab(InsertPageTab(ClassInfoFor<TPieSeriesEditor>(), ZuzMsg_GalleryActivityGauge, ActivityGauge));
    // The button is linked to the property by name, so this page needs no change handler and no
    // CreatingForm guard. Linking at each show moves it to the series edited now.
    BBackColor->LinkProperty(ActivityGauge, QStringLiteral("BackColor"));
  }
  TForm::DoShow();
}
