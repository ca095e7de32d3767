/*
 * Draws a single figure, with optional lines of text, between two corners kept as points 0 and 1
 * of the series. GetShapeRectangle turns the points into pixels according to FXYStyle, and both
 * drawing and hit testing start from it, so a change there affects both. DrawValue orders the
 * corners, skips a figure outside the chart and passes the rest to DrawShape and DrawText; the
 * legend symbol reuses DrawShape with its own box. The corner properties add missing points even
 * when read, and writing one marks the data as manual.
 */
#include "chart/series/ChartShape.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <array>
#include <cmath>

namespace {
// The names stand in the order of the enum in the header, so a style added there needs its name at
// the same position here.
const TEnumInfo ChartShapeStyleInfo("TChartShapeStyle",
                                    {"chasRectangle", "chasCircle", "chasVertLine", "chasHorizLine", "chasTriangle",
                                     "chasInvertTriangle", "chasLine", "chasDiamond", "chasCube", "chasCross",
                                     "chasDiagCross", "chasStar", "chasPyramid", "chasInvertPyramid"});
const TEnumInfo ChartShapeXYStyleInfo("TChartShapeXYStyle", {"xysPixels", "xysAxis", "xysAxisOrigin"});
const TEnumInfo ChartShapeVertAlignInfo("TZuzVertAlign", {"vaTop", "vaCenter", "vaBottom"});

using Shape = TChartShape;
// The defaults repeat the field initialisers in the header and have to change together with them.
// Text has a getter alone, as the one list the series owns is filled in place.
[[maybe_unused]] const TClassInfo& ChartShapeClass = PublishClass<Shape>(
    "TChartShape", "TChartSeries",
    {
        PropEnum("Alignment", &Shape::Alignment, &Shape::SetAlignment, AlignmentInfo, taCenter),
        PropObj("Brush", &Shape::Brush, &Shape::SetBrush),
        PropObj("Font", &Shape::Font, &Shape::SetFont),
        PropObj("Gradient", &Shape::Gradient, &Shape::SetGradient),
        PropObj("Pen", &Shape::Pen, &Shape::SetPen),
        PropBool("RoundRectangle", &Shape::RoundRectangle, &Shape::SetRoundRectangle, false),
        PropEnum("Style", &Shape::Style, &Shape::SetStyle, ChartShapeStyleInfo, chasCircle),
        PropStrings("Text", &Shape::Text),
        PropBool("Transparent", &Shape::Transparent, &Shape::SetTransparent, false),
        PropEnum("VertAlign", &Shape::VertAlign, &Shape::SetVertAlign, ChartShapeVertAlignInfo, vaCenter),
        PropEnum("XYStyle", &Shape::XYStyle, &Shape::SetXYStyle, ChartShapeXYStyleInfo, xysAxis),
        PropFloat("X0", &Shape::X0, &Shape::SetX0),
        PropFloat("X1", &Shape::X1, &Shape::SetX1),
        PropFloat("Y0", &Shape::Y0, &Shape::SetY0),
        PropFloat("Y1", &Shape::Y1, &Shape::SetY1),
    });

// The gallery's sub-kinds from entry 1 on; "Hollow" (entry 14) toggles
// Transparent instead.
const std::array<TChartShapeStyle, 13> ShapeSubStyles{
    chasRectangle, chasVertLine, chasHorizLine, chasCircle, chasInvertTriangle, chasLine,         chasDiamond,
    chasCube,      chasCross,    chasDiagCross, chasStar,   chasPyramid,        chasInvertPyramid};
} // namespace

TChartShape::TChartShape(TComponent* AOwner)
    : TChartSeries(AOwner), FFont(std::make_unique<TZuzFont>([this](TObject* S) { CanvasChanged(S); })),
      FText(std::make_unique<TStringList>())
{
  // The handler captures this, so editing the list returned by Text() repaints without going
  // through SetText. The destructor has to detach it.
  FText->OnChange = [this](TObject*) { Repaint(); };
  // One corner may lie outside the axis range while the figure still crosses the chart, so points
  // are not to be left out by their own position; DrawValue tests the whole rectangle instead.
  CalcVisiblePoints = false;
  // The corners are two positions, not a sequence: a corner added later
  // must stay the second point whatever its X.
  XValues()->SetOrder(loNone);
  // White is what a file read starts from, so it is the default a stream
  // compares with: a brush of the default colour must be written.
  Brush()->InitColor(clWhite);
  // Inside the constructor this runs the override of this class, even for a derived object, so the
  // series colour and the brush colour start out equal.
  SetSeriesColor(clWhite);
  AddDefaultPoints();
}

