// Program code may keep a series page and go on setting its controls (a
// check box, a list, an edit, a bar) after the series it was embedded for
// was freed: the page is disabled then, which stops a user but not the
// program. Every handler must find no series then; one that still reaches
// the freed series writes into freed memory, which the memory checker
// (the sanitized build, valgrind) reports here.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartSeries.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/CandleEditor.h"
#include "chart/editor/series/CircularGaugeEditor.h"
#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/editor/series/NumericGaugeEditor.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/editor/series/PolarSeriesEditor.h"
#include "chart/editor/series/SmithSeriesEdit.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The page's own controls, not those of the part pages embedded in it
// (those were hidden and disabled with the parts they edit).
void OwnControls(TWinControl* Parent, std::vector<TControl*>& Controls)
{
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (dynamic_cast<TCustomForm*>(C))
      continue;
    Controls.push_back(C);
    if (auto* W = dynamic_cast<TWinControl*>(C))
      OwnControls(W, Controls);
  }
}

// What program code may do to C: a new value of its kind; false for a
// control it does not drive.
bool Drive(TControl* C)
{
  if (auto* Box = dynamic_cast<TCheckBox*>(C))
    ToggleCheck(Box);
  else if (auto* List = dynamic_cast<TComboBox*>(C)) {
    if (List->Items()->Count() > 0)
      ChooseItem(List, List->Items()->Count() - 1);
  } else if (auto* Group = dynamic_cast<TCustomRadioGroup*>(C)) {
    if (Group->Items()->Count() > 0) {
      Group->SetItemIndex(Group->ItemIndex() == 0 ? Group->Items()->Count() - 1 : 0);
      if (Group->OnClick)
        Group->OnClick(Group);
    }
  } else if (auto* Bar = dynamic_cast<TTrackBar*>(C))
    Bar->SetPosition(Bar->Min() + (Bar->Max() - Bar->Min()) / 3);
  else if (auto* Arrows = dynamic_cast<TUpDown*>(C))
    Arrows->SetPosition(Arrows->Min() + 1);
  else if (auto* Edit = dynamic_cast<TEdit*>(C))
    Edit->SetText(QStringLiteral("7"));
  else if (auto* Button = dynamic_cast<TButton*>(C))
    Button->Click();
  else if (auto* Speed = dynamic_cast<TSpeedButton*>(C))
    Speed->Click();
  else
    return false;
  return true;
}

// The page of the test's kind embedded in Host for a new series of Chart,
// every tab of it opened: every part page made on the series' parts.
TCustomForm* OpenedKindsPage(const char* Kind, TEditorChart& Chart, TEditorHost& Host, TChartSeries** Series)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  TCustomForm* P = EmbedKindsPage(Kind, Chart, Host.AddClientPage(), Series);
  if (P)
    ClickEveryTab(P, [](const String&) {});
  CatchUpAsTheEventLoopWould();
  return P;
}

// Dialogs a button opens are answered at once: colours, files, modal
// part editors.
struct TDialogsAnswered {
  TColorDialogAnswer Colour{clLime};
  TFileAnswer Files;
  decltype(ZuzShowModalDialog) Old = ZuzShowModalDialog;
  TDialogsAnswered()
  {
    ZuzShowModalDialog = [](TForm*) { return mrCancel; };
  }
  ~TDialogsAnswered() { ZuzShowModalDialog = Old; }
};

// Every control of P's own driven as program code may, whatever is
// enabled; the number driven.
int32_t DriveOwnControls(TCustomForm* P)
{
  std::vector<TControl*> Controls;
  OwnControls(P, Controls);
  int32_t Driven = 0;
  for (TControl* C : Controls) {
    try {
      Driven += Drive(C) ? 1 : 0;
    } catch (const std::exception&) {
      // A value refused (text that is no number): program code is told so.
    }
    CatchUpAsTheEventLoopWould();
  }
  return Driven;
}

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

} // namespace

class KindsPageDrivenAfterItsSeriesWentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KindsPageDrivenAfterItsSeriesWentTest, WritesNothingIntoTheFreedSeries)
{
  const TDialogsAnswered Answered;

