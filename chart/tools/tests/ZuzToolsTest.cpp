// The tools' registration and the routines they share: the gallery order,
// re-creation by class name, a series' visible range, the inner
// annotation, the paired axis and the hint of a point's mark text (and
// which chart shows it, where).
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ZuzTools.h"
#include "platform/Application.h"
#include "platform/ClassRegistry.h"
#include "platform/TypInfo.h"

#include <QScopeGuard>
#include <QVariant>
#include <QToolTip>

#include <gtest/gtest.h>

// The whole list is compared, order included, so a missing, repeated or moved class fails the
// test. A tool added to the registration needs its name here at the place where the gallery shows
// it.
TEST(ZuzTools, TheGalleryListsTheToolsOnceInItsOrder)
{
  RegisterZuzToolsUnits();
  // TAnnotationTool is registered again after the units have run. The expected list still has it
  // once, in eleventh place, so a repeated registration must neither append a second entry nor
  // move the class to the end.
  RegisterZuzTools({ClassInfoFor<TAnnotationTool>()});
  QStringList Names;
  // Only class infos are read here. No tool is created, so the order is checked apart from whether
  // the tools can be made.
  for (int32_t I = 0; I < ZuzToolTypes().Count(); ++I)
    Names << ZuzToolTypes().Items(I)->ClassName();
  const QStringList Want = {
      "TCursorTool",         "TDragMarksTool",       "TAxisArrowTool",     "TDrawLineTool",    "TNearestTool",
      "TColorBandTool",      "TColorLineTool",       "TRotateTool",        "TChartImageTool",  "TMarksTipTool",
      "TAnnotationTool",     "TGridBandTool",        "TAxisScrollTool",    "TRectangleTool",   "TClipSeriesTool",
      "TFullScreenTool",     "TRepaintMonitor",      "TAxisScrollBarTool", "TZuzCombo",        "TDragPointTool",
      "TGridTransposeTool",  "TTransposeSeriesTool", "TGanttTool",         "TPieTool",         "TSeriesBandTool",
      "TSurfaceNearestTool", "TSeriesRegionTool",    "TArrowTool",         "TLegendScrollBar", "TClusteringTool",
      "TPageNumTool",        "TBannerTool",          "TMagnifyTool",       "TLinkTool",        "TSubChartTool",
      "TAxisBreaksTool",     "TDataTableTool",       "TLegendPaletteTool", "TScrollPagerTool", "TSeriesStatsTool",
      "TExtraLegendTool",    "TCustomLegendTool",    "TLightTool",         "TAntiAliasTool",   "TVideoTool",
      "TVideoPlayerTool",    "TFrameTool",           "TFaderTool",         "TText3DTool",      "TSelectorTool",
      "TFibonacciTool"};
  EXPECT_EQ(Names, Want);
  // The assertion ends the test on a null class pointer, because the next line reads the class
  // name through it.
  ASSERT_NE(ZuzPageNumToolClass, nullptr);
  EXPECT_EQ(ZuzPageNumToolClass->ClassName(), QStringLiteral("TPageNumTool"));
}

