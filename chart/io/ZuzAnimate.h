#pragma once
// The animation player and the timed animation.
//
// A player (TZuzAnimate) owns a list of animations and plays them together
// on the shared animation timer. Each animation has a window inside the
// play: it opens StartTime ms after the player starts and lasts Duration
// ms. On every frame the player works out, from wall-clock time, how far
// each running animation is through its window (0 to 1), shapes that with
// the animation's loop, two-way, inverted and timing switches, and hands it
// to NextFrame. Speed sets the frame rate only; SpeedFactor the pace.
//
// Order of events in one run: player OnPlay; per animation OnBegin when its
// window opens, OnFrame per applied frame, OnStop at its end; player
// OnFrame after each frame; at the player's stop each enabled animation
// gets its final frame (without player Loop), OnStop and OnEnd; then the
// player's OnStop, always on the main thread.
//
// Frames run where the timer's passes run: on the main thread unless the
// player was started with the main-thread flag off. An exception from a
// frame stops that player and is logged.
#include "platform/Component.h"
#include "platform/Events.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomZuzPanel;
class TZuzAnimate;
class TZuzAnimation;

enum TAnimationState : uint8_t { asStopped, asPlaying, asPaused };
enum TAnimationTiming : uint8_t { atLinear, atSine, atSquare, atExp, atCubic, atBack, atBounce, atElastic };
enum TAnimationTimingStyle : uint8_t { atIn, atOut, atInOut };

using TAnimationFrameEvent = std::function<void(TZuzAnimation* Sender, float Fraction)>;
using TAnimationEndEvent = std::function<void(TZuzAnimation* Sender, bool& FreeAnimation)>;

// A component that follows a chart panel and forgets it when it is freed.
class TCustomZuzPanelLink : public TComponent {
public:
  using TComponent::TComponent;
  ~TCustomZuzPanelLink() override;
  String ClassName() const override;
  TCustomZuzPanel* Panel() const { return FPanel; }
  void SetPanel(TCustomZuzPanel* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TCustomZuzPanel* FPanel = nullptr;
};

// The animations of a player, in play order; it does not own them.
class TAnimations : public TPersistent {
public:
  explicit TAnimations(TZuzAnimate* AAnimate) : IAnimate(AAnimate) {}
  ~TAnimations() override;
  String ClassName() const override;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises EArgumentOutOfRangeException "Argument out of range".
  TZuzAnimation* Get(int32_t Index) const;
  TZuzAnimation* operator[](int32_t Index) const { return Get(Index); }
  // Copies Value's settings into the item at Index.
  void Put(int32_t Index, TZuzAnimation* Value);
  // Nothing when the animation is listed already.
  void Add(TZuzAnimation* Animation);
  int32_t IndexOf(const TZuzAnimation* Animation) const;
  void Remove(TZuzAnimation* Animation);
  // Frees every animation.
  void FreeAll();
  // FreeAll, then the player's OnClear unless it is being destroyed.
  void Clear();
  // Clear, then a copy of each of Value's animations (same class and owner).
  void Assign(const TAnimations& Value);
  void Assign(TPersistent* Source) override;
  TZuzAnimate* Animate() const { return IAnimate; }

private:
  TZuzAnimate* IAnimate;
  std::vector<TZuzAnimation*> FItems;
};

class TZuzAnimate : public TCustomZuzPanelLink {
public:
  explicit TZuzAnimate(TComponent* AOwner);
  // FOnDestroy, the stop (without stop events), then every animation.
  ~TZuzAnimate() override;
  String ClassName() const override;

  TAnimations& Animations() { return *FAnimations; }
  // The published, read-only Animations (its items travel as children).
  TAnimations* GetAnimations() const { return FAnimations.get(); }
  TZuzAnimation* Get(int32_t Index) const { return FAnimations->Get(Index); }
  void Put(int32_t Index, TZuzAnimation* Value) { FAnimations->Put(Index, Value); }

  // Starts, continues a paused play, or does nothing while playing. Wait:
  // returns only when the play has ended (MainThread keeps the
  // application's messages flowing meanwhile). MainThread: frames run on
  // the main thread, else on the timer thread.
  void Play(bool Wait = false, bool MainThread = true);
  void Pause();
  void Continue();
  void Stop() { InternalStop(); }
  // One frame, then paused; nothing while stopped (the editor's step).
  void NextFrame();
  bool Playing() const { return FState == asPlaying; }
  bool Paused() const { return FState == asPaused; }
  TAnimationState State() const { return FState; }

  bool Loop() const { return FLoop; }
  void SetLoop(bool Value) { FLoop = Value; }
  int32_t Speed() const { return FSpeed; }
  // Changes the timer interval when playing.
  void SetSpeed(int32_t Value);
  double SpeedFactor() const { return FSpeedFactor; }
  void SetSpeedFactor(double Value) { FSpeedFactor = Value; }
  bool IsSpeedFactorStored() const { return FSpeedFactor != 1.0; }
  // 1000 / Speed (a Speed of 0 or less counts as 1).
  float MillisecondsPerFrame() const;
  // The timer interval: whole milliseconds per frame, at least 1.
  uint32_t TimerInterval() const;
  int32_t GetEndTime() const;
  int32_t GetEndFrame() const;
  int32_t CurrentFrame() const { return FCurrentFrame; }
  uint32_t StartTime() const { return FStartTime; }

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;

