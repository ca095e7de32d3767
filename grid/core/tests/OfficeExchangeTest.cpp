// The grid's exchange with spreadsheet and word-processor applications:
// the calls it makes on a recording office (used ranges, fixed cells,
// error values, target ranges, where tables go, what is ended), then real
// workbooks and documents through LibreOffice.
#include "GridFileTestSupport.h"

#include "platform/DatabaseConnection.h"
#include "platform/SpreadsheetApplication.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <map>

namespace {

// Tests fill this struct with braces in field order, such as {Name, {}, {}, 1, {}, {}, {}}, so a
// field added or moved here changes what those initializers mean.
struct TFakeSheetData {
  QString Name;
  ISpreadsheetSheet::TUsedRange Used;
  // What Range.Value gives for any range (rows of cells).
  QVariant Values;
  // One-based, as in a cell address: with 5 here, a two-row block written at the active cell is
  // expected at A5:B6.
  int32_t ActiveRow = 1;
  // What SetRangeValue received.
  QString WrittenFrom, WrittenTo;
  QVariantList Written;
};

// The fake document objects are made anew by the application's open and add methods, so what they
// receive is kept here, where a test can still read it after the grid has let go of them.
struct TFakeDoc {
  QStringList Typed;
  QStringList Bookmarks;
  IWordDocument::TTablePlace Place = IWordDocument::tpStart;
  QString Bookmark;
  std::vector<std::vector<String>> Cells;
  std::vector<std::vector<int32_t>> Align;
  QString SavedAs;
};

// State shared by the fakes: the fixture owns it, and application, workbook, sheet and document
// objects hold references to it. Calls is a single log across all of them, so comparing it as a
// whole also checks the order of the calls.
struct TFakeOffice {
  QStringList Calls;
  // Answers for the spreadsheet and the word processor alike. When true, the grid is expected to
  // get the application instead of creating one, and to leave it without a quit.
  bool Running = false;
  // Makes both the get and the create hooks throw, after they have logged the attempt.
  bool CannotStart = false;
  std::vector<TFakeSheetData> Sheets;
  // Zero-based index into Sheets, unlike the number that Worksheet takes.
  int32_t Active = 0;
  bool BookOpen = false;
  std::map<QString, TFakeDoc> Docs; // by file name; "" for a new one
};

// Keeps the office and an index, not a pointer to the sheet's data, because AddWorksheet's
// push_back can move the elements of Sheets while a sheet object is still held.
class TFakeSheet : public ISpreadsheetSheet {
public:
  TFakeSheet(TFakeOffice& O, size_t I) : Office(O), Index(I) {}
  String Name() override { return Data().Name; }
  void Activate() override {}
  void Select() override {}
  // Forwards to the other read, so the log shows the same "range" entry whichever of the two the
  // grid uses.
  QVariant RangeValue(const String& From, const String& To) override { return RangeValueWithErrors(From, To); }
  void SetCellValue(const String&, const QVariant&) override {}
  QVariant RangeValueWithErrors(const String& From, const String& To) override
  {
    // The range is logged but does not cut the answer: the whole of Values comes back, so a test
    // has to give it a shape that suits the range it expects.
    Office.Calls << QStringLiteral("range %1:%2").arg(From, To);
    return Data().Values;
  }
  TUsedRange UsedRange() override { return Data().Used; }
  void SetRangeValue(const String& From, const String& To, const QVariantList& Rows) override
  {
    // The sheet's name is part of the entry, so a block written to the wrong sheet fails the
    // comparison even when its range is right.
    Office.Calls << QStringLiteral("set %1:%2 of %3").arg(From, To, Data().Name);
    Data().WrittenFrom = From;
    Data().WrittenTo = To;
    Data().Written = Rows;
  }
  int32_t ActiveCellRow() override { return Data().ActiveRow; }

private:
  // Looked up afresh on each use and without a bounds check: Index must be below Sheets.size() by
  // the time a method needs the data.
  TFakeSheetData& Data() { return Office.Sheets[Index]; }
  TFakeOffice& Office;
  size_t Index;
};

class TFakeBook : public ISpreadsheetWorkbook {
public:
  explicit TFakeBook(TFakeOffice& O) : Office(O) {}
  int32_t WorksheetCount() override { return static_cast<int32_t>(Office.Sheets.size()); }
  std::shared_ptr<ISpreadsheetSheet> Worksheet(int32_t Index) override
  {
    // Worksheets are numbered from 1 and the vector from 0, so Worksheet(1) is Sheets[0].
    return std::make_shared<TFakeSheet>(Office, static_cast<size_t>(Index - 1));
  }
  // Finds nothing by name. The loads of a named sheet below still succeed, so they must reach it
  // through the other ways to a sheet and compare its Name().
  std::shared_ptr<ISpreadsheetSheet> Worksheet(const String&) override { return nullptr; }
  void SaveAs(const String& FileName) override { Office.Calls << QStringLiteral("saveas ") + FileName; }
  // The bool is formatted as a number, so closing without saving reads "close 0" in the expected
  // logs.
  void Close(bool SaveChanges) override { Office.Calls << QStringLiteral("close %1").arg(SaveChanges); }
  std::shared_ptr<ISpreadsheetSheet> ActiveSheet() override
  {
    return std::make_shared<TFakeSheet>(Office, static_cast<size_t>(Office.Active));
  }
  std::shared_ptr<ISpreadsheetSheet> AddWorksheet(const String& Name) override
  {
    Office.Calls << QStringLiteral("addsheet ") + Name;
    // The new sheet goes to the end, which is why the index returned is size() - 1 after the push
    // and why the writing test looks at Sheets.back().
    Office.Sheets.push_back(TFakeSheetData{Name, {}, {}, 1, {}, {}, {}});
    return std::make_shared<TFakeSheet>(Office, Office.Sheets.size() - 1);
  }
  void Save() override { Office.Calls << QStringLiteral("save"); }
  TFakeOffice& Office;
};

// Works on the Docs entry under its key. The map's operator[] makes a missing entry, so a document
// no test prepared simply starts out empty, without bookmarks.
class TFakeWordDoc : public IWordDocument {
public:
  TFakeWordDoc(TFakeOffice& O, QString K) : Office(O), Key(std::move(K)) {}
  void TypeText(const String& Text, bool Paragraph) override
  {
    // The pilcrow marks a finished paragraph: an empty text typed as a paragraph is recorded as
    // "¶" alone, which differs from nothing typed.
    Office.Docs[Key].Typed << Text + (Paragraph ? QStringLiteral("¶") : QString());
  }
  bool BookmarkExists(const String& Name) override { return Office.Docs[Key].Bookmarks.contains(Name); }
  // Assigns instead of appending, so only the last table put into a document is kept.
  void AddTable(TTablePlace Place, const String& Bookmark, const std::vector<std::vector<String>>& Cells,
                const std::vector<std::vector<int32_t>>& Alignments) override
  {
    TFakeDoc& D = Office.Docs[Key];
    D.Place = Place;
    D.Bookmark = Bookmark;
    D.Cells = Cells;
    D.Align = Alignments;
  }
  void SaveAs(const String& FileName) override { Office.Docs[Key].SavedAs = FileName; }
  TFakeOffice& Office;
  QString Key;
};

// One class plays both applications, so a single Make in the fixture can serve the spreadsheet and
// the word processor hooks, and the log has one kind of "quit" for both.
class TFakeApplication : public ISpreadsheetApplication, public IWordProcessorApplication {
public:
  explicit TFakeApplication(TFakeOffice& O) : Office(O) {}
  std::shared_ptr<ISpreadsheetWorkbook> OpenWorkbook(const String& FileName) override
  {
    // Sheets stays as the test set it: those are the contents of any file opened, whatever its
    // name.
    Office.Calls << QStringLiteral("open ") + FileName;
    return std::make_shared<TFakeBook>(Office);
  }
  std::shared_ptr<ISpreadsheetWorkbook> AddWorkbook() override
  {
    Office.Calls << QStringLiteral("add");
    // Replaces the sheets the test had set up. In the case of a running application without a
    // workbook, the sheet with active row 5 is gone after this, so the block is expected at A1 and
    // not at A5.
    Office.Sheets = {TFakeSheetData{QStringLiteral("Sheet1"), {}, {}, 1, {}, {}, {}}};
    return std::make_shared<TFakeBook>(Office);
  }
  std::shared_ptr<ISpreadsheetWorkbook> ActiveWorkbook() override
  {
    // A null pointer tells the grid that the application has no workbook open; it is then expected
    // to add one.
    return Office.BookOpen ? std::make_shared<TFakeBook>(Office) : nullptr;
  }
  std::shared_ptr<IWordDocument> OpenDocument(const String& FileName) override
  {
    Office.Calls << QStringLiteral("wopen ") + FileName;
    return std::make_shared<TFakeWordDoc>(Office, FileName);
  }
  int32_t DocumentCount() override { return Office.Docs.count(QStringLiteral("active")) ? 1 : 0; }
  std::shared_ptr<IWordDocument> ActiveDocument() override
  {
    return std::make_shared<TFakeWordDoc>(Office, QStringLiteral("active"));
  }
  std::shared_ptr<IWordDocument> AddDocument() override
  {
    Office.Calls << QStringLiteral("wadd");
    // New documents share the entry under the empty key, where the test looks for them.
    return std::make_shared<TFakeWordDoc>(Office, QString());
  }
  void Quit() override { Office.Calls << QStringLiteral("quit"); }
  TFakeOffice& Office;
};

// Builds the nested list that a block of cells is passed as. Each row is wrapped in a QVariant
// first, because appending a QVariantList directly to another one would add its elements and
// flatten the rows.
QVariant Rows(std::initializer_list<std::initializer_list<QVariant>> R)
{
  QVariantList L;
  for (const auto& Row : R)
    L << QVariant(QVariantList(Row));
  return L;
}

// Swaps the six global hooks through which the grid reaches an office for ones that hand out
// fakes, so these tests need no office installed. The grid's own code runs unchanged, and the
// tests judge it by the call log and the recorded data.
class OfficeFake : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    const auto Make = [this](const char* Call) {
      // Logged before the check below, so even a start that fails leaves its "get" or "create" in
      // Calls.
      Office.Calls << QString::fromLatin1(Call);
      if (Office.CannotStart)
        throw ESpreadsheetError(QStringLiteral("no office here"));
      return std::make_shared<TFakeApplication>(Office);
    };
    SpreadsheetApplicationRunning = [this] { return Office.Running; };
    // Make is captured by value, since it is a local of SetUp and the hooks are called long after
    // SetUp has returned. The pointer it copies is the fixture's own, which TearDown accounts for.
    GetSpreadsheetApplication = [Make] { return std::static_pointer_cast<ISpreadsheetApplication>(Make("get")); };
    CreateSpreadsheetApplication = [Make] { return std::static_pointer_cast<ISpreadsheetApplication>(Make("create")); };
    WordProcessorRunning = [this] { return Office.Running; };
    GetWordProcessorApplication = [Make] { return std::static_pointer_cast<IWordProcessorApplication>(Make("get")); };
    CreateWordProcessorApplication = [Make] {
      return std::static_pointer_cast<IWordProcessorApplication>(Make("create"));
    };
  }
  // The hooks are globals that hold this fixture's address. They must be put back before the
  // fixture is destroyed, and the real-office suite below depends on finding the default ones.
  void TearDown() override
  {
    SpreadsheetApplicationRunning = DefaultSpreadsheetApplicationRunning;
    GetSpreadsheetApplication = DefaultGetSpreadsheetApplication;
    CreateSpreadsheetApplication = DefaultCreateSpreadsheetApplication;
    WordProcessorRunning = DefaultSpreadsheetApplicationRunning;
    GetWordProcessorApplication = DefaultGetWordProcessorApplication;
    CreateWordProcessorApplication = DefaultCreateWordProcessorApplication;
  }
  TFakeOffice Office;
};

