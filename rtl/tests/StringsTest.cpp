/*
 * Tests the free string functions: cutting and searching, trimming, case mapping, comparing,
 * quoting, Windows-1252 conversion, logical order and XML escaping. Positions are 1-based and 0
 * means not found. Most tests run a table of rows through one loop, and where String and
 * AnsiString overloads both exist the same row often checks the two together. Q and QP build wide
 * strings from char16_t literals, and U8 makes a String comparable with a narrow literal.
 */
#include "rtl/Strings.h"

#include "rtl/tests/RtlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// From a literal, embedded nulls included.
template <size_t N>
String Q(const char16_t (&S)[N])
{
  // N counts the closing null of the literal, so one is taken off; nulls inside the text stay.
  return QString::fromUtf16(S, N - 1);
}
// For table rows, where only a pointer is left and the array length is gone. It reads up to the
// first null, so text with embedded nulls needs Q.
String QP(const char16_t* S) { return QString::fromUtf16(S); }

TEST(StringsTest, CopyClipsIndexAndCount)
{
  struct Case {
    const char* S;
    int Index;
    int Count;
    const char* Expected;
  };
  // An index below 1 counts as 1 and does not shorten the count: (-5, 2) still gives "ab". The
  // INT_MAX rows demand clipping that does not overflow, since index plus count would not fit in
  // an int.
  const Case Cases[] = {
      {"abcdef", 1, 3, "abc"},
      {"abcdef", 3, 2, "cd"},
      {"abcdef", 0, 2, "ab"},
      {"abcdef", -5, 2, "ab"},
      {"abcdef", 5, 10, "ef"},
      {"abcdef", 6, 1, "f"},
      {"abcdef", 7, 1, ""},
      {"abcdef", 2, 0, ""},
      {"abcdef", 2, -1, ""},
      {"abcdef", 2, INT_MAX, "bcdef"},
      {"abcdef", INT_MAX, INT_MAX, ""},
      {"", 1, 5, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.S) + " " + std::to_string(C.Index) + " " + std::to_string(C.Count));
    EXPECT_EQ(U8(Copy(QString::fromLatin1(C.S), C.Index, C.Count)), C.Expected);
    EXPECT_EQ(Copy(AnsiString(C.S), C.Index, C.Count).toStdString(), C.Expected);
  }
}

TEST(StringsTest, PosFindsFirstOccurrenceFromOffset)
{
  struct Case {
    const char* Sub;
    const char* S;
    int Offset;
    int Expected;
  };
  // The result counts from the start of the string, not from the offset: "b" sought from 3 is
  // found at 5. An offset below 1 finds nothing, and neither does an empty substring.
  const Case Cases[] = {
      {"b", "abcabc", 1, 2}, {"b", "abcabc", 3, 5}, {"bc", "abcabc", 5, 5}, {"bc", "abcabc", 6, 0},
      {"x", "abcabc", 1, 0}, {"", "abc", 1, 0},     {"a", "", 1, 0},        {"a", "abc", 0, 0},
      {"a", "abc", 4, 0},    {"abcd", "abc", 1, 0}, {"c", "abc", -3, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Sub) + " in " + C.S + " from " + std::to_string(C.Offset));
    EXPECT_EQ(Pos(QString::fromLatin1(C.Sub), QString::fromLatin1(C.S), C.Offset), C.Expected);
    EXPECT_EQ(Pos(AnsiString(C.Sub), AnsiString(C.S), C.Offset), C.Expected);
    // The overload taking a single character can only be tried on rows whose substring is one
    // character long.
    if (std::string(C.Sub).size() == 1) {
      EXPECT_EQ(Pos(QChar(QLatin1Char(C.Sub[0])), QString::fromLatin1(C.S), C.Offset), C.Expected);
    }
  }
}

