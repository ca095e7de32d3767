// The spreadsheet source and export: the automation calls in order against
// a recording fake (which application is used and which one ends, the
// cells read and written), and the real thing: LibreOffice, started here on
// a pipe and profile of the test's own, writes the workbooks the source
// reads and turns an export into CSV.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/LabelsList.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/io/ZuzExcel.h"
#include "chart/series/LineSeries.h"
#include "platform/SpreadsheetApplication.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// ---- the recording fake ----

struct TFakeOffice {
  // The application, its workbooks and their sheets write to this one list, so a test can compare
  // the order of calls across all of them.
  QStringList Calls;
  bool Running = false;
  // Range values by "From:To".
  std::map<QString, QVariant> Ranges;
};

QVariant ExcelRows(std::initializer_list<std::initializer_list<QVariant>> R)
{
  QVariantList Out;
  // Each row is wrapped in a QVariant so that it stays one element; streaming a bare list would
  // append its cells and lose the row. A single row or column thus keeps both levels, while a
  // single cell is passed as a plain value.
  for (const auto& Row : R)
    Out << QVariant(QVariantList(Row));
  return Out;
}

class TFakeSheet : public ISpreadsheetSheet {
public:
  TFakeSheet(TFakeOffice& O, QString N) : Office(O), FName(std::move(N)) {}
  String Name() override { return FName; }
  void Activate() override { Office.Calls << QStringLiteral("activate ") + FName; }
  void Select() override { Office.Calls << QStringLiteral("select ") + FName; }
  QVariant RangeValue(const String& From, const String& To) override
  {
    Office.Calls << QStringLiteral("range %1:%2").arg(From, To);
    // The call is logged before the lookup, so a failed read shows in the list too. Using find
    // also keeps an unknown range from being added as an empty entry.
    const auto It = Office.Ranges.find(From + QLatin1Char(':') + To);
    if (It == Office.Ranges.end())
      throw ESpreadsheetError(QStringLiteral("invalid range"));
    return It->second;
  }
  void SetCellValue(const String& Cell, const QVariant& Value) override
  {
    // Values are logged as text, so 7.0 reads "7" and an empty value leaves a trailing space after
    // the cell name.
    Office.Calls << QStringLiteral("set %1 %2").arg(Cell, Value.toString());
  }
  TFakeOffice& Office;
  QString FName;
};

class TFakeBook : public ISpreadsheetWorkbook {
public:
  explicit TFakeBook(TFakeOffice& O) : Office(O) {}
  int32_t WorksheetCount() override { return 1; }
  // Any index returns a sheet called "Sheet1"; lookup by name is the way to provoke a failure,
  // since just "Data" exists there.
  std::shared_ptr<ISpreadsheetSheet> Worksheet(int32_t Index) override
  {
    Office.Calls << QStringLiteral("sheet %1").arg(Index);
    return std::make_shared<TFakeSheet>(Office, QStringLiteral("Sheet1"));
  }
  std::shared_ptr<ISpreadsheetSheet> Worksheet(const String& Name) override
  {
    Office.Calls << QStringLiteral("sheet ") + Name;
    if (Name != QLatin1String("Data"))
      throw ESpreadsheetError(QStringLiteral("no worksheet named ") + Name);
    return std::make_shared<TFakeSheet>(Office, Name);
  }
  void SaveAs(const String& FileName) override { Office.Calls << QStringLiteral("saveas ") + FileName; }
  void Close(bool Save) override { Office.Calls << QStringLiteral("close %1").arg(Save ? "save" : "nosave"); }
  TFakeOffice& Office;
};

