// Row sorting of a grid: cell and row comparison, the partition, the
// whole-grid sorts with their set-up, unsorting, and the sort a header
// click asks for.
#include "grid/core/GridRowSorting.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/core/SortCompare.h"
#include "grid/base/GridBehaviour.h"
#include "platform/Clock.h"
#include "platform/StringGridCells.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <bit>
#include <exception>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

int32_t Sign3(int64_t A, int64_t B) { return A < B ? -1 : (B < A ? 1 : 0); }

constexpr int32_t ScratchRows = 3;

} // namespace

struct TGridRowSorting::TSortScheme {
  int32_t (TGridRowSorting::*Cmp)(int32_t, int32_t, int32_t);
  int32_t Arg;
  // Cmp(Arg, A, B) == After: row A belongs after row B.
  int32_t After;
  // Rows that compare equal are exchanged too (the index sort does).
  bool SwapEqual;
  // The pivot is read where it lies instead of from a copy in the scratch
  // row, so that a raw comparison handler reading display texts sees a row
  // of the grid.
  bool PivotInPlace;
};

TGridRowSorting::TGridRowSorting(TZurEvoderOzod& AGrid, IGridSortingHost& AHost) : G(AGrid), H(AHost) {}

TGridRowSorting::~TGridRowSorting() = default;

// ---------------------------------------------------------------- comparison

int32_t TGridRowSorting::Compare(int32_t ACol, int32_t ARow1, int32_t ARow2, TSortDirection SortDir)
{
  ++FCompares;
  const TSortSettings* S = G.SortSettings();
  TSortStyle Style = S->AutoFormat() ? ssAutomatic : (S->IgnoreCase() ? ssAlphaNoCase : S->DefaultFormat());
  TSortTextOptions Options;
  Options.IgnoreCase = S->IgnoreCase();
  G.GetColFormat(ACol, Style, Options.Prefix, Options.Suffix);

  const bool Virtual = S->SortOnVirtualCells();
  const bool Memo1 = Style == ssAutomatic && PivotMemoHolds(ACol, ARow1, Options);
  const bool Memo2 = Style == ssAutomatic && PivotMemoHolds(ACol, ARow2, Options);
  auto Read = [&](int32_t ARow) { return Virtual ? G.GetCellEx(ACol, ARow) : G.GetGridCell(ACol, ARow); };
  String S1 = Memo1 ? FPivotMemoText : Read(ARow1);
  String S2 = Memo2 ? FPivotMemoText : Read(ARow2);
  bool Empty1 = S1.isEmpty(), Empty2 = S2.isEmpty();
  int32_t Res = 0;

  switch (Style) {
  case ssAutomatic:
  case ssCheckBox: {
    bool State1 = false, State2 = false;
    const bool Check1 = !Memo1 && G.GetCheckBoxState(ACol, ARow1, State1);
    const bool Check2 = !Memo2 && G.GetCheckBoxState(ACol, ARow2, State2);
    if (Style == ssCheckBox || (Check1 && Check2)) {
      Res = Sign3(State1, State2);
    } else if (Check1 != Check2) {
      Res = Check1 ? 1 : -1; // check boxes after texts, whichever cell comes first
    } else {
      const TSortKey K1 = Memo1 ? FPivotMemoKey : AutomaticSortKey(S1, Options);
      const TSortKey K2 = Memo2 ? FPivotMemoKey : AutomaticSortKey(S2, Options);
      for (const auto& [Row, Text, Key, Held] : {std::tuple(ARow1, S1, K1, Memo1), std::tuple(ARow2, S2, K2, Memo2)})
        if (!Held && Row >= G.NormalRowCount() && !H.SortedCells().Object(ACol, Row)) {
          FPivotMemoRow = Row;
          FPivotMemoCol = ACol;
          FPivotMemoText = Text;
          FPivotMemoKey = Key;
          FPivotMemoOptions = Options;
        }
      Res = CompareAutomaticKeys(K1, K2, S1, S2, Options.IgnoreCase);
    }
    break;
  }
  case ssCustom:
    if (G.OnCustomCompare)
      G.OnCustomCompare(&G, S1, S2, Res);
    Res = Sign3(Res, 0); // the partition tests for exactly -1 and 1
    break;
  case ssRaw:
    if (G.OnRawCompare)
      G.OnRawCompare(&G, ACol, ARow1, ARow2, Res);
    Res = Sign3(Res, 0);
    break;
  case ssHTML:
    S1 = G.GetStrippedCell(ACol, ARow1);
    S2 = G.GetStrippedCell(ACol, ARow2);
    Res = CompareSortTexts(ssAlphabetic, S1, S2, Options, Empty1, Empty2);
    break;
  case ssImages:
    Res = Sign3(G.GetCellImageIdx(ACol, ARow1), G.GetCellImageIdx(ACol, ARow2));
    break;
  default:
    Res = CompareSortTexts(Style, S1, S2, Options, Empty1, Empty2);
    break;
  }

  // Blanks go where BlankPos says in either direction: the partition turns
  // a descending result, so it is turned here first.
  if (S->IgnoreBlanks() && Empty1 != Empty2) {
    const int32_t First = S->BlankPos() == blFirst ? -1 : 1;
    Res = Empty1 ? First : -First;
    if (SortDir == sdDescending)
      Res = -Res;
  }
  return Res;
}

