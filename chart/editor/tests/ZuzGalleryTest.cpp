// The series gallery on a real chart: Cancel leaves the chart exactly as
// it was, OK adds the chosen kind, templates replace the chart's series,
// the search finds kinds by their description, the list style and the
// functions page, and the picture a user sees.
#include "EditorTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/core/SeriesMarks.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Published.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include "chart/editor/GallerySizeOwner.h"
#include "platform/ClassRegistry.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Each test gets a fresh chart holding two series, the line at index 0 and the bar at index 1, and
// the counts and indexes further down rest on that. A test usually declares a TGalleryAnswer with
// a lambda and then makes the blocking call that opens the gallery. The lambda receives the shown
// TZuzGallery, works its controls and returns the modal result, after which the test checks the
// chart and the returned value. The answer therefore has to exist before the call. The tests
// ending in UnderX drive the dialog with real mouse and key input instead.
class ZuzGalleryTest : public ::testing::Test {
protected:
  // The application comes first because Qt widgets cannot be created without one. The last test of
  // the file also calls this directly in its loop to swap in a new chart, so it has to stay
  // repeatable.
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TEditorChart>();
  }
  // Owns the chart. Its Line and Bar members are plain pointers to series, so a test that lets the
  // gallery replace one of them sets that member to null afterwards, as the series it pointed to
  // has been freed.
  std::unique_ptr<TEditorChart> Chart;
};

// Compares the streamed chart before and after the dialog, so a preview setting that leaks into
// the chart and reaches the stream shows up without being checked by name.
TEST_F(ZuzGalleryTest, CancelLeavesTheChartByteIdentical)
{
  const QByteArray Before = Chart->Stream();
  TGalleryAnswer Cancel([](TZuzGallery* G) {
    // Play with everything that previews, then cancel.
    ToggleCheck(G->CB3D);
    ChooseItem(G->CBPalette, 3);
    G->ChartGalleryPanel1->SelectChart(G->ChartGalleryPanel1->Chart(1));
    return mrCancel;
  });
  // The call takes the variant number by reference, so a variable is needed even where the test
  // has no interest in the answer.
  int32_t SubIndex = 0;
  // A null result means that no series was made, which is the answer for Cancel.
  EXPECT_EQ(CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex), nullptr);
  EXPECT_EQ(Chart->Stream(), Before);
}

TEST_F(ZuzGalleryTest, OkAddsTheChosenKind)
{
  // Declared outside the lambda so that the class name read from the miniature while the dialog is
  // up can be compared with the new series once the call has returned.
  String Chosen;
  TGalleryAnswer Ok([&](TZuzGallery* G) {
    EXPECT_GT(G->TabPages->PageCount(), 0);
    EXPECT_EQ(G->TabPages->Pages(0)->Caption(), QStringLiteral("Standard"));
    TGalleryChart* C = G->ChartGalleryPanel1->Chart(2);
    Chosen = C->GetSeries(0)->ClassName();
    G->ChartGalleryPanel1->SelectChart(C);
    return mrOk;
  });
  TChartSeries* S = ZuzAddGallery(nullptr, Chart.get(), nullptr);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->ClassName(), Chosen);
  EXPECT_EQ(S->ParentChart(), Chart.get());
  // The two series the chart starts with and the added one.
  EXPECT_EQ(Chart->SeriesCount(), 3);
}

TEST_F(ZuzGalleryTest, TheChartTakesTheChosenMiniaturesOwn3D)
{
  // A kind whose miniature stays flat although "3D" is checked: the chart
  // is made flat too.
  Chart->SetView3D(true);
  TGalleryAnswer Ok([](TZuzGallery* G) {
    // Pins the premise: with the box unchecked the chart would end flat whatever the miniature
    // says, and the test would show nothing about the miniature.
    EXPECT_TRUE(G->CB3D->Checked());
    TGalleryChart* C = G->ChartGalleryPanel1->Chart(1);
    G->ChartGalleryPanel1->SelectChart(C);
    // Done after the selection and with the box still checked, so the only thing that can make the
    // chart flat at OK is this miniature's own flag.
    C->SetView3D(false);
    return mrOk;
  });
  ASSERT_NE(ZuzAddGallery(nullptr, Chart.get(), nullptr), nullptr);
  EXPECT_FALSE(Chart->View3D());
}

