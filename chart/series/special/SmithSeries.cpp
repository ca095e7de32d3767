/*
 * Plots impedances as a joined line inside a circle and, for the first series of its class in the
 * chart, paints the circle and its two grids behind them. Both the data and the arc ends go
 * through ZToPos, so points and grid agree on the same centre and radii. A drawing pass starts in
 * DoBeforeDrawValues, which reduces the chart rectangle, lets the base class prepare the circle
 * and clears the line state. DrawValue then continues from point to point through IFirstNonNull,
 * OldX and OldY. Grid pens, labels and fonts are not stored here but read from and written to the
 * chart's axes.
 */
#include "chart/series/special/SmithSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <limits>

namespace SmithSeriesDetail {

using SM = TSmithSeries;
// The reference itself is not used: it exists so that its initialiser publishes the class at
// start-up. The default of true for both label switches matches what CLabels and RLabels answer
// while the series has no axes.
[[maybe_unused]] const TClassInfo& SmithClass =
    PublishClass<SM>("TSmithSeries", "TCustomCircledSeries",
                     {
                         PropObj("CCirclePen", &SM::CCirclePen, &SM::SetCCirclePen),
                         PropBool("CLabels", &SM::CLabels, &SM::SetCLabels, true),
                         PropObj("CLabelsFont", &SM::CLabelsFont, &SM::SetCLabelsFont),
                         PropObj("RCirclePen", &SM::RCirclePen, &SM::SetRCirclePen),
                         PropBool("RLabels", &SM::RLabels, &SM::SetRLabels, true),
                         PropObj("RLabelsFont", &SM::RLabelsFont, &SM::SetRLabelsFont),
                         PropStr("ImagSymbol", &SM::ImagSymbol, &SM::SetImagSymbol),
                         PropObj("ResistanceValues", &SM::ResistanceValues, &SM::SetXValues),
                         PropObj("ReactanceValues", &SM::ReactanceValues, &SM::SetYValues),
                         PropColor("CircleBackColor", &SM::CircleBackColor, &SM::SetCircleBackColor, clDefault),
                         PropObj("CircleGradient", &SM::CircleGradient, &SM::SetCircleGradient),
                         PropObj("Pen", &SM::Pen, &SM::SetPen),
                         PropEvent("OnGetPointerStyle", &SM::OnGetPointerStyle),
                     });

// Each value but 0 gives two arcs, one for +X and one mirrored for -X, and 0 gives the horizontal
// diameter: these 12 entries draw 22 arcs and one line.
constexpr double ReactanceGrid[] = {0, 0.1, 0.3, 0.5, 0.8, 1, 1.5, 2, 3, 5, 7, 10};
// Resistance 0 has the full radius and so falls on the outer circle. Larger values give smaller
// circles, and -1 may not be listed because DrawRCircle skips it.
constexpr double ResistanceGrid[] = {0, 0.2, 0.5, 1, 2, 5, 10};

} // namespace SmithSeriesDetail

using namespace SmithSeriesDetail;

TSmithSeries::TSmithSeries(TComponent* AOwner) : TCustomCircledSeries(AOwner)
{
  XValues()->SetName(ZuzMsg_SmithResistance);
  // Resistances may rise and fall along the line, so the points are not to be sorted by them.
  XValues()->SetOrder(loNone);
  YValues()->SetName(ZuzMsg_SmithReactance);
  IAdjustCircleForMarks = false;
  // No shadow is the Smith chart's start, so a shadow shown must be written.
  Shadow()->DefaultVisible = false;
  Shadow()->SetVisible(false);
}

String TSmithSeries::ClassName() const { return QStringLiteral("TSmithSeries"); }
String TSmithSeries::GetEditorClass() const { return QStringLiteral("TSmithSeriesEdit"); }

// Without a vertical axis the getter falls back to the series' own pen, so callers get a pen to
// work with, while the matching setter then does nothing. The same pattern holds for the other
// grid properties below: a value set before the axes exist is dropped.
TZuzPen* TSmithSeries::CCirclePen() const { return GetVertAxis() ? GetVertAxis()->Grid() : Pen(); }

void TSmithSeries::SetCCirclePen(TZuzPen* Value)
{
  // Writes into the axis's own grid pen, so whatever else draws with that axis sees the change
  // too.
  if (GetVertAxis())
    GetVertAxis()->Grid()->Assign(Value);
}

