/*
 * Builds and runs the settings page of a map series: the Global tab writes to the map as a whole,
 * the Shapes tab to one polygon chosen in a list. DoShow takes the map, drops what was made for a
 * former one, then fills the global controls and the list. ChartListBox1Click loads the chosen
 * shape into the controls, whose handlers find it again through SelectedShape. FFillingGlobal,
 * ChangingText and ChangingColor mark filling, so that setting a control is not taken for an edit.
 * The list holds the shapes' point series, and Notification removes the entry of one that is
 * freed.
 */
#include "chart/editor/series/MapSeriesEditor.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/ControlPosition.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/map/MapSeries.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/MarksTipTool.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <cmath>

namespace MapSeriesEditorLocal {

// Initialised for its side effect, the registration of the class by name; nothing reads the
// reference.
[[maybe_unused]] const TClassInfo& MapSeriesEditorClass = PublishClass<TMapSeriesEditor>("TMapSeriesEditor", "TForm");

// List entries carry plain TObject pointers, so the type is checked here; nullptr or an object of
// another class gives nullptr.
TPolygonSeries* MapPointsOf(TObject* Item) { return dynamic_cast<TPolygonSeries*>(Item); }

// A check box of the map marks or legend: where it sits, its caption, and
// what it shows and writes.
struct TMapOptionBox {
  // Pointers to members, because the table is shared by all editors while each editor has boxes
  // and tabs of its own; they are resolved with this->*.
  TCheckBox* TMapSeriesEditor::*Box;
  TTabSheet* TMapSeriesEditor::*Tab;
  int32_t Left;
  int32_t Top;
  const char* Caption;
  // Plain function pointers, so the lambdas in the table can capture nothing and are handed the
  // map at each call. That way the rows stay valid whichever map the page shows.
  bool (*Get)(TMapSeries*);
  void (*Set)(TMapSeries*, bool);
};

// One row serves both directions: MakeGlobalTabs makes the box and wires Set, and ShowSeries fills
// it with Get. A row added here needs no other code, apart from the member it names and, if it
// should write while the page is not showing, the Always test.
const TMapOptionBox MapOptionBoxes[] = {
    {&TMapSeriesEditor::CBMarksAutoSize, &TMapSeriesEditor::TabMapMarks, 8, 40, "AutoSize",
     [](TMapSeries* M) { return M->MapMarks()->AutoSize(); },
     [](TMapSeries* M, bool V) { M->MapMarks()->SetAutoSize(V); }},
    {&TMapSeriesEditor::CBMarksUpper, &TMapSeriesEditor::TabMapMarks, 8, 62, "UpperCase",
     [](TMapSeries* M) { return M->MapMarks()->Uppercase(); },
     [](TMapSeries* M, bool V) {
       M->MapMarks()->SetUppercase(V);
       // The Uppercase and Centroids rows ask the map to repaint after their setter; the other
       // rows call the setter alone.
       M->Repaint();
     }},
    {&TMapSeriesEditor::CBMarksCentroid, &TMapSeriesEditor::TabMapMarks, 8, 84, "Centroids",
     [](TMapSeries* M) { return M->MapMarks()->Centroid(); },
     [](TMapSeries* M, bool V) {
       M->MapMarks()->SetCentroid(V);
       M->Repaint();
     }},
    {&TMapSeriesEditor::CBAutoTextColor, &TMapSeriesEditor::TabMapMarks, 8, 106, "Auto &Text Color",
     [](TMapSeries* M) { return M->MapMarks()->AutoTextColor(); },
     [](TMapSeries* M, bool V) { M->MapMarks()->SetAutoTextColor(V); }},
    {&TMapSeriesEditor::CBMarksVisible, &TMapSeriesEditor::TabMapMarks, 8, 128, "&Visible",
     [](TMapSeries* M) { return M->Marks()->Visible(); }, [](TMapSeries* M, bool V) { M->Marks()->SetVisible(V); }},
    {&TMapSeriesEditor::CBIncludeZero, &TMapSeriesEditor::TabLegend, 220, 40, "Include &Zero",
     [](TMapSeries* M) { return M->MapLegend()->IncludeZero(); },
     [](TMapSeries* M, bool V) { M->MapLegend()->SetIncludeZero(V); }},
    {&TMapSeriesEditor::CBIncludeUnnamed, &TMapSeriesEditor::TabLegend, 220, 62, "Include &Unnamed",
     [](TMapSeries* M) { return M->MapLegend()->IncludeUnNamed(); },
     [](TMapSeries* M, bool V) { M->MapLegend()->SetIncludeUnNamed(V); }},
};

} // namespace MapSeriesEditorLocal

// Runs once the event in which listed shapes were freed is over.
class TMapShapesSettling : public TLeaveSettling {
public:
  explicit TMapShapesSettling(std::function<void()> Settled) : TLeaveSettling(std::move(Settled)) {}
  void ShapeLeft() { ItemsLeft(false); }
};

using MapSeriesEditorLocal::MapOptionBoxes;
using MapSeriesEditorLocal::MapPointsOf;

// The sheets are made before any map is known. The handlers wired on the way therefore test for a
// map or a selected shape before they write.
TMapSeriesEditor::TMapSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  // Listing the field lets the base class free the colour tab together with this page, and clear
  // the pointer if the tab is freed first.
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(480);
  SetClientHeight(320);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 480, 320);
  PageControl1->SetAlign(alClient);
  TabGlobal = AddTabSheet(PageControl1, QStringLiteral("Global"));
  TabShapes = AddTabSheet(PageControl1, QStringLiteral("Shapes"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));
  PageControl1->OnChange = [this](TObject*) {
    if (PageControl1->ActivePage() == TabShapes)
      ShapesTabChanged();
  };
  MakeGlobalTabs();
  MakeShapeTabs();
  PageControl1->SetActivePage(TabGlobal);
  PageGlobal->SetActivePage(TabOptions);
  LParentShape->SetCaption(String());
  // Shapes leaving ahead of the selected one shift its index: with shape 5 chosen and shape 2
  // freed, it becomes 4. The labels are read again after the event, when the map has finished its
  // removal and the index can be relied on.
  FShapesSettling = std::make_unique<TMapShapesSettling>([this] {
    if (const TZuzPolygon* P = SelectedShape())
      ShowShapeLabels(P);
  });
}

