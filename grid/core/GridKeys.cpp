// The keys of a focused grid and the cursor's walk over its cells
// (GridKeys.h): the key rules around the standard handling, Tab, and where
// the cursor may go next.
#include "grid/core/GridKeys.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/SearchPanel.h"
#include "platform/Forms.h"
#include "rtl/Strings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>

namespace {

int32_t ClampToRange(int32_t V, int32_t Lo, int32_t Hi) { return std::max(Lo, std::min(V, Hi)); }

} // namespace

TGridKeys::TGridKeys(IGridKeysHost& AHost) : H(AHost), G(AHost.KeysGrid()) {}

// ---------------------------------------------------------------- WMKeyDown

void TGridKeys::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  if (H.Panning())
    H.StopPanning();
  H.MoveSelection() = G.Selection();
  const int32_t OldLeft = G.LeftCol();
  const int32_t RCol = H.RemapCol(G.Col());
  const bool Ctrl = Shift & ssCtrl;
  const bool Shifted = Shift & ssShift;
  const bool RowSel = G.Options() & RowSelectOption;
  const bool KeepHoriz = (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && RowSel &&
                         G.LeftCol() != G.FixedCols() && H.Navigation()->KeepHorizScroll();
  auto FireKey = [&] { H.DoGridKeyDown(Key, Shift); };

  // Scrolling only: the current cell stays.
  if (H.Navigation()->MoveScrollOnly() &&
      (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN)) {
    const int32_t V = G.VisibleRowCount(), FR = G.FixedRows();
    switch (Key) {
    case VK_PRIOR:
      G.SetTopRow(V + FR >= G.TopRow() ? FR : G.TopRow() - V);
      break;
    case VK_NEXT:
      if (G.TopRow() + V < G.RowCount())
        G.SetTopRow(G.TopRow() + V);
      break;
    case VK_END:
      G.SetTopRow(G.RowCount() - V);
      break;
    case VK_HOME:
      G.SetTopRow(FR);
      break;
    case VK_UP:
      if (G.TopRow() > FR)
        G.SetTopRow(G.TopRow() - 1);
      break;
    default:
      if (G.TopRow() + V < G.RowCount())
        G.SetTopRow(G.TopRow() + 1);
      break;
    }
    return;
  }

  const bool ReturnOrF2 = Key == VK_RETURN || Key == VK_F2;
  if (ReturnOrF2 && H.MouseActions()->EditOnDblClickOnly() && !(G.Options() & EditingOption)) {
    const bool Range = H.MouseActions()->RangeSelectAndEdit();
    H.MouseActions()->SetRangeSelectAndEdit(true);
    if (H.IsEditable(RCol, G.Row()))
      G.SetOptions(G.Options() | EditingOption);
    H.MouseActions()->SetRangeSelectAndEdit(Range);
  }
  if (ReturnOrF2 && H.MouseActions()->RangeSelectAndEdit() && !(G.Options() & EditingOption) &&
      !H.IsEditable(RCol, G.Row())) {
    FireKey();
    Key = 0;
    return;
  }
  TSearchPanel* const Panel = H.ShownSearchPanel();
  if (Key == VK_A + ('F' - 'A') && Ctrl && Panel && Panel->Edit()->CanFocus())
    Panel->Edit()->SetFocus();
  if (ReturnOrF2 && (G.Options() & EditingOption) && !H.IsEditable(RCol, G.Row())) {
    FireKey();
    Key = 0;
    return;
  }
  // The inline controls of a mini-HTML cell take Return and F2 themselves.
  if (ReturnOrF2 && H.CellHoldsControls(RCol, G.Row()))
    return;
  // Return on a cell that cannot be edited opens nothing.
  if (Key == VK_RETURN && !H.IsEditable(RCol, G.Row())) {
    if (H.FormPreviewsKeys())
      H.DefaultWMKeyDown(Key, Shift);
    else {
      FireKey();
      Key = 0;
    }
    return;
  }
  // Space operates the check box or radio control of the cell, Return or
  // Space its button.
  if ((Key == VK_RETURN || Key == VK_SPACE) && H.HasStaticEdit(RCol, G.Row()))
    H.StaticControlKey(Key, RCol);

  if (HomeEndKey(Key, Shift))
    return;

  // A node row shown as one cell across the grid opens and closes with
  // Right and Left.
  if ((Key == VK_RIGHT || Key == VK_LEFT) && G.IsNode(G.Row()) &&
      G.CellSpan(RCol, G.Row()).X == G.ColCount() - 1 - G.FixedCols()) {
    if (Key == VK_RIGHT) {
      FireKey();
      H.ExpandNode(H.RealRowIndex(G.Row()));
    } else {
      H.ContractNode(H.RealRowIndex(G.Row()));
    }
    return;
  }

  // Whole rows selected and more columns than fit: Left and Right scroll.
  if (RowSel && !G.IsNode(G.Row()) && (Key == VK_LEFT || Key == VK_RIGHT) &&
      (!H.Navigation()->LeftRightRowSelect() || Ctrl)) {
    if (Key == VK_LEFT && G.LeftCol() > G.FixedCols())
      G.SetLeftCol(G.LeftCol() - 1);
    else if (Key == VK_RIGHT && G.LeftCol() + G.VisibleColCount() < G.ColCount())
      G.SetLeftCol(G.LeftCol() + 1);
    if (!H.Navigation()->LeftRightRowSelect()) {
      FireKey();
      return;
    }
  }

  if (Key == VK_TAB && !Ctrl && (G.Options() & GridOptionBit(goTabs))) {
    H.TabEdit(Shifted);
    const TGridRect S = G.Selection();
    if (!(S == H.MoveSelection()))
      H.SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    Key = 0;
    return;
  }

  if (H.Navigation()->SkipFixedCells())
    SkipFixedCellsKey(Key, Shift);

  if (Key == VK_DOWN && H.Navigation()->AppendOnArrowDown() && IsOnLastRow())
    H.AppendLastRow();

  if (H.SelectionRectangle() && !(G.Selection() == H.MoveSelection())) {
    H.InvalidateGridRect(G.Selection());
    H.MoveSelection() = G.Selection();
  }

  // The search panel lies over the bottom of the cells. At the end of the
  // grid a key that would leave the last row goes nowhere; the keys that
  // may land on the last row move with painting held, and the row is then
  // brought up clear of the panel.
  TSearchPanel* const Searched = H.ShownSearchPanel();
  const bool Searching = Searched != nullptr;
  const auto AtEnd = [this] { return G.TopRow() >= G.RowCount() - G.VisibleRowCount(); };
  const auto OnLastRow = [this] { return G.Row() == G.RowCount() - 1; };
  const auto ToLastRow = [](uint16_t K) {
    return K == VK_NEXT || K == VK_END || K == VK_LEFT || K == VK_RIGHT || K == VK_DOWN;
  };
  const auto Navigating = [](uint16_t K) { return K == VK_SHIFT || K == VK_MENU || (K >= VK_PRIOR && K <= VK_DOWN); };
  bool SearchHeld = false;
  if (Searching && AtEnd()) {
    if (OnLastRow() && (Key == VK_DOWN || (Key == VK_RIGHT && G.Col() == G.ColCount() - 1) ||
                        (Key == VK_LEFT && G.Col() == G.FixedCols()))) {
      FireKey();
      return;
    }
    SearchHeld = OnLastRow() ? ToLastRow(Key) : !Navigating(Key);
    if (SearchHeld)
      H.BeginUpdate();
  }
  const uint16_t Pressed = Key;
  const int32_t OldTop = G.TopRow();

  const int32_t OldCol = G.Col(), OldRow = G.Row();
  {
    if (KeepHoriz)
      H.BeginUpdate();
    const auto Restore = qScopeGuard([&] {
      if (KeepHoriz) {
        G.SetLeftCol(OldLeft);
        H.EndUpdate();
      }
    });
    const auto Release = qScopeGuard([&] {
      if (!Searching)
        return;
      if (AtEnd() && !Navigating(Pressed))
        G.SetTopRow(OldTop);
      if (SearchHeld)
        H.EndUpdate();
      if (ToLastRow(Pressed) && OnLastRow())
        RaiseAboveSearchPanel();
    });
    H.DefaultWMKeyDown(Key, Shift);
  }

  if (H.ClipboardKey(Key, Shift) || H.InsertDeleteKey(Key, Shift) || SelectAllKey(Key, Shift))
    return;
  DisjunctSelectKey(Key, Shift);

  // Ctrl+Tab with fixed right columns wraps at the last normal column.
  if (Key == VK_TAB && (G.Options() & GridOptionBit(goTabs)) && H.FixedRightCols() > 0 &&
      OldCol == G.ColCount() - H.FixedRightCols() - 1) {
    H.SetRowEx(OldRow < G.RowCount() - H.FixedFooters() - 1 ? OldRow + 1 : G.FixedRows());
    H.SetColEx(FixedColsVis());
  }
  if (ReturnOrF2) {
    H.InitValidate(G.Col(), G.Row());
    if (Key == VK_F2)
      H.DoF2Edit();
  }
  const TGridRect S = G.Selection();
  if (!(S == H.MoveSelection())) {
    if (!H.MouseActions()->DisjunctRowSelect())
      H.SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    H.MoveSelection() = S;
  }
}

