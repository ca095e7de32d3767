// The gauge kinds in the gallery, and the gallery's looping animation of
// a gauge's value, driven by a clock the test moves.
#include "chart/gauges/GaugeKinds.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzShape.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/gauges/ActivityGauge.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/EqualizerSeries.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/gauges/KnobGauge.h"
#include "chart/io/ChartFile.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "chart/series/PointSeries.h"
#include "chart/series/CircledSeries.h"
#include "platform/ClassRegistry.h"
#include "rtl/Streams.h"
#include "platform/TypInfo.h"

#include <gtest/gtest.h>

// Checks the gauge kinds at three levels: their entries in the series type registry, a live
// gallery animation sampled step by step, and the property data that chart files and forms rely
// on. The two chart file tests are tables of functions run by a loop at their end: one function
// builds a gauge in a source chart, the chart is saved to a memory stream and destroyed, and a
// second function inspects the first series of a fresh chart read from that stream. The remaining
// tests look classes up by name and check their published entries. Several tests register the
// kinds themselves, so they do not depend on another test having run before.
TEST(GaugeKinds, KindsInTheGallery)
{
  // Called twice on purpose: the count of exactly one entry per row further down then also shows
  // that a repeated registration adds no duplicates.
  RegisterZuzGaugeSeries();
  RegisterZuzGaugeSeries();
  // A kind is identified by class and sub-index together, since one class can stand in the gallery
  // more than once: TLinearGauge is "Linear Gauge" at 0 and "Vertical Gauge" at 1. Looking for the
  // class alone would find two entries for it.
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
    // The walk goes on after a match instead of stopping, because a second entry for the same kind
    // has to be counted too.
    for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
      TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
      // The null test comes first, so an entry without a series class is skipped before its class
      // name is asked for.
      if (T->SeriesClass && T->SeriesClass->ClassName() == QLatin1String(R.Class) && T->SubIndex == R.SubIndex) {
        ++Found;
        EXPECT_EQ(T->Caption(), QString::fromLatin1(R.Caption));
        // The comparison binds tighter than the conditional, so it only picks the expected page:
        // "Extended" for the donut, "Gauges" for the other rows.
        EXPECT_EQ(*T->GalleryPage, QString::fromLatin1(R.Class) == QLatin1String("TDonutSeries")
                                       ? QStringLiteral("Extended")
                                       : QStringLiteral("Gauges"));
        EXPECT_EQ(T->NumGallerySeries, 1);
      }
    }
    // A count of 0 means the kind is missing and 2 means it was registered twice. The check does
    // not stop the loop, so the other kinds are still reported.
    EXPECT_EQ(Found, 1) << "registered once";
  }
  // This looks in the class registry, not in the gallery list, as a marker needs to be creatable
  // by name without being a kind the user can pick.
  EXPECT_NE(GetClass(QStringLiteral("TNumericMarker")), nullptr) << "markers can be read from chart files";
}

TEST(GaugeKinds, GalleryAnimationSweepsTheValue)
{
  EnsureAnimationUnits();
  // Declared before the chart, so it is destroyed after it: the clock outlives the gauge and the
  // animation that runs on it.
  TAnimationClock Clock;
  TPixelChart C;
  auto* G = Add<TLinearGauge>(C);
  G->PrepareForGallery();
  // Ends the test here if the gallery gave the gauge no animation, because the lines below go
  // through this pointer.
  ASSERT_NE(G->Animation(), nullptr);
  TZuzAnimate* Player = G->Animation()->GetAnimate();
  EXPECT_TRUE(Player->Playing());
  EXPECT_TRUE(Player->Loop());
  EXPECT_TRUE(G->Animation()->TwoWay());
  EXPECT_EQ(G->Animation()->PropertyName(), QStringLiteral("Value"));
  Clock.Pass();
  // Forty readings, 250 clock units apart, cover 10,000 units in all. They are collected first and
  // judged together, so the test depends on the range the value sweeps and not on the exact curve
  // or on where a single step lands.
  std::vector<double> Seen;
  for (int I = 0; I < 40; ++I) {
    Clock.Step(250);
    Seen.push_back(G->Value());
  }
  // Both names are iterators into the readings, hence the dereferences below. They are valid
  // because the vector holds 40 elements.
  const auto [Low, High] = std::minmax_element(Seen.begin(), Seen.end());
  EXPECT_GE(*Low, 0);
  EXPECT_LE(*High, 100);
  // Staying within 0..100 would also hold for a value that stands still; the spread of more than 1
  // is what proves movement.
  EXPECT_GT(*High - *Low, 1) << "the value moves";
  // Preparing the same gauge again must keep the player it already has. Comparing the pointers
  // shows this, where comparing settings could not tell a second, equal player from the first.
  G->PrepareForGallery();
  EXPECT_EQ(G->Animation()->GetAnimate(), Player) << "made once";
}

