#pragma once
// One straight line per point, from (X, Y, Z) to (EndX, EndY, EndZ), in
// the point's palette colour, with an arrow head at the start, the end or
// both. The axes span both ends of every vector.
//
// Value lists: X, Y, Z, EndX, EndY, EndZ. Published (default): ArrowHeight
// (4), ArrowWidth (4), EndArrow (visible), StartArrow (hidden), the end
// value lists. Main thread only.
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <memory>

class TZuzHiddenPen;
class TZuzPen;

class TVector3DSeries : public TCustom3DPaletteSeries {
public:
  explicit TVector3DSeries(TComponent* AOwner);
  ~TVector3DSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void AssignFormatting(TChartSeries* Source) override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // The new index, or -1 when the add was refused.
  int32_t AddVector(double X0, double Y0, double Z0, double X1, double Y1, double Z1, const String& ALabel = String(),
                    TColor AColor = clDefault);
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 250; }

  double MaxXValue() const override;
  double MaxYValue() const override;
  double MaxZValue() const override;
  double MinXValue() const override;
  double MinYValue() const override;
  double MinZValue() const override;

  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;

  int32_t ArrowWidth() const { return FArrowWidth; }
  void SetArrowWidth(int32_t Value);
  int32_t ArrowHeight() const { return FArrowHeight; }
  void SetArrowHeight(int32_t Value);
  TZuzHiddenPen* StartArrow() const { return FStartArrow.get(); }
  void SetStartArrow(TZuzPen* Value);
  TZuzPen* EndArrow() const { return FEndArrow.get(); }
  void SetEndArrow(TZuzPen* Value);
  TChartValueList* EndXValues() const { return FEndX; }
  void SetEndXValues(TChartValueList* Value);
  TChartValueList* EndYValues() const { return FEndY; }
  void SetEndYValues(TChartValueList* Value);
  TChartValueList* EndZValues() const { return FEndZ; }
  void SetEndZValues(TChartValueList* Value);

private:
  void DrawHead(TZuzPen* P, TColor PointColor, const TPoint& Tip, int32_t Z, double S, double C);

  int32_t FArrowWidth = 4;
  int32_t FArrowHeight = 4;
  std::unique_ptr<TZuzHiddenPen> FStartArrow;
  std::unique_ptr<TZuzPen> FEndArrow;
  TChartValueList* FEndX = nullptr;
  TChartValueList* FEndY = nullptr;
  TChartValueList* FEndZ = nullptr;
};
