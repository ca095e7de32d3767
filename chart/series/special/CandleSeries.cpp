/*
 * Draws open/high/low/close points as candlesticks, bars, bare bodies or a line through the
 * closes, and tests clicks against the same geometry. For a point, CalcItem turns the values into
 * pixels, CalculateColor picks the colour through Up, and DrawValue hands both to the drawing
 * method of the current style. ISize is set before drawing and may be refined in
 * RecalcAxisMargins, where it widens the horizontal margins. OldP carries the previous point of
 * the line style from one call to the next, in drawing and in clicking, so both must go through
 * the points in ascending order.
 */
#include "chart/series/special/CandleSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/canvas/Geometry.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/special/DarvasSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
const TEnumInfo CandleStyleInfo("TCandleStyle", {"csCandleStick", "csCandleBar", "csOpenClose", "csLine"});
const TEnumInfo CandleBorderColorInfo("TCandleBorderColor", {"cbUseColor", "cbSameAsCandle"});
const TEnumInfo CandleColorStyleInfo("TCandleColorStyle", {"cssRelativeToOpen", "cssRelativeToClose"});

using Candle = TCandleSeries;
// UpCloseColor and DownCloseColor are the start colours of the two gradients listed beside them,
// not values of their own. The defaults given here for them and for Draw3D repeat what the
// constructor sets, so change both places together.
[[maybe_unused]] const TClassInfo& CandleClass = PublishClass<Candle>(
    "TCandleSeries", "TOHLCSeries",
    {
        PropBool("AutoSize", &Candle::AutoSize, &Candle::SetAutoSize, true),
        PropObj("Pen", &Candle::CandlePen, &Candle::SetCandlePen),
        PropEnum("BorderColor", &Candle::BorderColor, &Candle::SetBorderColor, CandleBorderColorInfo, cbUseColor),
        PropInt("CandleDepth", &Candle::CandleDepth, &Candle::SetCandleDepth, 0),
        PropEnum("CandleStyle", &Candle::CandleStyle, &Candle::SetCandleStyle, CandleStyleInfo, csCandleStick),
        PropInt("CandleWidth", &Candle::CandleWidth, &Candle::SetCandleWidth, 4),
        PropColor("CloseTickColor", &Candle::CloseTickColor, &Candle::SetCloseTickColor, clNone),
        PropEnum("ColorStyle", &Candle::ColorStyle, &Candle::SetColorStyle, CandleColorStyleInfo, cssRelativeToOpen),
        PropBool("Dark3D", &Candle::CandleDark3D, &Candle::SetCandleDark3D, true),
        PropColor("DownCloseColor", &Candle::DownCloseColor, &Candle::SetDownCloseColor, clRed),
        PropObj("DownCloseGradient", &Candle::DownCloseGradient, &Candle::SetDownCloseGradient),
        PropBool("Draw3D", &Candle::Draw3D, &Candle::SetDraw3D, true),
        PropEnum("HighLowColor", &Candle::HighLowColor, &Candle::SetHighLowColor, CandleBorderColorInfo, cbUseColor),
        PropObj("HighLowPen", &Candle::HighLowPen, &Candle::SetHighLowPen),
        PropColor("OpenTickColor", &Candle::OpenTickColor, &Candle::SetOpenTickColor, clNone),
        PropBool("RemoveGaps", &Candle::RemoveGaps, &Candle::SetRemoveGaps, false),
        PropBool("ShowCloseTick", &Candle::ShowCloseTick, &Candle::SetShowCloseTick, true),
        PropBool("ShowOpenTick", &Candle::ShowOpenTick, &Candle::SetShowOpenTick, true),
        PropColor("UpCloseColor", &Candle::UpCloseColor, &Candle::SetUpCloseColor, clWhite),
        PropObj("UpCloseGradient", &Candle::UpCloseGradient, &Candle::SetUpCloseGradient),
    });

