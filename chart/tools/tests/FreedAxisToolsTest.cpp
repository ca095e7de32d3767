// Tools holding an axis when the program frees that custom axis: axes send
// no free notification, so the chart makes every tool holding it forget
// it; the chart then draws, scrolls and is written without touching the
// freed axis (freed reads show under valgrind).
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

// The axis a tool holds: an axis tool's, or a scroll bar's own.
TChartAxis* HeldAxis(TZuzCustomTool* Tool)
{
  if (auto* A = dynamic_cast<TZuzCustomToolAxis*>(Tool))
    return A->Axis();
  if (auto* B = dynamic_cast<TAxisScrollBarTool*>(Tool))
    return B->Axis();
  return nullptr;
}

// A line series of three points on a new custom vertical axis of C.
TChartAxis* LineOnACustomAxis(TImageTChart& C)
{
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  for (double V : {1.0, 4.0, 2.0})
    S->Add(V);
  TChartAxis* Custom = C.CustomAxes()->Add();
  S->SetCustomVertAxis(Custom);
  return Custom;
}

void SetHeldAxis(TZuzCustomTool* Tool, TChartAxis* Axis)
{
  if (auto* A = dynamic_cast<TZuzCustomToolAxis*>(Tool))
    A->SetAxis(Axis);
  else if (auto* B = dynamic_cast<TAxisScrollBarTool*>(Tool))
    B->SetAxis(Axis);
}

TEST(FreedAxisTools, AToolForgetsTheCustomAxisFreedUnderIt)
{
  struct TCase {
    const char* Name;
    std::function<TZuzCustomTool*(TImageTChart&)> Make;
  };
  const TCase Cases[] = {
      {"colour line",
       [](TImageTChart& C) {
         auto* T = new TColorLineTool(&C);
         T->SetValue(2);
         return T;
       }},
      {"colour band",
       [](TImageTChart& C) {
         auto* T = new TColorBandTool(&C);
         T->SetStartValue(1);
         T->SetEndValue(3);
         return T;
       }},
      {"axis arrow", [](TImageTChart& C) { return new TAxisArrowTool(&C); }},
      {"axis breaks", [](TImageTChart& C) { return new TAxisBreaksTool(&C); }},
      {"grid band", [](TImageTChart& C) { return new TGridBandTool(&C); }},
      {"axis scroll", [](TImageTChart& C) { return new TAxisScrollTool(&C); }},
      // A scroll bar, not an axis tool, with an axis of its own.
      {"axis scroll bar", [](TImageTChart& C) { return new TAxisScrollBarTool(&C); }},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    TChartAxis* Custom = LineOnACustomAxis(C);
    TZuzCustomTool* Tool = K.Make(C);
    SetHeldAxis(Tool, Custom);
    ASSERT_EQ(HeldAxis(Tool), Custom);
    C.Draw();
    delete Custom;
    EXPECT_EQ(HeldAxis(Tool), nullptr);
    EXPECT_EQ(Tool->ParentChart(), &C) << "the tool stays in its chart";
    if (auto* Band = dynamic_cast<TColorBandTool*>(Tool)) {
      EXPECT_EQ(Band->StartLine()->Axis(), nullptr) << "the band's edges stand on its axis";
      EXPECT_EQ(Band->EndLine()->Axis(), nullptr);
    }
    if (auto* Bar = dynamic_cast<TAxisScrollBarTool*>(Tool)) {
      Bar->SetPosition(100);
      Bar->InflateThumbLength(true, 10);
    }
    C.Draw();
    TBytesStream Binary, Text;
    WriteComponentToStream(Binary, &C);
    Binary.SetPosition(0);
    ObjectBinaryToText(Binary, Text);
    EXPECT_FALSE(QString::fromUtf8(Text.Bytes()).contains(QStringLiteral("AxisID"))) << "no axis, no index written";
  }
}

// The axis scroll tool holds the axis pressed on until the mouse is let
// go: the axis freed during the drag ends it, and the moves after it
// scroll nothing.
TEST(FreedAxisTools, TheScrollToolForgetsTheAxisFreedWhileDragged)
{
  TImageTChart C;
  TChartAxis* Custom = LineOnACustomAxis(C);
  Custom->SetPositionPercent(50);
  auto* Tool = new TAxisScrollTool(&C);
  Tool->SetAxis(Custom);
  C.Draw();
  TPoint On{-1, -1};
  for (int32_t X = 0; X < C.Width() && On.X < 0; ++X)
    for (int32_t Y = 0; Y < C.Height() && On.X < 0; ++Y)
      if (Custom->Clicked(X, Y))
        On = {X, Y};
  ASSERT_GE(On.X, 0) << "the custom axis is somewhere on the chart";
  Tool->ChartMouseEvent(cmeDown, mbLeft, 0, On.X, On.Y);
  ASSERT_EQ(Tool->InAxis, Custom) << "the press is on the axis";
  const double LeftMin = C.LeftAxis()->Minimum();
  delete Custom;
  EXPECT_EQ(Tool->InAxis, nullptr);
  Tool->ChartMouseEvent(cmeMove, mbLeft, 0, On.X, On.Y + 30);
  EXPECT_EQ(C.LeftAxis()->Minimum(), LeftMin) << "no other axis scrolls for the freed one";
  Tool->ChartMouseEvent(cmeUp, mbLeft, 0, On.X, On.Y + 30);
  C.Draw();
}

// The breaks tool takes over the marks of the series on its chart; when
// its custom axis goes first, the series get their own mark handler back
// there and then, so that the tool freed later leaves none of its own on
// them.
TEST(FreedAxisTools, TheBreaksToolGivesTheMarksBackWhenItsAxisGoes)
{
  TImageTChart C;
  TChartAxis* Custom = LineOnACustomAxis(C);
  TChartSeries* S = C.GetSeries(0);
  S->OnGetMarkText = [](TChartSeries*, int32_t, String& Text) { Text += QStringLiteral("!"); };
  auto* Tool = new TAxisBreaksTool(&C);
  Tool->Breaks()->Add(0, 5);
  Tool->SetAxis(Custom);
  C.Draw();
  delete Custom;
  delete Tool;
  String Mark = QStringLiteral("4");
  S->OnGetMarkText(S, 1, Mark);
  EXPECT_EQ(Mark, QStringLiteral("4!"));
  C.Draw();
}

} // namespace
