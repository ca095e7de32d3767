/*
 * Locates, colours and paints single surface cells, and finds the point or cell under a screen
 * position. PrepareCalcPos must fetch the axes, and CellsOrientation the neighbour steps, before a
 * cell is drawn. FourGridIndex then leaves the cell's corners in ValueIndex0 to ValueIndex3 and
 * Points, which the painting and hit-test code read. Changes to values, scale or canvas objects
 * drop the cached whole surface.
 */
#include "chart/series/surface/SurfaceSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <cstdlib>

namespace {
using Surf = TSurfaceSeries;
[[maybe_unused]] const TClassInfo& SurfaceSeriesClass =
    PublishClass<Surf>("TSurfaceSeries", "TCustom3DGridSeries",
                       {
                           PropObj("Brush", &Surf::Brush, &Surf::SetBrush),
                           PropBool("DotFrame", &Surf::DotFrame, &Surf::SetDotFrame, false),
                           PropBool("FastBrush", &Surf::FastBrush, &Surf::SetFastBrush, false),
                           PropBool("HideCells", &Surf::HideCells, &Surf::SetHideCells, true),
                           PropObj("Pen", &Surf::Pen, &Surf::SetPen),
                           PropObj("SideBrush", &Surf::SideBrush, &Surf::SetSideBrush),
                           PropObj("SideLines", &Surf::SideLines, &Surf::SetSideLines),
                           PropBool("SmoothPalette", &Surf::SmoothPalette, &Surf::SetSmoothPalette, false),
                           PropBool("WireFrame", &Surf::WireFrame, &Surf::SetWireFrame, false),
                       });
} // namespace

TSurfaceSeries::TSurfaceSeries(TComponent* AOwner) : TCustom3DGridSeries(AOwner)
{
  INextXCell = -1;
  INextZCell = -1;
  // The qualified call bypasses this class's CanvasChanged, so a change to the side brush, side
  // lines or water lines does not itself drop ICachedSurface.
  const TNotifyEvent Changed = [this](TObject* Sender) { TCustom3DGridSeries::CanvasChanged(Sender); };
  FSideBrush = std::make_unique<TZuzBrush>(Changed);
  FSideBrush->SetStyle(bsClear);
  FSideBrush->StyleAlwaysStored = true;
  FSideLines = std::make_unique<TZuzHiddenPen>(Changed);
  FWaterLines = std::make_unique<TZuzPen>(Changed);
  // The hover starts hidden and round; a file keeps a user's other choice.
  TZuzHover* Hover = Selected()->Hover();
  Hover->SetVisible(false);
  Hover->DefaultVisible = false;
  Hover->SetShapeStyle(fosEllipse);
}

// Defined here because the header only forward-declares the held classes, and unique_ptr needs
// their full types to delete them.
TSurfaceSeries::~TSurfaceSeries() = default;

String TSurfaceSeries::ClassName() const { return QStringLiteral("TSurfaceSeries"); }

String TSurfaceSeries::GetEditorClass() const { return QStringLiteral("TSurfaceSeriesEditor"); }

void TSurfaceSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSurfaceSeries*>(Source)) {
    FHideCells = S->FHideCells;
    // A surface source switches water-fall off here, whatever its own setting.
    FWaterFall = false;
  }
  TCustom3DGridSeries::Assign(Source);
}

void TSurfaceSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TSurfaceSeries*>(Source)) {
    // The fields are copied directly, so the two frame flags arrive as a pair and the setters'
    // effect on the pen is skipped. The brush and pens are copied into this series' own objects.
    FDotFrame = S->FDotFrame;
    FSideBrush->Assign(S->FSideBrush.get());
    FSideLines->Assign(S->FSideLines.get());
    FSmoothPalette = S->FSmoothPalette;
    FWaterLines->Assign(S->FWaterLines.get());
    FWireFrame = S->FWireFrame;
  }
  TCustom3DGridSeries::AssignFormatting(Source);
}

