// Every page the chart editor finds by class name for a series, function,
// tool or animation, shown again with nothing in its Tag after it edited an
// object: a page shown with no object edits none. The user going over it
// then changes nothing the chart holds, neither through the page's own
// controls nor through the buttons and nested pages it had linked to the
// parts of the object it edited before. And a tool page shown again for
// another tool of its kind edits that one, its nested pages included, as
// it edits a tool taken out of its chart.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ZuzCustomTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "rtl/Streams.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <functional>
#include <set>
#include <string>
#include <tuple>

namespace {

// Pages that, shown with no object, go on editing the one they edited
// before: the user's changes reach it.
const char* const KeepTheirObject[] = {
    // The colour grid page takes its series from Tag only when Tag is not
    // nil: "a nil Tag keeps the previous one".
    "TColorGridEditor",
};

bool Listed(const String& PageClass, const char* const* Begin, const char* const* End)
{
  return std::any_of(Begin, End, [&](const char* Name) { return PageClass == QLatin1String(Name); });
}

bool KeepsItsObject(const String& PageClass)
{
  return Listed(PageClass, std::begin(KeepTheirObject), std::end(KeepTheirObject));
}

class PagesShownWithNoObject : public testing::TestWithParam<TFamily> {};

// Each kind's page embedded on a fresh object of the kind and gone over
// (every sheet opened, so that its nested pages are built on the object's
// parts), then shown again with Tag 0 and gone over once more, each control
// given another value. Kinds that share a page class are alike to it: the
// first kind of each class stands for the rest.
TEST_P(PagesShownWithNoObject, WriteIntoNone)
{
  int32_t Pages = 0;
  std::set<const TClassInfo*> Seen;
  for (const TKind& Kind : GetParam().Kinds()) {
    SCOPED_TRACE(Kind.Name.toStdString());
    TEditorChart Chart;
    TObject* Edited = Kind.Make(&Chart);
    ASSERT_NE(nullptr, Edited);
    const TClassInfo* PageClass = ZuzGetClass(EditorClassOf(Edited));
    if (!PageClass || !Seen.insert(PageClass).second)
      continue;
    const String PageName = PageClass->ClassName();
    SCOPED_TRACE(PageName.toStdString());
    ++Pages;
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    std::unique_ptr<TCustomForm> Page(dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent)));
    ASSERT_NE(nullptr, Page);
    AddFormTo(Page.get(), Parent, Edited);
    // The pages' one-shot timers (their first sheet's nested page) tick.
    QTest::qWait(30);
    ChangeEveryControl(Page.get(), 0);

    Page->SetTag(0);
    Page->Hide();
    Page->Show();
    QTest::qWait(30);
    const String Before = HeldText(Chart, Edited);
    ChangeEveryControl(Page.get(), 1);
    const String After = HeldText(Chart, Edited);
    if (KeepsItsObject(PageName))
      EXPECT_NE(Before, After) << "the page goes on editing the object it edited before";
    else
      EXPECT_TRUE(Before == After) << "what the page changed with no object:\n"
                                   << ChangedLines(Before, After).toStdString();
  }
  EXPECT_GT(Pages, 0);
  RecordProperty("PageClasses", Pages);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, PagesShownWithNoObject, testing::ValuesIn(PageFamilies),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The sheets of Page a user sees blank (no control of theirs showing), by
// their tab path, and the nested pages Page holds out of sight and
// switched off: what a page leaves of the pages it built on the parts of a
// tool it no longer edits.
QStringList BlankSheetsAndShelvedPages(TWinControl* Page)
{
  QStringList Found;
  const std::function<void(TWinControl*, const QString&)> Walk = [&](TWinControl* Parent, const QString& Path) {
    for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
      auto* C = dynamic_cast<TWinControl*>(Parent->Controls(I));
      if (!C)
        continue;
      if (dynamic_cast<TCustomForm*>(C) && !C->Visible() && !C->Enabled())
        Found << Path + QStringLiteral(": a page put away, ") + C->ClassName();
      QString Here = Path;
      if (auto* Sheet = dynamic_cast<TTabSheet*>(C)) {
        Here = Path + QLatin1Char('/') + Sheet->Caption();
        bool Shows = false;
        for (int32_t J = 0; J < Sheet->ControlCount() && !Shows; ++J)
          Shows = Sheet->Controls(J)->Showing();
        if (Sheet->Showing() && !Shows)
          Found << Here + QStringLiteral(": blank");
      }
      Walk(C, Here);
    }
  };
  Walk(Page, QString());
  return Found;
}

