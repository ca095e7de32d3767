// The chart editor of a display window as the operator works it, with real
// clicks and keys on a real X display under a window manager (XSession.h):
// the main window on the example settings, fed by the simulated profiling
// instrument. The scale window's right-click menu chooses an item, then a
// right-click on the depth profile opens its own menu and editor; the
// editor's tree, its series list and buttons, the series gallery (a page
// other than Standard, its disabled kinds on its pages and in its list
// style, the arrow keys, the search), the tools gallery and the axis list
// all take the mouse from their first show; the data grid's Last keeps its
// row in sight while samples arrive, and a theme applied from the Themes
// page at the editor's opening width recolours the item axes with their
// lines. In a full time graph's data grid an edit keeps to its sample while
// samples move the rows, and Return ends it, not the editor. What was done
// is read back from the chart.
#include "MainFormFixture.h"
#include "MenuUnderX.h"

#include "platform/tests/GoldenImage.h"

#include "app/windows/MDIBathyGraph.h"
#include "app/windows/MDIScale.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/tests/DisplayTestSupport.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/CustomChart.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/editor/ZuzNavigator.h"
#include "chart/editor/demos/ToolDemos.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/themes/ChartThemeSelector.h"
#include "chart/io/ChartFile.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/tools/ZuzTools.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "platform/Buttons.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/TreeView.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"
#include "sim/InstrumentSimulator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QWindow>

