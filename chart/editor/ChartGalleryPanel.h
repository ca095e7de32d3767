#pragma once
// The gallery panel: a vertically scrolling grid of live mini charts, one
// per choice, with the selected one highlighted. Editors use it to offer a
// series kind, a pen style, a hatch pattern, a gradient direction or an
// image filter by showing each applied to a small chart.
//
// Making charts: CreateChart makes one from a registered series kind;
// an editor may also make TGalleryChart objects itself, dress them, append
// them to Charts and finish each with FinishAdd. ResizeCharts lays them out
// (NumCols columns, cells of ColWidth x Round(ColWidth x AspectRatio)).
//
// Choosing: a click selects a chart (OnChangeChart), a double click or
// Enter chooses it (OnSelectedChart); the arrow keys move the selection
// over the grid, never onto a disabled chart (one shown in grey whose kind
// cannot be chosen). Alt+Down asks for the sub-gallery when DisplaySub.
//
// The panel does not own the charts in Charts: each chart is a component
// owned as its creator decided; FreeAllCharts frees them all.
#include "chart/core/CustomChart.h"
#include "chart/themes/ThemesList.h"
#include "platform/ReferenceField.h"
#include "platform/ScrollBox.h"

#include <memory>
#include <vector>

class TChartGalleryPanel;
class TGalleryChart;
class TZuzSeriesType;

// The mini charts of a panel in display order. It does not own them: each
// chart is a component owned as its creator decided.
class TChartList : public std::vector<TGalleryChart*> {
public:
  // Frees every chart of the list, one by one, and empties it.
  void FreeAll();
  TChartGalleryPanel* IGallery = nullptr;
};

constexpr TColor ZuzGalleryColor = 0xFFFFFF;

class TGalleryChart : public TCustomChart {
public:
  // Legend hidden, small grey value labels, not orthogonal 3D (zoom 90,
  // perspective 55; rotation 335 and elevation 350 on a panel that turns
  // its focused chart), no clipping, no frame, walls in the gallery's
  // colours, the gallery's white background.
  explicit TGalleryChart(TComponent* AOwner);
  ~TGalleryChart() override;
  String ClassName() const override;

  // Supersampled drawing; changing it repaints.
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  // Highlight as the selection: back gradient, bold black shadowed title,
  // raised bevel, a turn in 3D; and the focus when CanSetFocus.
  void Focus(bool Is3D);
  // Back to plain, when highlighted.
  void UnFocus(bool Is3D);
  // Margins of 4 per cent in 3D, 5 in 2D.
  void SetMargins();
  // The 3D switch through the first series' own gallery handling.
  void Changed3D(bool Is3D);
  // Title font size ExtraSize + Round(Width x 0.108), shrunk until the
  // title fits in half the chart's width.
  void SetTitleFontSize(int32_t ExtraSize);
  // The rectangle of the sub-gallery arrow, in client coordinates.
  TRect ArrowRect() const;
  bool ClickedArrow(const TPoint& P) const;
  // The series of AType's kind, dressed for the gallery.
  void CreateSeriesType(TChartGalleryPanel* Panel, const TZuzSeriesType* AType);
  TChartGalleryPanel* Gallery() const;

  bool IMouseInside = false;
  bool DisabledSeries = false;
  const TZuzSeriesType* SeriesType = nullptr;
  bool CanSetFocus = true;

  // Remembers where it draws, for the supersampled picture.
  void Draw(TCanvas* UserCanvas, const TRect& UserRect) override;
  using TCustomChart::Draw;

protected:
  bool DrawCoversAll() const override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  void AfterDraw(TObject* Sender);
  void DrawSubGalleryArrow();
  // The chart drawn off screen at twice its size and scaled down into the
  // picture being drawn, the title then drawn at its own size on top.
  void DrawSmoothChart();
  bool FSmooth = false;
  bool ICreatingBitmap = false;
  TCanvas* IDrawCanvas = nullptr;
  TRect IDrawRect;
};

class TChartGalleryPanel : public TScrollBox {
public:
  explicit TChartGalleryPanel(TComponent* AOwner);
  // Saves Smooth to "SmoothGallery" when it changed.
  ~TChartGalleryPanel() override;
  String ClassName() const override;

  int32_t NumCols() const { return FNumCols; }
  void SetNumCols(int32_t Value);
  // 0: computed at the next layout from the chart count, then kept.
  int32_t NumRows() const { return FNumRows; }
  void SetNumRows(int32_t Value);
  float AspectRatio() const { return FAspectRatio; }
  void SetAspectRatio(float Value);
  int32_t ColWidth() const { return FColWidth; }
  int32_t RowHeight() const { return FRowHeight; }
  bool View3D() const { return FView3D; }
  void SetView3D(bool Value);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  bool DisplaySub() const { return FDisplaySub; }
  void SetDisplaySub(bool Value) { FDisplaySub = Value; }
  bool FocusRotation() const { return FFocusRotation; }
  void SetFocusRotation(bool Value) { FFocusRotation = Value; }

