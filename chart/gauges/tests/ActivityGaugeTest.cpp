// The donut's hole and the activity gauge's rings: their points, colours,
// holes, activity switching, clearing and the list's bounds.
#include "chart/gauges/ActivityGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/gauges/GaugeKinds.h"
#include "chart/io/ChartFile.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "chart/tools/AnnotationTool.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

TEST(DonutSeries, HoleAndFormatting)
{
  TPixelChart C;
  auto* D = Add<TDonutSeries>(C);
  EXPECT_EQ(D->DonutPercent(), 50);
  auto* Pie = Add<TPieSeries>(C);
  Pie->SetDonutPercent(0);
  D->AssignFormatting(Pie);
  EXPECT_EQ(D->DonutPercent(), 50) << "a full pie's format leaves the hole";
  auto* Other = Add<TDonutSeries>(C);
  Other->SetDonutPercent(75);
  D->AssignFormatting(Other);
  EXPECT_EQ(D->DonutPercent(), 75);

  // The activity gauge takes another gauge's back colour along.
  auto* From = Add<TActivityGauge>(C);
  From->SetBackColor(0x445566);
  From->SetDonutPercent(0);
  auto* To = Add<TActivityGauge>(C);
  To->AssignFormatting(From);
  EXPECT_EQ(To->BackColor(), TColor(0x445566));
  EXPECT_EQ(To->DonutPercent(), 50);
}

TEST(ActivityGauge, OneAndThreeActivities)
{
  TPixelChart C;
  C.ColorPalette = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
  auto* G = Add<TActivityGauge>(C);
  EXPECT_EQ(G->AddActivity(30, QStringLiteral("Walk")), 0);
  ASSERT_EQ(G->Count(), 2);
  EXPECT_EQ(G->YValue(0), 70);
  EXPECT_EQ(G->YValue(1), 30);
  EXPECT_EQ(G->ValueColor(0), TColor(0xC0C0C0));
  EXPECT_EQ(G->DonutPercent(), 50);
  EXPECT_EQ(C.SeriesCount(), 1) << "the first activity is the gauge itself";

  G->AddActivity(60, QStringLiteral("Run"));
  G->AddActivity(90, QStringLiteral("Swim"), 0x123456);
  ASSERT_EQ(C.SeriesCount(), 3);
  const struct {
    int Index, Hole;
    TColor Value;
  } Rings[] = {{0, 50, 0x0000FF}, {1, 67, 0x00FF00}, {2, 83, 0x123456}};
  for (const auto& R : Rings) {
    SCOPED_TRACE(R.Index);
    auto* S = dynamic_cast<TDonutSeries*>(C.GetSeries(R.Index));
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->DonutPercent(), R.Hole);
    EXPECT_EQ(S->ValueColor(1), R.Value);
    EXPECT_EQ(S->MultiPie(), mpDisabled);
  }
  EXPECT_EQ(G->ActivityValues().size(), 3u);
  EXPECT_EQ(G->ActivityValues()[0], nullptr) << "entry 0 stands for the gauge";

  G->SetBackColor(0x333333);
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(C.GetSeries(I)->ValueColor(0), TColor(0x333333));
  }
  G->SetActive(false);
  EXPECT_FALSE(C.GetSeries(1)->Active());
  EXPECT_FALSE(C.GetSeries(2)->Active());
  G->SetActive(true);
  EXPECT_TRUE(C.GetSeries(2)->Active());

  EXPECT_THROW(G->Delete(3), EAssertionFailed);
  G->Delete(1);
  EXPECT_EQ(G->ActivityValues().size(), 2u);
  EXPECT_EQ(C.SeriesCount(), 3) << "Delete leaves the rings";

  G->Clear();
  EXPECT_EQ(C.SeriesCount(), 1);
  EXPECT_EQ(G->Count(), 0);
  EXPECT_TRUE(G->ActivityValues().empty());
}

