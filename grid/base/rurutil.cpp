// Classification of cell text, numbers and dates, and the small helpers of
// the grid's text utilities. The codecs, lines, wide text and HTML live in
// rurutiltext.cpp.
#include "grid/base/rurutil.h"

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

bool IsDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// Letters compared case-insensitively, ASCII only (tag names).
bool SameLetters(QChar A, QChar B) { return A.toUpper() == B.toUpper(); }

// Positions in the text of the fields day, month and year of the short
// date format, ranked 0..2 in the order they appear.
struct TDateOrder {
  int32_t Rank[3]; // rank of day, month, year
};

// Ranks each field by counting the fields whose letter comes earlier. With dd/mm/yyyy, P is 1, 4,
// 7 and the ranks are 0, 1, 2; with mm/dd/yyyy, P is 4, 1, 7 and the ranks are 1, 0, 2.
TDateOrder ShortDateOrder()
{
  const String F = UpperCase(ShortDateFormat());
  const int32_t P[3] = {Pos(QChar(u'D'), F), Pos(QChar(u'M'), F), Pos(QChar(u'Y'), F)};
  TDateOrder O;
  for (int32_t I = 0; I < 3; ++I) {
    O.Rank[I] = 0;
    // Equal positions, as when two letters are missing and Pos gives 0 for both, are ordered by
    // index. The ranks so stay a permutation of 0..2, and IsDate uses each of its three fields
    // once.
    for (int32_t J = 0; J < 3; ++J)
      if (J != I && (P[J] < P[I] || (P[J] == P[I] && J < I)))
        ++O.Rank[I];
  }
  return O;
}

// Reads the time part for IsDate; at least one separator is required. In 10:30:15 the hours are
// cut off first, then 15 is read as the seconds and Rest is shortened to 30 for the minutes.
bool ParseTime(const String& T, TDateTime& Time)
{
  const QChar TS = TimeSeparator();
  const int32_t P1 = Pos(TS, T);
  if (P1 == 0)
    return false;
  int32_t H = 0, M = 0, S = 0;
  if (!TryStrToInt(Trim(Copy(T, 1, P1 - 1)), H) || H > 23)
    return false;
  String Rest = Copy(T, P1 + 1, T.length());
  const int32_t P2 = Pos(TS, Rest);
  if (P2 > 0) {
    if (!TryStrToInt(Trim(Copy(Rest, P2 + 1, Rest.length())), S) || S > 60)
      return false;
    Rest = Copy(Rest, 1, P2 - 1);
  }
  if (!TryStrToInt(Trim(Rest), M) || M >= 60)
    return false;
  return TryEncodeTime(H, M, S, 0, Time);
}

// A year written with one or two digits lies in 1926..2025; a longer one
// is taken as written.
int32_t WindowYear(const String& Field, int32_t Year)
{
  // The sign is dropped only to count the digits. Leading zeros do count, so 25 becomes 2025 while
  // 0025 stays the year 25.
  String Digits = Trim(Field);
  if (Digits.startsWith(u'-') || Digits.startsWith(u'+'))
    Digits.remove(0, 1);
  if (Digits.length() > 2)
    return Year;
  return Year <= 25 ? Year + 2000 : Year + 1900;
}

// 3/4/25 gives 4 March 2025 with MonthFirst and 3 April 2025 without. One kind of separator splits
// the whole text, so 3/4-25 has too few fields and gives 0.
TDateTime ShortDate(const String& S, bool MonthFirst)
{
  QChar Sep;
  if (Pos(QChar(u'/'), S) > 0)
    Sep = u'/';
  else if (Pos(QChar(u'.'), S) > 0)
    Sep = u'.';
  else if (Pos(QChar(u'-'), S) > 0)
    Sep = u'-';
  else
    return 0;
  const QStringList Fields = S.split(Sep);
  if (Fields.size() < 3)
    return 0;
  int32_t A = 0, B = 0, Y = 0;
  // A third separator leaves the year field holding it, which then fails.
  const String YearField = S.section(Sep, 2);
  if (!TryStrToInt(Fields[0], A) || !TryStrToInt(Fields[1], B) || !TryStrToInt(YearField, Y))
    return 0;
  Y = WindowYear(YearField, Y);
  return MonthFirst ? EncodeDate(Y, A, B) : EncodeDate(Y, B, A);
}

} // namespace

