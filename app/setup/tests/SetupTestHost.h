#pragma once
// The set-up screen's host for tests: an MDI frame of its own, a port list,
// instrument row states the test sets, and a record of what the screen asked
// of the main window. TTestSetupScreen is the screen itself on such a host,
// for tests of the core and the dialogues that need the screen the program
// shows but not the main window.
#include "app/setup/MDISetup.h"
#include "app/setup/SetupHost.h"
#include "rtl/StringList.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TForm;

class TTestSetupHost : public ISetupHost {
public:
  // The core is the caller's and must outlive the host; it may be given
  // later (SetCore), before a screen is made.
  explicit TTestSetupHost(TCoreData* Core = nullptr);
  ~TTestSetupHost() override;

  void SetCore(TCoreData& Core) { FCore = &Core; }

  TCustomForm* Frame() override;
  TCoreData& Core() override { return *FCore; }
  const TStringList* ComPortList() const override { return &Ports; }
  TInstrumentRowState InstrumentRowState(int32_t Row) const override { return States[static_cast<size_t>(Row)]; }
  bool InstrumentButton(int32_t Column, int32_t Row) override;
  bool SetInstrumentTime() override;
  void FittedChanged(int32_t Row, bool Fitted) override { FittedRows.push_back({Row, Fitted ? 1 : 0}); }
  void RebindSlot(int32_t Slot) override { Rebound.push_back(Slot); }
  void SetupScreenClosed(ISetupScreen&) override { ++Closed; }
  void ForgetSetupScreen(ISetupScreen&) override {}
  void ShowMessage(const String& Text) override { Messages.push_back(Text); }
  // Recorded, not waited: the tests' screens judge a typed text at once.
  void Delay(int32_t Ticks) override { Delays.push_back(Ticks); }
  void ProcessMessages() override {}
  String GlyphFolder() const override { return Glyphs; }

  // "COM2", "COM3", "COM7" and "COM12".
  TStringList Ports;
  std::array<TInstrumentRowState, SetupRowCount> States{};
  std::function<bool(int32_t Column, int32_t Row)> OnButton;
  std::vector<std::pair<int32_t, int32_t>> Buttons;
  std::vector<std::pair<int32_t, int32_t>> FittedRows;
  std::vector<int32_t> Rebound;
  std::vector<String> Messages;
  std::vector<int32_t> Delays;
  int32_t TimeSets = 0;
  int32_t Closed = 0;
  String Glyphs;

private:
  TCoreData* FCore;
  std::unique_ptr<TForm> FFrame;
};

// The host first: it must outlive the screen built on it.
struct TSetupScreenHostHolder {
  explicit TSetupScreenHostHolder(TCoreData& Core) : ScreenHost(&Core) {}
  TTestSetupHost ScreenHost;
};

// A shown set-up screen on a recording host of its own.
class TTestSetupScreen : private TSetupScreenHostHolder, public TMDISetup {
public:
  explicit TTestSetupScreen(TCoreData& Core);
  TTestSetupHost& Host() { return ScreenHost; }
};
