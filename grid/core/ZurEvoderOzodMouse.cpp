// The left mouse button on the grid: what a press decides (WMLButtonDown,
// then MouseDown from the base grid's own handling) and what the release
// finishes (WMLButtonUp, then MouseUp), with the header click that sorts.
// Coordinates are client pixels; columns are display columns unless a name
// says real (RC), as cell attributes are kept by real column.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"

#include "grid/core/CellGraphic.h"
#include "grid/core/CellNode.h"
#include "grid/base/ControlList.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "platform/RectHit.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/DropList.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridEditBtn.h"
#include "platform/ConnectGuarded.h"
#include "platform/Forms.h"
#include "platform/Menus.h"

#include <QMenu>
#include <QScopeGuard>

#include <cmath>
#include <memory>

namespace {

bool SameRect(const TGridRect& A, const TGridRect& B)
{
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

} // namespace

// ---------------------------------------------------------------- press

bool TZurEvoderOzod::NodeClick(int32_t ACol, int32_t RCol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift)
{
  const bool OnGlyph = RCol == FCellNode->NodeColumn() && IsNode(ARow) && InNodeRect(ARow, X);
  // The glyph of a header node opens or shuts every node at once; the
  // press goes on as any other.
  if (OnGlyph && ARow < FixedRows()) {
    if (FMouseActions->NodeAllExpandContract())
      if (TCellGraphic* G = GetCellGraphic(RCol, ARow)) {
        if (G->CellBoolean())
          ExpandAll();
        else
          ContractAll();
        G->SetCellBoolean(!G->CellBoolean());
      }
    return false;
  }
  if (OnGlyph) {
    HideInplaceEdit();
    if (OnMouseDown)
      OnMouseDown(this, mbLeft, Shift, X, Y);
    DoClickCell(ARow, ACol);
    const int32_t Real = RemapRowInv(ARow);
    const bool Contracted = GetNodeState(ARow);
    bool Allow = true;
    if (Contracted && OnBeforeExpandNode)
      OnBeforeExpandNode(this, ARow, Real, Allow);
    if (!Contracted && OnBeforeContractNode)
      OnBeforeContractNode(this, ARow, Real, Allow);
    if (Allow) {
      if (Contracted) {
        ExpandNode(Real);
        if (OnExpandNode)
          OnExpandNode(this, ARow, Real);
      } else {
        ContractNode(Real);
        if (OnContractNode)
          OnContractNode(this, ARow, Real);
      }
    }
    if (FMouseActions->MoveRowOnNodeClick())
      SetRow(ARow);
    return true;
  }
  return false;
}

bool TZurEvoderOzod::NodeColumnPress(int32_t ACol, int32_t RCol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift)
{
  // Away from a glyph the node column of a node grid only reports the
  // press: no selection, no row picked up.
  if (ACol == 0 && ARow >= FixedRows() && FNodes->NodeCount() > 0 && !FMouseActions->RowSelect() &&
      !(Options() & GridOptionBit(goRowSizing)) && !HasButton(RCol, ARow) && !HasRating(RCol, ARow)) {
    if (OnMouseDown)
      OnMouseDown(this, mbLeft, Shift, X, Y);
    DoClickCell(ARow, ACol);
    return true;
  }
  return false;
}

bool TZurEvoderOzod::ExpandPress(int32_t ACol, int32_t RCol, int32_t ARow, int32_t X, int32_t Y)
{
  // An expand button is pushed here and works on its release, over it.
  if (HasExpand(RCol, ARow)) {
    HideInplaceEdit();
    if (!IsFixed(ACol, ARow)) {
      FForceSel = true;
      SelectCell(ACol, ARow);
      FForceSel = false;
    }
    if (PointInRect(ExpandRect(RCol, ARow), X, Y)) {
      PushButton(ACol, ARow, true);
      FPushedCellButton = TPoint{ACol, ARow};
      DoClickCell(ARow, ACol);
      SetMouseCapture(true);
      return true;
    }
  }
  return false;
}

void TZurEvoderOzod::BaseLButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  FBaseHandled = true;
  TBaseGrid::WMLButtonDown(Shift, X, Y);
}

void TZurEvoderOzod::StartSelectionResize(TShiftState Shift, int32_t X, int32_t Y, bool OnHandle)
{
  // Only a press on the handle itself selects; one where the mouse marked
  // the handle leaves the grid's state alone.
  if (OnHandle)
    SetGridState(gsSelecting);
  const TGridRect S = Selection();
  FDropSelection = S;
  CopySelectionToClipboard();
  FMouseResize = true;
  if (!(Options() & EditingOption) && !(OnHandle && FMouseActions->RangeSelectAndEdit()))
    BaseLButtonDown(Shift, X, Y);
  SetSelection(S);
  MouseMove(0, X, Y);
}

