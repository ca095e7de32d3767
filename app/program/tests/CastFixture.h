#pragma once
// The display windows in the real main window, fed by the simulator's
// cast (DisplayTestSupport.h) through the real core: the profiling instrument's data
// strings go in on a pseudo-terminal (the program's COM2), one at a time,
// each taken by the core before the next is sent. The clock is the test's:
// every sample gets its own second, so stamps and screenshots are the same
// on every run.
#include "MainFormFixture.h"

#include "app/windows/DisplayRefresh.h"
#include "app/windows/DisplayWindow.h"
#include "app/windows/tests/DisplayTestSupport.h"
#include "platform/ActnList.h"
#include "platform/FontFamilies.h"
#include "rtl/DateTime.h"

#include <set>
#include <vector>

class TCastTest : public TMainFormTest {
protected:
  void SetUp() override
  {
    TMainFormTest::SetUp();
    InstallFontFamilies();
    CastClockSeconds = 0;
    SetNowFunction(CastNow);
  }

  void TearDown() override
  {
    TMainFormTest::TearDown();
    SetNowFunction(nullptr);
  }

  // The main window with the profiling instrument's slots Slots fitted on
  // COM2 (the others not), and Extra appended to the settings.
  TMainForm& StartWith(std::set<int> Slots, const QByteArray& Extra = QByteArray())
  {
    FInstrument = &Pty(2);
    FFreshLine = true;
    WriteSettings(CastSettings(Slots, Extra));
    TMainForm& F = Start();
    const std::function<void()> Inner = Core().Hooks.UpdateWindows;
    Core().Hooks.UpdateWindows = [this, Inner] {
      ++Samples;
      if (Inner)
        Inner();
    };
    return F;
  }

  // The next Count samples of the cast, each taken by the core before the
  // next is sent.
  void Cast(int Count)
  {
    for (int I = 0; I < Count; ++I) {
      const int Before = Samples;
      AnsiString Line = FLines.Next();
      // A port just opened takes a string from its first line end on.
      if (FFreshLine)
        Line.prepend('\n');
      FFreshLine = false;
      ASSERT_TRUE(FInstrument->WriteMaster(Line));
      ASSERT_TRUE(PumpUntil([&] { return Samples == Before + 1; })) << "sample " << FLines.Sent() << " not taken";
      // Each sample shown before the next comes, as at the instrument's pace.
      TDisplayRefresh::Instance().Flush();
    }
  }

  // The ports were bound again (a settings load): the instrument's next
  // string is taken from its first line end on, as on a port just opened.
  void PortsRebound() { FFreshLine = true; }

  template <class T>
  T* Open(TMdiChildKind Kind)
  {
    Form->DisplayTypeClick(Kind);
    return ChildOf<T>(*Form, 0);
  }

  template <class T>
  std::vector<T*> Windows() const
  {
    return ChildrenOf<T>(*Form);
  }

  String DateText(TDateTime D) { return DateToStr(D, Core().Locale_Format); }
  String TimeText(TDateTime T) { return TimeToStr(T, Core().Locale_Format); }

  int Samples = 0;

private:
  PtyPair* FInstrument = nullptr;
  TCastLines FLines;
  bool FFreshLine = true;
};
