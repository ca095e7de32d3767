// Wind rose labels and mirroring, the clock's hands, labels, time and
// timer (on a manual clock), and rose petals single and stacked, with
// their clicks; golden images of each kind.
#include "chart/series/special/RoseSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// A 2D chart without margins or axes whose radius axis spans 0 .. 10.
struct TRoseChart {
  TRoseChart() : Chart(300, 200)
  {
    auto C = std::make_unique<TRoseCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    FixPlainScale(Chart, 0, 10, 0, 10);
  }
  // Recorded only: the recorded unclip saves no region, so a real clip
  // would leave the process-wide clip stack unbalanced.
  class TRoseCanvas : public TRecordingCanvas {
  public:
    void ClipEllipse(const TRect&, bool) override { Rec("ClipEllipse"); }
    // From, tip, head width and height, arrow percentage.
    void Arrow(bool, const TPoint& From, const TPoint& To, int32_t W, int32_t H, int32_t, int32_t, double Pct) override
    {
      Rec("Arrow3D", {double(From.X), double(From.Y), double(To.X), double(To.Y), double(W), double(H), Pct});
    }
  };
  template <class S>
  S* AddSeries()
  {
    auto* Series = Add<S>(Chart);
    Series->Pointer()->SetVisible(false);
    return Series;
  }
  TImageChart Chart;
  TRoseCanvas* Canvas;
};

} // namespace

TEST(WindRoseSeries, CompassLabels)
{
  const struct {
    double Angle;
    bool Mirror;
    const char* Text;
  } Cases[] = {
      {0, false, "N"},       {360, false, "N"},    {44.6, false, "NW"}, {45, false, "NW"},
      {22.5, false, "NNW"},  {22.4, false, ""},    {14.5, false, ""},   {15.5, false, ""},
      {14.6, false, "NNNW"}, {90, false, "W"},     {90, true, "E"},     {270, false, "E"},
      {337.5, false, "NNE"}, {67.5, false, "WNW"}, {135, true, "SE"},   {100, false, ""},
  };
  TWindRoseSeries S(nullptr);
  for (const auto& K : Cases) {
    S.SetMirrorLabels(K.Mirror);
    String Text = QStringLiteral("?");
    S.GetCircleLabel(K.Angle, 0, Text);
    EXPECT_EQ(Text, QString::fromLatin1(K.Text)) << K.Angle << " " << K.Mirror;
  }
}

TEST(WindRoseSeries, MirroredAnglesAndSubGallery)
{
  TRoseChart P;
  auto* S = P.AddSeries<TWindRoseSeries>();
  EXPECT_TRUE(S->AngleLabels()->Visible());
  EXPECT_EQ(S->RotationAngle(), 90);
  S->AddXY(90, 10);
  EXPECT_EQ(S->GetxValue(0), 90);
  S->SetMirrorAngles(true);
  EXPECT_EQ(S->GetxValue(0), 270);

  QStringList Entries;
  S->CreateSubGallery([&](const String& Name) { Entries << Name; });
  ASSERT_FALSE(Entries.isEmpty());
  EXPECT_EQ(Entries.last(), ZuzMsg_Mirrored);
  EXPECT_EQ(Entries.at(Entries.size() - 2), ZuzMsg_NoCircle);
  TWindRoseSeries Other(nullptr);
  S->SetSubGallery(&Other, int32_t(Entries.size()) - 1);
  EXPECT_TRUE(Other.MirrorAngles());
}

