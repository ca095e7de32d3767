/*
 * Keeps two chained hash tables, one from key names to host text and one from a character of a set
 * to a font and glyph, and moves them between text files, resources and a binary stored form.
 * Loading always empties the table first and then feeds each parsed entry through Add, so the
 * duplicate rule and the 63-character cut apply to each source alike. Drawing takes two steps:
 * GenerateDrawScript looks up each character, gathers runs of one font in the character queue and
 * appends them to a script, which GetNextDrawCommand then empties from the front.
 */
#include "serial/terminal/TerminalMappings.h"

#include "platform/Resources.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "serial/terminal/Vt100Resources.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

// The two resources travel with the mappings that read them.
[[maybe_unused]] const bool KeyMapRegistered =
    RegisterResource(RT_RCDATA, QStringLiteral("ADVT100KEYMAP"), &Vt100KeyMapData);
[[maybe_unused]] const bool CharSetRegistered =
    RegisterResource(RT_RCDATA, QStringLiteral("ADVT100CHARSET"), &Vt100CharSetData);

const QByteArray StoredMagic("AHT3");
constexpr int32_t MaxTextLine = 255;

// One step of the hash. The top four bits are folded back into bits 4 to 7 and then cleared, so
// the result stays below 2^28. For "AB", the first step gives 0x41 and the second 0x410 + 0x42 =
// 0x452, which is bucket 23 of 57.
uint32_t ElfStep(uint32_t H, uint8_t B)
{
  H = (H << 4) + B;
  const uint32_t G = H & 0xF0000000u;
  if (G != 0)
    H ^= G >> 24;
  return H & ~G;
}

// Builds the stored form.
class TStoredWriter {
public:
  // The count goes out before the entries, so the caller must know it beforehand and write exactly
  // that many; the reader relies on it to find the closing magic.
  explicit TStoredWriter(int32_t Count)
  {
    FData = StoredMagic;
    Int(Count);
  }
  void Int(int32_t V)
  {
    // Shifting byte by byte fixes the order whatever the machine's own: 300 (0x12C) becomes 2C 01
    // 00 00.
    for (int I = 0; I < 4; ++I)
      FData.append(char((static_cast<uint32_t>(V) >> (8 * I)) & 0xFF));
  }
  void Text(const TAdKeyString& S)
  {
    // The cut to 63 characters also guarantees that the length fits in the single byte written
    // before the text.
    const AnsiString K = KeyString(S);
    FData.append(char(K.size()));
    FData.append(K);
  }
  void Byte(uint8_t B) { FData.append(char(B)); }
  QByteArray Finish() { return FData + StoredMagic; }

private:
  QByteArray FData;
};

// Reads the stored form; every read past the end fails the whole form.
class TStoredReader {
public:
  // Only a reference to the data is kept, so the bytes must outlive the reader.
  explicit TStoredReader(const QByteArray& Data) : FData(Data) {}
  bool Magic()
  {
    if (!Need(4) || FData.mid(FPos, 4) != StoredMagic)
      return FOk = false;
    FPos += 4;
    return true;
  }
  int32_t Int()
  {
    if (!Need(4))
      return 0;
    uint32_t V = 0;
    for (int I = 0; I < 4; ++I)
      V |= uint32_t(uint8_t(FData[FPos + I])) << (8 * I);
    FPos += 4;
    return static_cast<int32_t>(V);
  }
  TAdKeyString Text()
  {
    if (!Need(1))
      return {};
    // The length byte may say up to 255. The text is cut to 63 characters, but the position still
    // moves past all N bytes, which keeps the next read aligned.
    const int N = uint8_t(FData[FPos]);
    if (!Need(1 + N))
      return {};
    const TAdKeyString S = KeyString(FData.mid(FPos + 1, N));
    FPos += 1 + N;
    return S;
  }
  uint8_t Byte()
  {
    if (!Need(1))
      return 0;
    return uint8_t(FData[FPos++]);
  }
  bool Ok() const { return FOk; }

private:
  // Failure is sticky: once one read does not fit, FOk stays false and each later read returns
  // zero or an empty text without moving. Callers can therefore read a whole entry and check Ok
  // once at its end.
  bool Need(int N)
  {
    if (FOk && FPos + N <= FData.size())
      return true;
    return FOk = false;
  }
  const QByteArray& FData;
  int FPos = 0;
  bool FOk = true;
};

