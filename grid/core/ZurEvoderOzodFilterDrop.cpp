// The filter drop-downs' choices turned into conditions (FilterSelect for
// the one-choice list, FilterCheck for the check list), and the filter
// kept in an INI file.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/rurutil.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "platform/ListBox.h"
#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

namespace {

// The empty marker: a condition matching only empty text.
const String FilterDropEmptyMarker = QStringLiteral("\"\"");

// An entry is either plain text or a shown name and a filter value parted by a tab. The name is
// what stands before the first tab; without a tab the whole entry serves as both. The entry New
// York, tab, "New York" gives the name New York and the value with its quotes.
String FilterDropNameOf(const String& Entry)
{
  const qsizetype Tab = Entry.indexOf(u'\t');
  return Tab < 0 ? Entry : Entry.left(Tab);
}

String FilterDropValueOf(const String& Entry)
{
  const qsizetype Tab = Entry.indexOf(u'\t');
  return Tab < 0 ? Entry : Entry.mid(Tab + 1);
}

String FilterDropQuoted(const String& S) { return u'"' + S + u'"'; }

} // namespace

// FFilterColumn is -1 once FilterSelect has finished, and the column count may have shrunk since
// the list was opened, so both ends are tested.
bool TZurEvoderOzod::FilterDropColumnValid() const { return FFilterColumn >= 0 && FFilterColumn < AllColCount(); }

// In a check box column the list offers the drop-down's checked and unchecked texts, while the
// cells are compared with the column's own true and false texts. This translates the first into
// the second; other entries, and entries of other columns, come back unchanged.
String TZurEvoderOzod::FilterDropCheckText(int32_t ACol, const String& Entry)
{
  if (!IsDataCheckCol(ACol))
    return Entry;
  if (Entry == FFilterDropDown->TextChecked())
    return GetColumnCheckTrue(ACol);
  if (Entry == FFilterDropDown->TextUnChecked())
    return GetColumnCheckFalse(ACol);
  return Entry;
}

// Turns one chosen entry into the column's condition: the entry is looked up by index in a fresh
// FFilterList, its value part is taken and quoted where needed, and the result replaces or removes
// the column's filter. An index outside the list ends the call with the filter unchanged.
void TZurEvoderOzod::FilterSelect(TObject* Sender, int32_t ItemIndex)
{
  if (CanFocus())
    SetFocus();
  const int32_t Column = FFilterColumn;
  // The column is forgotten on every way out, early returns included. The work below therefore
  // uses the local copy, and a later FilterCheck finds no valid column until a drop-down is opened
  // again.
  const auto Forget = qScopeGuard([this] { FFilterColumn = -1; });
  const auto* List = dynamic_cast<const TCustomListBox*>(Sender);
  if (Column < 0 || Column >= AllColCount() || ItemIndex < 0 || (List && ItemIndex >= List->Count()))
    return;
  // The list box holds only shown names, so the values are fetched again from FFilterList. This
  // must run before the filter is switched off below: with the old filter still in force it
  // collects the same rows as when the box was filled, and ItemIndex still points at the chosen
  // entry.
  GetFilter(Column, false, false);
  if (ItemIndex >= FFilterList->Count())
    return;
  String E = FFilterList->Strings(ItemIndex);
  const String Name = FilterDropNameOf(E);
  E = FilterDropCheckText(Column, E);
  if (AutoFilterUpdate())
    SetFilterActive(false);
  E = FilterDropValueOf(E);
  // Choosing the clear entry leaves an empty condition, which further down removes the column's
  // filter instead of setting one.
  if (E == FilterDropDownClear())
    E.clear();
  // The empty marker is a condition of its own, not a quoted nothing.
  if (E != FilterDropEmptyMarker)
    E = GetUnquotedStr(E);
  if (OnFilterSelect)
    OnFilterSelect(this, Column, ItemIndex, Name, E);
  // In expression mode, text with a space or an ampersand is quoted so that it is matched as one
  // literal. Text holding a comparison sign is taken as an expression and left alone, as is text
  // that already starts with a quote: New York becomes "New York", while >5 & <9 stays as it is.
  if (FFilterDropDown->Method() == fmExpression && !E.contains(u'<') && !E.contains(u'>') && !E.contains(u'=') &&
      !E.contains(u'!') && (E.contains(u'&') || E.contains(u' ')) && !E.startsWith(u'"'))
    E = FilterDropQuoted(E);
  // Unless several columns may be filtered together, a new choice drops the conditions of all the
  // other columns too.
  if (!FilterDropDownMultiCol())
    FFilter->Clear();
  if (!E.isEmpty()) {
    TFilterData* F = FFilter->GetColFilter(Column);
    F->SetFriendlyName(Name);
    F->SetCondition(E);
  } else {
    FFilter->RemoveColumnFilter(Column);
  }
  // Without automatic updating the condition is only stored, and applying it is left to the
  // caller. With it, the filter switched off above is switched on again over the changed
  // conditions.
  if (AutoFilterUpdate()) {
    DoBeforeFilter();
    SetFixedRowAlways(true);
    SetFilterActive(true);
    // The filtered grid may have fewer rows than before, so the current row goes to the first
    // normal row, provided there is one.
    if (RowCount() > FixedRows())
      SetRow(FixedRows());
    DoFilterDone();
  }
}

