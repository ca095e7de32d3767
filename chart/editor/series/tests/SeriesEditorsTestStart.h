#pragma once
// What a test of the whole chart editor starts from: Qt, the chart and
// editor registrations with every series page, and no editor options left
// over from an earlier test (they would change the editor's tabs and
// buttons).
#include "chart/core/ChartCoreInit.h"
#include "chart/core/EditorOptions.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/tests/QtTestApp.h"

#include <QFile>

inline void StartChartEditorWithSeriesPages()
{
  EnsureQtApplication();
  InitializeChartCore();
  InitializeChartEditor();
  RegisterZuzSeriesEditors();
  QFile::remove(ZuzEditorOptionsFile());
}
