#pragma once
// Contour tracing over the cells of a grid series. Each cell is cut by its
// centre into four triangles; `Loop` emits the straight pieces where one
// level crosses a cell and `LoopFill` the polygons of a cell whose heights
// lie between two values. `TLevelSegmentJoiner` joins the pieces of one
// level into polylines by their ends' coordinates; `TraceGridLevels`
// traces a whole grid and joins by the same rule, knowing each end by the
// cell edge or vertex it lies on. Plane coordinates are data units: X is
// an X value, Y a Z value of the series (the grid's second horizontal
// coordinate).
//
// No state is shared between objects; main thread only, as the series.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TCustom3DGridSeries;

struct TLevelPoint {
  double X = 0;
  double Y = 0;
};
using TLevelPoints = std::vector<TLevelPoint>;

// One polyline of a level; Count equals the length of Points.
struct TLevelSegment {
  int32_t Count = 0;
  TLevelPoints Points;
};
using TLevelSegments = std::vector<TLevelSegment>;

// A plane position with its absolute height, for band filling.
struct TLevelPoint3D {
  double X = 0;
  double Y = 0;
  double Height = 0;
};

class TLevelDifs {
public:
  using TLoopProc = std::function<void(const TLevelPoint& P0, const TLevelPoint& P1)>;
  using TFillProc = std::function<void(std::span<const TLevelPoint3D> Points)>;

  // Reads the series' X, Y and Z values in place: the series must outlive
  // this object and keep its values unchanged meanwhile.
  TLevelDifs(double AMin, double AMax, const TCustom3DGridSeries* ASeries);

  // Loads the cell whose corners are the points A (x, z), B (x+1, z),
  // C (x+1, z+1), D (x, z+1); True when a value from MinLevel to MaxLevel
  // can cross it. With Flag False it also fills Cell3D for LoopFill.
  bool Prepare(int32_t A, int32_t B, int32_t C, int32_t D, bool Flag);
  // Calls Proc once for every straight piece of the level in the cell.
  void Loop(double ALevel, const TLoopProc& Proc);
  // Calls Proc once for every polygon (3 to 5 points) of the cell whose
  // heights lie from ALow to AHigh.
  void LoopFill(double ALow, double AHigh, const TFillProc& Proc);

  // Index 0 the centre, 1-4 the corners A, B, C, D.
  double DifY[5] = {};
  TLevelPoint Cell[5] = {};
  TLevelPoint3D Cell3D[5] = {};
  double MinLevel = 0;
  double MaxLevel = 0;
  double DiffMin = 0;
  double DiffMax = 0;
  // Heights of A, D, B, C in that order.
  double tmp1 = 0, tmp2 = 0, tmp3 = 0, tmp4 = 0;
  const double* IX = nullptr;
  const double* IY = nullptr;
  const double* IZ = nullptr;
  int8_t SignHeights[5] = {};
  int32_t SignZero = 0;
};

// Joins the pieces of one level into polylines: a piece whose end matches
// an end of a polyline (both coordinates within Tolerance) grows that
// polyline, and a polyline whose new end matches an end of another one
// absorbs it. Where several polylines match, the oldest surviving one wins,
// so the result does not depend on how the ends are looked up. The ends
// are kept in a hash of Tolerance-sized buckets: a piece costs the same
// however many polylines are open.
class TLevelSegmentJoiner {
public:
  explicit TLevelSegmentJoiner(double Tolerance);
  ~TLevelSegmentJoiner();
  TLevelSegmentJoiner(const TLevelSegmentJoiner&) = delete;
  TLevelSegmentJoiner& operator=(const TLevelSegmentJoiner&) = delete;
  TLevelSegmentJoiner(TLevelSegmentJoiner&&) noexcept;
  TLevelSegmentJoiner& operator=(TLevelSegmentJoiner&&) noexcept;

  void AddSegmentLine(const TLevelPoint& P0, const TLevelPoint& P1);
  // The surviving polylines in the order they were started.
  TLevelSegments Segments() const;
  int32_t SegmentCount() const;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// The largest tolerance at which two line ends count as one point: 0.0001
// data units, but never more than 0.0001 of the grid's smallest cell,
// or on fine grids the ends of distant cells would join.
double LevelJoinTolerance(const TCustom3DGridSeries& Series);

// Traces every level (ascending values) over the series' grid and answers
// one list of polylines per level. Cells without four points are skipped,
// and so are cells with a null corner when SkipNullCells is set. The
// pieces come cell by cell, row by row, and join as TLevelSegmentJoiner
// joins them, except that two ends match when they lie on the same cell
// edge or vertex: ends of distinct crossings never match, however close,
// so a line runs on exactly where it crosses into the next cell.
std::vector<TLevelSegments> TraceGridLevels(TCustom3DGridSeries& Series, std::span<const double> Levels,
                                            bool SkipNullCells);
