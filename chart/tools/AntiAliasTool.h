#pragma once
// Smooth lines for a chart: TAntiAliasCanvas is a GDI+ canvas whose
// anti-aliasing can be switched, offered among the chart's render canvases;
// TAntiAliasTool puts such a canvas in its chart and passes the finished
// chart image through its own picture filters. The editor form of both,
// "TAntiAliasEditor", is found by class name. Main thread only.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TAntiAliasTool;
class TBitmap;
class TFilterItems;

enum TAntiAlias : uint8_t { aaYes, aaNo };

class TAntiAliasCanvas : public TGDIPlusCanvas {
public:
  TAntiAliasCanvas();
  // Its tool forgets it.
  ~TAntiAliasCanvas() override;
  String ClassName() const override;
  String Description() override;
  String EditorClass() override;
  TAntiAlias Alias() const { return FAlias; }
  // Switches the canvas's smoothing when the value changes.
  void SetAlias(TAntiAlias Value);

  // The tool that made the canvas, or nullptr.
  TAntiAliasTool* ITool = nullptr;

private:
  TAntiAlias FAlias = aaYes;
};

// Published Active (True; also switches the smoothing), AntiAlias (True)
// and the filters, streamed as "FilterItems" when there are any.
class TAntiAliasTool : public TZuzCustomTool {
public:
  explicit TAntiAliasTool(TComponent* AOwner);
  // Frees its canvas unless the chart still draws with it.
  ~TAntiAliasTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void DefineProperties(TFiler* Filer) override;
  // Then AntiAlias := Active; switching off keeps the canvas in the chart.
  void SetActive(bool Value) override;
  // Then the canvas goes into the new chart.
  void SetParentChart(TCustomAxisPanel* Value) override;
  // After a complete drawing, the enabled filters over the chart's
  // off-screen image (none without one).
  void ChartEvent(TChartToolEvent AEvent) override;

  bool AntiAlias() const;
  // Creates the canvas on first use and installs it in the chart.
  void SetAntiAlias(bool Value);
  TFilterItems* Filters() const { return FFilters.get(); }
  // Copies Value's filters.
  void SetFilters(TFilterItems* Value);
  // nullptr until first needed, or after the chart freed it.
  TAntiAliasCanvas* Canvas() const { return FCanvas; }
  // The chart canvas's off-screen bitmap, when it has one.
  TBitmap* Bitmap() const;

private:
  friend class TAntiAliasCanvas;
  void CheckParentCanvas();

  TAntiAliasCanvas* FCanvas = nullptr;
  // Holds the canvas until a chart takes it over.
  std::unique_ptr<TAntiAliasCanvas> FOwnCanvas;
  std::unique_ptr<TFilterItems> FFilters;
};

// Offers the anti-alias canvas among the chart's render canvases (the tool
// registration does it); the second removes it.
void RegisterAntiAliasCanvas();
void UnregisterAntiAliasCanvas();