// Rebuilds the column's whole condition from all ticked items at each click, rather than adding or
// removing the clicked one. FFilterColumn is kept, unlike in FilterSelect, so further clicks in
// the open list work on the same column.
void TZurEvoderOzod::FilterCheck(TObject* Sender, int32_t ItemIndex)
{
  auto* List = dynamic_cast<TCheckListBox*>(Sender);
  if (!List || ItemIndex < 0 || ItemIndex >= List->Count() || !FilterDropColumnValid())
    return;
  const int32_t Column = FFilterColumn;
  if (OnFilterCheckMouseDown)
    OnFilterCheckMouseDown(this, Column, ItemIndex, List->Checked(ItemIndex), List);
  GetFilter(Column, false, false);
  if (AutoFilterUpdate())
    SetFilterActive(false);
  if (FilterDropDownMultiCol()) {
    // Counting down keeps the indexes of the items still to be visited right while items are
    // deleted.
    for (int32_t I = FFilter->Count() - 1; I >= 0; --I)
      if (FFilter->Items(I)->Column() == Column)
        FFilter->Delete(I);
  } else {
    FFilter->Clear();
  }

  const String AllEntry = FilterDropDownCheckUnCheckAll();
  const bool HasAllEntry = FilterDropDownAuto() && !AllEntry.isEmpty();
  // With one value unticked, "all" is no longer true, so the check-all entry at index 0 loses its
  // tick as well.
  if (HasAllEntry && ItemIndex > 0 && !List->Checked(ItemIndex))
    List->SetChecked(0, false);
  // The check-all entry works in a list the application fills too.
  if (!AllEntry.isEmpty() && List->ItemIndex() == 0 && List->Items()->Strings(ItemIndex) == AllEntry)
    for (int32_t I = 1; I < List->Count(); ++I)
      List->SetChecked(I, List->Checked(0));
  // Every value ticked filters nothing: the column keeps no condition.
  bool All = false;
  if (FilterDropDownAuto()) {
    All = true;
    // The check-all entry is not a value and is left out of the test. For a list the application
    // fills, All stays false and the ticked items are always written out as conditions.
    for (int32_t I = HasAllEntry ? 1 : 0; I < List->Count(); ++I)
      All = All && List->Checked(I);
  }
  if (OnFilterCheckClick)
    OnFilterCheckClick(this, Column, ItemIndex, List->Checked(ItemIndex), List);

  // The two strings grow side by side, parts joined by a bar. With a and New York ticked in
  // expression mode, Condition becomes a|"New York" and Names becomes a|New York.
  String Condition, Names;
  if (!All) {
    bool First = true;
    for (int32_t I = 0; I < List->Count(); ++I) {
      if (!List->Checked(I))
        continue;
      // An incremental filter offers only the rows still shown, so FFilterList may by now be
      // shorter than the open box; the texts then come from the box itself. Otherwise they come
      // from FFilterList, and an index past its end is skipped.
      if (!FilterIncremental() && I >= FFilterList->Count())
        continue;
      String E = FilterIncremental() ? List->Items()->Strings(I) : FFilterList->Strings(I);
      E = FilterDropCheckText(Column, E);
      const String Name = FilterDropNameOf(E);
      // Empty text would add no condition at all, so it is replaced by the marker. An entry with a
      // tab brings its value ready quoted; only plain text still needs quotes, and only where an
      // expression would read its characters as operators.
      if (E.isEmpty() || E == QLatin1String(" "))
        E = FilterDropEmptyMarker;
      else if (E.contains(u'\t'))
        E = FilterDropValueOf(E);
      else if (FFilterDropDown->Method() == fmExpression &&
               (E.contains(u'&') || E.contains(u'(') || E.contains(u')') || E.contains(u' ')))
        E = FilterDropQuoted(E);
      if (E == FilterDropDownClear() || E == AllEntry)
        E.clear();
      if (OnFilterCheck)
        OnFilterCheck(this, Column, I, Name, E, List);
      // Every ticked item takes its place in the names, which the list
      // reads back to tick its items when it opens again.
      Condition = First ? E : Condition + u'|' + E;
      Names = First ? Name : Names + u'|' + Name;
      First = false;
    }
  }
  if (!Condition.isEmpty()) {
    TFilterData* F = FFilter->Add();
    F->SetFriendlyName(Names);
    F->SetCondition(Condition);
    F->SetColumn(int16_t(Column));
    F->SetCaseSensitive(FFilterDropDown->CaseSensitive());
    // Text containing a closing HTML tag is matched literally even when the drop-down is set to
    // expressions.
    F->SetMethod(Condition.contains(QLatin1String("</")) || FFilterDropDown->Method() == fmLiteral ? fmLiteral
                                                                                                   : fmExpression);
    // The count already includes the item just added. A lone condition has nothing before it to be
    // joined to; a later one narrows the others with AND.
    F->SetOperation(FFilter->Count() == 1 ? foNONE : foAND);
  }
  if (FFilter->Count() > 0)
    DoBeforeFilter();
  SetFilterActive(FFilter->Count() > 0);
  DoFilterDone();
  List->Invalidate();
}

