// The screen side of a map polygon: projecting its vertices (plain or on
// the globe), removing what lies behind the horizon, the visibility test,
// formatting, the drawing call for each view and render mode, and the hit
// test.
#include "chart/series/map/MapPolygon.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/map/MapSeries.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <limits>

namespace {
// A series that is not on a chart has no canvas; the callers test for null and then do without
// triangles or the 3D hit conversion.
TCanvas3D* MapCanvas(const TMapSeries* Map)
{
  return Map && Map->ParentChart() ? Map->ParentChart()->InternalCanvas() : nullptr;
}

bool MapView3D(const TMapSeries* Map) { return Map && Map->ParentChart() && Map->ParentChart()->View3D(); }
} // namespace

const std::vector<TPoint>& TZuzPolygon::GetPoints()
{
  // The projected points are kept until the cache is dropped, so drawing, shadows and hit tests in
  // one pass share a single projection.
  if (IPointsDone)
    return IPoints;
  const std::span<const double> X = VertexX();
  const std::span<const double> Y = VertexY();
  // A plain polygon counts as in front of the horizon. On the globe SpherePoints replaces this
  // value with the real depth.
  ZFar = 1;
  const bool Globe = ParentSeries && ParentSeries->RenderMode() == rm3D;
  if (ParentSeries) {
    TMapRenderOptions* RO = ParentSeries->RenderOptions();
    // The offsets go into the series' shared render options, so they hold for this polygon only.
    // They must be set before the projection below, or the previous polygon's offset would move
    // this one.
    RO->Prepare();
    CalcOffset(RO->IOffsetX, RO->IOffsetY);
  }
  if (Globe) {
    CheckSinCosTable();
    SpherePoints(X, Y);
    ICentroidDone = false;
  } else
    PlainPoints(X, Y);
  TCanvas3D* C = MapCanvas(ParentSeries);
  // Only a flat concave outline on a canvas that cannot fill one needs triangles. The globe is
  // drawn with other calls and never fills the triangle list.
  if (C && !C->SupportsConcave() && !Globe && IsConcave())
    Triangulate(C, X, Y);
  IPointsDone = true;
  return IPoints;
}

void TZuzPolygon::PlainPoints(std::span<const double> X, std::span<const double> Y)
{
  IPoints.resize(X.size());
  IPointDepths.clear();
  IPoints3D.clear();
  const TMapRenderOptions* RO = ParentSeries ? ParentSeries->RenderOptions() : nullptr;
  size_t I = 0;
  for (size_t J = 0; J < X.size(); ++J) {
    const TPoint P = RO ? RO->CalcPoint2D(X[J], Y[J]) : TPoint{};
    IPoints[I] = P;
    if (I == 0 || !(P == IPoints[I - 1]))
      ++I;
  }
  IPoints.resize(I);
}