// ---------------------------------------------------------------- locale

QChar TimeSeparator() { return FormatSettings.TimeSeparator; }
QChar DateSeparator() { return FormatSettings.DateSeparator; }
QChar ThousandSeparator() { return FormatSettings.ThousandSeparator; }
QChar DecimalSeparator() { return FormatSettings.DecimalSeparator; }
String ShortDateFormat() { return FormatSettings.ShortDateFormat; }
String ShortTimeFormat() { return FormatSettings.ShortTimeFormat; }
String LongTimeFormat() { return FormatSettings.LongTimeFormat; }
String CurrencyString() { return FormatSettings.CurrencyString; }

// ---------------------------------------------------------------- files

int32_t GetFileVersion(const String& FileName)
{
  // The version resource is the block keyed "VS_VERSION_INFO" (UTF-16):
  // a 6-byte header, the key with its terminating zero, padding to 32
  // bits, then the fixed information, whose third 32-bit word is the
  // version's high half.
  constexpr qint64 MaxBytes = qint64(64) << 20;
  constexpr uint32_t Signature = 0xFEEF04BD;
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray Data = F.read(MaxBytes);
  // The 32 bytes are the 15 characters and the terminating zero at two bytes each, so a longer
  // string that merely begins with the key is no hit.
  const QByteArray Key(reinterpret_cast<const char*>(u"VS_VERSION_INFO"), 32);
  // Builds a 32-bit word from little-endian bytes. The cast keeps bytes above 127 from being
  // sign-extended; the caller checks the bounds.
  auto Word = [&Data](qsizetype At) {
    uint32_t V = 0;
    for (int I = 3; I >= 0; --I)
      V = (V << 8) | static_cast<uint8_t>(Data[At + I]);
    return V;
  };
  // The key may also occur as ordinary data, so a hit without the signature is passed over and the
  // search goes on. K >= 6 leaves room for the header and ends the loop on -1.
  for (qsizetype K = Data.indexOf(Key); K >= 6; K = Data.indexOf(Key, K + 1)) {
    // The padding counts from the start of the block, 6 bytes before the key: 6 + 32 = 38 rounds
    // up to 40, which puts the fixed information at K + 34. The 12 bytes required next cover the
    // signature and the word returned.
    const qsizetype Fixed = (K - 6) + ((6 + Key.size() + 3) & ~qsizetype(3));
    if (Fixed + 12 <= Data.size() && Word(Fixed) == Signature)
      return static_cast<int32_t>(Word(Fixed + 8));
  }
  return -1;
}

// ---------------------------------------------------------------- classification

TTextType TextType(const String& AText, bool CheckHTML)
{
  if (AText.isEmpty())
    return ttText;
  // Read as if followed by a space, without making that text: every cell
  // of every paint is asked.
  const qsizetype N = AText.length();
  const auto At = [&](qsizetype I) { return I < N ? AText[I] : QChar(u' '); };
  // The order of the tests decides between overlapping forms: a formula that contains a tag or a
  // URL is still a formula.
  if (AText[0] == u'=')
    return ttFormula;
  if (AText.startsWith(u"|\\")) {
    // Wide text stores each character as high byte, then low byte, after the two-character mark.
    // Index 3 is therefore the low byte of the first character and index 4 the high byte of the
    // second.
    if (N >= 5 && AText[3] == u'=' && AText[4] == QChar(0))
      return ttFormula;
    return ttUnicode;
  }
  if (AText.startsWith(u"{\\"))
    return ttRTF;
  if (CheckHTML && AText.contains(u'<')) {
    // Two letters after the "<" are enough, and any closing tag counts. Bold text is thus
    // recognised by its closing tag, while "a < b" stays plain text.
    static const char16_t* const Tags[] = {u"IM", u"IN", u"BR", u"HR", u"CO"};
    // A "<" as the last character has nothing after it to test. At supplies a blank when I + 2
    // lies just past the end.
    for (qsizetype I = 0; I + 1 < N; ++I) {
      if (AText[I] != u'<')
        continue;
      if (At(I + 1) == u'/')
        return ttHTML;
      for (const char16_t* T : Tags)
        if (SameLetters(At(I + 1), QChar(T[0])) && SameLetters(At(I + 2), QChar(T[1])))
          return ttHTML;
    }
  }
  return IsURL(AText) ? ttURL : ttText;
}

