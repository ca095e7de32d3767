/*
 * Turns the bars of an OHLC source into trend indicators appended to the parent series. Each
 * AddPoints recomputes from the first bar, with its running sums in locals, so no smoothing state
 * survives a call. SAR copies highs and lows into CalculateSAR, which works on plain vectors; ADX
 * and ATR read the source lists directly. ADX also fills two inner lines, which can disappear
 * during its lifetime, so their pointers are tested before each use.
 */
#include "chart/series/functions/TrendFunctions.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "platform/Published.h"

#include <algorithm>
#include <cmath>

namespace {
using SAR = TSARFunction;
// The published defaults repeat the initialisers of FAF and FMS in the header and must stay equal
// to them.
[[maybe_unused]] const TClassInfo& SARClass =
    PublishClass<SAR>("TSARFunction", "TFinancialFunction",
                      {
                          PropFloat("AccelerationFactor", &SAR::AccelerationFactor, &SAR::SetAccelerationFactor, 0.02),
                          PropFloat("MaxStep", &SAR::MaxStep, &SAR::SetMaxStep, 0.2),
                      });
using ADX = TADXFunction;
[[maybe_unused]] const TClassInfo& ADXClass =
    PublishClass<ADX>("TADXFunction", "TFinancialFunction",
                      {
                          PropObj("DownLinePen", &ADX::DownLinePen, &ADX::SetDownLinePen),
                          PropObj("UpLinePen", &ADX::UpLinePen, &ADX::SetUpLinePen),
                      });
[[maybe_unused]] const TClassInfo& ATRClass = PublishClass<TATRFunction>("TATRFunction", "TFinancialFunction");

double TrendValue(const TChartValueList* L, int32_t I) { return L->Value[static_cast<size_t>(I)]; }

double TrueRange(const TOHLCSeries* S, int32_t I)
{
  const double H = TrendValue(S->HighValues(), I), L = TrendValue(S->LowValues(), I);
  const double PrevClose = TrendValue(S->CloseValues(), I - 1);
  return std::max({H - L, std::fabs(H - PrevClose), std::fabs(L - PrevClose)});
}
} // namespace

// ---- SAR

TSARFunction::TSARFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  CanUsePeriod = false;
  SingleSource = true;
}

String TSARFunction::ClassName() const { return QStringLiteral("TSARFunction"); }

String TSARFunction::GetEditorClass() const { return QStringLiteral("TSARFuncEditor"); }

void TSARFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  if (auto* S = dynamic_cast<TSARFunction*>(Source)) {
    FAF = S->FAF;
    FMS = S->FMS;
  }
}

// Tracks a side, the extreme price reached on it and an acceleration factor. Each step moves the
// stop by the fraction AF towards the extreme: from 10 with extreme 15 and AF 0.02 it goes to
// 10.1. Every bar depends on the one before, so the series cannot be computed from the middle.
void TSARFunction::CalculateSAR(int32_t Count, double Initial, const std::vector<double>& High,
                                const std::vector<double>& Low, std::vector<double>& SAR) const
{
  // Vectors shorter than Count are refused as well, which keeps the indexing below in range.
  if (Count < 2 || static_cast<int32_t>(std::min({High.size(), Low.size(), SAR.size()})) < Count)
    return;
  SAR[0] = Initial;
  // The loop starts at 2 because it looks two bars back; its first step continues from this value.
  SAR[1] = High[1];
  bool Long = true;
  double AF = FAF;
  double EPHigh = High[0], EPLow = Low[0];
  for (size_t I = 2; I < static_cast<size_t>(Count); ++I) {
    SAR[I] = SAR[I - 1] + AF * ((Long ? EPHigh : EPLow) - SAR[I - 1]);
    if (Long && Low[I] < SAR[I]) {
      Long = false;
      // On a reversal the stop jumps to the extreme of the side just ended, and this bar's low
      // starts the new extreme. With stop 10.1, extreme high 15 and a low of 9.5, the stop becomes
      // 15 and AF returns to its start.
      SAR[I] = EPHigh;
      EPLow = Low[I];
      AF = FAF;
    } else if (!Long && High[I] > SAR[I]) {
      Long = true;
      SAR[I] = EPLow;
      EPHigh = High[I];
      AF = FAF;
    } else if (Long) {
      if (High[I] > EPHigh) {
        EPHigh = High[I];
        // AF grows only on a new extreme, up to FMS. With the defaults, nine new highs take it
        // from 0.02 to the cap of 0.2.
        AF = std::min(AF + FAF, FMS);
      }
      // A long stop may not lie above either of the two preceding lows. The limited value is what
      // the next bar continues from; the reversal test above used the unlimited one.
      SAR[I] = std::min({SAR[I], Low[I - 1], Low[I - 2]});
    } else {
      if (Low[I] < EPLow) {
        EPLow = Low[I];
        AF = std::min(AF + FAF, FMS);
      }
      // Mirror case: a short stop may not lie below either of the two preceding highs.
      SAR[I] = std::max({SAR[I], High[I - 1], High[I - 2]});
    }
  }
}

void TSARFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out)
    return;
  Out->Clear();
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  if (!OHLC || OHLC->Count() <= 2)
    return;
  const int32_t N = OHLC->Count();
  const TChartValues& H = OHLC->HighValues()->Value;
  const TChartValues& L = OHLC->LowValues()->Value;
  const std::vector<double> High(H.begin(), H.begin() + N), Low(L.begin(), L.begin() + N);
  std::vector<double> Result(static_cast<size_t>(N), 0);
  CalculateSAR(N, TrendValue(OHLC->CloseValues(), 0), High, Low, Result);
  // The first two entries are only seeds for the recursion and are not plotted, hence the need for
  // more than two bars above.
  for (int32_t I = 2; I < N; ++I)
    AddFunctionXY(OHLC->YMandatory, OHLC->XValue(I), Result[static_cast<size_t>(I)]);
}

// ---- ADX

TADXFunction::TADXFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(14);
  SingleSource = true;
  HideSourceList = true;
  // Both lines are created with this function as owner, and Notification clears the pointers when
  // they are removed.
  IDMDown = new TFastLineSeries(this);
  HideSeries(IDMDown);
  IDMDown->SetSeriesColor(clRed);
  IDMUp = new TFastLineSeries(this);
  HideSeries(IDMUp);
  IDMUp->SetSeriesColor(clGreen);
}

String TADXFunction::ClassName() const { return QStringLiteral("TADXFunction"); }

String TADXFunction::GetEditorClass() const { return QStringLiteral("TADXFuncEditor"); }

void TADXFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  // Dropping the pointer of a removed line keeps later calculations and pen accessors from using a
  // freed object.
  TFinancialFunction::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == IDMDown)
    IDMDown = nullptr;
  if (AComponent == IDMUp)
    IDMUp = nullptr;
}

void TADXFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TFinancialFunction::PrepareForGallery(Chart);
  SplitAxes();
  for (TFastLineSeries* L : {IDMDown, IDMUp})
    if (L)
      L->SetVertAxis(aRightAxis);
}

void TADXFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  auto* S = dynamic_cast<TADXFunction*>(Source);
  if (!S)
    return;
  // Without this test a source that has lost its line would pass a null pen on.
  if (S->IDMDown)
    SetDownLinePen(S->DownLinePen());
  if (S->IDMUp)
    SetUpLinePen(S->UpLinePen());
}

TZuzPen* TADXFunction::DownLinePen() const { return IDMDown ? IDMDown->Pen() : nullptr; }

// Does nothing once the line is gone.
void TADXFunction::SetDownLinePen(TZuzPen* Value)
{
  if (IDMDown)
    IDMDown->SetPen(Value);
}

TZuzPen* TADXFunction::UpLinePen() const { return IDMUp ? IDMUp->Pen() : nullptr; }

void TADXFunction::SetUpLinePen(TZuzPen* Value)
{
  if (IDMUp)
    IDMUp->SetPen(Value);
}

void TADXFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out)
    return;
  // The DI lines of an earlier calculation would stay drawn beside an
  // ADX that is no more.
  for (TFastLineSeries* L : {IDMDown, IDMUp})
    if (L)
      L->Clear();
  // A period of 1 would make the divisor Period() - 1 of the first ADX value 0. The source check
  // must also precede the static_cast, which does no checking itself.
  if (Period() < 2 || !IsValidSource(Source))
    return;
  auto* OHLC = static_cast<TOHLCSeries*>(Source);
  Out->Clear();
  for (TFastLineSeries* L : {IDMDown, IDMUp})
    if (L)
      PrepareInnerSeries(L, Out);
  const int32_t N = OHLC->Count();
  // P serves as a bar index, while the formulas below divide by Period() itself.
  const int32_t P = RoundPeriod(Period());
  // Period 14 needs 28 bars. With fewer, the output and both lines stay empty, since they were
  // cleared before.
  if (2 * Period() > N || P < 1)
    return;
  const size_t Size = static_cast<size_t>(N);
  std::vector<double> TR(Size, 0), DMUp(Size, 0), DMDown(Size, 0);
  const TChartValueList* Hi = OHLC->HighValues();
  const TChartValueList* Lo = OHLC->LowValues();
  for (int32_t I = 1; I < N; ++I) {
    const size_t K = static_cast<size_t>(I);
    TR[K] = TrueRange(OHLC, I);
    const double Up = TrendValue(Hi, I) - TrendValue(Hi, I - 1);
    const double Down = TrendValue(Lo, I - 1) - TrendValue(Lo, I);
    // Only the larger move of a bar counts, and equal moves cancel. High 10 to 13 and low 8 to 7
    // give Up 3 and Down 1, so DMUp is 3 and DMDown 0.
    DMUp[K] = Down >= Up ? 0 : std::max(Up, 0.0);
    DMDown[K] = Up >= Down ? 0 : std::max(Down, 0.0);
  }
  // The DI lines from index P on (k - P in their own index).
  std::vector<double> DIUp, DIDown;
  double STR = 0, SUp = 0, SDown = 0;
  for (int32_t I = P; I < N; ++I) {
    const size_t K = static_cast<size_t>(I);
    if (I == P) {
      for (size_t J = 1; J <= K; ++J) {
        STR += TR[J];
        SUp += DMUp[J];
        SDown += DMDown[J];
      }
    } else {
      // Removes one average share and adds the new bar: with Period 14, a sum of 28 and TR 3 give
      // 28 - 2 + 3 = 29. The sums need no division by the period because the DI values are ratios
      // of them.
      STR = STR - STR / Period() + TR[K];
      SUp = SUp - SUp / Period() + DMUp[K];
      SDown = SDown - SDown / Period() + DMDown[K];
    }
    // No price movement at all leaves no direction either.
    DIUp.push_back(STR != 0 ? 100 * SUp / STR : 0);
    DIDown.push_back(STR != 0 ? 100 * SDown / STR : 0);
    const double X = OHLC->XValue(I);
    // The vectors already hold both values, so the ADX comes out the same when a line is missing.
    if (IDMUp)
      IDMUp->AddXY(X, DIUp.back());
    if (IDMDown)
      IDMDown->AddXY(X, DIDown.back());
  }
  // K is a bar index and must be at least P. DI values 30 and 10 give 100 * 20 / 40 = 50; two
  // zeros give 0 instead of 0 / 0.
  const auto DX = [&](int32_t K) {
    const double A = DIUp[static_cast<size_t>(K - P)], B = DIDown[static_cast<size_t>(K - P)];
    return A + B == 0 ? 0 : 100 * std::fabs(A - B) / (A + B);
  };
  const int32_t B = RoundPeriod(2 * Period() - 2);
  double ADXValue = 0;
  // For Period 14 the first ADX falls on index 26 and averages the 13 DX values of bars 14 to 26,
  // matching the divisor Period() - 1. Later bars are smoothed: a previous ADX of 20 and a DX of
  // 34 give (34 + 13 * 20) / 14 = 21. The max keeps the start from preceding the first DX.
  for (int32_t I = std::max(B, P); I < N; ++I) {
    if (I == std::max(B, P)) {
      double Sum = 0;
      for (int32_t K = P; K <= I; ++K)
        Sum += DX(K);
      ADXValue = Sum / (Period() - 1);
    } else
      ADXValue = (DX(I) + (Period() - 1) * ADXValue) / Period();
    Out->AddXY(OHLC->XValue(I), ADXValue);
  }
}

// ---- ATR

TATRFunction::TATRFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(14);
  SingleSource = true;
  HideSourceList = true;
}

String TATRFunction::ClassName() const { return QStringLiteral("TATRFunction"); }

void TATRFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TFinancialFunction::PrepareForGallery(Chart);
  SplitAxes();
}

void TATRFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  // A failed check returns before Clear, so this method then leaves the output's points alone.
  if (IUpdating || !Out || Period() < 1 || !IsValidSource(Source))
    return;
  auto* OHLC = static_cast<TOHLCSeries*>(Source);
  Out->Clear();
  const int32_t N = OHLC->Count();
  if (N < Period())
    return;
  const int32_t P = RoundPeriod(Period());
  double S = 0;
  for (int32_t I = 0; I < N; ++I) {
    // The first bar has no previous close, so its range is just high minus low.
    const double TR =
        I == 0 ? TrendValue(OHLC->HighValues(), 0) - TrendValue(OHLC->LowValues(), 0) : TrueRange(OHLC, I);
    if (I < P - 1) {
      S += TR;
      continue;
    }
    // S is a plain sum up to bar P - 2 and an average from here on. With Period 3 and true ranges
    // 2, 4, 3, 6 it is 6 after two bars, then (6 + 3) / 3 = 3, then (2 * 3 + 6) / 3 = 4; the last
    // two are plotted.
    S = I == P - 1 ? (S + TR) / Period() : ((Period() - 1) * S + TR) / Period();
    Out->AddXY(OHLC->XValue(I), S);
  }
}
