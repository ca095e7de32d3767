#pragma once
// A tree map: the chart rectangle is divided among the top nodes in
// proportion to their values, each node's rectangle among its subordinates
// the same way, the cut direction alternating from level to level (slice
// and dice). Nodes keep index order; a superior's own value does not limit
// its subordinates. Boxes are rounded rectangles with left-aligned text,
// coloured by level or by value through a borrowed colour palette. The
// hierarchy is the organisation chart's: X is the superior's index, Y the
// node's value.
//
// Published besides the organisation series' (default): ColorStyle
// (csByLevel), MapStyle (tmSlice), Palette, PaletteSteps (10); Spacing 5
// and 5. TTreeMapItem: Value (0). Main thread only.
#include "chart/series/special/OrgSeries.h"

#include <memory>
#include <vector>

class TSeriesColorPalette;

enum TTreeMapColorStyle : uint8_t { csByLevel, csByValue };
enum TTreeMapTiling : uint8_t { tmSlice, tmStrip };

class TTreeMapItem : public TOrgItem {
public:
  explicit TTreeMapItem(TCollection* ACollection);
  String ClassName() const override;
  double Value() const;
  void SetValue(double Value);
};

class TTreeMapSeries : public TCustomOrgSeries {
public:
  explicit TTreeMapSeries(TComponent* AOwner);
  ~TTreeMapSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // ColorStyle, MapStyle and the palette of a tree map source, after the
  // organisation series' copy.
  void Assign(TPersistent* Source) override;
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  // A node of value AValue under Superior (-1: a top node); its index.
  int32_t Add(double AValue, const String& Text, int32_t Superior, TColor AColor = clDefault);
  using TCustomOrgSeries::Add;
  TTreeMapItem* Item(int32_t Index) const;
  void SetItem(int32_t Index, TTreeMapItem* Value) { Items()->Put(Index, Value); }

  // An explicit colour as stored; the computed one for the default colour
  // (and for clNone while nulls are ignored); else clNone, not drawn.
  TColor GetValueColor(int32_t ValueIndex) const override;
  void DoBeforeDrawChart() override;
  void DrawAllValues() override;
  // The deepest node under the pixel: the last in index order whose box
  // holds it, among the boxes of the last drawing; -1 when none.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustomOrgSeries::Clicked;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  int32_t NumSampleValues() const override { return 15; }

  TTreeMapColorStyle ColorStyle() const { return FColorStyle; }
  void SetColorStyle(TTreeMapColorStyle Value);
  TTreeMapTiling MapStyle() const { return FMapStyle; }
  void SetMapStyle(TTreeMapTiling Value);
  TSeriesColorPalette* Palette() const { return FPalette.get(); }
  void SetPalette(TSeriesColorPalette* Value);
  int32_t PaletteSteps() const;
  void SetPaletteSteps(int32_t Value);

private:
  void LayoutLevel(const std::vector<int32_t>& Nodes, int32_t Level);
  // Lays out and draws one level of the subordinates of one superior.
  void DrawLevel(const std::vector<int32_t>& Nodes, int32_t Level);
  TColor ComputedColor(int32_t ValueIndex) const;

  TTreeMapColorStyle FColorStyle = csByLevel;
  TTreeMapTiling FMapStyle = tmSlice;
  std::unique_ptr<TSeriesColorPalette> FPalette;
  // Each node's rectangle while a pass lays the tree out.
  std::vector<TRect> IRects;
  // The nodes the last pass laid out.
  std::vector<bool> ILaidOut;
};

// The tree map in the gallery ("Extended"); registering again adds nothing.
void RegisterTreeMapSeries();
void UnRegisterTreeMapSeries();
