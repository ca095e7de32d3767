// The grid's focus, its update lock, its half-second timer, and the small
// operations that show, hide and finish its editors.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridCellEditors.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/EditLink.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/core/SearchPanel.h"
#include "grid/edit/RurInplaceEdit.h"
#include "grid/edit/RurRichEdit.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/Timer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QWidget>

#include <utility>

// ---------------------------------------------------------------- made and let go

void TZurEvoderOzod::InitEditing()
{
  FModifiedRows = std::make_unique<TIntList>(-1, -1);
  FMergedColumns = std::make_unique<TIntList>(0, 0);
  FMergedColumns->OnChange = [this](TObject*, int32_t, int32_t) { ApplyColumnMerge(); };
  FGridWindow = std::make_unique<TMessageWindow>(
      [this](uint32_t Msg, uintptr_t WParam, intptr_t LParam) { return GridMessage(Msg, WParam, LParam); });
}

void TZurEvoderOzod::DoneWithEditing()
{
  DoneWithCellEditors();
  if (TRurInplaceEdit* E = GetInplaceEditor())
    E->Detach();
  FGridTimer.reset();
  ThemeUnregister();
  FGridWindow.reset();
}

void TZurEvoderOzod::StartGridTimer()
{
  if (FGridTimer)
    return;
  FGridTimer = std::make_unique<TTimer>(nullptr);
  FGridTimer->SetInterval(500);
  FGridTimer->OnTimer = [this](TObject*) { WMTimer(GridTimerID); };
}

// ---------------------------------------------------------------- update locking

void TZurEvoderOzod::BeginUpdate()
{
  // Counted whether or not the grid is shown: a lock taken while shown and
  // released while hidden (or the other way round) must still balance, or
  // the grid would stay unpainted for good.
  ++FUpdateCount;
  // Only the cells stop being painted: turning the whole control's updates
  // back on would repaint its frame and scroll bars too, at every lock.
  HoldView();
}

void TZurEvoderOzod::EndUpdate()
{
  if (FUpdateCount > 0)
    --FUpdateCount;
  if ((ComponentState() & csDestroying) || FUpdateCount > 0)
    return;
  FSelChange = false;
  ReleaseView();
  // The search panel is laid out again for what the batch changed, unless
  // the user is typing in it.
  if (FSearchFooter->Visible() && FSearchPanel && FSearchPanel->HandleAllocated() && !FSearchPanel->Edit()->Focused())
    SearchChanged(nullptr);
  CellControlsUpdate(false);
}

void TZurEvoderOzod::ShowRowsInserted(int32_t ARow, int32_t Count)
{
  if (FBands->Active() || FFixedFooters > 0 || FFloatingFooter->Visible())
    return;
  TBaseGrid::ShowRowsInserted(ARow, Count);
}

void TZurEvoderOzod::StartUpdate() { ++FUpdateCount; }

// Only the count: the cells a BeginUpdate held stay held until an
// EndUpdate brings the count to 0.
void TZurEvoderOzod::ResetUpdate() { FUpdateCount = 0; }

void TZurEvoderOzod::SetLockUpdate(bool Value)
{
  if (Value)
    BeginUpdate();
  else
    EndUpdate();
}

// ---------------------------------------------------------------- the grid timer

void TZurEvoderOzod::WMTimer(uint32_t TimerID)
{
  if (TimerID != GridTimerID)
    return;
  ++FTimerTicks;
  if (FNavigation->AutoGotoIncremental() && ++FSearchTics >= 4) {
    FSearchInc.clear();
    FSearchTics = 0;
  }
  if (FHovering && !(ComponentState() & csDesigning))
    HoverToCell();
  if (FEnableBlink) {
    FGridBlink = !FGridBlink;
    BlinkCells();
  }
}