// Detached first, so that no change to the list during destruction can call Repaint on a series
// already being taken apart.
TChartShape::~TChartShape() { FText->OnChange = nullptr; }

String TChartShape::ClassName() const { return QStringLiteral("TChartShape"); }

String TChartShape::GetEditorClass() const { return QStringLiteral("TChartShapeEditor"); }

// Needs a parent chart; DrawValue and Clicked return before getting here when there is none.
TCanvas3D* TChartShape::Canvas() const { return FParent->InternalCanvas(); }

void TChartShape::AddDefaultPoints()
{
  AddXY(0, 0);
  AddXY(100, 100);
}

void TChartShape::EnsurePoints(int32_t Needed)
{
  // Needed is the corner's index plus one: asking for corner 1 of an empty series adds two points,
  // and a series with enough points is left as it is.
  while (Count() < Needed)
    AddXY(0, 0);
}

void TChartShape::ChangeToManual()
{
  ManualData = true;
  Repaint();
}

// Not const, because reading may add the point.
double TChartShape::X0()
{
  EnsurePoints(1);
  return XValue(0);
}

double TChartShape::Y0()
{
  EnsurePoints(1);
  return YValue(0);
}

double TChartShape::X1()
{
  EnsurePoints(2);
  return XValue(1);
}

double TChartShape::Y1()
{
  EnsurePoints(2);
  return YValue(1);
}

void TChartShape::SetX0(double Value)
{
  EnsurePoints(1);
  // The value is replaced in place, so the point keeps its index and stays the first corner even
  // when its X becomes the larger one.
  XValues()->SetValue(0, Value);
  ChangeToManual();
}

void TChartShape::SetY0(double Value)
{
  EnsurePoints(1);
  YValues()->SetValue(0, Value);
  ChangeToManual();
}

void TChartShape::SetX1(double Value)
{
  // Both points must exist before index 1 is written, so setting the second corner of an empty
  // series also creates the first.
  EnsurePoints(2);
  XValues()->SetValue(1, Value);
  ChangeToManual();
}

void TChartShape::SetY1(double Value)
{
  EnsurePoints(2);
  YValues()->SetValue(1, Value);
  ChangeToManual();
}

TRect TChartShape::GetShapeRectangle() const
{
  // Reading a corner gives a shape without it a (0, 0) point, as the
  // corner properties do: the rectangle always has its two corners.
  auto* Self = const_cast<TChartShape*>(this);
  // The stored values are taken as pixels here, with the fraction cut off towards zero: 10.9
  // becomes 10 and -3.7 becomes -3.
  const auto Pixels = [Self](int32_t Index) {
    Self->EnsurePoints(Index + 1);
    return TPoint{static_cast<int32_t>(std::trunc(Self->XValue(Index))),
                  static_cast<int32_t>(std::trunc(Self->YValue(Index)))};
  };
  // Without a chart there are no axes to place the corners by.
  if (FXYStyle == xysPixels || Count() == 0 || !FParent) {
    const TPoint A = Pixels(0), B = Pixels(1);
    return TRect{A.X, A.Y, B.X, B.Y};
  }
  const TPoint A{CalcXPos(0), CalcYPos(0)};
  // Both corners go through the axes only in this style. What follows treats point 1 as a
  // distance.
  if (FXYStyle == xysAxis && Count() >= 2)
    return TRect{A.X, A.Y, CalcXPos(1), CalcYPos(1)};
  // The offset does not scale with zoom: an origin at pixel (120, 80) and a second point of (30,
  // 20) give a rectangle from (120, 80) to (150, 100).
  const TPoint Offset = Pixels(1);
  return TRect{A.X, A.Y, A.X + Offset.X, A.Y + Offset.Y};
}

void TChartShape::SetShapeRectangle(const TRect& R)
{
  // The style changes first, so that a repaint asked for by the corner setters already reads the
  // numbers as pixels.
  SetXYStyle(xysPixels);
  SetX0(R.Left);
  SetY0(R.Top);
  SetX1(R.Right);
  SetY1(R.Bottom);
}

TRect TChartShape::GetAdjustedRectangle() const
{
  // The corners may come in any order, so they are sorted first. A figure without width then gets
  // one pixel, 50 to 50 becoming 50 to 51, which leaves DrawValue an area to intersect with the
  // chart.
  TRect R = OrientRectangle(GetShapeRectangle());
  if (R.Right == R.Left)
    ++R.Right;
  if (R.Bottom == R.Top)
    ++R.Bottom;
  return R;
}