// Copies: a wind rose takes both mirror flags from another; a clock's
// formatting takes the three hands (arrow, head height and width, size,
// fill, outline, visibility), the style and the centre marker.
TEST(WindRoseAndClock, CopiesTakeTheirOwnSettings)
{
  TWindRoseSeries RoseA(nullptr), RoseB(nullptr);
  RoseA.SetMirrorAngles(true);
  RoseA.SetMirrorLabels(true);
  RoseB.Assign(&RoseA);
  EXPECT_TRUE(RoseB.MirrorAngles());
  EXPECT_TRUE(RoseB.MirrorLabels());

  TClockSeries A(nullptr), B(nullptr);
  const auto Hands = [](TClockSeries& S) { return std::array<TClockHand*, 3>{S.Hours(), S.Minutes(), S.Seconds()}; };
  for (int32_t I = 0; I < 3; ++I) {
    TClockHand* H = Hands(A)[static_cast<size_t>(I)];
    H->SetArrow(11 + I);
    H->SetHeight(21 + I);
    H->SetWidth(31 + I);
    H->SetSize(41 + I);
    H->Brush()->SetColor(static_cast<TColor>(0x010203 + I));
    H->Pen()->SetWidth(2 + I);
    H->SetVisible(I != 1);
  }
  A.SetStyle(cssDecimal);
  A.Center()->SetStyle(psDiamond);
  A.Center()->SetHorizSize(9);
  B.AssignFormatting(&A);
  for (int32_t I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    const TClockHand* H = Hands(B)[static_cast<size_t>(I)];
    EXPECT_EQ(H->Arrow(), 11 + I);
    EXPECT_EQ(H->Height(), 21 + I);
    EXPECT_EQ(H->Width(), 31 + I);
    EXPECT_EQ(H->Size(), 41 + I);
    EXPECT_EQ(H->Brush()->Color(), static_cast<TColor>(0x010203 + I));
    EXPECT_EQ(H->Pen()->Width(), 2 + I);
    EXPECT_EQ(H->Visible(), I != 1);
  }
  EXPECT_EQ(B.Style(), cssDecimal);
  EXPECT_EQ(B.Center()->Style(), psDiamond);
  EXPECT_EQ(B.Center()->HorizSize(), 9);
}

TEST(ClockSeries, HandAnglesAndLabels)
{
  const std::array<double, 3> A = TClockSeries::HandAngles(EncodeTime(15, 30, 0, 0));
  EXPECT_DOUBLE_EQ(A[0], -105);
  EXPECT_DOUBLE_EQ(A[1], 180);
  EXPECT_DOUBLE_EQ(A[2], 360);
  const std::array<double, 3> B = TClockSeries::HandAngles(EncodeTime(0, 0, 15, 500));
  EXPECT_DOUBLE_EQ(B[2], 360 - 15.5 * 6);

  const struct {
    double Angle;
    TClockSeriesStyle Style;
    const char* Text;
  } Cases[] = {
      {0, cssRoman, "XII"}, {0, cssDecimal, "12"},  {30, cssRoman, "XI"},  {30, cssDecimal, "11"},
      {330, cssRoman, "I"}, {270, cssRoman, "III"}, {90, cssDecimal, "9"},
  };
  TClockSeries S(nullptr);
  for (const auto& K : Cases) {
    S.SetStyle(K.Style);
    String Text;
    S.GetCircleLabel(K.Angle, 0, Text);
    EXPECT_EQ(Text, QString::fromLatin1(K.Text)) << K.Angle;
  }
}

TEST(ClockSeries, TimeTimerAndAxes)
{
  TManualClock Clock;
  TRoseChart P;
  P.Chart.SetAxisVisible(true);
  auto* S = Add<TClockSeries>(P.Chart);
  // The clock hides the chart's axes and gives them back when deactivated.
  EXPECT_FALSE(P.Chart.AxisVisible());
  EXPECT_EQ(S->AngleIncrement(), 30);
  EXPECT_EQ(S->Count(), 1);
  EXPECT_FALSE(S->ShowInLegend());

  TDateTime Fake = EncodeTime(10, 8, 42, 0);
  S->CurrentTime = [&] { return Fake; };
  EXPECT_EQ(S->ClockTime(), Fake);
  S->OnGetTime = [](TClockSeries*, TDateTime& T) { T += EncodeTime(1, 0, 0, 0); };
  EXPECT_DOUBLE_EQ(S->ClockTime(), Fake + EncodeTime(1, 0, 0, 0));
  S->OnGetTime = nullptr;

  // The timer repaints once a second while the clock runs.
  int Repaints = 0;
  P.Chart.OnInvalidate = [&] { ++Repaints; };
  EXPECT_TRUE(S->Timer()->Enabled());
  Clock.Advance(1000);
  EXPECT_EQ(Repaints, 1);
  Clock.Advance(1000);
  EXPECT_EQ(Repaints, 2);

  // A custom time stands and stops the timer.
  S->SetTime(EncodeTime(15, 30, 0, 0));
  S->SetCustomTime(true);
  EXPECT_FALSE(S->Timer()->Enabled());
  Fake = EncodeTime(1, 1, 1, 0);
  EXPECT_EQ(S->ClockTime(), EncodeTime(15, 30, 0, 0));
  EXPECT_EQ(S->LegendString(0, TLegendTextStyle(0)), TimeToStr(EncodeTime(15, 30, 0, 0)));
  Repaints = 0;
  Clock.Advance(3000);
  EXPECT_EQ(Repaints, 0);
  S->SetCustomTime(false);
  EXPECT_TRUE(S->Timer()->Enabled());
  EXPECT_EQ(S->ClockTime(), Fake);

  S->SetActive(false);
  EXPECT_TRUE(P.Chart.AxisVisible());
  EXPECT_FALSE(S->Timer()->Enabled());
}

