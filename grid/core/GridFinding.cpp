// Finding text in a grid's cells: the walk every find shares (FindInternal)
// with its range, order and direction, the test of one cell (MatchCell),
// the find operations built on them, Replace, the multi-condition row
// search and the type-ahead lookup of a sorted grid.
#include "grid/core/GridFinding.h"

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

// A search for two double quotes asks for empty cells; MatchCell tests for it on both its wide and
// its narrow path.
const String FindTwoQuotes = QStringLiteral("\"\"");

} // namespace

// ---------------------------------------------------------------- one cell

bool TGridFinding::MatchCell(int32_t ACol, int32_t ARow, bool Wide)
{
  // The options and the search texts come from the fields that FindInternal fills, so they must be
  // set before a cell is tested.
  const TFindParams P = FFindParams;
  const bool MatchCase = P & FindBit(fnMatchCase);
  // With hidden columns included the walk's numbers already count them; otherwise ACol is a place
  // among the shown columns and has to be mapped.
  const int32_t RCol = (P & FindBit(fnIncludeHiddenColumns)) ? ACol : G.RemapCol(ACol);
  const Qt::CaseSensitivity CS = MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;

  if (Wide) {
    const String Text = FindWideTextOf(G.GetCellEx(RCol, ARow));
    // Only the two quotes mean "empty" here: an empty wide search text is found at 0 in every
    // cell, unless fnMatchFull narrows it to the empty ones.
    if (FSearchCacheWide == FindTwoQuotes)
      return Text.isEmpty();
    const qsizetype Pos = Text.indexOf(FSearchCacheWide, 0, CS);
    const bool Start = (P & FindBit(fnMatchStart)) ? Pos == 0 : Pos >= 0;
    const bool Full = !(P & FindBit(fnMatchFull)) || Text.compare(FSearchCacheWide, CS) == 0;
    return Start && Full;
  }

  // With hidden rows ARow counts those too, which is the numbering GetCellsEx is read with; the
  // other branch matches the formatted text.
  String Text = (P & FindBit(fnIncludeHiddenRows)) ? G.GetCellsEx(RCol, ARow) : G.GetFormattedCell(RCol, ARow);
  if (P & FindBit(fnIgnoreHTMLTags))
    Text = HTMLStrip(Text);
  // FindInternal has taken the accents off the search text as well; both sides need it to compare
  // equal.
  if (P & FindBit(fnIgnoreAccents))
    Text = RemoveAccentedStr(Text);
  // Decided before the pattern test, so an empty search text is never handed to MatchStrEx.
  if (FSearchCache.isEmpty() || FSearchCache == FindTwoQuotes)
    return Text.isEmpty();
  // A pattern decides alone: fnMatchStart and fnMatchFull are not looked at after it.
  if (P & FindBit(fnMatchRegular))
    return MatchStrEx(FSearchCache, Text, MatchCase);
  // The search text is upper-cased unless case counts; comparing without
  // case spares upper-casing every cell's text.
  const qsizetype Pos = Text.indexOf(FSearchCache, 0, CS);
  // Searching "AB" without case: "Cab" has Pos 1 and fails fnMatchStart; "abc" has Pos 0 and
  // passes it, but fails fnMatchFull.
  const bool Start = (P & FindBit(fnMatchStart)) ? Pos == 0 : Pos >= 0;
  const bool Full = !(P & FindBit(fnMatchFull)) || Text.compare(FSearchCache, CS) == 0;
  return Start && Full;
}

// ---------------------------------------------------------------- the walk

int32_t TGridFinding::GetNodeFromRow(int32_t ARow)
{
  // Sum grows by the span of each node passed, and the first row at which it reaches ARow is the
  // answer. With one fixed row and nodes at rows 1 and 2 spanning 4 and 3, ARow 6 gives sums 5 and
  // 8, so row 2.
  const int32_t FR = G.TBaseGrid::FixedRows();
  int32_t Sum = FR;
  for (int32_t R = FR; R <= G.RowCount() - 2; ++R) {
    if (G.IsNode(R))
      Sum += G.GetNodeSpan(R);
    if (Sum >= ARow)
      return R;
  }
  return G.RowCount() - 1;
}

