// Chart animations on real charts: series growth from the minimum and in
// groups, transforms per style, fades, the 3D spin on a 2D chart, the
// progressive lines, random points, the marker swell and the bar
// transition; a transform whose axis or chart is freed; and golden frames
// at fraction 0.5.
#include "chart/io/ChartAnimations.h"
#include "chart/io/tests/AnimationTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

namespace {

// Adds the values one by one, so a point's index is its place in the list: with {5, 10, 20}, point
// 2 is 20. The caller gets a plain pointer and must not use it after the chart is gone.
template <class S>
S* AddSeries(TImageTChart& C, std::initializer_list<double> Values)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  for (double V : Values)
    Series->Add(V);
  return Series;
}

// Returns a copy, so a test can keep one frame's values and compare them after later frames have
// changed the series.
std::vector<double> YsOf(const TChartSeries* S)
{
  std::vector<double> R;
  for (int32_t I = 0; I < S->Count(); ++I)
    R.push_back(S->YValues()->GetValue(I));
  return R;
}

TEST(ChartAnimation, SeriesGrowFromTheirMinimumAndComeBack)
{
  TAnimationClock Clock;
  TImageTChart C;
  auto* S = AddSeries<TBarSeries>(C, {5, 10, 20});
  C.Draw();
  ASSERT_TRUE(C.LeftAxis()->Automatic());
  TSeriesAnimation A(nullptr);
  A.SetChart(&C);
  A.GetAnimate()->Play();
  // Play alone has already set every point to the smallest value, 5, although the clock has not
  // moved yet.
  EXPECT_EQ(YsOf(S), (std::vector<double>{5, 5, 5})) << "before the first frame";
  EXPECT_FALSE(C.LeftAxis()->Automatic()) << "the scale is frozen for the run";
  Clock.Pass();
  Clock.Step(500);
  // Halfway, each point stands at half its real value counted from zero: 20 gives 10. Growth
  // counted from the minimum would give 5 + 15 / 2 = 12.5 instead.
  EXPECT_EQ(YsOf(S), (std::vector<double>{2.5, 5, 10}));
  // Stopping in the middle of the run must put back both the real values and the automatic scale,
  // just as a full run would.
  A.GetAnimate()->Stop();
  EXPECT_EQ(YsOf(S), (std::vector<double>{5, 10, 20}));
  EXPECT_TRUE(C.LeftAxis()->Automatic());
}

TEST(ChartAnimation, DrawEveryGrowsThePointsGroupByGroup)
{
  TImageTChart C;
  auto* S = AddSeries<TBarSeries>(C, {10, 20, 30, 40, 50, 60});
  TSeriesAnimation A(nullptr);
  A.SetSeries(S);
  // Six points in groups of two make three groups, each taking a third of the run. Fraction 1/6 is
  // therefore halfway through the first group: 10 and 20 stand at 5 and 10, and the other points
  // wait at the minimum, 10.
  A.SetDrawEvery(2);
  // The frames are called by hand here, without Play, so the test itself must store the real
  // values before the first frame and call EndAnimation after the last.
  A.StoreValue();
  struct TCase {
    float Fraction;
    std::vector<double> Expected;
  };
  // In play order: a frame writes only the groups up to its own.
  for (const TCase& T : std::vector<TCase>{
           {1.0f / 6, {5, 10, 10, 10, 10, 10}}, {0.5f, {10, 20, 15, 20, 10, 10}}, {1.0f, {10, 20, 30, 40, 50, 60}}}) {
    A.NextFrame(T.Fraction);
    const std::vector<double> Got = YsOf(S);
    // Compared with a tolerance because 1.0f / 6 has no exact float value.
    for (size_t I = 0; I < Got.size(); ++I)
      EXPECT_NEAR(Got[I], T.Expected[I], 1e-4) << "fraction " << T.Fraction << " point " << I;
  }
  A.EndAnimation();
}