// What a user sets on a gauge comes back from a chart file, also where a
// kind's own default differs from its base's.
TEST(GaugeKinds, SettingsSurviveAChartFile)
{
  // Each row pairs a function that sets up the source with one that inspects the copy. The
  // inspecting functions return void because a failed ASSERT leaves by a plain return; it ends
  // only that function, and the loop goes on with the next row.
  const struct {
    const char* Name;
    std::function<TChartSeries*(TImageTChart&)> Make;
    std::function<void(TChartSeries*)> Check;
  } Rows[] = {
      {"classic gauge turned, with its needle pen and face gradient",
       [](TImageTChart& C) -> TChartSeries* {
         // The gauge is given the chart as its owner and is not deleted here. SetParentChart is a
         // separate step that puts it among the chart's series, which is where the reading side
         // looks for it.
         auto* G = new TGaugeSeries(&C);
         G->SetParentChart(&C);
         G->SetRotationAngle(200);
         G->Pen()->SetColor(0x0000FF);
         G->CircleGradient()->SetStartColor(0x00FF00);
         G->SetShowInLegend(true);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TGaugeSeries*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_EQ(G->RotationAngle(), 200);
         EXPECT_EQ(G->Pen()->Color(), TColor(0x0000FF));
         EXPECT_EQ(G->CircleGradient()->StartColor(), TColor(0x00FF00));
         EXPECT_TRUE(G->ShowInLegend());
       }},
      // Each set to what its constructor does not start from.
      {"classic gauge with its end point and shadow shown, its centre and its gradient hidden",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TGaugeSeries(&C);
         G->SetParentChart(&C);
         G->EndPoint()->SetVisible(true);
         G->Center()->SetVisible(false);
         G->Center()->Gradient()->SetVisible(false);
         G->Shadow()->SetVisible(true);
         G->SetCircled(false);
         G->SetLabelsInside(false);
         // Zero is a real setting here: the declared default is 3, so a zero that was left out of
         // the file would come back as 3. The setter is called SetDistance, but the value is read
         // through HandDistance.
         G->SetDistance(0);
         // The value of -5 lies inside the new range -20..0 but outside the 0..100 a new gauge
         // has. It therefore comes back only if the range is restored as well and no clamping to
         // the old limits sticks to the value on the way.
         G->SetMin(-20);
         G->SetMax(0);
         G->SetValue(-5);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TGaugeSeries*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_TRUE(G->EndPoint()->Visible());
         EXPECT_FALSE(G->Center()->Visible());
         EXPECT_FALSE(G->Center()->Gradient()->Visible());
         EXPECT_TRUE(G->Shadow()->Visible());
         EXPECT_FALSE(G->Circled());
         EXPECT_FALSE(G->LabelsInside());
         EXPECT_EQ(G->HandDistance(), 0);
         EXPECT_EQ(G->Minimum(), -20);
         EXPECT_EQ(G->Maximum(), 0);
         EXPECT_EQ(G->Value(), -5);
       }},
      {"knob turned by the mouse, scale inside, no highlight, end point shown",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TKnobGauge(&C);
         G->SetParentChart(&C);
         G->SetActiveCenter(true);
         G->SetAxisInside(true);
         G->HighLight()->SetVisible(false);
         // White, no middle colour and top to bottom are also what a plain gradient starts with,
         // as PlainGradient below spells out. A file that left them out as defaults would bring
         // back the knob's own highlight instead.
         G->HighLight()->SetStartColor(clWhite);
         G->HighLight()->SetMidColor(clNone);
         G->HighLight()->SetDirection(gdTopBottom);
         G->EndPoint()->SetVisible(true);
         G->GetGreenLine()->Gradient()->SetEndColor(clYellow);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TKnobGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_TRUE(G->ActiveCenter());
         EXPECT_TRUE(G->AxisInside());
         EXPECT_FALSE(G->HighLight()->Visible());
         EXPECT_EQ(G->HighLight()->StartColor(), clWhite);
         EXPECT_EQ(G->HighLight()->MidColor(), clNone);
         EXPECT_EQ(G->HighLight()->Direction(), gdTopBottom);
         EXPECT_TRUE(G->EndPoint()->Visible());
         EXPECT_EQ(G->GetGreenLine()->Gradient()->EndColor(), clYellow);
       }},
      {"knob with its frame shown and a hand away from the centre",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TKnobGauge(&C);
         G->SetParentChart(&C);
         // The frame, the hand's distance and the hand's gradient are each set opposite to a new
         // knob, whose state the next row checks. Together the two rows show that the file carries
         // the setting in both directions.
         G->GetFrame()->SetVisible(true);
         G->GetHand()->SetDistance(10);
         G->GetHand()->Gradient()->SetVisible(true);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TKnobGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_TRUE(G->GetFrame()->Visible());
         EXPECT_EQ(G->GetHand()->Distance(), 10);
         EXPECT_TRUE(G->GetHand()->Gradient()->Visible());
       }},
      {"knob as new: no frame, a flat hand on the centre",
       [](TImageTChart& C) -> TChartSeries* {
         // Nothing is set, so this checks that saving and reading do not switch on parts by
         // themselves, such as a frame or a gradient that the knob's constructor turns off.
         auto* G = new TKnobGauge(&C);
         G->SetParentChart(&C);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TKnobGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_FALSE(G->GetFrame()->Visible());
         EXPECT_EQ(G->GetHand()->Distance(), 0);
         EXPECT_FALSE(G->GetHand()->Gradient()->Visible());
         EXPECT_TRUE(G->HighLight()->Visible());
       }},
      {"donut with no hole",
       [](TImageTChart& C) -> TChartSeries* {
         auto* D = new TDonutSeries(&C);
         D->SetParentChart(&C);
         // A hole of 0 percent has to come back as a value the user chose, not be taken for a
         // setting that is absent.
         D->SetDonutPercent(0);
         return D;
       },
       [](TChartSeries* S) {
         auto* D = dynamic_cast<TDonutSeries*>(S);
         ASSERT_NE(D, nullptr);
         EXPECT_EQ(D->DonutPercent(), 0);
       }},
      {"activity gauge with a black back colour",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TActivityGauge(&C);
         G->SetParentChart(&C);
         G->SetBackColor(clBlack);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TActivityGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_EQ(G->BackColor(), clBlack);
       }},
      {"classic gauge at the default rotation",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TGaugeSeries(&C);
         G->SetParentChart(&C);
         return G;
       },
       [](TChartSeries* S) {
         EXPECT_EQ(dynamic_cast<TGaugeSeries*>(S)->RotationAngle(), 135);
         EXPECT_FALSE(S->ShowInLegend());
       }},
      {"circular gauge hand of half width 4",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TCircularGauge(&C);
         G->SetParentChart(&C);
         G->Hand()->SetHorizSize(4);
         return G;
       },
       [](TChartSeries* S) { EXPECT_EQ(dynamic_cast<TCircularGauge*>(S)->Hand()->HorizSize(), 4); }},
      {"linear gauge with an opaque value area and a white value bar",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TLinearGauge(&C);
         G->SetParentChart(&C);
         G->ValueArea()->SetTransparent(false);
         G->Hand()->SetColor(0xFFFFFF);
         G->Hand()->SetTransparency(0);
         return G;
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TLinearGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_FALSE(G->ValueArea()->Transparent());
         EXPECT_EQ(G->Hand()->Color(), TColor(0xFFFFFF));
         EXPECT_EQ(G->Hand()->Transparency(), 0);
       }},
      {"knob shown in the legend",
       [](TImageTChart& C) -> TChartSeries* {
         auto* G = new TKnobGauge(&C);
         G->SetParentChart(&C);
         // The declared default of this property is 0 for the knob, so true is the value that has
         // to be written.
         G->SetShowInLegend(true);
         return G;
       },
       [](TChartSeries* S) { EXPECT_TRUE(S->ShowInLegend()); }},
      {"equalizer with its peak markers",
       [](TImageTChart& C) -> TChartSeries* {
         auto* E = new TEqualizerSeries(&C);
         E->SetParentChart(&C);
         E->Add(10);
         E->Add(50);
         E->SetDownStep(5);
         // Drawn before it is saved, so the file is written from an equalizer that has already
         // been through a paint with two values, as in a chart on screen. The series count in the
         // check would then reveal markers that had slipped in beside it.
         C.Draw();
         return E;
       },
       [](TChartSeries* S) {
         auto* E = dynamic_cast<TEqualizerSeries*>(S);
         ASSERT_NE(E, nullptr);
         EXPECT_EQ(E->DownStep(), 5);
         EXPECT_EQ(E->Count(), 2);
         EXPECT_EQ(E->HighMarker()->Title(), QStringLiteral("HiMarker"));
         // The count is taken from the chart that was read, where the equalizer has to be the only
         // series; its marker is reached through the equalizer.
         EXPECT_EQ(S->ParentChart()->SeriesCount(), 1) << "the markers are not written as a series of their own";
       }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TBytesStream File;
    {
      // Lives only inside this block. The source chart and its gauge are gone before the file is
      // read, so what the check sees can come only from the stream.
      TImageTChart Source;
      R.Make(Source);
      SaveChartToStream(&Source, File);
    }
    // Saving leaves the position behind the last byte written; without going back to the start,
    // the reader would begin at the end of the data.
    File.SetPosition(0);
    TImageTChart Read;
    LoadChartFromStream(&Read, File);
    // Guards the access to series 0. Unlike a failed ASSERT inside a row's check, this one stands
    // in the test itself and ends it, later rows included.
    ASSERT_GE(Read.SeriesCount(), 1);
    R.Check(Read.GetSeries(0));
  }
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TEqualizerSeries"));
  ASSERT_NE(Info, nullptr);
  const TPropInfo* Marker = Info->FindProp(QStringLiteral("HighMarker"));
  ASSERT_NE(Marker, nullptr) << "published, read only";
}

