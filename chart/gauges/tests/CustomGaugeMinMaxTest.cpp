// The scale gauge base: its ranges (green first, red second, made again
// when deleted, later ones copying the first's format), the palette's line
// look, the hand, the borrowed axis' look and the arc band of a range.
#include "chart/gauges/CustomGaugeMinMax.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisPens.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/tests/GaugeTestSupport.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The scale gauge with its axis chosen like the linear gauge's, drawing
// nothing of its own.
class TProbeGauge : public TCustomGaugeMinMax {
public:
  using TCustomGaugeMinMax::TCustomGaugeMinMax;
  // Released here rather than left to the base class: once this destructor has finished, a virtual
  // call to Axis() no longer reaches the override below.
  ~TProbeGauge() override { ReleaseAxis(); }
  // Worked out on each call and not stored, so it follows SetHorizontal at once. A gauge without a
  // chart has no axis and gets null.
  TChartAxis* Axis() const override
  {
    return ParentChart() ? (Horizontal() ? GetHorizAxis() : GetVertAxis()) : nullptr;
  }
  using TCustomGaugeMinMax::DrawAxisMinorTick;
  using TCustomGaugeMinMax::DrawAxisTick;

protected:
  void DrawAxis() override {}
};

} // namespace

TEST(CustomGaugeMinMax, NewGaugeDefaults)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  EXPECT_EQ(G->Minimum(), 0);
  EXPECT_EQ(G->Maximum(), 100);
  EXPECT_TRUE(G->Horizontal());
  EXPECT_TRUE(G->AllowDrag());
  // Counted before GreenLine() and RedLine() are called, because those make missing ranges and
  // would hide an empty collection.
  ASSERT_EQ(G->Ranges()->Count(), 2);
  // Compares pointers: the green and red lines are no objects of their own but the formats of the
  // first two range items.
  EXPECT_EQ(G->GreenLine(), G->Ranges()->Get(0)->Format());
  EXPECT_EQ(G->RedLine(), G->Ranges()->Get(1)->Format());
  const struct {
    const char* Name;
    TGaugePointerRange* Range;
    TColor Start, Mid, End;
  } Lines[] = {{"green", G->GreenLine(), 0x646464, clNone, 0x1EC81E},
               {"red", G->RedLine(), 0x282864, clNone, 0x646464}};
  for (const auto& L : Lines) {
    SCOPED_TRACE(L.Name);
    EXPECT_EQ(L.Range->GaugeStyle(), gpColorLine);
    EXPECT_EQ(L.Range->VertSize(), 5);
    EXPECT_EQ(L.Range->Brush()->Style(), bsSolid);
    // The plain colour equals the gradient's end colour, so the table needs no column for it.
    EXPECT_EQ(L.Range->Color(), L.End);
    EXPECT_TRUE(L.Range->Gradient()->Visible());
    EXPECT_EQ(L.Range->Gradient()->Direction(), gdLeftRight);
    EXPECT_EQ(L.Range->Gradient()->StartColor(), L.Start);
    EXPECT_EQ(L.Range->Gradient()->MidColor(), L.Mid);
    EXPECT_EQ(L.Range->Gradient()->EndColor(), L.End);
  }
  EXPECT_EQ(G->Hand()->GaugeStyle(), gpHand);
  EXPECT_EQ(G->Hand()->Color(), TColor(0x0000FF));
  EXPECT_EQ(G->Hand()->Transparency(), 70);
  EXPECT_EQ(G->Hand()->Pen()->Color(), TColor(0x3C73C8)) << "palette entry 12";
  EXPECT_EQ(G->Ticks()->GaugeStyle(), gpTick);
  EXPECT_EQ(G->Ticks()->VertSize(), 10);
  EXPECT_EQ(G->Ticks()->Pen()->Color(), TColor(0x646464));
  EXPECT_EQ(G->MinorTicks()->GaugeStyle(), gpMinorTick);
  EXPECT_EQ(G->MinorTicks()->Pen()->Color(), TColor(0x646464));
}

