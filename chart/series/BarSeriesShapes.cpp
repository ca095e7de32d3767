// The fifteen bar shapes, the lines across bars at the value axis' ticks
// and the hit test, for both kinds at once. A bar is described across (the
// category axis: Left..Right of a vertical bar, Top..Bottom of a
// horizontal one) and along (the value axis); BarPoint turns that into
// pixels. The value grows towards smaller pixels on a vertical axis and
// towards larger ones on a horizontal axis.
#include "chart/series/BarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzGeometry.h"

#include <algorithm>
#include <vector>

namespace {
// Groups the styles whose tick lines run over the bar's full breadth. bsRoundRectangle belongs
// here too: the rounding of its corners does not shorten the lines.
bool IsRectangular(TBarStyle S)
{
  return S == bsRectangle || S == bsRectGradient || S == bsBevel || S == bsRoundRectangle;
}

// PointInPolygon takes the index of the last corner, not their number, hence the minus one: four
// corners give 3.
bool InPolygon(const TPoint& P, const std::vector<TPoint>& Points)
{
  return PointInPolygon(P, Points, static_cast<int32_t>(Points.size()) - 1);
}
} // namespace

void TCustomBarSeries::DrawBarShape(TBarStyle Style, int32_t StartPos, int32_t EndPos)
{
  TCanvas3D* C = Canvas();
  const TRect& R = FBarBounds;
  const bool V = Vertical();
  // Mid and Width are whole pixels: edges 10 and 31 give Mid 20 and Width 21.
  const int32_t A0 = V ? R.Left : R.Top, A1 = V ? R.Right : R.Bottom, Mid = (A0 + A1) / 2, Width = A1 - A0;
  // These are ends by value, not by pixel. A vertical bar from StartPos 40 to EndPos 200 has High
  // = 40 and Low = 200; a horizontal one with the same ends has High = 200 and Low = 40.
  const int32_t Low = V ? EndPos : StartPos, High = V ? StartPos : EndPos;
  // The box from one value-axis end to the other, as the solids take it.
  const auto Box = [&](int32_t From, int32_t To) { return V ? TRect{A0, From, A1, To} : TRect{From, A0, To, A1}; };
  const bool Inverted = Style == bsInvPyramid || Style == bsInvCone || Style == bsInvArrow;
  // For the inverted styles the two ends are swapped on purpose, so a vertical bar from 40 to 200
  // gets Top 200 and Bottom 40. Pyramid and Cone receive nothing else that tells them the tip
  // points the other way, so this rectangle must not be normalised.
  const TRect Solid = Inverted ? Box(EndPos, StartPos) : Box(StartPos, EndPos);
  const TPoint ArrowFrom = BarPoint(Mid, Inverted ? High : Low), ArrowTo = BarPoint(Mid, Inverted ? Low : High);
  if (Is3D()) {
    switch (Style) {
    case bsRectangle:
    case bsRectGradient:
    case bsBevel:
    case bsRoundRectangle:
      C->Cube(Solid.Left, Solid.Right, Solid.Top, Solid.Bottom, StartZ, EndZ, FDark3D,
              Style == bsRoundRectangle ? FRoundSize : 0);
      break;
    case bsPyramid:
    case bsInvPyramid:
      C->Pyramid(V, Solid.Left, Solid.Top, Solid.Right, Solid.Bottom, StartZ, EndZ, FDark3D);
      break;
    case bsCone:
    case bsInvCone:
      C->Cone(V, Solid.Left, Solid.Top, Solid.Right, Solid.Bottom, StartZ, EndZ, FDark3D, FConePercent);
      break;
    case bsCilinder:
      C->Cylinder(V, R.Left, R.Top, R.Right, R.Bottom, StartZ, EndZ, FDark3D);
      break;
    case bsSlantCube: {
      // CylinderSides lives outside this method and also shapes the real cylinders. It has to be
      // put back after the call, or later ones would be drawn with four sides too.
      const int32_t Old = CylinderSides;
      CylinderSides = 4;
      C->Cylinder(V, R.Left, R.Top, R.Right, R.Bottom, StartZ, EndZ, FDark3D);
      CylinderSides = Old;
      break;
    }
    case bsEllipse:
      // Even in 3D the ellipse is a flat figure, placed halfway into the bar's depth.
      C->EllipseWithZ(R.Left, R.Top, R.Right, R.Bottom, MiddleZ);
      break;
    case bsArrow:
    case bsInvArrow:
      // The 50 and the two sizes, full and half breadth, are the ones InternalClicked gives to
      // GetArrowPoints. Change them together, or clicks stop matching the drawn arrow.
      C->Arrow(true, ArrowFrom, ArrowTo, Width, Width / 2, StartZ, EndZ, 50);
      break;
    case bsDiamond:
      C->Diamond(Solid.Left, Solid.Top, Solid.Right, Solid.Bottom, StartZ, EndZ);
      break;
    case bsCustom:
      break;
    }
    return;
  }
  switch (Style) {
  case bsRectangle:
  case bsRectGradient:
  case bsBevel:
  case bsCilinder:
    BarRectangle(NormalBarColor, R, false);
    break;
  case bsRoundRectangle:
    BarRectangle(NormalBarColor, R, true);
    break;
  case bsSlantCube:
    BarRectangle(NormalBarColor, R, false);
    // Drawn after the rectangle so that it lies on top: a centre line along the value axis,
    // standing for the edge between two slanted sides.
    C->Line(BarPoint(Mid, V ? R.Top : R.Left), BarPoint(Mid, V ? R.Bottom : R.Right));
    break;
  case bsPyramid:
  case bsCone:
  case bsInvPyramid:
  case bsInvCone: {
    // Flat pyramids and cones are the same triangle. With A0 = 10, A1 = 30, High = 40 and Low =
    // 200, a vertical bar gets (10,200), (20,40), (30,200); the inverted styles exchange 40 and
    // 200.
    const int32_t Base = Inverted ? High : Low, Apex = Inverted ? Low : High;
    const TPoint P[3] = {BarPoint(A0, Base), BarPoint(Mid, Apex), BarPoint(A1, Base)};
    C->Polygon(P);
    break;
  }
  case bsEllipse:
    C->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
    break;
  case bsArrow:
  case bsInvArrow:
    C->Arrow(true, ArrowFrom, ArrowTo, Width, Width / 2, MiddleZ);
    break;
  case bsDiamond:
    C->Diamond(Solid.Left, Solid.Top, Solid.Right, Solid.Bottom, StartZ, EndZ);
    break;
  case bsCustom:
    break;
  }
}