TEST(ChartAnimation, TransformsSlideScaleZoomAndTurn)
{
  // The sides differ, so a mix-up of width and height shows: the centre is (50, 25), and a slide
  // from the left starts a full width away, at -100.
  const TRect R{0, 0, 100, 50};
  struct TCase {
    const char* Name;
    // Applied to a new animation for each row, so no setting carries over from one case to the
    // next.
    std::function<void(TTransformAnimation&)> Set;
    float Fraction;
    TPoint3DFloat Translate, Scale;
    float Rotate;
  };
  // A slide covers the part of the way that is still left: from the bottom right at 0.5 that is
  // half of 100 and half of 50, or (50, 25). Slides from the left or top have negative offsets,
  // and at fraction 1 the offset is zero.
  const std::vector<TCase> Cases{
      {"from left at 0",
       [](TTransformAnimation& A) { A.SetTranslateStyle(ttFromLeft); },
       0,
       {-100, 0, 0},
       {1, 1, 1},
       0},
      {"from left at 1", [](TTransformAnimation& A) { A.SetTranslateStyle(ttFromLeft); }, 1, {0, 0, 0}, {1, 1, 1}, 0},
      {"from bottom right at 0.5",
       [](TTransformAnimation& A) { A.SetTranslateStyle(ttFromBottomRight); },
       0.5f,
       {50, 25, 0},
       {1, 1, 1},
       0},
      {"from top at 0.5",
       [](TTransformAnimation& A) { A.SetTranslateStyle(ttFromTop); },
       0.5f,
       {0, -25, 0},
       {1, 1, 1},
       0},
      {"scale both at 0.5",
       [](TTransformAnimation& A) {
         // The slide is switched off so that the expected translation is zero and the case shows
         // the scale alone.
         A.SetTranslateStyle(ttNone);
         A.SetScale(TTransformScale::tsBoth);
       },
       0.5f,
       {0, 0, 0},
       {0.5, 0.5, 1},
       0},
      {"scale vertical at 0.25",
       [](TTransformAnimation& A) {
         A.SetTranslateStyle(ttNone);
         A.SetScale(TTransformScale::tsVertical);
       },
       0.25f,
       {0, 0, 0},
       {1, 0.25, 1},
       0},
      {"zoom out at 0",
       [](TTransformAnimation& A) {
         A.SetTranslateStyle(ttNone);
         // A zoom takes the place of the scale setting: horizontal scaling at fraction 0 would
         // give 0 across and 1 down, but the zoom gives 3 both ways.
         A.SetScale(TTransformScale::tsHorizontal);
         A.SetZoomStyle(tzOut);
       },
       0,
       {0, 0, 0},
       {3, 3, 1},
       0},
      {"zoom out at 1",
       [](TTransformAnimation& A) {
         A.SetTranslateStyle(ttNone);
         A.SetZoomStyle(tzOut);
       },
       1,
       {0, 0, 0},
       {1, 1, 1},
       0},
      {"zoom in at 0.5",
       [](TTransformAnimation& A) {
         A.SetTranslateStyle(ttNone);
         A.SetZoomStyle(tzIn);
       },
       0.5f,
       {0, 0, 0},
       {0.5, 0.5, 1},
       0},
      {"rotate 90 to 0 at 0.5",
       [](TTransformAnimation& A) {
         A.SetTranslateStyle(ttNone);
         // The angle runs from the minimum setting to the maximum even when the "minimum" is the
         // larger: 90 + (0 - 90) * 0.5 = 45.
         A.SetRotateMin(90);
         A.SetRotateMax(0);
       },
       0.5f,
       {0, 0, 0},
       {1, 1, 1},
       45},
  };
  for (const TCase& C : Cases) {
    TTransformAnimation A(nullptr);
    C.Set(A);
    TZuzTransform T;
    // Starts disabled, so the check below proves that ChangeTransform switches it on. That holds
    // for the rows at fraction 1 too: computing the last frame does not disable the transform.
    T.Enabled = false;
    A.ChangeTransform(C.Fraction, &T, R);
    EXPECT_TRUE(T.Enabled) << C.Name;
    EXPECT_TRUE(T.Clip) << C.Name;
    EXPECT_EQ(T.Bounds, R) << C.Name;
    EXPECT_NEAR(T.Origin.X, 50, 1e-6) << C.Name;
    EXPECT_NEAR(T.Origin.Y, 25, 1e-6) << C.Name;
    EXPECT_NEAR(T.Translate.X, C.Translate.X, 1e-4) << C.Name;
    EXPECT_NEAR(T.Translate.Y, C.Translate.Y, 1e-4) << C.Name;
    EXPECT_NEAR(T.Scale.X, C.Scale.X, 1e-4) << C.Name;
    EXPECT_NEAR(T.Scale.Y, C.Scale.Y, 1e-4) << C.Name;
    EXPECT_NEAR(T.Rotate, C.Rotate, 1e-4) << C.Name;
  }
}

