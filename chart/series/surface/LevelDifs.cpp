#include "chart/series/surface/LevelDifs.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/surface/Custom3DGridSeries.h"
#include "chart/series/surface/LevelPolylines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace LevelDifsDetail {

inline int8_t SignOf(double V) { return V > 0 ? int8_t{1} : (V < 0 ? int8_t{-1} : int8_t{0}); }

// Piece kind by the signs of vertex m, the centre and vertex n (each + 1).
constexpr uint8_t LoopCase[3][3][3] = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

// The ends of each piece kind as roles of the triangle (0 vertex m, 1
// vertex n, 2 the centre): a vertex where both roles are equal, else the
// crossing S(a, b) of the edge between them.
struct TPieceEnd {
  uint8_t A;
  uint8_t B;
};
constexpr TPieceEnd PieceEnds[10][2] = {
    {{0, 0}, {0, 0}}, {{0, 0}, {2, 2}}, {{2, 2}, {1, 1}}, {{1, 1}, {0, 0}}, {{0, 0}, {2, 1}},
    {{2, 2}, {1, 0}}, {{1, 1}, {0, 2}}, {{0, 2}, {2, 1}}, {{2, 1}, {1, 0}}, {{1, 0}, {0, 2}},
};

// Calls Piece(I0, J0, I1, J1) for every piece of the cell, triangle by
// triangle, each end given as two cell vertices (equal for a vertex).
// Signs: index 0 the centre, 1-4 the corners.
template <class F>
inline void ForEachPiece(const int8_t (&Signs)[5], F&& Piece)
{
  for (int Mv = 1; Mv <= 4; ++Mv) {
    const int Nv = Mv == 4 ? 1 : Mv + 1;
    const uint8_t Case = LoopCase[Signs[Mv] + 1][Signs[0] + 1][Signs[Nv] + 1];
    if (Case == 0)
      continue;
    const int Roles[3] = {Mv, Nv, 0};
    const TPieceEnd(&E)[2] = PieceEnds[Case];
    Piece(Roles[E[0].A], Roles[E[0].B], Roles[E[1].A], Roles[E[1].B]);
  }
}

// Where the level crosses the edge between vertices I and J.
inline TLevelPoint Cross(const double (&DifY)[5], const TLevelPoint (&Cell)[5], int I, int J)
{
  const double Div = DifY[J] - DifY[I];
  return TLevelPoint{(DifY[J] * Cell[I].X - DifY[I] * Cell[J].X) / Div,
                     (DifY[J] * Cell[I].Y - DifY[I] * Cell[J].Y) / Div};
}