// The order of the calls matters little to the user but much to the handlers: each control exists
// before a handler that reads it can run, and starting texts are set before OnChange is assigned.
void TMapSeriesEditor::MakeGlobalTabs()
{
  PageGlobal = MakeControl<TPageControl>(TabGlobal, 0, 0, 470, 290);
  PageGlobal->SetAlign(alClient);
  TabOptions = AddTabSheet(PageGlobal, QStringLiteral("Options"));
  TabBorder = AddTabSheet(PageGlobal, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageGlobal, QStringLiteral("Pattern"));
  TabPointer = AddTabSheet(PageGlobal, QStringLiteral("Pointer"));
  TabMapMarks = AddTabSheet(PageGlobal, QStringLiteral("Map Marks"));
  TabLegend = AddTabSheet(PageGlobal, QStringLiteral("Legend"));
  PageGlobal->OnChange = [this](TObject*) {
    TTabSheet* Tab = PageGlobal->ActivePage();
    // Options, Map Marks and Legend hold controls from the start, so the count turns them away.
    // Border, Pattern and Pointer are empty until first opened, and again after
    // DropFormerMapPages, and then get a page on the current map.
    if (!Map || !Tab || Tab->ControlCount() > 0)
      return;
    if (Tab == TabBorder)
      TPenDialog::InsertForm(Map->Pen(), Tab);
    else if (Tab == TabPattern)
      TBrushDialog::AddDialog(Map->Brush(), Tab);
    else if (Tab == TabPointer)
      TSeriesPointerEditor::InsertForm(Map->Pointer(), Tab);
  };

  TLabel* LTBTranspCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 6, 150, 28, 0, 100, 10);
  LTBTranspCaption->SetFocusControl(TBTransp);
  // The bar runs from 0 to 100, so the cast to a byte loses nothing.
  TBTransp->OnChange = [this](TObject*) {
    if (WritesGlobal())
      Map->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };
  CBTransp = MakeControl<TCheckBox>(TabOptions, 250, 10, 100, 19, QStringLiteral("Tr&ansparent"));
  CBTransp->OnClick = [this](TObject*) {
    if (Map && !FFillingGlobal)
      Map->SetTransparent(CBTransp->Checked());
  };
  TLabel* LEPointSizeCaption = MakeLabel(TabOptions, 8, 44, QStringLiteral("&Point size:"));
  EPointSize = MakeControl<TEdit>(TabOptions, 90, 40, 60, 21);
  LEPointSizeCaption->SetFocusControl(EPointSize);
  EPointSize->SetText(QStringLiteral("1"));
  EPointSize->OnChange = [this](TObject*) {
    double Size = 0;
    // Half-typed text keeps the size.
    if (WritesGlobal() && !ChangingText && TryStrToFloat(EPointSize->Text(), Size))
      Map->SetPointSize(static_cast<float>(Size));
  };
  // The chosen position is cast straight to the enum here, and ShowSeries sets the enum value as
  // the position. The items must therefore stay in the order of the enum's values; the same holds
  // for the render, marks style and legend style lists and for the sort choices.
  CBPointUnits = MakeListControl<TComboFlat>(TabOptions, 156, 40, 80, 21, {"Pixels", "Axis"});
  CBPointUnits->OnChange = [this](TObject*) {
    if (WritesGlobal() && CBPointUnits->ItemIndex() >= 0)
      Map->Pointer()->SetSizeUnits(static_cast<TPointerSizeUnits>(CBPointUnits->ItemIndex()));
  };
  TLabel* LCBRenderModeCaption = MakeLabel(TabOptions, 8, 76, QStringLiteral("&Render:"));
  CBRenderMode = MakeListControl<TComboFlat>(TabOptions, 90, 72, 90, 21, {"Default", "2D", "3D"});
  LCBRenderModeCaption->SetFocusControl(CBRenderMode);
  CBRenderMode->OnChange = [this](TObject*) {
    if (WritesGlobal() && CBRenderMode->ItemIndex() >= 0)
      Map->SetRender(static_cast<TMapRenderMode>(CBRenderMode->ItemIndex()));
  };

  CBMarksStyle = MakeListControl<TComboFlat>(TabMapMarks, 8, 8, 110, 21, {"Labels", "Codes", "Both"});
  CBMarksStyle->OnChange = [this](TObject*) {
    if (Map && !FFillingGlobal && CBMarksStyle->ItemIndex() >= 0)
      Map->MapMarks()->SetStyle(static_cast<TMapMarksText>(CBMarksStyle->ItemIndex()));
  };
  TLabel* LCBLegendStyleCaption = MakeLabel(TabLegend, 8, 12, QStringLiteral("&Style:"));
  CBLegendStyle = MakeListControl<TComboFlat>(TabLegend, 60, 8, 120, 21, {"Color Palette", "Texts", "Groups"});
  LCBLegendStyleCaption->SetFocusControl(CBLegendStyle);
  CBLegendStyle->OnChange = [this](TObject*) {
    if (!WritesGlobal() || CBLegendStyle->ItemIndex() < 0)
      return;
    Map->MapLegend()->SetStyle(static_cast<TMapLegendStyle>(CBLegendStyle->ItemIndex()));
    // Sorting is offered for the "Texts" and "Groups" styles; with the colour palette the box is
    // off. ShowSeries repeats this test when it fills the page.
    GBLegendSort->SetEnabled(Map->MapLegend()->Style() != lsPalette);
  };
  for (const auto& Row : MapOptionBoxes) {
    auto* Box = MakeControl<TCheckBox>(this->*Row.Tab, Row.Left, Row.Top, 150, 19, QString::fromLatin1(Row.Caption));
    // Storing the box through the row's member pointer is what sets fields such as CBMarksUpper,
    // which ShowSeries later reads the same way.
    this->*Row.Box = Box;
    // The marks' own boxes write whenever the user clicks; the rest only
    // while the page is showing.
    const bool Always = Row.Box == &TMapSeriesEditor::CBMarksAutoSize || Row.Box == &TMapSeriesEditor::CBMarksUpper ||
                        Row.Box == &TMapSeriesEditor::CBMarksCentroid;
    auto* Set = Row.Set;
    Box->OnClick = [this, Box, Set, Always](TObject*) {
      if (Map && !FFillingGlobal && (Always || Showing()))
        Set(Map, Box->Checked());
    };
  }
  // Starts disabled and stays so until a map with a legend style other than the palette is shown
  // or such a style is chosen.
  GBLegendSort = MakeControl<TGroupBox>(TabLegend, 8, 40, 200, 110, QStringLiteral("Sort:"));
  GBLegendSort->SetEnabled(false);
  RGLegendSort =
      MakeListControl<TRadioGroup>(GBLegendSort, 8, 20, 110, 84, {"&Text", "&Value", "&None"}, QStringLiteral("&By:"));
  RGLegendSort->OnClick = [this](TObject*) {
    if (WritesGlobal() && RGLegendSort->ItemIndex() >= 0)
      Map->MapLegend()->Sort()->SetBy(static_cast<TMapLegendSortBy>(RGLegendSort->ItemIndex()));
  };
  CBLegendSort = MakeControl<TCheckBox>(GBLegendSort, 124, 26, 70, 19, QStringLiteral("&Inverted"));
  CBLegendSort->OnClick = [this](TObject*) {
    if (WritesGlobal())
      Map->MapLegend()->Sort()->SetInverted(CBLegendSort->Checked());
  };
}

