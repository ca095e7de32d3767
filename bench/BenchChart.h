#pragma once
// A chart that draws into an image of its own, so that a bench measures
// the drawing and nothing of a window.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "platform/Canvas.h"

#include <QImage>

#include <memory>

class TBenchImageChart : public TChart {
public:
  // Plain: the chart's own look. Flat: anti-aliased, in 2D, without a
  // legend, as the program's graph windows draw.
  enum TLook { Plain, Flat };
  TBenchImageChart(int Width, int Height, TLook Look, TComponent* AOwner = nullptr)
      : TChart(AOwner), Image(Width, Height, QImage::Format_RGB32)
  {
    SetBounds(0, 0, Width, Height);
    Canvas()->BindImage(&Image);
    if (Look == Flat) {
      SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
      SetView3D(false);
      Legend()->SetVisible(false);
    }
  }
  ~TBenchImageChart() override { Canvas()->Release(); }
  QImage Image;
};