// Forms and chart files attach a gauge's change handler by its published
// name; every kind fires it when its value changes.
TEST(GaugeKinds, TheChangeEventIsPublishedOnEveryKind)
{
  RegisterZuzGaugeSeries();
  // The classic TGaugeSeries is not in this list; its OnChange entry is looked up in the published
  // lists at the end.
  for (const char* Name : {"TNumericGauge", "TLinearGauge", "TCircularGauge", "TClockGauge", "TKnobGauge"}) {
    SCOPED_TRACE(Name);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(Name));
    ASSERT_NE(Info, nullptr);
    const TPropInfo* Prop = Info->FindProp(QStringLiteral("OnChange"));
    ASSERT_NE(Prop, nullptr);
    // The entry has to be of the method kind, since the handler is attached through SetMethodProp
    // below and not as an ordinary value.
    EXPECT_EQ(Prop->Kind, tkMethod);
    TPixelChart C;
    // Created from the class information found by name instead of by its constructor, so one loop
    // serves the five classes. The cast to the common base gives access to the value of each.
    auto* G = dynamic_cast<TCustomGauge*>(CreateNewSeries(nullptr, &C, Info));
    ASSERT_NE(G, nullptr);
    int Changes = 0;
    // Attached through the published entry and not by assigning the member directly, so a count of
    // 1 shows that the entry reaches the very event that SetValue fires. The lambda is wrapped in
    // TNotifyEvent first because std::any remembers the exact type put into it, and a bare lambda
    // would be stored as a type of its own.
    SetMethodProp(G, Prop, std::any(TNotifyEvent([&](TObject*) { ++Changes; })));
    // Stepping from the current value makes this a real change whatever value the kind starts
    // with. Exactly one call is expected, so an event fired twice for one change fails as well.
    G->SetValue(G->GetValue() + 1);
    EXPECT_EQ(Changes, 1);
  }
}

