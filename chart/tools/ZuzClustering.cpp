/*
 * Groups points into clusters in three ways: merging the nearest pair again and again, moving
 * points between randomly chosen centres, or gathering the neighbours of the point that has most
 * of them. The base Execute empties the root cluster and reads the number of points; a derived
 * Execute calls it first, fills the root, calls EndExecute and returns the root, which the
 * clustering object still owns. Distances, point records and centres come from a provider. Leaves
 * borrow the provider's records while groups own theirs, because a group's record is overwritten
 * with the mean of its members.
 */
#include "chart/tools/ZuzClustering.h"

#include "chart/canvas/Geometry.h"
#include "chart/core/ZuzCPU.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The largest and the smallest positive Single: the starts of the searches
// for a smallest and a largest distance.
constexpr float ClusterMaxSingle = 3.4028235e38f;
constexpr float ClusterMinSingle = 1.401298e-45f;

const TEnumInfo LinkageMethodInfo("TLinkageMethod", {"lmNone", "lmSingle", "lmComplete", "lmAverage", "lmWard"});

[[maybe_unused]] const TClassInfo& BaseClusteringClass = PublishClass<TBaseClustering>(
    "TBaseClustering", "TPersistent",
    {
        PropEnum("Linkage", &TBaseClustering::Linkage, &TBaseClustering::SetLinkage, LinkageMethodInfo, lmNone),
    });
[[maybe_unused]] const TClassInfo& HierarchicalClusteringClass = PublishClass<THierarchicalClustering>(
    "THierarchicalClustering", "TBaseClustering",
    {
        PropInt("NumClusters", &THierarchicalClustering::NumClusters, &THierarchicalClustering::SetNumClusters, 5),
    });
[[maybe_unused]] const TClassInfo& KMeansClusteringClass = PublishClass<TKMeansClustering>(
    "TKMeansClustering", "TBaseClustering",
    {
        PropInt("NumClusters", &TKMeansClustering::NumClusters, &TKMeansClustering::SetNumClusters, 5),
        PropInt("MaxIterations", &TKMeansClustering::MaxIterations, &TKMeansClustering::SetMaxIterations, 1000),
    });
[[maybe_unused]] const TClassInfo& QTClusteringClass = PublishClass<TQTClustering>(
    "TQTClustering", "TBaseClustering",
    {
        PropInt("MinCount", &TQTClustering::MinCount, &TQTClustering::SetMinCount, 1),
        PropFloat("MaxDiameter", &TQTClustering::MaxDiameter, &TQTClustering::SetMaxDiameter, 1.0),
    });

// The members a linkage rule looks at: the direct members, or the cluster
// itself when it has none.
std::vector<const TCluster*> LinkageMembers(const TCluster* C)
{
  // Nested groups are not opened: for a cluster made of {a, b} and c this gives the group {a, b},
  // which stands for its centre, and c, not the three points.
  std::vector<const TCluster*> M;
  if (C->Count() == 0) {
    M.push_back(C);
    return M;
  }
  M.reserve(static_cast<size_t>(C->Count()));
  for (int32_t I = 0; I < C->Count(); ++I)
    M.push_back(C->Get(I));
  return M;
}

// Ward's error sum of a cluster: its members' squared distances to its
// centre (0 without members).
double WardErrorSum(const TClusterProvider* P, const TCluster* C)
{
  double E = 0;
  for (int32_t I = 0; I < C->Count(); ++I) {
    // The provider's current measure is used. With plain distances, members at 0 and 4 around a
    // centre at 2 give 4 + 4 = 8.
    const double D = P->CalcDistanceData(C->Get(I), C);
    E += D * D;
  }
  return E;
}

// One row of the hierarchical distance matrix: the distances from a
// cluster to every later one, with the smallest cached.
struct TMatrix {
  // In row R, entry K is the distance to cluster R + K + 1, so the last row is empty.
  std::vector<float> Values;
  float Min = 0;
  // A position in Values, not a cluster number; -1 when the row has no entry to offer.
  int32_t MinIndex = -1;
  // Set when the cached minimum may be out of date; Min and MinIndex must not be used for choosing
  // a pair until RecalcMin has run.
  bool NeedsRecalcMin = false;

