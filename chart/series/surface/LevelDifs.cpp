#include "chart/series/surface/LevelDifs.h"

#include "chart/core/ChartValueList.h"
#include "chart/series/surface/Custom3DGridSeries.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_map>

namespace LevelDifsDetail {

int8_t SignOf(double V) { return V > 0 ? int8_t{1} : (V < 0 ? int8_t{-1} : int8_t{0}); }

// Piece kind by the signs of vertex m, the centre and vertex n (each + 1).
constexpr uint8_t LoopCase[3][3][3] = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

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
  const auto Cross = [this](int I, int J) {
    const double Div = DifY[J] - DifY[I];
    return TLevelPoint{(DifY[J] * Cell[I].X - DifY[I] * Cell[J].X) / Div,
                       (DifY[J] * Cell[I].Y - DifY[I] * Cell[J].Y) / Div};
  };
  for (int Mv = 1; Mv <= 4; ++Mv) {
    const int Nv = Mv == 4 ? 1 : Mv + 1;
    constexpr int Cv = 0;
    switch (LoopCase[SignHeights[Mv] + 1][SignZero + 1][SignHeights[Nv] + 1]) {
    case 1: Proc(Cell[Mv], Cell[Cv]); break;
    case 2: Proc(Cell[Cv], Cell[Nv]); break;
    case 3: Proc(Cell[Nv], Cell[Mv]); break;
    case 4: Proc(Cell[Mv], Cross(Cv, Nv)); break;
    case 5: Proc(Cell[Cv], Cross(Nv, Mv)); break;
    case 6: Proc(Cell[Nv], Cross(Mv, Cv)); break;
    case 7: Proc(Cross(Mv, Cv), Cross(Cv, Nv)); break;
    case 8: Proc(Cross(Cv, Nv), Cross(Nv, Mv)); break;
    case 9: Proc(Cross(Nv, Mv), Cross(Mv, Cv)); break;
    default: break;
    }
  }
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
      case fkV: Points[K] = Cell3D[I]; break;
      case fkL: Points[K] = Edge(I, J, ALow); break;
      case fkH: Points[K] = Edge(I, J, AHigh); break;
      }
    }
    Proc(std::span<const TLevelPoint3D>(Points, Poly.Count));
  }
}

// ---------------------------------------------------------------------------

struct TLevelSegmentJoiner::TImpl {
  struct TEndRef {
    int32_t Id;
    bool Last;
  };
  struct TPolyline {
    std::deque<TLevelPoint> Points;
    bool Alive = true;
  };

  double Tol;
  double InvTol;
  std::vector<TPolyline> Lines;
  int32_t AliveCount = 0;
  std::unordered_map<uint64_t, std::vector<TEndRef>> Ends;

  explicit TImpl(double Tolerance)
      : Tol(Tolerance > 0 ? Tolerance : 0), InvTol(Tolerance > 0 ? 1.0 / Tolerance : 0)
  {
  }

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
  bool Matches(const TLevelPoint& A, const TLevelPoint& B) const
  {
    return std::fabs(A.X - B.X) <= Tol && std::fabs(A.Y - B.Y) <= Tol;
  }
  const TLevelPoint& EndPoint(const TEndRef& R) const
  {
    const auto& P = Lines[static_cast<size_t>(R.Id)].Points;
    return R.Last ? P.back() : P.front();
  }
  void AddEnd(const TLevelPoint& P, int32_t Id, bool Last)
  {
    Ends[KeyOf(BucketOf(P.X), BucketOf(P.Y))].push_back(TEndRef{Id, Last});
  }
  void RemoveEnd(const TLevelPoint& P, int32_t Id, bool Last)
  {
    auto It = Ends.find(KeyOf(BucketOf(P.X), BucketOf(P.Y)));
    if (It == Ends.end())
      return;
    auto& V = It->second;
    for (size_t I = 0; I < V.size(); ++I)
      if (V[I].Id == Id && V[I].Last == Last) {
        V[I] = V.back();
        V.pop_back();
        break;
      }
    if (V.empty())
      Ends.erase(It);
  }
  // The oldest polyline other than Exclude with an end matching P; -1 when
  // none.
  int32_t OldestMatch(const TLevelPoint& P, int32_t Exclude) const
  {
    int32_t Best = -1;
    const int64_t BX = BucketOf(P.X), BY = BucketOf(P.Y);
    for (int64_t DX = -1; DX <= 1; ++DX)
      for (int64_t DY = -1; DY <= 1; ++DY) {
        const auto It = Ends.find(KeyOf(BX + DX, BY + DY));
        if (It == Ends.end())
          continue;
        for (const TEndRef& R : It->second)
          if (R.Id != Exclude && (Best < 0 || R.Id < Best) && Matches(EndPoint(R), P))
            Best = R.Id;
      }
    return Best;
  }

  void PushFront(int32_t Id, const TLevelPoint& P)
  {
    auto& L = Lines[static_cast<size_t>(Id)].Points;
    RemoveEnd(L.front(), Id, false);
    L.push_front(P);
    AddEnd(P, Id, false);
  }
  void PushBack(int32_t Id, const TLevelPoint& P)
  {
    auto& L = Lines[static_cast<size_t>(Id)].Points;
    RemoveEnd(L.back(), Id, true);
    L.push_back(P);
    AddEnd(P, Id, true);
  }

