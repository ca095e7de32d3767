#pragma once
// IGridKeysHost: what the keys and the cursor's walk over the cells
// (TGridKeys, GridKeys.h) need from their grid. The grid implements it,
// privately, and hands itself to the part it makes; the grid's own members
// of the same names implement most operations.
//
// Columns are display columns unless a name says real; rows display rows.
// Main thread only.
#include "grid/base/RurTypes.h"
#include "grid/core/GridEnums.h"
#include "platform/GraphicsTypes.h"
#include "platform/GridTypes.h"
#include "platform/VirtualKeys.h"
#include "rtl/Types.h"

#include <cstdint>

class TBaseGrid;
class TMouseActions;
class TNavigation;
class TSearchPanel;

// What the keys and the cursor's walk need from their grid.
class IGridKeysHost {
public:
  // ---- The grid as its base grid -------------------------------------------------------
  // Its cursor, scroll position, selection rectangle, options, sizes,
  // merged ranges and focus, for the members the grid does not redefine.
  virtual TBaseGrid& KeysGrid() = 0;
  // The framework's own handling of a key, which the grid's refines.
  virtual void DefaultWMKeyDown(uint16_t& Key, TShiftState Shift) = 0;
  virtual void DefaultKeyDown(uint16_t& Key, TShiftState Shift) = 0;
  virtual void DefaultKeyPress(char16_t& Key) = 0;
  // The grid's form sees the keys before its controls do.
  virtual bool FormPreviewsKeys() const = 0;

  // ---- Settings ------------------------------------------------------------------------
  virtual TNavigation* Navigation() const = 0;
  virtual TMouseActions* MouseActions() const = 0;
  virtual int32_t FixedRightCols() const = 0;
  // Every real column, hidden ones too; a real column the application hid.
  virtual int32_t AllColCount() const = 0;
  virtual bool IsHiddenColumn(int32_t ColIndex) const = 0;
  virtual int32_t FixedFooters() const = 0;
  virtual bool FixedRowAlways() const = 0;
  virtual int32_t FixedRowsMin() const = 0;
  virtual bool UseEnabledRows() const = 0;
  virtual TBiDiMode BiDiMode() const = 0;
  virtual TGridLook Look() const = 0;
  virtual bool SelectionRectangle() const = 0;
  // The floating footer shows in the last row.
  virtual bool FloatingFooterVisible() const = 0;
  // The search footer shows; and its panel when made and shown, else nullptr.
  virtual bool SearchFooterVisible() const = 0;
  virtual TSearchPanel* ShownSearchPanel() const = 0;

  // ---- The cursor, as the grid moves it ------------------------------------------------
  virtual void SetRowEx(int32_t Value) = 0;
  virtual void SetColEx(int32_t Value) = 0;
  virtual void SetCol(int32_t Value) = 0;
  virtual void FocusCell(int32_t ACol, int32_t ARow) = 0;
  // Makes the cell current and scrolls it into view, the anchor with it.
  virtual void MoveCursorTo(int32_t ACol, int32_t ARow) = 0;
  // While set, the grid takes any cell made current without its checks.
  virtual void SetSelectForced(bool Value) = 0;
  // The move may go ahead as the row, cell and column changing events say.
  virtual bool MoveAllowed(int32_t NewCol, int32_t NewRow) = 0;
  virtual bool CanTabToNextRow() = 0;
  // A press on the cell as the mouse would make it, the handlers kept out.
  virtual void ForceMouseOnCell(int32_t ACol, int32_t ARow) = 0;
  virtual bool TabEdit(bool Backward) = 0;
  virtual void TabToNextRowAtEnd() = 0;
  virtual void AppendLastRow() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void InvalidateGridRect(const TGridRect& R) = 0;
  virtual int32_t RemapCol(int32_t ACol) const = 0;
  virtual int32_t RealRowIndex(int32_t ARow) const = 0;
  virtual int32_t RemapRowInv(int32_t ARow) const = 0;
  virtual bool RowEnabled(int32_t ARow) const = 0;
  virtual void MoveRow(int32_t FromIndex, int32_t ToIndex) = 0;
  virtual void MoveRows(int32_t FromIndex, int32_t ToIndex, int32_t Count) = 0;
  virtual void ExpandNode(int32_t ARow) = 0;
  virtual void ContractNode(int32_t ARow) = 0;
  // Rows added at the end by a Tab: asked for, made and told.
  virtual void QueryAddRow(bool& CanAdd) = 0;
  virtual void SetRowCount(int32_t Value) = 0;
  virtual void InsertRows(int32_t RowIndex, int32_t RCount, bool UpdateCellControls = true) = 0;
  virtual void DoAutoAddRow(int32_t ARow) = 0;
  virtual void ClearRows(int32_t RowIndex, int32_t RCount) = 0;

