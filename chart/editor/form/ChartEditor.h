#pragma once
// The two doors through which an application opens the chart editor
// window without touching it: TChartEditor, a component whose Execute
// shows the editor modally for a chart with chosen options, hidden tabs,
// first tab and size, and TChartEditorPanel, a panel that embeds the
// editor window and can jump to the part of the chart under the mouse.
// Their chart, series and editor references are weak: freeing the object
// clears them. Main thread only.
#include "chart/core/CustomZuzPanel.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/form/ChartEditForm.h"
#include "platform/Component.h"
#include "platform/ReferenceField.h"

class TChartEditForm;
class TChartSeries;
class TCustomChart;

class TCustomChartEditor : public TComponent {
public:
  explicit TCustomChartEditor(TComponent* AOwner);
  ~TCustomChartEditor() override;
  String ClassName() const override;

  TCustomChart* Chart() const { return FChart; }
  virtual void SetChart(TCustomChart* Value);
  // Nothing in the base.
  virtual void Execute() {}

  // With the editor form, after the modal loop, before the form is freed.
  TNotifyEvent OnClose;
  // With the editor form once configured, before it is shown.
  TNotifyEvent OnShow;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TCustomChart* FChart = nullptr;
  String FTitle;
};

class TChartEditor : public TCustomChartEditor {
public:
  explicit TChartEditor(TComponent* AOwner);
  ~TChartEditor() override;
  String ClassName() const override;

  // A series not of the new chart is forgotten.
  void SetChart(TCustomChart* Value) override;
  // Shows the editor modally (through ZuzShowChartEditor) and frees it;
  // nothing without a chart. The chart's AutoRepaint, when turned off for
  // the run, comes back also when the editor fails.
  void Execute() override;
  void ChangeSeriesOrder(TChartListBox* Sender, TCustomChartSeries* Series1, TCustomChartSeries* Series2);

  TChartSeries* Series() const { return FSeries; }
  // A series of another chart switches Chart to that chart.
  void SetSeries(TChartSeries* Value);
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // False: the chart does not repaint while the editor is open.
  bool AutoRepaint() const { return FAutoRepaint; }
  void SetAutoRepaint(bool Value) { FAutoRepaint = Value; }
  TChartEditorTab DefaultTab() const { return FDefaultTab; }
  void SetDefaultTab(TChartEditorTab Value) { FDefaultTab = Value; }
  TChartEditorHiddenTabs HideTabs() const { return FHideTabs; }
  void SetHideTabs(TChartEditorHiddenTabs Value) { FHideTabs = Value; }
  bool HighLightTabs() const { return FHighLight; }
  void SetHighLightTabs(bool Value) { FHighLight = Value; }
  TChartEditorOptions Options() const { return FOptions; }
  void SetOptions(TChartEditorOptions Value) { FOptions = Value; }
  // Not 0: the editor window, made for its own resolution, is scaled to
  // this one before it is shown.
  int32_t PixelsPerInch() const { return FPixels; }
  void SetPixelsPerInch(int32_t Value) { FPixels = Value; }
  bool RememberPosition() const { return FRememberPosition; }
  void SetRememberPosition(bool Value) { FRememberPosition = Value; }
  bool TreeView() const { return FTree; }
  void SetTreeView(bool Value) { FTree = Value; }
  int32_t GalleryHeight() const { return FGalleryHeight; }
  void SetGalleryHeight(int32_t Value) { FGalleryHeight = Value; }
  int32_t GalleryWidth() const { return FGalleryWidth; }
  void SetGalleryWidth(int32_t Value) { FGalleryWidth = Value; }
  // The window size, used only when both are above 0.
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { FHeight = Value; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { FWidth = Value; }
  TChangeOrderEvent OnChangeSeriesOrder;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Execute's form: configured, shown, then handed to OnClose and freed
  // (also when it fails).
  void RunEditForm(TCustomChart* Chart);

  TChartSeries* FSeries = nullptr;
  bool FAutoRepaint = true;
  TChartEditorTab FDefaultTab = cetMain;
  TChartEditorHiddenTabs FHideTabs = 0;
  bool FHighLight = false;
  TChartEditorOptions FOptions = ceDefaultOptions;
  int32_t FPixels = 0;
  bool FRememberPosition = false;
  bool FTree = false;
  int32_t FGalleryHeight = 0;
  int32_t FGalleryWidth = 0;
  int32_t FHeight = 0;
  int32_t FWidth = 0;
};

class TChartEditorPanel : public TCustomPanelNoCaption {
public:
  explicit TChartEditorPanel(TComponent* AOwner);
  ~TChartEditorPanel() override;
  String ClassName() const override;

  TCustomChart* Chart() const { return FChart; }
  void SetChart(TCustomChart* Value);
  TChartSeries* Series() const { return FSeries; }
  void SetSeries(TChartSeries* Value);
  TChartEditor* ChartEditor() const { return FChartEditor; }
  // The editor's options go to the embedded form, which rebuilds.
  void SetChartEditor(TChartEditor* Value);
  TChartEditForm* Editor() const { return FEditor; }
  // Selects in the editor the part of the chart under the mouse cursor.
  void SelectUnderMouse();
  // The same for a point in the chart's client coordinates.
  void SelectPart(const TPoint& ChartPoint);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void VisibleChanged() override;
  // The panel's widget shown, also by a parent that shows it again.
  bool WidgetEvent(QObject* Watched, QEvent* Event) override;

private:
  // The embedded editor shows whenever the panel does.
  void ShowingChanged();

  TCustomChart* FChart = nullptr;
  TChartEditForm* FEditor = nullptr;
  TChartSeries* FSeries = nullptr;
  TChartEditor* FChartEditor = nullptr;
};

// Lets the series pages below this library embed a chart editor panel
// (the double horizontal bar page's inner chart): the panel fills the
// parent, without the navigation tree and without the main tab. The
// editor window installs it when made; calling it again does nothing.
void InstallChartEditorPanelHooks();
