// The tag cloud, ternary and calendar series pages on the series page
// over a real chart, driven as a user drives them.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisException.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/series/CalendarSeriesEditor.h"
#include "chart/editor/series/TagCloudEditor.h"
#include "chart/editor/series/TernarySeriesEditor.h"
#include "chart/series/special/CalendarSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Adds nothing to SeriesPageTest; the name groups the tag cloud and calendar tests, and
// TernaryPageTest derives from it to get the same chart and page helpers.
class CloudTernaryCalendarPagesTest : public SeriesPageTest {};

// The user typing Text into an editable combo box (its text replaced).
void TypeIntoCombo(TComboBox* Box, const QString& Text)
{
  // Emptied first because key clicks insert into the text already there: "abc" typed over a left
  // "10" would otherwise be joined to it. The keys then arrive one by one, so "25" passes through
  // "2" on its way, and a caller can rely on the final state alone.
  Box->SetText(QString());
  QTest::keyClicks(Box->Handle(), Text);
}

TEST_F(CloudTernaryCalendarPagesTest, TagCloudPageShowsAndWritesTheSeries)
{
  auto* S = new TTagCloudSeries(Chart.get());
  S->SetName(QStringLiteral("Cloud"));
  Chart->AddSeries(S);
  // Four tags, added in an order that is sorted neither by name nor by value, so that a sort in
  // either direction visibly moves them.
  const char* Tags[] = {"mull", "oban", "coll", "iona"};
  const double Values[] = {4, 9, 1, 6};
  for (int32_t I = 0; I < 4; ++I)
    S->AddTag(QString::fromLatin1(Tags[I]), Values[I]);
  // These values go in before the page opens, so the checks after OpenPage show that the page read
  // them. Clipping belongs to the chart, not to the series, which is why the clip row below looks
  // through ParentChart().
  S->SetFilter(QStringLiteral("o"));
  S->SetSeparation(12);
  Chart->SetClipPoints(false);
  Offer(S);
  auto* E = OpenPage<TTagCloudEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EFilter->Text(), QStringLiteral("o"));
  EXPECT_FALSE(E->CBClip->Checked());
  EXPECT_EQ(E->UDSep->Position(), 12);
  // Loading the page wrote nothing back.
  EXPECT_FALSE(Chart->ClipPoints());
  EXPECT_EQ(S->Filter(), QStringLiteral("o"));

  // Each row pairs an input on the page with a condition on the series. The rows run in order on
  // one page and nothing is reset between them: the toggle in "clip" ends at true because clipping
  // was switched off above, and "separation" goes from 12 to 40.
  const TEditorRow<TTagCloudEditor, TTagCloudSeries> Rows[] = {
      {"filter", [](TTagCloudEditor& P) { TypeText(P.EFilter, QStringLiteral("ob")); },
       [](TTagCloudSeries& T) { return T.Filter() == QStringLiteral("ob"); }},
      {"clip", [](TTagCloudEditor& P) { ToggleCheck(P.CBClip); },
       [](TTagCloudSeries& T) { return T.ParentChart()->ClipPoints(); }},
      {"separation", [](TTagCloudEditor& P) { TypeText(P.ESep, QStringLiteral("40")); },
       [](TTagCloudSeries& T) { return T.TagSeparation() == 40; }},
      {"transparency", [](TTagCloudEditor& P) { P.TBTransp->SetPosition(35); },
       [](TTagCloudSeries& T) { return T.Transparency() == 35; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*S)) << Row.Name;
  }

  // The sort runs with the chosen key and order only when asked.
  ChooseItem(E->ComboFlat1, 1);
  ChooseItem(E->ComboFlat2, 1);
  // Both combos are already changed here, yet the first value is still 4, that of "mull", the tag
  // added first.
  EXPECT_DOUBLE_EQ(S->YValue(0), 4);
  E->Button2->Click();
  // Comparing neighbours proves the falling order 9, 6, 4, 1. The loop would pass on an empty
  // series, so the label check after it also pins "oban", with its 9, to the front.
  for (int32_t I = 1; I < S->Count(); ++I) {
    EXPECT_GE(S->YValue(I - 1), S->YValue(I)) << I;
  }
  EXPECT_EQ(S->XLabel(0), QStringLiteral("oban"));
  // Item 0 in both combos gives a rising order: "coll" with value 1 comes first and "oban" with
  // value 9 last.
  ChooseItem(E->ComboFlat1, 0);
  ChooseItem(E->ComboFlat2, 0);
  E->Button2->Click();
  EXPECT_EQ(S->XLabel(0), QStringLiteral("coll"));
  EXPECT_EQ(S->XLabel(3), QStringLiteral("oban"));

  // The conditions are lambdas so that the editor pointers are read after the tab has been
  // clicked, not while this table is being built. The null test in front keeps a missing editor a
  // plain failure instead of a crash.
  const std::pair<TTabSheet*, std::function<bool()>> Tabs[] = {
      {E->TabFont, [&] { return E->FontEditor && E->FontEditor->TheFont == S->Font(); }},
      {E->TabBorder, [&] { return E->BorderEditor && E->BorderEditor->ThePen == S->Pen(); }},
      {E->TabPattern, [&] { return E->PatternEditor != nullptr; }},
  };
  for (const auto& [Tab, Made] : Tabs) {
    E->PageControl1->ClickTab(Tab->TabIndex());
    EXPECT_TRUE(Made()) << Tab->Caption().toStdString();
  }

  // Shown again, the page keeps its one colour tab.
  E->Hide();
  E->Show();
  EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_NE(E->IGrid3D, nullptr);
}

