// The grid's keys while the grid itself has the focus: the rules that run
// before and after the standard key handling (WMKeyDown), the refinements
// of the standard cell navigation (KeyDown: suppressed and merged cells,
// wrap-around, moving rows), the character handling of Return and Escape
// with the type-ahead row lookup (KeyPress), and the clipboard of the selected cells.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/RurGridUndoRedo.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SearchPanel.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>

// ---------------------------------------------------------------- WMKeyDown

void TZurEvoderOzod::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  if (FMouse->Panning())
    FMouse->StopPanning();
  FMoveSelection = Selection();
  const int32_t OldLeft = LeftCol();
  const int32_t RCol = RemapCol(Col());
  const bool Ctrl = Shift & ssCtrl;
  const bool Shifted = Shift & ssShift;
  const bool RowSel = Options() & RowSelectOption;
  const bool KeepHoriz = (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && RowSel &&
                         LeftCol() != TBaseGrid::FixedCols() && FNavigation->KeepHorizScroll();
  auto FireKey = [&] { DoGridKeyDown(Key, Shift); };

  // Scrolling only: the current cell stays.
  if (FNavigation->MoveScrollOnly() &&
      (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN)) {
    const int32_t V = VisibleRowCount(), FR = TBaseGrid::FixedRows();
    switch (Key) {
    case VK_PRIOR:
      SetTopRow(V + FR >= TopRow() ? FR : TopRow() - V);
      break;
    case VK_NEXT:
      if (TopRow() + V < RowCount())
        SetTopRow(TopRow() + V);
      break;
    case VK_END:
      SetTopRow(RowCount() - V);
      break;
    case VK_HOME:
      SetTopRow(FR);
      break;
    case VK_UP:
      if (TopRow() > FR)
        SetTopRow(TopRow() - 1);
      break;
    default:
      if (TopRow() + V < RowCount())
        SetTopRow(TopRow() + 1);
      break;
    }
    return;
  }

  const bool ReturnOrF2 = Key == VK_RETURN || Key == VK_F2;
  if (ReturnOrF2 && FMouseActions->EditOnDblClickOnly() && !(Options() & EditingOption)) {
    const bool Range = FMouseActions->RangeSelectAndEdit();
    FMouseActions->SetRangeSelectAndEdit(true);
    if (IsEditable(RCol, Row()))
      SetOptions(Options() | EditingOption);
    FMouseActions->SetRangeSelectAndEdit(Range);
  }
  if (ReturnOrF2 && FMouseActions->RangeSelectAndEdit() && !(Options() & EditingOption) && !IsEditable(RCol, Row())) {
    FireKey();
    Key = 0;
    return;
  }
  if (Key == VK_A + ('F' - 'A') && Ctrl && FSearchFooter->Visible() && FSearchPanel && FSearchPanel->Edit()->CanFocus())
    FSearchPanel->Edit()->SetFocus();
  if (ReturnOrF2 && (Options() & EditingOption) && !IsEditable(RCol, Row())) {
    FireKey();
    Key = 0;
    return;
  }
  // The inline controls of a mini-HTML cell take Return and F2 themselves.
  if (ReturnOrF2 && CellHoldsControls(RCol, Row()))
    return;
  // Return on a cell that cannot be edited opens nothing.
  if (Key == VK_RETURN && !IsEditable(RCol, Row())) {
    TCustomForm* Form = ParentForm();
    if (Form && Form->KeyPreview())
      TBaseGrid::WMKeyDown(Key, Shift);
    else {
      FireKey();
      Key = 0;
    }
    return;
  }
  // Space operates the check box or radio control of the cell, Return or
  // Space its button.
  if ((Key == VK_RETURN || Key == VK_SPACE) && HasStaticEdit(RCol, Row()))
    StaticControlKey(Key, RCol);

  if (HomeEndKey(Key, Shift))
    return;

  // A node row shown as one cell across the grid opens and closes with
  // Right and Left.
  if ((Key == VK_RIGHT || Key == VK_LEFT) && IsNode(Row()) &&
      CellSpan(RCol, Row()).X == ColCount() - 1 - TBaseGrid::FixedCols()) {
    if (Key == VK_RIGHT) {
      FireKey();
      ExpandNode(RealRowIndex(Row()));
    } else {
      ContractNode(RealRowIndex(Row()));
    }
    return;
  }

  // Whole rows selected and more columns than fit: Left and Right scroll.
  if (RowSel && !IsNode(Row()) && (Key == VK_LEFT || Key == VK_RIGHT) && (!FNavigation->LeftRightRowSelect() || Ctrl)) {
    if (Key == VK_LEFT && LeftCol() > TBaseGrid::FixedCols())
      SetLeftCol(LeftCol() - 1);
    else if (Key == VK_RIGHT && LeftCol() + VisibleColCount() < ColCount())
      SetLeftCol(LeftCol() + 1);
    if (!FNavigation->LeftRightRowSelect()) {
      FireKey();
      return;
    }
  }

  if (Key == VK_TAB && !Ctrl && (Options() & GridOptionBit(goTabs))) {
    TabEdit(Shifted);
    const TGridRect S = Selection();
    if (!(S == FMoveSelection))
      SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    Key = 0;
    return;
  }

  if (FNavigation->SkipFixedCells())
    SkipFixedCellsKey(Key, Shift);

  if (Key == VK_DOWN && FNavigation->AppendOnArrowDown() && IsOnLastRow())
    AppendLastRow();

  if (FSelectionRectangle && !(Selection() == FMoveSelection)) {
    InvalidateGridRect(Selection());
    FMoveSelection = Selection();
  }

  // The search panel lies over the bottom of the cells. At the end of the
  // grid a key that would leave the last row goes nowhere; the keys that
  // may land on the last row move with painting held, and the row is then
  // brought up clear of the panel.
  const bool Searching = FSearchFooter->Visible() && FSearchPanel;
  const auto AtEnd = [this] { return TopRow() >= RowCount() - VisibleRowCount(); };
  const auto OnLastRow = [this] { return Row() == RowCount() - 1; };
  const auto ToLastRow = [](uint16_t K) {
    return K == VK_NEXT || K == VK_END || K == VK_LEFT || K == VK_RIGHT || K == VK_DOWN;
  };
  const auto Navigating = [](uint16_t K) { return K == VK_SHIFT || K == VK_MENU || (K >= VK_PRIOR && K <= VK_DOWN); };
  bool SearchHeld = false;
  if (Searching && AtEnd()) {
    if (OnLastRow() && (Key == VK_DOWN || (Key == VK_RIGHT && Col() == ColCount() - 1) ||
                        (Key == VK_LEFT && Col() == TBaseGrid::FixedCols()))) {
      FireKey();
      return;
    }
    SearchHeld = OnLastRow() ? ToLastRow(Key) : !Navigating(Key);
    if (SearchHeld)
      BeginUpdate();
  }
  const uint16_t Pressed = Key;
  const int32_t OldTop = TopRow();

  const int32_t OldCol = Col(), OldRow = Row();
  {
    if (KeepHoriz)
      BeginUpdate();
    const auto Restore = qScopeGuard([&] {
      if (KeepHoriz) {
        SetLeftCol(OldLeft);
        EndUpdate();
      }
    });
    const auto Release = qScopeGuard([&] {
      if (!Searching)
        return;
      if (AtEnd() && !Navigating(Pressed))
        SetTopRow(OldTop);
      if (SearchHeld)
        EndUpdate();
      if (ToLastRow(Pressed) && OnLastRow())
        RaiseAboveSearchPanel();
    });
    TBaseGrid::WMKeyDown(Key, Shift);
  }

  if (ClipboardKey(Key, Shift) || InsertDeleteKey(Key, Shift) || SelectAllKey(Key, Shift))
    return;
  DisjunctSelectKey(Key, Shift);

  // Ctrl+Tab with fixed right columns wraps at the last normal column.
  if (Key == VK_TAB && (Options() & GridOptionBit(goTabs)) && FFixedRightCols > 0 &&
      OldCol == ColCount() - FFixedRightCols - 1) {
    SetRowEx(OldRow < RowCount() - FFixedFooters - 1 ? OldRow + 1 : TBaseGrid::FixedRows());
    SetColEx(FixedColsVis());
  }
  if (ReturnOrF2) {
    InitValidate(Col(), Row());
    if (Key == VK_F2)
      DoF2Edit();
  }
  const TGridRect S = Selection();
  if (!(S == FMoveSelection)) {
    if (!FMouseActions->DisjunctRowSelect())
      SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    FMoveSelection = S;
  }
}

