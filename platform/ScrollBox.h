#pragma once
// The scroll box: a container whose children may lie beyond its client
// area, with a vertical and a horizontal scroll bar that scroll them.
// Scrolling moves the children (their Top or Left changes by the distance
// scrolled), as the framework's scroll box does, so a child's position is
// always relative to what is shown.
//
// Each bar's range is the farthest child edge in its direction (lowest
// bottom, rightmost right, plus what is scrolled away before it); with
// AutoRange (on) it is taken again whenever a child moves or the box is
// resized. A bar shows only while its range exceeds the client extent in
// its direction, and a bar that shows takes its breadth from the other
// direction's client extent, so one bar can bring the other.
// DisableAutoRange / EnableAutoRange suspend that while many children are
// placed.
#include "platform/Controls.h"

#include <QPointer>

#include <functional>

class QRect;
class QScrollBar;
class TScrollBox;

enum TScrollBarKind : uint8_t;

// What every control that scrolls its children shares (the scroll box, and
// a form that scrolls its page into reach).
struct TScrollBarsShown {
  bool Horz;
  bool Vert;
};
// Which bars show over Full for the given ranges: a bar shows while its
// range exceeds the client extent in its direction, the other bar taken
// off when that one shows (so one bar can bring the other). A bar that may
// not show never does.
TScrollBarsShown ScrollBarsShown(const TRect& Full, int32_t HorzRange, int32_t VertRange, bool HorzMay = true,
                                 bool VertMay = true);
// The rightmost right and the lowest bottom of Parent's visible children
// (those aligned to a side or the client area left out when OnlyUnaligned).
TPoint ChildrenReach(TWinControl* Parent, bool OnlyUnaligned);
// Moves Parent's children by DeltaX, DeltaY (those aligned left where their
// alignment puts them when OnlyUnaligned).
void MoveChildren(TWinControl* Parent, int32_t DeltaX, int32_t DeltaY, bool OnlyUnaligned);
// A hidden scroll bar of Kind in Host, keeping the platform's colours (not
// the host's: a white gallery would make its groove and thumb white too);
// Moved hears each value the user gives it.
QScrollBar* AddScrollBar(QWidget* Host, TScrollBarKind Kind, const std::function<void(int32_t)>& Moved);
// Shows Bar at Geometry over a range that scrolls Range pixels through a
// page of Page pixels, at Position; hides it when not Shown.
void PlaceScrollBar(QScrollBar* Bar, bool Shown, const QRect& Geometry, int32_t Range, int32_t Page, int32_t Increment,
                    bool Tracking, int32_t Position);

class TControlScrollBar {
public:
  TControlScrollBar(TScrollBox* Box, TScrollBarKind Kind) : FBox(Box), FKind(Kind) {}
  TScrollBarKind Kind() const { return FKind; }
  // 0 .. Range - client extent; scrolls the children.
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t Value);
  int32_t Range() const { return FRange; }
  // Whether the bar may show at all.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Whether the bar shows now (the range exceeds the client extent).
  bool IsScrollBarVisible() const;
  // The children follow the thumb while it is dragged.
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }
  // Pixels of one arrow click.
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t Value) { FIncrement = Value > 0 ? Value : 1; }
  // Pixels kept clear around a child scrolled into view.
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value) { FMargin = Value > 0 ? Value : 0; }

private:
  friend class TScrollBox;
  TScrollBox* FBox;
  TScrollBarKind FKind;
  int32_t FPosition = 0;
  int32_t FRange = 0;
  int32_t FIncrement = 8;
  int32_t FMargin = 0;
  bool FVisible = true;
  bool FTracking = false;
  bool FSmooth = false;
};

// Scrolls the unaligned children of a control that is no scroll box (an
// embedded form, a tab sheet) into reach: while they reach beyond its client
// area, scroll bars show at its right and bottom, taking their breadth from
// the client area; children aligned to a side or the client area stay where
// their alignment puts them. The host gives its client area with no bar
// taken off (Full) and the widget the bars go into (BarHost).
class TChildScroll {
public:
  TChildScroll(TWinControl* Host, std::function<TRect()> Full, std::function<QWidget*()> BarHost);
  ~TChildScroll();
  TChildScroll(const TChildScroll&) = delete;
  TChildScroll& operator=(const TChildScroll&) = delete;
  bool Enabled() const { return FEnabled; }
  // Off: the children go back to where they were before any scrolling.
  void SetEnabled(bool Value);
  TScrollBarsShown Shown() const;
  // The client area less the bars that show.
  TRect Client() const;
  // How far the children are scrolled, pixels right and down.
  TPoint Position() const { return FPosition; }
  // Clamped to what there is to scroll.
  void SetPosition(const TPoint& Value);
  // Takes the range again from the children; the host is realigned when a
  // bar comes or goes. Nothing while the children are being scrolled.
  void UpdateRange();
  // Scrolls so that AControl (inside the host, at any depth) lies in sight,
  // its top-left first when it is larger than the client area.
  void ScrollInView(TControl* AControl);
  // A wheel turn over the host: true when it scrolled.
  bool Wheel(int32_t WheelDelta);
  // Places (and first makes) the bars in the host's widget.
  void ApplyBars();

private:
  TWinControl* FHost;
  std::function<TRect()> FFull;
  std::function<QWidget*()> FBarHost;
  // Made when first needed; gone with the host's widget.
  QPointer<QScrollBar> FHorzBar;
  QPointer<QScrollBar> FVertBar;
  TPoint FRange{0, 0};
  TPoint FPosition{0, 0};
  bool FEnabled = false;
  bool FBusy = false;
  bool FApplying = false;
};

class TScrollBox : public TWinControl {
public:
  // 185 x 41.
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;
  String ClassName() const override;

  TControlScrollBar* HorzScrollBar() { return &FHorz; }
  const TControlScrollBar* HorzScrollBar() const { return &FHorz; }
  TControlScrollBar* VertScrollBar() { return &FVert; }
  const TControlScrollBar* VertScrollBar() const { return &FVert; }
  // Breadth of the platform's scroll bars, pixels: the vertical bar's width
  // and the horizontal bar's height (17 before the application is made).
  static int32_t ScrollBarWidth();
  // The client area less the bars that show.
  TRect ClientRect() const override;
  void DisableAutoRange();
  void EnableAutoRange();
  // Takes both ranges again from the children.
  void UpdateRange();
  // Moves every child by DeltaX, DeltaY pixels (negative: left, up).
  void ScrollBy(int32_t DeltaX, int32_t DeltaY);
  // Scrolls so that AControl (inside the box, at any depth) lies inside
  // the client area.
  void ScrollInView(TControl* AControl);

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The border width inside the frame, kept for layouts that count it with
  // the control's bevels (Controls.h), as the chart gallery does; this box
  // neither draws it nor insets its client area by it.
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value) { FBorderWidth = Value > 0 ? Value : 0; }

protected:
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos) override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  QWidget* ClientWidget() override;
  void CreateWnd() override;
  void Resize() override;

private:
  friend class TControlScrollBar;
  // Which bars show: each takes the other's breadth from the client extent
  // it is measured against.
  TScrollBarsShown BarsShown() const;
  // The client extent along Bar, the other bar taken off when it shows.
  int32_t ClientExtent(const TControlScrollBar& Bar) const;
  void ApplyBars();

  TControlScrollBar FHorz;
  TControlScrollBar FVert;
  int32_t FAutoRangeLock = 0;
  TBorderStyle FBorderStyle = bsSingle;
  int32_t FBorderWidth = 0;
  bool FApplying = false;
};
