// The double horizontal bar in the series gallery: its preview on the
// Standard page shows both halves, the left one in the preview's hidden
// sub-chart.
#include "EditorTestSupport.h"

#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/doublebar/DoubleHorizBarSeries.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

TEST(DoubleBarGallery, ThePreviewShowsBothHalves)
{
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 700, 700);
  auto* Gallery = new TChartGalleryPanel(&Form);
  Gallery->SetParent(&Form);
  Gallery->SetBounds(0, 0, 600, 600);
  Form.Show();
  Gallery->CreateGalleryPage(ZuzMsg_GalleryStandard);
  TGalleryChart* Preview = nullptr;
  for (TGalleryChart* C : Gallery->Charts())
    if (C->SeriesCount() > 0 && dynamic_cast<TDoubleHorizBarSeries*>(C->GetSeries(0)))
      Preview = C;
  ASSERT_NE(Preview, nullptr);
  ASSERT_EQ(Preview->SeriesCount(), 1);
  auto* S = static_cast<TDoubleHorizBarSeries*>(Preview->GetSeries(0));
  EXPECT_GT(S->Count(), 0);
  EXPECT_EQ(S->LeftSeries()->Count(), S->Count());
  EXPECT_GE(Preview->Tools().IndexOf(S->SubChartTool()), 0);
  EXPECT_FALSE(S->SubChartTool()->ShowInEditor());
  EXPECT_FALSE(Preview->Title()->AdjustFrame());
}
