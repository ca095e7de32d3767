// The drawing side of a series: its visible points, the order it draws
// them in, its pixels through the bound axes, and its depth in 3D.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesHost.h"
#include "chart/core/LabelsList.h"
#include "chart/core/VisualsList.h"
#include "chart/core/ZuzConst.h"
#include "rtl/Numbers.h"

#include <algorithm>

// Sets the inclusive index range that drawing works on; -1 in both fields means that no point is
// visible. It reads the chart rectangle and the axis scale, so both must be up to date before the
// call.
void TChartSeries::CalcFirstLastVisibleIndex()
{
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  const int32_t N = Count();
  if (N == 0)
    return;
  TChartAxis* Axis = YMandatory ? FGetHorizAxis : FGetVertAxis;
  // Without an order in the position list, an index says nothing about where a point lies, so no
  // end of the list can be cut off and the full range is used.
  if (!CalcVisiblePoints || NotMandatoryValueList->Order() == loNone || !Axis || !FParent) {
    FFirstVisibleIndex = 0;
    FLastVisibleIndex = N - 1;
    return;
  }
  // The limits in value space, from the chart rectangle's edges through
  // the position axis (its end offsets widen them by a pixel).
  const TRect& R = Panel()->ChartRect;
  const int32_t MinOff = Axis->MinimumOffset(), MaxOff = Axis->MaximumOffset();
  const bool Offsets = MinOff != 0 || MaxOff != 0;
  int32_t MinPixel, MaxPixel;
  // A is the edge where the axis has its minimum and B the one with its maximum. Inverting the
  // axis exchanges them, so that Min and Max below come out in ascending order.
  if (Axis->Horizontal()) {
    const int32_t A = Axis->Inverted() ? R.Right : R.Left;
    const int32_t B = Axis->Inverted() ? R.Left : R.Right;
    MinPixel = Offsets ? A + MinOff - 1 : A;
    MaxPixel = Offsets ? B - MaxOff + 1 : B;
  } else {
    const int32_t A = Axis->Inverted() ? R.Top : R.Bottom;
    const int32_t B = Axis->Inverted() ? R.Bottom : R.Top;
    MinPixel = Offsets ? A - MaxOff : A;
    MaxPixel = Offsets ? B + MinOff : B;
  }
  const double Min = Axis->CalcPosPoint(MinPixel);
  const double Max = Axis->CalcPosPoint(MaxPixel);
  const TChartValues& V = NotMandatoryValueList->Value;
  int32_t First = 0;
  if (!(V[0] > Min)) {
    while (First < N && V[First] < Min)
      ++First;
    // Every point lies before the axis' minimum, and both fields keep their -1.
    if (First > N - 1)
      return;
  }
  int32_t Last = N - 1;
  // With positions 0 to 9 and limits 2.5 and 6.5, First is 3 and the scan stops at 7. Kinds that
  // draw between points keep 7, so that their line runs on to the edge; others step back to 6. If
  // no point lies within the limits, Last can end up one below First, and loops from First to Last
  // then do nothing.
  if (V[N - 1] > Max) {
    Last = First;
    while (Last < N - 1 && V[Last] < Max)
      ++Last;
    if (!DrawBetweenPoints && V[Last] > Max && Last > 0)
      --Last;
  }
  FFirstVisibleIndex = First;
  FLastVisibleIndex = Last;
}

void TChartSeries::CalcFirstLastPage(int32_t& First, int32_t& Last) const
{
  First = Last = -1;
  const int32_t N = Count();
  if (N == 0)
    return;
  const int32_t PerPage = FParent ? Host()->GetPointsPerPage() : 0;
  // Without paging, one page holds all points.
  if (PerPage <= 0) {
    First = 0;
    Last = N - 1;
    return;
  }
  const int32_t Page = Host()->GetPage();
  First = PerPage == 1 ? Page - 1 : PerPage * (Page - 1);
  if (First >= N)
    First = PerPage * std::max(N / PerPage - 1, 0);
  // Pages count from 1. With 25 points and 10 per page, page 3 starts at 20; its end, 29, is past
  // the data, so the remainder 5 sets it to 24.
  Last = First + PerPage - 1;
  if (Last >= N)
    Last = First + N % PerPage - 1;
}