// Each row is looked up by name, created through the chart's tool list and asked for its texts. A
// class added to the gallery needs its own row here, since the loop covers just what the table
// holds.
TEST(ZuzTools, EachToolIsMadeByItsClassNameWithItsGalleryTexts)
{
  struct Case {
    const char* Class;
    const char* Description;
    const char* Editor;
    // Rows that leave this out get a null pointer, and their long description is then only
    // required to be non-empty. A row with a text is compared word for word.
    const char* Long = nullptr;
  };
  // Row order has no meaning here, unlike in the gallery test. An editor name may be empty, as for
  // TFullScreenTool, and two tools may share one, as TAnnotationTool and TRectangleTool do.
  const Case Cases[] = {
      {"TCursorTool", "Cursor", "TCursorToolEditor"},
      {"TDragMarksTool", "Drag Marks", "TDragMarksToolEditor"},
      {"TAxisArrowTool", "Axis Arrows", "TAxisArrowToolEditor"},
      {"TDrawLineTool", "Draw Line", "TDrawLineEdit"},
      {"TNearestTool", "Nearest Point", "TNearestToolEdit"},
      {"TColorBandTool", "Color Band", "TColorBandToolEditor"},
      {"TColorLineTool", "Color Line", "TColorLineToolEditor"},
      {"TClusteringTool", "Clustering", "TClusteringToolEditor"},
      {"TAnnotationTool", "Annotation", "TAnnotationToolEdit", "Displays custom text at any location inside Chart."},
      {"TGridBandTool", "Grid Band", "TGridBandToolEdit"},
      {"TDragPointTool", "Drag Point", "TDragPointToolEdit"},
      {"TRectangleTool", "Rectangle", "TAnnotationToolEdit",
       "Displays custom text at any location inside Chart within a resizable box."},
      {"TAxisScrollBarTool", "Axis ScrollBar", "TAxisScrollBarEditor", "Scrolls an Axis"},
      {"TLegendScrollBar", "Legend Scrollbar", "TScrollBarEditor",
       "Displays a scrollbar at Chart Legend to enable scroll it by dragging the mouse."},
      {"TGanttTool", "Gantt Drag", "TGanttToolEditor", "Allows dragging and resizing Gantt bars."},
      {"TPieTool", "Pie Slices", "TPieToolEditor",
       "Outlines or expands Pie slices when moving or clicking with mouse."},
      {"TSeriesBandTool", "Series Band", "TSeriesBandToolEdit", "Fills the region between two Series."},
      {"TSeriesRegionTool", "Region", "TSeriesRegionEditor",
       "Fills the region between a fixed value and Series points."},
      {"TArrowTool", "Arrow", "TArrowToolEditor", "Draw arrows at any angle, size and position."},
      {"TTransposeSeriesTool", "Transpose Series", "TTransposeSeriesToolEdit", "Swaps Series rows and columns."},
      {"TGridTransposeTool", "3D Grid Transpose", "TGridTransposeToolEdit", "Swaps 3D Series XYZ cell data (X by Z)"},
      {"TSurfaceNearestTool", "Surface Nearest", "TSurfaceNearest",
       "Displays a visual indication of selecting a Surface cell when the user moves the mouse over a surface "
       "series."},
      {"TRotateTool", "Rotate", "TRotateToolEditor", "Allows rotating Chart dragging with mouse button."},
      {"TChartImageTool", "Image", "TChartImageToolEditor",
       "Displays a picture using the specified Series axes as boundaries. When the axis are zoomed or scrolled, the "
       "picture will follow the new boundaries."},
      {"TMarksTipTool", "Mark Tips", "TMarksTipToolEdit",
       "Displays \"tips\" or \"hints\" when the end-user moves or clicks the mouse over a series point."},
      {"TAxisScrollTool", "Axis Scroll", "TAxisScrollEditor", "Allows the scrolling of Axes by mouse dragging"},
      {"TClipSeriesTool", "Clip Series", "TSeriesToolEditor",
       "Restricts Series painting outside Series associated axes boundaries."},
      {"TFullScreenTool", "Full Screen", "", "Show Chart maximized to full screen"},
      {"TZuzCombo", "ComboBox", "TComboToolEditor", "ComboBox"},
      {"TBannerTool", "Banner", "TBannerEditor", "Scrolling and blinking text"},
      {"TMagnifyTool", "Magnify", "TMagnifyToolEditor", "Magnifies a portion of chart"},
      {"TLinkTool", "Link", "TLinkToolEditor", "Displays clickable text to navigate to a URL internet address."},
      {"TSubChartTool", "SubChart", "TSubChartEditor", "Multiple Charts inside a single Chart"},
      {"TAxisBreaksTool", "Axis Breaks", "TAxisBreaksEditor", "Enables removal of specified axis segments"},
      {"TDataTableTool", "Data Table", "TDataTableEditor", "Displays a grid with Series data values."},
      {"TLegendPaletteTool", "Legend Palette", "TLegendPaletteEditor",
       "Displays legend made with 3D series palette colors"},
      {"TScrollPagerTool", "ScrollPager", "TScrollPagerEditor",
       "Creates a SubChart showing a scrollable overview of a large dataset."},
      {"TSeriesStatsTool", "Statistics", "TSeriesStatsEditor", "Reports statistical information about Series data."},
      {"TExtraLegendTool", "Extra Legend", "TExtraLegendEditor",
       "Displays a custom legend at any location inside Chart."},
      {"TCustomLegendTool", "Custom Legend", "TCustomLegendToolEditor",
       "Allows to customize a Grid for custom legend purpose."},
      {"TSelectorTool", "Selector", "TSelectorToolEditor",
       "Enables selecting and dragging Chart items and annotations."},
      {"TFibonacciTool", "Fibonacci", "TFibonacciEditor", "Draws Fibonacci arcs and fans over financial data."},
      {"TPageNumTool", "Page Number", "TPageNumToolEdit",
       "Shows current chart Page number and total number of Pages in chart."},
      {"TRepaintMonitor", "Repaint Monitor", "TRepaintMonitorEditor",
       "Displays current repaint speed in Frames Per Second, and the total count of painted frames."},
      {"TLightTool", "2D Lighting", "TLightToolEditor",
       "Displays a 2 dimensional \"light\" effect over the chart Canvas."},
      {"TAntiAliasTool", "Anti-Alias", "TAntiAliasEditor",
       "Improves display of diagonal and curved lines, removing zig-zag."},
      {"TVideoTool", "Video creator", "TVideoToolEditor", "Creates an AVI video with Chart images"},
      {"TVideoPlayerTool", "Video player", "TVideoPlayerEditor", "Play videos inside Chart regions"},
      {"TFrameTool", "Frame", "TFrameToolEditor", "Draws a decorating frame around Chart panel"},
      {"TFaderTool", "Fader", "TFaderEditor", "Fade-in or fade-out Chart animation"},
      {"TText3DTool", "Text 3D", "TText3DEditor", "Displays text with 3D font and 3D rotation."},
  };
  // One chart collects the tools of all rows, so each kind is also added beside those made before
  // it, and the final count can be compared with the table's size.
  TImageTChart C;
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Class);
    const TClassInfo* Info = FindClass(QString::fromLatin1(K.Class));
    TZuzCustomTool* T = C.Tools().Add(Info);
    // An assertion and not an expectation, because the checks below read through the pointer. A
    // failure ends the test at this row, and the trace names the class.
    ASSERT_NE(T, nullptr);
    // The created object must report the name it was asked for. This catches a class entry that
    // builds its base class or another tool.
    EXPECT_EQ(T->ClassName(), QString::fromLatin1(K.Class));
    EXPECT_EQ(T->Description(), QString::fromLatin1(K.Description));
    EXPECT_FALSE(T->LongDescription().isEmpty());
    if (K.Long) {
      EXPECT_EQ(T->LongDescription(), QString::fromLatin1(K.Long));
    }
    EXPECT_EQ(T->GetEditorClass(), QString::fromLatin1(K.Editor));
  }
  // Each row must have left exactly one tool in the chart's list. A tool that failed to join it,
  // or that brought a second one along, changes this count.
  EXPECT_EQ(C.Tools().Count(), static_cast<int32_t>(std::size(Cases)));
}

