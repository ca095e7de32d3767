#pragma once
// Start-up of the series editor forms: the shape and arrow series pages
// and the data-source and function option pages, registered so that the
// chart editor finds them by the class names the series and functions
// give. A program calls it once, on the main thread, after
// InitializeChartEditor; calling it again does nothing.
void RegisterZuzSeriesEditors();
