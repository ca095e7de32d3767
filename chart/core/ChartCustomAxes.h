#pragma once
// A collection of axes streamed with its owner: the chart's CustomAxes (the
// program's extra axes) or an axis' SubAxes (axes drawn along it, which
// follow it as their master).
#include "platform/Collection.h"

class TChartAxis;

// What the collection needs of the axes it holds and of the master axis
// owning it; each axis passes itself, so the collection makes and hands
// out axes without the axis' declarations.
class ICollectedAxis {
public:
  // The axis itself.
  virtual TChartAxis* CollectedAxis() = 0;
  virtual TChartAxis* CollectedMaster() const = 0;
  virtual void SetCollectedMaster(TChartAxis* Master) = 0;
  virtual bool CollectedHorizontal() const = 0;
  virtual void SetCollectedHorizontal(bool Value) = 0;
  virtual bool CollectedOtherSide() const = 0;
  virtual void SetCollectedOtherSide(bool Value) = 0;
  virtual void HideCollectedGrid() = 0;
  // Re-chooses the axis' mapping routines.
  virtual void RechooseCollectedMapping() = 0;
  virtual double CollectedMinimum() const = 0;
  virtual double CollectedMaximum() const = 0;
  // A fixed scale (TChartAxis::SetMinMax).
  virtual void SetCollectedMinMax(double AMin, double AMax) = 0;
  // Copies Source's settings (TChartAxis::Assign).
  virtual void AssignCollected(TChartAxis* Source) = 0;

protected:
  ~ICollectedAxis() = default;
};

class TChartCustomAxes : public TOwnedCollection {
public:
  // AOwner: the chart or the master axis.
  explicit TChartCustomAxes(TPersistent* AOwner);
  String ClassName() const override;

  // A new axis; in an axis' SubAxes it takes that axis as master, copies
  // its orientation and side and hides its grid.
  TChartAxis* Add();
  // Raise EListError for an index outside the collection.
  TChartAxis* Get(int32_t Index) const;
  // The axis at Index copies Value.
  void Put(int32_t Index, TChartAxis* Value);
  // Every axis whose master is Axis takes Axis' Minimum and Maximum.
  void ResetScales(ICollectedAxis* Axis);

private:
  ICollectedAxis* Item(int32_t Index) const;
};
