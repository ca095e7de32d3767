/*
 * Draws a series as bars that touch each other, with one stepped outline around them and optional
 * dividing lines between them. DrawValue gets a bar's rectangle from CalcRect, fills it, then
 * draws the outline and the divider on top. The bars are chained through IPrevious, where CalcRect
 * leaves the edge at which the next bar starts, so rectangles must be computed one after another
 * in drawing order from the first displayed bar. Clicked repeats that walk to find the bar under
 * the mouse. The sideways kind replaces CalcRect and shares the rest, which branches on the
 * orientation.
 */
#include "chart/series/functions/HistogramSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using Histo = THistogramSeries;
[[maybe_unused]] const TClassInfo& HistogramClass =
    PublishClass<Histo>("THistogramSeries", "TCustomLineSeries",
                        {
                            PropObj("LinesPen", &Histo::LinesPen, &Histo::SetLinesPen),
                            PropBool("UseYOrigin", &Histo::UseYOrigin, &Histo::SetUseYOrigin, false),
                            PropFloat("YOrigin", &Histo::YOrigin, &Histo::SetYOrigin, 0),
                        });
[[maybe_unused]] const TClassInfo& HorizHistogramClass =
    PublishClass<THorizHistogramSeries>("THorizHistogramSeries", "THistogramSeries");

// Half the distance between two pixel positions, whichever is larger: 100 and 120 give 10 either
// way.
int32_t HalfStep(int32_t A, int32_t B) { return std::abs(RoundInt32((A - B) / 2.0)); }
} // namespace

THistogramSeries::THistogramSeries(TComponent* AOwner)
    : TCustomLineSeries(AOwner), FLinesPen(std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); }))
{
}

THistogramSeries::~THistogramSeries() = default;

// Needs a parent chart, unlike Is3D, which tests for one.
TCanvas3D* THistogramSeries::Canvas() const { return FParent->InternalCanvas(); }

bool THistogramSeries::Is3D() const { return FParent && FParent->View3D(); }

String THistogramSeries::ClassName() const { return QStringLiteral("THistogramSeries"); }

String THistogramSeries::GetEditorClass() const { return QStringLiteral("THistogramSeriesEditor"); }

void THistogramSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<THistogramSeries*>(Source)) {
    FOrigin = S->FOrigin;
    FUseOrigin = S->FUseOrigin;
  }
  TCustomLineSeries::Assign(Source);
}

void THistogramSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<THistogramSeries*>(Source)) {
    SetPen(S->Pen());
    FLinesPen->Assign(S->FLinesPen.get());
    SetBrush(S->Brush());
  }
  TCustomLineSeries::AssignFormatting(Source);
}

void THistogramSeries::SetLinesPen(TZuzPen* Value) { FLinesPen->Assign(Value); }

int32_t THistogramSeries::VisiblePoints() const
{
  const int32_t PerPage = FParent ? FParent->GetPointsPerPage() : 0;
  // A page size of 0 means that all points share the axis.
  return PerPage == 0 ? Count() : PerPage;
}

int32_t THistogramSeries::OriginPosition() const
{
  if (FUseOrigin)
    return CalcYPosValue(FOrigin);
  // The lower end of the vertical axis in pixels.
  return GetVertAxis()->IEndPos;
}

void THistogramSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
  const int32_t PenWidth = Pen()->Visible() ? Pen()->Width() : 0;
  if (!IsHorizontalKind()) {
    const int32_t V = VisiblePoints();
    // The outer bars are centred on their points and reach half a bar beyond them. An axis of 400
    // pixels with 10 points gives 20 pixels on each side.
    const int32_t H = V == 0 || !GetHorizAxis() ? 0 : (GetHorizAxis()->IAxisSize / V) / 2;
    LeftMargin += H;
    RightMargin += H;
  }
  RightMargin += PenWidth;
}

void THistogramSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  const int32_t PenWidth = Pen()->Visible() ? Pen()->Width() : 0;
  if (IsHorizontalKind()) {
    const int32_t V = VisiblePoints();
    // Sideways the bars are stacked along the vertical axis, so the half bar is needed above and
    // below.
    const int32_t H = V == 0 || !GetVertAxis() ? 0 : (GetVertAxis()->IAxisSize / V) / 2;
    TopMargin += H;
    BottomMargin += H;
  }
  TopMargin += PenWidth;
}

