/*
 * Turns the highs and lows of price bars into columns of up and down symbols and draws them.
 * CalcMaxColumns walks the bars for both purposes: MaxXValue runs it without drawing to learn the
 * last column, and DrawAllValues runs it with DrawColumn painting each stretch. Either run refills
 * FInversions, which GetInversionColumn reads, so its answers are those of the last run and not of
 * points changed since.
 */
#include "chart/series/special/PointFigureSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>

namespace {
using PointFigure = TPointFigureSeries;
[[maybe_unused]] const TClassInfo& PointFigureClass = PublishClass<PointFigure>(
    "TPointFigureSeries", "TOHLCSeries",
    {
        PropFloat("BoxSize", &PointFigure::BoxSize, &PointFigure::SetBoxSize, 1),
        PropObj("DownSymbol", &PointFigure::DownSymbol, &PointFigure::SetDownSymbol),
        PropFloat("ReversalAmount", &PointFigure::ReversalAmount, &PointFigure::SetReversalAmount, 3),
        PropObj("UpSymbol", &PointFigure::UpSymbol, &PointFigure::SetUpSymbol),
    });
} // namespace

TPointFigureSeries::TPointFigureSeries(TComponent* AOwner) : TOHLCSeries(AOwner)
{
  XValues()->InitDateTime(false);
  FUp = std::make_unique<TSeriesPointer>(this);
  FUp->SetStyle(psDiagCross);
  // The colours set here are what a file read starts from, so they are
  // the defaults a stream compares with.
  FUp->Brush()->InitColor(clGreen);
  FDown = std::make_unique<TSeriesPointer>(this);
  FDown->SetStyle(psCircle);
  FDown->Brush()->InitColor(clRed);
}

TPointFigureSeries::~TPointFigureSeries() = default;

String TPointFigureSeries::ClassName() const { return QStringLiteral("TPointFigureSeries"); }

String TPointFigureSeries::GetEditorClass() const { return QStringLiteral("TPointFigureEditor"); }

void TPointFigureSeries::SetParentChart(TCustomAxisPanel* Value)
{
  // The symbols take FParent rather than Value, so the base call has to come first.
  TOHLCSeries::SetParentChart(Value);
  if (FUp && FDown) {
    FUp->SetParent(FParent);
    FDown->SetParent(FParent);
  }
}

void TPointFigureSeries::SetBoxSize(double Value)
{
  // NaN fails this test too, so FBoxSize stays above 0 and DrawColumn can divide by it.
  if (Value > 0)
    SetDoubleProperty(FBoxSize, Value);
}

void TPointFigureSeries::SetDownSymbol(TSeriesPointer* Value) { FDown->Assign(Value); }
void TPointFigureSeries::SetUpSymbol(TSeriesPointer* Value) { FUp->Assign(Value); }

void TPointFigureSeries::DrawColumn(TSeriesPointer* APointer, double FromValue, double ToValue, int32_t X)
{
  // No more symbols than pixel rows between the ends: a box smaller than
  // a pixel would only paint the same rows again (or never end).
  const TChartAxis* V = GetVertAxis();
  const double Span = ToValue - FromValue;
  // The 1e-9 absorbs rounding: 0.3 / 0.1 comes out just under 3 and would lose a symbol. With a
  // box of 1, 10 to 13 gives 3 steps and so 4 symbols; ends that coincide or are reversed give one
  // symbol at FromValue.
  const double Boxes = Span > 0 ? std::floor(Span / FBoxSize + 1e-9) : 0;
  const int32_t Rows = std::abs(V->CalcYPosValue(ToValue) - V->CalcYPosValue(FromValue)) + 1;
  const int32_t Limit = std::min(Rows - 1, MaxSymbolsPerColumn - 1);
  // With 200 boxes on a span of 50 pixels, Limit is 50 and the step widens to Span / 50, so the
  // symbols still reach both ends. Boxes is cast only when it is within Limit, so a huge quotient
  // cannot overflow.
  const bool Thinned = Boxes > Limit;
  const int32_t Steps = Thinned ? Limit : static_cast<int32_t>(Boxes);
  const double Step = Thinned && Steps > 0 ? Span / Steps : FBoxSize;
  TCanvas3D* C = Canvas();
  for (int32_t I = 0; I <= Steps; ++I) {
    APointer->PrepareCanvas(C, APointer->Brush()->Color());
    APointer->Draw(X, V->CalcYPosValue(FromValue + I * Step));
  }
}

