// The step to the next cell after an edit ends with Return (AdvanceEdit):
// the direction, the wrap or the row or column appended at the end, the
// cells passed over, the events that may redirect the step, and the editor
// of the new cell.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/RurInplaceEdit.h"

#include <QScopeGuard>

#include <algorithm>

bool TZurEvoderOzod::AdvanceCanEdit(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
    return false;
  const int32_t RCol = RemapCol(ACol);
  // Only the base cell of a merged range takes the cursor.
  if (IsMergedNonBaseCell(RCol, ARow))
    return false;
  if (IsFixed(ACol, ARow))
    return false;
  bool CanEdit = true;
  GetCellReadOnly(RCol, ARow, CanEdit);
  return CanEdit;
}

bool TZurEvoderOzod::AdvanceTarget(int32_t& ACol, int32_t& ARow, bool Forward)
{
  const int32_t FR = TBaseGrid::FixedRows();
  const int32_t FirstCol = FixedColsVis();
  const int32_t LastScroll = ColCount() - NumFixedRightVis() - 1;
  const int32_t LastCol = ColCount() - FFixedRightCols - 1;
  const int32_t LastData = RowCount() - FFixedFooters - 1;
  const TAdvanceDirection D = FNavigation->AdvanceDirection();
  const bool Loop = FNavigation->AdvanceOnEnterLoop();
  const bool Insert = FNavigation->AdvanceInsert();
  const TPoint Span = ACol >= 0 && ACol < ColCount() ? CellSpan(RemapCol(ACol), ARow) : TPoint{0, 0};
  auto AskAdd = [this](const TCanAddRowEvent& Ask) {
    bool Allow = true;
    if (Ask)
      Ask(this, Allow);
    return Allow;
  };

  if (!Forward) {
    if (D == adLeftRight) {
      if (ACol > FirstCol)
        --ACol;
      else {
        ACol = LastCol;
        ARow = ARow > FR ? ARow - 1 : LastData;
      }
    } else if (D == adTopBottom) {
      if (ARow > FR)
        --ARow;
      else {
        ARow = LastData;
        ACol = ACol > FirstCol ? ACol - 1 : LastCol;
      }
    }
    return true;
  }

  if (D == adLeftRight || D == adLeftRightInRow) {
    if (ACol + Span.X < LastScroll) {
      ACol += Span.X + 1;
      return true;
    }
    if (D == adLeftRightInRow) {
      if (!Loop)
        return false;
      ACol = FirstCol;
      return true;
    }
    // The next row, even when the cell reaches down into it: that row's
    // first cell is not the merged one.
    if (ARow < LastData) {
      ++ARow;
      ACol = FirstCol;
      return true;
    }
    if (Insert) {
      const bool Allow = AskAdd(OnCanAddRow);
      ACol = FirstCol;
      if (Allow) {
        AddRow();
        ++ARow;
        if (OnAutoAddRow)
          OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
        // A new row without a cell to edit: the step ends rather than
        // appending one row after another.
        bool Any = false;
        for (int32_t C = TBaseGrid::FixedCols(); C < ColCount() && !Any; ++C)
          Any = IsEditable(RemapCol(C), ARow);
        return Any;
      }
      return true;
    }
    if (!Loop)
      return false;
    ARow = FR;
    ACol = FirstCol;
    return true;
  }

  // Top to bottom.
  const auto Repaint = qScopeGuard([this] { Invalidate(); });
  if (ARow + Span.Y < LastData) {
    ARow += Span.Y + 1;
    return true;
  }
  if (D == adTopBottomInCol) {
    if (Insert) {
      if (AskAdd(OnCanAddRow)) {
        AddRow();
        ++ARow;
        if (OnAutoAddRow)
          OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
        // As above: a new cell that cannot be edited ends the step.
        return IsEditable(RemapCol(ACol), ARow);
      }
      return true;
    }
    if (!Loop)
      return false;
    ARow = FR;
    return true;
  }
  if (ACol + Span.X >= LastCol) {
    if (Insert) {
      if (AskAdd(OnCanAddCol)) {
        SetColCount(ColCount() + 1);
        ACol += Span.X + 1;
        ARow = FR;
        if (OnAutoInsertCol)
          OnAutoInsertCol(this, ColCount() - FFixedRightCols - 1);
        bool Any = false;
        for (int32_t R = FR; R < RowCount() - FFixedFooters && !Any; ++R)
          Any = IsEditable(RemapCol(ACol), R);
        return Any;
      }
      return true;
    }
    if (!Loop)
      return false;
    ARow = FR;
    ACol = FirstCol;
    return true;
  }
  ARow = FR;
  ACol += Span.X + 1;
  if (ACol >= ColCount())
    ACol = FirstCol;
  return true;
}

