// Drawing a line, point or area series point by point: each point draws
// the segment from the previous one (a line, stairs or a 3D ribbon), the
// area piece down to its origin, and the pointers.
#include "chart/series/CustomSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Canvas coordinates are limited to this on either side.
constexpr int32_t MaxCoordinate = 32767;
// How much darker the faces of a ribbon or stair seen from below are.
constexpr uint8_t DarkQuantity = 64;

// Takes 64 bits and clamps before narrowing: 40000 becomes 32767 and -40000 becomes -32767.
int32_t Limit(int64_t V) { return static_cast<int32_t>(std::clamp<int64_t>(V, -MaxCoordinate, MaxCoordinate)); }

TRect Normalized(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  return TRect{std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
}

// The borders count as inside, so rectangles that merely touch do intersect.
bool Intersects(const TRect& A, const TRect& B)
{
  return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}
} // namespace

// In 3D the brush paints the ribbon and the pen only its edges, so a hidden pen is simply cleared.
// In 2D the pen is the line itself and the brush is cleared.
void TCustomSeries::LinePrepareCanvas(TCanvas3D* ACanvas, TColor AColor)
{
  if (ACanvas->Monochrome())
    AColor = clWhite;
  if (Is3D()) {
    if (Brush()->HasGraphic())
      ACanvas->AssignBrushColor(Brush(), AColor, clWhite);
    else {
      ACanvas->Brush()->SetStyle(LineBrush());
      ACanvas->Brush()->SetColor(AColor);
    }
    if (PenShown())
      ACanvas->AssignVisiblePen(LinePen());
    else
      ACanvas->Pen()->SetStyle(psClear);
    return;
  }
  ACanvas->Brush()->SetStyle(bsClear);
  // A line nothing else shows must show its pen.
  const bool Force = !FDrawArea && !PointerShown() && !PenShown();
  if (Force || PenShown()) {
    // A temporary copy is made visible, so that a hidden line pen can be used without changing the
    // series' setting.
    TZuzPen Shown;
    Shown.Assign(LinePen());
    Shown.SetVisible(true);
    ACanvas->AssignVisiblePenColor(&Shown, AColor);
  } else
    ACanvas->Pen()->SetStyle(psClear);
}

// Interpolates linearly between the two points, and extrapolates when XValue lies outside them.
// With OtherIndex at position 0, value 10, and ValueIndex at position 10, value 30, an XValue of 5
// gives 10 + 5 * 20 / 10 = 20.
int32_t TCustomSeries::CalcPosLeftRight(double XValue, int32_t ValueIndex, int32_t OtherIndex) const
{
  const double IndexOther = NotMandatoryValueList->GetValue(OtherIndex);
  const double t = XValue - IndexOther;
  const double d = NotMandatoryValueList->GetValue(ValueIndex) - IndexOther;
  const double VOther = MandatoryValueList->GetValue(OtherIndex);
  // Two points at one position have no slope; the other point's value is used and the division by
  // zero avoided.
  if (d == 0)
    return CalcPosValue(VOther);
  const double VValue = MandatoryValueList->GetValue(ValueIndex);
  const TChartAxis* A = MandatoryAxis();
  double V;
  // On a logarithmic axis a straight line on screen is straight in the logarithms: midway between
  // 10 and 1000 lies 100, not 505. A value of zero or less has no logarithm, so the result is then
  // 0.
  if (A && A->Logarithmic())
    V = VOther > 0 && VValue > 0 ? std::exp(std::log(VOther) + (std::log(VValue) - std::log(VOther)) * t / d) : 0;
  else
    V = VOther + t * (VValue - VOther) / d;
  return CalcPosValue(V);
}

// ---------------------------------------------------------------------------
// The pass

void TCustomSeries::PointByPoint()
{
  // Clears what an earlier pass left behind. The start value must differ from clNone, which would
  // make the first point look as if it followed an unpainted null.
  OldColor = clDefault;
  TCustomLineSeries::DrawAllValues();
}