TEST(ChartAnimation, AFadeNeverGoesBelowThePartsOwnTransparency)
{
  TAnimationClock Clock;
  TImageTChart C;
  C.Title()->SetCaption(QStringLiteral("Depth"));
  // The title's own transparency is a floor, not the end point of the fade. Halfway the title is
  // at 50, the plain fade from 100 to 0, where a fade from 100 to 30 would be at 65. Once the fade
  // falls below 30, the title stays at 30.
  C.Title()->SetTransparency(30);
  TTransformAnimation A(nullptr);
  A.SetChart(&C);
  A.SetTarget(cpTitle);
  A.SetTranslateStyle(ttNone);
  A.SetFade(tfIn);
  std::vector<int> Seen;
  // Reads the title after the frame has been applied to it, so each entry is the transparency that
  // frame left behind.
  A.OnFrame = [&](TZuzAnimation*, float) { Seen.push_back(C.Title()->Transparency()); };
  A.GetAnimate()->Play();
  Clock.Pass();
  Clock.Step(16);
  Clock.Step(484);
  Clock.Step(600);
  // Three steps give four frames. The first entry is already the 98 of Step(16), so Pass adds
  // none; the last step, which runs past the end, accounts for two.
  ASSERT_EQ(Seen.size(), 4u);
  EXPECT_EQ(Seen[0], 98);
  EXPECT_EQ(Seen[1], 50);
  EXPECT_EQ(Seen[2], 30);
  EXPECT_EQ(C.Title()->Transparency(), 30);
  // The transform object stays on the title after the run and is only disabled, so code that looks
  // at it must test Enabled and not just the pointer.
  ASSERT_TRUE(C.Title()->Transform);
  EXPECT_FALSE(C.Title()->Transform->Enabled) << "the last transform is switched off at the end";
}

// Legend and titles need a full chart: on a bare axis panel they are the
// framework's invalid-cast error; series targets work on any axis panel.
TEST(ChartAnimation, FullChartTargetsOnAnAxisPanelAreAnInvalidCast)
{
  // TImageChart is the bare axis panel. The full chart used by the other tests is TImageTChart,
  // one letter longer.
  TImageChart Panel;
  for (TChartClickedPartStyle Target : {cpLegend, cpTitle, cpFoot, cpSubTitle, cpSubFoot}) {
    TTransformAnimation A(nullptr);
    A.SetChart(&Panel);
    A.SetTarget(Target);
    // The frame is called directly, so the exception comes straight back to the test.
    EXPECT_THROW(A.NextFrame(0.5f), EInvalidCast) << int(Target);
  }
  TTransformAnimation A(nullptr);
  A.SetChart(&Panel);
  A.SetTarget(cpSeries);
  EXPECT_NO_THROW(A.NextFrame(0.5f));
}

