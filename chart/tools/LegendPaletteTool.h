#pragma once
// The colour palette of a surface-style series as a colour bar with its own
// value axis (TLegendPaletteTool), drawn inside the chart at a rectangle of
// its own. The bar is a small private chart (TPaletteChart) holding one
// series (TPaletteSeries) whose points are the palette's entries, each
// drawn as a band from the previous entry's limit to its own. An optional
// marker (TLegendPointer) shows one value on the bar. The series is a
// palette series of the surface family (contour series included) or a
// polar grid series; any other series, or none, gives an empty bar.
//
// Published: Active, Axis (laBoth), Border, Color (clWhite), Emboss, Foot,
// Gradient, Height (200), Inverted (False), Left (10), Pen, PositionUnits
// (muPixels), Series, Shadow, Smooth (False), SubFoot, SubTitle, Title, Top
// (10), Transparent (False), Vertical (True), Width (100). Main thread only.
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzUnits.h"

#include <memory>

class TChartTitle;
class TLegendPaletteTool;
class TZuzEmboss;
class TZuzGradient;
class TZuzHiddenPen;
class TZuzShadow;

enum TLegendPaletteAxis : uint8_t { laDefault, laOther, laBoth };

// The bar: a chart without a window that invalidates the tool's chart.
class TPaletteChart : public TChart {
public:
  explicit TPaletteChart(TComponent* AOwner);
  String ClassName() const override;
  void Invalidate() override;
  void PassMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) { MouseDown(Button, Shift, X, Y); }
  void PassMouseMove(TShiftState Shift, int32_t X, int32_t Y) { MouseMove(Shift, X, Y); }
  void PassMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) { MouseUp(Button, Shift, X, Y); }
  // The tool's parent chart, read through the tool: a chart that went
  // first has forgotten the tool.
  TCustomAxisPanel* IParent() const;
  TLegendPaletteTool* ITool = nullptr;
  // Drawing the bar must not ask the parent to draw again.
  bool IQuiet = false;
};

// The palette's entries as bands.
class TLegendPaletteSeries : public TChartSeries {
public:
  TLegendPaletteSeries(TComponent* AOwner, TLegendPaletteTool* ATool);
  String ClassName() const override;
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  TLegendPaletteTool* ITool = nullptr;
};

// The marker of one value on the bar. Published besides the pointer's:
// Value (0).
class TLegendPointer : public TSeriesPointer {
public:
  explicit TLegendPointer(TChartSeries* ASeries);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  double Value() const { return FValue; }
  void SetValue(double AValue);

private:
  double FValue = 0;
};

class TLegendPaletteTool : public TZuzCustomToolSeries {
public:
  explicit TLegendPaletteTool(TComponent* AOwner);
  ~TLegendPaletteTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void SetSeries(TChartSeries* Value) override;

  // The bar chart and its series.
  TPaletteChart* PaletteChart() const { return FChart.get(); }
  TLegendPaletteSeries* PaletteSeries() const { return FSeries; }
  // Created on first use.
  TLegendPointer* Pointer();
  TLegendPointer* PointerIfAny() const { return FPointer.get(); }
  // The bar's rectangle in the chart (pixels).
  TRect BarRect() const;
  // Refills the bar series from the tool's series' palette.
  void FillPalette();

  TLegendPaletteAxis Axis() const;
  void SetAxis(TLegendPaletteAxis Value);
  TZuzHiddenPen* Border() const;
  void SetBorder(TZuzHiddenPen* Value);
  TColor Color() const;
  void SetColor(TColor Value);
  TZuzEmboss* Emboss() const;
  void SetEmboss(TZuzEmboss* Value);
  TChartTitle* Foot() const;
  void SetFoot(TChartTitle* Value);
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { SetIntegerProperty(FHeight, Value); }
  bool Inverted() const;
  void SetInverted(bool Value);
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value) { SetIntegerProperty(FLeft, Value); }
  TZuzUnits PositionUnits() const { return FPositionUnits; }
  void SetPositionUnits(TZuzUnits Value);
  TZuzShadow* Shadow() const;
  void SetShadow(TZuzShadow* Value);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { SetBooleanProperty(FSmooth, Value); }
  TChartTitle* SubFoot() const;
  void SetSubFoot(TChartTitle* Value);
  TChartTitle* SubTitle() const;
  void SetSubTitle(TChartTitle* Value);
  TChartTitle* Title() const;
  void SetTitle(TChartTitle* Value);
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value) { SetIntegerProperty(FTop, Value); }
  bool Transparent() const;
  void SetTransparent(bool Value);
  bool Vertical() const { return FVertical; }
  void SetVertical(bool Value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { SetIntegerProperty(FWidth, Value); }

private:
  void AddPoint(int32_t Index, double Limit, TColor AColor);
  void DrawPointer();

  std::unique_ptr<TPaletteChart> FChart;
  TLegendPaletteSeries* FSeries = nullptr;
  std::unique_ptr<TLegendPointer> FPointer;
  int32_t FLeft = 10;
  int32_t FTop = 10;
  int32_t FWidth = 100;
  int32_t FHeight = 200;
  TZuzUnits FPositionUnits = muPixels;
  bool FSmooth = false;
  bool FVertical = true;
};