namespace {

QPoint RowPoint(TCustomListBox* List, int32_t Row)
{
  const TRect R = List->ItemRect(Row);
  return ToQPoint(List->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

// The part of the node's row in sight: a tree scrolls sideways to its
// longest node, which may reach beyond the tree.
QPoint NodePoint(TTreeView* Tree, const QString& Text)
{
  auto* W = qobject_cast<QTreeWidget*>(Tree->Handle());
  const QList<QTreeWidgetItem*> Found = W->findItems(Text, Qt::MatchExactly | Qt::MatchRecursive);
  if (Found.isEmpty())
    return QPoint();
  return W->viewport()->mapToGlobal(W->visualItemRect(Found.first()).intersected(W->viewport()->rect()).center());
}

QPoint TabPoint(TPageControl* Pages, const QString& Caption)
{
  auto* Bar = Pages->Handle()->findChild<QTabBar*>(QStringLiteral("tabs"));
  for (int I = 0; Bar && I < Bar->count(); ++I)
    if (Plain(Bar->tabText(I)) == Caption)
      return Bar->mapToGlobal(Bar->tabRect(I).center());
  return QPoint();
}

// The modal form on top when it is a T and on the screen; else nullptr.
template <class T>
T* ModalOnScreen()
{
  QWidget* W = QApplication::activeModalWidget();
  auto* F = dynamic_cast<T*>(TWinControl::FindControl(W));
  return F && W->windowHandle() && W->windowHandle()->isExposed() ? F : nullptr;
}

// The gallery's mini chart of a series kind; nullptr when the page has none.
TGalleryChart* KindChart(TChartGalleryPanel* Panel, const char* SeriesClass)
{
  for (TGalleryChart* C : Panel->Charts())
    if (C->SeriesCount() > 0 && C->GetSeries(0)->ClassName() == QLatin1String(SeriesClass))
      return C;
  return nullptr;
}

// How many pixels of the chart as drawn are not grey.
int ColouredPixels(TGalleryChart* Chart) { return CountColouredPixels(Chart->Handle()->grab().toImage()); }

QString LastSeriesClass(TCustomChart* Chart)
{
  return Chart->SeriesCount() > 0 ? Chart->GetSeries(Chart->SeriesCount() - 1)->ClassName() : QString();
}

// A chart window's editor, opened as the operator does: a right-click on
// the chart, then Chart, Edit... from the window's own menu. nullptr (and
// a failure) when it does not come up.
TChartEditForm* OpenEditor(TXUser& User, TChartWindow* Window)
{
  User.Click(User.OnMain([&] { return Middle(Window->Chart1); }), 3);
  if (!User.WaitFor([&] { return Window->PopupActionBar1->Handle() != nullptr; }, "the window's own menu"))
    return nullptr;
  User.Move(User.OnMain([&] { return ItemPoint(Window->PopupActionBar1->Handle(), "Chart"); }));
  if (!User.WaitFor([] { return OpenMenuWith(QStringLiteral("Edit...")) != nullptr; }, "the Chart menu open"))
    return nullptr;
  User.Click(User.OnMain([] { return ItemPoint(OpenMenuWith(QStringLiteral("Edit...")), "Edit..."); }));
  if (!User.WaitFor([] { return ModalOnScreen<TChartEditForm>() != nullptr; }, "the chart editor open"))
    return nullptr;
  return User.OnMain([] { return ModalOnScreen<TChartEditForm>(); });
}

class ChartEditorUnderX : public TMainFormTest {
protected:
  void SetUp() override
  {
    TMainFormTest::SetUp();
    if (!InXChild())
      return;
    // As the program starts the chart editor and what its tabs offer.
    InitializeChartFiles();
    InitializeChartEditor();
    RegisterZuzSeriesEditors();
    RegisterZuzToolsUnits();
    RegisterZuzToolEditors();
    InitializeGalleryDemos();
    InitializeChartThemeSelector();
  }

  // The main window on the example settings, fed by the simulated
  // profiling instrument at five samples a second: its one depth profile,
  // or nullptr after a failure. ViewPoints other than 0 replaces the number
  // of points a time graph keeps.
  TMDIBathyGraph* StartFedProfile(int32_t ViewPoints = 0)
  {
    QFile Example(QString::fromLocal8Bit(std::getenv("FATHOMIX_EXAMPLES")) +
                  QStringLiteral("/profiling-instrument.ini"));
    if (!Example.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << Example.fileName().toStdString();
      return nullptr;
    }
    QByteArray Settings = Example.readAll();
    if (ViewPoints > 0) {
      const QByteArray Kept("Maximum View Points=1440");
      EXPECT_TRUE(Settings.contains(Kept));
      Settings.replace(Kept, "Maximum View Points=" + QByteArray::number(ViewPoints));
    }
    WriteSettings(Settings);
    Instrument = std::make_unique<sim::InstrumentSimulator>(sim::InstrumentKind::Quorndeck);
    Instrument->SetIntervalMs(200);
    Instrument->Start();
    MapComPort(1, QString::fromStdString(Instrument->SlavePath()));
    const std::vector<TMDIBathyGraph*> Profiles = ChildrenOf<TMDIBathyGraph>(Start());
    EXPECT_EQ(Profiles.size(), 1u);
    return Profiles.size() == 1 ? Profiles.front() : nullptr;
  }

  // Stopped after the window, which the fixture's tear-down closes.
  std::unique_ptr<sim::InstrumentSimulator> Instrument;
};

} // namespace

TEST_F(ChartEditorUnderX, TheScaleMenuThenTheProfilesEditorGalleriesAndListsAllTakeClicks)
{
  FATHOMIX_UNDER_X();
  TMDIBathyGraph* Profile = StartFedProfile();
  ASSERT_NE(Profile, nullptr);
  TMainForm& F = *Form;
  TCustomChart* Chart = Profile->Chart1;

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return F.WidgetOrNull()->windowHandle()->isExposed(); }, "the main window on the screen"))
      return;

    // The scale window from the Display Type menu; an item from its
    // right-click menu.
    User.Click(User.OnMain([&] { return ItemPoint(F.WidgetOrNull()->findChild<QMenuBar*>(), "Display Type"); }));
    if (!User.WaitFor([] { return OpenMenuWith(QStringLiteral("Scale Display")) != nullptr; }, "Display Type open"))
      return;
    User.Click(User.OnMain([] { return ItemPoint(OpenMenuWith(QStringLiteral("Scale Display")), "Scale Display"); }));
    if (!User.WaitFor([&] { return ChildrenOf<TMDIScale>(F).size() == 1; }, "the scale window open"))
      return;
    TMDIScale* Scale = User.OnMain([&] { return ChildrenOf<TMDIScale>(F).front(); });
    User.Click(User.OnMain([&] { return Middle(Scale->Chart1); }), 3);
    if (!User.WaitFor([&] { return Scale->PopupActionBar1->Handle() != nullptr; }, "the scale window's menu"))
      return;
    User.Move(User.OnMain([&] { return ItemPoint(Scale->PopupActionBar1->Handle(), "Sensor List 1"); }));
    const QString Pressure = User.OnMain([&] { return Scale->ItemName(2); });
    if (!User.WaitFor([&] { return OpenMenuWith(Pressure) != nullptr; }, "Sensor List 1 open"))
      return;
    User.Click(User.OnMain([&] { return ItemPoint(OpenMenuWith(Pressure), Pressure); }));
    User.WaitFor([&] { return Scale->ShownItems() == std::vector<int32_t>{2} && !Scale->PopupActionBar1->Handle(); },
                 "the pressure shown on the scale and its menu shut");

    // A right-click on the depth profile: its own menu, and its editor.
    TChartEditForm* E = OpenEditor(User, Profile);
    if (!E)
      return;
    EXPECT_FALSE(User.OnMain([&] { return Scale->PopupActionBar1->Handle() != nullptr; }));
    EXPECT_EQ(User.OnMain([&] { return E->TheChart; }), Chart);

    // The series list from the tree, and at once Change... for the series
    // shown selected.
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Series")); }));
    if (!User.WaitFor([&] { return E->LBSeries->Showing(); }, "the series list shown by the tree"))
      return;
    EXPECT_EQ(User.OnMain([&] { return E->LBSeries->Count(); }), User.OnMain([&] { return Chart->SeriesCount(); }))
        << "the profile's series, listed";
    const QString Kind = User.OnMain([&] { return Chart->GetSeries(0)->ClassName(); });
    User.Click(User.OnMain([&] { return Middle(E->BChangeTypeSeries); }));
    if (!User.WaitFor([] { return ModalOnScreen<TZuzGallery>() != nullptr; }, "the gallery open for Change..."))
      return;
    TZuzGallery* G = User.OnMain([] { return ModalOnScreen<TZuzGallery>(); });
    TChartGalleryPanel* Panel = User.OnMain([&] { return G->ChartGalleryPanel1; });

    // On the Financial page the kinds that cannot take a line's values are
    // off: a click leaves the selection, the arrow keys pass them by.
    User.Click(User.OnMain([&] { return TabPoint(G->TabPages, QStringLiteral("Financial")); }));
    if (!User.WaitFor([&] { return KindChart(Panel, "TKagiSeries") != nullptr; }, "the Financial page"))
      return;
    TGalleryChart* Candle = User.OnMain([&] { return KindChart(Panel, "TCandleSeries"); });
    TGalleryChart* Renko = User.OnMain([&] { return KindChart(Panel, "TRenkoSeries"); });
    TGalleryChart* Kagi = User.OnMain([&] { return KindChart(Panel, "TKagiSeries"); });
    ASSERT_TRUE(Candle && Renko && Kagi);
    User.Click(User.OnMain([&] { return Middle(Kagi); }));
    User.WaitFor([&] { return Panel->SelectedChart() == Kagi; }, "Kagi selected by a click");
    User.Click(User.OnMain([&] { return Middle(Candle); }));
    User.Move(User.OnMain([&] { return Middle(Renko); }));
    User.Key(QStringLiteral("Left"));
    User.WaitFor([&] { return Panel->SelectedChart() == Renko; }, "Left selects Renko after the mouse passed over it");
    EXPECT_EQ(User.OnMain([&] { return Candle->Cursor(); }), crNoDrop);
    User.Key(QStringLiteral("Up"));
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return Panel->SelectedChart() == Kagi; }, "Up stays off Candle; Right selects Kagi");
    User.Click(User.OnMain([&] { return Middle(G->BCancel); }));
    User.WaitFor([] { return ModalOnScreen<TChartEditForm>() != nullptr; }, "the gallery cancelled");
    EXPECT_EQ(User.OnMain([&] { return Chart->GetSeries(0)->ClassName(); }), Kind);

    // A row of the list, by a click.
    User.Click(User.OnMain([&] { return RowPoint(E->LBSeries, 1); }));
    User.WaitFor([&] { return E->LBSeries->ItemIndex() == 1; }, "the second series selected by a click");

    // Add...: Candle from the Financial page, by a click.
    const int32_t Count = User.OnMain([&] { return Chart->SeriesCount(); });
    User.Click(User.OnMain([&] { return Middle(E->BAddSeries); }));
    if (!User.WaitFor([] { return ModalOnScreen<TZuzGallery>() != nullptr; }, "the gallery open for Add..."))
      return;
    G = User.OnMain([] { return ModalOnScreen<TZuzGallery>(); });
    Panel = User.OnMain([&] { return G->ChartGalleryPanel1; });
    User.Click(User.OnMain([&] { return TabPoint(G->TabPages, QStringLiteral("Financial")); }));
    if (!User.WaitFor([&] { return KindChart(Panel, "TCandleSeries") != nullptr; }, "the Financial page"))
      return;
    Candle = User.OnMain([&] { return KindChart(Panel, "TCandleSeries"); });
    User.Click(User.OnMain([&] { return Middle(Candle); }));
    User.WaitFor([&] { return Panel->SelectedChart() == Candle; }, "Candle selected by a click");
    User.Click(User.OnMain([&] { return Middle(G->BOK); }));
    User.WaitFor([&] { return Chart->SeriesCount() == Count + 1; }, "a series added");
    EXPECT_EQ(User.OnMain([&] { return LastSeriesClass(Chart); }), QStringLiteral("TCandleSeries"));

    // Add... again: Surface found by the search box and clicked.
    User.Click(User.OnMain([&] { return Middle(E->BAddSeries); }));
    if (!User.WaitFor([] { return ModalOnScreen<TZuzGallery>() != nullptr; }, "the gallery open for the search"))
      return;
    G = User.OnMain([] { return ModalOnScreen<TZuzGallery>(); });
    Panel = User.OnMain([&] { return G->ChartGalleryPanel1; });
    User.Click(User.OnMain([&] { return Middle(G->ESearch); }));
    User.Type(QStringLiteral("surf"));
    User.WaitFor([&] { return G->ESearch->Text() == QStringLiteral("surf"); }, "the search typed in full");
    User.WaitFor([&] { return !Panel->Charts().empty() && Panel->SelectedChart() == Panel->Charts().front(); },
                 "the first result selected");
    TGalleryChart* Surface = User.OnMain([&] { return KindChart(Panel, "TSurfaceSeries"); });
    ASSERT_NE(Surface, nullptr);
    User.Click(User.OnMain([&] { return Middle(Surface); }));
    User.WaitFor([&] { return Panel->SelectedChart() == Surface; }, "Surface selected by a click");
    User.Click(User.OnMain([&] { return Middle(G->BOK); }));
    User.WaitFor([&] { return Chart->SeriesCount() == Count + 2; }, "a second series added");
    EXPECT_EQ(User.OnMain([&] { return LastSeriesClass(Chart); }), QStringLiteral("TSurfaceSeries"));

    // A tool from the tools gallery's list.
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Tools")); }));
    if (!User.WaitFor([&] { return E->FTools && E->FTools->BAdd->Showing(); }, "the Tools page"))
      return;
    User.Click(User.OnMain([&] { return Middle(E->FTools->BAdd); }));
    if (!User.WaitFor([] { return ModalOnScreen<TZuzToolsGallery>() != nullptr; }, "the tools gallery open"))
      return;
    TZuzToolsGallery* Tools = User.OnMain([] { return ModalOnScreen<TZuzToolsGallery>(); });
    const int32_t DrawLine = User.OnMain([&] { return Tools->LBTool->Items()->IndexOf(QStringLiteral("Draw Line")); });
    ASSERT_GE(DrawLine, 0);
    User.Click(User.OnMain([&] { return RowPoint(Tools->LBTool, DrawLine); }));
    User.WaitFor([&] { return Tools->LBTool->ItemIndex() == DrawLine; }, "Draw Line selected by a click");
    User.Click(User.OnMain([&] { return Middle(Tools->BOk); }));
    User.WaitFor([&] { return Chart->Tools().Count() == 1; }, "a tool added");
    EXPECT_EQ(
        User.OnMain([&] { return Chart->Tools().Count() == 1 ? Chart->Tools().Items(0)->ClassName() : QString(); }),
        QStringLiteral("TDrawLineTool"));

    // The bottom axis from the axis list, then hidden by its check box.
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Axis")); }));
    TFormZuzAxis* Axis = nullptr;
    if (!User.WaitFor(
            [&] {
              Axis = dynamic_cast<TFormZuzAxis*>(E->SheetPage(E->TabAxis));
              return Axis && Axis->LBAxes->Showing();
            },
            "the Axis page"))
      return;
    const int32_t Bottom = User.OnMain([&] { return Axis->LBAxes->Items()->IndexOf(QStringLiteral("Bottom Axis")); });
    ASSERT_GE(Bottom, 0);
    User.Click(User.OnMain([&] { return RowPoint(Axis->LBAxes, Bottom); }));
    User.WaitFor([&] { return Axis->TheAxis == Chart->BottomAxis(); }, "the bottom axis chosen by a click");
    const bool Shown = User.OnMain([&] { return Chart->BottomAxis()->Visible(); });
    User.Click(User.OnMain([&] { return Middle(Axis->CBVisible); }));
    User.WaitFor([&] { return Chart->BottomAxis()->Visible() != Shown; }, "the bottom axis' visibility switched");

    // The data grid: Last shows the last row, and it stays in sight while
    // the samples keep redrawing the profiles. The candles added above hold
    // more rows than the grid shows.
    User.OnMain([&] { Chart->GetSeries(Count)->FillSampleValues(200); });
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Data")); }));
    if (!User.WaitFor([&] { return E->ChartGrid1->Showing(); }, "the data grid"))
      return;
    User.Click(User.OnMain([&] { return Middle(E->ChartGridNavigator1->Buttons[nbLast]); }));

    User.WaitFor([&] { return E->ChartGrid1->TopRow() > E->ChartGrid1->FixedRows(); }, "the grid scrolled by Last");
    const int32_t Samples = User.OnMain([&] { return Core().History.Time_Array_Index(); });
    User.WaitFor([&] { return Core().History.Time_Array_Index() > Samples + 2; }, "three more samples");
    EXPECT_GT(User.OnMain([&] { return E->ChartGrid1->TopRow(); }), User.OnMain([&] {
      return E->ChartGrid1->FixedRows();
    })) << "the grid back at its top";

    // A theme applied from the Themes page, at the width the editor opens
    // with: its Apply is in sight, and the profile's item axes take their
    // lines' new colours.
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Themes")); }));
    TChartThemeSelector* Themes = nullptr;
    if (!User.WaitFor(
            [&] {
              for (int32_t I = 0; I < E->ComponentCount() && !Themes; ++I)
                Themes = dynamic_cast<TChartThemeSelector*>(E->Components(I));
              return Themes && Themes->LBThemes->Showing();
            },
            "the Themes page"))
      return;
    User.Click(User.OnMain([&] { return NodePoint(Themes->LBThemes, QStringLiteral("Blues")); }));
    if (!User.WaitFor([&] { return Themes->BOK->Enabled(); }, "Blues previewed"))
      return;
    const TColor Before = User.OnMain([&] { return Chart->GetSeries(0)->SeriesColor(); });
    User.Click(User.OnMain([&] { return Middle(Themes->BOK); }));
    User.WaitFor([&] { return !Themes->BOK->Enabled(); }, "Blues applied");
    EXPECT_NE(User.OnMain([&] { return Chart->GetSeries(0)->SeriesColor(); }), Before);
    User.OnMain([&] {
      for (int32_t K = 0; K < Chart->CustomAxes()->Count() && K < Chart->SeriesCount(); ++K) {
        TChartAxis* A = Chart->CustomAxes()->Get(K);
        EXPECT_EQ(A->Axis()->Color(), Chart->GetSeries(K)->SeriesColor()) << K;
        EXPECT_EQ(A->LabelsFont()->Color(), Chart->GetSeries(K)->SeriesColor()) << K;
      }
    });

    User.Click(User.OnMain([&] { return Middle(E->BClose); }));
    User.WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the editor closed");
  });
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartEditorUnderX, AnEditInTheDataGridKeepsToItsSampleWhileSamplesArriveAndReturnEndsIt)
{
  FATHOMIX_UNDER_X();
  // A time graph that keeps 30 points: once full, each sample drops its
  // oldest points and the rest move up a row.
  ASSERT_NE(StartFedProfile(30), nullptr);
  const std::vector<TMDIGraph*> Graphs = ChildrenOf<TMDIGraph>(*Form);
  ASSERT_EQ(Graphs.size(), 1u);
  TMDIGraph* Graph = Graphs.front();
  TCustomChart* Chart = Graph->Chart1;

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Form->WidgetOrNull()->windowHandle()->isExposed(); },
                      "the main window on the screen"))
      return;
    if (!User.WaitFor([&] { return Chart->SeriesCount() >= 2 && Chart->GetSeries(0)->Count() >= 30; },
                      "the time graph full", 60000))
      return;
    // The set-up screen stands over it.
    User.OnMain([&] { Graph->Show(); });
    TChartEditForm* E = OpenEditor(User, Graph);
    if (!E)
      return;
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Data")); }));
    if (!User.WaitFor([&] { return E->ChartGrid1->Showing(); }, "the data grid"))
      return;
    TChartGrid* Grid = User.OnMain([&] { return E->ChartGrid1; });
    TChartSeries* Line = User.OnMain([&] { return Chart->GetSeries(0); });
    TChartSeries* Other = User.OnMain([&] { return Chart->GetSeries(1); });
    const int32_t First = User.OnMain([&] { return Grid->FirstRowNum(); });
    int32_t Col = -1;
    User.OnMain([&] {
      for (int32_t C = 1; C < Grid->ColCount() && Col < 0; ++C) {
        TChartValueList* L = nullptr;
        if (Grid->GetSeries(C, L) == Line && L == Line->YValues())
          Col = C;
      }
    });
    ASSERT_GT(Col, 0);
    // A sample near the end, with a few seconds before it is dropped.
    User.Click(User.OnMain([&] { return Middle(E->ChartGridNavigator1->Buttons[nbLast]); }));
    const int32_t Row = User.OnMain([&] { return Grid->RowCount() - 4; });
    User.Click(User.OnMain([&] {
      const TRect R = Grid->CellRect(Col, Row);
      return ToQPoint(Grid->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return Grid->Col() == Col && Grid->Row() == Row; }, "the cell made current by a click"))
      return;
    // Typed a figure at a time while samples arrive and move the rows. The
    // sample is told by the second item's value beside it (the two lines
    // take a point each per sample), read once the editor is open on it.
    User.Type(QStringLiteral("4"));
    if (!User.WaitFor([&] { return Grid->EditorMode() && Grid->InplaceEditor()->Text() == QStringLiteral("4"); },
                      "the editor open with the first figure"))
      return;
    int32_t Began = 0;
    const double Beside = User.OnMain([&] {
      Began = Grid->Row();
      EXPECT_EQ(Line->XValues()->GetValue(Began - First), Other->XValues()->GetValue(Began - First));
      return Other->YValues()->GetValue(Began - First);
    });
    User.WaitFor([&] { return Grid->Row() < Began; }, "a sample moving the rows");
    User.Type(QStringLiteral("2"));
    const int32_t Now = User.OnMain([&] { return Grid->Row(); });
    User.WaitFor([&] { return Grid->Row() < Now; }, "another sample moving the rows");
    User.OnMain([&] {
      EXPECT_TRUE(Grid->EditorMode());
      EXPECT_EQ(Other->YValues()->GetValue(Grid->Row() - First), Beside) << "the edit on its sample";
      EXPECT_EQ(Grid->InplaceEditor()->Top(), Grid->CellRect(Col, Grid->Row()).Top) << "the editor over its row";
      EXPECT_EQ(Grid->InplaceEditor()->Text(), QStringLiteral("42"));
    });
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return !Grid->EditorMode(); }, "Return ending the edit");
    User.OnMain([&] {
      int32_t Landed = -1, Count = 0;
      for (int32_t I = 0; I < Line->Count(); ++I)
        if (Line->YValues()->GetValue(I) == 42) {
          Landed = I;
          ++Count;
        }
      EXPECT_EQ(Count, 1);
      EXPECT_EQ(Landed >= 0 ? Other->YValues()->GetValue(Landed) : -1, Beside) << "42 written to its sample";
    });
    EXPECT_NE(User.OnMain([] { return ModalOnScreen<TChartEditForm>(); }), nullptr) << "the editor still open";
    User.Click(User.OnMain([&] { return Middle(E->BClose); }));
    User.WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the editor closed");
  });
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartEditorUnderX, TheGalleryOfChangeDrawsTheKindsItCannotTakeInGreyUnderTheNoDropCursorOnEveryPage)
{
  FATHOMIX_UNDER_X();
  TMDIBathyGraph* Profile = StartFedProfile();
  ASSERT_NE(Profile, nullptr);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Form->WidgetOrNull()->windowHandle()->isExposed(); },
                      "the main window on the screen"))
      return;
    TChartEditForm* E = OpenEditor(User, Profile);
    if (!E)
      return;
    User.Click(User.OnMain([&] { return NodePoint(E->Tree, QStringLiteral("Series")); }));
    if (!User.WaitFor([&] { return E->LBSeries->Showing(); }, "the series list shown by the tree"))
      return;
    User.Click(User.OnMain([&] { return Middle(E->BChangeTypeSeries); }));
    if (!User.WaitFor([] { return ModalOnScreen<TZuzGallery>() != nullptr; }, "the gallery open for Change..."))
      return;
    TZuzGallery* G = User.OnMain([] { return ModalOnScreen<TZuzGallery>(); });
    TChartGalleryPanel* Panel = User.OnMain([&] { return G->ChartGalleryPanel1; });
    const QStringList Pages = User.OnMain([&] {
      QStringList Captions;
      for (int32_t I = 0; I < G->TabPages->PageCount(); ++I)
        Captions << Plain(G->TabPages->Pages(I)->Caption());
      return Captions;
    });
    int Disabled = 0;
    for (const QString& Page : Pages) {
      SCOPED_TRACE(Page.toStdString());
      User.Click(User.OnMain([&] { return TabPoint(G->TabPages, Page); }));
      if (!User.WaitFor([&] { return Plain(G->TabPages->ActivePage()->Caption()) == Page && !Panel->Charts().empty(); },
                        "the page shown"))
        return;
      // The kinds in sight, as the user sees them and points at them.
      const std::vector<TGalleryChart*> Charts = User.OnMain([&] {
        std::vector<TGalleryChart*> InSight;
        for (TGalleryChart* C : Panel->Charts())
          if (C->Top() >= 0 && C->Top() + C->Height() <= Panel->ClientHeight())
            InSight.push_back(C);
        return InSight;
      });
      for (TGalleryChart* C : Charts) {
        const bool Off = User.OnMain([&] { return C->DisabledSeries; });
        const QString Kind = User.OnMain([&] { return C->GetSeries(0)->ClassName(); });
        User.Move(User.OnMain([&] { return Middle(C); }));
        User.WaitFor([&] { return C->Handle()->underMouse(); }, "the pointer over a kind");
        User.OnMain([&] {
          EXPECT_EQ(C->Handle()->cursor().shape(), Off ? Qt::ForbiddenCursor : Qt::PointingHandCursor)
              << Kind.toStdString();
          if (Off) {
            EXPECT_EQ(ColouredPixels(C), 0) << Kind.toStdString() << " drawn in colour";
          }
        });
        Disabled += Off ? 1 : 0;
      }
    }
    // The line's own kinds are offered in colour; the financial and 3D
    // kinds are not offered.
    EXPECT_GT(Disabled, 0);
    User.Click(User.OnMain([&] { return TabPoint(G->TabPages, QStringLiteral("Standard")); }));
    User.WaitFor([&] { return KindChart(Panel, "TLineSeries") != nullptr; }, "the Standard page");
    EXPECT_GT(User.OnMain([&] { return ColouredPixels(KindChart(Panel, "TLineSeries")); }), 0);

    // The list style, by the selected kind's arrow: there the kinds are
    // picked in a list and their variants shown beside it, and a kind the
    // series cannot take shows its variants in grey, takes none of them,
    // and OK leaves the series as it was.
    const auto Kinds = [&] {
      QStringList Names;
      for (int32_t I = 0; I < Profile->Chart1->SeriesCount(); ++I)
        Names << Profile->Chart1->GetSeries(I)->ClassName();
      return Names;
    };
    const QStringList Before = User.OnMain(Kinds);
    User.Click(User.OnMain([&] {
      TGalleryChart* C = Panel->SelectedChart();
      const TRect R = C->ArrowRect();
      return ToQPoint(C->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return G->ChartListBox1->Showing() && G->ChartSubGallery->Showing(); }, "the list style"))
      return;
    TChartGalleryPanel* Variants = User.OnMain([&] { return G->ChartSubGallery; });
    const auto ListBox = [&]() -> QComboBox* {
      auto* Box = qobject_cast<QComboBox*>(G->CBPage->Handle());
      return Box && Box->view()->isVisible() ? Box : nullptr;
    };
    const std::pair<const char*, const char*> Refused[] = {{"Financial", "TCandleSeries"}, {"3D", "TTowerSeries"}};
    for (const auto& [Page, Refuse] : Refused) {
      SCOPED_TRACE(Refuse);
      User.Click(User.OnMain([&] { return Middle(G->CBPage); }));
      if (!User.WaitFor([&] { return ListBox() != nullptr; }, "the page list open"))
        return;
      User.Click(User.OnMain([&] {
        QComboBox* Box = ListBox();
        const int I = Box->findText(QString::fromLatin1(Page));
        return I < 0
                   ? QPoint()
                   : Box->view()->viewport()->mapToGlobal(Box->view()->visualRect(Box->model()->index(I, 0)).center());
      }));
      const auto Row = [&] {
        for (int32_t I = 0; I < G->ChartListBox1->Count(); ++I)
          if (G->ChartListBox1->Series(I)->ClassName() == QLatin1String(Refuse))
            return I;
        return -1;
      };
      if (!User.WaitFor([&] { return ListBox() == nullptr && Row() >= 0; }, "the kind listed"))
        return;
      User.Click(User.OnMain([&] { return RowPoint(G->ChartListBox1, Row()); }));
      if (!User.WaitFor([&] { return KindChart(Variants, Refuse) != nullptr; }, "the kind's variants"))
        return;
      const std::vector<TGalleryChart*> Shown = User.OnMain([&] { return Variants->Charts(); });
      for (TGalleryChart* C : Shown) {
        if (!User.OnMain([&] { return C->Top() >= 0 && C->Top() + C->Height() <= Variants->ClientHeight(); }))
          continue;
        User.Move(User.OnMain([&] { return Middle(C); }));
        User.WaitFor([&] { return C->Handle()->underMouse(); }, "the pointer over a variant");
        User.OnMain([&] {
          EXPECT_EQ(C->Handle()->cursor().shape(), Qt::ForbiddenCursor);
          EXPECT_EQ(ColouredPixels(C), 0) << "a variant drawn in colour";
        });
      }
      User.Click(User.OnMain([&] { return Middle(Shown.front()); }));
      EXPECT_EQ(User.OnMain([&] { return Variants->SelectedChart(); }), nullptr) << "a variant taken by a click";
    }
    User.Click(User.OnMain([&] { return Middle(G->BOK); }));
    if (!User.WaitFor([] { return ModalOnScreen<TChartEditForm>() != nullptr; }, "the gallery closed by OK"))
      return;
    EXPECT_EQ(User.OnMain(Kinds), Before);
    User.Click(User.OnMain([&] { return Middle(E->BClose); }));
    User.WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the editor closed");
  });
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
