/*
 * Plays timed animations against a shared timer. Play resets the clock and hooks the player's
 * timer event in; a timer pass comes back through OnTimer to DoFrame, which turns elapsed time
 * into a fraction per animation and sends it through DoNextFrame and TimingFunction to the virtual
 * NextFrame. InternalStop is the common way out for Stop, the natural end, a failing frame and
 * destruction. The player's state gates the passes, while an animation keeps a play state of its
 * own. List and animations point at each other, so adding, removing and deleting must keep both
 * sides in step.
 */
#include "chart/io/ZuzAnimate.h"

#include "chart/core/CustomZuzPanel.h"
#include "chart/io/AnimationTimer.h"
#include "platform/Application.h"
#include "platform/Filer.h"
#include "platform/Messages.h"
#include "platform/Published.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

namespace {

// The names follow the order of the enumerators in the header, so a new timing goes in at the same
// place in both.
const TEnumInfo TimingInfo("TAnimationTiming",
                           {"atLinear", "atSine", "atSquare", "atExp", "atCubic", "atBack", "atBounce", "atElastic"});
const TEnumInfo TimingStyleInfo("TAnimationTimingStyle", {"atIn", "atOut", "atInOut"});
const TEnumInfo AnimationStateInfo("TAnimationState", {"asStopped", "asPlaying", "asPaused"});

// Bound at namespace scope so that publishing happens during static initialisation; nothing reads
// the reference, hence maybe_unused.
[[maybe_unused]] const TClassInfo& PanelLinkClass =
    PublishClass<TCustomZuzPanelLink>("TCustomZuzPanelLink", "TComponent");

[[maybe_unused]] const TClassInfo& AnimationsClass = PublishClass<TAnimations>("TAnimations", "TPersistent");

// State has no setter here: it changes through Play, Pause, Continue and the stop, which also keep
// the timer event in step.
[[maybe_unused]] const TClassInfo& AnimateClass =
    PublishClass<TZuzAnimate>("TZuzAnimate", "TCustomZuzPanelLink",
                              {
                                  // The animations are streamed as the player's children.
                                  PropObj("Animations", &TZuzAnimate::GetAnimations).Stored(false),
                                  PropBool("Loop", &TZuzAnimate::Loop, &TZuzAnimate::SetLoop, false),
                                  PropInt("Speed", &TZuzAnimate::Speed, &TZuzAnimate::SetSpeed, 60),
                                  PropFloat("SpeedFactor", &TZuzAnimate::SpeedFactor, &TZuzAnimate::SetSpeedFactor, 1.0)
                                      .Stored(&TZuzAnimate::IsSpeedFactorStored),
                                  PropEnum("State", &TZuzAnimate::State, nullptr, AnimationStateInfo),
                                  PropEvent("OnClear", &TZuzAnimate::OnClear),
                                  PropEvent("OnContinue", &TZuzAnimate::OnContinue),
                                  PropEvent("OnFrame", &TZuzAnimate::OnFrame),
                                  PropEvent("OnPause", &TZuzAnimate::OnPause),
                                  PropEvent("OnPlay", &TZuzAnimate::OnPlay),
                                  PropEvent("OnStop", &TZuzAnimate::OnStop),
                              });

// The defaults equal the fields' initial values in the header, such as Duration 1000 and Enabled
// true; a change on one side belongs on the other too.
[[maybe_unused]] const TClassInfo& AnimationClass = PublishClass<TZuzAnimation>(
    "TZuzAnimation", "TComponent",
    {
        PropInt("Duration", &TZuzAnimation::Duration, &TZuzAnimation::SetDuration, 1000),
        PropBool("Enabled", &TZuzAnimation::Enabled, &TZuzAnimation::SetEnabled, true),
        PropBool("Inverted", &TZuzAnimation::Inverted, &TZuzAnimation::SetInverted, false),
        PropBool("Loop", &TZuzAnimation::Loop, &TZuzAnimation::SetLoop, false),
        PropObj("Parent", &TZuzAnimation::Parent, &TZuzAnimation::SetParent),
        PropInt("StartTime", &TZuzAnimation::StartTime, &TZuzAnimation::SetStartTime, 0),
        PropEnum("Timing", &TZuzAnimation::Timing, &TZuzAnimation::SetTiming, TimingInfo, atLinear),
        PropEnum("TimingStyle", &TZuzAnimation::TimingStyle, &TZuzAnimation::SetTimingStyle, TimingStyleInfo, atIn),
        PropStr("Title", &TZuzAnimation::Title, &TZuzAnimation::SetTitle),
        PropBool("TwoWay", &TZuzAnimation::TwoWay, &TZuzAnimation::SetTwoWay, false),
        PropEvent("OnBegin", &TZuzAnimation::OnBegin),
        PropEvent("OnEnd", &TZuzAnimation::OnEnd),
        PropEvent("OnFrame", &TZuzAnimation::OnFrame),
        PropEvent("OnStop", &TZuzAnimation::OnStop),
    });

} // namespace