// Lays out the list on the left and the pages of the chosen shape beside it. Most handlers here go
// through ChangeShape, which supplies the shape and drops changes made while the controls are
// being filled.
void TMapSeriesEditor::MakeShapeTabs()
{
  PanelList = MakeControl<TPanel>(TabShapes, 0, 0, 150, 290);
  PanelList->SetAlign(alLeft);
  PanelList->SetBevelOuter(bvNone);
  auto* Bar = MakeEdgePanel(this, PanelList, alTop, 50);
  MakeLabel(Bar, 4, 6, QStringLiteral("Count:"));
  LShapeCount = MakeLabel(Bar, 46, 6, QStringLiteral("0"));
  SBAdd = MakeControl<TSpeedButton>(Bar, 80, 2, 23, 22, QStringLiteral("+"));
  SBAdd->OnClick = [this](TObject*) { AddShape(); };
  SBDelete = MakeControl<TSpeedButton>(Bar, 106, 2, 23, 22, QStringLiteral("-"));
  SBDelete->SetEnabled(false);
  SBDelete->OnClick = [this](TObject*) { DeleteShape(); };
  CBSort = MakeControl<TCheckBox>(Bar, 4, 28, 60, 19, QStringLiteral("Sort"));
  CBSort->OnClick = [this](TObject*) { SortClicked(); };
  ChartListBox1 = MakeControl<TChartListBox>(PanelList, 0, 50, 150, 240);
  ChartListBox1->SetAlign(alClient);
  ChartListBox1->SetShowSeriesIcon(false);
  // One shape is edited at a time.
  ChartListBox1->SetMultiSelect(false);
  // The list's own ways of retyping, deleting, adding and dragging series are turned off. Its
  // entries are parts of a map, and AddShape and DeleteShape have to keep the map, the grid and
  // the preview in step with it.
  ChartListBox1->SetEnableChangeType(false);
  ChartListBox1->SetAllowDeleteSeries(false);
  ChartListBox1->SetAllowAddSeries(false);
  ChartListBox1->SetEnableDragSeries(false);
  ChartListBox1->OnClick = [this](TObject*) { ChartListBox1Click(); };
  // The list can switch a shape on or off by itself; the "Visible" box of the Format page follows
  // it here.
  ChartListBox1->OnChangeActive = [this](TChartListBox*, TCustomChartSeries*) {
    if (TZuzPolygon* P = SelectedShape())
      CBVisible->SetChecked(P->Points()->Active());
  };
  ChartListBox1->OnChangeColor = [this](TChartListBox*, TCustomChartSeries*) {
    // The selected shape's colour may be its own now: "Default" follows.
    CheckDefaultColor();
    ButtonColor1->Repaint();
    RepaintList();
  };

  PageShape = MakeControl<TPageControl>(TabShapes, 150, 0, 320, 290);
  PageShape->SetAlign(alClient);
  TabValues = AddTabSheet(PageShape, QStringLiteral("Values"));
  TabShapeFormat = AddTabSheet(PageShape, QStringLiteral("Format"));
  TabPoints = AddTabSheet(PageShape, QStringLiteral("Points"));
  TabShapeBorder = AddTabSheet(PageShape, QStringLiteral("Border"));
  TabShapePattern = AddTabSheet(PageShape, QStringLiteral("Pattern"));
  PageShape->OnChange = [this](TObject*) { ShapePageChanged(); };

  MakeLabel(TabValues, 8, 8, QStringLiteral("Shape Index: "));
  ShapeIndex = MakeLabel(TabValues, 90, 8, String());
  MakeLabel(TabValues, 8, 28, QStringLiteral("Parent Shape:"));
  LParentShape = MakeLabel(TabValues, 90, 28, String());
  LParentShape->Font()->SetColor(clNavy);
  LParentShape->Font()->SetStyle(TFontStyles{} | fsUnderline);
  LParentShape->SetCursor(crHandPoint);
  // A jump to the parent: its point series is looked up in the list, and the click handler is then
  // run to load it. If the parent is not listed, nothing is selected and the page is emptied
  // instead.
  LParentShape->OnClick = [this](TObject*) {
    TZuzPolygon* P = SelectedShape();
    if (P && P->ParentShape) {
      SelectSeries(P->ParentShape->Points());
      ChartListBox1Click();
    }
  };
  TLabel* LETextCaption = MakeLabel(TabValues, 8, 56, QStringLiteral("&Text:"));
  EText = MakeControl<TEdit>(TabValues, 60, 52, 160, 21);
  LETextCaption->SetFocusControl(EText);
  EText->OnChange = [this](TObject*) {
    ChangeShape([this](TZuzPolygon* P) {
      // Equal text stops here, so the list entry is not rewritten for nothing.
      if (EText->Text() == P->Text())
        return;
      P->SetText(EText->Text());
      const int32_t Item = ChartListBox1->ItemIndex();
      if (Item < 0)
        return;
      TStringList* Items = ChartListBox1->Items();
      if (!ChartListBox1->Sorted()) {
        Items->SetStrings(Item, EText->Text());
        return;
      }
      // A sorted list takes no text in place: the item goes and comes back
      // where its new text sorts, still the one selected.
      TObject* Points = Items->Objects(Item);
      // The object was read before this delete, since it goes with the entry; without it the text
      // could not be added back for the same shape.
      Items->Delete(Item);
      Items->AddObject(EText->Text(), Points);
      SelectSeries(Points);
    });
  };
  TLabel* LEditZCaption = MakeLabel(TabValues, 8, 86, QStringLiteral("&Z:"));
  EditZ = MakeControl<TEdit>(TabValues, 60, 82, 90, 21);
  LEditZCaption->SetFocusControl(EditZ);
  EditZ->SetText(QStringLiteral("0"));
  EditZ->OnChange = [this](TObject*) { ChangeZ(); };
  TLabel* LECodeCaption = MakeLabel(TabValues, 8, 116, QStringLiteral("&Code:"));
  ECode = MakeControl<TEdit>(TabValues, 60, 112, 90, 21);
  LECodeCaption->SetFocusControl(ECode);
  ECode->SetText(QStringLiteral("0"));
  ECode->OnChange = [this](TObject*) { ChangeShape([this](TZuzPolygon* P) { P->SetCode(ECode->Text()); }); };

  ButtonColor1 = MakeControl<TButtonColor>(TabShapeFormat, 8, 8, 90, 25, QStringLiteral("&Color..."));
  // The button changes the colour itself, through the property ChartListBox1Click links it to.
  // This handler brings the "Default" box and the list up to date.
  ButtonColor1->OnClick = [this](TObject*) {
    CheckDefaultColor();
    RepaintList();
  };
  CBDefaultColor = MakeControl<TCheckBox>(TabShapeFormat, 106, 12, 80, 19, QStringLiteral("&Default"));
  // A switch that works one way: ticking gives up the shape's own colour, and CheckDefaultColor
  // then disables the box. Picking a colour with the button is what unticks it, and ChangingColor
  // keeps that from being taken for a click.
  CBDefaultColor->OnClick = [this](TObject*) {
    TZuzPolygon* P = SelectedShape();
    if (ChangingColor || !P || !CBDefaultColor->Checked())
      return;
    P->SetColor(clDefault);
    ButtonColor1->Repaint();
    RepaintList();
    CheckDefaultColor();
  };
  CBGlobalPen = MakeControl<TCheckBox>(TabShapeFormat, 8, 44, 120, 19, QStringLiteral("&Global Border"));
  CBGlobalPen->OnClick = [this](TObject*) {
    ChangeShape([this](TZuzPolygon* P) { P->SetParentPen(CBGlobalPen->Checked()); });
  };
  CBGlobalBrush = MakeControl<TCheckBox>(TabShapeFormat, 8, 66, 120, 19, QStringLiteral("Gl&obal Pattern"));
  CBGlobalBrush->OnClick = [this](TObject*) {
    ChangeShape([this](TZuzPolygon* P) { P->SetParentBrush(CBGlobalBrush->Checked()); });
  };
  CBClosed = MakeControl<TCheckBox>(TabShapeFormat, 8, 88, 120, 19, QStringLiteral("Closed"));
  CBClosed->OnClick = [this](TObject*) { ChangeShape([this](TZuzPolygon* P) { P->SetClosed(CBClosed->Checked()); }); };
  CBVisible = MakeControl<TCheckBox>(TabShapeFormat, 8, 110, 120, 19, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    ChangeShape([this](TZuzPolygon* P) {
      P->Points()->SetActive(CBVisible->Checked());
      RepaintList();
    });
  };
  TLabel* LTBShapeTranspCaption = MakeLabel(TabShapeFormat, 8, 144, QStringLiteral("&Transparency:"));
  TBShapeTransp = MakeTrackBar(TabShapeFormat, 90, 138, 150, 28, 0, 100, 10);
  LTBShapeTranspCaption->SetFocusControl(TBShapeTransp);
  // Bar movements while the page is not showing are dropped, in addition to those ChangeShape
  // drops during filling.
  TBShapeTransp->OnChange = [this](TObject*) {
    if (Showing())
      ChangeShape([this](TZuzPolygon* P) { P->SetTransparency(static_cast<uint8_t>(TBShapeTransp->Position())); });
  };

  PagePoints = MakeControl<TPageControl>(TabPoints, 0, 0, 310, 260);
  PagePoints->SetAlign(alClient);
  TabPolygon = AddTabSheet(PagePoints, QStringLiteral("Polygon"));
  TabPointsGrid = AddTabSheet(PagePoints, QStringLiteral("Points"));
  TabPosition = AddTabSheet(PagePoints, QStringLiteral("Position"));

  Chart1 = MakeControl<TChart>(TabPolygon, 0, 0, 300, 230);
  Chart1->SetAlign(alClient);
  Chart1->SetView3D(false);
  Chart1->Legend()->SetVisible(false);
  Chart1->Title()->SetVisible(false);
  // The preview changes to this canvas only if a class of that name is registered and can be
  // created; otherwise it keeps the canvas it has.
  if (const TCanvasClass* K = FindCanvasClass(QStringLiteral("TGDIPlusCanvas")); K && K->Create)
    Chart1->SetInternalCanvas(K->Create());
  for (TChartAxis* Axis : {Chart1->LeftAxis(), Chart1->BottomAxis()})
    Axis->Grid()->SetStyle(psDash);
  Series1 = new TLineSeries(this);
  Series1->SetDrawStyle(dsAll);
  // Point i of the preview is point i of the shape: a line sorted by X
  // would reorder the outline and send a dragged point to another vertex.
  Series1->XValues()->SetOrder(loNone);
  Series1->Pointer()->SetVisible(true);
  Series1->Pointer()->SetStyle(psCircle);
  Series1->Pointer()->SetSize(2);
  Series1->Pointer()->Pen()->SetWidth(2);
  Series1->SetParentChart(Chart1);
  ChartTool1 = new TMarksTipTool(this);
  ChartTool1->SetStyle(smsPointIndex);
  ChartTool1->SetMouseDelay(200);
  Chart1->Tools().Add(ChartTool1);
  // The tool drags points of Series1, the preview's line, and not of the shape.
  // ChartTool2DragPoint carries the moved point over to the shape.
  ChartTool2 = new TDragPointTool(this);
  ChartTool2->SetSeries(Series1);
  ChartTool2->OnDragPoint = [this](TDragPointTool*, int32_t Index) { ChartTool2DragPoint(Index); };
  Chart1->Tools().Add(ChartTool2);

  ChartGridNavigator1 = MakeControl<TChartGridNavigator>(TabPointsGrid, 0, 0, 200, 25);
  ChartGridNavigator1->SetAlign(alBottom);
  ChartGrid1 = MakeControl<TChartGrid>(TabPointsGrid, 0, 0, 300, 200);
  ChartGrid1->SetAlign(alClient);
  ChartGrid1->SetShowLabels(false);
  ChartGrid1->SetShowXValues(cgsYes);
  ChartGridNavigator1->SetGrid(ChartGrid1);
  // The grid works on the shape's own point series, so the map is asked to draw again as soon as a
  // cell is edited.
  ChartGrid1->OnSetEditText = [this](TObject*, int32_t, int32_t, const String&) {
    if (Map)
      Map->Repaint();
  };

  // Each bar under its caption: the sheet beside the shape list is narrow.
  auto* Offset = MakeControl<TGroupBox>(TabPosition, 8, 8, 228, 126, QStringLiteral("Offset:"));
  MakeLabel(Offset, 8, 20, QStringLiteral("Horizontal:"));
  TBHorizOffset = MakeTrackBar(Offset, 8, 36, 210, 28, -300, 300, 50);
  MakeLabel(Offset, 8, 74, QStringLiteral("Vertical:"));
  TBVertOffset = MakeTrackBar(Offset, 8, 90, 210, 28, -300, 300, 50);
  // Both bars share this code. Bar is captured by value, so that each handler knows which of the
  // two coordinates it writes.
  for (TTrackBar* Bar : {TBHorizOffset, TBVertOffset}) {
    Bar->SetLineSize(10);
    Bar->OnChange = [this, Bar](TObject*) {
      ChangeShape([this, Bar](TZuzPolygon* P) {
        if (Bar == TBHorizOffset)
          P->Offset()->SetX(static_cast<float>(Bar->Position()));
        else
          P->Offset()->SetY(static_cast<float>(Bar->Position()));
      });
    };
  }
}