// ---------------------------------------------------------------------------
// Settings

void TChartShape::SetSeriesColor(TColor AColor)
{
  TChartSeries::SetSeriesColor(AColor);
  // DrawShape fills from the brush, so a new series colour would not show in the figure if the
  // brush kept its old one.
  Brush()->SetColor(AColor);
}

void TChartShape::SetAlignment(TAlignment Value)
{
  if (FAlignment != Value) {
    FAlignment = Value;
    Repaint();
  }
}

void TChartShape::SetFont(TZuzFont* Value)
{
  // The settings are copied into the font the series owns; null leaves it unchanged.
  if (Value)
    FFont->Assign(Value);
}

TZuzGradient* TChartShape::Gradient() const { return Brush()->Gradient(); }

void TChartShape::SetGradient(TZuzGradient* Value) { Brush()->SetGradient(Value); }

void TChartShape::SetRoundRectangle(bool Value) { SetBooleanProperty(FRoundRectangle, Value); }

void TChartShape::SetStyle(TChartShapeStyle Value)
{
  if (FStyle != Value) {
    FStyle = Value;
    Repaint();
  }
}

// The lines are copied and null empties the text. FText itself is not replaced, so a pointer
// obtained from Text() stays usable.
void TChartShape::SetText(const TStringList* Value)
{
  if (Value)
    FText->Assign(*Value);
  else
    FText->Clear();
  Repaint();
}

void TChartShape::SetTransparent(bool Value) { SetBooleanProperty(FTransparent, Value); }

void TChartShape::SetVertAlign(TZuzVertAlign Value)
{
  if (FVertAlign != Value) {
    FVertAlign = Value;
    Repaint();
  }
}

void TChartShape::SetXYStyle(TChartShapeXYStyle Value)
{
  if (FXYStyle != Value) {
    FXYStyle = Value;
    Repaint();
  }
}

void TChartShape::AssignFormatting(TChartSeries* Source)
{
  // The fields are set directly, without the repaint each setter would ask for. A source that is
  // not a shape only passes on the inherited formatting.
  if (auto* S = dynamic_cast<TChartShape*>(Source)) {
    FAlignment = S->FAlignment;
    FFont->Assign(S->FFont.get());
    FRoundRectangle = S->FRoundRectangle;
    FStyle = S->FStyle;
    FTransparent = S->FTransparent;
    FVertAlign = S->FVertAlign;
  }
  TChartSeries::AssignFormatting(Source);
}

void TChartShape::Assign(TPersistent* Source)
{
  // Text and XYStyle are copied here and not in AssignFormatting, so taking over a format leaves
  // the target's words and placement alone.
  if (auto* S = dynamic_cast<TChartShape*>(Source)) {
    FText->Assign(*S->FText);
    FXYStyle = S->FXYStyle;
  }
  TChartSeries::Assign(Source);
}

bool TChartShape::IsValidSourceOf(const TChartSeries* Value) const
{
  return Value != this && dynamic_cast<const TChartShape*>(Value) != nullptr;
}

void TChartShape::CalcZOrder()
{
  // A figure placed by pixels belongs to no axis and takes no place in the depth order.
  if (UseAxis())
    TChartSeries::CalcZOrder();
}

// ---------------------------------------------------------------------------
// Drawing

void TChartShape::DrawValue(int32_t ValueIndex)
{
  // Both points make up one figure, so it is drawn at the turn of point 0 and the turn of point 1
  // does nothing. With any count other than two, nothing is drawn.
  if (ValueIndex != 0 || Count() != 2 || !FParent)
    return;
  const TRect R = GetAdjustedRectangle();
  TRect Common;
  // Only the yes or no matters; the common part is not used further.
  if (!ZuzRectIntersects(Common, R, FParent->ChartRect))
    return;
  TCanvas3D* C = Canvas();
  const bool Is3D = FXYStyle != xysPixels && FParent->View3D();
  // Lives until the end of the method, so figure and text are blended together. With zero
  // transparency it is never begun.
  TZuzBlendScope Blend;
  if (Transparency() != 0) {
    // A canvas without alpha support is given the area to blend, which in 3D is the projected
    // rectangle and not R itself.
    const TRect Area = C->SupportsAlpha() ? TRect{} : Is3D ? C->CalcRect3D(R, MiddleZ) : R;
    Blend.Begin(C, Area, Transparency());
  }
  // A line keeps the direction it was given.
  DrawShape(ValueIndex, Is3D, FStyle == chasLine ? GetShapeRectangle() : R);
  // Text rows run down from the top, so even a line drawn from bottom to top uses the ordered
  // rectangle here.
  DrawText(R);
}

