#pragma once
// Start-up of the chart editor library: the standard series kinds the
// galleries show (once), the editor forms that elements name as their
// editors, and the library's hand cursor. A program calls it once, on the
// main thread, after InitializeChartCore; calling it again does nothing.
void InitializeChartEditor();
// Shut-down, before the chart library's: the hooks start-up set for other
// units (a tool's editor opened from the gallery or the paging page) are
// cleared, so that nothing reaches this library through them afterwards.
void FinalizeChartEditor();
