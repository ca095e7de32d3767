// Typed cell access (integers, floats, dates, times), text and objects by
// real row (hidden rows read from and written to the row store), the
// modified and enabled rows, and the selection: the rectangle and the
// disjunct row, column and cell selections.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridItem.h"
#include "grid/core/GridPrinting.h"
#include "platform/Bitmap.h"
#include "platform/Collection.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const char* const NoInteger = "Cell does not contain integer value";
const char* const NoFloat = "Cell does not contain a float value";

// An empty text and a lone minus sign count as nought.
String ZeroIfBlank(const String& S) { return S.isEmpty() || S == u"-" ? QStringLiteral("0") : S; }

// FloatsToo decides what happens to a text holding a decimal or thousand separator. When true it
// is read as a float and rounded, so with a point as decimal separator "2.5" gives 2 and "3.5"
// gives 4. When false it goes to the integer parse like other texts. Blank texts give 0 in both
// modes, and an unreadable text throws.
int32_t IntOf(const String& Text, bool FloatsToo)
{
  const String S = ZeroIfBlank(Trim(Text));
  const bool Decimal = S.contains(FormatSettings.DecimalSeparator) || S.contains(FormatSettings.ThousandSeparator);
  if (FloatsToo && Decimal) {
    // Halves go to the even neighbour.
    double V = 0;
    if (TryStrToFloat(S, V)) {
      const double R = RoundFloat(V);
      // The range is tested while the value is still a double, because casting a double outside
      // int32_t is undefined behaviour. NaN fails both comparisons and so reaches the throw too.
      if (R >= std::numeric_limits<int32_t>::min() && R <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(R);
    }
    throw ERurGridError(QString::fromLatin1(NoInteger));
  }
  int32_t V = 0;
  if (!TryStrToInt(S, V))
    throw ERurGridError(QString::fromLatin1(NoInteger));
  return V;
}

// A displayed number made plain first: separators, currency marks, units
// and brackets go.
double FloatOf(const String& Text)
{
  // A text without any number in it is no nought: only an empty text and
  // a lone minus sign are.
  const String Plain = RemoveSeps(Text);
  // ZeroIfBlank turns an empty text and "-" into "0", so the startsWith test lets just those
  // through once nothing is left of the text. A text such as "abc" that RemoveSeps empties throws
  // instead of passing as 0.
  if (Plain.isEmpty() && !ZeroIfBlank(Trim(Text)).startsWith(u'0'))
    throw ERurGridError(QString::fromLatin1(NoFloat));
  String S = ZeroIfBlank(Plain);
  // The plain text carries a point, while the parse below goes by the local settings: with a comma
  // as DecimalSeparator, "12.5" becomes "12,5".
  S.replace(u'.', FormatSettings.DecimalSeparator);
  double V = 0;
  if (!TryStrToFloat(S, V))
    throw ERurGridError(QString::fromLatin1(NoFloat));
  return V;
}

// The column where the initial column ACol stands now, after moves and a
// grouping; the index itself when there is none.
int32_t OriginalColumn(const TZurEvoderOzod& G, int32_t ACol)
{
  const int32_t P = G.ColumnPosition(ACol);
  return P < 0 ? ACol : P;
}

TGridItem* StoredRow(TCollection* Store, int32_t I) { return static_cast<TGridItem*>(Store->Items(I)); }

// The stored texts of a hidden row, at least ACol + 1 of them.
void Pad(TStringList* Items, int32_t ACol)
{
  // The list only grows here. With ACol 4 and two texts present, three empty ones are added, and
  // index 4 becomes valid.
  while (Items->Count() <= ACol)
    Items->Add(String());
}

} // namespace

// ---------------------------------------------------------------- typed access

int32_t TZurEvoderOzod::GetInts(int32_t ACol, int32_t ARow) { return IntOf(GetStrippedCell(ACol, ARow), true); }

void TZurEvoderOzod::SetInts(int32_t ACol, int32_t ARow, int32_t Value)
{
  SetCellEx(ACol, ARow, IntToStr(Value));
  // With hidden columns the place on screen can differ from ACol, so the cell at the displayed
  // index is repainted as well.
  if (FNumHidden > 0)
    RepaintCell(DisplColIndex(ACol), ARow);
}

// Markup is stripped before the number is read, so a formatted cell still gives its value.
double TZurEvoderOzod::GetFloats(int32_t ACol, int32_t ARow) { return FloatOf(HTMLStrip(GetCellEx(ACol, ARow))); }

