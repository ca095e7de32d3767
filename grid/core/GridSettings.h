#pragma once
// Settings objects of the string grid: grouping, drag and drop, balloon
// hints, modified rows, the filter row and the floating footer (the column
// sizes are in ColumnSize.h). Each copies (Assign) only from an object of
// its own class.
//
// The floating footer holds the members the grid reads so far; the
// remaining published members join it as the features that read them are
// built.
#include "grid/base/GridProp.h"
#include "grid/base/RurTypes.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/GridEnums.h"
#include "platform/Colors.h"
#include "platform/Component.h"

#include <functional>
#include <memory>

class TStringList;
class TZurEvoderOzod;

// Grouping: group header and summary rows' colours and lines, merging and
// the group count. Plain fields, no notification.
class TGrouping : public TPersistent {
public:
  TGrouping();
  ~TGrouping() override;
  String ClassName() const override;
  // Everything but Summary and the line colours and widths.
  void Assign(TPersistent* Source) override;

  GRID_PROP(bool, AutoSelectGroup, false)
  GRID_PROP(bool, AutoCheckGroup, false)
  GRID_PROP(String, GroupCountFormat, String())
  GRID_PROP(TColor, HeaderColor, clNone)
  GRID_PROP(TColor, HeaderColorTo, clNone)
  GRID_PROP(TColor, HeaderTextColor, clNone)
  GRID_PROP(bool, HeaderUnderline, false)
  GRID_PROP(TColor, HeaderLineColor, 0x00FF0000)
  GRID_PROP(int32_t, HeaderLineWidth, 2)
  GRID_PROP(bool, MergeHeader, false)
  GRID_PROP(bool, MergeSummary, false)
  GRID_PROP(bool, ShowGroupCount, false)
  GRID_PROP(bool, Summary, false)
  GRID_PROP(TColor, SummaryColor, clNone)
  GRID_PROP(TColor, SummaryColorTo, clNone)
  GRID_PROP(TColor, SummaryTextColor, clNone)
  GRID_PROP(bool, SummaryLine, false)
  GRID_PROP(TColor, SummaryLineColor, 0x00FF0000)
  GRID_PROP(int32_t, SummaryLineWidth, 2)
};

// OLE drag and drop of cells and columns. Switching OleDropTarget makes the
// grid register (or revoke) its drop target, outside design time; OleDropRTF
// switches the process-wide rich-text handling of drags and drops.
class TDragDropSettings : public TPersistent {
public:
  explicit TDragDropSettings(TZurEvoderOzod* AGrid = nullptr);
  ~TDragDropSettings() override;
  String ClassName() const override;
  // Every published property and the column-picker flag, as plain fields.
  void Assign(TPersistent* Source) override;

  bool OleColumnPicker() const { return FOleColumnPicker; }
  void SetOleColumnPicker(bool Value) { FOleColumnPicker = Value; }
  // Working values of a running drag: the first row of the dragged
  // selection, and the rows a drop inserted above it.
  int32_t SourceY() const { return FSourceY; }
  void SetSourceY(int32_t Value) { FSourceY = Value; }
  int32_t DeltaY() const { return FDeltaY; }
  void SetDeltaY(int32_t Value) { FDeltaY = Value; }

  GRID_PROP(bool, ShowCells, true)
  GRID_PROP(bool, OleAcceptFiles, true)
  GRID_PROP(bool, OleAcceptText, true)
  GRID_PROP(bool, OleAcceptURLs, true)
  GRID_PROP(bool, OleAppendRows, false)
  GRID_PROP(bool, OleColumnDragDrop, false)
  GRID_PROP(bool, OleColumnReorder, false)
  GRID_PROP(bool, OleColumnsOnly, false)
  GRID_PROP(bool, OleCopyAlways, false)
  GRID_PROP(bool, OleDropTarget, false)
  GRID_PROP(bool, OleDropSource, false)
  GRID_PROP(bool, OleEntireRows, false)
  GRID_PROP(bool, OleInsertRows, false)
  GRID_PROP(bool, OleRemoveRows, false)
  GRID_PROP(bool, OleDropRTF, false)

private:
  TZurEvoderOzod* FGrid;
  bool FOleColumnPicker = false;
  int32_t FSourceY = 0;
  int32_t FDeltaY = 0;
};

// The balloon tooltip of cells; Enable fires OnEnableChange when it
// changes. -1 delays and clNone colours leave the tooltip's own.
class TBalloonSettings : public TPersistent {
public:
  TBalloonSettings();
  ~TBalloonSettings() override;
  String ClassName() const override;
  // Everything but Transparency.
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnEnableChange;
  // The balloon tool tip exists (run-time state, not streamed).
  bool Init() const { return FInit; }
  void SetInit(bool Value) { FInit = Value; }

