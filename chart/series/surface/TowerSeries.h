#pragma once
// A grid of values drawn as one solid per cell ("tower"), standing on the
// floor, on Origin, or on the towers of the tower series before it in the
// chart (Stacked), or stacked to 100 %. Nine shapes.
//
// Published (default): Dark3D (True), Origin (0), PercentDepth (100),
// PercentWidth (100), Stacked (tsNone), TowerStyle (tsCube), Transparency
// (0), UseOrigin (False), besides the grid and palette properties.
// Main thread only.
#include "chart/series/surface/Custom3DGridSeries.h"

#include <vector>

enum TTowerStyle : uint8_t {
  tsCube,
  tsRectangle,
  tsCover,
  tsCylinder,
  tsArrow,
  tsCone,
  tsPyramid,
  tsSlantCube,
  tsVisual
};
// In a namespace of its own because the track bar's tick styles also have a
// "tsNone" and both headers meet in the editor pages' sources: the stacked
// modes are brought out by name, the unstacked one is TTowerStacked::tsNone.
namespace TowerStacking {
enum TTowerStacked : uint8_t { tsNone, tsStacked, tsStacked100 };
} // namespace TowerStacking
using TowerStacking::tsStacked;
using TowerStacking::tsStacked100;
using TowerStacking::TTowerStacked;

class TTowerSeries;
class TZuzBlend;
struct TTowerPosition {
  int32_t Y = 0;
  TTowerSeries* Tower = nullptr;
};
using TTowerPositions = std::vector<TTowerPosition>;

class TTowerSeries : public TCustom3DGridSeries {
public:
  explicit TTowerSeries(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void PrepareForGallery() override;

  double MaxXValue() const override;
  double MinXValue() const override;
  double MaxYValue() const override;
  double MinYValue() const override;
  double MaxZValue() const override;
  double MinZValue() const override;

  // Origin plus the sizes of the same points of the tower series before
  // this one in the chart (SumAll: of all of them).
  double PointOrigin(int32_t ValueIndex, bool SumAll) const;
  int32_t GetOriginPos(int32_t ValueIndex) const;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  void CalcCell(int32_t ValueIndex, int32_t& Y, TRect& R, int32_t& Z0, int32_t& Z1, int32_t& OriginPos) const;

  void DrawAllValues() override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  // The point whose tower holds the pixel, or -1.
  int32_t Clicked(int32_t X, int32_t Y) override;

  TTowerStyle TowerStyle() const { return FTowerStyle; }
  void SetTowerStyle(TTowerStyle Value);
  TTowerStacked Stacked() const { return FStacked; }
  void SetStacked(TTowerStacked Value);
  int32_t PercentWidth() const { return FPercentWidth; }
  void SetPercWidth(int32_t Value);
  int32_t PercentDepth() const { return FPercentDepth; }
  void SetPercDepth(int32_t Value);
  double Origin() const { return FOrigin; }
  void SetOrigin(double Value);
  bool UseOrigin() const { return FUseOrigin; }
  void SetUseOrigin(bool Value);
  bool Dark3D() const { return FDark3D; }
  void SetDark3D(bool Value);

private:
  void SetOtherTowers();
  bool IsTowerOfChart(const TChartSeries* S) const;
  void CalcFirstIndex();
  void SetSizes() const;
  void DoDrawCell(int32_t X, int32_t Z);
  void DrawCells(const std::vector<TTowerSeries*>& Together);
  double MaxMandatoryValue(double V) const;
  double MinMandatoryValue(double V) const;
  bool ClickedCell(int32_t X, int32_t Z, const TPoint& P) const;

  TTowerStyle FTowerStyle = tsCube;
  TTowerStacked FStacked = TTowerStacked::tsNone;
  int32_t FPercentWidth = 100;
  int32_t FPercentDepth = 100;
  double FOrigin = 0;
  bool FUseOrigin = false;
  bool FDark3D = true;

  mutable double IOffW = 0.5;
  mutable double IOffD = 0.5;
  TZuzBlend* IBlend = nullptr;
  bool IChangeBrush = false;
  bool IFirstIndex = true;
  TTowerPositions ISorted;
};

class TEnumInfo;
const TEnumInfo& TowerStyleInfo();
