#include "platform/ControlBridge.h"
#include "platform/KeyState.h"
#include "platform/MapMode.h"

#include "platform/ActnList.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/ControlImpl.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/QtConvert.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <iterator>
#include <utility>

// ---------------------------------------------------------------------------
// Keys, modifiers and buttons

namespace {

struct TKeyRow {
  int QtKey;
  uint16_t Vk;
};

// Keys whose code does not depend on the keypad. Where two Qt keys share a
// code the first is the one shortcuts are made of.
constexpr TKeyRow KeyRows[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // Punctuation, unshifted and shifted, as on a US keyboard.
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits of a US keyboard.
    {Qt::Key_Exclam, VK_1},
    {Qt::Key_At, VK_2},
    {Qt::Key_NumberSign, VK_3},
    {Qt::Key_Dollar, VK_4},
    {Qt::Key_Percent, VK_5},
    {Qt::Key_AsciiCircum, VK_6},
    {Qt::Key_Ampersand, VK_7},
    {Qt::Key_Asterisk, VK_8},
    {Qt::Key_ParenLeft, VK_9},
    {Qt::Key_ParenRight, VK_0},
};

// The keypad's own codes (Num Lock on: digits and the decimal key).
constexpr TKeyRow KeypadRows[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

uint16_t Lookup(const TKeyRow* Begin, const TKeyRow* End, int Key)
{
  for (const TKeyRow* R = Begin; R != End; ++R)
    if (R->QtKey == Key)
      return R->Vk;
  return 0;
}

// The framework's button of a Qt button; other buttons than these three
// reach no handler.
TMouseButton ButtonOf(Qt::MouseButton B)
{
  return B == Qt::RightButton ? mbRight : B == Qt::MiddleButton ? mbMiddle : mbLeft;
}

bool KnownButton(Qt::MouseButton B) { return B == Qt::LeftButton || B == Qt::RightButton || B == Qt::MiddleButton; }

} // namespace

uint16_t VirtualKeyOf(const QKeyEvent& E)
{
  const int Key = E.key();
  const bool Keypad = E.modifiers() & Qt::KeypadModifier;
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
    return static_cast<uint16_t>(Keypad ? VK_NUMPAD0 + (Key - Qt::Key_0) : VK_0 + (Key - Qt::Key_0));
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z)
    return static_cast<uint16_t>(VK_A + (Key - Qt::Key_A));
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
    return static_cast<uint16_t>(VK_F1 + (Key - Qt::Key_F1));
  if (Keypad)
    if (const uint16_t Vk = Lookup(std::begin(KeypadRows), std::end(KeypadRows), Key))
      return Vk;
  if (const uint16_t Vk = Lookup(std::begin(KeyRows), std::end(KeyRows), Key))
    return Vk;
  // A key that types a character the table has no code for (an accented
  // letter, the sharp s, a letter of another alphabet) still goes down and
  // up, as the platform's packet key: handlers that act when a key is let
  // go must hear it. A character typed from code has no key.
  const QString T = E.text();
  if (Key != 0 && Key != Qt::Key_unknown && !T.isEmpty() && T.at(0).unicode() >= 32 && T.at(0).unicode() != 127 &&
      !T.at(0).isSpace())
    return VK_PACKET;
  return 0;
}

