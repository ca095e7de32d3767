// The right button and the left double click on the grid, and the mouse
// entering and leaving it. A right press selects before a context menu
// opens; a double click toggles nodes, sizes columns on header borders and
// opens editors; leaving takes back what hovering showed.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "platform/RectHit.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/core/RurGridPopup.h"
#include "platform/Forms.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <cstdlib>

// The live button state, not the Shift of some event. StartSelectionDrag relies on it to drop a
// drag whose button is already up.
bool TZurEvoderOzod::IsLeftPressed() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

// Replays the right click as a whole left click, press and release, with an empty shift state, so
// Ctrl or Shift held by the user has no part in it. With KeepHorizScroll the left column is put
// back before painting resumes, which hides any sideways scroll the click caused.
void TZurEvoderOzod::RightClickAsLeft(int32_t X, int32_t Y)
{
  const bool Keep = FNavigation->KeepHorizScroll();
  const int32_t Left = LeftCol();
  if (Keep)
    BeginUpdate();
  MouseDown(mbLeft, 0, X, Y);
  MouseUp(mbLeft, 0, X, Y);
  if (Keep) {
    SetLeftCol(Left);
    EndUpdate();
  }
}

void TZurEvoderOzod::MoveColRowKeepingLeft(int32_t ACol, int32_t ARow)
{
  const bool Keep = FNavigation->KeepHorizScroll();
  const int32_t Left = LeftCol();
  if (Keep)
    BeginUpdate();
  // A click anywhere in a merged block moves to the block's base cell.
  const TPoint Base = BaseCell(ACol, ARow);
  MoveColRow(Base.X, Base.Y, true, true);
  if (Keep) {
    SetLeftCol(Left);
    EndUpdate();
  }
}

void TZurEvoderOzod::WMRButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  // The base handling runs first, so the selection tests below see the state it leaves.
  TBaseGrid::WMRButtonDown(Shift, X, Y);
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const TShiftState Keys = Shift & (ssShift | ssCtrl | ssAlt);
  TMouseActions* M = FMouseActions.get();

  // A right press on the fixed columns selects the row. ACol may be -1 here, as only ARow is
  // checked against it. The press ends at the return, so neither OnRightClickCell nor the link
  // editor follows.
  if (M->SelectOnRightClick() && M->RowSelect() && ACol < FixedCols() && ARow >= 0) {
    if (OnMouseDown)
      OnMouseDown(this, mbLeft, Keys, X, Y);
    SetRow(ARow);
    DoClickCell(ARow, FixedCols());
    return;
  }

  if (M->SelectOnRightClick() && ACol >= 0 && ARow >= 0 && !IsFixed(ACol, ARow)) {
    if (M->HotmailRowSelect() && (Keys & ssShift)) {
      // The range runs from the current row to the clicked one in either direction: with row 5
      // current and row 2 clicked, rows 2 to 5 are selected. Rows outside the range keep their
      // state.
      const int32_t From = std::min(Row(), ARow), To = std::max(Row(), ARow);
      for (int32_t R = From; R <= To; ++R)
        SetRowSelect(R, true);
      DoClickCell(ARow, FixedCols());
      return;
    }
    // In a disjunct cell selection, a right click on a selected cell changes nothing, so the menu
    // can act on all the cells picked.
    if (!(M->DisjunctCellSelect() && IsSelected(ACol, ARow))) {
      if (!HasStaticEdit(RemapCol(ACol), ARow)) {
        if (OnRightClickCell)
          FocusCell(ACol, ARow);
        else
          RightClickAsLeft(X, Y);
      }
      // Tested again because the click replayed above may already have selected the cell; the move
      // is then needed only under row selection.
      if (!IsSelected(ACol, ARow) || (Options() & GridOptionBit(goRowSelect))) {
        MoveColRowKeepingLeft(ACol, ARow);
      } else if (OnSelectCell) {
        // Told, not asked: the right click keeps the cell selected.
        bool CanSelect = true;
        OnSelectCell(this, ACol, ARow, CanSelect);
      }
      if (M->DisjunctRowSelect()) {
        // Ctrl, or the no-Ctrl mode, toggles the clicked row and leaves the other rows as they
        // are.
        if ((Keys & ssCtrl) || M->DisjunctRowSelectNoCtrl()) {
          SetRowSelect(ARow, !RowSelect(ARow));
        } else if (RowSelectCount() > 1 && PopupMenu()) {
          // The menu acts on the rows picked: a click inside them keeps them.
          if (!IsSelected(ACol, ARow)) {
            ClearRowSelectInt();
            SetRowSelect(ARow, true);
          }
        } else {
          ClearRowSelectInt();
          SetRowSelect(ARow, true);
        }
      }
    }
  }

  if (OnRightClickCell)
    OnRightClickCell(this, ARow, ACol);

  // The cell becomes current before ShowEditor, so the editor opens on the link that was clicked
  // and not on the former cell.
  if (ACol >= 0 && ARow >= 0 && URLShow() && URLEdit() && IsURL(GetGridCell(RemapCol(ACol), ARow))) {
    SetCol(ACol);
    SetRow(ARow);
    ShowEditor();
  }
}

