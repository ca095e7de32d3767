// Cost of contour tracing, best of several rounds in one run: ten levels
// of a 1000 x 1000 grid traced and joined into polylines, against
// scikit-image's find_contours for the same grid and levels (Debian's
// python3-skimage, timed inside Python around the ten calls alone).
// Limit: 5 times. Exits non-zero when the limit is exceeded or Python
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
#include <vector>

namespace {

constexpr int GridPoints = 1000;
constexpr int NumLevels = 10;
constexpr int Rounds = 3;

double HeightAt(int X, int Z)
{
  return std::sin(X / 37.0) * std::cos(Z / 53.0) + 0.4 * std::sin((X + Z) / 11.0) + 0.1 * std::cos(X * Z / 5000.0);
}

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

  double Ours = 1e300;
  size_t Polylines = 0, Points = 0;
  for (int R = 0; R < Rounds; ++R) {
    const auto T0 = std::chrono::steady_clock::now();
    const std::vector<TLevelSegments> Traced = TraceGridLevels(S, Levels, false);
    Ours = std::min(Ours, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count());
    Polylines = Points = 0;
    for (const TLevelSegments& L : Traced)
      for (const TLevelSegment& Seg : L) {
        ++Polylines;
        Points += size_t(Seg.Count);
      }
  }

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
  QStringList Args{QStringLiteral("-c"),
                   QStringLiteral("import sys, time, numpy\n"
                                  "from skimage import measure\n"
                                  "a = numpy.fromfile(sys.argv[1]).reshape(%1, %1)\n"
                                  "levels = [float(v) for v in sys.argv[2:]]\n"
                                  "best = 1e300\n"
                                  "for r in range(%2):\n"
                                  "    t0 = time.perf_counter()\n"
                                  "    n = sum(len(measure.find_contours(a, v)) for v in levels)\n"
                                  "    best = min(best, time.perf_counter() - t0)\n"
                                  "print(best * 1000, n)\n")
                       .arg(GridPoints)
                       .arg(Rounds),
                   File};
  for (double L : Levels)
    Args << QString::number(L, 'g', 17);
  QProcess Py;
  Py.start(QStringLiteral("/usr/bin/python3"), Args);
  if (!Py.waitForFinished(600000) || Py.exitCode() != 0) {
    std::fprintf(stderr, "python3 failed: %s\n", Py.readAllStandardError().constData());
    return 1;
  }
  const QStringList Out = QString::fromUtf8(Py.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
  const double Theirs = Out.value(0).toDouble();
  const double Ratio = Ours / Theirs;
  std::printf("contour tracing, %d levels of a %d x %d grid\n", NumLevels, GridPoints, GridPoints);
  std::printf("   traced and joined:               %8.2f ms (%zu polylines, %zu points)\n", Ours, Polylines, Points);
  std::printf("   scikit-image find_contours:      %8.2f ms (%s polylines)\n", Theirs,
              qPrintable(Out.value(1).trimmed()));
  std::printf("   ratio ours / scikit-image:       %8.2f (limit 5)\n", Ratio);
  return Ratio <= 5 ? 0 : 1;
}
