#pragma once
// The scroll box: a container whose children may lie beyond its client
// area, with a vertical scroll bar that scrolls them. Scrolling moves the
// children (their Top changes by the distance scrolled), as the framework's
// scroll box does, so a child's Top is always relative to what is shown.
// The horizontal direction is not scrolled.
//
// The range is the lowest child bottom (plus what is scrolled away above);
// with AutoRange (on) it is taken again whenever a child moves or the box
// is resized, and the bar shows only while the range exceeds the client
// height. DisableAutoRange / EnableAutoRange suspend that while many
// children are placed.
#include "platform/Controls.h"

class TScrollBox;

class TControlScrollBar {
public:
  explicit TControlScrollBar(TScrollBox* Box) : FBox(Box) {}
  // 0 .. Range - client height; scrolls the children.
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value);
  int32_t Range() const { return FRange; }
  // Whether the bar may show at all.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Whether the bar shows now (the range exceeds the client height).
  bool IsScrollBarVisible() const;
  // The children follow the thumb while it is dragged.
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }
  // Pixels of one arrow click.
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t Value) { FIncrement = Value > 0 ? Value : 1; }

private:
  friend class TScrollBox;
  TScrollBox* FBox;
  int32_t FPosition = 0;
  int32_t FRange = 0;
  int32_t FIncrement = 8;
  bool FVisible = true;
  bool FTracking = false;
  bool FSmooth = false;
};

class TScrollBox : public TWinControl {
public:
  // 185 x 41.
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;
  String ClassName() const override;

  TControlScrollBar* VertScrollBar() { return &FVert; }
  const TControlScrollBar* VertScrollBar() const { return &FVert; }
  // Width of the platform's vertical scroll bar, pixels (17 before the
  // application is made).
  static int32_t ScrollBarWidth();
  // The client area less the scroll bar while it shows.
  TRect ClientRect() const override;
  void DisableAutoRange();
  void EnableAutoRange();
  // Takes the range again from the children.
  void UpdateRange();
  // Moves every child by DeltaY pixels (negative: up).
  void ScrollBy(int32_t DeltaX, int32_t DeltaY);
  // Scrolls so that AControl lies inside the client area.
  void ScrollInView(TControl* AControl);

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

protected:
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos) override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  QWidget* ClientWidget() override;
  void CreateWnd() override;
  void Resize() override;

private:
  friend class TControlScrollBar;
  void ApplyBar();

  TControlScrollBar FVert{this};
  int32_t FAutoRangeLock = 0;
  TBorderStyle FBorderStyle = bsSingle;
  bool FApplying = false;
};