// The gallery's sub-kinds after "Normal" (which is the plain candlestick).
const TSeriesSubStyle CandleSubStyles[] = {
    {&ZuzMsg_CandleBar, [](TCustomSeries* S) { static_cast<Candle*>(S)->SetCandleStyle(csCandleBar); }},
    {&ZuzMsg_CandleNoOpen,
     [](TCustomSeries* S) {
       // SetSubGallery has already turned both ticks and the candle pen back on, so an entry of
       // this table states only its style and what it switches off.
       static_cast<Candle*>(S)->SetCandleStyle(csCandleBar);
       static_cast<Candle*>(S)->SetShowOpenTick(false);
     }},
    {&ZuzMsg_CandleNoClose,
     [](TCustomSeries* S) {
       static_cast<Candle*>(S)->SetCandleStyle(csCandleBar);
       static_cast<Candle*>(S)->SetShowCloseTick(false);
     }},
    {&ZuzMsg_NoBorder,
     [](TCustomSeries* S) {
       static_cast<Candle*>(S)->SetCandleStyle(csCandleStick);
       static_cast<Candle*>(S)->CandlePen()->SetVisible(false);
     }},
    {&ZuzMsg_Line, [](TCustomSeries* S) { static_cast<Candle*>(S)->SetCandleStyle(csLine); }},
};

// Gives the four corners at one depth Z, clockwise from the top left, so that a gradient can fill
// the rectangle as it appears after projection.
TFourPoints Projected(TCanvas3D* C, const TRect& R, int32_t Z)
{
  return TFourPoints{C->Calculate3DPosition(R.Left, R.Top, Z), C->Calculate3DPosition(R.Right, R.Top, Z),
                     C->Calculate3DPosition(R.Right, R.Bottom, Z), C->Calculate3DPosition(R.Left, R.Bottom, Z)};
}
} // namespace

TCandleSeries::TCandleSeries(TComponent* AOwner) : TOHLCSeries(AOwner)
{
  // One handler serves both gradients and the wick pen. It captures this, which holds because the
  // series owns the three objects and they go with it.
  const TNotifyEvent Changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FUpClose = std::make_unique<TZuzGradient>(Changed);
  FUpClose->SetStartColor(clWhite);
  FDownClose = std::make_unique<TZuzGradient>(Changed);
  FDownClose->SetStartColor(clRed);
  FHighLowPen = std::make_unique<TZuzPen>(Changed);
  // The wicks' own default colour: a user's black pen is then written to
  // the chart file instead of reading back as the candle pen's colour.
  FHighLowPen->InitColor(clDefault);
  FHighLowPen->InitEndStyle(esSquare);
  // The csLine style draws its own segments in DrawLinePoint, so the inherited line and area stay
  // off.
  FDrawLine = false;
  FDrawArea = false;
  Pointer()->SetVisible(true);
  Pointer()->SetDraw3D(true);
}

TCandleSeries::~TCandleSeries() = default;

String TCandleSeries::ClassName() const { return QStringLiteral("TCandleSeries"); }

String TCandleSeries::GetEditorClass() const { return QStringLiteral("TCandleEditor"); }

// The candle is placed by its index, not by its date: the third one added gets position 2 whatever
// its day. The date lives on only as label text, and clDefault leaves the colour to the up or down
// rule in CalculateColor.
int32_t TCandleSeries::Add(TDateTime ADate, double AOpen, double AHigh, double ALow, double AClose)
{
  String Label;
  DateTimeToString(Label, DateTimeDefaultFormat(ADate), ADate);
  return AddOHLC(Count(), AOpen, AHigh, ALow, AClose, Label, clDefault);
}

// ---------------------------------------------------------------------------
// Settings

void TCandleSeries::SetBorderColor(TCandleBorderColor Value)
{
  if (FBorderColor != Value) {
    FBorderColor = Value;
    Repaint();
  }
}

void TCandleSeries::SetCandleStyle(TCandleStyle Value)
{
  // Done before the comparison, so setting the current style again still brings the pointer's
  // visibility back in line with it.
  Pointer()->SetVisible(Value != csLine);
  if (FCandleStyle != Value) {
    FCandleStyle = Value;
    Repaint();
  }
}

void TCandleSeries::SetColorStyle(TCandleColorStyle Value)
{
  if (FColorStyle != Value) {
    FColorStyle = Value;
    Repaint();
  }
}

void TCandleSeries::SetHighLowColor(TCandleBorderColor Value)
{
  if (FHighLowColor != Value) {
    FHighLowColor = Value;
    Repaint();
  }
}

// Depth, 3D, shading and candle pen are held by the pointer, not by fields of this class, so a
// change made directly on Pointer() shows through these methods too.
int32_t TCandleSeries::CandleDepth() const { return Pointer()->Depth(); }
void TCandleSeries::SetCandleDepth(int32_t Value) { Pointer()->SetDepth(Value); }
bool TCandleSeries::Draw3D() const { return Pointer()->Draw3D(); }
void TCandleSeries::SetDraw3D(bool Value) { Pointer()->SetDraw3D(Value); }
bool TCandleSeries::CandleDark3D() const { return Pointer()->Dark3D(); }
void TCandleSeries::SetCandleDark3D(bool Value) { Pointer()->SetDark3D(Value); }
TZuzPen* TCandleSeries::CandlePen() const { return Pointer()->Pen(); }
void TCandleSeries::SetCandlePen(TZuzPen* Value) { Pointer()->Pen()->Assign(Value); }

