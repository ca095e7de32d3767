/*
 * Keeps a list of 32-bit integers that reports edits through OnChange, and builds on it a list of
 * sort columns. TIntList offers linear lookup for any order and binary search for lists held in
 * ascending order, which the caller must maintain. TSortIndexList packs a column and its direction
 * into each integer, so its entries should be read through SortColumns and SortDirections instead
 * of as plain values. Both lists can be written to text and read back.
 */
#include "grid/base/IntList.h"

#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QStringList>

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so lists created on different threads still draw different tags.
std::atomic<int32_t> NextTag{0};

// Bit 31 marks a descending column and the lower 31 bits hold its number: column 3 descending is
// 0x80000003, a negative int32_t.
constexpr uint32_t DescendingBit = 0x80000000u;

// The value of a number's leading digits (after an optional sign), as a
// lenient reader of a stored sort order takes it.
int32_t LeadingNumber(const String& S)
{
  int64_t V = 0;
  qsizetype I = 0;
  bool Negative = false;
  if (I < S.length() && (S[I] == u'-' || S[I] == u'+'))
    Negative = S[I++] == u'-';
  // Capping after each digit keeps V from overflowing however long the number is. "12x" gives 12,
  // and text without leading digits gives 0.
  for (; I < S.length() && S[I] >= u'0' && S[I] <= u'9'; ++I)
    V = std::min<int64_t>(V * 10 + (S[I].unicode() - u'0'), INT32_MAX);
  return static_cast<int32_t>(Negative ? -V : V);
}

} // namespace

TIntList::TIntList(int32_t Col, int32_t Row) : FCol(Col), FRow(Row), FTag(NextTag++) {}

TIntList::~TIntList() = default;

String TIntList::ClassName() const { return QStringLiteral("TIntList"); }

void TIntList::CheckIndex(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
}

void TIntList::Changed()
{
  if (OnChange)
    OnChange(this, FCol, FRow);
}

int32_t TIntList::GetInteger(int32_t Index) const
{
  CheckIndex(Index);
  return FItems[Index];
}

void TIntList::SetInteger(int32_t Index, int32_t Value)
{
  // OnChange is called even when the new value equals the old one.
  CheckIndex(Index);
  FItems[Index] = Value;
  Changed();
}

int32_t TIntList::Add(int32_t Value)
{
  FItems.push_back(Value);
  Changed();
  return Count() - 1;
}

void TIntList::Delete(int32_t Index)
{
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

// Removes the first occurrence only; a value that is not there changes nothing and notifies
// nobody.
void TIntList::DeleteValue(int32_t Value)
{
  const int32_t I = IndexOf(Value);
  if (I >= 0)
    Delete(I);
}

bool TIntList::HasValue(int32_t Value) const { return IndexOf(Value) >= 0; }

int32_t TIntList::IndexOf(int32_t Value) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Value);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TIntList::Insert(int32_t Index, int32_t Value)
{
  // An index out of range is clamped instead of raising: -1 inserts at the front, anything past
  // the end appends.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Value);
}

// Keeps an ascending list ascending: 6 goes into 2, 5, 9 at index 2. An equal value is placed
// before the match found.
void TIntList::Insert(int32_t Value)
{
  if (FItems.empty()) {
    Add(Value);
    return;
  }
  Insert(SortedPosOf(Value), Value);
}

// Needs ascending order. LastMid receives the last index probed, which on a miss lies next to the
// gap where Value belongs; among duplicates any one of them may be found.
int32_t TIntList::BinarySearch(int32_t Value, int32_t& LastMid) const
{
  int32_t Lo = 0, Hi = Count() - 1;
  LastMid = 0;
  while (Lo <= Hi) {
    LastMid = Lo + (Hi - Lo) / 2;
    if (FItems[LastMid] == Value)
      return LastMid;
    if (FItems[LastMid] < Value)
      Lo = LastMid + 1;
    else
      Hi = LastMid - 1;
  }
  return -1;
}

int32_t TIntList::SortedIndexOf(int32_t Value) const
{
  int32_t Mid = 0;
  return BinarySearch(Value, Mid);
}

int32_t TIntList::SortedPosOf(int32_t Value) const
{
  // Without this test the last line would read item 0 of an empty list.
  if (FItems.empty())
    return 0;
  int32_t Mid = 0;
  const int32_t Found = BinarySearch(Value, Mid);
  if (Found >= 0)
    return Found;
  // Searching 2, 5, 9 for 6 last probes index 2; 9 is not below 6, so the position is 2. For 10 it
  // also ends at index 2, but 9 is below 10, giving 3.
  return FItems[Mid] < Value ? Mid + 1 : Mid;
}

