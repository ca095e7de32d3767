// The polar family's, Smith, gauge, financial, organisation and tree map
// pages embedded on their own (as a program or a tool page embeds them,
// the series in the page's Tag) while program code frees their series,
// then drives the page: sets its boxes, lists, edits and bars as code may
// whether or not the page is enabled. The page forgets the series the
// moment it goes, so that none of this reaches it (run under a memory
// checker, a page that still writes into it fails here), and offers no
// page built on its parts.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/core/ChartSeries.h"
#include "chart/editor/series/CandleEditor.h"
#include "chart/editor/series/CircularGaugeEditor.h"
#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/editor/series/NumericGaugeEditor.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/editor/series/PolarSeriesEditor.h"
#include "chart/editor/series/SmithSeriesEdit.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A kind of series, and the field of its page naming the series edited.
struct TDrivenKind {
  const char* Kind;
  std::function<const void*(TCustomForm*)> Field;
};

template <class TPage, class TSeries>
std::function<const void*(TCustomForm*)> EditedFieldOf(TSeries* TPage::*Field)
{
  return [Field](TCustomForm* P) -> const void* {
    auto* Page = dynamic_cast<TPage*>(P);
    EXPECT_NE(Page, nullptr);
    return Page ? Page->*Field : nullptr;
  };
}

const auto DrivenGaugeField = EditedFieldOf<TNumericGaugeEditor>(&TNumericGaugeEditor::Gauge);
const auto DrivenPolarField = EditedFieldOf<TPolarSeriesEditor>(&TPolarSeriesEditor::Polar);

const TDrivenKind DrivenKinds[] = {
    {"TCandleSeries", EditedFieldOf<TCandleEditor>(&TCandleEditor::Candle)},
    {"TVolumeSeries", EditedFieldOf<TVolumeSeriesEditor>(&TVolumeSeriesEditor::TheSeries)},
    {"TPointFigureSeries", EditedFieldOf<TPointFigureEditor>(&TPointFigureEditor::PointFigure)},
    {"TKagiSeries", EditedFieldOf<TKagiSeriesEditor>(&TKagiSeriesEditor::Kagi)},
    {"TRenkoSeries", EditedFieldOf<TRenkoSeriesEditor>(&TRenkoSeriesEditor::Renko)},
    {"TEquiVolumeSeries", EditedFieldOf<TEquiVolumeEditor>(&TEquiVolumeEditor::EquiVolume)},
    {"THighLowSeries", EditedFieldOf<THighLowEditor>(&THighLowEditor::HighLow)},
    {"THighLowLineSeries", EditedFieldOf<THighLowLineEditor>(&THighLowLineEditor::HighLow)},
    {"TSmithSeries", EditedFieldOf<TSmithSeriesEdit>(&TSmithSeriesEdit::Smith)},
    {"TNumericGauge", DrivenGaugeField},
    {"TLinearGauge", DrivenGaugeField},
    {"TCircularGauge", DrivenGaugeField},
    {"TKnobGauge", DrivenGaugeField},
    {"TOrgSeries", EditedFieldOf<TOrgSeriesEditor>(&TOrgSeriesEditor::Series)},
    {"TTreeMapSeries", EditedFieldOf<TOrgSeriesEditor>(&TOrgSeriesEditor::Series)},
    {"TPolarSeries", DrivenPolarField},
    {"TPolarGridSeries", DrivenPolarField},
    {"TClockSeries", DrivenPolarField},
    {"TWindRoseSeries", DrivenPolarField},
    {"TRoseSeries", DrivenPolarField},
    {"TPolarContourSeries", DrivenPolarField},
};

void CollectDriven(TWinControl* W, std::vector<TControl*>& Into)
{
  for (int32_t I = 0; I < W->ControlCount(); ++I) {
    Into.push_back(W->Controls(I));
    if (auto* Inner = dynamic_cast<TWinControl*>(W->Controls(I)))
      CollectDriven(Inner, Into);
  }
}

// Every box of P toggled, every list and radio group set to its last item,
// every edit given a number and every bar moved, whatever is enabled.
void DriveEveryControlAnyway(TCustomForm* P)
{
  std::vector<TControl*> All;
  CollectDriven(P, All);
  for (TControl* C : All) {
    if (auto* Box = dynamic_cast<TCheckBox*>(C))
      ToggleCheck(Box);
    else if (auto* List = dynamic_cast<TComboBox*>(C); List && List->Items()->Count() > 0)
      ChooseItem(List, List->Items()->Count() - 1);
    else if (auto* Group = dynamic_cast<TRadioGroup*>(C); Group && Group->Items()->Count() > 0) {
      Group->SetItemIndex(Group->Items()->Count() - 1);
      if (Group->OnClick)
        Group->OnClick(Group);
    } else if (auto* Edit = dynamic_cast<TEdit*>(C))
      Edit->SetText(QStringLiteral("7"));
    else if (auto* Bar = dynamic_cast<TTrackBar*>(C))
      Bar->SetPosition((Bar->Min() + Bar->Max()) / 3);
  }
}

// The pen, brush, gradient, shape and pointer pages inside P, showing.
int32_t PartPagesShowingIn(TWinControl* P)
{
  int32_t Count = 0;
  for (int32_t I = 0; I < P->ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(P->Controls(I));
    if (!W || !W->Visible())
      continue;
    if (dynamic_cast<TCustomForm*>(W))
      ++Count;
    Count += PartPagesShowingIn(W);
  }
  return Count;
}

TEST(PagesDrivenAfterTheirSeriesWent, WriteNothingAndKeepNoPageOnItsParts)
{
  EnsureQtApplication();
  for (const TDrivenKind& K : DrivenKinds) {
    SCOPED_TRACE(K.Kind);
    TEditorChart Chart;
    TEditorHost Host(640, 480);
    TChartSeries* S = nullptr;
    TCustomForm* P = EmbedKindsPage(K.Kind, Chart, Host.AddClientPage(), &S);
    ASSERT_NE(P, nullptr);
    ClickEveryTab(P, [](const String&) {});
    ASSERT_EQ(K.Field(P), S);

    delete S;
    EXPECT_EQ(K.Field(P), nullptr);
    EXPECT_EQ(P->Tag(), 0);
    DriveEveryControlAnyway(P);
    P->Hide();
    P->Show();
    DriveEveryControlAnyway(P);
    ClickEveryTab(P, [](const String&) {});
    EXPECT_EQ(PartPagesShowingIn(P), 0);
    delete P;
  }
}

} // namespace