void TZurEvoderOzod::SelectionScrollTick()
{
  const int32_t OldTop = TopRow(), OldRow = Row();
  if (FMouseActions->NoAutoRangeScroll()) {
    const TPoint P = ScreenToClient(TPoint{QCursor::pos().x(), QCursor::pos().y()});
    int32_t C = -1, R = -1;
    MouseToCell(P.X, P.Y, C, R);
    if (R >= 0 && R >= TopRow() + VisibleRowCount() - 1 && CellRect(std::max(C, 0), R).Bottom > ClientHeight())
      SetGridState(gsNormal);
  }
  // A row selection that keeps its horizontal scroll stays at the column
  // the last scroll left it, whatever moved the view since.
  const bool KeepLeft = GridState() == gsSelecting && FNavigation->KeepHorizScroll() &&
                        (Options() & GridOptionBit(goRowSelect)) && LeftCol() != FOldLeftCol;
  if (KeepLeft)
    BeginUpdate();
  const auto KeepLeftEnd = qScopeGuard([&] {
    if (KeepLeft) {
      SetLeftCol(FOldLeftCol);
      EndUpdate();
    }
  });
  TBaseGrid::SelectionScrollTick();
  if (FMouseActions->NoScrollOnPartialRow()) {
    if (TopRow() != OldTop)
      SetTopRow(OldTop);
    if (Row() != OldRow && OldRow >= 0 && OldRow < RowCount())
      SetRow(OldRow);
  }
}

void TZurEvoderOzod::HoverToCell()
{
  QWidget* Client = ClientWidget();
  if (!Client || QApplication::widgetAt(QCursor::pos()) != Client)
    return;
  const QPoint P = Client->mapFromGlobal(QCursor::pos());
  if (!Client->rect().contains(P))
    return;
  int32_t C = -1, R = -1;
  MouseToCell(P.x(), P.y(), C, R);
  if (C < TBaseGrid::FixedCols() || R < TBaseGrid::FixedRows() || C >= ColCount() || R >= RowCount())
    return;
  if (CanFocus())
    SetFocus();
  SetRow(R);
  SetCol(C);
}

void TZurEvoderOzod::BlinkCells()
{
  auto Blinks = [this](int32_t C, int32_t R) {
    return GetGridCell(RemapCol(C), R).contains(QStringLiteral("<BLI"), Qt::CaseInsensitive);
  };
  const int32_t Top = TopRow(), Bottom = TopRow() + VisibleRowCount() - 1;
  // Hidden columns still hold their text: the normal cells are searched as
  // far as their count reaches past the visible ones.
  const int32_t Left = LeftCol(),
                Right = std::min(ColCount() - 1, LeftCol() + VisibleColCount() + NumHiddenColumns() - 1);
  const int32_t FixedRight = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
  for (int32_t R = Top; R <= Bottom && R < RowCount(); ++R)
    for (int32_t C = Left; C <= Right; ++C)
      if (Blinks(C, R))
        RepaintCell(C, R);
  for (int32_t R = 0; R < TBaseGrid::FixedRows(); ++R)
    for (int32_t C = Left; C <= FixedRight; ++C)
      if (Blinks(C, R))
        RepaintCell(C, R);
  for (int32_t C = 0; C < TBaseGrid::FixedCols(); ++C)
    for (int32_t R = Top; R <= Bottom && R < RowCount(); ++R)
      if (Blinks(C, R))
        RepaintCell(C, R);
}

// ---------------------------------------------------------------- focus