void TCustomSeries::DrawAllValues()
{
  // Kept for the whole pass; DrawPoint drops 2D segments that lie outside it.
  IClientRect = FParent->ChartBounds();
  TChartAxes& Axes = FParent->Axes();
  const bool OldFast = Axes.FastCalc();
  // The switch belongs to the chart's axes, not to this series, so the guard below puts it back on
  // each way out, including the early return after DoDrawAll. It is left alone when an OnDrawValue
  // handler is set.
  if (FDrawLine && !FParent->OnDrawValue)
    Axes.SetFastCalc(true);
  const auto RestoreFast = qScopeGuard([&] { Axes.SetFastCalc(OldFast); });
  // A template only takes lines and areas; a series of points alone
  // leaves it to clone blocks for its points and never feeds it a path.
  const bool Templated = DrawTemplate();
  HasTemplate = Templated;
  // The template's entity spans the series' own drawing, which feeds it.
  const auto EndTemplate = qScopeGuard([&] {
    if (Templated)
      Canvas()->EndEntity();
  });
  // The effects are drawn first so that the series covers them. The outline is tried as one path,
  // and DrawOutline runs only if that is refused.
  if (!Templated) {
    DrawShadowEmboss(FShadow.get(), 1);
    DrawShadowEmboss(FEmboss.get(), -1);
    if (FOutLine && FOutLine->Visible() && !DoDrawAll(FOutLine.get(), FOutLine->Color()))
      DrawOutline();
  }
  // A 2D line with no visible pen, pointer or area would show nothing, so its own pen is turned
  // on, and it stays on after the pass.
  if (!Is3D() && FDrawLine && !LinePen()->Visible() && !FPointer->Visible() && !FDrawArea)
    LinePen()->SetVisible(true);
  if (DoDrawAll(LinePen(), SeriesColor()))
    return;
  FParent->SetBrushCanvas(SeriesColor(), Brush(), Brush()->BackColor());
  PointByPoint();
}

void TCustomSeries::DrawValue(int32_t ValueIndex)
{
  TCanvas3D* C = Canvas();
  // First and Last follow the drawing order: drawn backward, First is the highest index shown and
  // the segment runs from point ValueIndex + 1 down to ValueIndex.
  const bool Forward = DrawValuesForward();
  const int32_t First = FirstDisplayedIndex(), Last = LastDisplayedIndex();
  // 1. The colour.
  const int32_t ColorIndex = FDrawArea && !Forward && ValueIndex + 1 < Count() ? ValueIndex + 1 : ValueIndex;
  // An area piece takes the colour of its later point in either direction. Going backward from
  // point 5 to point 4, the piece between them is coloured by 5, as it is going forward.
  IColor = GetValueColor(ColorIndex);
  // A null painted as an ordinary point (a fast line's nulls, kept when it
  // is changed into an area) is filled in its ordinary colour: its own,
  // "none", would leave a hole in the area.
  if (IColor == clNone && TreatNulls() == tnIgnore)
    IColor = IEffectColor != clNone ? IEffectColor : DefaultValueColor(ColorIndex);
  // 2. The position; skipped nulls take a neighbour's.
  IX = CalcXPos(ValueIndex);
  IY = CalcYPos(ValueIndex);
  // A skipped null takes the position of the last real point, so DrawPoint finds no distance to
  // cover. With points 1, null, 3, the null draws nothing and point 3 then draws the segment from
  // 1. A null that comes first has no predecessor, so it looks ahead in drawing order, and keeps
  // its own position if no visible point has a value.
  if (TreatNulls() == tnSkip && IsNull(ValueIndex)) {
    if (ValueIndex == First) {
      const int32_t Step = Forward ? 1 : -1;
      for (int32_t I = ValueIndex + Step; I >= FFirstVisibleIndex && I <= FLastVisibleIndex; I += Step)
        if (!IsNull(I)) {
          IX = CalcXPos(I);
          IY = CalcYPos(I);
          break;
        }
    } else {
      IX = OldX;
      IY = OldY;
    }
  }
  // 3. No segment leads out of a point left unpainted.
  if (OldColor == clNone && TreatNulls() == tnDontPaint) {
    // Moving the old position onto this point makes the segment empty, which DrawPoint then leaves
    // out.
    OldX = IX;
    OldY = IY;
  }
  // 4. The origin and the neighbour.
  BottomPos = GetOriginPos(ValueIndex);
  // The index of the point at OldX, OldY, limited to the visible range; DrawPointers needs it to
  // draw that point's pointer.
  INeighbour = Forward ? std::max(ValueIndex - 1, FFirstVisibleIndex) : std::min(ValueIndex + 1, FLastVisibleIndex);
  // 5.
  if (C->Brush()->Color() != IColor)
    C->Brush()->SetColor(IColor);
  const bool FullRotation = C->SupportsFullRotation();
  // Normally a point's pointer is drawn along with the next point, so the first point draws its
  // own only when it is also the last. With full rotation each point draws its own pointer and
  // DrawPoint is told to leave pointers out.
  if (ValueIndex == First) {
    // 6.
    if (!HasTemplate && FDark3D) {
      // The slope of the depth direction, which DrawLinePlane compares with each segment's slope.
      // A depth of 20 across and 10 up gives 0.5; no width gives 1.
      const int32_t W = FParent->SeriesWidth3D();
      tmpDark3DRatio = W == 0 ? 1 : std::abs(double(FParent->SeriesHeight3D()) / W);
    }
    // A point before the first visible one still sends a segment into view, so that piece is drawn
    // here.
    if ((Forward || FFirstVisibleIndex == FLastVisibleIndex) && ValueIndex > 0)
      DrawPreviousPoint(ValueIndex);
    else if (HasTemplate)
      AddTemplatePoint(ValueIndex, IX, IY);
    if ((ValueIndex == Last || FullRotation) && IColor != clNone)
      DrawPointer(IX, IY, IColor, ValueIndex);
    if (!HasTemplate && FDrawArea && Is3D() && FullRotation)
      C->RectangleZ(IX, IY, BottomPos, StartZ, EndZ);
  } else if (ValueIndex == Last) {
    // 7.
    DrawPoint(ValueIndex, !FullRotation);
    // Drawn backward, the lowest visible index comes last, so the piece entering from outside the
    // view is added here instead.
    if (!Forward && ValueIndex > 0)
      DrawPreviousPoint(ValueIndex);
    if (FullRotation && IColor != clNone)
      DrawPointer(IX, IY, IColor, ValueIndex);
  } else if (FullRotation) {
    // 8.
    DrawPoint(ValueIndex, false);
    if (IColor != clNone)
      DrawPointer(IX, IY, IColor, ValueIndex);
  } else
    DrawPoint(ValueIndex, true);
  // 9.
  OldX = IX;
  OldY = IY;
  OldBottomPos = BottomPos;
  OldColor = IColor;
}

