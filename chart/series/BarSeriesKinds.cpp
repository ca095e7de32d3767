// The two bar kinds: vertical bars (TBarSeries) and horizontal bars
// (THorizBarSeries), their rectangles, shapes, tick lines, hit tests,
// marks, axis extents and margins; their published properties and
// registration.
#include "chart/series/BarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
const TEnumInfo MultiBarInfo("TMultiBar",
                             {"mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll", "mbSelfStack"});
const TEnumInfo MarksLocationInfo("TMarksLocation", {"mlStart", "mlCenter", "mlEnd"});
const TEnumInfo BarStyleInfo("TBarStyle", {"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse",
                                           "bsArrow", "bsRectGradient", "bsCone", "bsBevel", "bsSlantCube", "bsDiamond",
                                           "bsInvArrow", "bsInvCone", "bsCustom", "bsRoundRectangle"});
const TEnumInfo BarRoundInfo("TBarRound", {"brNone", "brAtValue", "brBothEnds"});

// The reference is never read. Initialising it at program start is what publishes the class.
[[maybe_unused]] const TClassInfo& SelfStackClass =
    PublishClass<TSelfStack>("TSelfStack", "TPersistent",
                             {
                                 PropFloat("Position", &TSelfStack::Position, &TSelfStack::SetPosition),
                                 PropBool("UsePosition", &TSelfStack::UsePosition, &TSelfStack::SetUsePosition, false),
                             });

using B = TCustomBarSeries;
// Statics in one source file are initialised from top to bottom, so this class is published before
// the two kinds below that name it as their parent.
[[maybe_unused]] const TClassInfo& CustomBarClass =
    PublishClass<B>("TCustomBarSeries", "TChartSeries",
                    {
                        PropBool("AutoBarSize", &B::AutoBarSize, &B::SetAutoBarSize, false),
                        // The marks' own flag: written with the marks.
                        PropBool("AutoMarkPosition", &B::AutoMarkPosition, &B::SetAutoMarkPosition).Stored(false),
                        PropObj("BarBrush", &B::BarBrush, &B::SetBarBrush),
                        PropObj("BarPen", &B::BarPen, &B::SetBarPen),
                        PropEnum("BarRound", &B::BarRound, &B::SetBarRound, BarRoundInfo, brAtValue),
                        PropEnum("BarStyle", &B::BarStyle, &B::SetBarStyle, BarStyleInfo, bsRectangle),
                        PropInt("BarWidthPercent", &B::BarWidthPercent, &B::SetBarWidthPercent, 70),
                        PropInt("BevelSize", &B::BevelSize, &B::SetBevelSize, 1),
                        PropInt("ConePercent", &B::ConePercent, &B::SetConePercent, 0),
                        PropBool("Dark3D", &B::Dark3D, &B::SetDark3D, true),
                        PropInt("DarkPen", &B::DarkPen, &B::SetDarkPen, 0),
                        PropInt("DepthPercent", &B::DepthPercent, &B::SetDepthPercent, 100),
                        PropObj("Emboss", &B::Emboss, &B::SetEmboss),
                        PropObj("Gradient", &B::Gradient, &B::SetGradient),
                        PropBool("GradientRelative", &B::GradientRelative, &B::SetGradientRelative, false),
                        PropEnum("MarksLocation", &B::MarksLocation, &B::SetMarksLocation, MarksLocationInfo, mlEnd),
                        PropBool("MarksOnBar", &B::MarksOnBar, &B::SetMarksOnBar, false),
                        PropEnum("MultiBar", &B::MultiBar, &B::SetMultiBar, MultiBarInfo, mbSide),
                        PropInt("OffsetPercent", &B::OffsetPercent, &B::SetOffsetPercent, 0),
                        PropEvent("OnGetBarStyle", &B::OnGetBarStyle),
                        PropInt("RoundSize", &B::RoundSize, &B::SetRoundSize, 16),
                        PropObj("SelfStack", &B::SelfStack, &B::SetSelfStack),
                        PropObj("Shadow", &B::Shadow, &B::SetShadow),
                        PropBool("SideMargins", &B::SideMargins, &B::SetSideMargins, true),
                        PropInt("Sides", &B::Sides, &B::SetSides, 32),
                        PropInt("StackGroup", &B::StackGroup, &B::SetStackGroup, 0),
                        PropObj("TickLines", &B::TickLines, &B::SetTickLines),
                        PropBool("UseYOrigin", &B::UseYOrigin, &B::SetUseYOrigin, true),
                        PropFloat("YOrigin", &B::YOrigin, &B::SetYOrigin),
                    });

