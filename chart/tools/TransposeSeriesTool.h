#pragma once
// A tool without drawing that offers one command (TTransposeSeriesTool):
// Transpose swaps the series and the points of its chart, so that N
// series of M points become M series of N points. Only the values move:
// the new series take the first series' class and default settings, and
// a series shorter than the longest gives null points. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TTransposeSeriesTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Nothing without a chart or series.
  void Transpose();
};
