#pragma once
// Rebuilds a price series at a coarser scale: consecutive source points
// are grouped by calendar period (Compress, when Period is 0) or every
// Round(Period) points, and each group becomes one OHLC bar of the
// function's series (which must be an OHLC series, else it stays empty):
// the open of the group's first point, the close, date and label of its
// last, the high and low over the group. A plain source gives its values
// as all four prices.
//
// Weekly groups start when the weekday (Monday 1 .. Sunday 7) goes down,
// so a gap of more than a week between a Monday and a later Tuesday stays
// one bar; the other calendar keys start a group when they change
// (January of one year and the next merge when nothing lies between).
// OnGetDate may supply each point's date for the grouping. Main thread
// only.
#include "chart/core/ZuzFunction.h"

#include <functional>

class TOHLCSeries;

enum TCompressionPeriod : uint8_t {
  ocDay,
  ocWeek,
  ocMonth,
  ocBiMonth,
  ocQuarter,
  ocYear,
  ocSecond,
  ocTenSecond,
  ocMinute,
  ocTwoMinutes,
  ocFiveMinutes,
  ocTenMinutes,
  ocFifteenMinutes,
  ocTwentyMinutes,
  ocHalfHour,
  ocHour,
  ocTwoHours,
  ocThreeHour,
  ocSixHour,
  ocTwelveHour
};

class TCompressFunction;
using TCompressGetDate =
    std::function<void(TCompressFunction* Sender, TChartSeries* Source, int32_t ValueIndex, TDateTime& Date)>;

class TCompressFunction : public TZuzFunction {
public:
  explicit TCompressFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  // A candle series on the right axis compressing the first series.
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;
  // DestOHLC (and DestVolume) cleared and filled with the grouped bars;
  // with DestVolume and Volume, DestVolume gets each group's summed
  // volume (volume points past Volume's end count as none).
  void CompressSeries(TChartSeries* Source, TOHLCSeries* DestOHLC, TChartSeries* DestVolume = nullptr,
                      TChartSeries* Volume = nullptr);

  TCompressionPeriod Compress() const { return FCompress; }
  void SetCompress(TCompressionPeriod Value) { ChangeSetting(FCompress, Value); }
  TCompressGetDate OnGetDate;

private:
  TCompressionPeriod FCompress = ocWeek;
};
