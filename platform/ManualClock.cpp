#include "platform/ManualClock.h"

#include "platform/Clock.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

namespace {

std::atomic<TManualClock*> gInstalled{nullptr};

} // namespace

struct TManualClock::Impl {
  struct TDue {
    TTimer* Timer;
    uint64_t At;
    uint64_t Order;
  };
  // 64 bits inside, so that due times compare across the 32-bit wrap.
  std::atomic<uint64_t> Now{0};
  std::vector<TDue> Timers;
  uint64_t NextOrder = 0;
  // The timer whose handler runs; cleared when it is freed meanwhile.
  TTimer* Firing = nullptr;

  std::vector<TDue>::iterator Find(const TTimer* T)
  {
    return std::find_if(Timers.begin(), Timers.end(), [T](const TDue& E) { return E.Timer == T; });
  }
  void Put(TTimer* T, uint64_t At)
  {
    const auto It = Find(T);
    if (It != Timers.end())
      Timers.erase(It);
    Timers.push_back({T, At, NextOrder++});
  }
};

TManualClock::TManualClock(uint32_t StartMs) : D(std::make_unique<Impl>())
{
  D->Now = StartMs;
  TManualClock* None = nullptr;
  if (!gInstalled.compare_exchange_strong(None, this))
    throw EInvalidOperation(QStringLiteral("A manual clock is installed already"));
  Impl* I = D.get();
  SetTimeSourceForTests([I] { return static_cast<uint32_t>(I->Now.load()); });
}

TManualClock::~TManualClock()
{
  SetTimeSourceForTests({});
  gInstalled = nullptr;
}

TManualClock* TManualClock::Installed() { return gInstalled.load(std::memory_order_acquire); }

uint32_t TManualClock::Now() const { return static_cast<uint32_t>(D->Now.load()); }

void TManualClock::MoveOn(uint32_t Ms) { D->Now += Ms; }

void TManualClock::FireDueTimers()
{
  for (;;) {
    const uint64_t Now = D->Now.load();
    auto Next = D->Timers.end();
    for (auto It = D->Timers.begin(); It != D->Timers.end(); ++It)
      if (It->At <= Now &&
          (Next == D->Timers.end() || It->At < Next->At || (It->At == Next->At && It->Order < Next->Order)))
        Next = It;
    if (Next == D->Timers.end())
      return;
    TTimer* T = Next->Timer;
    const uint64_t Due = Next->At;
    D->Timers.erase(Next);
    TTimer* const Outer = D->Firing;
    D->Firing = T;
    T->Timer();
    // Freed by its handler: nothing of it may be touched.
    const bool Alive = D->Firing == T;
    D->Firing = Outer;
    // A handler that moved the clock on (a pause of its own) starts the
    // next interval when it returns, as a busy event loop would: catching
    // up on the intervals it spent would never end.
    const uint64_t After = D->Now.load();
    if (Alive && !Armed(T) && T->Enabled() && T->Interval() > 0)
      D->Put(T, (After == Now ? Due : After) + T->Interval());
  }
}

void TManualClock::Advance(uint32_t Ms)
{
  MoveOn(Ms);
  FireDueTimers();
}

void TManualClock::Arm(TTimer* Timer, uint32_t IntervalMs) { D->Put(Timer, D->Now.load() + IntervalMs); }

void TManualClock::Disarm(TTimer* Timer)
{
  const auto It = D->Find(Timer);
  if (It != D->Timers.end())
    D->Timers.erase(It);
}

void TManualClock::Forget(TTimer* Timer)
{
  Disarm(Timer);
  if (D->Firing == Timer)
    D->Firing = nullptr;
}

bool TManualClock::Armed(const TTimer* Timer) const { return D->Find(Timer) != D->Timers.end(); }

int32_t TManualClock::Remaining(const TTimer* Timer) const
{
  const auto It = D->Find(Timer);
  if (It == D->Timers.end())
    return -1;
  const uint64_t Now = D->Now.load();
  const uint64_t Left = It->At > Now ? It->At - Now : 0;
  return static_cast<int32_t>(std::min<uint64_t>(Left, std::numeric_limits<int32_t>::max()));
}
