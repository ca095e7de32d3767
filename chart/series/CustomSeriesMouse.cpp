// Pointers of single points, the hit test of pointers, segments and area
// pieces, and the highlighting of hovered segments and pointers.
#include "chart/series/CustomSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSelected.h"

#include <array>
#include <cstdlib>

// Turns a mouse position into a point index and feeds the result back into painting. Clicked walks
// the visible points and reports a hit twice: as its return value and in IClickedPart. For a
// pointer it also stores the index in the pointer's hover selection. HoverOverPointer reads that
// state back, and the hover pen methods compare it, the hovered mark and the hovered segment with
// the index being drawn. DrawPointer asks for the highlight for each pointer it paints.
TSeriesPointerStyle TCustomSeries::DoGetPointerStyle(int32_t ValueIndex)
{
  if (OnGetPointerStyle)
    return OnGetPointerStyle(this, ValueIndex);
  return FPointer->InternalGet(ValueIndex)->Style();
}

void TCustomSeries::PreparePointer(int32_t) {}

void TCustomSeries::DrawPointer(int32_t AX, int32_t AY, TColor AColor, int32_t ValueIndex)
{
  TSeriesPointer* P = FPointer->InternalGet(ValueIndex);
  // IEffectPass is set while the shadow or emboss copy is drawn, which has no pointers.
  if (!P->Visible() || IEffectPass)
    return;
  // The caller's colour is only a fallback: a pointer brush with a colour of its own wins, unless
  // it is clear.
  if (P->Brush()->Color() != clDefault && P->Brush()->Style() != bsClear)
    AColor = P->Brush()->Color();
  TCanvas3D* C = Canvas();
  P->PrepareCanvas(C, AColor);
  PreparePointerHoverPen(ValueIndex);
  const TSeriesPointerStyle Style = DoGetPointerStyle(ValueIndex);
  // The handler may have changed the pointer.
  if (OnGetPointerStyle)
    P->PrepareCanvas(C, AColor);
  C->BeginEntity(QStringLiteral("SeriesPointer"), nullptr, P->Transform.get());
  // A psVisual pointer whose point has no block falls through to the ordinary Draw.
  if (TVisualBlock* Block = Style == psVisual ? PointVisual(ValueIndex) : nullptr) {
    int32_t StartDepth = 0, MiddleDepth = 0, EndDepth = 0;
    P->DepthRange(StartDepth, MiddleDepth, EndDepth);
    const TRect Box{AX - P->HorizSize(), AY - P->VertSize(), AX + P->HorizSize(), AY + P->VertSize()};
    Block->SetBounds(Box, static_cast<float>(StartDepth), static_cast<float>(EndDepth), FParent->ChartHeight());
    Block->DrawBlock(Pen(), Brush(), Transparency(), AColor);
  } else
    P->Draw(AX, AY, AColor, Style);
  C->EndEntity();
}

bool TCustomSeries::ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P)
{
  if (DoGetPointerStyle(ValueIndex) == psNothing)
    return false;
  PreparePointer(ValueIndex);
  int32_t H = 0, V = 0;
  FPointer->CalcSize(H, V);
  // Both comparisons are strict: with a tolerance of 3 and H of 4, an offset of 6 hits and 7
  // misses. If both are 0, not even the exact position passes here; Clicked then reports it as a
  // segment.
  const bool Hit = std::abs(X - P.X) < FClickTolerance + H && std::abs(Y - P.Y) < FClickTolerance + V;
  if (Hit)
    IClickedPart = scpPointer;
  return Hit;
}

bool TCustomSeries::SegmentClicked(int32_t PX, int32_t PY, int32_t X, int32_t Y, const TPoint& P) const
{
  if (Is3D()) {
    const int32_t W = FParent->SeriesWidth3D(), H = FParent->SeriesHeight3D();
    // In 3D the segment is a ribbon. Its back edge is the front edge moved right by W and up by H,
    // and the corners run round the outline in order.
    const std::array<TPoint, 4> Q{TPoint{X, Y}, TPoint{X + W, Y - H}, TPoint{PX + W, PY - H}, TPoint{PX, PY}};
    return PointInPolygon(P, Q, 3);
  }
  if (!FStairs)
    return PointInLine(P, PX, PY, X, Y, FClickTolerance);
  // Stairs test two straight legs. From (10,50) to (30,20) the corner is (30,50), or (10,20) when
  // inverted.
  if (!FInvertedStairs)
    return PointInLine(P, PX, PY, X, PY, FClickTolerance) || PointInLine(P, X, PY, X, Y, FClickTolerance);
  return PointInLine(P, PX, PY, PX, Y, FClickTolerance) || PointInLine(P, PX, Y, X, Y, FClickTolerance);
}

