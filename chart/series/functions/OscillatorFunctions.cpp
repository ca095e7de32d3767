/*
 * Computes the RSI, stochastic, MACD and volume oscillators. RSI and stochastic reduce each window
 * of a price series to a percentage in Calculate. MACD and the volume oscillator override
 * AddPoints instead: each runs the source through two exponential averages held in scratch series
 * and combines them point by point. MACD then derives a signal line and a histogram from its own
 * finished output, so RefillSignal has to come after the output is filled. The second and third
 * periods are stored in the inner functions, while the function's own Period is copied into one of
 * them at each calculation.
 */
#include "chart/series/functions/OscillatorFunctions.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/special/OHLCSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {
// Must stay above RSIClass, whose initialiser uses it: objects in one source file are initialised
// in the order they are written.
const TEnumInfo RSIStyleInfo("TRSIStyle", {"rsiOpenClose", "rsiClose"});
using RSI = TRSIFunction;
[[maybe_unused]] const TClassInfo& RSIClass = PublishClass<RSI>(
    "TRSIFunction", "TZuzMovingFunction", {PropEnum("Style", &RSI::Style, &RSI::SetStyle, RSIStyleInfo, rsiOpenClose)});
[[maybe_unused]] const TClassInfo& StochasticClass =
    PublishClass<TStochasticFunction>("TStochasticFunction", "TZuzMovingFunction");
using MACD = TMACDFunction;
[[maybe_unused]] const TClassInfo& MACDClass =
    PublishClass<MACD>("TMACDFunction", "TZuzMovingFunction",
                       {
                           PropObj("HistogramPen", &MACD::HistogramPen, &MACD::SetHistogramPen),
                           PropObj("MACDExpPen", &MACD::MACDExpPen, &MACD::SetMACDExpPen),
                           PropObj("MACDPen", &MACD::MACDPen, &MACD::SetMACDPen),
                           PropFloat("Period2", &MACD::Period2, &MACD::SetPeriod2, 0),
                           PropInt("Period3", &MACD::Period3, &MACD::SetPeriod3, 9),
                       });
using PVO = TPVOFunction;
[[maybe_unused]] const TClassInfo& PVOClass =
    PublishClass<PVO>("TPVOFunction", "TZuzFunction",
                      {
                          PropBool("Percentage", &PVO::Percentage, &PVO::SetPercentage, true),
                          PropInt("Period2", &PVO::Period2, &PVO::SetPeriod2, 26),
                      });

double OscillatorValue(const TChartValueList* L, int32_t I) { return L->Value[static_cast<size_t>(I)]; }

// The preview's function series on its own axis range below the source.
void OscillatorGallery(TZuzFunction* F, double Min, double Max)
{
  // The split comes first so that the range and format below go to the axis the series has
  // afterwards.
  F->SplitAxes();
  TChartSeries* S = F->ParentSeries();
  if (!S || !S->GetVertAxis())
    return;
  S->GetVertAxis()->SetMinMax(Min, Max);
  S->GetVertAxis()->SetAxisValuesFormat(QStringLiteral("0%"));
}

// Leaves IgnoreNulls at its default of true, so a source of two or more points yields one average
// per point. The MACD and volume oscillators depend on this when they pair results by index.
TExpMovAveFunction* NewExpMovAve(double Period)
{
  auto* F = new TExpMovAveFunction(nullptr);
  F->InternalSetPeriod(Period);
  return F;
}
} // namespace

// ---- RSI

TRSIFunction::TRSIFunction(TComponent* AOwner) : TZuzMovingFunction(AOwner) { HideSourceList = true; }

String TRSIFunction::ClassName() const { return QStringLiteral("TRSIFunction"); }

const TClassInfo* TRSIFunction::GallerySource() const { return FinancialGalleryCandleClass; }

void TRSIFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  SetPeriod(10);
  OscillatorGallery(this, 0, 100);
}

bool TRSIFunction::IsValidSource(TChartSeries* Value) const { return dynamic_cast<TOHLCSeries*>(Value) != nullptr; }

void TRSIFunction::Assign(TPersistent* Source)
{
  TZuzMovingFunction::Assign(Source);
  if (auto* S = dynamic_cast<TRSIFunction*>(Source))
    FStyle = S->FStyle;
}

void TRSIFunction::AddPoints(TChartSeries* Source)
{
  // An unsuitable source leaves the existing output untouched, since the base class is not called
  // at all.
  if (IsValidSource(Source))
    TZuzMovingFunction::AddPoints(Source);
}

double TRSIFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  // The cast is repeated for callers that reach Calculate without AddPoints. L is not compared
  // with the count, so the caller must keep it inside the series.
  if (!OHLC || F < 0 || L < F)
    return 0;
  const TChartValueList* Opens = OHLC->OpenValues();
  const TChartValueList* Closes = OHLC->CloseValues();
  double Up = 0, Down = 0;
  // In this style each bar puts its close into one of the two sums; a bar closing exactly at its
  // open goes to Up.
  if (FStyle == rsiOpenClose) {
    for (int32_t T = F; T <= L; ++T)
      (OscillatorValue(Opens, T) > OscillatorValue(Closes, T) ? Down : Up) += OscillatorValue(Closes, T);
  } else {
    // Starts at F + 1 because each step needs the close before it, and stays inside the window: n
    // points give n - 1 changes. Closes 10, 12, 11, 12 change by +2, -1, +1, so Up is 3 and Down
    // is 1.
    for (int32_t T = F + 1; T <= L; ++T) {
      const double D = OscillatorValue(Closes, T) - OscillatorValue(Closes, T - 1);
      if (D < 0)
        Down -= D;
      else
        Up += D;
    }
  }
  const double N = L - F + 1;
  Up /= N;
  Down /= N;
  // Avoids the division below; a window without any fall, even a flat one, therefore reads 100.
  if (Down == 0)
    return 100;
  // Both sums were divided by the same N, so only their ratio counts. Up 3 and Down 1 give 100 -
  // 100 / (3 + 1) = 75.
  return std::clamp(100 - 100 / (std::fabs(Up / Down) + 1), 0.0, 100.0);
}

// ---- Stochastic

TStochasticFunction::TStochasticFunction(TComponent* AOwner) : TZuzMovingFunction(AOwner) { HideSourceList = true; }

String TStochasticFunction::ClassName() const { return QStringLiteral("TStochasticFunction"); }

const TClassInfo* TStochasticFunction::GallerySource() const { return FinancialGalleryCandleClass; }

void TStochasticFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  OscillatorGallery(this, 0, 100);
}

void TStochasticFunction::AddPoints(TChartSeries* Source)
{
  // Sized before the base class runs, because Calculate stores into these arrays by source index
  // and uses their size as its upper bound. Entries for which no window ends stay 0.
  FNums.assign(Source ? static_cast<size_t>(Source->Count()) : 0, 0);
  FDens.assign(FNums.size(), 0);
  TZuzMovingFunction::AddPoints(Source);
}

double TStochasticFunction::Calculate(TChartSeries* Source, int32_t F, int32_t L)
{
  // Before AddPoints has run the arrays are empty, so any call returns 0 here.
  if (F < 0 || L < F || L >= static_cast<int32_t>(FNums.size()))
    return 0;
  const TChartValueList* Lows = Source->GetYValueList(ZuzMsg_ValuesLow);
  const TChartValueList* Highs = Source->GetYValueList(ZuzMsg_ValuesHigh);
  double Lo = OscillatorValue(Lows, F), Hi = OscillatorValue(Highs, F);
  for (int32_t T = F + 1; T <= L; ++T) {
    Lo = std::min(Lo, OscillatorValue(Lows, T));
    Hi = std::max(Hi, OscillatorValue(Highs, T));
  }
  // Results are filed under the window's last index, the point they belong to.
  const size_t I = static_cast<size_t>(L);
  FNums[I] = OscillatorValue(ValueList(Source), L) - Lo;
  FDens[I] = Hi - Lo;
  // With a lowest low of 10, a highest high of 20 and a value of 18 the result is 8 / 10 * 100 =
  // 80. A window without any range gives 0.
  return Lo != Hi ? FNums[I] / FDens[I] * 100 : 0;
}

// ---- MACD

TMACDFunction::TMACDFunction(TComponent* AOwner) : TZuzMovingFunction(AOwner)
{
  // The first scratch series carries the Period2 average (12 at the start), the second the average
  // over the function's own Period, which is why 26 appears twice.
  ISeries1 = ScratchSeries();
  IMoving1 = NewExpMovAve(12);
  ISeries1->SetFunction(IMoving1);
  ISeries2 = ScratchSeries();
  IMoving2 = NewExpMovAve(26);
  ISeries2->SetFunction(IMoving2);
  InternalSetPeriod(26);

  // The signal line and the histogram are owned by this function as components, but can be freed
  // elsewhere; Notification then clears the pointers.
  IOther = new TFastLineSeries(this);
  TFinancialFunction::HideSeries(IOther);
  IOther->SetFunction(NewExpMovAve(9));
  IOther->SetSeriesColor(clGreen);

  IHisto = new TVolumeSeries(this);
  TFinancialFunction::HideSeries(IHisto);
  IHisto->SetSeriesColor(clRed);
  IHisto->SetUseYOrigin(true);
  IHisto->SetYOrigin(0);
}