void TZurEvoderOzod::SetFloats(int32_t ACol, int32_t ARow, double Value)
{
  // FFloatFormat is used directly; the OnGetFloatFormat event is not asked when a value is
  // written.
  SetCellEx(ACol, ARow, Format(FFloatFormat, {Value}));
}

// FloatsToo is false here, unlike in GetInts: a text with a decimal part throws rather than being
// rounded.
int32_t TZurEvoderOzod::GetAllInts(int32_t ACol, int32_t ARow) { return IntOf(GetCellsEx(ACol, ARow), false); }
void TZurEvoderOzod::SetAllInts(int32_t ACol, int32_t ARow, int32_t Value) { SetCellsEx(ACol, ARow, IntToStr(Value)); }
double TZurEvoderOzod::GetAllFloats(int32_t ACol, int32_t ARow) { return FloatOf(GetCellsEx(ACol, ARow)); }

void TZurEvoderOzod::SetAllFloats(int32_t ACol, int32_t ARow, double Value)
{
  SetCellsEx(ACol, ARow, Format(FFloatFormat, {Value}));
}

TDateTime TZurEvoderOzod::GetDates(int32_t ACol, int32_t ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TZurEvoderOzod::SetDates(int32_t ACol, int32_t ARow, TDateTime Value)
{
  // A date of 0 or less stands for no date and is written as an empty text, unless FShowNullDates
  // asks for it to be shown.
  SetCellEx(ACol, ARow, Value <= 0 && !FShowNullDates ? String() : DateToStr(Value));
}

TDateTime TZurEvoderOzod::GetTimes(int32_t ACol, int32_t ARow) { return StrToTime(GetCellEx(ACol, ARow)); }
// No null test is made here, since 0 is a proper time: midnight.
void TZurEvoderOzod::SetTimes(int32_t ACol, int32_t ARow, TDateTime Value) { SetCellEx(ACol, ARow, TimeToStr(Value)); }

TDateTime TZurEvoderOzod::GetDateTimes(int32_t ACol, int32_t ARow)
{
  // A text that cannot be read as a date and time gives 0 instead of an error, which matches the
  // null date that SetDateTimes writes as an empty text.
  TDateTime V = 0;
  return TryStrToDateTime(GetCellEx(ACol, ARow), V) ? V : 0;
}

void TZurEvoderOzod::SetDateTimes(int32_t ACol, int32_t ARow, TDateTime Value)
{
  if (Value <= 0 && !FShowNullDates) {
    SetCellEx(ACol, ARow, String());
    return;
  }
  SetCellEx(ACol, ARow, FormatDateTime(FormatSettings.ShortDateFormat + u' ' + FormatSettings.ShortTimeFormat, Value));
}

String TZurEvoderOzod::GetCellFloatFormat(int32_t ACol, int32_t ARow)
{
  String Fmt = FFloatFormat;
  bool IsFloat = false;
  if (OnGetFloatFormat) {
    // The handler works on a copy of the format. Its change counts only if it also sets IsFloat;
    // otherwise the grid's own format is returned.
    String Asked = Fmt;
    OnGetFloatFormat(this, ACol, ARow, IsFloat, Asked);
    if (IsFloat)
      Fmt = Asked;
  }
  return Fmt;
}

// ---------------------------------------------------------------- all rows

String TZurEvoderOzod::GetCellsEx(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0)
    return String();
  // ARow is a real row, counted with the hidden rows. An index of 0 or more means the row lies in
  // the row store; otherwise it is on display and is reached through DisplRowIndex.
  const int32_t I = StoreIndexOf(ARow);
  if (I < 0)
    return GetCellEx(ACol, DisplRowIndex(ARow));
  TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
  // Reading pads too, so the Strings call below has an entry to return even when the stored row is
  // shorter than ACol. The stored list may therefore grow on a read.
  Pad(Items, ACol);
  String Value = Items->Strings(ACol);
  // A stored text has not passed through the display path of GetCellEx, so GetDisplText is applied
  // here. It receives the real row index.
  GetDisplText(ACol, ARow, Value);
  return Value;
}

