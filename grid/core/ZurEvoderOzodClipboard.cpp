// The grid's clipboard hooks: what a descendant may change about copying
// and pasting (the work itself is TGridClipboardFormat's).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/RurGridUndoRedo.h"
#include "grid/core/GridSettings.h"

#include <algorithm>

// Fits selections and pastes to the grid's cell structure. A selection whose top-left or
// bottom-right corner lies in a merged cell is widened to take in that cell, and is set again only
// if an edge moved. Pasted text is recorded for undo when there is a history, then becomes a
// checkbox state or the cell's text. Rows of a pasted area are marked modified if that tracking is
// on.
void TZurEvoderOzod::CorrectSelection()
{
  TGridRect S = Selection();
  const TGridRect Old = S;
  if (IsMergedCell(S.Left, S.Top)) {
    const TPoint B = BaseCell(S.Left, S.Top);
    S.Left = std::min(S.Left, B.X);
    S.Top = std::min(S.Top, B.Y);
  }
  if (IsMergedCell(S.Right, S.Bottom)) {
    const TPoint B = BaseCell(S.Right, S.Bottom);
    const TPoint Span = CellSpan(B.X, B.Y);
    S.Right = std::max(S.Right, B.X + Span.X);
    S.Bottom = std::max(S.Bottom, B.Y + Span.Y);
  }
  if (S.Left != Old.Left || S.Top != Old.Top || S.Right != Old.Right || S.Bottom != Old.Bottom)
    SetSelection(S);
}

bool TZurEvoderOzod::DoAllowFmtPaste() { return FNavigation->AllowFmtClipboard(); }

void TZurEvoderOzod::PasteInCell(int32_t ACol, int32_t ARow, const String& Text)
{
  const int32_t RC = FSaveHiddenCells ? ACol : RealColIndex(ACol);
  // Registered before the write, while GetCellEx still returns the old text.
  if (TRurGridUndoRedo* History = UndoRedo())
    History->RegisterChange(RC, ARow, GetCellEx(RC, ARow), Text);
  // Here the text is not stored: the box is ticked if it equals the cell's checked value and
  // cleared otherwise.
  if (HasCheckBox(RC, ARow) && !HasDataCheckBox(RC, ARow))
    SetCheckBoxState(RC, ARow, Text == GetCheckTrue(RC, ARow));
  else
    SetCellEx(RC, ARow, Text);
  if (RC != ACol)
    RepaintCell(ACol, ARow);
}

void TZurEvoderOzod::PasteNotify(const TPoint& FromTopLeft, const TRect& ToRect, TClipOperation LastOp)
{
  (void)FromTopLeft;
  (void)LastOp;
  if (ShowModified()->Enabled())
    for (int32_t R = ToRect.Top; R <= ToRect.Bottom; ++R)
      SetRowModified(R, true);
}
