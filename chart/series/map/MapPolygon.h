#pragma once
// The polygons of a map series: one filled outline per data point (a
// country, a region, a survey block). Polygon i always belongs to value i
// of its map series: its text is the series' label i, its Z the series'
// value i (coloured through the palette), its colour the series' colour i.
// The vertices live in a private point holder series (TPolygonSeries) that
// is never placed on a chart; it gives the polygon value lists, a pen, a
// brush and the chart file's "Data" layout, whose length checks guard
// what is read.
//
// Screen data (points, bounds, centroid, visibility) is cached and rebuilt
// lazily: the map series drops the points at each drawing pass and the
// rest when the axes or the chart rectangle change. Concavity and the
// triangulation depend on the vertex values only.
//
// TZuzPolygon published: Brush, Closed (True), Code, Color ($FFFFFF,
// stored when the series holds an explicit colour for it), Gradient,
// Offset, ParentBrush (True), ParentPen (True), Pen, Picture (when made),
// Size (0), Text, Transparency (0), Transparent (False; written only
// with an own brush), Z (0); and the
// binary "Data" (the vertices) while the map series' ManualData is set.
// Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/core/ChartSeries.h"
#include "platform/Collection.h"

#include <memory>
#include <span>
#include <vector>

class TBackImage;
class TCanvas3D;
class TFloatXY;
class TMapSeries;
class TZuzBrush;
class TZuzCachedObject;
class TZuzGradient;
class TZuzPen;
class TZuzPolygon;
class TZuzTransform;

enum TPolygonConcave : uint8_t { pcUnknown, pcYes, pcNo };

using TZuzPolygons = std::vector<TZuzPolygon*>;

// The vertices of one polygon: X and Y values in the order added.
class TPolygonSeries : public TChartSeries {
public:
  explicit TPolygonSeries(TZuzPolygon* APolygon);
  String ClassName() const override;
  TZuzPolygon* Polygon() const { return FPolygon; }

  void NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex) override;
  // Hiding a polygon deactivates its point holder.
  void SetActive(bool Value) override;
  // Writes the colour into the map series' colour of the polygon.
  void SetSeriesColor(TColor AColor) override;
  void PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  void CanvasChanged(TObject* Sender) override;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override;
  // A point holder never receives sample points: its vertices stay.
  void FillSampleValues(int32_t NumValues = 0) override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

private:
  friend class TZuzPolygon;
  TZuzPolygon* FPolygon;
  bool IDestroying = false;
};

class TZuzPolygon : public TCollectionItem {
public:
  explicit TZuzPolygon(TCollection* ACollection = nullptr);
  ~TZuzPolygon() override;
  String ClassName() const override;
  // From another polygon: Closed, Code, Gradient, ParentBrush, ParentPen,
  // the own brush, pen and legend picture, the vertices, Size,
  // Transparency, Offset and the cached concavity.
  // Text, Z and colour live in the map series and are not copied.
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // ---- Published ----
  TZuzBrush* Brush() const;
  void SetBrush(TZuzBrush* Value);
  bool Closed() const { return FClosed; }
  void SetClosed(bool Value);
  const String& Code() const { return FCode; }
  void SetCode(const String& Value);
  // The map series' value colour (palette or colour list).
  TColor Color() const;
  void SetColor(TColor Value);
  bool IsColorStored() const;
  // Created on first read.
  TZuzGradient* Gradient();
  TZuzGradient* GradientIfAny() const { return FGradient.get(); }
  // nullptr drops the gradient: the polygon goes on as one without.
  void SetGradient(TZuzGradient* Value);
  bool IsGradientStored() const { return static_cast<bool>(FGradient); }
  TFloatXY* Offset() const { return FOffset.get(); }
  void SetOffset(TFloatXY* Value);
  bool ParentBrush() const { return FParentBrush; }
  void SetParentBrush(bool Value);
  bool ParentPen() const { return FParentPen; }
  void SetParentPen(bool Value);
  TZuzPen* Pen() const;
  void SetPen(TZuzPen* Value);
  // The picture of the polygon's legend symbol, made on first read.
  TBackImage* Picture();
  void SetPicture(TBackImage* Value);
  bool IsPictureStored() const;
  float Size() const { return FSize; }
  void SetSize(float Value);
  String Text() const;
  void SetText(const String& Value);
  uint8_t Transparency() const { return FTransparency; }
  void SetTransparency(uint8_t Value);
  bool Transparent() const;
  bool IsTransparentStored() const;
  void SetTransparent(bool Value);
  double Z() const;
  void SetZ(double Value);

  // ---- Vertices and geometry ----
  TPolygonSeries* Points() const { return FPoints.get(); }
  int32_t AddXY(const TPointFloat& P) { return AddXY(P.x, P.y); }
  int32_t AddXY(double X, double Y);
  // Text, else code, else the collection's default name.
  String GetDisplayName() const override;
  // With a parent shape: the parent and every part of it (this included);
  // without: this polygon's parts. In list order.
  TZuzPolygons Siblings() const;
  // The map series' offset plus the polygon's.
  void CalcOffset(float& X, float& Y) const;
  // Vertex bounds plus the effective offset, in value units.
  TRectF ValueBounds() const;
  // Vertex bounds plus the polygon's own offset only.
  TRectF OwnBounds() const;
  std::vector<TPointFloat> PointValues() const;
  void OffsetValues(float X, float Y);
  // Every X value becomes X * value + P.x, every Y value Y * value + P.y.
  void DoResize(const TPointFloat& P, float X, float Y);
  // Scales about the centre of the vertices' bounding box.
  void Resize(float X, float Y);
  TRect Bounds();
  TPointFloat Centroid();
  bool IsConcave();
  // The square hit area of a one-vertex polygon.
  TRect PointRect();

