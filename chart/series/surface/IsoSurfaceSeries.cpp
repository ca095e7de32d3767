/*
 * Draws a grid surface as colour bands between neighbouring palette thresholds, either in 3D or,
 * with View3D off, as a flat map of X against Z. DrawAllValues sets up what the cells share
 * (palette length, the level cutter IDifs, the pixel of YPosition) and then runs the base drawing,
 * which comes back through DrawCell. A cell passes its corners to IDifs, whose callbacks deliver
 * polygons to FillSegment2D or FillSegment3D and contour pieces to DrawSegmentLine.
 * DrawSidePortion cuts the side walls at the same thresholds. IDifs exists only while
 * DrawAllValues runs, so DrawCell must not be called for banded cells outside it.
 */
#include "chart/series/surface/IsoSurfaceSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {
using IsoPub = TIsoSurfaceSeries;
using SidesPub = TSurfaceSides;
[[maybe_unused]] const TClassInfo& SurfaceSidesClass =
    PublishClass<SidesPub>("TSurfaceSides", "TPersistent",
                           {
                               // The owning surface streams its side brush itself.
                               PropObj("Brush", &SidesPub::Brush, &SidesPub::SetBrush).Stored(false),
                               PropBool("Levels", &SidesPub::Levels, &SidesPub::SetLevels, true),
                               PropObj("Pen", &SidesPub::Pen, &SidesPub::SetPen),
                           });
[[maybe_unused]] const TClassInfo& IsoSurfaceSeriesClass =
    PublishClass<IsoPub>("TIsoSurfaceSeries", "TSurfaceSeries",
                         {
                             PropObj("BandPen", &IsoPub::BandPen, &IsoPub::SetBandPen),
                             PropObj("Sides", &IsoPub::Sides, &IsoPub::SetSides),
                             // Bands come from the palette: the constructor turns the
                             // colour range off and the palette on, and a file must
                             // record the opposite choice, not these.
                             PropBool("UseColorRange", &IsoPub::UseColorRange, &IsoPub::SetUseColorRange, false),
                             PropBool("UsePalette", &IsoPub::UsePalette, &IsoPub::SetUsePalette, true),
                             PropBool("UseYPosition", &IsoPub::UseYPosition, &IsoPub::SetUseY, false),
                             PropFloat("YPosition", &IsoPub::YPosition, &IsoPub::SetYPosition),
                         });

// A polygon of a side wall in wall coordinates: T runs along the wall from
// its first edge point (0) to its second (1), Y is the screen height.
struct TWallPoint {
  double T, Y;
};

// Keeps the part of Poly where Y >= Limit (Below false) or Y <= Limit
// (Below true).
std::vector<TWallPoint> IsoClipWall(const std::vector<TWallPoint>& Poly, double Limit, bool Below)
{
  std::vector<TWallPoint> R;
  // Points exactly on the limit count as inside for both directions, so two bands that share a
  // limit meet without a gap.
  const auto Inside = [&](const TWallPoint& P) { return Below ? P.Y <= Limit : P.Y >= Limit; };
  for (size_t I = 0; I < Poly.size(); ++I) {
    const TWallPoint& A = Poly[I];
    // The modulo closes the polygon: the last point is paired with the first.
    const TWallPoint& B = Poly[(I + 1) % Poly.size()];
    if (Inside(A))
      R.push_back(A);
    if (Inside(A) != Inside(B)) {
      // A and B lie on different sides of the limit, so their Y differ and the division is
      // defined. From (0, 100) to (1, 200) with limit 150, F is 0.5 and the new point is (0.5,
      // 150).
      const double F = (Limit - A.Y) / (B.Y - A.Y);
      R.push_back(TWallPoint{A.T + (B.T - A.T) * F, Limit});
    }
  }
  return R;
}
} // namespace

// ---------------------------------------------------------------------------

TSurfaceSides::TSurfaceSides(TSurfaceSeries* ASeries) : ISeries(ASeries)
{
  FPen = std::make_unique<TZuzHiddenPen>([this](TObject*) {
    if (ISeries)
      ISeries->Repaint();
  });
}

TSurfaceSides::~TSurfaceSides() = default;

String TSurfaceSides::ClassName() const { return QStringLiteral("TSurfaceSides"); }

void TSurfaceSides::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TSurfaceSides*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // The brush is not copied here, because it belongs to the series and Brush merely forwards to
  // it.
  FLevels = S->FLevels;
  FPen->Assign(S->FPen.get());
}

void TSurfaceSides::SetLevels(bool Value)
{
  if (ISeries)
    ISeries->SetBooleanProperty(FLevels, Value);
  else
    FLevels = Value;
}