// The pointer passed in is not kept: the series' own gradients and pen live as long as the series
// and only take over the settings.
void TCandleSeries::SetDownCloseGradient(TZuzGradient* Value) { FDownClose->Assign(Value); }
void TCandleSeries::SetUpCloseGradient(TZuzGradient* Value) { FUpClose->Assign(Value); }
void TCandleSeries::SetHighLowPen(TZuzPen* Value) { FHighLowPen->Assign(Value); }
// The up and down colours are stored as gradient start colours and are used even while the
// gradient is invisible. Assigning a whole gradient therefore changes the plain candle colour as
// well.
TColor TCandleSeries::DownCloseColor() const { return FDownClose->StartColor(); }
void TCandleSeries::SetDownCloseColor(TColor Value) { FDownClose->SetStartColor(Value); }
TColor TCandleSeries::UpCloseColor() const { return FUpClose->StartColor(); }
void TCandleSeries::SetUpCloseColor(TColor Value) { FUpClose->SetStartColor(Value); }

void TCandleSeries::SetRemoveGaps(bool Value)
{
  // With gaps removed the horizontal axis counts point indices, as in CalcXPos and MinXValue, so
  // the stored X values no longer say which points are in view. The flag must stay the opposite of
  // FRemoveGaps.
  CalcVisiblePoints = !Value;
  SetBooleanProperty(FRemoveGaps, Value);
}

void TCandleSeries::AssignFormatting(TChartSeries* Source)
{
  // A source of another class gets only the inherited step below. Plain fields are written
  // directly, without the setters' repaints, while gradients and pen are assigned because each
  // series owns its own. The up and down colours travel inside the gradients.
  if (auto* S = dynamic_cast<TCandleSeries*>(Source)) {
    FAutoSize = S->FAutoSize;
    FBorderColor = S->FBorderColor;
    FCandleWidth = S->FCandleWidth;
    FCandleStyle = S->FCandleStyle;
    FColorStyle = S->FColorStyle;
    FUpClose->Assign(S->FUpClose.get());
    FDownClose->Assign(S->FDownClose.get());
    FHighLowPen->Assign(S->FHighLowPen.get());
    FHighLowColor = S->FHighLowColor;
    FShowOpenTick = S->FShowOpenTick;
    FShowCloseTick = S->FShowCloseTick;
  }
  TOHLCSeries::AssignFormatting(Source);
}

// ---------------------------------------------------------------------------
// Up, down and colours

bool TCandleSeries::Up(int32_t ValueIndex) const
{
  // Walks back over equal closes instead of recursing, so that a long flat
  // run cannot exhaust the stack.
  int32_t I = ValueIndex;
  // False only when comparing with the previous close and there is one. The first candle has no
  // predecessor, so it is judged by its own open in both colour styles.
  bool ByOpen = !(FColorStyle == cssRelativeToClose && I > 0);
  while (true) {
    const double Close = YValues()->GetValue(I);
    if (ByOpen) {
      const double Open = OpenValues()->GetValue(I);
      if (Close > Open)
        return true;
      if (Close < Open)
        return false;
    }
    // Still undecided at the first candle, where close equals open: this counts as up.
    if (I == 0)
      return true;
    const double Prev = YValues()->GetValue(I - 1);
    if (Close > Prev)
      return true;
    if (Close < Prev)
      return false;
    // A tie takes the answer of the candle before. With cssRelativeToClose and closes 5, 7, 7, the
    // last candle ties with the second, which rose from 5, so both are up.
    --I;
    // Worked out again at each step, since arriving at index 0 switches to the comparison with the
    // open.
    ByOpen = !(FColorStyle == cssRelativeToClose && I > 0);
  }
}

TZuzGradient* TCandleSeries::CalculateGradient(int32_t ValueIndex) const
{
  return Up(ValueIndex) ? FUpClose.get() : FDownClose.get();
}

TColor TCandleSeries::CalculateColor(int32_t ValueIndex) const
{
  // A colour given to the point itself wins; only clDefault falls back to the up or down colour.
  if (InternalColor(ValueIndex) == clDefault)
    return CalculateGradient(ValueIndex)->StartColor();
  return GetValueColor(ValueIndex);
}

