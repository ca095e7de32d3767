/*
 * Turns a variant value into display text under a spreadsheet number format, reporting a colour
 * and whether date or time parts were used. The public functions funnel into XlsFormatValueEx,
 * which sorts the value by type: text goes to FormatText, while numbers and dates become one
 * double. GetSection then splits the format at its semicolons and picks the section whose
 * condition holds or, failing that, one chosen by sign. A TXlsNumber walks that section from left
 * to right, each check consuming one piece at the shared position P and appending to Out. Two
 * marker strings stand in for results that cannot be shown.
 */
#include "grid/base/zogxlsfmt.h"

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QDateTime>
#include <QVariant>

#include <array>
#include <cmath>
#include <optional>

namespace {

// Result when no section applies to the value, and for a date value below zero.
const String XlsNoSection = QStringLiteral("###################");
// Stands for a single piece only, so the rest of the section is still written around it.
const String XlsDateFailed = QStringLiteral("##");

// Complement is true when the condition fails for the value. SupressNeg applies when the section
// is chosen by its own condition, SupressNegComp when the value falls through to the second of two
// sections because the first one's condition failed.
struct TResultCondition {
  bool SupressNeg = false;
  bool SupressNegComp = false;
  bool Complement = false;
  bool Assigned = false;
};

// One per section, in the spreadsheet order positive; negative; zero; text.
using TResultConditionArray = std::array<TResultCondition, 4>;
using WidestringArray = std::array<String, 4>;

TResultCondition GetResultCondition(bool SupressNeg, bool SupressNegComp, bool Complement, bool Assigned)
{
  return TResultCondition{SupressNeg, SupressNegComp, Complement, Assigned};
}

// The position of C in S from From on; -1 when it is not there.
qsizetype FindFrom(QStringView S, QChar C, qsizetype From) { return S.indexOf(C, From); }

// A number with "." as its decimal separator, whatever the locale says.
bool TryStrToFloatInvariant(QStringView S, double& Value)
{
  bool Ok = false;
  Value = S.trimmed().toDouble(&Ok);
  return Ok;
}

// The number of a condition: from after its operator up to the "]".
bool GetconditionNumber(QStringView S, qsizetype From, double& Value)
{
  const qsizetype Close = FindFrom(S, u']', From);
  return Close >= 0 && TryStrToFloatInvariant(S.mid(From, Close - From), Value);
}

struct TXlsColorName {
  const char16_t* Name;
  TColor Color;
};
// Blue sits in the high byte and red in the low one, so Red is 0x0000FF.
constexpr TXlsColorName XlsColors[] = {
    {u"Black", 0x000000},   {u"Cyan", 0xFFFF00}, {u"Blue", 0xFF0000},  {u"Green", 0x008000},
    {u"Magenta", 0xFF00FF}, {u"Red", 0x0000FF},  {u"White", 0xFFFFFF}, {u"Yellow", 0x00FFFF},
};

bool XlsIn(QChar C, QStringView Set) { return C.unicode() < 255 && Set.contains(C); }
bool XlsLiteralChar(QChar C) { return XlsIn(C, u" !$&'()<=>^{}~\u00B4"); }
bool XlsDateChar(QChar C) { return C.unicode() < 255 && QStringView(u"./:ACDHMNPQSTWY\\").contains(C.toUpper()); }
// Blanks, quotes, "*" and backslashes belong here so that text inside a number stays in its run: 0
// "kg" reaches FormatFloat as the single picture "0 kg".
bool XlsNumberChar(QChar C) { return XlsIn(C, u" \"#%*+,-.0?E\\e"); }

// The user's default locale settings, made on first use and kept.
TFormatSettings& GetDefaultLocaleFormatSettings()
{
  static TFormatSettings Settings;
  // A null separator marks settings that have not been loaded yet.
  if (Settings.DecimalSeparator.isNull())
    Settings = GetLocaleFormatSettings(LOCALE_USER_DEFAULT);
  return Settings;
}

// Gives the 12-hour marker a text to print when the settings have none; texts already present are
// kept.
void EnsureAMPM(TFormatSettings& S)
{
  if (S.TimeAMString.isEmpty())
    S.TimeAMString = QStringLiteral("AM");
  if (S.TimePMString.isEmpty())
    S.TimePMString = QStringLiteral("PM");
}

// 1462 is the day number of 1 January 1904 counted from 30 December 1899, so with Is1904 a value
// of 0 shows that day. X is a copy, so the shift does not reach the caller's value. On an
// exception Out still receives a printable marker, which is why callers can append it without
// testing the result.
bool TryFormatDateTime1904(const String& Format, bool Is1904, double X, const TFormatSettings& FS, String& Out)
{
  if (Is1904)
    X += 1462;
  try {
    Out = FormatDateTime(Format, X, FS);
    return true;
  } catch (const Exception&) {
    Out = XlsDateFailed;
    return false;
  }
}

// A condition right after "[": operator, number with "." up to "]".
std::optional<TResultCondition> EvalCondition(QStringView S, double X)
{
  struct TOp {
    const char16_t* Text;
    int Kind; // 0 <=, 1 <>, 2 <, 3 =, 4 >=, 5 >
  };
  // The first match wins, so the two-character operators must precede their one-character
  // prefixes. With "<" tested first, "<=5" would leave "=5", which is no number.
  static constexpr TOp Ops[] = {{u"<=", 0}, {u"<>", 1}, {u"<", 2}, {u"=", 3}, {u">=", 4}, {u">", 5}};
  for (const TOp& Op : Ops) {
    const QStringView T(Op.Text);
    if (!S.startsWith(T))
      continue;
    double E = 0;
    if (!GetconditionNumber(S, T.size(), E))
      return std::nullopt;
    switch (Op.Kind) {
    case 0:
      // With a limit of zero or less, matching values have no positive side, so the sign is
      // dropped: [<0]0 shows -5 as 5. With [<100]0 both signs can match and -5 stays -5.
      return GetResultCondition(E <= 0, true, !(X <= E), true);
    case 1:
      return GetResultCondition(false, true, !(X != E), true);
    case 2:
      return GetResultCondition(E <= 0, true, !(X < E), true);
    case 3:
      return GetResultCondition(true, false, !(X == E), true);
    case 4:
      // Here it is the failing values that are all negative when the limit is zero or less: in
      // [>=0]0;(0) the value -5 fails and the second section shows (5).
      return GetResultCondition(false, E <= 0, !(X >= E), true);
    default:
      return GetResultCondition(false, E <= 0, !(X > E), true);
    }
  }
  return std::nullopt;
}

// Text and Cond share their index, and just the first Count texts are filled. A default Cond entry
// has Assigned false, meaning the section carries no condition.
struct TXlsSections {
  WidestringArray Text;
  TResultConditionArray Cond;
  int Count = 0;
  int Chosen = -1; // the first section whose condition holds
};

// Splits at semicolons outside quotes, escapes and brackets, testing conditions against X on the
// way. Count ends between 1 and 4: an empty format gives one empty section, and ";;;" gives four.
TXlsSections GetSections(const String& F, double X)
{
  TXlsSections R;
  qsizetype Start = 0;
  bool Quoted = false;
  for (qsizetype I = 0; I < F.size(); ++I) {
    const QChar C = F[I];
    if (C == u'"') {
      Quoted = !Quoted;
    } else if (Quoted) {
      continue;
    } else if (C == u'\\') {
      ++I;
    } else if (C == u'[') {
      if (I + 2 < F.size()) {
        if (const auto Cond = EvalCondition(QStringView(F).mid(I + 1), X)) {
          // Other brackets such as [Red] yield no condition, so one may stand before the
          // condition. A second condition in the same section replaces the first, though Chosen
          // stays set if the first one held.
          R.Cond[R.Count] = *Cond;
          if (R.Chosen < 0 && !Cond->Complement)
            R.Chosen = R.Count;
        }
      }
      const qsizetype Close = FindFrom(F, u']', I);
      // Without a closing bracket, the rest of the format becomes the text of the current section.
      if (Close < 0)
        break;
      I = Close;
    } else if (C == u';') {
      R.Text[R.Count++] = F.mid(Start, I - Start);
      Start = I + 1;
      // Returning here keeps Count a valid index into the arrays; text after a fourth semicolon is
      // ignored.
      if (R.Count == 4)
        return R;
    }
  }
  R.Text[R.Count++] = F.mid(Start);
  return R;
}

// Which section a value without a holding condition uses, and whether it
// loses its minus sign.
int GetNegativeSign(const TXlsSections& S, double X, bool& Suppress)
{
  const int N = S.Count;
  const bool C0 = S.Cond[0].Assigned, C1 = S.Cond[1].Assigned, C2 = S.Cond[2].Assigned;
  Suppress = false;
  // Without conditions, "0;(0)" sends -5 to index 1 but 0 to index 0, while "0;(0);-" sends 0 to
  // index 2. An assigned first condition has already failed when this runs, so index 0 is then
  // ruled out for any value.
  if (C0 || (X <= 0 && N > 1 && (X != 0 || N > 2))) {
    if (!C1 && (X < 0 || N <= 2)) {
      // A section for negatives supplies its own sign, so -5 under "0;(0)" gives (5). In
      // "[>100]0;0" the second section also takes small positive values, so there -5 keeps its
      // minus.
      Suppress = N == 2 && C0 ? S.Cond[0].SupressNegComp : true;
      return 1;
    }
    return C2 ? 3 : 2;
  }
  return 0;
}

bool GetSection(const String& F, double X, String& Section, bool& Suppress, TXlsSections* All = nullptr)
{
  const TXlsSections S = GetSections(F, X);
  int Index = S.Chosen;
  if (Index < 0)
    Index = GetNegativeSign(S, X, Suppress);
  else
    Suppress = S.Cond[Index].SupressNeg;
  if (All)
    *All = S;
  // The index may lie past the last section: 3 under the lone section "[>5]0" gives index 1 with
  // Count 1. Section is left untouched then.
  if (Index >= S.Count)
    return false;
  Section = S.Text[Index];
  return true;
}

// A literal piece at P: a literal character, "\\" or "*" with the next
// character, "_" as a blank for the next one, or quoted text. False when P
// holds none.
bool XlsReadLiteral(const String& S, qsizetype& P, String& Out)
{
  const QChar C = S[P];
  if (XlsLiteralChar(C)) {
    Out += C;
    ++P;
  } else if (C == u'\\' || C == u'*') {
    // A trailing escape has nothing to copy. P may step past the end, so callers must test it with
    // "<" before reading again.
    if (P + 1 < S.size())
      Out += S[P + 1];
    P += 2;
  } else if (C == u'_') {
    Out += u' ';
    P += 2;
  } else if (C == u'"') {
    const qsizetype Close = S.indexOf(u'"', P + 1);
    // An unclosed quote takes the rest of the section.
    const qsizetype End = Close < 0 ? S.size() : Close;
    Out += S.mid(P + 1, End - P - 1);
    P = End + 1;
  } else {
    return false;
  }
  return true;
}

// "[Name]" at the start naming a colour: the colour and where reading goes on.
qsizetype CheckColor(const String& S, TColor& Color)
{
  if (!S.startsWith(u'['))
    return 0;
  const qsizetype Close = S.indexOf(u']');
  if (Close < 0)
    return 0;
  const QStringView Name = QStringView(S).mid(1, Close - 1);
  // The comparison is case-sensitive. On no match Color keeps the caller's value and 0 is
  // returned, so the bracket is left for the later checks.
  for (const TXlsColorName& C : XlsColors)
    if (Name == QStringView(C.Name)) {
      Color = C.Color;
      return Close + 1;
    }
  return 0;
}

// One section of a numeric value, piece by piece.
class TXlsNumber {
public:
  // The section and the settings are held by reference and must outlive this object.
  TXlsNumber(const String& S, double X, bool Suppress, bool Is1904, const TFormatSettings& DateSettings)
      : S(S), X(X), Suppress(Suppress), Is1904(Is1904), DateSettings(DateSettings)
  {
  }

