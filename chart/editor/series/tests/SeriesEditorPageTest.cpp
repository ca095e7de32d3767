// The series page on a chart holding each standard series kind: which
// form each kind gets on "Format" and which tabs it adds, the General and
// Data Source tabs written as a user writes them, the stand-alone dialog,
// the removal of the edited series, and screenshots of every tab.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "platform/StdActns.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/editor/SmallEditors.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/BaseSourceEditor.h"
#include "chart/editor/series/CustomSeriesEditor.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/Cursors.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/Dialogs.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QTest>
#include <QApplication>
#include <QScopeGuard>

#include <utility>
#include <QDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct TKindRow {
  const char* SeriesClass;
  const char* EditorClass; // nullptr: no Format tab
  QStringList Tabs;
};

using TPageRow = TEditorRow<SeriesPageTest, TChartSeries>;

} // namespace

TEST_F(SeriesPageTest, EachKindOpensOnItsOwnFormatPageWithItsTabs)
{
  const TKindRow Rows[] = {
      {"TLineSeries", "TCustomSeriesEditor", {"Format", "Point", "General", "Marks", "Data Source"}},
      {"TFastLineSeries", "TFastLineSeriesEditor", {"Format", "General", "Marks", "Data Source"}},
      {"TPointSeries", "TSeriesPointerEditor", {"Format", "General", "Marks", "Data Source"}},
      {"TBarSeries", "TBarSeriesEditor", {"Format", "Stack", "General", "Marks", "Data Source"}},
      {"THorizBarSeries", "TBarSeriesEditor", {"Format", "Stack", "General", "Marks", "Data Source"}},
      {"TAreaSeries", "TAreaSeriesEditor", {"Format", "Point", "General", "Marks", "Data Source"}},
      {"TPieSeries", "TPieSeriesEditor", {"Format", "Circled", "General", "Marks", "Data Source"}},
  };
  for (const TKindRow& Row : Rows) {
    SCOPED_TRACE(Row.SeriesClass);
    Open(Kind(Row.SeriesClass));
    EXPECT_EQ(VisibleTabs(), Row.Tabs);
    TForm* Editor = FormatEditorOf(Page);
    if (Row.EditorClass) {
      ASSERT_NE(Editor, nullptr);
      EXPECT_EQ(Editor->ClassName(), QLatin1String(Row.EditorClass));
      EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TheTabSheet);
      EXPECT_EQ(Editor->Tag(), reinterpret_cast<intptr_t>(Kind(Row.SeriesClass)));
    } else {
      EXPECT_EQ(Editor, nullptr);
      EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabGeneral);
    }
  }
}

TEST_F(SeriesPageTest, ReopeningAPageAddsNoSecondPointOrStackTab)
{
  for (const char* Name : {"TLineSeries", "TBarSeries", "TAreaSeries"}) {
    SCOPED_TRACE(Name);
    Open(Kind(Name));
    const QStringList First = VisibleTabs();
    TForm* Editor = FormatEditorOf(Page);
    // The same series again keeps its pages; its editor shows once more.
    Open(Kind(Name));
    EXPECT_EQ(FormatEditorOf(Page), Editor);
    Editor->Hide();
    Editor->Show();
    EXPECT_EQ(VisibleTabs(), First);
    // Another series and back builds the pages afresh, once.
    Open(Kind("TPieSeries"));
    Open(Kind(Name));
    EXPECT_EQ(VisibleTabs(), First);
  }
}

TEST_F(SeriesPageTest, TheHostsListSelectsOnlyTheChosenSeries)
{
  // The chart editor's list allows several rows; choosing a series in the
  // selector leaves that series alone selected there.
  auto* List = new TChartListBox(Host->Form());
  List->SetParent(Host->AddPage());
  List->SetChart(Chart.get());
  Page->TheListBox = List;
  for (const char* Name : {"TLineSeries", "TBarSeries"})
    List->SetSelected(List->Items()->IndexOfObject(Kind(Name)), true);
  ASSERT_EQ(List->SelCount(), 2);
  Open(Kind("TPieSeries"));
  EXPECT_EQ(List->SelCount(), 1);
  EXPECT_EQ(List->SelectedSeries(), Kind("TPieSeries"));
  Page->TheListBox = nullptr;
}

TEST_F(SeriesPageTest, ThePagesThatRepaintOftenAreDoubleBuffered)
{
  for (TPageControl* Pages : {Page->PageSeries, Page->PageControlMarks, Page->PageArrows})
    EXPECT_TRUE(Pages->DoubleBuffered()) << Pages->Name().toStdString();
}

TEST_F(SeriesPageTest, AnotherSeriesKeepsTheTabOfTheSameCaption)
{
  Open(Kind("TLineSeries"));
  OpenTab(Page->TabMarks);
  Open(Kind("TBarSeries"));
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabMarks);
  // "Point" is the line's own; a bar has none and opens on "Format".
  Open(Kind("TLineSeries"));
  OpenTab(Page->PageSeries->Pages(1));
  ASSERT_EQ(Page->PageSeries->ActivePage()->Caption(), QStringLiteral("Point"));
  Open(Kind("TBarSeries"));
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TheTabSheet);
}

TEST_F(SeriesPageTest, GeneralControlsWriteTheSeriesAndTheChartRepaints)
{
  struct TRow {
    const char* Name;
    std::function<void(TFormZuzSeries&)> Input;
    std::function<bool(TChartSeries&)> Holds;
    bool Paints;
  };
  const TRow Rows[] = {
      {"vertical axis Right", [](TFormZuzSeries& P) { ChooseItem(P.CBVertAxis, 1); },
       [](TChartSeries& S) { return S.VertAxis() == aRightAxis; }, true},
      {"horizontal axis Top", [](TFormZuzSeries& P) { ChooseItem(P.CBHorizAxis, 0); },
       [](TChartSeries& S) { return S.HorizAxis() == aTopAxis; }, true},
      {"Y DateTime", [](TFormZuzSeries& P) { ToggleCheck(P.CBYDateTime); },
       [](TChartSeries& S) { return S.YValues()->DateTime(); }, false},
      {"X DateTime", [](TFormZuzSeries& P) { ToggleCheck(P.CBXDateTime); },
       [](TChartSeries& S) { return S.XValues()->DateTime(); }, false},
      {"legend entry hidden", [](TFormZuzSeries& P) { ToggleCheck(P.CBShowInLegend); },
       [](TChartSeries& S) { return !S.Legend()->Visible(); }, true},
      {"legend text", [](TFormZuzSeries& P) { P.ELegendText->SetText(QStringLiteral("Ferry")); },
       // One series shown: the legend lists its points, not the series.
       [](TChartSeries& S) { return S.Legend()->Text() == QStringLiteral("Ferry"); }, false},
      {"value format",
       [](TFormZuzSeries& P) {
         P.CBFormat->SetText(QStringLiteral("0.000"));
         P.CBFormat->OnChange(P.CBFormat);
       },
       [](TChartSeries& S) { return S.ValueFormat() == QStringLiteral("0.000"); }, false},
      {"percent format", [](TFormZuzSeries& P) { P.EPercentFormat->SetText(QStringLiteral("##0 %")); },
       [](TChartSeries& S) { return S.PercentFormat() == QStringLiteral("##0 %"); }, false},
      {"depth 30", [](TFormZuzSeries& P) { P.EDepth->SetText(QStringLiteral("30")); },
       [](TChartSeries& S) { return S.Depth() == 30; }, false},
      // The depth edit's range is 0 to 1200, also for a typed number.
      {"depth 5000 typed", [](TFormZuzSeries& P) { P.EDepth->SetText(QStringLiteral("5000")); },
       [](TChartSeries& S) { return S.Depth() == 1200; }, false},
      {"depth -7 typed", [](TFormZuzSeries& P) { P.EDepth->SetText(QStringLiteral("-7")); },
       [](TChartSeries& S) { return S.Depth() == 0; }, false},
      {"cursor",
       [](TFormZuzSeries& P) { ChooseItem(P.CBCursor, P.CBCursor->Items()->IndexOf(QStringLiteral("HandPoint"))); },
       [](TChartSeries& S) { return S.Cursor() == crHandPoint; }, false},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    SetUp();
    Open(Kind("TLineSeries"));
    OpenTab(Page->TabGeneral);
    const QImage Before = Render();
    Row.Input(*Page);
    EXPECT_TRUE(Row.Holds(*Kind("TLineSeries")));
    if (Row.Paints) {
      EXPECT_NE(Render(), Before);
    }
    TearDown();
  }
}

TEST_F(SeriesPageTest, FillingTheGeneralTabWritesNothingBack)
{
  TChartSeries* Line = Kind("TLineSeries");
  Line->SetDepth(-1);
  Line->SetValueFormat(QStringLiteral("#,##0.0"));
  Open(Line);
  OpenTab(Page->TabGeneral);
  EXPECT_TRUE(Page->CBDepth->Checked());
  EXPECT_EQ(Line->Depth(), -1);
  EXPECT_EQ(Page->CBFormat->Text(), QStringLiteral("#,##0.0"));
  EXPECT_EQ(Line->ValueFormat(), QStringLiteral("#,##0.0"));
  // Auto unchecked writes the up-down's depth.
  ToggleCheck(Page->CBDepth);
  EXPECT_EQ(Line->Depth(), 0);
}