bool TGridRowSorting::PivotMemoHolds(int32_t ACol, int32_t ARow, const TSortTextOptions& Options) const
{
  return ARow == FPivotMemoRow && ACol == FPivotMemoCol && Options.IgnoreCase == FPivotMemoOptions.IgnoreCase &&
         Options.Prefix == FPivotMemoOptions.Prefix && Options.Suffix == FPivotMemoOptions.Suffix;
}

int32_t TGridRowSorting::CompareLine(int32_t ACol, int32_t ARow1, int32_t ARow2)
{
  const bool Full = G.SortSettings()->Full();
  // While a sort runs the hidden columns travel with their rows and break
  // ties too; otherwise only the columns shown do.
  const int32_t Last = (FSorting ? G.TotalColCount() : G.ColCount()) - 1;
  for (int32_t C = ACol;; ++C) {
    const int32_t Res = G.IsIgnoredColumn(C) ? 0 : Compare(C, ARow1, ARow2, G.SortSettings()->Direction());
    if (Res != 0 || !Full || C >= Last)
      return Res;
  }
}

int32_t TGridRowSorting::CompareLineIndexed(int32_t Index, int32_t ARow1, int32_t ARow2)
{
  const int32_t Count = G.SortIndexes()->Count();
  for (int32_t I = Index; I < Count; ++I) {
    const int32_t Col = G.SortIndexes()->SortColumns(I);
    const bool Descending = !G.SortIndexes()->SortDirections(I);
    const int32_t Res =
        G.IsIgnoredColumn(Col) ? 0 : Compare(Col, ARow1, ARow2, Descending ? sdDescending : sdAscending);
    if (Res != 0)
      return Descending ? -Res : Res;
    if (!G.SortSettings()->Full())
      return 0;
  }
  return 0;
}

TColumnType TGridRowSorting::ColumnType(int32_t ACol)
{
  const int32_t R1 = G.FixedRows(), R2 = G.FixedRows() + 1;
  if (G.HasCheckBox(ACol, R1) && G.HasCheckBox(ACol, R2))
    return ctBoolean;
  const TAutoType T1 = IsType(G.GetCellEx(ACol, R1)), T2 = IsType(G.GetCellEx(ACol, R2));
  if (T1 != T2)
    return ctAlpha;
  switch (T1) {
  case atNumeric:
    return ctNumeric;
  case atFloat:
    return ctFloat;
  case atDate:
    return ctDate;
  case atTime:
    return ctTime;
  default:
    return ctAlpha;
  }
}

bool TGridRowSorting::SortLine(int32_t Col, int32_t ARow1, int32_t ARow2)
{
  const int32_t Last = G.TotalColCount() - 1;
  for (int32_t C = Col;; ++C) {
    const int32_t Res = Compare(C, ARow1, ARow2, G.SortSettings()->Direction());
    if (Res == FSortDir) {
      G.SortSwapRows(ARow1, ARow2);
      return true;
    }
    if (Res != 0 || C >= Last)
      return false;
  }
}

// ---------------------------------------------------------------- exchanging rows