void TGridKeys::RaiseAboveSearchPanel()
{
  // The client area already ends at the panel's top.
  const int32_t Limit = G.ClientRect().Bottom + 2;
  while (G.CellRect(G.Col(), G.Row()).Bottom > Limit) {
    const int32_t Top = G.TopRow();
    G.SetTopRow(Top + 1);
    if (G.TopRow() == Top)
      break;
  }
}

bool TGridKeys::HomeEndKey(uint16_t Key, TShiftState Shift)
{
  if (Key != VK_HOME && Key != VK_END)
    return false;
  const bool Ctrl = Shift & ssCtrl, Shifted = Shift & ssShift;
  const bool RowSel = G.Options() & RowSelectOption;
  const THomeEndAction How = H.Navigation()->HomeEndKey();
  const int32_t FC = G.FixedCols(), FR = G.FixedRows();
  const bool OneRow = H.FixedRowAlways() && G.RowCount() == 1;
  auto Finish = [&] {
    uint16_t K = Key;
    H.DoGridKeyDown(K, Shift);
    const TGridRect S = G.Selection();
    if (!(S == H.MoveSelection())) {
      if (!H.MouseActions()->DisjunctRowSelect())
        H.SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
      H.MoveSelection() = S;
    }
    return true;
  };
  if (Key == VK_HOME) {
    if (How == heFirstLastCell && !Ctrl) {
      H.MoveCursorTo(FC, FR);
      SnapToBase();
      return Finish();
    }
    if (How == heFirstLastRow && !Ctrl) {
      if (OneRow)
        return false;
      RowEdgeKey(FR, Shifted);
      return Finish();
    }
    if (How == heFirstLastColumn && Ctrl) {
      const int32_t C = FirstShownCellInRow(FR);
      H.MoveCursorTo(C < 0 ? FC : C, FR);
      SnapToBase();
      G.SetLeftCol(FixedColsVis());
      return Finish();
    }
    if (How == heFirstLastColumn && !RowSel) {
      if (OneRow)
        return false;
      if (Shifted) {
        G.SetSelection(TGridRect{FC, G.Row(), G.Col(), G.Row()});
        G.InvalidateRow(G.Row());
      } else {
        const int32_t C = FirstShownCellInRow(G.Row());
        H.MoveCursorTo(C < 0 ? FC : C, G.Row());
        SnapToBase();
        G.SetLeftCol(FixedColsVis());
      }
      return Finish();
    }
    return false;
  }
  if (How == heFirstLastCell && !Ctrl && !Shifted) {
    H.MoveCursorTo(G.ColCount() - 1, G.RowCount() - 1);
    SnapToBase();
    return Finish();
  }
  if (!Ctrl && (How == heFirstLastRow || RowSel || H.MouseActions()->DisjunctRowSelect())) {
    if (OneRow)
      return false;
    RowEdgeKey(-1, Shifted);
    return Finish();
  }
  if (How == heFirstLastColumn && !Ctrl && !RowSel) {
    if (OneRow)
      return false;
    if (Shifted) {
      G.SetSelection(TGridRect{G.Col(), G.Row(), G.ColCount() - 1 - H.FixedRightCols(), G.Row()});
      G.InvalidateRow(G.Row());
    } else {
      H.MoveCursorTo(LastVisCol(), G.Row());
      SnapToBase();
      G.SetLeftCol(G.ColCount() - G.VisibleColCount());
    }
    return Finish();
  }
  return false;
}

