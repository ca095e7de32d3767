// The Gantt and bubble series pages and the spreadsheet source page on the
// series page over a real chart, driven as a user drives them; the
// spreadsheet application is a fake that answers from a table of sheets
// and records what it was asked.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/PenDialog.h"
#include "chart/io/ZuzExcel.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/ExcelSourceEditor.h"
#include "chart/editor/series/GanttBubbleEditors.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/SpreadsheetApplication.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace {

class GanttBubblePagesTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    Gantt = new TGanttSeries(Chart.get());
    Gantt->SetName(QStringLiteral("Tasks"));
    Chart->AddSeries(Gantt);
    Gantt->AddGantt(0, 10, 0, QStringLiteral("Survey"));
    Gantt->AddGantt(12, 20, 1, QStringLiteral("Report"));
    Bubble = new TBubbleSeries(Chart.get());
    Bubble->SetName(QStringLiteral("Bubbles"));
    Chart->AddSeries(Bubble);
    Bubble->AddBubble(1, 10, 2, QString(), clDefault);
    for (TChartSeries* S : {static_cast<TChartSeries*>(Gantt), static_cast<TChartSeries*>(Bubble)})
      Page->CBSeries->AddObject(S->Name(), S);
  }
  TGanttSeries* Gantt = nullptr;
  TBubbleSeries* Bubble = nullptr;
};

TEST_F(GanttBubblePagesTest, TheGanttPageWritesItsSeries)
{
  Open(Gantt);
  auto* E = FormatEditor<TGanttSeriesEditor>();
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->SEPointVertSize->Text(), QString::number(Gantt->Pointer()->VertSize()));
  EXPECT_TRUE(E->CBColorEach->Checked());
  EXPECT_FALSE(E->BColor->Enabled());
  // The bars' pointer has its own tab, without the size controls.
  EXPECT_TRUE(VisibleTabs().contains(ZuzMsg_GalleryGantt)) << VisibleTabs().join(u',').toStdString();
  auto* PointerPage = dynamic_cast<TSeriesPointerEditor*>(E->PointerForm);
  ASSERT_NE(PointerPage, nullptr);
  EXPECT_FALSE(PointerPage->SEPointVertSize->Visible());

  TypeText(E->SEPointVertSize, QStringLiteral("9"));
  EXPECT_EQ(Gantt->Pointer()->VertSize(), 9);
  E->TBTransparency->SetPosition(40);
  EXPECT_EQ(Gantt->Transparency(), 40);
  ToggleCheck(E->CBColorEach);
  EXPECT_FALSE(Gantt->ColorEachPoint());
  EXPECT_TRUE(E->BColor->Enabled());
  ToggleCheck(E->CBColorEach);
  {
    // Choosing a colour means one colour for every task.
    const TColorDialogAnswer Answer(0x336699);
    E->BColor->SetEnabled(true);
    E->BColor->Click();
  }
  EXPECT_FALSE(Gantt->ColorEachPoint());
  EXPECT_EQ(Gantt->SeriesColor(), TColor(0x336699));

  E->PageControl1->ClickTab(E->TabCallout->TabIndex());
  ASSERT_NE(E->CalloutForm, nullptr);
  EXPECT_EQ(E->CalloutForm->ThePointer, Gantt->Callout());

  // Another series takes the page: the bars' pointer tab goes with it.
  Open(Kind("TBarSeries"));
  EXPECT_FALSE(VisibleTabs().contains(ZuzMsg_GalleryGantt));
  Open(Gantt);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryGantt), 1);
}

TEST_F(GanttBubblePagesTest, TheBubblePageHidesThePointersVisibleBox)
{
  Open(Bubble);
  auto* E = FormatEditor<TBubbleSeriesEditor>();
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBDrawPoint->Visible());
  EXPECT_TRUE(E->CBColorEach->Visible());
  ToggleCheck(E->CBColorEach);
  EXPECT_EQ(Bubble->ColorEachPoint(), E->CBColorEach->Checked());
}

// ---- the spreadsheet source page ------------------------------------------------------------

// Sheets of cells by name; every call is remembered.
struct TFakeOffice {
  std::map<QString, std::map<QString, QVariant>> Sheets; // sheet -> cell -> value
  QStringList SheetOrder;
  QStringList Calls;
};

