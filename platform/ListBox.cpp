/*
 * Keeps the items, selection, focused index and check states in the control itself and mirrors
 * them into a QListWidget whenever one exists, so the lists also work before their widget is
 * created. A change of the items is bracketed by two notifications: the first copies the old
 * items, the second compares them with the new ones, moves the per-item state along and refills
 * the widget. What the user does in the widget comes back through signal handlers that copy its
 * state and fire the click; FFilling marks writes made by code so that those handlers ignore them.
 * Mouse handlers run the item drag on top of this.
 */
#include "platform/ListBox.h"

#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include "platform/Canvas.h"
#include "platform/ConnectGuarded.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ListBoxLocal {

QFrame::Shape FrameOf(TBorderStyle Style) { return Style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel; }

} // namespace ListBoxLocal

// ---------------------------------------------------------------------------
// TCustomListBox

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>())
{
  SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
  // The two handlers work as a pair: the copy must be taken before the items change, since
  // ItemsChanged can no longer see the old ones.
  FItems->OnChanging = [this](TObject*) { RememberItems(); };
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

// Defined here because the header merely declares TStringList, and destroying the unique_ptr needs
// the complete type.
TCustomListBox::~TCustomListBox() = default;

String TCustomListBox::ClassName() const { return QStringLiteral("TCustomListBox"); }

int32_t TCustomListBox::Count() const { return FItems->Count(); }

// Copies every item, so it does so only when some item has state to carry along; filling a list
// with nothing selected or checked then costs no copying. Objects are kept as bare pointers, to be
// compared and never followed.
void TCustomListBox::RememberItems()
{
  FHaveBefore = ItemsHoldState();
  FBefore.clear();
  if (!FHaveBefore)
    return;
  FBefore.reserve(static_cast<size_t>(Count()));
  for (int32_t I = 0; I < Count(); ++I)
    FBefore.push_back(TItemCopy{FItems->Strings(I), FItems->Objects(I)});
}

void TCustomListBox::FollowItems()
{
  // A copy is used once. CreateWnd calls ItemsChanged without a change of items, and then there is
  // nothing to follow.
  if (!std::exchange(FHaveBefore, false))
    return;
  const std::vector<TItemCopy> Before = std::move(FBefore);
  FBefore.clear();
  const auto Old = static_cast<int32_t>(Before.size());
  const int32_t Now = Count();
  // FollowItem erases or inserts by position, so FSelected must still have one entry for each old
  // item.
  if (std::abs(Now - Old) != 1 || static_cast<int32_t>(FSelected.size()) != Old)
    return;
  const auto Same = [&](int32_t NowIndex, int32_t OldIndex) {
    const TItemCopy& B = Before[static_cast<size_t>(OldIndex)];
    return FItems->Objects(NowIndex) == B.Object && FItems->Strings(NowIndex) == B.Text;
  };
  // Neighbours with the same text and object cannot be told apart: after either A of A, A, B is
  // deleted, the first difference is at 1.
  int32_t At = 0;
  while (At < std::min(Now, Old) && Same(At, At))
    ++At;
  // Only one item deleted or inserted at At is followed; any other change
  // keeps the selections by position.
  const int32_t Shift = Now < Old ? 1 : -1;
  for (int32_t I = Now < Old ? At : At + 1; I < Now; ++I)
    if (!Same(I, I + Shift))
      return;
  FollowItem(At, Now < Old);
}

bool TCustomListBox::ItemsHoldState() const
{
  return FItemIndex >= 0 || std::find(FSelected.begin(), FSelected.end(), true) != FSelected.end();
}

// Moves the selection flags and the focused index by one place. With the focus on 3, deleting item
// 1 makes it 2. When the focused item itself is deleted the index stays, and ItemsChanged sets it
// to -1 if it now lies past the end.
void TCustomListBox::FollowItem(int32_t At, bool Deleted)
{
  if (Deleted) {
    FSelected.erase(FSelected.begin() + At);
    if (FItemIndex > At)
      --FItemIndex;
  } else {
    FSelected.insert(FSelected.begin() + At, false);
    // An insertion right at the focused item pushes that item down, hence the equal case: focus 2
    // and an insertion at 2 give 3.
    if (FItemIndex >= At)
      ++FItemIndex;
  }
}

// Following has to come before the resize, because it needs the flags at their old count.
// Afterwards FSelected is exactly Count() long, which the methods that index it after a check
// against Count() rely on.
void TCustomListBox::ItemsChanged()
{
  FollowItems();
  FSelected.resize(static_cast<size_t>(FItems->Count()), false);
  if (FItemIndex >= FItems->Count())
    FItemIndex = -1;
  if (!FMultiSelect) {
    // One selected item: the focused one.
    std::fill(FSelected.begin(), FSelected.end(), false);
    if (FItemIndex >= 0)
      FSelected[static_cast<size_t>(FItemIndex)] = true;
  }
  FillWidget();
}

// An index outside the items means none here and raises nothing, unlike SetSelected. The
// single-select flags are rebuilt from the index; with MultiSelect they are left alone.
void TCustomListBox::SetItemIndex(int32_t Value)
{
  if (Value < -1 || Value >= Count())
    Value = -1;
  FItemIndex = Value;
  if (!FMultiSelect) {
    std::fill(FSelected.begin(), FSelected.end(), false);
    if (Value >= 0)
      FSelected[static_cast<size_t>(Value)] = true;
  }
  ApplySelection();
}

void TCustomListBox::SetMultiSelect(bool Value)
{
  FMultiSelect = Value;
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    L->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Selected(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FSelected[static_cast<size_t>(Index)];
}

void TCustomListBox::SetSelected(int32_t Index, bool Value)
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  // Without MultiSelect at most one flag may be set, so the others are cleared first.
  if (!FMultiSelect && Value)
    std::fill(FSelected.begin(), FSelected.end(), false);
  FSelected[static_cast<size_t>(Index)] = Value;
  // Unselecting the focused item also removes the focus in a single-select list, where the two
  // mean the same; a multi-select list keeps its caret there.
  if (Value)
    FItemIndex = Index;
  else if (!FMultiSelect && FItemIndex == Index)
    FItemIndex = -1;
  ApplySelection();
}

int32_t TCustomListBox::SelCount() const
{
  return static_cast<int32_t>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TCustomListBox::SelectItem(int32_t Index)
{
  if (Index < 0 || Index >= Count())
    SetItemIndex(-1);
  else
    SetSelected(Index, true);
}

// The caret of a multi-select list can rest on an unselected row: with flags false, true, true and
// the caret on 0 the result is 1.
int32_t TCustomListBox::SelectedIndex() const
{
  if (FItemIndex >= 0 && FItemIndex < Count() && FSelected[static_cast<size_t>(FItemIndex)])
    return FItemIndex;
  const auto It = std::find(FSelected.begin(), FSelected.end(), true);
  return It == FSelected.end() ? -1 : static_cast<int32_t>(It - FSelected.begin());
}

bool TCustomListBox::HoldsObject(const TObject* AObject) const { return FItems->IndexOfObject(AObject) >= 0; }

void TCustomListBox::ClearSelection()
{
  std::fill(FSelected.begin(), FSelected.end(), false);
  if (!FMultiSelect)
    FItemIndex = -1;
  ApplySelection();
}

// The flags and the focused index are not touched here; the change notification of the items
// brings them into line through ItemsChanged.
void TCustomListBox::Clear() { FItems->Clear(); }

void TCustomListBox::SetSorted(bool Value)
{
  FSorted = Value;
  FItems->SetSorted(Value);
}

// Does in code what a user's click does, including the click event, which has to be fired here
// because ApplySelection blocks the widget's signals.
void TCustomListBox::ClickItem(int32_t Index, TShiftState Shift)
{
  if (Index < 0 || Index >= Count())
    return;
  if (FMultiSelect && (Shift & (ssCtrl | ssShift))) {
    // Ctrl flips the row, whether or not Shift is held too; Shift alone selects this row and adds
    // no range up to it.
    FSelected[static_cast<size_t>(Index)] = !(Shift & ssCtrl) || !FSelected[static_cast<size_t>(Index)];
    FItemIndex = Index;
    ApplySelection();
  } else {
    // SetItemIndex selects nothing in a multi-select list, so the flags are set first; it then
    // sends both flags and focus to the widget.
    std::fill(FSelected.begin(), FSelected.end(), false);
    FSelected[static_cast<size_t>(Index)] = true;
    SetItemIndex(Index);
  }
  Click();
}

// The list widget of a list box: its rows drawn by the owner when asked,
// and its selection kept still while the owner drags items.
class TListBoxWidget : public QListWidget {
public:
  TListBoxWidget(TCustomListBox* Owner, QWidget* Parent) : QListWidget(Parent), FOwner(Owner)
  {
    // The view does not take ownership of a delegate; the list is passed as its parent so that it
    // is freed with the list.
    setItemDelegate(new TDelegate(this));
    setUniformItemSizes(true);
  }

protected:
  // Moves are withheld from the widget while a drag is pending or running, since it would
  // otherwise let the selection follow the mouse.
  void mouseMoveEvent(QMouseEvent* E) override
  {
    if (!FOwner->DragPending())
      QListWidget::mouseMoveEvent(E);
  }
  // A single-selection list keeps its row through whatever the user does:
  // Ctrl on the selected row, or a click or drag past the rows, leaves it
  // selected. Only code (ItemIndex -1) clears it.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index, const QEvent* Event) const override
  {
    const QItemSelectionModel::SelectionFlags Command = QListWidget::selectionCommand(Index, Event);
    // NoUpdate makes the selection model leave everything as it is. The invalid index stands for a
    // place past the rows; multi-select lists get Qt's own command unchanged.
    if (selectionMode() == SingleSelection && (!Index.isValid() || Command.testFlag(QItemSelectionModel::Deselect)))
      return QItemSelectionModel::NoUpdate;
    return Command;
  }

private:
  class TDelegate : public QStyledItemDelegate {
  public:
    explicit TDelegate(TListBoxWidget* List) : QStyledItemDelegate(List), FList(List) {}
    // Keeps the style's width and replaces just the height, so a change of style or item height
    // needs a new layout to show.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
      QSize S = QStyledItemDelegate::sizeHint(Option, Index);
      if (FList->FOwner->Style() == TCustomListBox::lbOwnerDrawFixed)
        S.setHeight(FList->FOwner->ItemHeight());
      return S;
    }
    // An owner-drawn row goes back to the control: PaintItem prepares the canvas and calls
    // DrawItem, which fires the event or draws the plain text.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
      if (FList->FOwner->Style() != TCustomListBox::lbOwnerDrawFixed) {
        QStyledItemDelegate::paint(Painter, Option, Index);
        return;
      }
      PaintOwnerDrawnRow(Painter, Option, [&](QImage& Item, TOwnerDrawState State) {
        FList->FOwner->PaintItem(Index.row(), Item, State);
      });
    }

  private:
    TListBoxWidget* FList;
  };
  TCustomListBox* FOwner;
};

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
  FStyle = Value;
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    L->doItemsLayout();
}

