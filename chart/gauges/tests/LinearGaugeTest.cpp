// The linear gauge: where the scale, ticks, labels, ranges, value bar and
// peak marker fall, horizontal and vertical, and the scales that have no
// extent or whose increment is too fine to draw.
#include "chart/gauges/LinearGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ZuzShape.h"
#include "chart/core/ChartAxis.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/io/ChartFile.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

// The label texts in drawing order.
QStringList LinearLabels(const TPixelChart& C)
{
  QStringList L;
  for (const QString& Call : C.Canvas->Calls(QStringLiteral("TextOut(")))
    L << Call.section(QLatin1Char(','), 2).chopped(1);
  return L;
}

TLinearGauge* DrawnLinear(TPixelChart& C, bool Horizontal, double Value)
{
  auto* G = Add<TLinearGauge>(C);
  G->SetHorizontal(Horizontal);
  G->SetValue(Value);
  C.Canvas->Log.clear();
  C.Draw();
  return G;
}

} // namespace

TEST(LinearGauge, ScaleTicksLabelsRangesAndBar)
{
  // The chart rectangle is (1,1)-(299,199); the gauge's slot gives up 3
  // pixels at the bottom: (1,1)-(299,196).
  const struct {
    const char* Name;
    bool Horizontal;
    TRect Scale;
    QStringList Labels;
    QString FirstTick, Green, Bar, Peak;
  } Cases[] = {
      {"horizontal: 80 % of the width, centred, 10 high",
       true,
       {31, 93, 269, 103},
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
       "Polygon(33 103,29 103,29 93,33 93)",
       "Rectangle(31,105,126,110)",
       "Rectangle(31,93,152,104)",
       "Polygon(265 108,273 108,269 98)"},
      {"vertical: labels from the maximum at the top",
       false,
       {145, 20, 155, 176},
       {"100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "0"},
       "Polygon(155 22,155 18,145 18,145 22)",
       "Rectangle(157,114,162,176)",
       "Rectangle(145,98,156,177)",
       ""},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    TLinearGauge* G = DrawnLinear(C, K.Horizontal, 50);
    EXPECT_EQ(G->AxisRect(), K.Scale);
    EXPECT_EQ(LinearLabels(C), K.Labels);
    const QStringList Polygons = C.Canvas->Calls(QStringLiteral("Polygon("));
    ASSERT_FALSE(Polygons.isEmpty());
    EXPECT_EQ(Polygons.front(), K.FirstTick);
    const QStringList Rects = C.Canvas->Calls(QStringLiteral("Rectangle("));
    EXPECT_TRUE(Rects.contains(K.Green)) << Rects.join(' ').toStdString();
    EXPECT_TRUE(Rects.contains(K.Bar)) << Rects.join(' ').toStdString();
    if (!K.Peak.isEmpty()) {
      EXPECT_EQ(Polygons.back(), K.Peak);
    }
    EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Ellipse(")).size(), 30) << "three minor ticks between labels";
  }
}

TEST(LinearGauge, PeakMarker)
{
  TPixelChart C;
  TLinearGauge* G = DrawnLinear(C, true, 50);
  EXPECT_EQ(G->MaxValue(), 100) << "starts at the scale's end";
  EXPECT_EQ(G->ValuePixels(G->MaxValue()), 238);
  G->SetValue(120);
  G->SetValue(10);
  EXPECT_EQ(G->MaxValue(), 120) << "raised, and kept when the value falls";
  C.Canvas->Log.clear();
  C.Draw();
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")).back(), QStringLiteral("Polygon(313 108,321 108,317 98)"))
      << "beyond the scale's end (31 + 286)";
}

TEST(LinearGauge, ScalesWithoutExtentOrWithTooFineIncrements)
{
  const struct {
    const char* Name;
    double Min, Max, Increment, Value;
    int MaxTicks;
    bool Bar;
    bool Vertical = false;
  } Cases[] = {
      {"maximum equal to minimum", 50, 50, 0, 50, 0, false},
      {"maximum equal to minimum, value elsewhere", 50, 50, 0, 70, 0, false},
      {"value at the minimum: no bar", 0, 100, 10, 0, 11, false},
      {"an increment far below a pixel", 0, 1e9, 1e-6, 5e8, 239, true},
      // 5000 is lost in the rounding of 1e20 (its neighbours lie 16384 apart).
      {"an increment lost in the rounding of a huge minimum", 1e20, 1e20 + 1e6, 5000, 1e20, 1, false},
      {"the same, vertical", 1e20, 1e20 + 1e6, 5000, 1e20, 1, false, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TLinearGauge>(C);
    G->SetHorizontal(!K.Vertical);
    G->SetMinimum(K.Min);
    G->SetMaximum(K.Max);
    G->Axis()->SetIncrement(K.Increment);
    G->SetValue(K.Value);
    C.Canvas->Log.clear();
    C.Draw();
    // Ticks are the quadrilaterals; the last polygon is the peak marker.
    const auto Ticks = C.Canvas->Calls(QStringLiteral("Polygon(")).size() - 1;
    EXPECT_LE(Ticks, K.MaxTicks);
    if (K.MaxTicks == 0) {
      EXPECT_EQ(Ticks, 0);
    }
    const bool Bar = C.Canvas->Calls(QStringLiteral("Rectangle(31,93,")).size() > 0;
    EXPECT_EQ(Bar, K.Bar);
  }
}

// The scale area is measured only while the borrowed axis shows: a gauge
// whose axis was hidden from the start has no area for its ranges, value
// bar and peak marker, and puts none of them in the chart's corner.
TEST(LinearGauge, HiddenAxisFromTheStartDrawsNothingOnTheScale)
{
  TPixelChart Empty;
  Empty.Canvas->Log.clear();
  Empty.Draw();
  const QStringList ChartRects = Empty.Canvas->Calls(QStringLiteral("Rectangle("));
  for (const bool Horizontal : {true, false}) {
    SCOPED_TRACE(Horizontal ? "horizontal" : "vertical");
    TPixelChart C;
    C.BottomAxis()->SetVisible(false);
    C.LeftAxis()->SetVisible(false);
    auto* G = Add<TLinearGauge>(C);
    G->SetHorizontal(Horizontal);
    G->SetValue(50);
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_EQ(G->AxisRect(), TRect{});
    EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Rectangle(")), ChartRects);
    EXPECT_EQ(C.Canvas->Calls(QStringLiteral("Polygon(")), QStringList());
  }
}

// The orientation turns the directions of what a pass draws: the value
// bar's gradient (shown only with UseValueColorPalette), the peak marker's
// point and the face's shading.
TEST(LinearGauge, OrientationTurnsTheDirections)
{
  const struct {
    const char* Name;
    bool Horizontal, ValuePalette;
    TGradientDirection Bar;
    TSeriesPointerStyle Peak;
    TGradientDirection Face;
  } Cases[] = {
      {"horizontal, value palette", true, true, gdLeftRight, psTriangle, gdTopBottom},
      {"vertical, value palette", false, true, gdBottomTop, psLeftTriangle, gdRightLeft},
      {"horizontal, plain bar", true, false, gdLeftRight, psTriangle, gdTopBottom},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TLinearGauge>(C);
    G->Face()->Gradient()->SetDirection(gdTopBottom);
    G->Hand()->Gradient()->SetDirection(gdTopBottom);
    G->Hand()->Gradient()->SetVisible(!K.ValuePalette);
    G->SetHorizontal(K.Horizontal);
    G->SetUseValuePalette(K.ValuePalette);
    G->SetValue(50);
    C.Draw();
    EXPECT_EQ(G->Hand()->Gradient()->Visible(), K.ValuePalette);
    if (K.ValuePalette) {
      EXPECT_EQ(G->Hand()->Gradient()->Direction(), K.Bar);
    }
    EXPECT_EQ(G->MaxValueIndicator()->Style(), K.Peak);
    EXPECT_EQ(G->Face()->Gradient()->Direction(), K.Face) << "a horizontal gauge leaves its face as it is";
  }
}

TEST(LinearGauge, GalleryEntries)
{
  TPixelChart C;
  auto* G = Add<TLinearGauge>(C);
  QStringList Entries;
  G->CreateSubGallery([&](const String& Name) { Entries << Name; });
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Normal"), QStringLiteral("Vertical")}));
  G->Axis()->Title()->SetVisible(true);
  G->PrepareForGallery();
  EXPECT_FALSE(G->Axis()->Title()->Visible());
  EXPECT_EQ(G->Axis()->LabelsFont()->Size(), 6);
  EXPECT_GE(G->Value(), 0);
  EXPECT_LE(G->Value(), 99);
}

TEST(LinearGauge, SubGalleryAndCopy)
{
  TPixelChart C;
  auto* G = Add<TLinearGauge>(C);
  G->SetSubGallery(G, 1);
  EXPECT_FALSE(G->Horizontal());
  EXPECT_EQ(G->Axis(), C.LeftAxis());
  auto* H = Add<TLinearGauge>(C);
  // The orientation comes over as it stands: the title of the axis the
  // copy leaves keeps its caption.
  C.BottomAxis()->Title()->SetCaption(QStringLiteral("Speed"));
  G->SetUseValuePalette(true);
  G->SetMaximum(250);
  G->GreenLine()->SetEndValue(150);
  H->Assign(G);
  EXPECT_FALSE(H->Horizontal());
  EXPECT_EQ(C.BottomAxis()->Title()->Caption(), QStringLiteral("Speed"));
  EXPECT_TRUE(H->UseValueColorPalette());
  EXPECT_EQ(H->Maximum(), 250);
  EXPECT_EQ(H->GreenLine()->EndValue(), 150);
}

// A gauge keeps out of the legend unless asked in: either choice comes
// back from a chart file, for the scale gauges and the numeric one alike.
TEST(LinearGauge, ItsPlaceInTheLegendComesBackFromAChartFile)
{
  for (const bool Numeric : {false, true})
    for (const bool Shown : {true, false}) {
      SCOPED_TRACE(Numeric ? "numeric" : "linear");
      SCOPED_TRACE(Shown ? "shown" : "hidden");
      TBytesStream File;
      {
        TImageTChart C;
        TCustomGauge* G = Numeric ? static_cast<TCustomGauge*>(new TNumericGauge(&C)) : new TLinearGauge(&C);
        G->SetParentChart(&C);
        EXPECT_FALSE(G->ShowInLegend());
        G->SetShowInLegend(Shown);
        SaveChartToStream(&C, File);
      }
      File.SetPosition(0);
      TImageTChart D;
      LoadChartFromStream(&D, File);
      ASSERT_EQ(D.SeriesCount(), 1);
      EXPECT_EQ(D.GetSeries(0)->ShowInLegend(), Shown);
    }
}

// The scale area's shape is drawn grown by the axis pen's width on every
// side and shifted by half of it right and down when that pen shows; the
// minor tick dots sit half the scale's thickness less the pen's width in
// from its edge. The scale is (31,93)-(269,103) across, (145,20)-(155,176)
// upright, 10 wide, with 3 minor ticks every 10 of the 0..100 range.
TEST(LinearGauge, TheScaleAreaAndItsMinorTicksMakeRoomForTheAxisPen)
{
  const struct {
    const char* Name;
    bool Horizontal;
    bool PenVisible;
    QString Area, FirstDot;
  } Cases[] = {
      {"across, 3 pixel pen", true, true, "Rectangle(29,91,273,107)", "Ellipse(36,95,38,97)"},
      {"across, the pen hidden", true, false, "Rectangle(31,93,269,103)", "Ellipse(36,95,38,97)"},
      {"upright, 3 pixel pen", false, true, "Rectangle(143,18,159,180)", "Ellipse(147,23,149,25)"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TLinearGauge>(C);
    G->SetHorizontal(K.Horizontal);
    G->ValueArea()->SetTransparent(false);
    G->Axis()->Axis()->SetWidth(3);
    G->Axis()->Axis()->SetVisible(K.PenVisible);
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_TRUE(C.Canvas->Log.contains(K.Area))
        << C.Canvas->Calls(QStringLiteral("Rectangle(")).join(' ').toStdString();
    const QStringList Dots = C.Canvas->Calls(QStringLiteral("Ellipse("));
    ASSERT_FALSE(Dots.isEmpty());
    EXPECT_EQ(Dots.front(), K.FirstDot);
  }
}