  // An object serves one call, since X, Out and AfterHour keep their changes.
  String FormatNumber(TColor& Color, bool& HasDate, bool& HasTime)
  {
    P = CheckColor(S, Color);
    while (P < S.size()) {
      // The order matters. CheckOptional swallows any bracket, so the two bracket checks with a
      // meaning come first, and CheckLiteral takes a leading blank, quote or escape before a date
      // or number run can. A check that returns false has not moved P.
      if (CheckRegionalSettings() || CheckEllapsedTime(HasTime) || CheckOptional() || CheckLiteral() ||
          CheckDate(HasDate, HasTime) || CheckNumber())
        continue;
      // One unknown character discards the pieces built so far and yields the plain number;
      // "General" ends here at its "G".
      return FloatToStr(Suppress && X < 0 ? -X : X);
    }
    return Out;
  }

private:
  const String& S;
  double X;
  bool Suppress;
  bool Is1904;
  const TFormatSettings& DateSettings;
  qsizetype P = 0;
  String Out;
  bool AfterHour = false;

  qsizetype Remaining() const { return S.size() - P; }

  // Writes the text between "[$" and "-" or "]" and skips the rest: [$EUR-407] gives EUR.
  bool CheckRegionalSettings()
  {
    if (Remaining() < 4 || !QStringView(S).mid(P).startsWith(u"[$"))
      return false;
    P += 2;
    while (P < S.size() && S[P] != u'-' && S[P] != u']')
      Out += S[P++];
    const qsizetype Close = S.indexOf(u']', P);
    P = Close < 0 ? S.size() : Close + 1;
    return true;
  }