// A chart with a custom axis and a transform animation on that axis; the
// animation knows the chart itself or only through its series.
struct TAxisTransformRun {
  // Chart and Anim are created by their member initialisers, so both exist before this body runs.
  explicit TAxisTransformRun(bool OwnChart)
  {
    Series = AddSeries<TLineSeries>(*Chart, {3, 1, 4});
    Custom = Chart->CustomAxes()->Add();
    if (OwnChart)
      Anim->SetChart(Chart.get());
    else
      Anim->SetSeries(Series);
    Anim->SetTarget(cpAxis);
    Anim->SetFade(tfOut);
    Anim->SetAxis(Custom);
  }
  // What the animation writes of itself to a component stream, as text.
  QString Written() const
  {
    // Writing leaves Binary positioned at its end, so it goes back to 0 before the conversion to
    // text reads it.
    TBytesStream Binary, Text;
    WriteComponentToStream(Binary, Anim.get());
    Binary.SetPosition(0);
    ObjectBinaryToText(Binary, Text);
    return QString::fromUtf8(Text.Bytes());
  }

  std::unique_ptr<TImageTChart> Chart = std::make_unique<TImageTChart>();
  // Series and Custom are plain pointers into the chart. A case that frees the axis or the chart
  // must not read through them afterwards.
  TLineSeries* Series = nullptr;
  TChartAxis* Custom = nullptr;
  // Declared after the chart: freed before it unless a case frees it.
  std::unique_ptr<TTransformAnimation> Anim = std::make_unique<TTransformAnimation>(nullptr);
};

