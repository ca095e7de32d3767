// A chart with its tools through a component stream: a cursor with its
// axis annotation, a band with its edge lines, drawn figures with and
// without own pens, a colour line with its annotation, and arrows on an
// axis, grid bands on an axis, each re-created by class name with its
// settings; and the order in which tools write their own settings.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/io/ChartFile.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/GridTransposeTool.h"
#include "chart/tools/LegendScrollBar.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeSeriesTool.h"
#include "platform/ObjectText.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

// From drawn, written to a stream and read into To, which is drawn.
void ToolStreamRoundTrip(TImageTChart& From, TImageTChart& To)
{
  // Painting comes before writing because a first paint can change settings: a cursor without a
  // position gets its values from it. Written earlier, the stream would hold other values than the
  // chart the checks compare with.
  From.Draw();
  ToolsReadBack(From, To);
  To.Draw();
}

} // namespace

// Six tools of different kinds share one chart. Their references to the series and the axes must
// lead to the objects of the chart read, and the parts a tool builds for itself must not turn up
// as further tools.
TEST(ToolStream, AChartWithItsToolsComesBack)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  S->SetName(QStringLiteral("Depth"));
  C.AddSeries(S);
  // The points run from 0 to 10 across and from 0 to 100 up, so the cursor's 4.5, the band from 2
  // to 6 and the line at 35 all lie within the data.
  for (int I = 0; I <= 10; ++I)
    S->AddXY(I, I * 10);

  auto* Cursor = new TCursorTool(&C);
  Cursor->SetName(QStringLiteral("Cursor1"));
  Cursor->SetParentChart(&C);
  Cursor->SetSeries(S);
  Cursor->SetStyle(cssVertical);
  Cursor->SetXValue(4.5);
  Cursor->AxisAnnotation()->Shape()->SetVisible(true);
  Cursor->AxisAnnotation()->Shape()->Font()->SetColor(clRed);

  auto* Band = new TColorBandTool(&C);
  Band->SetName(QStringLiteral("Band1"));
  // The band gets no parent chart of its own here. Setting the axis is enough to put it among the
  // chart's tools, as the count of six after reading shows; the colour line, the arrows and the
  // grid bands rely on the same.
  Band->SetAxis(C.BottomAxis());
  Band->SetStartValue(2);
  Band->SetEndValue(6);
  Band->SetColor(clYellow);
  Band->SetTransparency(40);
  Band->StartLinePen()->SetColor(clBlue);
  Band->SetResizeEnd(false);

  auto* Lines = new TDrawLineTool(&C);
  Lines->SetName(QStringLiteral("Lines1"));
  Lines->SetParentChart(&C);
  // This figure is left without a pen of its own, while the next one gets a pen by asking for it.
  // The stream has to keep the two cases apart.
  Lines->Lines()->AddLine(1, 10, 3, 40);
  TDrawLine* Own = Lines->Lines()->AddLine(5, 50, 7, 20);
  Own->SetStyle(dlEllipse);
  Own->Pen()->SetColor(clGreen);

  auto* Line = new TColorLineTool(&C);
  Line->SetName(QStringLiteral("Line1"));
  Line->SetAxis(C.LeftAxis());
  Line->SetValue(35);
  Line->SetAnnotationValue(true);
  Line->Annotation()->Shape()->SetColor(clAqua);

  auto* Arrows = new TAxisArrowTool(&C);
  Arrows->SetName(QStringLiteral("Arrows1"));
  Arrows->SetAxis(C.LeftAxis());
  Arrows->SetPosition(aaEnd);
  Arrows->SetScrollPercent(25);

  auto* Grid = new TGridBandTool(&C);
  Grid->SetName(QStringLiteral("Grid1"));
  Grid->SetAxis(C.LeftAxis());
  Grid->Band1()->SetColor(clSilver);
  Grid->Band1()->SetTransparency(30);
  // Only the style of the second band is changed. Its colour stays untouched and is expected to be
  // white after reading, so a clear brush must not lose the colour it had.
  Grid->Band2()->SetStyle(bsClear);
  Grid->SetStartPos(12);

  TImageTChart Back;
  ToolStreamRoundTrip(C, Back);

  // The six are the cursor, the band, the drawn lines, the colour line, the arrows and the grid
  // bands. The band's two edge lines and the annotations of the cursor and the colour line must
  // not be counted as tools of the chart.
  ASSERT_EQ(Back.Tools().Count(), 6);
  auto* C2 = ToolsFirstOf<TCursorTool>(Back);
  ASSERT_NE(C2, nullptr);
  EXPECT_EQ(C2->Series(), Back.GetSeries(0));
  EXPECT_EQ(C2->Style(), cssVertical);
  // The first paint placed the unset Y at the centre and took both values
  // from that pixel: what was written is what that paint left.
  EXPECT_EQ(C2->XValue(), Cursor->XValue());
  EXPECT_EQ(C2->YValue(), Cursor->YValue());
  // The annotation is asked for through the accessor that can give null, and the assertion ends
  // the test before the pointer is used.
  ASSERT_NE(C2->AxisAnnotationIfAny(), nullptr);
  EXPECT_TRUE(C2->AxisAnnotationIfAny()->Shape()->Visible());
  EXPECT_EQ(C2->AxisAnnotationIfAny()->Shape()->Font()->Color(), clRed);
  EXPECT_EQ(C2->AxisAnnotationIfAny()->ParentChart(), &Back);

  auto* B2 = ToolsFirstOf<TColorBandTool>(Back);
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(B2->Axis(), Back.BottomAxis());
  EXPECT_EQ(B2->StartValue(), 2);
  EXPECT_EQ(B2->EndValue(), 6);
  EXPECT_EQ(B2->Color(), clYellow);
  EXPECT_EQ(B2->Transparency(), 40);
  EXPECT_EQ(B2->StartLinePen()->Color(), clBlue);
  EXPECT_FALSE(B2->ResizeEnd());
  EXPECT_TRUE(B2->ResizeStart());
  // The edge lines are parts of the band and get their axis and value from it: the band's end
  // value 6 must show up as the value of its end line. They have no parent chart, which keeps them
  // out of the chart's tools.
  EXPECT_EQ(B2->StartLine()->Axis(), Back.BottomAxis());
  EXPECT_EQ(B2->EndLine()->Value(), 6);
  EXPECT_EQ(B2->StartLine()->ParentChart(), nullptr);
  // The edges move the band at each step of their drag, as new ones do.
  EXPECT_TRUE(B2->StartLine()->DragRepaint());
  EXPECT_TRUE(B2->EndLine()->DragRepaint());
  // Neither edge line may be listed among the components the band owns after reading.
  EXPECT_EQ(B2->ComponentCount(), 0);

  auto* L2 = ToolsFirstOf<TDrawLineTool>(Back);
  ASSERT_NE(L2, nullptr);
  ASSERT_EQ(L2->Lines()->Count(), 2);
  // The figure was added as 1, 10, 3, 40, so its third and fourth numbers come back as X1 and Y1.
  EXPECT_EQ(L2->Lines()->Items(0)->X1(), 3);
  EXPECT_EQ(L2->Lines()->Items(0)->Y1(), 40);
  // Whether the figure has its own pen is checked without calling Pen() on it, since asking for
  // the pen is what gave the other figure one.
  EXPECT_FALSE(L2->Lines()->Items(0)->IsPenStored());
  EXPECT_EQ(L2->Lines()->Items(1)->Style(), dlEllipse);
  ASSERT_TRUE(L2->Lines()->Items(1)->IsPenStored());
  EXPECT_EQ(L2->Lines()->Items(1)->Pen()->Color(), clGreen);

  auto* Line2 = ToolsFirstOf<TColorLineTool>(Back);
  ASSERT_NE(Line2, nullptr);
  EXPECT_EQ(Line2->Axis(), Back.LeftAxis());
  EXPECT_EQ(Line2->Value(), 35);
  EXPECT_TRUE(Line2->AnnotationValue());
  ASSERT_NE(Line2->AnnotationIfAny(), nullptr);
  EXPECT_EQ(Line2->AnnotationIfAny()->Shape()->Color(), clAqua);

  auto* A2 = ToolsFirstOf<TAxisArrowTool>(Back);
  ASSERT_NE(A2, nullptr);
  EXPECT_EQ(A2->Axis(), Back.LeftAxis());
  EXPECT_EQ(A2->Position(), aaEnd);
  EXPECT_EQ(A2->ScrollPercent(), 25);

  auto* G2 = ToolsFirstOf<TGridBandTool>(Back);
  ASSERT_NE(G2, nullptr);
  EXPECT_EQ(G2->Axis(), Back.LeftAxis());
  // Reading the axis is not enough for this tool to work: it must also have hooked itself to the
  // axis' grid drawing again. The handler is only tested for being set.
  EXPECT_TRUE(static_cast<bool>(Back.LeftAxis()->OnDrawGrids));
  EXPECT_EQ(G2->Band1()->Color(), clSilver);
  EXPECT_EQ(G2->Band1()->Transparency(), 30);
  EXPECT_EQ(G2->Band2()->Style(), bsClear);
  EXPECT_EQ(G2->Band2()->Color(), clWhite);
  EXPECT_EQ(G2->StartPos(), 12);
  EXPECT_EQ(G2->EndPos(), 0);

  // Streamed once more, nothing doubles.
  TImageTChart Third;
  // A second trip starts from a chart that was itself read, so a part made once by the tool and
  // once more by the reader would add up here, for example to four lines instead of two.
  ToolStreamRoundTrip(Back, Third);
  EXPECT_EQ(Third.Tools().Count(), 6);
  EXPECT_EQ(ToolsFirstOf<TDrawLineTool>(Third)->Lines()->Count(), 2);
}

