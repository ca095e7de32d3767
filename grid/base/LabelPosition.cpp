/*
 * Places a control's attached label and works out how much the label's font grows on a denser
 * screen. LabelPlace is plain integer arithmetic on the control's rectangle. CalculateDPIScale
 * builds on the other two functions: FormPixelsPerInch gives it a resolution, with 0 meaning that
 * no form was found, and FontHeightAtDpi turns a resolution into a measured text height. No state
 * is kept between calls.
 */
#include "grid/base/LabelPosition.h"

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/GraphicsTypes.h"
#include "platform/TypInfo.h"
#include "rtl/RtlMath.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// The names stand in the order of the TLabelPosition values. lpRighBottom keeps its spelling, as
// forms store that name.
const TEnumInfo LabelPositionInfo("TLabelPosition", {"lpLeftTop", "lpLeftCenter", "lpLeftBottom", "lpTopLeft",
                                                     "lpBottomLeft", "lpLeftTopLeft", "lpLeftCenterLeft",
                                                     "lpLeftBottomLeft", "lpTopCenter", "lpBottomCenter", "lpRightTop",
                                                     "lpRightCenter", "lpRighBottom", "lpTopRight", "lpBottomRight"});

TPoint LabelPlace(TLabelPosition Position, const TRect& Bounds, int32_t LabelW, int32_t LabelH, int32_t TextW,
                  int32_t Margin, int32_t Inset)
{
  const int32_t L = Bounds.Left, T = Bounds.Top, W = Bounds.Width(), H = Bounds.Height();
  const int32_t M = Margin;
  // With T 10, H 24, Inset 2 and LabelH 14, Middle is 10 + 8 / 2 = 14. A label taller than the
  // control can start above T.
  const int32_t Middle = T + (H - Inset - LabelH) / 2, Centre = L + (W - LabelW) / 2;
  const int32_t Above = T - LabelH - M, Below = T + H + M, Bottom = T + H - LabelH;
  const int32_t Before = L - TextW - M, After = L + W + M, RightAligned = L + W - LabelW;
  switch (Position) {
  case lpLeftTop:
    return TPoint{Before, T};
  case lpLeftCenter:
    return TPoint{Before, Middle};
  case lpLeftBottom:
    return TPoint{Before, Bottom};
  case lpTopLeft:
    return TPoint{L, Above};
  case lpBottomLeft:
    return TPoint{L, Below};
  case lpLeftTopLeft:
    return TPoint{L - M, T};
  case lpLeftCenterLeft:
    return TPoint{L - M, Middle};
  case lpLeftBottomLeft:
    return TPoint{L - M, Bottom};
  case lpTopCenter:
    return TPoint{Centre, Above};
  case lpBottomCenter:
    return TPoint{Centre, Below};
  case lpRightTop:
    return TPoint{After, T};
  case lpRightCenter:
    return TPoint{After, Middle};
  case lpRighBottom:
    return TPoint{After, Bottom};
  case lpTopRight:
    return TPoint{RightAligned, Above};
  case lpBottomRight:
    return TPoint{RightAligned, Below};
  }
  return TPoint{L, T};
}

int32_t FontHeightAtDpi(int32_t PixelsPerInch, int32_t Size)
{
  TFont F;
  F.SetPixelsPerInch(PixelsPerInch);
  F.SetSize(Size);
  QFont Q(F.Name());
  // Qt refuses a pixel size below 1, hence the lower bound.
  Q.setPixelSize(std::max(1, -F.Height()));
  return QFontMetrics(Q).height();
}

int32_t FormPixelsPerInch(const TControl* Control)
{
  const TCustomForm* F = Control ? GetParentForm(Control) : nullptr;
  if (!F)
    return 0;
  const QScreen* S = QGuiApplication::primaryScreen();
  // The primary screen stands in until the form has a window of its own.
  if (F->HandleAllocated())
    if (const QScreen* On = const_cast<TCustomForm*>(F)->Handle()->screen())
      S = On;
  return S ? RoundInt32(S->logicalDotsPerInchY()) : ScreenPixelsPerInch;
}

float CalculateDPIScale(const TControl* Control)
{
  // A form that is not scaled leaves its controls at the screen's
  // resolution, wherever it is.
  const TCustomForm* F = Control ? GetParentForm(Control) : nullptr;
  int32_t P = F && F->Scaled() ? FormPixelsPerInch(Control) : 0;
  if (P == 0) {
    // Without a scaled form: the screen's horizontal resolution.
    const QScreen* S = QGuiApplication::primaryScreen();
    P = S ? RoundInt32(S->logicalDotsPerInchX()) : ScreenPixelsPerInch;
  }
  if (P == ScreenPixelsPerInch)
    return 1.0f;
  // Both heights are whole pixels from font metrics, so the factor need not equal P / 96: heights
  // of 18 and 15 would give 1.2.
  return static_cast<float>(FontHeightAtDpi(P, 9)) / static_cast<float>(FontHeightAtDpi(ScreenPixelsPerInch, 9));
}
