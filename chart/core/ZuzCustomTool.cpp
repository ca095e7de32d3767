/*
 * Gives chart tools and animations their common behaviour and keeps the lists that hold them. A
 * tool joins or leaves a chart through SetParentChart, which asks ListOf for the list, so
 * animations share the code but live in a list of their own. The lists hold plain pointers: a tool
 * leaves its chart's list when destroyed, and a destroyed list detaches the tools it still has.
 * Tools tied to a series learn of its removal by free notification, while tools tied to an axis
 * drop it in ForgetAxis.
 */
#include "chart/core/ZuzCustomTool.h"

#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace {
[[maybe_unused]] const TClassInfo& ToolClass =
    PublishClass<TZuzCustomTool>("TZuzCustomTool", "TCustomChartElement",
                                 {PropBool("Active", &TZuzCustomTool::Active, &TZuzCustomTool::SetActive, true)});
[[maybe_unused]] const TClassInfo& AnimationClass =
    PublishClass<TZuzCustomAnimation>("TZuzCustomAnimation", "TZuzCustomTool");
[[maybe_unused]] const TClassInfo& ToolSeriesClass =
    PublishClass<TZuzCustomToolSeries>("TZuzCustomToolSeries", "TZuzCustomTool");
[[maybe_unused]] const TClassInfo& ToolAxisClass =
    PublishClass<TZuzCustomToolAxis>("TZuzCustomToolAxis", "TZuzCustomTool");
[[maybe_unused]] const TClassInfo& ToolsClass = PublishClass<TChartTools>("TChartTools", "TPersistent");
[[maybe_unused]] const TClassInfo& AnimationsClass = PublishClass<TChartAnimations>("TChartAnimations", "TChartTools");
} // namespace

TZuzCustomTool::TZuzCustomTool(TComponent* AOwner) : TCustomChartElement(AOwner) {}

// Going from here on: what is left of the tool is no longer of its own
// class, while its parts (its pen, its brush) are still to go and those
// watching them (an editor page's pen page) hear of it before the tool's
// own free notification; they ask its state rather than call into it.
TZuzCustomTool::~TZuzCustomTool()
{
  IncludeState(csDestroying);
  // Virtual calls made during destruction stop at this class, so ListOf gives the chart's Tools()
  // here. A descendant kept in another list has to leave it in its own destructor.
  TZuzCustomTool::SetParentChart(nullptr);
}

String TZuzCustomTool::ClassName() const { return QStringLiteral("TZuzCustomTool"); }

TChartTools* TZuzCustomTool::ListOf(TCustomAxisPanel* Chart) const { return &Chart->Tools(); }

void TZuzCustomTool::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomAxisPanel* Old = ParentChart();
  if (Old == Value)
    return;
  if (Old) {
    ListOf(Old)->Remove(this);
    if (!Value)
      Old->Invalidate();
  }
  // Stored before InternalAdd, so the tool already knows its chart when the list applies the theme
  // to it.
  StoreParentChart(Value);
  if (Value)
    ListOf(Value)->InternalAdd(this);
}

void TZuzCustomTool::StoreParentChart(TCustomAxisPanel* Value) { TCustomChartElement::SetParentChart(Value); }

void TZuzCustomTool::ChartEvent(TChartToolEvent) {}
void TZuzCustomTool::ChartMouseEvent(TChartMouseEvent, TMouseButton, TShiftState, int32_t, int32_t) {}
void TZuzCustomTool::ChartDragDropEvent(TChartDragDropEvent, TObject*, int32_t, int32_t, TDragState, bool&, TObject*&)
{
}
void TZuzCustomTool::ChartKeyEvent(TChartKeyEvent, uint16_t&, char16_t&, TShiftState) {}
void TZuzCustomTool::SeriesEvent(TChartToolEvent, TChartSeries*) {}
void TZuzCustomTool::WheelMouseEvent(TWheelMouseEvent, int32_t, int32_t, int32_t) {}
void TZuzCustomTool::ForgetAxis(const TChartAxis*) {}

bool TZuzCustomTool::SameClass(const TZuzCustomTool* Tool) const
{
  const TClassInfo* A = ClassInfoOf(this);
  const TClassInfo* B = ClassInfoOf(Tool);
  // Related in either direction is enough: a series tool matches a plain TZuzCustomTool, but not
  // an axis tool, as neither descends from the other. A class without class info matches nothing.
  return A && B && (A->InheritsFrom(B) || B->InheritsFrom(A));
}

// ---------------------------------------------------------------------------

TZuzCustomToolSeries::TZuzCustomToolSeries(TComponent* AOwner) : TZuzCustomTool(AOwner) {}

TZuzCustomToolSeries::~TZuzCustomToolSeries()
{
  IncludeState(csDestroying);
  // Ends the free notification, so the series does not later notify a destroyed tool.
  SetSeries(nullptr);
}

String TZuzCustomToolSeries::ClassName() const { return QStringLiteral("TZuzCustomToolSeries"); }

String TZuzCustomToolSeries::GetEditorClass() const { return QStringLiteral("TSeriesToolEditor"); }