  void RecalcMin()
  {
    Min = ClusterMaxSingle;
    MinIndex = -1;
    // The strict comparison keeps the first of equal distances, which makes the choice of pair
    // repeatable.
    for (size_t I = 0; I < Values.size(); ++I)
      if (Values[I] < Min) {
        Min = Values[I];
        MinIndex = static_cast<int32_t>(I);
      }
    NeedsRecalcMin = false;
  }
};

// A distance together with the point it leads to, so that the point is still known after sorting.
struct TDistance {
  int32_t Index;
  float Value;
};

} // namespace

// ---------------------------------------------------------------------------
// TCluster

TCluster::~TCluster() = default;

TCluster* TCluster::AddItem(TXYZData* AData)
{
  auto C = std::make_unique<TCluster>();
  // The record is borrowed: FOwnedData stays empty, and whoever owns the record must keep it as
  // long as the leaf is used.
  C->Data = AData;
  FItems.push_back(std::move(C));
  // The pointer stays valid when more items are added, because the list moves its owning pointers
  // and not the clusters.
  return FItems.back().get();
}

TCluster* TCluster::AddItem(std::unique_ptr<TXYZData> AData)
{
  auto C = std::make_unique<TCluster>();
  C->SetData(std::move(AData));
  FItems.push_back(std::move(C));
  return FItems.back().get();
}

void TCluster::Add(std::unique_ptr<TCluster> Item) { FItems.push_back(std::move(Item)); }

// Ownership passes to the caller, and the members after Index move down by one. Index must be
// valid; it is not checked.
std::unique_ptr<TCluster> TCluster::Extract(int32_t Index)
{
  auto It = FItems.begin() + Index;
  std::unique_ptr<TCluster> C = std::move(*It);
  FItems.erase(It);
  return C;
}

// The new item takes the same position, so other indexes stay good; the caller receives the old
// item.
std::unique_ptr<TCluster> TCluster::Replace(int32_t Index, std::unique_ptr<TCluster> Item)
{
  return std::exchange(FItems[static_cast<size_t>(Index)], std::move(Item));
}

void TCluster::DeleteIf(const std::function<bool(const TCluster*)>& Drop)
{
  // The dropped clusters are destroyed with everything below them, and the rest keep their order.
  std::erase_if(FItems, [&](const std::unique_ptr<TCluster>& C) { return Drop(C.get()); });
}

// The cluster's own record stays; just the members go.
void TCluster::Clear() { FItems.clear(); }

void TCluster::SetData(std::unique_ptr<TXYZData> AData)
{
  // Data points into FOwnedData from here on, so the two must change together.
  FOwnedData = std::move(AData);
  Data = FOwnedData.get();
}

// ---------------------------------------------------------------------------
// TXYZDataProvider

TXYZDataProvider::TXYZDataProvider() = default;

void TXYZDataProvider::SetPoints(std::vector<TXYZData> Points, bool WithZ)
{
  Source = std::move(Points);
  // Decides whether Z counts in distances. RecalcValues averages Z in either case.
  FSeriesZ = WithZ;
}

void TXYZDataProvider::SetLambda(float Value)
{
  if (Value == 0)
    throw Exception(QStringLiteral("Minkowski Lambda cannot be zero"));
  FLambda = Value;
  // Kept beside FLambda as the exponent of the final root, so both must be set here: a lambda of 4
  // gives 0.25.
  ILambda = 1 / Value;
}

