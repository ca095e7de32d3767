#pragma once
// A picture drawn inside the chart behind the series (TChartImageTool),
// stretched over the value range of its series (or the visible axis area,
// or the chart rectangle), so that it follows the axes when they are
// zoomed or scrolled.
//
// Published: Active, Pen (hidden; the frame), Picture, Series.
// Main thread only.
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TZuzPicture;

class TChartImageTool : public TZuzCustomToolSeries {
public:
  explicit TChartImageTool(TComponent* AOwner);
  ~TChartImageTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // The picture from another image tool, then the series and element.
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  // Repaints.
  void SetSeries(TChartSeries* Value) override;

  TZuzPicture* Picture() const { return FPicture.get(); }
  // A copy of Value.
  void SetPicture(TZuzPicture* Value);

  // Where the picture goes: the series' value rectangle, the visible axis
  // area when the tool has no series but the chart active ones, else the
  // chart rectangle. Empty without a chart.
  TRect ImageRect() const;

private:
  void DrawImage();

  std::unique_ptr<TZuzPicture> FPicture;
};