void THistogramSeries::CalcFirstLastVisibleIndex()
{
  TCustomLineSeries::CalcFirstLastVisibleIndex();
  // A bar reaches half a step to both sides of its point, so one whose point lies just outside the
  // view can still show a part. The limits keep the range within the points and leave an empty
  // range (-1) as it is.
  if (FFirstVisibleIndex > 0)
    --FFirstVisibleIndex;
  if (FLastVisibleIndex >= 0 && FLastVisibleIndex < Count() - 1)
    ++FLastVisibleIndex;
}

int32_t THistogramSeries::HalfWidth(int32_t ValueIndex, int32_t Pos,
                                    int32_t (THistogramSeries::*Position)(int32_t) const) const
{
  // The first bar drawn measures towards the next one drawn, every other
  // bar towards the one drawn before it; a lone bar has no width to share.
  const bool First = ValueIndex == FirstDisplayedIndex();
  // Drawing forward, the first bar looks at index + 1 and the others at index - 1. Drawing
  // backward it is the reverse, since the bar drawn next then has the lower index.
  const bool TowardsNext = DrawValuesForward() == First;
  const int32_t Neighbour = TowardsNext ? ValueIndex + 1 : ValueIndex - 1;
  const int32_t Other = TowardsNext ? ValueIndex - 1 : ValueIndex + 1;
  // Where the preferred neighbour is past the end of the points, the one on the other side gives
  // the width.
  if (Neighbour >= 0 && Neighbour < Count())
    return HalfStep((this->*Position)(Neighbour), Pos);
  if (Other >= 0 && Other < Count())
    return HalfStep((this->*Position)(Other), Pos);
  return 0;
}

void THistogramSeries::CalcRect(int32_t ValueIndex, TRect& R)
{
  if (VisiblePoints() < 1) {
    R = TRect{};
    return;
  }
  const bool First = ValueIndex == FirstDisplayedIndex();
  const int32_t X = CalcXPos(ValueIndex);
  const int32_t H = HalfWidth(ValueIndex, X, &THistogramSeries::CalcXPos);
  // The bars chain in the direction the drawing moves across the screen:
  // backwards on an inverted axis is still left to right.
  const bool Rightwards = DrawValuesForward() != GetHorizAxis()->Inverted();
  // With X 100 and H 10, drawing rightwards, the first bar spans 89 to 111 and leaves 110 in
  // IPrevious. The next one, at X 120, then spans 110 to 131. Drawing leftwards, Left is the
  // larger of the two edges.
  if (First) {
    R.Left = Rightwards ? X - H - 1 : X + H + 1;
    R.Right = Rightwards ? R.Left + 2 * H + 2 : R.Left - 2 * H - 2;
  } else {
    // Starting at the stored edge instead of X - H leaves no gap or overlap when the half widths
    // round differently.
    R.Left = IPrevious;
    R.Right = Rightwards ? X + H + 1 : X - H - 1;
  }
  // Every call moves this edge, so a rectangle asked for out of order starts at the wrong place.
  IPrevious = R.Right - 1;
  R.Top = CalcYPos(ValueIndex);
  // On an inverted axis the bars hang from the axis start at the top.
  R.Bottom = GetVertAxis()->Inverted() ? GetVertAxis()->IStartPos : OriginPosition();
}

int32_t THistogramSeries::PreviousTop(int32_t ValueIndex, int32_t Base) const
{
  // The bar drawn before this one. When it is null or does not exist, the base stands in for its
  // top, so the edge is drawn in full height.
  const int32_t Prior = DrawValuesForward() ? ValueIndex - 1 : ValueIndex + 1;
  if (Prior < 0 || Prior >= Count() || IsNull(Prior))
    return Base;
  return IsHorizontalKind() ? CalcXPos(Prior) : CalcYPos(Prior);
}