void TZuzPolygon::SpherePoints(std::span<const double> X, std::span<const double> Y)
{
  const TMapRenderOptions* RO = ParentSeries->RenderOptions();
  // Both limits start beyond any real depth so that the first vertices replace them. ZNear is
  // raised only by depths of 0 or more, so it stays negative when nothing faces the viewer.
  ZNear = -std::numeric_limits<int32_t>::max();
  ZFar = std::numeric_limits<int32_t>::max();
  bool InFront = true;
  std::vector<size_t> Crossings;
  IPoints.resize(X.size());
  IPointDepths.resize(X.size());
  size_t I = 0;
  for (size_t J = 0; J < X.size(); ++J) {
    // A vertex without a position cannot be placed on the globe at all.
    if (!std::isfinite(X[J]) || !std::isfinite(Y[J]))
      continue;
    float Z = 0;
    const TPoint P = RO->CalcPoint(X[J], Y[J], Z);
    IPoints[I] = P;
    if (I != 0 && P == IPoints[I - 1])
      continue;
    // Each change of side is noted by its position in the compacted list. InFront starts true, so
    // the first entry always begins a hidden run, even when vertex 0 is already hidden.
    if (Z < 0 && InFront) {
      Crossings.push_back(I);
      InFront = false;
    } else if (Z >= 0 && !InFront) {
      Crossings.push_back(I);
      InFront = true;
    }
    // Depths are kept as whole numbers in steps of 1/10000, so a depth of 0.5 becomes 5000.
    const int32_t C = static_cast<int32_t>(Round(Z * 10000.0));
    IPointDepths[I] = C;
    ++I;
    if (C >= 0 && C > ZNear)
      ZNear = C;
    if (C < ZFar)
      ZFar = C;
  }
  IPoints.resize(I);
  IPointDepths.resize(I);
  // With no usable vertex the polygon is marked as hidden, which makes DrawGlobe and Clicked pass
  // over it.
  if (I == 0)
    ZFar = -1;
  // Only a polygon on both sides of the horizon is cut. One wholly behind keeps its points and its
  // negative ZFar, by which it is recognised later.
  if (ZFar < 0 && ZNear >= 0) {
    // Hidden runs go from entry 2k to entry 2k + 1 (or to the end); removed
    // from the last so that earlier positions stay valid.
    for (size_t K = (Crossings.size() + 1) / 2; K-- > 0;) {
      const size_t From = Crossings[2 * K];
      const size_t To = 2 * K + 1 < Crossings.size() ? Crossings[2 * K + 1] : IPoints.size();
      IPoints.erase(IPoints.begin() + static_cast<std::ptrdiff_t>(From),
                    IPoints.begin() + static_cast<std::ptrdiff_t>(To));
      IPointDepths.erase(IPointDepths.begin() + static_cast<std::ptrdiff_t>(From),
                         IPointDepths.begin() + static_cast<std::ptrdiff_t>(To));
    }
    // What is left counts as reaching just to the horizon, so the negative depth of the removed
    // vertices no longer hides the polygon.
    ZFar = 0;
  }
  // The globe in a 3D view: the front of the sphere (depth 1) lies at the
  // series' front, the horizon (depth 0) at its middle.
  IPoints3D.resize(IPoints.size());
  // With StartZ 0, EndZ 100 and MiddleZ 50, a point of depth 5000 lies at 50 - 25 = 25.
  const double HalfDepth = (ParentSeries->EndZ - ParentSeries->StartZ) * 0.5;
  for (size_t K = 0; K < IPoints.size(); ++K)
    IPoints3D[K] = TPoint3D{IPoints[K].X, IPoints[K].Y,
                            ParentSeries->MiddleZ - static_cast<int32_t>(Round(IPointDepths[K] / 10000.0 * HalfDepth))};
}

void TZuzPolygon::Triangulate(TCanvas3D* ACanvas, std::span<const double> X, std::span<const double> Y)
{
  // The triangles are kept in axis values, not pixels, so a zoom or scroll only projects them
  // again and skips the costly tessellation.
  if (ITriangles.empty())
    ITriangles = ACanvas->Tessellate(X, Y);
  ITrianglePoints3D.resize(ITriangles.size());
  const TMapRenderOptions* RO = ParentSeries->RenderOptions();
  for (size_t I = 0; I < ITriangles.size(); ++I) {
    const TPoint P = RO->CalcPoint2D(ITriangles[I]);
    ITrianglePoints3D[I] = TPoint3D{P.X, P.Y, 0};
  }
}

bool TZuzPolygon::Visible()
{
  // The answer is cached like the points; it depends on the axes and on the size on screen, so it
  // goes stale when either changes.
  if (IVisibleDone)
    return IVisible;
  IVisible = true;
  if (ParentSeries) {
    const TCustomAxisPanel* Chart = ParentSeries->ParentChart();
    // A minimum size replaces the axis range test instead of adding to it. Both width and height
    // must reach it; a polygon of a single point is exempt, having no size of its own.
    if (ParentSeries->MinSize > 0 && FPoints->Count() > 1) {
      const TRect R = Bounds();
      IVisible = R.Width() >= ParentSeries->MinSize && R.Height() >= ParentSeries->MinSize;
    } else if (Chart && Chart->ClipPoints() && ParentSeries->RenderMode() != rm3D) {
      const TChartAxis* H = ParentSeries->GetHorizAxis();
      const TChartAxis* V = ParentSeries->GetVertAxis();
      if (H && V) {
        // The range as drawn: offsets and rounding widen it past the ends set.
        const TRectF AxisRect{static_cast<float>(H->IMinimum), static_cast<float>(V->IMinimum),
                              static_cast<float>(H->IMaximum), static_cast<float>(V->IMaximum)};
        IVisible = ContainsRect(ValueBounds(), AxisRect);
      }
    }
  }
  IVisibleDone = true;
  return IVisible;
}

