/*
 * Puts animations on a chart as tools: each tool has a TZuzAnimate player, and its play, pause and
 * stop calls go to that player. TZuzAnimationTool plays whatever animations the player lists,
 * while the tools derived from TZuzLegacyAnimation hold one animation of a fixed kind and pass
 * their settings on to it. That animation is made in the constructor or, when the owner is
 * loading, settled in ReadState, which takes the streamed one or makes a default. The rest
 * publishes the classes and keeps a list of animation class names, filled by
 * RegisterZuzAnimationUnits and dropped by FinalizeZuzAnimationUnits.
 */
#include "chart/io/AnimationTools.h"

#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/io/AnimationTimer.h"
#include "chart/io/PropertyAnimations.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <memory>

namespace {

const TEnumInfo ToolClickedPartInfo("TChartClickedPartStyle",
                                    {"cpNone", "cpLegend", "cpAxis", "cpSeries", "cpTitle", "cpFoot", "cpChartRect",
                                     "cpSeriesMarks", "cpSeriesPointer", "cpSubTitle", "cpSubFoot", "cpAxisTitle"});
const TEnumInfo ToolSeriesLoopInfo("TSeriesAnimationLoop", {"salNo", "salOneWay", "salCircular"});

// The reference is there so that PublishClass runs during static initialisation; nothing reads it,
// hence maybe_unused. The same goes for the three below.
[[maybe_unused]] const TClassInfo& AnimationToolClass = PublishClass<TZuzAnimationTool>(
    "TZuzAnimationTool", "TZuzCustomAnimation",
    {
        PropObj("Animate", &TZuzAnimationTool::Animate, &TZuzAnimationTool::SetAnimate).AsSubComponent(),
        PropBool("AutoPlay", &TZuzAnimationTool::AutoPlay, &TZuzAnimationTool::SetAutoPlay, false),
        PropBool("Loop", &TZuzAnimationTool::GetLoop, &TZuzAnimationTool::SetLoop).Stored(false),
        PropInt("Speed", &TZuzAnimationTool::GetSpeed, &TZuzAnimationTool::SetSpeed).Stored(false),
        PropEvent("OnPlay", &TZuzAnimationTool::GetOnPlay, &TZuzAnimationTool::SetOnPlay),
        PropEvent("OnStop", &TZuzAnimationTool::GetOnStop, &TZuzAnimationTool::SetOnStop),
    });

[[maybe_unused]] const TClassInfo& LegacyAnimationClass =
    PublishClass<TZuzLegacyAnimation>("TZuzLegacyAnimation", "TZuzAnimationTool");

[[maybe_unused]] const TClassInfo& ExpandToolClass = PublishClass<TExpandAnimation>(
    "TExpandAnimation", "TZuzLegacyAnimation",
    {
        PropInt("SizeBy", &TExpandAnimation::SizeBy, &TExpandAnimation::SetSizeBy).Stored(false),
        PropEnum("Target", &TExpandAnimation::Target, &TExpandAnimation::SetTarget, ToolClickedPartInfo).Stored(false),
        PropEnum("Trigger", &TExpandAnimation::Trigger, &TExpandAnimation::SetTrigger, AnimationTriggerInfo())
            .Stored(false),
        PropInt("Speed", &TExpandAnimation::Speed, &TExpandAnimation::SetExpandSpeed).Stored(false),
    });

// The value properties are marked Stored(false) because setters such as SetDuration and SetSeries
// hand the value to the wrapped animation, which keeps it. The three events belong to the tool
// itself.
[[maybe_unused]] const TClassInfo& SeriesToolClass = PublishClass<TSeriesAnimationTool>(
    "TSeriesAnimationTool", "TZuzLegacyAnimation",
    {
        PropInt("Delay", &TSeriesAnimationTool::Delay, &TSeriesAnimationTool::SetDelay).Stored(false),
        PropInt("Duration", &TSeriesAnimationTool::Duration, &TSeriesAnimationTool::SetDuration).Stored(false),
        PropInt("DrawEvery", &TSeriesAnimationTool::DrawEvery, &TSeriesAnimationTool::SetDrawEvery).Stored(false),
        PropEnum("Loop", &TSeriesAnimationTool::SeriesLoop, &TSeriesAnimationTool::SetSeriesLoop, ToolSeriesLoopInfo)
            .Stored(false),
        PropObj("Series", &TSeriesAnimationTool::Series, &TSeriesAnimationTool::SetSeries).Stored(false),
        PropBool("StartAtMin", &TSeriesAnimationTool::StartAtMin, &TSeriesAnimationTool::SetStartAtMin).Stored(false),
        PropFloat("StartValue", &TSeriesAnimationTool::StartValue, &TSeriesAnimationTool::SetStartValue).Stored(false),
        PropEvent("OnStart", &TSeriesAnimationTool::OnStart),
        PropEvent("OnStop", &TSeriesAnimationTool::OnStop),
        PropEvent("OnStep", &TSeriesAnimationTool::OnStep),
    });

// Null until the first ZuzRegisterAnimation and again after FinalizeZuzAnimationUnits, so callers
// of ZuzAnimationClasses must be ready for a null pointer.
std::unique_ptr<TStringList>& AnimationClassList()
{
  static std::unique_ptr<TStringList> L;
  return L;
}

} // namespace