void TCustomListBox::SetItemHeight(int32_t Value)
{
  // A height of 0 would give empty row rectangles while there is no widget, and ItemAtPos stops at
  // the first empty one.
  FItemHeight = std::max(Value, 1);
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    L->doItemsLayout();
}

// Asks which row lies just inside the top left corner of the rows' area. Without a widget, or with
// no row there, the answer is 0.
int32_t TCustomListBox::TopIndex() const
{
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  if (!L || L->count() == 0)
    return 0;
  const int32_t Row = L->indexAt(QPoint(1, 1)).row();
  return Row < 0 ? 0 : Row;
}

TRect TCustomListBox::ItemRect(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    return TRect{};
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  if (L && Index < L->count()) {
    const QRect R = L->visualItemRect(L->item(Index));
    // QRect's bottom is the last line inside, while TRect's lies one past it: a row at 26 that is
    // 13 high has bottom 38 and gives 39. The width is the whole rows' area, not just the item's.
    return TRect{R.left(), R.top(), R.left() + L->viewport()->width(), R.bottom() + 1};
  }
  // Without a widget row the place is computed: with top index 0 and height 13, row 3 spans 39 to
  // 52.
  const int32_t Top = (Index - TopIndex()) * FItemHeight;
  return TRect{0, Top, ClientWidth(), Top + FItemHeight};
}

