// The special two-dimensional kinds in complete charts, in 2D and 3D, on
// the aliased and the anti-aliased canvas (golden images), and their
// gallery entries.
#include "chart/series/special/SpecialSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesCreation.h"
#include "platform/ClassRegistry.h"
#include "platform/tests/QtTestApp.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/MyPointSeries.h"
#include "chart/series/special/Bar3DSeries.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BezierSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/CalendarSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/ImagePointSeries.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/special/VolumePipeSeries.h"
#include "chart/series/special/tests/FinancialTestSupport.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

namespace {

// Compile-time choice for BuildBoxes: true for TBoxSeries and false for whatever else it is given.
// A further upright box kind has to be added here, or BuildBoxes would fix the range of the wrong
// axis for it.
template <class Kind>
constexpr bool IsUpright()
{
  return std::is_same_v<Kind, TBoxSeries>;
}

// Common start of the builders. Hiding the legend leaves the small golden images to the plot
// itself; a builder that adds several series, as BuildBoxes does, just hides it again.
template <class S>
S* NewSeries(TImageTChart& C)
{
  C.Legend()->SetVisible(false);
  return Add<S>(C);
}

void BuildBarJoin(TImageTChart& C)
{
  auto* S = NewSeries<TBarJoinSeries>(C);
  S->SetSeriesColor(clTeal);
  S->JoinPen()->SetColor(clRed);
  S->JoinPen()->SetWidth(2);
  // The values go up, down and up again (4, 7, 3, 6, 8), so the joins between neighbouring bars
  // slope both ways; the red pen sets them off from the teal bars.
  for (double V : {4.0, 7.0, 3.0, 6.0, 8.0})
    S->Add(V);
}

void BuildBar3D(TImageTChart& C)
{
  auto* S = NewSeries<TBar3DSeries>(C);
  S->SetSeriesColor(clOlive);
  // The second column takes positive, negative and zero values, and in the fourth row it is larger
  // than the first (5 against 2), so one image covers these combinations.
  const double Rows[][2] = {{6, 1}, {4, -2}, {9, 3}, {2, 5}, {7, 0}};
  for (int I = 0; I < 5; ++I)
    S->AddBar(I, Rows[I][0], Rows[I][1]);
}

void BuildBezier(TImageTChart& C, TBezierStyle Style)
{
  auto* S = NewSeries<TBezierSeries>(C);
  S->SetBezierStyle(Style);
  S->SetSeriesColor(clBlue);
  S->LinePen()->SetWidth(2);
  // Low and high values alternate, which makes the curve bend between neighbours and lets the
  // styles show their differences. The data is the same for each style, so the images differ by
  // style and view alone.
  const double Y[] = {2, 8, 3, 9, 1, 7, 4};
  for (int I = 0; I < 7; ++I)
    S->AddXY(I, Y[I]);
}

// Two boxes at 1 and 2 on a category axis 0 .. 3: the first with a mild
// outlier above, the second with a mild one below and an extreme one above.
template <class Kind>
void BuildBoxes(TImageTChart& C)
{
  // Each set has fourteen values, already in ascending order, so these images say nothing about
  // unsorted input. The middle pairs are 9 and 10 in the first set, 14 and 15 in the second.
  // Changing a value can move quartiles and outliers, and with them four golden images.
  const std::vector<double> Sets[2] = {{2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 23, 40},
                                       {-40, 3, 5, 8, 10, 12, 14, 15, 17, 20, 25, 29, 41, 90}};
  for (int B = 0; B < 2; ++B) {
    auto* S = NewSeries<Kind>(C);
    // Without a position of its own for each series the two boxes could share a place on the
    // category axis; B + 1 gives 1 and 2, inside the range 0 to 3 set below.
    S->SetPosition(B + 1);
    S->SetSeriesColor(B ? clRed : clGreen);
    S->MedianPen()->SetColor(clBlue);
    S->MedianPen()->SetWidth(2);
    S->WhiskerPen()->SetColor(clNavy);
    S->Pointer()->Brush()->SetColor(B ? clYellow : clWhite);
    for (double V : Sets[B])
      S->Add(V);
  }
  // Upright boxes stand along the bottom axis, horizontal ones along the left axis. The fixed
  // range leaves one unit free on either side of the boxes at 1 and 2, whatever range the series
  // would ask for.
  TChartAxis* Category = IsUpright<Kind>() ? C.BottomAxis() : C.LeftAxis();
  Category->SetMinMax(0, 3);
}

void BuildLinePoint(TImageTChart& C)
{
  auto* S = NewSeries<TMyPointSeries>(C);
  S->SetSeriesColor(clLime);
  S->LinesPen()->SetWidth(2);
  for (double V : {3.0, 6.0, 2.0, 5.0})
    S->Add(V);
}

// Serves both the plain error kind and the one that draws bars, with the same data, so their
// images can be compared side by side.
template <class Kind>
void BuildErrors(TImageTChart& C, TErrorSeriesStyle Style)
{
  auto* S = NewSeries<Kind>(C);
  S->SetSeriesColor(clTeal);
  S->ErrorPen()->SetColor(clRed);
  S->ErrorPen()->SetWidth(2);
  // A kind that draws bars keeps the style it was created with, and the Style argument is then
  // ignored. The essTop passed for such a kind in the golden cases therefore has no effect here.
  if (!S->DrawsBar())
    S->SetErrorStyle(Style);
  const double Rows[][2] = {{4, 1}, {7, 2}, {5, 0.5}, {8, 1.5}, {6, 3}};
  for (int I = 0; I < 5; ++I)
    S->AddErrorBar(I, Rows[I][0], Rows[I][1]);
}

void BuildHighLow(TImageTChart& C)
{
  auto* S = NewSeries<THighLowSeries>(C);
  S->HighBrush()->SetStyle(bsSolid);
  S->HighBrush()->SetColor(clAqua);
  // The bands take the point colours; the low brush shows by its hatch.
  S->LowBrush()->SetStyle(bsDiagCross);
  S->HighPen()->SetColor(clBlue);
  S->LowPen()->SetColor(clRed);
  S->Pen()->SetColor(clGray);
  // High and low change places twice. The difference goes from 4 at x = 1 to -1 at x = 2, so
  // straight lines cross at 1 + 4/5 = 1.8; from -3 at x = 3 to 6 at x = 4 they cross at 3 + 3/9,
  // about 3.33. Both brushes thus get a band to fill.
  const double Rows[][2] = {{8, 4}, {9, 5}, {6, 7}, {5, 8}, {9, 3}, {7, 2}};
  for (int I = 0; I < 6; ++I)
    S->AddHighLow(I, Rows[I][0], Rows[I][1]);
  // This comes after the points are in, so the AddHighLow calls run under the setting the series
  // was created with. Moving it up could change the point colours, which the bands take, and so
  // the golden images.
  S->SetColorEachPoint(false);
}

void BuildHighLowLine(TImageTChart& C)
{
  auto* S = NewSeries<THighLowLineSeries>(C);
  S->SetSeriesColor(clNavy);
  S->Pen()->SetWidth(2);
  S->HighPointer()->SetStyle(psTriangle);
  S->LowPointer()->SetStyle(psDownTriangle);
  // In the third row high and low are equal (6 and 6), the case where the two pointers fall on one
  // spot and nothing lies between them. The upward and downward triangles keep the two ends
  // distinguishable.
  const double Rows[][2] = {{8, 4}, {9, 5}, {6, 6}, {7, 3}};
  for (int I = 0; I < 4; ++I)
    S->AddHighLow(I, Rows[I][0], Rows[I][1]);
}

// June 2026 from Monday, the 15th selected.
void BuildCalendar(TImageTChart& C)
{
  C.SetAxisVisible(false);
  auto* S = NewSeries<TCalendarSeries>(C);
  // A fixed date keeps the image independent of the day on which the test runs.
  S->SetDate(EncodeDate(2026, 6, 15));
}

void BuildImageBar(TImageTChart& C, bool Tiled)
{
  auto* S = NewSeries<TImageBarSeries>(C);
  S->SetImageTiled(Tiled);
  for (double V : {3.0, 5.0, 2.0, 4.0})
    S->Add(V);
}

void BuildImagePoint(TImageTChart& C)
{
  auto* S = NewSeries<TImagePointSeries>(C);
  for (double V : {3.0, 5.0, 2.0, 4.0, 4.5})
    S->Add(V);
}

void BuildDeltaPoint(TImageTChart& C, TDeltaImageStyle Style)
{
  auto* S = NewSeries<TDeltaPointSeries>(C);
  S->SetImageStyle(Style);
  // From point to point the values rise, stay level, fall and rise again (5, 7, 7, 3, 6), so each
  // direction between neighbours occurs, equality included.
  for (double V : {5.0, 7.0, 7.0, 3.0, 6.0})
    S->Add(V);
}

void BuildErrorPoint(TImageTChart& C)
{
  auto* S = NewSeries<TErrorPointSeries>(C);
  S->SetSeriesColor(clNavy);
  S->Errors()->Format()->Left()->SetColor(clRed);
  S->Errors()->Format()->Right()->SetColor(clGreen);
  S->Errors()->Format()->Top()->SetColor(clBlue);
  S->Errors()->Format()->Bottom()->SetColor(clFuchsia);
  // Each row holds x, y and four error sizes. The four differ within a row and each side has its
  // own pen colour, so sides that were mixed up would show in the image.
  const double Rows[][6] = {{1, 4, 0.3, 0.4, 1, 0.8}, {2, 6, 0.2, 0.5, 0.6, 1.2}, {3, 5, 0.4, 0.3, 1.5, 0.5}};
  for (const auto& R : Rows)
    S->Add(R[0], R[1], R[2], R[3], R[4], R[5]);
}

} // namespace

