/*
 * Derives oscillators and shifted average lines from the median price of the bars, passing the
 * data through temporary series: first the medians, then their averages, then the differences or
 * shifted copies that reach the parent series. The awesome oscillator and the accelerator share
 * one routine that subtracts two lines matched by X. The accelerator runs a temporary awesome
 * oscillator for its input, and the gator likewise runs a temporary alligator and compares its
 * three lines. The alligator and the gator also own hidden inner series, which they forget when
 * those are removed.
 */
#include "chart/series/functions/WilliamsFunctions.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesCreation.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/MovingFunctions.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/Published.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {
[[maybe_unused]] const TClassInfo& AOClass = PublishClass<TAOFunction>("TAOFunction", "TFinancialFunction");
[[maybe_unused]] const TClassInfo& ACClass = PublishClass<TACFunction>("TACFunction", "TFinancialFunction");
using Alligator = TAlligatorFunction;
[[maybe_unused]] const TClassInfo& AlligatorClass =
    PublishClass<Alligator>("TAlligatorFunction", "TFinancialFunction",
                            {
                                PropObj("LipsPen", &Alligator::LipsPen, &Alligator::SetLipsPen),
                                PropObj("TeethPen", &Alligator::TeethPen, &Alligator::SetTeethPen),
                            });
[[maybe_unused]] const TClassInfo& GatorClass = PublishClass<TGatorFunction>("TGatorFunction", "TFinancialFunction");

// Red when V does not rise above the last bar (by size with BySize), else
// green; the second bar also recolours the first; the first bar takes
// the series colour.
TColor RiseFallColor(TChartSeries* S, double V, bool BySize)
{
  // By size, -3 after -2 counts as a rise, which is what bars growing downwards need.
  const auto Size = [BySize](double A) { return BySize ? std::fabs(A) : A; };
  const int32_t N = S->Count();
  if (N == 0)
    return S->SeriesColor();
  // A first bar of 5 followed by 3 turns both red, and 3 followed by 5 turns both green. A tie
  // here makes both green, while from the third bar on a tie gives red.
  if (N == 1) {
    const TColor C = Size(S->YValue(0)) > Size(V) ? clRed : clGreen;
    S->SetValueColor(0, C);
    return C;
  }
  return Size(V) <= Size(S->YValues()->Last()) ? clRed : clGreen;
}

void AddColoured(TChartSeries* S, double X, double V, bool BySize = false)
{
  // The colour is worked out from S before AddXY adds the new point; computed afterwards, V would
  // be compared with itself.
  S->AddXY(X, V, String(), RiseFallColor(S, V, BySize));
}

void OscillatorLook(TChartSeries* Out)
{
  Out->SetSeriesColor(clGreen);
  if (auto* V = dynamic_cast<TVolumeSeries*>(Out)) {
    V->SetUseYOrigin(true);
    V->SetYOrigin(0);
  }
}

// (x, (High + Low) / 2) per bar; a plain series gives its mandatory
// values.
std::unique_ptr<TChartSeries> MedianSeries(TChartSeries* Source)
{
  // The X values of the source are kept unchanged, since the averages made from this series are
  // later matched to the bars by X.
  std::unique_ptr<TChartSeries> M = ScratchSeries();
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  for (int32_t I = 0; I < Source->Count(); ++I) {
    const double Y = OHLC ? (OHLC->HighValues()->GetValue(I) + OHLC->LowValues()->GetValue(I)) / 2
                          : Source->MandatoryValueList->GetValue(I);
    M->AddXY(Source->XValue(I), Y);
  }
  return M;
}

std::unique_ptr<TChartSeries> AverageOf(TChartSeries* Source, int32_t Period, bool Smoothed = false)
{
  TZuzFunction* F = Smoothed ? static_cast<TZuzFunction*>(new TSmoothedMovAvgFunction(nullptr))
                             : static_cast<TZuzFunction*>(new TMovingAverageFunction(nullptr));
  // Must be set before ComputedSeries runs the function on Source.
  F->InternalSetPeriod(Period);
  return ComputedSeries(F, Source);
}

using TLinePair = std::pair<std::unique_ptr<TChartSeries>, std::unique_ptr<TChartSeries>>;

