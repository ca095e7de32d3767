/*
 * Runs the combo editor of a grid cell: it decides for each key whether the combo, its list or the
 * grid handles it, and carries the text between edit field and cell. KeyDown stores and validates
 * through StoreAndValidate before it ends the edit, and sets WorkMode, which DoChange reads when
 * KeyUp calls it to complete the typed text. FNewCellText and FCellCache on the host carry the new
 * and the previous text across the end of the edit. FGrid is null after Detach, so the event
 * handlers test it, while StoreAndValidate, Walk and ReportChoice rely on their callers for that.
 */
#include "grid/edit/GridCombo.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/EditLookup.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Grids.h"
#include "platform/MaskEdit.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Null while the combo has no widget, and also for a choice-only combo, since QComboBox has a line
// edit only when editable. Callers must handle both.
QLineEdit* EditFieldOf(const TCustomComboBox* Box)
{
  auto* B = qobject_cast<QComboBox*>(Box->WidgetOrNull());
  return B ? B->lineEdit() : nullptr;
}

} // namespace

int32_t ComboDropWidthFor(TCustomComboBox* Box, TFont* Font)
{
  int32_t W = Box->Width();
  const QFontMetrics FM(ToQFont(*Font));
  // A list that scrolls needs room for its scroll bar.
  const bool Scrolls = Box->Items()->Count() > Box->DropDownCount();
  // W only grows. In a box 100 wide whose list does not scroll, an item of 95 fits and leaves 100,
  // while one of 97 gives 105. With a scrolling list an item of 80 exceeds 75 and also gives 105.
  for (int32_t I = 0; I < Box->Items()->Count(); ++I) {
    const int32_t IW = FM.horizontalAdvance(Box->Items()->Strings(I));
    if (Scrolls && W - 25 < IW)
      W = IW + 25;
    else if (!Scrolls && W - 5 < IW)
      W = IW + 8;
  }
  return W;
}

TGridCombo::TGridCombo(TComponent* AOwner, TGridEditHost* AHost) : TZogComboBox(AOwner), FGrid(AHost)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  SetButtonWidth(16);
}

TGridCombo::~TGridCombo() = default;

String TGridCombo::ClassName() const { return QStringLiteral("TGridCombo"); }

void TGridCombo::Detach() { FGrid = nullptr; }

void TGridCombo::SizeDropDownWidth()
{
  if (FGrid)
    SetDropWidth(ComboDropWidthFor(this, FGrid->EditGrid()->Font()));
}

int32_t TGridCombo::SelStart() const
{
  const QLineEdit* E = EditFieldOf(this);
  if (!E)
    return 0;
  // QLineEdit reports a selection start of -1 when nothing is selected, so the caret position
  // stands in for it.
  return E->hasSelectedText() ? E->selectionStart() : E->cursorPosition();
}

int32_t TGridCombo::SelLength() const
{
  const QLineEdit* E = EditFieldOf(this);
  return E && E->hasSelectedText() ? static_cast<int32_t>(E->selectedText().size()) : 0;
}

void TGridCombo::SetEditSel(int32_t Start, int32_t End)
{
  // setSelection takes a length, not an end. Equal bounds select nothing and just place the caret.
  if (QLineEdit* E = EditFieldOf(this))
    E->setSelection(Start, End - Start);
}

void TGridCombo::DoChange()
{
  if (!FGrid || !WorkMode || !FGrid->Lookup())
    return;
  const bool Case = FGrid->LookupCaseSensitive();
  // A completed tail is selected from the end of the typed text, so cutting at SelStart drops the
  // earlier suggestion and leaves what the user typed.
  const String Typed = Text().left(SelStart());
  // The combo's own items win over LookupItems. A match found only in LookupItems changes the text
  // but not the item index, and without a match the text stays untouched.
  int32_t I = LookupMatch(Items(), Typed, Case);
  String Item;
  if (I >= 0) {
    Item = Items()->Strings(I);
  } else {
    const TStringList* More = FGrid->LookupItems();
    const int32_t J = LookupMatch(More, Typed, Case);
    if (J < 0)
      return;
    Item = More->Strings(J);
  }
  // The typed characters stay as typed; selecting the item must not put
  // the item's own spelling over them.
  if (I >= 0)
    SetItemIndex(I);
  const String Completed = LookupCompletion(Typed, Item);
  SetText(Completed);
  // With 2 characters typed and a completed text of 6, characters 2 to 6 are selected, so the next
  // keystroke replaces the tail.
  SetEditSel(static_cast<int32_t>(Typed.size()), static_cast<int32_t>(Completed.size()));
}