  bool CheckEllapsedTime(bool& HasTime)
  {
    if (S[P] != u'[')
      return false;
    const qsizetype Close = S.indexOf(u']', P);
    if (Close < 0 || Close == P + 1)
      return false;
    const QChar L = S[P + 1].toUpper();
    if (L != u'H' && L != u'M' && L != u'S')
      return false;
    for (qsizetype I = P + 1; I < Close; ++I)
      if (S[I].toUpper() != L)
        return false;
    // Units per day, as X counts days: 1.5 is 36 under [h] and 2160 under [m].
    const double Scale = L == u'H' ? 24 : L == u'M' ? 1440 : 86400;
    const double Units = std::trunc(X * Scale);
    // Beyond 64 bits (and infinity, NaN) there is no count to write: the
    // piece fails as a date that cannot be formatted.
    if (std::fabs(Units) < 9.2e18) {
      const auto V = static_cast<int64_t>(Units);
      const int Digits = static_cast<int>(Close - P - 1);
      // The sign is added after padding, so -0.25 under [hh] gives -06.
      String T = QString::number(V < 0 ? -V : V).rightJustified(Digits, u'0');
      Out += V < 0 ? u'-' + T : T;
    } else {
      Out += XlsDateFailed;
    }
    HasTime = true;
    // Lets the "mm" in "[h]:mm" be read as minutes.
    AfterHour = L == u'H';
    P = Close + 1;
    return true;
  }

