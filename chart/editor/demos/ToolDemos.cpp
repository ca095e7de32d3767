/*
 * Builds the gallery's demonstration charts with their controls, and sets up one demonstration per
 * chart tool. Prepare looks the tool's class name up in a table, has CreateChart make the chart,
 * series and tool, fills in sample values and runs the row's Setup. Setup may place a button whose
 * tag holds the tool; click handlers such as FadeChart get the tool back from that tag. Work that
 * could outlast the chart (a fade, a recording, a playing video) queues a step in FCleanUps, which
 * the base destructor runs while the chart still exists.
 */
#include "chart/editor/demos/ToolDemos.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/EditorResources.h"
#include "platform/Bitmap.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/themes/ChartThemes.h"
#include "chart/themes/ThemesList.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/CircledSeries.h"
#include "platform/Cursors.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/LegendScrollBar.h"
#include "chart/tools/SelectorTool.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzPanning.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "platform/Grids.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/tools/VideoTool.h"
#include "chart/tools/ZuzCombo.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/StdCtrls.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace ToolDemosLocal {

// The registry's class of that name, when registered.
const TClassInfo* DemoClass(const char* Name) { return ZuzGetClass(QString::fromLatin1(Name)); }

int32_t RandomBelow(int32_t Range) { return TToolDemosBase::RandomBelow(Range); }

// Null for a chart without series. NewChart adds its series before any Setup runs, so the rows
// below use the result directly.
TChartSeries* FirstSeries(TChart* C) { return C->SeriesCount() > 0 ? C->GetSeries(0) : nullptr; }

// Y values' minimum and range, or 0 and 0 without points.
std::pair<double, double> YRange(TChartSeries* S)
{
  // The empty case is answered here so that callers can compute with the result at once. Values
  // from 10 to 60 give {10, 50}: the second number is the span, not the maximum.
  if (!S || S->Count() == 0)
    return {0, 0};
  return {S->YValues()->MinValue(), S->YValues()->MaxValue() - S->YValues()->MinValue()};
}

void View3DLook(TChart* C)
{
  C->SetView3D(true);
  // Orthogonal drawing has to be off for the perspective to show. The zoom of 75 leaves room
  // around the deep, turned chart.
  C->View3DOptions()->SetOrthogonal(false);
  C->View3DOptions()->SetPerspective(100);
  C->SetChart3DPercent(75);
  C->View3DOptions()->SetZoom(75);
}

// The axis showing Size % of its data range, starting at Start % of it.
void ZoomAxis(TChartAxis* Axis, double Size /* % */, double Start /* % */)
{
  // Visible is filled by the call but not needed here; only the two limits are used. They depend
  // on the data, so the series must have their values before an axis is zoomed.
  double Visible = 0, Min = 0, Max = 0;
  TAxisScrollBarTool::GetAxisLimits(Axis, Visible, Min, Max);
  const double Range = Max - Min;
  // With limits 0 and 200, a Size of 50 and a Start of 25 give From = 50 and an upper end of 150:
  // the middle half of the data.
  const double From = Min + Range * Start / 100.0;
  Axis->SetMinMax(From, From + Range * Size / 100.0);
}

// The file the user names for the demonstration's button, or none when
// the button, a tool it drives or the demonstration went while the dialog
// waited: the gallery frees them together (and this object first) when
// another kind is chosen or the gallery closes, which program code may do
// meanwhile.
String AskWhileTheyLive(const TFileDialogRequest& R, std::initializer_list<TComponent*> Held)
{
  // Each watch must exist before the dialog opens, because it is the only thing asked about its
  // component afterwards; the pointers in Held may be dangling by then.
  std::vector<std::unique_ptr<TWaitWatch>> Watches;
  for (TComponent* C : Held)
    Watches.push_back(std::make_unique<TWaitWatch>(C));
  const String FileName = FileDialogExecute(R);
  // One freed component is enough to give up. The empty result is the same as for a cancelled
  // dialog, so callers must return on it at once, without touching the button, the tool or their
  // own members.
  for (const auto& W : Watches)
    if (W->Freed())
      return String();
  return FileName;
}

template <class T>
T* ToolAs(TZuzCustomTool* Tool)
{
  // Null when the tool is of another class. The rows use the result unchecked, which holds because
  // each row is found by the class name of the very tool it casts.
  return dynamic_cast<T*>(Tool);
}

// One demonstration: title, series kind (by registry name, a line when
// empty), how many sample values (the default when 0), and what else is
// set up on the chart and its first tool.
struct TToolDemoRow {
  // Read as Latin-1; a carriage return in it starts a new line of the chart title.
  const char* Title;
  const char* SeriesClass;
  int32_t Values;
  // Called with the chart's first tool, after the sample values were filled in. It may be empty,
  // as for TScrollPagerTool, and is then skipped.
  std::function<void(TToolDemos& D, TChart* C, TZuzCustomTool* Tool)> Setup;
};

const String TwoLines(const char* A, const char* B)
{
  // Chart texts part their lines with a carriage return, so two pieces are joined with one.
  return QString::fromLatin1(A) + QLatin1Char('\r') + QString::fromLatin1(B);
}

