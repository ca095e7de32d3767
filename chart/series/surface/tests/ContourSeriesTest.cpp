// Contour levels and the contour series: manual and automatic levels, level
// colours and pens, mark options, tracing on change, the legend of levels,
// clicks on lines, and whole charts against golden pictures.
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SmoothPoints.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzSelected.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// A 10 x 10 grid, X and Z from 1 to 10, Y from 0 to 90 in X steps.
void AddRamp(TContourSeries& S)
{
  for (int Z = 1; Z <= 10; ++Z)
    for (int X = 1; X <= 10; ++X)
      S.AddXYZ(X, (X - 1) * 10.0, Z);
}

// A hill of 16 x 16 points.
void AddHill(TContourSeries& S)
{
  for (int Z = 1; Z <= 16; ++Z)
    for (int X = 1; X <= 16; ++X)
      S.AddXYZ(X, std::exp(-((X - 8.3) * (X - 8.3) + (Z - 7.6) * (Z - 7.6)) / 20.0) * 10, Z);
}

std::vector<double> LevelValues(const TContourSeries& S)
{
  std::vector<double> R;
  for (int32_t I = 0; I < S.Levels()->Count(); ++I)
    R.push_back(S.Levels()->Get(I)->UpToValue());
  return R;
}

} // namespace

