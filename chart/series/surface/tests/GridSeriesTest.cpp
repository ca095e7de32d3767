// The XYZ base and the grid index: adding by coordinates, arrays and
// pictures, the depth axis, regular and irregular grid builds with their
// limits, reading and writing by grid position, generated sample grids.
#include "chart/series/surface/Custom3DGridSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/Bitmap.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Equality compares all three doubles exactly, with no tolerance, so expected points must hold the
// very values the series stores, and a point with a NaN never equals another.
struct TXYZ {
  double X, Y, Z;
  bool operator==(const TXYZ&) const = default;
};

// Reads the points back in index order, so comparing the result with a list checks count, order
// and values in one step.
std::vector<TXYZ> PointsXYZ(const TCustom3DSeries& S)
{
  std::vector<TXYZ> R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.push_back(TXYZ{S.XValue(I), S.YValue(I), S.GetZValue(I)});
  return R;
}

// Points go in one by one in list order, so the cell values expected by the callers are positions
// in that list. The grid mode is set before the build because it decides how columns and rows are
// found. The caller owns the series, which belongs to no chart.
std::unique_ptr<TCustom3DGridSeries> GridOf(const std::vector<TXYZ>& Points, bool Irregular = false)
{
  auto S = std::make_unique<TCustom3DGridSeries>(nullptr);
  S->SetIrregularGrid(Irregular);
  for (const TXYZ& P : Points)
    S->AddXYZ(P.X, P.Y, P.Z);
  S->FillGridIndex();
  return S;
}

// How a failing check shows a point (found by gtest beside the type).
void PrintTo(const TXYZ& P, std::ostream* Os) { *Os << '(' << P.X << ',' << P.Y << ',' << P.Z << ')'; }

} // namespace

// The base series keeps its Z values as a third list after X and Y, and leaves X unordered: a
// point with X 5 followed by one with X 3 stays at index 0.
TEST(XYZSeries, ListsAndAdding)
{
  TCustom3DSeries S(nullptr);
  ASSERT_EQ(S.ValuesList().Count(), 3);
  EXPECT_EQ(S.ValuesList()[2], S.ZValues());
  EXPECT_EQ(S.ZValues()->Name(), QStringLiteral("Z"));
  EXPECT_EQ(S.XValues()->Order(), loNone);
  EXPECT_EQ(S.AddXYZ(5, 1, 2), 0);
  EXPECT_EQ(S.AddXYZ(3, 4, 7, QStringLiteral("b"), clRed), 1);
  EXPECT_EQ(PointsXYZ(S), (std::vector<TXYZ>{{5, 1, 2}, {3, 4, 7}}));
  EXPECT_EQ(S.XLabel(1), QStringLiteral("b"));
  EXPECT_DOUBLE_EQ(S.MaxZValue(), 7);
  EXPECT_DOUBLE_EQ(S.MinZValue(), 2);
  // A handler that answers false refuses the point: the call gives -1 instead of an index and the
  // count stays at 2.
  S.OnBeforeAdd = [](TChartSeries*) { return false; };
  EXPECT_EQ(S.AddXYZ(1, 1, 1), -1);
  EXPECT_EQ(S.Count(), 2);
}

// The outer index becomes X, the inner index Z and the element Y. Rows may differ in length: 22 in
// row 1, column 2 becomes the point (1, 22, 2).
TEST(XYZSeries, AddArrayTakesRowsAsXAndColumnsAsZ)
{
  TCustom3DSeries S(nullptr);
  S.AddArray({});
  EXPECT_EQ(S.Count(), 0);
  // The update state must be closed again even when the array was empty, or the series would
  // remain in the middle of an update.
  EXPECT_FALSE(S.Updating());
  S.AddArray({{10, 11}, {20, 21, 22}});
  EXPECT_EQ(PointsXYZ(S), (std::vector<TXYZ>{{0, 10, 0}, {0, 11, 1}, {1, 20, 0}, {1, 21, 1}, {1, 22, 2}}));
  EXPECT_FALSE(S.Updating());
}