// Walks down from the first visible row and stops at the first one that begins below Pos, so rows
// further down are not measured. There is no limit to the right.
int32_t TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const
{
  for (int32_t I = TopIndex(); I < Count(); ++I) {
    const TRect R = ItemRect(I);
    if (R.IsEmpty() || R.Top > Pos.Y)
      break;
    if (Pos.Y >= R.Top && Pos.Y < R.Bottom && Pos.X >= 0)
      return I;
  }
  return Existing ? -1 : Count();
}

void TCustomListBox::PaintItem(int32_t Index, QImage& Image, TOwnerDrawState State)
{
  // DrawItem has no canvas parameter; it and the event handler reach the canvas through
  // FItemCanvas, which is handed over here.
  PaintOwnerDrawnItem(this, Image, State, FItemCanvas, [&](const TRect& R) { DrawItem(Index, R, State); });
}

void TCustomListBox::DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State)
{
  if (OnDrawItem)
    OnDrawItem(this, Index, Rect, State);
  else
    DrawPlainItem(FItemCanvas, Rect, FItems.get(), Index);
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // Stored before the inherited call, so that a BeginDrag made while the press is being handled
  // measures from this press.
  FDragStart = TPoint{X, Y};
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  // A press past the rows is no click on any of them.
  if (std::exchange(FPressSelected, false) || ItemAtPos(TPoint{X, Y}, true) < 0)
    MouseDown(mbLeft, Shift, X, Y);
  else
    TWinControl::WMLButtonDown(Shift, X, Y);
}

