// The current row, the top row, scrolling a cell into view, the parked
// selection and the questions about what is selected. Display rows and
// columns throughout.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"

#include <QScopeGuard>

#include <algorithm>

// Moves the cursor to a row and then brings along what depends on it, in this order: the
// OnRowChanged report, the row marks, the synchronised grid and finally FDisSelection.
void TZurEvoderOzod::SetRowEx(int32_t Value)
{
  if (Col() < 0 || Col() >= ColCount()) {
    FocusCell(FixedCols(), Value);
    if (Options() & GridOptionBit(goRowSelect))
      SetSelectionEx(TGridRect{FixedCols(), Value, ColCount() - 1, Value});
  }
  // A row inside the fixed header is raised to the first one below it: with two fixed rows, Value
  // 0 gives row 2. Changed has to be worked out before SetRow, since afterwards Row() already
  // equals V.
  const int32_t V = std::max(Value, FixedRows());
  const bool Changed = Row() != V;
  TBaseGrid::SetRow(V);
  FAECol = FAERow = -1;
  // FOldRowSel holds the row last reported, so setting the same row again raises no second event.
  if (Row() != FOldRowSel && OnRowChanged) {
    OnRowChanged(this, FOldRowSel, Row());
    FOldRowSel = Row();
  }
  if (FMouseActions->DisjunctRowSelect() && !FKeepRowMarks) {
    // The earlier value is put back rather than false, so a caller that had already blocked cell
    // changes still has them blocked afterwards.
    const bool Blocked = FBlockCellChanging;
    FBlockCellChanging = true;
    const auto Restore = qScopeGuard([&] { FBlockCellChanging = Blocked; });
    SelectToRowSelect(false);
  }
  // Changed also ends the recursion when two grids follow each other: the call that comes back
  // finds its row already set and goes no further.
  if (Changed && FSyncGrid->Grid() && FSyncGrid->SelectionRow()) {
    if (auto* Z = dynamic_cast<TZurEvoderOzod*>(FSyncGrid->Grid())) {
      // The other grid follows without reporting a click.
      const TNotifyEvent Click = Z->OnClick;
      Z->OnClick = nullptr;
      const auto Restore = qScopeGuard([&] { Z->OnClick = Click; });
      Z->SetRowEx(Row());
    } else if (auto* S = dynamic_cast<TStringGrid*>(FSyncGrid->Grid())) {
      S->SetRow(Row());
    }
  }
  FDisSelection = Selection();
}

void TZurEvoderOzod::SetTopRowEx(int32_t Value)
{
  // An out-of-range row is ignored, not clamped, so callers that want the nearest row must clamp
  // first, as ScrollInView does.
  if (Value >= FixedRows() && Value < RowCount())
    SetTopRow(Value);
}

void TZurEvoderOzod::ScrollInView(int32_t ColIndex, int32_t RowIndex, TScrollPosition Position)
{
  if (ColIndex >= ColCount() || RowIndex >= RowCount())
    return;
  int32_t Left = LeftCol(), Top = TopRow();
  const int32_t VisCols = VisibleColCount(), VisRows = VisibleRowCount();
  // Gives the first visible index that puts Index where Position asks. For Index 20 with 10
  // visible, spMiddle gives 15, spTrailing 11 and spLeading 20; any other position keeps the old
  // one.
  auto Place = [Position](int32_t Index, int32_t Visible, int32_t Old) {
    switch (Position) {
    case spMiddle:
      return Index - Visible / 2;
    case spTrailing:
      return Index + 1 - Visible;
    case spLeading:
      return Index;
    default:
      return Old;
    }
  };
  if (ColIndex < LeftCol() || ColIndex >= LeftCol() + VisCols) {
    if (FSelHidden)
      UnHideSelection();
    if (ColIndex >= FixedCols() && ColIndex < AllColCount())
      SetCol(ColIndex);
    Left = std::max(Place(ColIndex, VisCols, Left), FixedCols());
  }
  if (RowIndex < TopRow() || RowIndex >= TopRow() + VisRows) {
    if (RowIndex >= FixedRows() && RowIndex < AllRowCount())
      SetRowEx(RowIndex);
    Top = std::max(Place(RowIndex, VisRows, Top), FixedRows());
  }
  // Near the end the view stops at the last column and row.
  if (Left > ColCount() - VisCols + 1)
    Left = ColCount() + 1 - VisCols;
  if (FixedCols() + VisCols < ColCount())
    SetLeftCol(std::max(Left, FixedCols()));
  // With 100 rows and 10 visible, the largest top row is 91, so a Top of 95 becomes 91.
  if (Top > RowCount() - VisRows + 1)
    Top = RowCount() + 1 - VisRows;
  if (FixedRows() + VisRows < RowCount())
    SetTopRowEx(std::max(Top, FixedRows()));
}

// ---------------------------------------------------------------- the parked selection

// The framework's selection always holds the current cell; the grid keeps
// the parked state itself and paints and answers as if the selection lay
// one past the last cell.
void TZurEvoderOzod::HideSelection()
{
  // Only the first call saves the selection. Once FSelHidden is set, Selection() returns the
  // parked rectangle, and saving that would lose the real one.
  if (!FSelHidden)
    FOldSelection = Selection();
  FSelHidden = true;
  Invalidate();
}

