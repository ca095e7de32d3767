#pragma once
// Geometry of source series:
//   cross points  where the lines of the output's first two sources cross,
//                 walking both X lists (assumed ascending) segment by
//                 segment; a crossing at a shared end point counts once
//                 per segment pair that reports it
//   perimeter     the convex hull of the source's points as a closed
//                 polygon, computed on the screen (so it needs a chart):
//                 the hull's corners and the first one again
//   centroid      the centre of the source's bounding box (not the mean),
//                 in single precision
// Main thread only.
#include "chart/core/ZuzFunction.h"

class TCrossPointsFunction : public TZuzFunction {
public:
  explicit TCrossPointsFunction(TComponent* AOwner);
  String ClassName() const override;
  // No editor of its own.
  String GetEditorClass() const override;
  // Two sample series of the same kind crossing each other, and a point
  // series of their crossings.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
};

class TPerimeterFunction : public TZuzFunction {
public:
  explicit TPerimeterFunction(TComponent* AOwner);
  String ClassName() const override;
  void AddPoints(TChartSeries* Source) override;
};

class TCentroidZuzFunction : public TZuzFunction {
public:
  using TZuzFunction::TZuzFunction;
  String ClassName() const override;
  const TClassInfo* GallerySource() const override;
  // A point output over 100 random points.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
};
