#pragma once
// The values as consecutive pieces of one horizontal pipe that narrows
// from left to right: the pipe fills the chart rectangle and each value
// gets a piece whose area is its share of the total. In 3D each piece is a
// horizontal cone frustum, in 2D a trapezium. No axes; the vertical axis is
// hidden while the series is active.
//
// Published besides the series' (default): Brush, ColorEachPoint (True),
// ConePercent (30), Gradient, LinesPen (hidden), Pen. Main thread only.
#include "chart/core/ChartSeries.h"

#include <memory>
#include <vector>

class TZuzGradient;
class TZuzPen;

class TVolumePipeSeries : public TChartSeries {
public:
  explicit TVolumePipeSeries(TComponent* AOwner);
  ~TVolumePipeSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;

  void DoBeforeDrawChart() override;
  // Every point, and a drawing also without points (the outline or the
  // background).
  void CalcFirstLastVisibleIndex() override;
  void DrawAllValues() override;
  // All drawing happens in DrawAllValues.
  void DrawValue(int32_t) override {}
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  bool IsPointInChartRect(int32_t) const override { return true; }
  // The base's answer, else the first piece under the pixel; -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  bool UseAxis() const override { return false; }
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 5; }

  // The outline of the whole pipe in the chart rectangle.
  TFourPoints GetBoundingRectangle();
  // The tallest mark text of the visible points, in pixels.
  int32_t GetMaxMarkHeight();
  // The offset from the pipe's left end at which the pipe's area reaches
  // the share of the values 0 .. ValueIndex.
  int32_t CalcSegment(int32_t ValueIndex) const;
  // The trapezium of the point's piece from the last drawing; nullptr for
  // a null point or one not drawn.
  const TFourPoints* PieceOf(int32_t ValueIndex) const;

  int32_t ConePercent() const { return FConePercent; }
  void SetConePercent(int32_t Value) { SetIntegerProperty(FConePercent, Value); }
  TZuzPen* LinesPen() const { return FLinesPen.get(); }
  void SetLinesPen(TZuzPen* Value);
  TZuzGradient* GetGradient() const;
  void SetGradient(TZuzGradient* Value);

private:
  std::vector<TFourPoints> IPolyList;
  // The piece of each point in IPolyList, -1 for none.
  std::vector<int32_t> IPieceIndex;
  int32_t IMin = 0, IMax = 0, IDiff = 0;
  TFourPoints BoundingPoints{};
  std::unique_ptr<TZuzPen> FLinesPen;
  int32_t FConePercent = 30;
  double totalVals = 0;
  int32_t totalPxArea = 0;
  int32_t lastX = 0, lastYDisp = 0, leftWall = 0, rightWall = 0, overallWidth = 0;
};

// The volume pipe in the gallery ("Stats"); registering again adds
// nothing.
void RegisterVolumePipeSeries();
void UnRegisterVolumePipeSeries();