TEST_F(SeriesPageTest, LegendAndHoverEditorsFollowTheSeries)
{
  Open(Kind("TLineSeries"));
  OpenTab(Page->TabGeneral);
  Page->PageControl1->ClickTab(Page->TabLegend->TabIndex());
  ASSERT_NE(Page->ILegend, nullptr);
  EXPECT_EQ(Page->ILegend->Image, Kind("TLineSeries")->Legend()->Picture());
  // The legend entry places its picture itself: no "Bounds" tab, also
  // after the editor refreshed.
  EXPECT_FALSE(Page->ILegend->TabBounds->TabVisible());
  Page->PageControl1->ClickTab(Page->TabHover->TabIndex());
  ASSERT_NE(Page->IHover, nullptr);
  TBackImageEditor* Legend = Page->ILegend;
  TFormZuzShape* Hover = Page->IHover;
  Open(Kind("TBarSeries"));
  EXPECT_EQ(Page->ILegend, Legend);
  EXPECT_EQ(Page->IHover, Hover);
  EXPECT_EQ(Page->ILegend->Image, Kind("TBarSeries")->Legend()->Picture());
  EXPECT_FALSE(Page->ILegend->TabBounds->TabVisible());
  EXPECT_EQ(Page->IHover->TheShape, Kind("TBarSeries")->Selected()->Hover());
}

// The legend picture's "Browse", the hover box's colour button and a
// kind page's pen button wait on a dialog (a file dialog, the colour
// dialog, the pen dialog) while the program frees the series: the page
// then lets go of the editors it built on the series and its parts, and
// the answer reaches neither those editors nor the series.
TEST_F(SeriesPageTest, ASeriesFreedWhileAnEditorsDialogWaitsIsLeftAlone)
{
  struct Case {
    const char* Name;
    // The General tab's sub-tab, else the kind's own page.
    TTabSheet* TFormZuzSeries::*Tab;
    std::function<void(TFormZuzSeries&)> Click;
  };
  const String File =
      QDir(QString::fromLocal8Bit(qgetenv("FATHOMIX_TEST_DATA"))).filePath(QStringLiteral("series_org_page.png"));
  const Case Cases[] = {
      {"legend picture, Browse", &TFormZuzSeries::TabLegend, [](TFormZuzSeries& P) { P.ILegend->BBrowse->Click(); }},
      {"legend picture, filter gallery", &TFormZuzSeries::TabLegend,
       [&File](TFormZuzSeries& P) {
         P.ILegend->Image->LoadFromFile(File);
         P.ILegend->PageControl1->ClickTab(P.ILegend->TabFilters->TabIndex());
         P.ILegend->IFilters->BAdd->Click();
       }},
      {"hover box, colour", &TFormZuzSeries::TabHover, [](TFormZuzSeries& P) { P.IHover->BBackColor->Click(); }},
      {"hover box, sub-gradient", &TFormZuzSeries::TabHover,
       [](TFormZuzSeries& P) {
         P.IHover->PC1->ClickTab(P.IHover->TabPattern->TabIndex());
         TBrushDialog* Brush = P.IHover->FBrushEditor;
         Brush->PageControl1->ClickTab(Brush->TabGradient->TabIndex());
         TZuzGradientEditor* Gradient = Brush->FGradientEditor;
         Gradient->PageControl1->ClickTab(Gradient->TabSheet5->TabIndex());
         Gradient->BSubEdit->Click();
       }},
      {"hover box, pattern picture", &TFormZuzSeries::TabHover,
       [](TFormZuzSeries& P) {
         P.IHover->PC1->ClickTab(P.IHover->TabPattern->TabIndex());
         TBrushDialog* Brush = P.IHover->FBrushEditor;
         Brush->PageControl1->ClickTab(Brush->TabCustom->TabIndex());
         Brush->Button1->Click();
       }},
      {"hover box, font", &TFormZuzSeries::TabHover,
       [](TFormZuzSeries& P) {
         P.IHover->PC1->ClickTab(P.IHover->TabText->TabIndex());
         P.IHover->FFontEditor->Button3->Click();
       }},
      {"series colour", &TFormZuzSeries::TabLegend, [](TFormZuzSeries& P) { P.PaintBox1->OnClick(P.PaintBox1); }},
      {"high-low line page, pen", nullptr,
       [this](TFormZuzSeries&) { FormatEditor<THighLowLineEditor>()->BPen->Click(); }},
  };
  const auto OldColour = ZuzColorDialog;
  const auto OldFile = FileDialogExecute;
  const auto OldModal = ZuzShowModalDialog;
  const auto OldFont = FontDialogExecute;
  const auto Restore = qScopeGuard([&] {
    ZuzColorDialog = OldColour;
    FileDialogExecute = OldFile;
    ZuzShowModalDialog = OldModal;
    FontDialogExecute = OldFont;
  });
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    TChartSeries* Line = C.Tab ? Kind("TLineSeries") : AddKind<THighLowLineSeries>("Range");
    Open(Line);
    if (C.Tab) {
      OpenTab(Page->TabGeneral);
      Page->PageControl1->ClickTab((Page->*C.Tab)->TabIndex());
    }
    ZuzShowModalDialog = [&](TForm*) {
      delete Line;
      Line = nullptr;
      return mrOk;
    };
    FontDialogExecute = [&](TFont& Font) {
      delete Line;
      Line = nullptr;
      Font.SetSize(31);
      return true;
    };
    ZuzColorDialog = [&](TComponent*, TColor& Colour, TColorDialogOptions, std::vector<TColor>&) {
      delete Line;
      Line = nullptr;
      Colour = 0x445566;
      return true;
    };
    FileDialogExecute = [&](const TFileDialogRequest&) {
      delete Line;
      Line = nullptr;
      return File;
    };
    C.Click(*Page);
    EXPECT_EQ(Line, nullptr) << "the dialog was shown";
    EXPECT_EQ(Page->ILegend, nullptr);
    EXPECT_EQ(Page->IHover, nullptr);
    EXPECT_EQ(FormatEditor<THighLowLineEditor>(), nullptr);
  }
}

TEST_F(SeriesPageTest, CustomAxesAreListedUnderTheirOrientation)
{
  TChartAxis* H = Chart->CustomAxes()->Add();
  H->SetHorizontal(true);
  TChartAxis* V = Chart->CustomAxes()->Add();
  V->SetHorizontal(false);
  Open(Kind("TLineSeries"));
  OpenTab(Page->TabGeneral);
  ASSERT_EQ(Page->CBHorizAxis->Items()->Count(), 4);
  ASSERT_EQ(Page->CBVertAxis->Items()->Count(), 4);
  EXPECT_EQ(Page->CBHorizAxis->Items()->Strings(3), QStringLiteral("Custom  0"));
  EXPECT_EQ(Page->CBVertAxis->Items()->Strings(3), QStringLiteral("Custom  1"));
  ChooseItem(Page->CBVertAxis, 3);
  EXPECT_EQ(Kind("TLineSeries")->VertAxis(), aCustomVertAxis);
  EXPECT_EQ(Kind("TLineSeries")->CustomVertAxis(), V);
  // Refilling keeps the three fixed items and selects the custom one.
  Page->FillAxes();
  OpenTab(Page->TabMarks);
  OpenTab(Page->TabGeneral);
  EXPECT_EQ(Page->CBVertAxis->ItemIndex(), 3);
  EXPECT_EQ(Page->CBHorizAxis->Items()->Count(), 4);
}

TEST_F(SeriesPageTest, TheDepthBoxEditsOnlyARealDepthList)
{
  // A line has no depth values: its Y list must not become date-time
  // through the "Z" box, which stays hidden.
  Chart->SetView3D(true);
  Open(Kind("TLineSeries"));
  OpenTab(Page->TabGeneral);
  EXPECT_FALSE(Page->CBZDateTime->Visible());
  EXPECT_FALSE(Kind("TLineSeries")->YValues()->DateTime());
}

TEST_F(SeriesPageTest, DepthControlsOnlyForSeriesOfFewerThanThreeValueLists)
{
  struct TRow {
    TChartSeries* S;
    bool Shown;
  };
  TChartSeries* Bubble = AddKind<TBubbleSeries>("Bubbles"); // X, Y and radius
  TChartSeries* Gantt = AddKind<TGanttSeries>("Works");     // start, end and Y
  for (const TRow& Row : {TRow{Kind("TLineSeries"), true}, TRow{Bubble, false}, TRow{Gantt, false}}) {
    SCOPED_TRACE(Row.S->ClassName().toStdString());
    Open(Row.S);
    OpenTab(Page->TabGeneral);
    for (TControl* C : std::initializer_list<TControl*>{Page->LDepth, Page->EDepth, Page->UDDepth, Page->CBDepth})
      EXPECT_EQ(C->Visible(), Row.Shown) << C->Name().toStdString();
  }
}

