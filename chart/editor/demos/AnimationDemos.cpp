/*
 * Builds one live chart for the animation kind picked in the gallery. InitializeGalleryDemos
 * installs the hooks; GalleryHook makes the object and calls CreateGallery, which hands the
 * selected class and list text to PrepareAnimation. That builds the chart, fills its first
 * animation tool, and then plays it in a loop, adds a button wired to Animation or, for the expand
 * kind, leaves it to the mouse. The looping transform and series transition change their variant
 * through OnStop and OnBegin. The destructor must run while DemoChart is still alive, since it
 * walks the chart's animations.
 */
#include "chart/editor/demos/AnimationDemos.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/AnimationsEditor.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ListBox.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

namespace AnimationDemosLocal {

const String AnimateCaption = QStringLiteral("&Animate !");
const String StopCaption = QStringLiteral("&Stop");

// Skips animations of other types and yields the first that fits. A null chart gives null, because
// the loop condition tests C before it asks for the count.
TZuzAnimationTool* FirstAnimationTool(TChart* C)
{
  for (int32_t I = 0; C && I < C->Animations().Count(); ++I)
    if (auto* T = dynamic_cast<TZuzAnimationTool*>(C->Animations().Get(I)))
      return T;
  return nullptr;
}

// The class of the registered animation whose description is Text.
const TClassInfo* AnimationClassOfEntry(const String& Text)
{
  // The description is read from an instance, so each creatable class is built without an owner
  // and freed by the unique_ptr before the next is tried. The first match wins: of two kinds with
  // the same description, the later is never found.
  TStringList* Names = ZuzAnimationClasses();
  for (int32_t I = 0; Names && I < Names->Count(); ++I) {
    const TClassInfo* K = ZuzGetClass(Names->Strings(I));
    if (!K || !K->CanCreate())
      continue;
    std::unique_ptr<TComponent> Made(K->CreateComponent(nullptr));
    if (auto* A = dynamic_cast<TZuzAnimation*>(Made.get()); A && A->Description() == Text)
      return K;
  }
  return nullptr;
}

} // namespace AnimationDemosLocal

using namespace AnimationDemosLocal;

TAnimationDemos::TAnimationDemos(TZuzToolsGallery* AGallery) : TToolDemosBase(AGallery) {}

TAnimationDemos::~TAnimationDemos()
{
  // The gallery frees the chart (and the button) right after this object:
  // a play going on must neither draw into it nor caption the button.
  if (!DemoChart)
    return;
  for (int32_t I = 0; I < DemoChart->Animations().Count(); ++I)
    if (auto* T = dynamic_cast<TZuzAnimationTool*>(DemoChart->Animations().Get(I))) {
      // The events come off before Stop, because stopping may raise them, and their handlers use
      // the button and this object.
      T->SetOnStop(nullptr);
      for (int32_t J = 0; J < T->GetAnimations().Count(); ++J) {
        TZuzAnimation* A = T->GetAnimations()[J];
        A->OnStop = nullptr;
        A->OnBegin = nullptr;
      }
      T->Stop();
    }
}

String TAnimationDemos::ClassName() const { return QStringLiteral("TAnimationDemos"); }

void TAnimationDemos::CreateGallery()
{
  if (!Gallery)
    return;
  // Without a selection the index is -1 and the text passed on is empty, so Strings is not asked
  // for a line that does not exist.
  const int32_t I = Gallery->LBTool->ItemIndex();
  PrepareAnimation(Gallery->SelectedTool(), I >= 0 ? Gallery->LBTool->Items()->Strings(I) : String());
}

TChart* TAnimationDemos::CreateChart(const TClassInfo* AnimationClass, const String& Title,
                                     const TClassInfo* SeriesClass)
{
  TChart* C = NewChart(Title, SeriesClass);
  if (AnimationClass)
    if (auto* T = dynamic_cast<TZuzCustomAnimation*>(AnimationClass->CreateComponent(C))) {
      // The chart owns the animation and is set as its parent before the animation enters the
      // list. On this fresh chart it lands at index 0, where PrepareAnimation looks for it.
      T->SetParentChart(C);
      C->Animations().Add(T);
    }
  return C;
}

void TAnimationDemos::AddDelay(TChart* AChart, int32_t Milliseconds)
{
  TZuzAnimationTool* T = FirstAnimationTool(AChart);
  if (!T)
    return;
  auto* Pause = new TZuzAnimation(AChart);
  Pause->SetDuration(Milliseconds);
  T->GetAnimations().Add(Pause);
}

