#pragma once
// The control classes: everything on screen is a TControl, a component with
// a Parent, bounds, colour, font and the handlers of the user's input. Each
// control stands over one Qt widget, its handle, made on first need (see
// "Handles"); its state lives in the control, so that a control never shown
// (a chart drawn for export) needs no widget at all.
//
//   TControl          no focus, no children (labels, graphic controls)
//   TGraphicControl   a TControl that paints itself through Canvas
//   TWinControl       takes the focus and the keys, holds child controls
//   TCustomControl    a TWinControl that paints itself through Canvas
//
// Forms are in Forms.h, the panel in ExtCtrls.h, the standard edit, combo
// box, check box, button and label in StdCtrls.h, menus in Menus.h, actions
// in ActnList.h; the key codes and the shift state in VirtualKeys.h.
//
// ---- Handlers ---------------------------------------------------------------
// Each input reaches a protected virtual method; the base method fires the
// event of the same name (MouseDown fires OnMouseDown, ...). An override
// chooses the order: call the base first to let the event run before its own
// work, or last. Handlers run on the main thread; an exception escaping one
// goes to HandleApplicationException and the input is dropped.
//
// Mouse (client coordinates; Shift holds the keys and the buttons held):
//   press    MouseDown(Button, Shift, X, Y). The control keeps the mouse
//            until the last button is released (MouseCapture is true), so
//            moves and the release come to it also outside its bounds.
//   move     MouseMove(Shift, X, Y), with or without buttons held.
//   release  left button, inside ClientRect, after a press on this control
//            (csClickEvents): Click() first; then MouseUp(Button, Shift, X, Y)
//            whose Shift no longer holds the released button.
//   double   a double click arrives as press, release (Click), then
//            DblClick() and MouseDown(Button, Shift | ssDouble, X, Y) for the
//            second press (without csDoubleClicks: a plain MouseDown), then
//            the second release with MouseUp but without Click.
//   wheel    DoMouseWheel(Shift, WheelDelta, MousePos): WheelDelta is 120 per
//            notch (positive away from the user), MousePos in SCREEN
//            coordinates. The base fires OnMouseWheel; unless a handler set
//            Handled it adds the delta up and calls DoMouseWheelDown or
//            DoMouseWheelUp (OnMouseWheelDown, OnMouseWheelUp) once per full
//            notch. False (nobody handled it) passes the step to the Parent.
//   enter    MouseEnter() / MouseLeave() when the pointer comes onto the
//            control or leaves it (not when it moves onto a child control).
//   Native controls (edit, combo box, button, check box) do their own work
//   for a press or release first, then the handlers run.
//
// Keys (TWinControl; the focused control gets them):
//   KeyDown(Key, Shift)   Key is a virtual-key code (VirtualKeys.h). A handler
//            that sets Key to 0 swallows the key: the control's own reaction
//            to it (a native edit moving its caret) does not happen. Held
//            down, the key repeats KeyDown (KeyIsRepeat() is true then).
//   KeyPress(Key)         the character the key types, after KeyDown, also
//            when KeyDown swallowed the key (as the platform's character
//            message is made before the key is handled). A handler that sets
//            Key to 0 swallows the character, one that changes it types the
//            new one. Return gives 13, Escape 27, Back 8, Tab 9, Ctrl+Return
//            10, Ctrl+Back 127, Ctrl+A .. Ctrl+Z 1 .. 26, Ctrl+[ 27, Ctrl+\ 28,
//            Ctrl+] 29. Alt with a key, Delete, the arrows and the function
//            keys type no character.
//   KeyUp(Key, Shift)     when the key is released (once, not per repeat).
//   When the form's KeyPreview is on, the form's KeyDown, KeyPress and KeyUp
//   run first and may swallow the key before the control sees it.
//   Tab and Shift+Tab move the focus to the next or previous control unless
//   the control wants them (WMGetDlgCode has DLGC_WANTTAB or
//   DLGC_WANTALLKEYS): then they come to KeyDown as VK_TAB. Return and Escape
//   click the form's default or cancel button (a focused button for Return)
//   unless the control wants all keys; when no such button is there they come
//   to KeyDown. Arrow keys always come to the control (the platform's dialog
//   navigation by arrows is not made).
//
// Focus: DoEnter() when the control becomes its form's active control,
//   DoExit() when another control of the form becomes it; switching to
//   another window and back fires neither. OnEnter / OnExit.
// Size: after every change of Width or Height, made by SetBounds or by the
//   user resizing the window, the control is invalidated whole (its own
//   Invalidate runs), the aligned child controls are placed again, and
//   Resize() (OnResize) runs.
// Paint (TCustomControl, TGraphicControl): Paint() with Canvas drawing on the
//   control; the base fires OnPaint. Before it the background is filled
//   with Color, unless the control style holds csOpaque. Canvas draws only
//   during Paint: outside it, it has no device and draws nothing.
//
// ---- Handles ------------------------------------------------------------------
// The widget is made by Handle(), or when the control gets a Parent that has
// one, or when its Parent's is made; HandleAllocated() says whether it is
// there. A control without Parent (other than a form) never shows on screen.
//
// ---- Size, direction, tab order, dragging ------------------------------------------
// Anchors: a control that is not aligned keeps its distance to the sides of
//   its parent's client area it is anchored to whenever the parent changes
//   size: anchored right (bottom) only, it moves with that side; anchored on
//   both opposite sides, it stretches; on neither, it keeps its place. The
//   distances are taken when the control is placed, given a parent or new
//   anchors.
// Every size the control is given (SetBounds, alignment, anchors, the user
//   resizing a form) first goes to CanResize (OnCanResize), which may change
//   it or refuse it (then the control keeps its bounds), then Constraints
//   limit it, after OnConstrainedResize may change those limits for it. A form tells the window manager its limits.
// BiDiMode: the reading order; ParentBiDiMode (on by default) takes the
//   parent's. Read right to left (UseRightToLeftReading), the widget's
//   layout direction turns.
// TabOrder: a windowed control's place in its parent's tab order (the order
//   Tab moves the focus in); a new control goes last.
// Drag and drop between controls: a drag (BeginDrag, DragMode) shows
//   DragCursor over a control that accepts the drop, else crNoDrop. The
//   control under the pointer is asked by DragOver (OnDragOver; accepted when
//   a handler is set, unless it says no), a drop goes to DragDrop
//   (OnDragDrop). DragKind dkDock makes the drag dock the control instead
//   (OnStartDock, OnEndDock): dropped on a windowed control whose DockSite
//   is on, it becomes that control's child at the drop point. The site is
//   asked as the drag comes onto it (OnGetSiteInfo) and over every move
//   (OnDockOver), the site the control leaves before it goes (OnUnDock),
//   and the new site is told once the control is in (OnDockDrop).
// Context menu: a right click (on the release) or the menu key asks
//   OnContextPopup of the control, then of its parents, until a handler
//   takes it; else the first PopupMenu up the parents opens.
// Gestures: the widget takes the touch gestures Touch names; each comes to
//   OnGesture.
//
// ---- What the stand-in does not do ---------------------------------------------
// No window messages (Perform, WndProc), no dock manager (docked controls
// keep the place they were dropped at, and a control dropped outside any
// dock site stays where it was: there are no floating dock windows), no
// arrow-key dialog navigation, no hint window of its own (Hint shows as Qt's
// tool tip). The wheel goes to the control under the pointer, not to the focused one.
#include "platform/BiDiMode.h"
#include "platform/Component.h"
#include "platform/GraphicsTypes.h"
#include "platform/VirtualKeys.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QObject;
class QPointF;
class QWidget;
class TCanvas;
class TFont;
class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;
struct TControlBridge;

