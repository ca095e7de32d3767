// The series and axis tool pages: what they show for a tool and what a
// choice writes back; opening a page leaves the tool's stream as it was.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/tools/ToolEditorBases.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tools/AxisScrollBarPage.h"
#include "chart/editor/tools/AxisToolPages.h"
#include "chart/editor/tools/ColorLineBandEditors.h"
#include "chart/editor/tools/PlainToolPages.h"
#include "chart/editor/tools/AnnotationToolEdit.h"
#include "chart/editor/tools/BandRegionPages.h"
#include "chart/editor/tools/StatsFibonacciPages.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "platform/PageControl.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/WaitWatch.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

class ToolEditorBases : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(320, 200);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  template <class TPage>
  TPage* Open(TObject* Edited)
  {
    auto* Page = new TPage(Host->Form());
    Page->SetAlign(alClient);
    AddFormTo(Page, Host->AddClientPage(), Edited);
    return Page;
  }
  QStringList Items(TComboFlat* Box) const
  {
    QStringList L;
    for (int32_t I = 0; I < Box->Items()->Count(); ++I)
      L << Box->Items()->Strings(I);
    return L;
  }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
};

TEST_F(ToolEditorBases, SeriesPageListsNoneAndTheChartsSeries)
{
  auto Tool = std::make_unique<TZuzCustomToolSeries>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetSeries(Chart->Bar);
  const QByteArray Before = Chart->Stream();
  auto* Page = Open<TSeriesToolEditor>(Tool.get());
  EXPECT_EQ(Before, Chart->Stream());
  ASSERT_EQ(3, Page->CBSeries->Items()->Count());
  EXPECT_EQ(QStringLiteral("(none)"), Page->CBSeries->Items()->Strings(0));
  EXPECT_TRUE(Page->CBSeries->Enabled());
  EXPECT_EQ(Chart->Bar, Page->CBSeries->SelectedObject());
  ChooseItem(Page->CBSeries, 0);
  EXPECT_EQ(nullptr, Tool->Series());
  ChooseItem(Page->CBSeries, 1);
  EXPECT_EQ(Chart->Line, Tool->Series());
}

TEST_F(ToolEditorBases, SeriesPageOnAChartWithoutSeries)
{
  Chart->FreeAllSeries();
  auto Tool = std::make_unique<TZuzCustomToolSeries>(nullptr);
  Tool->SetParentChart(Chart.get());
  auto* Page = Open<TSeriesToolEditor>(Tool.get());
  EXPECT_EQ(QStringList{QStringLiteral("(none)")}, Items(Page->CBSeries));
  EXPECT_EQ(0, Page->CBSeries->ItemIndex());
  EXPECT_FALSE(Page->CBSeries->Enabled());
}

// The series selector is disabled until a chart with series fills it:
// shown with no tool, or for a tool in no chart, it offers nothing to
// choose.
TEST_F(ToolEditorBases, SeriesPageWithoutToolOrChart)
{
  auto Unplaced = std::make_unique<TZuzCustomToolSeries>(nullptr);
  const struct {
    const char* Name;
    TObject* Edited;
    QStringList Shown;
  } Cases[] = {
      {"no tool", nullptr, {}},
      {"a tool in no chart", Unplaced.get(), {QStringLiteral("(none)")}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Page = Open<TSeriesToolEditor>(C.Edited);
    EXPECT_EQ(C.Shown, Items(Page->CBSeries));
    EXPECT_FALSE(Page->CBSeries->Enabled());
    delete Page;
  }
}

TEST_F(ToolEditorBases, SeriesPageFillsOneKindOfSeries)
{
  auto Tool = std::make_unique<TZuzCustomToolSeries>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetSeries(Chart->Line);
  auto* Page = Open<TSeriesToolEditor>(Tool.get());
  Page->FillSeries(Page->CBSeries, ClassInfoFor<TBarSeries>(), true);
  ASSERT_EQ(1, Page->CBSeries->Items()->Count());
  EXPECT_EQ(Chart->Bar, Page->CBSeries->Items()->Objects(0));
  EXPECT_EQ(-1, Page->CBSeries->ItemIndex());
}

TEST_F(ToolEditorBases, SeriesOfOneKindAreListedByTitleElseByName)
{
  // The entry is the title as it stands, or the name when the title is
  // blank (an unnamed series then shows an empty entry).
  struct Case {
    const char* Title;
    const char* Name;
    const char* Shown;
  };
  const Case Cases[] = {
      {"Depth", "Soundings", "Depth"},
      {"Depth\rof water", "Soundings", "Depth\rof water"},
      {"  ", "Soundings", "Soundings"},
      {"", "", ""},
  };
  auto Tool = std::make_unique<TZuzCustomToolSeries>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetSeries(Chart->Bar);
  auto* Page = Open<TSeriesToolEditor>(Tool.get());
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Title);
    Chart->Bar->SetTitle(QString::fromLatin1(C.Title));
    Chart->Bar->SetName(QString::fromLatin1(C.Name));
    Page->FillSeries(Page->CBSeries, ClassInfoFor<TBarSeries>(), true);
    EXPECT_EQ(QStringList{QString::fromLatin1(C.Shown)}, Items(Page->CBSeries));
    EXPECT_EQ(0, Page->CBSeries->ItemIndex());
  }
}

