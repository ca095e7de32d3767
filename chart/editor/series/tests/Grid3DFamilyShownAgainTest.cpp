// The pages of the contour, surface and point 3D families, kept by a host
// that shows one page for the series of a kind and shown for another series
// while one of their own tabs is open: the sheet in front edits the other
// series at once, before the user clicks any tab; the tabs the pages add to
// the series page follow too.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/BubbleCloudEditor.h"
#include "chart/editor/series/ColorGridEditor.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Point3DSeriesEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/SurfaceSeriesEditors.h"
#include "chart/editor/series/TowerSeriesEditor.h"
#include "chart/series/surface/BubbleCloudSeries.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/series/surface/TowerSeries.h"
#include "chart/series/surface/TriSurfaceSeries.h"
#include "chart/series/surface/WaterFallSeries.h"
#include "platform/PageControl.h"

#include <memory>
#include <set>

namespace {

std::set<const void*> PartsOnTheOpenSheet(TPageControl* Pages)
{
  TTabSheet* Sheet = Pages->ActivePage();
  return Sheet ? PartsEditedIn(Sheet) : std::set<const void*>();
}

struct TKind {
  const char* Name;
  std::function<TChartSeries*(TCustomChart*)> NewSeries;
  std::function<TForm*(TComponent*)> NewPage;
  std::function<TPageControl*(TForm*)> Tabs;
};

template <class S, class P>
TKind KindOf(const char* Name)
{
  return {Name, [](TCustomChart* C) -> TChartSeries* { return new S(C); },
          [](TComponent* O) -> TForm* { return new P(O); }, [](TForm* F) { return static_cast<P*>(F)->PageControl1; }};
}

TEST(Grid3DFamilyShownAgain, TheOpenSheetEditsTheOtherSeriesAtOnce)
{
  const TKind Kinds[] = {
      KindOf<TContourSeries, TContourSeriesEditor>("contour"),
      KindOf<TSurfaceSeries, TSurfaceSeriesEditor>("surface"),
      KindOf<TWaterFallSeries, TWaterFallEditor>("water fall"),
      KindOf<TIsoSurfaceSeries, TIsoSurfaceEditor>("iso-surface"),
      KindOf<TTriSurfaceSeries, TTriSurfaceSeriesEditor>("triangle surface"),
      KindOf<TPoint3DSeries, TPoint3DSeriesEditor>("point 3D"),
      KindOf<TColorGridSeries, TColorGridEditor>("colour grid"),
      KindOf<TTowerSeries, TTowerSeriesEditor>("tower"),
      KindOf<TBubbleCloudSeries, TBubbleCloudEditor>("bubble cloud"),
  };
  for (const TKind& K : Kinds) {
    SCOPED_TRACE(K.Name);
    // How many tabs the page has, from a page made for the count only.
    int32_t TabCount = 0;
    ExpectShownAgainForAnotherSeries(
        K.NewSeries, K.NewPage, [&](TForm* Page, TChartSeries*) { TabCount = K.Tabs(Page)->PageCount(); },
        [](TForm*, TChartSeries*) {});
    for (int32_t Tab = 0; Tab < TabCount; ++Tab) {
      std::set<const void*> Before;
      ExpectShownAgainForAnotherSeries(
          K.NewSeries, K.NewPage,
          [&](TForm* Page, TChartSeries* First) {
            K.Tabs(Page)->ClickTab(Tab);
            Before = PartsOnTheOpenSheet(K.Tabs(Page));
            // The other series' parts made now, while the first series
            // lives: a part made lazily once it is freed could take the
            // address of one of the first series' parts.
            TCustomAxisPanel* Chart = First->ParentChart();
            TChartSeries* Other = Chart->GetSeries(Chart->GetSeries(0) == First ? 1 : 0);
            std::unique_ptr<TForm> Made(K.NewPage(Page->Owner()));
            AddFormTo(Made.get(), Page->Parent(), Other);
            K.Tabs(Made.get())->ClickTab(Tab);
          },
          [&](TForm* Page, TChartSeries*) {
            SCOPED_TRACE(K.Tabs(Page)->ActivePage()->Caption().toStdString());
            const std::set<const void*> After = PartsOnTheOpenSheet(K.Tabs(Page));
            EXPECT_EQ(After.size(), Before.size()) << "the open sheet stands blank";
            for (const void* Part : After)
              EXPECT_EQ(Before.count(Part), 0u) << "a part of the first series is still edited";
          });
    }
  }
}

class Grid3DFamilyOnTheSeriesPage : public SeriesPageTest {};

// The point 3D page's "Point" tab, which it adds to the series page, edits
// the pointer of the series the page is shown for.
TEST_F(Grid3DFamilyOnTheSeriesPage, Point3DPointTabFollowsTheOtherSeries)
{
  auto* First = AddFilledKind<TPoint3DSeries>("Soundings", 6);
  auto* Other = AddFilledKind<TPoint3DSeries>("Casts", 6);
  auto* E = OpenPage<TPoint3DSeriesEditor>(First);
  ASSERT_NE(E, nullptr);
  auto* PointPage = dynamic_cast<TSeriesPointerEditor*>(E->PointerForm);
  ASSERT_NE(PointPage, nullptr);
  ShowPageAgainFor(E, Other);
  EXPECT_EQ(E->PointerForm, PointPage) << "a second \"Point\" tab";
  OpenTab(dynamic_cast<TTabSheet*>(PointPage->Parent()));
  EXPECT_EQ(PointPage->ThePointer, Other->Pointer());
}

} // namespace