// A polygon corner of a band: a triangle vertex, or the point of an edge
// at the low or the high value. Roles: 0 vertex m, 1 vertex n, 2 the centre.
enum TFillKind : uint8_t { fkV, fkL, fkH };
struct TFillCorner {
  TFillKind Kind;
  uint8_t A;
  uint8_t B;
};
struct TFillPolygon {
  uint8_t Count;
  TFillCorner Corners[5];
};
constexpr uint8_t M = 0, N = 1, C = 2;
// Indexed by class(m) + 3 class(n) + 9 class(c); classes 0 below the
// band, 1 inside, 2 above.
constexpr TFillPolygon FillCase[27] = {
    {0, {}},
    {3, {{fkV, M, M}, {fkL, M, C}, {fkL, M, N}}},
    {4, {{fkL, N, M}, {fkL, C, M}, {fkH, M, C}, {fkH, M, N}}},
    {3, {{fkV, N, N}, {fkL, N, M}, {fkL, N, C}}},
    {4, {{fkV, M, M}, {fkV, N, N}, {fkL, N, C}, {fkL, M, C}}},
    {5, {{fkV, N, N}, {fkH, N, M}, {fkH, M, C}, {fkL, C, M}, {fkL, C, N}}},
    {4, {{fkL, C, N}, {fkL, M, N}, {fkH, N, M}, {fkH, N, C}}},
    {5, {{fkH, N, C}, {fkL, C, N}, {fkL, M, C}, {fkV, M, M}, {fkH, M, N}}},
    {4, {{fkH, M, C}, {fkH, N, C}, {fkL, C, N}, {fkL, C, M}}},
    {3, {{fkV, C, C}, {fkL, C, N}, {fkL, C, M}}},
    {4, {{fkV, M, M}, {fkV, C, C}, {fkL, C, N}, {fkL, M, N}}},
    {5, {{fkH, M, N}, {fkL, N, M}, {fkL, N, C}, {fkV, C, C}, {fkH, C, M}}},
    {4, {{fkV, C, C}, {fkV, N, N}, {fkL, N, M}, {fkL, C, M}}},
    {3, {{fkV, C, C}, {fkV, M, M}, {fkV, N, N}}},
    {4, {{fkV, C, C}, {fkV, N, N}, {fkH, N, M}, {fkH, C, M}}},
    {5, {{fkV, C, C}, {fkH, C, N}, {fkH, N, M}, {fkL, M, N}, {fkL, M, C}}},
    {4, {{fkV, M, M}, {fkV, C, C}, {fkH, C, N}, {fkH, M, N}}},
    {3, {{fkV, C, C}, {fkH, C, N}, {fkH, C, M}}},
    {4, {{fkL, M, C}, {fkL, N, C}, {fkH, C, N}, {fkH, C, M}}},
    {5, {{fkV, M, M}, {fkH, M, C}, {fkH, C, N}, {fkL, N, C}, {fkL, N, M}}},
    {4, {{fkL, N, C}, {fkL, N, M}, {fkH, M, N}, {fkH, C, N}}},
    {5, {{fkL, M, C}, {fkH, C, M}, {fkH, C, N}, {fkV, N, N}, {fkL, N, M}}},
    {4, {{fkV, M, M}, {fkV, N, N}, {fkH, N, C}, {fkH, M, C}}},
    {3, {{fkV, N, N}, {fkH, N, M}, {fkH, N, C}}},
    {4, {{fkL, M, C}, {fkL, M, N}, {fkH, N, M}, {fkH, C, M}}},
    {3, {{fkV, M, M}, {fkH, M, C}, {fkH, M, N}}},
    {0, {}},
};

} // namespace LevelDifsDetail

TLevelDifs::TLevelDifs(double AMin, double AMax, const TCustom3DGridSeries* ASeries)
    : MinLevel(AMin), MaxLevel(AMax), IX(ASeries->XValues()->Value.data()), IY(ASeries->YValues()->Value.data()),
      IZ(ASeries->ZValues()->Value.data())
{
}

bool TLevelDifs::Prepare(int32_t A, int32_t B, int32_t C, int32_t D, bool Flag)
{
  tmp1 = IY[A];
  tmp3 = IY[B];
  tmp4 = IY[C];
  tmp2 = IY[D];
  DiffMin = std::min({tmp1, tmp2, tmp3, tmp4});
  if (DiffMin > MaxLevel)
    return false;
  DiffMax = std::max({tmp1, tmp2, tmp3, tmp4});
  if (DiffMax < MinLevel)
    return false;
  const double XA = IX[A], XB = IX[B], ZA = IZ[A], ZD = IZ[D];
  Cell[0] = TLevelPoint{(XA + XB) * 0.5, (ZA + ZD) * 0.5};
  Cell[1] = TLevelPoint{XA, ZA};
  Cell[2] = TLevelPoint{XB, ZA};
  Cell[3] = TLevelPoint{XB, ZD};
  Cell[4] = TLevelPoint{XA, ZD};
  if (!Flag) {
    const double Heights[5] = {(tmp1 + tmp2 + tmp3 + tmp4) * 0.25, tmp1, tmp3, tmp4, tmp2};
    for (int I = 0; I < 5; ++I)
      Cell3D[I] = TLevelPoint3D{Cell[I].X, Cell[I].Y, Heights[I]};
  }
  return true;
}

