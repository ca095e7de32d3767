#pragma once
// Polar kinds of the rose family: the wind rose (compass-point labels,
// mirrored angles), the analogue clock (hour labels and three hands on a
// one-second timer) and the rose diagram (a petal per point, single or
// stacked on the roses before it).
//
// Published besides the polar series' (default): the wind rose's
// MirrorAngles (False) and MirrorLabels (False), RotationAngle (90); the
// clock's Center, CustomTime (False), Hours, Minutes, Seconds, PenHours,
// PenMinutes, PenSeconds, Style (cssRoman), Time (stored with
// CustomTime), OnGetTime, ShowInLegend (False); the rose's MultiRose
// (mrNone). Main thread only; the clock's timer fires on it.
#include "chart/series/special/PolarSeries.h"
#include "rtl/DateTime.h"

#include <array>
#include <functional>
#include <memory>

class TTimer;
class TClockSeries;

// The two-dimensional polar base of the wind rose and the clock.
class TCustom2DPolarSeries : public TCustomPolarSeries {
public:
  using TCustomPolarSeries::TCustomPolarSeries;
  String ClassName() const override;
  // The polar preparation, then small labels and pointers.
  void PrepareForGallery() override;
  // The gallery's 3D switch: these kinds show flat.
  void GalleryChanged3D(bool Is3D) override;
};

class TWindRoseSeries : public TCustom2DPolarSeries {
public:
  explicit TWindRoseSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  double GetxValue(int32_t ValueIndex) const override;
  // The compass point of the angle (rounded to a whole degree), or an
  // empty text between the named points.
  void GetCircleLabel(double Angle, int32_t Index, String& Text) override;
  void PrepareForGallery() override;

  bool MirrorAngles() const { return FMirrorAngles; }
  void SetMirrorAngles(bool Value) { SetBooleanProperty(FMirrorAngles, Value); }
  bool MirrorLabels() const { return FMirrorLabels; }
  void SetMirrorLabels(bool Value) { SetBooleanProperty(FMirrorLabels, Value); }

private:
  bool FMirrorAngles = false;
  bool FMirrorLabels = false;
};

// One hand of the clock: an arrow from the centre, Size percent beyond
// half the radius (0: half the radius, 100: the full radius).
class TClockHand : public TZuzCustomShapeBrushPen {
public:
  explicit TClockHand(TClockSeries* AClock);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  int32_t Arrow() const { return FArrow; }
  void SetArrow(int32_t Value) { Change(FArrow, Value); }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { Change(FHeight, Value); }
  int32_t Size() const { return FSize; }
  void SetSize(int32_t Value) { Change(FSize, Value); }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { Change(FWidth, Value); }

private:
  void Change(int32_t& Field, int32_t Value);

  int32_t FArrow = 50;
  int32_t FHeight = 0;
  int32_t FSize = 0;
  int32_t FWidth = 0;
  TClockSeries* ISeries;
};

enum TClockSeriesStyle : uint8_t { cssDecimal, cssRoman };
using TClockSeriesGetTimeEvent = std::function<void(TClockSeries* Sender, TDateTime& Time)>;

class TClockSeries : public TCustom2DPolarSeries {
public:
  explicit TClockSeries(TComponent* AOwner);
  ~TClockSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  // The timer runs exactly while the clock is active; deactivating gives
  // the chart its axes back.
  void SetActive(bool Value) override;
  // A new chart hides its axes for the clock; the chart it leaves (for
  // none, another chart, or by being freed) gets them back.
  void SetParentChart(TCustomAxisPanel* Value) override;
  void AssignFormatting(TChartSeries* Source) override;
  void DoBeforeDrawValues() override;
  // The hands, the pointer at the tip of the second hand, the centre.
  void DrawAllValues() override;
  int32_t CountLegendItems() const override { return 1; }
  TColor LegendItemColor(int32_t) const override { return clNone; }
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  // The hour of the angle in Roman or decimal numerals.
  void GetCircleLabel(double Angle, int32_t Index, String& Text) override;
  int32_t NumSampleValues() const override { return 1; }
  void PrepareForGallery() override;

