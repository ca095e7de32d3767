// Contour tracing: the pieces and band polygons of single cells, the
// joining of pieces into polylines, and whole grids against scikit-image's
// marching squares (Debian's python3-skimage, run by /usr/bin/python3):
// the level crossings on cell edges must be the same; and against
// contourpy's tracer over the same four triangles per cell
// (python3-contourpy): the same number of polylines, of the same length.
#include "chart/series/surface/LevelDifs.h"

#include "chart/series/surface/Custom3DGridSeries.h"
#include "platform/tests/ExternalTool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using TPiece = std::pair<TLevelPoint, TLevelPoint>;

// Compares each axis on its own, so Eps is the half side of a square and not a radius. The default
// suits points of order 1; callers pass a wider Eps for rescaled or joined coordinates.
bool Near(const TLevelPoint& A, const TLevelPoint& B, double Eps = 1e-12)
{
  return std::fabs(A.X - B.X) <= Eps && std::fabs(A.Y - B.Y) <= Eps;
}

// One cell from (1,1) to (2,2) with heights at A (1,1), B (2,1), C (2,2)
// and D (1,2).
std::unique_ptr<TCustom3DGridSeries> OneCell(double A, double B, double C, double D)
{
  // The corners are added going round the cell, so value indexes 0 to 3 are A, B, C and D, the
  // order in which the tests hand them to Prepare. AddXYZ takes the height second; the Y of a
  // traced point holds the Z position.
  auto S = std::make_unique<TCustom3DGridSeries>(nullptr);
  S->AddXYZ(1, A, 1);
  S->AddXYZ(2, B, 1);
  S->AddXYZ(2, C, 2);
  S->AddXYZ(1, D, 2);
  S->FillGridIndex();
  return S;
}

std::vector<TPiece> PiecesOf(const TCustom3DGridSeries& S, double Level)
{
  // The lowest and highest level are the same here, so Prepare turns away a cell that this one
  // level does not touch, and the result then stays empty. With heights 0 to 0.3 and level 1, Loop
  // is not reached.
  TLevelDifs Difs(Level, Level, &S);
  std::vector<TPiece> R;
  // Loop works on the cell that Prepare has just accepted, so it may run only after a true result.
  // The calls that lead to Loop pass true as the last argument, those that lead to LoopFill pass
  // false.
  if (Difs.Prepare(0, 1, 2, 3, true))
    Difs.Loop(Level, [&R](const TLevelPoint& P0, const TLevelPoint& P1) { R.emplace_back(P0, P1); });
  return R;
}

// Shoelace sum with a sign that depends on the direction of travel, so callers take the absolute
// value. The modulo closes the polygon from its last point to its first. For (1.5,1.5), (1,1),
// (2,1) the terms are 0, -1 and 1.5, which gives 0.25, a quarter of a unit cell. An empty span
// gives 0.
double PolygonArea(std::span<const TLevelPoint3D> P)
{
  double A = 0;
  for (size_t I = 0; I < P.size(); ++I) {
    const TLevelPoint3D& Q = P[I];
    const TLevelPoint3D& R = P[(I + 1) % P.size()];
    A += Q.X * R.Y - R.X * Q.Y;
  }
  return A / 2;
}

// A grid of N x N points at whole X and Z from 1 (or scaled by Step on an
// irregular grid) with the heights F(x, z) for x, z from 0.
template <class TF>
std::unique_ptr<TCustom3DGridSeries> GridOf(int N, TF F, double Step = 1)
{
  auto S = std::make_unique<TCustom3DGridSeries>(nullptr);
  // Positions that are multiples of a Step other than 1 need not be whole numbers, so the series
  // is switched to an irregular grid before any point is added.
  S->SetIrregularGrid(Step != 1);
  // X runs fastest, so the point at column X and row Z has value index Z * N + X. Height tables
  // are read with the same formula, and tests that null single points by index rely on it.
  for (int Z = 0; Z < N; ++Z)
    for (int X = 0; X < N; ++X)
      S->AddXYZ((X + 1) * Step, F(X, Z), (Z + 1) * Step);
  S->FillGridIndex();
  return S;
}

} // namespace

TEST(LevelDifs, LoopPiecesOfOneCell)
{
  const TLevelPoint PA{1, 1}, PB{2, 1}, PC{2, 2}, PD{1, 2}, Centre{1.5, 1.5};
  // Pieces are listed triangle by triangle: A-B, B-C, C-D, D-A, each with the centre, whose height
  // is the mean of the corners. In the saddle the centre is 0.5, so level 0.4 lies 0.2 of the way
  // from the centre to B, at (1.6,1.4), and 0.6 along A-B, at (1.6,1). In the case through two
  // corners each half diagonal belongs to two triangles, and so it is expected twice.
  struct TCase {
    const char* Name;
    double A, B, C, D, Level;
    std::vector<TPiece> Pieces;
  } Cases[] = {
      {"flat cell at the level gives its border", 2, 2, 2, 2, 2, {{PB, PA}, {PC, PB}, {PD, PC}, {PA, PD}}},
      {"centre on the level", 0, 1, 1, 0, 0.5, {{Centre, {1.5, 1}}, {Centre, {1.5, 2}}}},
      {"level through two corners and the centre",
       1,
       0,
       -1,
       0,
       0,
       {{Centre, PB}, {PB, Centre}, {Centre, PD}, {PD, Centre}}},
      {"saddle",
       1,
       0,
       1,
       0,
       0.4,
       {{{1.6, 1.4}, {1.6, 1}}, {{2, 1.4}, {1.6, 1.4}}, {{1.4, 1.6}, {1.4, 2}}, {{1, 1.6}, {1.4, 1.6}}}},
      {"all corners below", 0, 0.2, 0.1, 0.3, 1, {}},
      {"all corners above", 5, 6, 7, 8, 1, {}},
  };
  for (const TCase& T : Cases) {
    SCOPED_TRACE(T.Name);
    const auto S = OneCell(T.A, T.B, T.C, T.D);
    const std::vector<TPiece> Got = PiecesOf(*S, T.Level);
    // The loop below indexes both lists with the same I, so a difference in size has to end the
    // test here.
    ASSERT_EQ(Got.size(), T.Pieces.size());
    // Order of the ends within a piece does not matter to the polylines;
    // the order of the pieces follows the triangles.
    for (size_t I = 0; I < Got.size(); ++I) {
      const bool Same = Near(Got[I].first, T.Pieces[I].first) && Near(Got[I].second, T.Pieces[I].second);
      const bool Swapped = Near(Got[I].first, T.Pieces[I].second) && Near(Got[I].second, T.Pieces[I].first);
      EXPECT_TRUE(Same || Swapped) << "piece " << I << ": (" << Got[I].first.X << "," << Got[I].first.Y << ")-("
                                   << Got[I].second.X << "," << Got[I].second.Y << ")";
    }
  }
}

