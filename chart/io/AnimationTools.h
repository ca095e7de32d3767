#pragma once
// The tools that put animations in a chart's animation list, and the
// registration of every animation class.
//
// TZuzAnimationTool holds one player with any number of animations and can
// play it by itself, once, at the first chart event (AutoPlay). It travels
// in chart files with its player's settings and animations; property
// animations stored with it address the chart that holds it.
// TExpandAnimation and TSeriesAnimationTool each wrap one chart animation
// and show its settings as their own (older chart files use them).
//
// Main thread.
#include "chart/core/ZuzCustomTool.h"
#include "chart/io/ChartAnimations.h"

class TStringList;
class TSeriesAnimationTool;

class TZuzAnimationTool : public TZuzCustomAnimation {
public:
  explicit TZuzAnimationTool(TComponent* AOwner);
  ~TZuzAnimationTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;

  // Made (owned by the tool) on first read.
  TZuzAnimate* Animate();
  void SetAnimate(TZuzAnimate* Value) { (void)Value; }
  TZuzAnimate* AnimateIfAny() const { return IAnimate; }
  bool AutoPlay() const { return FAutoPlay; }
  void SetAutoPlay(bool Value) { FAutoPlay = Value; }
  bool GetLoop() { return Animate()->Loop(); }
  void SetLoop(bool Value) { Animate()->SetLoop(Value); }
  int32_t GetSpeed() { return Animate()->Speed(); }
  void SetSpeed(int32_t Value) { Animate()->SetSpeed(Value); }
  TNotifyEvent GetOnPlay() { return Animate()->OnPlay; }
  void SetOnPlay(const TNotifyEvent& Value) { Animate()->OnPlay = Value; }
  TNotifyEvent GetOnStop() { return Animate()->OnStop; }
  void SetOnStop(const TNotifyEvent& Value) { Animate()->OnStop = Value; }

  // Without waiting, frames on the main thread.
  void Play() override;
  void Stop();
  void Pause();
  void Continue();
  bool Running() const;
  bool Paused() const;
  TAnimations& GetAnimations() { return Animate()->Animations(); }

  // Any chart event plays the tool once when AutoPlay is set.
  void ChartEvent(TChartToolEvent AEvent) override;
  TComponent* GetChildOwner() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void ReadState(TReader* Reader) override;

protected:
  TZuzAnimate* IAnimate = nullptr;
  bool IPlayed = false;
  bool IKeepAnimate = false;

private:
  bool FAutoPlay = false;
};

// A tool wrapping exactly one animation, owned by the tool.
class TZuzLegacyAnimation : public TZuzAnimationTool {
public:
  explicit TZuzLegacyAnimation(TComponent* AOwner);
  ~TZuzLegacyAnimation() override;
  String ClassName() const override;
  TZuzAnimation* Animation() const { return IAnimation; }
  virtual void SetAnimation(TZuzAnimation* Value);
  void ReadState(TReader* Reader) override;

protected:
  // Called by the most derived constructor (a virtual call would not reach
  // it from here).
  void CreateAnimationUnlessLoading(TComponent* AOwner);
  virtual void DoCreateAnimation() = 0;
  virtual bool Valid(TComponent* AComponent) const = 0;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TZuzAnimation* IAnimation = nullptr;
};

class TExpandAnimation : public TZuzLegacyAnimation {
public:
  explicit TExpandAnimation(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  TCustomExpandAnimation* GetAnimation() const { return static_cast<TCustomExpandAnimation*>(IAnimation); }
  int32_t SizeBy() const { return GetAnimation()->SizeBy(); }
  void SetSizeBy(int32_t Value) { GetAnimation()->SetSizeBy(Value); }
  TChartClickedPartStyle Target() const { return GetAnimation()->Target(); }
  void SetTarget(TChartClickedPartStyle Value) { GetAnimation()->SetTarget(Value); }
  TAnimationTrigger Trigger() const { return GetAnimation()->Trigger(); }
  void SetTrigger(TAnimationTrigger Value) { GetAnimation()->SetTrigger(Value); }
  // Duration div 20 (the default 200 ms reads 10).
  int32_t Speed() const { return GetAnimation()->Duration() / 20; }
  void SetExpandSpeed(int32_t Value) { GetAnimation()->SetDuration(Value * 20); }
  void Assign(TPersistent* Source) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

protected:
  void DoCreateAnimation() override;
  bool Valid(TComponent* AComponent) const override;
};

using TSeriesAnimationStep = std::function<void(TSeriesAnimationTool* Sender, int32_t Step)>;

class TSeriesAnimationTool : public TZuzLegacyAnimation {
public:
  explicit TSeriesAnimationTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  TSeriesAnimation* GetAnimation() const { return static_cast<TSeriesAnimation*>(IAnimation); }
  void SetAnimation(TZuzAnimation* Value) override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  int32_t Delay() const { return GetAnimation()->StartTime(); }
  void SetDelay(int32_t Value) { GetAnimation()->SetStartTime(Value); }
  int32_t Duration() const { return GetAnimation()->Duration(); }
  void SetDuration(int32_t Value);
  int32_t DrawEvery() const { return GetAnimation()->DrawEvery(); }
  void SetDrawEvery(int32_t Value) { GetAnimation()->SetDrawEvery(Value); }
  TSeriesAnimationLoop SeriesLoop() const { return GetAnimation()->AnimationLoop(); }
  void SetSeriesLoop(TSeriesAnimationLoop Value) { GetAnimation()->SetAnimationLoop(Value); }
  TChartSeries* Series() const { return GetAnimation()->Series(); }
  void SetSeries(TChartSeries* Value);
  bool StartAtMin() const { return GetAnimation()->StartAtMin(); }
  void SetStartAtMin(bool Value);
  double StartValue() const { return GetAnimation()->StartValue(); }
  void SetStartValue(double Value) { GetAnimation()->SetStartValue(Value); }
  // Frames at 60 a second (older files).
  int32_t GetSteps() const;
  void SetSteps(int32_t Value);

  void Execute();
  void Execute(TObject* Sender)
  {
    (void)Sender;
    Execute();
  }
  bool Running() const;

  TNotifyEvent OnStart;
  TNotifyEvent OnStop;
  TSeriesAnimationStep OnStep;

  void ReadState(TReader* Reader) override;

protected:
  void DoCreateAnimation() override;
  bool Valid(TComponent* AComponent) const override;

private:
  // Steps read before the wrapped animation (a child read later).
  int32_t IPendingSteps = -1;
};

// ---------------------------------------------------------------- registration

// Registers the class for streaming and lists its name; a second
// registration does nothing.
void ZuzRegisterAnimation(const TClassInfo* AClass);
// The names of the registered animation classes, in registration order;
// nullptr before the first registration.
TStringList* ZuzAnimationClasses();
// The engine's and the chart animations' registrations, once: the player,
// twelve animation classes and three tools.
void RegisterZuzAnimationUnits();
// Takes the three tools out of the chart's animation registry, frees the
// class list, clears the sound folder and ends the shared timer.
void FinalizeZuzAnimationUnits();
