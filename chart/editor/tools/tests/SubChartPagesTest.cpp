// The sub-chart page (the list of small charts added, deleted, cloned,
// renamed and reordered, each edited in its own embedded chart editor;
// names the platform refuses; position and flags) and the scroll pager
// page (options, its embedded pages built once, the division ratio's
// arrows).
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/form/ChartEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/editor/tools/SubChartPages.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

#include <QFrame>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SubChartPagesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(520, 400);
  }
  void TearDown() override
  {
    InputQueryExecute = DefaultInputQuery;
    YesNoDialogExecute = DefaultYesNoDialog;
    Host.reset();
    Chart.reset();
  }
  template <class TPage>
  TPage* Open(TObject* Tool)
  {
    auto* Page = new TPage(Host->Form());
    AddFormTo(Page, Host->AddClientPage(), Tool);
    return Page;
  }
  // A sub-chart tool with small charts of the given names ("" unnamed).
  TSubChartTool* AddSubCharts(std::initializer_list<const char*> Names)
  {
    auto* T = new TSubChartTool(Chart.get());
    T->SetParentChart(Chart.get());
    for (const char* N : Names) {
      TChart* C = T->Charts()->AddChart(QString::fromLatin1(N));
      C->SetName(QString::fromLatin1(N));
    }
    return T;
  }
  // Input boxes answered with Text (cancelled when null); the prompts seen.
  void AnswerInput(const char* Text)
  {
    InputQueryExecute = [this, Text](const String& Caption, const String& Prompt, String& Value) {
      Asked << Caption + QStringLiteral("|") + Prompt + QStringLiteral("|") + Value;
      if (!Text)
        return false;
      Value = QString::fromLatin1(Text);
      return true;
    };
  }
  static QStringList Entries(const TSubChartEditor& Page)
  {
    QStringList L;
    for (int32_t I = 0; I < Page.LBCharts->Items()->Count(); ++I)
      L << Page.LBCharts->Items()->Strings(I);
    return L;
  }
  static QStringList ChartNames(const TSubChartTool& T)
  {
    QStringList L;
    for (int32_t I = 0; I < T.Charts()->Count(); ++I)
      L << T.Charts()->Items(I)->Chart()->Name();
    return L;
  }
  static void Select(TSubChartEditor& Page, int32_t Index)
  {
    Page.LBCharts->SetItemIndex(Index);
    Page.LBChartsClick();
  }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  QStringList Asked;
};

TEST_F(SubChartPagesTest, EmptyToolOffersOnlyAdd)
{
  auto* Page = Open<TSubChartEditor>(AddSubCharts({}));
  EXPECT_EQ(QStringList(), Entries(*Page));
  EXPECT_FALSE(Page->PageControl1->Enabled());
  EXPECT_FALSE(Page->TabPosition->TabVisible());
  EXPECT_FALSE(Page->TabChart->TabVisible());
  EXPECT_TRUE(Page->BAdd->Enabled());
  for (TControl* C :
       std::initializer_list<TControl*>{Page->BDelete, Page->BClone, Page->BRename, Page->BUp, Page->BDown}) {
    EXPECT_FALSE(C->Enabled()) << C->Name().toStdString();
  }
  EXPECT_EQ(nullptr, Page->ChartEditor);
  // The list of small charts is drawn flat, without a frame.
  EXPECT_EQ(0, qobject_cast<QFrame*>(Page->LBCharts->Handle())->frameWidth());
}

// The list's buttons tell what they do in their hints; the two that move
// an entry show the library's up and down arrows.
TEST_F(SubChartPagesTest, ListButtonsShowTheirHintsAndArrows)
{
  auto* Page = Open<TSubChartEditor>(AddSubCharts({"A"}));
  const std::pair<TSpeedButton*, const char*> Hints[] = {
      {Page->BAdd, "Add"}, {Page->BDelete, "Delete"}, {Page->BClone, "Clone"}, {Page->BRename, "Rename"}};
  for (const auto& [Button, Hint] : Hints)
    EXPECT_EQ(QString::fromLatin1(Hint), Button->Hint());
  EXPECT_EQ(QStringLiteral("..."), Page->BRename->Caption());
  TBitmap Up;
  TBitmap Down;
  ZuzLoadArrowBitmaps(&Up, &Down);
  ASSERT_FALSE(Up.Empty());
  ASSERT_NE(*Up.ImageData(), *Down.ImageData());
  ASSERT_FALSE(Page->BUp->Glyph()->Empty());
  ASSERT_FALSE(Page->BDown->Glyph()->Empty());
  EXPECT_EQ(*Up.ImageData(), *Page->BUp->Glyph()->ImageData());
  EXPECT_EQ(*Down.ImageData(), *Page->BDown->Glyph()->ImageData());
}

