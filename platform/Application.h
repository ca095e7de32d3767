#pragma once
// The application object: the program's message loop, its quit flag and its
// last-resort exception handler, over Qt's application object.
//
// main() creates the Qt application (QApplication for the GUI), then one
// TApplication on the main thread; the constructor makes it the global
// `Application`. Forms are created owned by it and freed with it, before the
// global is cleared, so they may still pump and report through it.
#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/GraphicsTypes.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// The window class every hint of the program shows in. Make creates the
// window (the application owns it; made for the first hint), Show puts a
// hint's text into it at a screen point, Hide takes it away. Without Make,
// hints are Qt's tool tip.
struct THintWindowClass {
  std::function<TComponent*(TComponent* Owner)> Make;
  std::function<void(TComponent* Window, const TPoint& ScreenPos, const String& Text)> Show;
  std::function<void(TComponent* Window)> Hide;
};

class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner = nullptr);
  ~TApplication() override;
  String ClassName() const override;

  // The message loop: Qt's event loop (which also handles this layer's
  // messages) until the quit message arrives; without a Qt application
  // object, this layer's own loop. Returns at once when already terminated.
  void Run();
  // Sets Terminated and posts the quit message to the main thread; any
  // thread may call it.
  void Terminate();
  bool Terminated() const;
  // Handles everything pending on the calling thread once (messages, Qt
  // events, sends, Synchronize requests); a pending quit message sets
  // Terminated and stays queued for the loop.
  void ProcessMessages();

  // Last-resort handler: EAbort is silent; otherwise OnException when set,
  // else ShowException. From another thread the message is handed to the main
  // thread to show (headless: logged at once).
  void HandleException(const std::exception& E);
  // A message box in a GUI session; a line "<Title>: <message>" on stderr when
  // headless (no QApplication, or the offscreen or minimal platform). The
  // message gets a closing full stop when it ends in a letter or digit.
  void ShowException(const std::exception& E);

  // The hint window: Qt's tool tip. HintColor is its back colour (clInfoBk
  // at start); ActivateHint shows Text at a screen point, CancelHint hides
  // whatever hint is showing. Main thread.
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value);
  void ActivateHint(const TPoint& ScreenPos, const String& Text);
  // Milliseconds before a hint shows (500 at start) and before it hides
  // again (2500 at start).
  int32_t HintPause() const { return FHintPause; }
  void SetHintPause(int32_t Value) { FHintPause = Value; }
  int32_t HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int32_t Value) { FHintHidePause = Value; }
  void CancelHint();
  // The application-wide hint window class: ActivateHint, CancelHint and
  // the hints of the controls (their Hint, shown when the mouse rests on
  // them) go through it. Setting one frees the window of the one before; an
  // empty class gives Qt's tool tip back. HintWindow is the window made,
  // nullptr before the first hint.
  void SetHintWindowClass(const THintWindowClass& Value);
  const THintWindowClass& HintWindowClass() const { return FHintClass; }
  TComponent* HintWindow() const { return FHintWindow; }

  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  TExceptionEvent OnException;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  struct Impl;
  void ShowMessageText(const String& Text);
  void ShowInHintWindow(const TPoint& ScreenPos, const String& Text);
  void HideHintWindow();
  THintWindowClass FHintClass;
  TComponent* FHintWindow = nullptr;
  std::unique_ptr<Impl> D;
  String FTitle;
  TColor FHintColor = clInfoBk;
  int32_t FHintPause = 500;
  int32_t FHintHidePause = 2500;
};

extern TApplication* Application;

// The handler every layer hands an exception to that it may not let escape
// (message handlers, timers, worker threads): Application->HandleException
// when an application object exists, otherwise the stderr line. Any thread.
void HandleApplicationException(const std::exception& E);
// Runs Handler; an exception it throws goes to HandleApplicationException
// instead of on to the caller (an event handler Qt called).
void RunGuarded(const std::function<void()>& Handler);
// No screen to show a window on: offscreen or minimal platform, or no GUI
// application at all.
bool IsHeadless();