TEST(ContourLevels, UserChangesTurnLevelsManual)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  S.CreateAutoLevels();
  EXPECT_TRUE(S.AutomaticLevels());
  EXPECT_EQ(S.Levels()->Count(), 10);
  S.Levels()->Add();
  EXPECT_FALSE(S.AutomaticLevels());
  EXPECT_EQ(S.Levels()->Last()->Color(), 0u);
  EXPECT_EQ(S.Levels()->Last()->UpToValue(), 0);

  struct {
    const char* Name;
    std::function<void(TContourSeries&)> Change;
  } Changes[] = {
      {"value", [](TContourSeries& T) { T.Levels()->Get(1)->SetUpToValue(12); }},
      {"colour", [](TContourSeries& T) { T.Levels()->Get(1)->SetColor(clRed); }},
      {"deleting", [](TContourSeries& T) { T.Levels()->Delete(1); }},
  };
  for (const auto& C : Changes) {
    TContourSeries T(nullptr);
    AddRamp(T);
    T.CreateAutoLevels();
    T.IDirtySegments = false;
    C.Change(T);
    EXPECT_FALSE(T.AutomaticLevels()) << C.Name;
  }
  // Switching back discards the edited levels; they return before drawing.
  S.Levels()->Get(0)->SetUpToValue(5);
  S.SetAutomaticLevels(true);
  EXPECT_EQ(S.Levels()->Count(), 0);
  S.DoBeforeDrawChart();
  EXPECT_EQ(LevelValues(S), (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

TEST(ContourLevels, MovingAValueMarksTheLinesDirty)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  S.CreateAutoLevels();
  S.IDirtySegments = false;
  S.Levels()->Get(2)->SetUpToValue(25);
  EXPECT_TRUE(S.IDirtySegments);
  S.IDirtySegments = false;
  TContourLevel Other(nullptr);
  Other.SetUpToValue(33);
  S.Levels()->Put(0, &Other);
  EXPECT_TRUE(S.IDirtySegments);
  EXPECT_EQ(S.Levels()->Get(0)->UpToValue(), 33);
  EXPECT_THROW(S.Levels()->Get(10), EListError);
  EXPECT_THROW(S.Levels()->Put(-1, &Other), EListError);
}

TEST(ContourLevels, ColoursAndPens)
{
  TImageTChart Chart;
  auto* S = new TContourSeries(&Chart);
  Chart.AddSeries(S);
  AddRamp(*S);
  S->SetSeriesColor(clGreen);
  S->CreateAutoLevels();
  TContourLevel* L = S->Levels()->Get(3);
  EXPECT_EQ(L->Color(), clDefault);
  EXPECT_EQ(L->InternalColor(), Chart.GetDefaultColor(3));
  S->SetColorEachPoint(false);
  EXPECT_EQ(L->InternalColor(), clGreen);
  S->SetUseColorRange(true);
  EXPECT_EQ(L->InternalColor(), S->GetValueColorValue(30));
  L->SetColor(clBlue);
  EXPECT_EQ(L->InternalColor(), clBlue);

  // The level draws with the series' pen until it has its own.
  EXPECT_TRUE(L->DefaultPen());
  EXPECT_EQ(L->InternalPen(), S->Pen());
  EXPECT_EQ(L->Pen()->Color(), clBlue);
  EXPECT_FALSE(L->DefaultPen());
  EXPECT_EQ(L->InternalPen(), L->Pen());
  L->SetColor(clRed);
  EXPECT_EQ(L->Pen()->Color(), clRed);

  // Copying from a level without a pen drops the target's own pen, keeps
  // its text.
  L->SetText(QStringLiteral("kept"));
  TContourLevel Source(nullptr);
  Source.SetColor(clYellow);
  Source.SetUpToValue(7);
  Source.SetText(QStringLiteral("not copied"));
  L->Assign(&Source);
  EXPECT_TRUE(L->DefaultPen());
  EXPECT_EQ(L->Color(), clYellow);
  EXPECT_EQ(L->UpToValue(), 7);
  EXPECT_EQ(L->Text(), QStringLiteral("kept"));
  L->SetPen(nullptr);
  EXPECT_TRUE(L->DefaultPen());
}

// A pen asked for again after the level fell back to the series' pen is
// a new pen in the level's colour of that moment, not the dropped pen's
// colour.
TEST(ContourLevels, APenAskedForAgainTakesTheLevelsColourThen)
{
  TImageTChart Chart;
  auto* S = new TContourSeries(&Chart);
  Chart.AddSeries(S);
  S->SetSeriesColor(clGreen);
  const struct {
    const char* Name;
    TColor Start;
    std::function<void(TContourLevel&)> AfterDrop;
    TColor Want;
  } Cases[] = {
      {"back to the automatic colour", clRed, [](TContourLevel& L) { L.SetColor(clDefault); },
       Chart.GetDefaultColor(0)},
      {"the series colour changed", clDefault,
       [S](TContourLevel&) {
         S->SetColorEachPoint(false);
         S->SetSeriesColor(clBlue);
       },
       clBlue},
  };
  for (const auto& C : Cases) {
    S->Levels()->Clear();
    S->SetColorEachPoint(true);
    TContourLevel* L = S->Levels()->AddLevel(5, C.Start);
    L->Pen()->SetWidth(3);
    L->SetPen(nullptr);
    C.AfterDrop(*L);
    EXPECT_EQ(L->Pen()->Color(), C.Want) << C.Name;
    EXPECT_EQ(L->Pen()->Width(), 1) << C.Name;
    EXPECT_FALSE(L->DefaultPen()) << C.Name;
  }
}

TEST(ContourLevels, SegmentsAndClicksWithoutLines)
{
  TContourSeries S(nullptr);
  EXPECT_EQ(S.Levels()->Last(), nullptr);
  TContourLevel* L = S.Levels()->AddLevel(1, clRed);
  int32_t P = -1, Seg = -1;
  EXPECT_FALSE(L->Clicked(5, 5, P, Seg));
  EXPECT_EQ(S.Levels()->Clicked(5, 5, P, Seg), -1);
  L->AddSegment({0, 0}, {1, 1});
  L->AddSegment({2, 2}, {3, 3});
  L->AddSegment({4, 4}, {5, 5});
  L->DeleteSegment(1);
  ASSERT_EQ(L->SegmentCount(), 2);
  EXPECT_EQ(L->Segments()[1].Points[0].X, 4);
  EXPECT_THROW(L->DeleteSegment(2), EListError);
  L->ClearSegments();
  EXPECT_EQ(L->SegmentCount(), 0);
}

TEST(ContourMarks, OptionsAndCopies)
{
  TContourSeries S(nullptr);
  TContourMarks* M = S.ContourMarks();
  EXPECT_TRUE(M->AtSegments());
  EXPECT_EQ(M->Density(), 4);
  for (const int32_t V : {0, -5}) {
    M->SetDensity(V);
    EXPECT_EQ(M->Density(), 1) << V;
  }
  M->SetMargin(-3);
  EXPECT_EQ(M->Margin(), -3);
  M->SetVisible(true);
  EXPECT_TRUE(S.Marks()->Visible());

  TContourMarks Other;
  Other.SetAntiOverlap(true);
  Other.SetAtSegments(false);
  Other.SetColorLevel(true);
  Other.SetDensity(7);
  Other.SetMargin(5);
  M->Assign(&Other);
  EXPECT_TRUE(M->AntiOverlap());
  EXPECT_FALSE(M->AtSegments());
  EXPECT_TRUE(M->ColorLevel());
  EXPECT_EQ(M->Density(), 7);
  EXPECT_EQ(M->Margin(), 5);
  TContourLevel NotMarks(nullptr);
  EXPECT_THROW(M->Assign(&NotMarks), EConvertError);
}

TEST(ContourSeries, AutomaticLevels)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  S.CreateAutoLevels();
  EXPECT_EQ(LevelValues(S), (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  S.SetNumLevels(1);
  S.CreateAutoLevels();
  EXPECT_EQ(LevelValues(S), (std::vector<double>{0}));

  // The handler may move and recolour each level; own pens follow.
  S.SetNumLevels(3);
  S.CreateAutoLevels();
  S.Levels()->Get(1)->Pen();
  S.OnGetLevel = [](TContourSeries*, int32_t I, double& V, TColor& C) {
    V += I;
    C = clRed;
  };
  S.CreateAutoLevels();
  EXPECT_EQ(LevelValues(S), (std::vector<double>{0, 46, 92}));
  EXPECT_EQ(S.Levels()->Get(1)->Pen()->Color(), clRed);
  EXPECT_TRUE(S.AutomaticLevels());

  // Without ColorEachPoint the palette colours the levels.
  TContourSeries T(nullptr);
  AddRamp(T);
  T.SetColorEachPoint(false);
  T.CreateAutoLevels();
  EXPECT_EQ(T.Levels()->Get(4)->Color(), T.GetValueColorValue(40));
}

TEST(ContourSeries, ManualLevels)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  for (double V : {5.0, 15.0, 25.0, 35.0, 45.0})
    S.Levels()->Add()->SetUpToValue(V);
  ASSERT_FALSE(S.AutomaticLevels());
  S.SetNumLevels(3);
  EXPECT_EQ(S.NumLevels(), 5);
  S.SetNumLevels(7);
  EXPECT_EQ(LevelValues(S), (std::vector<double>{5, 15, 25, 35, 45, 45, 45}));

  // A repeated value ends the levels drawn.
  TContourSeries T(nullptr);
  AddRamp(T);
  for (double V : {5.0, 15.0, 15.0, 25.0})
    T.Levels()->Add()->SetUpToValue(V);
  T.FillGridIndex();
  const std::vector<TTempLevel> P = T.PrepareLevels();
  ASSERT_EQ(P.size(), 2u);
  T.CalculateLevels(P);
  EXPECT_EQ(T.Levels()->Get(0)->SegmentCount(), 1);
  EXPECT_EQ(T.Levels()->Get(3)->SegmentCount(), 0);
}

// A level's pen colour with an alpha byte draws the line that transparent;
// the automatic colour and "none" carry marker bytes, not an alpha: a pen
// set back to the automatic colour draws its line opaque.
TEST(ContourSeries, OnlyARealAlphaInTheLevelsPenMakesItsLineTransparent)
{
  struct TCase {
    const char* Name;
    TColor PenColor;
    TColor Line;
  } const Cases[] = {
      {"opaque pen", clBlue, clRed},
      {"automatic colour", clDefault, clRed},
      {"no colour", clNone, clRed},
      {"half transparent", TColor(0x80FF0000u), TColor(0x800000FFu)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TContourSeries S(nullptr);
    AddRamp(S);
    TContourLevel* L = S.Levels()->Add();
    L->SetUpToValue(25);
    L->SetColor(clRed);
    L->Pen()->SetColor(C.PenColor);
    S.FillGridIndex();
    const std::vector<TTempLevel> P = S.PrepareLevels();
    ASSERT_EQ(P.size(), 1u);
    EXPECT_EQ(uint32_t(P[0].LineColor), uint32_t(C.Line));
  }
}

TEST(ContourSeries, LinesFollowTheData)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  S.Levels()->Add()->SetUpToValue(25);
  S.DoBeforeDrawChart();
  S.DrawAllValues();
  const TContourLevel* L = S.Levels()->Get(0);
  ASSERT_EQ(L->SegmentCount(), 1);
  for (const TLevelPoint& P : L->Segments()[0].Points)
    EXPECT_NEAR(P.X, 3.5, 1e-12);
  EXPECT_FALSE(S.IDirtySegments);
  // New data: traced again before the next drawing.
  S.Clear();
  for (int Z = 1; Z <= 10; ++Z)
    for (int X = 1; X <= 10; ++X)
      S.AddXYZ(X, (Z - 1) * 10.0, Z);
  EXPECT_TRUE(S.IDirtySegments);
  S.DoBeforeDrawChart();
  S.DrawAllValues();
  ASSERT_EQ(L->SegmentCount(), 1);
  for (const TLevelPoint& P : L->Segments()[0].Points)
    EXPECT_NEAR(P.Y, 3.5, 1e-12);
}

TEST(ContourSeries, LegendListsLevelsHighestFirst)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  S.CreateAutoLevels();
  S.Levels()->Get(9)->SetText(QStringLiteral("top"));
  EXPECT_EQ(S.CountLegendItems(), 10);
  EXPECT_EQ(S.CalcLegendIndex(0), 9);
  EXPECT_EQ(S.CalcLegendIndex(9), 0);
  S.SetLegendEvery(3);
  EXPECT_EQ(S.CountLegendItems(), 3);
  EXPECT_EQ(S.CalcLegendIndex(2), 3);
  // Automatic NumLevels lower than the levels still held: every listed
  // index stays a level.
  TContourSeries T(nullptr);
  AddRamp(T);
  T.SetNumLevels(2);
  T.IModifyingLevels = true;
  for (double V : {0.0, 1.0, 2.0, 3.0, 4.0})
    T.Levels()->AddLevel(V, clDefault);
  T.IModifyingLevels = false;
  ASSERT_TRUE(T.AutomaticLevels());
  ASSERT_EQ(T.CountLegendItems(), 5);
  for (int32_t I = 0; I < T.CountLegendItems(); ++I) {
    EXPECT_GE(T.CalcLegendIndex(I), 0);
    EXPECT_LT(T.CalcLegendIndex(I), T.Levels()->Count());
  }
}