// Checks how the address of the used range becomes the range read and the grid's size. $B$3:$D$7
// is 3 columns by 5 rows; without saved fixed cells the block goes after one fixed column and row,
// giving 4 by 6, and with them it covers the fixed cells too, giving 3 by 5.
TEST_F(OfficeFake, UsedRangesGiveTheGridsSizeAndTheRangeRead)
{
  struct Case {
    const char* Address;
    // Used when the address cannot be taken apart. In the last case ZZZ would be column 18278, and
    // the expected range A1:B4 comes from the counts 4 and 2, not from rows 3 to 7.
    int32_t Rows, Columns; // UsedRange's counts
    bool SaveFixed;
    const char* Read;
    int32_t GridCols, GridRows;
  };
  const Case Cases[] = {
      // Absolute B3:D7: 3 columns, 5 rows, after one fixed column and row.
      {"$B$3:$D$7", 5, 3, false, "range B3:D7", 4, 6},
      {"$B$3:$D$7", 5, 3, true, "range B3:D7", 3, 5},
      {"$AA$1:$AB$2", 2, 2, true, "range AA1:AB2", 2, 2},
      {"$C$4", 1, 1, true, "range C4:C4", 1, 1},
      {"A1", 1, 1, true, "range A1:A1", 1, 1},
      // Relative parts do not parse as rows: the counts of the used range.
      {"B3:D7", 5, 3, true, "range A1:C5", 3, 5},
      {"$B$3:$ZZZ$7", 4, 2, true, "range A1:B4", 2, 4},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Address);
    Office.Calls.clear();
    Office.Sheets = {TFakeSheetData{
        QStringLiteral("S"), {QString::fromLatin1(C.Address), C.Rows, C.Columns}, Rows({}), 1, {}, {}, {}}};
    QVariantList Values;
    // Cell values are 10 * row + column, so the first is 0. The block has the size of the expected
    // grid, which is never smaller than the range read; a smaller one would be refused, as the
    // next test shows.
    for (int32_t R = 0; R < C.GridRows; ++R) {
      QVariantList Row;
      for (int32_t Col = 0; Col < C.GridCols; ++Col)
        Row << QVariant(double(R * 10 + Col));
      Values << QVariant(Row);
    }
    // A range of one cell yields a bare value instead of a list of rows, and the grid has to
    // accept both. 7.5 differs from the 0 that a list would start with.
    Office.Sheets[0].Values = C.GridCols * C.GridRows == 1 ? QVariant(7.5) : QVariant(Values);
    auto G = GridOfRows({{"", ""}, {"", ""}}, 1, 1);
    G->SetSaveFixedCells(C.SaveFixed);
    G->LoadFromXLS(QStringLiteral("book.xlsx"));
    // No application is running, so the grid creates one, and having created it, ends it; the
    // workbook is closed without saving in between.
    EXPECT_EQ(Office.Calls, (QStringList{"create", "open book.xlsx", QString::fromLatin1(C.Read), "close 0", "quit"}));
    EXPECT_EQ(G->ColCount(), C.GridCols);
    EXPECT_EQ(G->RowCount(), C.GridRows);
    // The fixed column stays where the new size leaves room for it.
    EXPECT_EQ(G->FixedCols(), C.GridCols > 1 ? 1 : 0);
    // Where the first value read must land: at 0,0 when the sheet includes the fixed cells,
    // otherwise at 1,1, just past the fixed column and row.
    const int32_t Off = C.SaveFixed ? 0 : 1;
    EXPECT_EQ(G->Cells(Off, Off).toStdString(), C.GridCols * C.GridRows == 1 ? "7.5" : "0");
  }
}