void TLevelDifs::Loop(double ALevel, const TLoopProc& Proc)
{
  using namespace LevelDifsDetail;
  DifY[1] = tmp1 - ALevel;
  DifY[2] = tmp3 - ALevel;
  DifY[3] = tmp4 - ALevel;
  DifY[4] = tmp2 - ALevel;
  DifY[0] = (tmp1 + tmp2 + tmp3 + tmp4) * 0.25 - ALevel;
  SignZero = SignOf(DifY[0]);
  for (int I = 1; I <= 4; ++I)
    SignHeights[I] = SignOf(DifY[I]);
  const int8_t Signs[5] = {static_cast<int8_t>(SignZero), SignHeights[1], SignHeights[2], SignHeights[3],
                           SignHeights[4]};
  const auto At = [this](int I, int J) { return I == J ? Cell[I] : Cross(DifY, Cell, I, J); };
  ForEachPiece(Signs, [&](int I0, int J0, int I1, int J1) { Proc(At(I0, J0), At(I1, J1)); });
}

void TLevelDifs::LoopFill(double ALow, double AHigh, const TFillProc& Proc)
{
  using namespace LevelDifsDetail;
  int Class[5];
  for (int I = 0; I < 5; ++I) {
    const double H = Cell3D[I].Height;
    Class[I] = H < ALow ? 0 : (H > AHigh ? 2 : 1);
  }
  const auto Edge = [this](int I, int J, double Level) {
    const double DI = Cell3D[I].Height - Level, DJ = Cell3D[J].Height - Level;
    const double Div = DJ - DI;
    return TLevelPoint3D{(DJ * Cell3D[I].X - DI * Cell3D[J].X) / Div, (DJ * Cell3D[I].Y - DI * Cell3D[J].Y) / Div,
                         Level};
  };
  TLevelPoint3D Points[5];
  for (int Mv = 1; Mv <= 4; ++Mv) {
    const int Nv = Mv == 4 ? 1 : Mv + 1;
    const int Roles[3] = {Mv, Nv, 0};
    const TFillPolygon& Poly = FillCase[Class[Mv] + 3 * Class[Nv] + 9 * Class[0]];
    if (Poly.Count == 0)
      continue;
    for (int K = 0; K < Poly.Count; ++K) {
      const TFillCorner& Corner = Poly.Corners[K];
      const int I = Roles[Corner.A], J = Roles[Corner.B];
      switch (Corner.Kind) {
      case fkV:
        Points[K] = Cell3D[I];
        break;
      case fkL:
        Points[K] = Edge(I, J, ALow);
        break;
      case fkH:
        Points[K] = Edge(I, J, AHigh);
        break;
      }
    }
    Proc(std::span<const TLevelPoint3D>(Points, Poly.Count));
  }
}

// ---------------------------------------------------------------------------

TLevelSegments TLevelPolylines::Segments() const
{
  TLevelSegments R;
  R.reserve(static_cast<size_t>(FAlive));
  for (const TLine& L : Lines) {
    if (!L.Alive)
      continue;
    TLevelSegment& S = R.emplace_back();
    S.Count = L.Count;
    S.Points.reserve(static_cast<size_t>(L.Count));
    int32_t Prev = -1, Cur = L.First;
    // Counted, so that no linking fault can make the walk endless.
    for (int32_t K = 0; K < L.Count && Cur >= 0; ++K) {
      S.Points.push_back(Points[static_cast<size_t>(Cur)]);
      const std::array<int32_t, 2>& Link = Links[static_cast<size_t>(Cur)];
      const int32_t Next = Link[0] != Prev ? Link[0] : Link[1];
      Prev = Cur;
      Cur = Next;
    }
  }
  return R;
}

