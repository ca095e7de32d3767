// The chart editor on a real chart of three line series: the sheet it opens
// on, the series list's buttons, the series groups, the settings it reads
// and writes, tree mode and the chart action that opens it.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/LabelsList.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzStrings.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ExportDialog.h"
#include "chart/editor/LegendEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/PanelEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PrintPreviewDialog.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ZuzPreviewPanel.h"
#include "chart/editor/View3DEditor.h"
#include "chart/editor/form/ChartActionEdit.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/BasicFunctions.h"
#include "chart/tools/ZuzTools.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/BaseSourceEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/VirtualKeys.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "chart/gauges/ActivityGauge.h"
#include "chart/gauges/DonutSeries.h"
#include "chart/gauges/EqualizerSeries.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/series/MyPointSeries.h"
#include "chart/series/map/MapSeries.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Clipbrd.h"
#include "platform/Dialogs.h"
#include "platform/Filer.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "rtl/Streams.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "platform/TypInfo.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ChartEditFormTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    StartChartEditorWithSeriesPages();
    Chart = std::make_unique<TImageTChart>(420, 280);
    Chart->SetName(QStringLiteral("Chart1"));
    const char* Titles[] = {"Alpha", "Beta", "Gamma"};
    for (int32_t N = 0; N < 3; ++N) {
      auto* S = new TLineSeries(Chart.get());
      S->SetName(QStringLiteral("Series%1").arg(N + 1));
      S->SetTitle(QString::fromLatin1(Titles[N]));
      Chart->AddSeries(S);
      for (int32_t I = 0; I < 5; ++I)
        S->Add(I * (N + 1));
      Series[N] = S;
    }
  }
  void TearDown() override
  {
    Editor.reset();
    QFile::remove(ZuzEditorOptionsFile());
  }

  // The editor on the chart, in tab or tree mode, set up by Before, shown.
  TChartEditForm& Open(bool TreeMode, const std::function<void(TChartEditForm&)>& Before = {})
  {
    Editor.reset(GetChartEditClass(nullptr, Chart.get()));
    Editor->Tree->SetVisible(TreeMode);
    if (Before)
      Before(*Editor);
    Editor->Show();
    return *Editor;
  }

  // Rows Rows selected in the series list, the first one current.
  void SelectRows(std::initializer_list<int32_t> Rows)
  {
    TChartListBox* L = Editor->LBSeries;
    L->ClearSelection();
    bool First = true;
    for (int32_t R : Rows) {
      if (First)
        L->SetItemIndex(R);
      L->SetSelected(R, true);
      First = false;
    }
    Editor->LBSeriesRefreshButtons();
  }
  // The caret on row Caret, left unselected (as Ctrl+click leaves it), and
  // rows Rows selected.
  void SelectAroundCaret(int32_t Caret, std::initializer_list<int32_t> Rows)
  {
    TChartListBox* L = Editor->LBSeries;
    L->ClearSelection();
    for (int32_t R : Rows)
      L->SetSelected(R, true);
    L->SetItemIndex(Caret);
    Editor->LBSeriesRefreshButtons();
  }

  std::unique_ptr<TImageTChart> Chart;
  TChartSeries* Series[3] = {};
  std::unique_ptr<TChartEditForm> Editor;
};

// A series renamed in the series list after the series page was made is
// offered under its new title by the page's series selector.
TEST_F(ChartEditFormTest, TheSeriesSelectorShowsATitleGivenInTheList)
{
  TChartEditForm& F = Open(false);
  F.MainPage->ClickTab(F.TabSeries->TabIndex());
  ASSERT_NE(F.TheFormSeries, nullptr);
  F.MainPage->ClickTab(F.TabChart->TabIndex());
  SelectRows({1});
  uint16_t Key = VK_F2;
  F.LBSeries->KeyUp(Key, 0);
  ASSERT_NE(F.LBSeries->Editor(), nullptr);
  F.LBSeries->Editor()->SetText(QStringLiteral("Delta"));
  QTest::keyClick(F.LBSeries->Editor()->Handle(), Qt::Key_Return);
  ASSERT_EQ(Series[1]->Title(), QStringLiteral("Delta"));
  F.MainPage->ClickTab(F.TabSeries->TabIndex());
  EXPECT_EQ(F.TheFormSeries->TheSeries, Series[1]);
  EXPECT_EQ(F.TheFormSeries->CBSeries->Text(), QStringLiteral("Delta"));
}

TEST_F(ChartEditFormTest, StartPageAndHiddenTabsChooseTheShownSheet)
{
  constexpr TChartEditorHiddenTabs AllChartSheets = 0x1FF;
  struct Row {
    const char* Name;
    int32_t Start;
    TChartEditorHiddenTabs Hidden;
    std::function<TTabSheet*(TChartEditForm&)> Main;
    std::function<TTabSheet*(TChartEditForm&)> Sub;
  };
  const auto Sheet = [](TTabSheet* TChartEditForm::*Member) {
    return [Member](TChartEditForm& F) { return F.*Member; };
  };
  const Row Rows[] = {
      {"default", -1, 0, Sheet(&TChartEditForm::TabChart), Sheet(&TChartEditForm::TabSeriesList)},
      {"series list", cetMain, 0, Sheet(&TChartEditForm::TabChart), Sheet(&TChartEditForm::TabSeriesList)},
      {"axis", cetAxis, 0, Sheet(&TChartEditForm::TabChart), Sheet(&TChartEditForm::TabAxis)},
      {"axis hidden: the next one", cetAxis, EditorTab(cetAxis), Sheet(&TChartEditForm::TabChart),
       Sheet(&TChartEditForm::TabTitle)},
      {"none after: back to the one before", cet3D, EditorTab(cet3D), Sheet(&TChartEditForm::TabChart),
       Sheet(&TChartEditForm::TabWalls)},
      {"every chart sheet hidden: Data", cetGeneral, AllChartSheets, Sheet(&TChartEditForm::TabData), nullptr},
      {"data", cetSeriesData, 0, Sheet(&TChartEditForm::TabData), nullptr},
      {"export", cetExport, 0, Sheet(&TChartEditForm::TabExport), nullptr},
      {"print", cetPrintPreview, 0, Sheet(&TChartEditForm::TabPrint), nullptr},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) {
      E.TheActivePageIndex = R.Start;
      E.TheHiddenTabs = R.Hidden;
    });
    EXPECT_EQ(F.MainPage->ActivePage(), R.Main(F));
    if (R.Sub) {
      TTabSheet* Expected = R.Sub(F);
      EXPECT_EQ(F.SubPage->ActivePage(), Expected);
      // The page of a chart sheet is built when it is first shown.
      if (Expected != F.TabSeriesList) {
        EXPECT_NE(F.SheetPage(Expected), nullptr);
      }
    }
    EXPECT_EQ(F.TabChart->TabVisible(), (R.Hidden & AllChartSheets) != AllChartSheets);
  }
  // The sheets' tabs hold the focus from creation until a start object takes it.
  {
    Editor.reset(GetChartEditClass(nullptr, Chart.get()));
    EXPECT_EQ(Editor->ActiveControl(), Editor->MainPage);
    TChartEditForm& E = Open(false, [](TChartEditForm& Ed) { Ed.TheActivePageIndex = cetExport; });
    EXPECT_EQ(E.ActiveControl(), E.MainPage);
  }
  // Pages not shown are not built.
  TChartEditForm& F = Open(false);
  EXPECT_EQ(F.SheetPage(F.TabLegend), nullptr);
  EXPECT_EQ(F.FExport, nullptr);
}

TEST_F(ChartEditFormTest, FoundByClassNameAndMadeAsItsLayoutSays)
{
  const TClassInfo* Class = GetClass(QStringLiteral("TChartEditForm"));
  ASSERT_NE(Class, nullptr);
  std::unique_ptr<TComponent> Made(Class->CreateComponent(nullptr));
  auto* F = dynamic_cast<TChartEditForm*>(Made.get());
  ASSERT_NE(F, nullptr);
  // "414" and "347" pixels at 96 dots per inch; the height also grows by
  // the title-bar buttons' height beyond 18.
  const int32_t Dpi = static_cast<int32_t>(QGuiApplication::primaryScreen()->logicalDotsPerInch());
  const int32_t Buttons = QApplication::style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
  EXPECT_EQ(F->Width(), 414 * Dpi / 96);
  EXPECT_EQ(F->Height(), 347 * Dpi / 96 + Buttons - 18);
  EXPECT_EQ(F->BorderIcons(), BorderIconBit(biSystemMenu) | BorderIconBit(biMaximize));
  EXPECT_EQ(F->Tree->Indent(), 19);
  // "View" with its glyph on the right.
  EXPECT_EQ(F->SpeedSeries->Caption(), QStringLiteral("View"));
  EXPECT_FALSE(F->SpeedSeries->Glyph()->Empty());
  EXPECT_EQ(F->SpeedSeries->Layout(), blGlyphRight);
}

} // namespace

// A page a chart brings for its 3D sheet.
class TThreeDTestPage : public TForm {
public:
  explicit TThreeDTestPage(TComponent* AOwner) : TForm(AOwner) {}
  String ClassName() const override { return QStringLiteral("TThreeDTestPage"); }
};

namespace {

[[maybe_unused]] const TClassInfo& ThreeDTestPageClass = PublishClass<TThreeDTestPage>("TThreeDTestPage", "TForm");

class TChartWithThreeDPage : public TImageTChart {
public:
  TChartWithThreeDPage() : TImageTChart(420, 280) {}
  const TClassInfo* Form3DClass() const override { return &ThreeDTestPageClass; }
};

TEST_F(ChartEditFormTest, ThreeDSheetHoldsThePageTheChartAsksFor)
{
  TChartWithThreeDPage Own;
  Own.SetName(QStringLiteral("Own"));
  for (TCustomChart* C : {static_cast<TCustomChart*>(Chart.get()), static_cast<TCustomChart*>(&Own)}) {
    SCOPED_TRACE(C->Name().toStdString());
    std::unique_ptr<TChartEditForm> F(GetChartEditClass(nullptr, C));
    F->Tree->SetVisible(false);
    F->TheActivePageIndex = cet3D;
    F->Show();
    TForm* Page = F->SheetPage(F->Tab3D);
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Page->ClassName(), C == &Own ? QStringLiteral("TThreeDTestPage") : QStringLiteral("TFormZuz3D"));
    EXPECT_EQ(Page->Tag(), reinterpret_cast<intptr_t>(static_cast<TObject*>(C)));
  }
}

// The user shows the GDI+ canvas' page on the 3D sheet's "Render" tab,
// adds an anti-alias tool on the Tools tab (the tool gives the chart a
// canvas of its own: the GDI+ canvas is freed) and comes back to "Render".
// No page on "Render" may edit the freed canvas, not even while the sheet
// shows again before "Render" is filled anew.
TEST_F(ChartEditFormTest, RenderLetsGoOfTheCanvasAnAddedToolReplaces)
{
  // The tool kinds only for this test: the others run without any.
  RegisterZuzToolsUnits();
  const auto Unregister = qScopeGuard([] { FinalizeZuzToolsUnits(); });
  Chart->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  TChartEditForm& F = Open(false);
  F.SubPage->ClickTab(F.Tab3D->TabIndex());
  auto* Page = dynamic_cast<TFormZuz3D*>(F.SheetPage(F.Tab3D));
  ASSERT_NE(Page, nullptr);
  // The pages on "Render" and whether each edits the chart's canvas.
  const auto RenderPages = [&] {
    QStringList Out;
    const auto Canvas = reinterpret_cast<intptr_t>(static_cast<TObject*>(Chart->InternalCanvas()));
    for (int32_t I = 0; I < Page->PanelRender->ControlCount(); ++I)
      if (auto* E = dynamic_cast<TForm*>(Page->PanelRender->Controls(I)))
        Out << E->ClassName() + (E->Tag() == Canvas ? QStringLiteral(" on the chart's canvas")
                                 : E->Tag()         ? QStringLiteral(" on another object")
                                                    : QStringLiteral(" on nothing"));
    return Out;
  };
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  ASSERT_EQ(RenderPages(), QStringList{QStringLiteral("TGDIPlusEditor on the chart's canvas")});

  F.MainPage->ClickTab(F.TabTools->TabIndex());
  ASSERT_NE(F.FTools, nullptr);
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  ZuzShowModalDialog = [](TForm* D) {
    auto* G = dynamic_cast<TZuzToolsGallery*>(D);
    if (!G)
      return mrCancel;
    G->Show();
    for (int32_t Tab = 0; Tab < 3; ++Tab) {
      G->TabControl1->ClickTab(Tab);
      const int32_t Row = G->LBTool->Items()->IndexOf(QStringLiteral("Anti-Alias"));
      if (Row >= 0) {
        G->LBTool->ClickItem(Row);
        return mrOk;
      }
    }
    return mrCancel;
  };
  F.FTools->BAdd->Click();
  ASSERT_EQ(Chart->InternalCanvas()->ClassName(), QStringLiteral("TAntiAliasCanvas"));

  F.MainPage->ClickTab(F.TabChart->TabIndex());
  F.SubPage->ClickTab(F.Tab3D->TabIndex());
  for (const QString& P : RenderPages())
    EXPECT_FALSE(P.endsWith(QStringLiteral(" on another object"))) << P.toStdString();
  Page->PageControl1->ClickTab(Page->TabRender->TabIndex());
  for (const QString& P : RenderPages())
    EXPECT_TRUE(P.endsWith(QStringLiteral(" on the chart's canvas"))) << P.toStdString();
  ASSERT_GE(Page->LBRender->ItemIndex(), 0);
  EXPECT_EQ(Page->LBRender->Items()->Strings(Page->LBRender->ItemIndex()), QStringLiteral("Anti-Alias"));
  EXPECT_FALSE(Page->PanelGDI->Visible());
}

TEST_F(ChartEditFormTest, HighLightTabsMarksTheShownSheetOfEitherPageControl)
{
  for (bool On : {true, false}) {
    SCOPED_TRACE(On ? "highlighting" : "plain");
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) { E.HighLightTabs = On; });
    const auto Lit = [&](std::initializer_list<TTabSheet*> Sheets) {
      QStringList Names;
      for (TTabSheet* S : Sheets)
        if (S->Highlighted())
          Names << S->Caption();
      return Names;
    };
    const std::initializer_list<TTabSheet*> All = {F.TabChart,  F.TabSeries,     F.TabData,      F.TabTools,
                                                   F.TabExport, F.TabSeriesList, F.TabGeneral,   F.TabAxis,
                                                   F.TabTitle,  F.TabLegend,     F.TabAnimations};
    const auto Want = [&](QStringList Names) { return On ? Names : QStringList(); };
    EXPECT_EQ(Lit(All), Want({QStringLiteral("Chart"), QStringLiteral("Series")}));
    F.SubPage->ClickTab(F.TabAxis->TabIndex());
    EXPECT_EQ(Lit(All), Want({QStringLiteral("Chart"), QStringLiteral("Axis")}));
    F.MainPage->ClickTab(F.TabData->TabIndex());
    EXPECT_EQ(Lit(All), Want({QStringLiteral("Data"), QStringLiteral("Axis")}));
  }
}

TEST_F(ChartEditFormTest, StartSeriesOpensTheSeriesPageOnItsTab)
{
  struct Row {
    const char* Name;
    int32_t Start;
    bool EditSecond;
    bool SeriesPage;
    int32_t Series;                  // of the series page, or the list's selection
    TTabSheet* TFormZuzSeries::*Tab; // the series page's tab, when shown
  };
  const Row Rows[] = {
      {"edit series", -1, true, true, 1, &TFormZuzSeries::TheTabSheet},
      {"series general", cetSeriesGeneral, false, true, 0, &TFormZuzSeries::TabGeneral},
      {"series marks", cetSeriesMarks, false, true, 0, &TFormZuzSeries::TabMarks},
      {"all series: the list", cetAllSeries, false, false, 0, nullptr},
      {"native export: the list", cetExportNative, false, false, 0, nullptr},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) {
      E.TheActivePageIndex = R.Start;
      if (R.EditSecond)
        E.TheEditSeries = Series[1];
    });
    if (R.SeriesPage) {
      EXPECT_EQ(F.MainPage->ActivePage(), F.TabSeries);
      ASSERT_NE(F.TheFormSeries, nullptr);
      EXPECT_EQ(F.TheFormSeries->TheSeries, Series[R.Series]);
      EXPECT_EQ(F.TheFormSeries->PageSeries->ActivePage(), F.TheFormSeries->*R.Tab);
    } else {
      EXPECT_EQ(F.SubPage->ActivePage(), F.TabSeriesList);
      EXPECT_EQ(F.LBSeries->SelectedSeries(), Series[R.Series]);
    }
  }
}

TEST_F(ChartEditFormTest, TheSeriesPageShowsTheSheetsHiddenParentButNotTheTreesHiddenTabs)
{
  // Tab mode: the page control was hidden, so the series sheet could not
  // take the focus; opening the series page shows it again.
  TChartEditForm& Tabs = Open(false, [&](TChartEditForm& E) {
    E.TheEditSeries = Series[1];
    E.MainPage->SetVisible(false);
  });
  ASSERT_NE(Tabs.TheFormSeries, nullptr);
  EXPECT_TRUE(Tabs.MainPage->Visible());
  EXPECT_TRUE(Tabs.TabSeries->CanFocus());
  // Tree mode hides the tabs on purpose: the tree navigates instead.
  TChartEditForm& Tree = Open(true, [&](TChartEditForm& E) { E.TheEditSeries = Series[1]; });
  ASSERT_NE(Tree.TheFormSeries, nullptr);
  EXPECT_FALSE(Tree.MainPage->Visible());
}

TEST_F(ChartEditFormTest, ViewMenuShowsNamesAndGroups)
{
  TChartEditForm& F = Open(false);
  EXPECT_FALSE(F.PanelGroups->Visible());
  F.ViewSeriesNamesClick();
  EXPECT_TRUE(F.LBSeries->ShowSeriesNames());
  EXPECT_EQ(F.BRenameSeries->Caption(), QStringLiteral("&Name..."));
  F.ViewSeriesNamesClick();
  EXPECT_EQ(F.BRenameSeries->Caption(), QStringLiteral("&Title..."));
  F.ViewSeriesGroupsClick();
  EXPECT_TRUE(F.HasOption(ceGroups));
  EXPECT_TRUE(F.ViewSeriesGroups1->Checked());
  EXPECT_TRUE(F.PanelGroups->Visible());
  EXPECT_TRUE(F.BAddGroup->Visible());
  // The "View" button keeps to the list's left edge, which the groups
  // panel pushes to the right, clear of the group buttons.
  EXPECT_GT(F.LBSeries->Left(), F.BRenameGroup->Left() + F.BRenameGroup->Width());
  EXPECT_EQ(F.SpeedSeries->Left(), F.LBSeries->Left());
  F.ViewSeriesGroupsClick();
  EXPECT_FALSE(F.PanelGroups->Visible());
  EXPECT_EQ(F.SpeedSeries->Left(), F.LBSeries->Left());
}

// The rename button's caption follows the names choice in the installed
// translation, both ways.
TEST_F(ChartEditFormTest, RenameCaptionIsTranslatedEitherWay)
{
  const auto Old = ZuzTranslateStringHook;
  const auto Restore = qScopeGuard([&] { ZuzTranslateStringHook = Old; });
  ZuzTranslateStringHook = [](const String& S) {
    if (S == QStringLiteral("&Name..."))
      return QStringLiteral("&Nom...");
    if (S == QStringLiteral("&Title..."))
      return QStringLiteral("&Titre...");
    return S;
  };
  TChartEditForm& F = Open(false);
  EXPECT_EQ(F.BRenameSeries->Caption(), QStringLiteral("&Titre..."));
  F.ViewSeriesNamesClick();
  EXPECT_EQ(F.BRenameSeries->Caption(), QStringLiteral("&Nom..."));
  F.ViewSeriesNamesClick();
  EXPECT_EQ(F.BRenameSeries->Caption(), QStringLiteral("&Titre..."));
}

// By hand: the "View" button drops its menu down from its bottom-left
// corner as the button goes down; the menu's first item then shows the
// series' names, and the button stays up.
TEST_F(ChartEditFormTest, ViewButtonDropsItsMenuBelowItUnderX)
{
  FATHOMIX_UNDER_X();
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.EditorOptions |= EditorOption(ceGroups); });
  ASSERT_TRUE(F.SpeedSeries->Visible());
  const auto Menu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()); }, "the editor on the screen"))
      return;
    const QPoint On = User.OnMain([&] { return ToQPoint(F.SpeedSeries->ClientToScreen(TPoint{12, 12})); });
    const QPoint Corner = User.OnMain([&] {
      return ToQPoint(F.SpeedSeries->ClientToScreen(TPoint{0, F.SpeedSeries->Height()}));
    });
    User.Press(On);
    if (!User.WaitFor([&] { return Menu() != nullptr; }, "the View menu open while the button is held"))
      return;
    User.Release();
    const QRect Item = User.OnMain([&] {
      EXPECT_EQ(Menu()->geometry().topLeft(), Corner);
      const QRect First = Menu()->actionGeometry(Menu()->actions().constFirst());
      return QRect(Menu()->mapToGlobal(First.topLeft()), First.size());
    });
    User.Click(Item.center());
    if (!User.WaitFor([&] { return F.LBSeries->ShowSeriesNames(); }, "the series' names shown"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(F.BRenameSeries->Caption(), QStringLiteral("&Name..."));
      EXPECT_EQ(F.SpeedSeries->State(), bsUp);
    });
  });
}