// Each pixel becomes a point with the column as X and the row as Z. Y is the colour as a number
// with red in the lowest byte, so full red is 255 and full blue is 255 * 65536 = 16711680.
TEST(XYZSeries, PictureBecomesPointsOfColourNumbers)
{
  TBitmap B(2, 1);
  QImage Image(2, 1, QImage::Format_RGB32);
  Image.setPixel(0, 0, qRgb(255, 0, 0));
  Image.setPixel(1, 0, qRgb(0, 0, 255));
  B.SetImage(Image);
  TCustom3DSeries S(nullptr);
  S.AddXYZ(9, 9, 9);
  // Loading replaces what the series held, so the point (9, 9, 9) is gone afterwards. With true as
  // the second argument the colour numbers are negated.
  S.Load(&B);
  EXPECT_EQ(PointsXYZ(S), (std::vector<TXYZ>{{0, 255, 0}, {1, 16711680, 0}}));
  S.Load(&B, true);
  EXPECT_EQ(PointsXYZ(S), (std::vector<TXYZ>{{0, -255, 0}, {1, -16711680, 0}}));

  TCustom3DGridSeries G(nullptr);
  G.Load(&B);
  EXPECT_EQ(G.NumXValues(), 2);
  EXPECT_EQ(G.NumZValues(), 1);
  // Grid positions count from 1.
  EXPECT_DOUBLE_EQ(G.GetValue(2, 1), 16711680);
}

// Without inversion the back is seen strictly between 90 and 270 degrees, so both limits still
// count as front. An inverted depth axis swaps the answer: 345 turns true and 180 turns false.
TEST(XYZSeries, BackFacedByRotationAndDepthAxis)
{
  const struct {
    int32_t Rotation;
    bool Inverted;
    bool Expected;
  } Cases[] = {{90, false, false},  {91, false, true}, {269, false, true}, {270, false, false},
               {345, false, false}, {345, true, true}, {180, true, false}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Rotation);
    TImageChart C;
    auto* S = new TCustom3DSeries(&C);
    C.AddSeries(S);
    C.View3DOptions()->SetOrthogonal(false);
    C.View3DOptions()->SetRotation(K.Rotation);
    C.DepthAxis()->SetInverted(K.Inverted);
    EXPECT_EQ(S->BackFaced(), K.Expected);
  }
}

// The depth axis takes its values from the Z list, while the left axis keeps using Y.
TEST(XYZSeries, DepthAxisAndZOrder)
{
  TImageChart C;
  auto* S = new TCustom3DSeries(&C);
  C.AddSeries(S);
  EXPECT_TRUE(S->AssociatedToAxis(C.DepthAxis()));
  EXPECT_EQ(S->ValueListOfAxis(C.DepthAxis()), S->ZValues());
  EXPECT_EQ(S->ValueListOfAxis(C.LeftAxis()), S->YValues());
  S->SetTimesZOrder(5);
  // Starting from 40 makes sure that the 5 read below was written by CalcZOrder from the slots of
  // the series and is no leftover.
  C.SetMaxZOrder(40);
  S->CalcZOrder();
  EXPECT_EQ(C.MaxZOrder(), 5);
  // SaveChartRect records the state that AxisRectChanged compares with. EndZ is part of it, so
  // moving the depth end by one pixel is enough to report a change.
  S->SaveChartRect();
  EXPECT_FALSE(S->AxisRectChanged());
  S->EndZ += 1;
  EXPECT_TRUE(S->AxisRectChanged());
}

