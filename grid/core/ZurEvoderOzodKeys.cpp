// The grid's keys, handed on to its keys part (GridKeys.h), and the key
// steps that belong to the grid's cell controls, clipboard and rows: Space
// and Return on a check box, radio control or button, the clipboard
// shortcuts, and Insert and Delete on rows.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridKeys.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SearchPanel.h"
#include "platform/Forms.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

// Passes the grid's key entry points to FKeys and gives it what it needs in return: the base
// grid's default handling, the state of the form and footers, and the firing of events. The later
// methods carry out key steps on the current cell, the selection and the current row. Row() counts
// the rows as shown, while RealRowIndex gives the row's place without the filter, so each call
// must get the kind of index it expects.
void TZurEvoderOzod::WMKeyDown(uint16_t& Key, TShiftState Shift) { FKeys->WMKeyDown(Key, Shift); }
void TZurEvoderOzod::KeyDown(uint16_t& Key, TShiftState Shift) { FKeys->KeyDown(Key, Shift); }
void TZurEvoderOzod::KeyPress(char16_t& Key) { FKeys->KeyPress(Key); }
void TZurEvoderOzod::SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
{
  FKeys->SelectionChanged(ALeft, ATop, ARight, ABottom);
}

// ---------------------------------------------------------------- what the keys ask of the grid

void TZurEvoderOzod::DefaultWMKeyDown(uint16_t& Key, TShiftState Shift) { TBaseGrid::WMKeyDown(Key, Shift); }
// The qualified call goes straight to the base grid; a plain KeyDown here would enter FKeys again
// and never end.
void TZurEvoderOzod::DefaultKeyDown(uint16_t& Key, TShiftState Shift) { TBaseGrid::KeyDown(Key, Shift); }
void TZurEvoderOzod::DefaultKeyPress(char16_t& Key) { TBaseGrid::KeyPress(Key); }

bool TZurEvoderOzod::FormPreviewsKeys() const
{
  TCustomForm* Form = ParentForm();
  return Form && Form->KeyPreview();
}

bool TZurEvoderOzod::FloatingFooterVisible() const { return FFloatingFooter->Visible(); }
bool TZurEvoderOzod::SearchFooterVisible() const { return FSearchFooter->Visible(); }
// Null while the search footer is hidden, so a caller must test the result.
TSearchPanel* TZurEvoderOzod::ShownSearchPanel() const { return FSearchFooter->Visible() ? FSearchPanel : nullptr; }

void TZurEvoderOzod::MoveCursorTo(int32_t ACol, int32_t ARow) { MoveColRow(ACol, ARow, true, true); }

void TZurEvoderOzod::DoAutoAddRow(int32_t ARow)
{
  if (OnAutoAddRow)
    OnAutoAddRow(this, ARow);
}

void TZurEvoderOzod::DoSelectionChanged(const TGridRect& R)
{
  if (OnSelectionChanged)
    OnSelectionChanged(this, R.Left, R.Top, R.Right, R.Bottom);
}

void TZurEvoderOzod::DoKeyPress(char16_t& Key)
{
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

// ---------------------------------------------------------------- the cell controls, clipboard and rows

bool TZurEvoderOzod::CellHoldsControls(int32_t ACol, int32_t ARow)
{
  const String Text = GetCellEx(ACol, ARow);
  // Upper-casing lets the tag match in any letter case, and leaving off its closing bracket lets
  // it carry attributes.
  return TextType(Text, FEnableHTML) == ttHTML && Text.toUpper().contains(QStringLiteral("<CONTROL"));
}

// RCol is a real column. The tests follow one another without excluding each other, and the button
// test does not look at Key, so the caller decides which keys press a button.
void TZurEvoderOzod::StaticControlKey(uint16_t Key, int32_t RCol)
{
  bool MayEdit = (Options() & EditingOption) || FMouseActions->RangeSelectAndEdit();
  GetCellReadOnly(RCol, Row(), MayEdit);
  // In a merged area the type is read from the base cell.
  const TPoint B = BaseCell(RCol, Row());
  const TCellType T = GetCellType(B.X, B.Y);
  if (Key == VK_SPACE && HasCheckBox(RCol, Row()) && (MayEdit || FControlLook->CheckAlwaysActive())) {
    ToggleCheck(RCol, Row(), false);
    if (FShowModified->Enabled()) {
      SetRowModified(RealRowIndex(Row()), true);
      RepaintCell(0, Row());
    }
    // Read back after the toggle, so that the event reports the new state.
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
    // For the cell in column 3, row 5, a row group sets row 5 to index 3, a column group sets
    // column 3 to index 5.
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

// True means the key was a clipboard shortcut, even when a handler refused the action.
bool TZurEvoderOzod::ClipboardKey(uint16_t Key, TShiftState Shift)
{
  if (!FNavigation->AllowClipboardShortCuts())
    return false;
  // Compared whole, not as bits: Ctrl+Shift+C is no shortcut here.
  const bool Ctrl = Shift == ssCtrl, Shifted = Shift == ssShift;
  // Kept from before the action, as the done events report the range it started from.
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

// Unlike ClipboardKey, returns true only when a handler refused; a completed insert or delete
// returns false, like a key not handled.
bool TZurEvoderOzod::InsertDeleteKey(uint16_t Key, TShiftState Shift)
{
  const int32_t FR = TBaseGrid::FixedRows();
  // No modifier may be held, which leaves Shift+Insert and Ctrl+Insert to the clipboard.
  if (Key == VK_INSERT && Shift == 0 && FNavigation->AllowInsertRow()) {
    bool Allow = true;
    QueryInsertRow(Row(), Allow);
    if (!Allow)
      return true;
    // Must be taken while the filter is still on, since Row() counts filtered rows.
    const int32_t Real = RealRowIndex(Row());
    int32_t N = Row();
    // The row goes into the unfiltered rows; the filter is applied again.
    const bool Filtered = FilterActive();
    if (Filtered)
      SetFilterActive(false);
    // Puts the filter back if an exception leaves early; dismissed below once that has been done
    // normally.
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
        // With shown row 3 at real row 7, the new row goes in at 8 and the cursor aims for shown
        // row 4.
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
    // The filter applied again may show fewer rows than N needs: N = 4 with 4 rows becomes 3.
    SetRowEx(std::min(N, RowCount() - 1));
    CalcFooter(-1);
    return false;
  }
  // Needs a row besides the fixed ones and footers: 2 rows with one of each give 0, and nothing is
  // deleted.
  if (Key == VK_DELETE && !(Shift & ssAlt) && FNavigation->AllowDeleteRow() && RowCount() - FFixedFooters - FR >= 1) {
    const int32_t Real = RealRowIndex(Row());
    const bool Filtered = FilterActive();
    if (Filtered)
      SetFilterActive(false);
    // Also covers the refusal below, which returns with the filter still off.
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
    // Keeps the cursor off the last row while the floating footer shows: with 5 rows left, row 4
    // becomes row 3.
    if (FFloatingFooter->Visible() && Row() == RowCount() - 1 && RowCount() >= 2)
      SetRowEx(RowCount() - 2);
    InitValidate(Col(), Row());
    FGridModified = true;
    CalcFooter(-1);
    return false;
  }
  return false;
}
