/*
 * Animates a chart by turning a progress fraction into changes on live chart objects: pointer
 * sizes, transforms, transparency, series values, 3D rotation, partly drawn lines and bar
 * rectangles. The methods follow one cycle: StoreValue records the starting state, NextFrame
 * applies a fraction, and EndAnimation or Stop closes the run. Frames are mostly computed from the
 * recorded state, not from the previous frame, so steps do not add up. Series or Chart picks what
 * is animated, and Series wins when both are set. Static registrations at the top publish the
 * classes and their properties by name.
 */
#include "chart/io/ChartAnimations.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzShape.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <algorithm>

namespace {

const TEnumInfo TriggerInfo("TAnimationTrigger", {"atMouseClick", "atMouseOver"});
const TEnumInfo ClickedPartInfo("TChartClickedPartStyle",
                                {"cpNone", "cpLegend", "cpAxis", "cpSeries", "cpTitle", "cpFoot", "cpChartRect",
                                 "cpSeriesMarks", "cpSeriesPointer", "cpSubTitle", "cpSubFoot", "cpAxisTitle"});
const TEnumInfo TranslateInfo("TTransformTranslate",
                              {"ttFromLeft", "ttFromRight", "ttFromTop", "ttFromBottom", "ttFromTopLeft",
                               "ttFromTopRight", "ttFromBottomLeft", "ttFromBottomRight", "ttNone"});
const TEnumInfo ScaleInfo("TTransformScale", {"tsNone", "tsHorizontal", "tsVertical", "tsBoth"});
const TEnumInfo ZoomInfo("TTransformZoom", {"tzNone", "tzIn", "tzOut"});
const TEnumInfo FadeInfo("TTransformFade", {"tfNone", "tfIn", "tfOut"});
const TEnumInfo SeriesLoopInfo("TSeriesAnimationLoop", {"salNo", "salOneWay", "salCircular"});

// PublishClass runs while this constant is initialized at load time. Nothing reads the reference
// afterwards, hence the maybe_unused mark; removing it would remove the registration too.
[[maybe_unused]] const TClassInfo& AnimationChartClass = PublishClass<TCustomAnimationChart>(
    "TCustomAnimationChart", "TZuzAnimation",
    {
        PropObj("Chart", &TCustomAnimationChart::Chart, &TCustomAnimationChart::SetChart),
        PropObj("Series", &TCustomAnimationChart::Series, &TCustomAnimationChart::SetSeries),
    });

// The values given for Duration and TwoWay repeat what the constructor sets, 200 and true. Change
// both places together, or the published default no longer describes a fresh object.
[[maybe_unused]] const TClassInfo& ExpandClass = PublishClass<TCustomExpandAnimation>(
    "TCustomExpandAnimation", "TZuzAnimation",
    {
        PropInt("SizeBy", &TCustomExpandAnimation::SizeBy, &TCustomExpandAnimation::SetSizeBy, 10),
        PropEnum("Target", &TCustomExpandAnimation::Target, &TCustomExpandAnimation::SetTarget, ClickedPartInfo,
                 cpSeriesPointer),
        PropEnum("Trigger", &TCustomExpandAnimation::Trigger, &TCustomExpandAnimation::SetTrigger, TriggerInfo,
                 atMouseOver),
        PropBool("TwoWay", &TCustomExpandAnimation::TwoWay, &TCustomExpandAnimation::SetTwoWay, true),
        PropInt("Duration", &TCustomExpandAnimation::Duration, &TCustomExpandAnimation::SetDuration, 200),
    });

[[maybe_unused]] const TClassInfo& TransformClass = PublishClass<TTransformAnimation>(
    "TTransformAnimation", "TCustomAnimationChart",
    {
        PropEnum("Target", &TTransformAnimation::Target, &TTransformAnimation::SetTarget, ClickedPartInfo, cpSeries),
        // Stored as its index among the chart's axes ("AxisID").
        PropObj("Axis", &TTransformAnimation::Axis, &TTransformAnimation::SetAxis).Stored(false),
        PropBool("Clip", &TTransformAnimation::Clip, &TTransformAnimation::SetClip, true),
        PropBool("UseBounds", &TTransformAnimation::UseBounds, &TTransformAnimation::SetUseBounds, true),
        PropEnum("TranslateStyle", &TTransformAnimation::TranslateStyle, &TTransformAnimation::SetTranslateStyle,
                 TranslateInfo, ttFromLeft),
        PropEnum("Scale", &TTransformAnimation::Scale, &TTransformAnimation::SetScale, ScaleInfo,
                 TTransformScale::tsNone),
        PropEnum("ZoomStyle", &TTransformAnimation::ZoomStyle, &TTransformAnimation::SetZoomStyle, ZoomInfo, tzNone),
        PropInt("MaxZoom", &TTransformAnimation::MaxZoom, &TTransformAnimation::SetMaxZoom, 300),
        PropInt("RotateMin", &TTransformAnimation::RotateMin, &TTransformAnimation::SetRotateMin, 0),
        PropInt("RotateMax", &TTransformAnimation::RotateMax, &TTransformAnimation::SetRotateMax, 0),
        PropEnum("Fade", &TTransformAnimation::Fade, &TTransformAnimation::SetFade, FadeInfo, tfNone),
    });

[[maybe_unused]] const TClassInfo& SeriesAnimationClass = PublishClass<TSeriesAnimation>(
    "TSeriesAnimation", "TCustomAnimationChart",
    {
        PropBool("StartAtMin", &TSeriesAnimation::StartAtMin, &TSeriesAnimation::SetStartAtMin, true),
        PropFloat("StartValue", &TSeriesAnimation::StartValue, &TSeriesAnimation::SetStartValue),
        PropInt("DrawEvery", &TSeriesAnimation::DrawEvery, &TSeriesAnimation::SetDrawEvery, 0),
        PropEnum("Loop", &TSeriesAnimation::AnimationLoop, &TSeriesAnimation::SetAnimationLoop, SeriesLoopInfo, salNo),
    });

// The classes from here on publish no properties of their own; they are registered under the name
// of the class whose properties they share.
[[maybe_unused]] const TClassInfo& RandomPointsClass =
    PublishClass<TRandomPointsAnimation>("TRandomPointsAnimation", "TSeriesAnimation");
[[maybe_unused]] const TClassInfo& Rotate3DClass =
    PublishClass<TRotate3DAnimation>("TRotate3DAnimation", "TCustomAnimationChart");
[[maybe_unused]] const TClassInfo& LineAnimationClass =
    PublishClass<TLineAnimation>("TLineAnimation", "TCustomAnimationChart");
[[maybe_unused]] const TClassInfo& TransitionClass =
    PublishClass<TSeriesTransitionAnimation>("TSeriesTransitionAnimation", "TCustomAnimationChart");

// The axis the series' values grow along.
TChartAxis* ValueAxis(TChartSeries* S) { return S->YMandatory ? S->GetVertAxis() : S->GetHorizAxis(); }

// The opposite axis when the series uses both (right or top), else nullptr.
TChartAxis* OtherValueAxis(TChartSeries* S)
{
  // Without a parent chart there are no right or top axes to look up.
  TCustomAxisPanel* C = S->ParentChart();
  if (!C)
    return nullptr;
  // A series with vertical values is matched against the right axis, one with horizontal values
  // against the top axis. Only the "both" settings count: a series on the right axis alone gets
  // nullptr here, because ValueAxis covers its one axis.
  if (S->YMandatory)
    return S->VertAxis() == aBothVertAxis ? C->RightAxis() : nullptr;
  return S->HorizAxis() == aBothHorizAxis ? C->TopAxis() : nullptr;
}

// Creates an empty series of the same registered class as S. A class that is unknown, cannot be
// created or is no series falls back to a plain TChartSeries, so the result is never nullptr. The
// new series has no owner component: the caller must delete it.
TChartSeries* NewSeriesLike(TChartSeries* S)
{
  const TClassInfo* C = ClassInfoOf(S);
  auto* Clone = C && C->CanCreate() ? dynamic_cast<TChartSeries*>(C->CreateComponent(nullptr)) : nullptr;
  return Clone ? Clone : new TChartSeries(nullptr);
}

} // namespace