bool IsURL(const String& S)
{
  // Both marks hold a colon: a text without one (a number, most cells) is
  // settled by the quickest look.
  if (!S.contains(u':'))
    return false;
  return S.contains(QLatin1StringView("://")) || S.contains(QLatin1StringView("mailto:"));
}

void StripURLProtocol(String& S)
{
  qsizetype P = S.indexOf(u"://");
  if (P >= 0) {
    S.remove(0, P + 3);
    return;
  }
  P = S.indexOf(u"mailto:");
  if (P >= 0)
    S.remove(0, P + 7);
}

TAutoType IsType(const String& S) { return IsType(S, DecimalSeparator(), ThousandSeparator()); }

TAutoType IsType(const String& S, QChar DS, QChar TS)
{
  if (S.isEmpty())
    return atString;
  const QChar DateSep = DateSeparator();
  const QChar TimeSep = TimeSeparator();
  const QChar LocaleDS = DecimalSeparator();
  const QChar LocaleTS = ThousandSeparator();

  // One pass rules out integer, float and scientific form independently and counts the signs and
  // marks. The choice is made after the loop, where a time or date takes precedence over a number.
  bool IsInt = true, IsFloat = true, IsSci = true;
  int32_t Minus = 0, Exps = 0, Decs = 0, LastTS = -1;
  for (qsizetype I = 0; I < S.length(); ++I) {
    const QChar C = S[I];
    const bool Digit = IsDigit(C);
    if (C == u'-') {
      ++Minus;
      // An integer or float takes a minus only in front; a later one can still belong to an
      // exponent or a date.
      if (I > 0)
        IsInt = IsFloat = false;
    } else if (!Digit) {
      IsInt = false;
      if (C == TS) {
        // Thousand separators need three characters between them: 1,234,567 has them at indexes 1
        // and 5 and passes, 1,23,456 has them at 1 and 4 and does not.
        if (LastTS >= 0 && I - LastTS <= 3)
          IsFloat = false;
        LastTS = static_cast<int32_t>(I);
      } else if (C != DS)
        IsFloat = false;
    }
    if (C == DS)
      ++Decs;
    if (C == u'e' || C == u'E')
      ++Exps;
    const bool SciChar = Digit || C == u'e' || C == u'E' || C == u'+' || C == u'-' || C == LocaleDS || C == LocaleTS;
    if (!SciChar || C == TS)
      IsSci = false;
  }
  const QChar First = S[0];
  const QChar Last = S[S.length() - 1];
  if (Exps > 1 || First == u'e' || First == u'E' || Last == u'e' || Last == u'E' || Last == u'+' || Last == u'-')
    IsSci = false;

  // Dates and times: digits and separators only, starting with a digit, at
  // most two separators and never two in a row.
  auto SepCount = [&S](QChar Sep) -> int32_t {
    if (!IsDigit(S[0]))
      return -1;
    int32_t N = 0;
    for (qsizetype I = 0; I < S.length(); ++I) {
      if (S[I] == Sep) {
        if (I > 0 && S[I - 1] == Sep)
          return -1;
        ++N;
      } else if (!IsDigit(S[I]))
        return -1;
    }
    return N >= 1 && N <= 2 ? N : -1;
  };

  TAutoType Result = atString;
  if (IsInt)
    Result = atNumeric;
  else if (IsFloat && Exps == 0)
    Result = atFloat;
  else if (IsSci && Exps == 1)
    Result = atScientific;

  // Times and dates are settled before the minus signs are judged: with "-" as the date separator,
  // 2024-01-15 holds two of them and would otherwise end as a string.
  if (SepCount(TimeSep) > 0)
    return atTime;
  if (SepCount(DateSep) == 2)
    return atDate;
  // Two minus signs fit only a scientific number, one for the number and one for its exponent, as
  // in -1e-5.
  if ((Minus > 1 && !(Result == atScientific && Minus == 2)) || Decs > 1)
    return atString;
  return Result;
}

