#pragma once
// What a dump program of the special series needs around its main: an
// offscreen GUI application whose settings go to a scratch folder (so a
// dump never reads or writes the user's), and the chart core started for
// the program's life.
#include "chart/core/ChartCoreInit.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

class TDumpApp {
public:
  TDumpApp(int& argc, char** argv) : FConfigHome(ScratchSettings()), FApp(argc, argv) { InitializeChartCore(); }
  ~TDumpApp() { FinalizeChartCore(); }
  TDumpApp(const TDumpApp&) = delete;
  TDumpApp& operator=(const TDumpApp&) = delete;

private:
  static QTemporaryDir* ScratchSettings()
  {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* Dir = new QTemporaryDir;
    setenv("XDG_CONFIG_HOME", Dir->path().toLocal8Bit().constData(), 1);
    return Dir;
  }
  std::unique_ptr<QTemporaryDir> FConfigHome;
  QGuiApplication FApp;
};
