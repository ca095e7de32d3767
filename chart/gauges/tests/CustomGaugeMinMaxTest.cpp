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
#include "chart/series/tests/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The scale gauge with its axis chosen like the linear gauge's, drawing
// nothing of its own.
class TProbeGauge : public TCustomGaugeMinMax {
public:
  using TCustomGaugeMinMax::TCustomGaugeMinMax;
  ~TProbeGauge() override { ReleaseAxis(); }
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
  ASSERT_EQ(G->Ranges()->Count(), 2);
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
  G->Ranges()->Clear();
  TGaugePointerRange* Red = G->RedLine();
  ASSERT_EQ(G->Ranges()->Count(), 2) << "green made first, then red";
  EXPECT_EQ(G->Ranges()->Get(0)->Format()->Color(), TColor(0x008000));
  EXPECT_EQ(Red->Color(), TColor(0x0000FF));
  EXPECT_EQ(Red->StartValue(), 0);
  EXPECT_EQ(Red->EndValue(), 0);

  TGaugePointerRange* First = G->GreenLine();
  First->SetVertSize(9);
  First->Brush()->SetStyle(bsCross);
  First->SetSpiralled(false);
  TGaugeRange* Third = G->Ranges()->Add(10, 20, 0x123456);
  EXPECT_EQ(Third->Format()->VertSize(), 9);
  EXPECT_EQ(Third->Format()->Brush()->Style(), bsCross);
  EXPECT_FALSE(Third->Format()->Spiralled());
  EXPECT_EQ(Third->StartValue(), 10);
  EXPECT_EQ(Third->EndValue(), 20);
  EXPECT_EQ(Third->Format()->Color(), TColor(0x123456));
  EXPECT_EQ(Third->Format()->Gradient()->StartColor(), TColor(0x123456));
}

TEST(CustomGaugeMinMax, AxisLookAndOrientation)
{
  TPixelChart C;
  auto* G = Add<TProbeGauge>(C);
  TChartAxis* Bottom = C.BottomAxis();
  EXPECT_TRUE(Bottom->Axis()->Visible());
  EXPECT_TRUE(Bottom->Title()->Visible());
  EXPECT_TRUE(Bottom->Labels());
  EXPECT_EQ(Bottom->LabelsFont()->Color(), TColor(0x646464));
  EXPECT_EQ(Bottom->LabelsFont()->Style(), FontStyleBit(fsBold));
  Bottom->Title()->SetCaption(QStringLiteral("Speed"));
  G->SetHorizontal(false);
  EXPECT_EQ(Bottom->Title()->Caption(), QString()) << "the old axis' caption is emptied";
  EXPECT_TRUE(C.LeftAxis()->Title()->Visible()) << "the new axis gets the look";
  C.LeftAxis()->Title()->SetCaption(QStringLiteral("Depth"));
  delete G;
  EXPECT_FALSE(C.LeftAxis()->Title()->Visible()) << "a gauge going gives its axis' title up";
}

TEST(CustomGaugeMinMax, ArcBand)
{
  const struct {
    const char* Name;
    double Start, End;
    bool Spiralled;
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
    C.Canvas->Log.clear();
    R->Draw(K.Start, K.End, TRect{0, 0, 200, 100});
    const QStringList Polygons = C.Canvas->Calls(QStringLiteral("PolygonFloat"));
    if (K.Points == 0) {
      EXPECT_TRUE(Polygons.isEmpty());
    } else {
      EXPECT_EQ(Polygons, QStringList{QStringLiteral("PolygonFloat(%1)").arg(K.Points)});
    }
  }
}

// Where the band's corners fall (outer edge from the start angle plus 90,
// inner edge back), and the gradient angle it takes. Expected values
// computed apart from the program from the band's rule.
TEST(CustomGaugeMinMax, ArcBandGeometry)
{
  struct TPolygonCanvas : TRecordingCanvas {
    void PolygonFloat(std::span<const TPointFloat> P) override
    {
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
    TPointFloat FirstOuter, LastOuter, FirstInner, LastInner;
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
    TPolygonCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* G = Add<TProbeGauge>(C);
    TGaugePointerRange* R = G->GreenLine();
    R->SetSpiralled(K.Spiralled);
    R->Draw(K.Start, K.End, K.Rect);
    ASSERT_EQ(Canvas->Points.size(), 180u);
    const struct {
      size_t Index;
      TPointFloat Expected;
    } Corners[] = {{0, K.FirstOuter}, {89, K.LastOuter}, {90, K.FirstInner}, {179, K.LastInner}};
    for (const auto& P : Corners) {
      SCOPED_TRACE(P.Index);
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
  G->DrawAxisTick({10, 0}, {12, 0}, {8, 0}, {10, 10}, {12, 10}, {8, 10});
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")), QStringList{QStringLiteral("Polygon(12 10,8 10,8 0,12 0)")})
      << "outer plus, outer minus, inner minus, inner plus";
  G->Ticks()->SetVisible(false);
  C.Canvas->Log.clear();
  G->DrawAxisTick({10, 0}, {12, 0}, {8, 0}, {10, 10}, {12, 10}, {8, 10});
  EXPECT_TRUE(C.Canvas->Calls(QStringLiteral("Polygon(")).isEmpty()) << "hidden ticks draw nothing";
  C.Canvas->Log.clear();
  G->MinorTicks()->SetSize(2);
  G->DrawAxisMinorTick({30, 5}, {30, 9});
  EXPECT_FALSE(C.Canvas->Calls(QStringLiteral("Ellipse")).isEmpty()) << C.Canvas->Log.join('\n').toStdString();
}