TEST(CustomGaugeMinMax, RangesMadeAgainAndCopiedFromTheFirst)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  // Empties the collection so that the next call has to make the ranges again. Asking for red
  // alone also makes green, which keeps green at index 0 and red at index 1.
  G->Ranges()->Clear();
  TGaugePointerRange* Red = G->RedLine();
  ASSERT_EQ(G->Ranges()->Count(), 2) << "green made first, then red";
  // Ranges made again start with plain colours, not the palette's: 0x008000 here against 0x1EC81E
  // on a new gauge, and 0x0000FF against 0x646464 for red.
  EXPECT_EQ(G->Ranges()->Get(0)->Format()->Color(), TColor(0x008000));
  EXPECT_EQ(Red->Color(), TColor(0x0000FF));
  // Start and end are both 0, so a range made again covers nothing until it is given values.
  EXPECT_EQ(Red->StartValue(), 0);
  EXPECT_EQ(Red->EndValue(), 0);

  TGaugePointerRange* First = G->GreenLine();
  // Three settings are changed on the first range so that the copy shows on the third, which is
  // never given them itself.
  First->SetVertSize(9);
  First->Brush()->SetStyle(bsCross);
  First->SetSpiralled(false);
  TGaugeRange* Third = G->Ranges()->Add(10, 20, 0x123456);
  EXPECT_EQ(Third->Format()->VertSize(), 9);
  EXPECT_EQ(Third->Format()->Brush()->Style(), bsCross);
  EXPECT_FALSE(Third->Format()->Spiralled());
  // Values and colour come from the arguments of Add and not from the first range; the gradient's
  // start colour follows the argument too.
  EXPECT_EQ(Third->StartValue(), 10);
  EXPECT_EQ(Third->EndValue(), 20);
  EXPECT_EQ(Third->Format()->Color(), TColor(0x123456));
  EXPECT_EQ(Third->Format()->Gradient()->StartColor(), TColor(0x123456));
}

TEST(CustomGaugeMinMax, AxisLookAndOrientation)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  // A new gauge is horizontal, so the bottom axis is the one it borrows.
  TChartAxis* Bottom = C.BottomAxis();
  EXPECT_TRUE(Bottom->Axis()->Visible());
  EXPECT_TRUE(Bottom->Title()->Visible());
  EXPECT_TRUE(Bottom->Labels());
  EXPECT_EQ(Bottom->LabelsFont()->Color(), TColor(0x646464));
  EXPECT_EQ(Bottom->LabelsFont()->Style(), FontStyleBit(fsBold));
  EXPECT_EQ(Bottom->LabelsFont()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(Bottom->Title()->Font()->Color(), TColor(0x646464)) << "palette entry 21";
  // Captioned before the switch, as an axis title that was empty all along would pass the next
  // check without proving anything.
  Bottom->Title()->SetCaption(QStringLiteral("Speed"));
  G->SetHorizontal(false);
  EXPECT_EQ(Bottom->Title()->Caption(), QString()) << "the old axis' caption is emptied";
  EXPECT_TRUE(C.LeftAxis()->Title()->Visible()) << "the new axis gets the look";
  C.LeftAxis()->Title()->SetCaption(QStringLiteral("Depth"));
  // The gauge goes before the chart does, so the axis is still there to be looked at. The gauge
  // has borrowed the axis and does not own it.
  delete G;
  EXPECT_FALSE(C.LeftAxis()->Title()->Visible()) << "a gauge going gives its axis' title up";
  EXPECT_EQ(C.LeftAxis()->Title()->Caption(), QString()) << "and empties its caption";
}