void TZurEvoderOzod::RaiseAboveSearchPanel()
{
  const int32_t Limit = ClientRect().Bottom - FSearchPanel->Height() + 2;
  while (CellRect(Col(), Row()).Bottom > Limit) {
    const int32_t Top = TopRow();
    SetTopRow(Top + 1);
    if (TopRow() == Top)
      break;
  }
}

bool TZurEvoderOzod::CellHoldsControls(int32_t ACol, int32_t ARow)
{
  const String Text = GetCellEx(ACol, ARow);
  return TextType(Text, FEnableHTML) == ttHTML && Text.toUpper().contains(QStringLiteral("<CONTROL"));
}

void TZurEvoderOzod::StaticControlKey(uint16_t Key, int32_t RCol)
{
  bool MayEdit = (Options() & EditingOption) || FMouseActions->RangeSelectAndEdit();
  GetCellReadOnly(RCol, Row(), MayEdit);
  const TPoint B = BaseCell(RCol, Row());
  const TCellType T = GetCellType(B.X, B.Y);
  if (Key == VK_SPACE && HasCheckBox(RCol, Row()) && (MayEdit || FControlLook->CheckAlwaysActive())) {
    ToggleCheck(RCol, Row(), false);
    if (FShowModified->Enabled()) {
      SetRowModified(RealRowIndex(Row()), true);
      RepaintCell(0, Row());
    }
    bool State = false;
    GetCheckBoxState(RCol, RealRowIndex(Row()), State);
    DoCheckBoxClick(Col(), Row(), State);
  }
  const bool RadioActive = MayEdit || FControlLook->RadioAlwaysActive();
  if (Key == VK_SPACE && IsRadio(RCol, Row()) && RadioActive) {
    ToggleRadio(RCol, Row(), false);
    int32_t Index = -1;
    GetRadioIdx(RCol, Row(), Index);
    if (OnRadioClick)
      OnRadioClick(this, RCol, Row(), Index);
  }
  if (Key == VK_SPACE && HasRadioButton(RCol, Row()) && RadioActive) {
    if (HasRadioButtonGroup(RCol, Row(), rgRow))
      SetRadioButtonRowIndex(Row(), RCol);
    else
      SetRadioButtonColumnIndex(RCol, Row());
    if (OnRadioButtonClick)
      OnRadioButtonClick(this, RCol, Row());
  }
  if ((T == ctButton || T == ctBitButton || T == ctVirtButton) && MayEdit)
    DoButtonClick(Col(), Row());
  RepaintCell(Col(), Row());
}

