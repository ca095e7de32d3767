/*
 * Draws a scroll bar on the chart's canvas and turns presses, drags and timer ticks into position
 * changes. After the chart has painted, ChartEvent asks ShouldDraw for the reference rectangle,
 * keeps it in R, and DrawBar has CalcThumb work out the thumb span from it. The mouse code tests
 * against that stored geometry, so a press answers to the bar as last laid out. ProcessClick picks
 * the part hit and remembers it in FIn until the button is released; ApplyScroll then moves the
 * position and may start the timer, whose ticks replay the press at OldPoint. Counts and position
 * are read through virtual calls, so descendants can supply them.
 */
#include "chart/tools/ZuzScrollBar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The names stand in the order of the enumerators, so stsCustom is 0 and stsThumb2 is the third
// name. A new style must be added at the same place in both.
const TEnumInfo ScrollThumbStyleInfo("TScrollThumbStyle",
                                     {"stsCustom", "stsThumb1", "stsThumb2", "stsThumb3", "stsThumb4"});
const TEnumInfo ScrollBarDrawStyleInfo("TZuzScrollBarDrawStyle", {"dsAlways", "dsWhenNeeded"});
const TEnumInfo ScrollBarBevelInfo("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});

// The reference is not read afterwards; binding it makes PublishClass run during static
// initialisation. The same holds for the bar's own entry below.
[[maybe_unused]] const TClassInfo& ScrollBarThumbClass = PublishClass<TScrollBarThumb>(
    "TScrollBarThumb", "TZuzCustomShapeBrushPen",
    {
        PropObj("Brush", &TScrollBarThumb::Brush, &TScrollBarThumb::SetBrush),
        PropObj("Gradient", &TScrollBarThumb::Gradient, &TScrollBarThumb::SetGradient),
        PropObj("Image", &TScrollBarThumb::Image, &TScrollBarThumb::SetImage),
        PropObj("Pen", &TScrollBarThumb::Pen, &TScrollBarThumb::SetPen),
        PropInt("Size", &TScrollBarThumb::Size, &TScrollBarThumb::SetSize, 0),
        PropEnum("Style", &TScrollBarThumb::Style, &TScrollBarThumb::SetStyle, ScrollThumbStyleInfo, stsCustom),
        PropBool("Visible", &TScrollBarThumb::Visible, &TScrollBarThumb::SetVisible, true),
    });

using TBar = TZuzScrollBar;
// The defaults given here have to agree with the initial values of the fields, such as 18 for
// FSize and 250 for FInitial. A value equal to its default is left out of a chart file, so a
// mismatch would bring back another value on reading.
[[maybe_unused]] const TClassInfo& ZuzScrollBarClass = PublishClass<TBar>(
    "TZuzScrollBar", "TZuzCustomTool",
    {
        PropBool("AllowResize", &TBar::AllowResize, &TBar::SetAllowResize, false),
        PropObj("ArrowBrush", &TBar::ArrowBrush, &TBar::SetArrowBrush),
        PropBool("Arrows", &TBar::Arrows, &TBar::SetArrows, true),
        PropBool("AutoRepeat", &TBar::AutoRepeat, &TBar::SetAutoRepeat, true),
        PropColor("BackColor", &TBar::BackColor, &TBar::SetBackColor, TColor(0xF0F0F0)),
        PropEnum("Bevel", &TBar::Bevel, &TBar::SetBevel, ScrollBarBevelInfo, bvRaised),
        PropObj("Brush", &TBar::Brush, &TBar::SetBrush),
        PropObj("DisabledArrow", &TBar::DisabledArrow, &TBar::SetDisabledArrow),
        PropEnum("DrawStyle", &TBar::DrawStyle, &TBar::SetDrawStyle, ScrollBarDrawStyleInfo, dsAlways),
        PropObj("Gradient", &TBar::Gradient, &TBar::SetGradient),
        PropInt("InitialDelay", &TBar::InitialDelay, &TBar::SetInitialDelay, 250),
        PropInt("MinThumbSize", &TBar::MinThumbSize, &TBar::SetMinSize, 4),
        PropObj("Pen", &TBar::Pen, &TBar::SetPen),
        PropInt("RoundSize", &TBar::RoundSize, &TBar::SetRoundSize, 0),
        PropInt("Size", &TBar::Size, &TBar::SetSize, 18),
        PropObj("Thumb", &TBar::Thumb, &TBar::SetThumb),
        PropEvent("OnChangeSize", &TBar::OnChangeSize),
        PropEvent("OnScrolled", &TBar::OnScrolled),
        PropEvent("OnSetPosition", &TBar::OnSetPosition),
    });

constexpr TColor ScrollSilver = 0xC0C0C0;
// The repeat rate once the first delay has passed.
constexpr uint32_t ScrollRepeatMs = 50;

// The arrow triangle of the button Rc (decrement or increment).
std::array<TPoint, 3> ScrollArrowTriangle(const TRect& Rc, int32_t S, bool Horizontal, bool Increment)
{
  // The margin is a sixth of the button. With S = 18 it is 3, and a horizontal decrement button at
  // (0, 100, 18, 118) gets its tip at (3, 109) and its base corners at (15, 103) and (15, 115).
  const int32_t d = S / 6;
  if (Horizontal) {
    if (!Increment)
      return {TPoint{Rc.Left + d, Rc.Top + S / 2}, TPoint{Rc.Left + S - d, Rc.Top + d},
              TPoint{Rc.Left + S - d, Rc.Bottom - d}};
    return {TPoint{Rc.Right - d, Rc.Top + S / 2}, TPoint{Rc.Right + d - S, Rc.Top + d},
            TPoint{Rc.Right + d - S, Rc.Bottom - d}};
  }
  if (!Increment)
    return {TPoint{Rc.Left + d, Rc.Top + S - 2 * d}, TPoint{Rc.Left + S / 2, Rc.Top + d},
            TPoint{Rc.Left + S - d, Rc.Top + S - 2 * d}};
  // The increment triangles are measured from the far edge, so they mirror the decrement ones. For
  // a vertical button from 82 to 100 with S = 18, the base lies at 88 and the tip at 97.
  return {TPoint{Rc.Left + d, Rc.Bottom + 2 * d - S}, TPoint{Rc.Left + S / 2, Rc.Bottom - d},
          TPoint{Rc.Left + S - d, Rc.Bottom + 2 * d - S}};
}

void ScrollThumbFill(TBitmap& B, const TRect& Rc, TColor C)
{
  // The colour stays set on the bitmap's brush afterwards, so later drawing on the same bitmap has
  // to choose its own.
  B.Canvas()->Brush()->SetColor(C);
  B.Canvas()->FillRect(Rc);
}

} // namespace