TEST(StringsTest, DeleteAndInsertIgnoreOutOfRangePositions)
{
  struct DelCase {
    int Index;
    int Count;
    const char* Expected;
  };
  // Unlike Copy, Delete does not move an index below 1 up to 1: with 0 or -1 the text stays whole.
  // A count past the end removes the rest, so (2, INT_MAX) leaves "a".
  const DelCase Deletes[] = {
      {1, 2, "cdef"},    {3, 2, "abef"},   {5, 100, "abcd"}, {6, 1, "abcde"},   {0, 2, "abcdef"},
      {-1, 2, "abcdef"}, {7, 1, "abcdef"}, {2, 0, "abcdef"}, {2, -3, "abcdef"}, {2, INT_MAX, "a"},
  };
  for (const DelCase& C : Deletes) {
    SCOPED_TRACE(std::to_string(C.Index) + " " + std::to_string(C.Count));
    // Delete and Insert change their argument in place, so each row starts from a fresh string.
    String S = QStringLiteral("abcdef");
    Delete(S, C.Index, C.Count);
    EXPECT_EQ(U8(S), C.Expected);
    AnsiString A("abcdef");
    Delete(A, C.Index, C.Count);
    EXPECT_EQ(A.toStdString(), C.Expected);
  }

  struct InsCase {
    int Index;
    const char* Expected;
  };
  // Insert moves a bad position to the nearest end: 0 and -7 put the text in front, 5 appends it
  // just as 4 does.
  const InsCase Inserts[] = {{1, "XYabc"}, {2, "aXYbc"}, {4, "abcXY"}, {5, "abcXY"}, {0, "XYabc"}, {-7, "XYabc"}};
  for (const InsCase& C : Inserts) {
    SCOPED_TRACE(C.Index);
    String S = QStringLiteral("abc");
    Insert(QStringLiteral("XY"), S, C.Index);
    EXPECT_EQ(U8(S), C.Expected);
    AnsiString A("abc");
    Insert(AnsiString("XY"), A, C.Index);
    EXPECT_EQ(A.toStdString(), C.Expected);
  }
}

TEST(StringsTest, TrimStripsSpacesAndControlCharactersOnly)
{
  // Holds control characters at both ends, the last one a null that Q keeps. Characters up to the
  // space are stripped, but the no-break space U+00A0 is not, so trimming on the right stops
  // there. The literal is split so that "a" is not taken as a hex digit of the escape before it.
  const String S = Q(u"\t\r\n \x01"
                     u"a b\u00A0\x1F \x00");
  EXPECT_EQ(Trim(S), Q(u"a b\u00A0"));
  EXPECT_EQ(TrimLeft(S), Q(u"a b\u00A0\x1F \x00"));
  EXPECT_EQ(TrimRight(S), Q(u"\t\r\n \x01"
                            u"a b\u00A0"));
  EXPECT_EQ(U8(Trim(QStringLiteral(" \t "))), "");
  EXPECT_EQ(U8(Trim(QStringLiteral("x"))), "x");
  EXPECT_EQ(Trim(AnsiString("\r\n 12.5\t\r")), AnsiString("12.5"));
  EXPECT_EQ(Trim(AnsiString("\xA0x\xA0")), AnsiString("\xA0x\xA0")); // bytes above 32 stay
}

TEST(StringsTest, CaseMappingAsciiOnlyUnlessAnsi)
{
  // The plain functions change only a to z and A to Z and leave the accented letters alone; the
  // Ansi ones map those too.
  const String Mixed = Q(u"abz ABZ \u00E9\u00C9 1_");
  EXPECT_EQ(UpperCase(Mixed), Q(u"ABZ ABZ \u00E9\u00C9 1_"));
  EXPECT_EQ(LowerCase(Mixed), Q(u"abz abz \u00E9\u00C9 1_"));
  EXPECT_EQ(AnsiUpperCase(Mixed), Q(u"ABZ ABZ \u00C9\u00C9 1_"));
  EXPECT_EQ(AnsiLowerCase(Mixed), Q(u"abz abz \u00E9\u00E9 1_"));
}

