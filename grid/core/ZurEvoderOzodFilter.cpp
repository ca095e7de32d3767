// Row filtering: a row tested against the conditions of Filter
// (MatchFilter), the failing rows hidden as one level of the row store or
// suppressed (ApplyFilter), the filter switched on and off
// (SetFilterActive), levels taken back (RemoveLastFilter,
// RemoveAllFilters), and narrowing the rows down as a text is typed
// (NarrowDown).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/Filter.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"
#include "rtl/Strings.h"

#include <QScopeGuard>
#include <QStringList>

#include <cmath>

namespace {

// Matching one condition's text; any error of the expression fails it,
// except an expression that no text can pass: that error stops the filter
// before it hides a row.
bool FilterMatchCondition(const TFilterData* F, const String& T, const String& C)
{
  if (C.isEmpty())
    return true;
  try {
    if (F->Method() == fmExpression)
      return MatchStrEx(C, T, F->CaseSensitive());
    if (!C.contains(u'|'))
      return C == QLatin1String("\"\"") ? T.isEmpty() : T == C;
    for (const String& Part : C.split(u'|'))
      if (T == Part)
        return true;
    return false;
  } catch (const EFilterExpressionError&) {
    throw;
  } catch (const Exception&) {
    return false;
  }
}

} // namespace

bool TZurEvoderOzod::MatchFilter(int32_t ARow)
{
  bool Result = true;
  for (int32_t I = 0; I < FFilter->Count(); ++I) {
    const TFilterData* F = FFilter->Items(I);
    if (!F->Enabled())
      continue;
    const int32_t C = F->Column();
    String T;
    String Separator;
    // The column's format may change them for a cell without text.
    String Prefix = F->Prefix(), Suffix = F->Suffix();
    switch (F->Data()) {
    case fcNormal:
      T = GetGridCell(C, ARow);
      break;
    case fcStripHTML:
      T = GetStrippedCell(C, ARow);
      break;
    case fcCalculated:
      T = CalcCell(C, ARow);
      break;
    case fcRow: {
      const bool AnyIgnored = FIgnoreColumns && FIgnoreColumns->Count() > 0;
      Separator = AnyIgnored ? QStringLiteral(",") : QStringLiteral("\n");
      for (int32_t K = 0; K < ColCount() + FNumHidden; ++K) {
        if (!AnyIgnored)
          T += GetGridCell(K, ARow) + QStringLiteral("\r\n");
        else if (!FIgnoreColumns->HasValue(K))
          T += QStringLiteral(",") + GetGridCell(K, ARow);
      }
      break;
    }
    case fcVirtual:
    default:
      T = GetCellEx(C, ARow);
      if (T.contains(QStringLiteral("</")))
        T = HTMLStrip(T);
      if (T.isEmpty()) {
        // A cell that shows only an image is matched by its image index.
        TSortStyle Style = ssAutomatic;
        GetColFormat(C, Style, Prefix, Suffix);
        if (Style == ssImages) {
          int32_t Idx = -1;
          if (!GetImageIdx(C, ARow, Idx))
            Idx = -1;
          T = QString::number(Idx);
        }
      }
      break;
    }
    String Cond = F->Condition();
    if (F->RemoveAccented()) {
      T = RemoveAccentedStr(Trim(T));
      Cond = RemoveAccentedStr(Cond);
    } else
      T = Trim(T);
    if (T.contains(QStringLiteral("|\\")))
      T = DecodeWideStr(T);

    bool Match = false;
    if (F->Data() == fcRow) {
      const String UT = UpperCase(T), UC = UpperCase(Cond);
      if (!UC.isEmpty())
        Match = FNarrowDownFromStart ? UT.startsWith(UC) || UT.contains(Separator + UC) : UT.contains(UC);
    } else {
      if (!Prefix.isEmpty() && T.startsWith(Prefix))
        T.remove(0, Prefix.size());
      if (!Suffix.isEmpty() && T.indexOf(Suffix) == T.size() - Suffix.size())
        T.chop(Suffix.size());
      Match = FilterMatchCondition(F, T, Cond);
    }
    switch (F->Operation()) {
    case foSHORT:
      Result = Match;
      break;
    case foNONE:
      Result = Match;
      break;
    case foAND:
      Result = Result && Match;
      break;
    case foXOR:
      Result = Result != Match;
      break;
    case foOR:
      Result = Result || Match;
      break;
    }
    if (F->Operation() == foSHORT && !Match)
      break;
  }
  if (OnCustomFilter)
    OnCustomFilter(this, ARow, Result);
  return Result;
}

void TZurEvoderOzod::FilterRow(int32_t ARow)
{
  if (ARow < 0 || ARow >= RowCount() || MatchFilter(ARow))
    return;
  if (FFilterType == ftSuppress)
    SuppressRow(ARow);
  else
    HideRow(ARow);
}

void TZurEvoderOzod::ApplyFilter()
{
  FFilterFixedRows = FFixedRowsMin;
  const int32_t N = RowCount() - FFixedFooters - FFilterFixedRows;
  if (N <= 0)
    return;
  auto Progress = [this, N](int32_t Tested) {
    if (OnFilterProgress)
      OnFilterProgress(this, static_cast<int16_t>(RoundInt32(100.0 * Tested / N)));
  };
  TIntList Failing(-1, -1);
  int32_t Tested = 0;
  for (int32_t R = TBaseGrid::FixedRows(); R < RowCount() - FFixedFooters; ++R) {
    if (FFilterNormalCellsOnly && (IsNode(R) || IsSummary(R)))
      continue;
    if (!MatchFilter(R))
      Failing.Add(R);
    Progress(++Tested);
  }
  if (FFilterType == ftSuppress) {
    for (int32_t I = 0; I < Failing.Count(); ++I)
      SuppressRow(Failing.GetInteger(I));
  } else if (Failing.Count() > 0) {
    HideRowList(&Failing);
  } else {
    // Every filtering is one level, also one that hid nothing: taking the
    // last level back must take back this filtering, not the one before.
    ++FFilterLevel;
  }
  Progress(Tested);
}