// The function's series gets A - B of the two lines Lines makes from the
// bars, at each source X both lines have, coloured by rise and fall;
// nothing for a period below 1, a source that is no price series or fewer
// than 34 bars.
void AddOscillatorDifference(TFinancialFunction* F, TChartSeries* Source,
                             const std::function<TLinePair(TChartSeries*)>& Lines)
{
  TChartSeries* Out = F->ParentSeries();
  if (F->Updating() || !Out || F->Period() < 1 || !F->IsValidSource(Source))
    return;
  OscillatorLook(Out);
  Out->Clear();
  // 34 is the longest average the oscillators use. Out is cleared first, so a shorter source
  // leaves it empty rather than showing old bars.
  if (Source->Count() < 34)
    return;
  const TLinePair L = Lines(Source);
  for (int32_t I = 0; I < Source->Count(); ++I) {
    const double X = Source->XValue(I);
    // Locate gives -1 for an X that a line lacks. The lines need not start at the same bar, so
    // points are paired by X and not by index: 103 and 100 at one X give a bar of 3.
    const int32_t A = L.first->XValues()->Locate(X), B = L.second->XValues()->Locate(X);
    if (A != -1 && B != -1)
      AddColoured(Out, X, L.first->YValue(A) - L.second->YValue(B));
  }
}

// The preview: a volume series computing a function of the same class from
// the first series, on split axes.
template <class F>
void WilliamsGallery(F* Self, TCustomAxisPanel* Chart)
{
  KeepFirstSeriesOnly(Chart);
  if (Chart->SeriesCount() == 0)
    return;
  TChartSeries* V = CreateNewSeries(Chart->Owner(), Chart, ClassInfoFor<TVolumeSeries>());
  V->SetFunction(Self);
  V->SetDataSource(Chart->GetSeries(0));
  Self->SplitAxes();
}
} // namespace

// ---- Awesome oscillator

TAOFunction::TAOFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  // The averages have fixed lengths in AddPoints; the period only has to pass the test for values
  // below 1 in AddOscillatorDifference.
  InternalSetPeriod(1);
  SingleSource = true;
  HideSourceList = true;
}

String TAOFunction::ClassName() const { return QStringLiteral("TAOFunction"); }

String TAOFunction::GetEditorClass() const { return QStringLiteral("TRMSFuncEditor"); }

void TAOFunction::PrepareForGallery(TCustomAxisPanel* Chart) { WilliamsGallery(this, Chart); }

void TAOFunction::AddPoints(TChartSeries* Source)
{
  AddOscillatorDifference(this, Source, [](TChartSeries* Bars) {
    // Median is destroyed when the lambda returns, so both averages have to be finished series by
    // then.
    const std::unique_ptr<TChartSeries> Median = MedianSeries(Bars);
    return TLinePair(AverageOf(Median.get(), 5), AverageOf(Median.get(), 34));
  });
}

// ---- Accelerator / decelerator

TACFunction::TACFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(1);
  SingleSource = true;
  HideSourceList = true;
}

String TACFunction::ClassName() const { return QStringLiteral("TACFunction"); }

String TACFunction::GetEditorClass() const { return QStringLiteral("TRMSFuncEditor"); }

void TACFunction::PrepareForGallery(TCustomAxisPanel* Chart) { WilliamsGallery(this, Chart); }

void TACFunction::AddPoints(TChartSeries* Source)
{
  AddOscillatorDifference(this, Source, [](TChartSeries* Bars) {
    // A temporary TAOFunction supplies the oscillator, so a change to its calculation changes the
    // accelerator too. An AO of 2 with an average of 1.5 gives 0.5.
    std::unique_ptr<TChartSeries> AO = ComputedSeries(new TAOFunction(nullptr), Bars);
    std::unique_ptr<TChartSeries> Smooth = AverageOf(AO.get(), 5);
    // The average is computed before AO is moved into the pair, since the move leaves AO null.
    return TLinePair(std::move(AO), std::move(Smooth));
  });
}

// ---- Alligator

TAlligatorFunction::TAlligatorFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  SingleSource = true;
  HideSourceList = true;
  // Teeth and lips are owned by the function; the jaw has no series here because it is drawn in
  // the parent series.
  ITeeth = new TFastLineSeries(this);
  HideSeries(ITeeth);
  ITeeth->SetSeriesColor(clRed);
  ILips = new TFastLineSeries(this);
  HideSeries(ILips);
  ILips->SetSeriesColor(clGreen);
}

String TAlligatorFunction::ClassName() const { return QStringLiteral("TAlligatorFunction"); }

String TAlligatorFunction::GetEditorClass() const { return QStringLiteral("TAlligatorFuncEditor"); }

void TAlligatorFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TFinancialFunction::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == ITeeth)
    ITeeth = nullptr;
  if (AComponent == ILips)
    ILips = nullptr;
}

TZuzPen* TAlligatorFunction::TeethPen() const { return ITeeth ? ITeeth->Pen() : nullptr; }

