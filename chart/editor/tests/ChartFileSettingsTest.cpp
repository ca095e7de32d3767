// Every setting of every registered chart kind survives a chart file: each
// published value of a fresh series, function, tool, animation and chart
// (their pens, brushes, fonts, gradients, shadows and shapes included) set
// to its declared default, saved to a chart file and loaded into a new
// chart, comes back as it was set, and so does a fresh one at its start
// values. The kinds come from the chart's registries, the values from the
// published lists.
//
// And the wider sweep of every registered series kind (gauges, the double
// bar, surface, contour, map, polar and financial kinds included) and of
// every registered function on its series: each published value set away
// from its start and to the values other classes start from (clDefault,
// clNone, clWhite, clBlack, 0, False, an enumeration's first and last
// members, a small picture, another series of the chart for a reference,
// none for each of those two), through a component stream, a binary chart
// file and a text chart file, is read back as it was set.
#include "EditorTestSupport.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartFile.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/ZuzTools.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/TypInfo.h"
#include "platform/tests/PublishedRoundTrip.h"
#include "rtl/Streams.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using TPlace = std::function<TPersistent*(TChart* Chart)>;

// How a chart is saved and read into a new one.
enum class TWay { ComponentStream, BinaryFile, TextFile };
const char* const WayNames[] = {"component stream", "binary chart file", "text chart file"};

void ReadBackBy(TWay Way, TChart& From, TChart& To)
{
  TMemoryStream Stream;
  if (Way == TWay::ComponentStream)
    WriteComponentToStream(Stream, &From);
  else
    SaveChartToStream(&From, Stream, true, Way == TWay::TextFile);
  Stream.SetPosition(0);
  if (Way == TWay::ComponentStream)
    ReadComponentFromStream(Stream, &To);
  else
    LoadChartFromStream(&To, Stream);
}

// The chart Obj (a series, a function, a tool) belongs to.
TCustomChart* ChartOf(TPersistent* Obj)
{
  for (auto* C = dynamic_cast<TComponent*>(Obj); C; C = C->Owner())
    if (auto* Chart = dynamic_cast<TCustomChart*>(C))
      return Chart;
  if (auto* F = dynamic_cast<TZuzFunction*>(Obj); F && F->ParentSeries())
    return ChartOf(F->ParentSeries());
  return nullptr;
}

// For a reference of Owner: the first other series or tool of its chart,
// or the chart itself, of the kind P names.
TPersistent* OtherOfKind(TPersistent* Owner, const TPropInfo* P)
{
  TCustomChart* Chart = ChartOf(Owner);
  const TClassInfo* Kind = P->ObjectType ? ClassInfoOf(*P->ObjectType) : nullptr;
  if (!Chart || !Kind)
    return nullptr;
  std::vector<TComponent*> Candidates{Chart};
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    Candidates.push_back(Chart->GetSeries(I));
  for (TZuzCustomTool* T : Chart->Tools().Items())
    Candidates.push_back(T);
  for (TComponent* C : Candidates)
    if (const TClassInfo* Of = ClassInfoOf(C); C != Owner && Of && Of->InheritsFrom(Kind))
      return C;
  return nullptr;
}

// A chart kind placed in a chart by Place and found again in a chart
// read back by Way by Find.
TRoundTripHost InChart(const TPlace& Place, const TPlace& Find, TWay Way = TWay::BinaryFile)
{
  TRoundTripHost Host;
  Host.MakeFresh = [Place] {
    auto Chart = std::make_shared<TChart>(nullptr);
    TPersistent* Object = Place(Chart.get());
    return TFreshSubject{Chart, Object};
  };
  Host.SaveAndLoad = [Find, Way](const TFreshSubject& Saved) {
    auto Chart = std::make_shared<TChart>(nullptr);
    ReadBackBy(Way, *static_cast<TChart*>(Saved.Keep.get()), *Chart);
    return TFreshSubject{Chart, Find(Chart.get())};
  };
  Host.ReferenceTo = OtherOfKind;
  return Host;
}

struct TSubject {
  String Name;
  TRoundTripHost Host;
};

void AddOnce(std::vector<TSubject>& Subjects, const String& Name, TRoundTripHost Host)
{
  for (const TSubject& S : Subjects)
    if (S.Name == Name)
      return;
  Subjects.push_back({Name, std::move(Host)});
}

// A series of SeriesClass (with a function of FunctionClass when given)
// as the chart's first series; with Other, a line series named Other
// after it for the references to name.
TChartSeries* PlaceSeries(TChart* C, const TClassInfo* SeriesClass, const TClassInfo* FunctionClass, bool Other)
{
  TChartSeries* S = CreateNewSeries(C, C, SeriesClass, FunctionClass);
  if (!FunctionClass) {
    // With points: the items some kinds hold (an organisation chart's
    // boxes) belong to its points.
    ZuzSeedSampleValues(1);
    S->FillSampleValues(3);
    // Points of the user's, which a component stream keeps as well.
    S->ManualData = true;
  }
  if (Other) {
    TChartSeries* O = CreateNewSeries(C, C, FindClassInfo(QStringLiteral("TLineSeries")));
    O->SetName(QStringLiteral("Other"));
  }
  return S;
}