class TFakeApplication : public ISpreadsheetApplication {
public:
  explicit TFakeApplication(TFakeOffice& O) : Office(O) {}
  std::shared_ptr<ISpreadsheetWorkbook> OpenWorkbook(const String& FileName) override
  {
    Office.Calls << QStringLiteral("open ") + FileName;
    return std::make_shared<TFakeBook>(Office);
  }
  std::shared_ptr<ISpreadsheetWorkbook> AddWorkbook() override
  {
    Office.Calls << QStringLiteral("add");
    return std::make_shared<TFakeBook>(Office);
  }
  // Quitting is just recorded and the fake stays usable, so a test can tell from the list alone
  // whether it was asked for.
  void Quit() override { Office.Calls << QStringLiteral("quit"); }
  TFakeOffice& Office;
};

// Replaces the three global functions through which the code reaches a spreadsheet application.
// Tests set Office.Running to choose between attaching and starting, then read Office.Calls.
class ZuzExcelFake : public ::testing::Test {
protected:
  void SetUp() override
  {
    PrepareChartFiles();
    SpreadsheetApplicationRunning = [this] {
      Office.Calls << QStringLiteral("running?");
      return Office.Running;
    };
    // Getting and creating hand out the same kind of fake, so the logged word is the one thing
    // that tells which path was taken.
    GetSpreadsheetApplication = [this] {
      Office.Calls << QStringLiteral("get");
      return std::make_shared<TFakeApplication>(Office);
    };
    CreateSpreadsheetApplication = [this] {
      Office.Calls << QStringLiteral("create");
      return std::make_shared<TFakeApplication>(Office);
    };
  }
  void TearDown() override
  {
    // The replacements capture this fixture, so they must be gone before it is destroyed; a later
    // call would otherwise use a dead object.
    SpreadsheetApplicationRunning = DefaultSpreadsheetApplicationRunning;
    GetSpreadsheetApplication = DefaultGetSpreadsheetApplication;
    CreateSpreadsheetApplication = DefaultCreateSpreadsheetApplication;
  }
  TFakeOffice Office;
};

