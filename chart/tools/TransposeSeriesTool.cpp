/*
 * Swaps the chart's series and points: value V of former series J becomes point J of new series V,
 * so 2 series of 3 points turn into 3 series of 2.
 */
#include "chart/tools/TransposeSeriesTool.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

#include <algorithm>
#include <vector>

namespace {
[[maybe_unused]] const TClassInfo& TransposeSeriesToolClass =
    PublishClass<TTransposeSeriesTool>("TTransposeSeriesTool", "TZuzCustomTool");
} // namespace

String TTransposeSeriesTool::ClassName() const { return QStringLiteral("TTransposeSeriesTool"); }
String TTransposeSeriesTool::Description() const { return ZuzMsg_TransposeSeries; }
String TTransposeSeriesTool::LongDescription() const { return ZuzMsg_TransposeSeriesDesc; }
String TTransposeSeriesTool::GetEditorClass() const { return QStringLiteral("TTransposeSeriesToolEdit"); }

void TTransposeSeriesTool::Transpose()
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  // Taken before any series is added, since it later marks how many former ones to delete.
  const int32_t N = Chart->SeriesCount();
  if (N == 0)
    return;
  std::vector<TChartSeries*> Former;
  int32_t M = 0;
  for (int32_t J = 0; J < N; ++J) {
    Former.push_back(Chart->GetSeries(J));
    M = std::max(M, Former.back()->Count());
  }
  // Every new series takes the class of the first former one.
  const TClassInfo* Kind = FindClassInfo(Former.front()->ClassName());
  for (int32_t V = 0; V < M; ++V) {
    TChartSeries* New = Chart->AddSeries(Kind);
    for (TChartSeries* S : Former) {
      // Shorter series are padded with nulls, keeping point J tied to former series J.
      if (V >= S->Count())
        New->AddNull(0.0);
      else if (S->IsNull(V))
        New->AddNull((*S->MandatoryValueList)[V]);
      else
        New->Add((*S->MandatoryValueList)[V], String(), clDefault);
    }
  }
  // Each deletion moves the next former series to index 0.
  for (int32_t J = 0; J < N; ++J)
    delete Chart->GetSeries(0);
}
