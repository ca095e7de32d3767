// The surface family's pages on the series page over a real chart, driven
// as a user drives them.
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/BubbleCloudEditor.h"
#include "chart/editor/series/ColorGridEditor.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/TowerSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/Point3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/VectorSeriesEditor.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/editor/series/SurfaceSeriesEditors.h"
#include "chart/series/surface/BubbleCloudSeries.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/TowerSeries.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/surface/Vector3DSeries.h"
#include "chart/series/surface/WaterFallSeries.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "chart/canvasctl/ZuzButton.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Adds nothing to SeriesPageTest but a suite name. A typical test makes a series with
// AddFilledKind, opens its page with OpenPage, works the page's controls and then reads the series
// back. Series stay on the fixture's chart for the whole test, which is why tests that loop give
// each one a name of its own.
class SurfacePagesTest : public SeriesPageTest {};

// Item 0 stands for neither frame, item 1 for the wire frame and item 2 for the dot frame, and the
// two flags must never be on together.
TEST_F(SurfacePagesTest, DrawingModes)
{
  auto* Surface = AddFilledKind<TSurfaceSeries>("Seabed", 6);
  // Set before the page opens, so that the page has to pick item 2 from the series and cannot pass
  // with its initial item.
  Surface->SetDotFrame(true);
  auto* E = OpenPage<TSurfaceSeriesEditor>(Surface);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->RadioGroup1->ItemIndex(), 2);
  struct Case {
    int32_t Item;
    bool Wire, Dot;
  };
  // The order makes each step undo something: 0 clears the dot frame set above, 2 turns it on
  // again, 1 has to swap dots for wires, and the last 0 has to clear the wires.
  for (const Case& C : {Case{0, false, false}, Case{2, false, true}, Case{1, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(C.Item);
    E->RadioGroup1->SetItemIndex(C.Item);
    // The handler is called by hand after the index is in place, because it is the handler's work
    // on the series that is under test.
    E->RadioGroup1->OnClick(E->RadioGroup1);
    EXPECT_EQ(Surface->WireFrame(), C.Wire);
    EXPECT_EQ(Surface->DotFrame(), C.Dot);
  }
}

TEST_F(SurfacePagesTest, OptionsWriteTheSeries)
{
  auto* Surface = AddFilledKind<TSurfaceSeries>("Seabed", 6);
  auto* E = OpenPage<TSurfaceSeriesEditor>(Surface);
  // The values before the toggles are kept because the test asks only for a change, not for
  // particular defaults.
  const bool Smooth = Surface->SmoothPalette(), Fast = Surface->FastBrush(), Hide = Surface->HideCells();
  ToggleCheck(E->CBSmooth);
  ToggleCheck(E->CBFastBrush);
  ToggleCheck(E->CBHideCells);
  // One move of the bar has to reach two places, the series and the label beside the bar.
  E->TBTransp->SetPosition(45);
  EXPECT_NE(Surface->SmoothPalette(), Smooth);
  EXPECT_NE(Surface->FastBrush(), Fast);
  EXPECT_NE(Surface->HideCells(), Hide);
  EXPECT_EQ(Surface->Transparency(), 45);
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("45"));
}

TEST_F(SurfacePagesTest, OneGrid3DTabRefreshedAtEachShow)
{
  auto* A = AddFilledKind<TSurfaceSeries>("A", 6);
  auto* E = OpenPage<TSurfaceSeriesEditor>(A);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  // Grid3DForm is held as a plain form; the cast proves that it is the Grid 3D page and gives
  // access to the series it edits.
  auto* G = dynamic_cast<TGrid3DSeriesEditor*>(E->Grid3DForm);
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Grid3D, A);
  // Shown again (the same page, its Tag unchanged): still one tab.
  E->Hide();
  // A page that added its tab at each show without looking for the earlier one would now count
  // two.
  E->Show();
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  // The same form object is expected, so pointers to it taken before the second show stay good.
  EXPECT_EQ(E->Grid3DForm, G);
}

