#pragma once
// The chart data grid: the points of one series, or of every series of a
// chart, as a table (index, point colours, labels, every shown value list
// and the per-point visual blocks), or in 3D mode the Y values of a series
// with X and Z values as a matrix; and its navigator.
//
// The grid copies nothing: each cell text is computed from the series when
// it is painted or edited, and each edit goes straight into the series.
// Editing: a typed number, date-time (in a date-time list) or label writes
// the point; an empty committed cell makes it null; text that does not
// read as a plain number (no thousands separators) leaves the point as it
// was. The editor starts from the text the cell shows; leaving it
// unchanged, or Esc, writes nothing, so the point keeps its exact value
// and null state. Return and Esc belong to the grid, not to the dialog it
// stands in: Return ends an edit (or starts one), Esc cancels it.
// An open edit belongs to its point: when the series gains or drops points
// before it meanwhile (a live window's series, at each sample), the edit
// moves with the point, typed text and all, and the view moves with it.
//
// Main thread only.
#include "chart/core/ZuzEvent.h"
#include "chart/editor/ZuzNavigator.h"
#include "platform/Grids.h"

#include <functional>
#include <memory>
#include <vector>

class TChartSeries;
class TChartValueList;
class TCustomAxisPanel;
class TCustomChart;
class TCustomChartGrid;
class TPopupMenu;
class TWaitWatch;
class TZuzGradient;

enum TChartGridShow : uint8_t { cgsAuto, cgsNo, cgsYes };

using TEditingCellEvent = std::function<void(TCustomChartGrid* Sender, int32_t ACol, int32_t ARow, bool& Allow)>;
using TSetEditEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, const String& Value)>;

class TCustomChartGrid : public TCustomGrid, public IZuzEventListener {
public:
  explicit TCustomChartGrid(TComponent* AOwner);
  ~TCustomChartGrid() override;
  String ClassName() const override;

  // ---- Binding. A bound series binds its chart too; the grid then works
  // on that series alone.
  TCustomChart* Chart() const { return FChart; }
  void SetChart(TCustomChart* Value);
  TChartSeries* Series() const { return FSeries; }
  void SetSeries(TChartSeries* Value);

  // ---- Options.
  bool AllowAppend() const { return FAllowAppend; }
  void SetAllowAppend(bool Value) { FAllowAppend = Value; }
  bool AllowInsertSeries() const { return FAllowInsertSeries; }
  void SetAllowInsertSeries(bool Value) { FAllowInsertSeries = Value; }
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  bool SeriesSymbolClickable() const { return FSymbolClickable; }
  void SetSeriesSymbolClickable(bool Value) { FSymbolClickable = Value; }
  bool ShowColors() const { return FColors; }
  void SetShowColors(bool Value);
  bool ShowFields() const { return FShowFields; }
  void SetShowFields(bool Value);
  bool ShowLabels() const { return FLabels; }
  void SetShowLabels(bool Value);
  TChartGridShow ShowVisuals() const { return FVisuals; }
  void SetShowVisuals(TChartGridShow Value);
  TChartGridShow ShowXValues() const { return FXValues; }
  void SetShowXValues(TChartGridShow Value);
  bool Grid3DMode() const { return FGrid3DMode; }
  void SetGrid3DMode(bool Value);
  // Created on first read; nullptr frees it, another gradient is copied.
  TZuzGradient* GradientCell();
  void SetGradientCell(TZuzGradient* Value);
  // The cell gradient changed: the grid repaints.
  virtual void CanvasChanged(TObject* Sender);
  // A series with a data source may be edited only when set.
  bool AllowChanges = false;

  // ---- Layout.
  int32_t FirstRowNum() const { return FShowFields ? 2 : 1; }
  int32_t LabelsColumn() const;
  int32_t ColorsColumn() const { return FColors ? 1 : -1; }
  void RecalcDimensions();
  void Regenerate();
  TChartSeries* GetSeries(int32_t ACol, TChartValueList*& AList) const;
  TChartSeries* GetSeries(int32_t ACol) const;
  bool IsVisualsColumn(int32_t ACol) const;
  TChartSeries* GetXYZSeries() const;
  int32_t FindXYZIndex(TChartSeries* ASeries, int32_t ARow, int32_t ACol) const;
  String FindHeaderText(int32_t ACol) const;
  bool HasPoints() const;
  // The rows the points need: the field rows, then one row per point of
  // the longest series, and at least one data row.
  int32_t RowsForPoints() const;
  bool HasVisuals(TChartSeries* ASeries) const;
  int32_t ValidListsOfSeries(TChartSeries* ASeries, int32_t Position) const;
  // The text of a cell, as shown and as the editor starts with.
  String CellText(int32_t ACol, int32_t ARow) { return GetEditText(ACol, ARow); }

  // ---- Editing.
  void StartEditing();
  void StopEditing(bool Cancel);
  // The editor's text committed into (ACol, ARow), as the grid does when
  // its editor closes.
  void CommitText(int32_t ACol, int32_t ARow, const String& Value) { SetEditText(ACol, ARow, Value); }
  void Insert();
  void Delete();
  void AppendRow();
  TChartSeries* NewBarSeries();

