// Column, row and range calculations and auto-numbering.
//
// Values are read through the typed float access, so an empty cell and a
// lone "-" count as 0. The sum, minimum and maximum walks skip a text
// that is no number; the start values of minimum and maximum, the
// deviation and the rectangle forms raise on one.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"
#include "rtl/Strings.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

void TZurEvoderOzod::ExportNotification(TGridExportState, int32_t) {}

void TZurEvoderOzod::NormalRange(int32_t& FromRow, int32_t& ToRow) const
{
  if (FromRow == -1 || ToRow == -1) {
    FromRow = FixedRows();
    ToRow = RowCount() - FixedFooters() - 1;
  }
}

bool TZurEvoderOzod::RealRowRange(int32_t ToRow) const
{
  // The floating footer sums over every real row: its range reaches past
  // the last display row with data.
  return ToRow > (FFloatingFooter->Visible() ? RowCount() - 2 : RowCount() - 1);
}

void TZurEvoderOzod::ColumnWalk(int32_t ACol, int32_t FromRow, int32_t ToRow, const std::function<void(double)>& Take)
{
  const bool Real = RealRowRange(ToRow);
  ExportNotification(esExportStart, FromRow);
  TIntList* Hidden = nullptr;
  const auto FreeHidden = qScopeGuard([&Hidden] { delete Hidden; });
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    const bool HiddenRow = Real && IsHiddenRow(R, Hidden);
    const int32_t D = Real ? DisplRowIndex(R) : R;
    // A hidden row maps to the display row after it, whose merge says
    // nothing about the hidden row's own cell.
    const bool Used = HiddenRow || ((FGroupColumn == -1 || (!IsNode(D) && !IsSummary(D))) && IsBaseCell(ACol, D));
    if (!Used)
      continue;
    ExportNotification(esExportNextRow, R);
    double V = 0;
    try {
      V = Real ? GetAllFloats(ACol, R) : GetFloats(ACol, D);
    } catch (const ERurGridError&) {
      continue;
    }
    Take(V);
  }
  ExportNotification(esExportDone, -1);
}

double TZurEvoderOzod::ColumnSum(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  double Sum = 0;
  ColumnWalk(ACol, FromRow, ToRow, [&Sum](double V) { Sum += V; });
  return Sum;
}

double TZurEvoderOzod::ColumnAvg(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  if (ToRow < FromRow)
    return 0;
  return ColumnSum(ACol, FromRow, ToRow) / (ToRow - FromRow + 1);
}

double TZurEvoderOzod::ColumnMin(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  double Min = GetFloats(ACol, FromRow);
  ColumnWalk(ACol, FromRow, ToRow, [&Min](double V) { Min = std::min(Min, V); });
  return Min;
}

double TZurEvoderOzod::ColumnMax(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  double Max = GetFloats(ACol, FromRow);
  ColumnWalk(ACol, FromRow, ToRow, [&Max](double V) { Max = std::max(Max, V); });
  return Max;
}

double TZurEvoderOzod::ColumnStdDev(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  ExportNotification(esExportStart, FromRow);
  double Result = 0;
  if (ToRow >= FromRow) {
    const double Avg = ColumnAvg(ACol, FromRow, ToRow);
    // The deviations are taken over the rows the average was taken over:
    // the footer's range past the display rows is one of real rows, and
    // read as display rows it would take in the footer row itself.
    const bool Real = RealRowRange(ToRow);
    double Sum = 0;
    for (int32_t R = FromRow; R <= ToRow; ++R) {
      const double D = (Real ? GetAllFloats(ACol, R) : GetFloats(ACol, R)) - Avg;
      Sum += D * D;
    }
    Result = std::sqrt(Sum / (ToRow - FromRow + 1));
  }
  ExportNotification(esExportDone, -1);
  return Result;
}

double TZurEvoderOzod::ColumnDistinct(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  ExportNotification(esExportStart, FromRow);
  QSet<String> Seen;
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    Seen.insert(AnsiUpperCase(GetCellEx(ACol, R)));
    ExportNotification(esExportNextRow, R);
  }
  ExportNotification(esExportDone, -1);
  return Seen.size();
}

