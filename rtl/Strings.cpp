/*
 * Searches, cuts, compares, converts and escapes strings, with positions counted from 1 and 0
 * meaning "not found". Most public functions are thin wrappers: the UTF-16 and byte overloads
 * share the templates in the first unnamed namespace, which turn positions into Qt's 0-based ones
 * and clip them. Comparisons come in two families, one by UTF-16 code unit through CompareFolded
 * and one through QString's case-insensitive compare. Case mapping likewise has a unit-by-unit
 * path and a code point path that understands surrogate pairs. The functions share no mutable
 * state; only Delete and Insert change an argument, the others return a new or shared string.
 */
#include "rtl/Strings.h"

#include <algorithm>

namespace {

// The clipping rules are shared by the UTF-16 and the byte forms.
template <typename S>
S CopyImpl(const S& Str, int Index, int Count)
{
  const qsizetype Len = Str.size();
  // A start before the text moves to 1 without shortening Count, so Copy("abcdef", -2, 3) gives
  // "abc".
  if (Index < 1)
    Index = 1;
  if (Count <= 0 || Index > Len)
    return S();
  // Characters left from Index on: with Len 5 and Index 4 that is 2, so a huge Count simply means
  // "to the end".
  const qsizetype Avail = Len - Index + 1;
  return Str.mid(Index - 1, std::min<qsizetype>(Count, Avail));
}

// Unlike CopyImpl, an Index below 1 is not moved to 1: a start outside the text deletes nothing.
// Only Count is clipped.
template <typename S>
void DeleteImpl(S& Str, int Index, int Count)
{
  const qsizetype Len = Str.size();
  if (Index < 1 || Index > Len || Count <= 0)
    return;
  Str.remove(Index - 1, std::min<qsizetype>(Count, Len - Index + 1));
}

template <typename S>
void InsertImpl(const S& Source, S& Str, int Index)
{
  if (Source.isEmpty())
    return;
  // Index is clamped at both ends: anything below 1 inserts at the front, anything past the end
  // appends. Without the upper clamp Qt would pad the gap up to the position.
  qsizetype At = Index < 1 ? 0 : Index - 1;
  At = std::min(At, Str.size());
  Str.insert(At, Source);
}

template <typename S, typename Sub>
int PosImpl(const Sub& SubStr, const S& Str, int Offset)
{
  // An Offset outside 1..size finds nothing, so an empty Str gives 0 here as well. The result
  // counts from the start of Str, not from Offset.
  if (Offset < 1 || Offset > Str.size())
    return 0;
  const qsizetype At = Str.indexOf(SubStr, Offset - 1);
  return At < 0 ? 0 : static_cast<int>(At + 1);
}

// Control characters count as blank along with the space; the no-break space U+00A0 does not.
inline bool IsBlank(char16_t C) { return C <= u' '; }

template <char16_t (*Map)(char16_t)>
String MapAscii(const String& S)
{
  const qsizetype Len = S.size();
  const QChar* P = S.constData();
  qsizetype First = 0;
  // Looks for the first character the mapping would change, so that text already in the wanted
  // case costs neither an allocation nor a copy.
  while (First < Len && Map(P[First].unicode()) == P[First].unicode())
    ++First;
  if (First == Len)
    return S; // shares the data, no copy
  String R = S;
  // The non-const data() detaches R from S; the writes below therefore leave the caller's string
  // alone.
  QChar* Q = R.data();
  for (qsizetype I = First; I < Len; ++I)
    Q[I] = QChar(Map(Q[I].unicode()));
  return R;
}

// Compares by UTF-16 code unit, then by length. Only the sign of the result has a meaning: "a"
// against "c" gives -2, while "AB" against "ABC" gives -1.
int CompareFolded(const String& S1, const String& S2, bool Fold)
{
  const qsizetype N = std::min(S1.size(), S2.size());
  const QChar* A = S1.constData();
  const QChar* B = S2.constData();
  for (qsizetype I = 0; I < N; ++I) {
    int C1 = A[I].unicode();
    int C2 = B[I].unicode();
    if (Fold) {
      C1 = AsciiUpper(char16_t(C1));
      C2 = AsciiUpper(char16_t(C2));
    }
    if (C1 != C2)
      return C1 - C2;
  }
  const qsizetype D = S1.size() - S2.size();
  return D < 0 ? -1 : (D > 0 ? 1 : 0);
}

inline int Sign(int V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }

String QuoteWith(const String& S, QChar Quote)
{
  String R;
  R.reserve(S.size() + 2);
  R += Quote;
  for (QChar C : S) {
    R += C;
    // An inner quote is written twice, which is what AnsiDequotedStr folds back to one.
    if (C == Quote)
      R += Quote;
  }
  R += Quote;
  return R;
}

// Windows-1252 code points of bytes 0x80..0x9F. The five bytes the code page
// leaves undefined map to the C1 control of the same value so that any byte
// string survives FromAnsi followed by ToAnsi.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char AnsiByteOf(char16_t C)
{
  // These values are the same in Windows-1252 and Unicode. The range 0x80..0x9F is left to the
  // table search: U+20AC is entry 0 and becomes byte 0x80. What the table lacks becomes '?'.
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
    return static_cast<char>(C);
  for (int I = 0; I < 32; ++I)
    if (Cp1252High[I] == C)
      return static_cast<char>(0x80 + I);
  return '?';
}

} // namespace

