/*
 * Provides the high-low base class, which keeps a second value list of lows beside the highs, and
 * a series that joins neighbouring points into a band. AddHighLow takes in the points, and the Y
 * range covers both lists. DrawValue paints the band between the previous point and the current
 * one, so it relies on being called point by point in drawing order, with the previous position
 * kept in OldX, OldY0 and OldY1. Clicked rebuilds the bands from the values and does not use that
 * state.
 */
#include "chart/series/special/HighLowSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace HighLowSeriesDetail {
using Base = TBaseHighLowSeries;
using HL = THighLowSeries;
[[maybe_unused]] const TClassInfo& BaseHighLowClass =
    PublishClass<Base>("TBaseHighLowSeries", "TChartSeries",
                       {
                           PropObj("HighValues", &Base::HighValues, &Base::SetHighValues),
                           PropObj("LowValues", &Base::LowValues, &Base::SetLowValues),
                           PropObj("Pen", &Base::Pen, &Base::SetPen),
                       });
// Published second because it names TBaseHighLowSeries as its parent; these initialisers run from
// top to bottom within the source file.
[[maybe_unused]] const TClassInfo& HighLowClass =
    PublishClass<HL>("THighLowSeries", "TBaseHighLowSeries",
                     {
                         PropObj("HighBrush", &HL::HighBrush, &HL::SetHighBrush),
                         PropObj("HighPen", &HL::HighPen, &HL::SetHighPen),
                         PropObj("LowBrush", &HL::LowBrush, &HL::SetLowBrush),
                         PropObj("LowPen", &HL::LowPen, &HL::SetLowPen),
                     });
} // namespace HighLowSeriesDetail

TBaseHighLowSeries::TBaseHighLowSeries(TComponent* AOwner)
    : TChartSeries(AOwner), FLow(new TChartValueList(this, ZuzMsg_ValuesLow))
{
  YValues()->SetName(ZuzMsg_ValuesHigh);
}

String TBaseHighLowSeries::ClassName() const { return QStringLiteral("TBaseHighLowSeries"); }

int32_t TBaseHighLowSeries::AddHighLow(double AX, double AHigh, double ALow, const String& ALabel, TColor AColor)
{
  // The low is staged before AddXY adds the point it belongs to; the other way round it would come
  // too late for its own point.
  FLow->SetTempValue(ALow);
  return AddXY(AX, AHigh, ALabel, AColor);
}

void TBaseHighLowSeries::SetLowValues(TChartValueList* Value) { SetChartValueList(FLow, Value); }

double TBaseHighLowSeries::MaxYValue() const
{
  const double High = TChartSeries::MaxYValue();
  // Nothing forces a high to lie above its low, so both lists count: a single point with high 5
  // and low 8 gives at least 8. The lows are left out while there are no points.
  return Count() ? std::max(High, FLow->MaxValue()) : High;
}

double TBaseHighLowSeries::MinYValue() const
{
  const double Low = TChartSeries::MinYValue();
  return Count() ? std::min(Low, FLow->MinValue()) : Low;
}

bool TBaseHighLowSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  return dynamic_cast<const TBaseHighLowSeries*>(Value) != nullptr;
}

int32_t TBaseHighLowSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  const double D = R.DifY;
  double H = RandomValue(RoundInt32(D));
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    const int32_t A = RandomValue(RoundInt32(D / 5));
    const int32_t B = RandomValue(RoundInt32(D / 5));
    // A centred random walk: with DifY 100 the high moves by RandomValue(20) - 10, and the low
    // lies another RandomValue(20) under the new high.
    H += A - D / 10;
    Last = AddHighLow(R.tmpX, H, H - B);
    R.tmpX += R.StepX;
  }
  return Last;
}

THighLowSeries::THighLowSeries(TComponent* AOwner)
    : TBaseHighLowSeries(AOwner), FHighPen(CreateChartPen()), FLowPen(CreateChartPen()),
      FLowBrush(std::make_unique<TZuzBrush>([this](TObject* Sender) { CanvasChanged(Sender); }))
{
  // Both brushes and the joins' colour start away from their classes'
  // defaults: these starting values are the ones a chart file may leave
  // out, so that a solid brush or a black pen is written.
  Brush()->SetStyle(bsClear);
  Brush()->DefaultStyle = bsClear;
  FLowBrush->SetStyle(bsClear);
  FLowBrush->DefaultStyle = bsClear;
  // DrawValue reads clDefault as the wish to draw each join in its point's own colour instead of
  // the pen's.
  Pen()->InitColor(clDefault);
  CalcVisiblePoints = false;
}

