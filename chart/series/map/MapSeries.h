#pragma once
// The map (choropleth) series: each data point is one polygon
// (MapPolygon.h) and the point's value colours it through the palette of
// the XYZ palette series. Values and polygons are always equal in number:
// adding a value adds a polygon, adding a polygon adds a value, deleting,
// swapping, sorting and clearing act on both (and clearing empties the
// groups). The axes span the polygons' vertices.
//
// Render modes: rmDefault and rm2D draw the vertices as plain X/Y values
// (rm2D at the series' middle depth, rmDefault at each value's depth in a
// 3D view); rm3D reads them as longitudes and latitudes and draws an
// orthographic globe (MapRenderOptions.h), losing what lies behind the
// horizon. Shadow and emboss draw under flat polygons; the hovered polygon
// is drawn again with the hover pen.
//
// Marks show the polygon text, its code or both, scaled to each polygon's
// width or left out when they do not fit. The legend lists palette
// entries, polygon names or group names, filtered and sorted.
//
// Published (default): Emboss, MapLegend, MapMarks, Offset, Pointer,
// PointSize, RenderMode (rmDefault), RenderOptions, Shadow, Shapes,
// Transparent (False), and the palette series' properties. The series'
// own value data is not stored unless CanSaveData: the map is stored
// through Shapes. Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/series/map/MapPolygon.h"
#include "chart/series/map/MapRenderOptions.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <memory>
#include <vector>

class TSeriesPointer;
class TZuzEmboss;
class TZuzPolygonGroups;
class TZuzShadow;

enum TMapRenderMode : uint8_t { rmDefault, rm2D, rm3D };
enum TMapMarksText : uint8_t { mtLabel, mtCode, mtBoth };
enum TMapLegendStyle : uint8_t { lsPalette, lsTexts, lsGroups };
enum TMapLegendSortBy : uint8_t { mlsText, mlsValue, mlsNone };

// Published: AutoSize (True), AutoTextColor (True), Centroid (True),
// TextStyle (mtLabel), Uppercase (False).
class TMapMarks : public TMapPersistent {
public:
  explicit TMapMarks(TMapSeries* AMap) : TMapPersistent(AMap) {}
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool AutoTextColor() const { return FAutoTextColor; }
  void SetAutoTextColor(bool Value);
  bool Centroid() const { return FCentroid; }
  void SetCentroid(bool Value);
  TMapMarksText TextStyle() const { return FStyle; }
  void SetStyle(TMapMarksText Value);
  bool Uppercase() const { return FUpperCase; }
  void SetUppercase(bool Value);

private:
  // Stores a changed option and repaints the map.
  template <class T>
  void SetFlag(T& Field, T Value);
  bool FAutoSize = true;
  bool FAutoTextColor = true;
  bool FCentroid = true;
  TMapMarksText FStyle = mtLabel;
  bool FUpperCase = false;
};

// Published: By (mlsText), Inverted (False).
class TMapLegendSort : public TMapPersistent {
public:
  explicit TMapLegendSort(TMapSeries* AMap) : TMapPersistent(AMap) {}
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  TMapLegendSortBy By() const { return FBy; }
  void SetBy(TMapLegendSortBy Value);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value);

private:
  TMapLegendSortBy FBy = mlsText;
  bool FInverted = false;
};

// Published: IncludeUnNamed (False), IncludeZero (False), Sort, Style
// (lsPalette).
class TMapLegend : public TMapPersistent {
public:
  explicit TMapLegend(TMapSeries* AMap);
  ~TMapLegend() override;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  bool IncludeUnNamed() const { return FIncludeUnNamed; }
  void SetIncludeUnNamed(bool Value);
  bool IncludeZero() const { return FIncludeZero; }
  void SetIncludeZero(bool Value);
  TMapLegendSort* Sort() const { return FSort.get(); }
  void SetSort(TMapLegendSort* Value);
  TMapLegendStyle Style() const { return FStyle; }
  void SetStyle(TMapLegendStyle Value);
  // List only polygons inside the chart rectangle.
  bool VisibleOnly = false;

private:
  bool FIncludeUnNamed = false;
  bool FIncludeZero = false;
  std::unique_ptr<TMapLegendSort> FSort;
  TMapLegendStyle FStyle = lsPalette;
};

