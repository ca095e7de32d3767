// The grid's grouping names hand their calls to its grouping part
// (GridGrouping.h), which reaches the grid through what it offers here. The
// virtual ones are the grid's own defaults; the custom group calculation
// stays the grid's, as it fires the grid's event.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/ColumnSize.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridGrouping.h"
#include "grid/core/GridSettings.h"
#include "platform/Application.h"

// Passes the grid's grouping calls to FGroupingPart and offers that part the grid operations it
// works with. Control runs both ways: CallGroup and CallUnGroup enter the grid's own Group and
// UnGroup, which lead back into the part. Parameters named DisplCol are display columns, and
// StoreColOf turns them into store columns. Statistics go through ColumnStat, whose custom case
// ends in the grid's OnGroupCalc event.
void TZurEvoderOzod::Group(int32_t Colindex) { FGroupingPart->Group(Colindex); }
void TZurEvoderOzod::UnGroup() { FGroupingPart->UnGroup(); }
void TZurEvoderOzod::SetGroupColumn(int32_t Value) { FGroupingPart->SetGroupColumn(Value); }
void TZurEvoderOzod::SubGroup(int32_t Colindex) { FGroupingPart->SubGroup(Colindex); }
void TZurEvoderOzod::SubUnGroup(int32_t Colindex) { FGroupingPart->SubUnGroup(Colindex); }
void TZurEvoderOzod::GroupCalc(int32_t Colindex, int32_t Method) { FGroupingPart->GroupCalc(Colindex, Method); }

void TZurEvoderOzod::GroupFooterCalc(int32_t Colindex, int32_t Method, TColumnCalcType FooterCalc)
{
  FGroupingPart->GroupFooterCalc(Colindex, Method, FooterCalc);
}

void TZurEvoderOzod::GroupMerge() { FGroupingPart->GroupMerge(); }
void TZurEvoderOzod::GroupSplit() { FGroupingPart->GroupSplit(); }
bool TZurEvoderOzod::IsGrouping() const { return FGroupingPart->IsGrouping(); }

// The handler writes its result into Res by reference; without a handler the group's value is 0.
double TZurEvoderOzod::ColumnCustomCalcGrp(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  double Res = 0;
  if (OnGroupCalc)
    OnGroupCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

// ---------------------------------------------------------------- what grouping needs

int32_t TZurEvoderOzod::FirstNormalCol() const { return FixedCols(); }
int32_t TZurEvoderOzod::ShownColCount() const { return ColCount(); }
// With real column 1 hidden, display column 1 is store column 2.
int32_t TZurEvoderOzod::StoreColOf(int32_t DisplCol) const { return RemapCol(DisplCol); }
int32_t TZurEvoderOzod::GroupedColumn() const { return FGroupColumn; }
// Only records the column. SetGroupColumn, in contrast, hands the change to the grouping part.
void TZurEvoderOzod::SetGroupedColumn(int32_t DisplCol) { FGroupColumn = DisplCol; }
const TGrouping& TZurEvoderOzod::GroupingSettings() const { return *FGrouping; }
TGridNodes& TZurEvoderOzod::Nodes() { return *FNodes; }
void TZurEvoderOzod::CallGroup(int32_t DisplCol) { Group(DisplCol); }
void TZurEvoderOzod::CallUnGroup() { UnGroup(); }

// QSort takes no arguments, so the column has to be in the settings before it runs. With
// AutoSortForGrouping off, neither the sort column nor the row order changes.
void TZurEvoderOzod::SortForGrouping(int32_t DisplCol)
{
  if (FSortSettings->AutoSortForGrouping()) {
    FSortSettings->SetColumn(DisplCol);
    QSort();
  }
}

String TZurEvoderOzod::CellTextAt(int32_t ACol, int32_t ARow) const { return GetGridCell(ACol, ARow); }

void TZurEvoderOzod::SetCellTextAt(int32_t ACol, int32_t ARow, const String& Value) { SetGridCell(ACol, ARow, Value); }

void TZurEvoderOzod::WriteCellFloat(int32_t ACol, int32_t ARow, double Value) { SetFloats(ACol, ARow, Value); }

void TZurEvoderOzod::ClearCells(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2)
{
  ClearRect(ACol1, ARow1, ACol2, ARow2);
}

void TZurEvoderOzod::ClearCellRecord(int32_t ACol, int32_t ARow) { ClearPropCell(ACol, ARow); }

void TZurEvoderOzod::MergeCellRange(int32_t ACol, int32_t ARow, int32_t SpanX, int32_t SpanY)
{
  MergeCells(ACol, ARow, SpanX, SpanY);
}

void TZurEvoderOzod::SplitCellAt(int32_t ACol, int32_t ARow) { SplitCells(ACol, ARow); }
void TZurEvoderOzod::SplitRowMerges(int32_t ARow) { SplitRowCells(ARow); }
void TZurEvoderOzod::SetCellColour(int32_t ACol, int32_t ARow, TColor Value) { SetColors(ACol, ARow, Value); }
void TZurEvoderOzod::SetCellColourTo(int32_t ACol, int32_t ARow, TColor Value) { SetColorsTo(ACol, ARow, Value); }
void TZurEvoderOzod::SetCellTextColour(int32_t ACol, int32_t ARow, TColor Value) { SetFontColors(ACol, ARow, Value); }
void TZurEvoderOzod::SetRowColour(int32_t ARow, TColor Value) { SetRowColor(ARow, Value); }
void TZurEvoderOzod::SetRowColourTo(int32_t ARow, TColor Value) { SetRowColorTo(ARow, Value); }
void TZurEvoderOzod::SetRowTextColour(int32_t ARow, TColor Value) { SetRowFontColor(ARow, Value); }
void TZurEvoderOzod::RemoveGroupRow(int32_t ARow) { IRemoveRows(ARow, 1, false); }
void TZurEvoderOzod::InsertStoreColumn(int32_t ACol) { InsertCols(ACol, 1); }
void TZurEvoderOzod::RemoveStoreColumn(int32_t ACol) { RemoveCols(ACol, 1); }
// Width by display column, with no mapping to the store.
int32_t TZurEvoderOzod::ShownColWidth(int32_t DisplCol) const { return ColWidths(DisplCol); }
void TZurEvoderOzod::SetShownColWidth(int32_t DisplCol, int32_t Value) { SetColWidths(DisplCol, Value); }

// Keeps the stretch column on the same column when columns are added or removed to its left. With
// the stretch column at 4, a Delta of 1 at column 1 moves it to 5; a change at column 4 or further
// right leaves it alone.
void TZurEvoderOzod::StretchColumnFollows(int32_t DisplCol, int32_t Delta)
{
  if (DisplCol < FColumnSize->StretchColumn())
    FColumnSize->SetStretchColumn(FColumnSize->StretchColumn() + Delta);
}

// Translates the grouping part's choice of statistic into the grid's column function over the same
// rows; a value outside the enumeration gives 0.
double TZurEvoderOzod::ColumnStat(TColumnStat Stat, int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  switch (Stat) {
  case TColumnStat::Sum:
    return ColumnSum(ACol, FromRow, ToRow);
  case TColumnStat::Avg:
    return ColumnAvg(ACol, FromRow, ToRow);
  case TColumnStat::Min:
    return ColumnMin(ACol, FromRow, ToRow);
  case TColumnStat::Max:
    return ColumnMax(ACol, FromRow, ToRow);
  // Goes through ColumnCustomCalcGrp, so the answer comes from the event handler.
  case TColumnStat::Custom:
    return ColumnCustomCalcGrp(ACol, FromRow, ToRow);
  case TColumnStat::Distinct:
    return ColumnDistinct(ACol, FromRow, ToRow);
  case TColumnStat::StdDev:
    return ColumnStdDev(ACol, FromRow, ToRow);
  }
  return 0;
}

void TZurEvoderOzod::SetFooterCalc(int32_t ACol, TColumnCalcType Calc)
{
  // Without a visible footer the calculation is not recorded anywhere here.
  if (FFloatingFooter->Visible())
    FFloatingFooter->SetColumnCalc(ACol, Calc);
}

// Pending events are handled before this returns, so other event handlers can run in the middle of
// the work that calls it.
void TZurEvoderOzod::KeepResponsive()
{
  if (Application)
    Application->ProcessMessages();
}

// Regrouping can shrink the grid past the current cell. Only then does the cell move, to the first
// one behind the fixed columns and rows; a cell still inside keeps its place.
void TZurEvoderOzod::EnsureCurrentCellInside()
{
  if (Col() < 0 || Row() < 0 || Col() >= ColCount() || Row() >= RowCount())
    GotoCellInt(FixedCols(), FixedRows());
}

void TZurEvoderOzod::MoveToFirstNormalRow() { SetRowEx(FixedRows()); }