// Home or End to the first (ToRow) or last (-1) row: the whole rows from
// the old row there are selected with Shift, and the disjunct row selection
// follows. The horizontal scroll stays where it was when the settings keep it.
void TGridKeys::RowEdgeKey(int32_t ToRow, bool Shifted)
{
  const int32_t Old = G.Row(), OldLeft = G.LeftCol();
  const bool Keep = (G.Options() & RowSelectOption) && H.Navigation()->KeepHorizScroll();
  if (Keep)
    H.BeginUpdate();
  const bool End = ToRow < 0;
  if (End)
    ToRow = LastVisRow();
  if (Shifted) {
    G.SetSelection(TGridRect{0, std::min(Old, ToRow), G.ColCount() - 1, std::max(Old, ToRow)});
  } else {
    H.SetRowEx(ToRow);
    if (End && H.FixedFooters() > 0 && !H.FloatingFooterVisible())
      G.SetTopRow(G.RowCount() - G.VisibleRowCount());
    SnapToBase();
  }
  if (H.MouseActions()->DisjunctRowSelect()) {
    if (!Shifted) {
      H.ClearRowSelectInt();
      H.ResetRowSelectAnchor();
    }
    H.SelectToRowSelect(false);
  }
  if (End && H.FloatingFooterVisible())
    G.SetTopRow(G.RowCount() - G.VisibleRowCount());
  if (Keep) {
    G.SetLeftCol(OldLeft);
    H.EndUpdate();
  }
}

bool TGridKeys::SkipFixedCellsKey(uint16_t& Key, TShiftState Shift)
{
  if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN)
    return false;
  const int32_t FC = G.FixedCols(), FR = G.FixedRows();
  const int32_t C = G.Col(), R = G.Row();
  // Right to left, Left walks towards the higher columns.
  uint16_t Dir = Key;
  if (H.BiDiMode() == bdRightToLeft && (Key == VK_LEFT || Key == VK_RIGHT))
    Dir = Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
  bool Applies = false;
  switch (Dir) {
  case VK_LEFT:
    Applies = C > FC && G.IsFixed(C - 1, R);
    break;
  case VK_RIGHT:
    Applies = C < G.ColCount() - H.FixedRightCols() - 1 && G.IsFixed(C + 1, R);
    break;
  case VK_UP:
    Applies = R > FR && G.IsFixed(C, R - 1);
    break;
  default:
    Applies = R < G.RowCount() - H.FixedFooters() - 1 && G.IsFixed(C, R + 1);
    break;
  }
  if (!Applies)
    return false;
  uint16_t Copy = Key;
  H.DoGridKeyDown(Copy, Shift);
  if (Copy != Key)
    return false;
  switch (Dir) {
  case VK_LEFT: {
    int32_t To = C - 1;
    while (To >= FC && G.IsFixed(To, R))
      --To;
    if (To >= FC)
      H.SetColEx(To);
    break;
  }
  case VK_RIGHT: {
    int32_t To = C + 1;
    const int32_t Stop = G.ColCount() - H.FixedRightCols();
    while (To < Stop && G.IsFixed(To, R))
      ++To;
    if (To < Stop)
      H.SetColEx(To);
    break;
  }
  case VK_UP: {
    if (G.Options() & RowSelectOption) {
      H.SetRowEx(R - 1);
      break;
    }
    int32_t To = R - 1;
    while (To >= FR && G.IsFixed(C, To))
      --To;
    if (To >= FR)
      H.SetRowEx(To);
    break;
  }
  default: {
    int32_t To = R + 1;
    const int32_t Stop = G.RowCount() - H.FixedFooters();
    while (To < Stop && G.IsFixed(C, To))
      ++To;
    if (To < Stop)
      H.SetRowEx(To);
    break;
  }
  }
  Key = 0;
  return true;
}