// ---------------------------------------------------------------------------
// Positions and ranges

int32_t TCandleSeries::CalcXPos(int32_t ValueIndex) const
{
  // The index itself is passed as the axis value, so neighbouring candles are one axis unit apart
  // however far apart their X values are.
  return FRemoveGaps ? GetHorizAxis()->CalcXPosValue(ValueIndex) : TOHLCSeries::CalcXPos(ValueIndex);
}

TCandleItem TCandleSeries::CalcItem(int32_t ValueIndex) const
{
  TCandleItem I;
  const TChartAxis* V = GetVertAxis();
  I.yOpen = V->CalcYPosValue(OpenValues()->GetValue(ValueIndex));
  I.yClose = V->CalcYPosValue(YValues()->GetValue(ValueIndex));
  I.yHigh = V->CalcYPosValue(HighValues()->GetValue(ValueIndex));
  I.yLow = V->CalcYPosValue(LowValues()->GetValue(ValueIndex));
  I.X = CalcXPos(ValueIndex);
  // The odd pixel goes to the right: a width of 5 gives 2 left and 3 right. On a canvas with alpha
  // support the right side loses one pixel, giving 2 and 2, evenly around X.
  I.LeftWidth = FCandleWidth / 2;
  I.RightWidth = FCandleWidth - I.LeftWidth;
  if (FParent && FParent->InternalCanvas()->SupportsAlpha())
    --I.RightWidth;
  return I;
}

TAxisLabelStyle TCandleSeries::AxisLabelStyle(const TChartAxis* Axis) const
{
  const TAxisLabelStyle Style = TOHLCSeries::AxisLabelStyle(Axis);
  // Add stores dates as label text and indices as X values, so an axis that would show point
  // values shows the texts instead once there are labels.
  return Style == talPointValue && HasLabels() ? talText : Style;
}

// Must agree with CalcXPos: with gaps removed, four candles span 0 to 3 on the axis.
double TCandleSeries::MaxXValue() const { return FRemoveGaps ? Count() - 1 : TOHLCSeries::MaxXValue(); }
double TCandleSeries::MinXValue() const { return FRemoveGaps ? 0 : TOHLCSeries::MinXValue(); }

double TCandleSeries::MaxYValue() const
{
  // The line style draws closes only, so it skips the open/high/low/close range of TOHLCSeries and
  // highs do not stretch the axis. The argument false asks for the maximum, true for the minimum.
  return FCandleStyle == csLine ? TCustomSeries::CalcMinMaxValue(false) : TOHLCSeries::MaxYValue();
}

double TCandleSeries::MinYValue() const
{
  return FCandleStyle == csLine ? TCustomSeries::CalcMinMaxValue(true) : TOHLCSeries::MinYValue();
}

bool TCandleSeries::IsPointInChartRect(int32_t ValueIndex) const
{
  // Only the body is tested below, edges included: a candle whose wick alone reaches into the
  // chart rectangle does not count. The line style has no body, so it answers False.
  if (FCandleStyle == csLine || !FParent)
    return false;
  const TCandleItem I = CalcItem(ValueIndex);
  const TRect& R = FParent->ChartRect;
  const int32_t Top = std::min(I.yOpen, I.yClose), Bottom = std::max(I.yOpen, I.yClose);
  return I.X - I.LeftWidth <= R.Right && I.X + I.RightWidth >= R.Left && Top <= R.Bottom && Bottom >= R.Top;
}

void TCandleSeries::DoBeforeDrawChart()
{
  TOHLCSeries::DoBeforeDrawChart();
  // A starting value for the margins, with 4 standing in for a width of 0. RecalcAxisMargins may
  // replace it later, once positions on the axis can be measured.
  ISize = FCandleWidth == 0 ? 4 : FCandleWidth;
}