// The range is asked for in three states that must come in this order: no points, points not yet
// drawn, and points drawn on a narrowed axis.
TEST(ZuzTools, TheVisibleRangeOfASeries)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  C.AddSeries(S);
  // -5 is no valid point index, so the 0 and 3 expected further down can only have been written by
  // the call.
  int32_t First = -5, Last = -5;
  // A series without points has no range, which the function reports by returning false. The two
  // indexes are not checked in this case.
  EXPECT_FALSE(ZuzGetFirstLastSeries(S, First, Last));
  for (int I = 0; I < 4; ++I)
    S->AddXY(I, I);
  // Not drawn yet: every point.
  EXPECT_TRUE(ZuzGetFirstLastSeries(S, First, Last));
  EXPECT_EQ(First, 0);
  EXPECT_EQ(Last, 3);
  // The points lie at X 0, 1, 2 and 3, so an axis from 0.5 to 2.5 leaves 0 and 3 outside. The
  // drawing must follow, because before it the function still reports every point.
  C.BottomAxis()->SetMinMax(0.5, 2.5);
  C.Draw();
  EXPECT_TRUE(ZuzGetFirstLastSeries(S, First, Last));
  // After drawing, the function must agree with the series' own first and last visible indexes, so
  // the test does not fix how a series picks them at the edges.
  EXPECT_EQ(First, S->FirstValueIndex());
  EXPECT_EQ(Last, S->LastValueIndex());
  // Without this check the two comparisons above would also hold for a range that was never
  // narrowed, with 3 still the last index.
  EXPECT_LT(Last, 3);
}

