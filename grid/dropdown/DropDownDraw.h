#pragma once
// Drawing routines and platform queries of the drop-down unit, shared by
// the drop-down edit, its window, header, footer and buttons, and the
// pickers. The banded gradient itself (RurDropDown::DrawGradient) lives in
// the grid foundations, as the grid paints with it too. Stateless; a
// missing canvas draws nothing. Main thread only.
#include "grid/base/DropDownAppearance.h"
#include "grid/base/LabelPosition.h"
#include "platform/GraphicsTypes.h"

class TBitmap;
class TCanvas;
class TControl;
class TCustomImageList;

namespace RurDropDown {

// R filled with a gradient from Color to ColorTo (80 bands), or with Color
// alone when ColorTo is clNone; then a frame of BorderWidth in BorderColor
// unless that is clNone or the width is 0.
void DrawGradientBackGround(TCanvas* Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor BorderColor,
                            int32_t BorderWidth, TGradientDirection Direction);
// Percent of Col1 and the rest of Col2, per channel; 100 and above give Col1
// as it is (a system colour stays one), 0 and below Col2.
TColor BlendColor(TColor Col1, TColor Col2, int32_t Percent);
// Negative percentages darken a channel by that much; positive ones change
// nothing, except that a zero channel becomes the percentage itself.
TColor BrightnessColor(TColor Col, int32_t R, int32_t G, int32_t B);
// The image (at left + 4, vertically centred) and the caption on one line,
// vertically centred and cut with an ellipsis: centred without an image,
// else 4 pixels after it.
void DrawButtonContent(TCanvas* Canvas, const TRect& R, const String& Caption, int32_t ImageIndex,
                       const TCustomImageList* Images);
// The bitmap at R's top-left corner over BkColor, its top-left pixel's
// colour transparent; what lies beyond R's width or height is not drawn.
void DrawBitmapTransp(TCanvas* Canvas, const TBitmap* Bitmap, TColor BkColor, const TRect& R);
// Width (X) and height (Y) of Text on one line in the canvas font; (0, 0) when
// empty.
TPoint GetTextSize(TCanvas* Canvas, const String& Text);
// Text when it is narrower than MaxWidth; else the longest head of it
// (with "..." when Ellipsis) that is; the whole text when none is.
String GetTextOfSize(TCanvas* Canvas, const String& Text, int32_t MaxWidth, bool Ellipsis);
// Mini-HTML Text in R with the image list: drawn when Flag, only measured
// otherwise; the size the text takes (X wide, Y high). (0, 0) for an empty text.
TPoint DrawHTMLEX(TCanvas* Canvas, const String& Text, const TRect& R, const TCustomImageList* Images, bool Flag,
                  uint32_t Value);
using ::CalculateDPIScale;
using ::FontHeightAtDpi;
// The true version of the windowing system the program runs on: this
// desktop is no Windows, so the arguments stay as passed.
void GetUnmanistedVersion(uint32_t& Major, uint32_t& Minor);
bool IsWin10();
bool IsWin7();

} // namespace RurDropDown
