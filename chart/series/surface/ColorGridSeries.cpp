/*
 * Draws a grid of cells over the X and Z values, each filled with the colour of its point, with
 * optional grid lines and a frame on top. DrawAllValues turns the visible axis ranges into grid
 * positions and then either stretches a picture holding one pixel per cell or draws the cells one
 * by one. The picture is kept between draws and rebuilt when IDirtyBitmap is set or the visible
 * part has changed. Cells are looked up through GridAt, with positions counted from 1 and a
 * negative result for an empty cell. CalcMinValue and CalcMaxValue define where cells begin and
 * end for the axis limits and the picture alike.
 */
#include "chart/series/surface/ColorGridSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QImage>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {
const TEnumInfo ColorGridPlaneInfo("TCanvas3DPlane", {"cpX", "cpY", "cpZ"});
using ColorGridPub = TColorGridSeries;
[[maybe_unused]] const TClassInfo& ColorGridSeriesClass = PublishClass<ColorGridPub>(
    "TColorGridSeries", "TCustom3DGridSeries",
    {
        PropObj("Brush", &ColorGridPub::Brush, &ColorGridPub::SetBrush),
        PropBool("CenteredPoints", &ColorGridPub::CenteredPoints, &ColorGridPub::SetCentered, false),
        PropEnum("DrawPlane3D", &ColorGridPub::DrawPlane3D, &ColorGridPub::SetPlane3D, ColorGridPlaneInfo, cpZ),
        PropInt("DrawPosition", &ColorGridPub::DrawPosition, &ColorGridPub::SetPosition, 0),
        PropObj("Frame", &ColorGridPub::Frame, &ColorGridPub::SetFrame),
        PropObj("Pen", &ColorGridPub::Pen, &ColorGridPub::SetPen),
        PropBool("SmoothBitmap", &ColorGridPub::SmoothBitmap, &ColorGridPub::SetSmoothBitmap, false),
        PropInt("XGridEvery", &ColorGridPub::XGridEvery, &ColorGridPub::SetXGridEvery, 1),
        PropInt("ZGridEvery", &ColorGridPub::ZGridEvery, &ColorGridPub::SetZGridEvery, 1),
    });

// A grid line every Every columns; 0 or less would never advance.
int32_t ColorGridEvery(int32_t Every) { return std::max(1, Every); }
} // namespace

TColorGridSeries::TColorGridSeries(TComponent* AOwner) : TCustom3DGridSeries(AOwner)
{
  // Set from the start so that the first draw fills the picture.
  IDirtyBitmap = true;
  DoCreateBitmap(0, 0);
  // Marks sit on their cells: no callout, and a file then keeps a callout
  // the user gives the marks' usual length.
  Marks()->Callout()->DefaultLength = 0;
  Marks()->Callout()->SetLength(0);
  // The frame pen reports its changes through this callback, which repaints the series.
  FFrame = std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); });
  FXGridEvery = FZGridEvery = 1;
  FPlane3D = cpZ;
}

TColorGridSeries::~TColorGridSeries()
{
  FFrame.reset();
  FBitmap.reset();
}

String TColorGridSeries::ClassName() const { return QStringLiteral("TColorGridSeries"); }

String TColorGridSeries::GetEditorClass() const { return QStringLiteral("TColorGridEditor"); }

// Replaces the current picture with a new one. White is the transparent colour, and FillBitmap
// relies on it for cells that have no colour.
void TColorGridSeries::DoCreateBitmap(int32_t Width, int32_t Height)
{
  FBitmap = std::make_unique<TBitmap>();
  // The product is taken in 64 bits so that large sizes cannot overflow; a size of zero leaves the
  // new bitmap unsized.
  if (int64_t(Width) * Height > 0)
    ZuzSetBitmapSize(FBitmap.get(), Width, Height);
  FBitmap->SetIgnorePalette(true);
  FBitmap->SetPixelFormat(pf24bit);
  FBitmap->SetTransparentColor(0xFFFFFF);
}

// The plane and its position travel with a full copy only; centring, smoothing and the frame are
// part of the look and are copied by AssignFormatting.
void TColorGridSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TColorGridSeries*>(Source)) {
    FPlane3D = S->FPlane3D;
    FPosition = S->FPosition;
  }
  TCustom3DGridSeries::Assign(Source);
}

void TColorGridSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TColorGridSeries*>(Source)) {
    FCentered = S->FCentered;
    FSmoothBitmap = S->FSmoothBitmap;
    FFrame->Assign(S->FFrame.get());
  }
  TCustom3DGridSeries::AssignFormatting(Source);
}

