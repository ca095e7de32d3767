// The triangulation of scattered points: the exchange test, small cases,
// coinciding and degenerate points, and random points against SciPy's
// Delaunay triangulation (Debian's python3-scipy, run by /usr/bin/python3).
#include "chart/series/surface/Triangulator.h"

#include "platform/tests/ExternalTool.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

namespace {

using TTri = std::array<std::pair<double, double>, 3>;

// Points by number (entry 0 unused), with the callbacks bound to them.
struct TPointSet {
  std::vector<double> X{0}, Z{0};
  std::vector<std::pair<int32_t, int32_t>> Moves;
  TTriangulator T;

  explicit TPointSet(const std::vector<std::pair<double, double>>& P)
  {
    for (const auto& [PX, PZ] : P) {
      X.push_back(PX);
      Z.push_back(PZ);
    }
    T.GetX = [this](int32_t I) { return X[size_t(I)]; };
    T.GetZ = [this](int32_t I) { return Z[size_t(I)]; };
    T.SetXYZ = [this](int32_t D, int32_t S) {
      Moves.emplace_back(D, S);
      X[size_t(D)] = X[size_t(S)];
      Z[size_t(D)] = Z[size_t(S)];
    };
  }
  bool Run() { return T.CreateTriangles(static_cast<int32_t>(X.size())); }

  // The triangles by their corner coordinates, corners sorted.
  std::set<TTri> Triangles() const
  {
    std::set<TTri> R;
    for (int32_t t = 1; t <= T.NumTriangles; ++t) {
      TTri Tri;
      for (int K = 0; K < 3; ++K) {
        const int32_t V = T.IPT[size_t(3 * t - 2 + K)];
        Tri[size_t(K)] = {X[size_t(V)], Z[size_t(V)]};
      }
      std::sort(Tri.begin(), Tri.end());
      R.insert(Tri);
    }
    return R;
  }
  // Twice the signed area summed over the triangles.
  double Area() const
  {
    double A = 0;
    for (int32_t t = 1; t <= T.NumTriangles; ++t) {
      const auto P = [&](int K) { return T.IPT[size_t(3 * t - 2 + K)]; };
      A += std::abs((X[size_t(P(1))] - X[size_t(P(0))]) * (Z[size_t(P(2))] - Z[size_t(P(0))]) -
                    (X[size_t(P(2))] - X[size_t(P(0))]) * (Z[size_t(P(1))] - Z[size_t(P(0))]));
    }
    return A / 2;
  }
};

} // namespace