// The base series reports no point hit, and GetCursorValueIndex passes that -1 on to its caller.
int32_t TChartSeries::Clicked(int32_t, int32_t) { return -1; }

void TChartSeries::DrawValue(int32_t) {}

void TChartSeries::DrawHiddenValue(int32_t, double, double, int32_t, TChartAxis*) {}

// An empty result tells DrawAllValues to use plain index order.
std::vector<int32_t> TChartSeries::SortDrawPoints(int32_t, int32_t) { return {}; }

std::vector<int32_t> TChartSeries::SortDrawSeries(int32_t, int32_t, int32_t) { return {}; }

bool TChartSeries::DrawValuesForward() const
{
  if (YMandatory) {
    // An inverted axis and an inverted rotation each reverse the order, so both together cancel
    // out and the points are drawn forward again.
    bool Forward = !(FGetHorizAxis && FGetHorizAxis->Inverted());
    if (FParent && Host()->IsRotationInverted())
      Forward = !Forward;
    return Forward;
  }
  return !(FGetVertAxis && FGetVertAxis->Inverted());
}

bool TChartSeries::DrawSeriesForward(int32_t) const { return !(FParent && Host()->IsRotationInverted()); }

int32_t TChartSeries::FirstDisplayedIndex() const
{
  // When points are drawn backwards, the one displayed first is the last visible index.
  return DrawValuesForward() ? FFirstVisibleIndex : FLastVisibleIndex;
}

int32_t TChartSeries::LastDisplayedIndex() const
{
  return DrawValuesForward() ? FLastVisibleIndex : FFirstVisibleIndex;
}

void TChartSeries::DrawAllValues()
{
  TCanvas3D* C = Panel()->InternalCanvas();
  // An uncloneable template stands for the whole series: no entity per point.
  const bool WithIDs = C->SupportsID && !(FVisuals && FVisuals->HasUncloneableTemplate());
  // A custom order has to be given as for forward drawing, since the reversal below applies to it
  // as well. With a range of -1 to -1 the loop adds nothing, so nothing is drawn.
  std::vector<int32_t> Order = SortDrawPoints(FFirstVisibleIndex, FLastVisibleIndex);
  if (Order.empty())
    for (int32_t I = FFirstVisibleIndex; I >= 0 && I <= FLastVisibleIndex; ++I)
      Order.push_back(I);
  if (!DrawValuesForward())
    std::reverse(Order.begin(), Order.end());
  const TSeriesDrawValue& OnDrawValue = Host()->DrawValueEvent();
  for (const int32_t I : Order) {
    if (WithIDs)
      C->BeginEntity(QString::number(I), PointVisual(I), nullptr);
    // A handler on the host takes the place of the series' own drawing, so it has to draw the
    // point itself. The entity around it is opened and closed in either case.
    if (OnDrawValue)
      OnDrawValue(this, I);
    else
      DrawValue(I);
    if (WithIDs)
      C->EndEntity();
  }
}