  // ---- Screen side (MapPolygonDraw.cpp) ----
  const std::vector<TPoint>& GetPoints();
  bool Visible();
  void Draw(TCanvas3D* ACanvas, int32_t ValueIndex, bool CheckHover);
  bool Clicked(int32_t ValueIndex, int32_t X, int32_t Y);
  // The 3D-view globe points: screen points with their depths.
  const std::vector<TPoint3D>& Points3D() const { return IPoints3D; }

  void FreeCached();
  void ClearCachedPoints() { IPointsDone = false; }
  void FreeTriangleCache();
  void DataChanged();

  TMapSeries* ParentSeries = nullptr;
  // The polygon this one is a part of (the mainland of an island); the
  // map series clears it when that polygon goes.
  TZuzPolygon* ParentShape = nullptr;
  std::unique_ptr<TZuzTransform> Transform;
  int32_t ZNear = 0;
  // Below 0: wholly on the far side of the globe.
  int32_t ZFar = 0;

  void RepaintSeries();

private:
  // The map draws a concave polygon's triangles as its shadow.
  friend class TMapSeries;
  // The vertex values, one per point.
  std::span<const double> VertexX() const;
  std::span<const double> VertexY() const;
  // Stores a changed setting and repaints the map.
  template <class T>
  void ChangeSetting(T& Field, const T& Value)
  {
    if (Field != Value) {
      Field = Value;
      RepaintSeries();
    }
  }
  void OffsetChanged();
  void SpherePoints(std::span<const double> X, std::span<const double> Y);
  void PlainPoints(std::span<const double> X, std::span<const double> Y);
  void Triangulate(TCanvas3D* ACanvas, std::span<const double> X, std::span<const double> Y);
  void FormatCanvas(TCanvas3D* ACanvas, int32_t ValueIndex, bool CheckHover, TColor& AColor);
  void DoDraw(TCanvas3D* ACanvas, int32_t ValueIndex, TColor AColor, uint8_t ATransparency);
  void DrawTriangles(TCanvas3D* ACanvas, int32_t Z);

  bool FClosed = true;
  String FCode;
  std::unique_ptr<TZuzGradient> MakeGradient();
  TDroppablePart<TZuzGradient> FGradient;
  std::unique_ptr<TFloatXY> FOffset;
  bool FParentBrush = true;
  bool FParentPen = true;
  std::unique_ptr<TPolygonSeries> FPoints;
  float FSize = 0;
  uint8_t FTransparency = 0;

  TRect IBounds{};
  bool IBoundsDone = false;
  TPointFloat ICentroid{};
  bool ICentroidDone = false;
  bool IVisible = false;
  bool IVisibleDone = false;
  TPolygonConcave IConcave = pcUnknown;
  std::vector<TPointFloat> ITriangles;
  std::unique_ptr<TZuzCachedObject> ITriangleCached;
  bool IPointsDone = false;
  std::vector<TPoint> IPoints;
  // Depth per screen point on the globe (1/10000 units).
  std::vector<int32_t> IPointDepths;
  std::vector<TPoint3D> ITrianglePoints3D;
  std::vector<TPoint3D> IPoints3D;
};

class TZuzPolygonList : public TOwnedCollection {
public:
  explicit TZuzPolygonList(TMapSeries* AOwner);
  String ClassName() const override;

  // A new polygon; the map series gains its value.
  TZuzPolygon* Add();
  // Index errors raise EListError.
  TZuzPolygon* Get(int32_t Index) const;
  TZuzPolygon* operator[](int32_t Index) const { return Get(Index); }
  void Put(int32_t Index, TZuzPolygon* Value);
  TMapSeries* Owner() const { return FMap; }
  // Ignoring case; nullptr when none.
  TZuzPolygon* GetByCode(const String& ACode) const;
  TZuzPolygon* GetByName(const String& AName) const;
  // Swaps the polygons and the series' colours, labels and values.
  void Exchange(int32_t A, int32_t B);
  // Frees Count polygons from Index; each takes its value with it unless
  // already detached.
  void Delete(int32_t Index, int32_t ACount);
  // Moves the polygons only (the series swaps its lists itself).
  void ExchangeItems(int32_t A, int32_t B);

private:
  TMapSeries* FMap;
};

// Whether the polygon turns the same way at every vertex; fewer than three
// points, or all collinear, is not convex.
bool IsConvexPolygon(std::span<const double> X, std::span<const double> Y);
// Whether the rectangles overlap (touching counts).
bool ContainsRect(const TRectF& R1, const TRectF& R2);
// The smallest rectangle holding both.
TRectF MapUnionRect(const TRectF& A, const TRectF& B);
