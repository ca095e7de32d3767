#include "chart/series/surface/Triangulator.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <unordered_map>
#include <set>
#include <utility>

namespace {
constexpr double TriangulatorRatio = 1e-6;
// Two directions closer than this share of their cross product's terms are
// one line: the rounding of the terms and of the differences they are made
// of stays well below it, the angle between points of any real data set
// (a millionth of a radian among a million points) far above.
constexpr double TriangulatorRounding = 1e-12;
constexpr int32_t TriangulatorRounds = 100;

uint64_t TriangulatorEdgeKey(int32_t A, int32_t B)
{
  if (A > B)
    std::swap(A, B);
  return (static_cast<uint64_t>(static_cast<uint32_t>(A)) << 32) | static_cast<uint32_t>(B);
}

// Orders positions 3 .. of Order as a selection sort by Dist (indexed by
// point number) does: each step swaps the nearest remaining point, the
// first of equals, into place, and the point it displaces takes the
// vacated position. Which of two equally distant points joins first
// decides the triangles of points on one circle, so the swaps are followed
// exactly; a tournament over the positions finds each nearest one without
// rescanning the rest.
void TriangulatorSelectionOrder(std::vector<int32_t>& Order, const std::vector<double>& Dist)
{
  constexpr size_t First = 3;
  if (Order.size() <= First + 1)
    return;
  const size_t Count = Order.size() - First;
  size_t Size = 1;
  while (Size < Count)
    Size <<= 1;
  // Each node holds the winning position of its range, -1 for none.
  std::vector<int64_t> Tree(2 * Size, -1);
  const auto Nearer = [&Order, &Dist](int64_t A, int64_t B) {
    if (A < 0 || B < 0)
      return B < 0 && A >= 0;
    const double DA = Dist[size_t(Order[size_t(A)])], DB = Dist[size_t(Order[size_t(B)])];
    return DA < DB || (!(DB < DA) && A < B);
  };
  const auto Win = [&](size_t Node) {
    Tree[Node] = Nearer(Tree[2 * Node + 1], Tree[2 * Node]) ? Tree[2 * Node + 1] : Tree[2 * Node];
  };
  for (size_t I = 0; I < Count; ++I)
    Tree[Size + I] = static_cast<int64_t>(First + I);
  for (size_t Node = Size - 1; Node >= 1; --Node)
    Win(Node);
  const auto Replay = [&](size_t Position, int64_t Value) {
    size_t Node = Size + Position - First;
    Tree[Node] = Value;
    for (Node /= 2; Node >= 1; Node /= 2)
      Win(Node);
  };
  for (size_t K = First; K + 1 < Order.size(); ++K) {
    const auto P = static_cast<size_t>(Tree[1]);
    std::swap(Order[K], Order[P]);
    Replay(K, -1);
    if (P != K)
      Replay(P, static_cast<int64_t>(P));
  }
}

struct TCoordKey {
  double X, Z;
  bool operator==(const TCoordKey& O) const { return X == O.X && Z == O.Z; }
};
struct TCoordHash {
  size_t operator()(const TCoordKey& K) const
  {
    // +0.0 and -0.0 compare equal, so they must hash alike.
    const double X = K.X == 0 ? 0.0 : K.X, Z = K.Z == 0 ? 0.0 : K.Z;
    return std::hash<double>()(X) * 31u ^ std::hash<double>()(Z);
  }
};
} // namespace

// The triangles on each edge, kept in step with IPT, so that the exchange
// rounds find an edge's two triangles without scanning every triangle.
class TTriangulator::TEdgeIndex {
public:
  explicit TEdgeIndex(std::vector<int32_t>& IPT) : FIPT(IPT) {}

  void Set(int32_t T, int32_t A, int32_t B, int32_t C)
  {
    const size_t Base = static_cast<size_t>(3 * T);
    if (FIPT[Base - 2] != 0)
      ForEdges(T, [this, T](uint64_t K) { Remove(K, T); });
    FIPT[Base - 2] = A;
    FIPT[Base - 1] = B;
    FIPT[Base] = C;
    ForEdges(T, [this, T](uint64_t K) { FEdges[K].push_back(T); });
  }