const std::map<QString, TToolDemoRow>& ToolDemoRows()
{
  // Built on the first call and kept for the whole run, so Prepare may hold a reference to a row.
  // One table serves all demonstration objects, which is why Setup gets the object as D instead of
  // the table storing one.
  static const std::map<QString, TToolDemoRow> Rows = {
      {"TClipSeriesTool",
       {"Drag chart to scroll Series\rthat does not display outside axes", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          // NewChart turned panning off, so it is switched on here and moved to the left button;
          // zooming stays off so that a left drag is free to scroll. The axes cover just 20 to 80
          // and 25 to 70 percent, leaving empty space in which unclipped lines would be seen.
          C->SetView3D(false);
          C->SetAllowPanning(pmBoth);
          C->SetScrollMouseButton(mbLeft);
          C->SetAllowZoom(false);
          C->LeftAxis()->SetStartPosition(20);
          C->LeftAxis()->SetEndPosition(80);
          C->BottomAxis()->SetStartPosition(25);
          C->BottomAxis()->SetEndPosition(70);
        }}},
      {"TCursorTool",
       {"Click and drag cursor lines", "", 0,
        [](TToolDemos&, TChart*, TZuzCustomTool* T) {
          auto* Cursor = ToolAs<TCursorTool>(T);
          Cursor->SetStyle(cssScope);
          Cursor->SetScopeSize(20);
        }}},
      {"TAnnotationTool",
       {"", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          ToolAs<TAnnotationTool>(T)->SetText(QStringLiteral("This is an Annotation tool"));
          // Tools added beside the first one are made with the chart as owner and then put into
          // its list; both steps are needed, one for the lifetime and one for the chart to use the
          // tool.
          auto* Other = new TAnnotationTool(C);
          Other->SetText(TwoLines("Another Annotation", "multi-line"));
          Other->SetLeft(150);
          Other->SetTop(80);
          Other->Shape()->Font()->SetSize(18);
          Other->Shape()->Gradient()->SetVisible(true);
          C->Tools().Add(Other);
        }}},
      {"TRotateTool",
       {"Click and drag to rotate", "", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          ToolAs<TRotateTool>(T)->SetInertia(75);
          C->View3DOptions()->SetOrthogonal(false);
          C->View3DOptions()->SetPerspective(100);
          C->SetChart3DPercent(75);
          TCheckBox* Box = D.AddCheck(
              C, QStringLiteral("Outline"), [&D](TObject* S) { D.OutlineChecked(S); }, T);
          // AddCheck put the label at 22, two pixels right of the box's own 20. Moved to 4 with a
          // width of 16, the box ends at 20 and no longer covers the text.
          Box->SetLeft(4);
        }}},
      {"TDragMarksTool",
       {"Click Series Marks to drag", "", 5,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          FirstSeries(C)->Marks()->SetVisible(true);
          FirstSeries(C)->Marks()->Font()->SetSize(14);
          FirstSeries(C)->Marks()->Callout()->Arrow()->SetColor(clBlack);
          for (TChartAxis* A : {C->LeftAxis(), C->BottomAxis()}) {
            // The offsets keep the outermost points off the axis ends, so their marks have some
            // room to be dragged.
            A->SetMinimumOffset(20);
            A->SetMaximumOffset(20);
          }
        }}},
      {"TDrawLineTool",
       {"Click and drag to draw lines", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          const auto [Min, Range] = YRange(FirstSeries(C));
          // Half way between the lowest and highest value: a minimum of 10 and a range of 50 give
          // 35. The line then runs from 35 at X 1.5 to 26.25 at X 2.8, and is selected at once.
          const double Middle = (Min + Min + Range) / 2;
          auto* Tool = ToolAs<TDrawLineTool>(T);
          Tool->SetSelected(Tool->Lines()->AddLine(1.5, Middle, 2.8, 0.75 * Middle));
        }}},
      {"TChartImageTool",
       {"Drag chart to scroll axes and image", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          FirstSeries(C)->SetSeriesColor(clGreen);
          FirstSeries(C)->Pen()->SetWidth(4);
          C->SetAllowPanning(pmBoth);
          C->SetAllowZoom(true);
          C->Zoom()->Brush()->SetStyle(bsSolid);
          T->Pen()->SetVisible(true);
          // The pattern dialog's "Fire" sample texture.
          constexpr int32_t FireTexture = 5;
          TBitmap Sample;
          TBrushDialog::GetInternalTexture(FireTexture, &Sample);
          ToolAs<TChartImageTool>(T)->Picture()->Assign(&Sample);
        }}},
      {"TNearestTool",
       {"Move the mouse over Series points", "", 8,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // Lines show no point markers by default, so the pointer is made visible to give the
          // mouse something to aim at.
          if (auto* L = dynamic_cast<TCustomSeries*>(FirstSeries(C))) {
            L->Pointer()->SetVisible(true);
            TZuzShadow* Shadow = L->Pointer()->Shadow();
            Shadow->SetVisible(true);
            Shadow->SetColor(0x808080);
            Shadow->SetHorizSize(8);
            Shadow->SetVertSize(4);
          }
          T->Pen()->SetColor(clBlue);
          T->Pen()->SetWidth(2);
        }}},
      {"TMarksTipTool",
       {"Move mouse over Series points to display hints", "", 5,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          if (auto* L = dynamic_cast<TCustomSeries*>(FirstSeries(C)))
            L->Pointer()->SetVisible(true);
          ToolAs<TMarksTipTool>(T)->SetMouseAction(mtmMove);
          FirstSeries(C)->SetCursor(crHandPoint);
          C->BottomAxis()->SetMinimumOffset(20);
          C->BottomAxis()->SetMaximumOffset(20);
        }}},
      {"TColorLineTool",
       {"Several Color lines displayed\rat random positions", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          const auto [Min, Range] = YRange(FirstSeries(C));
          auto* Second = new TColorLineTool(C);
          C->Tools().Add(Second);
          for (auto* Line : {ToolAs<TColorLineTool>(T), Second}) {
            Line->SetAxis(C->LeftAxis());
            Line->SetValue(Min + RandomBelow(static_cast<int32_t>(std::lround(Range))));
            Line->Pen()->SetColor(TToolDemosBase::RandomColor());
            Line->Pen()->SetWidth(2);
          }
          ToolAs<TColorLineTool>(T)->Annotation()->SetText(QStringLiteral("Text"));
          ToolAs<TColorLineTool>(T)->Annotation()->SetActive(true);
          Second->SetAnnotationValue(true);
        }}},
      {"TColorBandTool",
       {"Color bands to fill axes background", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          const auto [Min, Range] = YRange(FirstSeries(C));
          // A fifth of the range limits each random step. A range of 100 gives 20, so each draw
          // below adds 0 to 19; a range under 2.5 gives 0 and bands without height.
          const int32_t Step = static_cast<int32_t>(std::lround(0.2 * Range));
          double End = Min;
          for (int32_t I = 0; I < 3; ++I) {
            // The tool made by CreateChart becomes the first band and is in the list already; only
            // the two new ones have to be added.
            auto* Band = I == 0 ? ToolAs<TColorBandTool>(T) : new TColorBandTool(C);
            if (I > 0)
              C->Tools().Add(Band);
            Band->SetAxis(C->LeftAxis());
            // Starts at or above the end of the band before, so the three bands may touch but
            // never overlap.
            const double Start = End + RandomBelow(Step);
            End = Start + RandomBelow(Step);
            Band->SetStartValue(Start);
            Band->SetEndValue(End);
            Band->SetColor(TToolDemosBase::RandomColor());
            Band->SetResizeStart(true);
            Band->SetResizeEnd(true);
          }
        }}},
      {"TGridBandTool",
       {"Two bands fill axes grid lines space", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          auto* Band = ToolAs<TGridBandTool>(T);
          Band->SetAxis(C->LeftAxis());
          Band->Band1()->SetColor(TToolDemosBase::RandomColor());
          Band->Band2()->SetColor(TToolDemosBase::RandomColor());
        }}},
      {"TAxisArrowTool",
       {"Click axes arrow to scroll", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          auto* Arrow = ToolAs<TAxisArrowTool>(T);
          Arrow->SetHeadWidth(30);
          Arrow->SetLength(60);
          Arrow->SetAxis(C->BottomAxis());
          Arrow->Brush()->SetBackColor(TZuzCanvas::ColorFrom(clRed, 128));
        }}},
      {"TAxisScrollTool",
       {"Drag axes to scroll", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          ToolAs<TAxisScrollTool>(T)->SetAxis(C->LeftAxis());
          auto* Second = new TAxisScrollTool(C);
          C->Tools().Add(Second);
          Second->SetAxis(C->BottomAxis());
          // Showing only the middle half of the data leaves something to scroll to on either side
          // of both axes.
          ZoomAxis(C->LeftAxis(), 50, 25);
          ZoomAxis(C->BottomAxis(), 50, 25);
        }}},
      {"TAxisScrollBarTool",
       {"Drag scrollbar to scroll axes", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          auto* Line = new TLineSeries(C);
          C->AddSeries(Line);
          // The row's own count is 0, as the second line does not exist yet when Prepare fills in
          // values. Both lines get 500 points here, before ZoomAxis reads the limits from them.
          for (int32_t I = 0; I < C->SeriesCount(); ++I)
            C->GetSeries(I)->FillSampleValues(500);
          ToolAs<TAxisScrollBarTool>(T)->SetAxis(C->LeftAxis());
          auto* Second = new TAxisScrollBarTool(C);
          C->Tools().Add(Second);
          Second->SetAxis(C->BottomAxis());
          ZoomAxis(C->LeftAxis(), 50, 25);
          ZoomAxis(C->BottomAxis(), 50, 25);
        }}},
      {"TRectangleTool",
       {"Annotations that can be\rdragged and resized", "", 0,
        [](TToolDemos&, TChart*, TZuzCustomTool* T) {
          auto* R = ToolAs<TRectangleTool>(T);
          R->SetAutoSize(true);
          R->SetText(TwoLines("Drag and", "resize me "));
          R->Shape()->SetColor(clRed);
          R->Shape()->Font()->SetSize(16);
          R->Shape()->SetTransparency(30);
          R->SetLeft(80);
          R->SetTop(90);
        }}},
      {"TSurfaceNearestTool",
       {"Move mouse over Surface to highlight cells", "TSurfaceSeries", 20,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          View3DLook(C);
          // Hidden cells are left out of the drawing, so the cell under the mouse is not mixed
          // with those behind it.
          if (auto* S = dynamic_cast<TSurfaceSeries*>(FirstSeries(C)))
            S->SetHideCells(true);
          C->Tools().Add(new TRotateTool(C));
          C->LeftWall()->SetVisible(false);
          C->BackWall()->SetVisible(false);
        }}},
      {"TDragPointTool",
       {"Click and drag Series points", "TPointSeries", 10,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          FirstSeries(C)->SetColorEachPoint(true);
          FirstSeries(C)->SetCursor(crHandPoint);
          if (auto* P = dynamic_cast<TCustomSeries*>(FirstSeries(C))) {
            P->Pointer()->Shadow()->SetVisible(true);
            P->Pointer()->Shadow()->SetSize(6);
          }
        }}},
      {"TExtraLegendTool",
       {"Show additional Legend panels", "TBarSeries", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // Series added in a Setup must fill themselves, since Prepare has already handed out the
          // sample values.
          auto* Second = new TBarSeries(C);
          C->AddSeries(Second);
          Second->FillSampleValues();
          // NewChart hides the legend; it is shown again so that the usual and the extra one can
          // be compared.
          C->Legend()->SetVisible(true);
          C->Legend()->Title()->SetCaption(QStringLiteral("Legend"));
          auto* Extra = ToolAs<TExtraLegendTool>(T);
          Extra->SetSeries(Second);
          Extra->Legend()->Title()->SetCaption(QStringLiteral("Extra Legend"));
          // Measured from the chart's width at this moment: a chart 400 wide puts the legend at
          // 300. It does not follow later size changes.
          Extra->Legend()->SetLeft(C->Width() - 100);
          Extra->Legend()->SetTop(100);
        }}},
      {"TGanttTool",
       {"Click Gantt bars to drag and resize", "TGanttSeries", 10,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          C->SetView3D(false);
          if (auto* G = dynamic_cast<TCustomSeries*>(FirstSeries(C))) {
            G->Pointer()->SetVertSize(10);
            G->Pointer()->Shadow()->SetVisible(true);
          }
        }}},
      {"TPieTool",
       {"Move mouse over Pie slices", "TPieSeries", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          C->SetChart3DPercent(70);
          if (auto* Pie = dynamic_cast<TPieSeries*>(FirstSeries(C))) {
            Pie->PiePen()->SetColor(0x808080);
            Pie->PiePen()->SetWidth(3);
            Pie->Shadow()->SetVisible(true);
            Pie->Shadow()->SetSize(20);
          }
        }}},
      {"TSeriesStatsTool",
       {"Statistics of Series data", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          auto* Note = new TAnnotationTool(C);
          C->Tools().Add(Note);
          Note->Shape()->SetTransparency(10);
          Note->SetLeft(80);
          Note->SetTop(30);
          TStringList Lines;
          // The text is taken once, from the values present now, and does not change with them
          // later. Trimming removes the line break that the list leaves after its last line.
          ToolAs<TSeriesStatsTool>(T)->Statistics(&Lines);
          Note->SetText(Lines.Text().trimmed());
        }}},
      {"TSeriesBandTool",
       {"Fill the region between two Series", "", 10,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          auto* Second = new TLineSeries(C);
          C->AddSeries(Second);
          // Ten points, the same as the row gives the first line, so that both edges of the band
          // have equally many.
          Second->FillSampleValues(10);
          for (int32_t I = 0; I < C->SeriesCount(); ++I)
            C->GetSeries(I)->Pen()->SetWidth(3);
          const auto [Min, Range] = YRange(FirstSeries(C));
          auto* Band = ToolAs<TSeriesBandTool>(T);
          // The bound lies in the middle of the first line's values: a minimum of 10 and a range
          // of 50 give 35.
          Band->SetBoundValue(Min + Range / 2);
          Band->SetSeries2(Second);
          Band->Gradient()->SetVisible(true);
          Band->Gradient()->SetStartColor(clSilver);
          Band->Pen()->SetVisible(true);
        }}},
      {"TAntiAliasTool",
       {"Smooth line edges", "TAreaSeries", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          if (auto* A = dynamic_cast<TCustomSeries*>(FirstSeries(C))) {
            A->SetAreaColor(0xFF00FF);
            A->AreaLinesPen()->SetVisible(false);
          }
        }}},
      {"TSelectorTool",
       {"Click to select Chart items", "TBarSeries", 4,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // Added to give the mouse more to choose from: two series, a legend, a title, a footer
          // and a note.
          auto* Second = new TBarSeries(C);
          C->AddSeries(Second);
          Second->FillSampleValues(4);
          C->Legend()->SetVisible(true);
          C->Title()->SetTransparent(false);
          C->Foot()->SetTransparent(false);
          C->Foot()->SetCaption(QStringLiteral("Footer text"));
          // The legend was hidden by NewChart and has to be visible by now, or the selection shown
          // at the start would have nothing to mark.
          ToolAs<TSelectorTool>(T)->SelectPart(TChartClickedPart{cpLegend});
          auto* Note = new TAnnotationTool(C);
          C->Tools().Add(Note);
          Note->SetText(QStringLiteral("Click me"));
          Note->SetPosition(ppLeftBottom);
        }}},
      {"TLightTool",
       {"2D Lighting", "TIsoSurfaceSeries", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          View3DLook(C);
          ToolAs<TLightTool>(T)->SetFollowMouse(true);
          ToolAs<TLightTool>(T)->SetStyle(lsSpotLight);
          C->Tools().Add(new TRotateTool(C));
        }}},
      {"TPageNumTool",
       {"Shows Page numbering", "TBarSeries", 25,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // The row's 25 bars at 5 a page make 5 pages for the buttons to step through.
          C->Pages()->SetPointsPerPage(5);
          ToolAs<TPageNumTool>(T)->SetShowButtons(true);
        }}},
      {"TDataTableTool",
       {"Displays a grid with Series data", "TBarSeries", 4,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          auto* Second = new TBarSeries(C);
          C->AddSeries(Second);
          // Four values, as many as the row gives the first series, so that no cell of the table
          // stays empty.
          Second->FillSampleValues(4);
          for (int32_t I = 0; I < C->SeriesCount(); ++I)
            C->GetSeries(I)->SetValueFormat(QStringLiteral("#.00"));
          T->Brush()->SetColor(0xF0FBFF);
        }}},
      {"TGridTransposeTool",
       {"Swaps 3D Series data, rows by columns", "TSurfaceSeries", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          auto* S = dynamic_cast<TSurfaceSeries*>(FirstSeries(C));
          if (S)
            S->SetHideCells(true);
          // S is null if the chart's series is no surface; the tool then has no series set.
          ToolAs<TGridTransposeTool>(T)->SetSeries(S);
          View3DLook(C);
          C->DepthAxis()->SetVisible(true);
          C->Tools().Add(new TRotateTool(C));
          // The tool travels in the button's tag; Transpose3DSeries takes it from there on each
          // click.
          D.AddButton(
              C, QStringLiteral("&Transpose !"), [&D](TObject* B) { D.Transpose3DSeries(B); }, T);
        }}},
      {"TLegendScrollBar",
       {"Displays scrollbar at Legend", "", 50,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // The row's 50 points make the legend longer than it can show at once, which is what
          // gives the bar something to scroll.
          C->Legend()->SetVisible(true);
          auto* Bar = ToolAs<TZuzScrollBar>(T);
          Bar->Gradient()->SetVisible(true);
          TZuzGradient* Thumb = Bar->Thumb()->Gradient();
          Thumb->SetVisible(true);
          Thumb->SetStartColor(clRed);
          Thumb->SetEndColor(clGreen);
        }}},
      {"TFrameTool",
       {"Displays a frame around Chart", "", 0,
        [](TToolDemos&, TChart*, TZuzCustomTool* T) {
          ToolAs<TFrameTool>(T)->SetResizeChart(true);
          ToolAs<TFrameTool>(T)->SetSize(30);
        }}},
      {"TLegendPaletteTool",
       {"Displays legend of Series color palettes", "TIsoSurfaceSeries", 20,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          View3DLook(C);
          C->SetMarginLeft(20);
          if (auto* S = dynamic_cast<TSurfaceSeries*>(FirstSeries(C))) {
            S->SetHideCells(true);
            S->SetPaletteStyle(psRainbow);
          }
          auto* Palette = ToolAs<TLegendPaletteTool>(T);
          // The palette takes the chart's own background colour, so its panel does not stand out
          // as a box of another colour.
          Palette->SetColor(C->Color());
          Palette->Gradient()->SetVisible(true);
          Palette->Shadow()->SetSize(5);
          Palette->Shadow()->SetVisible(true);
          for (TChartAxis* A : {Palette->PaletteChart()->LeftAxis(), Palette->PaletteChart()->RightAxis()}) {
            // The unit is switched first: the -2 that follows then means two pixels and not two
            // percent, in spite of the setter's name.
            A->SetPositionUnits(muPixels);
            A->SetPositionPercent(-2);
          }
          Palette->SetSeries(FirstSeries(C));
          Palette->SetTop(100);
          Palette->SetSmooth(true);
        }}},
      {"TSeriesRegionTool",
       {"Fills region between Series and value", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          TChartSeries* S = FirstSeries(C);
          const auto [Min, Range] = YRange(S);
          auto* Region = ToolAs<TSeriesRegionTool>(T);
          // The fill starts from the middle of the Y values; the two bounds below span all X
          // values, so the whole line is covered from end to end.
          Region->SetOrigin(Min + Range / 2);
          Region->SetLowerBound(S->XValues()->MinValue());
          Region->SetUpperBound(S->XValues()->MaxValue());
          Region->Gradient()->SetVisible(true);
          Region->Pen()->SetColor(0x800000);
          Region->Pen()->SetVisible(true);
        }}},
      {"TTransposeSeriesTool",
       {"Swaps rows by columns", "TBarSeries", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          auto* Second = new TBarSeries(C);
          C->AddSeries(Second);
          Second->FillSampleValues();
          // A deep chart together with mbNone below puts the two series behind each other, so
          // swapping rows and columns can be seen.
          C->SetChart3DPercent(75);
          if (auto* Bars = dynamic_cast<TBarSeries*>(FirstSeries(C)))
            Bars->SetMultiBar(mbNone);
          D.AddButton(
              C, QStringLiteral("&Transpose !"), [&D](TObject* S) { D.TransposeSeries(S); }, T);
        }}},
      {"TBannerTool",
       {"Text scrolling and blinking", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          FirstSeries(C)->SetSeriesColor(clSilver);
          ToolAs<TBannerTool>(T)->SetText(QStringLiteral("Scrolling text"));
          // Owned by the chart like every other tool of it: owned by the
          // gallery, each visit of this kind would leave one more blinking
          // banner behind, its timer on a chart already freed.
          auto* Blink = new TBannerTool(C);
          C->Tools().Add(Blink);
          Blink->SetText(QStringLiteral("Blinking Text"));
          Blink->SetScroll(false);
          Blink->SetBlink(true);
          Blink->SetBlinkDelayOff(300);
          Blink->SetPosition(ppLeftBottom);
        }}},
      {"TFullScreenTool",
       {"Maximizes a Chart to full desktop size", "", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          D.AddButton(
              C, QStringLiteral("&Full Screen !"), [&D](TObject* S) { D.FullScreen(S); }, T);
        }}},
      {"TText3DTool",
       {"Adds 3D text annotations", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          View3DLook(C);
          auto* Text = ToolAs<TText3DTool>(T);
          Text->SetText(QStringLiteral("Text with 3D Font"));
          Text->Font()->OutLine()->SetColor(clLime);
          Text->Font()->OutLine()->SetVisible(true);
          Text->Font()->SetStyle(FontStyleBit(fsBold));
          Text->Font()->SetSize(36);
          // Panning and axis zoom both give up the mouse wheel, so that it is left to the chart's
          // own zoom set two lines below.
          C->Panning()->SetMouseWheel(pmwNone);
          C->Zoom()->SetMouseWheel(pmwNone);
          C->SetZoomWheel(pmwNormal);
          auto* Rotate = new TRotateTool(C);
          Rotate->SetInertia(75);
          C->Tools().Add(Rotate);
        }}},
      {"TMagnifyTool",
       {"Magnify a Chart portion under the mouse", "", 0,
        [](TToolDemos&, TChart*, TZuzCustomTool* T) {
          ToolAs<TMagnifyTool>(T)->SetWidth(100);
          ToolAs<TMagnifyTool>(T)->SetHeight(100);
        }}},
      {"TFaderTool",
       {"Fade in/out a Chart", "", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          auto* Fader = ToolAs<TFaderTool>(T);
          // A chart with a visible shadow that sits in a parent fades to the parent's colour; in
          // any other case it fades to its own. The test of Parent also keeps a free-standing
          // chart from being asked for one.
          Fader->SetColor(C->Shadow()->Visible() && C->Parent() ? C->Parent()->Color() : C->Color());
          Fader->SetSpeed(2);
          Fader->SetInitialDelay(750);
          D.AddButton(
              C, QStringLiteral("&Fade !"), [&D](TObject* S) { D.FadeChart(S); }, T);
        }}},
      {"TSubChartTool",
       {"Multiple Charts inside a Chart", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // The outer chart only serves as a background here: its data, left grid lines and walls
          // go, so that they do not show between the inner charts.
          FirstSeries(C)->Clear();
          C->LeftAxis()->Grid()->SetVisible(false);
          C->Walls()->SetVisible(false);
          struct TInner {
            const TClassInfo* Series;
            int32_t Left, Top;
            TColor Color;
          };
          // A place of -1 keeps the position the inner chart was given, and clNone keeps the
          // series colour. The two columns start at 200 for the right one, the two rows at 150 for
          // the lower one.
          const TInner Inner[] = {{ClassInfoFor<TLineSeries>(), -1, -1, clNone},
                                  {ClassInfoFor<TBarSeries>(), 200, -1, clGreen},
                                  {ClassInfoFor<TPieSeries>(), -1, 150, clNone},
                                  {ClassInfoFor<TAreaSeries>(), 200, 150, clBlue}};
          auto* Tool = ToolAs<TSubChartTool>(T);
          for (const TInner& I : Inner) {
            TChart* Sub = Tool->Charts()->AddChart(String());
            auto* S = dynamic_cast<TChartSeries*>(I.Series->CreateComponent(Sub));
            if (!S)
              continue;
            Sub->AddSeries(S);
            S->FillSampleValues();
            if (I.Color != clNone)
              S->SetSeriesColor(I.Color);
            if (I.Series == ClassInfoFor<TPieSeries>())
              S->Marks()->SetVisible(false);
            // AddChart hands back the inner chart, but the position belongs to its entry in the
            // collection. The entry just added is the last one.
            TSubChart* Item = Tool->Charts()->GetLast();
            if (I.Left >= 0)
              Item->SetLeft(I.Left);
            if (I.Top >= 0)
              Item->SetTop(I.Top);
          }
        }}},
      {"TVideoTool",
       {"Create AVI Video with Chart images", "TPieSeries", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          C->SetChart3DPercent(60);
          if (auto* Pie = dynamic_cast<TPieSeries*>(FirstSeries(C)))
            Pie->SetCircled(true);
          static const TColor Palette[] = {0xFFFFFF, 0x05F3FC, 0x0264FF, 0x0608DD, 0x8408F2, 0xA50046,
                                           0xD40000, 0xEAAB02, 0x14B71F, 0x116400, 0x052C56, 0x3A7190,
                                           0xC0C0C0, 0x808080, 0x404040, 0x000000};
          C->ColorPalette.assign(std::begin(Palette), std::end(Palette));
          // RecordChartVideo takes the chart's first animation and gives up if it is no
          // TSeriesAnimationTool, so this one has to be the first added.
          auto* Anim = new TSeriesAnimationTool(C);
          Anim->SetParentChart(C);
          C->Animations().Add(Anim);
          Anim->SetSeries(FirstSeries(C));
          // The video tool is passed twice: once to find the button's icon and once as the tag
          // from which RecordChartVideo gets it.
          D.AddBitButton(
              C, T, QStringLiteral("&Record Video !"), [&D](TObject* S) { D.RecordChartVideo(S); }, T);
        }}},
      {"TVideoPlayerTool",
       {"Play AVI videos inside Chart regions", "", 0,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          auto* Screen = new TRectangleTool(C);
          C->Tools().Add(Screen);
          // Without automatic sizing the rectangle keeps the 120 by 120 set below instead of
          // fitting itself to its text, which is empty.
          Screen->SetAutoSize(false);
          Screen->Shape()->SetTransparency(10);
          Screen->SetLeft(80);
          Screen->SetTop(50);
          Screen->SetWidth(120);
          Screen->SetHeight(120);
          // Frames go to the rectangle, not over the whole chart's back.
          ToolAs<TVideoPlayerTool>(T)->SetPicture(Screen->Shape()->Brush()->Image());
          ToolAs<TVideoPlayerTool>(T)->SetLoop(true);
          C->Tools().Add(new TRotateTool(C));
          D.AddBitButton(
              C, T, QStringLiteral("&Play"), [&D](TObject* S) { D.PlayChartVideo(S); }, T);
        }}},
      {"TLinkTool",
       {"Clickable links to navigate to\rInternet URLs or local files", "", 0,
        [](TToolDemos&, TChart*, TZuzCustomTool* T) {
          auto* Link = ToolAs<TLinkTool>(T);
          Link->SetPosition(ppCenter);
          Link->SetURL(QStringLiteral("https://www.example.org"));
          Link->SetText(QStringLiteral("https://www.example.org"));
          Link->SetHint(QStringLiteral("Visit our web site !"));
          Link->Shape()->Font()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
        }}},
      {"TFibonacciTool",
       {"Fibonnaci financial arcs or fans", "TCandleSeries", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          TChartSeries* S = FirstSeries(C);
          auto* Fibonacci = ToolAs<TFibonacciTool>(T);
          const auto Place = [](TChartValueList* V, auto SetStart, auto SetEnd) {
            const double First = V->GetValue(0), Last = V->GetValue(V->Count() - 1);
            // Starts half way between the first and last value and runs 0.3 of their difference:
            // 10 and 20 give 15 to 18, a falling 20 and 10 give 15 to 12. The direction of the
            // data is thus kept.
            const double Start = (First + Last) / 2;
            SetStart(Start);
            SetEnd(Start + 0.3 * (Last - First));
          };
          // Place reads entry 0 and entry Count - 1, so an empty series must not get there; the
          // tool then keeps its own start and end.
          if (S->Count() > 0) {
            Place(
                S->XValues(), [&](double V) { Fibonacci->SetStartX(V); }, [&](double V) { Fibonacci->SetEndX(V); });
            Place(
                S->YValues(), [&](double V) { Fibonacci->SetStartY(V); }, [&](double V) { Fibonacci->SetEndY(V); });
          }
          // Only the last level gets the lime pen, and only if there is one.
          if (const int32_t Levels = Fibonacci->Levels()->Count(); Levels > 0)
            Fibonacci->Levels()->Items(Levels - 1)->Pen()->SetColor(clLime);
          Fibonacci->LabelsFont()->SetStyle(FontStyleBit(fsBold));
          Fibonacci->LabelsFont()->SetName(QStringLiteral("Verdana"));
        }}},
      {"TArrowTool",
       {"Draw Arrows in 2D and 3D", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          // Shared by both arrows, so that they differ just in their ends and colour.
          const auto Arrow = [](TArrowTool* A, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, TColor End) {
            A->FromPoint()->SetX(X0);
            A->FromPoint()->SetY(Y0);
            A->ToPoint()->SetX(X1);
            A->ToPoint()->SetY(Y1);
            A->Gradient()->SetVisible(true);
            A->Gradient()->SetEndColor(End);
          };
          Arrow(ToolAs<TArrowTool>(T), 100, 100, 300, 200, clBlue);
          auto* Second = new TArrowTool(C);
          C->Tools().Add(Second);
          Arrow(Second, 50, 300, 200, 150, clRed);
          C->Tools().Add(new TRotateTool(C));
        }}},
      {"TAxisBreaksTool",
       {"Draws breaks in the axes", "", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          C->SetView3D(false);
          auto* Breaks = ToolAs<TAxisBreaksTool>(T);
          Breaks->SetAxis(C->BottomAxis());
          Breaks->Pen()->SetWidth(1);
          Breaks->Pen()->SetColor(clBlack);
          Breaks->Brush()->Gradient()->SetVisible(true);
          Breaks->Brush()->Gradient()->SetEndColor(clGrayText);
          Breaks->SetGapSize(100);
          // The break covers the bottom axis from 5 to 20; Add returns it, which lets the style be
          // set in the same step.
          Breaks->Breaks()->Add(5, 20)->SetAxisBreakStyle(tabSmallZigZag);
        }}},
      {"TCustomLegendTool",
       {"Customizable legend grid", "TBarSeries", 0,
        [](TToolDemos&, TChart*, TZuzCustomTool* T) {
          auto* L = ToolAs<TCustomLegendTool>(T);
          L->Shape()->SetRoundSize(15);
          L->Shape()->Pen()->SetWidth(2);
          L->Shape()->Font()->SetStyle(FontStyleBit(fsItalic));
          L->Shape()->SetShapeStyle(fosRoundRectangle);
          TStringGrid* Grid = L->Grid();
          // The sizes have to agree: two rows of 20 make the height of 40, and the single column
          // of 70 makes the width. Changing the rows or the column means changing these too. Cells
          // are addressed by column, then row.
          Grid->SetRowCount(2);
          Grid->SetColCount(1);
          Grid->SetDefaultRowHeight(20);
          Grid->SetColWidths(0, 70);
          Grid->SetWidth(70);
          Grid->SetHeight(40);
          Grid->SetCells(0, 0, QStringLiteral("  Series 1"));
          Grid->SetCells(0, 1, QStringLiteral("  Series 2"));
        }}},
      {"TClusteringTool",
       {"Points grouped into clusters", "TPointSeries", 0,
        [](TToolDemos&, TChart* C, TZuzCustomTool* T) {
          TChartSeries* S = FirstSeries(C);
          // The sample values go first, as the clusters are to be found among 100 points with both
          // coordinates from 0 to 999.
          S->Clear();
          for (int32_t I = 0; I < 100; ++I)
            S->AddXY(RandomBelow(1000), RandomBelow(1000));
          if (auto* P = dynamic_cast<TCustomSeries*>(S))
            P->Pointer()->SetDraw3D(false);
          auto* Clusters = ToolAs<TClusteringTool>(T);
          Clusters->SetTransparency(50);
          Clusters->Centers()->SetVisible(true);
          Clusters->Centroids()->SetVisible(true);
          Clusters->SetShowBounds(true);
          // Comes last: it groups the points that are there at this moment, with the options set
          // above.
          Clusters->Execute();
        }}},
      {"TScrollPagerTool", {"Showing portion of total Series", "TFastLineSeries", 1000, {}}},
      {"TRepaintMonitor",
       {"Chart repaint counter", "TBarSeries", 5,
        [](TToolDemos&, TChart* C, TZuzCustomTool*) {
          // The endless animation keeps the chart repainting, so the counter has something to
          // count without any action by the user.
          auto* Anim = new TSeriesAnimationTool(C);
          Anim->SetParentChart(C);
          C->Animations().Add(Anim);
          Anim->SetSeries(FirstSeries(C));
          Anim->SetLoop(true);
          Anim->Play();
        }}},
      {"TZuzCombo",
       {"Combobox", "TBarSeries", 5,
        [](TToolDemos& D, TChart* C, TZuzCustomTool* T) {
          auto* Colors = ToolAs<TZuzCombo>(T);
          AppendItems(Colors->Items(), {"Red", "Blue", "Green", "Yellow"});
          // Chosen before the handler is set, so filling the box cannot recolour the series; the
          // same order is used for the second box.
          Colors->SetItemIndex(0);
          Colors->OnChange = [Demos = &D](TObject* S) { Demos->ComboColorChanged(S); };
          auto* Kinds = new TZuzCombo(C);
          C->Tools().Add(Kinds);
          // A kind is offered only if its class is registered and has a description. The order
          // matters, because ComboSeriesChanged turns the chosen index back into a class.
          for (const char* Name : {"TBarSeries", "TLineSeries", "THorizBarSeries", "TAreaSeries"})
            if (const TZuzSeriesType* K = ZuzSeriesTypes().Find(DemoClass(Name)); K && K->Description)
              Kinds->Items()->Add(*K->Description);
          Kinds->SetItemIndex(0);
          Kinds->OnChange = [Demos = &D](TObject* S) { Demos->ComboSeriesChanged(S); };
          Kinds->SetLeft(100);
          Kinds->SetTop(10);
        }}},
  };
  return Rows;
}

} // namespace ToolDemosLocal

