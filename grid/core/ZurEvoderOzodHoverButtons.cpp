// The hover buttons: a row of buttons on a small non-activating window that
// appears beside the row under the mouse, at a column's left or right edge.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridAppearance.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/edit/ZogEditBtn.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"

// Shows a strip of buttons beside the row under the mouse and reports clicks on them.
// HoverButtonsFollow decides whether the strip may appear, asks DoHoverButtonsShow, optionally
// moves the active cell, then builds the buttons if needed and places the window. The window and
// its buttons are reused from row to row, so HoverButtonClick relies on FHoverButtonRow for the
// row and on the button's tag for the item.
void TZurEvoderOzod::HoverButtonsFollow(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  THoverButtons* H = FHoverButtons.get();
  if (!H || !H->Enabled() || (ComponentState() & csDesigning))
    return;
  auto HideForm = [this] {
    if (FButtonForm)
      FButtonForm->Hide();
  };
  const bool OverCell = ACol >= 0 && ARow >= 0;
  // Unless Rows is hrAll, the row must lie below the fixed rows and the grid must have the focus.
  const bool May = OverCell && (H->Rows() == hrAll || (ARow >= FixedRows() && Focused()));
  if (!May || H->Buttons()->Count() == 0) {
    HideForm();
    return;
  }
  // Cleared before the show handler and the row change run, so that a set flag further down means
  // the buttons changed during this call.
  H->Buttons()->FUpdated = false;
  bool Allow = true;
  DoHoverButtonsShow(X, Y, Allow);
  if (!Allow) {
    HideForm();
    return;
  }
  FHoverButtonRow = ARow;
  if (H->MoveActiveRow()) {
    if (ARow >= FixedRows())
      SetRow(ARow);
    if (!(Options() & GridOptionBit(goRowSelect)) && ACol >= FixedCols())
      SetCol(ACol);
  }
  if (!FButtonForm) {
    FButtonForm = new TNoActiveForm(this);
    FButtonForm->SetBounds(0, 0, 200, 22);
  }
  // Buttons changed (by the show handler or a handler of the row change)
  // are made again.
  if (H->Buttons()->FUpdated)
    while (FButtonForm->ControlCount() > 0)
      delete FButtonForm->Controls(FButtonForm->ControlCount() - 1);
  if (FButtonForm->ControlCount() == 0) {
    int32_t Left = 0;
    for (int32_t I = 0; I < H->Buttons()->Count(); ++I) {
      THoverButtonsCollectionItem* Item = H->Buttons()->Items(I);
      auto* B = new TZogSpeedButton(FButtonForm);
      B->SetParent(FButtonForm);
      B->SetImages(FGridImages);
      B->SetImageIndex(Item->ImageIndex());
      B->SetPicture(Item->Picture());
      B->SetHint(Item->Hint());
      B->SetShowHint(!Item->Hint().isEmpty());
      B->SetFlat(Item->Flat());
      B->SetEnabled(Item->Enabled());
      B->SetCaption(Item->Caption());
      B->SetTag(I);
      B->OnClick = [this](TObject* Sender) { HoverButtonClick(Sender); };
      // An item width of 0 or less falls back to the button's own. Widths 24 and 30 put the
      // buttons at 0 and 24 and make the window 54 wide.
      const int32_t W = Item->Width() > 0 ? Item->Width() : B->Width();
      B->SetBounds(Left, 0, W, FButtonForm->Height());
      Left += W;
    }
    if (Left > 0)
      FButtonForm->SetWidth(Left);
  }
  // For a column from 100 to 180 and a window 54 wide, the four positions give a left edge of 46,
  // 100, 126 or 180, in the order of the cases.
  const TRect Cell = CellRect(H->Column(), ARow);
  const int32_t W = FButtonForm->Width();
  int32_t Left = Cell.Left;
  switch (H->Position()) {
  case hbLeftFromColumnLeft:
    Left = Cell.Left - W;
    break;
  case hbRightFromColumnLeft:
    Left = Cell.Left;
    break;
  case hbLeftFromColumnRight:
    Left = Cell.Right - W;
    break;
  case hbRightFromColumnRight:
    Left = Cell.Right;
    break;
  }
  // The window is placed in screen coordinates, while CellRect gives client ones.
  const TPoint P = ClientToScreen(TPoint{Left, Cell.Top});
  FButtonForm->SetBounds(P.X, P.Y, W, FButtonForm->Height());
  FButtonForm->SetFormStyle(fsStayOnTop);
  FButtonForm->Show();
}

void TZurEvoderOzod::HoverButtonClick(TObject* Sender)
{
  const auto* B = dynamic_cast<const TComponent*>(Sender);
  if (!B || !OnHoverButtonClick || !FHoverButtons)
    return;
  const auto Index = static_cast<int32_t>(B->Tag());
  // The collection may have shrunk since the button was made, so its stored index is checked
  // again.
  if (Index >= 0 && Index < FHoverButtons->Buttons()->Count())
    OnHoverButtonClick(this, FHoverButtonRow, FHoverButtons->Buttons()->Items(Index));
}
