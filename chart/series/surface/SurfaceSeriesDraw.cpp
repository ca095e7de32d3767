// The whole-surface drawing of TSurfaceSeries: the canvas' own surface
// routine or cell by cell (plain, outside-in for a perspective view seen
// straight on, or sorted by depth), the four sides before and after the
// cells as the view puts them behind or in front, transparency, the fast
// brush and the hover mark.
#include "chart/series/surface/SurfaceSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <vector>

namespace {
int32_t SurfaceRotation(const TCustomAxisPanel* Chart) { return Chart->View3DOptions()->Rotation(); }

// Whether the plane x = X of a panel without walls shows its outside face
// on the side of Outward (-1 left, +1 right): its back edge is seen beyond
// its front edge in that direction. A chart decides by its side walls.
bool SurfaceSideInFront(TCanvas3D* C, const TCustomAxisPanel* Chart, int32_t X, int32_t Outward)
{
  const int32_t Y = (Chart->ChartRect.Top + Chart->ChartRect.Bottom) / 2;
  const TPoint Front = C->Calculate3DPosition(X, Y, 0);
  const TPoint Back = C->Calculate3DPosition(X, Y, std::max(1, Chart->Width3D()));
  return (Back.X - Front.X) * Outward > 0;
}
} // namespace

bool TSurfaceSeries::ShouldDrawFast() const { return FParent && Canvas()->SupportsFullRotation(); }

bool TSurfaceSeries::ShouldDrawSides() const { return FSideBrush->Style() == bsClear ? FSideLines->Visible() : true; }

void TSurfaceSeries::PrepareCanvas()
{
  TCanvas3D* C = Canvas();
  if (Pen()->Visible() || FWireFrame || FDotFrame)
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
  else
    C->Pen()->SetStyle(psClear);
  C->AssignBrushColor(Brush(), SeriesColor(), Brush()->BackColor());
  if (!UseColorRange() && !UsePalette())
    FSameBrush = true;
  else
    FSameBrush = Brush()->ImageIfAny() && Brush()->ImageIfAny()->Valid();
  if (FWireFrame || FDotFrame)
    C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
}

void TSurfaceSeries::DrawAllValues()
{
  if (Count() == 0 || !FParent)
    return;
  TCanvas3D* C = Canvas();
  PrepareCanvas();
  PrepareCalcPos();
  const bool Sides = ShouldDrawSides();
  if (ShouldDrawFast())
    DrawFastPath();
  else {
    if (Sides) {
      DrawSides(true);
      PrepareCanvas();
    }
    if (Transparency() > 0)
      IBlender = C->BeginBlending(TRect{}, Transparency());
    IsFastBrush = FFastBrush && !FWireFrame && Brush()->Style() == bsSolid;
    PrepareFastBrush();
    if (!Pen()->Visible())
      C->SetAntiAlias(false);

    const int32_t R = SurfaceRotation(FParent);
    const bool Back = R >= 151 && R <= 209;
    const bool InRange = Back || R < 30 || R > 330;
    const TCellsOrientation O = CellsOrientation();
    if (FHideCells && !C->SupportsFullRotation() && InRange)
      DrawSortedOrder(O, Back);
    else
      DrawPlainOrder(O);

    if (!Pen()->Visible())
      C->SetAntiAlias(true);
    if (IsFastBrush && CanvasDC) {
      CanvasDC->SelectDCBrush(false);
      IsFastBrush = false;
      CanvasDC = nullptr;
    }
    if (HoverEnabled() && Selected()->HoverIndex() != -1)
      DrawHoverMark();
    // Begun with the transparency: ended with it, blend object or not.
    if (Transparency() > 0)
      C->EndBlending(std::move(IBlender));
  }
  if (Sides)
    DrawSides(false);
  SaveChartRect();
}

