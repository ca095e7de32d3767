/*
 * Summarises one list of samples as a box with a median line, two whiskers and separate markers
 * for outliers. Before the values are drawn, RecalcStats derives the statistics from the samples,
 * unless the user's own are in use; drawing, hit testing and outlier choice then read those shared
 * fields. One base class serves both directions: IVertical tells the helpers which axis carries
 * the values and which the position, and the two small subclasses override the coordinate and
 * range methods that go with their direction.
 */
#include "chart/series/special/BoxPlotSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>

namespace BoxPlotSeriesDetail {
using Box = TCustomBoxSeries;

// Written whatever its value, as the fence factor and the position are.
TPropDecl AlwaysStoredFloat(const char* Name, double (Box::*Get)() const, void (Box::*Set)(double))
{
  TPropDecl D = PropFloat(Name, Get, Set);
  D.HasDefault = false;
  return D;
}

// A statistic: written only while the stored statistics are the drawn ones.
TPropDecl Statistic(const char* Name, double (Box::*Get)() const, void (Box::*Set)(double))
{
  return AlwaysStoredFloat(Name, Get, Set).Stored(&Box::SaveCustomValues);
}

[[maybe_unused]] const TClassInfo& CustomBoxClass =
    PublishClass<Box>("TCustomBoxSeries", "TPointSeries",
                      {
                          PropObj("ExtrOut", &Box::ExtrOut, &Box::SetExtrOut),
                          PropObj("MildOut", &Box::MildOut, &Box::SetMildOut),
                          PropObj("MedianPen", &Box::MedianPen, &Box::SetMedianPen),
                          PropObj("WhiskerPen", &Box::WhiskerPen, &Box::SetWhiskerPen),
                          AlwaysStoredFloat("Position", &Box::Position, &Box::SetPosition),
                          AlwaysStoredFloat("WhiskerLength", &Box::WhiskerLength, &Box::SetWhiskerLength),
                          PropObj("SampleValues", &Box::SampleValues, &Box::SetSampleValues),
                          PropBool("UseCustomValues", &Box::UseCustomValues, &Box::SetUseCustomValues, false),
                          Statistic("Median", &Box::Median, &Box::SetMedian),
                          Statistic("Quartile1", &Box::Quartile1, &Box::SetQuartile1),
                          Statistic("Quartile3", &Box::Quartile3, &Box::SetQuartile3),
                          Statistic("InnerFence1", &Box::InnerFence1, &Box::SetInnerFence1),
                          Statistic("InnerFence3", &Box::InnerFence3, &Box::SetInnerFence3),
                          Statistic("OuterFence1", &Box::OuterFence1, &Box::SetOuterFence1),
                          Statistic("OuterFence3", &Box::OuterFence3, &Box::SetOuterFence3),
                          Statistic("AdjacentPoint1", &Box::AdjacentPoint1, &Box::SetAdjacentPoint1),
                          Statistic("AdjacentPoint3", &Box::AdjacentPoint3, &Box::SetAdjacentPoint3),
                      });
[[maybe_unused]] const TClassInfo& BoxClass = PublishClass<TBoxSeries>("TBoxSeries", "TCustomBoxSeries");
[[maybe_unused]] const TClassInfo& HorizBoxClass = PublishClass<THorizBoxSeries>("THorizBoxSeries", "TCustomBoxSeries");

// The (n + 1)p percentile of the N first values of V (the list's storage
// may run longer), interpolating between the j-th and (j + 1)-th samples
// counted from 1.
double Percentile(const TChartValues& V, int32_t N, double P)
{
  // Needs N of at least 1 and ascending samples. For 1, 2, 3, 4 and P 0.25, H is 1.25, so J is 1
  // and F 0.25, and the result is 1 * 0.75 + 2 * 0.25 = 1.25.
  const double H = (N + 1) * P;
  const int32_t J = static_cast<int32_t>(std::floor(H));
  const double F = H - J;
  // Both ends are clamped to keep the indexes inside the samples. With N = 2, P 0.25 gives J = 0
  // and the first sample, and P 0.75 gives J = 2 and the last one.
  if (J < 1)
    return V[0];
  if (J >= N)
    return V[N - 1];
  return V[J - 1] * (1 - F) + V[J] * F;
}
} // namespace BoxPlotSeriesDetail