const TEnumInfo& AnimationTimingInfo() { return TimingInfo; }
const TEnumInfo& AnimationTimingStyleInfo() { return TimingStyleInfo; }

// ---------------------------------------------------------------- panel link

TCustomZuzPanelLink::~TCustomZuzPanelLink() { SetPanel(nullptr); }

String TCustomZuzPanelLink::ClassName() const { return QStringLiteral("TCustomZuzPanelLink"); }

// Moves the free notification along with the pointer: the old panel stops reporting to this link
// before the new one starts. Null just detaches, which is how the destructor uses it.
void TCustomZuzPanelLink::SetPanel(TCustomZuzPanel* Value)
{
  if (FPanel == Value)
    return;
  if (FPanel)
    FPanel->RemoveFreeNotification(this);
  FPanel = Value;
  if (FPanel)
    FPanel->FreeNotification(this);
}

// A panel being freed announces itself here, and dropping the pointer keeps SetPanel from later
// calling into a dead panel.
void TCustomZuzPanelLink::Notification(TComponent* AComponent, TOperation Operation)
{
  if (Operation == opRemove && AComponent == FPanel)
    FPanel = nullptr;
  TComponent::Notification(AComponent, Operation);
}

// ---------------------------------------------------------------- list

String TAnimations::ClassName() const { return QStringLiteral("TAnimations"); }

TAnimations::~TAnimations()
{
  // The player's own destructor fires nothing here: it is being destroyed.
  FreeAll();
  FItems.clear();
}

TZuzAnimation* TAnimations::Get(int32_t Index) const
{
  // A negative index is tested as well, since the cast to size_t below would turn it into a huge
  // one.
  if (Index < 0 || Index >= Count())
    throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
  return FItems[static_cast<size_t>(Index)];
}

// The listed object stays where it is and takes over Value's settings, so pointers to it remain
// valid. A bad Index raises through Get.
void TAnimations::Put(int32_t Index, TZuzAnimation* Value) { Get(Index)->Assign(Value); }

void TAnimations::Add(TZuzAnimation* Animation)
{
  if (!Animation || IndexOf(Animation) != -1)
    return;
  // The back pointer is what the animation's destructor uses to find the list it must leave.
  Animation->IAnimate = IAnimate;
  FItems.push_back(Animation);
}

int32_t TAnimations::IndexOf(const TZuzAnimation* Animation) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Animation);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TAnimations::Remove(TZuzAnimation* Animation) { std::erase(FItems, Animation); }

void TAnimations::FreeAll()
{
  // A parent freed before its child would be told of the child's going
  // after it is gone: every animation here goes, so the links between them
  // are cut first.
  for (TZuzAnimation* A : FItems)
    if (A->FParent && IndexOf(A->FParent) != -1)
      A->FParent = nullptr;
  // Each animation leaves the list through its destructor; it must not
  // reach back into the player while that is going.
  while (!FItems.empty()) {
    TZuzAnimation* A = FItems.back();
    FItems.pop_back();
    A->IAnimate = nullptr;
    delete A;
  }
}