void THistogramSeries::DrawValue(int32_t ValueIndex)
{
  TRect R;
  // Comes before the null check on purpose: a null point must still move IPrevious on, or the next
  // bar would stretch back over the gap.
  CalcRect(ValueIndex, R);
  if (IsNull(ValueIndex))
    return;
  TCanvas3D* C = Canvas();
  // The fill gets no border of its own; DrawOutline and DrawDivider set their pens afterwards.
  C->Pen()->SetStyle(psClear);
  if (Brush()->Style() != bsClear) {
    const TColor Back = Brush()->Color() == clDefault ? FParent->Color() : Brush()->Color();
    FParent->SetBrushCanvas(GetValueColor(ValueIndex), Brush(), Back);
    // A copy, because the outline needs R with its edges in drawing order, while the fill wants
    // the smaller X on the left.
    TRect Fill = R;
    if (Fill.Left > Fill.Right)
      std::swap(Fill.Left, Fill.Right);
    // The bar's own edges, not the upper and lower ones: on an inverted
    // axis the top edge is the value's, and the fill from a row below it
    // reaches the base.
    if (GetVertAxis()->Inverted())
      ++Fill.Top;
    else
      ++Fill.Bottom;
    std::unique_ptr<TZuzBlend> Blend;
    if (Transparency() > 0) {
      TRect Area = Fill;
      if (Area.Top > Area.Bottom)
        std::swap(Area.Top, Area.Bottom);
      if (Is3D())
        Area = C->CalcRect3D(Area, MiddleZ);
      // A canvas that supports alpha gets an empty area, any other one the bar's area, projected
      // first in 3D.
      Blend = C->BeginBlending(C->SupportsAlpha() ? TRect{} : Area, Transparency());
    }
    if (Is3D())
      C->RectangleWithZ(TRect{Fill.Left, Fill.Top, Fill.Right - 1, Fill.Bottom}, MiddleZ);
    else
      C->Rectangle(Fill.Left, Fill.Top + 1, Fill.Right, Fill.Bottom);
    // Blending ends before the outline is drawn, which keeps the lines opaque.
    if (Blend)
      C->EndBlending(std::move(Blend));
  }
  DrawOutline(ValueIndex, R);
  DrawDivider(ValueIndex, R);
}

void THistogramSeries::DrawOutline(int32_t ValueIndex, const TRect& R)
{
  TCanvas3D* C = Canvas();
  // With the hover pen in place the series pen is not consulted, so a hovered bar is outlined even
  // when that pen is hidden.
  if (!PrepareHoverPen(ValueIndex)) {
    if (!Pen()->Visible())
      return;
    C->AssignVisiblePen(Pen());
  }
  const auto Line = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    if (Is3D())
      C->LineWithZ(X0, Y0, X1, Y1, MiddleZ);
    else
      C->Line(X0, Y0, X1, Y1);
  };
  const bool First = ValueIndex == FirstDisplayedIndex();
  const int32_t Next = DrawValuesForward() ? ValueIndex + 1 : ValueIndex - 1;
  // A bar leaves its far side to the next one, which draws the shared edge. It closes that side
  // itself when it is the last, or when no bar or a null follows.
  const bool Closes = ValueIndex == LastDisplayedIndex() || Next < 0 || Next >= Count() || IsNull(Next);
  if (!IsHorizontalKind()) {
    const int32_t Base = R.Bottom;
    // Joins the previous top to this one, which makes the steps. With base 200 and tops 50 and 80,
    // the first bar draws 200 to 50 and the second 50 to 80; after a null the second would draw
    // 200 to 80.
    Line(R.Left, First ? Base : PreviousTop(ValueIndex, Base), R.Left, R.Top);
    Line(R.Left, R.Top, R.Right, R.Top);
    if (Closes)
      Line(R.Right, R.Top, R.Right, Base);
  } else {
    const int32_t Base = R.Left;
    // Sideways, the bottom edge is the one shared with the bar before, and the value lies at
    // R.Right.
    Line(First ? Base : PreviousTop(ValueIndex, Base), R.Bottom, R.Right, R.Bottom);
    Line(R.Right, R.Bottom, R.Right, R.Top);
    if (Closes)
      Line(R.Right, R.Top, Base, R.Top);
  }
}

void THistogramSeries::DrawDivider(int32_t ValueIndex, const TRect& R)
{
  // The first bar has no bar before it to be divided from.
  if (ValueIndex == FirstDisplayedIndex())
    return;
  TCanvas3D* C = Canvas();
  if (!PrepareHoverPen(ValueIndex)) {
    if (!FLinesPen->Visible())
      return;
    C->AssignVisiblePen(FLinesPen.get());
  }
  const auto Line = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    if (Is3D())
      C->LineWithZ(X0, Y0, X1, Y1, MiddleZ);
    else
      C->Line(X0, Y0, X1, Y1);
  };
  if (!IsHorizontalKind()) {
    const int32_t Base = R.Bottom;
    const int32_t Prev = PreviousTop(ValueIndex, Base);
    // Up to the shorter of the two bars.
    const bool Inverted = GetVertAxis()->Inverted();
    // Pixels grow downwards, so the larger Y is the shorter bar: base 200 and tops 50 and 80 give
    // a line from 200 to 80. The outline covers the rest of the edge, from 80 to 50. On an
    // inverted axis the base is at the top and the smaller Y is the shorter bar.
    const int32_t Lower = Inverted ? std::min(R.Top, Prev) : std::max(R.Top, Prev);
    Line(R.Left, Base, R.Left, Lower);
  } else {
    const int32_t Base = R.Left;
    const int32_t Prev = PreviousTop(ValueIndex, Base);
    const bool Inverted = GetHorizAxis()->Inverted();
    // Values grow to the right here, so the smaller X is the shorter bar unless the axis is
    // inverted.
    const int32_t Shorter = Inverted ? std::max(R.Right, Prev) : std::min(R.Right, Prev);
    Line(Base, R.Bottom, Shorter, R.Bottom);
  }
}

