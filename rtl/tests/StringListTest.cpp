/*
 * Exercises TStringList through its public calls: sorted adds, look-ups, object ownership, text
 * and delimited forms, change events and stream encodings. The tests build their own lists, so
 * nothing carries over from one to the next. Fill loads a list through Add, which means the
 * sorting and duplicate settings in force at that moment apply, and Items turns the result into a
 * QStringList to compare. ErrorOf turns a raised EStringListError into its message, so refusals
 * can be checked as plain strings. Where a test has a table, one loop runs its rows.
 */
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include "rtl/tests/RtlTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Adds the strings one at a time, so when Add raises, the strings before the refused one are
// already in the list.
void Fill(TStringList& L, const QStringList& S)
{
  for (const QString& X : S)
    L.Add(X);
}

// Catches only EStringListError; an exception of another type passes through and fails the test.
// When nothing is raised the text "no error" comes back, so a missing refusal shows up as a
// mismatch with the expected message.
std::string ErrorOf(const std::function<void()>& F)
{
  try {
    F();
  } catch (const EStringListError& E) {
    return E.what();
  }
  return "no error";
}

// Adds one to the caller's counter when it is destroyed. It keeps a reference, so the counter must
// outlive the object.
class Counted : public TObject {
public:
  explicit Counted(int& Freed) : FFreed(Freed) {}
  ~Counted() override { ++FFreed; }

private:
  int& FFreed;
};

} // namespace

TEST(StringList, SortedAddHonoursDuplicates)
{
  struct Case {
    TDuplicates Dup;
    QStringList Added;
    QStringList Expected;
    bool Raises;
  };
  const Case Cases[] = {
      {dupIgnore, {"b", "a", "B", "c"}, {"a", "b", "c"}, false},
      {dupAccept, {"b", "a", "b", "c"}, {"a", "b", "b", "c"}, false},
      {dupError, {"b", "a", "B"}, {"a", "b"}, true},
  };
  for (const Case& C : Cases) {
    TStringList L;
    // Both settings come before Fill because duplicates are judged as each string is added. The
    // list ignores case by default: in the dupIgnore row "B" equals the "b" already there and is
    // dropped, leaving a, b, c.
    L.SetSorted(true);
    L.SetDuplicates(C.Dup);
    bool Raised = false;
    try {
      Fill(L, C.Added);
    } catch (const EStringListError& E) {
      Raised = true;
      EXPECT_STREQ(E.what(), "String list does not allow duplicates");
    }
    EXPECT_EQ(Raised, C.Raises) << int(C.Dup);
    // Checked after a raise too: in the dupError row "b" and "a" are in before "B" is refused, so
    // the list still holds a, b.
    EXPECT_EQ(Items(L), C.Expected) << int(C.Dup);
  }
}

TEST(StringList, AddToSortedListReturnsPlaceAndIgnoredDuplicateItsIndex)
{
  TStringList L;
  L.SetSorted(true);
  EXPECT_EQ(L.Add("m"), 0);
  EXPECT_EQ(L.Add("z"), 1);
  // "a" goes in front and pushes "m" to 1 and "z" to 2, which is why the ignored "M" below reports
  // 1 and not 0.
  EXPECT_EQ(L.Add("a"), 0);
  EXPECT_EQ(L.Add("M"), 1); // dupIgnore: the existing "m"
  EXPECT_EQ(Items(L), QStringList({"a", "m", "z"}));
}