void TZurEvoderOzod::WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  FDoOnClick = FMouseDownMove = FMouseKeepDown = true;
  FSpinUpClick = FSpinDnClick = FAnchorClick = false;
  FBaseHandled = false;
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  // Direct editing moves the focus only on a form that is no MDI child,
  // frame or stay-on-top window.
  bool PlainForm = true;
  if (const auto* F = dynamic_cast<const TForm*>(ParentForm()))
    PlainForm = F->FormStyle() == fsNormal;

  FOrigSelection = Selection();
  if (FMouseActions->DisjunctRowSelect()) {
    const int32_t Top = FOrigSelection.Top;
    if (Top >= 0 && Top < RowCount() && !RowSelect(Top))
      FOrigSelection = TGridRect{-1, -1, -1, -1};
  }

  // The handle at the bottom right of the selection drags its size.
  if (SelectionResizer() && SelectionRectangle() && ACol != -1 && ARow != -1) {
    const TGridRect S = Selection();
    TRect H = CellRect(S.Right, S.Bottom);
    const auto Grip = static_cast<int32_t>(std::lround(6 * FDPIScale));
    H.Top = H.Bottom - Grip;
    // Cell rectangles are logical also in a mirrored grid, whose view shows
    // this square at the bottom left.
    H.Left = H.Right - Grip;
    if (PointInRect(H, X, Y)) {
      StartSelectionResize(Shift, X, Y, true);
      return;
    }
  }

  if (FMouse->TouchScrollPress(ACol, ARow, X, Y, Shift))
    return;

  if ((Options() & EditingOption) && FMouseActions->RangeSelectAndEdit()) {
    // Half open: the selection's last column and row count as outside.
    const TGridRect S = Selection();
    if (!(ACol >= S.Left && ACol < S.Right && ARow >= S.Top && ARow < S.Bottom))
      SetOptions(Options() & ~EditingOption);
  }
  FSearchInc.clear();
  FMouse->ForgetMoveTarget();
  FSelectionClick = false;
  FPushedCellButton = TPoint{-1, -1};
  const int32_t OldLeft = LeftCol(), OldTop = TopRow();
  FOldKeepLeftCol = OldLeft;
  FOldTopRow = OldTop;

  bool Allow = true;
  if (OnCanClickCell)
    OnCanClickCell(this, ARow, ACol, Allow);
  if (!Allow)
    return;
  if (FCellSelectorMode) {
    CellSelect(ACol, ARow);
    return;
  }
  // The mouse marked the handle where the press above did not find it:
  // left of a drop-down button shown in the cell.
  if (FMouse->MouseSelectMode() == msResize) {
    StartSelectionResize(Shift, X, Y, false);
    return;
  }
  if (FMouseActions->DisjunctCellSelect() && !(Shift & ssCtrl) && ACol >= 0 && ARow >= 0 && !IsFixed(ACol, ARow)) {
    FSelectedCells.clear();
    Invalidate();
  }

  // The cell whose border a sizing would move, as the mouse code keeps it.
  if (ARow == 0)
    MouseToCell(X - 5, Y, FColclicked, FRowclicked);
  else if (ACol == 0)
    MouseToCell(X, Y - 4, FColclicked, FRowclicked);
  else
    MouseToCell(X - 5, Y - 4, FColclicked, FRowclicked);
  if (FColclicked >= 0 && FRowclicked >= 0) {
    FColclickedsize = ColWidths(FColclicked);
    FRowclickedsize = RowHeights(FRowclicked);
  }
  Clickposx = X;
  Clickposy = Y;
  const bool FixedClick = (ARow < FixedRows() || ACol < FixedCols()) && ACol >= 0 && ARow >= 0;

  if (ACol == -1 || ARow == -1) {
    HideInplaceEdit();
    if (!FFixedRowAlways)
      BaseLButtonDown(Shift, X, Y);
    return;
  }

  // From here on the cell is the base cell of its merged area; the pressed
  // cell is the one under the mouse.
  const int32_t PressedCol = ACol, PressedRow = ARow;
  {
    const TPoint B = BaseCell(RealColIndex(ACol), ARow);
    ACol = DisplColIndex(B.X);
    ARow = B.Y;
  }
  const TRect CellR = CellRect(ACol, ARow);
  if (FMouseActions->CaretPositioning())
    LButFlg = true;
  if (FMouse->FixedSizingPress(ACol, ARow, X, Y))
    return;

  const bool FixedCell = IsFixed(ACol, ARow);
  if (FixedClick || FixedCell)
    HideInplaceEdit();
  const bool CustomFixed = FixedCell && !FixedClick;
  if ((ARow < FixedRows() || ACol < FixedCols() || CustomFixed) && FFixedAsButtons &&
      (Options() & GridOptionBit(goFixedVertLine)) && (Options() & GridOptionBit(goFixedHorzLine)) &&
      !(IsNode(ARow) && InNodeRect(ARow, X))) {
    FPushedFixedCell = CellR;
    FPushedCellButton = TPoint{ACol, ARow};
    FFixedCellPushed = true;
    RepaintCell(ACol, ARow);
  }

  const int32_t RC = RemapCol(ACol);
  // A cell can hold several of these at once (a node glyph beside a radio
  // group or a rating, a cell button beside an expand button): the first
  // one in this order takes the press.
  const bool Designing = ComponentState() & csDesigning;
  if (!Designing && FControlLook->SpinButtonsAlwaysVisible() && HasSpinEdit(RC, ARow, edNone) && X > CellR.Right - 18) {
    if (Y > CellR.Top + (CellR.Bottom - CellR.Top) / 2)
      FSpinDnClick = true;
    else
      FSpinUpClick = true;
  }
  if (NodeClick(ACol, RC, ARow, X, Y, Shift))
    return;
  if (!Designing && IsRadio(RC, ARow) && (IsEditable(RC, ARow) || FControlLook->RadioAlwaysActive())) {
    HideInplaceEdit();
    HandleRadioClick(RC, ARow, X - CellR.Left, Y - CellR.Top);
    if (CanFocus())
      SetFocus();
    return;
  }
  if (NodeColumnPress(ACol, RC, ARow, X, Y, Shift))
    return;
  // A press on the selection that may drag it out keeps the selection, the
  // rows of a disjunct selection too: only a release without a drag makes
  // the pressed cell the selection.
  if (SelectionDragPress(ACol, ARow, CellR, X, Y, Shift))
    return;

  // A rating takes half a point per 9 pixels from the cell's left edge.
  if (HasRating(RC, ARow) && IsEditable(RC, ARow)) {
    HideInplaceEdit();
    double NewRate = std::trunc((X - CellR.Left) / 9.0) / 2;
    if (DoRatingChange(RC, ARow, NewRate)) {
      SetFloats(RC, ARow, NewRate);
      RepaintCell(ACol, ARow);
    }
    return;
  }

  if (HasButton(RC, ARow)) {
    HideInplaceEdit();
    if (!FixedCell) {
      FForceSel = true;
      SelectCell(ACol, ARow);
      FForceSel = false;
    }
    if (PointInRect(ButtonRect(ACol, ARow), X, Y)) {
      PushButton(ACol, ARow, true);
      FPushedCellButton = TPoint{ACol, ARow};
      SetMouseCapture(true);
      DoClickCell(ARow, ACol);
      return;
    }
  }
  if (ExpandPress(ACol, RC, ARow, X, Y))
    return;

  const bool ComboShown =
      ACol >= FixedCols() && ARow >= FixedRows() && FControlLook->DropDownAlwaysVisible() && HasCombo(RC, ARow, edNone);
  // Anchors and inline controls are hit-tested at the point pressed.
  const int32_t PressX = X, PressY = Y;
  // The base handling sees a merged cell's press inside its base cell.
  if (IsMergedCell(RC, ARow) && !FixedCell && !OnMouseDown && !ComboShown) {
    X = CellR.Left + 2;
    Y = CellR.Top + 2;
  }
  if (ACol >= ColCount() || ARow >= RowCount() || ACol < 0 || ARow < 0) {
    BaseLButtonDown(Shift, X, Y);
    return;
  }

  const TRect SizeRef = FColclicked >= 0 && FRowclicked >= 0 ? CellRect(FColclicked, FRowclicked) : TRect{};
  Clickposdx = Clickposx - SizeRef.Right;
  Clickposdy = Clickposy - SizeRef.Bottom;
  // A click inside the grid brings a parked selection back.
  FSelHidden = false;

  if (DisjunctPress(ACol, ARow, Shift, false))
    return;
  if (PressOnUrl(ACol, ARow, RC, CellR, PressX, PressY))
    return;
  if (DisjunctPress(ACol, ARow, Shift, true))
    return;
  HeaderPress(ACol, ARow, Shift);
  FMouse->NoteMoveCell(ACol, ARow, CellR, X, Y);

  bool CanEdit = (Options() & EditingOption) || FMouseActions->RangeSelectAndEdit() || FEditDisable;
  GetCellReadOnly(RC, ARow, CanEdit);
  if (PressOnCheckBox(ACol, ARow, RC, X, Y, Shift, CanEdit))
    return;
  if (ShownEditButtonPress(ACol, ARow, RC, CellR, X, Y))
    return;

  const bool MayEdit = CanEdit || (FMouseActions->EditOnDblClickOnly() && ComboShown);
  if (ACol >= FixedCols() && ARow >= FixedRows() && MayEdit &&
      ((FMouseActions->DirectEdit() && PlainForm) || (FControlLook->DropDownAlwaysVisible() && ComboShown)))
    DirectEditFocus(ACol, ARow, ComboShown);

  const TGridRect One{ACol, ARow, ACol, ARow};
  const bool ClickedInSel = PointInRect(CellR, X, Y) && SameRect(Selection(), One);
  bool StartSelecting = false;
  if (!ClickedInSel && FMouseActions->RangeSelectAndEdit() && !FixedCell && !CanEdit) {
    StartSelecting = true;
    SetOptions(Options() & ~EditingOption);
  }

  if (CustomFixed) {
    DoClickCell(ARow, ACol);
    return;
  }

  // The base grid's own handling: the cell becomes current (a range grows
  // with Shift), or a sizing or move starts in the fixed cells.
  const bool EdgeCell = ARow == TopRow() + VisibleRowCount() || ACol == LeftCol() + VisibleColCount() ||
                        (ACol == LeftCol() && FixedCols() < LeftCol());
  const bool Hold = (Options() & RowSelectOption) && FNavigation->KeepHorizScroll();
  if (Hold)
    BeginUpdate();
  {
    const auto Release = qScopeGuard([&] {
      if (Hold) {
        SetLeftCol(OldLeft);
        EndUpdate();
      }
    });
    if (!FSelHidden) {
      const bool AlwaysEdit = FNavigation->AlwaysEdit();
      FNavigation->SetAlwaysEdit(false);
      const auto Restore = qScopeGuard([&] { FNavigation->SetAlwaysEdit(AlwaysEdit); });
      BaseLButtonDown(Shift, X, Y);
    }
    if (GridState() == gsSelecting && EdgeCell && FMouseActions->NoAutoRangeScroll())
      SetGridState(gsNormal);
    if (TopRow() != OldTop && FMouseActions->NoScrollOnPartialRow()) {
      SetTopRow(OldTop + FMouseActions->PartialScrollDelta());
      WMLButtonUp(0, 0, 0);
    }
    if (LeftCol() != OldLeft && FMouseActions->NoScrollOnPartialCol()) {
      SetLeftCol(OldLeft + FMouseActions->PartialScrollDelta());
      WMLButtonUp(0, 0, 0);
    }
  }

  // A press on a header column's border is a sizing, not a click.
  const bool OnBorder =
      (X - CellR.Left < 4 || CellR.Right - X < 4) && (Options() & GridOptionBit(goColSizing)) && ARow < FixedRows();
  if (!OnBorder)
    DoClickCell(ARow, ACol);
  if (OnCellValidate) {
    FEntered = false;
    InitValidate(Col(), Row());
  }

  if (IsMergedCell(RC, ARow) && !FixedCell && (ClickedInSel || FMouseActions->DirectEdit()) && CanEdit)
    ShowInplaceEdit();

  if (MayEdit && (FMouseActions->DirectEdit() || (FControlLook->DropDownAlwaysVisible() && CanEdit && ComboShown)))
    DirectEditShow(PressedCol, PressedRow, ACol, ARow, X, ComboShown);

  if (StartSelecting)
    SetGridState(gsSelecting);
}