void TZuzCustomToolSeries::Assign(TPersistent* Source)
{
  // The copy takes the reference without the setter's work, but it must
  // still hear when that series goes: a copy owned elsewhere would keep a
  // dangling series.
  if (auto* T = dynamic_cast<TZuzCustomToolSeries*>(Source); T && T->FSeries != FSeries) {
    if (FSeries)
      FSeries->RemoveFreeNotification(this);
    FSeries = T->FSeries;
    if (FSeries)
      FSeries->FreeNotification(this);
  }
  TZuzCustomTool::Assign(Source);
}

void TZuzCustomToolSeries::SetSeries(TChartSeries* Value)
{
  // Setting the same series again must not release what is held or register a second time.
  if (FSeries == Value)
    return;
  // Runs while FSeries still points to the old series, here and in Notification, so the release
  // can still reach it.
  LetGoOfWhatIsHeld();
  if (FSeries)
    FSeries->RemoveFreeNotification(this);
  FSeries = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TZuzCustomToolSeries::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomTool::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FSeries) {
    LetGoOfWhatIsHeld();
    // Cleared directly: SetSeries would call RemoveFreeNotification on a series that is already
    // being removed.
    FSeries = nullptr;
  }
}

namespace {
// The first axis of the candidates an active series uses, else the
// default; then the custom axes of that orientation.
TChartAxis* UsedAxis(TCustomAxisPanel* Chart, TChartAxis* First, TChartAxis* Second, bool Horizontal)
{
  if (!Chart)
    return nullptr;
  // First wins when both are in use. If only the top axis has an active series, a horizontal
  // lookup passes over the bottom axis and returns the top one.
  for (TChartAxis* A : {First, Second})
    if (Chart->HasActiveSeries(A, false))
      return A;
  TChartCustomAxes* Custom = Chart->CustomAxes();
  for (int32_t I = 0; Custom && I < Custom->Count(); ++I) {
    TChartAxis* A = Custom->Get(I);
    if (A->Horizontal() == Horizontal && Chart->HasActiveSeries(A, false))
      return A;
  }
  // Reached when no axis has an active series, so a chart without series still yields its bottom
  // or left axis.
  return First;
}
} // namespace

TChartAxis* TZuzCustomToolSeries::GetHorizAxis() const
{
  // The custom axis counts only when the series is set to use one and really has one; otherwise
  // the series' own GetHorizAxis decides. Without a series the chart's axes are searched, and
  // without a chart the result is null.
  if (FSeries)
    return FSeries->HorizAxis() == aCustomHorizAxis && FSeries->CustomHorizAxis() ? FSeries->CustomHorizAxis()
                                                                                  : FSeries->GetHorizAxis();
  TCustomAxisPanel* C = ParentChart();
  return C ? UsedAxis(C, C->BottomAxis(), C->TopAxis(), true) : nullptr;
}

TChartAxis* TZuzCustomToolSeries::GetVertAxis() const
{
  if (FSeries)
    return FSeries->VertAxis() == aCustomVertAxis && FSeries->CustomVertAxis() ? FSeries->CustomVertAxis()
                                                                               : FSeries->GetVertAxis();
  TCustomAxisPanel* C = ParentChart();
  return C ? UsedAxis(C, C->LeftAxis(), C->RightAxis(), false) : nullptr;
}

// ---------------------------------------------------------------------------

TZuzCustomToolAxis::TZuzCustomToolAxis(TComponent* AOwner) : TZuzCustomTool(AOwner) {}

String TZuzCustomToolAxis::ClassName() const { return QStringLiteral("TZuzCustomToolAxis"); }

String TZuzCustomToolAxis::GetEditorClass() const { return QStringLiteral("TAxisToolEditor"); }

void TZuzCustomToolAxis::ForgetAxis(const TChartAxis* Gone)
{
  // A null argument drops whatever axis is held. Gone is only compared, not dereferenced, so an
  // axis on its way out may be passed.
  if (!Gone || FAxis == Gone)
    FAxis = nullptr;
}

void TZuzCustomToolAxis::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TZuzCustomToolAxis*>(Source))
    FAxis = T->FAxis;
  TZuzCustomTool::Assign(Source);
}

void TZuzCustomToolAxis::SetAxis(TChartAxis* Value)
{
  // The same axis is skipped only if the tool already sits in that axis's chart; otherwise the
  // steps below run again to attach it. Null over null returns here and leaves the chart as it is.
  if (FAxis == Value && (!Value || Value->ParentChart() == ParentChart()))
    return;
  FAxis = Value;
  // The tool follows its axis: an axis of another chart moves it there, and clearing a set axis
  // takes it off its chart.
  SetParentChart(Value ? Value->ParentChart() : nullptr);
  Repaint();
}

TPropDecl TZuzCustomToolAxis::PublishedAxis()
{
  // Not stored as an object reference, because DefineProperties writes the axis as a number under
  // AxisID.
  return PropObj("Axis", &TZuzCustomToolAxis::Axis, &TZuzCustomToolAxis::SetAxis).Stored(false);
}