// Sets the old position for the piece that enters the view from the point before. An area goes
// back to that point's real position. A line starts at the edge of the chart, at the height where
// the segment crosses it, or for stairs at the previous point's own level, since a step is flat up
// to there. The caller overwrites the old position afterwards.
void TCustomSeries::DrawPreviousPoint(int32_t ValueIndex)
{
  const int32_t Prev = ValueIndex - 1;
  const TRect& R = FParent->ChartRect;
  if (FDrawArea) {
    OldX = CalcXPos(Prev);
    OldY = CalcYPos(Prev);
    OldBottomPos = GetOriginPos(Prev);
  } else if (YMandatory) {
    // The line starts at the chart's edge, cut there.
    const TChartAxis* H = GetHorizAxis();
    OldX = H->Inverted() ? R.Right : R.Left;
    OldY = FStairs ? CalcYPos(Prev) : CalcPosLeftRight(H->CalcPosPoint(OldX), ValueIndex, Prev);
  } else {
    const TChartAxis* V = GetVertAxis();
    // Vertical pixels grow downward, so an axis that is not inverted starts at the bottom edge.
    OldY = V->Inverted() ? R.Top : R.Bottom;
    OldX = FStairs ? CalcXPos(Prev) : CalcPosLeftRight(V->CalcPosPoint(OldY), ValueIndex, Prev);
  }
  // A null before the view sends no piece in. Pointers are left out because the earlier point lies
  // outside the view.
  if (!IsNull(Prev))
    DrawPoint(ValueIndex, false);
}

void TCustomSeries::DrawPointers(int32_t ValueIndex)
{
  // DrawValue may have put the colour of the following point into IColor, as it does for areas
  // drawn backward, so the point's own colour is read again.
  IColor = GetValueColor(ValueIndex);
  // Draws the pointer of the point before, after both segments that meet there are done, so
  // neither crosses it unless PointerBehind is set. If that point was a null, tnDontPaint leaves
  // its pointer out and the other modes use the current colour.
  if (OldColor != clNone)
    DrawPointer(OldX, OldY, OldColor, INeighbour);
  else if (TreatNulls() != tnDontPaint)
    DrawPointer(OldX, OldY, IColor, INeighbour);
  // No later point will draw this one's pointer, so the last point does it at once.
  if (ValueIndex == LastDisplayedIndex() && IColor != clNone)
    DrawPointer(IX, IY, IColor, ValueIndex);
}

