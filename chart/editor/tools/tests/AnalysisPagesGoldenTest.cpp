// The clustering and sub-chart pages as a user sees them, against golden
// pictures: the clustering page's report of a recalculated cluster and
// the sub-chart page's list with the selected small chart's position.
// One fixed Qt style and pinned fonts make the pictures the same on every
// machine; a small tolerance absorbs the last bits of anti-aliasing.
#include "chart/editor/EditorForms.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/editor/tools/ClusteringFramePages.h"
#include "chart/editor/tools/SubChartPages.h"
#include "chart/editor/tools/tests/ClusteringSample.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int AnalysisPageTolerance = 24;
constexpr int AnalysisPageSlack = 150;

class AnalysisPagesGolden : public TEditorPagesGolden {
protected:
  AnalysisPagesGolden() : TEditorPagesGolden(380, 300) {}
};

TEST_F(AnalysisPagesGolden, ClusteringReport)
{
  TClusteringTool* T = AddTwoGroupClustering(*Chart);
  auto* Page = Open<TClusteringToolEditor>(T);
  // k-means starts from random centres: the same ones on every run.
  SetRandSeed(1234);
  Page->Button4->Click();
  // The cluster of the two low points, whichever place it got.
  for (int32_t I = 0; I < Page->LBClusters->Items()->Count(); ++I) {
    if (TClusteringTool::Data(T->Clusters()->Get(I)).X < 50) {
      Page->LBClusters->SetItemIndex(I);
      Page->LBClustersClick();
    }
  }
  Page->PageControl1->ClickTab(2);
  EXPECT_GOLDEN(Shot(), QStringLiteral("clustering_report"), AnalysisPageTolerance, AnalysisPageSlack);
}

TEST_F(AnalysisPagesGolden, SubChartPosition)
{
  auto* T = new TSubChartTool(Chart.get());
  T->SetParentChart(Chart.get());
  for (const char* Name : {"Depth", "Speed"})
    T->Charts()->AddChart(QString::fromLatin1(Name))->SetName(QString::fromLatin1(Name));
  TSubChart* Speed = T->Charts()->Items(1);
  Speed->SetLeft(120);
  Speed->SetTop(30);
  Speed->SetAllowDrag(true);
  auto* Page = Open<TSubChartEditor>(T);
  Page->LBCharts->SetItemIndex(1);
  Page->LBChartsClick();
  EXPECT_GOLDEN(Shot(), QStringLiteral("subchart_position"), AnalysisPageTolerance, AnalysisPageSlack);
}

} // namespace
