// Gauges clicked by a user with real presses on a real X display under a
// window manager (XSession.h): a click anywhere in a gauge's rectangle,
// its edges included, reaches the chart as a click on the gauge's one
// point; a click in the strip a slot gives up below its gauge reaches no
// gauge.
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

TEST(GaugeClickUnderX, AClickInAGaugeRectangleHitsItsPoint)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Gauges"));
  Form.SetBounds(60, 60, 420, 340);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 400, 320);
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->Legend()->SetVisible(false);
  // Two plain gauges: stacked, each slot 3 pixels short at its bottom.
  TNumericGauge* Gauges[2];
  for (TNumericGauge*& G : Gauges) {
    G = new TNumericGauge(&Form);
    G->SetParentChart(Chart);
  }
  struct THit {
    TChartSeries* Series;
    int32_t Index;
  };
  std::vector<THit> Hits;
  Chart->OnClickSeries = [&](TCustomChart*, TChartSeries* S, int32_t I, TMouseButton, TShiftState, int32_t, int32_t) {
    Hits.push_back({S, I});
  };
  int Ups = 0;
  Chart->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Ups; };
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()) && Gauges[1]->OrigRect().Height() > 40; },
                      "the gauges on the screen", 20000))
      return;
    const TRect First = User.OnMain([&] { return Gauges[0]->OrigRect(); });
    const TRect Second = User.OnMain([&] { return Gauges[1]->OrigRect(); });
    ASSERT_LT(First.Bottom + 2, Second.Top) << "a strip between the slots";
    const struct {
      const char* Name;
      TPoint At;
      int Gauge; // -1: none
    } Cases[] = {
        {"the first gauge's top left corner", {First.Left, First.Top}, 0},
        {"the second gauge's middle", {(Second.Left + Second.Right) / 2, (Second.Top + Second.Bottom) / 2}, 1},
        {"the first gauge's bottom right corner", {First.Right, First.Bottom}, 0},
        {"the second gauge's top left corner", {Second.Left, Second.Top}, 1},
        {"the strip below the first gauge", {(First.Left + First.Right) / 2, First.Bottom + 2}, -1},
    };
    for (const auto& K : Cases) {
      SCOPED_TRACE(K.Name);
      const size_t Before = User.OnMain([&] { return Hits.size(); });
      const int Done = User.OnMain([&] { return Ups; });
      User.Click(User.OnMain([&] { return ToQPoint(Chart->ClientToScreen(K.At)); }));
      if (!User.WaitFor([&] { return Ups > Done; }, "the click's release"))
        return;
      User.OnMain([&] {
        if (K.Gauge < 0) {
          EXPECT_EQ(Hits.size(), Before) << "no gauge hit";
          return;
        }
        ASSERT_EQ(Hits.size(), Before + 1);
        EXPECT_EQ(Hits.back().Series, Gauges[K.Gauge]);
        EXPECT_EQ(Hits.back().Index, 0);
      });
    }
  });
}
