// The value range of 3D bars and their sample values, printed with what
// they were computed from for the numpy check beside it. Lines:
//   "range,<name>,<mode>,basemin,basemax,min,max" then "pt,y,offset" per
//   point (basemin, basemax: the plain bar series' range of the same points)
//   "samples,<name>,minx,stepx,dify" then "bar,x,y,offset" per sample
#include "chart/series/special/check/DumpProgram.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/series/LineSeries.h"
#include "chart/series/special/Bar3DSeries.h"

#include <cstdio>
#include <vector>

namespace {

const char* ModeName(TMultiBar M)
{
  switch (M) {
  case mbNone:
    return "none";
  case mbSide:
    return "side";
  case mbStacked:
    return "stacked";
  case mbSelfStack:
    return "selfstack";
  default:
    return "other";
  }
}

void DumpRange(const char* Name, TMultiBar Mode, int32_t Count, double Spread, double OffsetShift, TNoise& Noise)
{
  TChart Chart(nullptr);
  auto* S = new TBar3DSeries(&Chart);
  Chart.AddSeries(S);
  S->SetMultiBar(Mode);
  for (int32_t I = 0; I < Count; ++I)
    S->AddBar(I, (Noise.Next() - 0.5) * Spread, (Noise.Next() - 0.5) * Spread + OffsetShift);
  std::printf("range,%s,%s,%.17g,%.17g,%.17g,%.17g\n", Name, ModeName(Mode), S->TBarSeries::MinYValue(),
              S->TBarSeries::MaxYValue(), S->MinYValue(), S->MaxYValue());
  for (int32_t I = 0; I < Count; ++I)
    std::printf("pt,%.17g,%.17g\n", S->YValues()->GetValue(I), S->OffsetValues()->GetValue(I));
}

// Samples on a chart whose other series spans MinY .. MaxY (none when
// Other is false).
void DumpSamples(const char* Name, bool Other, double MinY, double MaxY, int32_t Count)
{
  TChart Chart(nullptr);
  if (Other) {
    auto* Line = new TLineSeries(&Chart);
    Chart.AddSeries(Line);
    Line->AddXY(3, MinY);
    Line->AddXY(8, MaxY);
  }
  auto* S = new TBar3DSeries(&Chart);
  Chart.AddSeries(S);
  const auto R = S->RandomBounds(Count);
  std::printf("samples,%s,%.17g,%.17g,%.17g\n", Name, R.tmpX, R.StepX, R.DifY);
  S->AddSampleValues(Count);
  for (int32_t I = 0; I < S->Count(); ++I)
    std::printf("bar,%.17g,%.17g,%.17g\n", S->XValues()->GetValue(I), S->YValues()->GetValue(I),
                S->OffsetValues()->GetValue(I));
}

} // namespace

int main(int argc, char** argv)
{
  TDumpApplication App(argc, argv);
  TNoise Noise(31);
  for (const TMultiBar Mode : {mbNone, mbSide, mbStacked, mbSelfStack}) {
    DumpRange("mixed", Mode, 40, 200, 0, Noise);
    DumpRange("offsets above", Mode, 25, 50, 120, Noise);
    DumpRange("offsets below", Mode, 25, 50, -120, Noise);
    DumpRange("one point", Mode, 1, 80, -30, Noise);
  }
  DumpSamples("no other series", false, 0, 0, 200);
  // Ranges on an exact half: rounded to the even neighbour.
  DumpSamples("range 2.5", true, 0, 2.5, 300);
  DumpSamples("range 3.5", true, 10, 13.5, 300);
  DumpSamples("range 10.5 below zero", true, -20.5, -10, 300);
  DumpSamples("range 37.25", true, -7, 30.25, 300);
  return 0;
}