// ---------------------------------------------------------------------------

// Ends matched by their coordinates: kept in a hash of Tolerance-sized
// buckets, so a piece costs the same however many polylines are open.
struct TLevelSegmentJoiner::TImpl {
  double Tol;
  double InvTol;
  TLevelPolylines Lines;
  std::unordered_map<uint64_t, std::vector<int32_t>> Ends;

  explicit TImpl(double Tolerance) : Tol(Tolerance > 0 ? Tolerance : 0), InvTol(Tolerance > 0 ? 1.0 / Tolerance : 0) {}

  int64_t BucketOf(double V) const
  {
    // Without a tolerance only equal points match: one bucket per value
    // would be exact but unbounded, so everything shares bucket 0 then.
    const double B = std::floor(V * InvTol);
    constexpr double Limit = 4.0e18;
    return static_cast<int64_t>(std::clamp(std::isfinite(B) ? B : 0.0, -Limit, Limit));
  }
  static uint64_t KeyOf(int64_t BX, int64_t BY)
  {
    return static_cast<uint64_t>(BX) * 0x9E3779B97F4A7C15ULL ^ (static_cast<uint64_t>(BY) + 0x632BE59BD9B4E019ULL);
  }
  bool Near(const TLevelPoint& A, const TLevelPoint& B) const
  {
    return std::fabs(A.X - B.X) <= Tol && std::fabs(A.Y - B.Y) <= Tol;
  }

  int32_t Oldest(const TLevelEnd& Q, int32_t Exclude) const
  {
    int32_t Best = -1;
    const int64_t BX = BucketOf(Q.P.X), BY = BucketOf(Q.P.Y);
    for (int64_t DX = -1; DX <= 1; ++DX)
      for (int64_t DY = -1; DY <= 1; ++DY) {
        const auto It = Ends.find(KeyOf(BX + DX, BY + DY));
        if (It == Ends.end())
          continue;
        for (const int32_t N : It->second) {
          const int32_t Owner = Lines.Node(N).Owner;
          if (Owner != Exclude && (Best < 0 || Owner < Best) && Near(Lines.Point(N), Q.P))
            Best = Owner;
        }
      }
    return Best;
  }
  bool Matches(const TLevelEnd& Q, int32_t N) const { return Near(Q.P, Lines.Point(N)); }
  void Added(int32_t N, const TLevelEnd& Q) { Ends[KeyOf(BucketOf(Q.P.X), BucketOf(Q.P.Y))].push_back(N); }
  void Removed(int32_t N)
  {
    const TLevelPoint& P = Lines.Point(N);
    const auto It = Ends.find(KeyOf(BucketOf(P.X), BucketOf(P.Y)));
    if (It == Ends.end())
      return;
    auto& V = It->second;
    const auto Pos = std::find(V.begin(), V.end(), N);
    if (Pos != V.end()) {
      *Pos = V.back();
      V.pop_back();
    }
    if (V.empty())
      Ends.erase(It);
  }
};

TLevelSegmentJoiner::TLevelSegmentJoiner(double Tolerance) : FImpl(std::make_unique<TImpl>(Tolerance)) {}
TLevelSegmentJoiner::~TLevelSegmentJoiner() = default;
TLevelSegmentJoiner::TLevelSegmentJoiner(TLevelSegmentJoiner&&) noexcept = default;
TLevelSegmentJoiner& TLevelSegmentJoiner::operator=(TLevelSegmentJoiner&&) noexcept = default;

void TLevelSegmentJoiner::AddSegmentLine(const TLevelPoint& P0, const TLevelPoint& P1)
{
  FImpl->Lines.Add(*FImpl, TLevelEnd{P0}, TLevelEnd{P1});
}

int32_t TLevelSegmentJoiner::SegmentCount() const { return FImpl->Lines.AliveCount(); }

