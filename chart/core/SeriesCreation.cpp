/*
 * Creates chart components from class records, names them and joins them to charts, and builds
 * copying and replacing on top of that. Cloning a series creates one of the same class and assigns
 * the original to it; cloning a chart does this for its series in order, then redirects data links
 * and custom axes by position. Replacing a series moves its links, tools and place before the old
 * one is freed, and its name afterwards. Drawing a legend symbol borrows the chart's canvas and
 * gives it back through scope guards.
 */
#include "chart/core/SeriesCreation.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "rtl/Numbers.h"
#include "rtl/ScopeGuard.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// A component of the class made with AOwner, checked to be a T; a wrong
// kind is freed (unless its owner already holds it) and refused.
template <class T>
T* CreateOfClass(const TClassInfo* AClass, TComponent* AOwner)
{
  TComponent* C = AClass->CreateComponent(AOwner);
  auto* Result = dynamic_cast<T*>(C);
  if (!Result) {
    delete C; // an owner lets go of a child that is freed
    throw ChartException(Format(ZuzMsg_SeriesInvDataSource, {AClass->ClassName()}));
  }
  return Result;
}
} // namespace

String GetNewSeriesName(TComponent* Owner) { return ZuzGetUniqueName(Owner, QStringLiteral("Series")); }

TZuzFunction* CreateNewZuzFunction(TChartSeries* ASeries, const TClassInfo* AClass)
{
  // The function shares the series' owner, so its number is chosen among the components that stand
  // beside the series.
  TComponent* Owner = ASeries->Owner();
  auto* F = CreateOfClass<TZuzFunction>(AClass, Owner);
  F->SetParentSeries(ASeries);
  F->SetName(ZuzGetUniqueName(Owner, QStringLiteral("ZuzFunction")));
  return F;
}

TChartSeries* CreateNewSeries(TComponent* AOwner, TCustomAxisPanel* AChart, const TClassInfo* AClass,
                              const TClassInfo* AFunctionClass)
{
  TComponent* Owner = AOwner ? AOwner : AChart;
  // A chart that owns its series keeps owning them, so that they are
  // stored and freed with it.
  if (AChart)
    for (int32_t I = 0; I < AChart->SeriesCount(); ++I)
      if (AChart->GetSeries(I)->Owner() == AChart) {
        // One series owned by the chart is enough to override AOwner, for example a form passed in
        // for a chart that already owns its series.
        Owner = AChart;
        break;
      }
  auto* S = CreateOfClass<TChartSeries>(AClass, Owner);
  // The name is made unique within the owner settled above, which may differ from AOwner.
  S->SetName(GetNewSeriesName(Owner));
  S->SetParentChart(AChart);
  // The function comes last because it takes its owner from the finished series.
  if (AFunctionClass)
    CreateNewZuzFunction(S, AFunctionClass);
  return S;
}

TChartSeries* CloneChartSeries(TChartSeries* ASeries)
{
  return CloneChartSeries(ASeries, ASeries->Owner(), ASeries->ParentChart());
}

TChartSeries* CloneChartSeries(TChartSeries* ASeries, TCustomAxisPanel* AChart)
{
  return CloneChartSeries(ASeries, ASeries->Owner(), AChart);
}

TChartSeries* CloneChartSeries(TChartSeries* ASeries, TComponent* AOwner, TCustomAxisPanel* AChart)
{
  // The copy is created with a function of the same class, so Assign below meets a series that
  // already has its function and chart.
  const TClassInfo* FunctionClass = ASeries->FunctionType() ? ClassInfoOf(ASeries->FunctionType()) : nullptr;
  TChartSeries* S = CreateNewSeries(AOwner, AChart, ClassInfoOf(ASeries), FunctionClass);
  S->Assign(ASeries);
  return S;
}

TZuzCustomTool* CloneChartTool(TZuzCustomTool* ATool, TComponent* AOwner)
{
  auto* T = CreateOfClass<TZuzCustomTool>(ClassInfoOf(ATool), AOwner);
  T->SetName(ZuzGetUniqueName(AOwner, QStringLiteral("ChartTool")));
  T->Assign(ATool);
  return T;
}

void ReadFromClonedSources(const std::vector<TChartSeries*>& Originals, const std::vector<TChartSeries*>& Copies)
{
  for (size_t I = 0; I < Originals.size() && I < Copies.size(); ++I) {
    TChartSeries* S = Originals[I];
    // When the original has no sources, those of its copy are left as they are.
    if (S->DataSources().empty())
      continue;
    TChartSeries* Copy = Copies[I];
    // Taken as a copy, since the loop below removes entries from the series' own list.
    const std::vector<TComponent*> OldSources = Copy->DataSources();
    for (TComponent* C : OldSources)
      Copy->RemoveDataSource(C);
    for (TComponent* C : S->DataSources()) {
      // Sources are matched by identity. If the original at position 1 reads from the one at
      // position 0, its copy is given Copies[0].
      const auto At = std::find(Originals.begin(), Originals.end(), C);
      if (At != Originals.end())
        Copy->InternalAddDataSource(Copies[static_cast<size_t>(At - Originals.begin())]);
    }
  }
}