void TSurfaceSeries::DrawPlainOrder(const TCellsOrientation& O)
{
  TCanvas3D* C = Canvas();
  const int32_t R = SurfaceRotation(FParent) % 360;
  const bool Perspective = !C->SupportsFullRotation() && FParent->View3DOptions()->Perspective() > 0 &&
                           !FParent->View3DOptions()->Orthogonal() && (R == 0 || R == 180);
  const auto DrawColumn = [&](int32_t X) {
    for (int32_t Z = O.InitZ; Z != O.EndZ; Z += O.IncZ)
      DrawCell(X, Z);
  };
  if (!Perspective) {
    for (int32_t X = O.InitX; X != O.EndX; X += O.IncX)
      DrawColumn(X);
    return;
  }
  // Seen straight on in perspective the outer columns lie behind the inner
  // ones: both ends first, towards the middle.
  std::vector<int32_t> Columns;
  for (int32_t X = O.InitX; X != O.EndX; X += O.IncX)
    Columns.push_back(X);
  size_t Lo = 0, Hi = Columns.size();
  while (Lo < Hi) {
    DrawColumn(Columns[Lo++]);
    if (Lo < Hi)
      DrawColumn(Columns[--Hi]);
  }
}

void TSurfaceSeries::DrawSortedOrder(const TCellsOrientation& O, bool Back)
{
  struct TCellEntry {
    int32_t X, Z;
    double Depth;
  };
  std::vector<TCellEntry> Cells;
  for (int32_t X = O.InitX; X != O.EndX; X += O.IncX)
    for (int32_t Z = O.InitZ; Z != O.EndZ; Z += O.IncZ)
      if (ExistFourGridIndex(X, Z))
        Cells.push_back(TCellEntry{X, Z, ZValues()->Value[static_cast<size_t>(ValueIndex0)]});
  // Only valid cells take part: an invalid cell compares with nothing, so
  // including it would break the ordering the sort relies on.
  const bool Descending = FParent->DepthAxis()->Inverted() == Back;
  std::stable_sort(Cells.begin(), Cells.end(), [Descending](const TCellEntry& A, const TCellEntry& B) {
    return Descending ? A.Depth > B.Depth : A.Depth < B.Depth;
  });
  for (const TCellEntry& E : Cells)
    DrawCell(E.X, E.Z);
}

void TSurfaceSeries::DrawFastPath()
{
  TCanvas3D* C = Canvas();
  TZuzCanvasSurfaceStyle Style = tcsSolid;
  if (FWireFrame || Brush()->Style() == bsClear)
    Style = tcsWire;
  else if (FDotFrame)
    Style = tcsDot;
  if (Transparency() > 0)
    IBlender = C->BeginBlending(TRect{}, Transparency());
  if (!Reuse3D)
    FreeCached();
  C->Surface3D(
      Style, FSameBrush, Reuse3D, Normals, NumXValues(), NumZValues(),
      [this](int32_t X, int32_t Z, bool CalcColors, TSurfaceVertex& V) { FastCalcPoints(X, Z, CalcColors, V); },
      ICachedSurface);
  if (Transparency() > 0)
    C->EndBlending(std::move(IBlender));
}

void TSurfaceSeries::FastCalcPoints(int32_t X, int32_t Z, bool CalcColors, TSurfaceVertex& Vertex) const
{
  Vertex.Flag = false;
  const int32_t A = GridIndexAt(X - 1, Z), B = GridIndexAt(X, Z);
  if (A < 0 || B < 0)
    return;
  // The height unrounded, so that a renderer of its own keeps it smooth.
  const auto Height = [this](double Y) {
    const double Offset = (Y - ICalcY->IMinimum) * ICalcY->IAxisSizeRange;
    return static_cast<float>(ICalcY->Inverted() ? ICalcY->IStartPos + Offset : ICalcY->IEndPos - Offset);
  };
  const auto Corner = [&](int32_t I) {
    return TPoint3DFloat{static_cast<float>(ICalcX->CalcXPosValue(XValue(I))), Height(YValue(I)),
                         static_cast<float>(CalcZPos(I))};
  };
  Vertex.P0 = Corner(A);
  Vertex.P1 = Corner(B);
  if (CalcColors) {
    Vertex.C0 = GetValueColor(A);
    Vertex.C1 = GetValueColor(B);
  }
  Vertex.Flag = true;
}

// ---------------------------------------------------------------------------
// Sides

bool TSurfaceSeries::DrawFrontSideFirst(int32_t Z) const
{
  TCanvas3D* C = Canvas();
  const TRect& R = FParent->ChartRect;
  int32_t Wall = 0;
  if (auto* Chart = dynamic_cast<TCustomChart*>(FParent))
    Wall = Chart->Walls()->Bottom()->Size();
  const TPoint P0 = C->Calculate3DPosition(R.Right, R.Top, Z);
  const TPoint P1 = C->Calculate3DPosition(R.Right, R.Bottom + Wall, Z);
  const TPoint P2 = C->Calculate3DPosition(R.Left, R.Bottom + Wall, Z);
  return !ZuzCull(P0, P1, P2);
}