TEST(ContourSeries, MarkValuesOfPointsPastTheLevels)
{
  TContourSeries S(nullptr);
  AddRamp(S);
  S.SetNumLevels(3);
  S.CreateAutoLevels();
  EXPECT_EQ(S.GetMarkValue(1), 45);
  // Point 7 has no level: its own value.
  EXPECT_EQ(S.GetMarkValue(7), 70);
}

TEST(ContourSeries, TwoDimensionalChartScalesToZ)
{
  TImageTChart Chart(300, 200);
  Chart.SetView3D(false);
  auto* S = new TContourSeries(&Chart);
  Chart.AddSeries(S);
  for (int Z = 3; Z <= 7; ++Z)
    for (int X = 1; X <= 4; ++X)
      S->AddXYZ(X, X * 100.0, Z);
  EXPECT_EQ(S->MaxYValue(), 7);
  EXPECT_EQ(S->MinYValue(), 3);
  Chart.SetView3D(true);
  EXPECT_EQ(S->MaxYValue(), 400);
}

TEST(ContourSeries, ClickedAnswersTheLevel)
{
  TImageTChart Chart(400, 300);
  Chart.SetView3D(false);
  auto* S = new TContourSeries(&Chart);
  Chart.AddSeries(S);
  AddHill(*S);
  S->SetNumLevels(6);
  Chart.Draw();
  ASSERT_EQ(S->Levels()->Count(), 6);
  for (int32_t Level = 1; Level < 5; ++Level) {
    const TContourLevel* L = S->Levels()->Get(Level);
    ASSERT_GT(L->SegmentCount(), 0) << Level;
    std::vector<TPoint> P;
    L->GetSegmentPoints(0, P);
    ASSERT_GE(P.size(), 2u);
    EXPECT_EQ(S->Clicked(P[1].X, P[1].Y), Level);
  }
  EXPECT_EQ(S->Clicked(2, 2), -1);
}

TEST(ContourSeries, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"contour_lines_2d", false, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         auto* S = new TContourSeries(&C);
         C.AddSeries(S);
         AddHill(*S);
         S->SetNumLevels(8);
         S->Pen()->SetWidth(2);
         S->Frame()->SetVisible(true);
       }},
      {"contour_terraces_3d", true, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         C.View3DOptions()->SetOrthogonal(false);
         C.View3DOptions()->SetRotation(330);
         C.View3DOptions()->SetElevation(340);
         C.View3DOptions()->SetPerspective(30);
         auto* S = new TContourSeries(&C);
         C.AddSeries(S);
         AddHill(*S);
         S->SetNumLevels(8);
         S->SetYPositionLevel(true);
         S->SetUseColorRange(true);
         S->Frame()->SetVisible(true);
       }},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}

TEST(ContourDrawing, Goldens)
{
  const TGoldenChartCase Cases[] = {
      {"contour_filled_marks_2d", false, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         auto* S = new TContourSeries(&C);
         C.AddSeries(S);
         AddHill(*S);
         S->SetNumLevels(6);
         S->SetFilled(true);
         S->Marks()->SetVisible(true);
         S->ContourMarks()->SetDensity(2);
       }},
      {"contour_smooth_pointers_2d", false, 320, 240,
       [](TImageTChart& C) {
         C.Legend()->SetVisible(false);
         auto* S = new TContourSeries(&C);
         C.AddSeries(S);
         AddHill(*S);
         S->SetNumLevels(5);
         S->Smoothing()->SetActive(true);
         S->Pointer()->SetVisible(true);
       }},
  };
  for (const TGoldenChartCase& K : Cases)
    CheckChartGoldens(K);
}

TEST(ContourDrawing, MarkAnglesAreNeverUpsideDown)
{
  // Screen pixels, Y down.
  const struct {
    double Dx, Dy, Angle;
  } Cases[] = {
      {10, 0, 360},  // left to right
      {-10, 0, 0},   // right to left: turned round
      {0, -10, 270}, // upwards
      {0, 10, 90},   // downwards
      {10, -10, 45}, // rising to the right
      {-10, 10, 45}, // the same piece the other way
      {10, 10, 315}, // falling to the right
  };
  for (const auto& C : Cases) {
    const double A = ContourMarkAngle(C.Dx, C.Dy);
    EXPECT_NEAR(A, C.Angle, 1e-9) << C.Dx << "," << C.Dy;
    EXPECT_TRUE(A <= 90 || A >= 270) << A;
  }
}