// The data tab's layout buttons take no focus: a user clicks one while a
// cell's edit is open, and Return then ends that edit in its own cell,
// however the columns and rows moved meanwhile.
TEST_F(ChartEditFormTest, ALayoutButtonClickedWhileACellIsEditedLeavesTheEditInItsCellUnderX)
{
  FATHOMIX_UNDER_X();
  struct Row {
    const char* Name;
    TSpeedButton* TChartEditForm::*Button;
  };
  const Row Rows[] = {
      {"labels", &TChartEditForm::SBGridText},
      {"colours", &TChartEditForm::SBGridCol},
      {"X values", &TChartEditForm::SBGridX},
      {"visuals", &TChartEditForm::SBGridVisuals},
  };
  // The second series' point 1 is edited; every point of every series is
  // kept but that one.
  const auto Values = [&] {
    std::vector<double> V;
    for (TChartSeries* S : Series)
      for (int32_t I = 0; I < S->Count(); ++I) {
        V.push_back(S->XValue(I));
        V.push_back(S->YValue(I));
        V.push_back(S->Labels()->GetLabel(I).isEmpty() ? 0 : 1);
      }
    return V;
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.TheActivePageIndex = cetSeriesData; });
    TChartGrid* G = F.ChartGrid1;
    TSpeedButton* Button = F.*R.Button;
    ASSERT_TRUE(Button->Visible());
    int32_t Col = -1;
    for (int32_t C = 1; Col < 0 && C < G->ColCount(); ++C) {
      TChartValueList* L = nullptr;
      if (C != G->LabelsColumn() && G->GetSeries(C, L) == Series[1] && L == Series[1]->YValues())
        Col = C;
    }
    ASSERT_GT(Col, 0);
    const int32_t CellRow = G->FirstRowNum() + 1;
    std::vector<double> Want = Values();
    const size_t EditedY = static_cast<size_t>(Series[0]->Count() + 1) * 3 + 1; // the second series' point 1
    Want[EditedY] = 77;
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(F.Handle()) && G->Visible(); }, "the data tab on the screen"))
        return;
      User.Click(User.OnMain([&] {
        const TRect C = G->CellRect(Col, CellRow);
        return ToQPoint(G->ClientToScreen(TPoint{(C.Left + C.Right) / 2, (C.Top + C.Bottom) / 2}));
      }));
      if (!User.WaitFor([&] { return G->Focused() && G->Col() == Col && G->Row() == CellRow; }, "the cell"))
        return;
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor([&] { return G->InplaceEditor() && G->InplaceEditor()->Visible(); }, "the editor open"))
        return;
      User.OnMain([&] { G->InplaceEditor()->SelectAll(); });
      User.Type(QStringLiteral("77"));
      const bool WasDown = User.OnMain([&] { return Button->Down(); });
      User.Click(User.OnMain([&] { return ToQPoint(Button->ClientToScreen(TPoint{11, 11})); }));
      if (!User.WaitFor([&] { return Button->Down() != WasDown; }, "the button toggled"))
        return;
      User.Key(QStringLiteral("Return"));
      if (!User.WaitFor([&] { return !G->EditorMode(); }, "the edit ended"))
        return;
      User.OnMain([&] { EXPECT_EQ(Values(), Want); });
    });
    if (HasFailure())
      return;
  }
}

// A chart page takes its sheet's colour, and is translated once: the Titles
// page translates its own tabs, which the editor then leaves alone.
TEST_F(ChartEditFormTest, ChartPagesTakeTheirSheetsColourAndAreTranslatedOnce)
{
  const auto Old = ZuzTranslateStringHook;
  const auto Restore = qScopeGuard([&] { ZuzTranslateStringHook = Old; });
  ZuzTranslateStringHook = [](const String& S) { return S + QStringLiteral("*"); };
  TChartEditForm& F = Open(false);
  for (TTabSheet* Sheet : {F.TabTitle, F.TabPanel})
    Sheet->SetColor(clYellow);
  F.SubPage->ClickTab(F.TabTitle->TabIndex());
  auto* Title = dynamic_cast<TFormZuzTitle*>(F.SheetPage(F.TabTitle));
  ASSERT_NE(Title, nullptr);
  EXPECT_EQ(Title->Color(), clYellow);
  TFormZuzTitle Alone(nullptr, Chart->Title(), Chart.get());
  ASSERT_TRUE(Alone.TabPosition->Caption().startsWith(QStringLiteral("Position*")));
  EXPECT_EQ(Title->TabPosition->Caption(), Alone.TabPosition->Caption());
  EXPECT_EQ(Title->CBAdjust->Caption(), Alone.CBAdjust->Caption());
  F.SubPage->ClickTab(F.TabPanel->TabIndex());
  TForm* Panel = F.SheetPage(F.TabPanel);
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->Color(), clYellow);
}

TEST_F(ChartEditFormTest, AxisAnd3DPagesAreTranslatedOnceHoweverOftenShown)
{
  // The editor translates these pages when it makes them; showing them
  // again, by leaving their sheet and coming back, translates nothing more.
  const auto Old = ZuzTranslateStringHook;
  const auto Restore = qScopeGuard([&] { ZuzTranslateStringHook = Old; });
  ZuzTranslateStringHook = [](const String& S) { return S + QStringLiteral("*"); };
  TChartEditForm& F = Open(false);
  struct Case {
    const char* Name;
    TTabSheet* Sheet;
    std::function<String(TForm*)> FirstTab;
    QString Shown;
  };
  const Case Cases[] = {
      {"axis", F.TabAxis, [](TForm* P) { return static_cast<TFormZuzAxis*>(P)->TabScales->Caption(); },
       QStringLiteral("Scales*")},
      {"3D", F.Tab3D, [](TForm* P) { return static_cast<TFormZuz3D*>(P)->Tab3D->Caption(); },
       QStringLiteral("Options*")},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (int Visit = 0; Visit < 2; ++Visit) {
      F.SubPage->ClickTab(F.TabGeneral->TabIndex());
      F.SubPage->ClickTab(C.Sheet->TabIndex());
      TForm* Page = F.SheetPage(C.Sheet);
      ASSERT_NE(Page, nullptr);
      EXPECT_EQ(C.FirstTab(Page), C.Shown) << "visit " << Visit;
    }
  }
}

