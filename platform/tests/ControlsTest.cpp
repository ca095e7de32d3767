// The control base: Qt's input reaches the control's handlers with the
// framework's arguments (virtual keys, shift state, client coordinates), and
// painting, sizing and alignment follow the framework's rules.
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Filer.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include "FormText.h"
#include "QtTestApp.h"
#include "StreamTestClasses.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ShiftText(TShiftState S)
{
  static const char* Names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
  std::string T;
  for (int I = 0; I < 7; ++I)
    if (S & (1u << I))
      T += (T.empty() ? "" : "+") + std::string(Names[I]);
  return "[" + T + "]";
}

// Whatever is neither left nor right reads as "Middle".
const char* ButtonText(TMouseButton B) { return B == mbLeft ? "Left" : B == mbRight ? "Right" : "Middle"; }

// A control that writes down every handler call with its arguments, then
// lets the base run (which fires the events).
class TProbeControl : public TCustomControl {
public:
  // A tab stop, because the focus tests reach the probe with the Tab key.
  explicit TProbeControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

  // One log for all handlers: the order of its entries is the order of the calls. Tests clear it
  // before the step they look at.
  std::vector<std::string> Log;
  // The answer WMGetDlgCode gives, through which a test can claim keys such as Tab that would
  // otherwise move the focus.
  uint32_t DlgCode = 0;
  // Run inside Paint with the control's canvas, which has a device just for that time. Empty means
  // nothing extra is drawn.
  std::function<void(TCanvas*)> Painter;
  // Taken in KeyDown, while the key is being handled; it keeps the value of the last key-down
  // until the next one.
  bool LastKeypad = false;
  bool LastRepeat = false;

  using TCustomControl::Canvas;

protected:
  // The logging handlers write their entry before they call the base. What the base calls in turn
  // therefore stands later in the log, and an event that frees or changes something cannot alter
  // the entry.
  void Click() override
  {
    Log.push_back("Click");
    TCustomControl::Click();
  }
  void DblClick() override
  {
    Log.push_back("DblClick");
    TCustomControl::DblClick();
  }
  void MouseDown(TMouseButton B, TShiftState S, int32_t X, int32_t Y) override
  {
    Log.push_back("MouseDown(" + std::string(ButtonText(B)) + "," + ShiftText(S) + "," + std::to_string(X) + "," +
                  std::to_string(Y) + ")");
    TCustomControl::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, int32_t X, int32_t Y) override
  {
    Log.push_back("MouseMove(" + ShiftText(S) + "," + std::to_string(X) + "," + std::to_string(Y) + ")");
    TCustomControl::MouseMove(S, X, Y);
  }
  void MouseUp(TMouseButton B, TShiftState S, int32_t X, int32_t Y) override
  {
    Log.push_back("MouseUp(" + std::string(ButtonText(B)) + "," + ShiftText(S) + "," + std::to_string(X) + "," +
                  std::to_string(Y) + ")");
    TCustomControl::MouseUp(B, S, X, Y);
  }
  // The base splits Delta into notches and calls DoMouseWheelUp or DoMouseWheelDown for them. Its
  // result must be passed on: false sends the wheel to the parent control, true ends it here. Pos
  // is in screen coordinates, unlike the positions of the button and move handlers.
  bool DoMouseWheel(TShiftState S, int32_t Delta, const TPoint& Pos) override
  {
    Log.push_back("Wheel(" + ShiftText(S) + "," + std::to_string(Delta) + "," + std::to_string(Pos.X) + "," +
                  std::to_string(Pos.Y) + ")");
    return TCustomControl::DoMouseWheel(S, Delta, Pos);
  }
  bool DoMouseWheelDown(TShiftState S, const TPoint& Pos) override
  {
    Log.push_back("WheelDown");
    return TCustomControl::DoMouseWheelDown(S, Pos);
  }
  bool DoMouseWheelUp(TShiftState S, const TPoint& Pos) override
  {
    Log.push_back("WheelUp");
    return TCustomControl::DoMouseWheelUp(S, Pos);
  }
  // Key is a reference that events may change or set to 0, so it is logged first, as it arrived.
  // It is written in hexadecimal with at least two digits: the letter A gives 41. A 16-bit key
  // needs four digits at most, which Hex holds with its terminator.
  void KeyDown(uint16_t& Key, TShiftState S) override
  {
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "%02X", Key);
    LastKeypad = KeyFromKeypad();
    LastRepeat = KeyIsRepeat();
    Log.push_back("KeyDown(" + std::string(Hex) + "," + ShiftText(S) + ")");
    TCustomControl::KeyDown(Key, S);
  }
  // Key is one UTF-16 unit, logged in decimal, so a character outside the basic plane makes two
  // entries.
  void KeyPress(char16_t& Key) override
  {
    Log.push_back("KeyPress(" + std::to_string(int(Key)) + ")");
    TCustomControl::KeyPress(Key);
  }
  void KeyUp(uint16_t& Key, TShiftState S) override
  {
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "%02X", Key);
    Log.push_back("KeyUp(" + std::string(Hex) + "," + ShiftText(S) + ")");
    TCustomControl::KeyUp(Key, S);
  }
  void DoEnter() override
  {
    Log.push_back("Enter");
    TCustomControl::DoEnter();
  }
  void DoExit() override
  {
    Log.push_back("Exit");
    TCustomControl::DoExit();
  }
  void MouseEnter() override
  {
    Log.push_back("MouseEnter");
    TCustomControl::MouseEnter();
  }
  void MouseLeave() override
  {
    Log.push_back("MouseLeave");
    TCustomControl::MouseLeave();
  }
  void Resize() override
  {
    Log.push_back("Resize(" + std::to_string(Width()) + "x" + std::to_string(Height()) + ")");
    TCustomControl::Resize();
  }
  // Painter draws before the base runs, over a background that is already filled.
  void Paint() override
  {
    Log.push_back("Paint");
    if (Painter)
      Painter(Canvas());
    TCustomControl::Paint();
  }
  uint32_t WMGetDlgCode() override { return DlgCode; }
  // The message stage before KeyDown. With LogMessages off it passes straight on. SwallowKey is
  // set to 0 and kept from the base, which is how a message handler eats a key, so that no KeyDown
  // follows. Keys are in decimal here and in hexadecimal in KeyDown: the letter A is 65 in one
  // entry and 41 in the other.
  void WMKeyDown(uint16_t& Key, TShiftState S) override
  {
    if (!LogMessages)
      return TCustomControl::WMKeyDown(Key, S);
    Log.push_back("WMKeyDown(" + std::to_string(Key) + "," + ShiftText(S) + ")");
    if (Key == SwallowKey)
      Key = 0;
    else
      TCustomControl::WMKeyDown(Key, S);
  }
  // The base turns the character message into KeyPress, so its entry stands directly before that
  // of KeyPress.
  void WMChar(char16_t& Key, TShiftState S) override
  {
    if (LogMessages)
      Log.push_back("WMChar(" + std::to_string(int(Key)) + "," + ShiftText(S) + ")");
    TCustomControl::WMChar(Key, S);
  }
  void WMKeyUp(uint16_t& Key, TShiftState S) override
  {
    if (LogMessages)
      Log.push_back("WMKeyUp(" + std::to_string(Key) + ")");
    TCustomControl::WMKeyUp(Key, S);
  }

public:
  // Off by default, so that tests of the handlers see no message entries in the log.
  bool LogMessages = false;
  uint16_t SwallowKey = 0;
  // Counted apart from the log, as an Invalidate would otherwise appear among the entries of tests
  // about other things.
  int Invalidations = 0;
  void Invalidate() override
  {
    ++Invalidations;
    TCustomControl::Invalidate();
  }
};

// Gives each test a shown form of 300 x 200 with one probe of 100 x 80 at (10, 20), and helpers
// that send Qt events straight to a widget. Events sent this way are handled before the helper
// returns, so the log can be read right after it.
class Controls : public ::testing::Test {
protected:
  // The application must exist before a form gets its widget. The log is cleared last, once the
  // window is exposed, because creating, sizing and first painting the probe leave entries of
  // their own.
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 300, 200);
    Probe = new TProbeControl(Form.get());
    Probe->SetParent(Form.get());
    Probe->SetBounds(10, 20, 100, 80);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    Probe->Log.clear();
  }

  QWidget* W() { return Probe->Handle(); }

  // Button is the one that changed and Buttons those still held after the event: for a release of
  // the sole button that is Qt::NoButton. Pos is in the probe's coordinates. Time is the event's
  // time stamp in milliseconds, by which two presses are told to be a double click or not.
  void Mouse(QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Buttons,
             Qt::KeyboardModifiers Mods = {}, uint64_t Time = 0)
  {
    QMouseEvent E(Type, QPointF(Pos), QPointF(W()->mapToGlobal(Pos)), Button, Buttons, Mods);
    E.setTimestamp(Time);
    QApplication::sendEvent(W(), &E);
  }

  // Text is what the key types, and is separate from the key code K. Without a Target the event
  // goes to the probe, whether or not it has the focus.
  void Key(QEvent::Type Type, int K, Qt::KeyboardModifiers Mods, const QString& Text, bool Repeat = false,
           QWidget* Target = nullptr)
  {
    QKeyEvent E(Type, K, Mods, Text, Repeat);
    QApplication::sendEvent(Target ? Target : W(), &E);
  }

  // Delta is the vertical angle, 120 for a notch, positive for up. The pointer is at (5, 6) of the
  // target; tests that check the position compute theirs from the same point.
  void Wheel(int Delta, Qt::KeyboardModifiers Mods = {}, QWidget* Target = nullptr)
  {
    QWidget* T = Target ? Target : W();
    const QPoint Local(5, 6);
    QWheelEvent E(QPointF(Local), QPointF(T->mapToGlobal(Local)), QPoint(), QPoint(0, Delta), Qt::NoButton, Mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(T, &E);
  }

  // Owns the probe as well, since the form is its owner. Probe is a plain pointer that ends with
  // it.
  std::unique_ptr<TForm> Form;
  TProbeControl* Probe = nullptr;
};

using TLog = std::vector<std::string>;

} // namespace

// ---- Mouse ------------------------------------------------------------------------