float TXYZDataProvider::Measure(const TXYZData& A, const TXYZData& B) const
{
  // Without Z the difference is 0, so the squared, Manhattan and Chebyshev formulas need no case
  // of their own. For (0, 0) and (3, 4) they give 25, 7 and 4.
  const double DX = A.X - B.X, DY = A.Y - B.Y, DZ = FSeriesZ ? A.Z - B.Z : 0.0;
  switch (FDistance) {
  case dmEuclidean:
    return FSeriesZ ? ZuzHypot(ZuzHypot(static_cast<float>(DX), static_cast<float>(DY)), static_cast<float>(DZ))
                    : ZuzHypot(static_cast<float>(DX), static_cast<float>(DY));
  case dmSquaredEuclidean:
    return static_cast<float>(DX * DX + DY * DY + DZ * DZ);
  case dmManhattan:
    return static_cast<float>(std::abs(DX) + std::abs(DY) + std::abs(DZ));
  case dmMinkowski: {
    // With a lambda of 3 and differences 3 and 4 the sum is 27 + 64 = 91, and its cube root is
    // about 4.498.
    double Sum = FPower(std::abs(DX), FLambda) + FPower(std::abs(DY), FLambda);
    if (FSeriesZ)
      Sum += FPower(std::abs(DZ), FLambda);
    return static_cast<float>(FPower(Sum, ILambda));
  }
  case dmSorensen: {
    // The plain sum of the coordinates, not of their magnitudes.
    double S = (A.X + B.X) + (A.Y + B.Y);
    // For (1, 2) and (3, 4) this is 2 + 2 = 4 over a sum of 10, a distance of 0.4. A sum of 0
    // gives 0 instead of a division by zero.
    double N = std::abs(DX) + std::abs(DY);
    if (FSeriesZ) {
      S += A.Z + B.Z;
      N += std::abs(DZ);
    }
    return S == 0 ? 0.0f : static_cast<float>(N / S);
  }
  case dmChebyshev:
    return static_cast<float>(std::max({std::abs(DY), std::abs(DX), std::abs(DZ)}));
  }
  return 0;
}

float TXYZDataProvider::CalcDistanceData(int32_t Index1, int32_t Index2) const
{
  return Measure(Source[static_cast<size_t>(Index1)], Source[static_cast<size_t>(Index2)]);
}

float TXYZDataProvider::CalcDistanceData(const TCluster* A, const TCluster* B) const
{
  // Both clusters must have a record. For a group it is the centre, so RecalcValues has to run
  // before a group is measured.
  return Measure(*A->Data, *B->Data);
}

float TXYZDataProvider::CalcDistanceData(int32_t Index, const TCluster* Cluster) const
{
  return Measure(Source[static_cast<size_t>(Index)], *Cluster->Data);
}

std::unique_ptr<TXYZData> TXYZDataProvider::CloneData(const TXYZData* Data) const
{
  auto D = std::make_unique<TXYZData>();
  if (Data)
    *D = *Data;
  // A copy is no source point, so it must not carry a point's number.
  D->Index = -1;
  return D;
}

void TXYZDataProvider::RecalcValues(TCluster* Cluster) const
{
  // The mean of the direct members, whatever their size: a group with centre 1 merged with a point
  // at 4 gets 2.5, even if the group holds several points.
  double X = 0, Y = 0, Z = 0;
  const int32_t N = Cluster->Count();
  for (int32_t I = 0; I < N; ++I) {
    const TXYZData* D = Cluster->Get(I)->Data;
    X += D->X;
    Y += D->Y;
    Z += D->Z;
  }
  // Without members the sums stay 0 and the centre becomes the origin.
  if (N > 0) {
    X /= N;
    Y /= N;
    Z /= N;
  }
  // This writes through Data, so the cluster needs a record of its own; on a leaf it would
  // overwrite the borrowed point.
  Cluster->Data->X = X;
  Cluster->Data->Y = Y;
  Cluster->Data->Z = Z;
}

// ---------------------------------------------------------------------------
// TBaseClustering

TBaseClustering::TBaseClustering(TClusterProvider* AProvider)
    : FClusters(std::make_unique<TCluster>()), FProvider(AProvider)
{
  // The root needs its own record because RecalcValues may write the overall centre into it.
  FClusters->SetData(FProvider->EmptyData());
}

TBaseClustering::~TBaseClustering() = default;

String TBaseClustering::ClassName() const { return QStringLiteral("TBaseClustering"); }

void TBaseClustering::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TBaseClustering*>(Source)) {
    // Settings alone are copied: the clusters and the provider stay those of this object.
    FLinkage = S->FLinkage;
    return;
  }
  TPersistent::Assign(Source);
}

TCluster* TBaseClustering::Execute()
{
  FProvider->BeginClustering();
  // The previous result is destroyed here, so pointers to its clusters must not be kept over a new
  // run.
  FClusters->Clear();
  FSourceCount = FProvider->SourceCount();
  return FClusters.get();
}

void TBaseClustering::EndExecute() { FProvider->EndClustering(); }

