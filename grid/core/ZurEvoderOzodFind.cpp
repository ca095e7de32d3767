// Finding text in the cells: the walk every find shares (FindInternal) with
// its range, order and direction, the test of one cell (MatchCell), the
// find operations built on them, Replace, the multi-condition row search
// and the type-ahead lookup of a sorted grid.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridSettings.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// The wide text of a cell: "|\" cells decoded, others as they stand.
String FindWideTextOf(const String& Text)
{
  return Text.startsWith(QStringLiteral("|\\")) ? DecodeWideStr(Text) : Text;
}

const String FindTwoQuotes = QStringLiteral("\"\"");

} // namespace

// ---------------------------------------------------------------- one cell

bool TZurEvoderOzod::MatchCell(int32_t ACol, int32_t ARow, bool Wide)
{
  const TFindParams P = FFindParams;
  const bool MatchCase = P & FindBit(fnMatchCase);
  const int32_t RCol = (P & FindBit(fnIncludeHiddenColumns)) ? ACol : RemapCol(ACol);
  const Qt::CaseSensitivity CS = MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;

  if (Wide) {
    const String Text = FindWideTextOf(GetCellEx(RCol, ARow));
    if (FSearchCacheWide == FindTwoQuotes)
      return Text.isEmpty();
    const qsizetype Pos = Text.indexOf(FSearchCacheWide, 0, CS);
    const bool Start = (P & FindBit(fnMatchStart)) ? Pos == 0 : Pos >= 0;
    const bool Full = !(P & FindBit(fnMatchFull)) || Text.compare(FSearchCacheWide, CS) == 0;
    return Start && Full;
  }

  String Text =
      (P & FindBit(fnIncludeHiddenRows)) ? GetCellsEx(RCol, ARow) : GetFormattedCell(RCol, ARow);
  if (P & FindBit(fnIgnoreHTMLTags))
    Text = HTMLStrip(Text);
  if (P & FindBit(fnIgnoreAccents))
    Text = RemoveAccentedStr(Text);
  if (FSearchCache.isEmpty() || FSearchCache == FindTwoQuotes)
    return Text.isEmpty();
  if (P & FindBit(fnMatchRegular))
    return MatchStrEx(FSearchCache, Text, MatchCase);
  // The search text is upper-cased unless case counts; comparing without
  // case spares upper-casing every cell's text.
  const qsizetype Pos = Text.indexOf(FSearchCache, 0, CS);
  const bool Start = (P & FindBit(fnMatchStart)) ? Pos == 0 : Pos >= 0;
  const bool Full = !(P & FindBit(fnMatchFull)) || Text.compare(FSearchCache, CS) == 0;
  return Start && Full;
}

// ---------------------------------------------------------------- the walk

int32_t TZurEvoderOzod::GetNodeFromRow(int32_t ARow)
{
  const int32_t FR = TBaseGrid::FixedRows();
  int32_t Sum = FR;
  for (int32_t R = FR; R <= RowCount() - 2; ++R) {
    if (IsNode(R))
      Sum += GetNodeSpan(R);
    if (Sum >= ARow)
      return R;
  }
  return RowCount() - 1;
}

