/*
 * Draws a dial with one hand, which shows item 0 of the series. DrawAllValues first stores the
 * centre in ICenter, then paints the disc, the centre marker, ticks and labels, the axis arc and
 * last the hand. CalcLinePoints, and through it Clicked, read that centre, so they depend on an
 * earlier drawing. AngleOfValue turns a value into degrees and CalcPoint turns an angle into a
 * pixel. SetValue either redraws the hand alone in XOR mode or repaints everything.
 */
#include "chart/gauges/GaugeSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPath.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzServices.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const TEnumInfo GaugeShapeStyleInfo("TGaugeShapeStyle", {"gsSlice", "gsEllipse", "gsPolygon"});
const TEnumInfo HandStyleInfo("THandStyle", {"hsLine", "hsTriangle"});

using GS = TGaugeSeries;
[[maybe_unused]] const TClassInfo& GaugeSeriesClass =
    PublishClass<GS>("TGaugeSeries", "TCircledSeries",
                     {
                         PropObj("Center", &GS::Center, &GS::SetCenter),
                         PropObj("CircleGradient", &GS::CircleGradient, &GS::SetCircleGradient),
                         PropObj("CirclePen", &GS::CirclePen, &GS::SetCirclePen),
                         PropObj("EndPoint", &GS::EndPoint, &GS::SetEndPoint),
                         PropBool("FullRepaint", &GS::FullRepaint, &GS::SetFullRepaint, false),
                         PropFloat("Maximum", &GS::Maximum, &GS::SetMax, 100),
                         PropFloat("Minimum", &GS::Minimum, &GS::SetMin, 0),
                         PropInt("MinorTickDistance", &GS::MinorTickDistance, &GS::SetMinorDistance, 0),
                         PropInt("HandDistance", &GS::HandDistance, &GS::SetDistance, 3),
                         PropEnum("HandStyle", &GS::HandStyle, &GS::SetStyle, HandStyleInfo, hsLine),
                         PropInt("HandWidth", &GS::HandWidth, &GS::SetHandWidth, 0),
                         PropBool("LabelsInside", &GS::LabelsInside, &GS::SetLabelsInside, true),
                         PropObj("Pen", &GS::Pen, &GS::SetPen),
                         PropInt("RotationAngle", &GS::RotationAngle, &GS::SetRotationAngle, 135),
                         PropBool("ShowInLegend", &GS::ShowInLegend, &GS::SetShowInLegend, false),
                         PropEnum("ShapeStyle", &GS::ShapeStyle, &GS::SetShapeStyle, GaugeShapeStyleInfo, gsSlice),
                         PropFloat("TotalAngle", &GS::TotalAngle, &GS::SetAngle, 90),
                         PropFloat("Value", &GS::Value, &GS::SetValue, 0),
                         PropEvent("OnChange", &GS::OnChange),
                     });

// Angles are kept in degrees, while CalcPoint takes radians: 90 times this is about 1.571.
constexpr double ClassicRad = std::numbers::pi / 180;

void ClassicMarker(TSeriesPointer* P, TColor Color, int32_t Size, bool Visible)
{
  P->SetStyle(psCircle);
  P->SetColor(Color);
  P->Brush()->SetStyle(bsSolid);
  P->SetHorizSize(Size);
  P->SetVertSize(Size);
  P->SetVisible(Visible);
  // A chart file leaves out what a new gauge starts with: a marker shown
  // against a hidden start, or in the series colour against a black or
  // white start, must be written.
  P->DefaultVisible = Visible;
  P->Brush()->DefaultColor = Color;
}
} // namespace