// Pos is a pixel on the value axis, and the lines are fitted to the bar in FBarBounds, so that
// must describe the right bar beforehand. Styles without a branch here, bsInvArrow among them, get
// no line.
void TCustomBarSeries::DrawTickLine(int32_t Pos, TBarStyle Style)
{
  TCanvas3D* C = Canvas();
  const TRect& R = FBarBounds;
  const bool V = Vertical();
  const int32_t A0 = V ? R.Left : R.Top, A1 = V ? R.Right : R.Bottom;
  const auto Across = [&](int32_t From, int32_t To, int32_t Z) {
    if (V)
      C->HorizLine3D(From, To, Pos, Z);
    else
      C->VertLine3D(Pos, From, To, Z);
  };
  if (IsRectangular(Style)) {
    // The line lies on the StartZ face; with an inverted rotation in 3D it moves to the EndZ face.
    Across(A0, A1, Is3D() && FParent->InvertedRotation ? EndZ : StartZ);
    if (!Is3D())
      return;
    // The depth line on the side face that shows: the right (top) one,
    // else the left (bottom) one.
    if (const int32_t Edge = DepthTickEdge(); Edge >= 0) {
      // Edge 0 means right or top. Pixels grow downwards, so the top of a horizontal bar is its
      // smaller edge A0, while the right of a vertical one is its larger edge A1.
      const TPoint P = BarPoint(Edge == 0 ? (V ? A1 : A0) : (V ? A0 : A1), Pos);
      C->ZLine3D(P.X, P.Y, StartZ, EndZ);
    }
  } else if (Style == bsCilinder) {
    if (!Is3D() || FParent->View3DOptions()->Orthogonal())
      DrawCylinderTicks(Pos);
  } else if (Style == bsArrow) {
    // A quarter is left out on both sides, so the line covers the middle half: a bar from 0 to 40
    // gets it from 10 to 30.
    const int32_t W = (A1 - A0) / 4;
    Across(A0 + W, A1 - W, MiddleZ);
  }
}

