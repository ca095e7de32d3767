// CSV export and import: quoting rules, Java-style CSV, delimiter
// detection, multi-line records, skipped lines, growth, insertion under a
// floating footer, round trips over a table of settings, and Python's csv
// module reading what the grid writes and writing what it loads.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSettings.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "grid/core/tests/GridTestSupport.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An empty subclass is enough here: TEST_F needs a fixture class named Csv, and the tests take all
// they use from the shared file fixture.
class Csv : public TGridFileTest {};

// A fresh grid loaded from Text (8-bit) with its defaults and no fixed cells.
std::unique_ptr<TZurEvoderOzod> CsvLoaded(const QByteArray& Text,
                                          const std::function<void(TZurEvoderOzod&)>& Setup = nullptr)
{
  // The grid starts with one empty cell, so whatever else a test finds in it afterwards came from
  // the text. Setup has to run before the load because settings such as Java codes and trimming
  // decide how the text is read; applied later they would come too late to change the cells.
  auto G = GridOfRows({{""}});
  if (Setup)
    Setup(*G);
  TBytesStream Stream(Text);
  G->LoadFromCSVStream(Stream);
  return G;
}

// Each case saves a single row, "first" and the case's cell, and compares the complete file with
// the expected line. Field is therefore only the part after the delimiter, written as it must
// stand in the file, enclosing quotes included.
TEST_F(Csv, ExportQuotingRules)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Setup;
    const char* Cell;
    const char* Field;
  };
  const auto Java = [](TZurEvoderOzod& G) { G.SetJavaCSV(true); };
  const auto Multi = [](TZurEvoderOzod& G) { G.SetMultilinecells(true); };
  const auto Always = [](TZurEvoderOzod& G) { G.SetAlwaysQuotes(true); };
  // By default a CR LF inside a cell leaves as one vertical tab, so "a", CR LF, "b" becomes
  // "a\x0bb" in quotes, which keeps the record on one line. The expected literals are split right
  // after \x0b because b is a hex digit too, and in one literal the compiler would take it into
  // the escape.
  const TCase Cases[] = {
      {"quote doubled and enclosed", nullptr, "a\"b", "\"a\"\"b\""},
      {"delimiter enclosed", nullptr, "a,b", "\"a,b\""},
      {"empty cell", nullptr, "", "\"\""},
      {"empty cell without quotes", [](TZurEvoderOzod& G) { G.SetQuoteEmptyCells(false); }, "", ""},
      {"two lines", nullptr, "a\r\nb",
       "\"a\x0b"
       "b\""},
      {"quote and delimiter", nullptr, "x\"y,z", "\"x\"\"y,z\""},
      {"always quotes", Always, "plain", "\"plain\""},
      {"java empty", Java, "", "^"},
      {"java two lines with a comma", Java, "a,\r\nb", "a,~b"},
      {"multi-line kept", Multi, "a\r\nb", "\"a\r\nb\""},
      // One pair of quotes, not two: a second pair would end the field.
      {"multi-line with a quote", Multi, "say \"hi\"\r\nthere", "\"say \"\"hi\"\"\r\nthere\""},
      {"multi-line always quoted",
       [](TZurEvoderOzod& G) {
         G.SetMultilinecells(true);
         G.SetAlwaysQuotes(true);
       },
       "a\r\nb", "\"a\r\nb\""},
      {"semicolon delimiter", [](TZurEvoderOzod& G) { G.SetDelimiter(u';'); }, "a,b", "a,b"},
      // Enclosed so that the grid's reader, which drops the leading spaces
      // of an unquoted field, keeps them; trailing blanks and a leading tab
      // it keeps anyway, and they go bare.
      {"leading blank", nullptr, "  a", "\"  a\""},
      {"trailing blank", nullptr, "a ", "a "},
      {"leading tab", nullptr, "\tb", "\tb"},
      {"blank inside only", nullptr, "a b", "a b"},
      {"blank-edged with a quote", nullptr, " \"q\"", "\" \"\"q\"\"\""},
      {"blank-edged, two lines", nullptr, " a\r\nb",
       "\" a\x0b"
       "b\""},
      {"java leaves blanks bare", Java, " a ", " a "},
      {"a final CR is no second line", nullptr, "a\r", "a\r"},
      {"a lone CR breaks the line", nullptr, "a\rb", "\"a\rb\""},
      {"quote and two lines", nullptr, "q\"\r\nr", "\"q\"\"\nr\""},
      {"delimiter and two lines", nullptr, "x,\r\ny",
       "\"x,\x0b"
       "y\""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"first", C.Cell}});
    if (C.Setup)
      C.Setup(*G);
    // The second argument chooses between a Unicode and an 8-bit file. With false the bytes can be
    // read back as Latin-1 below.
    G->SaveToCSV(Path("e.csv"), false);
    // An unset delimiter is the null character, and the export then writes a comma. In the
    // semicolon case D is the semicolon, so the line must be first;a,b with the comma in the cell
    // left bare.
    const QChar D = G->Delimiter().isNull() ? QChar(u',') : G->Delimiter();
    // Quoting everything reaches the neighbour cell too: the "always quotes" case expects
    // "first","plain" and not first,"plain".
    const QString Want = (G->AlwaysQuotes() ? QStringLiteral("\"first\"") : QStringLiteral("first")) + D +
                         QString::fromUtf8(C.Field) + QStringLiteral("\r\n");
    // Because the whole file is compared, anything extra before the record or after its CR LF
    // fails as well.
    EXPECT_EQ(S(QString::fromLatin1(Read("e.csv"))), S(Want));
  }
}