// Whatever the event, the picture may no longer match the values, so the next draw has to fill it
// again.
void TColorGridSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
  IDirtyBitmap = true;
}

// The picture stores finished colours, so a change of palette makes it stale although the values
// are the same.
void TColorGridSeries::ChangedColors()
{
  TCustom3DGridSeries::ChangedColors();
  IDirtyBitmap = true;
}

void TColorGridSeries::SetCentered(bool Value) { SetBooleanProperty(FCentered, Value); }

// The picture is not marked stale: its pixels do not depend on the plane it is laid on.
void TColorGridSeries::SetPlane3D(TCanvas3DPlane Value)
{
  if (Value != FPlane3D) {
    FPlane3D = Value;
    Repaint();
  }
}

void TColorGridSeries::SetPosition(int32_t Value) { SetIntegerProperty(FPosition, Value); }
void TColorGridSeries::SetFrame(TZuzPen* Value) { FFrame->Assign(Value); }
void TColorGridSeries::SetSmoothBitmap(bool Value) { SetBooleanProperty(FSmoothBitmap, Value); }
void TColorGridSeries::SetXGridEvery(int32_t Value) { SetIntegerProperty(FXGridEvery, Value); }
void TColorGridSeries::SetZGridEvery(int32_t Value) { SetIntegerProperty(FZGridEvery, Value); }

int32_t TColorGridSeries::GridAt(int32_t X, int32_t Z) const { return GridIndexAt(X, Z); }

// ---------------------------------------------------------------------------
// Geometry

double TColorGridSeries::CalcMinValue(double V) const { return FCentered ? V - 0.5 : V; }

// The far edge of the last cell, given the result of CalcVal. A regular grid has cells one unit
// wide, so a highest value of 10 ends at 11, or at 10.5 when centred. For an irregular grid
// CalcVal has already added the width of the last cell, so nothing more is added and centring
// takes off half a unit.
double TColorGridSeries::CalcMaxValue(double V) const
{
  if (FCentered)
    return IrregularGrid() ? V - 0.5 : V + 0.5;
  return IrregularGrid() ? V : V + 1;
}

// The highest X or Z value, plus the width of the last cell when the grid is irregular: columns at
// 1, 2 and 5 give 5 + 3 = 8. Although const, it also records the step it measured in FXRegularStep
// or FZRegularStep.
double TColorGridSeries::CalcVal(bool ForZ) const
{
  const TChartValueList* L = ForZ ? ZValues() : XValues();
  if (Count() == 0)
    return 0;
  const double Max = const_cast<TChartValueList*>(L)->MaxValue();
  if (!IrregularGrid())
    return Max;
  // The last cell is as wide as the one before it: the step between the
  // last two grid columns (rows), read through the grid index so that it
  // never reads past the values.
  const int32_t N = ForZ ? NumZValues() : NumXValues();
  double Step = 0;
  bool Measured = false;
  if (N >= 2) {
    // Either of the last two cells may be missing in a given row, so the rows are tried in turn
    // until one holds both. The same goes for columns when measuring Z.
    for (int32_t Other = 1; Other <= (ForZ ? NumXValues() : NumZValues()) && !Measured; ++Other) {
      const int32_t A = ForZ ? GridAt(Other, N) : GridAt(N, Other);
      const int32_t B = ForZ ? GridAt(Other, N - 1) : GridAt(N - 1, Other);
      if (A >= 0 && B >= 0) {
        Step = std::fabs(L->Value[static_cast<size_t>(A)] - L->Value[static_cast<size_t>(B)]);
        Measured = true;
      }
    }
  } else if (N == 1)
    Step = L->Value[0];
  if (Measured) {
    (ForZ ? FZRegularSteps : FXRegularSteps) = true;
    (ForZ ? FZRegularStep : FXRegularStep) = Step;
  }
  // A step of practically nothing would leave the last cell without width, so one unit is used.
  if (Step < ZuzSmallestIncrement) {
    Step = 1;
    (ForZ ? FZRegularStep : FXRegularStep) = 1;
  }
  return Max + Step;
}

double TColorGridSeries::MinXValue() const { return CalcMinValue(const_cast<TChartValueList*>(XValues())->MinValue()); }
double TColorGridSeries::MinZValue() const { return CalcMinValue(const_cast<TChartValueList*>(ZValues())->MinValue()); }
double TColorGridSeries::MaxXValue() const { return CalcMaxValue(CalcVal(false)); }
double TColorGridSeries::MaxZValue() const { return CalcMaxValue(CalcVal(true)); }
// The vertical axis shows Z, so its limits come from the Z values; the Y value of a point only
// decides its colour.
double TColorGridSeries::MaxYValue() const { return MaxZValue(); }
double TColorGridSeries::MinYValue() const { return MinZValue(); }