int32_t TCustomSeries::Clicked(int32_t X, int32_t Y)
{
  // Converted before the inherited test, so that both hit tests work in the plane of StartZ.
  if (FParent)
    Canvas()->Calculate2DPosition(X, Y, StartZ);
  const int32_t Inherited = TCustomLineSeries::Clicked(X, Y);
  if (Inherited != -1)
    return Inherited;
  if (FFirstVisibleIndex < 0 || !FParent || !GetHorizAxis() || !GetVertAxis())
    return -1;
  const TPoint P{X, Y};
  // The segment that enters from the point before the first visible one can be hit too, so the
  // walk starts one earlier, but not below 0.
  const int32_t Start = FClickableLine ? std::max(FFirstVisibleIndex - 1, 0) : FFirstVisibleIndex;
  const TChartAxis* IndexAxis = YMandatory ? GetHorizAxis() : GetVertAxis();
  const bool Backward = IndexAxis->Inverted();
  const int32_t Step = Backward ? -1 : 1;
  const int32_t From = Backward ? FLastVisibleIndex : Start;
  const int32_t To = Backward ? Start : FLastVisibleIndex;
  int32_t PX = 0, PY = 0, Previous = -1;
  for (int32_t I = From; Backward ? I >= To : I <= To; I += Step) {
    // Drops the hover left by an earlier call; a pointer hit below sets it again.
    if (TZuzSelected* S = FPointer->SelectedIfAny())
      S->SetHoverIndex(-1);
    if (I >= Count())
      return -1;
    const int32_t PointX = CalcXPos(I), PointY = CalcYPos(I);
    // Both end pointers of a segment are tested before the segment itself, so a pointer wins over
    // the line beneath it.
    if (FPointer->Visible() && ClickedPointer(I, PointX, PointY, P)) {
      FPointer->Selected()->SetHoverIndex(I);
      return I;
    }
    // An exact match counts even when pointers are hidden and the line is not clickable.
    if (PointX == X && PointY == Y) {
      IClickedPart = scpSegment;
      return I;
    }
    if (Previous != -1 && FClickableLine) {
      bool Hit = SegmentClicked(PX, PY, PointX, PointY, P);
      if (!Hit && FDrawArea) {
        // The area piece between the two points and their origins.
        const int32_t O1 = GetOriginPos(I), O0 = GetOriginPos(Previous);
        std::array<TPoint, 4> Q;
        // A stair piece is a rectangle under its level leg. For (10,50) to (30,20) with origins at
        // 100, the top lies at 50 from 10 to 30, or at 20 when inverted.
        if (YMandatory) {
          if (!FStairs)
            Q = {TPoint{PX, PY}, TPoint{PointX, PointY}, TPoint{PointX, O1}, TPoint{PX, O0}};
          else if (!FInvertedStairs)
            Q = {TPoint{PX, PY}, TPoint{PointX, PY}, TPoint{PointX, O0}, TPoint{PX, O0}};
          else
            Q = {TPoint{PX, PointY}, TPoint{PointX, PointY}, TPoint{PointX, O1}, TPoint{PX, O1}};
        } else {
          // With the index on the vertical axis, stairs make A and B equal, which gives a straight
          // edge; otherwise the edge slants from PX to PointX.
          const int32_t A = FStairs && FInvertedStairs ? PointX : PX;
          const int32_t B = !FStairs ? PointX : (FInvertedStairs ? PointX : PX);
          Q = {TPoint{A, PY}, TPoint{B, PointY}, TPoint{O1, PointY}, TPoint{O0, PY}};
        }
        Hit = PointInPolygon(P, Q, 3);
      }
      if (Hit) {
        IClickedPart = scpSegment;
        // A segment is named by the lower index of its two ends. Between points 4 and 5 the result
        // is 4 in both directions.
        return Backward ? I : I - 1;
      }
    }
    PX = PointX;
    PY = PointY;
    Previous = I;
    OldBottomPos = BottomPos;
  }
  return -1;
}