bool IsNumChar(QChar C) { return IsDigit(C); }
bool CheckNum(QChar C) { return IsDigit(C); }
bool CheckSignedNum(QChar C) { return IsDigit(C) || C == u'-'; }
bool CheckFloatNum(QChar C)
{
  return IsDigit(C) || C == ThousandSeparator() || C == DecimalSeparator() || C == u'e' || C == u'E';
}
bool CheckSignedFloatNum(QChar C) { return CheckFloatNum(C) || C == u'+' || C == u'-'; }
bool CheckSignedDottedNum(QChar C)
{
  return IsDigit(C) || C == u'+' || C == u'-' || C == u'.' || C == u'E' || C == u'e';
}
bool CheckFloatNumNoExp(QChar C)
{
  const char16_t U = C.unicode();
  return IsDigit(C) || C == ThousandSeparator() || C == DecimalSeparator() || U == 8 || U == 9 || U == 13 || U == 27 ||
         C == u'-';
}
bool CheckTerminator(QChar C) { return C == u' ' || C == u'\'' || C == u',' || C == u'-' || C == u'.'; }

// ---------------------------------------------------------------- numbers and dates

String RemoveSeps(const String& S)
{
  const QChar DS = DecimalSeparator();
  const QChar TS = ThousandSeparator();
  const String Trimmed = Trim(S);
  // Parentheses are looked for before the loop below removes the opening one.
  bool Negative = Trimmed.startsWith(u'(') && Trimmed.endsWith(u')');
  String T = S;
  // Drops leading characters until one can start a number and remembers a minus on the way. The
  // sign is put back once at the end, so with "," for thousands (1,234.50) becomes -1234.50. The
  // last character is left for the copy loop to judge.
  while (T.length() >= 2) {
    const QChar C = T[0];
    if (IsDigit(C) || C == DS || C == TS || C == u'e' || C == u'E')
      break;
    if (C == u'-')
      Negative = true;
    T.remove(0, 1);
  }
  String Result;
  for (const QChar C : T) {
    if (C == TS)
      continue;
    if (C == DS)
      Result += u'.';
    else if (IsDigit(C) || C == u'+' || C == u'-' || C == u'.' || C == u'E' || C == u'e')
      Result += C;
    else
      break;
  }
  return Negative ? u'-' + Result : Result;
}

String StripThousandSep(const String& S)
{
  String Result;
  for (const QChar C : S) {
    if (C == ThousandSeparator())
      continue;
    Result += C == DecimalSeparator() ? QChar(u'.') : C;
  }
  return Result;
}

String ToFixedDecSep(const String& S)
{
  // The type is checked first so that dates and free text keep their separators.
  const TAutoType T = IsType(S);
  return T == atNumeric || T == atFloat ? StripThousandSep(S) : S;
}

String FromFixedDecSep(const String& S)
{
  // Classified with the fixed separators, since the input is in that form whatever the process
  // settings are. Under a decimal comma 1.5 becomes 1,5.
  const TAutoType T = IsType(S, u'.', u',');
  if ((T != atNumeric && T != atFloat) || DecimalSeparator() == u'.')
    return S;
  String Result = S;
  Result.replace(u'.', DecimalSeparator());
  return Result;
}