// A regular grid has one column per whole number between the rounded smallest and largest X, and
// rows likewise for Z. Z 5..6 gives rows 1 and 2, so row 2 holds Z 6. Positions without a point,
// and position 0, answer -1.
TEST(GridSeries, RegularBuilds)
{
  const struct {
    const char* Name;
    std::vector<TXYZ> Points;
    int32_t NX, NZ, XStart;
    std::vector<std::pair<std::pair<int, int>, int>> Cells;
  } Cases[] = {
      {"X 1..3, Z 5..6",
       {{1, 0, 5}, {2, 0, 5}, {3, 0, 5}, {1, 0, 6}, {2, 0, 6}, {3, 0, 6}},
       3,
       2,
       1,
       {{{1, 1}, 0}, {{3, 2}, 5}, {{0, 0}, -1}}},
      {"X from 0: start index 0", {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}}, 3, 2, 0, {{{1, 1}, 0}, {{3, 2}, 2}, {{2, 2}, -1}}},
      {"X rounded: 1.4 to 1, 2.6 to 3, column 2 empty",
       {{1.4, 0, 0}, {2.6, 0, 0}},
       3,
       1,
       1,
       {{{1, 1}, 0}, {{2, 1}, -1}, {{3, 1}, 1}}},
      {"halves round to even", {{0.5, 0, 0}, {1.5, 0, 0}, {2.5, 0, 0}}, 3, 1, 1, {{{1, 1}, 0}, {{3, 1}, 2}}},
      {"the later point at a position wins", {{1, 0, 1}, {1, 5, 1}}, 1, 1, 1, {{{1, 1}, 1}}},
  };
  // With halves, 0.5 rounds to 0 while 1.5 and 2.5 both round to 2. That makes columns for 0, 1
  // and 2, and column 3 keeps index 2, the later of its two points.
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto S = GridOf(K.Points);
    EXPECT_EQ(S->NumXValues(), K.NX);
    EXPECT_EQ(S->NumZValues(), K.NZ);
    // The start index is 0 in the row whose smallest X is exactly 0. The row starting at 0.5
    // expects 1 although that value rounds to 0, so the start index cannot be read as the rounded
    // minimum.
    EXPECT_EQ(S->FXStartIndex, K.XStart);
    for (const auto& [Pos, Index] : K.Cells)
      EXPECT_EQ(S->GridIndexAt(Pos.first, Pos.second), Index) << Pos.first << ',' << Pos.second;
  }
}

// Columns stand for the distinct X values instead of whole numbers: 0.1, 0.25 and 7 are columns 1
// to 3, and Z 0 and 2 are rows 1 and 2. The repeated 0.1 shares column 1, and no point has X 7
// with Z 0, hence the -1.
TEST(GridSeries, IrregularBuildTakesDistinctValuesInOrder)
{
  auto S = GridOf({{0.1, 1, 0}, {0.25, 2, 0}, {0.1, 3, 2}, {7, 4, 2}}, true);
  EXPECT_EQ(S->NumXValues(), 3);
  EXPECT_EQ(S->NumZValues(), 2);
  EXPECT_EQ(S->GridIndexAt(1, 1), 0);
  EXPECT_EQ(S->GridIndexAt(2, 1), 1);
  EXPECT_EQ(S->GridIndexAt(1, 2), 2);
  EXPECT_EQ(S->GridIndexAt(3, 2), 3);
  EXPECT_EQ(S->GridIndexAt(3, 1), -1);
}

// A refused build leaves a grid of 0 by 0 and does not throw; the failure shows later, when a
// value is asked for. In the last row neither range is extreme alone, but 20000 columns by 20000
// rows would make 400 million cells.
TEST(GridSeries, DataThatCannotFormABoundedGridFormsNone)
{
  const double Inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* Name;
    std::vector<TXYZ> Points;
    bool Irregular;
  } Cases[] = {
      {"X from 0 to 1e9", {{0, 0, 0}, {1e9, 1, 0}}, false},
      {"a NaN X", {{0, 0, 0}, {std::nan(""), 1, 0}}, false},
      {"an infinite Z", {{0, 0, 0}, {1, 1, Inf}}, false},
      {"many cells", {{0, 0, 0}, {19999, 0, 19999}}, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto S = GridOf(K.Points, K.Irregular);
    EXPECT_EQ(S->NumXValues(), 0);
    EXPECT_EQ(S->NumZValues(), 0);
    EXPECT_FALSE(S->ExistFourGridIndex(1, 1));
    EXPECT_THROW(S->GetValue(1, 1), Exception);
  }
  // The loop includes MaxGridSize itself, which gives one distinct X more than an irregular grid
  // accepts.
  TCustom3DGridSeries Wide(nullptr);
  Wide.SetIrregularGrid(true);
  for (int32_t I = 0; I <= TCustom3DGridSeries::MaxGridSize; ++I)
    Wide.AddXYZ(I * 0.5, 0, 0);
  Wide.FillGridIndex();
  EXPECT_EQ(Wide.NumXValues(), 0);
  // Non-finite values are no column of an irregular grid.
  auto Mixed = GridOf({{0, 0, 0}, {std::nan(""), 1, 0}, {2, 2, 0}}, true);
  // X 0 and X 2 are the two columns. Cells hold indexes into the series, so column 2 answers 2
  // even though point 1, with the NaN, has no column.
  EXPECT_EQ(Mixed->NumXValues(), 2);
  EXPECT_EQ(Mixed->GridIndexAt(2, 1), 2);
}

