// Grouping: header node rows before runs of equal values of one column,
// summary rows after them, the column taken out; the second level inside
// the groups; the calculations per group; merging header and summary rows.
//
// The grouping column's store column is kept (FGroupStoreColumn) besides
// its display index, so that a hidden column before it does not send the
// column back to the wrong place.
#include "grid/core/GridGrouping.h"

#include "grid/core/CellNode.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridSettings.h"

#include <QScopeGuard>

namespace {

// No previous value: a cell holding exactly this does not start a group.
const String GroupingNoValue = QStringLiteral("\u00FF\u00FE");

} // namespace

const TGrouping& TGridGrouping::Settings() const { return H.GroupingSettings(); }

bool TGridGrouping::HasFooterRows() const { return H.LastNormalRow() < H.ShownRowCount() - 1; }

void TGridGrouping::InsertSummaryRow(int32_t ARow)
{
  H.InsertShownRows(ARow, 1);
  H.Nodes().AddSummary(H.RealRowOf(ARow));
  if (Settings().MergeSummary() && Settings().Summary())
    return;
  ColourRow(ARow, Settings().SummaryColor(), Settings().SummaryColorTo(), Settings().SummaryTextColor());
}

void TGridGrouping::SetHeaderRowColors(int32_t ARow)
{
  ColourRow(ARow, Settings().HeaderColor(), Settings().HeaderColorTo(), Settings().HeaderTextColor());
}

void TGridGrouping::ColourRow(int32_t ARow, TColor Color, TColor ColorTo, TColor TextColor)
{
  if (Color != clNone)
    H.SetRowColour(ARow, Color);
  if (ColorTo != clNone)
    H.SetRowColourTo(ARow, ColorTo);
  if (TextColor != clNone)
    H.SetRowTextColour(ARow, TextColor);
}

void TGridGrouping::ResetRowColors(int32_t ARow, TColor Color, TColor ColorTo)
{
  if (Color != clNone)
    H.SetRowColour(ARow, clNone);
  if (ColorTo != clNone)
    H.SetRowColourTo(ARow, clNone);
}

void TGridGrouping::MergeGroupRow(int32_t FromDisplay, int32_t ARow, TColor Color, TColor ColorTo, TColor TextColor)
{
  if (FromDisplay >= H.ShownColCount())
    return;
  const int32_t From = H.StoreColOf(FromDisplay);
  const int32_t Last = H.StoreColOf(H.ShownColCount() - 1);
  H.MergeCellRange(From, ARow, Last - From + 1, 1);
  if (Color != clNone)
    H.SetCellColour(From, ARow, Color);
  if (ColorTo != clNone)
    H.SetCellColourTo(From, ARow, ColorTo);
  if (TextColor != clNone)
    H.SetCellTextColour(From, ARow, TextColor);
}