void TSurfaceSeries::FreeCached() { ICachedSurface.reset(); }

void TSurfaceSeries::CanvasChanged(TObject* Sender)
{
  TCustom3DGridSeries::CanvasChanged(Sender);
  FreeCached();
}

void TSurfaceSeries::ChangedAxisScale()
{
  TCustom3DGridSeries::ChangedAxisScale();
  // Cached vertices hold scaled axis positions, so a new scale makes them stale.
  FreeCached();
}

void TSurfaceSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
  FreeCached();
}

void TSurfaceSeries::DoBeforeDrawValues()
{
  TCustom3DGridSeries::DoBeforeDrawValues();
  // Vertices are in pixels, so a moved or resized axis rectangle also outdates the cache.
  if (AxisRectChanged())
    FreeCached();
}

// ---------------------------------------------------------------------------
// Gallery

void TSurfaceSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DGridSeries::CreateSubGallery(AddSubChart);
  // The order of these four entries must match indexes 2 to 5 in SetSubGallery; the base class
  // answers for the indexes below.
  AddSubChart(ZuzMsg_WireFrame);
  AddSubChart(ZuzMsg_DotFrame);
  AddSubChart(ZuzMsg_Sides);
  AddSubChart(ZuzMsg_NoBorder);
}

void TSurfaceSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TSurfaceSeries*>(ASeries);
  if (!S || Index < 2 || Index > 5) {
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 2:
    S->SetWireFrame(true);
    break;
  case 3:
    S->SetDotFrame(true);
    break;
  case 4:
    // A side brush that is not clear is enough for ShouldDrawSides to have the sides drawn.
    S->SideBrush()->SetStyle(bsSolid);
    break;
  default:
    S->Pen()->SetVisible(false);
    break;
  }
}

void TSurfaceSeries::PrepareForGallery()
{
  TCustom3DGridSeries::PrepareForGallery();
  IInGallery = true;
  CreateValues(10, 10);
}

// ---------------------------------------------------------------------------
// Geometry

TCanvas3D* TSurfaceSeries::Canvas() const { return FParent->InternalCanvas(); }

// Must run before CalcPointPos, which uses these axes unchecked. FParent must be set; drawing and
// hit tests test it first.
void TSurfaceSeries::PrepareCalcPos()
{
  ICalcX = GetHorizAxis();
  ICalcY = GetVertAxis();
  ICalcZ = FParent->DepthAxis();
}

TPoint TSurfaceSeries::CalcPointPos(int32_t Index) const
{
  const double V = IPlanView ? GetZValue(Index) : YValue(Index);
  return TPoint{ICalcX->CalcXPosValue(XValue(Index)), ICalcY->CalcYPosValue(V)};
}

bool TSurfaceSeries::FourGridIndex(int32_t X, int32_t Z)
{
  // On success this has filled ValueIndex0 to ValueIndex3. On failure Points still holds the
  // previous cell, so callers must test the result.
  if (!ExistFourGridIndex(X, Z))
    return false;
  Points[0] = CalcPointPos(ValueIndex0);
  Points[1] = CalcPointPos(ValueIndex1);
  Points[2] = CalcPointPos(ValueIndex2);
  Points[3] = CalcPointPos(ValueIndex3);
  return true;
}

// Cells pair a row with its neighbour, so one row is left out as a start: with 5 rows the loop
// runs 5 to 2 stepping down, or 1 to 4 when back-faced. Water-fall draws a profile per row and so
// extends the end by one, reaching row 1 or row 5. Columns are always paired: 2 to the last
// looking left, or the last but one down to 1 looking right.
TCellsOrientation TSurfaceSeries::CellsOrientation()
{
  const int32_t WF = FWaterFall ? 1 : 0;
  TCellsOrientation O;
  if (BackFaced()) {
    INextZCell = 1;
    O.InitZ = 1;
    O.EndZ = NumZValues() + WF;
    O.IncZ = 1;
  } else {
    INextZCell = -1;
    O.InitZ = NumZValues();
    O.EndZ = 1 - WF;
    O.IncZ = -1;
  }
  if (DrawValuesForward()) {
    INextXCell = -1;
    O.InitX = 2;
    O.EndX = NumXValues() + 1;
    O.IncX = 1;
  } else {
    INextXCell = 1;
    O.InitX = NumXValues() - 1;
    O.EndX = 0;
    O.IncX = -1;
  }
  return O;
}

