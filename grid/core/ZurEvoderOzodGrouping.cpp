// Grouping: header node rows before runs of equal values of one column,
// summary rows after them, the column taken out; the second level inside
// the groups; the calculations per group; merging header and summary rows.
//
// The grouping column's store column is kept (FGroupStoreColumn) besides
// its display index, so that a hidden column before it does not send the
// column back to the wrong place.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/core/CellNode.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "platform/Application.h"

#include <QScopeGuard>

namespace {

// No previous value: a cell holding exactly this does not start a group.
const String GroupingNoValue = QStringLiteral("\u00FF\u00FE");

} // namespace

void TZurEvoderOzod::InsertSummaryRow(int32_t ARow)
{
  InsertRows(ARow, 1, true);
  AddSummary(RealRowIndex(ARow));
  if (FGrouping->MergeSummary() && FGrouping->Summary())
    return;
  if (FGrouping->SummaryColor() != clNone)
    SetRowColor(ARow, FGrouping->SummaryColor());
  if (FGrouping->SummaryColorTo() != clNone)
    SetRowColorTo(ARow, FGrouping->SummaryColorTo());
  if (FGrouping->SummaryTextColor() != clNone)
    SetRowFontColor(ARow, FGrouping->SummaryTextColor());
}

void TZurEvoderOzod::SetHeaderRowColors(int32_t ARow)
{
  if (FGrouping->HeaderColor() != clNone)
    SetRowColor(ARow, FGrouping->HeaderColor());
  if (FGrouping->HeaderColorTo() != clNone)
    SetRowColorTo(ARow, FGrouping->HeaderColorTo());
  if (FGrouping->HeaderTextColor() != clNone)
    SetRowFontColor(ARow, FGrouping->HeaderTextColor());
}

void TZurEvoderOzod::ResetRowColors(int32_t ARow, TColor Color, TColor ColorTo)
{
  if (Color != clNone)
    SetRowColor(ARow, clNone);
  if (ColorTo != clNone)
    SetRowColorTo(ARow, clNone);
}

namespace {

// A header or summary cell of a row merged from store column From to the
// last column, in the given colours.
void MergeGroupRow(TZurEvoderOzod& G, int32_t FromDisplay, int32_t ARow, TColor Color, TColor ColorTo, TColor TextColor)
{
  if (FromDisplay >= G.ColCount())
    return;
  const int32_t From = G.RemapCol(FromDisplay);
  const int32_t Last = G.RemapCol(G.ColCount() - 1);
  G.MergeCells(From, ARow, Last - From + 1, 1);
  if (Color != clNone)
    G.SetColors(From, ARow, Color);
  if (ColorTo != clNone)
    G.SetColorsTo(From, ARow, ColorTo);
  if (TextColor != clNone)
    G.SetFontColors(From, ARow, TextColor);
}

} // namespace