using namespace ToolDemosLocal;

// ---- TToolDemosBase --------------------------------------------------------------------------------

TToolDemosBase::~TToolDemosBase()
{
  // Runs latest first, so a step may rely on what was set up before it. The steps hold plain
  // pointers to tools, and thus need the chart to be alive here.
  for (auto It = FCleanUps.rbegin(); It != FCleanUps.rend(); ++It)
    (*It)();
}

String TToolDemosBase::ClassName() const { return QStringLiteral("TToolDemosBase"); }

// Descendants that build by tool class override this; the base itself has no demonstration to
// offer.
TChart* TToolDemosBase::Prepare(const TClassInfo*) { return nullptr; }

// Takes no action. NewChart assigns it as a plain function pointer to each chart, so it has to
// stay static.
void TToolDemosBase::ChartDblClick(TObject*) {}

std::minstd_rand& TToolDemosBase::Random()
{
  // Never seeded, so each run of the program draws the same sequence. RandomBelow and RandomColor
  // share it: one more draw anywhere shifts all positions and colours after it.
  static std::minstd_rand Generator;
  return Generator;
}

int32_t TToolDemosBase::RandomBelow(int32_t Range)
{
  // An empty distribution (0 .. -1) is undefined: a flat series would give
  // its colour lines and bands anything at all.
  if (Range < 1)
    return 0;
  // Both ends are included, hence the minus one: a Range of 5 gives 0 to 4.
  return std::uniform_int_distribution<int32_t>(0, Range - 1)(Random());
}