void TSurfaceSeries::PointsTo2D(int32_t Z0, int32_t Z1, TFourPoints& P) const
{
  TCanvas3D* C = Canvas();
  // Corners 0 and 1 lie in the cell's own row, 2 and 3 in the neighbouring one, hence one depth
  // per pair.
  P[0] = C->Calculate3DPosition(Points[0].X, Points[0].Y, Z0);
  P[1] = C->Calculate3DPosition(Points[1].X, Points[1].Y, Z0);
  P[2] = C->Calculate3DPosition(Points[2].X, Points[2].Y, Z1);
  P[3] = C->Calculate3DPosition(Points[3].X, Points[3].Y, Z1);
}

void TSurfaceSeries::PrepareFastBrush()
{
  if (IsFastBrush)
    IsFastBrush = Canvas()->CheckFastBrush();
  // Null whenever the fast brush is off or refused, which sends SetBrushColor to the canvas brush.
  CanvasDC = IsFastBrush ? Canvas()->Handle() : nullptr;
}

void TSurfaceSeries::SetBrushColor(TColor Color)
{
  if (IsFastBrush && CanvasDC && ZuzSetDCBrushColor) {
    ZuzSetDCBrushColor(CanvasDC, Color);
    return;
  }
  TZuzBrush* B = Canvas()->Brush();
  // A clear brush is left alone, as wire and dot frames rely on it. The colour comparison avoids
  // needless brush changes between cells of equal colour.
  if (B->Style() != bsClear && B->Color() != Color)
    B->SetColor(Color);
}

void TSurfaceSeries::DrawSidePortion(TFourPoints& P, int32_t Z0, int32_t Z1) { Canvas()->PlaneFour3D(P, Z0, Z1); }

void TSurfaceSeries::DrawBlendedPolygon(std::span<const TPoint> P)
{
  TCanvas3D* C = Canvas();
  // Blending was begun with an empty rectangle, so each polygon supplies its own bounds, and must
  // do so before it is painted.
  if (IBlender && !C->SupportsAlpha())
    IBlender->SetRectangle(PolygonBounds(P));
  C->Polygon(P);
  if (IBlender)
    IBlender->DoBlend(Transparency());
}

// ---------------------------------------------------------------------------
// One cell

void TSurfaceSeries::DrawValue(int32_t ValueIndex)
{
  // The X and Z values serve as grid coordinates after rounding, so 2.6 addresses column 3.
  DrawCell(static_cast<int32_t>(RoundFloat(XValue(ValueIndex))),
           static_cast<int32_t>(RoundFloat(ZValues()->GetValue(ValueIndex))));
}