void TCustomSeries::MouseDown(int32_t ValueIndex, bool OnPointer, TMouseButton Button, TShiftState Shift, int32_t X,
                              int32_t Y)
{
  TCustomLineSeries::MouseDown(ValueIndex, OnPointer, Button, Shift, X, Y);
  // The inherited handler runs first, so a cancel it makes on the chart also stops OnClickPointer.
  if (OnPointer && !(FParent && FParent->CancelMouse()) && OnClickPointer)
    OnClickPointer(this, ValueIndex, X, Y);
}

bool TCustomSeries::RaiseClicked() const
{
  return TCustomLineSeries::RaiseClicked() || (FPointer->Visible() && OnClickPointer);
}

namespace {
// A series without a chart is not held back by the chart's hover setting.
bool ChartHoverShows(const TCustomAxisPanel* Chart) { return !Chart || Chart->Hover()->Visible(); }
bool HoverShows(const TZuzSelected* S) { return S && S->Hover()->Visible(); }
} // namespace

bool TCustomSeries::HoverEnabled() const
{
  return ChartHoverShows(FParent) && (HoverShows(SelectedIfAny()) || HoverShows(FPointer->SelectedIfAny()));
}

bool TCustomSeries::HoverPointerEnabled() const
{
  return ChartHoverShows(FParent) && HoverShows(FPointer->SelectedIfAny());
}

int32_t TCustomSeries::HoverOverPointer() const
{
  const TZuzSelected* S = FPointer->SelectedIfAny();
  return IClickedPart == scpPointer && S ? S->HoverIndex() : -1;
}

bool TCustomSeries::PrepareHoverPen(int32_t ValueIndex)
{
  if (!(ChartHoverShows(FParent) && HoverShows(SelectedIfAny())))
    return false;
  int32_t I = ValueIndex;
  const TChartAxis* IndexAxis = YMandatory ? GetHorizAxis() : GetVertAxis();
  if (IndexAxis && IndexAxis->Inverted())
    I += YMandatory ? 1 : -1;
  const int32_t OverPointer = HoverOverPointer();
  const int32_t OverMark = HoverOverMark();
  bool Highlighted;
  if (OverPointer != -1 || OverMark != -1) {
    const int32_t H = OverPointer != -1 ? FPointer->SelectedIfAny()->HoverIndex() : SelectedIfAny()->HoverIndex();
    Highlighted = ((HoverElement() & heNext) && H == I) || ((HoverElement() & hePrevious) && H == I + 1);
  } else
    Highlighted = I != -1 && HoverOverSegment() == I && (HoverElement() & heCurrent);
  if (!Highlighted)
    return false;
  TZuzPen* Pen = SelectedIfAny()->Hover()->Pen();
  Canvas()->AssignVisiblePenColor(Pen, Pen->Color());
  return true;
}

bool TCustomSeries::PreparePointerHoverPen(int32_t ValueIndex)
{
  if (!HoverPointerEnabled())
    return false;
  const int32_t Segment = HoverOverSegment();
  bool Highlighted;
  // The reverse of the rule in PrepareHoverPen: with segment 4 hovered, heNext lights pointer 5
  // and hePrevious pointer 4. Without a hovered segment, the pointer itself needs heCurrent, and a
  // hovered mark reaches its pointer only if heJoin is set as well.
  if (Segment != -1) {
    const int32_t H = SelectedIfAny() ? SelectedIfAny()->HoverIndex() : -1;
    Highlighted =
        ((HoverElement() & heNext) && ValueIndex == H + 1) || ((HoverElement() & hePrevious) && ValueIndex == H);
  } else
    Highlighted = (HoverElement() & heCurrent) &&
                  (ValueIndex == HoverOverPointer() || (ValueIndex == HoverOverMark() && (HoverElement() & heJoin)));
  if (!Highlighted)
    return false;
  TZuzPen* Pen = FPointer->SelectedIfAny()->Hover()->Pen();
  Canvas()->AssignVisiblePenColor(Pen, Pen->Color());
  return true;
}

bool TCustomSeries::ShouldHoverMark(int32_t ValueIndex) const
{
  // The counterpart of the join in PreparePointerHoverPen: a hovered pointer also lights its mark.
  return TCustomLineSeries::ShouldHoverMark(ValueIndex) ||
         (ValueIndex == HoverOverPointer() && (HoverElement() & heCurrent) && (HoverElement() & heJoin));
}
