#pragma once
// Divides scattered points of the X-Z plane into triangles (Akima's
// incremental triangulation): points are added in order of their distance
// from the midpoint of the closest pair, each joined to the border segments
// it can see, and neighbouring triangles are exchanged by Lawson's max-min
// angle criterion. The class knows nothing of series: it reads coordinates
// and moves points through callbacks. Point numbers start at 1, and the
// index arrays are addressed from 1 (entry 0 holds nothing).
#include <cstdint>
#include <functional>
#include <vector>

using TGetValueProc = std::function<double(int32_t Index)>;
// Point number Dest stands for point Source from then on.
using TSetValueProc = std::function<void(int32_t Dest, int32_t Source)>;

class TTriangulator {
public:
  // Triangulates the points numbered 1 .. NumPoints - 1. Answers False,
  // with no triangles, when fewer than three distinct points remain or all
  // of them lie on one line. Coinciding points are removed through SetXYZ.
  bool CreateTriangles(int32_t NumPoints);
  // For the quadrilateral P1 P3 P2 P4 whose diagonal is P3-P4: True when
  // the diagonal P1-P2 gives the larger smallest angle.
  bool IDxchg(int32_t I1, int32_t I2, int32_t I3, int32_t I4) const;

  // Segment j: IPL[3j-2], IPL[3j-1] (end points, in border order), IPL[3j]
  // (its triangle).
  std::vector<int32_t> IPL;
  // Triangle t: IPT[3t-2], IPT[3t-1], IPT[3t].
  std::vector<int32_t> IPT;
  TGetValueProc GetX;
  TGetValueProc GetZ;
  TSetValueProc SetXYZ;
  int32_t NumLines = 0;
  int32_t NumTriangles = 0;
  bool ImprovedTriangles = true;

private:
  class TEdgeIndex;
  double Dist2(int32_t A, int32_t B) const;
};
