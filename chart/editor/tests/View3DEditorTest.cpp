// The 3D page on a real chart: its controls writing the 3D view (and the
// chart painting differently after), the enabling rules (2D, pie,
// orthogonal), widened offsets, the preset views and the drawing canvas,
// and a golden picture of the page.
#include "EditorTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzGDIPlus.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/View3DEditor.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/StringList.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class View3DEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Chart->SetView3D(true);
    Host = std::make_unique<TEditorHost>(480, 360);
    Open();
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  void Open()
  {
    TPanel* Parent = Host->AddClientPage();
    Page = new TFormZuz3D(Parent);
    AddFormTo(Page, Parent, Chart.get());
  }
  void Reshow()
  {
    Page->Hide();
    Page->Show();
  }
  TView3DOptions* Options() const { return Chart->View3DOptions(); }
  // The GDI+ canvas' page on "Render", if any.
  TGDIPlusEditor* GDIPlusPage() const
  {
    for (int32_t I = 0; I < Page->PanelRender->ControlCount(); ++I)
      if (auto* E = dynamic_cast<TGDIPlusEditor*>(Page->PanelRender->Controls(I)))
        return E;
    return nullptr;
  }
  intptr_t ChartCanvasTag() const { return reinterpret_cast<intptr_t>(static_cast<TObject*>(Chart->InternalCanvas())); }

  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuz3D* Page = nullptr;
};