class TFakeSheet : public ISpreadsheetSheet {
public:
  TFakeSheet(TFakeOffice& O, const QString& N) : Office(O), SheetName(N) {}
  String Name() override { return SheetName; }
  void Activate() override { Office.Calls << QStringLiteral("Activate ") + SheetName; }
  void Select() override {}
  QVariant RangeValue(const String& From, const String& To) override
  {
    Office.Calls << QStringLiteral("Range %1:%2").arg(From, To);
    // One column, rows From..To (A1-style, column A only).
    const int32_t A = From.mid(1).toInt();
    const int32_t B = To.mid(1).toInt();
    if (A == B)
      return Office.Sheets[SheetName][From];
    QVariantList Rows;
    for (int32_t R = A; R <= B; ++R)
      Rows << QVariant(QVariantList{Office.Sheets[SheetName][From.left(1) + QString::number(R)]});
    return Rows;
  }
  void SetCellValue(const String&, const QVariant&) override {}
  TFakeOffice& Office;
  QString SheetName;
};

class TFakeBook : public ISpreadsheetWorkbook {
public:
  explicit TFakeBook(TFakeOffice& O) : Office(O) {}
  int32_t WorksheetCount() override { return int32_t(Office.SheetOrder.size()); }
  std::shared_ptr<ISpreadsheetSheet> Worksheet(int32_t Index) override
  {
    return std::make_shared<TFakeSheet>(Office, Office.SheetOrder.at(Index - 1));
  }
  std::shared_ptr<ISpreadsheetSheet> Worksheet(const String& Name) override
  {
    if (!Office.SheetOrder.contains(Name))
      throw ESpreadsheetError(QStringLiteral("No sheet ") + Name);
    return std::make_shared<TFakeSheet>(Office, Name);
  }
  void SaveAs(const String&) override {}
  void Close(bool) override {}
  TFakeOffice& Office;
};

class TFakeApplication : public ISpreadsheetApplication {
public:
  explicit TFakeApplication(TFakeOffice& O) : Office(O) {}
  std::shared_ptr<ISpreadsheetWorkbook> OpenWorkbook(const String& FileName) override
  {
    Office.Calls << QStringLiteral("Open ") + FileName;
    return std::make_shared<TFakeBook>(Office);
  }
  std::shared_ptr<ISpreadsheetWorkbook> AddWorkbook() override { return std::make_shared<TFakeBook>(Office); }
  void Quit() override { Office.Calls << QStringLiteral("Quit"); }
  TFakeOffice& Office;
};

class ExcelSourcePageTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    // The spreadsheet source stays listed among the data source styles
    // only as long as these tests need it: a later test going over the
    // series page would otherwise meet it and its Apply refusing an empty
    // file name.
    ExcelWasInitialized = ZuzExcelDataObject != nullptr;
    InitializeZuzExcel();
    SeriesPageTest::SetUp();
    Office.SheetOrder = {QStringLiteral("Cast 1"), QStringLiteral("Cast 2")};
    Office.Sheets[QStringLiteral("Cast 2")] = {{QStringLiteral("A1"), 1480.5},
                                               {QStringLiteral("A2"), 1482.0},
                                               {QStringLiteral("A3"), 1490.25},
                                               {QStringLiteral("B1"), QStringLiteral("Top")},
                                               {QStringLiteral("B2"), QStringLiteral("Mid")},
                                               {QStringLiteral("B3"), QStringLiteral("Sea bed")}};
    // A page left with a choice not applied drops it when the test ends.
    YesNoCancelDialogExecute = [](const String&) { return mrNo; };
    SpreadsheetApplicationRunning = [] { return false; };
    CreateSpreadsheetApplication = [this] { return std::make_shared<TFakeApplication>(Office); };
    GetSpreadsheetApplication = CreateSpreadsheetApplication;
    Workbook = Dir.filePath(QStringLiteral("casts.xls"));
    QFile F(Workbook);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  void TearDown() override
  {
    SeriesPageTest::TearDown();
    SpreadsheetApplicationRunning = DefaultSpreadsheetApplicationRunning;
    CreateSpreadsheetApplication = DefaultCreateSpreadsheetApplication;
    GetSpreadsheetApplication = DefaultGetSpreadsheetApplication;
    FileDialogExecute = DefaultFileDialog;
    YesNoCancelDialogExecute = DefaultYesNoCancelDialog;
    if (!ExcelWasInitialized)
      FinalizeZuzExcel();
  }
  // The series page's data source tab on the spreadsheet source.
  TExcelSourceForm* OpenExcelPage(TChartSeries* S)
  {
    Open(S);
    OpenTab(Page->TabDataSource);
    const int32_t I = Page->CBDataSourcestyle->Items()->IndexOf(ZuzMsg_ExcelFile);
    if (I < 0)
      return nullptr;
    ChooseItem(Page->CBDataSourcestyle, I);
    return dynamic_cast<TExcelSourceForm*>(Page->DataSourceStyle);
  }

  QTemporaryDir Dir;
  QString Workbook;
  TFakeOffice Office;
  bool ExcelWasInitialized = false;
};

