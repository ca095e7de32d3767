/*
 * Keeps bars of four prices by reusing the series' own X and Y lists for date and close and adding
 * three lists for high, low and open. A new bar goes in two stages: the three extra prices are
 * staged on their lists, then adding the close creates the point that takes them up. The vertical
 * range, the random sample bars and the source test for indicators build on these lists. The
 * indicator base and the gallery registration of the point and figure kind stand at the end.
 */
#include "chart/series/special/OHLCSeries.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using OHLC = TOHLCSeries;
[[maybe_unused]] const TClassInfo& OHLCClass =
    PublishClass<OHLC>("TOHLCSeries", "TCustomSeries",
                       {
                           PropObj("CloseValues", &OHLC::CloseValues, &OHLC::SetCloseValues),
                           PropObj("DateValues", &OHLC::DateValues, &OHLC::SetDateValues),
                           PropObj("HighValues", &OHLC::HighValues, &OHLC::SetHighValues),
                           PropObj("LowValues", &OHLC::LowValues, &OHLC::SetLowValues),
                           PropObj("OpenValues", &OHLC::OpenValues, &OHLC::SetOpenValues),
                       });
[[maybe_unused]] const TClassInfo& FinancialFunctionClass =
    PublishClass<TFinancialFunction>("TFinancialFunction", "TZuzFunction");

} // namespace

const TClassInfo* FinancialGalleryCandleClass = nullptr;
const TClassInfo* FinancialGalleryVolumeClass = nullptr;

TOHLCSeries::TOHLCSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
  XValues()->InitDateTime(true);
  XValues()->SetName(ZuzMsg_ValuesDate);
  YValues()->SetName(ZuzMsg_ValuesClose);
  // These lists are created in the order High, Low, Open because the chart file's data follows it;
  // another order would change how stored points are read.
  FHighValues = new TChartValueList(this, ZuzMsg_ValuesHigh);
  FLowValues = new TChartValueList(this, ZuzMsg_ValuesLow);
  FOpenValues = new TChartValueList(this, ZuzMsg_ValuesOpen);
}

String TOHLCSeries::ClassName() const { return QStringLiteral("TOHLCSeries"); }

void TOHLCSeries::SetHighValues(TChartValueList* Value) { SetChartValueList(FHighValues, Value); }

void TOHLCSeries::SetLowValues(TChartValueList* Value) { SetChartValueList(FLowValues, Value); }

void TOHLCSeries::SetOpenValues(TChartValueList* Value) { SetChartValueList(FOpenValues, Value); }

int32_t TOHLCSeries::AddOHLC(TDateTime ADate, double AOpen, double AHigh, double ALow, double AClose,
                             const String& ALabel, TColor AColor)
{
  // Staging has to come before AddXY, which inserts the point; values staged afterwards would miss
  // this bar.
  FHighValues->SetTempValue(AHigh);
  FLowValues->SetTempValue(ALow);
  FOpenValues->SetTempValue(AOpen);
  return AddXY(ADate, AClose, ALabel, AColor);
}

int32_t TOHLCSeries::AddOHLC(double AOpen, double AHigh, double ALow, double AClose)
{
  // Without a date the X value is a running number, so the list stops being date-time before the
  // point goes in.
  XValues()->SetDateTime(false);
  FHighValues->SetTempValue(AHigh);
  FLowValues->SetTempValue(ALow);
  FOpenValues->SetTempValue(AOpen);
  return Add(AClose);
}

double TOHLCSeries::CalcMinMaxValue(bool IsMin) const
{
  // Any marks the first painted point, whose value is taken whatever it is. Without it the
  // starting 0 would win as minimum for prices of 50 to 60.
  bool Any = false;
  double Result = 0;
  for (int32_t I = 0; I < Count(); ++I) {
    if (!IsPainted(I))
      continue;
    const double P[4] = {YValues()->GetValue(I), FHighValues->GetValue(I), FLowValues->GetValue(I),
                         FOpenValues->GetValue(I)};
    const double M = IsMin ? *std::min_element(P, P + 4) : *std::max_element(P, P + 4);
    if (!Any || (IsMin ? M < Result : M > Result))
      Result = M;
    Any = true;
  }
  return Result;
}

bool TOHLCSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  // Derived kinds pass the cast too; a null Value gives false.
  return dynamic_cast<const TOHLCSeries*>(Value) != nullptr;
}

void TOHLCSeries::GetRandomOHLC(double AOpen, double& AClose, double& AHigh, double& ALow, double YRange) const
{
  // With YRange 2000 the close lands from 40 below the open to 39 above it. A move of 40 gives a
  // Spread of 3 * 4 = 12 and a Jitter of 5, so high and low lie 12 to 16 outside the body.
  AClose = AOpen + RandomValue(RoundInt32(YRange / 25)) - YRange / 50;
  const double Spread = 3 * RoundInt32(std::abs(AClose - AOpen) / 10);
  if (AClose > AOpen) {
    AHigh = AClose;
    ALow = AOpen;
  } else {
    AHigh = AOpen;
    ALow = AClose;
  }
  const int32_t Jitter = std::abs(RoundInt32(YRange / 400));
  AHigh += Spread + RandomValue(Jitter);
  ALow -= Spread + RandomValue(Jitter);
}

int32_t TOHLCSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  double Open = R.MinY + RandomValue(RoundInt32(R.DifY));
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    double Close = 0, High = 0, Low = 0;
    GetRandomOHLC(Open, Close, High, Low, R.DifY);
    Last = AddOHLC(R.tmpX, Open, High, Low, Close);
    R.tmpX += R.StepX;
    // The next bar opens near this close, from 5 below to 4 above, so the samples read as one
    // continuous price path.
    Open = Close + RandomValue(10) - 5;
  }
  return Last;
}

// ---------------------------------------------------------------------------
// Financial function base

TFinancialFunction::TFinancialFunction(TComponent* AOwner) : TZuzFunction(AOwner) {}

String TFinancialFunction::ClassName() const { return QStringLiteral("TFinancialFunction"); }

bool TFinancialFunction::IsValidSource(TChartSeries* Value) const
{
  return dynamic_cast<const TOHLCSeries*>(Value) != nullptr;
}

// Read at each call, so a candle class registered later still counts; null until then.
const TClassInfo* TFinancialFunction::GallerySource() const { return FinancialGalleryCandleClass; }

void TFinancialFunction::HideSeries(TChartSeries* Series)
{
  Series->SetShowInLegend(false);
  Series->DontSerialize = true;
  Series->SetShowInEditor(false);
}

// ---------------------------------------------------------------------------
// Registration

void RegisterOHLCSeriesKinds()
{
  // Only the point and figure kind gets an entry here; TOHLCSeries itself is not registered.
  RegisterZuzSeries(ClassInfoFor<TPointFigureSeries>(), &ZuzMsg_GalleryPointFigure, &ZuzMsg_GalleryFinancial, 1);
}

void UnRegisterOHLCSeriesKinds() { UnRegisterZuzSeries({ClassInfoFor<TPointFigureSeries>()}); }