void TZurEvoderOzod::SetCellsEx(int32_t ACol, int32_t ARow, const String& Value)
{
  if (ACol < 0 || ARow < 0)
    return;
  const int32_t I = StoreIndexOf(ARow);
  if (I >= 0) {
    TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
    // A short stored row is filled up first, so a text can be set in a column the row had no entry
    // for. Nothing is repainted, as the row is not on screen.
    Pad(Items, ACol);
    Items->SetStrings(ACol, Value);
    return;
  }
  SetCellEx(ACol, DisplRowIndex(ARow), Value);
  if (DisplColIndex(ACol) != ACol)
    RepaintCell(DisplColIndex(ACol), DisplRowIndex(ARow));
}

String TZurEvoderOzod::GetGridCellsEx(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0)
    return String();
  // The raw counterpart of GetCellsEx: GetDisplText is not applied, and a stored row is not
  // padded, so a column past its end simply reads as empty.
  const int32_t I = StoreIndexOf(ARow);
  if (I < 0)
    return GetGridCell(ACol, DisplRowIndex(ARow));
  const TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
  return ACol < Items->Count() ? Items->Strings(ACol) : String();
}

void TZurEvoderOzod::SetGridCellsEx(int32_t ACol, int32_t ARow, const String& Value)
{
  if (ACol < 0 || ARow < 0)
    return;
  const int32_t I = StoreIndexOf(ARow);
  if (I >= 0) {
    TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
    // A stored row takes the text only if it already has an entry for ACol; there is no padding as
    // in SetCellsEx.
    if (ACol < Items->Count())
      Items->SetStrings(ACol, Value);
    return;
  }
  SetGridCell(ACol, DisplRowIndex(ARow), Value);
  if (DisplColIndex(ACol) != ACol)
    RepaintCell(DisplColIndex(ACol), DisplRowIndex(ARow));
}

TObject* TZurEvoderOzod::GetAllGraphicsObject(int32_t ACol, int32_t ARow)
{
  if (ACol < 0 || ARow < 0)
    return nullptr;
  const int32_t I = StoreIndexOf(ARow);
  if (I < 0)
    return GetGridObject(ACol, DisplRowIndex(ARow));
  // The object is returned as it is stored, so it can be a TCellProperties wrapper. GetObjectsEx
  // builds on this and unwraps it.
  const TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
  return ACol < Items->Count() ? Items->Objects(ACol) : nullptr;
}

TObject* TZurEvoderOzod::GetObjectsEx(int32_t ACol, int32_t ARow)
{
  if (StoreIndexOf(ARow) < 0)
    return GetObjectEx(ACol, DisplRowIndex(ARow));
  TObject* O = GetAllGraphicsObject(ACol, ARow);
  // The wrapper keeps the object as an integer, hence the cast back to a pointer. An object that
  // is not a TCellProperties, or null, is returned unchanged.
  if (const auto* CP = dynamic_cast<TCellProperties*>(O))
    return reinterpret_cast<TObject*>(CP->Object());
  return O;
}

void TZurEvoderOzod::SetObjectsEx(int32_t ACol, int32_t ARow, TObject* Value)
{
  const int32_t I = StoreIndexOf(ARow);
  if (I < 0) {
    SetObjectEx(ACol, DisplRowIndex(ARow), Value);
    return;
  }
  TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
  Pad(Items, ACol);
  // An existing wrapper is kept, so its other properties survive and just the object inside it
  // changes. A new one is made when the slot is empty or holds something else.
  auto* CP = dynamic_cast<TCellProperties*>(Items->Objects(ACol));
  if (!CP) {
    CP = new TCellProperties(this, ACol, ARow);
    Items->SetObjects(ACol, CP);
  }
  CP->SetObject(reinterpret_cast<uintptr_t>(Value));
}

String TZurEvoderOzod::GetOriginalCells(int32_t ACol, int32_t ARow)
{
  // Here ACol names the column by its initial place, so the text follows the column when the user
  // moves it.
  return GetCellEx(OriginalColumn(*this, ACol), ARow);
}

void TZurEvoderOzod::SetOriginalCells(int32_t ACol, int32_t ARow, const String& Value)
{
  SetCellEx(OriginalColumn(*this, ACol), ARow, Value);
}

int32_t TZurEvoderOzod::SortedRowIndex(int32_t ARow) const
{
  const TIntList* XRef = SortRowXRef();
  // The cross-reference holds, at each present row, the row it maps to. With the record 0, 3, 1,
  // 2, row 1 gives 3. A row outside the record, or a missing record, gives ARow itself.
  return XRef && ARow >= 0 && ARow < XRef->Count() ? XRef->GetInteger(ARow) : ARow;
}