  // ---- Colours.
  TChartSeries* GetSeriesColor(TColor& AColor, int32_t ACol, int32_t ARow) const;
  TChartSeries* GetSeriesColor(TColor& AColor) const;
  void ChangeColor(TChartSeries* ASeries, TColor AColor);
  void ChangeColor(TColor AColor);
  void ChangeColor();
  void EditVisual(int32_t ACol);
  // The visual-block popup's "Edit": the block's own editor, shown modally
  // and freed afterwards.
  void MenuEditVisual(TChartSeries* ASeries, int32_t Index);

  void ZuzEvent(TZuzEvent* Event) override;
  void NotifyChange();
  void SetNavigator(TComponent* ANavigator);
  TComponent* Navigator() const { return INavigator; }
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void DblClick() override;

  TNotifyEvent OnChangeColor;
  TEditingCellEvent OnEditingCell;
  TSetEditEvent OnSetEditText;
  // Hooks of the navigator.
  TNotifyEvent FActiveChanged;
  TSelectCellEvent FSelectedChanged;

protected:
  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override;
  bool SelectCell(int32_t ACol, int32_t ARow) override;
  bool CanEditShow() override;
  String GetEditText(int32_t ACol, int32_t ARow) override;
  void SetEditText(int32_t ACol, int32_t ARow, const String& Value) override;
  void InplaceEditChanged() override;
  // Esc typed in the editor cancels the edit.
  void KeyPress(char16_t& Key) override;
  // Return while editable, Esc while editing.
  bool CMWantSpecialKey(uint16_t Key) override;
  TInplaceEdit* CreateEditor() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

private:
  void AddListenerTo(TCustomAxisPanel* AChart);
  void RemoveListenerFrom(TCustomAxisPanel* AChart);
  void LeaveSeriesChart(TCustomAxisPanel* AChart);
  bool LetGoOfDestroyedCharts();
  std::vector<TChartSeries*> ListedSeries() const;
  bool IsLive(const TChartSeries* S) const;
  bool IsSeriesHeaderColumn(int32_t ACol) const;
  TChartSeries* HeaderSeriesOf(int32_t ACol) const;
  void WriteValue(int32_t ACol, int32_t ARow, const String& Value);
  bool AtSeriesColor(TChartSeries*& ASeries) const;
  void DoChangeVisual(TChartSeries* ASeries, int32_t Index);
  void Recalc3D();
  bool CanInsertSeries() const { return FAllowInsertSeries && !FGrid3DMode; }
  void SetManualData(TChartSeries* ASeries);
  void RepaintBound();
  void KeepEditOnItsPoint();
  bool EditIsFollowed() const;
  int32_t EditColumn() const;
  template <class T>
  void ChangeLayout(T& Setting, T Value);
  bool OpenEditor();

  // The point an open edit belongs to: its series, its field (the labels
  // column, or a value list), the cell the editor stands on, its index when
  // the edit opened or last moved, and its values in every value list then
  // (none when the row had no point yet).
  TChartSeries* FEditSeries = nullptr;
  TChartValueList* FEditList = nullptr;
  bool FEditLabels = false;
  TGridCoord FEditCell{-1, -1};
  int32_t FEditPoint = -1;
  std::vector<double> FEditRecord;

  bool FAllowAppend = true;
  bool FAllowInsertSeries = false;
  TCustomChart* FChart = nullptr;
  bool FColors = false;
  std::unique_ptr<TZuzGradient> MakeGradientCell();
  std::unique_ptr<TZuzGradient> FGradientCell;
  bool FGrid3DMode = false;
  bool FLabels = true;
  bool FSymbolClickable = true;
  TChartGridShow FVisuals = cgsAuto;
  TChartGridShow FXValues = cgsAuto;
  String FOldValue;
  bool FShowFields = true;
  bool FWasNull = false;
  // An Esc closes the editor: closing writes nothing.
  bool FCancelling = false;
  std::vector<bool> IHasNo;
  TComponent* INavigator = nullptr;
  TPopupMenu* IPopupVisual = nullptr;
  // The popup stays up until the user chooses: the series in its Tag may
  // be freed meanwhile, and the Tag is then cleared.
  std::unique_ptr<TWaitWatch> FPopupWatch;
  TChartSeries* FSeries = nullptr;
  TCustomAxisPanel* ISeriesChart = nullptr;
};

class TChartGrid : public TCustomChartGrid {
public:
  explicit TChartGrid(TComponent* AOwner) : TCustomChartGrid(AOwner) {}
  String ClassName() const override;
};

// The navigator of one chart grid: moves its current row and, through the
// hidden buttons, inserts, deletes, edits, posts and cancels.
class TChartGridNavigator : public TCustomZuzNavigator {
public:
  explicit TChartGridNavigator(TComponent* AOwner);
  ~TChartGridNavigator() override;
  String ClassName() const override;
  TCustomChartGrid* Grid() const { return FGrid; }
  void SetGrid(TCustomChartGrid* Value);
  void EnableButtons() override;
  void BtnClick(TZuzNavigateBtn Index) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void EnableButtonsColRow(int32_t ACol, int32_t ARow);
  TCustomChartGrid* FGrid = nullptr;
};