const TEnumInfo& AnimationTriggerInfo() { return TriggerInfo; }

// ---------------------------------------------------------------- chart base

TCustomAnimationChart::~TCustomAnimationChart()
{
  // Withdraws the requests for free notifications, so that a chart or series that outlives this
  // object does not notify a destroyed one.
  if (FChart)
    FChart->RemoveFreeNotification(this);
  if (FSeries)
    FSeries->RemoveFreeNotification(this);
}

String TCustomAnimationChart::ClassName() const { return QStringLiteral("TCustomAnimationChart"); }

void TCustomAnimationChart::SetChart(TCustomAxisPanel* Value)
{
  // ChartChanged runs only when the reference really changed. TTransformAnimation overrides it to
  // keep its link to the axis's chart intact.
  if (SetReference(FChart, Value))
    ChartChanged();
}

void TCustomAnimationChart::SetSeries(TChartSeries* Value)
{
  if (!SetReference(FSeries, Value))
    return;
  // Clearing the series ends a running animation even when Chart is still set; otherwise the next
  // frame would switch over to all series of the chart.
  if (!Value && PlayState() == asPlaying)
    Stop();
}

bool TCustomAnimationChart::IsValidOwner(TObject* AObject) const
{
  return dynamic_cast<TCustomAxisPanel*>(AObject) != nullptr;
}

void TCustomAnimationChart::Notification(TComponent* AComponent, TOperation Operation)
{
  if (Operation == opRemove) {
    // Both pointers are cleared before Stop is called, so that code reached through Stop finds
    // nullptr instead of the component that is going away.
    if (AComponent == FSeries)
      FSeries = nullptr;
    if (AComponent == FChart)
      FChart = nullptr;
    if (PlayState() == asPlaying && !FSeries)
      Stop();
  }
  TZuzAnimation::Notification(AComponent, Operation);
}

// The order of the result matters: TSeriesAnimation keeps its backups in the same order. A single
// Series has index 0; otherwise the index is the series' place in the chart. With neither set the
// list is empty.
std::vector<TChartSeries*> TCustomAnimationChart::TargetSeries() const
{
  if (FSeries)
    return {FSeries};
  std::vector<TChartSeries*> All;
  if (FChart)
    for (int32_t I = 0; I < FChart->SeriesCount(); ++I)
      All.push_back(FChart->GetSeries(I));
  return All;
}

// ---------------------------------------------------------------- expand

TCustomExpandAnimation::TCustomExpandAnimation(TComponent* AOwner) : TZuzAnimation(AOwner)
{
  SetDuration(200);
  SetTwoWay(true);
}

String TCustomExpandAnimation::ClassName() const { return QStringLiteral("TCustomExpandAnimation"); }

String TCustomExpandAnimation::EditorClass() const { return QStringLiteral("TExpandAnimationEdit"); }

// Finds the pointer of the point held in FPart. Returns nullptr when the part is no series
// pointer, the index is negative, or the series is no TCustomSeries with a pointer; callers then
// leave sizes alone.
TSeriesPointer* TCustomExpandAnimation::GetPointer() const
{
  if (FPart.Part != cpSeriesPointer || FPart.PointIndex < 0)
    return nullptr;
  auto* S = dynamic_cast<TCustomSeries*>(FPart.ASeries);
  if (!S || !S->Pointer())
    return nullptr;
  return S->Pointer()->Get(FPart.PointIndex);
}

void TCustomExpandAnimation::StoreValue()
{
  // The size is taken before the first frame. NextFrame adds to this stored size and EndAnimation
  // writes it back, so it must not be refreshed in the middle of a run.
  TZuzAnimation::StoreValue();
  if (TSeriesPointer* P = GetPointer())
    IOldSize = TPoint{P->HorizSize(), P->VertSize()};
}

void TCustomExpandAnimation::NextFrame(float Fraction)
{
  TSeriesPointer* P = GetPointer();
  if (!P)
    return;
  // The growth is counted from the stored size: with FSizeBy 10, Fraction 0.5 and a stored width
  // of 4, D is 5 and the pointer becomes 9 wide. A negative FSizeBy shrinks it.
  const int32_t D = static_cast<int32_t>(Round(FSizeBy * static_cast<double>(Fraction)));
  P->SetHorizSize(IOldSize.X + D);
  P->SetVertSize(IOldSize.Y + D);
  if (FPart.ASeries)
    FPart.ASeries->Repaint();
}

