// Series and function pages the chart editor keeps and shows again for
// another object of the same kind on another chart: straight away, after a
// show with no object, or after the first object was freed under the page.
// The user going over the page then changes the second object exactly as
// the same page opened for it alone changes it, and changes nothing of the
// first: no control, list, nested page or colour button the page filled or
// linked for the first object writes into it, or leaves the second one
// partly unedited.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ChartSeries.h"
#include "chart/editor/series/BaseFunctionEditor.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

enum class TBetween {
  Nothing,    // shown for the second object straight away
  NoObject,   // shown with no object first
  FirstFreed, // the first object freed under the page first
  // shown straight away for a second object on a chart whose series hold
  // no points (no nodes, no shapes, no source values)
  ToOneWithoutPoints,
};

const char* BetweenName(TBetween B)
{
  switch (B) {
  case TBetween::Nothing:
    return "Straight";
  case TBetween::NoObject:
    return "AfterNoObject";
  case TBetween::FirstFreed:
    return "AfterTheFirstFreed";
  case TBetween::ToOneWithoutPoints:
    return "ToOneWithoutPoints";
  }
  return "";
}

// The pages gone over: those of the financial, organisation, map, gauge,
// bar, pie and point based series, of the further series kinds, and of the
// analysis functions.
const char* const PageClasses[] = {"TCandleEditor",
                                   "TVolumeSeriesEditor",
                                   "TPointFigureEditor",
                                   "TKagiSeriesEditor",
                                   "TRenkoSeriesEditor",
                                   "TEquiVolumeEditor",
                                   "THighLowEditor",
                                   "THighLowLineEditor",
                                   "TOrgSeriesEditor",
                                   "TTreeMapSeriesEditor",
                                   "TMapSeriesEditor",
                                   "TGaugeSeriesEditor",
                                   "TErrorSeriesEditor",
                                   "TImageBarSeriesEditor",
                                   "TBarJoinEditor",
                                   "TLinePointEditor",
                                   "TEqualizerSeriesEditor",
                                   "TDonutSeriesEditor",
                                   "TActivityGaugeSeriesEditor",
                                   "TErrorPointSeriesEditor",
                                   "TErrorPoint3DSeriesEditor",
                                   "TBoxSeriesEditor",
                                   "THistogramSeriesEditor",
                                   "TPyramidSeriesEditor",
                                   "TFunnelSeriesEditor",
                                   "TVolumePipeSeriesEditor",
                                   "TTagCloudEditor",
                                   "TTernarySeriesEditor",
                                   "TCalendarSeriesEditor",
                                   "TDoubleHorizBarEditor",
                                   "TADXFuncEditor",
                                   "TMovAveFuncEditor",
                                   "TSmoothFuncEditor",
                                   "TCompressFuncEditor",
                                   "TMACDFuncEditor",
                                   "TCLVFuncEditor",
                                   "TMoneyFlowFuncEditor",
                                   "TRVIFuncEditor",
                                   "TAlligatorFuncEditor",
                                   "TBollingerFuncEditor",
                                   "TRMSFuncEditor",
                                   "TExpAveFuncEditor",
                                   "TOBVFuncEditor",
                                   "TCCIFuncEditor",
                                   "TPVOFuncEditor",
                                   "TSubsetFuncEditor",
                                   "TSARFuncEditor",
                                   "TCurveFittingEditor",
                                   "TDownSamplingEditor"};

template <std::size_t N>
bool Listed(const String& PageClass, const char* const (&Names)[N])
{
  return std::any_of(std::begin(Names), std::end(Names),
                     [&](const char* Name) { return PageClass == QLatin1String(Name); });
}

// Pages whose pass over them changes nothing seen of their object: the OBV
// page's one list is set to "(none)", which the function holds already; the
// exponential average's weight typed (a number past 1) is refused, which
// stops the applying before anything is written; the activity gauge made
// here shows in no stream, its chart's or its own (its page's colour
// button has a test of its own).
const char* const ChangeNothingOnTheirOwn[] = {"TOBVFuncEditor", "TExpAveFuncEditor", "TActivityGaugeSeriesEditor"};

// An object of Kind on a chart of its own, made alike each time (the same
// sample values), drawn once as a chart a user edits has been.
TObject* MakeAlike(const TKind& Kind, std::unique_ptr<TEditorChart>& Chart, bool WithoutPoints = false)
{
  SetRandSeed(164);
  ZuzSeedSampleValues(164);
  Chart = std::make_unique<TEditorChart>();
  TObject* Made = Kind.Make(Chart.get());
  // Every series of the chart emptied: the object's own, a function's
  // source.
  for (int32_t I = 0; WithoutPoints && I < Chart->SeriesCount(); ++I)
    Chart->GetSeries(I)->Clear();
  Chart->Render();
  return Made;
}