bool TZurEvoderOzod::WidgetEvent(QObject* Watched, QEvent* Event)
{
  // The scroll area's own paint is its frame (and the corner between the
  // bars): with a border it shows the border alone.
  if (Event->type() == QEvent::Paint && Watched == WidgetOrNull() && BorderDrawn()) {
    PaintBorder(WidgetOrNull());
    return true;
  }
  if (Event->type() == QEvent::ToolTip || Event->type() == QEvent::Resize) {
    auto* Area = dynamic_cast<QAbstractScrollArea*>(WidgetOrNull());
    const bool View = Area && Watched == Area->viewport();
    if (View && Event->type() == QEvent::ToolTip && HintEvent(Watched, Event))
      return true;
    // Scroll bars coming or going change the room of the footer strip.
    if (View && Event->type() == QEvent::Resize)
      Realign();
  }
  if (Watched == WidgetOrNull()) {
    if (Event->type() == QEvent::FocusIn) {
      if (InvokedFocusChange)
        return true;
      WMSetFocus();
    } else if (Event->type() == QEvent::FocusOut) {
      if (FBlockKill)
        return true;
      WMKillFocus();
    } else if (Event->type() == QEvent::StyleChange) {
      if (!FSettingBorderSheet)
        CMStyleChanged();
    } else if (Event->type() == QEvent::WindowDeactivate) {
      WMCancelMode();
    }
  }
  return TBaseGrid::WidgetEvent(Watched, Event);
}

bool TZurEvoderOzod::EditorFocused() const
{
  TRurInplaceEdit* E = GetInplaceEditor();
  return E && E->Focused();
}

void TZurEvoderOzod::WMSetFocus()
{
  // Read once: only this arrival of the focus came from the editor.
  const bool FromEditor = std::exchange(FFocusFromEditor, false);
  const int32_t RCol = RemapCol(Col());
  if (GetCellType(RCol, Row()) == ctCheckBox)
    return;
  if (TRurRichEdit* Rich = FCellEditors->MadeEditRichEdit(); Rich && Rich->Visible())
    HideInplaceEdit();
  auto InView = [this] {
    return LeftCol() <= Col() && Col() < LeftCol() + VisibleColCount() && TopRow() <= Row() &&
           Row() < TopRow() + VisibleRowCount();
  };
  auto Editable = [&] {
    bool CanEdit = true;
    GetCellReadOnly(RCol, Row(), CanEdit);
    return CanEdit;
  };
  const bool Moving = GridState() == gsRowMoving || GridState() == gsColMoving;
  if (GetInplaceEditor()) {
    if (!FromEditor && !Moving && FNavigation->AlwaysEdit() && IsPlainTextKind(EditControl) && InView() && Editable()) {
      ShowInplaceEdit();
      return;
    }
  } else if (FNavigation->AlwaysEdit() && InView() && Editable() && !FMouseActions->DirectEdit() &&
             !FControlLook->DropDownAlwaysVisible() && HasCombo(RCol, Row(), edNone)) {
    ShowInplaceEdit();
  }
  if (IsMergedCell(RCol, Row())) {
    const TPoint Span = CellSpan(RCol, Row());
    InvalidateGridRect(TGridRect{Col(), Row(), Col() + Span.X, Row() + Span.Y});
  }
}

void TZurEvoderOzod::WMKillFocus()
{
  const int32_t RCol = RemapCol(Col());
  if (IsMergedCell(RCol, Row()))
    RepaintCell(Col(), Row());
  if (FCtrlDown) {
    FCtrlDown = false;
    RepaintCell(Col(), Row());
  }
  if (FHoverButtons && FHoverButtons->Enabled() && FButtonForm)
    FButtonForm->Hide();
}

void TZurEvoderOzod::DoEnter()
{
  // A link that keeps the focus handles its own editor's focus: the grid
  // neither reports the entry nor selects the cell afresh.
  if (FBlockFocus || (EditMode && EditControl == edCustom && FEditLink && FEditLink->KeepFocus()))
    return;
  TBaseGrid::DoEnter();
  // The focus back from an editor that a validation hides: the edit goes
  // on, nothing is selected or captured afresh.
  if (FValidating)
    return;
  const bool Inside = Col() >= 0 && Col() < ColCount() && Row() >= 0 && Row() < RowCount();
  const auto Capture = qScopeGuard([&] {
    if (Inside)
      InitValidate(Col(), Row());
  });
  if (((Options() & EditingOption) || FMouseActions->RangeSelectAndEdit()) && Inside)
    SelectCell(Col(), Row());
  if (FMouseActions->HotmailRowSelect() && Col() == ColCount())
    FocusCell(LeftCol(), TopRow());
}

