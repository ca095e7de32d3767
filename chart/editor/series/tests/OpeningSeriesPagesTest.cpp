// Opening a series page, and opening it again, leaves the series as it
// was: the page fills its controls from the series, and a control that
// cannot show a value exactly (a number as text, a size past its up-down's
// range) must not write its own version back.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/editor/series/GaugeSeriesEditors.h"
#include "chart/editor/series/SpecialSeriesEditors.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "chart/gauges/DonutSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/RenkoSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/StdCtrls.h"

#include <functional>
#include <vector>

namespace {

class OpeningSeriesPagesTest : public SeriesPageTest {};

// A third has no exact decimal text of 15 digits.
const double Third = 1.0 / 3.0;

TEST_F(OpeningSeriesPagesTest, OpeningAPageLeavesTheSeriesAsItWas)
{
  struct Row {
    const char* Name;
    // Sets the series up and opens its page; answers the page and what the
    // series must still hold, checked after each opening.
    std::function<std::pair<TForm*, std::function<void()>>()> Open;
  };
  const Row Rows[] = {
      {"point and figure box size and reversal",
       [this] {
         auto* S = AddKind<TPointFigureSeries>("ThirdFigure");
         S->SetBoxSize(Third);
         S->SetReversalAmount(Third);
         return std::pair<TForm*, std::function<void()>>{OpenPage<TPointFigureEditor>(S), [S] {
                                                           EXPECT_EQ(Third, S->BoxSize());
                                                           EXPECT_EQ(Third, S->ReversalAmount());
                                                         }};
       }},
      {"donut hole wider than the up-down goes",
       [this] {
         auto* S = AddKind<TDonutSeries>("WideDonut");
         S->SetDonutPercent(150);
         return std::pair<TForm*, std::function<void()>>{OpenPage<TDonutSeriesEditor>(S),
                                                         [S] { EXPECT_EQ(150, S->DonutPercent()); }};
       }},
      {"renko box size",
       [this] {
         auto* S = AddKind<TRenkoSeries>("ThirdRenko");
         S->SetBoxSize(Third);
         return std::pair<TForm*, std::function<void()>>{OpenPage<TRenkoSeriesEditor>(S),
                                                         [S] { EXPECT_EQ(Third, S->BoxSize()); }};
       }},
      {"volume origin",
       [this] {
         auto* S = AddKind<TVolumeSeries>("ThirdVolume");
         S->SetYOrigin(Third);
         return std::pair<TForm*, std::function<void()>>{OpenPage<TVolumeSeriesEditor>(S),
                                                         [S] { EXPECT_EQ(Third, S->YOrigin()); }};
       }},
      {"box plot position and whisker length",
       [this] {
         auto* S = AddKind<TBoxSeries>("ThirdBox");
         S->SetPosition(Third);
         S->SetWhiskerLength(Third);
         return std::pair<TForm*, std::function<void()>>{OpenPage<TBoxSeriesEditor>(S), [S] {
                                                           EXPECT_EQ(Third, S->Position());
                                                           EXPECT_EQ(Third, S->WhiskerLength());
                                                         }};
       }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    const auto [Page, Unchanged] = R.Open();
    ASSERT_NE(nullptr, Page);
    ASSERT_TRUE(Page->Showing());
    Unchanged();
    // The series page shows its tab again: filled again, still nothing
    // written.
    Page->Hide();
    Page->Show();
    ASSERT_TRUE(Page->Showing());
    Unchanged();
  }
}

} // namespace