void TBaseClustering::ForEachRow(int32_t Rows, const std::function<void(int32_t)>& Body) const
{
  if (Rows <= 0)
    return;
  if (Threads >= 2 && TZuzCPU::NumberOfProcessors() >= 2) {
    // Both bounds are inclusive, hence Rows - 1. Bodies may run at the same time and in any order,
    // so a body may write just to its own row.
    TZuzCPU::ParallelFor(0, Rows - 1, Threads, Body, tpNormal);
    return;
  }
  for (int32_t I = 0; I < Rows; ++I)
    Body(I);
}

void TBaseClustering::BuildMatrix()
{
  // Only the upper triangle is used: row i keeps the distances to j > i at
  // j - i - 1, half the memory of a square.
  const int32_t N = FSourceCount;
  // The outer list gets its full size before the rows are filled, since growing it during a
  // parallel run would move rows in use. Four points give rows of 3, 2, 1 and 0 entries, and the
  // distance from 1 to 3 is at [1][1].
  Matrix.assign(static_cast<size_t>(N), {});
  ForEachRow(N, [&](int32_t I) {
    std::vector<float>& Row = Matrix[static_cast<size_t>(I)];
    Row.resize(static_cast<size_t>(N - I - 1));
    for (int32_t J = I + 1; J < N; ++J)
      Row[static_cast<size_t>(J - I - 1)] = FProvider->CalcDistanceData(I, J);
  });
}

float TBaseClustering::CalcDistance(const TCluster* A, const TCluster* B) const
{
  // Two lone points have nothing to link, so every rule falls back to their plain distance, Ward's
  // included.
  if (FLinkage == lmNone || (A->Count() == 0 && B->Count() == 0))
    return FProvider->CalcDistanceData(A, B);
  const std::vector<const TCluster*> MA = LinkageMembers(A), MB = LinkageMembers(B);
  switch (FLinkage) {
  case lmSingle: {
    float R = ClusterMaxSingle;
    for (const TCluster* X : MA)
      for (const TCluster* Y : MB)
        R = std::min(R, FProvider->CalcDistanceData(X, Y));
    return R;
  }
  case lmComplete: {
    // Because the search starts at the smallest positive value, members on the same spot give that
    // value and not 0.
    float R = ClusterMinSingle;
    for (const TCluster* X : MA)
      for (const TCluster* Y : MB)
        R = std::max(R, FProvider->CalcDistanceData(X, Y));
    return R;
  }
  case lmAverage: {
    double Sum = 0;
    for (const TCluster* X : MA)
      for (const TCluster* Y : MB)
        Sum += FProvider->CalcDistanceData(X, Y);
    // The mean over all cross pairs: 2 and 3 members give 6. The product is formed in double so
    // that large clusters cannot overflow it.
    return static_cast<float>(Sum / (static_cast<double>(MA.size()) * static_cast<double>(MB.size())));
  }
  case lmWard: {
    // The union's members stand for themselves (their data, not owned).
    TCluster C;
    // The scratch cluster gets its own record, as RecalcValues writes the centre of the union
    // there.
    C.SetData(FProvider->EmptyData());
    for (const TCluster* X : MA)
      C.AddItem(X->Data);
    for (const TCluster* Y : MB)
      C.AddItem(Y->Data);
    FProvider->RecalcValues(&C);
    // The growth of the error sum caused by merging. With plain distances, members 0 and 2 against
    // a lone point 6 have their mean at 8/3 and a sum of 18.67; less 2 for the first cluster and 0
    // for the point, that leaves 16.67.
    return static_cast<float>(WardErrorSum(FProvider, &C) - WardErrorSum(FProvider, A) - WardErrorSum(FProvider, B));
  }
  case lmNone:
    break;
  }
  return FProvider->CalcDistanceData(A, B);
}