// Runs the builders above through CheckChartGoldens. A case takes a builder with the chart as its
// one parameter, so builders with a further argument are wrapped in lambdas that fix it. A change
// to a builder's data or colours affects each image made with it.
TEST(SpecialSeries, GoldenImages)
{
  const TGoldenChartCase Cases[] = {
      {"barjoin_2d", false, 320, 220, BuildBarJoin},
      {"barjoin_3d", true, 320, 220, BuildBarJoin},
      {"bar3d_2d", false, 320, 220, BuildBar3D},
      {"bar3d_3d", true, 320, 220, BuildBar3D},
      {"bezier_windows", false, 320, 220, [](TImageTChart& C) { BuildBezier(C, bsWindows); }},
      {"bezier_bezier3", false, 320, 220, [](TImageTChart& C) { BuildBezier(C, bsBezier3); }},
      {"bezier_bezier4_3d", true, 320, 220, [](TImageTChart& C) { BuildBezier(C, bsBezier4); }},
      {"boxplot_2d", false, 320, 220, BuildBoxes<TBoxSeries>},
      {"boxplot_3d", true, 320, 220, BuildBoxes<TBoxSeries>},
      {"horizboxplot_2d", false, 320, 220, BuildBoxes<THorizBoxSeries>},
      {"horizboxplot_3d", true, 320, 220, BuildBoxes<THorizBoxSeries>},
      {"linepoint_3d", true, 320, 220, BuildLinePoint},
      {"error_topbottom_2d", false, 320, 220, [](TImageTChart& C) { BuildErrors<TErrorSeries>(C, essTopBottom); }},
      {"error_leftright_3d", true, 320, 220, [](TImageTChart& C) { BuildErrors<TErrorSeries>(C, essLeftRight); }},
      {"errorbar_2d", false, 320, 220, [](TImageTChart& C) { BuildErrors<TErrorBarSeries>(C, essTop); }},
      {"errorbar_3d", true, 320, 220, [](TImageTChart& C) { BuildErrors<TErrorBarSeries>(C, essTop); }},
      {"highlow_2d", false, 320, 220, BuildHighLow},
      {"highlow_3d", true, 320, 220, BuildHighLow},
      {"highlowline_2d", false, 320, 220, BuildHighLowLine},
      {"highlowline_3d", true, 320, 220, BuildHighLowLine},
      {"calendar_2d", false, 320, 240, BuildCalendar},
      {"calendar_3d", true, 320, 240, BuildCalendar},
      {"imagebar_stretched_2d", false, 320, 220, [](TImageTChart& C) { BuildImageBar(C, false); }},
      {"imagebar_tiled_3d", true, 320, 220, [](TImageTChart& C) { BuildImageBar(C, true); }},
      {"imagepoint_2d", false, 320, 220, BuildImagePoint},
      {"deltapoint_smiles_2d", false, 320, 220, [](TImageTChart& C) { BuildDeltaPoint(C, disSmiles); }},
      {"deltapoint_hands_3d", true, 320, 220, [](TImageTChart& C) { BuildDeltaPoint(C, disHands); }},
      {"errorpoint_2d", false, 320, 220, BuildErrorPoint},
      {"errorpoint_3d", true, 320, 220, BuildErrorPoint},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

TEST(SpecialSeries, KindsInTheGallery)
{
  // The second call is deliberate: the rows below must hold after a repeated registration too.
  RegisterZuzSpecialSeries();
  RegisterZuzSpecialSeries();
  ExpectGalleryRows({
      {"TMyPointSeries", "Line Point", "Other", 1},
      {"TBarJoinSeries", "Bar Join", "Other", 1},
      {"TBar3DSeries", "Bar 3D", "Other", 1},
      {"TImageBarSeries", "ImageBar", "Other", 1},
      {"TImagePointSeries", "ImagePoint", "Other", 1},
      {"TDeltaPointSeries", "DeltaPoint", "Other", 1},
      {"TBezierSeries", "Bezier", "Extended", 1},
      {"TBoxSeries", "BoxPlot", "Stats", 2},
      {"THorizBoxSeries", "Horizontal\nBoxPlot", "Stats", 2},
      {"TErrorBarSeries", "Error Bar", "Stats", 1},
      {"TErrorSeries", "Error", "Stats", 1},
      {"THighLowSeries", "High-Low", "Stats", 1},
      {"THighLowLineSeries", "HighLow Line", "Stats", 1},
      {"TCalendarSeries", "Calendar", "Other", 1},
      {"TErrorPointSeries", "Error Point", "Stats", 1},
      {"TErrorPoint3DSeries", "Error Point3D", "Stats", 1},
      {"TPolarSeries", "Polar", "Extended", 2},
      {"TRadarSeries", "Radar", "Extended", 2},
      {"TPolarBarSeries", "Polar Bar", "Extended", 2},
      {"TTernarySeries", "Ternary", "Stats", 1},
      {"TOrgSeries", "Org.Chart", "Extended", 1},
      {"TTreeMapSeries", "TreeMap", "Extended", 1},
      {"TTagCloudSeries", "Tag Cloud", "Other", 1},
      {"TPyramidSeries", "Pyramid", "Extended", 2},
      {"TVolumePipeSeries", "VolumePipe", "Stats", 1},
      {"TFunnelSeries", "Funnel", "Stats", 1},
  });
  // This single call has to take out both the line point and the bar join kinds; the loop looks
  // for either name in what remains. Entries may have no series class, hence the null test before
  // the name is read.
  UnRegisterMyPointSeries();
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    EXPECT_FALSE(T->SeriesClass && (T->SeriesClass->ClassName() == QLatin1String("TBarJoinSeries") ||
                                    T->SeriesClass->ClassName() == QLatin1String("TMyPointSeries")));
  }
  // The list of series types outlives this test, so the removed kinds are put back for tests that
  // run later in the same process.
  RegisterMyPointSeries();
}

// Each kind without axes leaves the gallery through its own removal, the
// others staying, and comes back once when registered again.
TEST(SpecialSeries, KindsWithoutAxesLeaveTheGalleryOneByOne)
{
  // Gives each kind its entry to begin with, so the test does not depend on which tests ran before
  // it or whether it runs alone.
  RegisterZuzSpecialSeries();
  const struct {
    const char* Class;
    void (*UnRegister)();
    void (*Register)();
  } Kinds[] = {
      {"TTernarySeries", &UnRegisterTernarySeries, &RegisterTernarySeries},
      {"TOrgSeries", &UnRegisterOrgSeries, &RegisterOrgSeries},
      {"TTreeMapSeries", &UnRegisterTreeMapSeries, &RegisterTreeMapSeries},
      {"TTagCloudSeries", &UnRegisterTagCloudSeries, &RegisterTagCloudSeries},
      {"TVolumePipeSeries", &UnRegisterVolumePipeSeries, &RegisterVolumePipeSeries},
      {"TFunnelSeries", &UnRegisterFunnelSeries, &RegisterFunnelSeries},
  };
  // Counts the entries of a class instead of just finding one, so a double registration shows as
  // 2. An entry without a series class adds 0, as the null test ends the expression before the
  // name is read.
  const auto Entries = [](const char* Class) {
    int32_t N = 0;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
      const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      N += T->SeriesClass && T->SeriesClass->ClassName() == QLatin1String(Class);
    }
    return N;
  };
  for (const auto& K : Kinds) {
    SCOPED_TRACE(K.Class);
    K.UnRegister();
    for (const auto& Other : Kinds) {
      // The addresses tell whether both loops are at the same table row, which is why both take
      // references; with copies they would not match. The kind just removed must have no entry and
      // the others one each, including those removed and registered again in earlier rounds.
      EXPECT_EQ(Entries(Other.Class), &Other == &K ? 0 : 1) << Other.Class;
    }
    // Registering twice must still leave one entry, which the count below checks.
    K.Register();
    K.Register();
    EXPECT_EQ(Entries(K.Class), 1);
  }
}

