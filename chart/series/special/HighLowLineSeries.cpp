/*
 * Draws each point as a vertical line from its high to its low value, with an optional marker at
 * each end. The highs are the series' ordinary Y values and the lows come from LowValues of the
 * high-low base class. Pen colour and series colour are kept equal from both sides: SetSeriesColor
 * sets the pen first, and the pen's change handler ChangePen passes a new pen colour to the base.
 * Margins, drawing and hit testing each check whether a marker is visible.
 */
#include "chart/series/special/HighLowLineSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <algorithm>
#include <cstdlib>

namespace HighLowLineSeriesDetail {
using HLL = THighLowLineSeries;
// Nothing here reads this reference; it exists so that its initialiser publishes the class during
// static initialisation.
[[maybe_unused]] const TClassInfo& HighLowLineClass =
    PublishClass<HLL>("THighLowLineSeries", "TBaseHighLowSeries",
                      {
                          PropObj("HighPointer", &HLL::HighPointer, &HLL::SetHighPointer),
                          PropObj("LowPointer", &HLL::LowPointer, &HLL::SetLowPointer),
                      });
} // namespace HighLowLineSeriesDetail

THighLowLineSeries::THighLowLineSeries(TComponent* AOwner)
    : TBaseHighLowSeries(AOwner), FHighPointer(std::make_unique<TSeriesPointer>(this)),
      FLowPointer(std::make_unique<TSeriesPointer>(this))
{
  // The pen is the series' colour: a new pen colour recolours the series.
  Pen()->OnChange = [this](TObject* Sender) { ChangePen(Sender); };
}

void THighLowLineSeries::ChangePen(TObject*)
{
  // Calls the base's setter, since this class's own SetSeriesColor would set the pen again. The
  // comparison skips the recolouring when something other than the colour changed.
  if (Pen()->Color() != SeriesColor())
    TBaseHighLowSeries::SetSeriesColor(Pen()->Color());
  Repaint();
}

THighLowLineSeries::~THighLowLineSeries()
{
  FLowPointer.reset();
  FHighPointer.reset();
}

String THighLowLineSeries::ClassName() const { return QStringLiteral("THighLowLineSeries"); }

String THighLowLineSeries::GetEditorClass() const { return QStringLiteral("THighLowLineEditor"); }

void THighLowLineSeries::SetHighPointer(TSeriesPointer* Value) { FHighPointer->Assign(Value); }
void THighLowLineSeries::SetLowPointer(TSeriesPointer* Value) { FLowPointer->Assign(Value); }

void THighLowLineSeries::SetSeriesColor(TColor AColor)
{
  Pen()->SetColor(AColor);
  TBaseHighLowSeries::SetSeriesColor(AColor);
}

void THighLowLineSeries::AssignFormatting(TChartSeries* Source)
{
  // A source of another class has no such markers to copy, but its general formatting still goes
  // to the base.
  if (auto* S = dynamic_cast<THighLowLineSeries*>(Source)) {
    FHighPointer->Assign(S->FHighPointer.get());
    FLowPointer->Assign(S->FLowPointer.get());
  }
  TBaseHighLowSeries::AssignFormatting(Source);
}

void THighLowLineSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TBaseHighLowSeries::SetParentChart(Value);
  // The tests allow for a null pointer, as each one is once the destructor has reset it.
  if (FHighPointer)
    FHighPointer->SetParent(Value);
  if (FLowPointer)
    FLowPointer->SetParent(Value);
}

void THighLowLineSeries::PrepareForGallery()
{
  TBaseHighLowSeries::PrepareForGallery();
  FHighPointer->SetSize(2);
  FLowPointer->SetSize(2);
}

void THighLowLineSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TBaseHighLowSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // The largest of base margin, pen and markers wins; they are not added up. A pen of width 1 and
  // a marker of 4 give at least 4 on both sides.
  int32_t A = Pen()->Visible() ? Pen()->Width() : 0;
  for (const TSeriesPointer* P : {FHighPointer.get(), FLowPointer.get()})
    if (P->Visible() && P->InflateMargins())
      A = std::max(A, P->HorizSize());
  LeftMargin = std::max(LeftMargin, A);
  RightMargin = std::max(RightMargin, A);
}

void THighLowLineSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TBaseHighLowSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  // The high marker can widen only the top margin, the low marker only the bottom one.
  if (FHighPointer->Visible() && FHighPointer->InflateMargins())
    TopMargin = std::max(TopMargin, FHighPointer->VertSize());
  if (FLowPointer->Visible() && FLowPointer->InflateMargins())
    BottomMargin = std::max(BottomMargin, FLowPointer->VertSize());
}

void THighLowLineSeries::DrawValue(int32_t ValueIndex)
{
  if (IsNull(ValueIndex))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  const int32_t X = CalcXPos(ValueIndex), YH = CalcYPos(ValueIndex);
  const int32_t YL = CalcYPosValue(LowValues()->GetValue(ValueIndex));
  // The line takes the point's own colour unless a hover pen was prepared. The markers take the
  // series colour and are drawn later, so that they lie over the line's ends.
  if (!PrepareHoverPen(ValueIndex))
    C->AssignVisiblePenColor(Pen(), GetValueColor(ValueIndex));
  if (FParent->View3D())
    C->VertLine3D(X, YH, YL, StartZ);
  else {
    C->MoveTo(X, YH);
    C->LineTo(X, YL);
  }
  if (FHighPointer->Visible()) {
    FHighPointer->PrepareCanvas(C, SeriesColor());
    FHighPointer->Draw(X, YH);
  }
  if (FLowPointer->Visible()) {
    FLowPointer->PrepareCanvas(C, SeriesColor());
    FLowPointer->Draw(X, YL);
  }
}

int32_t THighLowLineSeries::Clicked(int32_t X, int32_t Y)
{
  const int32_t Inherited = TBaseHighLowSeries::Clicked(X, Y);
  if (Inherited != -1 || FFirstVisibleIndex < 0)
    return Inherited;
  // The comparisons are strict: a HorizSize of 4 accepts offsets of up to 3 pixels to either side.
  const auto OnPointer = [X, Y](const TSeriesPointer* P, int32_t PX, int32_t PY) {
    return P->Visible() && P->Style() != psNothing && std::abs(PX - X) < P->HorizSize() &&
           std::abs(PY - Y) < P->VertSize();
  };
  // Null points are not drawn and so cannot be hit; where points overlap, the lowest index wins.
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I) {
    if (IsNull(I))
      continue;
    const int32_t PX = CalcXPos(I), YH = CalcYPos(I), YL = CalcYPosValue(LowValues()->GetValue(I));
    if (OnPointer(FHighPointer.get(), PX, YH) || OnPointer(FLowPointer.get(), PX, YL) ||
        PointInLine(TPoint{X, Y}, PX, YH, PX, YL))
      return I;
  }
  return -1;
}

void RegisterHighLowLineSeries()
{
  RegisterZuzSeries(ClassInfoFor<THighLowLineSeries>(), &ZuzMsg_GalleryHighLowLine, &ZuzMsg_GalleryStats, 1);
}

void UnRegisterHighLowLineSeries() { UnRegisterZuzSeries({ClassInfoFor<THighLowLineSeries>()}); }
