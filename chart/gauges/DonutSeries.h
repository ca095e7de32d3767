#pragma once
// The donut: a pie drawn as a ring, DonutPercent of the radius left
// hollow (50 by default, and 50 again when a copied format would leave
// none). Everything else is the pie's.
//
// Published (default): DonutPercent (50), and the pie's. Main thread only.
#include "chart/series/PieSeries.h"

class TDonutSeries : public TPieSeries {
public:
  explicit TDonutSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // Another donut's hole first, then the pie's formatting; no hole
  // becomes 50.
  void AssignFormatting(TChartSeries* Source) override;
};
