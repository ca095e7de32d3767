// Crossings of two lines, the hull of a point cloud and the centre of its
// bounding box.
#include "chart/series/functions/GeometricFunctions.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/tests/FunctionTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
using TPts = std::vector<std::pair<double, double>>;

// Adds the pairs in the order given. With no owner, the returned pointer alone frees the series;
// an empty list gives an empty series, used below as an output to fill.
template <class S = TFastLineSeries>
std::unique_ptr<S> GeoLine(const TPts& P, TComponent* Owner = nullptr)
{
  auto L = std::make_unique<S>(Owner);
  for (const auto& [X, Y] : P)
    L->AddXY(X, Y);
  return L;
}

TPts GeoPoints(const TChartSeries& S)
{
  TPts R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.emplace_back(S.XValue(I), S.YValue(I));
  return R;
}

// The output is declared after its two sources and so destroyed before them, which keeps the
// source pointers it holds valid for its whole life.
TPts GeoCrossings(const TPts& A, const TPts& B)
{
  const auto L1 = GeoLine(A), L2 = GeoLine(B);
  auto Out = GeoLine<TPointSeries>({});
  Out->SetFunction(new TCrossPointsFunction(nullptr));
  Out->InternalAddDataSource(L1.get());
  Out->InternalAddDataSource(L2.get());
  // Only the first line is passed here; the second reaches the function through the output's list
  // of sources, so both must be added before this call.
  ReCalculateSource(Out.get(), L1.get());
  return GeoPoints(*Out);
}
} // namespace