void TSurfaceSeries::DrawCell(int32_t X, int32_t Z)
{
  if (FWaterFall) {
    ValueIndex0 = GridIndexAt(X, Z);
    ValueIndex1 = GridIndexAt(X + INextXCell, Z);
    if (ValueIndex0 < 0 || ValueIndex1 < 0)
      return;
    // A profile has a single row; repeating its two points as corners 2 and 3 lets the colour and
    // dot code below work on four corners as usual.
    ValueIndex3 = ValueIndex0;
    ValueIndex2 = ValueIndex1;
    Points[0] = CalcPointPos(ValueIndex0);
    Points[1] = CalcPointPos(ValueIndex1);
    Points[3] = Points[0];
    Points[2] = Points[1];
  } else if (!FourGridIndex(X, Z))
    return;

  // The corner at the lower grid column and the higher grid row.
  int32_t ColorCorner;
  // Keeps a cell's colour the same from every view. The cell between columns 3 and 4 and rows 5
  // and 6 takes the point at column 3, row 6, in all four loop directions.
  if (INextZCell == 1)
    ColorCorner = INextXCell == -1 ? ValueIndex2 : ValueIndex3;
  else
    ColorCorner = INextXCell == -1 ? ValueIndex1 : ValueIndex0;
  TColor Color = GetValueColor(ColorCorner);
  // This one corner decides: without a colour the entire cell is skipped, smooth palette included.
  if (Color == clNone)
    return;
  TCanvas3D* C = Canvas();
  const int32_t Z0 = CalcZPos(ValueIndex0);
  if (!FSameBrush) {
    // Colours by the mean height: corners of 10, 20, 30 and 40 give the colour for 25.
    if (FSmoothPalette)
      Color = GetValueColorValue(
          (YValue(ValueIndex0) + YValue(ValueIndex1) + YValue(ValueIndex2) + YValue(ValueIndex3)) * 0.25);
    if (FWireFrame)
      C->Pen()->SetColor(Color);
    else
      SetBrushColor(Color);
  }

  // Each dot takes the colour of its own point, not the cell colour chosen above.
  const auto DrawDots = [&] {
    const int32_t Z2 = CalcZPos(ValueIndex2);
    C->SetPixel3D(Points[0].X, Points[0].Y, Z0, GetValueColor(ValueIndex0));
    C->SetPixel3D(Points[1].X, Points[1].Y, Z0, GetValueColor(ValueIndex1));
    C->SetPixel3D(Points[2].X, Points[2].Y, Z2, GetValueColor(ValueIndex2));
    C->SetPixel3D(Points[3].X, Points[3].Y, Z2, GetValueColor(ValueIndex3));
  };

  if (!FWaterFall) {
    if (FDotFrame) {
      DrawDots();
      return;
    }
    const int32_t Z1 = CalcZPos(ValueIndex2);
    if (Transparency() == 0)
      C->PlaneFour3D(Points, Z0, Z1);
    else {
      TFourPoints P;
      // Projected here because blending needs a 2D outline, while PlaneFour3D takes the
      // unprojected corners.
      PointsTo2D(Z0, Z1, P);
      DrawBlendedPolygon(P);
    }
    return;
  }

  if (FDotFrame) {
    DrawDots();
    return;
  }
  const int32_t Bottom = ICalcY->IEndPos;
  if (!FWireFrame) {
    const TPenStyle OldStyle = C->Pen()->Style();
    // Keeps the outline off the filled area down to the axis end; the profile line is drawn
    // separately below. The old style is put back afterwards.
    C->Pen()->SetStyle(psClear);
    const TPoint B1{Points[1].X, Bottom}, B0{Points[0].X, Bottom};
    if (Transparency() == 0)
      C->PlaneWithZ(Points[0], Points[1], B1, B0, Z0);
    else {
      const TPoint P[4] = {C->Calculate3DPosition(Points[0], Z0), C->Calculate3DPosition(Points[1], Z0),
                           C->Calculate3DPosition(B1, Z0), C->Calculate3DPosition(B0, Z0)};
      DrawBlendedPolygon(P);
    }
    C->Pen()->SetStyle(OldStyle);
  }
  if (Pen()->Visible()) {
    // In wire frame the canvas pen already carries the cell's colour, so that colour is passed on
    // rather than the series pen's own.
    C->AssignVisiblePenColor(Pen(), FWireFrame ? C->Pen()->Color() : Pen()->Color());
    C->LineWithZ(Points[0], Points[1], Z0);
  }
  if (FWaterLines->Visible()) {
    C->AssignVisiblePenColor(FWaterLines.get(), FWaterLines->Color());
    C->VertLine3D(Points[0].X, Points[0].Y, Bottom, Z0);
    C->VertLine3D(Points[1].X, Points[1].Y, Bottom, Z0);
  }
}