TEST(LevelDifs, PrepareSkipsCellsOutsideTheLevels)
{
  const auto S = OneCell(1, 2, 3, 4);
  // The corner heights run from 1 to 4 and both limits count as touched: 4..9 and -3..1 meet the
  // cell at one corner and are accepted. The range 2.5..2.6 holds no corner height at all, yet it
  // is crossed because the heights pass through it.
  struct TCase {
    double Min, Max;
    bool Crossed;
  } Cases[] = {{5, 9, false}, {-3, 0.5, false}, {4, 9, true}, {-3, 1, true}, {2.5, 2.6, true}};
  for (const TCase& T : Cases) {
    TLevelDifs Difs(T.Min, T.Max, S.get());
    EXPECT_EQ(Difs.Prepare(0, 1, 2, 3, true), T.Crossed) << T.Min << ".." << T.Max;
  }
}

TEST(LevelDifs, LoopFillCoversEachBandOnce)
{
  // A field linear in X: the band [lo, hi] covers (hi - lo) of the cell.
  {
    const auto S = OneCell(0, 1, 1, 0);
    // The range only has to let the cell through. One Prepare then serves several LoopFill calls,
    // each with its own band.
    TLevelDifs Difs(-10, 10, S.get());
    ASSERT_TRUE(Difs.Prepare(0, 1, 2, 3, false));
    // The height rises from 0 to 1 across the unit cell, so the area equals the part of the band
    // that overlaps 0..1: 0.25..0.75 gives 0.5, -1..2 is cut to the whole cell, and 2..3 gives
    // nothing.
    const struct {
      double Low, High, Area;
    } Bands[] = {{0.25, 0.75, 0.5}, {0, 0.3, 0.3}, {-1, 2, 1}, {2, 3, 0}, {-3, -1, 0}};
    for (const auto& B : Bands) {
      double Area = 0;
      Difs.LoopFill(B.Low, B.High, [&](std::span<const TLevelPoint3D> P) { Area += std::fabs(PolygonArea(P)); });
      EXPECT_NEAR(Area, B.Area, 1e-12) << B.Low << ".." << B.High;
    }
  }
  // Every vertex inside the band: the four whole triangles.
  {
    const auto S = OneCell(1, 2, 3, 4);
    TLevelDifs Difs(0, 5, S.get());
    ASSERT_TRUE(Difs.Prepare(0, 1, 2, 3, false));
    std::vector<size_t> Sizes;
    // A triangle that needs no cutting comes out with three points and the centre first. The
    // centre height is (1 + 2 + 3 + 4) / 4 = 2.5, and each of the four triangles is a quarter of
    // the cell.
    Difs.LoopFill(0, 5, [&](std::span<const TLevelPoint3D> P) {
      Sizes.push_back(P.size());
      EXPECT_TRUE(Near({P[0].X, P[0].Y}, {1.5, 1.5}));
      EXPECT_DOUBLE_EQ(P[0].Height, 2.5);
      EXPECT_NEAR(std::fabs(PolygonArea(P)), 0.25, 1e-12);
    });
    EXPECT_EQ(Sizes, (std::vector<size_t>{3, 3, 3, 3}));
  }
  // Random cells cut into bands by random thresholds: the bands tile the
  // cell, each polygon stays inside its band and is traversed one way.
  std::mt19937 Rng(7);
  std::uniform_real_distribution<double> U(-1, 1);
  for (int Round = 0; Round < 300; ++Round) {
    const auto S = OneCell(U(Rng), U(Rng), U(Rng), U(Rng));
    // The corner heights lie between -1 and 1, so the outer thresholds -2 and 2 enclose them.
    // After sorting, the four thresholds bound three adjoining bands that together must cover the
    // whole cell.
    std::vector<double> T{-2, U(Rng), U(Rng), 2};
    std::sort(T.begin(), T.end());
    TLevelDifs Difs(-2, 2, S.get());
    ASSERT_TRUE(Difs.Prepare(0, 1, 2, 3, false));
    double Area = 0;
    for (size_t B = 0; B + 1 < T.size(); ++B)
      Difs.LoopFill(T[B], T[B + 1], [&](std::span<const TLevelPoint3D> P) {
        // An ASSERT inside the lambda leaves only this call of the lambda, not the test. The
        // polygon's area is then not added, and the sum below comes out short as well.
        ASSERT_GE(P.size(), 3u);
        // Cutting a triangle with one straight line adds at most one corner, and a band has two
        // such lines, the lower and the upper threshold: 3 + 2 = 5.
        ASSERT_LE(P.size(), 5u);
        for (const TLevelPoint3D& Q : P) {
          EXPECT_GE(Q.Height, T[B] - 1e-12);
          EXPECT_LE(Q.Height, T[B + 1] + 1e-12);
        }
        Area += std::fabs(PolygonArea(P));
      });
    // The sum fails both for a gap and for an overlap between bands. A polygon whose points were
    // out of order would cross itself, its signed parts would partly cancel, and the total would
    // drop below 1.
    EXPECT_NEAR(Area, 1, 1e-9) << "round " << Round;
  }
}

