/*
 * Draws series whose points lie around a circle, each placed by an angle and a radius.
 * TCustomCircledSeries paints pointers, outline and legend-independent styling, TCustomPolarSeries
 * turns values into pixels and draws the circle, axes, segments and hit areas, and the polar,
 * radar and bar classes vary the source of the angle or the shape of a point. Drawing runs from
 * DoBeforeDrawValues (circle, maybe axes) through DrawAllValues to DoAfterDrawValues (maybe axes).
 * Segment drawing carries OldX and OldY from one point to the next, so points must be drawn in
 * index order. The chart's axes hold the scale and both increments, so most calculations need a
 * parent chart.
 */
#include "chart/series/special/PolarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "platform/CanvasMath.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <numbers>

namespace PolarSeriesDetail {

constexpr double PolarDegToRad = std::numbers::pi / 180;
constexpr double PolarRadToDeg = 180 / std::numbers::pi;

using CC = TCustomCircledSeries;
// The reference exists for the side effect of its initialiser, which registers the class and its
// properties when the program starts. Nothing here reads it, hence maybe_unused.
[[maybe_unused]] const TClassInfo& CustomCircledClass = PublishClass<CC>(
    "TCustomCircledSeries", "TCircledSeries",
    {
        PropObj("CirclePen", &CC::CirclePen, &CC::SetCirclePen),
        PropBool("ColorEachLine", &CC::ColorEachLine, &CC::SetColorEachLine, true),
        PropEnum("DrawStyle", &CC::DrawStyle, &CC::SetDrawStyle, CustomSeriesDrawStyleInfo(), dsSegments),
        PropObj("Pointer", &CC::Pointer, &CC::SetPointer),
        PropBool("PointerBehind", &CC::PointerBehind, &CC::SetPointerBehind, false),
    });

using PL = TPolarLabels;
[[maybe_unused]] const TClassInfo& PolarLabelsClass =
    PublishClass<PL>("TPolarLabels", "TZuzShape",
                     {
                         PropBool("AntiOverlap", &PL::AntiOverlap, &PL::SetAntiOverlap, true),
                         PropBool("ClockWise", &PL::ClockWise, &PL::SetClockWise, false),
                         PropBool("Curved", &PL::Curved, &PL::SetCurved, false),
                         PropBool("Inside", &PL::Inside, &PL::SetInside, false),
                         PropInt("Margin", &PL::Margin, &PL::SetMargin, 3),
                         PropBool("Rotated", &PL::Rotated, &PL::SetRotated, false),
                     });

using CP = TCustomPolarSeries;
[[maybe_unused]] const TClassInfo& CustomPolarClass = PublishClass<CP>(
    "TCustomPolarSeries", "TCustomCircledSeries",
    {
        PropObj("AngleLabels", &CP::AngleLabels, &CP::SetAngleLabels),
        PropObj("Brush", &CP::Brush, &CP::SetBrush),
        PropColor("CircleBackColor", &CP::CircleBackColor, &CP::SetCircleBackColor, clDefault),
        PropObj("CircleGradient", &CP::CircleGradient, &CP::SetCircleGradient),
        // Shortcuts into AngleLabels, which carries them into chart files.
        PropBool("CircleLabels", &CP::CircleLabels, &CP::SetCircleLabels).Stored(false),
        PropObj("CircleLabelsFont", &CP::CircleLabelsFont, &CP::SetCircleLabelsFont).Stored(false),
        PropBool("CircleLabelsRotated", &CP::CircleLabelsRotated, &CP::SetCircleLabelsRotated).Stored(false),
        PropBool("CloseCircle", &CP::CloseCircle, &CP::SetCloseCircle, true),
        PropInt("LabelsMargin", &CP::LabelsMargin, &CP::SetLabelsMargin).Stored(false),
        PropObj("Pen", &CP::Pen, &CP::SetPen),
        PropFloat("RadiusIncrement", &CP::RadiusIncrement, &CP::SetRadiusIncrement, 0),
        PropObj("RadiusValues", &CP::RadiusValues, &CP::SetRadiusValues).Stored(&CP::IsRadiusValuesStored),
        PropEvent("OnGetCircleLabel", &CP::OnGetCircleLabel),
        PropEvent("OnGetPointerStyle", &CP::OnGetPointerStyle),
    });

// A radar's angles and their increment come from its point count and its
// rotation is fixed: these are the polar series' own.
using PS = TPolarSeries;
[[maybe_unused]] const TClassInfo& PolarClass = PublishClass<PS>(
    "TPolarSeries", "TCustomPolarSeries",
    {
        PropFloat("AngleIncrement", &PS::AngleIncrement, &PS::SetAngleIncrement, 10),
        PropObj("AngleValues", &PS::AngleValues, &PS::SetAngleValues),
        PropObj("CircleBrush", &PS::CircleBrush, &PS::SetCircleBrush),
        PropBool("CircleLabelsInside", &PS::CircleLabelsInside, &PS::SetCircleLabelsInside).Stored(false),
        PropBool("ClockWiseLabels", &PS::ClockWiseLabels, &PS::SetClockWiseLabels).Stored(false),
        PropInt("RotationAngle", &PS::RotationAngle, &PS::SetRotationAngle, 0),
    });
[[maybe_unused]] const TClassInfo& RadarClass = PublishClass<TRadarSeries>("TRadarSeries", "TCustomPolarSeries", {});
[[maybe_unused]] const TClassInfo& PolarBarClass = PublishClass<TPolarBarSeries>("TPolarBarSeries", "TPolarSeries", {});

// The chart's 3D view tilts the circle: then points go one at a time.
bool IsTilted(const TCustomAxisPanel* C) { return C->View3D() && !C->View3DOptions()->Orthogonal(); }

} // namespace PolarSeriesDetail

using namespace PolarSeriesDetail;

// ---- TCustomCircledSeries ---------------------------------------------------------

TCustomCircledSeries::TCustomCircledSeries(TComponent* AOwner) : TCircledSeries(AOwner)
{
  FCirclePen = CreateChartPen();
  FPointer = std::make_unique<TSeriesPointer>(this);
  // A colour set on a clear brush makes it solid: colour first.
  Brush()->SetColor(clDefault);
  Brush()->SetStyle(bsClear);
}

// Defined here rather than inline because FPointer is a unique_ptr, and deleting what it holds
// needs the complete TSeriesPointer type.
TCustomCircledSeries::~TCustomCircledSeries() = default;

String TCustomCircledSeries::ClassName() const { return QStringLiteral("TCustomCircledSeries"); }

// The series keeps its own pen object and takes over the settings of Value, so pointers handed out
// by the getter stay valid. SetPointer works the same way.
void TCustomCircledSeries::SetCirclePen(TZuzPen* Value) { FCirclePen->Assign(Value); }
void TCustomCircledSeries::SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }

void TCustomCircledSeries::SetDrawStyle(TCustomSeriesDrawStyle Value)
{
  if (FDrawStyle != Value) {
    FDrawStyle = Value;
    Repaint();
  }
}

void TCustomCircledSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCircledSeries::SetParentChart(Value);
  // The pointer style object holds its own parent and has to be told about a change separately.
  // The parent is tested for null below because this also runs with no chart to attach to.
  FPointer->SetParent(Value);
  // A circle reads best flat: a series dropped on a chart in the designer
  // turns it 2D, while one read from a form file keeps the chart's view.
  if (FParent && (ComponentState() & csDesigning) && !(ComponentState() & csLoading))
    FParent->SetView3D(false);
}

void TCustomCircledSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomCircledSeries*>(Source)) {
    FCirclePen->Assign(S->FCirclePen.get());
    FColorEachLine = S->FColorEachLine;
    FDrawStyle = S->FDrawStyle;
    FPointer->Assign(S->FPointer.get());
    FPointerBehind = S->FPointerBehind;
  }
  TCircledSeries::AssignFormatting(Source);
  // With a clear brush the pen is what makes the lines visible, so it is switched on whatever the
  // source series had.
  if (Brush()->Style() == bsClear)
    Pen()->SetVisible(true);
}

// Finds the radii that the axis maximum maps to, inside the circle's outer radii. With an XRadius
// of 100, a pen half width of 2 and inflating pointers of horizontal size 4, AxisXRadius becomes
// 94, so a pointer at the maximum still fits within the circle.
void TCustomCircledSeries::CalcRadius()
{
  TCircledSeries::CalcRadius();
  const int32_t H = FCirclePen->HalfWidth();
  AxisXRadius = XRadius() - H;
  AxisYRadius = YRadius() - H;
  if (FPointer->Visible() && FPointer->InflateMargins()) {
    AxisXRadius -= FPointer->HorizSize();
    AxisYRadius -= FPointer->VertSize();
  }
}

// When nulls are ignored, a point coloured clNone is still drawn and so needs a real colour: the
// palette colour for its index if points are coloured individually and there is a chart, otherwise
// the series colour. In other modes clNone is returned as it is.
TColor TCustomCircledSeries::CalcValueColor(int32_t ValueIndex) const
{
  TColor Result = GetValueColor(ValueIndex);
  if (Result == clNone && TreatNulls() == tnIgnore)
    Result = ColorEachPoint() && FParent ? FParent->GetDefaultColor(ValueIndex) : SeriesColor();
  return Result;
}

// A handler, when set, decides the style for its point alone; the pointer's stored style is left
// unchanged.
TSeriesPointerStyle TCustomCircledSeries::DoGetPointerStyle(int32_t ValueIndex)
{
  return OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
}

// Pointers are offered twice, before and after the lines, and DoDrawPointers acts on just the call
// that matches FPointerBehind. The lines go point by point when they need separate colours, are
// plain segments or are tilted; otherwise DoDrawAll hands the canvas one figure.
void TCustomCircledSeries::DrawAllValues()
{
  TCanvas3D* C = FParent->InternalCanvas();
  TZuzBlendScope Blend;
  // One blend encloses both pointers and lines. On a canvas without alpha support it is not
  // opened, and TryFillTriangle blends its wedges one by one instead.
  if (Transparency() > 0 && C->SupportsAlpha())
    Blend.Begin(C, TRect{}, Transparency());
  DoDrawPointers(true);
  if ((ColorEachPoint() && FColorEachLine) || FDrawStyle == dsSegments || IsTilted(FParent))
    TCircledSeries::DrawAllValues();
  else
    DoDrawAll();
  DoDrawPointers(false);
  Blend.End();
}

void TCustomCircledSeries::DoDrawPointers(bool Behind)
{
  if (!FPointer->Visible() || FPointerBehind != Behind)
    return;
  // The test for I >= 0 keeps the loop from running when there is no displayed point and the first
  // index is negative.
  for (int32_t I = FirstDisplayedIndex(); I >= 0 && I <= LastDisplayedIndex(); ++I) {
    if (!IsPainted(I))
      continue;
    TColor Color = CalcValueColor(I);
    // A colour set on the pointer itself wins over the colour of the point; clDefault lets the
    // point's colour through.
    if (FPointer->Color() != clDefault)
      Color = FPointer->Color();
    FPointer->PrepareCanvas(FParent->InternalCanvas(), Color);
    PrepareHoverPen(I);
    FPointer->Draw(CalcXPos(I), CalcYPos(I), Color, DoGetPointerStyle(I));
  }
}

// Collects the painted points and draws them as one curve, polyline or polygon. A null is simply
// left out of the list, so its neighbours are joined directly, unlike the break that DrawValue
// makes for tnDontPaint.
void TCustomCircledSeries::DoDrawAll()
{
  std::vector<TPoint> Points;
  for (int32_t I = FirstDisplayedIndex(); I >= 0 && I <= LastDisplayedIndex(); ++I)
    if (IsPainted(I))
      Points.push_back(TPoint{CalcXPos(I), CalcYPos(I)});
  if (Points.empty())
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  const TColor PenColor = Pen()->Color() == clDefault ? SeriesColor() : Pen()->Color();
  C->AssignVisiblePenColor(Pen(), PenColor);
  // The brush decides the figure: a clear one gives an open polyline, any other a filled polygon.
  // A curve is used in both cases and is told separately whether to close.
  const bool Clear = Brush()->Style() == bsClear;
  if (Clear)
    C->Brush()->SetStyle(bsClear);
  else
    C->AssignBrush(Brush(), Brush()->Color() == clDefault ? SeriesColor() : Brush()->Color(), C->BackColor());
  if (FDrawStyle == dsCurve)
    C->Curve(Points, 0.5f, ShouldCloseCircle(), float(MiddleZ));
  else if (Clear)
    C->Polyline(Points, MiddleZ);
  else
    C->PolygonWithZ(Points, MiddleZ);
}

// ---- TPolarLabels -----------------------------------------------------------------

TPolarLabels::TPolarLabels(TCustomPolarSeries* APolar) : TZuzShape(nullptr), IPolar(APolar)
{
  // The shape starts without a parent and gets one from TCustomPolarSeries::SetParentChart. Each
  // default is changed together with its value, so that labels nobody has touched still match
  // their defaults.
  DefaultTransparent = true;
  SetTransparent(true);
  DefaultVisible = false;
  SetVisible(false);
}

String TPolarLabels::ClassName() const { return QStringLiteral("TPolarLabels"); }