TEST_F(ExcelSourcePageTest, TheDataSourceTabOffersTheSpreadsheetWithItsPage)
{
  TExcelSourceForm* F = OpenExcelPage(Kind("TLineSeries"));
  ASSERT_NE(F, nullptr);
  EXPECT_FALSE(F->CBSources->Visible());
  EXPECT_FALSE(F->CBWorkSheet->Enabled());
  EXPECT_FALSE(F->EValFrom->Enabled());
  EXPECT_TRUE(F->BApply->Enabled());
}

TEST_F(ExcelSourcePageTest, ApplyChecksFileSheetAndRangeBeforeAnyChange)
{
  TExcelSourceForm* F = OpenExcelPage(Kind("TLineSeries"));
  ASSERT_NE(F, nullptr);
  TChartSeries* S = Kind("TLineSeries");
  const int32_t Points = S->Count();
  const struct {
    const char* File;
    bool ChooseSheet;
    const char* From;
    const String* Message;
  } Rows[] = {{"", false, "A1", &ZuzMsg_ExcelEmptyFile},
              {"casts.xls", false, "A1", &ZuzMsg_ExcelSheetEmpty},
              {"casts.xls", true, "", &ZuzMsg_ExcelRangeMissing}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Message->toStdString());
    F->EFileName->SetText(*R.File ? Workbook : QString());
    F->CBWorkSheet->Items()->Clear();
    F->CBWorkSheet->SetItemIndex(-1);
    if (R.ChooseSheet) {
      F->FillWorkSheets();
      ChooseItem(F->CBWorkSheet, 1);
    }
    F->EValFrom->SetText(QString::fromLatin1(R.From));
    F->EValTo->SetText(QStringLiteral("A3"));
    try {
      F->BApplyClick();
      ADD_FAILURE() << "no exception";
    } catch (const ChartException& E) {
      EXPECT_EQ(E.Message(), *R.Message);
    }
    EXPECT_EQ(S->Count(), Points);
    EXPECT_EQ(S->DataSource(), nullptr);
  }
}

