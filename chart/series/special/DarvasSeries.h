#pragma once
// Candles with Darvas boxes: trading ranges bounded by a confirmed top and
// a confirmed bottom, found in the data at each drawing and painted as
// translucent rectangles over the candles. A box ends where the price
// breaks out of it; that point starts the search for the next box. Where
// the data end, the box under construction is kept (so the last box may
// be unconfirmed); an empty series has none.
//
// Published besides the candle series' (default): BoxBrush, BoxPen,
// BoxTransparency (70). Main thread only.
#include "chart/series/special/CandleSeries.h"

#include <memory>
#include <vector>

class TZuzBrush;

class TDarvasSeries : public TCandleSeries {
public:
  explicit TDarvasSeries(TComponent* AOwner);
  ~TDarvasSeries() override;
  String ClassName() const override;
  // Brush, pen and transparency of a Darvas source, then the candle's.
  void AssignFormatting(TChartSeries* Source) override;

  // Finds the boxes in the current data and places them on the axes.
  void CalculateBoxes();
  // The candles, then the boxes.
  void DrawAllValues() override;
  // The first box holding (X, Y) (edges included), or -1.
  int32_t ClickedBox(int32_t X, int32_t Y);

  int32_t NumBoxes() const { return FNumBoxes; }
  // Per box, point indexes: Left the first point, Top the point of the
  // box's top, Right the last point, Bottom the point of its bottom.
  const std::vector<TRect>& Boxes() const { return FBoxes; }
  // Per box, its rectangle in pixels.
  const std::vector<TRect>& BoxesRect() const { return FBoxesRect; }

  TZuzBrush* BoxBrush() const { return FBoxBrush.get(); }
  void SetBoxBrush(TZuzBrush* Value);
  TZuzPen* BoxPen() const { return FBoxPen.get(); }
  void SetBoxPen(TZuzPen* Value);
  int32_t BoxTransparency() const { return FBoxTransp; }
  void SetBoxTransparency(int32_t Value);

private:
  void DrawBoxes();

  std::unique_ptr<TZuzBrush> FBoxBrush;
  std::unique_ptr<TZuzPen> FBoxPen;
  int32_t FBoxTransp = 70;
  int32_t FNumBoxes = 0;
  std::vector<TRect> FBoxes;
  std::vector<TRect> FBoxesRect;
};
