// The drawing helpers of the grid's utilities: gradients, selection bands,
// in-cell buttons, progress bars, gauges, shapes and error underlines.
#include "grid/base/RurStyleIF.h"
#include "grid/base/rurutil.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/Region.h"
#include "platform/Resources.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/RtlMath.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The channels are signed 32-bit so that differences such as T.R - F.R may be negative and
// roundings may overshoot 255 without wrapping; Join brings the result back into range.
struct TRGB {
  int32_t R, G, B;
};

// Resolves a system colour to plain RGB first, because arithmetic on the channels only makes sense
// on real colour values.
TRGB Split(TColor C)
{
  const TColor V = ColorToRGB(C);
  return TRGB{GetRValue(V), GetGValue(V), GetBValue(V)};
}

// Clamps every channel to 0..255, so callers may pass interpolated or brightened values that
// overshoot. A red of 300 becomes 255 and one of -20 becomes 0, with no spill into the
// neighbouring channel.
TColor Join(int32_t R, int32_t G, int32_t B)
{
  return RGBColor(static_cast<uint32_t>(std::clamp(R, 0, 255)), static_cast<uint32_t>(std::clamp(G, 0, 255)),
                  static_cast<uint32_t>(std::clamp(B, 0, 255)));
}

// The colour of band I of Steps from F to T.
TColor BandColor(const TRGB& F, const TRGB& T, int32_t I, int32_t Steps)
{
  // Band 0 gives F exactly and band Steps gives T exactly. From 0 to 255 in 128 steps, band 32 is
  // 63.75, rounded to 64. Steps must not be 0; the callers raise it to at least 1 first.
  return Join(F.R + RoundInt32(I * double(T.R - F.R) / Steps), F.G + RoundInt32(I * double(T.G - F.G) / Steps),
              F.B + RoundInt32(I * double(T.B - F.B) / Steps));
}

// The brush is left solid and in Color afterwards; nothing is restored. Callers that need the
// earlier brush colour must read it before the first call, as DrawProgressLin does.
void Fill(TCanvas* C, const TRect& R, TColor Color)
{
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

void Line(TCanvas* C, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// X2 is exclusive: X1 = 2 and X2 = 5 paint columns 2, 3 and 4. An empty or reversed span paints
// nothing, so callers can pass computed ends without checking them.
void HPixels(TCanvas* C, int32_t X1, int32_t X2, int32_t Y, TColor Color)
{
  if (X2 > X1)
    Fill(C, TRect{X1, Y, X2, Y + 1}, Color);
}

void VPixels(TCanvas* C, int32_t X, int32_t Y1, int32_t Y2, TColor Color)
{
  if (Y2 > Y1)
    Fill(C, TRect{X, Y1, X + 1, Y2}, Color);
}

// clNone means that the point keeps what is already on the canvas, which lets a caller switch off
// single corner pixels.
void Pixel(TCanvas* C, int32_t X, int32_t Y, TColor Color)
{
  if (Color != clNone)
    C->SetPixel(X, Y, ColorToRGB(Color));
}

// A frame drawn with the pen and a clear brush.
void Frame(TCanvas* C, const TRect& R, TColor Color)
{
  // All three pen properties are set because the pen may arrive here with the width or style of an
  // earlier drawing step. The clear brush keeps the inside of R as it was painted.
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  // The style goes back to solid whatever it was on entry, so a caller that wants a clear brush
  // after a frame has to set it again.
  C->Brush()->SetStyle(bsSolid);
}

// A state other than hover, down or disabled takes the Background tone, which makes it the normal
// look.
const TColorTone& ToneOf(const TColorTones& T, TControlState S)
{
  switch (S) {
  case csHover:
    return T.Hover;
  case csDown:
    return T.Selected;
  case csDisabled:
    return T.Disabled;
  default:
    return T.Background;
  }
}

// Pen and brush share one colour, so the outline belongs to the figure and the triangle covers its
// corner points too.
void Triangle(TCanvas* C, std::array<TPoint, 3> P, TColor Color)
{
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->Polygon(P);
}

// The formats that take an integer: a "d" or "u" after "%", "*", "." or a
// digit.
bool IntegerFormat(const String& F)
{
  // Starts at 1 since each test looks at the character before. "%d", "%.3d" and "%5u" match, while
  // "%.1f" does not. DrawProgressLin uses the answer to choose between an integer and a
  // floating-point argument.
  for (qsizetype I = 1; I < F.length(); ++I)
    if ((F[I] == u'd' || F[I] == u'u') &&
        (F[I - 1] == u'%' || F[I - 1] == u'*' || F[I - 1] == u'.' || F[I - 1].isDigit()))
      return true;
  return false;
}

} // namespace

// ---------------------------------------------------------------- gradients

void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int32_t Steps, TRect R, bool Horizontal)
{
  // Only the vertical ends are put in order here. A rectangle without width needs no test of its
  // own: the far edge clips every band to nothing and the loop skips it.
  if (R.Top == R.Bottom)
    return;
  if (R.Top > R.Bottom)
    std::swap(R.Top, R.Bottom);
  // With just one real colour there is nothing to blend, so the area is filled flat with it.
  // DrawVistaGradient relies on this when it passes a second colour of clNone.
  if (FromColor == clNone || ToColor == clNone) {
    Fill(Canvas, R, FromColor == clNone ? ToColor : FromColor);
    return;
  }
  // Extent is the offset of the last pixel, not the number of pixels. Limiting Steps to it keeps
  // every band at least one pixel wide: 21 pixels with 128 steps give Extent 20, Steps 20 and Band
  // 1.0.
  const int32_t Extent = (Horizontal ? R.Width() : R.Height()) - 1;
  Steps = std::max(1, std::min(Steps, Extent));
  const double Band = double(std::max(Extent, 0)) / Steps;
  const TRGB F = Split(FromColor), T = Split(ToColor);
  const int32_t Far = Horizontal ? R.Right : R.Bottom;
  const int32_t Near = Horizontal ? R.Left : R.Top;
  // Each band runs a pixel into the next, which paints over it: a band
  // shows from its start to the next one's. Neighbours of one colour are
  // filled as one, and no pixel twice.
  const auto Stretch = [&](int32_t From, int32_t To, TColor Color) {
    Fill(Canvas, Horizontal ? TRect{From, R.Top, To, R.Bottom} : TRect{R.Left, From, R.Right, To}, Color);
  };
  int32_t RunStart = 0, RunEnd = 0;
  TColor RunColor = clNone;
  // The loop includes Steps itself, so there is one band more than steps and the last one carries
  // ToColor exactly. With 257 pixels and 128 steps Band is 2.0; band 128 starts at offset 256 and
  // is cut to one pixel by Far.
  for (int32_t I = 0; I <= Steps; ++I) {
    const int32_t Start = Near + static_cast<int32_t>(I * Band);
    const int32_t End = std::min(Far, Start + static_cast<int32_t>(Band + 1));
    if (End <= Start)
      continue;
    const TColor Color = BandColor(F, T, I, Steps);
    // A colour change closes the run at the start of the new band, not at RunEnd, which already
    // lies inside that band. If the colour is unchanged the run simply grows through RunEnd below.
    if (RunEnd > RunStart && Color != RunColor) {
      Stretch(RunStart, Start, RunColor);
      RunStart = Start;
    } else if (RunEnd <= RunStart) {
      // Reached for the first visible band only, since after it RunEnd lies beyond RunStart.
      RunStart = Start;
    }
    RunColor = Color;
    RunEnd = End;
  }
  // The last run has no following band to close it, so it is painted here up to its own clipped
  // end.
  if (RunEnd > RunStart) {
    Stretch(RunStart, RunEnd, RunColor);
    // Pen and brush leave with the last band's colour, as band by band
    // painting leaves them.
    Canvas->Pen()->SetColor(RunColor);
  }
}

