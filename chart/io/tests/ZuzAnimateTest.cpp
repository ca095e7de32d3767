// The animation player and the timed animation: where each frame puts an
// animation (fractions, end frames, loops, two-way, inverted, speed
// factor), the timings in their three styles, pause and continue, the
// single step, the events' order, freeing at the end, parents, and the
// faults a player must survive (a failing frame, Speed above 1000,
// Duration 0 with Loop).
#include "chart/io/ZuzAnimate.h"
#include "chart/io/tests/AnimationTestSupport.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// An animation that records the fractions it is given.
class TProbeAnimation : public TZuzAnimation {
public:
  using TZuzAnimation::TZuzAnimation;
  void NextFrame(float Fraction) override { Frames.push_back(Fraction); }
  std::vector<float> Frames;
};

// The clock is declared before the player, so it is built first and destroyed last; the player
// never outlives the clock that drives it.
struct TPlayer {
  TAnimationClock Clock;
  std::unique_ptr<TZuzAnimate> Animate = std::make_unique<TZuzAnimate>(nullptr);
  // The new animation gets the player as its owner and is then put in the player's list. The
  // returned pointer is borrowed: a test may use it until the player or an end handler frees the
  // animation.
  TProbeAnimation* Add(int32_t StartTime = 0, int32_t Duration = 1000)
  {
    auto* A = new TProbeAnimation(Animate.get());
    A->SetStartTime(StartTime);
    A->SetDuration(Duration);
    A->SetAnimate(Animate.get());
    return A;
  }
};

