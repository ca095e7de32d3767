// Cost of the surface family, each best of several rounds in one run:
//   1. a surface of 200 x 200 cells (201 x 201 points) painted by the chart
//      on the aliased canvas, against a raw QPainter filling the same
//      40,000 projected quadrilaterals in their colours; limit: 3 times;
//   2. 10^5 random points triangulated, against SciPy's Delaunay
//      triangulation of the same points (Debian's python3-scipy, timed
//      inside Python around the triangulation alone); printed only.
// Exits non-zero when a limit is exceeded.
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/Triangulator.h"
#include "platform/Canvas.h"
#include "bench/BenchChart.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int W = 1000, H = 800;
// 201 points along each side enclose 200 cells.
constexpr int GridPoints = 201;
constexpr int TrianglePoints = 100000;
constexpr int Rounds = 5;

using TClock = std::chrono::steady_clock;

template <class F>
double Best(F Work, int N = Rounds)
{
  double Ms = 1e300;
  for (int R = 0; R < N; ++R) {
    const auto T0 = TClock::now();
    Work();
    Ms = std::min(Ms, std::chrono::duration<double, std::milli>(TClock::now() - T0).count());
  }
  return Ms;
}

struct TBenchChart : TBenchImageChart {
  TBenchChart() : TBenchImageChart(W, H, Plain) {}
};

// Corners are stored already projected to pixels, so the painter's timed rounds contain no
// projection work.
struct TQuad {
  QPolygon P;
  QColor Color;
};

} // namespace