using namespace BoxPlotSeriesDetail;

TCustomBoxSeries::TCustomBoxSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FExtrOut(std::make_unique<TSeriesPointer>(this)), FMedianPen(CreateChartPen()),
      FMildOut(std::make_unique<TSeriesPointer>(this)), FWhiskerPen(CreateChartPen())
{
  FExtrOut->SetStyle(psStar);
  FMildOut->SetStyle(psCircle);
  FMedianPen->SetStyle(psDot);
  YValues()->SetName(QStringLiteral("Samples"));
  XValues()->SetName(String());
  AllowSinglePoint = false;
  CalcVisiblePoints = false;
  Marks()->SetVisible(false);
  Marks()->Callout()->SetLength(0);
  TSeriesPointer* B = Pointer();
  B->SetDraw3D(false);
  B->Pen()->SetWidth(1);
  // Half sizes: CalcValues goes this far to each side of the position, so the box spans 30 pixels
  // across. A standing box uses the horizontal size, a lying one the vertical size.
  B->SetHorizSize(15);
  B->SetVertSize(15);
  B->Brush()->SetColor(clWhite);
}

TCustomBoxSeries::~TCustomBoxSeries() = default;

String TCustomBoxSeries::ClassName() const { return QStringLiteral("TCustomBoxSeries"); }

String TCustomBoxSeries::GetEditorClass() const { return QStringLiteral("TBoxSeriesEditor"); }

// The box body is the inherited pointer, so its brush, pen, style and sizes are those of the box.
TSeriesPointer* TCustomBoxSeries::Box() const { return Pointer(); }

void TCustomBoxSeries::SetSampleValues(TChartValueList* Value)
{
  // The samples are the Y values of a standing box and the X values of a lying one.
  if (IVertical)
    SetYValues(Value);
  else
    SetXValues(Value);
}

void TCustomBoxSeries::SetExtrOut(TSeriesPointer* Value) { FExtrOut->Assign(Value); }
void TCustomBoxSeries::SetMildOut(TSeriesPointer* Value) { FMildOut->Assign(Value); }
void TCustomBoxSeries::SetMedianPen(TZuzPen* Value) { FMedianPen->Assign(Value); }
void TCustomBoxSeries::SetWhiskerPen(TZuzPen* Value) { FWhiskerPen->Assign(Value); }

void TCustomBoxSeries::Assign(TPersistent* Source)
{
  // Takes over the position and the statistics; the whisker length, the pens and the outlier
  // pointers are copied by AssignFormatting. Without custom values, the copied statistics last
  // only until the next drawing recalculates them.
  if (auto* S = dynamic_cast<TCustomBoxSeries*>(Source)) {
    FPosition = S->FPosition;
    FUseCustomValues = S->FUseCustomValues;
    FMedian = S->FMedian;
    FQuartile1 = S->FQuartile1;
    FQuartile3 = S->FQuartile3;
    FInnerFence1 = S->FInnerFence1;
    FInnerFence3 = S->FInnerFence3;
    FOuterFence1 = S->FOuterFence1;
    FOuterFence3 = S->FOuterFence3;
    FAdjacentPoint1 = S->FAdjacentPoint1;
    FAdjacentPoint3 = S->FAdjacentPoint3;
  }
  TPointSeries::Assign(Source);
}

void TCustomBoxSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomBoxSeries*>(Source)) {
    FExtrOut->Assign(S->FExtrOut.get());
    FMildOut->Assign(S->FMildOut.get());
    FMedianPen->Assign(S->FMedianPen.get());
    FWhiskerLength = S->FWhiskerLength;
    FWhiskerPen->Assign(S->FWhiskerPen.get());
  }
  TPointSeries::AssignFormatting(Source);
}

void TCustomBoxSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TPointSeries::SetParentChart(Value);
  // The outlier pointers are objects of this class, so they are given the new parent here; a
  // series being destroyed leaves them alone.
  if (!(ComponentState() & csDestroying)) {
    FExtrOut->SetParent(Value);
    FMildOut->SetParent(Value);
  }
}