// Allow starts true, so without a handler the column is sized. A veto ends the call before the
// width changes, and OnEndColumnSize is then not raised.
void TZurEvoderOzod::DblClickSizeColumn(int32_t C)
{
  bool Allow = true;
  if (OnColumnSize)
    OnColumnSize(this, C, Allow);
  if (!Allow)
    return;
  AutoSizeCol(C, 0);
  if (OnEndColumnSize)
    OnEndColumnSize(this, C);
}

// Tries the possible targets in order: node, header border, cell button or expand mark, then the
// cell itself. The first one that takes the click returns. FForceSel may be raised at the start
// and must be lowered on each way out, or it would outlast the double click.
void TZurEvoderOzod::WMLButtonDblClk(TShiftState Shift, int32_t X, int32_t Y)
{
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  TMouseActions* M = FMouseActions.get();
  if (M->RangeSelectAndEdit() && !(ACol >= 0 && ARow >= 0 && HasStaticEdit(RemapCol(ACol), ARow)))
    FForceSel = true;

  if (ACol == -1) {
    if (FFixedRowAlways) {
      TBaseGrid::WMLButtonDblClk(Shift, X, Y);
      FForceSel = false;
      return;
    }
    // Right of the last column: counts as the last column's header.
    ACol = ColCount() - 1;
    ARow = 0;
  }

  // Nodes come before the sizing and editing below, so a double click on a node row never opens an
  // editor while ToggleNodeOnDblClick is set.
  if (ACol >= FixedCols() && M->ToggleNodeOnDblClick() && ARow >= 0 && IsNode(ARow)) {
    ToggleNode(RemapRowInv(ARow));
    FForceSel = false;
    return;
  }

  if (ARow >= 0 && ARow < FixedRows() && (Options() & GridOptionBit(goColSizing)) && M->AutoSizeColOnDblClick()) {
    const TRect R = CellRect(ACol, ARow);
    // Near its left edge a header stands for the border of the column before it. With the edge at
    // 100, X from 100 to 103 sizes column ACol - 1, while 104 is no longer on the border.
    if (std::abs(X - R.Left) < 4) {
      FDblClk = true;
      int32_t C = ACol - 1;
      // The border of a suppressed (zero-width) column is its left
      // neighbour's.
      if (C >= FixedCols() && C < FSuppressColSizes->Count() && FSuppressColSizes->GetInteger(C) > 0 &&
          ColWidths(C) == 0)
        --C;
      if (C >= FixedCols()) {
        DblClickSizeColumn(C);
        FForceSel = false;
        TBaseGrid::WMLButtonDblClk(Shift, X, Y);
        return;
      }
    } else if (std::abs(X - R.Right) < 4 && ACol >= FixedCols()) {
      FDblClk = true;
      DblClickSizeColumn(ACol);
      FForceSel = false;
      TBaseGrid::WMLButtonDblClk(Shift, X, Y);
      return;
    }
  }

  const int32_t RC = RemapCol(ACol);
  const bool HasBtn = ARow >= 0 && HasButton(RC, ARow);
  // A double click on a button or an expand mark is swallowed here: neither the base nor
  // OnDblClickCell hears of it. ButtonRect takes the shown column, whereas ExpandRect takes the
  // remapped one.
  if (HasBtn && PointInRect(ButtonRect(ACol, ARow), X, Y)) {
    FForceSel = false;
    return;
  }
  if (ARow >= 0 && HasExpand(RC, ARow) && PointInRect(ExpandRect(RC, ARow), X, Y)) {
    FForceSel = false;
    return;
  }

  TBaseGrid::WMLButtonDblClk(Shift, X, Y);

  if (OnDblClickCell) {
    int32_t C = -1, R = -1;
    // Looked up anew because ACol and ARow may have been replaced by the last column's header; the
    // handler gets what lies under the mouse.
    MouseToCell(X, Y, C, R);
    OnDblClickCell(this, R, C);
  }

  if (ARow < 0 || (HasStaticEdit(RC, ARow) && !HasBtn)) {
    FForceSel = false;
    return;
  }

  if (M->EditOnDblClickOnly()) {
    // RangeSelectAndEdit is on only while the editor is being opened. The guard puts it back at
    // the end of this block, before the next condition reads it.
    const bool Was = M->RangeSelectAndEdit();
    M->SetRangeSelectAndEdit(true);
    const auto Restore = qScopeGuard([&] { M->SetRangeSelectAndEdit(Was); });
    if (IsEditable(RC, ARow)) {
      SetOptions(Options() | EditingOption);
      FOldCol = ACol;
      FOldRow = ARow;
      ShowInplaceEdit();
    }
  }

  if (ACol >= 0 && M->RangeSelectAndEdit() && !M->EditOnDblClickOnly() && IsEditable(RC, ARow)) {
    SetOptions(Options() | EditingOption);
    const TPoint Base = BaseCell(ACol, ARow);
    const TRect R = CellRect(Base.X, Base.Y);
    // The press is placed 4 pixels inside the cell, just clear of the 3-pixel border strip: a cell
    // at 100, 40 is pressed at 104, 44.
    MouseDown(mbLeft, 0, R.Left + 4, R.Top + 4);
  }

  FForceSel = false;

  if ((ARow < FixedRows() && M->FixedRowsEdit() == fceDblClick) ||
      (ACol < FixedCols() && M->FixedColsEdit() == fceDblClick))
    StartFixedEdit(ACol, ARow, false);
}