// Unlike the overload without a border, this one stops before band Steps, so ToColor itself is not
// reached: a channel going from 0 to 200 in 4 steps takes 0, 50, 100 and 150. Steps is not limited
// by the size of R either.
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor BorderColor, int32_t Steps, TRect R,
                  bool Horizontal)
{
  Steps = std::max(1, Steps);
  const double Band = double(Horizontal ? R.Width() : R.Height()) / Steps;
  const TRGB F = Split(FromColor), T = Split(ToColor);
  for (int32_t I = 0; I < Steps; ++I) {
    const int32_t Start = RoundInt32(I * Band);
    const int32_t Length = RoundInt32(Band) + 1;
    const TColor Color = BandColor(F, T, I, Steps);
    Canvas->Pen()->SetColor(Color);
    Fill(Canvas,
         Horizontal ? TRect{R.Left + Start, R.Top, R.Left + Start + Length, R.Bottom}
                    : TRect{R.Left, R.Top + Start, R.Right, R.Top + Start + Length},
         Color);
  }
  // The frame comes last because the bands cover the full rectangle, edges included, and would
  // paint over it.
  if (BorderColor != clNone)
    Frame(Canvas, R, BorderColor);
}

namespace RurDropDown {
// The bands run over R less its last column (or row); each band is one
// pixel longer than its share so that rounding leaves no gaps. Counters and
// offsets are full-width integers: a rectangle wider than 32767 pixels or
// more than 65535 steps must neither wrap nor loop for ever.
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int32_t Steps, const TRect& R, bool Horizontal)
{
  if (!Canvas)
    return;
  // Taking one column or row off leaves room for the extra pixel of each band. A width of 101
  // gives 100 here; with 4 steps Band is 25 and Length 26, so the last band runs from 75 to 101,
  // exactly the right edge of R.
  TRect W = R;
  if (Horizontal)
    --W.Right;
  else
    --W.Bottom;
  // Only no steps at all counts as one band; a negative count draws none.
  if (Steps == 0)
    Steps = 1;
  const TRGB F = Split(FromColor), T = Split(ToColor);
  const double IncR = double(T.R - F.R) / Steps, IncG = double(T.G - F.G) / Steps, IncB = double(T.B - F.B) / Steps;
  const double Band = double(Horizontal ? W.Right - W.Left : W.Bottom - W.Top) / Steps;
  const int64_t Length = Round(Band) + 1;
  for (int64_t I = 0; I < Steps; ++I) {
    // No clamping: the channels stay between the two colours' own.
    const uint32_t Color = static_cast<uint32_t>(F.R + RoundInt32(I * IncR)) +
                           static_cast<uint32_t>(F.G + RoundInt32(I * IncG)) * 256u +
                           static_cast<uint32_t>(F.B + RoundInt32(I * IncB)) * 65536u;
    const int64_t Offset = Round(I * Band);
    // The pen takes each band's colour as the brush does: whoever draws on
    // after the gradient finds both in the last band's colour.
    Canvas->Pen()->SetColor(static_cast<TColor>(Color));
    // Offsets are summed in 64 bits and the rectangle holds 32, so values outside the range are
    // pinned to its limits instead of wrapping to the other side.
    const auto Clip = [](int64_t V) { return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); };
    Fill(Canvas,
         Horizontal ? TRect{Clip(W.Left + Offset), W.Top, Clip(W.Left + Offset + Length), W.Bottom}
                    : TRect{W.Left, Clip(W.Top + Offset), W.Right, Clip(W.Top + Offset + Length)},
         static_cast<TColor>(Color));
  }
}
} // namespace RurDropDown