TEST(ContourDrawing, SmoothingOptions)
{
  TSmoothPoints A, B;
  A.SetActive(true);
  A.SetInterpolate(true);
  B.Assign(&A);
  EXPECT_TRUE(B.Active());
  EXPECT_FALSE(B.Interpolate());
  TContourMarks NotSmooth;
  EXPECT_THROW(B.Assign(&NotSmooth), EConvertError);

  // Factor fragments per point: 3 points give 12 fragments, 13 points,
  // from the first point to the last.
  const std::vector<TPointFloat> P{{0, 0}, {10, 10}, {20, 0}};
  std::vector<TPointFloat> R;
  A.CalculateFloat(P, 2, R);
  ASSERT_EQ(R.size(), 13u);
  EXPECT_NEAR(R.front().x, 0, 1e-3);
  EXPECT_NEAR(R.back().x, 20, 1e-3);
  // Interpolating, the curve passes through the middle point.
  bool Through = false;
  for (const TPointFloat& Q : R)
    Through = Through || (std::fabs(Q.x - 10) < 0.5 && std::fabs(Q.y - 10) < 0.5);
  EXPECT_TRUE(Through);
  // A factor of 0 counts as 1 fragment per point instead of dividing by 0.
  A.Factor = 0;
  A.CalculateFloat(P, 2, R);
  ASSERT_EQ(R.size(), 4u);
  EXPECT_NEAR(R.back().x, 20, 1e-3);
}

// Integer points: a spline over two points (approximating or through
// them) runs straight from the first to the second, so the k-th of the 8
// fragments ends at k/8 of the way, rounded; the middle one is exact, and
// there a half rounds to the even neighbour. Only the points up to High
// count.
TEST(ContourDrawing, SmoothingIntegerPointsAreRounded)
{
  const struct {
    TPoint End, Middle;
  } Cases[] = {
      {{10, 5}, {5, 2}},  // 2.5 down to 2
      {{-6, 3}, {-3, 2}}, // 1.5 up to 2
  };
  for (const auto& C : Cases)
    for (const bool Through : {false, true}) {
      SCOPED_TRACE(testing::Message() << C.End.X << "," << C.End.Y << (Through ? " through" : ""));
      TSmoothPoints A;
      A.SetInterpolate(Through);
      std::vector<TPoint> R;
      A.Calculate({{0, 0}, C.End, {40, -7}}, 1, R);
      ASSERT_EQ(R.size(), 9u);
      EXPECT_EQ(R[4].X, C.Middle.X);
      EXPECT_EQ(R[4].Y, C.Middle.Y);
      for (size_t K = 0; K < R.size(); ++K) {
        EXPECT_LE(std::fabs(R[K].X - C.End.X * static_cast<double>(K) / 8), 0.5 + 1e-9) << K;
        EXPECT_LE(std::fabs(R[K].Y - C.End.Y * static_cast<double>(K) / 8), 0.5 + 1e-9) << K;
      }
      EXPECT_EQ(R.back().X, C.End.X);
      EXPECT_EQ(R.back().Y, C.End.Y);
    }
}

namespace {

// A 2D chart 300 x 200 over a recording canvas, axes 0 .. 10, with a
// contour of Y = X (or X + Z) on an 11 x 11 grid (X and Z from 0 to 10).
struct TRampContour {
  TSurfaceChart Chart;
  TContourSeries* S;
  explicit TRampContour(bool Diagonal = false)
  {
    Chart.SetView3D(false);
    S = new TContourSeries(&Chart);
    Chart.AddSeries(S);
    for (int Z = 0; Z <= 10; ++Z)
      for (int X = 0; X <= 10; ++X)
        S->AddXYZ(X, Diagonal ? X + Z : X, Z);
  }
  // A level at 50 with a mark on every stretch of its line, which is one
  // straight step across the chart at Z = 5 from X = 1 to X = 9.
  TContourLevel* OneLongStep()
  {
    TContourLevel* L = S->Levels()->AddLevel(50, clRed);
    S->Marks()->SetVisible(true);
    S->ContourMarks()->SetDensity(1);
    Chart.Redraw();
    TLevelSegments One;
    One.push_back(TLevelSegment{2, {{1, 5}, {9, 5}}});
    L->SetSegments(One);
    S->IDirtySegments = false;
    return L;
  }
  int32_t Marks()
  {
    // Marks along a vertical line are written turned.
    const QStringList Log = Chart.Redraw();
    return static_cast<int32_t>(Starting(Log, QStringLiteral("TextOut")).size() +
                                Starting(Log, QStringLiteral("RotateLabel")).size());
  }
};

} // namespace

TEST(ContourDrawing, MarksAlongLines)
{
  TRampContour R;
  R.S->Levels()->AddLevel(5.3, clRed);
  R.S->Marks()->SetVisible(true);
  R.S->ContourMarks()->SetDensity(1);
  const int32_t Every = R.Marks();
  R.S->ContourMarks()->SetDensity(4);
  const int32_t Fourth = R.Marks();
  EXPECT_GE(Fourth, 1);
  EXPECT_GE(Every, 3 * Fourth);
  EXPECT_LE(Every, 4 * Fourth + 3);

  // A line shorter than the gap gets no mark: a wide margin.
  R.S->ContourMarks()->SetMargin(150);
  EXPECT_EQ(R.Marks(), 0);
  R.S->ContourMarks()->SetMargin(0);

  // Two lines 1.5 pixels apart: without AntiOverlap both are marked, with
  // it the second line's marks fall on the first's and are skipped.
  R.S->ContourMarks()->SetDensity(1);
  R.S->Levels()->AddLevel(5.35, clBlue);
  const int32_t Both = R.Marks();
  R.S->ContourMarks()->SetAntiOverlap(true);
  const int32_t Apart = R.Marks();
  EXPECT_GT(Both, Every * 3 / 2);
  EXPECT_LE(Apart, Every + 1);
}

TEST(ContourDrawing, EndLevelsShowTheirPoints)
{
  TRampContour R(true);
  R.S->SetNumLevels(3);
  R.S->Pointer()->SetStyle(psRectangle);
  const auto Frames = Starting(R.Chart.Redraw(), QStringLiteral("Rectangle")).size();
  R.S->Pointer()->SetVisible(true);
  const QStringList Log = R.Chart.Redraw();
  // Levels 0, 10 and 20: the ends have no lines, their single points get
  // a pointer each; the middle line gets one at each of its points.
  ASSERT_EQ(R.S->Levels()->Count(), 3);
  EXPECT_EQ(R.S->Levels()->Get(0)->SegmentCount(), 0);
  EXPECT_EQ(R.S->Levels()->Get(2)->SegmentCount(), 0);
  int32_t Middle = 0;
  for (const TLevelSegment& Seg : R.S->Levels()->Get(1)->Segments())
    Middle += Seg.Count;
  EXPECT_EQ(static_cast<int32_t>(Starting(Log, QStringLiteral("Rectangle")).size()),
            2 + Middle + static_cast<int32_t>(Frames));
}