// A palette choice also reapplies the state of the "3D" box to the previews. Both directions are
// tried: a preview turned flat while the box is checked, and one turned 3D while it is not.
TEST_F(ZuzGalleryTest, APaletteChoicePutsEveryPreviewBackToThe3DChoice)
{
  TGalleryAnswer Look([](TZuzGallery* G) {
    // Series page, "3D" checked: a miniature turned flat comes back.
    TGalleryChart* C = G->ChartGalleryPanel1->Chart(0);
    C->SetView3D(false);
    ChooseItem(G->CBPalette, 2);
    EXPECT_TRUE(C->View3D());
    // Functions page: its previews are flat.
    G->TabTypes->SetActivePage(G->TabFunctions);
    // The page was set from code, so its change handler is called by hand. Tests that go through
    // ClickTab on the same control make no such call.
    G->TabTypesChange();
    EXPECT_FALSE(G->CB3D->Checked());
    // Puts the preview at odds with the box, which is unchecked on this page; the palette choice
    // that follows has to bring it back to flat.
    G->ChartFunctions->SetView3D(true);
    ChooseItem(G->CBPalette, 3);
    EXPECT_FALSE(G->ChartFunctions->View3D());
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// The 3D switch and the palette reach every preview of the dialog: the
// series gallery, the variants of the list style, the templates and the
// function preview.
TEST_F(ZuzGalleryTest, ThreeDAndPaletteReachEveryGallery)
{
  TGalleryAnswer Look([](TZuzGallery* G) {
    // The templates page is visited, and further down the list style entered, before the switches
    // are touched. Each gallery then holds charts when the loop checks them; an empty one would
    // pass without testing anything.
    G->TabTypes->ClickTab(G->TabTemplates->TabIndex());
    EXPECT_GE(G->Templates->ChartCount(), 4);
    G->TabTypes->ClickTab(G->TabSeries->TabIndex());
    // A kind is selected before the list style is switched on, so that the variants gallery has a
    // kind whose variants it can show.
    G->ChartGalleryPanel1->SelectChart(G->ChartGalleryPanel1->Chart(0));
    G->AlternateStyle = true;
    G->SwitchAlternate();
    EXPECT_GT(G->ChartSubGallery->ChartCount(), 0);
    const struct {
      const char* Name;
      TChartGalleryPanel* Gallery;
    } Galleries[] = {{"series", G->ChartGalleryPanel1}, {"variants", G->ChartSubGallery}, {"templates", G->Templates}};
    EXPECT_TRUE(G->CB3D->Checked());
    // The box was just seen to be checked, so this toggle turns 3D off for the checks in the loop;
    // the second toggle further down turns it on again.
    ToggleCheck(G->CB3D);
    ChooseItem(G->CBPalette, 4);
    for (const auto& Row : Galleries) {
      SCOPED_TRACE(Row.Name);
      // The panel's own flag and the flags of its miniatures are separate values, so both are
      // read. A panel that remembered the choice without passing it on would fail in the inner
      // loop.
      EXPECT_FALSE(Row.Gallery->View3D());
      for (TGalleryChart* C : Row.Gallery->Charts()) {
        EXPECT_FALSE(C->View3D());
        EXPECT_EQ(C->ColorPaletteIndex(), 4);
      }
    }
    EXPECT_FALSE(G->ChartFunctions->View3D());
    EXPECT_EQ(G->ChartFunctions->ColorPaletteIndex(), 4);
    ToggleCheck(G->CB3D);
    for (const auto& Row : Galleries)
      EXPECT_TRUE(Row.Gallery->View3D()) << Row.Name;
    EXPECT_TRUE(G->ChartFunctions->View3D());
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// Reads layout settings from the shown dialog, then checks that the list style names its kinds in
// sorted order.
TEST_F(ZuzGalleryTest, TheDialogsLayout)
{
  TGalleryAnswer Look([](TZuzGallery* G) {
    EXPECT_EQ(G->ChartGalleryPanel1->VertScrollBar()->Increment(), 30);
    EXPECT_EQ(G->ChartGalleryPanel1->BevelOuter(), bvNone) << "the series gallery has no outer bevel";
    EXPECT_EQ(G->Splitter1->Align(), alLeft);
    // The list style's kinds are listed by name.
    G->AlternateStyle = true;
    // AlternateStyle only states the wanted style; this call is what rearranges the dialog to
    // match it, so the two go together in that order.
    G->SwitchAlternate();
    QStringList Rows;
    for (int32_t I = 0; I < G->ChartListBox1->Count(); ++I)
      Rows << G->ChartListBox1->Items()->Strings(I);
    // QStringList::sort is case-sensitive by default, so the kinds' names have to agree with that
    // order too, whereas the function list further down is compared without regard to case.
    QStringList Sorted = Rows;
    Sorted.sort();
    // A list with no rows or a single one counts as sorted, so the order check only means
    // something once several rows are known to be there.
    EXPECT_GT(Rows.size(), 3);
    EXPECT_EQ(Rows, Sorted);
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// The controls' stated settings, read on the shown dialog, and a requested
// size below 100 pixels raised to 100.
TEST_F(ZuzGalleryTest, TheControlsStatedSettingsAndTheSmallestSize)
{
  TGalleryAnswer Look([](TZuzGallery* G) {
    EXPECT_EQ(G->Caption(), QStringLiteral("VizUdozu Gallery"));
    // The call at the end of this test asks for 50 by 60, and both sides come out as 100.
    EXPECT_EQ(G->Width(), 100);
    EXPECT_EQ(G->Height(), 100);
    EXPECT_TRUE(G->CB3D->Checked());
    EXPECT_EQ(G->ESearch->Text(), QStringLiteral("type to search"));
    // This colour marks the text as the prompt. The typed-search test under X relies on the same
    // value to tell typed text from the prompt.
    EXPECT_EQ(G->ESearch->Font()->Color(), TColor(0xC0C0C0));
    EXPECT_EQ(G->CBPalette->DropDownCount(), 25);
    EXPECT_EQ(G->CBPage->DropDownCount(), 25);
    EXPECT_EQ(G->BOK->ModalResult(), mrOk);
    EXPECT_EQ(G->BCancel->ModalResult(), mrCancel);
    EXPECT_TRUE(G->BCancel->Cancel());
    // Kept as a table so that a failure names the setting that is off instead of showing two bare
    // numbers.
    const struct {
      const char* Name;
      int32_t Value;
      int32_t Stated;
    } Numbers[] = {
        {"samples from", G->TBData->Min(), 1},
        {"samples to", G->TBData->Max(), 200},
        {"samples at", G->TBData->Position(), 50},
        {"samples line step", G->TBData->LineSize(), 5},
        {"samples page step", G->TBData->PageSize(), 20},
        {"template columns", G->Templates->NumCols(), 2},
        {"list width", G->ChartListBox1->Width(), 113},
        {"list row height", G->ChartListBox1->ItemHeight(), 24},
    };
    for (const auto& N : Numbers)
      EXPECT_EQ(N.Value, N.Stated) << N.Name;
    EXPECT_TRUE(G->ChartListBox1->ShowSeriesIcon());
    EXPECT_FALSE(G->ChartListBox1->ShowActiveCheck());
    EXPECT_FALSE(G->ChartListBox1->ShowSeriesColor());
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex, 50, 60);
}

TEST_F(ZuzGalleryTest, SearchResultsTakeTheGallerysColour)
{
  TGalleryAnswer Search([](TZuzGallery* G) {
    // The colour is set on the gallery before the search, and the miniatures are checked after it,
    // so the ones the search shows must have taken the gallery's colour.
    G->ChartGalleryPanel1->SetColor(0xE0F0FF);
    // Calls the box's click handler directly, which puts the prompt away as a real click would.
    // Setting the text afterwards is what starts the search.
    G->ESearch->OnClick(G->ESearch);
    G->ESearch->SetText(QStringLiteral("line"));
    EXPECT_GT(G->ChartGalleryPanel1->ChartCount(), 0);
    for (TGalleryChart* C : G->ChartGalleryPanel1->Charts())
      EXPECT_EQ(C->Color(), 0xE0F0FF);
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// Opens the gallery as a function picker, without a chart, and uses the preview chart itself to
// see whether a typed period arrives. Cancel then has to answer no class.
TEST_F(ZuzGalleryTest, AFunctionPreviewTakesATypedPeriodAndAutomaticAxes)
{
  TGalleryAnswer Functions([](TZuzGallery* G) {
    EXPECT_EQ(G->LBFuncs->Items()->Strings(G->LBFuncs->ItemIndex()), QStringLiteral("Average"));
    G->EPeriod->SetText(QStringLiteral("7"));
    // The preview mixes sample series with a calculated one. The calculated one is found by its
    // FunctionType being set, and the loop stops at the first such series.
    TZuzFunction* F = nullptr;
    for (int32_t I = 0; I < G->ChartFunctions->SeriesCount() && !F; ++I)
      F = G->ChartFunctions->GetSeries(I)->FunctionType();
    EXPECT_NE(F, nullptr);
    // The ASSERT macros of GoogleTest can only be used in functions returning void, and this
    // lambda returns a modal result. The expectation above reports a missing function, and this
    // test keeps the pointer from being used.
    if (F) {
      EXPECT_EQ(F->Period(), 7);
    }
    // A preview whose axes were set by hand is shown with automatic ones.
    G->ChartFunctions->LeftAxis()->SetAutomatic(false);
    G->ChartFunctions->BottomAxis()->SetAutomatic(false);
    // Choosing the function again, here by calling the handler, is what has to put both axes back
    // to automatic.
    G->LBFuncsClick();
    EXPECT_TRUE(G->ChartFunctions->LeftAxis()->Automatic());
    EXPECT_TRUE(G->ChartFunctions->BottomAxis()->Automatic());
    return mrCancel;
  });
  EXPECT_EQ(GetChartGalleryFunction(nullptr), nullptr);
}

// Swaps in a translation hook that records the controls it is given, then looks for the search box
// among them.
TEST_F(ZuzGalleryTest, ShowingTranslatesTheSearchPrompt)
{
  std::vector<TControl*> Translated;
  // The replacement hook captures the local vector by reference, so the old hook has to be back in
  // place before this function ends; a later call would otherwise write to a vector that is gone.
  const auto Old = ZuzTranslateControlHook;
  ZuzTranslateControlHook = [&](TControl* C, std::span<const TControl* const>) { Translated.push_back(C); };
  TEdit* Search = nullptr;
  TGalleryAnswer Look([&](TZuzGallery* G) {
    Search = G->ESearch;
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
  ZuzTranslateControlHook = Old;
  // From here on the pointer is only compared with the recorded ones and not followed, so it does
  // not matter whether the dialog still exists.
  ASSERT_NE(Search, nullptr);
  EXPECT_NE(std::find(Translated.begin(), Translated.end(), Search), Translated.end());
}

TEST_F(ZuzGalleryTest, ANewSeriesBelongsWhereTheChartIsDesigned)
{
  // A chart that names a separate component as the owner for designed objects. The new series is
  // expected to belong to that component while still being shown on this chart.
  class TDesignedChart : public TEditorChart {
  public:
    TComponent* GetDesignOwner() const override { return Designer.get(); }
    // As a member of the derived class it is destroyed before the base part of the chart, so what
    // it owns goes while the chart underneath still exists.
    std::unique_ptr<TComponent> Designer = std::make_unique<TComponent>(nullptr);
  };
  TDesignedChart Designed;
  // A chart that owns series of its own keeps owning new ones: start empty.
  delete Designed.Line;
  delete Designed.Bar;
  TGalleryAnswer Ok([](TZuzGallery* G) {
    G->ChartGalleryPanel1->SelectChart(G->ChartGalleryPanel1->Chart(1));
    return mrOk;
  });
  TChartSeries* S = ZuzAddGallery(nullptr, &Designed, nullptr);
  ASSERT_NE(S, nullptr);
  // Owner and parent chart are two different links: the first says who frees the series, the
  // second where it is drawn. They are checked separately because here they differ.
  EXPECT_EQ(S->Owner(), Designed.Designer.get());
  EXPECT_EQ(S->ParentChart(), &Designed);
}

// An owner that remembers the gallery's size (the chart editor form) opens
// it at that size when both sides are above 0; otherwise the size asked
// for stands.
TEST_F(ZuzGalleryTest, AnOwnerThatRemembersTheSizeOpensTheGalleryAtIt)
{
  // Stands in for the chart editor form: a component that can be passed as the gallery's owner and
  // that also answers the remembered sizes through TGallerySizeOwner.
  class TKeeper : public TComponent, public TGallerySizeOwner {
  public:
    TKeeper(int32_t W, int32_t H) : TComponent(nullptr), FW(W), FH(H) {}
    int32_t RememberedGalleryWidth() const override { return FW; }
    int32_t RememberedGalleryHeight() const override { return FH; }
    int32_t FW, FH;
  };
  struct Case {
    int32_t KeptWidth, KeptHeight, AskedWidth, AskedHeight, Width, Height;
  };
  // The third row shows that both sides count: with 520 by 0 remembered, the height fails the
  // test, so the width of 520 is dropped as well and the 300 by 200 asked for stands. In the last
  // row nothing is remembered and nothing asked for, and 0 by 0 stays.
  const Case Cases[] = {
      {520, 410, 0, 0, 520, 410}, {520, 410, 300, 200, 520, 410}, {520, 0, 300, 200, 300, 200}, {0, 0, 0, 0, 0, 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.KeptWidth << "x" << C.KeptHeight);
    TKeeper Owner(C.KeptWidth, C.KeptHeight);
    // Starts at -1 because the last row expects 0 by 0; zeros here would let that row pass even if
    // the lambda did not run.
    int32_t Width = -1, Height = -1;
    TGalleryAnswer Cancel([&](TZuzGallery* G) {
      // Reads the size the dialog was given and not its actual width, since a size of 0 could not
      // be seen on the shown form.
      Width = G->IGalleryWidth;
      Height = G->IGalleryHeight;
      return mrCancel;
    });
    int32_t SubIndex = 0;
    CreateNewSeriesGallery(&Owner, nullptr, Chart.get(), true, false, SubIndex, C.AskedWidth, C.AskedHeight);
    EXPECT_EQ(Width, C.Width);
    EXPECT_EQ(Height, C.Height);
  }
}

// Chooses the fourth template and checks what lands in the chart: new series, their links to each
// other and to the right axis, and the chart's own title left alone.
TEST_F(ZuzGalleryTest, TheParetoTemplateRebuildsTheChart)
{
  TGalleryAnswer Pareto([](TZuzGallery* G) {
    G->TabTypes->SetActivePage(G->TabTemplates);
    G->TabTypesChange();
    EXPECT_EQ(G->Templates->ChartCount(), 4);
    G->Templates->SelectChart(G->Templates->Chart(3));
    return mrOk;
  });
  Chart->Title()->SetCaption(QStringLiteral("kept"));
  int32_t SubIndex = 0;
  // A template is loaded into the chart directly, so the call answers null even after OK, and a
  // caller cannot take null as a sign that nothing changed.
  EXPECT_EQ(CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex), nullptr);
  // The chart also had two series before, so this count alone proves little. The kinds do: the
  // line stood at index 0 and the bar at index 1, and the template has them the other way round.
  ASSERT_EQ(Chart->SeriesCount(), 2);
  EXPECT_EQ(Chart->GetSeries(0)->ClassName(), QStringLiteral("TBarSeries"));
  TChartSeries* Line = Chart->GetSeries(1);
  EXPECT_EQ(Line->ClassName(), QStringLiteral("TLineSeries"));
  EXPECT_EQ(Line->VertAxis(), aRightAxis);
  ASSERT_NE(Line->FunctionType(), nullptr);
  EXPECT_EQ(Line->FunctionType()->ClassName(), QStringLiteral("TParetoZuzFunction"));
  // The copied function series must read the bars now in this chart. A link still pointing at the
  // template's own bars would depend on a miniature of the dialog.
  EXPECT_EQ(Line->DataSource(), Chart->GetSeries(0));
  EXPECT_EQ(Chart->RightAxis()->AxisValuesFormat(), QStringLiteral("##0.## %"));
  // The chart keeps its own title.
  EXPECT_EQ(Chart->Title()->Caption(), QStringLiteral("kept"));
}

// The four standard templates, in their order: the kinds of their series,
// the sample values each holds, and what binds the series together.
TEST_F(ZuzGalleryTest, TheStandardTemplatesHoldTheirSeries)
{
  // One row per template, in gallery order. Binds holds the checks that concern only that
  // template, such as how its series are stacked or which one feeds the other.
  struct TRow {
    const char* Title;
    std::vector<const char*> Kinds;
    int32_t Values; // of every series, or of the first when the others are calculated
    std::function<void(TGalleryChart*)> Binds;
  };
  const std::vector<TRow> Rows = {
      {"Stacked Bars",
       {"TBarSeries", "TBarSeries", "TBarSeries"},
       4,
       [](TGalleryChart* C) {
         for (int32_t I = 0; I < C->SeriesCount(); ++I)
           EXPECT_EQ(static_cast<TBarSeries*>(C->GetSeries(I))->MultiBar(), mbStacked) << I;
       }},
      {"Line and Point", {"TLineSeries", "TPointSeries"}, 14, [](TGalleryChart*) {}},
      {"Concentric Donuts",
       {"TPieSeries", "TPieSeries", "TPieSeries"},
       4,
       [](TGalleryChart* C) {
         for (int32_t I = 0; I < C->SeriesCount(); ++I) {
           auto* Pie = static_cast<TPieSeries*>(C->GetSeries(I));
           EXPECT_EQ(Pie->MultiPie(), mpConcentric) << I;
           EXPECT_FALSE(Pie->Marks()->Visible()) << I;
         }
       }},
      {"Pareto",
       {"TBarSeries", "TLineSeries"},
       8,
       [](TGalleryChart* C) {
         TChartSeries* Bars = C->GetSeries(0);
         // The bars are sorted by value, largest first, and not by X. The line reads them as its
         // data source, so its running result depends on this order.
         EXPECT_EQ(Bars->XValues()->Order(), loNone);
         EXPECT_EQ(Bars->YValues()->Order(), loDescending);
         auto* Line = static_cast<TLineSeries*>(C->GetSeries(1));
         EXPECT_TRUE(Line->Pointer()->Visible());
         EXPECT_EQ(Line->DataSource(), Bars);
         EXPECT_EQ(Line->VertAxis(), aRightAxis);
       }},
  };
  TGalleryAnswer Look([&](TZuzGallery* G) {
    G->TabTypes->SetActivePage(G->TabTemplates);
    G->TabTypesChange();
    EXPECT_GE(G->Templates->ChartCount(), static_cast<int32_t>(Rows.size()));
    // Bounded by both sizes, so that a gallery with too few templates is reported by the
    // expectation above and not by reading past its end.
    for (size_t I = 0; I < Rows.size() && static_cast<int32_t>(I) < G->Templates->ChartCount(); ++I) {
      const TRow& Row = Rows[I];
      SCOPED_TRACE(Row.Title);
      TGalleryChart* C = G->Templates->Chart(static_cast<int32_t>(I));
      EXPECT_EQ(C->Title()->Caption(), QString::fromLatin1(Row.Title));
      EXPECT_EQ(C->SeriesCount(), static_cast<int32_t>(Row.Kinds.size()));
      // The mismatch has been reported by now. Skipping the rest matters because the code below,
      // Binds included, fetches series by index and needs them to be there.
      if (C->SeriesCount() != static_cast<int32_t>(Row.Kinds.size()))
        continue;
      for (int32_t S = 0; S < C->SeriesCount(); ++S)
        EXPECT_EQ(C->GetSeries(S)->ClassName(), QString::fromLatin1(Row.Kinds[static_cast<size_t>(S)])) << S;
      EXPECT_EQ(C->GetSeries(0)->Count(), Row.Values);
      // A calculated last series has a number of points of its own, so it is left out. For "Line
      // and Point" both series must hold 14 values, while for "Pareto" only the bars are held to
      // 8.
      if (!C->GetSeries(C->SeriesCount() - 1)->FunctionType()) {
        EXPECT_EQ(C->GetSeries(C->SeriesCount() - 1)->Count(), Row.Values);
      }
      Row.Binds(C);
    }
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// The chart is made 3D only when "3D" is checked and the chosen miniature
// is 3D too: a kind whose miniature stays 3D with the box unchecked leaves
// the chart flat.
TEST_F(ZuzGalleryTest, TheChartIs3DOnlyWhenTheBoxAndTheMiniatureAre)
{
  // Box and Miniature are the two inputs and Chart3D the outcome, which is their logical AND.
  struct TRow {
    const char* Name;
    bool Box;
    bool Miniature;
    bool Chart3D;
  };
  for (const TRow& Row : std::vector<TRow>{{"both 3D", true, true, true},
                                           {"flat miniature", true, false, false},
                                           {"box unchecked, 3D miniature", false, true, false},
                                           {"both flat", false, false, false}}) {
    SCOPED_TRACE(Row.Name);
    // Starts the chart from the opposite of the expected outcome. In the "both 3D" row it begins
    // flat, so a gallery that left the flag alone would fail in each row.
    Chart->SetView3D(!Row.Chart3D);
    TGalleryAnswer Ok([&](TZuzGallery* G) {
      G->CB3D->SetChecked(Row.Box);
      TGalleryChart* C = G->ChartGalleryPanel1->Chart(1);
      G->ChartGalleryPanel1->SelectChart(C);
      // Set last, because the "3D" box passes its own choice on to the miniatures; set before the
      // box, this value could be overwritten.
      C->SetView3D(Row.Miniature);
      return mrOk;
    });
    ASSERT_NE(ZuzAddGallery(nullptr, Chart.get(), nullptr), nullptr);
    EXPECT_EQ(Chart->View3D(), Row.Chart3D);
  }
}

// A template loaded into a chart keeps the chart's zoom and panning
// choices, 3D depth, clipping, legend visibility and 3D switch; the rest of
// the zoom's look comes with the template (a gallery chart zooms animated).
// The templates page opens with no template chosen: OK then loads none,
// and the chart keeps its series.
TEST_F(ZuzGalleryTest, OkWithoutAChosenTemplateLoadsNone)
{
  TGalleryAnswer Templates([](TZuzGallery* G) {
    G->TabTypes->SetActivePage(G->TabTemplates);
    G->TabTypesChange();
    EXPECT_EQ(G->Templates->ChartCount(), 4);
    // This is the premise of the test: the page is open and filled, yet nothing on it is selected
    // when OK is answered.
    EXPECT_EQ(G->Templates->SelectedChart(), nullptr);
    return mrOk;
  });
  int32_t SubIndex = 0;
  EXPECT_EQ(CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex), nullptr);
  EXPECT_EQ(Chart->SeriesCount(), 2);
  // The pointers are compared, not just the kinds, so a chart rebuilt with equal series would not
  // pass.
  EXPECT_EQ(Chart->GetSeries(0), Chart->Line);
  EXPECT_EQ(Chart->GetSeries(1), Chart->Bar);
}

TEST_F(ZuzGalleryTest, ATemplateKeepsTheChartsZoomAndPanningChoices)
{
  // Loads a chart built here directly through LoadTemplateChart, with no dialog involved. It is a
  // real gallery chart, so it brings the settings such charts have by default.
  TGalleryChart Template(nullptr);
  Template.Title()->SetCaption(QStringLiteral("template"));
  TZuzTemplate::AddTemplateSeries(&Template, new TBarSeries(&Template), 3);
  // These two defaults must differ from what the chart is given next, pmNone against pmHorizontal
  // and true against false. Otherwise the checks could not tell a kept value from one copied out
  // of the template.
  ASSERT_EQ(Template.AllowPanning(), pmNone);
  ASSERT_TRUE(Template.AnimatedZoom());
  Chart->SetAllowPanning(pmHorizontal);
  Chart->SetAllowZoom(false);
  Chart->SetAnimatedZoom(false);
  Chart->SetChart3DPercent(33);
  Chart->SetClipPoints(true);
  Chart->Legend()->SetVisible(false);
  Chart->SetView3D(false);
  Chart->Title()->SetCaption(QStringLiteral("kept"));
  TZuzGallery::LoadTemplateChart(Chart.get(), &Template);
  EXPECT_EQ(Chart->AllowPanning(), pmHorizontal);
  EXPECT_FALSE(Chart->AllowZoom());
  EXPECT_TRUE(Chart->AnimatedZoom()) << "only whether the chart zooms is kept";
  EXPECT_EQ(Chart->Chart3DPercent(), 33);
  EXPECT_TRUE(Chart->ClipPoints());
  EXPECT_FALSE(Chart->Legend()->Visible());
  EXPECT_FALSE(Chart->View3D());
  EXPECT_EQ(Chart->Title()->Caption(), QStringLiteral("kept"));
  // One series, where the chart had two: the template replaces the chart's series and does not add
  // to them.
  ASSERT_EQ(Chart->SeriesCount(), 1);
  EXPECT_EQ(Chart->GetSeries(0)->ClassName(), QStringLiteral("TBarSeries"));
}

// Adding while a series is selected: its kind is preselected, no template
// is offered, and OK adds a new series beside it.
TEST_F(ZuzGalleryTest, AddingBesideASelectedSeriesPreselectsItsKind)
{
  // Set inside the lambda and checked afterwards, since the expectations in there would be skipped
  // without a trace if the gallery did not open.
  bool Looked = false;
  TGalleryAnswer Look([&](TZuzGallery* G) {
    Looked = true;
    EXPECT_FALSE(G->TabTemplates->TabVisible());
    EXPECT_EQ(G->ITargetChart, nullptr);
    TGalleryChart* C = G->ChartGalleryPanel1->SelectedChart();
    // The order of the conditions matters: the selection may be null and a miniature may be empty,
    // so both are ruled out before its first series is read.
    EXPECT_TRUE(C && C->SeriesCount() > 0 && C->GetSeries(0)->ClassName() == QStringLiteral("TBarSeries"));
    return mrOk;
  });
  TChartSeries* S = ZuzAddGallery(nullptr, Chart.get(), Chart->Bar);
  EXPECT_TRUE(Looked);
  ASSERT_NE(S, nullptr);
  // The selected series only steers the preselection. A result equal to it would mean that it was
  // changed in place and not joined by a new one.
  EXPECT_NE(S, Chart->Bar);
  EXPECT_EQ(S->ClassName(), QStringLiteral("TBarSeries"));
  EXPECT_EQ(Chart->SeriesCount(), 3);
  EXPECT_EQ(ZuzAddGallery(nullptr, nullptr, Chart->Bar), nullptr) << "no chart, no gallery";
}

// Changing a series to its very own kind still replaces it: the gallery
// answers the miniature's variant number, never "no variant".
TEST_F(ZuzGalleryTest, ChangingToTheSameKindReplacesTheSeries)
{
  // ChangeSeriesTypeGallery takes the pointer by reference and writes the replacement into it, so
  // a local copy is passed and not the chart's own member.
  TChartSeries* S = Chart->Bar;
  // Read before the change, because the old series no longer exists when the values are compared.
  const double Second = S->YValue(1);
  TGalleryAnswer Same([](TZuzGallery* G) {
    TGalleryChart* C = G->ChartGalleryPanel1->SelectedChart();
    EXPECT_TRUE(C && C->GetSeries(0)->ClassName() == QStringLiteral("TBarSeries")) << "preselected";
    return mrOk;
  });
  // Kept for its address alone. The series behind it is freed during the change, so it may be
  // compared but not followed.
  const TChartSeries* Old = S;
  ChangeSeriesTypeGallery(nullptr, S);
  Chart->Bar = nullptr;
  // The new series is made before the old one is freed: another address.
  EXPECT_NE(S, Old);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->ClassName(), QStringLiteral("TBarSeries"));
  EXPECT_EQ(Chart->SeriesCount(), 2);
  // The replacement takes over the index of the old series, so the drawing order of the chart does
  // not change.
  EXPECT_EQ(Chart->GetSeries(1), S);
  EXPECT_EQ(S->YValue(1), Second);
}

TEST_F(ZuzGalleryTest, ChangingAKindKeepsTheDataAndOffersNoTemplates)
{
  TChartSeries* S = Chart->Line;
  // Taken from the line before it is replaced; the bar series made in its place has to show the
  // same third value.
  const double Third = S->YValue(2);
  TGalleryAnswer ToBar([](TZuzGallery* G) {
    EXPECT_FALSE(G->TabTemplates->TabVisible());
    EXPECT_FALSE(G->TabFunctions->TabVisible());
    // Selects by class name and without stopping early, so the test does not depend on where the
    // bars stand in the gallery. With several matches the last one is chosen.
    for (TGalleryChart* C : G->ChartGalleryPanel1->Charts())
      if (C->GetSeries(0)->ClassName() == QStringLiteral("TBarSeries"))
        G->ChartGalleryPanel1->SelectChart(C);
    return mrOk;
  });
  ChangeSeriesTypeGallery(nullptr, S);
  Chart->Line = nullptr;
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->ClassName(), QStringLiteral("TBarSeries"));
  EXPECT_EQ(Chart->GetSeries(0), S);
  EXPECT_EQ(S->YValue(2), Third);
}

TEST_F(ZuzGalleryTest, SearchFindsKindsByDescription)
{
  TGalleryAnswer Search([](TZuzGallery* G) {
    G->ESearch->OnClick(G->ESearch);
    // Typed in mixed case, while the check below upper-cases the description, so a case-sensitive
    // search would find nothing here.
    G->ESearch->SetText(QStringLiteral("bAr"));
    EXPECT_EQ(G->TabSeries->Caption(), QStringLiteral("Search"));
    EXPECT_GT(G->ChartGalleryPanel1->ChartCount(), 0);
    for (TGalleryChart* C : G->ChartGalleryPanel1->Charts())
      EXPECT_TRUE(C->SeriesType->Description->toUpper().contains(QStringLiteral("BAR")));
    G->ESearch->SetText(QStringLiteral("no such kind"));
    EXPECT_EQ(G->ChartGalleryPanel1->ChartCount(), 0);
    const TClassInfo* Class = nullptr;
    const TClassInfo* Function = nullptr;
    int32_t Sub = 0;
    // With no miniature left there is nothing selected to answer for, so the dialog reports false
    // and the three output values stay unused.
    EXPECT_FALSE(G->GetSeriesClass(Class, Function, Sub));
    // Emptying the box ends the search and brings the page tabs back. The typed-search test under
    // X shows that their count is 0 while a search is on.
    G->ESearch->SetText(QString());
    EXPECT_GT(G->TabPages->PageCount(), 0);
    EXPECT_EQ(G->TabSeries->Caption(), QStringLiteral("Search")) << "the tab keeps its search caption";
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// The search upper-cases both texts as the library upper-cases any text:
// letter for letter, "ß" staying "ß", letters beyond the 16-bit range
// (Deseret) taken whole.
TEST_F(ZuzGalleryTest, SearchUpperCasesLetterForLetter)
{
  // Looks for a registered kind that is sure to appear in the gallery: a plain line without a
  // function, with at least one miniature and with a description to search in.
  const TZuzSeriesType* Line = nullptr;
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (int32_t I = 0; I < Types.Count() && !Line; ++I) {
    const TZuzSeriesType* T = Types.Items(I);
    if (T->SeriesClass == ClassInfoFor<TLineSeries>() && !T->FunctionClass && T->NumGallerySeries > 0 && T->Description)
      Line = T;
  }
  ASSERT_NE(Line, nullptr);
  // The registry hands out constant entries, but the test needs descriptions of its own. The text
  // is changed in place, which affects the whole process until it is put back.
  auto* Description = const_cast<String*>(Line->Description);
  const String Kept = *Description;
  // Set up before the first change, so the original description returns even if the test leaves
  // early.
  const auto Restore = qScopeGuard([&] { *Description = Kept; });
  // The second row also shows that blanks before the typed text are ignored. The next two keep "ß"
  // and "ss" apart in both directions: upper-casing "Straße" to "STRASSE" would make the third row
  // find the line, which it must not.
  const struct {
    const char* Description;
    const char* Typed;
    bool Found;
  } Rows[] = {
      {"Straße line", "straße", true},
      {"Straße line", "  STRAßE ", true},
      {"Straße line", "STRASSE", false},
      {"Strasse line", "straße", false},
      {"\xF0\x90\x90\xA8\xF0\x90\x90\xA9 line", "\xF0\x90\x90\x80\xF0\x90\x90\x81", true},
      {"\xF0\x90\x90\x80 line", "\xF0\x90\x90\xA8", true},
      {"\xF0\x90\x90\x80 line", "\xF0\x90\x90\xA9", false},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(std::string(R.Description) + " / " + R.Typed);
    *Description = QString::fromUtf8(R.Description);
    bool Found = false;
    TGalleryAnswer Search([&](TZuzGallery* G) {
      G->ESearch->OnClick(G->ESearch);
      G->ESearch->SetText(QString::fromUtf8(R.Typed));
      // Compares the registered type and not the class, since only the entry whose description was
      // changed counts as a find.
      for (TGalleryChart* C : G->ChartGalleryPanel1->Charts())
        Found = Found || C->SeriesType == Line;
      return mrCancel;
    });
    int32_t SubIndex = 0;
    CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
    EXPECT_EQ(Found, R.Found);
  }
}

// As a user reaches the search box with Tab and types: the prompt is
// selected and replaced, the kinds are searched at each key, the box keeps
// the keys; clearing it brings the page tabs back under "Search". A click
// on the typed text later does not wipe it as it wipes the prompt.
TEST_F(ZuzGalleryTest, SearchTypedAfterTabUnderX)
{
  FATHOMIX_UNDER_X();
  TShownModalDialog Modal;
  // Asks again on each use which dialog is up, and gives null once it has closed; a stored pointer
  // would go stale. The cast relies on the gallery being the only modal dialog this test opens.
  const auto Gallery = [&] { return static_cast<TZuzGallery*>(Modal.Shown()); };
  // Starts as a real series so that the null expected at the end can only come from the cancelled
  // call.
  TChartSeries* Made = Chart->Line;
  // The call blocks until the dialog closes, so it is queued for the event loop, which
  // RunUserSteps then keeps turning. The lambdas use locals by reference, so the dialog has to be
  // closed before the function ends.
  QTimer::singleShot(0, [&] {
    int32_t SubIndex = 0;
    Made = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
  });
  const auto AllFound = [&](const QString& Text) {
    TChartGalleryPanel* P = Gallery()->ChartGalleryPanel1;
    // An empty result must count as a failure; the loop below would otherwise approve it without
    // looking at a single kind.
    if (P->ChartCount() == 0)
      return false;
    for (TGalleryChart* C : P->Charts())
      if (!C->SeriesType || !C->SeriesType->Description->toUpper().contains(Text))
        return false;
    return true;
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Gallery() && XFramed(Gallery()->Handle()); }, "the gallery on the screen"))
      return;
    // The focus is put on the smoothing box because it is the stop just before the search box in
    // the tab order, so one Tab key gets there.
    User.OnMain([&] { Gallery()->CBSmooth->SetFocus(); });
    User.Key(QStringLiteral("Tab"));
    if (!User.WaitFor([&] { return Gallery()->ESearch->Focused(); }, "the search box focused"))
      return;
    User.Type(QStringLiteral("bAr"));
    if (!User.WaitFor([&] { return Gallery()->ESearch->Text() == QStringLiteral("bAr"); }, "the typed text"))
      return;
    User.OnMain([&] {
      TZuzGallery* G = Gallery();
      EXPECT_EQ(G->TabSeries->Caption(), QStringLiteral("Search"));
      EXPECT_EQ(G->TabPages->PageCount(), 0);
      EXPECT_TRUE(AllFound(QStringLiteral("BAR")));
      EXPECT_TRUE(G->ESearch->Focused());
      EXPECT_NE(G->ESearch->Font()->Color(), TColor(0xC0C0C0)) << "typed text is no prompt";
    });
    // Clicks in the middle of the box, over text that was typed. The prompt is wiped by such a
    // click, and this text must not be.
    User.Click(User.OnMain([&] {
      const TEdit* E = Gallery()->ESearch;
      return ToQPoint(E->ClientToScreen(TPoint{E->ClientWidth() / 2, E->ClientHeight() / 2}));
    }));
    // The click has put the caret somewhere in the text, so it is moved to the end first. If the
    // text was kept, the next key gives "bArs"; if it was wiped, only "s" would be there.
    User.Key(QStringLiteral("End"));
    User.Type(QStringLiteral("s"));
    User.WaitFor([&] { return Gallery()->ESearch->Text() == QStringLiteral("bArs"); }, "the click kept the text");
    User.Key(QStringLiteral("ctrl+a"));
    User.Key(QStringLiteral("BackSpace"));
    if (!User.WaitFor([&] { return Gallery()->TabPages->PageCount() > 0; }, "the page tabs back"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Gallery()->TabSeries->Caption(), QStringLiteral("Search"));
      EXPECT_TRUE(Gallery()->ESearch->Focused());
    });
    User.Type(QStringLiteral("line"));
    User.WaitFor(
        [&] { return Gallery()->ESearch->Text() == QStringLiteral("line") && AllFound(QStringLiteral("LINE")); },
        "the kinds of lines found");
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return Gallery() == nullptr; }, "the gallery closed");
  });
  EXPECT_EQ(Made, nullptr) << "Escape cancels";
}

// A double click on a template (the stacked bars, in view at the top) loads
// it into the chart and closes the gallery; a double click on a function of
// the Functions page picks it.
TEST_F(ZuzGalleryTest, DoubleClicksOnATemplateAndAFunctionChooseThemUnderX)
{
  FATHOMIX_UNDER_X();
  TShownModalDialog Modal;
  const auto Gallery = [&] { return static_cast<TZuzGallery*>(Modal.Shown()); };
  // Starts as a real series because the template branch answers null: Made turning null is how the
  // steps below see that the first dialog has returned.
  TChartSeries* Made = Chart->Bar;
  const TClassInfo* Function = nullptr;
  // Both calls sit in one callback, so the picker opens as soon as the gallery has closed, and the
  // callback only ends when both have been answered.
  QTimer::singleShot(0, [&] {
    int32_t SubIndex = 0;
    Made = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
    Function = GetChartGalleryFunction(nullptr);
  });
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Gallery() && XFramed(Gallery()->Handle()); }, "the gallery on the screen"))
      return;
    User.OnMain([&] { Gallery()->TabTypes->ClickTab(Gallery()->TabTemplates->TabIndex()); });
    if (!User.WaitFor([&] { return Gallery()->Templates->ChartCount() >= 4; }, "the templates"))
      return;
    User.DoubleClick(User.OnMain([&] {
      const TGalleryChart* C = Gallery()->Templates->Chart(0);
      return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
    }));
    // Two Escapes are sent on failure, one for each dialog: closing the first lets the second
    // open, and the callback cannot finish while either is still up.
    if (!User.WaitFor([&] { return Made == nullptr && Chart->SeriesCount() == 3; }, "the stacked bars loaded")) {
      User.Key(QStringLiteral("Escape"));
      User.Key(QStringLiteral("Escape"));
      return;
    }
    // Gallery() may now stand for the second dialog, so it is tested again from the start, and the
    // filled function list shows that the picker is ready for the click.
    if (!User.WaitFor([&] { return Gallery() && XFramed(Gallery()->Handle()) && Gallery()->LBFuncs->Count() > 1; },
                      "the function picker on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] {
      TListBox* L = Gallery()->LBFuncs;
      // A missing row gives -1, for which there is no rectangle to click. Row 0 is used then, and
      // the class check at the end of the test reports the wrong function.
      const int32_t Row = L->Items()->IndexOf(QStringLiteral("Average"));
      const TRect R = L->ItemRect(Row < 0 ? 0 : Row);
      return ToQPoint(L->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    User.WaitFor([&] { return Gallery() == nullptr && Function != nullptr; }, "the function picked");
  });
  // The chart's two series have given way to the three of the stacked bars template.
  ASSERT_EQ(Chart->SeriesCount(), 3);
  for (int32_t I = 0; I < 3; ++I)
    EXPECT_EQ(Chart->GetSeries(I)->ClassName(), QStringLiteral("TBarSeries")) << I;
  ASSERT_NE(Function, nullptr);
  EXPECT_EQ(Function->ClassName(), QStringLiteral("TAverageZuzFunction"));
}

// In the list style a click on a kind shows its variants; a double click
// on one adds a series of that kind with that variant.
TEST_F(ZuzGalleryTest, ADoubleClickOnAVariantChoosesItUnderX)
{
  FATHOMIX_UNDER_X();
  // The mode is a saved option that outlives the dialog, so it goes back to 0 however the test
  // ends. The guard is set before the option is changed.
  const auto Restore = qScopeGuard([] { TChartGalleryPanel::SaveMode(0); });
  TChartGalleryPanel::SaveMode(1);
  TShownModalDialog Modal;
  const auto Gallery = [&] { return static_cast<TZuzGallery*>(Modal.Shown()); };
  TChartSeries* Made = Chart->Line;
  // A number that no variant has, so the 1 expected at the end must have been written by the
  // gallery. It lives outside the queued call because it is read after the dialog has closed.
  int32_t SubIndex = -5;
  QTimer::singleShot(0, [&] { Made = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex); });
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] { return Gallery() && XFramed(Gallery()->Handle()) && Gallery()->ChartListBox1->Count() > 1; },
            "the list style on the screen"))
      return;
    // Finds the line's row by class name, since the rows are sorted by name and their positions
    // shift when kinds are added. The click then goes to the middle of that row.
    User.Click(User.OnMain([&] {
      TChartListBox* L = Gallery()->ChartListBox1;
      int32_t Row = 0;
      for (int32_t I = 0; I < L->Count(); ++I)
        if (L->Series(I)->ClassName() == QStringLiteral("TLineSeries"))
          Row = I;
      const TRect R = L->ItemRect(Row);
      return ToQPoint(L->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return Gallery()->ChartSubGallery->ChartCount() > 1; }, "the line's variants"))
      return;
    // The second variant is used because 0 could also be the answer of a gallery that ignored
    // which variant was clicked.
    User.DoubleClick(User.OnMain([&] {
      const TGalleryChart* C = Gallery()->ChartSubGallery->Chart(1);
      return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
    }));
    User.WaitFor([&] { return Gallery() == nullptr; }, "the gallery closed");
  });
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->ClassName(), QStringLiteral("TLineSeries"));
  EXPECT_EQ(SubIndex, 1);
}

// As a user picks with the mouse and the keys: a click selects a kind, the
// arrow keys move over the grid, Return adds the kind then selected.
TEST_F(ZuzGalleryTest, ClickArrowsAndReturnPickAKindUnderX)
{
  FATHOMIX_UNDER_X();
  TShownModalDialog Modal;
  const auto Gallery = [&] { return static_cast<TZuzGallery*>(Modal.Shown()); };
  TChartSeries* Made = nullptr;
  QTimer::singleShot(0, [&] {
    int32_t SubIndex = 0;
    Made = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
  });
  String Wanted;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] {
              return Gallery() && XFramed(Gallery()->Handle()) && Gallery()->ChartGalleryPanel1->ChartCount() > 5;
            },
            "the gallery on the screen"))
      return;
    // Turns the selected miniature into its position in the grid, which is what the arrow keys are
    // measured by.
    const auto Selected = [&] {
      TChartGalleryPanel* P = Gallery()->ChartGalleryPanel1;
      return P->IndexOfChart(P->SelectedChart());
    };
    // The number of columns is asked from the shown panel and not assumed. With 4 columns, for
    // example, Down moves the selection from 1 to 5.
    const int32_t Cols = User.OnMain([&] { return Gallery()->ChartGalleryPanel1->CalcNumCols(); });
    User.Click(User.OnMain([&] {
      TGalleryChart* C = Gallery()->ChartGalleryPanel1->Chart(0);
      return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 4}));
    }));
    if (!User.WaitFor([&] { return Selected() == 0; }, "the first kind selected"))
      return;
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return Selected() == 1; }, "Right: the second kind");
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Selected() == 1 + Cols; }, "Down: the kind below");
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Selected() == 1; }, "Up: back");
    // Read while the dialog is still open, because Return closes it and the miniature may not be
    // looked at after that.
    Wanted = User.OnMain([&] { return Gallery()->ChartGalleryPanel1->SelectedChart()->GetSeries(0)->ClassName(); });
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return Gallery() == nullptr; }, "the gallery closed");
  });
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->ClassName(), Wanted);
  EXPECT_EQ(Chart->SeriesCount(), 3);
}