void TCustomSeries::DrawPoint(int32_t ValueIndex, bool WithPointers)
{
  TCanvas3D* C = Canvas();
  if (FPointerBehind && WithPointers)
    DrawPointers(ValueIndex);
  // Equal ends mean there is nothing to join: a bridged null, the first point after a gap, or two
  // points on one pixel.
  const bool Same = IX == OldX && IY == OldY;
  const bool NullSkipped = IColor == clNone && TreatNulls() != tnIgnore;
  if (!Same && !NullSkipped) {
    if (Is3D() && (FDrawLine || FDrawArea)) {
      TColor Fill = LineColor();
      if (EachLine() || FDrawArea)
        Fill = GetAreaBrushColor(Brush()->Color() == clDefault ? IColor : Brush()->Color());
      if (Brush()->HasGraphic())
        C->AssignBrushColor(Brush(), Fill, clWhite);
      else {
        C->Brush()->SetColor(Fill);
        C->Brush()->SetStyle(LineBrush());
      }
      if (!PrepareHoverPen(ValueIndex - 1)) {
        if (PenShown())
          C->AssignVisiblePen(LinePen());
        else
          C->Pen()->SetStyle(psClear);
      }
      if (HasTemplate) {
        // A step has a corner between its two points, so the template path gets that corner first
        // and then the point.
        if (FStairs)
          AddTemplatePoint(ValueIndex, FInvertedStairs ? OldX : IX, FInvertedStairs ? IY : OldY);
        AddTemplatePoint(ValueIndex, IX, IY);
      } else if (FStairs)
        DrawStairs(Fill);
      else
        DrawLinePlane(ValueIndex, Fill);
    }
    if (FDrawArea) {
      const TColor Fill = GetAreaBrushColor(FAreaBrush->Color() == clDefault ? IColor : FAreaBrush->Color());
      C->Brush()->SetColor(Fill);
      if (!PrepareHoverPen(ValueIndex - 1)) {
        TZuzPen* P = FAreaLinesPen.get();
        C->AssignVisiblePenColor(P, P->Color() == clDefault || !P->Visible() ? IColor : P->Color());
      }
      // All four coordinates are changed in place, so the fill, its top line and whatever follows
      // use the limited values.
      TryFixOverflowCoordinates(ValueIndex, OldX, OldY, IX, IY);
      InternalDrawArea(ValueIndex, Fill);
    } else if (!Is3D() && FDrawLine) {
      TColor Segment = IColor;
      if (!EachLine())
        Segment = LineColor() != LinePen()->Color() && !IEffectPass ? LinePen()->Color() : LineColor();
      TRect Span = Normalized(OldX, OldY, IX, IY);
      // A level or upright segment has a rectangle without height or width, so it is widened by a
      // pixel each way: (10,50) to (90,50) becomes 9, 49, 91, 51.
      if (Span.Left == Span.Right || Span.Top == Span.Bottom)
        Span = TRect{Span.Left - 1, Span.Top - 1, Span.Right + 1, Span.Bottom + 1};
      // Only plain 2D lines are dropped by this test. An area's fill can cross the view even when
      // its top line does not.
      if (Intersects(Span, IClientRect)) {
        TryFixOverflowCoordinates(ValueIndex, OldX, OldY, IX, IY);
        DrawLine2D(ValueIndex, Segment);
      }
    }
  }
  if (!FPointerBehind && WithPointers)
    DrawPointers(ValueIndex);
}