TEST(CrossPointsFunction, Crossings)
{
  const struct {
    const char* Name;
    TPts A, B, Expected;
  } Cases[] = {
      {"two straight lines", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, {{1, 1}}},
      {"two crossings", {{0, 0}, {2, 4}, {4, 0}}, {{0, 1}, {4, 1}}, {{0.5, 1}, {3.5, 1}}},
      // Both segments at the touching corner report it.
      {"touching at a corner", {{0, 0}, {1, 1}, {2, 0}}, {{0, 1}, {2, 1}}, {{1, 1}, {1, 1}}},
      {"parallel lines", {{0, 0}, {4, 4}}, {{0, 1}, {4, 5}}, {}},
      {"apart in X", {{0, 0}, {1, 1}}, {{5, 1}, {6, 0}}, {}},
      {"one point is no line", {{0, 0}}, {{0, 1}, {2, -1}}, {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const TPts Got = GeoCrossings(K.A, K.B);
    ASSERT_EQ(Got.size(), K.Expected.size());
    // Compared by index, so crossings must come in order along X. In the second case A climbs 2
    // per unit of X and meets height 1 at 0.5, then falls from 4 at X = 2 and meets it again at
    // 3.5.
    for (size_t I = 0; I < Got.size(); ++I) {
      EXPECT_NEAR(Got[I].first, K.Expected[I].first, 1e-12);
      EXPECT_NEAR(Got[I].second, K.Expected[I].second, 1e-12);
    }
  }
}

TEST(CrossPointsFunction, NeedsTwoSources)
{
  const auto L1 = GeoLine({{0, 0}, {2, 2}});
  auto Out = GeoLine<TPointSeries>({});
  Out->SetFunction(new TCrossPointsFunction(nullptr));
  Out->InternalAddDataSource(L1.get());
  ReCalculateSource(Out.get(), L1.get());
  EXPECT_EQ(Out->Count(), 0);
  EXPECT_TRUE(Out->FunctionType()->GetEditorClass().isEmpty());
}

TEST(PerimeterFunction, HullOfThePoints)
{
  const struct {
    const char* Name;
    TPts Points;
    // The hull's corners, in any order and without the closing point.
    TPts Corners;
  } Cases[] = {
      {"triangle", {{0, 0}, {10, 0}, {5, 10}}, {{0, 0}, {10, 0}, {5, 10}}},
      {"square with points inside",
       {{0, 0}, {3, 4}, {10, 0}, {5, 5}, {10, 10}, {6, 2}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"collinear points along an edge: only the corners",
       {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {5, 10}, {7.5, 5}},
       {{0, 0}, {10, 0}, {5, 10}}},
      // Points along a sloped edge fall on pixels off that edge's line.
      {"collinear points along a sloped edge: only the corners",
       {{0, 0}, {10, 0}, {1, 0.7}, {2, 1.4}, {3, 2.1}, {4, 2.8}, {5, 3.5}, {6, 4.2}, {7, 4.9}, {10, 7}, {8, 2}},
       {{0, 0}, {10, 0}, {10, 7}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(400, 400);
    // In 3D the hull is taken from the projected points, which sit off
    // their values by the depth offset.
    C.SetView3D(false);
    auto* Src = new TPointSeries(&C);
    C.AddSeries(Src);
    for (const auto& [X, Y] : K.Points)
      Src->AddXY(X, Y);
    auto* Out = new TLineSeries(&C);
    C.AddSeries(Out);
    Out->SetFunction(new TPerimeterFunction(nullptr));
    // Drawing first lays out the axes, because the hull is computed from screen positions. Setting
    // the data source afterwards is what runs the function.
    C.Draw();
    Out->SetDataSource(Src);
    const TPts Got = GeoPoints(*Out);
    // The outline closes by repeating its first point: a triangle gives 4 points, the square 5.
    // The count also rules out extras: once each corner is found below, no entry is left for a
    // point inside or along an edge.
    ASSERT_EQ(Got.size(), K.Corners.size() + 1);
    EXPECT_EQ(Got.front(), Got.back());
    // Screen positions come back as values: as near as a pixel allows.
    const double Pixel = 12.0 / 300;
    for (const auto& Corner : K.Corners) {
      const bool Found = std::any_of(Got.begin(), Got.end(), [&](const auto& P) {
        return std::fabs(P.first - Corner.first) < Pixel && std::fabs(P.second - Corner.second) < Pixel;
      });
      EXPECT_TRUE(Found) << Corner.first << "," << Corner.second;
    }
  }
}

// The three points do form a triangle, so the empty result comes from the absent chart: there are
// no screen positions to build a hull from.
TEST(PerimeterFunction, NothingWithoutAChart)
{
  const auto Src = GeoLine({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_TRUE(ComputeYs(new TPerimeterFunction(nullptr), Src.get()).empty());
}

TEST(CentroidFunction, CentreOfTheBoundingBox)
{
  const struct {
    const char* Name;
    TPts Points;
    std::pair<double, double> Expected;
  } Cases[] = {
      {"one point, in single precision", {{0.1, 7.3}}, {double(0.1f), double(7.3f)}},
      // Not the mean (11/3, 4/3).
      {"box, not mean", {{0, 0}, {1, 0}, {10, 4}}, {5, 2}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const auto Src = GeoLine(K.Points);
    const TPts Got = GeoPoints(*ComputedSeries(new TCentroidZuzFunction(nullptr), Src.get()));
    ASSERT_EQ(Got.size(), 1u);
    // Compared without tolerance: 0.1 as a float widened back to double is about 0.1000000015, so
    // a result kept in double precision would fail.
    EXPECT_EQ(Got[0], K.Expected);
  }
  const auto Src = GeoLine({{0, 0}, {1, 0}, {10, 4}});
  // Horizontal bars keep their values along X, so the centre (5, 2) must arrive swapped, as X = 2
  // and Y = 5.
  auto Horizontal = std::make_unique<THorizBarSeries>(nullptr);
  Horizontal->SetFunction(new TCentroidZuzFunction(nullptr));
  ReCalculateSource(Horizontal.get(), Src.get());
  ASSERT_EQ(Horizontal->Count(), 1);
  EXPECT_EQ(Horizontal->XValue(0), 2);
  EXPECT_EQ(Horizontal->YValue(0), 5);
  const auto Empty = GeoLine({});
  EXPECT_TRUE(ComputeYs(new TCentroidZuzFunction(nullptr), Empty.get()).empty());
}

TEST(CrossPointsFunction, GalleryShowsTwoSeriesAndTheirCrossings)
{
  TImageTChart C;
  auto* First = new TLineSeries(&C);
  C.AddSeries(First);
  First->FillSampleValues(12);
  auto* F = new TCrossPointsFunction(nullptr);
  // The chart goes in with one series and comes out with three: a second line and a point series
  // are added, and the point series takes this same function object.
  F->PrepareForGallery(&C);
  ASSERT_EQ(C.SeriesCount(), 3);
  EXPECT_EQ(First->Title(), ZuzMsg_Data + QStringLiteral(" 1"));
  auto* Second = dynamic_cast<TLineSeries*>(C.GetSeries(1));
  ASSERT_TRUE(Second);
  EXPECT_EQ(Second->Title(), ZuzMsg_Data + QStringLiteral(" 2"));
  EXPECT_EQ(Second->Count(), 12);
  auto* Crossings = dynamic_cast<TPointSeries*>(C.GetSeries(2));
  ASSERT_TRUE(Crossings);
  EXPECT_EQ(Crossings->FunctionType(), F);
  EXPECT_EQ(Crossings->Pointer()->Style(), psCircle);
  const auto& Sources = Crossings->DataSources();
  ASSERT_EQ(Sources.size(), 2u);
  EXPECT_EQ(Sources[0], First);
  EXPECT_EQ(Sources[1], Second);
}

TEST(CentroidFunction, GalleryShowsTheCentreOfAHundredRandomPoints)
{
  TImageTChart C;
  auto* Data = new TPointSeries(&C);
  C.AddSeries(Data);
  Data->FillSampleValues(5);
  auto* Output = new TLineSeries(&C);
  C.AddSeries(Output);
  auto* F = new TCentroidZuzFunction(nullptr);
  // Output is not used after this call: the series count stays 2, yet position 1 must now hold a
  // point series, so it is looked up again through the chart.
  F->PrepareForGallery(&C);
  ASSERT_EQ(C.SeriesCount(), 2);
  auto* Dot = dynamic_cast<TPointSeries*>(C.GetSeries(1));
  ASSERT_TRUE(Dot);
  EXPECT_EQ(Dot->FunctionType(), F);
  EXPECT_EQ(Dot->Pointer()->Style(), psCircle);
  EXPECT_EQ(Dot->Pointer()->Size(), 8);
  ASSERT_EQ(Data->Count(), 100);
  // The data are random, so the expected box is measured from the points. The starting bounds lie
  // far outside 0 to 999, and the first point replaces them.
  double MinX = 1e9, MaxX = -1e9, MinY = 1e9, MaxY = -1e9;
  for (int32_t I = 0; I < 100; ++I) {
    const double X = Data->XValue(I), Y = Data->YValue(I);
    // Random(1000): whole numbers from 0 to 999.
    EXPECT_TRUE(X >= 0 && X <= 999 && X == std::floor(X)) << X;
    EXPECT_TRUE(Y >= 0 && Y <= 999 && Y == std::floor(Y)) << Y;
    MinX = std::min(MinX, X), MaxX = std::max(MaxX, X), MinY = std::min(MinY, Y), MaxY = std::max(MaxY, Y);
  }
  // The axes leave 100 units around the box: X values from 12 to 950 would give an axis from -88
  // to 1050.
  EXPECT_EQ(Data->GetHorizAxis()->Minimum(), MinX - 100);
  EXPECT_EQ(Data->GetHorizAxis()->Maximum(), MaxX + 100);
  EXPECT_EQ(Data->GetVertAxis()->Minimum(), MinY - 100);
  EXPECT_EQ(Data->GetVertAxis()->Maximum(), MaxY + 100);
  EXPECT_EQ(Data->Pointer()->Size(), 3);
  EXPECT_EQ(Data->Pointer()->Style(), psCircle);
  EXPECT_FALSE(Data->Pointer()->Pen()->Visible());
  ASSERT_EQ(Dot->Count(), 1);
  // Exact equality holds despite single precision: whole numbers below 1000, and halves of their
  // sums, fit a float exactly.
  EXPECT_EQ(Dot->XValue(0), (MinX + MaxX) / 2);
  EXPECT_EQ(Dot->YValue(0), (MinY + MaxY) / 2);
}
