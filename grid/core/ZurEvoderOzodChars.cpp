// Typed characters and released keys while the grid itself has the focus:
// a character opens the cell's editor holding it (WMChar), Alt with a
// letter runs the search footer's buttons (CMDialogChar), and a key release
// reopens editors and extends the disjunct cell selection (WMKeyUp, KeyUp).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/base/RurGridButton.h"
#include "grid/core/FooterPanel.h"
#include "grid/core/SearchPanel.h"
#include "platform/Menus.h"
#include "rtl/Strings.h"
#include "rtl/FormatSettings.h"

#include <algorithm>

namespace {

// Characters that type something: not the C0 and C1 control codes.
bool CharsIsPrintable(char16_t Ch) { return Ch >= 32 && Ch != 127 && !(Ch >= 0x80 && Ch < 0xA0); }

// Puts the edges in order so that the loops in KeyUp, which run from Left to Right and Top to
// Bottom, visit the cells of a range extended backwards too: Left 5, Right 2 becomes 2 to 5.
TGridRect CharsNormalised(TGridRect R)
{
  if (R.Left > R.Right)
    std::swap(R.Left, R.Right);
  if (R.Top > R.Bottom)
    std::swap(R.Top, R.Bottom);
  return R;
}

} // namespace

void TZurEvoderOzod::WMChar(char16_t& Key, TShiftState Shift)
{
  FKeyShift = Shift;
  // Alt alone never types, so the method ends here whether or not a button took the letter. Ctrl
  // with Alt passes on, since AltGr arrives as that pair on Windows and many layouts need it for
  // ordinary characters.
  if ((Shift & ssAlt) && !(Shift & ssCtrl)) {
    if (CMDialogChar(Key))
      Key = 0;
    return;
  }
  // Cell queries below take the remapped column RCol, while the scrolling and visibility tests use
  // the displayed Col().
  const int32_t RCol = RemapCol(Col()), R = Row();
  const bool Ctrl = Shift & ssCtrl;

  // The inline form controls of a markup cell take the keys themselves.
  const String Text = GetCellEx(RCol, R);
  if (TextType(Text, FEnableHTML) == ttHTML && Text.toUpper().contains(QStringLiteral("<CONTROL"))) {
    Key = 0;
    return;
  }
  // Turning the editing option on here is what lets the typed character pass the EditingOption
  // test further down. A read-only cell leaves the option as it was.
  if (FMouseActions->EditOnDblClickOnly()) {
    bool MayEdit = true;
    GetCellReadOnly(RCol, R, MayEdit);
    if (MayEdit)
      SetOptions(Options() | EditingOption);
  }
  // 3, 22 and 24 are the control codes of Ctrl+C, Ctrl+V and Ctrl+X. They are swallowed here so
  // that the base grid never sees them as characters.
  if (FNavigation->AllowClipboardShortCuts() && Ctrl && (Key == 3 || Key == 22 || Key == 24)) {
    Key = 0;
    return;
  }
  // Tab (9), Escape (27) and Ctrl combinations are kept out, so they do not switch a
  // range-selecting grid into editing.
  if (FMouseActions->RangeSelectAndEdit() && !HasStaticEdit(RCol, R) && IsEditable(RCol, R) && Key != 9 && Key != 27 &&
      !Ctrl) {
    char16_t Copy = Key;
    if (OnKeyPress)
      OnKeyPress(this, Copy);
    FStartEditChar = Key;
    SetOptions(Options() | EditingOption);
    // The current cell may have been scrolled out of view; it must be brought back before the
    // mouse is placed on it and the editor opens.
    const bool Visible = Row() >= TopRow() && Row() < TopRow() + VisibleRowCount() && Col() >= LeftCol() &&
                         Col() < LeftCol() + VisibleColCount();
    if (!Visible)
      ScrollInView(Col(), Row(), spMiddle);
    if (Key != 13)
      ForceMouseOnCell(Col(), Row());
    TBaseGrid::WMChar(Key, Shift);
    return;
  }
  // This has to come before the editor branch, so that FStartEditChar already holds the replaced
  // character: with a comma as the separator, the keypad dot starts the editor with a comma.
  if (Key == u'.' && ExcelStyleDecimalSeparator() && KeyFromKeypad())
    Key = FormatSettings.DecimalSeparator.unicode();
  if (Key == 13 && HasStaticEdit(RCol, R) && FNavigation->AdvanceOnEnter()) {
    TBaseGrid::WMChar(Key, Shift);
    return;
  }
  // Any printable character opens the editor, beyond the first 256 too
  // (a euro sign, Greek, Cyrillic).
  if ((Options() & EditingOption) && (Key == 8 || CharsIsPrintable(Key))) {
    // The handler gets Key itself and may replace it or set it to 0; a zero refuses the character
    // and no editor opens.
    if (OnKeyPress)
      OnKeyPress(this, Key);
    if (Key == 0)
      return;
    FStartEditChar = Key;
    // Cells with a static edit, such as check boxes, have no editor to show, yet the key still
    // counts as used.
    if (!HasStaticEdit(RCol, R))
      ShowEditorChar(Key);
    Key = 0;
    return;
  }
  if (Focused())
    TBaseGrid::WMChar(Key, Shift);
}

