/*
 * Computes the Bollinger bands, the commodity channel index and the relative vigour index into the
 * series that carries the function. Each AddPoints checks its source, lets a moving average
 * function run on a scratch or inner series through the shared support routines, and combines that
 * average with figures taken from the source window by window. The lower band and the signal line
 * are inner series created by the function, so Clear, Assign and Notification have to look after
 * them as well as the main output. The averages differ in how many points they yield, which is why
 * the index shifts between source and average matter throughout.
 */
#include "chart/series/functions/BandFunctions.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/MovingFunctions.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <cmath>

namespace {
using Bollinger = TBollingerFunction;
// The initialiser publishes the class during static initialisation; the reference itself is not
// read here, hence maybe_unused. The defaults 2 and true repeat the initial values of FDeviation
// and FExponential, so both places have to change together.
[[maybe_unused]] const TClassInfo& BollingerClass =
    PublishClass<Bollinger>("TBollingerFunction", "TZuzFunction",
                            {
                                PropFloat("Deviation", &Bollinger::Deviation, &Bollinger::SetDeviation, 2),
                                PropBool("Exponential", &Bollinger::Exponential, &Bollinger::SetExponential, true),
                                PropObj("LowBandPen", &Bollinger::LowBandPen, &Bollinger::SetLowBandPen),
                                PropObj("UpperBandPen", &Bollinger::UpperBandPen, &Bollinger::SetUpperBandPen),
                            });
using CCI = TCCIFunction;
// The default 0.015 repeats the initial value of FConstant and has to stay equal to it.
[[maybe_unused]] const TClassInfo& CCIClass = PublishClass<CCI>(
    "TCCIFunction", "TFinancialFunction", {PropFloat("Constant", &CCI::Constant, &CCI::SetConstant, 0.015)});
using RVI = TRVIFunction;
[[maybe_unused]] const TClassInfo& RVIClass = PublishClass<RVI>(
    "TRVIFunction", "TFinancialFunction", {PropObj("SignalPen", &RVI::SignalPen, &RVI::SetSignalPen)});

double BandValue(const TChartValueList* L, int32_t I) { return L->Value[static_cast<size_t>(I)]; }

std::unique_ptr<TChartSeries> MovingAverageOf(TChartSeries* Source, double Period)
{
  auto* F = new TMovingAverageFunction(nullptr);
  F->InternalSetPeriod(Period);
  return ComputedSeries(F, Source);
}
} // namespace

// ---- Bollinger bands

TBollingerFunction::TBollingerFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  SingleSource = true;
  InternalSetPeriod(10);
  // The function is passed as owner, so IOther is a plain pointer that Notification resets when
  // the series goes away.
  IOther = new TFastLineSeries(this);
  // Called with its class name because this class derives from TZuzFunction directly and does not
  // inherit the helper.
  TFinancialFunction::HideSeries(IOther);
}

String TBollingerFunction::ClassName() const { return QStringLiteral("TBollingerFunction"); }

String TBollingerFunction::GetEditorClass() const { return QStringLiteral("TBollingerFuncEditor"); }

void TBollingerFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* S = dynamic_cast<TBollingerFunction*>(Source)) {
    FExponential = S->FExponential;
    FDeviation = S->FDeviation;
    // A source function that has lost its lower band has no pen to give, so this one keeps its
    // own.
    if (S->IOther)
      SetLowBandPen(S->LowBandPen());
  }
}

void TBollingerFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzFunction::Notification(AComponent, Operation);
  // The inner series can be removed before the function. Resetting the pointer is what makes the
  // null tests on IOther elsewhere meaningful; without it Clear and AddPoints would reach a
  // destroyed series.
  if (Operation == opRemove && AComponent == IOther)
    IOther = nullptr;
}

TZuzPen* TBollingerFunction::UpperBandPen() const { return ParentSeries() ? ParentSeries()->Pen() : nullptr; }

void TBollingerFunction::SetUpperBandPen(TZuzPen* Value)
{
  if (ParentSeries())
    ParentSeries()->SetPen(Value);
}

TZuzPen* TBollingerFunction::LowBandPen() const { return IOther ? IOther->Pen() : nullptr; }

void TBollingerFunction::SetLowBandPen(TZuzPen* Value)
{
  if (IOther)
    IOther->SetPen(Value);
}

void TBollingerFunction::Clear()
{
  TZuzFunction::Clear();
  if (IOther)
    IOther->Clear();
}

void TBollingerFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out || !Source)
    return;
  if (IOther) {
    PrepareInnerSeries(IOther, Out);
    IOther->SetSeriesColor(Out->SeriesColor());
    // The pen is taken over when both bands are of the same class. With a parent of another class
    // than the fast line, the lower band keeps the pen set through SetLowBandPen.
    if (ClassInfoOf(IOther) == ClassInfoOf(Out))
      IOther->SetPen(Out->Pen());
  }
  // Tests the period as set, while AddBand tests the rounded one: 0.3 passes here and is stopped
  // there, after the band has been cleared.
  if (Period() <= 0)
    return;
  AddBand(Source, Out, FDeviation);
  if (IOther)
    AddBand(Source, IOther, -FDeviation);
}

// Fills one band with average + D x deviation, so the caller gets the lower band by passing the
// deviation negated. The average is computed afresh for each band in a scratch series that ends
// with the call.
void TBollingerFunction::AddBand(TChartSeries* Source, TChartSeries* Band, double D)
{
  const int32_t P = RoundPeriod(Period());
  Band->Clear();
  // A period under one point has no window to measure.
  if (P < 1)
    return;
  const String& Name = ParentSeries()->MandatoryValueList->ValueSource();
  TChartValueList* L = SourceList(Source, Name);
  std::unique_ptr<TChartSeries> Average = ScratchSeries();
  TZuzFunction* F = FExponential ? static_cast<TZuzFunction*>(new TExpMovAveFunction(nullptr))
                                 : static_cast<TZuzFunction*>(new TMovingAverageFunction(nullptr));
  F->InternalSetPeriod(Period());
  Average->SetFunction(F);
  // The average has to read the same values as L. When the parent names no value source, the
  // source's main list is named explicitly.
  Average->MandatoryValueList->SetValueSource(Name.isEmpty() ? Source->MandatoryValueList->Name() : Name);
  ReCalculateSource(Average.get(), Source);
  const int32_t N = Source->Count();
  for (int32_t I = P; I <= N; ++I) {
    double Sum = 0, Squares = 0;
    for (int32_t K = I - P; K < I; ++K) {
      const double V = BandValue(L, K);
      Sum += V;
      Squares += V * V;
    }
    // Population variance from the two sums. For the values 1, 2, 3 it is (3 x 14 - 6 x 6) / 9 =
    // 0.667, a deviation of about 0.816. The cast keeps P x P out of 32-bit integer range limits.
    const double Q = (P * Squares - Sum * Sum) / (static_cast<double>(P) * P);
    // For a flat window rounding can leave Q slightly below zero, and its root would be NaN.
    const double SD = Q > 0 ? std::sqrt(Q) : 0;
    // The exponential average has a point for every source point, the simple one starts at the
    // first full window. For P = 3 and I = 3 the window ends at source point 2, which is index 2
    // in the former and index 0 in the latter.
    const int32_t A = FExponential ? I - 1 : I - P;
    if (A < 0 || A >= Average->Count())
      continue;
    Band->AddXY(Source->XValue(I - 1), Average->YValue(A) + D * SD);
  }
}

// ---- Commodity channel index

TCCIFunction::TCCIFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(20);
  CanUsePeriod = true;
  SingleSource = true;
  HideSourceList = true;
  FTypical = ScratchSeries();
  FAveSeries = ScratchSeries();
  // Kept as a pointer besides being attached to FAveSeries, because AddPoints has to give it the
  // current period before each calculation.
  FMovAve = new TMovingAverageFunction(nullptr);
  FAveSeries->SetFunction(FMovAve);
}

TCCIFunction::~TCCIFunction() = default;

void TCCIFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  if (auto* S = dynamic_cast<TCCIFunction*>(Source))
    FConstant = S->FConstant;
}

String TCCIFunction::ClassName() const { return QStringLiteral("TCCIFunction"); }

String TCCIFunction::GetEditorClass() const { return QStringLiteral("TCCIFuncEditor"); }

void TCCIFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TFinancialFunction::PrepareForGallery(Chart);
  SplitAxes();
}

void TCCIFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out || !Source)
    return;
  const int32_t P = RoundPeriod(Period());
  const int32_t N = Source->Count();
  if (P < 1 || N < P)
    return;
  {
    // The block ends before the average is computed, so the guard has closed the update by then;
    // it also closes it if filling the series throws.
    FTypical->BeginUpdate();
    const auto End = qScopeGuard([this] { FTypical->EndUpdate(); });
    FTypical->Clear();
    auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
    const long double Third = 1.0L / 3.0L;
    for (int32_t I = 0; I < N; ++I) {
      const double T = OHLC ? static_cast<double>((static_cast<long double>(OHLC->HighValues()->GetValue(I)) +
                                                   OHLC->LowValues()->GetValue(I) + OHLC->CloseValues()->GetValue(I)) *
                                                  Third)
                            : Source->MandatoryValueList->GetValue(I);
      FTypical->AddXY(Source->XValue(I), T);
    }
  }
  // The rounded period goes in, so the average uses exactly the window length P that the loop
  // below indexes with.
  FMovAve->InternalSetPeriod(P);
  ReCalculateSource(FAveSeries.get(), FTypical.get());
  const double C = FConstant == 0 ? 1 : FConstant;
  const TChartValueList* Typical = FTypical->YValues();
  for (int32_t I = P - 1; I < N; ++I) {
    const double A = FAveSeries->YValue(I - P + 1);
    double MD = 0;
    for (int32_t K = I - P + 1; K <= I; ++K)
      MD += std::fabs(A - BandValue(Typical, K));
    MD /= P;
    // For typical prices 1, 2, 3 the average is 2 and the mean deviation 2 / 3; with the constant
    // 0.015 the last point gives (3 - 2) / (0.015 x 0.667) = 100. A window of equal prices would
    // divide by zero and is left out.
    if (MD != 0)
      Out->AddXY(Source->XValue(I), (BandValue(Typical, I) - A) / (C * MD));
  }
}

// ---- Relative vigour index

TRVIFunction::TRVIFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(10);
  SingleSource = true;
  HideSourceList = true;
  IRaw = ScratchSeries();
  ISignal = new TFastLineSeries(this);
  HideSeries(ISignal);
  ISignal->SetSeriesColor(clGreen);
  // The signal line carries its own average over 4 points, independent of the function's period.
  auto* Signal = new TMovingAverageFunction(nullptr);
  Signal->InternalSetPeriod(4);
  ISignal->SetFunction(Signal);
}

TRVIFunction::~TRVIFunction() = default;

void TRVIFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  if (auto* S = dynamic_cast<TRVIFunction*>(Source); S && S->ISignal)
    SetSignalPen(S->SignalPen());
}

String TRVIFunction::ClassName() const { return QStringLiteral("TRVIFunction"); }

String TRVIFunction::GetEditorClass() const { return QStringLiteral("TRVIFuncEditor"); }

void TRVIFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TFinancialFunction::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == ISignal)
    ISignal = nullptr;
}

void TRVIFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TFinancialFunction::PrepareForGallery(Chart);
  SplitAxes();
  // Read after SplitAxes, so the signal line follows the axis the parent has by then.
  if (ISignal && ParentSeries())
    ISignal->SetVertAxis(ParentSeries()->VertAxis());
}

TZuzPen* TRVIFunction::SignalPen() const { return ISignal ? ISignal->Pen() : nullptr; }

void TRVIFunction::SetSignalPen(TZuzPen* Value)
{
  if (ISignal)
    ISignal->SetPen(Value);
}

void TRVIFunction::Clear()
{
  TFinancialFunction::Clear();
  if (ISignal)
    ISignal->Clear();
}

void TRVIFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  // IsValidSource has to pass before the static_cast below, which checks nothing itself.
  if (IUpdating || !Out || Period() < 2 || !IsValidSource(Source))
    return;
  auto* OHLC = static_cast<TOHLCSeries*>(Source);
  if (ISignal)
    PrepareInnerSeries(ISignal, Out);
  if (OHLC->Count() < Period())
    return;
  {
    IRaw->BeginUpdate();
    const auto End = qScopeGuard([this] { IRaw->EndUpdate(); });
    IRaw->Clear();
    for (int32_t I = 0; I < OHLC->Count(); ++I) {
      const double H = OHLC->HighValues()->GetValue(I), L = OHLC->LowValues()->GetValue(I);
      // A bar from open 10 to close 12 with high 13 and low 9 gives 2 / 4 = 0.5. The test for
      // equal high and low avoids dividing by zero.
      const double R = H == L ? 0 : (OHLC->CloseValues()->GetValue(I) - OHLC->OpenValues()->GetValue(I)) / (H - L);
      IRaw->AddXY(OHLC->XValue(I), R);
    }
  }
  if (ISignal)
    ReCalculateSource(ISignal, IRaw.get());
  // Averaged in a series of its own and then copied, because the parent series already has this
  // function attached and cannot carry the average too.
  const std::unique_ptr<TChartSeries> Line = MovingAverageOf(IRaw.get(), Period());
  for (int32_t I = 0; I < Line->Count(); ++I)
    Out->AddXY(Line->XValue(I), Line->YValue(I));
}