bool TCustomExpandAnimation::EndAnimation()
{
  const bool Result = TZuzAnimation::EndAnimation();
  // Writes the stored size back whatever fraction the run had reached, so a run that is cut short
  // leaves no enlarged pointer.
  if (TSeriesPointer* P = GetPointer()) {
    P->SetHorizSize(IOldSize.X);
    P->SetVertSize(IOldSize.Y);
    if (FPart.ASeries)
      FPart.ASeries->Repaint();
  }
  return Result;
}

void TCustomExpandAnimation::Assign(TPersistent* Source)
{
  // A source of another class skips this block and goes to the base class alone. FPart and the
  // stored size belong to a run and are not copied here.
  if (auto* S = dynamic_cast<TCustomExpandAnimation*>(Source)) {
    FSizeBy = S->FSizeBy;
    FTarget = S->FTarget;
    FTrigger = S->FTrigger;
  }
  TZuzAnimation::Assign(Source);
}

// ---------------------------------------------------------------- transform

TTransformAnimation::TTransformAnimation(TComponent* AOwner) : TCustomAnimationChart(AOwner) {}

TTransformAnimation::~TTransformAnimation()
{
  // The axis link goes first. ForgetAxis compares IAxisChart with Chart(), which must still be
  // set, and once IAxisChart is nullptr the ChartChanged call caused by SetChart(nullptr) does not
  // ask for notifications again.
  ForgetAxis(false);
  SetSeries(nullptr);
  SetChart(nullptr);
}

String TTransformAnimation::ClassName() const { return QStringLiteral("TTransformAnimation"); }
String TTransformAnimation::Description() const { return QStringLiteral("Transform"); }
String TTransformAnimation::EditorClass() const { return QStringLiteral("TTransformEditor"); }

// Copies the effect settings alone. Target, axis, clipping and the chart and series references are
// left to Assign, so an effect can be taken over without changing what it acts on.
void TTransformAnimation::AssignTransform(const TTransformAnimation* T)
{
  FFade = T->FFade;
  FMaxZoom = T->FMaxZoom;
  FRotateMin = T->FRotateMin;
  FRotateMax = T->FRotateMax;
  FScale = T->FScale;
  FTranslate = T->FTranslate;
  FZoom = T->FZoom;
}

void TTransformAnimation::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TTransformAnimation*>(Source)) {
    // References go through their setters, which maintain the notification links; the plain
    // settings below can be copied directly.
    SetChart(S->Chart());
    SetSeries(S->Series());
    SetAxis(S->FAxis);
    FClip = S->FClip;
    FUseBounds = S->FUseBounds;
    FTarget = S->FTarget;
    AssignTransform(S);
  }
  TCustomAnimationChart::Assign(Source);
}

// The chart to redraw and to look axes up in: Chart when set, else the parent of Series, else
// nullptr.
TCustomAxisPanel* TTransformAnimation::CalcChart() const
{
  if (Chart())
    return Chart();
  return Series() ? Series()->ParentChart() : nullptr;
}

// Fills T for fraction F within the rectangle R. Each field is first reset to its neutral value,
// because the same transform object is reused from frame to frame and may hold values of earlier
// settings. At F = 1 translation, scale and zoom are all neutral again.
void TTransformAnimation::ChangeTransform(float F, TZuzTransform* T, const TRect& R)
{
  ILastTransform = T;
  T->Enabled = true;
  T->Bounds = R;
  T->Clip = FClip;
  T->Translate = TPoint3DFloat{};
  // The origin is the centre of R: Left 100 and Right 300 give X 200.
  T->Origin = TPoint3DFloat{(R.Left + R.Right) * 0.5f, (R.Top + R.Bottom) * 0.5f, 0};
  T->Scale = TPoint3DFloat{1, 1, 1};
  T->Rotate = 0;
  const double W = R.Right - R.Left;
  const double H = R.Bottom - R.Top;
  // Rest is the part of the way still to go. With a width of 400 and F = 0.25, ttFromLeft gives X
  // = -300, which reaches 0 at F = 1.
  const double Rest = 1.0 - F;
  switch (FTranslate) {
  case ttFromLeft:
  case ttFromTopLeft:
  case ttFromBottomLeft:
    T->Translate.X = -Rest * W;
    break;
  case ttFromRight:
  case ttFromTopRight:
  case ttFromBottomRight:
    T->Translate.X = Rest * W;
    break;
  default:
    break;
  }
  // The second switch handles the vertical part on its own. The corner styles match in both
  // switches and so move diagonally; ttNone matches in neither.
  switch (FTranslate) {
  case ttFromTop:
  case ttFromTopLeft:
  case ttFromTopRight:
    T->Translate.Y = -Rest * H;
    break;
  case ttFromBottom:
  case ttFromBottomLeft:
  case ttFromBottomRight:
    T->Translate.Y = Rest * H;
    break;
  default:
    break;
  }
  if (FScale == TTransformScale::tsHorizontal || FScale == TTransformScale::tsBoth)
    T->Scale.X = F;
  if (FScale == TTransformScale::tsVertical || FScale == TTransformScale::tsBoth)
    T->Scale.Y = F;
  // Zoom comes after FScale and overwrites both factors, so FScale has no effect while a zoom
  // style is set.
  if (FZoom == tzIn) {
    T->Scale.X = F;
    T->Scale.Y = F;
  } else if (FZoom == tzOut) {
    // Zooming out runs from FMaxZoom percent down to 100 percent. With FMaxZoom 300 the factor is
    // 3 at F = 0, 2 at F = 0.5 and 1 at F = 1.
    const double Z = (FMaxZoom - F * (FMaxZoom - 100.0)) * 0.01;
    T->Scale.X = Z;
    T->Scale.Y = Z;
  }
  // The angle grows from the smaller bound to the larger, whichever property holds which: bounds
  // 90 and 0 give 45 at F = 0.5. Equal bounds mean no rotation, even when they are not zero.
  if (FRotateMin != FRotateMax)
    T->Rotate = static_cast<float>(std::min(FRotateMin, FRotateMax) + F * std::abs(FRotateMax - FRotateMin));
}