// Sets one of the two flags: pending waits for MouseMove to see enough movement, dragging counts
// from now on.
void TCustomListBox::BeginDrag(bool Immediate)
{
  FDragPending = !Immediate;
  FDragging = Immediate;
}

void TCustomListBox::EndDrag(bool Drop)
{
  const bool Was = FDragging;
  FDragPending = false;
  FDragging = false;
  if (!Was || !Drop)
    return;
  // DropAt does nothing unless a drag is on, so the flag just cleared is raised again for it;
  // DropAt clears it itself. A drag that was still pending has already returned above without a
  // drop.
  FDragging = true;
  DropAt(MouseCursorPos());
}

void TCustomListBox::DropAt(const TPoint& ScreenPos)
{
  if (!FDragging)
    return;
  // Cleared before the target is asked, so that code run by DragOver or DragDrop sees no drag in
  // progress and cannot drop a second time.
  FDragging = false;
  FDragPending = false;
  // The list box under the point takes the drop: this one, or another
  // (a series dragged onto a list of groups).
  TCustomListBox* Target = this;
  // With no list box under the point this list stays the target, even for a point outside it, so a
  // DragOver override has to expect coordinates beyond the rows.
  if (auto* Other = dynamic_cast<TCustomListBox*>(FindVCLWindow(ScreenPos)))
    Target = Other;
  const TPoint P = Target->ScreenToClient(ScreenPos);
  if (Target->DragOver(this, P.X, P.Y))
    Target->DragDrop(this, P.X, P.Y);
}

bool TCustomListBox::DragOver(TObject*, int32_t, int32_t) { return false; }

void TCustomListBox::DragDrop(TObject* Source, int32_t X, int32_t Y) { TWinControl::DragDrop(Source, X, Y); }

void TCustomListBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  // The distance is the sum of both directions: with a drag distance of 10, a move by 6 and 4
  // starts the drag.
  if (FDragPending && (std::abs(X - FDragStart.X) + std::abs(Y - FDragStart.Y) >= QApplication::startDragDistance())) {
    FDragPending = false;
    FDragging = true;
  }
  TWinControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  FPressSelected = false;
  // The drop happens before the inherited call, so a mouse-up handler already finds the drag over.
  // DropAt looks up its target on the screen, hence the conversion.
  if (FDragging)
    DropAt(ClientToScreen(TPoint{X, Y}));
  FDragPending = false;
  TWinControl::MouseUp(Button, Shift, X, Y);
}

QWidget* TCustomListBox::ClientWidget()
{
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    return L->viewport();
  return TWinControl::ClientWidget();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
  FBorderStyle = Value;
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    L->setFrameShape(ListBoxLocal::FrameOf(Value));
}