TEST(Triangulator, ExchangeTest)
{
  const struct {
    const char* Name;
    std::vector<std::pair<double, double>> P;
    bool Expected;
  } Cases[] = {
      {"flat triangles on the long diagonal are replaced", {{2, 1}, {2, -1}, {0, 0}, {4, 0}}, true},
      {"the short diagonal stays", {{0, 0}, {4, 0}, {2, 1}, {2, -1}}, false},
      {"a square: equal diagonals, no exchange", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
      {"P1 and P2 on one side: no exchange", {{1, 1}, {3, 1}, {0, 0}, {4, 0}}, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPointSet S(K.P);
    EXPECT_EQ(S.T.IDxchg(1, 2, 3, 4), K.Expected);
  }
}

TEST(Triangulator, SmallSets)
{
  TPointSet Square({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  ASSERT_TRUE(Square.Run());
  EXPECT_EQ(Square.T.NumTriangles, 2);
  EXPECT_EQ(Square.T.NumLines, 4);
  EXPECT_DOUBLE_EQ(Square.Area(), 1);

  TPointSet Three({{0, 0}, {4, 0}, {1, 3}});
  ASSERT_TRUE(Three.Run());
  EXPECT_EQ(Three.T.NumTriangles, 1);
  EXPECT_EQ(Three.T.NumLines, 3);
  // The first triangle runs counter-clockwise in X-Z.
  const auto& I = Three.T.IPT;
  const double Cross =
      (Three.X[size_t(I[2])] - Three.X[size_t(I[1])]) * (Three.Z[size_t(I[3])] - Three.Z[size_t(I[1])]) -
      (Three.X[size_t(I[3])] - Three.X[size_t(I[1])]) * (Three.Z[size_t(I[2])] - Three.Z[size_t(I[1])]);
  EXPECT_GT(Cross, 0);

  // A point inside the hull of the others and one on the far side.
  TPointSet Five({{0, 0}, {10, 0}, {5, 8}, {5, 3}, {5, -6}});
  ASSERT_TRUE(Five.Run());
  EXPECT_EQ(Five.T.NumTriangles, 4);
  EXPECT_DOUBLE_EQ(Five.Area(), 70);
}

TEST(Triangulator, CoincidingPointsAreRemoved)
{
  TPointSet S({{0, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 1}});
  ASSERT_TRUE(S.Run());
  ASSERT_EQ(S.Moves.size(), 1u);
  EXPECT_EQ(S.Moves[0], std::make_pair(3, 5));
  EXPECT_EQ(S.T.NumTriangles, 2);
  for (int32_t t = 1; t <= S.T.NumTriangles; ++t)
    for (int K = 0; K < 3; ++K)
      EXPECT_LE(S.T.IPT[size_t(3 * t - 2 + K)], 4);
}

// Coinciding points go in the order of the pairwise scan: for each point in
// turn, every later one at its place is overwritten by the last point, and
// the overwritten number is looked at again. That order decides which of the
// coinciding readings stays (its height is the one the surface shows) and
// the numbers the others end with.
TEST(Triangulator, CoincidingPointsGoInTheOrderOfThePairwiseScan)
{
  // Places 0, 3, 3, 2, 0, 0, 2, 1, 3 (numbers 1 to 9), as (v, v * v). By
  // hand: point 1 takes 9 into 5 and 8 into 6; point 2 takes 7 into 3 and
  // 6 (holding 8) into 5; point 3 (holding 7) takes 5 (holding 8) into 4.
  const std::vector<int> Places{0, 3, 3, 2, 0, 0, 2, 1, 3};
  std::vector<std::pair<double, double>> P;
  for (int V : Places)
    P.emplace_back(V, V * V);
  TPointSet S(P);
  std::vector<int> Reading{0};
  for (int I = 1; I <= int(Places.size()); ++I)
    Reading.push_back(I);
  const TSetValueProc Move = S.T.SetXYZ;
  S.T.SetXYZ = [&](int32_t D, int32_t Src) {
    Move(D, Src);
    Reading[size_t(D)] = Reading[size_t(Src)];
  };
  ASSERT_TRUE(S.Run());
  EXPECT_EQ(S.Moves, (std::vector<std::pair<int32_t, int32_t>>{{5, 9}, {6, 8}, {3, 7}, {5, 6}, {4, 5}}));
  EXPECT_EQ(std::vector<int>(Reading.begin() + 1, Reading.begin() + 5), (std::vector<int>{1, 2, 7, 8}));
  EXPECT_EQ(S.T.NumTriangles, 2);
}

TEST(Triangulator, DegenerateSetsFormNoTriangles)
{
  const struct {
    const char* Name;
    std::vector<std::pair<double, double>> P;
  } Cases[] = {
      {"two points", {{0, 0}, {1, 1}}},
      {"three points, two the same", {{0, 0}, {1, 1}, {0, 0}}},
      {"all the same", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}},
      {"all on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 5}}},
      {"one line with repeats", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPointSet S(K.P);
    EXPECT_FALSE(S.Run());
    EXPECT_EQ(S.T.NumTriangles, 0);
    EXPECT_EQ(S.T.NumLines, 0);
  }
}

TEST(Triangulator, WithoutExchangeRoundsStillATriangulation)
{
  std::mt19937 Gen(7);
  std::uniform_real_distribution<double> D(0, 100);
  std::vector<std::pair<double, double>> P;
  for (int I = 0; I < 40; ++I)
    P.emplace_back(D(Gen), D(Gen));
  TPointSet A(P), B(P);
  B.T.ImprovedTriangles = false;
  ASSERT_TRUE(A.Run());
  ASSERT_TRUE(B.Run());
  EXPECT_EQ(A.T.NumTriangles, B.T.NumTriangles);
  EXPECT_NEAR(A.Area(), B.Area(), 1e-6);
}

TEST(Triangulator, PointSetsGiveSciPysDelaunayTriangles)
{
  QTemporaryDir Dir;
  const auto Random = [](int N) {
    std::mt19937 Gen(static_cast<uint32_t>(N));
    std::uniform_real_distribution<double> D(-500, 500);
    std::vector<std::pair<double, double>> P;
    for (int I = 0; I < N; ++I)
      P.emplace_back(D(Gen), D(Gen));
    return P;
  };
  const struct {
    const char* Name;
    std::vector<std::pair<double, double>> P;
  } Cases[] = {
      {"10 random points", Random(10)},
      {"200 random points", Random(200)},
      {"2000 random points", Random(2000)},
      // The last point, far beyond the others, sees the border segment
      // from (0.1, 0) to (0.05, 1) at a ten-millionth of a radian, as points
      // along the straight edge of a dense set see each other: its thin
      // triangle belongs to the triangulation all the same.
      {"a segment seen at a grazing angle", {{0, 0}, {0.1, 0}, {0.05, -0.5}, {0.05, 1}, {1e-7, 2 + 5e-9}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    const QString File = Dir.filePath(QStringLiteral("points.txt"));
    {
      QFile F(File);
      ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
      QTextStream Out(&F);
      Out.setRealNumberPrecision(17);
      for (const auto& [X, Z] : K.P)
        Out << X << ' ' << Z << '\n';
    }
    const QString Script = QStringLiteral("import sys, numpy\n"
                                          "from scipy.spatial import Delaunay\n"
                                          "p = numpy.loadtxt(sys.argv[1])\n"
                                          "for s in Delaunay(p).simplices:\n"
                                          "    print(*sorted(int(i) for i in s))\n");
    const QString Out = RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), Script, File});
    ASSERT_FALSE(Out.isEmpty());
    std::set<TTri> Expected;
    for (const QString& Line : Out.split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList I = Line.split(u' ');
      TTri T;
      for (int J = 0; J < 3; ++J)
        T[size_t(J)] = K.P[size_t(I[J].toInt())];
      std::sort(T.begin(), T.end());
      Expected.insert(T);
    }
    TPointSet S(K.P);
    ASSERT_TRUE(S.Run());
    EXPECT_EQ(S.T.NumTriangles, int32_t(Expected.size()));
    EXPECT_EQ(S.Triangles(), Expected);
  }
}

// Points join in order of their distance from the closest pair's midpoint,
// sorted by selection: each step swaps the nearest remaining point into
// place, so of two points at the same distance the one the swap left in
// front comes first, not the lower number.
TEST(Triangulator, EqualDistancesJoinInSelectionOrder)
{
  // The pair 1, 2 with midpoint (0.25, 0); point 5 at distance 3, points
  // 3 and 4 at distance 5. Selecting point 5 swaps it with point 3, which
  // then stands behind point 4: the order is 5, 4, 3.
  TPointSet S({{0, 0}, {0.5, 0}, {-2.75, -4}, {3.25, 4}, {0.25, 3}});
  // Exchanges in later rounds would reshape the second triangle.
  S.T.ImprovedTriangles = false;
  ASSERT_TRUE(S.Run());
  ASSERT_EQ(S.T.NumTriangles, 4);
  // The first triangle: the pair and point 5 (counter-clockwise); the
  // second: point 4 joined to the border segment 2-5 it sees, as (5, 2, 4).
  EXPECT_EQ(std::vector<int32_t>(S.T.IPT.begin() + 1, S.T.IPT.begin() + 7), (std::vector<int32_t>{1, 2, 5, 5, 2, 4}));
}
