#pragma once
// The list of a chart's series: one row per series with four sections,
// left to right the icon of its kind, its active check box (or radio
// button), its colour and its title. It carries out the editor's series
// commands: show or hide (the check), change colour or kind (double-click
// on the colour or the icon), rename (F2 in place, or an input box),
// reorder (drag a title, or the move commands), add through the gallery
// (Insert) and delete after asking (Delete). It listens to its chart, so
// changes made elsewhere show at once, and can mirror its rows into a
// second list. Main thread only.
#include "chart/core/ChartLegend.h"
#include "chart/core/ZuzEvent.h"
#include "platform/ListBox.h"

#include <array>
#include <functional>

class TChartSeries;
class TClassInfo;
class TCustomChart;
class TCustomChartSeries;
class TChartListBox;
class TEdit;
class TSeriesGroup;
class TStringList;

struct TListBoxSection {
  int32_t Width = 0;
  bool Visible = true;
};
using TListBoxSections = std::array<TListBoxSection, 4>;

using TNotifySeriesEvent = std::function<void(TChartListBox* Sender, TCustomChartSeries* Series)>;
using TChangeOrderEvent =
    std::function<void(TChartListBox* Sender, TCustomChartSeries* Series1, TCustomChartSeries* Series2)>;
using TDblClickSeriesEvent = std::function<void(TChartListBox* Sender, int32_t Index)>;

// Filled by the gallery unit: a new series for Chart chosen in the gallery
// (Current preselects its kind), nullptr when none was chosen.
extern std::function<TChartSeries*(TComponent* Owner, TCustomChart* Chart, TChartSeries* Current)> ZuzAddGalleryHook;
// Filled by the gallery unit: Series replaced by one of the kind chosen in
// the gallery (Series then holds the new series); answers that kind.
extern std::function<const TClassInfo*(TComponent* Owner, TChartSeries*& Series)> ZuzChangeGalleryHook;

class TChartListBox : public TCustomListBox, public IZuzEventListener {
public:
  // Owner-drawn rows 24 high, multiple selection.
  explicit TChartListBox(TComponent* AOwner);
  ~TChartListBox() override;
  String ClassName() const override;

  TCustomChart* Chart() const { return FChart; }
  void SetChart(TCustomChart* Value);
  // A group of the listed chart; nullptr once that group is freed (groups
  // go without telling anyone, so it is looked up by its ID each time).
  TSeriesGroup* SeriesGroup() const;
  // A group of another chart lists nothing of its own: it is not kept.
  void SetSeriesGroup(TSeriesGroup* Value);
  bool ShowSeriesNames() const { return FNames; }
  void SetShowSeriesNames(bool Value);

  bool AllowAddSeries() const { return FAllowAdd; }
  void SetAllowAddSeries(bool Value) { FAllowAdd = Value; }
  bool AllowDeleteSeries() const { return FAllowDelete; }
  void SetAllowDeleteSeries(bool Value) { FAllowDelete = Value; }
  bool AskDelete() const { return FAskDelete; }
  void SetAskDelete(bool Value) { FAskDelete = Value; }
  bool EnableChangeColor() const { return FEnableChangeColor; }
  void SetEnableChangeColor(bool Value) { FEnableChangeColor = Value; }
  bool EnableDragSeries() const { return FEnableDragSeries; }
  void SetEnableDragSeries(bool Value) { FEnableDragSeries = Value; }
  bool EnableChangeType() const { return FEnableChangeType; }
  void SetEnableChangeType(bool Value) { FEnableChangeType = Value; }
  TCheckBoxesStyle CheckStyle() const { return FCheckStyle; }
  void SetCheckStyle(TCheckBoxesStyle Value);
  bool FontSeriesColor() const { return FFontSeriesColor; }
  void SetFontSeriesColor(bool Value);
  bool ShowSeriesIcon() const { return FSections[0].Visible; }
  void SetShowSeriesIcon(bool Value) { SetSectionVisible(0, Value); }
  bool ShowActiveCheck() const { return FSections[1].Visible; }
  void SetShowActiveCheck(bool Value) { SetSectionVisible(1, Value); }
  bool ShowSeriesColor() const { return FSections[2].Visible; }
  void SetShowSeriesColor(bool Value) { SetSectionVisible(2, Value); }
  bool ShowSeriesTitle() const { return FSections[3].Visible; }
  void SetShowSeriesTitle(bool Value) { SetSectionVisible(3, Value); }
  const TListBoxSections& Sections() const { return FSections; }

