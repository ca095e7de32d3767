// Box plots: the statistics of a sample set, which samples are outliers
// of which kind, the box, median and whiskers drawn for upright and lying
// boxes, the axis ranges they span, and clicks on outliers and the box.
#include "chart/series/special/BoxPlotSeries.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/LineSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

template <class Kind>
struct TOpenBox : Kind {
  using Kind::Kind;
  using TCustomBoxSeries::OutlierPointer;
  // Where each mark was drawn: its left top corner, its arrow's ends and
  // its size, as the box placed it.
  std::vector<TSeriesMarkPosition> Marked;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override
  {
    Kind::DrawMark(ValueIndex, Text, Position);
    Marked.push_back(Position);
  }
};

template <class Kind = TBoxSeries>
TOpenBox<Kind>* AddSamples(TCustomAxisPanel& C, const std::vector<double>& Samples)
{
  auto* S = Add<TOpenBox<Kind>>(C);
  for (double V : Samples)
    S->Add(V);
  return S;
}

} // namespace

TEST(BoxPlotSeries, StatisticsOfTheSamples)
{
  const struct {
    const char* Name;
    std::vector<double> Samples;
    double WhiskerLength;
    double Median, Q1, Q3, Inner1, Inner3, Outer1, Outer3, Adjacent1, Adjacent3;
  } Cases[] = {
      {"1 ... 9, 100", {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 1.5, 5.5, 2.75, 8.25, -5.5, 16.5, -13.75, 24.75, 1, 9},
      {"one sample", {4}, 1.5, 4, 4, 4, 4, 4, 4, 4, 4, 4},
      // No sample of the lower half lies above the fence: the first one is
      // taken, not one past the samples.
      {"two equal samples", {3, 3}, 1.5, 3, 3, 3, 3, 3, 3, 3, 3, 3},
      {"odd count", {1, 2, 3, 4, 5}, 1.5, 3, 1.5, 4.5, -3, 9, -7.5, 13.5, 1, 5},
      // Stored order, not sorted order.
      {"unsorted", {9, 1, 5}, 1.5, 1, 9, 5, 15, -1, 21, -7, 5, 9},
      {"no fence room", {1, 2, 3, 4, 5, 6, 7, 8, 9, 100}, 0, 5.5, 2.75, 8.25, 2.75, 8.25, 2.75, 8.25, 3, 8},
      // Samples on both inner fences (-5 and 35) and both outer ones (-20
      // and 50); quartiles as numpy's percentile with method "weibull"
      // gives them. Each whisker reaches the sample on its fence.
      {"samples on the fences",
       {-20, -5, 10, 11, 12, 13, 14, 15, 20, 35, 50},
       1.5,
       13,
       10,
       20,
       -5,
       35,
       -20,
       50,
       -5,
       35},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = AddSamples(C, K.Samples);
    S->SetWhiskerLength(K.WhiskerLength);
    S->RecalcStats();
    EXPECT_DOUBLE_EQ(S->Median(), K.Median);
    EXPECT_DOUBLE_EQ(S->Quartile1(), K.Q1);
    EXPECT_DOUBLE_EQ(S->Quartile3(), K.Q3);
    EXPECT_DOUBLE_EQ(S->InnerFence1(), K.Inner1);
    EXPECT_DOUBLE_EQ(S->InnerFence3(), K.Inner3);
    EXPECT_DOUBLE_EQ(S->OuterFence1(), K.Outer1);
    EXPECT_DOUBLE_EQ(S->OuterFence3(), K.Outer3);
    EXPECT_DOUBLE_EQ(S->AdjacentPoint1(), K.Adjacent1);
    EXPECT_DOUBLE_EQ(S->AdjacentPoint3(), K.Adjacent3);
    // Every sample is drawn: within the whiskers or marked as an outlier.
    for (double V : K.Samples)
      EXPECT_TRUE((V >= S->AdjacentPoint1() && V <= S->AdjacentPoint3()) || S->OutlierPointer(V)) << V;
  }
}

TEST(BoxPlotSeries, OutlierKinds)
{
  TPixelChart C;
  auto* S = AddSamples(C, {1, 2, 3, 4, 5, 6, 7, 8, 9, 100});
  S->RecalcStats();
  const struct {
    double Value;
    TSeriesPointer* Marker;
  } Cases[] = {
      {5, nullptr},           {16.5, nullptr},      {-5.5, nullptr},     {16.6, S->MildOut()}, {24.75, S->MildOut()},
      {-13.75, S->MildOut()}, {24.8, S->ExtrOut()}, {-14, S->ExtrOut()}, {100, S->ExtrOut()},
  };
  for (const auto& K : Cases)
    EXPECT_EQ(S->OutlierPointer(K.Value), K.Marker) << K.Value;
  EXPECT_EQ(S->ExtrOut()->Style(), psStar);
  EXPECT_EQ(S->MildOut()->Style(), psCircle);
}

TEST(BoxPlotSeries, CustomValuesAreDrawnAsTheyStand)
{
  TPixelChart C;
  auto* S = AddSamples(C, {1, 2, 3, 4, 5});
  S->SetUseCustomValues(true);
  S->SetMedian(40);
  S->SetOuterFence3(90);
  S->SetOuterFence1(-20);
  C.Draw();
  EXPECT_DOUBLE_EQ(S->Median(), 40);
  // The stored outer fences widen the range.
  EXPECT_DOUBLE_EQ(S->MaxYValue(), 90);
  EXPECT_DOUBLE_EQ(S->MinYValue(), -20);
  S->SetUseCustomValues(false);
  C.Draw();
  EXPECT_DOUBLE_EQ(S->Median(), 3);
  EXPECT_DOUBLE_EQ(S->MaxYValue(), 5);
  EXPECT_DOUBLE_EQ(S->MinYValue(), 1);
}

TEST(BoxPlotSeries, AxisRanges)
{
  TPixelChart C;
  auto* S = AddSamples(C, {10, 20, 30, 40, 50});
  S->SetPosition(150);
  S->RecalcStats();
  EXPECT_DOUBLE_EQ(S->MinXValue(), 150);
  EXPECT_DOUBLE_EQ(S->MaxXValue(), 150);
  EXPECT_DOUBLE_EQ(S->MinYValue(), 10);
  EXPECT_DOUBLE_EQ(S->MaxYValue(), 50);
  TPixelChart D;
  auto* H = AddSamples<THorizBoxSeries>(D, {10, 20, 30, 40, 50});
  H->SetPosition(60);
  H->RecalcStats();
  EXPECT_DOUBLE_EQ(H->MinYValue(), 60);
  EXPECT_DOUBLE_EQ(H->MaxYValue(), 60);
  EXPECT_DOUBLE_EQ(H->MinXValue(), 10);
  EXPECT_DOUBLE_EQ(H->MaxXValue(), 50);
  // A lying box keeps its samples in the stored order.
  EXPECT_DOUBLE_EQ(H->SampleValues()->GetValue(0), 10);
}

// The value axis spans the samples from the start: statistics left from
// before the samples changed (or the zeros before the first drawing) do
// not stretch it.
TEST(BoxPlotSeries, ValueRangeBeforeTheStatisticsAreDrawn)
{
  const struct {
    const char* Name;
    std::vector<double> First, Then;
  } Cases[] = {
      {"far from zero", {100, 120, 140, 160, 200}, {}},
      {"below zero", {-90, -70, -40, -30, -20}, {}},
      {"replaced samples", {1, 2, 3, 4, 5}, {500, 510, 520, 600}},
  };
  for (const auto& K : Cases)
    for (const bool Upright : {true, false}) {
      SCOPED_TRACE(std::string(K.Name) + (Upright ? " upright" : " lying"));
      TImageTChart C;
      TCustomBoxSeries* S = Upright ? static_cast<TCustomBoxSeries*>(Add<TBoxSeries>(C)) : Add<THorizBoxSeries>(C);
      const auto Fill = [S](const std::vector<double>& Samples) {
        S->Clear();
        for (double V : Samples)
          S->Add(V);
      };
      Fill(K.First);
      std::vector<double> Expected = K.First;
      if (!K.Then.empty()) {
        C.Draw();
        Fill(K.Then);
        Expected = K.Then;
      }
      const auto [Low, High] = std::minmax_element(Expected.begin(), Expected.end());
      EXPECT_DOUBLE_EQ(Upright ? S->MinYValue() : S->MinXValue(), *Low);
      EXPECT_DOUBLE_EQ(Upright ? S->MaxYValue() : S->MaxXValue(), *High);
      C.Draw();
      const TChartAxis* Axis = Upright ? C.LeftAxis() : C.BottomAxis();
      EXPECT_DOUBLE_EQ(Axis->Minimum(), *Low);
      EXPECT_DOUBLE_EQ(Axis->Maximum(), *High);
    }
}

TEST(BoxPlotSeries, BoxMedianAndWhiskers)
{
  // Samples as pixel rows (upright) or columns (lying): quartiles at 20
  // and 80, median 50, whiskers to 10 and 90; the box 2 x 15 wide.
  const std::vector<double> Samples = {10, 30, 50, 70, 90};
  {
    SCOPED_TRACE("upright");
    TPixelChart C;
    auto* S = AddSamples(C, {C.Y(90), C.Y(70), C.Y(50), C.Y(30), C.Y(10)});
    S->SetPosition(100);
    S->MedianPen()->SetColor(clRed);
    const QStringList Lines = C.Redraw();
    EXPECT_DOUBLE_EQ(S->Quartile1(), C.Y(80));
    // Median across the box, then each whisker along the centre and its
    // cross line at the adjacent point.
    EXPECT_EQ(Lines, QStringList({"85,50-115,50", "100,80-100,90", "85,90-115,90", "100,20-100,10", "85,10-115,10"}));
    const auto G = S->CalcValues();
    EXPECT_EQ(G.CenterX, 100);
    EXPECT_EQ(G.HalfWidth, 14);
  }
  {
    SCOPED_TRACE("lying");
    TPixelChart C;
    auto* S = AddSamples<THorizBoxSeries>(C, Samples);
    S->SetPosition(C.Y(100));
    const QStringList Lines = C.Redraw();
    EXPECT_EQ(Lines, QStringList({"50,85-50,115", "20,100-10,100", "10,85-10,115", "80,100-90,100", "90,85-90,115"}));
  }
}

TEST(BoxPlotSeries, WhiskerEndsOnALogarithmicAxis)
{
  TPixelChart C;
  C.LeftAxis()->SetLogarithmic(true);
  C.LeftAxis()->SetMinMax(1, 10000);
  auto* S = AddSamples(C, {1, 10, 100, 1000, 10000});
  S->SetPosition(100);
  C.Redraw();
  // Each whisker's cross line stands at its adjacent point's pixel.
  const int32_t Low = S->CalcYPosValue(1), High = S->CalcYPosValue(10000);
  const QStringList Lines = C.Segments();
  EXPECT_TRUE(Lines.contains(QStringLiteral("85,%1-115,%1").arg(Low))) << Lines.join(' ').toStdString();
  EXPECT_TRUE(Lines.contains(QStringLiteral("85,%1-115,%1").arg(High))) << Lines.join(' ').toStdString();
  // Decades are equally spaced.
  EXPECT_NEAR(S->CalcYPosValue(10) - Low, S->CalcYPosValue(10000) - S->CalcYPosValue(1000), 1);
}

TEST(BoxPlotSeries, ClicksOnOutliersAndTheBox)
{
  TPixelChart C;
  auto* S = AddSamples(C, {C.Y(190), C.Y(80), C.Y(70), C.Y(60), C.Y(50), C.Y(40), C.Y(30)});
  S->SetPosition(100);
  C.Draw();
  ASSERT_NE(S->OutlierPointer(C.Y(190)), nullptr);
  const struct {
    int32_t X, Y, Index;
  } Cases[] = {{100, 190, 0}, {102, 189, 0}, {100, 60, 0}, {110, 45, 0}, {130, 60, -1}, {100, 120, -1}};
  for (const auto& K : Cases)
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Index) << K.X << "," << K.Y;
  // Without the box only the outlier answers.
  S->Pointer()->SetVisible(false);
  EXPECT_EQ(S->Clicked(100, 60), -1);
  EXPECT_EQ(S->Clicked(100, 190), 0);
  // A second outlier answers its own index.
  S->Add(C.Y(-150));
  C.Draw();
  EXPECT_EQ(S->OutlierPointer(C.Y(-150)), S->ExtrOut());
  EXPECT_EQ(S->Clicked(100, -150), S->Count() - 1);
}