TGaugeSeries::TGaugeSeries(TComponent* AOwner) : TCircledSeries(AOwner)
{
  // Both markers are made first, because SetParentChart and the drawing use them without a null
  // test.
  FCenter = std::make_unique<TSeriesPointer>(this);
  ClassicMarker(FCenter.get(), clBlack, 8, true);
  // Each value a new gauge starts from is the one a chart file leaves out.
  FCenter->Gradient()->SetVisible(true);
  FCenter->Gradient()->IDefVisible = true;
  FEndPoint = std::make_unique<TSeriesPointer>(this);
  ClassicMarker(FEndPoint.get(), 0xFFFFFF, 3, false);
  FCirclePen = std::make_unique<TZuzPen>([this](TObject*) { Repaint(); });
  SetShowInLegend(false);
  SetCircled(true);
  SetRotationAngle(135);
  Shadow()->SetVisible(false);
  Shadow()->DefaultVisible = false;
  // The gauge is born with its one item, the value the hand shows.
  Add(0, String(), clDefault);
}

TGaugeSeries::~TGaugeSeries() = default;

String TGaugeSeries::ClassName() const { return QStringLiteral("TGaugeSeries"); }

String TGaugeSeries::GetEditorClass() const { return QStringLiteral("TGaugeSeriesEditor"); }

// Shared by the plain setters: it stores and repaints only on a real change, so setting the same
// value again costs no drawing.
template <class T>
void TGaugeSeries::SetGaugeField(T& Field, T Value)
{
  if (Field != Value) {
    Field = Value;
    Repaint();
  }
}

void TGaugeSeries::SetCenter(TSeriesPointer* Value) { FCenter->Assign(Value); }
void TGaugeSeries::SetEndPoint(TSeriesPointer* Value) { FEndPoint->Assign(Value); }
void TGaugeSeries::SetCirclePen(TZuzPen* Value) { FCirclePen->Assign(Value); }
void TGaugeSeries::SetAngle(double Value) { SetGaugeField(FAngle, Value); }
void TGaugeSeries::SetDistance(int32_t Value) { SetGaugeField(FDistance, Value); }
void TGaugeSeries::SetMinorDistance(int32_t Value) { SetGaugeField(FMinorDistance, Value); }
void TGaugeSeries::SetHandWidth(int32_t Value) { SetGaugeField(FHandWidth, Value); }
void TGaugeSeries::SetStyle(THandStyle Value) { SetGaugeField(FStyle, Value); }
void TGaugeSeries::SetShapeStyle(TGaugeShapeStyle Value) { SetGaugeField(FShapeStyle, Value); }
void TGaugeSeries::SetLabelsInside(bool Value) { SetGaugeField(FLabelsInside, Value); }
void TGaugeSeries::SetFullRepaint(bool Value) { SetGaugeField(FFullRepaint, Value); }

void TGaugeSeries::SetMax(double Value)
{
  SetGaugeField(FMax, Value);
  // Lowering the maximum from 100 to 50 with a value of 80 sets the value to 50 and so raises
  // OnChange as well.
  if (this->Value() > FMax)
    SetValue(FMax);
}

void TGaugeSeries::SetMin(double Value)
{
  SetGaugeField(FMin, Value);
  if (this->Value() < FMin)
    SetValue(FMin);
}

void TGaugeSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TGaugeSeries*>(Source)) {
    // Written straight to the fields: SetMax and SetMin would trim the current value and raise
    // OnChange in the middle of the copy.
    FFullRepaint = S->FFullRepaint;
    FMax = S->FMax;
    FMin = S->FMin;
  }
  TCircledSeries::Assign(Source);
}

void TGaugeSeries::AssignFormatting(TChartSeries* Source)
{
  // The scale's ends and FullRepaint are left to Assign, so taking over another gauge's look keeps
  // this gauge's own range.
  if (auto* S = dynamic_cast<TGaugeSeries*>(Source)) {
    FAngle = S->FAngle;
    FCenter->Assign(S->FCenter.get());
    FCirclePen->Assign(S->FCirclePen.get());
    FDistance = S->FDistance;
    FEndPoint->Assign(S->FEndPoint.get());
    FHandWidth = S->FHandWidth;
    FLabelsInside = S->FLabelsInside;
    FMinorDistance = S->FMinorDistance;
    FStyle = S->FStyle;
    FShapeStyle = S->FShapeStyle;
  }
  TCircledSeries::AssignFormatting(Source);
}