// The navigation keys and Space keep the disjunct row and column selections.
void TGridKeys::DisjunctSelectKey(uint16_t Key, TShiftState Shift)
{
  const bool RowsOn = H.MouseActions()->DisjunctRowSelect(), ColsOn = H.MouseActions()->DisjunctColSelect();
  if (!RowsOn && !ColsOn)
    return;
  const int32_t SelRow = RowsOn && H.MouseActions()->RowSelectPersistent() ? H.RemapRowInv(G.Row()) : G.Row();
  const bool Shifted = Shift & ssShift, Plain = !(Shift & (ssShift | ssCtrl));
  if (Key >= VK_PRIOR && Key <= VK_DOWN) {
    if (RowsOn) {
      if (Plain)
        H.ClearRowSelectInt();
      H.SetSelectionEventsBlocked(true);
      if (Shifted)
        H.SelectToRowSelect(true);
      else
        H.SetRowSelect(SelRow, true);
      H.SetSelectionEventsBlocked(false);
      const TGridRect S = G.Selection();
      H.DoSelectionChanged(S);
    }
    if (ColsOn) {
      if (Plain)
        H.ClearColSelect();
      if (Shifted)
        H.SelectToColSelect(false);
      else
        H.SetColSelect(G.Col(), true);
    }
  }
  if (Key == VK_SPACE) {
    if (RowsOn)
      H.SetRowSelect(SelRow, !H.RowSelect(SelRow));
    if (ColsOn)
      H.SetColSelect(G.Col(), !H.ColSelect(G.Col()));
  }
}

bool TGridKeys::SelectAllKey(uint16_t Key, TShiftState Shift)
{
  if (Key != VK_A || Shift != ssCtrl)
    return false;
  if (!(G.Options() & (RowSelectOption | RangeSelectOption)))
    return true;
  const TGridRect Area{FixedColsVis(), G.FixedRows(), G.ColCount() - H.FixedRightCols() - 1,
                       G.RowCount() - H.FixedFooters() - 1};
  if (H.MouseActions()->DisjunctRowSelect())
    for (int32_t R = Area.Top; R <= Area.Bottom; ++R)
      H.SetRowSelect(R, true);
  if (H.MouseActions()->DisjunctCellSelect()) {
    H.SelectCells(G.FixedCols(), Area.Top, Area.Right, Area.Bottom);
    return true;
  }
  H.SetSelectionEventsBlocked(true);
  H.UpdateOnSelection(Area);
  G.SetSelection(Area);
  H.FocusCell(Area.Right, Area.Bottom);
  // A press inside the last cell settles the selection as a press there
  // would, with the application's mouse handlers kept out.
  H.ForceMouseOnCell(Area.Right, Area.Bottom);
  H.FocusCell(Area.Right, Area.Bottom);
  G.SetSelection(Area);
  H.SetSelectionEventsBlocked(false);
  H.SelectionChanged(Area.Left, Area.Top, Area.Right, Area.Bottom);
  H.MoveSelection() = G.Selection();
  return true;
}

void TGridKeys::SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
{
  // These looks draw the selection as one frame across its cells, which
  // the cells of the changed selection alone would leave half drawn.
  if (H.Look() == glVista || H.Look() == glWin7 || H.Look() == glOffice2007)
    H.InvalidateGridRect(G.Selection());
  H.MarkSelectionChanged();
  H.DoSelectionChanged(TGridRect{ALeft, ATop, ARight, ABottom});
}

// ---------------------------------------------------------------- KeyDown