namespace {
// A gradient set to where a plain gradient starts.
void PlainGradient(TZuzGradient* G)
{
  // These four settings and the ones in ExpectPlainGradient have to stay in step: a value changed
  // in one function only would fail the rows that use the pair.
  G->SetStartColor(clWhite);
  G->SetMidColor(clNone);
  G->SetEndColor(clYellow);
  G->SetDirection(gdTopBottom);
}
// Uses EXPECT throughout, so one run reports each of the four settings that differ and the caller
// goes on to check its other parts.
void ExpectPlainGradient(const TZuzGradient* G)
{
  EXPECT_EQ(G->StartColor(), clWhite);
  EXPECT_EQ(G->MidColor(), clNone);
  EXPECT_EQ(G->EndColor(), clYellow);
  EXPECT_EQ(G->Direction(), gdTopBottom);
}
} // namespace

// The parts a gauge makes start away from where a plain part of their
// kind starts (palette colours, the dial's rings, the clock's radial cap,
// red markers, clear ticks). Set back to the plain part's start by the
// user, they come back so from both kinds of chart file, not as the gauge
// makes them.
TEST(GaugeKinds, PartsSetToWhereAPlainPartStartsComeBackFromAChartFile)
{
  RegisterZuzGaugeSeries();
  // The building functions return nothing here, unlike in the earlier table; the checks find the
  // gauges by their position in the chart that was read.
  const struct {
    const char* Name;
    std::function<void(TImageTChart&)> Make;
    std::function<void(TChartSeries*)> Check;
  } Rows[] = {
      {"numeric face", [](TImageTChart& C) { PlainGradient(Add<TNumericGauge>(C)->Face()->Gradient()); },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TNumericGauge*>(S);
         ASSERT_NE(G, nullptr);
         ExpectPlainGradient(G->Face()->Gradient());
       }},
      {"linear face, scale pens, value bar and peak marker",
       [](TImageTChart& C) {
         auto* G = Add<TLinearGauge>(C);
         PlainGradient(G->Face()->Gradient());
         G->Ticks()->Pen()->SetColor(clBlack);
         G->Ticks()->Brush()->SetStyle(bsSolid);
         G->MinorTicks()->Pen()->SetColor(clBlack);
         // clDefault stands for the colour of the series. It has to come back as this marker value
         // itself, neither resolved to an actual colour nor replaced by the colour the gauge gives
         // the part.
         G->MinorTicks()->SetColor(clDefault);
         G->Hand()->Pen()->SetColor(clBlack);
         G->Hand()->SetColor(clDefault);
         G->MaxValueIndicator()->SetColor(clDefault);
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TLinearGauge*>(S);
         ASSERT_NE(G, nullptr);
         ExpectPlainGradient(G->Face()->Gradient());
         EXPECT_EQ(G->Ticks()->Pen()->Color(), clBlack);
         EXPECT_EQ(G->Ticks()->Brush()->Style(), bsSolid);
         EXPECT_EQ(G->MinorTicks()->Pen()->Color(), clBlack);
         EXPECT_EQ(G->MinorTicks()->Color(), clDefault);
         EXPECT_EQ(G->Hand()->Pen()->Color(), clBlack);
         EXPECT_EQ(G->Hand()->Color(), clDefault);
         EXPECT_EQ(G->MaxValueIndicator()->Color(), clDefault);
       }},
      {"dial face, rings, end point and centre cap shadow",
       [](TImageTChart& C) {
         auto* G = Add<TCircularGauge>(C);
         PlainGradient(G->Face()->Gradient());
         TFramedBorder* F = G->GetFrame();
         // The three rings are separate parts with a gradient each, so each is set and checked: a
         // file that kept only one of them would not pass.
         for (TFrameBrush* Ring : {F->OuterBrush(), F->MiddleBrush(), F->InnerBrush()})
           PlainGradient(Ring->Gradient());
         G->EndPoint()->SetColor(clDefault);
         // One call sets both directions of the shadow, but they are read back as two sizes, so
         // the check asks for 3 in each.
         G->CenterCap()->Shadow()->SetSize(3);
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TCircularGauge*>(S);
         ASSERT_NE(G, nullptr);
         ExpectPlainGradient(G->Face()->Gradient());
         TFramedBorder* F = G->GetFrame();
         for (TFrameBrush* Ring : {F->OuterBrush(), F->MiddleBrush(), F->InnerBrush()})
           ExpectPlainGradient(Ring->Gradient());
         EXPECT_EQ(G->EndPoint()->Color(), clDefault);
         EXPECT_EQ(G->CenterCap()->Shadow()->HorizSize(), 3);
         EXPECT_EQ(G->CenterCap()->Shadow()->VertSize(), 3);
       }},
      {"clock end point shown and centre cap shaded top to bottom",
       [](TImageTChart& C) {
         auto* G = Add<TClockGauge>(C);
         G->EndPoint()->SetVisible(true);
         G->CenterCap()->Gradient()->SetDirection(gdTopBottom);
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TClockGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_TRUE(G->EndPoint()->Visible());
         EXPECT_EQ(G->CenterCap()->Gradient()->Direction(), gdTopBottom);
       }},
      {"dial and knob ticks in a plain pen's black",
       [](TImageTChart& C) {
         // The casts give both pointers the one type the braced list needs. The list is evaluated
         // from left to right, so the dial becomes series 0 and the knob series 1, and the check
         // relies on that order when it fetches the knob by index.
         for (TCircularGauge* G : {static_cast<TCircularGauge*>(Add<TCircularGauge>(C)),
                                   static_cast<TCircularGauge*>(Add<TKnobGauge>(C))}) {
           G->Ticks()->Pen()->SetColor(clBlack);
           G->MinorTicks()->Pen()->SetColor(clBlack);
         }
       },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TCircularGauge*>(S);
         ASSERT_NE(G, nullptr);
         EXPECT_EQ(G->Ticks()->Pen()->Color(), clBlack);
         EXPECT_EQ(G->MinorTicks()->Pen()->Color(), clBlack);
         const auto* K = dynamic_cast<TKnobGauge*>(G->ParentChart()->GetSeries(1));
         ASSERT_NE(K, nullptr);
         EXPECT_EQ(K->Ticks()->Pen()->Color(), clBlack);
         EXPECT_EQ(K->MinorTicks()->Pen()->Color(), clBlack);
       }},
      {"knob face", [](TImageTChart& C) { PlainGradient(Add<TKnobGauge>(C)->Face()->Gradient()); },
       [](TChartSeries* S) {
         auto* G = dynamic_cast<TKnobGauge*>(S);
         ASSERT_NE(G, nullptr);
         ExpectPlainGradient(G->Face()->Gradient());
       }},
  };
  for (const auto& R : Rows) {
    // Each row goes through both formats with a new source, stream and target chart, so 6 rows
    // make 12 round trips and nothing carries over from one to the next.
    for (const bool Text : {false, true}) {
      SCOPED_TRACE(std::string(R.Name) + (Text ? ", text chart file" : ", binary chart file"));
      TBytesStream File;
      {
        TImageTChart Source;
        R.Make(Source);
        // The last argument chooses between text and binary. The loading call below is not told
        // which was used, so it has to handle either from the stream alone.
        SaveChartToStream(&Source, File, true, Text);
      }
      File.SetPosition(0);
      TImageTChart Read;
      LoadChartFromStream(&Read, File);
      ASSERT_GE(Read.SeriesCount(), 1);
      R.Check(Read.GetSeries(0));
    }
  }
}