// ---- Types of the control properties ---------------------------------------------

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// The sides of its parent a control keeps its distance to; a set of bits.
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = uint8_t;
constexpr TAnchors AnchorBit(TAnchorKind K) { return static_cast<TAnchors>(1u << K); }
// Where a dragged object stands against a control it moves over.
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
// dmAutomatic: a left press on the control starts dragging it.
enum TDragMode : uint8_t { dmManual, dmAutomatic };
// What a drag of the control does: drag it onto another control, or dock it.
enum TDragKind : uint8_t { dkDrag, dkDock };

// The bevel a windowed control may show inside its border: none, or edges
// of the kind tiled, soft or flat; on which edges (a set of bits).
enum TBevelKind : uint8_t { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge : uint8_t { beLeft, beTop, beRight, beBottom };
using TBevelEdges = uint8_t;
constexpr TBevelEdges BevelEdgeBit(TBevelEdge E) { return static_cast<TBevelEdges>(1u << E); }
constexpr TBevelEdges AllBevelEdges = 0x0F;
// How a control meets the window system's input method (the composition
// of characters that no key types alone).
enum TImeMode : uint8_t {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};

// Which scroll bars a scrolling control (a grid, a memo) shows.
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// Border of a form; controls with a border take bsNone or bsSingle.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// Cursor numbers as the framework has them; negative numbers are the
// standard shapes, 0 the control's default.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

// Control style: which standard behaviours the control has. Bit n is member
// n of the framework's set.
using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 1u << 0; // other controls may be its children
constexpr TControlStyle csCaptureMouse = 1u << 1;    // keeps the mouse while a button is held
constexpr TControlStyle csClickEvents = 1u << 3;     // a left press and release inside make Click
constexpr TControlStyle csSetCaption = 1u << 5;      // the caption follows the name while they are equal
constexpr TControlStyle csOpaque = 1u << 6;          // Paint covers everything: no background fill first
constexpr TControlStyle csDoubleClicks = 1u << 7;    // a double click makes DblClick
constexpr TControlStyle csNoStdEvents = 1u << 12;    // mouse and key events are not fired
constexpr TControlStyle csParentBackground = 1u << 18;

// The answer of WMGetDlgCode: which keys a control wants for itself instead
// of the form's navigation.
constexpr uint32_t DLGC_WANTARROWS = 0x0001;
constexpr uint32_t DLGC_WANTTAB = 0x0002;
constexpr uint32_t DLGC_WANTALLKEYS = 0x0004;
constexpr uint32_t DLGC_WANTCHARS = 0x0080;

// ---- Events -------------------------------------------------------------------------

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
// Target: the control the drag was dropped on (nullptr when none took it);
// X, Y in its client coordinates.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int32_t X, int32_t Y)>;

// Can the control take NewWidth x NewHeight? A handler may change the size or
// clear Resize to refuse it.
using TCanResizeEvent = std::function<void(TObject* Sender, int32_t& NewWidth, int32_t& NewHeight, bool& Resize)>;
// The limits about to be applied to a new size (0: none); a handler may
// change them for this size alone.
using TConstrainedResizeEvent =
    std::function<void(TObject* Sender, int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth, int32_t& MaxHeight)>;
// Source: the control being dragged (nullptr for a drag from another
// program); X, Y in the client coordinates of Sender.
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y)>;
// The user asked for the control's context menu (a right click, the menu
// key). MousePos: the click in Sender's client coordinates, (-1, -1) when
// asked from the keyboard. A handler that sets Handled keeps the popup menu
// shut (and the request from going on to the parents).
using TContextPopupEvent = std::function<void(TObject* Sender, const TPoint& MousePos, bool& Handled)>;