void TGridKeys::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Targets over suppressed and merged cells, worked out before the
  // standard handling moves the cursor by one.
  int32_t ToCol = -1, ToRow = -1;
  if (!(Shift & (ssShift | ssCtrl | ssAlt))) {
    const THomeEndAction How = H.Navigation()->HomeEndKey();
    switch (Key) {
    case VK_END:
      if (How == heFirstLastColumn)
        ToCol = LastVisCol();
      else if (How == heFirstLastRow)
        ToRow = LastVisRow();
      break;
    case VK_HOME:
      if (How == heFirstLastColumn)
        ToCol = FirstVisCol();
      else if (How == heFirstLastRow)
        ToRow = FirstVisRow();
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      // Right to left, Left goes to the higher columns.
      const bool Forward = (Key == VK_RIGHT) != (H.BiDiMode() == bdRightToLeft);
      ToCol = NextCol(Forward ? G.Col() + 1 : G.Col() - 1, Forward);
      break;
    }
    case VK_UP:
      ToRow = NextRow(G.Row() - 1);
      break;
    case VK_DOWN:
      ToRow = NextRow(G.Row() + 1);
      break;
    default:
      break;
    }
  }
  FLastKeyCell = TPoint{G.Col(), G.Row()};
  // A modifier alone on the last row leaves the search footer's row in view.
  if ((Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU) && H.SearchFooterVisible() &&
      G.Row() == G.RowCount() - 1) {
    Key = 0;
    return;
  }
  const int32_t StartRow = G.Row();
  // Rows moved by Ctrl+Up and Ctrl+Down are the ones selected before the
  // key, wherever the standard handling took the cursor.
  const TGridRect StartSel = G.Selection();
  H.DefaultKeyDown(Key, Shift);
  if (ToCol >= 0 && ToCol != G.Col())
    H.SetColEx(ToCol);
  // The last row is a target too: a tall merged range above it is left
  // downwards onto it.
  if (ToRow > 0 && ToRow < G.RowCount() && ToRow != G.Row())
    H.SetRowEx(ToRow);

  const int32_t FC = G.FixedCols(), FR = G.FixedRows();
  if (H.Navigation()->CursorMoveRows() && (Shift & ssCtrl) && (Key == VK_DOWN || Key == VK_UP)) {
    const TGridRect S = StartSel;
    const int32_t Count = S.Bottom - S.Top + 1;
    const int32_t Step = Key == VK_DOWN ? 1 : -1;
    if ((Key == VK_DOWN && S.Bottom < G.RowCount() - 1) || (Key == VK_UP && S.Top > FR)) {
      if (Count == 1) {
        // One row: the cursor goes with it.
        H.MoveRow(S.Top, S.Top + Step);
        H.SetRowEx(S.Top + Step);
      } else {
        H.MoveRows(S.Top, S.Top + Step, Count);
        G.SetSelection(TGridRect{FC, S.Top + Step, G.ColCount() - 1, S.Bottom + Step});
      }
    }
  }

  const TCursorAdvance Wrap = H.Navigation()->CursorAdvance();
  if (Wrap != caDefault) {
    const bool Snake = Wrap == caSnake;
    const int32_t LastCol = G.ColCount() - H.FixedRightCols() - 1, LastRow = G.RowCount() - H.FixedFooters() - 1;
    const TPoint From = FLastKeyCell;
    if (Key == VK_LEFT && From.X == FC)
      H.MoveCursorTo(LastCol, Snake && From.Y > FR ? From.Y - 1 : From.Y);
    else if (Key == VK_RIGHT && From.X == G.ColCount() - 1)
      H.MoveCursorTo(FC, Snake && From.Y < LastRow ? From.Y + 1 : From.Y);
    else if (Key == VK_UP && From.Y == FR)
      H.MoveCursorTo(Snake && From.X > FC ? From.X - 1 : From.X, LastRow);
    else if (Key == VK_DOWN && From.Y == G.RowCount() - 1)
      H.MoveCursorTo(Snake && From.X < LastCol ? From.X + 1 : From.X, FR);
  }

  // Disabled rows are stepped over when the move stopped before one.
  if (H.UseEnabledRows() && H.Navigation()->SkipDisabledRows() && G.Row() == StartRow &&
      (Key == VK_UP || Key == VK_DOWN)) {
    if (Key == VK_UP) {
      for (int32_t R = StartRow - 1; R >= FR; --R)
        if (H.RowEnabled(H.RealRowIndex(R))) {
          H.SetRowEx(R);
          break;
        }
    } else {
      for (int32_t R = StartRow + 1; R < G.RowCount(); ++R)
        if (H.RowEnabled(H.RealRowIndex(R))) {
          H.SetRowEx(R);
          break;
        }
    }
  }
}

// ---------------------------------------------------------------- characters

void TGridKeys::KeyPress(char16_t& Key)
{
  // Every early exit fires OnKeyPress itself; the framework's key press
  // fires it on the way through, so the handler sees each character once.
  auto Fire = [&] { H.DoKeyPress(Key); };
  const bool Editing = G.Options() & EditingOption;
  if (Key == 27) {
    if (Editing && (H.EditOpen() || H.EditorUp()))
      H.RestoreCache();
    Fire();
    return;
  }
  const int32_t C = H.RemapCol(G.Col()), R = G.Row();
  if (Key == 13 && !H.EditorUp() && !H.Navigation()->AdvanceOnEnter() && !H.IsEditable(C, R)) {
    Fire();
    Key = 0;
    return;
  }
  if (Key == 13 && G.RowCount() == H.FixedRowsMin() && H.Navigation()->AdvanceOnEnter()) {
    Fire();
    if (H.Navigation()->AdvanceInsert()) {
      H.SetRowCount(G.RowCount() + 1);
      H.ClearRows(G.RowCount() - 1, 1);
    }
    Key = 0;
    return;
  }
  if (Key == 13 && (!G.Focused() || H.HasStaticEdit(C, R))) {
    const bool WasEditing = G.EditorMode() || H.EditorUp();
    if (!G.Focused() && G.CanFocus())
      G.SetFocus();
    if (WasEditing)
      H.HideInplaceEdit();
    const int32_t OldCol = G.Col();
    H.AdvanceEdit(G.Col(), R, WasEditing, false, !(H.LastCharShift() & ssShift), true, false);
    if (H.Navigation()->AdvanceOnEnter() && !H.Navigation()->AdvanceAutoEdit() &&
        (H.Navigation()->AdvanceOnEnterLoop() || G.Col() != OldCol)) {
      Fire();
      Key = 0;
      return;
    }
    if (H.HasStaticEdit(C, R)) {
      Fire();
      if (H.Navigation()->AdvanceOnEnter())
        H.ShowInplaceEdit();
      Key = 0;
      return;
    }
    // Return ended an edit, or the step opened the next one: the
    // framework's Return would open or close the editor once more.
    if (WasEditing || G.EditorMode()) {
      Fire();
      Key = 0;
      return;
    }
  }
  // Every key takes part in the lookup: one that starts no row's text
  // (a control key) ends it, and a lookup emptied by Backspace goes to the
  // first row.
  if (!Editing && H.Navigation()->AutoGotoWhenSorted() && Key != 0) {
    if (H.Navigation()->AutoGotoIncremental()) {
      String Typed = H.SearchInc();
      if (Key == 8)
        Typed.chop(1);
      else
        Typed += QChar(Key);
      H.SetSearchInc(Typed);
      H.RestartSearchIncTimeout();
    } else
      H.SetSearchInc(String(QChar(Key)));
    const int32_t Found = H.Search(AnsiUpperCase(H.SearchInc()));
    if (Found < 0)
      H.SetSearchInc(String());
    else
      H.SetRowEx(Found);
  }
  H.DefaultKeyPress(Key);
}