TEST(ContourDrawing, FilledBandsUnderTheLines)
{
  TRampContour R;
  R.S->SetNumLevels(5);
  R.S->SetFilled(true);
  const QStringList Log = R.Chart.Redraw();
  const QStringList Polys = Starting(Log, QStringLiteral("Polygon("));
  EXPECT_GT(Polys.size(), 40);
  // Bands first, then the lines over them.
  const qsizetype LastPoly = Log.lastIndexOf(Polys.last());
  const QStringList Lines = Starting(Log, QStringLiteral("PolylineFloat"));
  ASSERT_FALSE(Lines.isEmpty());
  EXPECT_GT(Log.indexOf(Lines.first()), LastPoly);
  EXPECT_FALSE(R.S->ParentChart()->DoNotBroadcast);
}

TEST(ContourDrawing, LongStepSplitAroundItsMark)
{
  TRampContour R;
  // One straight step across the chart, 240 pixels long.
  R.OneLongStep();
  const QStringList Log = R.Chart.Redraw();
  const int32_t X0 = R.Chart.BottomAxis()->CalcXPosValue(1), X1 = R.Chart.BottomAxis()->CalcXPosValue(9);
  const int32_t Y = R.Chart.LeftAxis()->CalcYPosValue(5);
  const qsizetype Start = Log.indexOf(QStringLiteral("MoveTo(%1,%2)").arg(X0).arg(Y));
  ASSERT_GE(Start, 0);
  ASSERT_LT(Start + 1, Log.size());
  // The line up to the gap, the mark, the line on from the gap's end: the
  // gap is centred in the step.
  const QString Up = Log[Start + 1];
  ASSERT_TRUE(Up.startsWith(QStringLiteral("LineTo("))) << Up.toStdString();
  qsizetype Resume = -1;
  for (qsizetype I = Start + 2; I < Log.size() && Resume < 0; ++I)
    if (Log[I].startsWith(QStringLiteral("MoveTo(")))
      Resume = I;
  ASSERT_GT(Resume, Start + 1);
  EXPECT_EQ(Log[Resume + 1], QStringLiteral("LineTo(%1,%2)").arg(X1).arg(Y));
  const int32_t GapStart = Up.section(u'(', 1).section(u',', 0, 0).toInt();
  const int32_t GapEnd = Log[Resume].section(u'(', 1).section(u',', 0, 0).toInt();
  EXPECT_GT(GapEnd, GapStart);
  EXPECT_NEAR(GapStart + GapEnd, X0 + X1, 1);
  EXPECT_EQ(Starting(Log.mid(Start, Resume - Start), QStringLiteral("RotateLabel")).size() +
                Starting(Log.mid(Start, Resume - Start), QStringLiteral("TextOut")).size(),
            1);
}

// The blank around a mark in one long step is the mark's width plus the
// margin on each side, whatever the margin.
TEST(ContourDrawing, GapIsTheMarkWidthAndBothMargins)
{
  for (const int32_t Margin : {0, 7, 20}) {
    SCOPED_TRACE(Margin);
    TRampContour R;
    R.OneLongStep();
    R.S->ContourMarks()->SetMargin(Margin);
    const QStringList Log = R.Chart.Redraw();
    TSeriesMarkPosition Text;
    R.S->CalculateMarkPosition(R.S->Marks(), QStringLiteral("50"), Text, 0, 0);
    const int32_t X0 = R.Chart.BottomAxis()->CalcXPosValue(1);
    const int32_t Y = R.Chart.LeftAxis()->CalcYPosValue(5);
    const qsizetype Start = Log.indexOf(QStringLiteral("MoveTo(%1,%2)").arg(X0).arg(Y));
    ASSERT_GE(Start, 0);
    ASSERT_LT(Start + 2, Log.size());
    ASSERT_TRUE(Log[Start + 1].startsWith(QStringLiteral("LineTo(")));
    const int32_t GapStart = Log[Start + 1].section(u'(', 1).section(u',', 0, 0).toInt();
    const QStringList After = Starting(Log.mid(Start + 2), QStringLiteral("MoveTo("));
    ASSERT_FALSE(After.isEmpty());
    const int32_t GapEnd = After.first().section(u'(', 1).section(u',', 0, 0).toInt();
    EXPECT_NEAR(GapEnd - GapStart, Text.Width + 2 * Margin, 1);
  }
}

// The bands take the levels' colours from the first paint on, whatever
// palette style the contour has: the fill series' own palette is the
// levels', not one of its style.
TEST(ContourDrawing, BandsKeepTheLevelColoursFromTheFirstPaint)
{
  for (const TZuzPaletteStyle Style : {psPale, psRainbow, psGrayScale}) {
    SCOPED_TRACE(static_cast<int>(Style));
    TImageChart C(220, 160);
    C.SetView3D(false);
    auto* S = new TContourSeries(&C);
    C.AddSeries(S);
    AddRamp(*S);
    S->SetNumLevels(4);
    S->SetFilled(true);
    S->SetPaletteStyle(Style);
    C.Draw();
    const QImage First = C.Image.copy();
    // The band below the highest level wears that level's colour.
    const TColor Top = S->Levels()->Get(3)->InternalColor();
    const QRgb Want = qRgb(Top & 0xFF, (Top >> 8) & 0xFF, (Top >> 16) & 0xFF);
    int Found = 0;
    for (int Y = 0; Y < First.height(); ++Y)
      for (int X = 0; X < First.width(); ++X)
        Found += (First.pixel(X, Y) & 0xFFFFFF) == (Want & 0xFFFFFF);
    EXPECT_GT(Found, 100);
    C.Draw();
    EXPECT_TRUE(First == C.Image);
  }
}

namespace {

// Logs the width and colour of the pen each line piece is drawn with.
class TPenLoggingCanvas : public TSurfaceCanvas {
public:
  void LineTo(int32_t X, int32_t Y) override
  {
    Log << QStringLiteral("LineTo(%1,%2) width %3 colour %4").arg(X).arg(Y).arg(Pen()->Width()).arg(Pen()->Color());
  }
};

} // namespace