// Every sheet of the editor's own pages, each opened as the user opens it
// (the series page with the first series' page): a caption's accelerator
// leads into the control it names.
TEST_F(ChartEditFormTest, EveryCaptionsAcceleratorOnThePagesLeadsIntoAControl)
{
  TChartEditForm& F = Open(false);
  const QStringList Found = FoundOnEverySheet(&F, AcceleratorsLeadingNowhere);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The chart editor at the size it opens with: each sheet of the legend,
// titles, walls, paging and 3D pages shows every control of its own whole,
// and so do the text and margins sheets the titles page takes from its text
// editor.
TEST_F(ChartEditFormTest, TheChartsOwnSmallPagesShowEveryControlWhole)
{
  TChartEditForm& F = Open(false);
  F.MainPage->ClickTab(F.TabChart->TabIndex());
  QStringList Found;
  auto Search = [&Found](TTabSheet* Sheet, const QString& Path) {
    if (Sheet->TabVisible())
      Sheet->PageControl()->ClickTab(Sheet->TabIndex());
    Found += ControlsOutOfSight(Sheet, Sheet, Path, {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
  };
  F.SubPage->ClickTab(F.TabLegend->TabIndex());
  auto* Legend = dynamic_cast<TFormZuzLegend*>(F.SheetPage(F.TabLegend));
  ASSERT_NE(Legend, nullptr);
  for (TTabSheet* Sheet : {Legend->TabSheet1, Legend->TabSheet3, Legend->TabItems, Legend->TabColumns})
    Search(Sheet, QStringLiteral("Legend/") + Sheet->Caption());
  F.SubPage->ClickTab(F.TabTitle->TabIndex());
  auto* Title = dynamic_cast<TFormZuzTitle*>(F.SheetPage(F.TabTitle));
  ASSERT_NE(Title, nullptr);
  for (TTabSheet* Sheet : {Title->TabPosition, Title->IZuzObject->TabText, Title->IZuzObject->TabMargins})
    Search(Sheet, QStringLiteral("Titles/") + Sheet->Caption());
  F.SubPage->ClickTab(F.TabWalls->TabIndex());
  auto* Wall = dynamic_cast<TFormZuzWall*>(F.SheetPage(F.TabWalls));
  ASSERT_NE(Wall, nullptr);
  Search(Wall->TabSheet1, QStringLiteral("Walls/Options"));
  F.SubPage->ClickTab(F.TabPaging->TabIndex());
  Found += ControlsOutOfSight(F.SheetPage(F.TabPaging), F.SheetPage(F.TabPaging), QStringLiteral("Paging"),
                              {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
  F.SubPage->ClickTab(F.Tab3D->TabIndex());
  auto* View = dynamic_cast<TFormZuz3D*>(F.SheetPage(F.Tab3D));
  ASSERT_NE(View, nullptr);
  for (TTabSheet* Sheet : {View->Tab3D, View->TabViews, View->TabRender})
    Search(Sheet, QStringLiteral("3D/") + Sheet->Caption());
  // The panel's sheets, each embedded editor made by its first visit.
  F.SubPage->ClickTab(F.TabPanel->TabIndex());
  auto* Panel = dynamic_cast<TFormZuzPanel*>(F.SheetPage(F.TabPanel));
  ASSERT_NE(Panel, nullptr);
  for (TTabSheet* Sheet : {Panel->TabBack, Panel->TabMargins, Panel->TabGradient, Panel->TabShadow, Panel->TabEmboss,
                           Panel->TabImage, Panel->TabBorders, Panel->TabBorder, Panel->TabSheet2})
    Search(Sheet, QStringLiteral("Panel/") + Sheet->Caption());
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The chart editor at the size it opens with, on the axis page's title,
// labels, axis line, ticks, grid and items tabs: every control of each
// sheet (the labels' margins editor and an item of the user's own with its
// value and text included) lies whole in sight, or is scrolled into sight
// by its sheet. The pen and shape editors the tabs embed lay out their own
// controls.
TEST_F(ChartEditFormTest, TheAxisLookTabsBringEveryControlIntoReach)
{
  TChartEditForm& F = Open(false);
  F.MainPage->ClickTab(F.TabChart->TabIndex());
  F.SubPage->ClickTab(F.TabAxis->TabIndex());
  auto* A = dynamic_cast<TFormZuzAxis*>(F.SheetPage(F.TabAxis));
  ASSERT_NE(A, nullptr);
  A->PageAxis->ClickTab(A->TabItems->TabIndex());
  if (A->CBItemsAuto->Checked())
    ToggleCheck(A->CBItemsAuto);
  A->SBAddItem->Click();
  ASSERT_TRUE(A->EItemValue->Enabled());
  QStringList Found;
  for (TTabSheet* Sheet : {A->TabTitleStyle, A->TabLabStyle, A->TabLabFormat, A->TabMargins, A->TabAxisBorder,
                           A->TabOuter, A->TabInner, A->TabMinor, A->TabGridBorder, A->TabGridMinor, A->TabItems}) {
    std::vector<TTabSheet*> Chain;
    for (TTabSheet* Up = Sheet; Up; Up = dynamic_cast<TTabSheet*>(Up->PageControl()->Parent()))
      Chain.insert(Chain.begin(), Up);
    for (TTabSheet* Up : Chain)
      Up->PageControl()->ClickTab(Up->TabIndex());
    QApplication::processEvents();
    ASSERT_TRUE(Sheet->Showing()) << Sheet->Caption().toStdString();
    Found += ControlsOutOfSight(Sheet, Sheet, Chain.front()->Caption() + QLatin1Char('/') + Sheet->Caption(),
                                {EveryEmbeddedForm, InASharedPartEditor, TScrolling::TheWindowToo});
  }
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The pages of the organisation, tree map, map, classic gauge, error,
// image bar, bar join, line point, equalizer, donut, activity gauge, error
// point and box plot series inside the chart editor at the size it opens
// with: every sheet of theirs, opened in turn, shows each control of its
// own whole (the node's "Visible" and "Use default format" boxes, the map
// legend's sort group and the shape offsets' bars, and the bar join and
// line point pen buttons once fell below or beside their sheet). The
// editors the pages embed for a pen, a brush, a font, a shadow, a shape, a
// pointer or a palette are laid out, and searched, on their own.
TEST_F(ChartEditFormTest, TheAdditionalSeriesPagesShowEveryControlWhole)
{
  using TMake = std::function<TChartSeries*(TComponent*)>;
  const std::vector<TMake> Kinds = {[](TComponent* O) -> TChartSeries* { return new TOrgSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TTreeMapSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TMapSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TGaugeSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TErrorSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TErrorBarSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TImageBarSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TBarJoinSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TMyPointSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TEqualizerSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TDonutSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TActivityGauge(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TErrorPointSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TErrorPoint3DSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new TBoxSeries(O); },
                                    [](TComponent* O) -> TChartSeries* { return new THorizBoxSeries(O); }};
  const auto Embedded = [](TControl* C) {
    return InASharedPartEditor(C) || C->ClassName() == QStringLiteral("TSeriesPointerEditor") ||
           C->ClassName() == QStringLiteral("TGrid3DSeriesEditor");
  };
  QStringList Found;
  // Every sheet of every tab control inside Root, each clicked first.
  std::function<void(TWinControl*, const QString&)> Visit = [&](TWinControl* Root, const QString& Path) {
    for (int32_t C = 0; C < Root->ControlCount(); ++C) {
      TControl* Child = Root->Controls(C);
      if (Embedded(Child))
        continue;
      auto* Pages = dynamic_cast<TPageControl*>(Child);
      if (!Pages) {
        if (auto* W = dynamic_cast<TWinControl*>(Child))
          Visit(W, Path);
        continue;
      }
      for (int32_t I = 0; I < Pages->PageCount(); ++I) {
        TTabSheet* Sheet = Pages->Pages(I);
        if (!Sheet->TabVisible())
          continue;
        Pages->ClickTab(Sheet->TabIndex());
        QApplication::processEvents();
        const QString Here = Path + QLatin1Char('/') + WithoutAccelerator(Sheet->Caption());
        Found += ControlsOutOfSight(Sheet, Sheet, Here, {EveryEmbeddedForm, Embedded, TScrolling::InsideTheWindow});
        Visit(Sheet, Here);
      }
    }
  };
  for (const TMake& Make : Kinds) {
    auto Own = std::make_unique<TImageTChart>(420, 280);
    Own->SetName(QStringLiteral("Chart2"));
    TChartSeries* S = Make(Own.get());
    S->SetName(QStringLiteral("Series1"));
    S->SetParentChart(Own.get());
    S->Add(3, QStringLiteral("Oban"));
    S->Add(5, QStringLiteral("Mull"));
    Editor.reset(GetChartEditClass(nullptr, Own.get()));
    Editor->Tree->SetVisible(false);
    Editor->TheEditSeries = S;
    Editor->Show();
    ASSERT_NE(Editor->TheFormSeries, nullptr) << S->ClassName().toStdString();
    TTabSheet* Page = Editor->TheFormSeries->TheTabSheet;
    ASSERT_GT(Page->ControlCount(), 0) << S->ClassName().toStdString();
    Found += ControlsOutOfSight(Page, Page, S->ClassName(), {EveryEmbeddedForm, Embedded, TScrolling::InsideTheWindow});
    Visit(Page, S->ClassName());
    Editor.reset();
  }
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

namespace {
// The sheets shown inside Root, nested ones included.
void ShownSheets(TWinControl* Root, std::vector<TTabSheet*>& Sheets)
{
  for (int32_t I = 0; I < Root->ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(Root->Controls(I));
    if (!W || !W->Showing())
      continue;
    if (auto* Pages = dynamic_cast<TPageControl*>(W); Pages && Pages->ActivePage())
      Sheets.push_back(Pages->ActivePage());
    ShownSheets(W, Sheets);
  }
}

// A new series of Kind (six sample values) on a chart of its own, the
// chart editor opened on it at the size it opens with, and the kind's page
// on the series page's Format tab (nullptr when there is none).
struct TKindInEditor {
  std::unique_ptr<TImageTChart> Chart;
  std::unique_ptr<TChartEditForm> Editor;
  TCustomForm* Page = nullptr;
};

TKindInEditor OpenKindInEditor(const char* Kind)
{
  TKindInEditor K;
  K.Chart = std::make_unique<TImageTChart>(420, 280);
  const TClassInfo* Class = GetClass(QString::fromLatin1(Kind));
  auto* S = Class ? dynamic_cast<TChartSeries*>(Class->CreateComponent(K.Chart.get())) : nullptr;
  if (!S)
    return K;
  K.Chart->AddSeries(S);
  S->FillSampleValues(6);
  K.Editor.reset(GetChartEditClass(nullptr, K.Chart.get()));
  K.Editor->Tree->SetVisible(false);
  K.Editor->TheEditSeries = S;
  K.Editor->Show();
  if (TFormZuzSeries* Series = K.Editor->TheFormSeries; Series && Series->TheTabSheet->ControlCount() > 0)
    K.Page = dynamic_cast<TCustomForm*>(Series->TheTabSheet->Controls(0));
  return K;
}

// The controls cut by their sheet on each of the page's own tabs, opened
// in turn (not those of the part pages it embeds). With SharedPartsApart
// the pen, brush, shadow and other shared part pages a tab holds are left
// to their own tests; without, the first sheet of each is searched too.
QStringList CutOnThePagesOwnTabs(TCustomForm* Page, const char* Kind, bool SharedPartsApart)
{
  QStringList Found;
  ClickEveryTab(
      Page,
      [&](const String& Path) {
        std::vector<TTabSheet*> Sheets;
        ShownSheets(Page, Sheets);
        for (TTabSheet* Sheet : Sheets) {
          const QString Here = Path + QStringLiteral(" (") + Sheet->Caption() + ')';
          if (!SharedPartsApart)
            Found += ControlsOutOfSight(Sheet, Sheet, Here, {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
          else if (Sheet->PageControl()->Owner() == Page)
            Found += ControlsOutOfSight(Sheet, Sheet, Here,
                                        {EveryEmbeddedForm, InASharedPartEditor, TScrolling::InsideTheWindow});
        }
      },
      QString::fromLatin1(Kind), [Page](TPageControl* Pages) { return Pages->Owner() == Page; });
  return Found;
}
} // namespace

// The chart editor at the size it opens with, on the series sheet of a
// contour, point 3D, colour grid, tower, vector, bubble cloud, polar
// family or Smith series: each tab of the kind's page, opened in turn,
// shows every control of its own whole, and so does the first sheet of a
// pen, brush or other part page a tab holds (the colour grid's grid pen
// under its "Every:" panel, a clock hand's pen under the hand tabs).
TEST_F(ChartEditFormTest, TheSeriesPagesOfTheGridAndCircledKindsShowEveryControlWhole)
{
  const char* const Kinds[] = {"TContourSeries",  "TPoint3DSeries",     "TColorGridSeries", "TTowerSeries",
                               "TVector3DSeries", "TBubbleCloudSeries", "TPolarSeries",     "TPolarGridSeries",
                               "TClockSeries",    "TWindRoseSeries",    "TRoseSeries",      "TPolarContourSeries",
                               "TSmithSeries"};
  QStringList Found;
  for (const char* Kind : Kinds) {
    SCOPED_TRACE(Kind);
    const TKindInEditor K = OpenKindInEditor(Kind);
    ASSERT_NE(K.Page, nullptr);
    Found += CutOnThePagesOwnTabs(K.Page, Kind, false);
  }
  Found.removeDuplicates();
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The bar, horizontal bar and area pages inside the chart editor at the
// size it opens with: each tab of the page, opened in turn, and the
// stacking page the bar page adds as a tab of the series page, show every
// control of their own whole. The pen, brush and shadow pages on their
// tabs scroll within them, and are searched on their own.
TEST_F(ChartEditFormTest, TheBarAndAreaPagesShowEveryControlWhole)
{
  QStringList Found;
  for (const char* Kind : {"TBarSeries", "THorizBarSeries", "TAreaSeries"}) {
    SCOPED_TRACE(Kind);
    const TKindInEditor K = OpenKindInEditor(Kind);
    ASSERT_NE(K.Page, nullptr);
    Found += CutOnThePagesOwnTabs(K.Page, Kind, true);
    // The series page's own tabs the page added: the bar's stacking page.
    TPageControl* SeriesTabs = K.Editor->TheFormSeries->PageSeries;
    for (int32_t I = 0; I < SeriesTabs->PageCount(); ++I) {
      TTabSheet* Sheet = SeriesTabs->Pages(I);
      if (Sheet->Caption() != QStringLiteral("Stack"))
        continue;
      SeriesTabs->ClickTab(Sheet->TabIndex());
      QApplication::processEvents();
      QTest::qWait(20);
      Found += ControlsOutOfSight(Sheet, Sheet, QString::fromLatin1(Kind) + QStringLiteral(" (Stack)"),
                                  {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
    }
  }
  Found.removeDuplicates();
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The legend, titles, walls, paging and 3D pages as the chart editor
// shows them, every sheet opened in turn: no control lies over another or
// out of its group, no caption or combo item is cut short.
TEST_F(ChartEditFormTest, TheChartsOwnSmallPagesLayTheirControlsOutWhole)
{
  TChartEditForm& F = Open(false);
  F.MainPage->ClickTab(F.TabChart->TabIndex());
  for (TTabSheet* Sheet : {F.TabLegend, F.TabTitle, F.TabWalls, F.TabPaging, F.Tab3D}) {
    SCOPED_TRACE(Sheet->Caption().toStdString());
    F.SubPage->ClickTab(Sheet->TabIndex());
    TForm* Page = F.SheetPage(Sheet);
    ASSERT_NE(Page, nullptr);
    for (const auto& Find :
         {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups}) {
      const QStringList Found = FoundOnEverySheet(Page, Find);
      EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// The series list sheet as the user sees it, plain and with its groups and
// "View" button shown: no control lies over another.
TEST_F(ChartEditFormTest, TheSeriesListSheetsControlsLieApart)
{
  for (const bool Groups : {false, true}) {
    SCOPED_TRACE(Groups ? "groups shown" : "no groups");
    TChartEditForm& F = Open(false, [Groups](TChartEditForm& E) {
      if (Groups)
        E.EditorOptions |= EditorOption(ceGroups);
    });
    ASSERT_TRUE(F.TabSeriesList->Showing());
    ASSERT_EQ(F.SpeedSeries->Showing(), Groups);
    ASSERT_EQ(F.BAddGroup->Showing(), Groups);
    const QStringList Found = ControlsCoveringOneAnother(F.TabSeriesList, QStringLiteral("Series"));
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(ChartEditFormTest, HidingTheNativeExportHidesOnlyThatTab)
{
  TChartEditForm& F = Open(false, [](TChartEditForm& E) {
    E.TheActivePageIndex = cetExport;
    E.TheHiddenTabs = EditorTab(cetExportNative);
  });
  ASSERT_NE(F.FExport, nullptr);
  EXPECT_TRUE(F.TabExport->TabVisible());
  EXPECT_FALSE(F.FExport->TabNative->TabVisible());
}

TEST_F(ChartEditFormTest, CaptionNamesTheChartUnlessTheCallerGaveOne)
{
  EXPECT_EQ(Open(false).Caption(), QStringLiteral("Editing Chart1"));
  EXPECT_EQ(Open(false, [](TChartEditForm& E) { E.SetCaption(QStringLiteral("Mine")); }).Caption(),
            QStringLiteral("Mine"));
}

// Which of the series list's one-series commands the page offers.
void ExpectSeriesCommands(TChartEditForm& F, bool Delete, bool Title, bool Clone, bool Change, bool Up, bool Down)
{
  EXPECT_EQ(F.BDeleteSeries->Enabled(), Delete);
  EXPECT_EQ(F.LBSeries->AllowDeleteSeries(), Delete);
  EXPECT_EQ(F.BRenameSeries->Enabled(), Title);
  EXPECT_EQ(F.BCloneSeries->Enabled(), Clone);
  EXPECT_EQ(F.BChangeTypeSeries->Enabled(), Change);
  EXPECT_EQ(F.BMoveUP->Enabled(), Up);
  EXPECT_EQ(F.BMoveDown->Enabled(), Down);
}

TEST_F(ChartEditFormTest, SeriesListButtonsFollowOptionsStylesAndSelection)
{
  struct Row {
    const char* Name;
    TChartEditorOptions Options;
    TChartSeriesStyle Style; // of the first series
    std::initializer_list<int32_t> Rows;
    // Add, Delete, Title, Clone, Change, Up, Down enabled; move buttons shown.
    bool Add, Delete, Title, Clone, Change, Up, Down, MoveShown;
  };
  const TChartEditorOptions D = ceDefaultOptions;
  const Row Rows[] = {
      {"first row", D, 0, {0}, true, true, true, true, true, false, true, true},
      {"middle row", D, 0, {1}, true, true, true, true, true, true, true, true},
      {"last row", D, 0, {2}, true, true, true, true, true, true, false, true},
      {"deny delete", D, tssDenyDelete, {0}, true, false, true, true, true, false, true, true},
      {"template", D, tssIsTemplate, {0}, true, false, true, false, true, false, true, true},
      {"deny change type", D, tssDenyChangeType, {0}, true, true, true, true, false, false, true, true},
      {"deny clone", D, tssDenyClone, {0}, true, true, true, false, true, false, true, true},
      {"two rows", D, 0, {0, 1}, true, true, false, false, true, false, false, true},
      {"no add", D & ~EditorOption(ceAdd), 0, {0}, false, true, true, true, true, false, true, true},
      {"no delete", D & ~EditorOption(ceDelete), 0, {0}, true, false, true, true, true, false, true, true},
      {"no title", D & ~EditorOption(ceTitle), 0, {0}, true, true, false, true, true, false, true, true},
      {"no order", D & ~EditorOption(ceOrderSeries), 0, {0}, true, true, true, true, true, false, true, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Series[0]->SetStyle(R.Style);
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) { E.EditorOptions = R.Options; });
    SelectRows(R.Rows);
    EXPECT_EQ(F.BAddSeries->Enabled(), R.Add);
    EXPECT_EQ(F.LBSeries->AllowAddSeries(), R.Add);
    ExpectSeriesCommands(F, R.Delete, R.Title, R.Clone, R.Change, R.Up, R.Down);
    EXPECT_EQ(F.BMoveUP->Visible(), R.MoveShown);
    EXPECT_EQ(F.LBSeries->EnableDragSeries(), R.MoveShown);
  }
}

// The list's own settings follow the options: it asks before deleting with
// "ask delete", and a change of type its icons would offer is taken away
// once the "&Change..." button is off.
TEST_F(ChartEditFormTest, TheListAsksBeforeDeletingAndChangesTypesAsTheOptionsSay)
{
  struct Row {
    const char* Name;
    TChartEditorOptions Options;
    TChartSeriesStyle Style; // of the first series, the current one
    bool AskDelete, ChangeTypeByIcon;
  };
  const TChartEditorOptions D = ceDefaultOptions;
  const Row Rows[] = {
      {"default", D, 0, true, true},
      {"no ask delete", D & ~EditorOption(ceAskDelete), 0, false, true},
      {"no change", D & ~EditorOption(ceChange), 0, true, false},
      {"deny change type", D, tssDenyChangeType, true, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Series[0]->SetStyle(R.Style);
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) { E.EditorOptions = R.Options; });
    SelectRows({0});
    ASSERT_TRUE(F.LBSeries->ShowSeriesIcon());
    EXPECT_EQ(F.LBSeries->AskDelete(), R.AskDelete);
    EXPECT_EQ(F.LBSeries->EnableChangeType(), R.ChangeTypeByIcon);
  }
  // A chart still without series has no row to deny it: the series added
  // later change their type by their icons.
  Series[0]->SetStyle(0);
  Chart->FreeAllSeries();
  TChartEditForm& F = Open(false);
  ASSERT_EQ(F.LBSeries->Count(), 0);
  EXPECT_TRUE(F.LBSeries->EnableChangeType());
}

// By hand: a double click on a series' icon in the editor's list changes
// its type through the gallery.
TEST_F(ChartEditFormTest, ADoubleClickOnASeriesIconChangesItsTypeUnderX)
{
  FATHOMIX_UNDER_X();
  const auto OldChange = ZuzChangeGalleryHook;
  const auto RestoreChange = qScopeGuard([&] { ZuzChangeGalleryHook = OldChange; });
  int32_t Asked = 0;
  ZuzChangeGalleryHook = [&Asked](TComponent*, TChartSeries*& S) {
    ++Asked;
    ChangeSeriesType(S, FindClassInfo(QStringLiteral("TBarSeries")));
    return FindClassInfo(QStringLiteral("TBarSeries"));
  };
  TChartEditForm& F = Open(false);
  TChartListBox* L = F.LBSeries;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()) && L->Showing() && L->Count() == 3; },
                      "the editor on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] {
      const TRect R = L->ItemRect(1);
      return ToQPoint(L->ClientToScreen(TPoint{L->SectionLeft(0) + 8, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return Asked > 0; }, "the gallery asked for Beta's new type"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Asked, 1);
      ASSERT_EQ(Chart->SeriesCount(), 3);
      EXPECT_EQ(Chart->GetSeries(1)->ClassName(), QStringLiteral("TBarSeries"));
      EXPECT_EQ(Chart->GetSeries(0)->ClassName(), QStringLiteral("TLineSeries"));
    });
  });
}

// The commands act on the selected rows, whatever row the caret is on: the
// buttons (and the Delete key) follow the styles of the selected series.
TEST_F(ChartEditFormTest, SeriesListButtonsFollowTheSelectedRowsNotTheCaret)
{
  const TChartSeriesStyle DenyAll = tssDenyDelete | tssDenyChangeType | tssDenyClone;
  struct Row {
    const char* Name;
    TChartSeriesStyle Style; // of the second series (row 1)
    int32_t Caret;           // left unselected
    std::initializer_list<int32_t> Rows;
    // Delete, Title, Clone, Change, Up, Down enabled.
    bool Delete, Title, Clone, Change, Up, Down;
  };
  const Row Rows[] = {
      {"a denying row selected, caret on a free one", DenyAll, 0, {1}, false, true, false, false, true, true},
      {"a free row selected, caret on the denying one", DenyAll, 1, {2}, true, true, true, true, true, false},
      {"a template row selected", tssIsTemplate, 2, {1}, false, true, false, true, true, true},
      {"first row selected, caret on the last", 0, 2, {0}, true, true, true, true, false, true},
      {"a denying row among two selected", DenyAll, 2, {0, 1}, false, false, false, false, false, false},
      {"nothing selected", 0, 1, {}, false, false, false, false, false, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Series[1]->SetStyle(R.Style);
    TChartEditForm& F = Open(false);
    SelectAroundCaret(R.Caret, R.Rows);
    ASSERT_EQ(F.LBSeries->ItemIndex(), R.Caret);
    ASSERT_FALSE(F.LBSeries->Selected(R.Caret));
    ExpectSeriesCommands(F, R.Delete, R.Title, R.Clone, R.Change, R.Up, R.Down);
  }
}

// With the real mouse and keys: a click on the first row, Ctrl+clicks on
// the second and on the first again leave the caret on the first row,
// unselected, and the second selected. The Delete key then deletes the
// second series, unless that series denies it; the caret's is kept either way.
TEST_F(ChartEditFormTest, DeleteKeyDeletesTheSelectedRowNotTheCaretUnderX)
{
  FATHOMIX_UNDER_X();
  for (const bool Deny : {true, false}) {
    SCOPED_TRACE(Deny ? "the selected series denies deletion" : "an ordinary series selected");
    Series[1]->SetStyle(Deny ? tssDenyDelete : 0);
    TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.EditorOptions &= ~EditorOption(ceAskDelete); });
    TChartListBox* L = F.LBSeries;
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(F.Handle()) && L->Count() == 3; }, "the editor on the screen"))
        return;
      const auto Row = [&](int32_t I) {
        return User.OnMain([&] {
          const TRect R = L->ItemRect(I);
          return ToQPoint(L->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
        });
      };
      const QPoint First = Row(0);
      User.Click(First);
      User.ClickHolding(Row(1), QStringLiteral("ctrl"));
      User.ClickHolding(First, QStringLiteral("ctrl"));
      if (!User.WaitFor([&] { return L->ItemIndex() == 0 && !L->Selected(0) && L->Selected(1) && L->SelCount() == 1; },
                        "the caret on the first row, unselected, and the second selected"))
        return;
      User.OnMain([&] { EXPECT_EQ(F.BDeleteSeries->Enabled(), !Deny); });
      User.Key(QStringLiteral("Delete"));
      // Input is handled in order: once the next click shows, the key was.
      // Aside from the last click, so that it is no double click.
      User.Click(First + QPoint(24, 0));
      if (!User.WaitFor([&] { return L->ItemIndex() == 0 && L->Selected(0) && L->SelCount() == 1; },
                        "the first row alone selected"))
        return;
      User.OnMain([&] {
        EXPECT_NE(Chart->SeriesList().IndexOf(Series[0]), -1) << "the caret's series was deleted";
        EXPECT_EQ(Chart->SeriesList().IndexOf(Series[1]) != -1, Deny);
      });
    });
    if (HasFailure())
      return;
  }
}

// Renaming names the selected series' tree node; the series page's combo
// takes the selected row, not the caret's.
TEST_F(ChartEditFormTest, RenameAndTheSeriesComboFollowTheSelectedRow)
{
  TChartEditForm& F = Open(true);
  SelectAroundCaret(0, {2});
  const auto OldQuery = InputQueryExecute;
  const auto Restore = qScopeGuard([OldQuery] { InputQueryExecute = OldQuery; });
  InputQueryExecute = [](const String&, const String&, String& Value) {
    Value = QStringLiteral("Renamed");
    return true;
  };
  F.BRenameSeriesClick();
  EXPECT_EQ(Series[2]->Title(), QStringLiteral("Renamed"));
  EXPECT_EQ(Series[0]->Title(), QStringLiteral("Alpha"));
  ASSERT_NE(F.TreeNodeSeries, nullptr);
  for (int32_t I = 0; I < F.TreeNodeSeries->Count(); ++I) {
    const TTreeNode* N = F.TreeNodeSeries->Item(I);
    EXPECT_EQ(N->Text() == QStringLiteral("Renamed"), N->Data() == Series[2]) << N->Text().toStdString();
  }

  TChartEditForm& E = Open(false);
  SelectRows({0});
  E.SBMergeSeriesClick();
  ASSERT_NE(E.TheFormSeries, nullptr);
  // A Ctrl+click has left the caret on the first row, unselected, with the
  // last row selected, when the list tells of the change.
  TChartListBox* L = E.LBSeries;
  L->ClearSelection();
  L->SetSelected(2, true);
  L->SetItemIndex(0);
  ASSERT_FALSE(L->Selected(0));
  E.LBSeriesOtherItemsChange();
  EXPECT_EQ(E.TheFormSeries->CBSeries->ItemIndex(), 2);
}

// The list menu's "&Select All" and "Select &None" change the selection as
// a click does: the one-series commands then follow it, not the row chosen
// before.
TEST_F(ChartEditFormTest, SelectAllAndSelectNoneFromTheListMenuSetTheButtons)
{
  TChartEditForm& F = Open(false);
  SelectRows({1});
  ExpectSeriesCommands(F, true, true, true, true, true, true);
  F.SelectAll1->Click();
  ASSERT_EQ(F.LBSeries->SelCount(), 3);
  {
    SCOPED_TRACE("every row selected");
    ExpectSeriesCommands(F, true, false, false, true, false, false);
  }
  F.SelectNone1->Click();
  ASSERT_EQ(F.LBSeries->SelCount(), 0);
  {
    SCOPED_TRACE("no row selected");
    ExpectSeriesCommands(F, false, false, false, false, false, false);
  }
}

// "C&lone" copies the selected series, not the first, into its chart.
TEST_F(ChartEditFormTest, CloneCopiesTheSelectedSeriesIntoItsChart)
{
  TChartEditForm& F = Open(false);
  SelectRows({1});
  ASSERT_TRUE(F.BCloneSeries->Enabled());
  F.BCloneSeries->Click();
  ASSERT_EQ(Chart->SeriesCount(), 4);
  TChartSeries* Copy = Chart->GetSeries(3);
  EXPECT_EQ(Copy->ClassName(), QStringLiteral("TLineSeries"));
  ASSERT_EQ(Copy->Count(), 5);
  // Beta's points are 0, 2, 4, 6, 8.
  for (int32_t I = 0; I < 5; ++I)
    EXPECT_EQ(Copy->YValue(I), 2.0 * I) << I;
  EXPECT_EQ(F.LBSeries->Count(), 4);
}

TEST_F(ChartEditFormTest, ChartWithoutSeriesLeavesTheSeriesCommandsOff)
{
  Chart->FreeAllSeries();
  TChartEditForm& F = Open(false);
  EXPECT_EQ(F.LBSeries->Count(), 0);
  for (TButton* B : {F.BDeleteSeries, F.BRenameSeries, F.BCloneSeries, F.BChangeTypeSeries})
    EXPECT_FALSE(B->Enabled()) << B->Caption().toStdString();
  EXPECT_TRUE(F.BAddSeries->Enabled());
}

TEST_F(ChartEditFormTest, MovingAndDeletingSeriesChangeTheChart)
{
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.EditorOptions &= ~EditorOption(ceAskDelete); });
  SelectRows({0});
  F.BMoveDown->Click();
  EXPECT_EQ(Chart->GetSeries(0), Series[1]);
  EXPECT_EQ(Chart->GetSeries(1), Series[0]);
  SelectRows({2});
  F.BDeleteSeries->Click();
  ASSERT_EQ(Chart->SeriesCount(), 2);
  EXPECT_EQ(Chart->SeriesList().IndexOf(Series[2]), -1);
}

// The series gallery answered by a line series (calculated when
// Calculated) that belongs with the chart, as the gallery's does; the
// gallery's own hook comes back when this goes.
class TGalleryAddsLine {
public:
  explicit TGalleryAddsLine(bool ACalculated) : Calculated(ACalculated), FOld(ZuzAddGalleryHook)
  {
    ZuzAddGalleryHook = [this](TComponent*, TCustomChart* C, TChartSeries*) -> TChartSeries* {
      auto* S = new TLineSeries(C);
      S->SetParentChart(C);
      if (Calculated)
        S->SetFunction(new TAddZuzFunction(C));
      return S;
    };
  }
  ~TGalleryAddsLine() { ZuzAddGalleryHook = FOld; }
  TGalleryAddsLine(const TGalleryAddsLine&) = delete;
  TGalleryAddsLine& operator=(const TGalleryAddsLine&) = delete;
  bool Calculated;

private:
  decltype(ZuzAddGalleryHook) FOld;
};

TEST_F(ChartEditFormTest, AddedCalculatedSeriesOpensOnDataSourceAnOrdinaryOneStaysOnTheList)
{
  TGalleryAddsLine Gallery(false);
  for (const bool Function : {false, true}) {
    SCOPED_TRACE(Function ? "calculated" : "ordinary");
    Gallery.Calculated = Function;
    TChartEditForm& F = Open(false);
    F.BAddSeriesClick();
    EXPECT_EQ(Chart->SeriesCount(), Function ? 5 : 4);
    if (Function) {
      EXPECT_EQ(F.MainPage->ActivePage(), F.TabSeries);
      ASSERT_NE(F.TheFormSeries, nullptr);
      EXPECT_EQ(F.TheFormSeries->PageSeries->ActivePage(), F.TheFormSeries->TabDataSource);
      EXPECT_EQ(F.TheSeries, Chart->GetSeries(4));
    } else {
      EXPECT_EQ(F.MainPage->ActivePage(), F.TabChart);
      EXPECT_EQ(F.SubPage->ActivePage(), F.TabSeriesList);
    }
  }
}

// In tree mode (the editor's default) the main page control stays hidden:
// the calculated series' page opens where the tree shows pages, on its
// Data Source tab, with the new series' node chosen; an ordinary series
// leaves the list on show.
TEST_F(ChartEditFormTest, AddedCalculatedSeriesOpensBesideTheTreeAnOrdinaryOneStaysOnTheList)
{
  TGalleryAddsLine Gallery(false);
  for (const bool Function : {false, true}) {
    SCOPED_TRACE(Function ? "calculated" : "ordinary");
    Gallery.Calculated = Function;
    TChartEditForm& F = Open(true);
    ASSERT_EQ(F.TabSeriesList->Parent(), F.TreePanel);
    F.BAddSeriesClick();
    ASSERT_EQ(Chart->SeriesCount(), Function ? 5 : 4);
    TChartSeries* Added = Chart->GetSeries(Chart->SeriesCount() - 1);
    if (Function) {
      EXPECT_EQ(F.TabSeries->Parent(), F.TreePanel);
      EXPECT_TRUE(F.TabSeries->Showing());
      EXPECT_FALSE(F.TabSeriesList->Showing());
      ASSERT_NE(F.TheFormSeries, nullptr);
      EXPECT_EQ(F.TheFormSeries->TheSeries, Added);
      EXPECT_EQ(F.TheFormSeries->PageSeries->ActivePage(), F.TheFormSeries->TabDataSource);
      ASSERT_NE(F.Tree->Selected(), nullptr);
      EXPECT_EQ(F.Tree->Selected()->Data(), Added);
    } else {
      EXPECT_TRUE(F.TabSeriesList->Showing());
      EXPECT_EQ(F.Tree->Selected(), F.TreeNodeSeries);
    }
  }
}

// The user adds a calculated series (the editor keeps it as the series just
// added), deletes it again with "&Delete", and the embedded editor is then
// given another chart: the editor let go of the deleted series and reads
// nothing of it.
TEST_F(ChartEditFormTest, AddedCalculatedSeriesDeletedIsForgottenBeforeAnotherChart)
{
  const TGalleryAddsLine Gallery(true);
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.EditorOptions &= ~EditorOption(ceAskDelete); });
  F.BAddSeriesClick();
  ASSERT_EQ(Chart->SeriesCount(), 4);
  ASSERT_EQ(F.TheSeries, Chart->GetSeries(3));
  F.MainPage->SetActivePage(F.TabChart);
  F.MainPageChange(F.MainPage);
  SelectRows({3});
  F.BDeleteSeries->Click();
  ASSERT_EQ(Chart->SeriesCount(), 3);
  ASSERT_EQ(F.TheSeries, nullptr);
  TImageTChart Other(300, 200);
  Other.SetName(QStringLiteral("Other"));
  F.SetChart(&Other);
  EXPECT_EQ(F.TheSeries, nullptr);
  F.SetChart(nullptr);
}

TEST_F(ChartEditFormTest, EmbeddedEditorHoldsTheSeriesPageBelowTheList)
{
  TChartEditForm& F = Open(false);
  SelectRows({1});
  F.SBMergeSeriesClick();
  EXPECT_TRUE(F.EmbeddedEditor1->Checked());
  EXPECT_EQ(F.TabSeries->Parent(), F.PanBot);
  ASSERT_NE(F.TheFormSeries, nullptr);
  EXPECT_EQ(F.TheFormSeries->TheSeries, Series[1]);
  EXPECT_FALSE(F.TheFormSeries->PanelTop->Visible());
  // The embedded page follows the list.
  SelectRows({2});
  EXPECT_EQ(F.TheFormSeries->TheSeries, Series[2]);
  F.SBMergeSeriesClick();
  EXPECT_EQ(F.TabSeries->PageControl(), F.MainPage);
  EXPECT_EQ(F.TabSeries->PageIndex(), 1);
  EXPECT_TRUE(F.TheFormSeries->PanelTop->Visible());
  EXPECT_EQ(F.PanBot->Height(), 12);
}

// With the series page embedded below it at the editor's opening size, the
// list keeps little room: each series command, reached by the keyboard or
// scrolled to, comes into sight beside the list (not left under the page).
TEST_F(ChartEditFormTest, TheSeriesCommandsStayInReachBesideAnEmbeddedSeriesPage)
{
  for (const bool TreeMode : {false, true}) {
    SCOPED_TRACE(TreeMode ? "tree mode" : "tab mode");
    TChartEditForm& F = Open(TreeMode);
    F.SBMergeSeriesClick();
    QTest::qWait(10);
    ASSERT_LT(F.PanelFront->Height(), F.BChangeTypeSeries->Top()) << "the list has less room than its commands";
    for (TButton* B : {F.BAddSeries, F.BDeleteSeries, F.BRenameSeries, F.BCloneSeries, F.BChangeTypeSeries}) {
      SCOPED_TRACE(WithoutAccelerator(B->Caption()).toStdString());
      F.SetActiveControl(B);
      QTest::qWait(5);
      const TPoint At = B->ClientToScreen(TPoint{0, 0});
      const TPoint Room = F.PanRight->ClientToScreen(TPoint{0, 0});
      const TPoint List = F.PanelFront->ClientToScreen(TPoint{0, 0});
      EXPECT_GE(At.Y, Room.Y);
      EXPECT_LE(At.Y + B->Height(), Room.Y + F.PanRight->ClientHeight());
      EXPECT_LE(At.Y + B->Height(), List.Y + F.PanelFront->ClientHeight()) << "under the series page";
      EXPECT_LE(At.X + B->Width(), Room.X + F.PanRight->ClientWidth());
    }
  }
}

// The editor given another chart while its series page is embedded below
// the list (as the embedded editor panel does): the page made anew for the
// other chart's series sits there as the embedded one did, without its own
// series selector above it.
TEST_F(ChartEditFormTest, AnotherChartKeepsTheEmbeddedSeriesPageAsItWas)
{
  TChartEditForm& F = Open(false);
  F.SBMergeSeriesClick();
  ASSERT_FALSE(F.TheFormSeries->PanelTop->Visible());
  TImageTChart Other(300, 200);
  Other.SetName(QStringLiteral("Other"));
  auto* S = new TLineSeries(&Other);
  S->SetName(QStringLiteral("Depth"));
  Other.AddSeries(S);
  F.SetChart(&Other);
  ASSERT_TRUE(F.EmbeddedEditor1->Checked());
  ASSERT_NE(F.TheFormSeries, nullptr);
  EXPECT_EQ(F.TheFormSeries->TheSeries, S);
  EXPECT_EQ(F.TabSeries->Parent(), F.PanBot);
  EXPECT_FALSE(F.TheFormSeries->PanelTop->Visible());
  F.SBMergeSeriesClick();
  EXPECT_TRUE(F.TheFormSeries->PanelTop->Visible());
  F.SetChart(nullptr);
}

// The embedded editor takes 200 pixels of the sheet below the list, with
// the splitter between them: dragging it gives the list what the editor
// loses. Leaving the embedded editor gives the list the sheet again.
TEST_F(ChartEditFormTest, TheEmbeddedEditorsSplitterSharesTheSheetBetweenListAndEditor)
{
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.SetBounds(40, 40, 560, 760); });
  SelectRows({0});
  const int32_t Sheet = F.TabSeriesList->ClientHeight();
  F.SBMergeSeriesClick();
  ASSERT_TRUE(F.Splitter2->Visible());
  EXPECT_EQ(F.PanBot->Height(), 200);
  EXPECT_EQ(F.PanBot->Top() + F.PanBot->Height(), Sheet);
  EXPECT_EQ(F.Splitter2->Top(), F.PanelFront->Top() + F.PanelFront->Height()) << "the splitter under the list";
  EXPECT_EQ(F.PanBot->Top(), F.Splitter2->Top() + F.Splitter2->Height()) << "the editor under the splitter";
  const int32_t ListHeight = F.PanelFront->Height();
  F.Splitter2->MoveBy(40);
  EXPECT_EQ(F.PanelFront->Height(), ListHeight + 40);
  EXPECT_EQ(F.PanBot->Height(), 160);
  EXPECT_EQ(F.PanBot->Top(), F.Splitter2->Top() + F.Splitter2->Height());
  F.SBMergeSeriesClick();
  EXPECT_FALSE(F.Splitter2->Visible());
  EXPECT_EQ(F.PanelFront->Top() + F.PanelFront->Height(), F.PanBot->Top());
  EXPECT_EQ(F.PanBot->Top() + 12, Sheet);
}

// Adding a calculated series and deleting one both put the Series sheet
// back on the main page control; from under the list that leaves the
// embedded editor, so its menu item and the list's layout agree. A
// calculated series then opens on its data source.
TEST_F(ChartEditFormTest, AddingOrDeletingASeriesTakesTheEmbeddedSeriesSheetBackToItsTab)
{
  const TGalleryAddsLine Gallery(true);
  const auto OldYesNo = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = OldYesNo; });
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  const struct {
    const char* Name;
    std::function<void(TChartEditForm&)> Command;
    int32_t SeriesAfter;
  } Rows[] = {
      {"add a calculated series", [](TChartEditForm& F) { F.BAddSeriesClick(); }, 4},
      {"delete", [](TChartEditForm& F) { F.BDeleteSeriesClick(); }, 2},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TearDown();
    SetUp();
    TChartEditForm& F = Open(false);
    SelectRows({1});
    F.SBMergeSeriesClick();
    ASSERT_EQ(F.TabSeries->Parent(), F.PanBot);
    R.Command(F);
    EXPECT_EQ(Chart->SeriesCount(), R.SeriesAfter);
    EXPECT_EQ(F.TabSeries->PageControl(), F.MainPage);
    EXPECT_EQ(F.TabSeries->PageIndex(), 1);
    EXPECT_FALSE(F.EmbeddedEditor1->Checked());
    EXPECT_FALSE(F.Splitter2->Visible());
    EXPECT_EQ(F.PanBot->Height(), 12);
    EXPECT_EQ(F.PanelFront->Align(), alClient);
    ASSERT_NE(F.MainPage->ActivePage(), nullptr) << "the editor shows a sheet";
    if (R.SeriesAfter > 3) {
      EXPECT_EQ(F.MainPage->ActivePage(), F.TabSeries);
      EXPECT_TRUE(F.TabSeries->Showing());
      EXPECT_EQ(F.TheFormSeries->PageSeries->ActivePage(), F.TheFormSeries->TabDataSource);
      EXPECT_EQ(F.TheFormSeries->TheSeries, Chart->GetSeries(3));
    } else {
      EXPECT_EQ(F.MainPage->ActivePage(), F.TabChart);
      EXPECT_TRUE(F.LBSeries->Showing());
    }
  }
}

