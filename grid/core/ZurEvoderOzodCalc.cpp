// Column, row and range calculations and auto-numbering.
//
// The column and row walks read only cells that hold a number: a text, an
// empty cell and a lone "-" count as no value, so that an average is the
// sum over the values it was made of ("1, 2, x, empty" averages 1.5, not
// 0.75) and a minimum never starts from a text it cannot read. The
// rectangle forms read every cell and raise on one that is no number.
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
#include <numeric>

void TZurEvoderOzod::ExportNotification(TGridExportState, int32_t) {}

void TZurEvoderOzod::NormalRange(int32_t& FromRow, int32_t& ToRow) const
{
  if (FromRow == -1 || ToRow == -1) {
    FromRow = FixedRows();
    ToRow = RowCount() - FixedFooters() - 1;
  }
}

bool TZurEvoderOzod::ReadNumber(int32_t ACol, int32_t ARow, bool Real, double& Value)
{
  const String Text = Trim(HTMLStrip(Real ? GetCellsEx(ACol, ARow) : GetCellEx(ACol, ARow)));
  if (Text.isEmpty() || Text == QLatin1String("-"))
    return false;
  try {
    Value = Real ? GetAllFloats(ACol, ARow) : GetFloats(ACol, ARow);
    return true;
  } catch (const ERurGridError&) {
    return false;
  }
}

std::vector<double> TZurEvoderOzod::ColumnNumbers(int32_t ACol, int32_t FromRow, int32_t ToRow, bool Notify)
{
  NormalRange(FromRow, ToRow);
  // A range past the last display row with data counts the hidden rows:
  // the floating footer sums over every real row.
  const int32_t LastData = FFloatingFooter->Visible() ? RowCount() - 2 : RowCount() - 1;
  const bool Real = ToRow > LastData;
  if (Notify)
    ExportNotification(esExportStart, FromRow);
  TIntList* Hidden = nullptr;
  const auto FreeHidden = qScopeGuard([&Hidden] { delete Hidden; });
  std::vector<double> Numbers;
  for (int32_t R = FromRow; R <= ToRow; ++R) {
    const bool HiddenRow = Real && IsHiddenRow(R, Hidden);
    const int32_t D = Real ? DisplRowIndex(R) : R;
    bool Used = HiddenRow;
    if (!HiddenRow)
      Used = (FGroupColumn == -1 || (!IsNode(D) && !IsSummary(D))) && IsBaseCell(ACol, D);
    double V = 0;
    if (Used && ReadNumber(ACol, Real ? R : D, Real, V)) {
      Numbers.push_back(V);
      if (Notify)
        ExportNotification(esExportNextRow, R);
    }
  }
  if (Notify)
    ExportNotification(esExportDone, -1);
  return Numbers;
}

double TZurEvoderOzod::ColumnSum(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  const std::vector<double> N = ColumnNumbers(ACol, FromRow, ToRow, true);
  return std::accumulate(N.begin(), N.end(), 0.0);
}

double TZurEvoderOzod::ColumnAvg(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  const std::vector<double> N = ColumnNumbers(ACol, FromRow, ToRow, false);
  return N.empty() ? 0 : std::accumulate(N.begin(), N.end(), 0.0) / static_cast<double>(N.size());
}

double TZurEvoderOzod::ColumnMin(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  const std::vector<double> N = ColumnNumbers(ACol, FromRow, ToRow, true);
  return N.empty() ? 0 : *std::min_element(N.begin(), N.end());
}

double TZurEvoderOzod::ColumnMax(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  const std::vector<double> N = ColumnNumbers(ACol, FromRow, ToRow, true);
  return N.empty() ? 0 : *std::max_element(N.begin(), N.end());
}

double TZurEvoderOzod::ColumnStdDev(int32_t ACol, int32_t FromRow, int32_t ToRow)
{
  NormalRange(FromRow, ToRow);
  ExportNotification(esExportStart, FromRow);
  const std::vector<double> N = ColumnNumbers(ACol, FromRow, ToRow, false);
  ExportNotification(esExportDone, -1);
  if (N.empty())
    return 0;
  const double Avg = std::accumulate(N.begin(), N.end(), 0.0) / static_cast<double>(N.size());
  double Sum = 0;
  for (const double V : N)
    Sum += (V - Avg) * (V - Avg);
  return std::sqrt(Sum / static_cast<double>(N.size()));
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

namespace {

std::vector<double> RowNumbersOf(TZurEvoderOzod& G, int32_t ARow, int32_t FromCol, int32_t ToCol,
                                 const std::function<bool(int32_t, double&)>& Read)
{
  std::vector<double> N;
  for (int32_t C = FromCol; C <= ToCol; ++C) {
    double V = 0;
    if (G.IsBaseCell(C, ARow) && Read(C, V))
      N.push_back(V);
  }
  return N;
}

} // namespace

double TZurEvoderOzod::RowSum(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  const auto N =
      RowNumbersOf(*this, ARow, fromCol, toCol, [&](int32_t C, double& V) { return ReadNumber(C, ARow, false, V); });
  return std::accumulate(N.begin(), N.end(), 0.0);
}

double TZurEvoderOzod::RowAvg(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  const auto N =
      RowNumbersOf(*this, ARow, fromCol, toCol, [&](int32_t C, double& V) { return ReadNumber(C, ARow, false, V); });
  return N.empty() ? 0 : std::accumulate(N.begin(), N.end(), 0.0) / static_cast<double>(N.size());
}

double TZurEvoderOzod::RowMin(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  const auto N =
      RowNumbersOf(*this, ARow, fromCol, toCol, [&](int32_t C, double& V) { return ReadNumber(C, ARow, false, V); });
  return N.empty() ? 0 : *std::min_element(N.begin(), N.end());
}

double TZurEvoderOzod::RowMax(int32_t ARow, int32_t fromCol, int32_t toCol)
{
  const auto N =
      RowNumbersOf(*this, ARow, fromCol, toCol, [&](int32_t C, double& V) { return ReadNumber(C, ARow, false, V); });
  return N.empty() ? 0 : *std::max_element(N.begin(), N.end());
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
