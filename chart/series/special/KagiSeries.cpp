/*
 * Turns a list of prices into a Kagi line: vertical columns that lengthen while the price keeps
 * its direction, and a step to a new column when it turns back by more than the reversal amount.
 * CalcSegments makes the whole pass over the prices and serves two callers, DrawAllValues to paint
 * and MaxXValue to count columns without painting. Columns, not points, give the horizontal
 * positions, so a point's place depends on all the prices before it. The swing pens show the
 * line's state, and the buy and sell symbols mark where it changes.
 */
#include "chart/series/special/KagiSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <cmath>

namespace {
using Kagi = TKagiSeries;
[[maybe_unused]] const TClassInfo& KagiClass =
    PublishClass<Kagi>("TKagiSeries", "TChartSeries",
                       {
                           PropBool("AbsoluteReversal", &Kagi::AbsoluteReversal, &Kagi::SetAbsoluteReversal, false),
                           PropObj("Brush", &Kagi::Brush, &Kagi::SetBrush),
                           PropObj("BuySymbol", &Kagi::BuySymbol, &Kagi::SetBuySymbol),
                           PropObj("Pen", &Kagi::Pen, &Kagi::SetPen),
                           PropObj("DownSwing", &Kagi::DownSwing, &Kagi::SetDownSwing),
                           PropFloat("ReversalAmount", &Kagi::ReversalAmount, &Kagi::SetReversalAmount, 0),
                           PropObj("SellSymbol", &Kagi::SellSymbol, &Kagi::SetSellSymbol),
                           PropObj("UpSwing", &Kagi::UpSwing, &Kagi::SetUpSwing),
                       });
} // namespace

TKagiSeries::TKagiSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  FBuySymbol = std::make_unique<TSeriesPointer>(this);
  FBuySymbol->SetStyle(psTriangle);
  // The colours and width set here are what a file read starts from, so
  // they are the defaults a stream compares with.
  FBuySymbol->Brush()->InitColor(clGreen);
  FSellSymbol = std::make_unique<TSeriesPointer>(this);
  FSellSymbol->SetStyle(psDownTriangle);
  FSellSymbol->Brush()->InitColor(clRed);
  FUpSwing = CreateChartPen();
  FUpSwing->InitColor(clGreen);
  FUpSwing->DefaultWidth = 3;
  FUpSwing->SetWidth(3);
  FDownSwing = CreateChartPen();
  FDownSwing->InitColor(clRed);
  FDownSwing->SetWidth(1);
  AllowSinglePoint = false;
  // The drawn X positions are column numbers counted from 0, not dates.
  XValues()->InitDateTime(false);
}

TKagiSeries::~TKagiSeries() = default;

String TKagiSeries::ClassName() const { return QStringLiteral("TKagiSeries"); }

String TKagiSeries::GetEditorClass() const { return QStringLiteral("TKagiSeriesEditor"); }

void TKagiSeries::Assign(TPersistent* Source)
{
  // The reversal settings decide the shape of the line and are copied here; symbols and swing pens
  // belong to AssignFormatting.
  if (auto* S = dynamic_cast<TKagiSeries*>(Source)) {
    FAbsReversal = S->FAbsReversal;
    FReversalAmount = S->FReversalAmount;
  }
  TChartSeries::Assign(Source);
}

void TKagiSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TKagiSeries*>(Source)) {
    FBuySymbol->Assign(S->FBuySymbol.get());
    FDownSwing->Assign(S->FDownSwing.get());
    FSellSymbol->Assign(S->FSellSymbol.get());
    FUpSwing->Assign(S->FUpSwing.get());
  }
  TChartSeries::AssignFormatting(Source);
}

void TKagiSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TChartSeries::SetParentChart(Value);
  // A call made before the constructor has built both symbols sets only the series' own parent.
  // The symbols get FParent, as the base call left it.
  if (FBuySymbol && FSellSymbol) {
    FBuySymbol->SetParent(FParent);
    FSellSymbol->SetParent(FParent);
  }
}

void TKagiSeries::SetUpSwing(TZuzPen* Value) { FUpSwing->Assign(Value); }
void TKagiSeries::SetDownSwing(TZuzPen* Value) { FDownSwing->Assign(Value); }
void TKagiSeries::SetBuySymbol(TSeriesPointer* Value) { FBuySymbol->Assign(Value); }
void TKagiSeries::SetSellSymbol(TSeriesPointer* Value) { FSellSymbol->Assign(Value); }

double TKagiSeries::BasePrice() const { return Count() > 0 ? YValues()->GetValue(0) : 0; }

bool TKagiSeries::Reversal(double A, double B, double C) const
{
  // Without AbsoluteReversal the amount is a fraction of the last price: 0.05 at a last price of
  // 100 asks for a move of more than 5.
  const double Amount = FAbsReversal ? FReversalAmount : B * FReversalAmount;
  // A is the new price, B the last one and C the one before it. The negative product means the two
  // moves have opposite signs; a move of exactly the amount is no reversal.
  return std::abs(A - B) > Amount && (A - B) * (B - C) < 0;
}

void TKagiSeries::DrawVertLine(double X, double Y0, double Y1)
{
  FParent->InternalCanvas()->VertLine3D(CalcXPosValue(X), CalcYPosValue(Y0), CalcYPosValue(Y1), MiddleZ);
}

