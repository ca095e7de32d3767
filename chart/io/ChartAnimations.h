#pragma once
// Animations that act on a chart rather than on one property: a point's
// marker swells, a part slides, scales, zooms, turns or fades through its
// drawing transform, series values grow or gather from random places, the
// 3D view spins, lines are drawn progressively and bars morph from their
// old rectangles to their new ones.
//
// Each saves what it will change when the player starts (StoreValue),
// applies the eased fraction and redraws on each frame, and restores at the
// player's stop (EndAnimation) or at the end of its own window (Stop).
// Main thread (frames touch the chart).
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzEvent.h"
#include "chart/io/ZuzAnimate.h"

#include <memory>
#include <random>
#include <vector>

class TChartAxis;
class TChartSeries;
class TCustomAxisPanel;
class TCustomBarSeries;
class TSeriesPointer;
class TView3DOptions;
class TZuzTransform;

// Chart animations that act on one series or, without one, on every
// series of the chart.
class TCustomAnimationChart : public TZuzAnimation {
public:
  using TZuzAnimation::TZuzAnimation;
  ~TCustomAnimationChart() override;
  String ClassName() const override;
  TCustomAxisPanel* Chart() const { return FChart; }
  void SetChart(TCustomAxisPanel* Value);
  TChartSeries* Series() const { return FSeries; }
  // Stops a playing animation when the series goes.
  void SetSeries(TChartSeries* Value);
  bool IsValidOwner(TObject* AObject) const override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Series first, else every series of the chart (none without chart).
  std::vector<TChartSeries*> TargetSeries() const;
  // Called after Chart changed. Free notifications are one link per pair
  // of components: a subclass that keeps another reference to the old
  // chart asks for its notification again here.
  virtual void ChartChanged() {}

private:
  TCustomAxisPanel* FChart = nullptr;
  TChartSeries* FSeries = nullptr;
};

enum TAnimationTrigger : uint8_t { atMouseClick, atMouseOver };

// Swells one point's marker by SizeBy pixels and back (two-way, 200 ms).
class TCustomExpandAnimation : public TZuzAnimation {
public:
  explicit TCustomExpandAnimation(TComponent* AOwner);
  String ClassName() const override;
  int32_t SizeBy() const { return FSizeBy; }
  void SetSizeBy(int32_t Value) { FSizeBy = Value; }
  TChartClickedPartStyle Target() const { return FTarget; }
  void SetTarget(TChartClickedPartStyle Value) { FTarget = Value; }
  TAnimationTrigger Trigger() const { return FTrigger; }
  void SetTrigger(TAnimationTrigger Value) { FTrigger = Value; }
  // The marker of the part's point (made for the point on first use), or
  // nullptr when the part is no pointer of a line-type series.
  TSeriesPointer* GetPointer() const;
  void StoreValue() override;
  void NextFrame(float Fraction) override;
  bool EndAnimation() override;
  String EditorClass() const override;
  void Assign(TPersistent* Source) override;

  TChartClickedPart FPart;
  TPoint IOldSize;
  int32_t ILastIndex = -2;

private:
  int32_t FSizeBy = 10;
  TChartClickedPartStyle FTarget = cpSeriesPointer;
  TAnimationTrigger FTrigger = atMouseOver;
};

enum TTransformTranslate : uint8_t {
  ttFromLeft,
  ttFromRight,
  ttFromTop,
  ttFromBottom,
  ttFromTopLeft,
  ttFromTopRight,
  ttFromBottomLeft,
  ttFromBottomRight,
  ttNone
};
// Scoped: the track bars' tick styles use the same names.
enum class TTransformScale : uint8_t { tsNone, tsHorizontal, tsVertical, tsBoth };
enum TTransformZoom : uint8_t { tzNone, tzIn, tzOut };
enum TTransformFade : uint8_t { tfNone, tfIn, tfOut };

