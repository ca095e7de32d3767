/*
 * Keeps an ordered vector of lines, each with an optional object pointer, and converts it to and
 * from text, delimited text and encoded bytes. Edits call Changing before and Changed after;
 * BeginUpdate and EndUpdate hold those back, so a bulk operation made of small ones notifies once
 * at each end. A sorted list finds lines and insertion points by binary search, which works only
 * while the lines stay in CompareStrings order. Loading splits its input into lines through Add
 * and remembers the encoding that a later save uses by default.
 */
#include "rtl/StringList.h"

#include <QStringDecoder>
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

[[noreturn]] void ListIndexError(int32_t Index)
{
  throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

[[noreturn]] void SortedListError() { throw EStringListError(QStringLiteral("Operation not allowed on sorted list")); }

// Text larger than this is not something a list of lines is meant to hold;
// refusing it keeps a hostile file from exhausting memory.
constexpr qsizetype MaxLoadBytes = 512 * 1024 * 1024;
constexpr int32_t StreamChunk = 64 * 1024;

// Covers the space and the control characters below it; a no-break space (U+00A0) is not a blank
// here.
bool IsBlank(QChar C) { return C.unicode() <= u' '; }

// Little-endian 16-bit text; a trailing odd byte is no character.
String Utf16LeText(const char* Data, qsizetype Bytes)
{
  const qsizetype Units = Bytes / 2;
  String T(Units, Qt::Uninitialized);
  // Unsigned bytes are needed: a signed byte of 0x80 or above would spread its sign into the high
  // half. The bytes AC 20 combine to U+20AC whatever the byte order of the machine.
  const auto* B = reinterpret_cast<const uint8_t*>(Data);
  for (qsizetype I = 0; I < Units; ++I)
    T[I] = QChar(static_cast<char16_t>(B[2 * I] | (B[2 * I + 1] << 8)));
  return T;
}

// BeginUpdate now and EndUpdate on every exit from the caller's scope, also
// when a step in between raises.
auto Updating(TStringList& L)
{
  // If the OnChanging handler raises here, the count has not been raised yet and no guard exists,
  // so the two stay balanced.
  L.BeginUpdate();
  return ScopeExit([&L] { L.EndUpdate(); });
}

} // namespace

TStringList::TStringList() = default;

TStringList::TStringList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) {}

TStringList::~TStringList()
{
  // The handlers go first, so that nothing a freed object does in its destructor can send a
  // notification from a list being destroyed.
  OnChange = nullptr;
  OnChanging = nullptr;
  if (FOwnsObjects)
    for (const Item& I : FItems)
      FreeObject(I.Obj);
}

String TStringList::ClassName() const { return QStringLiteral("TStringList"); }

// The one place where a list frees what it was given: an owning list takes
// over objects handed to it as raw pointers, as the design's lists do.
void TStringList::FreeObject(TObject* AObject) const { delete AObject; }

void TStringList::Changing()
{
  if (FUpdateCount == 0 && OnChanging)
    OnChanging(this);
}

void TStringList::Changed()
{
  if (FUpdateCount == 0 && OnChange)
    OnChange(this);
}

void TStringList::BeginUpdate()
{
  // Changing is silent once the count is above zero, so the outermost call has to notify before
  // counting. Nested calls only count.
  if (FUpdateCount == 0)
    Changing();
  ++FUpdateCount;
}

void TStringList::EndUpdate()
{
  // A call without a matching BeginUpdate is ignored, which keeps the count from going negative
  // and silencing later notifications.
  if (FUpdateCount <= 0)
    return;
  // The count drops before Changed is called, since Changed notifies only at zero.
  --FUpdateCount;
  if (FUpdateCount == 0)
    Changed();
}

void TStringList::CheckIndex(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    ListIndexError(Index);
}

int32_t TStringList::Count() const { return static_cast<int32_t>(FItems.size()); }

// The reference points into the list's own storage, so it holds only until the list is next
// changed; copy the string to keep it longer.
const String& TStringList::Strings(int32_t Index) const
{
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Str;
}

const String& TStringList::operator[](int32_t Index) const { return Strings(Index); }

void TStringList::SetStrings(int32_t Index, const String& S)
{
  // Writing in place could break the order that Find depends on. Both checks come before Changing,
  // so a refused call notifies nobody.
  if (FSorted)
    SortedListError();
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Str = S;
  Changed();
}