class TMapSeries : public TCustom3DPaletteSeries {
public:
  explicit TMapSeries(TComponent* AOwner);
  ~TMapSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void DefineProperties(TFiler* Filer) override;
  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin) override;
  void CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin) override;
  void DoBeforeDrawChart() override;
  void DoBeforeDrawValues() override;
  void ChangedAxisScale() override;

  // ---- Values and polygons ----
  int32_t AddXY(double AXValue, double AYValue, const String& ALabel = String(), TColor AColor = clDefault) override;
  // Adds values until there is one per polygon.
  void EnsureShapeCount();
  // Raises the chart core's index error before any polygon is touched.
  void Delete(int32_t ValueIndex) override;
  void Delete(int32_t Start, int32_t Quantity, bool RemoveGap = false) override;
  // The value delete alone, for a polygon being freed.
  void DoDelete(int32_t ValueIndex);
  void Clear() override;
  void SwapValueIndex(int32_t A, int32_t B) override;
  TZuzPolygon* Polygon(int32_t Index) const;
  // 1, -1 or 0 as the value (Z) of point A is above, below or equal to
  // that of point B.
  int32_t CompareOrder(int32_t A, int32_t B) const;
  // The same for the depth (ZFar) of the polygons at positions A and B of
  // the globe's drawing order, and the swap of those positions.
  int32_t CompareOrderRender(int32_t A, int32_t B) const;
  void SwapPolygon(int32_t A, int32_t B);
  TZuzPolygonList* Shapes() const { return FShapes.get(); }
  void SetShapes(TZuzPolygonList* Value);
  TZuzPolygonGroups* Groups() const { return FGroups.get(); }
  // A polygon is going: groups and parts forget it.
  void ShapeRemoved(TZuzPolygon* AShape);
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 12; }

  // ---- Bounds and drawing ----
  double MaxXValue() const override;
  double MaxYValue() const override;
  double MinXValue() const override;
  double MinYValue() const override;
  // Some polygon lies within the axes' limits (always without clipping or
  // on the globe).
  bool IsVisible() const;
  void DrawAllValues() override;
  void DrawValue(int32_t ValueIndex) override;
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  void CalcSelectionPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const override;
  void GetPaletteBounds(double& AMin, double& ARange) const override;
  // The polygon's value (Z): what marks and legend texts show.
  double GetMarkValue(int32_t ValueIndex) const override;
  // Black on light colours (each of red, green and blue at least 128),
  // white on dark ones.
  static TColor AutoColor(TColor AColor);
  void FreeCached();
  void ClearCachedPoints();
  void InvalidateValueBounds() { IValueBoundsDone = false; }
  // The pointer size in pixels.
  double CalcPointSize() const;
  TChartAxis* GetZAxis() const;

  // ---- Gallery ----
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void GalleryChanged3D(bool Is3D) override;

  // ---- Marks (MapMarks.cpp) ----
  String GetMarkLabel(int32_t ValueIndex) override;
  bool CanDrawMark(int32_t ValueIndex) override;
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;

  // ---- Legend (MapLegend.cpp) ----
  int32_t CountLegendItems() const override;
  int32_t CalcLegendIndex(int32_t LegendIndex) const override;
  String LegendString(int32_t LegendIndex, TLegendTextStyle Style) override;
  TColor LegendItemColor(int32_t LegendIndex) const override;
  int32_t LegendToValueIndex(int32_t LegendIndex) const override;
  int32_t ValueIndexToLegend(int32_t ValueIndex) const override;
  void ClearLegend()
  {
    ILegendItems.clear();
    ILegendDone = false;
  }
  void InvalidateLegend();
  // The legend's items in order: value indexes (texts) or group indexes.
  const std::vector<int32_t>& LegendItems() const;

  // ---- Properties ----
  TZuzEmboss* Emboss() const { return FEmboss.get(); }
  void SetEmboss(TZuzEmboss* Value);
  TMapLegend* MapLegend() const { return FMapLegend.get(); }
  void SetMapLegend(TMapLegend* Value);
  TMapMarks* MapMarks() const { return FMapMarks.get(); }
  void SetMapMarks(TMapMarks* Value);
  TFloatXY* Offset() const { return FOffset.get(); }
  void SetOffset(TFloatXY* Value);
  // Created on first read (0.1 axis units).
  TSeriesPointer* Pointer();
  TSeriesPointer* PointerIfAny() const { return FPointer.get(); }
  void SetPointer(TSeriesPointer* Value);
  bool IsPointerStored() const { return static_cast<bool>(FPointer); }
  float PointSize() const;
  void SetPointSize(float Value);
  TMapRenderMode RenderMode() const { return FRender; }
  void SetRender(TMapRenderMode Value);
  TMapRenderOptions* RenderOptions() const { return FRenderOptions.get(); }
  void SetRenderOptions(TMapRenderOptions* Value);
  TZuzShadow* Shadow() const { return FShadow.get(); }
  void SetShadow(TZuzShadow* Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  bool ILoading = false;
  bool Reuse3D = false;
  bool CanSaveData = false;
  int32_t MinSize = 0;
  bool IDestroying = false;

protected:
  // The polygons are coloured by their values (Z), not by Y.
  TChartValueList* PaletteValues() const override { return ZValues(); }

private:
  bool IClearing = false;
  void OffsetChanged();
  void CalcValueBounds() const;
  void DrawShadowEmboss(TZuzShadow* AEffect);
  void DrawGlobe();
  // Legend (MapLegend.cpp).
  void CalcVisibleLegendItems() const;
  bool DisplayAtLegend(TZuzPolygon* P) const;
  int32_t CompareLegendItem(int32_t A, int32_t B) const;
  // The legend row of an item (value or group index); -1 when not listed.
  int32_t LegendRowOf(int32_t Item) const;
  // Mark fitting (MapMarks.cpp).
  bool FitMark(int32_t ValueIndex, int32_t W, int32_t H, float S0, String& Text, TSeriesMarkPosition& Position);

  std::unique_ptr<TZuzEmboss> FEmboss;
  std::unique_ptr<TZuzShadow> FShadow;
  std::unique_ptr<TFloatXY> FOffset;
  std::unique_ptr<TSeriesPointer> MakePointer();
  TDroppablePart<TSeriesPointer> FPointer;
  std::unique_ptr<TZuzPolygonList> FShapes;
  std::unique_ptr<TZuzPolygonGroups> FGroups;
  std::unique_ptr<TMapLegend> FMapLegend;
  std::unique_ptr<TMapMarks> FMapMarks;
  std::unique_ptr<TMapRenderOptions> FRenderOptions;
  TMapRenderMode FRender = rmDefault;
  bool FTransparent = false;
  std::vector<int32_t> I3DList;
  mutable std::vector<int32_t> ILegendItems;
  mutable bool ILegendDone = false;
  mutable bool IValueBoundsDone = false;
  mutable TRectF IValueBounds{};
  bool IAdding = false;
};

class TEnumInfo;
const TEnumInfo& MapRenderModeInfo();

// The gallery's map kind ("Map" on the "Extended" page). Registering again
// adds nothing.
void RegisterMapSeries();
void UnRegisterMapSeries();
