#pragma once
// What a series needs of the chart that holds it beyond the panel the chart
// is: the other series, the axes, the palette, paging, 3D ordering and the
// notices a series sends. The axis panel implements it, so the series'
// sources depend on these few declarations and not on the chart's.
#include "chart/core/ZuzEvent.h"
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <cstdint>
#include <functional>

class TChartAxis;
class TChartCustomAxes;
class TChartSeries;
class TChartTools;
class TComponent;
class TCustomChartSeries;
class TGraphic;
class TZuzHover;
class TZuzPen;

// Draws a point instead of the series (the chart's OnDrawValue).
using TSeriesDrawValue = std::function<void(TChartSeries* Sender, int32_t ValueIndex)>;

class ISeriesHost {
public:
  // ---- Membership ----
  virtual int32_t SeriesCount() const = 0;
  virtual TChartSeries* GetSeries(int32_t Index) const = 0;
  virtual void InternalAddSeries(TChartSeries* Series) = 0;
  virtual void RemoveSeries(TChartSeries* Series) = 0;
  virtual void BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) = 0;
  virtual void BroadcastSeriesToolEvent(TChartToolEvent Event, TChartSeries* Series) = 0;

  // ---- Colours ----
  virtual TColor GetDefaultColor(int32_t Index) const = 0;
  virtual TColor GetFreeSeriesColor(bool CheckBackground, const TChartSeries* Series) = 0;
  virtual void ColorPaletteChanged() = 0;

  // ---- Data sources ----
  virtual void CheckDatasource(TChartSeries* Series) = 0;
  virtual bool IsValidDataSource(TChartSeries* Series, TComponent* Component) = 0;
  virtual void RemovedDataSource(TChartSeries* Series, TComponent* Component) = 0;

  // ---- Axes and extremes ----
  virtual TChartAxis* LeftAxis() const = 0;
  virtual TChartAxis* TopAxis() const = 0;
  virtual TChartAxis* RightAxis() const = 0;
  virtual TChartAxis* BottomAxis() const = 0;
  virtual TChartAxis* DepthAxis() const = 0;
  virtual TChartCustomAxes* CustomAxes() const = 0;
  virtual int32_t GetMaxValuesCount() const = 0;
  virtual double InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) = 0;

  // ---- Drawing ----
  virtual int32_t GetPage() const = 0;
  virtual int32_t GetPointsPerPage() const = 0;
  virtual int32_t MaxZOrder() const = 0;
  virtual void SetMaxZOrder(int32_t Value) = 0;
  virtual int32_t SeriesWidth3D() const = 0;
  // The 3D rotation of the current drawing turns the depth around.
  virtual bool IsRotationInverted() const = 0;
  virtual const TSeriesDrawValue& DrawValueEvent() const = 0;
  virtual String FormattedValueLegend(TChartSeries* Series, int32_t ValueIndex) = 0;
  virtual TZuzHover* Hover() const = 0;
  virtual TChartTools& Tools() const = 0;

protected:
  ~ISeriesHost() = default;
};

// What a series needs of a chart with a legend: how to draw its symbol in
// the legend's rows, and whether the legend shows the points' values. The
// chart component implements it; a panel without a legend does not.
class ISeriesLegendHost {
public:
  // The symbol box in the canvas brush's colour, or Graphic in it.
  virtual void DrawLegendShape(const TRect& Rect, const TGraphic* Graphic) = 0;
  // The pen symbols are outlined with while the legend draws (nullptr: the
  // series' own) and the legend's colour meanwhile.
  virtual TZuzPen* LegendSymbolPen() const = 0;
  virtual TColor LegendDrawColor() const = 0;
  // The legend is drawn with rows of points' values, not of whole series.
  virtual bool LegendShowsValues() const = 0;

protected:
  ~ISeriesLegendHost() = default;
};