char ToAnsiChar(char16_t C) { return AnsiByteOf(C); }

String Copy(const String& S, int Index, int Count) { return CopyImpl(S, Index, Count); }
AnsiString Copy(const AnsiString& S, int Index, int Count) { return CopyImpl(S, Index, Count); }

int Pos(const String& Sub, const String& S, int Offset)
{
  // Qt finds an empty string at any valid offset; here an empty Sub counts as not found.
  if (Sub.isEmpty())
    return 0;
  return PosImpl(Sub, S, Offset);
}

int Pos(QChar Ch, const String& S, int Offset) { return PosImpl(Ch, S, Offset); }

int Pos(const AnsiString& Sub, const AnsiString& S, int Offset)
{
  if (Sub.isEmpty())
    return 0;
  return PosImpl(Sub, S, Offset);
}

void Delete(String& S, int Index, int Count) { DeleteImpl(S, Index, Count); }
void Delete(AnsiString& S, int Index, int Count) { DeleteImpl(S, Index, Count); }
void Insert(const String& Source, String& S, int Index) { InsertImpl(Source, S, Index); }
void Insert(const AnsiString& Source, AnsiString& S, int Index) { InsertImpl(Source, S, Index); }

String Trim(const String& S)
{
  const QChar* P = S.constData();
  qsizetype B = 0;
  qsizetype E = S.size();
  while (B < E && IsBlank(P[B].unicode()))
    ++B;
  while (E > B && IsBlank(P[E - 1].unicode()))
    --E;
  // Text with nothing to trim is returned as is, sharing its data. In text that is all blanks B
  // has reached E, so the result is empty.
  return (B == 0 && E == S.size()) ? S : S.mid(B, E - B);
}

String TrimLeft(const String& S)
{
  const QChar* P = S.constData();
  qsizetype B = 0;
  while (B < S.size() && IsBlank(P[B].unicode()))
    ++B;
  return B == 0 ? S : S.mid(B);
}

String TrimRight(const String& S)
{
  const QChar* P = S.constData();
  qsizetype E = S.size();
  while (E > 0 && IsBlank(P[E - 1].unicode()))
    --E;
  return E == S.size() ? S : S.left(E);
}

AnsiString Trim(const AnsiString& S)
{
  const char* P = S.constData();
  qsizetype B = 0;
  qsizetype E = S.size();
  // The cast matters where char is signed: bytes from 0x80 up would be negative, pass as blanks
  // and be trimmed away.
  while (B < E && static_cast<unsigned char>(P[B]) <= 32)
    ++B;
  while (E > B && static_cast<unsigned char>(P[E - 1]) <= 32)
    --E;
  return (B == 0 && E == S.size()) ? S : S.mid(B, E - B);
}