// One row holds the three kinds of value: an empty one wipes "old", an error value leaves "kept"
// alone, and a text replaces what was there.
TEST_F(OfficeFake, EmptyValuesClearCellsAndErrorValuesLeaveThem)
{
  Office.Sheets = {TFakeSheetData{QStringLiteral("Data"),
                                  {QStringLiteral("$A$1:$C$1"), 1, 3},
                                  Rows({{QVariant(), SpreadsheetErrorValue(), QStringLiteral("t")}}),
                                  1,
                                  {},
                                  {},
                                  {}}};
  auto G = GridOfRows({{"old", "kept", "old"}});
  G->SetSaveFixedCells(true);
  G->LoadFromXLSSheet(QStringLiteral("b.xls"), QStringLiteral("Data"));
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"", "kept", "t"}}));

  // A range shorter than the used range is no workbook's.
  Office.Sheets[0].Values = Rows({{1.0}});
  EXPECT_THROW(G->LoadFromXLSSheet(QStringLiteral("b.xls"), QStringLiteral("Data")), Exception);
  // EXPECT_THROW does not give access to the exception, so the load is repeated to read its
  // message. The first call has already proved that it throws.
  try {
    G->LoadFromXLSSheet(QStringLiteral("b.xls"), QStringLiteral("Data"));
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message().toStdString(), "Incorrect Excel file");
  }
}