void TPolarLabels::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TPolarLabels*>(Source)) {
    FAntiOverlap = S->FAntiOverlap;
    FCurved = S->FCurved;
    FInside = S->FInside;
    FRotated = S->FRotated;
    FMargin = S->FMargin;
    // The flag only: the angles already stored stay as they are.
    FClockWise = S->FClockWise;
  }
  TZuzShape::Assign(Source);
}

// Shared by the boolean setters: Field is a reference to the member itself, and a repaint is
// requested only when the value really changes.
void TPolarLabels::Changed(bool& Field, bool Value)
{
  if (Field != Value) {
    Field = Value;
    Repaint();
  }
}

void TPolarLabels::SetAntiOverlap(bool Value) { Changed(FAntiOverlap, Value); }
void TPolarLabels::SetCurved(bool Value) { Changed(FCurved, Value); }
void TPolarLabels::SetInside(bool Value) { Changed(FInside, Value); }
void TPolarLabels::SetRotated(bool Value) { Changed(FRotated, Value); }
void TPolarLabels::SetMargin(int32_t Value)
{
  if (FMargin != Value) {
    FMargin = Value;
    Repaint();
  }
}

void TPolarLabels::SetClockWise(bool Value)
{
  // This early return matters for more than speed. Mirroring is its own inverse, so running it
  // again for an unchanged flag would turn the stored angles back.
  if (FClockWise == Value)
    return;
  FClockWise = Value;
  // The stored angles follow the labels, so points keep their place
  // against the label that names their angle.
  if (IPolar) {
    // Each angle is mirrored around the full circle: 30 becomes 330 and 330 becomes 30. An angle
    // of 0 becomes 360, which is the same direction but not the same number.
    TChartValueList* Angles = IPolar->GetAngleValues();
    for (int32_t I = 0; I < Angles->Count(); ++I)
      Angles->SetValue(I, 360 - Angles->GetValue(I));
    IPolar->CanvasChanged(this);
  }
}

// ---- TCustomPolarSeries -----------------------------------------------------------

TCustomPolarSeries::TCustomPolarSeries(TComponent* AOwner) : TCustomCircledSeries(AOwner)
{
  // Hidden from the start: a shadow the user shows is the value to store.
  Shadow()->DefaultVisible = false;
  Shadow()->SetVisible(false);
  // IsRadiusValuesStored compares against this name, so the two have to change together.
  YValues()->SetName(QStringLiteral("Radius"));
  FAngleLabels = std::make_unique<TPolarLabels>(this);
  ZoomSeries = true;
}

TCustomPolarSeries::~TCustomPolarSeries() = default;

String TCustomPolarSeries::ClassName() const { return QStringLiteral("TCustomPolarSeries"); }
String TCustomPolarSeries::GetEditorClass() const { return QStringLiteral("TPolarSeriesEditor"); }

void TCustomPolarSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomPolarSeries*>(Source))
    FCloseCircle = S->FCloseCircle;
  TCustomCircledSeries::Assign(Source);
}

void TCustomPolarSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomCircledSeries::SetParentChart(Value);
  FAngleLabels->SetParent(Value);
}

void TCustomPolarSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomPolarSeries*>(Source))
    FAngleLabels->Assign(S->FAngleLabels.get());
  TCustomCircledSeries::AssignFormatting(Source);
}

void TCustomPolarSeries::SetAngleLabels(TPolarLabels* Value) { FAngleLabels->Assign(Value); }

// The increment lives on the horizontal axis, not in the series, so other series on that axis
// share it. An axis increment of 0 means none was chosen and is read as 10, which also keeps code
// that steps by this angle from standing still.
double TCustomPolarSeries::AngleIncrement() const
{
  if (!FParent)
    return 10;
  const double Result = GetHorizAxis()->Increment();
  return Result == 0 ? 10 : Result;
}

// Writes through to the axis, so it takes effect only once the series belongs to a chart.
void TCustomPolarSeries::SetAngleIncrement(double Value)
{
  if (FParent)
    GetHorizAxis()->SetIncrement(Value);
}

// Kept on the vertical axis in the same way as the angle step, but here 0 is passed on unchanged.
double TCustomPolarSeries::RadiusIncrement() const { return FParent ? GetVertAxis()->Increment() : 0; }

void TCustomPolarSeries::SetRadiusIncrement(double Value)
{
  if (FParent)
    GetVertAxis()->SetIncrement(Value);
}

bool TCustomPolarSeries::CircleLabels() const { return FAngleLabels->Visible(); }
void TCustomPolarSeries::SetCircleLabels(bool Value) { FAngleLabels->SetVisible(Value); }
TZuzFont* TCustomPolarSeries::CircleLabelsFont() const { return FAngleLabels->Font(); }
void TCustomPolarSeries::SetCircleLabelsFont(TZuzFont* Value) { FAngleLabels->SetFont(Value); }
bool TCustomPolarSeries::CircleLabelsInside() const { return FAngleLabels->Inside(); }
void TCustomPolarSeries::SetCircleLabelsInside(bool Value) { FAngleLabels->SetInside(Value); }
bool TCustomPolarSeries::CircleLabelsRotated() const { return FAngleLabels->Rotated(); }
void TCustomPolarSeries::SetCircleLabelsRotated(bool Value) { FAngleLabels->SetRotated(Value); }
bool TCustomPolarSeries::ClockWiseLabels() const { return FAngleLabels->ClockWise(); }
void TCustomPolarSeries::SetClockWiseLabels(bool Value) { FAngleLabels->SetClockWise(Value); }
int32_t TCustomPolarSeries::LabelsMargin() const { return FAngleLabels->Margin(); }
void TCustomPolarSeries::SetLabelsMargin(int32_t Value) { FAngleLabels->SetMargin(Value); }

// The general polar series accepts a list and ignores it. TPolarSeries, which keeps its own angle
// list, copies into that list instead.
void TCustomPolarSeries::SetAngleValues(TChartValueList*) {}

void TCustomPolarSeries::SetRadiusValues(TChartValueList* Value) { SetChartValueList(YValues(), Value); }

// The radius list is worth storing only when it differs from its starting state: the name
// "Radius", plain numbers, no order and no value source. The values themselves do not count here.
bool TCustomPolarSeries::IsRadiusValuesStored() const
{
  const TChartValueList* R = YValues();
  return R->Name() != QLatin1String("Radius") || R->DateTime() || R->Order() != loNone || !R->ValueSource().isEmpty();
}
void TCustomPolarSeries::SetAngleValue(int32_t Index, double Value)
{
  GetAngleValues()->SetValue(Index, Value);
  Repaint();
}

void TCustomPolarSeries::CalcXYPosition(double Angle, double Value, int32_t ARadius, int32_t& X, int32_t& Y) const
{
  CalcXYPosition(Angle, Value, ARadius, GetVertAxis(), X, Y);
}