// The point 3D and bubble cloud pages, shown again, refresh their "Grid 3D"
// tab from the series: palette steps the program changed meanwhile show.
TEST_F(SurfacePagesTest, Point3DAndBubbleCloudRefreshTheirGrid3DTabWhenShownAgain)
{
  // The two pages share no class that has Grid3DForm, so each case brings its own way to reach it.
  // Open also hands the series out through its reference parameter, typed as the common base that
  // has the palette steps.
  struct TCase {
    const char* Name;
    std::function<TForm*(TCustom3DPaletteSeries*&)> Open;
    std::function<TForm*(TForm*)> Grid3DOf;
  };
  const TCase Cases[] = {
      {"point 3D",
       [this](TCustom3DPaletteSeries*& S) -> TForm* {
         auto* P = AddFilledKind<TPoint3DSeries>("Soundings", 6);
         S = P;
         return OpenPage<TPoint3DSeriesEditor>(P);
       },
       [](TForm* E) { return static_cast<TPoint3DSeriesEditor*>(E)->Grid3DForm; }},
      {"bubble cloud",
       [this](TCustom3DPaletteSeries*& S) -> TForm* {
         auto* B = AddFilledKind<TBubbleCloudSeries>("Cloud", 6);
         S = B;
         return OpenPage<TBubbleCloudEditor>(B);
       },
       [](TForm* E) { return static_cast<TBubbleCloudEditor*>(E)->Grid3DForm; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Filled in by Open through the reference; it is read only after the page has been checked.
    TCustom3DPaletteSeries* S = nullptr;
    TForm* E = C.Open(S);
    ASSERT_NE(E, nullptr);
    auto* G = dynamic_cast<TGrid3DSeriesEditor*>(C.Grid3DOf(E));
    ASSERT_NE(G, nullptr);
    // Seven more than the series has now, so the new count surely differs from the one shown: 32
    // steps, for instance, would become 39.
    const int32_t Steps = S->PaletteSteps() + 7;
    S->SetPaletteSteps(Steps);
    // The control must still be out of date here. If it already showed the new count, the check
    // after the second show would prove nothing about the refresh.
    ASSERT_NE(G->UDPalette->Position(), Steps);
    E->Hide();
    E->Show();
    // The tab is refreshed in place: the form stays the same and only its contents change.
    EXPECT_EQ(C.Grid3DOf(E), G);
    EXPECT_EQ(G->UDPalette->Position(), Steps);
  }
}

// The "Grid 3D" tab belongs to the page that added it: opening another
// series drops it, and opening the series again brings back one.
TEST_F(SurfacePagesTest, Grid3DTabLeavesWithItsPage)
{
  // Only the series differs between the cases. Their pages are never touched by class, since the
  // fixture's Open takes any series and the tabs are counted by caption.
  struct Case {
    const char* Name;
    std::function<TChartSeries*()> Add;
  };
  const Case Cases[] = {
      {"Surface", [this] { return AddFilledKind<TSurfaceSeries>("Surface", 6); }},
      {"TriSurface", [this] { return AddFilledKind<TTriSurfaceSeries>("TriSurface", 6); }},
      {"Contour", [this] { return AddFilledKind<TContourSeries>("Contour", 6); }},
      {"BubbleCloud", [this] { return AddFilledKind<TBubbleCloudSeries>("BubbleCloud", 6); }},
      {"ColorGrid", [this] { return AddFilledKind<TColorGridSeries>("ColorGrid", 6); }},
      {"Tower", [this] { return AddFilledKind<TTowerSeries>("Tower", 6); }},
      {"Point3D", [this] { return AddFilledKind<TPoint3DSeries>("Point3D", 6); }},
      {"Vector3D", [this] { return AddFilledKind<TVector3DSeries>("Vector3D", 6); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TChartSeries* S = C.Add();
    // This is the fixture's own Open, which shows the page for the series, whatever class that
    // page has.
    Open(S);
    EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
    // A line series brings no Grid 3D tab of its own, so a count above 0 could only be one left
    // behind by the page before.
    Open(Kind("TLineSeries"));
    EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 0) << VisibleTabs().join(u',').toStdString();
    // Coming back must give exactly one tab: 0 would mean that it was not added again, 2 that the
    // earlier one had survived. On failure the message lists the tabs that are there.
    Open(S);
    EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
  }
}

TEST_F(SurfacePagesTest, WaterFallLinesEditTheWaterLines)
{
  auto* W = AddFilledKind<TWaterFallSeries>("Falls", 6);
  auto* E = OpenPage<TWaterFallEditor>(W);
  ASSERT_NE(E, nullptr);
  // The tab is clicked before its controls are looked at, as a user would open it, so that a pen
  // page made on opening is there.
  E->PageControl1->ClickTab(E->TabLines->TabIndex());
  // Guards the Controls(0) below, which needs at least one control on the sheet.
  ASSERT_GT(E->TabLines->ControlCount(), 0);
  auto* P = dynamic_cast<TPenDialog*>(E->TabLines->Controls(0));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->ThePen, W->WaterLines());
  // The series has two pens. This makes sure that they are different objects, so the check above
  // cannot be met by a page that edits the ordinary pen.
  EXPECT_NE(P->ThePen, W->Pen());
}

// The pen or brush the page on Sheet edits.
const void* EditedPart(TTabSheet* Sheet)
{
  // Looks at the direct children of the sheet only and returns the part of the first pen or brush
  // page found. The result is an untyped address, so pens and brushes can be compared alike, by
  // identity and not by their settings.
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I) {
    if (auto* P = dynamic_cast<TPenDialog*>(Sheet->Controls(I)))
      return P->ThePen;
    if (auto* B = dynamic_cast<TBrushDialog*>(Sheet->Controls(I)))
      return B->TheBrush;
  }
  // Neither kind of page is on the sheet, for instance because its tab was never opened.
  return nullptr;
}

// Adds OpenTab, which takes the path to a tab as pointers to members of the page class. A test can
// thus name the tabs before the page exists, and the compiler checks that they belong to that
// class.
class SurfacePartTabsTest : public SurfacePagesTest {
protected:
  // The page E of a new series S with the tabs of Path clicked in turn
  // (each on its page control): what the last tab edits, and Part of S.
  template <class S, class E>
  std::pair<const void*, const void*>
  OpenTab(const char* Name, std::initializer_list<std::pair<TPageControl * E::*, TTabSheet * E::*>> Path,
          const void* (*Part)(S*))
  {
    // The name must differ between calls within one test, because each call adds one more series
    // to the same chart.
    auto* Series = AddFilledKind<S>(Name, 6);
    auto* Page = OpenPage<E>(Series);
    // Path must not be empty: Last would stay null and EditedPart would read through it.
    TTabSheet* Last = nullptr;
    for (const auto& [Pages, Tab] : Path) {
      // Path runs from the outside in. For the border of the sides it first clicks TabSides on
      // PageControl1, then TabSidesBorder on PageSides, and Last ends as the inner sheet.
      Last = Page->*Tab;
      (Page->*Pages)->ClickTab(Last->TabIndex());
    }
    // The edited part comes first and the expected one second; the caller unpacks them in that
    // order.
    return {EditedPart(Last), Part(Series)};
  }
};

// Each pen or brush tab, opened as a user opens it (a nested tab through
// its parent), edits the pen or brush of the series its caption names.
TEST_F(SurfacePartTabsTest, PenAndBrushTabsEditTheirOwnPart)
{
  using Surf = TSurfaceSeriesEditor;
  using Tri = TTriSurfaceSeriesEditor;
  using Cloud = TBubbleCloudEditor;
  // Open hides the series and page types behind one signature, so that cases with different
  // template arguments fit in one table.
  struct Case {
    const char* Name;
    std::function<std::pair<const void*, const void*>()> Open;
  };
  const Case Cases[] = {
      {"surface border",
       [&] {
         // The path has a single step, as the tab sits directly on the page's main control.
         return OpenTab<TSurfaceSeries, Surf>("S1", {{&Surf::PageControl1, &Surf::TabBorder}},
                                              [](TSurfaceSeries* S) -> const void* { return S->Pen(); });
       }},
      {"surface pattern",
       [&] {
         return OpenTab<TSurfaceSeries, Surf>("S2", {{&Surf::PageControl1, &Surf::TabPattern}},
                                              [](TSurfaceSeries* S) -> const void* { return S->Brush(); });
       }},
      {"surface sides, border first",
       [&] {
         // Two steps, as this tab lies on the inner page control of the Sides tab. The expected
         // part is the pen of the sides, not the series' own pen.
         return OpenTab<TSurfaceSeries, Surf>(
             "S3", {{&Surf::PageControl1, &Surf::TabSides}, {&Surf::PageSides, &Surf::TabSidesBorder}},
             [](TSurfaceSeries* S) -> const void* { return S->SideLines(); });
       }},
      {"surface sides, pattern",
       [&] {
         // The same outer tab as in the case before, but with a brush as the part: SideBrush and
         // not Brush.
         return OpenTab<TSurfaceSeries, Surf>(
             "S4", {{&Surf::PageControl1, &Surf::TabSides}, {&Surf::PageSides, &Surf::TabSidesPattern}},
             [](TSurfaceSeries* S) -> const void* { return S->SideBrush(); });
       }},
      {"triangle surface border",
       [&] {
         return OpenTab<TTriSurfaceSeries, Tri>("T1", {{&Tri::PageControl1, &Tri::TabBorder}},
                                                [](TTriSurfaceSeries* S) -> const void* { return S->Pen(); });
       }},
      {"triangle surface pattern",
       [&] {
         return OpenTab<TTriSurfaceSeries, Tri>("T2", {{&Tri::PageControl1, &Tri::TabPattern}},
                                                [](TTriSurfaceSeries* S) -> const void* { return S->Brush(); });
       }},
      {"point 3D base line",
       [&] {
         using P = TPoint3DSeriesEditor;
         // The base line has a pen of its own, so the case also fails if the tab was bound to one
         // of the series' other pens.
         return OpenTab<TPoint3DSeries, P>("P1", {{&P::PageControl1, &P::TabBaseLine}},
                                           [](TPoint3DSeries* S) -> const void* { return S->BaseLine(); });
       }},
      {"tower pattern",
       [&] {
         using W = TTowerSeriesEditor;
         return OpenTab<TTowerSeries, W>("W1", {{&W::PageControl1, &W::TabPattern}},
                                         [](TTowerSeries* S) -> const void* { return S->Brush(); });
       }},
      {"bubble cloud border",
       [&] {
         return OpenTab<TBubbleCloudSeries, Cloud>("B1", {{&Cloud::PageControl1, &Cloud::TabBorder}},
                                                   [](TBubbleCloudSeries* S) -> const void* { return S->Pen(); });
       }},
      {"bubble cloud pattern",
       [&] {
         return OpenTab<TBubbleCloudSeries, Cloud>("B2", {{&Cloud::PageControl1, &Cloud::TabPattern}},
                                                   [](TBubbleCloudSeries* S) -> const void* { return S->Brush(); });
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto [Shown, Expected] = C.Open();
    // EditedPart gives null for a sheet without a pen or brush page. Were the expected part null
    // as well, the comparison would pass with nothing on the tab.
    ASSERT_NE(Expected, nullptr);
    EXPECT_EQ(Shown, Expected);
  }
}

// A tab of one of the pages: where the user clicks to open it (its parent
// tab first when nested), and the part of the series it edits.
struct TSurfacePartTab {
  // Used only to name the tab in a failure message.
  const char* Caption;
  // Pairs of a page control and the tab to click on it, outermost first. The sheet of the last
  // pair is the one whose part is checked.
  std::vector<std::pair<TPageControl*, TTabSheet*>> Clicks;
  // Takes the series as an argument, so the same entry can be asked about whichever series the
  // page is showing.
  std::function<const void*(TChartSeries*)> Part;
};

// A page kept by a host that shows one page for the series of a kind, shown
// for another series of the chart after every tab was opened: each pen and
// brush tab then edits that series' part, and so does the "Grid 3D" tab,
// whether the series shown first is freed before or after.
TEST(SurfacePagesShownAgain, ForAnotherSeriesEveryTabEditsThatOne)
{
  // This is a plain TEST without the fixture, and Qt needs its application object before the first
  // widget is made.
  EnsureQtApplication();
  using TParts = std::vector<TSurfacePartTab>;
  const auto Pen = [](TChartSeries* S) -> const void* { return S->Pen(); };
  const auto Brush = [](TChartSeries* S) -> const void* { return S->Brush(); };
  // The surface page's own tabs, on a page of that class or a descendant.
  const auto SurfaceTabs = [&](TSurfaceSeriesEditor* E) {
    // The entries hold pointers to the controls of this very page, so the list must be built from
    // a living page and not outlive it.
    return TParts{
        {"Border", {{E->PageControl1, E->TabBorder}}, Pen},
        {"Pattern", {{E->PageControl1, E->TabPattern}}, Brush},
        {"Sides/Border",
         {{E->PageControl1, E->TabSides}, {E->PageSides, E->TabSidesBorder}},
         [](TChartSeries* S) -> const void* { return static_cast<TSurfaceSeries*>(S)->SideLines(); }},
        {"Sides/Pattern",
         {{E->PageControl1, E->TabSides}, {E->PageSides, E->TabSidesPattern}},
         [](TChartSeries* S) -> const void* { return static_cast<TSurfaceSeries*>(S)->SideBrush(); }},
    };
  };
  // The helper that runs the test makes the series and pages itself, so a case holds factories and
  // accessors and no objects. Tabs and Grid3D cast the page unchecked, hence they must match the
  // class made by NewPage.
  struct TCase {
    const char* Name;
    std::function<TChartSeries*(TCustomChart*)> NewSeries;
    std::function<TForm*(TComponent*)> NewPage;
    std::function<TParts(TForm*)> Tabs;
    std::function<TForm*(TForm*)> Grid3D;
  };
  const TCase Cases[] = {
      {"surface", [](TCustomChart* C) -> TChartSeries* { return new TSurfaceSeries(C); },
       [](TComponent* O) -> TForm* { return new TSurfaceSeriesEditor(O); },
       [&](TForm* P) { return SurfaceTabs(static_cast<TSurfaceSeriesEditor*>(P)); },
       [](TForm* P) { return static_cast<TSurfaceSeriesEditor*>(P)->Grid3DForm; }},
      {"water fall", [](TCustomChart* C) -> TChartSeries* { return new TWaterFallSeries(C); },
       [](TComponent* O) -> TForm* { return new TWaterFallEditor(O); },
       [&](TForm* P) {
         auto* E = static_cast<TWaterFallEditor*>(P);
         // The water fall page descends from the surface page, so it must pass for the inherited
         // tabs as well as for its own Lines tab.
         TParts Tabs = SurfaceTabs(E);
         Tabs.push_back({"Lines", {{E->PageControl1, E->TabLines}}, [](TChartSeries* S) -> const void* {
                           return static_cast<TWaterFallSeries*>(S)->WaterLines();
                         }});
         return Tabs;
       },
       [](TForm* P) { return static_cast<TSurfaceSeriesEditor*>(P)->Grid3DForm; }},
      {"iso-surface", [](TCustomChart* C) -> TChartSeries* { return new TIsoSurfaceSeries(C); },
       [](TComponent* O) -> TForm* { return new TIsoSurfaceEditor(O); },
       [&](TForm* P) {
         auto* E = static_cast<TIsoSurfaceEditor*>(P);
         // Here too the inherited surface tabs are checked first, with the band pen's tab added to
         // them.
         TParts Tabs = SurfaceTabs(E);
         Tabs.push_back({"Bands", {{E->PageControl1, E->TabBands}}, [](TChartSeries* S) -> const void* {
                           return static_cast<TIsoSurfaceSeries*>(S)->BandPen();
                         }});
         return Tabs;
       },
       [](TForm* P) { return static_cast<TSurfaceSeriesEditor*>(P)->Grid3DForm; }},
      {"triangle surface", [](TCustomChart* C) -> TChartSeries* { return new TTriSurfaceSeries(C); },
       [](TComponent* O) -> TForm* { return new TTriSurfaceSeriesEditor(O); },
       [&](TForm* P) {
         auto* E = static_cast<TTriSurfaceSeriesEditor*>(P);
         // This page is no surface page and has no Sides tab, so its three tabs are listed in
         // full. Outline edits Border(), a pen apart from the one on the Border tab.
         return TParts{{"Border", {{E->PageControl1, E->TabBorder}}, Pen},
                       {"Pattern", {{E->PageControl1, E->TabPattern}}, Brush},
                       {"Outline", {{E->PageControl1, E->TabOutline}}, [](TChartSeries* S) -> const void* {
                          return static_cast<TTriSurfaceSeries*>(S)->Border();
                        }}};
       },
       [](TForm* P) { return static_cast<TTriSurfaceSeriesEditor*>(P)->Grid3DForm; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Used both before and after the change of series, so that each tab has been opened for the
    // first series and is opened once more for the other.
    const auto OpenEach = [&](TForm* Page) {
      for (const TSurfacePartTab& T : C.Tabs(Page))
        for (const auto& [Pages, Tab] : T.Clicks) {
          // Going to the first tab beforehand makes the next click a real change of tab, even when
          // the wanted tab was the active one. For a nested tab this happens on the outer control
          // first, then on the inner one.
          Pages->ClickTab(0);
          Pages->ClickTab(Tab->TabIndex());
        }
    };
    // Receives how to make a series and a page, what to do while the first series is shown, and
    // what to check once the page shows the other one.
    ExpectShownAgainForAnotherSeries(
        C.NewSeries, C.NewPage, [&](TForm* Page, TChartSeries*) { OpenEach(Page); },
        [&](TForm* Page, TChartSeries* Other) {
          // A tab may renew its contents only when it is opened, so the tabs are clicked again
          // before any of them is checked.
          OpenEach(Page);
          // The list is asked for again and not kept from before, so it holds the sheets that the
          // page has now.
          for (const TSurfacePartTab& T : C.Tabs(Page)) {
            SCOPED_TRACE(T.Caption);
            // The innermost sheet of the path is compared with the part of the series now shown;
            // an address from the first series would not match.
            EXPECT_EQ(EditedPart(T.Clicks.back().second), T.Part(Other));
          }
          // The Grid 3D page is a form of its own with its own pointer to the series, so it needs
          // a check besides the pen and brush tabs.
          auto* Colours = dynamic_cast<TGrid3DSeriesEditor*>(C.Grid3D(Page));
          ASSERT_NE(Colours, nullptr);
          EXPECT_EQ(Colours->Grid3D, Other);
        });
  }
}

TEST_F(SurfacePagesTest, IsoSurfaceYPlane)
{
  auto* Iso = AddFilledKind<TIsoSurfaceSeries>("Iso", 6);
  Iso->SetUseY(true);
  // The first text tried below, a lone minus, must leave this 2 in place. Then 7.5 moves the
  // plane, and the word that follows must leave it at 7.5.
  Iso->SetYPosition(2);
  auto* E = OpenPage<TIsoSurfaceEditor>(Iso);
  ASSERT_NE(E, nullptr);
  // The box comes from the surface page that this one descends from, and the iso-surface page
  // hides it.
  EXPECT_FALSE(E->CBSmooth->Visible());
  EXPECT_TRUE(E->EYPosition->Enabled());
  // The plane follows the edit at each change; a text that is no number is
  // reported through the application's handler and the plane stays.
  ExpectEditFollowsItsText(E->EYPosition, {{"-", 2, true}, {"7.5", 7.5, false}, {"shallow", 7.5, true}},
                           [&] { return Iso->YPosition(); });
  // Turns the option off: the series has to follow, and the edit for the position is disabled with
  // it.
  ToggleCheck(E->CBUseY);
  EXPECT_FALSE(Iso->UseYPosition());
  EXPECT_FALSE(E->EYPosition->Enabled());
  E->PageControl1->ClickTab(E->TabBands->TabIndex());
  auto* P = dynamic_cast<TPenDialog*>(E->TabBands->Controls(0));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->ThePen, Iso->BandPen());
}

// The Y plane shows in the series' own value format, thousands grouped
// where the format groups them; filling the edit with such a text reports
// nothing and writes nothing back, and the edit is enabled only with
// "Use Y".
TEST_F(SurfacePagesTest, IsoSurfaceYPlaneShownInTheSeriesValueFormat)
{
  // Format, position and the option are set on the series; Shown is the text expected in the edit.
  // Y is also the value that the series must still have at the end.
  struct TCase {
    const char* Name;
    const char* Format;
    double Y;
    bool UseY;
    const char* Shown;
  };
  // A # in the format prints a digit only if there is one, so 1234.5 ends after one decimal, while
  // the zeros of 0.00 pad 2 to two decimals. The negative case has the option off: the position is
  // still shown, but in a disabled edit.
  const TCase Cases[] = {
      {"Grouped", "#,##0.###", 1234.5, true, "1,234.5"},
      {"Negative", "#,##0.###", -0.25, false, "-0.25"},
      {"Decimals", "0.00", 2, true, "2.00"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Shown);
    // Must exist before the page opens, as the reports it listens for would come while the edit is
    // being filled.
    THandledExceptions Handled;
    auto* Iso = AddFilledKind<TIsoSurfaceSeries>(C.Name, 6);
    // All three settings are made before the page opens, because the page takes its texts from the
    // series at that point.
    Iso->SetValueFormat(QString::fromLatin1(C.Format));
    Iso->SetYPosition(C.Y);
    Iso->SetUseY(C.UseY);
    auto* E = OpenPage<TIsoSurfaceEditor>(Iso);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->EYPosition->Text(), QString::fromLatin1(C.Shown));
    EXPECT_EQ(E->CBUseY->Checked(), C.UseY);
    EXPECT_EQ(E->EYPosition->Enabled(), C.UseY);
    EXPECT_TRUE(Handled.TookNone());
    // Had the page read its own text back, the comma in 1,234.5 could have been reported as an
    // error or changed the value.
    EXPECT_EQ(Iso->YPosition(), C.Y);
    EXPECT_EQ(Iso->UseYPosition(), C.UseY);
  }
}

TEST_F(SurfacePagesTest, TriangleSurfacePage)
{
  auto* T = AddFilledKind<TTriSurfaceSeries>("Tri", 6);
  auto* E = OpenPage<TTriSurfaceSeriesEditor>(T);
  ASSERT_NE(E, nullptr);
  // The box is compared with the series and not with a fixed value, so the test does not depend on
  // the default.
  EXPECT_EQ(E->CBHide->Checked(), T->HideTriangles());
  ToggleCheck(E->CBHide);
  // The toggle has changed the box, so the two can be equal again only if the series followed.
  EXPECT_EQ(T->HideTriangles(), E->CBHide->Checked());
  E->TBTransp->SetPosition(30);
  EXPECT_EQ(T->Transparency(), 30);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  E->PageControl1->ClickTab(E->TabOutline->TabIndex());
  auto* P = dynamic_cast<TPenDialog*>(E->TabOutline->Controls(0));
  ASSERT_NE(P, nullptr);
  // The outline is the series' Border(), not its Pen(), which has a tab of its own.
  EXPECT_EQ(P->ThePen, T->Border());
}

TEST_F(SurfacePagesTest, Point3DPage)
{
  auto* P = AddFilledKind<TPoint3DSeries>("Soundings", 6);
  // A fraction that the whole-number edit cannot show, so that any writing back on opening would
  // be seen as a change from 7.6 to 8.
  P->SetDepthSize(7.6);
  auto* E = OpenPage<TPoint3DSeriesEditor>(P);
  ASSERT_NE(E, nullptr);
  // The whole-number edit shows 8, and opening writes nothing back.
  EXPECT_EQ(E->SEPointDepth->Text(), QStringLiteral("8"));
  EXPECT_EQ(P->DepthSize(), 7.6);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  // Besides Grid 3D, this page adds a second tab to the series page.
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_GalleryPoint), 1) << VisibleTabs().join(u',').toStdString();
  // Only typing may replace the fraction: the series now takes the whole number 12.
  TypeText(E->SEPointDepth, QStringLiteral("12"));
  EXPECT_EQ(P->DepthSize(), 12);
  ToggleCheck(E->CBColorEach);
  EXPECT_EQ(P->ColorEachPoint(), E->CBColorEach->Checked());
  // A single colour has no use while each point has its own, so the button is enabled just when
  // the box is off.
  EXPECT_EQ(E->BColor->Enabled(), !P->ColorEachPoint());
  E->TBTransp->SetPosition(20);
  EXPECT_EQ(P->Transparency(), 20);
  E->PageControl1->ClickTab(E->TabLine->TabIndex());
  auto* Pen = dynamic_cast<TPenDialog*>(E->TabLine->Controls(0));
  ASSERT_NE(Pen, nullptr);
  // The Line tab edits the pen of the connecting line, LinePen(), which is not the BaseLine() of
  // the tab beside it.
  EXPECT_EQ(Pen->ThePen, P->LinePen());
}

// Every track bar and up-down of the family's pages, and of their "Grid 3D"
// tab, has the range and step its page was designed with: the contour's
// level index runs over the series' levels.
TEST_F(SurfacePagesTest, RangesAndStepsAsDesigned)
{
  auto* Contour = AddFilledKind<TContourSeries>("Depths", 6);
  // Ten levels have the indexes 0 to 9, which is the range expected of the level control below.
  // The count is set before the page opens, so the page can take its range from it.
  Contour->SetNumLevels(10);
  auto* C = OpenPage<TContourSeriesEditor>(Contour);
  ASSERT_NE(C, nullptr);
  auto* G = dynamic_cast<TGrid3DSeriesEditor*>(C->Grid3DForm);
  ASSERT_NE(G, nullptr);
  // Each row gives a name for the message, the control, its lowest and highest value and its step.
  ExpectControlRanges({
      {"contour transparency", C->TBTransp, 0, 100, 5},
      {"contour number", C->UDNum, 1, 150, 1},
      {"contour index", C->UDLevel, 0, 9, 1},
      {"contour density", C->UDDensity, 1, 1000, 1},
      {"contour margin", C->UDMargin, -100, 10000, 1},
      {"grid 3D start alpha", G->TBStart, 0, 255, 16},
      {"grid 3D middle alpha", G->TBMid, 0, 255, 16},
      {"grid 3D end alpha", G->TBEnd, 0, 255, 16},
      {"grid 3D intervals", G->UDPalette, 1, 1000, 1},
      {"grid 3D legend every", G->UDLegendEvery, 1, 1000, 1},
      {"grid 3D X", G->UDXGrid, 1, 1000, 1},
      {"grid 3D Z", G->UDZGrid, 1, 1000, 1},
      {"grid 3D depth", G->UDDepth, 1, 100, 1},
  });
  // Each page is looked at while it is the one open: opening the next
  // series' page frees it.
  {
    // The pointer lives in a block of its own, so that it cannot be used by mistake after the next
    // page has replaced this one.
    auto* S = OpenPage<TSurfaceSeriesEditor>(AddFilledKind<TSurfaceSeries>("Seabed", 6));
    ASSERT_NE(S, nullptr);
    ExpectControlRanges({{"surface transparency", S->TBTransp, 0, 100, 5}});
  }
  {
    auto* T = OpenPage<TTriSurfaceSeriesEditor>(AddFilledKind<TTriSurfaceSeries>("Tri", 6));
    ASSERT_NE(T, nullptr);
    ExpectControlRanges({{"triangle transparency", T->TBTransp, 0, 100, 5}});
  }
  {
    auto* P = OpenPage<TPoint3DSeriesEditor>(AddFilledKind<TPoint3DSeries>("Soundings", 6));
    ASSERT_NE(P, nullptr);
    // The transparency bar moves in steps of 10 here, unlike the 5 of the other transparency rows
    // in this test; the difference is intended by the expected values.
    ExpectControlRanges(
        {{"point 3D depth", P->UDPointDepth, 0, 100, 1}, {"point 3D transparency", P->TBTransp, 0, 100, 10}});
  }
  {
    auto* Grid = OpenPage<TColorGridEditor>(AddFilledKind<TColorGridSeries>("Cells", 6));
    ASSERT_NE(Grid, nullptr);
    // The range of the position goes below zero, while the two "every" controls start at 1, since
    // a grid line at each 0th cell would have no meaning.
    ExpectControlRanges({{"colour grid transparency", Grid->UDTransp, 0, 100, 5},
                         {"colour grid X every", Grid->UDX, 1, 100, 1},
                         {"colour grid Z every", Grid->UDZ, 1, 100, 1},
                         {"colour grid position", Grid->UDPosition, -10000, 10000, 1}});
  }
  {
    auto* Tower = OpenPage<TTowerSeriesEditor>(AddFilledKind<TTowerSeries>("Towers", 6));
    ASSERT_NE(Tower, nullptr);
    // Depth and width are percentages of the cell, hence the same range of 0 to 100 as the
    // transparency.
    ExpectControlRanges({{"tower depth", Tower->UDDepth, 0, 100, 5},
                         {"tower width", Tower->UDWidth, 0, 100, 5},
                         {"tower transparency", Tower->TBTransp, 0, 100, 5}});
  }
  {
    auto* V = OpenPage<TVectorSeriesEditor>(AddFilledKind<TVector3DSeries>("Arrows", 6));
    ASSERT_NE(V, nullptr);
    ExpectControlRanges({{"arrow width", V->UDWidth, 1, 1000, 1}, {"arrow height", V->UDHeight, 1, 1000, 1}});
  }
  {
    auto* B = OpenPage<TBubbleCloudEditor>(AddFilledKind<TBubbleCloudSeries>("Cloud", 6));
    ASSERT_NE(B, nullptr);
    // The bar for the size ratio counts hundredths, so its range of 0 to 300 stands for ratios
    // from 0 to 3.
    ExpectControlRanges({{"bubble transparency", B->TBTransp, 0, 100, 5},
                         {"bubble rotation", B->TBRotation, 0, 360, 16},
                         {"bubble separation", B->TBSeparation, 0, 100, 5},
                         {"bubble size ratio", B->TBRatio, 0, 300, 15}});
  }
}

// The depth edit and the ratio bar show fractional values rounded as the
// library rounds: halves to the even neighbour.
TEST_F(SurfacePagesTest, WholeNumberControlsRoundHalvesToEven)
{
  struct Case {
    double Depth;
    int32_t DepthShown;
    double Ratio; // exact in binary, so that Ratio x 100 is exactly the half
    int32_t RatioShown;
    const char* Points;
    const char* Cloud;
  };
  // 6.5 is the depth that tells the rules apart: rounding halves up would show 7, to even shows 6.
  // 7.5 gives 8 either way, and 7.4 is no half at all. The ratios become 12.5, 37.5 and 62.5 on
  // the bar and show as 12, 38 and 62.
  for (const Case& C :
       {Case{6.5, 6, 0.125, 12, "Soundings1", "Cloud1"}, Case{7.5, 8, 0.375, 38, "Soundings2", "Cloud2"},
        Case{7.4, 7, 0.625, 62, "Soundings3", "Cloud3"}}) {
    SCOPED_TRACE(C.Depth);
    auto* P = AddFilledKind<TPoint3DSeries>(C.Points, 6);
    P->SetDepthSize(C.Depth);
    auto* PE = OpenPage<TPoint3DSeriesEditor>(P);
    ASSERT_NE(PE, nullptr);
    EXPECT_EQ(PE->UDPointDepth->Position(), C.DepthShown);
    // Showing a rounded depth must not round the series itself: 6.5 stays 6.5 though the control
    // says 6.
    EXPECT_EQ(P->DepthSize(), C.Depth);

    auto* B = AddFilledKind<TBubbleCloudSeries>(C.Cloud, 6);
    // Set before the page opens, so the bar gets its position from the series and not from an
    // input.
    B->SetSizeRatio(C.Ratio);
    auto* BE = OpenPage<TBubbleCloudEditor>(B);
    ASSERT_NE(BE, nullptr);
    EXPECT_EQ(BE->TBRatio->Position(), C.RatioShown);
  }
}

TEST_F(SurfacePagesTest, VectorPage)
{
  auto* V = AddFilledKind<TVector3DSeries>("Currents", 6);
  auto* E = OpenPage<TVectorSeriesEditor>(V);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
  // Edit2 is the height and Edit1 the width. After each input both values are checked, so an edit
  // that wrote the other's value, or both, would be noticed.
  TypeText(E->Edit2, QStringLiteral("9"));
  EXPECT_EQ(V->ArrowHeight(), 9);
  // Still the 4 that the series started with, as only the height has been typed.
  EXPECT_EQ(V->ArrowWidth(), 4);
  TypeText(E->Edit1, QStringLiteral("6"));
  EXPECT_EQ(V->ArrowWidth(), 6);
  EXPECT_EQ(V->ArrowHeight(), 9);
  // The program changes the pen behind the page's back; the second show is what brings the box up
  // to date.
  V->EndArrow()->SetColor(clDefault);
  E->Hide();
  E->Show();
  ASSERT_TRUE(E->CBEnd->Checked());
  ToggleCheck(E->CBEnd);
  // Unticking has to give the pen some definite colour, and the page uses black; ticking again
  // gives back the default colour.
  EXPECT_EQ(V->EndArrow()->Color(), clBlack);
  ToggleCheck(E->CBEnd);
  EXPECT_EQ(V->EndArrow()->Color(), clDefault);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
}

// An arrow's pen given a colour in its pen editor (OK) shows in its
// "Default color" box at once: unticked for a colour of its own, which
// stays as chosen (not the black the box gives when the user unticks it),
// ticked again for the default colour; a cancelled editor changes nothing.
TEST_F(SurfacePagesTest, VectorDefaultColourBoxesFollowTheirArrowPens)
{
  auto* V = AddFilledKind<TVector3DSeries>("Currents", 6);
  // Both pens start with the default colour, so both boxes are ticked when the page opens, as the
  // loop requires.
  V->StartArrow()->SetColor(clDefault);
  V->EndArrow()->SetColor(clDefault);
  auto* E = OpenPage<TVectorSeriesEditor>(V);
  ASSERT_NE(E, nullptr);
  // Ties together the three things that belong to one arrow, so that the same steps run for each.
  struct TArrow {
    const char* Name;
    TButtonPen* Button;
    TCheckBox* Box;
    TZuzPen* Pen;
  };
  const TArrow Arrows[] = {{"start", E->BStart, E->CBStart, static_cast<TZuzPen*>(V->StartArrow())},
                           {"end", E->BEnd, E->CBEnd, V->EndArrow()}};
  const auto Old = ZuzShowModalDialog;
  TColor Chosen = clNone;
  TModalResult Answer = mrOk;
  TZuzPen* Edited = nullptr;
  // Takes the place of showing a dialog: it gives the pen a colour, as the editor would, and
  // answers at once. It captures by reference, so the loop steers it by setting Edited, Chosen and
  // Answer before each click.
  ZuzShowModalDialog = [&](TForm*) {
    Edited->SetColor(Chosen);
    return Answer;
  };
  for (const TArrow& A : Arrows) {
    SCOPED_TRACE(A.Name);
    Edited = A.Pen;
    ASSERT_TRUE(A.Box->Checked());
    // Neither black nor the default, so it shows both that the box is unticked and that unticking
    // it this way does not turn the pen black.
    Chosen = 0x3366CC;
    A.Button->Click();
    EXPECT_EQ(A.Pen->Color(), TColor(0x3366CC));
    EXPECT_FALSE(A.Box->Checked());
    // The way back: a default colour chosen in the editor has to tick the box again.
    Chosen = clDefault;
    A.Button->Click();
    EXPECT_EQ(A.Pen->Color(), clDefault);
    EXPECT_TRUE(A.Box->Checked());
    // Cancelled: the box is left as it was.
    Answer = mrCancel;
    // A colour that would untick the box if the page took it without looking at the answer.
    Chosen = 0x00AA00;
    A.Button->Click();
    EXPECT_TRUE(A.Box->Checked());
    // The next arrow begins with an accepted choice, so the answer must not stay at cancel.
    Answer = mrOk;
  }
  // The function is shared by the whole program, so the one found at the start is put back for
  // later tests.
  ZuzShowModalDialog = Old;
}

TEST_F(SurfacePagesTest, BubbleCloudPage)
{
  auto* B = AddFilledKind<TBubbleCloudSeries>("Cloud", 6);
  auto* E = OpenPage<TBubbleCloudEditor>(B);
  ASSERT_NE(E, nullptr);
  // The Tab key goes down the options as listed: transparency, rotation,
  // separation, its units, size ratio.
  const TWinControl* Order[] = {E->TBTransp, E->TBRotation, E->TBSeparation, E->CBUnits, E->TBRatio};
  // Starts at 1 because each control is compared with the one before it; five controls give four
  // comparisons. The numbers need not be consecutive, only rising.
  for (std::size_t I = 1; I < std::size(Order); ++I)
    EXPECT_LT(Order[I - 1]->TabOrder(), Order[I]->TabOrder()) << I;
  // The bar shows the ratio in hundredths: 1.2 stands at 120, and moving it to 150 below gives
  // 1.5, in the label too.
  EXPECT_EQ(E->TBRatio->Position(), 120);
  EXPECT_EQ(B->SizeRatio(), 1.2);
  E->TBRatio->SetPosition(150);
  EXPECT_EQ(B->SizeRatio(), 1.5);
  EXPECT_EQ(E->LSizeRatio->Caption(), QStringLiteral("1.5"));
  E->TBRotation->SetPosition(90);
  EXPECT_EQ(B->Rotation(), 90);
  EXPECT_EQ(E->LRotation->Caption(), QStringLiteral("90"));
  E->TBSeparation->SetPosition(25);
  EXPECT_EQ(B->Separation(), 25);
  // The second entry of the list means pixels.
  ChooseItem(E->CBUnits, 1);
  EXPECT_EQ(B->SeparationUnits(), muPixels);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
}

TEST_F(SurfacePagesTest, TowerPageWritesItsSeries)
{
  auto* T = AddFilledKind<TTowerSeries>("Towers", 6);
  // Both values are set before the page opens, so the first checks show that the page reads them
  // from the series.
  T->SetTreatNulls(tnIgnore);
  T->SetOrigin(2.5);
  auto* E = OpenPage<TTowerSeriesEditor>(T);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->CBIgnoreNulls->Checked());
  EXPECT_EQ(E->EOrigin->Text(), QStringLiteral("2.5"));
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);

  // The box has only two states: off writes tnDontPaint and on writes tnIgnore. It is toggled
  // twice to see both.
  ToggleCheck(E->CBIgnoreNulls);
  EXPECT_EQ(T->TreatNulls(), tnDontPaint);
  ToggleCheck(E->CBIgnoreNulls);
  EXPECT_EQ(T->TreatNulls(), tnIgnore);

  // The rows depend on their order, since each types into the edit that the row before left. Thus
  // "-" and "abc" expect the -1.25 written by the second row.
  struct Case {
    const char* Text;
    double Origin;
  };
  // Text that does not convert keeps the origin the series has.
  for (const Case& C : {Case{"7", 7}, Case{"-1.25", -1.25}, Case{"-", -1.25}, Case{"abc", -1.25}}) {
    SCOPED_TRACE(C.Text);
    TypeText(E->EOrigin, QString::fromLatin1(C.Text));
    EXPECT_EQ(T->Origin(), C.Origin);
  }

  // The position of an entry decides the style: the fourth one is the cylinder.
  ChooseItem(E->CBStyle, 3);
  EXPECT_EQ(T->TowerStyle(), tsCylinder);
  // The third entry stacks to 100 percent, and the first one below takes stacking off again, so
  // both directions are written.
  ChooseItem(E->CBStacked, 2);
  EXPECT_EQ(T->Stacked(), tsStacked100);
  ChooseItem(E->CBStacked, 0);
  EXPECT_EQ(T->Stacked(), TTowerStacked::tsNone);
  TypeText(E->Edit1, QStringLiteral("40"));
  EXPECT_EQ(T->PercentDepth(), 40);
  // The width must still be at its 100 after the depth was typed; only the second edit may change
  // it.
  EXPECT_EQ(T->PercentWidth(), 100);
  TypeText(E->Edit2, QStringLiteral("65"));
  EXPECT_EQ(T->PercentWidth(), 65);
  E->TBTransp->SetPosition(35);
  EXPECT_EQ(T->Transparency(), 35);
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("35"));
  // One toggle turns this option off, as the series starts with it on; the origin option below
  // starts off and is turned on.
  ToggleCheck(E->CBDark3D);
  EXPECT_FALSE(T->Dark3D());
  ToggleCheck(E->CBOrigin);
  EXPECT_TRUE(T->UseOrigin());

  E->PageControl1->ClickTab(E->TabBorder->TabIndex());
  auto* Pen = dynamic_cast<TPenDialog*>(E->TabBorder->Controls(0));
  ASSERT_NE(Pen, nullptr);
  EXPECT_EQ(Pen->ThePen, T->Pen());
  E->Hide();
  // The tab is already there from the first show, and showing the page again must not add another.
  E->Show();
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
}

