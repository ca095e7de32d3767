/*
 * Merges consecutive points of a source into OHLC bars, either by a fixed number of points or by a
 * calendar key that is compared from point to point. AddPoints passes the function's own series to
 * CompressSeries, which can also be called directly with a pair of volume series to sum. The first
 * point of a group adds a bar and the following ones widen that last bar in place, so the source
 * has to be in date order for calendar groups to hold together.
 */
#include "chart/series/functions/CompressFunction.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesCreation.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/OHLCSeries.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"

#include <QScopeGuard>

#include <cmath>

namespace {
// The names follow the order of TCompressionPeriod, so a new period has to be inserted at the same
// position in both.
const TEnumInfo CompressionPeriodInfo(
    "TCompressionPeriod",
    {"ocDay",       "ocWeek",   "ocMonth",      "ocBiMonth",     "ocQuarter",    "ocYear",           "ocSecond",
     "ocTenSecond", "ocMinute", "ocTwoMinutes", "ocFiveMinutes", "ocTenMinutes", "ocFifteenMinutes", "ocTwentyMinutes",
     "ocHalfHour",  "ocHour",   "ocTwoHours",   "ocThreeHour",   "ocSixHour",    "ocTwelveHour"});
using Compress = TCompressFunction;
[[maybe_unused]] const TClassInfo& CompressClass = PublishClass<Compress>(
    "TCompressFunction", "TZuzFunction",
    {
        PropEnum("Compress", &Compress::Compress, &Compress::SetCompress, CompressionPeriodInfo, ocWeek),
        PropEvent("OnGetDate", &Compress::OnGetDate),
    });

// The calendar key of a date for the grouping.
int64_t CompressionKey(TCompressionPeriod Period, TDateTime D)
{
  uint16_t Year, Month, Day, Hour, Min, Sec, MSec;
  DecodeDateTime(D, Year, Month, Day, Hour, Min, Sec, MSec);
  switch (Period) {
  case ocDay:
    // The whole day number differs for every date. The keys below are parts of the date and come
    // round again: 10:02 and 11:03 both give 0 for five minutes, and fall into one bar if they are
    // neighbours.
    return static_cast<int64_t>(std::trunc(D));
  case ocWeek:
    // DayOfWeek counts from Sunday = 1, so Sunday gives 6 % 7 + 1 = 7 and Monday, 2, gives 7 % 7 +
    // 1 = 1.
    return (DayOfWeek(D) + 5) % 7 + 1; // Monday 1 .. Sunday 7
  case ocMonth:
    return Month;
  case ocBiMonth:
    // Months are made zero-based first, so January and February share 0 and March starts 1;
    // without that January would stand alone.
    return (Month - 1) / 2;
  case ocQuarter:
    return (Month - 1) / 3;
  case ocYear:
    return Year;
  case ocSecond:
    return Sec;
  case ocTenSecond:
    return Sec / 10;
  case ocMinute:
    return Min;
  case ocTwoMinutes:
    return Min / 2;
  case ocFiveMinutes:
    return Min / 5;
  case ocTenMinutes:
    return Min / 10;
  case ocFifteenMinutes:
    return Min / 15;
  case ocTwentyMinutes:
    return Min / 20;
  case ocHalfHour:
    return Min / 30;
  case ocHour:
    return Hour;
  case ocTwoHours:
    return Hour / 2;
  case ocThreeHour:
    return Hour / 3;
  case ocSixHour:
    return Hour / 6;
  case ocTwelveHour:
    return Hour / 12;
  }
  return 0;
}
} // namespace

TCompressFunction::TCompressFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  // CompressSeries still groups by Period when it is not 0.
  CanUsePeriod = false;
  SingleSource = true;
  HideSourceList = true;
}

String TCompressFunction::ClassName() const { return QStringLiteral("TCompressFunction"); }

String TCompressFunction::GetEditorClass() const { return QStringLiteral("TCompressFuncEditor"); }

void TCompressFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  KeepFirstSeriesOnly(Chart);
  // The preview needs a remaining series as its data source.
  if (Chart->SeriesCount() == 0)
    return;
  TChartSeries* S = CreateNewSeries(Chart->Owner(), Chart, ClassInfoFor<TCandleSeries>());
  S->SetVertAxis(aRightAxis);
  S->SetFunction(this);
  S->SetDataSource(Chart->GetSeries(0));
  // The source keeps one half of the chart height and the candles on the right axis get the other,
  // so they do not overlap.
  Chart->LeftAxis()->SetEndPosition(50);
  Chart->RightAxis()->SetStartPosition(50);
}

void TCompressFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<TCompressFunction*>(Source))
    FCompress = S->FCompress;
}

void TCompressFunction::AddPoints(TChartSeries* Source)
{
  if (IUpdating || !Source)
    return;
  if (auto* Dest = dynamic_cast<TOHLCSeries*>(ParentSeries()))
    CompressSeries(Source, Dest);
}

void TCompressFunction::CompressSeries(TChartSeries* Source, TOHLCSeries* DestOHLC, TChartSeries* DestVolume,
                                       TChartSeries* Volume)
{
  DestOHLC->Clear();
  if (DestVolume)
    DestVolume->Clear();
  const bool WithVolume = DestVolume && Volume;
  const TChartValueList* L = ValueList(Source);
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  const int32_t N = RoundPeriod(Period());
  int64_t Prev = 0;
  // For a plain source the list passed in is null and is not touched; the value comes from L,
  // which makes all four prices equal.
  const auto Price = [&](const TChartValueList* List, int32_t I) { return (OHLC ? List : L)->GetValue(I); };
  for (int32_t I = 0; I < Source->Count(); ++I) {
    TDateTime D = Source->XValue(I);
    bool NewGroup = I == 0;
    // With N = 3 groups start at points 0, 3 and 6. Neither the dates nor OnGetDate are consulted
    // in this mode.
    if (N != 0)
      NewGroup = NewGroup || I % N == 0;
    else {
      // D is a local copy, so a handler that changes it leaves the source's own value alone.
      if (OnGetDate)
        OnGetDate(this, Source, I, D);
      const int64_t Key = CompressionKey(FCompress, D);
      // Friday 5 to Monday 1 goes down and starts a week, Monday 1 to Wednesday 3 does not. The
      // other periods start a bar on any change.
      if (I > 0)
        NewGroup = FCompress == ocWeek ? Key < Prev : Key != Prev;
      // Updated at every point, so the comparison is with the previous point and not with the
      // start of the group.
      Prev = Key;
    }
    const double Open = Price(OHLC ? OHLC->OpenValues() : nullptr, I);
    const double High = Price(OHLC ? OHLC->HighValues() : nullptr, I);
    const double Low = Price(OHLC ? OHLC->LowValues() : nullptr, I);
    const double Close = Price(OHLC ? OHLC->CloseValues() : nullptr, I);
    // A volume series shorter than the prices has nothing for the rest.
    const bool HasVolume = WithVolume && I < Volume->Count();
    // The count is tested too because AddOHLC may have returned a negative index; widening would
    // then start from bar -1.
    if (NewGroup || DestOHLC->Count() == 0) {
      const int32_t R = DestOHLC->AddOHLC(D, Open, High, Low, Close);
      if (R >= 0)
        DestOHLC->SetXLabel(R, Source->XLabel(I));
      // A point is added even when the volume has run out, as 0, to keep the volume points at the
      // same indexes as the bars.
      if (WithVolume)
        DestVolume->AddXY(Source->XValue(I), HasVolume ? Volume->YValue(I) : 0);
      continue;
    }
    const int32_t R = DestOHLC->Count() - 1;
    const size_t K = static_cast<size_t>(R);
    // The open stays as the first point set it. Plain values 5, 7, 4, 6 in one group end as open
    // 5, high 7, low 4, close 6.
    DestOHLC->CloseValues()->Value[K] = Close;
    DestOHLC->DateValues()->Value[K] = Source->XValue(I);
    if (High > DestOHLC->HighValues()->Value[K])
      DestOHLC->HighValues()->Value[K] = High;
    if (Low < DestOHLC->LowValues()->Value[K])
      DestOHLC->LowValues()->Value[K] = Low;
    DestOHLC->SetXLabel(R, Source->XLabel(I));
    if (HasVolume && R < DestVolume->Count()) {
      DestVolume->YValues()->Value[K] += Volume->YValue(I);
      DestVolume->XValues()->Value[K] = Volume->XValue(I);
    }
  }
  // The bars were widened in place: their extremes changed unseen.
  for (int32_t I = 0; I < DestOHLC->ValuesList().Count(); ++I)
    DestOHLC->ValuesList()[I]->RecalcStats();
  // The volume sums and dates were also written straight into the lists, so the lists are marked
  // as changed here.
  if (DestVolume) {
    DestVolume->XValues()->SetModified(true);
    DestVolume->YValues()->SetModified(true);
  }
}