// ---------------------------------------------------------------- animation tool

TZuzAnimationTool::TZuzAnimationTool(TComponent* AOwner) : TZuzCustomAnimation(AOwner) {}

TZuzAnimationTool::~TZuzAnimationTool()
{
  // The player's animations may be owned by the tool: they go with it, and
  // the player must not outlive them half-stopped.
  delete IAnimate;
  // Running, Paused and Stop test this pointer, so it must not be left pointing to the deleted
  // player while the other components go.
  IAnimate = nullptr;
  DestroyComponents();
}

String TZuzAnimationTool::ClassName() const { return QStringLiteral("TZuzAnimationTool"); }
String TZuzAnimationTool::Description() const { return ZuzMsg_Animation; }
String TZuzAnimationTool::LongDescription() const { return ZuzMsg_Animation; }

// Creates the player on first demand, so the result is never null. Running, Paused and Stop read
// IAnimate directly, so that a mere question does not create one.
TZuzAnimate* TZuzAnimationTool::Animate()
{
  if (!IAnimate)
    IAnimate = new TZuzAnimate(this);
  return IAnimate;
}

void TZuzAnimationTool::Play() { Animate()->Play(false, true); }

void TZuzAnimationTool::Stop()
{
  if (IAnimate && (IAnimate->Playing() || IAnimate->Paused()))
    IAnimate->Stop();
}

void TZuzAnimationTool::Pause() { Animate()->Pause(); }
void TZuzAnimationTool::Continue() { Animate()->Continue(); }
bool TZuzAnimationTool::Running() const { return IAnimate && IAnimate->Playing(); }
bool TZuzAnimationTool::Paused() const { return IAnimate && IAnimate->Paused(); }

void TZuzAnimationTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomAnimation::ChartEvent(AEvent);
  // Autoplay starts with the first chart event of whatever kind that arrives while FAutoPlay is
  // on. IPlayed is set before Play, so an event raised by Play itself does not start it a second
  // time.
  if (FAutoPlay && !IPlayed) {
    IPlayed = true;
    Play();
  }
}

// Children read from a stream get the tool as their owner, which is how ReadState later finds them
// among its components.
TComponent* TZuzAnimationTool::GetChildOwner() { return this; }

// Offers the player's animations as children of the tool, whoever owns them. Without a player
// there are none to offer, and none is created.
void TZuzAnimationTool::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TZuzCustomAnimation::GetChildren(Proc, Root);
  if (IAnimate)
    for (int32_t I = 0; I < IAnimate->Animations().Count(); ++I)
      Proc(IAnimate->Animations().Get(I));
}

// Rebuilds the player from what the stream brings: an old player is dropped first, then the base
// class reads the children, then a streamed player is adopted and the owned animations are put on
// its list.
void TZuzAnimationTool::ReadState(TReader* Reader)
{
  // Legacy tools set IKeepAnimate and so keep the player they already have, and a player that is
  // itself loading is kept too.
  if (IAnimate && !IKeepAnimate && !(IAnimate->ComponentState() & csLoading)) {
    delete IAnimate;
    IAnimate = nullptr;
  }
  TZuzCustomAnimation::ReadState(Reader);
  // Only the first component is considered as a streamed player. It replaces the current one,
  // which is deleted so that the tool does not end up with two.
  if (ComponentCount() > 0)
    if (auto* A = dynamic_cast<TZuzAnimate*>(Components(0)); A && A != IAnimate) {
      delete IAnimate;
      IAnimate = A;
    }
  for (int32_t I = 0; I < ComponentCount(); ++I) {
    auto* A = dynamic_cast<TZuzAnimation*>(Components(I));
    if (!A)
      continue;
    Animate()->Animations().Add(A);
    // A property animation needs an object to act on; after loading that is the tool's chart.
    if (auto* P = dynamic_cast<TPropertyAnimation*>(A))
      P->SetInst(ParentChart());
  }
}

