// The frame of reference of the polar kinds: radial grid lines, ticks and
// angle labels round the circle, rings at the radius increments, and the
// chart's four axes reused as radius scales from the centre.
#include "chart/series/special/PolarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPath.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace PolarAxisDetail {

constexpr double PolarAxisDegToRad = std::numbers::pi / 180;

// Angles 0, Increment, 2 Increment ... below 360. An increment too small
// to move the angle on, or one giving more lines than a circle can show,
// would never end: such a round stops where the rings stop.
constexpr int32_t MaxAngleSteps = 10000;

template <class F>
void ForEachAngle(double Increment, F Apply)
{
  double A = 0;
  for (int32_t I = 0; A < 360 && I < MaxAngleSteps; ++I) {
    Apply(I, A);
    // The test below is negated so that a NaN increment ends the round as well. With an increment
    // of 90 the angles are 0, 90, 180 and 270; 360 is left out because it falls on 0.
    const double Next = A + Increment;
    if (!(Next > A))
      break;
    A = Next;
  }
}

} // namespace PolarAxisDetail

using namespace PolarAxisDetail;

void TCustomPolarSeries::SetPenCanvas(TZuzPen* APen)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // Without the clear brush, closed shapes drawn with this pen, such as the rings, would be
  // filled. A pen left at the default colour draws in grey.
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  C->AssignVisiblePenColor(APen, APen->Color() == clDefault ? clGray : APen->Color());
}

void TCustomPolarSeries::DrawAxis()
{
  // The chart's own hook (protected there) only fires this event.
  if (FParent->OnBeforeDrawAxes)
    FParent->OnBeforeDrawAxes(FParent);
  // The angle grid and its labels do not depend on the axes being shown as a whole; the rings and
  // radius scales do.
  DrawXGrid();
  if (FParent->Axes().Visible()) {
    DrawYGrid();
    DrawRadiusScales();
  }
}

void TCustomPolarSeries::DrawRadiusScales()
{
  TChartAxes& Axes = FParent->Axes();
  TChartAxis* H = GetHorizAxis();
  TChartAxis* V = GetVertAxis();
  // The right scale runs from the top of the circle down to the centre with the vertical axis'
  // range, so its minimum lies at the centre without further turning.
  if (TChartAxis* R = Axes.Right(); R->Visible()) {
    if (IMaxValuesCount > 0)
      R->InternalSetInverted(V->Inverted());
    R->SetLogarithmic(V->Logarithmic());
    const int32_t X = FCircleXCenter;
    const int32_t Labels = X + R->SizeTickAxis(true);
    R->CustomDrawMinMaxStartEnd(Labels, Labels + R->SizeLabels(), X, false, V->Minimum(), V->Maximum(), V->Increment(),
                                FCircleYCenter - AxisYRadius, FCircleYCenter);
  }
  // With IMaxValuesCount above 0 the right scale is the only one drawn.
  if (IMaxValuesCount > 0)
    return;
  if (TChartAxis* L = Axes.Left(); L->Visible()) {
    // This scale runs from the centre downwards, where an upright axis would put its maximum at
    // the centre. Inverting it for the drawing brings the minimum there. The top scale, running
    // from the left edge to the centre, needs the same; the bottom one already starts at the
    // centre.
    L->InternalSetInverted(true);
    L->SetLogarithmic(H->Logarithmic());
    const int32_t X = FCircleXCenter;
    const int32_t Labels = X - L->SizeTickAxis(true);
    L->CustomDrawMinMaxStartEnd(Labels, Labels - L->SizeLabels(), X, false, V->Minimum(), V->Maximum(), V->Increment(),
                                FCircleYCenter, FCircleYCenter + AxisYRadius);
    L->InternalSetInverted(false);
  }
  if (TChartAxis* T = Axes.Top(); T->Visible()) {
    T->SetLogarithmic(H->Logarithmic());
    T->InternalSetInverted(true);
    const int32_t Y = FCircleYCenter;
    const int32_t Labels = Y - T->SizeTickAxis(true);
    T->CustomDrawMinMaxStartEnd(Labels, Labels - T->SizeLabels(), Y, false, H->Minimum(), H->Maximum(), H->Increment(),
                                FCircleXCenter - AxisXRadius, FCircleXCenter);
    T->InternalSetInverted(false);
  }
  if (TChartAxis* B = Axes.Bottom(); B->Visible()) {
    B->SetLogarithmic(H->Logarithmic());
    const int32_t Y = FCircleYCenter;
    const int32_t Labels = Y + B->SizeTickAxis(true);
    B->CustomDrawMinMaxStartEnd(Labels, Labels + B->SizeLabels(), Y, false, H->Minimum(), H->Maximum(), H->Increment(),
                                FCircleXCenter, FCircleXCenter + AxisXRadius);
  }
}

