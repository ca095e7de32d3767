#pragma once
// What an axis needs of the chart that holds it and of the chart's series,
// as two small interfaces the chart and each series implement: axes lay
// themselves out, make their labels and draw without the chart's or the
// series' declarations, and those can include the axis freely.
#include "rtl/Types.h"

#include <cstdint>

class TChartAxis;
class TChartCustomAxes;
class TChartValueList;
class TCustomAxisPanel;
class TCustomZuzPanel;
class TZuzPictureList;
enum TAxisLabelStyle : uint8_t;

// What an axis reads of a series of its chart; the series passes itself,
// so the axis makes its scale and labels without the series' declarations.
class IAxisSeries {
public:
  // Active, and its points bound to Axis.
  virtual bool IsActiveSeries() const = 0;
  virtual bool UsesAxis(const TChartAxis* Axis) const = 0;
  // The value list shown along Axis; nullptr when none is.
  virtual TChartValueList* ValuesOnAxis(const TChartAxis* Axis) const = 0;
  // The Y values are the mandatory ones (the points stand along X).
  virtual bool MandatoryY() const = 0;
  // The axis of the mandatory values.
  virtual TChartAxis* MandatoryValuesAxis() const = 0;
  virtual bool HasZ() const = 0;
  virtual double ZMinimum() const = 0;
  virtual double ZMaximum() const = 0;
  virtual int32_t PointCount() const = 0;
  // The points shown at present: computed, then first and last.
  virtual void CalcVisibleRange() = 0;
  virtual int32_t FirstVisiblePoint() const = 0;
  virtual int32_t LastVisiblePoint() const = 0;
  virtual double PointXValue(int32_t Index) const = 0;
  virtual double PointYValue(int32_t Index) const = 0;
  // The point's own label text, and its mark text.
  virtual String PointLabel(int32_t Index) const = 0;
  virtual String PointMarkText(int32_t Index) = 0;
  // The points' pictures; nullptr without any.
  virtual const TZuzPictureList* PointPictures() const = 0;
  // The label style the series asks of Axis.
  virtual TAxisLabelStyle LabelStyleFor(const TChartAxis* Axis) const = 0;
  // Some point has a label text of its own.
  virtual bool HasLabelTexts() const = 0;
  // Labels along its points stand at the point indexes.
  virtual bool LabelsByIndex() const = 0;
  // Axis is going: the series stops referring to it.
  virtual void ForgetAxis(const TChartAxis* Axis) = 0;

protected:
  ~IAxisSeries() = default;
};

// The chart's six own axes, in the order of its axis list.
enum TStandardAxis : uint8_t { saBottom, saTop, saLeft, saRight, saDepth, saDepthTop };

// What an axis (and the chart's list of axes) needs of the chart that holds
// it; the chart passes itself, so axes lay themselves out and draw without
// the chart's declarations.
class IAxisChart {
public:
  // The chart itself, for those who ask an axis for its chart, and the
  // panel it draws on (the same object).
  virtual TCustomAxisPanel* AxisChart() = 0;
  virtual TCustomZuzPanel* AxisPanel() = 0;

  // The chart's series in drawing order.
  virtual int32_t AxisSeriesCount() const = 0;
  virtual IAxisSeries* AxisSeriesAt(int32_t Index) const = 0;
  virtual int32_t ActiveSeriesCount() const = 0;
  // The legend text of the Index-th series (active or not).
  virtual String LegendTitleOf(int32_t Index) const = 0;
  // The widest point label and mark text of the series.
  virtual int32_t WidestPointLabel() = 0;
  virtual int32_t WidestMarkText() = 0;
  // The extreme of the values bound to Axis (see
  // TCustomAxisPanel::InternalMinMax).
  virtual double AxisSeriesExtreme(TChartAxis* Axis, bool IsMin, bool IsX) = 0;

  // The chart's label events: whether a handler is set, and the call
  // (Series nullptr for value labels).
  virtual bool HasAxisLabelHandler() const = 0;
  virtual void GetAxisLabelText(TChartAxis* Axis, IAxisSeries* Series, int32_t ValueIndex, String& Text) = 0;
  virtual bool HasNextAxisLabelHandler() const = 0;
  virtual void GetNextAxisLabelValue(TChartAxis* Axis, int32_t LabelIndex, double& LabelValue, bool& Stop) = 0;

  // The chart's axes: the flat list (which a new axis joins and a freed
  // one leaves), its own six, and the custom ones.
  virtual void AxisJoined(TChartAxis* Axis) = 0;
  virtual void AxisLeaving(const TChartAxis* Axis) = 0;
  virtual int32_t AxisCount() const = 0;
  // Raises EListError outside the list.
  virtual TChartAxis* AxisAt(int32_t Index) const = 0;
  virtual int32_t IndexOfAxis(const TChartAxis* Axis) const = 0;
  virtual TChartAxis* StandardAxis(TStandardAxis Which) const = 0;
  virtual TChartCustomAxes* CustomAxisList() const = 0;
  // The linear mapping without rounding and clamp, for every axis.
  virtual bool FastAxisCalc() const = 0;
  // The room Axis' labels take across it: Value, unless the chart's hook
  // replaces it.
  virtual int32_t AxisLabelsRoom(TChartAxis* Axis, int32_t Value) = 0;
  // The chart's AxisVisible and AxisBehind.
  virtual bool AxesVisible() const = 0;
  virtual void SetAxesVisible(bool Value) = 0;
  virtual bool AxesBehind() const = 0;
  virtual void SetAxesBehind(bool Value) = 0;
  // Whether the last layout showed Axis.
  virtual bool ShowsAxis(const TChartAxis* Axis) const = 0;
  // Whether the hover look is shown.
  virtual bool LabelsHoverVisible() const = 0;
  // Wall thickness beside Axis.
  virtual int32_t WallSizeBeside(TChartAxis* Axis) = 0;
  // A new axis takes the theme's formatting.
  virtual void ThemeNewAxis(TChartAxis* Axis) = 0;
  // Axis changed its scale: the series follow, the chart repaints.
  virtual void AxisScaleChanged(TChartAxis* Axis) = 0;

protected:
  ~IAxisChart() = default;
};