// ---------------------------------------------------------------------------
// Hit tests

int32_t TSurfaceSeries::Clicked(int32_t X, int32_t Y)
{
  if (IDirtyGrid || Count() == 0 || !FParent)
    return -1;
  // A click can come outside a drawing pass, so the axes are fetched afresh.
  PrepareCalcPos();
  for (int32_t I = 0; I < Count(); ++I) {
    const TPoint P = Canvas()->Calculate3DPosition(CalcPointPos(I), CalcZPos(I));
    // The match is a square, not a circle: 3 pixels off in both directions still hits, 4 in either
    // misses. The lowest index wins, not the closest point.
    if (std::abs(P.X - X) < 4 && std::abs(P.Y - Y) < 4)
      return I;
  }
  return -1;
}

int32_t TSurfaceSeries::ClickedCell(int32_t X, int32_t Y)
{
  if (IDirtyGrid || Count() == 0 || !FParent)
    return -1;
  INextXCell = -1;
  INextZCell = -1;
  PrepareCalcPos();
  const TCellsOrientation O = CellsOrientation();
  // Rows are walked backwards against the drawing order, so the neighbour step must flip as well.
  // With 5 rows drawn 5 to 2 towards the lower row, the search goes 1 to 4 towards the higher one:
  // the same cells, last drawn first. The flipped step stays until CellsOrientation runs again.
  INextZCell = -INextZCell;
  const TPoint Target{X, Y};
  for (int32_t Z = O.EndZ; Z != O.InitZ; Z -= O.IncZ)
    for (int32_t CX = O.InitX; CX != O.EndX; CX += O.IncX)
      if (FourGridIndex(CX, Z)) {
        TFourPoints P;
        PointsTo2D(CalcZPos(ValueIndex0), CalcZPos(ValueIndex2), P);
        if (PointInPolygon(Target, P))
          return ValueIndex0;
      }
  return -1;
}

// ---------------------------------------------------------------------------
// Properties

// While a chart file is read the pen's own visibility follows in the file:
// a frame read before it must not override it.
void TSurfaceSeries::SetDotFrame(bool Value)
{
  if (Value) {
    if (!(ComponentState() & csLoading))
      Pen()->SetVisible(true);
    // The two frames exclude each other. Switching one off restores neither the other nor the
    // pen's earlier visibility.
    FWireFrame = false;
  }
  SetBooleanProperty(FDotFrame, Value);
}

void TSurfaceSeries::SetWireFrame(bool Value)
{
  if (Value) {
    // With the brush cleared for a wire frame, the pen is what shows the surface.
    if (!(ComponentState() & csLoading))
      Pen()->SetVisible(true);
    FDotFrame = false;
  }
  SetBooleanProperty(FWireFrame, Value);
}

// Takes effect only with a solid brush and no wire frame; DrawAllValues checks both on each pass.
void TSurfaceSeries::SetFastBrush(bool Value) { SetBooleanProperty(FFastBrush, Value); }

void TSurfaceSeries::SetSmoothPalette(bool Value) { SetBooleanProperty(FSmoothPalette, Value); }

// Selects depth sorting only for rotations below 30, above 330 or from 151 to 209, on a canvas
// without full rotation.
void TSurfaceSeries::SetHideCells(bool Value) { SetBooleanProperty(FHideCells, Value); }

void TSurfaceSeries::SetWaterFall(bool Value) { SetBooleanProperty(FWaterFall, Value); }

// Copies the settings and keeps the owned object, so its change handler stays attached; the caller
// keeps Value. The two pen setters below work the same way.
void TSurfaceSeries::SetSideBrush(TZuzBrush* Value) { FSideBrush->Assign(Value); }

void TSurfaceSeries::SetSideLines(TZuzHiddenPen* Value) { FSideLines->Assign(Value); }

void TSurfaceSeries::SetWaterLines(TZuzPen* Value) { FWaterLines->Assign(Value); }