void TCustomPolarSeries::DrawXGrid()
{
  TChartAxis* H = GetHorizAxis();
  if (!H->Visible() && !AngleLabels()->Visible())
    return;
  double Inc = H->Increment();
  if (Inc <= 0)
    Inc = 10;
  // Only these local radii grow by the pointer's size, so the lines and ticks reach further out
  // while the axis radii stay as they are.
  int32_t RX = AxisXRadius, RY = AxisYRadius;
  if (Pointer()->Visible() && Pointer()->InflateMargins()) {
    RX += Pointer()->HorizSize();
    RY += Pointer()->VertSize();
  }
  TCanvas3D* C = FParent->InternalCanvas();
  if (H->Grid()->Visible()) {
    SetPenCanvas(H->Grid());
    ForEachAngle(Inc, [&](int32_t, double A) {
      int32_t X, Y;
      AngleToPos(A * PolarAxisDegToRad, RX, RY, X, Y);
      C->MoveTo3D(FCircleXCenter, FCircleYCenter, EndZ);
      C->LineTo3D(X, Y, EndZ);
    });
  }
  if (IMaxValuesCount == 0 && H->MinorTicks()->Visible() && H->MinorTickCount() > 0) {
    const int32_t N = H->MinorTickCount();
    // The minor ticks divide each increment evenly: with an increment of 10 and 4 minor ticks the
    // step is 2, giving ticks 2, 4, 6 and 8 degrees past each angle and leaving the tenth to the
    // major tick.
    DrawTicks(H->MinorTicks(), N, H->MinorTickLength(), Inc, Inc / (N + 1), RX, RY);
  }
  if (H->Ticks()->Visible())
    DrawTicks(H->Ticks(), 1, H->TickLength(), Inc, Inc, RX, RY);
  if (!IShouldDrawLabels)
    return;
  C->AssignFont(AngleLabels()->Font());
  int32_t K = 1;
  // Labels are thinned to every K-th angle when one half of the circle holds more of them than
  // text lines fit in its height. With an increment of 5, a height of 160 and text 16 high, 10
  // lines face 36 labels, so K is 3 and labels stand at 0, 15, 30 and so on. The lower bounds on
  // TH and V prevent division by zero, and the cap on M keeps a tiny increment within 32 bits.
  if (AngleLabels()->AntiOverlap()) {
    const int32_t TH = std::max(C->TextHeight(QStringLiteral("W")), 2);
    const int32_t V = std::max<int32_t>(int32_t(Round(double(FCircleHeight) / TH)), 1);
    const double M = std::min(180 / Inc, double(std::numeric_limits<int32_t>::max()));
    const int32_t Mi = int32_t(Round(M));
    if (V < Mi)
      K = std::max(Mi / V, 1);
  }
  ForEachAngle(Inc, [&](int32_t I, double A) {
    if (I % K == 0)
      DrawAngleLabel(I, A);
  });
}

void TCustomPolarSeries::DrawTicks(TZuzPen* APen, int32_t Count, int32_t Length, double Increment, double Step,
                                   int32_t RX, int32_t RY)
{
  SetPenCanvas(APen);
  TCanvas3D* C = FParent->InternalCanvas();
  // Length is a percentage of the radius, measured inwards: 5 draws from 95% of the radius to the
  // full radius.
  const double F = 1 - Length * 0.01;
  ForEachAngle(Increment, [&](int32_t, double A) {
    for (int32_t I = 1; I <= Count; ++I) {
      const double T = (A + Step * I) * PolarAxisDegToRad;
      int32_t X0, Y0, X1, Y1;
      AngleToPos(T, F * RX, F * RY, X0, Y0);
      AngleToPos(T, RX, RY, X1, Y1);
      C->MoveTo3D(X0, Y0, EndZ);
      C->LineTo3D(X1, Y1, EndZ);
    }
  });
}

void TCustomPolarSeries::GetCircleLabel(double Angle, int32_t, String& Text)
{
  // Clockwise, 90 reads 270, while 0 becomes 360, which is written as 0 below.
  if (AngleLabels()->ClockWise())
    Angle = 360 - Angle;
  Text = (Angle == 360 ? QStringLiteral("0") : FloatToStr(Angle)) + ZuzPolarDegreeSymbol;
}

