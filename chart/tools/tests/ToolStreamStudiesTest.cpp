// A chart with axis breaks, a data table and Fibonacci levels through a
// component stream: every tool comes back with its settings and the chart
// read draws the same picture as the chart written.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SubChartTool.h"

#include <gtest/gtest.h>

// Both charts are 420 by 300 and both are drawn, so their images can be compared as a whole.
// Nothing is set on the reading chart by hand: its flat view, series and tools have to come out of
// the stream.
TEST(ToolStreamStudies, BreaksTableAndFibonacciLevelsComeBackAndDrawAlike)
{
  TImageTChart From(420, 300);
  From.SetView3D(false);
  auto* S = new TLineSeries(&From);
  S->SetName(QStringLiteral("Depth"));
  From.AddSeries(S);
  // Gives the Y values 0, 5, 10, 15, 20, 2, 7, 12, 17, 22, 4, 9, 14, so the line jumps back twice
  // and a wrongly mapped stretch of the axis shows in the picture. The break from 4 to 6 lies
  // inside this X range.
  for (int I = 0; I <= 12; ++I)
    S->AddXY(I, (I * 5) % 23);
  auto* Breaks = new TAxisBreaksTool(&From);
  Breaks->SetParentChart(&From);
  Breaks->Breaks()->Add(4, 6)->SetAxisBreakStyle(tabSmallZigZag);
  Breaks->SetGapSize(7);
  Breaks->SetAxis(From.BottomAxis());
  auto* Table = new TDataTableTool(&From);
  Table->SetParentChart(&From);
  Table->Legend()->SetFontSeriesColor(true);
  auto* Fib = new TFibonacciTool(&From);
  Fib->SetParentChart(&From);
  Fib->SetSeries(S);
  Fib->SetDrawStyle(fsRetracement);
  Fib->SetStartX(1);
  Fib->SetEndX(9);
  Fib->SetStartY(3);
  Fib->SetEndY(20);
  // A new tool already has levels of its own. With the first one deleted, index 0 is the former
  // second level, and that one gets the green pen.
  Fib->Levels()->Delete(0);
  Fib->Levels()->Items(0)->Pen()->SetColor(clGreen);
  From.Draw();

  TImageTChart To(420, 300);
  ToolsReadBack(From, To);
  To.Draw();

  auto* ReadBreaks = ToolsFirstOf<TAxisBreaksTool>(To);
  auto* ReadTable = ToolsFirstOf<TDataTableTool>(To);
  auto* ReadFib = ToolsFirstOf<TFibonacciTool>(To);
  ASSERT_NE(ReadBreaks, nullptr);
  ASSERT_NE(ReadTable, nullptr);
  ASSERT_NE(ReadFib, nullptr);
  // The axis must be the reading chart's own. A reference still pointing into From would fail
  // here.
  EXPECT_EQ(ReadBreaks->Axis(), To.BottomAxis());
  EXPECT_EQ(ReadBreaks->GapSize(), 7);
  ASSERT_EQ(ReadBreaks->Breaks()->Count(), 1);
  EXPECT_EQ(ReadBreaks->Breaks()->Items(0)->AxisBreakStyle(), tabSmallZigZag);
  EXPECT_TRUE(ReadTable->Legend()->FontSeriesColor());
  EXPECT_EQ(ReadFib->DrawStyle(), fsRetracement);
  EXPECT_EQ(ReadFib->Series(), To.GetSeries(0));
  // Reading has to replace the levels the new tool starts with. If the two stored ones were added
  // behind them, the count would be more than 2 and the deleted level would be back in front of
  // 50.
  ASSERT_EQ(ReadFib->Levels()->Count(), 2);
  EXPECT_DOUBLE_EQ(ReadFib->Levels()->Items(0)->Value(), 50);
  EXPECT_EQ(ReadFib->Levels()->Items(0)->Pen()->Color(), clGreen);
  EXPECT_DOUBLE_EQ(ReadFib->EndY(), 20);
  EXPECT_TRUE(From.Image == To.Image);
}

// Values next to each tool's starting ones come back as set through a
// component stream and through a chart file (binary and text): a zero
// scale adjustment or gap of the breaks, a table placed by hand with its
// text clipping off and an opaque legend, a sub-chart entry that resizes.
TEST(ToolStreamStudies, SettingsBesideTheStartValuesComeBackAsSet)
{
  // The charts are built afresh in each pass, so nothing carries over from one way of storing to
  // the next. The trace puts the name of the way into a failure message.
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(Way == 0 ? "stream" : Way == 1 ? "binary file" : "text file");
    TImageTChart From(420, 300);
    auto* S = new TLineSeries(&From);
    From.AddSeries(S);
    S->AddXY(1, 2);
    S->AddXY(2, 3);
    auto* Breaks = new TAxisBreaksTool(&From);
    Breaks->SetParentChart(&From);
    Breaks->SetAxis(From.BottomAxis());
    // A writer that left out zeros would let the read tool keep its own starting value here and
    // for the gap below.
    Breaks->SetScaleAdjustment(0);
    Breaks->SetGapSize(0);
    Breaks->Brush()->SetColor(clRed);
    // The start lies above the end on purpose of the check: 3 and -1 must come back in this order,
    // neither sorted nor dropped, although the break is also disabled.
    TAxisBreak* B = Breaks->Breaks()->Add(3, -1);
    B->SetEnabled(false);
    B->SetAxisBreakStyle(tabNone);
    auto* Table = new TDataTableTool(&From);
    Table->SetParentChart(&From);
    Table->SetAutoPosition(false);
    Table->SetClipText(false);
    Table->SetLeft(7);
    Table->SetTop(9);
    Table->RowPen()->SetColor(clGreen);
    Table->Legend()->SetTransparent(false);
    Table->Legend()->SetColor(clYellow);
    Table->Legend()->SetTransparency(30);
    auto* Sub = new TSubChartTool(&From);
    Sub->SetParentChart(&From);
    Sub->Charts()->AddChart(QStringLiteral("Inner"));
    Sub->Charts()->Items(0)->SetAllowResize(true);

    // This test draws neither chart, so the checks below see the stored settings and not what a
    // paint made of them.
    TImageTChart To(420, 300);
    ToolsReadBackBy(Way, From, To);
    auto* ReadBreaks = ToolsFirstOf<TAxisBreaksTool>(To);
    auto* ReadTable = ToolsFirstOf<TDataTableTool>(To);
    auto* ReadSub = ToolsFirstOf<TSubChartTool>(To);
    ASSERT_NE(ReadBreaks, nullptr);
    ASSERT_NE(ReadTable, nullptr);
    ASSERT_NE(ReadSub, nullptr);
    EXPECT_EQ(ReadBreaks->ScaleAdjustment(), 0);
    EXPECT_EQ(ReadBreaks->GapSize(), 0);
    EXPECT_EQ(ReadBreaks->Brush()->Color(), clRed);
    ASSERT_EQ(ReadBreaks->Breaks()->Count(), 1);
    EXPECT_FALSE(ReadBreaks->Breaks()->Items(0)->Enabled());
    EXPECT_EQ(ReadBreaks->Breaks()->Items(0)->AxisBreakStyle(), tabNone);
    EXPECT_EQ(ReadBreaks->Breaks()->Items(0)->StartValue(), 3);
    EXPECT_EQ(ReadBreaks->Breaks()->Items(0)->EndValue(), -1);
    EXPECT_FALSE(ReadTable->AutoPosition());
    EXPECT_FALSE(ReadTable->ClipText());
    EXPECT_EQ(ReadTable->Left(), 7);
    EXPECT_EQ(ReadTable->Top(), 9);
    EXPECT_EQ(ReadTable->RowPen()->Color(), clGreen);
    EXPECT_FALSE(ReadTable->Legend()->Transparent());
    EXPECT_EQ(ReadTable->Legend()->Color(), clYellow);
    EXPECT_EQ(ReadTable->Legend()->Transparency(), 30);
    ASSERT_EQ(ReadSub->Charts()->Count(), 1);
    EXPECT_TRUE(ReadSub->Charts()->Items(0)->AllowResize());
    // Dragging was never touched on the entry, so it must still be off: storing the resize setting
    // may not switch on its neighbour.
    EXPECT_FALSE(ReadSub->Charts()->Items(0)->AllowDrag());
  }
}