// As a user reaches the list style with the keys: Alt+Down on a chosen
// kind lists the kinds of its page with that kind selected and its
// variants beside it, Down in the list moves to the next kind and its
// variants, and "..." brings the page tabs back.
TEST_F(ZuzGalleryTest, AltDownListsTheKindsAndDownFollowsThemUnderX)
{
  FATHOMIX_UNDER_X();
  TShownModalDialog Modal;
  const auto Gallery = [&] { return static_cast<TZuzGallery*>(Modal.Shown()); };
  TChartSeries* Made = Chart->Line;
  QTimer::singleShot(0, [&] {
    int32_t SubIndex = 0;
    Made = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
  });
  // The class of the kind selected in the list, or an empty text when nothing is selected, so it
  // can be compared without a null check.
  const auto Listed = [&] {
    TChartSeries* S = Gallery()->ChartListBox1->SelectedSeries();
    return S ? S->ClassName() : String();
  };
  // True only when the dialog's own record of the listed kind and the shown variants agree on the
  // kind. Checking both keeps a wait from ending while the gallery still shows the variants of the
  // previous kind.
  const auto VariantsOf = [&](const String& Kind) {
    TChartGalleryPanel* Sub = Gallery()->ChartSubGallery;
    if (Sub->ChartCount() == 0 || !Gallery()->OldClass || Gallery()->OldClass->ClassName() != Kind)
      return false;
    for (TGalleryChart* C : Sub->Charts())
      if (C->SeriesCount() == 0 || C->GetSeries(0)->ClassName() != Kind)
        return false;
    return true;
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] {
              return Gallery() && XFramed(Gallery()->Handle()) && Gallery()->ChartGalleryPanel1->ChartCount() > 3;
            },
            "the gallery on the screen"))
      return;
    User.Click(User.OnMain([&] {
      TGalleryChart* C = Gallery()->ChartGalleryPanel1->Chart(2);
      return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 4}));
    }));
    if (!User.WaitFor([&] { return Gallery()->ChartGalleryPanel1->SelectedChart() != nullptr; }, "a kind chosen"))
      return;
    const String Chosen =
        User.OnMain([&] { return Gallery()->ChartGalleryPanel1->SelectedChart()->GetSeries(0)->ClassName(); });
    User.Key(QStringLiteral("alt+Down"));
    if (!User.WaitFor([&] { return Gallery()->ChartListBox1->Visible(); }, "the list style"))
      return;
    User.OnMain([&] {
      TZuzGallery* G = Gallery();
      EXPECT_FALSE(G->TabTypes->Visible());
      EXPECT_FALSE(G->ESearch->Visible());
      EXPECT_TRUE(G->TopPanel->Visible());
      EXPECT_TRUE(G->ChartSubGallery->Visible());
      EXPECT_EQ(G->CBPage->Items()->Strings(G->CBPage->ItemIndex()), G->TabPages->ActivePage()->Caption());
      EXPECT_EQ(Listed(), Chosen);
      EXPECT_TRUE(VariantsOf(Chosen));
    });
    // The row is remembered and not assumed, as it depends on which kind was chosen and where its
    // name sorts.
    const int32_t Row = User.OnMain([&] { return Gallery()->ChartListBox1->ItemIndex(); });
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return Gallery()->ChartListBox1->ItemIndex() == Row + 1; }, "Down: the next kind"))
      return;
    User.WaitFor([&] { return VariantsOf(Listed()); }, "the variants of the next kind");
    EXPECT_NE(User.OnMain(Listed), Chosen);
    // Clicks the button that leaves the list style; the tabs and the search box have to come back,
    // and the list and its variants have to go.
    User.Click(User.OnMain([&] {
      TSpeedButton* B = Gallery()->SpeedButton1;
      return ToQPoint(B->ClientToScreen(TPoint{B->Width() / 2, B->Height() / 2}));
    }));
    if (!User.WaitFor([&] { return Gallery()->TabTypes->Visible(); }, "the page tabs back"))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(Gallery()->ChartListBox1->Visible());
      EXPECT_FALSE(Gallery()->ChartSubGallery->Visible());
      EXPECT_TRUE(Gallery()->ESearch->Visible());
    });
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return Gallery() == nullptr; }, "the gallery closed");
  });
  EXPECT_EQ(Made, nullptr) << "Escape cancels";
}