// Letters map one code point to one, by the simple mappings of the Unicode
// character database, so the text keeps its length and every position in
// it stays where it was (callers cut and select by the lengths).
TEST(StringsTest, AnsiCaseMappingKeepsTheLength)
{
  struct Case {
    const char16_t* Text;
    const char16_t* Upper;
    const char16_t* Lower;
  };
  const Case Cases[] = {
      {u"\u00DF", u"\u00DF", u"\u00DF"},                      // sharp s has no single upper case
      {u"Stra\u00DFe", u"STRA\u00DFE", u"stra\u00DFe"},       //
      {u"\u1E9E", u"\u1E9E", u"\u00DF"},                      // capital sharp s
      {u"\u0130x", u"\u0130X", u"ix"},                        // dotted capital I: no combining dot
      {u"\u0131", u"I", u"\u0131"},                           // dotless i
      {u"\u01C5", u"\u01C4", u"\u01C6"},                      // title case letter
      {u"\u01C4", u"\u01C4", u"\u01C6"},                      //
      {u"\u1F80\u1FB3", u"\u1F88\u1FBC", u"\u1F80\u1FB3"},    // with iota below
      {u"\u1F88", u"\u1F88", u"\u1F80"},                      //
      {u"\u03C3\u03C2", u"\u03A3\u03A3", u"\u03C3\u03C2"},    // final sigma
      {u"a\U00010428b", u"A\U00010400B", u"a\U00010428b"},    // outside the basic plane
      {u"\U00010400", u"\U00010400", u"\U00010428"},          //
      {u"\xD801x\xDC28", u"\xD801X\xDC28", u"\xD801x\xDC28"}, // unpaired halves stay
      {u"Depth 12.5 m_", u"DEPTH 12.5 M_", u"depth 12.5 m_"}, //
      {u"", u"", u""},
  };
  // Both results come from Text, not from each other, because the mappings need not undo one
  // another: dotless i goes up to "I", yet stays itself when lowered. A letter outside the basic
  // plane is a surrogate pair that must be mapped as one: D801 DC28 becomes D801 DC00, still two
  // units.
  for (const Case& C : Cases) {
    const String Text = QP(C.Text);
    SCOPED_TRACE(U8(Text));
    EXPECT_EQ(AnsiUpperCase(Text), QP(C.Upper));
    EXPECT_EQ(AnsiLowerCase(Text), QP(C.Lower));
  }
}

// CompareStr and CompareText are held only to the sign of their result, so it is reduced to -1, 0
// or 1. The Ansi functions are compared without this and must return exactly those values.
int Sign(int V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }

TEST(StringsTest, Comparisons)
{
  struct Case {
    const char16_t* A;
    const char16_t* B;
    int Str;      // CompareStr
    int Text;     // CompareText
    int AnsiStr;  // AnsiCompareStr
    int AnsiText; // AnsiCompareText
  };
  // The plain functions go by character code, so "a" (0x61) comes after "B" (0x42) and "apple"
  // after "Banana". The Ansi ones use dictionary order: "apple" comes first, lower case goes
  // before upper when nothing else differs, and "_" goes before letters.
  const Case Cases[] = {
      {u"abc", u"abc", 0, 0, 0, 0},
      {u"abc", u"ABC", 1, 0, -1, 0},
      {u"abc", u"abd", -1, -1, -1, -1},
      {u"ab", u"abc", -1, -1, -1, -1},
      {u"b", u"ABC", 1, 1, 1, 1},
      {u"apple", u"Banana", 1, -1, -1, -1},
      // Folding to upper case puts "_" (0x5F) after "Z" (0x5A).
      {u"a_", u"aZ", 1, 1, -1, -1},
      {u"\u00E9", u"\u00C9", 1, 1, -1, 0},
      {u"", u"", 0, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    const String A = QP(C.A);
    const String B = QP(C.B);
    SCOPED_TRACE(U8(A) + " vs " + U8(B));
    EXPECT_EQ(Sign(CompareStr(A, B)), C.Str);
    // Swapping the arguments must flip the sign; a sort relies on that.
    EXPECT_EQ(Sign(CompareStr(B, A)), -C.Str);
    EXPECT_EQ(Sign(CompareText(A, B)), C.Text);
    EXPECT_EQ(SameStr(A, B), C.Str == 0);
    EXPECT_EQ(SameText(A, B), C.Text == 0);
    EXPECT_EQ(AnsiCompareStr(A, B), C.AnsiStr);
    EXPECT_EQ(AnsiCompareStr(B, A), -C.AnsiStr);
    EXPECT_EQ(AnsiCompareText(A, B), C.AnsiText);
    EXPECT_EQ(AnsiSameText(A, B), C.AnsiText == 0);
  }
}

TEST(StringsTest, StartsEndsContains)
{
  const String T = Q(u"Sound \u00C9quation");
  EXPECT_TRUE(StartsText(QStringLiteral("sOUND"), T));
  // These functions fold accented letters as well, which CompareText does not.
  EXPECT_TRUE(EndsText(Q(u"\u00E9QUATION"), T));
  EXPECT_TRUE(ContainsText(T, QStringLiteral("D \u00C9q")));
  // A prefix longer than the text is simply no match.
  EXPECT_FALSE(StartsText(QStringLiteral("Sound Equation and more"), T));
  // An empty string starts and ends any text here, but ContainsText says it is not contained.
  EXPECT_TRUE(StartsText(String(), T));
  EXPECT_TRUE(EndsText(String(), T));
  EXPECT_FALSE(ContainsText(T, String()));
  EXPECT_TRUE(StartsStr(QStringLiteral("Sound"), T));
  EXPECT_FALSE(StartsStr(QStringLiteral("sound"), T));
  EXPECT_TRUE(EndsStr(QStringLiteral("ation"), T));
  EXPECT_FALSE(EndsStr(QStringLiteral("ATION"), T));
  EXPECT_TRUE(StartsStr(String(), T));
}

TEST(StringsTest, AcceleratorMarksOfACaption)
{
  struct Case {
    const char* Caption;
    const char* Shown;
    // The marked character as written in the caption, with its case kept; 0 when there is none.
    char16_t Accelerator;
  };
  // Marks are read from left to right, and a doubled one stands for a plain "&". In "&&&Both" the
  // first two give "&" and the third marks the B. A single mark at the end is dropped and marks
  // nothing.
  const Case Cases[] = {
      {"&File", "File", u'F'},
      {"Sa&ve as...", "Save as...", u'v'},
      {"Tom && Jerry", "Tom & Jerry", 0},
      {"&&&Both", "&Both", u'B'},
      {"Fish && &Chips", "Fish & Chips", u'C'},
      {"&A&B", "AB", u'A'}, // the first mark counts
      {"End&", "End", 0},
      {"&", "", 0},
      {"&&", "&", 0},
      {"", "", 0},
      {"No marks", "No marks", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Caption);
    EXPECT_EQ(U8(WithoutAccelerator(QString::fromLatin1(C.Caption))), C.Shown);
    EXPECT_EQ(AcceleratorOf(QString::fromLatin1(C.Caption)), C.Accelerator);
  }
}

TEST(StringsTest, StringReplace)
{
  struct Case {
    const char* S;
    const char* Old;
    const char* New;
    TReplaceFlags Flags;
    const char* Expected;
  };
  // Without rfReplaceAll only the first match is replaced. After a match the search goes on behind
  // it: in "aaa" the first two letters become "b" and the one left over is too short to match. An
  // empty search text leaves the string as it is.
  const Case Cases[] = {
      {"a.b.c", ".", "", rfReplaceAll, "abc"},    {"a.b.c", ".", ",", 0, "a,b.c"},
      {"aXbxc", "x", "-", rfReplaceAll, "aXb-c"}, {"aXbxc", "x", "-", rfReplaceAll | rfIgnoreCase, "a-b-c"},
      {"aXbxc", "x", "-", rfIgnoreCase, "a-bxc"}, {"aaa", "aa", "b", rfReplaceAll, "ba"}, // no overlapping matches
      {"abc", "b", "bb", rfReplaceAll, "abbc"}, // replacement is not searched again
      {"abc", "", "x", rfReplaceAll, "abc"},      {"", "a", "x", rfReplaceAll, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.S);
    EXPECT_EQ(
        U8(StringReplace(QString::fromLatin1(C.S), QString::fromLatin1(C.Old), QString::fromLatin1(C.New), C.Flags)),
        C.Expected);
  }
}

TEST(StringsTest, QuotingAndDequoting)
{
  EXPECT_EQ(U8(QuotedStr(QStringLiteral("it's"))), "'it''s'");
  EXPECT_EQ(U8(QuotedStr(String())), "''");
  EXPECT_EQ(U8(AnsiQuotedStr(QStringLiteral("say \"hi\""), QLatin1Char('"'))), "\"say \"\"hi\"\"\"");

  struct Case {
    const char* S;
    const char* Expected;
  };
  // Text that does not begin with the quote comes back unchanged, and so does "'abc", which never
  // closes. What follows the closing quote is dropped, as in "'abc'def". In "'a''" the last two
  // quotes are read as one quote character.
  const Case Cases[] = {
      {"'abc'", "abc"}, {"'it''s'", "it's"}, {"''", ""},
      {"abc", "abc"},   {"'abc", "'abc"},    {"'abc'def", "abc"},
      {"", ""},         {"'a''", "a'"},      {"x'abc'", "x'abc'"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.S);
    EXPECT_EQ(U8(AnsiDequotedStr(QString::fromLatin1(C.S), QLatin1Char('\''))), C.Expected);
  }
  // Dequoting must undo quoting even when the text contains the quote itself.
  EXPECT_EQ(U8(AnsiDequotedStr(AnsiQuotedStr(QStringLiteral("a\"b"), QLatin1Char('"')), QLatin1Char('"'))), "a\"b");
}

TEST(StringsTest, DelimitersAndStringOfChar)
{
  // The first argument is a set of characters, not a substring. Of the backslash at 3, the slash
  // at 8 and the dots at 12 and 14, the last one counts.
  EXPECT_EQ(LastDelimiter(QStringLiteral("\\/."), QStringLiteral("C:\\data/run.1.btd")), 14);
  EXPECT_EQ(LastDelimiter(QStringLiteral("."), QStringLiteral("nodot")), 0);
  EXPECT_EQ(LastDelimiter(String(), QStringLiteral("abc")), 0);
  // The index is 1-based, so 2 is the ";". Positions 0 and 4 lie outside the three characters and
  // give false.
  EXPECT_TRUE(IsDelimiter(QStringLiteral(",;"), QStringLiteral("a;b"), 2));
  EXPECT_FALSE(IsDelimiter(QStringLiteral(",;"), QStringLiteral("a;b"), 1));
  EXPECT_FALSE(IsDelimiter(QStringLiteral(",;"), QStringLiteral("a;b"), 0));
  EXPECT_FALSE(IsDelimiter(QStringLiteral(",;"), QStringLiteral("a;b"), 4));
  EXPECT_EQ(U8(StringOfChar(QLatin1Char('0'), 3)), "000");
  EXPECT_EQ(U8(StringOfChar(QLatin1Char('0'), 0)), "");
  EXPECT_EQ(U8(StringOfChar(QLatin1Char('0'), -2)), "");
}

TEST(StringsTest, AnsiConversionIsWindows1252AndRoundTripsEveryByte)
{
  AnsiString All;
  // Appended byte by byte so that the null and the bytes above 127 are all included.
  for (int B = 0; B < 256; ++B)
    All.append(static_cast<char>(B));
  const String Wide = FromAnsi(All);
  // Stops the test here on a wrong length, since the rows below use the byte value as an index
  // into Wide.
  ASSERT_EQ(Wide.size(), 256);
  EXPECT_EQ(ToAnsi(Wide), All);

  struct Case {
    unsigned char Byte;
    char16_t Ch;
  };
  // Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They map to the control
  // character of the same number, which is what lets every byte make the round trip.
  const Case Cases[] = {
      {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
      {0x93, 0x201C}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xFF, 0x00FF},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Byte));
    EXPECT_EQ(Wide.at(C.Byte).unicode(), C.Ch);
    EXPECT_EQ(ToAnsi(QString(QChar(C.Ch))), AnsiString(1, static_cast<char>(C.Byte)));
  }
  // Characters the code page has no byte for.
  EXPECT_EQ(ToAnsi(Q(u"a\u0080b\u20ACc\u4E2D")), AnsiString("a?b\x80"
                                                            "c?"));
  // The surrogate pair is one character and so becomes one "?", not two.
  EXPECT_EQ(ToAnsi(Q(u"x\U0001F600y")), AnsiString("x?y"));
  EXPECT_EQ(ToAnsi(Q(u"\xD800")), AnsiString("?")); // a lone surrogate
  // Longer texts go eight ASCII characters at a time until the first that
  // is not ASCII, wherever it falls.
  const String Long = Q(u"Depth 12.345 m, 10.5\u00b0C, \u20ac1 \U0001F600 and plain text after it");
  // Twenty ASCII characters come before the degree sign, so it falls inside the third group of
  // eight. The literals are split because "C" and "1" would otherwise be read as hex digits of the
  // escapes.
  const AnsiString LongBytes("Depth 12.345 m, 10.5\xb0"
                             "C, \x80"
                             "1 ? and plain text after it");
  EXPECT_EQ(ToAnsi(Long), LongBytes);
  // The way back leaves out the "?", because the character it replaced cannot be recovered from
  // it.
  EXPECT_EQ(FromAnsi(AnsiString("Depth 12.345 m, 10.5\xb0"
                                "C, \x80"
                                "1 and plain text after it")),
            Q(u"Depth 12.345 m, 10.5\u00b0C, \u20ac1 and plain text after it"));
}

} // namespace

