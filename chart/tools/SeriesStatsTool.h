#pragma once
// The statistics of one series as lines of text (TSeriesStatsTool), for its
// editor page and the application: count, extremes with their positions,
// range, mean, median, mode, standard deviation, variance, root mean
// square, correlation, skewness and kurtosis, each formatted with the
// series' ValueFormat. The tool draws nothing. It also finds and frees the
// function series the editor adds to show a statistic as a series.
//
// Published: Active, Series. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TClassInfo;
class TStringList;
class TZuzFunction;

class TSeriesStatsTool : public TZuzCustomToolSeries {
public:
  using TZuzCustomToolSeries::TZuzCustomToolSeries;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;

  // Appends the lines; none without a series.
  void Statistics(TStringList* Lines);
  // The mandatory values' total over their count; 0 when empty.
  double Mean() const;
  double StdDeviation() const;
  double Skewness() const;
  double Kurtosis() const;
  // The first function of FunctionClass (or a descendant), in the chart's
  // series order, whose series takes its data from the tool's series.
  TZuzFunction* GetStatFunction(const TClassInfo* FunctionClass) const;
  // Frees every chart series whose function takes its data from the tool's
  // series.
  void FreeStatsSeries();
};