TEST_F(Controls, MouseButtonsReachTheirHandlersWithShiftStateAndClientCoordinates)
{
  // Down and Up are in the probe's coordinates, and Want is the whole log of a press and a
  // release. The state given with a press includes the pressed button, that of the release no
  // longer does. Click comes before MouseUp, and just for the left button released inside the
  // control: (150, 100) lies outside its 100 x 80.
  const struct {
    const char* Name;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Mods;
    QPoint Down, Up;
    TLog Want;
  } Cases[] = {
      {"left click",
       Qt::LeftButton,
       {},
       {20, 15},
       {20, 15},
       {"MouseDown(Left,[Left],20,15)", "Click", "MouseUp(Left,[],20,15)"}},
      {"shift left",
       Qt::LeftButton,
       Qt::ShiftModifier,
       {3, 4},
       {3, 4},
       {"MouseDown(Left,[Shift+Left],3,4)", "Click", "MouseUp(Left,[Shift],3,4)"}},
      {"ctrl right: no click",
       Qt::RightButton,
       Qt::ControlModifier,
       {50, 60},
       {50, 60},
       {"MouseDown(Right,[Ctrl+Right],50,60)", "MouseUp(Right,[Ctrl],50,60)"}},
      {"middle", Qt::MiddleButton, {}, {1, 1}, {1, 1}, {"MouseDown(Middle,[Middle],1,1)", "MouseUp(Middle,[],1,1)"}},
      {"released outside: no click",
       Qt::LeftButton,
       {},
       {20, 15},
       {150, 100},
       {"MouseDown(Left,[Left],20,15)", "MouseUp(Left,[],150,100)"}},
  };
  uint64_t Time = 100000;
  for (const auto& C : Cases) {
    Probe->Log.clear();
    // Ten seconds between the cases, so that the press of one case is not paired with that of the
    // case before it as a double click.
    Time += 10000;
    Mouse(QEvent::MouseButtonPress, C.Down, C.Button, C.Button, C.Mods, Time);
    // The capture lasts from press to release, which is how the release at (150, 100) still
    // reaches the probe.
    EXPECT_TRUE(Probe->MouseCapture()) << C.Name;
    Mouse(QEvent::MouseButtonRelease, C.Up, C.Button, Qt::NoButton, C.Mods, Time + 5);
    EXPECT_FALSE(Probe->MouseCapture()) << C.Name;
    EXPECT_EQ(Probe->Log, C.Want) << C.Name;
  }
}

TEST_F(Controls, DoubleClickSequences)
{
  // The second press calls DblClick first, then MouseDown with Double in its state. No second
  // Click follows.
  const TLog Double = {
      "MouseDown(Left,[Left],7,8)", "Click", "MouseUp(Left,[],7,8)", "DblClick", "MouseDown(Left,[Left+Double],7,8)",
      "MouseUp(Left,[],7,8)"};
  const TLog TwoClicks = {"MouseDown(Left,[Left],7,8)", "Click", "MouseUp(Left,[],7,8)",
                          "MouseDown(Left,[Left],7,8)", "Click", "MouseUp(Left,[],7,8)"};
  const struct {
    const char* Name;
    // Counted from the first press. 100 ms is within the double-click time and 5000 ms is beyond
    // it.
    uint64_t SecondPressAfter; // ms
    bool SendDoubleClickEvent; // as the platform does after the second press
    TLog Want;
  } Cases[] = {
      {"platform sequence", 100, true, Double},
      {"second press only", 100, false, Double},
      {"too slow: two clicks", 5000, false, TwoClicks},
  };
  uint64_t Time = 1000000;
  // The platform may send a press and then a double-click event for the same second press, both
  // with one time stamp. The first case checks that the two together still make one DblClick, the
  // second that the press alone is enough, judged by its time.
  for (const auto& C : Cases) {
    Probe->Log.clear();
    // Far enough from the case before that its last press does not count.
    Time += 100000;
    const QPoint P(7, 8);
    Mouse(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton, {}, Time);
    Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, {}, Time + 20);
    Mouse(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton, {}, Time + C.SecondPressAfter);
    if (C.SendDoubleClickEvent)
      Mouse(QEvent::MouseButtonDblClick, P, Qt::LeftButton, Qt::LeftButton, {}, Time + C.SecondPressAfter);
    Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, {}, Time + C.SecondPressAfter + 20);
    EXPECT_EQ(Probe->Log, C.Want) << C.Name;
  }
  // A double-click event on its own (as QTest sends it) is the second press.
  Probe->Log.clear();
  QTest::mouseDClick(W(), Qt::LeftButton, {}, QPoint(7, 8));
  EXPECT_EQ(Probe->Log, (TLog{"DblClick", "MouseDown(Left,[Left+Double],7,8)"}));
}

TEST_F(Controls, DoubleClickWithoutTheStyleIsAPress)
{
  // Without csDoubleClicks the same Qt event is handled as a plain press: no DblClick, and no
  // Double in the state.
  Probe->SetControlStyle(Probe->ControlStyle() & ~csDoubleClicks);
  QTest::mouseDClick(W(), Qt::LeftButton, {}, QPoint(7, 8));
  EXPECT_EQ(Probe->Log, (TLog{"MouseDown(Left,[Left],7,8)"}));
}

TEST_F(Controls, MovesWithAndWithoutButtonsAndThePointerCrossingTheEdge)
{
  // A move has no button of its own, so the state comes from the buttons held: none for the first,
  // left and right for the second. Alt is named first because of its bit, not because of the order
  // of the arguments.
  Mouse(QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::NoButton);
  Mouse(QEvent::MouseMove, {31, 41}, Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::AltModifier);
  QEvent Enter(QEvent::Enter), Leave(QEvent::Leave);
  QApplication::sendEvent(W(), &Enter);
  QApplication::sendEvent(W(), &Leave);
  EXPECT_EQ(Probe->Log, (TLog{"MouseMove([],30,40)", "MouseMove([Alt+Left+Right],31,41)", "MouseEnter", "MouseLeave"}));
}

TEST_F(Controls, EventsFireFromTheBaseHandlers)
{
  TLog Events;
  // Comparing S with Probe checks that the sender is the control itself.
  Probe->OnClick = [&](TObject* S) { Events.push_back(S == Probe ? "OnClick" : "?"); };
  Probe->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState, int32_t X, int32_t Y) {
    Events.push_back("OnMouseDown " + std::string(ButtonText(B)) + " " + std::to_string(X) + "," + std::to_string(Y));
  };
  Probe->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { Events.push_back("OnMouseUp"); };
  Probe->OnMouseEnter = [&](TObject*) { Events.push_back("OnMouseEnter"); };
  QTest::mouseClick(W(), Qt::LeftButton, {}, QPoint(9, 9));
  QEvent Enter(QEvent::Enter);
  QApplication::sendEvent(W(), &Enter);
  EXPECT_EQ(Events, (TLog{"OnMouseDown Left 9,9", "OnClick", "OnMouseUp", "OnMouseEnter"}));
  // Without the standard events the handlers run, the events do not.
  Events.clear();
  Probe->SetControlStyle(Probe->ControlStyle() | csNoStdEvents);
  QTest::mouseClick(W(), Qt::LeftButton, {}, QPoint(9, 9));
  // The click event is still fired; the style holds back the mouse-down and mouse-up events.
  EXPECT_EQ(Events, (TLog{"OnClick"}));
}

// ---- Wheel ----------------------------------------------------------------------------

TEST_F(Controls, WheelStepsMakeOneHandlerCallPerNotch)
{
  // The handlers get the wheel position on the screen, so the expected text is made from (5, 6),
  // the point at which Wheel puts the pointer.
  const QPoint G = W()->mapToGlobal(QPoint(5, 6));
  const std::string At = std::to_string(G.x()) + "," + std::to_string(G.y());
  // A call of DoMouseWheel passes the whole delta, and notches are counted from it in steps of
  // 120: -240 makes one Wheel entry and two WheelDown. Two halves of 60 make a WheelUp after the
  // second. The deltas of a case add up to whole notches, so that no remainder is carried into the
  // next.
  const struct {
    const char* Name;
    std::vector<int> Deltas;
    Qt::KeyboardModifiers Mods;
    TLog Want;
  } Cases[] = {
      {"one notch up", {120}, {}, {"Wheel([],120," + At + ")", "WheelUp"}},
      {"two notches down with ctrl",
       {-240},
       Qt::ControlModifier,
       {"Wheel([Ctrl],-240," + At + ")", "WheelDown", "WheelDown"}},
      {"half notches add up", {60, 60}, {}, {"Wheel([],60," + At + ")", "Wheel([],60," + At + ")", "WheelUp"}},
  };
  for (const auto& C : Cases) {
    Probe->Log.clear();
    for (int D : C.Deltas)
      Wheel(D, C.Mods);
    EXPECT_EQ(Probe->Log, C.Want) << C.Name;
  }
}

TEST_F(Controls, WheelNotTakenGoesToTheParent)
{
  // Inner sits on Panel, which sits on the form, so a wheel step Inner leaves alone meets Panel
  // next. The probe of the fixture is not involved.
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBounds(120, 10, 150, 150);
  auto* Inner = new TProbeControl(Form.get());
  Inner->SetParent(Panel);
  Inner->SetBounds(5, 5, 50, 50);
  int PanelSteps = 0;
  Panel->OnMouseWheelUp = [&](TObject*, TShiftState, const TPoint&, bool& Handled) {
    ++PanelSteps;
    Handled = true;
  };
  // Nothing on Inner sets Handled, so its result is false and the step goes up to Panel, once.
  Wheel(120, {}, Inner->Handle());
  EXPECT_EQ(PanelSteps, 1);
  // The control's own event taking it keeps it from the parent and from the
  // notch handlers.
  Inner->Log.clear();
  Inner->OnMouseWheel = [](TObject*, TShiftState, int32_t, const TPoint&, bool& Handled) { Handled = true; };
  Wheel(120, {}, Inner->Handle());
  EXPECT_EQ(PanelSteps, 1);
  // The entry of DoMouseWheel is the sole one: WheelUp is missing because the event had already
  // taken the step. The open bracket in the prefix tells the two names apart.
  ASSERT_EQ(Inner->Log.size(), 1u);
  EXPECT_EQ(Inner->Log[0].rfind("Wheel(", 0), 0u);
}

// ---- Keys ------------------------------------------------------------------------------