void TSurfaceSides::SetPen(TZuzHiddenPen* Value) { FPen->Assign(Value); }

TZuzBrush* TSurfaceSides::Brush() const { return ISeries ? ISeries->SideBrush() : nullptr; }

void TSurfaceSides::SetBrush(TZuzBrush* Value)
{
  if (ISeries)
    ISeries->SetSideBrush(Value);
}

// ---------------------------------------------------------------------------

TIsoSurfaceSeries::TIsoSurfaceSeries(TComponent* AOwner) : TSurfaceSeries(AOwner)
{
  FBandPen = CreateChartPen();
  FSides = std::make_unique<TSurfaceSides>(this);
  SetUseColorRange(false);
  SetUsePalette(true);
  // Hidden is this series' own default: a file then records a pen the user
  // made visible, which it would otherwise drop as the pen's default.
  Pen()->SetVisible(false);
  Pen()->DefaultVisible = false;
}

TIsoSurfaceSeries::~TIsoSurfaceSeries()
{
  // The sides go first: their pen's callback reaches back into this series.
  FSides.reset();
  FBandPen.reset();
}

String TIsoSurfaceSeries::ClassName() const { return QStringLiteral("TIsoSurfaceSeries"); }

String TIsoSurfaceSeries::GetEditorClass() const { return QStringLiteral("TIsoSurfaceEditor"); }

void TIsoSurfaceSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TIsoSurfaceSeries*>(Source)) {
    FUseYPosition = S->FUseYPosition;
    FYPosition = S->FYPosition;
  }
  TSurfaceSeries::Assign(Source);
}

void TIsoSurfaceSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TIsoSurfaceSeries*>(Source)) {
    FBandPen->Assign(S->FBandPen.get());
    FSides->Assign(S->FSides.get());
  }
  TSurfaceSeries::AssignFormatting(Source);
}

void TIsoSurfaceSeries::PrepareForGallery()
{
  TSurfaceSeries::PrepareForGallery();
  if (FParent)
    FParent->Axes().SetFastCalc(true);
  SetFastBrush(true);
  FBandPen->SetVisible(false);
}

double TIsoSurfaceSeries::MaxYValue() const
{
  // Seen from above, the vertical axis shows the depth values, so its limits come from Z. A series
  // without a parent is treated the same way.
  return FParent && FParent->View3D() ? TSurfaceSeries::MaxYValue() : MaxZValue();
}

double TIsoSurfaceSeries::MinYValue() const
{
  return FParent && FParent->View3D() ? TSurfaceSeries::MinYValue() : MinZValue();
}

void TIsoSurfaceSeries::SetBandPen(TZuzPen* Value) { FBandPen->Assign(Value); }
void TIsoSurfaceSeries::SetSides(TSurfaceSides* Value) { FSides->Assign(Value); }
void TIsoSurfaceSeries::SetUseY(bool Value) { SetBooleanProperty(FUseYPosition, Value); }
void TIsoSurfaceSeries::SetYPosition(double Value) { SetDoubleProperty(FYPosition, Value); }

void TIsoSurfaceSeries::PrepareCalcPos()
{
  TSurfaceSeries::PrepareCalcPos();
  IPlanView = !FParent->View3D();
}

bool TIsoSurfaceSeries::ShouldDrawSides() const
{
  // A visible side pen is enough to have the walls drawn, even where the base would leave them
  // out.
  return TSurfaceSeries::ShouldDrawSides() || FSides->Pen()->Visible();
}

TPoint TIsoSurfaceSeries::CalcXYPoint(const TLevelPoint3D& P) const
{
  // In a level point Y is the grid's Z value and Height the surface value. The flat map therefore
  // puts Y on the vertical axis and leaves Height out.
  return TPoint{ICalcX->CalcXPosValue(P.X), ICalcY->CalcYPosValue(P.Y)};
}

// ---------------------------------------------------------------------------
// Drawing