void TZurEvoderOzod::Group(int32_t Colindex)
{
  if (Colindex < FixedCols() || Colindex >= ColCount())
    return;
  if (FGroupColumn != -1)
    UnGroup();
  if (RowCount() - FixedFooters() <= FixedRows())
    return;
  if (Colindex < FColumnSize->StretchColumn())
    FColumnSize->SetStretchColumn(FColumnSize->StretchColumn() - 1);

  BeginUpdate();
  FIsGrouping = true;
  const auto Done = qScopeGuard([this] {
    FIsGrouping = false;
    EndUpdate();
    RelayoutSearchFooter();
  });
  FGroupColumn = Colindex;
  const int32_t RC = RemapCol(Colindex);
  FGroupStoreColumn = RC;
  FGroupWidth = ColWidths(Colindex);
  if (FixedRows() > 0)
    FGroupCaption = GetGridCell(RC, 0);
  if (FixedFooters() > 0)
    FGroupFooter = GetGridCell(RC, RowCount() - 1);
  if (FSortSettings->AutoSortForGrouping()) {
    FSortSettings->SetColumn(Colindex);
    QSort();
  }

  // The value goes where column 1 will be once the grouping column is gone.
  const int32_t ValueCol = RemapCol(Colindex == 1 ? 2 : 1);
  const bool Summary = FGrouping->Summary();
  String Prev = GroupingNoValue;
  int32_t H = -1;
  int32_t B = FixedRows();
  for (; B <= RowCount() - FixedFooters() - 1; ++B) {
    if (Application)
      Application->ProcessMessages();
    const String Cur = GetGridCell(RC, B);
    if (Cur != Prev) {
      // A group's node is made when the next one starts, and the summary
      // row of the group before it then too.
      if (H != -1) {
        if (H > FixedRows() && Summary) {
          InsertSummaryRow(H);
          AddNode(RealRowIndex(H + 1), B - H);
          ++B;
        } else {
          AddNode(RealRowIndex(H), B - H);
        }
      }
      InsertRows(B, 1, true);
      SetGridCell(ValueCol, B, Cur);
      if (!FGrouping->MergeHeader())
        SetHeaderRowColors(B);
      H = B;
      ++B;
    }
    if (B < RowCount() - 1)
      Prev = GetGridCell(RC, B);
  }
  if (H == -1) {
    AddNode(RealRowIndex(FixedRows()), B - 1);
  } else {
    if (H > FixedRows() && Summary) {
      InsertSummaryRow(H);
      ++H;
      ++B;
    }
    AddNode(RealRowIndex(H), B - H);
    if (!FGrouping->MergeHeader())
      SetHeaderRowColors(H);
  }
  if (Summary)
    InsertSummaryRow(B);

  RemoveCols(RC, 1);

  const bool MergeSummary = FGrouping->MergeSummary() && Summary;
  if (FGrouping->MergeHeader() || MergeSummary) {
    for (int32_t C = FixedRows(); C < RowCount(); ++C) {
      if (IsNode(C) && FGrouping->MergeHeader())
        MergeGroupRow(*this, 1, C, FGrouping->HeaderColor(), FGrouping->HeaderColorTo(), FGrouping->HeaderTextColor());
      // The last group's summary row stands before the fixed footers.
      if ((IsNode(C + 1) || C == RowCount() - FixedFooters() - 1) && MergeSummary && IsSummary(C))
        MergeGroupRow(*this, 1, C, FGrouping->SummaryColor(), FGrouping->SummaryColorTo(),
                      FGrouping->SummaryTextColor());
    }
  }
  if (FCellNode->ExpandOne())
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (IsNode(R)) {
        ExpandNode(RealRowIndex(R));
        break;
      }
  if (Col() < 0 || Row() < 0 || Col() >= ColCount() || Row() >= RowCount())
    GotoCellInt(FixedCols(), FixedRows());
  SetRowEx(FixedRows());
}