// A new tool of the kind named Name on Chart; nullptr for no such kind.
TObject* MakeToolOfKind(const char* Name, TEditorChart* Chart)
{
  for (const TKind& Kind : ToolKinds())
    if (Kind.Name == QLatin1String(Name))
      return Kind.Make(Chart);
  return nullptr;
}

// The page of Edited's class embedded in Parent on Edited, as the editor
// embeds it, its one-shot timers ticked; nullptr when Edited names none.
std::unique_ptr<TCustomForm> PageEmbeddedOn(TObject* Edited, TPanel* Parent)
{
  const TClassInfo* PageClass = Edited ? ZuzGetClass(EditorClassOf(Edited)) : nullptr;
  std::unique_ptr<TCustomForm> Page(PageClass ? dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent))
                                              : nullptr);
  if (!Page)
    return nullptr;
  AddFormTo(Page.get(), Parent, Edited);
  QTest::qWait(30);
  return Page;
}

// The page of the tool kind named ToolKind embedded on a tool and gone
// over (every sheet opened, its nested pages built on the tool's parts) is
// shown again by the program for a second tool of the same kind on another
// chart, straight away or (ViaNone) after a show with no tool, which puts
// the nested pages away. The sheet left open shows its nested page at
// once, every other sheet when opened, each for the second tool; the user
// going over the page leaves the first tool as it was.
void ExpectShownAgainToEditTheSecondTool(const char* ToolKind, bool ViaNone)
{
  TEditorChart FirstChart;
  TEditorChart SecondChart;
  TObject* First = MakeToolOfKind(ToolKind, &FirstChart);
  TObject* Second = MakeToolOfKind(ToolKind, &SecondChart);
  ASSERT_NE(nullptr, First);
  TEditorHost Host(520, 440);
  const std::unique_ptr<TCustomForm> Page = PageEmbeddedOn(First, Host.AddClientPage());
  ASSERT_NE(nullptr, Page);
  ClickEveryTab(Page.get(), [](const String&) {});
  const String FirstHeld = HeldText(FirstChart, First);

  if (ViaNone) {
    ShowPageAgainFor(Page.get(), nullptr);
    QTest::qWait(5);
  }
  Page->Hide();
  Page->SetTag(reinterpret_cast<intptr_t>(Second));
  Page->Show();
  QTest::qWait(30);
  QStringList Found = BlankSheetsAndShelvedPages(Page.get());
  ClickEveryTab(Page.get(), [&](const String&) {
    // A nested page may build its own sheet's page on a timer's first tick
    // (an embedded page's first show, which comes later still).
    std::ignore = QTest::qWaitFor([&] { return BlankSheetsAndShelvedPages(Page.get()).isEmpty(); }, 200);
    Found << BlankSheetsAndShelvedPages(Page.get());
  });
  Found.removeDuplicates();
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  ChangeEveryControl(Page.get(), 1);
  EXPECT_TRUE(FirstHeld == HeldText(FirstChart, First))
      << "what the page changed of the first tool:\n"
      << ChangedLines(FirstHeld, HeldText(FirstChart, First)).toStdString();
}

class PagesShownForAnotherTool : public testing::TestWithParam<const char*> {};

TEST_P(PagesShownForAnotherTool, EditThatToolOnEverySheet) { ExpectShownAgainToEditTheSecondTool(GetParam(), false); }

// The tools whose pages build nested pages on the tool's parts (the scroll
// pager's page, which embeds a whole chart editor, has a test of its own).
const char* const ToolsWithNestedPages[] = {
    "TCursorTool",     "TDrawLineTool",     "TNearestTool",     "TMarksTipTool",      "TChartImageTool",
    "TSeriesBandTool", "TSeriesRegionTool", "TExtraLegendTool", "TLegendPaletteTool", "TClusteringTool",
    "TColorLineTool",  "TColorBandTool",    "TAxisArrowTool",   "TGridBandTool",      "TAxisScrollBarTool",
    "TFrameTool",      "TFibonacciTool",    "TAxisBreaksTool"};

INSTANTIATE_TEST_SUITE_P(Tool, PagesShownForAnotherTool, testing::ValuesIn(ToolsWithNestedPages),
                         [](const auto& Info) { return std::string(Info.param + 1); });

