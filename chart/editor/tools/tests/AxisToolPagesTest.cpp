// The axis arrow, grid band, axis breaks and axis scroll pages: each control's write, the breaks list through adding
// and deleting down to none, start and end kept in order, date breaks taken on accept, and opening writing nothing.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/editor/tools/AxisScrollBarPage.h"
#include "chart/editor/tools/AxisToolPages.h"
#include "chart/editor/tools/StatsFibonacciPages.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

class AxisToolPagesTest : public TEditorPagesTest<> {
protected:
  AxisToolPagesTest() : TEditorPagesTest(360, 320) {}
  TAxisBreaksTool* AddBreaks(std::initializer_list<std::pair<double, double>> Ranges)
  {
    auto* T = new TAxisBreaksTool(Chart.get());
    T->SetAxis(Chart->BottomAxis());
    for (const auto& [Start, End] : Ranges)
      T->Breaks()->Add(Start, End);
    return T;
  }
  static QStringList Entries(const TAxisBreaksEditor& Page)
  {
    QStringList L;
    for (int32_t I = 0; I < Page.LBreaks->Items()->Count(); ++I)
      L << Page.LBreaks->Items()->Strings(I);
    return L;
  }
};

TEST_F(AxisToolPagesTest, ArrowControlsWriteTheirProperties)
{
  const TEditorRow<TAxisArrowToolEditor, TAxisArrowTool> Rows[] = {
      {"length", [](auto& P) { TypeIntoEdit(P.ELength, QStringLiteral("30")); },
       [](auto& T) { return T.Length() == 30; }},
      {"position", [](auto& P) { ChooseItem(P.CBPos, 0); }, [](auto& T) { return T.Position() == aaStart; }},
      {"scroll", [](auto& P) { TypeIntoEdit(P.Edit1, QStringLiteral("25")); },
       [](auto& T) { return T.ScrollPercent() == 25; }},
      {"inverted", [](auto& P) { ToggleCheck(P.CBInv); }, [](auto& T) { return T.ScrollInverted(); }},
      {"size", [](auto& P) { TypeIntoEdit(P.ESize, QStringLiteral("70")); },
       [](auto& T) { return T.SizePercent() == 70; }},
      {"head", [](auto& P) { TypeIntoEdit(P.EWidth, QStringLiteral("12")); },
       [](auto& T) { return T.HeadWidth() == 12; }},
      {"length above range", [](auto& P) { TypeIntoEdit(P.ELength, QStringLiteral("250")); },
       [](auto& T) { return T.Length() == 100; }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    auto* T = new TAxisArrowTool(Chart.get());
    T->SetAxis(Chart->LeftAxis());
    T->SetLength(20);
    auto* Page = Open<TAxisArrowToolEditor>(T);
    EXPECT_EQ(QStringLiteral("20"), Page->ELength->Text());
    EXPECT_EQ(2, Page->CBPos->ItemIndex());
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*T));
    delete Page;
    delete T;
  }
}

TEST_F(AxisToolPagesTest, ArrowSheetsBuildTheirPagesOnce)
{
  auto* T = new TAxisArrowTool(Chart.get());
  T->SetAxis(Chart->LeftAxis());
  auto* Page = Open<TAxisArrowToolEditor>(T);
  EXPECT_FALSE(Page->BPen->Visible());
  EXPECT_EQ(Page->TabOptions, Page->PageControl1->ActivePage());
  for (int Round = 0; Round < 2; ++Round) {
    Page->PageControl1->ClickTab(1);
    Page->PageControl1->ClickTab(2);
    Page->PageControl1->ClickTab(0);
  }
  EXPECT_EQ(1, Page->TabBorder->ControlCount());
  EXPECT_EQ(1, Page->TabPattern->ControlCount());
}