// The funnel and the ternary write their own marks through their mark
// text event. Changed into another kind, the series it became writes its
// own marks (the handler of a series that is gone is not called); another
// kind changed into them writes theirs, as no handler of the user's
// replaces it.
TEST(SpecialSeries, OwnMarkTextsStayWithTheirKind)
{
  RegisterZuzSpecialSeries();
  const struct {
    const char* Class;
    std::function<void(TChartSeries*)> Fill;
    QString OwnText;
  } Kinds[] = {
      // The percent format is the funnel's own also after a change of
      // kind, which hands the old series' format on.
      {"TFunnelSeries",
       [](TChartSeries* S) {
         // The cast to a reference throws std::bad_cast if the series is of another kind, so a
         // wrong class fails the test at once. With 100 and 80 the mark is 80 / 100, written as
         // 80.00 % by the format set next.
         dynamic_cast<TFunnelSeries&>(*S).AddSegment(100, 80);
         S->SetPercentFormat(QStringLiteral("0.00 %"));
       },
       QStringLiteral("80.00 %")},
      {"TTernarySeries",
       [](TChartSeries* S) {
         auto& T = dynamic_cast<TTernarySeries&>(*S);
         T.AddBubbleXYZWeight(20, 30, 50, 4, 80);
         T.SetTernaryMarkStyle(zidLong);
       },
       QStringLiteral("80 4 80")},
      // A volume over the mean absolute volume: 1 / ((1 + 3) / 2).
      {"TEquiVolumeSeries",
       [](TChartSeries* S) {
         auto& E = dynamic_cast<TEquiVolumeSeries&>(*S);
         E.Add(1, 10, 12, 9, 11);
         E.Add(3, 11, 13, 10, 12);
       },
       QStringLiteral("0.5")},
  };
  // The bar is the partner for both directions: each kind is changed into it, and it is changed
  // into each kind.
  const TClassInfo* Bar = FindClassInfo(QStringLiteral("TBar3DSeries"));
  for (const auto& K : Kinds) {
    SCOPED_TRACE(K.Class);
    const TClassInfo* Own = FindClassInfo(QString::fromLatin1(K.Class));
    ASSERT_TRUE(Own && Bar);
    {
      // First direction: the series is filled as its own kind, its text is confirmed, and then it
      // becomes a bar. Confirming the text first shows that the special mark was really in place
      // before the change.
      TImageTChart C;
      TChartSeries* S = CreateNewSeries(&C, &C, Own, nullptr);
      K.Fill(S);
      ASSERT_EQ(S->GetMarkText(0), K.OwnText);
      ChangeSeriesType(S, Bar);
      ASSERT_EQ(ClassInfoOf(S), Bar);
      // What the bar writes of its own, without any handler.
      const TSeriesOnGetMarkText Kept = S->OnGetMarkText;
      S->OnGetMarkText = nullptr;
      const String Plain = S->GetMarkText(0);
      S->OnGetMarkText = Kept;
      EXPECT_NE(Plain, K.OwnText);
      EXPECT_EQ(S->GetMarkText(0), Plain);
    }
    {
      // Second direction: an empty bar is changed first and filled afterwards, because Fill casts
      // to the new kind. The own text must then appear although the series began as a bar.
      TImageTChart C;
      TChartSeries* S = CreateNewSeries(&C, &C, Bar, nullptr);
      ChangeSeriesType(S, Own);
      ASSERT_EQ(ClassInfoOf(S), Own);
      K.Fill(S);
      EXPECT_EQ(S->GetMarkText(0), K.OwnText);
    }
  }
}