void TGridGrouping::Group(int32_t Colindex)
{
  if (Colindex < H.FirstNormalCol() || Colindex >= H.ShownColCount())
    return;
  if (H.GroupedColumn() != -1)
    H.CallUnGroup();
  if (H.LastNormalRow() + 1 <= H.FirstNormalRow())
    return;
  H.StretchColumnFollows(Colindex, -1);

  H.HoldRepaint();
  FIsGrouping = true;
  const auto Done = qScopeGuard([this] {
    FIsGrouping = false;
    H.ReleaseRepaint();
    H.RelayoutAfterRowChanges();
  });
  H.SetGroupedColumn(Colindex);
  const int32_t RC = H.StoreColOf(Colindex);
  FGroupStoreColumn = RC;
  FGroupWidth = H.ShownColWidth(Colindex);
  if (H.FirstNormalRow() > 0)
    FGroupCaption = H.CellTextAt(RC, 0);
  if (HasFooterRows())
    FGroupFooter = H.CellTextAt(RC, H.ShownRowCount() - 1);
  H.SortForGrouping(Colindex);

  // The value goes where column 1 will be once the grouping column is gone.
  const int32_t ValueCol = H.StoreColOf(Colindex == 1 ? 2 : 1);
  const bool Summary = Settings().Summary();
  String Prev = GroupingNoValue;
  int32_t Head = -1;
  int32_t B = H.FirstNormalRow();
  for (; B <= H.LastNormalRow(); ++B) {
    H.KeepResponsive();
    const String Cur = H.CellTextAt(RC, B);
    if (Cur != Prev) {
      // A group's node is made when the next one starts, and the summary
      // row of the group before it then too.
      if (Head != -1) {
        if (Head > H.FirstNormalRow() && Summary) {
          InsertSummaryRow(Head);
          H.Nodes().AddNode(H.RealRowOf(Head + 1), B - Head);
          ++B;
        } else {
          H.Nodes().AddNode(H.RealRowOf(Head), B - Head);
        }
      }
      H.InsertShownRows(B, 1);
      H.SetCellTextAt(ValueCol, B, Cur);
      if (!Settings().MergeHeader())
        SetHeaderRowColors(B);
      Head = B;
      ++B;
    }
    if (B < H.ShownRowCount() - 1)
      Prev = H.CellTextAt(RC, B);
  }
  if (Head == -1) {
    H.Nodes().AddNode(H.RealRowOf(H.FirstNormalRow()), B - 1);
  } else {
    if (Head > H.FirstNormalRow() && Summary) {
      InsertSummaryRow(Head);
      ++Head;
      ++B;
    }
    H.Nodes().AddNode(H.RealRowOf(Head), B - Head);
    if (!Settings().MergeHeader())
      SetHeaderRowColors(Head);
  }
  if (Summary)
    InsertSummaryRow(B);

  H.RemoveStoreColumn(RC);

  const bool MergeSummary = Settings().MergeSummary() && Summary;
  if (Settings().MergeHeader() || MergeSummary) {
    for (int32_t C = H.FirstNormalRow(); C < H.ShownRowCount(); ++C) {
      if (H.IsNodeRow(C) && Settings().MergeHeader())
        MergeGroupRow(1, C, Settings().HeaderColor(), Settings().HeaderColorTo(), Settings().HeaderTextColor());
      // The last group's summary row stands before the fixed footers.
      if ((H.IsNodeRow(C + 1) || C == H.LastNormalRow()) && MergeSummary && H.IsSummaryRow(C))
        MergeGroupRow(1, C, Settings().SummaryColor(), Settings().SummaryColorTo(), Settings().SummaryTextColor());
    }
  }
  if (H.NodeSettings().ExpandOne())
    for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
      if (H.IsNodeRow(R)) {
        H.Nodes().ExpandNode(H.RealRowOf(R));
        break;
      }
  H.EnsureCurrentCellInside();
  H.MoveToFirstNormalRow();
}