TEST(ZuzTools, AnInnerAnnotationShowsOnlyOnceItsShapeDoes)
{
  TImageTChart C;
  // Declared after the chart, so it is destroyed before it, and the annotations it owns have a
  // living parent chart until then.
  TComponent Owner(nullptr);
  TAnnotationTool* A = CreateAnnotation(&Owner, &C);
  EXPECT_EQ(A->Owner(), &Owner);
  EXPECT_EQ(A->ParentChart(), &C);
  // The annotation has the chart as its parent but does not join its tool list. Code that walks
  // the list will not meet it.
  EXPECT_EQ(C.Tools().IndexOf(A), -1);
  EXPECT_EQ(A->TextAlignment(), taCenter);
  // Visibility needs both the tool to be active and its shape to be visible. A new inner
  // annotation starts with the shape hidden. Showing the shape is enough to make it visible, and
  // switching the tool off hides it again although the shape stays on.
  EXPECT_FALSE(IsVisible(A));
  A->Shape()->SetVisible(true);
  EXPECT_TRUE(IsVisible(A));
  A->SetActive(false);
  EXPECT_FALSE(IsVisible(A));
  // A null annotation is accepted and counts as not visible, so callers may ask before theirs has
  // been made. ShouldFreeChild below likewise answers false for null.
  EXPECT_FALSE(IsVisible(nullptr));
  EXPECT_TRUE(ShouldFreeChild(A));
  EXPECT_FALSE(ShouldFreeChild(nullptr));
  // Attaching ends with the chart repainting on its own again, whatever it
  // was set to before.
  C.SetAutoRepaint(false);
  CreateAnnotation(&Owner, &C);
  EXPECT_TRUE(C.AutoRepaint());
}

// The inner annotations of the cursor and the colour line are published as
// made on first read: a property path through them (a property link, the
// editor's property list) reaches a fresh tool's annotation, made then and
// attached to the tool's chart, as the tool's own getter makes it.
TEST(ZuzTools, AnInnerAnnotationIsMadeWhenItsPropertyIsFirstRead)
{
  struct Case {
    const char* Class;
    const char* Property;
  };
  const Case Cases[] = {{"TCursorTool", "AxisAnnotation"}, {"TColorLineTool", "Annotation"}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Class);
    TImageTChart C;
    TZuzCustomTool* Tool = C.Tools().Add(FindClass(QString::fromLatin1(K.Class)));
    // For the cursor this gives "AxisAnnotation.Shape.Font.Color", so three objects are passed
    // through before the colour is reached.
    const String Path = QString::fromLatin1(K.Property) + QStringLiteral(".Shape.Font.Color");
    // This is the first access to the annotation, so following the path has to create it. A getter
    // that returned null for a fresh tool would break the path at its first step. The order
    // matters: reading the property earlier would hide that case.
    ASSERT_NO_THROW(SetPropValue(Tool, Path, QVariant(int(clRed))));
    // The property is read again as an object, and the cast gives null for an absent object as
    // well as for one of another class. Both stop the test before the reads below.
    auto* A = dynamic_cast<TAnnotationTool*>(GetObjectProp(Tool, GetPropInfo(Tool, QString::fromLatin1(K.Property))));
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->Owner(), Tool);
    EXPECT_EQ(A->ParentChart(), &C);
    // The colour set through the path must be found on this object. A getter that made a new
    // annotation at each read would lose it.
    EXPECT_EQ(A->Shape()->Font()->Color(), clRed);
    EXPECT_EQ(GetPropValue(Tool, Path).toInt(), int(clRed));
  }
}