void TCustomPolarSeries::DrawAngleLabel(int32_t Index, double Angle)
{
  TCanvas3D* C = FParent->InternalCanvas();
  TPolarLabels* L = AngleLabels();
  const int32_t TH = C->TextHeight(QStringLiteral("W"));
  if (Angle >= 360)
    Angle -= 360;
  String Text;
  GetCircleLabel(Angle, Index, Text);
  // The event comes after the default text is made and before anything is measured, so the placing
  // below works with the text as the event leaves it.
  if (OnGetCircleLabel)
    OnGetCircleLabel(this, Angle, Index, Text);
  int32_t RX, RY;
  double Cf;
  // The margin is a percentage of the radius and its sign gives the direction: for a radius of
  // 200, a margin of 10 puts an outside label at 220 and an inside one at 180.
  if (L->Inside()) {
    RX = AxisXRadius - C->TextWidth(QStringLiteral("   "));
    RY = AxisYRadius - TH;
    Cf = -L->Margin() * 0.01;
  } else {
    RX = XRadius() + CirclePen()->HalfWidth();
    RY = YRadius() + CirclePen()->HalfWidth();
    Cf = L->Margin() * 0.01;
  }
  int32_t X, Y;
  AngleToPos(Angle * PolarAxisDegToRad, RX + Round(RX * Cf), RY + Round(Cf * RY), X, Y);
  double T = Angle + RotationAngle();
  if (L->Rotated()) {
    // Moves the anchor half a text height across the radius so that the turned text is centred on
    // its line. At 0 and at 180 degrees alike this raises Y by half the height.
    const int32_t S = T <= 90 || T >= 270 ? -1 : 1;
    X += S * int32_t(Round(std::sin(T * PolarAxisDegToRad) * TH * 0.5));
    Y += S * int32_t(Round(TH * 0.5 * std::cos(T * PolarAxisDegToRad)));
  }
  if (T >= 360)
    T -= 360;
  // Curved text takes precedence over rotated text and does its own placing, so X and Y go unused.
  if (L->Curved()) {
    CurvedText(Text, T);
    return;
  }
  if (L->Rotated()) {
    if (T <= 90 || T >= 270)
      C->SetTextAlign(TA_LEFT);
    else {
      C->SetTextAlign(TA_RIGHT);
      // On the left half the text would stand upside down; half a turn more and right alignment
      // keep it readable, 120 degrees becoming 300.
      T += 180;
    }
    C->RotateLabel3D(X, Y, EndZ, Text, T);
    return;
  }
  // Y is the top of the text: labels on the horizontal line are centred on their point, those in
  // the upper half stand on it and those in the lower half hang from it.
  if (T == 0 || T == 180)
    Y -= TH / 2;
  else if (T > 0 && T < 180)
    Y -= TH;
  const bool RightHalf = T <= 90 || T >= 270;
  int32_t Align;
  if (T == 90 || T == 270)
    Align = TA_CENTER;
  else if (L->Inside())
    Align = RightHalf ? TA_RIGHT : TA_LEFT;
  else
    Align = RightHalf ? TA_LEFT : TA_RIGHT;
  C->SetTextAlign(Align);
  if (!L->Transparent()) {
    const int32_t W = C->TextWidth(Text);
    // The box must follow the alignment chosen above. Text 20 high gives margins of 2 and 1, and a
    // visible pen adds half its width so that it does not run over the letters.
    int32_t HM = int32_t(Round(TH * 0.1)), VM = int32_t(Round(TH * 0.04));
    if (L->Pen()->Visible()) {
      HM += L->Pen()->Width() / 2;
      VM += L->Pen()->Width() / 2;
    }
    TRect R{0, Y - VM, 0, Y + TH + VM};
    if (Align == TA_LEFT) {
      R.Left = X - HM;
      R.Right = X + W + HM;
    } else if (Align == TA_CENTER) {
      R.Left = X - W / 2 - HM;
      R.Right = X + W / 2 + HM;
    } else {
      R.Left = X - W - HM;
      R.Right = X + HM;
    }
    L->Draw(R, 0, EndZ);
    // Font and alignment are set again after the box is drawn, because the text output below
    // relies on both.
    C->AssignFont(L->Font());
    C->SetTextAlign(Align);
  }
  C->TextOut3D(X, Y, EndZ, Text, false);
}