// ---------------------------------------------------------------- cells the cursor may visit

bool TGridKeys::CanVisitCell(int32_t ACol, int32_t ARow)
{
  bool Can = (G.Options() & GridOptionBit(goEditing)) ? H.IsEditable(H.RemapCol(ACol), ARow) : !G.IsFixed(ACol, ARow);
  if (G.OnSelectCell)
    G.OnSelectCell(&G, ACol, ARow, Can);
  return Can;
}

int32_t TGridKeys::FirstCellInRow(int32_t ARow)
{
  for (int32_t C = 0; C < G.ColCount(); ++C)
    if (CanVisitCell(C, ARow))
      return C;
  return -1;
}

// Home's column: the first the cursor may visit among the columns shown; a
// column of width 0 would hold the cursor out of sight.
int32_t TGridKeys::FirstShownCellInRow(int32_t ARow)
{
  for (int32_t C = 0; C < G.ColCount(); ++C)
    if (G.ColWidths(C) != 0 && CanVisitCell(C, ARow))
      return C;
  return -1;
}

int32_t TGridKeys::LastCellInRow(int32_t ARow)
{
  for (int32_t C = G.ColCount() - 1; C >= 0; --C)
    if (CanVisitCell(C, ARow))
      return C;
  return -1;
}

int32_t TGridKeys::FixedColsVis()
{
  const int32_t F = G.FixedCols();
  return F == 0 && G.HasNodes() ? 1 : F;
}

// The fixed right columns are the last real columns; one the application
// hid is no longer among the display columns and leaves its place to the
// column before it.
int32_t TGridKeys::NumFixedRightVis()
{
  const int32_t All = H.AllColCount();
  int32_t Shown = 0;
  for (int32_t C = std::max(All - H.FixedRightCols(), 0); C < All; ++C)
    if (!H.IsHiddenColumn(C))
      ++Shown;
  return Shown;
}

int32_t TGridKeys::FirstVisRow()
{
  const int32_t R = G.FixedRows();
  if (G.RowHeights(R) != 0)
    return R;
  H.SetRowEx(R);
  return NextRow(R + 1);
}

int32_t TGridKeys::FirstVisCol()
{
  const int32_t C = G.FixedCols();
  if (G.ColWidths(C) != 0)
    return C;
  H.SetCol(C);
  return NextCol(C + 1);
}

int32_t TGridKeys::LastVisRow()
{
  const int32_t R = G.RowCount() - H.FixedFooters() - 1;
  if (G.RowHeights(R) != 0)
    return R;
  H.SetRowEx(R);
  return NextRow(R - 1);
}

int32_t TGridKeys::LastVisCol()
{
  const int32_t C = G.ColCount() - NumFixedRightVis() - 1;
  if (G.ColWidths(C) != 0)
    return C;
  H.SetCol(C);
  return NextCol(C - 1);
}

// ---------------------------------------------------------------- the next column and row

int32_t TGridKeys::NextCol(int32_t ACol) { return NextCol(ACol, ACol > G.Col()); }

int32_t TGridKeys::NextCol(int32_t ACol, bool Forward)
{
  const int32_t First = G.FixedCols(), Last = G.ColCount() - 1;
  const int32_t Clamped = ClampToRange(ACol, First, Last);
  int32_t C = Clamped;
  const int32_t R = G.Row();
  // Leaving the current cell's merged range: past its far edge, never
  // further. Entering a range: its base cell.
  const int32_t Here = H.RemapCol(G.Col());
  if (G.IsMergedCell(Here, R)) {
    const TRect Range = G.FullCell(Here, R);
    const int32_t RC = H.RemapCol(C);
    if (RC >= Range.Left && RC <= Range.Right)
      C = ClampToRange(Forward ? G.DisplColIndex(Range.Right) + 1 : G.DisplColIndex(Range.Left) - 1, First, Last);
  }
  if (G.IsMergedCell(H.RemapCol(C), R))
    C = G.DisplColIndex(G.BaseCell(H.RemapCol(C), R).X);
  // Suppressed columns (width 0) are stepped over.
  if (Forward) {
    const int32_t Stop = G.ColCount() - NumFixedRightVis();
    while (C < Stop && G.ColWidths(C) == 0)
      ++C;
    return C >= Stop ? Clamped : C;
  }
  while (C >= First && G.ColWidths(C) == 0)
    --C;
  return C < First ? Clamped : C;
}

int32_t TGridKeys::NextRow(int32_t ARow)
{
  const int32_t First = G.FixedRows(), Last = G.RowCount() - 1;
  const bool Forward = ARow > G.Row();
  const int32_t Clamped = ClampToRange(ARow, First, Last);
  int32_t R = Clamped;
  const int32_t C = H.RemapCol(G.Col());
  // As for columns: out of the current range past its far edge, into a
  // range onto its base.
  if (G.IsMergedCell(C, G.Row())) {
    const TRect Range = G.FullCell(C, G.Row());
    if (R >= Range.Top && R <= Range.Bottom)
      R = ClampToRange(Forward ? Range.Bottom + 1 : Range.Top - 1, First, Last);
  }
  if (G.IsMergedCell(C, R))
    R = G.BaseCell(C, R).Y;
  if (Forward) {
    const int32_t Stop = G.RowCount() - H.FixedFooters();
    while (R < Stop && G.RowHeights(R) == 0)
      ++R;
    return R >= Stop ? Clamped : R;
  }
  while (R >= First && G.RowHeights(R) == 0)
    --R;
  if (R < First)
    return G.RowHeights(Clamped) == 0 ? -1 : Clamped;
  return R;
}

