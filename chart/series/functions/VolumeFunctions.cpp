/*
 * Computes three indicators from OHLC bars and traded volumes and writes their points into the
 * function's parent series. The volume series is only referenced: SetVolume registers for its free
 * notification and recalculates, and Notification drops the pointer when the series is removed.
 * The money flow reuses the per-bar CLV() of its base class, sums it over a sliding window, and
 * shows the result in the parent series or in one of three hidden inner series that it owns.
 */
#include "chart/series/functions/VolumeFunctions.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/functions/FunctionSupport.h"
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
using OBV = TOBVFunction;
[[maybe_unused]] const TClassInfo& OBVClass =
    PublishClass<OBV>("TOBVFunction", "TFinancialFunction", {PropObj("Volume", &OBV::Volume, &OBV::SetVolume)});
using CLV = TCLVFunction;
[[maybe_unused]] const TClassInfo& CLVClass =
    PublishClass<CLV>("TCLVFunction", "TFinancialFunction",
                      {
                          PropBool("Accumulate", &CLV::Accumulate, &CLV::SetAccumulate, true),
                          PropObj("Volume", &CLV::Volume, &CLV::SetVolume),
                      });
// The names stand in the order of the TCMFStyle values, so the two must be changed together. This
// has to be defined above MoneyFlowClass, because such objects in one source file are initialised
// from top to bottom.
const TEnumInfo CMFStyleInfo("TCMFStyle", {"cmfLine", "cmfArea", "cmfVolume", "cmfHistogram"});
using MF = TMoneyFlowFunction;
[[maybe_unused]] const TClassInfo& MoneyFlowClass =
    PublishClass<MF>("TMoneyFlowFunction", "TCLVFunction",
                     {
                         PropObj("AreaPen", &MF::AreaPen, &MF::SetAreaPen),
                         PropEnum("CMFStyle", &MF::CMFStyle, &MF::SetCMFStyle, CMFStyleInfo, cmfLine),
                         PropColor("DownColor", &MF::DownColor, &MF::SetDownColor, clRed),
                         PropObj("HistogramPen", &MF::HistogramPen, &MF::SetHistogramPen),
                         PropColor("UpColor", &MF::UpColor, &MF::SetUpColor, clGreen),
                     });

double VolumeAt(const TChartSeries* Volume, int32_t I)
{
  return Volume->MandatoryValueList->Value[static_cast<size_t>(I)];
}

// Old loses this function's free notification, New gains it.
void SwapVolumeSeries(TComponent* Self, TChartSeries*& Field, TChartSeries* Value)
{
  if (Field)
    Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Field)
    Field->FreeNotification(Self);
}

// The gallery preview: a volume series of sample values, and a line
// series computing the function from the first series with that volume.
TChartSeries* VolumeGallery(TZuzFunction* F, TCustomAxisPanel* Chart, bool RightAxis)
{
  KeepFirstSeriesOnly(Chart);
  if (Chart->SeriesCount() == 0)
    return nullptr;
  TChartSeries* First = Chart->GetSeries(0);
  auto* Volume = new TVolumeSeries(Chart->Owner() ? Chart->Owner() : Chart);
  Volume->SetParentChart(Chart);
  Volume->FillSampleValues(First->Count());
  Volume->SetTitle(ZuzMsg_GalleryVolume);
  auto* Line = new TFastLineSeries(Chart->Owner() ? Chart->Owner() : Chart);
  Line->SetParentChart(Chart);
  if (RightAxis) {
    Line->SetVertAxis(aRightAxis);
    Chart->LeftAxis()->SetEndPosition(70);
    Chart->RightAxis()->SetStartPosition(70);
  }
  // The new volume is not yet connected to F here; the callers pass the returned series to
  // SetVolume, whose ReCalculate then computes the line with it.
  Line->SetFunction(F);
  Line->SetDataSource(First);
  return Volume;
}
} // namespace

// ---- On-balance volume

TOBVFunction::TOBVFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(1);
  CanUsePeriod = false;
  SingleSource = true;
  HideSourceList = true;
}

String TOBVFunction::ClassName() const { return QStringLiteral("TOBVFunction"); }

String TOBVFunction::GetEditorClass() const { return QStringLiteral("TOBVFuncEditor"); }

void TOBVFunction::SetVolume(TChartSeries* Value)
{
  if (Value == FVolume)
    return;
  SwapVolumeSeries(this, FVolume, Value);
  ReCalculate();
}

// Swaps the field directly instead of calling SetVolume, so no ReCalculate is started here. Both
// functions then refer to one volume series, each with its own free notification.
void TOBVFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  if (auto* S = dynamic_cast<TOBVFunction*>(Source); S && S->FVolume != FVolume)
    SwapVolumeSeries(this, FVolume, S->FVolume);
}

void TOBVFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TFinancialFunction::Notification(AComponent, Operation);
  // Without this reset the pointer would dangle once the volume series is destroyed.
  if (Operation == opRemove && AComponent == FVolume)
    FVolume = nullptr;
}

void TOBVFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TChartSeries* V = VolumeGallery(this, Chart, false);
  SetVolume(V);
  SplitAxes();
  if (V && ParentSeries())
    V->SetVertAxis(ParentSeries()->VertAxis());
}

void TOBVFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out)
    return;
  Out->Clear();
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  // Out is already empty at this point, so a missing volume or a source that is not an OHLC series
  // leaves no old points behind.
  if (!FVolume || !OHLC)
    return;
  const int32_t N = std::min(OHLC->Count(), FVolume->Count());
  double R = 0;
  // Volumes 100, 50 and 30 with a rising second bar and a falling third give 100, 150 and 120. A
  // bar that closes where it opened counts as falling.
  for (int32_t I = 0; I < N; ++I) {
    const double Vol = VolumeAt(FVolume, I);
    if (I == 0)
      R = Vol;
    else if (OHLC->CloseValues()->GetValue(I) > OHLC->OpenValues()->GetValue(I))
      R += Vol;
    else
      R -= Vol;
    Out->AddXY(OHLC->XValue(I), R);
  }
}

// ---- Close location value

TCLVFunction::TCLVFunction(TComponent* AOwner) : TFinancialFunction(AOwner)
{
  InternalSetPeriod(1);
  CanUsePeriod = false;
  SingleSource = true;
  HideSourceList = true;
}

String TCLVFunction::ClassName() const { return QStringLiteral("TCLVFunction"); }

String TCLVFunction::GetEditorClass() const { return QStringLiteral("TCLVFuncEditor"); }

void TCLVFunction::SetVolume(TChartSeries* Value)
{
  if (Value == FVolume)
    return;
  SwapVolumeSeries(this, FVolume, Value);
  ReCalculate();
}

void TCLVFunction::Assign(TPersistent* Source)
{
  TFinancialFunction::Assign(Source);
  auto* S = dynamic_cast<TCLVFunction*>(Source);
  if (!S)
    return;
  FAccumulate = S->FAccumulate;
  if (S->FVolume != FVolume)
    SwapVolumeSeries(this, FVolume, S->FVolume);
}

void TCLVFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TFinancialFunction::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FVolume)
    FVolume = nullptr;
}

void TCLVFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TFinancialFunction::PrepareForGallery(Chart);
  SplitAxes();
}

// With H = 12, L = 8 and C = 11 the result is (3 - 1) / 4 = 0.5, and a volume of 200 makes it 100.
// A close at the high gives 1, one at the low -1. A flat bar would divide by zero, so it is
// treated like a close at the high.
double TCLVFunction::CLV(const TOHLCSeries* S, int32_t I) const
{
  const double C = S->CloseValues()->GetValue(I), H = S->HighValues()->GetValue(I), L = S->LowValues()->GetValue(I);
  double M = H == L ? 1 : ((C - L) - (H - C)) / (H - L);
  // Bars past the end of the volume series keep the unscaled value instead of reading out of
  // range.
  if (FVolume && I < FVolume->Count())
    M *= VolumeAt(FVolume, I);
  return M;
}

void TCLVFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  if (IUpdating || !Out || !OHLC)
    return;
  Out->Clear();
  double Prev = 0;
  // Prev holds the value just written, so accumulation is a running sum: bar values 100, -40 and
  // 10 give 100, 60 and 70.
  for (int32_t I = 0; I < OHLC->Count(); ++I) {
    double M = CLV(OHLC, I);
    if (FAccumulate && I > 0)
      M += Prev;
    Prev = M;
    Out->AddXY(OHLC->XValue(I), M);
  }
}

// ---- Money flow

TMoneyFlowFunction::TMoneyFlowFunction(TComponent* AOwner) : TCLVFunction(AOwner)
{
  // Replaces the 1 set by the base constructor. AddPoints looks back this many bars from the
  // current one, so a full window holds 22 points.
  InternalSetPeriod(21);
  SetAccumulate(false);
  IVolume = new TVolumeSeries(this);
  HideSeries(IVolume);
  // With the origin at 0 negative values extend below zero, and colouring each point lets UpColor
  // and DownColor differ from bar to bar.
  IVolume->SetUseYOrigin(true);
  IVolume->SetYOrigin(0);
  IVolume->SetColorEachPoint(true);
  IHistogram = new THistogramSeries(this);
  HideSeries(IHistogram);
  IHistogram->SetUseYOrigin(true);
  IHistogram->SetYOrigin(0);
  IHistogram->SetColorEachPoint(true);
  IArea = new TAreaSeries(this);
  HideSeries(IArea);
  IArea->SetUseYOrigin(true);
  IArea->SetYOrigin(0);
  IArea->AreaLinesPen()->SetVisible(false);
  IArea->SetColorEachPoint(true);
}

String TMoneyFlowFunction::ClassName() const { return QStringLiteral("TMoneyFlowFunction"); }

