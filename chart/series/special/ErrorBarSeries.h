#pragma once
// Error whiskers, one per point, from a third value list of error amounts
// ("StdError"): a stem from the point's value out to value ± error and a
// cap across its end. The points are laid out like bars, so the series
// can stand beside bar series. TErrorSeries draws only the whiskers, in
// one of six directions; TErrorBarSeries draws a bar with a whisker on
// top (or below, or both).
//
// On a linear axis both halves of an essTopBottom whisker are equally
// long; on a logarithmic one they are not (each is the pixel size of its
// own value range).
//
// Published besides the bar series' (default): ErrorPen, ErrorStyle
// (essTopBottom; essTop on the error bar series), ErrorValues, ErrorWidth
// (100), ErrorWidthUnits (ewuPercent). Main thread only.
#include "chart/series/BarSeries.h"

#include <memory>

enum TErrorSeriesStyle : uint8_t { essLeft, essRight, essLeftRight, essTop, essBottom, essTopBottom };
enum TErrorWidthUnits : uint8_t { ewuPercent, ewuPixels };

class TEnumInfo;
// The published names of TErrorWidthUnits.
const TEnumInfo& ErrorWidthUnitsInfo();

class TCustomErrorSeries : public TBarSeries {
public:
  explicit TCustomErrorSeries(TComponent* AOwner);
  ~TCustomErrorSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  // Stores |AError| with the point; answers its index.
  int32_t AddErrorBar(double AX, double AY, double AError, const String& ALabel = String(), TColor AColor = clDefault);
  double GetErrorValue(int32_t Index) const;
  // Writes the stored amount without a repaint.
  void SetErrorValue(int32_t Index, double Value);

  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  // ErrorPen, ErrorStyle and the cap width of an error source, then the
  // bar formatting.
  void AssignFormatting(TChartSeries* Source) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  void PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  // Without a bar the whiskers take the series colour.
  void SetSeriesColor(TColor AColor) override;
  double MaxYValue() const override;
  double MinYValue() const override;
  // Inside a bar (when drawn), else on a whisker within 3 pixels.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TBarSeries::Clicked;
  bool SubGalleryStack() const override { return false; }
  void DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void PrepareForGallery() override;

  // The whisker of the given extents in pixels centred at (X, Y), its
  // cap Width wide; at the middle depth when Draw3D.
  void DrawError(int32_t X, int32_t Y, int32_t Width, int32_t Low, int32_t High, bool Draw3D);
  // The canvas pen for point ValueIndex's whisker (-1: the legend's).
  void PrepareErrorPen(int32_t ValueIndex);
  // The cap width in pixels for a bar BarWidth wide.
  int32_t CapWidth(int32_t BarWidth) const;

  TZuzPen* ErrorPen() const { return FErrorPen.get(); }
  // Without a bar the series colour becomes the pen's.
  void SetErrorPen(TZuzPen* Value);
  TErrorSeriesStyle ErrorStyle() const { return FErrorStyle; }
  void SetErrorStyle(TErrorSeriesStyle Value);
  TChartValueList* ErrorValues() const { return FErrorValues; }
  void SetErrorValues(TChartValueList* Value);
  int32_t ErrorWidth() const { return FErrorWidth; }
  void SetErrorWidth(int32_t Value) { SetIntegerProperty(FErrorWidth, Value); }
  TErrorWidthUnits ErrorWidthUnits() const { return FErrorWidthUnits; }
  void SetErrorWidthUnits(TErrorWidthUnits Value);
  bool DrawsBar() const { return IDrawBar; }

protected:
  bool IDrawBar = false;
  TErrorSeriesStyle FErrorStyle = essTopBottom;

private:
  bool HorizontalStyle() const { return FErrorStyle <= essLeftRight; }
  // The whisker's pixel extents below and above V on Axis.
  void CalcErrorSizes(const TChartAxis* Axis, double V, double E, int32_t& Low, int32_t& High) const;
  void ErrorLine(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, bool Draw3D);
  bool WhiskerClicked(int32_t ValueIndex, const TPoint& P) const;
  // The axis range's top (Highest) or bottom end.
  double ErrorExtreme(bool Highest) const;

  std::unique_ptr<TZuzPen> FErrorPen;
  TChartValueList* FErrorValues;
  int32_t FErrorWidth = 100;
  TErrorWidthUnits FErrorWidthUnits = ewuPercent;
};

// Whiskers only.
class TErrorSeries : public TCustomErrorSeries {
public:
  explicit TErrorSeries(TComponent* AOwner);
  String ClassName() const override;
};

// A bar with its whisker (on top by default).
class TErrorBarSeries : public TCustomErrorSeries {
public:
  explicit TErrorBarSeries(TComponent* AOwner);
  String ClassName() const override;
  // Wider whiskers, then the error series' preview.
  void PrepareForGallery() override;
};

// The error bar, error and high-low series in the gallery ("Error Bar",
// "Error", "High-Low" on Stats); registering again adds nothing.
void RegisterErrorBarSeries();
void UnRegisterErrorBarSeries();
