#pragma once
// What the function tests share: sources without a chart and the output of
// a function over them.
#include "chart/core/tests/CoreTestSupport.h"

#include "chart/series/FastLineSeries.h"
#include "chart/series/special/CandleSeries.h"

#include <QByteArray>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

class TZuzFunction;

// A line series of the values at X = 0, 1, ...
std::unique_ptr<TFastLineSeries> FunctionLine(std::initializer_list<double> Values);
// Price bars (open, high, low, close) dated FirstDate, FirstDate + 1, ...
std::unique_ptr<TCandleSeries> FunctionBars(const std::vector<std::array<double, 4>>& OHLC, double FirstDate = 0);
// The Y values F computes from Source (a series without chart takes F and
// frees it).
std::vector<double> ComputeYs(TZuzFunction* F, TChartSeries* Source);
std::vector<double> ComputeXs(TZuzFunction* F, TChartSeries* Source);
// The chart file of C.
QByteArray WriteFunctionChart(TCustomChart& C);

template <class F>
F* WithPeriod(double Period)
{
  auto* Fn = new F(nullptr);
  Fn->InternalSetPeriod(Period);
  return Fn;
}