void TZurEvoderOzod::UnHideSelection()
{
  // Cleared before SetSelection, so that Selection() answers with real cells again from here on.
  // Call this only while the selection is parked, since it goes back to FOldSelection in any case.
  FSelHidden = false;
  if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
    SetSelection(FOldSelection);
    return;
  }
  // Reached when the saved corner no longer exists. If every row is fixed, FixedRows() would lie
  // one past the last row, so row 0 is taken instead; columns work the same way.
  const int32_t Top = FFixedRowAlways && FixedRows() == RowCount() ? 0 : FixedRows();
  const int32_t Left = FFixedColAlways && FixedCols() == ColCount() ? 0 : FixedCols();
  SetSelection(TGridRect{Left, Top, Left, Top});
}

bool TZurEvoderOzod::IsSelectionHidden() const { return FSelHidden; }

TGridRect TZurEvoderOzod::Selection() const
{
  if (FSelHidden)
    return TGridRect{ColCount(), RowCount(), ColCount(), RowCount()};
  return TBaseGrid::Selection();
}

void TZurEvoderOzod::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState)
{
  // The base grid still has a real current cell while the selection is parked, so its selected and
  // focused bits are removed before painting.
  if (FSelHidden)
    AState &= ~(GridDrawBit(gdSelected) | GridDrawBit(gdFocused));
  TBaseGrid::DrawCell(ACol, ARow, ARect, AState);
}

// ---------------------------------------------------------------- selecting and asking

void TZurEvoderOzod::SelectCells(int32_t FromCol, int32_t FromRow, int32_t ToCol, int32_t ToRow)
{
  if (FMouseActions->DisjunctCellSelect()) {
    FSelectedCells.clear();
    // Both ranges include their ends and must run upwards; a reversed range leaves the list empty.
    for (int32_t C = FromCol; C <= ToCol; ++C)
      for (int32_t R = FromRow; R <= ToRow; ++R)
        FSelectedCells.push_back(TGridCoord{C, R});
    Invalidate();
    return;
  }
  const bool OneCell = FromCol == ToCol && FromRow == ToRow;
  // A single cell goes through SetRowEx, so the row event and the synchronised grid follow. The
  // test looks at the current cell, not the target: from the last row or column, SetSelectionEx is
  // used.
  if (OneCell && Col() >= 0 && Row() >= 0 && Col() < ColCount() - 1 && Row() < RowCount() - 1) {
    SetCol(ToCol);
    SetRowEx(ToRow);
    return;
  }
  SetSelectionEx(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

bool TZurEvoderOzod::IsSelected(int32_t ACol, int32_t ARow) const
{
  if (ARow < TBaseGrid::FixedRows() || ACol < TBaseGrid::FixedCols())
    return false;
  if (FMouseActions->DisjunctCellSelect())
    return SelectedCellIndex(ACol, ARow) >= 0;
  // Persistent row marks are looked up by real row index, so the display row is converted first.
  if (FMouseActions->DisjunctRowSelect())
    return RowSelected(FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow);
  if (FMouseActions->DisjunctColSelect())
    return ColSelected(ACol);
  if (FSelHidden)
    return false;
  const TGridRect S = Selection();
  return ACol >= S.Left && ACol <= S.Right && ARow >= S.Top && ARow <= S.Bottom;
}

String TZurEvoderOzod::SelectedText()
{
  TGridRect S = Selection();
  if (FDragDropSettings->OleEntireRows()) {
    S.Left = 0;
    S.Right = ColCount() - 1;
  }
  // With FSaveHiddenCells the loop reads columns without RemapCol, so the right edge grows by the
  // hidden count: columns 1 to 4 with two hidden are read as 1 to 6.
  if (FSaveHiddenCells)
    S.Right += FNumHidden;
  const bool Disjunct = FMouseActions->DisjunctRowSelect();
  std::vector<int32_t> Rows;
  if (Disjunct) {
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (RowSelected(FMouseActions->RowSelectPersistent() ? RealRowIndex(R) : R))
        Rows.push_back(R);
  } else {
    // A parked selection lies below the last row: it holds no text, whatever
    // the store keeps past the counts.
    for (int32_t R = S.Top; R <= std::min(S.Bottom, RowCount() - 1); ++R)
      Rows.push_back(R);
  }
  String Text;
  for (size_t I = 0; I < Rows.size(); ++I) {
    for (int32_t C = S.Left; C <= S.Right; ++C) {
      String Cell = GetCellEx(FSaveHiddenCells ? C : RemapCol(C), Rows[I]);
      if (Cell.contains(QStringLiteral("{\\")))
        Cell = PlainRichText(Cell);
      // A spreadsheet reads a quoted cell with its own line breaks as one
      // cell, not as rows.
      if (FExcelClipboardFormat && LinesInText(Cell, FMultilinecells) > 1)
        LineFeedsToCSV(Cell);
      Text += Cell;
      if (C != S.Right)
        Text += u'\t';
    }
    // Disjunct rows each end with a line break, the last included, while a plain range has breaks
    // only between rows: three rows give three breaks or two.
    if (Disjunct || I + 1 < Rows.size())
      Text += QStringLiteral("\r\n");
  }
  return Text;
}