TEST_F(AxisToolPagesTest, GridBandShowsAndSetsEachBandsTransparency)
{
  auto* T = new TGridBandTool(Chart.get());
  T->SetAxis(Chart->LeftAxis());
  T->Band1()->SetTransparency(15);
  T->Band2()->SetTransparency(65);
  auto* Page = Open<TGridBandToolEdit>(T);
  EXPECT_FALSE(Page->BPen->Visible());
  EXPECT_EQ(15, Page->TBTransp1->Position());
  EXPECT_EQ(QStringLiteral("15"), Page->LTransp1->Caption());
  EXPECT_EQ(QStringLiteral("65"), Page->LTransp2->Caption());
  // The first band's pattern page is built at show, the second's on its sheet.
  EXPECT_EQ(2, Page->TabBand1->ControlCount());
  EXPECT_EQ(1, Page->TabBand2->ControlCount());
  Page->TBTransp1->SetPosition(40);
  EXPECT_EQ(QStringLiteral("40"), Page->LTransp1->Caption());
  EXPECT_EQ(40, T->Band1()->Transparency());
  EXPECT_EQ(65, T->Band2()->Transparency());
  Page->PageControl1->ClickTab(1);
  Page->PageControl1->ClickTab(0);
  Page->PageControl1->ClickTab(1);
  EXPECT_EQ(2, Page->TabBand2->ControlCount());
  Page->TBTransp2->SetPosition(5);
  EXPECT_EQ(5, T->Band2()->Transparency());
}

// The ranges and steps of the axis tool pages' and the Fibonacci page's
// up-downs and track bars, and the angle's wrapping without separators.
TEST_F(AxisToolPagesTest, RangesAndSteps)
{
  auto* Arrow = Open<TAxisArrowToolEditor>(nullptr);
  auto* Band = Open<TGridBandToolEdit>(nullptr);
  auto* Breaks = Open<TAxisBreaksEditor>(nullptr);
  auto* Bar = Open<TAxisScrollBarEditor>(nullptr);
  auto* Fibonacci = Open<TFibonacciEditor>(nullptr);
  ExpectControlRanges({
      {"arrow length", Arrow->UDLength, 0, 100, 1},
      {"arrow scroll", Arrow->UDScroll, 1, 100, 1},
      {"arrow size", Arrow->UDSize, 0, 100, 1},
      {"arrow head width", Arrow->UDWidth, 0, 100, 1},
      {"band 1 transparency", Band->TBTransp1, 0, 100, 5},
      {"band 2 transparency", Band->TBTransp2, 0, 100, 5},
      {"breaks gap", Breaks->TrackBar1, 0, 100, 10},
      {"scroll bar margin", Bar->UDMargin, 0, 300, 1},
      {"labels angle", Fibonacci->UDAngle, 0, 360, 5},
  });
  EXPECT_EQ(10, Arrow->UDScroll->Position());
  EXPECT_TRUE(Fibonacci->UDAngle->Wrap());
  EXPECT_FALSE(Fibonacci->UDAngle->Thousands());
}

TEST_F(AxisToolPagesTest, GridBandWithoutToolKeepsItsDesign)
{
  auto* Page = Open<TGridBandToolEdit>(nullptr);
  EXPECT_EQ(0, Page->TBTransp1->Position());
  EXPECT_EQ(1, Page->TabBand1->ControlCount());
}

// Let go of its tool (shown again with none, or the tool freed under it),
// the grid band page leaves its track bars as designed for no tool: at 0,
// the numbers beside them saying 0, not the bands let go of.
TEST_F(AxisToolPagesTest, GridBandLettingGoOfItsToolShowsItsDesign)
{
  const struct {
    const char* Name;
    std::function<void(TGridBandToolEdit*, TGridBandTool*)> LetGo;
  } Ways[] = {
      {"shown again with none", [](TGridBandToolEdit* Page, TGridBandTool*) { ShowPageAgainFor(Page, nullptr); }},
      {"the tool freed", [](TGridBandToolEdit*, TGridBandTool* Tool) { delete Tool; }},
  };
  for (const auto& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    auto* T = new TGridBandTool(Chart.get());
    T->SetAxis(Chart->LeftAxis());
    T->Band1()->SetTransparency(40);
    T->Band2()->SetTransparency(70);
    auto* Page = Open<TGridBandToolEdit>(T);
    ASSERT_EQ(QStringLiteral("70"), Page->LTransp2->Caption());
    Way.LetGo(Page, T);
    EXPECT_EQ(nullptr, Page->GridBand);
    for (const auto& [Bar, Number] : {std::pair{Page->TBTransp1, Page->LTransp1}, {Page->TBTransp2, Page->LTransp2}}) {
      EXPECT_EQ(0, Bar->Position());
      EXPECT_EQ(QStringLiteral("0"), Number->Caption());
    }
    delete Page;
  }
}