TColor TToolDemosBase::RandomColor()
{
  std::uniform_int_distribution<int32_t> Channel(0, 254);
  // Three separate declarators, so red, green and blue are drawn in this fixed order.
  const int32_t R = Channel(Random()), G = Channel(Random()), B = Channel(Random());
  // Red is in the lowest byte, as TColor has it: red 1, green 2 and blue 3 make 0x030201.
  return TColor(R | (G << 8) | (B << 16));
}

TChart* TToolDemosBase::NewChart(const String& Title, const TClassInfo* SeriesClass)
{
  // The gallery owns the chart and shows it in its demonstration panel. Without a gallery the
  // chart has neither owner nor parent, and the caller must free it.
  auto* C = new TChart(Gallery ? static_cast<TComponent*>(Gallery) : nullptr);
  if (Gallery) {
    C->SetParent(Gallery->PanelDemos);
    C->SetAlign(alClient);
  }
  // Null means a line series; Prepare relies on this for rows that name no series class.
  const TClassInfo* K = SeriesClass ? SeriesClass : ClassInfoFor<TLineSeries>();
  if (auto* S = dynamic_cast<TChartSeries*>(K->CreateComponent(C))) {
    C->AddSeries(S);
    S->FillSampleValues();
  }
  // Legend, zooming and panning start switched off for each demonstration. A row that needs one
  // has to switch it on again in its Setup.
  C->Legend()->SetVisible(false);
  C->SetAllowZoom(false);
  C->SetAllowPanning(pmNone);
  C->Title()->SetCaption(Title);
  TZuzShadow* Shadow = C->Title()->Font()->Shadow();
  Shadow->SetVisible(true);
  Shadow->SetSize(1);
  Shadow->SetColor(clSilver);
  Shadow->SetSmoothBlur(2);
  // The theme comes before the colours, title size and grid colours below, because applying it
  // later could replace them.
  ApplyChartTheme(ChartThemeClass<TOperaTheme>(), C);
  C->Gradient()->SetStartColor(clWhite);
  C->Gradient()->SetEndColor(clWhite);
  C->SetColor(clWhite);
  C->Title()->Font()->SetSize(12);
  C->LeftAxis()->Grid()->SetColor(0xDDDDDD);
  C->BottomAxis()->Grid()->SetColor(0xDDDDDD);
  C->OnDblClick = &TToolDemosBase::ChartDblClick;
  // Remembered for descendants, whose destructors quieten the chart through it. It names just the
  // chart built last.
  DemoChart = C;
  return C;
}