bool TGridCombo::StoreAndValidate(uint16_t& Key, bool SelectAllOnRefusal)
{
  // The cell is written before validation, so after a refusal the editor takes its text from
  // FNewCellText instead of keeping what was typed. The zeroed key stops the caller's key from
  // acting further.
  FGrid->SetCurrentCell(Text());
  if (!FGrid->ValidateCell(Text())) {
    SetText(FGrid->FNewCellText);
    const auto N = static_cast<int32_t>(Text().size());
    if (SelectAllOnRefusal)
      SetEditSel(0, N);
    else
      SetEditSel(N, N);
    Repaint();
    Key = 0;
    return false;
  }
  return true;
}

void TGridCombo::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TZogComboBox::KeyDown(Key, Shift);
  const bool Navigation = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                          Key == VK_UP || Key == VK_DOWN;
  if (!Navigation)
    FGrid->DoGridKeyDown(Key, Shift);
  const bool List = Style() == csDropDownList;
  const bool Dropped = DroppedDown();
  // With a choice-only or open list, Up, Down and the page keys are left to the combo to move the
  // choice, and Left and Right leave the cell. In a closed editable combo it is the reverse: Left
  // and Right move the caret, Up, Down and the page keys leave.
  bool Handled = (List || Dropped)
                     ? (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT)
                     : (Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                        Key == VK_END || Key == VK_UP || Key == VK_DOWN);
  // Alt+Down opens the list.
  if (Key == VK_DOWN && (Shift & ssAlt))
    Handled = false;
  // Without this, DoChange on the key release would put back the tail that Backspace or Delete has
  // just removed.
  WorkMode = Key != VK_BACK && Key != VK_DELETE;
  TNavigation* Nav = FGrid->Navigation();

  if ((Key == VK_UP || Key == VK_DOWN) && !Nav->ComboGetUpDown() && !Dropped) {
    FGrid->HideInplaceEdit();
    {
      // AlwaysEdit is off only while the focus goes to the grid, so that the editor is not opened
      // again on the old cell. The guard restores it at the end of the block, before the grid
      // handles the key.
      const bool AlwaysEdit = Nav->AlwaysEdit();
      Nav->SetAlwaysEdit(false);
      const auto Restore = qScopeGuard([&] { Nav->SetAlwaysEdit(AlwaysEdit); });
      FGrid->FocusEditGrid();
    }
    uint16_t K = Key;
    Key = 0;
    FGrid->KeyDown(K, Shift);
    return;
  }
  if (!Handled)
    return TZogComboBox::KeyDown(Key, Shift);

  // Kept on the host because the UpdateEditingCell calls below need the text after HideInplaceEdit
  // has ended the edit.
  FGrid->FNewCellText = Text();
  if (Key == VK_ESCAPE) {
    Key = 0;
    const String Cached = FGrid->FCellCache;
    SetText(Cached);
    SelectItem(Cached);
    // Must be tested before HideInplaceEdit: it compares what the combo could really hold with the
    // cached text.
    const bool Lost = Text() != Cached;
    FGrid->HideInplaceEdit();
    // A choice-only combo cannot hold a text that is none of its items and
    // wrote an empty one: Escape must leave the cell as it was.
    if (Lost) {
      FGrid->FCellCache = Cached;
      FGrid->RestoreCache();
    }
    FGrid->FocusEditGrid();
    return;
  }
  // Up and Down get this far only in a closed editable combo with ComboGetUpDown on; the other
  // cases have returned above.
  if (Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
    if (!StoreAndValidate(Key, !List))
      return;
    // Read back from the cell, because validation may have left a different text there than the
    // one typed.
    const String Current = FGrid->GetCurrentCell();
    if (List)
      SelectItem(Current);
    else
      SetText(Current);
  }
  TCustomGrid* G = FGrid->EditGrid();
  if (Key == VK_TAB && FGrid->ShouldHandleTab()) {
    if (Dropped)
      SetDroppedDown(false);
    if (!StoreAndValidate(Key, false))
      return;
    const String Current = FGrid->GetCurrentCell();
    if (Current != Text()) {
      if (List)
        SetItemIndex(Items()->IndexOf(Current));
      else
        SetText(Current);
    }
    if (G->Options() & GridOptionBit(goTabs)) {
      // A choice-only combo with no item chosen writes nothing here and goes straight to TabEdit.
      // Dropped still holds the state from before the list was closed above.
      if (!(List && ItemIndex() < 0)) {
        FGrid->HideInplaceEdit();
        if (List || Dropped)
          FGrid->UpdateEditingCell(FGrid->RemapCol(G->Col()), G->Row(), FGrid->FNewCellText);
        FGrid->FocusEditGrid();
      }
      Key = 0;
      FGrid->TabEdit(Shift & ssShift);
      return;
    }
    // Without goTabs the grid gets the Tab as a posted message, handled after this method has
    // finished ending the edit.
    PostKeyMessage(G, VK_TAB, false);
  }
  if (List || Dropped) {
    TMouseActions* Mouse = FGrid->MouseActions();
    {
      // Off while the edit ends and the cell is written; the guard restores it before Left or
      // Right reaches the grid.
      const bool DirectClose = Mouse->DirectComboClose();
      Mouse->SetDirectComboClose(false);
      const auto Restore = qScopeGuard([&] { Mouse->SetDirectComboClose(DirectClose); });
      FGrid->HideInplaceEdit();
      FGrid->UpdateEditingCell(FGrid->RemapCol(G->Col()), G->Row(), FGrid->FNewCellText);
    }
    if (Key == VK_LEFT || Key == VK_RIGHT) {
      uint16_t K = Key;
      FGrid->KeyDown(K, Shift);
    }
    // Left and Right have already moved the cell, so DoneInplaceEdit must see 0 for them; Return
    // and Tab keep their code.
    if (Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN))
      Key = 0;
  } else if (Key == VK_END) {
    return TZogComboBox::KeyDown(Key, Shift);
  }
  FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
  if (Nav->AdvanceOnEnter() && Nav->AdvanceAutoEdit())
    FGrid->PostEditShow();
  TZogComboBox::KeyDown(Key, Shift);
}