TEST_F(AxisToolPagesTest, BreaksListShowsEachBreak)
{
  TAxisBreaksTool* T = AddBreaks({{1, 2}, {3, 4.5}, {6, 7}});
  T->Breaks()->Items(1)->SetEnabled(false);
  T->SetGapSize(30);
  auto* Page = Open<TAxisBreaksEditor>(T);
  EXPECT_EQ((QStringList{"0", "1", "2"}), Entries(*Page));
  EXPECT_TRUE(Page->LBreaks->Checked(0));
  EXPECT_FALSE(Page->LBreaks->Checked(1));
  EXPECT_TRUE(Page->LBreaks->Checked(2));
  EXPECT_EQ(0, Page->LBreaks->ItemIndex());
  EXPECT_EQ(QStringLiteral("1"), Page->EStart->Text());
  EXPECT_EQ(QStringLiteral("2"), Page->EEnd->Text());
  EXPECT_EQ(30, Page->TrackBar1->Position());
  EXPECT_TRUE(Page->BPen->Visible());
  EXPECT_EQ(T->Pen(), Page->BPen->GetPen());
  EXPECT_EQ(QStringLiteral("AxisBreaksEditor"), Page->Caption());

  Page->LBreaks->SetItemIndex(1);
  Page->LBreaksClick();
  EXPECT_EQ(QStringLiteral("4.5"), Page->EEnd->Text());
  Page->LBreaks->ClickCheck(1);
  EXPECT_TRUE(T->Breaks()->Items(1)->Enabled());
  Page->TrackBar1->SetPosition(50);
  EXPECT_EQ(50, T->GapSize());
}

TEST_F(AxisToolPagesTest, BreaksAddAndDeleteDownToNone)
{
  TAxisBreaksTool* T = AddBreaks({{1, 2}, {3, 4}, {6, 7}});
  auto* Page = Open<TAxisBreaksEditor>(T);
  const auto Usable = [Page](bool Expected) {
    for (TControl* C :
         std::initializer_list<TControl*>{Page->EStart, Page->EEnd, Page->LStart, Page->LEnd, Page->SBDelete}) {
      EXPECT_EQ(Expected, C->Enabled()) << C->Name().toStdString();
    }
  };
  // The second of three: the one before it is selected.
  Page->LBreaks->SetItemIndex(1);
  Page->LBreaksClick();
  Page->SBDeleteClick();
  EXPECT_EQ((QStringList{"0", "1"}), Entries(*Page));
  EXPECT_EQ(0, Page->LBreaks->ItemIndex());
  EXPECT_EQ(QStringLiteral("1"), Page->EStart->Text());
  EXPECT_EQ(6, T->Breaks()->Items(1)->StartValue());
  // The first: the new first is selected.
  Page->SBDeleteClick();
  EXPECT_EQ((QStringList{"0"}), Entries(*Page));
  EXPECT_EQ(0, Page->LBreaks->ItemIndex());
  EXPECT_EQ(QStringLiteral("6"), Page->EStart->Text());
  Usable(true);
  // The only one: nothing left to select, nothing to edit.
  Page->SBDeleteClick();
  EXPECT_EQ(0, T->Breaks()->Count());
  EXPECT_EQ(QStringList(), Entries(*Page));
  EXPECT_EQ(-1, Page->LBreaks->ItemIndex());
  EXPECT_EQ(QString(), Page->EStart->Text());
  Usable(false);
  // Typing into the emptied edits changes nothing and raises nothing.
  Page->EStart->SetText(QStringLiteral("5"));
  EXPECT_EQ(0, T->Breaks()->Count());

  Page->SpeedButton1Click();
  Page->SpeedButton1Click();
  EXPECT_EQ((QStringList{"0", "1"}), Entries(*Page));
  EXPECT_EQ(1, Page->LBreaks->ItemIndex());
  EXPECT_EQ(QStringLiteral("0"), Page->EStart->Text());
  EXPECT_EQ(QStringLiteral("0"), Page->EEnd->Text());
  Usable(true);
}

