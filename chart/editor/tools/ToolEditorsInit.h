#pragma once
// Start-up of the tools' editor forms and pages of this library (the
// effect and media tools', the two base pages of the tools on one series
// or one axis, the pages of the axis, colour line and band and
// annotation-like tools, those of the series-pointing tools, the plain
// tool pages and the loupe's form): each is registered by its class
// name (the registry ignores letter case), so that the chart
// editor finds the form a tool names, and the linker keeps every form
// named here. Call once on the main thread after InitializeChartEditor;
// later calls do nothing.
void RegisterZuzToolEditors();
