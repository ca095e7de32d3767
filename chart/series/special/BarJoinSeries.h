#pragma once
// Bars joined to their neighbours: after each bar, a line with JoinPen
// from the bar drawn before it in the same drawing pass to this one, from
// the previous bar's top right corner to this bar's top left corner (the
// tops' middles for the pointed and round styles: pyramid, ellipse, arrow
// and cone; right to left when the values are drawn last to first). On an
// inverted horizontal axis, where the bar drawn now stands on the other
// side, the join takes the mirrored corners: it always runs between the
// two bars' facing edges, never across their tops.
// Skipped points (nulls, stacked zeros) reach no bar and are bridged.
//
// Published besides the bar series' (default): JoinPen (visible, black,
// width 1). Main thread only.
#include "chart/series/BarSeries.h"

#include <memory>

class TBarJoinSeries : public TBarSeries {
public:
  explicit TBarJoinSeries(TComponent* AOwner);
  ~TBarJoinSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // Every drawing pass starts without a bar to join to.
  void DoBeforeDrawChart() override;
  // JoinPen only from another bar join series, then the bar formatting.
  void AssignFormatting(TChartSeries* Source) override;
  void DrawBar(int32_t BarIndex, int32_t StartPos, int32_t EndPos) override;
  // The bar preview, then a blue join of width 2 between two bars.
  void PrepareForGallery() override;
  int32_t NumSampleValues() const override { return 3; }

  TZuzPen* JoinPen() const { return FJoinPen.get(); }
  void SetJoinPen(TZuzPen* Value);

private:
  std::unique_ptr<TZuzPen> FJoinPen;
  TRect OldBarBounds;
  bool IFirstPoint = true;
};

// The line point and bar join series in the gallery ("Line Point" and
// "Bar Join" on Other); registering again adds nothing.
void RegisterMyPointSeries();
void UnRegisterMyPointSeries();