void TAnimations::Clear()
{
  FreeAll();
  FItems.clear();
  // The list is already empty when the handler runs, and a player on its way down is not handed to
  // user code.
  if (IAnimate && !(IAnimate->ComponentState() & csDestroying) && IAnimate->OnClear)
    IAnimate->OnClear(IAnimate);
}

void TAnimations::Assign(TPersistent* Source)
{
  if (auto* L = dynamic_cast<TAnimations*>(Source)) {
    // Assigning a list to itself has to do nothing, because the copy starts with Clear and would
    // free its own source.
    if (L != this)
      Assign(*L);
    return;
  }
  TPersistent::Assign(Source);
}

// Copies are made through the class info of each source item, so a derived animation yields its
// own class rather than the base. Items whose class is unknown or cannot be created are left out,
// and the result may then be shorter than the source.
void TAnimations::Assign(const TAnimations& Value)
{
  Clear();
  for (TZuzAnimation* Source : Value.FItems) {
    const TClassInfo* C = ClassInfoOf(Source);
    if (!C || !C->CanCreate())
      continue;
    auto* A = static_cast<TZuzAnimation*>(C->CreateComponent(Source->Owner()));
    A->Assign(Source);
    Add(A);
  }
}

// ---------------------------------------------------------------- player

TZuzAnimate::TZuzAnimate(TComponent* AOwner)
    : TCustomZuzPanelLink(AOwner), FAnimations(std::make_unique<TAnimations>(this))
{
  // One stored event object is used for adding, enabling, changing and removing, so the timer can
  // recognise this player's entry.
  FTimerEvent = MethodEvent(this, &TZuzAnimate::OnTimer);
}

// The order matters: FOnDestroy sees a whole player, csDestroying then keeps InternalStop from
// firing the player's stop events, and the list goes last because the stop still walks it.
TZuzAnimate::~TZuzAnimate()
{
  if (FOnDestroy)
    FOnDestroy(this);
  IncludeState(csDestroying);
  InternalStop();
  FAnimations.reset();
}

String TZuzAnimate::ClassName() const { return QStringLiteral("TZuzAnimate"); }

float TZuzAnimate::MillisecondsPerFrame() const { return 1000.0f / static_cast<float>(FSpeed <= 0 ? 1 : FSpeed); }

// The fraction is cut off, so the default 60 frames a second gives 16 ms from 16.67. A Speed of
// 2000 gives 0.5, cut to 0 and raised to 1.
uint32_t TZuzAnimate::TimerInterval() const
{
  // Above 1000 frames a second the interval would be 0, outside the
  // timer's windows: the fastest is one frame per millisecond.
  return std::max<uint32_t>(1, static_cast<uint32_t>(std::trunc(MillisecondsPerFrame())));
}

void TZuzAnimate::SetSpeed(int32_t Value)
{
  if (FSpeed == Value)
    return;
  FSpeed = Value;
  AnimationMultiTimer().ChangeInterval(FTimerEvent, TimerInterval());
}

// The latest last millisecond over the enabled animations, or 0 when there are none. Windows of 0
// to 999 and 500 to 1499 give 1499. DoFrame compares the play's time with it to find the natural
// end.
int32_t TZuzAnimate::GetEndTime() const
{
  int32_t Result = 0;
  for (int32_t I = 0; I < FAnimations->Count(); ++I) {
    TZuzAnimation* A = FAnimations->Get(I);
    if (A->IsEnabled())
      Result = std::max(Result, A->EndTime());
  }
  return Result;
}

int32_t TZuzAnimate::GetEndFrame() const
{
  int32_t Result = 0;
  for (int32_t I = 0; I < FAnimations->Count(); ++I) {
    TZuzAnimation* A = FAnimations->Get(I);
    if (A->IsEnabled())
      Result = std::max(Result, A->EndFrame());
  }
  return Result;
}

