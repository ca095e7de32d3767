#pragma once
// Forms: the program's windows. A form is a windowed control without a
// parent that shows as a window of its own, or, with FormStyle fsMDIChild,
// as a window inside the MDI area of the program's MDI frame (the form
// whose FormStyle is fsMDIForm).
//
// Life of a form:
//   construction   the derived constructor makes the controls and sets the
//                  properties (there is no OnCreate: that code lives in the
//                  constructor). A form starts hidden, MDI children too.
//   Show()         makes the window and shows it (OnShow, then OnActivate
//                  when it becomes the active window).
//   ShowModal()    shows it, disables the other windows and runs the message
//                  loop until ModalResult is set (a button with a
//                  ModalResult, Close, or the code); then the form closes as
//                  Close would (OnCloseQuery, OnClose with caHide) and the
//                  result is returned. A close refused by OnCloseQuery or
//                  caNone keeps it open.
//   Close()        asks OnCloseQuery, then OnClose with the default action
//                  (caHide; caMinimize for an MDI child): caHide hides,
//                  caMinimize minimises, caFree frees the form later (from
//                  the message loop, as Release), caNone does nothing. The
//                  window system's close button calls Close.
//   Release()      frees the form once the current event has been handled.
//
// Bounds: Left, Top, Width and Height of a window form are its client
// window's (the window system's frame is not counted); of an MDI child, its
// frame inside the MDI area. ClientRect is the area below the main menu.
//
// Scrolling (AutoScroll, off unless set): controls that reach beyond the
// client area are scrolled into reach with scroll bars at the right and the
// bottom, the bars taking their breadth from the client area; controls
// aligned to a side or the client area stay where their alignment puts
// them. A control that takes the focus is scrolled into sight.
//
// Not made: OnCreate and OnDestroy (constructor and destructor), Anchors,
// form streaming from resources,
// docking, the MDI window menu (WindowMenu), icons and OnPaint of the form.
#include "platform/Controls.h"
#include "platform/ModalResult.h"
#include "platform/ScrollBox.h"

#include <functional>

class TMainMenu;

enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = uint8_t; // a set of TBorderIcon bits
constexpr TBorderIcons BorderIconBit(TBorderIcon I) { return static_cast<TBorderIcons>(1u << I); }
constexpr TBorderIcons DefaultBorderIcons =
    BorderIconBit(biSystemMenu) | BorderIconBit(biMinimize) | BorderIconBit(biMaximize);
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
enum TTileMode : uint8_t { tbHorizontal, tbVertical };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  // Frees its components first: they may reach back into the form.
  ~TCustomForm() override;
  String ClassName() const override;

  // ---- Kind of window (set before the form is first shown) ----
  TFormStyle FormStyle() const { return FFormStyle; }
  // An MDI child needs a live MDI frame when its window is made: else
  // EInvalidOperation "Cannot create form. No MDI forms are currently
  // active". Changing the style of a form with a window makes it again.
  void SetFormStyle(TFormStyle Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // The buttons of the title bar: the system menu (with the close button),
  // minimize, maximize (a dialog border has neither of these two) and
  // help. Every one but help by default.
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  // Where the window first appears: its Left and Top (poDesigned, the
  // default positions), or centred on the screen (the centre positions).
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  // Whether what the form holds takes the resolution of the monitor the
  // form is on (true, the default) or the screen's.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  // The resolution the form's sizes and fonts are made for (the screen's,
  // 96, unless set); ScaleBy does not change it.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t Value) { FPixelsPerInch = Value; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState Value);
  // Where the window goes when it is restored: its bounds while it is
  // normal or not shown, else those it had when it was last normal (Left,
  // Top, Width and Height give the maximised or minimised window then). An
  // MDI child given bounds while maximised or minimised stays so, and takes
  // them when restored.
  TRect RestoredBounds() const;

  // ---- Showing and closing ----
  void SetVisible(bool Value) override;
  void Show();
  void Hide() { SetVisible(false); }
  void Close();
  // OnCloseQuery's answer (true without handler); an MDI frame asks its
  // children first.
  virtual bool CloseQuery();
  void Release();
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value);
  // The window is the active one (an MDI child: the active child of its
  // frame).
  bool Active() const;

  // ---- Focus and keys ----
  // The control that has (or gets, when the form is activated) the focus;
  // nullptr for none. Setting it focuses it when the form is shown.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  // The form's key handlers run before the focused control's.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }

  // The main menu shown at the top of the window; not owned.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);

  // ---- MDI frame ----
  // The MDI children, the active one first, then back to front.
  int32_t MDIChildCount() const;
  TCustomForm* MDIChildren(int32_t Index) const;
  TCustomForm* ActiveMDIChild() const;
  void Tile();
  void Cascade();
  // Where a new child of Width x Height opened at the frame's default place
  // goes: the first step of a cascade from the area's top-left, down and to
  // the right by one caption height per step (each earlier caption stays in
  // sight), on which no other child's top-left stands. Only steps that keep
  // the child inside the area count; when all are taken the steps are used
  // again in turn. Child, when given, is not counted as another. (0, 0) for
  // a form that is no MDI frame.
  TPoint NextChildPlace(const TCustomForm* Child, int32_t Width, int32_t Height) const;
  void ArrangeIcons();
  void Next();
  void Previous();
  TTileMode TileMode() const { return FTileMode; }
  void SetTileMode(TTileMode Value) { FTileMode = Value; }
  // The widget of the MDI area (a QMdiArea); nullptr for other forms.
  QWidget* ClientHandle() const;

  // A form written as the root holds, besides its controls, the components
  // it owns that have no parent (timers, dialogs, editor components): those
  // come first, so the controls' references to them read back. A control
  // owned by the form is written through its parent only.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TRect ClientRect() const override;
  bool CanFocus() const override;
  void SetFocus() override;

  // ---- Scrolling ----
  bool AutoScroll() const;
  void SetAutoScroll(bool Value);
  // How far the controls are scrolled, pixels right and down.
  TPoint ScrollPosition() const;
  // Clamped to what there is to scroll.
  void SetScrollPosition(const TPoint& Value);
  // Which bars show now.
  TScrollBarsShown ScrollBars() const;
  // Scrolls so that AControl, a control anywhere on the form, lies in sight
  // (its top-left first when it is larger than the client area).
  void ScrollInView(TControl* AControl);

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  // Return or Escape on a control that does not want it: the form clicks
  // its default or cancel button; true when one took it.
  virtual bool DialogKey(uint16_t Key, TShiftState Shift);

  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  QWidget* ClientWidget() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Resize() override;
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos) override;
  void ChildPlaced(TControl* AControl) override;
  void ApplyBounds() override;
  void ApplyVisible() override;
  void WidgetGeometryChanged() override;
  bool WidgetEvent(QObject* Watched, QEvent* Event) override;
  void TextChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TControl;
  friend class TWinControl;
  friend struct TControlBridge;
  struct Impl;
  // The focus moved to AControl (nullptr: out of the form).
  void ControlFocused(TWinControl* AControl);
  void ControlRemoved(TControl* AControl);
  void CloseModal();
  void ApplyWindowFlags();
  // A window form maximised, also where no window manager does it.
  void ShowMaximized();
  void MenuChanged();
  int32_t MenuHeight() const;
  void SetActive(bool Value);
  // The client area with no scroll bar taken off.
  TRect FullClientRect() const;

  std::unique_ptr<Impl> F;
  TWinControl* FActiveControl = nullptr;
  TMainMenu* FMenu = nullptr;
  TFormStyle FFormStyle = fsNormal;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = DefaultBorderIcons;
  TPosition FPosition = poDesigned;
  bool FScaled = true;
  int32_t FPixelsPerInch;
  TWindowState FWindowState = wsNormal;
  TTileMode FTileMode = tbHorizontal;
  TModalResult FModalResult = mrNone;
  bool FKeyPreview = false;
  bool FActive = false;
  bool FShown = false;
};

class TForm : public TCustomForm {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  String ClassName() const override;
};

// The form a control lies on; nullptr when none.
TCustomForm* GetParentForm(const TControl* Control);

// The screen: the forms that exist and the cursor over all of them.
class TScreen : public TComponent {
public:
  TScreen();
  ~TScreen() override;
  String ClassName() const override;

  int32_t FormCount() const { return static_cast<int32_t>(FForms.size()); }
  TCustomForm* Forms(int32_t Index) const;
  // The form of the active window; nullptr when none of ours is active.
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  // crDefault lets each control show its own cursor; any other shows
  // everywhere (crHourGlass while the program is busy).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  int32_t Width() const;
  int32_t Height() const;
  // The rectangle that holds every monitor, in desktop pixels.
  TRect DesktopRect() const;
  // The room windows have on the screen: its size less the desktop's own
  // panels.
  int32_t WorkAreaWidth() const;
  int32_t WorkAreaHeight() const;
  // The height of a button in a window's title bar, as the style draws it.
  int32_t CaptionButtonHeight() const;

private:
  friend class TCustomForm;
  friend TCustomForm* ApplicationMainForm();
  std::vector<TCustomForm*> FForms;
  TCursor FCursor = crDefault;
};

extern TScreen* const Screen;

// The program's main form: the first of the forms that exist that the
// application owns (the first form the program makes for its life);
// nullptr without one.
TCustomForm* ApplicationMainForm();