bool TZurEvoderOzod::DisjunctPress(int32_t ACol, int32_t ARow, TShiftState Shift, bool SecondPass)
{
  TMouseActions* M = FMouseActions.get();
  const bool ColumnFits = SecondPass ? ACol != 0 : ACol >= FixedCols();
  if (M->DisjunctRowSelect() && ARow >= FixedRows() && (ColumnFits || (!M->HotmailRowSelect() && !M->RowSelect()))) {
    if (Shift & ssShift) {
      const TGridRect Prev = Selection();
      BaseLButtonDown(Shift, Clickposx, Clickposy);
      SetSelection(TGridRect{std::min(ACol, Prev.Left), std::min(ARow, Prev.Top), std::max(ACol, Prev.Left),
                             std::max(ARow, Prev.Top)});
      return true;
    }
    if ((Shift & ssCtrl) || M->DisjunctRowSelectNoCtrl()) {
      if (RowSelect(M->RowSelectPersistent() ? RemapRowInv(ARow) : ARow))
        FDeselectState = true;
    } else {
      FMouseDown = true;
      if (!(Shift & ssAlt))
        ClearRowSelectInt();
    }
  }
  if (M->DisjunctColSelect() && ACol >= FixedCols()) {
    if ((Shift & ssCtrl) || M->DisjunctColSelectNoCtrl()) {
      if (ColSelect(ACol))
        FDeselectState = true;
    } else {
      FMouseDown = true;
      ClearColSelect();
    }
  }
  return false;
}

