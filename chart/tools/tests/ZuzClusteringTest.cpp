// The clustering engine on its own, without a chart: distances, the three
// algorithms and the score, against SciPy and scikit-learn where they
// compute the same thing and against brute-force references written from
// the definitions elsewhere.
#include "chart/tools/ZuzClustering.h"

#include "platform/tests/ExternalTool.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

// Index is the position in the list, because the size is read before the point is appended. The
// expected groups in the tests name points by this number. Z is 0 throughout.
std::vector<TXYZData> MakePoints(std::initializer_list<std::pair<double, double>> XY)
{
  std::vector<TXYZData> P;
  for (const auto& [X, Y] : XY)
    P.push_back(TXYZData{X, Y, 0, static_cast<int32_t>(P.size())});
  return P;
}

// Points around a few centres, all distances distinct in practice.
std::vector<TXYZData> Blobs(uint32_t Seed, int32_t PerBlob, int32_t NumBlobs, double Spread, bool WithZ = false)
{
  // The engine's numbers are fixed by the standard but those of the distributions are not, so a
  // seed gives repeatable points with one standard library and may give others elsewhere. That is
  // why the tests on blobs compute what they expect instead of listing it.
  std::mt19937 G(Seed);
  std::normal_distribution<double> N(0, Spread);
  std::uniform_real_distribution<double> C(-50, 50);
  std::vector<TXYZData> P;
  for (int32_t B = 0; B < NumBlobs; ++B) {
    // CZ is drawn even without Z, so each centre takes three draws either way. Indexes run blob by
    // blob: with 8 points per blob, blob 2 holds points 16 to 23.
    const double CX = C(G), CY = C(G), CZ = C(G);
    for (int32_t I = 0; I < PerBlob; ++I)
      P.push_back(TXYZData{CX + N(G), CY + N(G), WithZ ? CZ + N(G) : 0, static_cast<int32_t>(P.size())});
  }
  return P;
}

// The points of a result cluster (its subtree's leaves), sorted.
std::vector<int32_t> PointsOf(const TCluster* C)
{
  // Only a node whose Index is 0 or more stands for a source point; a merged cluster or a centre
  // carries -1 and adds nothing itself, only through its children. Data may be null. Each level
  // sorts again, so two results compare equal whatever the order of their children.
  std::vector<int32_t> R;
  if (C->Data && C->Data->Index >= 0)
    R.push_back(C->Data->Index);
  for (int32_t I = 0; I < C->Count(); ++I) {
    const std::vector<int32_t> Sub = PointsOf(C->Get(I));
    R.insert(R.end(), Sub.begin(), Sub.end());
  }
  std::sort(R.begin(), R.end());
  return R;
}

// A result as a set of point sets: the grouping, whatever the order.
std::set<std::vector<int32_t>> Partition(const TCluster* Root)
{
  // Only the root's direct children count as clusters; anything deeper is flattened into its point
  // list. Being a set, it would fold two empty clusters into one, so tests that care about the
  // number of clusters check Count() as well.
  std::set<std::vector<int32_t>> S;
  for (int32_t I = 0; I < Root->Count(); ++I)
    S.insert(PointsOf(Root->Get(I)));
  return S;
}

// The tree's shape as text, for comparing two runs.
std::string TreeText(const TCluster* C)
{
  // A point prints as its index and any other node as its children in brackets, each followed by a
  // comma: points 1 and 2 merged give "(1,2,)". Unlike Partition this keeps the nesting and the
  // order of the children.
  std::string S = C->Data && C->Data->Index >= 0 ? std::to_string(C->Data->Index) : std::string("(");
  for (int32_t I = 0; I < C->Count(); ++I)
    S += TreeText(C->Get(I)) + ",";
  if (!(C->Data && C->Data->Index >= 0))
    S += ")";
  return S;
}

// Runs Python on a data file written by the test; its standard output.
QString RunPython(const QString& Script, const QString& Data)
{
  // The directory and its file are removed when Dir goes out of scope, so the tool has to run
  // before this function returns. The file is closed first so that Python reads all of it. If it
  // can't be opened the result is empty, which the callers catch by checking the number of lines
  // or merges. After -c the script finds the file as sys.argv[1].
  QTemporaryDir Dir;
  const QString File = QDir(Dir.path()).filePath(QStringLiteral("data.txt"));
  QFile F(File);
  if (!F.open(QIODevice::WriteOnly))
    return {};
  F.write(Data.toUtf8());
  F.close();
  return RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), Script, File});
}

