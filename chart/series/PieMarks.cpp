// Pie marks (outside with a callout and optional leg, or inside the
// slice, optionally turned along it, kept clear of the previous slice's
// mark, their tail aimed at the slice) and the pie's legend items (the
// grouped points only in the other slice's own legend).
#include "chart/series/PieSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzGeometry.h"
#include "platform/CanvasMath.h"

#include <QScopeGuard>

#include <cmath>
#include <numbers>

// Places the slice labels and feeds the legends. DrawMarks runs the base drawing, and DrawMark
// then turns a slice's angle and radii into a label box, callout line and tail. The marks settings
// it changes on the way are shared by the whole series, so scope guards put them back.
// FAutoMarkPointer tells DrawMark that it may turn the tail. ILegend, set only while the other
// slice's legend is drawn, switches the legend methods from the ungrouped to the grouped points.
void TPieSeries::DrawMarks()
{
  TSeriesMarks* M = Marks();
  // The tail is turned per mark; its settings come back afterwards.
  auto Saved = std::make_unique<TMarksTail>(this);
  if (M->Tail()->AutoAlign()) {
    FAutoMarkPointer = true;
    Saved->Assign(M->Tail());
  }
  // The guard also runs when the base drawing throws. FAutoMarkPointer doubles as the sign that
  // Saved holds real settings, so it must stay set until here.
  const auto Restore = qScopeGuard([&] {
    if (FAutoMarkPointer) {
      FAutoMarkPointer = false;
      M->Tail()->Assign(Saved.get());
    }
  });
  TCircledSeries::DrawMarks();
}

void TPieSeries::AntiOverlap(int32_t ValueIndex, TSeriesMarkPosition& Position)
{
  // The first displayed slice has no earlier mark to collide with.
  if (ValueIndex <= FirstDisplayedIndex())
    return;
  TSeriesMarks* M = Marks();
  // Only the neighbour counts: marks are laid out slice after slice.
  const TSeriesMarkPosition* Previous = M->Positions().Get(ValueIndex - 1);
  if (!Previous)
    return;
  const TRect R1 = M->TotalBounds(ValueIndex, Position);
  const TRect R0 = M->TotalBounds(ValueIndex - 1, *Previous);
  TRect Both;
  if (!ZuzRectIntersects(Both, R1, R0))
    return;
  Position.Offset(TPoint{0, R1.Top < FCircleYCenter ? R1.Top - R0.Top : R0.Top - R1.Top});
}

void TPieSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // A grouped point has no slice of its own, and a zero value gets a mark only when EmptySlice
  // asks for it.
  if (BelongsToOtherSlice(ValueIndex) || (!FPieMarks->EmptySlice() && YValue(ValueIndex) == 0))
    return;
  TSeriesMarks* M = Marks();
  TCanvas3D* C = FParent->InternalCanvas();
  int32_t XR, YR;
  CalcExplodedRadius(ValueIndex, XR, YR);
  // FAngles is emptied before each paint, so it must be filled before it is indexed.
  CheckAngles();
  double Mid = FAngles[ValueIndex].MidAngle;
  // The mark of a whole pie stands at 3 o'clock.
  if (Count() == 1 && std::fabs(Mid - std::numbers::pi) < 1e-12)
    Mid = 0;
  M->ZPosition = C->SupportsFullRotation() ? EndZ - SliceEndZ(ValueIndex) : SliceEndZ(ValueIndex);
  TWhitePen* Arrow = M->Arrow();
  const bool ArrowShown = Arrow->Visible();
  if (FPieMarks->InsideSlice()) {
    Arrow->SetVisible(false);
    int32_t X, Y;
    // Half the radii gives the middle of the slice, and the label box is then centred on that
    // point.
    AngleToPos(Mid, XR * 0.5, YR * 0.5, X, Y);
    Position.LeftTop = TPoint{X - Position.Width / 2, Y - Position.Height / 2};
  } else {
    Position.ArrowFix = true;
    const int32_t Distance = M->Callout()->Distance();
    // The callout starts Distance outside the rim and ends Length further out: with radius 100,
    // distance 4 and length 8 it runs from 104 to 112.
    const int32_t L = M->Callout()->Length() + Distance;
    int32_t R, S;
    AngleToPos(Mid, XR + L, YR + L, R, S);
    AngleToPos(Mid, XR + Distance, YR + Distance, Position.ArrowFrom.X, Position.ArrowFrom.Y);
    // The box grows away from the pie: right of the centre its left edge touches the callout's
    // end, left of it the right edge does. Top and bottom work the same way.
    Position.LeftTop.X = R > FCircleXCenter ? R : R - Position.Width;
    Position.LeftTop.Y = S > FCircleYCenter ? S : S - Position.Height;
    if (FPieMarks->VertCenter())
      S += S > FCircleYCenter ? Position.Height / 2 : -(Position.Height / 2);
    // The leg is the horizontal last part of the callout, from MidPoint to the box. Its bend may
    // not fall back past the callout's start: on the left, with start 100, R 94 and leg 10, the
    // bend would be at 104, so it is held at 100 and the box's right edge moves to 90.
    const int32_t Leg = FPieMarks->LegSize();
    if (Leg > 0) {
      Position.HasMid = true;
      Position.MidPoint.Y = S;
      const int32_t StartX = Position.ArrowFrom.X;
      if (R > FCircleXCenter) {
        if (R - Leg < StartX) {
          Position.MidPoint.X = StartX;
          R += Leg;
          Position.LeftTop.X += Leg;
        } else
          Position.MidPoint.X = R - Leg;
      } else if (R + Leg > StartX) {
        Position.MidPoint.X = StartX;
        R = StartX - Leg;
        Position.LeftTop.X = R - Position.Width;
      } else
        Position.MidPoint.X = R + Leg;
    } else {
      Position.HasMid = false;
      Position.MidPoint = TPoint{0, 0};
    }
    Position.ArrowTo = TPoint{R, S};
    // Comes last because it compares finished bounds; marks inside the slices are not moved.
    if (M->Automatic()->Move())
      AntiOverlap(ValueIndex, Position);
  }
  const int32_t SavedAngle = M->Angle();
  const bool SavedAuto = M->AutoPosition();
  // Must outlive the base call at the end, which draws with the changed angle and hidden arrow.
  const auto Restore = qScopeGuard([&] {
    M->SetAngle(SavedAngle);
    M->SetAutoPosition(SavedAuto);
    if (FPieMarks->InsideSlice())
      Arrow->SetVisible(ArrowShown);
  });
  TMarksTail* Tail = M->Tail();
  if (Tail->Visible() && FAutoMarkPointer) {
    TTailAlign Align = Tail->Align();
    const TTailEdge Edge = GetMarkQuadrant(Align, Mid);
    Tail->SetEdge(Edge);
    if (Tail->CustomPoint())
      Tail->SetCustomPointPos(
          GetTailEnd(Position.ArrowFrom.X, Position.ArrowFrom.Y, Align, Edge, M->ZPosition, Tail->Margin()));
    Tail->SetAlign(Align);
  }
  if (FPieMarks->Rotated()) {
    // Text never stands upside down.
    int32_t A = PixelRound(Mid * 180 / std::numbers::pi) + RotationAngle();
    if (FPieMarks->RotateStyle() == rsTangencial)
      A += 90;
    // Angles pointing left are turned by half a circle and kept within 360: 120 becomes 300, and
    // 200 becomes 380, then 20.
    if (A >= 90 && A <= 270) {
      A += 180;
      if (A > 360)
        A -= 360;
    }
    M->SetAngle(A);
    M->SetAutoPosition(false);
  }
  TCircledSeries::DrawMark(ValueIndex, Text, Position);
}