// ---------------------------------------------------------------------------
// Thumb pictures

std::unique_ptr<TBitmap> ZuzThumbPicture(TScrollThumbStyle Style)
{
  // Stays null for stsCustom, which SetStyle takes as the order to clear the picture.
  std::unique_ptr<TBitmap> B;
  switch (Style) {
  case stsThumb1: {
    // A blue square button with four vertical grip lines.
    B = std::make_unique<TBitmap>(17, 16);
    // TColor keeps blue in its high byte, so 0x8B4513 is a dark blue here and not the brown it
    // would be when read as RGB.
    ScrollThumbFill(*B, TRect{0, 0, 17, 16}, TColor(0x8B4513));
    // Drawn one pixel smaller on each side, which leaves the darker fill visible as a border.
    ScrollThumbFill(*B, TRect{1, 1, 16, 15}, TColor(0xE0A060));
    // The lines are one pixel wide with one-pixel gaps, at x = 5, 7, 9 and 11.
    for (int32_t I = 0; I < 4; ++I)
      ScrollThumbFill(*B, TRect{5 + I * 2, 4, 6 + I * 2, 12}, TColor(0x703000));
    break;
  }
  case stsThumb2: {
    // A tile of diagonal stripes.
    B = std::make_unique<TBitmap>(12, 12);
    ScrollThumbFill(*B, TRect{0, 0, 12, 12}, TColor(0xE0E0E0));
    // The sum X + Y shifts the pattern one pixel to the left on each row, which makes the stripes
    // diagonal. Row 0 darkens columns 0, 1, 4, 5, 8 and 9; row 1 darkens 0, 3, 4, 7, 8 and 11.
    for (int32_t Y = 0; Y < 12; ++Y)
      for (int32_t X = 0; X < 12; ++X)
        if ((X + Y) % 4 < 2)
          ScrollThumbFill(*B, TRect{X, Y, X + 1, Y + 1}, TColor(0x808080));
    break;
  }
  case stsThumb3: {
    // A rounded glossy blue pill: a light upper half over a deeper blue.
    B = std::make_unique<TBitmap>(29, 13);
    // The corners outside the rounded shape are not covered by RoundRect, so they are filled
    // first.
    ScrollThumbFill(*B, TRect{0, 0, 29, 13}, clWhite);
    TCanvas* C = B->Canvas();
    C->Pen()->SetColor(TColor(0x800000));
    C->Brush()->SetColor(TColor(0xD07020));
    C->RoundRect(0, 0, 29, 13, 12, 12);
    // Pen and brush share one colour so that the highlight shows no outline of its own.
    C->Pen()->SetColor(TColor(0xF8D0A0));
    C->Brush()->SetColor(TColor(0xF8D0A0));
    C->RoundRect(4, 2, 25, 6, 4, 4);
    break;
  }
  case stsThumb4: {
    // A grey grip with three horizontal bands.
    B = std::make_unique<TBitmap>(9, 10);
    ScrollThumbFill(*B, TRect{0, 0, 9, 10}, TColor(0xA0A0A0));
    // The bands are one pixel high, at y = 2, 5 and 8, and stop one pixel short of both sides.
    for (int32_t I = 0; I < 3; ++I)
      ScrollThumbFill(*B, TRect{1, 2 + I * 3, 8, 3 + I * 3}, TColor(0x404040));
    break;
  }
  case stsCustom:
    break;
  }
  return B;
}