// Each kind publishes only its own thickness setting. The value 0 is the one CalcBarBounds looks
// for before it lets full-width bars touch.
[[maybe_unused]] const TClassInfo& BarClass = PublishClass<TBarSeries>(
    "TBarSeries", "TCustomBarSeries",
    {PropInt("CustomBarWidth", &TBarSeries::CustomBarWidth, &TBarSeries::SetCustomBarWidth, 0)});
[[maybe_unused]] const TClassInfo& HorizBarClass = PublishClass<THorizBarSeries>(
    "THorizBarSeries", "TCustomBarSeries",
    {PropInt("CustomBarHeight", &THorizBarSeries::CustomBarHeight, &THorizBarSeries::SetCustomBarHeight, 0)});

} // namespace

// ---------------------------------------------------------------------------
// Vertical bars

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
  // The gradient runs along the bar's length, so the horizontal kind uses left to right instead.
  Gradient()->InitDirection(gdTopBottom);
  MandatoryValueList->SetName(ZuzMsg_ValuesBar);
}

String TBarSeries::ClassName() const { return QStringLiteral("TBarSeries"); }

// Categories lie along X and values along Y here. THorizBarSeries exchanges the two calls, and the
// shared base code works for both through these overrides.
int32_t TBarSeries::CalcXPos(int32_t ValueIndex) const { return CalcCategoryPos(ValueIndex); }
int32_t TBarSeries::CalcYPos(int32_t ValueIndex) const { return CalcValueEndPos(ValueIndex); }

// The axis end handed over is the bottom of the vertical axis, the edge from which upright bars
// rise.
int32_t TBarSeries::GetOriginPos(int32_t ValueIndex) const
{
  return InternalGetOriginPos(ValueIndex, GetVertAxis()->IEndPos);
}

// The qualified call fetches the inherited extent, which the shared helper then adjusts. An
// unqualified call would come back to this method and never end.
double TBarSeries::MaxYValue() const { return MaxMandatoryValue(TCustomBarSeries::MaxYValue()); }
double TBarSeries::MinYValue() const { return MinMandatoryValue(TCustomBarSeries::MinYValue()); }

double TBarSeries::MaxXValue() const
{
  // With mbSideAll the series stand one after another, so the points of earlier series push this
  // one along. With 10 points before it and 5 of its own, the last position is 14.
  if (MultiBar() == mbSideAll)
    return Count() + IPreviousCount - 1;
  // A self-stacked series fills a single column, so its minimum and maximum are the same position.
  if (MultiBar() == mbSelfStack)
    return SelfStackColumn();
  return TCustomBarSeries::MaxXValue();
}

double TBarSeries::MinXValue() const
{
  return MultiBar() == mbSelfStack ? SelfStackColumn() : TCustomBarSeries::MinXValue();
}

void TBarSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  // The inherited margins come first because the helper adjusts the values already in the two
  // variables.
  TCustomBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
  InternalApplyBarMargin(LeftMargin, RightMargin);
}

void TBarSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustomBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  const TChartAxis* A = GetVertAxis();
  // The shared helper takes the margin at the low end of the axis first, so the bottom comes
  // before the top here, just as left comes before right in the horizontal kind. The extents are
  // the inherited ones, without the adjustment made by MinYValue and MaxYValue.
  ValueAxisMargins(CalcMarkLength(0), A && A->Inverted(), TCustomBarSeries::MinYValue(), TCustomBarSeries::MaxYValue(),
                   BottomMargin, TopMargin);
}