TEST_F(SeriesPageTest, SortChoicesOrderTheValueListsAndThePoints)
{
  TChartSeries* Bar = Kind("TBarSeries");
  Open(Bar);
  OpenTab(Page->TabGeneral);
  ASSERT_GE(Page->CBSortBy->Items()->IndexOf(Bar->YValues()->Name()), 2);
  const int32_t ByY = Page->CBSortBy->Items()->IndexOf(Bar->YValues()->Name());
  struct TSort {
    const char* Name;
    int32_t By;
    int32_t Order;
    TChartListOrder YOrder;
    QStringList Labels;
  };
  const TSort Rows[] = {
      {"Y descending", ByY, 1, loDescending, {"Coll", "Eigg", "Mull", "Tiree", "Iona", "Oban"}},
      {"Y ascending", ByY, 0, loAscending, {"Oban", "Iona", "Tiree", "Mull", "Eigg", "Coll"}},
      {"text ascending", 1, 0, loNone, {"Coll", "Eigg", "Iona", "Mull", "Oban", "Tiree"}},
      {"none keeps the points", 0, 0, loNone, {"Coll", "Eigg", "Iona", "Mull", "Oban", "Tiree"}},
  };
  for (const TSort& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Page->CBSortOrder->SetItemIndex(Row.Order);
    ChooseItem(Page->CBSortBy, Row.By);
    EXPECT_EQ(Bar->YValues()->Order(), Row.YOrder);
    EXPECT_EQ(Bar->XValues()->Order(), loNone);
    QStringList Labels;
    for (int32_t I = 0; I < Bar->Count(); ++I)
      Labels << Bar->XLabel(I);
    EXPECT_EQ(Labels, Row.Labels);
    EXPECT_EQ(Page->CBSortOrder->Enabled(), Row.By != 0);
    EXPECT_EQ(Page->CBCaseSensitive->Enabled(), Row.By == 1);
  }
}

TEST_F(SeriesPageTest, DataSourceChoicesSetManualDataSourceAndFunction)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  Open(Line);
  OpenTab(Page->TabDataSource);
  // Points typed by code count as manual: the grid shows them.
  EXPECT_EQ(Page->CBDataSourcestyle->ItemIndex(), 0);
  EXPECT_TRUE(Page->ChartGrid1->Visible());
  EXPECT_EQ(Page->ChartGrid1->Series(), Line);

  // "Series" alone changes nothing until Apply.
  ChooseItem(Page->CBDataSourcestyle, 2);
  EXPECT_TRUE(Page->PanelSeriesSource->Visible());
  EXPECT_EQ(Line->DataSource(), nullptr);
  ChooseItem(Page->CBSeriesSource, Page->CBSeriesSource->Items()->IndexOfObject(Bar));
  EXPECT_TRUE(Page->BApplySource->Enabled());
  Page->BApplySource->Click();
  EXPECT_EQ(Line->DataSource(), Bar);
  EXPECT_TRUE(Page->BClearSource->Enabled());

  // "Function" embeds the function page.
  ChooseItem(Page->CBDataSourcestyle, 3);
  EXPECT_NE(dynamic_cast<TZuzFuncEditor*>(Page->DataSourceStyle), nullptr);

  // "Manual" drops the source and the function and marks the data manual.
  Line->SetFunction(new TAddZuzFunction(Line->Owner()));
  Line->ManualData = false;
  ChooseItem(Page->CBDataSourcestyle, 0);
  EXPECT_TRUE(Line->ManualData);
  EXPECT_EQ(Line->DataSource(), nullptr);
  EXPECT_EQ(Line->FunctionType(), nullptr);
  EXPECT_EQ(Page->DataSourceStyle, nullptr);

  // "Random" with its sample count: default, then 12 applied.
  ChooseItem(Page->CBDataSourcestyle, 1);
  EXPECT_TRUE(Page->PanelRandomSource->Visible());
  EXPECT_EQ(Page->ESamples->Text(), QString::number(Line->NumSampleValues()));
  EXPECT_TRUE(Page->CBSamplesDefault->Checked());
  EXPECT_FALSE(Page->CBSamplesDefault->Enabled());
  EXPECT_FALSE(Page->BApplyRandom->Enabled());
  TypeText(Page->ESamples, QStringLiteral("12"));
  EXPECT_EQ(Line->INumSampleValues, 12);
  EXPECT_FALSE(Page->CBSamplesDefault->Checked());
  Page->BApplyRandom->Click();
  EXPECT_EQ(Line->Count(), 12);
  EXPECT_FALSE(Line->ManualData);
  // Letters count as the default count.
  TypeText(Page->ESamples, QStringLiteral("many"));
  EXPECT_EQ(Line->INumSampleValues, 0);
  EXPECT_TRUE(Page->CBSamplesDefault->Checked());
}

// A series fed by another opens "Series" on that source, with nothing to
// apply; "&Clear" takes the source away and leaves nothing to clear.
TEST_F(SeriesPageTest, ClearTakesTheSourceSeriesAway)
{
  TChartSeries* Area = Kind("TAreaSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  Area->SetDataSource(Bar);
  Open(Area);
  OpenTab(Page->TabDataSource);
  ASSERT_EQ(Page->CBDataSourcestyle->ItemIndex(), 2);
  EXPECT_EQ(Page->CBSeriesSource->SelectedObject(), Bar);
  EXPECT_TRUE(Page->BClearSource->Enabled());
  EXPECT_FALSE(Page->BApplySource->Enabled());
  Page->BClearSource->Click();
  EXPECT_EQ(Area->DataSource(), nullptr);
  EXPECT_EQ(Page->CBSeriesSource->ItemIndex(), -1);
  EXPECT_FALSE(Page->BClearSource->Enabled());
  EXPECT_FALSE(Page->BApplySource->Enabled());
}

namespace {

// An external source kind as a later subsystem registers one: a
// description, an editor page named by class name, and new items to make.
int TideSourcesAlive = 0;

class TTideGaugeSource : public TZuzSeriesSource {
public:
  explicit TTideGaugeSource(TComponent* AOwner) : TZuzSeriesSource(AOwner) { ++TideSourcesAlive; }
  ~TTideGaugeSource() override { --TideSourcesAlive; }
  String ClassName() const override { return QStringLiteral("TTideGaugeSource"); }
  String Description() const override { return QStringLiteral("Tide gauge"); }
  String EditorClass() const override { return QStringLiteral("TTideGaugeSourceEditor"); }
  bool HasNew() const override { return true; }
};

class TTideGaugeSourceEditor : public TBaseSourceEditor {
public:
  using TBaseSourceEditor::TBaseSourceEditor;
  String ClassName() const override { return QStringLiteral("TTideGaugeSourceEditor"); }
};

[[maybe_unused]] const TClassInfo& TideGaugeSourceClass =
    PublishClass<TTideGaugeSource>("TTideGaugeSource", "TZuzSeriesSource");
[[maybe_unused]] const TClassInfo& TideGaugeSourceEditorClass =
    PublishClass<TTideGaugeSourceEditor>("TTideGaugeSourceEditor", "TBaseSourceEditor");

// The kind is listed while the object lives.
class TTideGaugeKind {
public:
  TTideGaugeKind() { ZuzSources().push_back(ClassInfoFor<TTideGaugeSource>()); }
  ~TTideGaugeKind() { std::erase(ZuzSources(), ClassInfoFor<TTideGaugeSource>()); }
};

} // namespace

TEST_F(SeriesPageTest, ExternalSourceKindsAreListedChosenAndDropped)
{
  TTideGaugeKind Kind;
  TChartSeries* Line = this->Kind("TLineSeries");
  TChartSeries* Bar = this->Kind("TBarSeries");
  Open(Line);
  OpenTab(Page->TabDataSource);
  const int32_t Item = Page->CBDataSourcestyle->Items()->IndexOf(QStringLiteral("Tide gauge"));
  ASSERT_GE(Item, 4);
  // Choosing the kind embeds its editor page for the series, and offers
  // the data buttons that have something to do.
  Page->NewDataButton->OnClick = [](TObject*) {};
  ChooseItem(Page->CBDataSourcestyle, Item);
  ASSERT_NE(dynamic_cast<TTideGaugeSourceEditor*>(Page->DataSourceStyle), nullptr);
  EXPECT_EQ(Page->DataSourceStyle->Tag(), reinterpret_cast<intptr_t>(Line));
  EXPECT_TRUE(Page->NewDataButton->Visible());
  EXPECT_FALSE(Page->EditDataButton->Visible());
  EXPECT_TRUE(Page->Timer1->Enabled());
  Page->Timer1->OnTimer(Page->Timer1);
  EXPECT_FALSE(Page->Timer1->Enabled());
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabDataSource);

  // A series fed by a source of the kind opens on its item.
  auto* Gauge = new TTideGaugeSource(Bar);
  Gauge->SetSeries(Bar);
  Bar->SetDataSource(Gauge);
  ASSERT_EQ(TideSourcesAlive, 1);
  Open(Bar);
  EXPECT_EQ(Page->CBDataSourcestyle->ItemIndex(), Item);
  // "Manual" frees the source the series owns.
  ChooseItem(Page->CBDataSourcestyle, 0);
  EXPECT_EQ(Bar->DataSource(), nullptr);
  EXPECT_EQ(TideSourcesAlive, 0);
  EXPECT_TRUE(Bar->ManualData);
}

