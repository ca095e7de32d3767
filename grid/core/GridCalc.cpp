// Column, row and range calculations and auto-numbering.
//
// Values are read through the typed float access, so an empty cell and a
// lone "-" count as 0. The sum, minimum and maximum walks skip a text
// that is no number; the start values of minimum and maximum, the
// deviation and the rectangle forms raise on one.
#include "grid/core/GridCalc.h"

#include "grid/base/IntList.h"
#include "grid/core/ControlLook.h"
#include "rtl/Strings.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>

TGridCalc::TGridCalc(IGridCalcHost& AHost) : H(AHost), FAutoNumberDirection(sdAscending) {}

void TGridCalc::NormalRange(int32_t& FromRow, int32_t& ToRow) const
{
  if (FromRow == -1 || ToRow == -1) {
    const IGridCalcHost::TSpan Rows = H.NormalRowSpan();
    FromRow = Rows.First;
    ToRow = Rows.Last;
  }
}

bool TGridCalc::RealRowRange(int32_t ToRow) const
{
  // The floating footer sums over every real row: its range reaches past
  // the last display row with data.
  return ToRow > H.LastDataRow();
}

void TGridCalc::ColumnWalk(int32_t ACol, int32_t FromRow, int32_t ToRow, const std::function<void(double)>& Take)
{
  const bool Real = RealRowRange(ToRow);
  H.AnnounceCalcProgress(esExportStart, FromRow);
  TIntList* Hidden = nullptr;
  const auto FreeHidden = qScopeGuard([&Hidden] { delete Hidden; });
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    const bool HiddenRow = Real && H.RealRowHidden(R, Hidden);
    const int32_t D = Real ? H.ShownRowOf(R) : R;
    // A hidden row maps to the display row after it, whose merge says
    // nothing about the hidden row's own cell.
    const bool Used = HiddenRow || (!H.IsGroupLayoutRow(D) && H.IsOwnCell(ACol, D));
    if (!Used)
      continue;
    H.AnnounceCalcProgress(esExportNextRow, R);
    const std::optional<double> V = H.CellNumberIfAny(ACol, Real ? R : D, Real);
    if (V)
      Take(*V);
  }
  H.AnnounceCalcProgress(esExportDone, -1);
}

double TGridCalc::ColumnSum(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  double Sum = 0;
  ColumnWalk(ACol, FromRow, ToRow, [&Sum](double V) { Sum += V; });
  return Sum;
}

double TGridCalc::ColumnAvg(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  if (ToRow < FromRow)
    return 0;
  return ColumnSum(ACol, FromRow, ToRow) / (ToRow - FromRow + 1);
}

double TGridCalc::ColumnMin(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  double Min = H.CellNumber(ACol, FromRow, false);
  ColumnWalk(ACol, FromRow, ToRow, [&Min](double V) { Min = std::min(Min, V); });
  return Min;
}

double TGridCalc::ColumnMax(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  double Max = H.CellNumber(ACol, FromRow, false);
  ColumnWalk(ACol, FromRow, ToRow, [&Max](double V) { Max = std::max(Max, V); });
  return Max;
}

double TGridCalc::ColumnStdDev(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  H.AnnounceCalcProgress(esExportStart, FromRow);
  double Result = 0;
  if (ToRow >= FromRow) {
    const double Avg = ColumnAvg(ACol, FromRow, ToRow);
    // The deviations are taken over the rows the average was taken over:
    // the footer's range past the display rows is one of real rows, and
    // read as display rows it would take in the footer row itself.
    const bool Real = RealRowRange(ToRow);
    double Sum = 0;
    for (int32_t R = FromRow; R <= ToRow; ++R) {
      const double D = H.CellNumber(ACol, R, Real) - Avg;
      Sum += D * D;
    }
    Result = std::sqrt(Sum / (ToRow - FromRow + 1));
  }
  H.AnnounceCalcProgress(esExportDone, -1);
  return Result;
}

