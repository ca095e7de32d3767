#pragma once
// Free figures drawn with the mouse (TDrawLineTool): lines, pairs of
// horizontal or vertical parallels, rectangles and ellipses, each spanned
// by two end points held in axis values, so they stay with the data when
// the chart zooms or scrolls. A figure is selected by a click, moved by
// dragging it and reshaped by dragging the square handles at its end
// points. The figures travel with the chart as the collection Lines.
//
// Published (TDrawLineTool): Active, Button (mbLeft), ClickTolerance (0),
// EnableDraw (True), EnableSelect (True), FullRepaint (False), Lines,
// SelectNewLines (True), Pen, Series, Style (dlLine), OnDraggedLine,
// OnDragLine, OnNewLine, OnSelect, OnSelecting.
// Published (TDrawLine): Pen (only when the figure has its own), Style,
// X0, Y0, X1, Y1. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Collection.h"

#include <memory>

class TDrawLineTool;
class TDrawLine;

enum TDrawLineStyle : uint8_t { dlLine, dlHorizParallel, dlVertParallel, dlRectangle, dlEllipse };
enum TDrawLineHandle : uint8_t { chNone, chStart, chEnd, chSeries };

// Two single-precision axis values.
struct TFloatPoint {
  float X = 0;
  float Y = 0;
};

using TDrawLineSelecting = std::function<void(TDrawLineTool* Sender, TDrawLine* Line, bool& AllowSelect)>;

class TDrawLine : public TCollectionItem {
public:
  explicit TDrawLine(TCollection* Collection);
  // Also stores the points, tells the tool's OnNewLine and repaints.
  TDrawLine(TCollection* Collection, double X0, double Y0, double X1, double Y1);
  // Clears the tool's selection when this figure is selected.
  ~TDrawLine() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // The 7 x 7 pixel squares around the end points.
  TRect StartHandle() const;
  TRect EndHandle() const;
  bool Clicked(int32_t X, int32_t Y, TDrawLineHandle AHandle, int32_t PixelsTolerance) const;

  // Made on first read as a copy of the tool's pen.
  TZuzPen* Pen();
  TZuzPen* PenIfAny() const { return FOwnPen ? FPen.get() : nullptr; }
  // A pen is copied in; nullptr drops the own pen. A pen once made stays
  // (an editor may show it), given a new pen's state, and is the own pen
  // again at the next read.
  void SetPen(TZuzPen* Value);
  bool IsPenStored() const { return FOwnPen; }
  TDrawLineStyle Style() const { return FStyle; }
  void SetStyle(TDrawLineStyle Value);
  float X0() const { return StartPos.X; }
  void SetX0(float Value);
  float Y0() const { return StartPos.Y; }
  void SetY0(float Value);
  float X1() const { return EndPos.X; }
  void SetX1(float Value);
  float Y1() const { return EndPos.Y; }
  void SetY1(float Value);
  TDrawLineTool* Parent() const { return IParent; }

  TFloatPoint StartPos;
  TFloatPoint EndPos;

private:
  void SetCoordinate(float& Field, float Value);
  TDrawLineStyle FStyle = dlLine;
  std::unique_ptr<TZuzPen> MakePen();
  std::unique_ptr<TZuzPen> FPen;
  bool FOwnPen = false;
  TDrawLineTool* IParent = nullptr;
};

class TDrawLines : public TOwnedCollection {
public:
  explicit TDrawLines(TDrawLineTool* AOwner);
  String ClassName() const override;
  TDrawLine* Items(int32_t Index) const;
  void Put(int32_t Index, TDrawLine* Value);
  TDrawLine* Last() const;
  // No OnNewLine.
  TDrawLine* AddLine(double X0, double Y0, double X1, double Y1);
};

class TDrawLineTool : public TZuzCustomToolSeries {
public:
  explicit TDrawLineTool(TComponent* AOwner);
  ~TDrawLineTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  TPoint AxisPoint(const TFloatPoint& P) const;
  TFloatPoint ScreenPoint(const TPoint& P) const;
  // The first figure hit on its lines, else on its start handle, else on
  // its end handle.
  TDrawLine* Clicked(int32_t X, int32_t Y) { return Clicked(X, Y, FClickTolerance); }
  TDrawLine* Clicked(int32_t X, int32_t Y, int32_t Tolerance);
  // The selected figure first, then the others in order.
  TDrawLine* InternalClicked(int32_t X, int32_t Y, TDrawLineHandle AHandle, int32_t PixelsTolerance);
  void DeleteSelected();
  // Draws the figure (nullptr: the one being drawn) now; twice in XOR
  // mode leaves the picture as it was.
  void RedrawLine(TDrawLine* Line);

  TMouseButton Button() const { return FButton; }
  void SetButton(TMouseButton Value) { FButton = Value; }
  int32_t ClickTolerance() const { return FClickTolerance; }
  void SetClickTolerance(int32_t Value) { FClickTolerance = Value; }
  bool EnableDraw() const { return FEnableDraw; }
  void SetEnableDraw(bool Value) { FEnableDraw = Value; }
  bool EnableSelect() const { return FEnableSelect; }
  void SetEnableSelect(bool Value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { SetBooleanProperty(FFullRepaint, Value); }
  TDrawLines* Lines() const { return FLines.get(); }
  void SetLines(TDrawLines* Value) { FLines->Assign(Value); }
  bool SelectNewLines() const { return FSelectNewLines; }
  void SetSelectNewLines(bool Value) { FSelectNewLines = Value; }
  TDrawLineStyle Style() const { return FStyle; }
  void SetStyle(TDrawLineStyle Value) { FStyle = Value; }
  TDrawLine* Selected() const { return ISelected; }
  void SetSelected(TDrawLine* Value);

  TNotifyEvent OnDraggedLine;
  TNotifyEvent OnDragLine;
  TNotifyEvent OnNewLine;
  TNotifyEvent OnSelect;
  TDrawLineSelecting OnSelecting;

protected:
  virtual void ClipDrawingRegion();

private:
  friend class TDrawLine;
  bool ShouldForceRepaint();
  void DrawLine(const TPoint& P0, const TPoint& P1, TDrawLineStyle AStyle);
  void DrawHandles();
  void SetSelection(TDrawLine* Line, int32_t X, int32_t Y);

  TMouseButton FButton = mbLeft;
  int32_t FClickTolerance = 0;
  bool FEnableDraw = true;
  bool FEnableSelect = true;
  bool FFullRepaint = false;
  std::unique_ptr<TDrawLines> FLines;
  bool FSelectNewLines = true;
  TDrawLineStyle FStyle = dlLine;
  bool IDrawing = false;
  bool IMoved = false;
  TPoint IPoint;
  TDrawLine* ISelected = nullptr;
  TDrawLineHandle IHandle = chNone;
  TPoint FromPoint;
  TPoint ToPoint;
};