QString PointsText(const std::vector<TXYZData>& P)
{
  // Seventeen significant digits are enough for a double to be read back unchanged, so Python
  // works on the same points. Only X and Y are written, one point per line; both scripts cluster
  // in the plane.
  QString T;
  QTextStream S(&T);
  S.setRealNumberPrecision(17);
  for (const TXYZData& D : P)
    S << D.X << ' ' << D.Y << '\n';
  return T;
}

} // namespace

TEST(ClusterDistances, EachMeasureWithAndWithoutZ)
{
  struct TCase {
    TDistanceMethod Method;
    bool WithZ;
    TXYZData A, B;
    float Want;
  };
  // The coordinates differ by 3, 4 and 12, which gives round results: 5 and 13 for Euclidean, 7
  // and 19 for Manhattan, 4 and 12 for Chebyshev. Sorensen divides the Manhattan distance by the
  // sum of all coordinates, 13 without Z and 31 with it. In the case around the origin the
  // differences add up to 4 over a sum of 0, and the expected distance is 0, not infinity.
  const TXYZData A{1, 2, 3, 0}, B{4, 6, 15, 1};
  const TCase Cases[] = {
      {dmEuclidean, false, A, B, 5},
      {dmEuclidean, true, A, B, 13},
      {dmSquaredEuclidean, false, A, B, 25},
      {dmSquaredEuclidean, true, A, B, 169},
      {dmManhattan, false, A, B, 7},
      {dmManhattan, true, A, B, 19},
      {dmMinkowski, false, A, B, static_cast<float>(std::cbrt(27.0 + 64.0))},
      {dmMinkowski, true, A, B, static_cast<float>(std::cbrt(27.0 + 64.0 + 1728.0))},
      {dmSorensen, false, A, B, 7.0f / 13.0f},
      {dmSorensen, true, A, B, 19.0f / 31.0f},
      // The plain sum of the coordinates: points around the origin sum to 0.
      {dmSorensen, false, TXYZData{1, -1, 0, 0}, TXYZData{-1, 1, 0, 1}, 0},
      {dmChebyshev, false, A, B, 4},
      {dmChebyshev, true, A, B, 12},
  };
  for (const TCase& C : Cases) {
    TXYZDataProvider P;
    // Lambda is set for every case, but only the expected Minkowski values depend on it: they are
    // cube roots.
    P.SetLambda(3);
    P.SetDistance(C.Method);
    P.SetPoints({C.A, C.B}, C.WithZ);
    EXPECT_NEAR(P.CalcDistanceData(0, 1), C.Want, 1e-4) << int(C.Method) << (C.WithZ ? " with Z" : "");
  }
}

TEST(ClusterDistances, CloneOfNothingAndAZeroLambda)
{
  TXYZDataProvider P;
  const auto E = P.EmptyData();
  EXPECT_EQ(E->X, 0);
  EXPECT_EQ(E->Y, 0);
  EXPECT_EQ(E->Z, 0);
  EXPECT_EQ(E->Index, -1);
  const TXYZData D{5, 6, 7, 3};
  EXPECT_EQ(P.CloneData(&D)->Index, -1) << "a copy is no source point";
  // A valid value goes in first, so that the last check can tell that the refused 0 left the old
  // Lambda in place.
  P.SetLambda(2);
  try {
    P.SetLambda(0);
    FAIL() << "a zero lambda was taken";
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), QStringLiteral("Minkowski Lambda cannot be zero"));
  }
  EXPECT_EQ(P.Lambda(), 2);
}

TEST(HierarchicalClustering, SmallInputsAndTies)
{
  struct TCase {
    const char* Name;
    std::vector<TXYZData> Points;
    int32_t NumClusters;
    std::set<std::vector<int32_t>> Want;
  };
  // A lone point gives a root without children, not a cluster of one, and no points give an empty
  // root, never null, since Partition reads it. In the case of three points the distances are 10,
  // 11 and 1, so the single merge joins points 1 and 2.
  const TCase Cases[] = {
      {"no point", {}, 5, {}},
      {"one point", MakePoints({{1, 1}}), 5, {}},
      // The test follows the merge: one merge even when there are already
      // fewer clusters than asked.
      {"three points, five asked", MakePoints({{0, 0}, {10, 0}, {11, 0}}), 5, {{0}, {1, 2}}},
      // Equal distances: the first row, then the first column.
      {"ties", MakePoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), 3, {{0, 1}, {2}, {3}}},
  };
  for (const TCase& C : Cases) {
    TXYZDataProvider P;
    P.SetPoints(C.Points, false);
    THierarchicalClustering H(&P);
    H.SetNumClusters(C.NumClusters);
    EXPECT_EQ(Partition(H.Execute()), C.Want) << C.Name;
  }
}