int32_t TTransformAnimation::CalcFade(float F) const
{
  // Transparency in percent: fading in runs from 100 to 0, fading out from 0 to 100. The original
  // transparency is the lower limit, so with IOldTransp 30 a fade in at F = 0.9 gives 30, not 10.
  // Callers must set IOldTransp before this is called.
  const double T = FFade == tfIn ? 1.0 - F : F;
  return std::max(static_cast<int32_t>(Round(T * 100)), IOldTransp);
}

void TTransformAnimation::ChangeSeries(float F, TChartSeries* S)
{
  // T stays nullptr for an inactive series, or for a marks target without visible marks, and the
  // method then leaves the series untouched. The transform objects are created on first use.
  TZuzTransform* T = nullptr;
  if (FTarget == cpSeries) {
    if (S->Active()) {
      if (!S->Transform)
        S->Transform = std::make_unique<TZuzTransform>();
      T = S->Transform.get();
    }
  } else if (S->MarksIfAny() && S->MarksIfAny()->Visible()) {
    TSeriesMarks* M = S->Marks();
    if (!M->Transform)
      M->Transform = std::make_unique<TZuzTransform>();
    T = M->Transform.get();
  }
  if (!T)
    return;
  TCustomAxisPanel* C = S->ParentChart();
  TRect R = C ? C->ChartRect : TRect{};
  // A series that uses axes moves within the rectangle its own axes span, which can be smaller
  // than the chart rectangle taken above.
  if (S->UseAxis() && S->GetHorizAxis() && S->GetVertAxis())
    R = TRect{S->GetHorizAxis()->IStartPos, S->GetVertAxis()->IStartPos, S->GetHorizAxis()->IEndPos,
              S->GetVertAxis()->IEndPos};
  ChangeTransform(F, T, R);
  if (!IOldClipFlag) {
    TSeriesMarks* M = S->Marks();
    IOldClip = M->Clip();
    M->SetClip(S->UseAxis());
    IOldClipFlag = true;
  }
  if (FFade != tfNone) {
    if (IOldTransp == -1)
      IOldTransp = FTarget == cpSeries ? S->Transparency() : S->Marks()->Transparency();
    if (FTarget == cpSeries)
      S->SetTransparency(static_cast<uint8_t>(CalcFade(F)));
    // When the series itself is the target, its visible marks take over the transparency just set,
    // so both fade together.
    if (S->MarksIfAny() && S->MarksIfAny()->Visible())
      S->Marks()->SetTransparency(FTarget == cpSeries ? S->Transparency() : CalcFade(F));
  }
}

void TTransformAnimation::NextFrame(float F)
{
  // A chart or series that is being destroyed must no longer be given transforms or drawn.
  if ((Chart() && (Chart()->ComponentState() & csDestroying)) ||
      (Series() && (Series()->ComponentState() & csDestroying)))
    return;
  TCustomAxisPanel* Drawn = CalcChart();
  // Common step for the legend, the titles and the axis title. Whole is used as the area when
  // FUseBounds is off. L is read only when IsLegend is true, so the other callers may pass
  // nullptr; the legend fades through its global transparency instead of the shape's own.
  auto Shape = [this, F](TZuzCustomShape* S, const TRect& Whole, bool IsLegend, TCustomChartLegend* L) {
    if (!S || !S->Visible())
      return;
    if (!S->Transform)
      S->Transform = std::make_unique<TZuzTransform>();
    ChangeTransform(F, S->Transform.get(), FUseBounds ? S->ShapeBounds : Whole);
    if (FFade == tfNone)
      return;
    // -1 means that the transparency has not been read in this run. Reading it once matters,
    // because later frames would find the faded value; EndAnimation sets it to -1 again.
    if (IOldTransp == -1)
      IOldTransp = IsLegend ? L->GlobalTransparency() : S->Transparency();
    if (IsLegend)
      L->SetGlobalTransparency(CalcFade(F));
    else
      S->SetTransparency(CalcFade(F));
  };
  // Legend and titles belong to a full chart: another kind of axis panel
  // is the framework's invalid-cast error.
  auto* Full = dynamic_cast<TCustomChart*>(Chart());
  if (Chart() && !Full &&
      (FTarget == cpLegend || FTarget == cpTitle || FTarget == cpFoot || FTarget == cpSubTitle || FTarget == cpSubFoot))
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  const TRect Whole = Chart() ? Chart()->ChartRect : TRect{};
  switch (FTarget) {
  case cpLegend:
    if (Full)
      Shape(Full->Legend(), Whole, true, Full->Legend());
    break;
  case cpTitle:
    if (Full)
      Shape(Full->Title(), Whole, false, nullptr);
    break;
  case cpFoot:
    if (Full)
      Shape(Full->Foot(), Whole, false, nullptr);
    break;
  case cpSubTitle:
    if (Full)
      Shape(Full->SubTitle(), Whole, false, nullptr);
    break;
  case cpSubFoot:
    if (Full)
      Shape(Full->SubFoot(), Whole, false, nullptr);
    break;
  case cpAxisTitle:
    if (FAxis)
      Shape(FAxis->Title(), Whole, false, nullptr);
    break;
  case cpAxis:
    // A hidden axis is left alone. The fade acts on the axis's back shape, while the transform
    // belongs to the axis itself.
    if (FAxis && FAxis->Visible()) {
      if (!FAxis->Transform)
        FAxis->Transform = std::make_unique<TZuzTransform>();
      ChangeTransform(F, FAxis->Transform.get(), Whole);
      if (FFade != tfNone) {
        TAxisBackShape* B = FAxis->Shape();
        if (IOldTransp == -1)
          IOldTransp = B->Transparency();
        B->SetTransparency(CalcFade(F));
      }
    }
    break;
  case cpSeries:
  // Both targets share ChangeSeries, which decides by FTarget whether the series or its marks are
  // transformed.
  case cpSeriesMarks:
    for (TChartSeries* S : TargetSeries())
      ChangeSeries(F, S);
    break;
  // Parts this class does not animate, such as cpNone or cpChartRect, leave without a redraw.
  default:
    return;
  }
  if (Drawn)
    Drawn->Draw();
}