void DrawVistaGradient(TCanvas* Canvas, TRect R, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                       bool Direction, TColor BorderColor, bool SideBordersOnly, bool Fill)
{
  // The parameter Fill hides the helper of that name inside this function, hence the qualified
  // call below. With Fill false or Color clNone the background stays as it is and only the border
  // is drawn.
  if (Fill && Color != clNone) {
    if (MirrorColor == clNone && ColorTo == clNone) {
      ::Fill(Canvas, TRect{R.Left, R.Top, R.Right, R.Bottom + 1}, Color);
    } else if (MirrorColor == clNone) {
      DrawGradient(Canvas, Color, ColorTo, 128, R, !Direction);
    } else {
      // With a mirror colour the area is split in two and each half gets its own gradient. For
      // Direction true and rows 0 to 21, the first half covers 0 to 10 and the second 10 to 21.
      // Direction means top to bottom, the opposite of DrawGradient's Horizontal, so it is negated
      // in the calls.
      TRect First = R, Second = R;
      if (Direction)
        First.Bottom = Second.Top = R.Top + R.Height() / 2;
      else
        First.Right = Second.Left = R.Left + R.Width() / 2;
      DrawGradient(Canvas, Color, ColorTo, 128, First, !Direction);
      DrawGradient(Canvas, MirrorColor, MirrorColorTo, 128, Second, !Direction);
    }
  }
  if (BorderColor == clNone)
    return;
  // Leaves top and bottom open, so that areas stacked above each other show unbroken lines at the
  // sides.
  if (SideBordersOnly) {
    VPixels(Canvas, R.Left, R.Top, R.Bottom, BorderColor);
    VPixels(Canvas, R.Right - 1, R.Top, R.Bottom, BorderColor);
  } else {
    Frame(Canvas, R, BorderColor);
  }
}

void DrawSelectionGradient(TCanvas* Canvas, TColor C1, TColor C2, TColor C3, TColor C4, TColor C5, TColor C6, TColor C7,
                           TColor C8, TColor C9, TRect R, int32_t Part)
{
  // From here on R.Right and R.Bottom name the last column and row of the frame itself instead of
  // the ones after it. An area of 100 by 20 at the origin becomes Right 99 and Bottom 18, and row
  // 19 stays untouched.
  R.Right -= 1;
  R.Bottom -= 2;
  // Frame, inner lines and corners need two pixels on each side; anything smaller would make them
  // overlap, so nothing is drawn at all.
  if (R.Right - R.Left < 4 || R.Bottom - R.Top < 4)
    return;
  // gpFull closes both ends. A Part that is neither gpFull, gpLeft nor gpRight closes neither, so
  // the band runs straight through the cell with no side lines or corners.
  const bool Left = Part == gpFull || Part == gpLeft;
  const bool Right = Part == gpFull || Part == gpRight;
  const int32_t Half = R.Top + (R.Bottom - R.Top) / 2;
  const int32_t InL = R.Left + (Left ? 1 : 0), InR = R.Right - (Right ? 1 : 0);
  // Inner lines: top half in C5, bottom half in C6.
  if (C5 != clNone) {
    HPixels(Canvas, InL, InR, R.Top + 1, C5);
    if (Left)
      VPixels(Canvas, R.Left + 1, R.Top + 1, Half, C5);
    if (Right)
      VPixels(Canvas, R.Right - 1, R.Top + 1, Half, C5);
  }
  if (C6 != clNone) {
    HPixels(Canvas, InL, InR, R.Bottom - 1, C6);
    if (Left)
      VPixels(Canvas, R.Left + 1, Half, R.Bottom - 1, C6);
    if (Right)
      VPixels(Canvas, R.Right - 1, Half, R.Bottom - 1, C6);
  }
  // The outer frame, open at the ends that join the next cell.
  if (C7 != clNone) {
    // A closed end starts two pixels in, leaving the corner to the Corner calls. An open right end
    // uses Right + 1 as the exclusive limit, so the line fills the last column and meets the next
    // cell.
    const int32_t L = R.Left + (Left ? 2 : 0), Rt = R.Right - (Right ? 1 : -1);
    HPixels(Canvas, L, Rt, R.Top, C7);
    HPixels(Canvas, L, Rt, R.Bottom, C7);
    if (Left)
      VPixels(Canvas, R.Left, R.Top + 2, R.Bottom - 1, C7);
    if (Right)
      VPixels(Canvas, R.Right, R.Top + 2, R.Bottom - 1, C7);
  }
  // Rounded corners: the three pixels inside each outer corner point in
  // C8 (the inner lines' corner among them), the point itself in C9.
  const auto Corner = [&](int32_t X, int32_t Y, int32_t DX, int32_t DY) {
    Pixel(Canvas, X + DX, Y, C8);
    Pixel(Canvas, X, Y + DY, C8);
    Pixel(Canvas, X + DX, Y + DY, C8);
    Pixel(Canvas, X, Y, C9);
  };
  if (Left) {
    Corner(R.Left, R.Top, 1, 1);
    Corner(R.Left, R.Bottom, 1, -1);
  }
  if (Right) {
    Corner(R.Right, R.Top, -1, 1);
    Corner(R.Right, R.Bottom, -1, -1);
  }
  // What remains inside the frame and the inner lines. With Right 99 and Bottom 18 and both ends
  // closed it spans columns 2 to 97 and rows 2 to 16.
  const TRect Inner{R.Left + (Left ? 2 : 0), R.Top + 2, R.Right - (Right ? 1 : -1), R.Bottom - 1};
  if (Inner.Right <= Inner.Left || Inner.Bottom <= Inner.Top)
    return;
  // C2 and C3 decide how the inside is filled: flat in C1, one gradient from C1 to C2, or two
  // stacked ones with C3 to C4 below. For rows 2 to 16 Mid is 9, so the upper gradient gets seven
  // rows and the lower one eight.
  if (C2 == clNone) {
    Fill(Canvas, Inner, C1);
  } else if (C3 == clNone) {
    DrawGradient(Canvas, C1, C2, 16, Inner, false);
  } else {
    const int32_t Mid = Inner.Top + Inner.Height() / 2;
    DrawGradient(Canvas, C1, C2, 16, TRect{Inner.Left, Inner.Top, Inner.Right, Mid}, false);
    DrawGradient(Canvas, C3, C4, 16, TRect{Inner.Left, Mid, Inner.Right, Inner.Bottom}, false);
  }
}