THighLowSeries::~THighLowSeries() = default;

String THighLowSeries::ClassName() const { return QStringLiteral("THighLowSeries"); }

String THighLowSeries::GetEditorClass() const { return QStringLiteral("THighLowEditor"); }

void THighLowSeries::SetHighPen(TZuzPen* Value) { FHighPen->Assign(Value); }
void THighLowSeries::SetLowPen(TZuzPen* Value) { FLowPen->Assign(Value); }
void THighLowSeries::SetLowBrush(TZuzBrush* Value) { FLowBrush->Assign(Value); }

void THighLowSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<THighLowSeries*>(Source)) {
    FHighPen->Assign(S->FHighPen.get());
    FLowPen->Assign(S->FLowPen.get());
    FLowBrush->Assign(S->FLowBrush.get());
  }
  TBaseHighLowSeries::AssignFormatting(Source);
}

void THighLowSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  // The four entries added here answer to cases 1 to 4 of SetSubGallery in this order; moving one
  // means renumbering there.
  TBaseHighLowSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Filled);
  AddSubChart(ZuzMsg_NoLines);
  AddSubChart(ZuzMsg_NoHigh);
  AddSubChart(ZuzMsg_NoLow);
}

void THighLowSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<THighLowSeries*>(ASeries);
  if (!S) {
    TBaseHighLowSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 1:
    S->HighBrush()->SetStyle(bsSolid);
    break;
  case 2:
    S->Pen()->SetVisible(false);
    break;
  case 3:
    S->HighPen()->SetVisible(false);
    break;
  case 4:
    S->LowPen()->SetVisible(false);
    break;
  default:
    TBaseHighLowSeries::SetSubGallery(ASeries, Index);
  }
}

int32_t THighLowSeries::LowPos(int32_t I) const { return CalcYPosValue(LowValues()->GetValue(I)); }

void THighLowSeries::Line(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (FParent->View3D()) {
    // The same depth as the filled bands, so that lines and fill stay together in 3D.
    C->MoveTo3D(X0, Y0, MiddleZ);
    C->LineTo3D(X1, Y1, MiddleZ);
  } else {
    C->MoveTo(X0, Y0);
    C->LineTo(X1, Y1);
  }
}

void THighLowSeries::FillBand(TZuzBrush* B, TColor Color, const TPoint (&Corners)[4])
{
  TCanvas3D* C = FParent->InternalCanvas();
  TZuzBlendScope Blend;
  if (Transparency() > 0) {
    TRect R;
    // Worked out only for a canvas without alpha support, as the rectangle round the four
    // projected corners. Corners at X 10, 10, 30, 30 and Y 5, 25, 40, 12 give 10, 5, 30, 40.
    if (!C->SupportsAlpha()) {
      TPoint P[4];
      for (int I = 0; I < 4; ++I)
        P[I] = C->Calculate3DPosition(Corners[I].X, Corners[I].Y, MiddleZ);
      R = TRect{std::min({P[0].X, P[1].X, P[2].X, P[3].X}), std::min({P[0].Y, P[1].Y, P[2].Y, P[3].Y}),
                std::max({P[0].X, P[1].X, P[2].X, P[3].X}), std::max({P[0].Y, P[1].Y, P[2].Y, P[3].Y})};
    }
    Blend.Begin(C, R, Transparency());
  }
  C->AssignBrush(B, Color, B->BackColor());
  // Keeps the band's edges from being outlined; DrawValue assigns a pen again before each line it
  // draws.
  C->Pen()->SetStyle(psClear);
  if (FParent->View3D())
    C->PlaneWithZ(Corners[0], Corners[1], Corners[2], Corners[3], MiddleZ);
  else
    C->Polygon(std::span<const TPoint>(Corners, 4));
  Blend.End();
}