TEST(StringList, CaseFoldingDecidesOrderAndLookups)
{
  TStringList L;
  Fill(L, {"beta", "Alpha", "alpha", "Gamma", "BETA"});
  // With case ignored the first equal item wins, so "Alpha" at 1 is found before "alpha" at 2.
  // Once case counts, no item is exactly "ALPHA".
  EXPECT_EQ(L.IndexOf("ALPHA"), 1);
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOf("ALPHA"), -1);
  EXPECT_EQ(L.IndexOf("alpha"), 2);

  TStringList S;
  S.SetDuplicates(dupAccept);
  Fill(S, {"b", "C", "a", "B", "c"});
  // The items went in unsorted, so this call has to sort what the list already holds.
  S.SetSorted(true);
  const QStringList Folded = Items(S);
  ASSERT_EQ(Folded.size(), 5);
  EXPECT_EQ(Folded[0], "a");
  // "b" and "B" compare as equal here, so their order among themselves is left open and only the
  // folded text is checked.
  EXPECT_EQ(Folded[1].toLower(), "b");
  EXPECT_EQ(Folded[2].toLower(), "b");
  EXPECT_EQ(Folded[4].toLower(), "c");
  int32_t Index = -1;
  EXPECT_TRUE(S.Find("C", Index));
  EXPECT_EQ(Index, 3); // the first of the equal items
  // A failed Find still sets Index, to the place where the string would belong: "bb" comes after
  // the two b's at 1 and 2, so before the first c at 3.
  EXPECT_FALSE(S.Find("bb", Index));
  EXPECT_EQ(Index, 3);
  // Switching case sensitivity re-sorts: upper case sorts apart from lower.
  S.SetCaseSensitive(true);
  for (int32_t I = 1; I < S.Count(); ++I)
    EXPECT_LE(S.CompareStrings(S[I - 1], S[I]), 0) << I;
}

TEST(StringList, SortedListRefusesPositionalWrites)
{
  TStringList L;
  Fill(L, {"b", "a"});
  L.SetSorted(true);
  // A sorted list chooses the places itself; a place chosen by the caller could break its order,
  // so these three calls raise and leave the list as it was.
  EXPECT_EQ(ErrorOf([&] { L.Insert(0, "x"); }), "Operation not allowed on sorted list");
  EXPECT_EQ(ErrorOf([&] { L.SetStrings(0, "x"); }), "Operation not allowed on sorted list");
  EXPECT_EQ(ErrorOf([&] { L.Move(0, 1); }), "Operation not allowed on sorted list");
  EXPECT_EQ(Items(L), QStringList({"a", "b"}));
}

TEST(StringList, IndexErrorsNameTheIndex)
{
  TStringList L;
  Fill(L, {"a", "b"});
  // With two items the valid indexes are 0 and 1, so 2 is the first bad one for reading, while
  // Insert also takes 2 and fails from 3. Exchange names whichever index is bad. A capacity of 1
  // is refused because it is below the two items held.
  const std::pair<std::function<void()>, std::string> Cases[] = {
      {[&] { (void)L[2]; }, "List index out of bounds (2)"},
      {[&] { (void)L.Strings(-1); }, "List index out of bounds (-1)"},
      {[&] { L.Delete(5); }, "List index out of bounds (5)"},
      {[&] { L.Insert(3, "x"); }, "List index out of bounds (3)"},
      {[&] { L.Exchange(0, 2); }, "List index out of bounds (2)"},
      {[&] { L.SetObjects(2, nullptr); }, "List index out of bounds (2)"},
      {[&] { L.SetCapacity(1); }, "List capacity out of bounds (1)"},
  };
  for (const auto& [Call, Message] : Cases)
    EXPECT_EQ(ErrorOf(Call), Message);
  EXPECT_EQ(Items(L), QStringList({"a", "b"}));
  L.Insert(2, "c"); // the end is a valid place to insert
  EXPECT_EQ(Items(L), QStringList({"a", "b", "c"}));
}

