#pragma once
// A cursor drawn over the chart after it is drawn (TCursorTool): a
// horizontal line, a vertical line, both, a scope at their crossing, or
// the scope alone, at a position in axis values (XValue, YValue). The user
// drags its lines, or it follows the mouse; it can snap to the nearest
// point of its series, and an axis annotation can show its value at the
// axis. Moves are drawn with the XOR pen where the canvas allows, so the
// chart is not repainted for each.
//
// Published: Active, AxisAnnotation (made on first read), ClickTolerance
// (3), FollowMouse (False), FullRepaint (False), HorizSize (0), Pen,
// Series, ScopeSize (4), ScopeStyle (scsRectangle), Snap (False),
// SnapStyle (ssDefault), Style (cssBoth), UseSeriesZ (False), VertSize (0),
// XValue, YValue, OnChange, OnSnapChange. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TAnnotationTool;
class TCursorTool;

enum TCursorToolStyle : uint8_t { cssHorizontal, cssVertical, cssBoth, cssScope, cssScopeOnly };
enum TScopeCursorStyle : uint8_t { scsRectangle, scsCircle, scsDiamond, scsEmpty, scsCamera };
// Scoped: the scroll styles of the controls use the same names.
enum class TSnapStyle : uint8_t { ssDefault, ssHorizontal, ssVertical };
enum TCursorClicked : uint8_t { ccNone, ccHorizontal, ccVertical, ccBoth };

// x, y: the cursor's pixel; ValueIndex: the snapped point, -1 when none.
using TCursorToolChangeEvent = std::function<void(TCursorTool* Sender, int32_t x, int32_t y, double XValue,
                                                  double YValue, TChartSeries* Series, int32_t ValueIndex)>;
using TCursorToolGetAxisRect = std::function<void(TCursorTool* Sender, TRect& Rect)>;

class TCursorTool : public TZuzCustomToolSeries {
public:
  explicit TCursorTool(TComponent* AOwner);
  ~TCursorTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void SetSeries(TChartSeries* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;
  void ReadState(TReader* Reader) override;

  // Which part of the cursor lies under the pixel.
  TCursorClicked Clicked(int32_t X, int32_t Y);
  // The rectangle the cursor is limited to.
  TRect GetAxisRect();
  // Draws the cursor (and its annotation) on the chart's canvas now.
  void RedrawCursor();
  // Snaps to the nearest point when Snap is on; the point's index or -1.
  int32_t SnapToPoint();
  int32_t NearestPoint(TCursorToolStyle AStyle, double& Difference);
  // The depth the cursor is drawn at in 3D.
  int32_t Z();
  TPoint ScreenPoint() const { return IPoint; }

  TAnnotationTool* AxisAnnotation();
  TAnnotationTool* AxisAnnotationIfAny() const { return FAxisAnnotation; }
  void SetAxisAnnotation(TAnnotationTool* Value);
  int32_t ClickTolerance() const { return FClickTolerance; }
  void SetClickTolerance(int32_t Value) { FClickTolerance = Value; }
  bool FollowMouse() const { return FFollowMouse; }
  void SetFollowMouse(bool Value) { FFollowMouse = Value; }
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { SetBooleanProperty(FFullRepaint, Value); }
  int32_t HorizSize() const { return FHorizSize; }
  void SetHorizSize(int32_t Value) { SetIntegerProperty(FHorizSize, Value); }
  int32_t VertSize() const { return FVertSize; }
  void SetVertSize(int32_t Value) { SetIntegerProperty(FVertSize, Value); }
  int32_t ScopeSize() const { return FScopeSize; }
  void SetScopeSize(int32_t Value) { SetIntegerProperty(FScopeSize, Value); }
  TScopeCursorStyle ScopeStyle() const { return FScopeStyle; }
  void SetScopeStyle(TScopeCursorStyle Value);
  bool Snap() const { return FSnap; }
  void SetSnap(bool Value) { FSnap = Value; }
  TSnapStyle SnapStyle() const { return FSnapStyle; }
  void SetSnapStyle(TSnapStyle Value) { FSnapStyle = Value; }
  TCursorToolStyle Style() const { return FStyle; }
  void SetStyle(TCursorToolStyle Value);
  bool UseSeriesZ() const { return FUseSeriesZ; }
  void SetUseSeriesZ(bool Value) { SetBooleanProperty(FUseSeriesZ, Value); }
  bool UseChartRect() const { return FUseChartRect; }
  void SetUseChartRect(bool Value) { SetBooleanProperty(FUseChartRect, Value); }
  double XValue() const { return IXValue; }
  void SetXValue(double Value);
  double YValue() const { return IYValue; }
  void SetYValue(double Value);
  // A value is written once it was set or placed by a paint.
  bool IsXValueStored() const { return IValidXPoint; }
  bool IsYValueStored() const { return IValidYPoint; }

  TCursorToolChangeEvent OnChange;
  TCursorToolChangeEvent OnSnapChange;
  TCursorToolGetAxisRect OnGetAxisRect;
  double CustomZ = 0;

protected:
  virtual void Changed(int32_t ValueIndex);

private:
  void DoChange();
  void CalcValuePositions(int32_t X, int32_t Y);
  void CalcScreenPositions();
  bool ShouldForceRepaint();
  TRect MouseRectangle(const TRect& R, int32_t X, int32_t Y, bool Extend) const;
  bool InMouseRectangle(int32_t X, int32_t Y, bool Extend);
  void DrawCursorLines(bool Is3D, int32_t X, int32_t Y);
  void DrawScope(bool Is3D, int32_t X, int32_t Y);
  void DrawAnnotation();

  TAnnotationTool* FAxisAnnotation = nullptr;
  int32_t FClickTolerance = 3;
  bool FFollowMouse = false;
  bool FFullRepaint = false;
  int32_t FHorizSize = 0;
  int32_t FVertSize = 0;
  int32_t FScopeSize = 4;
  TScopeCursorStyle FScopeStyle = scsRectangle;
  bool FSnap = false;
  TSnapStyle FSnapStyle = TSnapStyle::ssDefault;
  TCursorToolStyle FStyle = cssBoth;
  bool FUseSeriesZ = false;
  bool FUseChartRect = false;
  double IXValue = 0;
  double IYValue = 0;
  TPoint IPoint;
  bool IValidXPoint = false;
  bool IValidYPoint = false;
  bool IAxisValid = false;
  TCursorClicked IDragging = ccNone;
  int32_t IOldSnap = -1;
};