String UpperCase(const String& S) { return MapAscii<AsciiUpper>(S); }
String LowerCase(const String& S) { return MapAscii<AsciiLower>(S); }
namespace {

// One code point to one (the simple mappings), so that the length and every
// position stay: a caller cuts and selects by them. A mapping that would
// leave the plane of the letter, and a half of a surrogate pair without its
// other half, leave the text as it is.
template <char32_t (*Map)(char32_t)>
String MapCodePoints(const String& S)
{
  String R = S;
  QChar* P = R.data();
  const qsizetype N = R.size();
  for (qsizetype I = 0; I < N; ++I) {
    if (P[I].isHighSurrogate() && I + 1 < N && P[I + 1].isLowSurrogate()) {
      const char32_t M = Map(QChar::surrogateToUcs4(P[I], P[I + 1]));
      // A pair is replaced only by another pair; a result that fits one unit would shorten the
      // text.
      if (QChar::requiresSurrogates(M)) {
        P[I] = QChar(QChar::highSurrogate(M));
        P[I + 1] = QChar(QChar::lowSurrogate(M));
      }
      // Steps over the low half, which has been handled together with its high half.
      ++I;
    } else if (!P[I].isSurrogate()) {
      const char32_t M = Map(P[I].unicode());
      if (!QChar::requiresSurrogates(M))
        P[I] = QChar(static_cast<char16_t>(M));
    }
  }
  return R;
}

// QChar leaves a letter unmapped when its full mapping is longer than one
// character. The simple upper case of such a lower-case letter is its title
// case form ("\u1F80" to "\u1F88"; none for the sharp s), the simple lower
// case of the dotted capital I the first character of its full form.
char32_t SimpleUpper(char32_t C)
{
  const char32_t M = QChar::toUpper(C);
  const QChar::Category K = QChar::category(C);
  // A real mapping is taken at once. A character that is neither a lower-case nor a title-case
  // letter has no special form to look for, which spares it the temporary strings below.
  if (M != C || (K != QChar::Letter_Lowercase && K != QChar::Letter_Titlecase))
    return M;
  return QString::fromUcs4(&C, 1).toUpper() != QString::fromUcs4(&C, 1) ? QChar::toTitleCase(C) : M;
}

char32_t SimpleLower(char32_t C)
{
  const char32_t M = QChar::toLower(C);
  if (M != C || QChar::category(C) != QChar::Letter_Uppercase)
    return M;
  // For U+0130 the full lower case is "i" followed by a combining dot; the first code point, "i",
  // is kept so that the length stays.
  const String Full = QString::fromUcs4(&C, 1).toLower();
  return Full.isEmpty() ? M : Full.toUcs4().front();
}

} // namespace

String AnsiUpperCase(const String& S) { return MapCodePoints<SimpleUpper>(S); }
String AnsiLowerCase(const String& S) { return MapCodePoints<SimpleLower>(S); }

int CompareStr(const String& S1, const String& S2) { return CompareFolded(S1, S2, false); }
int CompareText(const String& S1, const String& S2) { return CompareFolded(S1, S2, true); }
bool SameStr(const String& S1, const String& S2) { return S1 == S2; }
// Folding works unit by unit and never changes the length, so different sizes settle the answer
// without a scan.
bool SameText(const String& S1, const String& S2) { return S1.size() == S2.size() && CompareFolded(S1, S2, true) == 0; }

int AnsiCompareStr(const String& S1, const String& S2)
{
  // Collation order: letters compare without case first, so "apple" sorts
  // before "Banana"; only texts equal but for case are ordered by it, lower
  // case first as on the desktop the users know.
  const int R = Sign(QString::compare(S1, S2, Qt::CaseInsensitive));
  if (R != 0)
    return R;
  // The minus puts lower case first: for "a" against "A" the code units differ by 97 - 65 = 32,
  // the sign is 1, and the result is -1.
  return -Sign(CompareFolded(S1, S2, false));
}