// Position counts from A, it is not a coordinate between A and B. With A = 100 and B = 200, a
// Position of 25 gives a quarter of the way to ToColor. Positions outside the span extrapolate and
// Join limits the channels.
TColor GradientAt(TColor FromColor, TColor ToColor, int32_t A, int32_t B, int32_t Position)
{
  // Also keeps the division below from meeting a zero span. FromColor is returned as passed, so a
  // system colour comes back unresolved here, while the interpolated result is plain RGB.
  if (ToColor == clNone || B == A)
    return FromColor;
  const TRGB F = Split(FromColor), T = Split(ToColor);
  const double K = double(Position) / (B - A);
  return Join(F.R + RoundInt32((T.R - F.R) * K), F.G + RoundInt32((T.G - F.G) * K), F.B + RoundInt32((T.B - F.B) * K));
}

TColor DarkenColor(TColor Color)
{
  const TRGB C = Split(Color);
  return Join(C.R / 2, C.G / 2, C.B / 2);
}

// Percentage is a change relative to each channel: 50 turns 100 into 150, and -100 gives black.
// Results above 255 are cut by Join, so strong brightening of a saturated colour shifts its hue.
TColor ChangeColorPerc(TColor Color, int32_t Percentage)
{
  const TRGB C = Split(Color);
  auto Ch = [Percentage](int32_t V) { return std::max(0, RoundInt32(V * Percentage / 100.0 + V)); };
  return Join(Ch(C.R), Ch(C.G), Ch(C.B));
}

// ---------------------------------------------------------------- buttons

void DrawComboButton(TCanvas* Canvas, const TRect& R, TControlDrawStyle Style, TControlState State,
                     const TColorTones& Tones, double Scale)
{
  // Only the width follows Scale. With Scale 1 and R.Right = 100 the button covers columns 82 to
  // 97, leaving two pixels free at the right.
  const int32_t W = RoundInt32(Scale * 16);
  TRect B{R.Right - W - 2, R.Top + 1, R.Right - 2, R.Bottom - 1};
  switch (Style) {
  case cdsXPTheme:
    // Without a theme handle the case falls through to the frame control, so a themed style still
    // shows a button when no theme is available. The handle is closed before the break.
    if (const HTHEME H = OpenThemeData(QStringLiteral("combobox"))) {
      DrawThemeBackground(H, Canvas, 1, State == csDisabled ? 4 : 1, B);
      CloseThemeData(H);
      break;
    }
    [[fallthrough]];
  case cdsClassic:
  case cdsFlat:
    DrawFrameControl(Canvas, B, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (State == csDisabled ? DFCS_INACTIVE : 0) |
                         (Style == cdsFlat ? DFCS_FLAT : 0));
    break;
  case cdsMetro: {
    // Only the fill follows State; the separator and the arrow keep the colours of the Background
    // tone. With Scale 1 and R.Right = 100 the left edge moves to 85 and the arrow spans 90 to 96
    // with its tip at 93.
    B.Left += 3;
    const TColorTone& T = ToneOf(Tones, State);
    Canvas->Pen()->SetColor(T.BrushColor);
    Fill(Canvas, B, T.BrushColor);
    VPixels(Canvas, B.Left + 1, B.Top, B.Bottom, Tones.Background.BorderColor);
    Triangle(Canvas, {TPoint{B.Left + 5, B.Top + 8}, TPoint{B.Left + 11, B.Top + 8}, TPoint{B.Left + 8, B.Top + 11}},
             Tones.Background.TextColor);
    break;
  }
  }
}

void DrawButton(TCanvas* Canvas, const TRect& R, TControlDrawStyle Style, TControlState State, const TColorTones& Tones,
                bool ShowAccelerators, const String& Caption)
{
  // Indexed by the State value itself, so TControlState must keep its values within 0 to 3 and in
  // the order of this table.
  static const int32_t ThemeStates[] = {1, 2, 3, 4};
  switch (Style) {
  case cdsXPTheme:
    if (const HTHEME H = OpenThemeData(QStringLiteral("button"))) {
      DrawThemeBackground(H, Canvas, 1, ThemeStates[State], R);
      CloseThemeData(H);
      break;
    }
    [[fallthrough]];
  case cdsClassic:
  case cdsFlat: {
    // The look is built up from flags, so the flat style combines with each state. The themed case
    // also lands here when no theme opens.
    uint32_t Flags = DFCS_BUTTONPUSH;
    if (State == csHover)
      Flags |= DFCS_HOT;
    if (State == csDown)
      Flags |= DFCS_PUSHED;
    if (State == csDisabled)
      Flags |= DFCS_INACTIVE;
    if (Style == cdsFlat)
      Flags |= DFCS_FLAT;
    DrawFrameControl(Canvas, R, DFC_BUTTON, Flags);
    break;
  }
  case cdsMetro: {
    const TColorTone& T = ToneOf(Tones, State);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(T.BorderColor);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(T.BrushColor);
    Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    break;
  }
  }
  if (Caption.isEmpty())
    return;
  // The caption goes over the finished button face, so both the brush and the background mode must
  // let it show through. The font, colour included, is used as the caller set it.
  Canvas->Brush()->SetStyle(bsClear);
  TRect T{R.Left, R.Top + 4, R.Right, R.Bottom - 3};
  const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
  // Without DT_NOPREFIX an ampersand underlines the character after it; with the flag it is drawn
  // as an ordinary character.
  Canvas->DrawText(Caption, T, DT_CENTER | DT_VCENTER | DT_SINGLELINE | (ShowAccelerators ? 0 : DT_NOPREFIX));
  Canvas->SetBkMode(Mode);
  Canvas->Brush()->SetStyle(bsSolid);
}

