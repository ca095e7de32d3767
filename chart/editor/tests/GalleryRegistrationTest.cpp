// The gallery entries the editor's start-up makes: each unit's kinds on
// their pages with their captions and preview counts, in the order of
// their units, the financial previews' class variables, and standard
// kinds that stay single when registered again.
#include "EditorTestSupport.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/special/OHLCSeries.h"
#include "platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <span>
#include <vector>

namespace {
// Looks up expected entries in the one list that ZuzSeriesTypes() returns and compares them,
// without building a chart or an editor page. A row gives the expected values, GalleryEntryOf
// finds and checks its entry, and ExpectInOrder chains the positions found so that order is
// checked too. The tests share that list and expect it to be filled before they start. Only one of
// them registers anything, and it requires the count to stay as it was, so the tests can run in
// any order.
struct TGalleryRow {
  const char* Class;
  const char* Caption;
  const char* Page;
  int32_t Series;
};

// The position of the entry of that class (series or function), checking
// its caption, page and preview count; -1 when missing.
int32_t GalleryEntryOf(const TGalleryRow& Row)
{
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // A function entry is known by its function class even when it also has a series class, so a
    // lookup of a series name never lands on a function drawn with that series.
    const TClassInfo* C = T->FunctionClass ? T->FunctionClass : T->SeriesClass;
    // An entry with neither class is passed over before its name is read. Sub-kinds are skipped
    // too, so the position returned is that of a class's main entry.
    if (!C || C->ClassName() != QString::fromLatin1(Row.Class) || T->SubIndex != 0)
      continue;
    // These checks do not stop the search: a wrong caption, page or count is reported and the
    // position is still returned, so the caller can go on checking the order.
    EXPECT_EQ(T->Caption(), QString::fromLatin1(Row.Caption)) << Row.Class;
    EXPECT_EQ(*T->GalleryPage, QString::fromLatin1(Row.Page)) << Row.Class;
    EXPECT_EQ(T->NumGallerySeries, Row.Series) << Row.Class;
    return I;
  }
  // -1 is below every real index, so a missing entry fails the caller's comparison even when
  // Previous is still at its start value of -1.
  return -1;
}

// Checks that the rows' entries follow one another after Previous; the
// position of the last one.
int32_t ExpectInOrder(std::span<const TGalleryRow> Rows, int32_t Previous)
{
  for (const TGalleryRow& Row : Rows) {
    const int32_t At = GalleryEntryOf(Row);
    // Positions must rise but need not be adjacent: after Previous 3, rows found at 4, 7 and 9
    // pass. A missing row fails here and resets Previous to -1, so the rows after it are not
    // reported as well.
    EXPECT_GT(At, Previous) << Row.Class;
    Previous = At;
  }
  return Previous;
}
} // namespace