void TZuzPolygon::FormatCanvas(TCanvas3D* ACanvas, int32_t ValueIndex, bool CheckHover, TColor& AColor)
{
  TMapSeries* Map = ParentSeries;
  bool Hovered = false;
  // The polygon's own index is tried first, then that of its parent shape, so hovering over a
  // parent also highlights the shapes that belong to it.
  if (CheckHover)
    Hovered = Map->PrepareHoverPen(ValueIndex) || (ParentShape && Map->PrepareHoverPen(ParentShape->Index()));
  if (!Hovered) {
    // At fewer than 3 pixels wide, an outline on both sides would leave no room for the fill.
    if (Bounds().Width() < 3)
      ACanvas->Pen()->SetStyle(psClear);
    else {
      TZuzPen* P = FParentPen ? Map->Pen() : Pen();
      ACanvas->AssignVisiblePenColor(P, P->Color());
    }
  }
  AColor = Map->IsPainted(ValueIndex) ? Map->GetValueColor(ValueIndex) : clNone;
  // Without a colour the polygon is left unfilled, though the outline set above is still drawn.
  if (AColor == clNone) {
    ACanvas->Brush()->SetStyle(bsClear);
    return;
  }
  // A picture in the polygon's own brush wins even when the series' brush is in use; otherwise
  // FParentBrush decides between the two.
  TZuzBrush* Own = FPoints->Brush();
  if (Own->HasGraphic())
    ACanvas->AssignBrush(Own, AColor, Own->Color());
  else if (FParentBrush) {
    const TColor C = Map->Brush()->Color();
    // The colour comes from the value and the top byte from the series' brush: 0x00112233 with
    // 0x80445566 gives 0x80112233. With clDefault the value's colour is used whole, since the
    // default marker has no top byte to lend.
    const TColor Fill = C == clDefault ? AColor : static_cast<TColor>((AColor & 0xFFFFFF) | (C & 0xFF000000));
    ACanvas->AssignBrush(Map->Brush(), Fill, C);
  } else
    ACanvas->AssignBrush(Own, AColor, Own->Color());
}

void TZuzPolygon::Draw(TCanvas3D* ACanvas, int32_t ValueIndex, bool CheckHover)
{
  if (!ParentSeries || !FPoints->Active() || FPoints->Count() == 0 || !Visible())
    return;
  // Unless the series reuses triangles between drawings, the canvas's cached copy is dropped so
  // that DrawTriangles hands over the current ones.
  if (!ParentSeries->Reuse3D)
    ITriangleCached.reset();
  const bool Entity = ACanvas->SupportsID || Transform;
  if (Entity) {
    String Name = Text();
    if (Name.isEmpty())
      Name = QStringLiteral("Item ") + QString::number(Index());
    if (Transform) {
      const TRect B = Bounds();
      // The transform works about the middle of the polygon, so it is set again at each drawing:
      // left 10 and right 20 give 15.
      Transform->Origin = TPoint3DFloat{(B.Left + B.Right) * 0.5f, (B.Top + B.Bottom) * 0.5f, 0};
    }
    ACanvas->BeginEntity(Name, nullptr, Transform.get());
  }
  TColor AColor = clNone;
  FormatCanvas(ACanvas, ValueIndex, CheckHover, AColor);
  // DoDraw reads the cached points directly and never projects, so they must be ready here.
  GetPoints();
  DoDraw(ACanvas, ValueIndex, AColor, FTransparency);
  if (Entity)
    ACanvas->EndEntity();
}

void TZuzPolygon::DrawTriangles(TCanvas3D* ACanvas, int32_t Z)
{
  // The same triangles serve the fill and the shadow at different depths, so the depth is written
  // at each call. GetPoints must have run first, as it fills the list.
  for (TPoint3D& P : ITrianglePoints3D)
    P.z = Z;
  ACanvas->Triangles(ITrianglePoints3D, ParentSeries->Reuse3D, ITriangleCached);
}