// The timer runs whenever the clock is active, custom time or not: only
// switching CustomTime on stops it. A clock showing a custom time keeps
// repainting, so that hands an OnGetTime handler moves keep moving.
TEST(ClockSeries, TimerRunsWhileTheClockIsActive)
{
  const struct {
    const char* Name;
    std::function<void(TClockSeries*)> Steps;
    bool Runs;
  } Cases[] = {
      {"a custom time", [](TClockSeries* S) { S->SetTime(EncodeTime(15, 30, 0, 0)); }, true},
      {"a custom time, switched off and on",
       [](TClockSeries* S) {
         S->SetTime(EncodeTime(15, 30, 0, 0));
         S->SetActive(false);
         S->SetActive(true);
       },
       true},
      {"CustomTime switched on, then off and on",
       [](TClockSeries* S) {
         S->SetCustomTime(true);
         S->SetActive(false);
         S->SetActive(true);
       },
       true},
      {"CustomTime switched on", [](TClockSeries* S) { S->SetCustomTime(true); }, false},
      {"switched off", [](TClockSeries* S) { S->SetActive(false); }, false},
      {"a custom time, switched off",
       [](TClockSeries* S) {
         S->SetTime(EncodeTime(15, 30, 0, 0));
         S->SetActive(false);
       },
       false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TManualClock Clock;
    TRoseChart P;
    auto* S = Add<TClockSeries>(P.Chart);
    K.Steps(S);
    int Repaints = 0;
    P.Chart.OnInvalidate = [&] { ++Repaints; };
    EXPECT_EQ(S->Timer()->Enabled(), K.Runs);
    Clock.Advance(1000);
    Clock.Advance(1000);
    Clock.Advance(1000);
    EXPECT_EQ(Repaints, K.Runs ? 3 : 0);
    EXPECT_EQ(S->Timer()->Enabled(), K.Runs);
  }
  // The hands an OnGetTime handler turns follow it at each tick.
  TManualClock Clock;
  TRoseChart P;
  auto* S = Add<TClockSeries>(P.Chart);
  S->SetTime(EncodeTime(15, 30, 0, 0));
  S->SetActive(false);
  S->SetActive(true);
  int32_t Ticks = 0;
  S->OnGetTime = [&Ticks](TClockSeries*, TDateTime& T) { T += Ticks * EncodeTime(0, 0, 1, 0); };
  QStringList Legends;
  P.Chart.OnInvalidate = [&] {
    ++Ticks;
    Legends << S->LegendString(0, TLegendTextStyle(0));
  };
  Clock.Advance(1000);
  Clock.Advance(1000);
  EXPECT_EQ(Legends, QStringList({TimeToStr(EncodeTime(15, 30, 1, 0)), TimeToStr(EncodeTime(15, 30, 2, 0))}));
}

TEST(ClockSeries, HandsDrawnAsArrowsToTheirTips)
{
  TRoseChart P;
  auto* S = Add<TClockSeries>(P.Chart);
  S->SetTime(EncodeTime(3, 0, 0, 0));
  P.Canvas->Log.clear();
  P.Chart.Draw();
  // Three arrows from the centre (the recording canvas logs the 3D arrow).
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("Arrow3D")).size(), 3);
  S->Seconds()->SetVisible(false);
  P.Canvas->Log.clear();
  P.Chart.Draw();
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("Arrow3D")).size(), 2);
}