TEST_F(SubChartPagesTest, AddProposesTheNextNameAndSelectsTheNewChart)
{
  TSubChartTool* T = AddSubCharts({"Depth", "Speed"});
  auto* Page = Open<TSubChartEditor>(T);
  EXPECT_EQ((QStringList{"Depth", "Speed"}), Entries(*Page));
  AnswerInput("Tide");
  Page->BAdd->Click();
  ASSERT_EQ(1, Asked.size());
  EXPECT_EQ(QStringLiteral("New Chart|Chart Name:|Chart3"), Asked[0]);
  EXPECT_EQ((QStringList{"Depth", "Speed", "Tide"}), Entries(*Page));
  EXPECT_EQ((QStringList{"Depth", "Speed", "Tide"}), ChartNames(*T));
  EXPECT_EQ(2, Page->LBCharts->ItemIndex());
  ASSERT_NE(nullptr, Page->ChartEditor);
  EXPECT_EQ(T->Charts()->Items(2)->Chart(), Page->ChartEditor->Chart());
  // Cancelled: nothing added.
  AnswerInput(nullptr);
  Page->BAdd->Click();
  EXPECT_EQ(3, T->Charts()->Count());
}

TEST_F(SubChartPagesTest, RefusedNameAddsNothing)
{
  TSubChartTool* T = AddSubCharts({"Depth", "Speed"});
  auto* Page = Open<TSubChartEditor>(T);
  for (const char* Bad : {"Depth", "2nd chart"}) {
    SCOPED_TRACE(Bad);
    AnswerInput(Bad);
    EXPECT_THROW(Page->BAdd->Click(), EComponentError);
    EXPECT_EQ(2, T->Charts()->Count());
    EXPECT_EQ(Entries(*Page), ChartNames(*T));
  }
  // A later selection still edits the chart its entry names.
  Select(*Page, 1);
  EXPECT_EQ(QStringLiteral("Speed"), Page->CurrentChartName());
  EXPECT_EQ(T->Charts()->Items(1)->Chart(), Page->ChartEditor->Chart());
}

// A copy whose name is taken already (the same chart cloned twice) is
// refused by the platform and taken away again, so that every entry goes
// on naming the small chart at its place.
TEST_F(SubChartPagesTest, RefusedCloneNameAddsNothing)
{
  TSubChartTool* T = AddSubCharts({"Depth", "Speed"});
  auto* Page = Open<TSubChartEditor>(T);
  Page->BClone->Click();
  EXPECT_EQ((QStringList{"Depth", "Speed", "Depth_Copy"}), ChartNames(*T));
  Select(*Page, 0);
  EXPECT_THROW(Page->BClone->Click(), EComponentError);
  EXPECT_EQ((QStringList{"Depth", "Speed", "Depth_Copy"}), ChartNames(*T));
  EXPECT_EQ(Entries(*Page), ChartNames(*T));
  Select(*Page, 2);
  EXPECT_EQ(T->Charts()->Items(2)->Chart(), Page->ChartEditor->Chart());
}

TEST_F(SubChartPagesTest, DeleteSelectsTheSamePlaceOrTheLast)
{
  TSubChartTool* T = AddSubCharts({"A", "B", "C"});
  auto* Page = Open<TSubChartEditor>(T);
  QStringList Questions;
  bool Answer = false;
  YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
    Questions << M;
    return Answer;
  };
  Select(*Page, 2);
  Page->BDelete->Click();
  EXPECT_EQ(QStringList{"Delete C ?"}, Questions);
  EXPECT_EQ(3, T->Charts()->Count());
  Answer = true;
  Page->BDelete->Click();
  EXPECT_EQ((QStringList{"A", "B"}), Entries(*Page));
  EXPECT_EQ((QStringList{"A", "B"}), ChartNames(*T));
  EXPECT_EQ(1, Page->LBCharts->ItemIndex());
  Select(*Page, 0);
  Page->BDelete->Click();
  EXPECT_EQ(QStringList{"B"}, Entries(*Page));
  EXPECT_EQ(0, Page->LBCharts->ItemIndex());
  Page->BDelete->Click();
  EXPECT_EQ(QStringList(), Entries(*Page));
  EXPECT_EQ(0, T->Charts()->Count());
  EXPECT_EQ(nullptr, Page->ChartEditor);
  EXPECT_FALSE(Page->TabChart->TabVisible());
}

TEST_F(SubChartPagesTest, CloneNamesAndPlacesTheCopy)
{
  TSubChartTool* T = AddSubCharts({"Chart1"});
  TSubChart* First = T->Charts()->Items(0);
  First->SetLeft(30);
  First->SetTop(40);
  auto* Page = Open<TSubChartEditor>(T);
  Page->BClone->Click();
  ASSERT_EQ(2, T->Charts()->Count());
  TSubChart* Copy = T->Charts()->Items(1);
  EXPECT_EQ(QStringLiteral("Chart1_Copy"), Copy->Chart()->Name());
  EXPECT_EQ(50, Copy->Left());
  EXPECT_EQ(60, Copy->Top());
  EXPECT_EQ((QStringList{"Chart1", "Chart1_Copy"}), Entries(*Page));
  EXPECT_EQ(1, Page->LBCharts->ItemIndex());
  EXPECT_EQ(Copy->Chart(), Page->ChartEditor->Chart());
  // An unnamed small chart is called by its place.
  TChart* Unnamed = T->Charts()->AddChart(String());
  Unnamed->SetName(String());
  delete Page;
  Page = Open<TSubChartEditor>(T);
  EXPECT_EQ(QStringLiteral("Chart3"), Entries(*Page).value(2));
  Select(*Page, 2);
  Page->BClone->Click();
  EXPECT_EQ(QStringLiteral("Chart3_Copy"), T->Charts()->Items(3)->Chart()->Name());
}

