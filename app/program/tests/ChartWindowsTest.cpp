// The chart windows in the real main window: a user display saved from the
// main window's menu and loaded again reopens them with their places and
// items, the history replayed. The windows themselves are tested over their
// own host, beside them.
#include "CastFixture.h"

#include "app/windows/ChartWindow.h"
#include "app/windows/DisplayNameDlg.h"
#include "app/windows/MDIBathyGraph.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/MDIPosGraph.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/series/FastLineSeries.h"
#include "platform/StdCtrls.h"

#include <QTimer>

namespace {

// With the depth: depth is item 7, total depth item 8, salinity item 9.
const std::set<int> WithDepth = {0, 1, 2, 3, 4, 5, 6, 7, 10};

class ChartWindowsTest : public TCastTest {};

} // namespace

TEST_F(ChartWindowsTest, AUserDisplayReopensTheChartWindowsWithTheirPlacesAndItems)
{
  TMainForm& F = StartWith(WithDepth);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*G, {2, 8});
  G->SetBounds(10, 20, 400, 300);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  Choose(*B, {3});
  B->SetBounds(420, 0, 300, 400);
  auto* P = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
  P->SetBounds(0, 330, 500, 250);
  Cast(3);
  QTimer::singleShot(0, [this] { Form->DisplayNameDialog()->OKBtn->Click(); });
  F.SaveActions[3]->Execute();
  ASSERT_TRUE(ReadSettings().contains("=MDIPosGraph\r\n")) << ReadSettings().toStdString();

  F.Load4Execute();
  ASSERT_EQ(Windows<TChartWindow>().size(), 3u);
  auto* G2 = Windows<TMDIGraph>().front();
  auto* B2 = Windows<TMDIBathyGraph>().front();
  auto* P2 = Windows<TMDIPosGraph>().front();
  EXPECT_NE(G2, G);
  EXPECT_EQ(G2->BoundsRect(), (TRect{10, 20, 410, 320}));
  EXPECT_EQ(G2->ItemMask(), 2 + 128);
  ASSERT_EQ(G2->Chart1->SeriesCount(), 2);
  EXPECT_EQ(G2->Chart1->GetSeries(1)->Title(), QStringLiteral("Total Depth, m"));
  // The history replayed into the reopened graph.
  EXPECT_EQ(G2->Chart1->GetSeries(0)->Count(), 3);
  EXPECT_EQ(B2->BoundsRect(), (TRect{420, 0, 720, 400}));
  EXPECT_EQ(B2->ItemMask(), 4);
  EXPECT_EQ(B2->Chart1->SeriesCount(), 1);
  EXPECT_EQ(P2->BoundsRect(), (TRect{0, 330, 500, 580}));
  EXPECT_EQ(P2->ItemMask(), 0);
  // The reopened position graph plots at once.
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(P2->Series1->Count(), 1);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A user display closes every window and opens its own anew. The position
// graph plots from the first sample after its opening, with no history of
// before; from then on it keeps as many points as one opened from the menu,
// and as the graph, which replays the history: Maximum View Points + 1.
TEST_F(ChartWindowsTest, APositionGraphFromAUserDisplayKeepsAsManyPointsAsOneFromTheMenu)
{
  constexpr int Kept = 20;
  TMainForm& F = StartWith(WithDepth, "[Quorndeck]\r\nMaximum View Points=20\r\n");
  ASSERT_EQ(Core().Maximum_View_Points, Kept);
  Choose(*Open<TMDIGraph>(TMdiChildKind::Graph), {7});
  Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
  QTimer::singleShot(0, [this] { Form->DisplayNameDialog()->OKBtn->Click(); });
  F.SaveActions[3]->Execute();
  Cast(5);

  F.Load4Execute();
  PortsRebound();
  ASSERT_EQ(Windows<TMDIPosGraph>().size(), 1u);
  auto* Loaded = Windows<TMDIPosGraph>().front();
  auto* Graph = Windows<TMDIGraph>().front();
  EXPECT_EQ(Loaded->Series1->Count(), 0);
  EXPECT_EQ(Graph->Chart1->GetSeries(0)->Count(), 5);
  auto* FromMenu = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
  ASSERT_NE(FromMenu, Loaded);
  Cast(Kept + 10);

  const TCoreData& C = Core();
  const auto I = static_cast<size_t>(C.BathyDepthIndex);
  const double Newest = TChartWindow::PointTime(C.DataDateArray[I], C.DataTimeArray[I]);
  const struct {
    const char* What;
    TChartSeries* Line;
  } Lines[] = {{"depth, from the user display", Loaded->Series1},
               {"total depth, from the user display", Loaded->Series2},
               {"depth, from the menu", FromMenu->Series1},
               {"total depth, from the menu", FromMenu->Series2},
               {"the graph's depth", Graph->Chart1->GetSeries(0)}};
  for (const auto& L : Lines) {
    SCOPED_TRACE(L.What);
    ASSERT_EQ(L.Line->Count(), Kept + 1);
    EXPECT_EQ((*L.Line->XValues())[Kept], Newest);
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