TChart* TToolDemosBase::CreateChart(const TClassInfo* ToolClass, const String& Title, const TClassInfo* SeriesClass)
{
  TChart* C = NewChart(Title, SeriesClass);
  // A null class gives a chart without a tool, and so does a class that is no TZuzCustomTool.
  // Prepare checks the tool count before it runs a Setup for that reason.
  if (ToolClass)
    if (auto* T = dynamic_cast<TZuzCustomTool*>(ToolClass->CreateComponent(C))) {
      C->Tools().Add(T);
      // Tools that work on a series get the one NewChart has just added, so the rows need not do
      // it. The others have no such property and are left alone.
      if (auto* S = dynamic_cast<TZuzCustomToolSeries*>(T))
        S->SetSeries(FirstSeries(C));
    }
  return C;
}

void TToolDemosBase::PlaceControl(TControl* Ctl, TChart* AChart, const String& Text, TObject* ATag)
{
  Ctl->SetParent(AChart);
  Ctl->SetLeft(20);
  // Fifty pixels above the lower edge, from the height the chart has now: 250 on a chart 300 high.
  // It is not moved when the chart is resized.
  Ctl->SetTop(AChart->Height() - 50);
  Ctl->SetCaption(Text);
  // Six pixels a character as a rough minimum, the ampersand included: the 12 characters of
  // "&Transpose !" ask for 72. A control that is wider already keeps its width.
  Ctl->SetWidth(std::max(Ctl->Width(), 6 * int32_t(Text.size())));
  // The tag holds the address as a TObject pointer. Code that writes such a tag itself must
  // convert to TObject first, as RecordChartVideo does, because a derived pointer may have another
  // address.
  Ctl->SetTag(reinterpret_cast<intptr_t>(ATag));
}