// A gauge read from a chart file joins a chart whose settings the file
// has just given back as the user left them: making it a panel meter
// again would overwrite them.
bool TGaugeSeries::MayCustomizeChart() const { return !(ComponentState() & (csReading | csLoading)); }

void TGaugeSeries::SetActive(bool Value)
{
  TCircledSeries::SetActive(Value);
  // ILastModifiedChart remembers the chart restyled here, so hiding the gauge and showing it again
  // in that chart leaves the user's later changes alone.
  if (Active() && ParentChart() && ParentChart() != ILastModifiedChart && MayCustomizeChart()) {
    CustomizeChart();
    ILastModifiedChart = ParentChart();
  }
}

void TGaugeSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCircledSeries::SetParentChart(Value);
  // A gauge being destroyed neither touches its markers nor restyles the chart it leaves.
  if (ComponentState() & csDestroying)
    return;
  FCenter->SetParent(Value);
  FEndPoint->SetParent(Value);
  if (Active() && Value && MayCustomizeChart())
    CustomizeChart();
}

void TGaugeSeries::CustomizeChart()
{
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return;
  // Walls and frame are reached through TCustomChart, so another kind of panel gets just the flat
  // view and the tick lengths.
  if (auto* Chart = dynamic_cast<TCustomChart*>(C)) {
    Chart->Walls()->SetVisible(false);
    Chart->Frame()->Hide();
  }
  C->SetView3D(false);
  if (TChartAxis* A = Axis()) {
    A->SetTickLength(14);
    A->SetMinorTickLength(6);
  }
}

// Null while the gauge is in no chart, so the result has to be tested before drawing.
TCanvas3D* TGaugeSeries::ChartCanvas() const { return ParentChart() ? ParentChart()->InternalCanvas() : nullptr; }

// Not const, because a series that was emptied gets its item back here with the value 0.
// ShownValue answers 0 in that case without adding anything.
double TGaugeSeries::Value()
{
  if (Count() == 0)
    Add(0, String(), clDefault);
  return YValues()->GetValue(0);
}

double TGaugeSeries::ShownValue() const
{
  // A value beyond the scale pegs the needle at its end, as a meter's stop
  // does, instead of pointing outside the dial.
  const double V = Count() > 0 ? YValues()->GetValue(0) : 0.0;
  // clamp needs its lower bound first, and FMin may be the larger of the two, hence the min and
  // max. On a scale of 0 to 100 a stored 130 is shown as 100.
  return std::clamp(V, std::min(FMin, FMax), std::max(FMin, FMax));
}

// X is stored as given, even beyond the scale, since only ShownValue limits it. Without a showing
// chart and a canvas handle nothing is drawn, but OnChange still follows.
void TGaugeSeries::SetValue(double X)
{
  // The call to Value also makes item 0 in an empty series, so the write below has a place to go.
  if (X == Value())
    return;
  TCustomAxisPanel* C = ParentChart();
  TCanvas3D* Cv = ChartCanvas();
  const bool CanDraw = C && C->Showing() && Cv && Cv->GetHandle();
  const bool Xor = ShouldDoXor();
  // The old hand is drawn a second time while its value is still stored, which erases it in XOR
  // mode. Changing the value first would leave the old hand on the screen and start the new one
  // wrongly.
  if (CanDraw && Xor)
    DrawValueLine();
  YValues()->SetValue(0, X);
  if (CanDraw) {
    if (Xor)
      DrawValueLine();
    else
      Repaint();
  }
  if (OnChange)
    OnChange(this);
}

void TGaugeSeries::NotifyNewValue(TChartSeries* Sender, int32_t ValueIndex)
{
  // Whichever item changed, its value moves into item 0: a new item 3 holding 42 sends the hand to
  // 42.
  if (ValueIndex >= 0 && ValueIndex < Count())
    SetValue(YValue(ValueIndex));
  TCircledSeries::NotifyNewValue(Sender, ValueIndex);
}

