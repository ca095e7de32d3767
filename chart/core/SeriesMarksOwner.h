#pragma once
// What the marks of a series (SeriesMarks.h) need of the series whose
// points they label; the series passes itself, so the marks depend on these
// few members and not on the series' declarations. A header of its own, so
// that the series can implement it without the marks' declarations.
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <cstdint>

class TChartAxis;
class TChartSeries;
class TCustomZuzPanel;
class TZuzPictureList;
class TZuzSelected;

class ISeriesMarksOwner {
public:
  // The series itself, as the marks and their parts hand it out.
  virtual TChartSeries* MarkedSeries() = 0;
  // The chart's panel; nullptr without a chart.
  virtual TCustomZuzPanel* Panel() const = 0;
  // A setting of the marks changed: the series is shown anew.
  virtual void MarksChanged() = 0;
  // The values run vertically (a tail then sits on the top or bottom edge).
  virtual bool IsYMandatory() const = 0;
  // The series keeps its visible range (thinning counts the points in it).
  virtual bool CalcsVisiblePoints() const = 0;
  virtual int32_t FirstValueIndex() const = 0;
  virtual int32_t LastValueIndex() const = 0;
  virtual TChartAxis* MandatoryAxis() const = 0;
  virtual void MarkOverlap(int32_t ValueIndex, const TRect& R1, const TRect& R2, TPoint& Offset) = 0;
  virtual bool ShouldHoverMark(int32_t ValueIndex) const = 0;
  virtual TZuzSelected* SelectedIfAny() const = 0;
  virtual TZuzPictureList* PicturesIfAny() const = 0;
  virtual String GetMarkText(int32_t ValueIndex) = 0;
  // The mouse was found on a mark: the series remembers the part clicked.
  virtual void MarkClicked() = 0;

protected:
  ~ISeriesMarksOwner() = default;
};