TMapSeriesEditor::~TMapSeriesEditor()
{
  // The grid and the preview must not outlive the shape series they show.
  ChartGrid1->SetSeries(nullptr);
}

String TMapSeriesEditor::ClassName() const { return QStringLiteral("TMapSeriesEditor"); }

// The common guard of handlers that write to the map as a whole. Without the FFillingGlobal test,
// ShowSeries would write values back while reading them, such as a point size already rounded for
// display.
bool TMapSeriesEditor::WritesGlobal() const { return Map && !FFillingGlobal && Showing(); }

// No pointer to the chosen shape is kept. It is found from the list at each call, so once
// Notification has removed an entry, the handlers can no longer reach that shape.
TZuzPolygon* TMapSeriesEditor::SelectedShape() const
{
  const int32_t Item = ChartListBox1->ItemIndex();
  if (Item < 0 || Item >= ChartListBox1->Items()->Count())
    return nullptr;
  TPolygonSeries* Points = MapPointsOf(ChartListBox1->Items()->Objects(Item));
  return Points ? Points->Polygon() : nullptr;
}

// The way most shape controls write: Change runs only with a shape selected and outside filling,
// so callers need not test for either.
void TMapSeriesEditor::ChangeShape(const std::function<void(TZuzPolygon*)>& Change)
{
  TZuzPolygon* P = SelectedShape();
  if (!ChangingText && P)
    Change(P);
}