// ---------------------------------------------------------------------------
// TScrollBarThumb

TScrollBarThumb::TScrollBarThumb(TZuzScrollBar* AOwner) : TZuzCustomShapeBrushPen(nullptr), IScroll(AOwner)
{
  // Silver is where the thumb starts, not the brush's own default: a file
  // then keeps any other colour, the brush's default too.
  Brush()->InitColor(ScrollSilver);
  Brush()->SetBackColor(ScrollSilver);
  Pen()->SetVisible(false);
  // A thumb frame the user switched on is what a chart file must keep.
  Pen()->DefaultVisible = false;
}

String TScrollBarThumb::ClassName() const { return QStringLiteral("TScrollBarThumb"); }

void TScrollBarThumb::Assign(TPersistent* Source)
{
  // The fields are copied directly because SetStyle would load the built-in picture again and
  // replace the copied size with the picture's width.
  if (auto* T = dynamic_cast<TScrollBarThumb*>(Source)) {
    FSize = T->FSize;
    FStyle = T->FStyle;
  }
  TZuzCustomShapeBrushPen::Assign(Source);
}

void TScrollBarThumb::Repaint()
{
  if (IScroll)
    IScroll->Repaint();
}

// Gradient and picture belong to the thumb's brush; the thumb stores neither itself, so changing
// the brush changes these too.
TZuzGradient* TScrollBarThumb::Gradient() const { return Brush()->Gradient(); }
void TScrollBarThumb::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }
TZuzPicture* TScrollBarThumb::Image() const { return Brush()->Image(); }
void TScrollBarThumb::SetImage(TZuzPicture* Value) { Brush()->Image()->Assign(Value); }

void TScrollBarThumb::SetSize(int32_t Value)
{
  if (IScroll)
    IScroll->SetIntegerProperty(FSize, Value);
  else
    FSize = Value;
}

void TScrollBarThumb::SetStyle(TScrollThumbStyle Value)
{
  // Choosing the current style again does nothing, so a size or picture the user changed since
  // then survives.
  if (FStyle == Value)
    return;
  FStyle = Value;
  if (const std::unique_ptr<TBitmap> Picture = ZuzThumbPicture(Value))
    Image()->SetGraphic(Picture.get());
  else
    Image()->SetGraphic(nullptr);
  // A chart file holds the sizes the user left after choosing the style
  // (the bar's before its thumb's style, the thumb's own before it): the
  // picture's sizes must not overwrite them while the bar is read.
  const bool Loading = IScroll && (IScroll->ComponentState() & csLoading);
  // For stsThumb1 the thumb becomes 17 pixels long and the bar 16 thick. InternalSetSize is used
  // for the bar, so OnChangeSize is not raised by a style change.
  if (const TGraphic* G = Image()->Graphic(); G && !G->Empty() && !Loading) {
    FSize = G->Width();
    if (IScroll)
      IScroll->InternalSetSize(G->Height());
  }
  Repaint();
}

// ---------------------------------------------------------------------------
// TZuzScrollBar

TZuzScrollBar::TZuzScrollBar(TComponent* AOwner) : TZuzCustomTool(AOwner)
{
  // Both arrow brushes report changes through this one handler, so editing either has the same
  // effect as editing the bar's own brush or pen through CanvasChanged.
  const TNotifyEvent Changed = [this](TObject* S) { CanvasChanged(S); };
  Brush()->SetColor(clWhite);
  Brush()->SetBackColor(TColor(0xF0F0F0));
  Pen()->SetColor(ColorToRGB(clWindowFrame));
  // A chart file leaves out what equals the default: a frame made black
  // would otherwise come back in the window-frame colour.
  Brush()->DefaultColor = clWhite;
  // Read back from the pen instead of repeated as a constant, because the window-frame colour
  // depends on the system.
  Pen()->DefaultColor = Pen()->Color();
  FArrowBrush = std::make_unique<TZuzBrush>(Changed);
  FArrowBrush->SetBackColor(TColor(0x808080));
  FDisabledArrow = std::make_unique<TZuzBrush>(Changed);
  FDisabledArrow->SetBackColor(clWhite);
  FThumb = std::make_unique<TScrollBarThumb>(this);
}