TEST(RoseSeries, PetalsSingleAndStacked)
{
  TRoseChart P;
  auto* A = P.AddSeries<TRoseSeries>();
  const double Angles[] = {0, 90, 180, 270};
  for (int32_t I = 0; I < 4; ++I)
    A->AddPolar(Angles[I], I + 1);
  P.Chart.Draw();
  const int32_t CX = A->CircleXCenter(), CY = A->CircleYCenter(), R = A->AxisXRadius;
  const auto Px = [&](double V) { return int32_t(std::lround(R * V / 10)); };
  std::array<TPoint, 4> Petal;
  // The petal of the point at 270 closes back to the first angle at radius 4.
  ASSERT_TRUE(A->CalcPolygon(3, Petal));
  EXPECT_EQ(Petal[0], (TPoint{CX, CY}));
  EXPECT_EQ(Petal[1], (TPoint{CX, CY + Px(4)}));
  EXPECT_EQ(Petal[2], (TPoint{CX + Px(4), CY}));
  EXPECT_EQ(Petal[3], (TPoint{CX, CY}));
  EXPECT_EQ(A->MaxYValue(), 4);

  auto* B = P.AddSeries<TRoseSeries>();
  for (int32_t I = 0; I < 4; ++I)
    B->AddPolar(Angles[I], 3);
  B->SetMultiRose(mrStacked);
  EXPECT_EQ(A->MultiRose(), mrStacked);
  P.Chart.Draw();
  // The upper rose's first petal runs from radius 1 (the lower rose) to 4.
  ASSERT_TRUE(B->CalcPolygon(0, Petal));
  EXPECT_EQ(Petal[0], (TPoint{CX + Px(1), CY}));
  EXPECT_EQ(Petal[1], (TPoint{CX + Px(4), CY}));
  EXPECT_EQ(Petal[2], (TPoint{CX, CY - Px(4)}));
  EXPECT_EQ(Petal[3], (TPoint{CX, CY - Px(1)}));
  EXPECT_EQ(A->MaxYValue(), 7);
  EXPECT_EQ(B->MaxYValue(), 7);
  EXPECT_EQ(B->MaxXValue(), 7) << "the X list holds the values too";
  EXPECT_EQ(B->MinYValue(), 3) << "the minimum is the rose's own";

  const struct {
    const char* Name;
    TRoseSeries* Series;
    TPoint At;
    int32_t Expected;
  } Clicks[] = {
      {"lower petal", A, {CX + Px(0.5), CY - Px(0.3)}, 0},
      {"upper petal", B, {CX + Px(2.5), CY - Px(1)}, 0},
      {"upper rose at the centre", B, {CX + 1, CY - 1}, -1},
      {"upper petal of the third point", B, {CX - Px(2), CY + Px(2)}, 2},
      {"outside", B, {CX + Px(5), CY + Px(5)}, -1},
  };
  for (const auto& K : Clicks)
    EXPECT_EQ(K.Series->Clicked(K.At.X, K.At.Y), K.Expected) << K.Name;
}

// Taking the style of the first rose found, in chart order: the first
// rose itself keeps its own, a later one takes the first one's.
TEST(RoseSeries, TakingTheOtherRosesStyle)
{
  const struct {
    const char* Name;
    bool AskFirst;
    TMultiRose First, Second;
  } Cases[] = {
      {"the first rose keeps its style", true, mrStacked, TMultiRose::mrNone},
      {"a later rose takes the first one's", false, mrStacked, mrStacked},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TRoseChart P;
    auto* A = P.AddSeries<TRoseSeries>();
    A->SetMultiRose(mrStacked);
    auto* B = P.AddSeries<TRoseSeries>();
    ASSERT_EQ(B->MultiRose(), TMultiRose::mrNone);
    (K.AskFirst ? A : B)->SetOtherRoses(false);
    EXPECT_EQ(A->MultiRose(), K.First);
    EXPECT_EQ(B->MultiRose(), K.Second);
  }
}

TEST(RoseSeries, OnePointDrawsNothing)
{
  TRoseChart P;
  auto* S = P.AddSeries<TRoseSeries>();
  S->AddPolar(45, 5);
  P.Canvas->Log.clear();
  P.Chart.Draw();
  std::array<TPoint, 4> Petal;
  EXPECT_FALSE(S->CalcPolygon(0, Petal));
  EXPECT_TRUE(P.Canvas->Calls(QStringLiteral("Polygon")).isEmpty());
}