void TChartShape::DrawShape(int32_t ValueIndex, bool Is3D, const TRect& R)
{
  TCanvas3D* C = Canvas();
  // The series pen goes in first, as PrepareHoverPen adjusts what is set; the other order would
  // overwrite the hover look.
  C->AssignVisiblePen(Pen());
  PrepareHoverPen(ValueIndex);
  // Transparent wins over any brush setting. A brush of clDefault takes the chart's colour for
  // this series' index, and any other colour is used as it is.
  if (FTransparent)
    C->Brush()->SetStyle(bsClear);
  else if (Brush()->Color() == clDefault)
    C->AssignBrush(Brush(), FParent->GetDefaultColor(SeriesIndex()), SeriesColor());
  else
    C->AssignBrush(Brush(), SeriesColor(), Brush()->Color());
  C->SetBackMode(Brush()->Color() == clNone ? cbmTransparent : cbmOpaque);
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Integer division cuts off the half pixel: edges at 10 and 21 give a centre of 15.
  const int32_t cx = (L + Rt) / 2, cy = (T + B) / 2;
  const int32_t Z = MiddleZ;
  // Base is the Y of the flat side and Apex the Y of the tip, so swapping the arguments turns the
  // triangle over: (B, T) points up and (T, B) points down.
  const auto Triangle = [&](int32_t Base, int32_t Apex) {
    const TPoint P1{L, Base}, P2{cx, Apex}, P3{Rt, Base};
    if (Is3D)
      C->TriangleWithZ(P1, P2, P3, Z);
    else
      C->Polygon(std::array<TPoint, 3>{P1, P2, P3});
  };
  // The flat lines run one pixel past the edge to cover a line drawn without its end pixel: with B
  // at 20, ending at 21 still paints row 20.
  const auto Cross = [&] {
    if (Is3D) {
      C->VertLine3D(cx, T, B, Z);
      C->HorizLine3D(L, Rt, cy, Z);
    } else {
      C->Line(cx, T, cx, B + 1);
      C->Line(L, cy, Rt + 1, cy);
    }
  };
  // The second diagonal climbs, so its extra pixel goes right and up, hence T - 1.
  const auto DiagCross = [&] {
    if (Is3D) {
      C->LineWithZ(L, T, Rt, B, Z);
      C->LineWithZ(L, B, Rt, T, Z);
    } else {
      C->Line(L, T, Rt + 1, B + 1);
      C->Line(L, B, Rt + 1, T - 1);
    }
  };
  switch (FStyle) {
  case chasRectangle:
    // Rounded corners exist in the flat drawing only; in 3D RoundRectangle has no effect.
    if (Is3D)
      C->RectangleWithZ(R, Z);
    else if (FRoundRectangle)
      C->RoundRect(TRect{L, T, Rt + 1, B + 1}, 12, 12);
    else
      C->Rectangle(L, T, Rt + 1, B + 1);
    break;
  case chasCircle:
    if (Is3D)
      C->EllipseWithZ(L, T, Rt, B, Z);
    else
      C->Ellipse(L, T, Rt, B);
    break;
  case chasVertLine:
    if (Is3D)
      C->VertLine3D(cx, T, B, Z);
    else
      C->Line(cx, T, cx, B);
    break;
  case chasHorizLine:
    if (Is3D)
      C->HorizLine3D(L, Rt, cy, Z);
    else
      C->Line(L, cy, Rt + 1, cy);
    break;
  case chasTriangle:
    Triangle(B, T);
    break;
  case chasInvertTriangle:
    Triangle(T, B);
    break;
  // DrawValue passes the corners as given for this style, so L may be greater than Rt and T
  // greater than B, which keeps the slope.
  case chasLine:
    if (Is3D)
      C->LineWithZ(L, T, Rt, B, Z);
    else
      C->Line(L, T, Rt, B);
    break;
  case chasDiamond: {
    const TPoint P1{L, cy}, P2{cx, T}, P3{Rt, cy}, P4{cx, B};
    if (Is3D)
      C->PlaneWithZ(P1, P2, P3, P4, Z);
    else
      C->Polygon(std::array<TPoint, 4>{P1, P2, P3, P4});
    break;
  }
  // Unlike the plane figures at MiddleZ, the cube and the pyramids fill the depth from StartZ to
  // EndZ. Without 3D they fall back to a rectangle or a triangle.
  case chasCube:
    if (Is3D)
      C->Cube(L, Rt, T, B, StartZ, EndZ, !FTransparent);
    else
      C->Rectangle(L, T, Rt, B);
    break;
  case chasCross:
    Cross();
    break;
  case chasDiagCross:
    DiagCross();
    break;
  case chasStar:
    Cross();
    DiagCross();
    break;
  case chasPyramid:
    if (Is3D)
      C->Pyramid(true, L, T, Rt, B, StartZ, EndZ, !FTransparent);
    else
      Triangle(B, T);
    break;
  case chasInvertPyramid:
    // The pyramid is turned over by passing B and T in swapped places.
    if (Is3D)
      C->Pyramid(true, L, B, Rt, T, StartZ, EndZ, !FTransparent);
    else
      Triangle(T, B);
    break;
  }
}