int AnsiCompareText(const String& S1, const String& S2) { return Sign(QString::compare(S1, S2, Qt::CaseInsensitive)); }

bool AnsiSameText(const String& S1, const String& S2) { return QString::compare(S1, S2, Qt::CaseInsensitive) == 0; }

bool StartsText(const String& SubText, const String& Text)
{
  return SubText.isEmpty() || Text.startsWith(SubText, Qt::CaseInsensitive);
}

bool EndsText(const String& SubText, const String& Text)
{
  return SubText.isEmpty() || Text.endsWith(SubText, Qt::CaseInsensitive);
}

// An empty SubText is not contained in any text, although StartsText and EndsText accept it.
bool ContainsText(const String& Text, const String& SubText)
{
  return !SubText.isEmpty() && Text.contains(SubText, Qt::CaseInsensitive);
}

bool StartsStr(const String& SubText, const String& Text)
{
  return SubText.isEmpty() || Text.startsWith(SubText, Qt::CaseSensitive);
}

bool EndsStr(const String& SubText, const String& Text)
{
  return SubText.isEmpty() || Text.endsWith(SubText, Qt::CaseSensitive);
}

// Drops each single '&' and turns "&&" into one '&': "&Save && Exit" becomes "Save & Exit". A lone
// '&' at the end is dropped too.
String WithoutAccelerator(const String& Caption)
{
  String Out;
  Out.reserve(Caption.size());
  for (qsizetype I = 0; I < Caption.size(); ++I) {
    if (Caption.at(I) != QLatin1Char('&'))
      Out += Caption.at(I);
    else if (I + 1 < Caption.size() && Caption.at(I + 1) == QLatin1Char('&'))
      Out += Caption.at(++I);
  }
  return Out;
}

