// The classic gauge clicked by a user with real presses on a real X
// display under a window manager (XSession.h): a click on the needle, or
// beside it within the needle pen's width and a pixel, reaches the chart as
// a click on the gauge's one point; a click further off reaches no series.
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/gauges/GaugeSeries.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

TEST(GaugeSeriesUnderX, AClickOnTheNeedleHitsTheGauge)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Gauge"));
  Form.SetBounds(60, 60, 420, 340);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 400, 320);
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->Legend()->SetVisible(false);
  auto* Gauge = new TGaugeSeries(&Form);
  Gauge->SetParentChart(Chart);
  Gauge->SetValue(50); // straight up
  Gauge->Pen()->SetWidth(2);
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
    const auto Needle = [&] {
      TPoint Base, Tip;
      Gauge->CalcLinePoints(Base, Tip);
      return std::pair{Base, Tip};
    };
    if (!User.WaitFor([&] { return XFramed(Form.Handle()) && Needle().first.Y - Needle().second.Y > 60; },
                      "the gauge on the screen", 20000))
      return;
    const auto [Base, Tip] = User.OnMain(Needle);
    ASSERT_EQ(Base.X, Tip.X) << "a needle straight up";
    const int32_t Mid = (Base.Y + Tip.Y) / 2;
    // Within the pen's width (2) and a pixel of the needle, or further off.
    const struct {
      const char* Name;
      TPoint At;
      bool Hit;
    } Cases[] = {
        {"on the needle", {Base.X, Mid}, true},
        {"3 pixels beside it", {Base.X + 3, Mid}, true},
        {"6 pixels beside it", {Base.X - 6, Mid}, false},
        {"on the face, away from the needle", {Base.X + 40, Base.Y - 10}, false},
    };
    for (const auto& K : Cases) {
      SCOPED_TRACE(K.Name);
      const size_t Before = User.OnMain([&] { return Hits.size(); });
      const int Done = User.OnMain([&] { return Ups; });
      User.Click(User.OnMain([&] { return ToQPoint(Chart->ClientToScreen(K.At)); }));
      if (!User.WaitFor([&] { return Ups > Done; }, "the click's release"))
        return;
      User.OnMain([&] {
        if (!K.Hit) {
          EXPECT_EQ(Hits.size(), Before) << "no series hit";
          return;
        }
        ASSERT_EQ(Hits.size(), Before + 1);
        EXPECT_EQ(Hits.back().Series, Gauge);
        EXPECT_EQ(Hits.back().Index, 0);
      });
    }
  });
}