void TBarSeries::CalcSelectionPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const
{
  TCustomBarSeries::CalcSelectionPos(ValueIndex, X, Y);
  // The position from CalcXPos is the bar's left edge, so half the bar's size moves the selection
  // point to its middle.
  X += IBarSize / 2;
}

bool TBarSeries::DrawSeriesForward(int32_t ValueIndex) const
{
  switch (MultiBar()) {
  case mbStacked:
  case mbStacked100:
    return !GetVertAxis()->Inverted();
  case mbSelfStack:
    // A value below the origin reverses the order, and an inverted axis reverses it once more.
    // With origin 0, -5 gives false on a normal axis and true on an inverted one.
    return (YValue(ValueIndex) >= YOrigin()) != GetVertAxis()->Inverted();
  default:
    return TCustomBarSeries::DrawSeriesForward(ValueIndex);
  }
}

// Top is the value end and Bottom the origin end, so the rectangle is deliberately not sorted: a
// bar that hangs down has Bottom above Top. BarRectangle and TryDrawShadow read the direction from
// this order.
TRect TBarSeries::CalcBarBounds(int32_t ValueIndex)
{
  TRect R;
  // A handler's rectangle is used as it is, without any of the pen adjustments below.
  if (OnCalcBounds) {
    OnCalcBounds(this, ValueIndex, R);
    return R;
  }
  R.Left = CalcXPos(ValueIndex);
  const bool PenShown = BarPen()->Visible();
  if (BarWidthPercent() == 100 && CustomBarWidth() == 0 && MultiBar() != mbSelfStack && MultiBar() != mbSide) {
    // Full-width bars reach the next category's bar.
    const int32_t Pw = PenShown ? std::max(BarPen()->Width(), 1) : 0;
    // On an inverted axis the neighbour to the right is the previous point, otherwise the next
    // one. A bar with no such neighbour falls back to its own size. On a normal axis, a next bar
    // at 50 with a pen of 4 gives 50 + 1 - 2 = 49.
    if (GetHorizAxis()->Inverted())
      R.Right = ValueIndex > 0 ? CalcXPos(ValueIndex - 1) : R.Left + IBarSize + Pw;
    else
      R.Right = ValueIndex < Count() - 1 ? CalcXPos(ValueIndex + 1) + 1 - Pw / 2 : R.Left + IBarSize + 1 - Pw / 2;
  } else
    R.Right = R.Left + IBarSize + 1;
  R.Top = CalcYPos(ValueIndex);
  R.Bottom = GetOriginPos(ValueIndex);
  // Without an outline the fill is one pixel short at the right and bottom, so the bar grows
  // there. The larger of the two Y values is raised: 80 and 200 become 80 and 201. When both are
  // 200, Top becomes 201, so an empty bar still has one pixel.
  if (!PenShown) {
    ++(R.Bottom > R.Top ? R.Bottom : R.Top);
    ++R.Right;
  }
  return R;
}

// A mark above a bar needs one line of text in height whatever the point is, so the index is
// ignored.
int32_t TBarSeries::InternalCalcMarkLength(int32_t) { return Canvas()->TextHeight(QStringLiteral("W")); }