void TGridRowSorting::SortSwapRows(int32_t ARow1, int32_t ARow2)
{
  ++FSwaps;
  if (ARow1 == ARow2)
    return;
  if (FSortRowXRef && std::max(ARow1, ARow2) < FSortRowXRef->Count() && std::min(ARow1, ARow2) >= 0)
    FSortRowXRef->Exchange(ARow1, ARow2);
  if (G.UseEnabledRows())
    H.ExchangeEnabledMarks(ARow1, ARow2);
  if (G.SortSettings()->SingleColumn()) {
    int32_t Col = G.SortSettings()->Column();
    if (G.SortSettings()->IndexShow() && Col < 0 && G.SortIndexes()->Count() > 0)
      Col = G.SortIndexes()->SortColumns(0);
    const String T = H.SortedCells().Cell(Col, ARow1);
    TObject* O = H.SortedCells().Object(Col, ARow1);
    H.SortedCells().SetCell(Col, ARow1, H.SortedCells().Cell(Col, ARow2));
    H.SortedCells().SetObject(Col, ARow1, H.SortedCells().Object(Col, ARow2));
    H.SortedCells().SetCell(Col, ARow2, T);
    H.SortedCells().SetObject(Col, ARow2, O);
    return;
  }
  H.SortedCells().ExchangeRows(ARow1, ARow2);
  const int32_t H1 = G.RowHeights(ARow1), H2 = G.RowHeights(ARow2);
  if (H1 != H2) {
    G.SetRowHeights(ARow1, H2);
    G.SetRowHeights(ARow2, H1);
  }
  if (G.MouseActions()->DisjunctRowSelect() && G.Navigation()->MoveRowOnSort())
    H.ExchangeSelectMarks(ARow1, ARow2);
  if (G.ShowModified()->Enabled())
    H.ExchangeModifiedMarks(ARow1, ARow2);
  if (FSortRow == ARow1)
    FSortRow = ARow2;
  else if (FSortRow == ARow2)
    FSortRow = ARow1;
}

void TGridRowSorting::InitSortXRef()
{
  if (!FSortRowXRef)
    FSortRowXRef = std::make_unique<TIntList>(-1, -1);
  FSortRowXRef->Clear();
  for (int32_t R = 0; R < G.RowCount(); ++R)
    FSortRowXRef->Add(R);
}

// The pivot row shares the cell objects of the row it copies: the scratch
// rows are cleared without freeing them.
void TGridRowSorting::CopyPivotRow(int32_t From, int32_t To)
{
  FPivotMemoRow = -1;
  const int32_t Cols = G.TotalColCount();
  if (G.OnGetDisplText && G.SortSettings()->SortOnVirtualCells()) {
    // The copy lies below the rows that get display texts: it takes them
    // now, as texts.
    for (int32_t C = 0; C < Cols; ++C) {
      H.SortedCells().SetCell(C, To, G.GetCellEx(C, From));
      H.SortedCells().SetObject(C, To, H.SortedCells().Object(C, From));
    }
    return;
  }
  TStringList Row;
  H.SortedCells().GetRow(From, Cols, Row);
  H.SortedCells().SetRow(To, Cols, Row);
}

// ---------------------------------------------------------------- the partition

int32_t TGridRowSorting::PartitionRange(const TSortScheme& Scheme, int32_t Start, int32_t End, int32_t& J)
{
  const int32_t Mid = Start + (End - Start) / 2;
  int32_t Pivot = Mid;
  if (!Scheme.PivotInPlace) {
    Pivot = G.RowCount() - 2;
    CopyPivotRow(Mid, Pivot);
  }
  auto Cmp = [this, &Scheme](int32_t A, int32_t B) { return (this->*Scheme.Cmp)(Scheme.Arg, A, B); };
  int32_t I = Start;
  J = End;
  do {
    while (I < End && Cmp(Pivot, I) == Scheme.After)
      ++I;
    while (J > Start && Cmp(J, Pivot) == Scheme.After)
      --J;
    if (I <= J) {
      if (I != J && (Scheme.SwapEqual || Cmp(I, J) != 0)) {
        G.SortSwapRows(I, J);
        // A pivot read in place follows its row.
        if (Pivot == I)
          Pivot = J;
        else if (Pivot == J)
          Pivot = I;
      }
      ++I;
      --J;
    }
  } while (I <= J);
  return I;
}