void TZurEvoderOzod::UnGroup()
{
  if (FGroupColumn <= 0)
    return;
  const bool ExpandOne = FCellNode->ExpandOne();
  FCellNode->SetExpandOne(false);
  const auto RestoreOne = qScopeGuard([this, ExpandOne] { FCellNode->SetExpandOne(ExpandOne); });
  ExpandAll();

  const int32_t RC = FGroupStoreColumn;
  InsertCols(RC, 1);
  SetColWidths(DisplColIndex(RC), FGroupWidth);
  if (FGroupColumn < FColumnSize->StretchColumn())
    FColumnSize->SetStretchColumn(FColumnSize->StretchColumn() + 1);
  if (FixedRows() > 0)
    SetGridCell(RC, 0, FGroupCaption);
  if (FixedFooters() > 0)
    SetGridCell(RC, RowCount() - 1, FGroupFooter);

  FIsGrouping = true;
  const auto Done = qScopeGuard([this] { FIsGrouping = false; });
  const int32_t ValueCol = RemapCol(FGroupColumn == 1 ? 2 : 1);
  const int32_t FirstCol = RemapCol(1);
  String Caption;
  int32_t ARow = FixedRows();
  while (ARow <= RowCount() - FixedFooters() - 1) {
    if (!IsNode(ARow)) {
      SetGridCell(RC, ARow, Caption);
      ++ARow;
      continue;
    }
    if (FGrouping->Summary()) {
      const int32_t S = ARow + GetNodeSpan(ARow);
      if (S < RowCount() - FixedFooters() && IsSummary(S)) {
        if (FGrouping->MergeSummary())
          SplitCells(FirstCol, S);
        else
          ResetRowColors(S, FGrouping->SummaryColor(), FGrouping->SummaryColorTo());
        ClearRect(0, S, TotalColCount() - 1, S);
        IRemoveRows(S, 1, false);
      }
    }
    Caption = GetGridCell(ValueCol, ARow);
    RemoveNode(RealRowIndex(ARow));
    ClearPropCell(0, ARow);
    if (FGrouping->MergeHeader())
      SplitCells(FirstCol, ARow);
    else
      ResetRowColors(ARow, FGrouping->HeaderColor(), FGrouping->HeaderColorTo());
    ClearRect(0, ARow, TotalColCount() - 1, ARow);
    IRemoveRows(ARow, 1, false);
  }
  FGroupColumn = -1;
  FGroupStoreColumn = -1;
  Invalidate();
}

void TZurEvoderOzod::SetGroupColumn(int32_t Value)
{
  if (Value == -1)
    UnGroup();
  else if (Value > 0)
    Group(Value);
}

// The second level keeps what Group saved of the first (its column, width,
// caption and footer), so that UnGroup after SubUnGroup puts the first
// level's column back whole. It adds no summary rows of its own: one
// trailing summary row would belong to no group, and SubUnGroup could not
// tell it from the first level's.
void TZurEvoderOzod::SubGroup(int32_t Colindex)
{
  if (Colindex < FixedCols() || Colindex + 1 >= TotalColCount())
    return;
  BeginUpdate();
  const auto Done = qScopeGuard([this] { EndUpdate(); });
  if (FGroupColumn == -1) {
    FGroupColumn = Colindex;
    FGroupStoreColumn = Colindex;
    FGroupWidth = ColWidths(DisplColIndex(Colindex));
    if (FixedRows() > 0)
      FGroupCaption = GetGridCell(Colindex, 0);
    if (FixedFooters() > 0)
      FGroupFooter = GetGridCell(Colindex, RowCount() - 1);
  }

  const int32_t ValueCol = Colindex + 1;
  int32_t Open = -1; // the sub-header whose node is not made yet
  auto Close = [&](int32_t End) {
    if (Open == -1)
      return;
    AddNode(RealRowIndex(Open), End - Open);
    if (TCellGraphic* G = FNodes->NodeGraphic(Open))
      G->SetCellVar(Colindex);
    Open = -1;
  };
  String Prev = GroupingNoValue;
  int32_t ARow = FixedRows();
  while (ARow < RowCount() - FixedFooters()) {
    // A first-level header or summary row ends a run; the values start
    // afresh after it.
    if (IsNode(ARow) || IsSummary(ARow)) {
      Close(ARow);
      Prev = GroupingNoValue;
      ++ARow;
      continue;
    }
    const String Cur = GetGridCell(Colindex, ARow);
    if (Cur != Prev) {
      Close(ARow);
      InsertChildRow(RealRowIndex(ARow), 0);
      SetGridCell(ValueCol, ARow, Cur);
      if (FGrouping->MergeHeader())
        MergeGroupRow(*this, DisplColIndex(ValueCol), ARow, FGrouping->HeaderColor(), FGrouping->HeaderColorTo(),
                      FGrouping->HeaderTextColor());
      else
        SetHeaderRowColors(ARow);
      Open = ARow;
      ++ARow;
    }
    Prev = Cur;
    SetGridCell(Colindex, ARow, String());
    ++ARow;
  }
  Close(ARow);
  SetRowEx(FixedRows());
}

