#pragma once
// Each trading period as a box from its low to its high, as wide as its
// share of the volume traded in the axis range, the boxes laid side by
// side from the left of the chart rectangle, PointGap pixels before each.
// While the series is active on a chart it maps the horizontal axis'
// values to pixels itself (a point's pixel is the centre of its box),
// blanks the chart's labels of horizontal axes and draws its own date
// labels; deactivating it, or moving it to another chart, gives the axis
// its mapping, increment, label angle and label font size back.
//
// A range whose volumes total 0 (or less) leaves the axis its own mapping
// and gives every box width 0: nothing is drawn.
//
// Published besides the candle series' (default): BoxFillStyle
// (bfsFillToClose), PointGap (always stored), VolumePointer (made on first
// use), VolumeValues. Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/series/special/CandleSeries.h"

class TChartAxis;

enum TBoxFillStyle : uint8_t { bfsFillToClose, bfsOutline };

class TEquiVolumeSeries : public TCandleSeries {
public:
  explicit TEquiVolumeSeries(TComponent* AOwner);
  ~TEquiVolumeSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // BoxFillStyle, PointGap and the volume pointer of an equi-volume
  // source, then the candle series'.
  void Assign(TPersistent* Source) override;
  void SetActive(bool Value) override;
  void DefineProperties(TFiler* Filer) override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  // A candle with its volume; X the date, the point count, or AIndex.
  int32_t Add(TDateTime ADate, double AVolume, double AOpen, double AHigh, double ALow, double AClose);
  int32_t Add(double AVolume, double AOpen, double AHigh, double ALow, double AClose);
  int32_t AddAt(int32_t AIndex, double AVolume, double AOpen, double AHigh, double ALow, double AClose);

  // The volume and gap totals of the points inside AMin .. AMax (once per
  // paint).
  void CalcUnitSize(double AMin, double AMax);
  // The pixel of horizontal value Value: the centre of its box.
  int32_t CalcXAccumulated(double Value);
  // The width of point ValueIndex's box in pixels (0 without volume).
  double GetCandleWidth(int32_t ValueIndex) const;
  // The label of point ValueIndex on Axis.
  String XLabelText(const TChartAxis* Axis, int32_t ValueIndex) const;
  // The room Axis needs for its labels: the width of the first date
  // label on the axis the series took over (with a range and dates), else
  // Value.
  int32_t AxisCalcPosLabels(TChartAxis* Axis, int32_t Value);
  // Takes over (On) or gives back the horizontal axis of AChart.
  void CustomizeAxis(TCustomAxisPanel* AChart, bool On);

  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  bool IsPointInChartRect(int32_t ValueIndex) const override;
  // The pixel of the point's low.
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // The box at (X, Y), or -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCandleSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void GalleryChanged3D(bool Is3D) override;

  TBoxFillStyle BoxFillStyle() const { return FBoxFillStyle; }
  void SetBoxFillStyle(TBoxFillStyle Value);
  int32_t PointGap() const { return FPointGap; }
  void SetPointGap(int32_t Value) { SetIntegerProperty(FPointGap, Value); }
  TChartValueList* VolumeValues() const { return FVolumeValues; }
  void SetVolumeValues(TChartValueList* Value);
  // Made on first read: yellow, half size 6. Once the series holds it, it
  // draws (while visible) and is written.
  TSeriesPointer* VolumePointer();
  TSeriesPointer* VolumePointerIfAny() const { return FVolumePointer.get(); }
  bool HasVolumePointer() const { return static_cast<bool>(FVolumePointer); }
  // Copies Value; nullptr leaves the series without a pointer.
  void SetVolumePointer(TSeriesPointer* Value);
  double TotalVolume() const { return FTotalVolume; }
  double PublicValuePerPixel() const { return FPublicValuePerPixel; }

private:
  // Where point ValueIndex stands on the horizontal axis: its index when
  // the candles remove gaps, else its date. Totals and pixels both count
  // by it, so that a gapless series lays its boxes out too.
  double Position(int32_t ValueIndex) const;
  // The box of a point: pixels left, right, high and low.
  TRect BoxRect(int32_t ValueIndex) const;
  void DoDrawPointer(bool Up, int32_t X, int32_t Y);
  void DrawAxisLabels();
  // The mark of a point: its volume against the mean absolute volume.
  void VolumeMarkText(int32_t ValueIndex, String& MarkText);

  TBoxFillStyle FBoxFillStyle = bfsFillToClose;
  TChartValueList* FVolumeValues;
  TDroppablePart<TSeriesPointer> FVolumePointer;
  int32_t FCumulativeGap = 0;
  int32_t FTotalGap = 0;
  int32_t FPointGap = 0;
  bool FCalcPassed = false;
  double FTotalVolume = 0;
  double FPublicValuePerPixel = 0;
  double OldIncrement = 0;
  int32_t OldLabelsAngle = 0;
  int32_t OldLabelsSize = 0;
  // The axis whose mapping the series holds (nullptr: none).
  TChartAxis* ICustomized = nullptr;
};

// The equi-volume series in the gallery ("EquiVolume" on Financial);
// registering again adds nothing.
void RegisterEquiVolumeSeries();
void UnRegisterEquiVolumeSeries();