TChart* TAnimationDemos::PrepareAnimation(const TClassInfo* AnimationClass, const String& EntryText)
{
  if (!AnimationClass)
    return nullptr;
  // Classes are told apart by name. EntryText matters only for TZuzAnimationTool, since all its
  // kinds share that one tool class.
  const String Name = AnimationClass->ClassName();
  if (Name == QStringLiteral("TExpandAnimation")) {
    // The null series class makes NewChart take a line series, whose points the mouse can then
    // find once the pointer is made visible.
    TChart* C = CreateChart(AnimationClass, QStringLiteral("Move mouse over points to see animation"), nullptr);
    C->SetView3D(false);
    if (auto* E = dynamic_cast<TExpandAnimation*>(C->Animations().Get(0))) {
      E->SetTarget(cpSeriesPointer);
      E->SetTrigger(atMouseOver);
    }
    if (auto* L = dynamic_cast<TCustomSeries*>(C->GetSeries(0))) {
      L->Pointer()->SetVisible(true);
      L->Pointer()->SetStyle(psCircle);
    }
    return C;
  }
  if (Name == QStringLiteral("TSeriesAnimationTool")) {
    TChart* C = CreateChart(AnimationClass, QStringLiteral("Series Animation"), ClassInfoFor<TBarSeries>());
    C->GetSeries(0)->SetColorEachPoint(true);
    if (auto* Bars = dynamic_cast<TBarSeries*>(C->GetSeries(0))) {
      Bars->Shadow()->SetVisible(true);
      Bars->Shadow()->SetSize(5);
    }
    if (auto* T = dynamic_cast<TSeriesAnimationTool*>(C->Animations().Get(0))) {
      T->SetSeries(C->GetSeries(0));
      T->SetStartValue(0);
      T->SetStartAtMin(false);
      T->SetSteps(100);
      T->SetDrawEvery(0);
      AddButton(
          C, AnimateCaption, [this](TObject* S) { Animation(S); }, T);
    }
    return C;
  }
  if (Name != QStringLiteral("TZuzAnimationTool"))
    return nullptr;

  const TClassInfo* Kind = AnimationClassOfEntry(EntryText);
  if (!Kind)
    return nullptr;
  const String KindName = Kind->ClassName();
  // Null leaves the choice to NewChart, which then takes a line series; the transform and the line
  // animation use that.
  const TClassInfo* Series = KindName == QStringLiteral("TRandomPointsAnimation")       ? ClassInfoFor<TPointSeries>()
                             : KindName == QStringLiteral("TRotate3DAnimation")         ? ClassInfoFor<TBarSeries>()
                             : KindName == QStringLiteral("TSeriesTransitionAnimation") ? ClassInfoFor<TBarSeries>()
                                                                                        : nullptr;
  // Tested before CreateChart, so an unsupported kind leaves no half-built chart behind. The last
  // else below casts to TSeriesTransitionAnimation without a test and relies on this list: a kind
  // added here needs its own branch there.
  if (KindName != QStringLiteral("TTransformAnimation") && KindName != QStringLiteral("TRandomPointsAnimation") &&
      KindName != QStringLiteral("TRotate3DAnimation") && KindName != QStringLiteral("TLineAnimation") &&
      KindName != QStringLiteral("TSeriesTransitionAnimation"))
    return nullptr;
  TChart* C = CreateChart(AnimationClass, EntryText, Series);
  TZuzAnimationTool* Tool = FirstAnimationTool(C);
  if (!Tool)
    return C;
  auto* A = dynamic_cast<TCustomAnimationChart*>(Kind->CreateComponent(C));
  if (!A)
    return C;
  const auto AnimateButton = [&] {
    AddButton(
        C, AnimateCaption, [this](TObject* S) { Animation(S); }, Tool);
  };
  if (KindName == QStringLiteral("TTransformAnimation")) {
    auto* T = static_cast<TTransformAnimation*>(A);
    T->SetChart(C);
    T->SetDuration(750);
    T->SetTarget(cpSeries);
    T->SetMaxZoom(400);
    T->SetClip(false);
    T->SetFade(tfIn);
    // T is all the handler needs: TransformStop is static and reads the present variant from T's
    // own styles.
    T->OnStop = [T](TObject*) { TransformStop(T); };
    // The pause goes into the list first and lasts as long as the transform's start time. The
    // chart thus stands still for 1500 ms and then moves for 750 ms, about 2250 ms a round.
    AddDelay(C, 1500);
    T->SetStartTime(1500);
    Tool->GetAnimations().Add(T);
    Tool->SetLoop(true);
    Tool->Play();
  } else if (KindName == QStringLiteral("TRandomPointsAnimation")) {
    C->SetView3D(false);
    C->GetSeries(0)->SetColorEachPoint(true);
    if (auto* P = dynamic_cast<TCustomSeries*>(C->GetSeries(0)))
      P->Pointer()->SetStyle(psCircle);
    A->SetSeries(C->GetSeries(0));
    Tool->GetAnimations().Add(A);
    AnimateButton();
  } else if (KindName == QStringLiteral("TRotate3DAnimation")) {
    A->SetSeries(C->GetSeries(0));
    A->SetChart(C);
    Tool->GetAnimations().Add(A);
    AnimateButton();
  } else if (KindName == QStringLiteral("TLineAnimation")) {
    C->SetView3D(false);
    auto* Second = new TLineSeries(C);
    C->AddSeries(Second);
    Second->FillSampleValues();
    Second->SetSeriesColor(C->GetDefaultColor(3));
    // Runs after the second line was added, so both lines get the wide, curved look.
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      if (auto* L = dynamic_cast<TCustomSeries*>(C->GetSeries(I))) {
        L->Pen()->SetWidth(3);
        L->SetDrawStyle(dsCurve);
      }
    A->SetChart(C);
    A->SetDuration(3000);
    A->SetTiming(atSquare);
    Tool->GetAnimations().Add(A);
    Tool->SetLoop(true);
    Tool->Play();
  } else {
    auto* T = static_cast<TSeriesTransitionAnimation*>(A);
    auto* Second = new TBarSeries(C);
    C->AddSeries(Second);
    Second->FillSampleValues();
    Second->SetSeriesColor(C->GetDefaultColor(3));
    T->SetChart(C);
    T->SetDuration(300);
    T->SetTiming(atCubic);
    T->SetTimingStyle(atInOut);
    // Set before Play, so the first round already switches the stacking.
    T->OnBegin = [this, T](TObject*) { BeginSeriesTransition(T); };
    AddDelay(C, 2000);
    T->SetStartTime(2000);
    Tool->GetAnimations().Add(T);
    Tool->SetLoop(true);
    Tool->Play();
  }
  return C;
}

