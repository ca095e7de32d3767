// Filter expressions: the splitter of MatchStrEx, the term rules of Matches
// with their comparisons, and the wildcard matcher.
#include "grid/base/rurutil.h"

#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

#include <QVarLengthArray>

namespace {

// ---- comparisons

enum class TFilterRelation { Greater, GreaterEqual, Less, LessEqual };

template <typename T>
bool FilterRelationHolds(TFilterRelation Rel, const T& A, const T& B)
{
  switch (Rel) {
  case TFilterRelation::Greater:
    return A > B;
  case TFilterRelation::GreaterEqual:
    return A >= B;
  case TFilterRelation::Less:
    return A < B;
  case TFilterRelation::LessEqual:
    return A <= B;
  }
  return false;
}

// Plain decimal notation after the locale's separators are made plain:
// sign, digits, fraction, exponent, nothing else.
bool FilterNumber(QStringView S, double& Value)
{
  const QChar TS = ThousandSeparator(), DS = DecimalSeparator();
  QVarLengthArray<char16_t, 64> Plain;
  for (const QChar C : S) {
    if (C == TS)
      continue;
    Plain.append(C == DS ? u'.' : C.unicode());
  }
  const qsizetype N = Plain.size();
  qsizetype I = 0;
  if (I < N && (Plain[I] == u'+' || Plain[I] == u'-'))
    ++I;
  qsizetype Digits = 0;
  while (I < N && Plain[I] >= u'0' && Plain[I] <= u'9')
    ++I, ++Digits;
  if (I < N && Plain[I] == u'.') {
    ++I;
    while (I < N && Plain[I] >= u'0' && Plain[I] <= u'9')
      ++I, ++Digits;
  }
  if (Digits == 0)
    return false;
  if (I < N && (Plain[I] == u'e' || Plain[I] == u'E')) {
    ++I;
    if (I < N && (Plain[I] == u'+' || Plain[I] == u'-'))
      ++I;
    qsizetype Exp = 0;
    while (I < N && Plain[I] >= u'0' && Plain[I] <= u'9')
      ++I, ++Exp;
    if (Exp == 0)
      return false;
  }
  if (I != N)
    return false;
  bool Ok = false;
  Value = QStringView(Plain.data(), N).toDouble(&Ok);
  return Ok;
}

// A date counts as no number even when it reads as one ("1.2.3" never
// does, but a day-month text with "." separators might).
bool FilterValue(QStringView S, double& Number, bool& IsDateText, TDateTime& Date)
{
  IsDateText = S.contains(DateSeparator()) && IsDate(S.toString(), Date);
  return !IsDateText && FilterNumber(S, Number);
}

bool FilterCompare(QStringView Text, QStringView Operand, TFilterRelation Rel)
{
  double TN = 0, ON = 0;
  bool TD = false, OD = false;
  TDateTime TDate = 0, ODate = 0;
  const bool TNum = FilterValue(Text, TN, TD, TDate);
  const bool ONum = FilterValue(Operand, ON, OD, ODate);
  if (TNum && ONum)
    return FilterRelationHolds(Rel, TN, ON);
  // "Unknown" is not above 5: comparing its characters with the digits
  // would let every status text through a numeric filter.
  if (ONum)
    return false;
  if (TD && OD)
    return FilterRelationHolds(Rel, TDate, ODate);
  const int C = Text.left(255).compare(Operand.left(255), Qt::CaseSensitive);
  return FilterRelationHolds(Rel, C, 0);
}

// The operand after a comparison operator at OpEnd (past any "="): up to
// the end, an unquoted "&" or "|", or a space (for ">" a quoted space
// belongs to it); an opening quote and a closing last quote are dropped.
QStringView FilterOperand(QStringView Term, qsizetype OpEnd, bool Greater)
{
  qsizetype I = OpEnd;
  while (I < Term.size() && Term[I] == u' ')
    ++I;
  const qsizetype Start = I;
  bool Quoted = false;
  for (; I < Term.size(); ++I) {
    const QChar C = Term[I];
    if (C == u'"')
      Quoted = !Quoted;
    else if (!Quoted && (C == u'&' || C == u'|'))
      break;
    else if (C == u' ' && (!Greater || !Quoted))
      break;
  }
  QStringView Op = Term.mid(Start, I - Start);
  if (Op.startsWith(u'"'))
    Op = Op.mid(1);
  if (Op.endsWith(u'"'))
    Op.chop(1);
  return Op.left(255);
}

// ---- wildcards

struct TWildToken {
  enum Kind : uint8_t { Literal, One, Any } K;
  char16_t C;
};
using TWildTokens = QVarLengthArray<TWildToken, 64>;

// A quote is skipped; a quote right after a skipped one (or after such a
// literal quote) stands for itself. Quotes make nothing else literal: "*"
// and "?" stay wildcards between them. "!" is skipped and inverts the
// result, except in a pattern that begins with a quote.
bool CompileWildcard(QStringView P, TWildTokens& Tokens)
{
  bool Invert = false, AfterQuote = false;
  const bool LiteralBang = P.startsWith(u'"');
  for (const QChar C : P) {
    if (C == u'"') {
      if (AfterQuote)
        Tokens.append({TWildToken::Literal, u'"'});
      AfterQuote = true;
      continue;
    }
    AfterQuote = false;
    if (C == u'*') {
      if (Tokens.isEmpty() || Tokens.last().K != TWildToken::Any)
        Tokens.append({TWildToken::Any, 0});
    } else if (C == u'?') {
      Tokens.append({TWildToken::One, 0});
    } else if (!LiteralBang && C == u'!') {
      Invert = true;
    } else {
      Tokens.append({TWildToken::Literal, C.unicode()});
    }
  }
  return Invert;
}

// Back-tracks only to the last star: a later star always does at least as
// well as an earlier one, so retrying earlier stars (and their suffixes)
// can never find a match the last one missed.
bool WildMatch(const TWildTokens& T, QStringView S)
{
  qsizetype P = 0, I = 0, StarP = -1, StarI = 0;
  const qsizetype NP = T.size(), NS = S.size();
  while (I < NS) {
    if (P < NP && T[P].K == TWildToken::Any) {
      StarP = ++P;
      StarI = I;
    } else if (P < NP && (T[P].K == TWildToken::One || T[P].C == S[I].unicode())) {
      ++P;
      ++I;
    } else if (StarP >= 0) {
      P = StarP;
      I = ++StarI;
    } else {
      return false;
    }
  }
  while (P < NP && T[P].K == TWildToken::Any)
    ++P;
  return P == NP;
}

qsizetype UnquotedIndex(QStringView S, QChar C)
{
  bool Quoted = false;
  for (qsizetype I = 0; I < S.size(); ++I) {
    if (S[I] == u'"')
      Quoted = !Quoted;
    else if (!Quoted && S[I] == C)
      return I;
  }
  return -1;
}

} // namespace