TEST(CustomGaugeMinMax, ArcBand)
{
  const struct {
    const char* Name;
    double Start, End;
    bool Spiralled;
    // Two points for each whole degree of the span, one on the outer and one on the inner edge: 90
    // degrees give 2 * 90 = 180 and 2 degrees give 2 * 2 = 4. The closing angle gets no point, and
    // spiralling changes the inner edge's place but not the count.
    int Points;
  } Cases[] = {
      {"a quarter: 90 outer and 90 inner points", 0, 90, true, 180},
      {"plain band", 0, 90, false, 180},
      {"backwards span counts as positive", 90, 0, true, 180},
      {"under 2 degrees: nothing", 10, 11.4, true, 0},
      {"2 degrees", 10, 12, false, 4},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TProbeGauge>(C);
    TGaugePointerRange* R = G->GreenLine();
    R->SetSpiralled(K.Spiralled);
    // Cleared after the gauge is set up, so the log holds just what this Draw leaves.
    C.Canvas->Log.clear();
    R->Draw(K.Start, K.End, TRect{0, 0, 200, 100});
    const QStringList Polygons = C.Canvas->Calls(QStringLiteral("PolygonFloat"));
    if (K.Points == 0) {
      EXPECT_TRUE(Polygons.isEmpty());
    } else {
      // The whole list is compared, so a second polygon would fail as well as a wrong point count.
      EXPECT_EQ(Polygons, QStringList{QStringLiteral("PolygonFloat(%1)").arg(K.Points)});
    }
  }
}

// Where the band's corners fall (outer edge from the start angle plus 90,
// inner edge back), and the gradient angle it takes. Expected values
// computed apart from the program from the band's rule.
TEST(CustomGaugeMinMax, ArcBandGeometry)
{
  // The recording canvas logs a polygon's point count, as the test above shows, but the corners
  // are needed here. This one keeps a copy of the points, then lets the base log the call as
  // usual.
  struct TPolygonCanvas : TRecordingCanvas {
    void PolygonFloat(std::span<const TPointFloat> P) override
    {
      // Copied because a span does not own its points. A later polygon would replace these, so
      // Points holds the last one drawn.
      Points.assign(P.begin(), P.end());
      TRecordingCanvas::PolygonFloat(P);
    }
    std::vector<TPointFloat> Points;
  };
  const struct {
    const char* Name;
    double Start, End;
    TRect Rect;
    bool Spiralled;
    // First row: centre (100, 50), radius 50. The outer edge starts at 0 + 90 = 90 degrees, (100,
    // 100), and its last point is at 179 degrees, (100 - 49.992, 50 + 0.873). The inner edge
    // begins at that same 179 degrees with radius 45 and runs back to 90, ending at (100, 95). In
    // the spiralled row the inner radius varies instead: the band is about 7.2 thick at 179
    // degrees and 3.8 at 90.
    TPointFloat FirstOuter, LastOuter, FirstInner, LastInner;
    // In the last row the angles act as whole degrees, 10.4 as 10 and 100.2 as 100, so the points
    // run from 100 to 189 degrees. The centre is (100, 50) by integer halves while the radius
    // keeps its fraction, 50.5: x of the first point is 100 - 50.5 * 0.1736 = 91.231. The gradient
    // angle fits the same whole degree, 10 - 90 = -80.
    int GradientAngle;
  } Cases[] = {
      {"plain: 5 pixels inside a radius of 50",
       0,
       90,
       {0, 0, 200, 100},
       false,
       {100, 100},
       {50.008f, 50.873f},
       {55.007f, 50.785f},
       {100, 95},
       -90},
      {"spiralled: thinner at 90 degrees than at 179",
       0,
       90,
       {0, 0, 200, 100},
       true,
       {100, 100},
       {50.008f, 50.873f},
       {57.237f, 50.746f},
       {100, 96.223f},
       -90},
      {"fractional angles, odd rectangle: centre by integer halves",
       10.4,
       100.2,
       {0, 0, 201, 101},
       true,
       {91.231f, 99.733f},
       {50.122f, 42.100f},
       {57.706f, 43.301f},
       {91.964f, 95.577f},
       -80},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Owned = std::make_unique<TPolygonCanvas>();
    // Taken before the move below, which leaves Owned null. The chart then holds the canvas, so
    // this pointer is good as long as C is, to the end of the loop's round.
    TPolygonCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* G = Add<TProbeGauge>(C);
    TGaugePointerRange* R = G->GreenLine();
    R->SetSpiralled(K.Spiralled);
    R->Draw(K.Start, K.End, K.Rect);
    // Stops the test before the indexes up to 179 are used on a shorter list.
    ASSERT_EQ(Canvas->Points.size(), 180u);
    // Points 0 to 89 are the outer edge and 90 to 179 the inner one, so these four are the ends of
    // the two edges. Indexes 89 and 90 share an angle, which is where the outline turns back.
    const struct {
      size_t Index;
      TPointFloat Expected;
    } Corners[] = {{0, K.FirstOuter}, {89, K.LastOuter}, {90, K.FirstInner}, {179, K.LastInner}};
    for (const auto& P : Corners) {
      SCOPED_TRACE(P.Index);
      // The expected values are written to three decimals, hence a tolerance of two thousandths.
      EXPECT_NEAR(Canvas->Points[P.Index].x, P.Expected.x, 2e-3);
      EXPECT_NEAR(Canvas->Points[P.Index].y, P.Expected.y, 2e-3);
    }
    EXPECT_EQ(R->Gradient()->Angle(), K.GradientAngle);
  }
}