// ---------------------------------------------------------------- legacy tools

TZuzLegacyAnimation::TZuzLegacyAnimation(TComponent* AOwner) : TZuzAnimationTool(AOwner) { IKeepAnimate = true; }

// IAnimation is cleared before the delete, so the removal notice finds nothing to match in
// Notification. This runs ahead of the base destructor, so the animation goes while the player
// still exists.
TZuzLegacyAnimation::~TZuzLegacyAnimation()
{
  TZuzAnimation* A = IAnimation;
  IAnimation = nullptr;
  delete A;
}

String TZuzLegacyAnimation::ClassName() const { return QStringLiteral("TZuzLegacyAnimation"); }

// Called from the constructors of the final tools, not from this class's own, because during a
// base constructor the virtual DoCreateAnimation would not reach their versions. While the owner
// is loading nothing is made, since the stream may bring the animation; ReadState makes up for it
// if not.
void TZuzLegacyAnimation::CreateAnimationUnlessLoading(TComponent* AOwner)
{
  if (!AOwner || !(AOwner->ComponentState() & csLoading))
    DoCreateAnimation();
}

// Takes over Value and deletes the animation held before. The new pointer is stored first, so the
// old one's removal notice no longer matches IAnimation and cannot clear it. Passing the current
// animation again changes nothing, which keeps it from being deleted.
void TZuzLegacyAnimation::SetAnimation(TZuzAnimation* Value)
{
  if (IAnimation == Value)
    return;
  TZuzAnimation* Old = IAnimation;
  IAnimation = Value;
  delete Old;
  if (Value)
    Value->SetAnimate(Animate());
}

void TZuzLegacyAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzAnimationTool::Notification(AComponent, Operation);
  // An inserted component is taken only if the tool owns it and Valid accepts its type. Should the
  // notice come while a base constructor is still running, the dynamic_cast in Valid fails, and
  // the animation is taken when SetAnimation gets the finished object.
  if (Operation == opInsert && AComponent->Owner() == this && AComponent != IAnimation && Valid(AComponent))
    SetAnimation(static_cast<TZuzAnimation*>(AComponent));
  // The animation is being destroyed by someone else; forgetting it here keeps the destructor from
  // deleting it again.
  if (Operation == opRemove && AComponent == IAnimation)
    IAnimation = nullptr;
}

// The player's first animation becomes the tool's own if it has the right type. Otherwise the
// present animation stays, and a default is made only when there is none, so a loaded tool ends up
// with an animation even if the stream held none.
void TZuzLegacyAnimation::ReadState(TReader* Reader)
{
  TZuzAnimationTool::ReadState(Reader);
  TZuzAnimate* A = Animate();
  TZuzAnimation* First = A->Animations().Count() > 0 ? A->Animations().Get(0) : nullptr;
  if (First && Valid(First)) {
    if (First != IAnimation)
      SetAnimation(First);
  } else if (!IAnimation)
    DoCreateAnimation();
}

TExpandAnimation::TExpandAnimation(TComponent* AOwner) : TZuzLegacyAnimation(AOwner)
{
  CreateAnimationUnlessLoading(AOwner);
}

String TExpandAnimation::ClassName() const { return QStringLiteral("TExpandAnimation"); }
String TExpandAnimation::Description() const { return ZuzMsg_ExpandAnimation; }
String TExpandAnimation::LongDescription() const { return ZuzMsg_ExpandAnimationDesc; }

void TExpandAnimation::DoCreateAnimation() { SetAnimation(new TCustomExpandAnimation(this)); }

bool TExpandAnimation::Valid(TComponent* AComponent) const
{
  return dynamic_cast<TCustomExpandAnimation*>(AComponent) != nullptr;
}

void TExpandAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TExpandAnimation*>(Source)) {
    SetSizeBy(S->SizeBy());
    SetExpandSpeed(S->Speed());
    SetTarget(S->Target());
    SetTrigger(S->Trigger());
  }
  TZuzLegacyAnimation::Assign(Source);
}

