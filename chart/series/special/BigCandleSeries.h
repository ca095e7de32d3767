#pragma once
// Candles labelled with four marks instead of one: the open value left of
// the candle, the close value right of it, the high above and the low
// below (on the right too). The marks always show the values formatted
// with ValueFormat, whatever the mark text would have been.
//
// Published besides the candle series' (always stored): HorizGap (20,
// pixels between the centre line and the open and close marks beyond half
// the mark width), VertGap (6, pixels between the high and low and their
// marks). Main thread only.
#include "chart/series/special/CandleSeries.h"

class TBigCandleSeries : public TCandleSeries {
public:
  explicit TBigCandleSeries(TComponent* AOwner);
  String ClassName() const override;
  // HorizGap and VertGap of a big candle source, then the candle series'.
  void Assign(TPersistent* Source) override;

  // The four marks of point ValueIndex; Text is not used.
  void DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position) override;

  int32_t HorizGap() const { return FHorizGap; }
  void SetHorizGap(int32_t Value) { SetIntegerProperty(FHorizGap, Value); }
  int32_t VertGap() const { return FVertGap; }
  void SetVertGap(int32_t Value) { SetIntegerProperty(FVertGap, Value); }

private:
  int32_t FHorizGap = 20;
  int32_t FVertGap = 6;
};

// The big candle in the gallery ("Big Candle" on Other); registering
// again adds nothing.
void RegisterBigCandleSeries();
void UnRegisterBigCandleSeries();