TEST(CustomGaugeMinMax, TicksAndMinorTicks)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  C.Canvas->Log.clear();
  // The arguments are centre, plus and minus point of the inner end, then the same three of the
  // outer end. The centres (10, 0) and (10, 10) don't show in the polygon, and the other four are
  // ordered round the outline so that its sides don't cross.
  G->DrawAxisTick({10, 0}, {12, 0}, {8, 0}, {10, 10}, {12, 10}, {8, 10});
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")), QStringList{QStringLiteral("Polygon(12 10,8 10,8 0,12 0)")})
      << "outer plus, outer minus, inner minus, inner plus";
  G->Ticks()->SetVisible(false);
  // Without this second clearing the polygon of the visible tick would still be in the log and the
  // check for none would fail.
  C.Canvas->Log.clear();
  G->DrawAxisTick({10, 0}, {12, 0}, {8, 0}, {10, 10}, {12, 10}, {8, 10});
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Polygon(")).isEmpty()) << "hidden ticks draw nothing";
  C.Canvas->Log.clear();
  G->MinorTicks()->SetSize(2);
  // In its own role a minor tick is drawn as an ellipse; the check asks that there is one, not
  // where it lies.
  G->DrawAxisMinorTick({30, 5}, {30, 9});
  EXPECT_FALSE(C.Canvas->Calls(QStringLiteral("Ellipse")).isEmpty()) << C.Canvas->Log.join('\n').toStdString();
}

// Assign takes every scale setting of another scale gauge (values equal
// to another field's default on purpose), but not the orientation: that
// is the linear gauge's to copy.
TEST(CustomGaugeMinMax, AssignCopiesTheScaleButNotTheOrientation)
{
  TPixelChart C;
  auto* S = Add<TProbeGauge>(C);
  S->SetAllowDrag(false);
  S->SetMinimum(-40);
  S->SetMaximum(0);
  S->SetMinorDist(7);
  // Set to vertical because a new gauge is horizontal: the target's orientation can only be seen
  // to stay if the source's differs.
  S->SetHorizontal(false);
  S->AxisRanges()->Add(5, 6, 0x00AA00);
  // A third range beside the two a new gauge has, with a setting on its format, so that the copy
  // has to carry formats as well as values.
  S->Ranges()->Add(30, 60, 0x112233)->Format()->SetPosition(0);
  S->GreenLine()->SetSpiralled(false);
  S->RedLine()->SetEndValue(95);
  S->Hand()->SetColor(0x00FF00);
  S->MinorTicks()->SetGaugeStyle(gpCenter);
  S->Ticks()->SetVertSize(3);

  auto* D = Add<TProbeGauge>(C);
  D->Assign(S);
  EXPECT_FALSE(D->AllowDrag());
  EXPECT_EQ(D->Minimum(), -40);
  EXPECT_EQ(D->Maximum(), 0);
  EXPECT_EQ(D->MinorTickDistance(), 7);
  EXPECT_TRUE(D->Horizontal()) << "the orientation stays";
  // The axis ranges are a collection apart from the ranges and start empty, so this one can have
  // come from the source alone.
  ASSERT_EQ(D->AxisRanges()->Count(), 1);
  EXPECT_EQ(D->AxisRanges()->Get(0)->EndValue(), 6);
  // The target had two ranges of its own: three means they were replaced, where appending would
  // give 2 + 3 = 5.
  ASSERT_EQ(D->Ranges()->Count(), 3);
  EXPECT_FALSE(D->GreenLine()->Spiralled());
  EXPECT_EQ(D->RedLine()->EndValue(), 95);
  EXPECT_EQ(D->Ranges()->Get(2)->Format()->Position(), 0);
  EXPECT_EQ(D->Ranges()->Get(2)->Format()->Color(), TColor(0x112233));
  EXPECT_EQ(D->Hand()->Color(), TColor(0x00FF00));
  EXPECT_EQ(D->MinorTicks()->GaugeStyle(), gpCenter);
  EXPECT_EQ(D->Ticks()->VertSize(), 3);
  // The copied ranges draw on the gauge's chart.
  EXPECT_EQ(D->Ranges()->Get(2)->Format()->ParentChart(), &C);
  EXPECT_EQ(D->AxisRanges()->Get(0)->Format()->ParentChart(), &C);
}

