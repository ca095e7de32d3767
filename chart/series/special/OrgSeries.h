#pragma once
// Organisation charts: each value is a node whose X value is the index of
// its superior (-1 for a top node) and whose label is its text (lines
// separated by carriage returns). TCustomOrgSeries keeps the hierarchy,
// one TOrgItem per value (added, deleted, cleared and swapped with the
// values), the default box format and the spacing; TOrgSeries lays the
// nodes out in rows, each row of subordinates centred under its superior,
// joined by square or diagonal connectors. No axes.
//
// Published: TCustomOrgSeries Format, Items, Spacing (Horizontal 8,
// Vertical 16); TOrgSeries besides LineStyle (lsSquared). TOrgItem:
// Format (when it has its own). Main thread only.
#include "chart/canvas/DroppedPart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "platform/Collection.h"

#include <functional>
#include <memory>
#include <vector>

class TClassInfo;
class TCustomOrgSeries;

// A box format that repaints its series.
class TOrgShape : public TTextShape {
public:
  TOrgShape(TCustomZuzPanel* AOwner, TChartSeries* ASeries);
  String ClassName() const override;
  void Repaint() override;
  // A node's own format writes its text alignment whatever it is, so that
  // a chart file keeps the format even when every setting is a plain
  // shape's (the node would fall back to the series' format).
  bool IsOrgTextAlignmentStored() const { return IOwnFormat || IsTextAlignmentStored(); }

  TChartSeries* IOwner = nullptr;
  bool IOwnFormat = false;
};

class TSpacing : public TPersistent {
public:
  explicit TSpacing(TChartSeries* ASeries);
  String ClassName() const override;
  void Assign(TPersistent* Source) override;

  int32_t Horizontal() const { return FHoriz; }
  void SetHoriz(int32_t Value);
  int32_t Vertical() const { return FVert; }
  void SetVert(int32_t Value);
  // The spacing a kind starts with.
  void InitValues(int32_t AHoriz, int32_t AVert);
  // Off the declared 8 and 16, or off what the kind started with (8 and
  // 16 chosen against another start must reach the file).
  bool IsHorizontalStored() const { return FHoriz != 8 || FHoriz != FDefaultHoriz; }
  bool IsVerticalStored() const { return FVert != 16 || FVert != FDefaultVert; }

private:
  int32_t FHoriz = 8;
  int32_t FVert = 16;
  int32_t FDefaultHoriz = 8;
  int32_t FDefaultVert = 16;
  TChartSeries* ISeries = nullptr;
};

class TOrgItem : public TCollectionItem {
public:
  explicit TOrgItem(TCollection* ACollection);
  ~TOrgItem() override;
  String ClassName() const override;
  // Another item's format (or none).
  void Assign(TPersistent* Source) override;

  TCustomOrgSeries* Series() const;
  // Whether the series holds the value of this node (not while a chart
  // file is read, before its values).
  bool HasValue() const;
  String Text() const;
  void SetText(const String& Value);
  int32_t Superior() const;
  void SetSuperior(int32_t Value);
  // nullptr for a top node and for a superior outside the values.
  TOrgItem* Parent() const;
  // The number of ancestors; a chain that comes back to a node already
  // passed (a node naming itself or a descendant as superior) ends there.
  int32_t Level() const;
  TOrgItem* AddChild(const String& AText);
  TOrgItem* AddBrother(const String& AText);

  TOrgShape* ActiveFormat() const;
  // The node's own format, made on first use as a copy of the series'.
  TOrgShape* GetFormat();
  // nullptr drops the own format (RemoveFormat).
  void SetFormat(TOrgShape* Value);
  bool HasFormat() const { return static_cast<bool>(FFormat); }
  void RemoveFormat();

  int32_t Width() const { return ShapeBounds.Right - ShapeBounds.Left; }
  void SetWidth(int32_t Value);
  int32_t Height() const { return ShapeBounds.Bottom - ShapeBounds.Top; }
  void SetHeight(int32_t Value);

  int32_t NumTextLines = 0;
  TRect ShapeBounds{};

private:
  friend class TCustomOrgSeries;
  std::unique_ptr<TOrgShape> MakeFormat();
  TDroppablePart<TOrgShape> FFormat;
};