// Only the irregular build counts its columns and rows; a regular grid is
// bounded by its cells alone, so a long profile of a few rows is a grid.
TEST(GridSeries, LongRegularRowsFormAGrid)
{
  // Points are added row by row, so the last column of row 2 holds index 2 * Columns - 1. In row 1
  // the last Y is X + Z = Columns + 1.
  const int32_t Columns = TCustom3DGridSeries::MaxGridSize + 5000;
  TCustom3DGridSeries S(nullptr);
  for (int32_t Z = 1; Z <= 2; ++Z)
    for (int32_t X = 1; X <= Columns; ++X)
      S.AddXYZ(X, X + Z, Z);
  S.FillGridIndex();
  EXPECT_EQ(S.NumXValues(), Columns);
  EXPECT_EQ(S.NumZValues(), 2);
  EXPECT_EQ(S.GridIndexAt(Columns, 2), 2 * Columns - 1);
  EXPECT_DOUBLE_EQ(S.GetValue(Columns, 1), Columns + 1);
  // The two steps tell the look-up how far away the neighbouring column and row lie. From Columns
  // - 1 the far corner is then the last column of row 2, the last point added.
  S.INextXCell = 1;
  S.INextZCell = 1;
  ASSERT_TRUE(S.ExistFourGridIndex(Columns - 1, 1));
  EXPECT_EQ(S.ValueIndex2, 2 * Columns - 1);
}

// A grid size typed by the user or read from a chart file shapes the index
// of a series without points, but never beyond what a grid with points may
// hold: a size of tens of thousands each way would take gigabytes before
// the first drawing. A value set at a position such an index cannot hold
// is added, and the index is not taken for one that knows it.
TEST(GridSeries, TheIndexOfAnEmptySeriesStaysBounded)
{
  // The index keeps an unused position 0 in each dimension, so a shaped grid of 3 by 2 has 4 * 3 =
  // 12 cells. The requested size itself is kept even when no index is shaped for it.
  const struct {
    const char* Name;
    int32_t NX, NZ;
    bool Shaped;
  } Cases[] = {
      {"a small grid", 3, 2, true},
      {"one long row", 30000, 1, true},
      {"more cells than a grid holds", 5000, 5000, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCustom3DGridSeries S(nullptr);
    S.SetNumXValues(K.NX);
    S.SetNumZValues(K.NZ);
    S.FillGridIndex();
    EXPECT_EQ(S.NumXValues(), K.NX);
    EXPECT_EQ(S.NumZValues(), K.NZ);
    size_t Cells = 0;
    for (const auto& Column : S.GridIndex)
      Cells += Column.size();
    // Unshaped: the index of no grid, position 0 of each dimension alone.
    EXPECT_EQ(Cells, K.Shaped ? size_t(K.NX + 1) * size_t(K.NZ + 1) : 1u);
    // There is no point at this position yet, so one is added. A shaped index records it at once
    // and GetValue finds it; otherwise the index has to stay marked dirty.
    S.SetValue(K.NX, K.NZ, 4.5);
    ASSERT_EQ(S.Count(), 1);
    EXPECT_DOUBLE_EQ(S.YValue(0), 4.5);
    if (K.Shaped)
      EXPECT_DOUBLE_EQ(S.GetValue(K.NX, K.NZ), 4.5);
    else
      EXPECT_TRUE(S.IDirtyGrid);
  }
}

// The four corners run around the cell: (1,1), (2,1), (2,2), (1,2). As the points were added row
// by row, their indexes read 0, 1, 3, 2.
TEST(GridSeries, LookUpsStayInsideTheIndex)
{
  auto S = GridOf({{1, 0, 1}, {2, 0, 1}, {1, 0, 2}, {2, 0, 2}});
  S->INextXCell = 1;
  S->INextZCell = 1;
  EXPECT_TRUE(S->ExistFourGridIndex(1, 1));
  EXPECT_EQ((std::vector<int32_t>{S->ValueIndex0, S->ValueIndex1, S->ValueIndex2, S->ValueIndex3}),
            (std::vector<int32_t>{0, 1, 3, 2}));
  // From column 2 the neighbour would be column 3, outside the grid. Positions beyond the end or
  // below zero must give a plain "no" and never reach into the arrays.
  EXPECT_FALSE(S->ExistFourGridIndex(2, 2));
  EXPECT_FALSE(S->ExistFourGridIndex(-1, 5));
  EXPECT_EQ(S->GridIndexAt(3, 0), -1);
  EXPECT_EQ(S->GridIndexAt(0, 3), -1);
}

// Reading a position without a point throws, and the message names X before Z. Writing to such a
// position adds a point instead.
TEST(GridSeries, ValuesByPosition)
{
  TCustom3DGridSeries S(nullptr);
  try {
    S.GetValue(4, 7);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("No value found at XZ: 4 7"));
  }
  S.AddXYZ(1, 5, 1);
  S.AddXYZ(2, 6, 1);
  S.AddXYZ(2, 7, 2);
  // No FillGridIndex call comes before this, so GetValue has to bring the index up to date itself.
  EXPECT_DOUBLE_EQ(S.GetValue(2, 2), 7);
  S.SetValue(2, 2, 70);
  EXPECT_DOUBLE_EQ(S.YValue(2), 70);
  EXPECT_EQ(S.Count(), 3);
  // Column 1, row 2 is empty, so this appends point 3. The new point is entered in the index
  // directly, which is why the grid is not dirty afterwards.
  S.SetValue(1, 2, 8);
  EXPECT_EQ(S.Count(), 4);
  EXPECT_FALSE(S.IDirtyGrid);
  EXPECT_DOUBLE_EQ(S.GetValue(1, 2), 8);
  EXPECT_EQ(S.GridIndexAt(1, 2), 3);
}