TPoint TGridFinding::FindInternal(TPoint StartCell, const String& S, const String& W, bool Wide, TFindParams FindParams)
{
  TPoint Result{-1, -1};
  const int32_t CursorRow = G.Row();
  const TFindParams P = FindParams;
  // Kept beyond this call: MatchCell reads the options and search texts for each cell, and
  // FindNext passes them in again to continue.
  FFindParams = P;
  const bool MatchCase = P & FindBit(fnMatchCase);
  FSearchCache = MatchCase ? S : AnsiUpperCase(S);
  if (P & FindBit(fnIgnoreAccents))
    FSearchCache = RemoveAccentedStr(FSearchCache);
  FSearchCacheWide = MatchCase ? W : AnsiUpperCase(W);

  const int32_t FC = G.TBaseGrid::FixedCols(), FR = G.TBaseGrid::FixedRows();
  if (G.ColCount() == FC || G.ColCount() == 0 || G.RowCount() + G.NumHiddenRows() == FR || G.RowCount() == 0)
    return Result;

  // The plain range leaves out fixed cells on all sides: 10 columns with one fixed left and one
  // fixed right give 1 to 8. The options below are applied in order, a later one overriding what
  // an earlier one set.
  int32_t C0 = FC, C1 = G.ColCount() - G.FFixedRightCols - 1;
  int32_t R0 = FR, R1 = G.RowCount() - G.FFixedFooters - 1;
  if (P & FindBit(fnIncludeFixed)) {
    C0 = 0;
    C1 = G.ColCount() - 1;
    R0 = 0;
    R1 = G.RowCount() - 1;
  }
  if (P & FindBit(fnSelectedCells)) {
    const TGridRect Sel = G.Selection();
    C0 = Sel.Left;
    C1 = Sel.Right;
    R0 = Sel.Top;
    R1 = Sel.Bottom;
  }
  // Numbers now count hidden columns too, so the end moves out by as many: 8 with 2 hidden becomes
  // 10.
  if (P & FindBit(fnIncludeHiddenColumns))
    C1 += G.FNumHidden;
  if (P & FindBit(fnIncludeHiddenRows))
    R1 += G.NumHiddenRows();
  // Comes after the widening for hidden rows, which would otherwise stretch the single row into
  // several. A preset row wins over the current one.
  if (P & FindBit(fnFindInCurrentRow))
    R0 = R1 = G.Row();
  if (P & FindBit(fnFindInPresetRow))
    R0 = R1 = FFindRow;
  if (P & FindBit(fnFindInCurrentCol))
    C0 = C1 = G.Col();
  if (P & FindBit(fnFindInPresetCol))
    C0 = C1 = FFindCol;
  // A walk kept to one row or column goes on in it from the start cell's
  // place along it, wherever the start cell itself lies.
  if (StartCell.X != -1 || StartCell.Y != -1) {
    // A start of (-1, -1) never gets here; it means "from the beginning of the range" and must
    // stay recognisable below.
    if (P & FindBit(fnFindInCurrentRow))
      StartCell.Y = G.Row();
    if (P & FindBit(fnFindInPresetRow))
      StartCell.Y = FFindRow;
    if (P & FindBit(fnFindInCurrentCol))
      StartCell.X = G.Col();
    if (P & FindBit(fnFindInPresetCol))
      StartCell.X = FFindCol;
  }

  // A preset row or column outside the grid finds nothing.
  C0 = std::max(C0, 0);
  // Raising only the start and lowering only the end leaves an outside preset as an empty range:
  // row -3 gives 0 to -3, and row 50 of 20 gives 50 to 19.
  R0 = std::max(R0, 0);
  C1 = std::min(C1, G.ColCount() + G.FNumHidden - 1);
  R1 = std::min(R1, G.RowCount() + G.NumHiddenRows() - 1);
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
    const int32_t StartI = LeftRight ? StartCell.X : StartCell.Y;
    // The start cell itself is stepped over. FindNext, FindAll and Replace rely on this to get
    // past the cell they found last.
    I = StartI + Dir;
    // A start outside the range begins at its near edge; a step past the
    // end of a line goes on at the start of the next.
    if (Dir > 0 ? O < O0 : O > O1) {
      O = Dir > 0 ? O0 : O1;
      I = IFirst;
    }
    if (Dir > 0 ? I < I0 : I > I1)
      I = IFirst;
    // With columns 1 to 8, a left-to-right start at column 8 of row 2 makes I 9, so the walk goes
    // on at column 1 of row 3.
    if (Dir > 0 ? I > I1 : I < I0) {
      O += Dir;
      I = IFirst;
      // A start already past the end of its line and of the lines (left
      // behind by rows or columns taken away) begins the range again.
      const bool StartPast = Dir > 0 ? StartI > I1 : StartI < I0;
      // With columns 1 to 4 and rows 1 to 5, a start at (7, 5) begins again at row 1. A start at
      // (4, 5), the true last cell, does not: O stays 6, nothing is walked, and loops over Find
      // come to their end.
      if (StartPast && (Dir > 0 ? O > O1 : O < O0))
        O = Dir > 0 ? O0 : O1;
    }
  }

  // Columns left out of a row-by-row walk, looked up once.
  std::vector<bool> Ignored;
  // The list is compared with the walk's own column numbers, which count hidden columns only under
  // fnIncludeHiddenColumns. A column-by-column walk does not consult it.
  if (LeftRight && G.FIgnoreColumns && G.FIgnoreColumns->Count() > 0) {
    Ignored.assign(static_cast<size_t>(std::max(C1, 0)) + 1, false);
    for (int32_t K = 0; K < G.FIgnoreColumns->Count(); ++K) {
      const int32_t Ign = G.FIgnoreColumns->GetInteger(K);
      // Ignored has places for 0 to C1 only, so entries outside that are dropped.
      if (Ign >= 0 && Ign <= C1)
        Ignored[static_cast<size_t>(Ign)] = true;
    }
  }

  bool Found = false;
  for (; !Found && (Dir > 0 ? O <= O1 : O >= O0); O += Dir, I = IFirst) {
    for (; Dir > 0 ? I <= I1 : I >= I0; I += Dir) {
      const int32_t C = LeftRight ? I : O, R = LeftRight ? O : I;
      G.ExportNotification(esExportFindRow, R);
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
    G.ExportNotification(esExportFindRow, CursorRow);
    return Result;
  }

  FSearchCell = Result;
  if (P & FindBit(fnAutoGoto)) {
    int32_t Target = Result.Y;
    if ((P & FindBit(fnIncludeHiddenRows)) && G.NumHiddenRows() > 0) {
      // The node must be opened before DisplRowIndex is asked, since opening it changes which rows
      // are displayed. Result.Y keeps the number that counts hidden rows.
      if (G.IsHiddenRow(Target) && G.HasNodes())
        G.ExpandNode(G.RealRowIndex(GetNodeFromRow(Target)));
      Target = G.DisplRowIndex(Target);
    }
    if (Target >= 0 && Target < G.RowCount()) {
      if (G.FMouseActions->DisjunctRowSelect()) {
        G.ClearRowSelect();
        G.SetRowSelect(Target, true);
        G.SetRow(Target);
      } else {
        G.SetRow(Target);
        // Result.X may count hidden columns: 11 in a grid showing 10 columns is held to 9.
        G.SetCol(std::min(Result.X, G.ColCount() - 1));
      }
    }
  }
  return Result;
}