TObject* TStringList::Objects(int32_t Index) const
{
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TStringList::SetObjects(int32_t Index, TObject* AObject)
{
  // The previous object is not freed even by an owning list: setting nil
  // is how a caller takes an object back before deleting its line.
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Obj = AObject;
  Changed();
}

namespace {
// One running total per thread, shared by the lists used on it; measure an operation by the
// difference between two readings.
thread_local int64_t StringListComparisons = 0;
} // namespace

int64_t TStringList::Comparisons() { return StringListComparisons; }

int TStringList::CompareStrings(const String& S1, const String& S2) const
{
  ++StringListComparisons;
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

// Binary search for the first line not below S. A match does not end the loop but moves H left, so
// Index is the first of several equal lines: in a, b, b, c a search for b probes 1, then 0, and
// ends with Index 1. Without a match Index is where S has to be inserted, Count() when it sorts
// after the rest. The list must already be in CompareStrings order.
bool TStringList::Find(const String& S, int32_t& Index) const
{
  int32_t L = 0;
  int32_t H = Count() - 1;
  bool Found = false;
  while (L <= H) {
    const int32_t I = L + (H - L) / 2;
    const int C = CompareStrings(FItems[static_cast<size_t>(I)].Str, S);
    if (C < 0) {
      L = I + 1;
    } else {
      H = I - 1;
      if (C == 0)
        Found = true;
    }
  }
  Index = L;
  return Found;
}

// The common end of adding and inserting. It checks the size limit but not Index, which callers
// must have brought into 0 to Count().
void TStringList::InsertItem(int32_t Index, const String& S, TObject* AObject)
{
  if (Count() >= MaxListSize)
    throw EStringListError(QStringLiteral("List capacity out of bounds (%1)").arg(Count() + 1));
  Changing();
  // The new Item copies S before the vector moves its storage, so S may itself be a string of this
  // list.
  FItems.insert(FItems.begin() + Index, Item{S, AObject});
  Changed();
}

int32_t TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int32_t TStringList::AddObject(const String& S, TObject* AObject)
{
  // An unsorted list appends here; for a sorted one Find replaces the value with the sorted
  // position.
  int32_t Index = Count();
  if (FSorted && Find(S, Index)) {
    // Returns the line already there; AObject is not stored in this case.
    if (FDuplicates == dupIgnore)
      return Index;
    if (FDuplicates == dupError)
      throw EStringListError(QStringLiteral("String list does not allow duplicates"));
  }
  InsertItem(Index, S, AObject);
  return Index;
}

void TStringList::AddStrings(const TStringList& Strings)
{
  if (&Strings == this) {
    // Adding to the vector while walking it would invalidate the loop, so adding a list to itself
    // walks a copy.
    const std::vector<Item> Copy = FItems;
    const auto Scope = Updating(*this);
    for (const Item& I : Copy)
      AddObject(I.Str, I.Obj);
    return;
  }
  const auto Scope = Updating(*this);
  for (const Item& I : Strings.FItems)
    AddObject(I.Str, I.Obj);
}

void TStringList::Insert(int32_t Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int32_t Index, const String& S, TObject* AObject)
{
  if (FSorted)
    SortedListError();
  // Unlike CheckIndex this accepts Index equal to Count(), which appends.
  if (Index < 0 || Index > Count())
    ListIndexError(Index);
  InsertItem(Index, S, AObject);
}

void TStringList::Delete(int32_t Index)
{
  CheckIndex(Index);
  Changing();
  // The object is remembered and its line erased before it is freed, so its destructor cannot meet
  // an entry that still points to it.
  TObject* Obj = FItems[static_cast<size_t>(Index)].Obj;
  FItems.erase(FItems.begin() + Index);
  if (FOwnsObjects)
    FreeObject(Obj);
  Changed();
}

void TStringList::Clear()
{
  // Clearing an empty list is no change and sends no notification.
  if (FItems.empty())
    return;
  Changing();
  std::vector<Item> Old;
  // The list is already empty when the objects are freed, so a destructor that looks at it finds
  // no dangling pointers.
  Old.swap(FItems);
  if (FOwnsObjects)
    for (const Item& I : Old)
      FreeObject(I.Obj);
  Changed();
}

void TStringList::Exchange(int32_t Index1, int32_t Index2)
{
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  // Whole items are swapped, so each object stays with its line.
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

void TStringList::Move(int32_t CurIndex, int32_t NewIndex)
{
  // Equal indices return before any check, so they raise neither for a bad index nor for a sorted
  // list.
  if (CurIndex == NewIndex)
    return;
  // Both indices are checked before anything moves, so a bad target can
  // neither lose the line nor free its object.
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (FSorted)
    SortedListError();
  Changing();
  Item Moved = std::move(FItems[static_cast<size_t>(CurIndex)]);
  FItems.erase(FItems.begin() + CurIndex);
  // NewIndex is the final place, counted after the removal: moving 0 to 2 in A, B, C, D leaves B,
  // C, D and then gives B, C, A, D. The last index is then the end of the shortened vector, where
  // inserting is still valid.
  FItems.insert(FItems.begin() + NewIndex, std::move(Moved));
  Changed();
}

void TStringList::Assign(const TStringList& Source)
{
  if (&Source == this)
    return;
  const auto Scope = Updating(*this);
  Clear();
  // The format settings are taken over, but sorting, duplicate handling and case sensitivity are
  // not: the lines are added under this list's own rules. Object pointers are copied, not the
  // objects.
  FDelimiter = Source.FDelimiter;
  FQuoteChar = Source.FQuoteChar;
  FNameValueSeparator = Source.FNameValueSeparator;
  FStrictDelimiter = Source.FStrictDelimiter;
  AddStrings(Source);
}

int32_t TStringList::IndexOf(const String& S) const
{
  if (FSorted) {
    // Both ways return the first match: Find stops at the leftmost equal line, and the scan below
    // goes from the front.
    int32_t Index = -1;
    return Find(S, Index) ? Index : -1;
  }
  for (int32_t I = 0; I < Count(); ++I)
    if (CompareStrings(FItems[static_cast<size_t>(I)].Str, S) == 0)
      return I;
  return -1;
}

// Scans from the front even when the list is sorted, because the order is that of whole lines, not
// of names. A line without the separator has no name and is skipped; one that starts with it has
// an empty name.
int32_t TStringList::IndexOfName(const String& Name) const
{
  for (int32_t I = 0; I < Count(); ++I) {
    const String& S = FItems[static_cast<size_t>(I)].Str;
    const qsizetype P = S.indexOf(FNameValueSeparator);
    if (P >= 0 && CompareStrings(S.left(P), Name) == 0)
      return I;
  }
  return -1;
}

int32_t TStringList::IndexOfObject(const TObject* AObject) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (FItems[static_cast<size_t>(I)].Obj == AObject)
      return I;
  return -1;
}

void TStringList::QuickSort(int32_t L, int32_t R, const TStringListSortCompare& Compare)
{
  // Hoare partition on the live list (the compare function reads the list
  // by index). The scans are bounded so that a compare function that is
  // not a consistent order cannot walk off the list.
  while (L < R) {
    int32_t I = L;
    int32_t J = R;
    // P is the index of the pivot, not its value, because Compare can only be given indices.
    int32_t P = L + (R - L) / 2;
    do {
      while (I < R && Compare(*this, I, P) < 0)
        ++I;
      while (J > L && Compare(*this, J, P) > 0)
        --J;
      if (I <= J) {
        // Equal lines are swapped too, so the sort does not keep their order: two equal lines
        // change places.
        if (I != J)
          std::swap(FItems[static_cast<size_t>(I)], FItems[static_cast<size_t>(J)]);
        // The pivot may have been one of the two swapped, and P has to follow it. Sorting 3, 1, 2
        // starts with P at 1; the scans stop at I = 0 and J = 1, the swap gives 1, 3, 2, and P
        // becomes 0, where the pivot 1 now is.
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    // Recurse into the smaller part so the depth stays logarithmic.
    if (J - L < R - I) {
      if (L < J)
        QuickSort(L, J, Compare);
      // The larger part is handled by the outer loop, not by another call.
      L = I;
    } else {
      if (I < R)
        QuickSort(I, R, Compare);
      R = J;
    }
  }
}

void TStringList::Sort()
{
  CustomSort([](TStringList& List, int32_t A, int32_t B) {
    return List.CompareStrings(List.FItems[static_cast<size_t>(A)].Str, List.FItems[static_cast<size_t>(B)].Str);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
  // A sorted list is left alone, as any other order would break Find; fewer than two lines need no
  // sorting and send no notification.
  if (FSorted || Count() < 2 || !Compare)
    return;
  Changing();
  QuickSort(0, Count() - 1, Compare);
  Changed();
}

void TStringList::SetSorted(bool Value)
{
  if (FSorted == Value)
    return;
  // Sorting has to come before the flag is set, since CustomSort returns at once on a sorted list.
  if (Value)
    Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
  if (FCaseSensitive == Value)
    return;
  FCaseSensitive = Value;
  if (FSorted) {
    // The lines are in the order of the old comparison. Clearing the flag first lets
    // SetSorted(true) go past its equality test and sort them again.
    FSorted = false;
    SetSorted(true);
  }
}

String TStringList::Text() const
{
  // Adds up the exact final length, two more per line for CR LF, so the result is allocated once.
  // The last line gets its line end too: one empty line gives CR LF, an empty list gives an empty
  // string.
  qsizetype Len = 0;
  for (const Item& I : FItems)
    Len += I.Str.size() + 2;
  String Result;
  Result.reserve(Len);
  for (const Item& I : FItems) {
    Result += I.Str;
    Result += QLatin1String("\r\n");
  }
  return Result;
}

void TStringList::SetText(const String& Value)
{
  const auto Scope = Updating(*this);
  Clear();
  const qsizetype N = Value.size();
  qsizetype Start = 0;
  while (Start < N) {
    qsizetype P = Start;
    while (P < N && Value.at(P) != u'\r' && Value.at(P) != u'\n')
      ++P;
    Add(Value.mid(Start, P - Start));
    // CR LF, a lone CR and a lone LF each end one line, while LF CR counts as two ends. The text
    // a, CR LF, CR LF, b gives three lines with an empty one in the middle; a line end that closes
    // the text adds no further line.
    if (P < N && Value.at(P) == u'\r')
      ++P;
    if (P < N && Value.at(P) == u'\n')
      ++P;
    Start = P;
  }
}

String TStringList::DelimitedTextWith(QChar Delim, QChar Quote, bool Strict) const
{
  // A single empty line would otherwise give the same empty text as an empty list, so it is
  // written as a pair of quotes.
  if (Count() == 1 && FItems[0].Str.isEmpty())
    return String(Quote) + Quote;
  String Result;
  for (const Item& I : FItems) {
    bool NeedsQuotes = false;
    for (const QChar C : I.Str) {
      // Blanks need quotes only when not strict, because only then does reading split at them: the
      // lines "a b" and "c" become "a b",c with commas, but a b,c when strict.
      if (C == Quote || C == Delim || (!Strict && IsBlank(C))) {
        NeedsQuotes = true;
        break;
      }
    }
    Result += NeedsQuotes ? AnsiQuotedStr(I.Str, Quote) : I.Str;
    Result += Delim;
  }
  if (!Result.isEmpty())
    Result.chop(1);
  return Result;
}

// The inverse of DelimitedTextWith. When not strict, blanks separate lines as delimiters do: a b,c
// gives a, b and c, but only "a b" and c when strict. Each pass consumes at least one character,
// so the loop ends.
void TStringList::SetDelimitedTextWith(const String& Value, QChar Delim, QChar Quote, bool Strict)
{
  const auto Scope = Updating(*this);
  Clear();
  const qsizetype N = Value.size();
  qsizetype P = 0;
  // Every control character counts as a blank here, including NUL, so an
  // embedded NUL can neither end the text early nor stall the scan.
  auto SkipBlanks = [&]() {
    if (!Strict)
      while (P < N && IsBlank(Value.at(P)))
        ++P;
  };
  SkipBlanks();
  while (P < N) {
    String S;
    if (Value.at(P) == Quote) {
      ++P;
      while (P < N) {
        if (Value.at(P) == Quote) {
          // A doubled quote inside quotes stands for one quote character, and a single one closes
          // the line. A quote that is never closed takes the rest of the text.
          if (P + 1 < N && Value.at(P + 1) == Quote) {
            S += Quote;
            P += 2;
            continue;
          }
          ++P;
          break;
        }
        S += Value.at(P);
        ++P;
      }
    } else {
      const qsizetype Start = P;
      // Stopping at once on a delimiter gives an empty line, so ,a reads as an empty line and a.
      while (P < N && Value.at(P) != Delim && (Strict || !IsBlank(Value.at(P))))
        ++P;
      S = Value.mid(Start, P - Start);
    }
    Add(S);
    SkipBlanks();
    if (P < N && Value.at(P) == Delim) {
      // A delimiter that ends the text has an empty line after it that the loop would not reach:
      // a, gives a and an empty line.
      if (P + 1 == N)
        Add(String());
      ++P;
      SkipBlanks();
    }
  }
}

String TStringList::CommaText() const { return DelimitedTextWith(QLatin1Char(','), QLatin1Char('"'), false); }

void TStringList::SetCommaText(const String& Value)
{
  SetDelimitedTextWith(Value, QLatin1Char(','), QLatin1Char('"'), false);
}

String TStringList::DelimitedText() const { return DelimitedTextWith(FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStringList::SetDelimitedText(const String& Value)
{
  SetDelimitedTextWith(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

String TStringList::Names(int32_t Index) const
{
  const String& S = Strings(Index);
  const qsizetype P = S.indexOf(FNameValueSeparator);
  return P >= 0 ? S.left(P) : String();
}

String TStringList::ValueFromIndex(int32_t Index) const
{
  // IndexOfName returns -1 for an unknown name, and Values passes it straight on, so a negative
  // index means an empty value. An index past the end still raises.
  if (Index < 0)
    return String();
  const String& S = Strings(Index);
  const qsizetype P = S.indexOf(FNameValueSeparator);
  // Only the first separator splits, so with = as separator a=b=c has the value b=c.
  return P >= 0 ? S.mid(P + 1) : String();
}

String TStringList::Values(const String& Name) const { return ValueFromIndex(IndexOfName(Name)); }

void TStringList::SetValues(const String& Name, const String& Value)
{
  const int32_t I = IndexOfName(Name);
  // An empty value removes the line instead of storing a name with nothing after it.
  if (Value.isEmpty()) {
    if (I >= 0)
      Delete(I);
    return;
  }
  const String Line = Name + FNameValueSeparator + Value;
  if (I < 0) {
    Add(Line);
  } else if (FSorted) {
    // A sorted list cannot be written in place; the entry moves to where
    // its new text sorts.
    const auto Scope = Updating(*this);
    TObject* Obj = FItems[static_cast<size_t>(I)].Obj;
    // Taking the object off the line keeps Delete from freeing it in an owning list; it is
    // attached again to the new line.
    FItems[static_cast<size_t>(I)].Obj = nullptr;
    Delete(I);
    AddObject(Line, Obj);
  } else {
    // Replaces only the text, so the line keeps its place and its object.
    SetStrings(I, Line);
  }
}

void TStringList::LoadFromFile(const String& FileName)
{
  LoadFromBytes(ReadRegularFile(FileName, MaxLoadBytes), TTextEncoding::Ansi);
}

void TStringList::LoadFromStream(TStream& Stream) { LoadFromStream(Stream, TTextEncoding::Ansi); }

void TStringList::LoadFromStream(TStream& Stream, TTextEncoding Encoding)
{
  // The stream is read from its current position to its end before the list is touched, so a
  // failed read or too much data leaves the old lines in place.
  QByteArray Raw;
  std::vector<char> Chunk(StreamChunk);
  for (;;) {
    const int32_t N = Stream.Read(Chunk.data(), StreamChunk);
    if (N <= 0)
      break;
    if (Raw.size() + N > MaxLoadBytes)
      throw EReadError(QStringLiteral("Stream read error"));
    Raw.append(Chunk.data(), N);
  }
  LoadFromBytes(Raw, Encoding);
}

// A byte order mark at the start decides the encoding, whatever the caller asked for, and is cut
// off. The encoding used is kept in FEncoding for saves that name none.
void TStringList::LoadFromBytes(const QByteArray& Raw, TTextEncoding Encoding)
{
  if (Raw.startsWith("\xEF\xBB\xBF")) {
    FEncoding = TTextEncoding::UTF8;
    SetEightBitLines(QByteArrayView(Raw.constData() + 3, Raw.size() - 3), true);
  } else if (Raw.startsWith("\xFF\xFE")) {
    FEncoding = TTextEncoding::UTF16;
    SetText(Utf16LeText(Raw.constData() + 2, Raw.size() - 2));
  } else if (Encoding == TTextEncoding::UTF8) {
    FEncoding = TTextEncoding::UTF8;
    SetEightBitLines(Raw, true);
  } else if (Encoding == TTextEncoding::UTF16) {
    FEncoding = TTextEncoding::UTF16;
    SetText(Utf16LeText(Raw.constData(), Raw.size()));
  } else {
    FEncoding = TTextEncoding::Ansi;
    SetEightBitLines(Raw, false);
  }
}

// As SetText on the decoded text, a line at a time: CR and LF are the same
// bytes in both 8-bit encodings and never part of another character, and
// the whole text decoded at once would be held only to be cut up.
void TStringList::SetEightBitLines(QByteArrayView Raw, bool Utf8)
{
  const auto Scope = Updating(*this);
  Clear();
  const qsizetype N = Raw.size();
  const char* P = Raw.data();
  // The next CR and LF at or after the line's start (N when none), each
  // searched again only once the lines have passed it.
  const auto Next = [&](char C, qsizetype From) {
    const void* Found = std::memchr(P + From, C, static_cast<size_t>(N - From));
    return Found ? static_cast<qsizetype>(static_cast<const char*>(Found) - P) : N;
  };
  // Each line decoded alone: a U+FEFF that starts a line inside the text
  // is a character of that line (the file's own mark was taken off before),
  // not a mark to drop.
  QStringDecoder Decode(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  // -1 lies before any start, so both searches run for the first line. For a, CR LF, b they find 1
  // and 2; the line ends at 1 and the next starts at 3, behind both, so both are searched again.
  qsizetype Cr = -1, Lf = -1;
  qsizetype Start = 0;
  while (Start < N) {
    // In a text with LF alone Cr becomes N once and is not searched again. Searching for it on
    // each line would scan the rest of the text every time.
    if (Cr < Start)
      Cr = Next('\r', Start);
    if (Lf < Start)
      Lf = Next('\n', Start);
    qsizetype End = std::min(Cr, Lf);
    const qsizetype Length = End - Start;
    // Both views point into Raw without copying the line's bytes, so Raw has to stay alive until
    // the loop ends.
    Add(Utf8 ? QString(Decode(QByteArrayView(P + Start, Length)))
             : FromAnsi(QByteArray::fromRawData(P + Start, Length)));
    if (End < N && P[End] == '\r')
      ++End;
    if (End < N && P[End] == '\n')
      ++End;
    Start = End;
  }
}

void TStringList::SaveToFile(const String& FileName) { SaveToFile(FileName, FEncoding); }

void TStringList::SaveToFile(const String& FileName, TTextEncoding Encoding)
{
  // The lambda encodes the lines into the stream that WriteFileReplacing hands it.
  WriteFileReplacing(FileName, [this, Encoding](TStream& S) { SaveToStream(S, Encoding); });
}

void TStringList::SaveToStream(TStream& Stream) { SaveToStream(Stream, FEncoding); }

void TStringList::SaveToStream(TStream& Stream, TTextEncoding Encoding) { WriteEncodedText(Stream, Text(), Encoding); }

void WriteEncodedText(TStream& Stream, QStringView Text, TTextEncoding Encoding)
{
  QByteArray Raw;
  if (Encoding == TTextEncoding::UTF8) {
    // The mark is written even for empty text, so a later load recognizes the encoding. Ansi text
    // gets no mark.
    Stream.WriteBuffer("\xEF\xBB\xBF", 3);
    Raw = Text.toUtf8();
  } else if (Encoding == TTextEncoding::UTF16) {
    Raw.reserve(2 + Text.size() * 2);
    Raw.append("\xFF\xFE", 2);
    for (const QChar Ch : Text) {
      // Low byte first, as the mark FF FE announces: U+20AC is written as AC 20.
      Raw.append(static_cast<char>(Ch.unicode() & 0xFF));
      Raw.append(static_cast<char>(Ch.unicode() >> 8));
    }
  } else {
    Raw = ToAnsi(Text.toString());
  }
  for (qsizetype Done = 0; Done < Raw.size();) {
    // WriteBuffer takes a 32-bit count, and the pieces keep it in range however long the text is.
    const int32_t N = static_cast<int32_t>(std::min<qsizetype>(Raw.size() - Done, StreamChunk));
    Stream.WriteBuffer(Raw.constData() + Done, N);
    Done += N;
  }
}

int32_t TStringList::Capacity() const { return static_cast<int32_t>(FItems.capacity()); }

void TStringList::SetCapacity(int32_t NewCapacity)
{
  if (NewCapacity < Count() || NewCapacity > MaxListSize)
    throw EStringListError(QStringLiteral("List capacity out of bounds (%1)").arg(NewCapacity));
  // reserve never reduces a vector, so a smaller capacity first drops the spare room and then
  // grows to the wanted size: from 100 with 10 lines, a request for 20 shrinks towards 10 and then
  // reserves 20.
  if (static_cast<size_t>(NewCapacity) < FItems.capacity())
    FItems.shrink_to_fit();
  FItems.reserve(static_cast<size_t>(NewCapacity));
}
