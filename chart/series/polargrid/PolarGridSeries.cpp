/*
 * Paints a disc split into sectors and tracks, one data point per cell, coloured by the cell's
 * value. A point holds its sector as X, its track as Y and its value in a third list, and cell
 * access by sector and track works only while points stay in sector-major order. Before drawing,
 * the palette is fitted to the value range and the axis steps to the grid; then cells are painted
 * one by one, and last come the hovered cell and the rim. Drawing in the squared style and hit
 * testing share the same four-cornered cell shape.
 */
#include "chart/series/polargrid/PolarGridSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace PolarGridSeriesDetail {

// The table is built on the first call, so it is ready when the class registration below asks for
// it during static initialisation.
const TEnumInfo& PolarGridStyleInfo()
{
  static const TEnumInfo Info("TPolarGridStyle", {"gsSquared", "gsCircled"});
  return Info;
}

using PG = TPolarGridSeries;
// Initialising this reference is what publishes the class; nothing else needs to read it. The
// circle label properties are listed but marked as not stored.
[[maybe_unused]] const TClassInfo& PolarGridClass = PublishClass<PG>(
    "TPolarGridSeries", "TCustomPolarSeries",
    {
        PropObj("CellValues", &PG::CellValues, &PG::SetCellValues),
        PropBool("Centered", &PG::Centered, &PG::SetCentered, true),
        PropEnum("GridStyle", &PG::GridStyle, &PG::SetGridStyle, PolarGridStyleInfo(), gsSquared),
        PropInt("NumSectors", &PG::NumSectors, &PG::SetNumSectors, 10),
        PropInt("NumTracks", &PG::NumTracks, &PG::SetNumTracks, 10),
        PropObj("Palette", &PG::Palette, &PG::SetPalette),
        PropFloat("AngleIncrement", &PG::AngleIncrement, &PG::SetAngleIncrement, 10),
        PropObj("AngleValues", &PG::AngleValues, &PG::SetAngleValues),
        PropObj("Brush", &PG::Brush, &PG::SetBrush),
        PropColor("CircleBackColor", &PG::CircleBackColor, &PG::SetCircleBackColor, clDefault),
        PropObj("CircleGradient", &PG::CircleGradient, &PG::SetCircleGradient),
        PropBool("CircleLabels", &PG::CircleLabels, &PG::SetCircleLabels).Stored(false),
        PropObj("CircleLabelsFont", &PG::CircleLabelsFont, &PG::SetCircleLabelsFont).Stored(false),
        PropBool("CircleLabelsInside", &PG::CircleLabelsInside, &PG::SetCircleLabelsInside).Stored(false),
        PropBool("CircleLabelsRotated", &PG::CircleLabelsRotated, &PG::SetCircleLabelsRotated).Stored(false),
        PropBool("ClockWiseLabels", &PG::ClockWiseLabels, &PG::SetClockWiseLabels).Stored(false),
        PropInt("LabelsMargin", &PG::LabelsMargin, &PG::SetLabelsMargin).Stored(false),
        PropObj("Pen", &PG::Pen, &PG::SetPen),
    });

} // namespace PolarGridSeriesDetail

TPolarGridSeries::TPolarGridSeries(TComponent* AOwner) : TCustomPolarSeries(AOwner)
{
  XValues()->SetName(QStringLiteral("Sectors"));
  // Sorting by sector is off: points keep the order they were added in, which the index arithmetic
  // of GetCell, SetCell and PositionOf depends on.
  XValues()->SetOrder(loNone);
  YValues()->SetName(QStringLiteral("Tracks"));
  FValues = new TChartValueList(this, QStringLiteral("Values"));
  FPalette = std::make_unique<TSeriesColorPalette>(this);
  SetRotationAngle(90);
  CalcVisiblePoints = false;
  Pen()->SetColor(clBlack);
  Brush()->SetStyle(bsSolid);
  // Hidden is the grid's start, so a pointer shown must be written.
  Pointer()->DefaultVisible = false;
  Pointer()->SetVisible(false);
}

TPolarGridSeries::~TPolarGridSeries() = default;

String TPolarGridSeries::ClassName() const { return QStringLiteral("TPolarGridSeries"); }
String TPolarGridSeries::GetEditorClass() const { return QStringLiteral("TPolarGridEditor"); }

