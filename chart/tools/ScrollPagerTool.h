#pragma once
// An overview strip beside the chart (TScrollPagerTool): a small inner chart
// made with a sub-chart tool, showing copies of the tool's series over
// their whole range, with a translucent colour band over the range the main
// chart shows. Dragging the band or its edges scrolls or zooms the main
// chart's axis (OnScrolled); zooming or scrolling the main chart moves the
// band. Two triangle markers on the pager axis sit at the band's edges: a
// hovered one is highlighted, a pressed one drags its edge.
//
// The copies are not stored with the chart; the sub-chart tool is (Tag 1)
// and is adopted again when the chart is read.
//
// Published: Align (saAfter), ColorBandTool, DivisionRatio (3, always
// stored), EndLinePointer, NoLimitDrag, PointerHighlightColor (clRed),
// Series, StartLinePointer, SubChartTChart, SubChartTool, OnScrolled.
// Main thread only.
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TChart;
class TChartAxis;
class TColorBandTool;
class TSubChartTool;

enum TScrollPagerAlign : uint8_t { saAfter, saBefore, saCustom };

class TScrollPagerPointer : public TSeriesPointer {
public:
  using TSeriesPointer::TSeriesPointer;
  String ClassName() const override { return QStringLiteral("TScrollPagerPointer"); }
  TColor FOldColor = 0;
  bool FMouseIn = false;
  bool FOldColorSaved = false;
};

class TScrollPagerTool : public TZuzCustomToolSeries {
public:
  explicit TScrollPagerTool(TComponent* AOwner);
  ~TScrollPagerTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void SetActive(bool Value) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void SetSeries(TChartSeries* Value) override;

  // Created on first use (with the band), attached to the parent chart.
  TSubChartTool* SubChartTool();
  TSubChartTool* SubChartToolIfAny() const { return FSubChartTool; }
  // The pager chart: the sub-chart tool's first inner chart.
  TChart* SubChartTChart();
  TColorBandTool* ColorBandTool();
  TScrollPagerPointer* StartLinePointer();
  TScrollPagerPointer* EndLinePointer();
  // The main axis the band drives, and the pager axis the band lies on.
  TChartAxis* ParentNotMandatoryAxis() const;
  TChartAxis* SubChartNotMandatoryAxis();

  void AddSeries(TChartSeries* ASeries);
  void RemoveSeries(TChartSeries* ASeries);
  // The pager copy of Series; nullptr when none.
  TChartSeries* SeriesLinkExists(TChartSeries* Series);
  // The pager's place; cuts its room out of the parent's plot rectangle.
  void SetUpChartLayout();

  TScrollPagerAlign Align() const { return FAlign; }
  void SetAlign(TScrollPagerAlign Value);
  double DivisionRatio() const { return FDivisionRatio; }
  // At least 1.
  void SetDivisionRatio(double Value);
  bool NoLimitDrag() const;
  void SetNoLimitDrag(bool Value);
  TColor PointerHighlightColor() const { return FPointerHighlightColor; }
  void SetPointerHighlightColor(TColor Value);

  TNotifyEvent OnScrolled;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the sub-chart tool and the band when this tool made them; the
  // handlers it put on adopted ones are taken off.
  void ReleaseParts();
  void SetupSeries(TChartSeries* S);
  void SetUpScrollPager();
  void SetUpColorBand();
  void ResetZoomPanning();
  void HookSubChart();
  void HookColorBand();
  void ColorBandChanged();
  void FreeClonedSeries();
  bool YMandatorySeries() const;
  bool SeriesPointerClick(int32_t X, int32_t Y, TScrollPagerPointer* Pointer, bool IsStart);
  // A pressed marker's edge line drags, unless it already does.
  void GrabPressedEdges();
  void HighLight(TScrollPagerPointer* Pointer, int32_t X, int32_t Y, bool IsStart);
  void DrawMarkers();
  int32_t PagerAxisPosition();
  int32_t MarkerPosition(bool IsStart);

  TScrollPagerAlign FAlign = saAfter;
  double FDivisionRatio = 3;
  TColor FPointerHighlightColor = 0x0000FF;
  bool FStartPointerClicked = false;
  bool FEndPointerClicked = false;
  std::unique_ptr<TScrollPagerPointer> FStartPointer;
  std::unique_ptr<TScrollPagerPointer> FEndPointer;
  // The sub-chart tool and the band: made here as components of this tool,
  // or adopted from the stream. Either sits in a chart's tool list as well,
  // and whichever of the two frees it first, the other hears of it (free
  // notification), so it is freed once.
  TSubChartTool* FSubChartTool = nullptr;
  TColorBandTool* FBand = nullptr;
  bool IFollowing = false;
};