class TernaryPageTest : public CloudTernaryCalendarPagesTest {
protected:
  // The base SetUp must run first, since the chart used here comes from it. The increment is set
  // before the page opens so that the page loads 20. A failed assertion here keeps the test body
  // from running, so the tests use E without checking it again.
  void SetUp() override
  {
    CloudTernaryCalendarPagesTest::SetUp();
    S = AddKind<TTernarySeries>("Ternary");
    Chart->BottomAxis()->SetIncrement(20);
    E = OpenPage<TTernarySeriesEditor>(S);
    ASSERT_NE(E, nullptr);
  }
  // Both are filled by SetUp and not deleted by this fixture.
  TTernarySeries* S = nullptr;
  TTernarySeriesEditor* E = nullptr;
};

TEST_F(TernaryPageTest, IncrementFollowsTheTextAndKeepsItWhenNotANumber)
{
  EXPECT_EQ(E->CBAxisIncr->Text(), QStringLiteral("20"));
  EXPECT_FALSE(E->CBAuto->Checked());
  EXPECT_TRUE(E->CBAuto->Enabled());
  // What one typed text must leave behind. The cases build on each other: "abc" and "-5" expect
  // the 10 that the first case set, so reordering them changes the expected numbers.
  struct Case {
    const char* Typed;
    double Increment;
    bool Automatic;
    bool Refused; // the axis's own message reaches the user
  };
  // A negative step is a whole number: it goes to the axis, which refuses
  // it and keeps its step.
  THandledExceptions Handled;
  for (const Case& C : {Case{"10", 10, false, false}, Case{"abc", 10, false, false}, Case{"-5", 10, false, true},
                        Case{"0", 0, true, false}, Case{"25", 25, false, false}}) {
    // Typed key by key, "-5" is first a lone "-", which is no number and leaves the step alone;
    // the complete text then brings the one refusal expected below.
    TypeIntoCombo(E->CBAxisIncr, QString::fromLatin1(C.Typed));
    EXPECT_DOUBLE_EQ(Chart->BottomAxis()->Increment(), C.Increment) << C.Typed;
    EXPECT_EQ(E->CBAuto->Checked(), C.Automatic) << C.Typed;
    // At step 0 the box is checked and disabled, so it cannot be unchecked by hand; typing 25 in
    // the last case unchecks and enables it again.
    EXPECT_EQ(E->CBAuto->Enabled(), !C.Automatic) << C.Typed;
    if (C.Refused)
      EXPECT_TRUE(Handled.TookOne(typeid(AxisException), QStringLiteral("Axis increment must be >= 0"))) << C.Typed;
    else
      EXPECT_TRUE(Handled.TookNone()) << C.Typed;
  }
  // Pasted at once: a number with a blank after it is no whole number, so
  // the step stays; a leading blank is allowed.
  for (const auto& [Pasted, Increment] : {std::pair{" 5 ", 25.0}, std::pair{" 5", 5.0}}) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(Pasted));
    // The cast is unchecked and relies on the control's handle being a QComboBox. lineEdit() is
    // null for a combo box that is not editable, hence the assertion.
    QLineEdit* Line = static_cast<QComboBox*>(E->CBAxisIncr->Handle())->lineEdit();
    ASSERT_NE(Line, nullptr);
    // With everything selected, the paste replaces the old text in one change instead of adding to
    // it.
    Line->selectAll();
    QTest::keyClick(Line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(E->CBAxisIncr->Text(), QString::fromLatin1(Pasted));
    EXPECT_DOUBLE_EQ(Chart->BottomAxis()->Increment(), Increment) << '"' << Pasted << '"';
  }
  EXPECT_TRUE(Handled.TookNone());
  // Checking "Automatic" is the same as typing 0.
  ToggleCheck(E->CBAuto);
  EXPECT_EQ(E->CBAxisIncr->Text(), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(Chart->BottomAxis()->Increment(), 0);
  EXPECT_FALSE(E->CBAuto->Enabled());
}