TEST_F(OfficeFake, FailuresCarryTheGridsMessagesAndEndWhatWasStarted)
{
  // The only sheet is "One", which makes "Two" the missing one.
  Office.Sheets = {TFakeSheetData{QStringLiteral("One"), {}, {}, 1, {}, {}, {}}};
  auto G = GridOfRows({{"a"}});
  struct Case {
    const char* Name;
    std::function<void()> Call;
    const char* Message;
    bool Started; // an application was made, and so ended
  };
  const Case Cases[] = {
      {"missing sheet", [&] { G->LoadFromXLSSheet(QStringLiteral("f.xlsx"), QStringLiteral("Two")); },
       "Excel worksheet Two not found", true},
      {"no spreadsheet",
       [&] {
         Office.CannotStart = true;
         G->SaveToXLS(QStringLiteral("f.xlsx"));
       },
       "Excel OLE server not found", false},
      {"no word processor",
       [&] {
         Office.CannotStart = true;
         G->SaveToDOC(QStringLiteral("f.doc"));
       },
       "Word OLE server not found", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Office.Calls.clear();
    // The last two cases set this flag inside their call, so it is cleared ahead of each case to
    // keep them independent of order.
    Office.CannotStart = false;
    // Stays empty when nothing is thrown, and the check for the message then fails.
    String Message;
    try {
      C.Call();
    } catch (const ERurGridError& E) {
      Message = E.Message();
    }
    EXPECT_TRUE(Message.contains(QString::fromLatin1(C.Message))) << Message.toStdString();
    // A sheet that is missing is noticed only after the application was created, so it must be
    // quit. When the start itself threw, there is nothing to end and "quit" must not appear.
    EXPECT_EQ(Office.Calls.contains(QStringLiteral("quit")), C.Started);
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"a"}}));
  }

  // The last case left the flag set, and the listing below needs an application that starts.
  Office.CannotStart = false;
  Office.Calls.clear();
  const std::unique_ptr<TStringList> Names = G->GetXLSSheets(QStringLiteral("f.xlsx"));
  EXPECT_EQ(Names->CommaText().toStdString(), "One");
  // Listing the sheets reads no range and saves nothing, but still closes the workbook and ends
  // the application it created.
  EXPECT_EQ(Office.Calls, (QStringList{"create", "open f.xlsx", "close 0", "quit"}));
}