// A hovered level draws its whole line with the hover pen, also the pieces
// after a mark whose frame and arrow put the marks' own pen on the canvas.
TEST(ContourDrawing, HoverPenStaysAfterEachMark)
{
  TRampContour R;
  auto Canvas = std::make_unique<TPenLoggingCanvas>();
  R.Chart.Canvas = Canvas.get();
  R.Chart.SetInternalCanvas(std::move(Canvas));
  // One straight step across the chart: a line, a mark, a line.
  R.OneLongStep();
  R.S->Marks()->SetTransparent(false);
  R.S->Marks()->SetArrowLength(10);
  TZuzPen* Hover = R.S->Selected()->Hover()->Pen();
  Hover->SetWidth(5);
  Hover->SetColor(clLime);
  R.S->Selected()->SetHoverIndex(0);
  const QStringList Log = R.Chart.Redraw();
  const int32_t Y = R.Chart.LeftAxis()->CalcYPosValue(5);
  QStringList OnTheLine;
  for (const QString& E : Starting(Log, QStringLiteral("LineTo(")))
    if (E.section(u',', 1, 1).section(u')', 0, 0).toInt() == Y)
      OnTheLine << E;
  ASSERT_EQ(OnTheLine.size(), 2) << Log.join(u'\n').toStdString();
  for (const QString& E : OnTheLine)
    EXPECT_TRUE(E.endsWith(QStringLiteral(" width 5 colour %1").arg(clLime))) << E.toStdString();
}

// A copy takes the levels and the way they are made: a copy of a series
// with automatic levels keeps making them from its data, a copy of manual
// levels keeps them.
TEST(ContourSeries, AssignKeepsAutomaticOrManualLevels)
{
  for (const bool Automatic : {true, false}) {
    SCOPED_TRACE(Automatic);
    TContourSeries A(nullptr);
    AddRamp(A);
    if (Automatic) {
      A.SetNumLevels(4);
      A.CreateAutoLevels();
    } else {
      for (double V : {5.0, 15.0})
        A.Levels()->Add()->SetUpToValue(V);
    }
    A.SetYPosition(7);
    A.SetYPositionLevel(true);
    TContourSeries B(nullptr);
    B.Assign(&A);
    EXPECT_EQ(B.AutomaticLevels(), Automatic);
    EXPECT_EQ(B.NumLevels(), Automatic ? 4 : 2);
    EXPECT_EQ(LevelValues(B), LevelValues(A));
    EXPECT_EQ(B.YPosition(), 7);
    EXPECT_TRUE(B.YPositionLevel());
  }
}

namespace {
class TPolylinePenCanvas : public TSurfaceCanvas {
public:
  using TSurfaceCanvas::PolylineFloat;
  void PolylineFloat(std::span<const TPointFloat> Points) override
  {
    Log << QStringLiteral("Polyline width %1 colour %2").arg(Pen()->Width()).arg(Pen()->Color());
    TSurfaceCanvas::PolylineFloat(Points);
  }
};
} // namespace

// Pointers at the points of one line of a level leave the level's own pen
// for its next line: both lines of a level in a valley are drawn alike.
TEST(ContourDrawing, EveryLineOfALevelKeepsItsPenAfterPointers)
{
  TSurfaceChart Chart;
  Chart.SetView3D(false);
  auto Canvas = std::make_unique<TPolylinePenCanvas>();
  Chart.Canvas = Canvas.get();
  Chart.SetInternalCanvas(std::move(Canvas));
  auto* S = new TContourSeries(&Chart);
  Chart.AddSeries(S);
  for (int Z = 0; Z <= 10; ++Z)
    for (int X = 0; X <= 10; ++X)
      S->AddXYZ(X, std::abs(X - 5), Z);
  TContourLevel* L = S->Levels()->AddLevel(2.5, clRed);
  L->Pen()->SetWidth(4);
  S->Pointer()->SetVisible(true);
  const QStringList Log = Chart.Redraw();
  ASSERT_EQ(L->SegmentCount(), 2);
  const QStringList Lines = Starting(Log, QStringLiteral("Polyline width"));
  ASSERT_EQ(Lines.size(), 2) << Log.join(u'\n').toStdString();
  for (const QString& E : Lines)
    EXPECT_EQ(E, QStringLiteral("Polyline width 4 colour %1").arg(clRed));
}

// A clone takes the look of its original: the formatting named for the
// contour and also its options of marks along the lines and of smoothing.
TEST(ContourSeries, AssignCopiesTheLook)
{
  TContourSeries A(nullptr);
  AddRamp(A);
  A.SetLegendLines(true);
  A.SetLinesColor(clRed);
  A.Frame()->SetVisible(true);
  A.CellPen()->SetVisible(true);
  A.Pointer()->SetVisible(true);
  TContourMarks* M = A.ContourMarks();
  M->SetAntiOverlap(true);
  M->SetAtSegments(false);
  M->SetColorLevel(true);
  M->SetDensity(2);
  M->SetMargin(3);
  A.Smoothing()->SetActive(true);
  TContourSeries B(nullptr);
  B.Assign(&A);
  EXPECT_TRUE(B.LegendLines());
  EXPECT_EQ(B.LinesColor(), clRed);
  EXPECT_TRUE(B.Frame()->Visible());
  EXPECT_TRUE(B.CellPen()->Visible());
  EXPECT_TRUE(B.Pointer()->Visible());
  const TContourMarks* BM = B.ContourMarks();
  EXPECT_TRUE(BM->AntiOverlap());
  EXPECT_FALSE(BM->AtSegments());
  EXPECT_TRUE(BM->ColorLevel());
  EXPECT_EQ(BM->Density(), 2);
  EXPECT_EQ(BM->Margin(), 3);
  EXPECT_TRUE(B.Smoothing()->Active());
}