// ---------------------------------------------------------------- the finds

void TGridFinding::FindGotoAdjust(TFindParams FindParams)
{
  // Expects the cursor to be on the found cell already, as it works from G.Row() and G.Col() and
  // not from the find's result.
  if (!(FindParams & FindBit(fnAutoGoto)))
    return;
  if (G.FMouseActions->DisjunctCellSelect())
    G.SelectCells(G.Col(), G.Row(), G.Col(), G.Row());
  // The cell found stays clear of a floating footer.
  const int32_t D = G.FFloatingFooter->Visible() ? 2 : 0;
  // With TopRow 10, 20 visible rows and the footer shown, D is 2 and any row above 26 counts as
  // too low; in a grid of 100 rows the top then becomes 13.
  if (G.TopRow() + G.VisibleRowCount() - D - 2 < G.Row() &&
      G.VisibleRowCount() + G.TBaseGrid::FixedRows() + D < G.RowCount())
    G.SetTopRow(std::min(G.TopRow() + D + 1, G.RowCount() - 1));
}

TPoint TGridFinding::Find(TPoint StartCell, const String& S, TFindParams FindParams)
{
  // Only a find from the beginning announces a start; continued finds send just their closing
  // notification.
  if (StartCell.X == -1 && StartCell.Y == -1)
    G.ExportNotification(esExportStart, -1);
  TPoint Result{-1, -1};
  {
    G.BeginUpdate();
    // The guard closes the update block even when matching or a handler raises.
    const auto End = qScopeGuard([this] { G.EndUpdate(); });
    Result = FindInternal(StartCell, S, String(), false, FindParams);
  }
  if (Result.X >= 0)
    FindGotoAdjust(FindParams);
  // A hit closes with esExportFail and a range walked to its end with esExportDone, so a handler
  // cannot read the former as an error here.
  G.ExportNotification(Result.X >= 0 ? esExportFail : esExportDone, -1);
  return Result;
}