void TCustomBoxSeries::RecalcStats()
{
  // The median and quartiles are picked by index, so they presuppose samples in ascending order.
  const TChartValues& V = MandatoryValueList->Value;
  const int32_t N = Count();
  // With no samples the earlier statistics stay as they are.
  if (N < 1)
    return;
  const int32_t M = N / 2;
  // Five samples give V[2]; four give the mean of V[1] and V[2].
  FMedian = N % 2 ? V[M] : (V[M - 1] + V[M]) * 0.5;
  // A single sample makes the quartile range 0, so the quartiles, fences and adjacent points all
  // fall on that sample.
  if (N == 1) {
    FQuartile1 = V[0];
    FQuartile3 = V[0];
  } else {
    FQuartile1 = Percentile(V, N, 0.25);
    FQuartile3 = Percentile(V, N, 0.75);
  }
  const double IQR = FQuartile3 - FQuartile1;
  const double L = FWhiskerLength;
  // For 1, 2, 3, 4, 5, 6, 7, 30 the quartiles are 2.25 and 6.75, so IQR is 4.5. A whisker length
  // of 1.5 then puts the inner fences at -4.5 and 13.5 and the outer ones at -11.25 and 20.25. The
  // whiskers end at 1 and 7, and 30 lies beyond the outer fence.
  FInnerFence1 = FQuartile1 - L * IQR;
  FInnerFence3 = FQuartile3 + L * IQR;
  // A sample on a fence is no outlier, so each whisker reaches it: on the
  // upper side as on the lower. Only unsorted samples can leave the lower
  // half short of the fence; then the sample after the middle, or the first
  // one where there is none after it.
  FAdjacentPoint1 = M + 1 < N ? V[M + 1] : V[0];
  // Searches upwards from the first sample to the middle and stops at the first one not below the
  // fence.
  for (int32_t I = 0; I <= M && I < N; ++I)
    if (V[I] >= FInnerFence1) {
      FAdjacentPoint1 = V[I];
      break;
    }
  FAdjacentPoint3 = V[N - 1];
  // Searches upwards from the middle for the first sample beyond the fence and takes the one
  // before it; if none is beyond, the last sample stands. The max keeps the index from going below
  // 0.
  for (int32_t I = M; I < N; ++I)
    if (V[I] > FInnerFence3) {
      FAdjacentPoint3 = V[std::max(I - 1, 0)];
      break;
    }
  FOuterFence1 = FQuartile1 - 2 * L * IQR;
  FOuterFence3 = FQuartile3 + 2 * L * IQR;
}

void TCustomBoxSeries::DoBeforeDrawValues()
{
  TPointSeries::DoBeforeDrawValues();
  // Has to happen before the samples are drawn, since the fences decide which of them are
  // outliers. Custom statistics are left untouched.
  if (!FUseCustomValues && Count() > 0)
    RecalcStats();
}

int32_t TCustomBoxSeries::ValuePixel(double Value) const
{
  // The value axis is vertical for a standing box and horizontal for a lying one; PositionPixel
  // uses the other axis, and OutlierPos puts the two together in X, Y order.
  return IVertical ? CalcYPosValue(Value) : CalcXPosValue(Value);
}

int32_t TCustomBoxSeries::PositionPixel() const
{
  return IVertical ? CalcXPosValue(FPosition) : CalcYPosValue(FPosition);
}

TPoint TCustomBoxSeries::OutlierPos(double Value) const
{
  return IVertical ? TPoint{PositionPixel(), ValuePixel(Value)} : TPoint{ValuePixel(Value), PositionPixel()};
}

TSeriesPointer* TCustomBoxSeries::OutlierPointer(double Value) const
{
  // Null means the sample is no outlier. A value on a fence belongs to the inner side: with upper
  // fences at 13.5 and 20.25, 13.5 gives null, 15 and 20.25 are mild, and 21 is extreme. The
  // pointer returned still belongs to the series.
  if (Value >= FInnerFence1 && Value <= FInnerFence3)
    return nullptr;
  if (Value > FOuterFence3 || Value < FOuterFence1)
    return FExtrOut.get();
  return FMildOut.get();
}