// Without centring a cell starts at its value, so the position moves on by half a unit. The shift
// is the difference of two axis positions and thus follows the scale and direction of the axis.
int32_t TColorGridSeries::CalcXPos(int32_t ValueIndex) const
{
  const int32_t P = TCustom3DGridSeries::CalcXPos(ValueIndex);
  if (FCentered)
    return P;
  const double X = XValue(ValueIndex);
  return P + GetHorizAxis()->CalcXPosValue(X + 0.5) - GetHorizAxis()->CalcXPosValue(X);
}

int32_t TColorGridSeries::CalcYPos(int32_t ValueIndex) const
{
  const double Z = GetZValue(ValueIndex);
  const int32_t P = GetVertAxis()->CalcYPosValue(Z);
  return FCentered ? P : GetVertAxis()->CalcYPosValue(Z + 0.5);
}

TRect TColorGridSeries::CellBounds(int32_t ValueIndex)
{
  // Grid positions count from the grid's first column and row, not from
  // the values themselves: a regular grid from X 0 or from X 5 holds its
  // first column at position 1, and an irregular one numbers its distinct
  // values.
  if (ValueIndex < 0 || ValueIndex >= Count())
    return TRect{};
  // The lookups below read the grid index, which has to match the current values first.
  if (IDirtyGrid)
    FillGridIndex();
  if (!IrregularGrid()) {
    // Positions past the grid (or of values that form none) fall to -1.
    const auto Pos = [](double V, double Min, int32_t N) {
      // With a first column at 5, a value of 7 is at position 7 - 5 + 1 = 3.
      const double P = RoundFloat(V) - RoundFloat(Min) + 1;
      return P >= 1 && P <= N ? static_cast<int32_t>(P) : -1;
    };
    const int32_t GX = Pos(XValue(ValueIndex), const_cast<TChartValueList*>(XValues())->MinValue(), NumXValues());
    const int32_t GZ = Pos(GetZValue(ValueIndex), const_cast<TChartValueList*>(ZValues())->MinValue(), NumZValues());
    // The computed position counts only if the grid holds this very point there; otherwise the
    // search below goes through all the cells.
    if (GridAt(GX, GZ) == ValueIndex)
      return CellBounds(GX, GZ);
  }
  for (int32_t GX = 1; GX <= NumXValues(); ++GX)
    for (int32_t GZ = 1; GZ <= NumZValues(); ++GZ)
      if (GridAt(GX, GZ) == ValueIndex)
        return CellBounds(GX, GZ);
  return TRect{};
}

// Edges are taken from the neighbouring cells, so that adjoining cells share a pixel position and
// irregular widths come out right. Top is the edge at the lower Z, which on an axis running
// upwards lies below Bottom, so a caller testing for points must orient the rectangle. An empty
// cell gives an empty rectangle.
TRect TColorGridSeries::CellBounds(int32_t X, int32_t Z)
{
  TRect R{};
  const int32_t I = GridAt(X, Z);
  if (I < 0)
    return R;
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  const auto XAt = [&](int32_t GX, int32_t GZ, double& Out) {
    const int32_t K = GridAt(GX, GZ);
    if (K < 0)
      return false;
    Out = CalcMinValue(XValue(K));
    return true;
  };
  const auto ZAt = [&](int32_t GX, int32_t GZ, double& Out) {
    const int32_t K = GridAt(GX, GZ);
    if (K < 0)
      return false;
    Out = CalcMinValue(GetZValue(K));
    return true;
  };
  double Other = 0;
  R.Left = H->CalcXPosValue(CalcMinValue(XValue(I)));
  if (X < NumXValues() && XAt(X + 1, Z, Other))
    R.Right = H->CalcXPosValue(Other);
  else if (NumXValues() == 1)
    R.Right = H->CalcXPosValue(const_cast<TChartValueList*>(XValues())->MaxValue() + 1);
  else {
    // With no cell to the right, the width of the cell to the left is repeated: a left edge at 100
    // and a neighbour at 70 give 30 pixels. With no neighbour on either side the width is 1.
    const int32_t W = X >= 2 && XAt(X - 1, Z, Other) ? R.Left - H->CalcXPosValue(Other) : 1;
    R.Right = R.Left + W + (FCentered ? 1 : 0);
  }
  R.Top = V->CalcYPosValue(CalcMinValue(GetZValue(I)));
  if (Z < NumZValues() && ZAt(X, Z + 1, Other))
    R.Bottom = V->CalcYPosValue(Other);
  else if (NumZValues() == 1)
    R.Bottom = V->CalcYPosValue(const_cast<TChartValueList*>(ZValues())->MaxValue() + 1);
  else {
    // The same rule for rows. The difference carries its sign, so the cell extends in the
    // direction in which the axis runs.
    const int32_t W = Z >= 2 && ZAt(X, Z - 1, Other) ? R.Top - V->CalcYPosValue(Other) : 1;
    R.Bottom = R.Top + W;
  }
  return R;
}

void TColorGridSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // A regular cell that is not centred spans from its value to the value plus 1, so its middle is
  // half a unit further on.
  const double D = FCentered || IrregularGrid() ? 0 : 0.5;
  Position.LeftTop = TPoint{GetHorizAxis()->CalcXPosValue(XValue(ValueIndex) + D) - Position.Width / 2,
                            GetVertAxis()->CalcYPosValue(GetZValue(ValueIndex) + D) - Position.Height / 2};
  TCustom3DGridSeries::DrawMark(ValueIndex, Text, Position);
}

// ---------------------------------------------------------------------------
// Clicks

int32_t TColorGridSeries::Clicked(int32_t X, int32_t Y)
{
  // Until the grid index has been filled there are no cells to look up.
  if (GridIndex.empty() || Count() == 0)
    return -1;
  if (!IrregularGrid()) {
    const double VX = GetHorizAxis()->CalcPosPoint(X), VZ = GetVertAxis()->CalcPosPoint(Y);
    // Centred cells reach half a cell below their value.
    const double C = FCentered ? 0.5 : 0;
    // The distance from the first cell's edge, in cells. Centred with a lowest X of 1, a click at
    // 2.6 gives 2.6 + 0.5 - 1 = 2.1, hence column 3, which spans 2.5 to 3.5.
    const double DX = VX + C - XValues()->MinValue(), DZ = VZ + C - ZValues()->MinValue();
    // Tested before the conversion, which cuts towards zero and would count -0.4 as the first
    // cell.
    if (DX < 0 || DZ < 0)
      return -1;
    const auto XI = static_cast<int32_t>(DX), ZI = static_cast<int32_t>(DZ);
    if (ZI < NumZValues() && XI < NumXValues())
      return GridAt(XI + 1, ZI + 1);
    return -1;
  }
  // Irregular cells differ in size: each cell's own rectangle.
  for (int32_t Z = 1; Z <= NumZValues(); ++Z)
    for (int32_t GX = 1; GX <= NumXValues(); ++GX) {
      const int32_t I = GridAt(GX, Z);
      if (I < 0)
        continue;
      // CellBounds may return its edges in reverse order, depending on the direction of the axes.
      const TRect R = OrientRectangle(CellBounds(GX, Z));
      if (PointInRect(TPoint{X, Y}, R))
        return I;
    }
  return -1;
}

// ---------------------------------------------------------------------------
// Loading a picture

void TColorGridSeries::SetBitmap(TBitmap* Value)
{
  FBitmap->Assign(Value);
  FBitmap->SetPixelFormat(pf24bit);
  BeginUpdate();
  // Ends the update on every way out, including an exception while points are added.
  const auto End = qScopeGuard([this] { EndUpdate(); });
  Clear();
  SetCentered(true);
  const int32_t W = FBitmap->Width(), H = FBitmap->Height();
  // The grid takes the size of the picture, one column and one row for each pixel.
  SetNumXValues(W);
  SetNumZValues(H);
  const QImage* Img = FBitmap->ImageData();
  for (int32_t X = 0; X < W; ++X)
    for (int32_t Z = 0; Z < H; ++Z) {
      // Image rows run from the top down while Z runs upwards: in a picture 4 pixels high, Z 0
      // reads row 3, the bottom one.
      const QRgb P = Img->pixel(X, H - 1 - Z);
      // A TColor keeps red in its lowest byte and blue in the third, the reverse of QRgb, so the
      // parts are put together one by one.
      const TColor C = TColor(qRed(P)) | (TColor(qGreen(P)) << 8) | (TColor(qBlue(P)) << 16);
      // The colour is passed twice, as the value of the point and as its own colour.
      AddXYZ(X + 1, C, Z + 1, String(), C);
    }
}

// ---------------------------------------------------------------------------
// Gallery

void TColorGridSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  // SetSubGallery answers the three captions added here as 2, 3 and 4, so their order, and the two
  // entries expected from the base before them, must stay in step with its cases.
  TCustom3DGridSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_NoGrid);
  AddSubChart(ZuzMsg_BottomAxis);
  AddSubChart(ZuzMsg_LeftAxis);
}

void TColorGridSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // The series to change is the argument, not this object; one of another class is left to the
  // base.
  auto* S = dynamic_cast<TColorGridSeries*>(ASeries);
  if (!S) {
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 2:
    S->Pen()->SetVisible(false);
    break;
  case 3:
    S->SetPlane3D(cpY);
    break;
  case 4:
    S->SetPlane3D(cpX);
    break;
  default:
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    break;
  }
}

void TColorGridSeries::PrepareForGallery()
{
  TCustom3DGridSeries::PrepareForGallery();
  IInGallery = true;
  // A small grid of 8 by 4 keeps the cells large enough to tell apart in a gallery.
  CreateValues(8, 4);
}

void TColorGridSeries::GalleryChanged3D(bool Is3D)
{
  TCustom3DGridSeries::GalleryChanged3D(Is3D);
  if (FParent) {
    FParent->SetView3D(Is3D);
    FParent->SetClipPoints(true);
  }
}

// ---------------------------------------------------------------------------
// Drawing

int32_t TColorGridSeries::CalcDrawPos() const
{
  // FPosition is an offset from the middle of the direction at right angles to the plane: for cpX,
  // an axis from 100 to 300 and a position of 10 give 210.
  switch (FPlane3D) {
  case cpX:
    return FPosition + (GetHorizAxis()->IStartPos + GetHorizAxis()->IEndPos) / 2;
  case cpY:
    return FPosition + (GetVertAxis()->IStartPos + GetVertAxis()->IEndPos) / 2;
  default:
    return FPosition + MiddleZ;
  }
}

TRect TColorGridSeries::CalcDestRectangle(const TRect& S) const
{
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  TRect D{};
  // With a start index of 0 the rectangle covers the full extent of the data, even beyond the axis
  // range. Its size comes from the pixels per unit: 200 pixels for a range of 10 make 20 per unit,
  // so data from 1 to 9 is 160 wide. Otherwise it covers just the cells of S, limited to the data.
  if (FXStartIndex == 0) {
    const double Span = H->Maximum() - H->Minimum();
    const double Scale = H->IAxisSize / (Span == 0 ? 1 : Span);
    D.Left = H->CalcXPosValue(MinXValue());
    const double W = (MaxXValue() - MinXValue()) * Scale;
    D.Right = static_cast<int32_t>(RoundFloat(H->Inverted() ? D.Left - W : D.Left + W));
  } else {
    D.Left = H->CalcXPosValue(std::max(MinXValue(), CalcMinValue(S.Left)));
    D.Right = H->CalcXPosValue(std::min(MaxXValue(), CalcMaxValue(S.Right)));
  }
  if (FZStartIndex == 0) {
    const double Span = V->Maximum() - V->Minimum();
    const double Scale = V->IAxisSize / (Span == 0 ? 1 : Span);
    D.Top = V->CalcYPosValue(MinZValue());
    const double W = (MaxZValue() - MinZValue()) * Scale;
    // Pixels grow downwards and values upwards, so Bottom normally ends up above Top; code that
    // needs ordered edges passes the result through OrientRectangle.
    D.Bottom = static_cast<int32_t>(RoundFloat(V->Inverted() ? D.Top + W : D.Top - W));
  } else {
    D.Top = V->CalcYPosValue(std::max(MinZValue(), CalcMinValue(S.Top)));
    D.Bottom = V->CalcYPosValue(std::min(MaxZValue(), CalcMaxValue(S.Bottom)));
  }
  return D;
}