namespace {

// The joining as plainly stated: every piece scans the polylines in order.
// The indexed joiner must give the same polylines.
struct TScanJoiner {
  double Tol;
  // Kept in order of age, oldest first. The order is part of the result, because the first
  // polyline that matches takes a piece and the tests compare the lists position by position.
  TLevelSegments Segs;
  bool Match(const TLevelPoint& A, const TLevelPoint& B) const
  {
    return std::fabs(A.X - B.X) <= Tol && std::fabs(A.Y - B.Y) <= Tol;
  }
  // Runs after polyline S has grown at one end, and looks for another polyline that starts or
  // stops at that new end. At most one is taken in, the oldest that fits, and S keeps its own
  // direction. S itself is passed over, so a closed ring is not merged with itself.
  void Merge(size_t S, bool AtFront)
  {
    if (Segs.size() < 2)
      return;
    const TLevelPoint E = AtFront ? Segs[S].Points.front() : Segs[S].Points.back();
    for (size_t T = 0; T < Segs.size(); ++T) {
      if (T == S)
        continue;
      // A copy, since it may be reversed and its original is erased further down. Turning it round
      // when its last point matched means that from here on TP begins at the shared point E.
      TLevelPoints TP = Segs[T].Points;
      const bool First = Match(E, TP.front());
      if (!First && !Match(E, TP.back()))
        continue;
      if (!First)
        std::reverse(TP.begin(), TP.end());
      TLevelPoints& SP = Segs[S].Points;
      if (AtFront) {
        // The reversed range stops one short of TP's first point, which is the shared one, so that
        // point is stored once. With SP = P2, P1, P0 and TP = P2, P3, only P3 goes in front,
        // giving P3, P2, P1, P0.
        TLevelPoints N(TP.rbegin(), TP.rend() - 1);
        N.insert(N.end(), SP.begin(), SP.end());
        SP = N;
      } else {
        SP.insert(SP.end(), TP.begin() + 1, TP.end());
      }
      Segs[S].Count = static_cast<int32_t>(SP.size());
      // Erasing comes last because it moves the later polylines down by one: the index S and the
      // reference SP may no longer name the grown polyline afterwards. The remaining ones keep
      // their order of age.
      Segs.erase(Segs.begin() + static_cast<std::ptrdiff_t>(T));
      return;
    }
  }
  void Add(const TLevelPoint& P0, const TLevelPoint& P1)
  {
    for (size_t S = 0; S < Segs.size(); ++S) {
      TLevelPoints& P = Segs[S].Points;
      // The front is tried before the back, and this settles which end grows when a piece fits
      // both. A piece that closes a ring is therefore added at the front, and the ring's first
      // point appears again as its last.
      const bool Front = Match(P0, P.front()) || Match(P1, P.front());
      const bool Back = !Front && (Match(P0, P.back()) || Match(P1, P.back()));
      if (!Front && !Back)
        continue;
      // The new point is the end of the piece that did not match. The matching end is dropped and
      // the polyline keeps its own point, so small differences within Tol do not add up along the
      // line.
      const TLevelPoint New = Front ? (Match(P0, P.front()) ? P1 : P0) : (Match(P0, P.back()) ? P1 : P0);
      if (Front)
        P.insert(P.begin(), New);
      else
        P.push_back(New);
      Segs[S].Count = static_cast<int32_t>(P.size());
      Merge(S, Front);
      return;
    }
    Segs.push_back(TLevelSegment{2, {P0, P1}});
  }
};

// Turns polylines into plain pairs that can be compared with == and printed by gtest. The
// comparison is exact, without a tolerance, so two joiners agree only if they keep the same one of
// two nearly equal points. The stored Count is checked on the way.
std::vector<std::vector<std::pair<double, double>>> Shapes(const TLevelSegments& Segs)
{
  std::vector<std::vector<std::pair<double, double>>> R;
  for (const TLevelSegment& S : Segs) {
    EXPECT_EQ(S.Count, static_cast<int32_t>(S.Points.size()));
    auto& L = R.emplace_back();
    for (const TLevelPoint& P : S.Points)
      L.emplace_back(P.X, P.Y);
  }
  return R;
}

} // namespace

TEST(LevelSegmentJoiner, GrowsAndMergesPolylines)
{
  const TLevelPoint P0{0, 0}, P1{1, 0}, P2{2, 0}, P3{3, 0};
  // In the case of the oldest match, (1.00008,0) is 0.00008 from P1 and 0.00007 from the start of
  // the second polyline. Both are within 0.0001, and the older one wins although the other is
  // nearer.
  struct TCase {
    const char* Name;
    std::vector<TPiece> Pieces;
    std::vector<TLevelPoints> Expected;
  } Cases[] = {
      {"new piece starts a polyline", {{P0, P1}}, {{P0, P1}}},
      {"appended at the end", {{P0, P1}, {P1, P2}}, {{P0, P1, P2}}},
      {"end of the piece matching the end", {{P0, P1}, {P2, P1}}, {{P0, P1, P2}}},
      {"inserted at the front", {{P1, P2}, {P1, P0}}, {{P0, P1, P2}}},
      {"front meets first of another", {{P1, P0}, {P2, P3}, {P2, P1}}, {{P3, P2, P1, P0}}},
      {"end meets first of another", {{P0, P1}, {P2, P3}, {P1, P2}}, {{P0, P1, P2, P3}}},
      {"front meets last of another", {{P1, P0}, {P3, P2}, {P2, P1}}, {{P3, P2, P1, P0}}},
      {"end meets last of another", {{P0, P1}, {P3, P2}, {P1, P2}}, {{P0, P1, P2, P3}}},
      {"the oldest matching polyline takes the piece",
       {{P0, P1}, {{1.00015, 0}, P2}, {{1.00008, 0}, {1, 5}}},
       {{P0, P1, {1, 5}}, {{1.00015, 0}, P2}}},
      {"a ring closes into one polyline",
       {{P0, P1}, {P1, {1, 1}}, {{0, 1}, P0}, {{1, 1}, {0, 1}}},
       {{{1, 1}, {0, 1}, P0, P1, {1, 1}}}},
  };
  for (const TCase& T : Cases) {
    SCOPED_TRACE(T.Name);
    TLevelSegmentJoiner J(0.0001);
    // The scanning joiner gets the same pieces and is held to the same expected lists, so that the
    // later tests can use it as the reference for larger grids.
    TScanJoiner Scan{0.0001, {}};
    for (const TPiece& P : T.Pieces) {
      J.AddSegmentLine(P.first, P.second);
      Scan.Add(P.first, P.second);
    }
    TLevelSegments Expected;
    for (const TLevelPoints& L : T.Expected)
      Expected.push_back(TLevelSegment{static_cast<int32_t>(L.size()), L});
    EXPECT_EQ(Shapes(J.Segments()), Shapes(Expected));
    EXPECT_EQ(Shapes(Scan.Segs), Shapes(Expected));
    EXPECT_EQ(J.SegmentCount(), static_cast<int32_t>(Expected.size()));
  }
}