  // ---- Editing ---------------------------------------------------------------------------
  virtual bool IsEditable(int32_t ACol, int32_t ARow) = 0;
  // goEditing is set, or the grid holds it off only while the cursor stands
  // on a cell that may not be edited.
  virtual bool EditingEnabled() const = 0;
  // Real column: the cell holds a control operated by clicks.
  virtual bool HasStaticEdit(int32_t ACol, int32_t ARow) = 0;
  // An edit is open; an editor is up for the current cell.
  virtual bool EditOpen() const = 0;
  virtual bool EditorUp() const = 0;
  // The shift keys of the last typed character.
  virtual TShiftState LastCharShift() const = 0;
  virtual void InitValidate(int32_t ACol, int32_t ARow) = 0;
  virtual void DoF2Edit() = 0;
  virtual void RestoreCache() = 0;
  virtual void ShowInplaceEdit() = 0;
  virtual void HideInplaceEdit() = 0;
  virtual void AdvanceEdit(int32_t ACol, int32_t ARow, bool InEdit, bool Repeating, bool Forward, bool AllowAutoEdit,
                           bool Force) = 0;
  // Real column: Space or Return operates the cell's check box, radio
  // control or button.
  virtual void StaticControlKey(uint16_t Key, int32_t RCol) = 0;
  // Real column: the inline controls of a mini-HTML cell, which take
  // Return and F2 themselves.
  virtual bool CellHoldsControls(int32_t ACol, int32_t ARow) = 0;
  // The clipboard shortcuts: true when the key was one of them and is done
  // with.
  virtual bool ClipboardKey(uint16_t Key, TShiftState Shift) = 0;
  // Insert and Delete on rows: true when a handler refused the row, which
  // ends the key; a row inserted or deleted goes on to the selection
  // bookkeeping, as the cursor may have moved with it.
  virtual bool InsertDeleteKey(uint16_t Key, TShiftState Shift) = 0;

  // ---- The selection ---------------------------------------------------------------------
  // The selection as the last key or drag left it.
  virtual TGridRect& MoveSelection() = 0;
  // Keeps the selection events quiet while a key changes it in steps.
  virtual void SetSelectionEventsBlocked(bool Value) = 0;
  virtual void SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) = 0;
  // The selection changed since it was last looked at, and OnSelectionChanged;
  // the disjunct selection's record takes the selection as it is now.
  virtual void MarkSelectionChanged() = 0;
  virtual void DoSelectionChanged(const TGridRect& R) = 0;
  virtual void UpdateOnSelection(const TGridRect& R) = 0;
  virtual void SelectCells(int32_t FromCol, int32_t FromRow, int32_t ToCol, int32_t ToRow) = 0;
  // The disjunct row and column selections.
  virtual bool RowSelect(int32_t ARow) = 0;
  virtual void SetRowSelect(int32_t ARow, bool Value) = 0;
  virtual void ClearRowSelectInt() = 0;
  virtual bool SelectToRowSelect(bool All) = 0;
  // A Shift move of the disjunct row selection starts afresh.
  virtual void ResetRowSelectAnchor() = 0;
  virtual bool ColSelect(int32_t ACol) = 0;
  virtual void SetColSelect(int32_t ACol, bool Value) = 0;
  virtual void ClearColSelect() = 0;
  virtual void SelectToColSelect(bool All) = 0;

  // ---- Events, the wheel pan and the type-ahead ---------------------------------------
  virtual void DoGridKeyDown(uint16_t& Key, TShiftState Shift) = 0;
  virtual void DoKeyPress(char16_t& Key) = 0;
  virtual bool Panning() const = 0;
  virtual void StopPanning() = 0;
  virtual String SearchInc() const = 0;
  virtual void SetSearchInc(const String& Value) = 0;
  // The pause that ends an incremental type-ahead starts again.
  virtual void RestartSearchIncTimeout() = 0;
  virtual int32_t Search(const String& S) = 0;

protected:
  ~IGridKeysHost() = default;
};