int32_t StrUnquotedPos(QStringView S, QChar C) { return static_cast<int32_t>(UnquotedIndex(S, C)); }

bool Matches(QStringView Pattern, QStringView Text)
{
  const qsizetype GT = UnquotedIndex(Pattern, u'>');
  const qsizetype LT = UnquotedIndex(Pattern, u'<');
  bool G = true, L = true;
  bool HasGreater = GT >= 0, HasLess = LT >= 0;
  if (HasGreater) {
    const bool Eq = GT + 1 < Pattern.size() && Pattern[GT + 1] == u'=';
    G = FilterCompare(Text, FilterOperand(Pattern, GT + 1 + (Eq ? 1 : 0), true),
                      Eq ? TFilterRelation::GreaterEqual : TFilterRelation::Greater);
  }
  if (HasLess) {
    const bool Eq = LT + 1 < Pattern.size() && Pattern[LT + 1] == u'=';
    L = FilterCompare(Text, FilterOperand(Pattern, LT + 1 + (Eq ? 1 : 0), false),
                      Eq ? TFilterRelation::LessEqual : TFilterRelation::Less);
  }
  if (UnquotedIndex(Pattern, u'!') >= 0) {
    HasGreater = true;
    HasLess = true;
  }
  if (UnquotedIndex(Pattern, u'^') >= 0 && (HasGreater || HasLess))
    return L || G;
  if (UnquotedIndex(Pattern, u'&') >= 0 && HasGreater && HasLess)
    return L && G;
  if ((GT >= 0 && G) || (LT >= 0 && L))
    return true;
  TWildTokens Tokens;
  const bool Invert = CompileWildcard(Pattern, Tokens);
  return WildMatch(Tokens, Text) != Invert;
}