// The second group of tools adds references to two series at once, a rectangle with pixel bounds,
// and a scroll bar that claims room beside its axis.
TEST(ToolStream, RectanglesScrollBarsBandsRegionsArrowsAndPiesComeBack)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  S->SetName(QStringLiteral("Upper"));
  auto* S2 = new TPointSeries(&C);
  S2->SetName(QStringLiteral("Lower"));
  // The order of the list decides the indexes checked later: S becomes series 0 and S2 becomes
  // series 1.
  C.AddSeries({S, S2});
  for (int I = 0; I <= 10; ++I) {
    S->AddXY(I, I * 10);
    S2->AddXY(I, I * 5);
  }
  auto* Rect = new TRectangleTool(&C);
  Rect->SetParentChart(&C);
  // The four numbers are left, top, right and bottom. Left 30 and bottom 70 are checked after
  // reading, together with AutoSize, which the test does not set itself and which must be off so
  // that the bounds hold.
  Rect->SetBounds(TRect{30, 40, 90, 70});
  Rect->SetAllowDrag(false);
  auto* Bar = new TAxisScrollBarTool(&C);
  Bar->SetAxis(C.LeftAxis());
  Bar->SetMargin(7);
  Bar->Thumb()->SetStyle(stsThumb4);
  auto* Legend = new TLegendScrollBar(&C);
  Legend->SetParentChart(&C);
  Legend->SetDrawStyle(dsWhenNeeded);
  auto* Band = new TSeriesBandTool(&C);
  Band->SetParentChart(&C);
  // The band refers to S first and S2 second, while the region further down refers to S2 only. A
  // reader that took the first series for any reference would fail in both.
  Band->SetSeries(S);
  Band->SetSeries2(S2);
  Band->SetCondition(bcHigher);
  Band->SetBoundValue(12.5);
  auto* Region = new TSeriesRegionTool(&C);
  Region->SetParentChart(&C);
  Region->SetSeries(S2);
  Region->SetAutoBounds(false);
  Region->SetUpperBound(7);
  Region->SetColor(clLime);
  Region->OriginPen()->SetVisible(true);
  auto* Arrow = new TArrowTool(&C);
  Arrow->SetParentChart(&C);
  // One coordinate is set on each end of the arrow, so the two points have to be stored
  // separately.
  Arrow->FromPoint()->SetX(12);
  Arrow->ToPoint()->SetY(80);
  Arrow->SetAngle(22.5);
  Arrow->SetFilled(false);
  auto* Pie = new TPieTool(&C);
  Pie->SetParentChart(&C);
  Pie->SetStyle(ptExplode);

  TImageTChart Back;
  ToolStreamRoundTrip(C, Back);

  ASSERT_EQ(Back.Tools().Count(), 7);
  auto* R2 = ToolsFirstOf<TRectangleTool>(Back);
  ASSERT_NE(R2, nullptr);
  EXPECT_EQ(R2->GetBounds().Left, 30);
  EXPECT_EQ(R2->GetBounds().Bottom, 70);
  EXPECT_FALSE(R2->AllowDrag());
  EXPECT_TRUE(R2->AllowResize());
  EXPECT_FALSE(R2->AutoSize());
  auto* B2 = ToolsFirstOf<TAxisScrollBarTool>(Back);
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(B2->Axis(), Back.LeftAxis());
  EXPECT_EQ(B2->Margin(), 7);
  EXPECT_EQ(B2->Thumb()->Style(), stsThumb4);
  // The axis keeps free the bar's own size plus the margin: with a margin of 7 that is 7 more than
  // Size(). The bottom axis has no bar and must stay at 0, so the room may not be claimed on the
  // wrong side.
  EXPECT_EQ(Back.LeftAxis()->IExtraSpace, B2->Size() + 7);
  EXPECT_EQ(Back.BottomAxis()->IExtraSpace, 0);
  auto* L2 = ToolsFirstOf<TLegendScrollBar>(Back);
  ASSERT_NE(L2, nullptr);
  EXPECT_EQ(L2->DrawStyle(), dsWhenNeeded);
  auto* Band2 = ToolsFirstOf<TSeriesBandTool>(Back);
  ASSERT_NE(Band2, nullptr);
  EXPECT_EQ(Band2->Series(), Back.GetSeries(0));
  EXPECT_EQ(Band2->Series2(), Back.GetSeries(1));
  EXPECT_EQ(Band2->Condition(), bcHigher);
  EXPECT_EQ(Band2->BoundValue(), 12.5);
  auto* Region2 = ToolsFirstOf<TSeriesRegionTool>(Back);
  ASSERT_NE(Region2, nullptr);
  EXPECT_EQ(Region2->Series(), Back.GetSeries(1));
  EXPECT_FALSE(Region2->AutoBounds());
  EXPECT_EQ(Region2->UpperBound(), 7);
  EXPECT_EQ(Region2->Color(), clLime);
  EXPECT_TRUE(Region2->OriginPen()->Visible());
  auto* Arrow2 = ToolsFirstOf<TArrowTool>(Back);
  ASSERT_NE(Arrow2, nullptr);
  EXPECT_EQ(Arrow2->FromPoint()->X(), 12);
  EXPECT_EQ(Arrow2->ToPoint()->Y(), 80);
  EXPECT_EQ(Arrow2->Angle(), 22.5);
  EXPECT_FALSE(Arrow2->Filled());
  auto* Pie2 = ToolsFirstOf<TPieTool>(Back);
  ASSERT_NE(Pie2, nullptr);
  EXPECT_EQ(Pie2->Style(), ptExplode);
  // The test never sets this width. It is the tool's own 4, which reading must leave in place.
  EXPECT_EQ(Pie2->Pen()->Width(), 4);
}