  TNotifyEvent OnClear, OnContinue, OnFrame, OnPause, OnPlay, OnStop;
  // Editor hooks, fired before OnPlay and OnStop.
  TNotifyEvent IOnPlay, IOnStop;
  TNotifyEvent FOnDestroy;

  // The frame the shared timer calls (public for the pass driver of tests).
  void OnTimer(TObject* Sender);

private:
  void InternalStop();
  void DoFrame();
  void FireStopEvents();
  bool WaitForEnd(bool MainThread);

  TMethodEvent<void(TObject*)> FTimerEvent;

  std::unique_ptr<TAnimations> FAnimations;
  // Read by a waiting Play while frames run on the timer thread.
  std::atomic<TAnimationState> FState{asStopped};
  bool FLoop = false;
  int32_t FSpeed = 60;
  double FSpeedFactor = 1.0;
  int32_t FCurrentFrame = -1;
  uint32_t FStartTime = 0;
};

class TZuzAnimation : public TComponent {
public:
  explicit TZuzAnimation(TComponent* AOwner);
  ~TZuzAnimation() override;
  String ClassName() const override;

  // ---- settings
  int32_t Duration() const { return FDuration; }
  virtual void SetDuration(int32_t Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value) { FInverted = Value; }
  bool Loop() const { return FLoop; }
  void SetLoop(bool Value) { FLoop = Value; }
  TZuzAnimation* Parent() const { return FParent; }
  // Refuses (leaves the parent as it is) a parent that would close a loop,
  // the animation itself included: a loop read from a file would make
  // IsEnabled endless.
  virtual void SetParent(TZuzAnimation* Value);
  int32_t StartTime() const { return FStartTime; }
  void SetStartTime(int32_t Value) { FStartTime = Value; }
  TAnimationTiming Timing() const { return FTiming; }
  void SetTiming(TAnimationTiming Value) { FTiming = Value; }
  TAnimationTimingStyle TimingStyle() const { return FTimingStyle; }
  void SetTimingStyle(TAnimationTimingStyle Value) { FTimingStyle = Value; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  bool TwoWay() const { return FTwoWay; }
  void SetTwoWay(bool Value) { FTwoWay = Value; }

  TNotifyEvent OnBegin;
  TAnimationEndEvent OnEnd;
  TAnimationFrameEvent OnFrame;
  TNotifyEvent OnStop;

  // ---- player
  // The player; one owned by the animation is made when there is none, so
  // that an animation can play on its own.
  TZuzAnimate* GetAnimate();
  TZuzAnimate* AnimateIfAny() const { return IAnimate; }
  virtual void SetAnimate(TZuzAnimate* Value);
  int32_t Index() const;
  TAnimationState PlayState() const { return IPlaying; }

  // ---- frames and windows
  void DoNextFrame(float Fraction);
  float TimingFunction(float Fraction) const;
  int32_t EndTime() const { return FStartTime + FDuration - 1; }
  // Frame views at 60 frames per second.
  int32_t GetStartFrame() const;
  void SetStartFrame(int32_t Value);
  int32_t DurationFrames() const;
  int32_t EndFrame() const { return GetStartFrame() + DurationFrames() - 1; }

  // ---- overridable steps
  virtual void NextFrame(float Fraction);
  // The player stopped: fires OnEnd; true frees the animation.
  virtual bool EndAnimation();
  virtual void FixupReferences(const String& Source);
  virtual String Description() const;
  virtual bool IsValidOwner(TObject* AObject) const;
  virtual bool IsValidSource(TObject* ASource, bool IsObject) const;
  virtual void Continue();
  virtual void Pause();
  virtual void Play();
  virtual void Stop();
  // The player starts: remember what will change.
  virtual void StoreValue();
  virtual void Added(TZuzAnimation* Child) { (void)Child; }
  virtual void Removed(TZuzAnimation* Child);
  virtual void ChildDurationChanged(TZuzAnimation* Child) { (void)Child; }
  virtual bool IsFolder() const { return false; }
  virtual bool IsSequence() const { return false; }
  virtual bool IsValidChild(const class TClassInfo* AClass) const;
  virtual void NewNode() {}
  virtual String EditorClass() const;
  virtual String EditorName() const;
  virtual bool IsEnabled() const;
  virtual void Preview() {}

  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  TObject* FTagObject = nullptr;
  // Folder of the file the animation came from (sound files are looked up
  // there).
  String IParentSource;

protected:
  void ClearAnimateOnly() { IAnimate = nullptr; }
  friend class TAnimations;
  friend class TZuzAnimate;

  TZuzAnimate* IAnimate = nullptr;
  TAnimationState IPlaying = asStopped;

private:
  int32_t FDuration = 1000;
  bool FEnabled = true;
  bool FInverted = false;
  bool FLoop = false;
  TZuzAnimation* FParent = nullptr;
  int32_t FStartTime = 0;
  TAnimationTiming FTiming = atLinear;
  TAnimationTimingStyle FTimingStyle = atIn;
  String FTitle;
  bool FTwoWay = false;
};

const class TEnumInfo& AnimationTimingInfo();
const class TEnumInfo& AnimationTimingStyleInfo();