TEST_F(TernaryPageTest, OptionsAndVertexTitlesAreWritten)
{
  // Order matters for the pointer colour: unchecking the box sets black, and the next row checks
  // it again to return to the default colour. Title B is the entry at index 1 of the vertex
  // titles, as title C is at index 2 below.
  const TEditorRow<TTernarySeriesEditor, TTernarySeries> Rows[] = {
      {"style", [](TTernarySeriesEditor& P) { ChooseItem(P.ComboTStyle, 1); },
       [](TTernarySeries& T) { return T.TernaryStyle() == tsBubble; }},
      {"legend style", [](TTernarySeriesEditor& P) { ChooseItem(P.ComboTLStyle, 5); },
       [](TTernarySeries& T) { return T.TernaryLegendStyle() == tlsWeight; }},
      {"pointer colour set", [](TTernarySeriesEditor& P) { P.CBoxPointer->SetChecked(false); },
       [](TTernarySeries& T) { return T.Pointer()->Pen()->Color() == clBlack; }},
      {"pointer colour default", [](TTernarySeriesEditor& P) { P.CBoxPointer->SetChecked(true); },
       [](TTernarySeries& T) { return T.Pointer()->Pen()->Color() == clDefault; }},
      {"colour each", [](TTernarySeriesEditor& P) { P.CBoxColorEach->SetChecked(true); },
       [](TTernarySeries& T) { return T.ColorEachPoint(); }},
      {"transparency", [](TTernarySeriesEditor& P) { P.TBTransp->SetPosition(45); },
       [](TTernarySeries& T) { return T.Transparency() == 45; }},
      {"rotate", [](TTernarySeriesEditor& P) { ToggleCheck(P.CBRotate); },
       [](TTernarySeries& T) { return !T.RotateLabels(); }},
      {"title B", [](TTernarySeriesEditor& P) { TypeText(P.EditVertTitleB, QStringLiteral("Sand")); },
       [](TTernarySeries& T) { return T.VertexTitles()[1]->Strings(0) == QStringLiteral("Sand"); }},
  };
  ASSERT_TRUE(S->RotateLabels()) << "the rotate row expects the default";
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*S)) << Row.Name;
  }
  // Only the title's first line is the edit's.
  S->VertexTitles()[2]->Add(QStringLiteral("second"));
  TypeText(E->EditVertTitleC, QStringLiteral("Clay"));
  // Fatal on a wrong count, because Strings(1) below needs the second line to exist.
  ASSERT_EQ(S->VertexTitles()[2]->Count(), 2);
  EXPECT_EQ(S->VertexTitles()[2]->Strings(0), QStringLiteral("Clay"));
  EXPECT_EQ(S->VertexTitles()[2]->Strings(1), QStringLiteral("second"));

  // The vertex format tab embeds the title's editor without its text tab.
  E->PageControl1->ClickTab(E->TabVertex->TabIndex());
  E->PageVertex->ClickTab(E->TabVertexFormat->TabIndex());
  ASSERT_NE(E->IVertex, nullptr);
  EXPECT_EQ(E->IVertex->Shape, S->VertexTitle());
  EXPECT_FALSE(E->IVertex->TabText->TabVisible());
  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  ASSERT_NE(E->BorderEditor, nullptr);
  EXPECT_EQ(E->BorderEditor->ThePen, S->Pointer()->Pen());

  // Showing the page again must neither add a second tab of that name nor lose the values written
  // above.
  E->Hide();
  E->Show();
  EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(E->EditVertTitleB->Text(), QStringLiteral("Sand"));
  EXPECT_EQ(E->ComboTLStyle->ItemIndex(), 5);
}