bool TTransformAnimation::EndAnimation()
{
  const bool Result = TCustomAnimationChart::EndAnimation();
  if (IOldClipFlag)
    for (TChartSeries* S : TargetSeries())
      S->Marks()->SetClip(IOldClip);
  IOldClipFlag = false;
  IOldTransp = -1;
  if (ILastTransform)
    ILastTransform->Enabled = false;
  return Result;
}

void TTransformAnimation::DefineProperties(TFiler* Filer)
{
  TCustomAnimationChart::DefineProperties(Filer);
  // The axis is stored as its index in the chart's axis list. Index stays -1, and nothing is
  // written, when there is no axis, no chart, or the axis is not in that list.
  int32_t Index = -1;
  if (FAxis)
    if (TCustomAxisPanel* C = CalcChart())
      Index = C->Axes().IndexOf(FAxis);
  // Reading keeps just the number. Loaded turns it into an axis, since the chart reference may not
  // be set yet while properties are being read.
  Filer->DefineProperty(
      QStringLiteral("AxisID"), [this](TReader& R) { IAxisID = R.ReadInteger(); },
      [Index](TWriter& W) { W.WriteInteger(Index); }, Index >= 0);
}

void TTransformAnimation::Loaded()
{
  TCustomAnimationChart::Loaded();
  // An index beyond the chart's axes, or a missing chart, leaves the current axis as it is.
  if (IAxisID >= 0)
    if (TCustomAxisPanel* C = CalcChart(); C && IAxisID < C->Axes().Count())
      SetAxis(C->Axes().Get(IAxisID));
}

void TTransformAnimation::SetAxis(TChartAxis* Value)
{
  if (Value == FAxis)
    return;
  // The old link is dropped before FAxis and IAxisChart change, because ForgetAxis needs the old
  // chart to unregister from it.
  ForgetAxis(false);
  FAxis = Value;
  IAxisChart = FAxis ? FAxis->ParentChart() : nullptr;
  if (IAxisChart) {
    // Two links are needed: the listener hears when this axis leaves a living chart, the free
    // notification when the whole chart goes.
    IAxisChart->AddListener(this);
    IAxisChart->FreeNotification(this);
  }
}

void TTransformAnimation::ForgetAxis(bool Freed)
{
  // Freed means the chart itself is going away, so it is not called any more and only the pointers
  // are cleared.
  if (IAxisChart && !Freed) {
    IAxisChart->RemoveListener(this);
    // The link is shared with Chart when both are the same chart.
    if (IAxisChart != Chart())
      IAxisChart->RemoveFreeNotification(this);
  }
  IAxisChart = nullptr;
  FAxis = nullptr;
}

void TTransformAnimation::ZuzEvent(TZuzEvent* Event)
{
  const auto* E = dynamic_cast<const TZuzAxisLeavingEvent*>(Event);
  // Only the departure of this animation's own axis counts. The chart lives on in this case, so
  // AxisGone(false) also unregisters from it.
  if (E && FAxis && E->Axis == FAxis)
    AxisGone(false);
}

void TTransformAnimation::AxisGone(bool ChartFreed)
{
  // The axis's transforms go with it: the end of a run must not switch
  // off the last one.
  if (FTarget == cpAxis || FTarget == cpAxisTitle)
    ILastTransform = nullptr;
  ForgetAxis(ChartFreed);
  // Drops the index read from a file, so that a later Loaded does not pick another axis by the old
  // number.
  IAxisID = -1;
}

void TTransformAnimation::ChartChanged()
{
  // Changing Chart can drop the free notification that the axis link shares with it, so it is
  // requested again as long as an axis chart is known.
  if (IAxisChart)
    IAxisChart->FreeNotification(this);
}

void TTransformAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
  // The base class runs first and clears Chart and Series, so the tests below see the references
  // that remain.
  TCustomAnimationChart::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == IAxisChart)
    AxisGone(true);
  if (Operation == opRemove && !Chart() && !Series())
    ILastTransform = nullptr;
}

// ---------------------------------------------------------------- series growth

TSeriesAnimation::TSeriesAnimation(TComponent* AOwner) : TCustomAnimationChart(AOwner) {}

TSeriesAnimation::~TSeriesAnimation() { RemoveAllSeries(IBackup); }

String TSeriesAnimation::ClassName() const { return QStringLiteral("TSeriesAnimation"); }
String TSeriesAnimation::Description() const { return QStringLiteral("Animate Series Values"); }
String TSeriesAnimation::EditorClass() const { return QStringLiteral("TSeriesAnimationEditor"); }

// Frees the clones made by NewSeriesLike, which have no owner component, and empties the list so
// that it can be filled again. It serves both the backups and the random copies of the derived
// class.
void TSeriesAnimation::RemoveAllSeries(std::vector<TChartSeries*>& List)
{
  for (TChartSeries* S : List)
    delete S;
  List.clear();
}

// Index is the position in TargetSeries. Beyond the stored backups the result is nullptr, for
// example for a series appended during a run, and callers skip that series.
TChartSeries* TSeriesAnimation::Backup(int32_t Index) const
{
  return Index >= 0 && Index < static_cast<int32_t>(IBackup.size()) ? IBackup[static_cast<size_t>(Index)] : nullptr;
}

void TSeriesAnimation::StoreValue()
{
  TCustomAnimationChart::StoreValue();
  // Clones of an earlier run are freed first; otherwise the new ones would be appended behind them
  // and the indexes would no longer match.
  RemoveAllSeries(IBackup);
  IPrepared = nullptr;
  for (TChartSeries* S : TargetSeries())
    StoreSeries(S);
  // StoreSeries sets IPrepared for active series only, so without one the legend is left alone.
  if (auto* C = dynamic_cast<TCustomChart*>(IPrepared)) {
    // The legend keeps the real values' texts while they change.
    TLegendItems& Items = C->Legend()->Items();
    // The earlier setting is kept for EndAnimation. An empty item list is not switched to custom,
    // as there are no texts to hold.
    OldCustom = Items.Custom();
    if (!OldCustom && Items.Count() > 0)
      Items.SetCustom(true);
  }
  if (IOnStart)
    IOnStart(this);
}

