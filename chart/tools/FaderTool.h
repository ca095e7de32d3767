#pragma once
// Fades the chart in from a plain colour, or out to it: after an initial
// pause on the first frame, a timer blends the chart's finished image with
// the colour in steps of Speed percentage points until the fade is
// complete. Each step's frame is drawn over the chart as part of its
// drawing, so it shows however the chart is drawn (through its buffer,
// straight onto the window, or away from it on a thread of its own, as the
// graph windows are) and is not lost to a drawing of a chart changed since.
// The editor form, "TFaderEditor", is found by class name. Main thread
// only, but for the drawing.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Events.h"

#include <memory>
#include <mutex>

class TBitmap;
class TTimer;

enum TFaderStyle : uint8_t { fsFadeIn, fsFadeOut };

// Published: Color (clBlack), InitialDelay (100 ms), ParentColor (False),
// Speed (3.0), Style (fsFadeIn), OnStop.
class TFaderTool : public TZuzCustomTool {
public:
  explicit TFaderTool(TComponent* AOwner);
  ~TFaderTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Color, InitialDelay, ParentColor, Speed and Style from another fader,
  // then the element's.
  void Assign(TPersistent* Source) override;
  // A complete drawing of the chart is the new picture to fade; while a
  // fade is on, its frame is drawn over it.
  void ChartEvent(TChartToolEvent AEvent) override;

  // (Re)starts the fade from the beginning, with the initial pause.
  void Start();
  // Stops the timer; OnStop.
  void Stop();

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  int32_t InitialDelay() const { return FDelay; }
  void SetInitialDelay(int32_t Value) { FDelay = Value; }
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value) { FParentColor = Value; }
  double Speed() const { return FSpeed; }
  void SetSpeed(double Value) { FSpeed = Value; }
  TFaderStyle Style() const { return FStyle; }
  void SetStyle(TFaderStyle Value) { FStyle = Value; }

  // The progress of the fade, 0..100.
  double Progress() const { return ITransp; }
  // The last blended frame (nullptr before the first).
  TBitmap* Frame() const { return IDest.get(); }
  // The fade's timer (nullptr before the first Start).
  TTimer* Timer() const { return ITimer.get(); }

  TNotifyEvent OnStop;

private:
  void DoTimer();
  // IDest: ISource blended onto IFill with IShown percent transparency.
  void Blend();

  TColor FColor = clBlack;
  int32_t FDelay = 100;
  bool FParentColor = false;
  double FSpeed = 3.0;
  TFaderStyle FStyle = fsFadeIn;
  std::unique_ptr<TBitmap> IDest;
  // The chart as its last drawing made it, under the fade's frame.
  std::unique_ptr<TBitmap> ISource;
  std::unique_ptr<TTimer> ITimer;
  double ITransp = 0;
  bool IInitial = false;
  // The frame of the last step, which the drawings show until the one
  // after the fade's end: the chart's transparency and the colour.
  bool IShowing = false;
  bool IEnded = false;
  double IShown = 0;
  TColor IFill = clBlack;
  // The drawing may run on another thread than the steps (the painter of
  // a graph window).
  std::mutex IFrameLock;
};
