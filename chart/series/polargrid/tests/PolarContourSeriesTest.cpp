// Polar contours: the grid kept twice in step, the levels of the inner
// contour, angle steps round the circle, chart files that bring the grid
// back, the grid too narrow to trace, the gallery entry and golden images.
#include "chart/series/polargrid/PolarContourSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/LevelDifs.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesCreation.h"
#include "chart/series/LineSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Rings of radius Z round the centre, the value growing with the radius
// and a bump at a quarter of the circle, so that each level is a closed
// line bent towards the bump.
void FillRings(TPolarContourSeries& S, int32_t Steps, int32_t Radii)
{
  for (int32_t X = 0; X < Steps; ++X)
    for (int32_t Z = 0; Z < Radii; ++Z) {
      const double Angle = Steps > 1 ? X * 2 * M_PI / (Steps - 1) : 0;
      S.AddXYZ(X, Z, Z + 2 * std::exp(-std::pow(Angle - M_PI / 2, 2)));
    }
}

QByteArray WritePolarChart(TCustomChart& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

} // namespace

TEST(PolarContourSeries, GridPointsAreKeptTwiceInStep)
{
  TPolarContourSeries S(nullptr);
  const int32_t Index = S.AddXYZ(3, 5, 12.5);
  ASSERT_EQ(S.Count(), 1);
  EXPECT_TRUE(S.IsNull(0));
  EXPECT_DOUBLE_EQ(S.YValue(0), 12.5);
  TContourSeries* C = S.Contour();
  ASSERT_EQ(Index, 0);
  ASSERT_EQ(C->Count(), 1);
  EXPECT_DOUBLE_EQ(C->XValue(0), 3);
  EXPECT_DOUBLE_EQ(C->YValue(0), 12.5);
  EXPECT_DOUBLE_EQ(C->ZValues()->GetValue(0), 5);

  const int32_t Null = S.AddNullXZ(4, 6);
  EXPECT_EQ(Null, 1);
  EXPECT_EQ(S.Count(), 2);
  EXPECT_TRUE(S.IsNull(1));
  EXPECT_TRUE(C->IsNull(1));
  EXPECT_DOUBLE_EQ(C->XValue(1), 4);
  EXPECT_DOUBLE_EQ(C->ZValues()->GetValue(1), 6);

  // The axes scale to the grid: angle steps across, radii up.
  EXPECT_DOUBLE_EQ(S.MinXValue(), 3);
  EXPECT_DOUBLE_EQ(S.MaxXValue(), 4);
  EXPECT_DOUBLE_EQ(S.MinYValue(), 5);
  EXPECT_DOUBLE_EQ(S.MaxYValue(), 6);

  S.Clear();
  EXPECT_EQ(S.Count(), 0);
  EXPECT_EQ(C->Count(), 0);
}

TEST(PolarContourSeries, ValuesOfAnXYZSourceAndSamples)
{
  TPolarContourSeries Source(nullptr);
  FillRings(Source, 5, 4);
  TPolarContourSeries S(nullptr);
  // The inner contour is an XYZ series: the grid comes across whole.
  S.AddValues(Source.Contour());
  ASSERT_EQ(S.Contour()->Count(), 20);
  ASSERT_EQ(S.Count(), 20);
  for (int32_t I = 0; I < 20; ++I) {
    EXPECT_TRUE(S.IsNull(I)) << I;
    EXPECT_DOUBLE_EQ(S.YValue(I), Source.Contour()->YValue(I)) << I;
  }

  TPolarContourSeries Samples(nullptr);
  Samples.FillSampleValues(3);
  EXPECT_EQ(Samples.Contour()->Count(), 100);
  EXPECT_EQ(Samples.Count(), 100);
}