void TSeriesAnimation::StoreSeries(TChartSeries* S)
{
  TChartSeries* Clone = NewSeriesLike(S);
  // Added before the test for an active series, so that an inactive one also takes a place and the
  // indexes stay in step with TargetSeries.
  IBackup.push_back(Clone);
  if (!S->Active())
    return;
  Clone->AssignValues(S);
  TCustomAxisPanel* C = S->ParentChart();
  TChartAxis* Axis = ValueAxis(S);
  if (C && Axis) {
    // An automatic axis with equal limits may not have been calculated yet. A draw with
    // DontShowImage set works the range out before the scale is frozen.
    if (Axis->Automatic() && Axis->Maximum() == Axis->Minimum()) {
      C->DontShowImage = true;
      C->Draw();
      C->DontShowImage = false;
    }
    // The clone's Tag stores the axis mode: 0 for automatic, 1 for fixed.
    Clone->SetTag(Axis->Automatic() ? 0 : 1);
    // The scales freeze, so that the values grow inside the final range.
    Axis->SetAutomatic(false);
    if (TChartAxis* Other = OtherValueAxis(S))
      Other->SetAutomatic(false);
  }
  // Must come after AssignValues and the axis step, since it overwrites the real values that both
  // depend on.
  SetInitialValues(S);
  IPrepared = C;
}

void TSeriesAnimation::SetInitialValues(TChartSeries* S)
{
  // An inverted run keeps the real values as its first state.
  if (Inverted())
    return;
  TChartValueList* V = S->MandatoryValueList;
  // The smallest value itself: a bar series' own minimum would reach down
  // to its origin.
  const double Level = FStartAtMin ? V->MinValue() : FStartValue;
  // The values 3, 7 and 5 all become 3 when FStartAtMin is set, otherwise all become FStartValue.
  for (int32_t K = 0; K < V->Count(); ++K)
    V->SetValue(K, Level);
}

void TSeriesAnimation::NextFrame(float F)
{
  // In the loop AnimateSeries stands before "|| Any", so it runs for each series even after one
  // has reported a change. Swapping the operands would stop at the first animated series.
  bool Any = false;
  if (Series())
    Any = AnimateSeries(F, Series(), 0);
  else if (Chart())
    for (int32_t I = 0; I < Chart()->SeriesCount(); ++I)
      Any = AnimateSeries(F, Chart()->GetSeries(I), I) || Any;
  if (Any)
    if (TCustomAxisPanel* C = Series() ? Series()->ParentChart() : Chart())
      C->Draw();
  // Raised on each frame, also when no series was changed.
  if (IOnStep)
    IOnStep(this);
}

bool TSeriesAnimation::AnimateSeries(float F, TChartSeries* S, int32_t Index)
{
  TChartSeries* B = Backup(Index);
  if (!S->Active() || !B)
    return false;
  TChartValueList* BV = B->MandatoryValueList;
  TChartValueList* V = S->MandatoryValueList;
  // Points may be added or removed during a run, so only those present in both lists are written.
  const int32_t Count = std::min(V->Count(), BV->Count());
  // Without grouping, all points grow at once: a stored value of 8 is shown as 4 at F = 0.5.
  if (FDrawEvery <= 0) {
    for (int32_t K = 0; K < Count; ++K)
      V->SetValue(K, F * BV->GetValue(K));
    return true;
  }
  // Points appear in groups of FDrawEvery, one group after the other. Ten points with FDrawEvery 2
  // make G = 5. At F = 0.5 Full is 2, so points 0 to 3 have their final value; R is 0.5 - 2/5 =
  // 0.1, and G * R = 0.5 puts points 4 and 5 at half height.
  const int32_t G = Count / FDrawEvery;
  // Fewer points than one group: there is nothing to stagger, so they grow together.
  if (G <= 0) {
    for (int32_t K = 0; K < Count; ++K)
      V->SetValue(K, F * BV->GetValue(K));
    return true;
  }
  const int32_t Full = static_cast<int32_t>(G * static_cast<double>(F));
  for (int32_t K = 0; K < std::min(Count, Full * FDrawEvery); ++K)
    V->SetValue(K, BV->GetValue(K));
  const double R = Full > 0 ? F - static_cast<double>(Full) / G : F;
  for (int32_t K = Full * FDrawEvery; K < std::min(Count, (Full + 1) * FDrawEvery); ++K)
    V->SetValue(K, (G * R) * BV->GetValue(K));
  return true;
}

bool TSeriesAnimation::EndAnimation()
{
  const bool Result = TCustomAnimationChart::EndAnimation();
  const std::vector<TChartSeries*> Targets = TargetSeries();
  for (size_t I = 0; I < Targets.size(); ++I) {
    TChartSeries* S = Targets[I];
    TChartSeries* B = Backup(static_cast<int32_t>(I));
    if (!S->Active() || !B)
      continue;
    TChartValueList* BV = B->MandatoryValueList;
    TChartValueList* V = S->MandatoryValueList;
    // The stored numbers are copied back directly, so rounding in the last frame, or a run cut
    // short, does not alter the data.
    for (int32_t K = 0; K < std::min(V->Count(), BV->Count()); ++K)
      V->SetValue(K, BV->GetValue(K));
    if (TChartAxis* Axis = ValueAxis(S)) {
      Axis->SetAutomatic(B->Tag() == 0);
      if (TChartAxis* Other = OtherValueAxis(S))
        Other->SetAutomatic(B->Tag() == 0);
    }
    S->EndUpdate();
    if (TCustomAxisPanel* C = S->ParentChart())
      C->Draw();
  }
  if (auto* C = dynamic_cast<TCustomChart*>(IPrepared); C && !(C->ComponentState() & csDestroying))
    C->Legend()->Items().SetCustom(OldCustom);
  // Raised last, when the values have been written back.
  if (IOnStop)
    IOnStop(this);
  return Result;
}

