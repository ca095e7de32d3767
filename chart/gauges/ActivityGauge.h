#pragma once
// The activity gauge: activities of 0 to 100 percent as concentric rings
// drawn over each other in one place, with a text in the centre. Each
// ring is a two-slice donut, the remainder (100 - value) in BackColor and
// the value in the activity's colour. The gauge is the first ring; every
// further activity gets a donut series of its own in the same chart. The
// gauge expects to be its chart's first series, the chart's further
// series being its rings (entry i of the activity list is series i). A
// ring freed from the chart leaves an empty entry in its place.
//
// Holes: 50 % for the gauge, and 50 div n × i + 51 for ring i of n, so
// that each later ring covers the inner part of the earlier ones (50, 67
// and 83 for three).
//
// Published (default): BackColor (silver), CenterText (written inside the
// gauge), DonutPercent (50). The activity list is not written; reading a
// chart file takes it back from the chart's series. Main thread only.
#include "chart/gauges/DonutSeries.h"

#include <vector>

class TAnnotationTool;

using TActivityValues = std::vector<TDonutSeries*>;

class TActivityGauge : public TDonutSeries {
public:
  explicit TActivityGauge(TComponent* AOwner);
  ~TActivityGauge() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // Passed on to every ring.
  void SetActive(bool Value) override;
  // The pie's preparation, then the chart goes 2D.
  void DoBeforeDrawChart() override;
  void AssignFormatting(TChartSeries* Source) override;
  // Points, activities, and the rings taken out of the chart.
  void Clear() override;
  // Removes activity ValueIndex from the list (neither points nor rings);
  // raises EAssertionFailed outside the list.
  void Delete(int32_t ValueIndex) override;
  using TDonutSeries::Delete;
  // Up to 5 random activities; a larger count adds none.
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 5; }
  void PrepareForGallery() override;

  // A new activity (the gauge itself first, then a ring in the chart);
  // answers its index. A second activity needs a chart.
  int32_t AddActivity(double Value, const String& Name, TColor Color = clDefault);
  TDonutSeries* ConfigureActivity(TDonutSeries* Ring, double Value, int32_t Index, TColor Color);

  const TActivityValues& ActivityValues() const { return FActivityValues; }
  TColor BackColor() const { return FBackColor; }
  // Point 0 of every series of the chart takes it.
  void SetBackColor(TColor Value);
  // Joins the chart's tools on first read within a chart; made again when
  // a chart it was in has freed it.
  TAnnotationTool* GetCenterText();
  TAnnotationTool* CenterText() { return GetCenterText(); }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The list is not written: a gauge read with points takes the chart's
  // further donut series back as its rings.
  void Loaded() override;

private:
  TActivityValues FActivityValues;
  TColor FBackColor = 0xC0C0C0;
  // A component of the gauge, and a tool of its chart once read there:
  // whichever of the two frees it, the other hears of it.
  TAnnotationTool* FCenterText = nullptr;
  bool FHiddingSeries = false;
};
