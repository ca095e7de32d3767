// Cost of contour tracing: ten levels of a 1000 x 1000 grid traced and
// joined into polylines, against two tracers of the same grid and levels
// run by Debian's /usr/bin/python3, each timed inside Python around its ten
// calls alone:
//   - contourpy's serial tracer with every quad cut into four triangles at
//     its centre (the same triangles as ours; python3-contourpy), limit 1;
//   - scikit-image's find_contours (python3-skimage), limit 5.
// The rounds of the three alternate, so that a busy machine slows them
// alike; each side's best round counts. Our polylines per level must also
// number as contourpy's. Run it on one core (taskset -c N) to compare
// single-threaded tracing. Exits non-zero when a goal is missed or Python
// cannot be run.
#include "chart/series/surface/Custom3DGridSeries.h"
#include "chart/series/surface/LevelDifs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int GridPoints = 1000;
constexpr int NumLevels = 10;
constexpr int Rounds = 5;
constexpr double ContourpyLimit = 1.0;
constexpr double SkimageLimit = 5.0;

double HeightAt(int X, int Z)
{
  return std::sin(X / 37.0) * std::cos(Z / 53.0) + 0.4 * std::sin((X + Z) / 11.0) + 0.1 * std::cos(X * Z / 5000.0);
}

// One round per line read; answers "<contourpy ms> <skimage ms> <contourpy
// polylines per level...>".
const char* const Script = R"(import sys, time, numpy, contourpy
from skimage import measure
n = int(sys.argv[2])
a = numpy.fromfile(sys.argv[1]).reshape(n, n)
levels = [float(v) for v in sys.argv[3:]]
for line in sys.stdin:
    g = contourpy.contour_generator(z=a, name='serial', quad_as_tri=True, line_type='Separate')
    t0 = time.perf_counter()
    lines = [g.lines(v) for v in levels]
    tc = time.perf_counter() - t0
    t0 = time.perf_counter()
    for v in levels:
        measure.find_contours(a, v)
    ts = time.perf_counter() - t0
    print(tc * 1000, ts * 1000, *[len(l) for l in lines], flush=True)
)";

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  TCustom3DGridSeries S(nullptr);
  std::vector<double> Raw;
  Raw.reserve(size_t(GridPoints) * GridPoints);
  for (int Z = 0; Z < GridPoints; ++Z)
    for (int X = 0; X < GridPoints; ++X) {
      const double Y = HeightAt(X, Z);
      Raw.push_back(Y);
      S.AddXYZ(X + 1, Y, Z + 1);
    }
  S.FillGridIndex();
  const auto [MinIt, MaxIt] = std::minmax_element(Raw.begin(), Raw.end());
  std::vector<double> Levels;
  for (int I = 0; I < NumLevels; ++I)
    Levels.push_back(*MinIt + (*MaxIt - *MinIt) * (I + 0.5) / NumLevels);

  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/grid.f64");
  QFile F(File);
  if (!F.open(QIODevice::WriteOnly) ||
      F.write(reinterpret_cast<const char*>(Raw.data()), qint64(Raw.size() * sizeof(double))) !=
          qint64(Raw.size() * sizeof(double))) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(File));
    return 1;
  }
  F.close();
  QStringList Args{QStringLiteral("-c"), QString::fromUtf8(Script), File, QString::number(GridPoints)};
  for (double L : Levels)
    Args << QString::number(L, 'g', 17);
  QProcess Py;
  Py.start(QStringLiteral("/usr/bin/python3"), Args);
  if (!Py.waitForStarted()) {
    std::fprintf(stderr, "python3 cannot be started\n");
    return 1;
  }

  double Ours = 1e300, Contourpy = 1e300, Skimage = 1e300;
  std::vector<size_t> OurCounts(NumLevels), TheirCounts(NumLevels);
  size_t Points = 0;
  for (int R = 0; R < Rounds; ++R) {
    const auto T0 = std::chrono::steady_clock::now();
    const std::vector<TLevelSegments> Traced = TraceGridLevels(S, Levels, false);
    Ours = std::min(Ours, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count());
    Points = 0;
    for (size_t L = 0; L < Traced.size(); ++L) {
      OurCounts[L] = Traced[L].size();
      for (const TLevelSegment& Seg : Traced[L])
        Points += size_t(Seg.Count);
    }

    Py.write("round\n");
    while (!Py.canReadLine())
      if (!Py.waitForReadyRead(600000)) {
        std::fprintf(stderr, "python3 failed: %s\n", Py.readAllStandardError().constData());
        return 1;
      }
    const QStringList Out = QString::fromUtf8(Py.readLine()).split(u' ', Qt::SkipEmptyParts);
    if (Out.size() != 2 + NumLevels) {
      std::fprintf(stderr, "python3 answered: %s\n", qPrintable(Out.join(u' ')));
      return 1;
    }
    Contourpy = std::min(Contourpy, Out[0].toDouble());
    Skimage = std::min(Skimage, Out[1].toDouble());
    for (int L = 0; L < NumLevels; ++L)
      TheirCounts[size_t(L)] = Out[2 + L].trimmed().toULongLong();
  }
  Py.closeWriteChannel();
  Py.waitForFinished();

  std::printf("contour tracing, %d levels of a %d x %d grid, best of %d rounds\n", NumLevels, GridPoints, GridPoints,
              Rounds);
  std::printf("   traced and joined:               %8.2f ms (%zu points)\n", Ours, Points);
  std::printf("   contourpy serial, quad_as_tri:   %8.2f ms\n", Contourpy);
  std::printf("   scikit-image find_contours:      %8.2f ms\n", Skimage);
  std::string OursText, TheirsText;
  for (int L = 0; L < NumLevels; ++L) {
    OursText += ' ' + std::to_string(OurCounts[size_t(L)]);
    TheirsText += ' ' + std::to_string(TheirCounts[size_t(L)]);
  }
  std::printf("   polylines per level, ours:      %s\n", OursText.c_str());
  std::printf("   polylines per level, contourpy: %s\n", TheirsText.c_str());
  const double ToContourpy = Ours / Contourpy, ToSkimage = Ours / Skimage;
  std::printf("   ratio ours / contourpy:          %8.2f (limit %.0f)\n", ToContourpy, ContourpyLimit);
  std::printf("   ratio ours / scikit-image:       %8.2f (limit %.0f)\n", ToSkimage, SkimageLimit);
  bool Met = true;
  if (ToContourpy > ContourpyLimit || ToSkimage > SkimageLimit) {
    std::printf("   a time limit is exceeded\n");
    Met = false;
  }
  if (OurCounts != TheirCounts) {
    std::printf("   the polylines per level differ from contourpy's\n");
    Met = false;
  }
  return Met ? 0 : 1;
}
