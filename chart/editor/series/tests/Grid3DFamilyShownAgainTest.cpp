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

TEST(Grid3DFamilyShownAgain, TheOpenSheetEditsTheOtherSeriesAtOnce)
{
  const TShownAgainKind Kinds[] = {
      ShownAgainKindOf<TContourSeries, TContourSeriesEditor>("contour"),
      ShownAgainKindOf<TSurfaceSeries, TSurfaceSeriesEditor>("surface"),
      ShownAgainKindOf<TWaterFallSeries, TWaterFallEditor>("water fall"),
      ShownAgainKindOf<TIsoSurfaceSeries, TIsoSurfaceEditor>("iso-surface"),
      ShownAgainKindOf<TTriSurfaceSeries, TTriSurfaceSeriesEditor>("triangle surface"),
      ShownAgainKindOf<TPoint3DSeries, TPoint3DSeriesEditor>("point 3D"),
      ShownAgainKindOf<TColorGridSeries, TColorGridEditor>("colour grid"),
      ShownAgainKindOf<TTowerSeries, TTowerSeriesEditor>("tower"),
      ShownAgainKindOf<TBubbleCloudSeries, TBubbleCloudEditor>("bubble cloud"),
  };
  for (const TShownAgainKind& K : Kinds)
    ExpectTheOpenSheetFollowsTheOtherSeries(K);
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