// Every registered series kind and every registered function on its
// series, each once, read back by Way.
void AddSeriesKinds(std::vector<TSubject>& Subjects, TWay Way, bool Other)
{
  const TClassInfo* Line = FindClassInfo(QStringLiteral("TLineSeries"));
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->FunctionClass) {
      const TClassInfo* SeriesClass = T->SeriesClass ? T->SeriesClass : Line;
      const TClassInfo* FunctionClass = T->FunctionClass;
      AddOnce(
          Subjects, FunctionClass->ClassName() + QStringLiteral(" on ") + SeriesClass->ClassName(),
          InChart(
              [SeriesClass, FunctionClass, Other](TChart* C) -> TPersistent* {
                return PlaceSeries(C, SeriesClass, FunctionClass, Other)->FunctionType();
              },
              [](TChart* C) -> TPersistent* { return C->SeriesCount() ? C->GetSeries(0)->FunctionType() : nullptr; },
              Way));
    } else if (T->SeriesClass) {
      const TClassInfo* SeriesClass = T->SeriesClass;
      AddOnce(Subjects, SeriesClass->ClassName(),
              InChart([SeriesClass,
                       Other](TChart* C) -> TPersistent* { return PlaceSeries(C, SeriesClass, nullptr, Other); },
                      [](TChart* C) -> TPersistent* { return C->SeriesCount() ? C->GetSeries(0) : nullptr; }, Way));
    }
  }
}

std::vector<TSubject> RegisteredChartKinds()
{
  std::vector<TSubject> Subjects;
  AddOnce(Subjects, QStringLiteral("TChart"), InChart([](TChart* C) { return C; }, [](TChart* C) { return C; }));
  AddSeriesKinds(Subjects, TWay::BinaryFile, false);
  for (int32_t I = 0; I < ZuzToolTypes().Count(); ++I) {
    const TClassInfo* ToolClass = ZuzToolTypes().Items(I);
    AddOnce(Subjects, ToolClass->ClassName(),
            InChart([ToolClass](TChart* C) -> TPersistent* { return C->Tools().Add(ToolClass); },
                    [](TChart* C) -> TPersistent* { return C->Tools().Count() ? C->Tools().Items(0) : nullptr; }));
  }
  for (int32_t I = 0; I < ZuzAnimationTypes().Count(); ++I) {
    const TClassInfo* AnimationClass = ZuzAnimationTypes().Items(I);
    AddOnce(
        Subjects, AnimationClass->ClassName(),
        // Owned by the chart, as a chart's tools are: the chart here has
        // no owner to free what AddClass gives the chart's owner.
        InChart(
            [AnimationClass](TChart* C) -> TPersistent* {
              return C->Animations().Add(static_cast<TZuzCustomTool*>(AnimationClass->CreateComponent(C)));
            },
            [](TChart* C) -> TPersistent* { return C->Animations().Count() ? C->Animations().Items(0) : nullptr; }));
  }
  return Subjects;
}

// Values that are no settings of the user's, with the reason.
struct TNotASetting {
  const char* Kind;
  const char* PathStart;
  const char* Why;
};
const TNotASetting NotSettings[] = {
    {"TClockGauge", "Time", "the clock shows the time of day"},
    {"TClockGauge", "Value", "the clock shows the time of day"},
    {"TClockGauge", "Hands.", "the hands show the time of day"},
    {"TContourSeries", "Levels.", "automatic levels are worked out from the data and not stored"},
    {"TPolarContourSeries", "Levels.", "automatic levels are worked out from the data and not stored"},
};

bool IsASetting(const String& Kind, const TLostValue& L)
{
  for (const TNotASetting& N : NotSettings)
    if (Kind == QLatin1String(N.Kind) && L.Path.startsWith(QLatin1String(N.PathStart)))
      return false;
  return true;
}

// Registers the tools (a double bar's sub chart is a tool, and streams
// as one); the guard puts the tool gallery back as it was: the editor's
// other tests count its rows.
auto WithToolsRegistered()
{
  const bool HadTools = ZuzToolTypes().IndexOf(ClassInfoFor<TRepaintMonitor>()) >= 0;
  RegisterZuzToolsUnits();
  return qScopeGuard([HadTools] {
    if (!HadTools)
      FinalizeZuzToolsUnits();
  });
}