  void Merge(int32_t S, bool AtFront)
  {
    if (AliveCount < 2)
      return;
    auto& SL = Lines[static_cast<size_t>(S)].Points;
    const TLevelPoint E = AtFront ? SL.front() : SL.back();
    const int32_t T = OldestMatch(E, S);
    if (T < 0)
      return;
    TPolyline& TL = Lines[static_cast<size_t>(T)];
    const bool FirstOfT = Matches(TL.Points.front(), E);
    RemoveEnd(TL.Points.front(), T, false);
    RemoveEnd(TL.Points.back(), T, true);
    const auto K = static_cast<int64_t>(TL.Points.size());
    // The shared point stays once: t's end that matched E is dropped.
    for (int64_t I = 1; I < K; ++I) {
      const TLevelPoint& P = TL.Points[static_cast<size_t>(FirstOfT ? I : K - 1 - I)];
      if (AtFront)
        PushFront(S, P);
      else
        PushBack(S, P);
    }
    TL.Points.clear();
    TL.Alive = false;
    --AliveCount;
  }

  void Add(const TLevelPoint& P0, const TLevelPoint& P1)
  {
    const int32_t A = OldestMatch(P0, -1), B = OldestMatch(P1, -1);
    const int32_t S = A < 0 ? B : (B < 0 ? A : std::min(A, B));
    if (S < 0) {
      const auto Id = static_cast<int32_t>(Lines.size());
      Lines.push_back(TPolyline{{P0, P1}, true});
      ++AliveCount;
      AddEnd(P0, Id, false);
      AddEnd(P1, Id, true);
      return;
    }
    const auto& L = Lines[static_cast<size_t>(S)].Points;
    if (Matches(P0, L.front())) {
      PushFront(S, P1);
      Merge(S, true);
    } else if (Matches(P1, L.front())) {
      PushFront(S, P0);
      Merge(S, true);
    } else if (Matches(P0, L.back())) {
      PushBack(S, P1);
      Merge(S, false);
    } else {
      PushBack(S, P0);
      Merge(S, false);
    }
  }
};

TLevelSegmentJoiner::TLevelSegmentJoiner(double Tolerance) : FImpl(std::make_unique<TImpl>(Tolerance)) {}
TLevelSegmentJoiner::~TLevelSegmentJoiner() = default;
TLevelSegmentJoiner::TLevelSegmentJoiner(TLevelSegmentJoiner&&) noexcept = default;
TLevelSegmentJoiner& TLevelSegmentJoiner::operator=(TLevelSegmentJoiner&&) noexcept = default;

void TLevelSegmentJoiner::AddSegmentLine(const TLevelPoint& P0, const TLevelPoint& P1) { FImpl->Add(P0, P1); }

int32_t TLevelSegmentJoiner::SegmentCount() const { return FImpl->AliveCount; }

TLevelSegments TLevelSegmentJoiner::Segments() const
{
  TLevelSegments R;
  R.reserve(static_cast<size_t>(FImpl->AliveCount));
  for (const auto& L : FImpl->Lines)
    if (L.Alive)
      R.push_back(TLevelSegment{static_cast<int32_t>(L.Points.size()), TLevelPoints(L.Points.begin(), L.Points.end())});
  return R;
}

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

std::vector<TLevelSegments> TraceGridLevels(TCustom3DGridSeries& Series, std::span<const double> Levels,
                                            bool SkipNullCells)
{
  std::vector<TLevelSegments> Result(Levels.size());
  if (Levels.empty() || Series.Count() == 0)
    return Result;
  Series.INextXCell = 1;
  Series.INextZCell = 1;
  const double Tol = LevelJoinTolerance(Series);
  std::vector<TLevelSegmentJoiner> Joiners;
  Joiners.reserve(Levels.size());
  for (size_t I = 0; I < Levels.size(); ++I)
    Joiners.emplace_back(Tol);
  TLevelDifs Difs(Levels.front(), Levels.back(), &Series);
  TLevelSegmentJoiner* Target = nullptr;
  const TLevelDifs::TLoopProc Proc = [&Target](const TLevelPoint& P0, const TLevelPoint& P1) {
    Target->AddSegmentLine(P0, P1);
  };
  for (int32_t Z = 1; Z < Series.NumZValues(); ++Z)
    for (int32_t X = 1; X < Series.NumXValues(); ++X) {
      if (!Series.ExistFourGridIndex(X, Z))
        continue;
      if (SkipNullCells && (Series.IsNull(Series.ValueIndex0) || Series.IsNull(Series.ValueIndex1) ||
                            Series.IsNull(Series.ValueIndex2) || Series.IsNull(Series.ValueIndex3)))
        continue;
      if (!Difs.Prepare(Series.ValueIndex0, Series.ValueIndex1, Series.ValueIndex2, Series.ValueIndex3, true))
        continue;
      for (size_t L = 0; L < Levels.size(); ++L) {
        const double V = Levels[L];
        if (V >= Difs.DiffMin && V <= Difs.DiffMax) {
          Target = &Joiners[L];
          Difs.Loop(V, Proc);
        }
      }
    }
  for (size_t L = 0; L < Levels.size(); ++L)
    Result[L] = Joiners[L].Segments();
  return Result;
}