void TCustomBoxSeries::DrawValue(int32_t ValueIndex)
{
  const double V = MandatoryValueList->GetValue(ValueIndex);
  TSeriesPointer* P = OutlierPointer(V);
  const TColor Color = GetValueColor(ValueIndex);
  // Samples within the inner fences get no marker, as the box and whiskers stand for them.
  if (!P || !P->Visible() || Color == clNone)
    return;
  TCanvas3D* C = Canvas();
  P->PrepareCanvas(C, Color);
  PreparePointerHoverPen(ValueIndex);
  const TPoint At = OutlierPos(V);
  P->DrawPointer(C, Is3D(), At.X, At.Y, P->HorizSize(), P->VertSize(), Color, P->Style());
}

void TCustomBoxSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // The marks are placed at the sample's own point, which for the lying box
  // leaves them above the line instead of on it.
  const int32_t P = PositionPixel();
  // Only the coordinate across the value axis is replaced; the one along it stays as passed in.
  // With the position at pixel 200 and a mark 40 wide, the left edge becomes 180.
  if (IVertical) {
    Position.ArrowFrom.X = P;
    Position.ArrowTo.X = P;
    Position.LeftTop.X = P - Position.Width / 2;
  } else {
    Position.ArrowFrom.Y = P;
    Position.ArrowTo.Y = P;
    Position.LeftTop.Y = P - Position.Height / 2;
  }
  TPointSeries::DrawMark(ValueIndex, Text, Position);
}

TCustomBoxSeries::TBoxGeometry TCustomBoxSeries::CalcValues() const
{
  TBoxGeometry G;
  TRect& R = G.R;
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  // A missing axis counts as not inverted.
  const bool InvH = H && H->Inverted(), InvV = V && V->Inverted();
  const TSeriesPointer* B = Pointer();
  if (IVertical) {
    const int32_t S = B->HorizSize();
    const int32_t P = PositionPixel();
    R.Left = P - S;
    R.Right = P + S;
    R.Top = ValuePixel(FQuartile3);
    R.Bottom = ValuePixel(FQuartile1);
    if (InvH)
      std::swap(R.Left, R.Right);
    // Pixels grow downwards, so the upper quartile is normally the top edge. An inverted axis
    // turns the two round, and the swap puts Top above Bottom again, which keeps Half from going
    // negative.
    if (InvV)
      std::swap(R.Top, R.Bottom);
    const int32_t Half = (R.Bottom - R.Top) / 2;
    // Comes back to the position pixel either way: after the swap for an inverted axis, Left holds
    // P + S, so S is taken off instead of added.
    G.CenterX = InvH ? R.Left - S : R.Left + S;
    G.CenterY = R.Top + Half;
    G.HalfWidth = S - 1;
    // With the quartiles at pixels 100 and 160, Half is 30, the centre is 130 and the half height
    // is 29.
    G.HalfHeight = Half - 1;
  } else {
    const int32_t S = B->VertSize();
    const int32_t P = PositionPixel();
    R.Top = P - S;
    R.Bottom = P + S;
    R.Right = ValuePixel(FQuartile3);
    R.Left = ValuePixel(FQuartile1);
    if (InvH)
      std::swap(R.Left, R.Right);
    if (InvV)
      std::swap(R.Top, R.Bottom);
    const int32_t Half = (R.Right - R.Left) / 2;
    // The same correction as for the standing box, now on the vertical axis: after the swap, Top
    // holds P + S.
    G.CenterY = InvV ? R.Top - S : R.Top + S;
    G.CenterX = R.Left + Half;
    G.HalfWidth = Half - 1;
    G.HalfHeight = S - 1;
  }
  return G;
}

void TCustomBoxSeries::Line(TCanvas3D* C, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, int32_t Z)
{
  // Z counts only in 3D; the flat branch ignores it.
  if (Is3D()) {
    C->MoveTo3D(X0, Y0, Z);
    C->LineTo3D(X1, Y1, Z);
  } else {
    C->MoveTo(X0, Y0);
    C->LineTo(X1, Y1);
  }
}