TEST_F(Controls, KeysComeAsVirtualKeysWithShiftStateAndTheirCharacters)
{
  // Key and Mods are what Qt reports, Text is what the key types. Want has the virtual key in
  // hexadecimal and the characters in decimal, so "ctrl letter" gives key 41 and character 1. A
  // shifted digit reaches Qt as the sign it types, "!", and still has to be reported as the key
  // 31. Shift or Ctrl pressed alone counts in its own state, even where Qt's modifiers do not yet
  // name it.
  const struct {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Mods;
    const char* Text;
    TLog Want;
    // What KeyFromKeypad must answer during the key-down. Home with Num Lock off has the same
    // virtual key, 24, as the Home key itself, so this is the one thing that tells them apart.
    bool Keypad;
  } Cases[] = {
      {"letter", Qt::Key_A, {}, "a", {"KeyDown(41,[])", "KeyPress(97)"}, false},
      {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", {"KeyDown(41,[Shift])", "KeyPress(65)"}, false},
      {"ctrl letter: control character",
       Qt::Key_A,
       Qt::ControlModifier,
       "a",
       {"KeyDown(41,[Ctrl])", "KeyPress(1)"},
       false},
      {"ctrl Z", Qt::Key_Z, Qt::ControlModifier, "\x1a", {"KeyDown(5A,[Ctrl])", "KeyPress(26)"}, false},
      {"alt letter types nothing", Qt::Key_X, Qt::AltModifier, "x", {"KeyDown(58,[Alt])"}, false},
      {"digit", Qt::Key_7, {}, "7", {"KeyDown(37,[])", "KeyPress(55)"}, false},
      {"shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, "!", {"KeyDown(31,[Shift])", "KeyPress(33)"}, false},
      {"arrow", Qt::Key_Left, {}, "", {"KeyDown(25,[])"}, false},
      {"down", Qt::Key_Down, Qt::ShiftModifier, "", {"KeyDown(28,[Shift])"}, false},
      {"function key", Qt::Key_F5, {}, "", {"KeyDown(74,[])"}, false},
      {"F12", Qt::Key_F12, Qt::ControlModifier, "", {"KeyDown(7B,[Ctrl])"}, false},
      {"delete types nothing", Qt::Key_Delete, {}, "\x7f", {"KeyDown(2E,[])"}, false},
      {"insert", Qt::Key_Insert, {}, "", {"KeyDown(2D,[])"}, false},
      {"page up", Qt::Key_PageUp, {}, "", {"KeyDown(21,[])"}, false},
      {"page down", Qt::Key_PageDown, {}, "", {"KeyDown(22,[])"}, false},
      {"home", Qt::Key_Home, {}, "", {"KeyDown(24,[])"}, false},
      {"end", Qt::Key_End, {}, "", {"KeyDown(23,[])"}, false},
      {"return", Qt::Key_Return, {}, "\r", {"KeyDown(0D,[])", "KeyPress(13)"}, false},
      {"ctrl return: line feed",
       Qt::Key_Return,
       Qt::ControlModifier,
       "",
       {"KeyDown(0D,[Ctrl])", "KeyPress(10)"},
       false},
      {"escape", Qt::Key_Escape, {}, "\x1b", {"KeyDown(1B,[])", "KeyPress(27)"}, false},
      {"back", Qt::Key_Backspace, {}, "\b", {"KeyDown(08,[])", "KeyPress(8)"}, false},
      {"space", Qt::Key_Space, {}, " ", {"KeyDown(20,[])", "KeyPress(32)"}, false},
      {"semicolon", Qt::Key_Semicolon, {}, ";", {"KeyDown(BA,[])", "KeyPress(59)"}, false},
      {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", {"KeyDown(10,[Shift])"}, false},
      {"ctrl alone", Qt::Key_Control, {}, "", {"KeyDown(11,[Ctrl])"}, false},
      {"keypad 7 (Num Lock on)", Qt::Key_7, Qt::KeypadModifier, "7", {"KeyDown(67,[])", "KeyPress(55)"}, true},
      {"keypad home (Num Lock off)", Qt::Key_Home, Qt::KeypadModifier, "", {"KeyDown(24,[])"}, true},
      {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "+", {"KeyDown(6B,[])", "KeyPress(43)"}, true},
      {"keypad decimal", Qt::Key_Period, Qt::KeypadModifier, ".", {"KeyDown(6E,[])", "KeyPress(46)"}, true},
      {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {"KeyDown(0D,[])", "KeyPress(13)"}, true},
      // A key outside the table still goes down (and up): the packet key.
      {"a letter of another alphabet", 0x00C9, {}, "\u00e9", {"KeyDown(E7,[])", "KeyPress(233)"}, false},
      // Outside the basic plane: one character message per half (U+10428
      // is D801 DC28).
      {"a letter outside the basic plane",
       0x10400,
       {},
       "\U00010428",
       {"KeyDown(E7,[])", "KeyPress(55297)", "KeyPress(56360)"},
       false},
  };
  for (const auto& C : Cases) {
    Probe->Log.clear();
    // Decoding from UTF-8 makes U+10428 two UTF-16 units, 0xD801 and 0xDC28, which are the 55297
    // and 56360 of its case.
    Key(QEvent::KeyPress, C.Key, C.Mods, QString::fromUtf8(C.Text));
    EXPECT_EQ(Probe->Log, C.Want) << C.Name;
    // LastKeypad is written by KeyDown; without a key-down it would still hold the value of an
    // earlier case.
    if (C.Want.front().rfind("KeyDown", 0) == 0) {
      EXPECT_EQ(Probe->LastKeypad, C.Keypad) << C.Name;
    }
  }
}

TEST_F(Controls, KeyUpOncePerKeyAndRepeatsAreKeyDowns)
{
  // A held key as Qt reports it: press, then release and press both marked as repeats, then the
  // real release. The release in the middle must give no KeyUp, while the repeated press gives
  // KeyDown and KeyPress again.
  Key(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, "B");
  EXPECT_FALSE(Probe->LastRepeat);
  Key(QEvent::KeyRelease, Qt::Key_B, Qt::ShiftModifier, "B", true);
  Key(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, "B", true);
  EXPECT_TRUE(Probe->LastRepeat);
  Key(QEvent::KeyRelease, Qt::Key_B, Qt::ShiftModifier, "B");
  // Qt still names Shift among the modifiers of its own release. The handler's state must not,
  // hence the empty state in the last entry.
  Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, "");
  EXPECT_EQ(Probe->Log, (TLog{"KeyDown(42,[Shift])", "KeyPress(66)", "KeyDown(42,[Shift])", "KeyPress(66)",
                              "KeyUp(42,[Shift])", "KeyUp(10,[])"}));
}

// An X server repeats a held key as a release and a press with the same
// time stamp, which Qt does not always mark as a repeat: the press is still
// a key-down of a key that was down.
TEST_F(Controls, AReleaseAndPressWithOneTimeStampIsARepeat)
{
  // ReleaseTime and PressTime are the stamps of a release of Down and of the press after it,
  // PressKey the key of that press. It is a repeat if the key and the stamp are both the same, and
  // the stamp is not 0, which stands for no time at all.
  struct Case {
    const char* Name;
    quint64 ReleaseTime, PressTime;
    int PressKey;
    bool Repeat;
  };
  const Case Cases[] = {
      {"the same key at the same moment", 5000, 5000, Qt::Key_Down, true},
      {"the same key later: pressed again", 5000, 5040, Qt::Key_Down, false},
      {"another key at the same moment", 5000, 5000, Qt::Key_Up, false},
      {"events without time stamps", 0, 0, Qt::Key_Down, false},
  };
  for (const Case& C : Cases) {
    // Builds the event with a native code that differs between the two keys and with the repeat
    // mark left off, so that the control has nothing but the key and the time stamps to go by.
    const auto Send = [&](QEvent::Type Type, int K, quint64 Time) {
      QKeyEvent E(Type, K, Qt::NoModifier, K == Qt::Key_Down ? 116 : 111, 0, 0);
      E.setTimestamp(Time);
      QApplication::sendEvent(W(), &E);
    };
    // Half a second before the release. Times are unsigned, so 0 is kept as it is: taking 500 from
    // it would wrap to a huge number.
    Send(QEvent::KeyPress, Qt::Key_Down, C.ReleaseTime == 0 ? 0 : C.ReleaseTime - 500);
    EXPECT_FALSE(Probe->LastRepeat) << C.Name;
    Send(QEvent::KeyRelease, Qt::Key_Down, C.ReleaseTime);
    Send(QEvent::KeyPress, C.PressKey, C.PressTime);
    EXPECT_EQ(Probe->LastRepeat, C.Repeat) << C.Name;
    // Released later than its press, so that the next case, which begins at 4500 or at 0, does not
    // look like a repeat of this one.
    Send(QEvent::KeyRelease, C.PressKey, C.PressTime + 100);
  }
}

TEST_F(Controls, TabMovesTheFocusUnlessTheControlWantsIt)
{
  // With no flag, Tab is spent on moving the focus and the handlers hear nothing. DLGC_WANTTAB or
  // DLGC_WANTALLKEYS brings it to the control as a key and as character 9. Ctrl+Tab does not move
  // the focus, so it arrives without a flag, but types no character.
  const struct {
    uint32_t DlgCode;
    Qt::KeyboardModifiers Mods;
    TLog Want;
  } Cases[] = {
      {0, {}, {}},
      {DLGC_WANTTAB, {}, {"KeyDown(09,[])", "KeyPress(9)"}},
      {DLGC_WANTALLKEYS, Qt::ShiftModifier, {"KeyDown(09,[Shift])", "KeyPress(9)"}},
      {0, Qt::ControlModifier, {"KeyDown(09,[Ctrl])"}},
  };
  for (const auto& C : Cases) {
    Probe->Log.clear();
    Probe->DlgCode = C.DlgCode;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The control must still see the
    // virtual key 09, with Shift in the state.
    Key(QEvent::KeyPress, C.Mods & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, C.Mods, "\t");
    EXPECT_EQ(Probe->Log, C.Want) << C.DlgCode;
  }
}

TEST_F(Controls, KeyEventsLetTheHandlerChangeOrSwallowTheKey)
{
  uint16_t SeenByForm = 0;
  // With the preview on, the form's key events run before the handlers of the control. A handler
  // that sets the key to 0 ends it there.
  Form->SetKeyPreview(true);
  Form->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
    SeenByForm = K;
    if (K == VK_F2)
      K = 0;
  };
  Form->OnKeyPress = [](TObject*, char16_t& K) {
    if (K == u'q')
      K = 0;
  };
  Key(QEvent::KeyPress, Qt::Key_F2, {}, "");
  EXPECT_EQ(SeenByForm, VK_F2);
  Key(QEvent::KeyPress, Qt::Key_Q, {}, "q");
  Key(QEvent::KeyPress, Qt::Key_F3, {}, "");
  // F2 went to the form only; q's character too; F3 went on.
  EXPECT_EQ(Probe->Log, (TLog{"KeyDown(51,[])", "KeyDown(72,[])"}));
}

TEST_F(Controls, KeyMessagesComeBeforeTheHandlersAndMaySwallowTheKey)
{
  // An "A" pressed and released passes the stages in pairs: WMKeyDown and KeyDown, WMChar and
  // KeyPress, WMKeyUp and KeyUp. F9 is set to 0 in WMKeyDown, so its entry (120) has no KeyDown
  // after it.
  Probe->LogMessages = true;
  Probe->SwallowKey = VK_F9;
  Key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
  Key(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
  Key(QEvent::KeyPress, Qt::Key_F9, {}, "");
  EXPECT_EQ(Probe->Log, (TLog{"WMKeyDown(65,[Shift])", "KeyDown(41,[Shift])", "WMChar(65,[Shift])", "KeyPress(65)",
                              "WMKeyUp(65)", "KeyUp(41,[Shift])", "WMKeyDown(120,[])"}));
  // A character typed from code takes the same way, without a key-down.
  Probe->Log.clear();
  Probe->PerformChar(u'z');
  EXPECT_EQ(Probe->Log, (TLog{"WMChar(122,[])", "KeyPress(122)"}));
}

// ---- Focus -----------------------------------------------------------------------------

TEST_F(Controls, FocusEnterAndExitFollowTheFormsActiveControl)
{
  // Created after the probe, so it follows it in the tab order. The Tab step further down relies
  // on that.
  auto* Other = new TProbeControl(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(150, 20, 50, 50);
  TLog Events;
  Probe->OnEnter = [&](TObject*) { Events.push_back("Probe enter"); };
  Probe->OnExit = [&](TObject*) { Events.push_back("Probe exit"); };
  Other->OnEnter = [&](TObject*) { Events.push_back("Other enter"); };
  Other->OnExit = [&](TObject*) { Events.push_back("Other exit"); };
  // Focus is given in the active window alone, so the checks must wait for the activation.
  Form->Handle()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  // The window's activation gave the first control the focus.
  EXPECT_EQ(Form->ActiveControl(), Probe);
  EXPECT_TRUE(Probe->Focused());

  // The control that loses the focus is told first, then the one that gains it. ActiveControl of
  // the form must agree with Focused.
  Other->SetFocus();
  EXPECT_TRUE(Other->Focused());
  EXPECT_FALSE(Probe->Focused());
  EXPECT_EQ(Form->ActiveControl(), Other);
  Other->SetFocus(); // already focused: nothing
  Probe->SetFocus();
  EXPECT_TRUE(Probe->Focused());
  EXPECT_EQ(Events, (TLog{"Probe exit", "Other enter", "Other exit", "Probe enter"}));

  // The focus moved by the user (Tab) does the same.
  Events.clear();
  // Probe has no dialog code set, so the Tab is used for the focus, and Other is the next tab
  // stop.
  QTest::keyClick(Probe->Handle(), Qt::Key_Tab);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Events, (TLog{"Probe exit", "Other enter"}));

  // A hidden or disabled control cannot take the focus.
  Other->SetEnabled(false);
  EXPECT_FALSE(Other->CanFocus());
  // A refusal is an exception, not a silent return: callers ask CanFocus first when the control
  // may be hidden or disabled.
  EXPECT_THROW(Other->SetFocus(), EInvalidOperation);
}

// ---- Size and alignment --------------------------------------------------------------------

TEST_F(Controls, ResizeRunsOncePerSizeChange)
{
  // Of the calls here just two change the size: 100 to 120 wide, and 80 to 0 high. A move, the
  // same bounds again and the same width again add no entry.
  Probe->SetBounds(10, 20, 100, 80); // unchanged
  Probe->SetBounds(15, 25, 100, 80); // moved only
  Probe->SetBounds(15, 25, 120, 80);
  Probe->SetWidth(120);
  // A negative height is taken as 0, in the control and in its widget alike.
  Probe->SetHeight(-5); // no negative sizes
  EXPECT_EQ(Probe->Log, (TLog{"Resize(120x80)", "Resize(120x0)"}));
  EXPECT_EQ(Probe->Handle()->geometry(), QRect(15, 25, 120, 0));
  EXPECT_EQ(Probe->ClientRect(), (TRect{0, 0, 120, 0}));
}

TEST_F(Controls, ANewSizeInvalidatesTheControlThroughItsOwnInvalidate)
{
  // A control that keeps a picture of itself (a chart's back buffer) learns
  // through its Invalidate that the picture no longer fits.
  const struct {
    // The changes build on one another and start from the bounds the fixture gives. Change is what
    // is done and Invalidations how many calls of Invalidate it must cause: one for a new size,
    // none for a move.
    const char* How;
    std::function<void()> Change;
    int Invalidations;
  } Cases[] = {
      {"unchanged", [&] { Probe->SetBounds(10, 20, 100, 80); }, 0},
      {"moved", [&] { Probe->SetBounds(30, 40, 100, 80); }, 0},
      {"wider", [&] { Probe->SetWidth(140); }, 1},
      {"lower", [&] { Probe->SetHeight(60); }, 1},
      {"resized by Qt", [&] { W()->resize(90, 90); }, 1},
  };
  for (const auto& C : Cases) {
    Probe->Invalidations = 0;
    C.Change();
    EXPECT_EQ(Probe->Invalidations, C.Invalidations) << C.How;
  }
  // Position (30, 40) from the move, size 90 x 90 from the widget: a size given by Qt has to reach
  // the control's own bounds.
  EXPECT_EQ(Probe->BoundsRect(), (TRect{30, 40, 120, 130}));
}

TEST_F(Controls, AlignedChildrenShareTheClientArea)
{
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  // Without a bevel the client area is the full 200 x 100, which keeps the expected numbers plain.
  Panel->SetBevelOuter(bvNone);
  Panel->SetBounds(0, 0, 200, 100);
  // The bounds are set before the alignment because the old position decides who goes first among
  // controls of one alignment, and the size across the side is kept: the height for top and
  // bottom, the width for left and right.
  auto Make = [&](TAlign A, int32_t W, int32_t H, int32_t L = 0, int32_t T = 0) {
    auto* C = new TProbeControl(Form.get());
    C->SetParent(Panel);
    C->SetBounds(L, T, W, H);
    C->SetAlign(A);
    return C;
  };
  TProbeControl* Top2 = Make(alTop, 10, 15, 0, 50); // moves to the top
  TProbeControl* Top1 = Make(alTop, 10, 10, 0, 0);  // aligned last at the same place: goes first
  TProbeControl* Bottom = Make(alBottom, 10, 20);
  TProbeControl* Left = Make(alLeft, 30, 10);
  TProbeControl* Right = Make(alRight, 40, 10);
  TProbeControl* Client = Make(alClient, 1, 1);
  // Top and bottom take their strips first, over the full width: 0 to 10, 10 to 25, and 80 to 100.
  // Left and right share the height between them, 25 to 80, and the client control gets what is
  // left, 30 to 160. The order of creation does not matter for this.
  const struct {
    TProbeControl* C;
    TRect Want;
  } Cases[] = {
      {Top1, {0, 0, 200, 10}}, {Top2, {0, 10, 200, 25}},    {Bottom, {0, 80, 200, 100}},
      {Left, {0, 25, 30, 80}}, {Right, {160, 25, 200, 80}}, {Client, {30, 25, 160, 80}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(C.C->BoundsRect(), C.Want) << C.C - Top1;
  // The parent's new size places them again, the client control's Resize
  // telling its new size.
  Client->Log.clear();
  Panel->SetBounds(0, 0, 300, 100);
  EXPECT_EQ(Client->BoundsRect(), (TRect{30, 25, 260, 80}));
  // One Resize for one change of the parent: 300 less 30 and 40 is 230 wide, and the height stays
  // 80 - 25 = 55.
  EXPECT_EQ(Client->Log, (TLog{"Resize(230x55)"}));
  // A border and bevels are left out.
  Panel->SetBorderWidth(2);
  // The border of 2 and a raised bevel of 1 take 3 pixels from each side, so the 300 wide panel
  // leaves 3 to 297.
  Panel->SetBevelOuter(bvRaised);
  EXPECT_EQ(Top1->BoundsRect(), (TRect{3, 3, 297, 13}));
  // A hidden control gives its place up.
  Top1->SetVisible(false);
  // Top2 moves up to 3 and keeps its height of 15, so it ends at 18.
  EXPECT_EQ(Top2->BoundsRect(), (TRect{3, 3, 297, 18}));
}

TEST_F(Controls, AnchoredChildrenKeepTheirDistancesToTheParentsSides)
{
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBevelOuter(bvNone);
  Panel->SetBounds(0, 0, 200, 100);
  // An anchor set has one bit for a side, so sides are combined with "or".
  const TAnchors L = AnchorBit(akLeft), T = AnchorBit(akTop), R = AnchorBit(akRight), B = AnchorBit(akBottom);
  // Placed at (20, 10), 50 x 30, in a parent that grows by 60 x 40.
  const struct {
    // Anchored to one side, a child keeps its distance to it: with the right side alone it moves
    // by 60, from 20 to 80. Anchored to both opposite sides it is stretched instead, from 20..70
    // to 20..130. Without an anchor it stays where it was, like one anchored left and top.
    TAnchors Anchors;
    TRect Grown;
  } Cases[] = {
      {L | T, {20, 10, 70, 40}},  {T | R, {80, 10, 130, 40}},    {L | T | R, {20, 10, 130, 40}},
      {L | B, {20, 50, 70, 80}},  {L | T | B, {20, 10, 70, 80}}, {L | T | R | B, {20, 10, 130, 80}},
      {R | B, {80, 50, 130, 80}}, {0, {20, 10, 70, 40}},
  };
  std::vector<TProbeControl*> Children;
  for (const auto& C : Cases) {
    // The bounds come before the anchors, and both before the panel grows, so the distances are
    // measured in the panel of 200 x 100.
    auto* Child = new TProbeControl(Form.get());
    Child->SetParent(Panel);
    Child->SetBounds(20, 10, 50, 30);
    Child->SetAnchors(C.Anchors);
    Children.push_back(Child);
  }
  // 60 wider and 40 higher than at the placing.
  Panel->SetBounds(0, 0, 260, 140);
  for (size_t I = 0; I < Children.size(); ++I)
    EXPECT_EQ(Children[I]->BoundsRect(), Cases[I].Grown) << I;
  // Back to its first size, every child is where it was placed.
  Panel->SetBounds(0, 0, 200, 100);
  for (size_t I = 0; I < Children.size(); ++I)
    EXPECT_EQ(Children[I]->BoundsRect(), (TRect{20, 10, 70, 40})) << I;
  // A child moved by hand counts from its new place.
  Children[1]->SetBounds(0, 0, 50, 30);
  Panel->SetBounds(0, 0, 230, 100);
  EXPECT_EQ(Children[1]->BoundsRect(), (TRect{30, 0, 80, 30}));
  // An aligned child follows its alignment, not its anchors.
  Children[5]->SetAlign(alTop);
  Panel->SetBounds(0, 0, 240, 100);
  EXPECT_EQ(Children[5]->BoundsRect(), (TRect{0, 0, 240, 30}));
}

// ---- Painting ----------------------------------------------------------------------------

TEST_F(Controls, PaintDrawsThroughTheCanvasOnTheControl)
{
  Probe->SetColor(clBlue);
  // The same drawing once straight to the widget and once through a buffer; the result must not
  // differ.
  for (bool Buffered : {false, true}) {
    Probe->SetDoubleBuffered(Buffered);
    int32_t DeviceWidth = 0;
    TColor ReadBack = CLR_INVALID;
    // Runs inside Paint. The locals it writes to belong to this round of the loop, and it is set
    // anew for the next.
    Probe->Painter = [&](TCanvas* C) {
      DeviceWidth = C->DeviceWidth();
      C->Brush()->SetColor(clRed);
      C->FillRect(TRect{0, 0, 10, 10});
      ReadBack = C->Pixel(2, 2);
    };
    Probe->Log.clear();
    // Grabbing renders the widget at once into a picture, without waiting for the event loop, and
    // must call Paint a single time.
    const QImage Image = W()->grab().toImage();
    EXPECT_EQ(Probe->Log, (TLog{"Paint"})) << Buffered;
    EXPECT_EQ(DeviceWidth, 100) << Buffered;
    EXPECT_EQ(Image.pixelColor(5, 5), QColor(Qt::red)) << Buffered;
    // The background takes the control's colour.
    EXPECT_EQ(Image.pixelColor(50, 50), QColor(Qt::blue)) << Buffered;
    // The pixel read back is compared for the buffered round alone.
    if (Buffered) {
      EXPECT_EQ(ReadBack, clRed);
    }
    // Outside Paint the canvas has no device.
    EXPECT_FALSE(Probe->Canvas()->HandleAllocated()) << Buffered;
  }
}

TEST_F(Controls, InvalidateAndRepaint)
{
  // Repaint paints before it returns. Invalidate just notes that a paint is due, and Update
  // carries out what is due, so the log stays empty between those two.
  Probe->Repaint();
  EXPECT_EQ(Probe->Log, (TLog{"Paint"}));
  Probe->Log.clear();
  Probe->Invalidate();
  EXPECT_TRUE(Probe->Log.empty());
  Probe->Update();
  EXPECT_EQ(Probe->Log, (TLog{"Paint"}));
}

// ---- Properties ---------------------------------------------------------------------------

TEST_F(Controls, CoordinatesBetweenClientAndScreen)
{
  const TPoint Origin = Probe->ClientOrigin();
  const QPoint G = W()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(Origin, (TPoint{G.x(), G.y()}));
  EXPECT_EQ(Probe->ClientToScreen(TPoint{3, 4}), (TPoint{G.x() + 3, G.y() + 4}));
  EXPECT_EQ(Probe->ScreenToClient(TPoint{G.x() + 3, G.y() + 4}), (TPoint{3, 4}));
  // Without a widget: the parents' positions add up.
  TForm Lone(nullptr);
  // Lone is not shown and gets no widget, so there is no Qt position to ask for: 100 + 5 and 200 +
  // 6 are added instead.
  Lone.SetBounds(100, 200, 50, 50);
  // Declared after Lone and so destroyed before it. In the other order the parent, which frees its
  // child controls, would delete an object on the stack.
  TProbeControl Child(nullptr);
  Child.SetBounds(5, 6, 10, 10);
  Child.SetParent(&Lone);
  // Checked first, as with a widget the origin would come from Qt and the sum would go untested.
  EXPECT_FALSE(Child.HandleAllocated());
  EXPECT_EQ(Child.ClientOrigin(), (TPoint{105, 206}));
}

TEST_F(Controls, CursorsHintsVisibilityAndParent)
{
  const struct {
    TCursor Cursor;
    Qt::CursorShape Shape;
  } Cursors[] = {{crHandPoint, Qt::PointingHandCursor},
                 {crCross, Qt::CrossCursor},
                 {crSizeWE, Qt::SizeHorCursor},
                 {crSizeNS, Qt::SizeVerCursor},
                 {crHourGlass, Qt::WaitCursor},
                 {crDrag, Qt::DragMoveCursor},
                 {crIBeam, Qt::IBeamCursor},
                 {crNo, Qt::ForbiddenCursor}};
  for (const auto& C : Cursors) {
    // The cursor must reach the widget right away, not at the next time it is made.
    Probe->SetCursor(C.Cursor);
    EXPECT_EQ(W()->cursor().shape(), C.Shape) << C.Cursor;
  }
  Probe->SetCursor(crDefault);
  // crDefault removes the widget's own cursor instead of setting an arrow, so the widget goes back
  // to showing its parent's.
  EXPECT_FALSE(W()->testAttribute(Qt::WA_SetCursor));

  Probe->SetHint(QStringLiteral("Depth|The depth of the sensor"));
  EXPECT_TRUE(W()->toolTip().isEmpty()); // ShowHint is off
  Form->SetShowHint(true);               // the probe takes its parent's
  // The tool tip is the short part of the hint, before the bar.
  EXPECT_EQ(W()->toolTip(), QStringLiteral("Depth"));

  Probe->SetVisible(false);
  EXPECT_FALSE(W()->isVisible());
  EXPECT_FALSE(Probe->Showing());
  Probe->Show();
  EXPECT_TRUE(Probe->Showing());
  // The form is the probe's parent, so this would close a ring of parents.
  EXPECT_THROW(Form->SetParent(Probe), EInvalidOperation);
  Probe->SetEnabled(false);
  EXPECT_FALSE(W()->isEnabled());
}

TEST_F(Controls, FontAndColourComeFromTheParentUntilSetOwn)
{
  TFont Big;
  Big.SetName(QStringLiteral("Courier New"));
  Big.SetSize(14);
  Form->SetFont(&Big);
  EXPECT_TRUE(Probe->ParentFont());
  EXPECT_EQ(Probe->Font()->Size(), 14);
  EXPECT_EQ(Probe->Font()->Name(), QStringLiteral("Courier New"));
  // Sizes are in points and the widget's font in pixels: at 96 dots per inch 14 points are 14 * 96
  // / 72 = 18.67, rounded to 19.
  EXPECT_EQ(W()->font().pixelSize(), 19);
  // A change to the control's font object, not just a call of SetFont, makes the font its own:
  // ParentFont goes off, and the form's size of 20 no longer reaches it.
  Probe->Font()->SetSize(9);
  EXPECT_FALSE(Probe->ParentFont());
  Big.SetSize(20);
  Form->SetFont(&Big);
  EXPECT_EQ(Probe->Font()->Size(), 9);

  Form->SetColor(clAqua);
  EXPECT_EQ(Probe->Color(), clAqua);
  // A colour of its own ends the following in the same way, so the form's yellow passes the probe
  // by.
  Probe->SetColor(clLime);
  Form->SetColor(clYellow);
  EXPECT_EQ(Probe->Color(), clLime);
  EXPECT_FALSE(Probe->ParentColor());
}

TEST_F(Controls, TheCaptionFollowsTheNameWhileTheyAreEqual)
{
  auto* P = new TPanel(Form.get());
  // The caption takes the new name if it equals the old one. That holds up to "Panel2"; then
  // "Depth" differs from the name, and the third name leaves it alone.
  P->SetName(QStringLiteral("Panel1"));
  EXPECT_EQ(P->Caption(), QStringLiteral("Panel1"));
  P->SetName(QStringLiteral("Panel2"));
  EXPECT_EQ(P->Caption(), QStringLiteral("Panel2"));
  P->SetCaption(QStringLiteral("Depth"));
  P->SetName(QStringLiteral("Panel3"));
  EXPECT_EQ(P->Caption(), QStringLiteral("Depth"));
}

TEST_F(Controls, ChildrenAndWidgetsGoWithTheirParent)
{
  // Panel and its child have no owner, so it is the parent relation alone that frees them here.
  auto* Panel = new TPanel(nullptr); // not owned by the form
  Panel->SetParent(Form.get());
  auto* Child = new TProbeControl(nullptr);
  Child->SetParent(Panel);
  // A QPointer turns null when its widget is destroyed, which lets the test look at it after the
  // delete.
  QPointer<QWidget> ChildWidget = Child->Handle();
  EXPECT_EQ(Panel->ControlCount(), 1);
  EXPECT_EQ(TWinControl::FindControl(ChildWidget), Child);
  delete Panel; // frees its child controls
  EXPECT_TRUE(ChildWidget.isNull());
  EXPECT_EQ(Form->ControlCount(), 1); // the probe
  // A control taken off its parent loses its widget, and gets one again.
  Probe->SetParent(nullptr);
  // A widget belongs to a place under a parent. Set back under the form, which is shown, the probe
  // gets a new one at once and is visible again, so a widget pointer taken before must not be
  // kept.
  EXPECT_FALSE(Probe->HandleAllocated());
  Probe->SetParent(Form.get());
  EXPECT_TRUE(Probe->HandleAllocated());
  EXPECT_TRUE(Probe->Showing());
}

TEST_F(Controls, AControlMayFreeItselfInItsOwnHandler)
{
  bool Freed = false;
  auto* Doomed = new TProbeControl(Form.get());
  Doomed->SetParent(Form.get());
  Doomed->SetBounds(0, 0, 20, 20);
  // The handler lives in the control it frees: it must touch nothing of its
  // own after the delete, captures included.
  Doomed->OnClick = [&](TObject* S) {
    Freed = true;
    delete static_cast<TProbeControl*>(S);
  };
  // Click runs before MouseUp within the release, so the control is gone while its release is
  // still being handled. What follows must notice that and leave the freed control alone.
  QTest::mouseClick(Doomed->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(Freed);
  // Runs the deletions put off with deleteLater here, so that a mistake in them shows within this
  // test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The probe is left: the freed control has also gone from the form's list.
  EXPECT_EQ(Form->ControlCount(), 1);
}

TEST(ControlHelpers, Hints)
{
  // A bar splits the hint into a short and a long part. Without one the whole text serves as both,
  // and with nothing before it the short part is empty.
  const struct {
    const char* Hint;
    const char* Short;
    const char* Long;
  } Cases[] = {{"Depth|The depth", "Depth", "The depth"}, {"Depth", "Depth", "Depth"}, {"|Only long", "", "Only long"}};
  for (const auto& C : Cases) {
    EXPECT_EQ(GetShortHint(QString::fromLatin1(C.Hint)), QString::fromLatin1(C.Short));
    EXPECT_EQ(GetLongHint(QString::fromLatin1(C.Hint)), QString::fromLatin1(C.Long));
  }
}

namespace {

// A control with an inner part that is not a child of its widget (as a
// pop-up list is).
class TWithPopup : public TCustomControl {
public:
  explicit TWithPopup(TComponent* AOwner) : TCustomControl(AOwner) {}
  // Opens WatchWidget to the test. From then on FindControl leads from Part to this control,
  // although Part is neither its widget nor a child of it.
  void Watch(QWidget* Part) { WatchWidget(Part); }
};

} // namespace

// Qt frees the control's widget first (as an MDI area frees its windows),
// then the control goes: the pop-up that outlives both must no longer lead
// a focus look-up to the freed control.
TEST(ControlsLifetime, APartOutlivingItsControlNoLongerNamesIt)
{
  EnsureQtApplication();
  auto Popup = std::make_unique<QWidget>();
  auto* C = new TWithPopup(nullptr);
  // Called for its effect: it makes the widget that is deleted below.
  C->Handle();
  C->Watch(Popup.get());
  EXPECT_EQ(TWinControl::FindControl(Popup.get()), C);
  // The widget goes while the control lives, so the control has to forget it; deleting it again in
  // the destructor would free it twice.
  delete C->Handle();
  delete C;
  EXPECT_EQ(TWinControl::FindControl(Popup.get()), nullptr);
}

// Asking a child for its widget before its parent has one makes the
// parent's, which makes its children's: the child must end up with that one
// widget, not a second one beside an orphan still listed under it.
TEST(ControlsLifetime, AChildAskedBeforeItsParentGetsOneWidget)
{
  EnsureQtApplication();
  auto Panel = std::make_unique<TPanel>(nullptr);
  auto* Child = new TWithPopup(Panel.get());
  Child->SetParent(Panel.get());
  // The case rests on this: with the panel's widget already there, the child's would be made in
  // the ordinary way.
  ASSERT_FALSE(Panel->HandleAllocated());
  QWidget* W = Child->Handle();
  // Counts direct children, since an orphan would be listed beside the child's widget at that
  // level.
  EXPECT_EQ(Panel->Handle()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
  EXPECT_EQ(W->parentWidget(), Panel->Handle());
  EXPECT_EQ(TWinControl::FindControl(W), Child);
}

TEST(ControlsStream, AColourTakenFromTheParentStaysSoAndOneOfTheControlsOwnComesBack)
{
  // A control read into a form starts from its parent's colour, so its own
  // colour is written whatever it is, and one taken from the parent is not
  // (read back, it would be the control's own and no longer follow).
  EnsureQtApplication();
  // Set is applied to a control on a form coloured clBtnFace. ParentColor and Color are what the
  // control must have after it was written and read back.
  struct TCase {
    const char* Name;
    std::function<void(TControl*)> Set;
    bool ParentColor;
    TColor Color;
  };
  const TCase Cases[] = {
      {"the parent's colour", [](TControl*) {}, true, clBtnFace},
      {"its own window colour", [](TControl* C) { C->SetColor(clWindow); }, false, clWindow},
      {"its own red", [](TControl* C) { C->SetColor(clRed); }, false, clRed},
      {"the parent's again", [](TControl* C) { C->SetParentColor(true); }, true, clBtnFace},
  };
  for (const TCase& C : Cases) {
    TForm Saved(nullptr);
    Saved.SetColor(clBtnFace);
    auto* Box = new TCustomControl(&Saved);
    Box->SetName(QStringLiteral("Box"));
    Box->SetParent(&Saved);
    C.Set(Box);
    TMemoryStream Stream;
    WriteComponentToStream(Stream, &Saved);
    // Writing leaves the stream at its end; reading has to begin at its start.
    Stream.SetPosition(0);
    TForm Loaded(nullptr);
    ReadComponentFromStream(Stream, &Loaded);
    // Reading creates the control anew and gives it to Loaded under its name. The cast is checked
    // before use, so a control that did not come back fails with the case's name.
    auto* Back = dynamic_cast<TControl*>(Loaded.FindComponent(QStringLiteral("Box")));
    ASSERT_NE(Back, nullptr) << C.Name;
    EXPECT_EQ(Back->ParentColor(), C.ParentColor) << C.Name;
    EXPECT_EQ(Back->Color(), C.Color) << C.Name;
  }
}

TEST(ControlsStream, AFormWritesItsParentlessComponentsFirstAndEveryComponentOnce)
{
  // A form holds non-visual components beside its controls; each one must
  // come back, and one that sits under a parent (a control on a panel, a
  // child of another component) is written inside that parent only.
  EnsureQtApplication();
  // Box and Inner are controls, Widget1, Holder and Kid are not. All have the form as owner, so
  // ownership alone cannot tell where each must be written: that follows from the parent.
  TForm Saved(nullptr);
  Saved.SetName(QStringLiteral("Form1"));
  auto* Box = new TCustomControl(&Saved);
  Box->SetName(QStringLiteral("Box"));
  Box->SetParent(&Saved);
  auto* Inner = new TCustomControl(&Saved);
  Inner->SetName(QStringLiteral("Inner"));
  Inner->SetParent(Box);
  auto* Widget = new TTestWidget(&Saved);
  Widget->SetName(QStringLiteral("Widget1"));
  Widget->SetCount(7);
  // Inner is written after Widget1, so while Widget1 is read its buddy does not exist yet. The
  // reference has to be kept by name and resolved later.
  Widget->SetBuddy(Inner);
  auto* Holder = new TTestPanel(&Saved);
  Holder->SetName(QStringLiteral("Holder"));
  auto* Kid = new TTestChild(&Saved);
  Kid->SetName(QStringLiteral("Kid"));
  Kid->SetValue(3);
  // The parent of a component that is no control, set through the general call instead of
  // SetParent.
  Kid->SetParentComponent(Holder);
  // A class the streams do not know cannot be read back: it stays out.
  struct TUnlisted : TComponent {
    using TComponent::TComponent;
    String ClassName() const override { return QStringLiteral("TUnlisted"); }
  };
  (new TUnlisted(&Saved))->SetName(QStringLiteral("Unlisted"));

  const std::string Text = TextOf(&Saved);
  // The order in the text: first the parentless components in the order of creation, Kid inside
  // Holder, then Box with Inner inside it, though Box was created before them.
  const std::vector<std::string> Expected{"Form1", "Widget1", "Holder", "Kid", "Box", "Inner"};
  EXPECT_EQ(ObjectNames(Text), Expected) << Text;

  TForm Loaded(nullptr);
  ReadText(Text, &Loaded);
  auto* W = dynamic_cast<TTestWidget*>(Loaded.FindComponent(QStringLiteral("Widget1")));
  auto* H = dynamic_cast<TTestPanel*>(Loaded.FindComponent(QStringLiteral("Holder")));
  auto* K = dynamic_cast<TTestChild*>(Loaded.FindComponent(QStringLiteral("Kid")));
  auto* B = dynamic_cast<TCustomControl*>(Loaded.FindComponent(QStringLiteral("Box")));
  auto* I = dynamic_cast<TCustomControl*>(Loaded.FindComponent(QStringLiteral("Inner")));
  ASSERT_NE(W, nullptr);
  ASSERT_NE(H, nullptr);
  ASSERT_NE(K, nullptr);
  ASSERT_NE(B, nullptr);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(W->Count(), 7);
  // The buddy must be the Inner of the loaded form, not that of the saved one.
  EXPECT_EQ(W->Buddy(), I);
  EXPECT_EQ(K->Value(), 3);
  EXPECT_EQ(K->ParentPanel, H);
  EXPECT_EQ(I->Parent(), B);
  EXPECT_EQ(B->Parent(), &Loaded);
  EXPECT_EQ(Loaded.FindComponent(QStringLiteral("Unlisted")), nullptr);
  // One fewer: the unlisted component is the only one missing, and nothing was read twice.
  EXPECT_EQ(Loaded.ComponentCount(), Saved.ComponentCount() - 1);
}

// ---- Size limits, reading order, tab order -------------------------------------

TEST_F(Controls, ConstraintsAndOnCanResizeDecideTheSizeEveryWayItIsGiven)
{
  // A control of 100 x 50 at (5, 5) is asked for another size.
  struct TCase {
    const char* Name;
    // 0 stands for no limit, for a minimum as well as a maximum.
    int32_t MinW, MinH, MaxW, MaxH;
    // Gets the size asked for and may change it or refuse it as a whole. It runs before the
    // limits: with Halve and a maximum width of 120, 300 becomes 150 and then 120, while the
    // height goes from 200 to 100.
    std::function<void(int32_t&, int32_t&, bool&)> CanResize; // none: no handler
    TPoint Asked;
    TRect Got;
  };
  // A refusal keeps the old size of 100 x 50, not merely the old width or height.
  const auto Refuse = [](int32_t&, int32_t&, bool& R) { R = false; };
  const auto Halve = [](int32_t& W, int32_t& H, bool&) {
    W /= 2;
    H /= 2;
  };
  const TCase Cases[] = {
      {"no limits", 0, 0, 0, 0, nullptr, {300, 200}, {5, 5, 305, 205}},
      {"above the maximum", 0, 0, 150, 80, nullptr, {300, 200}, {5, 5, 155, 85}},
      {"below the minimum", 60, 40, 0, 0, nullptr, {10, 10}, {5, 5, 65, 45}},
      {"within the limits", 60, 40, 150, 80, nullptr, {120, 70}, {5, 5, 125, 75}},
      {"width limited only", 0, 0, 150, 0, nullptr, {300, 200}, {5, 5, 155, 205}},
      {"refused", 0, 0, 0, 0, Refuse, {300, 200}, {5, 5, 105, 55}},
      {"changed by the handler", 0, 0, 0, 0, Halve, {300, 200}, {5, 5, 155, 105}},
      {"changed, then limited", 0, 0, 120, 0, Halve, {300, 200}, {5, 5, 125, 105}},
  };
  for (const TCase& C : Cases) {
    auto* Child = new TProbeControl(Form.get());
    Child->SetParent(Form.get());
    Child->SetBounds(5, 5, 100, 50);
    // The starting size of 100 x 50 lies within the limits of every case, so setting them does not
    // resize the child yet.
    Child->Constraints()->SetMinWidth(C.MinW);
    Child->Constraints()->SetMinHeight(C.MinH);
    Child->Constraints()->SetMaxWidth(C.MaxW);
    Child->Constraints()->SetMaxHeight(C.MaxH);
    if (C.CanResize)
      Child->OnCanResize = [&C](TObject*, int32_t& W, int32_t& H, bool& R) { C.CanResize(W, H, R); };
    Child->SetBounds(5, 5, C.Asked.X, C.Asked.Y);
    EXPECT_EQ(Child->BoundsRect(), C.Got) << C.Name << " by SetBounds";
    // The same size reached through the parent: aligned to the client area.
    Child->SetBounds(5, 5, 100, 50);
    // Off while the child is fitted into a holder of 100 x 50, so that Halve or Refuse acts on the
    // one resize under test and not on the preparation.
    Child->OnCanResize = nullptr;
    auto* Holder = new TPanel(Form.get());
    Holder->SetParent(Form.get());
    Holder->SetBevelOuter(bvNone);
    Holder->SetBounds(0, 0, 100, 50);
    Child->SetParent(Holder);
    Child->SetAlign(alClient);
    if (C.CanResize)
      Child->OnCanResize = [&C](TObject*, int32_t& W, int32_t& H, bool& R) { C.CanResize(W, H, R); };
    // The child fills its holder, so the holder's new size is what the child is asked to take. Its
    // corner is now (0, 0), which is why just width and height are compared.
    Holder->SetBounds(0, 0, C.Asked.X, C.Asked.Y);
    EXPECT_EQ(Child->Width(), C.Got.Width()) << C.Name << " aligned";
    EXPECT_EQ(Child->Height(), C.Got.Height()) << C.Name << " aligned";
    // Frees the child with it, so the next case starts with the probe alone on the form.
    delete Holder;
  }
}

// OnConstrainedResize hears the limits about to be applied to a new size
// and may change them for that size; the Constraints keep their own.
TEST_F(Controls, OnConstrainedResizeChangesTheLimitsForOneSize)
{
  struct TCase {
    const char* Name;
    int32_t MaxW; // the Constraints' own
    // Receives the minimum width and height, then the maximum width and height, each by reference.
    std::function<void(int32_t&, int32_t&, int32_t&, int32_t&)> Change;
    TPoint Asked, Got;
  };
  const TCase Cases[] = {
      {"a lower maximum width",
       0,
       [](int32_t&, int32_t&, int32_t& MaxW, int32_t&) { MaxW = 150; },
       {300, 200},
       {150, 200}},
      {"a higher minimum height",
       0,
       [](int32_t&, int32_t& MinH, int32_t&, int32_t&) { MinH = 120; },
       {300, 100},
       {300, 120}},
      {"the maximum lifted",
       150,
       [](int32_t&, int32_t&, int32_t& MaxW, int32_t&) { MaxW = 0; },
       {300, 100},
       {300, 100}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Child = new TProbeControl(Form.get());
    Child->SetParent(Form.get());
    Child->SetBounds(5, 5, 100, 50);
    Child->Constraints()->SetMaxWidth(C.MaxW);
    // Starts at -1, which is no limit a case uses, so an event that did not run shows up.
    int32_t HeardMaxW = -1;
    Child->OnConstrainedResize = [&](TObject* Sender, int32_t& MinW, int32_t& MinH, int32_t& MaxW, int32_t& MaxH) {
      EXPECT_EQ(Sender, Child);
      HeardMaxW = MaxW;
      C.Change(MinW, MinH, MaxW, MaxH);
    };
    Child->SetBounds(5, 5, C.Asked.X, C.Asked.Y);
    // The handler was given the control's own maximum, before its change.
    EXPECT_EQ(HeardMaxW, C.MaxW);
    EXPECT_EQ(Child->Width(), C.Got.X);
    EXPECT_EQ(Child->Height(), C.Got.Y);
    // The change held for that one size. Had it been written back, the next resize would start
    // from the handler's limits.
    EXPECT_EQ(Child->Constraints()->MaxWidth(), C.MaxW);
    EXPECT_EQ(Child->Constraints()->MinHeight(), 0);
  }
}

TEST_F(Controls, ConstraintsHoldForAnchoredChildrenAndNewLimitsApplyAtOnce)
{
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBevelOuter(bvNone);
  Panel->SetBounds(0, 0, 200, 100);
  auto* Child = new TProbeControl(Form.get());
  Child->SetParent(Panel);
  Child->SetBounds(20, 10, 50, 30);
  Child->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight) | AnchorBit(akBottom));
  Child->Constraints()->SetMaxWidth(90);
  Panel->SetBounds(0, 0, 300, 140);
  // The panel grows by 100 x 40. Anchored to four sides the child would be 150 x 70; the maximum
  // cuts the width to 90, so the right side is at 110, and the height is free to reach 80.
  EXPECT_EQ(Child->BoundsRect(), (TRect{20, 10, 110, 80}));
  // A limit set below the size the control has shrinks it.
  Child->Constraints()->SetMaxHeight(40);
  EXPECT_EQ(Child->Height(), 40);
  // Minimum and maximum keep each other in order.
  TSizeConstraints C;
  C.SetMaxWidth(50);
  // The value set last wins and the other one follows: a minimum of 80 lifts the maximum from 50
  // to 80, and then a maximum of 30 pulls the minimum down to 30.
  C.SetMinWidth(80);
  EXPECT_EQ(C.MaxWidth(), 80);
  C.SetMaxWidth(30);
  EXPECT_EQ(C.MinWidth(), 30);
  C.SetMinHeight(20);
  C.SetMaxHeight(0);
  EXPECT_EQ(C.MinHeight(), 20) << "no maximum lowers nothing";
}

TEST_F(Controls, TheBiDiModeComesFromTheParentUntilSetOwnAndTurnsTheLayoutUnderARightToLeftLocale)
{
  // The default locale is shared by the whole process. The guard puts it back however the test
  // ends, so later tests do not run under Arabic.
  const QLocale Was;
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  const auto Back = qScopeGuard([&] { QLocale::setDefault(Was); });
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  auto* Child = new TProbeControl(Form.get());
  Child->SetParent(Panel);
  EXPECT_TRUE(Child->ParentBiDiMode());
  Form->SetBiDiMode(bdRightToLeft);
  // The steps build on one another. After the child has set its own mode it keeps it, and does not
  // count as following even when the form's mode happens to be the same.
  const struct {
    const char* Name;
    std::function<void()> Do;
    TBiDiMode Panel, Child;
    bool ChildFollows;
  } Steps[] = {
      {"the panel takes the form's", [&] { Panel->SetParentBiDiMode(true); }, bdRightToLeft, bdRightToLeft, true},
      {"the child its own", [&] { Child->SetBiDiMode(bdLeftToRight); }, bdRightToLeft, bdLeftToRight, false},
      {"the form goes back", [&] { Form->SetBiDiMode(bdLeftToRight); }, bdLeftToRight, bdLeftToRight, false},
      {"the child follows again", [&] { Child->SetParentBiDiMode(true); }, bdLeftToRight, bdLeftToRight, true},
      {"the form reads right to left only", [&] { Form->SetBiDiMode(bdRightToLeftReadingOnly); },
       bdRightToLeftReadingOnly, bdRightToLeftReadingOnly, true},
  };
  for (const auto& S : Steps) {
    S.Do();
    EXPECT_EQ(Panel->BiDiMode(), S.Panel) << S.Name;
    EXPECT_EQ(Child->BiDiMode(), S.Child) << S.Name;
    EXPECT_EQ(Child->ParentBiDiMode(), S.ChildFollows) << S.Name;
    // Both right-to-left modes turn the reading order under this locale, and the widget's layout
    // direction goes with it.
    const bool RightToLeft = S.Child != bdLeftToRight;
    EXPECT_EQ(Child->UseRightToLeftReading(), RightToLeft) << S.Name;
    EXPECT_EQ(Child->Handle()->layoutDirection(), RightToLeft ? Qt::RightToLeft : Qt::LeftToRight) << S.Name;
  }
  // The last step left the child at bdRightToLeftReadingOnly, which turns the reading but not the
  // alignment.
  EXPECT_FALSE(Child->UseRightToLeftAlignment()) << "reading order only";
  // Under a locale written left to right no mode turns anything.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The full right-to-left mode, so that it is the locale and nothing else that holds the turning
  // back.
  Child->SetBiDiMode(bdRightToLeft);
  EXPECT_FALSE(Child->UseRightToLeftReading());
  EXPECT_FALSE(Child->UseRightToLeftAlignment());
}

TEST_F(Controls, TabOrderMovesAControlInItsParentsOrderAndTheOthersMakeRoom)
{
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  std::vector<TWinControl*> C;
  for (int I = 0; I < 4; ++I) {
    C.push_back(new TProbeControl(Form.get()));
    C.back()->SetParent(Panel);
  }
  // The tab order of the controls by index in C, not the controls in tab order: {1, 2, 3, 0} says
  // that control 3 comes first.
  const auto Order = [&] {
    std::vector<int32_t> O;
    for (TWinControl* W : C)
      O.push_back(W->TabOrder());
    return O;
  };
  EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2, 3})) << "the order they were put in";
  // The moves build on one another. Moving control 1 from place 2 to 3 shifts control 2 from 3 to
  // 2. Numbers out of range go to the nearest end: 99 becomes 3 and -5 becomes 0.
  const struct {
    int Control;
    int32_t To;
    std::vector<int32_t> Orders;
  } Cases[] = {
      {3, 0, {1, 2, 3, 0}},
      {1, 3, {1, 3, 2, 0}},
      {0, 99, {3, 2, 1, 0}},
      {2, -5, {3, 2, 0, 1}},
  };
  for (const auto& S : Cases) {
    C[S.Control]->SetTabOrder(S.To);
    EXPECT_EQ(Order(), S.Orders) << S.Control << " to " << S.To;
  }
  // Taken out of its parent, the others close up; a new one comes last.
  C[3]->SetParent(nullptr);
  EXPECT_EQ(C[3]->TabOrder(), -1);
  EXPECT_EQ(C[0]->TabOrder(), 2);
  C[3]->SetParent(Panel);
  // Its old place is not remembered.
  EXPECT_EQ(C[3]->TabOrder(), 3);
}

// Two fingers on a control: a pinch reports zoom (the fingers' distance in
// percent of where it began) and turn, a pan the point's way from where it
// began, each only when Touch names it; the first report says it begins,
// the last that it ends.
TEST_F(Controls, TouchGesturesTheControlTakesReachOnGesture)
{
  QPointingDevice* Device = QTest::createTouchDevice();
  QWidget* W = Probe->Handle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W->window()));
  std::vector<TGestureEventInfo> Heard;
  Probe->OnGesture = [&](TObject* Sender, const TGestureEventInfo& Info, bool& Handled) {
    EXPECT_EQ(Sender, Probe);
    Heard.push_back(Info);
    // Marks the report as taken, so that it does not go on to the form.
    Handled = true;
  };
  // Two fingers either side of (50, 40): the pinch begins with their first
  // move, 50 pixels apart, and they end 100 apart: 200 percent.
  const auto Pinch = [&] {
    // A touch sequence is sent when the statement ends, so both fingers go down in one event. They
    // land 40 apart, but the zoom is counted from the first move at 50: 100 / 50 is 200 percent,
    // not 250.
    QTest::touchEvent(W, Device).press(0, QPoint(30, 40)).press(1, QPoint(70, 40));
    for (const int Half : {25, 35, 45, 50})
      QTest::touchEvent(W, Device).move(0, QPoint(50 - Half, 40)).move(1, QPoint(50 + Half, 40));
    QTest::touchEvent(W, Device).release(0, QPoint(0, 40)).release(1, QPoint(100, 40));
    QApplication::processEvents();
  };
  const struct {
    const char* What;
    // The set given to Touch. Zooms says whether this same pinch must then be heard as a zoom.
    TInteractiveGestures Gestures;
    bool Zooms;
  } Cases[] = {
      {"zoom taken", GestureBit(igZoom), true},
      {"rotate only", GestureBit(igRotate), false},
      {"none", 0, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.What);
    Probe->Touch()->SetInteractiveGestures(K.Gestures);
    Heard.clear();
    Pinch();
    const auto Zooms =
        std::count_if(Heard.begin(), Heard.end(), [](const TGestureEventInfo& I) { return I.GestureID == igiZoom; });
    if (!K.Zooms) {
      EXPECT_EQ(Zooms, 0);
      continue;
    }
    // At least one report that begins and one that ends. It also guards the calls of front and
    // back on an empty list.
    ASSERT_GE(Heard.size(), 2u);
    // Zoom was the one gesture taken, so no turn or pan may be mixed in.
    EXPECT_EQ(Zooms, static_cast<long>(Heard.size()));
    EXPECT_TRUE(Heard.front().Flags & (1u << gfBegin));
    EXPECT_TRUE(Heard.back().Flags & (1u << gfEnd));
    EXPECT_EQ(Heard.back().Distance, 200);
    // The location is the middle between the fingers, in the probe's coordinates. It stays at (50,
    // 40) as they move apart evenly; one pixel is allowed for rounding.
    EXPECT_NEAR(Heard.back().Location.X, 50, 1);
    EXPECT_NEAR(Heard.back().Location.Y, 40, 1);
  }
}