char16_t KeyCharOf(const QKeyEvent& E)
{
  const int Key = E.key();
  const Qt::KeyboardModifiers M = E.modifiers();
  const bool Ctrl = M & Qt::ControlModifier;
  const bool Alt = M & Qt::AltModifier;
  // Alt with a key is a system key: it types nothing (Ctrl+Alt is AltGr).
  if (Alt && !Ctrl)
    return 0;
  switch (Key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return Ctrl ? 10 : 13;
  case Qt::Key_Escape:
    return 27;
  case Qt::Key_Backspace:
    return Ctrl ? 127 : 8;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return Ctrl ? 0 : 9;
  default:
    break;
  }
  if (Ctrl && !Alt) {
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z)
      return static_cast<char16_t>(Key - Qt::Key_A + 1);
    switch (Key) {
    case Qt::Key_BracketLeft:
      return 27;
    case Qt::Key_Backslash:
      return 28;
    case Qt::Key_BracketRight:
      return 29;
    case Qt::Key_AsciiCircum:
      return 30;
    case Qt::Key_Underscore:
      return 31;
    case Qt::Key_Space:
      return 32;
    default:
      return 0;
    }
  }
  const QString T = E.text();
  if (T.isEmpty())
    return 0;
  const char16_t C = T.at(0).unicode();
  // Delete and the other control keys send text on some platforms; the
  // framework types nothing for them.
  if (C < 32 || C == 127)
    return 0;
  return C;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
  TShiftState S = 0;
  if (Modifiers & Qt::ShiftModifier)
    S |= ssShift;
  if (Modifiers & Qt::AltModifier)
    S |= ssAlt;
  if (Modifiers & Qt::ControlModifier)
    S |= ssCtrl;
  if (Buttons & Qt::LeftButton)
    S |= ssLeft;
  if (Buttons & Qt::RightButton)
    S |= ssRight;
  if (Buttons & Qt::MiddleButton)
    S |= ssMiddle;
  return S;
}

TShiftState KeyShiftStateOf(const QKeyEvent& E)
{
  TShiftState S = ShiftStateOf(E.modifiers());
  // Platforms differ in whether a modifier key's own event holds its
  // modifier; the framework counts it held while down.
  TShiftState Own = 0;
  switch (E.key()) {
  case Qt::Key_Shift:
    Own = ssShift;
    break;
  case Qt::Key_Control:
    Own = ssCtrl;
    break;
  case Qt::Key_Alt:
    Own = ssAlt;
    break;
  default:
    return S;
  }
  return E.type() == QEvent::KeyRelease ? S & ~Own : S | Own;
}

int QtKeyOf(uint16_t Vk)
{
  if (Vk >= VK_0 && Vk <= VK_9)
    return Qt::Key_0 + (Vk - VK_0);
  if (Vk >= VK_A && Vk <= VK_Z)
    return Qt::Key_A + (Vk - VK_A);
  if (Vk >= VK_F1 && Vk <= VK_F24)
    return Qt::Key_F1 + (Vk - VK_F1);
  if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD0 + 9)
    return Qt::Key_0 + (Vk - VK_NUMPAD0);
  for (const TKeyRow& R : KeypadRows)
    if (R.Vk == Vk)
      return R.QtKey;
  for (const TKeyRow& R : KeyRows)
    if (R.Vk == Vk)
      return R.QtKey;
  return 0;
}

// ---------------------------------------------------------------------------
// The event bridge

namespace {

// The scroll area's own handler of its viewport's events, which Qt runs from
// an event filter of its own on the viewport.
struct TScrollAreaAccess : QAbstractScrollArea {
  static void ViewportEvent(QAbstractScrollArea* Area, QEvent* Event)
  {
    (Area->*(&TScrollAreaAccess::viewportEvent))(Event);
  }
};

// Lets the widget itself handle the event, without the event climbing on
// to the parent widgets: in the framework input goes to one window only.
// A scroll area's viewport (a list box's rows) does nothing with its input
// by itself: the area handles it, through a filter that the bridge, having
// taken the event first, would leave out.
void Native(QObject* Watched, QEvent* Event)
{
  auto* W = qobject_cast<QWidget*>(Watched);
  if (auto* Area = W ? qobject_cast<QAbstractScrollArea*>(W->parentWidget()) : nullptr; Area && Area->viewport() == W)
    TScrollAreaAccess::ViewportEvent(Area, Event);
  else
    Watched->event(Event);
}

// A key that types no character in the framework (Alt with a letter, a
// system key) reaches the widget for its own reaction only: Qt's edits type
// the text such a key carries on X11 ("f" for Alt+F), and no filter of the
// control saw that character.
void NativeWithoutText(QObject* Watched, QKeyEvent* E)
{
  const QString T = E->text();
  if (T.isEmpty() || !T.at(0).isPrint()) {
    Native(Watched, E);
    return;
  }
  QKeyEvent Plain(E->type(), E->key(), E->modifiers(), E->nativeScanCode(), E->nativeVirtualKey(), E->nativeModifiers(),
                  QString(), E->isAutoRepeat(), E->count());
  Native(Watched, &Plain);
}

// The nearest popup menu up the parents that opens by itself, as the
// framework finds it; nullptr when none.
TPopupMenu* AutoPopupMenuOf(TControl* C)
{
  for (TControl* Owner = C; Owner; Owner = Owner->Parent())
    if (TPopupMenu* Menu = Owner->PopupMenu(); Menu && Menu->AutoPopup())
      return Menu;
  return nullptr;
}

void OpenPopupMenu(TPopupMenu* Menu, TControl* For, const TPoint& At)
{
  Menu->SetPopupComponent(For);
  Menu->Popup(At.X, At.Y);
}

} // namespace