bool TSmithSeries::CLabels() const { return GetVertAxis() ? GetVertAxis()->Labels() : true; }

void TSmithSeries::SetCLabels(bool Value)
{
  if (GetVertAxis())
    GetVertAxis()->SetLabels(Value);
}

TZuzFont* TSmithSeries::CLabelsFont() const
{
  // Marks() is reached through a const_cast because this getter is const. The marks' font stands
  // in while there is no axis.
  return GetVertAxis() ? GetVertAxis()->LabelsFont() : const_cast<TSmithSeries*>(this)->Marks()->Font();
}

void TSmithSeries::SetCLabelsFont(TZuzFont* Value)
{
  if (GetVertAxis())
    GetVertAxis()->SetLabelsFont(Value);
}

TZuzPen* TSmithSeries::RCirclePen() const { return GetHorizAxis() ? GetHorizAxis()->Grid() : Pen(); }

void TSmithSeries::SetRCirclePen(TZuzPen* Value)
{
  if (GetHorizAxis())
    GetHorizAxis()->Grid()->Assign(Value);
}

bool TSmithSeries::RLabels() const { return GetHorizAxis() ? GetHorizAxis()->Labels() : true; }

void TSmithSeries::SetRLabels(bool Value)
{
  if (GetHorizAxis())
    GetHorizAxis()->SetLabels(Value);
}

TZuzFont* TSmithSeries::RLabelsFont() const
{
  return GetHorizAxis() ? GetHorizAxis()->LabelsFont() : const_cast<TSmithSeries*>(this)->Marks()->Font();
}

void TSmithSeries::SetRLabelsFont(TZuzFont* Value)
{
  if (GetHorizAxis())
    GetHorizAxis()->SetLabelsFont(Value);
}

void TSmithSeries::SetImagSymbol(const String& Value)
{
  if (FImagSymbol != Value) {
    FImagSymbol = Value;
    Repaint();
  }
}

// Computes (z - 1) / (z + 1) split into parts: with A = R² + X² and D = (R + 1)² + X², the real
// part is (A - 1) / D and the imaginary part 2X / D. R = 1, X = 0 gives 0 and 0, the centre; R =
// 0, X = 1 gives A = 1, D = 2, so 0 and 1, the top of the circle. The imaginary part is subtracted
// because screen Y grows downwards.
void TSmithSeries::ZToPos(double R, double X, int32_t XRadius, int32_t YRadius, int32_t& PX, int32_t& PY) const
{
  const double A = R * R + X * X;
  const double D = 2 * R + A + 1;
  // D is 0 just for R = -1, X = 0, where the division has no result. K = 1 then places the point
  // at the centre, since A - 1 and X are both 0.
  const double K = D == 0 ? 1 : 1 / D;
  PX = FCircleXCenter + RoundInt32(XRadius * (A - 1) * K);
  PY = FCircleYCenter - RoundInt32(YRadius * 2 * X * K);
}

void TSmithSeries::ZToPos(double R, double X, int32_t& PX, int32_t& PY) const
{
  ZToPos(R, X, AxisXRadius, AxisYRadius, PX, PY);
}

void TSmithSeries::ZToPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const
{
  ZToPos(XValues()->GetValue(ValueIndex), YValues()->GetValue(ValueIndex), X, Y);
}

// Inverts ZToPos with z = (1 + w) / (1 - w), where w = U + jV is the position relative to the
// centre in units of the radii. The centre gives C = 0 and Den = 1, so R = 1 and X = 0. A position
// outside the circle has C > 1 and yields a negative R. Because ZToPos rounds to whole pixels, a
// round trip returns the impedance approximately.
void TSmithSeries::PosToZ(int32_t PX, int32_t PY, double& R, double& X) const
{
  // A circle without width or height would divide by zero below, so it answers 0 for both parts.
  if (AxisXRadius == 0 || AxisYRadius == 0) {
    R = X = 0;
    return;
  }
  const double U = double(PX - FCircleXCenter) / AxisXRadius;
  const double V = double(FCircleYCenter - PY) / AxisYRadius;
  const double C = U * U + V * V;
  // This is (1 - U)² + V², the squared distance to the rightmost point of the circle, and so 0 at
  // that point alone.
  const double Den = C - 2 * U + 1;
  if (Den == 0) {
    R = X = std::numeric_limits<double>::infinity();
    return;
  }
  const double K = 1 / Den;
  R = (1 - C) * K;
  X = 2 * V * K;
}

