// The grid's names for what its mouse part does (GridMouse.h: touch
// scrolling, sizing the fixed borders, carrying columns and rows, the cell
// scroll bar, the header selection, the links under the mouse) hand their
// calls to it; below them, what the part asks of the grid.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridMouse.h"
#include "grid/core/GridSettings.h"
#include "grid/core/RurGridPopup.h"

// ---------------------------------------------------------------- forwards

TArrowWindow* TZurEvoderOzod::MoveArrow(TArrowDirection Dir) { return FMouse->MoveArrow(Dir); }
TColor TZurEvoderOzod::ArrowColor() { return FMouse->ArrowColor(); }
void TZurEvoderOzod::SetArrowColor(TColor Value) { FMouse->SetArrowColor(Value); }
THeaderDragButton* TZurEvoderOzod::MoveButton() { return FMouse->MoveButton(); }
TNoActiveForm* TZurEvoderOzod::MoveForm() const { return FMouse->MoveForm(); }
void TZurEvoderOzod::WMCancelMode() { FMouse->WMCancelMode(); }

int32_t TZurEvoderOzod::MoveCell() const { return FMouse->MoveCell(); }
int32_t TZurEvoderOzod::MoveColIndex() const { return FMouse->MoveColIndex(); }
int32_t TZurEvoderOzod::MoveRowIndex() const { return FMouse->MoveRowIndex(); }
bool TZurEvoderOzod::SizeFixedCol() const { return FMouse->SizeFixedCol(); }
bool TZurEvoderOzod::SizeFixedRow() const { return FMouse->SizeFixedRow(); }
bool TZurEvoderOzod::SizingFixedCol() const { return FMouse->SizingFixedCol(); }
bool TZurEvoderOzod::SizingFixedRow() const { return FMouse->SizingFixedRow(); }
int32_t TZurEvoderOzod::SizeFixedX() const { return FMouse->SizeFixedX(); }
int32_t TZurEvoderOzod::SizeFixedY() const { return FMouse->SizeFixedY(); }
bool TZurEvoderOzod::TouchScrolling() const { return FMouse->TouchScrolling(); }
int32_t TZurEvoderOzod::FlickStepsLeft() const { return FMouse->FlickStepsLeft(); }
TScrollBar* TZurEvoderOzod::CellScrollBar() const { return FMouse->CellScrollBar(); }
TPoint TZurEvoderOzod::CellScrollBarCell() const { return FMouse->CellScrollBarCell(); }
TMouseSelectMode TZurEvoderOzod::MouseSelectMode() const { return FMouse->MouseSelectMode(); }
// Hands out a reference rather than a copy, so a caller that needs the text after the hover has
// moved on should copy it first.
const String& TZurEvoderOzod::HoverAnchor() const { return FMouse->HoverAnchor(); }
int32_t TZurEvoderOzod::HoverLink() const { return FMouse->HoverLink(); }
TPoint TZurEvoderOzod::HoverLinkCell() const { return FMouse->HoverLinkCell(); }

// ---------------------------------------------------------------- the part's host

bool TZurEvoderOzod::FilterEditOnRow(int32_t ARow) const
{
  // The row is compared only while the filter edit is enabled, so a row number still held by a
  // disabled one does not count as a match.
  return FFilterEdit->Enabled() && FFilterEdit->Row() == ARow;
}

// Toggles first and then reads the state back, so the result is what the grid holds after the tap,
// not the presumed opposite of the old value. State starts as false, which is the answer if the
// read leaves it unset.
bool TZurEvoderOzod::TapCheckBox(int32_t ACol, int32_t ARow)
{
  ToggleCheckBox(ACol, ARow);
  bool State = false;
  GetCheckBoxState(ACol, ARow, State);
  return State;
}

void TZurEvoderOzod::TapSelectCell(int32_t ACol, int32_t ARow)
{
  FocusCell(ACol, ARow);
  SelectCell(ACol, ARow);
}

// Without a handler Allow keeps the value it came in with, so the caller must set its default
// before asking.
void TZurEvoderOzod::AskColumnSize(int32_t ACol, bool& Allow)
{
  if (OnColumnSize)
    OnColumnSize(this, ACol, Allow);
}

// Columns picks the event, and Index is a column or a row accordingly. With Columns true and only
// OnRowMove assigned, both tests fail and Allow stays as passed; the row handler is not called in
// its place.
void TZurEvoderOzod::AskCarry(bool Columns, int32_t Index, bool& Allow)
{
  if (Columns && OnColumnMove)
    OnColumnMove(this, Index, Allow);
  else if (!Columns && OnRowMove)
    OnRowMove(this, Index, Allow);
}

// Same selection as AskCarry, but through the OnColumnMoving and OnRowMoving pair. The event names
// are close, so take care not to swap the two pairs.
void TZurEvoderOzod::AskDrop(bool Columns, int32_t Index, bool& Allow)
{
  if (Columns && OnColumnMoving)
    OnColumnMoving(this, Index, Allow);
  else if (!Columns && OnRowMoving)
    OnRowMoving(this, Index, Allow);
}

// A plain notice: there is no Allow here, so a handler cannot refuse the size through it.
void TZurEvoderOzod::FixedColumnSized(int32_t ACol)
{
  if (OnEndColumnSize)
    OnEndColumnSize(this, ACol);
}

// The result tells whether a handler ran, not whether it changed the width. On false AWidth is
// untouched.
bool TZurEvoderOzod::UpdateColumnSize(int32_t ACol, int32_t& AWidth)
{
  if (!OnUpdateColumnSize)
    return false;
  OnUpdateColumnSize(this, ACol, AWidth);
  return true;
}

void TZurEvoderOzod::SetCursorAsGrid(TCursor Value)
{
  // Set before SetCursor, so that code reached from that call already sees the flag.
  Invokedchange = true;
  SetCursor(Value);
}

void TZurEvoderOzod::BindCellToolBar() { FPopupToolBar->SetGrid(this); }

// Row comes before column here, the reverse of TapSelectCell: column 2, row 5 is passed as 5, 2.
// Both are int32_t, so the compiler will not catch a swap.
void TZurEvoderOzod::AnchorEntered(int32_t ARow, int32_t ACol, const String& Anchor)
{
  if (OnAnchorEnter)
    OnAnchorEnter(this, ARow, ACol, Anchor);
}

void TZurEvoderOzod::AnchorLeft(int32_t ARow, int32_t ACol, const String& Anchor)
{
  if (OnAnchorExit)
    OnAnchorExit(this, ARow, ACol, Anchor);
}

// Hint goes in and out: a handler may replace the text, and without one the caller's text stands.
void TZurEvoderOzod::AskAnchorHint(int32_t ARow, int32_t ACol, String& Hint)
{
  if (OnAnchorHint)
    OnAnchorHint(this, ARow, ACol, Hint);
}

void TZurEvoderOzod::FixedRowSized(int32_t ARow)
{
  if (OnEndRowSize)
    OnEndRowSize(this, ARow);
}