  // Drops the remaining brackets, such as conditions, which GetSections has already evaluated. An
  // unclosed one ends the section.
  bool CheckOptional()
  {
    if (S[P] != u'[')
      return false;
    const qsizetype Close = S.indexOf(u']', P);
    if (QStringView(S).mid(P).startsWith(u"[$")) {
      qsizetype I = P + 2;
      while (I < S.size() && S[I] != u'-' && S[I] != u']')
        Out += S[I++];
    }
    P = Close < 0 ? S.size() : Close + 1;
    return true;
  }

  bool CheckLiteral() { return XlsReadLiteral(S, P, Out); }

  // The length of the 12-hour marker "AM/PM" or "A/P" at I, 0 without one.
  qsizetype AmPmAt(qsizetype I) const
  {
    const QStringView At = QStringView(S).mid(I);
    if (At.startsWith(u"AM/PM", Qt::CaseInsensitive))
      return 5;
    return At.startsWith(u"A/P", Qt::CaseInsensitive) ? 3 : 0;
  }

  // " AM/PM" after a time: the blanks belong to the time run so that its
  // hours are read on the 12-hour clock.
  qsizetype AmPmAhead(qsizetype I) const
  {
    qsizetype J = I;
    while (J < S.size() && S[J] == u' ')
      ++J;
    return J > I && AmPmAt(J) > 0 ? J : -1;
  }