// With the starting scale of 0 to 100, a total angle of 90 and a rotation of 135, value 0 gives
// 360 - 90 + 135 = 405, 50 gives 450 and 100 gives 495. The result may thus pass 360, which sine
// and cosine don't mind but comparisons do. A scale without length has no fraction to compute and
// gets the rotation plus 90.
float TGaugeSeries::AngleOfValue(float V) const
{
  const float Range = static_cast<float>(FMax - FMin);
  if (Range == 0)
    return static_cast<float>(RotationAngle() + 90);
  const float A = static_cast<float>(FAngle);
  return 360 - (A - A * (V - static_cast<float>(FMin)) / Range) + static_cast<float>(RotationAngle());
}

// Takes radians. Zero points left and the angle grows clockwise on the screen, because Y counts
// downwards: a quarter turn is the top of the dial, where 450 degrees also lands.
TPoint TGaugeSeries::CalcPoint(double Angle, const TPoint& Center, double XRadius, double YRadius)
{
  return TPoint(Center.X - RoundInt32(XRadius * std::cos(Angle)), Center.Y - RoundInt32(YRadius * std::sin(Angle)));
}

// The full height of a marker including its pen: a VertSize of 8 with a visible pen 1 wide makes
// 17. A hidden marker takes no room.
int32_t TGaugeSeries::SizePointer(const TSeriesPointer* Marker)
{
  if (!Marker->Visible())
    return 0;
  return 2 * Marker->VertSize() + (Marker->Pen()->Visible() ? Marker->Pen()->Width() : 0);
}

// SetValue and DrawValueLine both ask this during one change and need the same answer, or the
// erasing stroke would not match the stroke it removes.
bool TGaugeSeries::ShouldDoXor() const
{
  TCanvas3D* C = ChartCanvas();
  return !FFullRepaint && C && C->SupportsXORMode();
}

void TGaugeSeries::DoBeforeDrawValues()
{
  TCustomAxisPanel* C = ParentChart();
  TChartAxis* A = Axis();
  if (C && A) {
    // Half of the axis pen lies outside the circle, and labels set outside need a text height
    // more. The rectangle shrinks by that on all four sides before the base prepares the drawing.
    int32_t W = A->Axis()->Width() / 2;
    if (A->Labels() && !FLabelsInside) {
      C->InternalCanvas()->AssignFont(A->LabelsFont());
      W += C->InternalCanvas()->TextHeight(QStringLiteral("W"));
    }
    if (W != 0)
      C->ChartRect =
          TRect(C->ChartRect.Left + W, C->ChartRect.Top + W, C->ChartRect.Right - W, C->ChartRect.Bottom - W);
  }
  TCircledSeries::DoBeforeDrawValues();
}

void TGaugeSeries::CalcLinePoints(TPoint& Base, TPoint& Tip) const
{
  Tip = CalcPoint(AngleOfValue(static_cast<float>(ShownValue())) * ClassicRad, ICenter, XRadius(), YRadius());
  // The tip stays short of the rim by the end marker, the hand distance and, with labels inside, a
  // line of text. A hidden end marker, a distance of 3 and text 12 high pull it back 15 pixels.
  int32_t D = SizePointer(FEndPoint.get()) + FDistance;
  TChartAxis* A = Axis();
  TCanvas3D* C = ChartCanvas();
  if (A && C && A->Labels() && FLabelsInside) {
    C->AssignFont(A->LabelsFont());
    D += C->TextHeight(QStringLiteral("W"));
  }
  if (D > 0)
    Tip = PointAtDistance(ICenter, Tip, static_cast<float>(D));
  // A round centre marker is not crossed by the hand: with a size of 8 and a visible pen 1 wide,
  // the hand starts 17 / 2 = 8 pixels out. Under a hidden or differently shaped marker it starts
  // at the centre.
  Base = ICenter;
  if (FCenter->Visible() && FCenter->Style() == psCircle)
    Base = PointAtDistance(Tip, ICenter, static_cast<float>(SizePointer(FCenter.get()) / 2));
}