template <class T>
T* TToolDemosBase::AddControl(TChart* AChart, const String& Text, TObject* ATag)
{
  // Owner and parent differ: the gallery, or the chart when there is none, frees the control,
  // while the chart shows it. The template's body stands in this source, so it can be used only
  // from here; other code goes through the Add methods below.
  auto* C = new T(Gallery ? static_cast<TComponent*>(Gallery) : AChart);
  PlaceControl(C, AChart, Text, ATag);
  return C;
}

TButton* TToolDemosBase::AddButton(TChart* AChart, const String& Text, TNotifyEvent Event, TObject* ATag)
{
  auto* B = AddControl<TButton>(AChart, Text, ATag);
  // The handler is set after the control was placed, so nothing done while placing it can call the
  // handler.
  B->OnClick = std::move(Event);
  return B;
}

TBitBtn* TToolDemosBase::AddBitButton(TChart* AChart, TPersistent* AElement, const String& Text, TNotifyEvent Event,
                                      TObject* ATag)
{
  auto* B = AddControl<TBitBtn>(AChart, Text, ATag);
  B->OnClick = std::move(Event);
  TBitmap Icon;
  // Without an icon for AElement the button stays a plain one with the width of its text.
  if (ZuzGetBitmapEditor(AElement, &Icon)) {
    B->SetGlyph(&Icon);
    // The width was worked out for the text alone, so the icon's width and a gap of 2 are added:
    // 72 with an icon of 16 become 90.
    B->SetWidth(B->Width() + Icon.Width() + 2);
  }
  return B;
}