// With a decimal comma the tower's origin and the bubble cloud's size ratio
// are shown with the comma, and a typed origin is read with it.
TEST_F(SurfacePagesTest, FloatTextsFollowTheLocalesDecimalSeparator)
{
  // The settings are global, so a copy is kept and the guard puts it back however the test ends,
  // including a return from a failed ASSERT.
  const TFormatSettings Was = FormatSettings;
  const auto Restore = qScopeGuard([Was] { FormatSettings = Was; });
  // Changed before the pages open, because they build their texts then. The thousands separator
  // becomes a point, so that the two never share a character.
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  auto* T = AddFilledKind<TTowerSeries>("Towers", 6);
  T->SetOrigin(2.5);
  auto* TE = OpenPage<TTowerSeriesEditor>(T);
  ASSERT_NE(TE, nullptr);
  EXPECT_EQ(TE->EOrigin->Text(), QStringLiteral("2,5"));
  // Read with the comma, the text gives -1.25; the series stores a number, which knows no
  // separator.
  TypeText(TE->EOrigin, QStringLiteral("-1,25"));
  EXPECT_EQ(T->Origin(), -1.25);

  auto* B = AddFilledKind<TBubbleCloudSeries>("Cloud", 6);
  B->SetSizeRatio(0.75);
  auto* BE = OpenPage<TBubbleCloudEditor>(B);
  ASSERT_NE(BE, nullptr);
  EXPECT_EQ(BE->LSizeRatio->Caption(), QStringLiteral("0,75"));
  // The label is written anew when the bar moves, and that path has to use the comma as well: 150
  // hundredths show as 1,5.
  BE->TBRatio->SetPosition(150);
  EXPECT_EQ(BE->LSizeRatio->Caption(), QStringLiteral("1,5"));
}