namespace {

bool MatchCondition(QStringView Condition, const String& Text, bool CaseSensitive)
{
  if (Condition == u"\"\"")
    return Text.isEmpty();
  if (CaseSensitive)
    return Matches(Condition, Text);
  return Matches(AnsiUpperCase(Condition.toString()), AnsiUpperCase(Text));
}

qsizetype ClosingIndex(QStringView S)
{
  int32_t Depth = 0;
  for (qsizetype I = 0; I < S.size(); ++I) {
    if (S[I] == u'(')
      ++Depth;
    else if (S[I] == u')' && --Depth == 0)
      return I;
  }
  return -1;
}

qsizetype FirstCharIndex(QStringView Chars, QStringView S)
{
  bool Quoted = false;
  int32_t Depth = 0;
  for (qsizetype I = 0; I < S.size(); ++I) {
    const QChar C = S[I];
    if (C == u'"')
      Quoted = !Quoted;
    else if (C == u'(')
      ++Depth;
    else if (C == u')' && Depth > 0)
      --Depth;
    else if (!Quoted && Depth == 0 && Chars.contains(C))
      return I;
  }
  return -1;
}

constexpr QStringView FilterOperators = u"&|;^";

bool MatchExpression(QStringView E, const String& Text, bool CaseSensitive, int32_t Depth)
{
  if (E.startsWith(u'='))
    E = E.mid(1);
  bool Result = false;
  QChar Joiner; // the operator before the current term; none for the first
  for (bool First = true;; First = false) {
    bool Term = false;
    qsizetype After = -1; // where the term ends
    if (E.startsWith(u'(')) {
      const qsizetype Close = ClosingIndex(E);
      if (Close > 0) {
        if (Depth >= FilterMaxNesting)
          throw EFilterExpressionError(
              QStringLiteral("Filter expression nests groups deeper than %1 levels").arg(FilterMaxNesting));
        Term = MatchExpression(E.mid(1, Close - 1), Text, CaseSensitive, Depth + 1);
        After = Close + 1;
      }
    }
    if (After < 0) {
      const qsizetype Op = FirstCharIndex(FilterOperators, E);
      After = Op < 0 ? E.size() : Op;
      Term = MatchCondition(E.left(After), Text, CaseSensitive);
    }
    if (First)
      Result = Term;
    else if (Joiner == u'&')
      Result = Result && Term;
    else
      Result = Result || Term;
    // Whatever stands between a group's ")" and the next operator joins
    // nothing and is passed over.
    const QStringView Next = E.mid(After);
    const qsizetype Op = FirstCharIndex(FilterOperators, Next);
    if (Op < 0)
      return Result;
    Joiner = Next[Op];
    E = Next.mid(Op + 1);
  }
}

} // namespace

bool MatchStr(const String& Condition, const String& Text, bool CaseSensitive)
{
  return MatchCondition(Condition, Text, CaseSensitive);
}

String StripLogicSpaces(const String& S)
{
  if (!S.contains(u' '))
    return S;
  String Result;
  Result.reserve(S.size());
  bool Quoted = false;
  for (const QChar C : S) {
    if (C == u'"')
      Quoted = !Quoted;
    if (C != u' ' || Quoted)
      Result += C;
  }
  return Result;
}

int32_t ClosingParenthesis(const String& S)
{
  return S.startsWith(u'(') ? static_cast<int32_t>(ClosingIndex(S) + 1) : 0;
}

QChar FirstChar(const String& Chars, const String& S, int32_t& Position)
{
  const qsizetype I = FirstCharIndex(Chars, S);
  Position = I < 0 ? -1 : static_cast<int32_t>(I + 1);
  return I < 0 ? QChar(u'\0') : S[I];
}

bool MatchStrEx(const String& Expression, const String& Text, bool CaseSensitive)
{
  const String E = StripLogicSpaces(Expression.trimmed());
  return MatchExpression(E, Text, CaseSensitive, 0);
}
