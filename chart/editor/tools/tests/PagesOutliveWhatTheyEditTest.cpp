// Every page the chart editor finds by class name for a series, function,
// tool or animation, shown by itself (not on the chart editor's series or
// tools page, which free their embedded page with what it edits): the
// object it edits is freed by program code, or its chart is, while the
// page lives; the user then goes over its controls and the page is shown
// again. Nothing may reach the freed object (run under valgrind: a page
// that still does reads freed memory here), and the page no longer names
// it as what it edits.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/series/LineSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One registered kind: its name, and what makes an object of it on a
// chart (the object its page edits).
struct TKind {
  String Name;
  std::function<TObject*(TImageTChart* Chart)> Make;
};

void RegisterEverything()
{
  InitializeChartCore();
  InitializeChartEditor();
  RegisterZuzSeriesEditors();
  RegisterZuzToolEditors();
  RegisterZuzAnimationUnits();
}

TKind SeriesKind(const TClassInfo* S)
{
  return {S->ClassName(), [S](TImageTChart* Chart) -> TObject* {
            auto* Series = dynamic_cast<TChartSeries*>(S->CreateComponent(Chart));
            Chart->AddSeries(Series);
            Series->FillSampleValues(6);
            return Series;
          }};
}

// Every series kind of the gallery (its first sub-kind), then every other
// registered series class: some have a page of their own but no gallery
// entry (a clock, say). Those that name no page are passed over.
std::vector<TKind> SeriesKinds()
{
  RegisterEverything();
  std::vector<TKind> Kinds;
  std::set<const TClassInfo*> InGallery;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    InGallery.insert(T->SeriesClass);
    if (T->SubIndex != 0 || T->FunctionClass || !T->SeriesClass || !T->SeriesClass->CanCreate())
      continue;
    Kinds.push_back(SeriesKind(T->SeriesClass));
  }
  for (const TClassInfo* S : GetRegisteredClasses(ClassInfoFor<TChartSeries>()))
    if (S->CanCreate() && !InGallery.count(S))
      Kinds.push_back(SeriesKind(S));
  return Kinds;
}

// Every function kind of the gallery, on a series of its own kind (a line
// when it names none) fed by the chart's line.
std::vector<TKind> FunctionKinds()
{
  RegisterEverything();
  std::vector<TKind> Kinds;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->SubIndex != 0 || !T->FunctionClass)
      continue;
    const TClassInfo* F = T->FunctionClass;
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
                         Series->SetDataSource(Chart->GetSeries(0));
                       } catch (const Exception&) {
                       }
                       return Function;
                     }});
  }
  return Kinds;
}

// Every tool kind and animating tool kind.
std::vector<TKind> ToolKinds()
{
  RegisterEverything();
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

// The animations the animate tool lists, on the chart's line.
std::vector<TKind> AnimationKinds()
{
  RegisterEverything();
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
  if (auto* A = dynamic_cast<TZuzAnimation*>(Edited))
    return A->EditorClass();
  if (auto* T = dynamic_cast<TZuzCustomTool*>(Edited))
    return T->GetEditorClass();
  return String();
}

enum class TWhatGoes { TheObject, TheChart };

// Each kind's page embedded on a fresh object of the kind and gone over;
// then the object (or its whole chart) is freed, and the page is gone over
// once more, hidden and shown again. Kinds that share a page class are
// alike to it: the first kind of each class stands for the rest. The
// number of page classes gone over.
int32_t FreeWhileThePagesLive(const std::vector<TKind>& Kinds, TWhatGoes Goes)
{
  int32_t Pages = 0;
  std::set<const TClassInfo*> Seen;
  for (const TKind& Kind : Kinds) {
    SCOPED_TRACE(Kind.Name.toStdString());
    auto Chart = std::make_unique<TEditorChart>();
    TObject* Edited = Kind.Make(Chart.get());
    EXPECT_NE(nullptr, Edited);
    const TClassInfo* PageClass = Edited ? ZuzGetClass(EditorClassOf(Edited)) : nullptr;
    if (!PageClass || !Seen.insert(PageClass).second)
      continue;
    SCOPED_TRACE(PageClass->ClassName().toStdString());
    ++Pages;
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent));
    EXPECT_NE(nullptr, Page);
    if (!Page)
      continue;
    AddFormTo(Page, Parent, Edited);
    // Every sheet opened first: sub-pages built on the object's parts.
    UseEveryControl(Page);
    if (Goes == TWhatGoes::TheObject)
      delete Edited;
    else
      Chart.reset();
    EXPECT_NE(reinterpret_cast<intptr_t>(Edited), Page->Tag());
    UseEveryControl(Page);
    Page->Hide();
    Page->Show();
    EXPECT_NE(reinterpret_cast<intptr_t>(Edited), Page->Tag());
    delete Page;
  }
  return Pages;
}