TEST_F(AxisToolPagesTest, BreakStartAndEndStayInOrder)
{
  struct Row {
    const char* Name;
    TEdit* TAxisBreaksEditor::*Edit;
    const char* Text;
    double Start, End;
  };
  const Row Rows[] = {
      {"start inside", &TAxisBreaksEditor::EStart, "3", 3, 5},
      {"start above the end", &TAxisBreaksEditor::EStart, "8", 8, 8},
      {"end inside", &TAxisBreaksEditor::EEnd, "4", 2, 4},
      {"end below the start", &TAxisBreaksEditor::EEnd, "1", 1, 1},
      {"start not a number", &TAxisBreaksEditor::EStart, "x", 2, 5},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TAxisBreaksTool* T = AddBreaks({{2, 5}});
    auto* Page = Open<TAxisBreaksEditor>(T);
    TypeIntoEdit(Page->*R.Edit, QString::fromLatin1(R.Text));
    EXPECT_EQ(R.Start, T->Breaks()->Items(0)->StartValue());
    EXPECT_EQ(R.End, T->Breaks()->Items(0)->EndValue());
    delete Page;
    delete T;
  }
}

// Program code takes breaks away while the page shows the second of three
// (3 to 4): what the user then types reaches the shown break or nothing,
// never a break that only took its row; once the program is done the list
// numbers the breaks that stay.
TEST_F(AxisToolPagesTest, BreaksTakenAwayByTheProgramWhileOneIsShown)
{
  using TRanges = std::vector<std::pair<double, double>>;
  struct Row {
    const char* Name;
    std::function<void(TAxisBreaks*)> TakeAway;
    TRanges AfterTyping;  // the breaks once the end edit got "9"
    QStringList Entries;  // the list once the program is done
    const char* EndShown; // the end edit then
  };
  const Row Rows[] = {
      {"an earlier break deleted", [](TAxisBreaks* B) { delete B->Items(0); }, {{3, 9}, {5, 6}}, {"0", "1"}, "9"},
      {"a later break deleted", [](TAxisBreaks* B) { B->Delete(2); }, {{1, 2}, {3, 9}}, {"0", "1"}, "9"},
      {"the shown break deleted", [](TAxisBreaks* B) { delete B->Items(1); }, {{1, 2}, {5, 6}}, {"0", "1"}, "2"},
      {"every break cleared", [](TAxisBreaks* B) { B->Clear(); }, {}, {}, ""},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TAxisBreaksTool* T = AddBreaks({{1, 2}, {3, 4}, {5, 6}});
    auto* Page = Open<TAxisBreaksEditor>(T);
    Page->LBreaks->SetItemIndex(1);
    Page->LBreaksClick();
    ASSERT_EQ(QStringLiteral("3"), Page->EStart->Text());
    R.TakeAway(T->Breaks());
    Page->EEnd->SetText(QStringLiteral("9"));
    TRanges Now;
    for (int32_t I = 0; I < T->Breaks()->Count(); ++I)
      Now.emplace_back(T->Breaks()->Items(I)->StartValue(), T->Breaks()->Items(I)->EndValue());
    EXPECT_EQ(R.AfterTyping, Now);
    QApplication::processEvents();
    EXPECT_EQ(R.Entries, Entries(*Page));
    EXPECT_EQ(QString::fromLatin1(R.EndShown), Page->EEnd->Text());
    EXPECT_EQ(!R.Entries.isEmpty(), Page->EEnd->Enabled());
    delete Page;
    delete T;
  }
}