TEST(RoseSeries, KindsInTheGallery)
{
  RegisterRoseSeries();
  RegisterRoseSeries();
  bool Clock = false, WindRose = false, Rose = false;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (!T->SeriesClass)
      continue;
    Clock |= T->SeriesClass->ClassName() == QLatin1String("TClockSeries");
    if (T->SeriesClass->ClassName() == QLatin1String("TWindRoseSeries")) {
      EXPECT_FALSE(WindRose);
      WindRose = true;
      EXPECT_EQ(*T->Description, QStringLiteral("Wind Rose"));
      EXPECT_EQ(*T->GalleryPage, QStringLiteral("Other"));
    }
    if (T->SeriesClass->ClassName() == QLatin1String("TRoseSeries")) {
      EXPECT_FALSE(Rose);
      Rose = true;
      EXPECT_EQ(*T->Description, QStringLiteral("Rose"));
    }
  }
  EXPECT_TRUE(WindRose);
  EXPECT_TRUE(Rose);
  EXPECT_FALSE(Clock);
  EXPECT_NE(FindClassInfo(QStringLiteral("TClockSeries")), nullptr);
  EXPECT_EQ(TRoseSeries(nullptr).GetEditorClass(), QStringLiteral("TRoseSeriesEditor"));
}

TEST(RoseSeries, Goldens)
{
  const auto WindRose = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TWindRoseSeries>(C);
    S->SetSeriesColor(clNavy);
    S->Brush()->SetStyle(bsSolid);
    S->SetTransparency(40);
    const double Values[] = {4, 6, 9, 5, 3, 2, 4, 7};
    for (int32_t I = 0; I < 8; ++I)
      S->AddXY(I * 45, Values[I]);
    C.LeftAxis()->SetMinMax(0, 10);
    C.BottomAxis()->SetMinMax(0, 10);
    S->SetAngleIncrement(45);
  };
  const auto Clock = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    auto* S = Add<TClockSeries>(C);
    S->SetTime(EncodeTime(15, 30, 20, 0));
  };
  const auto Rose = [](TImageTChart& C) {
    C.Legend()->SetVisible(false);
    const double Lower[] = {3, 2, 4, 1, 3, 2}, Upper[] = {2, 3, 1, 3, 2, 4};
    for (const double* Values : {Lower, Upper}) {
      auto* S = Add<TRoseSeries>(C);
      S->Pointer()->SetVisible(false);
      for (int32_t I = 0; I < 6; ++I)
        S->AddPolar(I * 60, Values[I]);
      S->SetMultiRose(mrStacked);
    }
    C.GetSeries(0)->SetSeriesColor(clTeal);
    C.GetSeries(1)->SetSeriesColor(clYellow);
    C.LeftAxis()->SetMinMax(0, 8);
    C.BottomAxis()->SetMinMax(0, 8);
  };
  const TGoldenChartCase Cases[] = {
      {"windrose_2d", false, 300, 260, WindRose},
      {"clock_2d", false, 260, 260, Clock},
      {"rose_stacked_2d", false, 300, 260, Rose},
      {"rose_stacked_3d", true, 300, 260, Rose},
  };
  for (const auto& K : Cases)
    CheckChartGoldens(K);
}