// Computes a Davies-Bouldin index, where lower means tighter and better separated clusters.
// Separation is taken over the pairs of members and not between the centres, as the usual form
// does.
TClusterEvaluation TBaseClustering::Evaluation(TClusterProvider* AProvider, const TCluster* ACluster)
{
  TClusterEvaluation Result;
  const int32_t N = ACluster->Count();
  if (N == 0)
    return Result;
  // A top cluster without members (a lone point) is scored as its own only
  // member: no scatter.
  std::vector<std::vector<const TCluster*>> Members;
  std::vector<double> Scatter;
  for (int32_t I = 0; I < N; ++I) {
    const TCluster* C = ACluster->Get(I);
    Members.push_back(LinkageMembers(C));
    double Sum = 0;
    for (const TCluster* M : Members.back()) {
      const double D = C->Count() == 0 ? 0.0 : AProvider->CalcDistanceData(M, C);
      Sum += D * D;
    }
    // The root mean square distance of the members to their centre: members 0 and 2 around 1 give
    // 1.
    Scatter.push_back(std::sqrt(Sum / static_cast<double>(Members.back().size())));
  }
  double Total = 0;
  for (int32_t I = 0; I < N; ++I) {
    double Worst = 0;
    for (int32_t J = 0; J < N; ++J) {
      if (J == I)
        continue;
      // For {0, 2} and {10, 12} the squared distances are 100, 144, 64 and 100, whose mean is 102
      // and root about 10.1. With a scatter of 1 on both sides the ratio is about 0.198.
      double Sum = 0;
      for (const TCluster* A : Members[static_cast<size_t>(I)])
        for (const TCluster* B : Members[static_cast<size_t>(J)]) {
          const double D = AProvider->CalcDistanceData(A, B);
          Sum += D * D;
        }
      const double M = std::sqrt(
          Sum / (static_cast<double>(Members[static_cast<size_t>(I)].size()) * Members[static_cast<size_t>(J)].size()));
      // Two clusters on the very same points have no separation to
      // divide by: they add nothing rather than an infinity.
      if (M > 0)
        Worst = std::max(Worst, (Scatter[static_cast<size_t>(I)] + Scatter[static_cast<size_t>(J)]) / M);
    }
    Total += Worst;
  }
  // The mean of each cluster's worst ratio. A single cluster has no partner to compare with and
  // scores 0.
  Result.DaviesBouldin = Total / N;
  return Result;
}

// ---------------------------------------------------------------------------
// THierarchicalClustering

THierarchicalClustering::THierarchicalClustering(TClusterProvider* AProvider) : TBaseClustering(AProvider) {}

String THierarchicalClustering::ClassName() const { return QStringLiteral("THierarchicalClustering"); }

void THierarchicalClustering::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<THierarchicalClustering*>(Source))
    FNumClusters = S->FNumClusters;
  // The base copies the linkage, so a source of another clustering kind still passes that on.
  TBaseClustering::Assign(Source);
}