void TCandleSeries::RecalcAxisMargins(TChartAxis* Axis, TRect& Rect)
{
  TOHLCSeries::RecalcAxisMargins(Axis, Rect);
  // Candles stick out sideways only, so the vertical axis keeps the inherited margins.
  if (Axis != GetHorizAxis())
    return;
  if ((FAutoSize || FCandleWidth == 0) && Count() > 0) {
    // One candle has no neighbour to measure against: its own width is the
    // margin.
    int32_t Gap = std::numeric_limits<int32_t>::max();
    // Looks at no more than the first ten neighbouring pairs, which keeps the cost fixed for long
    // series. Pixel distances of 12, 20 and 16 give a Gap of 12 and so an ISize of 6.
    for (int32_t I = 0; I < std::min(Count() - 1, 10); ++I)
      Gap = std::min(Gap, std::abs(CalcXPos(I + 1) - CalcXPos(I)));
    // The lower limit of 1 covers candles that fall on the same pixel, where Gap is 0.
    ISize = Gap == std::numeric_limits<int32_t>::max() ? FCandleWidth : std::max(1, Gap / 2);
    if (ISize == 0)
      ISize = 4;
  }
  if (Pointer()->InflateMargins()) {
    // Raises a margin to ISize rather than adding to it, and only at an automatic end of the axis;
    // a limit set by the user is left as it is.
    if (Axis->AutomaticMaximum() && Rect.Right < ISize)
      Rect.Right = ISize;
    if (Axis->AutomaticMinimum() && Rect.Left < ISize)
      Rect.Left = ISize;
  }
}

// ---------------------------------------------------------------------------
// Drawing

void TCandleSeries::PrepareWickPen(TColor C, bool Hover)
{
  // On a hovered candle the pen has been set by PrepareHoverPen and must survive, so no other pen
  // is assigned.
  if (Hover)
    return;
  TCanvas3D* Cv = Canvas();
  if (FHighLowColor == cbSameAsCandle)
    Cv->AssignVisiblePenColor(FHighLowPen.get(), C);
  else {
    // clDefault means that the wicks follow the candle pen's colour; any other colour is the
    // wicks' own.
    const TColor Own = FHighLowPen->Color();
    Cv->AssignVisiblePenColor(FHighLowPen.get(), Own == clDefault ? CandlePen()->Color() : Own);
  }
  Cv->SetBackMode(cbmTransparent);
}

void TCandleSeries::DrawBodyGradient(int32_t ValueIndex, TRect R)
{
  // Leaves early when neither gradient shows, which spares the walk back through the values in Up.
  if (!FUpClose->Visible() && !FDownClose->Visible())
    return;
  TZuzGradient* G = CalculateGradient(ValueIndex);
  if (!G->Visible())
    return;
  // Callers may pass the open as Top and the close as Bottom, so a falling or rising candle can
  // arrive upside down. R is a copy, and swapping here leaves the caller's rectangle alone.
  if (R.Top > R.Bottom)
    std::swap(R.Top, R.Bottom);
  if (R.Left > R.Right)
    std::swap(R.Left, R.Right);
  TCanvas3D* C = Canvas();
  if (Is3D()) {
    int32_t S = 0, M = 0, E = 0;
    Pointer()->DepthRange(S, M, E);
    // S is the depth at which DrawStickOrBody starts the box, so the gradient lies on that face.
    TFourPoints P = Projected(C, R, Pointer()->Draw3D() ? S : M);
    G->Draw(C, P);
  } else
    G->Draw(C, R);
  // The outline of a flat body is drawn after the gradient; a solid brush would then fill over it.
  C->Brush()->SetStyle(bsClear);
}

void TCandleSeries::DrawValue(int32_t ValueIndex)
{
  if (IsNull(ValueIndex))
    return;
  // Runs before the position and colour are worked out, so what the handler changes in the series
  // applies to this very candle.
  if (OnGetPointerStyle)
    OnGetPointerStyle(this, ValueIndex);
  TCanvas3D* C = Canvas();
  const TCandleItem I = CalcItem(ValueIndex);
  const TColor Color = CalculateColor(ValueIndex);
  Pointer()->PrepareCanvas(C, Color);
  // A canvas that blends by itself hands back no blend object, but its
  // blending must end all the same.
  const bool Blending = Transparency() > 0;
  std::unique_ptr<TZuzBlend> Blend;
  if (Blending) {
    // Covers wicks and bar ticks: the left tick ends at LeftWidth + 1 from X and the right one at
    // RightWidth + 1, with one more pixel for the open right edge. The minimum and maximum of high
    // and low keep it valid on an inverted axis.
    TRect R{I.X - I.LeftWidth - 1, std::min(I.yHigh, I.yLow), I.X + I.RightWidth + 2, std::max(I.yHigh, I.yLow) + 1};
    if (Is3D())
      R = C->CalcRect3D(R, StartZ);
    Blend = C->BeginBlending(C->SupportsAlpha() ? TRect{} : R, Transparency());
  }
  // When this is true, the drawing methods below leave the pen as it is.
  const bool Hover = PrepareHoverPen(ValueIndex);
  switch (FCandleStyle) {
  case csCandleStick:
  case csOpenClose:
    DrawStickOrBody(ValueIndex, I, Color, Hover);
    break;
  case csCandleBar:
    DrawBar(I, Color, Hover);
    break;
  case csLine:
    DrawLinePoint(ValueIndex, I, Color, Hover);
    break;
  }
  if (Blending)
    C->EndBlending(std::move(Blend));
}