// Where the hands point: from the centre to the circle point at the hand's
// angle (turned by the rotation of 90, so 12 is up), Size percent beyond
// half the radius, with each hand's head width and height and arrow
// percentage 50. At 03:00:00 the hour hand points right, the
// others up; at 09:45:30 the hour hand points 82.5 degrees left of up, the
// minute hand left, the second hand down.
TEST(ClockSeries, HandTipsAtTheirAngles)
{
  const struct {
    TDateTime Time;
    double Hour, Minute, Second; // degrees clockwise from up
  } Cases[] = {
      {EncodeTime(3, 0, 0, 0), 90, 0, 0},
      {EncodeTime(9, 45, 30, 0), 292.5, 270, 180},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Hour);
    TRoseChart P;
    auto* S = Add<TClockSeries>(P.Chart);
    S->SetTime(K.Time);
    P.Canvas->Log.clear();
    P.Chart.Draw();
    const QStringList Arrows = P.Canvas->Calls(QStringLiteral("Arrow3D("));
    ASSERT_EQ(Arrows.size(), 3);
    const int32_t Cx = S->CircleXCenter(), Cy = S->CircleYCenter();
    const double Rx = S->XRadius(), Ry = S->YRadius();
    ASSERT_GT(Rx, 20);
    const struct {
      double Clockwise;
      int32_t Size, Width, Height;
    } Hands[] = {{K.Hour, 30, 14, 20}, {K.Minute, 70, 10, 16}, {K.Second, 80, 0, 0}};
    for (int32_t I = 0; I < 3; ++I) {
      const auto& H = Hands[I];
      const double T = H.Clockwise * std::numbers::pi / 180;
      const double F = H.Size * 0.01 + 1;
      const auto Tx = Cx + static_cast<int32_t>(std::nearbyint(Rx * F * 0.5 * std::sin(T)));
      const auto Ty = Cy - static_cast<int32_t>(std::nearbyint(Ry * F * 0.5 * std::cos(T)));
      EXPECT_EQ(
          Arrows[I],
          QStringLiteral("Arrow3D(%1,%2,%3,%4,%5,%6,50)").arg(Cx).arg(Cy).arg(Tx).arg(Ty).arg(H.Width).arg(H.Height))
          << "hand " << I;
    }
  }
}

// A wind rose with mirrored angles places a point of angle 90 where an
// unmirrored one places angle 270.
TEST(WindRoseSeries, MirroredPointPlacedAtTheMirrorAngle)
{
  TRoseChart P;
  auto* Mirrored = P.AddSeries<TWindRoseSeries>();
  auto* At270 = P.AddSeries<TWindRoseSeries>();
  auto* At90 = P.AddSeries<TWindRoseSeries>();
  Mirrored->SetMirrorAngles(true);
  Mirrored->AddXY(90, 10);
  At270->AddXY(270, 10);
  At90->AddXY(90, 10);
  P.Chart.Draw();
  EXPECT_EQ(Mirrored->CalcXPos(0), At270->CalcXPos(0));
  EXPECT_EQ(Mirrored->CalcYPos(0), At270->CalcYPos(0));
  EXPECT_NE(Mirrored->CalcXPos(0), At90->CalcXPos(0));
}