// An embedded source editor with a choice not yet applied asks first:
// Cancel keeps the tab, the form open and the editor; No lets them go.
// The top bar: the kind's gallery name and the title on one line (the
// component name for a blank title), "Persistent" only for a host that
// offers it and a series that is no template; every chart event reaches
// OnZuzEvent.
TEST_F(SeriesPageTest, TheTopBarNamesTheSeriesAndOffersPersistence)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  Line->SetTitle(QStringLiteral("Depth\rtrack"));
  Bar->SetTitle(QStringLiteral("  "));
  int Events = 0;
  Page->OnZuzEvent = [&](TFormZuzSeries* Sender, TZuzEvent*) {
    EXPECT_EQ(Sender, Page);
    ++Events;
  };
  Open(Line);
  EXPECT_EQ(Page->LabelSeriesClass->Caption(), QStringLiteral("Line: Depth track"));
  EXPECT_FALSE(Page->CBPersistent->Visible());
  Page->IsDssGraph = true;
  Open(Bar);
  EXPECT_EQ(Page->LabelSeriesClass->Caption(), QStringLiteral("Bar: ") + Bar->Name());
  EXPECT_TRUE(Page->CBPersistent->Visible());
  EXPECT_FALSE(Page->CBPersistent->Checked());
  ToggleCheck(Page->CBPersistent);
  EXPECT_NE(Bar->Style() & tssIsPersistent, 0);
  ToggleCheck(Page->CBPersistent);
  EXPECT_EQ(Bar->Style() & tssIsPersistent, 0);
  Line->SetStyle(static_cast<TChartSeriesStyle>(Line->Style() | tssIsTemplate | tssIsPersistent));
  Open(Line);
  EXPECT_FALSE(Page->CBPersistent->Visible());
  const int Before = Events;
  Bar->SetSeriesColor(0x00A0FF);
  EXPECT_GT(Events, Before);
  // Retitled while the page showed it (the series list's "Title..."), the
  // series chosen again shows its new title though its pages stay.
  Open(Bar);
  const TForm* Pages = FormatEditor<TForm>();
  Bar->SetTitle(QStringLiteral("Slipway"));
  Open(Bar);
  EXPECT_EQ(FormatEditor<TForm>(), Pages);
  EXPECT_EQ(Page->LabelSeriesClass->Caption(), QStringLiteral("Bar: Slipway"));
}

TEST_F(SeriesPageTest, AnEmbeddedSourceEditorMayRefuseToGo)
{
  TChartSeries* Line = Kind("TLineSeries");
  Open(Line);
  OpenTab(Page->TabDataSource);
  ChooseItem(Page->CBDataSourcestyle, 3);
  TBaseSourceEditor* Editor = Page->DataSourceStyle;
  ASSERT_NE(Editor, nullptr);
  const auto OldQuestion = YesNoCancelDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoCancelDialogExecute = OldQuestion; });
  int Asked = 0;
  TModalResult Answer = mrCancel;
  YesNoCancelDialogExecute = [&](const String&) {
    ++Asked;
    return Answer;
  };
  Editor->BApply->SetEnabled(true);
  bool Allow = true;
  Page->PageSeriesChanging(Page->PageSeries, Allow);
  EXPECT_FALSE(Allow);
  EXPECT_FALSE(Page->ChangingPage);
  EXPECT_FALSE(Page->FormCloseQuery());
  Page->PageSeries->ClickTab(Page->TabGeneral->TabIndex());
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabDataSource);
  // Another series: the refusing editor stays and the page is left as it is.
  Page->DestroySeriesForms();
  EXPECT_EQ(Page->DataSourceStyle, Editor);
  EXPECT_EQ(Asked, 4);
  // The host asking for its own tab leaves ChangingPage alone.
  Answer = mrNo;
  Allow = false;
  Page->PageSeriesChanging(Page->Owner(), Allow);
  EXPECT_TRUE(Allow);
  EXPECT_FALSE(Page->ChangingPage);
  EXPECT_FALSE(Editor->BApply->Enabled());
  Page->PageSeriesChanging(Page->PageSeries, Allow);
  EXPECT_TRUE(Allow);
  EXPECT_TRUE(Page->ChangingPage);
  Page->PageSeriesChange();
  EXPECT_FALSE(Page->ChangingPage);
  EXPECT_TRUE(Page->FormCloseQuery());
}

// The series freed by program code while its source editor holds changes
// not applied: the user is not asked whether to apply them (there is no
// series left to take them, and the program is in the middle of freeing),
// and no source editor stays on the freed series.
TEST_F(SeriesPageTest, ASeriesFreedWithChangesNotAppliedAsksNothing)
{
  TChartSeries* Line = Kind("TLineSeries");
  Open(Line);
  OpenTab(Page->TabDataSource);
  ChooseItem(Page->CBDataSourcestyle, 3);
  ASSERT_NE(Page->DataSourceStyle, nullptr);
  const auto OldQuestion = YesNoCancelDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoCancelDialogExecute = OldQuestion; });
  int Asked = 0;
  YesNoCancelDialogExecute = [&](const String&) {
    ++Asked;
    return mrCancel;
  };
  Page->DataSourceStyle->BApply->SetEnabled(true);
  delete Line;
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(Page->DataSourceStyle, nullptr);
}

TEST_F(SeriesPageTest, DataSourceTabOpensOnTheSeriesOwnSource)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Point = Kind("TPointSeries");
  TChartSeries* Area = Kind("TAreaSeries");
  Point->FillSampleValues(8); // sample values: not manual
  Area->SetDataSource(Kind("TBarSeries"));
  Line->Clear();
  struct TRow {
    TChartSeries* S;
    int32_t Item;
  };
  for (const TRow& Row : {TRow{Line, 0}, TRow{Point, 1}, TRow{Area, 2}}) {
    SCOPED_TRACE(Row.S->Name().toStdString());
    Open(Row.S);
    OpenTab(Page->TabDataSource);
    EXPECT_EQ(Page->CBDataSourcestyle->ItemIndex(), Row.Item);
    OpenTab(Page->TabGeneral);
  }
}

TEST_F(SeriesPageTest, HiddenDataSourceTabReopensOnFormat)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  Open(Line);
  OpenTab(Page->TabDataSource);
  Bar->SetStyle(tssHideDataSource);
  Open(Bar);
  EXPECT_FALSE(Page->TabDataSource->TabVisible());
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TheTabSheet);
}

TEST_F(SeriesPageTest, RemovingTheEditedSeriesEmptiesThePage)
{
  TChartSeries* Line = Kind("TLineSeries");
  Open(Line);
  ASSERT_NE(FormatEditorOf(Page), nullptr);
  Chart->RemoveSeries(Line);
  EXPECT_EQ(Page->TheSeries, nullptr);
  EXPECT_FALSE(Page->PageSeries->Visible());
  EXPECT_EQ(FormatEditorOf(Page), nullptr);
  EXPECT_EQ(Page->CBSeries->Items()->IndexOfObject(Line), -1);
  delete Line;
  // Another series still opens.
  Open(Kind("TBarSeries"));
  EXPECT_TRUE(Page->PageSeries->Visible());
}

// The marks symbol editor, kept across series, lets go of a freed series
// as well (with the border editor it made): the next series' symbol shows.
TEST_F(SeriesPageTest, TheMarksSymbolEditorLetsGoOfAFreedSeries)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  Open(Line);
  OpenTab(Page->TabMarks);
  Page->PageControlMarks->ClickTab(Page->TabMarksSymbol->TabIndex());
  ASSERT_NE(Page->IMarksSymbol, nullptr);
  Page->IMarksSymbol->PC1->ClickTab(Page->IMarksSymbol->TabBorder->TabIndex());
  delete Line;
  Open(Bar);
  QApplication::processEvents();
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabMarks);
  ASSERT_NE(Page->IMarksSymbol, nullptr);
  EXPECT_EQ(Page->IMarksSymbol->TheShape, Bar->Marks()->Symbol());
  Page->IMarksSymbol->PC1->ClickTab(Page->IMarksSymbol->TabBorder->TabIndex());
  QApplication::processEvents();
}

// A series the "Series" panel offers as source may be freed while the
// panel shows it: it is no longer offered, so that Apply cannot give the
// edited series a freed source.
TEST_F(SeriesPageTest, AFreedSourceCandidateIsNoLongerOffered)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  TChartSeries* Area = Kind("TAreaSeries");
  Open(Line);
  OpenTab(Page->TabDataSource);
  ChooseItem(Page->CBDataSourcestyle, 2);
  const int32_t Offered = Page->CBSeriesSource->Items()->Count();
  ASSERT_GE(Page->CBSeriesSource->Items()->IndexOfObject(Bar), 0);
  ChooseItem(Page->CBSeriesSource, Page->CBSeriesSource->Items()->IndexOfObject(Bar));
  delete Bar;
  EXPECT_EQ(Page->CBSeriesSource->Items()->IndexOfObject(Bar), -1);
  EXPECT_EQ(Page->CBSeriesSource->Items()->Count(), Offered - 1);
  EXPECT_EQ(Page->CBSeriesSource->ItemIndex(), -1) << "the freed choice is not left selected";
  Page->BApplySource->Click();
  EXPECT_EQ(Line->DataSource(), nullptr);
  // The others are still offered and applied.
  ChooseItem(Page->CBSeriesSource, Page->CBSeriesSource->Items()->IndexOfObject(Area));
  Page->BApplySource->Click();
  EXPECT_EQ(Line->DataSource(), Area);
}