void TZurEvoderOzod::RestoreFilteredRows()
{
  if (FFilterType == ftSuppress)
    UnSuppressAllRows();
  else if (FFilterLevel > 0) {
    UnHideRowList();
    LowerFilterLevel();
  }
  // A filter that left no normal row took fixed rows with it.
  if (FFilterFixedRows > 0 && FFilterFixedRows < RowCount())
    SetFixedRows(FFilterFixedRows);
  if (FSelHidden)
    UnHideSelection();
}

void TZurEvoderOzod::SetFilterActive(bool Value)
{
  if (ComponentState() & csLoading)
    return;
  const auto Switch = [this, Value] {
    if (Value == FFilterActive)
      return;
    FFilterActive = Value;
    if (Value) {
      if (Col() >= ColCount() || Row() >= RowCount())
        FocusCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
      BeginUpdate();
      const auto End = qScopeGuard([this] { EndUpdate(); });
      // A filter that raises has hidden nothing: it is not active either.
      auto Inactive = qScopeGuard([this] { FFilterActive = false; });
      ApplyFilter();
      Inactive.dismiss();
      FSelHidden = false;
    } else {
      RestoreFilteredRows();
    }
    if (TBaseGrid::FixedRows() < RowCount())
      SetTopRow(TBaseGrid::FixedRows());
  };
  // The footer follows the rows shown, also when the switch stays as it
  // was or the filter fails half way.
  try {
    Switch();
  } catch (...) {
    CalcFooter(-1);
    throw;
  }
  CalcFooter(-1);
}

bool TZurEvoderOzod::RemoveLastFilter()
{
  if (FFilterLevel >= 1) {
    RestoreFilteredRows();
    CalcFooter(-1);
    if (FFilter->Count() > 0)
      FFilter->Delete(FFilter->Count() - 1);
  }
  FIsNarrowDown = false;
  return FFilterLevel > 1;
}

void TZurEvoderOzod::RemoveAllFilters()
{
  if (FFilterLevel != 0) {
    // Each call takes one level back; the bound guards against a level
    // that does not come back.
    for (int32_t Guard = FFilterLevel + 1; FFilterLevel != 0 && Guard > 0; --Guard)
      RemoveLastFilter();
  } else
    FFilter->Clear();
  FIsNarrowDown = false;
}

void TZurEvoderOzod::AddNarrowDownCondition(const String& ACondition, TNarrowDownOptions AOptions, int32_t AColumn)
{
  FFilter->Clear();
  TFilterData* F = FFilter->Add();
  if (AColumn == -1) {
    F->SetData(fcRow);
    F->SetCondition(ACondition);
  } else {
    // A blank would end the pattern: the text is quoted.
    const String Text =
        ACondition.contains(u' ') ? QStringLiteral("\"") + ACondition + QStringLiteral("\"") : ACondition;
    F->SetData(fcNormal);
    F->SetCondition(FNarrowDownFromStart ? QStringLiteral("=") + Text + QStringLiteral("*")
                                         : QStringLiteral("*") + Text + QStringLiteral("*"));
  }
  F->SetRemoveAccented(AOptions & (1u << ndRemoveAccented));
  F->SetCaseSensitive(AOptions & (1u << ndCaseSensitive));
  F->SetColumn(static_cast<int16_t>(AColumn));
  ApplyFilter();
}

void TZurEvoderOzod::NarrowDown(const String& ACondition, TNarrowDownOptions AOptions, int32_t AColumn)
{
  FIsNarrowDown = !ACondition.isEmpty();
  if (TBaseGrid::FixedRows() > 0)
    SetFixedRowAlways(true);
  const auto Remember = qScopeGuard([this, &ACondition] {
    FLastFilter = ACondition;
    if (ACondition.isEmpty())
      FGridItems->Clear();
  });
  // Suppressed rows come back except those of closed nodes, which stay
  // closed.
  if (ACondition.isEmpty()) {
    if (FFilterType == ftSuppress)
      UnSuppressAllOpenRows();
    else
      RemoveLastFilter();
  } else if (!FLastFilter.isEmpty() && ACondition.size() == FLastFilter.size() + 1 &&
             ACondition.startsWith(FLastFilter)) {
    AddNarrowDownCondition(ACondition, AOptions, AColumn);
    return;
  } else if (ACondition.size() + 1 == FLastFilter.size() && FLastFilter.startsWith(ACondition) &&
             FFilterType == ftHide) {
    RemoveLastFilter();
    return;
  }
  // A new text filters all rows again: suppressed rows have no levels to
  // take back, so they all come back first.
  if (FFilterType == ftSuppress)
    UnSuppressAllOpenRows();
  RemoveAllFilters();
  if (!ACondition.isEmpty())
    AddNarrowDownCondition(ACondition, AOptions, AColumn);
}

void TZurEvoderOzod::NarrowDown(const String& ACondition, bool DoRemoveAccented, int32_t AColumn)
{
  NarrowDown(ACondition, DoRemoveAccented ? TNarrowDownOptions(1u << ndRemoveAccented) : TNarrowDownOptions(0),
             AColumn);
}

void TZurEvoderOzod::NarrowDown(const String& ACondition, int32_t AColumn) { NarrowDown(ACondition, false, AColumn); }