void THighLowSeries::DrawValue(int32_t ValueIndex)
{
  const int32_t X = CalcXPos(ValueIndex), YH = CalcYPos(ValueIndex), YL = LowPos(ValueIndex);
  const bool Forward = DrawValuesForward();
  // First, last and previous follow the drawing direction: with 2 to 6 visible and backward
  // drawing, 6 comes first and is the previous point of 5.
  const int32_t FirstDrawn = Forward ? FFirstVisibleIndex : FLastVisibleIndex;
  const int32_t LastDrawn = Forward ? FLastVisibleIndex : FFirstVisibleIndex;
  const int32_t Previous = Forward ? ValueIndex - 1 : ValueIndex + 1;
  TCanvas3D* C = FParent->InternalCanvas();
  if (ValueIndex != FirstDrawn && Previous >= 0 && Previous < Count()) {
    const TColor PrevColor = GetValueColor(Previous);
    const bool PrevNull = IsNull(Previous);
    if (!IsNull(ValueIndex) && !PrevNull) {
      // The current point picks the brush, while the colour comes from the previous point; equal
      // high and low values use the low brush.
      TZuzBrush* B =
          YValues()->GetValue(ValueIndex) > LowValues()->GetValue(ValueIndex) ? HighBrush() : FLowBrush.get();
      if (B->Style() != bsClear) {
        const TPoint Corners[4] = {{OldX, OldY0}, {OldX, OldY1}, {X, YL}, {X, YH}};
        FillBand(B, PrevColor, Corners);
      }
      if (FHighPen->Visible()) {
        C->AssignVisiblePenColor(FHighPen.get(), FHighPen->Color());
        Line(OldX, OldY0, X, YH);
      }
      if (FLowPen->Visible()) {
        C->AssignVisiblePenColor(FLowPen.get(), FLowPen->Color());
        Line(OldX, OldY1, X, YL);
      }
    }
    // Each call draws the join of the point before it, after the band that would otherwise cover
    // it. With points 0, 1 and 2 drawn forward, call 1 draws join 0 and call 2 draws joins 1 and
    // 2.
    if (Pen()->Visible()) {
      if (!PrevNull) {
        C->AssignVisiblePenColor(Pen(), Pen()->Color() == clDefault ? PrevColor : Pen()->Color());
        Line(OldX, OldY0, OldX, OldY1);
      }
      // The last point's own join does not hang on the point before it:
      // only a null point goes without its join.
      if (ValueIndex == LastDrawn && !IsNull(ValueIndex)) {
        const TColor Own = GetValueColor(ValueIndex);
        C->AssignVisiblePenColor(Pen(), Pen()->Color() == clDefault ? Own : Pen()->Color());
        Line(X, YH, X, YL);
      }
    }
  }
  // Recorded for the first drawn point and for null points as well; the PrevNull test keeps the
  // next call from using a null point's position.
  OldX = X;
  OldY0 = YH;
  OldY1 = YL;
}

int32_t THighLowSeries::Clicked(int32_t X, int32_t Y)
{
  if (!FParent || FFirstVisibleIndex < 0)
    return -1;
  TCanvas3D* C = FParent->InternalCanvas();
  const TPoint P{X, Y};
  TPoint PrevHigh, PrevLow;
  const int32_t Last = std::min(FLastVisibleIndex, Count() - 1);
  for (int32_t I = FFirstVisibleIndex; I <= Last; ++I) {
    // The corners are projected at MiddleZ, the depth at which the bands are drawn in 3D, so the
    // test compares screen positions.
    const TPoint High = C->Calculate3DPosition(CalcXPos(I), CalcYPos(I), MiddleZ);
    const TPoint Low = C->Calculate3DPosition(CalcXPos(I), LowPos(I), MiddleZ);
    // A band answers with the index at its far end: with 2 to 5 visible, hits give 3, 4 or 5, and
    // a pixel outside the bands gives -1.
    if (I > FFirstVisibleIndex) {
      const TPoint Band[4] = {PrevHigh, PrevLow, Low, High};
      if (PointInPolygon(P, Band, 3))
        return I;
    }
    PrevHigh = High;
    PrevLow = Low;
  }
  return -1;
}