TEST_F(SurfacePagesTest, ColorGridPageWritesItsSeries)
{
  auto* G = AddFilledKind<TColorGridSeries>("Backscatter", 6);
  // An interval and a plane set by the program first, for the page to pick up when it opens.
  G->SetXGridEvery(3);
  G->SetPlane3D(cpY);
  auto* E = OpenPage<TColorGridEditor>(G);
  ASSERT_NE(E, nullptr);
  // Opening is over by now, so the page must no longer be in the state in which it fills its
  // controls.
  EXPECT_FALSE(E->Creating);
  EXPECT_EQ(E->Edit2->Text(), QStringLiteral("3"));
  // The list follows the planes: cpX is entry 0, chosen further down, and cpY is entry 1.
  EXPECT_EQ(E->CBPlane->ItemIndex(), 1);
  // Filling the edit on opening must not change the series.
  EXPECT_EQ(G->XGridEvery(), 3);
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);

  // The numbers of the edits do not follow their meaning: Edit2 is the X interval, Edit1 the Z
  // interval, Edit4 the position and Edit3 the transparency.
  TypeText(E->Edit2, QStringLiteral("4"));
  EXPECT_EQ(G->XGridEvery(), 4);
  TypeText(E->Edit1, QStringLiteral("6"));
  EXPECT_EQ(G->ZGridEvery(), 6);
  TypeText(E->Edit4, QStringLiteral("-250"));
  EXPECT_EQ(G->DrawPosition(), -250);
  TypeText(E->Edit3, QStringLiteral("30"));
  EXPECT_EQ(G->Transparency(), 30);
  ChooseItem(E->CBPlane, 0);
  EXPECT_EQ(G->DrawPlane3D(), cpX);
  // The value is read before the toggle, so the check holds whatever the default is.
  const bool Smooth = G->SmoothBitmap();
  ToggleCheck(E->CBSmooth);
  EXPECT_NE(G->SmoothBitmap(), Smooth);
  const bool Centered = G->CenteredPoints();
  ToggleCheck(E->CBCentered);
  EXPECT_NE(G->CenteredPoints(), Centered);

  // The grid tab keeps its "Every:" panel and gains the lines' pen once.
  for (int I = 0; I < 2; ++I) {
    // Leaving the tab and opening it twice would leave two pen pages if each opening made one.
    E->PageControl1->ClickTab(E->TabGrid->TabIndex());
    E->PageControl1->ClickTab(E->TabFormat->TabIndex());
  }
  // Two controls are the panel and one pen page; a third would be a pen page added by the second
  // opening.
  ASSERT_EQ(E->TabGrid->ControlCount(), 2);
  // With the panel on the same sheet, the pen page cannot simply be taken as Controls(0), as it is
  // for the Frame tab below.
  TPenDialog* Pen = ScrollingPenPageOf(E->TabGrid);
  ASSERT_NE(Pen, nullptr);
  EXPECT_EQ(Pen->ThePen, G->Pen());
  E->PageControl1->ClickTab(E->TabFrame->TabIndex());
  Pen = dynamic_cast<TPenDialog*>(E->TabFrame->Controls(0));
  ASSERT_NE(Pen, nullptr);
  // The frame has a pen apart from the grid lines, so the two tabs must lead to different objects.
  EXPECT_EQ(Pen->ThePen, G->Frame());
  E->Hide();
  E->Show();
  EXPECT_EQ(VisibleTabs().count(ZuzMsg_Grid3D), 1);
}

