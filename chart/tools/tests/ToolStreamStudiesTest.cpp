// A chart with axis breaks, a data table and Fibonacci levels through a
// component stream: every tool comes back with its settings and the chart
// read draws the same picture as the chart written.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/FibonacciTool.h"

#include <gtest/gtest.h>

TEST(ToolStreamStudies, BreaksTableAndFibonacciLevelsComeBackAndDrawAlike)
{
  TImageTChart From(420, 300);
  From.SetView3D(false);
  auto* S = new TLineSeries(&From);
  S->SetName(QStringLiteral("Depth"));
  From.AddSeries(S);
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
  EXPECT_EQ(ReadBreaks->Axis(), To.BottomAxis());
  EXPECT_EQ(ReadBreaks->GapSize(), 7);
  ASSERT_EQ(ReadBreaks->Breaks()->Count(), 1);
  EXPECT_EQ(ReadBreaks->Breaks()->Items(0)->AxisBreakStyle(), tabSmallZigZag);
  EXPECT_TRUE(ReadTable->Legend()->FontSeriesColor());
  EXPECT_EQ(ReadFib->DrawStyle(), fsRetracement);
  EXPECT_EQ(ReadFib->Series(), To.GetSeries(0));
  ASSERT_EQ(ReadFib->Levels()->Count(), 2);
  EXPECT_DOUBLE_EQ(ReadFib->Levels()->Items(0)->Value(), 50);
  EXPECT_EQ(ReadFib->Levels()->Items(0)->Pen()->Color(), clGreen);
  EXPECT_DOUBLE_EQ(ReadFib->EndY(), 20);
  EXPECT_TRUE(From.Image == To.Image);
}
