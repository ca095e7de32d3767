// Cost of a full paint of a string grid whose cells hold short mini-HTML
// against the same grid holding the plain texts: both 1280 x 800, 31
// columns (a header row and a row number column), scrolled to the middle
// of 6,001 rows. The cells of the first hold
//   <b>12.345</b> <font color="clRed">dbar</font>
// (numbers from a repeating table), those of the second "12.345 dbar".
//
// Each round renders both grids' whole windows into an image of their
// size, in alternation so that both see the same machine; the times are the
// medians of the rounds. Run by hand:
//   build/bench/grid_html_bench [rounds]
#include "grid/core/ZurEvoderOzod.h"

#include "GridBenchSupport.h"
#include "platform/FontFamilies.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int W = 1280, H = 800;
constexpr int Rows = 6000, Cols = 31;
constexpr int DistinctTexts = 997;

QString Number(int Row, int Col)
{
  return QString::number(10.0 + ((Row * Cols + Col) % DistinctTexts) * 0.013, 'f', 3);
}

TBenchGrid MakeGrid(bool Markup)
{
  return MakeBenchGrid(
      W, H, Rows, Cols, 96, 22,
      [Markup](int R, int C) {
        return Markup ? QStringLiteral("<b>%1</b> <font color=\"clRed\">dbar</font>").arg(Number(R, C))
                      : QStringLiteral("%1 dbar").arg(Number(R, C));
      },
      false);
}

} // namespace

int main(int argc, char** argv)
{
  const int Rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 40;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  InstallFontFamilies();

  TBenchGrid Html = MakeGrid(true);
  TBenchGrid Plain = MakeGrid(false);
  QImage HtmlImage(W, H, QImage::Format_RGB32), PlainImage(W, H, QImage::Format_RGB32);
  for (int I = 0; I < 5; ++I) {
    PaintMs(Html.Grid->Handle(), HtmlImage);
    PaintMs(Plain.Grid->Handle(), PlainImage);
  }
  std::vector<double> HtmlTimes, PlainTimes;
  for (int I = 0; I < Rounds; ++I) {
    HtmlTimes.push_back(PaintMs(Html.Grid->Handle(), HtmlImage));
    PlainTimes.push_back(PaintMs(Plain.Grid->Handle(), PlainImage));
  }
  const double HtmlMs = Median(HtmlTimes), PlainMs = Median(PlainTimes);
  std::printf("full paint, 1280 x 800, 6,001 rows x 31 columns, scrolled to the middle (median of %d)\n", Rounds);
  std::printf("  mini-HTML cells  %8.3f ms\n", HtmlMs);
  std::printf("  plain cells      %8.3f ms\n", PlainMs);
  std::printf("  ratio HTML / plain: %.2f (at most 3.00 asked)\n", HtmlMs / PlainMs);
  HtmlImage.save(QStringLiteral("grid_html_bench_html.png"));
  PlainImage.save(QStringLiteral("grid_html_bench_plain.png"));
  return 0;
}
