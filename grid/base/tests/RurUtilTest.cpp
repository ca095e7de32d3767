/*
 * Exercises the grid's helpers for cell text, numbers, dates, CSV, HTML and file versions, largely
 * by running tables of inputs against expected results. A row's literal becomes a String through
 * Q, passes through the helper and is compared as UTF-8 text or as a String, with SCOPED_TRACE
 * naming the row that failed. The state the tests share is the process-wide FormatSettings, which
 * decides separators, date order and currency sign. A test that changes it must put it back, or
 * later tests would read numbers and dates by the wrong rules. Helpers that edit their argument in
 * place are checked for what they leave behind as well as for what they return.
 */
#include "grid/base/rurutil.h"

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include "rtl/tests/RtlTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Decodes as UTF-8, so accented literals arrive as real characters. The text ends at the first
// zero byte; strings that contain zeros are built with Codes.
String Q(const char* S) { return QString::fromUtf8(S); }

// Swaps the process format settings for one test.
class TLocale {
public:
  // FSaved is initialised before the body runs, so it holds the settings from before the switch.
  explicit TLocale(int32_t Lcid) : FSaved(FormatSettings) { FormatSettings = GetLocaleFormatSettings(Lcid); }
  // Restoring in the destructor also covers a fatal assertion that returns early from the test.
  ~TLocale() { FormatSettings = FSaved; }

private:
  TFormatSettings FSaved;
};

// Builds text from raw code units, so zeros and control characters can stand anywhere in it.
String Codes(std::initializer_list<char16_t> Units)
{
  String S;
  for (char16_t U : Units)
    S += QChar(U);
  return S;
}

} // namespace

TEST(RurUtil, TextTypeClassifiesCellText)
{
  struct Case {
    String Text;
    bool CheckHTML;
    TTextType Expected;
  };
  // CheckHTML switches off only the HTML test: "a</b>" becomes plain text without it, while
  // "mailto:a@b" is still a URL. Encoded wide text counts as a formula only when something follows
  // the "=", so "=1" is one and "=" alone stays ttUnicode.
  const Case Cases[] = {
      {Q(""), true, ttText},
      {Q("plain"), true, ttText},
      {Q("=A1+1"), true, ttFormula},
      {Q("{\\rtf1"), true, ttRTF},
      {Q("a</b>"), true, ttHTML},
      {Q("a</b>"), false, ttText},
      {Q("x<BR>y"), true, ttHTML},
      {Q("x<img src=a>"), true, ttHTML},
      {Q("<co"), true, ttHTML},
      {Q("a<co"), true, ttHTML},
      // A tag's letters cut off by the end of the text.
      {Q("x<"), true, ttText},
      {Q("<c"), true, ttText},
      {Q("<b>bold"), true, ttText},
      {Q("see http://x.org"), true, ttURL},
      {Q("mailto:a@b"), false, ttURL},
      // Wide text, and wide text whose first character is "=".
      {EncodeWideStr(Q("ab")), true, ttUnicode},
      {EncodeWideStr(Q("=1")), true, ttFormula},
      {EncodeWideStr(Q("=")), true, ttUnicode},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(U8(C.Text));
    EXPECT_EQ(TextType(C.Text, C.CheckHTML), C.Expected);
  }
}

