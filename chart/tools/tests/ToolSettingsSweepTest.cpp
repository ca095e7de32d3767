// Every registered tool's settings come back as the user set them, through
// a component stream, a binary chart file and a text chart file: each
// published value of a fresh tool (its pens, brushes, fonts, gradients,
// shadows, pictures, shapes, inner tools and collection items included),
// set away from its start and to the values other classes start from
// (clDefault, clNone, clWhite, clBlack, 0, False, an enumeration's first
// and last members, a small picture, a series of the chart for a series
// reference, none for each of those two), is read back as it was set. The
// classes come from the tool registry, the values from the published
// lists; what does not come back is listed per class, way and value.
#include "ToolsTestSupport.h"

#include "chart/core/ChartTools.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/tests/PublishedRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const char* const WayNames[] = {"component stream", "binary chart file", "text chart file"};

// Finds the subject in a tool; Make: in a fresh tool, which may not have
// made it yet.
using TFindIn = std::function<TPersistent*(TZuzCustomTool* Tool, bool Make)>;

// A chart with a series of each kind some tool works on only (a point,
// Gantt, pie and surface series, without points), for the tools' series
// references to name.
std::shared_ptr<TChart> ChartWithSeries()
{
  auto Chart = std::make_shared<TChart>(nullptr);
  Chart->AddSeries({new TPointSeries(Chart.get()), new TGanttSeries(Chart.get()), new TPieSeries(Chart.get()),
                    new TSurfaceSeries(Chart.get())});
  const char* const Names[] = {"Points", "Bars", "Slices", "Cells"};
  for (int32_t I = 0; I < 4; ++I)
    Chart->GetSeries(I)->SetName(QString::fromLatin1(Names[I]));
  return Chart;
}

// The first series of the tool's chart of the kind P names.
TPersistent* SeriesFor(TPersistent* Owner, const TPropInfo* P)
{
  auto* Tool = dynamic_cast<TZuzCustomTool*>(Owner);
  const TClassInfo* Kind = P->ObjectType ? ClassInfoOf(*P->ObjectType) : nullptr;
  if (!Tool || !Tool->ParentChart() || !Kind)
    return nullptr;
  for (int32_t I = 0; I < Tool->ParentChart()->SeriesCount(); ++I) {
    TChartSeries* S = Tool->ParentChart()->GetSeries(I);
    if (const TClassInfo* Of = ClassInfoOf(S); Of && Of->InheritsFrom(Kind))
      return S;
  }
  return nullptr;
}

// A fresh chart holding one tool of ToolClass, saved and read back by Way
// (ToolsReadBackBy's numbering); the subject is what Part finds in the
// tool (the tool itself, or an inner tool it streams as its child).
TRoundTripHost ToolInChart(const TClassInfo* ToolClass, int Way, const TFindIn& Part)
{
  TRoundTripHost Host;
  Host.MakeFresh = [ToolClass, Part] {
    std::shared_ptr<TChart> Chart = ChartWithSeries();
    auto* Tool = static_cast<TZuzCustomTool*>(Chart->Tools().Add(ToolClass));
    return TFreshSubject{Chart, Part(Tool, true)};
  };
  Host.SaveAndLoad = [ToolClass, Way, Part](const TFreshSubject& Saved) {
    auto Chart = std::make_shared<TChart>(nullptr);
    ToolsReadBackBy(Way, *static_cast<TChart*>(Saved.Keep.get()), *Chart);
    for (TZuzCustomTool* Tool : Chart->Tools().Items())
      if (ClassInfoOf(Tool) == ToolClass)
        return TFreshSubject{Chart, Part(Tool, false)};
    return TFreshSubject{Chart, nullptr};
  };
  Host.ReferenceTo = SeriesFor;
  return Host;
}

struct TSweepSubject {
  String Name;
  const TClassInfo* ToolClass;
  TFindIn Part;
};

// The inner tool a tool holds under P, given one through P's setter when
// it has none yet (Make); nullptr when it is no inner tool of Tool's own.
TComponent* InnerTool(TZuzCustomTool* Tool, const TPropInfo* P, bool Make)
{
  auto* Inner = dynamic_cast<TComponent*>(GetObjectProp(Tool, P));
  const TClassInfo* Declared = P->ObjectType ? ClassInfoOf(*P->ObjectType) : nullptr;
  if (!Inner && Make && P->IsWritable() && Declared && Declared->InstanceKind() == TInstanceKind::Component &&
      Declared->CanCreate()) {
    const std::unique_ptr<TComponent> Given(Declared->CreateComponent(nullptr));
    SetObjectProp(Tool, P, Given.get());
    Inner = dynamic_cast<TComponent*>(GetObjectProp(Tool, P));
  }
  return Inner && Inner->Owner() == Tool ? Inner : nullptr;
}