void TZurEvoderOzod::SubUnGroup(int32_t Colindex)
{
  ExpandAll();
  String Caption;
  int32_t ARow = FixedRows();
  while (ARow <= RowCount() - FixedFooters() - 1) {
    TCellGraphic* G = FNodes->NodeGraphic(ARow);
    const int32_t* Made = G ? std::get_if<int32_t>(&G->CellVar()) : nullptr;
    if (Made && *Made == Colindex) {
      Caption = GetGridCell(Colindex + 1, ARow);
      RemoveNode(RealRowIndex(ARow));
      if (FGrouping->MergeHeader())
        SplitCells(Colindex + 1, ARow);
      else
        ResetRowColors(ARow, FGrouping->HeaderColor(), FGrouping->HeaderColorTo());
      RemoveChildRow(RealRowIndex(ARow));
    } else if (G) {
      ++ARow;
    } else {
      if (!IsSummary(ARow))
        SetGridCell(Colindex, ARow, Caption);
      ++ARow;
    }
  }
}

// ---------------------------------------------------------------- group calculations

double TZurEvoderOzod::ColumnCustomCalcGrp(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  double Res = 0;
  if (OnGroupCalc)
    OnGroupCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

void TZurEvoderOzod::GroupCalc(int32_t Colindex, int32_t Method)
{
  int32_t ARow = FixedRows();
  while (ARow < RowCount()) {
    const TCellGraphic* G = FNodes->NodeGraphic(ARow);
    if (!G || G->CellBoolean() || G->CellIndex() <= 0) {
      ++ARow;
      continue;
    }
    const int32_t H = ARow, N = G->CellIndex();
    // A second-level group has no summary row: its header takes the result.
    const int32_t Result = FGrouping->Summary() && IsSummary(H + N) ? H + N : H;
    const int32_t From = H + 1, To = H + N - 1;
    using TColumnCalc = double (TZurEvoderOzod::*)(int32_t, int32_t, int32_t);
    // Methods 1 to 8; the count (5) is written as an integer below.
    static constexpr TColumnCalc Calcs[] = {
        &TZurEvoderOzod::ColumnSum,
        &TZurEvoderOzod::ColumnAvg,
        &TZurEvoderOzod::ColumnMin,
        &TZurEvoderOzod::ColumnMax,
        nullptr,
        &TZurEvoderOzod::ColumnCustomCalcGrp,
        &TZurEvoderOzod::ColumnDistinct,
        &TZurEvoderOzod::ColumnStdDev,
    };
    const TColumnCalc Calc = Method >= 1 && Method <= 8 ? Calcs[Method - 1] : nullptr;
    if (Result < RowCount()) {
      if (Method == 5)
        SetInts(Colindex, Result, N - 1);
      else if (Calc)
        SetFloats(Colindex, Result, (this->*Calc)(Colindex, From, To));
    }
    ARow = H + N;
  }
}

void TZurEvoderOzod::GroupFooterCalc(int32_t Colindex, int32_t Method, TColumnCalcType FooterCalc)
{
  GroupCalc(Colindex, Method);
  if (FFloatingFooter->Visible())
    FFloatingFooter->SetColumnCalc(Colindex, FooterCalc);
}

void TZurEvoderOzod::GroupMerge()
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if ((IsNode(R) && FGrouping->MergeHeader()) || (IsSummary(R) && FGrouping->MergeSummary())) {
      const int32_t From = RemapCol(FixedCols());
      MergeCells(From, R, RemapCol(ColCount() - 1) - From + 1, 1);
    }
}

void TZurEvoderOzod::GroupSplit()
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if ((IsNode(R) && FGrouping->MergeHeader()) || (IsSummary(R) && FGrouping->MergeSummary()))
      SplitRowCells(R);
}
