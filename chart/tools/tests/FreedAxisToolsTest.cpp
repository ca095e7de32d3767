// Tools on one axis when the program frees that custom axis: axes send no
// free notification, so the chart makes every tool on it forget it; the
// chart then draws and is written without touching the freed axis (freed
// reads show under valgrind).
#include "ToolsTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

TEST(FreedAxisTools, AToolForgetsTheCustomAxisFreedUnderIt)
{
  struct TCase {
    const char* Name;
    std::function<TZuzCustomToolAxis*(TImageTChart&)> Make;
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
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    auto* S = new TLineSeries(&C);
    C.AddSeries(S);
    for (double V : {1.0, 4.0, 2.0})
      S->Add(V);
    TChartAxis* Custom = C.CustomAxes()->Add();
    S->SetCustomVertAxis(Custom);
    TZuzCustomToolAxis* Tool = K.Make(C);
    Tool->SetAxis(Custom);
    C.Draw();
    delete Custom;
    EXPECT_EQ(Tool->Axis(), nullptr);
    EXPECT_EQ(Tool->ParentChart(), &C) << "the tool stays in its chart";
    C.Draw();
    TBytesStream Binary, Text;
    WriteComponentToStream(Binary, &C);
    Binary.SetPosition(0);
    ObjectBinaryToText(Binary, Text);
    EXPECT_FALSE(QString::fromUtf8(Text.Bytes()).contains(QStringLiteral("AxisID"))) << "no axis, no index written";
  }
}

} // namespace