TEST(StringList, MoveExchangeDeleteKeepObjectsWithTheirStrings)
{
  TObject A, B, C;
  TStringList L;
  L.AddObject("a", &A);
  L.AddObject("b", &B);
  L.AddObject("c", &C);
  // The item is taken out and put back so that it ends at index 2; "b" and "c" each move down by
  // one.
  L.Move(0, 2);
  EXPECT_EQ(Items(L), QStringList({"b", "c", "a"}));
  EXPECT_EQ(L.Objects(2), &A);
  L.Exchange(0, 1);
  EXPECT_EQ(Items(L), QStringList({"c", "b", "a"}));
  EXPECT_EQ(L.Objects(0), &C);
  EXPECT_EQ(L.IndexOfObject(&B), 1);
  // A bad target is refused before anything moves.
  EXPECT_EQ(ErrorOf([&] { L.Move(0, 3); }), "List index out of bounds (3)");
  EXPECT_EQ(Items(L), QStringList({"c", "b", "a"}));
  L.Delete(1);
  EXPECT_EQ(Items(L), QStringList({"c", "a"}));
  EXPECT_EQ(L.IndexOfObject(&B), -1);
}

TEST(StringList, OwningListFreesItsObjects)
{
  // Declared outside the block so that it can still be read after the list has been destroyed.
  int Freed = 0;
  {
    // The argument makes the list own its objects, so Delete and the destructor free them.
    TStringList L(true);
    L.AddObject("a", new Counted(Freed));
    L.AddObject("b", new Counted(Freed));
    L.AddObject("c", new Counted(Freed));
    L.AddObject("d", new Counted(Freed));
    L.Delete(0);
    EXPECT_EQ(Freed, 1);
    TObject* Taken = L.Objects(0);
    // Storing null does not free the object that was there, so Freed stays at 1 through the Delete
    // below and the test must delete Taken itself.
    L.SetObjects(0, nullptr); // taking the object back
    L.Delete(0);
    EXPECT_EQ(Freed, 1);
    delete Taken;
    EXPECT_EQ(Freed, 2);
    L.Move(1, 0);
    EXPECT_EQ(Freed, 2);
  }
  // "c" and "d" were still in the list when the block ended, and its destructor freed both: 2 + 2
  // = 4.
  EXPECT_EQ(Freed, 4);
  TObject Kept;
  TStringList NotOwning;
  NotOwning.AddObject("x", &Kept);
  NotOwning.Clear(); // must not free a stack object
}

TEST(StringList, TextSplitsAtEveryLineEndAndJoinsWithCrLf)
{
  struct Case {
    QString In;
    QStringList Lines;
  };
  // Empty text gives no lines, but a lone line end gives one empty line; a line end closes a line
  // and does not open another. The row with a null passes its length, 3, because otherwise the
  // literal would end at the null.
  const Case Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}}, // LF then CR: two line ends
      {QString::fromLatin1("a\0b", 3), {QString::fromLatin1("a\0b", 3)}},
  };
  for (const Case& C : Cases) {
    TStringList L;
    L.SetText(C.In);
    EXPECT_EQ(Items(L), C.Lines) << C.In.toStdString();
  }
  TStringList L;
  Fill(L, {"x", "", "y"});
  // Text puts CR LF after the last line as well, so an empty string in the middle shows as two
  // line ends in a row.
  EXPECT_EQ(L.Text(), "x\r\n\r\ny\r\n");
  L.Clear();
  EXPECT_EQ(L.Text(), "");
}

TEST(StringList, CommaTextRoundTrips)
{
  struct Case {
    QStringList Items;
    QString Text;
  };
  // A single empty string is written as a pair of quotes, since plain empty text already means an
  // empty list. With two or more items the commas show the empty ones, so no quotes are needed.
  const Case Cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a", "b", "c"}, "a,b,c"},
      {{"a b", "c"}, "\"a b\",c"},
      {{"say \"hi\"", "x"}, "\"say \"\"hi\"\"\",x"},
      {{"a,b", ""}, "\"a,b\","},
      {{"", "a"}, ",a"},
      {{"", ""}, ","},
      {{"tab\there"}, "\"tab\there\""},
  };
  for (const Case& C : Cases) {
    TStringList L;
    Fill(L, C.Items);
    EXPECT_EQ(L.CommaText(), C.Text) << C.Text.toStdString();
    TStringList Back;
    Back.SetCommaText(C.Text);
    EXPECT_EQ(Items(Back), C.Items) << C.Text.toStdString();
  }
}

