#pragma once
// What the surface tests share: a recording canvas that logs the fill
// colour of every plane and can pose as a canvas that renders whole
// surfaces and triangle lists itself, and a 3D chart over it whose axes
// are hidden and fixed.
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/tests/CoreTestSupport.h"

#include <QStringList>

#include <memory>

class TSurfaceCanvas : public TRecordingCanvas {
public:
  bool FullRotation = false;
  bool GetSupportsFullRotation() override { return FullRotation; }
  void PlaneFour3D(TFourPoints& P, int32_t Z0, int32_t Z1) override;
  void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int32_t Z) override;
  // Asks the callback for every segment of the grid and logs
  // "Vertex(X,Z) x0,y0,z0-x1,y1,z1 #c0 #c1" for each flagged one.
  void Surface3D(TZuzCanvasSurfaceStyle Style, bool SameBrush, bool CreateCached, bool AddNormals, int32_t NumX,
                 int32_t NumZ, const TCanvasSurfacePoints& CalcPoints,
                 std::unique_ptr<TZuzCachedObject>& Cached) override;
  // Logs "TriSurface(n)" and then draws as the base canvas does.
  void TriSurface(int32_t NumTriangles, bool CreateCached, bool AddNormals, TZuzBlend* Blend,
                  TZuzTransparency Transparency, const TCanvasTrianglePoints& CalcPoints,
                  std::unique_ptr<TZuzCachedObject>& Cached) override;
};

// Logs every 3D line end as "MoveTo3D(x,y,z)" or "LineTo3D(x,y,z)".
class TLine3DCanvas : public TSurfaceCanvas {
public:
  using TSurfaceCanvas::LineTo3D;
  using TSurfaceCanvas::MoveTo3D;
  void MoveTo3D(int32_t X, int32_t Y, int32_t Z) override;
  void LineTo3D(int32_t X, int32_t Y, int32_t Z) override;
};

// A 3D chart W x H over a TSurfaceCanvas, axes hidden, no margins; the
// bottom axis from 0 to 10, the left from 0 to 10, the depth axis from 0
// to 10; not orthogonal, perspective 0, rotation as given.
class TSurfaceChart : public TImageChart {
public:
  explicit TSurfaceChart(int32_t Rotation = 345);
  TSurfaceCanvas* Canvas;
  // Draws and returns the log.
  QStringList Redraw();
};

// Puts a fresh canvas of kind T under C and answers it.
template <class T>
T* UseCanvas(TSurfaceChart& C)
{
  auto Own = std::make_unique<T>();
  T* Result = Own.get();
  C.Canvas = Result;
  C.SetInternalCanvas(std::move(Own));
  return Result;
}

// The log entries that start with Prefix.
QStringList Starting(const QStringList& Log, const QString& Prefix);