void TGaugeSeries::DrawValueLine()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = ChartCanvas();
  if (!Chart || !C)
    return;
  const bool Xor = ShouldDoXor();
  if (Xor)
    ZuzPrepareXorPen(Chart, Pen());
  else
    C->AssignVisiblePen(Pen());
  TPoint Base, Tip;
  CalcLinePoints(Base, Tip);
  if (FStyle == hsLine)
    C->Line(Base, Tip);
  else {
    const double A = AngleOfValue(static_cast<float>(ShownValue()));
    // W is half the width of the triangle's foot, as the two corners lie W to either side of Base.
    // A HandWidth of 0 takes the size of a visible centre marker, or else 4.
    const int32_t W = FHandWidth != 0 ? FHandWidth : (FCenter->Visible() ? FCenter->HorizSize() : 4);
    const TPoint P[] = {CalcPoint((A - 90) * ClassicRad, Base, W, W), Tip,
                        CalcPoint((A + 90) * ClassicRad, Base, W, W)};
    C->Polygon(P);
  }
  if (FEndPoint->Visible()) {
    // The mode has to be set before PrepareCanvas, which works from the marker's own pen.
    FEndPoint->Pen()->SetMode(Xor ? pmNotXor : pmCopy);
    FEndPoint->PrepareCanvas(C, FEndPoint->Color());
    // Only the pen draws in XOR mode. A filled marker would cover what lies beneath, and a second
    // drawing could not bring it back.
    if (Xor)
      C->Brush()->SetStyle(bsClear);
    // The negative distance goes outwards, past the tip: the marker's middle lies half its size
    // beyond the hand, in the room CalcLinePoints kept free.
    const TPoint E = PointAtDistance(ICenter, Tip, -SizePointer(FEndPoint.get()) / 2.0f);
    FEndPoint->DrawPointer(C, false, E.X, E.Y, FEndPoint->HorizSize(), FEndPoint->VertSize(), FEndPoint->Color(),
                           FEndPoint->Style());
  }
  // The canvas pen is shared, so what is drawn next must not inherit the XOR mode.
  if (Xor)
    C->Pen()->SetMode(pmCopy);
}