void DrawSpinButtons(TCanvas* Canvas, const TRect& R, TControlDrawStyle Style, TControlState State,
                     const TColorTones& Tones)
{
  // The pair is 15 pixels wide and the row at Mid belongs to neither button. With R.Top = 1 and
  // R.Bottom = 21, Up covers rows 0 to 9, row 10 stays free and Down covers 11 to 19.
  const int32_t Left = R.Right - 16, Top = R.Top - 1, Bottom = R.Bottom - 1;
  const int32_t Mid = Top + (Bottom - Top) / 2;
  const TRect Up{Left, Top, Left + 15, Mid};
  const TRect Down{Left, Mid + 1, Left + 15, Bottom};
  switch (Style) {
  case cdsXPTheme:
    if (const HTHEME H = OpenThemeData(QStringLiteral("spin"))) {
      const int32_t S = State == csDisabled ? 4 : 1;
      DrawThemeBackground(H, Canvas, 1, S, Up);
      DrawThemeBackground(H, Canvas, 2, S, Down);
      CloseThemeData(H);
      break;
    }
    [[fallthrough]];
  case cdsClassic:
  case cdsFlat: {
    const uint32_t Extra = (State == csDisabled ? DFCS_INACTIVE : 0) | (Style == cdsFlat ? DFCS_FLAT : 0);
    DrawFrameControl(Canvas, Up, DFC_SCROLL, DFCS_SCROLLUP | Extra);
    DrawFrameControl(Canvas, Down, DFC_SCROLL, DFCS_SCROLLDOWN | Extra);
    break;
  }
  case cdsMetro: {
    const TColorTone& T = ToneOf(Tones, State);
    Canvas->Pen()->SetColor(T.BrushColor);
    Fill(Canvas, Up, T.BrushColor);
    Fill(Canvas, Down, T.BrushColor);
    Triangle(Canvas,
             {TPoint{Up.Left + 5, Up.Top + 5}, TPoint{Up.Left + 9, Up.Top + 5}, TPoint{Up.Left + 7, Up.Top + 3}},
             clBlack);
    Triangle(
        Canvas,
        {TPoint{Down.Left + 5, Down.Top + 1}, TPoint{Down.Left + 9, Down.Top + 1}, TPoint{Down.Left + 7, Down.Top + 3}},
        clBlack);
    break;
  }
  }
}

// ---------------------------------------------------------------- progress, range and gauge

void DrawProgressLin(TCanvas* Canvas, TRect R, TColor Color, TColor TextColor, TColor ColorTo, TColor ToTextColor,
                     double Position, int32_t MarginX, int32_t MarginY, double Min, double Max, double Divider,
                     const String& Format, TColor BorderColor, bool InvertedText)
{
  // Read before anything is painted, because Part changes the brush. The colour is needed at the
  // very end for the outermost frame, so the brush colour set by the caller is in effect an input.
  const TColor EntryBrush = Canvas->Brush()->Color();
  String Text;
  int32_t Perc = 0;
  // Without a format Position is taken as the percentage itself and Min, Max and Divider are
  // ignored. With one, the text shows Position / Divider and the bar length comes from the place
  // of Position between Min and Max.
  if (Format.isEmpty()) {
    Perc = RoundInt32(Position);
    Text = IntToStr(Perc) + u'%';
  } else {
    if (Divider == 0)
      Divider = 1;
    // A format that does not fit the value leaves the bar without text.
    try {
      // The argument's type has to match the format. For Position 1234.6 and Divider 100, "%d"
      // rounds to 1235 first and then shows 12, while a floating-point format receives 12.346.
      Text = IntegerFormat(Format) ? ::Format(Format, {int64_t(RoundInt32(RoundInt32(Position) / Divider))})
                                   : ::Format(Format, {Position / Divider});
    } catch (const std::exception&) {
      Text.clear();
    }
    // Min 50, Max 250 and Position 100 give 25. Equal limits give 0 instead of a division by zero.
    Perc = Max != Min ? RoundInt32((Position - Min) * 100 / (Max - Min)) : 0;
  }
  // Clamped after the text is made, so a Position of 120 without a format fills the bar completely
  // and still reads 120%.
  Perc = std::clamp(Perc, 0, 100);

  R = TRect{R.Left + MarginX, R.Top + MarginY, R.Right - MarginX, R.Bottom - MarginY};
  // This local hides the colour helper Split for the rest of the function. At 25 percent of a 200
  // pixel bar it lies 50 pixels from the left edge.
  const int32_t Split = R.Left + RoundInt32(R.Width() * Perc / 100.0);
  const TPoint Size = Canvas->TextExtent(Text);
  const int32_t X = R.Left + (R.Width() - Size.X) / 2;
  // InvertedText starts the text half its height below the middle instead of above it: a bar 20
  // high and a text 12 high give an offset of 16 instead of 4.
  const int32_t Y = R.Top + (R.Height() + (InvertedText ? Size.Y : -Size.Y)) / 2;
  const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
  // Both parts write the whole text at the same place, each clipped to its own rectangle, so a
  // letter crossing Split changes colour exactly there. RGN_AND keeps a clip the canvas already
  // has, and RestoreDC takes the added one off before the other part is drawn.
  auto Part = [&](const TRect& P, TColor Back, TColor Ink) {
    if (P.Right <= P.Left)
      return;
    Canvas->Pen()->SetColor(Back);
    Fill(Canvas, P, Back);
    const int32_t Saved = Canvas->SaveDC();
    const TRegion Clip = TRegion::FromRect(P);
    Canvas->ExtSelectClipRgn(&Clip, RGN_AND);
    Canvas->Font()->SetColor(Ink);
    Canvas->TextOut(X, Y, Text);
    Canvas->RestoreDC(Saved);
  };
  Part(TRect{R.Left, R.Top, Split, R.Bottom}, Color, TextColor);
  Part(TRect{Split, R.Top, R.Right, R.Bottom}, ColorTo, ToTextColor);
  Canvas->SetBkMode(Mode);
  // Both frames lie outside the bar, one and two pixels out, so margins of at least 2 are needed
  // to keep them within the rectangle that was passed in.
  if (BorderColor != clNone)
    Frame(Canvas, TRect{R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1}, BorderColor);
  Frame(Canvas, TRect{R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 2}, EntryBrush);
}