int32_t TSmithSeries::CalcXPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  ZToPos(ValueIndex, X, Y);
  return X;
}

int32_t TSmithSeries::CalcYPos(int32_t ValueIndex) const
{
  int32_t X, Y;
  ZToPos(ValueIndex, X, Y);
  return Y;
}

int32_t TSmithSeries::AddPoint(double R, double X, const String& ALabel, TColor AColor)
{
  return AddXY(R, X, ALabel, AColor);
}

// An index of -1 asks for the series colour instead of a point's own. A hidden pen becomes psClear
// rather than skipping the segment, so DrawValue can still advance the canvas position.
void TSmithSeries::LinePrepareCanvas(int32_t ValueIndex)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (!Pen()->Visible())
    C->Pen()->SetStyle(psClear);
  else
    C->AssignVisiblePenColor(Pen(), ValueIndex == -1 ? SeriesColor() : CalcValueColor(ValueIndex));
  C->SetBackMode(cbmTransparent);
}

// The order matters: the chart rectangle is reduced first, the base class runs next, and the
// centre and sizes are read after that. Grid and labels come after the filled circle, which would
// otherwise cover them.
void TSmithSeries::DoBeforeDrawValues()
{
  // A reference, not a copy: the changes below alter the chart's own rectangle.
  TRect& CR = FParent->ChartRect;
  if (const int32_t H = CirclePen()->HalfWidth(); H != 0)
    CR = TRect{CR.Left + H, CR.Top + H, CR.Right - H, CR.Bottom - H};
  const bool First = IsFirstOfClass();
  TCanvas3D* C = FParent->InternalCanvas();
  if (First && CLabels()) {
    // Leaves a margin for the reactance labels outside the circle. With a text width of 24 and
    // height of 12, the rectangle loses 24 on the left and right and 14 at the top and bottom.
    const int32_t H = C->TextHeight(QStringLiteral("W")), W = C->TextWidth(QStringLiteral("360"));
    CR = TRect{CR.Left + W, CR.Top + H + 2, CR.Right - W, CR.Bottom - H - 2};
  }
  TCustomCircledSeries::DoBeforeDrawValues();
  if (First) {
    DrawCircleShadow();
    C->AssignBrush(CircleBrush(), CalcCircleBackColor(), C->BackColor());
    C->AssignVisiblePen(CirclePen());
    C->EllipseWithZ(FCircleXCenter - FCircleWidth / 2, FCircleYCenter - FCircleHeight / 2,
                    FCircleXCenter + FCircleWidth / 2, FCircleYCenter + FCircleHeight / 2, EndZ);
    if (FParent->Axes().Visible() && FParent->Axes().Behind()) {
      if (GetVertAxis() && GetVertAxis()->Visible()) {
        // The fill is cleared before the grid is drawn so that the arcs and circles don't paint
        // over the background or each other.
        C->Brush()->SetStyle(bsClear);
        C->SetBackMode(cbmTransparent);
        C->AssignVisiblePen(CCirclePen());
        for (double X : ReactanceGrid)
          DrawXCircle(X, EndZ, CLabels());
      }
      if (GetHorizAxis() && GetHorizAxis()->Visible()) {
        C->Brush()->SetStyle(bsClear);
        C->SetBackMode(cbmTransparent);
        for (double R : ResistanceGrid) {
          C->AssignVisiblePen(RCirclePen());
          DrawRCircle(R, EndZ, RLabels());
        }
      }
    }
  }
  // Makes the first painted point of this pass a move, so it is not joined to the last point of
  // the previous pass.
  IFirstNonNull = false;
}

