// The time-series graph window's picture against two references timed in
// the same run, on the same points and axes:
//   - the raw segment bound: the same lines drawn straight with QPainter
//     the way the chart draws them (each line's pixel positions with the
//     repeats dropped, as anti-aliased segments of its pen's width), no
//     axes, no labels: what no chart can beat;
//   - QCustomPlot's replot() of the same lines on the same 20 value axes and
//     date-time axis (Debian's libqcustomplot-dev), a peer chart library.
// The graph window shows every item (20 sensor slots fitted, so 20 lines
// of 1,441 points on 20 axes 60 px apart, Maximum View Points 1440) in the
// real main window; after each sample of the road its picture is drawn on
// the painter thread, as the program draws it, and timed as the painter's
// processor time a picture (drawing and comparison with the picture
// before). The references are timed on the main thread's processor time.
// Three rounds, interleaved; min, median and max of each, and of the two
// ratios. Goal: the picture at most 2.0 x the raw segment bound (median of
// the rounds); the exit status is 1 when it is missed.
//
// Run by hand (built with -DFATHOMIX_BENCH=ON when QCustomPlot is found):
//   build/bench/graph_window_bench [pictures a round]   default 200
// With FATHOMIX_BENCH_PICTURES=<folder> the three pictures are saved there.
#include "app/core/CoreData.h"
#include "app/core/SampleRoad.h"
#include "app/program/MainForm.h"
#include "app/windows/ChartPicture.h"
#include "app/windows/ChartWindow.h"
#include "app/windows/DisplayRefresh.h"
#include "app/windows/DisplayWindow.h"
#include "bench/BenchTiming.h"
#include "bench/DisplayBenchSupport.h"
#include "bench/RoadBenchSupport.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "platform/QtConvert.h"

#include <qcustomplot.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int WindowW = 1280, WindowH = 1024;
constexpr long FillSamples = 1500;
constexpr int Rounds = 3;
constexpr double RawBoundGoal = 2.0;

// One line of the chart as it was last drawn.
struct TLine {
  QVector<double> Keys, Values; // seconds since 1970, the item's values
  std::vector<QLineF> Segments; // its pixels, repeats dropped, as segments
  QColor Color;
  double Width = 1;
  double Min = 0, Max = 0; // its axis's range
  bool Inverted = false;
};

// The lines of Chart, read after its last picture (the axes hold that
// picture's scales).
std::vector<TLine> LinesOf(TChart& Chart)
{
  std::vector<TLine> Lines;
  for (int32_t K = 0; K < Chart.SeriesCount(); ++K) {
    TChartSeries* S = Chart.GetSeries(K);
    TChartAxis* A = S->GetVertAxis();
    TLine L;
    L.Color = ToQColor(S->SeriesColor());
    L.Width = 2;
    L.Min = A->Minimum();
    L.Max = A->Maximum();
    L.Inverted = A->Inverted();
    QPointF Last(-1e9, -1e9);
    for (int32_t I = 0; I < S->Count(); ++I) {
      L.Keys.push_back((S->XValues()->GetValue(I) - 25569.0) * 86400.0);
      L.Values.push_back(S->YValues()->GetValue(I));
      const QPointF P(S->CalcXPos(I), S->CalcYPos(I));
      if (I > 0 && P != Last)
        L.Segments.emplace_back(Last, P);
      if (I == 0 || P != Last)
        Last = P;
    }
    Lines.push_back(std::move(L));
  }
  return Lines;
}