TEST(Strings, IsValidIdent)
{
  const struct {
    const char* Text;
    bool Valid;
  } Cases[] = {{"SioComPort1", true}, {"_x", true},   {"A", true},    {"", false},
               {"1abc", false},       {"a b", false}, {"a.b", false}, {"\xc3\xa9t\xc3\xa9", false}};
  // A letter or underscore must come first and digits may follow. Letters outside ASCII, such as
  // the accented ones in the last row, are refused.
  for (const auto& C : Cases)
    EXPECT_EQ(IsValidIdent(QString::fromUtf8(C.Text)), C.Valid) << C.Text;
}

TEST(StringsTest, StrCmpLogicalComparesDigitRunsByValue)
{
  struct Case {
    const char* A;
    const char* B;
    int Expected;
  };
  // Digit runs compare as numbers, so 9 comes before 10 and "10" after "9b". "a01" and "a1" have
  // the same value but still do not compare equal: the one with the leading zero comes later.
  // "abc" and "ABC" are kept apart too.
  const Case Cases[] = {
      {"file9", "file10", -1}, {"File2", "file10", -1}, {"a01", "a1", 1}, {"a1", "a1", 0},
      {"abc", "ABC", 1},       {"x", "x1", -1},         {"10", "9b", 1},  {"", "0", -1},
  };
  for (const Case& C : Cases) {
    const String A = QString::fromLatin1(C.A), B = QString::fromLatin1(C.B);
    EXPECT_EQ(StrCmpLogical(A, B), C.Expected) << C.A << " " << C.B;
    // The reversed call must give the opposite sign, so each row also checks that the order is
    // consistent.
    EXPECT_EQ(StrCmpLogical(B, A), -C.Expected) << C.B << " " << C.A;
  }
}

TEST(StringsTest, XmlEscapedKeepsMarkupAndLineBreaksAsText)
{
  // The input is taken as plain text, so an "&amp;" already in it is escaped once more. Tabs and
  // line breaks become numeric references because an XML parser would otherwise turn them into
  // spaces within an attribute value. The accented letter passes through unchanged.
  const struct {
    const char16_t* In;
    const char16_t* Out;
  } Cases[] = {{u"a<b & c>d", u"a&lt;b &amp; c&gt;d"},
               {u"say \"hi\" 'there'", u"say &quot;hi&quot; &apos;there&apos;"},
               {u"two\r\nlines\tand tab", u"two&#13;&#10;lines&#9;and tab"},
               {u"caf\u00e9 &amp;", u"caf\u00e9 &amp;amp;"},
               {u"", u""}};
  for (const auto& C : Cases)
    EXPECT_EQ(XmlEscaped(QP(C.In)), QP(C.Out)) << QP(C.In).toStdString();
}