// Each text goes in through a stream and the resulting rows are compared as a whole, so a surplus
// row or column fails just like a wrong text.
TEST_F(Csv, ImportFields)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Setup;
    const char* Text;
    TCellRows Cells;
  };
  const auto NoTrim = [](TZurEvoderOzod& G) { G.SetCSVTrimSpaces(false); };
  // Some expectations are easy to misjudge. A delimiter at the end of a line adds no column, so
  // "a,b," loads as two cells. The Java codes undo what the export does: a~b becomes a, CR LF, b,
  // and ^ becomes an empty cell. In "x""y",z the doubled quote counts as one and the single quote
  // after y closes the field, which gives x"y and z.
  const TCase Cases[] = {
      {"semicolons detected", nullptr, "1;2;3\r\n4;5;6\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"quoted delimiter", nullptr, "a,\"b,c\",d\r\n", {{"a", "b,c", "d"}}},
      {"doubled quotes", nullptr, "\"x\"\"y\",z\r\n", {{"x\"y", "z"}}},
      {"quoted last field", nullptr, "a,\"x\"\"y\"\r\n", {{"a", "x\"y"}}},
      {"record over two lines",
       nullptr,
       "h,i\r\n\"a\r\nb\",c\r\nd,e\r\nf,g\r\n",
       {{"h", "i"}, {"a\r\nb", "c"}, {"d", "e"}, {"f", "g"}}},
      // Mended: a record split over the last two lines is joined too.
      {"record over the last two lines", nullptr, "h,i\r\n\"a\r\nb\",c\r\n", {{"h", "i"}, {"a\r\nb", "c"}}},
      // Mended: an unclosed quote keeps its text and swallows no later line.
      {"unclosed quote", nullptr, "a,\"bc,d\r\ne,f\r\ng,h\r\n", {{"a", "bc,d"}, {"e", "f"}, {"g", "h"}}},
      {"leading spaces trimmed", nullptr, "  x,  y\r\n1,2\r\n", {{"x", "y"}, {"1", "2"}}},
      // Without trimming the fields keep their leading spaces, except the
      // last of each line; quoted, it keeps them too.
      {"leading spaces kept", NoTrim, "  x,  y\r\n1,2\r\n", {{"  x", "y"}, {"1", "2"}}},
      {"a quoted last field keeps its spaces", NoTrim, "  x,\"  y\"\r\n", {{"  x", "  y"}}},
      {"quoted blanks kept when trimming", nullptr, "  \"  x\",  \" y \"\r\n", {{"  x", " y "}}},
      {"vertical tab is a line break",
       nullptr,
       "\"a\x0b"
       "b\",c\r\n",
       {{"a\r\nb", "c"}}},
      {"java codes", [](TZurEvoderOzod& G) { G.SetJavaCSV(true); }, "a~b,^\r\n", {{"a\r\nb", ""}}},
      {"ragged lines widen the grid", nullptr, "a\r\nb,c,d\r\n", {{"a", "", ""}, {"b", "c", "d"}}},
      {"a line ending with the delimiter", nullptr, "a,b,\r\nc,d,\r\n", {{"a", "b"}, {"c", "d"}}},
      {"no delimiter at all", nullptr, "alpha\r\nbeta\r\n", {{"alpha"}, {"beta"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = CsvLoaded(QByteArray(C.Text), C.Setup);
    EXPECT_EQ(RowsOf(*G), C.Cells);
    // A delimiter that was detected serves that load only. After "1;2;3" the property is still
    // null, so the grid does not go on to save with semicolons.
    EXPECT_TRUE(G->Delimiter().isNull());
  }
}

// The grid tells that its cells changed once the import's batch update has
// ended, whichever way the text comes in.
TEST_F(Csv, CellsChangedComesAfterTheBatchUpdate)
{
  // The same two records as in the stream case, for the two ways in that take a path.
  Write("c.csv", "a,b\r\nc,d\r\n");
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Load;
  };
  const TCase Cases[] = {
      {"stream",
       [](TZurEvoderOzod& G) {
         TBytesStream Stream(QByteArray("a,b\r\nc,d\r\n"));
         G.LoadFromCSVStream(Stream);
       }},
      {"file", [this](TZurEvoderOzod& G) { G.LoadFromCSV(Path("c.csv")); }},
      {"insert", [this](TZurEvoderOzod& G) { G.InsertFromCSV(Path("c.csv")); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{""}});
    // One entry is added per event, holding the grid's update count at that moment. The expected
    // list {0} thus demands two things at once: a single event, and that it comes outside any
    // batch. An event during the batch would add a number above 0, and a repeated event a second
    // entry.
    std::vector<int32_t> UpdateCounts;
    TZurEvoderOzod* Seen = G.get();
    // The handler is attached after GridOfRows has filled the grid, so filling it is not recorded.
    // It holds a plain pointer, which is good only as long as G lives in this pass of the loop.
    G->OnCellsChanged = [&UpdateCounts, Seen](TObject*, const TRect&) { UpdateCounts.push_back(Seen->UpdateCount()); };
    C.Load(*G);
    EXPECT_EQ(UpdateCounts, std::vector<int32_t>{0});
  }
}

TEST_F(Csv, SkippedLinesAndRecordLimits)
{
  const QByteArray Text("h1,h2\r\na,1\r\nb,2\r\nc,3\r\n");
  struct TCase {
    const char* Name;
    bool LoadFirstRow;
    // Zero in MaxRows means no limit. The limit counts records of any kind, the header line too: 2
    // gives h1,h2 and a,1.
    int32_t MaxRows, IgnoreRows;
    TCellRows Cells;
  };
  // IgnoreRows is applied first, and switching LoadFirstRow off then drops one line more. With one
  // ignored line and no first row, h1,h2 goes as ignored and a,1 as the header, which leaves b,2
  // and c,3.
  const TCase Cases[] = {
      {"all", true, 0, 0, {{"h1", "h2"}, {"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"ignore one", true, 0, 1, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"ignore one and a header", false, 0, 1, {{"b", "2"}, {"c", "3"}}},
      {"header", false, 0, 0, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
      {"two records", true, 2, 0, {{"h1", "h2"}, {"a", "1"}}},
      {"ignoring every line ignores none", true, 0, 4, {{"h1", "h2"}, {"a", "1"}, {"b", "2"}, {"c", "3"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{""}});
    G->SetLoadFirstRow(C.LoadFirstRow);
    TBytesStream Stream(Text);
    G->LoadFromCSVStream(Stream, C.MaxRows, C.IgnoreRows);
    EXPECT_EQ(RowsOf(*G), C.Cells);
  }
}

// The two ways in treat nothing differently: an empty stream raises an exception, while an empty
// file is passed over silently. In both cases the cell that was there must survive, so the check
// for emptiness has to come before the grid is cleared or resized.
TEST_F(Csv, EmptyInput)
{
  TBytesStream Empty;
  auto G = GridOfRows({{"keep"}});
  EXPECT_THROW(G->LoadFromCSVStream(Empty), Exception);
  EXPECT_EQ(S(G->Cells(0, 0)), "keep");
  // An empty file changes nothing and raises nothing.
  Write("empty.csv", QByteArray());
  EXPECT_NO_THROW(G->LoadFromCSV(Path("empty.csv")));
  EXPECT_EQ(S(G->Cells(0, 0)), "keep");
}

TEST_F(Csv, GrowsInStepsAndEndsAtTheExactCount)
{
  QByteArray Text;
  for (int I = 0; I < 1500; ++I)
    Text += QByteArray::number(I) + ",x\r\n";
  for (const bool WithProgress : {false, true}) {
    SCOPED_TRACE(WithProgress ? "with progress" : "without progress");
    TZurEvoderOzod G(nullptr);
    // The footer row is kept besides the records, hence 1500 + 1 = 1501 rows at the end.
    G.SetFixedFooters(1);
    std::vector<int16_t> Seen;
    // The handler is present in the second pass only, to show that reporting progress does not
    // alter the final size.
    if (WithProgress)
      G.OnFileProgress = [&](TObject*, int16_t P) { Seen.push_back(P); };
    TBytesStream Stream(Text);
    G.LoadFromCSVStream(Stream);
    // Start row 0 (fixed cells are saved and loaded), 1500 records, one footer.
    EXPECT_EQ(G.RowCount(), 1501);
    // No spare rows may be left over from growing ahead of the text.
    EXPECT_EQ(G.MaxRowCount(), 1501);
    // Records start at row 0, so the last one, number 1499, stands in row 1499 and the footer in
    // row 1500.
    EXPECT_EQ(S(G.Cells(0, 1499)), "1499");
    if (WithProgress) {
      ASSERT_FALSE(Seen.empty());
      EXPECT_EQ(Seen.back(), 100);
      // Sorted allows equal neighbours: the same percentage may be told twice, but it may not go
      // back.
      EXPECT_TRUE(std::is_sorted(Seen.begin(), Seen.end()));
    }
  }
}

TEST_F(Csv, InsertKeepsAFloatingFooterLast)
{
  TZurEvoderOzod G(nullptr);
  G.SetFixedRows(1);
  G.SetColCount(2);
  G.SetRowCount(10);
  G.FloatingFooter()->SetVisible(true);
  // Rows 8 and 9 are the last data row and the footer. Two inserted records take rows 9 and 10, so
  // "total" must travel from row 9 to row 11 and the count from 10 to 12.
  G.SetCells(0, 8, QStringLiteral("data"));
  G.SetCells(0, 9, QStringLiteral("total"));
  Write("ins.csv", "n1,v1\r\nn2,v2\r\n");
  G.InsertFromCSV(Path("ins.csv"));
  // The new rows start where the footer was; the footer texts move below
  // them without covering the last one.
  EXPECT_EQ(G.RowCount(), 12);
  EXPECT_EQ(S(G.Cells(0, 8)), "data");
  EXPECT_EQ(S(G.Cells(0, 9)), "n1");
  EXPECT_EQ(S(G.Cells(1, 10)), "v2");
  EXPECT_EQ(S(G.Cells(0, 11)), "total");
}

// Cells that break a careless writer or reader: delimiters, quotes, a line break, blanks at either
// edge, and empty cells. The text a;b|c puts other possible delimiters in the way of detection.
// Keep to characters that exist in the 8-bit set, as é does, because the ANSI case saves these
// same cells without Unicode and would lose others.
const TCellRows CsvAwkwardCells = {
    {"plain", "a,b", "say \"hi\""}, {"", "two\r\nlines", "caf\xc3\xa9"}, {"x\"y,z", "  spaced", "\"quoted\""},
    {"last", "", "a;b|c"},          {"  lead", "trail  ", " both "},
};

// Every setting is applied to the writing and to the reading grid alike, and the reader is a fresh
// grid, so nothing can come back except through the file.
TEST_F(Csv, RoundTripsOverSettings)
{
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Setup;
    // Passed to SaveToCSV only. The load is told no encoding and must manage with the file and the
    // grid's own settings.
    bool Unicode;
  };
  const TCase Cases[] = {
      {"defaults, ANSI", nullptr, false},
      {"defaults, UTF-8", nullptr, true},
      {"UTF-16", [](TZurEvoderOzod& G) { G.SetEncoding(TTextEncoding::UTF16); }, true},
      {"multi-line cells", [](TZurEvoderOzod& G) { G.SetMultilinecells(true); }, true},
      {"always quotes", [](TZurEvoderOzod& G) { G.SetAlwaysQuotes(true); }, true},
      {"always quotes, multi-line",
       [](TZurEvoderOzod& G) {
         G.SetAlwaysQuotes(true);
         G.SetMultilinecells(true);
       },
       true},
      {"semicolon", [](TZurEvoderOzod& G) { G.SetDelimiter(u';'); }, true},
      {"tab", [](TZurEvoderOzod& G) { G.SetDelimiter(u'\t'); }, true},
      {"empty cells unquoted", [](TZurEvoderOzod& G) { G.SetQuoteEmptyCells(false); }, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows(CsvAwkwardCells);
    if (C.Setup)
      C.Setup(*G);
    G->SaveToCSV(Path("r.csv"), C.Unicode);
    // Blank-edged cells are quoted, so they come back whether or not the
    // reader trims unquoted fields.
    for (const bool Trim : {true, false}) {
      SCOPED_TRACE(Trim ? "trimming" : "not trimming");
      auto H = GridOfRows({{""}});
      if (C.Setup)
        C.Setup(*H);
      // Set after Setup so that the loop's value is the one in force.
      H->SetCSVTrimSpaces(Trim);
      H->LoadFromCSV(Path("r.csv"));
      EXPECT_EQ(RowsOf(*H), CsvAwkwardCells);
    }
  }
}

TEST_F(Csv, LoadReadsTheFileInTheEncodingAsked)
{
  // Both é and ° fit in Latin-1, so the 8-bit case loses nothing, yet they take two bytes each in
  // UTF-8, so reading in the wrong encoding shows. The literal is split before C because C would
  // otherwise be read as part of the hex escape.
  const QString Cafe = QString::fromUtf8("caf\xc3\xa9"), Temp = QString::fromUtf8("Temp (\xc2\xb0"
                                                                                  "C)");
  const QString Text = Cafe + u',' + Temp + QStringLiteral("\r\n");
  QByteArray Utf16;
  for (const QChar Ch : Text) {
    // Low byte first, without a mark: é, U+00E9, becomes E9 00.
    Utf16.append(static_cast<char>(Ch.unicode() & 0xFF));
    Utf16.append(static_cast<char>(Ch.unicode() >> 8));
  }
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Encoding;
  };
  const TCase Cases[] = {
      {"UTF-8 without a mark", Text.toUtf8(), TTextEncoding::UTF8},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + Text.toUtf8(), TTextEncoding::UTF8},
      {"8-bit", Text.toLatin1(), TTextEncoding::Ansi},
      {"UTF-16 without a mark", Utf16, TTextEncoding::UTF16},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Write("enc.csv", C.Bytes);
    auto G = GridOfRows({{""}});
    G->LoadFromCSV(Path("enc.csv"), C.Encoding);
    // Exact equality also shows that the three mark bytes of the second case do not end up in
    // front of the first cell.
    EXPECT_EQ(RowsOf(*G), (TCellRows{{Cafe.toStdString(), Temp.toStdString()}}));
  }
  // An empty file changes nothing, whatever the encoding.
  Write("enc.csv", QByteArray());
  auto G = GridOfRows({{"keep"}});
  EXPECT_NO_THROW(G->LoadFromCSV(Path("enc.csv"), TTextEncoding::UTF8));
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep"}}));
}

// The cases load different dimensions: three make one ever longer line, the last makes ever more
// lines. Work that starts over from the beginning of the line or the grid for each field or row
// would make the time grow faster than the size. Each case gives a function that builds the text
// for N and a size to begin with.
TEST_F(Csv, LoadTimeGrowsLinearly)
{
  ExpectLinearLoads(
      Path("big.csv"),
      {
          {"one line of empty fields", [](int32_t N) { return QByteArray(N, ',') + "\r\n"; }, 20000},
          {"one line of quoted fields", [](int32_t N) { return QByteArray("\"a\"\"b\",").repeated(N) + "\r\n"; }, 5000},
          {"one line of blank-led fields", [](int32_t N) { return QByteArray("  ,").repeated(N) + "\r\n"; }, 15000},
          {"many short lines", [](int32_t N) { return QByteArray("a,b\r\n").repeated(N); }, 20000},
      },
      [](const QString& File) {
        // A new grid for every load, so that rows or columns left by an earlier one do not count
        // in the time.
        TZurEvoderOzod G(nullptr);
        G.LoadFromCSV(File);
      });
}

TEST_F(Csv, AppendAddsAfterTheLinesOfTheFile)
{
  auto G = GridOfRows({{"a", "b"}});
  G->SaveToCSV(Path("a.csv"), true);
  // Changing one cell makes the appended record differ from the saved one; otherwise a file with
  // the same row twice could not tell which save wrote which line.
  G->SetCells(0, 0, QStringLiteral("c"));
  G->AppendToCSV(Path("a.csv"), true);
  auto H = GridOfRows({{""}});
  H->LoadFromCSV(Path("a.csv"));
  EXPECT_EQ(RowsOf(*H), (TCellRows{{"a", "b"}, {"c", "b"}}));
}

// The full path makes the choice of interpreter independent of the PATH of the test run.
QString CsvPython() { return QStringLiteral("/usr/bin/python3"); }

// Python's csv module reads the grid's file and prints its rows as JSON.
const char* const CsvPythonReader = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    print(json.dumps(list(csv.reader(f))))
)";

// Python's csv module writes the rows given as JSON, quoting when needed.
const char* const CsvPythonWriter = R"(
import csv, json, sys
rows = json.loads(sys.argv[2])
with open(sys.argv[1], 'w', newline='', encoding='utf-8-sig') as f:
    csv.writer(f).writerows(rows)
print('written')
)";

// The rows become one compact JSON text that fits in a single command argument. Every cell goes as
// a string, so 3.5 reaches Python as text and is not reformatted as a number: {{"a", "3.5"}} gives
// [["a","3.5"]].
QString CsvToJson(const TCellRows& Rows)
{
  QJsonArray A;
  for (const auto& Row : Rows) {
    QJsonArray R;
    for (const auto& Cell : Row)
      R.append(QString::fromStdString(Cell));
    A.append(R);
  }
  return QString::fromUtf8(QJsonDocument(A).toJson(QJsonDocument::Compact));
}

TEST_F(Csv, PythonReadsWhatTheGridWritesAndWritesWhatItLoads)
{
  auto G = GridOfRows(CsvAwkwardCells);
  // Needed for the exchange: without it the line break in a cell would be written as a vertical
  // tab, which Python's module keeps as an ordinary character.
  G->SetMultilinecells(true);
  G->SetQuoteEmptyCells(false);
  G->SaveToCSV(Path("g.csv"), true);
  const QString Out = RunTool(CsvPython(), {QStringLiteral("-c"), QString::fromUtf8(CsvPythonReader), Path("g.csv")});
  // A null result means the tool gave no output to compare, so the test stops here.
  ASSERT_FALSE(Out.isNull());
  EXPECT_EQ(RowsFromJson(Out), CsvAwkwardCells);

  const TCellRows FromPython = {
      {"name", "note", "value"},
      {"a,b", "line one\r\nline two", "say \"hi\""},
      {"\xce\xa9", "", "3.5"},
      {"last", "\"q\"", "x"},
  };
  // The script prints its word after the rows have been written, so seeing it shows that the
  // writer got that far. Trimming removes the line end that print adds.
  ASSERT_EQ(S(RunTool(CsvPython(),
                      {QStringLiteral("-c"), QString::fromUtf8(CsvPythonWriter), Path("p.csv"), CsvToJson(FromPython)})
                  .trimmed()),
            "written");
  auto H = GridOfRows({{""}});
  // No encoding is named; the utf-8-sig codec has put a mark at the start of the file, and the
  // omega in the third row shows whether the text was read as UTF-8.
  H->LoadFromCSV(Path("p.csv"));
  EXPECT_EQ(RowsOf(*H), FromPython);
}

} // namespace