TEST_F(SubChartPagesTest, RenameAndReorder)
{
  TSubChartTool* T = AddSubCharts({"A", "B", "C"});
  auto* Page = Open<TSubChartEditor>(T);
  // Up is disabled on the first entry and does nothing there.
  EXPECT_FALSE(Page->BUp->Enabled());
  EXPECT_TRUE(Page->BDown->Enabled());
  Page->BUp->Click();
  EXPECT_EQ((QStringList{"A", "B", "C"}), ChartNames(*T));
  Page->BDown->Click();
  EXPECT_EQ((QStringList{"B", "A", "C"}), ChartNames(*T));
  EXPECT_EQ((QStringList{"B", "A", "C"}), Entries(*Page));
  EXPECT_EQ(1, Page->LBCharts->ItemIndex());
  EXPECT_TRUE(Page->BUp->Enabled());
  Select(*Page, 2);
  EXPECT_FALSE(Page->BDown->Enabled());
  AnswerInput("Tide");
  Page->BRename->Click();
  EXPECT_EQ(QStringLiteral("Rename Chart|New name:|C"), Asked.value(0));
  EXPECT_EQ((QStringList{"B", "A", "Tide"}), Entries(*Page));
  EXPECT_EQ(QStringLiteral("Tide"), T->Charts()->Items(2)->Chart()->Name());
}

TEST_F(SubChartPagesTest, PositionAndFlagsActOnTheSelectedChart)
{
  TSubChartTool* T = AddSubCharts({"A", "B"});
  TChart* B = T->Charts()->Items(1)->Chart();
  B->SetColor(clNone);
  auto* Page = Open<TSubChartEditor>(T);
  Select(*Page, 1);
  EXPECT_TRUE(Page->CBTransp->Checked());
  const TEditorRow<TSubChartEditor, TSubChart> Rows[] = {
      {"left", [](auto& P) { TypeIntoEdit(P.Edit1, QStringLiteral("-15")); },
       [](auto& S) { return S.Chart()->Left() == -15; }},
      {"top", [](auto& P) { TypeIntoEdit(P.Edit2, QStringLiteral("25")); },
       [](auto& S) { return S.Chart()->Top() == 25; }},
      {"width", [](auto& P) { TypeIntoEdit(P.Edit3, QStringLiteral("180")); },
       [](auto& S) { return S.Chart()->Width() == 180; }},
      {"height", [](auto& P) { TypeIntoEdit(P.Edit4, QStringLiteral("90")); },
       [](auto& S) { return S.Chart()->Height() == 90; }},
      {"opaque", [](auto& P) { ToggleCheck(P.CBTransp); }, [](auto& S) { return S.Chart()->Color() == clBtnFace; }},
      {"transparent", [](auto& P) { ToggleCheck(P.CBTransp); }, [](auto& S) { return S.Chart()->Color() == clNone; }},
      {"drag", [](auto& P) { ToggleCheck(P.CBAllowDrag); }, [](auto& S) { return S.AllowDrag(); }},
      {"resize", [](auto& P) { ToggleCheck(P.CBAllowResize); }, [](auto& S) { return S.AllowResize(); }},
      {"hidden", [](auto& P) { ToggleCheck(P.CBVisible); }, [](auto& S) { return !S.Chart()->Visible(); }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*T->Charts()->Items(1)));
  }
  // The other small chart kept its own.
  TChart* A = T->Charts()->Items(0)->Chart();
  EXPECT_NE(-15, A->Left());
  EXPECT_TRUE(A->Visible());
}

// Left shows its digits ungrouped; top, width and height group them.
TEST_F(SubChartPagesTest, OnlyLeftShowsNoThousandSeparator)
{
  TSubChartTool* T = AddSubCharts({"A", "B"});
  TChart* B = T->Charts()->Items(1)->Chart();
  B->SetBounds(-1500, 1500, 2000, 1000);
  auto* Page = Open<TSubChartEditor>(T);
  Select(*Page, 1);
  EXPECT_EQ(Page->Edit1->Text(), QStringLiteral("-1500"));
  EXPECT_EQ(Page->Edit2->Text(), QStringLiteral("1,500"));
  EXPECT_EQ(Page->Edit3->Text(), QStringLiteral("2,000"));
  EXPECT_EQ(Page->Edit4->Text(), QStringLiteral("1,000"));
  TypeIntoEdit(Page->Edit2, QStringLiteral("2,500"));
  EXPECT_EQ(B->Top(), 2500);
  Page->UDLeft->ClickButton(btNext);
  EXPECT_EQ(Page->Edit1->Text(), QStringLiteral("-1499"));
  EXPECT_EQ(B->Left(), -1499);
  Page->UDWidth->ClickButton(btNext);
  EXPECT_EQ(Page->Edit3->Text(), QStringLiteral("2,001"));
  EXPECT_EQ(B->Width(), 2001);
}