// From Active on, a tool publishes exactly these settings, in the order
// they are written.
TEST(ToolStream, ToolsWriteTheirSettingsInOrder)
{
  // The tools are locals declared after the chart, so they are destroyed before it. The point is
  // declared after its arrow for the same reason.
  TImageTChart C;
  TArrowTool Arrow(&C);
  TPointXY Point(&Arrow);
  TSurfaceNearestTool Surface(&C);
  TGridTransposeTool GridTranspose(&C);
  TTransposeSeriesTool TransposeSeries(&C);
  TColorLineTool Line(&C);
  TColorBandTool Band(&C);
  TNearestTool Nearest(&C);
  TCursorTool Cursor(&C);
  TDrawLineTool Drawn(&C);
  // The figure belongs to the line tool's collection and is only borrowed here. It is held as a
  // plain persistent object because the table below needs nothing but its list of settings.
  const TPersistent* Figure = Drawn.Lines()->Add();
  TDragPointTool DragPoint(&C);
  TGanttTool Gantt(&C);
  TPieTool Pie(&C);
  TSeriesBandTool SeriesBand(&C);
  TDragMarksTool DragMarks(&C);
  TAxisArrowTool AxisArrow(&C);
  TSeriesRegionTool SeriesRegion(&C);
  // Each case pairs an object with its expected names. The order of the names counts as much as
  // the names do, because the lists are compared element by element.
  const struct {
    const TPersistent* Object;
    QStringList Want;
  } Cases[] = {
      {&Surface, {"Active", "CellColor", "ColumnColor", "RowColor", "Series", "OnSelectCell"}},
      {&Arrow,
       {"Active", "Angle", "Brush", "Draw2D", "Filled", "FromPoint", "Gradient", "Height", "ParentChart", "Pen",
        "Percent", "RotateGradient", "ToPoint", "Transparency", "Width", "Z"}},
      {&Point, {"X", "Y"}},
      {&GridTranspose, {"Active", "Series"}},
      {&TransposeSeries, {"Active"}},
      {&Line,
       {"Active", "Annotation", "AnnotationValue", "Axis", "AllowDrag", "ClickTolerance", "DragRepaint", "Draw3D",
        "DrawBehind", "NoLimitDrag", "Pen", "Style", "Value", "OnBeginDragLine", "OnDragLine", "OnEndDragLine"}},
      {&Band, {"Active",       "AllowDrag",      "Axis",        "Brush",      "Color",        "Cursor",
               "DrawBehind",   "DrawBehindAxes", "EndValue",    "Gradient",   "NoLimitDrag",  "Pen",
               "Picture",      "ResizeEnd",      "ResizeStart", "StartValue", "Transparency", "EndLinePen",
               "StartLinePen", "OnClick",        "OnDragging",  "OnResized",  "OnResizing"}},
      {&Nearest,
       {"Active", "Brush", "Distance", "DrawLine", "FullRepaint", "Hint", "HintStyle", "LinePen", "Pen", "Series",
        "Size", "Style", "OnChange", "OnGetHint"}},
      {&Cursor,
       {"Active", "AxisAnnotation", "ClickTolerance", "FollowMouse", "FullRepaint", "HorizSize", "Pen", "Series",
        "ScopeSize", "ScopeStyle", "Snap", "SnapStyle", "Style", "UseSeriesZ", "VertSize", "XValue", "YValue",
        "OnChange", "OnSnapChange"}},
      {&Drawn,
       {"Active", "Button", "ClickTolerance", "EnableDraw", "EnableSelect", "FullRepaint", "Lines", "SelectNewLines",
        "Pen", "Series", "Style", "OnDraggedLine", "OnDragLine", "OnNewLine", "OnSelect", "OnSelecting"}},
      {Figure, {"Pen", "Style", "X0", "Y0", "X1", "Y1"}},
      {&DragPoint, {"Active", "DragStyle", "Series", "OnDragPoint", "OnEndDrag", "OnStartDrag"}},
      {&Gantt,
       {"Active", "AllowDrag", "AllowResize", "CursorDrag", "CursorResize", "MinPixels", "Series", "OnDragBar",
        "OnResizeBar"}},
      {&Pie, {"Active", "Pen", "Series", "Style"}},
      {&SeriesBand,
       {"Active", "BoundValue", "Brush", "Condition", "DrawBehindSeries", "Gradient", "Pen", "Series", "Series2",
        "Transparency"}},
      {&DragMarks, {"Active", "Series", "OnDraggedMark", "OnDraggingMark"}},
      {&AxisArrow,
       {"Active", "Position", "Axis", "Brush", "HeadWidth", "Length", "Pen", "ScrollInverted", "ScrollPercent",
        "SizePercent", "OnClick"}},
      // The region's own settings come first, the inherited ones after them.
      {&SeriesRegion,
       {"AutoBounds", "DrawBehindSeries", "Gradient", "LowerBound", "Origin", "OriginPen", "UpperBound", "UseOrigin",
        "Active", "Brush", "Color", "Pen", "Series", "Transparency"}},
  };
  // The class name goes into the trace, so a failure tells which object of the table it belongs
  // to.
  for (const auto& Q : Cases) {
    SCOPED_TRACE(Q.Object->ClassName().toStdString());
    QStringList Names;
    for (const TPropInfo* P : GetPropList(Q.Object))
      Names << P->Name;
    // Settings listed before the first expected name are skipped, and everything from there to the
    // end is compared. A new setting behind that point fails the case even if the expected ones
    // are all there. For the region the comparison starts at AutoBounds, and Active follows only
    // after its own eight settings.
    const qsizetype First = Names.indexOf(Q.Want.front());
    // indexOf gives -1 when the first name is absent. The assertion then ends the whole test, not
    // just this case, before the position is used.
    ASSERT_GE(First, 0);
    EXPECT_EQ(Names.mid(First), Q.Want);
  }
}

