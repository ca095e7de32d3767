#pragma once
// Renko bricks from closing prices: equal boxes of BoxSize price, one per
// box of movement, stacked diagonally, in UpSwingColor for rising and
// DownSwingColor for falling runs. The source X values are ignored: brick
// k stands at X = k. A new column after a reversal starts one box back
// from the last level. Moves are counted in whole boxes rounded half to
// even (1.5 boxes make 2, 2.5 make 2).
//
// A BoxSize of 0 or below gives no bricks; a box so small that the bricks
// could not be counted gives MaxBricks. Every brick is drawn, however
// narrow: several may share a pixel column, and the axis spans them all.
//
// Published besides the series' (default): BoxSize (1), Brush,
// DownSwingColor (clBlack), Draw3D (True), Pen, UpSwingColor (clWhite). Main thread only.
#include "chart/core/ChartSeries.h"

#include <memory>

class TCanvas3D;
class TZuzBlend;

class TRenkoSeries : public TChartSeries {
public:
  explicit TRenkoSeries(TComponent* AOwner);
  ~TRenkoSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // BoxSize of a Renko source, then the series'.
  void Assign(TPersistent* Source) override;
  // The colours and Draw3D of a Renko source, then the series' formatting.
  void AssignFormatting(TChartSeries* Source) override;

  TChartValueList* CloseValues() const { return YValues(); }
  TChartValueList* GetCloseValues() const { return YValues(); }

  // Builds the bricks (drawing them when Draw) and answers their number;
  // sets the lowest and highest brick level.
  int32_t CalcBricks(bool Draw);
  // |B - A| / BoxSize in whole bricks, rounded half to even; 0 for a box
  // size of 0 or below.
  int32_t CalcNumBricks(double A, double B) const;

  void DrawAllValues() override;
  void CalcFirstLastVisibleIndex() override;
  double MinXValue() const override { return -0.5; }
  double MaxXValue() const override;
  double MinYValue() const override;
  double MaxYValue() const override;

  int32_t CountLegendItems() const override { return 2; }
  TColor LegendItemColor(int32_t LegendIndex) const override { return LegendIndex == 0 ? FUpSwing : FDownSwing; }
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 8; }
  void PrepareForGallery() override;

  double BoxSize() const { return FBoxSize; }
  void SetBoxSize(double Value) { SetDoubleProperty(FBoxSize, Value); }
  TColor UpSwingColor() const { return FUpSwing; }
  void SetUpSwing(TColor Value) { SetColorProperty(FUpSwing, Value); }
  TColor DownSwingColor() const { return FDownSwing; }
  void SetDownSwing(TColor Value) { SetColorProperty(FDownSwing, Value); }
  bool Draw3D() const { return FDraw3D; }
  void SetDraw3D(bool Value) { SetBooleanProperty(FDraw3D, Value); }

  // The most bricks one construction builds, however small the box.
  static constexpr int32_t MaxBricks = 100000;

private:
  // Widens IMin / IMax to the level.
  void CompareMinMax(double Level);
  void DrawBricks(int32_t First, int32_t Count, bool Up, double Base);
  void DrawBrick(int32_t X, double Top, double Bottom);

  double FBoxSize = 1;
  TColor FDownSwing = clBlack;
  bool FDraw3D = true;
  TColor FUpSwing = clWhite;
  double IMin = 0;
  double IMax = 0;
  std::unique_ptr<TZuzBlend> IBlend;
};

// The Renko series in the gallery ("Renko" on Financial); registering
// again adds nothing.
void RegisterRenkoSeries();
void UnRegisterRenkoSeries();
