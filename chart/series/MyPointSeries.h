#pragma once
// A point series that ties each point to the axes: before a point's
// pointer it draws, with LinesPen, a line from the vertical axis across to
// the point and one from the point down to the horizontal axis, so a
// pointer reads like a level on a scale.
//
// A new series draws diamonds, flat (no 3D pointer), with red lines of
// width 1. In 3D both lines lie at the series' front depth, whatever the
// pointer's depth.
//
// Published besides the point series' (default): LinesPen (red, width 1).
// Main thread only.
#include "chart/series/PointSeries.h"

#include <memory>

class TZuzPen;

class TMyPointSeries : public TPointSeries {
public:
  explicit TMyPointSeries(TComponent* AOwner);
  ~TMyPointSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // LinesPen only from another line point series, then the custom
  // series' formatting: a plain point series leaves LinesPen as it was.
  void AssignFormatting(TChartSeries* Source) override;

  TZuzPen* LinesPen() const { return FLinesPen.get(); }
  void SetLinesPen(TZuzPen* Value);

  void DrawValue(int32_t ValueIndex) override;

private:
  std::unique_ptr<TZuzPen> FLinesPen;
};