// The raw bound: the lines' segments, anti-aliased, onto a cleared image.
void DrawRaw(QImage& Into, const std::vector<TLine>& Lines)
{
  Into.fill(Qt::black);
  QPainter P(&Into);
  P.setRenderHint(QPainter::Antialiasing, true);
  for (const TLine& L : Lines) {
    P.setPen(QPen(L.Color, L.Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    P.drawLines(L.Segments.data(), static_cast<int>(L.Segments.size()));
  }
}

// The peer: one value axis a line on the left, the date-time axis below,
// the axes' labels as the graph window writes them.
struct TPeerPlot {
  explicit TPeerPlot(const std::vector<TLine>& Lines, const TChart& Chart)
  {
    Plot.resize(Chart.Width(), Chart.Height());
    Plot.setBackground(Qt::black);
    Plot.yAxis->setVisible(false);
    auto Ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    Ticker->setDateTimeFormat(QStringLiteral("dd/MM/yy hh:mm:ss"));
    Plot.xAxis->setTicker(Ticker);
    Plot.xAxis->setBasePen(QPen(Qt::yellow));
    Plot.xAxis->setTickLabelColor(Qt::white);
    Plot.xAxis->setLabel(QStringLiteral("DATE / TIME"));
    Plot.xAxis->grid()->setVisible(false);
    QCPAxisRect* Rect = Plot.axisRect();
    for (const TLine& L : Lines) {
      QCPAxis* A = Rect->addAxis(QCPAxis::atLeft);
      A->setBasePen(QPen(L.Color));
      A->setTickPen(QPen(L.Color));
      A->setSubTickPen(QPen(L.Color));
      A->setTickLabelColor(L.Color);
      A->setLabelColor(L.Color);
      A->setNumberFormat(QStringLiteral("f"));
      A->setNumberPrecision(2);
      A->setPadding(0);
      QCPGraph* G = Plot.addGraph(Plot.xAxis, A);
      G->setPen(QPen(L.Color, L.Width));
      G->setAntialiased(true);
      Graphs.push_back(G);
      Axes.push_back(A);
    }
  }
  void SetLines(const std::vector<TLine>& Lines)
  {
    for (size_t K = 0; K < Lines.size() && K < Graphs.size(); ++K) {
      const TLine& L = Lines[K];
      Graphs[K]->setData(L.Keys, L.Values, true);
      Axes[K]->setRange(L.Min, L.Max);
      Axes[K]->setRangeReversed(L.Inverted);
      if (K == 0 && !L.Keys.isEmpty())
        Plot.xAxis->setRange(L.Keys.front(), L.Keys.back());
    }
  }
  QCustomPlot Plot;
  std::vector<QCPGraph*> Graphs;
  std::vector<QCPAxis*> Axes;
};

struct TSpread {
  double Min, Median, Max;
};

TSpread SpreadOf(std::vector<double> V)
{
  std::sort(V.begin(), V.end());
  return {V.front(), Median(V), V.back()};
}

void PrintRow(const char* Name, const std::vector<double>& V, const char* Unit)
{
  const TSpread S = SpreadOf(V);
  std::printf("  %-44s %9.3f %9.3f %9.3f %s\n", Name, S.Min, S.Median, S.Max, Unit);
}

} // namespace

int main(int argc, char** argv)
{
  const long Pictures = argc > 1 ? std::max(10L, std::atol(argv[1])) : 200;
  const QTemporaryDir ScreenDir;
  if (!UseWideOffscreen(ScreenDir, WindowW + 64, WindowH + 400)) {
    std::fprintf(stderr, "cannot describe the offscreen screen\n");
    return 1;
  }
  QApplication App(argc, argv);
  std::unique_ptr<TQuietProgram> Program = StartDisplayBenchProgram();
  if (!Program)
    return 1;
  TMainForm* Form = Program->Form.get();
  TCoreData& Core = Form->Core();
  const std::vector<AnsiString> Lines = CastStrings();
  long Next = 0;
  const auto Road = [&] { SioDataPacket1StringPacket(Core, Lines[static_cast<size_t>(Next++) % Lines.size()]); };

  Form->SetBounds(0, 0, WindowW + 64, WindowH + 300);
  auto* Window = dynamic_cast<TChartWindow*>(OpenDisplayWindow(*Form, TMdiChildKind::Graph));
  if (!Window)
    return 1;
  Window->SetBounds(0, 0, WindowW, WindowH);
  for (long I = 0; I < FillSamples; ++I) {
    Road();
    if (I % 100 == 0)
      QApplication::processEvents();
  }
  SettleOneFrame();
  TPictureChart* Chart = Window->PictureChart();
  const auto Picture = [&] {
    Road();
    TDisplayRefresh::Instance().Flush();
    TPictureChart::WaitAll();
  };
  Picture();
  std::vector<TLine> Drawn = LinesOf(*Chart);
  if (Drawn.size() != 20 || Drawn.front().Keys.size() != Core.Maximum_View_Points + 1) {
    std::fprintf(stderr, "the graph shows %zu lines of %lld points\n", Drawn.size(),
                 Drawn.empty() ? 0LL : static_cast<long long>(Drawn.front().Keys.size()));
    return 1;
  }
  TPeerPlot Peer(Drawn, *Chart);
  QImage Raw(Chart->Width(), Chart->Height(), QImage::Format_RGB32);

  std::vector<double> Product, PeerMs, RawMs, ToRaw, ToPeer;
  for (int Round = 0; Round < Rounds; ++Round) {
    const double P0 = TPictureChart::PainterCpuMs();
    const int64_t N0 = Chart->PicturesDrawn();
    for (long I = 0; I < Pictures; ++I)
      Picture();
    const int64_t Drawn1 = Chart->PicturesDrawn() - N0;
    if (Drawn1 <= 0) {
      std::fprintf(stderr, "the painter drew no picture\n");
      return 1;
    }
    Product.push_back((TPictureChart::PainterCpuMs() - P0) / static_cast<double>(Drawn1));

    Drawn = LinesOf(*Chart);
    Peer.SetLines(Drawn);
    double C0 = ThreadCpuMs();
    for (long I = 0; I < Pictures; ++I)
      Peer.Plot.replot(QCustomPlot::rpImmediateRefresh);
    PeerMs.push_back((ThreadCpuMs() - C0) / static_cast<double>(Pictures));

    C0 = ThreadCpuMs();
    for (long I = 0; I < Pictures; ++I)
      DrawRaw(Raw, Drawn);
    RawMs.push_back((ThreadCpuMs() - C0) / static_cast<double>(Pictures));

    ToRaw.push_back(Product.back() / RawMs.back());
    ToPeer.push_back(Product.back() / PeerMs.back());
  }

  // The three pictures, to be looked at: FATHOMIX_BENCH_PICTURES=<folder>.
  if (const char* Folder = getenv("FATHOMIX_BENCH_PICTURES")) {
    const QString F = QString::fromLocal8Bit(Folder);
    Chart->Picture().save(F + QStringLiteral("/graph-window.png"));
    Raw.save(F + QStringLiteral("/raw-bound.png"));
    Peer.Plot.toPixmap(Chart->Width(), Chart->Height()).save(F + QStringLiteral("/qcustomplot.png"));
  }
  std::printf("graph window picture %d x %d, %zu lines of %lld points, %ld pictures a round, %d rounds\n",
              Chart->Width(), Chart->Height(), Drawn.size(), static_cast<long long>(Drawn.front().Keys.size()),
              Pictures, Rounds);
  std::printf("  %-44s %9s %9s %9s\n", "", "min", "median", "max");
  PrintRow("graph window's picture (painter cpu)", Product, "ms");
  PrintRow("raw segment bound (QPainter, no labels)", RawMs, "ms");
  PrintRow("QCustomPlot replot()", PeerMs, "ms");
  PrintRow("picture / raw bound", ToRaw, "(goal: median <= 2.0)");
  PrintRow("picture / QCustomPlot", ToPeer, "");
  const bool Met = SpreadOf(ToRaw).Median <= RawBoundGoal;
  if (!Met)
    std::printf("goal missed: picture / raw bound\n");
  Program.reset();
  FinalizeChartCore();
  return Met ? 0 : 1;
}
