// More of the 3D page: a panel that is no chart, the text quality each GDI
// quality shows, and a view picked on "Views" shown on "Options" when the
// page comes back.
#include "EditorTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/View3DEditor.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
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

namespace {

// A value a preset view states; the others are left to the view's defaults.
constexpr int32_t NotStated = -1;
// An axis given depth 0 keeps 0.01 in its place.
constexpr double AxisZZero = 0.01;

struct TPresetRow {
  const char* Title;
  bool Is3D, Orthogonal;
  int32_t OrthoAngle, Rotation, Elevation;
  // Walls shown: 1, hidden: 0.
  int32_t LeftWall, RightWall;
  int32_t RightAxisZ, LeftAxisZ;
  TVertAxis Axis;
};

} // namespace

// The nine views of "Views" are built as named (fast-line charts without
// values, opaque back wall, walls of size 5, labels on the left axis), and
// each one picked gives the chart its projection.
TEST(View3DPanels, EachPresetViewIsBuiltAndPickedAsNamed)
{
  const TPresetRow Rows[] = {
      {"2D", false, false, NotStated, NotStated, NotStated, NotStated, NotStated, NotStated, NotStated, aLeftAxis},
      {"Ortho Right", true, true, NotStated, NotStated, 360, NotStated, NotStated, NotStated, NotStated, aBothVertAxis},
      {"Ortho Left", true, true, 135, NotStated, 360, 0, 1, 0, NotStated, aRightAxis},
      {"3D Front", true, false, NotStated, 360, 360, 1, 1, 0, NotStated, aBothVertAxis},
      {"3D Right", true, false, NotStated, 300, 360, 1, 0, 100, NotStated, aBothVertAxis},
      {"3D Left", true, false, NotStated, 45, 360, 0, 1, 0, 100, aBothVertAxis},
      {"Top", true, false, NotStated, 0, 270, NotStated, NotStated, NotStated, NotStated, aBothVertAxis},
      {"Back", true, false, NotStated, 180, 360, NotStated, NotStated, NotStated, NotStated, aBothVertAxis},
  };
  TEditorChart Chart;
  Chart.SetView3D(true);
  TEditorHost Host(480, 360);
  TFormZuz3D* Page = Open3DPage(Host, &Chart);
  Page->PageControl1->ClickTab(Page->TabViews->TabIndex());
  ASSERT_EQ(Page->Views->ChartCount(), 9);
  EXPECT_EQ(Page->Views->Chart(0)->Title()->Caption(), QStringLiteral("Default"));
  for (int32_t I = 0; I < 9; ++I) {
    TGalleryChart* View = Page->Views->Chart(I);
    SCOPED_TRACE(I);
    EXPECT_FALSE(View->BackWall()->Transparent());
    for (const TCustomChartWall* W : {static_cast<const TCustomChartWall*>(View->LeftWall()),
                                      static_cast<const TCustomChartWall*>(View->BottomWall()),
                                      static_cast<const TCustomChartWall*>(View->BackWall()),
                                      static_cast<const TCustomChartWall*>(View->RightWall())})
      EXPECT_EQ(W->Size(), 5);
    ASSERT_GE(View->SeriesCount(), 1);
    for (int32_t S = 0; S < View->SeriesCount(); ++S) {
      EXPECT_EQ(View->GetSeries(S)->ClassName(), QStringLiteral("TFastLineSeries"));
      EXPECT_EQ(View->GetSeries(S)->Count(), 0);
    }
  }
  for (int32_t I = 0; I < 8; ++I) {
    const TPresetRow& R = Rows[I];
    SCOPED_TRACE(R.Title);
    TGalleryChart* View = Page->Views->Chart(I + 1);
    const TView3DOptions* O = View->View3DOptions();
    EXPECT_EQ(View->Title()->Caption(), QString::fromLatin1(R.Title));
    EXPECT_EQ(View->View3D(), R.Is3D);
    EXPECT_TRUE(View->LeftAxis()->Labels());
    if (R.Is3D) {
      EXPECT_EQ(O->Orthogonal(), R.Orthogonal);
      EXPECT_EQ(O->Elevation(), R.Elevation);
    }
    if (R.OrthoAngle != NotStated) {
      EXPECT_EQ(O->OrthoAngle(), R.OrthoAngle);
    }
    if (R.Rotation != NotStated) {
      EXPECT_EQ(O->Rotation(), R.Rotation);
    }
    if (R.LeftWall != NotStated) {
      EXPECT_EQ(View->LeftWall()->Visible(), R.LeftWall == 1);
    }
    if (R.RightWall != NotStated) {
      EXPECT_EQ(View->RightWall()->Visible(), R.RightWall == 1);
    }
    if (R.RightAxisZ != NotStated) {
      EXPECT_NEAR(View->RightAxis()->ZPosition(), R.RightAxisZ, AxisZZero);
    }
    if (R.LeftAxisZ != NotStated) {
      EXPECT_NEAR(View->LeftAxis()->ZPosition(), R.LeftAxisZ, AxisZZero);
    }
    if (R.Is3D) {
      for (int32_t S = 0; S < View->SeriesCount(); ++S)
        EXPECT_EQ(View->GetSeries(S)->VertAxis(), R.Axis);
    }

    // Picked, the view gives the chart its projection: from a chart set
    // apart from every view first.
    Chart.SetView3D(!R.Is3D);
    Chart.View3DOptions()->SetOrthogonal(!R.Orthogonal);
    Chart.View3DOptions()->SetOrthoAngle(10);
    Chart.View3DOptions()->SetRotation(10);
    Chart.View3DOptions()->SetElevation(300);
    Page->Views->SelectChart(View);
    EXPECT_EQ(Chart.View3D(), R.Is3D);
    EXPECT_EQ(Chart.View3DOptions()->OrthoAngle(), O->OrthoAngle());
    if (R.Is3D) {
      EXPECT_EQ(Chart.View3DOptions()->Orthogonal(), R.Orthogonal);
      EXPECT_EQ(Chart.View3DOptions()->Elevation(), R.Elevation);
    }
    if (R.OrthoAngle != NotStated) {
      EXPECT_EQ(Chart.View3DOptions()->OrthoAngle(), R.OrthoAngle);
    }
    if (R.Rotation != NotStated) {
      EXPECT_EQ(Chart.View3DOptions()->Rotation(), R.Rotation);
    }
  }
}

