#pragma once
// A real X display for the tests of what the mouse does: an Xvfb server on
// a free display with the openbox window manager, and xdotool moving,
// clicking and typing as a user does. QTest's events skip the window
// system, its grabs, its geometry and its window manager; these go through
// all of them.
//
// The test programs run on Qt's offscreen platform, so a test's body runs
// in a child process of the test program, on the X display (Qt's xcb
// platform):
//
//   TEST(Suite, Name)
//   {
//     FATHOMIX_UNDER_X(); // skips when Xvfb, openbox or xdotool is missing
//     ... the body, in the child, on the X display ...
//     RunUserSteps([&](TXUser& User) { ... User.Click(...) ... });
//   }
//
// In the body the windows live on the main thread, which keeps running its
// event loop, while the user's steps run on a thread of their own: a modal
// window's own loop then does not hold the steps up. A step reads or
// changes the windows only through OnMain.
//
// One display (1600 x 1200) serves every test of a test program; it goes
// when the program ends. A program that is started for a test (the real program)
// gets the display through XDisplayName.
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;
class QWidget;
class TWinControl;

// Empty when Xvfb, openbox and xdotool are installed; else what is missing.
QString XToolsMissing();
// True in the child process a test's body runs in.
bool InXChild();
// Starts the shared display when needed and runs the current test again in
// a child process on it, with fresh settings folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME): whether it passed. Its failures, or the display's failure
// to start, become the test's.
bool RunThisTestUnderX();
// The shared display (":N"), started on first need; empty after a failure
// to start it (a failure is added).
QString XDisplayName();

#define FATHOMIX_UNDER_X()                                                                                             \
  do {                                                                                                                 \
    if (!InXChild()) {                                                                                                 \
      if (const QString XMissing = XToolsMissing(); !XMissing.isEmpty())                                               \
        GTEST_SKIP() << XMissing.toStdString();                                                                        \
      RunThisTestUnderX();                                                                                             \
      return;                                                                                                          \
    }                                                                                                                  \
  } while (false)

// Whether the window of Widget is mapped and exposed on the display, the
// window manager having framed it, and has stood still for 0.3 s since
// (ask again and again, as WaitFor does); a window whose frame Qt never
// learnt counts once it has stood still for 3 s. Main thread.
bool XFramed(const QWidget* Widget);
// The same without the frame: a dialog the window manager, busy, has not
// decorated yet (or at all) is still where a click reaches it.
bool XPlaced(const QWidget* Widget);
// Whether the X server sends the keyboard to Widget's window now. Qt may
// count a window focused (after a popup over it closed) before the window
// manager has given the server's focus back: a key sent then goes nowhere.
// Main thread.
bool XHasInputFocus(const QWidget* Widget);

// Runs Program with Args to its end (at most TimeoutMs); its standard
// output, or a null string after adding a test failure. Any thread.
QString RunXTool(const QString& Program, const QStringList& Args, int TimeoutMs = 10000);

// What a user does, from the steps' thread. Every action goes through the X
// server; a failed xdotool call adds a test failure.
class TXUser {
public:
  // MainCalls: an object of the main thread, which runs OnMain's calls.
  TXUser(QString Display, QObject* MainCalls);

  // Runs Fn on the main thread and gives back its result.
  template <class F>
  auto OnMain(F&& Fn) -> std::invoke_result_t<F>
  {
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
      Call([&] { Fn(); });
    } else {
      R Result{};
      Call([&] { Result = Fn(); });
      return Result;
    }
  }

  // The pointer to P (screen coordinates), with the motion the server sends.
  void Move(QPoint P);
  // A press and release of Button (1 left, 2 middle, 3 right) at P.
  void Click(QPoint P, int Button = 1);
  void DoubleClick(QPoint P);
  // A click at P with Keys ("ctrl", "shift", "ctrl+shift") held through it.
  void ClickHolding(QPoint P, const QString& Keys, int Button = 1);
  // Button pressed at From, the pointer moved to each of Via and then To
  // with the button held, released at To.
  void Drag(QPoint From, const std::vector<QPoint>& Via, QPoint To, int Button = 1);
  // The halves of a drag, for what happens while the button is held.
  void Press(QPoint P, int Button = 1);
  void Release(int Button = 1);
  // A key or chord in xdotool's names ("Right", "ctrl+a", "Escape").
  void Key(const QString& Keys);
  void Type(const QString& Text);
  // Polls Condition on the main thread until it holds; false (and a test
  // failure naming What) when TimeoutMs passes first.
  bool WaitFor(const std::function<bool()>& Condition, const char* What, int TimeoutMs = 15000);
  // Keys (an accelerator, "alt+l") pressed on the window of Page once a
  // click at Corner (an empty spot of it) made that window the active one
  // and put the keyboard on Page itself; true once TargetFocused holds.
  bool KeysOnActiveWindow(QPoint Corner, QWidget* Page, const std::function<bool()>& TargetFocused,
                          const QString& Keys);
  // The same for Target on Page: the tab sheets holding Target opened, the
  // click on Page's bottom right corner; true once Target has the focus.
  bool KeysIntoControlOnPage(TWinControl* Page, TWinControl* Target, const QString& Keys);
  // The X windows whose name matches Pattern (a regular expression).
  QStringList FindWindows(const QString& Pattern);
  // The screen as shown now, written to Path (PNG).
  void Screenshot(const QString& Path);

private:
  // The pointer to P, once the server shows there what the program does.
  void PointAt(QPoint P);
  void Call(const std::function<void()>& Fn);
  void XDoTool(const QStringList& Args);
  QString FDisplay;
  QObject* FMainCalls;
};

// Runs Steps on a thread of its own while this (main) thread runs the event
// loop; returns once they are done. The windows the steps left open
// (menus, modal forms) are closed, and on a failure the screen is written
// to the temporary folder first. Call it from a test's body under X.
void RunUserSteps(const std::function<void(TXUser&)>& Steps);
