#pragma once
// Plays an AVI file frame by frame into a chart picture: the chart's back
// image by default, or any other picture of the chart (a legend's, wall's,
// title's, annotation's or image tool's). A timer shows one frame per tick,
// each passed through the tool's filters; at the end the video stops on its
// last frame or starts again (Loop). The editor form, "TVideoPlayerEditor",
// is found by class name. Main thread only.
#include "chart/core/ZuzCustomTool.h"
#include "platform/Events.h"

#include <memory>

class TAviReader;
class TBitmap;
class TFilterItems;
class TPicture;
class TTimer;

// Published: Delay (1 ms), FileName, Filters (not stored), Loop (False),
// OnFrame.
class TVideoPlayerTool : public TZuzCustomTool {
public:
  explicit TVideoPlayerTool(TComponent* AOwner);
  ~TVideoPlayerTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Then the destination gets the current frame (active) or is emptied.
  void SetActive(bool Value) override;

  // Continues after Pause; nothing while playing; otherwise opens the file
  // and starts at StartFrame. Raises "AVI Error: ..." when the file cannot
  // be opened or is no AVI file, "Error GetFrameOpen AVI file stream" when
  // its video cannot be decoded here.
  void Play();
  void Pause();
  // Closes the file; the last frame shown stays.
  void Stop();
  // Frame Index into ABitmap, then the filters. A frame that cannot be
  // read stops the timer and raises "Error GetFrame AVI file stream".
  void GetFrame(int32_t Index, TBitmap* ABitmap);

  int32_t Delay() const { return FDelay; }
  void SetDelay(int32_t Value);
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  TFilterItems* Filters() const { return FFilters.get(); }
  void SetFilters(TFilterItems* Value);
  bool Loop() const { return FLoop; }
  void SetLoop(bool Value) { FLoop = Value; }
  // nullptr: the chart's back image. Another picture empties the previous.
  // A picture of a tool of the chart is forgotten when that tool is freed.
  TPicture* Picture() const { return FPicture; }
  void SetPicture(TPicture* Value);
  // The frame the next tick shows.
  int32_t Position() const { return ICount; }
  void SetPosition(int32_t Value) { ICount = Value; }
  bool Playing() const { return IPlaying; }
  bool Paused() const { return IPaused; }
  // -1 without an open file.
  int32_t StartFrame() const;
  int32_t EndFrame() const;
  // The playing timer (tests run it on their clock).
  TTimer* Timer() const { return ITimer.get(); }
  // The current frame (nullptr before the first tick).
  TBitmap* FrameBitmap() const { return IBitmap.get(); }

  TNotifyEvent OnFrame;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Watches the tool of the chart that holds FPicture, if any.
  void WatchPictureHolder();
  void Open();
  void Finish();
  void TimerEvent();
  TPicture* Destination();

  int32_t FDelay = 1;
  String FFileName;
  std::unique_ptr<TFilterItems> FFilters;
  bool FLoop = false;
  TPicture* FPicture = nullptr;
  TComponent* IPictureHolder = nullptr;
  std::unique_ptr<TBitmap> IBitmap;
  int32_t ICount = 0;
  bool IPaused = false;
  bool IPlaying = false;
  std::unique_ptr<TTimer> ITimer;
  int32_t IEndFrame = 0;
  std::unique_ptr<TAviReader> IStream;
};