void TCustomBoxSeries::DrawWhisker(TCanvas3D* C, int32_t Mid, int32_t S, int32_t Edge, double Value, int32_t Z)
{
  // Draws a stem from Edge to the pixel of Value, then a cap across it that reaches S pixels to
  // each side of Mid.
  const int32_t To = ValuePixel(Value);
  if (IVertical) {
    Line(C, Mid, Edge, Mid, To, Z);
    Line(C, Mid - S, To, Mid + S, To, Z);
  } else {
    Line(C, Edge, Mid, To, Mid, Z);
    Line(C, To, Mid - S, To, Mid + S, Z);
  }
}

void TCustomBoxSeries::DrawAllValues()
{
  // The inherited pass comes first, so the box, the median and the whiskers are drawn over its
  // output.
  TPointSeries::DrawAllValues();
  TCanvas3D* C = Canvas();
  const TBoxGeometry G = CalcValues();
  const TRect& R = G.R;
  TSeriesPointer* B = Pointer();
  if (B->Visible()) {
    B->PrepareCanvas(C, B->Brush()->Color());
    // The box goes under index 0, the same index that Clicked answers for it.
    PreparePointerHoverPen(0);
    B->DrawPointer(C, Is3D(), G.CenterX, G.CenterY, G.HalfWidth, G.HalfHeight, B->Brush()->Color(), B->Style());
  }
  // Follows the box, whose filling would otherwise cover the line.
  if (FMedianPen->Visible()) {
    C->AssignVisiblePen(FMedianPen.get());
    C->Brush()->SetStyle(bsClear);
    const int32_t M = ValuePixel(FMedian);
    if (IVertical)
      Line(C, R.Left, M, R.Right, M, StartZ);
    else
      Line(C, M, R.Top, M, R.Bottom, StartZ);
  }
  if (FWhiskerPen->Visible()) {
    C->AssignVisiblePen(FWhiskerPen.get());
    // A box drawn with depth gets its whiskers at the middle of that depth; otherwise they lie at
    // StartZ, like the median line.
    const int32_t Z = B->Visible() && B->Draw3D() ? MiddleZ : StartZ;
    if (IVertical) {
      // The sum is the same whether or not CalcValues swapped the edges, so Mid needs no case for
      // an inverted axis. S makes the caps as wide as the box.
      const int32_t Mid = (R.Left + R.Right) / 2, S = B->HorizSize();
      DrawWhisker(C, Mid, S, R.Bottom, FAdjacentPoint1, Z);
      DrawWhisker(C, Mid, S, R.Top, FAdjacentPoint3, Z);
    } else {
      const int32_t Mid = (R.Top + R.Bottom) / 2, S = B->VertSize();
      DrawWhisker(C, Mid, S, R.Left, FAdjacentPoint1, Z);
      DrawWhisker(C, Mid, S, R.Right, FAdjacentPoint3, Z);
    }
  }
}

int32_t TCustomBoxSeries::Clicked(int32_t X, int32_t Y)
{
  if (!FParent)
    return -1;
  const TPoint P{X, Y};
  // Outliers are tried before the box, and the lowest index wins where markers overlap. The test
  // below skips the same samples as DrawValue, so a marker that isn't drawn can't be hit.
  for (int32_t I = 0; I < Count(); ++I) {
    const double V = MandatoryValueList->GetValue(I);
    TSeriesPointer* Out = OutlierPointer(V);
    if (!Out || !Out->Visible() || GetValueColor(I) == clNone)
      continue;
    const TPoint At = OutlierPos(V);
    if (Out->Clicked(Out->Style(), P, At.X, At.Y))
      return I;
  }
  if (Pointer()->Visible()) {
    const TBoxGeometry G = CalcValues();
    // Uses the centre and half sizes the box is drawn with, as a plain rectangle whatever the
    // pointer style.
    if (X >= G.CenterX - G.HalfWidth && X <= G.CenterX + G.HalfWidth && Y >= G.CenterY - G.HalfHeight &&
        Y <= G.CenterY + G.HalfHeight)
      return 0;
  }
  return -1;
}

// Calculated adjacent points are samples themselves, so fresh ones never
// widen the samples' own range; the stored ones may be stale (from before
// the samples changed, or the zeros before the first drawing) and would
// stretch the axis for one drawing. Only the user's own statistics count.
double TCustomBoxSeries::StatsMax(double M) const
{
  if (!FUseCustomValues)
    return M;
  // With samples up to 30 and a custom outer fence at 50, the axis reaches 50.
  return std::max({M, FAdjacentPoint1, FAdjacentPoint3, FOuterFence1, FOuterFence3});
}