void TChartSeries::DoBeforeDrawValues()
{
  // The chart's tools are told before the series' own handler runs, and DoAfterDrawValues keeps
  // the same order.
  if (FParent)
    Host()->BroadcastSeriesToolEvent(cteBeforeDrawSeries, this);
  if (BeforeDrawValues)
    BeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues()
{
  if (FParent)
    Host()->BroadcastSeriesToolEvent(cteAfterDrawSeries, this);
  if (AfterDrawValues)
    AfterDrawValues(this);
}

String TChartSeries::SeriesNameOrIndex() const
{
  // Without a chart there is no index to build a name from, so the name is returned even when
  // empty. Otherwise numbering starts at 1: index 2 is shown as 3.
  if (!Name().isEmpty() || !FParent)
    return Name();
  return ZuzMsg_Series + QString::number(SeriesIndex() + 1);
}

void TChartSeries::BeginEntity()
{
  if (!FParent)
    return;
  // The origin is taken anew each time because the chart's centre moves when the chart is resized,
  // and the transform has to turn about the current one.
  if (Transform)
    Transform->Origin = TPoint3DFloat{float(Panel()->ChartXCenter()), float(Panel()->ChartYCenter()), 0};
  Panel()->InternalCanvas()->BeginEntity(SeriesNameOrIndex(), nullptr, Transform.get());
}

int32_t TChartSeries::VisibleCount()
{
  if (FFirstVisibleIndex == -1 || FLastVisibleIndex == -1)
    return 0;
  if (FFirstVisibleIndex == 0 && FLastVisibleIndex == Count() - 1)
    return Count();
  int32_t N = 0;
  // With ordered positions the index range already limits one direction, so just the value is
  // tested against its axis. Without an order both coordinates are tested for each point. Limits
  // are inclusive, and a missing axis sets none.
  if (NotMandatoryValueList->Order() != loNone) {
    TChartAxis* A = MandatoryAxis();
    for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex; ++I) {
      const double V = MandatoryValueList->GetValue(I);
      if (!A || (V >= A->IMinimum && V <= A->IMaximum))
        ++N;
    }
    return N;
  }
  for (int32_t I = 0; I < Count(); ++I) {
    const double X = XValue(I), Y = YValue(I);
    if ((!FGetHorizAxis || (X >= FGetHorizAxis->IMinimum && X <= FGetHorizAxis->IMaximum)) &&
        (!FGetVertAxis || (Y >= FGetVertAxis->IMinimum && Y <= FGetVertAxis->IMaximum)))
      ++N;
  }
  return N;
}

// The pixel conversions here use the bound axes without testing them, so both must be set before a
// call.
int32_t TChartSeries::CalcXPos(int32_t ValueIndex) const { return FGetHorizAxis->CalcXPosValue(XValue(ValueIndex)); }
int32_t TChartSeries::CalcYPos(int32_t ValueIndex) const { return FGetVertAxis->CalcYPosValue(YValue(ValueIndex)); }
int32_t TChartSeries::CalcXPosValue(double Value) const { return FGetHorizAxis->CalcXPosValue(Value); }
int32_t TChartSeries::CalcYPosValue(double Value) const { return FGetVertAxis->CalcYPosValue(Value); }

