#pragma once
// Start-up of the series editor forms: the series page (TFormZuzSeries)
// with its pointer, line, fast-line, bar, stacking and area pages, the
// shape, arrow, Gantt and bubble series pages, the spreadsheet source page and the data-source and function option
// pages. Each is registered by its class name, so that the chart editor
// finds the page a series or function names (ZuzGetClass) and the linker
// keeps every page this routine names. A page added later is declared
// with PublishClass in its unit and added to the list here. A program
// calls it once, on the main thread, after InitializeChartEditor; calling
// it again does nothing.
void RegisterZuzSeriesEditors();