void TZuzAnimate::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  (void)Root;
  for (int32_t I = 0; I < FAnimations->Count(); ++I)
    Proc(FAnimations->Get(I));
}

// Names the player's owner, not the player, as the owner of its child animations.
TComponent* TZuzAnimate::GetChildOwner() { return Owner(); }

// A paused play is resumed with its clock and frame count untouched; a fresh start resets both.
// StoreValue runs on the enabled animations before the timer is enabled at the end, so they can
// note their values before this play changes them.
void TZuzAnimate::Play(bool Wait, bool MainThread)
{
  if (FState == asPaused) {
    Continue();
    return;
  }
  if (FState == asPlaying)
    return;
  TMultiTimer& Timer = AnimationMultiTimer();
  FCurrentFrame = -1;
  FStartTime = static_cast<uint32_t>(AnimateTick());
  Timer.CreateTimer();
  // The switch sits on the shared timer and not on this player, so it holds for whatever else that
  // timer drives.
  Timer.SetDoSynchronize(MainThread);
  Timer.AddEvent(FTimerEvent, nullptr, TimerInterval(), true);
  for (int32_t I = 0; I < FAnimations->Count(); ++I) {
    TZuzAnimation* A = FAnimations->Get(I);
    if (A->IsEnabled())
      A->StoreValue();
  }
  // Set before the handlers, which therefore see Playing() as true, and before passes are enabled,
  // since OnTimer ignores a pass in any other state.
  FState = asPlaying;
  if (IOnPlay)
    IOnPlay(this);
  if (OnPlay)
    OnPlay(this);
  Timer.CreateTimer();
  Timer.SetDoSynchronize(MainThread);
  Timer.TryToEnable();
  if (Wait)
    WaitForEnd(MainThread);
}