// Shifts the position prepared for the mark, either onto the bar or off its end, and leaves the
// drawing to the base method, so every change to Position must come before that last call.
void TBarSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  TSeriesMarks* M = Marks();
  const int32_t H = IBarSize / 2;
  if (MarksOnBar()) {
    M->Arrow()->SetVisible(false);
    Position.LeftTop.X += H;
    const TRect R = CalcBarBounds(ValueIndex);
    const int32_t A = M->Angle();
    if (MarksLocation() == mlCenter) {
      // A mark turned by a quarter takes up its width vertically. One of 40 by 12 at 90 degrees on
      // a bar from 100 to 200 starts at 150 - 20 = 130.
      const int32_t S = (A == 90 || A == 270) ? Position.Width : Position.Height;
      Position.LeftTop.Y = (R.Top + (R.Bottom - R.Top) / 2) - S / 2;
    } else {
      TMargins* Margins = M->Margins();
      // A transparent mark has no frame drawn that would have sized them.
      if (M->Transparent())
        Margins->Calculate(Position.Width, Position.Height, 4 * M->Font()->Size());
      // A turned mark keeps the margin that now faces the bar's end.
      const int32_t E = A == 90 ? Margins->ILast.Left : (A == 270 ? Margins->ILast.Right : 0);
      // An upright mark keeps half its height from the bar's end. A turned one is offset by half
      // the difference of its sides plus the margin, so 40 by 12 gives 14 + E.
      const int32_t O = (A != 0 && A != 360) ? (Position.Width - Position.Height) / 2 + E : Position.Height / 2;
      // On an inverted axis the bar hangs down, so the inside of its value end lies above Top.
      // With O = 6 and a height of 12, a Top of 80 puts the mark at 86, while an inverted bar with
      // Top 200 puts it at 182.
      const bool Inv = GetVertAxis()->Inverted();
      if (MarksLocation() == mlEnd)
        Position.LeftTop.Y = Inv ? R.Top - O - Position.Height : R.Top + O;
      else
        Position.LeftTop.Y = Inv ? R.Bottom + O : R.Bottom - O - Position.Height;
    }
  } else {
    const int32_t Distance = M->Callout()->Distance();
    int32_t D = M->Callout()->Length() + Distance;
    // This compares the arrow's start before it is moved. For a length of 8 and a distance of 2
    // the mark rises by 10. Below a bar, a mark 12 high moves down by 22, since it must also clear
    // its own height.
    if (GetOriginPos(ValueIndex) < Position.ArrowFrom.Y) {
      // A bar pointing down has its mark below its end.
      D = -D - Position.Height;
      Position.ArrowFrom.Y += Distance;
    } else
      Position.ArrowFrom.Y -= Distance;
    Position.LeftTop.X += H;
    Position.LeftTop.Y -= D;
    Position.ArrowTo.X += H;
    Position.ArrowTo.Y -= D;
    Position.ArrowFrom.X += H;
  }
  TCustomBarSeries::DrawMark(ValueIndex, Text, Position);
}

// ---------------------------------------------------------------------------
// Horizontal bars

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
  SetHorizontal();
  // The categories lie along Y in this kind, so Y is the list kept sorted, and the bar values in X
  // stay in the order they were added.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
  Gradient()->InitDirection(gdLeftRight);
  MandatoryValueList->SetName(ZuzMsg_ValuesBar);
}

String THorizBarSeries::ClassName() const { return QStringLiteral("THorizBarSeries"); }

int32_t THorizBarSeries::CalcYPos(int32_t ValueIndex) const { return CalcCategoryPos(ValueIndex); }
int32_t THorizBarSeries::CalcXPos(int32_t ValueIndex) const { return CalcValueEndPos(ValueIndex); }

// The axis end handed over is the left one, from which horizontal bars grow.
int32_t THorizBarSeries::GetOriginPos(int32_t ValueIndex) const
{
  return InternalGetOriginPos(ValueIndex, GetHorizAxis()->IStartPos);
}

double THorizBarSeries::MaxXValue() const { return MaxMandatoryValue(TCustomBarSeries::MaxXValue()); }
double THorizBarSeries::MinXValue() const { return MinMandatoryValue(TCustomBarSeries::MinXValue()); }

double THorizBarSeries::MaxYValue() const
{
  if (MultiBar() == mbSideAll)
    return Count() + IPreviousCount - 1;
  if (MultiBar() == mbSelfStack)
    return MinYValue();
  return TCustomBarSeries::MaxYValue();
}

double THorizBarSeries::MinYValue() const
{
  return MultiBar() == mbSelfStack ? SelfStackColumn() : TCustomBarSeries::MinYValue();
}

void THorizBarSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustomBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  // The categories run vertically here, so the room for the bars' thickness goes to the top and
  // bottom margins.
  InternalApplyBarMargin(TopMargin, BottomMargin);
}

void THorizBarSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustomBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
  const TChartAxis* A = GetHorizAxis();
  // The index -1 asks for the widest mark instead of one point's, because the margin has to hold
  // whichever mark is longest.
  ValueAxisMargins(CalcMarkLength(-1), A && A->Inverted(), TCustomBarSeries::MinXValue(), TCustomBarSeries::MaxXValue(),
                   LeftMargin, RightMargin);
}

void THorizBarSeries::CalcSelectionPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const
{
  TCustomBarSeries::CalcSelectionPos(ValueIndex, X, Y);
  Y += IBarSize / 2;
}

// A vertical axis normally counts upwards while a legend is read downwards, so the legend is
// turned round to list the bars in the order seen on screen. On an inverted axis the two already
// agree.
bool THorizBarSeries::InvertedLegend() const { return !GetVertAxis()->Inverted(); }

namespace {
// The 3D view turned so far that horizontal bars are seen from the other
// side.
bool RotatedHalf(const TCustomAxisPanel* C)
{
  const int32_t R = C->View3DOptions()->Rotation();
  // Both limits are excluded: 90 counts as turned, while 0, 180 and 345 do not.
  return R > 0 && R < 180;
}
} // namespace

bool THorizBarSeries::DrawValuesForward() const
{
  bool Result = TCustomBarSeries::DrawValuesForward();
  // From the other side, the parts of a stack must be painted in the opposite order for nearer
  // ones to cover farther ones. FParent is tested first because RotatedHalf reads through it.
  if (MultiBar() == mbSelfStack && FParent && RotatedHalf(FParent))
    Result = !Result;
  return Result;
}

bool THorizBarSeries::DrawSeriesAscending() const
{
  bool Result = TCustomBarSeries::DrawSeriesAscending();
  // Series set side by side along the axis hide one another in depth as stacks do, so mbSideAll is
  // reversed here too.
  if ((MultiBar() == mbSideAll || MultiBar() == mbSelfStack) && FParent && RotatedHalf(FParent))
    Result = !Result;
  return Result;
}

bool THorizBarSeries::DrawSeriesForward(int32_t ValueIndex) const
{
  const bool Inherited = TCustomBarSeries::DrawSeriesForward(ValueIndex);
  switch (MultiBar()) {
  case mbSide:
  case mbSideAll:
    return false;
  case mbStacked:
  case mbStacked100:
    // Comparing with the inherited answer keeps it on a normal axis and flips it on an inverted
    // one.
    return !GetHorizAxis()->Inverted() == Inherited;
  case mbSelfStack:
    // The same comparison with the value's sign added: -3 on a normal axis makes the left side
    // false, so an inherited true becomes false.
    return ((XValue(ValueIndex) >= 0) != GetHorizAxis()->Inverted()) == Inherited;
  default:
    return Inherited;
  }
}

// Right is the value end and Left the origin end, unsorted, so a bar that grows to the left has
// Right below Left.
TRect THorizBarSeries::CalcBarBounds(int32_t ValueIndex)
{
  TRect R;
  if (OnCalcBounds) {
    OnCalcBounds(this, ValueIndex, R);
    return R;
  }
  R.Top = CalcYPos(ValueIndex);
  const bool PenShown = BarPen()->Visible();
  if (BarWidthPercent() == 100 && CustomBarHeight() == 0 && MultiBar() != mbSelfStack && MultiBar() != mbSide) {
    const int32_t Pw = PenShown ? BarPen()->Width() : 0;
    // On a normal vertical axis the neighbour below is the previous point, and on an inverted one
    // the next. The bar with nothing below it uses its own size: Top 100, size 20 and a pen of 1
    // give 119.
    if (GetVertAxis()->Inverted())
      R.Bottom = ValueIndex < Count() - 1 ? CalcYPos(ValueIndex + 1) : R.Top + IBarSize - Pw;
    else
      R.Bottom = ValueIndex == 0 ? R.Top + IBarSize - Pw : CalcYPos(ValueIndex - 1);
  } else
    R.Bottom = R.Top + IBarSize - 1;
  R.Right = CalcXPos(ValueIndex);
  R.Left = GetOriginPos(ValueIndex);
  // Without an outline the bar is widened by hand. Left 100 and Right 160 become 100 and 161,
  // while Left 100 and Right 60 become 101 and 59. A bar of no length takes the second branch, so
  // it stays visible.
  if (!PenShown) {
    if (R.Right > R.Left)
      ++R.Right;
    else {
      ++R.Left;
      --R.Right;
    }
    ++R.Bottom;
  }
  return R;
}