// Docking (DragKind dkDock). Source and Client: the control being docked.
// A dock site is asked, when such a drag comes onto it, whether it takes the
// control (InfluenceRect: the screen area it takes it in, its own bounds by
// default; MousePos in screen coordinates), then over every move whether a
// drop here is fine (X, Y in its client coordinates), and is told of the
// drop after the control went in. The site a control leaves is asked first
// whether it may go (NewTarget: the site it goes to).
using TGetSiteInfoEvent = std::function<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect,
                                             const TPoint& MousePos, bool& CanDock)>;
using TDockOverEvent =
    std::function<void(TObject* Sender, TControl* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)>;
using TDockDropEvent = std::function<void(TObject* Sender, TControl* Source, int32_t X, int32_t Y)>;
using TUnDockEvent = std::function<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;

// ---- TSizeConstraints -----------------------------------------------------------------

// The smallest and largest size a control may take; 0 is no limit. A
// minimum above the maximum raises the maximum to it, a maximum below the
// minimum lowers the minimum.
class TSizeConstraints : public TPersistent {
public:
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  int32_t MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int32_t Value);
  int32_t MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int32_t Value);
  int32_t MinHeight() const { return FMinHeight; }
  void SetMinHeight(int32_t Value);
  int32_t MinWidth() const { return FMinWidth; }
  void SetMinWidth(int32_t Value);
  // Brings Width and Height within the limits.
  void Constrain(int32_t& Width, int32_t& Height) const;
  // The same within the limits given (0: none).
  static void Constrain(int32_t& Width, int32_t& Height, int32_t MinWidth, int32_t MinHeight, int32_t MaxWidth,
                        int32_t MaxHeight);

  // After any limit changed.
  TNotifyEvent OnChange;

private:
  void Changed();
  int32_t FMaxHeight = 0;
  int32_t FMaxWidth = 0;
  int32_t FMinHeight = 0;
  int32_t FMinWidth = 0;
};

// ---- Gestures ----------------------------------------------------------------------