// Without a handler, and outside the gallery, CreateValues adds nothing. With one, X runs fastest
// and both positions start at 1, so the second point is X 2, Z 1 with 10 * 2 + 1 = 21.
TEST(GridSeries, SampleGrids)
{
  TCustom3DGridSeries S(nullptr);
  S.CreateValues(3, 2);
  EXPECT_EQ(S.Count(), 0);
  S.OnGetYValue = [](TChartSeries*, int32_t X, int32_t Z) { return 10.0 * X + Z; };
  S.CreateValues(3, 2);
  EXPECT_EQ(PointsXYZ(S), (std::vector<TXYZ>{{1, 11, 1}, {2, 21, 1}, {3, 31, 1}, {1, 12, 2}, {2, 22, 2}, {3, 32, 2}}));
  EXPECT_EQ(ZuzValueListGrowStep, 1000);
  EXPECT_FALSE(S.Palette().empty());
  S.OnGetYValue = nullptr;
  S.IInGallery = true;
  S.ISampleFormula = 1;
  // At the origin the quotient sin(r) / r would be 0 / 0, so the formula must answer 0 there and
  // not NaN.
  EXPECT_EQ(S.GetXZValue(0, 0), 0);
  EXPECT_NEAR(S.GetXZValue(10, 0), std::sin(std::sqrt(10.0)) / std::sqrt(10.0), 1e-12);
  S.IInGallery = false;
  S.INoRandom = true;
  EXPECT_FALSE(S.CanCreateValues());
  TCustom3DGridSeries G(nullptr);
  // The gallery mark is set back once the samples are made; left on, GetXZValue would go on
  // answering from the built-in formulas.
  EXPECT_EQ(G.AddSampleValues(4), 15);
  EXPECT_FALSE(G.IInGallery);
}

// The axis limits are worked out during drawing, so they are read after Draw. The data spans 65
// units; the bound of 200 catches an axis that covers the points but was not scaled to them.
TEST(XYZSeries, TheDepthAxisScalesToTheZValues)
{
  TImageChart C;
  C.SetView3D(true);
  auto* S = new TCustom3DSeries(&C);
  C.AddSeries(S);
  S->AddXYZ(0, 0, -20);
  S->AddXYZ(1, 1, 45);
  C.Draw();
  EXPECT_LE(C.DepthAxis()->Minimum(), -20);
  EXPECT_GE(C.DepthAxis()->Maximum(), 45);
  EXPECT_LT(C.DepthAxis()->Maximum() - C.DepthAxis()->Minimum(), 200);
}