void TZurEvoderOzod::HeaderPress(int32_t ACol, int32_t ARow, TShiftState Shift)
{
  TMouseActions* M = FMouseActions.get();
  const TMouseSelectMode Mode = FMouse->MouseSelectMode();
  const TGridRect Old = Selection();
  const bool Corner = ACol < FixedCols() && ARow < FixedRows() && M->AllSelect() &&
                      ((Options() & GridOptionBit(goRangeSelect)) || M->DisjunctRowSelect()) && Mode == msAll;
  const bool RowHeader = ACol < FixedCols() && ARow >= FixedRows() && M->RowSelect() && Mode == msRow;
  const bool ColHeader = ACol >= FixedCols() && ARow < FixedRows() && M->ColSelect() &&
                         (Options() & GridOptionBit(goRangeSelect)) && Mode == msColumn;
  if (Corner) {
    if (CanFocus())
      SetFocus();
    // An exporter watching the grid sees the whole grid picked.
    ExportNotification(esExportStart, -1);
    ExportNotification(esExportNewRow, RowCount() - 1);
    ExportNotification(esExportFail, -1);
    HideSelection();
    TGridRect R{FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1};
    UpdateSelectionRect(R);
    FMouse->SetSelectionKeepView(R);
    if (M->DisjunctRowSelect())
      for (int32_t I = FixedRows(); I <= RowCount() - 1 - FFixedFooters; ++I)
        SetRowSelect(I, true);
    FSelHidden = false;
    DoExit();
  } else if (RowHeader) {
    if (EditorMode() && CanFocus())
      SetFocus();
    if (M->DisjunctRowSelect() && (Shift & ssCtrl)) {
      SetRowSelect(ARow, !RowSelect(ARow));
    } else {
      if (M->DisjunctRowSelect())
        ClearRowSelectInt();
      HideSelection();
      if (M->DisjunctCellSelect())
        FSelectedCells.clear();
      if (Shift & ssShift) {
        FMouse->SetSelectionKeepView(
            TGridRect{FixedCols(), std::min(ARow, Old.Top), ColCount() - 1, std::max(ARow, Old.Top)});
      } else {
        bool Allow = true;
        if (Row() != ARow && OnRowChanging)
          OnRowChanging(this, Old.Top, ARow, Allow);
        if (Allow) {
          FMouse->SetSelectionKeepView(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
          if (M->DisjunctRowSelect())
            SelectToRowSelect(false);
        }
      }
      FSelHidden = false;
      DoExit();
      FMouse->StartHeaderSelect(ARow);
    }
    if (FRowIndicator && !FRowIndicator->Empty())
      RepaintCol(0);
  } else if (ColHeader) {
    if (CanFocus())
      SetFocus();
    HideSelection();
    if (M->DisjunctCellSelect())
      FSelectedCells.clear();
    FMouse->HeaderSelectPress(ACol, ARow, Shift);
    FSelHidden = false;
    DoExit();
  }
  if ((Corner || RowHeader || ColHeader) && ActiveCellShow())
    UpdateActiveCells(Old.Left, Old.Top, Col(), Row());
}

bool TZurEvoderOzod::PressOnCheckBox(int32_t ACol, int32_t ARow, int32_t RC, int32_t X, int32_t Y, TShiftState Shift,
                                     bool CanEdit)
{
  const bool IsRB = HasRadioButton(RC, ARow);
  const bool AlwaysActive = IsRB ? FControlLook->RadioAlwaysActive() : FControlLook->CheckAlwaysActive();
  const bool Hotmail = ACol == 0 && FMouseActions->HotmailRowSelect();
  if (!(ACol < ColCount() && ARow < RowCount() && (CanEdit || AlwaysActive || Hotmail) &&
        (HasCheckBox(RC, ARow) || IsRB) && IsInCheckBox(RC, ARow, X, Y)))
    return false;

  const bool Hold = (Options() & RowSelectOption) && FNavigation->KeepHorizScroll();
  if (Hold)
    BeginUpdate();
  const auto Release = qScopeGuard([&] {
    if (Hold) {
      SetLeftCol(FOldKeepLeftCol);
      EndUpdate();
    }
  });
  if (FEditDisable) {
    SetOptions(Options() | EditingOption);
    FEditDisable = false;
  }
  HideInplaceEdit();
  if (CanFocus())
    SetFocus();
  const int32_t RR = RealRowIndex(ARow);
  bool Toggled = true;
  if (IsRB) {
    ToggleRadioButton(RC, ARow, true);
    if (OnRadioButtonClick)
      OnRadioButtonClick(this, RC, ARow);
  } else {
    Toggled = ToggleCheck(RC, ARow, true);
  }

  if (Toggled) {
    if (FShowModified->Enabled()) {
      SetRowModified(RR, true);
      RepaintCell(0, ARow);
    }
    if (Hotmail) {
      SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
      // A row check box is the row's selection and has toggled it already;
      // any other check box in column 0 leaves the row to the press.
      const TCellGraphic* G = GetCellGraphic(RC, ARow);
      if (!G || G->CellType() != ctRowCheckBox)
        SetRowSelect(RR, !RowSelect(RR));
      if (RR != ARow)
        RepaintCell(0, ARow);
      // The selection stays parked while the row it stood on is unmarked.
      if (Row() == ARow && !RowSelect(RR) && !(Shift & ssCtrl))
        HideSelection();
    }
    bool State = false;
    GetCheckBoxState(RC, RR, State);
    if (!FNavigation->AlwaysEdit() && ARow >= FixedRows() && ACol >= FixedCols())
      MoveColRow(ACol, ARow, true, true);
    DoCheckBoxClick(ACol, ARow, State);
    if (FHideFocusRect)
      RepaintCell(ACol, ARow);
    if (ARow < FixedRows() && FMouseActions->CheckAllCheck()) {
      if (FMouseActions->HotmailRowSelect()) {
        for (int32_t R = FixedRows(); R < RowCount(); ++R)
          SetRowSelect(RealRowIndex(R), State);
      } else {
        const int32_t Column = RealColIndex(ACol);
        for (int32_t R = FixedRows(); R < RowCount(); ++R) {
          const TCellGraphic* G = GetCellGraphic(Column, R);
          const int32_t Target = G && G->CellType() == ctDataCheckBox ? R : RealRowIndex(R);
          if (!IsSuppressedRow(Target))
            SetCheckBoxState(Column, Target, State);
        }
        DoCheckBoxChange(RC, ARow, State);
      }
      Invalidate();
    }
  }
  if (OnMouseDown)
    OnMouseDown(this, mbLeft, Shift, X, Y);
  Click();
  return true;
}

bool TZurEvoderOzod::ShownEditButtonPress(int32_t ACol, int32_t ARow, int32_t RC, const TRect& CellR, int32_t X,
                                          int32_t Y)
{
  if (ACol < FixedCols() || ARow < FixedRows() || !FControlLook->DropDownAlwaysVisible() ||
      !HasEditBtn(RC, ARow, edNone))
    return false;
  const TRect Button{CellR.Right - FControlLook->DropDownButtonWidth() - 2, CellR.Top, CellR.Right - 2, CellR.Bottom};
  if (!PointInRect(Button, X, Y))
    return false;
  HideInplaceEdit();
  SelectCell(ACol, ARow);
  FocusCell(ACol, ARow);
  ShowInplaceEdit();
  if (!OnEllipsClick)
    return false;
  String S = GetCellEx(RC, ARow);
  OnEllipsClick(this, ACol, ARow, S);
  // The value goes into the editor that is up; with none up, or with the
  // editor holding it already, into the cell.
  TGridEditBtn* E = EditBtn();
  if (EditMode && E && E->Visible() && S != E->Text())
    E->SetText(S);
  else
    SetCellEx(RC, ARow, S);
  if (CanFocus())
    SetFocus();
  ShowInplaceEdit();
  return true;
}

void TZurEvoderOzod::DirectEditFocus(int32_t ACol, int32_t ARow, bool ComboShown)
{
  if (FMouseActions->EditOnDblClickOnly() && ComboShown)
    FEditActive = false;
  bool CanSelect = true;
  if (OnSelectCell)
    OnSelectCell(this, ACol, ARow, CanSelect);
  if (CanSelect) {
    bool Allow = true;
    if (OnCellChanging)
      OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
    if (Row() != ARow && OnRowChanging)
      OnRowChanging(this, Row(), ARow, Allow);
    if (Col() != ACol && OnColChanging)
      OnColChanging(this, Col(), ACol, Allow);
    if (Allow) {
      HideInplaceEdit();
      FocusCell(ACol, ARow);
      if (ActiveRowShow())
        Invalidate();
    }
  }
  if (CanFocus())
    SetFocus();
}

void TZurEvoderOzod::DirectEditShow(int32_t PressedCol, int32_t PressedRow, int32_t ACol, int32_t ARow, int32_t X,
                                    bool ComboShown)
{
  const TRect R = CellRect(ACol, ARow);
  if (X - R.Left < 4 || R.Right - X < 4)
    return;
  if (ACol < FixedCols() || ARow < FixedRows() || HasStaticEdit(RemapCol(ACol), ARow))
    return;
  if (FMouseActions->EditOnDblClickOnly() && ComboShown && !(Options() & EditingOption)) {
    SetOptions(Options() | EditingOption);
    if (CanFocus())
      SetFocus();
  }
  bool Allow = true;
  if (Col() != ACol && OnColChanging)
    OnColChanging(this, Col(), ACol, Allow);
  if (Row() != ARow && OnRowChanging)
    OnRowChanging(this, Row(), ARow, Allow);
  if ((Col() != ACol || Row() != ARow) && OnCellChanging)
    OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
  if (!Allow)
    return;
  const bool PressedIsBase = IsBaseCell(RemapCol(PressedCol), PressedRow);
  const int32_t C = PressedIsBase ? PressedCol : ACol, Rw = PressedIsBase ? PressedRow : ARow;
  SetSelection(TGridRect{C, Rw, C, Rw});
  InitValidate(C, Rw);
  ShowEditor();
}

// ---------------------------------------------------------------- MouseDown

bool TZurEvoderOzod::FixedEditGesture(TMouseButton Button, int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  TMouseActions* M = FMouseActions.get();
  TRect Inner = CellRect(ACol, ARow);
  Inner = TRect{Inner.Left + 4, Inner.Top + 4, Inner.Right - 4, Inner.Bottom - 4};
  auto Open = [&](bool SizingOption) {
    if (!SizingOption || PointInRect(Inner, X, Y))
      StartFixedEdit(ACol, ARow, false);
    return true;
  };
  if ((M->FixedRowsEdit() == fceLeftClick && Button == mbLeft) ||
      (M->FixedRowsEdit() == fceRightClick && Button == mbRight && ARow < FFixedRowsMin))
    return Open(Options() & GridOptionBit(goColSizing));
  if ((M->FixedColsEdit() == fceLeftClick && Button == mbLeft) ||
      (M->FixedColsEdit() == fceRightClick && Button == mbRight && ACol < FixedCols()))
    return Open(Options() & GridOptionBit(goRowSizing));
  return false;
}

void TZurEvoderOzod::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // Any press ends panning; the middle button starts it.
  if (FMouse->Panning()) {
    FMouse->StopPanning();
    if (Button == mbMiddle)
      return;
  } else if (Button == mbMiddle && FIntelliPan != ipNone && FixedRows() < RowCount() &&
             !(ComponentState() & csDesigning)) {
    FMouse->StartPanning(X, Y);
    return;
  }
  FFltrPopPressCol = -1;
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  FMouseDownPt = TPoint{ACol, ARow};

  if (FMouseActions->RangeSelectAndEdit() && Button == mbLeft && !FMouseActions->EditOnDblClickOnly()) {
    const bool Current = ACol == Col() && ARow == Row();
    if (Current && !(Options() & EditingOption) && IsEditable(RemapCol(ACol), ARow)) {
      SetOptions(Options() | EditingOption);
      TBaseGrid::MouseDown(Button, Shift, X, Y);
      ShowInplaceEdit();
      return;
    }
    if (!Current && (Options() & EditingOption) && (Shift & ssShift)) {
      SetOptions(Options() & ~EditingOption);
      TBaseGrid::MouseDown(Button, Shift, X, Y);
      return;
    }
  }

  if (FixedDropDownPress(ACol, ARow, X))
    return;

  const bool CurrentOutside = Col() >= ColCount() || (Row() >= RowCount() && ACol >= 0 && ARow >= 0);
  if (CurrentOutside && (Button == mbLeft || FMouseActions->SelectOnRightClick())) {
    bool Allow = true;
    DoCellChanging(ACol, ARow, Allow);
    if (Allow)
      FocusCell(ACol, ARow);
  }

  FEditStart = true;
  {
    const auto Done = qScopeGuard([this] { FEditStart = false; });
    TBaseGrid::MouseDown(Button, Shift, X, Y);
  }
  if ((Shift & ssShift) && SelectionRectangle())
    InvalidateGridRect(Selection());

  if (ACol >= 0 && ARow >= 0 && (ACol < FixedCols() || ARow < FFixedRowsMin) && HasFilterEdit(RemapCol(ACol), ARow)) {
    // The corner square is the type menu's (opened by the release); the
    // rest of the cell, past the type picture, edits the condition.
    if (InFilterTypeSquare(ACol, ARow, X, Y))
      FFltrPopPressCol = ACol;
    const TRect C = CellRect(ACol, ARow);
    if (PointInRect(TRect{C.Left + 4 + 18, C.Top + 4, C.Right - 4, C.Bottom - 4}, X, Y))
      StartFixedEdit(ACol, ARow, true);
    return;
  }
  if (ACol >= 0 && ARow >= 0 && (ACol < FixedCols() || ARow < FFixedRowsMin) &&
      FixedEditGesture(Button, ACol, ARow, X, Y))
    return;

  if (TComponent* Other = FSyncGrid->Grid()) {
    auto* Z = dynamic_cast<TZurEvoderOzod*>(Other);
    auto* S = dynamic_cast<TStringGrid*>(Other);
    const TNotifyEvent Click = Z ? Z->OnClick : TNotifyEvent();
    if (Z)
      Z->OnClick = nullptr;
    const auto Restore = qScopeGuard([&] {
      if (Z)
        Z->OnClick = Click;
    });
    if (S && FSyncGrid->SelectionColumn() && FUpdateCount == 0)
      S->SetCol(Col());
    if (S && FSyncGrid->SelectionRow())
      S->SetRow(Row());
  }
}