TEST(SpecialSeries, KindsWithoutAxesDrawTheirGalleryPreviews)
{
  // Drawing text with Qt fonts needs an application object, so it has to exist before the first
  // chart is drawn.
  EnsureQtApplication();
  RegisterZuzSpecialSeries();
  for (const char* Name : {"TTernarySeries", "TOrgSeries", "TTreeMapSeries", "TTagCloudSeries", "TPyramidSeries",
                           "TVolumePipeSeries", "TFunnelSeries"}) {
    SCOPED_TRACE(Name);
    for (bool In3D : {false, true}) {
      TImageTChart C(200, 160);
      C.SetView3D(In3D);
      TChartSeries* S = CreateNewSeries(nullptr, &C, FindClass(QString::fromLatin1(Name)));
      // The preview has to bring its own sample points, as none are added here; an empty series
      // would also leave the click check below with -1 as its sole valid answer.
      S->PrepareForGallery();
      EXPECT_GT(S->Count(), 0);
      C.Draw();
      // A click anywhere answers a point or none, never something else.
      for (int32_t X = 0; X < 200; X += 13)
        for (int32_t Y = 0; Y < 160; Y += 11) {
          // Steps of 13 and 11 pixels give 16 x 15 = 240 clicks over the 200 x 160 chart, on and
          // off the drawn shapes. They come after Draw, so they meet a chart that has been laid
          // out. Valid answers are -1 for no point, or an index from 0 to Count - 1.
          const int32_t I = S->Clicked(X, Y);
          EXPECT_TRUE(I >= -1 && I < S->Count()) << X << "," << Y;
        }
    }
  }
}