TZuzScrollBar::~TZuzScrollBar()
{
  // The thumb holds a plain pointer back to the bar, so it goes first, while the bar's other
  // members still exist.
  FThumb.reset();
  FDisabledArrow.reset();
  FArrowBrush.reset();
}

String TZuzScrollBar::ClassName() const { return QStringLiteral("TZuzScrollBar"); }
String TZuzScrollBar::Description() const { return ZuzMsg_ZuzScrollBar; }
String TZuzScrollBar::GetEditorClass() const { return QStringLiteral("TScrollBarEditor"); }

void TZuzScrollBar::Assign(TPersistent* Source)
{
  // Only another scroll bar hands over these settings; for other sources just the inherited Assign
  // runs. Orientation, position, Max, thumb length and the event handlers are not copied here.
  if (auto* S = dynamic_cast<TZuzScrollBar*>(Source)) {
    FAllowResize = S->FAllowResize;
    FArrowBrush->Assign(S->FArrowBrush.get());
    FArrows = S->FArrows;
    FAutoRepeat = S->FAutoRepeat;
    SetBackColor(S->BackColor());
    FBevel = S->FBevel;
    FDisabledArrow->Assign(S->FDisabledArrow.get());
    FDrawStyle = S->FDrawStyle;
    SetGradient(S->Gradient());
    FInitial = S->FInitial;
    FMinSize = S->FMinSize;
    FRoundSize = S->FRoundSize;
    // Goes through the setter, so OnChangeSize of the receiving bar is raised when the thickness
    // differs.
    SetSize(S->FSize);
    FThumb->Assign(S->FThumb.get());
  }
  TZuzCustomTool::Assign(Source);
}

void TZuzScrollBar::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomTool::SetParentChart(Value);
  // The thumb is a shape with a parent of its own and has to follow the bar to the same panel.
  FThumb->SetParent(Value);
  Repaint();
}

void TZuzScrollBar::SetArrowBrush(TZuzBrush* Value) { FArrowBrush->Assign(Value); }
void TZuzScrollBar::SetDisabledArrow(TZuzBrush* Value) { FDisabledArrow->Assign(Value); }
TColor TZuzScrollBar::BackColor() const { return Brush()->BackColor(); }
void TZuzScrollBar::SetBackColor(TColor Value) { Brush()->SetBackColor(Value); }
TZuzGradient* TZuzScrollBar::Gradient() const { return Brush()->Gradient(); }
void TZuzScrollBar::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }
void TZuzScrollBar::SetThumb(TScrollBarThumb* Value) { FThumb->Assign(Value); }
TZuzBrush* TZuzScrollBar::ThumbBrush() const { return FThumb->Brush(); }
void TZuzScrollBar::SetThumbBrush(TZuzBrush* Value) { FThumb->SetBrush(Value); }
int32_t TZuzScrollBar::ThumbSize() const { return FThumb->Size(); }
void TZuzScrollBar::SetThumbSize(int32_t Value) { FThumb->SetSize(Value); }

void TZuzScrollBar::SetBevel(TBevelCut Value)
{
  if (FBevel == Value)
    return;
  FBevel = Value;
  Repaint();
}

void TZuzScrollBar::SetDrawStyle(TZuzScrollBarDrawStyle Value)
{
  if (FDrawStyle == Value)
    return;
  FDrawStyle = Value;
  Repaint();
}

void TZuzScrollBar::SetSize(int32_t Value)
{
  // Leaving early keeps OnChangeSize for real changes only.
  if (FSize == Value)
    return;
  SetIntegerProperty(FSize, Value);
  if (OnChangeSize)
    OnChangeSize(this);
}

// The base leaves the rectangle as it was passed in; a descendant may move it here to place the
// bar. With nothing to count, the bar is neither drawn nor pressed.
bool TZuzScrollBar::ShouldDraw(TRect&) { return TotalCount() > 0; }

int32_t TZuzScrollBar::ClampPosition(int32_t Value)
{
  // The subtraction is done in 64 bits so that extreme counts can't wrap. With 100 units and 25
  // visible, the last allowed position is 75.
  const int64_t Limit = std::max<int64_t>(0, int64_t(TotalCount()) - CurrentCount());
  return int32_t(std::clamp<int64_t>(Value, 0, Limit));
}

void TZuzScrollBar::SetPosition(int32_t Value)
{
  // Only the ends of the whole range bound the position: an axis shown
  // past the end of its data sits beyond the last full-thumb position,
  // and a step back from there moves one unit, not back to that position.
  Value = std::clamp(Value, 0, std::max(0, FMax));
  // Only the repaint depends on a change: OnSetPosition is raised even when the value stays the
  // same.
  if (FPosition != Value) {
    FPosition = Value;
    Repaint();
  }
  if (OnSetPosition)
    OnSetPosition(this, Value);
}