TCluster* THierarchicalClustering::Execute()
{
  TBaseClustering::Execute();
  TCluster* Root = FClusters.get();
  TClusterProvider* P = Provider();
  // With fewer than two points there is no pair to merge, and the root is returned empty.
  if (FSourceCount > 1) {
    for (int32_t I = 0; I < FSourceCount; ++I)
      Root->AddItem(P->GetData(I));
    // Row R belongs to member R of the root. Every merge must change both lists in the same way,
    // or distances are read for the wrong clusters.
    std::vector<TMatrix> Matrices(static_cast<size_t>(FSourceCount));
    // The full count for sizing the rows; FSourceCount becomes the number of clusters left and
    // falls with each merge.
    const int32_t N0 = FSourceCount;
    ForEachRow(N0, [&](int32_t I) {
      TMatrix& Row = Matrices[static_cast<size_t>(I)];
      Row.Values.resize(static_cast<size_t>(N0 - I - 1));
      for (int32_t J = I + 1; J < N0; ++J)
        Row.Values[static_cast<size_t>(J - I - 1)] = P->CalcDistanceData(I, J);
      Row.RecalcMin();
    });
    do {
      // The nearest pair: the first row with the smallest minimum.
      int32_t Pi = -1;
      float Best = ClusterMaxSingle;
      for (int32_t R = 0; R < FSourceCount; ++R) {
        const TMatrix& Row = Matrices[static_cast<size_t>(R)];
        // Rows without an entry are passed over, and on equal minima the earlier row is kept.
        if (Row.MinIndex >= 0 && (Pi < 0 || Row.Min < Best)) {
          Best = Row.Min;
          Pi = R;
        }
      }
      if (Pi < 0)
        break;
      // Turns the column back into a cluster number: row 1 with column 2 is cluster 4. Qi is
      // therefore greater than Pi.
      const int32_t Qi = Pi + Matrices[static_cast<size_t>(Pi)].MinIndex + 1;
      auto Merged = std::make_unique<TCluster>();
      Merged->SetData(P->EmptyData());
      TCluster* NewCluster = Merged.get();
      // Replace comes first because it moves no member, so Qi still fits; Extract then shifts just
      // the members after Qi, and Pi stays in place.
      std::unique_ptr<TCluster> OldP = Root->Replace(Pi, std::move(Merged));
      std::unique_ptr<TCluster> OldQ = Root->Extract(Qi);
      NewCluster->Add(std::move(OldP));
      NewCluster->Add(std::move(OldQ));
      // The centre must be ready before CalcDistance measures the new cluster below.
      P->RecalcValues(NewCluster);
      --FSourceCount;
      // Column q leaves every row before it.
      for (int32_t R = 0; R < Qi; ++R) {
        TMatrix& Row = Matrices[static_cast<size_t>(R)];
        const int32_t Col = Qi - R - 1;
        // A row whose nearest cluster was q has lost its minimum. The assignment also clears the
        // mark on the other rows.
        Row.NeedsRecalcMin = Row.MinIndex == Col;
        Row.Values.erase(Row.Values.begin() + Col);
        // A minimum to the right of the removed column moves one to the left: with q = 4, row 1
        // loses column 2, and a minimum in column 3 is then in column 2.
        if (Row.MinIndex > Col)
          --Row.MinIndex;
      }
      // Later rows move down as the root's members did. Their values stay right, since they refer
      // to even later clusters alone.
      Matrices.erase(Matrices.begin() + Qi);
      // Row p: the new cluster against every later one.
      TMatrix& RowP = Matrices[static_cast<size_t>(Pi)];
      // Row p has already lost column q, so its length fits. Of 10 clusters with p = 2 and q = 7,
      // it had 7 entries and now has 6, for clusters 3 to 8.
      for (int32_t R = Pi + 1; R < FSourceCount; ++R)
        RowP.Values[static_cast<size_t>(R - Pi - 1)] = CalcDistance(NewCluster, Root->Get(R));
      RowP.RecalcMin();
      // Column p of the rows before it.
      for (int32_t R = 0; R < Pi; ++R) {
        TMatrix& Row = Matrices[static_cast<size_t>(R)];
        const int32_t Col = Pi - R - 1;
        const float V = CalcDistance(Root->Get(R), NewCluster);
        Row.Values[static_cast<size_t>(Col)] = V;
        // The new value is stored already, so the full search below will take it into account.
        if (Row.NeedsRecalcMin)
          continue;
        // A smaller value is the new minimum without a search; this caching spares most rows a
        // scan after a merge.
        if (V < Row.Min) {
          Row.Min = V;
          Row.MinIndex = Col;
        } else if (Row.MinIndex == Col && V > Row.Min) {
          // The cached minimum was the distance to p, which grew: another
          // column may now be the nearest.
          Row.NeedsRecalcMin = true;
        }
      }
      // Waits until both columns are up to date. Rows between p and q can be marked too, through
      // the loss of column q, while rows from after q are not touched by a merge.
      for (int32_t R = 0; R < Qi && R < FSourceCount; ++R)
        if (Matrices[static_cast<size_t>(R)].NeedsRecalcMin)
          Matrices[static_cast<size_t>(R)].RecalcMin();
    } while (FSourceCount > FNumClusters && FSourceCount > 1);
    // The root's centre is the mean of the top clusters' centres, not weighted by their sizes.
    P->RecalcValues(Root);
  }
  EndExecute();
  return Root;
}

// ---------------------------------------------------------------------------
// TKMeansClustering

TKMeansClustering::TKMeansClustering(TClusterProvider* AProvider) : TBaseClustering(AProvider) {}

String TKMeansClustering::ClassName() const { return QStringLiteral("TKMeansClustering"); }

void TKMeansClustering::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TKMeansClustering*>(Source)) {
    FNumClusters = S->FNumClusters;
    FMaxIterations = S->FMaxIterations;
  }
  TBaseClustering::Assign(Source);
}

