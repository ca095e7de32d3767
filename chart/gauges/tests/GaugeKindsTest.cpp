// The gauge kinds in the gallery, and the gallery's looping animation of
// a gauge's value, driven by a clock the test moves.
#include "chart/gauges/GaugeKinds.h"

#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/TypInfo.h"

#include <gtest/gtest.h>

TEST(GaugeKinds, KindsInTheGallery)
{
  RegisterZuzGaugeSeries();
  RegisterZuzGaugeSeries();
  const struct {
    const char* Class;
    int32_t SubIndex;
    const char* Caption;
  } Rows[] = {
      {"TNumericGauge", 0, "Numeric Gauge"},
      {"TLinearGauge", 0, "Linear Gauge"},
      {"TLinearGauge", 1, "Vertical Gauge"},
      {"TCircularGauge", 0, "Circular Gauge"},
      {"TClockGauge", 0, "Clock"},
      {"TKnobGauge", 0, "KnobGauge"},
      {"TGaugeSeries", 0, "Gauge"},
      {"TActivityGauge", 0, "Activity Gauge"},
      {"TEqualizerSeries", 0, "Equalizer Series"},
      {"TDonutSeries", 0, "Donut"},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    int Found = 0;
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
      TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      if (T->SeriesClass && T->SeriesClass->ClassName() == QLatin1String(R.Class) && T->SubIndex == R.SubIndex) {
        ++Found;
        EXPECT_EQ(T->Caption(), QString::fromLatin1(R.Caption));
        EXPECT_EQ(*T->GalleryPage, QString::fromLatin1(R.Class) == QLatin1String("TDonutSeries")
                                       ? QStringLiteral("Extended")
                                       : QStringLiteral("Gauges"));
        EXPECT_EQ(T->NumGallerySeries, 1);
      }
    }
    EXPECT_EQ(Found, 1) << "registered once";
  }
  EXPECT_NE(GetClass(QStringLiteral("TNumericMarker")), nullptr) << "markers can be read from chart files";
}

TEST(GaugeKinds, GalleryAnimationSweepsTheValue)
{
  EnsureAnimationUnits();
  TAnimationClock Clock;
  TPixelChart C;
  auto* G = Add<TLinearGauge>(C);
  G->PrepareForGallery();
  ASSERT_NE(G->Animation(), nullptr);
  TZuzAnimate* Player = G->Animation()->GetAnimate();
  EXPECT_TRUE(Player->Playing());
  EXPECT_TRUE(Player->Loop());
  EXPECT_TRUE(G->Animation()->TwoWay());
  EXPECT_EQ(G->Animation()->PropertyName(), QStringLiteral("Value"));
  Clock.Pass();
  std::vector<double> Seen;
  for (int I = 0; I < 40; ++I) {
    Clock.Step(250);
    Seen.push_back(G->Value());
  }
  const auto [Low, High] = std::minmax_element(Seen.begin(), Seen.end());
  EXPECT_GE(*Low, 0);
  EXPECT_LE(*High, 100);
  EXPECT_GT(*High - *Low, 1) << "the value moves";
  G->PrepareForGallery();
  EXPECT_EQ(G->Animation()->GetAnimate(), Player) << "made once";
}

// Forms and chart files attach a gauge's change handler by its published
// name; every kind fires it when its value changes.
TEST(GaugeKinds, TheChangeEventIsPublishedOnEveryKind)
{
  RegisterZuzGaugeSeries();
  for (const char* Name : {"TNumericGauge", "TLinearGauge", "TCircularGauge", "TClockGauge", "TKnobGauge"}) {
    SCOPED_TRACE(Name);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(Name));
    ASSERT_NE(Info, nullptr);
    const TPropInfo* Prop = Info->FindProp(QStringLiteral("OnChange"));
    ASSERT_NE(Prop, nullptr);
    EXPECT_EQ(Prop->Kind, tkMethod);
    TPixelChart C;
    auto* G = dynamic_cast<TCustomGauge*>(CreateNewSeries(nullptr, &C, Info));
    ASSERT_NE(G, nullptr);
    int Changes = 0;
    SetMethodProp(G, Prop, std::any(TNotifyEvent([&](TObject*) { ++Changes; })));
    G->SetValue(G->GetValue() + 1);
    EXPECT_EQ(Changes, 1);
  }
}
