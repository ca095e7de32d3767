#pragma once
// Points whose three values A (X), B (Y) and C (Z) are the shares of a
// whole, placed inside an equilateral triangle: A = 100 at the top vertex,
// B = 100 at the bottom right, C = 100 at the bottom left. Each point is a
// pointer of fixed size or a bubble sized by its radius; its weight is the
// mandatory value, so the palette colours by weight. The series draws its
// own triangle, side axes (styled by the chart's bottom, left and right
// axes), grid, ticks, labels and vertex titles, uses no ordinary axes and
// keeps the chart in 2D.
//
// Published besides the palette series' (default): AxisScale (tlasPercent,
// always stored), ColorEachPoint (True), Gradient, LinesPen, Pointer,
// RadiusValues, RotateLabels (True), TernaryLegendStyle (tlsValues),
// TernaryMarkStyle (zidShort), TernaryStyle (tsPoint, always stored),
// VertexTitle, WeightValues. Main thread only.
#include "chart/core/PointerClickEvent.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TSeriesPointer;
class TStringList;
class TTextShape;
class TZuzGradient;
class TZuzPen;

enum TTernaryStyle : uint8_t { tsPoint, tsBubble };
enum TTernaryAxisScale : uint8_t { tlasUnit, tlasPercent };
enum TTernaryLegendStyle : uint8_t {
  tlsValues,
  tlsValuesBubble,
  tlsValuesBubbleWeight,
  tlsBubble,
  tlsBubbleWeight,
  tlsWeight
};
enum TTernaryMarkStyle : uint8_t { zidShort, zidLong, zidLongLabelled };
enum TTernaryFormat : uint8_t { tlfTernary, tlfPiper };

using TTernaryVertexTitles = std::vector<std::unique_ptr<TStringList>>;

class TTernarySeries : public TCustom3DPaletteSeries {
public:
  explicit TTernarySeries(TComponent* AOwner);
  ~TTernarySeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  // AxisScale, plot format, the last normalisation factor and the vertex
  // titles of a ternary source, then the palette series'.
  void Assign(TPersistent* Source) override;
  // The vertex titles the user set (in the series' page) travel in chart
  // files as "VertexTitles", one text per vertex, when they are not the
  // start "A", "B" and "C".
  void DefineProperties(TFiler* Filer) override;
  void AssignFormatting(TChartSeries* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  // Radius staged, then AddXYZ; the weight list keeps its staged value.
  int32_t AddBubbleXYZ(double AX, double AY, double AZ, double ARadius, const String& ALabel = String(),
                       TColor AColor = clDefault);
  int32_t AddBubbleXYZWeight(double AX, double AY, double AZ, double ARadius, double AWeight,
                             const String& ALabel = String(), TColor AColor = clDefault);

  // Scales the three values to a sum of 100 (all 0 when they sum to 0).
  void HomogeniseValues(double& A, double& B, double& C);
  // The screen point of the shares, in the triangle of the last drawing.
  TPoint CalcPointFromValues(double A, double B, double C);
  TPoint CalcPointFromValues(int32_t ValueIndex);
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  bool UseAxis() const override { return false; }

  // Room above and below the triangle for the vertex titles.
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  void DoBeforeDrawChart() override;
  void DoBeforeDrawValues() override;
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;

  int32_t CountLegendItems() const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;

  bool ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P) override;
  // The last drawn point whose pointer holds the pixel; -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustom3DPaletteSeries::Clicked;
  void MouseDown(int32_t ValueIndex, bool OnPointer, TMouseButton Button, TShiftState Shift, int32_t X,
                 int32_t Y) override;
  bool RaiseClicked() const override;

  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 15; }
  void PrepareForGallery() override;

  // Side axes (drawn inside DrawAllValues, after the triangle).
  void DrawAxes();
  // The point Percent percent along a triangle side (integer arithmetic).
  static TPoint GetVectorLocation(const TPoint& A, const TPoint& B, int32_t Percent);
  // The two components of a length along a 60 degree slant.
  static TPoint GetSideOffset(int32_t L);
  // The number of divisions of each side for the bottom axis' increment.
  static int32_t DivisionCount(double Increment);

  TTernaryStyle TernaryStyle() const { return FTernaryStyle; }
  void SetTernaryStyle(TTernaryStyle Value);
  TTernaryLegendStyle TernaryLegendStyle() const { return FTernaryLegendStyle; }
  void SetTernaryLegendStyle(TTernaryLegendStyle Value);
  TTernaryMarkStyle TernaryMarkStyle() const { return FTernaryMarkStyle; }
  void SetTernaryMarkStyle(TTernaryMarkStyle Value);
  TTernaryAxisScale AxisScale() const { return FAxisScale; }
  void SetAxisScale(TTernaryAxisScale Value);
  bool RotateLabels() const { return FRotateLabels; }
  void SetRotateLabels(bool Value);
  TSeriesPointer* Pointer() const { return FPointer.get(); }
  void SetPointer(TSeriesPointer* Value);
  TZuzPen* LinesPen() const { return FLinesPen.get(); }
  void SetLinesPen(TZuzPen* Value);
  TTextShape* VertexTitle() const { return FVertexTitle.get(); }
  void SetVertexTitle(TTextShape* Value);
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  TChartValueList* RadiusValues() const { return FRadiusValues; }
  void SetRadiusValues(TChartValueList* Value);
  TChartValueList* WeightValues() const { return FWeightValues; }
  void SetWeightValues(TChartValueList* Value);
  const TTernaryVertexTitles& VertexTitles() const { return FVertexTitles; }
  // Three lists, each copying the entry of Value at its place (empty when
  // Value has none).
  void SetVertexTitles(const std::vector<const TStringList*>& Value);
  TTernaryFormat PlotFormat() const { return FPlotFormat; }
  void SetPlotFormat(TTernaryFormat Value);

  // The corners of the last drawing: top, bottom right, bottom left.
  TPoint VertexA{}, VertexB{}, VertexC{};
  // Division points of the sides from the last drawing.
  const std::vector<TPoint>& BottomPoints() const { return FBottomPoints; }
  const std::vector<TPoint>& LeftPoints() const { return FLeftPoints; }
  const std::vector<TPoint>& RightPoints() const { return FRightPoints; }
  double PercentCoeff() const { return FPercentCoeff; }

  TSeriesClickPointer3DEvent<TTernarySeries> OnClickPointer;
  TOnGetPointerStyle OnGetPointerStyle;