// The circle of constant R has the radius 1 / (R + 1) of the outer one and touches it at the right
// end. For R = 1 and a radius of 200, B is 100, so the ellipse runs from the chart circle's centre
// to its right edge. The label sits at the left end, where the circle crosses the real axis.
void TSmithSeries::DrawRCircle(double R, int32_t Z, bool ShowLabel)
{
  // 1 / (R + 1) has no value here.
  if (R == -1)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  const double Q = 1 / (R + 1);
  const int32_t B = RoundInt32(AxisXRadius * Q), Cy = RoundInt32(AxisYRadius * Q);
  const int32_t Right = FCircleRect.Right;
  C->EllipseWithZ(Right - 2 * B, FCircleYCenter - Cy, Right, FCircleYCenter + Cy, Z);
  if (ShowLabel && GetHorizAxis() && GetHorizAxis()->Visible()) {
    FParent->PrepareFont3D(RLabelsFont());
    C->SetTextAlign(TA_CENTER | TA_TOP);
    C->TextOut3D(FCircleXCenter + AxisXRadius - 2 * B, FCircleYCenter, Z, FloatToStr(R), false);
    C->AssignVisiblePen(RCirclePen());
    // The caller clears the brush once before its loop, so it is cleared again after the text to
    // keep the next circle unfilled.
    C->Brush()->SetStyle(bsClear);
  }
}

// The sign comes from the number: with the symbol "i", 2 reads "2i" and -2 reads "-2i".
String TSmithSeries::GetXCircleLabel(double X) const { return FloatToStr(X) + FImagSymbol; }

void TSmithSeries::DrawXLabel(const TPoint& At, double Value)
{
  if (!GetVertAxis() || !GetVertAxis()->Visible())
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  FParent->PrepareFont3D(CLabelsFont());
  TPoint P = At;
  // The factor turns radians into degrees. It is slightly below 180 / pi, so an angle of pi comes
  // out just under 180 and takes the upper-left branches: raised by the full text height and
  // right-aligned. A more exact factor would move the label of the diameter.
  double A = PointToAngle(P.X, P.Y) * 57.29577;
  if (A >= 360)
    A -= 360;
  const int32_t TH = C->TextHeight(QStringLiteral("W"));
  if (A == 0 || A == 180)
    P.Y -= TH / 2;
  else if (A > 0 && A < 180)
    P.Y -= TH;
  // Text on the left half ends at its point and text on the right half starts there, so labels
  // grow away from the circle.
  if (A == 90 || A == 270)
    C->SetTextAlign(TA_CENTER);
  else if (A > 90 && A < 270)
    C->SetTextAlign(TA_RIGHT);
  else
    C->SetTextAlign(TA_LEFT);
  if (A == 0)
    P.X += C->TextWidth(QStringLiteral("0")) / 2;
  else if (A == 180)
    P.X -= C->TextWidth(QStringLiteral("0")) / 2;
  C->SetBackMode(cbmTransparent);
  C->TextOut3D(P.X, P.Y, EndZ, GetXCircleLabel(Value), false);
  // The reactance loop assigns its pen once, before the first arc, so the label must put pen and
  // clear brush back for the next one.
  C->AssignVisiblePen(CCirclePen());
  C->Brush()->SetStyle(bsClear);
}