// Reads a stored-form resource: Entry is called Count times while the data
// lasts; false when the resource is missing, starts without the magic, is
// cut short or ends without the magic.
bool ReadStoredResource(const String& aResName, const std::function<void(TStoredReader&)>& Entry)
{
  const std::optional<QByteArray> Data = FindResourceData(RT_RCDATA, aResName);
  if (!Data)
    return false;
  TStoredReader R(*Data);
  if (!R.Magic())
    return false;
  const int32_t Count = R.Int();
  // Checking Ok in the loop stops a count larger than the data at the first failed read. A zero or
  // negative count calls Entry not at all, and the closing magic must then follow at once. Entries
  // handed over before a failure are not taken back, so the caller has to discard them.
  for (int32_t I = 0; I < Count && R.Ok(); ++I)
    Entry(R);
  return R.Ok() && R.Magic();
}

void WriteFile(const String& aFileName, const QByteArray& Data)
{
  TFileStream F(aFileName, fmCreate);
  F.WriteBuffer(Data.constData(), static_cast<int32_t>(Data.size()));
}

// Each line of a text file, cut to 255 characters, without trailing spaces.
void ForEachTextLine(const String& aFileName, const std::function<void(const AnsiString&)>& Line)
{
  TextFile F;
  AssignFile(F, aFileName);
  Reset(F);
  while (!Eof(F)) {
    String S;
    Readln(F, S);
    // The cut comes before the trimming, so spaces left at the end by the cut go too. The keyboard
    // parser depends on lines that never end in a space.
    AnsiString L = ToAnsi(S).left(MaxTextLine);
    while (L.endsWith(' '))
      L.chop(1);
    Line(L);
  }
}

// Pascal's Write(S:Width): right-aligned, never cut.
String RightAligned(const String& S, int Width) { return S.rightJustified(Width, QLatin1Char(' '), false); }

void WriteDump(const String& aFileName, int32_t BucketCount, int32_t Count,
               const std::function<void(TextFile&, int32_t Bucket)>& Bucket)
{
  TextFile F;
  AssignFile(F, aFileName);
  Rewrite(F);
  for (int32_t I = 0; I < BucketCount; ++I) {
    Writeln(F, QStringLiteral("---%1---").arg(I));
    Bucket(F, I);
  }
  Writeln(F, String());
  // The mean is the entries per bucket: 10 entries in 57 buckets print as 0.175.
  Writeln(F, QStringLiteral("Count: %1 (mean: %2)")
                 .arg(Count)
                 .arg(RightAligned(QString::number(double(Count) / BucketCount, 'f', 3), 5)));
  CloseFile(F);
}

} // namespace

TAdKeyString KeyString(const AnsiString& S) { return S.left(MaxKeyStringLength); }

// ------------------------------------------------------------ the run queue

namespace {
constexpr int32_t CharQueueStep = 32;
}

TCharQueue::TCharQueue() : FSize(CharQueueStep), FText(std::make_unique<char[]>(CharQueueStep)) {}

TCharQueue::~TCharQueue() = default;

String TCharQueue::ClassName() const { return QStringLiteral("TCharQueue"); }

void TCharQueue::Add(char aCh)
{
  // Room is needed for the new character and the zero after it. With 32 bytes, 31 characters fit;
  // adding the 32nd moves the text to a 64-byte block. The old zero is not copied because a new
  // one is written below.
  if (FLen + 1 >= FSize) {
    auto Bigger = std::make_unique<char[]>(static_cast<size_t>(FSize) + CharQueueStep);
    std::copy_n(FText.get(), FLen, Bigger.get());
    FText = std::move(Bigger);
    FSize += CharQueueStep;
  }
  FText[FLen++] = aCh;
  FText[FLen] = 0;
}

void TCharQueue::Clear()
{
  FLen = 0;
  FText[0] = 0;
}

// Built from the length rather than the terminator, so a zero character inside the text is kept.
AnsiString TCharQueue::DupText() const { return AnsiString(FText.get(), FLen); }