// What the constructor gives the tick pointers: minor ticks are colourless
// 1 x 1 dots, ticks are 10 long with no fill.
TEST(CustomGaugeMinMax, TickPointersAsMade)
{
  // Made without a chart, so Axis() is null and what the constructor sets can be read by itself.
  TCustomGaugeMinMax* G = new TProbeGauge(nullptr);
  // With no owner given, the test has to delete the gauge. Deleting through the base pointer still
  // runs the probe's destructor, as that one overrides a virtual one.
  std::unique_ptr<TCustomGaugeMinMax> Own(G);
  EXPECT_EQ(G->MinorTicks()->Color(), clNone);
  EXPECT_EQ(G->MinorTicks()->HorizSize(), 1);
  EXPECT_EQ(G->MinorTicks()->VertSize(), 1);
  EXPECT_EQ(G->Ticks()->Brush()->Style(), bsClear);
  EXPECT_FALSE(G->ShowInLegend());
  EXPECT_TRUE(G->AxisRanges()->Count() == 0);
}

// A range item hands its values to its format and takes another item's
// format; anything that is not a range is refused.
TEST(CustomGaugeMinMax, RangeItems)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  TGaugeRange* Green = G->Ranges()->Get(0);
  Green->SetStartValue(12);
  Green->SetEndValue(34);
  EXPECT_EQ(G->GreenLine()->StartValue(), 12);
  EXPECT_EQ(G->GreenLine()->EndValue(), 34);
  TGaugeRange* Red = G->Ranges()->Get(1);
  // Takes the values along with the format: the end value of 34 was set on the green item alone.
  Red->Assign(Green);
  EXPECT_EQ(Red->Format()->EndValue(), 34);
  EXPECT_EQ(Red->Format()->Color(), G->GreenLine()->Color());
  // The hand is a pointer with a format's settings but no range item, so Assign throws instead of
  // copying part of it.
  EXPECT_ANY_THROW(Red->Assign(G->Hand()));
  // The first range added to an empty collection copies nothing.
  TGaugeRanges Fresh(G);
  TGaugeRange* First = Fresh.Add(1, 2, 0x0000FF);
  // Measured against a newly made pointer, not a fixed number. The gauge's own green line has the
  // palette's 5 where a plain pointer has 4, so this would catch a copy taken from the gauge's
  // ranges.
  EXPECT_EQ(First->Format()->VertSize(), TGaugePointerRange(G).VertSize());
  EXPECT_EQ(First->Format()->Color(), TColor(0x0000FF));
}

