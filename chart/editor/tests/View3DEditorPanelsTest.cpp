// More of the 3D page: a panel that is no chart, the text quality each GDI
// quality shows, and a view picked on "Views" shown on "Options" when the
// page comes back.
#include "EditorTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/View3DEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

TFormZuz3D* Open3DPage(TEditorHost& Host, TCustomZuzPanel* Panel)
{
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TFormZuz3D(Parent);
  AddFormTo(Page, Parent, Panel);
  return Page;
}

// The depth and the point clipping belong to charts: a plain 3D panel
// hides them, and its other options still write.
TEST(View3DPanels, APanelThatIsNoChartHidesDepthAndClipping)
{
  TEditorHost Host(480, 360);
  TDraw3D Panel(nullptr);
  Panel.SetView3D(true);
  TFormZuz3D* Page = Open3DPage(Host, &Panel);
  EXPECT_FALSE(Page->TB3D->Visible());
  EXPECT_FALSE(Page->CBClipPoints->Visible());
  Page->SBZoom->SetPosition(80);
  EXPECT_EQ(Panel.View3DOptions()->Zoom(), 80);
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  EXPECT_GE(Page->LBRender->Count(), 1);
}

TEST(View3DPanels, TheTextQualityShownForEachQuality)
{
  const std::pair<TFontQuality, const char*> Rows[] = {
      {fqBest, "Best"}, {fqDefault, "Default"}, {fqClearType, "ClearType"}, {fqNormal, "Normal"}};
  for (const auto& [Quality, Text] : Rows) {
    SCOPED_TRACE(Text);
    TEditorChart Chart;
    auto Gdi = std::make_unique<TZuzCanvas3D>();
    Gdi->FontQuality = Quality;
    Chart.SetInternalCanvas(std::move(Gdi));
    TEditorHost Host(480, 360);
    TFormZuz3D* Page = Open3DPage(Host, &Chart);
    Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
    EXPECT_EQ(Page->CBTextQuality->Text(), QString::fromLatin1(Text));
  }
}

// The chart editor shows the page again and calls CheckControls: the page
// is back on "Options", which shows the view picked meanwhile.
TEST(View3DPanels, AViewPickedOnViewsShowsOnOptionsWhenThePageComesBack)
{
  TEditorChart Chart;
  Chart.SetView3D(true);
  TEditorHost Host(480, 360);
  TFormZuz3D* Page = Open3DPage(Host, &Chart);
  Page->PageControl1->ClickTab(Page->TabViews->TabIndex());
  // "Top".
  Page->Views->SelectChart(Page->Views->Chart(7));
  ASSERT_EQ(Chart.View3DOptions()->Rotation(), 0);
  ASSERT_EQ(Chart.View3DOptions()->Elevation(), 270);
  Page->Hide();
  Page->Show();
  Page->CheckControls();
  EXPECT_EQ(Page->PageControl1->ActivePage(), Page->Tab3D);
  EXPECT_EQ(Page->SBRotation->Position(), 0);
  EXPECT_EQ(Page->SBElevation->Position(), 270);
  EXPECT_EQ(Page->LElevation->Caption(), QStringLiteral("270"));
}

} // namespace