void TZuzScrollBar::EnsureVisible(int32_t AIndex)
{
  // Scrolls no further than needed. With position 10 and 20 units visible, index 5 moves to 5,
  // index 29 moves nothing, and index 35 moves to 35 - 20 + 1 = 16, which makes it the last
  // visible unit.
  const int32_t Pos = GetPosition();
  if (AIndex < Pos)
    SetPosition(AIndex);
  else if (int64_t(AIndex) >= int64_t(Pos) + CurrentCount())
    SetPosition(int32_t(std::clamp<int64_t>(int64_t(AIndex) - CurrentCount() + 1, INT32_MIN, INT32_MAX)));
}

void TZuzScrollBar::InflateThumbLength(bool, double Delta)
{
  // At least one unit stays visible, however far the thumb is shrunk.
  FThumbLength = std::max(1, FThumbLength + RoundInt32(Delta));
}

// ---- Geometry ---------------------------------------------------------------

TRect TZuzScrollBar::MainRectangle() const
{
  // A horizontal bar hangs below the reference rectangle, while a vertical one lies inside its
  // right edge. For (0, 0, 200, 100) and Size 18 that gives (0, 100, 200, 118) or (181, 0, 200,
  // 100).
  if (FHorizontal)
    return TRect{R.Left, R.Bottom, R.Right, R.Bottom + FSize};
  return TRect{R.Right - FSize - 1, R.Top, R.Right, R.Bottom};
}

TRect TZuzScrollBar::DecRectangle() const
{
  if (FHorizontal)
    return TRect{R.Left, R.Bottom, R.Left + FSize, R.Bottom + FSize};
  return TRect{R.Right - FSize - 1, R.Top, R.Right, R.Top + FSize};
}

TRect TZuzScrollBar::IncRectangle() const
{
  if (FHorizontal)
    return TRect{R.Right - FSize, R.Bottom, R.Right, R.Bottom + FSize};
  return TRect{R.Right - FSize - 1, R.Bottom - FSize, R.Right, R.Bottom};
}

TRect TZuzScrollBar::ScrollRectangle() const
{
  // Leaves out the buttons, which are FSize long along the bar. On a bar shorter than both buttons
  // the result is inverted, with its start beyond its end.
  TRect Result = MainRectangle();
  if (FArrows) {
    if (FHorizontal) {
      Result.Left += FSize;
      Result.Right -= FSize;
    } else {
      Result.Top += FSize;
      Result.Bottom -= FSize;
    }
  }
  return Result;
}

TRect TZuzScrollBar::ThumbRectangle() const
{
  if (FHorizontal) {
    TRect Result{ThumbBegin, R.Bottom + 1, ThumbEnd, R.Bottom + FSize - 1};
    // A span below two pixels is widened by one so that the thumb can still be seen and hit.
    if (ThumbEnd - ThumbBegin < 2)
      Result.Right = ThumbEnd + 1;
    return Result;
  }
  return TRect{R.Right - FSize, ThumbBegin, R.Right, ThumbEnd};
}

int32_t TZuzScrollBar::ScrollLength() const
{
  // A bar 200 pixels long with Size 18 and arrows has 200 - 2 * 18 = 164 pixels left.
  const int32_t A = FArrows ? FSize : 0;
  return (FHorizontal ? R.Right - R.Left : R.Bottom - R.Top) - 2 * A;
}

void TZuzScrollBar::CalcThumb(const TRect& Rc)
{
  // The rectangle is stored first because ScrollLength and the rectangle methods all work from R.
  R = Rc;
  const int32_t A = FArrows ? FSize : 0;
  const int32_t Start = FHorizontal ? Rc.Left : Rc.Top;
  const int32_t End = FHorizontal ? Rc.Right : Rc.Bottom;
  const int32_t Lng = ScrollLength();
  const int32_t Total = TotalCount();
  if (Lng <= 0 || Total == 0) {
    // No room between the arrows: an empty thumb that nothing can grab.
    ThumbBegin = ThumbEnd = Start + A;
    return;
  }
  // Counts near the ends of 32 bits (an axis over a tiny data span) are
  // worked in 64 bits, so the span neither wraps nor overflows.
  const int64_t Current = CurrentCount();
  double Ratio;
  int64_t Length;
  if (FThumb->Size() != 0) {
    Length = FThumb->Size();
    // A thumb of fixed length can start at Total - Current + 1 places, 0 included. The lower bound
    // of 1 keeps the divisor positive when more units are visible than exist.
    Ratio = double(Lng) / std::max<int64_t>(1, Total - Current + 1);
  } else {
    // For 164 pixels, 100 units and 25 visible, the ratio is 1.64 and the thumb 41 long. At
    // position 50 on a bar starting at 0 with 18-pixel arrows it begins at 18 + 82 = 100 and ends
    // at 142.
    Ratio = double(Lng) / Total;
    Length = std::max<int64_t>(FMinSize, Round(Current * Ratio));
  }
  const int64_t Begin = int64_t(Start) + A + Round(GetPosition() * Ratio);
  const int64_t Finish = Begin + Length + 1;
  // Each end is bounded on its outer side only. A position far past the range therefore puts
  // ThumbEnd at or before ThumbBegin, which DrawBar takes to mean that there is no thumb to draw.
  ThumbBegin = int32_t(std::clamp<int64_t>(Begin, Start + A, INT32_MAX));
  ThumbEnd = int32_t(std::clamp<int64_t>(Finish, INT32_MIN, End - A));
}