TEST(LevelSegmentJoiner, EndsMatchWithinTheTolerance)
{
  // The second piece starts 0.00009 off on each axis and is joined, giving three points. The third
  // starts 0.0002 off in X, beyond the tolerance, and begins a polyline of its own.
  TLevelSegmentJoiner J(0.0001);
  J.AddSegmentLine({0, 0}, {1, 1});
  J.AddSegmentLine({1.00009, 0.99991}, {2, 2});
  J.AddSegmentLine({2.0002, 2}, {3, 3});
  ASSERT_EQ(J.SegmentCount(), 2);
  EXPECT_EQ(J.Segments()[0].Count, 3);
}

namespace {

// The pieces of a level over a grid of N x N positions, cell by cell as the
// series traces them; cells with a null corner skipped with SkipNullCells.
template <class F>
void ForEachGridPiece(TCustom3DGridSeries& S, int N, double Level, bool SkipNullCells, F Piece)
{
  TLevelDifs Difs(Level, Level, &S);
  S.INextXCell = S.INextZCell = 1;
  // Positions count from 1, and N of them make N - 1 cells a side. Z is the outer loop; the order
  // of the cells decides the order of the pieces and with it the order and direction of the joined
  // polylines.
  for (int Z = 1; Z < N; ++Z)
    for (int X = 1; X < N; ++X) {
      // Has to come first for each cell: the null test and Prepare below read the four corners
      // from ValueIndex0 to ValueIndex3.
      if (!S.ExistFourGridIndex(X, Z))
        continue;
      if (SkipNullCells &&
          (S.IsNull(S.ValueIndex0) || S.IsNull(S.ValueIndex1) || S.IsNull(S.ValueIndex2) || S.IsNull(S.ValueIndex3)))
        continue;
      if (Difs.Prepare(S.ValueIndex0, S.ValueIndex1, S.ValueIndex2, S.ValueIndex3, true))
        Difs.Loop(Level, Piece);
    }
}

} // namespace

TEST(LevelSegmentJoiner, SameAsScanningEveryPolyline)
{
  // Noise makes many short open polylines that meet in every order.
  std::mt19937 Rng(11);
  std::uniform_real_distribution<double> U(0, 1);
  // The heights are drawn once into a table, so each grid point has a single height that the cells
  // around it share.
  std::vector<double> H(40 * 40);
  for (double& V : H)
    V = U(Rng);
  const auto S = GridOf(40, [&](int X, int Z) { return H[static_cast<size_t>(Z * 40 + X)]; });
  for (const double Level : {0.3, 0.5, 0.77}) {
    TLevelSegmentJoiner J(LevelJoinTolerance(*S));
    TScanJoiner Scan{LevelJoinTolerance(*S), {}};
    ForEachGridPiece(*S, 40, Level, false, [&](const TLevelPoint& P0, const TLevelPoint& P1) {
      J.AddSegmentLine(P0, P1);
      Scan.Add(P0, P1);
    });
    // Guards the comparison below against passing on a few simple lines: the noise has to leave a
    // good number of separate polylines.
    EXPECT_GT(Scan.Segs.size(), 10u);
    EXPECT_EQ(Shapes(J.Segments()), Shapes(Scan.Segs)) << "level " << Level;
  }
}

TEST(LevelDifs, GridTracingJoinsAsScanningEveryPolyline)
{
  // Whole heights on unit cells: every crossing lies on a small fraction
  // of its edge, so distinct crossings lie far beyond the scan's 0.0001
  // and the scan's polylines are the right ones, ends and order included.
  // Lines through grid points and meeting there, cells flat at the level,
  // runs of them along a border, missing points and null points.
  constexpr int N = 36;
  // Holes leaves out a disc of points around (17,15) and the single point (5,30), so the tracer
  // also meets cells without four corners, both in a large gap and one by one.
  struct TCase {
    const char* Name;
    std::function<double(int, int)> F;
    std::vector<double> Levels;
    bool Holes;
  } Cases[] = {
      {"rounded waves",
       [](int X, int Z) { return std::round(3 * std::sin(X / 7.0) * std::cos(Z / 5.0) + X / 30.0); },
       {-2, -1, -0.5, 0, 1, 1.5, 2, 3},
       false},
      {"flat blocks",
       [](int X, int Z) { return (X >= 10 && X <= 18 && Z >= 8 && Z <= 20) || (X + Z) % 3 == 0 ? 1.0 : 0.0; },
       {0, 0.5, 1},
       false},
      {"terraces with holes", [](int X, int Z) { return double((X / 4 + Z / 5) % 4); }, {0, 1, 1.5, 2, 3}, true},
      // Four lines meet at the saddle point and run through grid points.
      {"saddle at its own height",
       [](int X, int Z) { return double((X - 17) * (X - 17) - (Z - 17) * (Z - 17)); },
       {-1, 0, 1},
       false},
      {"crossing ridges",
       [](int X, int Z) { return double(std::abs(X - 12) % 7 - std::abs(Z - 20) % 5); },
       {-1, 0, 1, 2},
       true},
  };
  for (const TCase& T : Cases)
    for (const bool SkipNulls : {false, true}) {
      SCOPED_TRACE(std::string(T.Name) + (SkipNulls ? ", null cells skipped" : ""));
      auto S = std::make_unique<TCustom3DGridSeries>(nullptr);
      for (int Z = 0; Z < N; ++Z)
        for (int X = 0; X < N; ++X)
          if (!T.Holes || ((X - 17) * (X - 17) + (Z - 15) * (Z - 15) > 30 && !(X == 5 && Z == 30)))
            S->AddXYZ(X + 1, T.F(X, Z), Z + 1);
      S->FillGridIndex();
      // A step of 23 on rows of at most 36 points moves the nulls to other columns from row to
      // row. They are set for both values of SkipNulls: without skipping, cells with null corners
      // are still traced from their heights.
      for (int32_t I = 0; I < S->Count(); I += 23)
        S->SetNull(I);
      // All levels are traced in one call, with one result per level in the order given. The
      // reference below handles one level at a time, so a mix-up between levels would show as a
      // difference.
      const std::vector<TLevelSegments> Traced = TraceGridLevels(*S, T.Levels, SkipNulls);
      for (size_t L = 0; L < T.Levels.size(); ++L) {
        TScanJoiner Scan{0.0001, {}};
        ForEachGridPiece(*S, N, T.Levels[L], SkipNulls,
                         [&](const TLevelPoint& P0, const TLevelPoint& P1) { Scan.Add(P0, P1); });
        EXPECT_FALSE(Scan.Segs.empty());
        EXPECT_EQ(Shapes(Traced[L]), Shapes(Scan.Segs)) << "level " << T.Levels[L];
      }
    }
}

