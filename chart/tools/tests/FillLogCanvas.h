#pragma once
// Recording canvases for tools that fill and outline: the brush and pen
// taken, blending, and each polygon's size with the pen style it is drawn
// with, in order.
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"

// The recording canvas that notes the brush and pen taken, as colours.
class TPaintLogCanvas : public TRecordingCanvas {
public:
  void AssignBrush(TZuzBrush* B, TColor AColor, TColor ABack) override
  {
    TRecordingCanvas::AssignBrush(B, AColor, ABack);
    Rec("Brush", {double(AColor), double(ABack)});
  }
  void AssignVisiblePenColor(TZuzPen* P, TColor AColor) override
  {
    TRecordingCanvas::AssignVisiblePenColor(P, AColor);
    Rec("Pen", {double(AColor)});
  }
};

// Alpha support as asked.
class TFillLogCanvas : public TPaintLogCanvas {
public:
  explicit TFillLogCanvas(bool Alpha) { FSupportsAlpha = Alpha; }
  using TRecordingCanvas::Polyline;
  std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
  {
    Rec("BeginBlending", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(T)});
    return nullptr;
  }
  void EndBlending(std::unique_ptr<TZuzBlend>) override { Rec("EndBlending"); }
  void Polygon(std::span<const TPoint> P) override { Rec("Polygon", {double(P.size()), double(Pen()->Style())}); }
};

// Also notes the depth each polygon and polyline is drawn at, with its size.
class TDepthLogCanvas : public TFillLogCanvas {
public:
  TDepthLogCanvas() : TFillLogCanvas(false) {}
  using TFillLogCanvas::Polygon;
  using TFillLogCanvas::Polyline;
  void PolygonWithZ(std::span<const TPoint> P, int32_t Z) override
  {
    Rec("PolygonWithZ", {double(P.size()), double(Z)});
  }
  void Polyline(std::span<const TPoint> P, int32_t Z) override { Rec("PolylineWithZ", {double(P.size()), double(Z)}); }
};
