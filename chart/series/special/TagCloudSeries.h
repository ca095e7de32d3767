#pragma once
// Each point a word: its label written in a font that grows with its value
// (the largest value at Font's size, the smallest at a quarter of it) and
// in its palette colour; the words flow in rows left to right and top to
// bottom over the chart rectangle, in point order (Sort sets the order),
// each row standing on its bottom line. A filter keeps only the words that
// hold a text. No axes; the chart stays flat.
//
// Published besides the palette series' (default): Filter (empty), Font
// (size 32), Gradient, TagSeparation (5), OnDrawTag; Brush clear, Pen
// hidden. Main thread only.
#include "chart/series/surface/Custom3DPaletteSeries.h"

#include <functional>
#include <memory>
#include <vector>

class TZuzFont;
class TZuzGradient;

enum TTagCloudOrder : uint8_t { toText, toValue, toNone };

class TTagCloudSeries;
using TDrawTagEvent = std::function<void(TTagCloudSeries* Sender, int32_t ValueIndex)>;

class TTagCloudSeries : public TCustom3DPaletteSeries {
public:
  explicit TTagCloudSeries(TComponent* AOwner);
  ~TTagCloudSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void AssignFormatting(TChartSeries* Source) override;
  void SetParentChart(TCustomAxisPanel* Value) override;

  int32_t AddTag(const String& Text, double Value);
  // By label or by value in Order, then a repaint; toNone does nothing.
  void Sort(TTagCloudOrder SortBy, TChartListOrder Order);

  // Every point, and a drawing also without points (the outline or the
  // background).
  void CalcFirstLastVisibleIndex() override;
  void DrawAllValues() override;
  void PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;
  // The centre of the tag's rectangle; 0 for a tag not laid out.
  int32_t CalcXPos(int32_t ValueIndex) const override;
  int32_t CalcYPos(int32_t ValueIndex) const override;
  // The first tag whose rectangle holds the pixel (edges included); -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TCustom3DPaletteSeries::Clicked;
  bool UseAxis() const override { return false; }
  int32_t AddSampleValues(int32_t NumValues, bool OnlyMandatory = false) override;
  void GalleryChanged3D(bool Is3D) override;

  // Whether tag ValueIndex passes the filter.
  bool ShouldDraw(int32_t ValueIndex) const;
  int32_t GetTagFontSize(int32_t ValueIndex) const;
  // The room before a tag, in pixels, in the canvas font of the moment.
  int32_t TagSpacing() const;
  // One rectangle per point from the last drawing; (0, 0, 0, 0) for a tag
  // that was not laid out.
  const std::vector<TRect>& Positions() const { return FPositions; }

  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value);
  TZuzFont* Font() const { return FFont.get(); }
  void SetFont(TZuzFont* Value);
  TZuzGradient* Gradient() const;
  void SetGradient(TZuzGradient* Value);
  int32_t TagSeparation() const { return FTagSeparation; }
  void SetSeparation(int32_t Value);

  TDrawTagEvent OnDrawTag;

private:
  void PrepareTagFont(int32_t ValueIndex, bool WithColor);

  String FFilter;
  std::unique_ptr<TZuzFont> FFont;
  int32_t FTagSeparation = 5;
  std::vector<TRect> FPositions;
};

// The tag cloud in the gallery ("Other"); registering again adds nothing.
void RegisterTagCloudSeries();
void UnRegisterTagCloudSeries();