// Each ring is drawn with a pen of the chart's background, so that gaps
// of background part the slices; the chart control is disabled while it
// holds activities and enabled again by the gallery's preparation, which
// starts from an empty gauge.
TEST(ActivityGauge, RingFormatAndTheChartControl)
{
  const struct {
    const char* Name;
    bool Gradient;
    TColor Pen;
  } Cases[] = {
      {"plain chart: its colour", false, 0x00AA00},
      {"chart gradient: its start colour", true, 0x0000BB},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    C.SetColor(0x00AA00);
    C.Gradient()->SetStartColor(0x0000BB);
    C.Gradient()->SetVisible(K.Gradient);
    auto* G = Add<TActivityGauge>(C);
    G->AddActivity(20, QStringLiteral("Read"));
    G->AddActivity(70, QStringLiteral("Write"));
    EXPECT_FALSE(C.Enabled());
    for (int I = 0; I < 2; ++I) {
      auto* Ring = dynamic_cast<TDonutSeries*>(C.GetSeries(I));
      ASSERT_NE(Ring, nullptr);
      EXPECT_EQ(Ring->Pen()->Color(), K.Pen) << I;
      EXPECT_EQ(Ring->Pen()->Width(), 3) << I;
      EXPECT_FALSE(Ring->Marks()->Visible()) << I;
      EXPECT_FALSE(Ring->Shadow()->Visible()) << I;
      EXPECT_FALSE(Ring->ShowInLegend()) << I;
    }
    EXPECT_FALSE(C.GetSeries(1)->ShowInEditor());
    G->PrepareForGallery();
    EXPECT_TRUE(C.Enabled());
    EXPECT_EQ(C.SeriesCount(), 3) << "the two rings before were cleared away";
    EXPECT_EQ(G->ActivityValues().size(), 3u);
  }
  // Without a chart the first activity only formats the gauge: no points.
  TActivityGauge Alone(nullptr);
  EXPECT_EQ(Alone.AddActivity(40, QStringLiteral("Sleep")), 0);
  EXPECT_EQ(Alone.Count(), 0);
  EXPECT_EQ(Alone.MultiPie(), mpDisabled);
  EXPECT_EQ(Alone.Pen()->Width(), 3);
}

TEST(ActivityGauge, SamplesCentreTextAndDrawing)
{
  TPixelChart C;
  auto* G = Add<TActivityGauge>(C);
  G->AddSampleValues(6);
  EXPECT_TRUE(G->ActivityValues().empty()) << "more than five adds none";
  G->AddSampleValues(3);
  EXPECT_EQ(C.SeriesCount(), 3);
  for (int I = 0; I < 3; ++I) {
    const double V = C.GetSeries(I)->YValue(1);
    EXPECT_GE(V, 1);
    EXPECT_LE(V, 99);
  }
  EXPECT_EQ(C.Tools().Count(), 0);
  EXPECT_EQ(G->CenterText()->Position(), ppCenter);
  EXPECT_EQ(C.Tools().Count(), 1) << "the centre text joins the chart when read";
  EXPECT_FALSE(G->CenterText()->ShowInEditor());
  EXPECT_TRUE(G->CenterText()->Shape()->Transparent());
  EXPECT_EQ(G->CenterText()->Shape()->Font()->Size(), 20);
  EXPECT_FALSE(G->ShowInLegend());
  C.SetView3D(true);
  C.Draw();
  EXPECT_FALSE(C.View3D());
}

// The centre text is the gauge's, and its chart's tool once read there:
// it goes once, whichever of the two goes first; a gauge whose chart took
// its text along makes a new one.
TEST(ActivityGauge, TheCentreTextGoesOnceWhicheverGoesFirst)
{
  for (const bool ChartFirst : {false, true}) {
    SCOPED_TRACE(ChartFirst ? "chart first" : "gauge first");
    auto C = std::make_unique<TPixelChart>();
    auto* G = new TActivityGauge(nullptr);
    C->AddSeries(G);
    TAnnotationTool* Text = G->CenterText();
    ASSERT_EQ(C->Tools().IndexOf(Text), 0);
    TFreedWatch Watch;
    Watch.Watch(Text);
    if (ChartFirst) {
      G->SetParentChart(nullptr);
      C.reset();
      EXPECT_TRUE(Watch.Gone(Text));
      ASSERT_NE(G->CenterText(), nullptr);
      EXPECT_EQ(G->CenterText()->Position(), ppCenter);
      delete G;
    } else {
      delete G;
      EXPECT_TRUE(Watch.Gone(Text));
      EXPECT_EQ(C->Tools().Count(), 0);
    }
  }
}

