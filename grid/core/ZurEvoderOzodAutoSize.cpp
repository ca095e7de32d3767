// Columns and rows sized to their content, columns fitted into the
// control's width, and the control sized to its cells. Every computed size
// passes through the grid's limits (CheckLimits) before it is applied.
// Columns are display columns, mapped to the cell store where content is
// read; rows are display rows.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellNode.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ScrollBox.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// SizeToHeight gives a cell of these types that also has text the default row height, in place of
// the sum of its text and graphic heights.
bool IsCheckOrRadio(TCellType T)
{
  return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRadioButton;
}

} // namespace

bool TZurEvoderOzod::IsIgnoredColumn(int32_t ACol) const { return FIgnoreColumns->HasValue(ACol); }

// The result is never below 1, so SizeToLines has at least one line to size to, even for a row of
// empty cells. With multi-line cells off, line breaks in the text do not count.
int32_t TZurEvoderOzod::MaxLinesInRow(int32_t ARow)
{
  if (ColCount() <= 0 || !FMultilinecells)
    return 1;
  // The texts as shown: the application's display text counts.
  int32_t Most = 1;
  for (int32_t C = 0; C < ColCount(); ++C) {
    const int32_t RC = RemapCol(C);
    String Text = GetGridCell(RC, ARow);
    GetDisplText(RC, ARow, Text);
    Most = std::max(Most, LinesInText(Text, true));
  }
  return Most;
}

// ---------------------------------------------------------------- rows

void TZurEvoderOzod::AutoSizeRows(bool DoFixedRows, int32_t Padding)
{
  if (RowCount() == 0)
    return;
  // Skipping the fixed rows moves the start of the reported range too: esExportStart carries the
  // first row that is visited, not always 0.
  const int32_t Start = DoFixedRows ? 0 : FixedRows();
  ExportNotification(esExportStart, Start);
  for (int32_t R = Start; R < RowCount(); ++R) {
    // Reported before the test for suppressed rows, so a listener hears of each row in the range,
    // including those left alone.
    ExportNotification(esExportNextRow, R);
    if (RowHeights(R) == 0) // suppressed rows stay suppressed
      continue;
    // AutoSizeRow gets a padding of 0 because the padding is added here; passing it on as well
    // would count it again.
    if (FWordWrapEx) {
      AutoSizeRow(R, 0);
      if (Padding != 0)
        SetRowHeights(R, CheckLimits(RowHeights(R) + Padding, FMinRowHeight, FMaxRowHeight));
    } else {
      SizeToLines(R, MaxLinesInRow(R), Padding);
    }
  }
  UpdateScrollBars(true);
  ExportNotification(esExportDone, -1);
}

void TZurEvoderOzod::AutoSizeRow(int32_t ARow, int32_t Padding)
{
  SizeToHeight(ARow, FSizeGrowOnly, Padding);
  if (Padding != 0)
    SetRowHeights(ARow, CheckLimits(RowHeights(ARow) + Padding, FMinRowHeight, FMaxRowHeight));
}

// The sample text is measured in the row's own font: the grid's (the fixed
// font in a fixed row) as the row's first normal cell adjusts it, never in
// whatever font the canvas was left with by the cell measured before.
void TZurEvoderOzod::SizeToLines(int32_t ARow, int32_t Lines, int32_t Padding)
{
  TCanvas* C = Canvas();
  PrepareMeasureFont(C, RemapCol(FixedCols()), ARow, ARow < FixedRows());
  const int32_t H = CellTextHeight(C, QStringLiteral("gh"));
  // Each line takes the sample height plus 2. With a sample height of 13, three lines and a
  // padding of 4, the row asks for 4 + 3 * 15 = 49 before the limits and FXYOffset.Y.
  SetRowHeights(ARow, CheckLimits(Padding + Lines * (H + 2), FMinRowHeight, FMaxRowHeight) + FXYOffset.Y);
}