void TColorGridSeries::DrawAllValues()
{
  if (Count() == 0 || !FParent)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  // Steps measured in an earlier draw may belong to other values, so they are forgotten before the
  // calls to MaxXValue and MaxZValue measure them again.
  FXRegularSteps = FZRegularSteps = false;
  FXRegularStep = FZRegularStep = -1;
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  // The visible range in axis values, cut to whole numbers.
  TRect S{static_cast<int32_t>(H->CalcPosPoint(H->IStartPos)), static_cast<int32_t>(V->CalcPosPoint(V->IStartPos)),
          static_cast<int32_t>(H->CalcPosPoint(H->IEndPos)), static_cast<int32_t>(V->CalcPosPoint(V->IEndPos))};
  // The end with the higher values is moved out by one, so that a cell only partly in view at that
  // end is included. For the vertical axis this is the top unless it is inverted.
  if (H->Inverted())
    ++S.Left;
  else
    ++S.Right;
  if (V->Inverted())
    ++S.Bottom;
  else
    ++S.Top;
  // From here on Left and Top hold the lower numbers, whatever the direction of the axes.
  S = OrientRectangle(S);
  const auto MinX = static_cast<int32_t>(RoundFloat(MinXValue()));
  const auto MinZ = static_cast<int32_t>(RoundFloat(MinZValue()));
  // Turns values into distances from the first cell: with a lowest X of 5, a range of 6 to 10
  // becomes 1 to 5.
  S.Left -= MinX;
  S.Right -= MinX;
  S.Top -= MinZ;
  S.Bottom -= MinZ;
  // With a start index in use, S holds grid positions, and these begin at 1.
  if (FXStartIndex != 0)
    S.Left = std::max(S.Left, 1);
  if (FZStartIndex != 0)
    S.Top = std::max(S.Top, 1);
  S.Right = std::min(S.Right, NumXValues());
  S.Bottom = std::min(S.Bottom, NumZValues());
  const TRect D = CalcDestRectangle(S);

  // Lives until the end of the method, so one blend covers the cells, the grid lines and the frame
  // together.
  TZuzBlendScope Blend;
  if (Transparency() > 0) {
    TRect BR{};
    // Only a canvas without alpha support is given the area to blend, and that area must be where
    // the cells end up on screen, hence the projection in 3D.
    if (!C->SupportsAlpha()) {
      BR = OrientRectangle(D);
      if (FParent->View3D())
        BR = FParent->View3DOptions()->Orthogonal() ? C->CalcRect3D(BR, MiddleZ) : C->RectFromRectZ(BR, MiddleZ);
    }
    Blend.Begin(C, BR, Transparency());
  }
  // A stretched picture makes all cells equally large, which cannot show an irregular grid.
  if (C->IsNoBMPGrid() || IrregularGrid())
    DrawCellByCell();
  else
    DrawUsingBitmap(S);
  // Lines and frame come after the cells, which would otherwise cover them.
  if (Pen()->Visible())
    DrawGrid(D);
  if (FFrame->Visible())
    DrawFrame(D);
}

// Returns whether some cell was left without a colour, which tells the caller to make the picture
// transparent.
bool TColorGridSeries::FillBitmap(const TRect& S)
{
  bool Empty = false;
  QImage* Img = FBitmap->ImageData();
  const int32_t W = FBitmap->Width(), H = FBitmap->Height();
  // S counts in two ways. With a start index of 0 it begins at 0 and GridAt gets J + 1: 0 to 8
  // reads columns 1 to 8. Otherwise it holds grid positions: 3 to 6 reads those columns into
  // picture columns 0 to 3.
  const int32_t J0 = FXStartIndex != 0 ? S.Left : 0, J1 = FXStartIndex != 0 ? S.Right : S.Right - 1;
  const int32_t R0 = FZStartIndex != 0 ? S.Top : 0, R1 = FZStartIndex != 0 ? S.Bottom : S.Bottom - 1;
  for (int32_t R = R0; R <= R1; ++R) {
    const int32_t GZ = FZStartIndex != 0 ? R : R + 1;
    // The lowest Z is drawn at the bottom of the picture.
    const int32_t Row = H - 1 - (R - R0);
    // The bitmap is sized separately from S, so rows that fall outside it are passed over.
    if (Row < 0 || Row >= H)
      continue;
    for (int32_t J = J0; J <= J1; ++J) {
      const int32_t Col = J - J0;
      if (Col < 0 || Col >= W)
        continue;
      const int32_t I = GridAt(FXStartIndex != 0 ? J : J + 1, GZ);
      const TColor Color = I < 0 ? clNone : GetValueColor(I);
      // A missing cell and a point coloured clNone look alike: both become white, the transparent
      // colour of the picture.
      if (Color == clNone) {
        Img->setPixel(Col, Row, qRgb(255, 255, 255));
        Empty = true;
      } else
        Img->setPixel(Col, Row, qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF));
    }
  }
  return Empty;
}

