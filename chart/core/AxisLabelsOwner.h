#pragma once
// What an axis' labels and label items need of their axis, as a small
// interface the axis implements by passing itself: they repaint, measure
// and place themselves without the axis' declarations, and the axis can
// include them freely.
#include <cstdint>

class TAxisItems;
class TChartAxis;
class TCustomZuzPanel;

class IAxisLabelsOwner {
public:
  // The axis itself, for those who ask the labels or items for it.
  virtual TChartAxis* OwnerAxis() = 0;
  // The panel of the axis' chart, which repaints and measures; nullptr
  // while the axis is in no chart.
  virtual TCustomZuzPanel* OwnerPanel() = 0;
  // The axis' label items (their shared format and hover look).
  virtual TAxisItems* OwnerItems() = 0;
  // Where the labels stand across the axis, and the axis' orientation and
  // side.
  virtual int32_t OwnerPosLabels() const = 0;
  virtual bool OwnerHorizontal() const = 0;
  virtual bool OwnerOtherSide() const = 0;

protected:
  ~IAxisLabelsOwner() = default;
};