TPoint TGridFinding::FindWide(TPoint StartCell, const String& S, TFindParams FindParams)
{
  G.ExportNotification(esExportStart, -1);
  // The text goes in as the wide one and the narrow one is left empty. FindGotoAdjust is not
  // called, so fnAutoGoto moves the cursor without the extra scrolling that Find does.
  const TPoint Result = FindInternal(StartCell, String(), S, true, FindParams);
  G.ExportNotification(Result.X >= 0 ? esExportFail : esExportDone, -1);
  return Result;
}

TPoint TGridFinding::FindFirst(const String& S, TFindParams FindParams)
{
  FSearchCell = Find(TPoint{-1, -1}, S, FindParams);
  return FSearchCell;
}

TPoint TGridFinding::FindNext()
{
  // A miss stores (-1, -1), which is also the mark for "from the beginning", so the call after a
  // miss starts the range over.
  FSearchCell = Find(FSearchCell, FSearchCache, FFindParams);
  return FSearchCell;
}

TPoint TGridFinding::FindAll(const String& S, TFindParams FindParams, int32_t& NumResults)
{
  NumResults = 0;
  G.ExportNotification(esExportStart, -1);
  TPoint First{-1, -1};
  {
    G.BeginUpdate();
    const auto End = qScopeGuard([this] { G.EndUpdate(); });
    const bool Goto = FindParams & FindBit(fnAutoGoto);
    // Counting must not move the cursor.
    First = FindInternal(TPoint{-1, -1}, S, String(), false, FindParams & ~FindBit(fnAutoGoto));
    if (First.X >= 0) {
      const String Cache = FSearchCache;
      // Taken from the fields after the first walk, so fnAutoGoto is already gone and the Find
      // calls below leave cursor and view alone. FFindParams stays that way, so a later FindNext
      // does not move the cursor either.
      const TFindParams Counting = FFindParams;
      ++NumResults;
      TPoint At = First;
      while ((At = Find(At, Cache, Counting)).X >= 0)
        ++NumResults;
      // The last Find of the loop missed; this makes sure that FindNext begins with the first hit
      // again.
      FSearchCell = TPoint{-1, -1};
      if (Goto) {
        // First may count hidden columns and rows, hence both bounds.
        G.SetCol(std::min(First.X, G.ColCount() - 1));
        G.SetRow(std::min(First.Y, G.RowCount() - 1));
      }
    }
  }
  if (First.X >= 0)
    FindGotoAdjust(FindParams);
  G.ExportNotification(First.X >= 0 ? esExportFail : esExportDone, -1);
  return First;
}

int32_t TGridFinding::Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams)
{
  // The options choose the cells; within a chosen cell every occurrence
  // goes, whatever its case. Only a cell whose text changed is counted.
  const bool HiddenRows = FindParams & FindBit(fnIncludeHiddenRows);
  int32_t Count = 0;
  TPoint At = Find(TPoint{-1, -1}, OrigStr, FindParams);
  while (At.X >= 0) {
    // Maps the column just as MatchCell does, so that the cell read and written is the one that
    // matched.
    const int32_t RCol = (FindParams & FindBit(fnIncludeHiddenColumns)) ? At.X : G.RemapCol(At.X);
    // Without hidden rows the match was made on formatted text, but the change is made to what
    // GetCellEx gives. A cell can therefore match and have nothing to replace; it is then neither
    // written nor counted.
    const String Old = HiddenRows ? G.GetCellsEx(RCol, At.Y) : G.GetCellEx(RCol, At.Y);
    String New = Old;
    // An empty OrigStr finds the empty cells; they are left as they are, where QString's replace
    // would insert NewStr into them.
    if (!OrigStr.isEmpty())
      New.replace(OrigStr, NewStr, Qt::CaseInsensitive);
    if (New != Old) {
      if (HiddenRows)
        G.SetCellsEx(RCol, At.Y, New);
      else
        G.SetCellEx(RCol, At.Y, New);
      if (G.FShowModified->Enabled())
        G.SetRowModified(At.Y, true);
      ++Count;
    }
    // Goes on after the changed cell, so replacing "a" by "aa" does not meet its own result again.
    At = Find(At, OrigStr, FindParams);
  }
  return Count;
}