void TColorGridSeries::DrawUsingBitmap(TRect S)
{
  // Both ends of S count, so positions 3 to 6 need 4 pixels.
  int32_t W = std::abs(S.Right + 1 - S.Left), H = std::abs(S.Bottom + 1 - S.Top);
  // The limit is applied while the number is still a double, so a huge extent cannot overflow the
  // conversion. It lies one above what the test below accepts, so such a grid still goes to
  // DrawCellByCell.
  if (FXStartIndex == 0)
    W = static_cast<int32_t>(std::min<double>(std::ceil(MaxXValue()), MaxGridSize + 2.0));
  if (FZStartIndex == 0)
    H = static_cast<int32_t>(std::min<double>(std::ceil(MaxZValue()), MaxGridSize + 2.0));
  // The picture holds one pixel per cell: one wider or taller than a
  // picture is made, or sized from the data's extent alone, would crop the
  // grid or exhaust memory; such a grid is drawn cell by cell.
  W = std::max(W, 0);
  H = std::max(H, 0);
  if (W > MaxGridSize + 1 || H > MaxGridSize + 1 || int64_t(W) * H > (int64_t(1) << 24)) {
    DrawCellByCell();
    return;
  }
  // A redraw of the same part with unchanged values and colours reuses the picture as it is.
  const bool Rebuild = IDirtyBitmap || S != IOldBounds;
  if (Rebuild)
    DoCreateBitmap(W, H);
  // Kept because S is shifted below. Comparing the next draw with shifted bounds would rebuild the
  // picture each time for a grid that starts beyond 1.
  const TRect Unshifted = S;
  if (FBitmap->Width() * FBitmap->Height() > 0) {
    // A clear brush makes the picture transparent even when all the cells have a colour.
    bool Transparent = Brush()->Style() == bsClear;
    if (!Transparent && Rebuild)
      Transparent = FillBitmap(S);
    else if (Rebuild)
      FillBitmap(S);
    if (Transparent) {
      FBitmap->SetTransparent(false);
      FBitmap->SetTransparent(true);
    }
  }
  // Turns grid positions back into axis values, which CalcDestRectangle expects: with a lowest X
  // of 5 the shift is 4, and position 1 becomes 5. Rounding up gives the same shift for a centred
  // grid starting at 4.5.
  if (MinXValue() > 1) {
    const auto Shift = static_cast<int32_t>(std::ceil(MinXValue())) - 1;
    S.Left += Shift;
    S.Right += Shift;
  }
  if (MinZValue() > 1) {
    const auto Shift = static_cast<int32_t>(std::ceil(MinZValue())) - 1;
    S.Top += Shift;
    S.Bottom += Shift;
  }
  DrawBitmap(S);
  // Cleared only once the picture has been drawn; the way out through DrawCellByCell leaves it
  // set.
  IDirtyBitmap = false;
  IOldBounds = Unshifted;
}

void TColorGridSeries::DrawBitmap(const TRect& S)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (!FSmoothBitmap)
    C->SetStretchDrawQuality(sqLow);
  // The quality is a setting of the shared canvas, so it returns to high for whatever is drawn
  // next.
  const auto Quality = qScopeGuard([C] { C->SetStretchDrawQuality(sqHigh); });
  TRect R = OrientRectangle(CalcDestRectangle(S));
  // Seen from the front the picture stays a plain upright rectangle, so it is enough to project
  // its corners and stretch once.
  if (!FParent->View3D() || (FParent->View3DOptions()->Orthogonal() && FPlane3D == cpZ)) {
    C->StretchDraw(C->CalcRect3D(R, MiddleZ + FPosition), FBitmap.get());
    return;
  }
  const TChartAxis* Depth = FParent->DepthAxis();
  // On this plane the width of the picture runs into the depth, so its left and right edges come
  // from the depth axis while top and bottom keep their heights.
  if (FPlane3D == cpX) {
    R.Left = Depth->CalcPosValue(MinZValue());
    R.Right = Depth->CalcPosValue(MaxZValue());
  } else if (FPlane3D == cpY) {
    // The image's first row holds the highest Z (it is stored as the 2D
    // view shows it), and the stretch lays the first row at R.Top: the
    // highest Z goes to the depth of MaxZValue, so that each row lies at
    // the depth of its own Z, where the grid lines and the depth axis are.
    R.Top = Depth->CalcPosValue(MaxZValue());
    R.Bottom = Depth->CalcPosValue(MinZValue());
  }
  C->StretchDraw(R, FBitmap.get(), CalcDrawPos(), FPlane3D);
}

void TColorGridSeries::DrawCellByCell()
{
  TCanvas3D* C = FParent->InternalCanvas();
  // Without a pen the cells have no outlines; DrawGrid draws the lines separately.
  C->Pen()->SetStyle(psClear);
  C->Brush()->SetStyle(bsSolid);
  // Where the canvas allows, each cell's colour goes straight to the device
  // rather than through a brush made per cell.
  TCanvas* DC = !C->IsNoBMPGrid() && C->CheckFastBrush() ? C->Handle() : nullptr;
  // Smoothed edges would let the background show through as thin seams between adjoining cells.
  // The guard below turns smoothing on again however the method ends.
  C->SetAntiAlias(false);
  const auto AntiAlias = qScopeGuard([C, DC] {
    C->SetAntiAlias(true);
    if (DC)
      DC->SelectDCBrush(false);
  });
  for (int32_t Z = 1; Z <= NumZValues(); ++Z)
    for (int32_t X = 1; X <= NumXValues(); ++X) {
      const int32_t I = GridAt(X, Z);
      if (I < 0)
        continue;
      const TColor Color = GetValueColor(I);
      // Nothing is drawn for such a cell, so what lies behind it stays visible, as with the
      // transparent pixels of the picture.
      if (Color == clNone)
        continue;
      // Setting the colour directly also needs the function to be available; otherwise the brush
      // of the canvas is used.
      if (DC && ZuzSetDCBrushColor)
        ZuzSetDCBrushColor(DC, Color);
      else
        C->Brush()->SetColor(Color);
      C->RectangleWithZ(CellBounds(X, Z), MiddleZ);
    }
}