TEST(GalleryRegistration, UnitsInTheirOrder)
{
  // Within each unit the rows follow one another; the first three units
  // (the OHLC, candle and statistics units) in that order.
  const std::vector<std::vector<TGalleryRow>> Units = {
      {
          {"TOBVFunction", "On Balance Volume", "Financial", 1},
          {"TSARFunction", "SAR", "Financial", 1},
          {"TPointFigureSeries", "Point & Figure", "Financial", 1},
      },
      {
          {"TCandleSeries", "Candle", "Financial", 1},
          {"TVolumeSeries", "Volume", "Financial", 1},
          {"TDarvasSeries", "Darvas", "Financial", 1},
          {"TADXFunction", "ADX", "Financial", 1},
          {"TATRFunction", "ATR", "Financial", 1},
          {"TRSIFunction", "R.S.I.", "Financial", 1},
          {"TCompressFunction", "Compression", "Financial", 1},
      },
      {
          {"TMovingAverageFunction", "Moving Average", "Math", 1},
          {"TExpMovAveFunction", "Exp.Moving Average", "Math", 1},
          {"TExpAverageFunction", "Exponential Average", "Math", 1},
          {"TSmoothedMovAvgFunction", "Smoothed Moving Average", "Math", 1},
          {"TMomentumFunction", "Momentum", "Math", 1},
          {"TMomentumDivFunction", "Momentum Division", "Math", 1},
          {"TStdDeviationFunction", "Standard Deviation", "Stats", 1},
          {"TRMSFunction", "Root Mean Square", "Stats", 1},
          {"TSkewnessFunction", "Skewness", "Stats", 1},
          {"TKurtosisFunction", "Kurtosis", "Stats", 1},
          {"TMACDFunction", "MACD", "Financial", 1},
          {"TMoneyFlowFunction", "Money Flow", "Financial", 1},
          {"TRVIFunction", "RVI", "Financial", 1},
          {"TAOFunction", "Awesome Oscillator", "Financial", 1},
          {"TACFunction", "Accelerator Decelerator", "Financial", 1},
          {"TAlligatorFunction", "Alligator", "Financial", 1},
          {"TGatorFunction", "Gator Oscillator", "Financial", 1},
          {"TStochasticFunction", "Stochastic", "Financial", 1},
          {"TBollingerFunction", "Bollinger bands", "Financial", 1},
          {"TCrossPointsFunction", "Cross Points", "Extended", 1},
          {"TPerformanceFunction", "Performance", "Stats", 1},
          {"TVarianceFunction", "Variance", "Stats", 1},
          {"TPerimeterFunction", "Perimeter", "Extended", 1},
          {"TPercentChangeFunction", "Percentage Change", "Stats", 1},
          {"TSlopeFunction", "Slope", "Stats", 1},
          {"THistogramSeries", "Histogram", "Stats", 1},
          {"THorizHistogramSeries", "Horizontal Histogram", "Stats", 1},
          {"TCLVFunction", "Close Location Value", "Financial", 1},
          {"TPVOFunction", "Volume Oscillator", "Financial", 1},
          {"TCCIFunction", "Commodity Channel Index", "Financial", 1},
          {"TCentroidZuzFunction", "Centroid", "Stats", 1},
      },
      {
          {"TErrorBarSeries", "Error Bar", "Stats", 1},
          {"TErrorSeries", "Error", "Stats", 1},
          {"THighLowSeries", "High-Low", "Stats", 1},
      },
      {
          {"TPolarSeries", "Polar", "Extended", 2},
          {"TRadarSeries", "Radar", "Extended", 2},
          {"TPolarBarSeries", "Polar Bar", "Extended", 2},
      },
      {
          {"TTernarySeries", "Ternary", "Stats", 1},
          {"TOrgSeries", "Org.Chart", "Extended", 1},
          {"TTreeMapSeries", "TreeMap", "Extended", 1},
          {"TTagCloudSeries", "Tag Cloud", "Other", 1},
          {"TPyramidSeries", "Pyramid", "Extended", 2},
          {"TVolumePipeSeries", "VolumePipe", "Stats", 1},
          {"TFunnelSeries", "Funnel", "Stats", 1},
      },
      {
          {"TDoubleHorizBarSeries", "Double Horiz. Bar", "Standard", 1},
      },
  };
  int32_t Previous = -1;
  // Units 0 to 2 form one chain, each starting from the last position of the unit before. From
  // unit 3 on the chain restarts at -1, so those units are checked inside themselves but may stand
  // anywhere in the list.
  for (size_t U = 0; U < Units.size(); ++U)
    Previous = ExpectInOrder(Units[U], U >= 3 ? -1 : Previous);
  EXPECT_EQ(FinancialGalleryCandleClass, FindClass(QStringLiteral("TCandleSeries")));
  EXPECT_EQ(FinancialGalleryVolumeClass, FindClass(QStringLiteral("TVolumeSeries")));
}

TEST(GalleryRegistration, TheStandardKindsInTheirOrder)
{
  // The nine registered together come first, in this order; the shape,
  // Gantt, arrow and bubble units follow.
  const TGalleryRow Rows[] = {
      {"TLineSeries", "Line", "Standard", 2},
      {"TBarSeries", "Bar", "Standard", 2},
      {"THorizBarSeries", "Horizontal Bar", "Standard", 2},
      {"TAreaSeries", "Area", "Standard", 2},
      {"TPointSeries", "Point", "Standard", 2},
      {"TPieSeries", "Pie", "Standard", 1},
      {"TFastLineSeries", "Fast Line", "Standard", 2},
      {"THorizLineSeries", "Horizontal Line", "Standard", 1},
      {"THorizAreaSeries", "Horizontal Area", "Standard", 1},
  };
  const int32_t Previous = ExpectInOrder(Rows, -1);
  const TGalleryRow Own[] = {{"TChartShape", "Shape", "Standard", 2},
                             {"TGanttSeries", "Gantt", "Standard", 1},
                             {"TArrowSeries", "Arrow", "Extended", 2},
                             {"TBubbleSeries", "Bubble", "Standard", 1}};
  // All four are compared with the same position, that of the last standard row, so their order
  // among themselves is left open.
  for (const TGalleryRow& Row : Own)
    EXPECT_GT(GalleryEntryOf(Row), Previous) << Row.Class;
}