// Shown with nothing in its Tag, the colour grid page keeps the series it
// edits ("a nil Tag keeps the previous one"), all of it: its controls, its
// "Grid 3D" tab and the pen pages of its "Grid" and "Frame" tabs go on
// editing that series.
TEST_F(SurfacePagesTest, ColorGridPageShownWithNoSeriesKeepsItsSeries)
{
  auto* G = AddFilledKind<TColorGridSeries>("Kept", 6);
  auto* E = OpenPage<TColorGridEditor>(G);
  ASSERT_NE(E, nullptr);
  // Both pen tabs are opened in advance, so that both pen pages exist when the series is taken
  // away, and Grid is left as the open one.
  E->PageControl1->ClickTab(E->TabGrid->TabIndex());
  E->PageControl1->ClickTab(E->TabFrame->TabIndex());
  E->PageControl1->ClickTab(E->TabGrid->TabIndex());
  // A null series stands for an empty Tag.
  ShowPageAgainFor(E, nullptr);
  EXPECT_EQ(E->ColorGrid, G);
  EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1);

  // Typing shows that the page still writes to the series and has not merely kept the pointer.
  TypeText(E->Edit2, QStringLiteral("5"));
  EXPECT_EQ(G->XGridEvery(), 5);
  TPenDialog* GridPen = ScrollingPenPageOf(E->TabGrid);
  ASSERT_NE(GridPen, nullptr);
  // The pen page on the open tab must also have stayed usable: visible and enabled, not just
  // present.
  EXPECT_TRUE(GridPen->Showing());
  EXPECT_TRUE(GridPen->Enabled());
  EXPECT_EQ(GridPen->ThePen, G->Pen());
  // The Frame tab was in the background during the second show, so it is opened and checked
  // separately.
  E->PageControl1->ClickTab(E->TabFrame->TabIndex());
  EXPECT_EQ(PartEditedOnSheet(E->TabFrame), G->Frame());
}