void TAnimationDemos::Animation(TObject* Sender)
{
  // One button serves as start and stop; the tool it drives comes from its tag, and whether to
  // start or stop is read from the tool, not from the caption.
  IButton = dynamic_cast<TButton*>(Sender);
  auto* Tool = IButton ? EditedObject<TZuzAnimationTool>(IButton) : nullptr;
  if (!Tool)
    return;
  if (Tool->Running()) {
    // A stop by hand drops the handler first and restores the caption here, so AnimationStopped is
    // called only for an animation that ends otherwise.
    Tool->SetOnStop(nullptr);
    Tool->Stop();
    IButton->SetCaption(AnimateCaption);
    return;
  }
  TButton* Button = IButton;
  // The button is captured by value because IButton is overwritten by each click and may name
  // another sender when the animation ends.
  Tool->SetOnStop([this, Button](TObject* S) {
    AnimationStopped(S);
    Button->SetCaption(AnimateCaption);
  });
  // The caption changes before Play, so an animation that ends at once still leaves the start
  // caption in place.
  IButton->SetCaption(StopCaption);
  Tool->Play();
}

void TAnimationDemos::AnimationStopped(TObject*) {}

void TAnimationDemos::TransformStop(TTransformAnimation* T)
{
  // The styles themselves are the counter. Directions go up by one to ttFromBottomRight, then come
  // ttNone with tzIn, ttNone with tzOut, and ttFromLeft with tzNone again. The zoom branches are
  // reached only if ttNone compares above ttFromBottomRight, so the order of that enumeration
  // matters here.
  if (T->TranslateStyle() < ttFromBottomRight) {
    T->SetTranslateStyle(static_cast<TTransformTranslate>(T->TranslateStyle() + 1));
  } else if (T->TranslateStyle() == ttFromBottomRight) {
    T->SetTranslateStyle(ttNone);
    T->SetZoomStyle(tzIn);
  } else if (T->ZoomStyle() == tzIn) {
    T->SetZoomStyle(tzOut);
  } else {
    T->SetTranslateStyle(ttFromLeft);
    T->SetZoomStyle(tzNone);
  }
}

void TAnimationDemos::BeginSeriesTransition(TSeriesTransitionAnimation* Transition)
{
  TCustomAxisPanel* C = Transition->Chart();
  auto* Bars = C && C->SeriesCount() > 0 ? dynamic_cast<TBarSeries*>(C->GetSeries(0)) : nullptr;
  if (!Bars)
    return;
  // The order counts: Before runs while the bars still have their old stacking, StoreValue once
  // the new one is set. The modes wrap after mbSelfStack: its successor modulo mbSelfStack + 1 is
  // 0, the first mode.
  Transition->Before();
  Bars->SetMultiBar(static_cast<TMultiBar>((Bars->MultiBar() + 1) % (mbSelfStack + 1)));
  Transition->StoreValue();
}

TObject* TAnimationDemos::GalleryHook(TZuzToolsGallery* Gallery)
{
  auto* D = new TAnimationDemos(Gallery);
  // Called on the finished object, since a virtual call from the base constructor would not reach
  // this class's CreateGallery.
  D->CreateGallery();
  return D;
}

// Here, where both kinds of demonstrations are known.
void InitializeGalleryDemos()
{
  // A gallery opened before these are set has no demonstrations to call; FinalizeGalleryDemos
  // takes both hooks off again.
  ZuzToolsGalleryHook = TToolDemos::GalleryHook;
  AnimationsGalleryHook = TAnimationDemos::GalleryHook;
}

void FinalizeGalleryDemos()
{
  ZuzToolsGalleryHook = nullptr;
  AnimationsGalleryHook = nullptr;
}