void TMapSeriesEditor::RepaintList() { ChartListBox1->Repaint(); }

// Makes the pen or brush page for the chosen shape when its tab is open. The pointers are kept so
// that ChartListBox1Click can move the pages to another shape and ForgetShape can delete them.
void TMapSeriesEditor::ShapePageChanged()
{
  TZuzPolygon* P = SelectedShape();
  TTabSheet* Tab = PageShape->ActivePage();
  if (!P)
    return;
  if (Tab == TabShapeBorder)
    IShapeBorder = InsertPenPageOnce(Tab, P->Pen());
  else if (Tab == TabShapePattern)
    IShapePattern = InsertBrushPageOnce(Tab, P->Brush());
}

// Runs at each show, not just the first. Former pages must go before FPartsFor takes the new map,
// since the comparison with it is what tells that the map has changed.
void TMapSeriesEditor::DoShow()
{
  ChangingText = false;
  if (Parent())
    SetAlign(alClient);
  SetReference(Map, EditedObject<TMapSeries>(this));
  // A host keeping the page may show it for another map, or for none: what
  // was made for the one before was hidden as the page let go of it, and
  // would stand on its parts; its shapes would stay listed, with "-".
  if (FPartsFor && Map != FPartsFor)
    DropFormerMapPages();
  FPartsFor = Map;
  // The list sorts itself as "Sort" says: the box, put back unchecked as
  // the page let go of a map, leaves no sorted list behind it.
  if (ChartListBox1->Sorted() != CBSort->Checked())
    ChartListBox1->SetSorted(CBSort->Checked());
  if (Map)
    ShowSeries();
  PageControl1->SetActivePage(TabGlobal);
  ChartGrid1->SetShowFields(false);
  // Needed here as well as in ChartListBox1Click: for a map without shapes the list is not
  // initialised below, and this call is what turns the shape controls off.
  EnableTabs();
  ChartGridNavigator1->Buttons[nbInsert]->SetVisible(true);
  ChartGridNavigator1->Buttons[nbDelete]->SetVisible(true);
  PageShape->SetActivePage(TabShapeFormat);
  if (Map && Map->Shapes()->Count() > 0)
    InitializeShapesListBox();
  PageControl1->SetActivePage(TabGlobal);
  PageShape->SetActivePage(TabValues);
  PageGlobal->SetActivePage(TabOptions);
  TForm::DoShow();
}