TEST_F(SurfacePagesTest, ColorGridPictureGivesPointsTheirColours)
{
  auto* G = AddFilledKind<TColorGridSeries>("Mosaic", 6);
  auto* E = OpenPage<TColorGridEditor>(G);
  ASSERT_NE(E, nullptr);
  auto* Grid3D = dynamic_cast<TGrid3DSeriesEditor*>(E->Grid3DForm);
  ASSERT_NE(Grid3D, nullptr);
  // There is nothing to remove until a picture has been loaded; the same button is checked again
  // after loading.
  EXPECT_FALSE(Grid3D->BRemove->Enabled());
  const int32_t Before = G->Count();

  {
    // Cancelled: nothing changes.
    const TFileAnswer Cancel;
    // The answer given without a file name counts as a cancelled dialog, and it holds only while
    // that object lives, so the second click gets its own answer.
    E->Button2->Click();
  }
  EXPECT_EQ(G->Count(), Before);

  // The directory and the picture in it are deleted when this object goes out of scope at the end
  // of the test.
  QTemporaryDir Dir;
  // Three pixels by two make the six points expected below, one for each pixel.
  QImage Img(3, 2, QImage::Format_RGB32);
  Img.fill(Qt::red);
  Img.setPixel(1, 1, qRgb(0, 0, 255));
  const QString File = Dir.filePath(QStringLiteral("mosaic.bmp"));
  ASSERT_TRUE(Img.save(File));
  {
    const TFileAnswer Answer(File);
    E->Button2->Click();
  }
  // Exactly the pixels of the picture: the sample points the series had before are replaced, not
  // added to.
  EXPECT_EQ(G->Count(), 6);
  EXPECT_TRUE(Grid3D->BRemove->Enabled());
}

