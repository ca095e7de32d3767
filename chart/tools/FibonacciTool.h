#pragma once
// Fibonacci studies over a chart (TFibonacciTool): a trend from a start to
// an end point (in axis values) and, per level percentage, an arc round the
// end point, a fan line from the start point, or a horizontal retracement
// line. The levels are a collection of items with their own pen and value
// (38.2, 50 and 61.8 by default). A rising trend's arcs take the upper
// half circle; a falling trend's arcs start and end at 180 degrees, which
// the canvas draws by its own rule. A vertical trend has no fan slope and
// draws no fan levels.
//
// Published: DrawStyle (fsArc), EndX, EndY, LabelsAngle (90), LabelsFont,
// Levels, Pen, Series, ShowLabels (True), StartX, StartY, TrendPen.
// Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Collection.h"

#include <memory>

class TChartAxis;
class TFibonacciTool;
class TZuzFont;
class TZuzPen;

enum TFibonacciStyle : uint8_t { fsArc, fsFan, fsRetracement };

class TFibonacciItem : public TCollectionItem {
public:
  explicit TFibonacciItem(TCollection* ACollection);
  ~TFibonacciItem() override;
  String ClassName() const override;
  // Pen and value from another item; other sources fail as for any
  // persistent.
  void Assign(TPersistent* Source) override;
  TZuzPen* Pen() const { return FPen.get(); }
  void SetPen(TZuzPen* Value);
  // The level in percent.
  double Value() const { return FValue; }
  void SetValue(double AValue);
  TFibonacciTool* ITool = nullptr;

private:
  std::unique_ptr<TZuzPen> FPen;
  double FValue = 0;
};

// The levels: the tool's page hears a level leave, as its pen button may
// show the level's pen.
class TFibonacciLevels : public TLeaveTellingCollection {
public:
  explicit TFibonacciLevels(TFibonacciTool* ATool);
  String ClassName() const override;
  TFibonacciItem* Items(int32_t Index) const;
  void SetItems(int32_t Index, TFibonacciItem* Value);
  TFibonacciTool* ITool = nullptr;
};

class TFibonacciTool : public TZuzCustomToolSeries {
public:
  explicit TFibonacciTool(TComponent* AOwner);
  ~TFibonacciTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;

  // The pixel of axis values on the tool's axes.
  TPoint AxisPoint(double X, double Y) const;
  // The trend's length in pixels.
  double Radius() const;
  // The three default levels again.
  void CreateDefaultLevels();
  // The value (axis units) of a retracement level.
  double RetracementValue(double Level) const;
  // The pixel origin of the arcs (end point) or fans (start point).
  TPoint Origin() const { return ISp; }

  TFibonacciStyle DrawStyle() const { return FDrawStyle; }
  void SetDrawStyle(TFibonacciStyle Value);
  double EndX() const { return FEndX; }
  void SetEndX(double Value) { SetDoubleProperty(FEndX, Value); }
  double EndY() const { return FEndY; }
  void SetEndY(double Value) { SetDoubleProperty(FEndY, Value); }
  int32_t LabelsAngle() const { return FLabelsAngle; }
  void SetLabelsAngle(int32_t Value) { SetIntegerProperty(FLabelsAngle, Value); }
  TZuzFont* LabelsFont() const { return FLabelsFont.get(); }
  void SetLabelsFont(TZuzFont* Value);
  TFibonacciLevels* Levels() const { return FLevels.get(); }
  void SetLevels(TFibonacciLevels* Value);
  bool ShowLabels() const { return FShowLabels; }
  void SetShowLabels(bool Value) { SetBooleanProperty(FShowLabels, Value); }
  double StartX() const { return FStartX; }
  void SetStartX(double Value) { SetDoubleProperty(FStartX, Value); }
  double StartY() const { return FStartY; }
  void SetStartY(double Value) { SetDoubleProperty(FStartY, Value); }
  TZuzPen* TrendPen() const { return FTrendPen.get(); }
  void SetTrendPen(TZuzPen* Value);

private:
  TChartAxis* HorizAxis() const;
  TChartAxis* VertAxis() const;
  void ClipDrawingRegion();
  void DrawLevel(int32_t Index);
  void DrawLabel(int32_t X, int32_t Y, const String& Text, int32_t Angle);

  TFibonacciStyle FDrawStyle = fsArc;
  double FEndX = 0;
  double FEndY = 0;
  int32_t FLabelsAngle = 90;
  std::unique_ptr<TZuzFont> FLabelsFont;
  std::unique_ptr<TFibonacciLevels> FLevels;
  bool FShowLabels = true;
  double FStartX = 0;
  double FStartY = 0;
  std::unique_ptr<TZuzPen> FTrendPen;
  TPoint ISp{-1, -1};
};