void TZuzCustomToolAxis::DefineProperties(TFiler* Filer)
{
  TZuzCustomTool::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("AxisID"),
      [this](TReader& R) {
        // Read even when there is no chart, so that the reader moves past the value. The index
        // means something only within the parent chart's axes, so the chart must be set before
        // this property is read.
        const int32_t Index = R.ReadInteger();
        if (TCustomAxisPanel* C = ParentChart())
          SetAxis(C->Axes().Get(Index));
      },
      [this](TWriter& W) { W.WriteInteger(FAxis->ParentChart() ? FAxis->ParentChart()->Axes().IndexOf(FAxis) : -1); },
      FAxis != nullptr);
}

// ---------------------------------------------------------------------------

TZuzCustomAnimation::TZuzCustomAnimation(TComponent* AOwner) : TZuzCustomTool(AOwner) {}

String TZuzCustomAnimation::Title() const
{
  if (!Name().isEmpty())
    return Name();
  const String D = Description();
  return D.isEmpty() ? ClassName() : D;
}

// Keeps just the pointer and skips the inherited SetParentChart that other tools go through.
void TZuzCustomAnimation::StoreParentChart(TCustomAxisPanel* Value) { FParent = Value; }

// Its own list is the animations': leave it while the object is still one.
TZuzCustomAnimation::~TZuzCustomAnimation() { SetParentChart(nullptr); }

String TZuzCustomAnimation::ClassName() const { return QStringLiteral("TZuzCustomAnimation"); }

TChartTools* TZuzCustomAnimation::ListOf(TCustomAxisPanel* Chart) const { return &Chart->Animations(); }

// ---------------------------------------------------------------------------

TChartTools::TChartTools(TCustomAxisPanel* AOwner) : FOwner(AOwner) {}

TChartTools::~TChartTools()
{
  // Tools still here outlive the list: they forget the chart.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(FItems))
    T->TCustomChartElement::SetParentChart(nullptr);
}

String TChartTools::ClassName() const { return QStringLiteral("TChartTools"); }

TZuzCustomTool* TChartTools::Items(int32_t Index) const
{
  // A bad index raises here, whereas Exchange ignores one.
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

int32_t TChartTools::IndexOf(const TZuzCustomTool* Tool) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), Tool);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

TZuzCustomTool* TChartTools::Add(TZuzCustomTool* Tool)
{
  // The tool's ListOf picks the list, so an animation added through Tools() ends up in
  // Animations(). A list without a chart stores the tool itself and sets no parent.
  if (FOwner)
    Tool->SetParentChart(FOwner);
  else
    InternalAdd(Tool);
  return Tool;
}

TZuzCustomTool* TChartTools::Add(const TClassInfo* ToolClass)
{
  // The chart becomes the owner of the new tool, unlike AddClass, which passes on the chart's own
  // owner.
  auto* Tool = dynamic_cast<TZuzCustomTool*>(ToolClass->CreateComponent(FOwner));
  if (!Tool)
    throw EInvalidCast(QStringLiteral("%1 is no chart tool").arg(ToolClass->ClassName()));
  return Add(Tool);
}

void TChartTools::InternalAdd(TZuzCustomTool* Tool)
{
  // Adding a tool twice has no effect, so each one appears once and the theme is not applied
  // again.
  if (IndexOf(Tool) >= 0)
    return;
  if (FOwner)
    FOwner->ApplyThemeTools(Tool);
  FItems.push_back(Tool);
}

void TChartTools::Remove(TZuzCustomTool* Tool)
{
  const auto It = std::find(FItems.begin(), FItems.end(), Tool);
  if (It != FItems.end())
    FItems.erase(It);
}

void TChartTools::Exchange(int32_t Index1, int32_t Index2)
{
  if (Index1 < 0 || Index2 < 0 || Index1 >= Count() || Index2 >= Count())
    return;
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

void TChartTools::Clear()
{
  while (!FItems.empty())
    delete FItems.back();
  FItems.clear();
}

void TChartTools::SetActive(bool Value)
{
  // Works on a copy, so a tool that joins or leaves the list during SetActive does not upset the
  // loop.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(FItems))
    T->SetActive(Value);
}

String TChartAnimations::ClassName() const { return QStringLiteral("TChartAnimations"); }

TZuzCustomAnimation* TChartAnimations::Get(int32_t Index) const
{
  return static_cast<TZuzCustomAnimation*>(Items()[static_cast<size_t>(Index)]);
}

TZuzCustomAnimation* TChartAnimations::AddClass(const TClassInfo* AnimationClass)
{
  // An animation is owned by whatever owns the chart, or by nothing when the list has no chart or
  // the chart has no owner.
  TComponent* Owner = this->Owner() ? this->Owner()->Owner() : nullptr;
  auto* Animation = dynamic_cast<TZuzCustomAnimation*>(AnimationClass->CreateComponent(Owner));
  if (!Animation)
    throw EInvalidCast(QStringLiteral("%1 is no chart animation").arg(AnimationClass->ClassName()));
  Add(Animation);
  return Animation;
}

String TZuzCustomDesigner::ClassName() const { return QStringLiteral("TZuzCustomDesigner"); }

// Null until it is assigned, so test it before use.
const TClassInfo* ZuzPageNumToolClass = nullptr;