TPoint TZurEvoderOzod::FindInternal(TPoint StartCell, const String& S, const String& W, bool Wide,
                                    TFindParams FindParams)
{
  TPoint Result{-1, -1};
  const int32_t CursorRow = Row();
  const TFindParams P = FindParams;
  FFindParams = P;
  const bool MatchCase = P & FindBit(fnMatchCase);
  FSearchCache = MatchCase ? S : AnsiUpperCase(S);
  if (P & FindBit(fnIgnoreAccents))
    FSearchCache = RemoveAccentedStr(FSearchCache);
  FSearchCacheWide = MatchCase ? W : AnsiUpperCase(W);

  const int32_t FC = TBaseGrid::FixedCols(), FR = TBaseGrid::FixedRows();
  if (ColCount() == FC || ColCount() == 0 || RowCount() + NumHiddenRows() == FR || RowCount() == 0)
    return Result;

  int32_t C0 = FC, C1 = ColCount() - FFixedRightCols - 1;
  int32_t R0 = FR, R1 = RowCount() - FFixedFooters - 1;
  if (P & FindBit(fnIncludeFixed)) {
    C0 = 0;
    C1 = ColCount() - 1;
    R0 = 0;
    R1 = RowCount() - 1;
  }
  if (P & FindBit(fnSelectedCells)) {
    const TGridRect Sel = Selection();
    C0 = Sel.Left;
    C1 = Sel.Right;
    R0 = Sel.Top;
    R1 = Sel.Bottom;
  }
  if (P & FindBit(fnIncludeHiddenColumns))
    C1 += FNumHidden;
  if (P & FindBit(fnIncludeHiddenRows))
    R1 += NumHiddenRows();
  if (P & FindBit(fnFindInCurrentRow))
    R0 = R1 = Row();
  if (P & FindBit(fnFindInPresetRow))
    R0 = R1 = FFindRow;
  if (P & FindBit(fnFindInCurrentCol))
    C0 = C1 = Col();
  if (P & FindBit(fnFindInPresetCol))
    C0 = C1 = FFindCol;

  // A preset row or column outside the grid finds nothing.
  C0 = std::max(C0, 0);
  R0 = std::max(R0, 0);
  C1 = std::min(C1, ColCount() + FNumHidden - 1);
  R1 = std::min(R1, RowCount() + NumHiddenRows() - 1);
  if (C0 > C1 || R0 > R1)
    return Result;

  // The walk runs over lines (rows left to right, columns top to bottom)
  // and over positions within a line.
  const bool LeftRight = P & FindBit(fnDirectionLeftRight);
  const int32_t Dir = (P & FindBit(fnBackward)) ? -1 : 1;
  const int32_t O0 = LeftRight ? R0 : C0, O1 = LeftRight ? R1 : C1;
  const int32_t I0 = LeftRight ? C0 : R0, I1 = LeftRight ? C1 : R1;
  const int32_t IFirst = Dir > 0 ? I0 : I1;
  int32_t O = 0, I = 0;
  if (StartCell.X == -1 && StartCell.Y == -1) {
    O = Dir > 0 ? O0 : O1;
    I = IFirst;
  } else {
    O = LeftRight ? StartCell.Y : StartCell.X;
    I = (LeftRight ? StartCell.X : StartCell.Y) + Dir;
    // A start outside the range begins at its near edge; a step past the
    // end of a line goes on at the start of the next.
    if (Dir > 0 ? O < O0 : O > O1) {
      O = Dir > 0 ? O0 : O1;
      I = IFirst;
    }
    if (Dir > 0 ? I < I0 : I > I1)
      I = IFirst;
    if (Dir > 0 ? I > I1 : I < I0) {
      O += Dir;
      I = IFirst;
    }
  }

  // Columns left out of a row-by-row walk, looked up once.
  std::vector<bool> Ignored;
  if (LeftRight && FIgnoreColumns && FIgnoreColumns->Count() > 0) {
    Ignored.assign(static_cast<size_t>(std::max(C1, 0)) + 1, false);
    for (int32_t K = 0; K < FIgnoreColumns->Count(); ++K) {
      const int32_t Ign = FIgnoreColumns->GetInteger(K);
      if (Ign >= 0 && Ign <= C1)
        Ignored[static_cast<size_t>(Ign)] = true;
    }
  }

  bool Found = false;
  for (; !Found && (Dir > 0 ? O <= O1 : O >= O0); O += Dir, I = IFirst) {
    for (; Dir > 0 ? I <= I1 : I >= I0; I += Dir) {
      const int32_t C = LeftRight ? I : O, R = LeftRight ? O : I;
      ExportNotification(esExportFindRow, R);
      if (!Ignored.empty() && C >= 0 && Ignored[static_cast<size_t>(C)])
        continue;
      if (MatchCell(C, R, Wide)) {
        Result = TPoint{C, R};
        Found = true;
        break;
      }
    }
  }
  if (!Found) {
    ExportNotification(esExportFindRow, CursorRow);
    return Result;
  }

  FSearchCell = Result;
  if (P & FindBit(fnAutoGoto)) {
    int32_t Target = Result.Y;
    if ((P & FindBit(fnIncludeHiddenRows)) && NumHiddenRows() > 0) {
      if (IsHiddenRow(Target) && HasNodes())
        ExpandNode(RealRowIndex(GetNodeFromRow(Target)));
      Target = DisplRowIndex(Target);
    }
    if (Target >= 0 && Target < RowCount()) {
      if (FMouseActions->DisjunctRowSelect()) {
        ClearRowSelect();
        SetRowSelect(Target, true);
        SetRow(Target);
      } else {
        SetRow(Target);
        SetCol(std::min(Result.X, ColCount() - 1));
      }
    }
  }
  return Result;
}