uint32_t HashELF(const AnsiString& S)
{
  uint32_t H = 0;
  for (char B : S)
    H = ElfStep(H, uint8_t(B));
  return H;
}

// Gives the same value as HashELF over Ch followed by S: 'A' with "B" yields 0x452, like "AB".
// Mixing in the character spreads one set over many buckets.
uint32_t HashELFPlusChar(const AnsiString& S, char Ch)
{
  uint32_t H = ElfStep(0, uint8_t(Ch));
  for (char B : S)
    H = ElfStep(H, uint8_t(B));
  return H;
}

// ------------------------------------------------------------ keyboard

TAdKeyboardMapping::TAdKeyboardMapping() = default;

TAdKeyboardMapping::~TAdKeyboardMapping() = default;

String TAdKeyboardMapping::ClassName() const { return QStringLiteral("TAdKeyboardMapping"); }

bool TAdKeyboardMapping::Add(const TAdKeyString& aKey, const TAdKeyString& aValue)
{
  // Cutting before hashing makes keys that agree in their first 63 characters the same key. Get
  // cuts in the same way; if only one of them did, long keys would land in different buckets and
  // not be found.
  const TAdKeyString Key = KeyString(aKey);
  std::vector<TEntry>& Chain = FTable[HashELF(Key) % BucketCount];
  for (const TEntry& E : Chain)
    if (E.Key == Key)
      return false;
  Chain.push_back({Key, KeyString(aValue)});
  ++FCount;
  return true;
}

TAdKeyString TAdKeyboardMapping::Get(const TAdKeyString& aKey) const
{
  const TAdKeyString Key = KeyString(aKey);
  for (const TEntry& E : FTable[HashELF(Key) % BucketCount])
    if (E.Key == Key)
      return E.Value;
  return {};
}

void TAdKeyboardMapping::Clear()
{
  for (auto& Chain : FTable)
    Chain.clear();
  FCount = 0;
}

void TAdKeyboardMapping::LoadFromFile(const String& aFileName)
{
  // Emptied before the file is opened, so a file that cannot be opened leaves an empty mapping,
  // not the former one.
  Clear();
  ForEachTextLine(aFileName, [this](const AnsiString& L) {
    if (L.isEmpty() || L.startsWith('*'))
      return;
    qsizetype I = 0;
    while (I < L.size() && L[I] == ' ')
      ++I;
    const qsizetype KeyStart = I;
    while (I < L.size() && L[I] != ' ')
      ++I;
    // A key without a value ends the line here. Since trailing spaces are gone, a space after the
    // key means that a value follows; words after the value are ignored.
    if (I >= L.size())
      return;
    const AnsiString Key = L.mid(KeyStart, I - KeyStart);
    while (I < L.size() && L[I] == ' ')
      ++I;
    const qsizetype ValueStart = I;
    while (I < L.size() && L[I] != ' ')
      ++I;
    Add(Key, L.mid(ValueStart, I - ValueStart));
  });
}

void TAdKeyboardMapping::LoadFromRes(const String& aResName)
{
  Clear();
  const bool Ok = ReadStoredResource(aResName, [this](TStoredReader& R) {
    // Key and value are read in separate statements because C++ does not fix the order in which
    // call arguments are evaluated.
    const TAdKeyString Key = R.Text();
    const TAdKeyString Value = R.Text();
    if (R.Ok())
      Add(Key, Value);
  });
  // Entries read before the damage was noticed are already in the table; clearing drops them so
  // that no partial mapping remains.
  if (!Ok)
    Clear();
}

// A mapping holding only "A" with value "B" takes 16 bytes: magic 4, count 4, two texts of 2 each,
// magic 4. Loading the form reverses each chain, so storing again can order the bytes differently,
// while lookups stay the same because keys are unique.
QByteArray TAdKeyboardMapping::StoredForm() const
{
  TStoredWriter W(FCount);
  for (const auto& Chain : FTable)
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
      W.Text(It->Key);
      W.Text(It->Value);
    }
  return W.Finish();
}

void TAdKeyboardMapping::StoreToBinFile(const String& aFileName) const { WriteFile(aFileName, StoredForm()); }