void TCandleSeries::DrawStickOrBody(int32_t ValueIndex, const TCandleItem& I, TColor Color, bool Hover)
{
  TCanvas3D* C = Canvas();
  const bool Stick = FCandleStyle == csCandleStick;
  int32_t S = 0, M = 0, E = 0;
  Pointer()->DepthRange(S, M, E);
  PrepareWickPen(Color, Hover);
  // Needed for each candle, because DrawBodyGradient may have left the brush clear.
  const auto BodyBrush = [&] {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
  };
  // Only the box takes the candle depth; wicks, ticks and flat bodies
  // stand at the series' own start depth.
  if (Is3D() && Pointer()->Draw3D()) {
    const int32_t Top = std::min(I.yOpen, I.yClose), Bottom = std::max(I.yOpen, I.yClose);
    // Order matters where later drawing covers earlier: the lower wick goes first so that the box
    // hides its upper end, and the upper wick goes last so that it stands on the finished box.
    if (Stick)
      C->VertLine3D(I.X, Bottom, I.yLow, StartZ);
    BodyBrush();
    // With open equal to close the box has no height, and its outline takes the candle's colour
    // instead of the pen's.
    if (!Hover)
      C->AssignVisiblePenColor(CandlePen(), I.yOpen == I.yClose ? Color : CandlePen()->Color());
    const TRect Body{I.X - I.LeftWidth, Top, I.X + I.RightWidth, Bottom};
    // A point with a visual of its own is drawn through that block, which replaces the cube; the
    // gradient and upper wick still follow.
    if (TVisualBlock* Block = PointVisual(ValueIndex)) {
      Block->SetBounds(Body, static_cast<float>(S), static_cast<float>(E), FParent->ChartHeight());
      Block->DrawBlock(CandlePen(), C->Brush(), Transparency(), Color);
    } else
      C->Cube(Body.Left, Body.Right, Body.Top, Body.Bottom, S, E, Pointer()->Dark3D());
    DrawBodyGradient(ValueIndex, Body);
    // The body switched to the candle pen, so the wick pen has to be set again for the upper wick.
    PrepareWickPen(Color, Hover);
    if (Stick)
      C->VertLine3D(I.X, Top, I.yHigh, StartZ);
    return;
  }
  if (Stick) {
    // One line runs from high to low, and the body drawn afterwards covers its middle part.
    if (Is3D())
      C->VertLine3D(I.X, I.yHigh, I.yLow, StartZ);
    else
      C->Line(I.X, I.yHigh, I.X, I.yLow);
  }
  int32_t yOpen = I.yOpen, yClose = I.yClose;
  // A flat candle still shows a body one pixel high.
  if (yOpen == yClose)
    --yClose;
  BodyBrush();
  if (!Hover)
    C->AssignVisiblePenColor(CandlePen(), FBorderColor == cbSameAsCandle ? Color : CandlePen()->Color());
  if (Is3D()) {
    const TRect Body{I.X - I.LeftWidth, yOpen, I.X + I.RightWidth, yClose};
    DrawBodyGradient(ValueIndex, Body);
    C->RectangleWithZ(Body, StartZ);
    return;
  }
  // Without an outline the upper edge moves up one pixel, whichever of open and close it is: 100
  // and 120 become 99 and 120.
  if (!CandlePen()->Visible())
    --(yOpen < yClose ? yOpen : yClose);
  // The flat rectangle leaves out its right edge, hence the extra pixel that the 3D form does not
  // have. ClickedCandle allows for the same pixel.
  const TRect Body{I.X - I.LeftWidth, yOpen, I.X + I.RightWidth + 1, yClose};
  DrawBodyGradient(ValueIndex, Body);
  C->Rectangle(Body.Left, Body.Top, Body.Right, Body.Bottom);
}

