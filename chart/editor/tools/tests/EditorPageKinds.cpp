/*
 * Builds lists of named factories that put one series, function, tool or animation on a chart and
 * return the object to be edited. Each lister first runs the shared registration, then walks the
 * gallery, class registry or tool lists, or, for animations, a fixed set. Nothing is created until
 * a kind's factory is called with a chart. EditorClassOf then gives the editor class name for the
 * object returned, and the table at the end joins each family's name to its lister.
 */
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/series/LineSeries.h"
#include "platform/ClassRegistry.h"

#include <set>

namespace {

TKind SeriesKind(const TClassInfo* S)
{
  return {S->ClassName(), [S](TImageTChart* Chart) -> TObject* {
            auto* Series = dynamic_cast<TChartSeries*>(S->CreateComponent(Chart));
            Chart->AddSeries(Series);
            Series->FillSampleValues(6);
            return Series;
          }};
}

} // namespace

// Each lister calls this first, so none depends on another having run; the calls below must
// therefore bear being repeated.
void RegisterEveryPageKind()
{
  InitializeChartCore();
  InitializeChartEditor();
  RegisterZuzSeriesEditors();
  RegisterZuzToolEditors();
  RegisterZuzAnimationUnits();
}

std::vector<TKind> SeriesKinds()
{
  RegisterEveryPageKind();
  std::vector<TKind> Kinds;
  std::set<const TClassInfo*> InGallery;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    // Recorded before the filter, so a class whose entries are all skipped below is not picked up
    // by the second pass either.
    InGallery.insert(T->SeriesClass);
    // Only the plain entry counts: a class with SubIndex 0, 1 and 2 and no function gives one
    // kind, from 0.
    if (T->SubIndex != 0 || T->FunctionClass || !T->SeriesClass || !T->SeriesClass->CanCreate())
      continue;
    Kinds.push_back(SeriesKind(T->SeriesClass));
  }
  for (const TClassInfo* S : GetRegisteredClasses(ClassInfoFor<TChartSeries>()))
    if (S->CanCreate() && !InGallery.count(S))
      Kinds.push_back(SeriesKind(S));
  return Kinds;
}

std::vector<TKind> FunctionKinds()
{
  RegisterEveryPageKind();
  std::vector<TKind> Kinds;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->SubIndex != 0 || !T->FunctionClass)
      continue;
    const TClassInfo* F = T->FunctionClass;
    // A function entry that names no series class is hosted on a line series.
    const TClassInfo* S = T->SeriesClass ? T->SeriesClass : ClassInfoFor<TLineSeries>();
    if (!F->CanCreate() || !S->CanCreate())
      continue;
    Kinds.push_back({F->ClassName(), [F, S](TImageTChart* Chart) -> TObject* {
                       auto* Series = dynamic_cast<TChartSeries*>(S->CreateComponent(Chart));
                       Chart->AddSeries(Series);
                       auto* Function = dynamic_cast<TZuzFunction*>(F->CreateComponent(Chart));
                       Series->SetFunction(Function);
                       // Some kinds take bars or candles only: those stay without
                       // a source.
                       try {
                         // The chart must already hold a series to serve as source; on an empty
                         // one, index 0 would be the series just added.
                         Series->SetDataSource(Chart->GetSeries(0));
                       } catch (const Exception&) {
                       }
                       // The function is returned, not its host series, so EditorClassOf answers
                       // with the function's editor.
                       return Function;
                     }});
  }
  return Kinds;
}

std::vector<TKind> ToolKinds()
{
  RegisterEveryPageKind();
  std::vector<TKind> Kinds;
  for (TZuzToolTypes* List : {&ZuzToolTypes(), &ZuzAnimationTypes()})
    for (int32_t I = 0; I < List->Count(); ++I) {
      const TClassInfo* C = List->Items(I);
      if (!C->CanCreate())
        continue;
      Kinds.push_back({C->ClassName(), [C](TImageTChart* Chart) -> TObject* {
                         auto* Tool = dynamic_cast<TZuzCustomTool*>(C->CreateComponent(Chart));
                         Tool->SetParentChart(Chart);
                         return Tool;
                       }});
    }
  return Kinds;
}

std::vector<TKind> AnimationKinds()
{
  RegisterEveryPageKind();
  // Captured by copy in the factories below, which outlive this call. It needs a chart with at
  // least one series, since it binds the animation to the first.
  const auto OnChart = [](TCustomAnimationChart* A, TImageTChart* Chart) -> TObject* {
    A->SetChart(Chart);
    A->SetSeries(Chart->GetSeries(0));
    return A;
  };
  return {
      {"TSeriesAnimation", [OnChart](TImageTChart* C) { return OnChart(new TSeriesAnimation(C), C); }},
      {"TRandomPointsAnimation", [OnChart](TImageTChart* C) { return OnChart(new TRandomPointsAnimation(C), C); }},
      {"TTransformAnimation",
       [OnChart](TImageTChart* C) {
         auto* A = new TTransformAnimation(C);
         A->SetTarget(cpSeries);
         return OnChart(A, C);
       }},
      {"TCustomExpandAnimation", [](TImageTChart* C) -> TObject* { return new TCustomExpandAnimation(C); }},
  };
}

String EditorClassOf(TObject* Edited)
{
  if (auto* S = dynamic_cast<TChartSeries*>(Edited))
    return S->GetEditorClass();
  if (auto* F = dynamic_cast<TZuzFunction*>(Edited))
    return F->GetEditorClass();
  // Asked before tools, so an object that is both answers with its animation editor. An object of
  // none of the four types gives an empty string.
  if (auto* A = dynamic_cast<TZuzAnimation*>(Edited))
    return A->EditorClass();
  if (auto* T = dynamic_cast<TZuzCustomTool*>(Edited))
    return T->GetEditorClass();
  return String();
}

// Holds the listers themselves, not their results, so registration waits until one is called.
const TFamily PageFamilies[4] = {
    {"series", SeriesKinds},
    {"functions", FunctionKinds},
    {"tools", ToolKinds},
    {"animations", AnimationKinds},
};