int32_t TZurEvoderOzod::UnSortedRowIndex(int32_t ARow) const
{
  // No sort has kept a record yet.
  const TIntList* XRef = SortRowXRef();
  if (!XRef || XRef->Count() == 0)
    return ARow;
  // The reverse lookup of SortedRowIndex: with the record 0, 3, 1, 2, row 3 gives 1. A row that is
  // not in the record gives the count, here 4, which is one past its last entry.
  const int32_t I = XRef->IndexOf(ARow);
  return I < 0 ? XRef->Count() : I;
}

String TZurEvoderOzod::GetUnSortedCell(int32_t ACol, int32_t ARow) { return GetCellEx(ACol, UnSortedRowIndex(ARow)); }

void TZurEvoderOzod::SetUnSortedCell(int32_t ACol, int32_t ARow, const String& Value)
{
  SetCellEx(ACol, UnSortedRowIndex(ARow), Value);
}

String TZurEvoderOzod::GetCtrlVal(int32_t ACol, int32_t ARow, const String& ID)
{
  String Value;
  return GetControlValue(GetCellEx(ACol, ARow), ID, Value) ? Value : String();
}

void TZurEvoderOzod::SetCtrlVal(int32_t ACol, int32_t ARow, const String& ID, const String& Value)
{
  String Text = GetCellEx(ACol, ARow);
  // The new value is worked into the local copy of the cell text, and the cell is written back
  // only when SetControlValue returns true.
  if (SetControlValue(Text, ID, Value))
    SetCellEx(ACol, ARow, Text);
}

int32_t TZurEvoderOzod::PrintColWidth(int32_t ACol) const
{
  // Columns are checked against the count of all columns; an index outside it gives -1 rather than
  // an error.
  return ACol < 0 || ACol >= AllColCount() ? -1 : FPrinting->ColWidth(ACol);
}

int32_t TZurEvoderOzod::PrintColOffset(int32_t ACol) const
{
  return ACol < 0 || ACol >= AllColCount() ? -1 : FPrinting->ColIndent(ACol);
}

// ---------------------------------------------------------------- row state

bool TZurEvoderOzod::RowModified(int32_t ARow) const
{
  // Rows past the end of the list count as unmodified, so the list needs to reach only as far as
  // the highest row ever marked.
  return ARow >= 0 && ARow < FModifiedRows->Count() && FModifiedRows->GetInteger(ARow) == 1;
}

void TZurEvoderOzod::SetRowModified(int32_t ARow, bool Value)
{
  if (ARow < 0)
    return;
  // The gap up to ARow is filled with 0, so the rows between stay unmodified.
  while (FModifiedRows->Count() <= ARow)
    FModifiedRows->Add(0);
  FModifiedRows->SetInteger(ARow, Value ? 1 : 0);
  // The mark is kept by real row, but painting needs the displayed one.
  RepaintCell(0, DisplRowIndex(ARow));
}

int32_t TZurEvoderOzod::ModifiedRowCount() const
{
  int32_t N = 0;
  for (int32_t I = 0; I < FModifiedRows->Count(); ++I)
    N += FModifiedRows->GetInteger(I) == 1 ? 1 : 0;
  return N;
}

bool TZurEvoderOzod::RowEnabled(int32_t ARow) const
{
  // The list holds the reverse of the answer: 1 means disabled, 0 enabled. Rows without an entry,
  // and negative indexes, therefore count as enabled.
  return ARow < 0 || ARow >= FEnabledRows->Count() || FEnabledRows->GetInteger(ARow) == 0;
}

void TZurEvoderOzod::SetRowEnabled(int32_t ARow, bool Value)
{
  if (ARow < 0)
    return;
  // A row that is disabled stops being the current row, when another can
  // take its place.
  if (!Value && ARow == Row()) {
    // The search starts at the first row below the fixed ones, not at the nearest neighbour. ARow
    // must be skipped by hand, because its own disabled flag is not set until further down. If no
    // other row is enabled, the current row stays where it is.
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (R != ARow && RowEnabled(R)) {
        TBaseGrid::FocusCell(Col(), R, true);
        break;
      }
  }
  // This is switched on by enabling a row as well as by disabling one, and is not switched off
  // here.
  FUseEnabledRows = true;
  while (FEnabledRows->Count() <= ARow)
    FEnabledRows->Add(0);
  FEnabledRows->SetInteger(ARow, Value ? 0 : 1);
  RepaintRow(ARow);
}