// The legend-picture and hover editors, kept across series, must not keep
// the parts of an edited series that is freed: the next series opens on
// the same pages, each showing the new series' legend picture and hover.
TEST_F(SeriesPageTest, LegendAndHoverEditorsLetGoOfAFreedSeries)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  for (TTabSheet* Last : {Page->TabLegend, Page->TabHover}) {
    SCOPED_TRACE(Last->Caption().toStdString());
    TChartSeries* Gone = Last == Page->TabLegend ? Line : Bar;
    TChartSeries* Next = Last == Page->TabLegend ? Bar : Kind("TPointSeries");
    Open(Gone);
    OpenTab(Page->TabGeneral);
    Page->PageControl1->ClickTab(Page->TabHover->TabIndex());
    Page->IHover->PC1->ClickTab(Page->IHover->TabBorder->TabIndex());
    Page->PageControl1->ClickTab(Page->TabLegend->TabIndex());
    Page->PageControl1->ClickTab(Last->TabIndex());
    delete Gone;
    EXPECT_EQ(Page->TheSeries, nullptr);
    Open(Next);
    QApplication::processEvents();
    EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabGeneral);
    EXPECT_EQ(Page->PageControl1->ActivePage(), Last);
    ASSERT_NE(Last == Page->TabLegend ? static_cast<TForm*>(Page->ILegend) : Page->IHover, nullptr);
    if (Page->ILegend) {
      EXPECT_EQ(Page->ILegend->Image, Next->Legend()->Picture());
    }
    if (Page->IHover) {
      EXPECT_EQ(Page->IHover->TheShape, Next->Selected()->Hover());
    }
    Page->PageControl1->ClickTab(Page->TabLegend->TabIndex());
    Page->PageControl1->ClickTab(Page->TabHover->TabIndex());
    ASSERT_NE(Page->ILegend, nullptr);
    ASSERT_NE(Page->IHover, nullptr);
    EXPECT_EQ(Page->ILegend->Image, Next->Legend()->Picture());
    EXPECT_EQ(Page->IHover->TheShape, Next->Selected()->Hover());
    Page->IHover->PC1->ClickTab(Page->IHover->TabBorder->TabIndex());
    QApplication::processEvents();
  }
}

TEST_F(SeriesPageTest, AFreedChartLeavesNoListenerBehind)
{
  Open(Kind("TLineSeries"));
  EXPECT_EQ(Page->TheChart, Chart.get());
  Chart.reset();
  EXPECT_EQ(Page->TheChart, nullptr);
  EXPECT_EQ(Page->TheSeries, nullptr);
}

TEST_F(SeriesPageTest, EditSeriesDialogShowsOneSeriesWithoutSelectorAndDataSource)
{
  TChartSeries* Bar = Kind("TBarSeries");
  std::unique_ptr<TFormZuzSeries> Dialog(CreateSeriesDialog(Host->Form(), Bar));
  EXPECT_EQ(Dialog->Caption(), QStringLiteral("Editing Series4"));
  EXPECT_EQ(Dialog->BorderStyle(), bsSizeable);
  EXPECT_EQ(Dialog->BorderIcons(), BorderIconBit(biSystemMenu)) << "no minimize or maximize button";
  EXPECT_FALSE(Dialog->Scaled()) << "not scaled to the screen's resolution";
  EXPECT_FALSE(Dialog->PanelTop->Visible());
  EXPECT_FALSE(Dialog->TabDataSource->TabVisible());
  EXPECT_EQ(Dialog->PageSeries->ActivePage(), Dialog->TheTabSheet);
  EXPECT_NE(dynamic_cast<TBarSeriesEditor*>(FormatEditorOf(Dialog.get())), nullptr);
  std::unique_ptr<TFormZuzSeries> PieDialog(CreateSeriesDialog(Host->Form(), Kind("TPieSeries")));
  EXPECT_EQ(PieDialog->PageSeries->ActivePage(), PieDialog->TheTabSheet);
}

// The dialog's owner (the tool page that opened it) freed while it waits
// frees it too: it is not freed a second time.
TEST_F(SeriesPageTest, EditSeriesDialogOutlivesItsOwner)
{
  for (bool Ok : {true, false}) {
    SCOPED_TRACE(Ok ? "OK" : "Cancel");
    auto* Owner = new TForm(nullptr);
    TEveryDialogWaits Dialogs([&Owner] { delete std::exchange(Owner, nullptr); }, Ok);
    EditSeriesDialog(Owner, Kind("TBarSeries"));
    EXPECT_EQ(Dialogs.Shown(), 1);
    EXPECT_EQ(Owner, nullptr);
  }
}

TEST_F(SeriesPageTest, SeriesEditorFormFindsRegisteredPagesOnly)
{
  EXPECT_EQ(SeriesEditorForm(Kind("TLineSeries")), ClassInfoFor<TCustomSeriesEditor>());
  EXPECT_EQ(SeriesEditorForm(Kind("TPointSeries")), ClassInfoFor<TSeriesPointerEditor>());
  EXPECT_EQ(SeriesEditorForm(Kind("TPieSeries")), ClassInfoFor<TPieSeriesEditor>());
  EXPECT_EQ(SeriesEditorForm(nullptr), nullptr);
}

TEST_F(SeriesPageTest, InsertSeriesFormOutsideASeriesPageMakesAnUnshownEditor)
{
  TChartSeries* Line = Kind("TLineSeries");
  TPanel* Host2 = Host->AddPage();
  TForm* Editor =
      TFormZuzSeries::InsertSeriesForm(Host2, ClassInfoFor<TSeriesPointerEditor>(), 1, QStringLiteral("Point"), Line);
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->Owner(), Host2);
  EXPECT_EQ(Editor->Caption(), QStringLiteral("Point"));
  EXPECT_EQ(Editor->Tag(), reinterpret_cast<intptr_t>(Line));
  EXPECT_FALSE(Editor->Visible());
}

// A master series whose points are the sums of detail series: the main
// grid is read-only, the detail panel shows the detail of the grid's row
// with the row's point as the total, in the series' value format.
TEST_F(SeriesPageTest, TheDetailPanelFollowsTheMainGridsRow)
{
  TChartSeries* Line = Kind("TLineSeries");
  Line->Clear();
  TChartSeries* Quay = Line->Detail()->CreateNew(Line);
  Quay->Add(1200);
  Quay->Add(300);
  TChartSeries* Slip = Line->Detail()->CreateNew(Line);
  Slip->Add(5);
  Line->Detail()->ReCalculate();
  Open(Line);
  OpenTab(Page->TabDataSource);
  ASSERT_EQ(Page->CBDataSourcestyle->ItemIndex(), 0);
  EXPECT_TRUE(Page->PanelDetail->Visible());
  EXPECT_TRUE(Page->CBAggregate->Visible());
  // Already where the strip's resizing keeps it: whole, at any page width.
  EXPECT_EQ(Page->CBAggregate->Left() + Page->CBAggregate->Width(), Page->PanTop->Width() - 6);
  EXPECT_TRUE(Page->ChartGrid1->ReadOnly());
  EXPECT_FALSE(Page->DetailGrid->AllowInsertSeries());
  EXPECT_EQ(Page->LabelDetail->Caption(), QStringLiteral("Sum"));
  // Rows 0 and 1 are the grid's fixed rows: row 2 is the first point.
  struct TRow {
    int32_t GridRow;
    TChartSeries* Detail;
    const char* Total;
  };
  for (const TRow& Row : {TRow{3, Slip, "5"}, TRow{2, Quay, "1,500"}}) {
    SCOPED_TRACE(Row.GridRow);
    Page->ChartGrid1->SetRow(Row.GridRow);
    Page->ChartGrid1->OnClick(Page->ChartGrid1);
    EXPECT_EQ(Page->DetailGrid->Series(), Row.Detail);
    EXPECT_EQ(Page->LabelDetailTotal->Caption(), QString::fromLatin1(Row.Total));
  }
  ChooseItem(Page->CBAggregate, 1);
  EXPECT_EQ(Line->Detail()->Aggregate(), daCount);
  EXPECT_EQ(Page->LabelDetail->Caption(), QStringLiteral("Count"));
  // The aggregate box keeps 6 pixels from the strip's right edge.
  for (int32_t Width : {300, 420}) {
    Page->PanTop->SetWidth(Width);
    EXPECT_EQ(Page->CBAggregate->Left() + Page->CBAggregate->Width(), Page->PanTop->Width() - 6);
  }
}