// The touch gestures a control takes (TTouchManager::InteractiveGestures):
// a two-finger pinch zooms and turns, a drag pans, two fingers landing and
// lifting together tap, and a second finger tapping while the first is held
// makes press-and-tap. A tap is reported once, to the control under the
// fingers and then to its parents until one handles it, each only if its
// Touch names the gesture.
enum TInteractiveGesture : uint8_t { igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap };
using TInteractiveGestures = uint8_t;
constexpr TInteractiveGestures GestureBit(TInteractiveGesture G) { return static_cast<TInteractiveGestures>(1u << G); }
// Which gesture a TGestureEventInfo reports.
enum TGestureID : uint8_t { igiZoom, igiPan, igiRotate, igiTwoFingerTap, igiPressAndTap };
// gfBegin: the gesture's first report; gfEnd: its last (also when it is
// cancelled). A tap has one report, with both.
enum TInteractiveGestureFlag : uint8_t { gfBegin, gfInertia, gfEnd };
using TInteractiveGestureFlags = uint8_t;
struct TGestureEventInfo {
  TGestureID GestureID = igiPan;
  // Client coordinates: the pinch's centre, the pan's point, the point
  // between a two-finger tap's fingers, press-and-tap's held finger.
  TPoint Location;
  TInteractiveGestureFlags Flags = 0;
  // Zoom: the distance between the fingers in percent of what it was when
  // the gesture began (their first move; 100: no change); pan: how far the
  // point moved since the gesture began, in pixels; a tap: how far apart
  // its two fingers were, in pixels.
  int32_t Distance = 0;
  // Rotate: the turn since the gesture began, in radians.
  double Angle = 0;
};
using TGestureEvent = std::function<void(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;

// The control's touch settings (TControl::Touch).
class TTouchManager : public TPersistent {
public:
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  // igPan and igPressAndTap unless set.
  TInteractiveGestures InteractiveGestures() const { return FInteractiveGestures; }
  void SetInteractiveGestures(TInteractiveGestures Value);
  // After InteractiveGestures changed.
  TNotifyEvent OnChange;

private:
  TInteractiveGestures FInteractiveGestures = GestureBit(igPan) | GestureBit(igPressAndTap);
};

// ---- TControl -----------------------------------------------------------------------

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  // Takes the control off its parent and frees its widget.
  ~TControl() override;
  String ClassName() const override;

  // ---- Place in the window tree ----
  TWinControl* Parent() const { return FParent; }
  // Moves the control into AParent's client area (nullptr: into none).
  // Raises EInvalidOperation when AParent is this control or one of its
  // children.
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const override;
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void SetName(const String& NewName) override;

  // ---- Bounds, in the parent's client coordinates ----
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t Value);
  void SetTop(int32_t Value);
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  // Moves and sizes in one step; negative sizes become 0. A size change runs
  // Resize; a change of an aligned control places its parent's aligned
  // controls again.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRect BoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  // (0, 0, ClientWidth, ClientHeight): the area the control draws in and
  // its children lie in.
  virtual TRect ClientRect() const;
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  // Sizes the control so that its client area gets the size asked.
  void SetClientWidth(int32_t Value);
  void SetClientHeight(int32_t Value);
  // Screen position of the client area's top-left corner; the control's
  // own position without a handle.
  TPoint ClientOrigin() const;
  TPoint ScreenToClient(const TPoint& P) const;
  TPoint ClientToScreen(const TPoint& P) const;
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  // Left and top unless set (see Anchors above).
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  // The limits of the control's size (see the top of this file); setting
  // copies. Changing them brings the control within them.
  TSizeConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value);

  // ---- Reading order ----
  // Setting BiDiMode turns ParentBiDiMode off.
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  // A BiDiMode taken from the parent is not the control's to store.
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }
  // As the system does it: under a locale written right to left, text is
  // read right to left in any mode but bdLeftToRight, and aligned from the
  // right in bdRightToLeft; under any other locale neither.
  bool UseRightToLeftReading() const;
  bool UseRightToLeftAlignment() const;

  // ---- Visibility and state ----
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible on screen: this control and all its parents visible, under a
  // shown form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value);
  void BringToFront();
  void SendToBack();

  // ---- Appearance ----
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // The parent's colour while ParentColor is on (at creation); setting
  // Color turns it off.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // The same for the colour: one taken from the parent is not stored. One
  // of the control's own always is, as a control read into a form starts
  // from its parent's colour, whatever its class declares.
  bool IsColorStored() const { return !FParentColor; }
  // The control's own font; changing it repaints. Setting copies.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  // The parent's font while ParentFont is on (at creation); changing Font
  // turns it off.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  // A font taken from the parent is not the control's to store: written,
  // it would read back as a font of its own and turn ParentFont off.
  bool IsFontStored() const { return !FParentFont; }
  // Caption and Text are the same text (the window text).
  String Caption() const { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() const { return GetText(); }
  void SetText(const String& Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // Hint: "short|long"; the short part shows as the tool tip while
  // ShowHint is on (ParentShowHint: the parent's ShowHint).
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  bool ShowHint() const;
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  // Opened at the pointer by a right click (or the context-menu key) when
  // set; not owned, cleared when it is freed.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  // The action the control follows (caption, enabled, visible, hint) and
  // executes on Click; not owned, cleared when it is freed.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* Value);

  // ---- Painting ----
  // Marks the control for painting at the next paint of the window.
  virtual void Invalidate();
  // Marks only R (client coordinates) for painting.
  void InvalidateRect(const TRect& R);
  // Paints what is marked now.
  void Update();
  // Invalidate, then Update.
  virtual void Repaint();
  void Refresh() { Repaint(); }

  // ---- Mouse ----
  // True while the control keeps the mouse: a button pressed on it is held,
  // or SetMouseCapture(true) took it.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // ---- Touch ----
  // The gestures the control takes; setting copies. OnGesture reports them.
  TTouchManager* Touch() const { return FTouch.get(); }
  void SetTouch(TTouchManager* Value);

  // ---- Dragging the control ----
  // With dmAutomatic a left press starts a drag at once, and the control
  // gets no MouseDown for it.
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  // Shown while the control is dragged over a control that accepts it
  // (crDrag by default).
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  // Drags the control: DoStartDrag, the platform's drag (the mouse carries
  // it until the button is released; controls under it get their drag
  // events), then DoEndDrag. Not Immediate: the drag starts once the mouse
  // has moved the platform's drag distance with the left button held, and
  // not at all when the button is released before. Nothing while a drag of
  // the control is on.
  void BeginDrag(bool Immediate);
  bool Dragging() const;

  // ---- Handle ----
  // The control's widget, made now when missing (with its parents').
  QWidget* Handle();
  bool HandleAllocated() const;
  // The widget when made, else nullptr (never makes it).
  QWidget* WidgetOrNull() const;
  // A wheel step offered by a child that does not hold the focus, before
  // the child takes it itself: whether this control took it.
  bool CMMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
  {
    return DoMouseWheel(Shift, WheelDelta, MousePos);
  }

  // ---- Events ----
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TContextPopupEvent OnContextPopup;
  TGestureEvent OnGesture;
  // A drag with DragKind dkDock begins and ends (instead of OnStartDrag and
  // OnEndDrag); Target is the dock site the control went into, or nullptr.
  TStartDragEvent OnStartDock;
  TEndDragEvent OnEndDock;

  // A drag over the control: whether a drop at (X, Y) would be taken. The
  // base accepts when OnDragOver is set, and lets the handler decide.
  virtual void DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept);
  // A drop the control accepted: fires OnDragDrop.
  virtual void DragDrop(TObject* Source, int32_t X, int32_t Y);

protected:
  // ---- Handlers (see the top of this file) ----
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // A drag of the control begins (fires OnStartDrag) and ends (fires
  // OnEndDrag); see TEndDragEvent for the arguments.
  virtual void DoStartDrag(TObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, int32_t X, int32_t Y);
  // The same for a docking drag (OnStartDock, OnEndDock).
  virtual void DoStartDock(TObject*& DragObject);
  virtual void DoEndDock(TObject* Target, int32_t X, int32_t Y);
  // The context menu was asked for (fires OnContextPopup); see
  // TContextPopupEvent.
  virtual void DoContextPopup(const TPoint& MousePos, bool& Handled);
  // A touch gesture the control takes (fires OnGesture); Handled keeps it
  // from the parent.
  virtual void DoGesture(const TGestureEventInfo& EventInfo, bool& Handled);
  // The way a single left press and its release come in, as the platform's
  // button messages: these run first. The base press marks the press as one
  // that may end in Click and calls MouseDown; the base release makes Click
  // (when marked and inside ClientRect) and calls MouseUp. A control that
  // must act before, instead of or after those overrides them and calls the
  // base at the point where the platform's own handling belongs. The second
  // press of a double click does not come here (DblClick, then MouseDown).
  virtual void WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y);
  virtual void WMLButtonUp(TShiftState Shift, int32_t X, int32_t Y);
  // A right press comes here first; the base calls MouseDown(mbRight, ...).
  virtual void WMRButtonDown(TShiftState Shift, int32_t X, int32_t Y);
  // The second press of a left double click (Shift holds ssDouble) comes
  // here first; the base makes DblClick (with csClickEvents) and then
  // MouseDown(mbLeft, Shift, X, Y).
  virtual void WMLButtonDblClk(TShiftState Shift, int32_t X, int32_t Y);
  virtual void Resize();
  // Asked with every new size (fires OnCanResize): false keeps the old one.
  virtual bool CanResize(int32_t& NewWidth, int32_t& NewHeight);
  // The Constraints' limits for a new size, as OnConstrainedResize leaves
  // them.
  virtual void ConstrainedResize(int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth, int32_t& MaxHeight);
  // The size CanResize and Constraints make of NewWidth x NewHeight: false
  // when it is refused.
  bool CheckNewSize(int32_t& NewWidth, int32_t& NewHeight);
  // Takes drags from other controls even without an OnDragOver handler
  // (the control's DragOver decides): for classes with drop targets of
  // their own.
  void SetDropTarget(bool Value);
  // Painting controls only (TCustomControl, TGraphicControl, and native
  // controls that asked for SetPaintsOverNative).
  virtual void Paint();

  // ---- Change notices (after the new value is stored) ----
  virtual void TextChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  virtual void CursorChanged();
  // The action changed one of its properties: take them over.
  virtual void ActionChange(TBasicAction* Sender);
  // The control's widget went to a screen of M logical pixels per inch
  // (or its screen changed to that) where its sizes were made for D. Only
  // the logical resolution counts: a device pixel ratio is the window
  // system's own scaling, which painting follows by itself. The base does
  // nothing (forms lay their children out); a control that keeps pixel
  // sizes of its own rescales them.
  virtual void ChangeScale(int32_t M, int32_t D, bool IsDpiChange);
  // BiDiMode changed (its own or the parent's it follows).
  virtual void BiDiModeChanged();

  void Notification(TComponent* AComponent, TOperation Operation) override;

  // ---- Text storage: native controls keep their text in the widget ----
  virtual String GetText() const;
  virtual void StoreText(const String& Value);

  // ---- The widget ----
  // Makes the control's widget inside ParentWidget (nullptr: none). The
  // base makes a plain widget; native controls make theirs.
  virtual QWidget* CreateWidget(QWidget* ParentWidget);
  // After the widget is made and the control's state given to it.
  virtual void CreateWnd();
  // Before the widget goes.
  virtual void DestroyWnd();
  // Makes the widget again, with the control's state, after what kind of
  // widget it needs has changed; nothing while it has none.
  void RecreateWnd();
  // Also routes the input of an inner part of the widget (the edit field of
  // a combo box) through this control's handlers.
  void WatchWidget(QWidget* Part);
  // The canvas Paint draws on; created on first use.
  TCanvas* Canvas();
  // Set by the painting classes: the control paints itself entirely.
  void SetPaintsItself(bool Value) { FPaintsItself = Value; }
  bool PaintsItself() const { return FPaintsItself; }
  // A native control whose Paint draws on top of the widget's own painting.
  void SetPaintsOverNative(bool Value) { FPaintsOverNative = Value; }
  // Paint into a buffer image that is then shown in one piece.
  bool FDoubleBuffered = false;

  // The form this control lies on (itself for a form); nullptr when none.
  TCustomForm* ParentForm() const;
  // A property stored in the control changed: give it to the widget.
  virtual void ApplyBounds();
  virtual void ApplyVisible();
  void ApplyFont();
  void ApplyColor();
  // The widget was moved or resized from outside (the user, the window
  // system): take its geometry over.
  virtual void WidgetGeometryChanged();
  // Width or Height changed: the whole control is invalidated (through
  // Invalidate, which a control with a picture of itself overrides), the
  // aligned children placed again, then Resize.
  void SizeChanged();
  // Every event of the control's widgets passes here first; true consumes
  // it. For the classes that need more of the widget than the handlers
  // above (forms: closing, showing, activation).
  virtual bool WidgetEvent(QObject* Watched, QEvent* Event);
  // Routes only the events of Other (a frame around the widget) through
  // WidgetEvent.
  void ObserveWidget(QWidget* Other);
  // The Qt colour roles the control's colour and its font colour fill; the
  // widget's window roles unless overridden.
  virtual void ApplyPalette(QWidget* W);

  // The parent changed one of the properties this control may take over.
  void ParentFontChanged();
  void ParentColorChanged();
  void ParentShowHintChanged();
  void ParentBiDiModeChanged();

  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;