TEST_F(ToolEditorBases, AxisPageShowsAndChoosesTheToolsAxis)
{
  TChartAxis* Custom = Chart->CustomAxes()->Add();
  struct Case {
    const char* Name;
    std::function<TChartAxis*()> Axis;
    const char* Shown;
  };
  const Case Cases[] = {
      {"none", [] { return nullptr; }, "(all)"},
      {"left", [&] { return Chart->LeftAxis(); }, "Left Axis"},
      {"bottom", [&] { return Chart->BottomAxis(); }, "Bottom Axis"},
      {"top", [&] { return Chart->TopAxis(); }, "Top Axis"},
      {"custom", [&] { return Custom; }, "Custom 0"},
      // Not listed by default: the page lists them for such a tool rather
      // than showing the axis two places further on.
      {"depth", [&] { return Chart->DepthAxis(); }, "Depth Right"},
      {"depth top", [&] { return Chart->DepthTopAxis(); }, "Depth Top"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Tool = std::make_unique<TZuzCustomToolAxis>(nullptr);
    Tool->SetParentChart(Chart.get());
    Tool->SetAxis(C.Axis());
    const QByteArray Before = Chart->Stream();
    auto* Page = Open<TAxisToolEditor>(Tool.get());
    EXPECT_EQ(QString::fromLatin1(C.Shown), Page->CBAxis->CurrentItem());
    EXPECT_EQ(Before, Chart->Stream());
    EXPECT_EQ(C.Axis(), Tool->Axis());
    EXPECT_TRUE(Page->CBAxis->Enabled());
    delete Page;
  }
}

TEST_F(ToolEditorBases, AxisPageEntriesNameTheirAxes)
{
  TChartAxis* Custom = Chart->CustomAxes()->Add();
  auto Tool = std::make_unique<TZuzCustomToolAxis>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetAxis(Chart->RightAxis());
  auto* Page = Open<TAxisToolEditor>(Tool.get());
  EXPECT_EQ((QStringList{"(all)", "Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Custom 0"}),
            Items(Page->CBAxis));
  const std::pair<int32_t, TChartAxis*> Choices[] = {
      {5, Custom}, {4, Chart->BottomAxis()}, {1, Chart->LeftAxis()}, {0, nullptr}};
  for (const auto& [Entry, Axis] : Choices) {
    ChooseItem(Page->CBAxis, Entry);
    EXPECT_EQ(Axis, Tool->Axis()) << Entry;
    // "(all)" too leaves the tool in its chart.
    EXPECT_EQ(Chart.get(), Tool->ParentChart()) << Entry;
  }
}

// "(all)" on a tool that works on one axis: the tool lets go of the axis
// and of what it hooked on it, as its own setter does, yet stays where it
// stood among its chart's tools, as the user left it (a chart with a theme
// copies nothing of its template over it). Freed afterwards, it leaves
// nothing on the axis that the chart would still call when it paints.
TEST_F(ToolEditorBases, AllAxesLetsGoOfTheAxisAndKeepsTheToolInPlace)
{
  struct TCase {
    const char* Name;
    std::function<TZuzCustomToolAxis*(TCustomAxisPanel*)> Make;
    // Whether the tool left anything of its own on the axis.
    std::function<bool(TChartAxis*, TZuzCustomToolAxis*)> LeftOnAxis;
  };
  const TCase Cases[] = {
      {"grid band", [](TCustomAxisPanel* C) { return new TGridBandTool(C); },
       [](TChartAxis* A, TZuzCustomToolAxis*) { return static_cast<bool>(A->OnDrawGrids); }},
      {"axis breaks",
       [](TCustomAxisPanel* C) {
         auto* B = new TAxisBreaksTool(C);
         B->Breaks()->Add(2, 3);
         return B;
       },
       [](TChartAxis* A, TZuzCustomToolAxis*) { return static_cast<bool>(A->OnDrawAxis); }},
      {"colour band", [](TCustomAxisPanel* C) { return new TColorBandTool(C); },
       [](TChartAxis* A, TZuzCustomToolAxis* T) {
         auto* B = static_cast<TColorBandTool*>(T);
         return B->StartLine()->Axis() == A || B->EndLine()->Axis() == A;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Themed = std::make_unique<TEditorChart>();
    auto* First = new TZuzCustomToolAxis(Themed.get());
    First->SetParentChart(Themed.get());
    TZuzCustomToolAxis* T = C.Make(Themed.get());
    T->SetAxis(Themed->LeftAxis());
    T->SetActive(false);
    auto* Last = new TZuzCustomToolAxis(Themed.get());
    Last->SetParentChart(Themed.get());
    // A template of the tool's class, its axis on the theme's chart.
    auto Theme = std::make_unique<TImageTChart>();
    C.Make(Theme.get())->SetAxis(Theme->BottomAxis());
    Themed->SetTheme(std::move(Theme));
    ASSERT_TRUE(C.LeftOnAxis(Themed->LeftAxis(), T));
    auto* Page = Open<TAxisToolEditor>(T);
    ChooseItem(Page->CBAxis, 0);
    EXPECT_EQ(nullptr, T->Axis());
    EXPECT_FALSE(C.LeftOnAxis(Themed->LeftAxis(), T));
    EXPECT_EQ(Themed.get(), T->ParentChart());
    EXPECT_EQ(1, Themed->Tools().IndexOf(T));
    EXPECT_EQ(3, Themed->Tools().Count());
    EXPECT_FALSE(T->Active()) << "the theme's template was copied over the tool";
    // Back on an axis, the tool works there again.
    ChooseItem(Page->CBAxis, 4);
    EXPECT_EQ(Themed->BottomAxis(), T->Axis());
    EXPECT_TRUE(C.LeftOnAxis(Themed->BottomAxis(), T));
    ChooseItem(Page->CBAxis, 0);
    delete Page;
    delete T;
    Themed->Render();
  }
}

TEST_F(ToolEditorBases, AxisPageOffersTheDepthAxesWhenAsked)
{
  TChartAxis* Custom = Chart->CustomAxes()->Add();
  auto Tool = std::make_unique<TZuzCustomToolAxis>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetAxis(Custom);
  auto* Page = new TAxisToolEditor(Host->Form());
  Page->IncludeDepthAxes = true;
  EXPECT_EQ(0, Page->DepthAxesOffset()) << "the depth entries are asked for before the page is shown";
  AddFormTo(Page, Host->AddClientPage(), Tool.get());
  EXPECT_EQ(0, Page->DepthAxesOffset());
  EXPECT_EQ((QStringList{"(all)", "Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Depth Right", "Depth Top",
                         "Custom 0"}),
            Items(Page->CBAxis));
  EXPECT_EQ(QStringLiteral("Custom 0"), Page->CBAxis->CurrentItem());
  const std::pair<int32_t, TChartAxis*> Choices[] = {
      {5, Chart->DepthAxis()}, {6, Chart->DepthTopAxis()}, {7, Custom}, {4, Chart->BottomAxis()}};
  for (const auto& [Entry, Axis] : Choices) {
    ChooseItem(Page->CBAxis, Entry);
    EXPECT_EQ(Axis, Tool->Axis()) << Entry;
  }
}

TEST_F(ToolEditorBases, AxisPageWithoutToolOrChart)
{
  auto* Empty = Open<TAxisToolEditor>(nullptr);
  EXPECT_FALSE(Empty->CBAxis->Enabled());
  EXPECT_FALSE(Empty->BPen->Enabled());
  auto Tool = std::make_unique<TZuzCustomToolAxis>(nullptr);
  auto* Page = Open<TAxisToolEditor>(Tool.get());
  EXPECT_EQ(5, Page->CBAxis->Items()->Count());
  EXPECT_FALSE(Page->CBAxis->Enabled());
  EXPECT_TRUE(Page->BPen->Enabled());
  // The base axis tool publishes no pen: its border button is hidden.
  EXPECT_FALSE(Page->BPen->Visible());
}

// A series deleted elsewhere in the editor while the page lives leaves the
// page's lists: choosing it would hand the tool a freed series. The shown
// entry stays shown, or turns to "(none)" when it was the one deleted.
TEST_F(ToolEditorBases, ASeriesFreedWhileThePageLivesLeavesItsLists)
{
  auto Tool = std::make_unique<TZuzCustomToolSeries>(nullptr);
  Tool->SetParentChart(Chart.get());
  Tool->SetSeries(Chart->Bar);
  auto* Page = Open<TSeriesToolEditor>(Tool.get());
  auto* OneKind = new TComboFlat(Page);
  Page->FillSeries(OneKind, ClassInfoFor<TBarSeries>(), true);
  TLineSeries* Line = Chart->Line;
  const String LineEntry = Page->CBSeries->Items()->Strings(Page->CBSeries->Items()->IndexOfObject(Line));
  delete Line;
  EXPECT_FALSE(Items(Page->CBSeries).contains(LineEntry));
  EXPECT_EQ(2, Page->CBSeries->Items()->Count());
  EXPECT_EQ(Chart->Bar, Page->CBSeries->SelectedObject());
  TBarSeries* Bar = Chart->Bar;
  delete Bar;
  EXPECT_EQ(QStringList{QStringLiteral("(none)")}, Items(Page->CBSeries));
  EXPECT_EQ(0, Page->CBSeries->ItemIndex());
  EXPECT_EQ(0, OneKind->Items()->Count());
  EXPECT_EQ(-1, OneKind->ItemIndex());
  ChooseItem(Page->CBSeries, 0);
  EXPECT_EQ(nullptr, Tool->Series());
}

// A tool freed while its page lives (the page is not told by its host) is
// forgotten: the page's controls then write nothing and are disabled, as
// on a page shown without a tool.
TEST_F(ToolEditorBases, AToolFreedWhileThePageLivesIsForgotten)
{
  auto* SeriesTool = new TZuzCustomToolSeries(nullptr);
  SeriesTool->SetParentChart(Chart.get());
  auto* SeriesPage = Open<TSeriesToolEditor>(SeriesTool);
  delete SeriesTool;
  EXPECT_EQ(nullptr, SeriesPage->Tool);
  EXPECT_EQ(0, SeriesPage->Tag());
  EXPECT_FALSE(SeriesPage->CBSeries->Enabled());
  ChooseItem(SeriesPage->CBSeries, 1);
  EXPECT_EQ(nullptr, SeriesPage->TheSeries());

  auto* AxisTool = new TAxisArrowTool(nullptr);
  AxisTool->SetParentChart(Chart.get());
  AxisTool->SetAxis(Chart->LeftAxis());
  auto* AxisPage = Open<TAxisToolEditor>(AxisTool);
  ASSERT_TRUE(AxisPage->BPen->Visible());
  delete AxisTool;
  EXPECT_EQ(nullptr, AxisPage->AxisTool);
  EXPECT_EQ(0, AxisPage->Tag());
  EXPECT_EQ(nullptr, AxisPage->BPen->GetPen());
  EXPECT_FALSE(AxisPage->BPen->Enabled());
  EXPECT_FALSE(AxisPage->CBAxis->Enabled());
  ChooseItem(AxisPage->CBAxis, 4);
  EXPECT_EQ(nullptr, AxisPage->GetAxis());
}

} // namespace

namespace {

// The axis tool pages built on the base page, shown again for another tool
// of their kind: the part page of each sheet, opened again, edits that
// tool's part as the page opened for it would; a part page kept from the
// tool before would go on writing into it.
TEST_F(ToolEditorBases, AxisPagesShownAgainEditTheOtherToolsParts)
{
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TCustomAxisPanel*, TChartAxis*)> Make;
    std::function<TAxisToolEditor*(TComponent*)> MakePage;
    // The page's sheets and the part of Tool each one's page edits.
    std::function<std::vector<std::pair<TTabSheet*, const void*>>(TAxisToolEditor*, TZuzCustomTool*)> Sheets;
    std::function<TPageControl*(TAxisToolEditor*)> Pages;
  };
  const auto OnAxis = [](auto* Tool, TChartAxis* Axis) {
    Tool->SetAxis(Axis);
    return Tool;
  };
  const TCase Cases[] = {
      {"axis arrow", [OnAxis](TCustomAxisPanel* C, TChartAxis* A) { return OnAxis(new TAxisArrowTool(C), A); },
       [](TComponent* O) { return new TAxisArrowToolEditor(O); },
       [](TAxisToolEditor* P, TZuzCustomTool* T) {
         auto* F = static_cast<TAxisArrowToolEditor*>(P);
         auto* A = static_cast<TAxisArrowTool*>(T);
         return std::vector<std::pair<TTabSheet*, const void*>>{{F->TabBorder, A->Pen()}, {F->TabPattern, A->Brush()}};
       },
       [](TAxisToolEditor* P) { return static_cast<TAxisArrowToolEditor*>(P)->PageControl1; }},
      {"grid band", [OnAxis](TCustomAxisPanel* C, TChartAxis* A) { return OnAxis(new TGridBandTool(C), A); },
       [](TComponent* O) { return new TGridBandToolEdit(O); },
       [](TAxisToolEditor* P, TZuzCustomTool* T) {
         auto* F = static_cast<TGridBandToolEdit*>(P);
         auto* G = static_cast<TGridBandTool*>(T);
         return std::vector<std::pair<TTabSheet*, const void*>>{{F->TabBand1, G->Band1()}, {F->TabBand2, G->Band2()}};
       },
       [](TAxisToolEditor* P) { return static_cast<TGridBandToolEdit*>(P)->PageControl1; }},
      {"colour line", [OnAxis](TCustomAxisPanel* C, TChartAxis* A) { return OnAxis(new TColorLineTool(C), A); },
       [](TComponent* O) { return new TColorLineToolEditor(O); },
       [](TAxisToolEditor* P, TZuzCustomTool* T) {
         auto* F = static_cast<TColorLineToolEditor*>(P);
         return std::vector<std::pair<TTabSheet*, const void*>>{{F->TabBorder, T->Pen()}};
       },
       [](TAxisToolEditor* P) { return static_cast<TColorLineToolEditor*>(P)->PageControl1; }},
      {"colour band", [OnAxis](TCustomAxisPanel* C, TChartAxis* A) { return OnAxis(new TColorBandTool(C), A); },
       [](TComponent* O) { return new TColorBandToolEditor(O); },
       [](TAxisToolEditor* P, TZuzCustomTool* T) {
         auto* F = static_cast<TColorBandToolEditor*>(P);
         auto* B = static_cast<TColorBandTool*>(T);
         return std::vector<std::pair<TTabSheet*, const void*>>{{F->TabBorder, B->Pen()}, {F->TabPattern, B->Brush()}};
       },
       [](TAxisToolEditor* P) { return static_cast<TColorBandToolEditor*>(P)->PageControl1; }},
      {"axis scroll bar", [OnAxis](TCustomAxisPanel* C, TChartAxis* A) { return OnAxis(new TAxisScrollBarTool(C), A); },
       [](TComponent* O) { return new TAxisScrollBarEditor(O); },
       [](TAxisToolEditor* P, TZuzCustomTool* T) {
         auto* F = static_cast<TAxisScrollBarEditor*>(P);
         return std::vector<std::pair<TTabSheet*, const void*>>{{F->TabFormat, T}};
       },
       [](TAxisToolEditor* P) { return static_cast<TAxisScrollBarEditor*>(P)->PageControl1; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TZuzCustomTool* First = C.Make(Chart.get(), Chart->LeftAxis());
    TZuzCustomTool* Second = C.Make(Chart.get(), Chart->BottomAxis());
    auto* Page = C.MakePage(Host->Form());
    Page->SetAlign(alClient);
    AddFormTo(Page, Host->AddClientPage(), First);
    TPageControl* Pages = C.Pages(Page);
    for (const auto& [Sheet, Part] : C.Sheets(Page, First)) {
      Pages->ClickTab(Sheet->TabIndex());
      ASSERT_EQ(Part, PartEditedOnSheet(Sheet)) << Sheet->Caption().toStdString();
    }
    ShowPageAgainFor(Page, Second);
    for (const auto& [Sheet, Part] : C.Sheets(Page, Second)) {
      Pages->ClickTab(Sheet->TabIndex() == 0 ? 1 : 0);
      Pages->ClickTab(Sheet->TabIndex());
      EXPECT_EQ(Part, PartEditedOnSheet(Sheet)) << Sheet->Caption().toStdString();
    }
    EXPECT_EQ(QStringLiteral("Bottom Axis"), Page->CBAxis->CurrentItem());
    delete Page;
    delete First;
    delete Second;
  }
}

// Shown again for another tool, or for none, as a host that keeps one page
// for the tools of a kind points it at another: the selectors and the
// border button show and edit that tool as a page opened for it would,
// nothing the tool before set up for itself (a hidden button, an enabled
// list, a linked pen) stays.
TEST_F(ToolEditorBases, ShownAgainForAnotherToolTheSelectorsAreThatTools)
{
  auto InChart = std::make_unique<TZuzCustomToolSeries>(nullptr);
  InChart->SetParentChart(Chart.get());
  InChart->SetSeries(Chart->Bar);
  auto Unplaced = std::make_unique<TZuzCustomToolSeries>(nullptr);
  auto* SeriesPage = Open<TSeriesToolEditor>(InChart.get());
  ASSERT_TRUE(SeriesPage->CBSeries->Enabled());
  const struct {
    const char* Name;
    TObject* Edited;
    QStringList Shown;
  } SeriesCases[] = {
      {"a tool in no chart", Unplaced.get(), {QStringLiteral("(none)")}},
      {"no tool", nullptr, {}},
  };
  for (const auto& C : SeriesCases) {
    SCOPED_TRACE(C.Name);
    ShowPageAgainFor(SeriesPage, InChart.get());
    ASSERT_TRUE(SeriesPage->CBSeries->Enabled());
    ShowPageAgainFor(SeriesPage, C.Edited);
    EXPECT_EQ(C.Shown, Items(SeriesPage->CBSeries));
    EXPECT_FALSE(SeriesPage->CBSeries->Enabled());
    ChooseItem(SeriesPage->CBSeries, 0);
    EXPECT_EQ(Chart->Bar, InChart->Series()) << "the tool shown before was written";
  }

  // The base axis tool publishes no pen, the arrow tool does.
  auto PenLess = std::make_unique<TZuzCustomToolAxis>(nullptr);
  PenLess->SetParentChart(Chart.get());
  PenLess->SetAxis(Chart->LeftAxis());
  auto Arrow = std::make_unique<TAxisArrowTool>(nullptr);
  Arrow->SetParentChart(Chart.get());
  Arrow->SetAxis(Chart->BottomAxis());
  auto* AxisPage = Open<TAxisToolEditor>(PenLess.get());
  ASSERT_FALSE(AxisPage->BPen->Visible());
  ShowPageAgainFor(AxisPage, Arrow.get());
  EXPECT_TRUE(AxisPage->BPen->Visible());
  EXPECT_TRUE(AxisPage->BPen->Enabled());
  EXPECT_EQ(static_cast<TZuzPen*>(Arrow->Pen()), AxisPage->BPen->GetPen());
  EXPECT_EQ(QStringLiteral("Bottom Axis"), AxisPage->CBAxis->CurrentItem());
  ShowPageAgainFor(AxisPage, nullptr);
  EXPECT_FALSE(AxisPage->BPen->Enabled());
  EXPECT_EQ(nullptr, AxisPage->BPen->GetPen());
  EXPECT_FALSE(AxisPage->CBAxis->Enabled());
  ChooseItem(AxisPage->CBAxis, 1);
  EXPECT_EQ(Chart->BottomAxis(), Arrow->Axis()) << "the tool shown before was written";
  // The arrow tool freed once the page has let go of it leaves nothing
  // the page would still paint or write.
  Arrow.reset();
  AxisPage->Repaint();
  ShowPageAgainFor(AxisPage, PenLess.get());
  EXPECT_FALSE(AxisPage->BPen->Visible());
  EXPECT_EQ(QStringLiteral("Left Axis"), AxisPage->CBAxis->CurrentItem());
}

} // namespace

namespace {

// A page that never hears of its tool's freeing: it keeps the tool in its
// Tag, and only its host's watch can let go of it.
class TDeafToolPage : public TForm {
public:
  using TForm::TForm;
  String ClassName() const override { return QStringLiteral("TDeafToolPage"); }
};

// A page of class TPage embedded in Parent on a tool, as the editor
// embeds it.
template <class TPage>
TCustomForm* EmbedPage(TWinControl* Parent, TZuzCustomTool* Tool)
{
  auto* P = new TPage(Parent->Owner());
  AddFormTo(P, Parent, Tool);
  return P;
}

// A tool freed under its page. A page that hears it and lets go of the
// tool itself shows as a page opened with no tool: its own controls as
// designed for none, not the whole page greyed out (its selectors hear the
// freeing before the page's own code does, passed on by the page). A page
// filled before it was embedded (the annotation page made by InsertForm)
// asked for the notice before its host watched it, and lets go the same
// way. Only a page deaf to the freeing is disabled as a whole.
TEST_F(ToolEditorBases, AToolFreedUnderItsPageLeavesItAsOpenedWithout)
{
  const struct {
    const char* Name;
    std::function<TCustomForm*(TWinControl* Parent, TZuzCustomTool* Tool)> Open;
    bool HearsItself;
    // The tool's kind: a series tool for the series page, an axis tool for
    // the axis page, an annotation else.
    std::function<TZuzCustomTool*()> Make = [] { return new TAnnotationTool(nullptr); };
  } Cases[] = {
      {"series tool page", EmbedPage<TSeriesToolEditor>, true, [] { return new TZuzCustomToolSeries(nullptr); }},
      {"axis tool page", EmbedPage<TAxisToolEditor>, true, [] { return new TAxisArrowTool(nullptr); }},
      {"annotation page embedded", EmbedPage<TAnnotationToolEdit>, true},
      {"annotation page by InsertForm",
       [](TWinControl* Parent, TZuzCustomTool* T) {
         return TAnnotationToolEdit::InsertForm(static_cast<TAnnotationTool*>(T), Parent, true);
       },
       true},
      {"a page deaf to it", EmbedPage<TDeafToolPage>, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TZuzCustomTool* Tool = C.Make();
    Tool->SetParentChart(Chart.get());
    TCustomForm* Page = C.Open(Host->AddClientPage(), Tool);
    ASSERT_EQ(reinterpret_cast<intptr_t>(Tool), Page->Tag());
    delete Tool;
    EXPECT_EQ(0, Page->Tag());
    EXPECT_EQ(C.HearsItself, Page->Enabled());
    delete Page;
  }
}

} // namespace

namespace {

// A tool's parts go after what is left of it is no longer of its own class
// and before its own free notice; a page whose nested page watches a part
// may free components then (a pen page freeing its previews), which every
// component of the page's owner hears. The series pages, hearing of one,
// must ask the going tool nothing (under the undefined-behaviour sanitizer
// a call into it reports), and still let go of it when its notice comes.
TEST_F(ToolEditorBases, SeriesPagesHearingOfAComponentFreedWhileTheirToolGoesAskItNothing)
{
  const struct {
    const char* Name;
    std::function<TZuzCustomToolSeries*()> Make;
    std::function<TSeriesToolEditor*(TZuzCustomToolSeries*)> Open;
  } Cases[] = {
      {"series tool page", [] { return new TZuzCustomToolSeries(nullptr); },
       [this](TZuzCustomToolSeries* T) -> TSeriesToolEditor* { return Open<TSeriesToolEditor>(T); }},
      {"series statistics page", [] { return new TSeriesStatsTool(nullptr); },
       [this](TZuzCustomToolSeries* T) -> TSeriesToolEditor* { return Open<TSeriesStatsEditor>(T); }},
      {"series band page", [] { return new TSeriesBandTool(nullptr); },
       [this](TZuzCustomToolSeries* T) -> TSeriesToolEditor* { return Open<TSeriesBandToolEdit>(T); }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TZuzCustomToolSeries* Tool = C.Make();
    Tool->SetParentChart(Chart.get());
    Tool->SetSeries(Chart->Line);
    TSeriesToolEditor* Page = C.Open(Tool);
    ASSERT_EQ(reinterpret_cast<intptr_t>(Tool), Page->Tag());
    auto* Neighbour = new TComponent(Page->Owner());
    std::unique_ptr<TWaitWatch> PenWatch;
    WatchEditedObject(PenWatch, Tool->Pen(), [&Neighbour] {
      delete Neighbour;
      Neighbour = nullptr;
    });
    delete Tool;
    EXPECT_EQ(nullptr, Neighbour);
    EXPECT_EQ(0, Page->Tag());
    EXPECT_EQ(nullptr, Page->Tool);
    EXPECT_FALSE(Page->CBSeries->Enabled());
    delete Page;
  }
}

} // namespace
