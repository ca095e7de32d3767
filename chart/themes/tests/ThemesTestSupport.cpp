/*
 * Registers one global test environment that starts the chart files, tool units and themes before
 * the first test and shuts them down in reverse order after the last. It also builds the sample
 * chart, giving the bars their own vertical axis on the other side.
 */
#include "ThemesTestSupport.h"

#include "chart/core/ChartCustomAxes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/io/ChartFile.h"
#include "chart/themes/ThemesList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ZuzTools.h"

#include <gtest/gtest.h>

namespace {

class TThemesEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    InitializeChartFiles();
    RegisterZuzToolsUnits();
    InitializeChartThemes();
  }
  void TearDown() override
  {
    FinalizeChartThemes();
    FinalizeZuzToolsUnits();
    FinalizeChartFiles();
  }
};
// Initialising this at namespace scope registers the environment without a call from any test.
// GoogleTest takes ownership of the object and deletes it.
const auto* ThemesRegistered = ::testing::AddGlobalTestEnvironment(new TThemesEnvironment);

} // namespace

TThemeTestChart::TThemeTestChart() : Chart(std::make_unique<TImageTChart>(400, 250))
{
  Chart->SetColorPaletteIndex(1);
  Line = new TLineSeries(Chart.get());
  Chart->AddSeries(Line);
  Bar = new TBarSeries(Chart.get());
  Chart->AddSeries(Bar);
  Custom = Chart->CustomAxes()->Add();
  Custom->SetHorizontal(false);
  Custom->SetOtherSide(true);
  Bar->SetCustomVertAxis(Custom);
  const double Ys[] = {3, 7, 4, 9, 6};
  for (int I = 0; I < 5; ++I) {
    Line->AddXY(I, Ys[I]);
    // Bars mirror the line: 3, 7, 4, 9, 6 become 7, 3, 6, 1, 4.
    Bar->AddXY(I, 10 - Ys[I]);
  }
  Bar->Marks()->SetVisible(true);
}

TThemeTestChart::~TThemeTestChart() = default;