// The components Tool streams as its children (the inner tools it owns: a
// colour band's edges, a cursor's axis annotation), each made first where
// a fresh tool makes it only on demand (Make).
std::vector<TComponent*> StreamedChildren(TZuzCustomTool* Tool, bool Make)
{
  if (Make)
    for (const TPropInfo* P : GetPropList(Tool))
      if (P->Kind == tkClass && P->NeverStored)
        InnerTool(Tool, P, true);
  std::vector<TComponent*> Children;
  Tool->GetChildren([&Children](TComponent* Child) { Children.push_back(Child); }, Tool->Owner());
  return Children;
}

// Every registered tool, and each inner tool a tool streams as its child
// rather than as a published value: the published lists skip those as
// never stored.
std::vector<TSweepSubject> SweepSubjects()
{
  std::vector<TSweepSubject> Subjects;
  for (int32_t I = 0; I < ZuzToolTypes().Count(); ++I) {
    const TClassInfo* ToolClass = ZuzToolTypes().Items(I);
    Subjects.push_back({ToolClass->ClassName(), ToolClass, [](TZuzCustomTool* T, bool) -> TPersistent* { return T; }});
    TChart Chart(nullptr);
    const std::vector<TComponent*> Children =
        StreamedChildren(static_cast<TZuzCustomTool*>(Chart.Tools().Add(ToolClass)), true);
    for (size_t N = 0; N < Children.size(); ++N)
      Subjects.push_back(
          {QStringLiteral("%1 child %2 (%3)").arg(ToolClass->ClassName()).arg(N).arg(Children[N]->ClassName()),
           ToolClass, [N](TZuzCustomTool* T, bool Make) -> TPersistent* {
             const std::vector<TComponent*> Found = StreamedChildren(T, Make);
             return N < Found.size() ? Found[N] : nullptr;
           }});
  }
  return Subjects;
}

// Values that by the tools' design do not come back as set, with the
// reason: a subject whose name starts with Subject, the value at Path.
struct TNotStored {
  const char* Subject;
  const char* Path;
  const char* Why;
};
const TNotStored NotStored[] = {
    {"TColorBandTool child", "Value", "the band gives its edges its StartValue and EndValue once loaded"},
    {"TColorBandTool child", "Style", "an edge given a value by the band after loading is custom again"},
};

bool IsStoredSetting(const String& Subject, const TLostValue& L)
{
  for (const TNotStored& N : NotStored)
    if (Subject.startsWith(QLatin1String(N.Subject)) && L.Path == QLatin1String(N.Path))
      return false;
  return true;
}

TEST(ToolSettingsSweep, EveryValueOfEveryRegisteredToolComesBackAsSet)
{
  const std::vector<TSweepSubject> Subjects = SweepSubjects();
  // Far more than a handful: an empty registry cannot pass for a clean one.
  ASSERT_GT(Subjects.size(), 40u);
  String Table;
  int32_t Walked = 0, Tried = 0;
  for (const TSweepSubject& S : Subjects) {
    for (int Way = 0; Way < 3; ++Way) {
      const TRoundTripReport R = FindLostSetValues(ToolInChart(S.ToolClass, Way, S.Part));
      EXPECT_GT(R.ValuesWalked, 0) << S.Name.toStdString();
      Walked += R.ValuesWalked;
      Tried += R.ValuesTried;
      for (const TLostValue& L : R.Lost)
        if (IsStoredSetting(S.Name, L))
          Table += QStringLiteral("%1 | %2 | %3 | %4 | set %5 | came back %6\n")
                       .arg(S.Name, QLatin1String(WayNames[Way]), L.Path, L.Target, L.Set, L.Loaded);
    }
  }
  EXPECT_TRUE(Table.isEmpty()) << "class | way | value | tried | as set | as read back\n" << Table.toStdString();
  // Pens, brushes, fonts and shapes alone give every tool dozens of
  // values, and each value has at least one other to take.
  EXPECT_GT(Walked, 3000);
  EXPECT_GT(Tried, Walked);
}

} // namespace