// The chart gets its axes back however the clock leaves it: taken off,
// freed, or moved to another chart (which then hides its own).
TEST(ClockSeries, LeavingTheChartGivesItsAxesBack)
{
  const struct {
    const char* Name;
    std::function<void(TClockSeries*, TCustomAxisPanel*)> Leave;
  } Cases[] = {
      {"taken off", [](TClockSeries* S, TCustomAxisPanel*) { S->SetParentChart(nullptr); }},
      {"freed", [](TClockSeries* S, TCustomAxisPanel*) { delete S; }},
      {"moved", [](TClockSeries* S, TCustomAxisPanel* Other) { S->SetParentChart(Other); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TRoseChart P, Other;
    P.Chart.SetAxisVisible(true);
    Other.Chart.SetAxisVisible(true);
    auto* S = new TClockSeries(nullptr);
    S->SetParentChart(&P.Chart);
    ASSERT_FALSE(P.Chart.AxisVisible());
    K.Leave(S, &Other.Chart);
    EXPECT_TRUE(P.Chart.AxisVisible());
    if (K.Name == std::string("moved")) {
      EXPECT_FALSE(Other.Chart.AxisVisible());
      S->SetParentChart(nullptr);
      EXPECT_TRUE(Other.Chart.AxisVisible());
      delete S;
    } else if (K.Name != std::string("freed"))
      delete S;
  }
}

// Gallery samples: small labels and pointers on a flat chart; the wind rose
// every 45 degrees, the clock with a gradient face and one sample point.
TEST(WindRoseAndClock, GallerySamples)
{
  const struct {
    const char* Name;
    std::function<TCustom2DPolarSeries*(TCustomAxisPanel&)> Make;
    double AngleIncrement;
    bool Gradient;
  } Cases[] = {
      {"wind rose", [](TCustomAxisPanel& C) -> TCustom2DPolarSeries* { return Add<TWindRoseSeries>(C); }, 45, false},
      {"clock", [](TCustomAxisPanel& C) -> TCustom2DPolarSeries* { return Add<TClockSeries>(C); }, 90, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TRoseChart P;
    TCustom2DPolarSeries* S = K.Make(P.Chart);
    S->PrepareForGallery();
    EXPECT_EQ(S->CircleLabelsFont()->Size(), 6);
    EXPECT_EQ(S->Pointer()->HorizSize(), 2);
    EXPECT_EQ(S->Pointer()->VertSize(), 2);
    EXPECT_EQ(S->AngleIncrement(), K.AngleIncrement);
    EXPECT_EQ(S->Brush()->Gradient()->Visible(), K.Gradient);
    P.Chart.SetView3D(false);
    S->GalleryChanged3D(true);
    EXPECT_FALSE(P.Chart.View3D()) << "flat even when the gallery asks for 3D";
  }
  TClockSeries Clock(nullptr);
  EXPECT_EQ(Clock.NumSampleValues(), 1);
  EXPECT_EQ(Clock.CountLegendItems(), 1);
  EXPECT_EQ(Clock.LegendItemColor(0), clNone);
  EXPECT_EQ(Clock.GetEditorClass(), QStringLiteral("TClockEditor"));
  EXPECT_EQ(TWindRoseSeries(nullptr).GetEditorClass(), QStringLiteral("TWindRoseEditor"));
}

// A new clock: Roman figures on a solid, circled face turned so 12 is up,
// one point of value 0, no pointer, a round centre marker, the timer
// ticking every second; drawn, the pointer (when shown) sits on the tip
// of the second hand and the centre marker on the centre.
TEST(ClockSeries, NewClockAndItsMarkers)
{
  TRoseChart P;
  auto* S = Add<TClockSeries>(P.Chart);
  EXPECT_EQ(S->Style(), cssRoman);
  EXPECT_EQ(S->Brush()->Style(), bsSolid);
  EXPECT_TRUE(S->AngleLabels()->Visible());
  EXPECT_EQ(S->RotationAngle(), 90);
  EXPECT_TRUE(S->Circled());
  ASSERT_EQ(S->Count(), 1);
  EXPECT_EQ(S->YValues()->GetValue(0), 0);
  EXPECT_FALSE(S->Pointer()->Visible());
  EXPECT_EQ(S->Center()->Style(), psCircle);
  EXPECT_FALSE(S->CustomTime());
  EXPECT_EQ(S->Timer()->Interval(), 1000u);
  EXPECT_TRUE(S->Timer()->Enabled());

  S->SetTime(EncodeTime(0, 0, 15, 0)); // the second hand points right
  S->Pointer()->SetVisible(true);
  S->Pointer()->SetStyle(psCircle);
  S->Pointer()->SetHorizSize(3);
  S->Pointer()->SetVertSize(3);
  S->Center()->SetHorizSize(5);
  S->Center()->SetVertSize(5);
  P.Canvas->Log.clear();
  P.Chart.Draw();
  const int32_t Cx = S->CircleXCenter(), Cy = S->CircleYCenter();
  const auto Tip = Cx + static_cast<int32_t>(std::nearbyint(S->XRadius() * (80 * 0.01 + 1) * 0.5));
  const QStringList Log = P.Canvas->Log;
  const auto At = [&](const QString& Entry) { return Log.indexOf(Entry); };
  const int Pointer = At(QStringLiteral("Ellipse(%1,%2,%3,%4)").arg(Tip - 3).arg(Cy - 3).arg(Tip + 3).arg(Cy + 3));
  const int Centre = At(QStringLiteral("Ellipse(%1,%2,%3,%4)").arg(Cx - 5).arg(Cy - 5).arg(Cx + 5).arg(Cy + 5));
  EXPECT_GE(Pointer, 0) << Log.join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(Centre, Pointer) << "the centre marker last";
}

// With a transparency the clock blends its background and then its hands
// over the chart's area; a rose petal blends over the box of its two outer
// corners and the centre (the recording canvas does not blend by itself).
TEST(RoseSeries, TransparencyBlendsWhereTheKindsSay)
{
  // A chart like TRoseChart's over a canvas that lists blending passes.
  struct TBlendChart {
    class TCanvas : public TBlendStepsCanvas {
    public:
      void ClipEllipse(const TRect&, bool) override { Rec("ClipEllipse"); }
    };
    TBlendChart() : Chart(300, 200)
    {
      auto Owned = std::make_unique<TCanvas>();
      Canvas = Owned.get();
      Chart.SetInternalCanvas(std::move(Owned));
      FixPlainScale(Chart, 0, 10, 0, 10);
    }
    TImageChart Chart;
    TCanvas* Canvas;
  };
  for (const int32_t Transparency : {0, 30}) {
    SCOPED_TRACE(Transparency);
    {
      TBlendChart B;
      TImageChart& Chart = B.Chart;
      auto* Canvas = B.Canvas;
      auto* Clock = Add<TClockSeries>(Chart);
      Clock->SetTime(EncodeTime(3, 0, 0, 0));
      Clock->SetTransparency(Transparency);
      // The background blends over the chart's area as it stands before
      // the clock makes room for its labels, the hands over what is left.
      TRect Before;
      Chart.OnBeforeDrawSeries = [&](TObject*) { Before = Chart.ChartRect; };
      Canvas->Steps.clear();
      Chart.Draw();
      const auto Begin = [](const TRect& R) {
        return QStringLiteral("begin %1,%2,%3,%4 30").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom);
      };
      EXPECT_EQ(Canvas->Steps,
                Transparency ? QStringList({Begin(Before), "end", Begin(Chart.ChartRect), "end"}) : QStringList());
    }
    TBlendChart B;
    TImageChart& Chart = B.Chart;
    auto* Canvas = B.Canvas;
    auto* Rose = Add<TRoseSeries>(Chart);
    Rose->Pointer()->SetVisible(false);
    Rose->AddPolar(0, 4);
    Rose->AddPolar(90, 4);
    Rose->SetTransparency(Transparency);
    Canvas->Steps.clear();
    Chart.Draw();
    if (!Transparency) {
      EXPECT_TRUE(Canvas->Steps.isEmpty());
      continue;
    }
    // Petal 0 from angle 0 to 90 at radius 4, petal 1 from 90 back to 0.
    const int32_t Cx = Rose->CircleXCenter(), Cy = Rose->CircleYCenter();
    std::array<TPoint, 4> P0, P1;
    ASSERT_TRUE(Rose->CalcPolygon(0, P0));
    ASSERT_TRUE(Rose->CalcPolygon(1, P1));
    const auto Box = [&](const std::array<TPoint, 4>& P) {
      return QStringLiteral("begin %1,%2,%3,%4 30")
          .arg(std::min({P[1].X, P[2].X, Cx}))
          .arg(std::min({P[1].Y, P[2].Y, Cy}))
          .arg(std::max({P[1].X, P[2].X, Cx}))
          .arg(std::max({P[1].Y, P[2].Y, Cy}));
    };
    EXPECT_EQ(Canvas->Steps, QStringList({Box(P0), "end", Box(P1), "end"}));
  }
}

// A clock read back from a chart file is in a chart whose axes the file
// gives back as the user left them: shown again under an active clock,
// hidden beside an inactive one.
TEST(ClockSeries, AChartReadBackKeepsTheAxesAsTheUserLeftThem)
{
  RegisterZuzSpecialSeries();
  const struct {
    const char* Name;
    bool Active;
    bool AxesShown;
  } Cases[] = {
      {"active clock, axes shown again", true, true},
      {"inactive clock, axes hidden", false, false},
  };
  const struct {
    const char* Name;
    void (*Copy)(TCustomChart&, TCustomChart&);
  } Ways[] = {{"component stream", CopyChartThroughFile}, {"text", CopyChartThroughText}};
  for (const auto& K : Cases)
    for (const auto& W : Ways) {
      SCOPED_TRACE(std::string(K.Name) + ", " + W.Name);
      TImageTChart A;
      auto* S = new TClockSeries(&A);
      S->SetParentChart(&A);
      ASSERT_FALSE(A.AxisVisible()) << "the clock hides the axes it joins";
      S->SetActive(K.Active);
      A.SetAxisVisible(K.AxesShown);
      TImageTChart B;
      W.Copy(A, B);
      ASSERT_EQ(B.SeriesCount(), 1);
      EXPECT_EQ(B.GetSeries(0)->Active(), K.Active);
      EXPECT_EQ(B.AxisVisible(), K.AxesShown);
    }
}