  auto Chart = std::make_unique<TEditorChart>();
  TEditorHost Host(640, 480);
  TChartSeries* S = nullptr;
  TCustomForm* P = OpenedKindsPage(GetParam(), *Chart, Host, &S);
  ASSERT_NE(P, nullptr);
  delete S;
  EXPECT_EQ(P->Tag(), 0);

  EXPECT_GT(DriveOwnControls(P), 0);
  // A later show finds no series either and writes nothing.
  P->Hide();
  P->Show();
  CatchUpAsTheEventLoopWould();
  EXPECT_EQ(P->Tag(), 0);
  delete P;
}

// The page kept after its series was freed, shown for another series of
// the kind: every tab opened builds its part pages on the new series'
// parts, as a page opened for that series does; none stays on the freed
// series' parts, and no sheet stays blank.
TEST_P(KindsPageDrivenAfterItsSeriesWentTest, ShownAfterwardsForAnotherEditsThatOnesParts)
{
  TColorDialogAnswer Colour(clLime);
  auto Chart = std::make_unique<TEditorChart>();
  TEditorHost Host(640, 480);
  TChartSeries* First = nullptr;
  TCustomForm* P = OpenedKindsPage(GetParam(), *Chart, Host, &First);
  ASSERT_NE(P, nullptr);
  delete First;
  CatchUpAsTheEventLoopWould();

  TEditorHost OtherHost(640, 480);
  TChartSeries* Second = nullptr;
  TCustomForm* Fresh = OpenedKindsPage(GetParam(), *Chart, OtherHost, &Second);
  ASSERT_NE(Fresh, nullptr);

  ShowPageAgainFor(P, Second);
  P->SetEnabled(true);
  CatchUpAsTheEventLoopWould();
  ClickEveryTab(P, [](const String&) {});
  CatchUpAsTheEventLoopWould();
  EXPECT_EQ(PartsEditedIn(P), PartsEditedIn(Fresh));
  delete P;
  delete Fresh;
}

INSTANTIATE_TEST_SUITE_P(ExtendedKinds, KindsPageDrivenAfterItsSeriesWentTest,
                         ::testing::Values("TMapSeries", "TGaugeSeries", "TErrorSeries", "TErrorBarSeries",
                                           "TImageBarSeries", "TEqualizerSeries", "TDonutSeries", "TActivityGauge",
                                           "TErrorPointSeries", "TErrorPoint3DSeries", "TBoxSeries", "THorizBoxSeries",
                                           "THistogramSeries", "TPyramidSeries", "TFunnelSeries", "TVolumePipeSeries",
                                           "TTagCloudSeries", "TTernarySeries", "TCalendarSeries",
                                           "TDoubleHorizBarSeries"),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// The polar family's, Smith, gauge, financial, organisation and tree map
// pages embedded on their own (as a program or a tool page embeds them,
// the series in the page's Tag) while program code frees their series,
// then drives the page: sets its boxes, lists, edits and bars as code may
// whether or not the page is enabled. The page forgets the series the
// moment it goes, so that none of this reaches it (run under a memory
// checker, a page that still writes into it fails here), and offers no
// page built on its parts.
TEST(PagesDrivenAfterTheirSeriesWent, WriteNothingAndKeepNoPageOnItsParts)
{
  EnsureQtApplication();
  const TDialogsAnswered Answered;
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
    DriveOwnControls(P);
    P->Hide();
    P->Show();
    DriveOwnControls(P);
    ClickEveryTab(P, [](const String&) {});
    EXPECT_EQ(PartPagesShowingIn(P), 0);
    delete P;
  }
}
// The 3D palette family's pages, driven the same way.
INSTANTIATE_TEST_SUITE_P(PaletteKinds, KindsPageDrivenAfterItsSeriesWentTest,
                         ::testing::Values("TContourSeries", "TSurfaceSeries", "TWaterFallSeries", "TIsoSurfaceSeries",
                                           "TTriSurfaceSeries", "TPoint3DSeries", "TColorGridSeries", "TTowerSeries",
                                           "TVector3DSeries", "TBubbleCloudSeries"),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });
