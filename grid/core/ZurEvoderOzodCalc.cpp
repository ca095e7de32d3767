// The grid's calculation names hand their calls to its calculation part
// (GridCalc.h), which reaches the grid through what it offers here. The
// custom calculations stay the grid's: they fire its event.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/core/GridCalc.h"
#include "grid/core/GridSettings.h"

// Lets callers total, average and number cells through the grid while FCalc does the work and
// holds the numbering settings. The custom column calculation is the exception, answered by an
// event handler. In the other direction, the spans, row lookups and cell reads further down
// describe the grid's layout and content to a calculation. Rows are counted there either as
// displayed or as stored, so a caller has to know which kind of number it holds.
void TZurEvoderOzod::ExportNotification(TGridExportState, int32_t) {}

double TZurEvoderOzod::ColumnSum(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnSum(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnAvg(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnAvg(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnMin(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnMin(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnMax(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnMax(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnStdDev(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnStdDev(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnDistinct(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnDistinct(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnCount(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  return FCalc->ColumnCount(ACol, FromRow, ToRow);
}

double TZurEvoderOzod::ColumnCustomCalc(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  // The result starts at 0, which is also what the caller gets when no handler is set.
  double Res = 0;
  if (OnColumnCalc)
    OnColumnCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

double TZurEvoderOzod::RowSum(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  return FCalc->RowSum(ARow, fromCol, toCol);
}

double TZurEvoderOzod::RowAvg(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  return FCalc->RowAvg(ARow, fromCol, toCol);
}

double TZurEvoderOzod::RowMin(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  return FCalc->RowMin(ARow, fromCol, toCol);
}

double TZurEvoderOzod::RowMax(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  return FCalc->RowMax(ARow, fromCol, toCol);
}

double TZurEvoderOzod::RectCalc(TGridRect GR, TCalcType CalcType) { return FCalc->RectCalc(GR, CalcType); }

// Turns the selection's displayed corners into stored positions, columns through RemapCol and rows
// through RealRowIndex. Only the corners are mapped, not the cells between them.
TGridRect TZurEvoderOzod::SelectionInStore() const
{
  const TGridRect S = Selection();
  return TGridRect{RemapCol(S.Left), RealRowIndex(S.Top), RemapCol(S.Right), RealRowIndex(S.Bottom)};
}

void TZurEvoderOzod::AutoNumberCol(int32_t ACol) { FCalc->AutoNumberCol(ACol); }
void TZurEvoderOzod::AutoNumberRow(int32_t ARow) { FCalc->AutoNumberRow(ARow); }
int32_t TZurEvoderOzod::AutoNumberStart() const { return FCalc->AutoNumberStart(); }
void TZurEvoderOzod::SetAutoNumberStart(int32_t Value) { FCalc->SetAutoNumberStart(Value); }
int32_t TZurEvoderOzod::AutoNumberOffset() const { return FCalc->AutoNumberOffset(); }
void TZurEvoderOzod::SetAutoNumberOffset(int32_t Value) { FCalc->SetAutoNumberOffset(Value); }
TSortDirection TZurEvoderOzod::AutoNumberDirection() const { return FCalc->AutoNumberDirection(); }
void TZurEvoderOzod::SetAutoNumberDirection(TSortDirection Value) { FCalc->SetAutoNumberDirection(Value); }

// ---------------------------------------------------------------- what the calculations need

IGridCalcHost::TSpan TZurEvoderOzod::NormalRowSpan() const { return {FixedRows(), RowCount() - FixedFooters() - 1}; }

// Both ends belong to the span: 10 columns with 1 fixed at the left and 1 at the right give 1 to
// 8. With no normal column left, as with 2 columns and the same fixed ones, it is 1 to 0 and a
// loop over it does nothing.
IGridCalcHost::TSpan TZurEvoderOzod::NormalColSpan() const { return {FixedCols(), ColCount() - FixedRightCols() - 1}; }

// A visible floating footer takes the last row away from the data: of 10 rows the last data row is
// then 8 instead of 9.
int32_t TZurEvoderOzod::LastDataRow() const { return FFloatingFooter->Visible() ? RowCount() - 2 : RowCount() - 1; }

bool TZurEvoderOzod::RealRowHidden(int32_t RealRow, TIntList*& Lookup) const { return IsHiddenRow(RealRow, Lookup); }

int32_t TZurEvoderOzod::ShownRowOf(int32_t RealRow) const { return DisplRowIndex(RealRow); }

// While no group column is set (-1), no row counts as group layout, and the node and summary tests
// are not run.
bool TZurEvoderOzod::IsGroupLayoutRow(int32_t ARow) { return FGroupColumn != -1 && (IsNode(ARow) || IsSummary(ARow)); }

bool TZurEvoderOzod::IsOwnCell(int32_t ACol, int32_t ARow) const { return IsBaseCell(ACol, ARow); }

double TZurEvoderOzod::CellNumber(int32_t ACol, int32_t ARow, bool RealRow)
{
  return RealRow ? GetAllFloats(ACol, ARow) : GetFloats(ACol, ARow);
}

std::optional<double> TZurEvoderOzod::CellNumberIfAny(int32_t ACol, int32_t ARow, bool RealRow)
{
  // A cell that raises a grid error gives an empty result, which keeps it apart from a cell that
  // holds 0. Other exceptions still reach the caller.
  try {
    return CellNumber(ACol, ARow, RealRow);
  } catch (const ERurGridError&) {
    return std::nullopt;
  }
}

String TZurEvoderOzod::CellTextOf(int32_t ACol, int32_t ARow) { return GetCellEx(ACol, ARow); }

void TZurEvoderOzod::WriteCellInt(int32_t ACol, int32_t ARow, int32_t Value) { SetInts(ACol, ARow, Value); }

void TZurEvoderOzod::AnnounceCalcProgress(TGridExportState State, int32_t ARow) { ExportNotification(State, ARow); }
