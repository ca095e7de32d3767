#pragma once
// A grid series drawn as a 3D surface: every grid cell, bounded by four
// neighbouring points, is a quadrilateral coloured from the palette; solid,
// wire frame, dot frame, smooth palette, transparent, with the four
// vertical sides of the surface, or each grid row as a water-fall profile.
// Cells are visited in an order that depends on the view (far cells
// first), or sorted by depth; a canvas that renders whole surfaces itself
// gets the whole grid at once.
//
// Published (default): DotFrame (False), FastBrush (False), HideCells
// (True), SideBrush (clear), SideLines (hidden), SmoothPalette (False),
// WireFrame (False), besides the palette and grid properties, Brush, Pen
// and Transparency. Main thread only.
#include "chart/series/surface/Custom3DGridSeries.h"

#include <memory>

class TCanvas;
class TCanvas3D;
class TZuzBlend;
class TZuzBrush;
class TZuzCachedObject;
class TZuzHiddenPen;
class TZuzPen;
struct TSurfaceVertex;

// A loop from Init while the counter differs from End (exclusive), by Inc.
struct TCellsOrientation {
  int32_t InitX = 0, EndX = 0, IncX = 0;
  int32_t InitZ = 0, EndZ = 0, IncZ = 0;
};

class TSurfaceSeries : public TCustom3DGridSeries {
public:
  explicit TSurfaceSeries(TComponent* AOwner);
  ~TSurfaceSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void CanvasChanged(TObject* Sender) override;
  void ChangedAxisScale() override;
  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  void DoBeforeDrawValues() override;
  bool MoreSameZOrder() const override { return false; }

  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void PrepareForGallery() override;

  // Drawing (the pass is in SurfaceSeriesDraw.cpp).
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  virtual void DrawCell(int32_t X, int32_t Z);
  virtual void DrawSidePortion(TFourPoints& P, int32_t Z0, int32_t Z1);
  virtual void PrepareCalcPos();
  virtual bool ShouldDrawFast() const;
  virtual bool ShouldDrawSides() const;
  // The cell order for the current view; sets INextXCell and INextZCell.
  TCellsOrientation CellsOrientation();
  TPoint CalcPointPos(int32_t Index) const;
  bool FourGridIndex(int32_t X, int32_t Z);
  void PointsTo2D(int32_t Z0, int32_t Z1, TFourPoints& P) const;
  void SetBrushColor(TColor Color);
  // With the fast brush on, selects the device context's own brush again
  // and keeps the context: a change of the canvas brush deselects it.
  void PrepareFastBrush();
  // The callback of the canvas' whole-surface routine.
  void FastCalcPoints(int32_t X, int32_t Z, bool CalcColors, TSurfaceVertex& Vertex) const;
  void FreeCached();

  // The point within 3 pixels of (X, Y), -1 when none or while the grid
  // index is dirty.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustom3DGridSeries::Clicked;
  // The first corner's point index of the cell under (X, Y), nearest rows
  // first; -1 when none or while the grid index is dirty.
  int32_t ClickedCell(int32_t X, int32_t Y);

  bool DotFrame() const { return FDotFrame; }
  void SetDotFrame(bool Value);
  bool FastBrush() const { return FFastBrush; }
  void SetFastBrush(bool Value);
  bool HideCells() const { return FHideCells; }
  void SetHideCells(bool Value);
  TZuzBrush* SideBrush() const { return FSideBrush.get(); }
  void SetSideBrush(TZuzBrush* Value);
  TZuzHiddenPen* SideLines() const { return FSideLines.get(); }
  void SetSideLines(TZuzHiddenPen* Value);
  bool SmoothPalette() const { return FSmoothPalette; }
  void SetSmoothPalette(bool Value);
  bool WireFrame() const { return FWireFrame; }
  void SetWireFrame(bool Value);
  bool WaterFall() const { return FWaterFall; }
  void SetWaterFall(bool Value);
  TZuzPen* WaterLines() const { return FWaterLines.get(); }
  void SetWaterLines(TZuzPen* Value);

  bool Normals = false;
  bool Reuse3D = false;
  TFourPoints Points{};

protected:
  TCanvas3D* Canvas() const;
  void PrepareCanvas();
  void DrawSides(bool First);
  void DrawZSide(int32_t X, int32_t Base);
  void DrawXSide(int32_t Z, int32_t Base);
  bool DrawFrontSideFirst(int32_t Z) const;
  void DrawPlainOrder(const TCellsOrientation& O);
  void DrawSortedOrder(const TCellsOrientation& O, bool Back);
  void DrawFastPath();
  void DrawHoverMark();
  // A 2D polygon blended with the series' transparency.
  void DrawBlendedPolygon(std::span<const TPoint> P);

  bool FSameBrush = false;
  bool IsFastBrush = false;
  TCanvas* CanvasDC = nullptr;
  std::unique_ptr<TZuzBlend> IBlender;
  std::unique_ptr<TZuzCachedObject> ICachedSurface;
  const TChartAxis* ICalcX = nullptr;
  const TChartAxis* ICalcY = nullptr;
  const TChartAxis* ICalcZ = nullptr;
  // Seen from above (a banded surface in a 2D chart): the vertical
  // position of a point is that of its Z value.
  bool IPlanView = false;

private:
  bool FDotFrame = false;
  bool FFastBrush = false;
  bool FHideCells = true;
  std::unique_ptr<TZuzBrush> FSideBrush;
  std::unique_ptr<TZuzHiddenPen> FSideLines;
  bool FSmoothPalette = false;
  bool FWireFrame = false;
  bool FWaterFall = false;
  std::unique_ptr<TZuzPen> FWaterLines;
};