// The end column follows from the width: 30 columns are A to Z plus four more, ending at AD, and
// 52 end at AZ, the last before the first letter has to change. "quit" is expected just in the
// cases where the grid created the application.
TEST_F(OfficeFake, WritingASheetFillsOneBlockFromColumnA)
{
  struct Case {
    const char* Name;
    int32_t Cols;
    bool Running, BookOpen, NewSheet;
    const char* Sheet;
    QStringList Calls;
  };
  const Case Cases[] = {
      {"30 columns in a new workbook",
       30,
       false,
       false,
       true,
       "",
       {"create", "add", "set A1:AD2 of Sheet1", "saveas out.xlsx", "quit"}},
      {"52 columns", 52, false, false, true, "", {"create", "add", "set A1:AZ2 of Sheet1", "saveas out.xlsx", "quit"}},
      {"the active sheet of a running application",
       2,
       true,
       true,
       false,
       "",
       {"get", "set A5:B6 of Active", "saveas out.xlsx"}},
      {"no workbook open", 2, true, false, false, "", {"get", "add", "set A1:B2 of Sheet1", "saveas out.xlsx"}},
      {"a named sheet of a new file",
       2,
       false,
       false,
       true,
       "Log",
       {"create", "add", "addsheet Log", "set A1:B2 of Log", "saveas out.xlsx", "quit"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Office.Calls.clear();
    Office.Running = C.Running;
    Office.BookOpen = C.BookOpen;
    // Set afresh for each case, because AddWorkbook replaces the sheets. Row 5 matters only where
    // the active sheet itself is written: two rows from there end at 6.
    Office.Sheets = {TFakeSheetData{QStringLiteral("Active"), {}, {}, 5, {}, {}, {}}};
    Office.Active = 0;
    auto G = GridOfRows({{"a", "b"}, {"c\r\nd", "e"}});
    // Widens the two columns of data to the case's width; the added columns count in the range and
    // in the rows written.
    G->SetColCount(C.Cols);
    G->SetSaveFixedCells(true);
    if (*C.Sheet)
      G->SaveToXLSSheet(QStringLiteral("out.xlsx"), QString::fromLatin1(C.Sheet));
    else
      G->SaveToXLS(QStringLiteral("out.xlsx"), C.NewSheet);
    EXPECT_EQ(Office.Calls, C.Calls);
    // Picks the sheet that received the block: an added sheet is last and has rows, otherwise the
    // first is taken. The reference is good only while no sheet is added, so it is fetched after
    // the save.
    const TFakeSheetData& Written =
        Office.Sheets.back().Written.isEmpty() ? Office.Sheets.front() : Office.Sheets.back();
    // Stops the test here if rows are missing, since the checks below index both of them.
    ASSERT_EQ(Written.Written.size(), 2);
    EXPECT_EQ(Written.Written[0].toList().size(), C.Cols);
    // The cell's CR LF must reach the sheet as a single LF.
    EXPECT_EQ(Written.Written[1].toList()[0].toString().toStdString(), "c\nd");
  }

  // A named sheet of an existing file is written in place.
  Office.Calls.clear();
  Office.Running = false;
  Office.Sheets = {TFakeSheetData{QStringLiteral("Log"), {}, {}, 1, {}, {}, {}}};
  QTemporaryDir Tmp;
  const QString File = Tmp.filePath(QStringLiteral("there.xlsx"));
  // Only creates the file. That it exists is what makes the grid open it and finish with "save",
  // where the new file above got "add" and "saveas".
  QFile(File).open(QIODevice::WriteOnly);
  auto G = GridOfRows({{"a"}});
  G->SaveToXLSSheet(File, QStringLiteral("Log"));
  EXPECT_EQ(Office.Calls, (QStringList{"create", "open " + File, "set A1:A1 of Log", "save", "quit"}));
}

// The fake logs neither typing nor saving, so Calls shows only the start, the opening and the end;
// the rest is checked in the document's entry. Each case uses an entry of its own, so nothing
// recorded by an earlier case can satisfy a later one.
TEST_F(OfficeFake, TheGridGoesIntoADocumentAsATable)
{
  auto G = GridOfRows({{"h1", "h2"}, {"1", "x"}});
  // Column comes before row here, while the table's alignments are rows of columns: the
  // right-aligned cell 0,1 turns up as Align[1][0].
  G->SetAlignments(0, 1, taRightJustify);
  G->SetAlignments(1, 1, taCenter);
  struct Case {
    const char* Name;
    std::function<void()> Call;
    const char* Key;
    IWordDocument::TTablePlace Place;
    QStringList Calls;
  };
  // Gives one document the bookmark asked for. "plain.doc" has none, so the table asked for at
  // "none" goes to the end instead.
  Office.Docs[QStringLiteral("with.doc")].Bookmarks << QStringLiteral("here");
  const Case Cases[] = {
      {"new document",
       [&] { G->SaveToDOC(QStringLiteral("new.doc")); },
       "",
       IWordDocument::tpStart,
       {"create", "wadd", "quit"}},
      {"appended at a bookmark",
       [&] { G->AppendToDoc(QStringLiteral("with.doc"), QStringLiteral("here")); },
       "with.doc",
       IWordDocument::tpBookmark,
       {"create", "wopen with.doc", "quit"}},
      {"appended at the end",
       [&] { G->AppendToDoc(QStringLiteral("plain.doc"), QStringLiteral("none")); },
       "plain.doc",
       IWordDocument::tpEnd,
       {"create", "wopen plain.doc", "quit"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Office.Calls.clear();
    C.Call();
    EXPECT_EQ(Office.Calls, C.Calls);
    const TFakeDoc& D = Office.Docs[QString::fromLatin1(C.Key)];
    EXPECT_EQ(D.Place, C.Place);
    EXPECT_EQ(D.Typed, QStringList{QStringLiteral("¶")});
    ASSERT_EQ(D.Cells.size(), 2u);
    EXPECT_EQ(D.Cells[1][1].toStdString(), "x");
    // The numbers are Word's paragraph alignments: 0 left, 1 centre, 2 right. Row 1 is therefore 2
    // for the right-aligned cell and 1 for the centred one.
    EXPECT_EQ(D.Align, (std::vector<std::vector<int32_t>>{{0, 0}, {2, 1}}));
    EXPECT_FALSE(D.SavedAs.isEmpty());
  }
}

// ---------------------------------------------------------------- real office

class OfficeReal : public TGridFileTest {
protected:
  // Runs once for the suite. A failed start is remembered instead of thrown, so that SetUp can
  // fail each test with the reason.
  static void SetUpTestSuite()
  {
    Profile = std::make_unique<QTemporaryDir>();
    // Copied before the first change, so TearDownTestSuite can put the settings back for tests
    // that run later in the same process.
    Saved = SpreadsheetBridgeSettings();
    // The process id in the name keeps test programs running at the same time from reaching each
    // other's office.
    SpreadsheetBridgeSettings().Pipe = QStringLiteral("fathomix_grid_%1").arg(QCoreApplication::applicationPid());
    // A temporary profile keeps the run apart from the user's own settings and from an office the
    // user has open.
    SpreadsheetBridgeSettings().Profile = Profile->path();
    // On a busy machine the application starts and answers slowly; here
    // the limits only guard against one that hangs.
    SpreadsheetBridgeSettings().StartSeconds = 180;
    SpreadsheetBridgeSettings().AnswerSeconds = 120;
    // One instance for the suite: the grid's calls find it running, as they
    // would find the user's, and leave it running.
    try {
      Office = CreateSpreadsheetApplication();
    } catch (const std::exception& E) {
      StartError = QString::fromUtf8(E.what());
    }
  }
  // The order matters: the office is ended and released while the settings still describe it, and
  // its profile directory is deleted last, once nothing should be using it.
  static void TearDownTestSuite()
  {
    if (Office)
      Office->Quit();
    Office.reset();
    SpreadsheetBridgeSettings() = Saved;
    Profile.reset();
  }
  void SetUp() override
  {
    TGridFileTest::SetUp();
    EnsureQtApplication();
    // A fatal failure in SetUp keeps the test body from running, so the tests may count on a
    // started office.
    ASSERT_TRUE(Office) << "LibreOffice Calc and Writer with the Python bridge (libreoffice-calc-nogui, "
                           "libreoffice-writer-nogui, python3-uno) are needed: "
                        << StartError.toStdString();
  }
  static inline std::unique_ptr<QTemporaryDir> Profile;
  static inline std::shared_ptr<ISpreadsheetApplication> Office;
  static inline QString StartError;
  static inline TSpreadsheetBridgeSettings Saved;
};

TEST_F(OfficeReal, WorkbooksAndDocumentsRoundTrip)
{
  auto G = GridOfRows({{"name", "depth"}, {"Quorndeck", "12.5"}, {"Kirvo", "7"}});
  G->SetSaveFixedCells(true);
  const QString Book = Path("grid.xlsx");
  G->SaveToXLSSheet(Book, QStringLiteral("Survey"));
  ASSERT_TRUE(QFile::exists(Book));

  // Starts with a single cell, so the three rows of two columns found later can only come from the
  // workbook.
  auto Back = GridOfRows({{""}});
  Back->SetSaveFixedCells(true);
  const std::unique_ptr<TStringList> Names = Back->GetXLSSheets(Book);
  // Searches the list instead of comparing it, since a new workbook can hold other sheets next to
  // the named one.
  EXPECT_TRUE(Names->IndexOf(QStringLiteral("Survey")) >= 0) << Names->CommaText().toStdString();
  Back->LoadFromXLSSheet(Book, QStringLiteral("Survey"));
  EXPECT_EQ(RowsOf(*Back), (TCellRows{{"name", "depth"}, {"Quorndeck", "12.5"}, {"Kirvo", "7"}}));
  EXPECT_THROW(Back->LoadFromXLSSheet(Book, QStringLiteral("Nope")), ERurGridError);

  const QString Doc = Path("grid.docx");
  G->SaveToDOC(Doc);
  ASSERT_TRUE(QFile::exists(Doc));
  // The table's cells, in order, from the document's own XML.
  QProcess Py;
  // Reads the file without the office, so an error shared by writing and reading cannot hide. The
  // script joins the texts between the table's tags with "|"; if there is no table, index raises
  // and the reason appears on standard error.
  Py.start(QStringLiteral("/usr/bin/python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile, re\n"
                           "x = zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode()\n"
                           "t = x[x.index('<w:tbl>'):x.index('</w:tbl>')]\n"
                           "print('|'.join(re.findall(r'<w:t[^>]*>([^<]*)</w:t>', t)))\n"),
            Doc});
  ASSERT_TRUE(Py.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(Py.readAllStandardOutput()).trimmed().toStdString(), "name|depth|Quorndeck|12.5|Kirvo|7")
      << Py.readAllStandardError().toStdString();
}

// Every cell goes into the sheet as the text it holds: texts that look
// like numbers, dates or formulas stay texts, line breaks become the
// sheet's LF, and loading the workbook gives the grid back.
TEST_F(OfficeReal, CellsArriveAsTheirTexts)
{
  const TCellRows Cells = {
      {"000", "007", "099", "-50.50", "+1"},
      {"1e5", "12.5", "7", "=1+2", "TRUE"},
      {"1/2", "12:30", " 5", "two\r\nlines", "0x1F"},
  };
  auto G = GridOfRows(Cells);
  G->SetSaveFixedCells(true);
  const QString Book = Path("texts.xlsx");
  G->SaveToXLS(Book, true);
  ASSERT_TRUE(QFile::exists(Book));
  // The sheet's cells as the file stores them: a text cell is a shared or
  // inline string; anything else shows its kind.
  const QString Out = RunTool(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import json, re, sys, zipfile\n"
                      "import xml.etree.ElementTree as ET\n"
                      "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "shared = []\n"
                      "if 'xl/sharedStrings.xml' in z.namelist():\n"
                      "    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):\n"
                      "        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))\n"
                      "rows = []\n"
                      "for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):\n"
                      "    cells = []\n"
                      "    for c in row.findall('m:c', ns):\n"
                      "        t = c.get('t', 'n')\n"
                      "        v = c.find('m:v', ns)\n"
                      "        if t == 's':\n"
                      "            cells.append(shared[int(v.text)])\n"
                      "        elif t == 'inlineStr':\n"
                      "            cells.append(''.join(x.text or '' for x in c.iter('{%s}t' % ns['m'])))\n"
                      "        else:\n"
                      "            cells.append('#' + t + ':' + (v.text if v is not None else ''))\n"
                      "    rows.append(cells)\n"
                      "print(json.dumps(rows))\n"),
       Book});
  ASSERT_FALSE(Out.isNull());
  // The expected sheet is the grid's cells except for the one with a line break, which the file
  // stores with LF alone. A text stored as a number would show up with its kind, as "#n:7" for
  // example, and not match.
  TCellRows InSheet = Cells;
  InSheet[2][3] = "two\nlines";
  EXPECT_EQ(RowsFromJson(Out), InSheet);

  auto Back = GridOfRows({{""}});
  Back->SetSaveFixedCells(true);
  Back->LoadFromXLS(Book);
  // Compared with the original cells and not with InSheet: loading has to turn the sheet's LF back
  // into CR LF.
  EXPECT_EQ(RowsOf(*Back), Cells);
}

// A file that LibreOffice can read only as plain text is no workbook: the
// load fails with the reason, and the grid keeps its cells.
TEST_F(OfficeReal, WhatIsNoWorkbookIsRefused)
{
  struct TCase {
    const char* Name;
    const char* File;
    QByteArray Bytes;
    // Doubles as the switch between the two outcomes checked below.
    TCellRows Cells; // empty: refused
  };
  const TCase Cases[] = {
      {"a damaged workbook",
       "damaged.xls",
       QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 garbage") + QByteArray(300, '\x07'),
       {}},
      {"text named as a workbook", "notes.xlsx", "not a workbook\r\n1,2\r\n", {}},
      {"text named as text", "data.csv", "a,b\r\n", {{"a", "b"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Write(C.File, C.Bytes);
    auto G = GridOfRows({{"keep", "this"}});
    G->SetSaveFixedCells(true);
    // Empty after a load that succeeds, which is what the accepted text file has to show.
    String Message;
    try {
      G->LoadFromXLS(Path(C.File));
    } catch (const Exception& E) {
      Message = E.Message();
    }
    if (C.Cells.empty()) {
      // Both halves matter: the reason must reach the caller, and the cells must be those from
      // before the load.
      EXPECT_TRUE(Message.contains(QStringLiteral("no spreadsheet"))) << S(Message);
      EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep", "this"}}));
    } else {
      EXPECT_TRUE(Message.isEmpty()) << S(Message);
      EXPECT_EQ(RowsOf(*G), C.Cells);
    }
  }
}

} // namespace

namespace {

// Queries on a real Access file (the example database of the mrtg-contrib
// package) through MDB Tools' ODBC driver; what the file holds is what
// MDB Tools' own mdb-export reads from it, dates in the program's
// day/month/year form.
const QString AccessFile = QStringLiteral("/usr/share/doc/mrtg-contrib/examples/contrib/monitor/Monitor.mdb");
const QString AccessTable = QStringLiteral("Monitor_Authenticate");

// Gives the expected rows, field names first, from a tool that does not pass through the grid or
// the ODBC driver. The yes/no words are recognised by their text alone, so a text field holding
// exactly TRUE would be changed as well.
TCellRows AccessTableRows()
{
  TCellRows Rows;
  for (const QStringList& Fields :
       MdbExportRows(AccessFile, AccessTable,
                     {QStringLiteral("-T"), QStringLiteral("%d/%m/%Y %H:%M:%S"), QStringLiteral("-B")})) {
    // The new row must exist before the loop, which appends to Rows.back().
    Rows.emplace_back();
    // mdb-export's yes/no words are upper case; a yes/no value's text is
    // "True" or "False".
    for (const QString& F : Fields)
      Rows.back().push_back(F == QStringLiteral("TRUE")    ? "True"
                            : F == QStringLiteral("FALSE") ? "False"
                                                           : F.toStdString());
  }
  return Rows;
}

class AccessQuery : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(QFileInfo(AccessFile).isFile()) << "package mrtg-contrib is needed";
    Expected = AccessTableRows();
    // These two sizes are fatal checks because the tests index two rows and twelve fields without
    // looking again.
    ASSERT_EQ(Expected.size(), 2U);
    ASSERT_EQ(Expected[0].size(), 12U);
  }
  TCellRows Expected; // header, then the one record
};

// The field names go into the last fixed row and the record right below the fixed rows. With two
// fixed rows, row 0 keeps its text, row 1 takes the names and row 2 the record, three rows in all;
// with none, the names are left out.
TEST_F(AccessQuery, FieldsFillTheColumnsAfterTheFixedOnesAndRecordsTheRows)
{
  struct Case {
    const char* Name;
    int32_t FixedCols, FixedRows;
    bool ByTable;
  };
  const Case Cases[] = {{"table, fixed row and column", 1, 1, true},
                        {"query, two fixed rows", 0, 2, false},
                        {"query, no fixed cells", 0, 0, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // More rows and fewer columns than the result: the rows shrink to the
    // records, the columns grow to the fields.
    auto G =
        GridOfRows({{"f0", "f1", "f2"}, {"x0", "x1", "x2"}, {"y0", "y1", "y2"}, {"z0", "z1", "z2"}, {"w0", "w1", "w2"}},
                   C.FixedCols, C.FixedRows);
    if (C.ByTable)
      G->LoadFromMDBTable(AccessFile, AccessTable);
    else
      G->LoadFromMDBSQL(AccessFile, QStringLiteral("SELECT * FROM ") + AccessTable);
    // One fixed column and twelve fields make 13 columns. Fatal, like the row check, because the
    // loop reads cells up to these limits.
    ASSERT_EQ(G->ColCount(), C.FixedCols + 12);
    ASSERT_EQ(G->RowCount(), C.FixedRows + 1);
    for (int32_t I = 0; I < 12; ++I) {
      if (C.FixedRows > 0) {
        EXPECT_EQ(G->Cells(C.FixedCols + I, C.FixedRows - 1).toStdString(), Expected[0][I]);
      }
      EXPECT_EQ(G->Cells(C.FixedCols + I, C.FixedRows).toStdString(), Expected[1][I]) << Expected[0][I];
    }
    // Only the table case has a fixed column; its row 1 held "x0" before the load and must still
    // do so beside the record.
    if (C.FixedCols > 0) {
      EXPECT_EQ(G->Cells(0, C.FixedRows).toStdString(), "x0");
    }
    if (C.FixedRows == 2) {
      EXPECT_EQ(G->Cells(0, 0).toStdString(), "f0");
    }
  }
}

// Without records the rows are not cut back as they are in the test above: the names replace the
// header, and the two rows below it keep their old cells.
TEST_F(AccessQuery, AQueryWithoutRecordsFillsOnlyTheHeaderRow)
{
  auto G = GridOfRows({{"h", "h"}, {"a", "b"}, {"c", "d"}}, 0, 1);
  G->LoadFromMDBSQL(AccessFile,
                    QStringLiteral("SELECT ID, Comment FROM ") + AccessTable + QStringLiteral(" WHERE ID = 0"));
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"ID", "Comment"}, {"a", "b"}, {"c", "d"}}));
}

TEST_F(AccessQuery, ErrorsOfTheDatabasePassOnAndLeaveTheGrid)
{
  struct Case {
    const char* Name;
    QString File;
    QString Sql;
    const char* Says;
  };
  const Case Cases[] = {
      {"missing file", QStringLiteral("/nonexistent/none.mdb"), QStringLiteral("SELECT * FROM T"),
       "Database file not found: /nonexistent/none.mdb"},
      {"missing table", AccessFile, QStringLiteral("SELECT * FROM NoSuchTable"), "The query failed: "},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"a", "b"}}, 0, 0);
    // Shown by the failing check if the load throws nothing.
    std::string Message = "no error";
    try {
      G->LoadFromMDBSQL(C.File, C.Sql);
    } catch (const EDatabaseError& E) {
      Message = E.Message().toStdString();
    }
    // Looks for a part of the message, because what follows "The query failed: " is left open
    // here.
    EXPECT_NE(Message.find(C.Says), std::string::npos) << Message;
    // Neither error may leave a partly filled or resized grid behind.
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"a", "b"}}));
  }
}

} // namespace
