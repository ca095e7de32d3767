// The truncated pyramid, shared by every canvas: built from floating
// projected points and drawn with PolygonFloat, hidden walls skipped by the
// turn of their corners.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"

// Draws a truncated pyramid as up to six flat faces, painted in a fixed order with no depth test.
// Each corner is projected to device space first, so the wall tests and PolygonFloat work on
// projected points. The covers skip the turn test and rely on painting order alone.
void TCanvas3D::PyramidTrunc(const TRectF& R, double StartZ, double EndZ, double TruncX, double TruncZ, bool TopCover,
                             bool BottomCover)
{
  // TruncX and TruncZ are half sizes of the top around this centre: Left 10, Right 50 and TruncX 5
  // give a top from 25 to 35.
  const double XM = (R.Left + R.Right) * 0.5, ZM = (StartZ + EndZ) * 0.5;
  const bool Down = R.Bottom >= R.Top;
  auto Pf = [this](double X, double Y, double Z) {
    TPointFloat P{static_cast<float>(X), static_cast<float>(Y)};
    Calculate3DPosition(P, static_cast<float>(Z));
    return P;
  };
  auto Face = [this](const TPointFloat& A, const TPointFloat& B, const TPointFloat& C, const TPointFloat& D) {
    const TPointFloat P[4] = {A, B, C, D};
    PolygonFloat(P);
  };
  auto BottomFace = [&] {
    if (BottomCover)
      Face(Pf(R.Left, R.Bottom, StartZ), Pf(R.Right, R.Bottom, StartZ), Pf(R.Right, R.Bottom, EndZ),
           Pf(R.Left, R.Bottom, EndZ));
  };
  auto TopFace = [&] {
    // With TruncX 0 the top has no width, so there is no cover to fill.
    if (TopCover && TruncX != 0)
      Face(Pf(XM - TruncX, R.Top, ZM - TruncZ), Pf(XM + TruncX, R.Top, ZM - TruncZ),
           Pf(XM + TruncX, R.Top, ZM + TruncZ), Pf(XM - TruncX, R.Top, ZM + TruncZ));
  };
  auto PyramidFrontWall = [&](bool Flip, double ZBase, double ZTop) {
    const TPointFloat P0 = Pf(XM - TruncX, R.Top, ZTop), P1 = Pf(XM + TruncX, R.Top, ZTop);
    const TPointFloat P2 = Pf(R.Right, R.Bottom, ZBase), P3 = Pf(R.Left, R.Bottom, ZBase);
    bool Visible = ZuzCull(P1, P2, P3);
    if (Flip)
      Visible = !Visible;
    // A top edge below the base mirrors the corner order, which reverses the turn.
    if (!Down)
      Visible = !Visible;
    if (Visible)
      Face(P0, P1, P2, P3);
  };
  auto PyramidSideWall = [&](bool Flip, double XTop, double XBase) {
    const TPointFloat P0 = Pf(XTop, R.Top, ZM - TruncZ), P1 = Pf(XTop, R.Top, ZM + TruncZ);
    const TPointFloat P2 = Pf(XBase, R.Bottom, EndZ), P3 = Pf(XBase, R.Bottom, StartZ);
    bool Visible = ZuzCull(P3, P2, P1);
    // The corners are passed in the opposite turn to the front wall's, so here the unflipped call
    // negates.
    if (!Flip)
      Visible = !Visible;
    if (!Down)
      Visible = !Visible;
    if (Visible)
      Face(P0, P1, P2, P3);
  };
  const bool BottomFirst = R.Bottom > R.Top;
  // The cover painted first can be overdrawn by the walls; the last one lies over them.
  if (BottomFirst)
    BottomFace();
  else
    TopFace();
  // Without depth or top width the shape is one triangle, so a single wall is enough.
  if (TruncX == 0 && StartZ == EndZ) {
    PyramidFrontWall(false, EndZ, ZM + TruncZ);
  } else {
    PyramidFrontWall(true, EndZ, ZM + TruncZ);
    PyramidSideWall(true, XM - TruncX, R.Left);
    PyramidFrontWall(false, StartZ, ZM - TruncZ);
    PyramidSideWall(false, XM + TruncX, R.Right);
  }
  if (BottomFirst)
    TopFace();
  else
    BottomFace();
}