TLevelSegments TLevelSegmentJoiner::Segments() const { return FImpl->Lines.Segments(); }

// ---------------------------------------------------------------------------

double LevelJoinTolerance(const TCustom3DGridSeries& Series)
{
  constexpr double Absolute = 0.0001;
  constexpr double CellFraction = 0.0001;
  const TChartValues& X = Series.XValues()->Value;
  const TChartValues& Z = Series.ZValues()->Value;
  double Smallest = std::numeric_limits<double>::infinity();
  const int32_t NX = Series.NumXValues(), NZ = Series.NumZValues();
  for (int32_t GZ = 1; GZ < NZ; ++GZ)
    for (int32_t GX = 1; GX < NX; ++GX) {
      const int32_t A = Series.GridIndexAt(GX, GZ);
      const int32_t B = Series.GridIndexAt(GX + 1, GZ);
      const int32_t D = Series.GridIndexAt(GX, GZ + 1);
      if (A < 0)
        continue;
      if (B >= 0) {
        const double W = std::fabs(X[static_cast<size_t>(B)] - X[static_cast<size_t>(A)]);
        if (W > 0)
          Smallest = std::min(Smallest, W);
      }
      if (D >= 0) {
        const double H = std::fabs(Z[static_cast<size_t>(D)] - Z[static_cast<size_t>(A)]);
        if (H > 0)
          Smallest = std::min(Smallest, H);
      }
    }
  return std::isfinite(Smallest) ? std::min(Absolute, Smallest * CellFraction) : Absolute;
}

// ---------------------------------------------------------------------------

namespace {

// What one level's tracing keeps. Every end of a piece lies on a cell edge
// or on a vertex, and is known by it: two pieces meet exactly where they
// share one, however close other crossings lie. The crossing on an edge
// is reached by the two triangles beside the edge and by no other, so one
// slot per edge suffices, and the edges still open are those of the row
// being traced: a row's bottom and left edges take the slots of the row
// before, whose ends are told from their own by the key. A vertex lies on
// the level only where a height equals it exactly; it may join many
// pieces and is kept in a map.
struct TLevelTrace {
  TLevelPolylines Lines;
  std::vector<TLevelSlot> Slots;
  std::unordered_map<uint64_t, std::vector<int32_t>> Vertices;

  int32_t Oldest(const TLevelEnd& Q, int32_t Exclude) const
  {
    if (Q.Slot) {
      if (Q.Slot->Key != Q.Key)
        return -1;
      const int32_t Owner = Lines.Node(Q.Slot->Node).Owner;
      return Owner >= 0 && Owner != Exclude ? Owner : -1;
    }
    const auto It = Vertices.find(Q.Key);
    if (It == Vertices.end())
      return -1;
    int32_t Best = -1;
    for (const int32_t N : It->second) {
      const int32_t Owner = Lines.Node(N).Owner;
      if (Owner >= 0 && Owner != Exclude && (Best < 0 || Owner < Best))
        Best = Owner;
    }
    return Best;
  }
  bool Matches(const TLevelEnd& Q, int32_t N) const { return Lines.Node(N).Key == Q.Key; }
  void Added(int32_t N, const TLevelEnd& Q)
  {
    if (Q.Slot)
      *Q.Slot = TLevelSlot{Q.Key, N};
    else
      Vertices[Q.Key].push_back(N);
  }
  // A node that stops being an end is recognised by its owner.
  static void Removed(int32_t) {}
};

// Ends of a cell by the two vertices they lie between (equal: the vertex):
// 0-4 the vertices, 5-8 the bottom, right, top and left edges, 9-12 the
// edges from corners 1-4 to the centre.
constexpr uint8_t EndCode[5][5] = {
    {0, 9, 10, 11, 12}, {9, 1, 5, 255, 8}, {10, 5, 2, 6, 255}, {11, 255, 6, 3, 7}, {12, 8, 255, 7, 4},
};

// Kinds of keyed places at a grid position.
enum : uint64_t { kpBottomEdge, kpLeftEdge, kpCorner, kpCentre, kpInner };

// Traces the levels over the whole grid, row by row and each cell once
// for all levels.
class TGridTracer {
public:
  // Values: the levels' values ascending, none a NaN; Targets the traces
  // they go to. MinLevel and MaxLevel: the first and the last value of the
  // caller's list, which bound the cells looked at.
  TGridTracer(const TCustom3DGridSeries& Series, int32_t NX, int32_t NZ, const std::vector<int32_t>& Points,
              double MinLevel, double MaxLevel, std::vector<double> Values, std::vector<TLevelTrace*> Targets)
      : Points(Points), NX(NX), NZ(NZ), IX(Series.XValues()->Value.data()), IY(Series.YValues()->Value.data()),
        IZ(Series.ZValues()->Value.data()), MinLevel(MinLevel), MaxLevel(MaxLevel), Values(std::move(Values)),
        Targets(std::move(Targets)), Stride(static_cast<uint64_t>(NX) + 2), SlotCount(2 * static_cast<size_t>(NX) + 7)
  {
  }