bool TZurEvoderOzod::HomeEndKey(uint16_t Key, TShiftState Shift)
{
  if (Key != VK_HOME && Key != VK_END)
    return false;
  const bool Ctrl = Shift & ssCtrl, Shifted = Shift & ssShift;
  const bool RowSel = Options() & RowSelectOption;
  const THomeEndAction How = FNavigation->HomeEndKey();
  const int32_t FC = TBaseGrid::FixedCols(), FR = TBaseGrid::FixedRows();
  const bool OneRow = FFixedRowAlways && RowCount() == 1;
  auto Finish = [&] {
    uint16_t K = Key;
    DoGridKeyDown(K, Shift);
    const TGridRect S = Selection();
    if (!(S == FMoveSelection)) {
      if (!FMouseActions->DisjunctRowSelect())
        SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
      FMoveSelection = S;
    }
    return true;
  };
  if (Key == VK_HOME) {
    if (How == heFirstLastCell && !Ctrl) {
      MoveColRow(FC, FR, true, true);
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
      const int32_t C = FirstCellInRow(FR);
      MoveColRow(C < 0 ? FC : C, FR, true, true);
      SnapToBase();
      SetLeftCol(FixedColsVis());
      return Finish();
    }
    if (How == heFirstLastColumn && !RowSel) {
      if (OneRow)
        return false;
      if (Shifted) {
        SetSelection(TGridRect{FC, Row(), Col(), Row()});
        InvalidateRow(Row());
      } else {
        const int32_t C = FirstCellInRow(Row());
        MoveColRow(C < 0 ? FC : C, Row(), true, true);
        SnapToBase();
        SetLeftCol(FixedColsVis());
      }
      return Finish();
    }
    return false;
  }
  if (How == heFirstLastCell && !Ctrl && !Shifted) {
    MoveColRow(ColCount() - 1, RowCount() - 1, true, true);
    SnapToBase();
    return Finish();
  }
  if (!Ctrl && (How == heFirstLastRow || RowSel || FMouseActions->DisjunctRowSelect())) {
    if (OneRow)
      return false;
    RowEdgeKey(-1, Shifted);
    return Finish();
  }
  if (How == heFirstLastColumn && !Ctrl && !RowSel) {
    if (OneRow)
      return false;
    if (Shifted) {
      SetSelection(TGridRect{Col(), Row(), ColCount() - 1 - FFixedRightCols, Row()});
      InvalidateRow(Row());
    } else {
      MoveColRow(LastVisCol(), Row(), true, true);
      SnapToBase();
      SetLeftCol(ColCount() - VisibleColCount());
    }
    return Finish();
  }
  return false;
}