// Axes are no components: the animation learns that its axis is freed from
// the axis-leaving event of the axis's chart, which it listens to while it
// has an axis, and forgets the axis then (an axis target does nothing
// without one).
class TTransformAnimation : public TCustomAnimationChart, public IZuzEventListener {
public:
  explicit TTransformAnimation(TComponent* AOwner);
  ~TTransformAnimation() override;
  String ClassName() const override;
  String Description() const override;
  String EditorClass() const override;

  TChartClickedPartStyle Target() const { return FTarget; }
  void SetTarget(TChartClickedPartStyle Value) { FTarget = Value; }
  TChartAxis* Axis() const { return FAxis; }
  void SetAxis(TChartAxis* Value);
  bool Clip() const { return FClip; }
  void SetClip(bool Value) { FClip = Value; }
  bool UseBounds() const { return FUseBounds; }
  void SetUseBounds(bool Value) { FUseBounds = Value; }
  TTransformTranslate TranslateStyle() const { return FTranslate; }
  void SetTranslateStyle(TTransformTranslate Value) { FTranslate = Value; }
  TTransformScale Scale() const { return FScale; }
  void SetScale(TTransformScale Value) { FScale = Value; }
  TTransformZoom ZoomStyle() const { return FZoom; }
  void SetZoomStyle(TTransformZoom Value) { FZoom = Value; }
  int32_t MaxZoom() const { return FMaxZoom; }
  void SetMaxZoom(int32_t Value) { FMaxZoom = Value; }
  int32_t RotateMin() const { return FRotateMin; }
  void SetRotateMin(int32_t Value) { FRotateMin = Value; }
  int32_t RotateMax() const { return FRotateMax; }
  void SetRotateMax(int32_t Value) { FRotateMax = Value; }
  TTransformFade Fade() const { return FFade; }
  void SetFade(TTransformFade Value) { FFade = Value; }

  void AssignTransform(const TTransformAnimation* ATransform);
  void Assign(TPersistent* Source) override;
  TCustomAxisPanel* CalcChart() const;
  // Sets one drawing transform for the frame at Fraction within R.
  void ChangeTransform(float Fraction, TZuzTransform* ATransform, const TRect& R);
  // The transparency a fade gives at Fraction, never below the part's own.
  int32_t CalcFade(float Fraction) const;
  void NextFrame(float Fraction) override;
  bool EndAnimation() override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void ZuzEvent(TZuzEvent* Event) override;

  bool IOldClip = false;
  bool IOldClipFlag = false;
  int32_t IOldTransp = -1;
  TZuzTransform* ILastTransform = nullptr;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ChartChanged() override;

private:
  void ChangeSeries(float Fraction, TChartSeries* S);
  // Stops listening to the axis's chart; Freed when that chart is gone
  // already (its listener list with it).
  void ForgetAxis(bool Freed);
  // FAxis is freed, alone or with its chart (ChartFreed).
  void AxisGone(bool ChartFreed);

  TChartClickedPartStyle FTarget = cpSeries;
  TChartAxis* FAxis = nullptr;
  int32_t IAxisID = -1;
  // The chart FAxis belongs to, listened to while FAxis is set.
  TCustomAxisPanel* IAxisChart = nullptr;
  bool FClip = true;
  bool FUseBounds = true;
  TTransformTranslate FTranslate = ttFromLeft;
  TTransformScale FScale = TTransformScale::tsNone;
  TTransformZoom FZoom = tzNone;
  int32_t FMaxZoom = 300;
  int32_t FRotateMin = 0;
  int32_t FRotateMax = 0;
  TTransformFade FFade = tfNone;
};

enum TSeriesAnimationLoop : uint8_t { salNo, salOneWay, salCircular };

// Grows series values from a start level to their real values.
class TSeriesAnimation : public TCustomAnimationChart {
public:
  explicit TSeriesAnimation(TComponent* AOwner);
  ~TSeriesAnimation() override;
  String ClassName() const override;
  String Description() const override;
  String EditorClass() const override;