bool TZurEvoderOzod::FixedDropDownPress(int32_t ACol, int32_t ARow, int32_t X)
{
  if (ACol == -1 || ARow == -1)
    return false;
  const TRect R = CellRect(ACol, ARow);
  const int32_t Margin = (Options() & GridOptionBit(goColSizing)) ? 2 : 0;
  const bool Hover = HoverFixedCell(ACol, ARow);
  if (R.Right - 16 < X && X < R.Right - Margin && Hover && FControlLook->FixedDropDownButton()) {
    FDropDownDown = true;
    bool Keep = false;
    if (CanShowFixedDropDown(ACol) && (FFixedDropDownMenu || OnFixedDropDownClick)) {
      FNoMouseLeave = true;
      TPopupMenu* Menu = FFixedDropDownMenu;
      if (Menu)
        Menu->SetTag(ACol);
      if (OnFixedDropDownClick)
        OnFixedDropDownClick(this, ACol, ARow, Menu, Keep);
      if (Menu) {
        FMouseDownMove = false;
        FHoverFixedX = ACol;
        FHoverFixedY = ARow;
        RepaintCell(ACol, ARow);
        const TPoint At = ClientToScreen(TPoint{R.Right - 16, R.Bottom});
        Menu->Popup(At.X, At.Y);
        // The menu runs on its own: the header keeps its pressed look until
        // the menu goes.
        const auto Unhover = [this, ACol, ARow] {
          FHoverFixedX = -1;
          FHoverFixedY = -1;
          RepaintCell(ACol, ARow);
        };
        if (QMenu* Open = Menu->Handle()) {
          // The menu's grab takes the pointer from the grid, and the leave
          // it brings may come in after this press ends: the header keeps
          // its look through it, until the menu goes.
          auto Once = std::make_shared<QMetaObject::Connection>();
          *Once = ConnectGuarded(Open, &QMenu::aboutToHide, Handle(), [this, Once, Unhover, Keep] {
            QObject::disconnect(*Once);
            FNoMouseLeave = Keep;
            Unhover();
          });
          return true;
        }
        Unhover();
      }
      FNoMouseLeave = Keep;
      return true;
    }
  }
  if (Hover && FControlLook->FixedGradientDownTo() != clNone && ARow == FixedRows() - 1)
    RepaintCell(ACol, ARow);
  return false;
}