// A constant reactance lies on a circle of radius 1 / X that touches the right end of the
// diameter, with its centre straight above that end, or below for -X. Only the part inside the
// chart circle is drawn. X must not be negative, as both signs are drawn in one call.
void TSmithSeries::DrawXCircle(double X, int32_t Z, bool ShowLabel)
{
  TCanvas3D* C = FParent->InternalCanvas();
  const int32_t H = CirclePen()->HalfWidth();
  if (X == 0) {
    C->MoveTo3D(FCircleRect.Left, FCircleYCenter, MiddleZ);
    C->LineTo3D(FCircleRect.Right, FCircleYCenter, MiddleZ);
    // Placed like every reactance label: left of the circle, it stands
    // above the diameter, ending at the circle.
    if (ShowLabel)
      DrawXLabel(TPoint{FCircleRect.Left - H, FCircleYCenter}, 0);
    return;
  }
  const int32_t B = RoundInt32(AxisXRadius / X), Cy = RoundInt32(AxisYRadius / X);
  const int32_t R = FCircleRect.Right;
  TPoint Start, End, LowEnd;
  ZToPos(0, X, Start.X, Start.Y);
  // R = 100 stands in for infinity, where the arc would reach the contact point. For X = 1 and a
  // radius of 200 it lands at 10000 / 10202 of the radius, 196 pixels right of the centre.
  ZToPos(100, X, End.X, End.Y);
  ZToPos(0, -X, LowEnd.X, LowEnd.Y);
  const bool Ortho3D = FParent->View3D() && FParent->View3DOptions()->Orthogonal();
  const auto DrawArc = [&](int32_t L, int32_t T, int32_t Rt, int32_t Bt, const TPoint& S, const TPoint& E) {
    if (Ortho3D)
      C->Arc(L, T, Rt, Bt, S.X, S.Y, E.X, E.Y, Z);
    else
      C->Arc(L, T, Rt, Bt, S.X, S.Y, E.X, E.Y);
  };
  // The canvas takes its rectangle corners in any order: the arcs' boxes
  // are given from the real axis outwards.
  DrawArc(R - B, FCircleYCenter, R + B, FCircleYCenter - 2 * Cy, Start, End);
  // Start and end are swapped against the upper arc because mirroring reverses the direction in
  // which the arc runs.
  DrawArc(R - B, FCircleYCenter, R + B, FCircleYCenter + 2 * Cy, End, LowEnd);
  if (ShowLabel) {
    TPoint P;
    // R = 0 lies on the rim, and radii widened by half the pen put the label's anchor at the outer
    // edge of the line.
    ZToPos(0, X, XRadius() + H, YRadius() + H, P.X, P.Y);
    DrawXLabel(P, X);
    ZToPos(0, -X, XRadius() + H, YRadius() + H, P.X, P.Y);
    DrawXLabel(P, -X);
  }
}

void TSmithSeries::DrawValue(int32_t ValueIndex)
{
  // With tnSkip an unpainted point breaks the line, and the next painted one starts a new stretch.
  // Otherwise the flag stays set and the next segment bridges the gap.
  if (!IsPainted(ValueIndex)) {
    if (TreatNulls() == tnSkip)
      IFirstNonNull = false;
    return;
  }
  TCanvas3D* C = FParent->InternalCanvas();
  int32_t X, Y;
  ZToPos(ValueIndex, X, Y);
  if (!IFirstNonNull) {
    C->MoveTo3D(X, Y, StartZ);
    IFirstNonNull = true;
  } else if (X != OldX || Y != OldY) {
    // For a null point that is still painted, the canvas keeps the pen of the preceding segment.
    if (!IsNull(ValueIndex))
      LinePrepareCanvas(ValueIndex);
    C->LineTo3D(X, Y, StartZ);
  }
  // Stored for moves and lines alike: a following point on the same pixel then adds no segment.
  OldX = X;
  OldY = Y;
}

int32_t TSmithSeries::Clicked(int32_t X, int32_t Y)
{
  // Turns the mouse position, in place, into coordinates at the depth where the points are drawn,
  // so it can be compared with CalcXPos and CalcYPos.
  if (FParent)
    FParent->InternalCanvas()->Calculate2DPosition(X, Y, StartZ);
  if (!Pointer()->Visible())
    return -1;
  // The comparison is strict: with a HorizSize of 4, a distance of 3 hits and 4 does not. Where
  // pointers overlap, the lowest index wins.
  for (int32_t I = FirstValueIndex(); I >= 0 && I <= LastValueIndex(); ++I)
    if (std::abs(CalcXPos(I) - X) < Pointer()->HorizSize() && std::abs(CalcYPos(I) - Y) < Pointer()->VertSize())
      return I;
  return -1;
}

int32_t TSmithSeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  // Resistances rise evenly from 0 and stay below 6.5: ten values give 0, 0.65, 1.3 and so on up
  // to 5.85. For a count of 0 nothing is added and the result is -1.
  for (int32_t I = 0; I < NumValues; ++I)
    Last = AddPoint(6.5 * I / NumValues, (RandomValue(I) + 3.8) / NumValues);
  return Last;
}

void TSmithSeries::PrepareForGallery()
{
  TCustomCircledSeries::PrepareForGallery();
  PrepareCircleGalleryChart();
}

void RegisterSmithSeries()
{
  RegisterZuzSeries(ClassInfoFor<TSmithSeries>(), &ZuzMsg_GallerySmith, &ZuzMsg_GalleryExtended, 2);
}

void UnRegisterSmithSeries() { UnRegisterZuzSeries({ClassInfoFor<TSmithSeries>()}); }