  // A second list kept equal to the rows (written only while OtherItemsControl
  // lies on a form).
  TStringList* OtherItems = nullptr;
  TControl* OtherItemsControl() const { return FOtherItemsControl; }
  // The control that owns OtherItems; when it is freed, both are let go.
  void SetOtherItemsControl(TControl* Value);

  // ---- Geometry of a row's sections.
  int32_t SectionLeft(int32_t Section) const;
  bool PointInSection(const TPoint& P, int32_t Section) const;

  // ---- Rows.
  TChartSeries* Series(int32_t Index) const;
  TChartSeries* SelectedSeries() const;
  void SetSelectedSeries(TChartSeries* Value);
  void FillSeries(TChartSeries* OldSeries);
  void UpdateSeries();
  void ClearItems();
  bool AnySelected();
  void SelectAll();

  // ---- Commands.
  TChartSeries* AddSeriesGallery();
  void ChangeTypeSeries(TObject* Sender);
  bool DeleteSeries();
  void CloneSeries();
  void MoveCurrentUp();
  void MoveCurrentDown();
  void SwapSeries(int32_t Index1, int32_t Index2);
  bool RenameSeries();
  void ShowEditor();
  void HideEditor();
  TEdit* Editor() const { return FEditor; }

  // The row colours of owner-drawn lists like this one.
  static TColor GetBackColor(TCustomListBox* List, bool Selected, bool NotFocusedSelected, bool Focused);
  // SeriesColor is clNone when the titles are not drawn in series colours.
  static TColor GetFontColor(TCustomListBox* List, bool Selected, bool Focused, TColor SeriesColor);

  void ZuzEvent(TZuzEvent* Event) override;

  TNotifyEvent OnOtherItemsChange;
  TNotifyEvent OnRefresh;
  TNotifySeriesEvent OnChangeActive;
  TNotifySeriesEvent OnChangeColor;
  TChangeOrderEvent OnChangeOrder;
  TDblClickSeriesEvent OnDblClickSeries;
  TNotifySeriesEvent OnRemovedSeries;

  // The mouse and keys as the user gives them (public for the editor's
  // hosts and tests).
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;

protected:
  void DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State) override;
  bool DragOver(TObject* Source, int32_t X, int32_t Y) override;
  void DragDrop(TObject* Source, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateWnd() override;
  void Click() override;

private:
  void SetSectionVisible(int32_t Section, bool Value);
  String RowText(const TChartSeries* S) const;
  // S's row text, here and in the other items.
  void ShowRowText(const TChartSeries* S);
  void CheckLegendBoxes();
  bool OtherItemsWritable() const;
  int32_t RowUnderMouse() const;
  void EditorKey(uint16_t& Key);
  // The edited series goes: the editor closes without writing.
  void DropEditedSeries();
  std::vector<TChartSeries*> SelectedList();

  TCustomChart* FChart = nullptr;
  int32_t FGroupID = -1; // the ID of the group shown in the chart's groups
  bool FNames = false;
  bool FAllowAdd = true;
  bool FAllowDelete = true;
  bool FAskDelete = true;
  bool FEnableChangeColor = true;
  bool FEnableDragSeries = true;
  bool FEnableChangeType = true;
  TCheckBoxesStyle FCheckStyle = cbsCheck;
  bool FFontSeriesColor = false;
  TListBoxSections FSections{{{26, true}, {16, true}, {26, true}, {216, true}}};
  TControl* FOtherItemsControl = nullptr;
  TEdit* FEditor = nullptr; // owned by the list box
  TChartSeries* FEditedSeries = nullptr;
  bool ComingFromDoubleClick = false;
  bool IChanging = false;
};