void TZurEvoderOzod::SizeToHeight(int32_t ARow, bool GrowOnly, int32_t Padding)
{
  int32_t Best = 0;
  for (int32_t I = 0; I < ColCount(); ++I) {
    const int32_t R = RemapCol(I);
    if (IsYMergedCell(R, ARow) || IsIgnoredColumn(R))
      continue;
    int32_t T = GetCellTextSizeInt(I, R, ARow, false, FWordWrapEx, false).Y;
    int32_t G = GetCellGraphicSizeEx(R, ARow, Padding).Y;
    const TCellGraphic* Graphic = GetCellGraphic(R, ARow);
    if (Graphic) {
      // A graphic that fills the cell's height has no height of its own to ask for: beside text it
      // adds nothing, and alone it asks for the default row height.
      if (Graphic->CellVAlign() == vaFull)
        G = T != 0 ? 0 : DefaultRowHeight();
      // For these two types only the box counts once it has a height. Clearing T also keeps them
      // out of the default-height case below.
      if ((Graphic->CellType() == ctDataCheckBox || Graphic->CellType() == ctVirtCheckBox) && G > 0)
        T = 0;
    }
    // Text and graphic count as stacked: a text of 16 and a graphic of 20 need 36.
    int32_t Need = T + G;
    if (!IsBaseCell(R, ARow))
      Need = 0;
    else if (Graphic && IsCheckOrRadio(Graphic->CellType()) && T != 0)
      Need = DefaultRowHeight();
    Best = std::max(Best, Need);
  }
  const int32_t YInset = FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y;
  // With a Y offset of 2, a best height of 16 and grid lines of 1, this gives 4 + 16 + 2 = 22, or
  // 2 + 16 + 2 + 2 = 22 when the offset applies to the top left only.
  const int32_t Height = YInset + Best + 2 * GridLineWidth() + (FXYOffsetTopLeftOnly ? 2 : 0);
  // Read before the height changes: the test after it must know that all rows were shown until
  // then.
  const bool Typing = VisibleRowCount() == RowCount() && EditMode && FSizeWhileTyping->Height();
  if (!GrowOnly || RowHeights(ARow) < Height)
    SetRowHeights(ARow, CheckLimits(Height, FMinRowHeight, FMaxRowHeight));
  // A row grown while typing can push the edited cell out of the shown
  // rows: the editor is placed again, its caret where the typing goes on.
  if (Typing && VisibleRowCount() != RowCount()) {
    ShowInplaceEdit();
    if (TRurInplaceEdit* E = GetInplaceEditor()) {
      E->SetSelStart(static_cast<int32_t>(E->Text().size()));
      E->SetSelLength(0);
    }
  }
}

// ---------------------------------------------------------------- columns

void TZurEvoderOzod::SizeToWidth(int32_t ACol, bool GrowOnly)
{
  const int32_t R = RemapCol(ACol);
  int32_t First = 0, Last = RowCount() - 1;
  // Last is inclusive. With arFixed and no fixed rows it becomes -1, the loop does not run, and
  // the column asks for its insets and lines alone. With arVisible, a top row of 5 and 10 visible
  // rows give rows 5 to 14, cut off at the last row.
  switch (FColumnSize->Rows()) {
  case arNormal:
    First = FixedRows();
    Last = RowCount() - FFixedFooters - 1;
    break;
  case arFixed:
    Last = FixedRows() - 1;
    break;
  case arVisible:
    First = TopRow();
    Last = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
    break;
  case arAll:
    break;
  }
  int32_t Best = 0;
  for (int32_t J = First; J <= Last; ++J) {
    if (IsXMergedCell(R, J))
      continue;
    const TPoint G = GetCellGraphicSize(R, J);
    int32_t Need = G.X + GetCellTextSizeInt(ACol, R, J, true, FWordWrapEx, false).X;
    if (ACol == 0 && IsNode(J))
      Need += 16;
    // Passing edNone makes HasCombo find out the editor kind itself, from the default editor and
    // the editor event. A button width of 18 at a scale of 1.5 adds 27.
    if (FControlLook->DropDownAlwaysVisible() && HasCombo(ACol, J, edNone))
      Need += RoundInt32(FControlLook->DropDownButtonWidth() * FDPIScale);
    if (FilterDropDownAuto() && J == FilterDropDownRow() && GetFilter(R))
      Need += 12;
    if (ShouldDrawSortIndicator(ACol, J) && (FSortSettings->Column() == R || FSortIndexes->FindIndex(R) >= 0))
      Need += 10;
    // This must stay the last adjustment, as it replaces the sum built so far. It takes off in
    // advance what is added after the loop: a graphic of 100 with lines of 1 and a top-left offset
    // of 2 gives 94, and 2 + 94 + 2 + 2 is 100 again.
    if (const TCellGraphic* Graphic = GetCellGraphic(R, J); Graphic && Graphic->CellHAlign() == haFull)
      Need = G.X - 2 * GridLineWidth() - FXYOffset.X - 2;
    Best = std::max(Best, Need);
  }
  const int32_t XInset = FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X;
  int32_t Width = XInset + Best + 2 * GridLineWidth() + 2;
  if (!GrowOnly || ColWidths(ACol) < Width) {
    UpdateAutoColSize(ACol, Width);
    SetColWidths(ACol, CheckLimits(Width, FMinColWidth, FMaxColWidth));
  }
}