// Sample values lie on the scale; the gallery preview shrinks the labels.
TEST(CustomGaugeMinMax, SampleAndGalleryValues)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  G->SetMinimum(200);
  G->SetMaximum(203.4);
  // One flag for each value expected. The index V - 200 stays within 0 to 2 because the ASSERTs
  // before it leave the test otherwise.
  std::vector<bool> Seen(3, false);
  // The sample is random, so it is drawn often enough that missing one of three evenly likely
  // values is out of the question in practice.
  for (int I = 0; I < 200; ++I) {
    G->AddSampleValues(1);
    const double V = G->GetValue();
    ASSERT_GE(V, 200);
    ASSERT_LE(V, 202);
    ASSERT_EQ(V, std::floor(V));
    Seen[static_cast<size_t>(V - 200)] = true;
  }
  EXPECT_EQ(Seen, std::vector<bool>({true, true, true})) << "round(3.4) = 3: 200, 201 and 202";
  // Leaves a span of zero, where there is nothing to draw a random number from.
  G->SetMaximum(G->Minimum());
  G->AddSampleValues(1);
  EXPECT_EQ(G->GetValue(), 200) << "an empty scale gives its minimum";
  G->PrepareForGallery();
  EXPECT_EQ(C.BottomAxis()->LabelsFont()->Size(), 6);
  // The scale was 200 to 200 up to the call, so a value below 100 has to be the gallery's own and
  // not a sample left from before.
  EXPECT_GE(G->GetValue(), 0);
  EXPECT_LT(G->GetValue(), 100);
}