// Collects three numbers in text order, then lets ShortDateOrder say which is day, month and year.
// DT is written only on success, so a caller's value survives a failure.
bool IsDate(const String& S, TDateTime& DT)
{
  const QChar Sep = DateSeparator();
  int32_t P = Pos(Sep, S);
  if (P == 0)
    return false;
  int32_t Fields[3] = {0, 0, 0};
  if (!TryStrToInt(Trim(Copy(S, 1, P - 1)), Fields[0]))
    return false;
  String Rest = Copy(S, P + 1, S.length());
  P = Pos(Sep, Rest);
  if (P == 0)
    return false;
  if (!TryStrToInt(Trim(Copy(Rest, 1, P - 1)), Fields[1]))
    return false;
  // Trimmed before the blank is looked for; otherwise a blank right after the separator would be
  // taken for the start of the time.
  Rest = Trim(Copy(Rest, P + 1, Rest.length()));
  String TimeText;
  P = Pos(QChar(u' '), Rest);
  if (P > 0) {
    TimeText = Trim(Copy(Rest, P + 1, Rest.length()));
    Rest = Copy(Rest, 1, P - 1);
  }
  if (!TryStrToInt(Rest, Fields[2]))
    return false;
  const TDateOrder O = ShortDateOrder();
  const int32_t Day = Fields[O.Rank[0]];
  const int32_t Month = Fields[O.Rank[1]];
  const int32_t Year = Fields[O.Rank[2]];
  // Quick upper bounds only; TryEncodeDate below refuses zeros and days the month lacks, such as
  // 31 April.
  if (Day >= 32 || Month > 12)
    return false;
  TDateTime Time = 0;
  if (!TimeText.isEmpty() && !ParseTime(TimeText, Time))
    return false;
  TDateTime D = 0;
  if (!TryEncodeDate(Year, Month, Day, D))
    return false;
  DT = D + Time;
  return true;
}

bool IsDateStr(const String& S)
{
  const QChar Sep = DateSeparator();
  const int32_t P = Pos(Sep, S);
  // P <= 1 covers both a missing separator and an empty first field. No field is read as a number,
  // so this is looser than IsDate: with "/" as the separator, "a/b/" passes.
  if (P <= 1)
    return false;
  return Pos(Sep, Copy(S, P + 1, S.length())) > 1;
}

TDateTime StrToShortdateUS(const String& S) { return ShortDate(S, true); }
TDateTime StrToShortDateEU(const String& S) { return ShortDate(S, false); }

TDateTime GetNextDate(TDateTime D, int32_t YearStep, int32_t MonthStep, int32_t DayStep, TDateTime DefaultStep)
{
  uint16_t Y = 0, M = 0, Day = 0;
  if (DayStep != 0 && YearStep == 0 && MonthStep == 0)
    return D + DayStep;
  if (YearStep != 0 && MonthStep == 0 && DayStep == 0) {
    DecodeDate(D, Y, M, Day);
    return EncodeDate(Y + YearStep, M, Day);
  }
  if (MonthStep != 0 && YearStep == 0 && DayStep == 0) {
    DecodeDate(D, Y, M, Day);
    // November plus 3 gives 14, which becomes February of the next year. With a single wrap, steps
    // from -12 to 12 always land in 1..12; a larger step may leave a month that EncodeDate
    // refuses.
    int32_t NewMonth = M + MonthStep;
    int32_t NewYear = Y;
    if (NewMonth < 1) {
      NewMonth += 12;
      --NewYear;
    } else if (NewMonth > 12) {
      NewMonth -= 12;
      ++NewYear;
    }
    // The day is not shortened to fit, so 31 January plus one month raises, as does 29 February
    // plus one year in the branch above.
    return EncodeDate(NewYear, NewMonth, Day);
  }
  return D + DefaultStep;
}

// ---------------------------------------------------------------- other

void SplitString(QChar Separator, const String& S, TStringList* List)
{
  // Pieces are appended, so entries already in List stay. Empty pieces count: "a,,b" split at ","
  // adds three entries, and an empty S adds one empty entry.
  for (const String& Piece : S.split(Separator))
    List->Add(Piece);
}

// With ";" as the separator, "a;b" returns "a" and leaves "b". A text that starts with the
// separator also returns "", but S gets shorter, which tells it from a text without one.
String GetToken(String& S, const String& Separator)
{
  const int32_t P = Pos(Separator, S);
  if (P == 0)
    return String();
  const String Token = Copy(S, 1, P - 1);
  Delete(S, 1, P - 1 + static_cast<int32_t>(Separator.length()));
  return Token;
}