// Returns the character after the first single '&', in the case it is written in, or 0 when there
// is none. For "Save && &Exit" the doubled pair is skipped and the result is 'E'. The loop stops
// before the last character because an '&' there marks nothing.
char16_t AcceleratorOf(const String& Caption)
{
  for (qsizetype I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption.at(I) != QLatin1Char('&'))
      continue;
    if (Caption.at(I + 1) != QLatin1Char('&'))
      return Caption.at(I + 1).unicode();
    ++I;
  }
  return 0;
}

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags)
{
  // An empty pattern would match at every position without moving From forward, so a replace-all
  // would not end.
  if (OldPattern.isEmpty())
    return S;
  const Qt::CaseSensitivity Cs = (Flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  qsizetype At = S.indexOf(OldPattern, 0, Cs);
  if (At < 0)
    return S;
  String R;
  R.reserve(S.size());
  qsizetype From = 0;
  while (At >= 0) {
    R.append(S.constData() + From, At - From);
    R.append(NewPattern);
    // The search goes on in S behind the match, so inserted text is not searched again: replacing
    // every "a" by "aa" in "aba" gives "aabaa".
    From = At + OldPattern.size();
    if (!(Flags & rfReplaceAll))
      break;
    At = S.indexOf(OldPattern, From, Cs);
  }
  // Copies what follows the last replacement, including later matches when rfReplaceAll is not
  // set.
  R.append(S.constData() + From, S.size() - From);
  return R;
}

String StringOfChar(QChar Ch, int Count) { return Count <= 0 ? String() : String(Count, Ch); }

String QuotedStr(const String& S) { return QuoteWith(S, QLatin1Char('\'')); }

String AnsiQuotedStr(const String& S, QChar Quote) { return QuoteWith(S, Quote); }

// Takes the quoted text at the start of S, with doubled quotes made single, and drops whatever
// follows the closing quote: 'it''s' x gives it's. Text that does not begin with Quote is returned
// unchanged.
String AnsiDequotedStr(const String& S, QChar Quote)
{
  const qsizetype Len = S.size();
  if (Len == 0 || S.at(0) != Quote)
    return S;
  String R;
  R.reserve(Len);
  qsizetype I = 1;
  while (I < Len) {
    if (S.at(I) == Quote) {
      if (I + 1 < Len && S.at(I + 1) == Quote) {
        R += Quote;
        I += 2;
        continue;
      }
      ++I; // the closing quote
      break;
    }
    R += S.at(I);
    ++I;
  }
  // A text that is not properly closed (the extraction ran to its end, or
  // gave nothing) is not a quoted text: it comes back as it was.
  const bool FullyQuoted = S.at(0) == Quote && S.at(Len - 1) == Quote;
  if ((R.isEmpty() || I >= Len) && !FullyQuoted)
    return S;
  return R;
}

// Position of the last character of S that occurs in Delimiters, which is a set of characters and
// not a substring: "." in "a.b.c" gives 4.
int LastDelimiter(const String& Delimiters, const String& S)
{
  for (qsizetype I = S.size(); I > 0; --I)
    if (Delimiters.contains(S.at(I - 1)))
      return static_cast<int>(I);
  return 0;
}

bool IsDelimiter(const String& Delimiters, const String& S, int Index)
{
  if (Index < 1 || Index > S.size())
    return false;
  return Delimiters.contains(S.at(Index - 1));
}

AnsiString ToAnsi(const String& S)
{
  const qsizetype Len = S.size();
  AnsiString R(Len, Qt::Uninitialized);
  char* Out = R.data();
  const QChar* P = S.constData();
  // Plain ASCII (telegrams, commands, numbers: nearly everything sent)
  // eight characters at a time; the fixed inner loops vectorise.
  qsizetype I = 0;
  for (; I + 8 <= Len; I += 8) {
    char16_t Any = 0;
    for (int K = 0; K < 8; ++K)
      Any |= P[I + K].unicode();
    if (Any >= 0x80)
      break;
    for (int K = 0; K < 8; ++K)
      Out[I + K] = static_cast<char>(P[I + K].unicode());
  }
  // The write position gets its own counter because each surrogate pair takes two units but yields
  // one byte, leaving N behind I.
  qsizetype N = I;
  for (; I < Len; ++I) {
    const char16_t C = P[I].unicode();
    // A character outside the basic plane is one '?', not two.
    if (QChar::isHighSurrogate(C) && I + 1 < Len && QChar::isLowSurrogate(P[I + 1].unicode()))
      ++I;
    // For a pair C is still the high half, which AnsiByteOf turns into the single '?'.
    Out[N++] = AnsiByteOf(C);
  }
  // Cuts off the bytes that pairs left unwritten; the buffer was created uninitialized with one
  // byte per UTF-16 unit.
  R.truncate(N);
  return R;
}

String FromAnsi(const AnsiString& S)
{
  const qsizetype Len = S.size();
  // Each byte gives exactly one UTF-16 unit, so this length is final and every position is filled
  // by one of the two loops.
  String R(Len, Qt::Uninitialized);
  QChar* Out = R.data();
  const char* P = S.constData();
  qsizetype I = 0;
  for (; I + 8 <= Len; I += 8) {
    unsigned char Any = 0;
    for (int K = 0; K < 8; ++K)
      Any |= static_cast<unsigned char>(P[I + K]);
    if (Any >= 0x80)
      break;
    for (int K = 0; K < 8; ++K)
      Out[I + K] = QChar(char16_t(static_cast<unsigned char>(P[I + K])));
  }
  for (; I < Len; ++I) {
    const unsigned char B = static_cast<unsigned char>(P[I]);
    // Outside 0x80..0x9F the byte value is the code point; inside it the table decides, so 0x80
    // becomes U+20AC.
    Out[I] = QChar((B >= 0x80 && B <= 0x9F) ? Cp1252High[B - 0x80] : char16_t(B));
  }
  return R;
}

// Accepts only ASCII letters, digits and '_', with no digit in front: "A1" passes, "1A" and the
// empty string do not.
bool IsValidIdent(const String& Ident)
{
  if (Ident.isEmpty())
    return false;
  for (int I = 0; I < Ident.size(); ++I) {
    const char16_t C = Ident.at(I).unicode();
    const bool Letter = (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_';
    const bool Digit = C >= u'0' && C <= u'9';
    if (!Letter && !(Digit && I > 0))
      return false;
  }
  return true;
}

// Orders text with its digit runs compared as numbers, so "file2" comes before "file10".
// Differences are weighed in this order: numbers and case-folded characters from left to right,
// then length, then leading zeros, and last the exact characters. Only identical strings give 0.
int StrCmpLogical(const String& S1, const String& S2)
{
  const qsizetype N1 = S1.length(), N2 = S2.length();
  qsizetype I = 0, J = 0;
  int ZeroTie = 0;
  auto IsDigitAt = [](const String& S, qsizetype K) { return S[K] >= u'0' && S[K] <= u'9'; };
  while (I < N1 && J < N2) {
    if (IsDigitAt(S1, I) && IsDigitAt(S2, J)) {
      const qsizetype Z1 = I, Z2 = J;
      while (I < N1 && S1[I] == u'0')
        ++I;
      while (J < N2 && S2[J] == u'0')
        ++J;
      const qsizetype D1 = I, D2 = J;
      while (I < N1 && IsDigitAt(S1, I))
        ++I;
      while (J < N2 && IsDigitAt(S2, J))
        ++J;
      // A longer run without its leading zeros is the larger number.
      if (I - D1 != J - D2)
        return I - D1 < J - D2 ? -1 : 1;
      // Both runs now have the same length, so the first differing digit decides. No run is
      // converted to an integer, so its length cannot cause an overflow.
      for (qsizetype K = 0; K < I - D1; ++K)
        if (S1[D1 + K] != S2[D2 + K])
          return S1[D1 + K] < S2[D2 + K] ? -1 : 1;
      // The first difference in leading zeros is only remembered, fewer zeros first: "a1" comes
      // before "a01". Any later difference outweighs it, so "a01b" still comes before "a1c".
      if (ZeroTie == 0 && D1 - Z1 != D2 - Z2)
        ZeroTie = D1 - Z1 < D2 - Z2 ? -1 : 1;
      continue;
    }
    const char16_t C1 = S1[I].toCaseFolded().unicode(), C2 = S2[J].toCaseFolded().unicode();
    if (C1 != C2)
      return C1 < C2 ? -1 : 1;
    ++I;
    ++J;
  }
  // One text is used up, and the one with something left is the larger.
  if (I < N1 || J < N2)
    return I < N1 ? 1 : -1;
  if (ZeroTie != 0)
    return ZeroTie;
  // What is left can differ only in case; the exact comparison gives such texts a fixed order
  // instead of calling them equal.
  const int R = S1.compare(S2);
  return R < 0 ? -1 : R > 0 ? 1 : 0;
}

// Escapes in one pass over the source, so the '&' of an inserted entity is not escaped again.
// Carriage return, line feed and tab become character references because an XML parser would
// otherwise normalise them, turning line ends into a line feed and, in attribute values, white
// space into blanks.
String XmlEscaped(const String& S)
{
  String R;
  // The extra eighth is only a guess at the growth; the string still grows when more is escaped.
  R.reserve(S.size() + S.size() / 8);
  for (const QChar C : S) {
    switch (C.unicode()) {
    case '&':
      R += QLatin1String("&amp;");
      break;
    case '<':
      R += QLatin1String("&lt;");
      break;
    case '>':
      R += QLatin1String("&gt;");
      break;
    case '"':
      R += QLatin1String("&quot;");
      break;
    case '\'':
      R += QLatin1String("&apos;");
      break;
    case '\r':
      R += QLatin1String("&#13;");
      break;
    case '\n':
      R += QLatin1String("&#10;");
      break;
    case '\t':
      R += QLatin1String("&#9;");
      break;
    default:
      R += C;
    }
  }
  return R;
}