TZuzScrollBarPart TZuzScrollBar::ClickedResize(const TPoint& P) const
{
  // Without a scroll area the thumb span is empty, yet its ends would still lie within reach of a
  // pointer, so this case is ruled out first.
  if (!FAllowResize || ScrollLength() <= 0)
    return spNone;
  const TRect T = ThumbRectangle();
  if (FHorizontal) {
    if (P.Y <= T.Top || P.Y >= T.Bottom)
      return spNone;
    // An end can be gripped up to two pixels to either side. On a very short thumb both ends are
    // in reach and the increment end wins, because it is tested first.
    if (std::abs(P.X - T.Right) < 3)
      return spResizeInc;
    if (std::abs(P.X - T.Left) < 3)
      return spResizeDec;
  } else {
    if (P.X <= T.Left || P.X >= T.Right)
      return spNone;
    if (std::abs(P.Y - T.Bottom) < 3)
      return spResizeInc;
    if (std::abs(P.Y - T.Top) < 3)
      return spResizeDec;
  }
  return spNone;
}

double TZuzScrollBar::CalcDelta(int32_t A, int32_t B)
{
  // Pixels are scaled by the whole count over the scroll area: with 100 units on 164 pixels, a
  // move of 41 pixels gives 25 units. The result is negative when A lies before B, and 0 when
  // there is no area to move in.
  const int32_t Lng = ScrollLength();
  if (A == B || Lng <= 0)
    return 0;
  const double D = double(TotalCount()) * std::abs(A - B) / Lng;
  return A < B ? -D : D;
}

// ---- Drawing ----------------------------------------------------------------

void TZuzScrollBar::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  if (AEvent == cteAfterDraw && Active() && ParentChart()) {
    // ShouldDraw works on a copy, so R keeps the last drawn placement when the answer is no.
    TRect Rc = R;
    if (ShouldDraw(Rc)) {
      R = Rc;
      DrawBar();
    }
  }
}

