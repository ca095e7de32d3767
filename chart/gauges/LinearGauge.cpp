/*
 * Draws a value as a bar along a straight scale, horizontal or vertical, with two coloured range
 * strips and a marker at the highest value reached. DrawAxis fits the scale into INewRect and
 * stores it in IAxisRect; the strips, the bar and the marker turn values into pixels from that
 * rectangle and IRange, so they depend on it having been measured. Horizontal positions count from
 * the left edge and vertical ones up from the bottom. SetValue keeps the peak in IMaxValue.
 */
#include "chart/gauges/LinearGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzShape.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using LG = TLinearGauge;
[[maybe_unused]] const TClassInfo& LinearGaugeClass =
    PublishClass<LG>("TLinearGauge", "TCustomGaugeMinMax",
                     {
                         // The value bar is this kind's own hand: unlike the dial's hands
                         // it travels in no collection, so it is written here or lost.
                         PropObj("Hand", &LG::Hand, &LG::SetHand),
                         PropObj("MaxValueIndicator", &LG::MaxValueIndicator, &LG::SetMaxIndicator),
                         PropBool("UseValueColorPalette", &LG::UseValueColorPalette, &LG::SetUseValuePalette, false),
                         PropObj("ValueArea", &LG::ValueArea, &LG::SetValueArea),
                     });

// The next value of a scale walk; false when Step is lost in V's rounding
// (a huge value with a small increment), where the walk would never reach
// the scale's end.
bool StepOn(double& V, double Step)
{
  // Near 1e17 neighbouring doubles are 16 apart, so adding 1 gives back the same value and the
  // walk stops.
  const double Next = V + Step;
  if (Next == V)
    return false;
  V = Next;
  return true;
}

} // namespace

TLinearGauge::TLinearGauge(TComponent* AOwner) : TCustomGaugeMinMax(AOwner)
{
  FValueArea = NewGaugeShape();
  // Transparent is the area's starting look, so an opaque one set by the
  // user is what a chart file has to carry.
  FValueArea->InitTransparent(true);
  SetValue(Random(100));
  // Set after SetValue, which may itself raise the peak: a new gauge starts with its marker at 100
  // whatever sample value it drew.
  IMaxValue = 100;
  // These bounds are scale values, not percentages; DrawColorLine measures them from Minimum.
  GetGreenLine()->SetStartValue(0);
  GetGreenLine()->SetEndValue(40);
  GetRedLine()->SetStartValue(80);
  GetRedLine()->SetEndValue(100);
  FMaxIndicator = std::make_unique<TGaugeSeriesPointer>(this);
  FMaxIndicator->SetStyle(psTriangle);
  FMaxIndicator->Brush()->InitColor(0x0000FF);
  FMaxIndicator->SetVertSize(5);
  FMaxIndicator->SetDraw3D(false);
}

// Called from this body, while the object is still a TLinearGauge: virtual calls made during the
// release reach this class's overrides, which they would not from a base destructor.
TLinearGauge::~TLinearGauge() { ReleaseAxis(); }

String TLinearGauge::ClassName() const { return QStringLiteral("TLinearGauge"); }

String TLinearGauge::GetEditorClass() const { return QStringLiteral("TLinearGaugeEditor"); }

void TLinearGauge::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TLinearGauge*>(Source)) {
    // The orientation is taken over before the inherited copy, so that copy already runs with the
    // source's direction.
    TakeHorizontal(S->Horizontal());
    FUseValuePalette = S->FUseValuePalette;
    FMaxIndicator->Assign(S->FMaxIndicator.get());
    FValueArea->Assign(S->FValueArea.get());
  }
  TCustomGaugeMinMax::Assign(Source);
}

void TLinearGauge::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomGaugeMinMax::SetParentChart(Value);
  if (ComponentState() & csDestroying)
    return;
  // The marker and the value area are held by the gauge but draw on the chart, so they have to
  // follow it from one chart to the next.
  FMaxIndicator->SetParent(Value);
  FValueArea->SetParent(Value);
}

void TLinearGauge::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomGaugeMinMax::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Vertical);
}