// A canvas that turns every way opens the angles: elevation from 0, ticks
// every 20, and rotation allowed even to a pie chart, orthogonal or not.
TEST(View3DPanels, ACanvasThatTurnsEveryWayOpensTheAngles)
{
  class TTurningCanvas : public TZuzCanvas3D {
  public:
    bool GetSupportsFullRotation() override { return true; }
  };
  struct Case {
    const char* Name;
    bool Turns, Pie;
    int32_t ElevationMin, ElevationTicks, RotationTicks;
    bool Ortho, Rotation, Elevation;
    bool Orthogonal = true;
  };
  const Case Cases[] = {
      {"flat canvas", false, false, 270, 10, 45, true, false, false},
      {"turning canvas", true, false, 0, 20, 20, true, true, true},
      {"turning canvas, pie", true, true, 0, 20, 20, true, true, true},
      {"flat canvas, pie", false, true, 270, 10, 45, false, false, false},
      {"flat canvas, perspective", false, false, 270, 10, 45, true, true, true, false},
      {"flat canvas, pie in perspective", false, true, 270, 10, 45, false, false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    Chart.SetView3D(true);
    if (C.Turns)
      Chart.SetInternalCanvas(std::make_unique<TTurningCanvas>());
    if (C.Pie) {
      Chart.Line->SetActive(false);
      Chart.Bar->SetActive(false);
      auto* Pie = new TPieSeries(&Chart);
      Chart.AddSeries(Pie);
      Pie->Add(4);
    }
    Chart.View3DOptions()->SetOrthogonal(C.Orthogonal);
    TEditorHost Host(480, 360);
    TFormZuz3D* Page = Open3DPage(Host, &Chart);
    EXPECT_EQ(Page->SBElevation->Min(), C.ElevationMin);
    EXPECT_EQ(Page->SBElevation->Max(), 360);
    EXPECT_EQ(Page->SBElevation->Frequency(), C.ElevationTicks);
    EXPECT_EQ(Page->SBRotation->Min(), 0);
    EXPECT_EQ(Page->SBRotation->Frequency(), C.RotationTicks);
    EXPECT_EQ(Page->AllowRotation, C.Turns || !C.Pie);
    EXPECT_EQ(Page->CBOrthogonal->Enabled(), C.Ortho);
    EXPECT_EQ(Page->SBRotation->Enabled(), C.Rotation);
    EXPECT_EQ(Page->SBElevation->Enabled(), C.Elevation);
    EXPECT_EQ(Page->LabelElevation->Enabled(), C.Elevation);
    EXPECT_EQ(Page->LabelRotation->Enabled(), C.Rotation);
    EXPECT_EQ(Page->EOrthoAngle->Enabled(), C.Ortho);
  }
}

// The anti-alias canvas is offered only to a chart already drawn with it;
// the chart's own canvas is the entry chosen.
TEST(View3DPanels, TheAntiAliasCanvasIsListedOnlyWhileTheChartUsesIt)
{
  const bool Registered = FindCanvasClass(QStringLiteral("TAntiAliasCanvas")) != nullptr;
  if (!Registered)
    RegisterAntiAliasCanvas();
  const auto Unregister = qScopeGuard([Registered] {
    if (!Registered)
      UnregisterAntiAliasCanvas();
  });
  const QStringList Plain{QStringLiteral("GDI"), QStringLiteral("GDI+")};
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TCanvas3D>()> Make;
    QStringList Listed;
    int32_t Chosen;
  };
  const Case Cases[] = {
      {"GDI", [] { return std::make_unique<TZuzCanvas3D>(); }, Plain, 0},
      {"GDI+", [] { return std::make_unique<TGDIPlusCanvas>(); }, Plain, 1},
      {"anti-alias", [] { return std::make_unique<TAntiAliasCanvas>(); }, Plain + QStringList{"Anti-Alias"}, 2},
  };
  auto Listed = [](TFormZuz3D* Page) {
    QStringList Names;
    for (int32_t I = 0; I < Page->LBRender->Count(); ++I)
      Names << Page->LBRender->Items()->Strings(I);
    return Names;
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    Chart.SetInternalCanvas(C.Make());
    TEditorHost Host(480, 360);
    TFormZuz3D* Page = Open3DPage(Host, &Chart);
    Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
    EXPECT_EQ(Listed(Page), C.Listed);
    EXPECT_EQ(Page->LBRender->ItemIndex(), C.Chosen);
    // Drawn with GDI now, the chart is no longer offered the anti-alias
    // canvas the next time "Render" shows.
    Page->LBRender->ClickItem(0);
    ASSERT_EQ(Chart.InternalCanvas()->ClassName(), QStringLiteral("TZuzCanvas3D"));
    Page->PageControl1->ClickTab(Page->Tab3D->TabIndex());
    Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
    EXPECT_EQ(Listed(Page), Plain);
    EXPECT_EQ(Page->LBRender->ItemIndex(), 0);
  }
}

