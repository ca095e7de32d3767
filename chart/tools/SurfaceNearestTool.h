#pragma once
// Highlights, while the mouse moves over a surface series, the cell under
// the mouse together with its row and its column (TSurfaceNearestTool): the
// series' points are recoloured, the cell's reference corner in CellColor,
// the other points of its row (same X) in RowColor and of its column (same
// Z) in ColumnColor; every other point goes back to the series' own colour
// (clDefault). Moving off the surface gives every point its own colour
// back, also points that had a colour of their own before.
//
// Published: Active, CellColor (clRed), ColumnColor (clGreen), RowColor
// (clBlue), Series (surface series only), OnSelectCell. Main thread only.
#include "chart/core/ZuzCustomTool.h"

class TSurfaceNearestTool : public TZuzCustomToolSeries {
public:
  explicit TSurfaceNearestTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // A series that is not a surface series leaves the tool without one;
  // another series, or the series freed, leaves no cell selected.
  void SetSeries(TChartSeries* Value) override;

  // The grid position (X value, Z value) of the selected cell's reference
  // corner, seen in the series' current cell order; both -1 without a
  // selected cell.
  void GetRowCol(double& Row, double& Col);

  TColor CellColor() const { return FCellColor; }
  void SetCellColor(TColor Value) { SetColorProperty(FCellColor, Value); }
  TColor ColumnColor() const { return FColumnColor; }
  void SetColumnColor(TColor Value) { SetColorProperty(FColumnColor, Value); }
  TColor RowColor() const { return FRowColor; }
  void SetRowColor(TColor Value) { SetColorProperty(FRowColor, Value); }

  // The point index of the selected cell, -1 when none.
  int32_t SelectedCell = -1;
  TNotifyEvent OnSelectCell;

protected:
  void LetGoOfWhatIsHeld() override;

private:
  TColor FCellColor = clRed;
  TColor FColumnColor = clGreen;
  TColor FRowColor = clBlue;
};