void TZurEvoderOzod::MouseEnter()
{
  TBaseGrid::MouseEnter();
  if (FMouseActions->AutoFocus() && !Focused() && CanFocus())
    SetFocus();
}

void TZurEvoderOzod::MouseLeave()
{
  TBaseGrid::MouseLeave();
  // The bar stays while the mouse is over it or an editor is open, since moving onto the bar also
  // leaves the grid.
  if (FPopupToolBar && FPopupToolBar->Visible() && !EditorMode() && !FPopupToolBar->MouseInPopup(MouseCursorPos()))
    FPopupToolBar->Hide();

  FMouse->ForgetSelectMode();
  FMouse->ForgetFixedBorders();

  if (!FNoMouseLeave && FHoverFixedCells != hfNone && (FHoverFixedX != -1 || FHoverFixedY != -1)) {
    const int32_t C = FHoverFixedX, R = FHoverFixedY;
    // Forgotten before the repaint, so that the cell is drawn without its highlight. One
    // coordinate may still be -1, hence the check that follows.
    FHoverFixedX = FHoverFixedY = -1;
    if (C >= 0 && R >= 0)
      RepaintCell(C, R);
  }

  if (FLook == glListView && FHotFixedCell.X != -1 && FHotFixedCell.Y != -1 &&
      (FHotFixedCell.X < FixedCols() || FHotFixedCell.Y < FixedRows()))
    RepaintCell(FHotFixedCell.X, FHotFixedCell.Y);

  if (HoverRow() && FHoverRowIdx != -1) {
    const int32_t R = FHoverRowIdx;
    FHoverRowIdx = -1;
    // The row may have been removed since it was highlighted.
    if (R < RowCount())
      RepaintRow(R);
  }

  if (FHoverButtons && FHoverButtons->Enabled() && FButtonForm && FButtonForm->Visible()) {
    const TPoint P = MouseCursorPos();
    // The bounds and the cursor position are both in screen coordinates. Moving from the grid onto
    // the button form must not hide it.
    const TRect B{FButtonForm->Left(), FButtonForm->Top(), FButtonForm->Left() + FButtonForm->Width(),
                  FButtonForm->Top() + FButtonForm->Height()};
    if (!PointInRect(B, P.X, P.Y))
      FButtonForm->Hide();
  }
}

void TZurEvoderOzod::CMStyleChanged() { InitVCLStyle(true); }