void TCustomSeries::DrawLine2D(int32_t ValueIndex, TColor AColor)
{
  TCanvas3D* C = Canvas();
  if (!PrepareHoverPen(ValueIndex - 1))
    LinePrepareCanvas(C, (ColorEachPoint() && !PointerShown()) || EachLine() ? AColor : LineColor());
  TZuzBlendScope Blend;
  if (Transparency() > 0) {
    const int32_t W = LinePen()->Width();
    // A canvas with alpha support gets an empty rectangle. Otherwise the segment's box is widened
    // by the pen, or the line's edge would fall outside the blended part: (10,40) to (60,20) with
    // width 3 gives 7, 17, 63, 43.
    TRect R = C->SupportsAlpha() ? TRect{0, 0, 0, 0} : Normalized(OldX, OldY, IX, IY);
    if (!C->SupportsAlpha())
      R = TRect{R.Left - W, R.Top - W, R.Right + W, R.Bottom + W};
    Blend.Begin(C, R, Transparency());
  }
  C->MoveTo(OldX, OldY);
  if (FStairs) {
    // Chooses the corner of the step. From (10,50) to (20,30) it is (20,50) normally and (10,30)
    // when inverted.
    if (FInvertedStairs)
      C->LineTo(OldX, IY);
    else
      C->LineTo(IX, OldY);
  }
  C->LineTo(IX, IY);
  Blend.End();
}

// Runs Face with the brush darkened and then sets the plain colour again, so that faces drawn next
// are not dark as well. With Dark3D off, Face runs with the brush as it stands.
void TCustomSeries::DarkFace(TColor FillColor, const std::function<void()>& Face)
{
  TCanvas3D* C = Canvas();
  if (FDark3D)
    C->Brush()->SetColor(C->Monochrome() ? clWhite : ApplyDark(FillColor, DarkQuantity));
  Face();
  if (FDark3D)
    C->Brush()->SetColor(FillColor);
}

void TCustomSeries::DrawLinePlane(int32_t ValueIndex, TColor FillColor)
{
  TCanvas3D* C = Canvas();
  // A line height adds a front face of that many pixels below the line, and at the last point an
  // end face to close it. With an area drawn, the area already fills that space.
  if (FLineHeight != 0 && !FDrawArea) {
    C->PlaneWithZ(TPoint{IX, IY}, TPoint{OldX, OldY}, TPoint{OldX, OldY + FLineHeight}, TPoint{IX, IY + FLineHeight},
                  StartZ);
    if (ValueIndex == LastDisplayedIndex())
      C->RectangleZ(IX, IY, IY + FLineHeight, StartZ, EndZ);
  }
  // A ribbon rising more steeply than the depth slope shows its underside.
  const bool Dark = FDark3D && !C->SupportsFullRotation() && IX != OldX && tmpDark3DRatio != 0 &&
                    tmpDark3DRatio < double(OldY - IY) / double(IX - OldX);
  const auto Plane = [&] {
    // Reads the canvas brush at the moment it runs, so inside DarkFace it picks up the darkened
    // colour.
    FParent->SetBrushCanvas(C->Brush()->Color(), Brush(), Brush()->BackColor());
    TZuzBlendScope Blend;
    if (Transparency() > 0) {
      TRect R{0, 0, 0, 0};
      if (!C->SupportsAlpha()) {
        // The ribbon's four corners, projected, widened by the pen.
        const int32_t W = LinePen()->Width();
        // Turning the chart can make any of the four corners the outermost one, so all of them are
        // projected and enclosed.
        const TPoint P[4] = {C->Calculate3DPosition(OldX, OldY, StartZ - W), C->Calculate3DPosition(IX, IY, StartZ - W),
                             C->Calculate3DPosition(OldX, OldY, EndZ + W), C->Calculate3DPosition(IX, IY, EndZ + W)};
        R = TRect{P[0].X, P[0].Y, P[0].X, P[0].Y};
        for (const TPoint& Q : P)
          R = TRect{std::min(R.Left, Q.X), std::min(R.Top, Q.Y), std::max(R.Right, Q.X), std::max(R.Bottom, Q.Y)};
      }
      Blend.Begin(C, R, Transparency());
    }
    C->Plane3D(TPoint{OldX, OldY}, TPoint{IX, IY}, StartZ, EndZ);
    Blend.End();
  };
  // With a depth slope of 0.5, going from (0,100) to (100,20) gives 80 / 100 = 0.8 and is dark,
  // while going to (100,70) gives 0.3 and is not.
  if (Dark)
    DarkFace(FillColor, Plane);
  else
    Plane();
}

