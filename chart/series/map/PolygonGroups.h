#pragma once
// Named groups of a map series' polygons (continents, survey areas):
// shown, hidden, recoloured, moved and scaled as one, and listed by the
// map legend in its groups style. A group only refers to its polygons;
// the map series takes a polygon out of every group when it frees it.
// Groups are not stored with the chart. Lookups here compare exactly,
// unlike the polygon list's, which ignore case. Main thread only.
#include "chart/series/map/MapPolygon.h"

#include <memory>
#include <span>
#include <vector>

class TZuzPolygonGroup : public TObject {
public:
  explicit TZuzPolygonGroup(TMapSeries* AMap) : Map(AMap) {}
  ~TZuzPolygonGroup() override;
  String ClassName() const override;

  int32_t Count() const { return static_cast<int32_t>(Shapes.size()); }
  // At least one member's point holder is active.
  bool Visible() const;
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // The first member's colour; clNone for an empty group.
  TColor Color() const;
  void SetColor(TColor Value);
  const String& Code() const { return FCode; }
  void SetCode(const String& Value);
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  // AShape (or its parent shape) is a member, or is a member's parent.
  bool HasShape(const TZuzPolygon* AShape) const;

  void Add(TMapSeries* AMap);
  void Add(TZuzPolygon* AShape);
  // Indexes of Map's polygons; an index outside the list raises EListError
  // before anything is added.
  void Add(std::span<const int32_t> AShapes);
  // Inclusive; an empty range adds nothing, a range outside the list
  // raises EListError before anything is added.
  void Add(int32_t AFrom, int32_t ATo);
  void Add(TZuzPolygonList* AShapes, int32_t AFrom, int32_t ATo);
  void Offset(float X, float Y);
  // Scales every member about the centre of their common bounding box.
  void Resize(float X, float Y);
  // Takes every reference to AShape out.
  void RemoveShape(const TZuzPolygon* AShape);

  TMapSeries* Map;
  TZuzPolygons Shapes;

private:
  String FCode;
  String FText;
};

class TZuzPolygonGroups : public TObject {
public:
  explicit TZuzPolygonGroups(TMapSeries* AMap) : IMap(AMap) {}
  ~TZuzPolygonGroups() override;
  String ClassName() const override;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Index errors raise EListError.
  TZuzPolygonGroup* Get(int32_t Index) const;
  TZuzPolygonGroup* operator[](int32_t Index) const { return Get(Index); }
  // Puts Value at Index and frees the group it replaces; the list owns
  // Value from then on. An index out of range, no group, or a group that
  // is already at another index raises EListError, and then the list is
  // unchanged and the caller still owns Value.
  void Put(int32_t Index, TZuzPolygonGroup* Value);
  TZuzPolygonGroup* Add(const String& AName);
  TZuzPolygonGroup* Add(const String& AName, const String& ACode, const TZuzPolygons& AShapes);
  void Delete(int32_t Index);
  void Clear();
  int32_t IndexOfCode(const String& ACode) const;
  TZuzPolygonGroup* GetByCode(const String& ACode) const;
  TZuzPolygonGroup* GetByName(const String& AName) const;
  int32_t IndexWithShape(const TZuzPolygon* AShape) const;
  // Takes AShape out of every group.
  void RemoveShape(const TZuzPolygon* AShape);

  TMapSeries* IMap;

private:
  std::vector<std::unique_ptr<TZuzPolygonGroup>> FItems;
};
