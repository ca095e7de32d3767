#pragma once
// A picture frame round the whole chart: a band cut from one bitmap
// (mirrored and rotated for the four sides, with mitred corners), an
// optional passe-partout between frame and chart and a line round the
// chart area. It can make the chart's margins room for the frame. Styles 1
// to 7 take the built-in bitmaps "ZUZFRAME1" to "ZUZFRAME7"; style 0 a
// picture of the user's. The editor form, "TFrameToolEditor", is found by
// class name. Main thread only.
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TRotateFilter;
class TZuzPicture;

// Published: Active, Brush (the passe-partout: white, clear), Frame
// (stored for style 0 only), Paspartou (16), Pen, ResizeChart (True), Size
// (16), Style (1).
class TFrameTool : public TZuzCustomTool {
public:
  explicit TFrameTool(TComponent* AOwner);
  ~TFrameTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Frame, Paspartou, ResizeChart, Size and Style from another frame tool,
  // then the element's.
  void Assign(TPersistent* Source) override;
  // Then the margins are laid out again.
  void SetActive(bool Value) override;
  // Then, with a chart, the margins are laid out and the chart repainted.
  void SetParentChart(TCustomAxisPanel* Value) override;
  // The frame after the chart is drawn.
  void ChartEvent(TChartToolEvent AEvent) override;
  // A change of the passe-partout brush also lays the margins out again.
  void CanvasChanged(TObject* Sender) override;

  TZuzPicture* Frame() const { return FFrame.get(); }
  // Copies Value; nullptr empties the frame picture (no sides are drawn).
  void SetFrame(TZuzPicture* Value);
  int32_t Paspartou() const { return FPaspartou; }
  void SetPaspartou(int32_t Value);
  bool ResizeChart() const { return FResizeChart; }
  void SetResizeChart(bool Value);
  int32_t Size() const { return FSize; }
  void SetSize(int32_t Value);
  int32_t Style() const { return FStyle; }
  // A style from 1 loads the built-in bitmap "ZuzFrame" + the number; one
  // that does not exist raises EResNotFound.
  void SetStyle(int32_t Value);
  bool IsFrameStored() const { return FStyle == 0; }

private:
  void DoResizeChart();
  void DrawFrame();

  std::unique_ptr<TZuzPicture> FFrame;
  int32_t FPaspartou = 16;
  bool FResizeChart = true;
  int32_t FSize = 16;
  int32_t FStyle = 0;
  bool IResized = false;
  std::unique_ptr<TRotateFilter> IRotate;
};

// The number of built-in frame bitmaps.
constexpr int32_t FrameToolStyles = 7;