TEST(LevelDifs, JoinToleranceStaysBelowTheCellSize)
{
  // The tolerance is 0.0001 on unit cells and shrinks with the cell: cells of 1e-5 get 1e-9, again
  // one ten-thousandth of a side. A fixed 0.0001 would span ten such cells and join ends that have
  // nothing to do with each other.
  EXPECT_DOUBLE_EQ(LevelJoinTolerance(*GridOf(5, [](int X, int) { return X; })), 0.0001);
  EXPECT_DOUBLE_EQ(LevelJoinTolerance(*GridOf(
                       5, [](int X, int) { return X; }, 1e-5)),
                   1e-9);
}

namespace {

struct TGridCase {
  const char* Name;
  int N;
  std::vector<double> Heights; // row by row, Z outer
  std::vector<double> Levels;
};

std::vector<TGridCase> GridCases()
{
  std::vector<TGridCase> R;
  const auto Smooth = [](int X, int Z) {
    const double DX = X - 20.3, DZ = Z - 17.7;
    return std::exp(-(DX * DX + DZ * DZ) / 120) + 0.3 * std::sin(X * 0.3) * std::cos(Z * 0.2);
  };
  TGridCase S{"smooth", 48, {}, {-0.2, 0.1, 0.35, 0.6, 0.85, 1.1}};
  TGridCase Plateau{"plateaus", 48, {}, {0.2, 0.45, 0.71}};
  for (int Z = 0; Z < 48; ++Z)
    for (int X = 0; X < 48; ++X) {
      S.Heights.push_back(Smooth(X, Z));
      // Rounds down to whole thirds, for example 0.5 to 1/3, which makes flat areas with steep
      // steps between them. The levels 0.2, 0.45 and 0.71 lie between the thirds, so no plateau is
      // exactly at a level.
      Plateau.Heights.push_back(std::floor(Smooth(X, Z) * 3) / 3);
    }
  TGridCase Noise{"noise", 30, {}, {0.13, 0.5, 0.91}};
  std::mt19937 Rng(3);
  std::uniform_real_distribution<double> U(0, 1);
  for (int I = 0; I < 30 * 30; ++I)
    Noise.Heights.push_back(U(Rng));
  R.push_back(S);
  R.push_back(Plateau);
  R.push_back(Noise);
  return R;
}

// The output of a Python script run on the grid's heights, read by
// numpy.loadtxt(sys.argv[1]) as rows of Z, and its levels in sys.argv[2:].
QString RunOnGrid(const TGridCase& G, const QString& Dir, const QString& Script)
{
  const QString File = Dir + QStringLiteral("/grid.txt");
  QFile F(File);
  EXPECT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Text));
  QTextStream Out(&F);
  // Seventeen significant digits bring a double back unchanged when it is read again. With the
  // default of six, the script would trace slightly different heights and the crossings would
  // differ.
  Out.setRealNumberPrecision(17);
  for (int Z = 0; Z < G.N; ++Z) {
    for (int X = 0; X < G.N; ++X)
      Out << G.Heights[static_cast<size_t>(Z * G.N + X)] << ' ';
    Out << '\n';
  }
  // The stream holds text in its own buffer, so it is flushed and the file closed before the
  // script opens it.
  Out.flush();
  F.close();
  QStringList Levels;
  for (double L : G.Levels)
    Levels << QString::number(L, 'g', 17);
  return RunTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), Script, File} + Levels);
}

// scikit-image's level crossings of the same grid, as (column, row) from 0.
std::vector<std::set<std::pair<int64_t, int64_t>>> SkimageCrossings(const TGridCase& G, const QString& Dir)
{
  // The word level is printed before each level even if no contour follows, which keeps the parsed
  // sets in step with the requested levels. find_contours returns row before column, so the script
  // swaps them to match X, Y.
  const QString Script = QStringLiteral("import sys, numpy\n"
                                        "from skimage import measure\n"
                                        "a = numpy.loadtxt(sys.argv[1])\n"
                                        "for lev in sys.argv[2:]:\n"
                                        "    print('level')\n"
                                        "    for c in measure.find_contours(a, float(lev)):\n"
                                        "        for r, q in c:\n"
                                        "            print(repr(float(q)), repr(float(r)))\n");
  const QString Text = RunOnGrid(G, Dir, Script);
  std::vector<std::set<std::pair<int64_t, int64_t>>> R;
  for (const QString& Line : Text.split(u'\n', Qt::SkipEmptyParts)) {
    if (Line == QStringLiteral("level")) {
      R.emplace_back();
      continue;
    }
    const QStringList P = Line.split(u' ');
    // Coordinates become whole multiples of 1e-7 of a cell, so 3.25 is stored as 32500000 and
    // points can be compared as set members. The set also drops repeats such as the closing point
    // of a ring.
    if (P.size() == 2 && !R.empty())
      R.back().emplace(std::llround(P[0].toDouble() * 1e7), std::llround(P[1].toDouble() * 1e7));
  }
  return R;
}