void TZurEvoderOzod::DoExit()
{
  if (FBlockKill)
    return;
  if (FSelChange && FMouseActions->DisjunctRowSelect())
    SelectToRowSelect(false);
  FSelChange = false;
  TBaseGrid::DoExit();
}

// ---------------------------------------------------------------- showing and hiding

void TZurEvoderOzod::ShowInplaceEdit()
{
  if (HasStaticEdit(RemapCol(Col()), Row()))
    return;
  if (Row() < TopRow())
    SetTopRow(Row());
  if (Col() < LeftCol())
    SetLeftCol(Col());
  if (!(Options() & EditingOption) && FMouseActions->RangeSelectAndEdit())
    SetOptions(Options() | EditingOption);
  FEditText = GetCellEx(RemapCol(Col()), Row());
  ShowEditor();
  if (FFocusHelper->Enabled() && EditMode)
    ShowFocusHelper(CellRect(Col(), Row()));
}

void TZurEvoderOzod::HideInplaceEdit()
{
  // Hiding moves the focus, which ends the edit and would hide again.
  if (!EditMode || FIsEditHiding)
    return;
  FIsEditHiding = true;
  const auto Done = qScopeGuard([this] { FIsEditHiding = false; });
  HideFocusHelper();
  HideEditor();
  HideEditControl(Col(), Row());
  EditMode = false;
  if (!FDoneEditing)
    SelectCell(Col(), Row());
}

void TZurEvoderOzod::DoneEditing(int32_t ACol, int32_t ARow)
{
  // The handler may move or resize things: the helper is put back around
  // whatever cell is current afterwards.
  if (FFocusHelper->Enabled())
    HideFocusHelper();
  FireNotify(OnEditingDone, this);
  if (FFocusHelper->Enabled())
    ShowFocusHelper(CellRect(Col(), Row()));
  HideInplaceEdit();
  PostGridMessage(RegisterGridUnit().WM_GRIDEDITDONE, static_cast<uintptr_t>(ACol), ARow);
}

void TZurEvoderOzod::DoneInplaceEdit(uint16_t Key, TShiftState Shift)
{
  FBlockFocus = true;
  const auto Unblock = qScopeGuard([this] { FBlockFocus = false; });
  FEditing = false;
  HideInplaceEdit();
  if (FNavigation->AppendOnArrowDown() && Key == VK_DOWN && IsOnLastRow())
    AppendLastRow();
  if (Key == VK_TAB || (Key >= VK_LEFT && Key <= VK_DOWN)) {
    uint16_t K = Key;
    KeyDown(K, Shift);
  }
  const bool AlwaysEdit = FNavigation->AlwaysEdit();
  FNavigation->SetAlwaysEdit(false);
  const auto Restore = qScopeGuard([&] { FNavigation->SetAlwaysEdit(AlwaysEdit); });
  if (CanFocus())
    SetFocus();
  FireNotify(OnEnter, this);
  if (Key == VK_RETURN)
    AdvanceEdit(Col(), Row(), false, false, !(Shift & ssShift), true, false);
}

void TZurEvoderOzod::Select() { SelectCell(Col(), Row()); }

void TZurEvoderOzod::ForceMouseOnCell(int32_t ACol, int32_t ARow)
{
  const TRect R = CellRect(ACol, ARow);
  FForceSel = true;
  TMouseEvent Down = std::move(OnMouseDown), Up = std::move(OnMouseUp);
  OnMouseDown = nullptr;
  OnMouseUp = nullptr;
  const auto Restore = qScopeGuard([&] {
    OnMouseDown = std::move(Down);
    OnMouseUp = std::move(Up);
    FForceSel = false;
  });
  TBaseGrid::MouseDown(mbLeft, 0, R.Left + 2, R.Top + 2);
  TBaseGrid::MouseUp(mbLeft, 0, R.Left + 2, R.Top + 2);
}
