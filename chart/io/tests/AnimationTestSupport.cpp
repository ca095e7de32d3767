/*
 * Feeds the shared timer's tick from FNow and makes its passes on request, so a test decides both
 * when time moves and when events fire.
 */
#include "chart/io/tests/AnimationTestSupport.h"

#include "chart/io/AnimationTools.h"

TAnimationClock::TAnimationClock(int64_t StartMs) : FNow(StartMs)
{
  SetAnimateTickSource([this] { return FNow; });
  AnimationMultiTimer().SetManualPasses(true);
}

TAnimationClock::~TAnimationClock()
{
  AnimationMultiTimer().SetManualPasses(false);
  SetAnimateTickSource(nullptr);
}

void TAnimationClock::Step(int64_t Ms)
{
  FNow += Ms;
  Pass();
}

void TAnimationClock::Pass() { AnimationMultiTimer().RunPass(); }

void TAnimationClock::Run(int64_t Total, int64_t Ms)
{
  // Total rounds up to whole steps: Run(400, 3) makes 134 of them, 402 ms.
  for (int64_t T = 0; T < Total; T += Ms)
    Step(Ms);
}

void EnsureAnimationUnits() { RegisterZuzAnimationUnits(); }
