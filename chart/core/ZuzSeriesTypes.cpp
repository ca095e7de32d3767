/*
 * Keeps three lists of chart kinds, one for series and functions, one for tools and one for
 * animations, each made on first request and dropped together. Registering a kind hands its class
 * to the streaming registry and then stores it in the matching list; lookups scan that list from
 * the front, so registration order decides which entry wins. The shorter registration calls fill
 * in defaults and end in RegisterZuzSeriesFunction, the one place here that builds a series or
 * function entry. References to a list end with FreeZuzTypeRegistries, and pointers to entries
 * also end when the entry is unregistered.
 */
#include "chart/core/ZuzSeriesTypes.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzConst.h"
#include "platform/ClassRegistry.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace {
std::unique_ptr<TZuzSeriesTypes> SeriesTypes;
std::unique_ptr<TZuzToolTypes> ToolTypes;
std::unique_ptr<TZuzToolTypes> AnimationTypes;

// The list is searched again for each class, after earlier ones were added, so a class given twice
// in one call is still listed once. Null classes are skipped.
void RegisterTypes(TZuzToolTypes& List, std::initializer_list<TZuzCustomToolClass> Classes)
{
  ZuzActivateGroup();
  for (TZuzCustomToolClass C : Classes)
    if (C && List.IndexOf(C) < 0) {
      RegisterClass(C);
      List.Add(C);
    }
}

void UnRegisterTypes(TZuzToolTypes& List, std::initializer_list<TZuzCustomToolClass> Classes)
{
  ZuzActivateGroup();
  for (TZuzCustomToolClass C : Classes) {
    // Remove ignores a class that is not in the list, so the streaming registry is told about
    // every class given, listed or not.
    List.Remove(C);
    UnRegisterClass(C);
  }
}
} // namespace

String TZuzSeriesType::ClassName() const { return QStringLiteral("TZuzSeriesType"); }

String TZuzSeriesType::Caption() const
{
  String S = Description ? *Description : String();
  // Works on the copy in S; the shared message variable behind Description keeps its line breaks.
  S.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return S;
}

TZuzSeriesTypes::TZuzSeriesTypes() = default;
TZuzSeriesTypes::~TZuzSeriesTypes() = default;

String TZuzSeriesTypes::ClassName() const { return QStringLiteral("TZuzSeriesTypes"); }

