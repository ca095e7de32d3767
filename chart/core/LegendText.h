#pragma once
// What a legend row's text is made of: the text styles a legend asks for
// and the separator of its columns. Series build their rows' texts with
// them without depending on the legend itself (ChartLegend.h).
#include <QChar>

#include <cstdint>

enum TLegendTextStyle : uint8_t {
  ltsPlain,
  ltsLeftValue,
  ltsRightValue,
  ltsLeftPercent,
  ltsRightPercent,
  ltsXValue,
  ltsValue,
  ltsPercent,
  ltsXAndValue,
  ltsXAndPercent,
  ltsXAndText,
  ltsXAndValueAndText
};

// Separates the columns of a legend item's text (character 6).
extern QChar ZuzLegendColumnSeparator;