void TZuzScrollBar::DrawBar()
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  C->AssignVisiblePen(Pen());
  C->AssignBrush(Brush(), Brush()->BackColor(), Brush()->Color());
  const TRect Main = MainRectangle();
  if (FRoundSize != 0)
    C->RoundRect(Main, FRoundSize, FRoundSize);
  else
    C->Rectangle(Main);
  const int32_t Pos = GetPosition();
  if (FArrows) {
    const TRect Dec = DecRectangle(), Inc = IncRectangle();
    C->Rectangle(Dec);
    C->Rectangle(Inc);
    // The triangles are filled without an outline. The frames of the bar and buttons needed the
    // pen, so it is cleared only after them.
    C->Pen()->SetStyle(psClear);
    const int64_t Limit = int64_t(TotalCount()) - CurrentCount();
    // A held arrow is painted with the disabled brush as well, which is the visible sign of the
    // press.
    const bool DecOff = FIn == spArrowDec || Pos == 0;
    const bool IncOff = FIn == spArrowInc || Pos == Limit;
    TZuzBrush* DecBrush = DecOff ? FDisabledArrow.get() : FArrowBrush.get();
    TZuzBrush* IncBrush = IncOff ? FDisabledArrow.get() : FArrowBrush.get();
    C->AssignBrush(DecBrush, DecBrush->BackColor(), DecBrush->Color());
    C->Polygon(ScrollArrowTriangle(Dec, FSize, FHorizontal, false));
    C->AssignBrush(IncBrush, IncBrush->BackColor(), IncBrush->Color());
    C->Polygon(ScrollArrowTriangle(Inc, FSize, FHorizontal, true));
  }
  // Repainting has wiped the hover outlines off the canvas. If the flags stayed set, the next
  // MouseMove would try to erase an outline that is gone and draw one instead.
  FDecOutline = false;
  FIncOutline = false;
  if (TotalCount() == 0)
    return;
  // The span is worked out again on each drawing, after a descendant may have changed counts or
  // position; the mouse code relies on it until the next one.
  CalcThumb(R);
  if (ThumbEnd <= ThumbBegin)
    return;
  TRect T = ThumbRectangle();
  // A picture that holds something replaces the brush fill and the pen frame; the bevel below is
  // drawn over either.
  TZuzPicture* Picture = FThumb->Brush()->ImageIfAny();
  if (Picture && Picture->Graphic() && !Picture->Graphic()->Empty()) {
    C->StretchDraw(TRect{T.Left, T.Top, T.Right - 1, T.Bottom}, Picture->Filtered());
  } else {
    TZuzBrush* B = FThumb->Brush();
    C->AssignVisiblePen(FThumb->Pen());
    C->AssignBrush(B, B->BackColor(), B->Color());
    TRect Fill = T;
    if (FThumb->Pen()->Visible()) {
      // A pen is centred on the edge it draws, so the rectangle shrinks by half its width to keep
      // the frame inside the thumb: by 1 for a width of 3, by 0 for a width of 1.
      const int32_t Half = FThumb->Pen()->Width() / 2;
      Fill = TRect{Fill.Left + Half, Fill.Top + Half, Fill.Right - Half, Fill.Bottom - Half};
    }
    // The thumb takes round corners only when it can reach the rounded ends of the bar, which the
    // arrow buttons otherwise cover.
    if (FArrows || FRoundSize == 0)
      C->Rectangle(Fill);
    else
      C->RoundRect(Fill, FRoundSize, FRoundSize);
  }
  if (FBevel != bvNone) {
    TRect B{T.Left, T.Top, T.Right - 1, T.Bottom};
    DrawBevel(C, FBevel, B, 1, 0);
  }
}

void TZuzScrollBar::DrawOutline(bool Increment)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  const TRect Button = Increment ? IncRectangle() : DecRectangle();
  C->AssignBrush(FArrowBrush.get(), FArrowBrush->BackColor(), FArrowBrush->Color());
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetVisible(true);
  C->Pen()->SetColor(ScrollSilver);
  C->Pen()->SetWidth(2);
  // With an XOR pen, drawing the same outline again restores the pixels. MouseMove uses this call
  // both to show and to remove it, so the flags must tell exactly whether it is showing.
  C->Pen()->SetMode(pmXor);
  C->Polygon(ScrollArrowTriangle(Button, FSize, FHorizontal, Increment));
  // The pen mode is put back so that later drawing on the shared canvas does not come out
  // inverted.
  C->Pen()->SetMode(pmCopy);
}

// ---- Mouse ------------------------------------------------------------------

void TZuzScrollBar::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                    int32_t Y)
{
  TZuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  if (!Active() || !ParentChart())
    return;
  switch (AEvent) {
  case cmeDown: {
    // ShouldDraw may alter its argument, so it gets a copy; the press is judged by the R of the
    // last drawing.
    TRect Rc = R;
    if (ShouldDraw(Rc))
      ProcessClick(TPoint{X, Y});
    break;
  }
  case cmeMove:
    MouseMove(X, Y);
    break;
  case cmeUp:
    // Clearing the part ends a drag and gives a held arrow its normal brush again, which the
    // repaint then shows.
    FIn = spNone;
    FirstTime = true;
    if (FTimer)
      FTimer->SetEnabled(false);
    Repaint();
    break;
  }
}

void TZuzScrollBar::ProcessClick(const TPoint& P)
{
  // Kept both as the start of a drag and as the point that DoTimer presses again.
  OldPoint = P;
  FIn = spNone;
  // The order of the tests matters. Inside counts the borders as hits, the grips overlap the
  // thumb, and the thumb lies on the bar, so the more specific part has to come first.
  if (FArrows && Inside(DecRectangle(), P)) {
    FIn = spArrowDec;
    ApplyScroll(true, -1);
  } else if (FArrows && Inside(IncRectangle(), P)) {
    FIn = spArrowInc;
    ApplyScroll(true, 1);
  } else if (const TZuzScrollBarPart Resize = ClickedResize(P); Resize != spNone) {
    FIn = Resize;
  } else if (ScrollLength() > 0 && Inside(ThumbRectangle(), P)) {
    FIn = spThumb;
  } else if (Inside(MainRectangle(), P)) {
    // A press beside the thumb pages towards the pointer, by a quarter of the visible units in the
    // base. Repeats page on until the thumb arrives under the pointer; then the thumb branch is
    // taken and nothing more scrolls.
    const int32_t Coord = Along(P);
    if (Coord < ThumbBegin)
      ApplyScroll(true, -DeltaMain());
    else if (Coord > ThumbEnd)
      ApplyScroll(true, DeltaMain());
  }
}