void CloneChart(TCustomChart* Dest, TCustomChart* Source, TComponent* AOwner, bool ForceManualData)
{
  // Dest is emptied first so that the clones start at position 0 and pair up with Source's series
  // by index further down.
  Dest->FreeAllSeries();
  Dest->Tools().Clear();
  Dest->Assign(Source);
  for (int32_t I = 0; I < Source->SeriesCount(); ++I) {
    TChartSeries* S = Source->GetSeries(I);
    const bool OldManual = S->ManualData;
    if (ForceManualData)
      S->ManualData = true;
    // The flag was changed on the source series itself, so it is restored after each clone, even
    // when cloning throws.
    const auto Back = ScopeExit([&] { S->ManualData = OldManual; });
    CloneChartSeries(S, AOwner, Dest);
  }
  // The pairs are collected only after the cloning loop, because a series may take its data from
  // one that stands later in the list.
  std::vector<TChartSeries*> Originals;
  std::vector<TChartSeries*> Copies;
  for (int32_t I = 0; I < Source->SeriesCount() && I < Dest->SeriesCount(); ++I) {
    Originals.push_back(Source->GetSeries(I));
    Copies.push_back(Dest->GetSeries(I));
  }
  ReadFromClonedSources(Originals, Copies);
  // A series on a custom axis of Source goes on Dest's copy of that axis
  // (the chart's settings brought the copies); the series' own copy could
  // not keep an axis of another chart and fell back on a standard one.
  const auto CopyOf = [Source, Dest](const TChartAxis* A) -> TChartAxis* {
    TChartCustomAxes* From = Source->CustomAxes();
    TChartCustomAxes* To = Dest->CustomAxes();
    for (int32_t I = 0; I < From->Count() && I < To->Count(); ++I)
      if (From->Get(I) == A)
        return To->Get(I);
    return nullptr;
  };
  for (int32_t I = 0; I < Source->SeriesCount() && I < Dest->SeriesCount(); ++I) {
    const TChartSeries* S = Source->GetSeries(I);
    TChartSeries* Copy = Dest->GetSeries(I);
    // When no counterpart is found, the copy stays on the axis it already has.
    if (S->HorizAxis() == aCustomHorizAxis)
      if (TChartAxis* A = CopyOf(S->CustomHorizAxis()))
        Copy->SetCustomHorizAxis(A);
    if (S->VertAxis() == aCustomVertAxis)
      if (TChartAxis* A = CopyOf(S->CustomVertAxis()))
        Copy->SetCustomVertAxis(A);
  }
  // Each clone has its name and settings before it joins Dest.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Source->Tools().Items()))
    CloneChartTool(T, AOwner)->SetParentChart(Dest);
}

void AssignSeries(TChartSeries*& OldSeries, TChartSeries*& NewSeries)
{
  // Without this test the series would be freed although it is also its own replacement.
  if (OldSeries == NewSeries)
    return;
  NewSeries->Assign(OldSeries);
  // These handlers are copied even when unset, so an empty one in the old series clears the one in
  // the new series.
  NewSeries->AfterDrawValues = OldSeries->AfterDrawValues;
  NewSeries->BeforeDrawValues = OldSeries->BeforeDrawValues;
  NewSeries->OnAfterAdd = OldSeries->OnAfterAdd;
  NewSeries->OnBeforeAdd = OldSeries->OnBeforeAdd;
  NewSeries->OnClearValues = OldSeries->OnClearValues;
  NewSeries->OnClick = OldSeries->OnClick;
  NewSeries->OnDblClick = OldSeries->OnDblClick;
  // A kind that writes its own marks keeps its handler unless the old
  // series had one to hand on.
  if (OldSeries->OnGetMarkText)
    NewSeries->OnGetMarkText = OldSeries->OnGetMarkText;
  // Saved now, because the old series no longer exists when the name is handed on.
  const String OldName = OldSeries->Name();

  // The series fed by the old one are fed by the new one.
  for (TChartSeries* Fed : std::vector<TChartSeries*>(OldSeries->LinkedSeries())) {
    const auto& Sources = Fed->DataSources();
    // The new source is added only when missing, so it is not listed twice, and before the old one
    // is removed, so the fed series is not left without a source in between.
    if (std::find(Sources.begin(), Sources.end(), NewSeries) == Sources.end())
      Fed->InternalAddDataSource(NewSeries);
    Fed->RemoveDataSource(OldSeries);
  }

  TCustomAxisPanel* Chart = OldSeries->ParentChart();
  if (Chart) {
    for (TZuzCustomTool* T : Chart->Tools().Items())
      if (auto* ST = dynamic_cast<TZuzCustomToolSeries*>(T); ST && ST->Series() == OldSeries)
        ST->SetSeries(NewSeries);
    // Places are exchanged only within one chart; a new series in another chart, or in none, keeps
    // its position.
    if (NewSeries->ParentChart() == Chart) {
      Chart->ExchangeSeries(OldSeries, NewSeries);
      // The new series keeps the old one's groups as it keeps its place.
      Chart->SeriesList().Groups().ReplaceSeries(OldSeries, NewSeries);
    }
  }
  // This runs while both series still exist. The list is copied because a listener may change its
  // notifications during the call.
  for (TComponent* Holder : std::vector<TComponent*>(OldSeries->FreeNotifies()))
    if (auto* L = dynamic_cast<ISeriesReplacedListener*>(Holder))
      L->SeriesReplaced(OldSeries, NewSeries);
  delete OldSeries;
  OldSeries = nullptr;

  // The name is given only once the old series is gone, so the two never bear it at the same time.
  // The title event follows, so that those it reaches find the final name.
  NewSeries->SetName(OldName);
  if (TCustomAxisPanel* C = NewSeries->ParentChart())
    C->BroadcastSeriesEvent(NewSeries, seChangeTitle);
  NewSeries->CheckDataSource();
  if (NewSeries->ManualData)
    NewSeries->RefreshSeries();
}

