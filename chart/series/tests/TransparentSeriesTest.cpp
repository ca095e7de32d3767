// A translucent series must leave the canvas opaque for what is drawn after
// it. The anti-aliased canvas blends by itself and hands back no blend
// object, so a series that ended its blending only when it held one left
// every later series, mark and legend faded.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/ChartShape.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TTranslucentKind {
  const char* Name;
  // Adds a ready series to the given chart. Every kind is an instance of one template with the
  // same signature, so all fit into one table.
  std::function<TChartSeries*(TChart&)> Make;
};

template <class S>
TChartSeries* MakeTranslucentSeries(TChart& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  Series->FillSampleValues(6);
  // Marks are shown so that the series has texts to draw besides its see-through shapes.
  Series->Marks()->SetVisible(true);
  Series->SetTransparency(50);
  return Series;
}

} // namespace

TEST(TranslucentSeries, LeaveTheCanvasOpaqueForWhatFollows)
{
  const TTranslucentKind Kinds[] = {
      {"bar", MakeTranslucentSeries<TBarSeries>},     {"horizontal bar", MakeTranslucentSeries<THorizBarSeries>},
      {"line", MakeTranslucentSeries<TLineSeries>},   {"area", MakeTranslucentSeries<TAreaSeries>},
      {"point", MakeTranslucentSeries<TPointSeries>}, {"fast line", MakeTranslucentSeries<TFastLineSeries>},
      {"shape", MakeTranslucentSeries<TChartShape>},  {"arrow", MakeTranslucentSeries<TArrowSeries>},
      {"gantt", MakeTranslucentSeries<TGanttSeries>}, {"bubble", MakeTranslucentSeries<TBubbleSeries>},
      {"pie", MakeTranslucentSeries<TPieSeries>},
  };
  for (const TTranslucentKind& K : Kinds) {
    // Eleven kinds on two canvases, in 2D and in 3D, make 44 charts. Each gets a new chart and
    // canvas, so a state left by one case cannot reach the next.
    for (const bool AntiAliased : {false, true}) {
      for (const bool In3D : {false, true}) {
        SCOPED_TRACE(testing::Message() << K.Name << (AntiAliased ? ", anti-aliased" : ", aliased")
                                        << (In3D ? ", 3D" : ", 2D"));
        TImageTChart C;
        if (AntiAliased)
          C.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
        else
          C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
        C.SetView3D(In3D);
        C.Legend()->SetVisible(true);
        K.Make(C);
        C.Paint();
        // Asked once the whole chart is painted, so it tests the state the canvas is left in and
        // not the pixels.
        EXPECT_TRUE(C.InternalCanvas()->PaintsOpaque()) << "the canvas stays translucent after the series";
      }
    }
  }
}

TEST(TranslucentSeries, AnOpaqueSeriesAfterATranslucentOneKeepsItsOwnColour)
{
  for (const bool AntiAliased : {false, true}) {
    SCOPED_TRACE(AntiAliased ? "anti-aliased" : "aliased");
    TImageTChart C;
    if (AntiAliased)
      C.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
    else
      C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.SetView3D(false);
    // Added before the bars, because the test needs the translucent series to be painted first and
    // the opaque one after it.
    MakeTranslucentSeries<TAreaSeries>(C);
    auto* Opaque = new TBarSeries(&C);
    C.AddSeries(Opaque);
    Opaque->SetSeriesColor(clRed);
    // Without outline and marks, the red that is counted comes from the fill of the bar.
    Opaque->Pen()->SetVisible(false);
    Opaque->Marks()->SetVisible(false);
    Opaque->AddXY(2, 1000);
    C.Paint();
    // A lower bound instead of an exact area, so one limit serves both canvases although their
    // edge pixels can differ.
    EXPECT_GT(CountColor(C.Image, clRed), 200) << "the bar is drawn in its own colour, not faded";
  }
}