// Turns an angle in degrees and a value into a pixel, scaling the value along Axis so that its far
// end lands at ARadius. On a linear axis from 0 to 200 with ARadius 100, a value of 50 gives R =
// 25, or 75 if the axis is inverted. There is no upper limit: a value past the maximum lands
// outside ARadius.
void TCustomPolarSeries::CalcXYPosition(double Angle, double Value, int32_t ARadius, const TChartAxis* Axis, int32_t& X,
                                        int32_t& Y) const
{
  // X and Y are set to the centre first, because each early return below relies on it: no axis, an
  // empty range or a value before the start of the axis all yield the centre.
  X = FCircleXCenter;
  Y = FCircleYCenter;
  if (!Axis)
    return;
  const double Min = Axis->Minimum(), Max = Axis->Maximum();
  const double D = Axis->Inverted() ? Max - Value : Value - Min;
  if (Max == Min)
    return;
  double R;
  // Logarithmic axes share out the radius by logarithms. From 1 to 1000 with ARadius 300, a value
  // of 10 lies a third of the way and gives R = 100, or 200 when inverted. A minimum of 0 or less
  // has no logarithm, so the scale then starts at log 1 = 0.
  if (Axis->Logarithmic()) {
    if (D <= 0 || Value <= 0)
      return;
    const double A = std::log(Max), B = Min > 0 ? std::log(Min) : 0;
    // Equal logarithms would divide by zero: the whole range is one point.
    if (A == B)
      return;
    R = double(Round(ARadius / (A - B) * (Axis->Inverted() ? A - std::log(Value) : std::log(Value) - B)));
  } else {
    if (D < 0)
      return;
    R = D * ARadius / (Max - Min);
  }
  // One R serves both directions here. An elliptical circle is handled by the callers, which run
  // the calculation once with each radius.
  AngleToPos(Angle * PolarDegToRad, R, R, X, Y);
}

// The angle comes from GetxValue, which lets TRadarSeries compute it from the index instead of
// reading a stored one.
void TCustomPolarSeries::CalcXYPos(int32_t ValueIndex, int32_t ARadius, int32_t& X, int32_t& Y) const
{
  CalcXYPosition(GetxValue(ValueIndex), YValues()->GetValue(ValueIndex), ARadius, X, Y);
}

// Uses the horizontal radius and keeps only X, while CalcYPos uses the vertical radius and keeps
// only Y. Taking both results from a single call would misplace points whenever the circle is
// wider than it is high.
int32_t TCustomPolarSeries::CalcXPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  CalcXYPos(ValueIndex, AxisXRadius, X, Y);
  return X;
}

int32_t TCustomPolarSeries::CalcYPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  CalcXYPos(ValueIndex, AxisYRadius, X, Y);
  return Y;
}

// Finds the radii of the ring for a value as its share of the axis range. On an axis from 0 to 200
// with radii 100 and 80, the value 50 gives 25 and 20. A missing axis or an empty range gives 0
// for both, which avoids dividing by zero.
void TCustomPolarSeries::CalcXYRadius(double Value, int32_t& XRadius, int32_t& YRadius) const
{
  XRadius = YRadius = 0;
  const TChartAxis* V = GetVertAxis();
  if (!V || V->Maximum() == V->Minimum())
    return;
  const double Ratio = (Value - V->Minimum()) / (V->Maximum() - V->Minimum());
  XRadius = int32_t(Round(AxisXRadius * Ratio));
  YRadius = int32_t(Round(Ratio * AxisYRadius));
}

// The brush is cleared so that just the outline is drawn and what lies inside the ring stays
// visible. For a radar the ring comes out as a polygon, since DrawPolarCircle decides the shape.
void TCustomPolarSeries::DrawRing(double Value, int32_t Z)
{
  FParent->InternalCanvas()->Brush()->SetStyle(bsClear);
  int32_t RX, RY;
  CalcXYRadius(Value, RX, RY);
  DrawPolarCircle(RX, RY, Z);
}

// Sets the ellipse at Min as the clip shape, then draws the one at Max with the canvas's current
// pen and brush. The clip has to be removed at the end, or it would cut whatever is drawn next.
void TCustomPolarSeries::DrawZone(double Min, double Max, int32_t Z)
{
  TCanvas3D* C = FParent->InternalCanvas();
  int32_t RX, RY;
  CalcXYRadius(Min, RX, RY);
  C->ClipEllipse(TRect{FCircleXCenter - RX, FCircleYCenter - RY, FCircleXCenter + RX, FCircleYCenter + RY}, true);
  CalcXYRadius(Max, RX, RY);
  C->EllipseWithZ(FCircleXCenter - RX, FCircleYCenter - RY, FCircleXCenter + RX, FCircleYCenter + RY, Z);
  C->UnClipRectangle();
}

// Draws an ellipse, or a polygon with one corner for each value when IMaxValuesCount is set, as a
// radar does.
void TCustomPolarSeries::DrawPolarCircle(int32_t XRadius, int32_t YRadius, int32_t Z)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (IMaxValuesCount == 0) {
    C->EllipseWithZ(FCircleXCenter - XRadius, FCircleYCenter - YRadius, FCircleXCenter + XRadius,
                    FCircleYCenter + YRadius, Z);
    return;
  }
  const double Step = AngleIncrement() * PolarDegToRad;
  TPoint Old;
  AngleToPos(0, XRadius, YRadius, Old.X, Old.Y);
  C->MoveTo3D(Old.X, Old.Y, Z);
  // The loop runs one step past the last corner to close the outline. With 5 values and a step of
  // 72 degrees, K = 5 is at 360 and meets the corner at 0. The first pass ends where it starts and
  // adds nothing visible. The step has to be 360 divided by the count, which TRadarSeries sets up
  // before drawing.
  for (int32_t K = 0; K <= IMaxValuesCount; ++K) {
    TPoint P;
    AngleToPos(K * Step, XRadius, YRadius, P.X, P.Y);
    if (C->Brush()->Style() != bsClear)
      FillTriangle(Old, P, Z);
    C->LineTo3D(P.X, P.Y, Z);
    Old = P;
  }
}

void TCustomPolarSeries::FillTriangle(const TPoint& P0, const TPoint& P1, int32_t Z)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // Neighbouring wedges would show their shared edge as a seam.
  C->SetAntiAlias(false);
  // The pen is hidden so that the triangle shows no edges towards the centre. Its style is put
  // back because callers go on to draw the outer line with it.
  const TPenStyle OldStyle = C->Pen()->Style();
  C->Pen()->SetStyle(psClear);
  C->TriangleWithZ(P0, P1, TPoint{FCircleXCenter, FCircleYCenter}, Z);
  C->Pen()->SetStyle(OldStyle);
  C->SetAntiAlias(true);
}

void TCustomPolarSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustomCircledSeries::CalcHorizMargins(LeftMargin, RightMargin);
  Pointer()->CalcHorizMargins(LeftMargin, RightMargin);
}

void TCustomPolarSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustomCircledSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  Pointer()->CalcVerticalMargins(TopMargin, BottomMargin);
}

// Tells whether no active series of the same class comes before this one in the chart. Several
// such series share one circle, and this picks the one that draws it. Inactive series are passed
// over, since they would not draw it. Needs a parent chart.
bool TCustomCircledSeries::IsFirstOfClass() const
{
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (S == this)
      return true;
    if (S->Active() && SameClass(S))
      return false;
  }
  return true;
}

// The mirror of IsFirstOfClass: only series after this one count. With active series A and B of
// one class, A is the first and B the last.
bool TCustomCircledSeries::IsLastOfClass() const
{
  bool Seen = false;
  for (int32_t I = 0; I < FParent->SeriesCount(); ++I) {
    TChartSeries* S = FParent->GetSeries(I);
    if (S == this)
      Seen = true;
    else if (Seen && S->Active() && SameClass(S))
      return false;
  }
  return true;
}

// Starts from the chart's own setting and reverses it when the tilted view draws the back wall
// after the series, since front and back have then changed places. Both drawing hooks ask this, so
// the axes are drawn in one of them and not in both.
bool TCustomPolarSeries::DrawAxesBehind() const
{
  bool Result = FParent->Axes().Behind();
  if (IsTilted(FParent) && const_cast<TCustomAxisPanel*>(FParent)->DrawBackWallAfter(FParent->Width3D()))
    Result = !Result;
  return Result;
}

void TCustomPolarSeries::DoBeforeDrawValues()
{
  // Half of a thick circle pen falls outside its line, so the chart rectangle gives up that much
  // on each side. With a half width of 3, a span from 10 to 210 becomes 13 to 207. The chart's own
  // rectangle is changed, not a copy.
  const int32_t H = CirclePen()->HalfWidth();
  if (H != 0) {
    TRect& R = FParent->ChartRect;
    R = TRect{R.Left + H, R.Top + H, R.Right - H, R.Bottom - H};
  }
  TCustomCircledSeries::DoBeforeDrawValues();
  IShouldDrawLabels = true;
  const bool First = IsFirstOfClass();
  if (First)
    IShouldDrawLabels = ShouldDrawLabels();
  TCustomCircledSeries::DoBeforeDrawValues();
  // The circle is drawn once, before any points of the class. If later series drew it too, their
  // background would cover the points already there.
  if (First) {
    DrawFrame();
    DrawCircle();
    if (DrawAxesBehind())
      DrawAxis();
  }
}

void TCustomPolarSeries::DrawCircle()
{
  TCanvas3D* C = FParent->InternalCanvas();
  DrawCircleShadow();
  C->AssignBrush(CircleBrush(), CalcCircleBackColor(), C->BackColor());
  // A back image inside the walls shows through the circle only (a
  // tilted circle would need the image tilted too).
  if (FParent->BackImageInside() && (!FParent->View3D() || FParent->View3DOptions()->Orthogonal())) {
    TRect R{FCircleRect.Left + 1, FCircleRect.Top + 1, FCircleRect.Right + 1, FCircleRect.Bottom + 1};
    // Only an orthogonal view gets here in 3D. The clip is set in projected coordinates, so the
    // two corners are moved to the depth of the back wall first.
    if (FParent->View3D()) {
      const TPoint TL = C->Calculate3DPosition(R.Left, R.Top, FParent->Width3D());
      const TPoint BR = C->Calculate3DPosition(R.Right, R.Bottom, FParent->Width3D());
      R = TRect{TL.X, TL.Y, BR.X, BR.Y};
    }
    C->ClipEllipse(R);
    FParent->DrawBitmap(FCircleRect, EndZ);
    // Takes any bitmap off the canvas brush, because the circle below is drawn with that same
    // brush.
    C->Brush()->SetBitmap(nullptr);
    C->UnClipRectangle();
  }
  C->AssignVisiblePen(CirclePen());
  DrawPolarCircle(FCircleWidth / 2, FCircleHeight / 2, EndZ);
}

// Axes in front are left to the last series of the class, so that no later one paints over them.
void TCustomPolarSeries::DoAfterDrawValues()
{
  if (!DrawAxesBehind() && IsLastOfClass())
    DrawAxis();
  TCustomCircledSeries::DoAfterDrawValues();
}

// Sets up the canvas pen for a segment; an index of -1 stands for the series as a whole, as in the
// legend. A hidden pen becomes psClear, so callers can still issue their line calls without a
// test. Point colours are used only if ColorEachPoint and ColorEachLine are both on and the pen
// has a colour of its own; a pen at clDefault takes the series colour.
void TCustomPolarSeries::LinePrepareCanvas(int32_t ValueIndex)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (!Pen()->Visible()) {
    C->Pen()->SetStyle(psClear);
    return;
  }
  TColor Color;
  if (ValueIndex == -1 || Pen()->Color() == clDefault)
    Color = SeriesColor();
  else if (ColorEachPoint() && ColorEachLine())
    Color = CalcValueColor(ValueIndex);
  else
    Color = Pen()->Color();
  C->AssignVisiblePenColor(Pen(), Color);
  C->SetBackMode(cbmTransparent);
}

// Draws the segment that ends at this point, then records the point as the start of the next one.
// A null leaves OldX and OldY alone unless TreatNulls is tnDontPaint, so the next segment spans
// the gap.
void TCustomPolarSeries::DrawValue(int32_t ValueIndex)
{
  if (IsPainted(ValueIndex)) {
    const int32_t X = CalcXPos(ValueIndex), Y = CalcYPos(ValueIndex);
    LinePrepareCanvas(ValueIndex);
    InternalDrawValue(ValueIndex, X, Y);
    OldX = X;
    OldY = Y;
  } else if (TreatNulls() == tnDontPaint) {
    // The ring breaks: the next segment starts at the next point.
    const int32_t Next = ValueIndex + 1 < Count() ? ValueIndex + 1 : 0;
    OldX = CalcXPos(Next);
    OldY = CalcYPos(Next);
    FParent->InternalCanvas()->MoveTo3D(OldX, OldY, StartZ);
  }
}