// Legend lines: a level's symbol is a line across the middle of its box in
// the level's pen and colour; the level's own pen keeps its line ends.
TEST(ContourDrawing, LegendLinesInEachLevelsPen)
{
  TRampContour R;
  auto Canvas = std::make_unique<TPenLoggingCanvas>();
  R.Chart.Canvas = Canvas.get();
  R.Chart.SetInternalCanvas(std::move(Canvas));
  R.S->SetLegendLines(true);
  R.S->Levels()->AddLevel(2, clBlue);
  TContourLevel* Own = R.S->Levels()->AddLevel(4, clRed);
  Own->Pen()->SetWidth(3);
  const TPenEndStyle Ends = Own->Pen()->EndStyle();
  const struct {
    int32_t Level;
    int32_t Width;
    TColor Colour;
  } Cases[] = {{0, 1, clBlue}, {1, 3, clRed}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Level);
    R.Chart.Canvas->Log.clear();
    R.S->DrawLegendShape(Case.Level, TRect{10, 20, 40, 30});
    const QStringList Lines = Starting(R.Chart.Canvas->Log, QStringLiteral("LineTo("));
    ASSERT_FALSE(Lines.isEmpty());
    for (const QString& E : Lines) {
      EXPECT_EQ(E.section(u',', 1, 1).section(u')', 0, 0).toInt(), 25) << E.toStdString();
      EXPECT_TRUE(E.endsWith(QStringLiteral(" width %1 colour %2").arg(Case.Width).arg(Case.Colour)))
          << E.toStdString();
    }
  }
  EXPECT_EQ(Own->Pen()->EndStyle(), Ends);

  // Filled, the symbols are boxes again.
  R.S->SetFilled(true);
  R.Chart.Canvas->Log.clear();
  R.S->DrawLegendShape(1, TRect{10, 20, 40, 30});
  EXPECT_TRUE(Starting(R.Chart.Canvas->Log, QStringLiteral("LineTo(")).isEmpty());
}

namespace {

// Records where the contour puts its lines and frame in 3D.
class TPlaneCanvas : public TSurfaceCanvas {
public:
  using TCanvas3D::LineTo3D;
  using TCanvas3D::MoveTo3D;
  struct TAt {
    float X, Y, Z;
  };
  std::vector<TAt> Lines;
  std::vector<std::array<int32_t, 5>> Frames;
  void MoveTo3D(float X, float Y, float Z) override { Lines.push_back({X, Y, Z}); }
  void LineTo3D(float X, float Y, float Z) override { Lines.push_back({X, Y, Z}); }
  void RectangleY(int32_t Left, int32_t Top, int32_t Right, int32_t Z0, int32_t Z1) override
  {
    Frames.push_back({Left, Top, Right, Z0, Z1});
  }
};

} // namespace

// In a 3D chart the lines of a level lie in the horizontal plane at the
// Y position (or at the level's own height), X along the bottom axis and
// Z along the depth axis; the frame is the rectangle of the grid's X and Z
// extremes in the plane last used.
TEST(ContourDrawing, LinesFrameAndPointersLieInTheHorizontalPlaneIn3D)
{
  for (const bool AtLevel : {false, true}) {
    for (const bool DepthInverted : {false, true}) {
      SCOPED_TRACE(testing::Message() << "at level " << AtLevel << ", depth inverted " << DepthInverted);
      TSurfaceChart C;
      TPlaneCanvas* Canvas = UseCanvas<TPlaneCanvas>(C);
      C.DepthAxis()->SetInverted(DepthInverted);
      auto* S = new TContourSeries(&C);
      C.AddSeries(S);
      // Heights 2 .. 8 rising with X from 1 to 4; Z from 2 to 5.
      for (int Z = 2; Z <= 5; ++Z)
        for (int X = 1; X <= 4; ++X)
          S->AddXYZ(X, 2.0 * X, Z);
      S->SetAutomaticLevels(false);
      S->Levels()->AddLevel(5, clRed); // crosses X = 2.5 on every row
      S->SetYPosition(3);
      S->SetYPositionLevel(AtLevel);
      S->Frame()->SetVisible(true);
      C.Redraw();
      const int32_t X = C.BottomAxis()->CalcPosValue(2.5);
      const int32_t Height = C.LeftAxis()->CalcPosValue(AtLevel ? 5 : 3);
      const int32_t Near = C.DepthAxis()->CalcPosValue(2), Far = C.DepthAxis()->CalcPosValue(5);
      ASSERT_NE(Near, Far);
      ASSERT_FALSE(Canvas->Lines.empty());
      float ZLo = 1e9f, ZHi = -1e9f;
      for (const TPlaneCanvas::TAt& P : Canvas->Lines) {
        EXPECT_EQ(P.X, X);
        EXPECT_EQ(P.Y, Height);
        ZLo = std::min(ZLo, P.Z);
        ZHi = std::max(ZHi, P.Z);
      }
      EXPECT_EQ(ZLo, std::min(Near, Far));
      EXPECT_EQ(ZHi, std::max(Near, Far));
      ASSERT_EQ(Canvas->Frames.size(), 1u);
      const std::array<int32_t, 5> Frame{C.BottomAxis()->CalcPosValue(1), Height, C.BottomAxis()->CalcPosValue(4), Near,
                                         Far};
      EXPECT_EQ(Canvas->Frames[0], Frame);
      // The pointers stand at the line points' depths: the series keeps
      // the last one's.
      S->Pointer()->SetVisible(true);
      C.Redraw();
      EXPECT_TRUE(S->MiddleZ == Near || S->MiddleZ == Far) << S->MiddleZ;
      EXPECT_EQ(S->StartZ, S->MiddleZ);
      EXPECT_EQ(S->EndZ, S->MiddleZ);
    }
  }
}

// A level without lines shows the points that lie at its value: a point
// whose height is not a number lies at none.
TEST(ContourDrawing, APointWithoutAHeightShowsNoLevel)
{
  TRampContour R;
  R.S->SetAutomaticLevels(false);
  R.S->Levels()->AddLevel(100, clRed); // above every height: no lines
  R.S->YValues()->Value[17] = std::nan("");
  R.S->Pointer()->SetStyle(psRectangle);
  const auto Frames = Starting(R.Chart.Redraw(), QStringLiteral("Rectangle")).size();
  R.S->Pointer()->SetVisible(true);
  EXPECT_EQ(Starting(R.Chart.Redraw(), QStringLiteral("Rectangle")).size(), Frames);
  // The same level at a height the ramp has: a pointer at each of its 11
  // points.
  R.S->Levels()->Get(0)->SetUpToValue(10);
  R.S->Levels()->Get(0)->ClearSegments();
  R.S->IDirtySegments = false;
  EXPECT_EQ(Starting(R.Chart.Redraw(), QStringLiteral("Rectangle")).size(), Frames + 11);
}