void TAdKeyboardMapping::DebugPrint(const String& aFileName) const
{
  WriteDump(aFileName, BucketCount, FCount, [this](TextFile& F, int32_t B) {
    for (auto It = FTable[B].rbegin(); It != FTable[B].rend(); ++It)
      Writeln(F, RightAligned(FromAnsi(It->Key), 20) + RightAligned(FromAnsi(It->Value), 20));
  });
}

// ------------------------------------------------------------ character sets

TAdCharSetMapping::TAdCharSetMapping() = default;

TAdCharSetMapping::~TAdCharSetMapping() = default;

String TAdCharSetMapping::ClassName() const { return QStringLiteral("TAdCharSetMapping"); }

// Expects a set name already cut by KeyString, since it compares the name as given. The result
// points into a chain, so it must not be kept across an Add or Clear.
const TAdCharSetMapping::TEntry* TAdCharSetMapping::Find(const TAdKeyString& aCharSet, uint8_t aCh) const
{
  for (const TEntry& E : FTable[HashELFPlusChar(aCharSet, char(aCh)) % BucketCount])
    if (E.Ch == aCh && E.CharSet == aCharSet)
      return &E;
  return nullptr;
}

bool TAdCharSetMapping::Add(const TAdKeyString& aCharSet, char aFromCh, char aToCh, const TAdKeyString& aFont,
                            char aGlyph)
{
  const TAdKeyString Set = KeyString(aCharSet);
  // Going through uint8_t orders characters from 0x80 up after the ASCII ones even where char is
  // signed. The int counter lets a range end at 255, where an 8-bit counter would wrap and never
  // stop.
  const int From = uint8_t(aFromCh);
  const int To = uint8_t(aToCh);
  for (int C = From; C <= To; ++C)
    if (Find(Set, uint8_t(C)))
      return false;
  // Runs only after the whole range proved free, which makes the call all or nothing. '0' to '2'
  // with glyph 'a' gives a, b and c; glyph numbers wrap at 256, so the 17th character from glyph
  // 0xF0 gets 0.
  for (int C = From; C <= To; ++C) {
    FTable[HashELFPlusChar(Set, char(C)) % BucketCount].push_back(
        {Set, KeyString(aFont), uint8_t(C), uint8_t(uint8_t(aGlyph) + (C - From))});
    ++FCount;
  }
  return true;
}

void TAdCharSetMapping::Clear()
{
  // The pending script goes as well, so loading a mapping also discards draw commands not yet
  // fetched.
  FScript.clear();
  for (auto& Chain : FTable)
    Chain.clear();
  FCount = 0;
}

void TAdCharSetMapping::GetFontNames(TStringList& aList) const
{
  aList.Clear();
  std::vector<String> Seen;
  for (const auto& Chain : FTable)
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
      // The spelling met first is the one listed, in bucket order and newest first within a chain.
      // "<Default>" appears only if an entry names it.
      const String Name = FromAnsi(It->Font);
      if (std::none_of(Seen.begin(), Seen.end(), [&](const String& S) { return SameText(S, Name); })) {
        Seen.push_back(Name);
        aList.Add(Name);
      }
    }
}

void TAdCharSetMapping::GenerateDrawScript(const TAdKeyString& aCharSet, const AnsiString& aText)
{
  if (aText.isEmpty())
    return;
  FScript.clear();
  const TAdKeyString Set = KeyString(aCharSet);
  const TAdKeyString Default(DefaultFontName);
  // The characters of one font gather in the queue; a change of font closes
  // the run.
  TAdKeyString RunFont;
  FCharQueue.Clear();
  const auto CloseRun = [&] {
    if (FCharQueue.Len() > 0)
      FScript.push_back({RunFont, FCharQueue.DupText()});
    FCharQueue.Clear();
  };
  for (char Ch : aText) {
    const TEntry* E = Find(Set, uint8_t(Ch));
    const TAdKeyString& Font = E ? E->Font : Default;
    // The run must be closed before RunFont changes, because CloseRun files the text under the old
    // font. Mapped and unmapped characters share a run when their fonts match: if '#' maps to
    // "<Default>" glyph 0xA3 and the letters are unmapped, "a#b" becomes one run, a, 0xA3, b.
    if (FCharQueue.Len() > 0 && Font != RunFont)
      CloseRun();
    RunFont = Font;
    FCharQueue.Add(E ? char(E->Glyph) : Ch);
  }
  CloseRun();
}