void TCustomPolarSeries::InternalDrawValue(int32_t ValueIndex, int32_t X, int32_t Y)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // The first displayed point just moves the canvas position. A later point equal to OldX, OldY
  // adds no segment, which is also how a break works: after a null, DrawValue has already moved to
  // the next point.
  if (ValueIndex == FirstDisplayedIndex()) {
    C->MoveTo3D(X, Y, StartZ);
  } else if (X != OldX || Y != OldY) {
    TryFillTriangle(ValueIndex, X, Y);
    C->LineTo3D(X, Y, StartZ);
  }
  // Closes the ring from the last point back to the first. This is reached only if the last point
  // is painted, so a null there leaves the ring open.
  if (ValueIndex == LastDisplayedIndex() && FCloseCircle) {
    const int32_t First = FirstDisplayedIndex();
    if (ColorEachPoint() && C->Brush()->Style() != bsClear)
      C->Pen()->SetColor(CalcValueColor(First));
    // The last point becomes the start of the closing segment, because TryFillTriangle takes its
    // first corner from OldX and OldY.
    OldX = X;
    OldY = Y;
    X = CalcXPos(First);
    Y = CalcYPos(First);
    TryFillTriangle(ValueIndex, X, Y);
    C->LineTo3D(X, Y, StartZ);
  }
}

// Fills the wedge between the previous point, this one and the centre, and does nothing with a
// clear brush. It must run before the segment's LineTo3D, so that the line lies on top of the
// fill.
void TCustomPolarSeries::TryFillTriangle(int32_t ValueIndex, int32_t X, int32_t Y)
{
  if (Brush()->Style() == bsClear)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignBrush(Brush(), CalcValueColor(ValueIndex), C->BackColor());
  const TPoint Old{OldX, OldY}, P{X, Y};
  if (Transparency() == 0 || C->SupportsAlpha()) {
    FillTriangle(Old, P, StartZ);
  } else {
    // The area to blend is the smallest rectangle around the wedge. Corners (10, 20) and (40, 5)
    // with a centre at (30, 50) give 10, 5 to 40, 50, which is then projected to screen positions.
    TRect R{std::min({OldX, X, FCircleXCenter}), std::min({OldY, Y, FCircleYCenter}),
            std::max({OldX, X, FCircleXCenter}), std::max({OldY, Y, FCircleYCenter})};
    const TPoint TL = C->Calculate3DPosition(R.Left, R.Top, StartZ);
    const TPoint BR = C->Calculate3DPosition(R.Right, R.Bottom, StartZ);
    auto Blend = C->BeginBlending(TRect{TL.X, TL.Y, BR.X, BR.Y}, Transparency());
    FillTriangle(Old, P, StartZ);
    C->EndBlending(std::move(Blend));
  }
  // Prepares the pen again, since the caller draws the segment's line straight after this.
  LinePrepareCanvas(ValueIndex);
}

// A filled series is hit anywhere in the wedge between the centre and the two points; the line
// itself counts only while the pen is visible.
bool TCustomPolarSeries::ClickedSegment(const TPoint& Click, const TPoint& P, const TPoint& Q) const
{
  if (Brush()->Style() != bsClear) {
    const TPoint Wedge[3] = {TPoint{FCircleXCenter, FCircleYCenter}, P, Q};
    if (PointInPolygon(Click, Wedge, 2))
      return true;
  }
  return Pen()->Visible() && PointInLine(Click, P, Q, 0);
}

// Returns the index of the point hit, or -1. The base class is asked first. After that the points
// are tried in index order, so where several overlap the lowest index wins.
int32_t TCustomPolarSeries::Clicked(int32_t X, int32_t Y)
{
  int32_t Result = TCustomCircledSeries::Clicked(X, Y);
  if (Result != -1 || !FParent)
    return Result;
  const int32_t First = FirstValueIndex(), Last = LastValueIndex();
  if (First < 0 || Last < First)
    return -1;
  // X and Y are converted in place from the screen to the plane of the series. Click has to be
  // made after this, since the point positions it is compared with lie in that plane.
  FParent->InternalCanvas()->Calculate2DPosition(X, Y, StartZ);
  const TPoint Click{X, Y};
  TPoint Old;
  for (int32_t I = First; I <= Last; ++I) {
    const TPoint P{CalcXPos(I), CalcYPos(I)};
    if (P.X == X && P.Y == Y)
      return I;
    if (Pointer()->Visible() && std::abs(P.X - X) < Pointer()->HorizSize() && std::abs(P.Y - Y) < Pointer()->VertSize())
      return I;
    // A segment belongs to the point it starts from: a hit between points 2 and 3 returns 2. The
    // closing segment, tested after the loop, therefore returns the last index.
    if (I > First && ClickedSegment(Click, P, Old))
      return I - 1;
    Old = P;
  }
  if (FCloseCircle && Last - First >= 1) {
    const TPoint P{CalcXPos(First), CalcYPos(First)};
    if (ClickedSegment(Click, P, Old))
      return Last;
  }
  return -1;
}

void TCustomPolarSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // Called before and after the line, and draws in just the call that matches PointerBehind, so
  // the legend stacks pointer and line as the chart does.
  const auto DrawLegendPointer = [&](bool Behind) {
    if (PointerBehind() != Behind || !Pointer()->Visible())
      return;
    TColor Color = ValueIndex == -1 ? SeriesColor() : CalcValueColor(ValueIndex);
    if (Pointer()->Color() != clDefault && Color != clNone)
      Color = Pointer()->Color();
    TSeriesPointerStyle Style = Pointer()->Style();
    const TColor OldColor = Pointer()->Color();
    if (OnGetPointerStyle && ValueIndex != -1) {
      // The handler may change the pointer's colour as well as return a style. It is given the
      // colour in use, the result is read back, and the pointer's own colour is restored after
      // drawing so the legend leaves no trace on the series.
      Pointer()->SetColor(Color);
      Style = OnGetPointerStyle(this, ValueIndex);
      Color = Pointer()->Color();
    }
    ZuzPointerDrawLegend(Pointer(), Color, Rect, Style, Pointer()->Pen()->Visible());
    Pointer()->SetColor(OldColor);
  };
  DrawLegendPointer(true);
  if (Pen()->Visible()) {
    LinePrepareCanvas(ValueIndex);
    const int32_t H = std::abs(Rect.Bottom - Rect.Top);
    // Keeps a thick line within its legend row: a width of 20 in a row 12 high is drawn as 12.
    // Just the canvas pen is changed, not the series pen.
    if (C->Pen()->Width() > H)
      C->Pen()->SetWidth(H);
    const int32_t Mid = (Rect.Top + Rect.Bottom) / 2;
    C->DoHorizLine(Rect.Left, Rect.Right, Mid);
  }
  DrawLegendPointer(false);
  // With neither line nor pointer to show, the row would be empty, so the base class draws its own
  // shape.
  if (!Pen()->Visible() && !Pointer()->Visible())
    TCustomCircledSeries::DrawLegendShape(ValueIndex, Rect);
}

void TCustomPolarSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  Marks()->ApplyArrowLength(Position);
  TCustomCircledSeries::DrawMark(ValueIndex, Text, Position);
}

void TCustomPolarSeries::SetSeriesColor(TColor AColor)
{
  TCustomCircledSeries::SetSeriesColor(AColor);
  // The pen follows the series colour, so that colour is the one a chart
  // file may leave out: a pen set to any other (black included) is kept.
  if (Brush()->Style() == bsClear)
    Pen()->InitColor(AColor);
}

// Moves a point to a screen position, as when it is dragged. The angle arrives in radians and is
// stored in degrees. TPolarSeries replaces this, because it keeps angles in a separate list.
void TCustomPolarSeries::ScreenToPoint(int32_t X, int32_t Y, int32_t ValueIndex, bool ChangeX, bool ChangeY)
{
  if (ChangeX)
    XValues()->SetValue(ValueIndex, PointToAngle(X, Y) * PolarRadToDeg);
  if (ChangeY)
    YValues()->SetValue(ValueIndex, PointToRadius(X, Y));
  Repaint();
}

// Spreads the points evenly and ends on the full circle: 4 values are placed at 90, 180, 270 and
// 360. Returns the index of the last point, or -1 if none was asked for.
int32_t TCustomPolarSeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  for (int32_t I = 1; I <= NumValues; ++I)
    Last = AddXY(360.0 / NumValues * I, 1 + RandomValue(1000));
  return Last;
}

void TCustomPolarSeries::PrepareForGallery()
{
  TCustomCircledSeries::PrepareForGallery();
  SetCircled(true);
  GetHorizAxis()->SetIncrement(90);
  PrepareCircleGalleryChart();
}

void TCustomCircledSeries::PrepareCircleGalleryChart()
{
  FParent->SetChart3DPercent(5);
  FParent->Axes().Right()->SetLabels(false);
  FParent->Axes().Top()->SetLabels(false);
  TView3DOptions* V = FParent->View3DOptions();
  V->SetOrthogonal(false);
  V->SetElevation(360);
  V->SetZoom(90);
}

void TCustomPolarSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomCircledSeries::CreateSubGallery(AddSubChart);
  // The names are in the order of cases 1 to 6 in SetSubGallery, so a new variant needs an entry
  // in both places, at the same position.
  for (const String* Name :
       {&ZuzMsg_NoPoint, &ZuzMsg_NoLine, &ZuzMsg_Filled, &ZuzMsg_Labels, &ZuzMsg_NoBorder, &ZuzMsg_NoCircle})
    AddSubChart(*Name);
}

void TCustomPolarSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TCustomPolarSeries*>(ASeries);
  if (!S) {
    TCustomCircledSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 1:
    S->Pointer()->SetVisible(false);
    break;
  case 2:
    S->Pen()->SetVisible(false);
    break;
  case 3:
    S->Brush()->SetStyle(bsSolid);
    break;
  case 4:
    S->AngleLabels()->SetVisible(true);
    break;
  case 5:
    S->Pointer()->Pen()->SetVisible(false);
    break;
  case 6:
    S->CirclePen()->SetVisible(false);
    break;
  default:
    TCustomCircledSeries::SetSubGallery(ASeries, Index);
  }
}

// ---- TPolarSeries -----------------------------------------------------------------

TPolarSeries::TPolarSeries(TComponent* AOwner) : TCustomPolarSeries(AOwner)
{
  // Angles have a list of their own, because the X list holds a second copy of the radius, as
  // AddPolar shows. The X list is left unordered: sorting it would arrange points by radius
  // instead of by the order they were added.
  FAngleValues = new TChartValueList(this, QStringLiteral("AngleValues"));
  FAngleValues->SetOrder(loAscending);
  XValues()->SetOrder(loNone);
}

String TPolarSeries::ClassName() const { return QStringLiteral("TPolarSeries"); }

// Stores the radius as both X and Y, so that each axis scales the same quantity, and then writes
// the angle at the index that was returned. With clockwise labels the angle is mirrored as in
// TPolarLabels::SetClockWise, so 90 is kept as 270. A negative index means that no point was added
// and no angle is written.
int32_t TPolarSeries::AddPolar(double Angle, double Value, const String& ALabel, TColor AColor)
{
  const int32_t Result = AddXY(Value, Value, ALabel, AColor);
  if (Result >= 0)
    FAngleValues->SetValue(Result, AngleLabels()->ClockWise() ? 360 - Angle : Angle);
  return Result;
}

// The number is ignored; the null is added with radius 0.
int32_t TPolarSeries::AddNull(double) { return AddNull(String()); }

int32_t TPolarSeries::AddNull(const String& ALabel)
{
  const int32_t Result = AddPolar(0, 0, ALabel, clDefault);
  if (Result >= 0)
    SetNull(Result);
  return Result;
}

// Here X is the angle and Y the radius. Both are kept with the point although it is marked null,
// while AddNull stores zeros.
int32_t TPolarSeries::AddNullXY(double X, double Y, const String& ALabel)
{
  const int32_t Result = AddPolar(X, Y, ALabel, clDefault);
  if (Result >= 0)
    SetNull(Result);
  return Result;
}

void TPolarSeries::SetAngleValues(TChartValueList* Value) { SetChartValueList(FAngleValues, Value); }

void TPolarSeries::SetAngleValue(int32_t Index, double Value)
{
  FAngleValues->SetValue(Index, Value);
  Repaint();
}

// The radius is measured along the horizontal axis for X and along the vertical axis for Y. The
// two can have different ranges, and then the same value reaches a different share of the radius
// in each direction.
int32_t TPolarSeries::CalcXPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  CalcXYPosition(FAngleValues->GetValue(ValueIndex), YValues()->GetValue(ValueIndex), AxisXRadius, GetHorizAxis(), X,
                 Y);
  return X;
}

int32_t TPolarSeries::CalcYPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  CalcXYPosition(FAngleValues->GetValue(ValueIndex), YValues()->GetValue(ValueIndex), AxisYRadius, GetVertAxis(), X, Y);
  return Y;
}

// Mirrors the value within the axis range before the base class places it: on an axis from 0 to
// 100, 30 is placed where 70 would be. YScreenToValue applies the same mirroring on the way back.
int32_t TPolarSeries::CalcYPosValue(double Value) const
{
  const TChartAxis* V = GetVertAxis();
  return TCustomPolarSeries::CalcYPosValue(V->Maximum() + V->Minimum() - Value);
}

// A radius has no sign, so a position that reads as -40 is reported as 40.
double TPolarSeries::XScreenToValue(int32_t Pixel) const { return std::abs(TCustomPolarSeries::XScreenToValue(Pixel)); }