  bool StartAtMin() const { return FStartAtMin; }
  void SetStartAtMin(bool Value) { FStartAtMin = Value; }
  double StartValue() const { return FStartValue; }
  void SetStartValue(double Value) { FStartValue = Value; }
  int32_t DrawEvery() const { return FDrawEvery; }
  void SetDrawEvery(int32_t Value) { FDrawEvery = Value; }
  TSeriesAnimationLoop AnimationLoop() const { return FLoop; }
  void SetAnimationLoop(TSeriesAnimationLoop Value) { FLoop = Value; }

  static void RemoveAllSeries(std::vector<TChartSeries*>& List);
  void StoreValue() override;
  void NextFrame(float Fraction) override;
  bool EndAnimation() override;
  void Assign(TPersistent* Source) override;

  virtual bool AnimateSeries(float Fraction, TChartSeries* Series, int32_t Index);
  virtual void SetInitialValues(TChartSeries* Series);
  virtual void StoreSeries(TChartSeries* Series);

  TNotifyEvent IOnStart, IOnStep, IOnStop;

protected:
  // The clone of series Index (nullptr when missing).
  TChartSeries* Backup(int32_t Index) const;
  std::vector<TChartSeries*> IBackup;
  TCustomAxisPanel* IPrepared = nullptr;
  bool OldCustom = false;

private:
  bool FStartAtMin = true;
  double FStartValue = 0;
  int32_t FDrawEvery = 0;
  TSeriesAnimationLoop FLoop = salNo;
};

// Moves points from random places to their real places.
class TRandomPointsAnimation : public TSeriesAnimation {
public:
  explicit TRandomPointsAnimation(TComponent* AOwner);
  ~TRandomPointsAnimation() override;
  String ClassName() const override;
  String Description() const override;
  void StoreValue() override;
  void StoreSeries(TChartSeries* Series) override;
  void SetInitialValues(TChartSeries* Series) override;
  bool AnimateSeries(float Fraction, TChartSeries* Series, int32_t Index) override;
  // Tests fix the random places.
  void Seed(uint32_t Value) { FRandom.seed(Value); }

private:
  std::vector<TChartSeries*> IRandom;
  std::minstd_rand FRandom;
};

// One full turn of the 3D view; a 2D chart turns 3D for the run.
class TRotate3DAnimation : public TCustomAnimationChart {
public:
  explicit TRotate3DAnimation(TComponent* AOwner);
  ~TRotate3DAnimation() override;
  String ClassName() const override;
  String Description() const override;
  String EditorClass() const override;
  void StoreValue() override;
  void NextFrame(float Fraction) override;
  bool EndAnimation() override;

private:
  std::unique_ptr<TView3DOptions> IBackup;
  bool IBackupView3D = false;
};

// Draws line-type series progressively.
class TLineAnimation : public TCustomAnimationChart {
public:
  using TCustomAnimationChart::TCustomAnimationChart;
  String ClassName() const override;
  String Description() const override;
  void NextFrame(float Fraction) override;
  void Stop() override;
  // True when a series changed.
  bool ChangeAll(float Fraction);
};

// Bars morph from the rectangles recorded by Before to those of the new
// data. A caller does Before, changes the data, then After.
class TSeriesTransitionAnimation : public TCustomAnimationChart {
public:
  using TCustomAnimationChart::TCustomAnimationChart;
  ~TSeriesTransitionAnimation() override;
  String ClassName() const override;
  String Description() const override;
  using TSeriesTransitionData = std::vector<std::vector<TRect>>;
  void Before();
  // Plays, waiting, with frames on the main thread.
  void After();
  void StoreValue() override;
  void NextFrame(float Fraction) override;
  void Stop() override;
  // The bar-bounds hook: R between the recorded rectangles of point
  // ValueIndex; a bar the records do not hold keeps its own bounds.
  void GetBar(TCustomBarSeries* Sender, int32_t ValueIndex, TRect& R) const;
  void SetEvent(bool Install);
  const TSeriesTransitionData& Source() const { return FSource; }
  const TSeriesTransitionData& Dest() const { return FDest; }

private:
  void Remember(TSeriesTransitionData& Data) const;
  void RedrawChart();
  TSeriesTransitionData FSource, FDest;
  float IFraction = 0;
};

const class TEnumInfo& AnimationTriggerInfo();