TEST_F(ZuzGalleryTest, ListStyleShowsKindsAndTheirVariants)
{
  TGalleryAnswer List([](TZuzGallery* G) {
    G->AlternateStyle = true;
    G->SwitchAlternate();
    EXPECT_TRUE(G->ChartListBox1->Visible());
    EXPECT_FALSE(G->TabTypes->Visible());
    EXPECT_EQ(G->CBPage->Items()->Strings(0), ZuzMsg_All);
    EXPECT_GT(G->ChartListBox1->Count(), 0);
    for (int32_t I = 0; I < G->ChartListBox1->Count(); ++I)
      if (G->ChartListBox1->Series(I)->ClassName() == QStringLiteral("TBarSeries"))
        G->ChartListBox1->SetSelectedSeries(G->ChartListBox1->Series(I));
    // The selection was made from code, so the click handler is called by hand; it is what fills
    // the variants gallery for the selected kind.
    G->ChartListBox1Click();
    EXPECT_GT(G->ChartSubGallery->ChartCount(), 1);
    G->ChartSubGallery->SelectChart(G->ChartSubGallery->Chart(1));
    return mrOk;
  });
  // Starts at -1, so the 1 at the end shows that the variant's number was handed back along with
  // the series.
  int32_t SubIndex = -1;
  TChartSeries* S = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->ClassName(), QStringLiteral("TBarSeries"));
  EXPECT_EQ(SubIndex, 1);
}