TMACDFunction::~TMACDFunction() = default;

String TMACDFunction::ClassName() const { return QStringLiteral("TMACDFunction"); }

String TMACDFunction::GetEditorClass() const { return QStringLiteral("TMACDFuncEditor"); }

void TMACDFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzMovingFunction::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // Without this reset the null tests throughout the class would pass on a dangling pointer.
  if (AComponent == IOther)
    IOther = nullptr;
  if (AComponent == IHisto)
    IHisto = nullptr;
}

void TMACDFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzMovingFunction::PrepareForGallery(Chart);
  SplitAxes();
  if (TChartSeries* S = ParentSeries()) {
    // The casts give the two differently typed pointers one common type, which the braced list
    // requires.
    for (TChartSeries* Inner : {static_cast<TChartSeries*>(IOther), static_cast<TChartSeries*>(IHisto)})
      if (Inner)
        Inner->SetVertAxis(S->VertAxis());
  }
}

double TMACDFunction::Period2() const { return IMoving1->Period(); }

void TMACDFunction::SetPeriod2(double Value)
{
  if (Value == IMoving1->Period())
    return;
  // A period below 1 is raised to 1, so the first average cannot come out empty because of its
  // period.
  IMoving1->InternalSetPeriod(std::max(Value, 1.0));
  ReCalculate();
}

// The value lives in the signal line's function; 9 is reported when that series or its function is
// gone.
int32_t TMACDFunction::Period3() const
{
  return IOther && IOther->FunctionType() ? RoundPeriod(IOther->FunctionType()->Period()) : 9;
}

void TMACDFunction::SetPeriod3(int32_t Value)
{
  if (!IOther || !IOther->FunctionType() || IOther->FunctionType()->Period() == Value)
    return;
  IOther->FunctionType()->InternalSetPeriod(Value);
  // The third period affects only the signal and the histogram, so the MACD line itself is not
  // recomputed.
  RefillSignal();
}

void TMACDFunction::Assign(TPersistent* Source)
{
  TZuzMovingFunction::Assign(Source);
  auto* S = dynamic_cast<TMACDFunction*>(Source);
  if (!S)
    return;
  IMoving1->InternalSetPeriod(S->IMoving1->Period());
  if (IOther && IOther->FunctionType() && S->IOther && S->IOther->FunctionType())
    IOther->FunctionType()->InternalSetPeriod(S->IOther->FunctionType()->Period());
  // Once the source's inner series is gone its pen getter returns null; the test keeps that null
  // from reaching the setter.
  if (S->IOther)
    SetMACDExpPen(S->MACDExpPen());
  if (S->IHisto)
    SetHistogramPen(S->HistogramPen());
}

TZuzPen* TMACDFunction::MACDPen() const { return ParentSeries() ? ParentSeries()->Pen() : nullptr; }

void TMACDFunction::SetMACDPen(TZuzPen* Value)
{
  if (ParentSeries())
    ParentSeries()->SetPen(Value);
}

TZuzPen* TMACDFunction::MACDExpPen() const { return IOther ? IOther->Pen() : nullptr; }

void TMACDFunction::SetMACDExpPen(TZuzPen* Value)
{
  if (IOther)
    IOther->SetPen(Value);
}

TZuzPen* TMACDFunction::HistogramPen() const { return IHisto ? IHisto->Pen() : nullptr; }

void TMACDFunction::SetHistogramPen(TZuzPen* Value)
{
  if (IHisto)
    IHisto->SetPen(Value);
}

void TMACDFunction::Clear()
{
  TZuzMovingFunction::Clear();
  if (IOther)
    IOther->Clear();
  if (IHisto)
    IHisto->Clear();
}

void TMACDFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Source || !Out)
    return;
  // Also empties the signal and the histogram, so a source too short to calculate leaves no old
  // points in them.
  Clear();
  Out->Clear();
  if (Source->Count() > 1) {
    ReCalculateSource(ISeries1.get(), Source);
    // Period belongs to this function, so it is handed to the inner average just before use.
    // IMoving1 needs no such step because SetPeriod2 writes straight into it.
    IMoving2->InternalSetPeriod(Period());
    ReCalculateSource(ISeries2.get(), Source);
    const TChartValueList* X = Source->NotMandatoryValueList;
    // Taking the smallest count keeps every index valid: a period of 0 leaves the second average
    // empty, and then nothing is added.
    const int32_t N = std::min({Source->Count(), ISeries1->Count(), ISeries2->Count()});
    for (int32_t I = 0; I < N; ++I)
      Out->AddXY(OscillatorValue(X, I), ISeries1->YValue(I) - ISeries2->YValue(I));
    // The averages are needed only for the subtraction above, so their points are dropped.
    ISeries1->Clear();
    ISeries2->Clear();
  }
  RefillSignal();
}

// Smooths the finished MACD output into the signal line, then fills the histogram with MACD minus
// signal: 5 against 3 gives a bar of 2. Reached from AddPoints and from SetPeriod3; without an
// output or signal series it does nothing.
void TMACDFunction::RefillSignal()
{
  TChartSeries* Out = ParentSeries();
  if (!IOther || !Out)
    return;
  PrepareInnerSeries(IOther, Out);
  if (Out->SeriesColor() == clWhite)
    IOther->SetSeriesColor(clBlue);
  ReCalculateSource(IOther, Out);
  if (!IHisto || !IHisto->Active())
    return;
  PrepareInnerSeries(IHisto, Out);
  IHisto->BeginUpdate();
  // Pairs with BeginUpdate on every way out, including an exception while points are added.
  const auto End = qScopeGuard([this] { IHisto->EndUpdate(); });
  IHisto->Clear();
  const int32_t N = std::min(IOther->Count(), Out->Count());
  for (int32_t I = 0; I < N; ++I)
    IHisto->AddXY(IOther->XValue(I), Out->YValue(I) - IOther->YValue(I));
}

// ---- Volume oscillator

TPVOFunction::TPVOFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  // Here the function's own Period is the first average and Period2 the second, the reverse of
  // MACD.
  InternalSetPeriod(12);
  CanUsePeriod = false;
  SingleSource = true;
  HideSourceList = true;
  FExpSeries1 = ScratchSeries();
  FExpMovAve1 = NewExpMovAve(12);
  FExpSeries1->SetFunction(FExpMovAve1);
  FExpSeries2 = ScratchSeries();
  FExpMovAve2 = NewExpMovAve(26);
  FExpSeries2->SetFunction(FExpMovAve2);
}

TPVOFunction::~TPVOFunction() = default;

String TPVOFunction::ClassName() const { return QStringLiteral("TPVOFunction"); }

String TPVOFunction::GetEditorClass() const { return QStringLiteral("TPVOFuncEditor"); }

void TPVOFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  OscillatorGallery(this, -100, 100);
}

void TPVOFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<TPVOFunction*>(Source)) {
    FPercent = S->FPercent;
    // The second period is stored only in the inner function, so the base class cannot copy it.
    FExpMovAve2->InternalSetPeriod(S->FExpMovAve2->Period());
  }
}

void TPVOFunction::SetPercentage(bool Value)
{
  FPercent = Value;
  ReCalculate();
}

int32_t TPVOFunction::Period2() const { return RoundPeriod(FExpMovAve2->Period()); }

void TPVOFunction::SetPeriod2(int32_t Value)
{
  FExpMovAve2->InternalSetPeriod(Value);
  ReCalculate();
}

void TPVOFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Source || !Out)
    return;
  Out->Clear();
  // Tested after clearing, so an unusable period shows an empty series and not the previous
  // result.
  if (Period() <= 0)
    return;
  // Only the first average follows Period; the second keeps what SetPeriod2 or Assign gave it.
  FExpMovAve1->InternalSetPeriod(Period());
  ReCalculateSource(FExpSeries1.get(), Source);
  ReCalculateSource(FExpSeries2.get(), Source);
  const TChartValueList* X = Source->NotMandatoryValueList;
  const int32_t N = std::min({Source->Count(), FExpSeries1->Count(), FExpSeries2->Count()});
  for (int32_t I = 0; I < N; ++I) {
    const double E1 = FExpSeries1->YValue(I), E2 = FExpSeries2->YValue(I);
    // As a percentage the difference is taken relative to the first average: 50 and 40 give 10 /
    // 50, which becomes 20 after the scaling below.
    const double R = !FPercent ? E1 - E2 : (E1 != 0 ? (E1 - E2) / E1 : E2);
    Out->AddXY(OscillatorValue(X, I), R * 100);
  }
}