// The argument is the first point to index, so points 0 and 1 are passed over. Column 2 stands for
// X 1 and holds point 2, column 3 stands for X 2 and holds point 3.
TEST(GridSeries, PartialIrregularBuildTakesTheMinimumAndTheLaterPoints)
{
  TCustom3DGridSeries S(nullptr);
  S.SetIrregularGrid(true);
  for (const double X : {0.0, 5.0, 1.0, 2.0})
    S.AddXYZ(X, X, 0);
  S.FillGridIndex(2);
  // Columns 0 (the minimum), 1 and 2; 5 is no column, point 0 not indexed.
  EXPECT_EQ(S.NumXValues(), 3);
  EXPECT_EQ(S.NumZValues(), 1);
  EXPECT_EQ(S.GridIndexAt(1, 1), -1);
  EXPECT_EQ(S.GridIndexAt(2, 1), 2);
  EXPECT_EQ(S.GridIndexAt(3, 1), 3);
}

TEST(GridSeries, SampleFormulasOfTheGallery)
{
  // Expected values computed outside the program from the formulas, with
  // 10 columns and 10 rows.
  const struct {
    int32_t Formula, X, Z;
    double Expected;
  } Cases[] = {
      {0, 3, 4, -0.5210266439290827},
      {0, 7, 2, -0.19065884869063},
      {0, 50, 20, 1.8489261588933363},
      {2, 3, 4, 0.8350279410371302},
      {2, 7, 2, 0.7926334165354709},
      {2, 50, 20, 0.1235801892412034},
      {1, 0, 0, 0},
  };
  // The built-in formulas answer while the gallery mark is set. With the mark off and no handler,
  // GetXZValue gives 0, as the last check shows.
  TCustom3DGridSeries S(nullptr);
  S.IInGallery = true;
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Formula << ": " << K.X << ',' << K.Z);
    S.ISampleFormula = K.Formula;
    EXPECT_NEAR(S.GetXZValue(K.X, K.Z), K.Expected, 1e-12);
  }
  S.IInGallery = false;
  EXPECT_EQ(S.GetXZValue(3, 4), 0);
}

// With a handler set, changing a grid size builds the points anew. The first setter gives 3
// columns by the 10 default rows, 30 points; the second leaves 3 * 2 = 6.
TEST(GridSeries, GridSizeSettersRegenerateAndCopiesTakeTheSize)
{
  TCustom3DGridSeries S(nullptr);
  int32_t Calls = 0, StepSeen = 0;
  S.OnGetYValue = [&](TChartSeries*, int32_t X, int32_t Z) {
    ++Calls;
    StepSeen = ZuzValueListGrowStep;
    return 10.0 * X + Z;
  };
  const int32_t OldStep = ZuzValueListGrowStep;
  S.SetNumXValues(3);
  EXPECT_EQ(S.Count(), 30);
  S.SetNumZValues(2);
  EXPECT_EQ(S.Count(), 6);
  // Storage is reserved once for the whole grid, then the step comes back.
  EXPECT_EQ(StepSeen, 6);
  EXPECT_EQ(ZuzValueListGrowStep, OldStep);
  // Setting the size it already has must not call the generator again, which would throw away and
  // rebuild the same points.
  Calls = 0;
  S.SetNumZValues(2);
  EXPECT_EQ(Calls, 0);
  // A failing generator leaves the growth step and the sample mark as they
  // were.
  S.OnGetYValue = [](TChartSeries*, int32_t, int32_t) -> double { throw Exception(QStringLiteral("no value")); };
  // The growth step is shared by all value lists, so it has to be put back even when the generator
  // throws halfway; otherwise other series would grow by the wrong amount.
  EXPECT_THROW(S.AddSampleValues(4), Exception);
  EXPECT_EQ(ZuzValueListGrowStep, OldStep);
  EXPECT_FALSE(S.IInGallery);

  auto Source = GridOf({{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 2}}, true);
  TCustom3DGridSeries Copy(nullptr);
  // The copy first gets an index for its own empty data. Assign brings other points, so it has to
  // mark that index dirty.
  Copy.FillGridIndex();
  Copy.Assign(Source.get());
  EXPECT_EQ(Copy.NumXValues(), 4);
  EXPECT_EQ(Copy.NumZValues(), 2);
  EXPECT_TRUE(Copy.IrregularGrid());
  EXPECT_TRUE(Copy.IDirtyGrid);
  TCustom3DGridSeries Added(nullptr);
  Added.AddValues(Source.get());
  EXPECT_EQ(Added.Count(), 4);
  EXPECT_EQ(Added.NumXValues(), 4);
  EXPECT_EQ(Added.NumZValues(), 2);
}