TEST_F(SubChartPagesTest, EachSelectionHasItsOwnChartEditor)
{
  TSubChartTool* T = AddSubCharts({"A", "B"});
  auto* Page = Open<TSubChartEditor>(T);
  Page->PageControl1->ClickTab(1);
  for (int32_t I : {1, 0, 1}) {
    Select(*Page, I);
    ASSERT_NE(nullptr, Page->ChartEditor);
    EXPECT_EQ(T->Charts()->Items(I)->Chart(), Page->ChartEditor->Chart());
    EXPECT_EQ(1, Page->TabChart->ControlCount());
    EXPECT_TRUE(Page->ChartEditor->Visible());
    EXPECT_FALSE(Page->ChartEditor->Editor()->TreeMode());
  }
}

// The list emptied hides both tabs, and with them the sheet that was open.
// When small charts are listed again (one added, or the page shown for a
// tool that has some), a sheet shows at once: the position edits of the
// selected chart, not tabs over an empty area.
TEST_F(SubChartPagesTest, ChartsListedAgainAfterAnEmptyListShowASheet)
{
  struct TPath {
    const char* Name;
    std::function<void(TSubChartEditor&)> Empty;
    std::function<void(TSubChartEditor&)> Refill;
  };
  const TPath Paths[] = {
      {"the only chart deleted, then one added",
       [](TSubChartEditor& P) {
         YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
         P.BDelete->Click();
       },
       [this](TSubChartEditor& P) {
         AnswerInput("Fresh");
         P.BAdd->Click();
       }},
      {"shown for a tool without charts, then for one with charts",
       [this](TSubChartEditor& P) { ShowPageAgainFor(&P, AddSubCharts({})); },
       [this](TSubChartEditor& P) {
         ShowPageAgainFor(&P, AddSubCharts({"B1", "B2"}));
       }},
      {"shown with no tool, then for one with charts", [](TSubChartEditor& P) { ShowPageAgainFor(&P, nullptr); },
       [this](TSubChartEditor& P) { ShowPageAgainFor(&P, AddSubCharts({"C1"})); }},
  };
  for (const TPath& Path : Paths) {
    SCOPED_TRACE(Path.Name);
    auto* Page = Open<TSubChartEditor>(AddSubCharts({""}));
    Page->PageControl1->ClickTab(Page->TabChart->TabIndex());
    Path.Empty(*Page);
    ASSERT_EQ(0, Page->LBCharts->Items()->Count());
    EXPECT_FALSE(Page->TabPosition->TabVisible());
    Path.Refill(*Page);
    ASSERT_GT(Page->LBCharts->Items()->Count(), 0);
    EXPECT_NE(nullptr, Page->PageControl1->ActivePage());
    EXPECT_TRUE(Page->Edit1->Showing() || (Page->ChartEditor && Page->ChartEditor->Showing()));
    delete Page;
  }
}

// Two entries that are not neighbours exchange their places; the ones
// between stay where they were.
TEST_F(SubChartPagesTest, SwapChartExchangesTwoPlaces)
{
  TSubChartTool* T = AddSubCharts({"A", "B", "C", "D"});
  auto* Page = Open<TSubChartEditor>(T);
  Page->SwapChart(0, 2);
  EXPECT_EQ((QStringList{"C", "B", "A", "D"}), ChartNames(*T));
  EXPECT_EQ((QStringList{"C", "B", "A", "D"}), Entries(*Page));
  Page->SwapChart(3, 1);
  EXPECT_EQ((QStringList{"C", "D", "A", "B"}), ChartNames(*T));
  EXPECT_EQ((QStringList{"C", "D", "A", "B"}), Entries(*Page));
}

TEST_F(SubChartPagesTest, PositionsAndTheDivisionRatioTakeTheirRanges)
{
  auto* Page = Open<TSubChartEditor>(AddSubCharts({"A"}));
  auto* Pager = new TScrollPagerTool(Chart.get());
  Pager->SetParentChart(Chart.get());
  auto* PagerPage = Open<TScrollPagerEditor>(Pager);
  ExpectControlRanges({
      {"left", Page->UDLeft, -32767, 32767, 1},
      {"top", Page->UDTop, -32767, 32767, 1},
      {"width", Page->UDWidth, 0, 32767, 1},
      {"height", Page->UDHeight, 0, 32767, 1},
  });
  EXPECT_EQ(1, PagerPage->udDivision->Min());
  auto* Unshown = new TScrollPagerEditor(Host->Form());
  EXPECT_EQ(1, Unshown->udDivision->Position());
  EXPECT_EQ(QStringLiteral("1"), Unshown->Edit1->Text());
  delete Unshown;
}

