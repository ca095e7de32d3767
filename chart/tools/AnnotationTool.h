#pragma once
// A box of text on top of a chart (TAnnotationTool): at one of five fixed
// places of the chart's bounds or at a custom pixel or percent position,
// flat in front of the chart or at a depth in 3D, with an optional callout
// (pointer and arrow to any pixel), a hover highlight and click events.
// The rectangle, combo, page-number, banner and link tools build on it
// through its virtual text, offset, bounds and drawing operations.
//
// Published: Active, AutoSize (True), Callout, ClipText (True), Cursor
// (crDefault), Draw3D (False), Height and Width (while not AutoSize),
// Position (ppLeftTop), PositionUnits (muPixels), Selected, Shape,
// TextAlignment (taLeftJustify), Z (0), OnAfterDraw, OnBeforeDraw,
// OnClick, OnDblClick. Text, Left and Top travel inside Shape.
// Main thread only.
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzUnits.h"

#include <memory>

class TTextShape;
class TZuzSelected;
class TAnnotationTool;

enum TAnnotationPosition : uint8_t { ppLeftTop, ppLeftBottom, ppRightTop, ppRightBottom, ppCenter };

using TAnnotationClick =
    std::function<void(TAnnotationTool* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;

// The annotation's pointer and arrow: from the box to (XPosition,
// YPosition) at depth ZPosition. New callouts draw nothing.
class TAnnotationCallout : public TCallout {
public:
  TAnnotationCallout();
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  int32_t XPosition() const { return FX; }
  void SetX(int32_t Value);
  int32_t YPosition() const { return FY; }
  void SetY(int32_t Value);
  int32_t ZPosition() const { return FZ; }
  void SetZ(int32_t Value);

private:
  void Change(int32_t& Field, int32_t Value);
  int32_t FX = 0, FY = 0, FZ = 0;
};

class TAnnotationTool : public TZuzCustomTool {
public:
  explicit TAnnotationTool(TComponent* AOwner);
  ~TAnnotationTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Callout, Position, PositionUnits, Selected, Shape and Z (not Draw3D),
  // then the element's settings.
  void Assign(TPersistent* Source) override;
  // Outside loading the text becomes the new name.
  void SetName(const String& Value) override;
  // The shape shows and hides with the tool.
  void SetActive(bool Value) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  // Attaches the tool to AChart without entering its tool list.
  void InternalSetParent(TCustomAxisPanel* AChart);

  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

  // The pixel lies inside the box (edges included).
  bool Clicked(int32_t X, int32_t Y);
  TRect GetBounds();
  // Empty without a chart.
  TRect GetBoundsParent(TCustomAxisPanel* AChart);
  void SetBounds(const TRect& R);
  void DoDrawText() { DoDrawText(ParentChart()); }
  virtual void DoDrawText(TCustomAxisPanel* AChart);
  // The chart when the tool has one, else the shape (the element's own
  // Repaint reaches only a chart).
  void Repaint();

  TTextShape* Shape() const { return FShape.get(); }
  void SetShape(TTextShape* Value);
  TAnnotationCallout* Callout() const { return FCallout.get(); }
  void SetCallout(TAnnotationCallout* Value);
  TZuzSelected* Selected() const { return FSelected.get(); }
  void SetSelected(TZuzSelected* Value);
  TAnnotationPosition Position() const { return FPosition; }
  void SetPosition(TAnnotationPosition Value);
  TZuzUnits PositionUnits() const { return FPositionUnits; }
  void SetPositionUnits(TZuzUnits Value);
  bool Draw3D() const { return FDraw3D; }
  void SetDraw3D(bool Value);
  int32_t Z() const { return FZ; }
  void SetZ(int32_t Value) { SetIntegerProperty(FZ, Value); }

  bool AutoSize() const;
  void SetAutoSize(bool Value);
  bool ClipText() const;
  void SetClipText(bool Value);
  TCursor Cursor() const;
  void SetCursor(TCursor Value);
  String Text() const;
  void SetText(const String& Value);
  TAlignment TextAlignment() const;
  void SetTextAlign(TAlignment Value);
  int32_t Left() const;
  void SetLeft(int32_t Value);
  int32_t Top() const;
  void SetTop(int32_t Value);
  int32_t Width() const;
  void SetWidth(int32_t Value);
  int32_t Height() const;
  void SetHeight(int32_t Value);
  bool IsNotAutoSize() const { return !AutoSize(); }

  TNotifyEvent OnBeforeDraw;
  TNotifyEvent OnAfterDraw;
  TAnnotationClick OnClick;
  TAnnotationClick OnDblClick;
  // The hover code leaves the chart's cursor alone (the rectangle tool).
  bool IKeepCursor = false;

protected:
  virtual std::unique_ptr<TTextShape> CreateShape();
  // The constructor made the base shape (CreateShape is not virtual there):
  // a kind with its own shape class makes it again in its constructor.
  void RecreateShape() { FShape = CreateShape(); }
  virtual int32_t GetXOffset() { return 0; }
  virtual String GetText();
  // The box for the outer rectangle R; its left-top corner in X, Y.
  virtual TRect GetTextBounds(TCustomAxisPanel* AChart, const TRect& R, int32_t& X, int32_t& Y);

private:
  std::unique_ptr<TTextShape> FShape;
  std::unique_ptr<TAnnotationCallout> FCallout;
  std::unique_ptr<TZuzSelected> FSelected;
  TAnnotationPosition FPosition = ppLeftTop;
  TZuzUnits FPositionUnits = muPixels;
  bool FDraw3D = false;
  int32_t FZ = 0;
  bool FDestroying = false;
  bool FInChartList = false;
};

// The point where an arrow from the box R toward P leaves it: a corner or
// the middle of the side facing P, the centre when P is inside.
TPoint AnnotationCloserPoint(const TRect& R, const TPoint& P);