void TGaugeSeries::DrawAllValues()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = ChartCanvas();
  if (!Chart || !C)
    return;
  ICenter = TPoint(CircleXCenter(), CircleYCenter());
  TChartAxis* A = Axis();
  // Without an axis, or with an increment of 0, the scale is cut in quarters: 0 to 100 gets a step
  // of 25.
  double Step = A ? A->Increment() : 0;
  if (Step == 0)
    Step = (FMax - FMin) * 0.25;
  const double Rx = XRadius(), Ry = YRadius();
  // A tick closer than a pixel to the next along the arc cannot be drawn:
  // a finer step would only make the loops endless.
  const double ArcLength = std::sqrt((Rx * Rx + Ry * Ry) * 0.5) * std::abs(FAngle) * ClassicRad;
  const double Span = std::abs(FMax - FMin);
  // The quarter step is negative when FMin is above FMax, and the comparisons below need its size
  // alone.
  Step = std::abs(Step);
  // For a span of 100 on an arc of 200 pixels, a step of 0.1 would move 0.2 pixels, so it becomes
  // 100 / 200 = 0.5, exactly one pixel.
  if (Span != 0 && Step != 0 && ArcLength >= 1 && Step * ArcLength < Span)
    Step = Span / ArcLength;
  // An axis increment made for a long axis (a tenth over a span of a
  // hundred) would print its labels over each other on the short arc: the
  // step grows through the 1-2-5 series until neighbouring labels stand a
  // label's width apart.
  if (A && A->Labels() && Span != 0 && Step != 0) {
    C->AssignFont(A->LabelsFont());
    // The wider of the two end labels stands for all of them, with a quarter of the text height as
    // the gap.
    const double Width =
        std::max(C->TextWidth(FormatFloat(ValueFormat(), FMin)), C->TextWidth(FormatFloat(ValueFormat(), FMax))) +
        C->TextHeight(QStringLiteral("W")) / 4.0;
    const double Radius = std::max(1.0, std::min(Rx, Ry) - A->TickLength());
    const double PixelsPerValue = Radius * std::abs(FAngle) * ClassicRad / Span;
    // At 2 pixels per value and labels 30 wide, a step of 10 covers 20 pixels and grows to 20,
    // which covers 40 and fits. The test against Span ends the search when even the whole scale
    // has no room.
    while (PixelsPerValue > 0 && Step * PixelsPerValue < Width && Step < Span)
      Step = ZuzNextStep(Step);
  }

  if (Brush()->Style() != bsClear) {
    DrawCircleShadow();
    // An unset circle colour is the wall's or the chart's, as pies take it.
    const TColor Back = CalcCircleBackColor();
    C->AssignBrushColor(CircleBrush(), Back, Back);
    C->AssignVisiblePen(FCirclePen.get());
    if (FShapeStyle == gsEllipse || FAngle == 360)
      C->EllipseWithZ(CircleRect(), StartZ);
    else {
      // Pie and Arc count their angles from the right and anticlockwise, AngleOfValue from the
      // left and clockwise, so 180 minus the angle converts between them. For a maximum at 495
      // that is -315, brought up to 45.
      double Start = 180 - AngleOfValue(static_cast<float>(FMax));
      if (Start < 0)
        Start += 360;
      C->Pie(CircleRect(), Start, 180 - AngleOfValue(static_cast<float>(FMin)));
    }
  }

  if (FCenter->Visible()) {
    FCenter->PrepareCanvas(C, FCenter->Color());
    FCenter->DrawPointer(C, false, ICenter.X, ICenter.Y, FCenter->HorizSize(), FCenter->VertSize(), FCenter->Color(),
                         FCenter->Style());
  }

  if (A && (A->Ticks()->Visible() || A->Labels())) {
    C->AssignFont(A->LabelsFont());
    C->AssignVisiblePen(A->Ticks());
    C->SetBackMode(cbmTransparent);
    const double Tl = A->TickLength();
    const int32_t H = C->TextHeight(QStringLiteral("W"));
    if (FMax != FMin && Step != 0) {
      int32_t LabelIndex = 0;
      // On a full circle both ends of the scale fall on the same spot, so the maximum is left out
      // and its label does not print over the minimum's.
      for (double V = FMin; FAngle < 360 ? V <= FMax : V < FMax; V += Step) {
        const double Angle = AngleOfValue(static_cast<float>(V));
        const double T = Angle * ClassicRad;
        TPoint P = CalcPoint(T, ICenter, Rx - Tl, Ry - Tl);
        if (A->Ticks()->Visible()) {
          C->AssignVisiblePen(A->Ticks());
          C->Line(P, CalcPoint(T, ICenter, Rx, Ry));
        }
        if (!A->Labels())
          continue;
        String Text = FormatFloat(ValueFormat(), V);
        // The handler runs before the text is measured, so the shift below fits a label it has
        // replaced. The index it receives counts the labels from 0.
        if (Chart->OnGetAxisLabel)
          Chart->OnGetAxisLabel(A, nullptr, LabelIndex, Text);
        ++LabelIndex;
        double InRange = Angle;
        if (!FLabelsInside)
          P = CalcPoint(T, ICenter, Rx + H, Ry + H);
        else {
          // Brings the angle into one turn for the test of the lower half below: 405 becomes 45.
          if (InRange > 360)
            InRange -= 360;
          else if (InRange < 0)
            InRange += 360;
          // Moves an inside label away from the rim: by half its width to the right at the far
          // left, as much to the left at the far right, and not at all at the top.
          P.X += RoundInt32(C->TextWidth(Text) * 0.5 * std::cos(T));
        }
        // In the lower half the sine is negative, so the label is lifted, by a whole text height
        // at the very bottom.
        if (InRange > 180 && InRange < 360)
          P.Y += RoundInt32(H * std::sin(T));
        C->TextOut(P.X, P.Y, Text);
      }
    }
  }

  const int32_t N = A ? A->MinorTickCount() : 0;
  if (A && A->MinorTicks()->Visible() && N > 0 && Step != 0 && FMax != FMin) {
    C->AssignVisiblePen(A->MinorTicks());
    const double Ml = A->MinorTickLength();
    // MinorTickDistance moves both ends of the minor ticks inwards from the rim and leaves their
    // length as it is.
    const double Inx = Rx - Ml - FMinorDistance, Iny = Ry - Ml - FMinorDistance;
    const double Outx = Rx - FMinorDistance, Outy = Ry - FMinorDistance;
    // N ticks cut a step into N + 1 parts: a step of 25 with 4 minor ticks puts one every 5.
    const double MinorStep = Step / (N + 1);
    const auto Interval = [&](double X) {
      for (int32_t I = 1; I <= N; ++I) {
        const double V = X + MinorStep * I;
        if (V > FMax)
          break;
        const double T = AngleOfValue(static_cast<float>(V)) * ClassicRad;
        C->Line(CalcPoint(T, ICenter, Inx, Iny), CalcPoint(T, ICenter, Outx, Outy));
      }
    };
    double V = FMin;
    // Takes only whole steps. With a step of 30 on 0 to 100 these start at 0, 30 and 60. The rest
    // from 90 is handled after the loop, where Interval stops at the maximum.
    while (FMax - Step >= V) {
      Interval(V);
      V += Step;
    }
    if (V < FMax)
      Interval(V);
  }

  if (A && A->Axis()->Visible()) {
    C->AssignVisiblePen(A->Axis());
    C->Arc(CircleRect(), static_cast<float>(180 - AngleOfValue(static_cast<float>(FMin))),
           static_cast<float>(180 - AngleOfValue(static_cast<float>(FMax))));
  }

  // The hand comes last, on top of the finished dial, so a later XOR stroke in SetValue meets the
  // same picture and can undo it.
  if (Pen()->Visible())
    DrawValueLine();
}