// Unlike the height of an upright bar's mark, the width depends on the text, so each point is
// measured by itself and -1 returns the widest.
int32_t THorizBarSeries::InternalCalcMarkLength(int32_t ValueIndex)
{
  return ValueIndex == -1 ? MaxMarkWidth() : Marks()->TextWidth(ValueIndex);
}

void THorizBarSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  TSeriesMarks* M = Marks();
  if (MarksOnBar()) {
    M->Arrow()->SetVisible(false);
    Position.LeftTop.Y += IBarSize / 2 + Position.Height / 2;
    const TRect R = CalcBarBounds(ValueIndex);
    const bool Inv = GetHorizAxis()->Inverted();
    switch (MarksLocation()) {
    case mlCenter:
      // The sum does not depend on which end is larger, so this also centres the mark on bars that
      // grow left. Ends at 100 and 200 with a width of 40 give 130.
      Position.LeftTop.X = (R.Left + R.Right) / 2 - Position.Width / 2;
      break;
    case mlEnd:
    case mlStart: {
      // A transparent mark has no frame to keep it off the bar's end, so
      // its text margin does.
      if (M->Transparent())
        M->Margins()->Calculate(Position.Width, Position.Height, 4 * M->Font()->Size());
      // The margins are read only after Calculate has had its chance to refresh them. The side
      // used is the one that faces the bar's end after turning, which is the right one at 180
      // degrees.
      const int32_t A = M->Angle();
      const TRect& Last = M->Margins()->ILast;
      const int32_t E = (A == 0 || A == 360) ? Last.Left : A == 180 ? Last.Right : 0;
      // The mark always goes inward from the chosen end. At Right 200, with E = 4 and a width of
      // 40, it starts at 156. On an inverted axis with Right 60 it starts at 64.
      if (MarksLocation() == mlEnd)
        Position.LeftTop.X = Inv ? R.Right + E : R.Right - E - Position.Width;
      else
        Position.LeftTop.X = Inv ? R.Left - E - Position.Width : R.Left + E;
      break;
    }
    }
  } else {
    const int32_t Distance = M->Callout()->Distance();
    int32_t D = M->Callout()->Length() + Distance;
    // This must be worked out before ArrowFrom.X is moved at the end of the branch, or the
    // distance could change the answer.
    const bool Back = Position.ArrowFrom.X < GetOriginPos(ValueIndex);
    if (Back)
      D = -D - Position.Width;
    // With a length of 8, a distance of 2 and a width of 40, the mark moves by 10 + 20 = 30 to the
    // right, or by -50 + 20 = -30 for a bar that grows left, so both sides get the same gap.
    Position.LeftTop.X += D + Position.Width / 2;
    Position.LeftTop.Y += IBarSize / 2 + Position.Height / 2;
    Position.ArrowTo.X += D;
    Position.ArrowTo.Y += IBarSize / 2;
    Position.ArrowFrom.Y += IBarSize / 2;
    Position.ArrowFrom.X += Back ? -Distance : Distance;
  }
  TCustomBarSeries::DrawMark(ValueIndex, Text, Position);
}

// Adds both kinds to the gallery from the class information published above. Unlike that
// publishing, this happens only when it is called.
void RegisterZuzBarSeries()
{
  RegisterZuzSeries(ClassInfoFor<TBarSeries>(), &ZuzMsg_GalleryBar, &ZuzMsg_GalleryStandard, 2);
  RegisterZuzSeries(ClassInfoFor<THorizBarSeries>(), &ZuzMsg_GalleryHorizBar, &ZuzMsg_GalleryStandard, 2);
}