void DrawProgressPie(TCanvas* Canvas, const TRect& R, TColor Color, int32_t Position, bool Seed)
{
  constexpr double Pi = 3.14159265358979323846;
  const int32_t CX = R.Left + R.Width() / 2, CY = R.Top + R.Height() / 2;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(0x808080);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clWindow);
  Canvas->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
  // The angle runs clockwise from the top, which is why sine drives X and cosine is subtracted
  // from Y. Position 25 gives a quarter turn and an end point at the right, level with the centre.
  const double A = Position / 100.0 * 2 * Pi;
  const int32_t EX = CX + RoundInt32((R.Width() + 1) / 2.0 * std::sin(A));
  const int32_t EY = CY - RoundInt32((R.Height() + 1) / 2.0 * std::cos(A));
  if (Position != 0) {
    // The sector from 12 o'clock clockwise: counter-clockwise from its end.
    Canvas->Brush()->SetColor(Color);
    // At 100 the end of the sector falls back on its start, so the full ellipse is drawn instead
    // of a sector with no opening.
    if (Position >= 100)
      Canvas->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
    else
      Canvas->Pie(R.Left, R.Top, R.Right, R.Bottom, EX, EY, CX, R.Top);
  }
  (void)Seed; // the sector is drawn as a shape, not flood-filled from a seed
  // The two radii are drawn after the fill, so they stay visible; at Position 0 they fall on each
  // other as a single line to the top.
  Line(Canvas, CX, CY, CX, R.Top);
  Line(Canvas, CX, CY, EX, EY);
}

void DrawRangeIndicator(TCanvas* Canvas, TRect R, int32_t Value, int32_t Range, bool ShowValue, TColor NegColor,
                        TColor PosColor)
{
  R = TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
  // The clamp also affects the number shown below: a Value of 80 with a Range of 50 draws a full
  // half and prints 50.
  Value = std::clamp(Value, -std::abs(Range), std::abs(Range));
  const int32_t Half = R.Width() / 2, Centre = R.Left + Half;
  // Half the width stands for the whole Range. With a width of 100, Range 50 and Value -20 the
  // length is -20 and the bar covers the 20 pixels left of the centre. A Range of 0 leaves the
  // length at 0 and no bar is drawn.
  const int32_t Length = Range != 0 ? RoundInt32(Half * double(Value) / Range) : 0;
  const TColor C = Value < 0 ? NegColor : PosColor;
  Canvas->Pen()->SetColor(C);
  if (Length < 0)
    Fill(Canvas, TRect{Centre + Length, R.Top, Centre, R.Bottom}, C);
  else if (Length > 0)
    Fill(Canvas, TRect{Centre, R.Top, Centre + Length, R.Bottom}, C);
  if (ShowValue) {
    const String T = IntToStr(Value);
    const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(R.Left + (R.Width() - Canvas->TextWidth(T)) / 2, R.Top, T);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->SetBkMode(Mode);
  }
}

void DrawGauge(TCanvas* Canvas, const TRect& R, int32_t Position, const TGaugeSettings& S)
{
  const bool Vert = S.Orientation == goVertical;
  // The frame takes one pixel at each end, so bar lengths are measured over what lies between.
  const int32_t Inner = (Vert ? R.Height() : R.Width()) - 2;
  // A hidden border is drawn in the background colour instead of being skipped, so the geometry is
  // the same with and without it.
  const TColor Border = S.ShowBorder ? S.BorderColor : S.BackgroundColor;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(Border);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(S.BackgroundColor);
  Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);

  // One segment from Start over Length pixels of the bar, Inset pixels
  // inside the frame across it.
  auto Segment = [&](int32_t Start, int32_t Length, int32_t Inset, TColor From, TColor To) {
    if (Length <= 0)
      return;
    // Start counts from the left, or from the bottom for a vertical gauge, which therefore grows
    // upwards. With R from 0 to 102, Start 0 and Length 50 give rows 51 to 100.
    TRect B = Vert ? TRect{R.Left + Inset, R.Bottom - 1 - Start - Length, R.Right - Inset, R.Bottom - 1 - Start}
                   : TRect{R.Left + 1 + Start, R.Top + Inset, R.Left + 1 + Start + Length, R.Bottom - Inset};
    if (!S.ShowGradient) {
      Fill(Canvas, B, From);
      return;
    }
    // Across the bar: colour-to to colour, then back.
    TRect A = B, Z = B;
    // The two halves meet in the From colour, so the bar has its main colour along the middle and
    // the To colour at both edges.
    if (Vert)
      A.Right = Z.Left = B.Left + B.Width() / 2;
    else
      A.Bottom = Z.Top = B.Top + B.Height() / 2;
    DrawGradient(Canvas, To, From, S.Steps, A, Vert);
    DrawGradient(Canvas, From, To, S.Steps, Z, Vert);
  };

  if (Position > 0) {
    const int32_t P = std::min(Position, 100);
    auto Len = [Inner](int32_t Span) { return RoundInt32(Span / 100.0 * Inner); };
    if (S.Stacked) {
      // Each segment's length is its own span rounded; the next starts
      // where it ends, and a full gauge's last one takes what is left.
      const int32_t L0 = Len(std::min(P, S.Level1Perc));
      Segment(0, L0, 1, S.Level0Color, S.Level0ColorTo);
      if (P >= S.Level1Perc) {
        const int32_t L1 = Len(std::min(P, S.Level2Perc) - S.Level1Perc);
        Segment(L0, L1, 1, S.Level1Color, S.Level1ColorTo);
        if (P >= S.Level2Perc)
          Segment(L0 + L1, P >= 100 ? Inner - L0 - L1 : Len(P - S.Level2Perc), 1, S.Level3Color, S.Level3ColorTo);
      }
    } else {
      // Here one colour pair covers the whole bar, chosen by Position. With limits of 30 and 60, a
      // Position of 20 takes level 0, 45 level 1 and 80 level 2; level 3 is kept for a completed
      // gauge.
      TColor From = S.Level2Color, To = S.Level2ColorTo;
      if (Position < S.Level1Perc) {
        From = S.Level0Color;
        To = S.Level0ColorTo;
      } else if (Position < S.Level2Perc) {
        From = S.Level1Color;
        To = S.Level1ColorTo;
      } else if (Position >= 100) {
        From = S.Level3Color;
        To = S.Level3ColorTo;
      }
      if (S.CompletionSmooth) {
        Segment(0, RoundInt32(Position / 100.0 * Inner), 1, From, To);
      } else {
        const int32_t Total = RoundInt32(Position * Inner / 100.0);
        if (Total < 10) {
          if (Total > 1)
            Segment(1, Total, 2, From, To);
        } else {
          // Blocks repeat every 9 pixels, 7 painted and 2 free. A Total of 50 gives 5 full blocks
          // at 1, 10, 19, 28 and 37, and the Rest of 5 adds a partial one at 46 that is 4 pixels
          // long. A Rest of 1 or 2 is no more than the gap and is dropped.
          const int32_t Blocks = Total / 9, Rest = Total % 9;
          for (int32_t I = 0; I < Blocks; ++I)
            Segment(1 + I * 9, 7, 2, From, To);
          if (Rest > 2)
            Segment(1 + Blocks * 9, Rest - 1, 2, From, To);
        }
      }
    }
  }

  if (S.ShowPercentage) {
    const String T = IntToStr(Position) + u'%';
    if (S.Font)
      Canvas->Font()->Assign(S.Font);
    Canvas->Font()->SetColor(S.FontColor);
    // The orientation is in tenths of a degree, so 900 turns the text to read upwards. It is set
    // back to 0 below, or later text on this canvas would stay turned.
    if (Vert)
      Canvas->Font()->SetOrientation(900);
    Canvas->Brush()->SetStyle(bsClear);
    const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
    const TPoint Size = Canvas->TextExtent(T);
    // TextExtent measures the text as if unturned, so width and height swap roles. Turned text
    // runs up from its starting point: a text 30 long in a gauge 100 high starts at 65 and ends at
    // 35.
    if (Vert)
      Canvas->TextOut(R.Left + (R.Width() - Size.Y) / 2, R.Top + (R.Height() + Size.X) / 2, T);
    else
      Canvas->TextOut(R.Left + (R.Width() - Size.X) / 2, R.Top + (R.Height() - Size.Y) / 2, T);
    Canvas->SetBkMode(Mode);
    if (Vert)
      Canvas->Font()->SetOrientation(0);
  }
  // Drawn once more at the end, so that percentage text reaching the edge does not break the
  // frame.
  Frame(Canvas, R, Border);
}

