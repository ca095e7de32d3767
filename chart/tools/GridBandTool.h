#pragma once
// The strips between one axis' grid lines filled with two alternating
// brushes, like the rules of ruled paper (TGridBandTool). The tool hooks
// its axis' grid drawing (OnDrawGrids), so the bands are painted when the
// axis draws its grid, under the grid lines and before the series; each
// band brush may be partly transparent.
//
// Published: Active, Band1 (brush defaults), Band2 (clWhite), EndPos (0),
// StartPos (0); the axis as the axis tool base stores it. Band
// BackColor clNone takes the chart's back wall colour (for hatches).
// Main thread only.
#include "chart/canvas/ZuzBrush.h"
#include "chart/core/ZuzCustomTool.h"

#include <memory>

class TGridBandBrush : public TZuzBrush {
public:
  explicit TGridBandBrush(TNotifyEvent OnChangeEvent = {});
  String ClassName() const override;
  // Transparency, then the brush.
  void Assign(TPersistent* Source) override;
  // Percent 0..100; a change notifies.
  TZuzTransparency Transparency() const { return FTransparency; }
  void SetTransparency(TZuzTransparency Value);

private:
  TZuzTransparency FTransparency = 0;
};

class TGridBandTool : public TZuzCustomToolAxis {
public:
  explicit TGridBandTool(TComponent* AOwner);
  // Releases the axis' grid drawing first.
  ~TGridBandTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Both bands and the positions from another grid band tool, then the
  // axis tool's settings. The axis is hooked once the tool draws in its
  // chart.
  void Assign(TPersistent* Source) override;
  // Releases the old axis' grid drawing and hooks the new one's; joining
  // the axis' chart does not take that chart's theme, which would replace
  // the bands.
  void SetAxis(TChartAxis* Value) override;
  // A tool moved to another chart (a clone, a theme's copy) bands the axis
  // at the same position there.
  void SetParentChart(TCustomAxisPanel* Value) override;

  // The band's BackColor, or, when that is clNone and the tool has a
  // chart, the colour of the chart's back wall.
  TColor BandBackColor(TGridBandBrush* ABand) const;
  // The band's fill: its Color, or for clDefault (a new first band) the
  // chart's back wall colour, so a new tool rules white stripes over the
  // wall instead of black ones.
  TColor BandColor(TGridBandBrush* ABand) const;
  // Paints the bands of Axis (the hook the axis calls while drawing its
  // grid): nothing when inactive, with fewer than two ticks, or when both
  // bands are clear.
  void DrawGrids(TChartAxis* Sender);

  TGridBandBrush* Band1() const { return FBand1.get(); }
  void SetBand1(TGridBandBrush* Value) { FBand1->Assign(Value); }
  TGridBandBrush* Band2() const { return FBand2.get(); }
  void SetBand2(TGridBandBrush* Value) { FBand2->Assign(Value); }
  // The pixel span of the bands across the axis; both 0: the chart
  // rectangle.
  int32_t StartPos() const { return FStartPos; }
  void SetStartPos(int32_t Value) { SetIntegerProperty(FStartPos, Value); }
  int32_t EndPos() const { return FEndPos; }
  void SetEndPos(int32_t Value) { SetIntegerProperty(FEndPos, Value); }

private:
  void Hook(TChartAxis* A);
  void Unhook(TChartAxis* A);

  std::unique_ptr<TGridBandBrush> FBand1;
  std::unique_ptr<TGridBandBrush> FBand2;
  int32_t FStartPos = 0;
  int32_t FEndPos = 0;
  // The axis whose OnDrawGrids is ours.
  TChartAxis* IHooked = nullptr;
};