void TChartShape::DrawText(const TRect& R)
{
  const int32_t Lines = FText->Count();
  // Leaves before the canvas font and text settings are touched.
  if (Lines == 0)
    return;
  TCanvas3D* C = Canvas();
  const bool InSpace = FParent->View3D() && FXYStyle != xysPixels;
  if (InSpace)
    C->AssignFont3D(FFont.get());
  else
    C->AssignFont(FFont.get());
  // Text in the series' own colour would vanish into the figure.
  if (FFont->Color() == SeriesColor())
    C->Font()->SetColor(SeriesColor() == clBlack ? clWhite : clBlack);
  // One height serves all lines, so an empty line still takes up a full row.
  const int32_t h = C->TextHeight(QStringLiteral("W"));
  int32_t Y = R.Top;
  // In a box from 0 to 100, four lines of height 15 start at 50 - 30 = 20 when centred and at 100
  // - 60 = 40 when set to the bottom. Text taller than the box runs over its edge.
  if (FVertAlign == vaCenter)
    Y = (R.Top + R.Bottom) / 2 - RoundInt32(h * Lines / 2.0);
  else if (FVertAlign == vaBottom)
    Y = R.Bottom - h * Lines;
  C->SetBackMode(cbmTransparent);
  C->SetTextAlign(TA_LEFT);
  const int32_t PenWidth = Pen()->Width();
  for (int32_t I = 0; I < Lines; ++I) {
    const String& Line = FText->Strings(I);
    const int32_t w = C->TextWidth(Line);
    int32_t X = (R.Left + R.Right) / 2 - w / 2;
    if (FAlignment == taLeftJustify)
      X = R.Left + PenWidth + 4;
    else if (FAlignment == taRightJustify)
      X = R.Right - PenWidth - w - 4;
    // In space the text lies at StartZ, the same plane Clicked uses for the mouse position.
    if (FXYStyle != xysPixels && FParent->View3D())
      C->TextOut3D(X, Y, StartZ, Line);
    else
      C->TextOut(X, Y, Line);
    Y += h;
  }
}

// The series has one figure, so the symbol ignores the index. It is drawn flat in the legend's box
// and without the text.
void TChartShape::DrawLegendShape(int32_t, const TRect& Rect) { DrawShape(0, false, Rect); }

// ---------------------------------------------------------------------------
// Hits