// ---------------------------------------------------------------- shapes and marks

void DrawShape(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t W, int32_t H, TCellShape Shape, TColor FillColor,
               TColor LineColor)
{
  constexpr double Pi = 3.14159265358979323846;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FillColor);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(LineColor);
  // The regular shapes use the shorter side for both dimensions and stay at Left and Top; they are
  // not centred in the longer direction.
  if (Shape == csCircle || Shape == csSquare || Shape == csRoundSquare)
    W = H = std::min(W, H);
  auto Poly = [Canvas](std::initializer_list<TPoint> P) {
    Canvas->Polygon(std::span<const TPoint>(P.begin(), P.size()));
  };
  switch (Shape) {
  case csRectangle:
  case csSquare:
    Canvas->Rectangle(Left + 1, Top + 1, Left + W - 1, Top + H - 1);
    break;
  case csCircle:
  case csEllips:
    Canvas->Ellipse(Left, Top, Left + W, Top + H);
    break;
  case csRoundRect:
  case csRoundSquare:
    Canvas->RoundRect(Left, Top, Left + W, Top + H, 10, 10);
    break;
  case csTriangleLeft:
    Poly({TPoint{Left + W, Top}, TPoint{Left + W, Top + H}, TPoint{Left, Top + H / 2}});
    break;
  case csTriangleRight:
    Poly({TPoint{Left, Top}, TPoint{Left, Top + H}, TPoint{Left + W, Top + H / 2}});
    break;
  case csTriangleUp:
    Poly({TPoint{Left, Top + H}, TPoint{Left + W, Top + H}, TPoint{Left + W / 2, Top}});
    break;
  case csTriangleDown:
    Poly({TPoint{Left, Top}, TPoint{Left + W, Top}, TPoint{Left + W / 2, Top + H}});
    break;
  case csDiamond: {
    // Whole halves keep the diamond symmetrical: with W = 11, w is 5 and the figure spans 10
    // pixels, its top and bottom points exactly in the middle.
    const int32_t w = W / 2, h = H / 2;
    Poly({TPoint{Left, Top + h}, TPoint{Left + w, Top}, TPoint{Left + 2 * w, Top + h}, TPoint{Left + w, Top + 2 * h}});
    break;
  }
  case csLineVert:
    // A rectangle one pixel wide has no inside, so the line shows in LineColor and FillColor plays
    // no part.
    Canvas->Rectangle(Left + W / 2, Top, Left + W / 2 + 1, Top + H);
    break;
  case csLineHorz:
    Canvas->Rectangle(Left, Top + H / 2, Left + W, Top + H / 2 + 1);
    break;
  case csStar:
  case csHalfStar: {
    const int32_t CX = Left + W / 2, CY = Top + H / 2;
    std::array<TPoint, 10> P;
    // Ten points, 36 degrees apart, run clockwise from the top; even ones are the tips and odd
    // ones the notches between them.
    for (int32_t K = 0; K < 10; ++K) {
      const double A = K * 36 * Pi / 180;
      // The outer radii are halves in whole pixels, the inner ones sixths.
      const double RX = K % 2 ? W / 6.0 : W / 2, RY = K % 2 ? H / 6.0 : H / 2;
      P[static_cast<size_t>(K)] = TPoint{CX + RoundInt32(std::sin(A) * RX), CY - RoundInt32(std::cos(A) * RY)};
    }
    // The half star is the left half: the top tip, the notch straight below the centre, and the
    // points from 216 to 324 degrees. Closing the polygon gives the vertical cut edge.
    if (Shape == csStar)
      Canvas->Polygon(P);
    else
      Poly({P[0], P[5], P[6], P[7], P[8], P[9]});
    break;
  }
  case csArrowUp:
  case csArrowDown: {
    // An even width puts the tip exactly in the middle: 21 becomes 20, with the tip at 10 and the
    // shaft from 5 to 15.
    W -= W % 2;
    const bool Up = Shape == csArrowUp;
    // Tip and End swap sides with the direction while Base stays at half height, so one list of
    // points serves both arrows.
    const int32_t Tip = Up ? Top : Top + H, Base = Top + H / 2, End = Up ? Top + H : Top;
    Poly({TPoint{Left, Base}, TPoint{Left + W / 2, Tip}, TPoint{Left + W, Base}, TPoint{Left + 3 * W / 4, Base},
          TPoint{Left + 3 * W / 4, End}, TPoint{Left + W / 4, End}, TPoint{Left + W / 4, Base}});
    break;
  }
  case csArrowLeft:
  case csArrowRight: {
    H -= H % 2;
    const bool LeftWard = Shape == csArrowLeft;
    const int32_t Tip = LeftWard ? Left : Left + W, Base = Left + W / 2, End = LeftWard ? Left + W : Left;
    Poly({TPoint{Base, Top}, TPoint{Tip, Top + H / 2}, TPoint{Base, Top + H}, TPoint{Base, Top + 3 * H / 4},
          TPoint{End, Top + 3 * H / 4}, TPoint{End, Top + H / 4}, TPoint{Base, Top + H / 4}});
    break;
  }
  }
}

