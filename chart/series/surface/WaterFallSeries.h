#pragma once
// A surface drawn as water fall: each grid row (the points of one Z) is a
// profile standing on the chart floor, with lines from its points down to
// the floor (WaterLines). Copying from any surface keeps the mode.
//
// Published (default): WaterFall (True), WaterLines, besides the
// surface's. Main thread only.
#include "chart/series/surface/SurfaceSeries.h"

class TWaterFallSeries : public TSurfaceSeries {
public:
  explicit TWaterFallSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  // The palette series' handling, then the chart's View3D := Is3D.
  void GalleryChanged3D(bool Is3D) override;
};