void TCustomSeries::DrawStairs(TColor FillColor)
{
  TCanvas3D* C = Canvas();
  const bool Forward = DrawValuesForward();
  const auto Tread = [&](int32_t Left, int32_t Top, int32_t Right) { C->RectangleY(Left, Top, Right, StartZ, EndZ); };
  const auto Side = [&](int32_t Left, int32_t Top, int32_t Bottom) { C->RectangleZ(Left, Top, Bottom, StartZ, EndZ); };
  if (YMandatory) {
    const auto Riser = [&](int32_t Left, int32_t Top, int32_t Bottom) {
      DarkFace(FillColor, [&] { Side(Left, Top, Bottom); });
    };
    // A normal step keeps the earlier point's value up to the later point. Going forward from
    // (10,50) to (20,30), the tread lies at 50 and the riser stands at 20. Backward the old point
    // is the later one, so the arguments trade places and the same two faces result.
    if (!FInvertedStairs) {
      if (Forward) {
        Tread(OldX, OldY, IX);
        Riser(IX, IY, OldY);
      } else {
        Tread(OldX, IY, IX);
        Riser(OldX, OldY, IY);
      }
    } else if (Forward) {
      Riser(OldX, OldY, IY);
      Tread(IX, IY, OldX);
    } else {
      Riser(IX, OldY, IY);
      Tread(OldX, OldY, IX);
    }
    return;
  }
  // Horizontal series: the riser runs along the value axis (horizontally).
  const auto Riser = [&](int32_t Left, int32_t Top, int32_t Right) {
    // For a horizontal series the planes swap roles: the change of value is the flat plane and
    // takes the dark colour, while the upright one follows the index axis.
    DarkFace(FillColor, [&] { Tread(Left, Top, Right); });
  };
  if (!FInvertedStairs) {
    if (Forward) {
      Side(OldX, OldY, IY);
      Riser(OldX, IY, IX);
    } else {
      Side(IX, OldY, IY);
      Riser(OldX, OldY, IX);
    }
  } else if (Forward) {
    // The value changes at the earlier point: first along the value axis.
    Riser(OldX, OldY, IX);
    Side(IX, OldY, IY);
  } else {
    Side(OldX, OldY, IY);
    Riser(OldX, IY, IX);
  }
}