int32_t TPointFigureSeries::CalcMaxColumns(bool Draw)
{
  const int32_t N = Count();
  FInversions.assign(static_cast<size_t>(N), 0);
  FInversionsRun = true;
  if (N == 0)
    return 0;
  // With a box of 1 and a reversal of 3, a first bar of 10 to 12 draws a falling column over that
  // range. A low of 8 extends it with symbols at 8 and 9, and a later high of 11 is 3 above that
  // low, so column 1 starts, rising from 9.
  const double R = FReversal * FBoxSize;
  double L = LowValues()->GetValue(0), H = HighValues()->GetValue(0);
  int32_t Column = 0;
  bool Falling = true;
  const TChartAxis* A = GetHorizAxis();
  const auto Pixel = [&] { return A->CalcXPosValue(Column); };
  if (Draw)
    DrawColumn(FDown.get(), L, H, Pixel());
  for (int32_t I = 1; I < N; ++I) {
    const double Low = LowValues()->GetValue(I), High = HighValues()->GetValue(I);
    if (Falling) {
      // Continuation is tested before reversal, so a bar that does both only extends the column
      // and its high is passed over.
      if (Low <= L - FBoxSize) {
        if (Draw)
          DrawColumn(FDown.get(), Low, L - FBoxSize, Pixel());
        L = Low;
      } else if (High >= L + R) {
        ++Column;
        H = High;
        if (Draw)
          DrawColumn(FUp.get(), L + FBoxSize, H, Pixel());
        Falling = false;
      }
    } else if (High >= H + FBoxSize) {
      if (Draw)
        DrawColumn(FUp.get(), H + FBoxSize, High, Pixel());
      H = High;
    } else if (Low <= H - R) {
      ++Column;
      L = Low;
      if (Draw)
        DrawColumn(FDown.get(), L, H - FBoxSize, Pixel());
      Falling = true;
    }
    FInversions[static_cast<size_t>(I)] = Column;
  }
  return Column + 1;
}

void TPointFigureSeries::CalcFirstLastVisibleIndex()
{
  FFirstVisibleIndex = Count() > 0 ? 0 : -1;
  FLastVisibleIndex = Count() - 1;
}

void TPointFigureSeries::DrawAllValues()
{
  std::unique_ptr<TZuzBlend> Blend;
  const bool Blending = Transparency() > 0;
  if (Blending)
    Blend = Canvas()->BeginBlending(TRect{}, Transparency());
  CalcMaxColumns(true);
  if (Blending)
    Canvas()->EndBlending(std::move(Blend));
}

double TPointFigureSeries::MaxXValue() const
{
  // Three columns give 2, as they are numbered from 0. The cast is needed because even a run that
  // draws nothing rewrites FInversions.
  return const_cast<TPointFigureSeries*>(this)->CalcMaxColumns(false) - 1;
}

int32_t TPointFigureSeries::GetInversionColumn(int32_t Index) const
{
  if (!FInversionsRun || Index < 0 || Index >= static_cast<int32_t>(FInversions.size()))
    return -1;
  return FInversions[static_cast<size_t>(Index)];
}

TColor TPointFigureSeries::LegendItemColor(int32_t LegendIndex) const
{
  return (LegendIndex == 0 ? FUp : FDown)->Brush()->Color();
}

String TPointFigureSeries::LegendString(int32_t LegendIndex, TLegendTextStyle)
{
  return LegendIndex == 0 ? ZuzMsg_Up : ZuzMsg_Down;
}