void DrawRectangle(TCanvas* Canvas, const TRect& R, TColor Color)
{
  Canvas->Pen()->SetColor(Color);
  Fill(Canvas, R, Color);
}

// X and Y give the middle of the top edge; the triangle points down, 6 pixels wide and 3 high.
void DrawTriangle(TCanvas* Canvas, int32_t X, int32_t Y, TColor Color)
{
  Triangle(Canvas, {TPoint{X - 3, Y}, TPoint{X + 3, Y}, TPoint{X, Y + 3}}, Color);
}

void DrawErrorLines(TControl*, TCanvas* Canvas, const String& Text, const TRect& R, int32_t Offset, int32_t ErrStart,
                    int32_t ErrLen)
{
  if (ErrLen <= 0)
    return;
  // Character positions in the canvas font, as a single-line edit places
  // them; beyond the text, 4 pixels after its end.
  const int32_t Whole = Canvas->TextWidth(Text);
  // Positions count from 0. With ErrStart 4 and ErrLen 3 the line runs from the width of the first
  // 4 characters to that of the first 7. A start at or past the end of the text puts both ends at
  // Whole + 4.
  const int32_t StartX = ErrStart < Text.length() ? Canvas->TextWidth(Text.left(ErrStart)) : Whole + 4;
  const int32_t EndX = ErrStart + ErrLen <= Text.length() ? Canvas->TextWidth(Text.left(ErrStart + ErrLen)) : Whole + 4;
  // From 3 pixels below the line, swinging up to it and down again.
  const int32_t Y = R.Top + Offset;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(clRed);
  Canvas->Pen()->SetWidth(2);
  int32_t X = R.Left + StartX;
  bool Low = true;
  Canvas->MoveTo(X, Y + 3);
  // The test comes before the step, so the last stroke may end up to 3 pixels past EndX and even
  // an empty span gets one stroke. From 10 to 16 the strokes end at 13, 16 and 19.
  while (X <= R.Left + EndX) {
    X += 3;
    Low = !Low;
    Canvas->LineTo(X, Y + (Low ? 3 : 0));
  }
  Canvas->Pen()->SetWidth(1);
}

// ---------------------------------------------------------------- bitmaps

void DrawBitmapTransp(TCanvas* Canvas, const TBitmap* Bitmap, TColor BkColor, const TRect& R, double Scale)
{
  if (!Bitmap || Bitmap->Empty())
    return;
  // The size comes from the bitmap and Scale alone; of R only the left and top are used, so a
  // large bitmap is not cut or shrunk to fit.
  const int32_t W = RoundInt32(Bitmap->Width() * Scale), H = RoundInt32(Bitmap->Height() * Scale);
  TBitmap Scratch(W, H);
  TCanvas* C = Scratch.Canvas();
  // BkColor has to be down before the bitmap is drawn, since it is what shows through at the
  // transparent pixels.
  Fill(C, TRect{0, 0, W, H}, BkColor);
  // Only this unscaled path makes the colour of the top left pixel transparent. The settings go on
  // a copy, so the caller's const bitmap keeps its own. The other path stretches the bitmap over
  // BkColor without choosing a colour.
  if (Scale == 1.0) {
    TBitmap Copy;
    Copy.Assign(const_cast<TBitmap*>(Bitmap));
    if (const QImage* Image = Bitmap->DrawnImage(); Image && !Image->isNull()) {
      const QRgb P = Image->pixel(0, 0);
      Copy.SetTransparentMode(tmFixed);
      Copy.SetTransparentColor(RGBColor(qRed(P), qGreen(P), qBlue(P)));
      Copy.SetTransparent(true);
    }
    C->Draw(0, 0, &Copy);
  } else {
    C->StretchDraw(TRect{0, 0, W, H}, Bitmap);
  }
  Canvas->Draw(R.Left, R.Top, &Scratch);
}

void DrawBitmapResourceTransp(TCanvas* Canvas, TColor BkColor, const TRect& R, const String& ResourceName, double Scale)
{
  // A missing resource and data that cannot be decoded both end quietly with nothing drawn, so the
  // caller gets no sign of either.
  const std::optional<QByteArray> Data = FindResourceData("BITMAP", ResourceName);
  if (!Data)
    return;
  TBitmap B;
  QImage Image;
  if (!Image.loadFromData(*Data))
    return;
  B.SetImage(Image);
  DrawBitmapTransp(Canvas, &B, BkColor, R, Scale);
}

void DrawBitmapAlpha(TCanvas* Canvas, int32_t X, int32_t Y, const TBitmap* Bitmap)
{
  // The canvas blends a picture by the alpha of its pixels; one without
  // alpha is drawn as it is.
  Canvas->Draw(X, Y, Bitmap);
}

// All three conditions must hold, and they are asked from left to right, so the theme is not
// queried unless IsWinXP is true. The button functions above do not consult this; they go by their
// Style and by whether a theme opens.
bool DoThemeDrawing() { return IsWinXP() && IsThemeActive() && IsThemedApp(); }