TEST(ZuzExcelHelpers, ColumnLettersAndRangesFromValueSources)
{
  // Column letters count in 26s without a zero, so the rows sit at the carries: 26 is Z and 27 is
  // AA, 702 = 26 * 26 + 26 is ZZ, and 703 needs a third letter.
  const std::pair<int32_t, const char*> Letters[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                     {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
  for (const auto& [Column, Text] : Letters)
    EXPECT_EQ(ConvertToLetter(Column), QString::fromLatin1(Text)) << Column;
  // The text is split at its first colon and the rest is kept whole, so "A1:B2:C3" gives "A1" and
  // "B2:C3". Without a colon both parts are empty, even if the text names a cell.
  const std::tuple<const char*, const char*, const char*> Sources[] = {
      {"A1:A10", "A1", "A10"}, {"", "", ""}, {"A1", "", ""}, {"B2:", "B2", ""}, {"A1:B2:C3", "A1", "B2:C3"}};
  for (const auto& [Text, From, To] : Sources) {
    // Both results start with junk to prove that they are overwritten when the answer is empty.
    String F = QStringLiteral("x"), T = QStringLiteral("y");
    GetRangeFromList(QString::fromLatin1(Text), F, T);
    EXPECT_EQ(F, QString::fromLatin1(From)) << Text;
    EXPECT_EQ(T, QString::fromLatin1(To)) << Text;
  }
}

TEST_F(ZuzExcelFake, TheSourceReadsItsRangesInOrderAndEndsOnlyWhatItStarted)
{
  TChart Chart(nullptr);
  auto* Series = new TLineSeries(&Chart);
  Series->SetParentChart(&Chart);
  // A further list's range longer than the points: the extra cell goes.
  Series->NotMandatoryValueList->SetValueSource(QStringLiteral("B1:B4"));
  // A number, a number held as text and an empty cell: they load as 1.5, 2 and 0, so an empty cell
  // still makes a point.
  Office.Ranges[QStringLiteral("A1:A3")] = ExcelRows({{1.5}, {QStringLiteral("2")}, {QVariant()}});
  Office.Ranges[QStringLiteral("B1:B4")] = ExcelRows({{10.0}, {20.0}, {30.0}, {40.0}});
  Office.Ranges[QStringLiteral("C1:C2")] = ExcelRows({{QStringLiteral("one")}, {7.0}});
  // Both rounds load into the same series. The second must again end with three points, which
  // shows that opening replaces the points instead of adding to them.
  for (const bool Running : {false, true}) {
    SCOPED_TRACE(Running);
    Office.Running = Running;
    Office.Calls.clear();
    TZuzExcelSource Source(nullptr);
    Source.SetSeries(Series);
    Source.SetFileName(QStringLiteral("/data/book.xlsx"));
    Source.SetWorkSheet(QStringLiteral("Data"));
    Source.SetRangeFrom(QStringLiteral("A1"));
    Source.SetRangeTo(QStringLiteral("A3"));
    Source.SetLabelsFrom(QStringLiteral("C1"));
    Source.SetLabelsTo(QStringLiteral("C2"));
    Source.Open();
    ASSERT_EQ(Series->Count(), 3);
    EXPECT_EQ(Series->MandatoryValueList->GetValue(0), 1.5);
    EXPECT_EQ(Series->MandatoryValueList->GetValue(1), 2);
    EXPECT_EQ(Series->MandatoryValueList->GetValue(2), 0);
    // The range holds four values for three points. The list is cut to the number of points, so
    // its last value is 30 and the 40 is dropped.
    EXPECT_EQ(Series->NotMandatoryValueList->Count(), 3);
    EXPECT_EQ(Series->NotMandatoryValueList->GetValue(2), 30);
    EXPECT_EQ(Series->XLabel(0), QStringLiteral("one"));
    EXPECT_EQ(Series->XLabel(1), QStringLiteral("7"));
    Source.Close();
    const QStringList Expected = {QStringLiteral("running?"),
                                  Running ? QStringLiteral("get") : QStringLiteral("create"),
                                  QStringLiteral("open /data/book.xlsx"),
                                  QStringLiteral("sheet Data"),
                                  QStringLiteral("activate Data"),
                                  QStringLiteral("range A1:A3"),
                                  QStringLiteral("range B1:B4"),
                                  QStringLiteral("range C1:C2")};
    // The first eight calls are the same in both rounds apart from get or create. The size check
    // then allows one more call, the quit, when the source started the application itself.
    EXPECT_EQ(Office.Calls.mid(0, Expected.size()), Expected);
    EXPECT_EQ(Office.Calls.size(), Expected.size() + (Running ? 0 : 1));
    EXPECT_EQ(Office.Calls.contains(QStringLiteral("quit")), !Running);
  }
}

TEST_F(ZuzExcelFake, RangeShapesAndTheValueSourcesRange)
{
  struct TCase {
    const char* Name;
    QVariant Value;
    std::vector<double> Points;
  };
  // A block with several columns is read along its first row and ignores the rows below; a block
  // one column wide is read downwards. Thus {1, 2}, {3, 4} gives 1 and 2, but {4}, {5} gives 4 and
  // 5.
  const TCase Cases[] = {
      {"one row", ExcelRows({{1.0, 2.0, 3.0}}), {1, 2, 3}},
      {"rows and columns: the first row", ExcelRows({{1.0, 2.0}, {3.0, 4.0}}), {1, 2}},
      {"one column", ExcelRows({{4.0}, {5.0}}), {4, 5}},
      // A single cell loads nothing: the series keeps its points.
      {"single cell", QVariant(9.0), {100, 200}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TChart Chart(nullptr);
    auto* Series = new TLineSeries(&Chart);
    Series->SetParentChart(&Chart);
    // These two points are there to be replaced. Where a range loads nothing they remain, which
    // tells that case from one that cleared the series.
    Series->Add(100);
    Series->Add(200);
    // No RangeFrom: the corners come from the mandatory list.
    Series->MandatoryValueList->SetValueSource(QStringLiteral("D1:D10"));
    Office.Ranges[QStringLiteral("D1:D10")] = K.Value;
    TZuzExcelSource Source(nullptr);
    Source.SetSeries(Series);
    Source.SetFileName(QStringLiteral("book.xlsx"));
    Source.SetWorkSheet(QStringLiteral("Data"));
    Source.Open();
    // Opening also stores the corners split from "D1:D10" in the source, so its own range
    // properties are no longer empty.
    EXPECT_EQ(Source.RangeFrom(), QStringLiteral("D1"));
    EXPECT_EQ(Source.RangeTo(), QStringLiteral("D10"));
    ASSERT_EQ(Series->Count(), int32_t(K.Points.size()));
    for (size_t I = 0; I < K.Points.size(); ++I)
      EXPECT_EQ(Series->MandatoryValueList->GetValue(int32_t(I)), K.Points[I]);
  }
}

TEST_F(ZuzExcelFake, FailuresLeaveTheSourceInactive)
{
  TChart Chart(nullptr);
  auto* Series = new TLineSeries(&Chart);
  Series->SetParentChart(&Chart);
  TZuzExcelSource Source(nullptr);
  Source.SetSeries(Series);
  // Caught by hand because the message matters as well as the type. The empty file name is noticed
  // before the application is looked for, so the call list stays empty.
  try {
    Source.Load();
    ADD_FAILURE() << "no exception";
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Excel file empty"));
  }
  EXPECT_TRUE(Office.Calls.isEmpty());
  Source.SetFileName(QStringLiteral("book.xlsx"));
  Source.SetWorkSheet(QStringLiteral("Missing"));
  // The workbook opens and then the sheet lookup fails. The error reaches the caller, and Active
  // must not be left true by the half-finished opening.
  EXPECT_THROW(Source.Open(), ESpreadsheetError);
  EXPECT_FALSE(Source.Active());
  EXPECT_EQ(Source.Description(), QStringLiteral("Excel"));
}

TEST_F(ZuzExcelFake, TheExportWritesHeaderAndRowsAndClosesTheWorkbook)
{
  TChart Chart(nullptr);
  auto* A = new TLineSeries(&Chart);
  A->SetParentChart(&Chart);
  A->SetTitle(QStringLiteral("Depth"));
  A->Add(1.5, QStringLiteral("p"));
  A->Add(2.5, QStringLiteral("q"));
  A->Add(3.5, QStringLiteral("r"));
  // A null point keeps its place and label. Its value cell is not written at all, unlike the
  // missing points of the shorter series below, whose cells are written empty.
  A->SetNull(1);
  auto* B = new TLineSeries(&Chart);
  B->SetParentChart(&Chart);
  B->SetTitle(QStringLiteral("Speed"));
  B->Add(7);
  TSeriesDataXLSObject Export(&Chart);
  Export.SetIncludeHeader(true);
  Export.SetIncludeIndex(true);
  Export.SetIncludeLabels(true);
  Office.Running = true;
  Export.SaveToFile(QStringLiteral("/out/book.xlsx"));
  // Columns run index, then label and value for each series, so the first series takes B and C and
  // the second D and E. With the header in row 1, point 0 goes to row 2. The longer series sets
  // the number of rows, so the second one has empty cells in rows 3 and 4.
  const QStringList Expected = {
      QStringLiteral("running?"), QStringLiteral("get"), QStringLiteral("add"), QStringLiteral("sheet 1"),
      QStringLiteral("activate Sheet1"), QStringLiteral("select Sheet1"), QStringLiteral("set A1 Index"),
      QStringLiteral("set B1 Text"), QStringLiteral("set C1 Depth"), QStringLiteral("set D1 Text"),
      QStringLiteral("set E1 Speed"), QStringLiteral("set A2 0"), QStringLiteral("set B2 p"),
      QStringLiteral("set C2 1.5"), QStringLiteral("set D2 "), QStringLiteral("set E2 7"),
      // The null point: its label, no value.
      QStringLiteral("set A3 1"), QStringLiteral("set B3 q"), QStringLiteral("set D3 "), QStringLiteral("set E3 "),
      QStringLiteral("set A4 2"), QStringLiteral("set B4 r"), QStringLiteral("set C4 3.5"), QStringLiteral("set D4 "),
      QStringLiteral("set E4 "), QStringLiteral("saveas /out/book.xlsx"), QStringLiteral("close save")};
  EXPECT_EQ(Office.Calls, Expected);
  // A failing save still closes the workbook; nothing is told to quit.
  Office.Calls.clear();
  Office.Running = false;
  // Takes the place of the fixture's function for the rest of this test; TearDown puts the default
  // back. The nested types change just what is needed to get a workbook that cannot be saved.
  CreateSpreadsheetApplication = [this] {
    Office.Calls << QStringLiteral("create");
    struct TFailing : TFakeApplication {
      using TFakeApplication::TFakeApplication;
      std::shared_ptr<ISpreadsheetWorkbook> AddWorkbook() override
      {
        Office.Calls << QStringLiteral("add");
        struct TBook : TFakeBook {
          using TFakeBook::TFakeBook;
          // Throws without logging, so the failed save leaves no entry and the close that follows
          // is the last call in the list.
          void SaveAs(const String&) override { throw ESpreadsheetError(QStringLiteral("disk full")); }
        };
        return std::make_shared<TBook>(Office);
      }
    };
    return std::make_shared<TFailing>(Office);
  };
  // The error must reach the caller, but only after the workbook has been closed. Although this
  // application was created for the export, it gets no quit, unlike one started by the source.
  EXPECT_THROW(Export.SaveToFile(QStringLiteral("/out/book.xlsx")), ESpreadsheetError);
  EXPECT_EQ(Office.Calls.back(), QStringLiteral("close save"));
  EXPECT_FALSE(Office.Calls.contains(QStringLiteral("quit")));
}

TEST(ZuzExcelUnits, RegisteredAsSourceAndExporter)
{
  PrepareChartFiles();
  ASSERT_NE(ZuzExcelDataObject, nullptr);
  TChart Chart(nullptr);
  EXPECT_EQ(ZuzExcelDataObject(&Chart, nullptr)->ClassName(), QStringLiteral("TSeriesDataXLSObject"));
  const auto& Sources = ZuzSources();
  // Searches for the class info itself, so the source must be registered under its own type and
  // not just under a matching name.
  EXPECT_NE(std::find(Sources.begin(), Sources.end(), ClassInfoFor<TZuzExcelSource>()), Sources.end());
}

// What a chart file keeps of the source, reached by its published names.
TEST(ZuzExcelUnits, TheSourcePublishesItsSettingsAndChart)
{
  PrepareChartFiles();
  TChart Chart(nullptr);
  TZuzExcelSource Source(nullptr);
  for (const char* Name :
       {"Active", "Chart", "FileName", "LabelsFrom", "LabelsTo", "RangeFrom", "RangeTo", "Series", "WorkSheet"})
    EXPECT_NE(GetPropInfo(&Source, QString::fromLatin1(Name)), nullptr) << Name;
  const TPropInfo* P = GetPropInfo(&Source, QStringLiteral("Chart"));
  ASSERT_NE(P, nullptr);
  // Set through the property and read back both ways, which shows that the published name and the
  // ordinary getter reach the same value.
  SetObjectProp(&Source, P, &Chart);
  EXPECT_EQ(Source.Chart(), &Chart);
  EXPECT_EQ(GetObjectProp(&Source, P), &Chart);
}

// ---- LibreOffice itself ----

class ZuzExcelOffice : public ::testing::Test {
protected:
  // One application serves the whole suite, because starting it is slow. The settings must be in
  // place before it is created, and the old ones are copied first so that they can be restored.
  static void SetUpTestSuite()
  {
    Profile = std::make_unique<QTemporaryDir>();
    Saved = SpreadsheetBridgeSettings();
    // The process id keeps test runs going on at the same time from meeting on one pipe.
    SpreadsheetBridgeSettings().Pipe = QStringLiteral("fathomix_test_%1").arg(QCoreApplication::applicationPid());
    SpreadsheetBridgeSettings().Profile = Profile->path();
    // On a busy machine the application starts and answers slowly; here
    // the limits only guard against one that hangs.
    SpreadsheetBridgeSettings().StartSeconds = 180;
    SpreadsheetBridgeSettings().AnswerSeconds = 120;
    // A failed start is kept as text instead of escaping from the suite's setup; SetUp then fails
    // each test with that reason.
    try {
      Office = CreateSpreadsheetApplication();
    } catch (const std::exception& E) {
      StartError = QString::fromUtf8(E.what());
    }
  }
  static void TearDownTestSuite()
  {
    // Office is null if the start failed. The application is told to quit and released before its
    // profile directory is removed, so the directory is not deleted while still wanted.
    if (Office)
      Office->Quit();
    Office.reset();
    SpreadsheetBridgeSettings() = Saved;
    Profile.reset();
  }
  void SetUp() override
  {
    PrepareChartFiles();
    ASSERT_TRUE(Office) << "LibreOffice Calc with its Python bridge (libreoffice-calc-nogui, python3-uno) is "
                           "needed: "
                        << StartError.toStdString();
  }

  // A workbook with a sheet "Data" holding Cells ({cell, value}).
  QString Workbook(const char* Name, std::initializer_list<std::pair<const char*, QVariant>> Cells)
  {
    // The file lies in the test's own directory and goes with it, so the returned path is valid
    // for the current test alone.
    const QString File = Dir.filePath(QString::fromLatin1(Name));
    const auto Book = Office->AddWorkbook();
    const auto Sheet = Book->Worksheet(1);
    for (const auto& [Cell, Value] : Cells)
      Sheet->SetCellValue(QString::fromLatin1(Cell), Value);
    Book->SaveAs(File);
    // Everything has just been saved, so closing has nothing left to keep.
    Book->Close(false);
    return File;
  }

  static inline std::unique_ptr<QTemporaryDir> Profile;
  static inline std::shared_ptr<ISpreadsheetApplication> Office;
  static inline QString StartError;
  static inline TSpreadsheetBridgeSettings Saved;
  // Unlike the shared members above, this belongs to one test: every test gets an empty directory,
  // and file names cannot clash between tests.
  QTemporaryDir Dir;
};

TEST_F(ZuzExcelOffice, TheSourceReadsRealWorkbooks)
{
  // The suite's application counts as running, so the source attaches to it and its Close must
  // leave it alone. If it ended the application here, the later cases would fail.
  EXPECT_TRUE(IsExcelRunning());
  const QString File = Workbook("source.xlsx", {{"A1", 3.0},
                                                {"A2", 1.5},
                                                {"A3", -2.0},
                                                {"B1", QStringLiteral("first")},
                                                {"B2", QStringLiteral("second")},
                                                {"C1", 5.0},
                                                {"D1", 6.0},
                                                {"E1", 7.0}});
  struct TCase {
    const char* From;
    const char* To;
    std::vector<double> Points;
  };
  const TCase Cases[] = {
      {"A1", "A3", {3, 1.5, -2}},
      {"C1", "E1", {5, 6, 7}},
      // A single cell: the series stays as it was.
      {"A1", "A1", {42}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.From);
    TChart Chart(nullptr);
    auto* Series = new TLineSeries(&Chart);
    Series->SetParentChart(&Chart);
    // A single starting point makes the cases distinct: a loaded range replaces 42, while the
    // single cell A1 leaves it, even though that cell holds 3.
    Series->Add(42);
    TZuzExcelSource Source(nullptr);
    Source.SetSeries(Series);
    Source.SetFileName(File);
    // LibreOffice names a new workbook's first sheet so.
    Source.SetWorkSheet(Office->OpenWorkbook(File)->Worksheet(1)->Name());
    Source.SetRangeFrom(QString::fromLatin1(K.From));
    Source.SetRangeTo(QString::fromLatin1(K.To));
    Source.SetLabelsFrom(QStringLiteral("B1"));
    Source.SetLabelsTo(QStringLiteral("B2"));
    Source.Open();
    ASSERT_EQ(Series->Count(), int32_t(K.Points.size()));
    for (size_t I = 0; I < K.Points.size(); ++I)
      EXPECT_EQ(Series->MandatoryValueList->GetValue(int32_t(I)), K.Points[I]);
    // The single-cell case keeps one point and so has no second label to ask for.
    if (K.Points.size() > 1) {
      EXPECT_EQ(Series->XLabel(0), QStringLiteral("first"));
      EXPECT_EQ(Series->XLabel(1), QStringLiteral("second"));
    }
    Source.Close();
    // The application was running: it still is.
    EXPECT_TRUE(IsExcelRunning());
  }
  TZuzExcelSource Source(nullptr);
  TChart Chart(nullptr);
  auto* Series = new TLineSeries(&Chart);
  Series->SetParentChart(&Chart);
  Source.SetSeries(Series);
  // The file does not exist, so opening fails at the workbook. The same source is then given a
  // good file and a wrong sheet name, and must fail again with the same type of error.
  Source.SetFileName(Dir.filePath(QStringLiteral("none.xlsx")));
  Source.SetRangeFrom(QStringLiteral("A1"));
  Source.SetRangeTo(QStringLiteral("A2"));
  EXPECT_THROW(Source.Open(), ESpreadsheetError);
  Source.SetFileName(File);
  Source.SetWorkSheet(QStringLiteral("No such sheet"));
  EXPECT_THROW(Source.Open(), ESpreadsheetError);
}

TEST_F(ZuzExcelOffice, AnExportReadsBackWithTheShorterSeriesCellsEmpty)
{
  TChart Chart(nullptr);
  auto* A = new TLineSeries(&Chart);
  A->SetParentChart(&Chart);
  A->SetTitle(QStringLiteral("Depth"));
  for (const double V : {1.5, 2.5, 3.5})
    A->Add(V);
  auto* B = new TLineSeries(&Chart);
  B->SetParentChart(&Chart);
  B->SetTitle(QStringLiteral("Speed"));
  // One point against three in the other series, so the second and third data rows have no speed
  // to write.
  B->Add(7);
  TSeriesDataXLSObject Export(&Chart);
  Export.SetIncludeHeader(true);
  Export.SetIncludeIndex(true);
  Export.SetIncludeLabels(false);
  const QString Book = Dir.filePath(QStringLiteral("export.xlsx"));
  Export.SaveToFile(Book);
  ASSERT_TRUE(QFile::exists(Book));
  // LibreOffice turns it into CSV.
  const QString Csv = Dir.filePath(QStringLiteral("export.csv"));
  const auto Opened = Office->OpenWorkbook(Book);
  // The target's extension is the one thing here that asks for CSV. The workbook is then closed
  // without saving, as it was opened just for the conversion.
  Opened->SaveAs(Csv);
  Opened->Close(false);
  QFile F(Csv);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  // Trimming removes the final line break, which would otherwise give an empty last line, and the
  // pattern accepts both kinds of line ending. Commas are not trimmed, so an empty last cell still
  // shows as "1,2.5,".
  const QStringList Lines = QString::fromUtf8(F.readAll()).trimmed().split(QRegularExpression(QStringLiteral("\r?\n")));
  EXPECT_EQ(Lines, (QStringList{QStringLiteral("Index,Depth,Speed"), QStringLiteral("0,1.5,7"),
                                QStringLiteral("1,2.5,"), QStringLiteral("2,3.5,")}));
}

} // namespace