  // Gathers a run of date characters into one FormatDateTime pattern, F, and formats it in a
  // single call. AfterHour is a member because a literal can split the runs: in h "h" m the last
  // letter still means minutes.
  bool CheckDate(bool& HasDate, bool& HasTime)
  {
    if (!XlsDateChar(S[P]))
      return false;
    String F;
    while (P < S.size()) {
      QChar C = S[P];
      if (!XlsDateChar(C)) {
        const qsizetype AmPm = AmPmAhead(P);
        if (AmPm < 0)
          break;
        F += S.mid(P, AmPm - P);
        P = AmPm;
        continue;
      }
      if (C == u'\\') {
        if (P + 1 >= S.size()) {
          ++P;
          break;
        }
        F += S[P + 1];
        P += 2;
        continue;
      }
      // Read as a whole at its "A": the "M" of "AM" after an hour is no
      // minute. "AM/PM" takes the locale's texts, "A/P" its own letters.
      if (const qsizetype Marker = AmPmAt(P)) {
        F += Marker == 5 ? QStringLiteral("AMPM") : S.mid(P, Marker);
        if (Marker == 5) {
          // The flags and the hour mark still take the "M" of "AM" as
          // any other "M": callers read "hh:mm AM/PM" as date and time.
          HasDate = HasDate || !AfterHour;
          AfterHour = false;
        }
        P += Marker;
        HasTime = true;
        continue;
      }
      const QChar U = C.toUpper();
      if (U == u'M') {
        qsizetype E = P;
        while (E < S.size() && S[E].toUpper() == u'M')
          ++E;
        if (AfterHour) {
          // FormatDateTime writes minutes as "n", so "h:mm:ss" becomes "h:nn:ss". The mark is then
          // cleared, so a later "m" is a month again.
          F += String(E - P, u'n');
          AfterHour = false;
          HasTime = true;
        } else {
          F += S.mid(P, E - P);
          HasDate = true;
        }
        P = E;
        continue;
      }
      if (U == u'C' || U == u'D' || U == u'Y')
        HasDate = true;
      else if (U == u'H' || U == u'N' || U == u'S')
        HasTime = true;
      if (U == u'H')
        AfterHour = true;
      F += C;
      ++P;
    }
    if (!F.isEmpty()) {
      String T;
      TryFormatDateTime1904(F, Is1904, X, DateSettings, T);
      Out += T;
    }
    return true;
  }

  // Builds a FormatFloat picture from the run, removing escapes and quotes.
  bool CheckNumber()
  {
    if (!XlsNumberChar(S[P]))
      return false;
    const qsizetype Start = P;
    String F;
    while (P < S.size() && XlsNumberChar(S[P])) {
      const QChar C = S[P];
      if (C == u'?') {
        // An unused "?" position prints nothing, as with "#", rather than a blank.
        F += u'#';
      } else if (C == u'*' || C == u'\\') {
        if (P + 1 < S.size())
          F += S[P + 1];
        ++P;
      } else if (C == u'%') {
        // Each percent sign scales once, so 0.25 under "0%" gives 25%. X stays scaled for the
        // pieces that follow.
        X *= 100;
        F += C;
      } else if (C == u'"' && P > Start) {
        ++P;
        while (P < S.size() && S[P] != u'"') {
          if (S[P] != u'\\')
            F += S[P];
          ++P;
        }
      } else {
        F += C;
      }
      ++P;
    }
    // Taken after the loop, because a percent sign anywhere in the run changes X.
    const double V = Suppress && X < 0 ? -X : X;
    Out += FormatFloat(F, V);
    return true;
  }
};

// "@": the text value.
bool CheckText(const String& Section, qsizetype& P, const String& Text, String& Out)
{
  if (Section[P] != u'@')
    return false;
  Out += Text;
  ++P;
  return true;
}

String FormatText(const String& Text, const String& Format, TColor& Color)
{
  // The 0 is a dummy: it affects conditions only, and just the texts and the count are used here.
  const TXlsSections S = GetSections(Format, 0);
  const String Section = S.Count == 4 ? S.Text[3] : S.Text[0];
  // A first section without "@" is meant for numbers, so the text passes unchanged. Its colour
  // counts only when it stands alone or before General: "[Red]" colours the text, "[Red]0.00" does
  // not.
  if (S.Count != 4 && !Section.contains(u'@')) {
    TColor C = Color;
    const qsizetype After = CheckColor(Section, C);
    const QStringView Rest = QStringView(Section).mid(After);
    if (After > 0 && (Rest.isEmpty() || Rest.compare(u"General", Qt::CaseInsensitive) == 0))
      Color = C;
    return Text;
  }
  qsizetype P = CheckColor(Section, Color);
  String Out;
  while (P < Section.size()) {
    const QChar C = Section[P];
    if (C == u'[') {
      const qsizetype Close = Section.indexOf(u']', P);
      P = Close < 0 ? Section.size() : Close + 1;
    } else if (!XlsReadLiteral(Section, P, Out) && !CheckText(Section, P, Text, Out)) {
      // A character with no meaning for text abandons the section and returns the raw text, though
      // a colour already read stays set. An empty fourth section never gets here and hides the
      // text.
      return Text;
    }
  }
  return Out;
}

// Days since 30 December 1899 with the time as a fraction of a day: 06:00 alone is 0.25.
TDateTime XlsDateValue(const QVariant& V)
{
  const auto Days = [](const QDate& D) { return static_cast<double>(QDate(1899, 12, 30).daysTo(D)); };
  const auto Fraction = [](const QTime& T) { return T.msecsSinceStartOfDay() / 86400000.0; };
  switch (V.metaType().id()) {
  case QMetaType::QDate:
    return Days(V.toDate());
  case QMetaType::QTime:
    return Fraction(V.toTime());
  default: {
    const QDateTime DT = V.toDateTime();
    const double D = Days(DT.date());
    // Before the base day the fraction still counts away from zero, so 06:00 on 29 December 1899
    // is -1.25.
    return D < 0 ? D - Fraction(DT.time()) : D + Fraction(DT.time());
  }
  }
}

} // namespace