// Home or End to the first (ToRow) or last (-1) row: the whole rows from
// the old row there are selected with Shift, and the disjunct row selection
// follows. The horizontal scroll stays where it was when the settings keep it.
void TZurEvoderOzod::RowEdgeKey(int32_t ToRow, bool Shifted)
{
  const int32_t Old = Row(), OldLeft = LeftCol();
  const bool Keep = (Options() & RowSelectOption) && FNavigation->KeepHorizScroll();
  if (Keep)
    BeginUpdate();
  const bool End = ToRow < 0;
  if (End)
    ToRow = LastVisRow();
  if (Shifted) {
    SetSelection(TGridRect{0, std::min(Old, ToRow), ColCount() - 1, std::max(Old, ToRow)});
  } else {
    SetRowEx(ToRow);
    if (End && FFixedFooters > 0 && !FFloatingFooter->Visible())
      SetTopRow(RowCount() - VisibleRowCount());
    SnapToBase();
  }
  if (FMouseActions->DisjunctRowSelect()) {
    if (!Shifted) {
      ClearRowSelectInt();
      FDisSelection.Top = -1;
    }
    SelectToRowSelect(false);
  }
  if (End && FFloatingFooter->Visible())
    SetTopRow(RowCount() - VisibleRowCount());
  if (Keep) {
    SetLeftCol(OldLeft);
    EndUpdate();
  }
}