// Four tools are filled with values that a writer could mistake for ones not worth storing. One
// line is custom and the other follows the maximum, so a mix-up of the two also shows.
TEST(ToolStream, ColourLinesBandsAndTheNearestToolKeepEveryValueTurnedFromItsStart)
{
  // Each setting away from where the tool starts (off, 0, black, hidden,
  // back to 0 after another value) is what comes back, not the start.
  TImageTChart C;
  auto* L = new TColorLineTool(&C);
  L->SetAxis(C.BottomAxis());
  // Going to 5 first makes the following 0 a real change of value. Setting 0 alone could pass
  // unnoticed on a tool that already holds it.
  L->SetValue(5);
  L->SetValue(0);
  L->SetAllowDrag(false);
  L->SetClickTolerance(0);
  L->SetDragRepaint(true);
  L->SetDraw3D(false);
  L->SetDrawBehind(true);
  L->SetNoLimitDrag(true);
  L->Pen()->SetVisible(false);
  L->Pen()->SetEndStyle(esRound);
  auto* M = new TColorLineTool(&C);
  M->SetAxis(C.LeftAxis());
  // The value is set before the style, and both must come back: the maximum style may not wipe out
  // the stored 4.
  M->SetValue(4);
  M->SetStyle(clMaximum);
  auto* B = new TColorBandTool(&C);
  B->SetAxis(C.LeftAxis());
  B->SetAllowDrag(false);
  B->SetColor(clBlack);
  B->SetCursor(crCross);
  B->SetDrawBehind(false);
  B->SetDrawBehindAxes(true);
  B->SetNoLimitDrag(false);
  B->SetResizeStart(false);
  // The band ends up running from -3 to 0. Its end passes through 2 first, so here too the zero is
  // a value that was set.
  B->SetStartValue(-3);
  B->SetEndValue(2);
  B->SetEndValue(0);
  // The two edge pens and the band's own pen are changed in different ways: the end pen is hidden,
  // the start pen gets width 4 and the band's pen is hidden. Each has to return to its own place.
  B->EndLinePen()->SetVisible(false);
  B->StartLinePen()->SetWidth(4);
  B->Pen()->SetVisible(false);
  B->Gradient()->SetVisible(true);
  B->Gradient()->SetStartColor(clRed);
  auto* N = new TNearestTool(&C);
  N->SetParentChart(&C);
  N->SetDrawLine(false);
  N->SetFullRepaint(false);
  N->SetHint(true);
  N->SetHintStyle(smsValue);
  N->SetSize(0);
  N->SetStyle(hsNone);
  N->SetDistance(7);
  N->LinePen()->SetColor(clRed);

  TImageTChart Back;
  // No paint comes before writing or before the checks in this test, so the values compared are
  // those that were set and stored, untouched by any drawing.
  ToolsReadBack(C, Back);
  ASSERT_EQ(Back.Tools().Count(), 4);
  // Two of the tools are of the same class, so they are taken by position and not by type. This
  // also requires that the tools keep their order, which is the order in which they were put on
  // the chart. A tool of another class at a position gives null.
  auto* L2 = dynamic_cast<TColorLineTool*>(Back.Tools().Items()[0]);
  auto* M2 = dynamic_cast<TColorLineTool*>(Back.Tools().Items()[1]);
  auto* B2 = dynamic_cast<TColorBandTool*>(Back.Tools().Items()[2]);
  auto* N2 = dynamic_cast<TNearestTool*>(Back.Tools().Items()[3]);
  ASSERT_TRUE(L2 && M2 && B2 && N2);

  EXPECT_EQ(L2->Value(), 0);
  // The style of this line was never set. It must stay custom beside the second line's maximum.
  EXPECT_EQ(L2->Style(), clCustom);
  EXPECT_FALSE(L2->AllowDrag());
  EXPECT_EQ(L2->ClickTolerance(), 0);
  EXPECT_TRUE(L2->DragRepaint());
  EXPECT_FALSE(L2->Draw3D());
  EXPECT_TRUE(L2->DrawBehind());
  EXPECT_TRUE(L2->NoLimitDrag());
  EXPECT_FALSE(L2->Pen()->Visible());
  EXPECT_EQ(L2->Pen()->EndStyle(), esRound);
  EXPECT_EQ(M2->Style(), clMaximum);
  EXPECT_EQ(M2->Value(), 4);

  EXPECT_FALSE(B2->AllowDrag());
  EXPECT_EQ(B2->Color(), clBlack);
  EXPECT_EQ(B2->Cursor(), crCross);
  EXPECT_FALSE(B2->DrawBehind());
  EXPECT_TRUE(B2->DrawBehindAxes());
  EXPECT_FALSE(B2->NoLimitDrag());
  EXPECT_FALSE(B2->ResizeStart());
  // The start edge was fixed and the end edge was not. The first test checks the reverse, so the
  // two flags cannot be swapped without one of the tests failing.
  EXPECT_TRUE(B2->ResizeEnd());
  EXPECT_EQ(B2->StartValue(), -3);
  EXPECT_EQ(B2->EndValue(), 0);
  // The start line must have taken over the band's start value, not merely the band itself.
  EXPECT_EQ(B2->StartLine()->Value(), -3);
  EXPECT_FALSE(B2->EndLinePen()->Visible());
  EXPECT_EQ(B2->StartLinePen()->Width(), 4);
  EXPECT_FALSE(B2->Pen()->Visible());
  EXPECT_TRUE(B2->Gradient()->Visible());
  EXPECT_EQ(B2->Gradient()->StartColor(), clRed);

  EXPECT_FALSE(N2->DrawLine());
  EXPECT_FALSE(N2->FullRepaint());
  EXPECT_TRUE(N2->Hint());
  EXPECT_EQ(N2->HintStyle(), smsValue);
  EXPECT_EQ(N2->Size(), 0);
  EXPECT_EQ(N2->Style(), hsNone);
  EXPECT_EQ(N2->Distance(), 7);
  EXPECT_EQ(N2->LinePen()->Color(), clRed);
}