// Typed past either end of a position's range, the bound of the range is
// written; a text that is no number, or none, writes nothing.
TEST_F(SubChartPagesTest, TypedPositionsStayInTheirRanges)
{
  TSubChartTool* T = AddSubCharts({"A"});
  TChart* A = T->Charts()->Items(0)->Chart();
  A->SetBounds(10, 20, 100, 80);
  auto* Page = Open<TSubChartEditor>(T);
  struct TCase {
    const char* Name;
    TEdit* TSubChartEditor::*Edit;
    const char* Text;
    int32_t (TControl::*Get)() const;
    int32_t Want;
  };
  const TCase Cases[] = {
      {"left below", &TSubChartEditor::Edit1, "-40000", &TControl::Left, -32767},
      {"left above", &TSubChartEditor::Edit1, "40000", &TControl::Left, 32767},
      {"left not a number", &TSubChartEditor::Edit1, "x", &TControl::Left, 32767},
      {"top below", &TSubChartEditor::Edit2, "-40000", &TControl::Top, -32767},
      {"width below", &TSubChartEditor::Edit3, "-5", &TControl::Width, 0},
      {"width above", &TSubChartEditor::Edit3, "99999", &TControl::Width, 32767},
      {"width emptied", &TSubChartEditor::Edit3, "", &TControl::Width, 32767},
      {"height below", &TSubChartEditor::Edit4, "-1", &TControl::Height, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TypeIntoEdit(Page->*C.Edit, QString::fromLatin1(C.Text));
    EXPECT_EQ(C.Want, (A->*C.Get)());
  }
}

// The tool freed while its page is open: the page forgets it and its
// small charts, and no control reaches them afterwards.
TEST_F(SubChartPagesTest, AFreedToolIsForgotten)
{
  TSubChartTool* T = AddSubCharts({"A", "B"});
  auto* Page = Open<TSubChartEditor>(T);
  Page->PageControl1->ClickTab(1);
  delete T;
  EXPECT_EQ(nullptr, Page->Tool);
  EXPECT_EQ(nullptr, Page->ChartEditor);
  EXPECT_EQ(QStringList(), Entries(*Page));
  EXPECT_FALSE(Page->PageControl1->Enabled());
  AnswerInput("Tide");
  Page->BAdd->Click();
  EXPECT_TRUE(Asked.isEmpty());
  Page->BDelete->Click();
  Page->BClone->Click();
  Page->BRename->Click();
  Select(*Page, 0);
  EXPECT_EQ(nullptr, Page->ChartEditor);
}

// Program code frees a small chart while the page shows the list: the
// list names the small charts there are, the one shown stays selected
// while it is there (the same place when it went), and the position edits
// and the chart editor act on the small chart selected, on no other.
TEST_F(SubChartPagesTest, SmallChartsFreedByTheProgramLeaveTheList)
{
  struct TRow {
    const char* Name;
    int32_t Shown;
    int32_t Freed;
    QStringList Left;
    const char* Selected;
  };
  const TRow Rows[] = {
      {"the one shown", 0, 0, {"B", "C"}, "B"},
      {"one above it", 1, 0, {"B", "C"}, "B"},
      {"one below it", 0, 2, {"A", "B"}, "A"},
      {"the last, shown", 2, 2, {"A", "B"}, "B"},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TSubChartTool* T = AddSubCharts({"A", "B", "C"});
    auto* Page = Open<TSubChartEditor>(T);
    Select(*Page, R.Shown);
    delete T->Charts()->Items(R.Freed);
    QTest::qWait(5);
    EXPECT_EQ(R.Left, Entries(*Page));
    ASSERT_EQ(R.Left, ChartNames(*T));
    ASSERT_GE(Page->LBCharts->ItemIndex(), 0);
    EXPECT_EQ(QString::fromLatin1(R.Selected), Page->LBCharts->Items()->Strings(Page->LBCharts->ItemIndex()));
    TSubChart* Selected = T->Charts()->Items(static_cast<int32_t>(R.Left.indexOf(QString::fromLatin1(R.Selected))));
    ASSERT_NE(nullptr, Page->ChartEditor);
    EXPECT_EQ(Selected->Chart(), Page->ChartEditor->Chart());
    EXPECT_EQ(QString::number(Selected->Chart()->Left()), Page->Edit1->Text());
    TypeIntoEdit(Page->Edit1, QStringLiteral("77"));
    for (int32_t I = 0; I < T->Charts()->Count(); ++I) {
      TSubChart* S = T->Charts()->Items(I);
      EXPECT_EQ(S == Selected, S->Chart()->Left() == 77) << S->Chart()->Name().toStdString();
    }
    delete Page;
    delete T;
  }
}

// While "+", "-" or "..." asks the user, program code frees the small
// chart asked about, another one, or the whole tool. The answer acts on
// the small chart the user chose while it is there, on no other, and the
// list shows the tool's small charts afterwards (freed reads show under
// valgrind).
TEST_F(SubChartPagesTest, SmallChartsFreedWhileTheUserIsAskedAreLeftAlone)
{
  enum TGoes { TheChosen, AnotherOne, TheTool };
  enum TButtonOf { Add, Delete, Rename };
  struct TCase {
    const char* Name;
    TButtonOf Button;
    TGoes Goes;
    QStringList Charts; // the tool's small charts afterwards (unused when it goes)
  };
  const TCase Cases[] = {
      {"delete, the chosen one freed", Delete, TheChosen, {"A", "C"}},
      {"delete, another one freed", Delete, AnotherOne, {"C"}},
      {"delete, the tool freed", Delete, TheTool, {}},
      {"rename, the chosen one freed", Rename, TheChosen, {"A", "C"}},
      {"rename, another one freed", Rename, AnotherOne, {"Tide", "C"}},
      {"rename, the tool freed", Rename, TheTool, {}},
      {"add, another one freed", Add, AnotherOne, {"B", "C", "Tide"}},
      {"add, the tool freed", Add, TheTool, {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TearDown();
    SetUp();
    TSubChartTool* T = AddSubCharts({"A", "B", "C"});
    auto* Page = Open<TSubChartEditor>(T);
    Select(*Page, 1);
    const auto FreeWhileAsking = [&] {
      switch (Case.Goes) {
      case TheChosen:
        delete T->Charts()->Items(1);
        break;
      case AnotherOne:
        delete T->Charts()->Items(0);
        break;
      case TheTool:
        delete T;
        T = nullptr;
        break;
      }
    };
    InputQueryExecute = [&](const String&, const String&, String& Value) {
      FreeWhileAsking();
      Value = QStringLiteral("Tide");
      return true;
    };
    YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
      FreeWhileAsking();
      return true;
    };
    switch (Case.Button) {
    case Add:
      Page->BAdd->Click();
      break;
    case Delete:
      Page->BDelete->Click();
      break;
    case Rename:
      Page->BRename->Click();
      break;
    }
    if (!T) {
      EXPECT_EQ(QStringList(), Entries(*Page));
      EXPECT_EQ(nullptr, Page->ChartEditor);
      continue;
    }
    EXPECT_EQ(Case.Charts, ChartNames(*T));
    EXPECT_EQ(Case.Charts, Entries(*Page)) << "the list shows the tool's small charts";
    ASSERT_NE(nullptr, Page->CurrentChart());
    ASSERT_NE(nullptr, Page->ChartEditor);
    EXPECT_EQ(Page->CurrentChart()->Chart(), Page->ChartEditor->Chart()) << "the editor is on the selected chart";
  }
}

// While "+", "-" or "..." asks the user, the page is shown for another
// sub-chart tool. The answer reaches neither tool's small charts, and the
// page goes on with the other tool's.
TEST_F(SubChartPagesTest, AnAnswerForAToolThePageNoLongerEditsChangesNothing)
{
  struct TCase {
    const char* Name;
    TSpeedButton* TSubChartEditor::*Button;
  };
  const TCase Cases[] = {
      {"add", &TSubChartEditor::BAdd}, {"delete", &TSubChartEditor::BDelete}, {"rename", &TSubChartEditor::BRename}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TearDown();
    SetUp();
    TSubChartTool* Asked = AddSubCharts({"A", "B"});
    TSubChartTool* Other = AddSubCharts({"C", "D"});
    auto* Page = Open<TSubChartEditor>(Asked);
    Select(*Page, 1);
    EXPECT_EQ(1, DialogsShownWhile([&] { (Page->*Case.Button)->Click(); }, [&] { ShowPageAgainFor(Page, Other); }));
    EXPECT_EQ((QStringList{"A", "B"}), ChartNames(*Asked));
    EXPECT_EQ((QStringList{"C", "D"}), ChartNames(*Other));
    EXPECT_EQ(Other, Page->Tool);
    EXPECT_EQ((QStringList{"C", "D"}), Entries(*Page));
    ASSERT_NE(nullptr, Page->ChartEditor);
    EXPECT_EQ(Page->CurrentChart()->Chart(), Page->ChartEditor->Chart());
  }
}

// Back on "Position", "Transparent" shows the small chart's colour as it
// is now, also when it was changed elsewhere.
TEST_F(SubChartPagesTest, PositionTabRereadsTransparency)
{
  TSubChartTool* T = AddSubCharts({"A"});
  TChart* A = T->Charts()->Items(0)->Chart();
  A->SetColor(clBtnFace);
  auto* Page = Open<TSubChartEditor>(T);
  EXPECT_FALSE(Page->CBTransp->Checked());
  Page->PageControl1->ClickTab(1);
  A->SetColor(clNone);
  Page->PageControl1->ClickTab(0);
  EXPECT_TRUE(Page->CBTransp->Checked());
  EXPECT_EQ(clNone, A->Color());
  // Made transparent here, the small chart's panel gradient is hidden too.
  ToggleCheck(Page->CBTransp);
  A->Gradient()->SetVisible(true);
  ToggleCheck(Page->CBTransp);
  EXPECT_EQ(clNone, A->Color());
  EXPECT_FALSE(A->Gradient()->Visible());
}

class TScrollPagerPageCase : public SubChartPagesTest {
protected:
  TScrollPagerTool* AddPager()
  {
    auto* T = new TScrollPagerTool(Chart.get());
    T->SetParentChart(Chart.get());
    T->SetSeries(Chart->Line);
    return T;
  }
};

TEST_F(TScrollPagerPageCase, OpenedWithNoToolItShowsItsDesign)
{
  auto* Page = Open<TScrollPagerEditor>(nullptr);
  EXPECT_EQ((QStringList{"After", "Before", "Custom"}), ItemsOf(Page->CBAlign->Items()));
  EXPECT_EQ(QStringLiteral("1"), Page->Edit1->Text());
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
}

TEST_F(TScrollPagerPageCase, OptionsWriteTheTool)
{
  TScrollPagerTool* T = AddPager();
  T->SetDivisionRatio(2.5);
  auto* Page = Open<TScrollPagerEditor>(T);
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
  EXPECT_EQ(QStringLiteral("2.5"), Page->Edit1->Text());
  EXPECT_EQ(0, Page->CBAlign->ItemIndex());
  ChooseItem(Page->CBAlign, 1);
  EXPECT_EQ(saBefore, T->Align());
  ToggleCheck(Page->CBNoLimitDrag);
  EXPECT_EQ(Page->CBNoLimitDrag->Checked(), T->NoLimitDrag());
  // Typing alone writes nothing; an arrow takes the text.
  TypeIntoEdit(Page->Edit1, QStringLiteral("4.25"));
  EXPECT_EQ(2.5, T->DivisionRatio());
  Page->udDivision->ClickButton(btNext);
  EXPECT_EQ(4.25, T->DivisionRatio());
  TypeIntoEdit(Page->Edit1, QStringLiteral("lots"));
  Page->udDivision->ClickButton(btPrev);
  EXPECT_EQ(3, T->DivisionRatio());
  // "Highlight..." opens on the pointers' highlight colour and writes it.
  T->SetPointerHighlightColor(TColor(0x336699));
  TColorDialogAnswer Picked(TColor(0x00FF00));
  Page->BHighlight->Click();
  EXPECT_EQ(1, Picked.Calls);
  EXPECT_EQ(TColor(0x336699), Picked.Started);
  EXPECT_EQ(TColor(0x00FF00), T->PointerHighlightColor());
}

// After an arrow of the division ratio's up-down, the edit shows the ratio
// the pager took: a text that is no number gave it 3, which the edit shows
// in place of the text.
TEST_F(TScrollPagerPageCase, TheDivisionEditShowsTheRatioAnArrowGave)
{
  struct TTyped {
    const char* Text;
    double Ratio;
    const char* Shown;
  };
  const TTyped Rows[] = {{"4.25", 4.25, "4.25"}, {"lots", 3, "3"}, {"", 3, "3"}, {"2.50", 2.5, "2.5"}};
  TScrollPagerTool* T = AddPager();
  auto* Page = Open<TScrollPagerEditor>(T);
  for (const TTyped& R : Rows) {
    SCOPED_TRACE(R.Text);
    TypeIntoEdit(Page->Edit1, QString::fromLatin1(R.Text));
    Page->udDivision->ClickButton(btNext);
    EXPECT_EQ(R.Ratio, T->DivisionRatio());
    EXPECT_EQ(QString::fromLatin1(R.Shown), Page->Edit1->Text());
  }
}

TEST_F(TScrollPagerPageCase, EmbeddedPagesAreBuiltOnce)
{
  TScrollPagerTool* T = AddPager();
  auto* Page = Open<TScrollPagerEditor>(T);
  for (int Round = 0; Round < 2; ++Round) {
    for (int32_t I : {1, 2, 3, 0})
      Page->PageControl1->ClickTab(I);
    Page->PageControl1->ClickTab(3);
    Page->PagePointers->ClickTab(1);
    Page->PagePointers->ClickTab(0);
  }
  ASSERT_NE(nullptr, Page->SubChart);
  ASSERT_NE(nullptr, Page->ColorBand);
  EXPECT_EQ(1, Page->TabSubChart->ControlCount());
  EXPECT_EQ(1, Page->TabColorBand->ControlCount());
  EXPECT_EQ(1, Page->TabStart->ControlCount());
  EXPECT_EQ(1, Page->TabEnd->ControlCount());
  EXPECT_EQ(T->SubChartTool(), Page->SubChart->Tool);
  EXPECT_EQ(T->ColorBandTool(), Page->ColorBand->ColorBandTool);
  EXPECT_EQ(T->SubChartTool()->Charts()->Count(), Page->SubChart->LBCharts->Items()->Count());
}

// A division ratio typed with the locale's decimal separator is read in
// that format.
TEST_F(TScrollPagerPageCase, DivisionRatioIsReadInTheLocalesFormat)
{
  TScrollPagerTool* T = AddPager();
  auto* Page = Open<TScrollPagerEditor>(T);
  const TFormatSettings Was = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  TypeIntoEdit(Page->Edit1, QStringLiteral("4,5"));
  Page->udDivision->ClickButton(btNext);
  FormatSettings = Was;
  EXPECT_EQ(4.5, T->DivisionRatio());
}

// The pager freed while its page is open: the page and the pages it
// embeds forget it and its parts; every control then writes nothing.
TEST_F(TScrollPagerPageCase, AFreedPagerIsForgotten)
{
  TScrollPagerTool* T = AddPager();
  auto* Page = Open<TScrollPagerEditor>(T);
  for (int32_t I : {1, 2, 3})
    Page->PageControl1->ClickTab(I);
  ASSERT_NE(nullptr, Page->SubChart);
  delete T;
  EXPECT_EQ(nullptr, Page->Tool);
  EXPECT_EQ(nullptr, Page->BHighlight->Instance);
  EXPECT_EQ(nullptr, Page->SubChart);
  EXPECT_EQ(nullptr, Page->ColorBand);
  EXPECT_EQ(0, Page->TabStart->ControlCount());
  Page->PageControl1->ClickTab(0);
  TypeIntoEdit(Page->Edit1, QStringLiteral("5"));
  Page->udDivision->ClickButton(btNext);
  ToggleCheck(Page->CBNoLimitDrag);
  ChooseItem(Page->CBAlign, 2);
  for (int32_t I : {1, 2, 3})
    Page->PageControl1->ClickTab(I);
  EXPECT_EQ(nullptr, Page->SubChart);
  EXPECT_EQ(nullptr, Page->ColorBand);
  EXPECT_EQ(0, Page->TabStart->ControlCount());
}

// Shown again for another pager, the embedded pages edit that pager's
// parts, also when the earlier pager is freed afterwards.
TEST_F(TScrollPagerPageCase, ShownForAnotherPagerEditsItsParts)
{
  TScrollPagerTool* First = AddPager();
  auto* Page = Open<TScrollPagerEditor>(First);
  for (int32_t I : {1, 2, 3})
    Page->PageControl1->ClickTab(I);
  TScrollPagerTool* Second = AddPager();
  Page->SetVisible(false);
  Page->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Second)));
  Page->SetVisible(true);
  delete First;
  EXPECT_EQ(Second, Page->Tool);
  for (int32_t I : {1, 2, 3})
    Page->PageControl1->ClickTab(I);
  ASSERT_NE(nullptr, Page->SubChart);
  ASSERT_NE(nullptr, Page->ColorBand);
  EXPECT_EQ(Second->SubChartTool(), Page->SubChart->Tool);
  EXPECT_EQ(Second->ColorBandTool(), Page->ColorBand->ColorBandTool);
  ASSERT_EQ(1, Page->TabStart->ControlCount());
  auto* Start = dynamic_cast<TSeriesPointerEditor*>(Page->TabStart->Controls(0));
  ASSERT_NE(nullptr, Start);
  EXPECT_EQ(Second->StartLinePointer(), Start->ThePointer);
}