void TLinearGauge::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  TCustomGaugeMinMax::SetSubGallery(ASeries, Index);
  // Works on ASeries, not on this gauge. Index 0 gives the horizontal form and any other index the
  // vertical one.
  if (auto* G = dynamic_cast<TLinearGauge*>(ASeries))
    G->SetHorizontal(Index == 0);
}

// The answer changes with the orientation, so callers ask again instead of keeping the pointer. It
// is null without a chart.
TChartAxis* TLinearGauge::Axis() const
{
  if (!ParentChart())
    return nullptr;
  return Horizontal() ? GetHorizAxis() : GetVertAxis();
}

void TLinearGauge::SetValue(double AValue)
{
  // This step can raise the peak but not lower it: starting from 100, the values 40, 120 and 60
  // leave it at 100, 120 and 120. It comes before the inherited call so that a repaint started
  // there already finds the new peak.
  if (AValue > IMaxValue)
    IMaxValue = AValue;
  TCustomGaugeMinMax::SetValue(AValue);
}

void TLinearGauge::SetMaxIndicator(TGaugeSeriesPointer* Value) { FMaxIndicator->Assign(Value); }

void TLinearGauge::SetValueArea(TZuzShape* Value) { FValueArea->Assign(Value); }

void TLinearGauge::SetUseValuePalette(bool Value)
{
  if (FUseValuePalette != Value) {
    FUseValuePalette = Value;
    Repaint();
  }
}

void TLinearGauge::PrepareForGallery()
{
  TCustomGaugeMinMax::PrepareForGallery();
  if (TChartAxis* A = Axis())
    A->Title()->SetVisible(false);
}

void TLinearGauge::SetValues()
{
  // Both rectangles are renewed before the inherited step, so that sizing starts from the full
  // area and not from what an earlier pass left in INewRect.
  CalcOrigRect();
  INewRect = IOrigRect;
  TCustomGaugeMinMax::SetValues();
}

int32_t TLinearGauge::AxisLength() const { return Horizontal() ? IAxisRect.Width() : IAxisRect.Height(); }

// Gives the distance from the Minimum end in pixels: on a scale from 0 to 100 that is 240 long, 25
// gives 60. An empty range gives 0 instead of dividing by zero, and a value below Minimum gives a
// negative distance.
int32_t TLinearGauge::ValuePixels(double V) const
{
  return IRange == 0 ? 0 : RoundInt32((V - Minimum()) * AxisLength() / IRange);
}

void TLinearGauge::DrawAllValues()
{
  if (!Horizontal()) {
    // A vertical gauge points its peak marker at the scale and shades its
    // face across it.
    if (FMaxIndicator->Style() != psLeftTriangle)
      FMaxIndicator->SetStyle(psLeftTriangle);
    if (Face()->Gradient()->Direction() != gdRightLeft)
      Face()->Gradient()->SetDirection(gdRightLeft);
  }
  // The marker comes after the inherited drawing so that it lies on top and uses the scale area
  // measured in this pass.
  TCustomGaugeMinMax::DrawAllValues();
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  // Without a measured scale area the marker would stand in the chart's
  // corner, on no scale.
  if (!C || !FMaxIndicator->Visible() || IAxisRect.IsEmpty())
    return;
  const int32_t Peak = ValuePixels(IMaxValue);
  // The marker sits on the bottom edge of a horizontal scale or the right edge of a vertical one.
  // Screen Y grows downward, hence the subtraction: with the bottom at 220, a peak 120 pixels
  // along lands at 100.
  const TPoint P =
      Horizontal() ? TPoint(IAxisRect.Left + Peak, IAxisRect.Bottom) : TPoint(IAxisRect.Right, IAxisRect.Bottom - Peak);
  FMaxIndicator->PrepareCanvas(C, FMaxIndicator->Color());
  FMaxIndicator->DrawPointer(C, false, P.X, P.Y, FMaxIndicator->HorizSize(), FMaxIndicator->VertSize(),
                             FMaxIndicator->Color(), FMaxIndicator->Style());
}