TEST(HierarchicalClustering, WithoutLinkageMergesAsSciPysMedianMethod)
{
  // SciPy's "median" linkage gives a merged cluster the mean of its two
  // parts' centres, as the centre without linkage does. Its first n - k
  // merges must give our k clusters.
  const QString Script = QStringLiteral("import sys\n"
                                        "import numpy as np\n"
                                        "from scipy.cluster.hierarchy import linkage\n"
                                        "X = np.loadtxt(sys.argv[1])\n"
                                        "Z = linkage(X, method='median')\n"
                                        "for row in Z: print(int(row[0]), int(row[1]))\n");
  for (const uint32_t Seed : {11u, 12u, 13u}) {
    const std::vector<TXYZData> Points = Blobs(Seed, 8, 4, 4.0);
    const int32_t N = static_cast<int32_t>(Points.size());
    const QStringList Merges = RunPython(Script, PointsText(Points)).split(u'\n', Qt::SkipEmptyParts);
    // Joining N points into one takes N - 1 merges. This also stops the test when Python or SciPy
    // gave no output, before Merges is indexed below.
    ASSERT_EQ(Merges.size(), N - 1);
    // One SciPy run serves every K, since stopping at K clusters just means replaying fewer of its
    // merges. With N = 32 and K = 4 that is the first 28.
    for (const int32_t K : {2, 4, 7, 15}) {
      // Clusters of the first N - K merges, SciPy numbering new ones from N.
      std::map<int32_t, std::vector<int32_t>> Open;
      for (int32_t I = 0; I < N; ++I)
        Open[I] = {I};
      for (int32_t M = 0; M < N - K; ++M) {
        const QStringList Pair = Merges[M].split(u' ');
        const int32_t A = Pair[0].toInt(), B = Pair[1].toInt();
        std::vector<int32_t> Joined = Open[A];
        Joined.insert(Joined.end(), Open[B].begin(), Open[B].end());
        std::sort(Joined.begin(), Joined.end());
        // Both parts go away and the joined cluster gets the number SciPy will use for it in later
        // rows: with 32 points merge 0 makes cluster 32, merge 1 cluster 33.
        Open.erase(A);
        Open.erase(B);
        Open[N + M] = Joined;
      }
      std::set<std::vector<int32_t>> Want;
      for (const auto& [Id, Members] : Open)
        Want.insert(Members);
      TXYZDataProvider P;
      P.SetPoints(Points, false);
      // No linkage is set, so this test also relies on the default being the plain distance
      // between centres.
      THierarchicalClustering H(&P);
      H.SetNumClusters(K);
      EXPECT_EQ(Partition(H.Execute()), Want) << "seed " << Seed << ", " << K << " clusters";
    }
  }
}

