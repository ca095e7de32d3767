#pragma once
// The clustering the page tests start from: two tight groups of two
// points on the chart's line, (1, 2), (2, 2.5) and (100, 100),
// (101, 100.5), to be split into two clusters.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ClusteringTool.h"

#include <utility>

inline TClusteringTool* AddTwoGroupClustering(TEditorChart& Chart, TClusteringMethod Method = cmKMeans)
{
  Chart.Line->Clear();
  for (const auto& [X, Y] : {std::pair{1.0, 2.0}, {2.0, 2.5}, {100.0, 100.0}, {101.0, 100.5}})
    Chart.Line->AddXY(X, Y);
  auto* T = new TClusteringTool(&Chart);
  T->SetParentChart(&Chart);
  T->SetSeries(Chart.Line);
  T->SetMethod(Method);
  T->KMeans()->SetNumClusters(2);
  return T;
}