// The page pointed at another master series: the detail grid and the
// total follow the new series' row, and never keep a detail series of the
// master shown before (whose detail would still take the typing), also
// where the new master has fewer points than the old one's row reached.
TEST_F(SeriesPageTest, TheDetailPanelLeavesTheEarlierMastersDetail)
{
  struct TMaster {
    TChartSeries* Series;
    std::vector<TChartSeries*> Details;
  };
  const auto MakeMaster = [](TChartSeries* S, std::initializer_list<double> Totals) {
    TMaster M{S, {}};
    S->Clear();
    for (const double Total : Totals) {
      TChartSeries* D = S->Detail()->CreateNew(S);
      D->Add(Total);
      M.Details.push_back(D);
    }
    S->Detail()->ReCalculate();
    return M;
  };
  const TMaster Line = MakeMaster(Kind("TLineSeries"), {10, 20, 30});
  const TMaster Bar = MakeMaster(Kind("TBarSeries"), {7});
  Open(Line.Series);
  OpenTab(Page->TabDataSource);
  Page->ChartGrid1->SetRow(4);
  Page->ChartGrid1->OnClick(Page->ChartGrid1);
  ASSERT_EQ(Page->DetailGrid->Series(), Line.Details[2]);
  ASSERT_EQ(Page->LabelDetailTotal->Caption(), QStringLiteral("30"));

  Open(Bar.Series);
  ASSERT_EQ(Page->PageSeries->ActivePage(), Page->TabDataSource);
  ASSERT_TRUE(Page->PanelDetail->Visible());
  // Its one point, the only row there is, shows its one detail.
  EXPECT_EQ(Page->DetailGrid->Series(), Bar.Details[0]) << "row " << Page->ChartGrid1->Row();
  EXPECT_EQ(Page->LabelDetailTotal->Caption(), QStringLiteral("7"));
  for (TChartSeries* D : Line.Details)
    EXPECT_NE(Page->DetailGrid->Series(), D);
}

// "Random" shows the stored sample count; "Default" puts the series' own
// count back; "Clear" empties the series and goes back to "Manual".
TEST_F(SeriesPageTest, RandomShowsTheStoredCountAndClearGoesManual)
{
  TChartSeries* Point = Kind("TPointSeries");
  Point->FillSampleValues(8);
  Point->INumSampleValues = 7;
  ASSERT_NE(Point->NumSampleValues(), 7);
  Open(Point);
  OpenTab(Page->TabDataSource);
  ASSERT_EQ(Page->CBDataSourcestyle->ItemIndex(), 1);
  EXPECT_EQ(Page->ESamples->Text(), QStringLiteral("7"));
  EXPECT_FALSE(Page->CBSamplesDefault->Checked());
  EXPECT_TRUE(Page->CBSamplesDefault->Enabled());
  ToggleCheck(Page->CBSamplesDefault);
  EXPECT_EQ(Page->ESamples->Text(), QString::number(Point->NumSampleValues()));
  EXPECT_EQ(Point->INumSampleValues, Point->NumSampleValues());
  EXPECT_FALSE(Page->CBSamplesDefault->Enabled());
  Page->Button3->Click();
  EXPECT_EQ(Point->Count(), 0);
  EXPECT_TRUE(Point->ManualData);
  EXPECT_EQ(Page->CBDataSourcestyle->ItemIndex(), 0);
  EXPECT_TRUE(Page->ChartGrid1->Visible());
  EXPECT_FALSE(Page->PanelRandomSource->Visible());
}

TEST_F(SeriesPageTest, TheColourSwatchChoosesTheSeriesColour)
{
  TChartSeries* Line = Kind("TLineSeries");
  Open(Line);
  ASSERT_TRUE(Page->PaintBox1->Visible());
  const QImage Before = Render();
  {
    TColorDialogAnswer Teal(0x808000);
    Page->PaintBox1->OnClick(Page->PaintBox1);
  }
  EXPECT_EQ(Line->SeriesColor(), 0x808000);
  EXPECT_NE(Render(), Before);
}

TEST_F(SeriesPageTest, TheHostsSwitchesHideTheirTabs)
{
  Page->ShowTabGeneral = false;
  Page->ShowTabMarks = false;
  Page->ShowTabDataSource = false;
  Open(Kind("TLineSeries"));
  EXPECT_TRUE(Page->TheTabSheet->TabVisible());
  EXPECT_FALSE(Page->TabGeneral->TabVisible());
  EXPECT_FALSE(Page->TabMarks->TabVisible());
  EXPECT_FALSE(Page->TabDataSource->TabVisible());
}

namespace {
// A kind naming a page that no unit registered.
class TUnlistedPageLine : public TLineSeries {
public:
  using TLineSeries::TLineSeries;
  String GetEditorClass() const override { return QStringLiteral("TUnlistedSeriesPage"); }
};
} // namespace

// A kind whose page is not registered has no "Format" tab and opens on
// "General", in the dialog as on the page; the next kind with a page gets
// its "Format" tab back.
TEST_F(SeriesPageTest, AKindWithoutARegisteredPageOpensOnGeneral)
{
  auto* Odd = new TUnlistedPageLine(Chart.get());
  Odd->SetName(QStringLiteral("Odd"));
  Chart->AddSeries(Odd);
  Odd->Add(1);
  EXPECT_EQ(SeriesEditorForm(Odd), nullptr);
  std::unique_ptr<TFormZuzSeries> Dialog(CreateSeriesDialog(Host->Form(), Odd));
  EXPECT_EQ(Dialog->Caption(), QStringLiteral("Editing Odd"));
  EXPECT_FALSE(Dialog->TheTabSheet->TabVisible());
  EXPECT_EQ(Dialog->PageSeries->ActivePage(), Dialog->TabGeneral);
  Offer(Odd);
  Open(Odd);
  EXPECT_FALSE(Page->TheTabSheet->TabVisible());
  EXPECT_EQ(Page->PageSeries->ActivePage(), Page->TabGeneral);
  Open(Kind("TBarSeries"));
  EXPECT_TRUE(Page->TheTabSheet->TabVisible());
  EXPECT_NE(FormatEditorOf(Page), nullptr);
}

// ---------------------------------------------------------------------------
// Every tab of every kind opens; with FATHOMIX_SCREENSHOT_DIR set each is
// saved as a picture to look at.

namespace {
void VisitPages(TPageControl* Pages, const std::function<void(const QString&)>& Shot, const QString& Path, int Depth)
{
  for (int32_t I = 0; I < Pages->PageCount(); ++I) {
    TTabSheet* Tab = Pages->Pages(I);
    if (!Tab->TabVisible())
      continue;
    Pages->ClickTab(Tab->TabIndex());
    if (Pages->ActivePage() != Tab)
      Pages->SetActivePage(Tab);
    QApplication::processEvents();
    const QString Here =
        Path + QLatin1Char('_') + WithoutAccelerator(Tab->Caption()).replace(QLatin1Char(' '), QLatin1Char('-'));
    Shot(Here);
    if (Depth > 0)
      for (int32_t C = 0; C < Tab->ControlCount(); ++C) {
        // Page controls directly on the tab, or on a form embedded there.
        TControl* Child = Tab->Controls(C);
        if (auto* Inner = dynamic_cast<TPageControl*>(Child))
          VisitPages(Inner, Shot, Here, Depth - 1);
        else if (auto* Form = dynamic_cast<TForm*>(Child))
          for (int32_t F = 0; F < Form->ControlCount(); ++F)
            if (auto* Inner = dynamic_cast<TPageControl*>(Form->Controls(F)))
              VisitPages(Inner, Shot, Here, Depth - 1);
      }
  }
}
} // namespace

TEST_F(SeriesPageTest, EveryTabOfEverySeriesKindOpens)
{
  const QByteArray Dir = qgetenv("FATHOMIX_SCREENSHOT_DIR");
  if (!Dir.isEmpty())
    QDir().mkpath(QString::fromLocal8Bit(Dir));
  int32_t Shots = 0;
  const auto Shot = [&](const QString& Name) {
    ++Shots;
    // Stacking galleries are built by their timer's first tick.
    for (int32_t C = 0; C < Page->ComponentCount(); ++C)
      if (auto* Stack = dynamic_cast<TStackBarSeriesEditor*>(Page->Components(C)); Stack && Stack->Timer1->Enabled())
        Stack->Timer1->OnTimer(Stack->Timer1);
    if (Dir.isEmpty())
      return;
    Host->Form()->Handle()->grab().toImage().save(
        QDir(QString::fromLocal8Bit(Dir)).filePath(Name + QStringLiteral(".png")));
  };
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    TChartSeries* S = Chart->GetSeries(I);
    SCOPED_TRACE(S->ClassName().toStdString());
    Open(S);
    VisitPages(Page->PageSeries, Shot, S->ClassName(), 2);
    EXPECT_EQ(Page->TheSeries, S);
  }
  EXPECT_GT(Shots, 7 * 4);
}