void TIntList::Clear() { FItems.clear(); }

void TIntList::Exchange(int32_t Index1, int32_t Index2)
{
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[Index1], FItems[Index2]);
}

// NewIndex is the position in the finished list: moving 0 to 2 turns 1, 2, 3, 4 into 2, 3, 1, 4.
// Equal indexes return before any range check.
void TIntList::Move(int32_t CurIndex, int32_t NewIndex)
{
  if (CurIndex == NewIndex)
    return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  const int32_t V = FItems[CurIndex];
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, V);
}

// Only the numbers are copied; the column, row, tag and OnChange handler stay as they were.
void TIntList::Assign(const TIntList& Source) { FItems = Source.FItems; }

String TIntList::StrValue() const
{
  String S;
  for (size_t I = 0; I < FItems.size(); ++I) {
    if (I > 0)
      S += u',';
    S += IntToStr(FItems[I]);
  }
  return S;
}

// Clear does not notify but each Add does, so OnChange runs once per number, seeing a partly
// filled list until the last.
void TIntList::SetStrValue(const String& Value)
{
  Clear();
  TStringList Pieces;
  Pieces.SetCommaText(Value);
  for (int32_t I = 0; I < Pieces.Count(); ++I)
    Add(StrToInt(Pieces[I]));
}

// ---------------------------------------------------------------- TSortIndexList

TSortIndexList::TSortIndexList() : TIntList(0, 0) {}

String TSortIndexList::ClassName() const { return QStringLiteral("TSortIndexList"); }

void TSortIndexList::AddIndex(int32_t ColumnIndex, bool Ascending)
{
  uint32_t V = static_cast<uint32_t>(ColumnIndex);
  if (!Ascending)
    V |= DescendingBit;
  // Duplicates are not checked: a column added twice has two entries, and FindIndex returns the
  // first.
  Add(static_cast<int32_t>(V));
}

// Compares without the direction bit; the inherited IndexOf would miss descending columns.
int32_t TSortIndexList::FindIndex(int32_t ColumnIndex) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (SortColumns(I) == ColumnIndex)
      return I;
  return -1;
}

int32_t TSortIndexList::SortColumns(int32_t Index) const
{
  return static_cast<int32_t>(static_cast<uint32_t>(GetInteger(Index)) & ~DescendingBit);
}

void TSortIndexList::SetSortColumns(int32_t Index, int32_t Column)
{
  const uint32_t Dir = static_cast<uint32_t>(GetInteger(Index)) & DescendingBit;
  // Masking Column keeps its top bit from altering the direction held in Dir.
  SetInteger(Index, static_cast<int32_t>((static_cast<uint32_t>(Column) & ~DescendingBit) | Dir));
}

bool TSortIndexList::SortDirections(int32_t Index) const
{
  return (static_cast<uint32_t>(GetInteger(Index)) & DescendingBit) == 0;
}

void TSortIndexList::SetSortDirections(int32_t Index, bool Ascending)
{
  uint32_t V = static_cast<uint32_t>(GetInteger(Index));
  V = Ascending ? (V & ~DescendingBit) : (V | DescendingBit);
  SetInteger(Index, static_cast<int32_t>(V));
}

void TSortIndexList::ToggleIndex(int32_t ColumnIndex)
{
  const int32_t I = FindIndex(ColumnIndex);
  if (I >= 0)
    SetSortDirections(I, !SortDirections(I));
}

// Columns 3 ascending and 0 descending give "u3;d0", in list order.
String TSortIndexList::SaveToString() const
{
  String S;
  for (int32_t I = 0; I < Count(); ++I) {
    if (I > 0)
      S += u';';
    S += SortDirections(I) ? u'u' : u'd';
    // The mask drops the direction bit, already written as the letter, and limits the number to 16
    // bits.
    S += IntToStr(static_cast<uint32_t>(GetInteger(I)) & 0xFFFF);
  }
  return S;
}

void TSortIndexList::LoadFromString(const String& S)
{
  Clear();
  for (const String& Piece : S.split(u';')) {
    // A piece needs a letter and at least one more character, so empty text leaves the list empty.
    if (Piece.length() < 2)
      continue;
    // Any first letter other than u loads as descending.
    AddIndex(LeadingNumber(Piece.mid(1)), Piece[0] == u'u');
  }
}