void TSeriesAnimation::Assign(TPersistent* Source)
{
  // Takes over the settings only; the backups of a run stay with the object that made them.
  if (auto* S = dynamic_cast<TSeriesAnimation*>(Source)) {
    FStartAtMin = S->FStartAtMin;
    FStartValue = S->FStartValue;
    FDrawEvery = S->FDrawEvery;
    FLoop = S->FLoop;
  }
  TCustomAnimationChart::Assign(Source);
}

// ---------------------------------------------------------------- random points

TRandomPointsAnimation::TRandomPointsAnimation(TComponent* AOwner) : TSeriesAnimation(AOwner) {}

// Frees the random copies; the backups are freed by the base destructor.
TRandomPointsAnimation::~TRandomPointsAnimation() { RemoveAllSeries(IRandom); }

String TRandomPointsAnimation::ClassName() const { return QStringLiteral("TRandomPointsAnimation"); }
String TRandomPointsAnimation::Description() const { return ZuzMsg_RandomPoints; }

void TRandomPointsAnimation::StoreValue()
{
  // Has to precede the base call, which fills IRandom again through the overridden StoreSeries.
  RemoveAllSeries(IRandom);
  TSeriesAnimation::StoreValue();
}

// Deliberately does nothing: the points start from the random copy in IRandom, and StoreSeries
// still needs the real values in S after the base call.
void TRandomPointsAnimation::SetInitialValues(TChartSeries* S) { (void)S; }

void TRandomPointsAnimation::StoreSeries(TChartSeries* S)
{
  TSeriesAnimation::StoreSeries(S);
  TChartSeries* R = NewSeriesLike(S);
  // Added for inactive series too, so that IRandom and IBackup share one index.
  IRandom.push_back(R);
  if (!S->Active())
    return;
  R->AssignValues(S);
  auto Scatter = [this](TChartValueList* V) {
    if (!V)
      return;
    const double Range = V->Range();
    const double Min = V->MinValue();
    std::uniform_int_distribution<int32_t> D(0, 999);
    // The draw from 0 to 999 gives an offset from -2 to just under +2 times the range, added to
    // the minimum. With range 10 and minimum 5, a draw of 750 gives 250 * 4 * 10 * 0.001 + 5 = 15.
    // When all values are equal the range is 0 and the points stay together.
    for (int32_t K = 0; K < V->Count(); ++K)
      V->SetValue(K, (D(FRandom) - 500) * 4 * Range * 0.001 + Min);
  };
  Scatter(R->MandatoryValueList);
  Scatter(R->NotMandatoryValueList);
}

bool TRandomPointsAnimation::AnimateSeries(float F, TChartSeries* S, int32_t Index)
{
  TChartSeries* B = Backup(Index);
  TChartSeries* R = Index < static_cast<int32_t>(IRandom.size()) ? IRandom[static_cast<size_t>(Index)] : nullptr;
  if (!S->Active() || !B || !R)
    return false;
  // Moves each value in a straight line from the random to the real one. Real 5 and random 15 give
  // 12.5 at F = 0.25 and exactly 5 at F = 1. FDrawEvery plays no part here.
  auto Move = [F](TChartValueList* V, TChartValueList* BV, TChartValueList* RV) {
    if (!V || !BV || !RV)
      return;
    const int32_t N = std::min({V->Count(), BV->Count(), RV->Count()});
    for (int32_t K = 0; K < N; ++K)
      V->SetValue(K, BV->GetValue(K) + (1 - F) * (RV->GetValue(K) - BV->GetValue(K)));
  };
  Move(S->MandatoryValueList, B->MandatoryValueList, R->MandatoryValueList);
  Move(S->NotMandatoryValueList, B->NotMandatoryValueList, R->NotMandatoryValueList);
  return true;
}

// ---------------------------------------------------------------- 3D rotation

TRotate3DAnimation::TRotate3DAnimation(TComponent* AOwner) : TCustomAnimationChart(AOwner) {}
TRotate3DAnimation::~TRotate3DAnimation() = default;

String TRotate3DAnimation::ClassName() const { return QStringLiteral("TRotate3DAnimation"); }
String TRotate3DAnimation::Description() const { return QStringLiteral("Rotate Chart"); }
String TRotate3DAnimation::EditorClass() const { return QStringLiteral("TRotate3DAnimEditor"); }

void TRotate3DAnimation::StoreValue()
{
  TCustomAnimationChart::StoreValue();
  if (!Chart())
    return;
  IBackupView3D = Chart()->View3D();
  // The copy is made before the view is changed below, so it holds the user's own settings.
  IBackup = std::make_unique<TView3DOptions>(nullptr);
  IBackup->Assign(Chart()->View3DOptions());
  Chart()->SetView3D(true);
  Chart()->View3DOptions()->SetOrthogonal(false);
}

void TRotate3DAnimation::NextFrame(float F)
{
  TCustomAxisPanel* C = Chart() ? Chart() : (Series() ? Series()->ParentChart() : nullptr);
  if (!C)
    return;
  const double Saved = IBackup ? IBackup->RotationFloat() : C->View3DOptions()->RotationFloat();
  C->SetView3D(true);
  C->View3DOptions()->SetOrthogonal(false);
  // One full turn on top of the starting angle: with a stored 30 degrees, F = 0.25 gives 120 and F
  // = 1 gives 390, which looks like 30 again.
  C->View3DOptions()->SetRotationFloat(F * 360.0 + Saved);
}

bool TRotate3DAnimation::EndAnimation()
{
  const bool Result = TCustomAnimationChart::EndAnimation();
  // Puts back just the three settings a run changes. Other view options altered meanwhile are
  // kept, although the backup holds them all.
  if (Chart() && IBackup) {
    Chart()->SetView3D(IBackupView3D);
    Chart()->View3DOptions()->SetOrthogonal(IBackup->Orthogonal());
    Chart()->View3DOptions()->SetRotationFloat(IBackup->RotationFloat());
  }
  return Result;
}

// ---------------------------------------------------------------- progressive lines

String TLineAnimation::ClassName() const { return QStringLiteral("TLineAnimation"); }
String TLineAnimation::Description() const { return ZuzMsg_LineAnimation; }