  void Run()
  {
    TRow Bottom(NX), Top(NX);
    LoadRow(1, Bottom);
    for (int32_t Z = 1; Z < NZ; ++Z) {
      LoadRow(Z + 1, Top);
      for (int32_t X = 1; X < NX; ++X) {
        const size_t L = static_cast<size_t>(X), R = L + 1;
        if ((Bottom.I[L] | Bottom.I[R] | Top.I[R] | Top.I[L]) < 0)
          continue;
        // No level lies between the lowest and the highest corner: the
        // usual cell, told apart without looking at a level.
        const int32_t Lo = std::min(std::min(Bottom.Lo[L], Bottom.Lo[R]), std::min(Top.Lo[R], Top.Lo[L]));
        const int32_t Hi = std::max(std::max(Bottom.Hi[L], Bottom.Hi[R]), std::max(Top.Hi[R], Top.Hi[L]));
        if (Hi <= Lo)
          continue;
        TraceCell(X, Z, Bottom, Top, Lo, Hi);
      }
      std::swap(Bottom, Top);
    }
  }

private:
  // One grid row: the point at each position (-1 for none), its X and Z
  // values and height, and the levels its height lies above (Lo: those
  // below it; Hi: those not above it). The values are read in order with
  // the row; read later for the few crossed cells, each would be a miss.
  struct TRow {
    explicit TRow(int32_t NX)
        : I(static_cast<size_t>(NX) + 2, -1), Lo(I.size()), Hi(I.size()), X(I.size()), Y(I.size()), Z(I.size())
    {
    }
    std::vector<int32_t> I;
    std::vector<int32_t> Lo;
    std::vector<int32_t> Hi;
    std::vector<double> X;
    std::vector<double> Y;
    std::vector<double> Z;
  };

  void LoadRow(int32_t Z, TRow& Row) const
  {
    const auto N = static_cast<int32_t>(Values.size());
    int32_t Lo = 0;
    const int32_t* Source = Points.data() + static_cast<size_t>(Z - 1) * static_cast<size_t>(NX) - 1;
    for (int32_t X = 1; X <= NX; ++X) {
      const int32_t I = Source[X];
      const auto P = static_cast<size_t>(X);
      Row.I[P] = I;
      if (I < 0)
        continue;
      const double H = IY[I];
      Row.X[P] = IX[I];
      Row.Y[P] = H;
      Row.Z[P] = IZ[I];
      if (std::isnan(H)) {
        // Its cells compare every level with their corners.
        Row.Lo[P] = 0;
        Row.Hi[P] = N;
        continue;
      }
      // Levels below H: neighbours mostly lie between the same levels,
      // so the last point's count is tried first.
      const bool Above = Lo == 0 || Values[static_cast<size_t>(Lo) - 1] < H;
      const bool Below = Lo == N || !(Values[static_cast<size_t>(Lo)] < H);
      if (!(Above && Below))
        Lo = static_cast<int32_t>(std::lower_bound(Values.begin(), Values.end(), H) - Values.begin());
      int32_t Hi = Lo;
      while (Hi < N && Values[static_cast<size_t>(Hi)] <= H)
        ++Hi;
      Row.Lo[P] = Lo;
      Row.Hi[P] = Hi;
    }
  }