TEST(PolarContourSeries, LevelsAreTheInnerContoursAndStoredOnlyWhenManual)
{
  TImageTChart A;
  auto* S = Add<TPolarContourSeries>(A);
  S->SetName(QStringLiteral("Polar"));
  FillRings(*S, 5, 4);
  S->SetNumLevels(7);
  EXPECT_EQ(S->Contour()->NumLevels(), 7);
  EXPECT_EQ(S->NumLevels(), 7);

  // "\x06Levels": the property name as the stream spells it, which
  // "NumLevels" and "AutomaticLevels" do not contain.
  const QByteArray LevelsProperty("\x06Levels");
  EXPECT_FALSE(WritePolarChart(A).contains(LevelsProperty));

  S->SetAutomaticLevels(false);
  S->Levels()->Clear();
  for (const double V : {1.5, 2.5, 3.5})
    S->Levels()->AddLevel(V, clRed);
  const QByteArray Manual = WritePolarChart(A);
  EXPECT_TRUE(Manual.contains(LevelsProperty));

  TImageTChart B;
  TBytesStream In(Manual);
  ReadComponentFromStream(In, &B);
  ASSERT_EQ(B.SeriesCount(), 1);
  auto* R = dynamic_cast<TPolarContourSeries*>(B.GetSeries(0));
  ASSERT_TRUE(R);
  EXPECT_FALSE(R->AutomaticLevels());
  ASSERT_EQ(R->Levels()->Count(), 3);
  EXPECT_DOUBLE_EQ(R->Levels()->Get(2)->UpToValue(), 3.5);
  // The grid itself comes back, with its mirror of null points.
  ASSERT_EQ(R->Contour()->Count(), 20);
  EXPECT_EQ(R->Count(), 20);
  for (int32_t I = 0; I < 20; ++I) {
    EXPECT_DOUBLE_EQ(R->Contour()->XValue(I), S->Contour()->XValue(I)) << I;
    EXPECT_DOUBLE_EQ(R->Contour()->YValue(I), S->Contour()->YValue(I)) << I;
    EXPECT_DOUBLE_EQ(R->Contour()->ZValues()->GetValue(I), S->Contour()->ZValues()->GetValue(I)) << I;
    EXPECT_TRUE(R->IsNull(I)) << I;
  }
  EXPECT_EQ(WritePolarChart(B), Manual);
}

// The polar contour's own settings beside their defaults come back from
// the text form of a chart file as well.
TEST(PolarContourSeries, SettingsComeBackThroughATextChartFile)
{
  const struct {
    const char* Name;
    std::function<void(TPolarContourSeries*)> Set;
    std::function<void(TPolarContourSeries*)> Check;
  } Cases[] = {
      {"no levels", [](TPolarContourSeries* S) { S->SetNumLevels(0); },
       [](TPolarContourSeries* S) { EXPECT_EQ(S->NumLevels(), 0); }},
      {"pointer behind", [](TPolarContourSeries* S) { S->SetPointerBehind(true); },
       [](TPolarContourSeries* S) { EXPECT_TRUE(S->PointerBehind()); }},
      {"manual levels",
       [](TPolarContourSeries* S) {
         S->SetAutomaticLevels(false);
         S->Levels()->Clear();
         S->Levels()->AddLevel(2.5, clRed);
       },
       [](TPolarContourSeries* S) {
         EXPECT_FALSE(S->AutomaticLevels());
         ASSERT_EQ(S->Levels()->Count(), 1);
         EXPECT_DOUBLE_EQ(S->Levels()->Get(0)->UpToValue(), 2.5);
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    auto* S = Add<TPolarContourSeries>(A);
    S->SetName(QStringLiteral("Polar"));
    FillRings(*S, 5, 4);
    K.Set(S);
    TImageTChart B;
    CopyChartThroughText(A, B);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* R = dynamic_cast<TPolarContourSeries*>(B.GetSeries(0));
    ASSERT_NE(R, nullptr);
    K.Check(R);
    EXPECT_EQ(R->Contour()->Count(), 20);
  }
}

TEST(PolarContourSeries, AngleStepsGoRoundTheWholeCircle)
{
  const struct {
    int32_t Steps;
    double Step, Angle;
  } Cases[] = {{37, 1, 10}, {37, 9, 90}, {37, 36, 0}, {5, 1, 90}, {5, 2, 180}, {5, 4, 0}};
  for (const auto& K : Cases) {
    TImageTChart C;
    C.Legend()->SetVisible(false);
    auto* S = Add<TPolarContourSeries>(C);
    FillRings(*S, K.Steps, 4);
    C.Draw();
    ASSERT_GT(S->AxisYRadius, 0);
    TPoint Got, Want;
    S->Contour()->CalcXYPoint(TLevelPoint{K.Step, 2}, Got);
    S->CalcXYPosition(K.Angle, 2, S->AxisYRadius, S->GetVertAxis(), Want.X, Want.Y);
    EXPECT_EQ(Got, Want) << K.Steps << " " << K.Step;
    TPointFloat F;
    S->Contour()->CalcXYPointFloat(TLevelPoint{K.Step, 2}, F);
    EXPECT_FLOAT_EQ(F.x, float(Want.X)) << K.Steps << " " << K.Step;
    EXPECT_FLOAT_EQ(F.y, float(Want.Y)) << K.Steps << " " << K.Step;
  }
}

TEST(PolarContourSeries, AGridOneAngleStepWideTracesNothing)
{
  // What a chart draws with the levels traced against with none: the
  // same pictures say nothing of the levels was drawn.
  const auto Picture = [](int32_t Steps, int32_t Levels) {
    TImageTChart C(240, 200);
    C.Legend()->SetVisible(false);
    auto* S = Add<TPolarContourSeries>(C);
    FillRings(*S, Steps, 5);
    S->SetNumLevels(Levels);
    C.Draw();
    return C.Image.copy();
  };
  EXPECT_EQ(Picture(1, 10), Picture(1, 0));
  EXPECT_NE(Picture(9, 10), Picture(9, 0));
}

TEST(PolarContourSeries, RegisteredOnTheGallerysPage3D)
{
  RegisterPolarContourSeries();
  RegisterPolarContourSeries();
  int32_t Entries = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->SeriesClass && T->SeriesClass->ClassName() == QLatin1String("TPolarContourSeries")) {
      ++Entries;
      EXPECT_EQ(*T->Description, QStringLiteral("Polar Contour"));
      EXPECT_EQ(*T->GalleryPage, QStringLiteral("3D"));
    }
  }
  EXPECT_EQ(Entries, 1);
  // The unit's shut-down takes the entry away.
  UnRegisterPolarContourSeries();
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    EXPECT_FALSE(T->SeriesClass && T->SeriesClass->ClassName() == QLatin1String("TPolarContourSeries"));
  }
  RegisterPolarContourSeries();
  TPolarContourSeries S(nullptr);
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TPolarContourSeriesEditor"));
}