// By hand: with the series page embedded under the list, a double click on
// a series' title shows that series in the embedded page; the list and
// its sheet stay on the screen.
TEST_F(ChartEditFormTest, ADoubleClickedSeriesOpensInTheEmbeddedEditorUnderX)
{
  FATHOMIX_UNDER_X();
  // Tall enough for the list to show its three rows above the page.
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.SetBounds(40, 40, 560, 760); });
  SelectRows({0});
  F.SBMergeSeriesClick();
  TChartListBox* L = F.LBSeries;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor(
            [&] {
              return XFramed(F.Handle()) && L->Showing() && F.TabSeries->Showing() &&
                     L->ItemRect(2).Bottom <= L->ClientHeight();
            },
            "the editor with its embedded series page and the list's rows on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] {
      const TRect R = L->ItemRect(2);
      return ToQPoint(L->ClientToScreen(TPoint{L->SectionLeft(3) + 20, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return F.TheFormSeries && F.TheFormSeries->TheSeries == Series[2]; },
                      "Gamma in the embedded series page"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(F.MainPage->ActivePage(), F.TabChart);
      EXPECT_EQ(F.SubPage->ActivePage(), F.TabSeriesList);
      EXPECT_TRUE(L->Showing());
      EXPECT_EQ(F.TabSeries->Parent(), F.PanBot);
      EXPECT_TRUE(F.TabSeries->Showing());
    });
  });
}

TEST_F(ChartEditFormTest, ShowHooksAddSheetsThatTheEditorShowsAndLists)
{
  struct Call {
    TComponent* Owner;
    TCustomZuzPanel* Panel;
    TTabSheet* Sheet;
  };
  std::vector<Call> Calls;
  TTabSheet* Themes = nullptr;
  ZuzEditorShowHooks().push_back([&](TComponent* O, TCustomZuzPanel* P, TTabSheet* S, TPageControl* Page) {
    Calls.push_back({O, P, S});
    if (!S)
      Themes = AddTabSheet(Page, QStringLiteral("Themes"));
  });
  const auto Restore = qScopeGuard([] { ZuzEditorShowHooks().pop_back(); });
  for (const bool TreeMode : {false, true}) {
    SCOPED_TRACE(TreeMode ? "tree" : "tabs");
    Calls.clear();
    TChartEditForm& F = Open(TreeMode);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Owner, &F);
    EXPECT_EQ(Calls[0].Panel, Chart.get());
    EXPECT_EQ(Calls[0].Sheet, nullptr);
    ASSERT_NE(Themes, nullptr);
    if (TreeMode) {
      TTreeNode* Node = F.Tree->FindNode(QStringLiteral("Themes"));
      ASSERT_NE(Node, nullptr);
      F.Tree->SetSelected(Node);
      EXPECT_EQ(Themes->Parent(), F.TreePanel);
    } else {
      F.MainPage->ClickTab(Themes->TabIndex());
    }
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1].Sheet, Themes);
  }
}

class ChartEditGroupsTest : public ChartEditFormTest {
protected:
  void SetUp() override
  {
    ChartEditFormTest::SetUp();
    TSeriesGroup* G1 = Chart->SeriesList().AddGroup(QStringLiteral("Near"));
    G1->Add(Series[0]);
    G1->Add(Series[1]);
    TSeriesGroup* G2 = Chart->SeriesList().AddGroup(QStringLiteral("Far"));
    G2->Add(Series[2]);
    Series[1]->SetActive(false);
    Open(false, [](TChartEditForm& E) { E.EditorOptions |= EditorOption(ceGroups) | EditorOption(ceGroupAll); });
  }
  TSeriesGroup* Group(int32_t I) const { return Chart->SeriesList().Groups().Items(I); }
  void ChooseRow(int32_t Row)
  {
    Editor->Groups->SetItemIndex(Row);
    Editor->GroupsClick();
  }
};

TEST_F(ChartEditGroupsTest, GroupRowsShowTheirThreeStatesAndTheAllRow)
{
  TCheckListBox* G = Editor->Groups;
  EXPECT_TRUE(Editor->PanelGroups->Visible());
  ASSERT_EQ(G->Count(), 3);
  EXPECT_EQ(G->Items()->Strings(0), QStringLiteral("(all)"));
  EXPECT_EQ(G->State(0), cbUnchecked);
  EXPECT_EQ(G->State(1), cbGrayed);
  EXPECT_EQ(G->State(2), cbChecked);
  // The "(all)" row lists every series and has no group to rename.
  ChooseRow(0);
  EXPECT_EQ(Editor->LBSeries->Count(), 3);
  EXPECT_FALSE(Editor->BDeleteGroup->Enabled());
  ChooseRow(2);
  EXPECT_EQ(Editor->LBSeries->Count(), 1);
  EXPECT_TRUE(Editor->BDeleteGroup->Enabled());
}

TEST_F(ChartEditGroupsTest, CheckingRowsSwitchesTheirSeries)
{
  TCheckListBox* G = Editor->Groups;
  // The grayed group's next state is checked: every series of it shows.
  ChooseRow(1);
  G->ClickCheck(1);
  EXPECT_EQ(Group(0)->Active(), gaYes);
  EXPECT_TRUE(Series[0]->Active());
  EXPECT_TRUE(Series[1]->Active());
  EXPECT_TRUE(G->Checked(0)) << "every series is active";
  // Checked, its next state is unchecked: every series of it hides.
  G->ClickCheck(1);
  EXPECT_EQ(Group(0)->Active(), gaNo);
  EXPECT_FALSE(Series[0]->Active());
  EXPECT_FALSE(Series[1]->Active());
  EXPECT_TRUE(Series[2]->Active());
  EXPECT_EQ(G->State(0), cbUnchecked);
  // "(all)" checked shows every series, unchecked hides them all.
  ChooseRow(0);
  const struct {
    TCheckBoxState Now;
    bool Active;
  } Clicks[] = {{cbChecked, true}, {cbUnchecked, false}, {cbChecked, true}};
  for (const auto& C : Clicks) {
    G->ClickCheck(0);
    ASSERT_EQ(G->State(0), C.Now);
    for (TChartSeries* S : Series)
      EXPECT_EQ(S->Active(), C.Active);
    EXPECT_EQ(G->State(2), C.Active ? cbChecked : cbUnchecked);
  }
}

TEST_F(ChartEditGroupsTest, DroppingASeriesOnAGroupMovesIt)
{
  ChooseRow(1);
  EXPECT_FALSE(Editor->GroupsDragOver(Series[0], 1)) << "already in the group";
  EXPECT_TRUE(Editor->GroupsDragOver(Series[0], 2));
  EXPECT_FALSE(Editor->GroupsDragOver(Series[0], 3)) << "no row there";
  Editor->GroupsDragDrop(Series[0], 2);
  EXPECT_EQ(Group(0)->Series().IndexOf(Series[0]), -1);
  EXPECT_GE(Group(1)->Series().IndexOf(Series[0]), 0);
  EXPECT_EQ(Editor->Groups->ItemIndex(), 2);
  // Onto "(all)": out of the current group, still in the chart.
  Editor->GroupsDragDrop(Series[0], 0);
  EXPECT_EQ(Group(1)->Series().IndexOf(Series[0]), -1);
  EXPECT_EQ(Chart->SeriesCount(), 3);
}

TEST_F(ChartEditGroupsTest, SeriesDraggedFromTheListLandOnTheGroupUnderTheDrop)
{
  ChooseRow(0);
  TChartListBox* L = Editor->LBSeries;
  L->ClearSelection();
  L->SetItemIndex(2); // Gamma, in "Far"
  L->SetSelected(2, true);
  QApplication::processEvents();
  const TRect R = Editor->Groups->ItemRect(1); // "Near"
  L->BeginDrag(true);
  L->DropAt(Editor->Groups->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
  EXPECT_GE(Group(0)->Series().IndexOf(Series[2]), 0);
  EXPECT_GE(Group(1)->Series().IndexOf(Series[2]), 0) << "from \"(all)\" a drop copies, it moves nothing";
  EXPECT_EQ(Editor->Groups->ItemIndex(), 1);
}

// By hand: the user drags a series' title from the list onto a group's
// row; the group takes the series, and from "(all)" no group loses it.
TEST_F(ChartEditGroupsTest, ASeriesDraggedOntoAGroupsRowJoinsItUnderX)
{
  FATHOMIX_UNDER_X();
  ChooseRow(0);
  TChartEditForm& F = *Editor;
  TChartListBox* L = F.LBSeries;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()) && L->Showing() && F.Groups->Showing(); },
                      "the series list and the groups on the screen"))
      return;
    const QPoint From = User.OnMain([&] {
      const TRect R = L->ItemRect(2); // Gamma, in "Far"
      return ToQPoint(L->ClientToScreen(TPoint{L->SectionLeft(3) + 20, (R.Top + R.Bottom) / 2}));
    });
    const QPoint To = User.OnMain([&] {
      const TRect R = F.Groups->ItemRect(1); // "Near"
      return ToQPoint(F.Groups->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    });
    User.Drag(From, {From + QPoint(-10, 0), QPoint((From.x() + To.x()) / 2, To.y()), To + QPoint(2, 0)}, To);
    if (!User.WaitFor([&] { return Group(0)->Series().IndexOf(Series[2]) >= 0; }, "Gamma in \"Near\""))
      return;
    User.OnMain([&] {
      EXPECT_GE(Group(1)->Series().IndexOf(Series[2]), 0);
      EXPECT_EQ(F.Groups->ItemIndex(), 1);
    });
  });
}

// By hand: with "(all)" chosen, the user clicks the box of the "Far" row:
// that group's series go off and the others keep their state.
TEST_F(ChartEditGroupsTest, ClickingAGroupsBoxSwitchesThatGroupOnlyUnderX)
{
  FATHOMIX_UNDER_X();
  ChooseRow(0);
  TChartEditForm& F = *Editor;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()) && F.Groups->Showing(); }, "the groups on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = F.Groups->ItemRect(2); // "Far": Gamma
      return ToQPoint(F.Groups->ClientToScreen(TPoint{R.Left + 8, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return !Series[2]->Active(); }, "Gamma off"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(Series[0]->Active());
      EXPECT_FALSE(Series[1]->Active());
      EXPECT_EQ(Group(1)->Active(), gaNo);
      EXPECT_EQ(F.Groups->State(2), cbUnchecked);
      EXPECT_EQ(F.Groups->State(0), cbUnchecked);
    });
  });
}

// Series groups switched off from the "View" menu while a group is chosen:
// the list shows every series again, and a series added joins no group;
// switched on again, the group chosen before takes the list again.
TEST_F(ChartEditGroupsTest, HidingTheGroupsListsEverySeriesUntilTheyShowAgain)
{
  const TGalleryAddsLine Gallery(false);
  ChooseRow(2); // "Far": Gamma
  ASSERT_EQ(Editor->LBSeries->Count(), 1);
  Editor->ViewSeriesGroupsClick();
  ASSERT_FALSE(Editor->PanelGroups->Visible());
  EXPECT_EQ(Editor->LBSeries->Count(), 3);
  Editor->BAddSeriesClick();
  ASSERT_EQ(Chart->SeriesCount(), 4);
  EXPECT_EQ(Group(1)->Series().IndexOf(Chart->GetSeries(3)), -1) << "no hidden group takes it";
  EXPECT_EQ(Editor->LBSeries->Count(), 4);
  Editor->ViewSeriesGroupsClick();
  ASSERT_TRUE(Editor->PanelGroups->Visible());
  EXPECT_EQ(Editor->Groups->ItemIndex(), 2);
  EXPECT_EQ(Editor->LBSeries->Count(), 1);
}

// A series added while a group's row is chosen joins that group.
TEST_F(ChartEditGroupsTest, ASeriesAddedWhileAGroupIsChosenJoinsIt)
{
  const TGalleryAddsLine Gallery(false);
  ChooseRow(2); // "Far": Gamma
  Editor->BAddSeriesClick();
  ASSERT_EQ(Chart->SeriesCount(), 4);
  TChartSeries* Added = Chart->GetSeries(3);
  EXPECT_GE(Group(1)->Series().IndexOf(Added), 0);
  EXPECT_EQ(Group(0)->Series().IndexOf(Added), -1);
  EXPECT_EQ(Editor->LBSeries->Count(), 2) << "the list shows the group with its new series";
  // On "(all)" no group takes it.
  ChooseRow(0);
  Editor->BAddSeriesClick();
  ASSERT_EQ(Chart->SeriesCount(), 5);
  EXPECT_EQ(Group(0)->Series().Count() + Group(1)->Series().Count(), 4);
}

// Program code points the editor at another chart while the add gallery
// waits: the series made stays its own chart's, joins no group of the chart
// now edited, and a calculated one does not open on the series page.
TEST_F(ChartEditGroupsTest, ASeriesAddedForAChartTheEditorLeftWhileTheGalleryWaitsStaysThere)
{
  for (const bool Calculated : {false, true}) {
    SCOPED_TRACE(Calculated ? "calculated" : "ordinary");
    auto Other = std::make_unique<TImageTChart>(420, 280);
    auto* Kept = new TLineSeries(Other.get());
    Other->AddSeries(Kept);
    Other->SeriesList().AddGroup(QStringLiteral("Elsewhere"))->Add(Kept);
    Open(false, [](TChartEditForm& E) { E.EditorOptions |= EditorOption(ceGroups) | EditorOption(ceGroupAll); });
    ChooseRow(1); // "Near"
    TChartSeries* Made = nullptr;
    const auto Old = ZuzAddGalleryHook;
    const auto Restore = qScopeGuard([&] { ZuzAddGalleryHook = Old; });
    ZuzAddGalleryHook = [&](TComponent*, TCustomChart* C, TChartSeries*) -> TChartSeries* {
      Editor->SetChart(Other.get());
      Made = new TLineSeries(C);
      Made->SetParentChart(C);
      if (Calculated)
        Made->SetFunction(new TAddZuzFunction(C));
      return Made;
    };
    Editor->BAddSeriesClick();
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->ParentChart(), Chart.get());
    EXPECT_EQ(Editor->TheChart, Other.get());
    for (TChartSeriesList* L : {&Chart->SeriesList(), &Other->SeriesList()})
      for (int32_t I = 0; I < L->Groups().Count(); ++I)
        EXPECT_EQ(L->Groups().Items(I)->Series().IndexOf(Made), -1) << L->Groups().Items(I)->Name.toStdString();
    EXPECT_NE(Editor->TheSeries, Made);
    if (Editor->TheFormSeries) {
      EXPECT_NE(Editor->TheFormSeries->TheSeries, Made);
    }
    Editor.reset();
    delete Made;
  }
}