void TCandleSeries::DrawBar(const TCandleItem& I, TColor Color, bool Hover)
{
  TCanvas3D* C = Canvas();
  C->SetBackMode(cbmTransparent);
  if (!Hover)
    C->AssignVisiblePenColor(FHighLowPen.get(), Color);
  const bool In3D = Is3D();
  const auto Horizontal = [&](int32_t X0, int32_t X1, int32_t Y) {
    if (In3D)
      C->HorizLine3D(X0, X1, Y, StartZ);
    else
      C->Line(X0, Y, X1, Y);
  };
  if (In3D)
    C->VertLine3D(I.X, I.yLow, I.yHigh, StartZ);
  else
    C->Line(I.X, I.yLow, I.X, I.yHigh);
  if (FShowOpenTick) {
    if (FOpenTickColor != clNone && !Hover)
      C->Pen()->SetColor(FOpenTickColor);
    // Ticks reach one pixel past the half width: with X at 50 and LeftWidth 2 the open tick ends
    // at 47. The open is marked to the left and the close to the right.
    Horizontal(I.X, I.X - I.LeftWidth - 1, I.yOpen);
  }
  if (FShowCloseTick) {
    if (FCloseTickColor != clNone && !Hover)
      C->Pen()->SetColor(FCloseTickColor);
    Horizontal(I.X, I.X + I.RightWidth + 1, I.yClose);
  }
}

void TCandleSeries::DrawLinePoint(int32_t ValueIndex, const TCandleItem& I, TColor Color, bool Hover)
{
  const TPoint P{I.X, I.yClose};
  // The first displayed point has no predecessor on screen; it only sets OldP and so discards what
  // an earlier drawing or click test left there.
  if (ValueIndex == FirstDisplayedIndex()) {
    OldP = P;
    return;
  }
  // A null point never gets here: the line resumes after it.
  if (!IsNull(ValueIndex - 1)) {
    TCanvas3D* C = Canvas();
    if (!Hover)
      C->AssignVisiblePenColor(CandlePen(), Color);
    C->SetBackMode(cbmTransparent);
    if (Is3D())
      C->LineWithZ(OldP.X, OldP.Y, P.X, P.Y, StartZ);
    else
      C->Line(OldP, P);
  }
  // Updated even when no segment was drawn. With point 2 null among points 0 to 4, the segments
  // are 0 to 1 and 3 to 4, and point 3 restarts the line.
  OldP = P;
}

void TCandleSeries::DrawLegendShape(int32_t, const TRect& Rect)
{
  TCanvas3D* C = Canvas();
  // A miniature candle: a rectangle 20 by 20 gives DX 3 and DY 4, so the body is inset by these
  // and the wicks fill the space above and below.
  const int32_t DX = (Rect.Right - Rect.Left) / 5 - 1, DY = (Rect.Bottom - Rect.Top) / 5;
  const TRect Body{Rect.Left + DX, Rect.Top + DY, Rect.Right - DX, Rect.Bottom - DY};
  const int32_t X = (Rect.Left + Rect.Right) / 2;
  C->Line(X, Rect.Top, X, Body.Top);
  C->Line(X, Body.Bottom, X, Rect.Bottom);
  C->Rectangle(Body);
}

// ---------------------------------------------------------------------------
// Clicks

int32_t TCandleSeries::Clicked(int32_t X, int32_t Y)
{
  // Negative indices mean that no points are visible, so nothing can be hit.
  if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0)
    return -1;
  if (FParent && Is3D()) {
    int32_t S = 0, M = 0, E = 0;
    Pointer()->DepthRange(S, M, E);
    // Takes the mouse position back from the projected view to the plane at depth S, because
    // ClickedCandle compares with unprojected coordinates.
    Canvas()->Calculate2DPosition(X, Y, S);
  }
  const TPoint P{X, Y};
  // Ascending order is required by the line style, which joins each point to the one before. Where
  // candles overlap, the lowest index wins.
  for (int32_t I = FFirstVisibleIndex; I <= FLastVisibleIndex && I < Count(); ++I)
    if (ClickedCandle(I, P))
      return I;
  return -1;
}