TChartSeries* ChangeSeriesType(TChartSeries*& ASeries, const TClassInfo* NewClass)
{
  // Classes are compared exactly, so a series of a class derived from NewClass is still replaced.
  if (ClassInfoOf(ASeries) == NewClass)
    return ASeries;
  TChartSeries* NewSeries = CreateNewSeries(ASeries->Owner(), ASeries->ParentChart(), NewClass, nullptr);
  AssignSeries(ASeries, NewSeries);
  // AssignSeries has set the caller's pointer to nullptr, so it is pointed at the new series here.
  ASeries = NewSeries;
  return ASeries;
}

void ChangeAllSeriesType(TCustomChart* AChart, const TClassInfo* NewClass)
{
  for (int32_t I = 0; I < AChart->SeriesCount(); ++I) {
    // A local pointer is enough: the exchange in AssignSeries puts the new series at position I,
    // and the count goes on from there.
    TChartSeries* S = AChart->GetSeries(I);
    ChangeSeriesType(S, NewClass);
  }
}

void PaintSeriesLegend(TChartSeries* ASeries, TCanvas* ACanvas, const TRect& R)
{
  // Declared before the guards, so that it is destroyed after them, once the series has been
  // detached from it.
  std::unique_ptr<TChart> TempChart;
  TCustomAxisPanel* Chart = ASeries->ParentChart();
  if (!Chart) {
    TempChart = std::make_unique<TChart>(nullptr);
    ASeries->SetParentChart(TempChart.get());
    Chart = TempChart.get();
  }
  const auto Detach = ScopeExit([&] {
    if (TempChart)
      ASeries->SetParentChart(nullptr);
  });
  auto* Custom = dynamic_cast<TCustomChart*>(Chart);
  ACanvas->Brush()->SetStyle(bsSolid);
  if (Custom) {
    ACanvas->Brush()->SetColor(Custom->Legend()->Color());
    Custom->Legend()->PrepareSymbolPen();
  }
  // The symbol is drawn by the plain GDI 3D canvas: a freely rotating or
  // another kind of canvas gives way to a temporary one for the call.
  std::unique_ptr<TCanvas3D> Own;
  TCanvas3D* Current = Chart->InternalCanvas();
  auto* C = dynamic_cast<TZuzCanvas3D*>(Current);
  // The class name is tested as well, since the cast alone also accepts derived canvases.
  if (!C || C->SupportsFullRotation() || C->ClassName() != QLatin1String("TZuzCanvas3D")) {
    auto Temp = std::make_unique<TZuzCanvas3D>();
    if (Current)
      Temp->Assign(Current);
    C = Temp.get();
    // Own holds the chart's previous canvas until PutBack returns it.
    Own = Chart->SwapInternalCanvas(std::move(Temp));
  }
  const auto PutBack = ScopeExit([&] {
    if (Own)
      Chart->SwapInternalCanvas(std::move(Own));
  });
  TCanvas* OldCanvas = C->ReferenceCanvas();
  // The bitmap is set aside for the call, so that the canvas can be pointed at ACanvas instead.
  std::unique_ptr<TBitmap> OldBitmap = C->SetBitmap(nullptr);
  const auto Restore = ScopeExit([&] {
    C->SetBitmap(std::move(OldBitmap));
    C->SetCanvas(OldCanvas);
  });
  C->SetCanvas(ACanvas);
  C->FrontPlaneBegin();
  // Guards run in reverse order: the front plane ends first, then the bitmap and reference canvas
  // return, then the chart's canvas, and last the series leaves a temporary chart.
  const auto Front = ScopeExit([&] { C->FrontPlaneEnd(); });
  ASeries->DrawLegend(-1, R);
}
