#pragma once
// What the check programs of the special series share: the application
// they draw and compute in, and a fixed data generator.
#include "chart/core/ChartCoreInit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// An offscreen application with the chart core started, whose settings go
// to a scratch folder of its own, removed at the end. Made first in main.
class TDumpApplication {
public:
  TDumpApplication(int& argc, char** argv) : FApp(argc, argv) { InitializeChartCore(); }
  ~TDumpApplication() { FinalizeChartCore(); }
  TDumpApplication(const TDumpApplication&) = delete;
  TDumpApplication& operator=(const TDumpApplication&) = delete;

private:
  // Set up before the application reads its platform and settings.
  struct TEnvironment {
    TEnvironment()
    {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      setenv("XDG_CONFIG_HOME", ConfigHome.path().toLocal8Bit().constData(), 1);
    }
    QTemporaryDir ConfigHome;
  } FEnvironment;
  QGuiApplication FApp;
};

// A fixed linear congruential sequence: every run on every machine dumps
// the same points.
class TNoise {
public:
  explicit TNoise(uint64_t Seed) : FSeed(Seed) {}
  // The next number, from 0 up to, not including, 1.
  double Next()
  {
    FSeed = FSeed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(FSeed >> 11) / 9007199254740992.0;
  }

private:
  uint64_t FSeed;
};