  GRID_PROP(int32_t, AutoHideDelay, -1)
  GRID_PROP(TColor, BackgroundColor, clNone)
  GRID_PROP(bool, Enable, false)
  GRID_PROP(int32_t, InitialDelay, -1)
  GRID_PROP(int32_t, ReshowDelay, -1)
  GRID_PROP(bool, ShowCell, true)
  GRID_PROP(TColor, TextColor, clNone)
  GRID_PROP(uint8_t, Transparency, 0)

private:
  bool FInit = false;
};

// A bar in Color at the right of column 0 in modified rows. Color fires
// OnChange on every assignment.
class TShowModified : public TPersistent {
public:
  TShowModified();
  ~TShowModified() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

  GRID_PROP(bool, Enabled, false)
  GRID_PROP(TColor, Color, 0x0000FFFF)

private:
  void Changed();
};

// The row of filter editors. Color, Columns and Row fire OnChange when
// they change; Enabled too, after OnEnabledChange (the grid switches its
// filter off and empties the filter row).
class TFilterEdit : public TPersistent {
public:
  TFilterEdit();
  ~TFilterEdit() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  // The captions of the filter kinds ftStartsWith .. ftClear.
  TStringList* TypeNames() const { return FTypeNames.get(); }
  void SetTypeNames(TStringList* Value);

  TNotifyEvent OnChange;
  TNotifyEvent OnEnabledChange;

  GRID_PROP(bool, CaseSensitive, true)
  GRID_PROP(TColor, Color, 0x00FFFFFF)
  GRID_PROP(TFilterDropDownColumns, Columns, fdNormal)
  GRID_PROP(bool, Enabled, false)
  GRID_PROP(int32_t, Row, 0)

private:
  void Changed();
  std::unique_ptr<TStringList> FTypeNames;
};

// The footer strip along the grid's bottom edge (the grid's TFooterPanel):
// the grid's last row, computed from the column above it (fsFixedLastRow),
// or one column of the current row, a template filled from it, or custom
// painting. A preview style adds one row to the grid while it shows and
// takes it away again, exactly once.
class TFloatingFooter : public TPersistent {
public:
  explicit TFloatingFooter(TZurEvoderOzod* AOwner = nullptr);
  ~TFloatingFooter() override;
  String ClassName() const override;
  // Visible (through its setter), FooterStyle, Column, CustomTemplate,
  // Color, CalculateHiddenRows and ShowHint.
  void Assign(TPersistent* Source) override;

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TFooterStyle FooterStyle() const { return FFooterStyle; }
  void SetFooterStyle(TFooterStyle Value);
  // The column fsColumnPreview shows.
  int32_t Column() const { return FColumn; }
  void SetColumn(int32_t Value);
  // Mini-HTML of fsCustomPreview; "<#n>" stands for column n's text in the
  // current row.
  const String& CustomTemplate() const { return FCustomTemplate; }
  void SetCustomTemplate(const String& Value);
  // Not stored: follows the grid's DefaultRowHeight.
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value);
  // The footer strip's background.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // A line along the strip's top; clNone draws none.
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  bool CalculateHiddenRows() const { return FCalculateHiddenRows; }
  void SetCalculateHiddenRows(bool Value) { FCalculateHiddenRows = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool EnableCalculation() const { return FEnableCalculation; }
  void SetEnableCalculation(bool Value) { FEnableCalculation = Value; }
  // The calculation of column ACol, kept in the record of its last-row
  // cell; acNONE without a record. Writing it recalculates the footer.
  TColumnCalcType ColumnCalc(int32_t ACol) const;
  void SetColumnCalc(int32_t ACol, TColumnCalcType Value);
  // Repaints the strip.
  void Invalidate();
  // The grid's row count holds one row more for a preview style.
  bool DidInc() const { return FDidInc; }

  // A custom calculation when the grid's OnFooterCalc is not assigned.
  std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)> OnCalcFooter;

private:
  void ApplyRowCount();
  TZurEvoderOzod* FOwner;
  bool FVisible = false;
  TFooterStyle FFooterStyle = fsFixedLastRow;
  int32_t FColumn = 0;
  String FCustomTemplate;
  int32_t FHeight = 22;
  TColor FColor = clBtnFace;
  TColor FBorderColor = clNone;
  bool FCalculateHiddenRows = true;
  bool FShowHint = false;
  bool FEnableCalculation = true;
  bool FDidInc = false;
};
