#pragma once
// Groups the points of one series into clusters (TClusteringTool): k-means,
// hierarchical or QT clustering of the engine (ZuzClustering.h) over the
// series' X, Y and, when it has a third value list, Z values. The points
// take their cluster's colour; after the chart is drawn each cluster shows
// its bounding shape (the convex hull in 2D, a cube in 3D), its centre and
// its centroid. Clustering runs only on Execute; drawing shows the last
// result, which a change of series clears.
//
// Published (default): ColorEach (True), Distance (dmEuclidean), Linkage
// (lmNone, set on all three algorithms), Method (cmKMeans),
// MinkowskiLambda (3), Hierarchical, KMeans, QTClustering (read-only),
// Centers (red circles) and Centroids (lime circles), both hidden,
// ShowBounds (True), Transparency (75), Series, Brush (white), Pen.
// Main thread only; the engine may use worker threads inside Execute.
#include "chart/core/ZuzCustomTool.h"
#include "chart/tools/ZuzClustering.h"
#include "platform/GraphicsTypes.h"

#include <functional>
#include <memory>

class TSeriesPointer;

// The points of a chart series as the engine's source.
class TSeriesProvider : public TXYZDataProvider {
public:
  TSeriesProvider();
  // The series' point count; the points are fetched again when it differs
  // from the copy's (changed values at the same count are not).
  int32_t SourceCount() override;
  TChartSeries* Series() const { return FSeries; }
  // Stores the series and copies its points, when it changed.
  void SetSeries(TChartSeries* Value);
  // Copies the series' points: X, Y and, with a third value list, Z.
  void FillData();
  // Called before the points are copied again: results whose leaves point
  // into the old copy must let go of them.
  std::function<void()> OnRefill;

private:
  TChartSeries* FSeries = nullptr;
};

enum TClusteringMethod : uint8_t { cmKMeans, cmHierarchical, cmQT };

struct TClusterStats {
  double CoVariance = 0;
  double Correlation = 0;
  double SumOfSquares = 0;
};

class TClusteringTool : public TZuzCustomToolSeries {
public:
  explicit TClusteringTool(TComponent* AOwner);
  ~TClusteringTool() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  String Description() const override;
  String LongDescription() const override;
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  // Clears the results too when the series changes.
  void SetSeries(TChartSeries* Value) override;
  // A freed series is a change of series: the results and the provider's
  // hold on it go with it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Clusters the series with the chosen method; the root of the result.
  TCluster* Execute();
  // The root of the chosen method's last result.
  TCluster* Clusters() const;
  // Frees every method's result and the copy of the points.
  void Clear();
  // Gives every point of the series the series' colour again.
  void ResetColors();
  // Colours the points of every cluster under Root with the chart's
  // default colour of its position.
  void Colorize(TCluster* Root);
  static TXYZData Data(const TCluster* ACluster) { return *ACluster->Data; }
  // The screen positions of the series points under ACluster.
  void GetClusterPoints(const TCluster* ACluster, TPointArray& Points) const;
  TPointFloat GetHullCentroid(const TCluster* ACluster) const;
  TPointFloat GetClusterCenter(const TCluster* ACluster) const;
  // Co-variance, correlation and the sum of squared distances of the
  // cluster's points from its centre.
  TClusterStats GetStats(const TCluster* ACluster) const;

  bool ColorEach() const { return FColorEach; }
  void SetColorEach(bool Value);
  TDistanceMethod Distance() const;
  void SetDistance(TDistanceMethod Value);
  TLinkageMethod Linkage() const;
  void SetLinkage(TLinkageMethod Value);
  TClusteringMethod Method() const { return FMethod; }
  void SetMethod(TClusteringMethod Value);
  float MinkowskiLambda() const;
  void SetMinkowskiLambda(float Value);
  THierarchicalClustering* Hierarchical() const { return FHierarchical.get(); }
  TKMeansClustering* KMeans() const { return FKMeans.get(); }
  TQTClustering* QTClustering() const { return FQTClustering.get(); }
  TSeriesPointer* Centers() const { return FCenters.get(); }
  void SetCenters(TSeriesPointer* Value);
  TSeriesPointer* Centroids() const { return FCentroids.get(); }
  void SetCentroids(TSeriesPointer* Value);
  bool ShowBounds() const { return FBoundings; }
  void SetShowBounds(bool Value);
  TZuzTransparency Transparency() const { return FTransp; }
  void SetTransparency(TZuzTransparency Value);
  TSeriesProvider* Provider() const { return FProvider.get(); }

protected:
  // The pointers draw on the tool's chart, whenever it is given, moved or
  // freed.
  void ParentStored() override;

private:
  TBaseClustering* Algorithm() const;
  void ClearResults();
  void DrawCluster2D(const TCluster* C);
  void DrawCluster3D(const TCluster* C);

  bool FBoundings = true;
  std::unique_ptr<TSeriesPointer> FCenters;
  std::unique_ptr<TSeriesPointer> FCentroids;
  bool FColorEach = true;
  TClusteringMethod FMethod = cmKMeans;
  std::unique_ptr<TSeriesProvider> FProvider;
  TZuzTransparency FTransp = 75;
  std::unique_ptr<THierarchicalClustering> FHierarchical;
  std::unique_ptr<TKMeansClustering> FKMeans;
  std::unique_ptr<TQTClustering> FQTClustering;
};
