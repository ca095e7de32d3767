#pragma once
// A small clustering engine that knows nothing of charts: a tree of
// clusters, an abstract source of points (TClusterProvider) and three
// algorithms on one base — agglomerative hierarchical clustering with five
// linkage rules, k-means and QT (quality threshold) clustering — plus the
// Davies-Bouldin score of a result. TXYZDataProvider holds its points in
// an array and measures them with one of six distances; the chart's series
// provider (ClusteringTool.h) fills that array from a series.
//
// Every Execute frees the previous result: the root cluster it returns is
// owned by the algorithm object and its children are the clusters. A leaf's
// Data points into the provider's array, a cluster's Data is its own centre.
//
// Threads: Execute runs on the calling thread; with Threads of 2 or more
// on a machine of 2 or more processors the distance rows are computed on
// that many worker threads, each row by one worker, with the same result.
// The provider's distance routines must then not change shared state.
#include "platform/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TXYZData {
  double X = 0;
  double Y = 0;
  double Z = 0;
  // The point's index in its source, -1 for a point that is no source point
  // (a cluster's centre).
  int32_t Index = -1;
};

// A node of the cluster tree: its items are its member clusters.
class TCluster {
public:
  TCluster() = default;
  ~TCluster();
  TCluster(const TCluster&) = delete;
  TCluster& operator=(const TCluster&) = delete;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TCluster* Get(int32_t Index) const { return FItems[static_cast<size_t>(Index)].get(); }
  // A new member holding AData, appended: a point of the provider's (not
  // owned), or a record of its own.
  TCluster* AddItem(TXYZData* AData);
  TCluster* AddItem(std::unique_ptr<TXYZData> AData);
  // Appends an existing cluster as a member, taking it over.
  void Add(std::unique_ptr<TCluster> Item);
  // Takes member Index out of the list without freeing it.
  std::unique_ptr<TCluster> Extract(int32_t Index);
  // Replaces member Index, freeing nothing: the old member is handed back.
  std::unique_ptr<TCluster> Replace(int32_t Index, std::unique_ptr<TCluster> Item);
  // Frees and removes, in one sweep keeping the order of the rest, every
  // member Drop picks.
  void DeleteIf(const std::function<bool(const TCluster*)>& Drop);
  // Frees every member (and so their subtrees).
  void Clear();
  // A record of the cluster's own as its data.
  void SetData(std::unique_ptr<TXYZData> AData);
  bool OwnsData() const { return FOwnedData != nullptr; }

  // QT clustering's rest of unplaced points.
  bool Flag = false;
  TXYZData* Data = nullptr;

private:
  std::vector<std::unique_ptr<TCluster>> FItems;
  std::unique_ptr<TXYZData> FOwnedData;
};

// The source of the points to cluster.
class TClusterProvider {
public:
  virtual ~TClusterProvider() = default;
  virtual void BeginClustering() {}
  virtual float CalcDistanceData(int32_t Index1, int32_t Index2) const = 0;
  virtual float CalcDistanceData(const TCluster* A, const TCluster* B) const = 0;
  virtual float CalcDistanceData(int32_t Index, const TCluster* Cluster) const = 0;
  // A new record holding a copy of Data (all zero for nullptr) with Index
  // -1.
  virtual std::unique_ptr<TXYZData> CloneData(const TXYZData* Data) const = 0;
  virtual void EndClustering() {}
  virtual TXYZData* GetData(int32_t Index) = 0;
  // Sets the cluster's centre from its direct members.
  virtual void RecalcValues(TCluster* Cluster) const = 0;
  virtual int32_t SourceCount() = 0;
  std::unique_ptr<TXYZData> EmptyData() const { return CloneData(nullptr); }
};

enum TDistanceMethod : uint8_t { dmEuclidean, dmSquaredEuclidean, dmManhattan, dmMinkowski, dmSorensen, dmChebyshev };

// A provider over an array of points.
class TXYZDataProvider : public TClusterProvider {
public:
  TXYZDataProvider();
  float CalcDistanceData(int32_t Index1, int32_t Index2) const override;
  float CalcDistanceData(const TCluster* A, const TCluster* B) const override;
  float CalcDistanceData(int32_t Index, const TCluster* Cluster) const override;
  std::unique_ptr<TXYZData> CloneData(const TXYZData* Data) const override;
  TXYZData* GetData(int32_t Index) override { return &Source[static_cast<size_t>(Index)]; }
  // The centre becomes the mean of the direct members' data, 0 without
  // members.
  void RecalcValues(TCluster* Cluster) const override;
  int32_t SourceCount() override { return static_cast<int32_t>(Source.size()); }