// The editors the page keeps across series (the hover shape, the legend
// picture, the marks' symbol and margins) edit the series the page shows:
// put on another series while their tab is not on show, they do not stay
// on the first one's parts, which program code may free meanwhile (the
// page hears it, but the series is no longer the one it shows).
TEST_F(SeriesPageTest, KeptEditorsFollowThePageToAnotherSeries)
{
  struct TRow {
    const char* Name;
    // The tabs the user clicks to reach it.
    std::vector<TTabSheet * TFormZuzSeries::*> Tabs;
    // What the editor edits now (nullptr: it went, to be made again).
    std::function<const void*(TFormZuzSeries&)> Edits;
    std::function<const void*(TChartSeries&)> PartOf;
    TTabSheet* TFormZuzSeries::*Away;
  };
  const TRow Rows[] = {
      {"hover",
       {&TFormZuzSeries::TabGeneral, &TFormZuzSeries::TabHover},
       [](TFormZuzSeries& P) -> const void* { return P.IHover ? P.IHover->TheShape : nullptr; },
       [](TChartSeries& S) -> const void* { return S.Selected()->Hover(); },
       &TFormZuzSeries::TabMarks},
      {"marks symbol",
       {&TFormZuzSeries::TabMarks, &TFormZuzSeries::TabMarksSymbol},
       [](TFormZuzSeries& P) -> const void* { return P.IMarksSymbol ? P.IMarksSymbol->TheShape : nullptr; },
       [](TChartSeries& S) -> const void* { return S.Marks()->Symbol(); },
       &TFormZuzSeries::TabGeneral},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    auto* First = AddKind<TLineSeries>("First");
    auto* Second = AddKind<TBarSeries>("Second");
    Open(First);
    for (TTabSheet* TFormZuzSeries::*Tab : R.Tabs)
      OpenTab(Page->*Tab);
    ASSERT_EQ(R.Edits(*Page), R.PartOf(*First));
    OpenTab(Page->*R.Away);
    Open(Second);
    const void* Edited = R.Edits(*Page);
    EXPECT_TRUE(Edited == nullptr || Edited == R.PartOf(*Second));
    delete First;
    // The user goes back to the editor (a freed part read here is a crash,
    // or a valgrind error).
    for (TTabSheet* TFormZuzSeries::*Tab : R.Tabs)
      OpenTab(Page->*Tab);
    EXPECT_EQ(R.Edits(*Page), R.PartOf(*Second));
    delete Second;
  }
}

// A data source choice not applied is asked about when the editor closes
// (its close query) or the user leaves it, never by the page's going:
// freed by program code, or after the close query was answered, it asks
// nothing (a question there would wait inside the page's destructor).
TEST_F(SeriesPageTest, ThePageFreedAsksNothingAboutAChoiceNotApplied)
{
  Open(Kind("TLineSeries"));
  OpenTab(Page->TabDataSource);
  // The function page: a source editor with its own Apply.
  ChooseItem(Page->CBDataSourcestyle, 3);
  ASSERT_NE(Page->DataSourceStyle, nullptr);
  // A choice the user made and did not apply.
  Page->DataSourceStyle->BApply->SetEnabled(true);
  int32_t Asked = 0;
  YesNoCancelDialogExecute = [&Asked](const String&) {
    ++Asked;
    return mrNo;
  };
  const auto Restore = qScopeGuard([] { YesNoCancelDialogExecute = DefaultYesNoCancelDialog; });
  Page->FormCloseQuery();
  EXPECT_EQ(Asked, 1) << "the close query asks";
  Page->DataSourceStyle->BApply->SetEnabled(true);
  Asked = 0;
  delete Page;
  Page = nullptr;
  EXPECT_EQ(Asked, 0);
}

// The question about a data source choice not applied waits for the user
// when the user leaves that choice for another tab or another series
// (another source kind drops the choice unasked): program code may free
// the page meanwhile (the chart editor with its pages), or the series, or
// point the page at another series (the host's list followed the program).
// The page then neither reads nor writes itself nor the freed source
// editor after the answer, and shows what the program left it on.
TEST_F(SeriesPageTest, ThePageOrSeriesFreedWhileTheApplyQuestionWaits)
{
  enum TFreed { PageFreed, SeriesFreed, OtherSeriesShown };
  struct TLeave {
    const char* Name;
    std::function<void(TFormZuzSeries*)> Leave;
    bool Asks;
  };
  const TLeave Leaves[] = {
      {"another source kind chosen", [](TFormZuzSeries* P) { ChooseItem(P->CBDataSourcestyle, 0); }, false},
      {"another tab clicked", [](TFormZuzSeries* P) { P->PageSeries->ClickTab(P->TabGeneral->TabIndex()); }, true},
      {"another series chosen", [](TFormZuzSeries* P) { ChooseItem(P->CBSeries, 0); }, true},
  };
  const char* What[] = {", the page freed", ", the series freed", ", another series shown"};
  TChartSeries* Bar = Kind("TBarSeries");
  int32_t Made = 0;
  for (const TLeave& L : Leaves)
    for (TFreed Freed : {PageFreed, SeriesFreed, OtherSeriesShown})
      for (bool Ok : {true, false}) {
        SCOPED_TRACE(std::string(L.Name) + What[Freed] + (Ok ? ", Yes" : ", Cancel"));
        TChartSeries* Line = NewKind<TLineSeries>(QStringLiteral("Asked%1").arg(++Made).toLatin1().constData());
        Line->AddSampleValues(6);
        Offer(Line);
        Open(Line);
        OpenTab(Page->TabDataSource);
        ChooseItem(Page->CBDataSourcestyle, 3);
        ASSERT_NE(Page->DataSourceStyle, nullptr);
        Page->DataSourceStyle->BApply->SetEnabled(true);
        bool Waited = false;
        const int32_t Shown = DialogsShownWhile([&] { L.Leave(Page); },
                                                [&] {
                                                  Waited = true;
                                                  switch (Freed) {
                                                  case PageFreed:
                                                    delete Page;
                                                    Page = nullptr;
                                                    break;
                                                  case SeriesFreed:
                                                    delete Line;
                                                    break;
                                                  case OtherSeriesShown:
                                                    Page->TheSeries = Bar;
                                                    Page->SetCBSeries();
                                                    break;
                                                  }
                                                },
                                                Ok);
        // Leaving for the series the program shows meanwhile asks once more
        // about the same choice, which is still there; refused again, it
        // stays, and is asked about once more when the "Data Source" tab
        // is filled for that series.
        const int32_t Questions = !L.Asks ? 0 : Freed != OtherSeriesShown ? 1 : Ok ? 2 : 3;
        EXPECT_EQ(Shown, Questions);
        if (!Waited || Freed == OtherSeriesShown)
          delete Line;
        if (!Waited)
          continue;
        if (Freed == PageFreed) {
          NewPage();
          delete Line;
        } else if (Freed == SeriesFreed) {
          EXPECT_EQ(Page->TheSeries, nullptr);
          EXPECT_EQ(Page->DataSourceStyle, nullptr);
        } else {
          EXPECT_EQ(Page->TheSeries, Bar);
          EXPECT_EQ(Page->CBSeries->SelectedObject(), Bar);
        }
      }
}

// The value and percent formats are shown in the locale's notation and
// written back in the stored one ("," grouping, "." decimals): under a
// locale that groups with a full stop and writes decimals with a comma.
TEST_F(SeriesPageTest, FormatsShowInTheLocalesNotation)
{
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  TChartSeries* Line = Kind("TLineSeries");
  Line->SetValueFormat(QStringLiteral("#,##0.00"));
  Line->SetPercentFormat(QStringLiteral("##0.# %"));
  Open(Line);
  OpenTab(Page->TabGeneral);
  EXPECT_EQ(Page->CBFormat->Text(), QStringLiteral("#.##0,00"));
  EXPECT_EQ(Page->EPercentFormat->Text(), QStringLiteral("##0,# %"));
  EXPECT_EQ(Line->ValueFormat(), QStringLiteral("#,##0.00"));
  Page->CBFormat->SetText(QStringLiteral("#.##0,0"));
  Page->CBFormat->OnChange(Page->CBFormat);
  EXPECT_EQ(Line->ValueFormat(), QStringLiteral("#,##0.0"));
  Page->EPercentFormat->SetText(QStringLiteral("0,00 %"));
  EXPECT_EQ(Line->PercentFormat(), QStringLiteral("0.00 %"));
}

// What Find reports on a line series' page, every sheet opened in turn,
// then on the data source's own panels, each line once.
QStringList SeriesPageTest::FoundOnTheOwnTabs(const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  Open(Kind("TLineSeries"));
  QStringList Found = FoundOnEverySheet(Page, Find);
  OpenTab(Page->TabDataSource);
  for (int32_t Choice : {0, 1, 2}) {
    ChooseItem(Page->CBDataSourcestyle, Choice);
    QTest::qWait(5);
    Found += Find(Page->TabDataSource, Page->CBDataSourcestyle->CurrentItem());
  }
  Found.removeDuplicates();
  return Found;
}