// Starts the player when the pointer clicks or hovers over the target part, depending on the
// trigger. With atMouseOver, entering point 3 plays once and stores 3; further moves over point 3
// do nothing, while point 4 plays again.
void TExpandAnimation::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                       int32_t Y)
{
  TZuzLegacyAnimation::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  auto* C = dynamic_cast<TCustomChart*>(ParentChart());
  TCustomExpandAnimation* A = GetAnimation();
  if (!C || !A)
    return;
  TChartClickedPart Part;
  C->CalcClickedPart(TPoint{X, Y}, Part);
  if (Part.Part != A->Target()) {
    // Leaving the target forgets the last point, so coming back to it can trigger again.
    A->ILastIndex = -2;
    return;
  }
  const bool Fire =
      (AEvent == cmeDown && A->Trigger() == atMouseClick) || (AEvent == cmeMove && A->Trigger() == atMouseOver);
  // A move during play returns before ILastIndex is updated, so a point entered meanwhile still
  // gets its turn on the first move after the play ends.
  if (!Fire || A->PlayState() == asPlaying || Animate()->Playing())
    return;
  // Hovering over one point swells it once.
  if (A->Trigger() == atMouseOver && Part.PointIndex == A->ILastIndex)
    return;
  // The part must be in place before Play, which starts the animation that belongs to it.
  A->FPart = Part;
  A->ILastIndex = Part.PointIndex;
  Animate()->Play(false, true);
}

TSeriesAnimationTool::TSeriesAnimationTool(TComponent* AOwner) : TZuzLegacyAnimation(AOwner)
{
  CreateAnimationUnlessLoading(AOwner);
}

String TSeriesAnimationTool::ClassName() const { return QStringLiteral("TSeriesAnimationTool"); }
String TSeriesAnimationTool::Description() const { return ZuzMsg_SeriesAnimTool; }
String TSeriesAnimationTool::LongDescription() const { return ZuzMsg_SeriesAnimationDesc; }
String TSeriesAnimationTool::GetEditorClass() const { return QStringLiteral("TSeriesAnimToolEditor"); }

void TSeriesAnimationTool::DoCreateAnimation() { SetAnimation(new TSeriesAnimation(this)); }

bool TSeriesAnimationTool::Valid(TComponent* AComponent) const
{
  return dynamic_cast<TSeriesAnimation*>(AComponent) != nullptr;
}

// Ties the animation's events to the tool's, with the tool as sender. The handlers are looked up
// at each call, so one assigned or cleared later takes effect without tying again. A null Value
// leaves nothing to tie.
void TSeriesAnimationTool::SetAnimation(TZuzAnimation* Value)
{
  TZuzLegacyAnimation::SetAnimation(Value);
  if (TSeriesAnimation* A = GetAnimation()) {
    A->IOnStart = [this](TObject*) {
      if (OnStart)
        OnStart(this);
    };
    A->IOnStep = [this](TObject*) {
      if (OnStep)
        OnStep(this, Animate()->CurrentFrame());
    };
    A->IOnStop = [this](TObject*) {
      if (OnStop)
        OnStop(this);
    };
    A->SetChart(ParentChart());
  }
}

// The chart may be set after the animation was made, so it is passed on here as well as in
// SetAnimation; either order leaves the animation with the current chart.
void TSeriesAnimationTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzLegacyAnimation::SetParentChart(Value);
  if (TSeriesAnimation* A = GetAnimation())
    A->SetChart(ParentChart());
}

void TSeriesAnimationTool::Assign(TPersistent* Source)
{
  TZuzLegacyAnimation::Assign(Source);
  // The qualified call goes round any override and runs just the TZuzAnimation version of Assign.
  // It is skipped unless both tools have an animation.
  if (auto* S = dynamic_cast<TSeriesAnimationTool*>(Source); S && GetAnimation() && S->GetAnimation())
    GetAnimation()->TZuzAnimation::Assign(S->GetAnimation());
}

void TSeriesAnimationTool::DefineProperties(TFiler* Filer)
{
  TZuzLegacyAnimation::DefineProperties(Filer);
  // Steps can be read but is never written: the writer is null and the last argument is false. Its
  // value ends up in Duration.
  Filer->DefineProperty(
      QStringLiteral("Steps"), [this](TReader& R) { SetSteps(R.ReadInteger()); }, nullptr, false);
}

void TSeriesAnimationTool::SetDuration(int32_t Value)
{
  if (GetAnimation())
    GetAnimation()->SetDuration(Value);
}

void TSeriesAnimationTool::SetSeries(TChartSeries* Value)
{
  if (GetAnimation())
    GetAnimation()->SetSeries(Value);
}

