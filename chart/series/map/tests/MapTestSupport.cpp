/*
 * Builds a chart ready for map tests and turns what it draws into text: the constructor connects
 * canvas, axes and series, and a redraw empties the log first, so the result covers that one draw.
 */
#include "chart/series/map/tests/MapTestSupport.h"

TMapChart::TMapChart(int32_t W, int32_t H) : Chart(W, H)
{
  auto C = std::make_unique<TRecordingCanvas>();
  // The raw pointer is taken before the move below empties C.
  Canvas = C.get();
  Chart.SetInternalCanvas(std::move(C));
  FixPlainScale(Chart, 0, W, 0, H);
  Map = Add<TMapSeries>(Chart);
}

TZuzPolygon* TMapChart::AddShape(std::initializer_list<std::pair<double, double>> Points, const String& Text, double Z)
{
  TZuzPolygon* P = Map->Shapes()->Add();
  for (const auto& [X, Y] : Points)
    P->AddXY(X, Y);
  P->SetText(Text);
  P->SetZ(Z);
  return P;
}

QStringList TMapChart::Redraw()
{
  Canvas->Log.clear();
  Chart.Draw();
  return Canvas->Log;
}

QStringList ShapeTexts(const TMapSeries& S)
{
  QStringList R;
  for (int32_t I = 0; I < S.Shapes()->Count(); ++I)
    R << S.Shapes()->Get(I)->Text();
  return R;
}
