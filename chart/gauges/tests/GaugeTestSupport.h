#pragma once
// What the gauge tests share: a chart built, written to a chart file and
// read back into another chart.
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/io/ChartFile.h"
#include "rtl/Streams.h"

#include <functional>

// The chart Build makes, written to a chart file (binary or Text) and read
// back into Read.
inline void GaugeReadBack(const std::function<void(TImageTChart&)>& Build, TImageTChart& Read, bool Text = false)
{
  TBytesStream File;
  {
    TImageTChart Source;
    Build(Source);
    SaveChartToStream(&Source, File, true, Text);
  }
  File.SetPosition(0);
  LoadChartFromStream(&Read, File);
}