// ---------------------------------------------------------------- release

void TZurEvoderOzod::WMLButtonUp(TShiftState Shift, int32_t X, int32_t Y)
{
  // A release may end a sizing or a drag that changed what the bars show.
  if (!(ComponentState() & csDesigning)) {
    UpdateVScroller();
    UpdateHScroller();
  }
  FColSizeFlg = false;
  ColMoveFlg = false;
  FMouse->EndHeaderSelect();
  FMouseDown = false;
  FMouseKeepDown = false;
  if (FAnchorClick) {
    // The anchor was followed by the press; the release has nothing more to
    // end than a pressed inline button, which is drawn up again.
    FAnchorClick = false;
    if (FCtrlDown) {
      FCtrlDown = false;
      RepaintCell(DisplColIndex(FCtrlXY.X), FCtrlXY.Y);
    }
    return;
  }
  FMouse->TouchScrollRelease(X, Y);
  FMouseDownMove = false;
  // The list-view headers show the held button; they are painted released.
  if (FLook == glListView) {
    RepaintRow(0);
    if (FixedCols() > 0)
      RepaintCol(0);
  }
  if (!(ComponentState() & csDesigning))
    FMouse->HideMoveArrows();
  FMouse->FixedSizingRelease(X, Y);
  if (FFixedCellPushed) {
    FFixedCellPushed = false;
    InvalidateRect(FPushedFixedCell);
  }
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const bool IsCell = ACol >= 0 && ARow >= 0;

  if (FPushedCellButton.X != -1)
    ReleasePushedButton(ACol, ARow, X, Y);
  if (((ComponentState() & csDesigning) || FHintShowSizing) && FScrollHintShow)
    HideScrollHint();
  const bool MoveDone = (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop) &&
                        (GridState() == gsColMoving || GridState() == gsRowMoving) && FEnhRowColMove;
  // A release over a cell button or an expand button ends here: its click
  // was the button's.
  if (IsCell && !MoveDone) {
    const int32_t RC = RemapCol(ACol);
    if (HasButton(RC, ARow) && PointInRect(ButtonRect(ACol, ARow), X, Y))
      return;
    if (HasExpand(RC, ARow) && PointInRect(ExpandRect(RC, ARow), X, Y))
      return;
  }

  const bool OnSizer =
      ARow < FixedRows() && ACol >= 0 && (Options() & GridOptionBit(goColSizing)) && Cursor() == crHSplit;
  if (OnClick && FDoOnClick && !OnSizer && (ARow < FixedRows() || ACol < FixedCols()))
    OnClick(this);
  FDoOnClick = false;
  if (GridState() == gsSelecting) {
    SetGridState(gsNormal);
    // The base release clicks for a press it handled itself.
    if (!FBaseHandled)
      Click();
  }

  // A click on the selection that did not become a drag: a row toggled
  // with Ctrl ends the release; any other goes on as a click.
  if (FSelectionClick && SelectionClickRelease(ACol, ARow, Shift, X, Y)) {
    TBaseGrid::WMLButtonUp(Shift, X, Y);
    return;
  }

  bool Deselected = false;
  if (FMouseActions->DisjunctRowSelect() && (!IsNode(ARow) || ACol != 0))
    DisjunctRelease(ACol, ARow, Shift, Deselected);
  // A click on an open group's header row takes in the rows of its group.
  if (ARow >= 0 && IsNode(ARow) && FGrouping->AutoSelectGroup() && ACol > 0 && !GetNodeState(ARow)) {
    const int32_t Span = GetNodeSpan(ARow);
    if (!FMouseActions->DisjunctRowSelect())
      SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow + Span - 1});
    else
      for (int32_t R = ARow + 1; R <= ARow + Span - 1; ++R)
        SetRowSelect(RemapRowInv(R), true);
  }
  if (FMouseActions->DisjunctColSelect()) {
    SelectToColSelect(false);
    if (ACol >= FixedCols() && ACol < ColCount() - FFixedRightCols && FDeselectState)
      SetColSelect(ACol, false);
    FDeselectState = false;
  }

  const bool MovedNow = FMouse->MoveByDragRelease(ACol, ARow);

  TBaseGrid::WMLButtonUp(Shift, X, Y);

  if ((ACol < FixedCols() || ARow < FixedRows()) && IsCell && !OnSizer && OnFixedCellClick)
    OnFixedCellClick(this, ACol, ARow);
  if (Deselected)
    FSelChange = false;
  if (GridState() == gsSelecting)
    SetGridState(gsNormal);
  if (FMouseResize) {
    if (OnSelectionResize)
      OnSelectionResize(this, FDropSelection, Selection());
    if (FNavigation->AllowSmartClipboard()) {
      FEditDisable = true;
      const auto Restore = qScopeGuard([this] { FEditDisable = false; });
      PasteSelectionFromClipboard();
    }
    FMouseResize = false;
    if (OnSelectionResized)
      OnSelectionResized(this, FDropSelection, Selection());
  }
  if (ColMoveFlg || FColSizeFlg || !IsCell)
    return;

  const int32_t RC = RemapCol(ACol);
  if (HasCheckBox(RC, ARow) && OnCheckBoxMouseUp) {
    bool State = false;
    GetCheckBoxState(RC, RealRowIndex(ARow), State);
    OnCheckBoxMouseUp(this, RC, ARow, State);
  }
  if (IsRadio(RC, ARow) && OnRadioMouseUp) {
    int32_t Index = -1;
    GetRadioIdx(RC, ARow, Index);
    OnRadioMouseUp(this, RC, ARow, Index);
  }
  if (RC < FixedCols() && ARow < FixedRows() && !FSortSettings->FixedCols())
    return;
  HeaderClickSort(ACol, ARow, X, Y, Shift, MovedNow);
}

