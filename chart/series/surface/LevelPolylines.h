#pragma once
// The polylines of one level as they grow piece by piece, and the rule
// that joins a piece to them; shared by the joiner that matches ends by
// their coordinates and by the grid tracing, which knows for every end the
// cell edge or vertex it lies on. Only the contour tracing includes this.
//
// A point is a node linked to its one or two neighbours without a
// direction, so a polyline grows at either end and absorbs another one,
// read forwards or backwards, without moving a point.
#include "chart/series/surface/LevelDifs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// Where the grid tracing remembers the polyline end on an edge: the edge's
// key beside the node, so that a slot left by another edge is told without
// reading its node.
struct TLevelSlot {
  uint64_t Key = ~uint64_t(0);
  int32_t Node = -1;
};

// A piece's end: its position, and for the grid tracing the key of the
// edge or vertex it lies on and the slot of its edge (none for a vertex).
struct TLevelEnd {
  TLevelPoint P;
  uint64_t Key = 0;
  TLevelSlot* Slot = nullptr;
};

class TLevelPolylines {
public:
  // A point's key and the polyline whose end it is: -1 inside a
  // polyline or once dropped by a merge.
  struct TNode {
    uint64_t Key;
    int32_t Owner;
  };
  struct TLine {
    int32_t First;
    int32_t Last;
    int32_t Count;
    bool Alive;
  };

  // Joins the piece Q0-Q1 as the joining rule says: the oldest polyline
  // with an end matching an end of the piece takes it (its first point
  // tried before its last, Q0 before Q1), and a polyline whose new end
  // matches an end of another one absorbs the oldest such. TEnds finds and
  // remembers the ends:
  //   int32_t Oldest(const TLevelEnd& Q, int32_t Exclude) const: the
  //     oldest polyline other than Exclude with an end matching Q, or -1;
  //   bool Matches(const TLevelEnd& Q, int32_t Node) const;
  //   void Added(int32_t Node, const TLevelEnd& Q): Node is now an end;
  //   void Removed(int32_t Node): Node is no longer an end.
  template <class TEnds>
  void Add(TEnds& Ends, const TLevelEnd& Q0, const TLevelEnd& Q1);

  // The surviving polylines in the order they were started.
  TLevelSegments Segments() const;
  int32_t AliveCount() const { return FAlive; }
  const TNode& Node(int32_t I) const { return Nodes[static_cast<size_t>(I)]; }
  const TLevelPoint& Point(int32_t I) const { return Points[static_cast<size_t>(I)]; }

private:
  int32_t NewNode(const TLevelEnd& Q, int32_t Owner);
  template <class TEnds>
  void Grow(TEnds& Ends, int32_t S, bool AtFront, const TLevelEnd& Q);
  template <class TEnds>
  bool Merge(TEnds& Ends, int32_t S, bool AtFront, int32_t E, const TLevelEnd& Q);

  // Kept apart: reading the polylines out follows the links alone.
  std::vector<TNode> Nodes;
  std::vector<TLevelPoint> Points;
  // An end's only neighbour is the first of its two links.
  std::vector<std::array<int32_t, 2>> Links;
  std::vector<TLine> Lines;
  int32_t FAlive = 0;
};

inline int32_t TLevelPolylines::NewNode(const TLevelEnd& Q, int32_t Owner)
{
  Nodes.push_back(TNode{Q.Key, Owner});
  Points.push_back(Q.P);
  Links.push_back({-1, -1});
  return static_cast<int32_t>(Nodes.size() - 1);
}

template <class TEnds>
void TLevelPolylines::Add(TEnds& Ends, const TLevelEnd& Q0, const TLevelEnd& Q1)
{
  const int32_t A = Ends.Oldest(Q0, -1), B = Ends.Oldest(Q1, -1);
  const int32_t S = A < 0 ? B : (B < 0 ? A : std::min(A, B));
  if (S < 0) {
    const auto Id = static_cast<int32_t>(Lines.size());
    const int32_t N0 = NewNode(Q0, Id), N1 = NewNode(Q1, Id);
    Links[static_cast<size_t>(N0)][0] = N1;
    Links[static_cast<size_t>(N1)][0] = N0;
    Lines.push_back(TLine{N0, N1, 2, true});
    ++FAlive;
    Ends.Added(N0, Q0);
    Ends.Added(N1, Q1);
    return;
  }
  const TLine& L = Lines[static_cast<size_t>(S)];
  if (Ends.Matches(Q0, L.First))
    Grow(Ends, S, true, Q1);
  else if (Ends.Matches(Q1, L.First))
    Grow(Ends, S, true, Q0);
  else if (Ends.Matches(Q0, L.Last))
    Grow(Ends, S, false, Q1);
  else
    Grow(Ends, S, false, Q0);
}

template <class TEnds>
void TLevelPolylines::Grow(TEnds& Ends, int32_t S, bool AtFront, const TLevelEnd& Q)
{
  const int32_t Old = AtFront ? Lines[static_cast<size_t>(S)].First : Lines[static_cast<size_t>(S)].Last;
  Ends.Removed(Old);
  const int32_t N = NewNode(Q, S);
  Nodes[static_cast<size_t>(Old)].Owner = -1;
  Links[static_cast<size_t>(Old)][1] = N;
  Links[static_cast<size_t>(N)][0] = Old;
  TLine& L = Lines[static_cast<size_t>(S)];
  (AtFront ? L.First : L.Last) = N;
  ++L.Count;
  // The new end is remembered only when it stays an end: a slot holds one
  // end, and the merge must still find the other polyline's end there.
  if (!Merge(Ends, S, AtFront, N, Q))
    Ends.Added(N, Q);
}

template <class TEnds>
bool TLevelPolylines::Merge(TEnds& Ends, int32_t S, bool AtFront, int32_t E, const TLevelEnd& Q)
{
  if (FAlive < 2)
    return false;
  const int32_t T = Ends.Oldest(Q, S);
  if (T < 0)
    return false;
  TLine& TL = Lines[static_cast<size_t>(T)];
  const bool FirstOfT = Ends.Matches(Q, TL.First);
  const int32_t Dropped = FirstOfT ? TL.First : TL.Last;
  const int32_t Far = FirstOfT ? TL.Last : TL.First;
  // The shared point stays once: t's end that matched is dropped and its
  // neighbour joined to the new end of s.
  Ends.Removed(Dropped);
  Nodes[static_cast<size_t>(Dropped)].Owner = -1;
  const int32_t U = Links[static_cast<size_t>(Dropped)][0];
  auto& ULinks = Links[static_cast<size_t>(U)];
  ULinks[ULinks[0] == Dropped ? 0 : 1] = E;
  Nodes[static_cast<size_t>(E)].Owner = -1;
  Links[static_cast<size_t>(E)][1] = U;
  Nodes[static_cast<size_t>(Far)].Owner = S;
  TLine& SL = Lines[static_cast<size_t>(S)];
  (AtFront ? SL.First : SL.Last) = Far;
  SL.Count += TL.Count - 1;
  TL.Alive = false;
  --FAlive;
  return true;
}