// Counterpart of the range branch in WMChar: while the editing option is off, releasing Enter or
// F2 turns it on again and reopens the editor on an editable cell.
void TZurEvoderOzod::WMKeyUp(uint16_t& Key, TShiftState Shift)
{
  TBaseGrid::WMKeyUp(Key, Shift);
  if (FMouseActions->RangeSelectAndEdit() && !(Options() & EditingOption) && (Key == VK_RETURN || Key == VK_F2) &&
      IsEditable(RemapCol(Col()), Row())) {
    SetOptions(Options() | EditingOption);
    ShowInplaceEdit();
  }
}

void TZurEvoderOzod::KeyUp(uint16_t& Key, TShiftState Shift)
{
  switch (Key) {
  case VK_PRIOR:
  case VK_NEXT:
  case VK_END:
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
  case VK_INSERT:
  case VK_DELETE:
    FSearchInc.clear();
    break;
  default:
    break;
  }
  // Must be read before the base call and before FKeyUpArea is overwritten below. A negative Left
  // means no release has stored an area yet, so the last reported selection stands in.
  const TGridRect Previous = FKeyUpArea.Left < 0 ? CharsNormalised(FMoveSelection) : FKeyUpArea;
  TBaseGrid::KeyUp(Key, Shift);

  const bool Arrow = Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  const bool Tab = Key == VK_TAB && (Options() & GridOptionBit(goTabs));
  if (FNavigation->AlwaysEdit()) {
    bool MayEdit = true;
    GetCellReadOnly(RemapCol(Col()), Row(), MayEdit);
    if ((Arrow || Tab) && !HasStaticEdit(RemapCol(Col()), Row()) && MayEdit)
      ShowInplaceEdit();
  }
  const TGridRect Sel = Selection();
  // Storing the reported selection keeps a later release that changed nothing from reporting it
  // again.
  if (!(Sel == FMoveSelection) && (Arrow || Key == VK_TAB)) {
    SelectionChanged(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);
    FMoveSelection = Sel;
  }
  const TGridRect Now = CharsNormalised(Sel);
  // Stored ahead of the early returns, so the next release starts from the right range even if
  // this one leaves the list alone.
  FKeyUpArea = Now;
  const bool Editing = Options() & EditingOption;
  if (!FMouseActions->DisjunctCellSelect() || Editing)
    return;
  auto Remove = [this](int32_t C, int32_t R) {
    const int32_t I = SelectedCellIndex(C, R);
    if (I >= 0)
      FSelectedCells.erase(FSelectedCells.begin() + I);
  };
  auto AddNew = [this](int32_t C, int32_t R) {
    if (SelectedCellIndex(C, R) < 0)
      FSelectedCells.push_back(TGridCoord{C, R});
  };
  // The old range is taken out before the new one goes in, which lets a selection shrink: going
  // from rows 2 to 5 down to 2 to 4 drops row 5. The current cell itself is not added.
  if (Shift & ssShift) {
    for (int32_t R = Previous.Top; R <= Previous.Bottom; ++R)
      for (int32_t C = Previous.Left; C <= Previous.Right; ++C)
        Remove(C, R);
    for (int32_t R = Now.Top; R <= Now.Bottom; ++R)
      for (int32_t C = Now.Left; C <= Now.Right; ++C)
        if (!(C == Col() && R == Row()))
          AddNew(C, R);
    Invalidate();
  }
  if (Key != VK_SPACE)
    return;
  // The list holds displayed columns, so the base cell's column is converted back before it is
  // compared or stored.
  const TPoint Base = BaseCell(RemapCol(Col()), Row());
  const int32_t BaseCol = DisplColIndex(Base.X), BaseRow = Base.Y;
  auto RepaintListed = [&] {
    for (const TGridCoord& P : FSelectedCells)
      RepaintCell(P.X, P.Y);
  };
  if (!IsFixed(BaseCol, BaseRow)) {
    bool CanSelect = true;
    if (OnSelectCell)
      OnSelectCell(this, BaseCol, BaseRow, CanSelect);
    if (!CanSelect)
      return;
    if (Shift & ssCtrl) {
      if (SelectedCellIndex(BaseCol, BaseRow) >= 0)
        Remove(BaseCol, BaseRow);
      else
        AddNew(BaseCol, BaseRow);
    } else {
      // Repainting is asked for while the list still names the cells; after clear() they could no
      // longer be found.
      RepaintListed();
      FSelectedCells.clear();
      FSelectedCells.push_back(TGridCoord{BaseCol, BaseRow});
    }
  }
  // The base cell is left out because its state was settled just above; adding it here would undo
  // a Ctrl+Space that removed it.
  if (Now.Left != Now.Right || Now.Top != Now.Bottom) {
    for (int32_t R = Now.Top; R <= Now.Bottom; ++R)
      for (int32_t C = Now.Left; C <= Now.Right; ++C)
        if (!(C == BaseCol && R == BaseRow))
          AddNew(C, R);
    RepaintListed();
  }
  RepaintCell(Col(), Row());
}