// The ranges and steps of the options' track bars and up-downs, on a
// chart drawn by a canvas that does not turn every way; the page and line
// steps of the bars that give them.
TEST(View3DPanels, TheOptionsTakeTheirRangesAndSteps)
{
  TEditorChart Chart;
  Chart.SetView3D(true);
  TEditorHost Host(480, 360);
  TFormZuz3D* Page = Open3DPage(Host, &Chart);
  ExpectControlRanges({
      {"depth", Page->TB3D, 1, 100, 5},
      {"zoom", Page->SBZoom, 1, 500, 20},
      {"rotation", Page->SBRotation, 0, 360, 45},
      {"elevation", Page->SBElevation, 270, 360, 10},
      {"horizontal offset", Page->SBHOffset, -1500, 1500, 250},
      {"vertical offset", Page->SBVOffset, -1500, 1500, 250},
      {"perspective", Page->SBPerspec, 0, 100, 10},
      {"orthogonal angle", Page->UDOrthoAngle, 0, 180, 5},
      {"text size", Page->UDTextSize, 1, 2000, 5},
  });
  EXPECT_EQ(Page->SBZoom->PageSize(), 5);
  EXPECT_EQ(Page->SBRotation->PageSize(), 10);
  EXPECT_EQ(Page->SBElevation->PageSize(), 10);
  EXPECT_EQ(Page->SBHOffset->LineSize(), 10);
  EXPECT_EQ(Page->SBVOffset->LineSize(), 10);
}