void TSurfaceSeries::DrawZSide(int32_t X, int32_t Base)
{
  for (int32_t Z = NumZValues(); Z >= 2; --Z) {
    const int32_t A = GridIndexAt(X, Z), B = GridIndexAt(X, Z - 1);
    if (A < 0 || B < 0)
      continue;
    const TPoint PA = CalcPointPos(A), PB = CalcPointPos(B);
    TFourPoints P{PA, TPoint{PA.X, Base}, TPoint{PB.X, Base}, PB};
    DrawSidePortion(P, CalcZPos(A), CalcZPos(B));
  }
}

void TSurfaceSeries::DrawXSide(int32_t Z, int32_t Base)
{
  for (int32_t X = 2; X <= NumXValues(); ++X) {
    const int32_t A = GridIndexAt(X, Z), B = GridIndexAt(X - 1, Z);
    if (A < 0 || B < 0)
      continue;
    const TPoint PA = CalcPointPos(A), PB = CalcPointPos(B);
    TFourPoints P{PA, TPoint{PA.X, Base}, TPoint{PB.X, Base}, PB};
    DrawSidePortion(P, CalcZPos(A), CalcZPos(B));
  }
}

void TSurfaceSeries::DrawSides(bool First)
{
  TCanvas3D* C = Canvas();
  C->AssignBrush(FSideBrush.get());
  C->AssignVisiblePenColor(FSideLines.get(), FSideLines->Color());
  const bool VInverted = ICalcY->Inverted();
  const int32_t Base = ICalcY->CalcYPosValue(VInverted ? MaxYValue() : MinYValue());
  const bool HInverted = ICalcX->Inverted();
  const bool DInverted = FParent->DepthAxis()->Inverted();
  const TRect& R = FParent->ChartRect;
  // The sides go in the pass the chart's side walls give them: behind the
  // cells where that wall is not drawn first (left) or is not drawn after
  // the series (right).
  const auto* Chart = dynamic_cast<const TCustomChart*>(FParent);
  const bool LeftInFront = Chart ? Chart->Walls()->DrawLeftWallFirst() : SurfaceSideInFront(C, FParent, R.Left, -1);
  const bool RightInFront = Chart ? Chart->Walls()->DrawRightWallAfter() : SurfaceSideInFront(C, FParent, R.Right, +1);

  if (First != LeftInFront)
    DrawZSide(HInverted ? NumXValues() : 1, Base);
  if (First != RightInFront)
    DrawZSide(HInverted ? 1 : NumXValues(), Base);
  const bool F = DrawFrontSideFirst(EndZ);
  if (First != F)
    DrawXSide(DInverted ? 1 : NumZValues(), Base);
  const bool G = DrawFrontSideFirst(0);
  if (First == G) {
    const int32_t Row = DInverted ? NumZValues() : 1;
    DrawXSide(Row, Base);
    if (const int32_t Corner = GridIndexAt(NumXValues(), Row); Corner >= 0 && FSideLines->Visible()) {
      const TPoint P = CalcPointPos(Corner);
      C->Pen()->SetStyle(psSolid);
      C->VertLine3D(P.X, P.Y, Base, CalcZPos(Corner));
    }
  }
}

// ---------------------------------------------------------------------------
// Hover

void TSurfaceSeries::DrawHoverMark()
{
  const int32_t I = Selected()->HoverIndex();
  if (I < 0 || I >= Count() || !PrepareHoverPen(I))
    return;
  TCanvas3D* C = Canvas();
  TZuzHover* H = Selected()->Hover();
  C->AssignBrush(H->Brush());
  const TPoint P = CalcPointPos(I);
  const int32_t Z = CalcZPos(I);
  const TRect R{P.X - 4, P.Y - 4, P.X + 4, P.Y + 4};
  if (H->ShapeStyle() == fosRectangle)
    C->Rectangle(R, Z);
  else if (H->ShapeStyle() == fosRoundRectangle)
    C->RoundRect(C->RectFromRectZ(R, Z), H->RoundSize(), H->RoundSize());
  else
    C->EllipseWithZ(R, Z);
}