// Measures the scale, settles the increment, then draws the value area, title, ticks with labels,
// minor ticks and range strips. The measuring has to stay first, because the later steps all work
// from IAxisRect.
void TLinearGauge::DrawAxis()
{
  TChartAxis* A = Axis();
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart ? Chart->InternalCanvas() : nullptr;
  if (A && A->Visible() && C) {
    double Incr = A->Increment();
    const int32_t W = INewRect.Width();
    const int32_t H = INewRect.Height();
    const int32_t T = Ticks()->VertSize();
    if (Horizontal()) {
      // The scale takes 80 percent of the length, centred, and is as thick as the ticks are long.
      // A width of 301 gives a scale of 241 with 30 pixels free on both sides.
      const int32_t L = RoundInt32(W * 0.8);
      IAxisRect.Left = INewRect.Left + W / 2 - L / 2;
      IAxisRect.Right = IAxisRect.Left + L;
      IAxisRect.Top = INewRect.Top + (H - T) / 2;
      IAxisRect.Bottom = IAxisRect.Top + T;
    } else {
      const int32_t L = RoundInt32(H * 0.8);
      IAxisRect.Top = INewRect.Top + H / 2 - L / 2;
      IAxisRect.Bottom = IAxisRect.Top + L;
      IAxisRect.Left = INewRect.Left + (W - T) / 2;
      IAxisRect.Right = IAxisRect.Left + T;
    }
    const int32_t Len = AxisLength();
    // Zero means the increment is automatic. The axis gets its range and pixel length before it is
    // asked for one, and if it still answers 0 a tenth of the range is used: 10 for 0 to 100.
    if (Incr == 0) {
      A->SetMinMax(Minimum(), Maximum());
      A->IAxisSize = Len;
      A->AdjustMaxMin();
      C->AssignFont(A->LabelsFont());
      Incr = A->CalcIncrement();
      if (Incr == 0)
        Incr = IRange * 0.1;
    }
    // Ticks closer than a pixel would never end on a wide range: one per
    // pixel is all the scale can show.
    if (IRange != 0 && Incr != 0 && Len > 0 && std::abs(Incr) * Len < std::abs(IRange))
      Incr = std::abs(IRange) / Len;
    // The walks below choose their own direction, so the increment must be positive; a negative
    // one would lead away from the end they test for. By now a step of 1 on a range of 1000 across
    // 200 pixels has been widened to 5.
    Incr = std::abs(Incr);

    TZuzPen* AxisPen = A->Axis();
    C->AssignVisiblePen(AxisPen);
    if (AxisPen->Visible() && AxisPen->Width() > 0) {
      // The area is enlarged to make room for the axis line around the scale: a pen 1 wide adds
      // one pixel on each side.
      const int32_t Pw = AxisPen->Width();
      const int32_t D = Pw / 2;
      FValueArea->Draw(
          Chart,
          TRect(IAxisRect.Left - Pw + D, IAxisRect.Top - Pw + D, IAxisRect.Right + Pw + D, IAxisRect.Bottom + Pw + D),
          0, 0);
    } else
      FValueArea->Draw(Chart, IAxisRect, 0, 0);

    if (A->Title()->Visible() && !A->Title()->Caption().isEmpty()) {
      const int32_t Th = C->TextHeight(QStringLiteral("W"));
      if (Horizontal())
        A->DrawTitle(RoundInt32(IAxisRect.Left + Len * 0.5), IAxisRect.Bottom + Th / 2);
      else
        A->DrawTitle(IAxisRect.Right + Th + 10, RoundInt32(IAxisRect.Top + Len * 0.5));
    }

    if ((A->Ticks()->Visible() || A->Labels()) && IRange != 0 && Incr != 0) {
      // The gauge's own tick length and pen are written over the axis's on each pass, so tick
      // settings made directly on the axis do not last.
      A->SetTickLength(Ticks()->VertSize());
      A->Ticks()->Assign(Ticks()->Pen());
      C->AssignVisiblePen(A->Ticks());
      // Pixels per increment: 10 on a range of 100 across 240 pixels gives 24. Positions are
      // rounded from I * Step, so the rounding of one tick is not passed on to the next.
      const double Step = Incr * Len / IRange;
      const int32_t Half = RoundInt32(Ticks()->HorizSize() * 0.5);
      int32_t I = 0;
      if (Horizontal()) {
        const int32_t K = IAxisRect.Bottom - IAxisRect.Top;
        C->AssignFont(A->LabelsFont());
        // The font is assigned just before this, since the label row is placed one text height
        // above the scale.
        const int32_t Lh = C->TextHeight(QStringLiteral("W"));
        double V = Minimum();
        do {
          const int32_t X = IAxisRect.Left + RoundInt32(I * Step);
          const int32_t Top = IAxisRect.Top;
          // The first three points are the middle and both sides of the tick's near end, the last
          // three the same for its far end.
          DrawAxisTick({X, Top}, {X + Half, Top}, {X - Half, Top}, {X, Top + K}, {X + Half, Top + K},
                       {X - Half, Top + K});
          if (A->Labels())
            A->DrawAxisLabel(X, Top - Lh, 0, FormatFloat(ValueFormat(), V));
          ++I;
        } while (StepOn(V, Incr) && V <= Maximum());
      } else {
        const int32_t K = IAxisRect.Right - IAxisRect.Left;
        // Y runs down the screen, so this walk starts at the top with Maximum and counts down: 0
        // to 100 in steps of 30 is labelled 100, 70, 40, 10.
        double V = Maximum();
        do {
          const int32_t Y = IAxisRect.Top + RoundInt32(I * Step);
          const int32_t Left = IAxisRect.Left;
          DrawAxisTick({Left, Y}, {Left, Y + Half}, {Left, Y - Half}, {Left + K, Y}, {Left + K, Y + Half},
                       {Left + K, Y - Half});
          if (A->Labels())
            A->DrawAxisLabel(Left - 2, Y, 0, FormatFloat(ValueFormat(), V));
          ++I;
        } while (StepOn(V, -Incr) && V >= Minimum());
      }
    }

    const int32_t N = A->MinorTickCount();
    if (IRange != 0 && MinorTicks()->Visible() && N > 0 && Incr != 0) {
      A->SetMinorTickLength(Horizontal() ? MinorTicks()->VertSize() : MinorTicks()->HorizSize());
      A->MinorTicks()->Assign(MinorTicks()->Pen());
      C->AssignVisiblePen(A->MinorTicks());
      // N minor ticks cut an increment into N + 1 parts: 4 ticks in a step of 10 are 2 apart,
      // which is 4.8 pixels at 2.4 pixels per unit.
      const double M = Incr / (N + 1);
      const double Ppv = Len / IRange;
      const double Step = Ppv * Incr;
      const double MStep = Ppv * M;
      const int32_t P = AxisPen->Width();
      double V = Minimum();
      int32_t I = 0;
      do {
        for (int32_t J = 1; J <= N; ++J) {
          if (Horizontal()) {
            const int32_t X = RoundInt32(I * Step) + IAxisRect.Left + RoundInt32(J * MStep);
            const TPoint P0(X, IAxisRect.Top + MinorTickDistance());
            // A minor tick is half as long as the scale is thick, less the axis pen: 20 thick with
            // a pen of 2 gives 9 pixels.
            DrawAxisMinorTick(P0, TPoint(X, P0.Y + (IAxisRect.Bottom - IAxisRect.Top - P) / 2));
          } else {
            const int32_t Y = RoundInt32(I * Step) + IAxisRect.Top + RoundInt32(J * MStep);
            const TPoint P0(IAxisRect.Left + MinorTickDistance(), Y);
            DrawAxisMinorTick(P0, TPoint(P0.X + (IAxisRect.Right - IAxisRect.Left - P) / 2, Y));
          }
        }
        ++I;
      } while (StepOn(V, Incr) && V <= Maximum() - Incr);
    }
  }
  // Outside the test above, so the strips appear with a hidden axis too, placed on the scale area
  // from the last time it was measured.
  DrawColorLines();
}