// Finds a point from which to read the Z of row K or the X of column K. The first cell of the row
// or column is tried, then the one on the diagonal, and failing both index 0 is used, so the
// result is never negative.
int32_t TColorGridSeries::CalcGridIndex(int32_t K, bool Rows) const
{
  if (K < 0)
    return 0;
  int32_t I = Rows ? GridAt(1, K) : GridAt(K, 1);
  if (I < 0)
    I = GridAt(K, K);
  return std::max(I, 0);
}

void TColorGridSeries::DrawGrid(const TRect& D)
{
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  C->SetBackMode(cbmTransparent);
  // Centred cells begin half a unit below their value, and the lines belong on the edges of cells.
  const double O = FCentered ? 0.5 : 0;
  const int32_t P = CalcDrawPos();
  const TChartAxis* Depth = FParent->DepthAxis();
  const bool Is3D = FParent->View3D();
  const int32_t Z0 = Is3D ? Depth->CalcPosValue(MinZValue()) : 0, Z1 = Is3D ? Depth->CalcPosValue(MaxZValue()) : 0;
  // At least 1, since both loops divide by these numbers.
  const int32_t ZEvery = ColorGridEvery(FZGridEvery), XEvery = ColorGridEvery(FXGridEvery);
  // Lines are drawn at the lower edge of every ZEvery-th row: 10 rows with every third give B from
  // 0 to 3, hence rows 1, 4, 7 and 10.
  for (int32_t B = 0; B <= (NumZValues() - 1) / ZEvery; ++B) {
    const double V = GetZValue(CalcGridIndex(B * ZEvery + 1, true)) - O;
    const int32_t Cy = GetVertAxis()->CalcYPosValue(V);
    // The plane decides how a row runs: into the depth at its own height for cpX, across at the
    // depth of its Z for cpY, and across at its own height for cpZ.
    if (!Is3D)
      C->DoHorizLine(D.Left, D.Right, Cy);
    else if (FPlane3D == cpX)
      C->ZLine3D(P, Cy, Z0, Z1);
    else if (FPlane3D == cpY)
      C->HorizLine3D(D.Left, D.Right, P, Depth->CalcPosValue(V));
    else
      C->HorizLine3D(D.Left, D.Right, Cy, P);
  }
  for (int32_t B = 0; B <= (NumXValues() - 1) / XEvery; ++B) {
    const double V = XValue(CalcGridIndex(B * XEvery + 1, false)) - O;
    const int32_t Cx = GetHorizAxis()->CalcXPosValue(V);
    if (!Is3D)
      C->DoVertLine(Cx, D.Top, D.Bottom);
    else if (FPlane3D == cpX)
      C->VertLine3D(P, D.Top, D.Bottom, Depth->CalcPosValue(V));
    else if (FPlane3D == cpY)
      C->ZLine3D(Cx, P, Z0, Z1);
    else
      C->VertLine3D(Cx, D.Top, D.Bottom, P);
  }
}

void TColorGridSeries::DrawFrame(const TRect& D)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // The frame is only an outline; a filled rectangle would hide the cells already drawn.
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  C->AssignVisiblePenColor(FFrame.get(), FFrame->Color());
  if (!FParent->View3D()) {
    C->Rectangle(D.Left, D.Top, D.Right, D.Bottom);
    return;
  }
  // In 3D the frame follows the same plane and position as the picture and the grid lines; for cpX
  // and cpY, one pair of its sides comes from the depth axis.
  const TChartAxis* Depth = FParent->DepthAxis();
  const int32_t Z0 = Depth->CalcPosValue(MinZValue()), Z1 = Depth->CalcPosValue(MaxZValue());
  const int32_t P = CalcDrawPos();
  if (FPlane3D == cpX)
    C->RectangleZ(P, D.Top, D.Bottom, Z0, Z1);
  else if (FPlane3D == cpY)
    C->RectangleY(D.Left, P, D.Right, Z0, Z1);
  else
    C->RectangleWithZ(D, P);
}
