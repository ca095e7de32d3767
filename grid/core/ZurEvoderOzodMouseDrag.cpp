// Dragging cells, or a column from its header, out of the grid to another
// window or program: the press inside the selection that may start it, the
// start once the mouse has moved far enough, and the release of a press
// that did not become a drag.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/GridDropSource.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Forms.h"
#include "rtl/Streams.h"

#include <QScopeGuard>

#include <cstdlib>
#include <memory>

using namespace zogdd;

bool TZurEvoderOzod::SelectionDragPress(int32_t ACol, int32_t ARow, const TRect& CellR, int32_t X, int32_t Y,
                                        TShiftState Shift)
{
  const TMouseActions* M = FMouseActions.get();
  const int32_t RC = RemapCol(ACol);
  const bool Candidate = (IsSelected(ACol, ARow) || (ARow < FixedRows() && !FEnhRowColMove)) && !HasButton(RC, ARow) &&
                         !HasCheckBox(RC, ARow) && FDragDropSettings->OleDropSource() &&
                         !(ARow < FixedRows() && (M->ColSelect() || M->AllSelect())) && ACol >= FixedCols() &&
                         ((X - CellR.Left >= 4 && CellR.Right - X >= 4) || !(Options() & GridOptionBit(goColSizing)));
  if (!Candidate)
    return false;
  if (CanFocus())
    SetFocus();
  if (OnMouseDown)
    OnMouseDown(this, mbLeft, Shift, X, Y);
  FSelectionClick = true;
  // In an editing grid a press on the current cell alone goes on to the
  // base handling, which opens the editor on a second click. A press inside
  // a larger selection must not: the base handling would collapse the
  // selection to the pressed cell before it could be dragged. Released
  // without a drag, the press makes the cell current then.
  const TGridRect S = Selection();
  const bool OneCell = S.Left == S.Right && S.Top == S.Bottom;
  if (!(Options() & EditingOption) || !OneCell) {
    DoClickCell(ARow, ACol);
    return true;
  }
  return false;
}

bool TZurEvoderOzod::SelectionClickRelease(int32_t ACol, int32_t ARow, TShiftState Shift, int32_t X, int32_t Y)
{
  FSelectionClick = false;
  if (ARow < FixedRows() || ACol < FixedCols() || ACol < 0 || ARow < 0)
    return false;
  const TMouseActions* M = FMouseActions.get();
  const bool Ole = FDragDropSettings->OleDropSource();
  if (M->DisjunctRowSelect() && Ole && !(Shift & ssCtrl))
    ClearRowSelectInt();
  if (M->DisjunctRowSelect() && Ole && ((Shift & ssCtrl) || M->DisjunctRowSelectNoCtrl())) {
    SetRowSelect(ARow, !RowSelect(ARow));
    if (OnMouseUp)
      OnMouseUp(this, mbLeft, ssCtrl, X, Y);
    return true;
  }
  MoveColRow(ACol, ARow, true, true);
  return false;
}

int32_t TZurEvoderOzod::DragPictureLeft(int32_t PointX) const
{
  const TNoActiveForm* Picture = FMouse->MoveForm();
  if (FBiDiMode == bdLeftToRight || !Picture)
    return PointX;
  return PointX + ColWidths(0) - Picture->Width();
}