struct TFamily {
  const char* Name;
  std::vector<TKind> (*Kinds)();
};

const TFamily Families[] = {
    {"series", SeriesKinds},
    {"functions", FunctionKinds},
    {"tools", ToolKinds},
    {"animations", AnimationKinds},
};

// A family of kinds, and what the program frees under their pages: one
// case each, so that a run (under valgrind, which is slow) can take one
// family at a time.
class PagesOutliveWhatTheyEdit : public testing::TestWithParam<std::tuple<TFamily, TWhatGoes>> {};

TEST_P(PagesOutliveWhatTheyEdit, EveryPageClassOfTheFamily)
{
  const auto& [Family, Goes] = GetParam();
  std::vector<TKind> Kinds = Family.Kinds();
  // Series and function pages hold nothing of the chart beyond their
  // object, which freeing the object reaches page by page: one kind of each
  // stands for them when the chart goes. Tool and animation pages may hold
  // the chart itself: all of them.
  if (Goes == TWhatGoes::TheChart && (Family.Kinds == SeriesKinds || Family.Kinds == FunctionKinds))
    Kinds.resize(std::min<size_t>(Kinds.size(), 1));
  EXPECT_GT(FreeWhileThePagesLive(Kinds, Goes), 0);
}

INSTANTIATE_TEST_SUITE_P(TheObjectFreedByTheProgram, PagesOutliveWhatTheyEdit,
                         testing::Combine(testing::ValuesIn(Families), testing::Values(TWhatGoes::TheObject)),
                         [](const auto& Info) { return std::string(std::get<0>(Info.param).Name); });
INSTANTIATE_TEST_SUITE_P(TheChartFreed, PagesOutliveWhatTheyEdit,
                         testing::Combine(testing::ValuesIn(Families), testing::Values(TWhatGoes::TheChart)),
                         [](const auto& Info) { return std::string(std::get<0>(Info.param).Name); });

// The colour and grid page of palette series listens to the chart of the
// series it edits, while it edits it: it leaves the chart's listeners when
// the series goes, and when it goes itself; a chart freed first is not
// called at the page's end (freed reads show under valgrind).
TEST(PagesOutliveWhatTheyEdit, TheGrid3DPageListensWhileItEditsASeriesOnly)
{
  enum class TFirst { TheSeries, TheChart, ThePage };
  const struct {
    const char* Name;
    TFirst Goes;
  } Cases[] = {
      {"the series freed", TFirst::TheSeries},
      {"the chart freed", TFirst::TheChart},
      {"the page freed", TFirst::ThePage},
  };
  RegisterEverything();
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Chart = std::make_unique<TEditorChart>();
    auto* Series = new TSurfaceSeries(Chart.get());
    Chart->AddSeries(Series);
    Series->FillSampleValues(5);
    const int32_t Without = Chart->ListenerCount();
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = new TGrid3DSeriesEditor(Parent);
    AddFormTo(Page, Parent, Series);
    ASSERT_EQ(Page->Grid3D, Series);
    EXPECT_EQ(Chart->ListenerCount(), Without + 1) << "the page listens to the series' chart";
    switch (K.Goes) {
    case TFirst::TheSeries:
      delete Series;
      EXPECT_EQ(Page->Grid3D, nullptr);
      EXPECT_EQ(Chart->ListenerCount(), Without) << "no series edited, no chart listened to";
      UseEveryControl(Page);
      delete Page;
      EXPECT_EQ(Chart->ListenerCount(), Without);
      break;
    case TFirst::TheChart:
      Chart.reset();
      EXPECT_EQ(Page->Grid3D, nullptr);
      UseEveryControl(Page);
      delete Page;
      break;
    case TFirst::ThePage:
      delete Page;
      EXPECT_EQ(Chart->ListenerCount(), Without);
      Series->SetSeriesColor(clRed);
      break;
    }
  }
}

} // namespace