// The page of PageClass embedded in a new panel of Host on Edited, its
// one-shot timers ticked and every sheet opened (the nested pages built).
std::unique_ptr<TCustomForm> EmbedGoneOver(const TClassInfo* PageClass, TEditorHost& Host, TObject* Edited)
{
  TPanel* Parent = Host.AddClientPage();
  std::unique_ptr<TCustomForm> Page(dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent)));
  if (!Page)
    return nullptr;
  AddFormTo(Page.get(), Parent, Edited);
  QTest::qWait(30);
  ClickEveryTab(Page.get(), [](const String&) { QTest::qWait(2); });
  return Page;
}

// The user going over Page (Pass), then, on a function page, applying.
void ChangeAndApply(TCustomForm* Page, int32_t Pass)
{
  ChangeEveryControl(Page, Pass);
  if (auto* F = dynamic_cast<TBaseFunctionEditor*>(Page)) {
    bool CanClose = false;
    // A number the function refuses (a weight past 1) stops the applying,
    // as the application's handler reports it; alike on both pages.
    try {
      F->FormCloseQuery(CanClose);
    } catch (const Exception&) {
    }
  }
}

class SeriesPagesShownForAnother : public testing::TestWithParam<std::tuple<TFamily, TBetween>> {};

TEST_P(SeriesPagesShownForAnother, EditItAsOpenedForItAlone)
{
  const auto& [Family, Between] = GetParam();
  int32_t Pages = 0;
  std::set<const TClassInfo*> Seen;
  for (const TKind& Kind : Family.Kinds()) {
    SCOPED_TRACE(Kind.Name.toStdString());
    std::unique_ptr<TEditorChart> FirstChart;
    TObject* First = MakeAlike(Kind, FirstChart);
    ASSERT_NE(nullptr, First);
    const TClassInfo* PageClass = ZuzGetClass(EditorClassOf(First));
    if (!PageClass || !Listed(PageClass->ClassName(), PageClasses) || !Seen.insert(PageClass).second)
      continue;
    SCOPED_TRACE(PageClass->ClassName().toStdString());
    ++Pages;

    // The page opened for the twin of the second object alone, gone over.
    std::unique_ptr<TEditorChart> TwinChart;
    const bool WithoutPoints = Between == TBetween::ToOneWithoutPoints;
    TObject* Twin = MakeAlike(Kind, TwinChart, WithoutPoints);
    String Want;
    {
      TEditorHost Host(520, 440);
      std::unique_ptr<TCustomForm> Fresh = EmbedGoneOver(PageClass, Host, Twin);
      ASSERT_NE(nullptr, Fresh);
      const String Before = HeldText(*TwinChart, Twin);
      ChangeAndApply(Fresh.get(), 1);
      Want = HeldText(*TwinChart, Twin);
      // A page that changes nothing of its object proves nothing here.
      if (!Listed(PageClass->ClassName(), ChangeNothingOnTheirOwn)) {
        EXPECT_NE(Before, Want) << "the page opened for the object alone changes none of it";
      }
    }

    std::unique_ptr<TEditorChart> SecondChart;
    TObject* Second = MakeAlike(Kind, SecondChart, WithoutPoints);
    TEditorHost Host(520, 440);
    std::unique_ptr<TCustomForm> Page = EmbedGoneOver(PageClass, Host, First);
    ASSERT_NE(nullptr, Page);
    ChangeAndApply(Page.get(), 0);
    switch (Between) {
    case TBetween::Nothing:
    case TBetween::ToOneWithoutPoints:
      break;
    case TBetween::NoObject:
      ShowPageAgainFor(Page.get(), nullptr);
      QTest::qWait(5);
      break;
    case TBetween::FirstFreed:
      delete First;
      First = nullptr;
      FirstChart.reset();
      QTest::qWait(5);
      break;
    }
    ShowPageAgainFor(Page.get(), Second);
    QTest::qWait(30);
    // Every sheet opened again, as on the page opened for the twin: the
    // pass below starts from the same sheets in front.
    ClickEveryTab(Page.get(), [](const String&) { QTest::qWait(2); });
    const String FirstKept = FirstChart ? HeldText(*FirstChart, First) : String();
    ChangeAndApply(Page.get(), 1);
    if (FirstChart) {
      EXPECT_EQ(String(), ChangedLines(FirstKept, HeldText(*FirstChart, First)))
          << "what the page shown for the second object changed of the first";
    }
    EXPECT_EQ(String(), ChangedLines(Want, HeldText(*SecondChart, Second)))
        << "the second object as the page shown again for it left it (+), against as the page opened for it "
           "alone leaves it (-)";
    Page.reset();
  }
  EXPECT_GT(Pages, 0);
  RecordProperty("PageClasses", Pages);
}

const TFamily SeriesAndFunctions[] = {PageFamilies[0], PageFamilies[1]};

INSTANTIATE_TEST_SUITE_P(Each, SeriesPagesShownForAnother,
                         testing::Combine(testing::ValuesIn(SeriesAndFunctions),
                                          testing::Values(TBetween::Nothing, TBetween::NoObject, TBetween::FirstFreed,
                                                          TBetween::ToOneWithoutPoints)),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param).Name) + "_" +
                                  BetweenName(std::get<1>(Info.param));
                         });

} // namespace
