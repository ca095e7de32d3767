/*
 * Canvas overrides turn drawing calls into lines of text, so a test can compare a picture as a
 * list of strings. The chart owns the canvas and draws into it, while a second, plain pointer
 * gives access to its log. A redraw empties that log, draws and hands back a copy, which the
 * prefix filter can then narrow to one kind of call.
 */
#include "chart/series/surface/tests/SurfaceTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartAxis.h"

namespace {
// Pads to at least six lower-case hex digits, so 255 gives "#0000ff".
QString ColorText(TColor C) { return QStringLiteral("#%1").arg(C, 6, 16, QLatin1Char('0')); }
} // namespace

void TSurfaceCanvas::PlaneFour3D(TFourPoints& P, int32_t Z0, int32_t Z1)
{
  // The colour is read from the brush at the time of the call, so a later brush change does not
  // alter the entry.
  Log << QStringLiteral("PlaneFour3D(%1,%2 %3,%4 %5,%6 %7,%8 z%9-%10) %11")
             .arg(P[0].X)
             .arg(P[0].Y)
             .arg(P[1].X)
             .arg(P[1].Y)
             .arg(P[2].X)
             .arg(P[2].Y)
             .arg(P[3].X)
             .arg(P[3].Y)
             .arg(Z0)
             .arg(Z1)
             .arg(ColorText(Brush()->Color()));
}

void TSurfaceCanvas::PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int32_t Z)
{
  Log << QStringLiteral("PlaneWithZ(%1,%2 %3,%4 %5,%6 %7,%8 z%9)")
             .arg(P1.X)
             .arg(P1.Y)
             .arg(P2.X)
             .arg(P2.Y)
             .arg(P3.X)
             .arg(P3.Y)
             .arg(P4.X)
             .arg(P4.Y)
             .arg(Z);
}

void TSurfaceCanvas::Surface3D(TZuzCanvasSurfaceStyle Style, bool, bool, bool, int32_t NumX, int32_t NumZ,
                               const TCanvasSurfacePoints& CalcPoints, std::unique_ptr<TZuzCachedObject>&)
{
  Log << QStringLiteral("Surface3D(%1,%2,%3)").arg(int(Style)).arg(NumX).arg(NumZ);
  // X starts at 2, so a 3 x 3 grid gives 2 * 3 = 6 calls, and a NumX below 2 gives none.
  for (int32_t Z = 1; Z <= NumZ; ++Z)
    for (int32_t X = 2; X <= NumX; ++X) {
      TSurfaceVertex V;
      CalcPoints(X, Z, true, V);
      if (V.Flag)
        Log << QStringLiteral("Vertex(%1,%2) %3,%4,%5-%6,%7,%8 %9 %10")
                   .arg(X)
                   .arg(Z)
                   .arg(V.P0.X)
                   .arg(V.P0.Y)
                   .arg(V.P0.Z)
                   .arg(V.P1.X)
                   .arg(V.P1.Y)
                   .arg(V.P1.Z)
                   .arg(ColorText(V.C0), ColorText(V.C1));
    }
}

void TSurfaceCanvas::TriSurface(int32_t NumTriangles, bool CreateCached, bool AddNormals, TZuzBlend* Blend,
                                TZuzTransparency Transparency, const TCanvasTrianglePoints& CalcPoints,
                                std::unique_ptr<TZuzCachedObject>& Cached)
{
  Log << QStringLiteral("TriSurface(%1)").arg(NumTriangles);
  // Runs after the logging, so this entry precedes any that the drawing itself adds.
  TCanvas3D::TriSurface(NumTriangles, CreateCached, AddNormals, Blend, Transparency, CalcPoints, Cached);
}

void TLine3DCanvas::MoveTo3D(int32_t X, int32_t Y, int32_t Z)
{
  Log << QStringLiteral("MoveTo3D(%1,%2,%3)").arg(X).arg(Y).arg(Z);
}

void TLine3DCanvas::LineTo3D(int32_t X, int32_t Y, int32_t Z)
{
  Log << QStringLiteral("LineTo3D(%1,%2,%3)").arg(X).arg(Y).arg(Z);
}

TSurfaceChart::TSurfaceChart(int32_t Rotation) : TImageChart(300, 200)
{
  auto C = std::make_unique<TSurfaceCanvas>();
  // Taken before the move, which leaves C null.
  Canvas = C.get();
  SetInternalCanvas(std::move(C));
  SetView3D(true);
  SetAxisVisible(false);
  SetMarginUnits(muPixels);
  for (int I = 0; I < 4; ++I)
    SetMargin(I, 0);
  // Fixed ranges keep pixel positions independent of the data a test adds.
  BottomAxis()->SetMinMax(0, 10);
  LeftAxis()->SetMinMax(0, 10);
  DepthAxis()->SetMinMax(0, 10);
  View3DOptions()->SetOrthogonal(false);
  View3DOptions()->SetPerspective(0);
  View3DOptions()->SetRotation(Rotation);
}

QStringList TSurfaceChart::Redraw()
{
  Canvas->Log.clear();
  Draw();
  return Canvas->Log;
}

// Keeps the order and matches case; "Vertex(2" also takes column 20, "Vertex(2," does not.
QStringList Starting(const QStringList& Log, const QString& Prefix)
{
  QStringList R;
  for (const QString& S : Log)
    if (S.startsWith(Prefix))
      R << S;
  return R;
}