// Axes send no free notification: the animation hears the axis leave its
// chart, or the chart itself go, and forgets the axis, whatever it is doing
// then; an axis target without an axis changes no axis. Freed reads show
// under valgrind.
TEST(ChartAnimation, ATransformForgetsItsAxisWhenTheAxisOrItsChartGoes)
{
  // Act does the freeing; the checks after it in the loop are shared by all rows and allow for a
  // chart or an animation that Act has freed.
  struct TCase {
    const char* Name;
    bool OwnChart;
    std::function<void(TAxisTransformRun&, TAnimationClock&)> Act;
  };
  const TCase Cases[] = {
      {"axis freed while playing", true,
       [](TAxisTransformRun& R, TAnimationClock& Clock) {
         R.Anim->GetAnimate()->Play();
         Clock.Pass();
         Clock.Step(100);
         ASSERT_TRUE(R.Custom->Transform);
         EXPECT_TRUE(R.Custom->Transform->Enabled) << "the axis moves while playing";
         // Freed in the middle of the run: the two steps that follow must still play to the end
         // without touching the axis.
         delete R.Custom;
         Clock.Step(400);
         Clock.Step(2000);
         EXPECT_NE(R.Anim->PlayState(), asPlaying) << "played to its end";
       }},
      {"axis freed while stopped, then played", true,
       [](TAxisTransformRun& R, TAnimationClock& Clock) {
         delete R.Custom;
         R.Anim->GetAnimate()->Play();
         Clock.Pass();
         Clock.Step(500);
         Clock.Step(2000);
       }},
      {"axis freed, another made, then streamed", true,
       [](TAxisTransformRun& R, TAnimationClock&) {
         // The custom axis follows the six standard ones in the axes list.
         EXPECT_TRUE(R.Written().contains(QStringLiteral("AxisID = 6")));
         delete R.Custom;
         // The new axis takes the index the freed one had, 6. An animation that still held the old
         // index or pointer could write AxisID for an axis it was never given.
         R.Chart->CustomAxes()->Add();
         EXPECT_FALSE(R.Written().contains(QStringLiteral("AxisID"))) << "no axis, no index written";
       }},
      {"its chart freed", true,
       [](TAxisTransformRun& R, TAnimationClock&) {
         R.Chart.reset();
         EXPECT_EQ(R.Anim->Chart(), nullptr);
       }},
      {"the chart of its series freed", false,
       [](TAxisTransformRun& R, TAnimationClock&) {
         R.Chart.reset();
         EXPECT_EQ(R.Anim->Series(), nullptr);
       }},
      {"the axis's chart freed while playing on another chart", true,
       [](TAxisTransformRun& R, TAnimationClock& Clock) {
         // Here the animation's own chart and the chart of its axis differ, so it must hear the
         // axis's chart go although it plays on another.
         TImageTChart Other;
         R.Anim->SetChart(&Other);
         R.Anim->GetAnimate()->Play();
         Clock.Pass();
         Clock.Step(100);
         R.Chart.reset();
         Clock.Step(2000);
         EXPECT_NE(R.Anim->PlayState(), asPlaying) << "played to its end";
         // Other is destroyed when this lambda returns, while the animation lives on, so the
         // animation lets go of it first.
         R.Anim->SetChart(nullptr);
       }},
      {"its chart let go, then freed", true,
       [](TAxisTransformRun& R, TAnimationClock&) {
         // Letting go of the chart while the axis is still set must not stop the animation from
         // hearing that chart go.
         R.Anim->SetChart(nullptr);
         R.Chart.reset();
       }},
      {"the animation freed first", true,
       [](TAxisTransformRun& R, TAnimationClock&) {
         R.Anim.reset();
         EXPECT_EQ(R.Chart->ListenerCount(), 0) << "no listener left behind";
         // Deleting the axis now would call into the freed animation if a listener had stayed
         // behind.
         delete R.Custom;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TAnimationClock Clock;
    // Declared after the clock, so the chart and the animation are gone before the clock is.
    TAxisTransformRun R(C.OwnChart);
    C.Act(R, Clock);
    if (R.Anim) {
      EXPECT_EQ(R.Anim->Axis(), nullptr);
    }
    if (R.Chart)
      for (int32_t I = 0; I < R.Chart->Axes().Count(); ++I) {
        // Walks the axes that are left, to catch an animation that moved on to another axis after
        // losing its own.
        const TChartAxis* A = R.Chart->Axes().Get(I);
        EXPECT_TRUE(!A->Transform || !A->Transform->Enabled) << "axis " << I << " was never the target";
      }
  }
}

TEST(ChartAnimation, ASpinTurnsA2DChart3DAndBack)
{
  TAnimationClock Clock;
  TImageTChart C;
  AddSeries<TBarSeries>(C, {1, 2});
  C.SetView3D(false);
  // A start other than zero shows that the spin adds to the chart's rotation: a quarter of the run
  // turns it by 90, from 20 to 110. Stopping brings back 20, not the angle reached.
  C.View3DOptions()->SetRotation(20);
  TRotate3DAnimation A(nullptr);
  A.SetChart(&C);
  A.GetAnimate()->Play();
  EXPECT_TRUE(C.View3D());
  EXPECT_FALSE(C.View3DOptions()->Orthogonal());
  Clock.Pass();
  Clock.Step(250);
  EXPECT_NEAR(C.View3DOptions()->RotationFloat(), 20 + 90, 1e-3);
  A.GetAnimate()->Stop();
  EXPECT_FALSE(C.View3D());
  EXPECT_TRUE(C.View3DOptions()->Orthogonal());
  EXPECT_EQ(C.View3DOptions()->Rotation(), 20);
}

TEST(ChartAnimation, LinesAreDrawnProgressivelyAndWholeAtTheirEnd)
{
  TImageTChart C;
  auto* L = AddSeries<TLineSeries>(C, {1, 3, 2});
  // A series that is not a line, so that an animation set on the whole chart meets one it has to
  // pass over.
  auto* B = AddSeries<TBarSeries>(C, {1, 2, 3});
  (void)B;
  TLineAnimation A(nullptr);
  A.SetChart(&C);
  A.NextFrame(0.4f);
  EXPECT_FLOAT_EQ(L->DisplayLast, 0.4f);
  EXPECT_EQ(L->DrawStyle(), dsAll);
  // Play followed at once by Stop: even a run cut short must leave the line whole, with
  // DisplayLast back at 1.
  A.Play();
  A.Stop();
  EXPECT_FLOAT_EQ(L->DisplayLast, 1.0f);
}

TEST(ChartAnimation, RandomPointsGatherAtTheirPlaces)
{
  TImageTChart C;
  auto* S = AddSeries<TLineSeries>(C, {4, 8, 6});
  TRandomPointsAnimation A(nullptr);
  // A fixed seed gives the same start places in each run, so the check that they differ from the
  // real values cannot fail by chance.
  A.Seed(7);
  A.SetSeries(S);
  A.StoreValue();
  A.NextFrame(0);
  const std::vector<double> Start = YsOf(S);
  EXPECT_NE(Start, (std::vector<double>{4, 8, 6}));
  for (double V : Start) {
    // The start places may lie well outside the data, from -4 to 12 for values between 4 and 8.
    EXPECT_GE(V, 4 - 2 * 4.0 - 1e-9);
    EXPECT_LE(V, 4 + 2 * 4.0 + 1e-9);
  }
  A.NextFrame(0.5f);
  const std::vector<double> Half = YsOf(S);
  const std::vector<double> Real{4, 8, 6};
  // Each point moves in a straight line from its start to its real place, so at 0.5 it is at the
  // mean of the two: a start of 0 and a value of 4 give 2.
  for (size_t I = 0; I < Real.size(); ++I)
    EXPECT_NEAR(Half[I], (Start[I] + Real[I]) / 2, 1e-9);
  A.NextFrame(1);
  EXPECT_EQ(YsOf(S), Real);
  A.EndAnimation();
}

TEST(ChartAnimation, AMarkerSwellsAndReturns)
{
  TImageTChart C;
  auto* L = AddSeries<TLineSeries>(C, {1, 2, 3, 4, 5});
  L->Pointer()->SetVisible(true);
  TCustomExpandAnimation A(nullptr);
  EXPECT_EQ(A.Duration(), 200);
  EXPECT_TRUE(A.TwoWay());
  // Names the marker of point 3 of this series as the part to swell; it must be set before
  // StoreValue.
  A.FPart = TChartClickedPart{cpSeriesPointer, 3, L, nullptr};
  A.StoreValue();
  // Fraction 1 is the peak of the swell, not the return: the size goes from 4 to 14 here, is 9 at
  // 0.5, and only EndAnimation brings it back to 4.
  A.NextFrame(1.0f);
  EXPECT_EQ(L->Pointer()->Get(3)->HorizSize(), 4 + 10);
  EXPECT_EQ(L->Pointer()->Get(3)->VertSize(), 4 + 10);
  EXPECT_EQ(L->Pointer()->InternalGet(2)->HorizSize(), 4) << "only that point";
  A.NextFrame(0.5f);
  EXPECT_EQ(L->Pointer()->Get(3)->HorizSize(), 4 + 5);
  A.EndAnimation();
  EXPECT_EQ(L->Pointer()->Get(3)->HorizSize(), 4);
  A.FPart.Part = cpSeries;
  EXPECT_EQ(A.GetPointer(), nullptr);
}

TEST(ChartAnimation, BarsMorphFromTheirOldRectanglesOnly)
{
  TAnimationClock Clock;
  TImageTChart C;
  auto* Line = AddSeries<TLineSeries>(C, {1, 2, 3});
  auto* Bars = AddSeries<TBarSeries>(C, {1, 2, 3});
  // A fixed scale keeps the foot of the bars in place when a value changes, which the check on
  // Bottom below depends on.
  C.LeftAxis()->SetMinMax(0, 10);
  TSeriesTransitionAnimation A(nullptr);
  A.SetChart(&C);
  // Records the old rectangles, one list per series in chart order, so it has to come before the
  // values change. Play then records the new ones, which is why Dest has four bars and Source
  // three.
  A.Before();
  ASSERT_EQ(A.Source().size(), 2u);
  EXPECT_TRUE(A.Source()[0].empty()) << "a line series has no rectangles";
  ASSERT_EQ(A.Source()[1].size(), 3u);
  Bars->YValues()->SetValue(0, 9);
  Bars->Add(5); // not in the records: keeps its own bounds
  (void)Line;
  A.GetAnimate()->Play();
  ASSERT_EQ(A.Dest()[1].size(), 4u);
  Clock.Pass();
  Clock.Step(500);
  // Copied out of the lists, because Source is empty once the transition has stopped.
  const TRect From = A.Source()[1][0], To = A.Dest()[1][0];
  // Without a real difference between the two tops, the halfway check would pass even if nothing
  // moved.
  ASSERT_NE(From.Top, To.Top);
  TRect R{1, 2, 3, 4};
  A.GetBar(Bars, 0, R);
  // The distance is halved and rounded, then added to the old edge: a top going from 100 to 40
  // would be at 100 - 30 = 70.
  EXPECT_EQ(R.Top, From.Top + static_cast<int32_t>(std::lround((To.Top - From.Top) * 0.5)));
  EXPECT_EQ(R.Bottom, From.Bottom);
  // Filled with marker values that must come back untouched, since bar 3 has no old rectangle to
  // start from.
  TRect Own{1, 2, 3, 4};
  A.GetBar(Bars, 3, Own);
  EXPECT_EQ(Own, (TRect{1, 2, 3, 4}));
  EXPECT_TRUE(static_cast<bool>(Bars->OnCalcBounds));
  A.GetAnimate()->Stop();
  EXPECT_FALSE(static_cast<bool>(Bars->OnCalcBounds)) << "the hook goes at the end";
  EXPECT_TRUE(A.Source().empty());
}

// After waits for the play on the real timer, its frames handed to this
// thread; it returns once the transition has ended and cleaned up.
TEST(ChartAnimation, AfterWaitsForTheTransitionOnTheRealTimer)
{
  TImageTChart C;
  auto* Bars = AddSeries<TBarSeries>(C, {1, 2, 3});
  TSeriesTransitionAnimation A(nullptr);
  A.SetChart(&C);
  // Kept short because this run takes real time.
  A.SetDuration(30);
  int Frames = 0;
  A.OnFrame = [&](TZuzAnimation*, float) { ++Frames; };
  A.Before();
  Bars->YValues()->SetValue(2, 1);
  A.After();
  EXPECT_FALSE(A.GetAnimate()->Playing());
  // How many frames a real timer delivers varies from run to run, so only a lower bound is
  // checked.
  EXPECT_GE(Frames, 1) << "at least the final frame";
  EXPECT_FALSE(static_cast<bool>(Bars->OnCalcBounds));
}

// What a user sees halfway: bars grown to half their height, and a chart
// whose line has been drawn to half its length.
TEST(ChartAnimation, GoldenFramesHalfway)
{
  {
    TImageTChart C(240, 160);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    AddSeries<TBarSeries>(C, {4, 8, 6, 10});
    C.LeftAxis()->SetMinMax(0, 10);
    TSeriesAnimation A(nullptr);
    A.SetChart(&C);
    A.StoreValue();
    A.NextFrame(0.5f);
    // Drawn after the frame has changed the values and before EndAnimation puts them back; on the
    // fixed scale the bars stand at 2, 4, 3 and 5.
    C.Draw();
    EXPECT_GOLDEN(C.Image, QStringLiteral("series_growth_half"), 8, 40);
    A.EndAnimation();
  }
  {
    TImageTChart C(240, 160);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    auto* L = AddSeries<TLineSeries>(C, {2, 8, 3, 9, 4, 7});
    L->LinePen()->SetWidth(2);
    TLineAnimation A(nullptr);
    A.SetSeries(L);
    A.NextFrame(0.5f);
    C.Draw();
    EXPECT_GOLDEN(C.Image, QStringLiteral("progressive_line_half"), 8, 40);
  }
  {
    TImageTChart C(240, 160);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    AddSeries<TBarSeries>(C, {4, 8, 6, 10});
    C.LeftAxis()->SetMinMax(0, 10);
    C.Draw();
    TTransformAnimation A(nullptr);
    A.SetChart(&C);
    A.SetTranslateStyle(ttFromTop);
    // Slide and scale act together in this picture: at 0.5 the series is half its width and still
    // half the height of its bounds above its place.
    A.SetScale(TTransformScale::tsHorizontal);
    A.StoreValue();
    A.NextFrame(0.5f); // draws
    EXPECT_GOLDEN(C.Image, QStringLiteral("series_slide_half"), 8, 40);
    A.EndAnimation();
  }
}

} // namespace
