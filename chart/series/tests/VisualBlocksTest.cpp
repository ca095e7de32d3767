// Series drawn through visual blocks: a line's visual template fed with its
// points, pointers of style psVisual placed over their point, bars and 3D
// slices that leave a point with a block to it.
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/VisualsList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The log entry expected for one path point. The colour is written in hexadecimal without padding:
// 10, 90 and 0x112233 give "Path 10,90 #112233". Without a colour, the entry holds clDefault.
QString PathPoint(float X, float Y, TColor C = clDefault)
{
  return QStringLiteral("Path %1,%2 #%3").arg(X).arg(Y).arg(static_cast<uint32_t>(C), 0, 16);
}

// Where a block placed over R between depths Z0 and Z1 lies.
std::pair<TPoint3DFloat, TPoint3DFloat> Placed(const TRect& R, int32_t Z0, int32_t Z1, int32_t Height)
{
  // A throwaway block does the conversion through SetBounds, so a test can state the expected
  // place as a plain pixel rectangle with two depths.
  TRecordingBlock B(nullptr);
  B.SetBounds(R, static_cast<float>(Z0), static_cast<float>(Z1), Height);
  return {B.Location()->Point, B.Size()->Point};
}

std::pair<TPoint3DFloat, TPoint3DFloat> Placed(const TVisualBlock& B) { return {B.Location()->Point, B.Size()->Point}; }

} // namespace

TEST(VisualBlocks, ALineFeedsItsTemplate)
{
  struct TCase {
    const char* Name;
    bool View3D;
    std::function<void(TLineSeries*)> Build;
    // The path in pixels (Y downwards); the test turns it upwards.
    std::vector<std::pair<int, int>> Path;
    // Whether the canvas still gets lines of its own: not in 3D, where the template stands in for
    // them, but in 2D it does.
    bool SegmentsDrawn;
  };
  const auto Plain = [](TLineSeries*) {};
  const std::vector<TCase> Cases{
      {"3D: every point instead of the ribbon", true, Plain, {{10, 10}, {20, 30}, {30, 20}}, false},
      {"3D stairs: the corner first",
       true,
       [](TLineSeries* S) { S->SetStairs(true); },
       {{10, 10}, {20, 10}, {20, 30}, {30, 30}, {30, 20}},
       false},
      {"3D inverted stairs: the corner at the earlier point",
       true,
       [](TLineSeries* S) {
         // From 10,10 to 20,30 plain stairs go across first, through 20,10. Inverted ones go down
         // first, through 10,30. Inverting is set on top of the stairs, not instead of them.
         S->SetStairs(true);
         S->SetInvertedStairs(true);
       },
       {{10, 10}, {10, 30}, {20, 30}, {20, 20}, {30, 20}},
       false},
      {"2D: the first point only, the line drawn as usual", false, Plain, {{10, 10}}, true},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.SetView3D(K.View3D);
    auto* S = Add<TLineSeries>(C);
    K.Build(S);
    for (const auto& [X, Row] : std::vector<std::pair<int, int>>{{10, 10}, {20, 30}, {30, 20}})
      S->AddXY(X, C.Y(Row));
    TRecordingBlock Template(nullptr);
    S->Visuals()->SetTemplate(&Template);
    const QStringList Segments = C.Redraw();

    // The line feeds all its points to the one template, so it must not be copied for each point.
    // A series of points alone leaves this true.
    EXPECT_FALSE(Template.IsCloneable);
    EXPECT_EQ(S->Visuals()->Count(), 0); // no clones
    // Fatal, since entries 0 and 1 are read next. The path proper starts at entry 2.
    ASSERT_GE(Template.Log.size(), 2);
    EXPECT_TRUE(Template.Log[0].startsWith(QStringLiteral("Draw ")));
    EXPECT_EQ(Template.Log[1], QStringLiteral("ClearPath"));
    // A block counts Y upwards from the bottom of the chart, so row 30 in a chart 200 high becomes
    // 170.
    QStringList Expected;
    for (const auto& [X, Y] : K.Path)
      Expected << PathPoint(static_cast<float>(X), static_cast<float>(C.ChartHeight() - Y));
    EXPECT_EQ(Template.Log.mid(2), Expected);
    // Placed over the series: first to last point, largest to smallest value.
    EXPECT_EQ(Placed(Template), Placed(TRect{10, 10, 30, 30}, S->StartZ, S->EndZ, C.ChartHeight()));
    EXPECT_EQ(!Segments.isEmpty(), K.SegmentsDrawn);
    EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Plane3D")).isEmpty());
  }
}

TEST(VisualBlocks, PointsAloneCloneTheTemplateAndFeedItNothing)
{
  TPixelChart C;
  C.SetView3D(true);
  C.Canvas->SupportsID = true;
  auto* S = Add<TPointSeries>(C);
  for (int X : {10, 20, 30})
    S->AddXY(X, C.Y(X));
  TRecordingBlock Template(nullptr);
  S->Visuals()->SetTemplate(&Template);
  C.Redraw();
  // The template only serves as the model here: it is neither drawn nor given a path, and the
  // three points get a clone each.
  EXPECT_TRUE(Template.Log.isEmpty());
  EXPECT_TRUE(Template.IsCloneable);
  EXPECT_EQ(S->Visuals()->Count(), 3);
}