void TGridCombo::Walk(uint16_t& Key, bool Right)
{
  Key = 0;
  TCustomGrid* G = FGrid->EditGrid();
  TNavigation* Nav = FGrid->Navigation();
  const int32_t C = G->Col(), R = G->Row();
  // A merged cell is passed in one step.
  const int32_t Step = Right ? 1 + FGrid->CellSpan(FGrid->RemapCol(C), R).X : 1;
  const int32_t Next = Right ? C + Step : C - 1;
  // With 10 columns, 1 of them fixed at the right, Right stays inside while C is below 8, the last
  // normal column.
  const bool Inside = Right ? C < FGrid->GetColCountEx() - 1 - FGrid->FixedRightCols() : C > FGrid->GetFixedColsEx();
  if (Inside && FGrid->HasStaticEdit(FGrid->RemapCol(Next), R)) {
    // A refused text keeps the editor on this cell; the key is already swallowed.
    if (FGrid->ValidateCell(Text())) {
      FGrid->HideInplaceEdit();
      FGrid->SetColEx(Next);
    }
    return;
  }
  FGrid->FocusEditGrid();
  FGrid->AdvanceEditAcross(C, R, Right, Right);
  if (Nav->CursorWalkAlwaysEdit())
    FGrid->ShowInplaceEdit();
}

void TGridCombo::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TZogComboBox::KeyUp(Key, Shift);
  const bool Navigation = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                          Key == VK_UP || Key == VK_DOWN;
  if (!Navigation)
    FGrid->DoGridKeyUp(Key, Shift);
  const bool Walking =
      Style() == csDropDown && FGrid->Navigation()->CursorWalkEditor() && SelLength() == 0 && Shift == 0;
  // Tested on release, so the caret is where the press left it. With the text "abc", Left walks at
  // 0 and Right at 3; a selection or a held modifier prevents both.
  if (Walking && Key == VK_LEFT && SelStart() == 0)
    Walk(Key, false);
  else if (Walking && Key == VK_RIGHT && SelStart() == static_cast<int32_t>(Text().size()))
    Walk(Key, true);
  if (Key != VK_RETURN)
    TZogComboBox::KeyUp(Key, Shift);
  DoChange();
}