void TZurEvoderOzod::ReleasePushedButton(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  const TPoint P = FPushedCellButton;
  const bool IsCell = ACol >= 0 && ARow >= 0;
  bool Enabled = Options() & EditingOption;
  TPoint Base{-1, -1};
  if (IsCell) {
    if (!FControlLook->NoDisabledButtonLook())
      Enabled = IsEditableInt(RemapCol(ACol), ARow);
    Base = BaseCell(RemapCol(ACol), ARow);
  }
  const bool BaseExpands = IsCell && HasExpand(Base.X, Base.Y);
  const bool PushedFixed = P.X < FixedCols() || P.Y < FixedRows();
  if (Enabled || FFixedAsButtons || FControlLook->NoDisabledButtonLook() || BaseExpands || PushedFixed) {
    if (!IsNode(P.Y))
      PushButton(P.X, P.Y, false);
    if (IsCell) {
      if (PointInRect(ButtonRect(DisplColIndex(Base.X), Base.Y), X, Y) || FFixedAsButtons || PushedFixed)
        DoButtonClick(P.X, P.Y);
      // Only a pushed cell with an expand button is toggled: a fixed cell
      // pushed as a button has no expanded height, and its row would take
      // the default height on every click.
      const int32_t RP = RemapCol(P.X);
      if (((BaseExpands && PointInRect(ExpandRect(Base.X, Base.Y), X, Y)) || (FFixedAsButtons && P.X < FixedCols()) ||
           P.Y < FixedRows()) &&
          ExpandGraphic(RP, P.Y))
        DoExpandClick(RP, P.Y, ToggleExpand(RP, P.Y));
    }
  }
  FPushedCellButton = TPoint{-1, -1};
  SetMouseCapture(false);
}

void TZurEvoderOzod::DisjunctRelease(int32_t ACol, int32_t ARow, TShiftState Shift, bool& Deselected)
{
  TMouseActions* M = FMouseActions.get();
  const TGridRect None{-1, -1, -1, -1};
  bool CanSelect = true;
  if (OnSelectCell)
    OnSelectCell(this, ACol, ARow, CanSelect);
  if (Shift & (ssCtrl | ssShift))
    FDisSelection = None;
  auto Normal = [this](int32_t C, int32_t R) { return C >= 0 && R >= 0 && !IsFixed(C, R); };
  if ((ACol != 0 || FMouseDownPt.X != 0 || !M->HotmailRowSelect()) && CanSelect &&
      (Normal(ACol, ARow) || Normal(FMouseDownPt.X, FMouseDownPt.Y))) {
    FDisSelection = None;
    FBlockCellChanging = true;
    const auto Unblock = qScopeGuard([this] { FBlockCellChanging = false; });
    SelectToRowSelect(false);
  }
  if (M->RowSelect())
    FDisSelection = None;
  if (ARow >= FixedRows() && ARow < RowCount() - FFixedFooters) {
    if (FDeselectState) {
      SetRowSelect(M->RowSelectPersistent() ? RemapRowInv(ARow) : ARow, false);
      Deselected = true;
    }
    if (M->HotmailRowSelect())
      RepaintCell(0, 0);
  }
  FDeselectState = false;
}