TCheckBox* TToolDemosBase::AddCheck(TChart* AChart, const String& Text, TNotifyEvent Event, TObject* ATag)
{
  // The box is made without a caption and cut down to 16 pixels, just the square itself. Its text
  // goes into the transparent label below, so the chart shows through behind it.
  auto* B = AddControl<TCheckBox>(AChart, String(), ATag);
  B->SetWidth(16);
  B->OnClick = std::move(Event);
  if (Gallery) {
    auto* L = new TLabel(Gallery);
    L->SetParent(AChart);
    L->SetTransparent(true);
    L->Font()->SetStyle(FontStyleBit(fsBold));
    L->SetAutoSize(true);
    L->SetCaption(Text);
    // Worked out from where the box is now. A caller that moves the box afterwards leaves the
    // label behind, which the rotate demonstration makes use of.
    L->SetLeft(B->Left() + 2);
    L->SetTop(B->Top() + 2);
    // Links the label to the box, so the label's accelerator and focus go to the box.
    L->SetFocusControl(B);
  }
  return B;
}

// ---- TToolDemos ------------------------------------------------------------------------------------

String TToolDemos::ClassName() const { return QStringLiteral("TToolDemos"); }

// Without a gallery the class is null, and Prepare returns without making a chart.
void TToolDemos::CreateGallery() { Prepare(Gallery ? Gallery->SelectedTool() : nullptr); }

TChart* TToolDemos::Prepare(const TClassInfo* ToolClass)
{
  if (!ToolClass)
    return nullptr;
  const auto& Rows = ToolDemoRows();
  const auto It = Rows.find(ToolClass->ClassName());
  // A tool without a row still gets a chart: fast line data, no title and the tool with its own
  // defaults.
  if (It == Rows.end())
    return CreateChart(ToolClass, String(), ClassInfoFor<TFastLineSeries>());
  const TToolDemoRow& Row = It->second;
  // An empty name and a class that is not registered both end as null, and so as NewChart's line
  // series.
  const TClassInfo* Series = *Row.SeriesClass ? DemoClass(Row.SeriesClass) : nullptr;
  TChart* C = CreateChart(ToolClass, QString::fromLatin1(Row.Title), Series);
  // Replaces the default sample values when the row asks for a count. Only the series from
  // NewChart exists at this point; those that Setup adds are not covered.
  if (Row.Values > 0)
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      C->GetSeries(I)->FillSampleValues(Row.Values);
  // CreateChart adds the row's tool to a fresh chart, so it is item 0. The test of the count keeps
  // Setup from running without one.
  if (Row.Setup && C->Tools().Count() > 0)
    Row.Setup(*this, C, C->Tools().Items(0));
  return C;
}

void TToolDemos::FullScreen(TObject* Sender)
{
  auto* B = dynamic_cast<TControl*>(Sender);
  auto* Tool = B ? EditedObject<TFullScreenTool>(B) : nullptr;
  if (!Tool)
    return;
  Tool->SetActive(true);
  if (auto* C = dynamic_cast<TChart*>(Tool->ParentChart())) {
    C->Title()->SetCaption(QStringLiteral("Press ESC key or Alt + F4 to reset"));
    // The demonstration's button is the control placed on this chart; it is hidden so that it does
    // not lie over the full-screen picture.
    if (C->ControlCount() > 0)
      C->Controls(0)->SetVisible(false);
  }
}

void TToolDemos::OutlineChecked(TObject* Sender)
{
  auto* B = dynamic_cast<TCheckBox*>(Sender);
  // The rotate tool draws its outline with its pen, so showing the pen is all the box has to do.
  if (auto* Tool = B ? EditedObject<TRotateTool>(B) : nullptr)
    Tool->Pen()->SetVisible(B->Checked());
}

void TToolDemos::FadeChart(TObject* Sender)
{
  auto* B = dynamic_cast<TControl*>(Sender);
  auto* Fader = B ? EditedObject<TFaderTool>(B) : nullptr;
  if (!Fader)
    return;
  // A fade still running when the gallery frees the chart must not tick on.
  FCleanUps.push_back([Fader] {
    // The event goes before Stop, so that stopping here calls no handler.
    Fader->OnStop = nullptr;
    Fader->Stop();
  });
  // Started only after its clean-up step is queued, so there is no moment at which a running fade
  // lacks one.
  Fader->Start();
}

