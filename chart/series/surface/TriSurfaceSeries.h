#pragma once
// Irregular XYZ data drawn as a surface of triangles: the points are
// triangulated in the X-Z plane, each triangle takes the palette colour of
// its first vertex, and the triangles are painted far to near (or handed
// to a canvas that renders 3D itself), with the outline of the
// triangulation as an optional border.
//
// Published by TTriSurfaceSeries (default): Border (hidden, white), Brush,
// FastBrush (False), HideTriangles (True), Pen, Transparency (0), the
// palette properties, TimesZOrder (3), the value lists and OnGetColor.
// Main thread only.
#include "chart/canvas/Canvas3D.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"
#include "chart/series/surface/Triangulator.h"

#include <memory>

class TCanvas;
class TZuzCachedObject;
class TZuzHiddenPen;

class ETriSurfaceException : public ChartException {
public:
  using ChartException::ChartException;
};

// One triangle of the sorted painting list.
struct TTriangle {
  int32_t Index = 0;
  TColor Color = clNone;
  TTrianglePoints P{};
  double Z = 0;
};

class TCustomTriSurfaceSeries : public TCustom3DPaletteSeries {
public:
  explicit TCustomTriSurfaceSeries(TComponent* AOwner);
  ~TCustomTriSurfaceSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void CanvasChanged(TObject* Sender) override;
  void ChangedAxisScale() override;
  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  // Triangulates when needed. A triangulation that fails deactivates the
  // series; its error is handed to the application's handler after the
  // paint, which it must not end.
  void DoBeforeDrawValues() override;
  void DrawAllValues() override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;
  // The triangle number (from 1) under (X, Y), nearest first; -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustom3DPaletteSeries::Clicked;

  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 15; }
  void PrepareForGallery() override;

  // Builds the triangulation now (when dirty or not cached). With fewer
  // than three points there are no triangles. Raises ETriSurfaceException
  // "Similar XYZ points. Cannot calculate triangles." (the series then
  // inactive, its data unchanged) when the points form no triangle.
  void Triangulate();
  // The value index a vertex number of the triangulation stands for.
  int32_t PointOf(int32_t Vertex) const;
  double GetX(int32_t Index) const;
  double GetZ(int32_t Index) const;
  void SetXYZ(int32_t Dest, int32_t Source);
  TPoint3D CalcPointResult(int32_t ValueIndex) const;
  void TrianglePoints(int32_t TriangleIndex, TTrianglePoints3D& P) const;
  // The corners, their colours and the value indexes they stand for.
  void CalcTriPoints(int32_t TriangleIndex, TTrianglePoints3D& P, TTriangleColors3D& Colors,
                     TTriangleIndexes& Indexes) const;
  void ClearTriangles();
  void FreeCached();

  TZuzHiddenPen* Border() const { return FBorder.get(); }
  void SetBorder(TZuzHiddenPen* Value);
  bool FastBrush() const { return FFastBrush; }
  void SetFastBrush(bool Value);
  bool HideTriangles() const { return FHide; }
  // The setter of HideTriangles.
  void SetHide(bool Value);
  TTriangulator* Triangulator() { return &ITriangulator; }
  // The painted list of the last sorted drawing, far to near.
  const std::vector<TTriangle>& Triangles() const { return FTriangles; }

  bool Reuse3D = false;
  bool Normals = false;
  bool CacheTriangles = true;
  bool IDirtyTriangles = true;

private:
  std::unique_ptr<TZuzHiddenPen> FBorder;
  bool FFastBrush = false;
  bool FHide = true;
  TTriangulator ITriangulator;
  // Point number -> value index; number Count() stands for point 0.
  std::vector<int32_t> IPointOf;
  std::vector<TTriangle> FTriangles;
  // The last painted entry of FTriangles; -1 when the last drawing was not
  // sorted.
  int32_t ILastTriangle = -1;
  std::unique_ptr<TZuzCachedObject> ICachedSurface;
};

class TTriSurfaceSeries : public TCustomTriSurfaceSeries {
public:
  using TCustomTriSurfaceSeries::TCustomTriSurfaceSeries;
  String ClassName() const override;
};

void RegisterTriSurfaceSeries();
void UnRegisterTriSurfaceSeries();
