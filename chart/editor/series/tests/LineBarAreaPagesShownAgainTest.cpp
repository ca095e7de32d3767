// The line, fast line, bar, area and point pages shown again for another
// series of their kind (a program putting it in the page's Tag) while one
// of their own tabs is open: the sheet in front edits the other series at
// once, before the user clicks any tab.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/editor/PenDialog.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/CustomSeriesEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/PageControl.h"

#include <gtest/gtest.h>

namespace {

TEST(LineBarAreaPagesShownAgain, TheOpenSheetEditsTheOtherSeriesAtOnce)
{
  const TShownAgainKind Kinds[] = {
      ShownAgainKindOf<TLineSeries, TCustomSeriesEditor>("line"),
      ShownAgainKindOf<TFastLineSeries, TFastLineSeriesEditor>("fast line"),
      ShownAgainKindOf<TBarSeries, TBarSeriesEditor>("bar"),
      ShownAgainKindOf<TAreaSeries, TAreaSeriesEditor>("area"),
      ShownAgainKindOf<TPointSeries, TSeriesPointerEditor>("point"),
  };
  for (const TShownAgainKind& K : Kinds)
    ExpectTheOpenSheetFollowsTheOtherSeries(K);
}

} // namespace