TControlBridge::TControlBridge(TControl* C) : Control(C) {}

bool TControlBridge::eventFilter(QObject* Watched, QEvent* Event)
{
  if (!Control)
    return false;
  ++Depth;
  // The control may be freed by what a handler does: nothing of it is
  // touched after that (Control is cleared by its destructor).
  bool Result = false;
  try {
    Result = Dispatch(Watched, Event);
  } catch (const std::exception& E) {
    HandleApplicationException(E);
    Result = true;
  }
  --Depth;
  if (!Control && Depth == 0)
    deleteLater();
  return Result;
}

bool TControlBridge::IsPart(QObject* Watched) const
{
  TControl::Impl& D = *Control->D;
  if (Watched == D.Widget.data())
    return true;
  for (const auto& P : D.Parts)
    if (Watched == P.data())
      return true;
  return false;
}

TPoint TControlBridge::ClientPoint(QObject* Watched, const QPointF& Pos) const
{
  QWidget* From = qobject_cast<QWidget*>(Watched);
  QWidget* Client = Control->D->Widget;
  if (auto* W = dynamic_cast<TWinControl*>(Control))
    Client = W->ClientWidget();
  QPoint P = Pos.toPoint();
  if (From && Client && From != Client)
    P = Client->mapFromGlobal(From->mapToGlobal(P));
  if (auto* W = dynamic_cast<TWinControl*>(Control))
    return TPoint{W->MirrorX(P.x()), P.y()};
  return TPoint{P.x(), P.y()};
}

bool TControlBridge::Dispatch(QObject* Watched, QEvent* Event)
{
  if (Control->WidgetEvent(Watched, Event))
    return true;
  if (!Alive() || !IsPart(Watched))
    return false;
  TControl* C = Control;
  const bool Main = Watched == C->D->Widget.data();
  switch (Event->type()) {
  case QEvent::Paint:
    return Main && Paint(Watched, static_cast<QPaintEvent*>(Event));
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    return MousePress(Watched, static_cast<QMouseEvent*>(Event));
  case QEvent::MouseButtonRelease:
    return MouseRelease(Watched, static_cast<QMouseEvent*>(Event));
  case QEvent::MouseMove:
    return MouseMove(Watched, static_cast<QMouseEvent*>(Event));
  case QEvent::Wheel:
    return Wheel(Watched, static_cast<QWheelEvent*>(Event));
  case QEvent::Enter:
    if (Main)
      C->MouseEnter();
    return false;
  case QEvent::Leave:
    if (Main)
      C->MouseLeave();
    return false;
  case QEvent::ContextMenu:
    return ContextMenu(Watched, Event);
  case QEvent::KeyPress:
    return KeyPress(Watched, static_cast<QKeyEvent*>(Event));
  case QEvent::KeyRelease:
    return KeyRelease(Watched, static_cast<QKeyEvent*>(Event));
  case QEvent::FocusIn:
    FocusIn(static_cast<QFocusEvent*>(Event));
    return false;
  case QEvent::FocusOut:
    FocusOut(static_cast<QFocusEvent*>(Event));
    return false;
  case QEvent::Resize:
  case QEvent::Move:
    if (Main)
      C->WidgetGeometryChanged();
    return false;
  case QEvent::ScreenChangeInternal:
    if (Main)
      ScreenChanged();
    return false;
  case QEvent::ToolTip:
    return Main && ActionHint(static_cast<QHelpEvent*>(Event));
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::DragLeave:
  case QEvent::Drop:
    return Main && C->DragEventArrived(Event);
  case QEvent::Gesture:
    return Main && C->GestureArrived(Event);
  default:
    return false;
  }
}