// The centre text travels inside the gauge in a chart file: read back, the
// gauge's own text carries what was set, and the chart holds it once
// instead of a stray copy beside an empty one.
TEST(ActivityGauge, TheCentreTextComesBackFromAChartFile)
{
  RegisterZuzGaugeSeries();
  TBytesStream File;
  {
    TImageTChart Source;
    auto* G = new TActivityGauge(&Source);
    G->SetParentChart(&Source);
    G->AddActivity(40, QStringLiteral("Walk"));
    G->CenterText()->SetText(QStringLiteral("40 %"));
    G->CenterText()->Shape()->Font()->SetSize(9);
    SaveChartToStream(&Source, File);
  }
  File.SetPosition(0);
  TImageTChart Read;
  LoadChartFromStream(&Read, File);
  ASSERT_EQ(Read.SeriesCount(), 1);
  auto* G = dynamic_cast<TActivityGauge*>(Read.GetSeries(0));
  ASSERT_NE(G, nullptr);
  TAnnotationTool* Text = G->CenterText();
  EXPECT_EQ(Text->Text(), QStringLiteral("40 %"));
  EXPECT_EQ(Text->Shape()->Font()->Size(), 9);
  EXPECT_EQ(Text->Position(), ppCenter);
  ASSERT_EQ(Read.Tools().Count(), 1) << "one centre text";
  EXPECT_EQ(Read.Tools().IndexOf(Text), 0);
}

// The activity list is not written: a gauge read from a chart file takes
// the chart's further donuts back as its rings, so that switching it off
// still hides them and clearing still takes them away.
TEST(ActivityGauge, TheRingsComeBackFromAChartFile)
{
  RegisterZuzGaugeSeries();
  for (const int Activities : {0, 1, 3}) {
    SCOPED_TRACE(Activities);
    TBytesStream File;
    {
      TImageTChart Source;
      auto* G = new TActivityGauge(&Source);
      G->SetParentChart(&Source);
      for (int I = 0; I < Activities; ++I)
        G->AddActivity(10.0 * (I + 1), QStringLiteral("Act"));
      SaveChartToStream(&Source, File);
    }
    File.SetPosition(0);
    TImageTChart Read;
    LoadChartFromStream(&Read, File);
    ASSERT_EQ(Read.SeriesCount(), std::max(Activities, 1));
    auto* G = dynamic_cast<TActivityGauge*>(Read.GetSeries(0));
    ASSERT_NE(G, nullptr);
    ASSERT_EQ(G->ActivityValues().size(), static_cast<size_t>(Activities));
    for (int I = 0; I < Activities; ++I)
      EXPECT_EQ(G->ActivityValues()[I], I == 0 ? nullptr : Read.GetSeries(I)) << I;
    G->SetActive(false);
    for (int I = 1; I < Activities; ++I)
      EXPECT_FALSE(Read.GetSeries(I)->Active()) << I;
    G->Clear();
    EXPECT_EQ(Read.SeriesCount(), 1);
  }
}

// A ring the user frees from the chart leaves the gauge's list: the list
// then holds no freed series for switching the gauge or adding another
// activity to reach.
TEST(ActivityGauge, ARingFreedUnderTheGaugeLeavesItsList)
{
  TPixelChart C;
  auto* G = Add<TActivityGauge>(C);
  G->AddActivity(30, QStringLiteral("Walk"));
  G->AddActivity(60, QStringLiteral("Run"));
  G->AddActivity(90, QStringLiteral("Swim"));
  ASSERT_EQ(G->ActivityValues().size(), 3u);
  TDonutSeries* Kept = G->ActivityValues()[2];
  delete G->ActivityValues()[1];
  ASSERT_EQ(G->ActivityValues().size(), 3u) << "the places of the others stay";
  EXPECT_EQ(G->ActivityValues()[1], nullptr);
  EXPECT_EQ(G->ActivityValues()[2], Kept);
  G->SetActive(false);
  EXPECT_FALSE(Kept->Active());
  G->AddActivity(10, QStringLiteral("Row"));
  ASSERT_EQ(G->ActivityValues().size(), 4u);
  ASSERT_EQ(C.SeriesCount(), 3);
  EXPECT_EQ(G->ActivityValues()[3], C.GetSeries(2)) << "the chart's new series is the new ring";
  EXPECT_EQ(Kept->DonutPercent(), 50 / 4 * 2 + 51) << "the rings left take their holes anew";
}