TEST(VisualBlocks, TemplatePathTakesThePointColours)
{
  TPixelChart C;
  C.SetView3D(true);
  auto* S = Add<TLineSeries>(C);
  S->AddXY(10, C.Y(10), QString(), 0x112233);
  S->AddXY(20, C.Y(30));
  TRecordingBlock Template(nullptr);
  S->Visuals()->SetTemplate(&Template);
  C.Redraw();
  const float H = static_cast<float>(C.ChartHeight());
  // The second point has no colour of its own and is passed on as clDefault, not as the colour of
  // the series.
  EXPECT_EQ(Template.Log.mid(2), (QStringList{PathPoint(10, H - 10, 0x112233), PathPoint(20, H - 30)}));

  // Each point in its palette colour when the series colours each point.
  S->SetColorEachPoint(true);
  // Emptied so that the entries of the second drawing start at 0 again and mid(2) still skips the
  // two before the path.
  Template.Log.clear();
  C.Redraw();
  // A colour given to a point wins over the palette: the first point keeps 0x112233 and only the
  // second takes palette colour 1.
  EXPECT_EQ(Template.Log.mid(2),
            (QStringList{PathPoint(10, H - 10, 0x112233), PathPoint(20, H - 30, C.GetDefaultColor(1))}));
}

TEST(VisualBlocks, AVisualPointerIsItsPointsBlock)
{
  TPixelChart C;
  auto* S = Add<TPointSeries>(C);
  S->Pointer()->SetStyle(psVisual);
  S->Pointer()->SetHorizSize(3);
  S->Pointer()->SetVertSize(5);
  S->SetTransparency(20);
  for (const auto& [X, Row] : std::vector<std::pair<int, int>>{{10, 10}, {20, 30}, {30, 20}})
    S->AddXY(X, C.Y(Row), QString(), 0x0000FF);
  TRecordingBlock Block(nullptr);
  // Only the middle point gets a block; the first and last show what happens without one.
  S->Visuals()->SetVisual(1, &Block);
  C.Canvas->Log.clear();
  C.Redraw();

  ASSERT_EQ(Block.Log.size(), 1);
  // The colour 0x0000FF is logged as #ff and the transparency of 20 as T20, so both reach the
  // block.
  EXPECT_TRUE(Block.Log[0].endsWith(QStringLiteral("#ff T20"))) << Block.Log[0].toStdString();
  EXPECT_EQ(Block.DrawnPen, S->Pen());
  EXPECT_EQ(Block.DrawnBrush, S->Brush());
  // The point lies at 20,30. The sizes 3 and 5 count to each side of it, which gives 17..23 by
  // 25..35.
  EXPECT_EQ(Placed(Block), Placed(TRect{17, 25, 23, 35}, S->StartZ, S->EndZ, C.ChartHeight()));
  // Points without a block draw no pointer at all: the canvas sees what it
  // sees with pointers of no shape.
  const QStringList Visual = C.Canvas->Log;
  S->Pointer()->SetStyle(psNothing);
  C.Redraw();
  EXPECT_EQ(C.Canvas->Log, Visual);
  // The counter-check: a pointer with a real shape changes the log, so the equality above is not
  // met by a log that ignores pointers.
  S->Pointer()->SetStyle(psRectangle);
  C.Redraw();
  EXPECT_NE(C.Canvas->Log, Visual);
}

TEST(VisualBlocks, ABarWithABlockIsDrawnByIt)
{
  TPixelChart C;
  auto* S = Add<TBarSeries>(C);
  S->AddXY(10, C.Y(10));
  S->AddXY(20, C.Y(30));
  // The lambda runs at once and gives the number of canvas calls with both bars drawn the usual
  // way, as the measure for the comparison at the end.
  const int Bars = [&] {
    C.Redraw();
    return static_cast<int>(C.Canvas->Log.size());
  }();
  TRecordingBlock Block(nullptr);
  S->Visuals()->SetVisual(0, &Block);
  C.Redraw();
  ASSERT_EQ(Block.Log.size(), 1);
  EXPECT_EQ(Block.DrawnPen, S->BarPen());
  EXPECT_EQ(Block.DrawnBrush, S->BarBrush());
  // The bounds are asked of the series, so the test holds whatever width the bars get.
  EXPECT_EQ(Placed(Block), Placed(S->CalcBarBounds(0), S->StartZ, S->EndZ, C.ChartHeight()));
  EXPECT_LT(static_cast<int>(C.Canvas->Log.size()), Bars); // the bar itself was not drawn
}

TEST(VisualBlocks, A3DSliceWithABlockLeavesItToTheBlock)
{
  TPixelChart C;
  C.SetView3D(true);
  auto* S = Add<TPieSeries>(C);
  for (double V : {1, 2, 3})
    S->Add(V);
  C.Redraw();
  const qsizetype Slices = C.Canvas->Calls(QStringLiteral("Pie3D")).size();
  // Fatal, as the comparison below only makes sense when each of the three slices starts out with
  // one Pie3D call.
  ASSERT_EQ(Slices, 3);
  TRecordingBlock Block(nullptr);
  S->Visuals()->SetVisual(2, &Block);
  C.Redraw();
  // One call fewer: the slice with the block is left out and the other two are still drawn by the
  // canvas.
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Pie3D")).size(), Slices - 1);
}