// Keeps the play moving while the caller is blocked: it runs passes itself when the timer is
// driven by hand, else it pumps messages or synchronised calls on the main thread. The result is
// false when the loop ended by a pause or by the timer thread's termination.
bool TZuzAnimate::WaitForEnd(bool MainThread)
{
  TMultiTimer& Timer = AnimationMultiTimer();
  Timer.CreateTimer();
  Timer.SetDoSynchronize(MainThread);
  while (FState == asPlaying) {
    if (Timer.ManualPasses())
      Timer.RunPass();
    else if (MainThread && Application)
      Application->ProcessMessages();
    else if (MainThread)
      CheckSynchronize();
    if (Application && Application->Terminated()) {
      InternalStop();
      break;
    }
    if (Timer.ThreadTerminating())
      break;
    // Skips the sleep when the play has just ended, or when the next pass depends on this loop and
    // waiting would only delay it.
    if (FState != asPlaying || Timer.ManualPasses())
      continue;
    // Sleeps until the timer hands over the next pass (which wakes it)
    // rather than spinning; the cap keeps the terminated flag looked at.
    if (MainThread && IsMainThread())
      WaitMessageOrTimeout(10);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Puts the shared timer back to synchronised passes, whatever mode this play asked for.
  if (Timer.HasThread())
    Timer.SetDoSynchronize(true);
  return FState == asStopped;
}

// The timer event is switched off first. Only animations that are playing become paused, so one
// whose window has not opened yet stays stopped and can still start after Continue.
void TZuzAnimate::Pause()
{
  AnimationMultiTimer().EnableEvent(FTimerEvent, false);
  for (int32_t I = 0; I < FAnimations->Count(); ++I)
    FAnimations->Get(I)->Pause();
  FState = asPaused;
  if (OnPause)
    OnPause(this);
}

// The mirror image of Pause: animations and player are set to playing before the timer event is
// enabled, so the first pass finds both ready.
void TZuzAnimate::Continue()
{
  for (int32_t I = 0; I < FAnimations->Count(); ++I)
    FAnimations->Get(I)->Continue();
  FState = asPlaying;
  if (OnContinue)
    OnContinue(this);
  AnimationMultiTimer().EnableEvent(FTimerEvent, true);
}

// Resumes, runs one pass by hand and pauses again. The resume is needed because OnTimer drops
// passes while paused. The state is tested again afterwards since that very frame may have ended
// the play, and a stopped player must not turn into a paused one.
void TZuzAnimate::NextFrame()
{
  if (FState == asStopped)
    return;
  if (FState == asPaused)
    Continue();
  OnTimer(nullptr);
  if (FState != asStopped)
    Pause();
}

void TZuzAnimate::OnTimer(TObject* Sender)
{
  (void)Sender;
  if (FState != asPlaying)
    return;
  try {
    DoFrame();
  } catch (const std::exception& E) {
    // A frame that fails would fail again on every pass: the play ends.
    qWarning().noquote()
        << QStringLiteral("Animation stopped after a failing frame: %1").arg(QString::fromUtf8(E.what()));
    try {
      InternalStop();
    } catch (const std::exception& E2) {
      qWarning().noquote() << QStringLiteral("Animation stop failed: %1").arg(QString::fromUtf8(E2.what()));
      // InternalStop may have thrown before reaching its own assignment; without this the state
      // would stay at playing and a waiting Play would not return.
      FState = asStopped;
    }
  }
}

// Works out the play's time T in milliseconds, opens, advances or closes each enabled animation's
// window, then fires OnFrame and checks for the end. Disabled animations are passed over.
void TZuzAnimate::DoFrame()
{
  ++FCurrentFrame;
  int64_t T = 0;
  // The first pass, frame 0, counts as time 0 however late it arrives.
  if (FCurrentFrame > 0) {
    // Unsigned subtraction survives the 32-bit tick rolling over: a start at 4294967290 and a tick
    // of 10 give 16.
    const uint32_t Elapsed = static_cast<uint32_t>(AnimateTick()) - FStartTime;
    // A SpeedFactor of 2 turns 250 elapsed milliseconds into 500, so the windows pass twice as
    // fast at the same frame rate.
    T = Round(static_cast<double>(Elapsed) * FSpeedFactor);
  }
  for (int32_t I = 0; I < FAnimations->Count(); ++I) {
    TZuzAnimation* A = FAnimations->Get(I);
    if (!A->IsEnabled())
      continue;
    // Duration 0 would leave nothing to wrap by.
    const int64_t Period = std::max(1, A->Duration());
    // A looping animation sees the time wrapped by its duration: with 1000 ms, T 2300 becomes 300.
    const int64_t Local = A->Loop() ? T % Period : T;
    switch (A->IPlaying) {
    case asStopped:
      // The pass that opens a window only fires Play; the first fraction is applied on the
      // following pass.
      if (A->StartTime() <= Local && Local < A->EndTime())
        A->Play();
      break;
    case asPlaying:
      // Passes rarely land on the last millisecond. With 16 ms steps and a 1000 ms window the last
      // one inside is at 992, fraction 0.992, and the next at 1008 is past 999, so the closing
      // value is applied here explicitly. A two-way animation has already run back and needs none.
      if (Local > A->EndTime()) {
        if (!A->TwoWay())
          A->DoNextFrame(A->Inverted() ? 0.0f : 1.0f);
        A->Stop();
        if (A->Loop())
          A->Play();
      } else {
        // Progress through the window: StartTime 200, Duration 1000 and Local 700 give 0.5.
        float F = static_cast<float>(static_cast<double>(Local - A->StartTime()) / static_cast<double>(Period));
        // Folds the way into there and back: 0.25 becomes 0.5, 0.5 becomes 1, 0.75 becomes 0.5
        // again. Inversion comes after the fold, so an inverted two-way run goes from 1 to 0 and
        // back to 1.
        if (A->TwoWay())
          F = F > 0.5f ? 1.0f - (F - 0.5f) * 2.0f : F * 2.0f;
        if (A->Inverted())
          F = 1.0f - F;
        A->DoNextFrame(F);
      }
      break;
    case asPaused:
      break;
    }
    if (FState == asStopped)
      return; // a frame's handler stopped the player
  }
  if (OnFrame)
    OnFrame(this);
  // T is not wrapped and the end time counts a single window, so an animation's own Loop does not
  // prolong the play; only the player's does, by restarting the clock and the frame count.
  if (GetEndTime() < T && FState == asPlaying) {
    if (FLoop) {
      FCurrentFrame = -1;
      FStartTime = static_cast<uint32_t>(AnimateTick());
    } else
      InternalStop();
  }
}

void TZuzAnimate::InternalStop()
{
  // Taken off the timer before any handler runs, so the play asks for no further passes while it
  // is winding down.
  AnimationMultiTimer().RemoveEventLazy(FTimerEvent);
  FCurrentFrame = -1;
  // The animations are closed only when a play was running or paused, so a second stop does not
  // repeat their end frames and events.
  if (FState != asStopped) {
    int32_t I = 0;
    // Count is read afresh on each round because a deleted animation shortens the list.
    while (FAnimations && I < FAnimations->Count()) {
      TZuzAnimation* A = FAnimations->Get(I);
      if (!A->IsEnabled()) {
        ++I;
        continue;
      }
      // A looping player leaves the animations at the value they had when the stop came.
      if (!FLoop) {
        // The stop must finish even when the end value cannot be applied.
        try {
          A->DoNextFrame(1.0f);
        } catch (const std::exception& E) {
          qWarning().noquote() << QStringLiteral("Animation end frame failed: %1").arg(QString::fromUtf8(E.what()));
        }
      }
      A->Stop();
      // The destructor removes A from the list and the next one slides into slot I, so the index
      // moves on only when A survives.
      if (A->EndAnimation())
        delete A; // leaves the list
      else
        ++I;
    }
  }
  FState = asStopped;
  if (!(ComponentState() & csDestroying))
    FireStopEvents();
}

// With frames on the timer thread the stop is reached there too, so the handlers are passed to the
// main thread. The internal hook goes before the public event.
void TZuzAnimate::FireStopEvents()
{
  auto Fire = [this] {
    if (IOnStop)
      IOnStop(this);
    if (OnStop)
      OnStop(this);
  };
  if (IsMainThread())
    Fire();
  else
    TThread::Synchronize(Fire);
}

// ---------------------------------------------------------------- animation

TZuzAnimation::TZuzAnimation(TComponent* AOwner) : TComponent(AOwner) {}

// Cuts the links pointing here: listed children lose their parent pointer, and leaving the list
// keeps the player from deleting this animation a second time.
TZuzAnimation::~TZuzAnimation()
{
  if (IAnimate) {
    TAnimations& L = IAnimate->Animations();
    for (int32_t I = 0; I < L.Count(); ++I)
      if (L.Get(I)->FParent == this)
        L.Get(I)->FParent = nullptr;
    L.Remove(this);
  }
  IAnimate = nullptr;
  if (FParent)
    FParent->Removed(this);
}

String TZuzAnimation::ClassName() const { return QStringLiteral("TZuzAnimation"); }

void TZuzAnimation::SetDuration(int32_t Value)
{
  // An unchanged value returns early, so the parent hears only of real changes.
  if (FDuration == Value)
    return;
  FDuration = Value;
  if (FParent)
    FParent->ChildDurationChanged(this);
}

// Walks up from the new parent and gives up on meeting this animation. If B's parent is A, setting
// A's parent to B visits B, then A, and is refused. Null skips the walk and simply unlinks.
void TZuzAnimation::SetParent(TZuzAnimation* Value)
{
  if (FParent == Value)
    return;
  for (TZuzAnimation* P = Value; P; P = P->FParent)
    if (P == this)
      return;
  FParent = Value;
  if (Value)
    Value->Added(this);
}

void TZuzAnimation::Removed(TZuzAnimation* Child)
{
  if (Child && Child->FParent == this)
    Child->FParent = nullptr;
}

TZuzAnimate* TZuzAnimation::GetAnimate()
{
  if (!IAnimate) {
    auto* A = new TZuzAnimate(this);
    // Add fills in IAnimate, which is why the return below finds the new player.
    A->Animations().Add(this);
  }
  return IAnimate;
}

void TZuzAnimation::SetAnimate(TZuzAnimate* Value)
{
  if (IAnimate == Value)
    return;
  if (IAnimate)
    IAnimate->Animations().Remove(this);
  // Set here so that null detaches as well; for a real player, Add stores the same pointer again.
  IAnimate = Value;
  if (Value)
    Value->Animations().Add(this);
}

int32_t TZuzAnimation::Index() const { return IAnimate ? IAnimate->Animations().IndexOf(this) : -1; }

// Subclasses and OnFrame both receive the shaped value, not the raw fraction.
void TZuzAnimation::DoNextFrame(float Fraction)
{
  const float V = TimingFunction(Fraction);
  NextFrame(V);
  if (OnFrame)
    OnFrame(this, V);
}

float TZuzAnimation::TimingFunction(float X) const
{
  if (FTiming == atLinear)
    return X;
  float F;
  switch (FTimingStyle) {
  case atIn:
    F = X;
    break;
  case atOut:
    F = 1.0f - X;
    break;
  default:
    F = X > 0.5f ? 2.0f - 2.0f * X : 2.0f * X;
    break;
  }
  float E = 0;
  switch (FTiming) {
  case atSine:
    E = 1.0f - std::cos(F * std::numbers::pi_v<float> / 2.0f);
    break;
  case atSquare:
    E = F * F;
    break;
  case atExp:
    E = std::exp2(F) * 0.5f;
    break;
  case atCubic:
    E = F * F * F;
    break;
  case atBack:
    // Runs from 0 to 1 but dips below 0 on the way, to -0.25 at F 0.5, so NextFrame must cope with
    // values outside 0 to 1.
    E = 4.0f * F * F * F - 3.0f * F * F;
    break;
  case atElastic: {
    const float F2 = F * F;
    E = 33.0f * F2 * F2 * F - 59.0f * F2 * F2 + 32.0f * F2 * F - 5.0f * F2;
    break;
  }
  case atBounce: {
    // The bounce is built from four parabolas that meet at height 1. They are evaluated from the
    // far end and flipped, so E touches 0 at each joint and reaches 1 at F 1.
    const float G = 1.0f - F;
    float B;
    if (G < 4.0f / 11.0f)
      B = 7.5625f * G * G;
    else if (G < 8.0f / 11.0f)
      B = 7.5625f * (G - 6.0f / 11.0f) * (G - 6.0f / 11.0f) + 0.75f;
    else if (G < 10.0f / 11.0f)
      B = 7.5625f * (G - 9.0f / 11.0f) * (G - 9.0f / 11.0f) + 0.9375f;
    else
      B = 7.5625f * (G - 21.0f / 22.0f) * (G - 21.0f / 22.0f) + 0.984375f;
    E = 1.0f - B;
    break;
  }
  default:
    E = F;
    break;
  }
  switch (FTimingStyle) {
  case atIn:
    return E;
  case atOut:
    return 1.0f - E;
  default:
    return X > 0.5f ? 1.0f - 0.5f * E : 0.5f * E;
  }
}

// Sixty frames in 1000 ms make 0.06 frames per millisecond: 500 ms is frame 30, and SetStartFrame
// turns 30 back into 500.
int32_t TZuzAnimation::GetStartFrame() const { return static_cast<int32_t>(Round(FStartTime * 0.06)); }

void TZuzAnimation::SetStartFrame(int32_t Value) { FStartTime = static_cast<int32_t>(Round(Value / 0.06)); }

int32_t TZuzAnimation::DurationFrames() const
{
  // A player's own rate is used when there is one: at Speed 30, 1000 ms make 30 frames instead of
  // 60.
  if (IAnimate)
    return static_cast<int32_t>(Round(FDuration / static_cast<double>(IAnimate->MillisecondsPerFrame())));
  return static_cast<int32_t>(Round(FDuration * 0.06));
}

void TZuzAnimation::NextFrame(float Fraction) { (void)Fraction; }

bool TZuzAnimation::EndAnimation()
{
  // The animation survives unless a handler sets the flag.
  bool FreeAnimation = false;
  if (OnEnd)
    OnEnd(this, FreeAnimation);
  return FreeAnimation;
}

void TZuzAnimation::FixupReferences(const String& Source) { IParentSource = Source; }

// Drops the leading T and a trailing Animation: TZuzAnimation becomes Zuz. A name that is nothing
// but the suffix is kept, as cutting it would leave an empty text.
String TZuzAnimation::Description() const
{
  String S = ClassName();
  if (S.startsWith(QLatin1Char('T')))
    S = S.mid(1);
  const String Suffix = QStringLiteral("Animation");
  if (S != Suffix && S.endsWith(Suffix, Qt::CaseInsensitive))
    S.chop(Suffix.size());
  return S;
}

bool TZuzAnimation::IsValidOwner(TObject* AObject) const
{
  (void)AObject;
  return true;
}

bool TZuzAnimation::IsValidSource(TObject* ASource, bool IsObject) const { return ASource && !IsObject; }

// Touches paused animations only, so one that already finished is not revived.
void TZuzAnimation::Continue()
{
  if (IPlaying == asPaused)
    IPlaying = asPlaying;
}

void TZuzAnimation::Pause()
{
  if (IPlaying == asPlaying)
    IPlaying = asPaused;
}

void TZuzAnimation::Play()
{
  IPlaying = asPlaying;
  if (OnBegin)
    OnBegin(this);
}

void TZuzAnimation::Stop()
{
  IPlaying = asStopped;
  if (OnStop)
    OnStop(this);
}

void TZuzAnimation::StoreValue() {}

bool TZuzAnimation::IsValidChild(const TClassInfo* AClass) const
{
  (void)AClass;
  return true;
}

String TZuzAnimation::EditorClass() const { return QStringLiteral("TAnimationEditor"); }

String TZuzAnimation::EditorName() const
{
  if (!FTitle.isEmpty())
    return FTitle;
  if (!Name().isEmpty())
    return Name();
  return Description();
}

// A disabled ancestor disables everything below it.
bool TZuzAnimation::IsEnabled() const
{
  // SetParent refuses loops, so the chain ends.
  for (const TZuzAnimation* A = this; A; A = A->FParent)
    if (!A->FEnabled)
      return false;
  return true;
}

void TZuzAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TZuzAnimation*>(Source)) {
    FDuration = S->FDuration;
    FEnabled = S->FEnabled;
    FInverted = S->FInverted;
    FLoop = S->FLoop;
    FStartTime = S->FStartTime;
    FTitle = S->FTitle;
    FTiming = S->FTiming;
    FTwoWay = S->FTwoWay;
    return;
  }
  TComponent::Assign(Source);
}

// StartFrame can be read but has no writer; the frame number read is converted and kept as
// StartTime.
void TZuzAnimation::DefineProperties(TFiler* Filer)
{
  TComponent::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("StartFrame"), [this](TReader& R) { SetStartFrame(R.ReadInteger()); }, nullptr, false);
}

TComponent* TZuzAnimation::GetParentComponent() const { return IAnimate; }

// Joins the animation to its player's list; a parent of any other class, or null, is ignored.
void TZuzAnimation::SetParentComponent(TComponent* Value)
{
  if (auto* A = dynamic_cast<TZuzAnimate*>(Value))
    SetAnimate(A);
}