// A crossing on a cell edge has at least one whole coordinate. Those on the diagonals to the
// centre normally have none; they exist only in the four-triangle tracing and have to be left out
// before comparing with marching squares.
bool OnGridLine(double V) { return std::fabs(V - std::round(V)) < 1e-9; }

} // namespace

TEST(LevelDifs, GridsTraceAsMarchingSquares)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  for (const TGridCase& G : GridCases()) {
    // The cell size changes only our side. The script sees the bare heights and answers in grid
    // units, so the same crossings are expected for unit cells and for tiny ones.
    for (const double Step : {1.0, 1e-5}) {
      SCOPED_TRACE(std::string(G.Name) + (Step == 1 ? " unit cells" : " cells of 1e-5"));
      const auto S = GridOf(
          G.N, [&](int X, int Z) { return G.Heights[static_cast<size_t>(Z * G.N + X)]; }, Step);
      const std::vector<TLevelSegments> Traced = TraceGridLevels(*S, G.Levels, false);
      ASSERT_EQ(Traced.size(), G.Levels.size());
      const auto Theirs = SkimageCrossings(G, Dir.path());
      ASSERT_EQ(Theirs.size(), G.Levels.size());
      for (size_t L = 0; L < G.Levels.size(); ++L) {
        SCOPED_TRACE("level " + std::to_string(G.Levels[L]));
        std::set<std::pair<int64_t, int64_t>> Ours;
        for (const TLevelSegment& Seg : Traced[L]) {
          ASSERT_GE(Seg.Points.size(), 2u);
          // In grid units from 0, as scikit-image counts.
          std::vector<TLevelPoint> P;
          // Undoes the (X + 1) * Step of GridOf: with a Step of 1e-5, a point at 3.25e-5 becomes
          // 2.25.
          for (const TLevelPoint& Q : Seg.Points)
            P.push_back(TLevelPoint{Q.X / Step - 1, Q.Y / Step - 1});
          for (size_t I = 0; I < P.size(); ++I) {
            if (OnGridLine(P[I].X) || OnGridLine(P[I].Y))
              Ours.emplace(std::llround(P[I].X * 1e7), std::llround(P[I].Y * 1e7));
            if (I + 1 < P.size()) {
              // Consecutive points lie in one cell.
              const double Cx = std::floor(std::min(P[I].X, P[I + 1].X) + 1e-9);
              const double Cz = std::floor(std::min(P[I].Y, P[I + 1].Y) + 1e-9);
              EXPECT_LE(std::max(P[I].X, P[I + 1].X), Cx + 1 + 1e-9);
              EXPECT_LE(std::max(P[I].Y, P[I + 1].Y), Cz + 1 + 1e-9);
            }
          }
          // Every polyline is whole: a ring, or ends on the grid's border.
          const double Last = G.N - 1;
          const auto OnBorder = [Last](const TLevelPoint& Q) {
            return std::fabs(Q.X) < 1e-9 || std::fabs(Q.Y) < 1e-9 || std::fabs(Q.X - Last) < 1e-9 ||
                   std::fabs(Q.Y - Last) < 1e-9;
          };
          const bool Ring = Near(P.front(), P.back(), 1e-6);
          EXPECT_TRUE(Ring || (OnBorder(P.front()) && OnBorder(P.back())));
        }
        // Two empty sets would be equal, so this makes sure that something has been compared.
        EXPECT_FALSE(Ours.empty());
        EXPECT_EQ(Ours, Theirs[L]);
      }
    }
  }
}

TEST(LevelDifs, SmoothPeakGivesClosedRings)
{
  // The rings are circles around (14.5,14.2) with radius the square root of the negated level:
  // about 8.9, 5.5 and 2.2. Even the largest stays inside the grid of 0 to 29, so each level must
  // give one closed line.
  const auto S = GridOf(30, [](int X, int Z) { return -((X - 14.5) * (X - 14.5) + (Z - 14.2) * (Z - 14.2)); });
  const double Levels[] = {-80, -30, -5};
  const std::vector<TLevelSegments> Traced = TraceGridLevels(*S, Levels, false);
  for (const TLevelSegments& L : Traced) {
    ASSERT_EQ(L.size(), 1u);
    EXPECT_TRUE(Near(L[0].Points.front(), L[0].Points.back(), 1e-4));
    EXPECT_GT(L[0].Count, 8);
  }
}

TEST(LevelDifs, TracingSkipsMissingAndNullCells)
{
  // One Z row or one X column: no cell at all.
  EXPECT_TRUE(TraceGridLevels(*GridOf(1, [](int, int) { return 1.0; }), std::vector<double>{0.5}, false)[0].empty());
  auto S = GridOf(3, [](int X, int) { return X; });
  const double Level[] = {0.5};
  EXPECT_EQ(TraceGridLevels(*S, Level, false)[0].size(), 1u);
  // Indexes 0 and 3 are the first two points of the first column in a grid of 3 x 3. Both cells of
  // that column then have a null corner, and level 0.5 crosses no others, so skipping null cells
  // leaves nothing while tracing them still gives the one line.
  S->SetNull(0);
  S->SetNull(3);
  EXPECT_EQ(TraceGridLevels(*S, Level, false)[0].size(), 1u);
  EXPECT_TRUE(TraceGridLevels(*S, Level, true)[0].empty());
}

namespace {

// A grid of N x N points at whole X and Z from 1 with the heights F(x, z)
// for x, z from 0.
std::vector<double> HeightsOf(int N, const std::function<double(int, int)>& F)
{
  std::vector<double> H;
  for (int Z = 0; Z < N; ++Z)
    for (int X = 0; X < N; ++X)
      H.push_back(F(X, Z));
  return H;
}

double LengthOf(const TLevelPoints& P)
{
  // Adds up the sides between neighbouring points. A ring repeats its first point at the end, so
  // its closing side is included; a single point has length 0.
  double L = 0;
  for (size_t I = 1; I < P.size(); ++I)
    L += std::hypot(P[I].X - P[I - 1].X, P[I].Y - P[I - 1].Y);
  return L;
}

} // namespace