void TIsoSurfaceSeries::DrawAllValues()
{
  if (!FParent)
    return;
  // The palette must be rebuilt before its length is taken below, so that the bands follow the
  // current range colours.
  if (UseColorRange())
    GeneratePalette();
  PaletteLength = Palette().size();
  // An empty palette has to stop here, since front and back are read further down.
  if (PaletteLength == 0)
    return;
  TCanvas3D* C = Canvas();
  const bool FastOff = C->SupportsFullRotation() && FastBrush();
  if (FastOff)
    SetFastBrush(false);
  INoFixAlign = C->INoFixAlign;
  HasImage = Brush()->ImageIfAny() && Brush()->ImageIfAny()->Valid();
  ITransp = Transparency() > 0 && !C->SupportsFullRotation();
  // One pixel height serves the whole drawing; it replaces the surface height when UseYPosition is
  // on.
  ICalcYPos = GetVertAxis()->CalcYPosValue(FYPosition);
  IDifs = std::make_unique<TLevelDifs>(Palette().front().UpToValue, Palette().back().UpToValue, this);
  // Restores the canvas and the fast brush on any way out, including an exception from the base
  // drawing.
  const auto Done = qScopeGuard([this, C, FastOff] {
    C->SetAntiAlias(true);
    IDifs.reset();
    IPoints2D.clear();
    if (FastOff)
      SetFastBrush(true);
  });
  // Fills are drawn without anti-aliasing, because softened edges of adjoining polygons would show
  // as thin seams. DrawLines switches it on for its own lines.
  C->SetAntiAlias(false);
  TSurfaceSeries::DrawAllValues();
}

void TIsoSurfaceSeries::PaintInside(TCustomAxisPanel* Chart)
{
  StoreParent(Chart);
  // The chart is the parent for this one painting; afterwards the series has no parent, even if
  // the drawing throws.
  const auto Leave = qScopeGuard([this] { StoreParent(nullptr); });
  Added();
  DoBeforeDrawChart();
  DrawAllValues();
}

void TIsoSurfaceSeries::PrepareBrush(TColor Color)
{
  TZuzBrush* B = Canvas()->Brush();
  // A clear brush may be left from a clNone band or a cell outline. It needs the series' style
  // back before a colour can show.
  if (B->Style() == bsClear) {
    B->SetStyle(Brush()->Style());
    PrepareFastBrush();
    SetBrushColor(Color);
    return;
  }
  SetBrushColor(Color);
  if (!IsFastBrush)
    B->SetColor(Color);
}

void TIsoSurfaceSeries::PrepareLevel(size_t Index)
{
  const TColor Color = Palette()[Index].Color;
  // A clNone entry leaves a hole in the surface. This is tested before the image, so a picture
  // brush does not fill it either.
  if (Color == clNone) {
    Canvas()->Brush()->SetStyle(bsClear);
    return;
  }
  if (HasImage) {
    Canvas()->AssignBrush(Brush());
    return;
  }
  if (UseColorRange() || UsePalette())
    PrepareBrush(Color);
}

void TIsoSurfaceSeries::DrawCell(int32_t X, int32_t Z)
{
  // The four ValueIndex members used below describe the current cell; a cell without all its
  // corners is skipped.
  if (!FourGridIndex(X, Z))
    return;
  TCanvas3D* C = Canvas();
  // A point with its own colour overrides the bands: the base draws the whole cell in that colour.
  const TColor Own = InternalColor(ValueIndex0);
  if (Own != clDefault) {
    PrepareBrush(Own);
    TSurfaceSeries::DrawCell(X, Z);
    return;
  }
  if (!IDifs->Prepare(ValueIndex2, ValueIndex3, ValueIndex0, ValueIndex1, false))
    return;
  bool Outline = false;
  // A visible pen needs two passes. The bands are filled with the pen cleared, so their inner
  // borders stay unmarked, and the base then draws the cell outline over them.
  const TPenStyle OldStyle = C->Pen()->Style();
  if (OldStyle != psClear) {
    C->Pen()->SetStyle(psClear);
    Outline = true;
    // The outline pass of the previous cell left the brush clear, so the series' style is put back
    // first.
    if (C->Brush()->Style() != Brush()->Style())
      C->Brush()->SetStyle(Brush()->Style());
    PrepareFastBrush();
  }
  // The rectangle has to be set before the fill and DoBlend called after it, as the blend mixes
  // the new pixels with what was there.
  if (ITransp && !C->SupportsAlpha() && IBlender)
    SetBlendRectangle();
  FillCellLevels(FParent->View3D());
  if (FBandPen->Visible())
    DrawLines();
  if (ITransp && IBlender)
    IBlender->DoBlend(Transparency());
  if (Outline) {
    // With a clear brush the base adds the outline without covering the bands. Giving the series'
    // pen back also lets the next cell find a visible style in OldStyle.
    C->Brush()->SetStyle(bsClear);
    if (C->Pen()->Style() != OldStyle)
      C->AssignVisiblePenColor(Pen(), Pen()->Color());
    TSurfaceSeries::DrawCell(X, Z);
  }
}