void TZurEvoderOzod::AutoSizeCol(int32_t ACol, int32_t Padding)
{
  // A glyph of 6, a deepest level of 3 and an indent of 10 give 36. With FSizeGrowOnly set,
  // SizeToWidth can only widen the column from there.
  if (ACol == 0 && HasNodes()) {
    // Room for the node glyph and the deepest indent.
    int32_t Glyph = 4;
    switch (FCellNode->NodeType()) {
    case cn3D:
      Glyph = 6;
      break;
    case cnGlyph:
      Glyph = FCellNode->ExpandGlyph() ? FCellNode->ExpandGlyph()->Width() / 2 : 0;
      break;
    case cnLeaf:
      Glyph = 8;
      break;
    case cnFlat:
    case cnXP:
      break;
    }
    int32_t Widest = 0;
    for (int32_t R = 0; R < RowCount(); ++R)
      Widest = std::max(Widest, Glyph + RowNodeLevel(R) * FCellNode->NodeIndent());
    SetColWidths(0, Widest);
  }
  SizeToWidth(ACol, FSizeGrowOnly);
  if (Padding != 0)
    SetColWidths(ACol, CheckLimits(ColWidths(ACol) + Padding, FMinColWidth, FMaxColWidth));
}

void TZurEvoderOzod::AutoGrowCol(int32_t ACol, int32_t Padding)
{
  // The flag is a setting of the whole grid that AutoSizeCol reads, so it is borrowed for this
  // call and put back on every way out, exceptions included.
  const bool Saved = FSizeGrowOnly;
  FSizeGrowOnly = true;
  const auto Restore = qScopeGuard([&] { FSizeGrowOnly = Saved; });
  AutoSizeCol(ACol, Padding);
}

void TZurEvoderOzod::AutoSizeColumns(bool DoFixedCols, int32_t Padding)
{
  const int32_t First = DoFixedCols ? 0 : FixedCols();
  // Without the fixed columns, those at the right edge are left out as well as those at the left.
  const int32_t Last = DoFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
  for (int32_t C = First; C <= Last; ++C) {
    AutoSizeCol(C, 0);
    if (Padding != 0)
      SetColWidths(C, CheckLimits(ColWidths(C) + Padding, FMinColWidth, FMaxColWidth));
  }
}

void TZurEvoderOzod::AutoGrowColumns(bool DoFixedCols, int32_t Padding)
{
  const bool Saved = FSizeGrowOnly;
  FSizeGrowOnly = true;
  const auto Restore = qScopeGuard([&] { FSizeGrowOnly = Saved; });
  AutoSizeColumns(DoFixedCols, Padding);
}

// Columns and rows together, cell by cell; rows only grow here.
void TZurEvoderOzod::AutoSizeCells(bool DoFixedCells, int32_t PaddingX, int32_t PaddingY)
{
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  const int32_t FirstCol = DoFixedCells ? 0 : FixedCols(), FirstRow = DoFixedCells ? 0 : FixedRows();
  for (int32_t I = FirstCol; I < ColCount(); ++I) {
    const int32_t R = RemapCol(I);
    // Starting from 0 lets the column shrink: at a width of 120, cells needing 50, 80 and 60 set
    // it to 50, then 80, and leave it there.
    int32_t Best = FSizeGrowOnly ? ColWidths(I) : 0;
    for (int32_t J = FirstRow; J < RowCount(); ++J) {
      const TPoint G = GetCellGraphicSize(R, J);
      const TPoint T = GetCellTextSize(R, J, false, false);
      const int32_t W = T.X + G.X + PaddingX + FXYOffset.X;
      const int32_t H = T.Y + G.Y + PaddingY + FXYOffset.Y;
      if (!IsXMergedCell(R, J) && Best < W) {
        const int32_t V = CheckLimits(W, FMinColWidth, FMaxColWidth);
        // Compared again after the limits, so further cells wider than the maximum do not set the
        // same width over and over.
        if (Best < V) {
          SetColWidths(I, V);
          Best = V;
        }
      }
      if (!IsYMergedCell(R, J) && RowHeights(J) < H) {
        const int32_t V = CheckLimits(H, FMinRowHeight, FMaxRowHeight);
        if (RowHeights(J) < V)
          SetRowHeights(J, V);
      }
    }
  }
}