void TZurEvoderOzod::StartSelectionDrag(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, bool OnHandle)
{
  if (!FSelectionClick || ACol < 0 || ARow < 0 || !IsLeftPressed())
    return;
  const bool Far = std::abs(X - Clickposx) > 3 || std::abs(Y - Clickposy) > 3;
  TDragDropSettings* D = FDragDropSettings.get();
  if (!Far || !D->OleDropSource() || GridState() == gsColSizing || OnHandle) {
    if (GridState() == gsNormal)
      SetGridState(gsSelecting);
    return;
  }
  FSelectionClick = false;
  const int32_t RC = RemapCol(ACol);
  bool Allow = true;
  if (D->OleColumnsOnly() && ARow >= FixedRows())
    Allow = false;
  else if (OnOleDrag)
    OnOleDrag(this, ARow, ACol, GetGridCell(RC, ARow), Allow);
  if (!Allow)
    return;

  TGridDropSource Source(this);
  if (OnOleDragStart)
    OnOleDragStart(this, ARow, ACol);
  const TPoint At = ClientToScreen(TPoint{Clickposx, Clickposy});
  DoStartBlockFocus();

  // The picture of what is dragged follows the drag.
  const auto NoPicture = qScopeGuard([this] { FMouse->SetMoveForm(nullptr); });
  if (D->ShowCells()) {
    // The cells dragged are those selected; parked meanwhile, the picture
    // shows them without the selection's colours.
    TGridRect R = Selection();
    HideSelection();
    if (D->OleColumnPicker())
      R = TGridRect{ACol, 0, ACol, 0};
    else if (D->OleColumnDragDrop())
      R = TGridRect{ACol, 0, ACol, std::min(RowCount() - 1, VisibleRowCount())};
    FMouse->SetMoveForm(SelectionToForm(R));
    UnHideSelection();
    TNoActiveForm* Picture = FMouse->MoveForm();
    Picture->SetFormStyle(fsStayOnTop);
    Picture->SetBounds(DragPictureLeft(At.X), At.Y, Picture->Width(), Picture->Height());
    Picture->Show();
  }

  int32_t Effect = DROPEFFECT_NONE;
  if (ARow < FixedRows() && D->OleColumnDragDrop()) {
    // Without the picture, a button with the column's header text goes
    // with the drag instead.
    THeaderDragButton* Button = MoveButton();
    const auto Indicators = qScopeGuard([&] {
      Button->Hide();
      ArwU()->Hide();
      ArwD()->Hide();
    });
    if (!D->ShowCells()) {
      Button->SetDragCaption(GetGridCell(RC, ARow));
      Button->SetBounds(Clickposx, Clickposy - RowHeights(0), ColWidths(ACol), RowHeights(0));
      Button->Show();
    }
    const int32_t R = StartColDoDragDrop(&Source, ACol, DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect);
    if (R != DRAGDROP_S_CANCEL && OnOleDragStop)
      OnOleDragStop(this, Effect);
    return;
  }

  FDropSelection = Selection();
  D->SetSourceY(FDropSelection.Top);
  D->SetDeltaY(0);
  const String Text = SelectedText();
  // Another grid takes the cells whole (properties and pictures too).
  std::unique_ptr<TMemoryStream> Cells;
  if (FNavigation->AllowFmtClipboard()) {
    Cells = std::make_unique<TMemoryStream>();
    TRect Block{FDropSelection.Left, FDropSelection.Top, FDropSelection.Right, FDropSelection.Bottom};
    if (D->OleEntireRows()) {
      Block.Left = 0;
      Block.Right = ColCount() - 1;
    }
    SaveRectToBinStream(Block, *Cells, false);
  }
  const int32_t R =
      StartTextDoDragDrop(&Source, Text, GetGridCell(RC, ARow), Cells.get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect);
  if (R == DRAGDROP_S_CANCEL)
    return;
  if (Effect == DROPEFFECT_MOVE && !D->OleCopyAlways()) {
    const TGridRect S = FDropSelection;
    if (D->OleRemoveRows() && (Options() & GridOptionBit(goRowSelect))) {
      if (FMouseActions->DisjunctRowSelect()) {
        for (int32_t Row = RowCount() - 1; Row >= FixedRows(); --Row)
          if (RowSelect(Row))
            RemoveRows(Row, 1);
      } else {
        RemoveRows(S.Top, S.Bottom - S.Top + 1);
      }
    } else if (FMouseActions->DisjunctRowSelect()) {
      ClearSelection();
    } else {
      ClearRect(S.Left, S.Top, S.Right, S.Bottom);
    }
  }
  if (OnOleDragStop)
    OnOleDragStop(this, Effect);
}