// ---------------------------------------------------------------- selection

void TZurEvoderOzod::GrowFlags(std::vector<uint8_t>& Flags, int32_t Count)
{
  // Flags are added as 0 and the vector is not shortened, so existing marks keep their places.
  if (Count > static_cast<int32_t>(Flags.size()))
    Flags.resize(static_cast<size_t>(Count), 0);
}

bool TZurEvoderOzod::RowSelected(int32_t ARow) const
{
  return ARow >= 0 && ARow < static_cast<int32_t>(FRowSelect.size()) && FRowSelect[static_cast<size_t>(ARow)];
}

int32_t TZurEvoderOzod::RowSelectMarkIndex(int32_t ARow) const
{
  // Persistent marks stay with the stored row, hidden or not.
  if (FMouseActions->RowSelectPersistent() && ARow < RowCount())
    return RemapRowInv(ARow);
  // Without persistent marks, or for an index at or past RowCount, the row index is used as it
  // stands.
  return ARow;
}

void TZurEvoderOzod::ShiftRowSelectMarks(int32_t At, int32_t Count)
{
  // A positive Count opens a gap for new rows at At, a negative one removes rows from At on. With
  // At 3 and Count -2, the marks of rows 3 and 4 go and that of row 5 moves to 3. FRowSelect and
  // FSelectedRows must be shifted together, or they would name different rows.
  if (At < 0 || Count == 0)
    return;
  const auto Size = static_cast<int32_t>(FRowSelect.size());
  if (Count > 0 && At < Size)
    FRowSelect.insert(FRowSelect.begin() + At, static_cast<size_t>(Count), uint8_t(0));
  else if (Count < 0 && At < Size)
    FRowSelect.erase(FRowSelect.begin() + At, FRowSelect.begin() + std::min(Size, At - Count));
  // The walk goes backwards because Delete moves the later entries down; going forwards would skip
  // the one after each deletion.
  for (int32_t I = FSelectedRows->Count() - 1; I >= 0; --I) {
    const int32_t R = FSelectedRows->GetInteger(I);
    if (R < At)
      continue;
    if (Count < 0 && R < At - Count)
      FSelectedRows->Delete(I);
    else
      FSelectedRows->SetInteger(I, R + Count);
  }
}

bool TZurEvoderOzod::ColSelected(int32_t ACol) const
{
  return ACol >= 0 && ACol < static_cast<int32_t>(FColSelect.size()) && FColSelect[static_cast<size_t>(ACol)];
}

void TZurEvoderOzod::ShiftColSelectMarks(int32_t At, int32_t Count)
{
  // Columns have just the flags and no list beside them, so nothing is left to shift when At lies
  // past the last flag.
  const auto Size = static_cast<int32_t>(FColSelect.size());
  if (At < 0 || Count == 0 || At >= Size)
    return;
  if (Count > 0)
    FColSelect.insert(FColSelect.begin() + At, static_cast<size_t>(Count), uint8_t(0));
  else
    FColSelect.erase(FColSelect.begin() + At, FColSelect.begin() + std::min(Size, At - Count));
}

void TZurEvoderOzod::MoveColSelectMark(int32_t From, int32_t To)
{
  if (From == To || From < 0 || To < 0)
    return;
  // Both positions must exist before the erase; afterwards To is at most the end of the vector and
  // the insert stays valid.
  GrowFlags(FColSelect, std::max(From, To) + 1);
  const uint8_t Mark = FColSelect[static_cast<size_t>(From)];
  FColSelect.erase(FColSelect.begin() + From);
  // To is the final position, counted after the removal. Moving From 1 to To 3 turns the marks a,
  // b, c, d into a, c, d, b.
  FColSelect.insert(FColSelect.begin() + To, Mark);
}

void TZurEvoderOzod::SetSelectionEx(const TGridRect& Value)
{
  FSelHidden = false;
  SetSelection(Value);
  // The fixed cells of the active row and column are highlighted: the old
  // ones and the new ones need painting.
  if (FActiveCellShow) {
    InvalidateRow(0);
    InvalidateCol(0);
  }
  if (ActiveRowShow())
    RepaintRow(Value.Bottom);
}