void TGridGrouping::UnGroup()
{
  if (H.GroupedColumn() <= 0)
    return;
  const bool ExpandOne = H.NodeSettings().ExpandOne();
  H.NodeSettings().SetExpandOne(false);
  const auto RestoreOne = qScopeGuard([this, ExpandOne] { H.NodeSettings().SetExpandOne(ExpandOne); });
  H.Nodes().ExpandAll();

  const int32_t RC = FGroupStoreColumn;
  H.InsertStoreColumn(RC);
  H.SetShownColWidth(H.ShownColOf(RC), FGroupWidth);
  H.StretchColumnFollows(H.GroupedColumn(), 1);
  if (H.FirstNormalRow() > 0)
    H.SetCellTextAt(RC, 0, FGroupCaption);
  if (HasFooterRows())
    H.SetCellTextAt(RC, H.ShownRowCount() - 1, FGroupFooter);

  FIsGrouping = true;
  const auto Done = qScopeGuard([this] { FIsGrouping = false; });
  const int32_t ValueCol = H.StoreColOf(H.GroupedColumn() == 1 ? 2 : 1);
  const int32_t FirstCol = H.StoreColOf(1);
  String Caption;
  int32_t ARow = H.FirstNormalRow();
  while (ARow <= H.LastNormalRow()) {
    if (!H.IsNodeRow(ARow)) {
      H.SetCellTextAt(RC, ARow, Caption);
      ++ARow;
      continue;
    }
    if (Settings().Summary()) {
      const int32_t S = ARow + H.Nodes().GetNodeSpan(ARow);
      if (S < H.LastNormalRow() + 1 && H.IsSummaryRow(S)) {
        if (Settings().MergeSummary())
          H.SplitCellAt(FirstCol, S);
        else
          ResetRowColors(S, Settings().SummaryColor(), Settings().SummaryColorTo());
        H.ClearCells(0, S, H.StoreColCount() - 1, S);
        H.RemoveGroupRow(S);
      }
    }
    Caption = H.CellTextAt(ValueCol, ARow);
    H.Nodes().RemoveNode(H.RealRowOf(ARow));
    H.ClearCellRecord(0, ARow);
    if (Settings().MergeHeader())
      H.SplitCellAt(FirstCol, ARow);
    else
      ResetRowColors(ARow, Settings().HeaderColor(), Settings().HeaderColorTo());
    H.ClearCells(0, ARow, H.StoreColCount() - 1, ARow);
    H.RemoveGroupRow(ARow);
  }
  H.SetGroupedColumn(-1);
  FGroupStoreColumn = -1;
  H.RepaintGrid();
}

void TGridGrouping::SetGroupColumn(int32_t Value)
{
  if (Value == -1)
    H.CallUnGroup();
  else if (Value > 0)
    H.CallGroup(Value);
}

// The second level keeps what Group saved of the first (its column, width,
// caption and footer), so that UnGroup after SubUnGroup puts the first
// level's column back whole. It adds no summary rows of its own: one
// trailing summary row would belong to no group, and SubUnGroup could not
// tell it from the first level's.
void TGridGrouping::SubGroup(int32_t Colindex)
{
  if (Colindex < H.FirstNormalCol() || Colindex + 1 >= H.StoreColCount())
    return;
  H.HoldRepaint();
  const auto Done = qScopeGuard([this] { H.ReleaseRepaint(); });
  if (H.GroupedColumn() == -1) {
    H.SetGroupedColumn(Colindex);
    FGroupStoreColumn = Colindex;
    FGroupWidth = H.ShownColWidth(H.ShownColOf(Colindex));
    if (H.FirstNormalRow() > 0)
      FGroupCaption = H.CellTextAt(Colindex, 0);
    if (HasFooterRows())
      FGroupFooter = H.CellTextAt(Colindex, H.ShownRowCount() - 1);
  }

  const int32_t ValueCol = Colindex + 1;
  int32_t Open = -1; // the sub-header whose node is not made yet
  auto Close = [&](int32_t End) {
    if (Open == -1)
      return;
    H.Nodes().AddNode(H.RealRowOf(Open), End - Open);
    if (TCellGraphic* G = H.Nodes().NodeGraphic(Open))
      G->SetCellVar(Colindex);
    Open = -1;
  };
  String Prev = GroupingNoValue;
  int32_t ARow = H.FirstNormalRow();
  while (ARow < H.LastNormalRow() + 1) {
    // A first-level header or summary row ends a run; the values start
    // afresh after it.
    if (H.IsNodeRow(ARow) || H.IsSummaryRow(ARow)) {
      Close(ARow);
      Prev = GroupingNoValue;
      ++ARow;
      continue;
    }
    const String Cur = H.CellTextAt(Colindex, ARow);
    if (Cur != Prev) {
      Close(ARow);
      H.Nodes().InsertChildRow(H.RealRowOf(ARow), 0);
      H.SetCellTextAt(ValueCol, ARow, Cur);
      if (Settings().MergeHeader())
        MergeGroupRow(H.ShownColOf(ValueCol), ARow, Settings().HeaderColor(), Settings().HeaderColorTo(),
                      Settings().HeaderTextColor());
      else
        SetHeaderRowColors(ARow);
      Open = ARow;
      ++ARow;
    }
    Prev = Cur;
    H.SetCellTextAt(Colindex, ARow, String());
    ++ARow;
  }
  Close(ARow);
  H.MoveToFirstNormalRow();
}