namespace {

// Agglomerative clustering from the definitions: every step measures every
// pair of clusters again and merges the nearest (first pair on ties).
struct TRefNode {
  std::vector<int32_t> Children; // node numbers; none for a point
  TXYZData Centre;
};

// Nodes only grows, so node numbers stay valid, while Top lists the clusters not merged yet. At
// least two points are needed, as the first merge is made without looking at the size of Top.
std::set<std::vector<int32_t>> ReferenceHierarchy(const std::vector<TXYZData>& Points, TLinkageMethod Linkage,
                                                  int32_t NumClusters)
{
  TXYZDataProvider P;
  P.SetPoints(Points, false);
  std::vector<TRefNode> Nodes;
  std::vector<int32_t> Top;
  for (const TXYZData& D : Points) {
    Top.push_back(static_cast<int32_t>(Nodes.size()));
    Nodes.push_back(TRefNode{{}, D});
  }
  // The members of a cluster are its two direct parts, not all its points, and a point is its own
  // only member. The linkages below therefore compare the centres of at most two parts on each
  // side. For a cluster made of (1, 2) and 3 the members are the centre of (1, 2) and point 3.
  const auto Members = [&](int32_t A) {
    return Nodes[A].Children.empty() ? std::vector<int32_t>{A} : Nodes[A].Children;
  };
  const auto Dist = [&](int32_t A, int32_t B) { return double(P.Measure(Nodes[A].Centre, Nodes[B].Centre)); };
  // Each part counts the same however many points it holds. Joining X = 0 and 2 gives 1, and
  // adding a point at 10 then gives 5.5, not the mean of the three points, 4.
  const auto MeanOf = [&](const std::vector<int32_t>& M) {
    TXYZData C;
    for (int32_t X : M) {
      C.X += Nodes[X].Centre.X / M.size();
      C.Y += Nodes[X].Centre.Y / M.size();
    }
    return C;
  };
  const auto Linked = [&](int32_t A, int32_t B) {
    // Two single points have their plain distance under every linkage, Ward included.
    if (Linkage == lmNone || (Nodes[A].Children.empty() && Nodes[B].Children.empty()))
      return Dist(A, B);
    const std::vector<int32_t> MA = Members(A), MB = Members(B);
    double R = Linkage == lmSingle ? std::numeric_limits<double>::max() : 0;
    // Ward's cost is the growth of the squared distances to the centre caused by the merge. For a
    // cluster of 0 and 2 (centre 1) and a lone point 7, the joint centre is 3 and the sum 9 + 1 +
    // 16 = 26. The cluster's own sum of 2 is taken off, and the lone point has none, so the cost
    // is 24.
    if (Linkage == lmWard) {
      std::vector<int32_t> All = MA;
      All.insert(All.end(), MB.begin(), MB.end());
      const TXYZData C = MeanOf(All);
      const auto E = [&](const std::vector<int32_t>& M, const TXYZData& Centre, bool Lone) {
        double S = 0;
        if (!Lone)
          for (int32_t X : M)
            S += std::pow(double(P.Measure(Nodes[X].Centre, Centre)), 2);
        return S;
      };
      return E(All, C, false) - E(MA, Nodes[A].Centre, Nodes[A].Children.empty()) -
             E(MB, Nodes[B].Centre, Nodes[B].Children.empty());
    }
    for (int32_t X : MA)
      for (int32_t Y : MB) {
        const double D = Dist(X, Y);
        R = Linkage == lmSingle ? std::min(R, D) : Linkage == lmComplete ? std::max(R, D) : R + D;
      }
    return Linkage == lmAverage ? R / (MA.size() * MB.size()) : R;
  };
  // The merge comes before the test, as in the engine: one merge is made even if there are already
  // few enough clusters.
  do {
    size_t BestI = 0, BestJ = 1;
    double Best = std::numeric_limits<double>::max();
    for (size_t I = 0; I < Top.size(); ++I)
      for (size_t J = I + 1; J < Top.size(); ++J) {
        const double D = Linked(Top[I], Top[J]);
        // Strictly less keeps the first pair on ties, in the order of rows and then columns that
        // the engine is expected to follow.
        if (D < Best) {
          Best = D;
          BestI = I;
          BestJ = J;
        }
      }
    TRefNode N{{Top[BestI], Top[BestJ]}, {}};
    N.Centre = MeanOf(N.Children);
    // The new cluster takes the place of the first of the pair. BestJ is always the larger
    // position, so erasing it does not move BestI. The order of Top decides later ties, so it has
    // to stay this way.
    Top[BestI] = static_cast<int32_t>(Nodes.size());
    Nodes.push_back(N);
    Top.erase(Top.begin() + static_cast<ptrdiff_t>(BestJ));
  } while (static_cast<int32_t>(Top.size()) > NumClusters && Top.size() > 1);
  std::set<std::vector<int32_t>> R;
  for (int32_t T : Top) {
    // Walks down to the points with a stack of its own. Only nodes without children are read for
    // their Index, as a merged centre has no source point.
    std::vector<int32_t> Leaves, Stack{T};
    while (!Stack.empty()) {
      const int32_t X = Stack.back();
      Stack.pop_back();
      if (Nodes[X].Children.empty())
        Leaves.push_back(Nodes[X].Centre.Index);
      for (int32_t C : Nodes[X].Children)
        Stack.push_back(C);
    }
    std::sort(Leaves.begin(), Leaves.end());
    R.insert(Leaves);
  }
  return R;
}

} // namespace

TEST(HierarchicalClustering, EveryLinkageMergesTheNearestPairs)
{
  // The cached row minima must give the pairs a full search gives: a row
  // whose nearest cluster moved away has to be searched again.
  for (const TLinkageMethod L : {lmNone, lmSingle, lmComplete, lmAverage, lmWard})
    for (const uint32_t Seed : {3u, 4u, 5u})
      for (const int32_t K : {1, 3, 6}) {
        // With K = 1 every order of merging ends in the same single group of 24 points, so that
        // case only checks that merging runs to the end. The cases of 3 and 6 clusters tell the
        // linkages and the choice of pairs apart.
        const std::vector<TXYZData> Points = Blobs(Seed, 6, 4, 6.0);
        TXYZDataProvider P;
        P.SetPoints(Points, false);
        THierarchicalClustering H(&P);
        H.SetLinkage(L);
        H.SetNumClusters(K);
        EXPECT_EQ(Partition(H.Execute()), ReferenceHierarchy(Points, L, K))
            << "linkage " << int(L) << ", seed " << Seed << ", " << K << " clusters";
      }
}