// Applies the frame and selection mode that may have been set before the widget existed. The rows
// are not filled here but in CreateWnd, once the widget is in place.
QWidget* TCustomListBox::CreateWidget(QWidget* ParentWidget)
{
  auto* L = new TListBoxWidget(this, ParentWidget);
  L->setFrameShape(ListBoxLocal::FrameOf(FBorderStyle));
  L->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  ConnectGuarded(L, &QListWidget::itemSelectionChanged, L, [this, L] {
    if (FFilling)
      return;
    // Takes the whole selection over from the widget, within both counts, before Click, so that a
    // click handler reads the new state.
    for (int32_t I = 0; I < L->count() && I < Count(); ++I)
      FSelected[static_cast<size_t>(I)] = L->item(I)->isSelected();
    FItemIndex = L->currentRow();
    // Set only when the left button is down. A change made with the arrow keys leaves it false, so
    // the next press is not mistaken for one that has already clicked.
    FPressSelected = QGuiApplication::mouseButtons() & Qt::LeftButton;
    Click();
  });
  // A press on a row already among several selected moves the current row
  // at once but leaves the selection to the release: the row pressed is
  // the current one from the press on, as a drag that starts there needs.
  ConnectGuarded(L, &QListWidget::currentRowChanged, L, [this](int Row) {
    if (!FFilling && Row < Count())
      FItemIndex = Row;
  });
  return L;
}

void TCustomListBox::CreateWnd()
{
  TWinControl::CreateWnd();
  // The rows' area takes the mouse: its presses, moves and releases reach
  // the list's handlers too.
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    WatchWidget(L->viewport());
  // Brings items and selection set before the widget existed into it; being virtual, the call also
  // gives a check list its boxes.
  ItemsChanged();
}

void TCustomListBox::FillWidget()
{
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  if (!L)
    return;
  // Clearing and adding rows would otherwise look like the user changing the selection and would
  // overwrite FSelected. The flag is no counter: it is cleared before ApplySelection, which sets
  // and clears it again.
  FFilling = true;
  const QSignalBlocker Quiet(L);
  L->clear();
  for (int32_t I = 0; I < Count(); ++I)
    L->addItem(FItems->Strings(I));
  FFilling = false;
  ApplySelection();
}

void TCustomListBox::ApplySelection()
{
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  if (!L)
    return;
  FFilling = true;
  const QSignalBlocker Quiet(L);
  for (int32_t I = 0; I < L->count() && I < Count(); ++I)
    L->item(I)->setSelected(FSelected[static_cast<size_t>(I)]);
  // NoUpdate moves the current row without selecting it, so the caret of a multi-select list can
  // stand on an unselected row.
  L->setCurrentRow(FItemIndex, QItemSelectionModel::NoUpdate);
  FFilling = false;
}

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
TListBox::~TListBox() = default;
String TListBox::ClassName() const { return QStringLiteral("TListBox"); }

// ---------------------------------------------------------------------------
// TCheckListBox

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
TCheckListBox::~TCheckListBox() = default;
String TCheckListBox::ClassName() const { return QStringLiteral("TCheckListBox"); }

namespace ListBoxLocal {

Qt::CheckState QtCheckState(TCheckBoxState State)
{
  return State == cbChecked ? Qt::Checked : State == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

} // namespace ListBoxLocal

// The inherited call comes first: it lets FollowItem move the states while they still have the old
// count, and it rebuilds the rows without boxes. Only then are the states resized and the boxes
// put on the new rows.
void TCheckListBox::ItemsChanged()
{
  TCustomListBox::ItemsChanged();
  FStates.resize(static_cast<size_t>(Count()), cbUnchecked);
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull())) {
    // Setting flags and check states reports an item change, which the handler in CreateWidget
    // would otherwise take for the user's toggle.
    FFilling = true;
    const QSignalBlocker Quiet(L);
    for (int32_t I = 0; I < L->count(); ++I) {
      L->item(I)->setFlags(L->item(I)->flags() | Qt::ItemIsUserCheckable);
      L->item(I)->setCheckState(ListBoxLocal::QtCheckState(FStates[static_cast<size_t>(I)]));
    }
    FFilling = false;
  }
}

