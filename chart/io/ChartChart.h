#pragma once
// Chart classes that older chart files and forms name as their root or as
// a child: charts like any other, registered so that such streams read.
#include "chart/core/CustomChart.h"

class TChartChart : public TChart {
public:
  explicit TChartChart(TComponent* AOwner);
  String ClassName() const override;
};

// The chart of the older database charts; nothing of a data set is left.
class TODBCChart : public TChartChart {
public:
  explicit TODBCChart(TComponent* AOwner);
  String ClassName() const override;
};