// Tells whether replacing the points from From on with Xs and Ys would leave the picture as it is.
// Call it before the new values are stored, since it reads the old ones from the lists. False is
// the cautious answer, given whenever equality cannot be shown.
bool TChartSeries::ChangeKeepsPixels(int32_t From, std::span<const double> Xs, std::span<const double> Ys)
{
  const auto N = static_cast<int32_t>(Xs.size());
  // Comparing From with Count() - N avoids adding From and N, which could overflow, and also
  // rejects a run longer than the series.
  if (N == 0 || Ys.size() != Xs.size() || From < 0 || From > Count() - N || !DrawsOnlyPositions() || !FGetHorizAxis ||
      !FGetVertAxis)
    return false;
  // Marks, linked series and functions may depend on the values themselves, so equal pixels would
  // not prove that nothing changes.
  if ((FMarks && FMarks->Visible()) || !FLinkedSeries.empty() || FZuzFunction || !FDataSources.empty())
    return false;
  const auto* Legend = dynamic_cast<const ISeriesLegendHost*>(Panel());
  if (!Legend || Host()->Tools().Count() > 0 || Host()->GetPointsPerPage() > 0 || Legend->LegendShowsValues())
    return false;
  for (TChartAxis* Axis : {FGetHorizAxis, FGetVertAxis}) {
    const TAxisLabelStyle Labels = Axis->CalcLabelStyle();
    if (Labels != talValue && Labels != talNone)
      return false;
  }
  // A value moved strictly inside the extremes leaves them, and so every
  // automatic range, where they were; strictly inside the axis' range it
  // stays on the same side of the plot's edges.
  const auto Inside = [](TChartValueList& List, const TChartAxis& Axis, double Old, double New) {
    // With extremes 0 and 10, a move from 4 to 6 passes, while 4 to 10 or 10 to 4 fails, as it
    // touches an extreme. A NaN fails every comparison and so is refused too.
    const double Min = List.MinValue(), Max = List.MaxValue();
    const double AxisMin = Axis.IMinimum, AxisMax = Axis.IMaximum;
    return Min < Old && Old < Max && Min < New && New < Max && AxisMin < Old && Old < AxisMax && AxisMin < New &&
           New < AxisMax;
  };
  for (int32_t K = 0; K < N; ++K) {
    const double OldX = FX->Value[From + K], OldY = FY->Value[From + K];
    if (OldX != Xs[K] && !Inside(*FX, *FGetHorizAxis, OldX, Xs[K]))
      return false;
    if (OldY != Ys[K] && !Inside(*FY, *FGetVertAxis, OldY, Ys[K]))
      return false;
  }
  // Through the mapping the drawing takes, a whole run at once: the points
  // as they stand and as they would stand, with the point before them and
  // the one after (which stay) where there are such.
  const bool Joined = JoinsPixelsInOrder() && FFirstVisibleIndex >= 0 && From - 1 >= FFirstVisibleIndex &&
                      From + N <= FLastVisibleIndex && From + N < Count();
  // For From 5 and N 2, a joined run starts at 4 and has length 4: the neighbours 4 and 7 around
  // the changed points 5 and 6.
  const int32_t Start = Joined ? From - 1 : From;
  const auto Length = static_cast<size_t>(Joined ? N + 2 : N);
  std::vector<int32_t> PX(Length), PY(Length);
  const auto Map = [&](std::span<const double> X, std::span<const double> Y, std::vector<TPoint>& Into, size_t At) {
    FGetHorizAxis->CalcXPosValues(X, PX.data());
    FGetVertAxis->CalcYPosValues(Y, PY.data());
    for (size_t I = 0; I < X.size(); ++I)
      Into[At + I] = TPoint{PX[I], PY[I]};
  };
  std::vector<TPoint> Was(Length);
  Map(std::span<const double>(FX->Value.data() + Start, Length),
      std::span<const double>(FY->Value.data() + Start, Length), Was, 0);
  // Starting from a copy keeps the neighbours' pixels; just the N changed points are overwritten,
  // at offset 1 in a joined run and 0 otherwise.
  std::vector<TPoint> Will(Was);
  Map(Xs, Ys, Will, static_cast<size_t>(From - Start));
  if (Was == Will)
    return true;
  if (!Joined)
    return false;
  // A pixel that repeats the one before it adds nothing to the line, so a
  // point may move onto its neighbour's pixel, or from it, unseen. The
  // ends stay, so the line beyond them is joined as before.
  const auto Distinct = [](std::vector<TPoint>& P) { P.erase(std::unique(P.begin(), P.end()), P.end()); };
  // Pixels A, A, B, C and A, B, B, C both shrink to A, B, C, so the line looks the same. Only
  // adjacent repeats are dropped, so a line that returns to an earlier pixel keeps that detour.
  Distinct(Was);
  Distinct(Will);
  return Was == Will;
}

int32_t TChartSeries::CalcPosValue(double Value) const
{
  // Gives the pixel along the value direction, vertical when Y holds the values.
  return YMandatory ? CalcYPosValue(Value) : CalcXPosValue(Value);
}

int32_t TChartSeries::CalcXSizeValue(double Value) const { return FGetHorizAxis->CalcSizeValue(Value); }
int32_t TChartSeries::CalcYSizeValue(double Value) const { return FGetVertAxis->CalcSizeValue(Value); }
double TChartSeries::XScreenToValue(int32_t Pixel) const { return FGetHorizAxis->CalcPosPoint(Pixel); }
double TChartSeries::YScreenToValue(int32_t Pixel) const { return FGetVertAxis->CalcPosPoint(Pixel); }
void TChartSeries::GetCursorValues(double& X, double& Y) const
{
  const TPoint P = Panel()->GetCursorPos();
  X = XScreenToValue(P.X);
  Y = YScreenToValue(P.Y);
}

int32_t TChartSeries::GetCursorValueIndex()
{
  const TPoint P = Panel()->GetCursorPos();
  return Clicked(P.X, P.Y);
}

String TChartSeries::XValueToText(double Value) const { return FGetHorizAxis->LabelValue(Value); }
String TChartSeries::YValueToText(double Value) const { return FGetVertAxis->LabelValue(Value); }