private:
  void DrawBack();
  void DrawAxis(TChartAxis* Axis, const TPoint& From, const TPoint& To);
  void DrawGrids();
  void DrawTicks();
  void DrawLabels();
  void DrawVertexTitles();
  void WriteRotatedLabel(const TPoint& P, const String& Text, int32_t Angle, bool Right);
  int32_t TitleWidth(int32_t Index);
  void MakeVertexTitles();
  bool AreVertexTitlesStored() const;
  // The legend lists palette entries instead of points.
  bool LegendListsPalette() const;
  TSeriesPointerStyle PointerStyleOf(int32_t ValueIndex);
  void SizePointerFor(int32_t ValueIndex);
  String DecoratedMarkText(int32_t ValueIndex, const String& Text) const;

  TTernaryStyle FTernaryStyle = tsPoint;
  TTernaryLegendStyle FTernaryLegendStyle = tlsValues;
  TTernaryMarkStyle FTernaryMarkStyle = zidShort;
  TTernaryAxisScale FAxisScale = tlasPercent;
  TTernaryFormat FPlotFormat = tlfTernary;
  bool FRotateLabels = true;
  std::unique_ptr<TSeriesPointer> FPointer;
  std::unique_ptr<TZuzPen> FLinesPen;
  std::unique_ptr<TTextShape> FVertexTitle;
  TTernaryVertexTitles FVertexTitles;
  TChartValueList* FRadiusValues = nullptr;
  TChartValueList* FWeightValues = nullptr;
  double FPercentCoeff = 0;

  TTrianglePoints boundingPoly{};
  TTrianglePoints IPolyList{};
  // One entry per point of the last drawing, by point index; a point that
  // was not drawn keeps a position no click can reach.
  std::vector<TPoint> FPlotPoints;
  std::vector<bool> FPlotDrawn;
  std::vector<TPoint> FLeftPoints, FRightPoints, FBottomPoints;
};

// The ternary series in the gallery ("Ternary" on Stats); registering
// again adds nothing.
void RegisterTernarySeries();
void UnRegisterTernarySeries();