void TGridRowSorting::HeapSortRange(const TSortScheme& Scheme, int32_t Start, int32_t End)
{
  // Later(A, B): row A belongs after row B.
  auto Later = [this, &Scheme](int32_t A, int32_t B) { return (this->*Scheme.Cmp)(Scheme.Arg, A, B) == Scheme.After; };
  const int32_t N = End - Start + 1;
  auto SiftDown = [&](int32_t Root, int32_t Size) {
    for (;;) {
      int32_t Child = 2 * Root + 1;
      if (Child >= Size)
        return;
      if (Child + 1 < Size && Later(Start + Child + 1, Start + Child))
        ++Child;
      if (!Later(Start + Child, Start + Root))
        return;
      G.SortSwapRows(Start + Root, Start + Child);
      Root = Child;
    }
  };
  for (int32_t Root = N / 2 - 1; Root >= 0; --Root)
    SiftDown(Root, N);
  for (int32_t Size = N - 1; Size > 0; --Size) {
    G.SortSwapRows(Start, Start + Size);
    SiftDown(0, Size);
  }
}

void TGridRowSorting::SortRange(const TSortScheme& Scheme, int32_t Start, int32_t End)
{
  struct TRange {
    int32_t Start, End, Levels;
  };
  auto Budget = [](int32_t Size) { return 2 * static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(Size))); };
  // The larger part of each partition waits here while the smaller one is
  // sorted: at most log2(n) ranges wait at any time.
  std::vector<TRange> Waiting;
  if (Start < End)
    Waiting.push_back({Start, End, Budget(End - Start + 1)});
  while (!Waiting.empty()) {
    TRange R = Waiting.back();
    Waiting.pop_back();
    while (R.Start < R.End) {
      if (R.Levels == 0) {
        // Partitions that keep splitting off a few rows: a comparison or an
        // input that defeats the middle pivot.
        HeapSortRange(Scheme, R.Start, R.End);
        break;
      }
      int32_t J = 0;
      const int32_t I = PartitionRange(Scheme, R.Start, R.End, J);
      const TRange Left{R.Start, J, R.Levels - 1}, Right{I, R.End, R.Levels - 1};
      const bool LeftSmaller = J - R.Start < R.End - I;
      const TRange& Small = LeftSmaller ? Left : Right;
      const TRange& Large = LeftSmaller ? Right : Left;
      if (Large.Start < Large.End)
        Waiting.push_back(Large);
      R = Small;
    }
  }
}

void TGridRowSorting::QuickSortRows(int32_t ACol, int32_t Start, int32_t End)
{
  FSortDir = G.SortSettings()->Direction() == sdDescending ? -1 : 1;
  const bool InPlace = G.SortSettings()->SortOnVirtualCells() && G.OnGetDisplText && G.OnRawCompare;
  SortRange({&TGridRowSorting::CompareLine, ACol, FSortDir, false, InPlace}, Start, End);
}

void TGridRowSorting::QuickSortRowsIndexed(int32_t Index, int32_t Start, int32_t End)
{
  SortRange({&TGridRowSorting::CompareLineIndexed, Index, 1, true, false}, Start, End);
}

void TGridRowSorting::ApplyRowOrder(int32_t Start, const std::vector<int32_t>& Order)
{
  const int32_t N = static_cast<int32_t>(Order.size());
  // At[p]: which of the rows (numbered by where they stood) lies at Start+p;
  // Where[r]: where row r lies now.
  std::vector<int32_t> At(static_cast<size_t>(N)), Where(static_cast<size_t>(N));
  for (int32_t K = 0; K < N; ++K)
    At[static_cast<size_t>(K)] = Where[static_cast<size_t>(K)] = K;
  for (int32_t K = 0; K < N; ++K) {
    const int32_t Row = Order[static_cast<size_t>(K)] - Start;
    const int32_t P = Where[static_cast<size_t>(Row)];
    if (P == K)
      continue;
    G.SortSwapRows(Start + K, Start + P);
    const int32_t Displaced = At[static_cast<size_t>(K)];
    At[static_cast<size_t>(P)] = Displaced;
    Where[static_cast<size_t>(Displaced)] = P;
    At[static_cast<size_t>(K)] = Row;
    Where[static_cast<size_t>(Row)] = K;
  }
}