bool TZurEvoderOzod::RowSelect(int32_t ARow)
{
  // Hidden rows count towards the limit, since marks can belong to them. With persistent marks the
  // range is not checked at all.
  if ((ARow >= RowCount() + NumHiddenRows() || ARow < 0) && !FMouseActions->RowSelectPersistent())
    throw ERurGridError(QStringLiteral("Invalid row ") + IntToStr(ARow) + QStringLiteral(" accessed"));
  if (FMouseActions->DisjunctRowSelect()) {
    if (ARow >= static_cast<int32_t>(FRowSelect.size()))
      GrowFlags(FRowSelect, RowCount());
    return RowSelected(ARow);
  }
  const TGridRect S = Selection();
  // The anchor may lie below the current cell, so Top can be greater than Bottom and the two are
  // ordered first.
  return ARow >= std::min(S.Top, S.Bottom) && ARow <= std::max(S.Top, S.Bottom);
}

void TZurEvoderOzod::SetRowSelect(int32_t ARow, bool Value)
{
  // FRowSelMod tells the caller whether this call flipped the mark; SelectToRowSelect reads it
  // after each row. It is reset first so that a refused change leaves it false.
  FRowSelMod = false;
  if ((ARow >= RowCount() + NumHiddenRows() && FixedRows() < RowCount()) || ARow < 0)
    throw ERurGridError(QStringLiteral("Invalid row accessed"));
  const bool Was = RowSelected(ARow);
  // A row without a flag yet counts as a change even if Value is false, so the events also fire
  // the first time a row is touched. FRowSelMod stays false in that case, as Was equals Value.
  const bool Changes = ARow >= static_cast<int32_t>(FRowSelect.size()) || Was != Value;
  if (Changes && OnRowDisjunctSelect) {
    bool Allow = true;
    OnRowDisjunctSelect(this, ARow, Value, Allow);
    if (!Allow)
      return;
  }
  GrowFlags(FRowSelect, ARow + 1);
  if (Was != Value)
    RepaintRow(ARow);
  FRowSelMod = Was != Value;
  FRowSelect[static_cast<size_t>(ARow)] = Value ? 1 : 0;
  // FSelectedRows keeps the selected rows in the order they were chosen, beside the flags. A fixed
  // row can carry a flag but is not added to the list.
  const bool Listed = FSelectedRows->IndexOf(ARow) >= 0;
  bool ListChanged = false;
  if (Value && !Listed && ARow >= FixedRows()) {
    FSelectedRows->Add(ARow);
    ListChanged = true;
  } else if (!Value && Listed) {
    FSelectedRows->DeleteValue(ARow);
    ListChanged = true;
  }
  // The selection event is raised here only for the current row, and it reports the full width of
  // the row.
  if (ListChanged && ARow == Row() && FMouseActions->DisjunctRowSelect() && !FBlockCellChanging && OnSelectionChanged)
    OnSelectionChanged(this, 0, ARow, ColCount() - 1, ARow);
  if (FShowFocusedSelectionColor)
    Invalidate();
  // The second event comes last, so its handler finds the flag and the list already up to date.
  if (Changes && OnRowDisjunctSelected)
    OnRowDisjunctSelected(this, ARow);
}

bool TZurEvoderOzod::ColSelect(int32_t ACol)
{
  if (ACol < 0 || ACol >= ColCount() + FNumHidden)
    throw ERurGridError(QStringLiteral("Invalid column accessed"));
  GrowFlags(FColSelect, ACol + 1);
  return ColSelected(ACol);
}

void TZurEvoderOzod::SetColSelect(int32_t ACol, bool Value)
{
  if (ACol < 0 || ACol >= ColCount())
    throw ERurGridError(QStringLiteral("Invalid column accessed"));
  const bool Was = ColSelected(ACol);
  // As with rows, a column that has no flag yet counts as a change, so both events can fire
  // although the mark stays as it was.
  const bool Changes = ACol >= static_cast<int32_t>(FColSelect.size()) || Was != Value;
  if (Changes && OnColDisjunctSelect) {
    bool Allow = true;
    OnColDisjunctSelect(this, ACol, Value, Allow);
    if (!Allow)
      return;
  }
  GrowFlags(FColSelect, ACol + 1);
  if (Was != Value)
    RepaintCol(ACol);
  FColSelect[static_cast<size_t>(ACol)] = Value ? 1 : 0;
  if (Changes && OnColDisjunctSelected)
    OnColDisjunctSelected(this, ACol);
}