void TLinearGauge::DrawColorLine(TGaugePointerRange* Range)
{
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  // An empty scale range, or a scale area never measured (its axis hidden
  // from the start), gives the strips no extent.
  if (!Range->Visible() || !C || IRange == 0 || IAxisRect.IsEmpty())
    return;
  const double Ppv = AxisLength() / IRange;
  // Both ends are distances from Minimum. On a scale from 0 to 100 that is 240 long, a range from
  // 80 to 100 runs from 192 to 240.
  const double S = (Range->StartValue() - Minimum()) * Ppv;
  const double E = (Range->EndValue() - Minimum()) * Ppv;
  const int32_t P = Axis() ? Axis()->Axis()->Width() : 0;
  const int32_t V = Range->VertSize();
  // The strip starts beyond the axis line, below a horizontal scale or to the right of a vertical
  // one. When vertical, the end value gives the top edge, because larger values lie higher.
  const TRect R = Horizontal() ? TRect(IAxisRect.Left + RoundInt32(S), IAxisRect.Bottom + P,
                                       IAxisRect.Left + RoundInt32(E), IAxisRect.Bottom + P + V)
                               : TRect(IAxisRect.Right + P, IAxisRect.Bottom - RoundInt32(E), IAxisRect.Right + P + V,
                                       IAxisRect.Bottom - RoundInt32(S));
  Range->PrepareCanvas(C, Range->Color());
  // The direction follows the gauge's orientation, so it is set after PrepareCanvas and just
  // before the fill.
  if (Range->Gradient()->Visible())
    if (TZuzGradient* G = C->GetGradient())
      G->SetDirection(Horizontal() ? gdLeftRight : gdBottomTop);
  C->Rectangle(R);
}