private:
  friend struct TControlBridge;
  friend class TWinControl;
  friend class TCustomForm;
  struct Impl;
  void KeepAnchorDistances();
  void FollowAnchors();

  void CreateHandle();
  void DestroyHandle();
  void FontChange(TObject* Sender);
  void ApplyCursor();
  void ApplyHint();
  void ApplyEnabled();
  void ApplyLayoutDirection();
  void RequestAlign();
  void RunDrag();
  void ConstraintsChanged();
  // Whether Target is this control or lies inside it (no dock there).
  bool ContainsDockTarget(const TWinControl* Target) const;
  // A drag of the window system over the widget, as DragOver and DragDrop.
  bool DragEventArrived(QEvent* Event);
  // Asks the widget for the gestures Touch names.
  void ApplyGestures();
  // A gesture of Qt's for the widget: DoGesture; whether it was handled.
  bool GestureArrived(QEvent* Event);
  // A tap made on the widget: reported to this control and then its
  // parents, each that Touch names it for, until one handles it.
  void TapArrived(TGestureID ID, const QPointF& ScreenAt, double Spread);

  std::unique_ptr<Impl> D;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TSizeConstraints> FConstraints;
  std::unique_ptr<TTouchManager> FTouch;
  TWinControl* FParent = nullptr;
  TPopupMenu* FPopupMenu = nullptr;
  TBasicAction* FAction = nullptr;
  String FText;
  String FHint;
  TColor FColor = clWindow;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TCursor FCursor = crDefault;
  TAlign FAlign = alNone;
  TAnchors FAnchors = AnchorBit(akLeft) | AnchorBit(akTop);
  // The bounds and the parent's client size the anchors count from.
  TRect FAnchorBounds;
  TPoint FAnchorParentSize;
  bool FAnchoring = false;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TCursor FDragCursor = crDrag;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  bool FDropTarget = false;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FPaintsItself = false;
  bool FPaintsOverNative = false;
  bool FSettingFont = false;
};

