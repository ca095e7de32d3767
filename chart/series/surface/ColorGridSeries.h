#pragma once
// A grid series shown as a flat map of coloured cells, each grid position
// a rectangle in the palette colour of its value. In 2D the cells span the
// horizontal (X) and vertical (Z) axes; in 3D the map stands in one of
// three planes (DrawPlane3D). Regular grids paint through a cached image,
// one pixel per cell, stretched onto the chart; irregular grids and
// canvases that cannot stretch images paint cell by cell.
//
// Published (default): CenteredPoints (False), DrawPlane3D (cpZ),
// DrawPosition (0), Frame (hidden), SmoothBitmap (False), XGridEvery (1),
// ZGridEvery (1), besides the grid and palette properties; the series pen
// draws the grid lines, a clear brush makes empty and white cells
// transparent. Main thread only.
#include "chart/canvas/CanvasTypes.h"
#include "chart/series/surface/Custom3DGridSeries.h"

#include <memory>

class TBitmap;
class TZuzHiddenPen;
class TZuzPen;

class TColorGridSeries : public TCustom3DGridSeries {
public:
  explicit TColorGridSeries(TComponent* AOwner);
  ~TColorGridSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void PrepareForGallery() override;
  void GalleryChanged3D(bool Is3D) override;

  // Extents: cells reach from a point's value to the next (or, centred,
  // half a cell either side); the vertical axis scales to Z.
  double MaxXValue() const override;
  double MinXValue() const override;
  double MaxYValue() const override;
  double MinYValue() const override;
  double MaxZValue() const override;
  double MinZValue() const override;
  double CalcMinValue(double V) const;
  double CalcMaxValue(double V) const;
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  TRect CellBounds(int32_t ValueIndex);
  TRect CellBounds(int32_t X, int32_t Z);

  void DrawAllValues() override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  // The point whose cell holds the pixel, or -1.
  int32_t Clicked(int32_t X, int32_t Y) override;

  // Replaces the data by one point per pixel (bottom row first, centred
  // cells), each of the pixel's colour number and colour.
  void SetBitmap(TBitmap* Value);
  TBitmap* Bitmap() const { return FBitmap.get(); }

  bool CenteredPoints() const { return FCentered; }
  void SetCentered(bool Value);
  TCanvas3DPlane DrawPlane3D() const { return FPlane3D; }
  void SetPlane3D(TCanvas3DPlane Value);
  int32_t DrawPosition() const { return FPosition; }
  void SetPosition(int32_t Value);
  TZuzHiddenPen* Frame() const { return FFrame.get(); }
  void SetFrame(TZuzPen* Value);
  bool SmoothBitmap() const { return FSmoothBitmap; }
  void SetSmoothBitmap(bool Value);
  // Any value is stored; values below 1 draw every line.
  int32_t XGridEvery() const { return FXGridEvery; }
  void SetXGridEvery(int32_t Value);
  int32_t ZGridEvery() const { return FZGridEvery; }
  void SetZGridEvery(int32_t Value);

  bool IDirtyBitmap = true;

protected:
  void ChangedColors() override;

private:
  void DoCreateBitmap(int32_t Width, int32_t Height);
  double CalcVal(bool ForZ) const;
  TRect CalcDestRectangle(const TRect& S) const;
  int32_t CalcDrawPos() const;
  int32_t CalcGridIndex(int32_t K, bool Rows) const;
  bool FillBitmap(const TRect& S);
  void DrawUsingBitmap(TRect S);
  void DrawBitmap(const TRect& S);
  void DrawCellByCell();
  void DrawGrid(const TRect& D);
  void DrawFrame(const TRect& D);
  int32_t GridAt(int32_t X, int32_t Z) const;

  std::unique_ptr<TBitmap> FBitmap;
  bool FCentered = false;
  TCanvas3DPlane FPlane3D = cpZ;
  std::unique_ptr<TZuzHiddenPen> FFrame;
  int32_t FPosition = 0;
  bool FSmoothBitmap = false;
  int32_t FXGridEvery = 1;
  int32_t FZGridEvery = 1;
  mutable bool FXRegularSteps = false;
  mutable bool FZRegularSteps = false;
  mutable double FXRegularStep = 0;
  mutable double FZRegularStep = 0;
  TRect IOldBounds{};
};