  // The charts in display order (not owned).
  TChartList& Charts() { return FCharts; }
  int32_t ChartCount() const { return static_cast<int32_t>(FCharts.size()); }
  // Raises EListError outside the list.
  TGalleryChart* Chart(int32_t Index) const;
  int32_t IndexOfChart(const TGalleryChart* C) const;
  TGalleryChart* SelectedChart() const { return ISelectedChart; }
  // Writes the selection as it stands and shows it: nullptr leaves no
  // chart selected. Nothing is chosen and no change is reported.
  void SetSelectedChart(TGalleryChart* AChart);

  // A chart of AType's kind, owned by the panel, appended and finished.
  TCustomAxisPanel* CreateChart(const TZuzSeriesType* AType);
  // The chart's 3D, keys and mouse handling; enabled or disabled (grey,
  // no-drop cursor, not clickable).
  void FinishAdd(TGalleryChart* AChart, bool IsDisabled);
  // A chart per registered kind of gallery page PageName (function kinds
  // when FunctionsVisible), then layout and selection.
  void CreateGalleryPage(const String& PageName);
  // A chart per series class (the first plain registered kind of each).
  void CreateChartList(const std::vector<const TClassInfo*>& SeriesClasses);
  // The variants of the series class AClass, one chart each (the class's
  // CreateSubGallery names them, CreateSubChart makes them), without the
  // sub-gallery arrow; the first one selected.
  void CreateGallery(const TClassInfo* AClass);
  // One variant chart of the class being listed (tmpType, tmpSeries) in
  // the gallery being built (tmpG): captioned ACaption, its Tag the
  // variant's number, its series given that variant.
  TCustomAxisPanel* CreateSubChart(const String& ACaption);
  void FreeAllCharts();
  // Selects AChart (OnChangeChart); nullptr selects the first enabled one.
  virtual void SelectChart(TGalleryChart* AChart);
  void SelectSeries(const TChartSeries* Series);
  // The selected chart's first series' class; nullptr without selection.
  const TClassInfo* SelectedSeriesClass();
  bool GetSeriesClass(const TClassInfo*& AClass, const TClassInfo*& AFunctionClass, int32_t& ASubIndex);
  void ResizeCharts();
  // Column count of the layout.
  int32_t CalcNumCols() const;
  // (column, row) of a chart among the visible ones.
  TPoint GetChartXY(const TGalleryChart* C) const;
  TGalleryChart* FindChartXY(int32_t Col, int32_t Row) const;
  void ShowSelectedChart();
  void FindSelectedChart();

  // Every mini chart restyled by one object of Theme, its series then
  // dressed for the gallery again; nothing for a null Theme.
  void UseTheme(TChartThemeClass Theme);

  static bool DefaultSmooth();
  static void SaveSmooth(bool Value);
  static int32_t DefaultMode();
  static void SaveMode(int32_t Value);

  // A series of somebody else's (the one a gallery dialog replaces): freed
  // by its owner, it is forgotten.
  TReferenceField<TChartSeries> SelectedSeries{this};
  bool CheckSeries = false;
  bool FunctionsVisible = false;
  bool CanSetFocus = true;
  // The canvas class name every chart gets ("TGDIPlusCanvas" or
  // "TZuzCanvas3D" by the "GalleryRender" option); empty for the default.
  String CanvasClass;
  // Working state of a sub-gallery build (CreateGallery).
  TChartGalleryPanel* tmpG = nullptr;
  TZuzSeriesType* tmpType = nullptr;
  TChartSeries* tmpSeries = nullptr;

  TNotifyEvent OnChangeChart;
  TNotifyEvent OnSelectedChart;
  TNotifyEvent OnShowSubGallery;

  // Keys of the panel and of its charts (they forward theirs).
  void ChartKeyDown(uint16_t& Key, TShiftState Shift);
  // Read from a form file: the vertical bar scrolls without smoothing.
  void Loaded() override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  uint32_t WMGetDlgCode() override;
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos) override;
  void Resize() override;

private:
  void CalcChartWidthHeight();
  void ResizeChart(TGalleryChart* C, int32_t Offset);
  void ChooseChart(TGalleryChart* C);
  friend class TGalleryChart;
  void ForgetChart(TGalleryChart* C);

  TChartList FCharts;
  TGalleryChart* ISelectedChart = nullptr;
  int32_t FNumCols = 4;
  int32_t FNumRows = 0;
  float FAspectRatio = 1.0f;
  int32_t FColWidth = 0;
  int32_t FRowHeight = 0;
  bool FView3D = true;
  bool FSmooth = false;
  bool FOldSmooth = false;
  bool FDisplaySub = false;
  bool FFocusRotation = true;
  bool ICreating = false;
  bool IRemoving = false;
  bool IResizing = false;
};