TEST(BoxPlotSeries, FormattingAndAssign)
{
  TPixelChart C;
  auto* From = AddSamples(C, {1, 2, 3});
  From->SetWhiskerLength(3);
  From->MedianPen()->SetColor(clBlue);
  From->ExtrOut()->SetStyle(psDiamond);
  From->SetPosition(4);
  TBoxSeries To(nullptr);
  To.Assign(From);
  EXPECT_DOUBLE_EQ(To.WhiskerLength(), 3);
  EXPECT_EQ(To.MedianPen()->Color(), clBlue);
  EXPECT_EQ(To.ExtrOut()->Style(), psDiamond);
  EXPECT_DOUBLE_EQ(To.Position(), 4);
  EXPECT_EQ(To.GetEditorClass(), QStringLiteral("TBoxSeriesEditor"));
  EXPECT_EQ(To.Pointer()->HorizSize(), 15);
  EXPECT_EQ(To.MedianPen()->Style(), psDot);
}

// The gallery lays the boxes out by their place in the chart's series
// list: the n-th series (from 1) stands at n, filled from n x 10 sample
// values (the lowest, the highest and those from 2 to n x 10 - 2 between).
TEST(BoxPlotSeries, TheGalleryPlacesEachBoxByItsPlaceInTheChart)
{
  TPixelChart C;
  auto* Line = Add<TLineSeries>(C);
  Line->AddXY(0, 1);
  auto* A = Add<TBoxSeries>(C);
  auto* B = Add<THorizBoxSeries>(C);
  A->PrepareForGallery();
  for (const auto& [Box, Place] : {std::pair<TCustomBoxSeries*, int32_t>{A, 2}, {B, 3}}) {
    SCOPED_TRACE(Place);
    EXPECT_EQ(Box->Position(), Place);
    EXPECT_EQ(Box->Count(), Place * 10 - 1);
    EXPECT_EQ(Box->Pointer()->HorizSize(), 12);
    EXPECT_EQ(Box->MildOut()->HorizSize(), 3);
    EXPECT_EQ(Box->ExtrOut()->VertSize(), 3);
  }
  EXPECT_EQ(Line->Count(), 1);
}