void TToolDemos::RecordChartVideo(TObject* Sender)
{
  auto* B = dynamic_cast<TButton*>(Sender);
  auto* Video = B ? EditedObject<TVideoTool>(B) : nullptr;
  auto* C = Video ? dynamic_cast<TChart*>(Video->ParentChart()) : nullptr;
  if (!C || C->Animations().Count() == 0)
    return;
  // The video demonstration put its series animation first in the list; without it there is
  // nothing to record.
  auto* Anim = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0));
  if (!Anim)
    return;
  // Links the three in a chain that the later events can follow from the animation alone: its tag
  // leads to the video tool, and that one's tag to the button. Both are set on each click, as a
  // Stop click needs them as well.
  Anim->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Video)));
  Video->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(B)));
  // The caption is the state here: "&Stop" means a recording is going on. The text must stay the
  // same as the one set below and differ from the one StopRecordVideo restores.
  if (B->Caption() == QStringLiteral("&Stop")) {
    StopRecordVideo(Anim);
    return;
  }
  TFileDialogRequest R;
  R.Save = true;
  R.Filter = QStringLiteral("Avi Video files (*.avi)|*.avi");
  R.DefaultExt = QStringLiteral("avi");
  // Everything used after the dialog is listed here. On an empty answer the method has to leave at
  // once, since this object may be gone as well.
  const String FileName = AskWhileTheyLive(R, {B, Video, Anim});
  if (FileName.isEmpty())
    return;
  B->SetCaption(QStringLiteral("&Stop"));
  Video->StartRecording(FileName);
  IRecording = Video;
  // One step serves all recordings of this chart: it looks at IRecording when it runs, not when it
  // is queued. A second one would only repeat the work.
  if (!FRecordCleanUp) {
    FRecordCleanUp = true;
    FCleanUps.push_back([this, Anim] {
      // Selecting another kind or closing the gallery while recording: the
      // recording ends and the animation's events leave the button alone.
      Anim->GetAnimation()->IOnStep = nullptr;
      // With both events off, stopping the animation no longer reaches StopRecordVideo and its
      // caption change; the recording is ended directly below instead.
      Anim->SetOnStop(nullptr);
      Anim->Stop();
      // Null when no recording is going on, since StopRecordVideo clears IRecording; the cast then
      // yields null too and nothing is stopped.
      if (auto* V = dynamic_cast<TVideoTool*>(IRecording))
        V->StopRecording();
      IRecording = nullptr;
    });
  }
  // Set after StartRecording and before Play, so the first step already turns the pie and finds a
  // recording under way.
  Anim->GetAnimation()->IOnStep = [this, Anim](TObject*) { StepAnimation(Anim); };
  Anim->SetOnStop([this, Anim](TObject*) { StopRecordVideo(Anim); });
  Anim->Play();
}

void TToolDemos::StopRecordVideo(TObject* Sender)
{
  // Reached from a click on Stop and from the animation's own end. Both pass the animation, from
  // which the tags lead to the video tool and on to the button.
  auto* Anim = dynamic_cast<TZuzCustomTool*>(Sender);
  auto* Video = Anim ? EditedObject<TVideoTool>(Anim) : nullptr;
  if (!Video)
    return;
  Video->StopRecording();
  // Cleared so that the clean-up step does not stop a recording that has ended.
  IRecording = nullptr;
  if (auto* B = EditedObject<TButton>(Video))
    B->SetCaption(QStringLiteral("&Record Video !"));
}

void TToolDemos::StepAnimation(TObject* Sender)
{
  auto* Anim = dynamic_cast<TZuzCustomTool*>(Sender);
  auto* Video = Anim ? EditedObject<TVideoTool>(Anim) : nullptr;
  TCustomAxisPanel* C = Video ? Video->ParentChart() : nullptr;
  if (!C || C->SeriesCount() == 0)
    return;
  // Each step turns the pie by 5 degrees, so a full turn takes 72 steps. The remainder brings 355
  // back to 0 and 358 to 3.
  if (auto* Pie = dynamic_cast<TPieSeries*>(C->GetSeries(0)))
    Pie->SetRotationAngle((Pie->RotationAngle() + 5) % 360);
}

void TToolDemos::PlayChartVideo(TObject* Sender)
{
  auto* B = dynamic_cast<TButton*>(Sender);
  auto* Player = B ? EditedObject<TVideoPlayerTool>(B) : nullptr;
  if (!Player)
    return;
  TFileDialogRequest R;
  R.Filter = QStringLiteral("Avi Video files (*.avi)|*.avi");
  R.DefaultExt = QStringLiteral("avi");
  const String FileName = AskWhileTheyLive(R, {B, Player});
  // Either the dialog was cancelled or the button or player is gone; in the second case nothing
  // here may be touched any more.
  if (FileName.isEmpty())
    return;
  // The button stays disabled from here on, so the player is started, and its clean-up step
  // queued, once per chart.
  B->SetEnabled(false);
  Player->SetFileName(FileName);
  // Queued before Play, so a video still running is stopped before the chart and the player in it
  // are freed.
  FCleanUps.push_back([Player] { Player->Stop(); });
  Player->Play();
}

void TToolDemos::ComboColorChanged(TObject* Sender)
{
  auto* Combo = dynamic_cast<TZuzCombo*>(Sender);
  auto* C = Combo ? Combo->ParentChart() : nullptr;
  if (!C || C->SeriesCount() == 0)
    return;
  // Entries past the third, and no entry at all, stand for yellow.
  static const TColor Colors[] = {clRed, clBlue, clGreen, clYellow};
  // The colours stand in the order in which the box lists them: index 1 is "Blue" and gives
  // clBlue, while -1 and 3 both end at the last entry.
  const int32_t I = Combo->ItemIndex();
  C->GetSeries(0)->SetSeriesColor(Colors[I >= 0 && I < 3 ? I : 3]);
}

void TToolDemos::ComboSeriesChanged(TObject* Sender)
{
  auto* Combo = dynamic_cast<TZuzCombo*>(Sender);
  auto* C = Combo ? dynamic_cast<TCustomChart*>(Combo->ParentChart()) : nullptr;
  if (!C)
    return;
  // Repeats the order in which the TZuzCombo row offers the kinds; the two lists have to be
  // changed together. Index 0 to 2 takes its own entry, and any other, -1 included, takes the area
  // series.
  static const char* const Kinds[] = {"TBarSeries", "TLineSeries", "THorizBarSeries", "TAreaSeries"};
  const int32_t I = Combo->ItemIndex();
  // An unregistered class gives null, and the series then stay as they are. Otherwise all series
  // of the chart change, not only the first.
  if (const TClassInfo* K = DemoClass(Kinds[I >= 0 && I < 3 ? I : 3]))
    ChangeAllSeriesType(C, K);
}

void TToolDemos::Transpose3DSeries(TObject* Sender)
{
  auto* B = dynamic_cast<TControl*>(Sender);
  // A sender that is no control, or whose tag leads to no such tool, is ignored. Each further
  // click swaps rows and columns again.
  if (auto* Tool = B ? EditedObject<TGridTransposeTool>(B) : nullptr)
    Tool->Transpose();
}

void TToolDemos::TransposeSeries(TObject* Sender)
{
  auto* B = dynamic_cast<TControl*>(Sender);
  // Works as Transpose3DSeries does, but for the tool that swaps whole series with their points.
  if (auto* Tool = B ? EditedObject<TTransposeSeriesTool>(B) : nullptr)
    Tool->Transpose();
}

// ---- hooks -----------------------------------------------------------------------------------------

TObject* TToolDemos::GalleryHook(TZuzToolsGallery* Gallery)
{
  auto* D = new TToolDemos(Gallery);
  // The chart is built here and not in the constructor, because CreateGallery is virtual and needs
  // the finished object.
  D->CreateGallery();
  return D;
}