TCluster* TKMeansClustering::Execute()
{
  TBaseClustering::Execute();
  TCluster* Root = FClusters.get();
  TClusterProvider* P = Provider();
  const int32_t N = FSourceCount;
  // Distinct initial centres cannot be drawn for more clusters than there
  // are points: as many clusters as points then.
  const int32_t K = std::min(FNumClusters, N);
  if (N > 0 && K > 0) {
    std::vector<int32_t> Drawn;
    Drawn.reserve(static_cast<size_t>(K));
    for (int32_t I = 0; I < K; ++I) {
      int32_t Index;
      // Draws again until the point is new. This ends because K is not above N. As the start is
      // random, two runs over the same points can give different clusters.
      do
        Index = Random(N);
      while (std::find(Drawn.begin(), Drawn.end(), Index) != Drawn.end());
      Drawn.push_back(Index);
      // The centre is a copy because RecalcValues will move it; the source point must stay where
      // it is.
      Root->AddItem(P->CloneData(P->GetData(Index)));
    }
    // The cluster of each point (-1: none yet).
    std::vector<int32_t> Assigned(static_cast<size_t>(N), -1);
    // Marks the clusters that still hold leaves of points assigned elsewhere in this pass.
    std::vector<bool> LostMembers(static_cast<size_t>(K));
    int32_t Pass = 0;
    bool Changed;
    // Points 0, 1 and 10 with centres 0 and 1: the first pass gives {0} and {1, 10}, with centres
    // 0 and 5.5. In the second, 1 is nearer to 0 and moves, giving centres 0.5 and 10. The third
    // changes nothing and ends the loop.
    do {
      Changed = false;
      for (int32_t Q = 0; Q < N; ++Q) {
        int32_t Nearest = -1;
        float Best = ClusterMaxSingle;
        for (int32_t S = 0; S < K; ++S) {
          const float D = P->CalcDistanceData(Q, Root->Get(S));
          // No centre can be nearer than one on the point itself, so the search stops. Otherwise
          // the first of equally near centres wins.
          if (D == 0) {
            Nearest = S;
            break;
          }
          if (D < Best) {
            Best = D;
            Nearest = S;
          }
        }
        const int32_t Old = Assigned[static_cast<size_t>(Q)];
        // When no centre had a usable distance, the point keeps the cluster it had.
        if (Nearest < 0 || Nearest == Old)
          continue;
        Changed = true;
        // The leaf in the old cluster stays until the sweep. Centres do not move during the pass
        // either, so the order of the points does not affect which centre is nearest.
        Root->Get(Nearest)->AddItem(P->GetData(Q));
        Assigned[static_cast<size_t>(Q)] = Nearest;
        if (Old >= 0)
          LostMembers[static_cast<size_t>(Old)] = true;
      }
      // The leaves of points that moved leave their old clusters in one
      // sweep per cluster, in the order the rest keep: the same members as
      // taking them out one by one, without shifting a list per move.
      for (int32_t S = 0; S < K; ++S) {
        if (!LostMembers[static_cast<size_t>(S)])
          continue;
        LostMembers[static_cast<size_t>(S)] = false;
        // Relies on a leaf's Index being the number its point was fetched with; a mismatch would
        // drop the wrong leaves.
        Root->Get(S)->DeleteIf(
            [&](const TCluster* Leaf) { return Assigned[static_cast<size_t>(Leaf->Data->Index)] != S; });
      }
      // Every centre becomes the mean of its members, so one left without
      // members goes to the origin and may take points from there.
      for (int32_t S = 0; S < K; ++S)
        P->RecalcValues(Root->Get(S));
      // The limit ends a run that has not settled; the clusters then stand as the last pass left
      // them.
      ++Pass;
    } while (Changed && Pass < FMaxIterations);
    // Emptied clusters are removed last, as the loop addresses them by position. The result can
    // therefore have fewer than K clusters.
    Root->DeleteIf([](const TCluster* C) { return C->Count() == 0; });
  }
  EndExecute();
  return Root;
}

// ---------------------------------------------------------------------------
// TQTClustering

TQTClustering::TQTClustering(TClusterProvider* AProvider) : TBaseClustering(AProvider) {}

String TQTClustering::ClassName() const { return QStringLiteral("TQTClustering"); }

void TQTClustering::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TQTClustering*>(Source)) {
    FMinCount = S->FMinCount;
    FMaxDiameter = S->FMaxDiameter;
  }
  TBaseClustering::Assign(Source);
}

