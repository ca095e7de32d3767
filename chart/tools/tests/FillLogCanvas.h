#pragma once
// The recording canvas that also notes blending, the brush and pen taken
// and each polygon's size with the pen style it is drawn with: what a tool
// filling an area does, in order.
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"

// Alpha support as asked.
class TFillLogCanvas : public TRecordingCanvas {
public:
  explicit TFillLogCanvas(bool Alpha) { FSupportsAlpha = Alpha; }
  using TRecordingCanvas::Polyline;
  std::unique_ptr<TZuzBlend> BeginBlending(const TRect& R, TZuzTransparency T) override
  {
    Rec("BeginBlending", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(T)});
    return nullptr;
  }
  void EndBlending(std::unique_ptr<TZuzBlend>) override { Rec("EndBlending"); }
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
  void Polygon(std::span<const TPoint> P) override { Rec("Polygon", {double(P.size()), double(Pen()->Style())}); }
};