void TCustomPolarSeries::CurvedText(const String& Text, double Angle)
{
  TCanvas3D* C = FParent->InternalCanvas();
  const int32_t TH = C->TextHeight(QStringLiteral("W"));
  // The text is laid out above the centre (or below it) and then turned
  // round the centre. Reckoned from angle 0, the turn would leave every
  // label a quarter turn anticlockwise of its angle: it is reckoned a
  // quarter turn back, which also keeps the text upright on both halves.
  Angle = Angle >= 90 ? Angle - 90 : Angle + 270;
  const float Y =
      Angle <= 90 || Angle >= 270 ? float(FCircleRect.Top - TH) : float(FCircleRect.Bottom + Round(TH * 0.2));
  TPathPointTypes Types;
  TPointFloatArray Points;
  TRectF Bounds;
  {
    // This first path only yields the glyph outlines; the block releases it before the path of
    // bent points is made. If no path can be created, nothing is drawn.
    auto Path = C->CreatePath();
    if (!Path)
      return;
    Path->TextOut(float(FCircleXCenter - C->TextWidth(Text) * 0.5), Y, Text);
    Path->GetPoints(Types, Points, Bounds);
  }
  if (Points.empty())
    return;
  const double CX = FCircleXCenter, CY = FCircleYCenter;
  // Each glyph point turns round the centre by its own angle, so the text
  // bends along the circle instead of lying on a tangent.
  for (TPointFloat& P : Points) {
    // The height used here is the same for all points, so points sharing an x turn alike and
    // upright strokes stay straight along the radius. A point above the centre at P.x equal to CX
    // turns by exactly Angle: 0 leaves it at the top, 90 takes it to the left. Text laid out below
    // gets an angle half a turn less, so 180 leaves it at the bottom, upright.
    const double Theta = Angle * PolarAxisDegToRad + std::atan2(CY - Bounds.Top, P.x - CX) - std::numbers::pi / 2;
    const double D = P.y - CY;
    P = TPointFloat{float(CX + D * std::sin(Theta)), float(CY + D * std::cos(Theta))};
  }
  auto Path = C->CreatePath(Points, Types);
  if (!Path)
    return;
  TZuzFont* F = AngleLabels()->Font();
  C->AssignBrushColor(F->Brush(), F->Color(), F->Brush()->BackColor());
  if (F->HasOutLine())
    C->AssignVisiblePen(F->OutLine());
  else
    C->Pen()->SetStyle(psClear);
  Path->Draw(C);
}

void TCustomPolarSeries::DrawYGrid()
{
  TChartAxis* V = GetVertAxis();
  if (!V->Grid()->Visible())
    return;
  const double Inc = V->CalcIncrement();
  if (Inc <= 0)
    return;
  SetPenCanvas(V->Grid());
  const double Min = V->Minimum(), Max = V->Maximum();
  const double Steps = Max / Inc;
  // No rings at all are drawn when the range would need 10000 or more, or when the quotient
  // reaches the 32-bit limit.
  if (std::abs(Steps) >= 2147483647 || std::abs((Max - Min) / Inc) >= 10000)
    return;
  // Rings go from the outside inwards. With a maximum of 95 and an increment of 10, rounding
  // starts at 90 and otherwise at 95. Truncation goes towards zero, so a maximum of -25 starts at
  // -20, beyond the range, and the loops below step it back to -30.
  double Value = V->RoundFirstLabel() ? std::trunc(Steps) * Inc : Max;
  if (V->LabelsOnAxis()) {
    while (Value > Max)
      Value -= Inc;
    while (Value >= Min) {
      DrawRing(Value, EndZ);
      Value -= Inc;
    }
  } else {
    // Here rings lying exactly on the maximum or minimum are left out; the branch above draws
    // them.
    while (Value >= Max)
      Value -= Inc;
    while (Value > Min) {
      DrawRing(Value, EndZ);
      Value -= Inc;
    }
  }
}

bool TCustomPolarSeries::ShouldDrawLabels()
{
  TPolarLabels* L = AngleLabels();
  // Inside labels need no room of their own, so the chart rectangle stays untouched for them.
  if (!L->Visible() || L->Inside())
    return L->Visible();
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignFont(L->Font());
  const int32_t W = C->TextWidth(QStringLiteral("360"));
  // R is a reference: making room for the labels shrinks the chart's own rectangle, and a second
  // call would shrink it again. Below three label widths, say 70 pixels for labels 24 wide, the
  // labels are given up and the rectangle is kept.
  TRect& R = FParent->ChartRect;
  if (R.Right - R.Left < 3 * W)
    return false;
  // Rotated labels stand on end at the top and bottom of the circle, so they need their width
  // there as height.
  const int32_t H = L->Rotated() ? W : C->TextHeight(QStringLiteral("W")) + 2;
  R = TRect{R.Left + W, R.Top + H, R.Right - W, R.Bottom - H};
  return true;
}