  // The points to cluster; WithZ measures the third coordinate too.
  void SetPoints(std::vector<TXYZData> Points, bool WithZ);
  void FreeSource() { Source.clear(); }
  TDistanceMethod Distance() const { return FDistance; }
  void SetDistance(TDistanceMethod Value) { FDistance = Value; }
  // The Minkowski exponent; its reciprocal is kept with it. 0 raises
  // Exception "Minkowski Lambda cannot be zero" and keeps the old one.
  float Lambda() const { return FLambda; }
  void SetLambda(float Value);
  bool SeriesZ() const { return FSeriesZ; }
  // The distance between two points under the chosen measure.
  float Measure(const TXYZData& A, const TXYZData& B) const;

protected:
  std::vector<TXYZData> Source;
  bool FSeriesZ = false;

private:
  TDistanceMethod FDistance = dmEuclidean;
  float FLambda = 0;
  float ILambda = 0;
};

enum TLinkageMethod : uint8_t { lmNone, lmSingle, lmComplete, lmAverage, lmWard };

struct TClusterEvaluation {
  double DaviesBouldin = 0;
  double Dunn = 0;
};

class TBaseClustering : public TPersistent {
public:
  // The provider must not be nil and must outlive the algorithm.
  explicit TBaseClustering(TClusterProvider* AProvider);
  ~TBaseClustering() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  // Runs the algorithm; the root of the result (its members are the
  // clusters). The previous result is freed.
  virtual TCluster* Execute();
  // The root of the last result.
  TCluster* Clusters() const { return FClusters.get(); }
  static bool IsUndefined(const TCluster* Cluster) { return Cluster->Flag; }
  // The distance between two clusters under the linkage rule.
  float CalcDistance(const TCluster* A, const TCluster* B) const;
  // The Davies-Bouldin score of ACluster's members (Dunn is always 0).
  static TClusterEvaluation Evaluation(TClusterProvider* AProvider, const TCluster* ACluster);

  TLinkageMethod Linkage() const { return FLinkage; }
  void SetLinkage(TLinkageMethod Value) { FLinkage = Value; }
  TClusterProvider* Provider() const { return FProvider; }

  // Worker threads for the distance rows (1: none).
  int32_t Threads = 1;

protected:
  // Ends the run started by Execute.
  void EndExecute();
  // Runs Body for every row 0 .. Rows - 1, on Threads workers when asked
  // and the machine has the processors.
  void ForEachRow(int32_t Rows, const std::function<void(int32_t)>& Body) const;
  // The upper triangle of point distances: row i holds at j > i the
  // distance between i and j.
  void BuildMatrix();

  int32_t FSourceCount = 0;
  std::vector<std::vector<float>> Matrix;
  std::unique_ptr<TCluster> FClusters;

private:
  TClusterProvider* FProvider;
  TLinkageMethod FLinkage = lmNone;
};

class THierarchicalClustering : public TBaseClustering {
public:
  explicit THierarchicalClustering(TClusterProvider* AProvider);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TCluster* Execute() override;
  int32_t NumClusters() const { return FNumClusters; }
  void SetNumClusters(int32_t Value) { FNumClusters = Value; }

private:
  int32_t FNumClusters = 5;
};

class TKMeansClustering : public TBaseClustering {
public:
  explicit TKMeansClustering(TClusterProvider* AProvider);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TCluster* Execute() override;
  int32_t NumClusters() const { return FNumClusters; }
  void SetNumClusters(int32_t Value) { FNumClusters = Value; }
  int32_t MaxIterations() const { return FMaxIterations; }
  void SetMaxIterations(int32_t Value) { FMaxIterations = Value; }

private:
  int32_t FNumClusters = 5;
  int32_t FMaxIterations = 1000;
};

class TQTClustering : public TBaseClustering {
public:
  explicit TQTClustering(TClusterProvider* AProvider);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TCluster* Execute() override;
  int32_t MinCount() const { return FMinCount; }
  void SetMinCount(int32_t Value) { FMinCount = Value; }
  double MaxDiameter() const { return FMaxDiameter; }
  void SetMaxDiameter(double Value) { FMaxDiameter = Value; }

private:
  int32_t FMinCount = 1;
  double FMaxDiameter = 1.0;
};