// Shown again with no tool, or its tool freed, the page lists no break and
// offers no start, end or "-", as it opens with no tool: rows of the breaks
// it edited before, with their values in edits that write nowhere, would
// offer what cannot be done.
TEST_F(AxisToolPagesTest, BreaksPageLettingGoOfItsToolListsNoBreak)
{
  struct Row {
    const char* Name;
    std::function<void(TAxisBreaksEditor*, TAxisBreaksTool*)> LetGo;
    bool FreesTheTool;
  };
  const Row Rows[] = {
      {"shown again with no tool", [](TAxisBreaksEditor* P, TAxisBreaksTool*) { ShowPageAgainFor(P, nullptr); }, false},
      {"its tool freed", [](TAxisBreaksEditor*, TAxisBreaksTool* T) { delete T; }, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TAxisBreaksTool* T = AddBreaks({{1, 2}, {3, 4}});
    auto* Page = Open<TAxisBreaksEditor>(T);
    ASSERT_EQ((QStringList{"0", "1"}), Entries(*Page));
    R.LetGo(Page, T);
    QApplication::processEvents();
    EXPECT_EQ(QStringList(), Entries(*Page));
    EXPECT_EQ(-1, Page->LBreaks->ItemIndex());
    EXPECT_EQ(QString(), Page->EStart->Text());
    EXPECT_EQ(QString(), Page->EEnd->Text());
    for (TControl* C :
         std::initializer_list<TControl*>{Page->EStart, Page->EEnd, Page->LStart, Page->LEnd, Page->SBDelete})
      EXPECT_FALSE(C->Enabled()) << C->Name().toStdString();
    delete Page;
    if (!R.FreesTheTool)
      delete T;
  }
}

TEST_F(AxisToolPagesTest, DateBreaksAreTakenOnAccept)
{
  Chart->Line->XValues()->SetDateTime(true);
  const TDateTime Jan1 = EncodeDate(2026, 1, 1);
  const TDateTime Jan9 = EncodeDate(2026, 1, 9);
  TAxisBreaksTool* T = AddBreaks({{Jan1, Jan9}});
  auto* Page = Open<TAxisBreaksEditor>(T);
  EXPECT_EQ(DateToStr(Jan1), Page->EStart->Text());
  // Each keystroke leaves a half-typed date, which writes nothing.
  const String Jan5 = DateToStr(EncodeDate(2026, 1, 5));
  TypeIntoEdit(Page->EStart, Jan5);
  EXPECT_EQ(Jan1, T->Breaks()->Items(0)->StartValue());
  QTest::keyClick(Page->EStart->Handle(), Qt::Key_Return);
  EXPECT_EQ(EncodeDate(2026, 1, 5), T->Breaks()->Items(0)->StartValue());
  // A start after the end moves the end with it.
  TypeIntoEdit(Page->EStart, DateToStr(EncodeDate(2026, 2, 1)));
  QTest::keyClick(Page->EStart->Handle(), Qt::Key_Return);
  EXPECT_EQ(EncodeDate(2026, 2, 1), T->Breaks()->Items(0)->EndValue());
  EXPECT_EQ(Page->EStart->Text(), Page->EEnd->Text());
  // A text that is no date is refused at accept; the break keeps its value.
  Page->EEnd->SetText(QStringLiteral("soon"));
  EXPECT_THROW(Page->EEnd->OnExit(Page->EEnd), EConvertError);
  EXPECT_EQ(EncodeDate(2026, 2, 1), T->Breaks()->Items(0)->EndValue());
}

// The date edits show a break's date only: the user passing through an
// edit without typing (leaving it, or pressing Return in it) leaves the
// break's time of day as it was.
TEST_F(AxisToolPagesTest, DateBreaksKeepTheirTimeWhenNothingIsTyped)
{
  Chart->Line->XValues()->SetDateTime(true);
  const TDateTime Start = EncodeDate(2026, 1, 1) + 0.25; // 06:00
  const TDateTime End = EncodeDate(2026, 1, 9) + 0.75;   // 18:00
  const struct {
    const char* Name;
    TEdit* TAxisBreaksEditor::*Edit;
    bool ByReturn;
  } Rows[] = {
      {"start edit left", &TAxisBreaksEditor::EStart, false},
      {"end edit left", &TAxisBreaksEditor::EEnd, false},
      {"Return in the start edit", &TAxisBreaksEditor::EStart, true},
      {"Return in the end edit", &TAxisBreaksEditor::EEnd, true},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TAxisBreaksTool* T = AddBreaks({{Start, End}});
    auto* Page = Open<TAxisBreaksEditor>(T);
    TEdit* Edit = Page->*R.Edit;
    if (R.ByReturn)
      QTest::keyClick(Edit->Handle(), Qt::Key_Return);
    else
      Edit->OnExit(Edit);
    EXPECT_EQ(Start, T->Breaks()->Items(0)->StartValue());
    EXPECT_EQ(End, T->Breaks()->Items(0)->EndValue());
    delete Page;
    delete T;
  }
}

TEST_F(AxisToolPagesTest, AxisScrollWritesInvertedAndLimit)
{
  auto* T = new TAxisScrollTool(Chart.get());
  T->SetAxis(Chart->LeftAxis());
  T->SetLimit(slMaximum);
  auto* Page = Open<TAxisScrollEditor>(T);
  EXPECT_FALSE(Page->BPen->Visible());
  EXPECT_EQ(2, Page->CBLimit->ItemIndex());
  ToggleCheck(Page->CBInverted);
  EXPECT_TRUE(T->ScrollInverted());
  ChooseItem(Page->CBLimit, 3);
  EXPECT_EQ(slBoth, T->Limit());
}

TEST_F(AxisToolPagesTest, AToolFreedWhileItsPageLivesIsForgotten)
{
  auto* A = new TAxisArrowTool(Chart.get());
  A->SetAxis(Chart->LeftAxis());
  auto* ArrowPage = Open<TAxisArrowToolEditor>(A);
  ArrowPage->PageControl1->ClickTab(1);
  ArrowPage->PageControl1->ClickTab(2);
  auto* G = new TGridBandTool(Chart.get());
  G->SetAxis(Chart->LeftAxis());
  auto* BandPage = Open<TGridBandToolEdit>(G);
  BandPage->PageControl1->ClickTab(1);
  // Each band sheet: its top panel and its pattern page.
  ASSERT_EQ(2, BandPage->TabBand1->ControlCount());
  ASSERT_EQ(2, BandPage->TabBand2->ControlCount());
  delete A;
  delete G;
  EXPECT_EQ(nullptr, ArrowPage->AxisArrowTool);
  EXPECT_EQ(nullptr, BandPage->GridBand);
  for (int32_t Tab : {1, 2, 0})
    ArrowPage->PageControl1->ClickTab(Tab);
  BandPage->PageControl1->ClickTab(0);
  EXPECT_EQ(0, ArrowPage->TabBorder->ControlCount());
  EXPECT_EQ(0, ArrowPage->TabPattern->ControlCount());
  EXPECT_EQ(1, BandPage->TabBand1->ControlCount());
  EXPECT_EQ(1, BandPage->TabBand2->ControlCount());
  const QByteArray Before = Chart->Stream();
  ArrowPage->ELength->SetText(QStringLiteral("40"));
  ArrowPage->Edit1->SetText(QStringLiteral("40"));
  ArrowPage->ESize->SetText(QStringLiteral("40"));
  ArrowPage->EWidth->SetText(QStringLiteral("40"));
  ChooseItem(ArrowPage->CBPos, 2);
  ToggleCheck(ArrowPage->CBInv);
  BandPage->TBTransp1->SetPosition(40);
  BandPage->TBTransp2->SetPosition(60);
  EXPECT_EQ(QStringLiteral("40"), BandPage->LTransp1->Caption());
  EXPECT_EQ(Before, Chart->Stream());
}

} // namespace
