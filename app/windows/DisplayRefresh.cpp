#include "app/windows/DisplayRefresh.h"

#include "app/core/CoreData.h"
#include "app/windows/ChartPicture.h"
#include "app/windows/DisplayWindow.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopeGuard>

#include <algorithm>

namespace {

// How soon a pass put off by a sample's road looks again.
constexpr uint32_t RoadRetryMs = 1;

// Whether a is at or after b on the wrapping millisecond clock.
bool NotBefore(uint32_t A, uint32_t B) { return static_cast<int32_t>(A - B) >= 0; }

} // namespace

TDisplayRefresh& TDisplayRefresh::Instance()
{
  // Never freed: windows may go after the application's static objects.
  static auto* Pacer = new TDisplayRefresh;
  return *Pacer;
}

TDisplayRefresh::TDisplayRefresh() = default;

TDisplayRefresh::~TDisplayRefresh() = default;

void TDisplayRefresh::Request(TDisplayWindow* Window)
{
  if (!Window || Pending(Window))
    return;
  FWaiting.push_back(Window);
  Schedule();
}

void TDisplayRefresh::Forget(TDisplayWindow* Window)
{
  FWaiting.erase(std::remove(FWaiting.begin(), FWaiting.end(), Window), FWaiting.end());
  FDeferred.erase(std::remove(FDeferred.begin(), FDeferred.end(), Window), FDeferred.end());
}

bool TDisplayRefresh::Pending(const TDisplayWindow* Window) const
{
  return std::find(FWaiting.begin(), FWaiting.end(), Window) != FWaiting.end();
}

void TDisplayRefresh::Schedule()
{
  if (FWaiting.empty() || FInPass)
    return;
  if (!FTimer) {
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) {
      FTimer->SetEnabled(false);
      Run();
    };
  }
  if (FTimer->Enabled())
    return;
  const uint32_t Now = TimeGetTime();
  uint32_t Wait = 0;
  if (FHaveNext && !NotBefore(Now, FNextAllowed))
    Wait = FNextAllowed - Now;
  // A zero interval stops a timer: the next look of the event loop is 1 ms.
  FTimer->SetInterval(std::max<uint32_t>(Wait, 1));
  FTimer->SetEnabled(true);
}

void TDisplayRefresh::Run()
{
  if (FWaiting.empty())
    return;
  for (TDisplayWindow* W : FWaiting)
    if (W->Host().Core().InSampleRoad()) {
      FTimer->SetInterval(RoadRetryMs);
      FTimer->SetEnabled(true);
      return;
    }
  if (FHaveNext && !NotBefore(TimeGetTime(), FNextAllowed)) {
    Schedule();
    return;
  }
  Pass();
}

void TDisplayRefresh::Flush()
{
  if (FTimer)
    FTimer->SetEnabled(false);
  // Whoever flushes looks at the windows next: every picture drawn on the
  // painter thread is finished and shown first, and those left for later
  // are made now.
  TPictureChart::WaitAll();
  Pass();
  TPictureChart::WaitAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void TDisplayRefresh::Pass()
{
  if (FInPass || FWaiting.empty())
    return;
  FInPass = true;
  auto Done = qScopeGuard([this] { FInPass = false; });
  const uint32_t Start = TimeGetTime();
  // A window that a refresh before it closes is forgotten, and so taken out
  // of the list this walk reads. A window whose last picture is still drawn
  // keeps its samples for the next pass.
  FDeferred.clear();
  while (!FWaiting.empty()) {
    TDisplayWindow* W = FWaiting.front();
    FWaiting.erase(FWaiting.begin());
    if (W->RefreshDeferred()) {
      FDeferred.push_back(W);
      continue;
    }
    try {
      W->Refresh();
    } catch (const std::exception& E) {
      W->RefreshFailed(ExceptionMessage(E));
    }
  }
  // What the refreshes invalidated is painted now, so that the pass's time
  // holds its paints and the pace allows for them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  for (TDisplayWindow* W : FDeferred)
    if (!Pending(W))
      FWaiting.push_back(W);
  FDeferred.clear();
  const uint32_t End = TimeGetTime();
  ++FPasses;
  FNextAllowed =
      std::max(Start + MinGapMs, End + (End - Start), [](uint32_t A, uint32_t B) { return !NotBefore(A, B); });
  FHaveNext = true;
  Done.dismiss();
  FInPass = false;
  // Samples recorded while the pass ran (a paint that pumped) wait for the
  // next one.
  Schedule();
}