void TZuzPolygon::DoDraw(TCanvas3D* ACanvas, int32_t ValueIndex, TColor AColor, uint8_t ATransparency)
{
  TMapSeries* Map = ParentSeries;
  if (IPoints.empty())
    return;
  const bool Is3D = MapView3D(Map);
  const bool Globe = Map->RenderMode() == rm3D;
  // rm2D lies at the middle of the series; the other modes take the value's own depth, and only in
  // a 3D view.
  int32_t Z = 0;
  if (Map->RenderMode() == rm2D)
    Z = Map->MiddleZ;
  else if (Is3D)
    Z = Map->CalcZPos(ValueIndex);
  std::unique_ptr<TZuzBlend> Blend;
  if (ATransparency > 0) {
    TRect R{};
    // The area is worked out only for a canvas without alpha; otherwise an empty rectangle is
    // passed.
    if (!ACanvas->SupportsAlpha())
      R = Is3D ? PolygonBounds(std::span<const TPoint>(ACanvas->Calc3DPoints(IPoints, Z))) : Bounds();
    Blend = ACanvas->BeginBlending(R, ATransparency);
  }
  const bool PenVisible = ACanvas->Pen()->Style() != psClear;
  const bool Simple = ACanvas->SupportsConcave() || !IsConcave();
  // A polygon of one point, or one shrunk to a single pixel, has no area to fill and is shown with
  // the series' pointer.
  if (FPoints->Count() == 1 || IPoints.size() == 1)
    Map->Pointer()->Draw(IPoints[0].X, IPoints[0].Y, AColor, Map->Pointer()->Style());
  else if (Is3D && Globe) {
    if (IsConcave())
      ACanvas->Polygon3DConcave(std::span<const TPoint3D>(IPoints3D), false);
    else
      ACanvas->Polygon3D(IPoints3D);
  } else if (Is3D) {
    if (!FClosed) {
      if (PenVisible)
        ACanvas->Polyline(IPoints, Z);
    } else if (Simple)
      ACanvas->PolygonWithZ(IPoints, Z);
    else {
      // The triangles give only the fill, so the outline is drawn over them as a separate line.
      DrawTriangles(ACanvas, Z);
      if (PenVisible)
        ACanvas->Polyline(IPoints, Z);
    }
  } else if (!FClosed) {
    if (PenVisible)
      ACanvas->Polyline(std::span<const TPoint>(IPoints));
  } else if (Simple)
    ACanvas->Polygon(IPoints);
  else {
    // On the globe GetPoints makes no triangles, so the concave outline goes to the canvas whole.
    if (Globe)
      ACanvas->PolygonConcave(std::span<const TPoint>(IPoints));
    else
      DrawTriangles(ACanvas, 0);
    if (PenVisible)
      ACanvas->Polyline(std::span<const TPoint>(IPoints));
  }
  if (Blend)
    ACanvas->EndBlending(std::move(Blend));
}

bool TZuzPolygon::Clicked(int32_t ValueIndex, int32_t X, int32_t Y)
{
  if (!ParentSeries || !FPoints->Active() || !Visible())
    return false;
  GetPoints();
  // A polygon wholly behind the horizon still has its points, which would otherwise answer for the
  // visible side.
  if (ParentSeries->RenderMode() == rm3D && ZFar < 0)
    return false;
  TPoint P{X, Y};
  // In a 3D view the mouse position is first taken back to the plane in which the polygon lies,
  // because the points are stored without the view's rotation.
  if (TCanvas3D* C = MapCanvas(ParentSeries); C && MapView3D(ParentSeries))
    C->Calculate2DPosition(P.X, P.Y, ParentSeries->CalcZPos(ValueIndex));
  // A single point has no inside, so its rectangle is tested, with all four edges counting as
  // hits.
  if (FPoints->Count() == 1) {
    const TRect R = PointRect();
    if (P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom)
      return true;
  }
  return PointInPolygon(P, std::span<const TPoint>(IPoints));
}
