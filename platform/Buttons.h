#pragma once
// The radio button (one of the radio buttons of a parent is checked at a
// time), the speed button (a flat tool button with a caption and an
// optional glyph; in a group it stays down until another of its group is
// pressed) and the bitmap button (a push button with a glyph beside its
// caption).
//
// Events: TRadioButton OnClick when it becomes checked, by the user or by
// code; TSpeedButton and TBitBtn OnClick for a click (Click() from code
// too).
#include "platform/Controls.h"
#include "platform/StdCtrls.h"

#include <memory>

class QObject;
class QPushButton;
class TBitmap;

class TRadioButton : public TWinControl {
public:
  // 113 x 17.
  explicit TRadioButton(TComponent* AOwner);
  ~TRadioButton() override;
  String ClassName() const override;

  bool Checked() const { return FChecked; }
  // Checking unchecks the other radio buttons of the same parent.
  void SetChecked(bool Value);

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void StoreText(const String& Value) override;

private:
  bool FChecked = false;
};

// How a speed button is drawn: up, disabled, pressed (the mouse held down
// on it), or down as the pressed member of its group.
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// Where a button's glyph lies beside its caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TGraphicControl {
public:
  // 23 x 22, flat off, group 0.
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;
  String ClassName() const override;

  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  // No face of its own while up: what lies behind shows through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Buttons of the same parent and the same GroupIndex above 0 form a
  // group: pressing one puts it down and the others up.
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value) { FGroupIndex = Value; }
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  // A group's down button comes up when pressed again.
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  // Drawn left of the caption; owned copy. The colour of its bottom-left
  // pixel is left out (transparent).
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap* Value);
  // How many images of equal width lie side by side in the glyph, one per
  // state: up, disabled, pressed, down in its group; a state without an
  // image of its own shows the first. Below 1 counts as 1.
  int32_t NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int32_t Value);
  // Which side of the caption the glyph takes (left by default); without
  // a caption the glyph is centred.
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);

  void Click() override;
  TButtonState State() const { return FState; }

protected:
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Follow the left button: pressed while it is held over the button. A
  // menu dropped from the button by its mouse-down handler takes the
  // release; the press then ends when that menu closes.
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  TButtonState FState = bsUp;

private:
  std::unique_ptr<TBitmap> FGlyph;
  int32_t FGroupIndex = 0;
  int32_t FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  bool FFlat = false;
  bool FTransparent = false;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FHot = false;
  // Lives while a menu dropped from the button is open: the menu's closing
  // is heard through it, and no longer once the button is gone.
  std::unique_ptr<QObject> FDroppedMenu;
};

// A push button with a glyph drawn left of its caption; the colour of the
// glyph's bottom-left pixel is left out (transparent), as on the speed
// button. Owned copy; an empty glyph shows the caption alone.
class TBitBtn : public TButton {
public:
  // 75 x 25, as a plain button.
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  String ClassName() const override;

  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap* Value);

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;

private:
  void ShowGlyph();
  void ShowGlyphOn(QPushButton* B) const;
  std::unique_ptr<TBitmap> FGlyph;
};

enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };

// The splitter: a bar between aligned controls; dragging it resizes the
// control it is aligned against (the one before it in the same
// alignment), not below MinSize.
class TSplitter : public TGraphicControl {
public:
  // Aligned left, 3 pixels wide.
  explicit TSplitter(TComponent* AOwner);
  ~TSplitter() override;
  String ClassName() const override;

  int32_t MinSize() const { return FMinSize; }
  void SetMinSize(int32_t Value) { FMinSize = Value; }
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }
  // The control the splitter resizes; nullptr when none is aligned
  // against it.
  TControl* ResizeControl() const;
  // Moves the splitter by Delta pixels (as a drag does): the control
  // against it grows or shrinks.
  void MoveBy(int32_t Delta);

  TNotifyEvent OnMoved;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;

private:
  int32_t FMinSize = 30;
  TResizeStyle FResizeStyle = rsPattern;
  bool FDragging = false;
  int32_t FDownPos = 0;
};