double TPolarSeries::YScreenToValue(int32_t Pixel) const
{
  const TChartAxis* V = GetVertAxis();
  return std::abs(V->Maximum() + V->Minimum() - TCustomPolarSeries::YScreenToValue(Pixel));
}

void TPolarSeries::DoBeforeDrawValues()
{
  // The base class goes first, so that the circle, its frame and any axes behind are drawn before
  // the clip below is set and are not cut by it.
  TCustomPolarSeries::DoBeforeDrawValues();
  // The setting is remembered for this pass, so DoAfterDrawValues removes a clip exactly when one
  // was set, even if the chart's option changes in between.
  IClipped = FParent->ClipPoints();
  if (IClipped) {
    TRect R{FCircleRect.Left + 1, FCircleRect.Top + 1, FCircleRect.Right + 1, FCircleRect.Bottom + 1};
    TCanvas3D* C = FParent->InternalCanvas();
    if (FParent->View3D()) {
      const TPoint TL = C->Calculate3DPosition(R.Left, R.Top, FParent->Width3D());
      const TPoint BR = C->Calculate3DPosition(R.Right, R.Bottom, FParent->Width3D());
      R = TRect{TL.X, TL.Y, BR.X, BR.Y};
    }
    C->ClipEllipse(R);
  }
}

void TPolarSeries::DoAfterDrawValues()
{
  // The clip must go before the base class runs, because that may draw the axes in front of the
  // points.
  if (IClipped) {
    FParent->InternalCanvas()->UnClipRectangle();
    IClipped = false;
  }
  TCustomPolarSeries::DoAfterDrawValues();
}

int32_t TPolarSeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  for (int32_t I = 1; I <= NumValues; ++I)
    Last = AddPolar(360.0 / NumValues * I, 1 + RandomValue(1000));
  return Last;
}

// Writes the new radius to both the X and Y lists, keeping the two copies made by AddPolar equal.
// The angle goes through SetAngleValue to the separate list.
void TPolarSeries::ScreenToPoint(int32_t X, int32_t Y, int32_t ValueIndex, bool ChangeX, bool ChangeY)
{
  if (ChangeX)
    SetAngleValue(ValueIndex, PointToAngle(X, Y) * PolarRadToDeg);
  if (ChangeY) {
    const double R = PointToRadius(X, Y);
    XValues()->SetValue(ValueIndex, R);
    YValues()->SetValue(ValueIndex, R);
  }
  Repaint();
}

// ---- TRadarSeries -----------------------------------------------------------------

TRadarSeries::TRadarSeries(TComponent* AOwner) : TCustomPolarSeries(AOwner) {}

String TRadarSeries::ClassName() const { return QStringLiteral("TRadarSeries"); }

// Sets up the radar's angles afresh for each drawing. The count is the chart's, not that of this
// series, so radars in one chart share their spokes: 5 values give an increment of 72. With no
// values the increment is left alone, which avoids dividing by zero, and DrawPolarCircle falls
// back to an ellipse.
void TRadarSeries::DoBeforeDrawChart()
{
  TCustomPolarSeries::DoBeforeDrawChart();
  SetRotationAngle(90);
  IMaxValuesCount = FParent ? FParent->GetMaxValuesCount() : 0;
  if (IMaxValuesCount > 0)
    SetAngleIncrement(360.0 / IMaxValuesCount);
}

// Derives the angle from the index; a stored X value plays no part. With 5 values, index 1 is at
// 72 degrees. Clockwise labels count from the other end, so index 0 is treated as 4 and lands at
// 288. Before a count is known the result is 0.
double TRadarSeries::GetxValue(int32_t ValueIndex) const
{
  if (ClockWiseLabels())
    ValueIndex = Count() - ValueIndex - 1;
  return IMaxValuesCount <= 0 ? 0 : 360.0 / IMaxValuesCount * ValueIndex;
}

// Names a spoke after the point on it, reversing the index just as GetxValue does, so that names
// stay with their points. A missing or empty label is replaced by the index as a number.
void TRadarSeries::GetCircleLabel(double, int32_t Index, String& Text)
{
  if (ClockWiseLabels())
    Index = Count() - Index - 1;
  Text = Index >= 0 && Index < Count() ? Labels()->GetLabel(Index) : String();
  if (Text.isEmpty())
    Text = ZuzStr(Index);
}

int32_t TRadarSeries::AddSampleValues(int32_t NumValues, bool)
{
  const String* Names[] = {&ZuzMsg_PieSample1, &ZuzMsg_PieSample2, &ZuzMsg_PieSample3, &ZuzMsg_PieSample4,
                           &ZuzMsg_PieSample5};
  int32_t Last = -1;
  // There are five names, so they repeat: the sixth point gets the first name again.
  for (int32_t I = 0; I < NumValues; ++I)
    Last = Add(RandomValue(1000), *Names[I % 5], clDefault);
  return Last;
}

void TRadarSeries::PrepareForGallery()
{
  TCustomPolarSeries::PrepareForGallery();
  FillSampleValues(NumSampleValues());
}

// ---- TPolarBarSeries --------------------------------------------------------------

TPolarBarSeries::TPolarBarSeries(TComponent* AOwner) : TPolarSeries(AOwner) {}

String TPolarBarSeries::ClassName() const { return QStringLiteral("TPolarBarSeries"); }

// Draws each point as a separate line from the centre, in place of the segments of the base class.
// Neighbouring points are not joined, the ring is not closed and no wedge is filled, so OldX and
// OldY have no effect here.
void TPolarBarSeries::InternalDrawValue(int32_t ValueIndex, int32_t X, int32_t Y)
{
  if (!IsPainted(ValueIndex))
    return;
  LinePrepareCanvas(ValueIndex);
  TCanvas3D* C = FParent->InternalCanvas();
  C->MoveTo3D(FCircleXCenter, FCircleYCenter, StartZ);
  C->LineTo3D(X, Y, StartZ);
}

// Offers the three concrete series in the gallery. UnRegisterPolarSeries has to name the same
// classes, so a series added here must be added there too.
void RegisterPolarSeries()
{
  RegisterZuzSeries(ClassInfoFor<TPolarSeries>(), &ZuzMsg_GalleryPolar, &ZuzMsg_GalleryExtended, 2);
  RegisterZuzSeries(ClassInfoFor<TRadarSeries>(), &ZuzMsg_GalleryRadar, &ZuzMsg_GalleryExtended, 2);
  RegisterZuzSeries(ClassInfoFor<TPolarBarSeries>(), &ZuzMsg_GalleryPolarBar, &ZuzMsg_GalleryExtended, 2);
}

void UnRegisterPolarSeries()
{
  UnRegisterZuzSeries({ClassInfoFor<TPolarSeries>(), ClassInfoFor<TRadarSeries>(), ClassInfoFor<TPolarBarSeries>()});
}