bool TZurEvoderOzod::SkipFixedCellsKey(uint16_t& Key, TShiftState Shift)
{
  if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN)
    return false;
  const int32_t FC = TBaseGrid::FixedCols(), FR = TBaseGrid::FixedRows();
  const int32_t C = Col(), R = Row();
  // Right to left, Left walks towards the higher columns.
  uint16_t Dir = Key;
  if (FBiDiMode == bdRightToLeft && (Key == VK_LEFT || Key == VK_RIGHT))
    Dir = Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
  bool Applies = false;
  switch (Dir) {
  case VK_LEFT:
    Applies = C > FC && IsFixed(C - 1, R);
    break;
  case VK_RIGHT:
    Applies = C < ColCount() - FFixedRightCols - 1 && IsFixed(C + 1, R);
    break;
  case VK_UP:
    Applies = R > FR && IsFixed(C, R - 1);
    break;
  default:
    Applies = R < RowCount() - FFixedFooters - 1 && IsFixed(C, R + 1);
    break;
  }
  if (!Applies)
    return false;
  uint16_t Copy = Key;
  DoGridKeyDown(Copy, Shift);
  if (Copy != Key)
    return false;
  switch (Dir) {
  case VK_LEFT: {
    int32_t To = C - 1;
    while (To >= FC && IsFixed(To, R))
      --To;
    if (To >= FC)
      SetColEx(To);
    break;
  }
  case VK_RIGHT: {
    int32_t To = C + 1;
    const int32_t Stop = ColCount() - FFixedRightCols;
    while (To < Stop && IsFixed(To, R))
      ++To;
    if (To < Stop)
      SetColEx(To);
    break;
  }
  case VK_UP: {
    if (Options() & RowSelectOption) {
      SetRowEx(R - 1);
      break;
    }
    int32_t To = R - 1;
    while (To >= FR && IsFixed(C, To))
      --To;
    if (To >= FR)
      SetRowEx(To);
    break;
  }
  default: {
    int32_t To = R + 1;
    const int32_t Stop = RowCount() - FFixedFooters;
    while (To < Stop && IsFixed(C, To))
      ++To;
    if (To < Stop)
      SetRowEx(To);
    break;
  }
  }
  Key = 0;
  return true;
}

// The navigation keys and Space keep the disjunct row and column selections.
void TZurEvoderOzod::DisjunctSelectKey(uint16_t Key, TShiftState Shift)
{
  const bool RowsOn = FMouseActions->DisjunctRowSelect(), ColsOn = FMouseActions->DisjunctColSelect();
  if (!RowsOn && !ColsOn)
    return;
  const int32_t SelRow = RowsOn && FMouseActions->RowSelectPersistent() ? RemapRowInv(Row()) : Row();
  const bool Shifted = Shift & ssShift, Plain = !(Shift & (ssShift | ssCtrl));
  if (Key >= VK_PRIOR && Key <= VK_DOWN) {
    if (RowsOn) {
      if (Plain)
        ClearRowSelectInt();
      FBlockSelChange = true;
      if (Shifted)
        SelectToRowSelect(true);
      else
        SetRowSelect(SelRow, true);
      FBlockSelChange = false;
      const TGridRect S = Selection();
      if (OnSelectionChanged)
        OnSelectionChanged(this, S.Left, S.Top, S.Right, S.Bottom);
    }
    if (ColsOn) {
      if (Plain)
        ClearColSelect();
      if (Shifted)
        SelectToColSelect(false);
      else
        SetColSelect(Col(), true);
    }
  }
  if (Key == VK_SPACE) {
    if (RowsOn)
      SetRowSelect(SelRow, !RowSelect(SelRow));
    if (ColsOn)
      SetColSelect(Col(), !ColSelect(Col()));
  }
}