bool TControlBridge::ActionHint(QHelpEvent* E)
{
  auto* A = dynamic_cast<TContainedAction*>(Control->Action());
  if (!A || !Control->ShowHint())
    return false;
  String Text = GetShortHint(Control->Hint());
  if (Text.isEmpty())
    return false;
  bool Show = false;
  RunGuarded([A, &Text, &Show] { Show = A->DoHint(Text); });
  if (Show && Alive() && !Text.isEmpty())
    QToolTip::showText(E->globalPos(), Text, Control->D->Widget);
  else
    QToolTip::hideText();
  return true;
}

void TControlBridge::ScreenChanged()
{
  TControl::Impl& D = *Control->D;
  const int32_t Now = D.Widget ? D.Widget->logicalDpiY() : 0;
  if (Now <= 0 || D.ScaledPPI <= 0 || Now == D.ScaledPPI)
    return;
  const int32_t Was = D.ScaledPPI;
  D.ScaledPPI = Now;
  RunGuarded([C = Control, Now, Was] { C->ChangeScale(Now, Was, true); });
}

// ---- Painting ----

bool TControlBridge::Paint(QObject* Watched, QPaintEvent* Event)
{
  TControl* C = Control;
  TControl::Impl& D = *C->D;
  if (!C->FPaintsItself && !C->FPaintsOverNative)
    return false;
  if (D.InPaint)
    return true;
  if (C->FPaintsOverNative)
    Native(Watched, Event);
  QWidget* W = D.Widget;
  QPainter P(W);
  TCanvas* Canvas = C->Canvas();
  const QRect Dirty = Event->rect();
  const bool Buffered = C->FDoubleBuffered && C->FPaintsItself;
  // A window of no colour (an emptied colour swatch) is left unpainted: where
  // its widget is opaque, so that the parent does not show through, it is
  // erased in its parent's ground, not left with whatever it showed last;
  // also when it otherwise fills itself (csOpaque), its fill in no colour
  // drawing nothing.
  const bool Erase = C->FPaintsItself && dynamic_cast<TWinControl*>(C) &&
                     (C->FColor == clNone ? W->testAttribute(Qt::WA_OpaquePaintEvent) : !(C->FControlStyle & csOpaque));
  const QWidget* Parent = W->parentWidget();
  const QColor Ground = C->FColor != clNone ? ToQColor(C->FColor)
                        : Parent            ? Parent->palette().color(QPalette::Window)
                                            : W->palette().color(QPalette::Window);
  // A control that leaves its parent showing where it does not paint (its
  // widget not opaque) is buffered on a clear ground.
  const bool SeeThrough = !W->testAttribute(Qt::WA_OpaquePaintEvent) && !Erase;
  if (Buffered) {
    const QImage::Format Format = SeeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (D.Buffer.size() != W->size() || D.Buffer.format() != Format)
      D.Buffer = QImage(W->size(), Format);
    if (Erase || SeeThrough) {
      QPainter B(&D.Buffer);
      B.setCompositionMode(QPainter::CompositionMode_Source);
      B.fillRect(Dirty, Erase ? Ground : QColor(Qt::transparent));
    }
    Canvas->BindImage(&D.Buffer);
  } else {
    if (Erase)
      P.fillRect(Dirty, Ground);
    Canvas->AttachPainter(&P, W->width(), W->height());
  }
  if (auto* WC = dynamic_cast<TWinControl*>(C); WC && WC->MirroredLayout())
    SetCanvasMirrored(Canvas, true);
  D.InPaint = true;
  RunGuarded([C] { C->Paint(); });
  if (!Alive())
    return true;
  D.InPaint = false;
  Canvas->Release();
  Canvas->AttachPainter(nullptr, 0, 0);
  if (Buffered)
    P.drawImage(Dirty, D.Buffer, Dirty);
  return true;
}