// Draws the bar as a rectangular pointer. DrawPointer is given a centre and half sizes, so the
// length and the thickness are both halved first.
void TLinearGauge::DrawHand()
{
  TGaugeSeriesPointer* Hd = Hand();
  TCanvas3D* C = ParentChart() ? ParentChart()->InternalCanvas() : nullptr;
  if (!Hd->Visible() || !C)
    return;
  TZuzGradient* G = Hd->Gradient();
  // UseValueColorPalette decides whether the hand's gradient shows, and this is written on each
  // draw, so a visibility set directly on that gradient does not last.
  if (FUseValuePalette) {
    G->SetVisible(true);
    G->SetDirection(Horizontal() ? gdLeftRight : gdBottomTop);
  } else
    G->SetVisible(false);
  Hd->PrepareCanvas(C, Hd->Color());
  if (Hd->Draw3D())
    Hd->SetDraw3D(false);
  // For 50 on a scale from 0 to 100 that is 240 long, Half is 60: the centre lies 60 from the
  // start and the bar covers 120. At Minimum it is 0 and no bar is drawn.
  const int32_t Half = IRange == 0 ? 0 : RoundInt32((Value() - Minimum()) * AxisLength() / IRange * 0.5);
  if (Half == 0)
    return;
  const int32_t Across = Horizontal() ? (IAxisRect.Bottom - IAxisRect.Top) / 2 : (IAxisRect.Right - IAxisRect.Left) / 2;
  if (Across == 0)
    return;
  // Sized as it draws: no repaint for a size the pass itself sets.
  if (Horizontal()) {
    Hd->ChangeHorizSize(Half);
    Hd->ChangeVertSize(Across);
    Hd->DrawPointer(C, false, IAxisRect.Left + Half, IAxisRect.Top + Across, Half, Across, Hd->Color(), psRectangle);
  } else {
    // Upright, the length goes into the vertical size and the thickness into the horizontal one.
    // The centre lies Half above the bottom, so the bar grows upward from Minimum.
    Hd->ChangeVertSize(Half);
    Hd->ChangeHorizSize(Across);
    Hd->DrawPointer(C, false, IAxisRect.Left + Across, IAxisRect.Bottom - Half, Across, Half, Hd->Color(), psRectangle);
  }
}