TEST(StringList, CommaTextParsing)
{
  struct Case {
    QString Text;
    QStringList Items;
  };
  // A closing quote ends the item even with no delimiter after it, so the fifth row yields a, then
  // b, then c. Blanks around a comma vanish, while two commas in a row or a comma at the end
  // produce an empty item.
  const Case Cases[] = {
      {"  a , b  ", {"a", "b"}},
      {"a b", {"a", "b"}}, // blanks delimit too
      {"\"a b\" c", {"a b", "c"}},
      {"\"open", {"open"}}, // a quote never closed ends with the text
      {"\"a\"b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {QString::fromLatin1("a\0b,c", 5), {"a", "b", "c"}}, // NUL counts as a blank
  };
  for (const Case& C : Cases) {
    TStringList L;
    L.SetCommaText(C.Text);
    EXPECT_EQ(Items(L), C.Items) << C.Text.toStdString();
  }
}

TEST(StringList, DelimitedTextFollowsDelimiterQuoteAndStrictness)
{
  TStringList L;
  L.SetDelimiter(';');
  L.SetQuoteChar('\'');
  // The blank splits "a b" in two, the quotes protect the semicolon in "c;d", and the doubled
  // quote stands for one, giving it's.
  L.SetDelimitedText("a b;'c;d';'it''s'");
  EXPECT_EQ(Items(L), QStringList({"a", "b", "c;d", "it's"}));
  EXPECT_EQ(L.DelimitedText(), "a;b;'c;d';'it''s'");

  L.SetStrictDelimiter(true);
  L.SetDelimitedText(" a b ;c");
  EXPECT_EQ(Items(L), QStringList({" a b ", "c"}));
  EXPECT_EQ(L.DelimitedText(), " a b ;c"); // blanks need no quotes when strict
  // CommaText keeps its own settings whatever the list's are.
  EXPECT_EQ(L.CommaText(), "\" a b \",c");
  EXPECT_EQ(L.Delimiter(), ';');
}

TEST(StringList, NamesAndValues)
{
  TStringList L;
  Fill(L, {"Port=COM1", "Baud=19200", "plain", "Empty=", "Eq=a=b"});
  EXPECT_EQ(L.Names(0), "Port");
  // A line without a separator has neither name nor value. Only the first separator splits, so
  // "Eq=a=b" has the value "a=b", and ValueFromIndex answers a bad index with empty text instead
  // of raising.
  EXPECT_EQ(L.Names(2), "");
  EXPECT_EQ(L.ValueFromIndex(2), "");
  EXPECT_EQ(L.ValueFromIndex(4), "a=b");
  EXPECT_EQ(L.ValueFromIndex(-1), "");
  EXPECT_EQ(L.Values("baud"), "19200");
  EXPECT_EQ(L.Values("Empty"), "");
  EXPECT_EQ(L.Values("missing"), "");
  EXPECT_EQ(L.IndexOfName("PORT"), 0);
  EXPECT_EQ(L.IndexOfName("plain"), -1);

  // "Baud" is rewritten where it stands and "Mode" is appended. An empty value removes the "Port"
  // line and adds nothing for "Nothing"; the line "Empty=" stays because no call here names it.
  L.SetValues("Baud", "9600");
  L.SetValues("Mode", "RS485");
  L.SetValues("Port", "");
  L.SetValues("Nothing", "");
  EXPECT_EQ(Items(L), QStringList({"Baud=9600", "plain", "Empty=", "Eq=a=b", "Mode=RS485"}));

  L.SetNameValueSeparator(':');
  L.Clear();
  Fill(L, {"a:1"});
  EXPECT_EQ(L.Values("a"), "1");
}

TEST(StringList, SetValuesOnSortedListKeepsOrder)
{
  TStringList L;
  L.SetSorted(true);
  L.SetValues("b", "2");
  L.SetValues("a", "1");
  // SetStrings raises on a sorted list, but SetValues must still be able to replace "b=2" and keep
  // the order.
  L.SetValues("b", "zz");
  L.SetValues("0", "x");
  EXPECT_EQ(Items(L), QStringList({"0=x", "a=1", "b=zz"}));
}

TEST(StringList, ChangeEventsBracketEachChangeOrEachUpdate)
{
  TStringList L;
  QStringList Log;
  L.OnChanging = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &L);
    Log << QString("changing %1").arg(L.Count());
  };
  L.OnChange = [&](TObject*) { Log << QString("change %1").arg(L.Count()); };
  L.Add("a");
  EXPECT_EQ(Log, QStringList({"changing 0", "change 1"}));
  Log.clear();
  // Only the outermost pair raises events. OnChanging fires here with one item; then "b" is added,
  // "a" deleted and "c" added, so the outer EndUpdate reports 2.
  L.BeginUpdate();
  L.Add("b");
  L.BeginUpdate();
  L.Delete(0);
  L.EndUpdate();
  L.Add("c");
  EXPECT_EQ(Log, QStringList({"changing 1"}));
  L.EndUpdate();
  EXPECT_EQ(Log, QStringList({"changing 1", "change 2"}));
  Log.clear();
  L.EndUpdate(); // unbalanced: ignored
  L.SetText("x\ny\nz");
  EXPECT_EQ(Log, QStringList({"changing 2", "change 3"}));
  Log.clear();
  // Loading "q,q" adds the first "q" and raises on the second, so one item is left when the
  // bracket closes. Only the last log entry is checked, as earlier calls in the block may log too.
  try {
    L.SetSorted(true);
    L.SetDuplicates(dupError);
    L.SetCommaText("q,q");
  } catch (const EStringListError&) {
  }
  // The failed load still closed its update bracket.
  EXPECT_EQ(Log.last(), "change 1");
}