// Copies the values and the grid size together, since a cell's index can only be worked out with
// the track count it was filled with. The palette is copied in AssignFormatting instead.
void TPolarGridSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPolarGridSeries*>(Source)) {
    FValues->Assign(S->FValues);
    FCentered = S->FCentered;
    FGridStyle = S->FGridStyle;
    FNumSectors = S->FNumSectors;
    FNumTracks = S->FNumTracks;
  }
  TCustomPolarSeries::Assign(Source);
}

void TPolarGridSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TPolarGridSeries*>(Source))
    FPalette->Assign(S->FPalette.get());
  TCustomPolarSeries::AssignFormatting(Source);
}

void TPolarGridSeries::SetGridStyle(TPolarGridStyle Value)
{
  if (FGridStyle != Value) {
    FGridStyle = Value;
    Repaint();
  }
}

void TPolarGridSeries::SetPalette(TSeriesColorPalette* Value) { FPalette->Assign(Value); }
void TPolarGridSeries::SetCellValues(TChartValueList* Value) { FValues->Assign(Value); }

// The value has to be set as the temporary value before AddXY, which creates the point that takes
// it. For GetCell to find the cell later, add sectors in ascending order from 0 and, within each,
// tracks from 0 without gaps.
int32_t TPolarGridSeries::AddCell(int32_t Sector, int32_t Track, double Value)
{
  FValues->SetTempValue(Value);
  return AddXY(Sector, Track);
}

// With 10 tracks, sector 2 and track 3 give index 2 * 10 + 3 = 23. Changing the number of tracks
// after filling makes the same pair point to another cell.
double TPolarGridSeries::GetCell(int32_t Sector, int32_t Track) const
{
  return FValues->GetValue(Sector * FNumTracks + Track);
}

void TPolarGridSeries::SetCell(int32_t Sector, int32_t Track, double Value)
{
  FValues->SetValue(Sector * FNumTracks + Track, Value);
}

// Reverses GetCell's arithmetic: with 10 tracks, index 23 gives sector 2, track 3. Without tracks
// it answers 0, 0 rather than dividing by zero.
void TPolarGridSeries::PositionOf(int32_t Index, int32_t& Sector, int32_t& Track) const
{
  if (FNumTracks <= 0) {
    Sector = Track = 0;
    return;
  }
  Sector = Index / FNumTracks;
  Track = Index % FNumTracks;
}

TColor TPolarGridSeries::GetCellColor(double Value) const { return FPalette->Series->GetValueColorValue(Value); }

// Angle in degrees where a sector starts, before the series' rotation is added. Centring moves it
// back half a sector: with 10 sectors, sector 1 starts at 18 degrees centred and at 36 otherwise.
// Clockwise labels mirror the angle, so 18 becomes 342. Results may fall outside 0 to 360, as
// centred sector 0 gives -18.
double TPolarGridSeries::InternalX(double Sector) const
{
  if (FNumSectors <= 0)
    return 0;
  const double Result = (FCentered ? Sector - 0.5 : Sector) * 360 / FNumSectors;
  return ClockWiseLabels() ? 360 - Result : Result;
}

// Runs before the cells are drawn because DrawCell reads the palette's colours, which are fitted
// here to the current minimum and maximum, or to 0 and 0 when there are no values.
void TPolarGridSeries::DoBeforeDrawChart()
{
  double Min = 0, Max = 0;
  if (FValues->Count() > 0) {
    Min = FValues->MinValue();
    Max = FValues->MaxValue();
  }
  FPalette->InitColors(SeriesColor(), Min, Max);
  // One angle step per sector, so 10 sectors give 36 degrees; without sectors a single step covers
  // the full turn.
  const double Increment = FNumSectors <= 0 ? 360 : 360.0 / FNumSectors;
  SetAngleIncrement(Increment);
  if (FParent) {
    GetHorizAxis()->SetIncrement(Increment);
    GetVertAxis()->SetIncrement(1);
    FParent->Axes().SetBehind(false);
  }
  TCustomPolarSeries::DoBeforeDrawChart();
}

// Legend entries come from the palette, so their number and indexes follow its colour levels and
// not the cells.
int32_t TPolarGridSeries::CountLegendItems() const { return FPalette->Series->CountLegendItems(); }
TColor TPolarGridSeries::LegendItemColor(int32_t LegendIndex) const
{
  return FPalette->Series->LegendItemColor(LegendIndex);
}
String TPolarGridSeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  return FPalette->Series->LegendString(LegendIndex, Style);
}