class PagesShownWithNoToolThenAnother : public testing::TestWithParam<const char*> {};

TEST_P(PagesShownWithNoToolThenAnother, EditThatToolOnEverySheet)
{
  ExpectShownAgainToEditTheSecondTool(GetParam(), true);
}

// The pages of the tools that point at one series, of the tools on one
// axis, of the tools on plain forms, the clustering page and the sub-chart
// page (the scroll pager's page, which embeds a whole chart editor, has a
// test of its own).
const char* const ToolsShownWithNoneBetween[] = {
    "TCursorTool",        "TDrawLineTool",       "TNearestTool",        "TMarksTipTool",
    "TChartImageTool",    "TClusteringTool",     "TRotateTool",         "TPieTool",
    "TZuzCombo",          "TArrowTool",          "TDataTableTool",      "TLegendScrollBar",
    "TSubChartTool",      "TColorLineTool",      "TColorBandTool",      "TAxisArrowTool",
    "TGridBandTool",      "TAxisScrollBarTool",  "TSeriesBandTool",     "TSeriesRegionTool",
    "TExtraLegendTool",   "TLegendPaletteTool",  "TSurfaceNearestTool", "TSelectorTool",
    "TGridTransposeTool", "TTransposeSeriesTool"};

INSTANTIATE_TEST_SUITE_P(Tool, PagesShownWithNoToolThenAnother, testing::ValuesIn(ToolsShownWithNoneBetween),
                         [](const auto& Info) { return std::string(Info.param + 1); });

class PagesOfAToolInNoChart : public testing::TestWithParam<const char*> {};

// A tool taken out of its chart (the program may hold one so) given to its
// page: the user goes over every sheet and control, and what the page
// changes reaches that tool.
TEST_P(PagesOfAToolInNoChart, EditThatTool)
{
  TEditorChart Chart;
  auto* Tool = dynamic_cast<TZuzCustomTool*>(MakeToolOfKind(GetParam(), &Chart));
  ASSERT_NE(nullptr, Tool);
  Tool->SetParentChart(nullptr);
  ASSERT_EQ(nullptr, Tool->ParentChart());
  TEditorHost Host(520, 440);
  std::unique_ptr<TCustomForm> Page = PageEmbeddedOn(Tool, Host.AddClientPage());
  ASSERT_NE(nullptr, Page);
  const auto ToolText = [Tool] {
    TBytesStream S;
    WriteComponentToStream(S, Tool);
    return StreamText(S.Bytes());
  };
  const String Before = ToolText();
  ClickEveryTab(Page.get(), [](const String&) { QTest::qWait(2); });
  // Each pass changes every control it reaches: each reaches the tool.
  ChangeEveryControl(Page.get(), 0);
  const String Between = ToolText();
  ChangeEveryControl(Page.get(), 1);
  EXPECT_NE(Before, Between);
  EXPECT_NE(Between, ToolText());
  Page.reset();
  delete Tool;
}

const char* const ToolsOnAxisPages[] = {"TColorLineTool",     "TColorBandTool",  "TAxisArrowTool",
                                        "TGridBandTool",      "TAxisBreaksTool", "TAxisScrollTool",
                                        "TAxisScrollBarTool", "TFibonacciTool",  "TFrameTool"};

INSTANTIATE_TEST_SUITE_P(Tool, PagesOfAToolInNoChart, testing::ValuesIn(ToolsOnAxisPages),
                         [](const auto& Info) { return std::string(Info.param + 1); });

// The pages of the tools that fill or describe an area of one series and
// of the tools on plain forms: with no chart, their series lists are empty
// and every other control still reaches the tool. (The surface nearest
// page is not among them: each of its boxes names one colour whatever its
// tick, so a second pass over them writes what the first did.)
const char* const ToolsOnSeriesAndPlainPages[] = {"TSeriesBandTool",    "TSeriesRegionTool", "TExtraLegendTool",
                                                  "TLegendPaletteTool", "TRotateTool",       "TPieTool",
                                                  "TSelectorTool",      "TZuzCombo",         "TArrowTool",
                                                  "TDataTableTool",     "TLegendScrollBar",  "TScrollPagerTool"};

INSTANTIATE_TEST_SUITE_P(SeriesOrPlainTool, PagesOfAToolInNoChart, testing::ValuesIn(ToolsOnSeriesAndPlainPages),
                         [](const auto& Info) { return std::string(Info.param + 1); });

} // namespace