void TZurEvoderOzod::AdvanceEdit(int32_t ACol, int32_t ARow, bool InEdit, bool Repeating, bool Forward,
                                 bool AllowAutoEdit, bool Force)
{
  if (!FNavigation->AdvanceOnEnter() && !Force)
    return;
  if (FMouseActions->RangeSelectAndEdit() && !(Options() & EditingOption))
    SetOptions(Options() | EditingOption);
  if (Repeating && ACol == FAECol && ARow == FAERow)
    return;
  const int32_t AnchorCol = Repeating ? FAECol : ACol, AnchorRow = Repeating ? FAERow : ARow;
  FAECol = AnchorCol;
  FAERow = AnchorRow;
  const int32_t StartCol = Col(), StartRow = Row();
  FStartEditChar = 0;

  // Cells that cannot be edited are passed over in a loop, not by calling
  // the step again: a long read-only stretch would otherwise take one
  // stack frame per cell. The walk ends when it comes back to the anchor;
  // the bound guards against handlers that keep changing the grid.
  const int64_t Bound = 4 * (static_cast<int64_t>(ColCount()) + 1) * (static_cast<int64_t>(RowCount()) + 1) + 16;
  int32_t C = ACol, R = ARow;
  // The step reached a cell to stay on (the target, or the start cell again
  // when a handler refused the move): what follows an edit runs then.
  bool Settled = false;
  for (int64_t Steps = 0; Steps < Bound; ++Steps) {
    if (!AdvanceTarget(C, R, Forward))
      return;
    // Suppressed columns and rows, and the covered part of a merged range,
    // never take the cursor, whatever the settings say of read-only cells.
    if (C < 0 || C >= ColCount() || R < 0 || R >= RowCount() || ColWidths(C) == 0 || RowHeights(R) == 0 ||
        IsMergedNonBaseCell(RemapCol(C), R)) {
      if (C == AnchorCol && R == AnchorRow)
        return;
      continue;
    }
    if (AdvanceCanEdit(C, R)) {
      int32_t NewRow = R, NewCol = C;
      bool Allow = true;
      if (OnAutoAdvance)
        OnAutoAdvance(this, AnchorRow, AnchorCol, NewRow, NewCol, Allow);
      bool CellAllow = true;
      if (Allow && OnCellChanging)
        OnCellChanging(this, AnchorRow, AnchorCol, NewRow, NewCol, CellAllow);
      FDisableChange = true;
      const auto Enable = qScopeGuard([this] { FDisableChange = false; });
      if (Allow && CellAllow && NewCol >= 0 && NewCol < ColCount() && NewRow >= 0 && NewRow < RowCount()) {
        SetCol(NewCol);
        SetRow(NewRow);
      } else
        SelectCell(StartCol, StartRow);
      Settled = true;
      break;
    }
    if (!FNavigation->AdvanceOnEnterLoop()) {
      const TPoint Visit = NextVisitableCell(C, R);
      if (Visit.X < 0)
        return;
      if (AdvanceCanEdit(Visit.X, Visit.Y)) {
        C = Visit.X;
        R = Visit.Y;
      }
    }
    if (!FNavigation->AdvanceSkipReadOnlyCells() || AdvanceCanEdit(C, R)) {
      if (C >= 0 && C < ColCount() && R >= 0 && R < RowCount()) {
        FocusCell(C, R);
        Settled = true;
      }
      break;
    }
    if (C == AnchorCol && R == AnchorRow)
      return;
  }
  FAECol = AnchorCol;
  FAERow = AnchorRow;
  if (Settled && InEdit)
    AdvanceAfterMove(StartCol, StartRow, AllowAutoEdit, Force && AllowAutoEdit);
}

// Walking: the cursor walking out of an editor's text into the next cell
// (forced, with the editor to follow), which keeps the editor it opens.
void TZurEvoderOzod::AdvanceAfterMove(int32_t StartCol, int32_t StartRow, bool AutoEdit, bool Walking)
{
  const int32_t RCol = RemapCol(Col());
  if (TControl* Ctrl = CellControls(RCol, Row())) {
    if (auto* Win = dynamic_cast<TWinControl*>(Ctrl); Win && Win->CanFocus())
      Win->SetFocus();
    FDisableChange = true;
    const auto Enable = qScopeGuard([this] { FDisableChange = false; });
    SetCol(StartCol);
    SetRow(StartRow);
    return;
  }
  const bool Static = HasStaticEdit(RCol, Row());
  if ((AutoEdit && FNavigation->AdvanceAutoEdit()) || Static) {
    if (!IsEditable(RCol, Row()))
      return;
    if (Static) {
      const int32_t NewCol = Col(), NewRow = Row();
      {
        FDisableChange = true;
        const auto Enable = qScopeGuard([this] { FDisableChange = false; });
        SetCol(StartCol);
        SetRow(StartRow);
        SetCol(NewCol);
        SetRow(NewRow);
        // The click goes to the cell control, as a click of the user's.
        if (!HasStaticEdit(RemapCol(StartCol), StartRow))
          ForceMouseOnCell(NewCol, NewRow);
        if (FNavigation->AdvanceDirection() != adLeftRight)
          HideInplaceEdit();
      }
    } else if (Options() & EditingOption)
      ShowInplaceEdit();
    // The application hears of the move (its answer is not used), and only
    // a plain text editor left behind is followed by the new cell's editor.
    bool Ignored = true;
    if (OnCellChanging)
      OnCellChanging(this, StartRow, StartCol, Row(), Col(), Ignored);
    TEditorType Left = FDefaultEditor;
    GetCellEditor(RemapCol(StartCol), StartRow, Left);
    if (!Walking && !IsTextEditorKind(Left))
      HideInplaceEdit();
  }
  if (FMouseActions->DisjunctRowSelect()) {
    ClearRowSelectInt();
    SetRowSelect(Row(), true);
  }
}