String TMoneyFlowFunction::GetEditorClass() const { return QStringLiteral("TMoneyFlowFuncEditor"); }

void TMoneyFlowFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TCLVFunction::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == IVolume)
    IVolume = nullptr;
  if (AComponent == IArea)
    IArea = nullptr;
  if (AComponent == IHistogram)
    IHistogram = nullptr;
}

void TMoneyFlowFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TChartSeries* V = VolumeGallery(this, Chart, true);
  SetVolume(V);
  if (!ParentSeries())
    return;
  for (TChartSeries* S : {V, static_cast<TChartSeries*>(IHistogram), static_cast<TChartSeries*>(IArea)})
    if (S)
      S->SetVertAxis(ParentSeries()->VertAxis());
}

void TMoneyFlowFunction::Assign(TPersistent* Source)
{
  TCLVFunction::Assign(Source);
  auto* S = dynamic_cast<TMoneyFlowFunction*>(Source);
  if (!S)
    return;
  FCMFStyle = S->FCMFStyle;
  FDownColor = S->FDownColor;
  FUpColor = S->FUpColor;
  // The pens belong to the inner series, so one is copied only while the source still has the
  // series that holds it.
  if (S->IArea)
    SetAreaPen(S->AreaPen());
  if (S->IHistogram)
    SetHistogramPen(S->HistogramPen());
}

TZuzPen* TMoneyFlowFunction::AreaPen() const { return IArea ? IArea->Pen() : nullptr; }

void TMoneyFlowFunction::SetAreaPen(TZuzPen* Value)
{
  if (IArea)
    IArea->SetPen(Value);
}

TZuzPen* TMoneyFlowFunction::HistogramPen() const { return IHistogram ? IHistogram->Pen() : nullptr; }

void TMoneyFlowFunction::SetHistogramPen(TZuzPen* Value)
{
  if (IHistogram)
    IHistogram->SetPen(Value);
}

void TMoneyFlowFunction::Clear()
{
  TCLVFunction::Clear();
  for (TChartSeries* S :
       {static_cast<TChartSeries*>(IVolume), static_cast<TChartSeries*>(IArea), static_cast<TChartSeries*>(IHistogram)})
    if (S)
      S->Clear();
}

void TMoneyFlowFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Out = ParentSeries();
  if (IUpdating || !Out || !Volume() || !Source)
    return;
  auto* OHLC = dynamic_cast<TOHLCSeries*>(Source);
  if (!OHLC)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  Out->Clear();
  Clear();
  const int32_t P = RoundPeriod(Period());
  const TChartSeries* Vol = Volume();
  std::vector<double> Results;
  Results.reserve(static_cast<size_t>(OHLC->Count()));
  for (int32_t I = 0; I < OHLC->Count(); ++I) {
    double S = 0, V = 0;
    // The window is clipped at the first bar: with P = 21, bar 5 uses bars 0 to 5 and bar 30 uses
    // bars 9 to 30.
    for (int32_t J = std::max(0, I - P); J <= I; ++J) {
      // CLV already includes the volume. Location values 0.5 and -0.5 with volumes 200 and 100
      // give S = 100 - 50 and V = 300, so the result is about 0.167.
      S += CLV(OHLC, J);
      if (J < Vol->Count())
        V += VolumeAt(Vol, J);
    }
    // A window with no volume would divide by zero, so the plain sum is used.
    Results.push_back(V == 0 ? S : S / V);
    Out->AddXY(OHLC->XValue(I), Results.back());
  }
  // Stays null for cmfLine and also when the chosen inner series is gone; Out then draws the line
  // itself.
  TChartSeries* Inner = nullptr;
  if (FCMFStyle == cmfVolume)
    Inner = IVolume;
  else if (FCMFStyle == cmfHistogram)
    Inner = IHistogram;
  else if (FCMFStyle == cmfArea)
    Inner = IArea;
  // The other styles are switched off so that a change of CMFStyle does not leave the former
  // series visible beside the new one.
  for (TChartSeries* S :
       {static_cast<TChartSeries*>(IVolume), static_cast<TChartSeries*>(IArea), static_cast<TChartSeries*>(IHistogram)})
    if (S && S != Inner)
      S->SetActive(false);
  Out->SetActive(Inner == nullptr);
  if (!Inner)
    return;
  PrepareInnerSeries(Inner, Out, true);
  Inner->SetActive(true);
  Inner->BeginUpdate();
  const auto End = qScopeGuard([Inner] { Inner->EndUpdate(); });
  Inner->Clear();
  for (size_t I = 0; I < Results.size(); ++I) {
    const int32_t K = static_cast<int32_t>(I);
    // Out received one point per result, so K addresses the same bar in both. A result of zero
    // takes UpColor.
    Inner->AddXY(Out->XValue(K), Results[I], Out->XLabel(K), Results[I] < 0 ? FDownColor : FUpColor);
  }
}