// Here painting matters: the written chart is drawn before it is stored and the read one before it
// is checked, since a paint is what places a cursor that has no position yet.
TEST(ToolStream, CursorsAndDrawnFiguresKeepEveryValueTurnedFromItsStart)
{
  // A cursor put at the axes' zero is where the user put it, not a cursor
  // never placed: the first paint after reading must not move it to the
  // centre of its axes.
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  S->SetName(QStringLiteral("Depth"));
  C.AddSeries(S);
  // The points run from 5 to 15 across and from 50 to 150 up. Zero is thus outside the data in
  // both directions, and a cursor moved to the centre of its axes cannot be taken for one left at
  // 0, 0.
  for (int I = 0; I <= 10; ++I)
    S->AddXY(I + 5, I * 10 + 50);
  auto* Cursor = new TCursorTool(&C);
  Cursor->SetParentChart(&C);
  // X reaches zero by way of 5, while Y is set to zero directly. Both must count as placed by
  // hand.
  Cursor->SetXValue(5);
  Cursor->SetXValue(0);
  Cursor->SetYValue(0);
  Cursor->SetClickTolerance(0);
  Cursor->SetFollowMouse(true);
  Cursor->SetFullRepaint(true);
  Cursor->SetHorizSize(6);
  Cursor->SetScopeSize(0);
  Cursor->SetScopeStyle(scsCamera);
  Cursor->SetSnap(true);
  Cursor->SetSnapStyle(TSnapStyle::ssVertical);
  Cursor->SetStyle(cssScopeOnly);
  Cursor->SetUseSeriesZ(true);
  Cursor->SetVertSize(7);
  Cursor->Pen()->SetColor(clBlack);
  Cursor->Pen()->SetVisible(false);
  // Placed once by a paint, a cursor is at a pixel's values; an unplaced
  // one still starts at the centre after reading.
  auto* Placed = new TCursorTool(&C);
  // This second cursor gets no values at all, so the paint below has to place it.
  Placed->SetParentChart(&C);
  auto* Lines = new TDrawLineTool(&C);
  Lines->SetParentChart(&C);
  Lines->SetButton(mbMiddle);
  Lines->SetClickTolerance(4);
  Lines->SetEnableDraw(false);
  Lines->SetEnableSelect(false);
  Lines->SetFullRepaint(true);
  Lines->SetSelectNewLines(false);
  Lines->SetStyle(dlVertParallel);
  // The tool's pen is red while the figure's own pen further down is black. Each must come back
  // with its own colour, so the two pens may not be merged.
  Lines->Pen()->SetColor(clRed);
  TDrawLine* Figure = Lines->Lines()->AddLine(2, 30, 4, 60);
  // Only the first coordinate of the figure is changed, which turns 2, 30, 4, 60 into 0, 30, 4,
  // 60. The other three are checked as well.
  Figure->SetX0(0);
  Figure->SetStyle(dlRectangle);
  Figure->Pen()->SetWidth(1);
  Figure->Pen()->SetColor(clBlack);
  C.Draw();
  // Read after the paint, when the second cursor has received its position, and before the chart
  // is written. These are the values the stream should carry.
  const double PlacedX = Placed->XValue(), PlacedY = Placed->YValue();

  TImageTChart Back;
  ToolsReadBack(C, Back);
  ASSERT_EQ(Back.Tools().Count(), 3);
  auto* Cursor2 = dynamic_cast<TCursorTool*>(Back.Tools().Items()[0]);
  auto* Placed2 = dynamic_cast<TCursorTool*>(Back.Tools().Items()[1]);
  auto* Lines2 = dynamic_cast<TDrawLineTool*>(Back.Tools().Items()[2]);
  ASSERT_TRUE(Cursor2 && Placed2 && Lines2);
  // Drawn before the checks, so that a cursor wrongly taken for an unplaced one would already have
  // been moved to the centre when its values are compared.
  Back.Draw();

  EXPECT_EQ(Cursor2->XValue(), 0);
  EXPECT_EQ(Cursor2->YValue(), 0);
  EXPECT_EQ(Cursor2->ClickTolerance(), 0);
  EXPECT_TRUE(Cursor2->FollowMouse());
  EXPECT_TRUE(Cursor2->FullRepaint());
  EXPECT_EQ(Cursor2->HorizSize(), 6);
  EXPECT_EQ(Cursor2->ScopeSize(), 0);
  EXPECT_EQ(Cursor2->ScopeStyle(), scsCamera);
  EXPECT_TRUE(Cursor2->Snap());
  EXPECT_EQ(Cursor2->SnapStyle(), TSnapStyle::ssVertical);
  EXPECT_EQ(Cursor2->Style(), cssScopeOnly);
  EXPECT_TRUE(Cursor2->UseSeriesZ());
  EXPECT_EQ(Cursor2->VertSize(), 7);
  EXPECT_EQ(Cursor2->Pen()->Color(), clBlack);
  EXPECT_FALSE(Cursor2->Pen()->Visible());
  // Compared without a tolerance: the values must survive the stream exactly, and the paint after
  // reading must not place this cursor a second time.
  EXPECT_EQ(Placed2->XValue(), PlacedX);
  EXPECT_EQ(Placed2->YValue(), PlacedY);

  EXPECT_EQ(Lines2->Button(), mbMiddle);
  EXPECT_EQ(Lines2->ClickTolerance(), 4);
  EXPECT_FALSE(Lines2->EnableDraw());
  EXPECT_FALSE(Lines2->EnableSelect());
  EXPECT_TRUE(Lines2->FullRepaint());
  EXPECT_FALSE(Lines2->SelectNewLines());
  EXPECT_EQ(Lines2->Style(), dlVertParallel);
  EXPECT_EQ(Lines2->Pen()->Color(), clRed);
  ASSERT_EQ(Lines2->Lines()->Count(), 1);
  TDrawLine* Figure2 = Lines2->Lines()->Items(0);
  EXPECT_EQ(Figure2->X0(), 0);
  EXPECT_EQ(Figure2->Y0(), 30);
  EXPECT_EQ(Figure2->X1(), 4);
  EXPECT_EQ(Figure2->Y1(), 60);
  EXPECT_EQ(Figure2->Style(), dlRectangle);
  // The figure must have a stored pen before PenIfAny() is followed, as that accessor is
  // dereferenced directly below.
  ASSERT_TRUE(Figure2->IsPenStored());
  EXPECT_EQ(Figure2->PenIfAny()->Color(), clBlack);
  EXPECT_EQ(Figure2->PenIfAny()->Width(), 1);
}