TEST(ZuzAnimate, FramesApplyTheFractionOfElapsedTimeAndEndAtOne)
{
  TPlayer P;
  TProbeAnimation* A = P.Add();
  QStringList Events;
  A->OnBegin = [&](TObject*) { Events << "begin"; };
  A->OnStop = [&](TObject*) { Events << "stop"; };
  A->OnEnd = [&](TZuzAnimation*, bool&) { Events << "end"; };
  P.Animate->OnPlay = [&](TObject*) { Events << "play"; };
  P.Animate->OnStop = [&](TObject*) { Events << "player stop"; };
  P.Animate->Play();
  EXPECT_TRUE(P.Animate->Playing());
  // At 60 frames a second a frame lasts 16.67 ms; the timer works in whole milliseconds, with the
  // fraction dropped.
  EXPECT_EQ(P.Animate->TimerInterval(), 16u);
  P.Clock.Pass(); // frame 0: the window opens, no value yet
  EXPECT_TRUE(A->Frames.empty());
  struct TCase {
    int64_t Step;
    float Fraction;
  };
  // The steps add up to 17, 250, 500 and 999 ms, and dividing by the 1000 ms duration gives the
  // fractions in the table. The sum itself is used just to label failures.
  int64_t Elapsed = 0;
  for (const TCase& C : std::vector<TCase>{{17, 0.017f}, {233, 0.25f}, {250, 0.5f}, {499, 0.999f}}) {
    P.Clock.Step(C.Step);
    Elapsed += C.Step;
    ASSERT_FALSE(A->Frames.empty()) << Elapsed;
    EXPECT_NEAR(A->Frames.back(), C.Fraction, 1e-6) << Elapsed;
  }
  // Emptied so that the next comparison sees the end frames alone. The coming step reaches 1015
  // ms, which is past the duration.
  A->Frames.clear();
  P.Clock.Step(16); // past 999 ms: the animation's own end frame, then the player's
  EXPECT_EQ(A->Frames, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_FALSE(P.Animate->Playing());
  // The animation's stop event comes twice, matching its two end frames, while its end event comes
  // once. The player reports its own stop last, after the animation has finished.
  EXPECT_EQ(Events, (QStringList{"play", "begin", "stop", "stop", "end", "player stop"}));
  EXPECT_EQ(AnimationMultiTimer().Count(), 0) << "the player left the timer";
  EXPECT_FALSE(AnimationMultiTimer().HasThread());
  // A stop outside a pass leaves nothing behind either.
  P.Animate->Play();
  P.Animate->Stop();
  EXPECT_EQ(AnimationMultiTimer().Count(), 0);
  EXPECT_FALSE(AnimationMultiTimer().HasThread());
}

TEST(ZuzAnimate, EndFramesFollowTwoWayAndInverted)
{
  // At 250 of 1000 ms a plain run is at 0.25 and an inverted one at 1 - 0.25 = 0.75. Two-way
  // covers the range out and back in the same time, so both the first and the third quarter give
  // 0.5, inverted or not.
  struct TCase {
    bool TwoWay, Inverted;
    float AtQuarter, AtThreeQuarters;
    // A one-way run records two end values and a two-way run one. An inverted one-way run ends
    // itself at 0, yet the frame from the player's stop still writes 1.
    std::vector<float> End; // the animation's own end, then the player's
  };
  for (const TCase& C : std::vector<TCase>{{false, false, 0.25f, 0.75f, {1, 1}},
                                           {true, false, 0.5f, 0.5f, {1}},
                                           {false, true, 0.75f, 0.25f, {0, 1}},
                                           {true, true, 0.5f, 0.5f, {1}}}) {
    TPlayer P;
    TProbeAnimation* A = P.Add();
    A->SetTwoWay(C.TwoWay);
    A->SetInverted(C.Inverted);
    P.Animate->Play();
    P.Clock.Pass();
    P.Clock.Step(250);
    EXPECT_NEAR(A->Frames.back(), C.AtQuarter, 1e-6) << C.TwoWay << C.Inverted;
    P.Clock.Step(500);
    EXPECT_NEAR(A->Frames.back(), C.AtThreeQuarters, 1e-6) << C.TwoWay << C.Inverted;
    A->Frames.clear();
    // The three steps reach 250, 750 and 1050 ms, so this last one crosses the end of the run.
    P.Clock.Step(300);
    EXPECT_EQ(A->Frames, C.End) << C.TwoWay << C.Inverted;
  }
}

TEST(ZuzAnimate, SpeedFactorPacesTheRunAndSpeedOnlyTheFrames)
{
  TPlayer P;
  TProbeAnimation* A = P.Add();
  P.Animate->SetSpeedFactor(2.0);
  P.Animate->Play();
  P.Clock.Pass();
  // With a factor of 2 the 250 ms count as 500 of 1000, hence 0.5. The next step brings the total
  // to 501 ms, which counts as 1002 and ends the run.
  P.Clock.Step(250);
  EXPECT_NEAR(A->Frames.back(), 0.5f, 1e-6);
  P.Clock.Step(251);
  EXPECT_FALSE(P.Animate->Playing()) << "twice as fast: over after half the time";
  // Above 1000 frames a second the interval stays 1 ms.
  P.Animate->SetSpeed(5000);
  EXPECT_EQ(P.Animate->TimerInterval(), 1u);
  // Zero frames a second must not divide by zero; it gives the same 1000 ms a frame as a speed of
  // 1 would.
  P.Animate->SetSpeed(0);
  EXPECT_FLOAT_EQ(P.Animate->MillisecondsPerFrame(), 1000.0f);
}

TEST(ZuzAnimate, PauseKeepsTheClockAndContinueJumpsToWallClockTime)
{
  TPlayer P;
  TProbeAnimation* A = P.Add();
  QStringList Events;
  P.Animate->OnPause = [&](TObject*) { Events << "pause"; };
  P.Animate->OnContinue = [&](TObject*) { Events << "continue"; };
  P.Animate->Play();
  P.Clock.Pass();
  P.Clock.Step(500);
  P.Animate->Pause();
  EXPECT_TRUE(P.Animate->Paused());
  EXPECT_EQ(A->PlayState(), asPaused);
  // The count is taken after the pause, so a frame recorded during the next two seconds would show
  // as a difference.
  const size_t Before = A->Frames.size();
  P.Clock.Step(2000);
  EXPECT_EQ(A->Frames.size(), Before) << "no frame while paused";
  P.Animate->Play(); // play while paused continues
  EXPECT_TRUE(P.Animate->Playing());
  // The pause is not subtracted from the elapsed time: 500 + 2000 = 2500 ms have gone by since the
  // start, so the first pass after continuing finds the 1000 ms run finished.
  P.Clock.Pass();
  EXPECT_FALSE(P.Animate->Playing()) << "two seconds later the one-second run is over";
  EXPECT_EQ(Events, (QStringList{"pause", "continue"}));
}

TEST(ZuzAnimate, NextFrameStepsOneFrameAndStaysPaused)
{
  TPlayer P;
  TProbeAnimation* A = P.Add();
  P.Animate->NextFrame();
  EXPECT_FALSE(P.Animate->Playing()) << "nothing while stopped";
  P.Animate->Play();
  P.Clock.Pass();
  // Set moves the time without running a pass, so the one recorded frame has to come from
  // NextFrame: 400 of 1000 ms gives 0.4. The call also leaves the running player paused.
  P.Clock.Set(P.Clock.Now() + 400);
  P.Animate->NextFrame();
  EXPECT_TRUE(P.Animate->Paused());
  ASSERT_EQ(A->Frames.size(), 1u);
  EXPECT_NEAR(A->Frames[0], 0.4f, 1e-6);
  P.Animate->Stop();
}

TEST(ZuzAnimate, LoopsRestartAndDurationZeroDoesNotDivideByZero)
{
  TPlayer P;
  TProbeAnimation* A = P.Add(0, 100);
  A->SetLoop(true);
  // A looping animation of no length has no lap to take a fraction or remainder of. Its frames are
  // not checked; the test requires that the player gets through its steps with it in the list.
  TProbeAnimation* Z = P.Add(0, 0);
  Z->SetLoop(true);
  P.Animate->SetLoop(true);
  P.Animate->Play();
  P.Clock.Pass();
  P.Clock.Step(50);
  EXPECT_NEAR(A->Frames.back(), 0.5f, 1e-6);
  P.Clock.Step(100); // 150 ms: 50 ms into the second lap
  EXPECT_NEAR(A->Frames.back(), 0.5f, 1e-6);
  P.Clock.Step(1000);
  EXPECT_TRUE(P.Animate->Playing()) << "the player's loop restarts its clock";
  // With Loop set the player does not finish by itself, so the test has to stop it.
  P.Animate->Stop();
  EXPECT_FALSE(P.Animate->Playing());
}

TEST(ZuzAnimate, TimingFunctionsInTheirThreeStyles)
{
  TZuzAnimation A(nullptr);
  struct TCase {
    TAnimationTiming Timing;
    TAnimationTimingStyle Style;
    float X, Expected;
  };
  const float Half = 0.5f;
  // Expected values follow from the curves. Square out at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
  // exponential in starts at 0.5, not at 0. The long bounce term comes to 0, because 7.5625 / 484
  // equals 1 - 0.984375. Cubic in-out at 0.25 is half the cube of 0.5, or 0.0625, and at 0.75 it
  // is the mirror image.
  const std::vector<TCase> Cases{
      {atLinear, atOut, 0.3f, 0.3f},
      {atSine, atIn, 1.0f, 1.0f - std::cos(1.0f * 3.14159265f / 2)},
      {atSquare, atIn, 0.5f, 0.25f},
      {atSquare, atOut, 0.5f, 0.75f},
      {atExp, atIn, 0.0f, 0.5f},
      {atExp, atIn, 1.0f, 1.0f},
      {atCubic, atIn, 0.5f, 0.125f},
      {atBack, atIn, 0.5f, 4 * 0.125f - 3 * 0.25f},
      {atElastic, atIn, 1.0f, 1.0f},
      {atBounce, atIn, 1.0f, 1.0f},
      {atBounce, atIn, 0.0f, 1.0f - 0.984375f - 7.5625f * (1 - 21.0f / 22) * (1 - 21.0f / 22)},
      {atCubic, atInOut, 0.25f, 0.0625f},
      {atCubic, atInOut, 0.75f, 1.0f - 0.0625f},
  };
  for (const TCase& C : Cases) {
    A.SetTiming(C.Timing);
    A.SetTimingStyle(C.Style);
    EXPECT_NEAR(A.TimingFunction(C.X), C.Expected, 1e-5) << int(C.Timing) << "/" << int(C.Style) << " at " << C.X;
  }
  // In-out passes the middle at a half, whatever the timing.
  for (int T = atSine; T <= atElastic; ++T) {
    A.SetTiming(static_cast<TAnimationTiming>(T));
    A.SetTimingStyle(atInOut);
    EXPECT_NEAR(A.TimingFunction(Half), 0.5f, 1e-5) << T;
  }
}

TEST(ZuzAnimate, AnEndHandlerMayFreeItsAnimation)
{
  TPlayer P;
  TProbeAnimation* A = P.Add();
  TProbeAnimation* Kept = P.Add();
  // The handler does not delete the animation itself; it sets the flag and the player frees it
  // afterwards. Once Stop returns, A points to freed memory and must not be used.
  A->OnEnd = [](TZuzAnimation*, bool& FreeAnimation) { FreeAnimation = true; };
  P.Animate->Play();
  P.Clock.Pass();
  P.Animate->Stop();
  ASSERT_EQ(P.Animate->Animations().Count(), 1);
  EXPECT_EQ(P.Animate->Animations().Get(0), Kept);
  EXPECT_THROW(P.Animate->Animations().Get(1), EArgumentOutOfRangeException);
}

TEST(ZuzAnimate, ParentsDisableTheirChildrenAndLoopsAreRefused)
{
  TPlayer P;
  TProbeAnimation* Parent = P.Add();
  TProbeAnimation* Child = P.Add();
  Child->SetParent(Parent);
  // The child's own flag is left alone; IsEnabled takes the parent's state into account, so the
  // child drops out of playing as well.
  Parent->SetEnabled(false);
  EXPECT_FALSE(Child->IsEnabled());
  P.Animate->Play();
  P.Clock.Pass();
  P.Clock.Step(500);
  EXPECT_TRUE(Child->Frames.empty());
  EXPECT_EQ(Child->PlayState(), asStopped);
  // With no enabled animation the player stops on its second frame.
  EXPECT_FALSE(P.Animate->Playing());
  // A parent that would close a loop is refused.
  Parent->SetParent(Child);
  EXPECT_EQ(Parent->Parent(), nullptr);
  // An animation as its own parent is the shortest possible loop. A refused call throws nothing
  // and keeps the previous parent, here Parent.
  Child->SetParent(Child);
  EXPECT_EQ(Child->Parent(), Parent);
  // Deleting a parent directly leaves the child alive and sets its parent pointer to null.
  delete Parent;
  EXPECT_EQ(Child->Parent(), nullptr);
}

// A player freeing its list frees a parent listed after its child first;
// the child must not then reach back to the parent that is gone.
TEST(ZuzAnimate, FreeingTheListLeavesNoChildWithAFreedParent)
{
  struct TTracked : TZuzAnimation {
    std::vector<const TZuzAnimation*>* Gone;
    std::vector<const TZuzAnimation*>* ParentGoneFirst;
    TTracked(TComponent* AOwner, std::vector<const TZuzAnimation*>* AGone,
             std::vector<const TZuzAnimation*>* AParentGoneFirst)
        : TZuzAnimation(AOwner), Gone(AGone), ParentGoneFirst(AParentGoneFirst)
    {
    }
    ~TTracked() override
    {
      // The parent's address is looked up in the list and never followed, so the check itself
      // stays valid even if the parent has already been destroyed.
      if (Parent() && std::find(Gone->begin(), Gone->end(), Parent()) != Gone->end())
        ParentGoneFirst->push_back(this);
      Gone->push_back(this);
    }
  };
  for (bool ParentFirst : {true, false}) {
    // Declared before the player, so the vectors still exist whenever the player or its list frees
    // an animation that writes to them.
    std::vector<const TZuzAnimation*> Gone, ParentGoneFirst;
    auto Player = std::make_unique<TZuzAnimate>(nullptr);
    auto* A = new TTracked(nullptr, &Gone, &ParentGoneFirst);
    auto* B = new TTracked(nullptr, &Gone, &ParentGoneFirst);
    A->SetAnimate(Player.get());
    B->SetAnimate(Player.get());
    // A is listed first in both rounds and just the roles change, so the result holds whichever
    // end of the list Clear starts from.
    TZuzAnimation* Parent = ParentFirst ? A : B;
    TZuzAnimation* Child = ParentFirst ? B : A;
    Child->SetParent(Parent);
    Player->Animations().Clear();
    EXPECT_EQ(Gone.size(), 2u) << ParentFirst;
    EXPECT_TRUE(ParentGoneFirst.empty()) << ParentFirst;
  }
}

// The class name without its leading "T" and without a trailing
// "Animation" in any case, unless the rest is exactly "Animation".
TEST(ZuzAnimate, DescriptionsComeFromTheClassName)
{
  // Overriding ClassName feeds Description any name without a class having to be declared for each
  // row.
  struct TNamed : TZuzAnimation {
    String Name;
    TNamed(const char* AName) : TZuzAnimation(nullptr), Name(QString::fromLatin1(AName)) {}
    String ClassName() const override { return Name; }
  };
  // The suffix is matched in any case, but the exception for the bare word is exact: "TAnimation"
  // keeps "Animation", while "TANIMATION" is left with nothing.
  const struct {
    const char *ClassName, *Description;
  } Rows[] = {{"TZuzAnimation", "Zuz"},   {"TAnimation", "Animation"}, {"TNumberAnimation", "Number"},
              {"TGrowANIMATION", "Grow"}, {"TANIMATION", ""},          {"TPlain", "Plain"}};
  for (const auto& R : Rows)
    EXPECT_EQ(TNamed(R.ClassName).Description(), QString::fromLatin1(R.Description)) << R.ClassName;
}

TEST(ZuzAnimate, AFailingFrameStopsThePlayer)
{
  class TFailing : public TZuzAnimation {
  public:
    using TZuzAnimation::TZuzAnimation;
    void NextFrame(float) override { throw EConvertError(QStringLiteral("bad value")); }
  };
  TPlayer P;
  auto* A = new TFailing(P.Animate.get());
  A->SetAnimate(P.Animate.get());
  bool Stopped = false;
  P.Animate->OnStop = [&](TObject*) { Stopped = true; };
  P.Animate->Play();
  P.Clock.Pass();
  // Capture starts after frame 0, which sets no value and so cannot throw. The step below brings
  // the first call to NextFrame, and its error text must end up on the error stream while the
  // exception stays inside the player.
  testing::internal::CaptureStderr();
  P.Clock.Step(100);
  const std::string Log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(P.Animate->Playing());
  EXPECT_TRUE(Stopped);
  EXPECT_NE(Log.find("bad value"), std::string::npos) << Log;
}

TEST(ZuzAnimate, AnAnimationPlaysOnItsOwnPlayer)
{
  TAnimationClock Clock;
  TProbeAnimation A(nullptr);
  // The animation had no player, so GetAnimate supplies one that it owns and lists itself in; the
  // caller must not delete it.
  TZuzAnimate* Own = A.GetAnimate();
  ASSERT_NE(Own, nullptr);
  EXPECT_EQ(Own->Owner(), &A);
  EXPECT_EQ(A.Index(), 0);
  EXPECT_EQ(A.DurationFrames(), 60);
  // Frames convert at 60 a second: 30 * 1000 / 60 = 500 ms, and back to 30 without loss. The 60
  // frames above are therefore a default duration of one second.
  A.SetStartFrame(30);
  EXPECT_EQ(A.StartTime(), 500);
  EXPECT_EQ(A.GetStartFrame(), 30);
}

} // namespace