// ---------------------------------------------------------------- the finds

void TZurEvoderOzod::FindGotoAdjust(TFindParams FindParams)
{
  if (!(FindParams & FindBit(fnAutoGoto)))
    return;
  if (FMouseActions->DisjunctCellSelect())
    SelectCells(Col(), Row(), Col(), Row());
  // The cell found stays clear of a floating footer.
  const int32_t D = FFloatingFooter->Visible() ? 2 : 0;
  if (TopRow() + VisibleRowCount() - D - 2 < Row() && VisibleRowCount() + TBaseGrid::FixedRows() + D < RowCount())
    SetTopRow(std::min(TopRow() + D + 1, RowCount() - 1));
}

TPoint TZurEvoderOzod::Find(TPoint StartCell, const String& S, TFindParams FindParams)
{
  if (StartCell.X == -1 && StartCell.Y == -1)
    ExportNotification(esExportStart, -1);
  TPoint Result{-1, -1};
  {
    BeginUpdate();
    const auto End = qScopeGuard([this] { EndUpdate(); });
    Result = FindInternal(StartCell, S, String(), false, FindParams);
  }
  if (Result.X >= 0)
    FindGotoAdjust(FindParams);
  ExportNotification(Result.X >= 0 ? esExportFail : esExportDone, -1);
  return Result;
}

TPoint TZurEvoderOzod::FindWide(TPoint StartCell, const String& S, TFindParams FindParams)
{
  ExportNotification(esExportStart, -1);
  const TPoint Result = FindInternal(StartCell, String(), S, true, FindParams);
  ExportNotification(Result.X >= 0 ? esExportFail : esExportDone, -1);
  return Result;
}

TPoint TZurEvoderOzod::FindFirst(const String& S, TFindParams FindParams)
{
  FSearchCell = Find(TPoint{-1, -1}, S, FindParams);
  return FSearchCell;
}

TPoint TZurEvoderOzod::FindNext()
{
  FSearchCell = Find(FSearchCell, FSearchCache, FFindParams);
  return FSearchCell;
}

TPoint TZurEvoderOzod::FindAll(const String& S, TFindParams FindParams, int32_t& NumResults)
{
  NumResults = 0;
  ExportNotification(esExportStart, -1);
  TPoint First{-1, -1};
  {
    BeginUpdate();
    const auto End = qScopeGuard([this] { EndUpdate(); });
    const bool Goto = FindParams & FindBit(fnAutoGoto);
    // Counting must not move the cursor.
    First = FindInternal(TPoint{-1, -1}, S, String(), false, FindParams & ~FindBit(fnAutoGoto));
    if (First.X >= 0) {
      const String Cache = FSearchCache;
      const TFindParams Counting = FFindParams;
      ++NumResults;
      TPoint At = First;
      while ((At = FindInternal(At, Cache, String(), false, Counting)).X >= 0)
        ++NumResults;
      FSearchCell = TPoint{-1, -1};
      if (Goto) {
        SetCol(std::min(First.X, ColCount() - 1));
        SetRow(std::min(First.Y, RowCount() - 1));
      }
    }
  }
  if (First.X >= 0)
    FindGotoAdjust(FindParams);
  ExportNotification(First.X >= 0 ? esExportFail : esExportDone, -1);
  return First;
}