// Taps: two fingers landing and lifting together, or a second finger
// tapping while the first is held. Each is reported once: to the control
// under the fingers if its Touch names it, then, unhandled, to the form if
// the form's names it. Fingers that move are no tap, and neither tap is
// taken for the other.
TEST_F(Controls, TouchTapsReachTheControlUnderTheFingersOnceThenItsParent)
{
  QPointingDevice* Device = QTest::createTouchDevice();
  QWidget* W = Probe->Handle();
  // One tap as heard: 'p' for the probe or 'f' for the form, the gesture, and its place in that
  // control's own coordinates.
  struct THeard {
    char Who;
    TGestureID ID;
    TPoint At;
  };
  std::vector<THeard> Heard;
  // Read through a pointer when a tap is reported, so each case can change the answer without
  // setting the handler again.
  bool ProbeHandles = false;
  // Makes the handler for one control. Heard and the flag behind Handles are used by reference, so
  // both must live as long as the handlers are called. Gestures other than the two taps, such as
  // pans, are passed over and left unhandled.
  const auto Listen = [&Heard](char Who, const bool* Handles) {
    return [&Heard, Who, Handles](TObject*, const TGestureEventInfo& Info, bool& Handled) {
      if (Info.GestureID != igiTwoFingerTap && Info.GestureID != igiPressAndTap)
        return;
      // One report, the first and the last; the fingers were 40 apart.
      EXPECT_EQ(Info.Flags, (1u << gfBegin) | (1u << gfEnd));
      EXPECT_EQ(Info.Distance, 40);
      Heard.push_back({Who, Info.GestureID, Info.Location});
      Handled = *Handles;
    };
  };
  // The form is the last to be asked, so its answer is the same in all cases.
  const bool FormHandles = true;
  Probe->OnGesture = Listen('p', &ProbeHandles);
  Form->OnGesture = Listen('f', &FormHandles);

  // Fingers at (30, 40) and (70, 40) of the probe, which sits at (10, 20) of
  // the form.
  const QPoint A(30, 40), B(70, 40);
  const auto TwoFingerTap = [&] {
    // Both fingers land in one event and lift in the next without a move between.
    QTest::touchEvent(W, Device).press(0, A).press(1, B);
    QTest::touchEvent(W, Device).release(0, A).release(1, B);
  };
  // The second finger comes well after the first landed.
  const auto PressAndTap = [&] {
    QTest::touchEvent(W, Device).press(0, A);
    // Real waiting, long enough that the second finger does not count as landing together with the
    // first.
    QTest::qWait(400);
    // A finger that is down but does not move must still be part of the event, hence stationary.
    QTest::touchEvent(W, Device).stationary(0).press(1, B);
    QTest::touchEvent(W, Device).stationary(0).release(1, B);
    QTest::touchEvent(W, Device).release(0, A);
  };
  // Lands and lifts like a two-finger tap, but travels 30 pixels in between, which must rule the
  // tap out.
  const auto TwoFingerPan = [&] {
    QTest::touchEvent(W, Device).press(0, A).press(1, B);
    for (const int X : {5, 10, 20, 30})
      QTest::touchEvent(W, Device).move(0, A + QPoint(X, 0)).move(1, B + QPoint(X, 0));
    QTest::touchEvent(W, Device).release(0, A + QPoint(30, 0)).release(1, B + QPoint(30, 0));
  };
  // Like a press-and-tap, except that the held finger moves 30 pixels before the second one taps.
  const auto HeldFingerDrags = [&] {
    QTest::touchEvent(W, Device).press(0, A);
    QTest::qWait(400);
    QTest::touchEvent(W, Device).move(0, A + QPoint(0, 30));
    QTest::touchEvent(W, Device).stationary(0).press(1, B);
    QTest::touchEvent(W, Device).stationary(0).release(1, B);
    QTest::touchEvent(W, Device).release(0, A + QPoint(0, 30));
  };
  const TInteractiveGestures Both = GestureBit(igTwoFingerTap) | GestureBit(igPressAndTap);
  const TInteractiveGestures Default = GestureBit(igPan) | GestureBit(igPressAndTap);
  // A two-finger tap is placed at the middle of the fingers, a press-and-tap at the held finger.
  // The form's values are the same points moved by the probe's (10, 20): (50, 40) becomes (60, 60)
  // and (30, 40) becomes (40, 60).
  const TPoint Centre{50, 40}, CentreOnForm{60, 60}, Held{30, 40}, HeldOnForm{40, 60};
  const struct {
    const char* What;
    // What Touch of the probe and of the form names. A control that does not name a gesture is
    // skipped without its handler being called, and the form is then asked directly.
    TInteractiveGestures ProbeTakes, FormTakes;
    bool ProbeHandles;
    std::function<void()> Touch;
    // The reports in order, the probe's before the form's. Empty means the touch must not be heard
    // as a tap at all.
    std::vector<THeard> Expected;
  } Cases[] = {
      {"two-finger tap handled", Both, Both, true, TwoFingerTap, {{'p', igiTwoFingerTap, Centre}}},
      {"two-finger tap left to the form",
       Both,
       Both,
       false,
       TwoFingerTap,
       {{'p', igiTwoFingerTap, Centre}, {'f', igiTwoFingerTap, CentreOnForm}}},
      {"press-and-tap handled", Default, Default, true, PressAndTap, {{'p', igiPressAndTap, Held}}},
      {"press-and-tap left to the form",
       Default,
       Default,
       false,
       PressAndTap,
       {{'p', igiPressAndTap, Held}, {'f', igiPressAndTap, HeldOnForm}}},
      {"press-and-tap named by the form only",
       GestureBit(igPan),
       Default,
       false,
       PressAndTap,
       {{'f', igiPressAndTap, HeldOnForm}}},
      {"two-finger tap named by neither", Default, Default, false, TwoFingerTap, {}},
      {"press-and-tap named by neither", GestureBit(igTwoFingerTap), GestureBit(igPan), false, PressAndTap, {}},
      {"two fingers that pan", Both, Both, false, TwoFingerPan, {}},
      {"a held finger that drags", Both, Both, false, HeldFingerDrags, {}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.What);
    Probe->Touch()->SetInteractiveGestures(K.ProbeTakes);
    Form->Touch()->SetInteractiveGestures(K.FormTakes);
    // Set before the touch, since the probe's handler looks at it during the report.
    ProbeHandles = K.ProbeHandles;
    Heard.clear();
    K.Touch();
    QApplication::processEvents();
    // The taps as text for the failure message: who, which gesture and where, so a wrong count
    // shows what was heard.
    std::string Got;
    for (const THeard& H : Heard)
      Got += std::string(1, H.Who) + ":" + std::to_string(H.ID) + "@" + std::to_string(H.At.X) + "," +
             std::to_string(H.At.Y) + " ";
    // Ends the test if the counts differ; the loop below indexes both lists with one number.
    ASSERT_EQ(Heard.size(), K.Expected.size()) << Got;
    for (size_t I = 0; I < Heard.size(); ++I) {
      EXPECT_EQ(Heard[I].Who, K.Expected[I].Who) << I;
      EXPECT_EQ(Heard[I].ID, K.Expected[I].ID) << I;
      EXPECT_EQ(Heard[I].At, K.Expected[I].At) << I;
    }
  }
}