  // The triangles on the edge, highest number first.
  std::vector<int32_t> On(int32_t A, int32_t B) const
  {
    const auto It = FEdges.find(TriangulatorEdgeKey(A, B));
    if (It == FEdges.end())
      return {};
    std::vector<int32_t> R = It->second;
    std::sort(R.rbegin(), R.rend());
    return R;
  }

private:
  template <class F>
  void ForEdges(int32_t T, F Fn)
  {
    const size_t Base = static_cast<size_t>(3 * T);
    const int32_t A = FIPT[Base - 2], B = FIPT[Base - 1], C = FIPT[Base];
    Fn(TriangulatorEdgeKey(A, B));
    Fn(TriangulatorEdgeKey(B, C));
    Fn(TriangulatorEdgeKey(C, A));
  }
  void Remove(uint64_t K, int32_t T)
  {
    auto It = FEdges.find(K);
    if (It == FEdges.end())
      return;
    auto& L = It->second;
    L.erase(std::find(L.begin(), L.end(), T));
    if (L.empty())
      FEdges.erase(It);
  }

  std::vector<int32_t>& FIPT;
  std::unordered_map<uint64_t, std::vector<int32_t>> FEdges;
};

double TTriangulator::Dist2(int32_t A, int32_t B) const
{
  const double DX = GetX(A) - GetX(B), DZ = GetZ(A) - GetZ(B);
  return DX * DX + DZ * DZ;
}

bool TTriangulator::IDxchg(int32_t I1, int32_t I2, int32_t I3, int32_t I4) const
{
  const double X1 = GetX(I1), Z1 = GetZ(I1), X2 = GetX(I2), Z2 = GetZ(I2);
  const double X3 = GetX(I3), Z3 = GetZ(I3), X4 = GetX(I4), Z4 = GetZ(I4);
  const double K3 = (Z2 - Z3) * (X1 - X3) - (X2 - X3) * (Z1 - Z3);
  const double K4 = (Z1 - Z4) * (X2 - X4) - (X1 - X4) * (Z2 - Z4);
  if (K3 * K4 <= 0)
    return false;
  const double K1 = (Z3 - Z1) * (X4 - X1) - (X3 - X1) * (Z4 - Z1);
  const double K2 = (Z4 - Z2) * (X3 - X2) - (X4 - X2) * (Z3 - Z2);
  const auto D = [](double XA, double ZA, double XB, double ZB) {
    return (XA - XB) * (XA - XB) + (ZA - ZB) * (ZA - ZB);
  };
  const double D12 = D(X1, Z1, X2, Z2), D13 = D(X1, Z1, X3, Z3), D14 = D(X1, Z1, X4, Z4);
  const double D23 = D(X2, Z2, X3, Z3), D24 = D(X2, Z2, X4, Z4), D34 = D(X3, Z3, X4, Z4);
  const double S1 = K1 * K1 / (D34 * std::max(D13, D14));
  const double S2 = K2 * K2 / (D34 * std::max(D24, D23));
  const double S3 = K3 * K3 / (D12 * std::max(D23, D13));
  const double S4 = K4 * K4 / (D12 * std::max(D14, D24));
  return std::min(S1, S2) < std::min(S3, S4);
}