// A kind registered with no miniature series: not on the gallery's page
// tabs, but listed in the list style under its page.
class TSoundingTrackSeries : public TLineSeries {
public:
  using TLineSeries::TLineSeries;
  // The gallery tests recognise kinds by class name, so this kind has to answer its own and not
  // the one inherited from TLineSeries.
  String ClassName() const override { return QStringLiteral("TSoundingTrackSeries"); }
};

// Published once while the program starts, so that the class is known by name before a test
// registers it as a series kind. The reference itself is not read again.
[[maybe_unused]] const TClassInfo& SoundingTrackSeriesClass =
    PublishClass<TSoundingTrackSeries>("TSoundingTrackSeries", "TLineSeries");

TEST_F(ZuzGalleryTest, AKindWithoutMiniaturesIsListedInTheListStyleOnly)
{
  const String Page = QStringLiteral("Soundings");
  const String Description = QStringLiteral("Sounding track");
  // The last argument is the number of gallery miniatures, and 0 is what keeps the kind off the
  // page tabs. The two texts are declared before the guard that unregisters the kind, so they
  // still exist when it runs.
  RegisterZuzSeries(ClassInfoFor<TSoundingTrackSeries>(), &Description, &Page, 0);
  const auto Unregister = qScopeGuard([] { UnRegisterZuzSeries({ClassInfoFor<TSoundingTrackSeries>()}); });
  const auto Listed = [](TZuzGallery* G) {
    for (int32_t I = 0; I < G->ChartListBox1->Count(); ++I)
      if (G->ChartListBox1->Series(I)->ClassName() == QStringLiteral("TSoundingTrackSeries"))
        return true;
    return false;
  };
  TGalleryAnswer Look([&](TZuzGallery* G) {
    // Checked before switching to the list style: a page whose only kind has no miniature must not
    // get a tab.
    for (int32_t I = 0; I < G->TabPages->PageCount(); ++I)
      EXPECT_NE(G->TabPages->Pages(I)->Caption(), Page);
    G->AlternateStyle = true;
    G->SwitchAlternate();
    // The list style opens on the standard page, where this kind does not belong. It has to appear
    // under its own page and, further down, in the row that lists all kinds.
    EXPECT_FALSE(Listed(G)) << "the Standard page";
    const int32_t Row = G->CBPage->Items()->IndexOf(Page);
    EXPECT_GE(Row, 0);
    ChooseItem(G->CBPage, Row);
    EXPECT_TRUE(Listed(G));
    ChooseItem(G->CBPage, 0);
    EXPECT_EQ(G->CBPage->Items()->Strings(0), ZuzMsg_All);
    EXPECT_TRUE(Listed(G));
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
}

// The "GalleryMode" option: any value but 0 opens the dialog in the list
// style, on the "Standard" page with its kinds listed.
// The editor options the gallery reads and writes: its columns, whether
// it opens at and keeps the size the user left it at (not when the caller
// asks for a size), and the smoothing written the moment it is switched.
TEST_F(ZuzGalleryTest, TheEditorOptionsOfTheGallery)
{
  // The options live in a file that other tests would read as well, so it is removed on the way
  // out.
  const auto Clean = qScopeGuard([] { QFile::remove(ZuzEditorOptionsFile()); });
  struct TRow {
    const char* Name;
    bool Remember;
    int32_t AskedWidth, AskedHeight;
    int32_t ShownWidth, ShownHeight; // 0: any but the remembered size
    int32_t KeptWidth;               // "GalleryWidth" afterwards
  };
  // In each row the dialog is widened to 500 before it closes. Only the first row saves that, so
  // the stored width goes from 420 to 500. In the other two, where remembering is off or the
  // caller asked for 300 by 200, the stored 420 stays.
  const TRow Rows[] = {
      {"remembered", true, 0, 0, 420, 330, 500},
      {"not remembered", false, 0, 0, 0, 0, 420},
      {"a size asked for", true, 300, 200, 300, 200, 420},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    // Each row starts from an empty options file, since the previous one may have changed the
    // stored width and did change the smoothing.
    QFile::remove(ZuzEditorOptionsFile());
    ZuzSaveIntegerOption(QStringLiteral("GalleryColumns"), 3);
    ZuzSaveBoolOption(QStringLiteral("RememberGallerySize"), Row.Remember);
    ZuzSaveIntegerOption(QStringLiteral("GalleryWidth"), 420);
    ZuzSaveIntegerOption(QStringLiteral("GalleryHeight"), 330);
    ZuzSaveBoolOption(QStringLiteral("SmoothGallery"), false);
    TGalleryAnswer Look([&](TZuzGallery* G) {
      EXPECT_EQ(G->ChartGalleryPanel1->NumCols(), 3);
      if (Row.ShownWidth) {
        EXPECT_EQ(G->Width(), Row.ShownWidth);
        EXPECT_EQ(G->Height(), Row.ShownHeight);
      } else {
        EXPECT_FALSE(G->Width() == 420 && G->Height() == 330);
      }
      EXPECT_FALSE(G->CBSmooth->Checked());
      ToggleCheck(G->CBSmooth);
      // Read while the dialog is still open and about to be cancelled, so the value cannot have
      // been written by closing it.
      EXPECT_TRUE(ZuzReadBoolOption(QStringLiteral("SmoothGallery"), false)) << "written at once";
      G->SetWidth(500);
      return mrCancel;
    });
    int32_t SubIndex = 0;
    CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex, Row.AskedWidth, Row.AskedHeight);
    EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("GalleryWidth"), 0), Row.KeptWidth);
  }
}