TEST_F(View3DEditor, OptionsWriteTheViewAndRepaint)
{
  using Row = TEditorRow<TFormZuz3D, TEditorChart>;
  const Row Rows[] = {
      {"2D", [](TFormZuz3D& P) { ToggleCheck(P.CBView3d); }, [](TEditorChart& C) { return !C.View3D(); }},
      {"depth", [](TFormZuz3D& P) { P.TB3D->SetPosition(60); },
       [](TEditorChart& C) { return C.Chart3DPercent() == 60; }},
      {"orthogonal off", [](TFormZuz3D& P) { ToggleCheck(P.CBOrthogonal); },
       [](TEditorChart& C) { return !C.View3DOptions()->Orthogonal(); }},
      {"ortho angle", [](TFormZuz3D& P) { P.EOrthoAngle->SetText(QStringLiteral("60")); },
       [](TEditorChart& C) { return C.View3DOptions()->OrthoAngle() == 60; }},
      {"zoom", [](TFormZuz3D& P) { P.SBZoom->SetPosition(70); },
       [](TEditorChart& C) { return C.View3DOptions()->Zoom() == 70; }},
      {"horizontal offset", [](TFormZuz3D& P) { P.SBHOffset->SetPosition(40); },
       [](TEditorChart& C) { return C.View3DOptions()->HorizOffset() == 40; }},
      {"vertical offset", [](TFormZuz3D& P) { P.SBVOffset->SetPosition(-30); },
       [](TEditorChart& C) { return C.View3DOptions()->VertOffset() == -30; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    const QImage Before = Chart->Render();
    R.Input(*Page);
    EXPECT_TRUE(R.Holds(*Chart));
    EXPECT_NE(Chart->Render(), Before);
  }
}

// Every track bar of the options shows its position beside it: the depth
// bar as a number, the zoom as a percentage.
TEST_F(View3DEditor, TrackBarsShowTheirPositions)
{
  struct Case {
    const char* Name;
    std::function<TTrackBar*(TFormZuz3D&)> Bar;
    std::function<TLabel*(TFormZuz3D&)> Label;
    int32_t Position;
    const char* Shown;
  };
  const Case Cases[] = {
      {"depth", [](TFormZuz3D& P) { return P.TB3D; }, [](TFormZuz3D& P) { return P.L3DPercent; }, 60, "60"},
      {"zoom", [](TFormZuz3D& P) { return P.SBZoom; }, [](TFormZuz3D& P) { return P.LZoom; }, 70, "70%"},
      {"perspective", [](TFormZuz3D& P) { return P.SBPerspec; }, [](TFormZuz3D& P) { return P.LPerspec; }, 40, "40"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Bar(*Page)->SetPosition(C.Position);
    EXPECT_EQ(C.Label(*Page)->Caption(), QString::fromLatin1(C.Shown));
  }
  // Shown again, the depth label shows the chart's depth.
  Chart->SetChart3DPercent(35);
  Reshow();
  EXPECT_EQ(Page->L3DPercent->Caption(), QStringLiteral("35"));
  EXPECT_TRUE(Page->L3DPercent->Visible());
}

TEST_F(View3DEditor, RotationAndElevationWithoutOrthogonalProjection)
{
  ToggleCheck(Page->CBOrthogonal);
  ASSERT_FALSE(Options()->Orthogonal());
  ASSERT_TRUE(Page->SBRotation->Enabled());
  const QImage Before = Chart->Render();
  Page->SBRotation->SetPosition(330);
  Page->SBElevation->SetPosition(340);
  Page->SBPerspec->SetPosition(50);
  EXPECT_EQ(Options()->Rotation(), 330);
  EXPECT_EQ(Options()->Elevation(), 340);
  EXPECT_EQ(Options()->Perspective(), 50);
  EXPECT_NE(Chart->Render(), Before);
}

TEST_F(View3DEditor, EnablingRules)
{
  struct Case {
    const char* Name;
    bool Is3D, Orthogonal, Pie;
    bool Ortho, Rotation, Elevation, Angle, Depth;
  };
  const Case Cases[] = {
      {"3D orthogonal", true, true, false, true, false, false, true, true},
      {"3D perspective", true, false, false, true, true, true, true, true},
      {"2D", false, false, false, false, false, false, false, false},
      {"pie in 3D", true, false, true, false, false, false, false, true},
      {"pie in 3D, orthogonal", true, true, true, false, false, false, false, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    if (C.Pie) {
      auto* Pie = new TPieSeries(Chart.get());
      Chart->AddSeries(Pie);
      Pie->Add(3);
      Pie->Add(5);
      Chart->Line->SetActive(false);
      Chart->Bar->SetActive(false);
    }
    Chart->SetView3D(C.Is3D);
    Options()->SetOrthogonal(C.Orthogonal);
    Reshow();
    EXPECT_EQ(Page->CBOrthogonal->Enabled(), C.Ortho);
    EXPECT_EQ(Page->SBRotation->Enabled(), C.Rotation);
    EXPECT_EQ(Page->SBElevation->Enabled(), C.Elevation);
    EXPECT_EQ(Page->EOrthoAngle->Enabled(), C.Angle);
    EXPECT_EQ(Page->TB3D->Enabled(), C.Depth);
  }
}

TEST_F(View3DEditor, LargeOffsetsWidenTheirTrackBar)
{
  struct Case {
    int32_t Offset, Range;
  };
  const Case Cases[] = {{100, 1500}, {2000, 3000}, {-2000, 3000}, {30000, 32767}};
  for (const Case& C : Cases) {
    Options()->SetHorizOffset(C.Offset);
    Reshow();
    EXPECT_EQ(Page->SBHOffset->Max(), C.Range) << C.Offset;
    EXPECT_EQ(Page->SBHOffset->Min(), -C.Range) << C.Offset;
    EXPECT_EQ(Page->SBHOffset->Position(), C.Offset);
    EXPECT_EQ(Options()->HorizOffset(), C.Offset);
  }
}

// Each offset shown on a fresh page: the range 1.5 times the offset's
// magnitude, rounded with halves to the even neighbour, at most 32767; an
// offset beyond the widest range is shown at its end and kept as it is.
TEST_F(View3DEditor, OffsetRangesAreRoundedAndCapped)
{
  struct Case {
    int32_t Offset, Range, Shown;
  };
  const Case Cases[] = {
      {1501, 2252, 1501},    {1503, 2254, 1503},     {-1503, 2254, -1503},
      {30001, 32767, 30001}, {100000, 32767, 32767}, {-100000, 32767, -32767},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Offset);
    for (const bool Vertical : {false, true}) {
      TearDown();
      SetUp();
      if (Vertical)
        Options()->SetVertOffset(C.Offset);
      else
        Options()->SetHorizOffset(C.Offset);
      Reshow();
      TTrackBar* Bar = Vertical ? Page->SBVOffset : Page->SBHOffset;
      EXPECT_EQ(Bar->Max(), C.Range);
      EXPECT_EQ(Bar->Min(), -C.Range);
      EXPECT_EQ(Bar->Position(), C.Shown);
      EXPECT_EQ(Vertical ? Options()->VertOffset() : Options()->HorizOffset(), C.Offset);
    }
  }
}

TEST_F(View3DEditor, ZoomTextChoosesTheTextSizeEdit)
{
  ChooseItem(Page->CBZoomText, 2);
  EXPECT_EQ(Options()->ZoomText(), ztAuto);
  EXPECT_FALSE(Page->ETextSize->Enabled());
  ChooseItem(Page->CBZoomText, 0);
  EXPECT_EQ(Options()->ZoomText(), ztManual);
  EXPECT_TRUE(Page->ETextSize->Enabled());
  Page->ETextSize->SetText(QStringLiteral("150"));
  EXPECT_EQ(Options()->FontZoom(), 150);
}

TEST_F(View3DEditor, PresetViews)
{
  // The gallery's own choice would be the smoothed canvas; the views draw
  // with the chart's.
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Page->PageControl1->ClickTab(Page->TabViews->TabIndex());
  ASSERT_EQ(Page->Views->ChartCount(), 9);
  for (TGalleryChart* View : Page->Views->Charts())
    EXPECT_EQ(View->InternalCanvas()->ClassName(), QStringLiteral("TZuzCanvas3D"));
  // The first view mirrors the chart and is the one chosen.
  EXPECT_EQ(Page->Views->SelectedChart(), Page->Views->Chart(0));
  EXPECT_EQ(Page->Views->Chart(0)->View3DOptions()->Rotation(), Options()->Rotation());

  // "Top".
  Page->Views->SelectChart(Page->Views->Chart(7));
  EXPECT_TRUE(Chart->View3D());
  EXPECT_EQ(Options()->Rotation(), 0);
  EXPECT_EQ(Options()->Elevation(), 270);
  // "2D".
  Page->Views->SelectChart(Page->Views->Chart(1));
  EXPECT_FALSE(Chart->View3D());

  // Back on the page, the gallery is not built again.
  Page->PageControl1->ClickTab(Page->Tab3D->TabIndex());
  Page->PageControl1->ClickTab(Page->TabViews->TabIndex());
  EXPECT_EQ(Page->Views->ChartCount(), 9);
  EXPECT_EQ(Page->Views->SelectedChart(), Page->Views->Chart(0));

  // Shown again by the editor, the page is back on its options.
  Page->CheckControls();
  EXPECT_EQ(Page->PageControl1->ActivePage(), Page->Tab3D);
}

TEST_F(View3DEditor, RenderChoosesTheCanvas)
{
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  QStringList Names;
  for (int32_t I = 0; I < Page->LBRender->Count(); ++I)
    Names << Page->LBRender->Items()->Strings(I);
  ASSERT_EQ(Names, (QStringList{QStringLiteral("GDI"), QStringLiteral("GDI+")}));
  EXPECT_EQ(Page->LBRender->ItemIndex(), 0);
  EXPECT_TRUE(Page->PanelGDI->Visible());

  auto* Gdi = static_cast<TZuzCanvas3D*>(Chart->InternalCanvas());
  ToggleCheck(Page->CBBuffered);
  EXPECT_EQ(Gdi->UseBuffer(), Page->CBBuffered->Checked());
  ChooseItem(Page->CBTextQuality, 2);
  EXPECT_EQ(Gdi->FontQuality, fqClearType);

  Page->LBRender->ClickItem(1);
  EXPECT_EQ(Chart->InternalCanvas()->ClassName(), QStringLiteral("TGDIPlusCanvas"));
  EXPECT_FALSE(Page->PanelGDI->Visible());
  // The GDI+ canvas names its own editor, which takes the panel.
  QStringList Shown;
  for (int32_t I = 0; I < Page->PanelRender->ControlCount(); ++I)
    if (Page->PanelRender->Controls(I)->Visible())
      Shown << Page->PanelRender->Controls(I)->ClassName();
  EXPECT_EQ(Shown, QStringList{QStringLiteral("TGDIPlusEditor")});
  EXPECT_FALSE(Chart->Render().isNull());
  Page->LBRender->ClickItem(0);
  EXPECT_EQ(Chart->InternalCanvas()->ClassName(), QStringLiteral("TZuzCanvas3D"));
  EXPECT_TRUE(Page->PanelGDI->Visible());
}

// Program code replaces the chart's canvas while "Render" shows the GDI+
// canvas' page: that page lets go of the freed canvas (a control still
// reached writes nothing) and leaves, and "Render" shows the new canvas:
// the GDI panel for the GDI canvas, a page of its own for another GDI+
// canvas.
TEST_F(View3DEditor, RenderFollowsACanvasTheProgramReplaces)
{
  Chart->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  TGDIPlusEditor* Old = GDIPlusPage();
  ASSERT_NE(Old, nullptr);
  ASSERT_EQ(Old->Tag(), ChartCanvasTag());

  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  ASSERT_EQ(Old->Tag(), 0);
  EXPECT_FALSE(Old->Enabled());
  ToggleCheck(Old->CBAntiAlias);
  ChooseItem(Old->CBTextQuality, 2);
  Old->TBScale->SetPosition(50);
  ToggleCheck(Old->CBBuffered);
  EXPECT_EQ(GDIPlusPage(), nullptr);
  EXPECT_TRUE(Page->PanelGDI->Visible());
  EXPECT_EQ(Page->LBRender->ItemIndex(), 0);
  EXPECT_EQ(Chart->InternalCanvas()->ClassName(), QStringLiteral("TZuzCanvas3D"));

  auto Made = std::make_unique<TGDIPlusCanvas>();
  TGDIPlusCanvas* Plus = Made.get();
  Chart->SetInternalCanvas(std::move(Made));
  TGDIPlusEditor* New = GDIPlusPage();
  ASSERT_NE(New, nullptr);
  EXPECT_EQ(New->Tag(), ChartCanvasTag());
  EXPECT_FALSE(Page->PanelGDI->Visible());
  EXPECT_EQ(Page->LBRender->ItemIndex(), 1);
  const bool Anti = Plus->AntiAlias();
  ToggleCheck(New->CBAntiAlias);
  EXPECT_EQ(Plus->AntiAlias(), !Anti);
}

// The GDI+ page shown for the canvas a component made: unticking
// "&Active" gives the chart back a GDI canvas from within the page's own
// click; the page goes once its click is done, and "Render" shows the GDI
// panel.
TEST_F(View3DEditor, TheGDIPlusPageSwitchingTheCanvasOffGivesWayToTheGDIPanel)
{
  auto* Component = new TZuzGDIPlus(Chart.get());
  Component->SetZuzPanel(Chart.get());
  Component->SetActive(true);
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  TGDIPlusEditor* Old = GDIPlusPage();
  ASSERT_NE(Old, nullptr);
  ASSERT_TRUE(Old->CBActive->Visible());
  ToggleCheck(Old->CBActive);
  EXPECT_FALSE(Component->Active());
  EXPECT_EQ(Chart->InternalCanvas()->ClassName(), QStringLiteral("TZuzCanvas3D"));
  EXPECT_EQ(GDIPlusPage(), nullptr);
  EXPECT_TRUE(Page->PanelGDI->Visible());
  EXPECT_EQ(Page->LBRender->ItemIndex(), 0);
  // The page left is freed by the next turn of the event loop.
  QCoreApplication::processEvents();
  EXPECT_EQ(GDIPlusPage(), nullptr);
}

TEST_F(View3DEditor, GoldenPicture)
{
  TGoldenLook Look;
  Host.reset();
  Host = std::make_unique<TEditorHost>(460, 340);
  Open();
  QImage Shot = Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("view3d_options"), 24, 150);
}

} // namespace