// Every sample's mark stands on the box's position line, centred across
// it: the arrow at the line, the mark reaching half its width (upright) or
// half its height (lying) to the line's near side.
TEST(BoxPlotSeries, MarksStandOnThePositionLine)
{
  for (const bool Upright : {true, false}) {
    SCOPED_TRACE(Upright ? "upright" : "lying");
    TPixelChart C;
    std::vector<TSeriesMarkPosition>* Marked;
    TCustomBoxSeries* S;
    if (Upright) {
      auto* B = AddSamples<TBoxSeries>(C, {C.Y(60), C.Y(90), C.Y(120), C.Y(150)});
      B->SetPosition(100);
      Marked = &B->Marked;
      S = B;
    } else {
      auto* B = AddSamples<THorizBoxSeries>(C, {60, 90, 120, 150});
      B->SetPosition(C.Y(100));
      Marked = &B->Marked;
      S = B;
    }
    S->Marks()->SetVisible(true);
    // A recording canvas has no pixels for a shadow to blend with.
    S->Marks()->Shadow()->SetVisible(false);
    C.Draw();
    ASSERT_EQ(Marked->size(), 4u);
    for (const TSeriesMarkPosition& P : *Marked) {
      ASSERT_GT(P.Width, 1);
      ASSERT_GT(P.Height, 1);
      if (Upright) {
        EXPECT_EQ(P.ArrowTo.X, 100);
        EXPECT_EQ(P.ArrowFrom.X, 100);
        EXPECT_EQ(P.LeftTop.X, 100 - P.Width / 2);
      } else {
        EXPECT_EQ(P.ArrowTo.Y, 100);
        EXPECT_EQ(P.ArrowFrom.Y, 100);
        EXPECT_EQ(P.LeftTop.Y, 100 - P.Height / 2);
      }
    }
  }
}

// Sample values: -b, then b x c / N for c = 2 ... N - 2, then 2b, with b
// the chart's series count plus one times a random 3 to 12.
TEST(BoxPlotSeries, SampleValues)
{
  for (const int32_t N : {4, 5, 10}) {
    SCOPED_TRACE(N);
    TPixelChart C;
    Add<TLineSeries>(C);
    auto* S = Add<TBoxSeries>(C);
    S->FillSampleValues(N);
    ASSERT_EQ(S->Count(), N - 1);
    const TChartValueList* V = S->SampleValues();
    const double B = -V->GetValue(0);
    // Two series in the chart: b is 3 x (3 ... 12).
    EXPECT_EQ(std::fmod(B, 3), 0);
    EXPECT_GE(B / 3, 3);
    EXPECT_LE(B / 3, 12);
    for (int32_t Step = 2; Step <= N - 2; ++Step)
      EXPECT_DOUBLE_EQ(V->GetValue(Step - 1), B * Step / N) << Step;
    EXPECT_DOUBLE_EQ(V->GetValue(N - 2), 2 * B);
  }
}