TEST(StringList, CustomSortUsesTheGivenOrderAndSurvivesABadOne)
{
  TStringList L;
  Fill(L, {"3", "10", "2", "1", "22"});
  // The callback gets indexes, not strings, and reads the items from the list passed to it.
  // Comparing numbers puts "2" before "10", which text order would not.
  L.CustomSort([](TStringList& List, int32_t A, int32_t B) { return List[A].toInt() - List[B].toInt(); });
  EXPECT_EQ(Items(L), QStringList({"1", "2", "3", "10", "22"}));
  L.CustomSort([](TStringList& List, int32_t A, int32_t B) { return List[B].toInt() - List[A].toInt(); });
  EXPECT_EQ(Items(L), QStringList({"22", "10", "3", "2", "1"}));

  // A compare function that is no order at all must not take the sort out
  // of the list; the items are merely permuted.
  TStringList Big;
  for (int I = 0; I < 200; ++I)
    Big.Add(QString::number(I));
  Big.CustomSort([](TStringList&, int32_t, int32_t) { return -1; });
  Big.CustomSort([](TStringList&, int32_t, int32_t) { return 1; });
  int Calls = 0;
  // The result lies between -1 and 1, and since Calls grows, the same pair can compare
  // differently: A = 1, B = 2 gives 33 % 3 - 1 = -1 at first and 34 % 3 - 1 = 0 on the next call.
  Big.CustomSort([&](TStringList&, int32_t A, int32_t B) { return ((A * 7 + B * 13 + Calls++) % 3) - 1; });
  QStringList Sorted = Items(Big);
  // The strings were distinct, so once sorted by number each must sit at its own index; a lost or
  // doubled item would shift the rest.
  std::sort(Sorted.begin(), Sorted.end(), [](const QString& A, const QString& B) { return A.toInt() < B.toInt(); });
  for (int I = 0; I < 200; ++I)
    ASSERT_EQ(Sorted[I], QString::number(I));
}