// By the time this runs, Map is already the new map or nullptr. FillShapes therefore lists the new
// map's shapes or leaves the list empty. The emptied sheets are filled again by ShowSeries or, for
// Border, Pattern and Pointer, when they are opened.
void TMapSeriesEditor::DropFormerMapPages()
{
  FreeSheetPages({TabBorder, TabPattern, TabPointer, TabShadow, TabEmboss}, TSheetReach::EmbeddedForms);
  // Nothing is selected from here on, so the clearing below cannot reach a shape of the former map
  // through the list.
  SelectItem(-1);
  ChartGrid1->SetSeries(nullptr);
  ForgetShape();
  FillShapes();
  SBDelete->SetEnabled(false);
}

// Requires a map; DoShow tests for one before the call.
void TMapSeriesEditor::ShowSeries()
{
  {
    const TPageFilling Filling(FFillingGlobal);
    TBTransp->SetPosition(Map->Transparency());
    CBTransp->SetChecked(Map->Transparent());
    // At most two decimals are shown and trailing zeros dropped: 1.5 reads "1.5", 2 reads "2" and
    // 1.256 reads "1.26".
    EPointSize->SetText(FormatFloat(QStringLiteral("0.##"), Map->PointSize()));
    // Reading must not make the pointer: a made pointer is stored with the map.
    const TSeriesPointer* Pointer = Map->PointerIfAny();
    CBPointUnits->SetItemIndex(Pointer ? Pointer->SizeUnits() : suPixels);
    CBRenderMode->SetItemIndex(Map->RenderMode());
    CBMarksStyle->SetItemIndex(Map->MapMarks()->TextStyle());
    for (const auto& Row : MapOptionBoxes)
      (this->*Row.Box)->SetChecked(Row.Get(Map));
    CBLegendStyle->SetItemIndex(Map->MapLegend()->Style());
    CBLegendSort->SetChecked(Map->MapLegend()->Sort()->Inverted());
    RGLegendSort->SetItemIndex(Map->MapLegend()->Sort()->By());
    GBLegendSort->SetEnabled(Map->MapLegend()->Style() != lsPalette);
  }
  ShowGrid3DTab(Grid3DForm, Map, true);
  // A sheet that already holds its editor keeps it. DropFormerMapPages has emptied both sheets if
  // the map changed, so an editor found here was made for this same map.
  if (TabShadow->ControlCount() == 0)
    TZuzShadowEditor::InsertForm(Map->Shadow(), TabShadow);
  if (TabEmboss->ControlCount() == 0)
    TZuzShadowEditor::InsertForm(Map->Emboss(), TabEmboss);
  LShapeCount->SetCaption(QString::number(Map->Shapes()->Count()));
}

// The controls are switched and not the sheets, so the tabs can still be opened with no shapes.
// Border and Pattern need no switch: their pages are made for a selected shape and deleted by
// ForgetShape.
void TMapSeriesEditor::EnableTabs()
{
  const bool Any = Map && Map->Shapes()->Count() > 0;
  for (TTabSheet* Tab : {TabValues, TabShapeFormat, TabPoints})
    for (int32_t I = 0; I < Tab->ControlCount(); ++I)
      Tab->Controls(I)->SetEnabled(Any);
  // "+" and "-" enable the controls after choosing the shape: a shape on its
  // default colour still has no "Default" to give up.
  if (Any && CBDefaultColor->Checked())
    CBDefaultColor->SetEnabled(false);
}