// Every property the classic gauge, the knob and the equalizer publish,
// with the declared defaults given for them.
TEST(GaugeKinds, PublishedListsOfTheClassicGaugeKnobAndEqualizer)
{
  RegisterZuzGaugeSeries();
  // A marker inside the table, not an expected default. It works because none of the numbers
  // stated below is -2; a property whose declared default really is -2 could not be told from one
  // left open.
  constexpr int64_t Any = -2; // published, its default not stated
  // Defaults are held as 64-bit numbers so that one column can take flags as 0 or 1, plain
  // integers such as 135 and enumeration values such as hsLine.
  const struct {
    const char* Class;
    std::vector<std::pair<const char*, int64_t>> Props;
  } Rows[] = {
      {"TGaugeSeries", {{"Center", Any},          {"Circled", 1},      {"CircleGradient", Any}, {"CirclePen", Any},
                        {"EndPoint", Any},        {"FullRepaint", 0},  {"Maximum", Any},        {"Minimum", Any},
                        {"MinorTickDistance", 0}, {"HandDistance", 3}, {"HandStyle", hsLine},   {"HandWidth", 0},
                        {"LabelsInside", 1},      {"Pen", Any},        {"RotationAngle", 135},  {"ShowInLegend", 0},
                        {"ShapeStyle", gsSlice},  {"TotalAngle", Any}, {"Value", Any},          {"OnChange", Any}}},
      {"TKnobGauge", {{"ActiveCenter", 0},    {"AxisInside", 0}, {"HighLight", Any},
                      {"ShowInLegend", 0},    {"Center", Any},   {"Circled", Any},
                      {"EndPoint", Any},      {"Face", Any},     {"Frame", Any},
                      {"GreenLine", Any},     {"Hand", Any},     {"LabelsInside", Any},
                      {"Maximum", Any},       {"Minimum", Any},  {"MinorTickDistance", Any},
                      {"MinorTicks", Any},    {"RedLine", Any},  {"RotateLabels", Any},
                      {"RotationAngle", Any}, {"Ticks", Any},    {"TotalAngle", Any},
                      {"Value", Any},         {"OnChange", Any}}},
      {"TEqualizerSeries", {{"DegradeHigh", 0}, {"HighMarker", Any}, {"DegradeInterval", Any}, {"DownStep", Any}}},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(R.Class));
    ASSERT_NE(Info, nullptr);
    // The loop goes from the table to the class, so a property newly published by one of these
    // classes is covered only once it is added to the row.
    for (const auto& [Name, Default] : R.Props) {
      SCOPED_TRACE(Name);
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(Name));
      ASSERT_NE(P, nullptr);
      // For an entry marked Any, being found by name is the whole check.
      if (Default != Any) {
        // Asked for separately from the number: where 0 is expected, as for FullRepaint, an entry
        // with no declared default could hold 0 too and pass on the value alone.
        EXPECT_TRUE(P->HasDefault);
        EXPECT_EQ(P->OrdDefault, Default);
      }
    }
  }
}