int32_t THistogramSeries::Clicked(int32_t X, int32_t Y)
{
  if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0)
    return -1;
  // Takes the mouse position back to the plane at MiddleZ, in which the rectangles are computed.
  if (FParent && Is3D())
    Canvas()->Calculate2DPosition(X, Y, MiddleZ);
  const bool Forward = DrawValuesForward();
  const int32_t Step = Forward ? 1 : -1;
  const int32_t From = Forward ? FFirstVisibleIndex : FLastVisibleIndex;
  const int32_t To = Forward ? FLastVisibleIndex : FFirstVisibleIndex;
  // Goes in drawing order from the first bar, because each CalcRect starts at the edge the one
  // before it stored; it cannot jump straight to a likely index.
  for (int32_t I = From; I >= 0 && I < Count(); I += Step) {
    TRect R;
    CalcRect(I, R);
    // The edges can come in either order, hence min and max. Neighbouring rectangles overlap by a
    // pixel at the shared edge, and there the bar drawn first wins.
    if (X >= std::min(R.Left, R.Right) && X <= std::max(R.Left, R.Right) && Y >= std::min(R.Top, R.Bottom) &&
        Y <= std::max(R.Top, R.Bottom))
      return I;
    // Tested after the hit check so that the last visible bar is included, in either direction.
    if (I == To)
      break;
  }
  return -1;
}

void THistogramSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomLineSeries::CreateSubGallery(AddSubChart);
  // The order of these four must match cases 1 to 4 in SetSubGallery.
  AddSubChart(ZuzMsg_Hollow);
  AddSubChart(ZuzMsg_NoBorder);
  AddSubChart(ZuzMsg_Lines);
  AddSubChart(ZuzMsg_Transparency);
}

void THistogramSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* H = dynamic_cast<THistogramSeries*>(ASeries);
  // A series of another kind has none of these settings and is left to the base class.
  if (!H) {
    TCustomLineSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 1:
    H->Brush()->SetStyle(bsClear);
    break;
  case 2:
    H->Pen()->SetVisible(false);
    break;
  case 3:
    H->FLinesPen->SetVisible(true);
    break;
  case 4:
    H->SetTransparency(30);
    break;
  default:
    TCustomLineSeries::SetSubGallery(ASeries, Index);
  }
}

// ---- Turned sideways

THorizHistogramSeries::THorizHistogramSeries(TComponent* AOwner) : THistogramSeries(AOwner)
{
  SetHorizontal();
  // The bars are lined up along Y, so Y is the sorted list and X, now the value, must keep the
  // order of its points.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
}

String THorizHistogramSeries::ClassName() const { return QStringLiteral("THorizHistogramSeries"); }

void THorizHistogramSeries::CalcRect(int32_t ValueIndex, TRect& R)
{
  if (VisiblePoints() < 1) {
    R = TRect{};
    return;
  }
  const bool First = ValueIndex == FirstDisplayedIndex();
  const int32_t Y = CalcYPos(ValueIndex);
  const int32_t H = HalfWidth(ValueIndex, Y, &THistogramSeries::CalcYPos);
  // Upwards unless the drawing moves down the screen.
  const bool Upwards = DrawValuesForward() != GetVertAxis()->Inverted();
  // The same chain as in the upright kind, turned: drawing upwards with Y 100 and H 10, the first
  // bar spans 91 to 111 and leaves 92. The next one, at Y 80, takes 92 as its bottom and 70 as its
  // top.
  if (First) {
    R.Top = Upwards ? Y - H + 1 : Y + H + 1;
    R.Bottom = Upwards ? Y + H + 1 : Y - H + 1;
  } else {
    R.Bottom = IPrevious;
    R.Top = Upwards ? Y - H : Y + H;
  }
  IPrevious = R.Top + 1;
  R.Right = CalcXPos(ValueIndex) + 1;
  // The base is the axis end where values start, so on an inverted axis Left lies to the right of
  // the value; DrawValue swaps the two for its fill.
  R.Left = GetHorizAxis()->Inverted() ? GetHorizAxis()->IEndPos : GetHorizAxis()->IStartPos;
}