bool TTriangulator::CreateTriangles(int32_t NumPoints)
{
  NumTriangles = 0;
  NumLines = 0;
  IPT.clear();
  IPL.clear();
  int32_t N = NumPoints - 1;
  if (N < 3 || !GetX || !GetZ || !SetXYZ)
    return false;

  // 1. Coinciding points, in the order of the pairwise scan: for each point
  // in turn, every later one at its place is overwritten by the last point
  // and the count shrinks, the overwritten number examined again. Which of
  // the coinciding points stays (and so whose height the surface shows
  // there), and the numbers the others end with, follow from that order.
  // The places of each coordinate pair, kept in step, stand for the scan.
  {
    std::vector<TCoordKey> Keys(static_cast<size_t>(N) + 1);
    std::unordered_map<TCoordKey, std::set<int32_t>, TCoordHash> Places;
    for (int32_t J = 1; J <= N; ++J) {
      Keys[size_t(J)] = TCoordKey{GetX(J), GetZ(J)};
      Places[Keys[size_t(J)]].insert(J);
    }
    for (int32_t I = 1; I < N; ++I) {
      std::set<int32_t>& Same = Places[Keys[size_t(I)]];
      for (auto Next = Same.upper_bound(I); Next != Same.end(); Next = Same.upper_bound(I)) {
        const int32_t J = *Next;
        Same.erase(Next);
        if (J != N) {
          std::set<int32_t>& Moved = Places[Keys[size_t(N)]];
          Moved.erase(N);
          Moved.insert(J);
          Keys[size_t(J)] = Keys[size_t(N)];
          SetXYZ(J, N);
        }
        --N;
      }
    }
  }
  if (N < 3)
    return false;

  // Closest pair, the first (i, j) in scan order among equal distances: a
  // sweep along X that looks only as far as the best distance so far.
  std::vector<int32_t> ByX(static_cast<size_t>(N));
  for (int32_t I = 0; I < N; ++I)
    ByX[static_cast<size_t>(I)] = I + 1;
  std::vector<double> Xs(static_cast<size_t>(N) + 1), Zs(static_cast<size_t>(N) + 1);
  for (int32_t I = 1; I <= N; ++I) {
    Xs[static_cast<size_t>(I)] = GetX(I);
    Zs[static_cast<size_t>(I)] = GetZ(I);
  }
  std::stable_sort(ByX.begin(), ByX.end(), [&Xs](int32_t A, int32_t B) { return Xs[size_t(A)] < Xs[size_t(B)]; });
  int32_t PairA = 1, PairB = 2;
  double DMin = Dist2(1, 2);
  for (size_t I = 0; I < ByX.size(); ++I) {
    const int32_t A = ByX[I];
    for (size_t J = I + 1; J < ByX.size(); ++J) {
      const int32_t B = ByX[J];
      const double DX = Xs[size_t(B)] - Xs[size_t(A)];
      if (DX * DX > DMin)
        break;
      const double DZ = Zs[size_t(B)] - Zs[size_t(A)];
      const double D = DX * DX + DZ * DZ;
      const int32_t Lo = std::min(A, B), Hi = std::max(A, B);
      if (D < DMin || (D == DMin && std::make_pair(Lo, Hi) < std::make_pair(PairA, PairB))) {
        DMin = D;
        PairA = Lo;
        PairB = Hi;
      }
    }
  }
  const double D12 = DMin;

  // 2. Insertion order by distance from the pair's midpoint.
  const double MX = (Xs[size_t(PairA)] + Xs[size_t(PairB)]) / 2, MZ = (Zs[size_t(PairA)] + Zs[size_t(PairB)]) / 2;
  std::vector<int32_t> Order(static_cast<size_t>(N) + 1, 0);
  std::vector<double> Dist(static_cast<size_t>(N) + 1, 0);
  {
    size_t K = 3;
    for (int32_t I = 1; I <= N; ++I)
      if (I != PairA && I != PairB) {
        Order[K] = I;
        const double DX = Xs[size_t(I)] - MX, DZ = Zs[size_t(I)] - MZ;
        Dist[size_t(I)] = DX * DX + DZ * DZ;
        ++K;
      }
    TriangulatorSelectionOrder(Order, Dist);
  }

  // 3. The third point: the nearest one off the line through the pair.
  {
    const double T = D12 * TriangulatorRatio;
    const double X1 = Xs[size_t(PairA)], Z1 = Zs[size_t(PairA)];
    const double DX = Xs[size_t(PairB)] - X1, DZ = Zs[size_t(PairB)] - Z1;
    size_t Found = 0;
    for (size_t K = 3; K < Order.size(); ++K) {
      const int32_t P = Order[K];
      if (std::abs((Zs[size_t(P)] - Z1) * DX - (Xs[size_t(P)] - X1) * DZ) > T) {
        Found = K;
        break;
      }
    }
    // Every point on one line: no triangle can be formed.
    if (Found == 0)
      return false;
    if (Found != 3)
      std::rotate(Order.begin() + 3, Order.begin() + static_cast<ptrdiff_t>(Found),
                  Order.begin() + static_cast<ptrdiff_t>(Found) + 1);
  }

  // 4. The first triangle, counter-clockwise.
  IPT.assign(static_cast<size_t>(std::max(6 * (N + 1) - 14, 4)) + 4, 0);
  IPL.assign(static_cast<size_t>(6 * (N + 1)) + 4, 0);
  TEdgeIndex Edges(IPT);
  int32_t P1 = PairA, P2 = PairB;
  const int32_t P3 = Order[3];
  const double Side = (Zs[size_t(P3)] - Zs[size_t(P1)]) * (Xs[size_t(P2)] - Xs[size_t(P1)]) -
                      (Xs[size_t(P3)] - Xs[size_t(P1)]) * (Zs[size_t(P2)] - Zs[size_t(P1)]);
  if (Side < 0)
    std::swap(P1, P2);
  NumTriangles = 1;
  Edges.Set(1, P1, P2, P3);
  NumLines = 3;
  const auto SetLine = [this](int32_t J, int32_t A, int32_t B, int32_t T) {
    IPL[size_t(3 * J - 2)] = A;
    IPL[size_t(3 * J - 1)] = B;
    IPL[size_t(3 * J)] = T;
  };
  SetLine(1, P1, P2, 1);
  SetLine(2, P2, P3, 1);
  SetLine(3, P3, P1, 1);

  const auto ThirdVertex = [this](int32_t T, int32_t L1, int32_t L2) {
    for (int32_t K = 2; K >= 0; --K) {
      const int32_t V = IPT[size_t(3 * T - K)];
      if (V != L1 && V != L2)
        return V;
    }
    return IPT[size_t(3 * T)];
  };

  std::vector<int32_t> Flags;
  // 5. The other points one by one.
  for (size_t K = 4; K < Order.size(); ++K) {
    const int32_t P = Order[K];
    const double PX = Xs[size_t(P)], PZ = Zs[size_t(P)];
    // 5.1 The border segments P sees: those between the two border points
    // that lie farthest round to either side as seen from P; of points on
    // one line with P the nearest. Only a turn lost in rounding counts as
    // none: a segment P sees at a grazing angle, as along the straight edge
    // of a dense set, left out would leave a notch in the border and its
    // thin triangle out of the triangulation for good.
    const auto Turn = [](double XA, double ZA, double XB, double ZB) {
      const double Across = ZB * XA, Down = XB * ZA;
      const double A = Across - Down;
      return std::abs(A) <= TriangulatorRounding * (std::abs(Across) + std::abs(Down)) ? 0.0 : A;
    };
    int32_t S1 = IPL[1];
    double XF = Xs[size_t(S1)] - PX, ZF = Zs[size_t(S1)] - PZ;
    double DF = XF * XF + ZF * ZF;
    double XE = XF, ZE = ZF, DE = DF;
    int32_t JF = 1, JE = 1;
    for (int32_t J = 2; J <= NumLines; ++J) {
      const int32_t S = IPL[size_t(3 * J - 2)];
      const double DX = Xs[size_t(S)] - PX, DZ = Zs[size_t(S)] - PZ;
      const double D = DX * DX + DZ * DZ;
      double A = Turn(XF, ZF, DX, DZ);
      if (A < 0 || (A == 0 && D < DF)) {
        JF = J;
        XF = DX;
        ZF = DZ;
        DF = D;
      }
      A = Turn(XE, ZE, DX, DZ);
      if (A > 0 || (A == 0 && D < DE)) {
        JE = J;
        XE = DX;
        ZE = DZ;
        DE = D;
      }
    }
    if (JE < JF)
      JE += NumLines;
    // 5.2 Rotation: segment JF becomes segment 1.
    if (JF > 1) {
      const int32_t Shift = JF - 1;
      for (int32_t J = 1; J <= Shift; ++J)
        for (int32_t C = 2; C >= 0; --C)
          IPL[size_t(3 * (J + NumLines) - C)] = IPL[size_t(3 * J - C)];
      for (int32_t J = 1; J <= NumLines; ++J)
        for (int32_t C = 2; C >= 0; --C)
          IPL[size_t(3 * J - C)] = IPL[size_t(3 * (J + Shift) - C)];
      JE -= Shift;
    }
    // 5.3 New triangles.
    Flags.clear();
    int32_t NewLines = NumLines;
    for (int32_t J = JE; J <= NumLines; ++J) {
      const int32_t L1 = IPL[size_t(3 * J - 2)], L2 = IPL[size_t(3 * J - 1)], T = IPL[size_t(3 * J)];
      ++NumTriangles;
      const int32_t New = NumTriangles;
      Edges.Set(New, L2, L1, P);
      if (J == JE) {
        IPL[size_t(3 * J - 1)] = P;
        IPL[size_t(3 * J)] = New;
      }
      if (J == NumLines) {
        NewLines = JE + 1;
        SetLine(NewLines, P, IPL[1], New);
      }
      const int32_t V = ThirdVertex(T, L1, L2);
      if (IDxchg(P, V, L1, L2)) {
        Edges.Set(T, V, L1, P);
        Edges.Set(New, L2, V, P);
        if (J == JE)
          IPL[size_t(3 * J)] = T;
        if (J == NumLines && IPL[3] == T)
          IPL[3] = New;
        Flags.insert(Flags.end(), {L1, V, V, L2});
      }
    }
    NumLines = NewLines;
    // 5.4 Exchange rounds.
    if (!ImprovedTriangles || Flags.empty())
      continue;
    for (int32_t Round = 0; Round < TriangulatorRounds; ++Round) {
      const size_t Before = Flags.size();
      for (size_t F = 0; F < Before; F += 2) {
        const int32_t L1 = Flags[F], L2 = Flags[F + 1];
        const std::vector<int32_t> On = Edges.On(L1, L2);
        if (On.size() < 2)
          continue;
        const int32_t T1 = On[0], T2 = On[1];
        const int32_t V1 = ThirdVertex(T1, L1, L2), V2 = ThirdVertex(T2, L1, L2);
        if (!IDxchg(V1, V2, L1, L2))
          continue;
        Edges.Set(T1, V1, V2, L1);
        Edges.Set(T2, V2, V1, L2);
        Flags.insert(Flags.end(), {L1, V1, V1, L2, L2, V2, V2, L1});
        for (int32_t J = 1; J <= NumLines; ++J) {
          const int32_t A = IPL[size_t(3 * J - 2)], B = IPL[size_t(3 * J - 1)];
          if ((A == L1 && B == V2) || (B == L1 && A == V2))
            IPL[size_t(3 * J)] = T1;
          if ((A == L2 && B == V1) || (B == L2 && A == V1))
            IPL[size_t(3 * J)] = T2;
        }
      }
      if (Flags.size() == Before)
        break;
      Flags.erase(Flags.begin(), Flags.begin() + static_cast<ptrdiff_t>(Before));
    }
  }
  IPT.resize(static_cast<size_t>(3 * NumTriangles) + 1);
  IPL.resize(static_cast<size_t>(3 * NumLines) + 1);
  return true;
}