// By default the index is kept from one drawing to the next, so a change written straight into a
// value list goes unseen.
TEST(GridSeries, IndexRebuiltBeforeDrawingWhenNotReused)
{
  TImageChart C;
  C.SetView3D(true);
  auto* S = new TCustom3DGridSeries(&C);
  C.AddSeries(S);
  S->AddXYZ(1, 0, 1);
  S->AddXYZ(2, 0, 1);
  C.Draw();
  ASSERT_EQ(S->GridIndexAt(2, 1), 1);
  // Moved without telling the series: only a rebuild sees it.
  S->XValues()->Value[1] = 3;
  C.Draw();
  EXPECT_EQ(S->GridIndexAt(3, 1), -1);
  // Now the index is rebuilt on drawing. X 1 and 3 span three columns, and the moved point lands
  // in the third.
  S->ReuseGridIndex = false;
  C.Draw();
  EXPECT_EQ(S->GridIndexAt(3, 1), 1);
  // Clearing returns the X list to no order.
  S->XValues()->SetOrder(loAscending);
  S->Clear();
  EXPECT_EQ(S->XValues()->Order(), loNone);
}

// A point the series refuses is not added and answers -1, and the Z value
// staged for it does not reach the next point; a copy takes the Z values
// and the z-order slots.
TEST(XYZSeries, RefusedPointsAndCopies)
{
  TImageChart C;
  auto* S = new TCustom3DSeries(&C);
  C.AddSeries(S);
  bool Refuse = true;
  // The handler holds Refuse by reference, so changing the variable is enough to let later points
  // through.
  S->OnBeforeAdd = [&](TChartSeries*) { return !Refuse; };
  EXPECT_EQ(S->AddXYZ(1, 2, 99), -1);
  EXPECT_EQ(S->Count(), 0);
  Refuse = false;
  EXPECT_EQ(S->AddXYZ(1, 2, 3), 0);
  EXPECT_EQ(S->AddXYZ(4, 5, 6, QStringLiteral("b"), clRed), 1);
  // A 99 here would mean that the Z of the refused point had been left waiting and was used for
  // this one.
  EXPECT_DOUBLE_EQ(S->GetZValue(0), 3);
  EXPECT_DOUBLE_EQ(S->GetZValue(1), 6);
  EXPECT_EQ(S->XLabel(1), QStringLiteral("b"));
  S->SetTimesZOrder(7);
  TCustom3DSeries Copy(nullptr);
  Copy.Assign(S);
  ASSERT_EQ(Copy.Count(), 2);
  EXPECT_DOUBLE_EQ(Copy.GetZValue(0), 3);
  EXPECT_DOUBLE_EQ(Copy.GetZValue(1), 6);
  EXPECT_EQ(Copy.TimesZOrder(), 7);
}

// A continuous legend symbol is drawn without the pen between items.
TEST(XYZSeries, ContinuousLegendSymbolsHaveNoPen)
{
  for (const bool Continuous : {false, true}) {
    SCOPED_TRACE(Continuous);
    TImageTChart C;
    auto* S = new TCustom3DSeries(&C);
    C.AddSeries(S);
    S->AddXYZ(1, 2, 3);
    C.Legend()->Symbol()->SetContinuous(Continuous);
    // The pen starts out solid, so a clear style afterwards can only come from
    // PrepareLegendCanvas. Comparing with Continuous also checks that separate symbols do not lose
    // their pen.
    C.InternalCanvas()->Pen()->SetStyle(psSolid);
    TColor Back = clWhite;
    TBrushStyle Style = bsSolid;
    S->PrepareLegendCanvas(0, Back, Style);
    EXPECT_EQ(C.InternalCanvas()->Pen()->Style() == psClear, Continuous);
  }
}
