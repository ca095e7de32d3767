#pragma once
// Start-up of the effect and media tools' editor forms (TLightToolEditor,
// TAntiAliasEditor, TVideoToolEditor, TVideoPlayerEditor, TFaderEditor,
// TText3DEditor): each is registered by its class name, so that the chart
// editor finds the form a tool names, and the linker keeps every form
// named here. Call once on the main thread after InitializeChartEditor;
// later calls do nothing.
void RegisterZuzToolEditors();