TEST(RurUtil, IsTypeRecognisesNumbersDatesAndTimes)
{
  // IsType takes its separators from the process settings when none are passed, so the table needs
  // a known locale.
  TLocale US(LOCALE_EN_US);
  struct Case {
    const char* Text;
    TAutoType Expected;
  };
  // Thousand separators must cut off groups of three digits: "1,234,567" passes, "1,23,456" is a
  // string. A grouped whole number is reported as atFloat, not atNumeric. An exponent needs digits
  // on both sides of the "e", and a date needs all three parts, so "1/2" remains a string.
  const Case Cases[] = {
      {"123", atNumeric},        {"-5", atNumeric},      {"1,234.5", atFloat},
      {"1,234,567", atFloat},    {"1,23,456", atString}, {"1e5", atScientific},
      {"-1.5e-3", atScientific}, {"1e5e", atString},     {"e5", atString},
      {"1e-", atString},         {"12:30", atTime},      {"1/2/2024", atDate},
      {"1/2", atString},         {"1//2", atString},     {"", atString},
      {"1.2.3", atString},       {"5-3", atString},      {"--5", atString},
      {"abc", atString},         {"12:30:15", atTime},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(IsType(Q(C.Text)), C.Expected);
  }
  // Explicit separators override the process ones.
  EXPECT_EQ(IsType(Q("1.234,5"), u',', u'.'), atFloat);
  // The decimal separator comes first and the thousand separator second. Here the points are
  // thousand separators, and the group "23" is too short for a number.
  EXPECT_EQ(IsType(Q("1.23.4"), u',', u'.'), atString);
}