// Returns true only if a button ran, which is WMChar's sign to clear the key. If two captions
// share a letter, the first usable button in the order forward, backward, highlight wins.
bool TZurEvoderOzod::CMDialogChar(char16_t Key)
{
  if (!FSearchFooter->Visible() || !FSearchPanel)
    return false;
  auto Ready = [](TRurGridButton* B) { return B->Visible() && B->Enabled(); };
  if (IsAccel(Key, FSearchPanel->ForwardButton()->Caption()) && Ready(FSearchPanel->ForwardButton())) {
    SearchForward(this);
    return true;
  }
  if (IsAccel(Key, FSearchPanel->BackwardButton()->Caption()) && Ready(FSearchPanel->BackwardButton())) {
    SearchBackward(this);
    return true;
  }
  if (IsAccel(Key, FSearchPanel->HiliteButton()->Caption()) && Ready(FSearchPanel->HiliteButton())) {
    SearchHighLight(this);
    return true;
  }
  return false;
}

TCanvas* TZurEvoderOzod::GetFooterCanvas() const { return FFooterPanel ? FFooterPanel->Canvas() : nullptr; }

// The corner cell, being in both a fixed column and a fixed row, matches each of the three
// settings. Negative indices match none.
bool TZurEvoderOzod::HoverFixedCell(int32_t ACol, int32_t ARow) const
{
  const bool InCols = ACol >= 0 && ACol < TBaseGrid::FixedCols();
  const bool InRows = ARow >= 0 && ARow < TBaseGrid::FixedRows();
  switch (FHoverFixedCells) {
  case hfAll:
    return InCols || InRows;
  case hfFixedColumns:
    return InCols;
  case hfFixedRows:
    return InRows;
  default:
    return false;
  }
}
