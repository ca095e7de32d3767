#pragma once
// The display windows' tests over the test host (DisplayTestHost.h), fed
// by the simulator's cast through the real core: each data string of the
// profiling instrument goes down the sample road as its packet hands it
// over, and is taken, windows updated, before the next is sent. The clock is
// the test's: every sample gets its own second, so stamps and screenshots
// are the same on every run.
#include "DisplayTestHost.h"
#include "DisplayTestSupport.h"

#include "app/windows/DisplayRefresh.h"
#include "app/core/CoreData.h"
#include "app/core/SampleRoad.h"
#include "app/core/tests/PortTestSupport.h"
#include "app/windows/DisplayWindow.h"
#include "chart/core/ChartCoreInit.h"
#include "platform/ActnList.h"
#include "platform/Application.h"
#include "platform/FontFamilies.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class TCastTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureApplication();
    // As the program does before its first chart window.
    InitializeChartCore();
    InstallFontFamilies();
    ASSERT_TRUE(FDir.isValid());
    CastClockSeconds = 0;
    SetNowFunction(CastNow);
    Application->OnException = [this](TObject*, const std::exception& E) { Errors.append(ExceptionMessage(E)); };
  }

  void TearDown() override
  {
    Host.reset();
    Application->OnException = nullptr;
    SetNowFunction(nullptr);
  }

  String Folder() const { return FDir.path(); }

  // A host whose core has the profiling instrument's slots Slots fitted
  // (the others not), and Extra appended to the settings. A window that
  // fails its update is an error of the test.
  TDisplayTestHost& StartWith(std::set<int> Slots, const QByteArray& Extra = QByteArray())
  {
    Host.reset();
    Host = std::make_unique<TDisplayTestHost>(Folder());
    Host->OnUpdateError = [this](const IMdiChild& Child, const String& E) {
      Errors.append(Child.Name() + QStringLiteral(": ") + E);
    };
    Host->LoadSettings(CastSettings(Slots, Extra));
    FLines = TCastLines();
    Samples = 0;
    const std::function<void()> Inner = Core().Hooks.UpdateWindows;
    Core().Hooks.UpdateWindows = [this, Inner] {
      ++Samples;
      if (Inner)
        Inner();
    };
    return *Host;
  }

  TCoreData& Core() { return Host->Core(); }

  // The next Count samples of the cast, each taken by the core before the
  // next is sent.
  void Cast(int Count)
  {
    for (int I = 0; I < Count; ++I) {
      const int Before = Samples;
      const AnsiString Line = FLines.Next();
      // The packet hands over what lies between the line's LF and its CR.
      SioDataPacket1StringPacket(Core(), Line.left(Line.indexOf('\r')));
      ASSERT_EQ(Samples, Before + 1) << "sample " << FLines.Sent() << " not taken: " << Core().PortData1.toStdString();
      // Each sample shown before the next comes, as at the instrument's pace.
      TDisplayRefresh::Instance().Flush();
    }
  }

  // The next Count samples one after another, as a fast line sends them:
  // each taken by the core, the windows told, and no refresh asked for in
  // between (the road's own pumps run, but no pass of the pacer comes
  // inside a road).
  void Flood(int Count)
  {
    for (int I = 0; I < Count; ++I) {
      const int Before = Samples;
      const AnsiString Line = FLines.Next();
      SioDataPacket1StringPacket(Core(), Line.left(Line.indexOf('\r')));
      ASSERT_EQ(Samples, Before + 1) << "sample " << FLines.Sent() << " not taken: " << Core().PortData1.toStdString();
    }
  }

  template <class T>
  T* Open(TMdiChildKind Kind)
  {
    Host->OpenFromMenu(Kind);
    return ChildOf<T>(*Host, 0);
  }

  template <class T>
  std::vector<T*> Windows() const
  {
    return ChildrenOf<T>(*Host);
  }

  String DateText(TDateTime D) { return DateToStr(D, Core().Locale_Format); }
  String TimeText(TDateTime T) { return TimeToStr(T, Core().Locale_Format); }

  std::unique_ptr<TDisplayTestHost> Host;
  int Samples = 0;
  QStringList Errors;

private:
  QTemporaryDir FDir;
  TCastLines FLines;
};