void TIsoSurfaceSeries::FillCellLevels(bool In3D)
{
  const TLevelDifs::TFillProc Proc =
      In3D ? TLevelDifs::TFillProc([this](std::span<const TLevelPoint3D> P) { FillSegment3D(P); })
           : TLevelDifs::TFillProc([this](std::span<const TLevelPoint3D> P) { FillSegment2D(P); });
  const TCustom3DPalette& Pal = Palette();
  for (size_t I = 1; I < PaletteLength; ++I) {
    const double U = Pal[I].UpToValue;
    if (U >= IDifs->MinLevel) {
      PrepareLevel(I);
      IDifs->LoopFill(Pal[I - 1].UpToValue, U, Proc);
    }
    if (U > IDifs->MaxLevel)
      break;
  }
}

void TIsoSurfaceSeries::FillSegment2D(std::span<const TLevelPoint3D> Points)
{
  // The buffer is reused between segments, but its size must match exactly because Polygon draws
  // the whole vector.
  if (IPoints2D.size() != Points.size())
    IPoints2D.resize(Points.size());
  for (size_t I = 0; I < Points.size(); ++I)
    IPoints2D[I] = CalcXYPoint(Points[I]);
  Canvas()->Polygon(IPoints2D);
}

void TIsoSurfaceSeries::FillSegment3D(std::span<const TLevelPoint3D> Points)
{
  // There is room for five corners and no check, so a change to the cutting that yields more needs
  // a larger array.
  TPoint3D P[5];
  for (size_t I = 0; I < Points.size(); ++I)
    P[I] = TPoint3D{ICalcX->CalcXPosValue(Points[I].X),
                    FUseYPosition ? ICalcYPos : ICalcY->CalcYPosValue(Points[I].Height),
                    ICalcZ->CalcPosValue(Points[I].Y)};
  Canvas()->Polygon3D(std::span<const TPoint3D>(P, Points.size()));
}

void TIsoSurfaceSeries::DrawLines()
{
  TCanvas3D* C = Canvas();
  C->SetAntiAlias(true);
  C->AssignVisiblePenColor(FBandPen.get(), FBandPen->Color());
  const TLevelDifs::TLoopProc Proc = [this](const TLevelPoint& P0, const TLevelPoint& P1) { DrawSegmentLine(P0, P1); };
  // Unlike the fill, this starts at entry 0, because the lowest threshold has a contour line too.
  for (size_t I = 0; I < PaletteLength; ++I) {
    // DrawSegmentLine reads this member for the line's height, so it must be set before Loop runs.
    ILevelValue = Palette()[I].UpToValue;
    if (IDifs->DiffMin <= ILevelValue && ILevelValue <= IDifs->DiffMax)
      IDifs->Loop(ILevelValue, Proc);
  }
  // The pen goes back to clear so that the fills of the next cell get no border.
  C->Pen()->SetStyle(psClear);
  C->SetAntiAlias(false);
}

void TIsoSurfaceSeries::DrawSegmentLine(const TLevelPoint& P0, const TLevelPoint& P1)
{
  TCanvas3D* C = Canvas();
  const int32_t X0 = ICalcX->CalcXPosValue(P0.X), X1 = ICalcX->CalcXPosValue(P1.X);
  if (FParent->View3D()) {
    // All points of one contour share the threshold's height, so a single Y serves both ends.
    const int32_t Y = FUseYPosition ? ICalcYPos : ICalcY->CalcYPosValue(ILevelValue);
    C->MoveTo3D(X0, Y, ICalcZ->CalcPosValue(P0.Y));
    C->LineTo3D(X1, Y, ICalcZ->CalcPosValue(P1.Y));
    return;
  }
  const int32_t Y0 = ICalcY->CalcYPosValue(P0.Y), Y1 = ICalcY->CalcYPosValue(P1.Y);
  if (INoFixAlign)
    C->Line(X0, Y0, X1, Y1);
  else
    C->Line(X0 - 1, Y0 - 1, X1 - 1, Y1 - 1);
}

void TIsoSurfaceSeries::SetBlendRectangle()
{
  TCanvas3D* C = Canvas();
  if (FParent->View3D()) {
    // The corners are flattened before projection, so that the blended rectangle covers the flat
    // fill and not the surface's real height.
    if (FUseYPosition)
      for (TPoint& P : Points)
        P.Y = ICalcYPos;
    TFourPoints P;
    PointsTo2D(CalcZPos(ValueIndex0), CalcZPos(ValueIndex2), P);
    IBlender->SetRectangle(RectFromPolygon(P, 4));
    return;
  }
  IBlender->SetRectangle(
      TRect{ICalcX->CalcXPosValue(XValue(ValueIndex0)), ICalcY->CalcYPosValue(GetZValue(ValueIndex0)),
            ICalcX->CalcXPosValue(XValue(ValueIndex2)), ICalcY->CalcYPosValue(GetZValue(ValueIndex2))});
  (void)C;
}