bool TZurEvoderOzod::ClipboardKey(uint16_t Key, TShiftState Shift)
{
  if (!FNavigation->AllowClipboardShortCuts())
    return false;
  const bool Ctrl = Shift == ssCtrl, Shifted = Shift == ssShift;
  const TGridRect Before = Selection();
  bool Allow = true;
  if ((Ctrl && Key == VK_X) || (Shifted && Key == VK_DELETE)) {
    DoClipboardCut(this, Allow);
    if (Allow) {
      CutSelectionToClipboard();
      if (OnClipboardCutDone)
        OnClipboardCutDone(this, Before);
    }
    return true;
  }
  if ((Ctrl && Key == VK_V) || (Shifted && Key == VK_INSERT)) {
    DoClipboardPaste(this, Allow);
    if (Allow)
      PasteSelectionFromClipboard();
    return true;
  }
  if ((Ctrl && Key == VK_C) || (Ctrl && Key == VK_INSERT)) {
    DoClipboardCopy(this, Allow);
    if (Allow) {
      CopySelectionToClipboard();
      if (OnClipboardCopyDone)
        OnClipboardCopyDone(this, Before);
    }
    return true;
  }
  return false;
}

bool TZurEvoderOzod::InsertDeleteKey(uint16_t Key, TShiftState Shift)
{
  const int32_t FR = TBaseGrid::FixedRows();
  if (Key == VK_INSERT && Shift == 0 && FNavigation->AllowInsertRow()) {
    bool Allow = true;
    QueryInsertRow(Row(), Allow);
    if (!Allow)
      return true;
    const int32_t Real = RealRowIndex(Row());
    int32_t N = Row();
    // The row goes into the unfiltered rows; the filter is applied again.
    const bool Filtered = FilterActive();
    if (Filtered)
      SetFilterActive(false);
    auto Refilter = qScopeGuard([&] {
      if (Filtered)
        SetFilterActive(true);
    });
    if (Real < RowCount())
      SetRowEx(Real);
    int32_t At = Real;
    bool After = false;
    if (FNavigation->InsertPosition() == pInsertAfter) {
      if (FFixedRowAlways && FR == RowCount())
        N = 1;
      else {
        At = Real + 1;
        After = true;
      }
    }
    DoInsertRow(At);
    if (OnAutoInsertRow)
      OnAutoInsertRow(this, At);
    FGridModified = true;
    if (Filtered)
      SetFilterActive(true);
    Refilter.dismiss();
    if (After && N + 1 < RowCount())
      ++N;
    SetRowEx(std::min(N, RowCount() - 1));
    CalcFooter(-1);
    return true;
  }
  if (Key == VK_DELETE && !(Shift & ssAlt) && FNavigation->AllowDeleteRow() && RowCount() - FFixedFooters - FR >= 1) {
    const int32_t Real = RealRowIndex(Row());
    const bool Filtered = FilterActive();
    if (Filtered)
      SetFilterActive(false);
    auto Refilter = qScopeGuard([&] {
      if (Filtered)
        SetFilterActive(true);
    });
    bool Allow = true;
    if (OnCanDeleteRow)
      OnCanDeleteRow(this, Real, Allow);
    if (!Allow)
      return true;
    ClearRows(Real, 1);
    DoDeleteRow(Real);
    if (Filtered)
      SetFilterActive(true);
    Refilter.dismiss();
    if (FFloatingFooter->Visible() && Row() == RowCount() - 1 && RowCount() >= 2)
      SetRowEx(RowCount() - 2);
    InitValidate(Col(), Row());
    FGridModified = true;
    CalcFooter(-1);
    return true;
  }
  return false;
}

bool TZurEvoderOzod::SelectAllKey(uint16_t Key, TShiftState Shift)
{
  if (Key != VK_A || Shift != ssCtrl)
    return false;
  if (!(Options() & (RowSelectOption | RangeSelectOption)))
    return true;
  const TGridRect Area{FixedColsVis(), TBaseGrid::FixedRows(), ColCount() - FFixedRightCols - 1,
                       RowCount() - FFixedFooters - 1};
  if (FMouseActions->DisjunctRowSelect())
    for (int32_t R = Area.Top; R <= Area.Bottom; ++R)
      SetRowSelect(R, true);
  if (FMouseActions->DisjunctCellSelect()) {
    SelectCells(TBaseGrid::FixedCols(), Area.Top, Area.Right, Area.Bottom);
    return true;
  }
  FBlockSelChange = true;
  UpdateOnSelection(Area);
  SetSelection(Area);
  FocusCell(Area.Right, Area.Bottom);
  // A press inside the last cell settles the selection as a press there
  // would, with the application's mouse handlers kept out.
  ForceMouseOnCell(Area.Right, Area.Bottom);
  FocusCell(Area.Right, Area.Bottom);
  SetSelection(Area);
  FBlockSelChange = false;
  SelectionChanged(Area.Left, Area.Top, Area.Right, Area.Bottom);
  FMoveSelection = Selection();
  return true;
}