void TZuzScrollBar::StopTimer()
{
  if (FTimer)
    FTimer->SetEnabled(false);
}

void TZuzScrollBar::ApplyScroll(bool FromPress, double Delta)
{
  const int32_t Pos = GetPosition();
  double NewPos;
  bool AtEnd = false;
  if (Delta < 0) {
    // The step is cut so that it can't go below 0: from position 3, a step of -10 becomes -3. At
    // position 0 the step becomes 0, so the timer is stopped and no event is raised.
    Delta = std::max(Delta, double(-Pos));
    if (1 + Delta >= Pos) {
      StopTimer();
      return;
    }
    NewPos = Pos + Delta;
  } else {
    const int64_t Limit = int64_t(TotalCount()) - CurrentCount();
    // With a limit of 90, a step of 1 from 89 still counts as an ordinary move to 90. The next
    // press or tick finds 90 + 1 - 1 >= 90, stays at the limit and ends the repeat.
    if (Pos + Delta - 1 >= double(Limit)) {
      NewPos = double(Limit);
      AtEnd = true;
      StopTimer();
    } else
      NewPos = Pos + Delta;
  }
  // OnSetPosition is raised inside this call in the base, so its handlers run before those of
  // OnScrolled.
  SetPosition(RoundInt32Saturated(NewPos));
  if (OnScrolled)
    OnScrolled(this);
  // At the end of the range the repeat has nothing left to do.
  if (FromPress && FAutoRepeat && !AtEnd) {
    // Made on first use and kept for later presses, with the bar as its owner; afterwards it is
    // only switched on and off.
    if (!FTimer) {
      FTimer = new TTimer(this);
      FTimer->SetEnabled(false);
      FTimer->OnTimer = [this](TObject*) { DoTimer(); };
    }
    // A delay of 0 (or below) leaves the timer without an interval: the
    // press scrolls once and nothing repeats.
    FTimer->SetInterval(static_cast<uint32_t>(std::max(0, FInitial)));
    FTimer->SetEnabled(true);
  }
}

void TZuzScrollBar::DoTimer()
{
  // This has to run before the interval is shortened, because ApplyScroll sets it back to
  // InitialDelay on each scroll. With 250, the first tick comes after 250 ms and later ones every
  // 50 ms; a delay of 50 or less keeps its own pace.
  ProcessClick(OldPoint);
  if (FTimer && FTimer->Enabled() && FTimer->Interval() > ScrollRepeatMs)
    FTimer->SetInterval(ScrollRepeatMs);
}

void TZuzScrollBar::MouseMove(int32_t X, int32_t Y)
{
  const TPoint P{X, Y};
  if (FIn == spResizeInc || FIn == spResizeDec) {
    const double Delta = CalcDelta(Along(P), Along(OldPoint));
    // OldPoint moves on only when a whole unit has been covered. Small moves thus add up instead
    // of each being rounded away.
    if (std::abs(Delta) >= 1) {
      InflateThumbLength(FIn == spResizeInc, Delta);
      OldPoint = P;
      Repaint();
    }
    return;
  }
  if (FIn == spThumb) {
    const double Delta = CalcDelta(Along(P), Along(OldPoint));
    if (std::abs(Delta) >= 1) {
      // Passes false so that a drag never starts the repeat timer.
      ApplyScroll(false, Delta);
      OldPoint = P;
    }
    return;
  }
  TRect Rc = R;
  if (!ShouldDraw(Rc))
    return;
  const int32_t Pos = GetPosition();
  if (FArrows && Inside(DecRectangle(), P)) {
    // An arrow that can't scroll any further gets no outline. The flag keeps a second move over
    // the same button from cancelling the outline.
    if (!(Pos < 1) && !FDecOutline) {
      DrawOutline(false);
      FDecOutline = true;
    }
  } else if (FDecOutline) {
    DrawOutline(false);
    FDecOutline = false;
  }
  if (FArrows && Inside(IncRectangle(), P)) {
    if (!(Pos >= int64_t(TotalCount()) - CurrentCount()) && !FIncOutline) {
      DrawOutline(true);
      FIncOutline = true;
    }
    return;
  }
  if (FIncOutline) {
    DrawOutline(true);
    FIncOutline = false;
  }
  // Reached only while neither the thumb nor one of its ends is being dragged, and not over an
  // increment arrow, so a resize cursor appears just as a hint that the end can be gripped.
  if (ClickedResize(P) != spNone) {
    ParentChart()->SetCursor(FHorizontal ? crHSplit : crVSplit);
    ParentChart()->SetCancelMouse(true);
  }
}