void TGridRowSorting::QuickSortRowsRef(int32_t, int32_t Start, int32_t End)
{
  if (!FUnSortRowXRef)
    return;
  // Rows without an entry (added since the reference was made) stay put.
  End = std::min(End, FUnSortRowXRef->Count() - 1);
  if (Start >= End)
    return;
  std::vector<int32_t> Order;
  Order.reserve(static_cast<size_t>(End - Start + 1));
  for (int32_t R = Start; R <= End; ++R)
    Order.push_back(R);
  const TIntList& Ref = *FUnSortRowXRef;
  std::stable_sort(Order.begin(), Order.end(),
                   [&Ref](int32_t A, int32_t B) { return Ref.GetInteger(A) < Ref.GetInteger(B); });
  ApplyRowOrder(Start, Order);
  std::vector<int32_t> Values;
  for (int32_t R : Order)
    Values.push_back(Ref.GetInteger(R));
  for (int32_t K = 0; K < static_cast<int32_t>(Values.size()); ++K)
    FUnSortRowXRef->SetInteger(Start + K, Values[static_cast<size_t>(K)]);
}

// ---------------------------------------------------------------- sorting with set-up

void TGridRowSorting::RunSetUpSort(int32_t Left, int32_t Right, const TSortScheme& Scheme)
{
  const bool WasSorting = std::exchange(FSorting, true);
  const auto Done = qScopeGuard([this, WasSorting] { FSorting = WasSorting; });
  G.SetRowCountAtEnd(G.RowCount() + ScratchRows);
  const auto Shrink = qScopeGuard([this] {
    // The pivot copy shares its row's cell objects.
    H.ClearRowsKeepingObjects(G.RowCount() - 2, 2);
    G.SetRowCountAtEnd(G.RowCount() - ScratchRows);
  });
  if (Scheme.Cmp == &TGridRowSorting::CompareLine)
    QuickSortRows(Scheme.Arg, Left, Right);
  else
    QuickSortRowsIndexed(Scheme.Arg, Left, Right);
}

void TGridRowSorting::QuickSort(int32_t Col, int32_t Left, int32_t Right)
{
  RunSetUpSort(Left, Right, {&TGridRowSorting::CompareLine, Col, 1, false, false});
}

void TGridRowSorting::QuickSortIndexed(int32_t Left, int32_t Right)
{
  RunSetUpSort(Left, Right, {&TGridRowSorting::CompareLineIndexed, 0, 1, true, false});
}