  // The cell (X, Z) crossed by the levels Lo..Hi-1, its corners A (x, z)
  // and B (x+1, z) in Bottom, C (x+1, z+1) and D (x, z+1) in Top.
  void TraceCell(int32_t X, int32_t Z, const TRow& Bottom, const TRow& Top, int32_t Lo, int32_t Hi)
  {
    using namespace LevelDifsDetail;
    const auto A = static_cast<size_t>(X), B = A + 1;
    const double tmp1 = Bottom.Y[A], tmp3 = Bottom.Y[B], tmp4 = Top.Y[B], tmp2 = Top.Y[A];
    const double DiffMin = std::min({tmp1, tmp2, tmp3, tmp4});
    if (DiffMin > MaxLevel)
      return;
    const double DiffMax = std::max({tmp1, tmp2, tmp3, tmp4});
    if (DiffMax < MinLevel)
      return;
    const double XA = Bottom.X[A], XB = Bottom.X[B], ZA = Bottom.Z[A], ZD = Top.Z[A];
    const TLevelPoint Cell[5] = {{(XA + XB) * 0.5, (ZA + ZD) * 0.5}, {XA, ZA}, {XB, ZA}, {XB, ZD}, {XA, ZD}};
    const double Centre = (tmp1 + tmp2 + tmp3 + tmp4) * 0.25;
    const uint64_t Here = (static_cast<uint64_t>(Z) * Stride + static_cast<uint64_t>(X)) * 8;
    const uint64_t Right = Here + 8, Up = Here + Stride * 8;
    const uint64_t Keys[13] = {Here + kpCentre,   Here + kpCorner,     Right + kpCorner,   Up + 8 + kpCorner,
                               Up + kpCorner,     Here + kpBottomEdge, Right + kpLeftEdge, Up + kpBottomEdge,
                               Here + kpLeftEdge, Here + kpInner,      Here + kpInner + 1, Here + kpInner + 2,
                               Here + kpInner + 3};
    const auto Left = static_cast<size_t>(NX) + 1 + static_cast<size_t>(X), Inner = 2 * static_cast<size_t>(NX) + 3;
    const size_t SlotOf[13] = {
        0,    0,     0,         0,         0,        static_cast<size_t>(X), Left + 1, static_cast<size_t>(X),
        Left, Inner, Inner + 1, Inner + 2, Inner + 3};
    double DifY[5];
    for (int32_t K = Lo; K < Hi; ++K) {
      const double V = Values[static_cast<size_t>(K)];
      if (!(V >= DiffMin && V <= DiffMax))
        continue;
      TLevelTrace& T = *Targets[static_cast<size_t>(K)];
      if (T.Slots.empty())
        T.Slots.resize(SlotCount);
      DifY[0] = Centre - V;
      DifY[1] = tmp1 - V;
      DifY[2] = tmp3 - V;
      DifY[3] = tmp4 - V;
      DifY[4] = tmp2 - V;
      const int8_t Signs[5] = {SignOf(DifY[0]), SignOf(DifY[1]), SignOf(DifY[2]), SignOf(DifY[3]), SignOf(DifY[4])};
      const auto EndOf = [&](int I, int J) {
        const uint8_t Code = EndCode[I][J];
        if (I == J)
          return TLevelEnd{Cell[I], Keys[Code], nullptr};
        return TLevelEnd{Cross(DifY, Cell, I, J), Keys[Code], T.Slots.data() + SlotOf[Code]};
      };
      ForEachPiece(Signs, [&](int I0, int J0, int I1, int J1) { T.Lines.Add(T, EndOf(I0, J0), EndOf(I1, J1)); });
    }
  }