namespace {

// The page left on "Views" or "Render" and shown again for another chart
// comes back on "Options"; going back to either tab, it shows the chart
// shown now, not the one before.
TEST(View3DPanels, AnotherChartShownOnViewsOrRenderIsTheOneThoseTabsEdit)
{
  struct TTabCase {
    const char* Name;
    TTabSheet* TFormZuz3D::*Tab;
  };
  const TTabCase Tabs[] = {{"Views", &TFormZuz3D::TabViews}, {"Render", &TFormZuz3D::TabRender}};
  for (const TTabCase& T : Tabs) {
    SCOPED_TRACE(T.Name);
    TEditorChart First, Second;
    for (TEditorChart* C : {&First, &Second})
      C->SetView3D(true);
    First.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
    First.View3DOptions()->SetRotation(300);
    Second.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    Second.View3DOptions()->SetRotation(45);
    TEditorHost Host(480, 360);
    TFormZuz3D* Page = Open3DPage(Host, &First);
    Page->PageControl1->ClickTab((Page->*T.Tab)->TabIndex());

    ShowPageAgainFor(Page, &Second);
    EXPECT_EQ(Page->PageControl1->ActivePage(), Page->Tab3D);
    EXPECT_EQ(Page->SBRotation->Position(), 45);
    Page->PageControl1->ClickTab((Page->*T.Tab)->TabIndex());
    if (Page->*T.Tab == Page->TabViews) {
      // "Default" shows the chart shown now: picked, it keeps that chart's
      // view rather than giving it the first chart's.
      ASSERT_GT(Page->Views->ChartCount(), 1);
      EXPECT_EQ(Page->Views->Chart(0)->View3DOptions()->Rotation(), 45);
      Page->Views->SelectChart(Page->Views->Chart(1));
      Page->Views->SelectChart(Page->Views->Chart(0));
      EXPECT_EQ(Second.View3DOptions()->Rotation(), 45);
    } else {
      // The GDI+ canvas' page of the first chart is gone; the second
      // chart's GDI canvas is chosen with its own settings.
      const auto FirstCanvas = reinterpret_cast<intptr_t>(static_cast<TObject*>(First.InternalCanvas()));
      for (int32_t I = 0; I < Page->PanelRender->ControlCount(); ++I)
        EXPECT_NE(Page->PanelRender->Controls(I)->Tag(), FirstCanvas) << I;
      ASSERT_GE(Page->LBRender->ItemIndex(), 0);
      EXPECT_EQ(Page->LBRender->Items()->Strings(Page->LBRender->ItemIndex()), QStringLiteral("GDI"));
      EXPECT_TRUE(Page->PanelGDI->Visible());
      EXPECT_EQ(First.InternalCanvas()->ClassName(), QStringLiteral("TGDIPlusCanvas"));
    }
  }
}

// Shown with no panel in its Tag, the page edits none: neither its options
// nor the canvas page of the chart before write into that chart.
TEST(View3DPanels, ShownForNoPanelThePageWritesIntoNone)
{
  TEditorChart Chart;
  Chart.SetView3D(true);
  Chart.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  TEditorHost Host(480, 360);
  TFormZuz3D* Page = Open3DPage(Host, &Chart);
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  ShowPageAgainFor(Page, nullptr);
  EXPECT_EQ(Page->ThePanel, nullptr);
  const auto Canvas = reinterpret_cast<intptr_t>(static_cast<TObject*>(Chart.InternalCanvas()));
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  for (int32_t I = 0; I < Page->PanelRender->ControlCount(); ++I)
    EXPECT_NE(Page->PanelRender->Controls(I)->Tag(), Canvas) << I;
  Page->PageControl1->ClickTab(Page->Tab3D->TabIndex());
  const int32_t Zoom = Chart.View3DOptions()->Zoom();
  ToggleCheck(Page->CBView3d);
  Page->SBZoom->SetPosition(Zoom + 10);
  EXPECT_TRUE(Chart.View3D());
  EXPECT_EQ(Chart.View3DOptions()->Zoom(), Zoom);
}

} // namespace