TEST_F(ZuzGalleryTest, TheGalleryModeOptionOpensTheListStyleOnTheStandardPage)
{
  const auto Restore = qScopeGuard([] { TChartGalleryPanel::SaveMode(0); });
  // 2 is tried beside 1 because the dialog only asks whether the mode differs from 0.
  for (const int32_t Mode : {0, 1, 2}) {
    SCOPED_TRACE(Mode);
    TChartGalleryPanel::SaveMode(Mode);
    bool Looked = false;
    TGalleryAnswer Look([&](TZuzGallery* G) -> TModalResult {
      Looked = true;
      const bool List = Mode != 0;
      EXPECT_EQ(G->AlternateStyle, List);
      EXPECT_EQ(G->ChartListBox1->Visible(), List);
      EXPECT_EQ(G->TopPanel->Visible(), List);
      EXPECT_EQ(G->ChartSubGallery->Visible(), List);
      EXPECT_EQ(G->TabTypes->Visible(), !List);
      EXPECT_EQ(G->ESearch->Visible(), !List);
      if (List) {
        EXPECT_EQ(G->CBPage->Items()->Strings(G->CBPage->ItemIndex()), ZuzMsg_GalleryStandard);
        EXPECT_GT(G->ChartListBox1->Count(), 0);
        for (int32_t I = 0; I < G->ChartListBox1->Count(); ++I) {
          // The list holds series, not registry entries, so the kind is looked up by class name to
          // learn which gallery page it belongs to.
          const TZuzSeriesType* T = ZuzSeriesTypes().Find(FindClassInfo(G->ChartListBox1->Series(I)->ClassName()));
          EXPECT_TRUE(T && T->GalleryPage && *T->GalleryPage == ZuzMsg_GalleryStandard)
              << G->ChartListBox1->Series(I)->ClassName().toStdString();
        }
      }
      return mrCancel;
    });
    int32_t SubIndex = 0;
    CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
    EXPECT_TRUE(Looked);
  }
}

TEST_F(ZuzGalleryTest, ChangingAKindInTheListStyleTakesOnlyAKindTheSeriesCanBecome)
{
  // A kind picked in the list and a variant of it clicked, then OK.
  struct TCase {
    const char* Kind;
    bool Taken;
  };
  // One kind that a line can be changed to and one that it cannot. The second has to leave the
  // series as it is, even though the dialog is answered with OK.
  for (const TCase& Case : {TCase{"TBarSeries", true}, TCase{"TCandleSeries", false}}) {
    SCOPED_TRACE(Case.Kind);
    // The first pass replaces the line, so the second one needs a new chart that starts with a
    // line again.
    Chart = std::make_unique<TEditorChart>();
    TGalleryAnswer List([&](TZuzGallery* G) {
      G->AlternateStyle = true;
      G->SwitchAlternate();
      // Row 0 lists the kinds of all pages, so both kinds can be found there whatever page they
      // are registered under.
      ChooseItem(G->CBPage, 0);
      for (int32_t I = 0; I < G->ChartListBox1->Count(); ++I)
        if (G->ChartListBox1->Series(I)->ClassName() == QLatin1String(Case.Kind))
          G->ChartListBox1->SetSelectedSeries(G->ChartListBox1->Series(I));
      G->ChartListBox1Click();
      TChartGalleryPanel* Variants = G->ChartSubGallery;
      EXPECT_GT(Variants->ChartCount(), 1);
      for (TGalleryChart* C : Variants->Charts())
        EXPECT_EQ(C->Cursor(), Case.Taken ? crHandPoint : crNoDrop);
      // Goes through the click handler and not through SelectChart, because it is the click that
      // has to turn a refused variant down and leave nothing selected.
      if (Variants->ChartCount() > 1 && Variants->Chart(1)->OnClick)
        Variants->Chart(1)->OnClick(Variants->Chart(1));
      EXPECT_EQ(Variants->SelectedChart(), Case.Taken ? Variants->Chart(1) : nullptr);
      return mrOk;
    });
    TChartSeries* S = Chart->Line;
    ChangeSeriesTypeGallery(nullptr, S);
    Chart->Line = nullptr;
    // Holds for both rows: S is the replacement when the kind was taken and the untouched line
    // when it was not, and index 0 belongs to it either way.
    EXPECT_EQ(Chart->GetSeries(0), S);
    EXPECT_EQ(S->ClassName(), Case.Taken ? QLatin1String(Case.Kind) : QLatin1String("TLineSeries"));
    EXPECT_EQ(S->YValue(3), 9) << "the data kept";
  }
}