// Lists the shapes afresh in the map's order. The former selection goes with the old entries, so
// callers that want a shape chosen select it afterwards.
void TMapSeriesEditor::FillShapes()
{
  ChartListBox1->Items()->BeginUpdate();
  {
    // The guard ends the update even if reading a label throws; otherwise the list would stay
    // frozen.
    const auto End = qScopeGuard([this] { ChartListBox1->Items()->EndUpdate(); });
    ChartListBox1->Items()->Clear();
    if (Map)
      for (int32_t I = 0; I < Map->Shapes()->Count(); ++I) {
        const String Label = I < Map->Count() ? Map->XLabel(I) : String();
        TPolygonSeries* Points = Map->Shapes()->Get(I)->Points();
        ChartListBox1->Items()->AddObject(Label.isEmpty() ? QString::number(I) : Label, Points);
        // Asks to be told when the point series is freed, so that Notification can take out the
        // entry before its pointer is used again.
        Points->FreeNotification(this);
      }
  }
  DirtyList = false;
  ShowShapeCount();
}

// Counts the list's entries and not the map's shapes, because Notification calls this while the
// map may be in the middle of freeing them.
void TMapSeriesEditor::ShowShapeCount() { LShapeCount->SetCaption(QString::number(ChartListBox1->Items()->Count())); }

void TMapSeriesEditor::ShowShapeLabels(const TZuzPolygon* P)
{
  ShapeIndex->SetCaption(QString::number(P->Index()));
  LParentShape->SetCaption(P->ParentShape ? QString::number(P->ParentShape->Index()) : String());
}

void TMapSeriesEditor::SelectItem(int32_t Index) { ChartListBox1->SetItemIndex(Index); }

// An object that is not listed gives -1, which leaves nothing selected.
void TMapSeriesEditor::SelectSeries(TObject* PointSeries)
{
  SelectItem(ChartListBox1->Items()->IndexOfObject(PointSeries));
}

// InitialShape is looked up among the listed objects, so it has to be the shape's point series and
// not the polygon. Without one the first shape is chosen, and either way the click handler loads
// it.
void TMapSeriesEditor::InitializeShapesListBox()
{
  FillShapes();
  if (InitialShape) {
    PageControl1->SetActivePage(TabShapes);
    ShapesTabChanged();
    SelectSeries(InitialShape);
  } else
    SelectItem(0);
  ChartListBox1Click();
}

// Loads the selected shape into the controls. Setting the selection from code is followed by a
// call to this method throughout the page. Map is used without a test once a shape is found, which
// holds because the list is emptied when the map goes.
void TMapSeriesEditor::ChartListBox1Click()
{
  EnableTabs();
  TZuzPolygon* P = SelectedShape();
  if (!P) {
    ForgetShape();
    return;
  }
  const int32_t Index = P->Index();
  ShowShapeLabels(P);
  // From here the button reads and writes this shape's colour itself. ForgetShape and DeleteShape
  // must undo the link before it can point at a shape that is gone.
  ButtonColor1->LinkProperty(P, QStringLiteral("Color"));
  ButtonColor1->Repaint();
  {
    // The handlers of these controls write through ChangeShape, which this flag stops. The guard
    // clears it on any way out, as a flag left set would silence the shape controls for good.
    ChangingText = true;
    const auto Done = qScopeGuard([this] { ChangingText = false; });
    CBGlobalPen->SetChecked(P->ParentPen());
    CheckDefaultColor();
    CBGlobalBrush->SetChecked(P->ParentBrush());
    EText->SetText(P->Text());
    ECode->SetText(P->Code());
    // Z is held by the map at the shape's index. A shape beyond the map's last point has none and
    // shows "0".
    EditZ->SetText(Index < Map->Count() ? FloatToStr(Map->ZValues()->GetValue(Index)) : QStringLiteral("0"));
    CBClosed->SetChecked(P->Closed());
    CBVisible->SetChecked(P->Points()->Active());
    TBShapeTransp->SetPosition(P->Transparency());
    TBHorizOffset->SetPosition(ControlPosition(P->Offset()->X()));
    TBVertOffset->SetPosition(ControlPosition(P->Offset()->Y()));
  }
  ChartGrid1->SetSeries(P->Points());
  // The preview takes over the points' values, while the grid above works on the series itself.
  // That is why a dragged preview point has to be written back.
  Series1->Clear();
  Series1->AssignValues(P->Points());
  if (IShapeBorder)
    IShapeBorder->RefreshPen(P->Pen());
  if (IShapePattern)
    IShapePattern->RefreshBrush(P->Brush());
  // If the Border or Pattern tab is open and its page was deleted by ForgetShape, it is made again
  // now; otherwise it would stay empty until the user changed tabs.
  ShapePageChanged();
  SBDelete->SetEnabled(true);
}

// Empties what hangs on the chosen shape. It touches the page's own controls and neither the map
// nor the shape, since Notification calls it while the shape is being freed.
void TMapSeriesEditor::ForgetShape()
{
  Series1->Clear();
  ShapeIndex->SetCaption(String());
  LParentShape->SetCaption(String());
  ButtonColor1->LinkProperty(nullptr, String());
  // No pen or brush page may keep the pen or brush of a shape that is
  // gone: they are made again for the next shape chosen.
  delete IShapeBorder;
  IShapeBorder = nullptr;
  delete IShapePattern;
  IShapePattern = nullptr;
  // Raised so that the emptied texts are not taken for typing. Without it a shape still selected
  // would lose its text and have its Z set to 0.
  ChangingText = true;
  const auto Done = qScopeGuard([this] { ChangingText = false; });
  EText->SetText(String());
  EditZ->SetText(QStringLiteral("0"));
}

void TMapSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  // The base class comes first and clears Grid3DForm if that is the component leaving.
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // While the page itself is being destroyed its list and other controls may already be gone, so
  // they are left alone.
  if (Operation != opRemove || (ComponentState() & csDestroying))
    return;
  // The map freed under the page (program code may still drive its
  // controls): nothing finds it, and what was made on its parts goes.
  if (ForgetFreedObject(this, Map, AComponent, Operation)) {
    DropFormerMapPages();
    FPartsFor = nullptr;
    // The shape tabs stand as with no map: off.
    EnableTabs();
    return;
  }
  // The map may be in the middle of freeing its shapes: only the list and
  // the controls of the selected shape are touched here, never the map.
  const int32_t Item = ChartListBox1->Items()->IndexOfObject(AComponent);
  if (Item < 0)
    return;
  // Asked before the entry is deleted, since the delete shifts positions and may change the
  // selection.
  const bool Selected = Item == ChartListBox1->ItemIndex();
  ChartListBox1->Items()->Delete(Item);
  // Entries without a label read as the index they had when listed. Once shape 1 of four is freed,
  // the entry "2" belongs to shape 1, so ShapesTabChanged is told to list them again.
  DirtyList = true;
  ShowShapeCount();
  if (Selected) {
    SelectItem(-1);
    ForgetShape();
  } else
    FShapesSettling->ShapeLeft();
}

// Copies the dragged point from the preview to the shape. Index is tested against both series,
// since the shape's points can be changed elsewhere while the preview keeps what it was given.
void TMapSeriesEditor::ChartTool2DragPoint(int32_t Index)
{
  TChartSeries* Points = ChartGrid1->Series();
  if (!Points || Index < 0 || Index >= Points->Count() || Index >= Series1->Count())
    return;
  // Both coordinates are set within one update, so that the move counts as a single change and not
  // as a step along X and then along Y.
  Points->BeginUpdate();
  const auto End = qScopeGuard([Points] { Points->EndUpdate(); });
  Points->SetXValue(Index, Series1->XValue(Index));
  Points->SetYValue(Index, Series1->YValue(Index));
}

// Brings the "Default" box in line with the map: clDefault stored at the shape's index means that
// it has no colour of its own. ChangingColor keeps the tick set here from running the box's
// handler.
void TMapSeriesEditor::CheckDefaultColor()
{
  TZuzPolygon* P = SelectedShape();
  if (!P || !Map)
    return;
  ChangingColor = true;
  const auto Done = qScopeGuard([this] { ChangingColor = false; });
  const int32_t Index = P->Index();
  CBDefaultColor->SetChecked(Index < Map->Count() && Map->InternalColor(Index) == clDefault);
  // Only a colour of its own can be given up for the default.
  CBDefaultColor->SetEnabled(!CBDefaultColor->Checked());
}

void TMapSeriesEditor::ChangeZ()
{
  ChangeShape([this](TZuzPolygon* P) {
    // Text that is no number raises the conversion error to the
    // application's handler; the shape keeps its Z.
    const double Z = StrToFloat(EditZ->Text());
    // Text that changes without changing the number, such as "1" becoming "1.0", neither writes
    // nor repaints.
    if (Z == P->Z())
      return;
    P->SetZ(Z);
    Map->Repaint();
  });
}

void TMapSeriesEditor::AddShape()
{
  if (!Map)
    return;
  TZuzPolygon* P = Map->Shapes()->Add();
  // Called before Count() is read below, so that the map's points have caught up with the new
  // shape. With Count() then at 4, the shape's text becomes "4".
  Map->EnsureShapeCount();
  P->SetText(QString::number(Map->Count()));
  FillShapes();
  // The new shape is the last item, unless the list is sorted.
  SelectSeries(P->Points());
  if (ChartListBox1->CanFocus())
    ChartListBox1->SetFocus();
  ChartListBox1Click();
  EnableTabs();
}

// Removes the chosen shape through the map and then selects a neighbour, so that several can be
// deleted in a row.
void TMapSeriesEditor::DeleteShape()
{
  TZuzPolygon* P = SelectedShape();
  if (!Map || !P)
    return;
  // Position and count are taken before the delete: freeing the shape runs Notification, which
  // removes the entry and clears the selection.
  const int32_t Item = ChartListBox1->ItemIndex();
  const int32_t Items = ChartListBox1->Items()->Count();
  // The grid and the preview let go of the shape before it goes.
  ChartGrid1->SetSeries(nullptr);
  Series1->Clear();
  // P is gone after this call and must not be used again.
  Map->Delete(P->Index());
  SBDelete->SetEnabled(Map->Shapes()->Count() > 0);
  ButtonColor1->LinkProperty(nullptr, String());
  FillShapes();
  const int32_t Remaining = ChartListBox1->Items()->Count();
  // The position is kept, so the next shape is chosen, unless the last entry went. Of five
  // entries, deleting position 1 chooses 1 again; deleting position 4 leaves four, so 3 is chosen.
  // With none left the result is -1, and the click below empties the page.
  SelectItem(Remaining == 0 ? -1 : Item >= Items - 1 ? Remaining - 1 : Item);
  ChartListBox1Click();
  EnableTabs();
}

void TMapSeriesEditor::ShapesTabChanged()
{
  if (!Map)
    return;
  // The counts alone would miss one shape freed and another added since the last listing;
  // DirtyList catches that case.
  if (ChartListBox1->Items()->Count() != Map->Shapes()->Count() || DirtyList) {
    ButtonColor1->LinkProperty(nullptr, String());
    FillShapes();
    ChartListBox1Click();
  }
}

void TMapSeriesEditor::SortClicked()
{
  TZuzPolygon* P = SelectedShape();
  // The object is remembered and not its position, because sorting moves the entries.
  TObject* Remembered = P ? P->Points() : nullptr;
  if (CBSort->Checked())
    ChartListBox1->SetSorted(true);
  else {
    // Turning sorting off does not bring the former order back, so the list is filled again in the
    // map's order. That also selects the initial or first shape, which the step below corrects.
    ChartListBox1->SetSorted(false);
    InitializeShapesListBox();
  }
  if (Remembered) {
    SelectSeries(Remembered);
    ChartListBox1Click();
  }
}