int32_t TGaugeSeries::Clicked(int32_t X, int32_t Y)
{
  TCanvas3D* C = ChartCanvas();
  if (!C)
    return -1;
  C->Calculate2DPosition(X, Y, MiddleZ);
  TPoint Base, Tip;
  CalcLinePoints(Base, Tip);
  // The answer is 0, the one item shown, or -1 for a miss. A triangular hand is tested along its
  // middle line too, with the pen's width plus 1 as tolerance.
  return PointInLine(TPoint(X, Y), Base, Tip, Pen()->Width() + 1) ? 0 : -1;
}

int32_t TGaugeSeries::AddSampleValues(int32_t, bool)
{
  // The requested count is ignored, as there is one hand. The random fraction runs from 0 to
  // 0.999999, so the value stays on the scale.
  SetValue(FMin + Random(1000000) / 1000000.0 * (FMax - FMin));
  return 0;
}

void TGaugeSeries::PrepareForGallery()
{
  TCircledSeries::PrepareForGallery();
  if (TChartAxis* A = Axis()) {
    // The gallery's dial is small, so ticks and centre marker shrink to leave room for the hand.
    A->SetMinorTickCount(1);
    A->SetTickLength(4);
    A->SetMinorTickLength(2);
  }
  SetDistance(3);
  FCenter->SetHorizSize(2);
  FCenter->SetVertSize(2);
  SetFullRepaint(true);
  Pen()->SetColor(0xFF0000);
  Frame()->SetVisible(true);
}

void TGaugeSeries::GalleryChanged3D(bool)
{
  // The gallery's 3D choice is ignored: the gauge stays flat and round.
  if (ParentChart())
    ParentChart()->SetView3D(false);
  SetCircled(true);
}