void TGridCombo::KeyPress(char16_t& Key)
{
  if (!FGrid)
    return TZogComboBox::KeyPress(Key);
  FGrid->DoGridKeyPress(this, Key);
  // The grid's handler has seen the character by now. Escape, Return and Tab become 0 for the base
  // class, Return after OnReturnKey has fired.
  if (Key == 27)
    Key = 0;
  if (Key == 13)
    FireNotify(OnReturnKey, this);
  if (Key == 13 || Key == 9)
    Key = 0;
  TZogComboBox::KeyPress(Key);
}

bool TGridCombo::CMWantSpecialKey(uint16_t Key)
{
  return Key == VK_RETURN || Key == VK_ESCAPE || (Key == VK_TAB && FGrid && FGrid->ShouldHandleTab());
}

void TGridCombo::ReportChoice()
{
  // Without a chosen item there is nothing to report, as in an empty list.
  const int32_t I = ItemIndex();
  if (I < 0)
    return;
  const TCustomGrid* G = FGrid->EditGrid();
  const int32_t RC = FGrid->RemapCol(G->Col());
  const String Item = Items()->Strings(I);
  FGrid->DoEditChange(RC, G->Row(), Item);
  FGrid->DoComboChange(RC, G->Row(), I, Item, Items()->Objects(I));
}

bool TGridCombo::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  if (!FGrid)
    return TZogComboBox::DoMouseWheel(Shift, WheelDelta, MousePos);
  // Towards the user the next item, away from the user the previous one;
  // the ends stay where they are.
  int32_t I = ItemIndex();
  // With 5 items, index 4 stays at 4 on a turn towards the user, and -1 becomes 0. At an end the
  // unchanged choice is reported again, and the wheel still counts as handled.
  if (WheelDelta < 0 && I < Items()->Count() - 1)
    ++I;
  else if (WheelDelta > 0 && I > 0)
    --I;
  SetItemIndex(I);
  ReportChoice();
  return true;
}

void TGridCombo::DoEnter()
{
  TZogComboBox::DoEnter();
  if (!FGrid)
    return;
  QLineEdit* E = EditFieldOf(this);
  if (!E)
    return;
  if (!FGrid->Navigation()->EditSelectAll())
    E->setCursorPosition(static_cast<int32_t>(E->text().size()));
  // When a mouse press opened the editor, the caret goes to the character under the pointer.
  // LButFlg is cleared only if the pointer is over the combo.
  if (FGrid->LButFlg) {
    const TPoint Screen = MouseCursorPos();
    const TPoint P = ScreenToClient(Screen);
    if (P.X >= 0 && P.X <= Width() && P.Y >= 0 && P.Y <= Height()) {
      E->setCursorPosition(E->cursorPositionAt(E->mapFromGlobal(QPoint(Screen.X, Screen.Y))));
      FGrid->LButFlg = false;
    }
  }
}

void TGridCombo::DoExit()
{
  // Done before HideInplaceEdit, while the typed text is still in the field. Empty texts and ones
  // already in the list are not added.
  if (FGrid && FGrid->LookupHistory() && !Text().isEmpty() && Items()->IndexOf(Text()) < 0)
    Items()->Add(Text());
  if (FGrid)
    FGrid->HideInplaceEdit();
  TZogComboBox::DoExit();
}

void TGridCombo::Change()
{
  // A choice from the list changes the text too, but the grid hears of it
  // as a choice, not as typing.
  if (FGrid && !FSelecting)
    FGrid->ComboNotify(this, 5);
  TZogComboBox::Change();
  if (FGrid) {
    const TCustomGrid* G = FGrid->EditGrid();
    FGrid->DoEditChange(G->Col(), G->Row(), Text());
  }
}

void TGridCombo::Select()
{
  // Set around the whole selection, so a Change raised inside it skips the typing notification.
  // The guard clears it even when a handler throws.
  FSelecting = true;
  const auto Done = qScopeGuard([this] { FSelecting = false; });
  if (FGrid)
    FGrid->ComboNotify(this, 1);
  TZogComboBox::Select();
}

void TGridCombo::DropDown()
{
  if (FGrid)
    FGrid->ComboNotify(this, 7);
  TZogComboBox::DropDown();
}

void TGridCombo::CloseUp()
{
  if (FGrid)
    FGrid->ComboNotify(this, 8);
  TZogComboBox::CloseUp();
}
