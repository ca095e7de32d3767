// The column filter value list: the distinct values a column's filter
// drop-down offers.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/rurutil.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridItem.h"
#include "platform/Collection.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/TextSet.h"

// Compares as numbers when both texts are numbers, so 9 comes before 10; any other pair is left to
// StrCmpLogical. It returns 1, -1 or 0, as CustomSort expects.
int TZurEvoderOzod::StringListCompareLogical(TStringList* List, int32_t Index1, int32_t Index2)
{
  const String A = List->Strings(Index1), B = List->Strings(Index2);
  double X = 0, Y = 0;
  if (TryStrToFloat(A, X) && TryStrToFloat(B, Y))
    return X > Y ? 1 : X < Y ? -1 : 0;
  return StrCmpLogical(A, B);
}

// Refills FFilterList for one column and returns whether it has entries. FirstOnly stops at the
// first value, for a caller who only needs to know that there is one; AllRows adds the values of
// filtered-out rows in any case. While updates are blocked, the old list is kept and the answer is
// true.
bool TZurEvoderOzod::GetFilter(int32_t ACol, bool FirstOnly, bool AllRows)
{
  if (FBlockFilterUpdate)
    return true;
  TStringList* L = FFilterList.get();
  L->Clear();
  L->SetCaseSensitive(FFilterDropDown->CaseSensitive());
  // Sorting stays off while filling, because the clear and check-all entries are inserted at a
  // fixed place, which a sorted list does not allow.
  L->SetSorted(false);

  if (FilterDropDownAuto() && (ACol >= FixedCols() || FilterDropDownColumns() == fdAll)) {
    const bool CheckColumn = IsDataCheckCol(ACol);
    const String Checked = FFilterDropDown->TextChecked(), UnChecked = FFilterDropDown->TextUnChecked();
    // When both texts are set, they are the only possible entries and no row has to be read.
    if (CheckColumn && !Checked.isEmpty() && !UnChecked.isEmpty()) {
      L->Add(Checked);
      L->Add(UnChecked);
    } else {
      // An empty value filters for the empty text; a value with a space
      // filters for itself as a quoted literal, not as two words.
      auto Encode = [this](const String& V) {
        // The name before the tab is empty and the value after it is the empty marker.
        if (V.isEmpty())
          return QStringLiteral("\t\"\"");
        // Quotes inside the value are doubled so that they do not end the literal: say "hi" now
        // gets the value "say ""hi"" now".
        if (V.contains(u' ') && FFilterDropDown->Method() == fmExpression)
          return V + u'\t' + u'"' + String(V).replace(u'"', QStringLiteral("\"\"")) + u'"';
        return V;
      };
      // The list's own comparison decides what is the same value; looking
      // each value up in the list instead would cost the square of the rows.
      TTextSet Listed([L](const String& A, const String& B) { return L->CompareStrings(A, B); });
      auto Add = [L, &Listed](const String& V) {
        if (Listed.Insert(V))
          L->Add(V);
      };
      for (int32_t R = FixedRows(); R <= RowCount() - FixedFooters() - 1; ++R) {
        if (FirstOnly && L->Count() > 0)
          break;
        if (IsNode(R))
          continue;
        String V = GetCellEx(ACol, R);
        if (FFilterDropDown->IgnoreHTML())
          V = HTMLStrip(V);
        Add(Encode(Trim(V)));
      }
      bool FilteredOut = false;
      for (int32_t I = 0; I < FGridItems->Count() && !FilteredOut; ++I)
        FilteredOut = GridItemAt(FGridItems.get(), I)->Filtered();
      // With filters on several columns, any filtered-out row counts as a filter here, even if
      // another column's condition removed it.
      const bool HasFilter = FFilter->HasFilter(ACol) || (FilterDropDownMultiCol() && FilteredOut);
      // Filtered-out rows are no longer among the grid's rows and are read from FGridItems.
      // Without them, a filtered column would offer only the values it already lets through. An
      // incremental filter wants just that, so it leaves them out.
      if (AllRows || (!FilterIncremental() && !CheckColumn && (!FilterDropDownMultiCol() || HasFilter))) {
        for (int32_t I = 0; I < FGridItems->Count(); ++I) {
          if (FirstOnly && L->Count() > 0)
            break;
          const TGridItem* Item = GridItemAt(FGridItems.get(), I);
          if (!Item->Filtered())
            continue;
          TStringList* Items = Item->Items();
          // A row may hold fewer cells than the grid has columns; a missing cell counts as empty
          // text.
          String V = ACol < Items->Count() ? Trim(Items->Strings(ACol)) : String();
          if (OnGetDisplText)
            OnGetDisplText(this, ACol, Item->Idx(), V);
          V = Encode(V);
          if (CheckColumn && (V == CheckTrue() || V == CheckFalse()))
            continue;
          Add(V);
        }
      }
    }
    if (!FilterDropDownCheck() && !FilterDropDownClear().isEmpty())
      L->Insert(0, FilterDropDownClear());
    if (FilterDropDownCheck() && !FilterDropDownCheckUnCheckAll().isEmpty())
      L->Insert(0, FilterDropDownCheckUnCheckAll());
  }
  if (FFilterDropDown->Sorted())
    L->CustomSort([](TStringList& List, int32_t I1, int32_t I2) { return StringListCompareLogical(&List, I1, I2); });
  // The handler comes last and receives the finished list. It is also called when the automatic
  // list is off, and then starts from an empty one, which is how an application can supply its own
  // entries.
  if (OnGetColumnFilter)
    OnGetColumnFilter(this, ACol, L);
  // The clear or check-all entry counts too, so true does not prove that the column has a value.
  return L->Count() > 0;
}