String XlsFormat(const QVariant& Value, const String& Format)
{
  TColor Color = clNone;
  return XlsFormatValue1904(Value, Format, false, Color, nullptr);
}

String XlsFormatValue1904(const QVariant& Value, const String& Format, bool Is1904, TColor& Color,
                          const TFormatSettings* Settings)
{
  bool HasDate = false, HasTime = false;
  return XlsFormatValueEx(Value, Format, Is1904, Color, HasDate, HasTime, Settings);
}

String XlsFormatValueEx(const QVariant& Value, const String& Format, bool Is1904, TColor& Color, bool& HasDate,
                        bool& HasTime, const TFormatSettings* Settings)
{
  // Cleared first so that early returns report neither. Color is not reset and keeps the caller's
  // value unless the format names a colour.
  HasDate = HasTime = false;
  if (!Value.isValid() || Value.isNull())
    return String();
  const int Type = Value.metaType().id();
  if (Type == QMetaType::Bool)
    return Value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  const bool IsDate = Type == QMetaType::QDate || Type == QMetaType::QTime || Type == QMetaType::QDateTime;
  const bool IsNumber = Type == QMetaType::Int || Type == QMetaType::UInt || Type == QMetaType::LongLong ||
                        Type == QMetaType::ULongLong || Type == QMetaType::Double || Type == QMetaType::Float ||
                        Type == QMetaType::Short || Type == QMetaType::UShort || Type == QMetaType::UChar ||
                        Type == QMetaType::SChar || Type == QMetaType::Char;
  const bool IsText = Type == QMetaType::QString || Type == QMetaType::QByteArray || Type == QMetaType::QChar;
  // Empty text stays empty even when its section holds literals.
  if (IsText && Value.toString().isEmpty())
    return String();
  if (!IsNumber && !IsDate)
    return IsText && !Format.isEmpty() ? FormatText(Value.toString(), Format, Color) : Value.toString();
  const double X = IsDate ? XlsDateValue(Value) : Value.toDouble();
  if (Format.isEmpty())
    return IsDate ? DateTimeToStr(X) : FloatToStr(X);

  String Section;
  bool Suppress = false;
  if (!GetSection(Format, X, Section, Suppress))
    return XlsNoSection;
  const String Upper = Section.toUpper();
  // These two codes ask for the system's long date or long time. They replace the whole section,
  // use the global FormatSettings rather than Settings, and come before the check for negative
  // dates.
  if (Upper.contains(QStringLiteral("[$-F800]")) || Upper.contains(QStringLiteral("[$-F400]"))) {
    const bool Long = Upper.contains(QStringLiteral("[$-F800]"));
    (Long ? HasDate : HasTime) = true;
    String Out;
    TryFormatDateTime1904(Long ? FormatSettings.LongDateFormat : FormatSettings.LongTimeFormat, Is1904, X,
                          FormatSettings, Out);
    return Out;
  }
  // Applies to date-typed values only; a negative number goes on to the formatter even under a
  // date format.
  if (IsDate && X < 0)
    return XlsNoSection;
  TFormatSettings& Defaults = GetDefaultLocaleFormatSettings();
  EnsureAMPM(Defaults);
  TFormatSettings Given;
  if (Settings) {
    // The caller's settings are copied, so filling in the AM and PM texts does not alter them.
    Given = *Settings;
    EnsureAMPM(Given);
  }
  // Both branches are named objects of the same type, so the reference kept by N binds to one of
  // them and not to a temporary.
  TXlsNumber N(Section, X, Suppress, Is1904, Settings ? Given : Defaults);
  return N.FormatNumber(Color, HasDate, HasTime);
}
