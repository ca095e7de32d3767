// Filter expressions: the cases a filter or search user types, wildcards
// against Python's fnmatch.fnmatchcase, and a pattern that retrying every
// star would never finish.
#include "grid/base/rurutil.h"

#include "rtl/FormatSettings.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <random>

namespace {

struct TFilterCase {
  const char* Expression;
  const char* Text;
  bool Expected;
};

void CheckFilterCases(std::initializer_list<TFilterCase> Cases, bool CaseSensitive = true)
{
  for (const TFilterCase& C : Cases)
    EXPECT_EQ(MatchStrEx(QString::fromUtf8(C.Expression), QString::fromUtf8(C.Text), CaseSensitive), C.Expected)
        << "\"" << C.Expression << "\" on \"" << C.Text << "\"";
}

TEST(FilterMatch, WildcardsAndLiterals)
{
  CheckFilterCases({
      {"abc", "abc", true},   {"abc", "xabc", false}, {"abc", "abcd", false}, {"abc", "ABC", false},
      {"ab*", "abzz", true},  {"ab*", "zab", false},  {"*ab", "zzab", true},  {"*ab", "abz", false},
      {"*ab*", "zabz", true}, {"*ab*", "azb", false}, {"a?c", "abc", true},   {"a?c", "axc", true},
      {"a?c", "ac", false},   {"x*x", "xx", true},    {"x*x", "xax", true},   {"x*x", "x", false},
      {"**a", "a", true},     {"*", "", true},        {"?", "", false},
  });
  CheckFilterCases({{"abc", "ABC", true}, {"a*C", "AbC", true}}, false);
  // Without case, pattern and text are compared letter by letter: a sharp
  // s is no SS, an accented letter finds its capital.
  CheckFilterCases({{"*\u00DF*", "Stra\u00DFe", true},
                    {"*\u00DF*", "Strasse", false},
                    {"=stra\u00DF*", "STRA\u00DFE", true},
                    {"*\u00E9*", "\u00C9clair", true},
                    {"*\u0131*", "I", true}},
                   false);
}

TEST(FilterMatch, Comparisons)
{
  CheckFilterCases({
      {">5", "7", true},
      {">5", "5.5", true},
      {">5", "5", false},
      {">=5", "5", true},
      {"<5", "4", true},
      {"<=5", "5", true},
      {"<=5", "6", false},
      {">=5&<=10", "5", true},
      {">=5&<=10", "7.5", true},
      {">=5&<=10", "10", true},
      {">=5&<=10", "11", false},
      {"<3|>8", "2", true},
      {"<3|>8", "9", true},
      {"<3|>8", "5", false},
      {">b", "c", true},
      {">b", "a", false},
      {">1,000", "1,234.5", true},
      // A number operand never passes a text that is no number.
      {">5", "Unknown", false},
      {"<5", "Unknown", false},
      {">5", "", false},
      {"<=5", "abc", false},
      {">\"b c\"", "b d", true},
      {">\"b c\"", "b b", false},
      {" > 5 & < 10 ", "7", true},
      {" > 5 & < 10 ", "10", false},
  });
  // MatchStr given a range directly joins both parts.
  EXPECT_TRUE(MatchStr(">=5 & <=10", "7", true));
  EXPECT_FALSE(MatchStr(">=5 & <=10", "12", true));
}

struct TFilterLocale {
  TFormatSettings Saved = FormatSettings;
  ~TFilterLocale() { FormatSettings = Saved; }
};

TEST(FilterMatch, LocaleNumbersAndDates)
{
  TFilterLocale Restore;
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  // The separators are read at each call, through the utility unit's own
  // accessors.
  EXPECT_EQ(DecimalSeparator(), QChar(u','));
  EXPECT_EQ(ThousandSeparator(), QChar(u'.'));
  CheckFilterCases({{">1000", "1.234,5", true}, {">1000", "999,9", false}, {"<2,5", "2,4", true}});
  FormatSettings = Restore.Saved;
  FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  FormatSettings.DateSeparator = u'/';
  EXPECT_EQ(ShortDateFormat(), QStringLiteral("dd/mm/yyyy"));
  EXPECT_EQ(DateSeparator(), QChar(u'/'));
  CheckFilterCases({{">01/02/2024", "15/02/2024", true},
                    {">01/02/2024", "15/01/2024", false},
                    {"<=01/02/2024", "01/02/2024", true}});
}

TEST(FilterMatch, QuotesNegationAndGroups)
{
  CheckFilterCases({
      {"!abc", "abd", true},     {"!abc", "abc", false},  {"!", "x", true},         {"!", "", false},
      {"\"\"", "", true},        {"\"\"", "x", false},    {"\"a&b\"", "a&b", true}, {"\"a&b\"", "a", false},
      {"a|b", "a", true},        {"a|b", "b", true},      {"a|b", "a|b", false},    {"=abc", "abc", true},
      {"a|=b", "a", true},       {"a|=b", "=b", true},    {"a|=b", "b", false},     {"(a|b)&c*", "c1", false},
      {"(c*|b)&*1", "c1", true}, {"c1|(a|b)", "a", true}, {"a|b&c", "a", false},    {"a|b&c", "c", false},
      {"(a|b);c", "c", true},    {"\"!x\"", "!x", true},  {"(=a)", "a", true},      {"x\"\"\"", "x\"\"", true},
  });
  // Quotes are skipped by the wildcard match and hide nothing from it: a
  // star between them is still a star, and "!" inverts unless the pattern
  // begins with a quote.
  CheckFilterCases({
      {"\"a*\"", "a*", true},
      {"\"a*\"", "ab", true},
      {"\"a?\"", "ax", true},
      {"a\"!\"", "ab", true},
      {"a\"!\"", "a", false},
  });
  EXPECT_TRUE(MatchStr("", "", true));
  EXPECT_FALSE(MatchStr("", "a", true));
}

TEST(FilterMatch, SplitterHelpers)
{
  EXPECT_EQ(StripLogicSpaces(" a & \"b c\" "), "a&\"b c\"");
  EXPECT_EQ(ClosingParenthesis("(a(b)c)d"), 7);
  EXPECT_EQ(ClosingParenthesis("(a"), 0);
  int32_t P = 0;
  EXPECT_EQ(FirstChar("&|", "(a|b)\"&\"&c", P), QChar(u'&'));
  EXPECT_EQ(P, 9);
  EXPECT_EQ(FirstChar("&|", "\"a|b\"", P), QChar(u'\0'));
  EXPECT_EQ(P, -1);
  // A parenthesis counts wherever it stands, also between quotes.
  EXPECT_EQ(FirstChar("|", "\"(\"a|b", P), QChar(u'\0'));
  EXPECT_EQ(P, -1);
  EXPECT_EQ(FirstChar("|", "\"(\")|b", P), QChar(u'|'));
  EXPECT_EQ(P, 5);
  EXPECT_EQ(StrUnquotedPos(u"\">\">", u'>'), 3);
}

// Many stars on a long text: a matcher that retries every suffix of every
// star takes exponential time here.
TEST(FilterMatch, ManyStarsOnALongTextReturn)
{
  const String Text(200, u'a');
  EXPECT_FALSE(MatchStrEx("*a*a*a*a*a*a*a*a*b", Text, true));
  EXPECT_TRUE(MatchStrEx("*a*a*a*a*a*a*a*a*", Text, true));
}

String Nested(int Depth, const String& Inner) { return String(Depth, u'(') + Inner + String(Depth, u')'); }

// Groups are evaluated recursively: a typed or pasted condition nested
// without limit would overflow the stack. Up to the bound a group is its
// inner expression; beyond it the expression is refused for every text.
TEST(FilterMatch, NestingIsBounded)
{
  const String Deepest = Nested(FilterMaxNesting, "a|b");
  EXPECT_TRUE(MatchStrEx(Deepest, "a", true));
  EXPECT_FALSE(MatchStrEx(Deepest, "c", true));
  EXPECT_TRUE(MatchStrEx(Nested(FilterMaxNesting, "a") + "|" + Nested(FilterMaxNesting, "b"), "b", true));
  for (const int Depth : {FilterMaxNesting + 1, 10000, 200000}) {
    SCOPED_TRACE(Depth);
    for (const char* Text : {"a", "c", ""}) {
      try {
        MatchStrEx(Nested(Depth, "a|b"), Text, true);
        ADD_FAILURE() << "no error for " << Depth << " levels";
      } catch (const EFilterExpressionError& E) {
        EXPECT_EQ(E.Message().toStdString(), "Filter expression nests groups deeper than 100 levels");
      }
    }
    // Behind a first term, and inside a group of a later term.
    EXPECT_THROW(MatchStrEx("x|" + Nested(Depth, "a"), "x", true), EFilterExpressionError);
  }
  // Unclosed parentheses make no group: the term is literal text.
  const String Open(10000, u'(');
  EXPECT_TRUE(MatchStrEx(Open + "a", Open + "a", true));
  EXPECT_FALSE(MatchStrEx(Open + "a", "a", true));
}

// Random patterns of a, b, * and ? on random texts, judged by Python.
TEST(FilterMatch, WildcardsAgreeWithFnmatch)
{
  std::mt19937 Rng(76);
  QStringList Patterns, Texts;
  const char16_t PatternChars[] = u"ab*?";
  for (int I = 0; I < 3000; ++I) {
    String P, T;
    for (int J = 1 + static_cast<int>(Rng() % 8); J > 0; --J)
      P += QChar(PatternChars[Rng() % 4]);
    for (int J = static_cast<int>(Rng() % 10); J > 0; --J)
      T += QChar(Rng() % 2 ? u'a' : u'b');
    Patterns << P;
    Texts << T;
  }
  QProcess Py;
  Py.start("/usr/bin/python3", {"-c", "import sys, fnmatch\n"
                                      "for line in sys.stdin:\n"
                                      "    p, t = line.rstrip('\\n').split('\\t')\n"
                                      "    print(1 if fnmatch.fnmatchcase(t, p) else 0)\n"});
  ASSERT_TRUE(Py.waitForStarted());
  for (int I = 0; I < Patterns.size(); ++I)
    Py.write((Patterns[I] + u'\t' + Texts[I] + u'\n').toUtf8());
  Py.closeWriteChannel();
  ASSERT_TRUE(Py.waitForFinished(-1));
  const QStringList Answers = QString::fromUtf8(Py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(Answers.size(), Patterns.size()) << Py.readAllStandardError().toStdString();
  for (int I = 0; I < Patterns.size(); ++I)
    EXPECT_EQ(MatchStrEx(Patterns[I], Texts[I], true), Answers[I] == "1")
        << Patterns[I].toStdString() << " on " << Texts[I].toStdString();
}

} // namespace