// By hand: the user drags the splitter beside the groups list; the "View"
// button keeps to the series list's left edge.
TEST_F(ChartEditGroupsTest, TheViewButtonFollowsTheListAsTheGroupsSplitterIsDraggedUnderX)
{
  FATHOMIX_UNDER_X();
  TChartEditForm& F = *Editor;
  const int32_t ListLeft = F.LBSeries->Left();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()) && F.Splitter1->Showing(); },
                      "the groups splitter on the screen"))
      return;
    const QPoint From = User.OnMain([&] {
      return ToQPoint(F.Splitter1->ClientToScreen(TPoint{F.Splitter1->Width() / 2, F.Splitter1->Height() / 2}));
    });
    const QPoint To = From + QPoint(40, 0);
    User.Drag(From, {From + QPoint(10, 0), From + QPoint(25, 0)}, To);
    if (!User.WaitFor([&] { return F.LBSeries->Left() > ListLeft + 20; }, "the list pushed to the right"))
      return;
    User.OnMain([&] { EXPECT_EQ(F.SpeedSeries->Left(), F.LBSeries->Left()); });
  });
}

TEST_F(ChartEditGroupsTest, HideOtherChangesOnlyTheListedGroupsSeries)
{
  Series[1]->SetActive(false);
  ChooseRow(1); // "Near": Alpha and Beta
  ASSERT_EQ(Editor->LBSeries->Count(), 2);
  Editor->LBSeries->ClearSelection();
  Editor->LBSeries->SetItemIndex(1);
  Editor->LBSeries->SetSelected(1, true);
  Editor->HideOtherClick();
  EXPECT_FALSE(Series[0]->Active());
  EXPECT_TRUE(Series[1]->Active());
  EXPECT_TRUE(Series[2]->Active()) << "a series of another group keeps its state";
}

// The group rows' boxes tell which series show: every way the series list
// switches series on or off leaves them telling it (Beta starts off, so
// "(all)" is unchecked and "Near" grayed).
TEST_F(ChartEditGroupsTest, GroupBoxesFollowSeriesSwitchedFromTheList)
{
  TChartListBox* L = Editor->LBSeries;
  const auto ClickActiveBox = [L](int32_t Row) {
    const TRect R = L->ItemRect(Row);
    L->MouseDown(mbLeft, 0, L->SectionLeft(1) + 4, (R.Top + R.Bottom) / 2);
  };
  const auto SelectOnly = [L](int32_t Row) {
    L->ClearSelection();
    L->SetItemIndex(Row);
    L->SetSelected(Row, true);
  };
  const struct {
    const char* Name;
    std::function<void()> Act;
    TCheckBoxState All, Near, Far;
  } Cases[] = {
      {"Show All", [this] { Editor->ShowAll1->Click(); }, cbChecked, cbChecked, cbChecked},
      {"Hide All", [this] { Editor->HideAll1->Click(); }, cbUnchecked, cbUnchecked, cbUnchecked},
      {"Hide Other on Gamma",
       [&] {
         SelectOnly(2);
         Editor->HideOther1->Click();
       },
       cbUnchecked, cbUnchecked, cbChecked},
      {"Beta's box clicked", [&] { ClickActiveBox(1); }, cbChecked, cbChecked, cbChecked},
      {"Gamma's box clicked", [&] { ClickActiveBox(2); }, cbUnchecked, cbGrayed, cbUnchecked},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (int32_t I = 0; I < 3; ++I)
      Series[I]->SetActive(I != 1);
    ChooseRow(0);
    Editor->FillGroups();
    ASSERT_EQ(Editor->Groups->State(0), cbUnchecked);
    ASSERT_EQ(L->Count(), 3);
    C.Act();
    EXPECT_EQ(int(Editor->Groups->State(0)), int(C.All));
    EXPECT_EQ(int(Editor->Groups->State(1)), int(C.Near));
    EXPECT_EQ(int(Editor->Groups->State(2)), int(C.Far));
    EXPECT_EQ(Editor->Groups->ItemIndex(), 0) << "the chosen row stays";
  }
  // Gamma in both groups: "Near" switched off by its box takes Gamma off,
  // and "Far" (Gamma alone) tells it; the box clicked keeps its state.
  for (int32_t I = 0; I < 3; ++I)
    Series[I]->SetActive(true);
  Group(0)->Add(Series[2]);
  Editor->FillGroups();
  ChooseRow(1);
  ASSERT_EQ(int(Editor->Groups->State(1)), int(cbChecked));
  Editor->Groups->ClickCheck(1);
  EXPECT_FALSE(Series[2]->Active());
  EXPECT_EQ(int(Editor->Groups->State(1)), int(cbUnchecked));
  EXPECT_EQ(int(Editor->Groups->State(2)), int(cbUnchecked));
  EXPECT_EQ(int(Editor->Groups->State(0)), int(cbUnchecked));
}

// A series made or deleted from the list changes what its groups show:
// Gamma off alone in "Far", a new (shown) series joins "Far" chosen, which
// shows some of its series then; Beta, the one hidden series of "Near",
// deleted by the button leaves "Near" all shown; Gamma deleted by the
// list itself leaves every series shown.
TEST_F(ChartEditGroupsTest, GroupBoxesFollowSeriesAddedOrDeletedFromTheList)
{
  const TGalleryAddsLine Gallery(false);
  Editor->EditorOptions &= ~EditorOption(ceAskDelete);
  Series[2]->SetActive(false);
  Editor->FillGroups();
  ChooseRow(2);
  ASSERT_EQ(int(Editor->Groups->State(2)), int(cbUnchecked));
  Editor->BAddSeriesClick();
  ASSERT_EQ(Group(1)->Series().Count(), 2);
  EXPECT_EQ(int(Editor->Groups->State(2)), int(cbGrayed));
  ChooseRow(1);
  Editor->LBSeries->ClearSelection();
  Editor->LBSeries->SetSelectedSeries(Series[1]);
  Editor->LBSeriesRefreshButtons();
  Editor->BDeleteSeriesClick();
  Series[1] = nullptr;
  ASSERT_EQ(Group(0)->Series().Count(), 1);
  EXPECT_EQ(int(Editor->Groups->State(1)), int(cbChecked));
  EXPECT_EQ(int(Editor->Groups->State(0)), int(cbUnchecked)) << "Gamma is still hidden";
  // The list's own delete (its Delete key) of Gamma, hidden, leaves "Far"
  // with the new series only, and every series shown.
  ChooseRow(2);
  Editor->LBSeries->ClearSelection();
  Editor->LBSeries->SetSelectedSeries(Series[2]);
  Editor->LBSeries->DeleteSeries();
  Series[2] = nullptr;
  ASSERT_EQ(Group(1)->Series().Count(), 1);
  EXPECT_EQ(int(Editor->Groups->State(2)), int(cbChecked));
  EXPECT_EQ(int(Editor->Groups->State(0)), int(cbChecked));
}

TEST_F(ChartEditGroupsTest, AddingRenamingAndDeletingGroups)
{
  std::vector<String> Answers = {QString(), QStringLiteral("Deep")};
  InputQueryExecute = [&](const String&, const String&, String& Value) {
    if (Answers.empty())
      return false;
    Value = Answers.front();
    Answers.erase(Answers.begin());
    return true;
  };
  const auto Restore = qScopeGuard([] { InputQueryExecute = DefaultInputQuery; });
  Editor->BAddGroupClick(); // an empty name asks again
  ASSERT_EQ(Chart->SeriesList().Groups().Count(), 3);
  EXPECT_EQ(Group(2)->Name, QStringLiteral("Deep"));
  EXPECT_EQ(Editor->Groups->ItemIndex(), 3);
  Editor->BAddGroupClick(); // cancelled
  EXPECT_EQ(Chart->SeriesList().Groups().Count(), 3);
  Answers = {QString()};
  Editor->BRenameGroupClick();
  EXPECT_EQ(Group(2)->Name, QString()) << "an empty name is taken";
  const auto OldYesNo = YesNoDialogExecute;
  const auto RestoreYesNo = qScopeGuard([&] { YesNoDialogExecute = OldYesNo; });
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  Editor->BDeleteGroupClick();
  EXPECT_EQ(Chart->SeriesList().Groups().Count(), 2);
  EXPECT_EQ(Chart->SeriesCount(), 3);
}

// The group rows read the members of their groups: a series deleted on the
// page leaves its group, and one whose kind is changed stays in it, as the
// new kind, where the old one was.
TEST_F(ChartEditGroupsTest, GroupRowsFollowASeriesDeletedOrChanged)
{
  const auto OldChange = ZuzChangeGalleryHook;
  const auto RestoreChange = qScopeGuard([&] { ZuzChangeGalleryHook = OldChange; });
  ZuzChangeGalleryHook = [](TComponent*, TChartSeries*& S) {
    ChangeSeriesType(S, FindClassInfo(QStringLiteral("TBarSeries")));
    return FindClassInfo(QStringLiteral("TBarSeries"));
  };
  Editor->EditorOptions &= ~EditorOption(ceAskDelete);
  struct TCase {
    const char* Command;
    int32_t ListRow; // the groups row the command is given on
    int32_t Chosen;  // the series chosen in the series list
    void (TChartEditForm::*Click)();
    int32_t GroupRow; // the groups row looked at afterwards
    QStringList Titles;
    const char* Kind; // of the group's members
  };
  const TCase Cases[] = {
      {"&Delete on \"(all)\"", 0, 0, &TChartEditForm::BDeleteSeriesClick, 1, {QStringLiteral("Beta")}, "TLineSeries"},
      {"&Change... on the series' own group",
       2,
       2,
       &TChartEditForm::BChangeTypeSeriesClick,
       2,
       {QStringLiteral("Gamma")},
       "TBarSeries"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Command);
    ChooseRow(Case.ListRow);
    Editor->LBSeries->ClearSelection();
    Editor->LBSeries->SetSelectedSeries(Series[Case.Chosen]);
    Editor->LBSeriesRefreshButtons();
    (Editor.get()->*Case.Click)();
    Series[Case.Chosen] = nullptr; // freed or replaced
    ChooseRow(Case.GroupRow);
    TSeriesGroup* G = Group(Case.GroupRow - 1);
    ASSERT_EQ(G->Series().Count(), Case.Titles.size());
    ASSERT_EQ(Editor->LBSeries->Count(), Case.Titles.size());
    for (int32_t I = 0; I < G->Series().Count(); ++I) {
      TChartSeries* S = G->Series()[I];
      EXPECT_GE(Chart->SeriesList().IndexOf(S), 0) << "a member is a series of the chart";
      EXPECT_EQ(S->Title(), Case.Titles[I]);
      EXPECT_EQ(S->ClassName(), QLatin1String(Case.Kind));
      EXPECT_EQ(Editor->LBSeries->Series(I), S);
    }
  }
  EXPECT_EQ(Chart->SeriesCount(), 2);
}

// A group freed by program code while its row shows: the rows name the
// groups they showed until they are filled again, once the program is
// done, on the group the user was on.
TEST_F(ChartEditGroupsTest, AGroupFreedByTheProgramLetsGoOfItsRow)
{
  struct TCase {
    const char* Way;
    std::function<void(TSeriesGroups&)> Free; // frees "Near"
    const char* Command;
    std::function<void(TChartEditForm&)> Run;
    QStringList RowsAfter;
    bool GammaActive;
  };
  const auto Delete = [](TChartEditForm& E) { E.BDeleteGroupClick(); };
  const auto Uncheck = [](TChartEditForm& E) { E.Groups->ClickCheck(2); }; // checked, then unchecked
  const TCase Cases[] = {
      {"freed directly",
       [](TSeriesGroups& G) { delete G.Items(0); },
       "-",
       Delete,
       {QStringLiteral("(all)"), QStringLiteral("Deep")},
       true},
      {"deleted by the list",
       [](TSeriesGroups& G) { G.Delete(0); },
       "-",
       Delete,
       {QStringLiteral("(all)"), QStringLiteral("Deep")},
       true},
      {"freed directly",
       [](TSeriesGroups& G) { delete G.Items(0); },
       "the check",
       Uncheck,
       {QStringLiteral("(all)"), QStringLiteral("Far"), QStringLiteral("Deep")},
       false},
      {"deleted by the list",
       [](TSeriesGroups& G) { G.Delete(0); },
       "the check",
       Uncheck,
       {QStringLiteral("(all)"), QStringLiteral("Far"), QStringLiteral("Deep")},
       false},
  };
  std::vector<String> Asked;
  const auto OldYesNo = YesNoDialogExecute;
  const auto RestoreYesNo = qScopeGuard([&] { YesNoDialogExecute = OldYesNo; });
  YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
    Asked.push_back(M);
    return true;
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Way) + ", then " + Case.Command);
    TearDown();
    SetUp();
    Asked.clear();
    Chart->SeriesList().AddGroup(QStringLiteral("Deep"));
    Editor->FillGroups();
    ChooseRow(2); // Far: Gamma
    Case.Free(Chart->SeriesList().Groups());
    Case.Run(*Editor);
    if (QLatin1String(Case.Command) == QLatin1String("-")) {
      ASSERT_EQ(Asked.size(), 1u);
      EXPECT_EQ(Asked[0], QStringLiteral("Delete Far ?"));
    }
    EXPECT_EQ(Series[2]->Active(), Case.GammaActive);
    EXPECT_TRUE(Series[0]->Active()) << "Near's series are not touched";
    QApplication::processEvents();
    QStringList Rows;
    for (int32_t I = 0; I < Editor->Groups->Count(); ++I)
      Rows << Editor->Groups->Items()->Strings(I);
    EXPECT_EQ(Rows, Case.RowsAfter);
    if (Case.RowsAfter.contains(QStringLiteral("Far"))) {
      ASSERT_EQ(Editor->Groups->ItemIndex(), 1) << "still on Far";
      EXPECT_EQ(Editor->Groups->State(1), cbUnchecked);
      EXPECT_EQ(Editor->LBSeries->Count(), 1);
    }
  }
}

// The current group, or the chart, freed by program code while the page's
// name box or delete question waits for the user: the answer then changes
// nothing.
TEST_F(ChartEditGroupsTest, AGroupOrItsChartFreedWhileTheUserIsAskedIsLeftAlone)
{
  struct TCase {
    const char* Command;
    void (TChartEditForm::*Click)();
    bool ChartGoes; // else the current group ("Far") goes
  };
  const TCase Cases[] = {
      {"...", &TChartEditForm::BRenameGroupClick, false}, {"-", &TChartEditForm::BDeleteGroupClick, false},
      {"+", &TChartEditForm::BAddGroupClick, true},       {"...", &TChartEditForm::BRenameGroupClick, true},
      {"-", &TChartEditForm::BDeleteGroupClick, true},
  };
  const auto OldInput = InputQueryExecute;
  const auto OldYesNo = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] {
    InputQueryExecute = OldInput;
    YesNoDialogExecute = OldYesNo;
  });
  bool ChartGoes = false;
  const auto FreeWhileAsking = [&] {
    if (ChartGoes)
      Chart.reset();
    else
      delete Group(1);
  };
  InputQueryExecute = [&](const String&, const String&, String& V) {
    FreeWhileAsking();
    V = QStringLiteral("Renamed");
    return true;
  };
  YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
    FreeWhileAsking();
    return true;
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Command) + (Case.ChartGoes ? ", the chart freed" : ", the group freed"));
    TearDown();
    Chart.reset();
    SetUp();
    ChooseRow(2); // Far
    ChartGoes = Case.ChartGoes;
    (Editor.get()->*Case.Click)();
    QApplication::processEvents();
    if (Case.ChartGoes) {
      EXPECT_EQ(Editor->TheChart, nullptr);
      EXPECT_EQ(Editor->CurrentGroup(), nullptr);
      continue;
    }
    ASSERT_EQ(Chart->SeriesList().Groups().Count(), 1);
    EXPECT_EQ(Group(0)->Name, QStringLiteral("Near")) << "the answer reaches no other group";
    EXPECT_EQ(Group(0)->Series().Count(), 2);
    ASSERT_EQ(Editor->Groups->Count(), 2);
    EXPECT_EQ(Editor->Groups->Items()->Strings(1), QStringLiteral("Near"));
  }
}

// Without "(all)" the first row is the first group, whose delete and rename
// buttons are on; the list's menu switches and selects the series.
TEST_F(ChartEditFormTest, GroupsWithoutTheAllRowAndTheListMenu)
{
  Chart->SeriesList().AddGroup(QStringLiteral("Near"))->Add(Series[0]);
  TChartEditForm& F = Open(false, [](TChartEditForm& E) {
    E.EditorOptions |= EditorOption(ceGroups);
    E.EditorOptions &= ~EditorOption(ceGroupAll);
  });
  EXPECT_TRUE(F.ViewSeriesGroups1->Checked());
  EXPECT_TRUE(F.SpeedSeries->Visible());
  EXPECT_TRUE(F.BAddGroup->Visible());
  ASSERT_EQ(F.Groups->Count(), 1);
  EXPECT_EQ(F.Groups->Items()->Strings(0), QStringLiteral("Near"));
  F.Groups->SetItemIndex(0);
  F.GroupsClick();
  EXPECT_TRUE(F.BDeleteGroup->Enabled());
  EXPECT_TRUE(F.BRenameGroup->Enabled());
  EXPECT_EQ(F.LBSeries->Count(), 1);

  F.Groups->SetItemIndex(-1);
  F.GroupsClick();
  ASSERT_EQ(F.LBSeries->Count(), 3);
  F.PopupListSeriesPopup();
  EXPECT_FALSE(F.ShowAll1->Enabled()) << "every series is active";
  F.HideAll1->Click();
  for (TChartSeries* S : Series)
    EXPECT_FALSE(S->Active());
  F.PopupListSeriesPopup();
  EXPECT_TRUE(F.ShowAll1->Enabled());
  F.ShowAll1->Click();
  for (TChartSeries* S : Series)
    EXPECT_TRUE(S->Active());
  F.SelectAll1->Click();
  EXPECT_EQ(F.LBSeries->SelCount(), 3);
  F.SelectNone1->Click();
  EXPECT_EQ(F.LBSeries->SelCount(), 0);
  F.LBSeries->SetItemIndex(-1);
  F.PopupListSeriesPopup();
  EXPECT_FALSE(F.HideOther1->Enabled()) << "no current row";
}

TEST_F(ChartEditFormTest, StoredSettingsAreReadBackAndBoundedWhenBad)
{
  const QRect Screen = QGuiApplication::primaryScreen()->geometry();
  struct Row {
    const char* Name;
    std::function<void()> Store;
    std::function<void(TChartEditForm&)> Check;
  };
  const Row Rows[] = {
      {"tree mode off", [] { ZuzSaveBoolOption(QStringLiteral("TreeMode"), false); },
       [](TChartEditForm& F) { EXPECT_FALSE(F.Tree->Visible()); }},
      {"tree width", [] { ZuzSaveIntegerOption(QStringLiteral("TreeWidth"), 180); },
       [](TChartEditForm& F) { EXPECT_EQ(F.Tree->Width(), 180); }},
      {"tree width too small", [] { ZuzSaveIntegerOption(QStringLiteral("TreeWidth"), 3); },
       [](TChartEditForm& F) { EXPECT_EQ(F.Tree->Width(), 10); }},
      {"width 50",
       [] {
         ZuzSaveIntegerOption(QStringLiteral("Width"), 50);
         ZuzSaveIntegerOption(QStringLiteral("Height"), 60);
       },
       [](TChartEditForm& F) {
         EXPECT_EQ(F.Width(), 100);
         EXPECT_EQ(F.Height(), 100);
       }},
      {"left beyond the screen",
       [&] {
         ZuzSaveIntegerOption(QStringLiteral("Left"), Screen.width() + 500);
         ZuzSaveIntegerOption(QStringLiteral("Top"), 10);
         ZuzSaveIntegerOption(QStringLiteral("Width"), 400);
       },
       [&](TChartEditForm& F) { EXPECT_EQ(F.Left(), Screen.width() - 400); }},
      {"font",
       [] { ZuzSaveStringOption(QStringLiteral("DefaultEditorFont"), QStringLiteral("Liberation Sans;14;255")); },
       [](TChartEditForm& F) {
         EXPECT_EQ(F.Font()->Name(), QStringLiteral("Liberation Sans"));
         EXPECT_EQ(F.Font()->Size(), 14);
         EXPECT_EQ(F.Font()->Color(), static_cast<TColor>(255));
       }},
      {"font colour in hexadecimal",
       [] { ZuzSaveStringOption(QStringLiteral("DefaultEditorFont"), QStringLiteral("Liberation Sans;11;$0000FF")); },
       [](TChartEditForm& F) {
         EXPECT_EQ(F.Font()->Size(), 11);
         EXPECT_EQ(F.Font()->Color(), static_cast<TColor>(0x0000FF));
       }},
      {"font fields that are no numbers",
       [] { ZuzSaveStringOption(QStringLiteral("DefaultEditorFont"), QStringLiteral("Liberation Serif;big;red")); },
       [](TChartEditForm& F) {
         EXPECT_EQ(F.Font()->Name(), QStringLiteral("Liberation Serif"));
         EXPECT_EQ(F.Font()->Size(), TChartEditForm(nullptr).Font()->Size());
       }},
      {"groups", [] { ZuzSaveBoolOption(QStringLiteral("SeriesGroups"), true); },
       [](TChartEditForm& F) { EXPECT_TRUE(F.HasOption(ceGroups)); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    QFile::remove(ZuzEditorOptionsFile());
    R.Store();
    Editor.reset(GetChartEditClass(nullptr, Chart.get()));
    R.Check(*Editor);
    Editor.reset();
  }
}

TEST_F(ChartEditFormTest, ClosingSavesPlaceSizeTreeWidthAndGroups)
{
  TChartEditForm& F = Open(false);
  F.SetBounds(40, 50, 600, 450);
  F.ViewSeriesGroupsClick();
  Editor.reset();
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("Width"), 0), 600);
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("Left"), 0), 40);
  EXPECT_TRUE(ZuzReadBoolOption(QStringLiteral("SeriesGroups"), false));
  // Tree mode: the tree's width, and the width without the tree.
  TChartEditForm& T = Open(true);
  T.Tree->SetWidth(150);
  const int32_t Wide = T.Width();
  Editor.reset();
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("TreeWidth"), 0), 150);
  EXPECT_LT(ZuzReadIntegerOption(QStringLiteral("Width"), 0), Wide);
  // An editor embedded elsewhere (no bottom panel) leaves them alone.
  QFile::remove(ZuzEditorOptionsFile());
  Editor.reset(new TChartEditForm(nullptr));
  Editor->PanBottom->SetVisible(false);
  Editor->SetChart(Chart.get());
  Editor.reset();
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("Width"), -1), -1);
}