TEST(RurUtil, RemoveSepsMakesDisplayedNumbersPlain)
{
  TLocale US(LOCALE_EN_US);
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // Parentheses mean a negative amount, so "(1,234.50)" gives "-1234.50". Currency signs and units
  // fall away, the exponent in "1e5" stays, and text without a number gives an empty string.
  const Case Cases[] = {
      {"(1,234.50)", "-1234.50"}, {"$ 12", "12"}, {"12 kg", "12"}, {"-$5.25", "-5.25"},
      {"1,000,000", "1000000"},   {"1e5", "1e5"}, {"x", ""},       {"", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(U8(RemoveSeps(Q(C.Text))), C.Expected);
  }
}

TEST(RurUtil, DecimalSeparatorConversions)
{
  // The settings are changed field by field here, so the copy is put back by hand further down.
  TFormatSettings Saved = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  EXPECT_EQ(U8(ToFixedDecSep(Q("1.234,5"))), "1234.5");
  // Text that is not a number comes back unchanged, in this direction and in the other.
  EXPECT_EQ(U8(ToFixedDecSep(Q("abc"))), "abc");
  EXPECT_EQ(U8(FromFixedDecSep(Q("1234.5"))), "1234,5");
  EXPECT_EQ(U8(FromFixedDecSep(Q("a.b"))), "a.b");
  // Besides dropping the thousand separators, this turns the decimal comma into a point.
  EXPECT_EQ(U8(StripThousandSep(Q("1.234,5"))), "1234.5");
  FormatSettings = Saved;
  // Run after the restore: the text stays as it is because the process's own decimal separator is
  // a point.
  EXPECT_EQ(U8(FromFixedDecSep(Q("1234.5"))), "1234.5");
}

TEST(RurUtil, IsDateReadsTheShortDateOrder)
{
  struct Case {
    int32_t Lcid;
    const char* Text;
    bool Ok;
    // The defaults let the rejected rows stop after Ok; their date fields are not read.
    int Y = 0, M = 0, D = 0, H = 0, N = 0, S = 0;
  };
  const Case Cases[] = {
      {LOCALE_EN_GB, "31/12/2024", true, 2024, 12, 31, 0, 0, 0},
      {LOCALE_EN_US, "12/31/2024", true, 2024, 12, 31, 0, 0, 0},
      {LOCALE_EN_GB, "1/2/2024 13:45", true, 2024, 2, 1, 13, 45, 0},
      {LOCALE_EN_GB, "1/2/2024 13:45:30", true, 2024, 2, 1, 13, 45, 30},
      // Years as written: no two-digit window.
      {LOCALE_EN_GB, "1/2/24", true, 24, 2, 1, 0, 0, 0},
      {LOCALE_EN_GB, "32/1/2024", false},
      {LOCALE_EN_GB, "1/13/2024", false},
      {LOCALE_EN_GB, "30/2/2024", false},
      {LOCALE_EN_GB, "1/2/2024 24:00", false},
      {LOCALE_EN_GB, "1/2/2024 10:60", false},
      {LOCALE_EN_GB, "1/2/2024 1030", false},
      {LOCALE_EN_GB, "1/2", false},
      {LOCALE_EN_GB, "a/2/2024", false},
      {LOCALE_EN_GB, "2024", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    // Set anew for each row and undone at the end of the pass, so the same digits can be read in
    // both orders: "1/2/2024" is 1 February under the British settings.
    TLocale L(C.Lcid);
    TDateTime DT = -1;
    ASSERT_EQ(IsDate(Q(C.Text), DT), C.Ok);
    if (C.Ok) {
      EXPECT_DOUBLE_EQ(DT, EncodeDateTime(C.Y, C.M, C.D, C.H, C.N, C.S, 0));
    }
  }
  // IsDateStr wants three non-empty parts; a missing first or middle part is enough to refuse the
  // text.
  EXPECT_TRUE(IsDateStr(Q("1/2/3")));
  EXPECT_FALSE(IsDateStr(Q("/2/3")));
  EXPECT_FALSE(IsDateStr(Q("1//3")));
}

TEST(RurUtil, ShortDatesPlaceOnlyShortYearsInTheWindow)
{
  struct Case {
    const char* Text;
    bool US;
    int Y = 0, M = 0, D = 0; // Y = 0: no date (0)
  };
  // Two-digit years turn between 25 and 26: "1-2-25" is 2025 and "1-2-26" is 1926. Slash, point
  // and hyphen all separate the parts. A missing part, a non-numeric part or a trailing time gives
  // 0 rather than an exception.
  const Case Cases[] = {
      {"31/12/99", false, 1999, 12, 31},
      {"31.12.05", false, 2005, 12, 31},
      {"1-2-25", false, 2025, 2, 1},
      {"1-2-26", false, 1926, 2, 1},
      {"12/31/05", true, 2005, 12, 31},
      // Four-digit years are taken as written, not moved by 1900 or 2000.
      {"12/31/1999", true, 1999, 12, 31},
      {"31/12/2024", false, 2024, 12, 31},
      {"12/31", true, 0, 0, 0},
      {"x/31/99", true, 0, 0, 0},
      {"12/31/99 10:00", true, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TDateTime V = C.US ? StrToShortdateUS(Q(C.Text)) : StrToShortDateEU(Q(C.Text));
    EXPECT_DOUBLE_EQ(V, C.Y ? EncodeDate(C.Y, C.M, C.D) : 0.0);
  }
  // Dates of either form now compare in their true order.
  EXPECT_LT(StrToShortdateUS(Q("12/31/1999")), StrToShortdateUS(Q("1/1/00")));
  // The form is right but the day does not exist, and that raises an exception where malformed
  // text would return 0.
  EXPECT_THROW(StrToShortdateUS(Q("2/30/20")), EConvertError);
}

TEST(RurUtil, GetNextDateContinuesASeries)
{
  // The arguments after the date are the year, month and day steps, then a plain difference in
  // days. A single non-zero step is applied by itself and the difference is ignored: a day step of
  // 2 gives D + 2, not D + 7.
  const TDateTime D = EncodeDateTime(2024, 1, 31, 6, 0, 0, 0);
  EXPECT_DOUBLE_EQ(GetNextDate(D, 0, 0, 2, 7), D + 2);
  EXPECT_DOUBLE_EQ(GetNextDate(EncodeDate(2023, 3, 15), 1, 0, 0, 7), EncodeDate(2024, 3, 15));
  // A month step carries into the neighbouring year, forwards from December and backwards from
  // January.
  EXPECT_DOUBLE_EQ(GetNextDate(EncodeDate(2024, 12, 10), 0, 1, 0, 7), EncodeDate(2025, 1, 10));
  EXPECT_DOUBLE_EQ(GetNextDate(EncodeDate(2024, 1, 10), 0, -1, 0, 7), EncodeDate(2023, 12, 10));
  // With both a year and a month step, or with no step at all, the plain difference is added
  // instead. It may be a fraction of a day.
  EXPECT_DOUBLE_EQ(GetNextDate(D, 1, 1, 0, 7), D + 7);
  EXPECT_DOUBLE_EQ(GetNextDate(D, 0, 0, 0, 0.5), D + 0.5);
  EXPECT_THROW(GetNextDate(D, 0, 1, 0, 7), EConvertError); // 31 February
  // The day is not moved to the end of the month: 29 February 2024 plus a year has no counterpart
  // in 2025.
  EXPECT_THROW(GetNextDate(EncodeDate(2024, 2, 29), 1, 0, 0, 7), EConvertError);
}

TEST(RurUtil, CSVCodecQuotesAndLineBreaks)
{
  // Only doubles the inner quotes; the enclosing pair is not added.
  EXPECT_EQ(U8(CSVQuotes(Q("say \"hi\""))), "say \"\"hi\"\"");
  // Pairs collapse from left to right: in the run of three quotes the first two become one and the
  // third stays, leaving two.
  EXPECT_EQ(U8(DoubleToSingleChar(u'"', Q("a\"\"b\"\"\"c"))), "a\"b\"\"c");
  struct Unq {
    const char* In;
    const char* Out;
  };
  // Quotes come off only as an enclosing pair with something between them, so a bare pair and a
  // lone opening quote are returned as they are.
  for (const Unq& C : {Unq{"\"ab\"", "ab"}, Unq{"\"\"", "\"\""}, Unq{"\"a", "\"a"}, Unq{"abc", "abc"}}) {
    SCOPED_TRACE(C.In);
    EXPECT_EQ(U8(GetUnquotedStr(Q(C.In))), C.Out);
  }

  // The line break becomes the single character 11 and the whole text is wrapped in quotes.
  // CSVToLineFeeds restores the break but expects the quotes to be gone, hence the cut before it.
  String S = Q("a\r\nb");
  LineFeedsToCSV(S);
  EXPECT_EQ(S, Codes({u'"', u'a', 11, u'b', u'"'}));
  String Inner = S.mid(1, S.length() - 2);
  CSVToLineFeeds(Inner);
  EXPECT_EQ(U8(Inner), "a\r\nb");
  S = Q("a\r\nb\r\n");
  LineFeedsToCSVNQ(S);
  EXPECT_EQ(U8(S), "a\nb\n");

  // A delimiter inside quotes does not count, unless a quote is left open.
  struct Delim {
    const char* Text;
    int32_t Count;
  };
  // Either kind of quote hides delimiters, and the other kind inside it is ordinary text, so the
  // apostrophe in "it's, ok" opens nothing. In "\"a,b,c" the quote never closes, and both commas
  // count.
  const Delim Delims[] = {
      {"a,b,c", 2},   {"\"a,b\",c", 1}, {"'a,b',\"c,d\",e", 2},   {"\"it's, ok\",x", 1},
      {"\"a,b,c", 2}, {"x,'a,b", 2},    {"\"\"\"a,b\"\"\",c", 1}, {"", 0},
  };
  for (const Delim& C : Delims) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(NumDelim(u',', Q(C.Text)), C.Count);
  }

  struct Single {
    const char* Text;
    int32_t Pos;
  };
  // Positions count from 1, and 0 means none. Doubled quotes are skipped: in a""b"c the pair at 2
  // and 3 is passed over and the quote at 5 is found. A pair that ends the text is reported at its
  // second quote, so ab"" gives 4.
  const Single Singles[] = {{"a\"b", 2}, {"a\"\"b\"c", 5}, {"ab\"\"", 4}, {"a\"\"b", 0}, {"\"\"\"x", 3}, {"", 0}};
  for (const Single& C : Singles) {
    SCOPED_TRACE(C.Text);
    // Starts at -1 to show that P is written even when nothing is found.
    int32_t P = -1;
    EXPECT_EQ(SinglePos(u'"', Q(C.Text), P), C.Pos);
    EXPECT_EQ(P, C.Pos);
  }
}

TEST(RurUtil, LineBreakCodecsRoundTrip)
{
  String S = Q("a\r\nb");
  LineFeedsToJava(S);
  EXPECT_EQ(U8(S), "a~b");
  JavaToLineFeeds(S);
  EXPECT_EQ(U8(S), "a\r\nb");
  // The caret is dropped on the way back, not turned into a line break.
  S = Q("^");
  JavaToLineFeeds(S);
  EXPECT_EQ(U8(S), "");

  EXPECT_EQ(U8(LineFeedsToXLS(Q("a\r\nb"))), "a\nb");
  EXPECT_EQ(U8(CRToLF(Q("a\rb"))), "a\nb");
  // The input holds a backslash and the letter n, two characters, which become one carriage
  // return.
  EXPECT_EQ(U8(CLFToLF(Q("a\\nb"))), "a\rb");
  EXPECT_EQ(U8(LFToCLF(Q("a\r\nb"))), "a\\nb");

  // Without a carriage return the text passes through untouched, even with a tab and a zero in it.
  const String NoCR = Codes({u'a', 9, 0, u'b'});
  EXPECT_EQ(LfToFile(NoCR), NoCR);
  // Once there is a carriage return, 13 becomes 9, 10 becomes 8 and 0 becomes 1. Reading back with
  // true reverses all three; with false only the first line is returned.
  const String Multi = Codes({u'a', 13, 10, u'b', 0, u'c'});
  const String Filed = LfToFile(Multi);
  EXPECT_EQ(Filed, Codes({u'a', 9, 8, u'b', 1, u'c'}));
  EXPECT_EQ(FileToLf(Filed, true), Multi);
  EXPECT_EQ(U8(FileToLf(Filed, false)), "a");
}

TEST(RurUtil, LinesAreCutAtCarriageReturns)
{
  // The line is cut from the front of S together with its carriage return and a line feed right
  // after it, so repeated calls walk through the text until S is empty.
  String S = Q("one\r\ntwo\rthree");
  EXPECT_EQ(U8(GetNextLine(S, true)), "one");
  EXPECT_EQ(U8(S), "two\rthree");
  EXPECT_EQ(U8(GetNextLine(S, true)), "two");
  EXPECT_EQ(U8(GetNextLine(S, true)), "three");
  EXPECT_TRUE(S.isEmpty());
  S = Q("one\r\ntwo");
  // With false the rest of the text is thrown away, not left for a next call.
  EXPECT_EQ(U8(GetNextLine(S, false)), "one");
  EXPECT_TRUE(S.isEmpty());

  EXPECT_EQ(LinesInText(Q("a\r\nb\r\nc"), false), 1);
  EXPECT_EQ(LinesInText(Q("a\r\nb\r\nc"), true), 3);
  // A closing carriage return does not start another line.
  EXPECT_EQ(LinesInText(Q("a\r"), true), 1);
}

TEST(RurUtil, WideTextTravelsAsBytePairs)
{
  const String Euro(QChar(0x20AC));
  const String Encoded = EncodeWideStr(Euro);
  // After the two-character mark each character is stored as its high byte, then its low byte:
  // 0x20AC gives 32 and 172.
  EXPECT_EQ(Encoded, Q("|\\") + Codes({32, 172}));
  EXPECT_EQ(DecodeWideStr(Encoded), Euro);
  EXPECT_EQ(EncodeWideStr(Q("ab")), Q("|\\") + Codes({0, u'a', 0, u'b'}));
  EXPECT_EQ(U8(DecodeWideStr(Q("plain"))), "plain");
  EXPECT_EQ(DecodeWideStr(Q("|\\") + Codes({0, u'a', 0})), Q("a")); // odd tail ignored
}

TEST(RurUtil, HTMLPieces)
{
  // The colour holds red in its lowest byte, while HTML wants red first, so 0x336699 comes out as
  // 996633.
  EXPECT_EQ(U8(HTMLColor(0x00336699)), "996633");
  // The carriage return alone turns into the tag, and the line feed is kept. A line feed by itself
  // therefore gets no tag.
  EXPECT_EQ(U8(HTMLLineBreaks(Q("a\r\nb"))), "a<br>\nb");
  EXPECT_EQ(U8(HTMLLineBreaks(Q("a\nb"))), "a\nb");

  String Link;
  EXPECT_FALSE(MakeHTMLHyperlink(Q("no link"), Q("HTTP://"), Link));
  // The link runs from the prefix to the next space; the text after it is escaped, so its tags
  // show as text.
  ASSERT_TRUE(MakeHTMLHyperlink(Q("see HTTP://x.org/a?b=1 now <b>"), Q("HTTP://"), Link));
  EXPECT_EQ(U8(Link), "see <a href=\"HTTP://x.org/a?b=1\">HTTP://x.org/a?b=1</a> now &lt;b&gt;");

  String F = Q("<b>x</b>");
  MakeFragment(F);
  // Converted to bytes first, because the offsets in the header are byte positions.
  const std::string Doc = F.toStdString();
  // The header is 97 bytes long, which is also where the HTML starts. The fragment starts at 274
  // and has 8 bytes, so it ends at 282. The padded numbers keep the header's length the same
  // whatever the offsets are.
  EXPECT_EQ(Doc.substr(0, 97), "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000314\r\n"
                               "StartFragment:00000274\r\nEndFragment:00000282\r\n");
  EXPECT_EQ(Doc.substr(274, 8), "<b>x</b>");
  EXPECT_EQ(Doc.size(), 314u);
  // Offsets count UTF-8 bytes.
  String Wide = Q("\xC3\xA9");
  MakeFragment(Wide);
  EXPECT_NE(Wide.indexOf(Q("EndFragment:00000276")), -1);
}

TEST(RurUtil, TokensNamesAndLimits)
{
  TStringList L;
  SplitString(u';', Q("a;;b"), &L);
  ASSERT_EQ(L.Count(), 3);
  EXPECT_EQ(U8(L[0]), "a");
  EXPECT_EQ(U8(L[1]), "");
  EXPECT_EQ(U8(L[2]), "b");
  // Joined without any separator, so the split cannot be undone this way.
  EXPECT_EQ(U8(StringListToText(L)), "ab");

  // Without a separator the token is empty and the text stays in T, so a loop over tokens must
  // take the last piece from T itself.
  String T = Q("a");
  EXPECT_EQ(U8(GetToken(T, Q(";"))), "");
  EXPECT_EQ(U8(T), "a");
  T = Q("key=;rest");
  EXPECT_EQ(U8(GetToken(T, Q(";"))), "key=");
  EXPECT_EQ(U8(T), "rest");

  struct Name {
    const char* Text;
    bool Ok;
    int32_t X = 0, Y = 0;
  };
  // The name gives the row first, but the point holds the column in X and the row in Y: "r3c12" is
  // X 12, Y 3. Case does not matter, and both numbers must be there.
  for (const Name& C : {Name{"r3c12", true, 12, 3}, Name{"R10C2", true, 2, 10}, Name{"R3", false}, Name{"RC12", false},
                        Name{"x3c1", false}, Name{"R3Cx", false}}) {
    SCOPED_TRACE(C.Text);
    TPoint P{-1, -1};
    ASSERT_EQ(NameToCell(Q(C.Text), P), C.Ok);
    if (C.Ok) {
      EXPECT_EQ(P, Point(C.X, C.Y));
    }
  }

  EXPECT_EQ(FIPos(Q("BC"), Q("abcd")), 2);
  EXPECT_EQ(Limit(15, 0, 10), 10);
  EXPECT_EQ(Limit(-5, 0, 10), 0);
  EXPECT_EQ(CheckLimits(15, 0, 10), 10);
  EXPECT_EQ(CheckLimits(-5, 0, 10), -5); // a bound of 0 is no bound
  EXPECT_EQ(CheckLimits(3, 5, 0), 5);
  // Equal bounds also switch the check off, so 50 passes through.
  EXPECT_EQ(CheckLimits(50, 5, 5), 50);
  // The right and bottom edges belong to the rectangle: column 3 is inside, column 4 is not.
  EXPECT_TRUE(IsInGridRect(TGridRect{1, 1, 3, 2}, 3, 2));
  EXPECT_FALSE(IsInGridRect(TGridRect{1, 1, 3, 2}, 4, 2));
}

TEST(RurUtil, RemoveAccentedKeepsEveryBaseCharacter)
{
  struct Case {
    const char* In;
    const char* Out;
  };
  // Only marks that can be separated from their letter are removed. The stroke of "Ł" is part of
  // the letter, so it stays while "ó" and "ź" lose theirs.
  const Case Cases[] = {
      {"Café crème", "Cafe creme"},
      // Characters above 255 are base characters like any other.
      {"Łódź €5", "Łodz €5"},
      {"Ελληνικά", "Ελληνικα"},
      {"Москва", "Москва"},
      {"", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.In);
    EXPECT_EQ(U8(RemoveAccentedStr(Q(C.In))), C.Out);
  }
  // Long texts are not cut off.
  const String Long = String(2000, QChar(u'é'));
  EXPECT_EQ(RemoveAccentedStr(Long), String(2000, QChar(u'e')));
}

TEST(RurUtil, ShiftCaseCapitalisesWords)
{
  struct Case {
    const char* In;
    const char* Out;
  };
  // A capital also follows a space, an apostrophe, a hyphen and a leading "mc", and a Roman
  // numeral such as "iii" is raised as a whole.
  const Case Cases[] = {
      {"mcdonald", "McDonald"},       {"ann mcdonald", "Ann McDonald"}, {"henry iii", "Henry III"},
      {"HELLO WORLD", "Hello World"}, {"o'neil-smith", "O'Neil-Smith"}, {"", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.In);
    EXPECT_EQ(U8(ShiftCase(Q(C.In))), C.Out);
  }
}

TEST(RurUtil, MarkupStrippedAndHighlighted)
{
  struct Strip {
    const char* Text;
    const char* Plain;
  };
  // Line break and rule tags become CR LF and other tags vanish. A "<" that is never closed is
  // kept as text, and entities are not decoded.
  const Strip Strips[] = {{"<b>bold</b> text", "bold text"},
                          {"one<br>two<HR>three", "one\r\ntwo\r\nthree"},
                          {"a<b", "a<b"},
                          {"x &amp; y", "x &amp; y"},
                          {"<a href=\"x\">link</a>", "link"}};
  for (const Strip& S : Strips)
    EXPECT_EQ(HTMLStrip(QString::fromLatin1(S.Text)).toStdString(), S.Plain) << S.Text;

  // Highlights: plain text escaped around the hits, once however often.
  const String Once =
      HiLight(QStringLiteral("Tom & Jerry"), QStringLiteral("JERRY"), QStringLiteral("hi"), false, false);
  // The hit is found regardless of case but keeps the text's own spelling, while the tag is
  // written in capitals.
  EXPECT_EQ(Once.toStdString(), "Tom &amp; <HI>Jerry</HI>");
  EXPECT_EQ(HiLight(Once, QStringLiteral("JERRY"), QStringLiteral("hi"), false, false), Once);
  // Removing the highlight also undoes the escaping, which is what makes the round trip below
  // return "x<y".
  EXPECT_EQ(UnHiLight(QStringLiteral("a <hi>&lt;</hi> b"), QStringLiteral("HI")).toStdString(), "a < b");
  EXPECT_EQ(UnHiLight(HiLight(QStringLiteral("x<y"), QStringLiteral("Y"), QStringLiteral("e"), false, false),
                      QStringLiteral("e"))
                .toStdString(),
            "x<y");
  // Whole text: only an equal text, as a whole.
  EXPECT_EQ(HiLight(QStringLiteral("Depth"), QStringLiteral("DEPTH"), QStringLiteral("e"), false, true).toStdString(),
            "<E>Depth</E>");
  EXPECT_EQ(HiLight(QStringLiteral("Depths"), QStringLiteral("DEPTH"), QStringLiteral("e"), false, true).toStdString(),
            "Depths");
  // No hit leaves the text as it was, unescaped.
  EXPECT_EQ(HiLight(QStringLiteral("a & b"), QStringLiteral("z"), QStringLiteral("e"), false, false).toStdString(),
            "a & b");
}

// ---------------------------------------------------------------- file version

namespace {

// A version resource block as a Windows program file holds it: header
// (length, value length 52, type 0), the key "VS_VERSION_INFO" in UTF-16
// with its zero, padding to 32 bits, then the fixed information starting
// with its signature and structure version, then the version's high and
// low halves.
QByteArray VersionBlock(uint32_t Signature, uint32_t High, uint32_t Low)
{
  QByteArray B;
  // Low byte first, the order in which Windows files store numbers.
  auto Word16 = [&B](uint16_t V) {
    B.append(static_cast<char>(V & 0xFF));
    B.append(static_cast<char>(V >> 8));
  };
  auto Word32 = [&](uint32_t V) {
    Word16(static_cast<uint16_t>(V & 0xFFFF));
    Word16(static_cast<uint16_t>(V >> 16));
  };
  // The declared length counts 6 bytes of header, 32 of key with its zero, 2 of padding and the 52
  // of the value. Of the value, only the first 16 bytes are written here.
  Word16(92);
  Word16(52);
  Word16(0);
  for (char16_t C : std::u16string(u"VS_VERSION_INFO"))
    Word16(C);
  Word16(0);
  // The key ends at byte 38; two more bytes bring the value to 40, a multiple of four.
  Word16(0); // padding
  Word32(Signature);
  Word32(0x00010000);
  Word32(High);
  Word32(Low);
  return B;
}

} // namespace

TEST(RurUtil, FileVersionComesFromTheFixedVersionInformation)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  struct Case {
    // Also used as the file name, so it must be valid in a path and different for each row.
    const char* Name;
    QByteArray Content; // nothing written when empty
    int32_t Expected;
  };
  // The odd length puts the block at an odd offset in the first row, so the search cannot rely on
  // alignment.
  const QByteArray Junk(37, 'x');
  // The 32 bytes are the 15 letters and their closing zero, without a block around them. A search
  // that gave up at the first occurrence of the key would miss the real block behind it.
  const QByteArray LoneKey(reinterpret_cast<const char*>(u"VS_VERSION_INFO"), 32);
  // The result is the high half of the version, major number in the upper 16 bits: 0x00060010 is 6
  // and 16, 0x00040048 is 4 and 72. Every failure gives -1.
  const Case Cases[] = {
      {"version 6.16", Junk + VersionBlock(0xFEEF04BD, 0x00060010, 0x00020003) + Junk, 0x00060010},
      {"version 4.72, the key named in a text first", Junk + LoneKey + Junk + VersionBlock(0xFEEF04BD, 0x00040048, 0),
       0x00040048},
      {"wrong signature", Junk + VersionBlock(0xFEEF04BC, 0x00060010, 0), -1},
      {"no version information", QByteArray("MZ just bytes"), -1},
      {"no such file", QByteArray(), -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString Path = Dir.filePath(QString::fromLatin1(C.Name) + QStringLiteral(".dll"));
    if (!C.Content.isEmpty()) {
      // The file is closed at the end of this block, so the content is on disk before
      // GetFileVersion opens it.
      QFile F(Path);
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write(C.Content);
    }
    EXPECT_EQ(GetFileVersion(Path), C.Expected);
  }
}

TEST(RurUtil, CurrencyStringIsTheProgramsFormatSettings)
{
  {
    TLocale Us(1033);
    EXPECT_EQ(CurrencyString().toStdString(), "$");
  }
  // The second check shows that the sign is read from the settings at each call and not remembered
  // from the first.
  TLocale Gb(2057);
  EXPECT_EQ(CurrencyString(), QStringLiteral("\u00A3"));
}
