#pragma once
// A tool without drawing that offers one command (TGridTransposeTool):
// Transpose swaps the X and Z coordinates of every point of its 3D grid
// series, turning the grid by a quarter turn; the series keeps its palette.
// The tool forgets the series when that is freed.
//
// Published: Active (True), Series. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TCustom3DGridSeries;

class TGridTransposeTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  ~TGridTransposeTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;

  // Nothing unless the tool is active and has a series.
  void Transpose();

  TCustom3DGridSeries* Series() const { return FSeries; }
  // No repaint.
  void SetSeries(TCustom3DGridSeries* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TCustom3DGridSeries* FSeries = nullptr;
};
