// Cross points, perimeters and centroids of the point sets the input file
// gives, for the numpy and scipy check beside it. Input lines:
// "set,<name>,<kind>" (kind cross, perimeter, centroid or hcentroid, the
// last over a horizontal output series), then "a,x,y" for the points of
// the first source and "b,x,y" for those of the second. Output: "set,
// <name>", then "out,x,y" for every output point; a perimeter also prints
// "src,px,py" for the pixel of every source point and the pixel of each
// output point after its value, "out,x,y,px,py".
#include "chart/series/functions/check/DumpInput.h"

#include "platform/Canvas.h"
#include "chart/core/CustomChart.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/GeometricFunctions.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
using TPts = std::vector<std::pair<double, double>>;

struct TSet {
  QString Name, Kind;
  TPts A, B;
};

template <class S>
std::unique_ptr<S> SeriesOf(const TPts& P)
{
  auto L = std::make_unique<S>(nullptr);
  for (const auto& [X, Y] : P)
    L->AddXY(X, Y);
  return L;
}

void PrintOut(const TChartSeries& Out)
{
  for (int32_t I = 0; I < Out.Count(); ++I)
    std::printf("out,%.17g,%.17g\n", Out.XValue(I), Out.YValue(I));
}

void Cross(const TSet& S)
{
  const auto A = SeriesOf<TFastLineSeries>(S.A), B = SeriesOf<TFastLineSeries>(S.B);
  auto Out = std::make_unique<TPointSeries>(nullptr);
  Out->SetFunction(new TCrossPointsFunction(nullptr));
  Out->InternalAddDataSource(A.get());
  Out->InternalAddDataSource(B.get());
  ReCalculateSource(Out.get(), A.get());
  PrintOut(*Out);
}

void Centroid(const TSet& S, bool Horizontal)
{
  const auto A = SeriesOf<TPointSeries>(S.A);
  std::unique_ptr<TChartSeries> Out;
  if (Horizontal)
    Out = std::make_unique<THorizBarSeries>(nullptr);
  else
    Out = std::make_unique<TPointSeries>(nullptr);
  Out->SetFunction(new TCentroidZuzFunction(nullptr));
  ReCalculateSource(Out.get(), A.get());
  PrintOut(*Out);
}

// The hull is taken on the screen: a flat chart over an image.
void Perimeter(const TSet& S)
{
  QImage Image(500, 400, QImage::Format_RGB32);
  TChart C(nullptr);
  C.SetBounds(0, 0, Image.width(), Image.height());
  C.Canvas()->BindImage(&Image);
  C.SetView3D(false);
  auto* Src = new TPointSeries(&C);
  C.AddSeries(Src);
  for (const auto& [X, Y] : S.A)
    Src->AddXY(X, Y);
  auto* Out = new TLineSeries(&C);
  C.AddSeries(Out);
  Out->SetFunction(new TPerimeterFunction(nullptr));
  C.Draw();
  Out->SetDataSource(Src);
  for (int32_t I = 0; I < Src->Count(); ++I)
    std::printf("src,%d,%d\n", Src->CalcXPos(I), Src->CalcYPos(I));
  for (int32_t I = 0; I < Out->Count(); ++I)
    std::printf("out,%.17g,%.17g,%d,%d\n", Out->XValue(I), Out->YValue(I), Out->CalcXPos(I), Out->CalcYPos(I));
  C.Canvas()->Release();
}
} // namespace

int main(int argc, char** argv)
{
  QGuiApplication App(argc, argv);
  QFile File;
  if (!OpenDumpInput(argc, argv, "<point sets>", File))
    return 2;
  std::vector<TSet> Sets;
  QTextStream In(&File);
  while (!In.atEnd()) {
    const QStringList F = In.readLine().split(QLatin1Char(','));
    if (F.value(0) == QLatin1String("set"))
      Sets.push_back({F.value(1), F.value(2), {}, {}});
    else if (!Sets.empty() && (F.value(0) == QLatin1String("a") || F.value(0) == QLatin1String("b")))
      (F.value(0) == QLatin1String("a") ? Sets.back().A : Sets.back().B)
          .emplace_back(F.value(1).toDouble(), F.value(2).toDouble());
  }
  for (const TSet& S : Sets) {
    std::printf("set,%s\n", S.Name.toUtf8().constData());
    if (S.Kind == QLatin1String("cross"))
      Cross(S);
    else if (S.Kind == QLatin1String("perimeter"))
      Perimeter(S);
    else
      Centroid(S, S.Kind == QLatin1String("hcentroid"));
  }
  return 0;
}
