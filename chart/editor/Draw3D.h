#pragma once
// A chart panel without series on which its owner paints through OnPaint:
// the panel paints its background (colour, gradient, back image, bevels)
// and sets up the 3D projection, then the owner draws the content on the
// panel's canvas. The gradient editor's colour strip and the filters
// editor's preview are such panels.
#include "chart/core/CustomZuzPanelExtended.h"

#include <functional>

class TDraw3D;

using TDraw3DPaintEvent = std::function<void(TObject* Sender, const TRect& ARect)>;

class TDraw3D : public TCustomZuzPanelExtended {
public:
  explicit TDraw3D(TComponent* AOwner);
  ~TDraw3D() override;
  String ClassName() const override;

  // The background, the projection (3D width 100), then DoCustomPaint with
  // the canvas state reset before and after (unless IDontResetCanvas), the
  // zoom rectangle while zooming, and OnAfterDraw. AutoRepaint is off
  // during it and restored after.
  void InternalDraw(const TRect& UserRect) override;

  TDraw3DPaintEvent OnPaint;
  // When true the pen, brush and font the paint event leaves stay on the
  // canvas.
  bool IDontResetCanvas = false;

protected:
  // Fires OnPaint with the panel and ARect.
  virtual void DoCustomPaint(const TRect& ARect);
};