// The point and bar dragging tools keep, through a stream and a chart file
// (binary and text), each setting turned away from a new tool's, also to
// a value that is a class-wide default elsewhere (off, 0, crDefault).
TEST(ToolStream, DraggingToolsComeBackFromAChartFileAsSet)
{
  // Both charts are made anew for each way of storing, and the same expectations hold for all
  // three.
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(Way == 0 ? "stream" : Way == 1 ? "binary file" : "text file");
    TImageTChart C;
    // Neither series gets any points, as only the tools' settings and their links to the series
    // matter here. The point series is added first and becomes index 0, the bar series index 1.
    auto* Points = new TPointSeries(&C);
    Points->SetName(QStringLiteral("Points1"));
    C.AddSeries(Points);
    auto* Bars = new TGanttSeries(&C);
    Bars->SetName(QStringLiteral("Bars1"));
    C.AddSeries(Bars);
    auto* D = new TDragPointTool(&C);
    D->SetParentChart(&C);
    D->SetSeries(Points);
    D->SetDragStyle(dsX);
    // A tool that is switched off must still be written, with its series and drag style.
    D->SetActive(false);
    auto* G = new TGanttTool(&C);
    G->SetParentChart(&C);
    G->SetSeries(Bars);
    G->SetAllowDrag(false);
    G->SetAllowResize(false);
    // The two cursors are given different values, so one stored in place of the other would be
    // noticed.
    G->SetCursorDrag(crDefault);
    G->SetCursorResize(crCross);
    G->SetMinPixels(0);

    TImageTChart Back;
    ToolsReadBackBy(Way, C, Back);
    ASSERT_EQ(Back.SeriesCount(), 2);
    auto* D2 = ToolsFirstOf<TDragPointTool>(Back);
    ASSERT_NE(D2, nullptr);
    EXPECT_EQ(D2->Series(), Back.GetSeries(0));
    EXPECT_EQ(D2->DragStyle(), dsX);
    EXPECT_FALSE(D2->Active());
    auto* G2 = ToolsFirstOf<TGanttTool>(Back);
    ASSERT_NE(G2, nullptr);
    // The bar tool must find the second series again. Falling back to the first one on the chart
    // would give the point series.
    EXPECT_EQ(G2->Series(), Back.GetSeries(1));
    EXPECT_FALSE(G2->AllowDrag());
    EXPECT_FALSE(G2->AllowResize());
    EXPECT_EQ(G2->CursorDrag(), crDefault);
    EXPECT_EQ(G2->CursorResize(), crCross);
    EXPECT_EQ(G2->MinPixels(), 0);
  }
}