TEST_F(CloudTernaryCalendarPagesTest, CalendarPageWritesItsOptionsAndEmbedsOneEditorPerCell)
{
  auto* S = AddKind<TCalendarSeries>("Calendar");
  // Two options are switched off before the page opens, so that its boxes cannot match the series
  // merely by all being checked. "Previous" stays on while "Next" is off, which shows that the two
  // are read separately.
  S->Months()->SetUpperCase(false);
  S->SetNextButtonVisible(false);
  auto* E = OpenPage<TCalendarSeriesEditor>(S);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBMonthUpper->Checked());
  EXPECT_FALSE(E->CBNext->Checked());
  EXPECT_TRUE(E->CBPrevious->Checked());

  struct Row {
    TCheckBox* Box;
    std::function<bool()> Get;
  };
  const Row Rows[] = {
      {E->CBWeekDays, [S] { return S->WeekDays()->Visible(); }},
      {E->CBWeekUpper, [S] { return S->WeekDays()->UpperCase(); }},
      {E->CBTrailing, [S] { return S->Trailing()->Visible(); }},
      {E->CBToday, [S] { return S->Today()->Visible(); }},
      {E->CBMonths, [S] { return S->Months()->Visible(); }},
      {E->CBMonthUpper, [S] { return S->Months()->UpperCase(); }},
      {E->CBPrevious, [S] { return S->PreviousButtonVisible(); }},
      {E->CBNext, [S] { return S->NextButtonVisible(); }},
  };
  // No default is assumed: the state is read from the series, the box must agree with it, and a
  // toggle must flip it. A box wired to another option fails because its own getter does not
  // change.
  for (const Row& R : Rows) {
    const bool Before = R.Get();
    EXPECT_EQ(R.Box->Checked(), Before) << R.Box->Caption().toStdString();
    ToggleCheck(R.Box);
    EXPECT_NE(R.Get(), Before) << R.Box->Caption().toStdString();
  }

  // Pairs each editor with its own cell, so that two editors swapped between cells are noticed,
  // which a null check alone would miss.
  const std::pair<TFormZuzShape*, TZuzCustomShape*> Cells[] = {
      {E->IDays, S->Days()},     {E->IWeekDays, S->WeekDays()}, {E->IToday, S->Today()},
      {E->ISunday, S->Sunday()}, {E->ITrailing, S->Trailing()}, {E->IMonths, S->Months()}};
  for (const auto& [Editor, Cell] : Cells) {
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor->TheShape, Cell);
  }
  // The sheet count of the days tab is the measure for all six cell tabs after the page is shown
  // again: sheets added a second time would exceed it. The check for more than zero keeps six
  // empty tabs from passing as equal.
  const int32_t Sheets = E->PCDays->PageCount();
  EXPECT_GT(Sheets, 0);
  E->Hide();
  E->Show();
  for (TPageControl* Pages : {E->PCDays, E->PCWeekDays, E->PCToday, E->PCSunday, E->PCTrailing, E->PCMonths}) {
    EXPECT_EQ(Pages->PageCount(), Sheets);
  }
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  ASSERT_NE(E->LinesEditor, nullptr);
  EXPECT_EQ(E->LinesEditor->ThePen, S->Pen());
}

} // namespace
namespace {

// A program keeps the calendar page (as a tool page or its own form embeds
// it) and frees the series under it, after the user opened every sheet the
// cells' shape editors lent the cell tabs. The cells went with the series:
// the cell tabs hold no sheet of theirs any more, so that nothing, not even
// program code opening a sheet on the disabled page, reaches a freed cell
// or its picture.
TEST(CalendarPageAlone, AFreedSeriesLeavesNoCellSheetBehind)
{
  // This test uses no fixture, so it makes sure itself that the Qt application exists before any
  // control is created.
  EnsureQtApplication();
  TEditorChart Chart;
  auto* S = new TCalendarSeries(&Chart);
  Chart.AddSeries(S);
  TEditorHost Host(520, 400);
  // Declared after the chart, so the host and its form are destroyed before the chart is.
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TCalendarSeriesEditor(Parent);
  AddFormTo(Page, Parent, S);
  // Runs from the last sheet to the first. With no sheets it starts at -1 and does nothing, so it
  // can also be called on the emptied tabs below.
  const auto OpenEverySheet = [](TPageControl* Pages) {
    for (int32_t K = Pages->PageCount() - 1; K >= 0; --K)
      Pages->ClickTab(K);
  };
  // A function rather than a stored list, so that the page's members are read anew at each use,
  // before and after the series is freed.
  const auto CellTabs = [Page] {
    return std::vector<std::pair<TTabSheet*, TPageControl*>>{
        {Page->TabDays, Page->PCDays},     {Page->TabWeekDays, Page->PCWeekDays}, {Page->TabToday, Page->PCToday},
        {Page->TabSunday, Page->PCSunday}, {Page->TabTrailing, Page->PCTrailing}, {Page->TabMonths, Page->PCMonths}};
  };
  for (const auto& [Tab, Pages] : CellTabs()) {
    Page->PageControl1->ClickTab(Tab->TabIndex());
    ASSERT_GT(Pages->PageCount(), 0);
    OpenEverySheet(Pages);
  }

  // The page stays open while its series goes. Its Tag must then be 0, so that it no longer refers
  // to the freed series.
  delete S;
  EXPECT_EQ(Page->Tag(), 0);
  for (const auto& [Tab, Pages] : CellTabs()) {
    SCOPED_TRACE(Tab->Caption().toStdString());
    EXPECT_EQ(Pages->PageCount(), 0);
    // Clicking through the emptied tabs must work without touching the cells that were freed with
    // the series.
    Page->PageControl1->ClickTab(Tab->TabIndex());
    OpenEverySheet(Pages);
  }
  // Shown again with a series of its kind, the page lends the cell tabs
  // one set of sheets on that series' cells.
  auto* Other = new TCalendarSeries(&Chart);
  Chart.AddSeries(Other);
  ShowPageAgainFor(Page, Other);
  ASSERT_NE(Page->IDays, nullptr);
  EXPECT_EQ(Page->IDays->TheShape, Other->Days());
  EXPECT_GT(Page->PCDays->PageCount(), 0);
  // Deleted while the chart, the second series and the host are all still alive, so the page is
  // taken down with its series in place.
  delete Page;
}

} // namespace