void TZurEvoderOzod::SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
{
  // These looks draw the selection as one frame across its cells, which
  // the cells of the changed selection alone would leave half drawn.
  if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007)
    InvalidateGridRect(Selection());
  FSelChange = true;
  if (OnSelectionChanged)
    OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

// ---------------------------------------------------------------- KeyDown

void TZurEvoderOzod::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Targets over suppressed and merged cells, worked out before the
  // standard handling moves the cursor by one.
  int32_t ToCol = -1, ToRow = -1;
  if (!(Shift & (ssShift | ssCtrl | ssAlt))) {
    const THomeEndAction How = FNavigation->HomeEndKey();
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
      const bool Forward = (Key == VK_RIGHT) != (FBiDiMode == bdRightToLeft);
      ToCol = NextCol(Forward ? Col() + 1 : Col() - 1, Forward);
      break;
    }
    case VK_UP:
      ToRow = NextRow(Row() - 1);
      break;
    case VK_DOWN:
      ToRow = NextRow(Row() + 1);
      break;
    default:
      break;
    }
  }
  FLastKeyCell = TPoint{Col(), Row()};
  // A modifier alone on the last row leaves the search footer's row in view.
  if ((Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU) && FSearchFooter->Visible() && Row() == RowCount() - 1) {
    Key = 0;
    return;
  }
  const int32_t StartRow = Row();
  // Rows moved by Ctrl+Up and Ctrl+Down are the ones selected before the
  // key, wherever the standard handling took the cursor.
  const TGridRect StartSel = Selection();
  TBaseGrid::KeyDown(Key, Shift);
  if (ToCol >= 0 && ToCol != Col())
    SetColEx(ToCol);
  // The last row is a target too: a tall merged range above it is left
  // downwards onto it.
  if (ToRow > 0 && ToRow < RowCount() && ToRow != Row())
    SetRowEx(ToRow);

  const int32_t FC = TBaseGrid::FixedCols(), FR = TBaseGrid::FixedRows();
  if (FNavigation->CursorMoveRows() && (Shift & ssCtrl) && (Key == VK_DOWN || Key == VK_UP)) {
    const TGridRect S = StartSel;
    const int32_t Count = S.Bottom - S.Top + 1;
    const int32_t Step = Key == VK_DOWN ? 1 : -1;
    if ((Key == VK_DOWN && S.Bottom < RowCount() - 1) || (Key == VK_UP && S.Top > FR)) {
      if (Count == 1) {
        // One row: the cursor goes with it.
        MoveRow(S.Top, S.Top + Step);
        SetRowEx(S.Top + Step);
      } else {
        MoveRows(S.Top, S.Top + Step, Count);
        SetSelection(TGridRect{FC, S.Top + Step, ColCount() - 1, S.Bottom + Step});
      }
    }
  }

  const TCursorAdvance Wrap = FNavigation->CursorAdvance();
  if (Wrap != caDefault) {
    const bool Snake = Wrap == caSnake;
    const int32_t LastCol = ColCount() - FFixedRightCols - 1, LastRow = RowCount() - FFixedFooters - 1;
    const TPoint From = FLastKeyCell;
    if (Key == VK_LEFT && From.X == FC)
      MoveColRow(LastCol, Snake && From.Y > FR ? From.Y - 1 : From.Y, true, true);
    else if (Key == VK_RIGHT && From.X == ColCount() - 1)
      MoveColRow(FC, Snake && From.Y < LastRow ? From.Y + 1 : From.Y, true, true);
    else if (Key == VK_UP && From.Y == FR)
      MoveColRow(Snake && From.X > FC ? From.X - 1 : From.X, LastRow, true, true);
    else if (Key == VK_DOWN && From.Y == RowCount() - 1)
      MoveColRow(Snake && From.X < LastCol ? From.X + 1 : From.X, FR, true, true);
  }

  // Disabled rows are stepped over when the move stopped before one.
  if (FUseEnabledRows && FNavigation->SkipDisabledRows() && Row() == StartRow && (Key == VK_UP || Key == VK_DOWN)) {
    if (Key == VK_UP) {
      for (int32_t R = StartRow - 1; R >= FR; --R)
        if (RowEnabled(RealRowIndex(R))) {
          SetRowEx(R);
          break;
        }
    } else {
      for (int32_t R = StartRow + 1; R < RowCount(); ++R)
        if (RowEnabled(RealRowIndex(R))) {
          SetRowEx(R);
          break;
        }
    }
  }
}