// CalcXYPosition applies one radius to both coordinates, while the circle may be an ellipse. X is
// therefore kept from a call with the horizontal radius, and CalcYPos keeps Y from one with the
// vertical radius.
int32_t TPolarGridSeries::CalcXPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  CalcXYPosition(InternalX(XValue(ValueIndex)), YValues()->GetValue(ValueIndex), AxisXRadius, X, Y);
  return X;
}

int32_t TPolarGridSeries::CalcYPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  CalcXYPosition(InternalX(XValue(ValueIndex)), YValues()->GetValue(ValueIndex), AxisYRadius, X, Y);
  return Y;
}

// Corners run around the cell: inner start, inner end, outer end, outer start. A track reaches
// half a unit to each side of its number, so track 3 lies between radii 2.5 and 3.5.
std::array<TPoint, 4> TPolarGridSeries::CellPolygon(int32_t Index) const
{
  const double S = XValue(Index), T = YValues()->GetValue(Index);
  const double A0 = InternalX(S), A1 = InternalX(S + 1);
  const double Ri = T - 0.5, Ro = T + 0.5;
  // Each call fills one half of P and leaves its unwanted coordinate in Q, giving X from the
  // horizontal radius and Y from the vertical one.
  const auto Corner = [&](double Angle, double Radius) {
    TPoint P, Q;
    CalcXYPosition(Angle, Radius, AxisXRadius, P.X, Q.Y);
    CalcXYPosition(Angle, Radius, AxisYRadius, Q.X, P.Y);
    return P;
  };
  std::array<TPoint, 4> Points{Corner(A0, Ri), Corner(A1, Ri), Corner(A1, Ro), Corner(A0, Ro)};
  // True only for tracks below 0, since track 0 has an inner radius of exactly -0.5. Their outer
  // corners collapse onto the circle's centre.
  if (Ri < -0.5)
    Points[2] = Points[3] = TPoint{FCircleXCenter, FCircleYCenter};
  return Points;
}

void TPolarGridSeries::DrawCell(int32_t Index, bool WithPen)
{
  if (!HasLayout())
    return;
  TColor Color = InternalColor(Index);
  // A cell without colour counts as null and is left out, unless nulls are to be ignored; then it
  // goes on and gets a colour below like a normal cell.
  if (Color == clNone && TreatNulls() != tnIgnore)
    return;
  // A colour set on the point itself wins. Otherwise the palette decides by value, except when
  // points are coloured individually or the palette has neither range nor palette colours in use.
  if (Color == clDefault || Color == clNone) {
    const TCustom3DPaletteSeries* P = FPalette->Series.get();
    if (ColorEachPoint() || (!P->UseColorRange() && !P->UsePalette()))
      Color = GetValueColor(Index);
    else
      Color = GetCellColor(FValues->GetValue(Index));
    if (Color == clNone)
      Color = SeriesColor();
  }
  const std::array<TPoint, 4> Points = CellPolygon(Index);
  TCanvas3D* C = FParent->InternalCanvas();
  // Without WithPen the canvas keeps its current pen, which lets the hover drawing use the one it
  // has prepared.
  if (WithPen)
    C->AssignVisiblePen(Pen());
  C->Brush()->SetColor(Color);
  TZuzBlendScope Blend;
  if (Transparency() != 0)
    Blend.Begin(C, C->SupportsAlpha() ? TRect{} : RectFromPolygon(Points, 4), Transparency());
  if (FGridStyle == gsCircled) {
    const double S = XValue(Index), T = YValues()->GetValue(Index);
    // The canvas' ring segments take degrees.
    const double Start = InternalX(S) + RotationAngle();
    // The ring's outer radius is T + 1 tracks and its hole a percentage of that. With 10 tracks
    // and a radius of 200, track 3 reaches 80 with a 75 percent hole, so it starts at 60. Track 0
    // has no hole, and the test for T + 1 avoids a division by zero.
    const int32_t RX = int32_t(Round(AxisXRadius * (T + 1) / FNumTracks));
    const int32_t RY = int32_t(Round(AxisYRadius * (T + 1) / FNumTracks));
    C->Donut(FCircleXCenter, FCircleYCenter, RX, RY, Start, Start + 360.0 / FNumSectors,
             T + 1 == 0 ? 0 : 100 * T / (T + 1));
  } else if (FParent->View3D()) {
    C->PolygonWithZ(Points, MiddleZ);
  } else {
    C->Polygon(Points);
  }
  Blend.End();
}

void TPolarGridSeries::DrawValue(int32_t ValueIndex) { DrawCell(ValueIndex, true); }