TEST_F(ExcelSourcePageTest, BrowsingListsTheSheetsAndApplyLoadsTheSeries)
{
  TExcelSourceForm* F = OpenExcelPage(Kind("TLineSeries"));
  ASSERT_NE(F, nullptr);
  FileDialogExecute = [this](const TFileDialogRequest& R) {
    EXPECT_EQ(R.DefaultExt, QStringLiteral("xls"));
    EXPECT_EQ(R.Filter, QStringLiteral("Microsoft Excel files|*.xls|Microsoft Excel files|*.xlsx"));
    return Workbook;
  };
  F->Button1->Click();
  EXPECT_EQ(F->EFileName->Text(), Workbook);
  ASSERT_EQ(F->CBWorkSheet->Items()->Count(), 2);
  EXPECT_EQ(F->CBWorkSheet->Items()->Strings(1), QStringLiteral("Cast 2"));
  EXPECT_TRUE(F->CBWorkSheet->Enabled());
  // The application the listing started is told to quit again.
  EXPECT_TRUE(Office.Calls.contains(QStringLiteral("Quit")));

  ChooseItem(F->CBWorkSheet, 1);
  EXPECT_TRUE(F->EValFrom->Enabled());
  F->EValFrom->SetText(QStringLiteral("A1"));
  F->EValTo->SetText(QStringLiteral("A3"));
  F->ELabFrom->SetText(QStringLiteral("B1"));
  F->ELabTo->SetText(QStringLiteral("B3"));
  F->BApply->Click();
  EXPECT_FALSE(F->BApply->Enabled());
  TChartSeries* S = Kind("TLineSeries");
  auto* Source = dynamic_cast<TZuzExcelSource*>(S->DataSource());
  ASSERT_NE(Source, nullptr);
  EXPECT_EQ(Source->WorkSheet(), QStringLiteral("Cast 2"));
  EXPECT_EQ(Source->RangeFrom(), QStringLiteral("A1"));
  EXPECT_EQ(Source->LabelsTo(), QStringLiteral("B3"));
  ASSERT_EQ(S->Count(), 3);
  EXPECT_DOUBLE_EQ(S->YValues()->GetValue(2), 1490.25);
  EXPECT_EQ(S->Labels()->GetLabel(2), QStringLiteral("Sea bed"));

  // Shown again, the page takes the applied source's settings.
  OpenTab(Page->TabDataSource);
  TExcelSourceForm* Again = OpenExcelPage(S);
  ASSERT_NE(Again, nullptr);
  EXPECT_EQ(Again->EFileName->Text(), Workbook);
  EXPECT_EQ(Again->CBWorkSheet->Text(), QStringLiteral("Cast 2"));
  EXPECT_EQ(Again->ELabFrom->Text(), QStringLiteral("B1"));
}

// The series freed by program code while the spreadsheet page (or the
// series page around it) waits for the user: the series editor frees the
// page with its series, and neither the file nor the answer to "apply the
// changes?" may reach the freed page (run under valgrind: a page that
// fills its fields or applies after the wait writes freed memory here).
// The question comes by no button of the page: the user leaving the data
// source tab, closing the editor or choosing another series asks it.
TEST_F(ExcelSourcePageTest, TheSeriesFreedWhileThePageWaits)
{
  struct TRow {
    const char* Name;
    std::function<void(TExcelSourceForm*)> Trigger;
  };
  const TRow Rows[] = {
      {"Browse... (file dialog)", [](TExcelSourceForm* F) { F->Button1->Click(); }},
      {"another tab clicked (apply question)",
       [this](TExcelSourceForm*) { Page->PageSeries->ClickTab(Page->TabGeneral->TabIndex()); }},
      {"the editor closing (apply question)", [this](TExcelSourceForm*) { EXPECT_TRUE(Page->FormCloseQuery()); }},
      {"another series chosen (apply question)", [this](TExcelSourceForm*) { Open(Kind("TBarSeries")); }},
  };
  int32_t Made = 0;
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    const std::string Name = "Cast" + std::to_string(++Made);
    TChartSeries* Cast = AddKind<TLineSeries>(Name.c_str());
    TExcelSourceForm* F = OpenExcelPage(Cast);
    ASSERT_NE(F, nullptr);
    // A choice not yet applied: leaving the page asks about it first.
    ASSERT_TRUE(F->BApply->Enabled());
    int32_t Shown = 0;
    {
      TEveryDialogWaits Dialogs([Cast] { delete Cast; }, true);
      Row.Trigger(F);
      QApplication::processEvents();
      Shown = Dialogs.Shown();
    }
    EXPECT_EQ(Shown, 1) << "one dialog waited, and nothing was asked after it";
    EXPECT_EQ(Page->DataSourceStyle, nullptr);
    EXPECT_EQ(Page->CBSeries->Items()->IndexOf(QString::fromStdString(Name)), -1);
    // The user goes on with another series.
    TExcelSourceForm* Next = OpenExcelPage(Kind("TBarSeries"));
    ASSERT_NE(Next, nullptr);
    EXPECT_EQ(Next->Tag(), reinterpret_cast<intptr_t>(Kind("TBarSeries")));
    Next->BApply->SetEnabled(false);
  }
}

} // namespace