// ---------------------------------------------------------------- characters

void TZurEvoderOzod::KeyPress(char16_t& Key)
{
  // Every early exit fires OnKeyPress itself; the framework's key press
  // fires it on the way through, so the handler sees each character once.
  auto Fire = [&] {
    if (OnKeyPress)
      OnKeyPress(this, Key);
  };
  const bool Editing = Options() & EditingOption;
  if (Key == 27) {
    if (Editing && (FEditing || EditMode))
      RestoreCache();
    Fire();
    return;
  }
  const int32_t C = RemapCol(Col()), R = Row();
  if (Key == 13 && !EditMode && !FNavigation->AdvanceOnEnter() && !IsEditable(C, R)) {
    Fire();
    Key = 0;
    return;
  }
  if (Key == 13 && RowCount() == FFixedRowsMin && FNavigation->AdvanceOnEnter()) {
    Fire();
    if (FNavigation->AdvanceInsert()) {
      SetRowCount(RowCount() + 1);
      ClearRows(RowCount() - 1, 1);
    }
    Key = 0;
    return;
  }
  if (Key == 13 && (!Focused() || HasStaticEdit(C, R))) {
    const bool WasEditing = EditorMode() || EditMode;
    if (!Focused() && CanFocus())
      SetFocus();
    if (WasEditing)
      HideInplaceEdit();
    const int32_t OldCol = Col();
    AdvanceEdit(Col(), R, false, true, !(FKeyShift & ssShift), false, WasEditing);
    if (FNavigation->AdvanceOnEnter() && !FNavigation->AdvanceAutoEdit() &&
        (FNavigation->AdvanceOnEnterLoop() || Col() != OldCol)) {
      Fire();
      Key = 0;
      return;
    }
    if (HasStaticEdit(C, R)) {
      Fire();
      if (FNavigation->AdvanceOnEnter())
        ShowInplaceEdit();
      Key = 0;
      return;
    }
    // Return ended an edit, or the step opened the next one: the
    // framework's Return would open or close the editor once more.
    if (WasEditing || EditorMode()) {
      Fire();
      Key = 0;
      return;
    }
  }
  if (!Editing && FNavigation->AutoGotoWhenSorted() && (Key >= 32 || Key == 8)) {
    if (FNavigation->AutoGotoIncremental()) {
      if (Key == 8)
        FSearchInc.chop(1);
      else
        FSearchInc += QChar(Key);
      FSearchTics = 0;
    } else
      FSearchInc = Key == 8 ? String() : String(QChar(Key));
    const int32_t Found = FSearchInc.isEmpty() ? -1 : Search(AnsiUpperCase(FSearchInc));
    if (Found < 0)
      FSearchInc.clear();
    else
      SetRowEx(Found);
  }
  TBaseGrid::KeyPress(Key);
}