void TZurEvoderOzod::SelectRows(int32_t RowIndex, int32_t RCount)
{
  // The count is cut to the rows that exist: with 10 rows, RowIndex 8 and RCount 5 it becomes 2,
  // which selects rows 8 and 9. It may drop to 0 or below, and then nothing is selected.
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (FMouseActions->DisjunctRowSelect()) {
    // Persistent marks are kept by real row, so the displayed index is translated before it is
    // marked.
    for (int32_t R = RowIndex; R < RowIndex + RCount && R < RowCount(); ++R)
      SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(R) : R, true);
  } else if (RCount > 0) {
    SetSelectionEx(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
  }
  if (!FRowIndicator->Empty())
    RepaintCol(0);
  FSelChange = false;
}

void TZurEvoderOzod::UnSelectRows(int32_t RowIndex, int32_t RCount)
{
  // Without disjunct selection there are no separate marks to take away, and the rectangle is left
  // alone.
  if (FMouseActions->DisjunctRowSelect())
    for (int32_t R = RowIndex; R < RowIndex + RCount && R < RowCount(); ++R)
      SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(R) : R, false);
  FSelChange = false;
}

// The fixed rows are left out. With disjunct selection the rows are marked one by one, so a
// handler can still refuse single rows.
void TZurEvoderOzod::SelectAll() { SelectRows(FixedRows(), RowCount() - FixedRows()); }