void TChartSeries::CalcSelectionPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const
{
  X = CalcXPos(ValueIndex);
  Y = CalcYPos(ValueIndex);
}

bool TChartSeries::IsPointInChartRect(int32_t ValueIndex) const
{
  const TRect& R = Panel()->ChartRect;
  const int32_t X = CalcXPos(ValueIndex), Y = CalcYPos(ValueIndex);
  // All four edges count as inside, so a point exactly on the rectangle's border passes.
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

// ---------------------------------------------------------------------------
// Depth

void TChartSeries::CalcZOrder()
{
  if (!FParent)
    return;
  ISeriesHost* Chart = Host();
  // An FZOrder of -1 asks for an automatic place: the next free one in 3D, or 0 in 2D. A fixed
  // place raises the chart's maximum, so with a maximum of 1 and a fixed 4 the next automatic
  // series gets 5. Results therefore depend on the order in which the series are visited.
  if (FZOrder == -1) {
    if (Panel()->View3D()) {
      Chart->SetMaxZOrder(Chart->MaxZOrder() + 1);
      IZOrder = Chart->MaxZOrder();
    } else
      IZOrder = 0;
  } else
    Chart->SetMaxZOrder(std::max(Chart->MaxZOrder(), FZOrder));
}

void TChartSeries::CalcDepthPositions()
{
  const int32_t Width = FParent ? Host()->SeriesWidth3D() : 0;
  // Needs the IZOrder settled by CalcZOrder. With order 2 and width 10, the series runs from 20 to
  // 30 with its middle at 25; an own depth of 4 ends it at 24 with the middle at 22.
  StartZ = IZOrder * Width;
  EndZ = StartZ + (FDepth == -1 ? Width : FDepth);
  MiddleZ = (StartZ + EndZ) / 2;
}

bool TChartSeries::MoreSameZOrder() const
{
  if (!FParent || !Panel()->ApplyZOrder())
    return false;
  const ISeriesHost* Chart = Host();
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    const TChartSeries* S = Chart->GetSeries(I);
    // Hidden series and those with Z values of their own do not count as sharing the place.
    if (S != this && S->Active() && !S->HasZValues && S->ZOrderValue() == ZOrderValue())
      return true;
  }
  return false;
}

bool TChartSeries::FirstInZOrder() const
{
  if (!FActive || !FParent)
    return false;
  const ISeriesHost* Chart = Host();
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    const TChartSeries* S = Chart->GetSeries(I);
    // The search ends at this series, so just those listed before it can compete. Among active
    // series at one Z order, the first in the list gets true.
    if (S == this)
      return true;
    if (S->Active() && S->ZOrderValue() == ZOrderValue())
      return false;
  }
  return true;
}

bool TChartSeries::DrawSeriesAscending() const
{
  if (!FParent)
    return true;
  bool Result = !Host()->DepthAxis()->Inverted();
  // Turned to between 90 and 269 degrees, the chart is seen from behind, so the back-to-front
  // order flips. Together with an inverted depth axis the two reversals cancel.
  if (Panel()->View3D() && !Panel()->InternalCanvas()->SupportsFullRotation()) {
    const int32_t R = Panel()->View3DOptions()->Rotation();
    if (R > 89 && R < 270)
      Result = !Result;
  }
  return Result;
}

// ---------------------------------------------------------------------------
// Labels and marks

bool TChartSeries::HasLabels() const
{
  // One label with text is enough, so a list made up of empty labels counts as having none.
  for (int32_t I = 0; I < FLabels->Count(); ++I)
    if (!FLabels->GetLabel(I).isEmpty())
      return true;
  return false;
}

TAxisLabelStyle TChartSeries::AxisLabelStyle(const TChartAxis* Axis) const
{
  // The axis of the points' positions: the horizontal one of vertical kinds.
  const bool Positions = YMandatory ? Axis->Horizontal() : !Axis->Horizontal();
  // The order of the tests sets the priority: Z values or an axis of values give plain numbers,
  // then point labels win over label texts, and numbers are the fallback.
  if (HasZValues || !Positions)
    return talValue;
  if (HasPointLabels())
    return talPointValue;
  return HasLabels() ? talText : talValue;
}