TEST(HierarchicalClustering, OneAndFourThreadsGiveTheSameTree)
{
  const std::vector<TXYZData> Points = Blobs(21, 30, 5, 5.0);
  std::string Trees[2];
  for (const int32_t Threads : {1, 4}) {
    TXYZDataProvider P;
    P.SetPoints(Points, false);
    THierarchicalClustering H(&P);
    H.SetLinkage(lmWard);
    // Merging down to one cluster keeps every merge in the tree, so the texts compare the whole
    // history and not just the final groups.
    H.SetNumClusters(1);
    H.Threads = Threads;
    Trees[Threads == 1 ? 0 : 1] = TreeText(H.Execute());
  }
  EXPECT_EQ(Trees[0], Trees[1]);
  // Two empty trees would also be equal. The indexes 0 to 149 alone take 10 + 180 + 150 = 340
  // characters, so a complete tree passes this bound.
  EXPECT_GT(Trees[0].size(), 300u) << "a whole tree of 150 points";
}

namespace {

// The first K distinct indexes Random draws after seeding with Seed, as
// k-means draws its initial centres.
std::vector<int32_t> DrawnCentres(uint32_t Seed, int32_t N, int32_t K)
{
  // K must not be above N, or the loop would never find enough distinct indexes. Distinct means
  // the index, not the place: two points on one spot can both be drawn. The generator is left
  // advanced, so a caller has to seed it again before Execute to make k-means draw the same
  // centres.
  SetRandSeed(Seed);
  std::vector<int32_t> Drawn;
  while (static_cast<int32_t>(Drawn.size()) < K) {
    const int32_t I = Random(N);
    if (std::find(Drawn.begin(), Drawn.end(), I) == Drawn.end())
      Drawn.push_back(I);
  }
  return Drawn;
}

} // namespace

TEST(KMeansClustering, AgreesWithScikitLearnFromTheSameStart)
{
  // The file holds K, then the K starting centres, then the points. One start from the given
  // centres, no tolerance and a high limit on passes let scikit-learn run until nothing changes,
  // so both sides should settle on the same clusters.
  const QString Script =
      QStringLiteral("import sys\n"
                     "import numpy as np\n"
                     "from sklearn.cluster import KMeans\n"
                     "rows = [l.split() for l in open(sys.argv[1])]\n"
                     "k = int(rows[0][0])\n"
                     "init = np.array([[float(v) for v in r] for r in rows[1:k + 1]])\n"
                     "X = np.array([[float(v) for v in r] for r in rows[k + 1:]])\n"
                     "m = KMeans(n_clusters=k, init=init, n_init=1, algorithm='lloyd', tol=0, max_iter=1000).fit(X)\n"
                     "print(' '.join(str(int(l)) for l in m.labels_))\n"
                     "for c in m.cluster_centers_: print(repr(c[0]), repr(c[1]))\n");
  for (const uint32_t Seed : {31u, 32u, 33u}) {
    const std::vector<TXYZData> Points = Blobs(Seed, 25, 5, 6.0);
    const int32_t K = 5, N = static_cast<int32_t>(Points.size());
    const std::vector<int32_t> Start = DrawnCentres(Seed, N, K);
    std::vector<TXYZData> Init;
    for (int32_t I : Start)
      Init.push_back(Points[static_cast<size_t>(I)]);
    const QStringList Out =
        RunPython(Script, QString::number(K) + u'\n' + PointsText(Init) + PointsText(Points)).split(u'\n');
    ASSERT_GE(Out.size(), 1 + K);
    // scikit-learn's labels name its initial centres in order, as our
    // clusters are in drawing order; an emptied cluster would shift them.
    const QStringList Labels = Out[0].split(u' ');
    ASSERT_EQ(Labels.size(), N);

    TXYZDataProvider P;
    P.SetPoints(Points, false);
    TKMeansClustering KM(&P);
    KM.SetNumClusters(K);
    // DrawnCentres used up draws from the same generator, so it is seeded again for KM to start
    // from the centres given to Python.
    SetRandSeed(Seed);
    const TCluster* Root = KM.Execute();
    ASSERT_EQ(Root->Count(), K) << "seed " << Seed;
    for (int32_t C = 0; C < K; ++C) {
      for (int32_t Q : PointsOf(Root->Get(C)))
        EXPECT_EQ(Labels[Q].toInt(), C) << "seed " << Seed << ", point " << Q;
      const QStringList Centre = Out[1 + C].split(u' ');
      EXPECT_NEAR(Root->Get(C)->Data->X, Centre[0].toDouble(), 1e-9) << "seed " << Seed << ", cluster " << C;
      EXPECT_NEAR(Root->Get(C)->Data->Y, Centre[1].toDouble(), 1e-9) << "seed " << Seed << ", cluster " << C;
    }
  }
}