void TGridGrouping::SubUnGroup(int32_t Colindex)
{
  H.Nodes().ExpandAll();
  String Caption;
  int32_t ARow = H.FirstNormalRow();
  while (ARow <= H.LastNormalRow()) {
    TCellGraphic* G = H.Nodes().NodeGraphic(ARow);
    const int32_t* Made = G ? std::get_if<int32_t>(&G->CellVar()) : nullptr;
    if (Made && *Made == Colindex) {
      Caption = H.CellTextAt(Colindex + 1, ARow);
      H.Nodes().RemoveNode(H.RealRowOf(ARow));
      if (Settings().MergeHeader())
        H.SplitCellAt(Colindex + 1, ARow);
      else
        ResetRowColors(ARow, Settings().HeaderColor(), Settings().HeaderColorTo());
      H.Nodes().RemoveChildRow(H.RealRowOf(ARow));
    } else if (G) {
      ++ARow;
    } else {
      if (!H.IsSummaryRow(ARow))
        H.SetCellTextAt(Colindex, ARow, Caption);
      ++ARow;
    }
  }
}

// ---------------------------------------------------------------- group calculations

void TGridGrouping::GroupCalc(int32_t Colindex, int32_t Method)
{
  int32_t ARow = H.FirstNormalRow();
  while (ARow < H.ShownRowCount()) {
    const TCellGraphic* G = H.Nodes().NodeGraphic(ARow);
    if (!G || G->CellBoolean() || G->CellIndex() <= 0) {
      ++ARow;
      continue;
    }
    const int32_t Head = ARow, N = G->CellIndex();
    // A second-level group has no summary row: its header takes the result.
    const int32_t Result = Settings().Summary() && H.IsSummaryRow(Head + N) ? Head + N : Head;
    const int32_t From = Head + 1, To = Head + N - 1;
    using TStat = IGridGroupingHost::TColumnStat;
    // Methods 1 to 8; the count (5) is written as an integer below.
    static constexpr TStat Stats[] = {
        TStat::Sum, TStat::Avg, TStat::Min, TStat::Max, TStat::Sum, TStat::Custom, TStat::Distinct, TStat::StdDev,
    };
    if (Result < H.ShownRowCount()) {
      if (Method == 5)
        H.WriteCellInt(Colindex, Result, N - 1);
      else if (Method >= 1 && Method <= 8)
        H.WriteCellFloat(Colindex, Result, H.ColumnStat(Stats[Method - 1], Colindex, From, To));
    }
    ARow = Head + N;
  }
}

void TGridGrouping::GroupFooterCalc(int32_t Colindex, int32_t Method, TColumnCalcType FooterCalc)
{
  GroupCalc(Colindex, Method);
  H.SetFooterCalc(Colindex, FooterCalc);
}

void TGridGrouping::GroupMerge()
{
  for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
    if ((H.IsNodeRow(R) && Settings().MergeHeader()) || (H.IsSummaryRow(R) && Settings().MergeSummary())) {
      const int32_t From = H.StoreColOf(H.FirstNormalCol());
      H.MergeCellRange(From, R, H.StoreColOf(H.ShownColCount() - 1) - From + 1, 1);
    }
}

void TGridGrouping::GroupSplit()
{
  for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
    if ((H.IsNodeRow(R) && Settings().MergeHeader()) || (H.IsSummaryRow(R) && Settings().MergeSummary()))
      H.SplitRowMerges(R);
}