// The nodes: the series' page hears a node leave, as it may be showing the
// node's own format.
class TOrgItemCollection : public TLeaveTellingCollection {
public:
  // AItemClass: TOrgItem or a descendant (nullptr: TOrgItem).
  TOrgItemCollection(TCustomOrgSeries* AOwner, const TClassInfo* AItemClass);
  String ClassName() const override;
  TOrgItem* Get(int32_t Index) const;
  void Put(int32_t Index, TOrgItem* Value);
};

class TCustomOrgSeries : public TChartSeries {
public:
  // AItemClass: the class of the nodes (nullptr: TOrgItem).
  explicit TCustomOrgSeries(TComponent* AOwner, const TClassInfo* AItemClass = nullptr);
  ~TCustomOrgSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;

  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void Loaded() override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  // A node under Superior (-1: a top node); its index.
  int32_t Add(const String& Text, int32_t Superior);
  using TChartSeries::Add;
  int32_t AddXY(double AXValue, double AYValue, const String& ALabel = String(), TColor AColor = clDefault) override;
  // The node and its whole subtree; superiors above it are renumbered.
  void Delete(int32_t ValueIndex) override;
  using TChartSeries::Delete;
  void SwapValueIndex(int32_t A, int32_t B) override;

  // The superior's index of a node (-1: a top node); a value no index can
  // be (not finite, or beyond 32 bits, as a damaged file may hold) is -2,
  // a node without a drawable parent.
  int32_t SuperiorOf(int32_t ValueIndex) const;
  int32_t FirstChild(int32_t ValueIndex) const;
  // Ascending indexes of the nodes under Parent.
  virtual void GetChilds(int32_t Parent, bool VisibleOnly, std::vector<int32_t>& Result) const;
  int32_t MaxLevels() const;
  void AutoSizeNodes();

  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  bool CheckMouse(int32_t X, int32_t Y) override;
  bool UseAxis() const override { return false; }
  bool IsValidSourceOf(const TChartSeries* Value) const override;

  TOrgItem* Item(int32_t Index) const { return FNodes->Get(Index); }
  void SetItem(int32_t Index, TOrgItem* Value) { FNodes->Put(Index, Value); }
  TOrgItemCollection* Items() const { return FNodes.get(); }
  void SetNodes(TOrgItemCollection* Value);
  TOrgShape* Format() const { return FDefault.get(); }
  void SetDefault(TOrgShape* Value);
  TSpacing* Spacing() const { return FSpacing.get(); }
  void SetSpacing(TSpacing* Value);
  // Everything drawn in the last pass.
  TRect Bounds() const { return IBounds; }

protected:
  void ClearLists() override;
  // Changes a format while the chart paints without asking for another
  // paint.
  static void Quietly(TOrgShape* Format, const std::function<void()>& Change);
  static void QuietText(TOrgShape* Format, const String& Text);
  // Whether a node's box holds the pixel, its edges included.
  static bool BoxHolds(const TRect& R, int32_t X, int32_t Y);
  int32_t NodeCount() const;

  TRect IBounds{};

private:
  void MatchItems();

  std::unique_ptr<TOrgShape> FDefault;
  std::unique_ptr<TOrgItemCollection> FNodes;
  std::unique_ptr<TSpacing> FSpacing;
};

enum TOrgLineStyle : uint8_t { lsSquared, lsDiagonal };

class TOrgSeries : public TCustomOrgSeries {
public:
  explicit TOrgSeries(TComponent* AOwner);
  String ClassName() const override;
  void AssignFormatting(TChartSeries* Source) override;
  void CreateSubGallery(const TSubGalleryProc& AddSubChart) override;
  void SetSubGallery(TChartSeries* ASeries, int32_t Index) override;
  void DrawAllValues() override;
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;

  TOrgLineStyle LineStyle() const { return FLineStyle; }
  void SetLineStyle(TOrgLineStyle Value);

private:
  // Lays out and draws one row; its height.
  int32_t DrawRow(const std::vector<int32_t>& Nodes, int32_t X, int32_t Y);
  void DrawConnector(int32_t Node, int32_t Superior);

  TOrgLineStyle FLineStyle = lsSquared;
};

// The organisation chart in the gallery ("Extended"); registering again
// adds nothing.
void RegisterOrgSeries();
void UnRegisterOrgSeries();