int32_t TZurEvoderOzod::Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams)
{
  // Only the text in the case that was searched for is replaced when case
  // counts, and only a cell whose text changed is counted.
  const Qt::CaseSensitivity CS = (FindParams & FindBit(fnMatchCase)) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const bool HiddenRows = FindParams & FindBit(fnIncludeHiddenRows);
  int32_t Count = 0;
  TPoint At = Find(TPoint{-1, -1}, OrigStr, FindParams);
  while (At.X >= 0) {
    const int32_t RCol = (FindParams & FindBit(fnIncludeHiddenColumns)) ? At.X : RemapCol(At.X);
    const String Old = HiddenRows ? GetCellsEx(RCol, At.Y) : GetCellEx(RCol, At.Y);
    String New = Old;
    if (!OrigStr.isEmpty())
      New.replace(OrigStr, NewStr, CS);
    if (New != Old) {
      if (HiddenRows)
        SetCellsEx(RCol, At.Y, New);
      else
        SetCellEx(RCol, At.Y, New);
      if (FShowModified->Enabled())
        SetRowModified(At.Y, true);
      ++Count;
    }
    At = Find(At, OrigStr, FindParams);
  }
  return Count;
}

// ---------------------------------------------------------------- several conditions

bool TZurEvoderOzod::MatchesMulti(int32_t ARow)
{
  for (size_t I = 0; I < FConditions.size(); ++I) {
    const int32_t C = FColumns[I];
    const String Text = FIgnoreHTMLMulti ? GetStrippedCell(C, ARow) : GetCellEx(C, ARow);
    if (!MatchStr(FConditions[I], Text, FCase[I]))
      return false;
  }
  return true;
}

int32_t TZurEvoderOzod::FindMulti(const std::vector<String>& Conditions, const std::vector<int32_t>& Columns,
                                  const std::vector<TMultiSearchType>& SearchTypes,
                                  const std::vector<bool>& CaseSensitive, bool IgnoreHTML, bool AutoGoto)
{
  if (Columns.size() != Conditions.size() || SearchTypes.size() != Conditions.size() ||
      CaseSensitive.size() != Conditions.size())
    throw Exception(QStringLiteral("Array size of parameters not matching"));
  auto BuildCondition = [](TMultiSearchType T, const String& Text) {
    const String Quoted = Text.contains(u' ') ? QStringLiteral("\"") + Text + QStringLiteral("\"") : Text;
    switch (T) {
    case stStartsWith:
      return Quoted + QStringLiteral("*");
    case stEndsWith:
      return QStringLiteral("*") + Quoted;
    case stContains:
      return QStringLiteral("*") + Quoted + QStringLiteral("*");
    case stNotEqual:
      return QStringLiteral("!") + Quoted;
    case stNotContains:
      return QStringLiteral("!*") + Quoted + QStringLiteral("*");
    case stEqual:
    default:
      return Quoted;
    }
  };
  FConditions.clear();
  for (size_t I = 0; I < Conditions.size(); ++I)
    FConditions.push_back(BuildCondition(SearchTypes[I], Conditions[I]));
  FColumns = Columns;
  FCase = CaseSensitive;
  FIgnoreHTMLMulti = IgnoreHTML;
  FSearchCell = TPoint{0, -1};
  for (int32_t R = TBaseGrid::FixedRows(); R < RowCount() - FFixedFooters; ++R)
    if (MatchesMulti(R)) {
      FSearchCell = TPoint{0, R};
      if (AutoGoto)
        SetRow(R);
      return R;
    }
  return -1;
}

int32_t TZurEvoderOzod::FindMultiNext()
{
  for (int32_t R = std::max(FSearchCell.Y + 1, TBaseGrid::FixedRows()); R < RowCount() - FFixedFooters; ++R)
    if (MatchesMulti(R)) {
      FSearchCell = TPoint{0, R};
      return R;
    }
  return -1;
}

// ---------------------------------------------------------------- type-ahead

int32_t TZurEvoderOzod::Search(const String& S)
{
  if (RowCount() < 2)
    return -1;
  int32_t Column = TBaseGrid::FixedCols();
  TSortSettings* Sort = SortSettings();
  if (Sort->Show() && !Sort->IndexShow())
    Column = Sort->Column();
  else if (Sort->Show() && Sort->IndexShow() && SortIndexes()->Count() > 0)
    Column = SortIndexes()->SortColumns(0);
  if (Column < 0 || Column >= ColCount() + FNumHidden)
    return -1;
  for (int32_t R = TBaseGrid::FixedRows(); R < RowCount(); ++R)
    if (AnsiUpperCase(GetStrippedCell(Column, R).left(S.size())) == S)
      return R;
  return -1;
}