void TKagiSeries::DrawHorizLine(double Y, double X0, double X1)
{
  FParent->InternalCanvas()->HorizLine3D(CalcXPosValue(X0), CalcXPosValue(X1), CalcYPosValue(Y), MiddleZ);
}

int32_t TKagiSeries::CalcSegments(bool Draw)
{
  const TChartValueList* C = YValues();
  const int32_t N = Count();
  if (N < 2)
    return 0;
  // Leading prices equal to the first give no direction and are skipped. The loop below relies on
  // Last and Prev being different, since with equal values both of its direction tests would stay
  // at zero and no later price would count. An entirely flat list has no columns.
  int32_t First = 1;
  while (First < N && C->GetValue(First) == C->GetValue(0))
    ++First;
  if (First >= N)
    return 0;
  // Null when only counting. The drawing helpers below test for it or for Draw, so a counting pass
  // needs no parent chart.
  TCanvas3D* Cv = Draw ? FParent->InternalCanvas() : nullptr;
  bool Thick = C->GetValue(0) < C->GetValue(First);
  const auto UsePen = [&](bool AThick) {
    if (Cv)
      Cv->AssignVisiblePen(AThick ? FUpSwing.get() : FDownSwing.get());
  };
  const auto Vert = [&](double X, double Y0, double Y1) {
    if (Draw)
      DrawVertLine(X, Y0, Y1);
  };
  const auto Marker = [&](TSeriesPointer* P, double X, double Y) {
    if (Draw && P->Visible()) {
      P->PrepareCanvas(Cv, P->Color());
      P->Draw(CalcXPosValue(X), CalcYPosValue(Y));
    }
  };
  UsePen(Thick);
  Vert(0, C->GetValue(0), C->GetValue(First));
  // Columns is the count so far and also the X of the next column; the column still growing stands
  // at Columns - 1.
  int32_t Columns = 1;
  // Last is the end of the line, Prev the price before it, which gives the direction, and Level
  // the price that opened the current column.
  double Last = C->GetValue(First), Prev = C->GetValue(0), Level = C->GetValue(0);
  for (int32_t J = First + 1; J < N; ++J) {
    const double Price = C->GetValue(J);
    if (Reversal(Price, Last, Prev)) {
      // The step is drawn before any pen change, so it keeps the look of the column it leaves.
      if (Draw)
        DrawHorizLine(Last, Columns - 1, Columns);
      if (Price > Last && Price > Level) {
        Vert(Columns, Last, Level);
        if (!Thick)
          Marker(FBuySymbol.get(), Columns, Level);
        Thick = true;
        UsePen(true);
        Vert(Columns, Level, Price);
      } else if (Price < Last && Price < Level) {
        // A column that crosses Level changes pen there. With an absolute amount of 3, the prices
        // 10, 15, 8 draw 10 to 15 in the up pen, step across at 15, go down to 10 still in the up
        // pen, place the sell symbol at 10 and finish to 8 in the down pen.
        Vert(Columns, Last, Level);
        if (Thick)
          Marker(FSellSymbol.get(), Columns, Level);
        Thick = false;
        // Selected after the symbol, so that what the symbol set on the canvas does not carry over
        // to the rest of the column.
        UsePen(false);
        Vert(Columns, Level, Price);
      } else
        Vert(Columns, Last, Price);
      ++Columns;
      Prev = Last;
      Last = Price;
      Level = Price;
    } else if ((Price - Last) * (Last - Prev) > 0) {
      // A move in the same direction lengthens the current column however small it is. An opposite
      // move too small to reverse changes nothing, not even Last, so the next price is still
      // measured from the column's end.
      Vert(Columns - 1, Last, Price);
      Prev = Last;
      Last = Price;
    }
  }
  return Columns;
}

void TKagiSeries::CalcFirstLastVisibleIndex()
{
  // Every point counts as visible whatever the axis shows, since the line can only be built from
  // the first price onward. An empty series gives -1 for both.
  FFirstVisibleIndex = Count() > 0 ? 0 : -1;
  FLastVisibleIndex = Count() - 1;
}

void TKagiSeries::DrawAllValues()
{
  TChartSeries::DrawAllValues();
  CalcSegments(true);
}

// The cast is harmless to the series' state: a counting pass changes no member. Three columns
// stand at 0, 1 and 2, hence the subtraction.
double TKagiSeries::MaxXValue() const { return const_cast<TKagiSeries*>(this)->CalcSegments(false) - 1; }

TColor TKagiSeries::LegendItemColor(int32_t LegendIndex) const
{
  // Index 0 is the up swing and any other the down swing; LegendString must use the same order or
  // names and colours part.
  return (LegendIndex == 0 ? FUpSwing : FDownSwing)->Color();
}

String TKagiSeries::LegendString(int32_t LegendIndex, TLegendTextStyle)
{
  return LegendIndex == 0 ? ZuzMsg_Up : ZuzMsg_Down;
}

void TKagiSeries::PrepareForGallery()
{
  TChartSeries::PrepareForGallery();
  FillSampleValues(16);
}

void RegisterKagiSeries()
{
  RegisterZuzSeries(ClassInfoFor<TKagiSeries>(), &ZuzMsg_GalleryKagi, &ZuzMsg_GalleryFinancial, 1);
}

void UnRegisterKagiSeries() { UnRegisterZuzSeries({ClassInfoFor<TKagiSeries>()}); }