TEST(PolarContourSeries, Goldens)
{
  const auto Build = [](TImageTChart& C, bool Filled) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TPolarContourSeries>(C);
    FillRings(*S, 25, 8);
    S->SetNumLevels(6);
    // Each level in its own colour, as the inner contour is told.
    S->SetColorEachPoint(true);
    // The inner contour takes the series' brush at each paint: a solid
    // one fills the bands.
    S->Brush()->SetStyle(Filled ? bsSolid : bsClear);
  };
  const TGoldenChartCase Cases[] = {
      {"polarcontour_lines_2d", false, 300, 260, [&](TImageTChart& C) { Build(C, false); }},
      {"polarcontour_filled_2d", false, 300, 260, [&](TImageTChart& C) { Build(C, true); }},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

namespace {

// A line of the time-series window, X in days (as dates or not), added to
// C with 50 points of Y around 10, then changed into a polar contour.
TChartSeries* LineChangedToPolarContour(TImageTChart& C, bool DateTime)
{
  TChartSeries* S = new TLineSeries(&C);
  C.AddSeries(S);
  S->XValues()->SetOrder(loNone);
  S->XValues()->SetDateTime(DateTime);
  for (int I = 0; I < 50; ++I)
    S->AddXY(46000 + I * 7.0, 10 + std::sin(I / 5.0));
  ChangeSeriesType(S, FindClassInfo(QStringLiteral("TPolarContourSeries")));
  EXPECT_NE(dynamic_cast<TPolarContourSeries*>(S), nullptr);
  return S;
}

} // namespace

// A line of a date-time window changed into a polar contour brings plain
// points and no grid: the axes scale to those points, not to an empty grid
// at 0 (which a date-time axis labels 30/12/1899).
TEST(PolarContourSeries, PlainPointsOfAnotherKindScaleTheAxes)
{
  for (const bool DateTime : {false, true}) {
    SCOPED_TRACE(DateTime);
    TImageTChart C(500, 350);
    C.Legend()->SetVisible(false);
    C.SetView3D(false);
    TChartSeries* S = LineChangedToPolarContour(C, DateTime);
    EXPECT_EQ(S->MinXValue(), 46000);
    EXPECT_EQ(S->MaxXValue(), 46000 + 49 * 7.0);
    EXPECT_NEAR(S->MaxYValue(), 11, 0.01);
    EXPECT_NEAR(S->MinYValue(), 9, 0.01);
    C.Draw();
    EXPECT_GE(C.BottomAxis()->Minimum(), 46000);
    EXPECT_GE(C.LeftAxis()->Minimum(), 9);
  }
}

// With no grid there are no levels to trace, and the polar frame and
// radius scales of a grid the series does not have are not drawn either:
// the chart looks as it does without the series.
TEST(PolarContourSeries, WithoutAGridNothingIsDrawn)
{
  for (const bool DateTime : {false, true}) {
    SCOPED_TRACE(DateTime);
    TImageTChart C(500, 350);
    C.Legend()->SetVisible(false);
    C.SetView3D(false);
    // Another line over the same stretch keeps the axes as they are.
    TChartSeries* Kept = new TLineSeries(&C);
    C.AddSeries(Kept);
    Kept->XValues()->SetDateTime(DateTime);
    for (int I = 0; I < 50; ++I)
      Kept->AddXY(46000 + I * 7.0, 8 + I * 0.1);
    TChartSeries* S = LineChangedToPolarContour(C, DateTime);
    C.Draw();
    const QImage With = C.Image.copy();
    S->SetActive(false);
    C.Draw();
    EXPECT_TRUE(With == C.Image) << "the series drew something";
  }
}