// ---- Mouse ----

// The platform sends the second press of a double click as a press
// followed by a double-click event; the framework sends only the
// double-click. The press is recognised as the second one by the
// platform's own rule (time and distance from the first), and the
// double-click event that follows is then dropped.
bool TControlBridge::SecondPress(const QMouseEvent* E)
{
  TControl::Impl& D = *Control->D;
  const QPoint G = E->globalPosition().toPoint();
  const int Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  const bool Second =
      D.LastPress.Valid && D.LastPress.Button == E->button() &&
      E->timestamp() - D.LastPress.Time <= uint64_t(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
      (G - D.LastPress.Pos).manhattanLength() <= Distance;
  D.LastPress.Valid = !Second;
  D.LastPress.Button = E->button();
  D.LastPress.Time = E->timestamp();
  D.LastPress.Pos = G;
  return Second;
}

bool TControlBridge::MousePress(QObject* Watched, QMouseEvent* E)
{
  TControl* C = Control;
  TControl::Impl& D = *C->D;
  // A menu still waiting for the release of an earlier right press (which
  // went elsewhere) does not open any more.
  D.MenuOnRelease = false;
  bool Double = false;
  if (E->type() == QEvent::MouseButtonDblClick) {
    if (D.DoubleSent) {
      D.DoubleSent = false;
      if (!C->FPaintsItself)
        Native(Watched, E); // a native edit selects a word on it
      E->accept();
      return true;
    }
    D.LastPress.Valid = false;
    Double = true;
  } else {
    D.DoubleSent = Double = SecondPress(E);
  }
  if (!C->FPaintsItself)
    Native(Watched, E);
  if (!Alive())
    return true;
  if (!KnownButton(E->button()))
    return true;
  const TMouseButton Button = ButtonOf(E->button());
  TShiftState Shift = ShiftStateOf(E->modifiers(), E->buttons());
  const TPoint P = ClientPoint(Watched, E->position());
  if (C->FControlStyle & csCaptureMouse)
    D.Pressed = true;
  Double = Double && (C->FControlStyle & csDoubleClicks);
  if (Double) {
    D.Clicked = false;
    Shift |= ssDouble;
    if (Button == mbLeft) {
      C->WMLButtonDblClk(Shift, P.X, P.Y);
      E->accept();
      return true;
    }
  } else if (Button == mbLeft && C->FDragMode == dmAutomatic && !(C->ComponentState() & csDesigning)) {
    E->accept();
    C->BeginDrag(true);
    return true;
  } else if (Button == mbLeft) {
    C->WMLButtonDown(Shift, P.X, P.Y);
    E->accept();
    return true;
  } else if (Button == mbRight) {
    C->WMRButtonDown(Shift, P.X, P.Y);
    E->accept();
    return true;
  }
  C->MouseDown(Button, Shift, P.X, P.Y);
  E->accept();
  return true;
}

bool TControlBridge::MouseRelease(QObject* Watched, QMouseEvent* E)
{
  TControl* C = Control;
  if (!C->FPaintsItself)
    Native(Watched, E);
  if (!Alive())
    return true;
  if (E->buttons() == Qt::NoButton)
    C->D->Pressed = false;
  if (E->button() == Qt::LeftButton)
    C->D->DragPending = false;
  if (!KnownButton(E->button()))
    return true;
  const TMouseButton Button = ButtonOf(E->button());
  const TShiftState Shift = ShiftStateOf(E->modifiers(), E->buttons());
  const TPoint P = ClientPoint(Watched, E->position());
  if (Button == mbLeft)
    C->WMLButtonUp(Shift, P.X, P.Y);
  else
    C->MouseUp(Button, Shift, P.X, P.Y);
  E->accept();
  if (Alive() && Button == mbRight && std::exchange(C->D->MenuOnRelease, false)) {
    const QPoint G = E->globalPosition().toPoint();
    ContextPopup(true, TPoint{G.x(), G.y()});
  }
  return true;
}

bool TControlBridge::MouseMove(QObject* Watched, QMouseEvent* E)
{
  TControl* C = Control;
  if (!C->FPaintsItself)
    Native(Watched, E);
  if (!Alive())
    return true;
  if (C->D->DragPending && (E->buttons() & Qt::LeftButton) &&
      (E->globalPosition().toPoint() - C->D->DragFrom).manhattanLength() >= QApplication::startDragDistance()) {
    E->accept();
    C->RunDrag();
    return true;
  }
  const TPoint P = ClientPoint(Watched, E->position());
  C->MouseMove(ShiftStateOf(E->modifiers(), E->buttons()), P.X, P.Y);
  E->accept();
  return true;
}

bool TControlBridge::Wheel(QObject* Watched, QWheelEvent* E)
{
  const int Delta = E->angleDelta().y();
  if (Delta == 0)
    return false; // a sideways wheel: not a wheel step here
  TControl* C = Control;
  const TShiftState Shift = ShiftStateOf(E->modifiers(), E->buttons());
  const QPoint G = E->globalPosition().toPoint();
  const TPoint Pos{G.x(), G.y()};
  bool Handled = C->DoMouseWheel(Shift, Delta, Pos);
  if (!Alive())
    return true;
  if (!Handled && !C->FPaintsItself) {
    E->ignore();
    Native(Watched, E);
    Handled = E->isAccepted();
    if (!Alive())
      return true;
  }
  // Not taken: the parent gets the step, as far up as someone takes it.
  for (TWinControl* P = C->Parent(); P && !Handled; P = P->Parent())
    Handled = P->DoMouseWheel(Shift, Delta, Pos);
  E->accept();
  return true;
}

void TControlBridge::ContextPopup(bool FromMouse, const TPoint& ScreenAt)
{
  // Asked of the control and then of its parents, as an unanswered request
  // goes on up: a handler may take it, else the first menu that opens by
  // itself opens for the control.
  TControl* C = Control;
  for (TControl* Asked = C; Asked; Asked = Asked->Parent()) {
    bool Handled = false;
    Asked->DoContextPopup(FromMouse ? Asked->ScreenToClient(ScreenAt) : TPoint{-1, -1}, Handled);
    if (!Alive() || Handled)
      return;
    if (TPopupMenu* Menu = Asked->PopupMenu(); Menu && Menu->AutoPopup()) {
      OpenPopupMenu(Menu, C, FromMouse ? ScreenAt : MouseCursorPos());
      return;
    }
  }
}

bool TControlBridge::ContextMenu(QObject* Watched, QEvent* Event)
{
  TControl* C = Control;
  bool Asks = AutoPopupMenuOf(C) != nullptr;
  for (TControl* Asked = C; Asked && !Asks; Asked = Asked->Parent())
    Asks = static_cast<bool>(Asked->OnContextPopup);
  if (Asks) {
    // The framework opens the menu once the right button is up, after the
    // control has had the release (a pan or a zoom the press began ends
    // first, and gives the mouse back); Qt on X11 asks at the press.
    const auto* E = static_cast<QContextMenuEvent*>(Event);
    if (E->reason() == QContextMenuEvent::Mouse && (QGuiApplication::mouseButtons() & Qt::RightButton))
      C->D->MenuOnRelease = true;
    else if (E->reason() == QContextMenuEvent::Mouse)
      ContextPopup(true, TPoint{E->globalPos().x(), E->globalPos().y()});
    else
      ContextPopup(false, TPoint{-1, -1});
    Event->accept();
    return true;
  }
  if (!C->FPaintsItself) {
    Native(Watched, Event);
    return true;
  }
  return false;
}

// ---- Keys ----

namespace {

// The last release of a key the window system sent without the repeat mark.
// An X server repeats a held key as a release and a press with one time
// stamp; Qt marks the pair as a repeat only when it finds the press already
// queued behind the release, which it often does not.
struct TKeyRelease {
  int Key = 0;
  quint32 ScanCode = 0;
  quint64 Time = 0;
};
TKeyRelease LastKeyRelease;

// Whether the key was down before this key-down: a repeat Qt marked, or the
// press of a release-and-press pair (synthetic events carry no time stamp).
bool KeyWasDown(const QKeyEvent& E)
{
  return E.isAutoRepeat() || (E.timestamp() != 0 && E.timestamp() == LastKeyRelease.Time &&
                              E.key() == LastKeyRelease.Key && E.nativeScanCode() == LastKeyRelease.ScanCode);
}

// The right Alt key: Qt tells it from the left one only by the key's own
// symbol (Alt_R, or ISO_Level3_Shift where the layout makes it AltGr).
enum class TRightAlt { Up, AltR, AltGr };
TRightAlt RightAlt = TRightAlt::Up;

TRightAlt RightAltOf(const QKeyEvent& E)
{
  constexpr quint32 XK_Alt_R = 0xffea, XK_ISO_Level3_Shift = 0xfe03;
  if (E.key() == Qt::Key_AltGr || E.nativeVirtualKey() == XK_ISO_Level3_Shift)
    return TRightAlt::AltGr;
  if (E.key() == Qt::Key_Alt && E.nativeVirtualKey() == XK_Alt_R)
    return TRightAlt::AltR;
  return TRightAlt::Up;
}

// Follows the right Alt key through its press and release; a release lost
// to another application shows as a key without the Alt modifier.
void NoteRightAlt(const QKeyEvent& E)
{
  const TRightAlt Own = RightAltOf(E);
  if (Own != TRightAlt::Up)
    RightAlt = E.type() == QEvent::KeyRelease ? TRightAlt::Up : Own;
  else if (RightAlt == TRightAlt::AltR && !(E.modifiers() & Qt::AltModifier))
    RightAlt = TRightAlt::Up;
}

} // namespace

bool RightAltDown() { return RightAlt != TRightAlt::Up; }

TShiftState HeldShiftState() { return ShiftStateOf(QGuiApplication::queryKeyboardModifiers()); }

bool TControlBridge::KeyPress(QObject* Watched, QKeyEvent* E)
{
  NoteRightAlt(*E);
  auto* C = dynamic_cast<TWinControl*>(Control);
  if (!C)
    return false;
  const bool Repeat = KeyWasDown(*E);
  uint16_t Key = VirtualKeyOf(*E);
  const TShiftState Shift = KeyShiftStateOf(*E);
  const bool Ctrl = Shift & (ssCtrl | ssAlt);
  const uint32_t Wants = C->WMGetDlgCode();
  // Tab moves the focus unless the control wants it.
  if (Key == VK_TAB && !Ctrl && !(Wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) && !C->CMWantSpecialKey(Key))
    return false;
  TCustomForm* Form = GetParentForm(C);
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !(Wants & DLGC_WANTALLKEYS) && !C->CMWantSpecialKey(Key) && Form &&
      !Repeat) {
    if (Form->DialogKey(Key, Shift)) {
      E->accept();
      return true;
    }
    if (!Alive())
      return true;
  }
  C->D->KeyRepeat = Repeat;
  C->D->KeyKeypad = E->modifiers() & Qt::KeypadModifier;
  const bool Std = !(C->FControlStyle & csNoStdEvents);
  if (Key != 0 && Std) {
    if (Form && Form != C && Form->KeyPreview())
      Form->KeyDown(Key, Shift);
    if (!Alive())
      return true;
    if (Key != 0)
      C->WMKeyDown(Key, Shift);
    if (!Alive())
      return true;
  }
  const bool KeySwallowed = Key == 0 && VirtualKeyOf(*E) != 0;
  const char16_t Typed = KeyCharOf(*E);
  // A character outside the basic plane comes as two character messages,
  // one per half, as the platform's windows hear it: a control that types
  // the characters it is given would otherwise keep half a letter.
  const QString Text = E->text();
  const char16_t TypedLow =
      QChar::isHighSurrogate(Typed) && Text.size() > 1 && Text.at(1).isLowSurrogate() ? Text.at(1).unicode() : 0;
  char16_t Ch = Typed;
  char16_t Low = TypedLow;
  for (char16_t* Unit : {&Ch, &Low}) {
    if (*Unit == 0 || !Std)
      continue;
    if (Form && Form != C && Form->KeyPreview())
      Form->KeyPress(*Unit);
    if (!Alive())
      return true;
    if (*Unit != 0)
      C->WMChar(*Unit, Shift);
    if (!Alive())
      return true;
  }
  if (!C->FPaintsItself && Key != VK_TAB) {
    // The native control types the character as it was typed, or the one
    // a handler put in its place; its own reaction to the key happens
    // unless the key was swallowed.
    if (Ch != 0 && Ch == Typed && Low == TypedLow)
      Native(Watched, E);
    else if (Ch != 0 || Low != 0) {
      String Kept;
      for (const char16_t Unit : {Ch, Low})
        if (Unit != 0)
          Kept += QChar(Unit);
      QKeyEvent Changed(QEvent::KeyPress, Qt::Key_unknown, E->modifiers() & ~Qt::ControlModifier, Kept);
      Native(Watched, &Changed);
    } else if (Typed == 0 && !KeySwallowed)
      NativeWithoutText(Watched, E);
  }
  E->accept();
  return true;
}