void TZurEvoderOzod::SelectCols(int32_t ColIndex, int32_t CCount)
{
  if (FMouseActions->DisjunctColSelect()) {
    for (int32_t C = ColIndex; C < ColIndex + CCount && C < ColCount(); ++C)
      SetColSelect(C, true);
  } else if (CCount > 0) {
    // The right edge is inclusive: ColIndex 2 and CCount 3 cover columns 2 to 4.
    SetSelectionEx(TGridRect{ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
  }
}

void TZurEvoderOzod::UnSelectCols(int32_t ColIndex, int32_t CCount)
{
  // Does nothing unless columns are selected disjunctly, as the rectangle cannot lose single
  // columns.
  if (FMouseActions->DisjunctColSelect())
    for (int32_t C = ColIndex; C < ColIndex + CCount && C < ColCount(); ++C)
      SetColSelect(C, false);
}

void TZurEvoderOzod::SelectRange(int32_t FromCol, int32_t ToCol, int32_t FromRow, int32_t ToRow)
{
  // The anchor at the first corner, the current cell at the second.
  SetSelectionEx(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TZurEvoderOzod::ClearRowSelectInt()
{
  // The marks are dropped without asking OnRowDisjunctSelect, so a handler cannot refuse. Each
  // flag is cleared before its event, but FSelectedRows is emptied only after the loop, so
  // handlers still see the old list.
  for (size_t I = 0; I < FRowSelect.size(); ++I) {
    if (!FRowSelect[I])
      continue;
    const auto R = static_cast<int32_t>(I);
    RepaintRow(R);
    FRowSelect[I] = 0;
    if (OnRowDisjunctSelected)
      OnRowDisjunctSelected(this, R);
  }
  FSelectedRows->Clear();
}

void TZurEvoderOzod::ClearRowSelect()
{
  ClearRowSelectInt();
  // Without disjunct selection the rectangle is what shows as selected, so it has to be hidden as
  // well.
  if (!FMouseActions->DisjunctRowSelect())
    HideSelection();
  Invalidate();
}

void TZurEvoderOzod::ClearColSelect()
{
  for (size_t I = 0; I < FColSelect.size(); ++I) {
    if (!FColSelect[I])
      continue;
    const auto C = static_cast<int32_t>(I);
    RepaintCol(C);
    // Cleared before the event, so a handler that asks ColSelected gets the new state.
    FColSelect[I] = 0;
    if (OnColDisjunctSelected)
      OnColDisjunctSelected(this, C);
  }
}

bool TZurEvoderOzod::SelectToRowSelect(bool All)
{
  const TGridRect S = Selection();
  // FDisSelection is the rectangle last dealt with, here or by FocusCell. If the top row is still
  // the same, nothing is transferred and the result is false.
  if (S.Top == FDisSelection.Top)
    return false;
  // Footer rows are not selected: with 20 rows and 2 footers, Bottom is at most 17.
  const int32_t Bottom = std::min(S.Bottom, RowCount() - FFixedFooters - 1);
  bool Changed = false;
  for (int32_t R = FixedRows(); R < RowCount(); ++R) {
    const bool Inside = R >= S.Top && R <= Bottom;
    // Without All the rows outside the rectangle keep their marks, so the rectangle adds to the
    // selection. With All they are unmarked and the rectangle replaces it.
    if (!Inside && !All)
      continue;
    SetRowSelect(FMouseActions->RowSelectPersistent() ? RealRowIndex(R) : R, Inside);
    // FRowSelMod is overwritten by each SetRowSelect call, so it has to be gathered row by row.
    Changed = Changed || FRowSelMod;
  }
  if (NumHiddenRows() > 0)
    Invalidate();
  FDisSelection = Selection();
  return Changed;
}

void TZurEvoderOzod::SelectToColSelect(bool All)
{
  const TGridRect S = Selection();
  for (int32_t C = FixedCols(); C < ColCount(); ++C) {
    const bool Inside = C >= S.Left && C <= S.Right;
    // The same rule as for rows: All decides whether columns outside the rectangle are unmarked or
    // left as they are.
    if (Inside || All)
      SetColSelect(C, Inside);
  }
}

int32_t TZurEvoderOzod::RowSelectCount()
{
  if (FMouseActions->DisjunctRowSelect()) {
    // The flags can reach past the rows that exist, so the count stops at the shown and hidden
    // rows together.
    const int32_t N = std::min<int32_t>(RowCount() + NumHiddenRows(), static_cast<int32_t>(FRowSelect.size()));
    return static_cast<int32_t>(std::count(FRowSelect.begin(), FRowSelect.begin() + N, 1));
  }
  if (!(Options() & GridOptionBit(goRowSelect)))
    return 0;
  const TGridRect S = Selection();
  // Both ends count: Top 3 and Bottom 7 give 4 + 1 = 5. A Top at or past RowCount does not add the
  // 1, so a one-row rectangle there gives 0.
  return std::abs(S.Bottom - S.Top) + (S.Top < RowCount() ? 1 : 0);
}

int32_t TZurEvoderOzod::ColSelectCount()
{
  if (FMouseActions->DisjunctColSelect())
    return static_cast<int32_t>(std::count(FColSelect.begin(), FColSelect.end(), 1));
  const TGridRect S = Selection();
  // Both edges belong to the rectangle: Left 2 and Right 4 give 3.
  return S.Right - S.Left + 1;
}

void TZurEvoderOzod::GotoCell(int32_t ACol, int32_t ARow)
{
  // The row and the column are set in two steps, so the current cell passes through the new row in
  // the old column. GotoCellInt makes the move in a single call.
  SetRow(ARow);
  SetCol(ACol);
}

void TZurEvoderOzod::GotoCellInt(int32_t ACol, int32_t ARow) { TBaseGrid::FocusCell(ACol, ARow, true); }

void TZurEvoderOzod::EditCell(int32_t ACol, int32_t ARow)
{
  if (CanFocus())
    SetFocus();
  // The move comes before ShowEditor, which takes no cell and so depends on the current one.
  GotoCell(ACol, ARow);
  ShowEditor();
}

void TZurEvoderOzod::FocusCell(int32_t ACol, int32_t ARow)
{
  FSelHidden = false;
  TBaseGrid::FocusCell(ACol, ARow, true);
  // Recording the new rectangle makes a SelectToRowSelect call straight after this return false,
  // so merely moving the focus does not mark rows.
  FDisSelection = Selection();
  FAECol = FAERow = -1;
}

TStringList* TZurEvoderOzod::DistinctValues(int32_t ACol, bool CaseSensitive)
{
  std::vector<String> Values;
  // Texts are trimmed and compared with every value kept so far, so the work grows with the number
  // of distinct values. If case is ignored, the first spelling met is kept: "Red" followed by
  // "red" leaves "Red".
  auto Take = [&](const String& Text) {
    const String V = Trim(Text);
    const Qt::CaseSensitivity CS = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const String& Known : Values)
      if (Known.compare(V, CS) == 0)
        return;
    Values.push_back(V);
  };
  for (int32_t R = FixedRows(); R < RowCount() - FFixedFooters; ++R)
    Take(SaveCell(ACol, R));
  // Hidden rows are in the store and not among the displayed rows, so they are gathered
  // separately. A stored row too short for ACol contributes an empty text.
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    const TStringList* Items = StoredRow(FGridItems.get(), I)->Items();
    Take(ACol < Items->Count() ? Items->Strings(ACol) : String());
  }
  // The list is newly made and not kept here, so the caller owns it and must delete it.
  auto* List = new TStringList();
  for (const String& V : Values)
    List->Add(V);
  List->Sort();
  return List;
}