TEST(ChartFileSettings, EverySettingOfEveryRegisteredKindSurvivesAChartFile)
{
  const auto PutBack = WithToolsRegistered();
  RegisterZuzAnimationUnits();
  const std::vector<TSubject> Subjects = RegisteredChartKinds();
  // The registries hold the kinds the galleries offer: far more than a
  // handful, so that an empty registry cannot pass for a clean one.
  ASSERT_GT(Subjects.size(), 150u);

  String Lost;
  int32_t Tried = 0;
  for (const TSubject& S : Subjects) {
    TRoundTripReport R = FindLostValues(S.Host);
    EXPECT_GT(R.ValuesWalked, 0) << S.Name.toStdString();
    Tried += R.DefaultsTried;
    std::erase_if(R.Lost, [&S](const TLostValue& L) { return !IsASetting(S.Name, L); });
    Lost += DescribeLostValues(S.Name, R.Lost);
  }
  EXPECT_TRUE(Lost.isEmpty()) << Lost.toStdString();
  // Pens, brushes, fonts, gradients and shapes start away from their
  // declared defaults in thousands of places.
  EXPECT_GT(Tried, 1000);
}

// Values the sweep sets that by the series' design come back otherwise,
// with the reason: a kind whose name starts with Kind (any, when empty),
// a value whose path ends with PathEnd, set to Target.
struct TNotKept {
  const char* Kind;
  const char* PathEnd;
  const char* Target;
  const char* Why;
};
const TNotKept NotKept[] = {
    {"", "SeriesColor", "clDefault", "a series without a colour of its own takes the chart's next free palette colour"},
    {"", "", "clDefault at SeriesColor", "what follows the series colour follows the palette colour it takes"},
    {"TFastLineSeries", "LinePen.Color", "clDefault", "the line pen's colour and the series colour are one"},
    {"TVolumeSeries", "LinePen.Color", "clDefault", "the line pen's colour and the series colour are one"},
    // A function's lines drawn by inner fast line or volume series: their
    // pens' colours are those series' colours.
    {"TADXFunction", "LinePen.Color", "clDefault", "the pen's colour is its inner series' colour"},
    {"TAlligatorFunction", "Pen.Color", "clDefault", "the pen's colour is its inner series' colour"},
    {"TMACDFunction", "Pen.Color", "clDefault", "the pen's colour is its inner series' colour"},
    {"TRVIFunction", "SignalPen.Color", "clDefault", "the pen's colour is its inner series' colour"},
    // A map polygon without a colour of its own reads the colour range's
    // colour for its value, through a scale worked out when a range colour
    // is set and again before each drawing. The trial sets StartColor after
    // the points, so the polygons read range colours; the file gives the
    // start colour back before the polygons and their values, and until the
    // chart is drawn they read the end colour. The map's stream test shows
    // the same colours back on the next drawing.
    {"TMapSeries", ".Color", "(a value of trial 5 elsewhere)",
     "a polygon without its own colour reads the colour range, whose scale is worked out again on the next drawing"},
};

bool IsKept(const String& Kind, const TLostValue& L)
{
  for (const TNotKept& N : NotKept)
    if (Kind.startsWith(QLatin1String(N.Kind)) && L.Path.endsWith(QLatin1String(N.PathEnd)) &&
        L.Target == QLatin1String(N.Target))
      return false;
  return IsASetting(Kind, L);
}

// One way a chart is read back per test: each takes a third of the time
// and runs as a shard of its own.
class SeriesSettingsSweep : public ::testing::TestWithParam<TWay> {};

TEST_P(SeriesSettingsSweep, EveryValueOfEveryRegisteredSeriesAndFunctionComesBackAsSet)
{
  const auto PutBack = WithToolsRegistered();
  const TWay Way = GetParam();
  std::vector<TSubject> Subjects;
  AddSeriesKinds(Subjects, Way, true);
  String Table;
  int32_t Walked = 0, Tried = 0;
  for (const TSubject& S : Subjects) {
    const TRoundTripReport R = FindLostSetValues(S.Host);
    EXPECT_GT(R.ValuesWalked, 0) << S.Name.toStdString();
    Walked += R.ValuesWalked;
    Tried += R.ValuesTried;
    for (const TLostValue& L : R.Lost)
      if (IsKept(S.Name, L))
        Table += QStringLiteral("%1 | %2 | %3 | %4 | set %5 | came back %6\n")
                     .arg(S.Name, QLatin1String(WayNames[static_cast<int>(Way)]), L.Path, L.Target, L.Set, L.Loaded);
  }
  EXPECT_TRUE(Table.isEmpty()) << "kind | way | value | tried | as set | as read back\n" << Table.toStdString();
  // The galleries offer well over a hundred series and function kinds, each
  // with dozens of values (pens, brushes, marks, value lists), and each
  // value has at least one other to take: an empty registry or walk cannot
  // pass for a clean one.
  EXPECT_GT(Subjects.size(), 120u);
  EXPECT_GT(Walked, 120 * 40);
  EXPECT_GT(Tried, Walked);
}

INSTANTIATE_TEST_SUITE_P(Ways, SeriesSettingsSweep,
                         ::testing::Values(TWay::ComponentStream, TWay::BinaryFile, TWay::TextFile));

} // namespace