// A checked or grayed item needs its state moved along even when nothing is selected or focused,
// so it too makes RememberItems take a copy.
bool TCheckListBox::ItemsHoldState() const
{
  return TCustomListBox::ItemsHoldState() || std::find_if(FStates.begin(), FStates.end(), [](TCheckBoxState S) {
                                               return S != cbUnchecked;
                                             }) != FStates.end();
}

// With states checked, unchecked, grayed, deleting item 0 leaves unchecked, grayed. Without this
// the resize would cut off the last state and the check would pass to the wrong item.
void TCheckListBox::FollowItem(int32_t At, bool Deleted)
{
  TCustomListBox::FollowItem(At, Deleted);
  // The states still hold the count before the change.
  if (Deleted && At < static_cast<int32_t>(FStates.size()))
    FStates.erase(FStates.begin() + At);
  else if (!Deleted && At <= static_cast<int32_t>(FStates.size()))
    FStates.insert(FStates.begin() + At, cbUnchecked);
}

bool TCheckListBox::Checked(int32_t Index) const { return State(Index) == cbChecked; }

void TCheckListBox::SetChecked(int32_t Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }

TCheckBoxState TCheckListBox::State(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FStates[static_cast<size_t>(Index)];
}

void TCheckListBox::SetState(int32_t Index, TCheckBoxState Value)
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  FStates[static_cast<size_t>(Index)] = Value;
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()); L && Index < L->count()) {
    FFilling = true;
    const QSignalBlocker Quiet(L);
    L->item(Index)->setCheckState(ListBoxLocal::QtCheckState(Value));
    FFilling = false;
  }
}

TCheckBoxState TCheckListBox::NextState(TCheckBoxState Current) const
{
  // As a check box toggles: a checked box is cleared by one click, and
  // grayed lies between unchecked and checked.
  switch (Current) {
  case cbUnchecked:
    return FAllowGrayed ? cbGrayed : cbChecked;
  case cbChecked:
    return cbUnchecked;
  case cbGrayed:
    break;
  }
  // Grayed leads to checked even without AllowGrayed, since code may have set it.
  return cbChecked;
}

void TCheckListBox::ClickCheck(int32_t Index)
{
  if (Index < 0 || Index >= Count())
    return;
  // The state changes before the event fires, so a handler reads the new one. An index outside the
  // items was ignored above, where SetState would raise.
  SetState(Index, NextState(FStates[static_cast<size_t>(Index)]));
  FireNotify(OnClickCheck, this);
}

void TCheckListBox::WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  // A press on a row's box leaves the widget's selection as it was; the
  // check list this stands in for chooses the row on the press, as for a
  // press on its text, so that the toggle at the release belongs to the
  // chosen row.
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  // The widget's signals are deliberately not blocked here: the selection handler updates the
  // state, clicks and sets FPressSelected, which the inherited call then uses up so that the press
  // does not click twice. Multi-select lists and presses with Ctrl or Shift are left to the
  // widget.
  if (L && !MultiSelect() && !(Shift & (ssCtrl | ssShift)))
    if (QListWidgetItem* Item = L->itemAt(X, Y); Item && (L->currentItem() != Item || !Item->isSelected()))
      L->setCurrentItem(Item);
  TCustomListBox::WMLButtonDown(Shift, X, Y);
}

QWidget* TCheckListBox::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TCustomListBox::CreateWidget(ParentWidget);
  auto* L = qobject_cast<QListWidget*>(W);
  ConnectGuarded(L, &QListWidget::itemChanged, L, [this, L](QListWidgetItem* Item) {
    if (FFilling)
      return;
    const int32_t I = L->row(Item);
    if (I < 0 || I >= Count())
      return;
    // The widget cycles its own way; the list's order (with or without
    // the grayed step) holds.
    if (Item->checkState() == ListBoxLocal::QtCheckState(FStates[static_cast<size_t>(I)]))
      return;
    // By now the widget has put its own next state on the row, while FStates still holds the old
    // one. With AllowGrayed an unchecked row arrives here checked; NextState gives grayed, and
    // SetState writes that back to the row.
    ClickCheck(I);
  });
  return W;
}