bool TAdCharSetMapping::GetNextDrawCommand(TAdKeyString& aFont, AnsiString& aText)
{
  // With no run left, both output arguments keep their former values.
  if (FScript.empty())
    return false;
  aFont = FScript.front().Font;
  aText = FScript.front().Text;
  FScript.pop_front();
  return true;
}

bool TAdCharSetMapping::ProcessCharSetLine(const AnsiString& aLine)
{
  std::vector<AnsiString> Fields;
  qsizetype I = 0;
  while (Fields.size() < 5) {
    while (I < aLine.size() && aLine[I] == ' ')
      ++I;
    if (I >= aLine.size())
      break;
    const char Quote = aLine[I];
    // A quote counts only at the start of a field, and the other kind may stand inside it. An
    // unclosed or empty quoted field rejects the line. The next field may follow the closing quote
    // without a space.
    if (Quote == '\'' || Quote == '"') {
      const qsizetype End = aLine.indexOf(Quote, I + 1);
      if (End < 0 || End == I + 1)
        return false;
      Fields.push_back(aLine.mid(I + 1, End - I - 1));
      I = End + 1;
    } else {
      const qsizetype Start = I;
      while (I < aLine.size() && aLine[I] != ' ')
        ++I;
      Fields.push_back(aLine.mid(Start, I - Start));
    }
  }
  if (Fields.size() < 5)
    return false;
  // One character, or "\x" and two hexadecimal digits.
  const auto CharField = [](const AnsiString& F, char& Ch) {
    if (F.size() == 1) {
      Ch = F[0];
      return true;
    }
    if (F.size() != 4 || !F.startsWith("\\x"))
      return false;
    bool Ok = false;
    const int V = F.mid(2).toInt(&Ok, 16);
    // The digit checks reject what toInt alone would take, such as the sign in "\x+5".
    if (!Ok || !std::isxdigit(uint8_t(F[2])) || !std::isxdigit(uint8_t(F[3])))
      return false;
    Ch = char(V);
    return true;
  };
  char From, To, Glyph;
  if (!CharField(Fields[1], From) || !CharField(Fields[2], To) || !CharField(Fields[4], Glyph))
    return false;
  // The result is ignored: true means the line was well formed, even if its range overlaps an
  // earlier one and adds nothing.
  Add(Fields[0], From, To, Fields[3], Glyph);
  return true;
}

void TAdCharSetMapping::LoadFromFile(const String& aFileName)
{
  Clear();
  ForEachTextLine(aFileName, [this](const AnsiString& L) {
    if (L.startsWith(' '))
      ProcessCharSetLine(L);
  });
}

void TAdCharSetMapping::LoadFromRes(const String& aResName)
{
  Clear();
  const bool Ok = ReadStoredResource(aResName, [this](TStoredReader& R) {
    const TAdKeyString Set = R.Text();
    const TAdKeyString Font = R.Text();
    const char Ch = char(R.Byte());
    const char Glyph = char(R.Byte());
    // The stored form has one entry per character, so each is added as a range of one.
    if (R.Ok())
      Add(Set, Ch, Ch, Font, Glyph);
  });
  if (!Ok)
    Clear();
}

QByteArray TAdCharSetMapping::StoredForm() const
{
  TStoredWriter W(FCount);
  for (const auto& Chain : FTable)
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
      W.Text(It->CharSet);
      W.Text(It->Font);
      W.Byte(It->Ch);
      W.Byte(It->Glyph);
    }
  return W.Finish();
}

void TAdCharSetMapping::StoreToBinFile(const String& aFileName) const { WriteFile(aFileName, StoredForm()); }

void TAdCharSetMapping::DebugPrint(const String& aFileName) const
{
  WriteDump(aFileName, BucketCount, FCount, [this](TextFile& F, int32_t B) {
    for (auto It = FTable[B].rbegin(); It != FTable[B].rend(); ++It)
      Writeln(F, RightAligned(FromAnsi(It->CharSet), 20) + RightAligned(QString::number(It->Ch), 4) +
                     RightAligned(FromAnsi(It->Font), 20) + RightAligned(QString::number(It->Glyph), 4));
  });
}