TCluster* TQTClustering::Execute()
{
  TBaseClustering::Execute();
  TCluster* Root = FClusters.get();
  TClusterProvider* P = Provider();
  const int32_t N = FSourceCount;
  if (N > 0) {
    // Needs the FSourceCount that the base Execute has just read.
    BuildMatrix();
    // Every point's distances to all points in ascending order, itself
    // last, so that a count stops at the first one over the threshold.
    std::vector<std::vector<TDistance>> Distances(static_cast<size_t>(N));
    ForEachRow(N, [&](int32_t I) {
      std::vector<TDistance>& Row = Distances[static_cast<size_t>(I)];
      Row.resize(static_cast<size_t>(N));
      for (int32_t J = 0; J < N; ++J) {
        float V = ClusterMaxSingle;
        // The matrix holds a pair once, under its lower number: the distance from 3 to 1 is in row
        // 1 at 3 - 1 - 1 = 1.
        if (J < I)
          V = Matrix[static_cast<size_t>(J)][static_cast<size_t>(I - J - 1)];
        else if (J > I)
          V = Matrix[static_cast<size_t>(I)][static_cast<size_t>(J - I - 1)];
        Row[static_cast<size_t>(J)] = TDistance{J, V};
      }
      std::sort(Row.begin(), Row.end(), [](const TDistance& A, const TDistance& B) { return A.Value < B.Value; });
    });
    // The sorted rows now hold all distances, so the memory of the matrix is given back before the
    // search.
    Matrix.clear();
    Matrix.shrink_to_fit();
    // The stored distances meet the diameter at its own precision: rounded
    // to a Single it could fall onto a distance just below it.
    const double Limit = FMaxDiameter;
    std::vector<bool> Free(static_cast<size_t>(N), true);
    // A round takes out the winner and at least one neighbour, so the loop ends. For points 0,
    // 0.5, 0.9 and 5 with a limit of 1, point 0 wins with two neighbours and takes them; 5 has
    // none and is left over.
    for (;;) {
      int32_t Winner = -1, WinnerCount = 0;
      for (int32_t I = 0; I < N; ++I) {
        if (!Free[static_cast<size_t>(I)])
          continue;
        int32_t Count = 0;
        for (const TDistance& D : Distances[static_cast<size_t>(I)]) {
          // A distance equal to the limit is already too far, and as the row is sorted nothing
          // after it can qualify.
          if (!(D.Value < Limit))
            break;
          // The point itself is excluded by number, because a limit above the largest Single would
          // let its own entry through.
          if (D.Index != I && Free[static_cast<size_t>(D.Index)])
            ++Count;
        }
        // On equal counts the lower point number wins. A point without free neighbours cannot win,
        // even with a MinCount of 0.
        if (Count > WinnerCount) {
          WinnerCount = Count;
          Winner = I;
        }
      }
      // The count leaves out the winner, so a MinCount of 1 asks for clusters of at least two
      // points.
      if (Winner < 0 || WinnerCount < FMinCount)
        break;
      Free[static_cast<size_t>(Winner)] = false;
      TCluster* C = Root->AddItem(P->EmptyData());
      C->AddItem(P->GetData(Winner));
      // Nearness is measured from the winner, not between the others: with a limit of 1 and a
      // winner at 0, points at -0.9 and 0.9 both join.
      for (const TDistance& D : Distances[static_cast<size_t>(Winner)]) {
        if (!(D.Value < Limit))
          break;
        if (D.Index != Winner && Free[static_cast<size_t>(D.Index)]) {
          Free[static_cast<size_t>(D.Index)] = false;
          C->AddItem(P->GetData(D.Index));
        }
      }
      P->RecalcValues(C);
    }
    Distances.clear();
    // Points that found no cluster are gathered in one last group, which is added just when there
    // are such points.
    if (std::find(Free.begin(), Free.end(), true) != Free.end()) {
      TCluster* Rest = Root->AddItem(P->EmptyData());
      // Tells the group of leftovers from the clusters found above, which do not get the flag
      // here.
      Rest->Flag = true;
      for (int32_t I = 0; I < N; ++I)
        if (Free[static_cast<size_t>(I)])
          Rest->AddItem(P->GetData(I));
    }
  }
  EndExecute();
  return Root;
}