  const std::vector<int32_t>& Points;
  const int32_t NX, NZ;
  const double *IX, *IY, *IZ;
  const double MinLevel, MaxLevel;
  const std::vector<double> Values;
  const std::vector<TLevelTrace*> Targets;
  const uint64_t Stride;
  // A level's slots, made when it first crosses a cell: bottom edges
  // 0..NX, left edges NX+1..2NX+2, then the edges to the centre.
  const size_t SlotCount;
};

} // namespace

std::vector<TLevelSegments> TraceGridLevels(TCustom3DGridSeries& Series, std::span<const double> Levels,
                                            bool SkipNullCells)
{
  std::vector<TLevelSegments> Result(Levels.size());
  if (Levels.empty() || Series.Count() == 0)
    return Result;
  Series.INextXCell = 1;
  Series.INextZCell = 1;
  // Grid positions run from 1; a cell needs its right and upper neighbours.
  const int32_t NX =
      static_cast<int32_t>(std::min<int64_t>(Series.NumXValues(), static_cast<int64_t>(Series.GridIndex.size()) - 1));
  int64_t Rows = 0;
  for (int32_t X = 1; X <= NX; ++X)
    Rows = std::max<int64_t>(Rows, static_cast<int64_t>(Series.GridIndex[static_cast<size_t>(X)].size()) - 1);
  const auto NZ = static_cast<int32_t>(std::min<int64_t>(Series.NumZValues(), Rows));
  if (NX < 2 || NZ < 2)
    return Result;

  // The points of the grid row by row, positions from 1; -1 where none
  // is, or where a null point makes its cells skipped. Read by blocks of
  // columns, so that the columns' pages stay at hand.
  const auto Count = static_cast<uint32_t>(Series.Count());
  const std::vector<std::vector<int32_t>>& Index = Series.GridIndex;
  std::vector<int32_t> Points(static_cast<size_t>(NX) * static_cast<size_t>(NZ), -1);
  constexpr int32_t Block = 64;
  for (int32_t X0 = 1; X0 <= NX; X0 += Block) {
    const int32_t X1 = std::min(NX, X0 + Block - 1);
    for (int32_t Z = 1; Z <= NZ; ++Z) {
      int32_t* Row = Points.data() + static_cast<size_t>(Z - 1) * static_cast<size_t>(NX) - 1;
      for (int32_t X = X0; X <= X1; ++X) {
        const std::vector<int32_t>& Column = Index[static_cast<size_t>(X)];
        if (static_cast<size_t>(Z) >= Column.size())
          continue;
        const int32_t I = Column[static_cast<size_t>(Z)];
        if (static_cast<uint32_t>(I) < Count && !(SkipNullCells && Series.IsNull(I)))
          Row[X] = I;
      }
    }
  }
  // A level that is not a number crosses no cell.
  std::vector<size_t> Order;
  for (size_t L = 0; L < Levels.size(); ++L)
    if (!std::isnan(Levels[L]))
      Order.push_back(L);
  std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return Levels[A] < Levels[B]; });

  std::vector<TLevelTrace> Traces(Levels.size());
  std::vector<double> Values;
  std::vector<TLevelTrace*> Targets;
  for (const size_t L : Order) {
    Values.push_back(Levels[L]);
    Targets.push_back(&Traces[L]);
  }
  TGridTracer(Series, NX, NZ, Points, Levels.front(), Levels.back(), std::move(Values), std::move(Targets)).Run();
  for (size_t L = 0; L < Levels.size(); ++L)
    Result[L] = Traces[L].Lines.Segments();
  return Result;
}