TEST(LevelDifs, LevelsJoinIntoTheFewestPolylines)
{
  // Levels ascending, as the series prepares them. Heights whole at every
  // grid point, so that the lines pass within 1e-9
  // of points on them (3-4-5 and 5-12-13 triangles on the rings, 13^2 -
  // 12^2 on the saddle) or through them: crossings that close together
  // still join only where the line runs on.
  constexpr int N = 60;
  // Hides the function Near within this test, which is why the end points below are compared
  // directly.
  constexpr double Near = 1e-9;
  const auto Cone = [](int X, int Z) { return std::hypot(X - 29, Z - 29); };
  const auto Saddle = [](int X, int Z) { return double((X - 29) * (X - 29) - (Z - 29) * (Z - 29)); };
  struct TCase {
    const char* Name;
    std::function<double(int, int)> F;
    std::vector<double> Levels;
    // Every level of a cone is one ring round its top; every level of a
    // saddle but its own two lines that leave the grid.
    size_t Polylines;
    bool Rings;
  } Cases[] = {
      {"rings near grid points", Cone, {5 - Near, 5 + Near, 10 - Near, 13 + Near, 25 + Near, 26 - Near}, 1, true},
      {"rings through grid points", Cone, {5, 10, 13, 25}, 1, true},
      {"rings between grid points", Cone, {4.5, 11.3, 20.25}, 1, true},
      {"saddle near grid points", Saddle, {-25 - Near, -25 + Near, 25 - Near, 25 + Near, 144 + Near}, 2, false},
      {"saddle through grid points", Saddle, {-25, 25, 144}, 2, false},
  };
  for (const TCase& T : Cases) {
    SCOPED_TRACE(T.Name);
    const std::vector<double> H = HeightsOf(N, T.F);
    const auto S = GridOf(N, [&](int X, int Z) { return H[static_cast<size_t>(Z * N + X)]; });
    const std::vector<TLevelSegments> Traced = TraceGridLevels(*S, T.Levels, false);
    ASSERT_EQ(Traced.size(), T.Levels.size());
    for (size_t L = 0; L < T.Levels.size(); ++L) {
      SCOPED_TRACE("level " + std::to_string(T.Levels[L]));
      ASSERT_EQ(Traced[L].size(), T.Polylines);
      for (const TLevelSegment& Seg : Traced[L]) {
        const TLevelPoint &A = Seg.Points.front(), &B = Seg.Points.back();
        const auto OnBorder = [](const TLevelPoint& P) { return P.X == 1 || P.Y == 1 || P.X == N || P.Y == N; };
        if (T.Rings)
          EXPECT_TRUE(A.X == B.X && A.Y == B.Y);
        else
          EXPECT_TRUE(OnBorder(A) && OnBorder(B));
      }
    }
  }
}

TEST(LevelDifs, PolylinesAsContourpy)
{
  std::vector<TGridCase> Cases = GridCases();
  TGridCase Waves{"waves",
                  160,
                  HeightsOf(160,
                            [](int X, int Z) {
                              return std::sin(X / 9.0) * std::cos(Z / 13.0) + 0.4 * std::sin((X + Z) / 3.0) +
                                     0.1 * std::cos(X * Z / 400.0);
                            }),
                  {-1.2, -0.75, -0.3, 0, 0.2, 0.65, 1.1}};
  Cases.push_back(Waves);
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // With quad_as_tri contourpy splits each cell into four triangles round its centre; otherwise it
  // would go straight from edge to edge and the lengths would differ. The line type Separate
  // returns one array per polyline, which the count and the length sum depend on.
  const QString Script =
      QStringLiteral("import sys, numpy, contourpy\n"
                     "a = numpy.loadtxt(sys.argv[1])\n"
                     "g = contourpy.contour_generator(z=a, name='serial', quad_as_tri=True, line_type='Separate')\n"
                     "for v in sys.argv[2:]:\n"
                     "    lines = g.lines(float(v))\n"
                     "    n = sum(numpy.hypot(*numpy.diff(l, axis=0).T).sum() for l in lines)\n"
                     "    print(len(lines), repr(float(n)))\n");
  for (const TGridCase& G : Cases) {
    SCOPED_TRACE(G.Name);
    const QStringList Theirs = RunOnGrid(G, Dir.path(), Script).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Theirs.size(), static_cast<qsizetype>(G.Levels.size()));
    const auto S = GridOf(G.N, [&](int X, int Z) { return G.Heights[static_cast<size_t>(Z * G.N + X)]; });
    const std::vector<TLevelSegments> Traced = TraceGridLevels(*S, G.Levels, false);
    for (size_t L = 0; L < G.Levels.size(); ++L) {
      SCOPED_TRACE("level " + std::to_string(G.Levels[L]));
      const QStringList Line = Theirs[static_cast<qsizetype>(L)].split(u' ');
      ASSERT_EQ(Line.size(), 2);
      double Length = 0;
      for (const TLevelSegment& Seg : Traced[L])
        Length += LengthOf(Seg.Points);
      // The count and the length catch different errors: a line left in two parts keeps its length
      // but raises the count, while a lost or doubled piece can leave the count unchanged and
      // alter the length.
      EXPECT_EQ(Traced[L].size(), Line[0].toULongLong());
      EXPECT_NEAR(Length, Line[1].toDouble(), 1e-9 * Line[1].toDouble());
    }
  }
}

namespace {

// Whether two polylines hold the same points in the same order, read
// either way; a ring (first point repeated at the end) from any start.
bool SamePolyline(const TLevelPoints& A, const TLevelPoints& B, double Eps)
{
  if (A.size() != B.size())
    return false;
  const size_t N = A.size();
  // A ring may start at any of its points, so the loops below try each shift in both directions.
  // An open line has a fixed start and is tried once each way.
  const bool Ring = N > 2 && Near(A.front(), A.back(), Eps);
  for (const bool Reversed : {false, true})
    for (size_t Shift = 0; Shift < (Ring ? N - 1 : 1); ++Shift) {
      bool Same = true;
      for (size_t I = 0; I < N && Same; ++I) {
        size_t J = Reversed ? N - 1 - I : I;
        // The last point of a ring is its first again, so positions are counted modulo N - 1. With
        // N = 5 and a shift of 2, the indexes 0 to 4 map to 2, 3, 0, 1, 2, and the repeated point
        // meets its own counterpart.
        if (Ring)
          J = (J % (N - 1) + Shift) % (N - 1);
        Same = Near(A[I], B[J], Eps);
      }
      if (Same)
        return true;
    }
  return false;
}

} // namespace