TPoint TGridKeys::NextVisitableCell(int32_t ACol, int32_t ARow)
{
  const int32_t FC = G.FixedCols(), FR = G.FixedRows();
  const int32_t LastCol = G.ColCount() - NumFixedRightVis() - 1, LastRow = G.RowCount() - H.FixedFooters() - 1;
  const TAdvanceDirection D = H.Navigation()->AdvanceDirection();
  int32_t C = ACol, R = ARow;
  for (;;) {
    if (D == adTopBottom || D == adTopBottomInCol) {
      if (++R > LastRow) {
        if (D == adTopBottomInCol || ++C > LastCol)
          return TPoint{-1, -1};
        R = FR;
      }
    } else if (++C > LastCol) {
      if (D == adLeftRightInRow || ++R > LastRow)
        return TPoint{-1, -1};
      C = FC;
    }
    if (CanVisitCell(C, R))
      return TPoint{C, R};
  }
}

// ---------------------------------------------------------------- Tab

bool TGridKeys::TabEdit(bool Backward)
{
  const bool Outer = FTabDepth == 0;
  if (Outer) {
    if (H.Navigation()->AlwaysEdit())
      H.HideInplaceEdit();
    uint16_t Key = VK_TAB;
    H.DoGridKeyDown(Key, Backward ? ssShift : TShiftState(0));
    if (Key != VK_TAB)
      return true;
  }
  // A Tab that runs again (over cells it may not stay on) ends when it
  // comes back to the cell the first one started from; the depth is bounded
  // by the number of cells whatever the handlers answer.
  if ((G.Col() == FLastTabCol && G.Row() == FLastTabRow) || G.Col() < 0 || G.Row() < 0 || G.Col() >= G.ColCount() ||
      G.Row() >= G.RowCount() || (!Outer && FTabDepth > FTabLimit))
    return true;
  if (Outer) {
    FLastTabCol = G.Col();
    FLastTabRow = G.Row();
    FTabLimit = G.ColCount() * G.RowCount();
    FTabAppended = false;
  }
  ++FTabDepth;
  const auto Guard = qScopeGuard([&] {
    --FTabDepth;
    if (Outer)
      FLastTabCol = FLastTabRow = -1;
  });
  const bool Result = TabStep(Backward);
  if (Outer && H.Navigation()->AlwaysEdit() && G.CanFocus())
    G.SetFocus();
  // The row Tab reached is the one row of a disjunct row selection.
  if (Outer && H.MouseActions()->DisjunctRowSelect()) {
    H.ClearRowSelectInt();
    H.SetRowSelect(G.Row(), true);
  }
  return Result;
}

bool TGridKeys::TabStep(bool Backward)
{
  bool Result = true;
  const bool LeftRight =
      H.Navigation()->TabAdvanceDirection() == adLeftRight || H.Navigation()->TabAdvanceDirection() == adLeftRightInRow;
  const int32_t LastData = G.RowCount() - H.FixedFooters() - 1;
  const int32_t FR = G.FixedRows();
  const bool StartMerged = G.IsMergedCell(H.RemapCol(G.Col()), G.Row());
  const int32_t StartCol = G.Col(), StartRow = G.Row();
  if (!Backward && LeftRight) {
    TabForwardLeftRight(Result);
  } else if (!Backward) {
    const int32_t Below = G.Row() + G.CellSpan(H.RemapCol(G.Col()), G.Row()).Y + 1;
    if (Below <= LastData) {
      H.SetRowEx(Below);
    } else {
      H.TabToNextRowAtEnd();
      if (G.Col() < G.ColCount() - NumFixedRightVis() - 1)
        H.SetColEx(G.Col() + 1);
      else {
        H.SetColEx(FixedColsVis());
        HandTabOn(Result);
      }
    }
  } else if (LeftRight) {
    TabBackwardLeftRight();
  } else {
    if (G.Row() > FR)
      H.SetRowEx(G.Row() - 1);
    else {
      H.SetRowEx(LastData);
      H.SetColEx(G.Col() > FixedColsVis() ? G.Col() - 1 : G.ColCount() - NumFixedRightVis() - 1);
    }
  }
  // A cell the Tab may not stay on: on to the next one. The focus handed to
  // the next control leaves no editor behind.
  // A Tab that did not move, or that appended a row it cannot stay on,
  // does not run again: it would append without end.
  // Reaching a read-only cell has just taken goEditing out of the options
  // (the grid holds it off while the cursor stands there): that cell is
  // still one to go on from.
  const bool Moved = G.Col() != StartCol || G.Row() != StartRow;
  if (H.EditingEnabled() && !H.IsEditable(H.RemapCol(G.Col()), G.Row())) {
    if (Moved && !FTabAppended)
      H.TabEdit(Backward);
  } else if (Result && H.Navigation()->AdvanceAutoEdit() && !H.HasStaticEdit(H.RemapCol(G.Col()), G.Row()) &&
             (G.Options() & GridOptionBit(goEditing)))
    H.ForceMouseOnCell(G.Col(), G.Row());
  if (StartMerged)
    G.RepaintCell(StartCol, StartRow);
  return Result;
}