// Fills the piece between the old and the current point down to their origins, then draws the line
// along its top. In 3D the end wall comes first. It relies on the old and current positions that
// DrawPoint has just limited.
void TCustomSeries::InternalDrawArea(int32_t ValueIndex, TColor AColor)
{
  TCanvas3D* C = Canvas();
  const bool ThreeD = Is3D();
  const bool Forward = DrawValuesForward();
  TColor Back = FAreaBrush->Color() == clDefault ? LineColor() : FAreaBrush->Color();
  // A graphic brush with equal front and back colours would show no contrast, so the back turns
  // white.
  if (FAreaBrush->HasGraphic() && Back == AColor)
    Back = clWhite;
  FParent->SetBrushCanvas(AColor, FAreaBrush.get(), Back);
  const auto Line = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    if (ThreeD)
      C->LineWithZ(X0, Y0, X1, Y1, StartZ);
    else
      C->Line(X0, Y0, X1, Y1);
  };
  TZuzBlendScope Blend;
  if (Transparency() > 0) {
    TRect R{0, 0, 0, 0};
    if (!C->SupportsAlpha()) {
      R = Normalized(OldX, std::min(OldY, OldBottomPos), IX, std::max(IY, BottomPos));
      if (ThreeD)
        R = C->CalcRect3D(R, StartZ);
    }
    Blend.Begin(C, R, Transparency());
  }
  if (ThreeD) {
    const bool NullBeside = TreatNulls() == tnDontPaint && ((ValueIndex + 1 < Count() && IsNull(ValueIndex + 1)) ||
                                                            (ValueIndex > 0 && IsNull(ValueIndex - 1)));
    // The side of an area is seen only where it ends: at the last point drawn, or next to a null
    // that leaves a gap. The wall goes through DarkFace, which changes the brush colour, so the
    // area brush is set up again afterwards.
    if (ValueIndex == LastDisplayedIndex() || NullBeside) {
      DarkFace(AColor, [&] {
        if (YMandatory)
          C->RectangleZ(IX, IY, BottomPos, StartZ, EndZ);
        else
          C->RectangleY(IX, IY, BottomPos, StartZ, EndZ);
      });
      FParent->SetBrushCanvas(AColor, FAreaBrush.get(), Back);
    }
  }
  const bool FullRotation = C->SupportsFullRotation();
  if (!FStairs) {
    // The corners run around the outline, from origin to point, point, and back to origin, so the
    // shape does not cross itself. For a horizontal series the origins are X positions.
    std::array<TPoint, 4> Q;
    if (YMandatory)
      Q = {TPoint{OldX, OldBottomPos}, TPoint{OldX, OldY}, TPoint{IX, IY}, TPoint{IX, BottomPos}};
    else
      Q = {TPoint{OldBottomPos, OldY}, TPoint{OldX, OldY}, TPoint{IX, IY}, TPoint{BottomPos, IY}};
    if (ThreeD) {
      const int32_t Rotation = FParent->View3DOptions()->Rotation();
      // Between 91 and 269 degrees the chart is seen from behind, so the visible face is the one
      // at EndZ.
      const int32_t Z = Rotation >= 91 && Rotation <= 269 ? EndZ : StartZ;
      C->PlaneWithZ(Q[0], Q[1], Q[2], Q[3], Z);
      if (FullRotation)
        C->PlaneWithZ(Q[0], Q[1], Q[2], Q[3], EndZ);
    } else
      C->Polygon(Q);
    const bool Hovered = PrepareHoverPen(ValueIndex - 1);
    if (Hovered || PenShown()) {
      if (!Hovered)
        C->AssignVisiblePen(LinePen());
      Line(OldX, OldY, IX, IY);
    }
  } else {
    // A step: the rectangle from the origin to the step's level.
    const int32_t Origin = FInvertedStairs ? BottomPos : OldBottomPos;
    TRect R;
    if (YMandatory) {
      // Comparing the two flags picks the level in either direction: the earlier point's for
      // normal stairs (OldY forward, IY backward) and the later point's for inverted ones (IY
      // forward, OldY backward).
      const int32_t Level = FInvertedStairs == Forward ? IY : OldY;
      R = Forward ? Normalized(OldX, Origin, IX + 1, Level) : Normalized(IX + 1, Origin, OldX, Level);
    } else {
      const int32_t Level = FInvertedStairs == Forward ? IX : OldX;
      R = Normalized(Origin, OldY + 1, Level + 1, IY);
    }
    if (ThreeD) {
      C->RectangleWithZ(R, StartZ);
      if (FullRotation)
        C->RectangleWithZ(R, EndZ);
    } else
      C->Rectangle(R);
    if (PenShown()) {
      C->AssignVisiblePen(LinePen());
      // The step's outline; a horizontal series draws it with X and Y
      // exchanged.
      const auto Seg = [&](int32_t A0, int32_t B0, int32_t A1, int32_t B1) {
        if (YMandatory)
          Line(A0, B0, A1, B1);
        else
          Line(B0, A0, B1, A1);
      };
      // Splits the old (OI, OV) and the current (CI, CV) point into index-axis and value-axis
      // pixels, so one set of rules below serves both orientations.
      const int32_t OI = YMandatory ? OldX : OldY, OV = YMandatory ? OldY : OldX;
      const int32_t CI = YMandatory ? IX : IY, CV = YMandatory ? IY : IX;
      if (!FInvertedStairs) {
        const int32_t TreadLevel = Forward ? OV : CV;
        Seg(OI, TreadLevel, CI, TreadLevel);
        if (ValueIndex < FLastVisibleIndex) {
          const int32_t At = Forward ? CI : OI;
          Seg(At, OV, At, CV);
        }
        // This step's rectangle starts at OI and can cover the riser drawn there with the piece
        // before, so that riser is drawn again from the level of point ValueIndex - 2. The test
        // keeps that index from going below the first point, and it fails when drawing backward,
        // where FirstDisplayedIndex() is the highest index.
        if (ValueIndex > FirstDisplayedIndex() + 1) {
          const int32_t Before = YMandatory ? CalcYPos(ValueIndex - 2) : CalcXPos(ValueIndex - 2);
          Seg(OI, OV, OI, Before);
        }
      } else {
        const int32_t TreadLevel = Forward ? CV : OV;
        Seg(OI, TreadLevel, CI, TreadLevel);
        if (ValueIndex > FFirstVisibleIndex + 1) {
          const int32_t At = Forward ? OI : CI;
          Seg(At, OV, At, CV);
        }
      }
    }
  }
  Blend.End();
}