  // The custom time, else the current time; OnGetTime may change what is
  // answered (not what is stored).
  TDateTime ClockTime();
  // Shows T from now on (CustomTime set; the timer is left alone).
  void SetTime(TDateTime T);
  bool CustomTime() const { return FCustomTime; }
  // True stops the timer; False starts it on an active clock. (Switching
  // the clock off and on starts it again, custom time or not.)
  void SetCustomTime(bool Value);
  bool IsTimeStored() const { return FCustomTime; }
  TClockSeriesStyle Style() const { return FStyle; }
  void SetStyle(TClockSeriesStyle Value);
  TSeriesPointer* Center() const { return FCenter.get(); }
  void SetCenter(TSeriesPointer* Value);
  TClockHand* Hours() const { return FHours.get(); }
  void SetHours(TClockHand* Value) { FHours->Assign(Value); }
  TClockHand* Minutes() const { return FMinutes.get(); }
  void SetMinutes(TClockHand* Value) { FMinutes->Assign(Value); }
  TClockHand* Seconds() const { return FSeconds.get(); }
  void SetSeconds(TClockHand* Value) { FSeconds->Assign(Value); }
  TZuzPen* PenHours() const;
  void SetPenHours(TZuzPen* Value);
  TZuzPen* PenMinutes() const;
  void SetPenMinutes(TZuzPen* Value);
  TZuzPen* PenSeconds() const;
  void SetPenSeconds(TZuzPen* Value);
  TTimer* Timer() const { return ITimer; }
  // The angles (degrees) of the hours, minutes and seconds hands at T.
  static std::array<double, 3> HandAngles(TDateTime T);
  // The repaint of the one-second timer.
  void TimerExpired();
  // The chart's axes back as they were before the clock hid them.
  void ResetAxes();
  // Hides the chart's axes and sets hour steps.
  void CustomizeChart();

  TClockSeriesGetTimeEvent OnGetTime;
  // The source of the current time (the system clock; tests replace it).
  std::function<TDateTime()> CurrentTime;

private:
  void RunTimer();
  // The tip of a hand Size percent long at Angle degrees.
  TPoint HandTip(int32_t Size, double Angle) const;

  std::unique_ptr<TSeriesPointer> FCenter;
  bool FCustomTime = false;
  std::unique_ptr<TClockHand> FHours;
  std::unique_ptr<TClockHand> FMinutes;
  std::unique_ptr<TClockHand> FSeconds;
  TClockSeriesStyle FStyle = cssRoman;
  TDateTime FTime = 0;
  bool OldAxesVisible = true;
  // Being read from a chart file, which carries the chart's axes.
  bool ChartAsRead() const;
  TTimer* ITimer = nullptr;
};

// In a namespace of its own because a form's modal results also have an
// "mrNone" and both headers meet in the rose's editor page: the stacked mode
// is brought out by name, the other one is TMultiRose::mrNone.
namespace RoseStacking {
enum TMultiRose : uint8_t { mrNone, mrStacked };
} // namespace RoseStacking
using RoseStacking::mrStacked;
using RoseStacking::TMultiRose;

// A filled petal per point from its angle to the next point's, between
// the centre (or, stacked, the roses before it) and its value.
class TRoseSeries : public TPolarSeries {
public:
  explicit TRoseSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void DoBeforeDrawChart() override;
  void DrawValue(int32_t ValueIndex) override;
  // Stacked: the sum of the maxima of every active rose of the chart.
  double MaxXValue() const override;
  double MaxYValue() const override;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // The point whose petal holds the pixel; -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;

  // The screen point at the angle of AngleIndex of the radius of
  // ValueIndex (stacked: of the roses up to this one, with IncludeSelf).
  TPoint PointOrigin(int32_t AngleIndex, int32_t ValueIndex, bool IncludeSelf) const;
  // The petal of point I (inner, outer, next outer, next inner); False
  // for a series of fewer than two points.
  bool CalcPolygon(int32_t I, std::array<TPoint, 4>& Points) const;
  // The stacked radius value at ValueIndex of the roses up to this one
  // that have more than AngleIndex points.
  double StackedRadius(int32_t ValueIndex, int32_t AngleIndex, bool IncludeSelf) const;

  TMultiRose MultiRose() const { return FMultiRose; }
  // Also on every rose of the chart.
  void SetMultiRose(TMultiRose Value);
  // Copy: the others take this one's style; else this one takes the
  // first one's.
  void SetOtherRoses(bool Copy);

  int32_t IFirst = -1;

private:
  TMultiRose FMultiRose = TMultiRose::mrNone;
};

// The wind rose and the rose in the gallery ("Other"); the clock for
// chart files only. Registering again adds nothing.
void RegisterRoseSeries();
void UnRegisterRoseSeries();