String StringListToText(const TStringList& List)
{
  // The lines are joined with nothing between them, so their boundaries are lost.
  String Result;
  for (int32_t I = 0; I < List.Count(); ++I)
    Result += List[I];
  return Result;
}

int32_t FIPos(const String& Sub, const String& S) { return Pos(Sub, AnsiUpperCase(S)); }

bool NameToCell(const String& S, TPoint& Cell)
{
  const String U = UpperCase(S);
  // The shortest name, R1C1, has four characters.
  if (U.length() <= 3 || U[0] != u'R')
    return false;
  // In R12C3 the C is at position 4, so the row is the two characters from position 2 and the
  // column starts at position 5. A value below 3 means that there is no C or nothing between R and
  // C. Cell is written only when both numbers parse.
  const int32_t C = Pos(QChar(u'C'), U);
  if (C < 3)
    return false;
  int32_t Row = 0, Col = 0;
  if (!TryStrToInt(Copy(U, 2, C - 2), Row) || !TryStrToInt(Copy(U, C + 1, U.length()), Col))
    return false;
  Cell.X = Col;
  Cell.Y = Row;
  return true;
}

String RemoveAccentedStr(const String& S)
{
  // Canonical decomposition splits é into e and a combining accent, which the category test then
  // drops. A letter without a decomposition, such as ø, comes through unchanged.
  const String Decomposed = S.normalized(QString::NormalizationForm_D);
  String Result;
  Result.reserve(Decomposed.length());
  for (const QChar C : Decomposed) {
    const QChar::Category Cat = C.category();
    if (Cat == QChar::Mark_NonSpacing || Cat == QChar::Mark_SpacingCombining || Cat == QChar::Mark_Enclosing)
      continue;
    Result += C;
  }
  return Result;
}

String ShiftCase(const String& S)
{
  String Result;
  Result.reserve(S.length());
  bool WordStart = true;
  const qsizetype N = S.length();
  for (qsizetype I = 0; I < N; ++I) {
    const QChar C = S[I];
    if (CheckTerminator(C)) {
      Result += C;
      WordStart = true;
    } else if (WordStart) {
      Result += AnsiUpperCase(String(C));
      WordStart = false;
    } else
      Result += AnsiLowerCase(String(C));
    // "Mc" names, and Roman numerals I and II at the end of the text,
    // continue with a capital.
    if (Result == u"Mc" || (Result.endsWith(u" Mc") && Result.indexOf(u" Mc") == Result.length() - 3) ||
        (I >= N - 3 && (Result.endsWith(u" I") || Result.endsWith(u" II"))))
      WordStart = true;
  }
  return Result;
}

// The length is kept, so the result still shows how many characters the text has.
void StringToPassword(String& S, QChar PasswordChar) { S.fill(PasswordChar); }
void StringToOem(String&) {}
void OemToString(String&) {}

int32_t Limit(int32_t Value, int32_t Min, int32_t Max)
{
  // The lower bound is applied last and wins when the bounds cross: Limit(5, 10, 3) goes to 3 and
  // then to 10.
  if (Value > Max)
    Value = Max;
  if (Value < Min)
    Value = Min;
  return Value;
}

int32_t CheckLimits(int32_t Value, int32_t Min, int32_t Max)
{
  // Equal bounds switch the check off, so CheckLimits(7, 5, 5) stays 7. Negative bounds are
  // ignored like 0, and with crossed positive bounds the upper one wins, unlike in Limit.
  if (Min == Max)
    return Value;
  if (Min > 0 && Value < Min)
    Value = Min;
  if (Max > 0 && Value > Max)
    Value = Max;
  return Value;
}

int32_t MaxI(int32_t A, int32_t B) { return std::max(A, B); }
int32_t MinI(int32_t A, int32_t B) { return std::min(A, B); }

bool IsInGridRect(const TGridRect& R, int32_t ACol, int32_t ARow)
{
  // All four edges belong to the rectangle, so a single cell has Left = Right and Top = Bottom; a
  // rectangle with crossed edges contains no cell.
  return ACol >= R.Left && ACol <= R.Right && ARow >= R.Top && ARow <= R.Bottom;
}