void TZurEvoderOzod::FilterClose(TObject* /*Sender*/)
{
  if (CanFocus())
    SetFocus();
}

// Only a fixed row can carry the drop-down, so a value outside 0 to FixedRows() - 1 is ignored.
void TZurEvoderOzod::SetFilterDropDownRow(int32_t Value)
{
  if (Value < 0 || Value >= FixedRows() || Value == FFilterDropDownRow)
    return;
  FFilterDropDownRow = Value;
  Invalidate();
}

void TZurEvoderOzod::SetFilterDropDownAuto(bool Value)
{
  if (Value == FFilterDropDownAuto)
    return;
  FFilterDropDownAuto = Value;
  if (Value)
    SetFixedRowAlways(true);
  else
    FFilterList->Clear();
  Invalidate();
}

// Writes the number of conditions to FILTER/COUNT and each condition to its own section, ITEM0,
// ITEM1 and so on. Sections already in the file are not erased here, but LoadFilter reads no
// further than COUNT.
void TZurEvoderOzod::SaveFilter(const String& FileName)
{
  try {
    TIniFile Ini(FileName);
    Ini.WriteInteger(QStringLiteral("FILTER"), QStringLiteral("COUNT"), FFilter->Count());
    for (int32_t I = 0; I < FFilter->Count(); ++I) {
      const TFilterData* F = FFilter->Items(I);
      const String Section = QStringLiteral("ITEM") + IntToStr(I);
      Ini.WriteString(Section, QStringLiteral("CONDITION"), F->Condition());
      Ini.WriteInteger(Section, QStringLiteral("COLUMN"), F->Column());
      Ini.WriteInteger(Section, QStringLiteral("OPERATION"), F->Operation());
      Ini.WriteInteger(Section, QStringLiteral("METHOD"), F->Method());
      Ini.WriteBool(Section, QStringLiteral("CASE"), F->CaseSensitive());
      Ini.WriteBool(Section, QStringLiteral("ENABLED"), F->Enabled());
      Ini.WriteBool(Section, QStringLiteral("REMOVEACCENTED"), F->RemoveAccented());
      Ini.WriteString(Section, QStringLiteral("PREFIX"), F->Prefix());
      Ini.WriteString(Section, QStringLiteral("SUFFIX"), F->Suffix());
      Ini.WriteString(Section, QStringLiteral("FRIENDLYNAME"), F->FriendlyName());
    }
  } catch (const Exception&) {
    // A file that cannot be written leaves nothing to report to the caller.
  }
}

