#pragma once
// Two small windows of the grid: TArrowWindow, the arrow that marks where
// a dragged column or row will drop, and TGridFocusWindow, the translucent
// window that carries the focus helper's blurred frame. Both are frameless
// top-level windows shown without taking the focus; their bounds are in
// screen coordinates. Main thread only.
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "grid/base/RurTypes.h"

#include <array>
#include <memory>

class QImage;
class QWidget;
class TBitmap;
class TRegion;

// Makes W a frameless top-level window that never takes the focus: a tool
// window kept on top when Tool, else a tool-tip window.
void MakePopupWindow(QWidget* W, bool Tool);

class TArrowWindow : public TPanel {
public:
  // Owned by AOwner, which also becomes its parent; lime green, hidden.
  TArrowWindow(TWinControl* AOwner, TArrowDirection Direction);
  ~TArrowWindow() override;
  String ClassName() const override;
  TArrowDirection Dir() const { return FDir; }
  // The seven points of the window's shape (client coordinates).
  const std::array<TPoint, 7>& Arrow() const { return FArrow; }

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void Paint() override;

private:
  TArrowDirection FDir;
  std::array<TPoint, 7> FArrow;
};

class TGridFocusWindow : public TCustomControl {
public:
  // 0 x 0, red, hidden.
  explicit TGridFocusWindow(TComponent* AOwner);
  ~TGridFocusWindow() override;
  String ClassName() const override;
  // The premultiplied picture shown, each pixel also scaled by Opacity.
  void SetAlphaPicture(const QImage& Picture, uint8_t Opacity);
  const QImage& AlphaPicture() const;
  // The part of the window that shows (client coordinates); an empty
  // region shows all of it.
  void SetRegion(const TRegion& Region);
  // What the window shows, for looking at it without a screen.
  QImage Rendered() const;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  void Paint() override;

private:
  void ApplyMask();
  std::unique_ptr<QImage> FPicture;
  std::unique_ptr<TRegion> FRegion;
};

// ---- Layered windows --------------------------------------------------------------------------
// The system's layered-window calls as the library reaches them. Windows
// binds them from USER32 at each call and reports success where they do
// not exist; here they are the window system's translucency, so they act.
constexpr uint32_t LWA_COLORKEY = 1;
constexpr uint32_t LWA_ALPHA = 2;
constexpr uint32_t ULW_COLORKEY = 1;
constexpr uint32_t ULW_ALPHA = 2;
constexpr uint32_t ULW_OPAQUE = 4;

// A top-level window shown at Alpha opacity (LWA_ALPHA) and/or with the
// pixels of Key left out (LWA_COLORKEY: the window as it is drawn now is
// looked at once; what it draws later in that colour shows). False for a
// control that is no top-level window or has no window yet.
bool DynaLink_SetLayeredWindowAttributes(TWinControl* Window, TColor Key, uint8_t Alpha, uint32_t Flags);
// A layered window takes its whole look from Source: moved to Dest and
// sized to Size when given (screen coordinates), showing the part of
// Source at SrcPos (its top-left corner when not given) of that size. With
// ULW_ALPHA the source's premultiplied alpha times ConstantAlpha / 255;
// with ULW_OPAQUE every pixel opaque; with ULW_COLORKEY the pixels of Key
// left out. The window must be the library's layered window (a
// TGridFocusWindow): any other gives False and changes nothing.
bool DynaLink_UpdateLayeredWindow(TWinControl* Window, const TPoint* Dest, const TPoint* Size, const TBitmap* Source,
                                  const TPoint* SrcPos, TColor Key, uint8_t ConstantAlpha, uint32_t Flags);