class ChartEditTreeTest : public ChartEditFormTest {
protected:
  TTreeNode* Node(const char* Text) const { return Editor->Tree->FindNode(QString::fromLatin1(Text)); }
  template <class F>
  F* Page(TTabSheet* Sheet) const
  {
    return dynamic_cast<F*>(Editor->SheetPage(Sheet));
  }
};

TEST_F(ChartEditTreeTest, TreeListsTheChartsObjects)
{
  Chart->CustomAxes()->Add();
  TChartEditForm& F = Open(true);
  EXPECT_FALSE(F.MainPage->Visible());
  ASSERT_NE(F.TreeNodeSeries, nullptr);
  EXPECT_EQ(F.TreeNodeSeries->Count(), 3);
  EXPECT_EQ(F.TreeNodeSeries->Item(1)->Text(), QStringLiteral("Beta"));
  EXPECT_TRUE(F.TreeNodeSeries->Expanded());
  for (const char* Text : {"Chart", "General", "Axis", "Left Axis", "Depth Top", "Custom 0", "Titles", "SubFoot",
                           "Footer", "Walls", "Back", "Data", "Export", "Print"})
    EXPECT_NE(Node(Text), nullptr) << Text;
  EXPECT_EQ(Node("Custom 1"), nullptr);
  EXPECT_EQ(F.Tree->Selected(), F.TreeNodeSeries);
  // Only a series node is edited in place, and only its label changes.
  TTreeNode* Beta = F.TreeNodeSeries->Item(1);
  F.Tree->EditNodeText(Beta, QStringLiteral("Second"));
  EXPECT_EQ(Beta->Text(), QStringLiteral("Second"));
  EXPECT_EQ(Series[1]->Title(), QStringLiteral("Beta"));
  F.Tree->EditNodeText(Node("General"), QStringLiteral("Common"));
  EXPECT_NE(Node("General"), nullptr);
}

// At the editor's opening size, with every node open (the axes three deep,
// a sub-axis four deep, a long series title), each node's text shows whole:
// the tree scrolls sideways to what its width leaves out.
TEST_F(ChartEditTreeTest, EveryOpenNodeShowsItsTextWhole)
{
  Chart->CustomAxes()->Add()->SubAxes()->Add();
  Series[2]->SetTitle(QStringLiteral("Sound velocity at the transducer"));
  TChartEditForm& F = Open(true);
  for (const char* Text : {"Axis", "Titles", "Walls", "Custom 0"})
    Node(Text)->SetExpanded(true);
  QTest::qWait(10);
  ASSERT_NE(Node("SubAxis 0"), nullptr);
  const QStringList Found = CutShortListItems(&F, QStringLiteral("Tree"));
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// By hand: a series' label typed over in the tree is taken with Return and
// dropped with Escape, and neither key closes the editor through its Close
// button. Another node takes no typing, so Return there reaches the form.
TEST_F(ChartEditTreeTest, TheUserRenamesASeriesNodeWithoutClosingTheEditorUnderX)
{
  FATHOMIX_UNDER_X();
  TChartEditForm& F = Open(true);
  const auto At = [&](const char* Text) {
    auto* W = qobject_cast<QTreeWidget*>(F.Tree->Handle());
    const QList<QTreeWidgetItem*> Items =
        W->findItems(QString::fromLatin1(Text), Qt::MatchExactly | Qt::MatchRecursive);
    return Items.isEmpty() ? QPoint()
                           : W->viewport()->mapToGlobal(
                                 W->visualItemRect(Items.constFirst()).intersected(W->viewport()->rect()).center());
  };
  // The label's editor is a widget of the tree's own, holding the focus.
  const auto Editing = [&] {
    QWidget* W = F.Tree->Handle();
    QWidget* Focus = QApplication::focusWidget();
    return Focus && Focus != W && W->isAncestorOf(Focus) && Focus->isVisible();
  };
  TTreeNode* Beta = F.TreeNodeSeries->Item(1);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()); }, "the editor on the screen"))
      return;
    User.Click(User.OnMain([&] { return At("Beta"); }));
    if (!User.WaitFor([&] { return F.Tree->Selected() == Beta && F.Tree->Focused(); }, "the series node chosen"))
      return;
    const struct {
      const char* Typed;
      const char* Ending;
      const char* Label;
    } Edits[] = {{"Zed", "Return", "Zed"}, {"Q", "Escape", "Zed"}};
    for (const auto& E : Edits) {
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor(Editing, "the label's editor open"))
        return;
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QString::fromLatin1(E.Typed));
      User.Key(QString::fromLatin1(E.Ending));
      User.WaitFor([&] { return !Editing(); }, "the label's editor shut");
      User.OnMain([&] {
        EXPECT_EQ(Beta->Text(), QString::fromLatin1(E.Label)) << E.Ending;
        EXPECT_EQ(F.ModalResult(), mrNone) << E.Ending << " reached the Close button";
        EXPECT_TRUE(F.Visible());
        F.SetModalResult(mrNone);
      });
    }
    User.Click(User.OnMain([&] { return At("General"); }));
    if (!User.WaitFor([&] { return F.Tree->Selected() == Node("General"); }, "the General node chosen"))
      return;
    User.Key(QStringLiteral("F2"));
    User.Type(QStringLiteral("zz"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return F.ModalResult() != mrNone; }, "Return on the tree pressing Close");
    User.OnMain([&] {
      EXPECT_EQ(F.ModalResult(), mrCancel);
      EXPECT_NE(Node("General"), nullptr) << "the label kept";
      F.SetModalResult(mrNone);
    });
  });
  EXPECT_EQ(Series[1]->Title(), QStringLiteral("Beta")) << "only the tree's label changes";
}

// By hand: a series' title typed over in the series list (F2) is taken with
// Return and dropped with Escape, and neither key closes the editor through
// its Close button. Return on the list itself, with no title being typed,
// still presses Close.
TEST_F(ChartEditFormTest, TheUserRetitlesASeriesInTheListWithoutClosingTheEditorUnderX)
{
  FATHOMIX_UNDER_X();
  TChartEditForm& F = Open(false);
  TChartListBox* L = F.LBSeries;
  const auto Editing = [&] { return L->Editor() && L->Editor()->Visible() && L->Editor()->Focused(); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()) && L->Showing(); }, "the editor on the screen"))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = L->ItemRect(1);
      return ToQPoint(L->ClientToScreen(TPoint{L->SectionLeft(3) + 20, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return L->SelectedSeries() == Series[1] && L->Focused(); }, "Beta chosen"))
      return;
    const struct {
      const char* Typed;
      const char* Ending;
      const char* Title;
    } Edits[] = {{"Zed", "Return", "Zed"}, {"Q", "Escape", "Zed"}};
    for (const auto& E : Edits) {
      SCOPED_TRACE(E.Ending);
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor(Editing, "the title editor open"))
        return;
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QString::fromLatin1(E.Typed));
      User.Key(QString::fromLatin1(E.Ending));
      User.WaitFor([&] { return !L->Editor()->Visible() || F.ModalResult() != mrNone; }, "the title edit ended");
      User.OnMain([&] {
        EXPECT_EQ(Series[1]->Title(), QString::fromLatin1(E.Title));
        EXPECT_EQ(F.ModalResult(), mrNone) << E.Ending << " reached the Close button";
        EXPECT_TRUE(F.Visible());
        EXPECT_FALSE(L->Editor()->Visible());
        F.SetModalResult(mrNone);
      });
      if (!User.WaitFor([&] { return L->Focused(); }, "the list has the keys again"))
        return;
    }
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return F.ModalResult() != mrNone; }, "Return on the list pressing Close");
    User.OnMain([&] {
      EXPECT_EQ(F.ModalResult(), mrCancel);
      F.SetModalResult(mrNone);
    });
  });
}

// The graph windows' "Edit..." asks for the series list by its index, as
// the default start does by none: in tree mode both open on the series node.
TEST_F(ChartEditTreeTest, TheStartPageIsTheNodeChosenAndTheSheetShown)
{
  struct Row {
    const char* Name;
    int32_t Start;
    const char* Node;
    TTabSheet* TChartEditForm::*Sheet;
  };
  const Row Rows[] = {
      {"default", -1, nullptr, &TChartEditForm::TabSeriesList},
      {"series list", cetMain, nullptr, &TChartEditForm::TabSeriesList},
      {"general", cetGeneral, "General", &TChartEditForm::TabGeneral},
      {"legend", cetLegend, "Legend", &TChartEditForm::TabLegend},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TChartEditForm& F = Open(true, [&](TChartEditForm& E) { E.TheActivePageIndex = R.Start; });
    EXPECT_EQ(F.Tree->Selected(), R.Node ? Node(R.Node) : F.TreeNodeSeries);
    EXPECT_EQ((F.*R.Sheet)->Parent(), F.TreePanel);
    EXPECT_TRUE((F.*R.Sheet)->Visible());
  }
}

TEST_F(ChartEditTreeTest, ChoosingANodeShowsItsPageOnItsObject)
{
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("SubTitle"));
  auto* Titles = Page<TFormZuzTitle>(F.TabTitle);
  ASSERT_NE(Titles, nullptr);
  EXPECT_EQ(Titles->TheTitle, Chart->SubTitle());
  EXPECT_EQ(Titles->PageControlTitle->Parent(), F.TreePanel);
  F.Tree->SetSelected(Node("Footer"));
  EXPECT_EQ(Titles->TheTitle, Chart->Foot()) << "the same page switches to the other title";

  F.Tree->SetSelected(Node("Right Axis"));
  auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
  ASSERT_NE(Axis, nullptr);
  EXPECT_EQ(Axis->TheAxis, Chart->RightAxis());
  EXPECT_EQ(Axis->PageAxis->Parent(), F.TreePanel);

  F.Tree->SetSelected(Node("Back"));
  auto* Wall = Page<TFormZuzWall>(F.TabWalls);
  ASSERT_NE(Wall, nullptr);
  EXPECT_EQ(Wall->TheWall, Chart->BackWall());
  EXPECT_EQ(F.TabWalls->Parent(), F.TreePanel);

  F.Tree->SetSelected(Node("Gamma"));
  ASSERT_NE(F.TheFormSeries, nullptr);
  EXPECT_EQ(F.TheFormSeries->TheSeries, Series[2]);
  EXPECT_EQ(F.TabSeries->Parent(), F.TreePanel);

  F.Tree->SetSelected(Node("General"));
  EXPECT_EQ(F.TabGeneral->Parent(), F.TreePanel);
  EXPECT_NE(F.SheetPage(F.TabGeneral), nullptr);
}

TEST_F(ChartEditTreeTest, SubAxesAreAddedAndDeletedFromTheTreesMenu)
{
  TChartEditForm& F = Open(true);
  const auto Offers = [&F] {
    F.PopupTreePopup();
    return std::pair{F.AddSubAxis1->Visible(), F.DeleteSubAxis1->Visible()};
  };
  F.Tree->SetSelected(Node("Titles"));
  EXPECT_EQ(Offers(), std::pair(false, false));
  TTreeNode* Left = Node("Left Axis");
  F.Tree->SetSelected(Left);
  EXPECT_EQ(Offers(), std::pair(true, false));
  F.AddSubAxisClick();
  ASSERT_EQ(Chart->LeftAxis()->SubAxes()->Count(), 1);
  ASSERT_EQ(Left->Count(), 1);
  EXPECT_EQ(Left->Item(0)->Text(), QStringLiteral("SubAxis 0"));
  EXPECT_EQ(F.Tree->Selected(), Left->Item(0));
  EXPECT_EQ(Offers(), std::pair(false, true));
  F.DeleteSubAxisClick();
  EXPECT_EQ(Chart->LeftAxis()->SubAxes()->Count(), 0);
  EXPECT_EQ(Left->Count(), 0);
  EXPECT_EQ(F.Tree->Selected(), Left);
}

// By hand: a right click on the chosen axis' node opens the tree's menu
// offering "&Add Sub Axis" only, which adds a sub-axis and chooses its
// node; the same on that node offers "&Delete Sub Axis" only, which takes
// both away and chooses the axis again.
TEST_F(ChartEditTreeTest, TheUserAddsAndDeletesASubAxisThroughTheTreesMenuUnderX)
{
  FATHOMIX_UNDER_X();
  TChartEditForm& F = Open(true);
  auto* W = qobject_cast<QTreeWidget*>(F.Tree->Handle());
  const auto At = [&](TTreeNode* N) {
    QTreeWidgetItem* Item = nullptr;
    for (QTreeWidgetItemIterator It(W); *It && !Item; ++It)
      if ((*It)->text(0) == N->Text() && (*It)->parent() && N->Parent() &&
          (*It)->parent()->text(0) == N->Parent()->Text())
        Item = *It;
    if (Item)
      W->scrollToItem(Item);
    return Item ? W->viewport()->mapToGlobal(W->visualItemRect(Item).intersected(W->viewport()->rect()).center())
                : QPoint();
  };
  const auto Menu = [&] { return F.PopupTree->Handle(); };
  // The texts of the menu's visible items, and where the one named Pick is.
  const auto Offered = [&](const char* Pick, QPoint& Where) {
    QStringList Texts;
    for (QAction* A : Menu()->actions())
      if (A->isVisible()) {
        Texts << A->text();
        if (A->text() == QString::fromLatin1(Pick))
          Where = Menu()->mapToGlobal(Menu()->actionGeometry(A).center());
      }
    return Texts;
  };
  TTreeNode* Left = Node("Left Axis");
  ASSERT_NE(Left, nullptr);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()); }, "the editor on the screen"))
      return;
    const struct {
      const char* Offer;
      int32_t SubAxes;
    } Steps[] = {{"&Add Sub Axis", 1}, {"&Delete Sub Axis", 0}};
    for (const auto& S : Steps) {
      SCOPED_TRACE(S.Offer);
      TTreeNode* On = User.OnMain([&] { return S.SubAxes ? Left : Left->Item(0); });
      User.Click(User.OnMain([&] { return At(On); }));
      if (!User.WaitFor([&] { return F.Tree->Selected() == On; }, "the node chosen"))
        return;
      User.Click(User.OnMain([&] { return At(On); }), 3);
      if (!User.WaitFor([&] { return Menu() && Menu()->isVisible(); }, "the tree's menu open"))
        return;
      QPoint Where;
      const QStringList Texts = User.OnMain([&] { return Offered(S.Offer, Where); });
      EXPECT_EQ(Texts, QStringList{QString::fromLatin1(S.Offer)});
      if (Where.isNull())
        return;
      User.Click(Where);
      if (!User.WaitFor([&] { return Chart->LeftAxis()->SubAxes()->Count() == S.SubAxes; }, "the sub-axes changed"))
        return;
      User.OnMain([&] {
        ASSERT_EQ(Left->Count(), S.SubAxes);
        EXPECT_EQ(F.Tree->Selected(), S.SubAxes ? Left->Item(0) : Left);
        if (S.SubAxes) {
          EXPECT_EQ(Left->Item(0)->Text(), QStringLiteral("SubAxis 0"));
        }
      });
    }
  });
}

TEST_F(ChartEditTreeTest, ManySeriesStartCollapsedAndDeletedSeriesLeaveTheTree)
{
  for (int32_t I = 0; I < 8; ++I)
    Chart->AddSeries(new TLineSeries(Chart.get()));
  TChartEditForm& F = Open(true, [](TChartEditForm& E) { E.EditorOptions &= ~EditorOption(ceAskDelete); });
  EXPECT_FALSE(F.TreeNodeSeries->Expanded());
  F.Tree->SetSelected(F.TreeNodeSeries);
  SelectRows({0});
  F.BDeleteSeriesClick();
  EXPECT_EQ(F.TreeNodeSeries->Count(), 10);
  for (int32_t I = 0; I < F.TreeNodeSeries->Count(); ++I)
    EXPECT_NE(F.TreeNodeSeries->Item(I)->Data(), Series[0]);
}

// A series freed while another page shows (by the data grid's keys, or by
// the program) leaves the tree too: a node holding it would hand a freed
// series to the series page when chosen.
TEST_F(ChartEditTreeTest, ASeriesFreedUnderAnotherPageLeavesTheTree)
{
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("Data"));
  ASSERT_FALSE(F.LBSeries->Showing());
  const void* Gone = Series[1];
  delete Series[1];
  Series[1] = nullptr;
  ASSERT_EQ(F.TreeNodeSeries->Count(), 2);
  for (int32_t I = 0; I < F.TreeNodeSeries->Count(); ++I)
    EXPECT_NE(static_cast<const void*>(F.TreeNodeSeries->Item(I)->Data()), Gone);
  F.Tree->SetSelected(F.TreeNodeSeries->Item(1));
  EXPECT_EQ(F.LBSeries->SelectedSeries(), Series[2]);
  // The chosen node's own series freed: its node goes and another shows.
  delete Series[2];
  Series[2] = nullptr;
  ASSERT_EQ(F.TreeNodeSeries->Count(), 1);
  EXPECT_EQ(F.TreeNodeSeries->Item(0)->Data(), Series[0]);
}

// The axis page's list is filled only when that page is shown, which tree
// mode never does: each axis node still selects its row, so that a custom
// axis is edited as one (its side and direction may change).
TEST_F(ChartEditTreeTest, AxisNodesSelectTheirRowOnTheAxisPage)
{
  Chart->CustomAxes()->Add();
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("Bottom Axis"));
  F.AddSubAxisClick();
  struct Case {
    const char* Node;
    int32_t Row; // the axis list row, Left 0 ... Depth Top 5, Custom 0 6
    bool CustomControls;
  };
  const Case Cases[] = {{"Left Axis", 0, false}, {"Bottom Axis", 3, false}, {"Depth Right", 4, false},
                        {"Depth Top", 5, false}, {"Custom 0", 6, true},     {"SubAxis 0", 3, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Node);
    F.Tree->SetSelected(Node(C.Node));
    auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
    ASSERT_NE(Axis, nullptr);
    EXPECT_EQ(Axis->TheAxis, F.Tree->Selected()->Data());
    EXPECT_EQ(Axis->LBAxes->ItemIndex(), C.Row);
    EXPECT_EQ(Axis->LBAxes->Count(), 7);
    Axis->PageAxis->ClickTab(Axis->TabPositions->TabIndex());
    EXPECT_EQ(Axis->CBHorizAxis->Enabled(), C.CustomControls);
    EXPECT_EQ(Axis->CBOtherSide->Enabled(), C.CustomControls);
  }
  // A sub-axis deleted from the tree's menu leaves the page's sub-axis list.
  F.Tree->SetSelected(Node("SubAxis 0"));
  F.DeleteSubAxisClick();
  auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
  EXPECT_EQ(Axis->TheAxis, Chart->BottomAxis());
  EXPECT_EQ(Axis->LBSubAxis->Count(), 0);
}

// A sub-axis node chosen, then the sub-axis freed by program code: the
// page, which lists only the sub-axes of the axis it edits, shows the
// master's row and edits the master, and its node leaves the tree.
TEST_F(ChartEditTreeTest, ASubAxisChosenInTheTreeAndFreedByTheProgram)
{
  TChartAxis* Bottom = Chart->BottomAxis();
  Bottom->SubAxes()->Add();
  TChartAxis* Sub = Bottom->SubAxes()->Add();
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("Bottom Axis")->Item(1));
  auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
  ASSERT_NE(Axis, nullptr);
  ASSERT_EQ(Axis->TheAxis, Sub);
  for (TTabSheet* Tab : {Axis->TabAxisBorder, Axis->TabPositions})
    Axis->PageAxis->ClickTab(Tab->TabIndex());
  delete Sub;
  EXPECT_EQ(Axis->TheAxis, Bottom);
  EXPECT_EQ(Axis->LBAxes->ItemIndex(), 3);
  EXPECT_EQ(Axis->LBSubAxis->Count(), 1);
  ASSERT_NE(Axis->IAxisEditor, nullptr);
  EXPECT_EQ(Axis->IAxisEditor->ThePen, Bottom->Axis());
  EXPECT_EQ(Node("Bottom Axis")->Count(), 1);
  Axis->PageAxis->ClickTab(Axis->TabScales->TabIndex());
  Axis->PageAxis->ClickTab(Axis->TabPositions->TabIndex());
  Axis->EStart->SetText(QStringLiteral("15"));
  EXPECT_EQ(Bottom->StartPosition(), 15);
}

// The Axis sheet's node shows the whole axis page, whose buttons add and
// free custom axes and sub-axes: the axis nodes follow, so that none
// hands a freed axis to the page when chosen.
TEST_F(ChartEditTreeTest, AxisNodesFollowAxesAddedAndFreedOnTheAxisPage)
{
  Chart->CustomAxes()->Add();
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("Axis"));
  auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
  ASSERT_NE(Axis, nullptr);
  ASSERT_NE(Node("Custom 0"), nullptr);
  Axis->LBAxes->ClickItem(6);
  Axis->BDelete->Click();
  ASSERT_EQ(Chart->Axes().Count(), 6);
  EXPECT_EQ(Node("Custom 0"), nullptr);
  Axis->BAdd->Click();
  ASSERT_EQ(Chart->Axes().Count(), 7);
  ASSERT_NE(Node("Custom 0"), nullptr);
  EXPECT_EQ(Node("Custom 0")->Data(), Chart->Axes()[6]);
  Axis->LBAxes->ClickItem(3);
  Axis->BAddSub->Click();
  TTreeNode* Bottom = Node("Bottom Axis");
  ASSERT_EQ(Bottom->Count(), 1);
  EXPECT_EQ(Bottom->Item(0)->Data(), Chart->BottomAxis()->SubAxes()->Get(0));
  Axis->BDeleteSub->Click();
  EXPECT_EQ(Node("Bottom Axis")->Count(), 0);
  // Every axis node now leads to a live axis.
  F.Tree->SetSelected(Node("Custom 0"));
  EXPECT_EQ(Axis->TheAxis, Chart->Axes()[6]);
  EXPECT_EQ(F.Tree->Selected(), Node("Custom 0"));
}