void TZurEvoderOzod::AutoFitColumns(bool DoFixedCells)
{
  const bool ShowsVertBar = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
  const int32_t Sb = FScrollBarAlways == saVert || (ShowsVertBar && RowCount() > VisibleRowCount() + FixedRows())
                         ? TScrollBox::ScrollBarWidth()
                         : 0;
  // The single border: sunken, two pixels a side, or flat, one.
  const int32_t Border = BorderStyle() == bsSingle ? (Ctl3D() ? 4 : 2) : 0;
  int32_t First = 0, Last = ColCount() - 1, Room = Width();
  if (!DoFixedCells) {
    First = FixedCols();
    Last = ColCount() - FFixedRightCols - 1;
    // Columns that keep their width are taken out of the room: a width of 400 with 40 of fixed
    // columns leaves 360 to share.
    for (int32_t C = 0; C < ColCount(); ++C)
      Room -= C < First || C > Last ? ColWidths(C) : 0;
  }
  int32_t Lines = 0;
  if (Options() & GridOptionBit(goVertLine))
    Lines = GridLineWidth() * (ColCount() - FixedCols() - FFixedRightCols);
  if ((Options() & GridOptionBit(goFixedVertLine)) && DoFixedCells)
    Lines += FixedCols() + FFixedRightCols;
  if (ColCount() < 2) {
    SetColWidths(0, Width() - Sb - 5);
  } else if (Last >= First) {
    int32_t Sum = 0;
    for (int32_t C = First; C <= Last; ++C)
      Sum += ColWidths(C);
    const int32_t Target = Room - Sb - Border;
    // A sum of 0 would be a divisor below, and a sum equal to the target already fits.
    if (Sum == 0 || Sum == Target)
      return;
    // Widths of 100, 200 and 100 with a target of 604 and 4 for lines give a factor of 1.5 and a
    // total of 600, so the columns become 150, 300 and 150. The 4 pixels left are shared out
    // below.
    const double F = static_cast<double>(Target - Lines) / Sum;
    int32_t Total = 0;
    for (int32_t C = First; C <= Last; ++C)
      Total += RoundInt32(F * ColWidths(C));
    for (int32_t C = First; C <= Last; ++C)
      SetColWidths(C, RoundInt32(static_cast<double>(ColWidths(C)) * Total / Sum));
    // The widths are read back because rounding can leave their sum off the target. Of equally
    // wide columns the first is taken.
    int32_t Now = 0, Widest = First;
    for (int32_t C = First; C <= Last; ++C) {
      Now += ColWidths(C);
      if (ColWidths(C) > ColWidths(Widest))
        Widest = C;
    }
    int32_t Rest = Target - Now;
    const int32_t Count = Last - First + 1;
    // A rest of 4 over three columns gives each 1 and leaves 1 for the widest. A smaller or
    // negative rest goes to the widest column whole, where it shows least.
    if (Rest > Count && Count > 1) {
      for (int32_t C = First; C <= Last; ++C)
        SetColWidths(C, ColWidths(C) + Rest / Count);
      Rest %= Count;
    }
    SetColWidths(Widest, ColWidths(Widest) + Rest);
  }
  InitOrigColSizes();
}

// ---------------------------------------------------------------- the control to its cells

void TZurEvoderOzod::SizeToCols()
{
  int32_t W = 0;
  for (int32_t C = 0; C < ColCount(); ++C)
    W += ColWidths(C);
  // The client width is set, not the outer width, so the border comes on top of the columns.
  SetClientWidth(W);
}

void TZurEvoderOzod::SizeToRows()
{
  int32_t H = 0;
  for (int32_t R = 0; R < RowCount(); ++R)
    H += RowHeights(R);
  SetClientHeight(H);
}

void TZurEvoderOzod::SizeToCells()
{
  // The bars are off while the control is sized, so that they take no client room from the two
  // sums. The guard restores the style on every way out.
  const TScrollStyle Saved = ScrollBars();
  SetScrollBars(ssNone);
  const auto Restore = qScopeGuard([&] { SetScrollBars(Saved); });
  SizeToCols();
  SizeToRows();
}