TEST(GalleryRegistration, EveryKindOfTheLibraryOnItsPage)
{
  // What the library's start-up registers, page by page; exactly one entry
  // is a sub-kind: the vertical linear gauge.
  const struct {
    const String* Page;
    int32_t Entries;
  } Pages[] = {{&ZuzMsg_GalleryStandard, 26}, {&ZuzMsg_GalleryFinancial, 25}, {&ZuzMsg_GalleryStats, 22},
               {&ZuzMsg_GalleryExtended, 21}, {&ZuzMsg_GallerySamples, 12},   {&ZuzMsg_Gallery3D, 12},
               {&ZuzMsg_GalleryGauges, 9},    {&ZuzMsg_GalleryMath, 6}};
  std::map<String, int32_t> Counted;
  std::vector<const TZuzSeriesType*> SubKinds;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // Counting goes by the page's text, not by its address. An entry without a page is counted
    // under an empty key, so the null pointer is never dereferenced.
    ++Counted[T->GalleryPage ? *T->GalleryPage : String()];
    if (T->SubIndex != 0)
      SubKinds.push_back(T);
  }
  int32_t Total = 0;
  for (const auto& P : Pages) {
    // A page with no entries reads as 0 here, because the map's operator[] adds a missing key with
    // a zero count.
    EXPECT_EQ(Counted[*P.Page], P.Entries) << P.Page->toStdString();
    Total += P.Entries;
  }
  // Total adds up the expected numbers, 133 in all, so entries on a ninth page or on none make the
  // list longer than the sum. A newly registered kind needs its page's number raised in the table
  // above.
  EXPECT_EQ(ZuzSeriesTypes().Count(), Total) << "pages beyond the eight";
  // This has to be an ASSERT, since the lines below read element 0.
  ASSERT_EQ(SubKinds.size(), 1u);
  EXPECT_EQ(SubKinds[0]->SeriesClass->ClassName(), QStringLiteral("TLinearGauge"));
  // The description and the page are compared by address: the entry must point to these very
  // message variables, and equal text held elsewhere would not pass.
  EXPECT_EQ(SubKinds[0]->Description, &ZuzMsg_LinearGaugeVertical);
  EXPECT_EQ(SubKinds[0]->GalleryPage, &ZuzMsg_GalleryGauges);
  EXPECT_EQ(SubKinds[0]->NumGallerySeries, 1);
  EXPECT_EQ(SubKinds[0]->SubIndex, 1);
}

TEST(GalleryRegistration, StandardKindsStaySingle)
{
  const int32_t Before = ZuzSeriesTypes().Count();
  // Registered twice on top of the start-up's own call, so both a first and a further repeat have
  // to leave the list alone.
  RegisterZuzStandardSeries();
  RegisterZuzStandardSeries();
  EXPECT_EQ(ZuzSeriesTypes().Count(), Before);
  // An unchanged total could still hide one kind doubled and another lost, so each name is counted
  // by itself.
  for (const char* Name : {"TLineSeries", "TBarSeries", "THorizBarSeries", "TAreaSeries", "TPointSeries", "TPieSeries",
                           "TFastLineSeries", "THorizLineSeries", "THorizAreaSeries"}) {
    int32_t Entries = 0;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
      const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      // The condition adds 1 or 0. Function entries are left out because they may carry one of
      // these series classes as well, which would count as a second entry of that kind.
      Entries += T->SeriesClass && !T->FunctionClass && T->SeriesClass->ClassName() == QString::fromLatin1(Name);
    }
    EXPECT_EQ(Entries, 1) << Name;
  }
}

TEST(GalleryRegistration, TheSmoothingFunctionIsOffered)
{
  // Index 0 is a valid position, so only -1 means missing. The caption, page and preview count are
  // checked inside the lookup.
  EXPECT_GE(GalleryEntryOf({"TSmoothingFunction", "Smoothing", "Extended", 1}), 0);
}