double TCustomBoxSeries::StatsMin(double M) const
{
  if (!FUseCustomValues)
    return M;
  return std::min({M, FAdjacentPoint1, FAdjacentPoint3, FOuterFence1, FOuterFence3});
}

int32_t TCustomBoxSeries::AddSampleValues(int32_t NumValues, bool)
{
  const int32_t Series = FParent ? FParent->SeriesCount() + 1 : 1;
  // Grows with the number of series in the chart; without a chart the factor is 1.
  const double B = Series * (RandomValue(10) + 3);
  // Samples are added in ascending order, with one far out at each end. With B = 5 and NumValues =
  // 10 they are -5, then 1 to 4 in steps of 0.5, then 10. A whisker length of 1.5 puts the inner
  // fences at -2.5 and 7.5, so both ends show as mild outliers.
  int32_t Last = Add(-B);
  for (int32_t I = 2; I <= NumValues - 2; ++I)
    Last = Add(B * I / NumValues);
  Last = Add(2 * B);
  return Last;
}

void TCustomBoxSeries::PrepareForGallery()
{
  // The series' sample values and point sizes.
  TPointSeries::PrepareForGallery();
  if (!FParent)
    return;
  // Each box by its place in the chart's list, whatever stands before it.
  int32_t I = 0;
  // Sets up each box series of the chart, not just this one. A box in third place gets position 3
  // and asks for 30 sample values.
  for (TChartSeries* S : FParent->SeriesList()) {
    if (auto* B = dynamic_cast<TCustomBoxSeries*>(S)) {
      B->SetPosition(I + 1);
      B->Pointer()->SetHorizSize(12);
      B->MildOut()->SetHorizSize(3);
      B->ExtrOut()->SetVertSize(3);
      B->FillSampleValues((I + 1) * 10);
    }
    ++I;
  }
}

TBoxSeries::TBoxSeries(TComponent* AOwner) : TCustomBoxSeries(AOwner) {}

String TBoxSeries::ClassName() const { return QStringLiteral("TBoxSeries"); }

// The index is ignored: the samples share one position and differ only along the value axis.
int32_t TBoxSeries::CalcXPos(int32_t) const { return PositionPixel(); }

// Only the Y range takes in custom statistics here, as Y carries the samples; the lying box does
// the same for X.
double TBoxSeries::MaxYValue() const { return StatsMax(TPointSeries::MaxYValue()); }

double TBoxSeries::MinYValue() const { return StatsMin(TPointSeries::MinYValue()); }

THorizBoxSeries::THorizBoxSeries(TComponent* AOwner) : TCustomBoxSeries(AOwner)
{
  SetHorizontal();
  XValues()->SetOrder(loNone);
  // The shared helpers branch on this flag, so it has to agree with the direction set above;
  // otherwise values and position would be read on the wrong axes.
  IVertical = false;
}

String THorizBoxSeries::ClassName() const { return QStringLiteral("THorizBoxSeries"); }

int32_t THorizBoxSeries::CalcYPos(int32_t) const { return PositionPixel(); }

double THorizBoxSeries::MaxXValue() const { return StatsMax(TPointSeries::MaxXValue()); }

double THorizBoxSeries::MinXValue() const { return StatsMin(TPointSeries::MinXValue()); }

void RegisterBoxPlotSeries()
{
  // Both directions are registered and withdrawn as a pair, so a class added here belongs in the
  // list below as well.
  RegisterZuzSeries(ClassInfoFor<TBoxSeries>(), &ZuzMsg_GalleryBoxPlot, &ZuzMsg_GalleryStats, 2);
  RegisterZuzSeries(ClassInfoFor<THorizBoxSeries>(), &ZuzMsg_GalleryHorizBoxPlot, &ZuzMsg_GalleryStats, 2);
}

void UnRegisterBoxPlotSeries() { UnRegisterZuzSeries({ClassInfoFor<TBoxSeries>(), ClassInfoFor<THorizBoxSeries>()}); }