void TGridRowSorting::RunFullSort(TWholeSort Kind)
{
  TSortSettings* S = G.SortSettings();
  const bool Plain = Kind == TWholeSort::Plain;
  const bool Indexed = Kind == TWholeSort::Indexed || Kind == TWholeSort::GroupIndexed;
  const bool Grouped = Kind == TWholeSort::Group || Kind == TWholeSort::GroupIndexed;
  std::unique_ptr<TStringList> Column0;
  if (S->NormalCellsOnly() && G.FixedCols() > 0) {
    Column0 = std::make_unique<TStringList>();
    G.GetCols(0, *Column0);
  }
  const bool WasSorting = std::exchange(FSorting, true);
  const auto Done = qScopeGuard([this, WasSorting] { FSorting = WasSorting; });
  const int32_t OldTop = G.TopRow();
  const bool OldClearTextOnly = G.ClearTextOnly();
  const bool FooterVisible = G.FloatingFooter()->Visible();
  const int32_t OldFixedFooters = G.FixedFooters();
  // A sort inside the groups keeps the floating footer in view; a sort of
  // the whole grid hides it while the rows move.
  const bool HideFooter = !Grouped;
  if (Plain || Grouped)
    G.SetClearTextOnly(false);
  if (HideFooter)
    G.FloatingFooter()->SetVisible(false);
  G.BeginUpdate();
  const int32_t OldMaxRowCount = G.MaxRowCount();
  const int32_t OldRow = G.Row();
  const bool MoveRow = G.Navigation()->MoveRowOnSort();
  bool Grown = false, Completed = false;

  const auto Restore = qScopeGuard([&] {
    if (Grown)
      G.SetRowCountAtEnd(G.RowCount() - ScratchRows);
    H.RestoreMaxRowCount(OldMaxRowCount);
    if (Completed && Plain && G.OnRowUpdate && !MoveRow)
      G.OnRowUpdate(&G, OldRow, G.Row());
    if (Column0)
      G.SetCols(0, *Column0);
    if (G.Navigation()->KeepScrollOnSort())
      G.SetTopRow(OldTop);
    if (HideFooter)
      G.FloatingFooter()->SetVisible(FooterVisible);
    if (Plain || Grouped)
      G.SetClearTextOnly(OldClearTextOnly);
    H.RestoreFixedFooters(OldFixedFooters);
    G.EndUpdate();
  });

  G.SetRowCountAtEnd(G.RowCount() + ScratchRows);
  Grown = true;
  // Rows beyond the count can still hold cells of an earlier, larger grid.
  G.ClearRows(G.RowCount() - ScratchRows, ScratchRows);
  G.SetNormalRowCount(G.RowCount() - ScratchRows);
  FPivotMemoRow = -1;
  FSortRow = G.Row();
  const bool Park = MoveRow && (!Plain || !G.MouseActions()->DisjunctRowSelect());
  if (Park) {
    // The current cell waits below the rows being sorted, so that no row
    // change is reported while its data moves.
    H.MoveCurrentRowQuietly(G.RowCount() - (Plain ? ScratchRows + 1 : ScratchRows));
  }

  const int32_t Last = G.RowCount() - G.FixedFooters() - ScratchRows - 1;
  if (Grouped)
    SortDeepestGroups(Indexed, G.FixedRows(), Last);
  else if (Indexed)
    QuickSortRowsIndexed(0, G.FixedRows(), Last);
  else
    QuickSortRows(S->Column(), G.FixedRows(), Last);

  H.ClearRowsKeepingObjects(G.RowCount() - ScratchRows, ScratchRows);
  FPivotMemoRow = -1;

  if (MoveRow) {
    // The current row follows its data, also when it was not parked.
    H.MoveCurrentRowQuietly(FSortRow);
    if (Kind != TWholeSort::Indexed && FSortRow != OldRow && G.OnRowChanging) {
      bool Allow = true; // told, not asked: the data has moved already
      G.OnRowChanging(&G, OldRow, FSortRow, Allow);
    }
    // The row last reported before the sort names other data now.
    H.ForgetReportedRow();
  } else if (OldRow >= G.FixedRows() && (!Plain || !G.MouseActions()->DisjunctRowSelect())) {
    G.SetRow(OldRow);
  }
  Completed = true;
}

// Only the children of the deepest open nodes move: a node row, the rows of
// shallower levels and whatever follows a node's span keep their places, so
// that every group keeps its own rows.
void TGridRowSorting::SortDeepestGroups(bool Indexed, int32_t First, int32_t Last)
{
  int32_t Deepest = -1;
  for (int32_t R = First; R <= Last; ++R)
    if (G.IsNode(R))
      Deepest = std::max(Deepest, G.GetNodeLevel(R));
  if (Deepest < 0)
    return;
  for (int32_t R = First; R <= Last; ++R) {
    if (!G.IsNode(R) || G.GetNodeState(R) || G.GetNodeLevel(R) != Deepest)
      continue;
    const int32_t From = R + 1;
    const int32_t To = std::min(R + G.GetNodeSpan(R) - 1, Last);
    if (To - From < 1)
      continue;
    if (Indexed)
      QuickSortRowsIndexed(0, From, To);
    else
      QuickSortRows(G.SortSettings()->Column(), From, To);
  }
}

void TGridRowSorting::QSort()
{
  if (G.SortSettings()->Column() < 0)
    return;
  if (!FSortRowXRef || FSortRowXRef->Count() != G.RowCount())
    InitSortXRef();
  G.SortIndexes()->Clear();
  RunFullSort(TWholeSort::Plain);
}

