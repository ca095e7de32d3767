#pragma once
// What the chart file tests share: charts of the kinds the logger's windows
// build (fast lines, each on a custom axis of its own, over a date-time
// bottom axis; pointers with their lines and marks on an inverted depth
// scale; a depth profile's lines on horizontal custom axes), a tool and an
// animation to carry along, and the two views of a chart a round trip must
// keep: its text form and its picture. The windows' own charts make the
// same trip in the windows' tests.
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"

#include <QImage>

#include <memory>

class TStream;

enum class TWindowChart { Graph, Scale, Profile };

// The form a window's chart lives on: it owns the chart and, as in the
// windows, the series.
class TChartHolder : public TComponent {
public:
  explicit TChartHolder(TWindowChart Kind, bool WithPoints = true);
  TChart* Chart = nullptr;
};

// The file readers' start-up and the series kinds the charts use; call from
// each test (both may run more than once).
void PrepareChartFiles();

// The chart's text form (saved with its points).
String TextOf(TCustomChart* Chart);
// The chart drawn at W x H on a bitmap.
QImage PictureOf(TCustomChart* Chart, int32_t W = 600, int32_t H = 400);

// A tool bound to an axis, and an animation, both streamable by name.
class TFileTestAxisTool : public TZuzCustomToolAxis {
public:
  using TZuzCustomToolAxis::TZuzCustomToolAxis;
  String ClassName() const override;
};

class TFileTestAnimation : public TZuzCustomAnimation {
public:
  using TZuzCustomAnimation::TZuzCustomAnimation;
  String ClassName() const override;
  void Play() override {}
};