TEST_F(ZuzGalleryTest, ThePaletteBoxShowsAndSetsTheChartsPaletteIndex)
{
  // The box's rows are the registered palettes in index order, the
  // library's own palette first.
  struct TCase {
    int32_t Palette;
    const char* Shown;
    int32_t Chosen;
    int32_t After;
  };
  // A Chosen of -1 means that the box is left alone. The first row shows index 13 and keeps it,
  // and the second shows 8 and ends at the chosen 14. The negative indexes have no row in the box,
  // so nothing is shown, and OK must not turn them into a palette.
  const TCase Cases[] = {
      {13, "Opera", -1, 13}, {8, "Rainbow", 14, 14}, {1, "Excel", 12, 12}, {-1, "", -1, -1}, {-2, "", -1, -2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Palette);
    Chart = std::make_unique<TEditorChart>();
    Chart->SetColorPaletteIndex(Case.Palette);
    const TColor Own = Chart->Line->SeriesColor();
    QString Shown;
    // Collected inside the lambda, while the miniatures exist, and checked after the dialog has
    // closed.
    std::vector<int32_t> Previewed;
    TGalleryAnswer Ok([&](TZuzGallery* G) {
      Shown = G->CBPalette->ItemIndex() < 0 ? QString() : G->CBPalette->Items()->Strings(G->CBPalette->ItemIndex());
      if (Case.Chosen >= 0)
        ChooseItem(G->CBPalette, Case.Chosen);
      for (TGalleryChart* C : G->ChartGalleryPanel1->Charts())
        Previewed.push_back(C->ColorPaletteIndex());
      for (TGalleryChart* C : G->ChartGalleryPanel1->Charts())
        if (C->GetSeries(0)->ClassName() == QStringLiteral("TLineSeries"))
          G->ChartGalleryPanel1->SelectChart(C);
      return mrOk;
    });
    // The bar is the one changed, so the line stays in place and its colour can be compared with
    // the one taken before the dialog opened.
    TChartSeries* S = Chart->Bar;
    ChangeSeriesTypeGallery(nullptr, S);
    Chart->Bar = nullptr;
    EXPECT_EQ(Shown, QLatin1String(Case.Shown));
    EXPECT_EQ(Chart->ColorPaletteIndex(), Case.After);
    if (Case.Chosen >= 0) {
      ASSERT_FALSE(Previewed.empty());
      EXPECT_EQ(Previewed.front(), Case.Chosen) << "the kinds shown in the chosen palette";
    }
    if (Case.Palette == -2) {
      EXPECT_EQ(Chart->Line->SeriesColor(), Own) << "the chart's own colours kept";
    }
  }
}

TEST_F(ZuzGalleryTest, FunctionsPagePreviewsAverageAndAnswersItsClass)
{
  TGalleryAnswer Functions([](TZuzGallery* G) {
    // The picker opens on the functions, not on the sheet of the hidden
    // "Series" tab.
    EXPECT_FALSE(G->TabSeries->TabVisible());
    EXPECT_EQ(G->TabTypes->ActivePage(), G->TabFunctions);
    EXPECT_FALSE(G->TabSeries->Visible());
    // Qt reports a widget as visible only when its parents are visible too, so this proves that
    // the sheet holding the list is the one on show.
    EXPECT_TRUE(G->LBFuncs->Handle()->isVisible());
    EXPECT_TRUE(G->ChartFunctions->Handle()->isVisible());
    EXPECT_TRUE(G->InFunctions);
    EXPECT_GT(G->LBFuncs->Count(), 1);
    // The indicators join the basic functions.
    EXPECT_GE(G->LBFuncs->Items()->IndexOf(QStringLiteral("R.S.I.")), 0);
    // With nothing selected, the lookup below would use row -1. Cancelling makes the call answer
    // null, which the assertion after it reports.
    if (G->LBFuncs->ItemIndex() < 0)
      return mrCancel;
    EXPECT_EQ(G->LBFuncs->Items()->Strings(G->LBFuncs->ItemIndex()), QStringLiteral("Average"));
    EXPECT_FALSE(G->CB3D->Checked());
    EXPECT_FALSE(G->ChartFunctions->View3D()) << "previewed in 2D";
    EXPECT_GE(G->ChartFunctions->SeriesCount(), 2);
    return mrOk;
  });
  const TClassInfo* F = GetChartGalleryFunction(nullptr);
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->ClassName(), QStringLiteral("TAverageZuzFunction"));
  // Replaces the first answer for the next call, so the picker is also seen to answer null when it
  // is cancelled.
  TGalleryAnswer Cancel([](TZuzGallery*) { return mrCancel; });
  EXPECT_EQ(GetChartGalleryFunction(nullptr), nullptr);
}

// The function picker keeps the "Templates" tab: visited after the
// functions were listed, it is filled as in any gallery; OK on it answers
// no function (a template is no function, and there is no chart to load it
// into).
TEST_F(ZuzGalleryTest, TheFunctionPickersTemplatesTabIsFilledAndAnswersNoFunction)
{
  TGalleryAnswer Templates([](TZuzGallery* G) {
    EXPECT_TRUE(G->TabTemplates->TabVisible());
    EXPECT_GT(G->LBFuncs->Count(), 1);
    // Uses a click on the tab, so the page is filled by the control's own change of page and not
    // by a direct call of the handler.
    G->TabTypes->ClickTab(G->TabTemplates->TabIndex());
    EXPECT_EQ(G->TabTypes->ActivePage(), G->TabTemplates);
    EXPECT_GE(G->Templates->ChartCount(), 4);
    return mrOk;
  });
  EXPECT_EQ(GetChartGalleryFunction(nullptr), nullptr);
}

// The functions are listed as any sorted list of the library sorts its
// rows: by letter whatever the case, so "Add" comes before "ADX" and
// "Root Mean Square" before "RVI" (as Python's casefold sort puts them).
TEST_F(ZuzGalleryTest, TheFunctionsAreListedByLetterWhateverTheCase)
{
  std::vector<String> Listed;
  TGalleryAnswer Functions([&](TZuzGallery* G) {
    for (int32_t I = 0; I < G->LBFuncs->Count(); ++I)
      Listed.push_back(G->LBFuncs->Items()->Strings(I));
    return mrCancel;
  });
  GetChartGalleryFunction(nullptr);
  // A caption that is not listed gives the number of rows, one past the last. The assertion below
  // catches that for the second caption, and for the first the comparison fails, since that number
  // is not below a real row.
  const auto Row = [&Listed](const char* Caption) {
    return std::find(Listed.begin(), Listed.end(), QString::fromLatin1(Caption)) - Listed.begin();
  };
  // Pairs whose order depends on ignoring case. Compared by character code, the capital "D" of
  // "ADX" comes before the small "d" of "Add", and the two would change places.
  const struct {
    const char* First;
    const char* Then;
  } Pairs[] = {
      {"Accelerator Decelerator", "ADX"},
      {"Add", "ADX"},
      {"Alligator", "ATR"},
      {"ATR", "Average"},
      {"Root Mean Square", "RVI"},
      {"Volume Oscillator", "y = f(x)"},
  };
  for (const auto& P : Pairs) {
    SCOPED_TRACE(std::string(P.First) + " / " + P.Then);
    ASSERT_LT(Row(P.Then), static_cast<std::ptrdiff_t>(Listed.size()));
    EXPECT_LT(Row(P.First), Row(P.Then));
  }
  // Checks neighbours over the whole list, so a function added later is covered without a pair of
  // its own.
  for (size_t I = 1; I < Listed.size(); ++I)
    EXPECT_LE(QString::compare(Listed[I - 1], Listed[I], Qt::CaseInsensitive), 0) << qPrintable(Listed[I]);
}

// Multiply previews on a walk around zero: the samples start at a whole
// number of thousandths below 1 and each next one moves by -0.025 to
// +0.024 in thousandths; every source series takes the samples asked for.
TEST_F(ZuzGalleryTest, MultiplyPreviewsOnAWalkOfThousandths)
{
  std::vector<std::vector<double>> Sources;
  TGalleryAnswer Functions([&](TZuzGallery* G) {
    const int32_t Row = G->LBFuncs->Items()->IndexOf(QStringLiteral("Multiply"));
    EXPECT_GE(Row, 0);
    if (Row < 0)
      return mrCancel;
    G->LBFuncs->SetItemIndex(Row);
    G->LBFuncsClick();
    // Set after the function is chosen, so the 40 samples have to reach series that are already
    // being previewed.
    G->TBData->SetPosition(40);
    // Leaves out the last series, and the test on FunctionType skips calculated ones before it, so
    // that only source samples are collected.
    for (int32_t I = 0; I + 1 < G->ChartFunctions->SeriesCount(); ++I) {
      TChartSeries* S = G->ChartFunctions->GetSeries(I);
      if (S->FunctionType())
        continue;
      std::vector<double> Values;
      for (int32_t V = 0; V < S->Count(); ++V)
        Values.push_back(S->YValue(V));
      Sources.push_back(Values);
    }
    return mrCancel;
  });
  GetChartGalleryFunction(nullptr);
  ASSERT_FALSE(Sources.empty());
  for (const std::vector<double>& Values : Sources) {
    ASSERT_EQ(Values.size(), 40u);
    const auto Thousandths = [](double V) { return V * 1000; };
    EXPECT_GE(Values[0], 0);
    EXPECT_LE(Values[0], 0.999 + 1e-9);
    for (size_t I = 0; I < Values.size(); ++I) {
      const double T = Thousandths(Values[I]);
      // Decimal fractions are not exact in binary, so a whole number of thousandths is only
      // expected within a small tolerance.
      EXPECT_NEAR(T, std::round(T), 1e-6) << I;
      if (I > 0) {
        // Both values are rounded before they are subtracted, so the step is a whole number and
        // the limits are exact. From 0.512 to 0.536 the step is 24, the largest allowed.
        const double Step = std::round(T) - std::round(Thousandths(Values[I - 1]));
        EXPECT_GE(Step, -25) << I;
        EXPECT_LE(Step, 24) << I;
      }
    }
  }
}

TEST_F(ZuzGalleryTest, TheSamplesSetThePointsOfAFunctionOfX)
{
  int32_t Shown = 0;
  std::vector<int32_t> Counts;
  TGalleryAnswer Functions([&](TZuzGallery* G) {
    // Find y = f(x) on whichever function page holds it.
    for (int32_t P = 0; P < G->CBFuncPage->Items()->Count() && G->LBFuncs->Items()->IndexOf(ZuzMsg_FunctionCustom) < 0;
         ++P) {
      G->CBFuncPage->SetItemIndex(P);
      G->CBFuncPage->OnChange(G->CBFuncPage);
    }
    const int32_t Row = G->LBFuncs->Items()->IndexOf(ZuzMsg_FunctionCustom);
    EXPECT_GE(Row, 0);
    if (Row < 0)
      return mrCancel;
    G->LBFuncs->SetItemIndex(Row);
    G->LBFuncsClick();
    // Counts the points of the calculated series, looked up afresh on each call. A preview without
    // one gives -1, which matches none of the expected counts.
    const auto Points = [&] {
      for (int32_t I = 0; I < G->ChartFunctions->SeriesCount(); ++I)
        if (G->ChartFunctions->GetSeries(I)->FunctionType())
          return G->ChartFunctions->GetSeries(I)->Count();
      return -1;
    };
    Shown = Points();
    // 200 and 1 are the two ends of the samples bar and 30 lies between them. The order goes up
    // and then down, so points have to be added as well as removed.
    for (int32_t Samples : {30, 200, 1}) {
      G->TBData->SetPosition(Samples);
      Counts.push_back(Points());
    }
    return mrCancel;
  });
  GetChartGalleryFunction(nullptr);
  EXPECT_GT(Shown, 0);
  EXPECT_EQ(Counts, (std::vector<int32_t>{30, 200, 1}));
}