double TZurEvoderOzod::ColumnCount(int32_t, int32_t FromRow, int32_t ToRow)
{
  if (FromRow != -1 && ToRow != -1)
    return ToRow - FromRow + 1;
  return RowCount() - FixedRows() - FixedFooters();
}

double TZurEvoderOzod::ColumnCustomCalc(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  double Res = 0;
  if (OnColumnCalc)
    OnColumnCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

// ---------------------------------------------------------------- rows

void TZurEvoderOzod::RowWalk(int32_t ARow, int32_t FromCol, int32_t ToCol, const std::function<void(double)>& Take)
{
  for (int32_t C = FromCol; C <= ToCol; ++C) {
    if (!IsBaseCell(C, ARow))
      continue;
    double V = 0;
    try {
      V = GetFloats(C, ARow);
    } catch (const ERurGridError&) {
      continue;
    }
    Take(V);
  }
}

double TZurEvoderOzod::RowSum(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  double Sum = 0;
  RowWalk(ARow, fromCol, toCol, [&Sum](double V) { Sum += V; });
  return Sum;
}

double TZurEvoderOzod::RowAvg(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  return toCol < fromCol ? 0 : RowSum(ARow, fromCol, toCol) / (toCol - fromCol + 1);
}

double TZurEvoderOzod::RowMin(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  double Min = GetFloats(fromCol, ARow);
  RowWalk(ARow, fromCol, toCol, [&Min](double V) { Min = std::min(Min, V); });
  return Min;
}

double TZurEvoderOzod::RowMax(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  double Max = GetFloats(fromCol, ARow);
  RowWalk(ARow, fromCol, toCol, [&Max](double V) { Max = std::max(Max, V); });
  return Max;
}

// ---------------------------------------------------------------- rectangles

double TZurEvoderOzod::RectCalc(TGridRect GR, TCalcType CalcType)
{
  if (GR.Left > GR.Right)
    std::swap(GR.Left, GR.Right);
  if (GR.Top > GR.Bottom)
    std::swap(GR.Top, GR.Bottom);
  double Acc = CalcType == ctMin || CalcType == ctMax ? GetAllFloats(GR.Left, GR.Top) : 0;
  int32_t N = 0;
  for (int32_t C = GR.Left; C <= GR.Right; ++C)
    for (int32_t R = GR.Top; R <= GR.Bottom; ++R) {
      const double V = GetAllFloats(C, R);
      if (CalcType == ctSum || CalcType == ctAvg)
        Acc += V;
      else if (CalcType == ctMin ? V < Acc : V > Acc)
        Acc = V;
      ++N;
    }
  return CalcType == ctAvg && N > 0 ? Acc / N : Acc;
}

TGridRect TZurEvoderOzod::SelectionInStore() const
{
  const TGridRect S = Selection();
  return TGridRect{RemapCol(S.Left), RealRowIndex(S.Top), RemapCol(S.Right), RealRowIndex(S.Bottom)};
}

// ---------------------------------------------------------------- auto-numbering

void TZurEvoderOzod::AutoNumberCol(int32_t ACol)
{
  if (RowCount() <= 0)
    return;
  const int32_t F = FixedRows(), L = RowCount() - FixedFooters() - 1;
  for (int32_t A = F + FAutoNumberStart; A <= L; ++A) {
    const int32_t V = A - F + FAutoNumberOffset + 1;
    const int32_t Row = FAutoNumberDirection == sdAscending ? A : F + (RowCount() - FixedFooters() - A - 1);
    SetInts(ACol, Row, V);
  }
}

void TZurEvoderOzod::AutoNumberRow(int32_t ARow)
{
  if (ColCount() <= 0)
    return;
  const int32_t F = FixedCols(), L = ColCount() - FixedRightCols() - 1;
  for (int32_t A = F + FAutoNumberStart; A <= L; ++A) {
    const int32_t V = A - F + FAutoNumberOffset + 1;
    const int32_t Col = FAutoNumberDirection == sdAscending ? A : ColCount() + F - FixedRightCols() - A - 1;
    SetInts(Col, ARow, V);
  }
}