// The scale settings a user sets come back from a chart file as set, also
// where the value is another field's default (0, False); the borrowed
// axis keeps what the user gave it rather than the gauge look again.
TEST(CustomGaugeMinMax, ScaleSettingsComeBackFromAChartFile)
{
  // Set changes the gauge that is saved and Check looks at the one read back. The row with both
  // ranges deleted counts the collection instead of asking for GreenLine(), which would make the
  // ranges again and hide a loss. A failing ASSERT inside a Check leaves that function, and the
  // other rows still run.
  const struct {
    const char* Name;
    std::function<void(TCustomGaugeMinMax*)> Set, Check;
  } Rows[] = {
      {"no dragging, a scale below zero",
       [](TCustomGaugeMinMax* G) {
         G->SetAllowDrag(false);
         G->SetMinimum(-50);
         G->SetMaximum(0);
       },
       [](TCustomGaugeMinMax* G) {
         EXPECT_FALSE(G->AllowDrag());
         EXPECT_EQ(G->Minimum(), -50);
         // Zero is where a new gauge's minimum stands, while its maximum starts at 100: a file
         // that left out the zero would bring back 100.
         EXPECT_EQ(G->Maximum(), 0);
       }},
      {"minor ticks off the edge, ticks and minor ticks restyled",
       [](TCustomGaugeMinMax* G) {
         G->SetMinorDist(4);
         // 4 is a plain pointer's size: the ticks start at 10.
         G->Ticks()->SetVertSize(4);
         G->MinorTicks()->SetGaugeStyle(gpHand);
       },
       [](TCustomGaugeMinMax* G) {
         EXPECT_EQ(G->MinorTickDistance(), 4);
         EXPECT_EQ(G->Ticks()->VertSize(), 4);
         EXPECT_EQ(G->MinorTicks()->GaugeStyle(), gpHand);
       }},
      {"ranges: plain, at the edge, a third one",
       [](TCustomGaugeMinMax* G) {
         G->GreenLine()->SetSpiralled(false);
         G->GreenLine()->SetPosition(0);
         // A range made again starts with both values at 0, so 80 and 100 prove that the saved
         // ones were read.
         G->RedLine()->SetStartValue(80);
         G->RedLine()->SetEndValue(100);
         G->Ranges()->Add(40, 60, 0x00FFFF);
       },
       [](TCustomGaugeMinMax* G) {
         ASSERT_EQ(G->Ranges()->Count(), 3);
         EXPECT_FALSE(G->GreenLine()->Spiralled());
         EXPECT_EQ(G->GreenLine()->Position(), 0);
         EXPECT_EQ(G->RedLine()->StartValue(), 80);
         EXPECT_EQ(G->RedLine()->EndValue(), 100);
         EXPECT_EQ(G->Ranges()->Get(2)->StartValue(), 40);
         EXPECT_EQ(G->Ranges()->Get(2)->Format()->Color(), TColor(0x00FFFF));
       }},
      {"both ranges deleted", [](TCustomGaugeMinMax* G) { G->Ranges()->Clear(); },
       [](TCustomGaugeMinMax* G) { EXPECT_EQ(G->Ranges()->Count(), 0); }},
      {"axis labels the user recoloured and set plain",
       [](TCustomGaugeMinMax* G) {
         // The gauge gives these labels a grey, bold font when it takes the axis. If loading gave
         // that look again after the axis was read, both settings would be lost.
         G->Axis()->LabelsFont()->SetColor(0x0000FF);
         G->Axis()->LabelsFont()->SetStyle(0);
       },
       [](TCustomGaugeMinMax* G) {
         EXPECT_EQ(G->Axis()->LabelsFont()->Color(), TColor(0x0000FF));
         EXPECT_EQ(G->Axis()->LabelsFont()->Style(), 0);
       }},
      {"a vertical gauge whose axis title the user recoloured",
       [](TCustomGaugeMinMax* G) {
         // The orientation comes first: Axis() then means the left axis, and a switch made after
         // the caption was set would empty it.
         G->SetHorizontal(false);
         G->Axis()->Title()->Font()->SetColor(0x00FF00);
         G->Axis()->Title()->SetCaption(QStringLiteral("Depth"));
       },
       [](TCustomGaugeMinMax* G) {
         EXPECT_FALSE(G->Horizontal());
         EXPECT_EQ(G->Axis()->Title()->Font()->Color(), TColor(0x00FF00));
         EXPECT_EQ(G->Axis()->Title()->Caption(), QStringLiteral("Depth"));
       }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    // A new chart for each row, so no setting of an earlier row can satisfy a later Check.
    TImageTChart Read;
    GaugeReadBack(
        [&R](TImageTChart& Source) {
          auto* G = new TLinearGauge(&Source);
          // The chart is set before R.Set runs, because some rows reach the axis, and a gauge
          // borrows that from its chart.
          G->SetParentChart(&Source);
          R.Set(G);
        },
        Read);
    // Checked before GetSeries(0), which needs a series to give.
    ASSERT_EQ(Read.SeriesCount(), 1);
    auto* G = dynamic_cast<TCustomGaugeMinMax*>(Read.GetSeries(0));
    ASSERT_NE(G, nullptr);
    R.Check(G);
  }
}

// The ranges' gradients run along the scale: left to right on a
// horizontal gauge, bottom to top on a vertical one, when the palette is
// given.
TEST(CustomGaugeMinMax, PaletteGradientsFollowTheOrientation)
{
  for (const bool Horizontal : {true, false}) {
    SCOPED_TRACE(Horizontal ? "horizontal" : "vertical");
    TPixelChart C;
    auto* G = Add<TProbeGauge>(C);
    G->SetHorizontal(Horizontal);
    // The palette is given again after the orientation, since the direction is chosen at that
    // moment. A new gauge got its palette while horizontal, so without this call the vertical
    // round would not test the choice.
    G->SetGaugePalette(GaugeMinMaxPalette);
    for (TGaugePointerRange* R : {G->GreenLine(), G->RedLine()})
      EXPECT_EQ(R->Gradient()->Direction(), Horizontal ? gdLeftRight : gdBottomTop);
  }
}

// The points a minor tick hands its pointer: inner at P0, the plus and
// minus points half the horizontal size either side, the outer ones the
// vertical size further on; a minor tick drawn in the tick role shows
// them as its quadrilateral.
TEST(CustomGaugeMinMax, MinorTickPoints)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  // Its usual role draws an ellipse, which doesn't show the points; in the tick role they appear
  // as polygon corners.
  G->MinorTicks()->SetGaugeStyle(gpTick);
  G->MinorTicks()->SetHorizSize(5); // 5 div 2 = 2
  G->MinorTicks()->SetVertSize(6);
  C.Canvas->Log.clear();
  // Traced from P0 = (30, 5): half the horizontal size gives 30 + 2 = 32 and 30 - 2 = 28, and the
  // vertical size of 6 puts the outer pair at y = 5 + 6 = 11, beyond the 9 of the second point.
  G->DrawAxisMinorTick({30, 5}, {30, 9});
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")), QStringList{QStringLiteral("Polygon(32 11,28 11,28 5,32 5)")});
}