// The hovered cell is painted again after the others so that its neighbours cannot cover its
// outline. The index is checked against Count because it may refer to a point that no longer
// exists.
void TPolarGridSeries::DoAfterDrawValues()
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (HoverEnabled() && SelectedIfAny() && SelectedIfAny()->HoverIndex() != -1) {
    const int32_t Index = SelectedIfAny()->HoverIndex();
    if (Index < Count()) {
      PrepareHoverPen(Index);
      C->AssignBrush(SelectedIfAny()->Hover()->Brush());
      DrawCell(Index, false);
    }
  }
  C->AssignVisiblePen(CirclePen());
  DrawPolarCircle(FCircleWidth / 2, FCircleHeight / 2, EndZ);
  TCustomPolarSeries::DoAfterDrawValues();
}

// In the circled style the brush is cleared first, or the circle would fill over the cells already
// drawn. The squared style ignores the given radii and joins the sector edges with straight lines
// at the last track's outer edge, 9.5 for 10 tracks.
void TPolarGridSeries::DrawPolarCircle(int32_t XRadius, int32_t YRadius, int32_t Z)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (FGridStyle == gsCircled) {
    C->Brush()->SetStyle(bsClear);
    TCustomPolarSeries::DrawPolarCircle(XRadius, YRadius, Z);
    return;
  }
  if (!HasLayout())
    return;
  // K includes FNumSectors, whose angle is a full turn from that of 0, so the last line closes the
  // outline.
  for (int32_t K = 0; K <= FNumSectors; ++K) {
    TPoint P, Q;
    const double A = InternalX(K);
    CalcXYPosition(A, FNumTracks - 0.5, AxisXRadius, P.X, Q.Y);
    CalcXYPosition(A, FNumTracks - 0.5, AxisYRadius, Q.X, P.Y);
    if (K == 0)
      C->MoveTo3D(P.X, P.Y, Z);
    else
      C->LineTo3D(P.X, P.Y, Z);
  }
}

// Labels show sector numbers, not angles. Clockwise they count back from the number of sectors:
// with 10, index 3 reads 7, while index 0 stays 0.
void TPolarGridSeries::GetCircleLabel(double, int32_t Index, String& Text)
{
  Text = QString::number(ClockWiseLabels() && Index > 0 ? FNumSectors - Index : Index);
}

// Converts the mouse position to the chart's plane at StartZ, then answers the first cell
// containing it, so the lower index wins where cells touch. Null cells cannot be hit; -1 means no
// cell.
int32_t TPolarGridSeries::Clicked(int32_t X, int32_t Y)
{
  if (Count() == 0 || !HasLayout())
    return -1;
  if (FParent)
    FParent->InternalCanvas()->Calculate2DPosition(X, Y, StartZ);
  for (int32_t I = 0; I < Count(); ++I) {
    if (IsNull(I))
      continue;
    const std::array<TPoint, 4> Points = CellPolygon(I);
    if (PointInPolygon(TPoint{X, Y}, Points, 3))
      return I;
  }
  return -1;
}

// NumValues is the size of each side, so 8 makes 64 cells. Tracks vary fastest, the order GetCell
// expects. Answers the last index added, or -1 when NumValues is 0.
int32_t TPolarGridSeries::AddSampleValues(int32_t NumValues, bool)
{
  FNumSectors = NumValues;
  FNumTracks = NumValues;
  int32_t Last = -1;
  BeginUpdate();
  for (int32_t S = 0; S < NumValues; ++S)
    for (int32_t T = 0; T < NumValues; ++T) {
      const double Cs = std::cos(S / (0.2 * NumValues)), Ct = std::cos(T / (0.2 * NumValues));
      Last = AddCell(S, T, 0.5 * Cs * Cs + Ct * Ct - std::cos(T / (0.5 * NumValues)));
    }
  EndUpdate();
  return Last;
}

void TPolarGridSeries::PrepareForGallery()
{
  TCustomPolarSeries::PrepareForGallery();
  FillSampleValues(8);
}

bool TPolarGridSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  return dynamic_cast<const TPolarGridSeries*>(Value) != nullptr;
}

void RegisterPolarGridSeries()
{
  RegisterZuzSeries(ClassInfoFor<TPolarGridSeries>(), &ZuzMsg_PolarGridSeries, &ZuzMsg_Gallery3D, 1);
}

void UnRegisterPolarGridSeries() { UnRegisterZuzSeries({ClassInfoFor<TPolarGridSeries>()}); }