// The picture asked for one series goes to that series, also when the page
// was shown for another series while the file dialog waited; the other
// series keeps its values.
TEST_F(SurfacePagesTest, ColorGridPictureGoesToTheSeriesItWasAskedFor)
{
  // Both series are filled, so that a picture going to the wrong one would change its count.
  auto* Asked = AddFilledKind<TColorGridSeries>("Mosaic", 6);
  auto* Other = AddFilledKind<TColorGridSeries>("Tiles", 6);
  auto* E = OpenPage<TColorGridEditor>(Asked);
  ASSERT_NE(E, nullptr);
  const int32_t AskedBefore = Asked->Count(), OtherBefore = Other->Count();
  // The first function opens the file dialog by clicking the button; the second runs while the
  // dialog is waiting and turns the page to the other series.
  const int32_t Shown = DialogsShownWhile([E] { E->Button2->Click(); }, [E, Other] { ShowPageAgainFor(E, Other); });
  EXPECT_EQ(Shown, 1);
  // The page itself has moved on, so the loading cannot simply use the series that the page edits
  // when the dialog closes.
  EXPECT_EQ(E->ColorGrid, Other);
  EXPECT_EQ(Other->Count(), OtherBefore);
  // The count shows that the picture arrived; this works because the picture does not have as many
  // points as the samples.
  EXPECT_NE(Asked->Count(), AskedBefore);
}

// A page shown again with no series in Tag edits none: what the user then
// does on it reaches no series. Only the colour grid page keeps the series
// it edited before.
TEST_F(SurfacePagesTest, APageShownAgainWithoutASeriesWritesNothing)
{
  // Cast to one integer type, so that it fits the same Read signature as the arrow width.
  const auto Transparency = [](TChartSeries* S) { return static_cast<int32_t>(S->Transparency()); };
  const auto Reshown = [](TForm* E) {
    // The Tag has to be cleared before the page is shown, as showing is when the page takes its
    // series from it.
    E->SetTag(0);
    E->Hide();
    E->Show();
  };
  struct TRow {
    const char* Name;
    TChartSeries* Series;
    // Opens the page of the series, shows it again with no series and
    // makes the user's change (35).
    std::function<void(TChartSeries*)> OpenAgainAndChange;
    // Reads the value that the change aims at, from the series and not from the page.
    std::function<int32_t(TChartSeries*)> Read;
    bool KeepsPrevious;
  };
  // All the series are added while the table is being built, before the first page opens. Each row
  // opens a page for its own series.
  const TRow Rows[] = {
      {"point 3D", AddFilledKind<TPoint3DSeries>("Points", 6),
       [&](TChartSeries* S) {
         auto* E = OpenPage<TPoint3DSeriesEditor>(S);
         Reshown(E);
         E->TBTransp->SetPosition(35);
       },
       Transparency, false},
      {"tower", AddFilledKind<TTowerSeries>("Towers", 6),
       [&](TChartSeries* S) {
         auto* E = OpenPage<TTowerSeriesEditor>(S);
         Reshown(E);
         E->TBTransp->SetPosition(35);
       },
       Transparency, false},
      {"bubble cloud", AddFilledKind<TBubbleCloudSeries>("Cloud", 6),
       [&](TChartSeries* S) {
         auto* E = OpenPage<TBubbleCloudEditor>(S);
         Reshown(E);
         E->TBTransp->SetPosition(35);
       },
       Transparency, false},
      {"vector", AddFilledKind<TVector3DSeries>("Vectors", 6),
       [&](TChartSeries* S) {
         auto* E = OpenPage<TVectorSeriesEditor>(S);
         Reshown(E);
         // The vector page is tried through its width edit, so this row reads the arrow width and
         // not the transparency.
         TypeText(E->Edit1, QStringLiteral("35"));
       },
       [](TChartSeries* S) { return dynamic_cast<TVector3DSeries*>(S)->ArrowWidth(); }, false},
      {"colour grid", AddFilledKind<TColorGridSeries>("Grid", 6),
       [&](TChartSeries* S) {
         auto* E = OpenPage<TColorGridEditor>(S);
         Reshown(E);
         TypeText(E->Edit3, QStringLiteral("35"));
       },
       Transparency, true},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    const int32_t Before = R.Read(R.Series);
    // A value that is 35 already could not show whether the change arrived.
    ASSERT_NE(Before, 35);
    R.OpenAgainAndChange(R.Series);
    // With the series kept, the 35 must arrive; otherwise the value read before the page was
    // opened must still be there.
    EXPECT_EQ(R.Read(R.Series), R.KeepsPrevious ? 35 : Before);
  }
}