int32_t TChartShape::Clicked(int32_t X, int32_t Y)
{
  if (!FParent)
    return -1;
  // X and Y are converted in place to the plane at StartZ, so this has to happen before P is built
  // from them.
  if (FParent->View3D() && UseAxis())
    Canvas()->Calculate2DPosition(X, Y, StartZ);
  const TPoint P{X, Y};
  // These are the corners as given, possibly reversed, so the ellipse and box tests order them
  // first, while the line and triangle tests take them as they are.
  const TRect R = GetShapeRectangle();
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  const int32_t cx = (L + Rt) / 2, cy = (T + B) / 2;
  bool Hit;
  switch (FStyle) {
  case chasCircle:
    Hit = PointInEllipse(P, OrientRectangle(R));
    break;
  case chasVertLine:
    Hit = PointInLine(P, cx, T, cx, B);
    break;
  case chasHorizLine:
    Hit = PointInLine(P, L, cy, Rt, cy);
    break;
  // A pyramid is tested as the triangle it shows when drawn flat, not by its projected sides.
  case chasTriangle:
  case chasPyramid:
    Hit = PointInTriangle(P, L, Rt, B, T);
    break;
  case chasInvertTriangle:
  case chasInvertPyramid:
    Hit = PointInTriangle(P, L, Rt, T, B);
    break;
  case chasLine:
    Hit = PointInLine(P, L, T, Rt, B);
    break;
  case chasDiamond:
    Hit = PointInPolygon(P, std::array<TPoint, 4>{TPoint{cx, T}, TPoint{Rt, cy}, TPoint{cx, B}, TPoint{L, cy}}, 3);
    break;
  // The remaining styles, the crosses and the star among them, count as hit anywhere in their box,
  // edges included.
  default: {
    const TRect N = OrientRectangle(R);
    Hit = X >= N.Left && X <= N.Right && Y >= N.Top && Y <= N.Bottom;
    break;
  }
  }
  return Hit ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Gallery and samples

int32_t TChartShape::AddSampleValues(int32_t, bool)
{
  const TSeriesRandomBounds R = RandomBounds(1);
  // Without a step there is no width to inset from, so the default corners are used.
  if (R.StepX == 0) {
    AddDefaultPoints();
    return Count() - 1;
  }
  // The corners are set in by an eighth of the step on each side: a start of 0 and a step of 80
  // give X values of 10 and 70. The requested number of values is ignored, as a figure needs two
  // points.
  AddXY(R.tmpX + R.StepX / 8, R.tmpY / 2);
  return AddXY(R.tmpX + R.StepX - R.StepX / 8, R.tmpY + RandomValue(RoundInt32(R.DifY)));
}

void TChartShape::PrepareForGallery()
{
  TChartSeries::PrepareForGallery();
  FFont->SetColor(static_cast<TColor>(0x00FFFF));
  FFont->SetStyle(FontStyleBit(fsBold));
  FFont->SetSize(12);
  // Emptied first, so that preparing the same series again does not pile up lines.
  FText->Clear();
  // With clDefault, DrawShape takes the fill from the chart's colour for this series.
  Brush()->SetColor(clDefault);
  // The second series of a preview becomes a small circle and any other one a triangle. The count
  // is tested before Items(1) is read.
  if (FParent && FParent->SeriesCount() > 1 && FParent->SeriesList().Items(1) == this) {
    SetStyle(chasCircle);
    SetX0(10);
    SetX1(50);
    // Below the first preview's triangle, so both show.
    SetY0(5);
    SetY1(45);
    FText->Add(ZuzMsg_ShapeGallery1);
  } else {
    SetStyle(chasTriangle);
    FText->Add(ZuzMsg_ShapeGallery2);
  }
}

void TChartShape::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  // The inherited call comes first, so the names below start at index 1. Their order has to match
  // ShapeSubStyles, with Hollow last at 14.
  TChartSeries::CreateSubGallery(AddSubChart);
  for (const String* Name : {&ZuzMsg_Rectangle, &ZuzMsg_VertLine, &ZuzMsg_HorizLine, &ZuzMsg_Ellipse, &ZuzMsg_DownTri,
                             &ZuzMsg_Line, &ZuzMsg_Diamond, &ZuzMsg_Cube, &ZuzMsg_Cross, &ZuzMsg_DiagCross,
                             &ZuzMsg_Star, &ZuzMsg_Pyramid, &ZuzMsg_InvPyramid, &ZuzMsg_Hollow})
    AddSubChart(*Name);
}

void TChartShape::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TChartShape*>(ASeries);
  if (!S)
    return;
  // The table starts at zero and the entries at one, so Index 4 reads element 3, chasCircle. Index
  // 0 changes nothing and keeps the triangle from PrepareForGallery, which is why chasTriangle is
  // not in the table.
  if (Index >= 1 && Index <= static_cast<int32_t>(ShapeSubStyles.size()))
    S->SetStyle(ShapeSubStyles[Index - 1]);
  else if (Index == static_cast<int32_t>(ShapeSubStyles.size()) + 1)
    S->SetTransparent(!S->Transparent());
}

void RegisterZuzShapeSeries()
{
  RegisterZuzSeries(ClassInfoFor<TChartShape>(), &ZuzMsg_GalleryShape, &ZuzMsg_GalleryStandard, 2);
}

void UnRegisterZuzShapeSeries() { UnRegisterZuzSeries({ClassInfoFor<TChartShape>()}); }