// Picks the tail's edge and alignment by the 45 degree sector of the mark's angle, rotation
// included. An angle of 100 passes the limits 45 and 90 and stops at 135: bottom edge, far end.
// From 315 up, and for a negative sum, the lines after the loop answer.
TTailEdge TPieSeries::GetMarkQuadrant(TTailAlign& Align, double Angle) const
{
  double D = RotationAngle() + Angle * 180 / std::numbers::pi;
  if (D > 360)
    D -= 360;
  struct TQuadrant {
    double Below;
    TTailEdge Edge;
    TTailAlign Align;
  };
  // The limits must stay ascending, because the first one above the angle wins.
  static const TQuadrant Quadrants[] = {{45, tteLeft, ttaFar},   {90, tteBottom, ttaNear}, {135, tteBottom, ttaFar},
                                        {180, tteRight, ttaFar}, {225, tteRight, ttaNear}, {270, tteTop, ttaFar},
                                        {315, tteTop, ttaNear}};
  if (D >= 0)
    for (const TQuadrant& Q : Quadrants)
      if (D < Q.Below) {
        Align = Q.Align;
        return Q.Edge;
      }
  Align = ttaNear;
  return tteLeft;
}

// Moves the tip by Margin along a diagonal away from the pie, then projects it to the screen. The
// pairs match the sectors of GetMarkQuadrant: with margin 2, bottom and far (90 to 135 degrees)
// gives -2, -2, which is left and up.
TPoint TPieSeries::GetTailEnd(int32_t X, int32_t Y, TTailAlign Align, TTailEdge Edge, int32_t Z, int32_t Margin) const
{
  int32_t DX = Margin, DY = Margin;
  if ((Align == ttaNear && Edge == tteBottom) || (Align == ttaFar && Edge == tteLeft))
    DY = -Margin;
  else if (Align == ttaFar && (Edge == tteBottom || Edge == tteRight)) {
    DX = -Margin;
    DY = -Margin;
  } else if ((Align == ttaNear && Edge == tteRight) || (Align == ttaFar && Edge == tteTop))
    DX = -Margin;
  return FParent->InternalCanvas()->Calculate3DPosition(TPoint{X + DX, Y + DY}, Z);
}

// ---- Legend ----------------------------------------------------------------------------

int32_t TPieSeries::CountLegendItems() const
{
  int32_t Grouped = 0;
  for (int32_t I = 0; I < Count(); ++I)
    if (BelongsToOtherSlice(I))
      ++Grouped;
  // With five points, two of them grouped, the chart's legend has three items and the other
  // slice's legend two.
  return ILegend ? Grouped : Count() - Grouped;
}

// Walks the points and counts those the current legend lists. If points 1 and 3 of five are
// grouped, item 1 is point 2 in the chart's legend and point 3 in the other slice's. An index past
// the last item comes back unchanged.
int32_t TPieSeries::LegendToValueIndex(int32_t LegendIndex) const
{
  int32_t N = -1;
  for (int32_t I = 0; I < Count(); ++I)
    if (BelongsToOtherSlice(I) == (ILegend != nullptr) && ++N == LegendIndex)
      return I;
  return LegendIndex;
}

void TPieSeries::PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle)
{
  BackColor = CalcCircleBackColor();
  PreparePiePen(ValueIndex);
  BrushStyle = SliceBrushStyle(ValueIndex);
}

void TPieSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  const TColor Colour = FParent->Monochrome() ? clBlack : GetValueColor(ValueIndex);
  if (CircleGradient()->Visible() && Colour != clNone) {
    TZuzGradient* G = FParent->InternalCanvas()->Gradient();
    // The copy has to come first, as it would overwrite the colours set for this slice below.
    G->Assign(CircleGradient());
    G->SetVisible(true);
    G->SetEndColor(Colour);
    G->SetStartColor(PieChangeColor(Colour, FGradientBright));
  }
  TCircledSeries::DrawLegendShape(ValueIndex, Rect);
}

void TPieSeries::DrawOtherLegend()
{
  TChartLegend* L = FOtherSlice->LegendIfAny();
  if (!L || !FParent)
    return;
  const TRect SavedChartRect = FParent->ChartRect;
  // From here the legend methods answer for the grouped points. The guard clears this again and
  // restores the chart rectangle, even when drawing throws.
  ILegend = L;
  const auto Restore = qScopeGuard([&] {
    ILegend = nullptr;
    FParent->ChartRect = SavedChartRect;
  });
  L->CalcRect();
  L->DrawLegend();
}
