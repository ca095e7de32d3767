// The columns' initial order (find a moved column by its initial index and
// put the columns back), columns by header, the wide view of a cell, a cell
// as a number, and the grid's reaction to a change of scale.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

int32_t TZurEvoderOzod::ColumnPosition(int32_t ACol) const
{
  if (FColumnOrder->Count() == 0)
    return ACol;
  // The list may be shorter than the grid when columns were added later.
  const int32_t N = std::min(ColCount() + NumHiddenColumns(), FColumnOrder->Count());
  int32_t Result = ACol;
  for (int32_t P = 0; P < N; ++P) {
    if (FColumnOrder->GetInteger(P) == ACol) {
      Result = P;
      break;
    }
  }
  if (FGroupColumn >= 0 && ACol >= FGroupColumn)
    --Result;
  return Result;
}

int32_t TZurEvoderOzod::ColumnAtPosition(int32_t Position)
{
  if (FColumnOrder->Count() == 0) {
    SetColumnOrder();
    if (FColumnOrder->Count() == 0)
      return Position;
  }
  if (Position < 0 || Position >= FColumnOrder->Count())
    return Position;
  const int32_t E = FColumnOrder->GetInteger(Position);
  return FGroupColumn >= 0 && E >= FGroupColumn ? E + 1 : E;
}

void TZurEvoderOzod::ResetColumnOrder()
{
  UnHideColumnsAll();
  if (FColumnOrder->Count() == 0) {
    SetColumnOrder();
    return;
  }
  // Columns added or removed since the order was recorded leave the list
  // short, long or with entries past the grid; sorting such a list would
  // never finish. The entries of the positions that still exist keep their
  // relative order, columns the list does not know follow in their present
  // order, and the entries are renumbered 0..N-1.
  const int32_t N = ColCount();
  std::vector<std::pair<int64_t, int32_t>> Keys;
  for (int32_t P = 0; P < N; ++P) {
    const int64_t E = P < FColumnOrder->Count() ? FColumnOrder->GetInteger(P) : int64_t(INT32_MAX) + P;
    Keys.emplace_back(E, P);
  }
  std::sort(Keys.begin(), Keys.end());
  std::vector<int32_t> Order(static_cast<size_t>(N));
  for (int32_t Rank = 0; Rank < N; ++Rank)
    Order[static_cast<size_t>(Keys[static_cast<size_t>(Rank)].second)] = Rank;
  FColumnOrder->Clear();
  for (const int32_t E : Order)
    FColumnOrder->Add(E);

  // Each pass puts at least the smallest misplaced entry home, so N passes
  // are enough for a permutation.
  for (int32_t Pass = 0; Pass <= N; ++Pass) {
    bool Moved = false;
    for (int32_t P = 0; P < N && P < FColumnOrder->Count(); ++P) {
      const int32_t E = FColumnOrder->GetInteger(P);
      if (E < P) {
        MoveColumn(P, E);
        Moved = true;
      }
    }
    if (!Moved)
      break;
  }
}

int32_t TZurEvoderOzod::ColumnByHeader(const String& Value)
{
  for (int32_t C = 0; C < TotalColCount(); ++C) {
    if (GetCellEx(C, 0) == Value)
      return C;
  }
  return -1;
}

String TZurEvoderOzod::WideCells(int32_t ACol, int32_t ARow) { return DecodeWideStr(GetCellEx(ACol, ARow)); }

double TZurEvoderOzod::CellToReal(int32_t ACol, int32_t ARow)
{
  const String Text = GetCellEx(ACol, ARow);
  if (Text.isEmpty())
    return 0;
  double V = 0;
  const int32_t Fail = Val(RemoveSeps(Text), V);
  if (Fail != 0)
    throw ERurGridError(QStringLiteral("Error at position: %1 in Cell [%2, %3].").arg(Fail).arg(ACol).arg(ARow));
  return V;
}

void TZurEvoderOzod::ChangeScale(int32_t M, int32_t D, bool IsDpiChange)
{
  if (D == 0)
    return;
  std::vector<int32_t> Widths;
  for (int32_t C = 0; C < ColCount(); ++C)
    Widths.push_back(ColWidths(C));
  const int32_t RowHeight = DefaultRowHeight();
  TBaseGrid::ChangeScale(M, D, IsDpiChange);
  for (int32_t C = 0; C < ColCount(); ++C)
    SetColWidths(C, MulDiv(Widths[static_cast<size_t>(C)], M, D));
  SetDefaultRowHeight(MulDiv(RowHeight, M, D));
  if (FixedRows() > 0)
    SetRowHeights(0, MulDiv(FFixedRowHeight, M, D));
  if ((ComponentState() & csDesigning) || M == D)
    return;
  FFixedFont->SetHeight(MulDiv(FFixedFont->Height(), M, D));
  FActiveCellFont->SetSize(MulDiv(FActiveCellFont->Size(), M, D));
  if (ParentFont()) {
    if (TCustomForm* Form = GetParentForm(this))
      SetFont(Form->Font());
  }
}