void TGridRowSorting::QSortIndexed()
{
  if (!FSortRowXRef || FSortRowXRef->Count() != G.RowCount())
    InitSortXRef();
  if (G.SortIndexes()->Count() == 0)
    throw ERurGridError(QStringLiteral("No indexes specified for indexed sort"));
  RunFullSort(TWholeSort::Indexed);
}

void TGridRowSorting::QSortGroupInt(bool Indexed)
{
  // As QSort: no sort column, nothing to sort by.
  if (!Indexed && G.SortSettings()->Column() < 0)
    return;
  if (!FSortRowXRef || FSortRowXRef->Count() != G.RowCount())
    InitSortXRef();
  RunFullSort(Indexed ? TWholeSort::GroupIndexed : TWholeSort::Group);
}

void TGridRowSorting::QUnSort()
{
  if (!FSortRowXRef || FSortRowXRef->Count() == 0)
    return;
  if (!FUnSortRowXRef)
    FUnSortRowXRef = std::make_unique<TIntList>(-1, -1);
  FUnSortRowXRef->Assign(*FSortRowXRef);
  std::unique_ptr<TStringList> Column0;
  if (G.SortSettings()->NormalCellsOnly() && G.FixedCols() > 0) {
    Column0 = std::make_unique<TStringList>();
    G.GetCols(0, *Column0);
  }
  G.BeginUpdate();
  const auto Restore = qScopeGuard([&] {
    if (Column0)
      G.SetCols(0, *Column0);
    G.EndUpdate();
  });
  QuickSortRowsRef(0, 0, G.RowCount() - 1);
  if (G.SortSettings()->IndexShow())
    G.SortIndexes()->Clear();
  G.SortSettings()->SetColumn(-1);
}

void TGridRowSorting::Sort(int32_t Column, TSortDirection Direction)
{
  G.SortSettings()->SetColumn(Column);
  G.SortSettings()->SetDirection(Direction);
  G.QSort();
  G.CellControlsUpdate(true);
}

void TGridRowSorting::SortByColumn(int32_t Col)
{
  if (G.RowCount() <= 1)
    return;
  G.SortSettings()->SetColumn(Col);
  G.QSort();
}

void TGridRowSorting::SortByHeaderClick(int32_t RC, bool IndexKeyDown)
{
  TSortSettings* S = G.SortSettings();
  if (!FSortRowXRef || FSortRowXRef->Count() != G.RowCount())
    InitSortXRef();
  const int32_t OldLeft = G.LeftCol();
  const bool HoldView = G.Navigation()->KeepHorizScroll() && (G.Options() & GridOptionBit(goRowSelect));
  if (HoldView)
    G.BeginUpdate();
  const auto Restore = qScopeGuard([&] {
    G.SetLeftCol(OldLeft);
    if (HoldView)
      G.EndUpdate();
  });
  FSortTime = TimeGetTime();
  if (S->IndexShow()) {
    const bool Ascending = S->InitSortDirection() == sdAscending;
    if (IndexKeyDown) {
      if (G.SortIndexes()->FindIndex(RC) < 0)
        G.SortIndexes()->AddIndex(RC, Ascending);
      else
        G.SortIndexes()->ToggleIndex(RC);
    } else if (G.SortIndexes()->Count() == 1 && G.SortIndexes()->SortColumns(0) == RC) {
      G.SortIndexes()->ToggleIndex(RC);
    } else {
      G.SortIndexes()->Clear();
      G.SortIndexes()->AddIndex(RC, Ascending);
    }
    if (G.HasNodes())
      G.QSortGroupIndexed();
    else
      G.QSortIndexed();
    S->SetColumn(G.SortIndexes()->Count() > 0 ? (G.SortIndexes()->SortColumns(0) & 0xFFFF) : -1);
  } else {
    bool Undo = false;
    if (S->Column() == RC) {
      Undo = S->Direction() != S->InitSortDirection() && S->UndoSort();
      S->ToggleDirection();
    } else {
      S->SetDirection(S->InitSortDirection());
      S->SetColumn(RC);
    }
    // A grid with nodes sorts inside its groups and has no unsorted state
    // to go back to: the third click sorts it again.
    if (G.HasNodes()) {
      G.QSortGroup();
    } else if (Undo) {
      G.QUnSort();
      S->SetColumn(-1);
    } else {
      G.QSort();
    }
  }
}
