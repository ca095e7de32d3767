// Cost of the gauges at 1280 x 800 on the anti-aliased canvas, each best of
// several rounds:
//   1. a value change of a circular gauge carrying its numeric and linear
//      gauges (a full repaint of the chart) against the same dial drawn
//      with the painter directly: frame rings, face, scale arc, ticks,
//      minor ticks, labels, two bands, needle and cap, the read-out text
//      and the small bar;
//   2. a classic gauge's value change drawn by XOR (old needle off, new
//      needle on) against the same change with a full repaint.
// Prints the times and their ratios; run by hand. With a folder as its
// argument it also saves both dials there.
#include "chart/canvas/GDIPlusCanvas.h"
#include "BenchTiming.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/Canvas.h"
#include "bench/BenchChart.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace {

constexpr int W = 1280, H = 800;
constexpr int Rounds = 7;
constexpr int Changes = 20;

using TClock = std::chrono::steady_clock;

template <class F>
double Best(F Work)
{
  return BestMs(Rounds, Work);
}

struct TBenchChart : TBenchImageChart {
  explicit TBenchChart(TComponent* AOwner = nullptr) : TBenchImageChart(W, H, Flat, AOwner) {}
};

// The dial of the circular gauge as the painter draws it, in the gauge's
// own geometry (centre, radius, 300 degrees, ticks every 5 with four minor
// ticks between).
void PaintDial(QImage& Img, QPointF C, double R, double Value)
{
  QPainter P(&Img);
  P.setRenderHint(QPainter::Antialiasing);
  P.fillRect(Img.rect(), QColor(240, 240, 240));
  constexpr double Rad = std::numbers::pi / 180;
  const double Ring = R * 0.06;
  const QColor RingColors[] = {QColor(192, 192, 192), QColor(128, 128, 128), QColor(64, 64, 64)};
  for (int I = 0; I < 3; ++I) {
    QRadialGradient G(C, R + Ring);
    G.setColorAt(0, Qt::white);
    G.setColorAt(1, RingColors[I]);
    P.setBrush(G);
    P.setPen(Qt::NoPen);
    const double Rr = R + Ring * (3 - I) / 3;
    P.drawEllipse(C, Rr, Rr);
  }
  QLinearGradient Face(C.x(), C.y() + R, C.x(), C.y() - R);
  Face.setColorAt(0, QColor(15, 15, 15));
  Face.setColorAt(0.5, QColor(72, 72, 72));
  Face.setColorAt(1, QColor(15, 15, 15));
  P.setBrush(Face);
  P.drawEllipse(C, R, R);
  const auto At = [&](double Theta, double Rr) {
    return QPointF(C.x() - Rr * std::cos(Theta * Rad), C.y() - Rr * std::sin(Theta * Rad));
  };
  const auto Angle = [](double V) { return -60 + V * 3; };
  // Bands.
  const struct {
    double From, To;
    QColor Color;
  } Bands[] = {{0, 70, QColor(30, 200, 30)}, {80, 100, QColor(100, 40, 40)}};
  for (const auto& B : Bands) {
    QPolygonF Poly;
    for (double A = Angle(B.From); A <= Angle(B.To); A += 1)
      Poly << At(A, R * 0.5);
    for (double A = Angle(B.To); A >= Angle(B.From); A -= 1)
      Poly << At(A, R * 0.5 - 5);
    P.setBrush(B.Color);
    P.drawPolygon(Poly);
  }
  P.setPen(QPen(QColor(100, 100, 100), 1));
  P.setBrush(Qt::NoBrush);
  P.drawArc(QRectF(C.x() - R, C.y() - R, 2 * R, 2 * R), int((180 + 60) * 16), int(-300 * 16));
  QFont F(QStringLiteral("Liberation Sans"), 8, QFont::Bold);
  P.setFont(F);
  for (int V = 0; V <= 100; V += 5) {
    const double A = Angle(V);
    QPolygonF Tick;
    Tick << At(A + 0.2, R) << At(A - 0.2, R) << At(A - 0.1, R - 10) << At(A + 0.1, R - 10);
    P.setBrush(Qt::NoBrush);
    P.drawPolygon(Tick);
    P.save();
    const QPointF L = At(A, R - 14);
    P.translate(L);
    P.rotate(-(90 - A));
    P.drawText(QPointF(0, 0), QString::number(V));
    P.restore();
    if (V < 100)
      for (int J = 1; J <= 4; ++J)
        P.drawEllipse(At(Angle(V + J), R - 3), 1, 1);
  }
  // Needle with its shadow, cap.
  const double A = Angle(Value);
  const auto Needle = [&](QPointF Shift) {
    QPolygonF N;
    N << At(A + 90, 5) + Shift << At(A - 90, 5) + Shift << At(A, R * 0.8) + Shift;
    return N;
  };
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 0, 128));
  P.drawPolygon(Needle(QPointF(5, 5)));
  QLinearGradient NG(At(A, 0), At(A, R * 0.8));
  NG.setColorAt(0, QColor(150, 50, 10));
  NG.setColorAt(1, QColor(200, 115, 60));
  P.setBrush(NG);
  P.drawPolygon(Needle(QPointF()));
  P.setBrush(QColor(128, 128, 128));
  P.drawEllipse(C, 8, 8);
  // Read-out and bar.
  P.setPen(Qt::white);
  P.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 12));
  P.drawText(QPointF(C.x() - R / 8, C.y() + R / 2.5), QString::number(Value, 'f', 2));
  P.fillRect(QRectF(C.x() - R / 10, C.y() + R / 5, R / 5, R * 0.3 * Value / 100), QColor(255, 0, 0, 76));
}

} // namespace

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  InitializeChartCore();

  // ---- 1. Circular gauge with both embedded gauges ----
  TBenchChart Dial;
  auto* G = new TCircularGauge(&Dial);
  G->SetParentChart(&Dial);
  G->Face()->SetVisible(true);
  G->GetNumericGauge()->SetActive(true);
  G->GetLinearGauge()->SetActive(true);
  G->SetValue(10);
  Dial.Draw();
  int Step = 0;
  const double GaugeMs = Best([&] {
                           for (int I = 0; I < Changes; ++I) {
                             G->SetValue(10 + (++Step % 80));
                             Dial.Draw();
                           }
                         }) /
                         Changes;
  QImage Ref(W, H, QImage::Format_RGB32);
  const QPointF Centre(G->Center().X, G->Center().Y);
  const double Radius = std::min(G->XRadius(), G->YRadius());
  Step = 0;
  const double RawMs = Best([&] {
                         for (int I = 0; I < Changes; ++I)
                           PaintDial(Ref, Centre, Radius, 10 + (++Step % 80));
                       }) /
                       Changes;

  // ---- 2. Classic gauge: XOR needle against a full repaint ----
  TForm Form(nullptr);
  Form.SetBounds(0, 0, W, H);
  auto* Meter = new TBenchChart(&Form);
  Meter->SetParent(&Form);
  Form.Show();
  auto* S = new TGaugeSeries(Meter);
  S->SetParentChart(Meter);
  S->SetValue(20);
  Meter->Draw();
  Step = 0;
  const bool Xor = S->ShouldDoXor();
  const double XorMs = Best([&] {
                         for (int I = 0; I < Changes; ++I)
                           S->SetValue(20 + (++Step % 60));
                       }) /
                       Changes;
  S->SetFullRepaint(true);
  Step = 0;
  const double FullMs = Best([&] {
                          for (int I = 0; I < Changes; ++I) {
                            S->SetValue(20 + (++Step % 60));
                            Meter->Draw();
                          }
                        }) /
                        Changes;

  // With a folder named, the two dials are saved there to be compared by eye.
  if (argc > 1) {
    Dial.Image.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/gauge_dial.png"));
    Ref.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/painter_dial.png"));
  }
  std::printf("circular gauge with numeric and linear gauges, value change + repaint: %.3f ms\n", GaugeMs);
  std::printf("the same dial drawn with the painter:                                  %.3f ms\n", RawMs);
  std::printf("ratio gauge / painter: %.2f\n", GaugeMs / RawMs);
  std::printf("classic gauge needle move by XOR%s:                                   %.3f ms\n",
              Xor ? "" : " (XOR not offered: repaint)", XorMs);
  std::printf("classic gauge needle move with a full repaint:                         %.3f ms\n", FullMs);
  std::printf("ratio full repaint / XOR: %.1f\n", FullMs / XorMs);
  return 0;
}