TEST(ContourSeries, GalleryEditorPaletteBoundsAndSamples)
{
  TContourSeries S(nullptr);
  EXPECT_EQ(S.GetEditorClass(), QStringLiteral("TContourSeriesEditor"));
  QStringList Entries;
  S.CreateSubGallery([&Entries](const String& Caption) { Entries << Caption; });
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Normal"), QStringLiteral("Color Range"), QStringLiteral("Colors"),
                                  QStringLiteral("Positions"), QStringLiteral("Filled"), QStringLiteral("Marks")}));
  const struct {
    int32_t Index;
    std::function<bool(TContourSeries&)> Turned;
  } Cases[] = {
      {1, [](TContourSeries& T) { return T.UseColorRange() && !T.UsePalette(); }},
      {2, [](TContourSeries& T) { return T.ColorEachPoint(); }},
      {3, [](TContourSeries& T) { return T.YPositionLevel(); }},
      {4, [](TContourSeries& T) { return T.Filled(); }},
      {5, [](TContourSeries& T) { return T.Marks()->Visible(); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Index);
    TContourSeries T(nullptr);
    T.SetColorEachPoint(false);
    EXPECT_FALSE(K.Turned(T));
    T.SetSubGallery(&T, K.Index);
    EXPECT_TRUE(K.Turned(T));
  }

  // The palette spans the levels once there are any.
  AddRamp(S);
  S.SetAutomaticLevels(false);
  double Min = 0, Range = 0;
  S.GetPaletteBounds(Min, Range);
  EXPECT_EQ(Min, 0);
  EXPECT_EQ(Range, 90);
  S.Levels()->AddLevel(12, clRed);
  S.Levels()->AddLevel(47, clBlue);
  S.GetPaletteBounds(Min, Range);
  EXPECT_EQ(Min, 12);
  EXPECT_EQ(Range, 35);

  // Sample values put the line plane in the middle of their heights.
  TContourSeries Sample(nullptr);
  Sample.AddSampleValues(10);
  ASSERT_GT(Sample.Count(), 0);
  EXPECT_EQ(Sample.YPosition(), (Sample.YValues()->MinValue() + Sample.YValues()->MaxValue()) / 2);
}

namespace {

// Logs the text of turned marks as well.
class TMarkTextCanvas : public TSurfaceCanvas {
public:
  using TCanvas3D::RotateLabel;
  void RotateLabel(int32_t x, int32_t y, const String& Text, double, bool = false) override
  {
    Log << QStringLiteral("TextOut(%1,%2,%3)").arg(x).arg(y).arg(Text);
  }
};

} // namespace

// The text written along a level's lines: the series' title (its name
// when untitled), the level's index, or the level's value in the series'
// value format; only every DrawEvery-th level has marks. Each level is
// announced before it is drawn.
TEST(ContourDrawing, MarkTextsByStyleAndEveryNthLevel)
{
  const struct {
    TSeriesMarksStyle Style;
    String Title;
    int32_t Every;
    QStringList Texts;
  } Cases[] = {
      {smsValue, String(), 1, {QStringLiteral("2.5"), QStringLiteral("5.25"), QStringLiteral("7.5")}},
      {smsPercent, String(), 1, {QStringLiteral("2.5"), QStringLiteral("5.25"), QStringLiteral("7.5")}},
      {smsPointIndex, String(), 1, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}},
      {smsPointIndex, String(), 2, {QStringLiteral("0"), QStringLiteral("2")}},
      {smsSeriesTitle, QStringLiteral("Depth"), 1, {QStringLiteral("Depth")}},
      {smsSeriesTitle, String(), 1, {QStringLiteral("Lines")}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << int(K.Style) << " every " << K.Every);
    TRampContour R;
    TMarkTextCanvas* Canvas = UseCanvas<TMarkTextCanvas>(R.Chart);
    R.S->SetName(QStringLiteral("Lines"));
    R.S->SetTitle(K.Title);
    R.S->Levels()->AddLevel(2.5, clRed);
    R.S->Levels()->AddLevel(5.25, clGreen);
    R.S->Levels()->AddLevel(7.5, clBlue);
    R.S->Marks()->SetVisible(true);
    R.S->Marks()->SetStyle(K.Style);
    R.S->Marks()->SetDrawEvery(K.Every);
    R.S->ContourMarks()->SetDensity(1);
    std::vector<int32_t> Announced;
    R.S->OnBeforeDrawLevel = [&Announced](TContourSeries*, int32_t Level) { Announced.push_back(Level); };
    R.Chart.Redraw();
    EXPECT_EQ(Announced, (std::vector<int32_t>{0, 1, 2}));
    QStringList Texts;
    for (const QString& Call : Starting(Canvas->Log, QStringLiteral("TextOut(")))
      if (const QString Text = Call.section(u',', 2).chopped(1); !Texts.contains(Text))
        Texts << Text;
    EXPECT_EQ(Texts, K.Texts);
  }
}

// In 3D a mark along a line stands in the line plane: its point at the
// plane's height, its depth that of the middle of its gap.
TEST(ContourDrawing, MarksAlongLinesStandInTheLinePlaneIn3D)
{
  TSurfaceChart C;
  C.SetChart3DPercent(100);
  auto* S = new TContourSeries(&C);
  C.AddSeries(S);
  for (int Z = 0; Z <= 10; ++Z)
    for (int X = 1; X <= 4; ++X)
      S->AddXYZ(X, 2.0 * X, Z);
  S->SetAutomaticLevels(false);
  S->Levels()->AddLevel(5, clRed); // along the depth at X = 2.5
  S->SetYPosition(3);
  S->Marks()->SetVisible(true);
  S->ContourMarks()->SetDensity(1);
  S->ContourMarks()->SetAntiOverlap(true); // keeps each drawn mark's place
  C.Redraw();
  const int32_t X = C.BottomAxis()->CalcPosValue(2.5), Height = C.LeftAxis()->CalcPosValue(3);
  const int32_t Near = C.DepthAxis()->CalcPosValue(0), Far = C.DepthAxis()->CalcPosValue(10);
  TSeriesMarksPositions& Placed = S->Marks()->Positions();
  ASSERT_GT(Placed.Count(), 0) << Near << " " << Far;
  for (int32_t I = 0; I < Placed.Count(); ++I) {
    ASSERT_NE(Placed.Get(I), nullptr);
    EXPECT_EQ(Placed.Get(I)->ArrowTo, (TPoint{X, Height}));
  }
  EXPECT_GT(S->Marks()->ZPosition, std::min(Near, Far));
  EXPECT_LT(S->Marks()->ZPosition, std::max(Near, Far));
}