void TCustomSeries::TryFixOverflowCoordinates(int32_t ValueIndex, int32_t& AX, int32_t& AY, int32_t& BX,
                                              int32_t& BY) const
{
  // Checked whenever any end is beyond the limit, so that no coordinate
  // ever reaches the canvas past it.
  const auto Outside = [](int64_t V) { return V < -MaxCoordinate || V > MaxCoordinate; };
  if (!Outside(AX) && !Outside(AY) && !Outside(BX) && !Outside(BY))
    return;
  // The edges of a step run parallel to the axes, so each coordinate can be limited by itself
  // without tilting them.
  if (FStairs) {
    AX = Limit(AX);
    AY = Limit(AY);
    BX = Limit(BX);
    BY = Limit(BY);
    return;
  }
  // An end beyond the limit along the index axis moves onto the limit, and
  // its value pixel is read off the segment there (between the point and
  // the one before it); while that is still beyond the limit the end moves
  // in to a third, so that the part drawn keeps the segment's slope.
  const TChartAxis* IndexAxis = YMandatory ? GetHorizAxis() : GetVertAxis();
  // PI is the pixel along the index axis and PV along the value axis. A PI of 100000 is first put
  // at 32767; as long as the value read there is still outside, 10922, 3640, 1213 and 404 are
  // tried in turn.
  const auto Fix = [&](int32_t& PI, int32_t& PV) {
    if (Outside(PI) && IndexAxis && ValueIndex > 0) {
      int32_t P = PI < 0 ? -MaxCoordinate : MaxCoordinate;
      int32_t V = PV;
      for (int32_t Try = 1; Try <= 5; ++Try) {
        V = CalcPosLeftRight(IndexAxis->CalcPosPoint(P), ValueIndex, ValueIndex - 1);
        // The fifth try ends the loop before P is divided again, so P and V still belong to the
        // same spot on the segment.
        if (!Outside(V) || Try == 5)
          break;
        P /= 3;
      }
      PI = P;
      PV = V;
    }
    // Catches what the search leaves: a value still too large, or an end that could not be moved
    // because there is no earlier point or no axis.
    PI = Limit(PI);
    PV = Limit(PV);
  };
  if (YMandatory) {
    Fix(AX, AY);
    Fix(BX, BY);
  } else {
    // A horizontal series has its index axis along Y, so the pairs are passed the other way round.
    Fix(AY, AX);
    Fix(BY, BX);
  }
}

void TCustomSeries::DrawHiddenValue(int32_t ValueIndex, double Value1, double Value2, int32_t Size, TChartAxis* Axis)
{
  TCanvas3D* C = Canvas();
  int32_t X = CalcXPos(ValueIndex), Y = CalcYPos(ValueIndex);
  const int32_t Shift = Size / 2;
  const double Low = std::min(Value1, Value2), High = std::max(Value1, Value2);
  double Previous = 0;
  if (Axis->Horizontal()) {
    // With Size 20 and Value1 at pixel 300 the point goes to 310, or to 290 on an inverted axis.
    // The vertical case uses the opposite signs because its pixels grow downward.
    X = Axis->CalcPosValue(Value1) + (Axis->Inverted() ? -Shift : Shift);
    // The first point has no predecessor. Low - 1 lies outside the break, so the test below does
    // not take it for a hidden point.
    Previous = ValueIndex > 0 ? XValue(ValueIndex - 1) : Low - 1;
  } else {
    Y = Axis->CalcPosValue(Value1) + (Axis->Inverted() ? Shift : -Shift);
    Previous = ValueIndex > 0 ? YValue(ValueIndex - 1) : Low - 1;
  }
  const bool PreviousNull = ValueIndex > 0 && IsNull(ValueIndex - 1);
  if (!(PreviousNull && TreatNulls() == tnDontPaint)) {
    // A segment between two hidden points is not drawn.
    if (Previous >= Low && Previous <= High)
      C->Pen()->SetStyle(psClear);
    else
      C->AssignVisiblePenColor(LinePen(), LineColor());
    C->MoveTo(OldX, OldY);
    C->LineTo(X, Y);
    // The line has just been drawn up to the previous point's centre, so that point's pointer is
    // drawn again on top of it.
    if (FPointer->Visible() && ValueIndex > 0)
      DrawPointer(OldX, OldY, PreviousNull ? C->Brush()->Color() : GetValueColor(ValueIndex - 1), ValueIndex - 1);
  }
  // Stored even when no segment was drawn, so the next one starts at the shifted position.
  OldX = X;
  OldY = Y;
}