TEST(KMeansClustering, EdgeCases)
{
  // More clusters than points: as many clusters as points, drawn at once.
  {
    TXYZDataProvider P;
    P.SetPoints(MakePoints({{0, 0}, {5, 5}, {9, 1}}), false);
    TKMeansClustering KM(&P);
    KM.SetNumClusters(7);
    EXPECT_EQ(Partition(KM.Execute()), (std::set<std::vector<int32_t>>{{0}, {1}, {2}}));
    // The same object is run again with another setting; asking for no clusters gives a root
    // without children. No seed is needed in this block, as Partition ignores the order of the
    // draws.
    KM.SetNumClusters(0);
    EXPECT_EQ(KM.Execute()->Count(), 0);
  }
  // One pass: every point stays with the initial centre nearest to it,
  // and the centres become their means.
  {
    const std::vector<TXYZData> Points = MakePoints({{0, 0}, {1, 0}, {4, 0}, {6, 0}, {10, 0}});
    const std::vector<int32_t> Start = DrawnCentres(5, 5, 2);
    TXYZDataProvider P;
    P.SetPoints(Points, false);
    TKMeansClustering KM(&P);
    KM.SetNumClusters(2);
    // With starting points at X = 0 and 4, for example, 1 goes to the first and 6 and 10 to the
    // second, and the centres end at 0.5 and 20/3. A second pass could move points again, and the
    // check against the starting centres would no longer hold.
    KM.SetMaxIterations(1);
    SetRandSeed(5);
    const TCluster* Root = KM.Execute();
    ASSERT_EQ(Root->Count(), 2);
    for (int32_t C = 0; C < 2; ++C) {
      double Sum = 0;
      const std::vector<int32_t> Members = PointsOf(Root->Get(C));
      for (int32_t Q : Members) {
        // Result cluster C grew from the centre drawn as number C, so with two clusters 1 - C is
        // the rival.
        const double Own = std::abs(Points[Q].X - Points[Start[C]].X);
        const double Other = std::abs(Points[Q].X - Points[Start[1 - C]].X);
        EXPECT_LE(Own, Other) << "point " << Q;
        Sum += Points[Q].X;
      }
      EXPECT_DOUBLE_EQ(Root->Get(C)->Data->X, Sum / Members.size());
    }
  }
  // Two initial centres on one place: the first takes every point at
  // distance 0 (and the lone point, at an equal distance), the second is
  // left empty and its centre goes to the origin (0, 0), the mean of no
  // members. The next pass it takes the lone point (-1, -1), which lies
  // nearer the origin than the first centre (19/3, 19/3); the first keeps
  // the two points on (10, 10). Had the empty cluster kept its centre, it
  // would have taken those two back at distance 0.
  {
    const std::vector<TXYZData> Points = MakePoints({{10, 10}, {10, 10}, {-1, -1}});
    uint32_t Seed = 0;
    // Looks for a seed that draws the two points on (10, 10), in either order. Both calls seed the
    // generator anew, so they see the same draw.
    while (DrawnCentres(Seed, 3, 2) != std::vector<int32_t>{0, 1} &&
           DrawnCentres(Seed, 3, 2) != std::vector<int32_t>{1, 0})
      ++Seed;
    TXYZDataProvider P;
    P.SetPoints(Points, false);
    TKMeansClustering KM(&P);
    KM.SetNumClusters(2);
    SetRandSeed(Seed);
    const TCluster* Root = KM.Execute();
    ASSERT_EQ(Root->Count(), 2);
    // The first cluster keeps these two because its centre at 19/3 is 11/3 away from them on each
    // axis, against 10 for the origin.
    EXPECT_EQ(PointsOf(Root->Get(0)), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(PointsOf(Root->Get(1)), (std::vector<int32_t>{2}));
    EXPECT_EQ(Root->Get(0)->Data->X, 10);
    EXPECT_EQ(Root->Get(1)->Data->X, -1);
  }
  // A cluster that stays empty is removed.
  {
    // Both points are drawn as centres whatever the seed. The first takes both at distance 0, and
    // the second, moved to the origin, is farther from them and never gains a member.
    const std::vector<TXYZData> Points = MakePoints({{3, 3}, {3, 3}});
    TXYZDataProvider P;
    P.SetPoints(Points, false);
    TKMeansClustering KM(&P);
    KM.SetNumClusters(2);
    const TCluster* Root = KM.Execute();
    ASSERT_EQ(Root->Count(), 1);
    EXPECT_EQ(PointsOf(Root->Get(0)), (std::vector<int32_t>{0, 1}));
  }
}

namespace {

// QT clustering from its definition.
std::vector<std::vector<int32_t>> ReferenceQT(const std::vector<TXYZData>& Points, double MaxDiameter, int32_t MinCount,
                                              std::vector<int32_t>& Rest)
{
  // Each round, every free point counts the free points nearer to it than MaxDiameter, and the one
  // with the most takes them all out of play. Distances are measured from that point only, so two
  // members may be almost twice MaxDiameter apart. MinCount does not include the centre point: a
  // cluster has at least MinCount + 1 points.
  TXYZDataProvider P;
  P.SetPoints(Points, false);
  const int32_t N = static_cast<int32_t>(Points.size());
  std::vector<bool> Free(N, true);
  std::vector<std::vector<int32_t>> Clusters;
  for (;;) {
    // Since a count has to exceed Most, a point without neighbours never wins and the loop ends
    // even for a MinCount of 0. On equal counts the lowest index wins.
    int32_t Winner = -1, Most = 0;
    for (int32_t I = 0; I < N; ++I) {
      if (!Free[I])
        continue;
      int32_t Count = 0;
      for (int32_t J = 0; J < N; ++J)
        if (J != I && Free[J] && P.CalcDistanceData(I, J) < MaxDiameter)
          ++Count;
      if (Count > Most) {
        Most = Count;
        Winner = I;
      }
    }
    if (Winner < 0 || Most < MinCount)
      break;
    std::vector<std::pair<float, int32_t>> Near;
    for (int32_t J = 0; J < N; ++J)
      if (J != Winner && Free[J] && P.CalcDistanceData(Winner, J) < MaxDiameter)
        Near.emplace_back(P.CalcDistanceData(Winner, J), J);
    // Nearest first, then by index on equal distances. The order is part of the expected result,
    // as the test compares the leaves unsorted.
    std::sort(Near.begin(), Near.end());
    std::vector<int32_t> C{Winner};
    Free[Winner] = false;
    for (const auto& [D, J] : Near) {
      C.push_back(J);
      Free[J] = false;
    }
    Clusters.push_back(C);
  }
  Rest.clear();
  for (int32_t I = 0; I < N; ++I)
    if (Free[I])
      Rest.push_back(I);
  return Clusters;
}

// Reads direct children only and does not sort, unlike PointsOf. It suits the flat clusters of QT,
// where every child is a point and has Data.
std::vector<int32_t> LeavesInOrder(const TCluster* C)
{
  std::vector<int32_t> R;
  for (int32_t I = 0; I < C->Count(); ++I)
    R.push_back(C->Get(I)->Data->Index);
  return R;
}

} // namespace

TEST(QTClustering, FollowsItsDefinition)
{
  struct TCase {
    uint32_t Seed;
    double MaxDiameter;
    int32_t MinCount;
  };
  const TCase Cases[] = {{41, 8, 1}, {42, 5, 1}, {43, 12, 4}, {44, 3, 2}};
  for (const TCase& K : Cases) {
    const std::vector<TXYZData> Points = Blobs(K.Seed, 12, 4, 4.0);
    std::vector<int32_t> WantRest;
    const std::vector<std::vector<int32_t>> Want = ReferenceQT(Points, K.MaxDiameter, K.MinCount, WantRest);
    for (const int32_t Threads : {1, 4}) {
      TXYZDataProvider P;
      P.SetPoints(Points, false);
      TQTClustering Q(&P);
      Q.SetMaxDiameter(K.MaxDiameter);
      Q.SetMinCount(K.MinCount);
      Q.Threads = Threads;
      const TCluster* Root = Q.Execute();
      const int32_t Regular = static_cast<int32_t>(Want.size());
      // Points left over form one more cluster at the end, marked undefined; it is absent when
      // every point found a place. Both thread counts must give the same clusters in the same
      // order.
      ASSERT_EQ(Root->Count(), Regular + (WantRest.empty() ? 0 : 1)) << "seed " << K.Seed;
      for (int32_t C = 0; C < Regular; ++C) {
        EXPECT_EQ(LeavesInOrder(Root->Get(C)), Want[C]) << "seed " << K.Seed << ", cluster " << C;
        EXPECT_FALSE(TBaseClustering::IsUndefined(Root->Get(C)));
        EXPECT_GE(Root->Get(C)->Count(), K.MinCount + 1);
      }
      if (!WantRest.empty()) {
        EXPECT_TRUE(TBaseClustering::IsUndefined(Root->Get(Regular)));
        EXPECT_EQ(LeavesInOrder(Root->Get(Regular)), WantRest);
      }
    }
  }
}

TEST(QTClustering, NothingWithinTheDiameterLeavesOnlyTheRest)
{
  // The nearest two points are 5 apart, so none of these diameters joins anything. Zero and
  // negative values are accepted and behave the same way.
  for (const double Diameter : {0.0, -1.0, 2.0}) {
    TXYZDataProvider P;
    P.SetPoints(MakePoints({{0, 0}, {5, 0}, {0, 5}}), false);
    TQTClustering Q(&P);
    Q.SetMaxDiameter(Diameter);
    const TCluster* Root = Q.Execute();
    ASSERT_EQ(Root->Count(), 1) << Diameter;
    EXPECT_TRUE(TBaseClustering::IsUndefined(Root->Get(0)));
    EXPECT_EQ(LeavesInOrder(Root->Get(0)), (std::vector<int32_t>{0, 1, 2}));
  }
}

TEST(ClusterEvaluation, DaviesBouldinByItsDefinition)
{
  const std::vector<TXYZData> Points = Blobs(51, 10, 3, 5.0);
  TXYZDataProvider P;
  P.SetPoints(Points, false);
  TKMeansClustering KM(&P);
  KM.SetNumClusters(3);
  SetRandSeed(51);
  const TCluster* Root = KM.Execute();
  ASSERT_EQ(Root->Count(), 3);
  std::vector<std::vector<int32_t>> C;
  std::vector<TXYZData> Centre;
  for (int32_t I = 0; I < 3; ++I) {
    C.push_back(PointsOf(Root->Get(I)));
    TXYZData M;
    for (int32_t Q : C.back()) {
      M.X += Points[Q].X / C.back().size();
      M.Y += Points[Q].Y / C.back().size();
    }
    Centre.push_back(M);
  }
  const auto D = [&](const TXYZData& A, const TXYZData& B) { return std::hypot(A.X - B.X, A.Y - B.Y); };
  // For each cluster the worst ratio to another one is taken, then the mean over the three.
  // Scatter is the root mean square distance to the centre, and the separation is that of all
  // point pairs across the two clusters, not the distance between centres. Clusters {0, 2} and
  // {10} would have scatters 1 and 0 and separation sqrt((100 + 64) / 2), about 9.06, so a ratio
  // of about 0.11.
  double Want = 0;
  for (int32_t I = 0; I < 3; ++I) {
    const auto Scatter = [&](int32_t K) {
      double S = 0;
      for (int32_t Q : C[K])
        S += std::pow(D(Points[Q], Centre[K]), 2);
      return std::sqrt(S / C[K].size());
    };
    double Worst = 0;
    for (int32_t J = 0; J < 3; ++J) {
      if (J == I)
        continue;
      double S = 0;
      for (int32_t A : C[I])
        for (int32_t B : C[J])
          S += std::pow(D(Points[A], Points[B]), 2);
      Worst = std::max(Worst, (Scatter(I) + Scatter(J)) / std::sqrt(S / (C[I].size() * C[J].size())));
    }
    Want += Worst / 3;
  }
  const TClusterEvaluation E = TBaseClustering::Evaluation(&P, Root);
  // The tolerance is relative to the score and leaves room for the engine's distances being of
  // single precision.
  EXPECT_NEAR(E.DaviesBouldin, Want, 1e-4 * Want);
  EXPECT_EQ(E.Dunn, 0);

  // The score compares pairs of clusters, so with one cluster or none it is 0.
  KM.SetNumClusters(1);
  EXPECT_EQ(TBaseClustering::Evaluation(&P, KM.Execute()).DaviesBouldin, 0) << "one cluster";
  TCluster Empty;
  EXPECT_EQ(TBaseClustering::Evaluation(&P, &Empty).DaviesBouldin, 0) << "no cluster";
}

TEST(QTClustering, TheDiameterKeepsItsOwnPrecision)
{
  // Two points exactly 1 apart (a distance a Single holds exactly). A
  // diameter just over 1 takes them together even where it rounds to 1 as
  // a Single; a diameter of 1 does not.
  struct TCase {
    double MaxDiameter;
    bool Together;
  };
  const TCase Cases[] = {{1.00000005, true}, {1.0, false}, {0.99999997, false}};
  for (const TCase& K : Cases) {
    TXYZDataProvider P;
    P.SetPoints(MakePoints({{0, 0}, {1, 0}}), false);
    TQTClustering Q(&P);
    Q.SetMaxDiameter(K.MaxDiameter);
    const TCluster* Root = Q.Execute();
    // There is one cluster either way: the pair itself, or the undefined rest holding both points.
    // Only IsUndefined tells the two outcomes apart.
    ASSERT_EQ(Root->Count(), 1) << K.MaxDiameter;
    EXPECT_EQ(TBaseClustering::IsUndefined(Root->Get(0)), !K.Together) << K.MaxDiameter;
    EXPECT_EQ(LeavesInOrder(Root->Get(0)), (std::vector<int32_t>{0, 1})) << K.MaxDiameter;
  }
}