TEST(ZuzTools, TheAxisPairedByASeriesOnBothAxes)
{
  TImageTChart C;
  auto* S = new TPointSeries(&C);
  C.AddSeries(S);
  TChartAxis* Other = nullptr;
  // With its starting axes the series is tied to one axis in each direction, so the function
  // returns false and leaves the output pointer as it was.
  EXPECT_FALSE(AnySeriesBothAxis(C.BottomAxis(), Other));
  EXPECT_EQ(Other, nullptr);
  S->SetHorizAxis(aBothHorizAxis);
  S->SetVertAxis(aBothVertAxis);
  struct Case {
    TChartAxis* Axis;
    TChartAxis* Paired;
  };
  // Pairing works both ways and stays within a direction: bottom goes with top and left with
  // right, whichever of the two is asked about.
  const Case Cases[] = {{C.BottomAxis(), C.TopAxis()},
                        {C.TopAxis(), C.BottomAxis()},
                        {C.LeftAxis(), C.RightAxis()},
                        {C.RightAxis(), C.LeftAxis()}};
  for (const Case& K : Cases) {
    // Cleared for each row, so that an axis left by the row before cannot pass for this row's
    // answer.
    Other = nullptr;
    EXPECT_TRUE(AnySeriesBothAxis(K.Axis, Other));
    EXPECT_EQ(Other, K.Paired);
  }
}

TEST(ZuzTools, APointsMarkTextShowsAsTheChartsHintAndGoesAgain)
{
  TApplication App;
  TToolFormChart F;
  F.Points->SetXLabel(3, QStringLiteral("Buoy"));
  int Asked = 0;
  // The callback edits the text in place before it is shown, turning the label "Buoy" into
  // "Buoy!". The counter proves it runs once per hint, and the sender is null because no tool is
  // behind this call.
  const TMarksTipGetText Change = [&](TMarksTipTool* Sender, String& Text) {
    EXPECT_EQ(Sender, nullptr);
    ++Asked;
    Text += QStringLiteral("!");
  };
  // Kept for comparison, because the hint asks for the text in the smsLabel style while the marks'
  // own style must be the same afterwards.
  const TSeriesMarksStyle Before = F.Points->Marks()->Style();
  InternalShowHint(F.Points, 3, smsLabel, nullptr, clYellow, nullptr, Change, TPoint{20, 30});
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("Buoy!"));
  EXPECT_TRUE(F.Chart->ShowHint());
  EXPECT_EQ(Application->HintColor(), clYellow);
  EXPECT_EQ(F.Points->Marks()->Style(), Before);
  EXPECT_TRUE(F.Chart->AutoRepaint());
  // Cancelling undoes both effects: the chart's hint text is emptied, and the application's hint
  // colour goes from yellow back to clInfoBk.
  InternalCancelHint(F.Chart);
  EXPECT_TRUE(F.Chart->Hint().isEmpty());
  EXPECT_EQ(Application->HintColor(), clInfoBk);
}

// The hint shows on the series' chart when that has a window, else on the
// chart that owns it (at the point moved by that chart's place), else
// nowhere; the same text again is not shown again.
TEST(ZuzTools, AHintShowsOnTheChartsWindowOrItsOwningChartOrNowhere)
{
  TApplication App;
  struct TShown {
    TPoint At;
    String Text;
  };
  // The callbacks below write here by reference, so the list is declared before the guard that
  // removes them and outlives it.
  std::vector<TShown> Shown;
  // The three callbacks stand in for a real hint window: the first makes a plain component, the
  // second records position and text, the third does nothing. The test can thus count how often a
  // hint was shown without opening a window.
  App.SetHintWindowClass({[](TComponent* Owner) -> TComponent* { return new TComponent(Owner); },
                          [&](TComponent*, const TPoint& At, const String& Text) {
                            Shown.push_back({At, Text});
                          },
                          [](TComponent*) {}});
  // Runs also when an assertion leaves the test early, so that later tests do not call into this
  // function's dead variables.
  const auto Restore = qScopeGuard([&] { App.SetHintWindowClass({}); });
  const TPoint P{20, 30};

  TToolFormChart F;
  InternalShowHint(F.Points, 3, smsValue, nullptr, clDefault, nullptr, {}, P);
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text, QStringLiteral("30"));
  // On a chart with a window the point is converted from the chart's own coordinates to the
  // screen's.
  EXPECT_EQ(Shown[0].At, F.Chart->ClientToScreen(P));
  EXPECT_EQ(F.Chart->Hint(), QStringLiteral("30"));
  InternalShowHint(F.Points, 3, smsValue, nullptr, clDefault, nullptr, {}, P);
  EXPECT_EQ(Shown.size(), 1u) << "the same text is shown once";

  TImageTChart Outer;
  // The owning chart's place is added to the point: 100 + 20 gives 120 and 50 + 30 gives 80, the
  // position expected below.
  Outer.SetLeft(100);
  Outer.SetTop(50);
  auto* Inner = new TChart(&Outer);
  auto* S = new TPointSeries(Inner);
  Inner->AddSeries(S);
  // The value 70 differs from the 30 shown before, so this hint is not dropped as a repeat.
  S->AddXY(1, 70);
  InternalShowHint(S, 0, smsValue, nullptr, clDefault, nullptr, {}, P);
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].Text, QStringLiteral("70"));
  EXPECT_EQ(Shown[1].At, (TPoint{120, 80}));
  // The text is stored on the chart that shows it, so the inner chart, whose series supplied it,
  // keeps an empty hint.
  EXPECT_EQ(Outer.Hint(), QStringLiteral("70"));
  EXPECT_TRUE(Inner->Hint().isEmpty());

  TImageTChart Alone;
  auto* Lone = new TPointSeries(&Alone);
  Alone.AddSeries(Lone);
  // 90 has not been shown before, so the unchanged count below comes from the lack of a chart to
  // show it on and not from the rule about repeated text.
  Lone->AddXY(1, 90);
  InternalShowHint(Lone, 0, smsValue, nullptr, clDefault, nullptr, {}, P);
  EXPECT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(Alone.Hint().isEmpty());
}