// ---------------------------------------------------------------- several conditions

bool TGridFinding::MatchesMulti(int32_t ARow)
{
  // Stops at the first condition that fails; with no conditions at all every row matches.
  for (size_t I = 0; I < FConditions.size(); ++I) {
    const int32_t C = FColumns[I];
    const String Text = FIgnoreHTMLMulti ? G.GetStrippedCell(C, ARow) : G.GetCellEx(C, ARow);
    if (!MatchStr(FConditions[I], Text, FCase[I]))
      return false;
  }
  return true;
}

int32_t TGridFinding::FindMulti(const std::vector<String>& Conditions, const std::vector<int32_t>& Columns,
                                const std::vector<TMultiSearchType>& SearchTypes,
                                const std::vector<bool>& CaseSensitive, bool IgnoreHTML, bool AutoGoto)
{
  // Checked before any field changes, so after this error FindMultiNext still has the previous
  // search to work with.
  if (Columns.size() != Conditions.size() || SearchTypes.size() != Conditions.size() ||
      CaseSensitive.size() != Conditions.size())
    throw Exception(QStringLiteral("Array size of parameters not matching"));
  auto BuildCondition = [](TMultiSearchType T, const String& Text) {
    // Quotes keep a text with blanks together, and the signs go outside them: stContains with New
    // York gives *"New York"*, stNotEqual with red gives !red.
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
  // Row -1 stands for "no hit yet": if no row matches, FindMultiNext begins at the first row below
  // the fixed ones.
  FSearchCell = TPoint{0, -1};
  for (int32_t R = G.TBaseGrid::FixedRows(); R < G.RowCount() - G.FFixedFooters; ++R)
    if (MatchesMulti(R)) {
      FSearchCell = TPoint{0, R};
      if (AutoGoto)
        G.SetRow(R);
      return R;
    }
  return -1;
}

int32_t TGridFinding::FindMultiNext()
{
  // The place is shared with the other finds, so one of them run in between moves where this goes
  // on. A miss leaves it unchanged, so calling again returns -1 again instead of starting over.
  for (int32_t R = std::max(FSearchCell.Y + 1, G.TBaseGrid::FixedRows()); R < G.RowCount() - G.FFixedFooters; ++R)
    if (MatchesMulti(R)) {
      FSearchCell = TPoint{0, R};
      return R;
    }
  return -1;
}

// ---------------------------------------------------------------- type-ahead

int32_t TGridFinding::Search(const String& S)
{
  if (G.RowCount() < 2)
    return -1;
  // The first column that is not fixed is searched unless sorting is shown; then it is the sort
  // column, or the first of the sort indexes when those are shown and there are some.
  int32_t Column = G.TBaseGrid::FixedCols();
  TSortSettings* Sort = G.SortSettings();
  if (Sort->Show() && !Sort->IndexShow())
    Column = Sort->Column();
  else if (Sort->Show() && Sort->IndexShow() && G.SortIndexes()->Count() > 0)
    Column = G.SortIndexes()->SortColumns(0);
  // The column may be a hidden one, so the bound counts hidden columns as well.
  if (Column < 0 || Column >= G.ColCount() + G.FNumHidden)
    return -1;
  // S has to come in upper case: only the cell's side is converted, so "AB" finds "abacus" and
  // "ab" finds nothing. An empty S matches the first row tried.
  for (int32_t R = G.TBaseGrid::FixedRows(); R < G.RowCount(); ++R)
    if (AnsiUpperCase(G.GetStrippedCell(Column, R).left(S.size())) == S)
      return R;
  return -1;
}
