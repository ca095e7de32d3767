/*
 * Paints and measures the pieces of drop-down buttons on a caller's canvas: backgrounds with
 * borders, image and caption, glyphs and HTML text, plus the colour arithmetic for shades. The
 * functions keep no state between calls; what they share is the canvas, whose font decides the
 * measured sizes. Text fitting builds on text measuring, and HTML goes to the common HTML engine.
 * A null canvas draws nothing and measures as 0 by 0.
 */
#include "grid/dropdown/DropDownDraw.h"

#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "rtl/RtlMath.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace RurDropDown {

// ColorTo decides the fill: set, it gives a gradient; clNone gives a solid Color, or no fill when
// that is clNone too. The canvas's brush and pen are not restored afterwards.
void DrawGradientBackGround(TCanvas* Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor BorderColor,
                            int32_t BorderWidth, TGradientDirection Direction)
{
  if (!Canvas)
    return;
  if (ColorTo != clNone) {
    RurDropDown::DrawGradient(Canvas, Color, ColorTo, 80, R, Direction == gdHorizontal);
  } else if (Color != clNone) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(R);
  }
  if (BorderColor != clNone && BorderWidth > 0) {
    // Rectangle also fills with the current brush, so without the clear style the border would
    // paint over the background just drawn.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(BorderWidth);
    Canvas->Pen()->SetColor(BorderColor);
    Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  }
}

// Percent is the share of Col1: at 25, channels 200 and 100 mix to 0.25 * 200 + 0.75 * 100 = 125.
// At or beyond either end the colour comes back as passed, not converted to RGB.
TColor BlendColor(TColor Col1, TColor Col2, int32_t Percent)
{
  if (Percent >= 100)
    return Col1;
  if (Percent <= 0)
    return Col2;
  const TColor A = ColorToRGB(Col1), B = ColorToRGB(Col2);
  const double P = Percent / 100.0;
  const auto Mix = [P](uint8_t C1, uint8_t C2) { return static_cast<uint32_t>(RoundInt32(P * C1 + (1 - P) * C2)); };
  return RGBColor(Mix(GetRValue(A), GetRValue(B)), Mix(GetGValue(A), GetGValue(B)), Mix(GetBValue(A), GetBValue(B)));
}

TColor BrightnessColor(TColor Col, int32_t R, int32_t G, int32_t B)
{
  const TColor C = ColorToRGB(Col);
  // Q is a percentage change for a nonzero channel: V 200 with Q -20 gives 160. The factor stops
  // at 100, so a positive Q leaves such a channel alone. Scaling cannot move a zero channel, so
  // there Q itself becomes the value.
  const auto Channel = [](int32_t V, int32_t Q) -> uint32_t {
    if (V == 0)
      return static_cast<uint32_t>(std::clamp(Q, 0, 255));
    return static_cast<uint32_t>(std::clamp(RoundInt32(std::min(Q + 100, 100) / 100.0 * V), 0, 255));
  };
  return RGBColor(Channel(GetRValue(C), R), Channel(GetGValue(C), G), Channel(GetBValue(C), B));
}

void DrawButtonContent(TCanvas* Canvas, const TRect& R, const String& Caption, int32_t ImageIndex,
                       const TCustomImageList* Images)
{
  if (!Canvas)
    return;
  TRect T = R;
  const bool Image = ImageIndex >= 0 && Images;
  if (Image) {
    Images->Draw(Canvas, R.Left + 4, R.Top + (R.Height() - Images->Height()) / 2, ImageIndex);
    // A 16 pixel wide image covers 4 to 20 from the left edge and the caption starts at 24,
    // left-aligned; without an image it is centred.
    T.Left = R.Left + Images->Width() + 8;
  }
  if (!Caption.isEmpty()) {
    const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
    Canvas->DrawText(Caption, T, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (Image ? 0u : DT_CENTER));
    Canvas->SetBkMode(Mode);
  }
}

void DrawBitmapTransp(TCanvas* Canvas, const TBitmap* Bitmap, TColor BkColor, const TRect& R)
{
  if (!Canvas || !Bitmap || Bitmap->Empty())
    return;
  // The glyph goes through a scratch bitmap of its own size, and only R's
  // extent of it reaches the canvas: a glyph larger than R is cut off at
  // R's edges instead of painting over its neighbours.
  const int32_t W = std::min(R.Width(), Bitmap->Width()), H = std::min(R.Height(), Bitmap->Height());
  if (W <= 0 || H <= 0)
    return;
  TBitmap Scratch(Bitmap->Width(), Bitmap->Height());
  ::DrawBitmapTransp(Scratch.Canvas(), Bitmap, BkColor, TRect{0, 0, Bitmap->Width(), Bitmap->Height()}, 1.0);
  Canvas->CopyRect(TRect{R.Left, R.Top, R.Left + W, R.Top + H}, Scratch.Canvas(), TRect{0, 0, W, H});
}

TPoint GetTextSize(TCanvas* Canvas, const String& Text)
{
  if (!Canvas || Text.isEmpty())
    return TPoint{0, 0};
  // DT_CALCRECT draws nothing and writes the extent into R; as R starts at 0, 0, its right and
  // bottom are the width and height.
  TRect R{0, 0, 1000, 500};
  Canvas->DrawText(Text, R, DT_CALCRECT | DT_SINGLELINE);
  return TPoint{R.Right, R.Bottom};
}

String GetTextOfSize(TCanvas* Canvas, const String& Text, int32_t MaxWidth, bool Ellipsis)
{
  if (!Canvas || GetTextSize(Canvas, Text).X <= MaxWidth)
    return Text;
  // Drops one more character from the end each round and measures again, dots included. If no
  // candidate is narrower than MaxWidth, the whole text is returned.
  for (qsizetype I = 0; I < Text.size(); ++I) {
    String Candidate = Text.left(Text.size() - I - 1);
    if (Ellipsis)
      Candidate += QStringLiteral("...");
    if (GetTextSize(Canvas, Candidate).X < MaxWidth)
      return Candidate;
  }
  return Text;
}

TPoint DrawHTMLEX(TCanvas* Canvas, const String& Text, const TRect& R, const TCustomImageList* Images, bool Flag,
                  uint32_t)
{
  if (!Canvas || Text.isEmpty())
    return TPoint{0, 0};
  THTMLDrawArgs Args;
  Args.Images = const_cast<TCustomImageList*>(Images);
  // With Flag false the text is only measured; the extent is returned either way.
  Args.MeasureOnly = !Flag;
  // A caption breaks only where it says so.
  Args.WrapWords = false;
  THTMLDrawResult Out;
  HTMLDrawEx(Canvas, Text, R, Args, Out);
  return TPoint{Out.ExtentX, Out.ExtentY};
}

// Leaves both arguments untouched, so the two checks below compare their initial 0 and answer
// false.
void GetUnmanistedVersion(uint32_t&, uint32_t&) {}

bool IsWin10()
{
  uint32_t Major = 0, Minor = 0;
  GetUnmanistedVersion(Major, Minor);
  return Major == 10;
}

bool IsWin7()
{
  uint32_t Major = 0, Minor = 0;
  GetUnmanistedVersion(Major, Minor);
  return Major == 6;
}

} // namespace RurDropDown