// Works out the bar's place from ValueIndex instead of reading FBarBounds, then tests P against
// the outline of the style.
bool TCustomBarSeries::InternalClicked(int32_t ValueIndex, const TPoint& P)
{
  const bool V = Vertical();
  const int32_t X = CalcCategoryPos(ValueIndex), X1 = X + IBarSize, MidX = X + IBarSize / 2;
  const bool In3D = Is3D();
  const int32_t PAcross = V ? P.X : P.Y, PAlong = V ? P.Y : P.X;
  // Only valid in 2D, since a projected bar can reach outside X..X1. The last test of this method
  // relies on it and checks the other direction alone.
  if (!In3D && (PAcross < X || PAcross > X1))
    return false;
  const int32_t E0 = CalcValueEndPos(ValueIndex), E1 = GetOriginPos(ValueIndex);
  // The value end may lie on either side of the origin, so the two are sorted by pixel first and
  // then named by value: ends 260 and 200 on a vertical axis give High = 200 and Low = 260.
  const int32_t Lo = std::min(E0, E1), Hi = std::max(E0, E1);
  const int32_t High = V ? Lo : Hi, Low = V ? Hi : Lo;
  TCanvas3D* C = Canvas();
  const auto At = [&](int32_t Across, int32_t Along, int32_t Z) {
    const TPoint Q = BarPoint(Across, Along);
    return In3D ? C->Calculate3DPosition(Q, Z) : Q;
  };
  // The hit test follows BarStyle, not the per-point style event.
  switch (FBarStyle) {
  case bsPyramid:
  case bsCone:
  case bsInvPyramid:
  case bsInvCone: {
    const bool Up = FBarStyle == bsPyramid || FBarStyle == bsCone;
    const int32_t Apex = Up ? High : Low, Base = Up ? Low : High;
    if (!In3D)
      return V ? PointInTriangle(P, X, X1, Base, Apex) : PointInHorizTriangle(P, X, X1, Base, Apex);
    // In 3D the outline is the front triangle after projection, with its base at StartZ and its
    // tip halfway into the depth.
    return InPolygon(P, {At(X, Base, StartZ), At(MidX, Apex, MiddleZ), At(X1, Base, StartZ)});
  }
  case bsDiamond: {
    const int32_t MidV = (Lo + Hi) / 2;
    // The corners must go round the outline in turn; listing the two ends first and then the two
    // sides would make the polygon cross itself.
    return InPolygon(P, {At(MidX, Lo, StartZ), At(X1, MidV, StartZ), At(MidX, Hi, StartZ), At(X, MidV, StartZ)});
  }
  case bsArrow:
  case bsInvArrow: {
    const bool Inv = FBarStyle == bsInvArrow;
    const TPoint From = BarPoint(MidX, Inv ? High : Low), To = BarPoint(MidX, Inv ? Low : High);
    return InPolygon(P, C->GetArrowPoints(50, From, To, IBarSize, IBarSize / 2, In3D ? MiddleZ : 0));
  }
  // Takes the box-like styles, the cylinder, bsEllipse and bsCustom. In 3D they are all tested
  // against the hull of the projected box, so the ellipse test below applies to 2D only.
  default: {
    const TRect Box = V ? TRect{X, Lo, X1, Hi} : TRect{Lo, X, Hi, X1};
    if (In3D)
      return InPolygon(P, C->CubeHull(Box, StartZ, EndZ));
    if (FBarStyle == bsEllipse)
      return PointInEllipse(P, Box);
    return PAlong >= Lo && PAlong <= Hi;
  }
  }
}