void TAlligatorFunction::SetTeethPen(TZuzPen* Value)
{
  if (ITeeth)
    ITeeth->SetPen(Value);
}

TZuzPen* TAlligatorFunction::LipsPen() const { return ILips ? ILips->Pen() : nullptr; }

void TAlligatorFunction::SetLipsPen(TZuzPen* Value)
{
  if (ILips)
    ILips->SetPen(Value);
}

void TAlligatorFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  auto* S = dynamic_cast<TAlligatorFunction*>(Source);
  if (!S)
    return;
  if (S->ITeeth)
    SetTeethPen(S->TeethPen());
  if (S->ILips)
    SetLipsPen(S->LipsPen());
}

void TAlligatorFunction::Clear()
{
  TFinancialFunction::Clear();
  if (ITeeth)
    ITeeth->Clear();
  if (ILips)
    ILips->Clear();
}

void TAlligatorFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out || !Source)
    return;
  // Set on each calculation, so a colour chosen earlier for the parent series is replaced with
  // blue.
  Out->SetSeriesColor(clBlue);
  Out->Clear();
  // Teeth and lips are emptied before the length test, so a source with fewer than 13 bars, the
  // longest average, leaves all three lines empty.
  Clear();
  if (Source->Count() < 13)
    return;
  const std::unique_ptr<TChartSeries> Median = MedianSeries(Source);
  struct TLine {
    TChartSeries* Series;
    int32_t Period;
    double Shift; // in X units, not points
  };
  // Each row holds a series, its average length and its shift: an average at X = 40 is drawn at 48
  // for the jaw, 45 for the teeth and 43 for the lips.
  const TLine Lines[] = {{Out, 13, 8}, {ITeeth, 8, 5}, {ILips, 5, 3}};
  for (const TLine& L : Lines) {
    if (!L.Series)
      continue;
    L.Series->Clear();
    if (L.Series != Out) {
      PrepareInnerSeries(L.Series, Out);
      // Hidden again each time: a program may have shown a line since.
      HideSeries(L.Series);
    }
    const std::unique_ptr<TChartSeries> Avg = AverageOf(Median.get(), L.Period, true);
    for (int32_t I = 0; I < Avg->Count(); ++I)
      L.Series->AddXY(Avg->XValue(I) + L.Shift, Avg->YValue(I));
  }
}

// ---- Gator

TGatorFunction::TGatorFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  SingleSource = true;
  HideSourceList = true;
  IBottom = new TVolumeSeries(this);
  HideSeries(IBottom);
}

String TGatorFunction::ClassName() const { return QStringLiteral("TGatorFunction"); }

void TGatorFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TFinancialFunction::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == IBottom)
    IBottom = nullptr;
}

void TGatorFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  WilliamsGallery(this, Chart);
  if (IBottom && ParentSeries())
    IBottom->SetVertAxis(ParentSeries()->VertAxis());
}

void TGatorFunction::Clear()
{
  TFinancialFunction::Clear();
  if (IBottom)
    IBottom->Clear();
}

void TGatorFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out || !Source)
    return;
  // Has to run before the bottom series is prepared, because that step copies the colour set here
  // from Out.
  OscillatorLook(Out);
  Out->Clear();
  Clear();
  if (IBottom) {
    PrepareInnerSeries(IBottom, Out, true);
    IBottom->SetSeriesColor(Out->SeriesColor());
    IBottom->SetUseYOrigin(true);
    IBottom->SetYOrigin(0);
  }
  if (Source->Count() < 13)
    return;
  // The jaw is the series ComputedSeries returns, while teeth and lips belong to Lines, so Lines
  // has to stay alive for the whole loop.
  auto* Lines = new TAlligatorFunction(nullptr);
  const std::unique_ptr<TChartSeries> Jaw = ComputedSeries(Lines, Source);
  const TChartSeries* Teeth = Lines->Teeth();
  const TChartSeries* Lips = Lines->Lips();
  // Stops at the shortest line and uses the jaw's X for both bars. Jaw 105, teeth 103 and lips 102
  // give 2 above and -1 below.
  for (int32_t I = 0; I < Jaw->Count() && I < Teeth->Count() && I < Lips->Count(); ++I) {
    const double X = Jaw->XValue(I);
    AddColoured(Out, X, std::fabs(Jaw->YValue(I) - Teeth->YValue(I)), true);
    if (IBottom)
      AddColoured(IBottom, X, -std::fabs(Teeth->YValue(I) - Lips->YValue(I)), true);
  }
}
