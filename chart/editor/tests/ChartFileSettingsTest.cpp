// Every setting of every registered chart kind survives a chart file: each
// published value of a fresh series, function, tool, animation and chart
// (their pens, brushes, fonts, gradients, shadows and shapes included) set
// to its declared default, saved to a chart file and loaded into a new
// chart, comes back as it was set, and so does a fresh one at its start
// values. The kinds come from the chart's registries, the values from the
// published lists.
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
#include "platform/tests/PublishedRoundTrip.h"
#include "rtl/Streams.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using TPlace = std::function<TPersistent*(TChart* Chart)>;

// A chart kind placed in a chart by Place and found again in a chart
// read from a file by Find.
TRoundTripHost InChart(const TPlace& Place, const TPlace& Find)
{
  TRoundTripHost Host;
  Host.MakeFresh = [Place] {
    auto Chart = std::make_shared<TChart>(nullptr);
    TPersistent* Object = Place(Chart.get());
    return TFreshSubject{Chart, Object};
  };
  Host.SaveAndLoad = [Find](const TFreshSubject& Saved) {
    TMemoryStream File;
    SaveChartToStream(static_cast<TChart*>(Saved.Keep.get()), File);
    File.SetPosition(0);
    auto Chart = std::make_shared<TChart>(nullptr);
    LoadChartFromStream(Chart.get(), File);
    return TFreshSubject{Chart, Find(Chart.get())};
  };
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

std::vector<TSubject> RegisteredChartKinds()
{
  std::vector<TSubject> Subjects;
  AddOnce(Subjects, QStringLiteral("TChart"), InChart([](TChart* C) { return C; }, [](TChart* C) { return C; }));
  const TClassInfo* Line = FindClassInfo(QStringLiteral("TLineSeries"));
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->FunctionClass) {
      const TClassInfo* SeriesClass = T->SeriesClass ? T->SeriesClass : Line;
      const TClassInfo* FunctionClass = T->FunctionClass;
      AddOnce(
          Subjects, FunctionClass->ClassName() + QStringLiteral(" on ") + SeriesClass->ClassName(),
          InChart(
              [SeriesClass, FunctionClass](TChart* C) -> TPersistent* {
                return CreateNewSeries(C, C, SeriesClass, FunctionClass)->FunctionType();
              },
              [](TChart* C) -> TPersistent* { return C->SeriesCount() ? C->GetSeries(0)->FunctionType() : nullptr; }));
    } else if (T->SeriesClass) {
      const TClassInfo* SeriesClass = T->SeriesClass;
      AddOnce(Subjects, SeriesClass->ClassName(),
              InChart(
                  [SeriesClass](TChart* C) -> TPersistent* {
                    // With points: the items some kinds hold (an organisation
                    // chart's boxes) belong to its points.
                    TChartSeries* S = CreateNewSeries(C, C, SeriesClass);
                    ZuzSeedSampleValues(1);
                    S->FillSampleValues(3);
                    return S;
                  },
                  [](TChart* C) -> TPersistent* { return C->SeriesCount() ? C->GetSeries(0) : nullptr; }));
    }
  }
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

TEST(ChartFileSettings, EverySettingOfEveryRegisteredKindSurvivesAChartFile)
{
  // The tool gallery goes back to what it was: the editor's other tests
  // count its rows.
  const bool HadTools = ZuzToolTypes().IndexOf(ClassInfoFor<TRepaintMonitor>()) >= 0;
  RegisterZuzToolsUnits();
  const auto PutBack = qScopeGuard([HadTools] {
    if (!HadTools)
      FinalizeZuzToolsUnits();
  });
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

} // namespace