// The page's own tabs as a user sees them, each opened in turn, with the
// data source on each of its own panels: no control lies over another and
// no caption is cut short.
TEST_F(SeriesPageTest, ThePagesOwnTabsShowEveryControlWhole)
{
  const auto Both = [](TWinControl* P, const QString& Path) {
    return ControlsCoveringOneAnother(P, Path) + CutShortCaptions(P, Path);
  };
  const QStringList Found = FoundOnTheOwnTabs(Both);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The top bar's parts keep the sizes the page is drawn with, and the drop
// lists show as many rows as they are made for.
TEST_F(SeriesPageTest, TheTopBarAndListsKeepTheirSizes)
{
  Open(Kind("TLineSeries"));
  QApplication::processEvents();
  struct TRow {
    const char* Name;
    int32_t Got;
    int32_t Want;
  };
  const TRow Rows[] = {
      {"top bar height", Page->PanelTop->Height(), 25},
      {"swatch width", Page->PaintBox1->Width(), 20},
      {"swatch right edge", Page->PaintBox1->Left() + Page->PaintBox1->Width(), Page->PanelTop->ClientWidth()},
      {"kind picture width", Page->ImageSeries->Width(), 24},
      {"kind picture height", Page->ImageSeries->Height(), 24},
      {"selector rows", Page->CBSeries->DropDownCount(), 16},
      {"data source rows", Page->CBDataSourcestyle->DropDownCount(), 12},
      {"timer interval", static_cast<int32_t>(Page->Timer1->Interval()), 1},
      {"timer at rest", Page->Timer1->Enabled() ? 1 : 0, 0},
  };
  for (const TRow& Row : Rows)
    EXPECT_EQ(Row.Got, Row.Want) << Row.Name;
  EXPECT_EQ(Page->PaintBox1->Cursor(), crZuzHand);
}

// A kind's gallery name with ampersands shows its first one doubled, so
// that it is not read as an accelerator; the others stay as they are.
TEST_F(SeriesPageTest, TheKindNameShowsItsFirstAmpersandDoubled)
{
  const String Saved = ZuzMsg_GalleryLine;
  const auto Restore = qScopeGuard([&] { ZuzMsg_GalleryLine = Saved; });
  ZuzMsg_GalleryLine = QStringLiteral("L&ine & Dots");
  TChartSeries* Line = Kind("TLineSeries");
  Line->SetTitle(QStringLiteral("Quay"));
  Open(Line);
  EXPECT_EQ(Page->LabelSeriesClass->Caption(), QStringLiteral("L&&ine & Dots: Quay"));
}

// The swatch leaves 4 pixels free at its top and bottom and fills the rest
// with its own colour before the series' legend symbol goes on it.
TEST_F(SeriesPageTest, TheSwatchLeavesFourPixelsAtTopAndBottom)
{
  TChartSeries* Line = Kind("TLineSeries");
  Open(Line);
  Page->PanelTop->SetColor(0x0000FF);
  Page->PaintBox1->SetColor(0x00FF00);
  QApplication::processEvents();
  const QImage Shot = Page->PanelTop->WidgetOrNull()->grab().toImage();
  const int32_t X = Page->PaintBox1->Left() + 1;
  const int32_t H = Page->PaintBox1->Height();
  const QRgb Box = qRgb(0, 255, 0);
  EXPECT_NE(Shot.pixel(X, 3), Box);
  EXPECT_EQ(Shot.pixel(X, 4), Box);
  EXPECT_EQ(Shot.pixel(X, H - 5), Box);
  EXPECT_NE(Shot.pixel(X, H - 4), Box);
}

// "Show in this editor" shows when the page is shown, and only for a series
// being designed, with the series' own setting.
TEST_F(SeriesPageTest, ShowInEditorOnlyForASeriesBeingDesigned)
{
  TChartSeries* Line = Kind("TLineSeries");
  for (bool Designing : {false, true}) {
    SCOPED_TRACE(Designing ? "designing" : "running");
    if (Designing)
      Line->IncludeState(csDesigning);
    Line->SetShowInEditor(false);
    Open(Line);
    Page->Hide();
    Page->Show();
    EXPECT_EQ(Page->CBShowInEditor->Visible(), Designing);
    EXPECT_FALSE(Page->CBShowInEditor->Checked());
  }
  Line->ExcludeState(csDesigning);
}

// Shown once and pointed at one series after another (as the chart editor
// does), the page's "Show in this editor" shows each series' own setting,
// and a click writes only the series shown.
TEST_F(SeriesPageTest, ShowInEditorFollowsEachSeriesThePageIsPointedAt)
{
  TChartSeries* Line = Kind("TLineSeries");
  TChartSeries* Bar = Kind("TBarSeries");
  const auto Undesign = qScopeGuard([&] {
    Line->ExcludeState(csDesigning);
    Bar->ExcludeState(csDesigning);
  });
  Line->IncludeState(csDesigning);
  Bar->IncludeState(csDesigning);
  Line->SetShowInEditor(true);
  Bar->SetShowInEditor(false);
  Open(Line);
  Page->Hide();
  Page->Show();
  OpenTab(Page->TabGeneral);
  ASSERT_TRUE(Page->CBShowInEditor->Visible());
  ASSERT_TRUE(Page->CBShowInEditor->Checked());
  for (TChartSeries* S : {Bar, Line, Bar}) {
    SCOPED_TRACE(S->Name().toStdString());
    Open(S);
    EXPECT_TRUE(Page->CBShowInEditor->Visible());
    EXPECT_EQ(Page->CBShowInEditor->Checked(), S->ShowInEditor());
  }
  ToggleCheck(Page->CBShowInEditor);
  EXPECT_TRUE(Bar->ShowInEditor());
  EXPECT_TRUE(Line->ShowInEditor());
}

// "Apply" on the random panel drops the data source and fills the stored
// count, the series' own count when none is stored; a count that is no
// number counts as none.
TEST_F(SeriesPageTest, ApplyFillsTheStoredOrTheDefaultCount)
{
  TChartSeries* Point = Kind("TPointSeries");
  Point->INumSampleValues = 0;
  struct TRow {
    const char* Typed;
    int32_t Stored;
    bool Default;
  };
  for (const TRow& Row : {TRow{"9", 9, false}, TRow{"nine", 0, true}, TRow{"", 0, true}}) {
    SCOPED_TRACE(Row.Typed);
    Open(Point);
    OpenTab(Page->TabDataSource);
    ChooseItem(Page->CBDataSourcestyle, 1);
    TypeText(Page->ESamples, QString::fromLatin1(Row.Typed));
    // A source the program gave the series since.
    Point->SetDataSource(Kind("TLineSeries"));
    EXPECT_EQ(Point->INumSampleValues, Row.Stored);
    EXPECT_EQ(Page->CBSamplesDefault->Checked(), Row.Default);
    ASSERT_TRUE(Page->BApplyRandom->Enabled());
    Page->BApplyRandom->Click();
    EXPECT_EQ(Point->DataSource(), nullptr);
    EXPECT_EQ(Point->Count(), Row.Stored ? Row.Stored : Point->NumSampleValues());
  }
}

// The page's own tabs, each opened in turn and the data source on each of
// its own panels: every control inside its group, every list item whole,
// and every caption's accelerator leading into a control.
TEST_F(SeriesPageTest, ThePagesOwnTabsKeepGroupsListsAndAccelerators)
{
  const auto Searches = [](TWinControl* P, const QString& Path) {
    return ControlsOutOfTheirGroups(P, Path) + CutShortListItems(P, Path) + AcceleratorsLeadingNowhere(P, Path);
  };
  const QStringList Found = FoundOnTheOwnTabs(Searches);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The colour swatch only for a kind drawn in one series colour, the axis
// groups only for a kind drawn against axes: a pie has neither, a line
// both; going back to the line shows them again.
TEST_F(SeriesPageTest, SwatchAndAxisGroupsOnlyForKindsThatUseThem)
{
  struct TRow {
    const char* Kind;
    bool Swatch;
    bool Axes;
  };
  for (const TRow& Row :
       {TRow{"TLineSeries", true, true}, TRow{"TPieSeries", false, false}, TRow{"TBarSeries", true, true}}) {
    SCOPED_TRACE(Row.Kind);
    Open(Kind(Row.Kind));
    OpenTab(Page->TabGeneral);
    EXPECT_EQ(Page->PaintBox1->Visible(), Row.Swatch);
    EXPECT_EQ(Page->GBHorizAxis->Visible(), Row.Axes);
    EXPECT_EQ(Page->GBVertAxis->Visible(), Row.Axes);
  }
}

// A colour given to the series by the program repaints the swatch, which
// is not repainted while nothing changes.
TEST_F(SeriesPageTest, TheSwatchRepaintsWhenTheSeriesColourChanges)
{
  TChartSeries* Line = Kind("TLineSeries");
  Open(Line);
  QApplication::processEvents();
  int Paints = 0;
  const auto Paint = Page->PaintBox1->OnPaint;
  Page->PaintBox1->OnPaint = [&Paints, Paint](TObject* Sender) {
    ++Paints;
    Paint(Sender);
  };
  struct TRow {
    const char* Name;
    TChartSeries* Coloured;
    bool Repaints;
  };
  for (const TRow& Row : {TRow{"nothing changed", nullptr, false}, TRow{"the series", Line, true}}) {
    SCOPED_TRACE(Row.Name);
    Paints = 0;
    if (Row.Coloured)
      Row.Coloured->SetSeriesColor(Row.Coloured->SeriesColor() == 0x3366CC ? 0x22AA44 : 0x3366CC);
    QApplication::processEvents();
    EXPECT_EQ(Paints > 0, Row.Repaints);
  }
}