void TSeriesAnimationTool::SetStartAtMin(bool Value)
{
  if (GetAnimation())
    GetAnimation()->SetStartAtMin(Value);
}

// Needs an animation. A duration of 1000 gives 1000 * 0.06 = 60 steps; one of 5 gives 0.3, which
// rounds to 0 and is raised to 1.
int32_t TSeriesAnimationTool::GetSteps() const
{
  const auto Steps = static_cast<int32_t>(Round(GetAnimation()->Duration() * 0.06));
  return Steps < 1 ? 1 : Steps;
}

// The reverse of GetSteps: 60 steps give a duration of 1000, and 25 give 416.67, rounded to 417,
// which reads back as 25. Without an animation, as can happen during loading, the value waits in
// IPendingSteps for ReadState.
void TSeriesAnimationTool::SetSteps(int32_t Value)
{
  if (!GetAnimation()) {
    IPendingSteps = Value;
    return;
  }
  GetAnimation()->SetDuration(static_cast<int32_t>(Round(Value / 0.06)));
}

void TSeriesAnimationTool::ReadState(TReader* Reader)
{
  TZuzLegacyAnimation::ReadState(Reader);
  // Comes after the base call, which makes sure there is an animation to receive the value. A
  // negative IPendingSteps means that nothing is waiting.
  if (IPendingSteps >= 0 && GetAnimation()) {
    const int32_t Steps = IPendingSteps;
    IPendingSteps = -1;
    SetSteps(Steps);
  }
}

// A call while the player is running is ignored, so it does not start the animation over.
void TSeriesAnimationTool::Execute()
{
  if (!Running())
    Play();
}

bool TSeriesAnimationTool::Running() const { return IAnimate && IAnimate->Playing(); }

// ---------------------------------------------------------------- registration

TStringList* ZuzAnimationClasses() { return AnimationClassList().get(); }

// Adds the class name to the list and registers the class if GetClass does not know it yet. A null
// class and a name already listed are ignored, so repeated calls do no harm.
void ZuzRegisterAnimation(const TClassInfo* AClass)
{
  if (!AClass)
    return;
  auto& L = AnimationClassList();
  if (!L)
    L = std::make_unique<TStringList>();
  if (L->IndexOf(AClass->ClassName()) != -1)
    return;
  if (!GetClass(AClass->ClassName()))
    RegisterClass(AClass);
  L->Add(AClass->ClassName());
}

void RegisterZuzAnimationUnits()
{
  // The static initialiser runs the lambda once per process, even with several threads calling;
  // later calls return at once, also after FinalizeZuzAnimationUnits.
  static const bool Done = [] {
    if (!GetClass(QStringLiteral("TZuzAnimate")))
      RegisterClass(ClassInfoFor<TZuzAnimate>());
    for (const TClassInfo* C :
         {ClassInfoFor<TNumberAnimation>(), ClassInfoFor<TColorsAnimation>(), ClassInfoFor<TToggleAnimation>(),
          ClassInfoFor<TSinusAnimation>(), ClassInfoFor<TPlaySoundAnimation>()})
      ZuzRegisterAnimation(C);
    RegisterZuzAnimations(
        {ClassInfoFor<TExpandAnimation>(), ClassInfoFor<TZuzAnimationTool>(), ClassInfoFor<TSeriesAnimationTool>()});
    for (const TClassInfo* C :
         {ClassInfoFor<TCustomExpandAnimation>(), ClassInfoFor<TTransformAnimation>(), ClassInfoFor<TSeriesAnimation>(),
          ClassInfoFor<TRotate3DAnimation>(), ClassInfoFor<TRandomPointsAnimation>(), ClassInfoFor<TLineAnimation>(),
          ClassInfoFor<TSeriesTransitionAnimation>()})
      ZuzRegisterAnimation(C);
    return true;
  }();
  (void)Done;
}

// The tool classes named here must match those given to RegisterZuzAnimations above. Pointers
// obtained from ZuzAnimationClasses are dead after the reset, and the last call joins the timer
// thread.
void FinalizeZuzAnimationUnits()
{
  UnRegisterZuzAnimations(
      {ClassInfoFor<TExpandAnimation>(), ClassInfoFor<TZuzAnimationTool>(), ClassInfoFor<TSeriesAnimationTool>()});
  AnimationClassList().reset();
  TPlaySoundAnimation::SetGlobalPath(String());
  FinalizeAnimationTimer();
}