bool TLineAnimation::ChangeAll(float F)
{
  // Reports whether the series was changed; an inactive series, or one that is no TCustomSeries,
  // is skipped.
  auto Change = [F](TChartSeries* S) {
    auto* L = dynamic_cast<TCustomSeries*>(S);
    if (!L || !L->Active())
      return false;
    L->DisplayLast = F;
    // Only the whole-series path draws a part of a line.
    if (L->DrawStyle() == dsSegments)
      L->SetDrawStyle(dsAll);
    return true;
  };
  // A Series that is inactive or of another kind does not end the search: the chart's series are
  // tried instead.
  if (Series() && Series()->Active() && dynamic_cast<TCustomSeries*>(Series()))
    return Change(Series());
  // As in a loop that must reach each series, Change is called before "|| Any" is evaluated.
  bool Any = false;
  if (Chart())
    for (int32_t I = 0; I < Chart()->SeriesCount(); ++I)
      Any = Change(Chart()->GetSeries(I)) || Any;
  return Any;
}

void TLineAnimation::NextFrame(float F)
{
  if (!ChangeAll(F))
    return;
  if (Series())
    Series()->Repaint();
  else if (Chart())
    Chart()->Invalidate();
}

void TLineAnimation::Stop()
{
  TCustomAnimationChart::Stop();
  // Sets the full fraction, so that a line stopped halfway is shown whole at the next paint.
  ChangeAll(1.0f);
}

// ---------------------------------------------------------------- series transition

TSeriesTransitionAnimation::~TSeriesTransitionAnimation()
{
  // The installed handlers capture this object, so they must be removed before it goes. A chart
  // that is already being destroyed is not touched.
  if (Chart() && !(Chart()->ComponentState() & csDestroying))
    SetEvent(false);
}

String TSeriesTransitionAnimation::ClassName() const { return QStringLiteral("TSeriesTransitionAnimation"); }
String TSeriesTransitionAnimation::Description() const { return ZuzMsg_SeriesTransition; }

void TSeriesTransitionAnimation::Remember(TSeriesTransitionData& Data) const
{
  if (!Chart())
    return;
  // One entry for each series of the chart, left empty for those that are no bar series, so that
  // the chart's series index can be used directly in GetBar.
  Data.assign(static_cast<size_t>(Chart()->SeriesCount()), {});
  for (int32_t I = 0; I < Chart()->SeriesCount(); ++I)
    if (auto* B = dynamic_cast<TCustomBarSeries*>(Chart()->GetSeries(I)))
      for (int32_t K = 0; K < B->Count(); ++K)
        Data[static_cast<size_t>(I)].push_back(B->CalcBarBounds(K));
}

void TSeriesTransitionAnimation::RedrawChart()
{
  if (!Chart())
    return;
  // Draws with the image held back, so that positions are recalculated without the intermediate
  // state being shown.
  Chart()->DontShowImage = true;
  Chart()->Draw();
  Chart()->DontShowImage = false;
}

// Call this before the data changes and After once it has changed. The handlers are removed first,
// so that the true bar rectangles are measured, not those of a running transition.
void TSeriesTransitionAnimation::Before()
{
  SetEvent(false);
  RedrawChart();
  Remember(FSource);
}

// Relies on Before having filled FSource; without it GetBar finds no starting rectangles and the
// bars are drawn at their own places.
void TSeriesTransitionAnimation::After() { GetAnimate()->Play(true, true); }

void TSeriesTransitionAnimation::SetEvent(bool Install)
{
  if (!Chart())
    return;
  for (int32_t I = 0; I < Chart()->SeriesCount(); ++I)
    if (auto* B = dynamic_cast<TCustomBarSeries*>(Chart()->GetSeries(I))) {
      if (Install)
        B->OnCalcBounds = [this](TCustomBarSeries* S, int32_t Index, TRect& R) { GetBar(S, Index, R); };
      else
        B->OnCalcBounds = nullptr;
    }
}

void TSeriesTransitionAnimation::StoreValue()
{
  TCustomAnimationChart::StoreValue();
  // The order counts: the final rectangles are measured with the handlers off, then the handlers
  // go in. With IFraction at 0 the last redraw already places the bars at their old rectangles.
  SetEvent(false);
  RedrawChart();
  Remember(FDest);
  SetEvent(true);
  IFraction = 0;
  RedrawChart();
}

void TSeriesTransitionAnimation::GetBar(TCustomBarSeries* Sender, int32_t ValueIndex, TRect& R) const
{
  if (!Chart())
    return;
  const int32_t S = Chart()->IndexOfSeries(Sender);
  // Leaves R as calculated when the series or bar is not in both snapshots, so a bar added between
  // Before and After appears at its final place at once.
  if (S < 0 || S >= static_cast<int32_t>(FSource.size()) || S >= static_cast<int32_t>(FDest.size()))
    return;
  const auto& From = FSource[static_cast<size_t>(S)];
  const auto& To = FDest[static_cast<size_t>(S)];
  if (ValueIndex < 0 || ValueIndex >= static_cast<int32_t>(From.size()) ||
      ValueIndex >= static_cast<int32_t>(To.size()))
    return;
  const TRect& A = From[static_cast<size_t>(ValueIndex)];
  const TRect& B = To[static_cast<size_t>(ValueIndex)];
  // Moves an edge from P to Q in whole pixels: a top going from 200 to 100 is at 200 + Round(-25)
  // = 175 when IFraction is 0.25.
  auto Mix = [this](int32_t P, int32_t Q) {
    return P + static_cast<int32_t>(Round((Q - P) * static_cast<double>(IFraction)));
  };
  R = TRect{Mix(A.Left, B.Left), Mix(A.Top, B.Top), Mix(A.Right, B.Right), Mix(A.Bottom, B.Bottom)};
}

void TSeriesTransitionAnimation::NextFrame(float F)
{
  // Only the fraction is stored here; the bars move when the repaint asks GetBar for their
  // rectangles.
  IFraction = F;
  if (Chart())
    Chart()->Invalidate();
}

void TSeriesTransitionAnimation::Stop()
{
  TCustomAnimationChart::Stop();
  // The handlers go before the snapshots are emptied. The next transition needs a new call of
  // Before.
  SetEvent(false);
  FSource.clear();
  FDest.clear();
}