TEST(StringList, AssignAndAddStrings)
{
  TStringList A;
  A.SetDelimiter(';');
  Fill(A, {"x", "y"});
  TStringList B;
  B.Add("old");
  B.Assign(A);
  EXPECT_EQ(Items(B), QStringList({"x", "y"}));
  EXPECT_EQ(B.Delimiter(), ';');
  B.Assign(B);
  EXPECT_EQ(Items(B), QStringList({"x", "y"}));
  // Only the items present at the start may be copied: two become four, and the loop must not
  // chase the ones it adds.
  B.AddStrings(B);
  EXPECT_EQ(Items(B), QStringList({"x", "y", "x", "y"}));
}

TEST(StringList, StreamsAreWindows1252UnlessMarkedUtf8)
{
  // In Windows-1252 0xE9 is é and 0x80 is the euro sign. The second line ends in a bare LF here
  // but is saved with CR LF.
  TBytesStream Ansi(QByteArray("caf\xE9\r\n\x80 5\n"));
  TStringList L;
  L.LoadFromStream(Ansi);
  EXPECT_EQ(Items(L), QStringList({QString::fromUtf8("café"), QString::fromUtf8("€ 5")}));
  EXPECT_EQ(L.Encoding(), TTextEncoding::Ansi);
  TBytesStream Out;
  L.SaveToStream(Out);
  EXPECT_EQ(Out.Bytes(), QByteArray("caf\xE9\r\n\x80 5\r\n"));

  TBytesStream Utf8(QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\r\nb"));
  L.LoadFromStream(Utf8);
  EXPECT_EQ(Items(L), QStringList({QString::fromUtf8("€"), "b"}));
  TBytesStream Out8;
  L.SaveToStream(Out8); // keeps the encoding it found
  EXPECT_EQ(Out8.Bytes(), QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\r\nb\r\n"));

  // Only the mark that opens the text is taken off: a U+FEFF that starts a
  // later line is that line's first character, and comes back on saving.
  TBytesStream Inner(QByteArray("\xEF\xBB\xBF"
                                "a\r\n\xEF\xBB\xBF\"b\r\n"));
  // The literals are split after the mark because the "a" would otherwise be read as one more hex
  // digit of the escape.
  L.LoadFromStream(Inner);
  EXPECT_EQ(Items(L), QStringList({"a", QString(QChar(0xFEFF)) + QStringLiteral("\"b")}));
  TBytesStream OutInner;
  L.SaveToStream(OutInner);
  EXPECT_EQ(OutInner.Bytes(), QByteArray("\xEF\xBB\xBF"
                                         "a\r\n\xEF\xBB\xBF\"b\r\n"));

  // Loading starts at the stream's position.
  TBytesStream Part(QByteArray("skip\r\nkeep"));
  // Six bytes cover "skip" and its CR LF.
  Part.SetPosition(6);
  L.LoadFromStream(Part);
  EXPECT_EQ(Items(L), QStringList({"keep"}));
}

TEST(StringList, Utf16StreamsKeepTheirMarkAndEveryCharacter)
{
  // "Ω", CR LF, "a", then a stray odd byte that is no character.
  TBytesStream In(QByteArray("\xFF\xFE\xA9\x03\r\0\n\0a\0\x01", 11));
  TStringList L;
  // The 11 bytes are a 2-byte mark, four 2-byte units and the odd byte, which is dropped. Saving
  // gives 14: the mark plus six units, as the last line gains a CR LF.
  L.LoadFromStream(In);
  EXPECT_EQ(Items(L), QStringList({QString::fromUtf8("Ω"), "a"}));
  EXPECT_EQ(L.Encoding(), TTextEncoding::UTF16);
  TBytesStream Out;
  L.SaveToStream(Out);
  EXPECT_EQ(Out.Bytes(), QByteArray("\xFF\xFE\xA9\x03\r\0\n\0a\0\r\0\n\0", 14));
}

TEST(StringList, StreamsWithoutAMarkAreReadInTheEncodingNamed)
{
  struct Case {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Asked, Found;
    QStringList Lines;
  };
  const Case Cases[] = {
      {"UTF-8 asked",
       QByteArray("caf\xC3\xA9\r\nTemp (\xC2\xB0"
                  "C)"),
       TTextEncoding::UTF8,
       TTextEncoding::UTF8,
       {QString::fromUtf8("café"), QString::fromUtf8("Temp (°C)")}},
      {"ANSI asked", QByteArray("caf\xC3\xA9"), TTextEncoding::Ansi, TTextEncoding::Ansi, {QString::fromUtf8("cafÃ©")}},
      {"UTF-16 asked",
       QByteArray("\xA9\x03\r\0\n\0a\0", 8),
       TTextEncoding::UTF16,
       TTextEncoding::UTF16,
       {QString::fromUtf8("Ω"), "a"}},
      // A mark tells what the text is, whatever was asked.
      {"UTF-8 mark, ANSI asked",
       QByteArray("\xEF\xBB\xBF\xC2\xB0"),
       TTextEncoding::Ansi,
       TTextEncoding::UTF8,
       {QString::fromUtf8("°")}},
      {"UTF-16 mark, UTF-8 asked",
       QByteArray("\xFF\xFE\xB0\0", 4),
       TTextEncoding::UTF8,
       TTextEncoding::UTF16,
       {QString::fromUtf8("°")}},
  };
  // Asked is only a fallback for bytes without a mark, so Found differs from it just in the two
  // marked rows. The ANSI row reads C3 A9 as two characters: the bytes are not guessed to be
  // UTF-8.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBytesStream In(C.Bytes);
    TStringList L;
    L.LoadFromStream(In, C.Asked);
    EXPECT_EQ(Items(L), C.Lines);
    EXPECT_EQ(L.Encoding(), C.Found);
  }
}

TEST(StringList, BytesSplitIntoLinesAtEveryKindOfLineEnd)
{
  struct Case {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Asked;
    QStringList Lines;
  };
  const Case Cases[] = {
      {"mixed ends", "a\r\nb\nc\rd", TTextEncoding::Ansi, {"a", "b", "c", "d"}},
      {"a final end adds no line", "a\r\n", TTextEncoding::Ansi, {"a"}},
      {"empty lines kept", "\n\n", TTextEncoding::Ansi, {"", ""}},
      {"LF then CR is two ends", "a\n\rb", TTextEncoding::Ansi, {"a", "", "b"}},
      {"a lone CR at the end", "a\r", TTextEncoding::Ansi, {"a"}},
      {"nothing", "", TTextEncoding::Ansi, {}},
      {"8-bit letters", "caf\xE9\r\n\x80", TTextEncoding::Ansi, {QString::fromUtf8("café"), QString::fromUtf8("€")}},
      {"UTF-8 letters",
       "caf\xC3\xA9\n\xE2\x82\xAC",
       TTextEncoding::UTF8,
       {QString::fromUtf8("café"), QString::fromUtf8("€")}},
      {"UTF-8 mark", "\xEF\xBB\xBFx\r\ny", TTextEncoding::Ansi, {"x", "y"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TStringList L;
    // Shows that loading replaces what the list held, even when there are no bytes at all.
    L.Add("old");
    L.LoadFromBytes(C.Bytes, C.Asked);
    EXPECT_EQ(Items(L), C.Lines);
  }
}

TEST(StringList, CapacityIsBoundedButGrowable)
{
  TStringList L;
  L.SetCapacity(100);
  // The list may reserve more than was asked, so only the lower bound is checked.
  EXPECT_GE(L.Capacity(), 100);
  EXPECT_THROW(L.SetCapacity(TStringList::MaxListSize + 1), EStringListError);
  EXPECT_THROW(L.SetCapacity(-1), EStringListError);
  Fill(L, {"a"});
  EXPECT_EQ(L.Count(), 1);
}