// Shown again for another pager on the sheet the user left open, straight
// away or after a show with no pager (which puts the embedded pages away),
// the page shows that sheet's page for the new pager at once: the sheet is
// not left blank until the user chooses another tab and comes back.
TEST_F(TScrollPagerPageCase, ShownForAnotherPagerOnAnOpenSheetShowsItsPage)
{
  struct TOpenSheet {
    const char* Name;
    std::function<void(TScrollPagerEditor&)> Open;
    std::function<bool(TScrollPagerEditor&, TScrollPagerTool*)> ShowsPageOf;
  };
  const TOpenSheet Sheets[] = {
      {"sub chart", [](TScrollPagerEditor& P) { P.PageControl1->ClickTab(P.TabSubChart->TabIndex()); },
       [](TScrollPagerEditor& P, TScrollPagerTool* T) {
         return P.SubChart && P.SubChart->Showing() && P.SubChart->Tool == T->SubChartTool();
       }},
      {"colour band", [](TScrollPagerEditor& P) { P.PageControl1->ClickTab(P.TabColorBand->TabIndex()); },
       [](TScrollPagerEditor& P, TScrollPagerTool* T) {
         return P.ColorBand && P.ColorBand->Showing() && P.ColorBand->ColorBandTool == T->ColorBandTool();
       }},
      {"end pointer",
       [](TScrollPagerEditor& P) {
         P.PageControl1->ClickTab(P.TabPointers->TabIndex());
         P.PagePointers->ClickTab(P.TabEnd->TabIndex());
       },
       [](TScrollPagerEditor& P, TScrollPagerTool* T) {
         auto* End =
             P.TabEnd->ControlCount() == 1 ? dynamic_cast<TSeriesPointerEditor*>(P.TabEnd->Controls(0)) : nullptr;
         return End && End->Showing() && End->ThePointer == T->EndLinePointer();
       }},
  };
  for (const bool ViaNone : {false, true})
    for (const TOpenSheet& Sheet : Sheets) {
      SCOPED_TRACE(Sheet.Name);
      SCOPED_TRACE(ViaNone ? "after a show with no pager" : "straight away");
      TScrollPagerTool* First = AddPager();
      auto* Page = Open<TScrollPagerEditor>(First);
      Sheet.Open(*Page);
      ASSERT_TRUE(Sheet.ShowsPageOf(*Page, First));
      TScrollPagerTool* Second = AddPager();
      if (ViaNone)
        ShowPageAgainFor(Page, nullptr);
      ShowPageAgainFor(Page, Second);
      EXPECT_TRUE(Sheet.ShowsPageOf(*Page, Second));
      delete Page;
      delete First;
      delete Second;
    }
}

} // namespace
