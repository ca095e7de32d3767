#include "chart/editor/ChartEditorInit.h"

#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/io/BMPExportFormat.h"
#include "chart/series/FastLineSeries.h"

void RegisterZuzEditorForms(); // TextShapeEditor.cpp

void InitializeChartEditor()
{
  static bool Done = false;
  if (Done)
    return;
  Done = true;
  if (!ZuzSeriesTypes().Find(QStringLiteral("TLineSeries")))
    RegisterZuzStandardSeries();
  ZuzLoadHandCursor();
  RegisterZuzEditorForms();
  BMPShowFiltersEditor = [](TComponent* Owner, TGraphic* Picture, TFilterItems* Filters) {
    return ShowFiltersEditor(Owner, Picture, Filters);
  };
}