bool TControlBridge::KeyRelease(QObject* Watched, QKeyEvent* E)
{
  if (!E->isAutoRepeat())
    NoteRightAlt(*E);
  auto* C = dynamic_cast<TWinControl*>(Control);
  if (!C)
    return false;
  // A held key repeats its key-down only, as the platform sends it.
  if (E->isAutoRepeat()) {
    E->accept();
    return true;
  }
  LastKeyRelease = TKeyRelease{E->key(), E->nativeScanCode(), E->timestamp()};
  uint16_t Key = VirtualKeyOf(*E);
  const TShiftState Shift = KeyShiftStateOf(*E);
  if (Key == VK_TAB && !(C->WMGetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) && !C->CMWantSpecialKey(Key))
    return false;
  C->D->KeyRepeat = false;
  C->D->KeyKeypad = E->modifiers() & Qt::KeypadModifier;
  if (Key != 0 && !(C->FControlStyle & csNoStdEvents)) {
    TCustomForm* Form = GetParentForm(C);
    if (Form && Form != C && Form->KeyPreview())
      Form->KeyUp(Key, Shift);
    if (!Alive())
      return true;
    if (Key != 0)
      C->WMKeyUp(Key, Shift);
    if (!Alive())
      return true;
  }
  if (!C->FPaintsItself && Key != 0)
    Native(Watched, E);
  E->accept();
  return true;
}

// ---- Focus ----

void TControlBridge::FocusIn(QFocusEvent*)
{
  auto* C = dynamic_cast<TWinControl*>(Control);
  if (!C)
    return;
  if (TCustomForm* Form = GetParentForm(C))
    Form->ControlFocused(C);
  else
    C->DoEnter();
}

void TControlBridge::FocusOut(QFocusEvent* E)
{
  auto* C = dynamic_cast<TWinControl*>(Control);
  if (!C)
    return;
  // Another window or a menu took the keyboard: the control stays its
  // form's active control.
  if (E->reason() == Qt::ActiveWindowFocusReason || E->reason() == Qt::PopupFocusReason)
    return;
  TCustomForm* Form = GetParentForm(C);
  if (Form) {
    // The focus goes to another control of the form: its FocusIn moves
    // the active control.
    TWinControl* Next = TWinControl::FindControl(QApplication::focusWidget());
    if (Next && GetParentForm(Next) == Form)
      return;
    if (Form->ActiveControl() == C)
      Form->ControlFocused(nullptr);
  } else {
    C->CMExit();
  }
}