void TGridKeys::TabForwardLeftRight(bool& Result)
{
  const int32_t Limit = G.ColCount() - NumFixedRightVis();
  const int32_t LastData = G.RowCount() - H.FixedFooters() - 1;
  const int32_t FR = G.FixedRows(), FC = G.FixedCols();
  const int32_t R = G.Row();
  const int32_t Span = G.CellSpan(H.RemapCol(G.Col()), R).X;
  if (G.Col() + Span + 1 < Limit) {
    int32_t C = G.Col() + Span + 1;
    while (C < Limit && !CanVisitCell(C, R))
      ++C;
    if (C == Limit) {
      H.SetSelectForced(true);
      const auto Unforce = qScopeGuard([this] { H.SetSelectForced(false); });
      if (R < LastData) {
        const int32_t C2 = FirstCellInRow(R + 1);
        if (H.MoveAllowed(C2 < 0 ? FC : C2, R + 1) && H.CanTabToNextRow())
          H.MoveCursorTo(C2 < 0 ? FC : C2, R + 1);
      } else {
        const int32_t C2 = FirstCellInRow(FR);
        if (C2 >= 0 && H.MoveAllowed(C2, FR))
          H.FocusCell(C2, FR);
        HandTabOn(Result);
      }
      return;
    }
    if (CanVisitCell(C, R))
      H.SetColEx(C);
    else {
      const int32_t NR = R < G.RowCount() - 1 ? R + 1 : FR;
      const int32_t C2 = FirstCellInRow(NR);
      if (C2 >= 0)
        H.FocusCell(C2, NR);
    }
    if (!G.IsBaseCell(H.RemapCol(G.Col()), G.Row()))
      H.TabEdit(false);
    return;
  }

  // The current cell is the last one of its row.
  if (R < LastData) {
    int32_t Found = -1;
    for (int32_t C = FixedColsVis(); C < Limit && Found < 0; ++C)
      if (G.IsBaseCell(H.RemapCol(C), R + 1) && CanVisitCell(C, R + 1))
        Found = C;
    if (Found >= 0) {
      if (H.MoveAllowed(FC, R + 1) && H.CanTabToNextRow()) {
        H.SetSelectForced(true);
        const auto Unforce = qScopeGuard([this] { H.SetSelectForced(false); });
        H.MoveCursorTo(Found, R + 1);
      }
      return;
    }
    for (int32_t NR = R + 2; NR <= LastData; ++NR) {
      const int32_t C2 = FirstCellInRow(NR);
      if (C2 >= 0) {
        H.FocusCell(C2, NR);
        return;
      }
    }
    H.FocusCell(Limit - 1, LastData);
    H.TabEdit(false);
    return;
  }
  // The last data row.
  bool Added = false;
  if (!H.Navigation()->TabToNextAtEnd() && H.Navigation()->AdvanceInsert()) {
    bool Allow = true;
    H.QueryAddRow(Allow);
    if (Allow) {
      if (H.FloatingFooterVisible()) {
        H.InsertRows(G.RowCount() - 1, 1);
        H.SetRowEx(G.RowCount() - 2);
      } else {
        H.SetRowCount(G.RowCount() + 1);
        H.SetRowEx(G.RowCount() - 1);
      }
      H.DoAutoAddRow(G.RowCount() - H.FixedFooters() - 1);
      Added = true;
      FTabAppended = true;
    }
  }
  if (!Added)
    H.TabToNextRowAtEnd();
  const int32_t C2 = FirstCellInRow(G.Row());
  if (C2 >= 0)
    H.SetColEx(C2);
  HandTabOn(Result);
}

void TGridKeys::HandTabOn(bool& Result)
{
  if (H.Navigation()->TabToNextAtEnd() && G.Parent()) {
    QCoreApplication::postEvent(G.Parent()->Handle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    Result = false;
  }
}

void TGridKeys::TabBackwardLeftRight()
{
  const int32_t FC = G.FixedCols(), FR = G.FixedRows();
  const int32_t LastData = G.RowCount() - H.FixedFooters() - 1;
  const int32_t Vis = FixedColsVis();
  const int32_t R = G.Row();
  auto Base = [this] {
    const int32_t RC = H.RemapCol(G.Col());
    if (!G.IsBaseCell(RC, G.Row())) {
      const TPoint B = G.BaseCell(RC, G.Row());
      H.FocusCell(G.DisplColIndex(B.X), B.Y);
    }
  };
  if (G.Col() > Vis) {
    for (int32_t C = G.Col() - 1; C >= Vis; --C)
      if (CanVisitCell(C, R) && G.IsBaseCell(H.RemapCol(C), R)) {
        H.SetColEx(C);
        return;
      }
    const int32_t NR = R > FR ? R - 1 : LastData;
    const int32_t C2 = LastCellInRow(NR);
    if (C2 >= 0) {
      H.FocusCell(C2, NR);
      Base();
    }
    return;
  }
  int32_t C = G.ColCount() - NumFixedRightVis() - 1;
  while (C > FC && !CanVisitCell(C, R))
    --C;
  const int32_t NR = R > FR ? R - 1 : LastData;
  H.FocusCell(C, NR);
  Base();
}

void TGridKeys::TabToNextRowAtEnd() { H.SetRowEx(G.FixedRows()); }

bool TGridKeys::IsOnLastRow()
{
  return G.Row() + 1 == G.RowCount() - H.FixedFooters() || (G.Row() + 2 == G.RowCount() && H.FloatingFooterVisible());
}

void TGridKeys::SnapToBase()
{
  const int32_t RC = H.RemapCol(G.Col());
  if (G.IsMergedNonBaseCell(RC, G.Row())) {
    const TPoint B = G.BaseCell(RC, G.Row());
    H.MoveCursorTo(G.DisplColIndex(B.X), B.Y);
  }
}