TEST_F(ZuzGalleryTest, HooksReachTheListBox)
{
  // The test installs nothing itself: both hooks must already be in place when a program has the
  // gallery linked in.
  EXPECT_TRUE(static_cast<bool>(ZuzAddGalleryHook));
  EXPECT_TRUE(static_cast<bool>(ZuzChangeGalleryHook));
}

// Shut down, the editor library lends the series list box no gallery: its
// add and change buttons may not reach a unit that is gone.
TEST_F(ZuzGalleryTest, ShutDownTakesTheHooksOutOfTheListBox)
{
  // Declared before the hooks are touched and kept to the end of the test, because shutting the
  // editor down clears hooks that other tests expect to find.
  const TEditorHooksKept Kept;
  // Installed first, so that finding them empty after the shutdown shows that the shutdown removed
  // them.
  InstallGalleryHooks();
  ASSERT_TRUE(ZuzAddGalleryHook && ZuzChangeGalleryHook);
  FinalizeChartEditor();
  EXPECT_FALSE(ZuzAddGalleryHook);
  EXPECT_FALSE(ZuzChangeGalleryHook);
}

TEST_F(ZuzGalleryTest, GoldenSeriesPage)
{
  TGoldenLook Look;
  // The miniatures are filled with sample values, so the seed is fixed before the dialog creates
  // them; otherwise the picture would differ from run to run.
  ZuzSeedSampleValues(52);
  QImage Shot;
  TGalleryAnswer Picture([&](TZuzGallery* G) {
    G->SetBounds(0, 0, 560, 420);
    // Lets the layout and painting caused by the new bounds finish before the picture is taken.
    QApplication::processEvents();
    Shot = G->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return mrCancel;
  });
  int32_t SubIndex = 0;
  CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex, 560, 420);
  EXPECT_GOLDEN(Shot, QStringLiteral("gallery_series"), 24, 400);
}

} // namespace

// An embedded function gallery outlives the chart it was given: Apply then
// adds nothing anywhere and tells nobody.
TEST_F(ZuzGalleryTest, AnEmbeddedFunctionGalleryOutlivesItsTargetChart)
{
  auto Target = std::make_unique<TEditorChart>();
  int32_t Told = 0;
  // The gallery is embedded here and not run as a modal dialog, so the test owns it and presses
  // its button itself. The callback counts how often the gallery reports that something was
  // applied.
  std::unique_ptr<TZuzGallery> G(TZuzGallery::AddFunctionGallery(nullptr, Target.get(), [&](TObject*) { ++Told; }));
  ASSERT_GT(G->ChartFunctions->SeriesCount(), 0);
  G->BOK->Click();
  EXPECT_EQ(Told, 1);
  EXPECT_GT(Target->SeriesCount(), 0);
  // The gallery stays alive with its target gone. The next press must notice that, so the count
  // remains at 1.
  Target.reset();
  G->BOK->Click();
  EXPECT_EQ(Told, 1);
}

// What the embedded function gallery applies reads the target chart's own
// data: the copied function series takes its data from the copy of the
// sample series, and keeps it (and its values) once the dialog has gone.
TEST_F(ZuzGalleryTest, AnAppliedFunctionReadsTheCopiedSamplesAfterTheDialogGoes)
{
  auto Target = std::make_unique<TEditorChart>();
  std::unique_ptr<TZuzGallery> G(TZuzGallery::AddFunctionGallery(nullptr, Target.get(), [](TObject*) {}));
  ASSERT_GE(G->ChartFunctions->SeriesCount(), 2);
  // The target has series of its own, so the copied ones are found from this index onwards.
  const int32_t Before = Target->SeriesCount();
  G->BOK->Click();
  ASSERT_EQ(Target->SeriesCount(), Before + G->ChartFunctions->SeriesCount());
  TChartSeries* Calculated = nullptr;
  for (int32_t I = Before; I < Target->SeriesCount(); ++I)
    if (Target->GetSeries(I)->FunctionType())
      Calculated = Target->GetSeries(I);
  ASSERT_NE(Calculated, nullptr);
  ASSERT_EQ(Calculated->DataSources().size(), 1u);
  auto* Source = dynamic_cast<TChartSeries*>(Calculated->DataSource());
  ASSERT_NE(Source, nullptr);
  EXPECT_EQ(Source->ParentChart(), Target.get()) << "reads the dialog's sample series";
  // Destroying the dialog also takes its preview chart away. A link that still led there would be
  // cut or left dangling, so the source and its values are checked again afterwards.
  G.reset();
  ASSERT_EQ(Calculated->DataSources().size(), 1u);
  EXPECT_EQ(Calculated->DataSource(), Source);
  EXPECT_GT(Source->Count(), 0);
  EXPECT_GT(Calculated->Count(), 0);
  // Draws the chart after the dialog has gone, so the copied series are also used in painting and
  // not only counted.
  Target->Render();
}

// The program frees the series being changed, the current series or the
// whole chart while the gallery waits: the answer then touches nothing
// freed, changes no series in the freed one's place, and adds to a chart
// only while it lives (a current series gone leaves the addition to its
// chart). The series list's change of kind goes through the same gallery
// for the first selected series: with that one gone there is no kind to
// give the others, which stay as they were.
TEST_F(ZuzGalleryTest, WhatTheProgramFreesWhileTheGalleryWaitsIsLeftAlone)
{
  // Entry says by which way the gallery is opened, and Freed what the program destroys while the
  // dialog is still waiting for its answer.
  enum TEntry { Change, Add, AddTemplate, ListChange };
  enum TFreed { TheSeries, TheChart };
  struct Case {
    const char* Name;
    TEntry Entry;
    TFreed Freed;
    bool Made;        // a series comes back
    int32_t Left;     // series on the chart afterwards (when it lives)
    const char* Kind; // of the last series then
  };
  // In the first row the chart is left with its line only. In the third the line stays and a new
  // line joins it, which makes 2. In the last the line that was asked about is gone, and the bar
  // must not be changed in its place.
  const Case Cases[] = {
      {"changing the bar, the bar freed", Change, TheSeries, false, 1, "TLineSeries"},
      {"changing the bar, the chart freed", Change, TheChart, false, 0, ""},
      {"adding with the bar current, the bar freed", Add, TheSeries, true, 2, "TLineSeries"},
      {"adding with the bar current, the chart freed", Add, TheChart, false, 0, ""},
      {"adding a template, the chart freed", AddTemplate, TheChart, false, 0, ""},
      {"the list changing both, the line asked about freed", ListChange, TheSeries, false, 1, "TBarSeries"},
  };
  const auto OldChange = ZuzChangeGalleryHook;
  const auto RestoreHook = qScopeGuard([&] { ZuzChangeGalleryHook = OldChange; });
  // The list box opens the gallery through this hook, so it is set to the real function for the
  // last row. The guard above restores the previous value.
  ZuzChangeGalleryHook = ZuzChangeGallery;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Replaces the chart, because the previous row has freed a series or the whole chart.
    SetUp();
    std::unique_ptr<TChartListBox> List;
    if (C.Entry == ListChange) {
      List = std::make_unique<TChartListBox>(nullptr);
      List->SetMultiSelect(true);
      List->SetChart(Chart.get());
      List->SelectAll();
      ASSERT_EQ(List->SelCount(), 2);
    }
    // The series the program frees, and the one it leaves.
    TChartSeries* Freed = C.Entry == ListChange ? static_cast<TChartSeries*>(Chart->Line) : Chart->Bar;
    TChartSeries* Kept = C.Entry == ListChange ? static_cast<TChartSeries*>(Chart->Bar) : Chart->Line;
    TGalleryAnswer Answer([&](TZuzGallery* G) {
      if (C.Entry == AddTemplate) {
        G->TabTypes->SetActivePage(G->TabTemplates);
        G->TabTypesChange();
        G->Templates->SelectChart(G->Templates->Chart(3));
      } else {
        for (TGalleryChart* Mini : G->ChartGalleryPanel1->Charts())
          if (Mini->GetSeries(0)->ClassName() == QStringLiteral("TLineSeries"))
            G->ChartGalleryPanel1->SelectChart(Mini);
      }
      // Happens inside the answer, while the call that opened the gallery is still on the stack
      // and holds what it was given. That is the moment the test is about.
      if (C.Freed == TheChart)
        Chart.reset();
      else
        delete Freed;
      return mrOk;
    });
    TChartSeries* Made = nullptr;
    int32_t SubIndex = 0;
    switch (C.Entry) {
    case Change: {
      // A local copy is passed because the gallery sets the pointer it receives to null when the
      // series behind it has gone.
      TChartSeries* S = Chart->Bar;
      EXPECT_EQ(ZuzChangeGallery(nullptr, S), nullptr);
      EXPECT_EQ(S, nullptr) << "no series took the freed one's place";
      break;
    }
    case Add:
      Made = ZuzAddGallery(nullptr, Chart.get(), Chart->Bar);
      break;
    case AddTemplate:
      Made = CreateNewSeriesGallery(nullptr, nullptr, Chart.get(), true, false, SubIndex);
      break;
    case ListChange:
      List->ChangeTypeSeries(List.get());
      break;
    }
    EXPECT_EQ(Made != nullptr, C.Made);
    // With the chart gone only the list can still be checked: it must have dropped the series it
    // was showing. The checks further down need a living chart.
    if (!Chart) {
      if (List) {
        EXPECT_EQ(List->Count(), 0);
      }
      continue;
    }
    ASSERT_EQ(Chart->SeriesCount(), C.Left);
    // The series that was not asked about is compared by address, so replacing it with an equal
    // one would fail as well.
    EXPECT_EQ(Chart->GetSeries(0), Kept) << "the series not asked about stays as it was";
    EXPECT_EQ(Chart->GetSeries(C.Left - 1)->ClassName(), QString::fromLatin1(C.Kind));
    if (Made) {
      EXPECT_EQ(Chart->GetSeries(C.Left - 1), Made);
    }
    if (List) {
      EXPECT_EQ(List->Count(), C.Left);
    }
  }
}