// Every axis tool offers its axis among its settings, and a chart file
// holds it as the axis' index in the chart's axes, never as a value: read
// back, the tool is on the same axis.
TEST(ToolStream, AxisToolsOfferTheirAxisAndAChartFileHoldsItsIndex)
{
  // Each entry holds a name for the failure message and a function that makes the tool on a given
  // chart. The functions return the common axis tool type, so the loop below treats all six kinds
  // alike.
  const struct {
    const char* Name;
    std::function<TZuzCustomToolAxis*(TImageTChart&)> Make;
  } Kinds[] = {
      {"colour line", [](TImageTChart& C) { return new TColorLineTool(&C); }},
      {"colour band", [](TImageTChart& C) { return new TColorBandTool(&C); }},
      {"axis arrow", [](TImageTChart& C) { return new TAxisArrowTool(&C); }},
      {"grid band", [](TImageTChart& C) { return new TGridBandTool(&C); }},
      {"axis scroll", [](TImageTChart& C) { return new TAxisScrollTool(&C); }},
      {"axis breaks", [](TImageTChart& C) { return new TAxisBreaksTool(&C); }},
  };
  for (const auto& K : Kinds) {
    SCOPED_TRACE(K.Name);
    // A fresh chart for each kind holds this one tool only, so the search by type after reading
    // can find no tool of another kind.
    TImageTChart A;
    TZuzCustomToolAxis* Tool = K.Make(A);
    const TPropInfo* P = GetPropInfo(Tool, QStringLiteral("Axis"));
    ASSERT_NE(P, nullptr) << "the axis is offered";
    EXPECT_EQ(P->Kind, tkClass);
    // The axis can be read and set through the property list, but its entry is marked as never
    // stored. That is what keeps the reference itself out of the file.
    EXPECT_TRUE(P->NeverStored);
    // The axis is set through the property entry and not by the tool's own setter, then read back
    // both ways. The right axis is used so that the result differs from the left and bottom axes.
    SetObjectProp(Tool, P, A.RightAxis());
    EXPECT_EQ(Tool->Axis(), A.RightAxis()) << "set through what is offered";
    EXPECT_EQ(GetObjectProp(Tool, P), A.RightAxis());
    TBytesStream Binary, Text;
    WriteComponentToStream(Binary, &A);
    // Writing leaves the stream at its end, so it is rewound before the conversion reads it. The
    // text form is made only to be searched; the chart is later read from the binary one.
    Binary.SetPosition(0);
    ObjectBinaryToText(Binary, Text);
    const QString Written = QString::fromUtf8(Text.Bytes());
    // The space in front matters: without it, a longer property name that ends in Axis would match
    // as well.
    EXPECT_FALSE(Written.contains(QStringLiteral(" Axis = "))) << Written.toStdString();
    // The expected number is looked up in the chart's own axes, so the test does not depend on
    // where the right axis stands among them. On failure the whole text is printed.
    EXPECT_TRUE(Written.contains(QStringLiteral("AxisID = %1").arg(A.Axes().IndexOf(A.RightAxis()))))
        << Written.toStdString();
    TImageTChart B;
    // The conversion has read the stream through, so it must be rewound once more before the chart
    // is loaded from it.
    Binary.SetPosition(0);
    ReadComponentFromStream(Binary, &B);
    // Searching by the common base type finds the tool whatever its kind. Its axis must be the
    // right axis of the chart read, found again through the index.
    auto* Back = ToolsFirstOf<TZuzCustomToolAxis>(B);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->Axis(), B.RightAxis());
  }
}