int main(int argc, char** argv)
{
  // The final 0 keeps a platform already set in the environment. This has to precede QApplication,
  // which picks its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  InitializeChartCore();
  bool Ok = true;

  // ---- 1. The surface ----
  TBenchChart Chart;
  Chart.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart.Legend()->SetVisible(false);
  Chart.View3DOptions()->SetOrthogonal(false);
  Chart.View3DOptions()->SetRotation(345);
  Chart.View3DOptions()->SetPerspective(20);
  auto* S = new TSurfaceSeries(&Chart);
  Chart.AddSeries(S);
  S->BeginUpdate();
  for (int Z = 1; Z <= GridPoints; ++Z)
    for (int X = 1; X <= GridPoints; ++X)
      S->AddXYZ(X, std::sin(X / 20.0) * std::cos(Z / 30.0), Z);
  S->EndUpdate();
  // One paint before the measurement keeps first-time work out of the timed rounds, and the
  // projection calls below follow a completed draw.
  Chart.Draw();
  std::vector<TQuad> Quads;
  S->PrepareCalcPos();
  TCanvas3D* C = Chart.InternalCanvas();
  // With both steps at -1 a cell is addressed by its higher X and Z corner, which is why the loops
  // stop at 2: 200 x 200 gives up to 40,000 quadrilaterals.
  S->INextXCell = -1;
  S->INextZCell = -1;
  // Quads keeps this order, X rising and Z falling, and the painter fills them in the same order,
  // so later cells cover earlier ones.
  for (int X = 2; X <= GridPoints; ++X)
    for (int Z = GridPoints; Z >= 2; --Z)
      if (S->FourGridIndex(X, Z)) {
        // The ValueIndex fields read here belong to the cell just looked up by FourGridIndex, so
        // they must be used before the next lookup.
        TFourPoints P;
        S->PointsTo2D(S->CalcZPos(S->ValueIndex0), S->CalcZPos(S->ValueIndex2), P);
        const TColor Col = S->GetValueColor(S->ValueIndex1);
        // TColor holds red in its lowest byte, then green, then blue: 0xFF8040 becomes red 64,
        // green 128, blue 255.
        Quads.push_back(TQuad{
            QPolygon({QPoint(P[0].X, P[0].Y), QPoint(P[1].X, P[1].Y), QPoint(P[2].X, P[2].Y), QPoint(P[3].X, P[3].Y)}),
            QColor(int(Col & 0xFF), int((Col >> 8) & 0xFF), int((Col >> 16) & 0xFF))});
      }
  (void)C;
  const double Surface = Best([&] { Chart.Draw(); });
  QImage Img(W, H, QImage::Format_RGB32);
  // The reference also clears its image and outlines each quadrilateral in black, so its time is
  // more than the bare fills.
  const double Painter = Best([&] {
    Img.fill(Qt::white);
    QPainter P(&Img);
    P.setPen(Qt::black);
    for (const TQuad& Q : Quads) {
      P.setBrush(Q.Color);
      P.drawPolygon(Q.P);
    }
  });
  const double SurfaceRatio = Surface / Painter;
  std::printf("1. surface of %d x %d cells (%zu quadrilaterals), %dx%d\n", GridPoints - 1, GridPoints - 1, Quads.size(),
              W, H);
  std::printf("   chart full repaint:                 %8.2f ms\n", Surface);
  std::printf("   painter, the same filled quads:     %8.2f ms\n", Painter);
  std::printf("   ratio chart / painter:              %8.2f (limit 3)\n", SurfaceRatio);
  Ok = Ok && SurfaceRatio <= 3;

  // ---- 2. The triangulation ----
  std::mt19937 Gen(2024);
  std::uniform_real_distribution<double> D(0, 1000);
  // Points are numbered from 1, so slot 0 is only padding and the vectors hold 100,001 entries.
  std::vector<double> Xs(TrianglePoints + 1), Zs(TrianglePoints + 1);
  for (int I = 1; I <= TrianglePoints; ++I) {
    Xs[size_t(I)] = D(Gen);
    Zs[size_t(I)] = D(Gen);
  }
  TTriangulator T;
  std::vector<double> WX, WZ;
  // The callbacks capture the working vectors by reference, so they see the contents assigned at
  // the start of each round.
  T.GetX = [&WX](int32_t I) { return WX[size_t(I)]; };
  T.GetZ = [&WZ](int32_t I) { return WZ[size_t(I)]; };
  T.SetXYZ = [&WX, &WZ](int32_t Dst, int32_t Src) {
    WX[size_t(Dst)] = WX[size_t(Src)];
    WZ[size_t(Dst)] = WZ[size_t(Src)];
  };
  const double Ours = Best(
      [&] {
        // SetXYZ lets the triangulator overwrite points, so each round starts from fresh copies.
        // The copying is part of the measured time.
        WX = Xs;
        WZ = Zs;
        T.CreateTriangles(TrianglePoints + 1);
      },
      3);
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("points.txt"));
  {
    QFile F(File);
    if (F.open(QIODevice::WriteOnly)) {
      QTextStream Out(&F);
      // 17 significant digits bring a double back exactly from text, so SciPy works on the same
      // points; the stream's default of 6 would round them.
      Out.setRealNumberPrecision(17);
      for (int I = 1; I <= TrianglePoints; ++I)
        Out << Xs[size_t(I)] << ' ' << Zs[size_t(I)] << '\n';
    }
  }
  QProcess Py;
  // The script starts its clock after loading the file and takes the best of three rounds, as
  // above. It prints milliseconds and the triangle count, separated by a space.
  Py.start(QStringLiteral("/usr/bin/python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys, time, numpy\nfrom scipy.spatial import Delaunay\n"
                           "p = numpy.loadtxt(sys.argv[1])\nbest = 1e300\n"
                           "for r in range(3):\n    t = time.perf_counter()\n    d = Delaunay(p)\n"
                           "    best = min(best, time.perf_counter() - t)\n"
                           "print(best * 1000, len(d.simplices))\n"),
            File});
  // Waits at most ten minutes. If Python or SciPy is absent or the script fails, the two expected
  // fields do not arrive and the comparison is reported as not available.
  Py.waitForFinished(600000);
  const QStringList Reply = QString::fromUtf8(Py.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
  std::printf("2. triangulation of %d random points\n", TrianglePoints);
  std::printf("   ours:                               %8.2f ms (%d triangles)\n", Ours, T.NumTriangles);
  if (Reply.size() == 2) {
    const double Theirs = Reply[0].toDouble();
    std::printf("   SciPy Delaunay:                     %8.2f ms (%d triangles)\n", Theirs, Reply[1].trimmed().toInt());
    std::printf("   ratio ours / SciPy:                 %8.2f\n", Ours / Theirs);
  } else
    std::printf("   SciPy Delaunay: not available (%s)\n", Py.readAllStandardError().constData());
  // Only the surface ratio affects the exit code; the triangulation times, or a failed SciPy run,
  // leave it unchanged.
  return Ok ? 0 : 1;
}