// On a grid whose columns and rows are unevenly spaced, every traced
// polyline is one of contourpy's over the same four triangles per cell,
// point by point: the crossings on the cell edges and on the diagonals to
// the centre lie where the heights interpolate to the level.
TEST(LevelDifs, UnevenGridPolylinesPointByPointAsContourpy)
{
  // Different numbers of columns and rows, so that swapping X and Z could not go unnoticed.
  constexpr int NX = 37, NZ = 29;
  std::vector<double> Xs, Zs;
  // The gaps vary between 0.3 and 1 for columns and between 0.2 and 1.3 for rows. They are never
  // zero, so positions rise strictly and no two columns or rows coincide.
  for (int I = 0; I < NX; ++I)
    Xs.push_back(I == 0 ? 0.5 : Xs.back() + 0.3 + 0.7 * std::fabs(std::sin(I * 1.7)));
  for (int K = 0; K < NZ; ++K)
    Zs.push_back(K == 0 ? -3 : Zs.back() + 0.2 + 1.1 * std::fabs(std::cos(K * 0.9)));
  const auto F = [&](int I, int K) {
    const double DX = Xs[I] - 12, DZ = Zs[K] - 6;
    return std::exp(-(DX * DX + DZ * DZ) / 60) + 0.25 * std::sin(Xs[I] * 0.7) * std::cos(Zs[K] * 0.5);
  };
  auto S = std::make_unique<TCustom3DGridSeries>(nullptr);
  S->SetIrregularGrid(true);
  for (int K = 0; K < NZ; ++K)
    for (int I = 0; I < NX; ++I)
      S->AddXYZ(Xs[I], F(I, K), Zs[K]);
  S->FillGridIndex();
  const std::vector<double> Levels{-0.2, 0.05, 0.3, 0.55, 0.8};

  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // The stream is declared after the file and is therefore destroyed first: it writes out its
  // buffer while the file is still open, and then the file closes. Once Write returns, the script
  // can read the whole text.
  const auto Write = [&](const QString& Name, const std::function<void(QTextStream&)>& Body) {
    QFile File(Dir.path() + Name);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream Out(&File);
    Out.setRealNumberPrecision(17);
    Body(Out);
  };
  Write(QStringLiteral("/heights.txt"), [&](QTextStream& Out) {
    for (int K = 0; K < NZ; ++K) {
      for (int I = 0; I < NX; ++I)
        Out << F(I, K) << ' ';
      Out << '\n';
    }
  });
  Write(QStringLiteral("/x.txt"), [&](QTextStream& Out) {
    for (const double V : Xs)
      Out << V << '\n';
  });
  Write(QStringLiteral("/z.txt"), [&](QTextStream& Out) {
    for (const double V : Zs)
      Out << V << '\n';
  });
  // The heights have a row for each Z and a column for each X, the same shape that meshgrid gives
  // for x and z. Each polyline is printed on one line as x,z pairs, so the line breaks separate
  // the polylines.
  const QString Script =
      QStringLiteral("import sys, numpy, contourpy\n"
                     "h, x, z = (numpy.loadtxt(a) for a in sys.argv[1:4])\n"
                     "X, Z = numpy.meshgrid(x, z)\n"
                     "g = contourpy.contour_generator(x=X, y=Z, z=h, name='serial', quad_as_tri=True,\n"
                     "                                line_type='Separate')\n"
                     "for v in sys.argv[4:]:\n"
                     "    print('level')\n"
                     "    for l in g.lines(float(v)):\n"
                     "        print(' '.join('%r,%r' % (float(p[0]), float(p[1])) for p in l))\n");
  QStringList Args{QStringLiteral("-c"), Script, Dir.path() + QStringLiteral("/heights.txt"),
                   Dir.path() + QStringLiteral("/x.txt"), Dir.path() + QStringLiteral("/z.txt")};
  for (const double L : Levels)
    Args << QString::number(L, 'g', 17);
  std::vector<std::vector<TLevelPoints>> Theirs;
  for (const QString& Line : RunTool(QStringLiteral("/usr/bin/python3"), Args).split(u'\n', Qt::SkipEmptyParts)) {
    if (Line == QStringLiteral("level")) {
      Theirs.emplace_back();
      continue;
    }
    // A polyline before the first level line would have no list to go into, and calling back on an
    // empty vector is undefined.
    ASSERT_FALSE(Theirs.empty());
    TLevelPoints& P = Theirs.back().emplace_back();
    for (const QString& Pair : Line.split(u' ', Qt::SkipEmptyParts)) {
      const QStringList XZ = Pair.split(u',');
      ASSERT_EQ(XZ.size(), 2);
      P.push_back(TLevelPoint{XZ[0].toDouble(), XZ[1].toDouble()});
    }
  }
  ASSERT_EQ(Theirs.size(), Levels.size());
  const std::vector<TLevelSegments> Ours = TraceGridLevels(*S, Levels, false);
  for (size_t L = 0; L < Levels.size(); ++L) {
    SCOPED_TRACE("level " + std::to_string(Levels[L]));
    ASSERT_FALSE(Theirs[L].empty());
    // The search below only shows that each of our polylines occurs in contourpy's list. Equal
    // counts are needed as well, or a polyline we failed to trace would pass unnoticed.
    ASSERT_EQ(Ours[L].size(), Theirs[L].size());
    for (const TLevelSegment& Seg : Ours[L])
      EXPECT_TRUE(std::any_of(Theirs[L].begin(), Theirs[L].end(),
                              [&](const TLevelPoints& T) { return SamePolyline(Seg.Points, T, 1e-9); }))
          << Seg.Points.size() << " points from " << Seg.Points.front().X << ", " << Seg.Points.front().Y;
  }
}
