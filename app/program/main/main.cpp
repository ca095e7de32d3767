#include "app/program/MainForm.h"
#include "app/program/TerminationSignals.h"
#include "platform/Application.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/demos/ToolDemos.h"
#include "chart/editor/form/ZuzAboutBox.h"
#include "chart/editor/themes/ChartThemeSelector.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartFile.h"
#include "chart/editor/templates/ZuzProTemplate.h"
#include "chart/tools/ZuzTools.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "grid/griddropdown/GridRurGridDropDown.h"
#include "platform/FontFamilies.h"

#include <QApplication>
#include <QScopeGuard>

// Before anything of the program takes time (the libraries' class
// registries, made before main; the display connection, the fonts, the
// chart library): a stop requested from then on waits in the signal pipe
// for the event loop, instead of killing the process with the default
// action. Should the pipe not be made here, the watch below makes it or
// says why it cannot.
__attribute__((constructor(101))) static void InstallTerminationSignals() { TTerminationSignals::Install(); }

int main(int argc, char* argv[])
{
  QApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Fathomix"));
  // The program ends when the main window has shut down, not when Qt counts
  // its windows.
  App.setQuitOnLastWindowClosed(false);
  // Text and layouts the same on every machine, whatever fonts it has.
  InstallFontFamilies();
  // The chart windows' library, started before the first chart and shut
  // down after the application object has freed the last one.
  InitializeChartCore();
  const auto ChartShutdown = qScopeGuard([] { FinalizeChartCore(); });
  // The chart files, picture formats, downloads and spreadsheet bridge the
  // windows' save action and data sources use; the animations' timer
  // thread ends before the chart library goes.
  InitializeChartFiles();
  const auto FilesShutdown = qScopeGuard([] {
    FinalizeZuzAnimationUnits();
    FinalizeChartFiles();
  });

  // The chart editor the graph windows' "Edit..." opens: its gallery's
  // series kinds and templates, the tools and animations its Tools and
  // Animations tabs offer, and the pages series and tools name.
  InitializeChartEditor();
  RegisterZuzSeriesEditors();
  InitializeZuzProTemplate();
  RegisterZuzToolsUnits();
  RegisterZuzToolEditors();
  RegisterZuzAnimationUnits();
  // The table windows' grids edit their drop-down cells with the pickers of
  // the drop-down libraries, which the grid reaches only through this.
  UseGridRurGridDropDownEditor();
  // The editor's "Themes" tab and the galleries' live demonstrations.
  InitializeChartThemeSelector();
  InitializeGalleryDemos();
  // The hooks go before the chart library does, in the reverse order.
  const auto EditorHooksShutdown = qScopeGuard([] {
    FinalizeGalleryDemos();
    FinalizeChartThemeSelector();
    FinalizeZuzAboutBox();
    FinalizeChartEditor();
  });

  TApplication FathomixApplication(nullptr);
  Application->SetTitle(QStringLiteral("Fathomix"));
  // The stop requests, those that came during start-up too, run once the
  // event loop runs, by closing the main window in order.
  TTerminationSignals Signals;

  // Owned by the application object, which frees it (ports, packets, timers)
  // when the program ends.
  auto* Form = new TMainForm(&FathomixApplication);
  Signals.OnSignal = [Form](int) { Form->RequestClose(); };
  Form->Show();
  Application->Run();
  Signals.OnSignal = nullptr;
  return 0;
}