void TZurEvoderOzod::HeaderClickSort(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift, bool MovedNow)
{
  TSortSettings* S = FSortSettings.get();
  const int32_t RC = RemapCol(ACol);
  if (FDblClk) {
    // The release of a double click that sized a column.
    FDblClk = false;
    return;
  }
  const TRect R = CellRect(ACol, ARow);
  if (ARow < FixedRows() && (Options() & GridOptionBit(goColSizing)) &&
      (std::abs(X - R.Left) < 4 || std::abs(X - R.Right) < 4))
    return;
  int32_t PressCol = -1, PressRow = -1;
  MouseToCell(Clickposx, Clickposy, PressCol, PressRow);
  if (FControlLook->FixedDropDownButton() && CanShowFixedDropDown(RC) && X > R.Right - 16)
    return;
  // The filter button's click is the filter list's.
  if (X > R.Right - 16 && GetFilter(RC))
    return;

  bool SortRowHit = S->Row() == ARow && ARow == PressRow;
  if (!SortRowHit && ARow == PressRow && IsMergedCell(RC, ARow) && CellSpan(RC, ARow).Y >= 1) {
    const TPoint Base = BaseCell(RC, ARow);
    SortRowHit = Base.Y <= S->Row() && S->Row() <= Base.Y + CellSpan(RC, ARow).Y;
  }
  const bool Sortable =
      SortRowHit && FixedRows() > 0 && !IsInCheckBox(RC, ARow, X, Y) && S->Show() && !MovedNow && RowCount() > 2;
  bool DoSort = true;
  if (Sortable) {
    DoSort = !IsIgnoredColumn(RC);
    DoCanSort(RC, DoSort);
  }
  if (Sortable && DoSort) {
    HideInplaceEdit();
    const bool IndexKey = S->IndexSortKey() == ikShift ? (Shift & ssShift) : (Shift & ssCtrl);
    // Runs of equal values are merged anew for the new row order.
    if (S->AutoColumnMerge())
      UndoColumnMerge();
    SortByHeaderClick(RC, IndexKey);
    if (S->AutoColumnMerge())
      ApplyColumnMerge();
    if (FControlList->Count() > 0)
      CellControlsUpdate(true);
    DoClickSort(S->Column());
    return;
  }
  if (!DoSort)
    RepaintCell(ACol, S->Row());
}

// ---------------------------------------------------------------- MouseUp

// The filter button at the right of a header cell in the filter row opens
// the column's filter list; any other release closes an open list, a
// release on the button of the open column included.
void TZurEvoderOzod::FilterButtonRelease(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  const int32_t RC = ACol >= 0 ? RealColIndex(ACol) : -1;
  if (ACol >= 0 && ARow >= 0 && ARow == FilterDropDownRow() && RC != FFilterColumn && GridState() != gsColSizing) {
    const TRect R = CellRect(ACol, ARow);
    if (X > R.Right - 16 && X < R.Right - 3 && Y < R.Top + 19 && GetFilter(RC)) {
      FFilterColumn = RC;
      ShowFilterDropDownInt(ACol, ARow);
      return;
    }
  }
  for (TControl* List : {static_cast<TControl*>(FDropList), static_cast<TControl*>(FDropCheckList)})
    if (List && List->Visible()) {
      List->Hide();
      DoFilterClose(FFilterColumn);
    }
  FFilterColumn = -1;
}

void TZurEvoderOzod::DisjunctCellClick(int32_t ACol, int32_t ARow, TShiftState Shift, bool& SelChanged)
{
  const TPoint B = BaseCell(RemapCol(ACol), ARow);
  const int32_t BC = DisplColIndex(B.X), BR = B.Y;
  auto Repaint = [this] {
    for (const TGridCoord& P : FSelectedCells)
      RepaintCell(P.X, P.Y);
  };
  if (IsFixed(BC, BR)) {
    if (!(Shift & ssCtrl) && !IsFixed(ACol, ARow)) {
      FSelectedCells.clear();
      SelChanged = true;
      Invalidate();
    }
  } else {
    bool CanSelect = true;
    if (OnSelectCell)
      OnSelectCell(this, BC, BR, CanSelect);
    if (!CanSelect)
      return;
    if (Shift & ssShift) {
      FSelectedCells.push_back(TGridCoord{ACol, ARow});
    } else if (Shift & ssCtrl) {
      const int32_t I = SelectedCellIndex(BC, BR);
      if (I >= 0)
        FSelectedCells.erase(FSelectedCells.begin() + I);
      else
        FSelectedCells.push_back(TGridCoord{BC, BR});
    } else {
      Repaint();
      FSelectedCells.clear();
      FSelectedCells.push_back(TGridCoord{BC, BR});
    }
    SelChanged = true;
  }
  const TGridRect S = Selection();
  if (S.Right > S.Left || S.Bottom > S.Top) {
    for (int32_t R = S.Top; R <= S.Bottom; ++R)
      for (int32_t C = S.Left; C <= S.Right; ++C)
        if (!(C == BC && R == BR) && !IsSelected(C, R))
          FSelectedCells.push_back(TGridCoord{C, R});
    Repaint();
  }
  RepaintCell(ACol, ARow);
}

void TZurEvoderOzod::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // Being designed, a click ends on the quick configuration panel's choice.
  if (ComponentState() & csDesigning) {
    TBaseGrid::MouseUp(Button, Shift, X, Y);
    HandleDesignChoice(X, Y);
    return;
  }
  int32_t ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  bool SelChanged = false;
  if (!SameRect(Selection(), FOrigSelection))
    SelChanged = Button == mbLeft ||
                 (Button == mbRight && FMouseActions->SelectOnRightClick() && ACol >= 0 && !IsFixed(ACol, ARow));
  const TGridRect OldSel = Selection();
  if (FilterTypeRelease(ACol, ARow, X, Y))
    return;
  FilterButtonRelease(ACol, ARow, X, Y);
  FDropDownDown = false;
  // A size dragged out past the grid's edge is not taken.
  if ((GridState() == gsColSizing && X > Width()) || (GridState() == gsRowSizing && Y > Height())) {
    CancelSizing();
    return;
  }
  if (FMouseActions->DisjunctCellSelect() && Button == mbLeft && ACol >= 0 && ARow >= 0)
    DisjunctCellClick(ACol, ARow, Shift, SelChanged);
  if (SelChanged && !FBlockSelChange)
    SelectionChanged(OldSel.Left, OldSel.Top, OldSel.Right, OldSel.Bottom);
  // A right release while a column is carried leaves the carrying alone.
  if (GridState() == gsColMoving && Button == mbRight)
    return;
  TBaseGrid::MouseUp(Button, Shift, X, Y);
  // A hovered header cell with a pressed look is drawn released.
  if (ACol >= 0 && ARow >= 0 && HoverFixedCell(ACol, ARow) && FControlLook->FixedGradientDownTo() != clNone &&
      ARow == FixedRows() - 1)
    RepaintCell(ACol, ARow);
  const TGridRect Now = Selection();
  if (!SameRect(Now, OldSel))
    SelectionChanged(Now.Left, Now.Top, Now.Right, Now.Bottom);
  // The release ends a sizing by a fixed cell's edge: the pointer shows
  // what is under it now.
  WMSetCursor(X, Y);
}