// ---- TWinControl ----------------------------------------------------------------

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  // Frees the child controls first, then the widget.
  ~TWinControl() override;
  String ClassName() const override;

  // The child controls, in the order they were put in.
  int32_t ControlCount() const { return static_cast<int32_t>(FControls.size()); }
  // Raises EListError for an index outside 0..ControlCount()-1.
  TControl* Controls(int32_t Index) const;
  // Whether AControl is this control or lies inside it.
  bool ContainsControl(const TControl* AControl) const;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // ---- Focus ----
  // Makes this control the focused one of its form. Raises
  // EInvalidOperation "Cannot focus a disabled or invisible window" when it
  // cannot take the focus.
  virtual void SetFocus();
  bool Focused() const;
  // Visible and enabled, and so are all its parents up to the form.
  virtual bool CanFocus() const;
  // The control is in the tab order (Tab reaches it).
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // The place in the parent's tab order, from 0; -1 without a parent.
  // Setting moves the control there (a value past the end: last) and the
  // others up or down.
  int32_t TabOrder() const;
  void SetTabOrder(int32_t Value);
  // A tab order read with a form is taken once every sibling is there.
  void Loaded() override;
  // Controls dragged with DragKind dkDock may be dropped onto it to become
  // its children.
  bool DockSite() const { return FDockSite; }
  void SetDockSite(bool Value);
  // Kept for the forms that set it: the stand-in has no dock manager.
  bool UseDockManager() const { return FUseDockManager; }
  void SetUseDockManager(bool Value) { FUseDockManager = Value; }
  // See TGetSiteInfoEvent and its neighbours.
  TGetSiteInfoEvent OnGetSiteInfo;
  TDockOverEvent OnDockOver;
  TDockDropEvent OnDockDrop;
  TUnDockEvent OnUnDock;

  // ---- The window's edge ----
  // Ctl3D: a control that draws a border of its own draws it sunken, in
  // three dimensions; off, a flat frame. With ParentCtl3D (on until Ctl3D
  // is set) the control takes its parent's Ctl3D, at once and whenever it
  // changes; setting Ctl3D turns ParentCtl3D off.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  // A form file holds Ctl3D only where it is the control's own.
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  // The bevel inside the border: none with bkNone; otherwise an outer and
  // an inner edge (each BevelWidth pixels, bvNone leaving it out) on the
  // edges BevelEdges. Controls that draw their own frame read them.
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges Value);
  // At least 1.
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t Value);
  // The pixels the bevel takes on each side (as Left, Top, Right, Bottom):
  // on an edge of BevelEdges, BevelWidth for each cut that is not bvNone;
  // nothing anywhere with bkNone.
  TRect BevelExtent() const;
  // Draws the bevel just inside R (outer cut first, then the inner one,
  // each lit from the top left as its TBevelCut says: bkSoft exchanges the
  // two cuts' top-left shades, bkFlat draws the outer cut in the button
  // shadow and the inner in the button face) and leaves R inside it.
  void PaintBevel(TCanvas* Canvas, TRect& R) const;
  // ---- Input method ----
  // imDisable: the window system's input method does not reach the
  // control; every other mode leaves it as the window system has it.
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value);
  // The input method the control asks for by name: kept for the forms
  // that set it; the window system chooses its input method alone.
  const String& ImeName() const { return FImeName; }
  void SetImeName(const String& Value) { FImeName = Value; }

  // Paint through a buffer (no effect on flicker here: the window system
  // buffers every paint already), so that Canvas can read back its pixels.
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }

  // ---- Mirrored layout ----
  // The layout of a window laid out right to left: the control keeps
  // counting x from the left of its client area, and the platform turns it
  // about the client width on the screen: its Canvas paints mirrored
  // (MapMode.h: SetCanvasMirrored), the mouse positions, ClientToScreen,
  // ScreenToClient and InvalidateRect are turned, and so are the places of
  // its child controls. Off by default.
  bool MirroredLayout() const { return FMirroredLayout; }
  void SetMirroredLayout(bool Value);
  // The width x is turned about: the client widget's width.
  int32_t MirrorWidth();
  // A point's x turned about the client width (either way).
  int32_t MirrorX(int32_t X) { return FMirroredLayout ? MirrorWidth() - 1 - X : X; }

  // ---- Alignment ----
  // Places the aligned child controls (alTop, alBottom, alLeft, alRight,
  // then alClient, each group in the order of its position; at equal
  // positions the control whose bounds or Align changed goes first) in the
  // client area as AdjustClientRect leaves it.
  void Realign();
  void DisableAlign();
  void EnableAlign();
  // Scales the control by M / D as a form made for D pixels per inch is
  // scaled to M: its size (a form's client size; the control keeps its
  // place), the font it does not take from its parent, and every control
  // on it, their places too; then each is told by ChangeScale(M, D, false)
  // so that pixel sizes of its own follow. Nothing for M == D or D <= 0.
  // Alignment waits until everything is scaled, so aligned and anchored
  // controls are placed once, in the new sizes.
  void ScaleBy(int32_t M, int32_t D);

  // Types Ch into the control as if its key had been pressed: WMChar, then
  // the native control's own typing (Backspace also goes through WMKeyDown
  // as VK_BACK). PostChar does the same once the events waiting now are
  // handled (the framework's posted character message). Nothing without a
  // handle.
  void PerformChar(char16_t Ch);
  void PostChar(char16_t Ch);

  // ---- Events ----
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The control a widget is the handle of (or an inner part of); nullptr
  // for a widget of no control.
  static TWinControl* FindControl(QWidget* Widget);