// The frame, fader, 3D text, selector and Fibonacci tools publish what
// chart files and the editor's property lists take of them, with their
// start values as the defaults a file leaves out.
TEST(ZuzTools, TheEffectAndStudyToolsPublishTheirSettings)
{
  struct Case {
    const char* Class;
    QStringList Names;
    // Pairs of property name and default value. A property in Names without a pair here is checked
    // for its presence only, as are all those of TText3DTool.
    QList<std::pair<const char*, int64_t>> Defaults;
  };
  const Case Cases[] = {
      {"TFrameTool",
       {"Active", "Brush", "Frame", "Paspartou", "Pen", "ResizeChart", "Size", "Style"},
       {{"Active", 1}, {"Paspartou", 16}, {"ResizeChart", 1}, {"Size", 16}, {"Style", 1}}},
      {"TFaderTool",
       {"Active", "Color", "InitialDelay", "ParentColor", "Speed", "Style", "OnStop"},
       {{"Color", 0}, {"InitialDelay", 100}, {"ParentColor", 0}, {"Style", 0}}},
      {"TText3DTool", {"Active", "Angle", "Brush", "Font", "Pen", "Position", "Rotation", "Text"}, {}},
      {"TSelectorTool",
       {"Active", "AllowDrag", "AllowResizeChart", "Brush", "Cursor", "HandleSize", "Pen", "OnDragged", "OnDragging",
        "OnResized", "OnResizing", "OnSelected"},
       {{"AllowDrag", 1}, {"AllowResizeChart", 0}, {"Cursor", -21}, {"HandleSize", 3}}},
      {"TFibonacciTool",
       {"Active", "DrawStyle", "EndX", "EndY", "LabelsAngle", "LabelsFont", "Levels", "Pen", "Series", "ShowLabels",
        "StartX", "StartY", "TrendPen"},
       {{"DrawStyle", 0}, {"LabelsAngle", 90}, {"ShowLabels", 1}}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Class);
    // The class info is enough for this test: names and defaults are read from it without creating
    // a tool or a chart.
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(K.Class));
    ASSERT_NE(Info, nullptr);
    QStringList Names;
    for (const TPropInfo* P : Info->AllProps())
      Names << P->Name;
    // Both lists are sorted before they are compared, so neither the table nor the class has to
    // keep an order. The comparison is exact: a newly published property fails it just as a
    // missing one does.
    Names.sort();
    // Besides the element's Name, Tag and ShowInEditor.
    QStringList Expected = K.Names + QStringList{"Name", "Tag", "ShowInEditor"};
    Expected.sort();
    EXPECT_EQ(Names, Expected);
    for (const auto& [Name, Default] : K.Defaults) {
      SCOPED_TRACE(Name);
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(Name));
      ASSERT_NE(P, nullptr);
      // The flag is checked apart from the value, because 0 is a real default for some properties,
      // such as Color and Style of TFaderTool, and the number alone would not show that a default
      // was declared.
      EXPECT_TRUE(P->HasDefault);
      EXPECT_EQ(P->OrdDefault, Default);
    }
  }
}
