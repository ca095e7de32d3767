#pragma once
// Holds the painter thread inside a drawing of one chart, at its axes, until
// the test lets it go: what the main thread does meanwhile meets a drawing
// under way. The chart's drawings on the main thread pass by. The bound on
// the hold only keeps a broken wait from hanging the test; HeldUntilLetGo
// says whether it was reached.
#include "app/windows/ChartPicture.h"
#include "platform/Thread.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class TPainterHold {
public:
  // OnHold runs on the painter thread as the drawing stops.
  explicit TPainterHold(TPictureChart& Chart, std::function<void()> OnHold = {})
      : FChart(Chart), FOnHold(std::move(OnHold))
  {
    FChart.OnBeforeDrawAxes = [this](TObject*) {
      if (IsMainThread())
        return;
      std::unique_lock Lock(FMutex);
      if (FOnHold)
        FOnHold();
      FEntered = true;
      FChanged.notify_all();
      FHeld = FChanged.wait_for(Lock, std::chrono::seconds(30), [this] { return FGo; });
    };
  }
  ~TPainterHold() { LetGo(); }
  TPainterHold(const TPainterHold&) = delete;
  TPainterHold& operator=(const TPainterHold&) = delete;

  // A drawing started as the pacer's pass starts one; back once the painter
  // holds in it.
  void DrawAndHold()
  {
    FChart.HoldPaints();
    FChart.Invalidate();
    FChart.ReleasePaints();
    FChart.DrawLater();
    std::unique_lock Lock(FMutex);
    FChanged.wait(Lock, [this] { return FEntered; });
  }

  void LetGo()
  {
    {
      const std::lock_guard Lock(FMutex);
      FGo = true;
    }
    FChanged.notify_all();
  }

  // The hook taken off the chart (a chart freed meanwhile needs none).
  void Forget() { FChart.OnBeforeDrawAxes = nullptr; }

  bool HeldUntilLetGo() const { return FHeld; }

private:
  TPictureChart& FChart;
  std::function<void()> FOnHold;
  std::mutex FMutex;
  std::condition_variable FChanged;
  bool FEntered = false, FGo = false, FHeld = true;
};