protected:
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  // The way a key comes in, as the platform's key messages: these run first
  // and the base versions call KeyDown, KeyPress and KeyUp. A control that
  // must act before or instead of its handlers (and their events) overrides
  // them. Shift is the state of the shift keys when the key came; a Key set
  // to 0 is swallowed as in the handlers.
  virtual void WMKeyDown(uint16_t& Key, TShiftState Shift);
  virtual void WMChar(char16_t& Key, TShiftState Shift);
  virtual void WMKeyUp(uint16_t& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();
  // The focus leaves the control for another control of its form: DoExit.
  // A masked edit checks its text first.
  virtual void CMExit();
  // Docking onto this site (see TGetSiteInfoEvent): each fires its event.
  // GetSiteInfo starts with CanDock true and the site's screen bounds;
  // DockOver with Accept true; DoUnDock with Allow true.
  virtual void GetSiteInfo(TControl* Client, TRect& InfluenceRect, const TPoint& MousePos, bool& CanDock);
  virtual void DockOver(TControl* Source, int32_t X, int32_t Y, TDragState State, bool& Accept);
  virtual void DockDrop(TControl* Source, int32_t X, int32_t Y);
  virtual bool DoUnDock(TWinControl* NewTarget, TControl* Client);
  // The keys the control wants for itself (DLGC_ flags); none by default.
  virtual uint32_t WMGetDlgCode();
  // One key the control keeps from the form's navigation (Tab, Return,
  // Escape) without wanting all keys; none by default.
  virtual bool CMWantSpecialKey(uint16_t Key);
  // During KeyDown and KeyUp: the key is a repeat of a held key, or comes
  // from the numeric keypad.
  bool KeyIsRepeat() const;
  bool KeyFromKeypad() const;

  // The client area the aligned children share; a panel leaves its border
  // out.
  virtual void AdjustClientRect(TRect& Rect);
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // The widget child controls are put into (the control's own by default).
  virtual QWidget* ClientWidget();
  void CreateWnd() override;
  void DestroyWnd() override;
  void FontChanged() override;
  void ColorChanged() override;
  // The children that follow the parent's BiDiMode follow.
  void BiDiModeChanged() override;
  // Ctl3D changed (set, or taken from the parent): the children with
  // ParentCtl3D follow; a control with a border of its own redraws it.
  virtual void Ctl3DChanged();
  // One of the bevel settings changed.
  virtual void BevelChanged() {}
  // Puts ImeMode on the widget; WidgetChose after the widget made a new
  // choice of its own (a native edit's read-only switch does).
  void ApplyImeMode(bool WidgetChose = false);
  // A child came, went, moved or was resized (a control that scrolls its
  // children takes its range again).
  virtual void ChildPlaced(TControl* AControl);

private:
  friend class TControl;
  friend struct TControlBridge;
  friend class TCustomForm;
  // Takes the parent's Ctl3D while ParentCtl3D is on.
  void ParentCtl3DChanged();
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  void ShowHintChanged();
  void ApplyFocusPolicy();
  void AlignControl(TControl* AControl);
  // Gives Qt's tab chain the order of FTabList.
  void ApplyTabOrder();

  std::vector<TControl*> FControls;
  // The windowed children in tab order.
  std::vector<TWinControl*> FTabList;
  int32_t FLoadedTabOrder = -1;
  // A child's TabOrder was set: Qt's chain follows FTabList from then on.
  bool FTabOrderSet = false;
  bool FDockSite = false;
  bool FUseDockManager = false;
  int32_t FAlignLevel = 0;
  bool FTabStop = false;
  bool FMirroredLayout = false;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  TBevelKind FBevelKind = bkNone;
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  TBevelEdges FBevelEdges = AllBevelEdges;
  int32_t FBevelWidth = 1;
  TImeMode FImeMode = imDontCare;
  String FImeName;

protected:
  // The client area changed size: the children of a mirrored layout stand
  // anew from its right edge.
  void ClientResized();
};

// ---- TCustomControl / TGraphicControl ---------------------------------------------

// A windowed control that paints itself: override Paint and draw on Canvas.
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  String ClassName() const override;

  using TControl::Canvas;
  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};

// A control without focus that paints itself on its parent.
class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  String ClassName() const override;

  using TControl::Canvas;
  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};

// ---- Helpers ----------------------------------------------------------------------

// Calls Event with Sender when one is set.
inline void FireNotify(const TNotifyEvent& Event, TObject* Sender)
{
  if (Event)
    Event(Sender);
}

// The part of a hint before the first '|', and the part after it (the whole
// hint when there is no '|').
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);
// The mouse pointer's screen position.
TPoint MouseCursorPos();
// The windowed control under a screen point (the innermost one), or null
// when the point is over no window of ours.
TWinControl* FindVCLWindow(const TPoint& Pos);
// The control that keeps the mouse (SetMouseCapture, or a button held on it)
// gives it back, as when a menu or a modal window opens: until then every
// click, in any window, would go to it.
void ReleaseMouseCapture();
