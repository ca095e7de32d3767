#pragma once
// The shape series: one figure (rectangle, ellipse, lines, triangles,
// diamond, cube, crosses, star, pyramids) between two corners, the
// series' points 0 and 1, with optional multi-line text inside. The
// corners are read (XYStyle) as axis values, so the figure follows zoom and
// scroll; as an axis-placed origin and an offset in pixels; or as fixed
// pixels of the chart.
//
// Published besides the series' (default): Alignment (taCenter), Brush,
// Font, Gradient, Pen, RoundRectangle (False), Style (chasCircle), Text,
// Transparent (False), VertAlign (vaCenter), XYStyle (xysAxis), X0, X1,
// Y0, Y1. Main thread only.
#include "chart/core/ChartSeries.h"

#include <memory>

class TStringList;
class TZuzFont;
class TZuzGradient;
class TCanvas3D;

enum TChartShapeStyle : uint8_t {
  chasRectangle,
  chasCircle,
  chasVertLine,
  chasHorizLine,
  chasTriangle,
  chasInvertTriangle,
  chasLine,
  chasDiamond,
  chasCube,
  chasCross,
  chasDiagCross,
  chasStar,
  chasPyramid,
  chasInvertPyramid
};
enum TChartShapeXYStyle : uint8_t { xysPixels, xysAxis, xysAxisOrigin };
enum TZuzVertAlign : uint8_t { vaTop, vaCenter, vaBottom };

class TChartShape : public TChartSeries {
public:
  // A circle from (0, 0) to (100, 100) in axis units, white, text centred.
  explicit TChartShape(TComponent* AOwner);
  ~TChartShape() override;
  String ClassName() const override;
  // The text and XYStyle, then the series'.
  void Assign(TPersistent* Source) override;
  // Alignment, font, RoundRectangle, style, Transparent, VertAlign, then
  // the series' formatting.
  void AssignFormatting(TChartSeries* Source) override;
  String GetEditorClass() const override;

  // ---- The corners --------------------------------------------------------------
  // Reading adds (0, 0) points until the corner exists; writing does too,
  // then stores the value unsorted, marks the data manual and repaints.
  double X0();
  void SetX0(double Value);
  double Y0();
  void SetY0(double Value);
  double X1();
  void SetX1(double Value);
  double Y1();
  void SetY1(double Value);
  // The figure's rectangle in pixels (corners as given, not normalised).
  // A missing corner is added as a (0, 0) point first, as reading it does.
  virtual TRect GetShapeRectangle() const;
  // Pixel corners from now on.
  void SetShapeRectangle(const TRect& R);
  // Normalised and at least one pixel wide and high.
  TRect GetAdjustedRectangle() const;

  // ---- Drawing and hits ----------------------------------------------------------
  void DrawValue(int32_t ValueIndex) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  // 0 when (X, Y) lies on the figure (not merely in its box), else -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  bool UseAxis() const override { return FXYStyle != xysPixels; }
  void CalcZOrder() override;
  bool MoreSameZOrder() const override { return false; }
  // Only another shape series.
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // ---- Gallery and samples --------------------------------------------------------
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;
  // "Normal", then the thirteen other figures and "Hollow".
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;

  // ---- Settings ----------------------------------------------------------------
  void SetSeriesColor(TColor AColor) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TZuzFont* Font() const { return FFont.get(); }
  void SetFont(TZuzFont* Value);
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  bool RoundRectangle() const { return FRoundRectangle; }
  void SetRoundRectangle(bool Value);
  TChartShapeStyle Style() const { return FStyle; }
  void SetStyle(TChartShapeStyle Value);
  TStringList* Text() const { return FText.get(); }
  virtual void SetText(const TStringList* Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TZuzVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TZuzVertAlign Value);
  TChartShapeXYStyle XYStyle() const { return FXYStyle; }
  void SetXYStyle(TChartShapeXYStyle Value);

private:
  void AddDefaultPoints();
  // Adds (0, 0) points until the series has Needed points.
  void EnsurePoints(int32_t Needed);
  void ChangeToManual();
  void DrawShape(int32_t ValueIndex, bool Is3D, const TRect& R);
  void DrawText(const TRect& R);
  TCanvas3D* Canvas() const;

  TAlignment FAlignment = taCenter;
  std::unique_ptr<TZuzFont> FFont;
  bool FRoundRectangle = false;
  TChartShapeStyle FStyle = chasCircle;
  std::unique_ptr<TStringList> FText;
  bool FTransparent = false;
  TZuzVertAlign FVertAlign = vaCenter;
  TChartShapeXYStyle FXYStyle = xysAxis;
};

// Registers the shape series in the gallery (standard page);
// UnRegisterZuzShapeSeries takes it out again.
void RegisterZuzShapeSeries();
void UnRegisterZuzShapeSeries();