double TGridCalc::ColumnDistinct(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  H.AnnounceCalcProgress(esExportStart, FromRow);
  QSet<String> Seen;
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    Seen.insert(AnsiUpperCase(H.CellTextOf(ACol, R)));
    H.AnnounceCalcProgress(esExportNextRow, R);
  }
  H.AnnounceCalcProgress(esExportDone, -1);
  return Seen.size();
}

double TGridCalc::ColumnCount(int32_t, int32_t FromRow, int32_t ToRow)
{
  if (FromRow != -1 && ToRow != -1)
    return ToRow - FromRow + 1;
  const IGridCalcHost::TSpan Rows = H.NormalRowSpan();
  return Rows.Last - Rows.First + 1;
}

// ---------------------------------------------------------------- rows

void TGridCalc::RowWalk(int32_t ARow, int32_t FromCol, int32_t ToCol, const std::function<void(double)>& Take)
{
  for (int32_t C = FromCol; C <= ToCol; ++C) {
    if (!H.IsOwnCell(C, ARow))
      continue;
    if (const std::optional<double> V = H.CellNumberIfAny(C, ARow, false))
      Take(*V);
  }
}

double TGridCalc::RowSum(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  double Sum = 0;
  RowWalk(ARow, fromCol, toCol, [&Sum](double V) { Sum += V; });
  return Sum;
}

double TGridCalc::RowAvg(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  return toCol < fromCol ? 0 : RowSum(ARow, fromCol, toCol) / (toCol - fromCol + 1);
}

double TGridCalc::RowMin(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  double Min = H.CellNumber(fromCol, ARow, false);
  RowWalk(ARow, fromCol, toCol, [&Min](double V) { Min = std::min(Min, V); });
  return Min;
}

double TGridCalc::RowMax(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  double Max = H.CellNumber(fromCol, ARow, false);
  RowWalk(ARow, fromCol, toCol, [&Max](double V) { Max = std::max(Max, V); });
  return Max;
}

// ---------------------------------------------------------------- rectangles

double TGridCalc::RectCalc(TGridRect GR, TCalcType CalcType)
{
  if (GR.Left > GR.Right)
    std::swap(GR.Left, GR.Right);
  if (GR.Top > GR.Bottom)
    std::swap(GR.Top, GR.Bottom);
  double Acc = CalcType == ctMin || CalcType == ctMax ? H.CellNumber(GR.Left, GR.Top, true) : 0;
  int32_t N = 0;
  for (int32_t C = GR.Left; C <= GR.Right; ++C)
    for (int32_t R = GR.Top; R <= GR.Bottom; ++R) {
      const double V = H.CellNumber(C, R, true);
      if (CalcType == ctSum || CalcType == ctAvg)
        Acc += V;
      else if (CalcType == ctMin ? V < Acc : V > Acc)
        Acc = V;
      ++N;
    }
  return CalcType == ctAvg && N > 0 ? Acc / N : Acc;
}

// ---------------------------------------------------------------- auto-numbering

void TGridCalc::AutoNumber(IGridCalcHost::TSpan Span, const std::function<void(int32_t At, int32_t Value)>& Write)
{
  // Counted from the end, the last normal row (column) takes the first number.
  for (int32_t A = Span.First + FAutoNumberStart; A <= Span.Last; ++A) {
    const int32_t V = A - Span.First + FAutoNumberOffset + 1;
    Write(FAutoNumberDirection == sdAscending ? A : Span.First + (Span.Last - A), V);
  }
}

void TGridCalc::AutoNumberCol(int32_t ACol)
{
  AutoNumber(H.NormalRowSpan(), [&](int32_t Row, int32_t V) { H.WriteCellInt(ACol, Row, V); });
}

void TGridCalc::AutoNumberRow(int32_t ARow)
{
  AutoNumber(H.NormalColSpan(), [&](int32_t Col, int32_t V) { H.WriteCellInt(Col, ARow, V); });
}