TZuzSeriesType* TZuzSeriesTypes::Items(int32_t Index) const
{
  // Checked before the cast to size_t, which would turn -1 into a huge index.
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

// Entries with a function are passed over, so a series-and-function pair never answers for the
// plain series.
TChartSeriesClass TZuzSeriesTypes::Find(const String& ASeriesClass) const
{
  for (const auto& T : FItems)
    if (!T->FunctionClass && T->SeriesClass && T->SeriesClass->ClassName() == ASeriesClass)
      return T->SeriesClass;
  return nullptr;
}

TZuzSeriesType* TZuzSeriesTypes::Find(TChartSeriesClass ASeriesClass, int32_t SubIndex) const
{
  // SubIndex 0 means any sub-index, not just entries stored with 0: if a class was registered with
  // 2 and then with 0, asking for 0 returns the entry with 2.
  for (const auto& T : FItems)
    if (T->SeriesClass == ASeriesClass && !T->FunctionClass && (SubIndex == 0 || T->SubIndex == SubIndex))
      return T.get();
  return nullptr;
}

// Entries live on the heap one by one, so pointers from Items and Find stay valid while the list
// grows.
void TZuzSeriesTypes::Append(std::unique_ptr<TZuzSeriesType> Item) { FItems.push_back(std::move(Item)); }

String TZuzToolTypes::ClassName() const { return QStringLiteral("TZuzToolTypes"); }

TZuzCustomToolClass TZuzToolTypes::Items(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

int32_t TZuzToolTypes::IndexOf(TZuzCustomToolClass Value) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Value);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TZuzToolTypes::Remove(TZuzCustomToolClass Value)
{
  const auto It = std::find(FItems.begin(), FItems.end(), Value);
  if (It != FItems.end())
    FItems.erase(It);
}

TZuzSeriesTypes& ZuzSeriesTypes()
{
  if (!SeriesTypes)
    SeriesTypes = std::make_unique<TZuzSeriesTypes>();
  return *SeriesTypes;
}

TZuzToolTypes& ZuzToolTypes()
{
  if (!ToolTypes)
    ToolTypes = std::make_unique<TZuzToolTypes>();
  return *ToolTypes;
}

TZuzToolTypes& ZuzAnimationTypes()
{
  if (!AnimationTypes)
    AnimationTypes = std::make_unique<TZuzToolTypes>();
  return *AnimationTypes;
}

void FreeZuzTypeRegistries()
{
  SeriesTypes.reset();
  ToolTypes.reset();
  AnimationTypes.reset();
}

void RegisterZuzSeriesFunction(TChartSeriesClass ASeriesClass, TZuzFunctionClass AFunctionClass,
                               const String* ADescription, const String* AGalleryPage, int32_t ANumGallerySeries,
                               int32_t ASubIndex)
{
  ZuzActivateGroup();
  RegisterClass(ASeriesClass);
  RegisterClass(AFunctionClass);
  TZuzSeriesTypes& Types = ZuzSeriesTypes();
  // A repeated registration keeps the first entry with its description and page. The stored
  // SubIndex is not compared, so an entry of the same two classes with SubIndex 3 also stops a
  // later one with 0. A non-zero ASubIndex skips this search and always appends, which lets one
  // class have several gallery variants.
  if (ASubIndex == 0)
    for (int32_t I = 0; I < Types.Count(); ++I) {
      const TZuzSeriesType* T = Types.Items(I);
      if (T->SeriesClass == ASeriesClass && T->FunctionClass == AFunctionClass)
        return;
    }
  auto T = std::make_unique<TZuzSeriesType>();
  T->SeriesClass = ASeriesClass;
  T->FunctionClass = AFunctionClass;
  T->Description = ADescription;
  T->GalleryPage = AGalleryPage;
  T->NumGallerySeries = ANumGallerySeries;
  T->SubIndex = ASubIndex;
  Types.Append(std::move(T));
}

void RegisterZuzSeries(TChartSeriesClass ASeriesClass, const String* ADescription, const String* AGalleryPage,
                       int32_t ANumGallerySeries)
{
  RegisterZuzSeriesFunction(ASeriesClass, nullptr, ADescription, AGalleryPage, ANumGallerySeries, 0);
}

void RegisterZuzSeries(TChartSeriesClass ASeriesClass, const String* ADescription)
{
  RegisterZuzSeries(ASeriesClass, ADescription, &ZuzMsg_GalleryStandard, 2);
}

void RegisterZuzFunction(TZuzFunctionClass AFunctionClass, const String* ADescription, const String* AGalleryPage,
                         int32_t ANumGallerySeries)
{
  // With no series class and a function set, the entry is invisible to both Find methods and is
  // reached through Items.
  RegisterZuzSeriesFunction(nullptr, AFunctionClass, ADescription, AGalleryPage, ANumGallerySeries, 0);
}

void RegisterZuzBasicFunction(TZuzFunctionClass AFunctionClass, const String* ADescription)
{
  RegisterZuzFunction(AFunctionClass, ADescription, &ZuzMsg_GalleryStandard, 2);
}

void UnRegisterZuzSeries(std::initializer_list<TChartSeriesClass> ASeriesList)
{
  ZuzSeriesTypes().RemoveIf([&](const TZuzSeriesType& T) {
    // Entries pairing the series with a function go too, whatever their SubIndex. The null test
    // keeps functions registered alone out of the match. Only list entries are removed; the
    // classes stay registered for streaming.
    return T.SeriesClass && std::find(ASeriesList.begin(), ASeriesList.end(), T.SeriesClass) != ASeriesList.end();
  });
}

void UnRegisterZuzFunctions(std::initializer_list<TZuzFunctionClass> AFunctionList)
{
  // Drops the function registered alone as well as its pairs with series; plain series entries
  // have no FunctionClass and stay.
  ZuzSeriesTypes().RemoveIf([&](const TZuzSeriesType& T) {
    return T.FunctionClass &&
           std::find(AFunctionList.begin(), AFunctionList.end(), T.FunctionClass) != AFunctionList.end();
  });
}

void RegisterZuzTools(std::initializer_list<TZuzCustomToolClass> ATools) { RegisterTypes(ZuzToolTypes(), ATools); }

void UnRegisterZuzTools(std::initializer_list<TZuzCustomToolClass> ATools) { UnRegisterTypes(ZuzToolTypes(), ATools); }

void RegisterZuzAnimations(std::initializer_list<TZuzCustomToolClass> AAnimations)
{
  RegisterTypes(ZuzAnimationTypes(), AAnimations);
}

void UnRegisterZuzAnimations(std::initializer_list<TZuzCustomToolClass> AAnimations)
{
  UnRegisterTypes(ZuzAnimationTypes(), AAnimations);
}

void RegisterSeriesEditor(const TClassInfo* AFormClass)
{
  ZuzActivateGroup();
  RegisterClass(AFormClass);
}

String GetGallerySeriesName(const TChartSeries* ASeries)
{
  const TClassInfo* Kind = ClassInfoOf(ASeries);
  // Looks up the object's exact class, so a descendant that was not registered itself does not get
  // its parent's description. The text is read through the pointer at each call and therefore
  // follows a change of language.
  if (const TZuzSeriesType* T = ZuzSeriesTypes().Find(Kind, 0); T && T->Description)
    return *T->Description;
  return ASeries->ClassName();
}