// Replaces the conditions with those in the file but does not switch the filter on. The section
// and key names must match those in SaveFilter.
void TZurEvoderOzod::LoadFilter(const String& FileName)
{
  try {
    TMemIniFile Ini(FileName);
    // A missing or non-positive COUNT leaves the present filter untouched.
    const int32_t Count = Ini.ReadInteger(QStringLiteral("FILTER"), QStringLiteral("COUNT"), -1);
    if (Count <= 0)
      return;
    // COUNT is only what the file claims: the conditions are the ITEM
    // sections it really holds, in order, up to that count.
    std::vector<String> Sections;
    // The first gap ends the search: with COUNT 4 and sections ITEM0, ITEM1 and ITEM3, two
    // conditions are loaded.
    for (int32_t I = 0; I < Count; ++I) {
      const String Section = QStringLiteral("ITEM") + IntToStr(I);
      if (!Ini.SectionExists(Section))
        break;
      Sections.push_back(Section);
    }
    if (Sections.empty())
      return;
    // Cleared only now that at least one section is known to exist.
    FFilter->Clear();
    for (const String& Section : Sections) {
      TFilterData* F = FFilter->Add();
      F->SetCondition(Ini.ReadString(Section, QStringLiteral("CONDITION"), String()));
      F->SetColumn(int16_t(Ini.ReadInteger(Section, QStringLiteral("COLUMN"), 0)));
      const int32_t Op = Ini.ReadInteger(Section, QStringLiteral("OPERATION"), 0);
      // A number outside the enumeration is not cast but replaced by foSHORT. The method below is
      // treated alike: whatever is not fmLiteral becomes fmExpression.
      F->SetOperation(Op >= foSHORT && Op <= foOR ? TFilterOperation(Op) : foSHORT);
      F->SetMethod(Ini.ReadInteger(Section, QStringLiteral("METHOD"), 0) == fmLiteral ? fmLiteral : fmExpression);
      F->SetCaseSensitive(Ini.ReadBool(Section, QStringLiteral("CASE"), false));
      F->SetEnabled(Ini.ReadBool(Section, QStringLiteral("ENABLED"), true));
      F->SetRemoveAccented(Ini.ReadBool(Section, QStringLiteral("REMOVEACCENTED"), false));
      F->SetPrefix(Ini.ReadString(Section, QStringLiteral("PREFIX"), String()));
      F->SetSuffix(Ini.ReadString(Section, QStringLiteral("SUFFIX"), String()));
      F->SetFriendlyName(Ini.ReadString(Section, QStringLiteral("FRIENDLYNAME"), String()));
    }
  } catch (const Exception&) {
    // An unreadable file leaves the filter as it was.
  }
}