// The up-downs and track bars of these pages that write only while their
// page is showing: a page hidden behind another tab of the series editor
// leaves its series alone, whatever program code does to those controls.
TEST_F(SurfacePagesTest, HiddenPagesWriteNothingThroughTheirShowingOnlyControls)
{
  struct TRow {
    const char* Name;
    TChartSeries* Series;
    // Opens the series' page, hides it and moves one of its controls.
    std::function<void(TChartSeries*)> HideAndInput;
    // A double holds each kind of value read here: percentages, enums, flags and the size ratio.
    std::function<double(TChartSeries*)> Read;
  };
  // E is deduced from the type of the function pointer. Deduction does not look through the
  // conversion of a lambda, so each call below writes a + before its lambda to make it a pointer
  // first.
  const auto OnHidden = [this]<class E>(void (*Input)(E&)) {
    return std::function<void(TChartSeries*)>([this, Input](TChartSeries* S) {
      E* Page = OpenPage<E>(S);
      ASSERT_NE(Page, nullptr);
      // The page is hidden before the input and stays so; the controls still exist and accept the
      // change, but the series must not get it.
      Page->Hide();
      Input(*Page);
    });
  };
  const auto Transparency = [](TChartSeries* S) { return static_cast<double>(S->Transparency()); };
  // These helpers give the row's reader the concrete series class, which has the value to be read.
  const auto Tower = [](TChartSeries* S) { return dynamic_cast<TTowerSeries*>(S); };
  const auto Cloud = [](TChartSeries* S) { return dynamic_cast<TBubbleCloudSeries*>(S); };
  const auto Vector = [](TChartSeries* S) { return dynamic_cast<TVector3DSeries*>(S); };
  // Each row has a series of its own, even when several rows use the same page, so no row starts
  // from what another has done.
  const TRow Rows[] = {
      {"point 3D depth", AddFilledKind<TPoint3DSeries>("HiddenPoints", 6),
       OnHidden(+[](TPoint3DSeriesEditor& E) { TypeText(E.SEPointDepth, QStringLiteral("42")); }),
       [](TChartSeries* S) { return dynamic_cast<TPoint3DSeries*>(S)->DepthSize(); }},
      {"colour grid transparency", AddFilledKind<TColorGridSeries>("HiddenGrid1", 6),
       OnHidden(+[](TColorGridEditor& E) { TypeText(E.Edit3, QStringLiteral("45")); }), Transparency},
      {"colour grid position", AddFilledKind<TColorGridSeries>("HiddenGrid2", 6),
       OnHidden(+[](TColorGridEditor& E) { TypeText(E.Edit4, QStringLiteral("-300")); }),
       [](TChartSeries* S) { return static_cast<double>(dynamic_cast<TColorGridSeries*>(S)->DrawPosition()); }},
      {"tower depth", AddFilledKind<TTowerSeries>("HiddenTowers1", 6),
       OnHidden(+[](TTowerSeriesEditor& E) { TypeText(E.Edit1, QStringLiteral("35")); }),
       [Tower](TChartSeries* S) { return static_cast<double>(Tower(S)->PercentDepth()); }},
      {"tower width", AddFilledKind<TTowerSeries>("HiddenTowers2", 6),
       OnHidden(+[](TTowerSeriesEditor& E) { TypeText(E.Edit2, QStringLiteral("35")); }),
       [Tower](TChartSeries* S) { return static_cast<double>(Tower(S)->PercentWidth()); }},
      {"tower transparency", AddFilledKind<TTowerSeries>("HiddenTowers3", 6),
       OnHidden(+[](TTowerSeriesEditor& E) { E.TBTransp->SetPosition(60); }), Transparency},
      {"tower stacking", AddFilledKind<TTowerSeries>("HiddenTowers4", 6),
       OnHidden(+[](TTowerSeriesEditor& E) { ChooseItem(E.CBStacked, 2); }),
       [Tower](TChartSeries* S) { return static_cast<double>(Tower(S)->Stacked()); }},
      {"vector width", AddFilledKind<TVector3DSeries>("HiddenVectors1", 6),
       OnHidden(+[](TVectorSeriesEditor& E) { TypeText(E.Edit1, QStringLiteral("17")); }),
       [Vector](TChartSeries* S) { return static_cast<double>(Vector(S)->ArrowWidth()); }},
      {"vector height", AddFilledKind<TVector3DSeries>("HiddenVectors2", 6),
       OnHidden(+[](TVectorSeriesEditor& E) { TypeText(E.Edit2, QStringLiteral("17")); }),
       [Vector](TChartSeries* S) { return static_cast<double>(Vector(S)->ArrowHeight()); }},
      {"bubble cloud transparency", AddFilledKind<TBubbleCloudSeries>("HiddenCloud1", 6),
       OnHidden(+[](TBubbleCloudEditor& E) { E.TBTransp->SetPosition(60); }), Transparency},
      {"bubble cloud rotation", AddFilledKind<TBubbleCloudSeries>("HiddenCloud2", 6),
       OnHidden(+[](TBubbleCloudEditor& E) { E.TBRotation->SetPosition(200); }),
       [Cloud](TChartSeries* S) { return static_cast<double>(Cloud(S)->Rotation()); }},
      {"bubble cloud separation", AddFilledKind<TBubbleCloudSeries>("HiddenCloud3", 6),
       OnHidden(+[](TBubbleCloudEditor& E) { E.TBSeparation->SetPosition(70); }),
       [Cloud](TChartSeries* S) { return static_cast<double>(Cloud(S)->Separation()); }},
      {"bubble cloud units", AddFilledKind<TBubbleCloudSeries>("HiddenCloud4", 6),
       OnHidden(+[](TBubbleCloudEditor& E) { ChooseItem(E.CBUnits, 1); }),
       [Cloud](TChartSeries* S) { return static_cast<double>(Cloud(S)->SeparationUnits()); }},
      {"bubble cloud size ratio", AddFilledKind<TBubbleCloudSeries>("HiddenCloud5", 6),
       OnHidden(+[](TBubbleCloudEditor& E) { E.TBRatio->SetPosition(250); }),
       [Cloud](TChartSeries* S) { return Cloud(S)->SizeRatio(); }},
      {"surface transparency", AddFilledKind<TSurfaceSeries>("HiddenSurface1", 6),
       OnHidden(+[](TSurfaceSeriesEditor& E) { E.TBTransp->SetPosition(60); }), Transparency},
      {"surface drawing mode", AddFilledKind<TSurfaceSeries>("HiddenSurface2", 6),
       OnHidden(+[](TSurfaceSeriesEditor& E) {
         // Setting the index alone might not reach the code that writes the series, so the handler
         // is called as well, as it is for a visible page.
         E.RadioGroup1->SetItemIndex(1);
         E.RadioGroup1->OnClick(E.RadioGroup1);
       }),
       [](TChartSeries* S) { return static_cast<double>(dynamic_cast<TSurfaceSeries*>(S)->WireFrame()); }},
      {"triangle surface transparency", AddFilledKind<TTriSurfaceSeries>("HiddenTriangles", 6),
       OnHidden(+[](TTriSurfaceSeriesEditor& E) { E.TBTransp->SetPosition(60); }), Transparency},
      {"contour transparency", AddFilledKind<TContourSeries>("HiddenContour", 6),
       OnHidden(+[](TContourSeriesEditor& E) { E.TBTransp->SetPosition(60); }), Transparency},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    // A new row needs an input that differs from this starting value; with equal values the check
    // would pass even if the page had written.
    const double Before = R.Read(R.Series);
    R.HideAndInput(R.Series);
    EXPECT_EQ(R.Read(R.Series), Before);
  }
}

// A page of the surface, contour or point 3D families shown again with no
// series after one leaves no "Grid 3D" tab (nor the point 3D page's "Point"
// tab) on the series page still editing the series shown before; shown
// for that series again, one tab edits it.
TEST_F(SurfacePagesTest, ShownWithNoSeriesNoGrid3DTabEditsTheOneBefore)
{
  // The page is opened through its own class and handed on as a plain form, so Grid3D has to know
  // which class to cast it back to.
  struct TCase {
    const char* Name;
    std::function<TChartSeries*()> Add;
    std::function<TForm*(TChartSeries*)> Open;
    std::function<TForm*(TForm*)> Grid3D;
  };
  // Serves two cases, because the iso-surface page descends from the surface page and inherits the
  // member.
  const auto Surface = [](TForm* E) { return static_cast<TSurfaceSeriesEditor*>(E)->Grid3DForm; };
  const TCase Cases[] = {
      {"surface", [this] { return AddFilledKind<TSurfaceSeries>("NoneSurface", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TSurfaceSeriesEditor>(S); }, Surface},
      {"iso-surface", [this] { return AddFilledKind<TIsoSurfaceSeries>("NoneIso", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TIsoSurfaceEditor>(S); }, Surface},
      {"triangle surface", [this] { return AddFilledKind<TTriSurfaceSeries>("NoneTriangles", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TTriSurfaceSeriesEditor>(S); },
       [](TForm* E) { return static_cast<TTriSurfaceSeriesEditor*>(E)->Grid3DForm; }},
      {"contour", [this] { return AddFilledKind<TContourSeries>("NoneContour", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TContourSeriesEditor>(S); },
       [](TForm* E) { return static_cast<TContourSeriesEditor*>(E)->Grid3DForm; }},
      {"point 3D", [this] { return AddFilledKind<TPoint3DSeries>("NonePoints", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TPoint3DSeriesEditor>(S); },
       [](TForm* E) { return static_cast<TPoint3DSeriesEditor*>(E)->Grid3DForm; }},
      {"tower", [this] { return AddFilledKind<TTowerSeries>("NoneTowers", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TTowerSeriesEditor>(S); },
       [](TForm* E) { return static_cast<TTowerSeriesEditor*>(E)->Grid3DForm; }},
      {"vector", [this] { return AddFilledKind<TVector3DSeries>("NoneVectors", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TVectorSeriesEditor>(S); },
       [](TForm* E) { return static_cast<TVectorSeriesEditor*>(E)->Grid3DForm; }},
      {"bubble cloud", [this] { return AddFilledKind<TBubbleCloudSeries>("NoneCloud", 6); },
       [this](TChartSeries* S) -> TForm* { return OpenPage<TBubbleCloudEditor>(S); },
       [](TForm* E) { return static_cast<TBubbleCloudEditor*>(E)->Grid3DForm; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TChartSeries* S = C.Add();
    TForm* E = C.Open(S);
    ASSERT_NE(E, nullptr);
    ASSERT_EQ(TabsNamed(ZuzMsg_Grid3D), 1);
    // Remembered because it depends on the page: the point 3D page has such a tab and must get it
    // back, while a page without one must not gain it.
    const int32_t PointTabs = TabsNamed(ZuzMsg_GalleryPoint);
    ShowPageAgainFor(E, nullptr);
    // With no series there is nothing to colour, so the tab itself must go and not only its
    // contents.
    EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 0) << VisibleTabs().join(u',').toStdString();
    EXPECT_EQ(TabsNamed(ZuzMsg_GalleryPoint), 0) << VisibleTabs().join(u',').toStdString();
    // The page may have dropped the form or kept it for later. Both are accepted, provided that a
    // form still there no longer points to the series.
    auto* Left = dynamic_cast<TGrid3DSeriesEditor*>(C.Grid3D(E));
    EXPECT_TRUE(!Left || Left->Grid3D != S) << "the colour tab still edits the series shown before";
    // The way back after the empty show: the same page gets the same series and has to rebuild its
    // tabs.
    ShowPageAgainFor(E, S);
    EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
    EXPECT_EQ(TabsNamed(ZuzMsg_GalleryPoint), PointTabs) << VisibleTabs().join(u',').toStdString();
    auto* Again = dynamic_cast<TGrid3DSeriesEditor*>(C.Grid3D(E));
    ASSERT_NE(Again, nullptr);
    // The tab that came back must be bound to the series again, not just be visible.
    EXPECT_EQ(Again->Grid3D, S);
  }
}

TEST(SurfaceFamilyPages, EveryKindFindsItsPage)
{
  // Takes the kinds as types, so a new kind of series is covered only when it is added to the
  // list. Descendants are listed besides their base because they have pages of their own, as the
  // water fall series has beside the surface series.
  ExpectEachKindFindsItsPage<TCustom3DPaletteSeries, TContourSeries, TSurfaceSeries, TWaterFallSeries,
                             TIsoSurfaceSeries, TTriSurfaceSeries, TPoint3DSeries, TVector3DSeries, TBubbleCloudSeries,
                             TColorGridSeries, TTowerSeries>();
}

} // namespace