// Axes send no free notification: one freed by the program takes its node
// with it, and the custom axes after it are numbered anew, so that no node
// hands a freed axis to the axis page when chosen.
TEST_F(ChartEditTreeTest, AxesFreedByTheProgramLeaveTheTree)
{
  TChartAxis* First = Chart->CustomAxes()->Add();
  First->SubAxes()->Add();
  First->SubAxes()->Add();
  TChartAxis* Second = Chart->CustomAxes()->Add();
  TChartEditForm& F = Open(true);
  ASSERT_EQ(Node("Custom 0")->Count(), 2);
  ASSERT_NE(Node("Custom 1"), nullptr);
  delete First->SubAxes()->Get(0);
  ASSERT_EQ(Node("Custom 0")->Count(), 1);
  EXPECT_EQ(Node("Custom 0")->Item(0)->Data(), First->SubAxes()->Get(0));
  delete First;
  EXPECT_EQ(Node("Custom 1"), nullptr);
  ASSERT_NE(Node("Custom 0"), nullptr);
  EXPECT_EQ(Node("Custom 0")->Data(), Second);
  EXPECT_EQ(Node("Custom 0")->Count(), 0);
  F.Tree->SetSelected(Node("Custom 0"));
  auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
  ASSERT_NE(Axis, nullptr);
  EXPECT_EQ(Axis->TheAxis, Second);
  EXPECT_EQ(Axis->LBAxes->ItemIndex(), 6);
}

// The series page offers the chart's custom axes under their orientation:
// one added on the axis page is offered at once, one freed there or by
// the program is no longer offered, and the series' own axis stays shown.
TEST_F(ChartEditTreeTest, TheSeriesPagesAxisListsFollowTheChartsCustomAxes)
{
  TChartAxis* Kept = Chart->CustomAxes()->Add();
  Series[0]->SetVertAxis(aCustomVertAxis);
  Series[0]->SetCustomVertAxis(Kept);
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("Alpha"));
  TFormZuzSeries* S = F.TheFormSeries;
  ASSERT_NE(S, nullptr);
  S->PageSeries->ClickTab(S->TabGeneral->TabIndex());
  const auto Listed = [S] {
    QStringList L;
    for (int32_t I = 3; I < S->CBVertAxis->Items()->Count(); ++I)
      L << S->CBVertAxis->Items()->Strings(I);
    return L;
  };
  ASSERT_EQ(Listed(), QStringList{QStringLiteral("Custom  0")});
  F.Tree->SetSelected(Node("Axis"));
  auto* Axis = Page<TFormZuzAxis>(F.TabAxis);
  ASSERT_NE(Axis, nullptr);
  Axis->BAdd->Click();
  ASSERT_EQ(Chart->Axes().Count(), 8);
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Custom  0"), QStringLiteral("Custom  1")}));
  EXPECT_EQ(S->CBVertAxis->SelectedObject(), Kept);
  Axis->LBAxes->ClickItem(7);
  Axis->BDelete->Click();
  ASSERT_EQ(Chart->Axes().Count(), 7);
  EXPECT_EQ(Listed(), QStringList{QStringLiteral("Custom  0")});
  EXPECT_EQ(S->CBVertAxis->SelectedObject(), Kept);
  // Freed by the program: the series falls back to a standard axis, and
  // the list offers no custom axis.
  delete Kept;
  EXPECT_EQ(Listed(), QStringList());
  EXPECT_EQ(S->CBVertAxis->ItemIndex(), static_cast<int32_t>(Series[0]->VertAxis()));
}

TEST_F(ChartEditFormTest, EditActionOpensTheEditorOnItsChart)
{
  TChartActionEdit Action(nullptr);
  EXPECT_EQ(Action.Caption(), QStringLiteral("&Edit..."));
  EXPECT_EQ(Action.Hint(), QStringLiteral("Edit Chart"));
  // Published as a chart action: its chart and captions by name.
  const TClassInfo* Info = ClassInfoOf(&Action);
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(Info->ClassName(), QStringLiteral("TChartActionEdit"));
  EXPECT_NE(Info->FindProp(QStringLiteral("Chart")), nullptr);
  EXPECT_EQ(GetPropText(&Action, QStringLiteral("Caption")), QStringLiteral("&Edit..."));
  Action.SetChart(Chart.get());
  String Caption;
  TTabSheet* Shown = nullptr;
  bool OnList = false;
  ZuzShowChartEditor = [&](TChartEditForm* E) {
    E->Tree->SetVisible(false);
    E->Show();
    Caption = E->Caption();
    Shown = E->MainPage->ActivePage();
    OnList = E->SubPage->ActivePage() == E->TabSeriesList && Shown == E->TabChart;
  };
  const auto Restore = qScopeGuard([] { ZuzShowChartEditor = nullptr; });
  ASSERT_TRUE(Action.HandlesTarget(Chart.get()));
  Action.ExecuteTarget(Chart.get());
  EXPECT_EQ(Caption, QStringLiteral("Editing Chart1"));
  EXPECT_TRUE(OnList);
  TButton NoChart(nullptr);
  EXPECT_THROW(Action.ExecuteTarget(&NoChart), EInvalidCast);
}

// Opened on its Data tab, in either mode, the editor shows that tab set up
// as a click on it sets it up: the colour column only for a first series
// with colours of its own (this one has none), and the colours button
// saying what the grid shows.
TEST_F(ChartEditFormTest, OpenedOnTheDataTabTheGridIsSetUpFromItsFirstSeries)
{
  for (const bool Tree : {false, true}) {
    SCOPED_TRACE(Tree ? "tree" : "tabs");
    TChartEditForm& F = Open(Tree, [](TChartEditForm& E) { E.TheActivePageIndex = cetSeriesData; });
    EXPECT_TRUE(F.ChartGrid1->Showing());
    EXPECT_FALSE(F.ChartGrid1->ShowColors());
    EXPECT_FALSE(F.SBGridCol->Down());
    EXPECT_TRUE(F.ChartGrid1->AllowInsertSeries());
  }
}

TEST_F(ChartEditFormTest, DataMenuOffersWhatTheCellsPointAllows)
{
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.TheActivePageIndex = cetSeriesData; });
  TChartGrid* G = F.ChartGrid1;
  EXPECT_EQ(G->Chart(), Chart.get());
  // The colour column of the first series, shown by its button.
  F.SBGridCol->Click();
  ASSERT_TRUE(G->ShowColors());
  // Its first point's cell: the first row that answers the series.
  int32_t Col = -1, RowOfFirst = -1;
  for (int32_t R = 0; R < 4 && Col < 0; ++R)
    for (int32_t C = 0; C < G->ColCount() && Col < 0; ++C) {
      TColor Color = clDefault;
      if (G->GetSeriesColor(Color, C, R) == Series[0]) {
        Col = C;
        RowOfFirst = R;
      }
    }
  ASSERT_GE(Col, 0);
  G->SetCol(Col);
  G->SetRow(RowOfFirst);
  struct Row {
    const char* Name;
    TColor PointColor;
    bool Grid;
    bool Edit, Default, Null;
  };
  const Row Rows[] = {
      // The grid reports a point of no colour of its own in the series'.
      {"default colour", clDefault, true, true, true, true},
      {"own colour", clRed, true, true, true, true},
      {"null point", clNone, true, true, true, false},
      {"no grid", clRed, false, false, false, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Series[0]->SetValueColor(0, R.PointColor);
    F.PopupData->SetPopupComponent(R.Grid ? G : nullptr);
    F.PopupDataPopup();
    EXPECT_EQ(F.EditColor1->Visible(), R.Edit);
    EXPECT_EQ(F.N1->Visible(), R.Edit);
    EXPECT_EQ(F.DefaultColor1->Visible(), R.Default);
    EXPECT_EQ(F.MakeNull1->Visible(), R.Null);
  }
  // "Make null point" on the cell's point.
  Series[0]->SetValueColor(0, clDefault);
  F.PopupData->SetPopupComponent(G);
  F.MakeNull1->Click();
  EXPECT_EQ(Series[0]->ValueColor(0), clNone);
}

// A tool kind of the test's own, with an editor page, in the tool registry
// (and the animation tool in the animation registry) while a
// TToolKindRegistered lives.
class TEditFormTestTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  String ClassName() const override { return QStringLiteral("TEditFormTestTool"); }
  String Description() const override { return QStringLiteral("Pin"); }
  String GetEditorClass() const override { return QStringLiteral("TEditFormTestToolPage"); }
};

class TEditFormTestToolPage : public TForm {
public:
  explicit TEditFormTestToolPage(TComponent* AOwner) : TForm(AOwner) {}
  String ClassName() const override { return QStringLiteral("TEditFormTestToolPage"); }
};

// An animation of another kind than the animation tool.
class TEditFormTestAnimation : public TZuzCustomAnimation {
public:
  using TZuzCustomAnimation::TZuzCustomAnimation;
  String ClassName() const override { return QStringLiteral("TEditFormTestAnimation"); }
  String Description() const override { return QStringLiteral("Sweep"); }
  void Play() override {}
};

[[maybe_unused]] const TClassInfo& EditFormTestToolClass =
    PublishClass<TEditFormTestTool>("TEditFormTestTool", "TZuzCustomTool");
[[maybe_unused]] const TClassInfo& EditFormTestAnimationClass =
    PublishClass<TEditFormTestAnimation>("TEditFormTestAnimation", "TZuzCustomAnimation");
[[maybe_unused]] const TClassInfo& EditFormTestToolPageClass =
    PublishClass<TEditFormTestToolPage>("TEditFormTestToolPage", "TForm");

class TToolKindRegistered {
public:
  TToolKindRegistered()
  {
    RegisterClasses({&EditFormTestToolClass, &EditFormTestToolPageClass});
    ZuzToolTypes().Add(&EditFormTestToolClass);
    ZuzAnimationTypes().Add(ClassInfoFor<TZuzAnimationTool>());
    ZuzAnimationTypes().Add(&EditFormTestAnimationClass);
  }
  ~TToolKindRegistered()
  {
    ZuzToolTypes().Remove(&EditFormTestToolClass);
    ZuzAnimationTypes().Remove(ClassInfoFor<TZuzAnimationTool>());
    ZuzAnimationTypes().Remove(&EditFormTestAnimationClass);
  }
};

class ChartEditToolsTest : public ChartEditTreeTest {
protected:
  TZuzCustomTool* NewTool(bool ShowInEditor)
  {
    auto* T = new TEditFormTestTool(Chart.get());
    T->SetParentChart(Chart.get());
    T->SetShowInEditor(ShowInEditor);
    return T;
  }
  TZuzAnimationTool* NewAnimation()
  {
    auto* A = new TZuzAnimationTool(Chart.get());
    A->SetParentChart(Chart.get());
    return A;
  }
  // The tools page's row of Tool (-1 when not listed).
  int32_t ToolRow(TZuzCustomTool* Tool) const
  {
    return Editor->FTools ? Editor->FTools->LBTools->Items()->IndexOfObject(Tool) : -1;
  }
  TToolKindRegistered Kind;
};

TEST_F(ChartEditToolsTest, StartToolOrAnimationOpensItsTabOnIt)
{
  TZuzCustomTool* First = NewTool(true);
  TZuzCustomTool* Second = NewTool(true);
  (void)First;
  TChartEditForm& F = Open(false, [&](TChartEditForm& E) { E.TheTool = Second; });
  EXPECT_EQ(F.MainPage->ActivePage(), F.TabTools);
  ASSERT_NE(F.FTools, nullptr);
  EXPECT_EQ(F.FTools->CurrentTool(), Second);
  EXPECT_EQ(F.TheTool, nullptr) << "cleared once used";

  NewAnimation();
  TZuzAnimationTool* Animation = NewAnimation();
  TChartEditForm& A = Open(false, [&](TChartEditForm& E) { E.TheAnimation = Animation; });
  EXPECT_EQ(A.MainPage->ActivePage(), A.TabAnimations);
  ASSERT_NE(A.FAnimations, nullptr);
  const int32_t Row = A.FAnimations->LBAnims->ItemIndex();
  ASSERT_GE(Row, 0);
  EXPECT_EQ(A.FAnimations->LBAnims->Items()->Objects(Row), Animation);
  EXPECT_EQ(A.TheAnimation, nullptr);
}

// Each object the editor is to start on may be freed by program code while
// the editor shows (a tool or animation stays one while its tab is hidden):
// the editor lets go of it, and given another chart afterwards (as the
// embedded editor is) it reads nothing of the freed object.
TEST_F(ChartEditToolsTest, FreedStartObjectsAreForgottenBeforeAnotherChart)
{
  using TField = std::function<TComponent*(TChartEditForm&)>;
  struct Row {
    const char* Name;
    std::function<TComponent*(TChartEditForm&)> Start; // sets the field, answers its object
    TField Field;
  };
  const Row Rows[] = {
      {"series to open on",
       [&](TChartEditForm& E) {
         E.TheEditSeries = Series[1];
         return static_cast<TComponent*>(Series[1]);
       },
       [](TChartEditForm& E) { return static_cast<TComponent*>(E.TheEditSeries); }},
      {"series just added",
       [&](TChartEditForm& E) {
         E.TheSeries = Series[2];
         return static_cast<TComponent*>(Series[2]);
       },
       [](TChartEditForm& E) { return static_cast<TComponent*>(E.TheSeries); }},
      {"tool on a hidden tab",
       [&](TChartEditForm& E) {
         TZuzCustomTool* T = NewTool(true);
         E.TheTool = T;
         E.TheHiddenTabs = EditorTab(cetTools);
         return static_cast<TComponent*>(T);
       },
       [](TChartEditForm& E) { return static_cast<TComponent*>(E.TheTool); }},
      {"animation on a hidden tab",
       [&](TChartEditForm& E) {
         TZuzAnimationTool* A = NewAnimation();
         E.TheAnimation = A;
         E.TheHiddenTabs = EditorTab(cetAnimations);
         return static_cast<TComponent*>(A);
       },
       [](TChartEditForm& E) { return static_cast<TComponent*>(E.TheAnimation); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    TComponent* Started = nullptr;
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) { Started = R.Start(E); });
    ASSERT_EQ(R.Field(F), Started) << "still the start object while it lives";
    delete Started;
    ASSERT_EQ(R.Field(F), nullptr);
    TImageTChart Other(300, 200);
    Other.SetName(QStringLiteral("Other"));
    F.SetChart(&Other);
    EXPECT_EQ(R.Field(F), nullptr);
    F.SetChart(nullptr);
    TearDown();
  }
}

// Every animation opens the animations page, whatever its kind: taken for a
// plain tool it would open the tools page, where it has no row.
TEST_F(ChartEditToolsTest, AnAnimationOfAnyKindOpensTheAnimationsPageOnIt)
{
  struct Kind {
    const char* Name;
    std::function<TZuzCustomAnimation*(TComponent*)> Make;
  };
  const Kind Kinds[] = {
      {"animation tool", [](TComponent* O) { return new TZuzAnimationTool(O); }},
      {"another animation", [](TComponent* O) { return new TEditFormTestAnimation(O); }},
  };
  const auto ShowsOnItsRow = [](TChartEditForm& F, TZuzCustomAnimation* A) {
    EXPECT_EQ(F.MainPage->ActivePage(), F.TabAnimations);
    ASSERT_NE(F.FAnimations, nullptr);
    const int32_t Row = F.FAnimations->LBAnims->ItemIndex();
    ASSERT_GE(Row, 0);
    EXPECT_EQ(F.FAnimations->LBAnims->Items()->Objects(Row), A);
  };
  for (const Kind& K : Kinds) {
    SCOPED_TRACE(K.Name);
    Editor.reset();
    while (Chart->Animations().Count() > 0)
      delete Chart->Animations().Items(0);
    // A first animation, so that choosing the second one shows.
    NewAnimation();
    TZuzCustomAnimation* A = K.Make(Chart.get());
    A->SetParentChart(Chart.get());

    TChartEditForm& Tree = Open(true);
    ASSERT_EQ(Tree.TreeNodeAnimations->Count(), 2);
    Tree.Tree->SetSelected(Tree.TreeNodeAnimations->Item(1));
    ShowsOnItsRow(Tree, A);
    if (Tree.FAnimations) {
      EXPECT_EQ(Tree.FAnimations->PanelEditor->Parent(), Tree.TreePanel);
    }
    EXPECT_EQ(Tree.FTools, nullptr) << "the tools page is not opened";

    TChartEditForm& Tabs = Open(false, [&](TChartEditForm& E) { E.TheAnimation = A; });
    ShowsOnItsRow(Tabs, A);
  }
}

TEST_F(ChartEditFormTest, WithoutToolKindsTheToolsTabIsHidden)
{
  ASSERT_EQ(ZuzToolTypes().Count(), 0);
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.TheActivePageIndex = cetAxis; });
  EXPECT_FALSE(F.TabTools->TabVisible());
  EXPECT_TRUE(F.TabData->TabVisible());
}

TEST_F(ChartEditToolsTest, ToolAndAnimationNodesFollowThePages)
{
  TZuzCustomTool* Shown = NewTool(true);
  TZuzCustomTool* Unlisted = NewTool(false);
  TZuzAnimationTool* Animation = NewAnimation();
  TChartEditForm& F = Open(true);
  ASSERT_NE(F.TreeNodeTools, nullptr);
  ASSERT_EQ(F.TreeNodeTools->Count(), 1) << "a tool not shown in the editor has no node at run time";
  EXPECT_EQ(F.TreeNodeTools->Item(0)->Data(), Shown);
  EXPECT_EQ(F.TreeNodeTools->Item(0)->Text(), QStringLiteral("Pin"));
  (void)Unlisted;
  ASSERT_NE(F.TreeNodeAnimations, nullptr);
  ASSERT_EQ(F.TreeNodeAnimations->Count(), 1);
  EXPECT_EQ(F.TreeNodeAnimations->Item(0)->Data(), Animation);

  // A tool's node shows the tools page's editor panel on that tool.
  F.Tree->SetSelected(F.TreeNodeTools->Item(0));
  ASSERT_NE(F.FTools, nullptr);
  EXPECT_EQ(F.FTools->CurrentTool(), Shown);
  EXPECT_EQ(F.FTools->PanelToolEditor->Parent(), F.TreePanel);
  EXPECT_NE(dynamic_cast<TEditFormTestToolPage*>(F.FTools->IEditor), nullptr);
  // An animation's node: the animations page's editor panel on it.
  F.Tree->SetSelected(F.TreeNodeAnimations->Item(0));
  ASSERT_NE(F.FAnimations, nullptr);
  EXPECT_EQ(F.FAnimations->PanelEditor->Parent(), F.TreePanel);
  EXPECT_EQ(F.FTools->PanelToolEditor->Parent(), F.FTools) << "the tool's panel went home";

  // Adding and deleting on the pages keep the nodes in step.
  const auto OldShow = ZuzShowModalDialog;
  const auto OldYes = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzShowModalDialog = OldShow;
    YesNoDialogExecute = OldYes;
  });
  ZuzShowModalDialog = [](TForm* D) {
    auto* G = dynamic_cast<TZuzToolsGallery*>(D);
    if (!G)
      return mrCancel;
    G->Show();
    G->TabControl1->ClickTab(2);
    G->LBTool->ClickItem(G->LBTool->Items()->IndexOf(QStringLiteral("Pin")));
    return G->SelectedTool() ? mrOk : mrCancel;
  };
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  F.FTools->BAddClick();
  ASSERT_EQ(F.TreeNodeTools->Count(), 2);
  TZuzCustomTool* Added = F.FTools->CurrentTool();
  EXPECT_EQ(F.TreeNodeTools->Item(1)->Data(), Added);
  F.FTools->LBTools->SetItemIndex(ToolRow(Shown));
  F.FTools->LBToolsClick();
  F.FTools->BDeleteClick();
  ASSERT_EQ(F.TreeNodeTools->Count(), 1);
  EXPECT_EQ(F.TreeNodeTools->Item(0)->Data(), Added);
  F.DeletedTool(Animation);
  EXPECT_EQ(F.TreeNodeAnimations->Count(), 0) << "an animation leaves the animations node";
}

// A tool or animation freed by other code than the tools page leaves the
// tree: its node would hand a freed object to the page when chosen.
TEST_F(ChartEditToolsTest, AToolFreedElsewhereLeavesTheTree)
{
  TZuzCustomTool* First = NewTool(true);
  TZuzCustomTool* Second = NewTool(true);
  TZuzAnimationTool* Animation = NewAnimation();
  TChartEditForm& F = Open(true);
  ASSERT_EQ(F.TreeNodeTools->Count(), 2);
  F.Tree->SetSelected(F.TreeNodeTools->Item(0));
  ASSERT_EQ(F.FTools->CurrentTool(), First);
  delete First;
  ASSERT_EQ(F.TreeNodeTools->Count(), 1);
  EXPECT_EQ(F.TreeNodeTools->Item(0)->Data(), Second);
  EXPECT_EQ(F.FTools->LBTools->Count(), 1);
  F.Tree->SetSelected(F.TreeNodeTools->Item(0));
  EXPECT_EQ(F.FTools->CurrentTool(), Second);
  // Added through the page, then freed by the program.
  TZuzCustomTool* Added = NewTool(true);
  F.AddedTool(Added);
  ASSERT_EQ(F.TreeNodeTools->Count(), 2);
  delete Added;
  EXPECT_EQ(F.TreeNodeTools->Count(), 1);
  ASSERT_EQ(F.TreeNodeAnimations->Count(), 1);
  delete Animation;
  EXPECT_EQ(F.TreeNodeAnimations->Count(), 0);
}