bool TCandleSeries::ClickedCandle(int32_t ValueIndex, const TPoint& P)
{
  const TCandleItem I = CalcItem(ValueIndex);
  const int32_t Top = std::min(I.yOpen, I.yClose), Bottom = std::max(I.yOpen, I.yClose);
  switch (FCandleStyle) {
  case csCandleStick:
  case csOpenClose: {
    const bool Stick = FCandleStyle == csCandleStick;
    if (Is3D() && Pointer()->Draw3D()) {
      if (Stick)
        return PointInLine(P, I.X, Bottom, I.X, I.yLow) || PointInLine(P, I.X, Top, I.X, I.yHigh);
      return P.X >= I.X - I.LeftWidth && P.X <= I.X + I.RightWidth && P.Y >= Top && P.Y <= Bottom;
    }
    if (Stick)
      return PointInLine(P, I.X, I.yHigh, I.X, I.yLow);
    // Mirrors DrawStickOrBody: a body without 3D is one pixel wider, and a flat candle gets one
    // pixel of height, without which it would be hard to hit.
    const int32_t Right = I.X + I.RightWidth + (Is3D() ? 0 : 1);
    const int32_t BodyTop = I.yOpen == I.yClose ? Top - 1 : Top;
    return P.X >= I.X - I.LeftWidth && P.X <= Right && P.Y >= BodyTop && P.Y <= Bottom;
  }
  case csCandleBar:
    return PointInLine(P, I.X, I.yHigh, I.X, I.yLow) ||
           (FShowOpenTick && PointInLine(P, I.X - I.LeftWidth - 1, I.yOpen, I.X, I.yOpen)) ||
           (FShowCloseTick && PointInLine(P, I.X, I.yClose, I.X + I.RightWidth + 1, I.yClose));
  case csLine: {
    const TPoint Here{I.X, I.yClose};
    // At the first visible index OldP is left over from other work, so the test starts with the
    // second point, whose predecessor was stored by the previous call.
    const bool Hit = ValueIndex > FFirstVisibleIndex && PointInLine(P, OldP, Here);
    OldP = Here;
    return Hit;
  }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Gallery

void TCandleSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TOHLCSeries::CreateSubGallery(AddSubChart);
  AddSubStyles(AddSubChart, CandleSubStyles);
}

void TCandleSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // Works on the series passed in, not on this one; a series of another class is left untouched.
  auto* S = dynamic_cast<TCandleSeries*>(ASeries);
  if (!S)
    return;
  if (S->FParent)
    S->GalleryChanged3D(S->FParent->View3D());
  // Undoes what an earlier sub-kind switched off, so that choosing the plain candlestick after the
  // one without an open tick shows both ticks and the border again.
  S->CandlePen()->SetVisible(true);
  S->SetShowOpenTick(true);
  S->SetShowCloseTick(true);
  if (Index == 0)
    S->SetCandleStyle(csCandleStick);
  else
    ApplySubStyle(S, CandleSubStyles, Index);
}

void TCandleSeries::GalleryChanged3D(bool Is3D)
{
  TOHLCSeries::GalleryChanged3D(Is3D);
  if (!FParent)
    return;
  // Replaces the current up and down colours with the chart's palette colours 5 and 2; without a
  // chart there is no palette, and they stay.
  SetDownCloseColor(FParent->GetDefaultColor(2));
  SetUpCloseColor(FParent->GetDefaultColor(5));
}

void TCandleSeries::PrepareForGallery()
{
  TOHLCSeries::PrepareForGallery();
  FillSampleValues(4);
  SetColorEachPoint(true);
  CandlePen()->SetWidth(2);
  SetCandleWidth(12);
  SetAutoSize(true);
  // Places the four sample candles at indices 0 to 3, evenly spaced whatever their X values.
  SetRemoveGaps(true);
}

// ---------------------------------------------------------------------------
// Registration

void RegisterCandleSeriesKinds()
{
  RegisterZuzSeries(ClassInfoFor<TCandleSeries>(), &ZuzMsg_GalleryCandle, &ZuzMsg_GalleryFinancial, 1);
  RegisterZuzSeries(ClassInfoFor<TVolumeSeries>(), &ZuzMsg_GalleryVolume, &ZuzMsg_GalleryFinancial, 1);
  RegisterZuzSeries(ClassInfoFor<TDarvasSeries>(), &ZuzMsg_GalleryDarvas, &ZuzMsg_GalleryFinancial, 1);
  FinancialGalleryCandleClass = ClassInfoFor<TCandleSeries>();
  FinancialGalleryVolumeClass = ClassInfoFor<TVolumeSeries>();
}

void UnRegisterCandleSeriesKinds()
{
  // Has to name the same three classes that RegisterCandleSeriesKinds registers; a kind added
  // there belongs here as well.
  UnRegisterZuzSeries({ClassInfoFor<TCandleSeries>(), ClassInfoFor<TVolumeSeries>(), ClassInfoFor<TDarvasSeries>()});
}