void TIsoSurfaceSeries::DrawSidePortion(TFourPoints& P, int32_t Z0, int32_t Z1)
{
  // The wall runs from edge point P[0] (depth Z0) to edge point P[3]
  // (depth Z1), above the floor P[1].Y. Each band is the part of the wall
  // between two threshold heights and under the surface edge, cut along
  // the edge whichever way the wall runs: walls running in depth are cut
  // in depth too, so no band shows above the edge.
  TCanvas3D* C = Canvas();
  C->AssignBrush(FSides->Brush(), FSides->Brush()->BackColor());
  // Corners in order: edge and floor at the first end, then floor and edge at the second. For an
  // edge from Y 100 to 140 over a floor at 300, Top is 100 and Bottom 140, since screen Y grows
  // downwards.
  const std::vector<TWallPoint> Wall{
      {0, double(P[0].Y)}, {0, double(P[1].Y)}, {1, double(P[2].Y)}, {1, double(P[3].Y)}};
  const double Top = std::min(P[0].Y, P[3].Y), Bottom = std::max(P[0].Y, P[3].Y);
  // Rises with the bands. In that example thresholds at pixels 250, 120 and 50 give the bands 300
  // to 250, 250 to 120 and 120 to 100; the last is capped at Top and ends the loop.
  double Floor = P[1].Y;
  const auto At = [&](const TWallPoint& W) {
    return TPoint3D{static_cast<int32_t>(std::lround(P[0].X + (P[3].X - P[0].X) * W.T)),
                    static_cast<int32_t>(std::lround(W.Y)), static_cast<int32_t>(std::lround(Z0 + (Z1 - Z0) * W.T))};
  };
  const TCustom3DPalette& Pal = Palette();
  for (size_t I = 0; I < PaletteLength; ++I) {
    const double E = std::max(double(ICalcY->CalcYPosValue(Pal[I].UpToValue)), Top);
    // A threshold at or under the current floor has no visible band; the floor stays where it is.
    if (E >= Floor)
      continue;
    const std::vector<TWallPoint> Band = IsoClipWall(IsoClipWall(Wall, Floor, true), E, false);
    // With Levels off, or with a clear side brush, the bands keep the wall's own brush. A clNone
    // band is left open, yet its border line is still drawn and the floor still moves up.
    const bool Banded = FSides->Levels() && C->Brush()->Style() != bsClear;
    if (Band.size() >= 3 && !(Banded && Pal[I].Color == clNone)) {
      if (Banded)
        C->Brush()->SetColor(Pal[I].Color);
      // A band wholly under the edge keeps the wall's pen (the side lines
      // outline it, until a band border line has been drawn); a band cut
      // along the sloping edge is filled without one.
      const bool KeepPen = E >= Bottom;
      const TPenStyle OldStyle = C->Pen()->Style();
      if (!KeepPen)
        C->Pen()->SetStyle(psClear);
      std::vector<TPoint3D> Q;
      for (const TWallPoint& W : Band)
        Q.push_back(At(W));
      C->Polygon3D(Q);
      C->Pen()->SetStyle(OldStyle);
    }
    // The border line runs just above the band's lower border (the wall's
    // floor for the first band), drawn once the band is filled: the band
    // above starts at that border and leaves the line showing, where a line
    // along the band's upper border would be covered by it.
    if (FSides->Pen()->Visible()) {
      const std::vector<TWallPoint> Line = IsoClipWall(Wall, Floor, false);
      // The limits start reversed, so T0 stays above T1 and no line is drawn when the wall has no
      // point at this height. With the floor at 120 in the example above, the edge crosses at T
      // 0.5 and the line runs from 0 to 0.5.
      double T0 = 1, T1 = 0;
      for (const TWallPoint& W : Line)
        if (std::fabs(W.Y - Floor) < 1e-9) {
          T0 = std::min(T0, W.T);
          T1 = std::max(T1, W.T);
        }
      if (T0 <= T1) {
        C->AssignVisiblePenColor(FSides->Pen(), FSides->Pen()->Color());
        const TPoint3D A = At({T0, Floor - 1}), B = At({T1, Floor - 1});
        C->MoveTo3D(A.x, A.y, A.z);
        C->LineTo3D(B.x, B.y, B.z);
        C->Pen()->SetStyle(psClear);
      }
    }
    if (E <= Top)
      break;
    Floor = E;
  }
}