// Tree mode widens the editor by the tree and its splitter; the width
// without them follows every resize and is the width left and saved when
// the editor closes.
TEST_F(ChartEditTreeTest, TheTreeWidensTheEditorAndTheWidthWithoutItFollows)
{
  QFile::remove(ZuzEditorOptionsFile());
  int32_t Before = 0;
  TChartEditForm& F = Open(true, [&](TChartEditForm& E) { Before = E.Width(); });
  EXPECT_TRUE(F.TreeSplitter->Visible());
  EXPECT_EQ(F.OldWidth, Before);
  EXPECT_EQ(F.Width(), Before + F.Tree->Width() + F.TreeSplitter->Width());
  F.SetWidth(F.Width() + 70);
  EXPECT_EQ(F.OldWidth, Before + 70);
  F.Tree->SetWidth(F.Tree->Width() + 30);
  F.SetWidth(F.Width() + 1);
  EXPECT_EQ(F.OldWidth, Before + 41);
  Editor.reset();
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("Width"), 0), Before + 41);
}

// What the series and axis nodes list: a series hidden from the editor has
// no node at run time, a title's line breaks show as spaces; a sub-axis is
// a child of its axis, never a custom axis of its own.
TEST_F(ChartEditTreeTest, SeriesAndAxisNodesListWhatTheEditorShows)
{
  Series[1]->SetShowInEditor(false);
  Series[2]->SetTitle(QStringLiteral("Gam") + ZuzTextLineBreak + QStringLiteral("ma"));
  Chart->LeftAxis()->SubAxes()->Add();
  Chart->CustomAxes()->Add()->SubAxes()->Add();
  TChartEditForm& F = Open(true);
  ASSERT_EQ(F.TreeNodeSeries->Count(), 2);
  EXPECT_EQ(F.TreeNodeSeries->Item(0)->Data(), Series[0]);
  EXPECT_EQ(F.TreeNodeSeries->Item(1)->Text(), QStringLiteral("Gam ma"));
  TTreeNode* Axis = Node("Axis");
  ASSERT_NE(Axis, nullptr);
  ASSERT_EQ(Axis->Count(), 7) << "six standard axes and one custom axis";
  EXPECT_EQ(Axis->Item(6)->Text(), QStringLiteral("Custom 0"));
  ASSERT_EQ(Axis->Item(0)->Count(), 1);
  EXPECT_EQ(Axis->Item(0)->Item(0)->Text(), QStringLiteral("SubAxis 0"));
  ASSERT_EQ(Axis->Item(6)->Count(), 1);
  EXPECT_EQ(Axis->Item(6)->Item(0)->Data(), Chart->CustomAxes()->Get(0)->SubAxes()->Get(0));
  EXPECT_EQ(F.Tree->Selected(), F.TreeNodeSeries);
}

TEST_F(ChartEditTreeTest, ChartNodeHoldsTheChartPagesAndGoesWhenTheyAreHidden)
{
  TChartEditForm& F = Open(true);
  F.Tree->SetSelected(Node("Chart"));
  EXPECT_EQ(F.SubPage->Parent(), F.TreePanel);
  EXPECT_FALSE(F.TabSeriesList->TabVisible());
  ASSERT_NE(F.SubPage->ActivePage(), nullptr);
  EXPECT_NE(F.SheetPage(F.SubPage->ActivePage()), nullptr) << "the shown chart sheet has its page";
  // Back on the series: the list's sheet and its tab return.
  F.Tree->SetSelected(F.TreeNodeSeries);
  EXPECT_EQ(F.TabSeriesList->Parent(), F.TreePanel);

  constexpr TChartEditorHiddenTabs EveryChartPageButTheList = 0x1FE;
  TChartEditForm& Hidden = Open(true, [](TChartEditForm& E) { E.TheHiddenTabs = EveryChartPageButTheList; });
  EXPECT_EQ(Node("Chart"), nullptr);
  EXPECT_EQ(Node("General"), nullptr);
  EXPECT_EQ(Node("Left Axis"), nullptr);
  EXPECT_NE(Hidden.TreeNodeSeries, nullptr);
  EXPECT_NE(Node("Data"), nullptr);
}

TEST_F(ChartEditFormTest, DataTabButtonsFollowTheFirstSeries)
{
  struct Row {
    const char* Name;
    bool XValues; // the first series' points at X values of their own
    bool EditData;
    bool XDown, ReadOnly;
  };
  const Row Rows[] = {
      {"points at their index", false, true, false, false},
      {"points at X values", true, true, true, false},
      {"no data editing", false, false, false, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Series[0]->Clear();
    for (int32_t I = 0; I < 4; ++I)
      Series[0]->AddXY(R.XValues ? 10.0 * I + 5 : I, I, QStringLiteral("P%1").arg(I));
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) {
      E.TheActivePageIndex = cetSeriesData;
      if (!R.EditData)
        E.EditorOptions &= ~EditorOption(ceEditData);
    });
    EXPECT_EQ(F.SBGridX->Down(), R.XDown);
    EXPECT_FALSE(F.SBGrid3D->Enabled()) << "a line series has no Z values";
    EXPECT_EQ(F.ChartGrid1->ReadOnly(), R.ReadOnly);
  }
  // The copied text holds the labels only while the labels button is down.
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.TheActivePageIndex = cetSeriesData; });
  for (const bool Labels : {true, false}) {
    SCOPED_TRACE(Labels ? "labels" : "no labels");
    if (F.SBGridText->Down() != Labels)
      F.SBGridText->Click();
    SetClipboardAsText(String());
    F.SBCopyData->Click();
    const String Copied = ClipboardAsText();
    EXPECT_TRUE(Copied.contains(QStringLiteral("Alpha"))) << Copied.toStdString();
    EXPECT_EQ(Copied.contains(QStringLiteral("P2")), Labels) << Copied.toStdString();
  }
}

TEST_F(ChartEditFormTest, AChartFreedUnderTheEditorLeavesPlaceAndSizeUnsaved)
{
  TChartEditForm& F = Open(false);
  F.SetBounds(40, 50, 600, 450);
  Chart.reset();
  EXPECT_EQ(F.TheChart, nullptr);
  Editor.reset();
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("Width"), -1), -1);
}

// The pages built for a chart hold its parts: once the chart is freed no
// page, sheet or tree node may be reached any more, in either mode, as
// none may while no chart is set.
TEST_F(ChartEditFormTest, AChartFreedUnderTheEditorLeavesNothingToClick)
{
  for (const bool TreeMode : {false, true}) {
    SCOPED_TRACE(TreeMode ? "tree" : "tabs");
    SetUp();
    TChartEditForm& F = Open(TreeMode);
    F.SubPage->SetActivePage(F.TabGeneral);
    F.SubPageChange(F.SubPage);
    Chart.reset();
    std::vector<TWinControl*> Reachable;
    for (TWinControl* C : {static_cast<TWinControl*>(F.MainPage), static_cast<TWinControl*>(F.SubPage),
                           static_cast<TWinControl*>(F.Tree), static_cast<TWinControl*>(F.TreePanel)})
      if (C && C->Visible() && C->Enabled())
        Reachable.push_back(C);
    EXPECT_TRUE(Reachable.empty());
    TearDown();
  }
}

// Until a chart is set, neither page control can be used, however the
// editor was made; a chart set enables them, and taking it away again
// disables them.
TEST_F(ChartEditFormTest, WithoutAChartNeitherPageControlIsEnabled)
{
  const std::pair<const char*, std::function<TChartEditForm*()>> Makers[] = {
      {"made", [] { return new TChartEditForm(nullptr); }},
      {"got for no chart", [] { return GetChartEditClass(nullptr, nullptr); }},
  };
  for (const auto& [Name, Make] : Makers) {
    SCOPED_TRACE(Name);
    Editor.reset(Make());
    TChartEditForm& F = *Editor;
    F.Tree->SetVisible(false);
    F.Show();
    EXPECT_FALSE(F.MainPage->Enabled());
    EXPECT_FALSE(F.SubPage->Enabled());
    F.SetChart(Chart.get());
    EXPECT_TRUE(F.MainPage->Enabled());
    EXPECT_TRUE(F.SubPage->Enabled());
    F.SetChart(nullptr);
    EXPECT_FALSE(F.MainPage->Enabled());
    EXPECT_FALSE(F.SubPage->Enabled());
  }
}

// By hand: on an editor shown before it has a chart (as an embedded one
// is), clicks on the "Axis" and "Export" tabs choose nothing. Once the
// chart is set a click on "Data" opens that tab; the clicks before it were
// taken first, so the sheets they aimed at stayed unchosen and unbuilt.
TEST_F(ChartEditFormTest, WithoutAChartAClickOnATabChoosesNothingUnderX)
{
  FATHOMIX_UNDER_X();
  Editor.reset(GetChartEditClass(nullptr, nullptr));
  TChartEditForm& F = *Editor;
  F.Tree->SetVisible(false);
  F.SetBounds(40, 40, 560, 460);
  F.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Handle()); }, "the editor on the screen"))
      return;
    for (auto [Pages, Caption] : {std::pair{F.SubPage, "Axis"}, std::pair{F.MainPage, "Export"}}) {
      const QPoint Tab = User.OnMain([&] { return TabPoint(Pages, QString::fromLatin1(Caption)); });
      ASSERT_FALSE(Tab.isNull()) << Caption;
      User.Click(Tab);
    }
    User.OnMain([&] { F.SetChart(Chart.get()); });
    User.Click(User.OnMain([&] { return TabPoint(F.MainPage, QStringLiteral("Data")); }));
    User.WaitFor([&] { return F.MainPage->ActivePage() == F.TabData; }, "the Data tab chosen");
  });
  EXPECT_EQ(F.SubPage->ActivePage(), F.TabSeriesList);
  EXPECT_EQ(F.SheetPage(F.TabAxis), nullptr);
  EXPECT_EQ(F.FExport, nullptr);
}

// The print sheet's preview is painted anew each time the editor shows
// that sheet again, not only when it is first built.
TEST_F(ChartEditFormTest, ShowingThePrintSheetAgainRepaintsItsPreview)
{
  struct TPaints : QObject {
    int Count = 0;
    bool eventFilter(QObject*, QEvent* Event) override
    {
      Count += Event->type() == QEvent::Paint;
      return false;
    }
  } Paints;
  TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.TheActivePageIndex = cetPrintPreview; });
  ASSERT_NE(F.FPreview, nullptr);
  QWidget* Panel = F.FPreview->PreviewPanel()->Handle();
  Panel->installEventFilter(&Paints);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Paints.Count > 0; })) << "the preview painted when first shown";
  QApplication::processEvents();
  Paints.Count = 0;
  F.MainPageChange(F.MainPage);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Paints.Count > 0; }, 3000));
}

// The axis, title, wall and series the editor was to start on belong to
// its chart. Given another chart while it shows (as the embedded editor
// is), the pages built again for that chart start on its own left axis,
// main title and left wall, and no start object of the first chart is
// kept, whether the first chart still lives or was freed before.
TEST_F(ChartEditFormTest, AnotherChartsPagesStartOnItsOwnAxisTitleAndWall)
{
  for (const bool FreedFirst : {false, true}) {
    SCOPED_TRACE(FreedFirst ? "first chart freed" : "first chart alive");
    SetUp();
    TChartEditForm& F = Open(false, [&](TChartEditForm& E) {
      E.TheAxis = Chart->BottomAxis();
      E.TheTitle = Chart->Foot();
      E.TheWall = Chart->BackWall();
      E.TheEditSeries = Series[1];
      E.TheActivePageIndex = cetAxis;
    });
    ASSERT_EQ(dynamic_cast<TFormZuzAxis*>(F.SheetPage(F.TabAxis))->TheAxis, Chart->BottomAxis());
    if (FreedFirst)
      Chart.reset();
    TImageTChart Other(300, 200);
    Other.SetName(QStringLiteral("Other"));
    F.SetChart(&Other);
    Chart.reset();
    EXPECT_EQ(F.TheAxis, nullptr);
    EXPECT_EQ(F.TheTitle, nullptr);
    EXPECT_EQ(F.TheWall, nullptr);
    EXPECT_EQ(F.TheEditSeries, nullptr);
    const auto Shown = [&](TTabSheet* Sheet) {
      F.SubPage->SetActivePage(Sheet);
      F.SubPageChange(F.SubPage);
      return F.SheetPage(Sheet);
    };
    auto* Axis = dynamic_cast<TFormZuzAxis*>(Shown(F.TabAxis));
    ASSERT_NE(Axis, nullptr);
    EXPECT_EQ(Axis->TheAxis, Other.LeftAxis());
    auto* Title = dynamic_cast<TFormZuzTitle*>(Shown(F.TabTitle));
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->TheTitle, Other.Title());
    auto* Wall = dynamic_cast<TFormZuzWall*>(Shown(F.TabWalls));
    ASSERT_NE(Wall, nullptr);
    EXPECT_EQ(Wall->TheWall, Other.LeftWall());
    F.SetChart(nullptr);
    TearDown();
  }
}

TEST_F(ChartEditFormTest, GoldenPicturesInTabAndTreeMode)
{
  const TGoldenLook Look;
  const auto Shot = [](TChartEditForm& F) {
    F.SetBounds(0, 0, F.Width(), 460);
    return F.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  TChartEditForm& Tabs = Open(false);
  EXPECT_GOLDEN(Shot(Tabs), QStringLiteral("editor_tabs_series"), 24, 300);
  Tabs.SubPage->ClickTab(Tabs.TabAxis->TabIndex());
  EXPECT_GOLDEN(Shot(Tabs), QStringLiteral("editor_tabs_axis"), 24, 300);
  TChartEditForm& Tree = Open(true);
  EXPECT_GOLDEN(Shot(Tree), QStringLiteral("editor_tree_series"), 24, 300);
  Tree.Tree->SetSelected(Tree.Tree->FindNode(QStringLiteral("Title")));
  EXPECT_GOLDEN(Shot(Tree), QStringLiteral("editor_tree_title"), 24, 300);
}

} // namespace

// The editor freed by program code while it asks the user: for a group's
// name ("+" and "..." of the groups), whether to delete a group ("-"), for
// a point's colour (the data grid's "Edit Color..." menu item), or through
// the series list's buttons (the add and change galleries, the delete
// question, the title box). The chart keeps its groups, series and points
// as they were (run under valgrind: an
// editor that goes on after the question reads its freed self).
TEST_F(ChartEditGroupsTest, TheEditorFreedWhileItAsksTakesNoAnswer)
{
  const auto StreamOf = [](TComponent* C) {
    TBytesStream S;
    WriteComponentToStream(S, C);
    return S.Bytes();
  };
  const struct {
    const char* Name;
    std::function<void(TChartEditForm&)> Ask;
  } Cases[] = {
      {"add a group", [](TChartEditForm& E) { E.BAddGroup->Click(); }},
      {"rename a group", [](TChartEditForm& E) { E.BRenameGroup->Click(); }},
      {"delete a group", [](TChartEditForm& E) { E.BDeleteGroup->Click(); }},
      {"add a series", [](TChartEditForm& E) { E.BAddSeries->Click(); }},
      {"delete a series", [](TChartEditForm& E) { E.BDeleteSeries->Click(); }},
      {"rename a series", [](TChartEditForm& E) { E.BRenameSeries->Click(); }},
      {"change a series' kind", [](TChartEditForm& E) { E.BChangeTypeSeries->Click(); }},
      {"the data menu's Edit Color",
       [](TChartEditForm& E) {
         TChartGrid* G = E.ChartGrid1;
         G->SetShowColors(true);
         G->SetCol(G->ColorsColumn());
         G->SetRow(G->FirstRowNum());
         E.PopupData->SetPopupComponent(G);
         E.EditColor1->Click();
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Open(false, [](TChartEditForm& E) {
      E.EditorOptions |= EditorOption(ceGroups) | EditorOption(ceGroupAll);
      E.TheActivePageIndex = cetSeriesData;
    });
    ChooseRow(2);
    ASSERT_TRUE(Editor->BRenameGroup->Enabled());
    Editor->LBSeries->SetSelectedSeries(Series[2]);
    const QByteArray Before = StreamOf(Chart.get());
    EXPECT_EQ(DialogsShownWhile(
                  [&] {
                    TChartEditForm* E = Editor.get();
                    C.Ask(*E);
                  },
                  [this] { Editor.reset(); }),
              1);
    EXPECT_EQ(StreamOf(Chart.get()), Before);
    EXPECT_EQ(Chart->SeriesList().Groups().Count(), 2);
  }
}

// The editor opened for a chart with an owner, the owner freed by program
// code while the editor is open (the editor with it): the editor is not
// freed a second time.
TEST_F(ChartEditFormTest, AnEditorFreedWithItsOwnerWhileOpenIsNotFreedAgain)
{
  auto Owner = std::make_unique<TForm>(nullptr);
  int32_t Shown = 0;
  ZuzShowChartEditor = [&](TChartEditForm* E) {
    ++Shown;
    EXPECT_EQ(E->Owner(), Owner.get());
    Owner.reset();
  };
  const auto Restore = qScopeGuard([] { ZuzShowChartEditor = nullptr; });
  EditChart(Owner.get(), Chart.get());
  EXPECT_EQ(Shown, 1);
  EXPECT_FALSE(Owner);
}

// The user closes the editor while the series page's source editor holds
// changes not applied; program code frees the editor while that question
// waits: the close is refused, and nothing of the freed editor is read.
TEST_F(ChartEditFormTest, AnEditorFreedWhileItsSeriesPageAsksBeforeClosingIsLeftAlone)
{
  for (const TModalResult Answer : {mrYes, mrNo}) {
    SCOPED_TRACE(Answer == mrYes ? "apply" : "drop");
    TChartEditForm& F = Open(false);
    F.MainPage->SetActivePage(F.TabSeries);
    F.MainPageChange(F.MainPage);
    TFormZuzSeries* Page = F.TheFormSeries;
    ASSERT_NE(Page, nullptr);
    Page->PageSeries->SetActivePage(Page->TabDataSource);
    Page->PageSeriesChange();
    ChooseItem(Page->CBDataSourcestyle, 3);
    ASSERT_NE(Page->DataSourceStyle, nullptr);
    Page->DataSourceStyle->BApply->SetEnabled(true);
    const auto OldQuestion = YesNoCancelDialogExecute;
    const auto Restore = qScopeGuard([&] { YesNoCancelDialogExecute = OldQuestion; });
    int32_t Asked = 0;
    YesNoCancelDialogExecute = [&](const String&) {
      ++Asked;
      Editor.reset();
      return Answer;
    };
    TCustomForm* Closing = &F;
    EXPECT_FALSE(Closing->CloseQuery());
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(Editor);
  }
}

// The data tab's six small buttons show their captions whole (a caption
// wider than its button is cut at both ends); the copy button shows a
// picture instead of a caption that could not fit.
TEST_F(ChartEditFormTest, TheDataTabsButtonsShowTheirCaptionsWhole)
{
  TChartEditForm& F = Open(false);
  F.MainPage->ClickTab(F.TabData->TabIndex());
  for (TSpeedButton* B : {F.SBGridText, F.SBGridCol, F.SBGrid3D, F.SBGridX, F.SBCopyData, F.SBGridVisuals}) {
    SCOPED_TRACE(B->Hint().toStdString());
    const QFontMetrics Metrics(ToQFont(*B->Font()));
    // The frame and a pixel of room on each side.
    EXPECT_LE(Metrics.horizontalAdvance(B->Caption()) + 4, B->Width());
    EXPECT_TRUE(!B->Caption().isEmpty() || !B->Glyph()->Empty());
  }
}

// The series page's selector is the list's other items: a series going
// from the chart (deleted in the list or freed by the program) leaves both
// row for row alike, with the series page still on the series it shows.
TEST_F(ChartEditFormTest, ASeriesGoneLeavesTheSeriesSelectorAndTheListAlike)
{
  struct TRow {
    const char* Name;
    int32_t Shown;
    int32_t Gone;
    bool ByTheList;
  };
  const TRow Rows[] = {
      {"first shown, middle freed", 0, 1, false},
      {"last shown, first freed", 2, 0, false},
      {"first shown, middle deleted in the list", 0, 1, true},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TearDown();
    SetUp();
    TChartEditForm& F = Open(false, [](TChartEditForm& E) { E.EditorOptions &= ~EditorOption(ceAskDelete); });
    SelectRows({Row.Shown});
    F.SBMergeSeriesClick();
    ASSERT_NE(F.TheFormSeries, nullptr);
    ASSERT_EQ(F.TheFormSeries->TheSeries, Series[Row.Shown]);
    if (Row.ByTheList) {
      SelectRows({Row.Gone});
      F.BDeleteSeries->Click();
    } else {
      delete Series[Row.Gone];
    }
    Series[Row.Gone] = nullptr;
    QStringList InList;
    QStringList InSelector;
    for (int32_t I = 0; I < F.LBSeries->Items()->Count(); ++I)
      InList << static_cast<TChartSeries*>(F.LBSeries->Items()->Objects(I))->Name();
    TStringList* Selector = F.TheFormSeries->CBSeries->Items();
    for (int32_t I = 0; I < Selector->Count(); ++I)
      InSelector << static_cast<TChartSeries*>(Selector->Objects(I))->Name();
    QStringList Left;
    for (TChartSeries* S : Series)
      if (S)
        Left << S->Name();
    EXPECT_EQ(InList, Left);
    EXPECT_EQ(InSelector, Left);
  }
}
