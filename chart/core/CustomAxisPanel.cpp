/*
 * Holds a chart's series, axes, pages, tools, animations and hover, and runs the drawing pass over
 * them. Series and axes report here when they join or leave, and the chart passes the news on to
 * its listeners and handlers. InternalDraw drives the pass: depth order first, then axis ranges
 * and the room the axes take from ChartRect, then series margins, and only then walls, axes,
 * series and marks. Each stage reads what the one before left in shared state such as ChartRect,
 * FMaxZOrder and every axis's IsVisible, so the order of the calls matters. Mouse moves and themes
 * walk the same lists.
 */
#include "chart/core/CustomAxisPanel.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ThemedSeries.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCPU.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzGeometry.h"
#include "platform/CanvasMath.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
using CustomAxisPanel = TCustomAxisPanel;
// The registration happens as a side effect of initialising this reference, which nothing reads
// afterwards. Animations, SeriesList and Tools are published but marked as not stored; series
// reach the stream through GetChildren instead. CustomAxes and SeriesGroups are stored only while
// they hold at least one entry, as their predicates test.
[[maybe_unused]] const TClassInfo& AxisPanelClass = PublishClass<CustomAxisPanel>(
    "TCustomAxisPanel", "TCustomZuzPanelExtended",
    {
        PropObj("Animations", &CustomAxisPanel::AnimationsObj).Stored(false),
        PropBool("AxisBehind", &CustomAxisPanel::AxisBehind, &CustomAxisPanel::SetAxisBehind, true),
        PropBool("AxisVisible", &CustomAxisPanel::AxisVisible, &CustomAxisPanel::SetAxisVisible, true),
        PropObj("BottomAxis", &CustomAxisPanel::GetBottomAxis, &CustomAxisPanel::SetBottomAxis),
        PropInt("Chart3DPercent", &CustomAxisPanel::Chart3DPercent, &CustomAxisPanel::SetChart3DPercent, 15),
        PropBool("ClipPoints", &CustomAxisPanel::ClipPoints, &CustomAxisPanel::SetClipPoints, true),
        PropObj("CustomAxes", &CustomAxisPanel::CustomAxes, &CustomAxisPanel::SetCustomAxes)
            .Stored(&CustomAxisPanel::IsCustomAxesStored),
        PropObj("DepthAxis", &CustomAxisPanel::DepthAxis, &CustomAxisPanel::SetDepthAxis),
        PropObj("DepthTopAxis", &CustomAxisPanel::DepthTopAxis, &CustomAxisPanel::SetDepthTopAxis),
        PropObj("Hover", &CustomAxisPanel::Hover, &CustomAxisPanel::SetHover),
        PropObj("LeftAxis", &CustomAxisPanel::LeftAxis, &CustomAxisPanel::SetLeftAxis),
        PropObj("Pages", &CustomAxisPanel::Pages, &CustomAxisPanel::SetPages),
        PropObj("RightAxis", &CustomAxisPanel::RightAxis, &CustomAxisPanel::SetRightAxis),
        PropObj("SeriesGroups", &CustomAxisPanel::GroupsObj, &CustomAxisPanel::SetGroupsObj)
            .Stored(&CustomAxisPanel::IsSeriesGroupsStored),
        PropObj("SeriesList", &CustomAxisPanel::SeriesListObj).Stored(false),
        PropObj("Tools", &CustomAxisPanel::ToolsObj).Stored(false),
        PropObj("TopAxis", &CustomAxisPanel::TopAxis, &CustomAxisPanel::SetTopAxis),
        PropBool("View3DWalls", &CustomAxisPanel::View3DWalls, &CustomAxisPanel::SetView3DWalls, true),
        PropEvent("OnBeforeDrawAxes", &CustomAxisPanel::OnBeforeDrawAxes),
        PropEvent("OnBeforeDrawChart", &CustomAxisPanel::OnBeforeDrawChart),
        PropEvent("OnBeforeDrawSeries", &CustomAxisPanel::OnBeforeDrawSeries),
        PropEvent("OnAddSeries", &CustomAxisPanel::OnAddSeries),
        PropEvent("OnGetAxisLabel", &CustomAxisPanel::OnGetAxisLabel),
        PropEvent("OnGetNextAxisLabel", &CustomAxisPanel::OnGetNextAxisLabel),
        PropEvent("OnPageChange", &CustomAxisPanel::OnPageChange),
        PropEvent("OnRemoveSeries", &CustomAxisPanel::OnRemoveSeries),
        PropEvent("OnValidDataSource", &CustomAxisPanel::OnValidDataSource),
    });

} // namespace

// The containers are built in the initialiser list because the axes created in the body need a
// list to join. Repainting is off until the six axes exist and are named, since setters such as
// SetZPosition run on a half-built chart.
TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner)
    : TCustomZuzPanelExtended(AOwner), FAxes(std::make_unique<TChartAxes>(this)),
      FCustomAxes(std::make_unique<TChartCustomAxes>(this)), FSeriesList(std::make_unique<TChartSeriesList>(this)),
      FPages(std::make_unique<TChartPage>(this)), FTools(std::make_unique<TChartTools>(this)),
      FAnimations(std::make_unique<TChartAnimations>(this)), FHover(std::make_unique<TZuzHover>(this))
{
  SetAutoRepaint(false);
  // The standard axes join the axis list in this order (indexes 0 to 5).
  FBottomAxis = new TChartAxis(this, true, false);
  FTopAxis = new TChartAxis(this, true, true);
  FLeftAxis = new TChartAxis(this, false, false);
  FRightAxis = new TChartAxis(this, false, true);
  FDepthAxis = new TChartDepthAxis(this, true);
  FDepthTopAxis = new TChartDepthAxis(this, false);
  // The IDs pair each axis pointer with a fixed name, so a new standard axis needs an entry here,
  // a case in StandardAxis and a published property.
  const struct {
    TChartAxis* Axis;
    const char* ID;
  } Names[] = {{FBottomAxis, "Bottom"}, {FTopAxis, "Top"},     {FLeftAxis, "Left"},
               {FRightAxis, "Right"},   {FDepthAxis, "Depth"}, {FDepthTopAxis, "DepthTop"}};
  for (const auto& N : Names)
    N.Axis->IAxisID = QString::fromLatin1(N.ID);
  // The top and right axes (and their grids) lie at the back in 3D.
  for (TChartAxis* A : {FTopAxis, FRightAxis}) {
    A->SetZPosition(100);
    // The default depth is moved together with the position, so that 100 counts as the unchanged
    // value for these two grids.
    A->Grid()->IDefaultZ = 100;
    A->Grid()->SetZPosition(100);
  }
  SetAutoRepaint(true);
}

namespace {

// Tools outlive the axes they hold (axes send no free notification).
// Gone: the axis freed, nullptr for all of them.
void ForgetToolAxis(const TChartTools& Tools, const TChartAxis* Gone)
{
  for (TZuzCustomTool* T : Tools.Items())
    T->ForgetAxis(Gone);
}

} // namespace

// The order of the teardown matters. Series go first, while the axes they are bound to and the
// list they leave still exist. The tools go after the axes, so they must drop their axis pointers
// before they are freed, or their own destruction could touch an axis that is gone.
TCustomAxisPanel::~TCustomAxisPanel()
{
  // The state is set before anything is freed, so code that runs during the teardown can see that
  // the chart is going away.
  IncludeState(csDestroying);
  FreeAllSeries();
  // The chart owns its animations and tools: each one freed leaves its
  // list (and its owner component's), so nothing else frees it again.
  FAnimations->Clear();
  FAnimations.reset();
  FPages.reset();
  FAxes->Clear();
  FAxes.reset();
  FCustomAxes.reset();
  FSeriesList.reset();
  delete Designer;
  Designer = nullptr;
  // Passing nullptr makes the tools forget whichever axis they hold; by now the axis list has been
  // cleared and freed.
  ForgetToolAxis(*FTools, nullptr);
  FTools->Clear();
  FTools.reset();
  FHover.reset();
}

String TCustomAxisPanel::ClassName() const { return QStringLiteral("TCustomAxisPanel"); }

// ---------------------------------------------------------------------------
// Series

int32_t TCustomAxisPanel::SeriesCount() const { return FSeriesList->Count(); }

TChartSeries* TCustomAxisPanel::GetSeries(int32_t Index) const { return FSeriesList->Items(Index); }

// Gives -1 for a series that is not in the list, null included. RemoveSeries and InternalAddSeries
// both build on that value.
int32_t TCustomAxisPanel::IndexOfSeries(const TCustomChartSeries* Series) const
{
  const auto It = std::find(FSeriesList->begin(), FSeriesList->end(), Series);
  return It == FSeriesList->end() ? -1 : static_cast<int32_t>(It - FSeriesList->begin());
}

// Adding goes through the series' own SetParentChart and does not touch FSeriesList here. The list
// work and the notices are in InternalAddSeries, so callers should not add to the list themselves.
TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* Series)
{
  Series->SetParentChart(this);
  return Series;
}

void TCustomAxisPanel::AddSeries(std::initializer_list<TChartSeries*> Series)
{
  for (TChartSeries* S : Series)
    S->SetParentChart(this);
}

// Creates the series through its class information, with the chart's owner as its owner. A class
// that does not make a TChartSeries ends in an exception.
TChartSeries* TCustomAxisPanel::AddSeries(const TClassInfo* SeriesClass)
{
  TComponent* C = SeriesClass->CreateComponent(Owner());
  auto* S = dynamic_cast<TChartSeries*>(C);
  if (!S) {
    // Without an owner nobody else would free the wrong component, so it is deleted here. With an
    // owner it is left to that owner.
    if (!Owner())
      delete C;
    throw ChartException(Format(ZuzMsg_SeriesInvDataSource, {SeriesClass->ClassName()}));
  }
  return AddSeries(S);
}

// Does the list side of adding; a second call for the same series does nothing. The theme is
// applied while the series is not yet in the list, and the seAdd notice and OnAddSeries come after
// it is, so listeners and handlers find it by index.
void TCustomAxisPanel::InternalAddSeries(TChartSeries* Series)
{
  if (IndexOfSeries(Series) >= 0)
    return;
  ApplyThemeSeries(Series);
  static_cast<TCustomChartElement*>(Series)->StoreParent(this);
  Series->Added();
  FSeriesList->Add(Series);
  BroadcastSeriesEvent(Series, seAdd);
  if (OnAddSeries)
    OnAddSeries(Series);
  Invalidate();
}

void TCustomAxisPanel::RemoveSeries(TChartSeries* Series) { RemoveSeries(IndexOfSeries(Series)); }

// Takes the series out of the chart without freeing it; the caller still has a valid object. An
// index outside the list is ignored, which also covers the -1 that IndexOfSeries passes on for an
// unknown series.
void TCustomAxisPanel::RemoveSeries(int32_t Index)
{
  if (Index < 0 || Index >= SeriesCount())
    return;
  TChartSeries* Series = FSeriesList->Items(Index);
  // Listeners hear of the removal twice: seRemove while the series still has its place in the
  // list, and seAfterRemove once it has left both the list and the groups. A listener that needs
  // the index must use the first.
  BroadcastSeriesEvent(Series, seRemove);
  Series->Removed();
  FSeriesList->Extract(Series);
  FSeriesList->Groups().RemoveSeries(Series);
  if (OnRemoveSeries)
    OnRemoveSeries(Series);
  BroadcastSeriesEvent(Series, seAfterRemove);
  Invalidate();
}

// Frees the series of SeriesClass and its descendants, or all of them when it is null. The index
// moves on only past a series that is kept, because a detached one makes room for the next at the
// same index.
void TCustomAxisPanel::FreeAllSeries(const TClassInfo* SeriesClass)
{
  if (!FSeriesList)
    return;
  int32_t I = 0;
  while (I < SeriesCount()) {
    TChartSeries* S = FSeriesList->Items(I);
    const TClassInfo* Kind = ClassInfoOf(S);
    if (SeriesClass && !(Kind && Kind->InheritsFrom(SeriesClass))) {
      ++I;
      continue;
    }
    // Detaching takes the series out of the list: the next one moves up.
    S->SetParentChart(nullptr);
    // A series with a ParentSeries is only detached here, not deleted.
    if (!S->ParentSeries)
      delete S;
  }
}

// Swaps two series in the list, in their owner's component order and in each group that holds
// both. Drawing, streaming and groups each follow their own order, so changing one alone would let
// them drift apart.
void TCustomAxisPanel::ExchangeSeries(int32_t IndexA, int32_t IndexB)
{
  // An index that points at an internal series moves on to the next one that is not internal. With
  // series 0 and 2 normal and 1 internal, index 1 becomes 2. When none follows, the index stays as
  // it is.
  const auto SkipInternal = [this](int32_t I) {
    for (int32_t J = I; J < SeriesCount(); ++J)
      if (!FSeriesList->Items(J)->IInternalUse)
        return J;
    return I;
  };
  if (IndexA >= 0 && IndexA < SeriesCount() && FSeriesList->Items(IndexA)->IInternalUse)
    IndexA = SkipInternal(IndexA);
  if (IndexB >= 0 && IndexB < SeriesCount() && FSeriesList->Items(IndexB)->IInternalUse)
    IndexB = SkipInternal(IndexB);
  FSeriesList->Exchange(IndexA, IndexB);
  TChartSeries* A = FSeriesList->Items(IndexA);
  TChartSeries* B = FSeriesList->Items(IndexB);
  // The stored order follows the list.
  if (A->Owner() && A->Owner() == B->Owner()) {
    TComponent *First = A, *Second = B;
    // The lower index has to move first. With First at 2 and Second at 5, First goes to 5, which
    // slides Second down to 4, and then Second goes to 2. The components between them end up where
    // they started.
    if (First->ComponentIndex() > Second->ComponentIndex())
      std::swap(First, Second);
    const int32_t I = First->ComponentIndex(), J = Second->ComponentIndex();
    First->SetComponentIndex(J);
    Second->SetComponentIndex(I);
  }
  for (int32_t G = 0; G < FSeriesList->Groups().Count(); ++G) {
    TCustomSeriesList& L = FSeriesList->Groups().Items(G)->Series();
    const int32_t GA = L.IndexOf(A), GB = L.IndexOf(B);
    // A group that holds only one of the two keeps its order, since there is nothing to swap
    // within it.
    if (GA >= 0 && GB >= 0)
      L.Exchange(GA, GB);
  }
  BroadcastSeriesEvent(nullptr, seSwap);
  Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(TChartSeries* SeriesA, TChartSeries* SeriesB)
{
  // Both parents are read before anything moves, because the first SetParentChart already changes
  // what SeriesA would answer. Across two charts the series trade charts, not list positions.
  TCustomAxisPanel* ChartA = SeriesA->ParentChart();
  TCustomAxisPanel* ChartB = SeriesB->ParentChart();
  if (ChartA == this && ChartB == this) {
    ExchangeSeries(IndexOfSeries(SeriesA), IndexOfSeries(SeriesB));
    return;
  }
  SeriesA->SetParentChart(ChartB);
  SeriesB->SetParentChart(ChartA);
}

int32_t TCustomAxisPanel::CountActiveSeries() const
{
  return static_cast<int32_t>(
      std::count_if(FSeriesList->begin(), FSeriesList->end(), [](const TChartSeries* S) { return S->Active(); }));
}

int32_t TCustomAxisPanel::GetMaxValuesCount() const
{
  int32_t Result = 0;
  for (const TChartSeries* S : *FSeriesList)
    if (S->Active())
      Result = std::max(Result, S->Count());
  return Result;
}

namespace {
// The series bound to Axis that count for it: the active ones, or every
// one bound to it when none of them is active.
std::vector<TChartSeries*> AxisCandidates(const TChartSeriesList& List, const TChartAxis* Axis)
{
  std::vector<TChartSeries*> Active, Any;
  for (TChartSeries* S : List)
    if (S->AssociatedToAxis(Axis)) {
      Any.push_back(S);
      if (S->Active())
        Active.push_back(S);
    }
  return Active.empty() ? Any : Active;
}
} // namespace

TChartSeries* TCustomAxisPanel::GetAxisSeries(const TChartAxis* Axis) const
{
  const std::vector<TChartSeries*> C = AxisCandidates(*FSeriesList, Axis);
  return C.empty() ? nullptr : C.front();
}

// The comparison is strict, so of several series with the same count the first in the list wins.
// An axis without series gives nullptr.
TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(const TChartAxis* Axis) const
{
  TChartSeries* Result = nullptr;
  for (TChartSeries* S : AxisCandidates(*FSeriesList, Axis))
    if (!Result || S->Count() > Result->Count())
      Result = S;
  return Result;
}

// ItemIndex counts legend entries, not series. The increment stands last in the condition, so a
// series that is left out does not use up a number: with A hidden from the legend and B and C
// shown, index 1 gives C.
TChartSeries* TCustomAxisPanel::SeriesLegend(int32_t ItemIndex, bool OnlyActive) const
{
  int32_t N = -1;
  for (TChartSeries* S : *FSeriesList)
    if (S->ShowInLegend() && (!OnlyActive || S->Active()) && ++N == ItemIndex)
      return S;
  return nullptr;
}

TSeriesGroups& TCustomAxisPanel::SeriesGroups() const { return FSeriesList->Groups(); }

void TCustomAxisPanel::SetSeriesGroups(const TSeriesGroups& Value) { FSeriesList->SetGroups(Value); }

// The property setter takes a pointer and ignores null, leaving the present groups alone, while
// SetSeriesGroups takes a reference and replaces them.
void TCustomAxisPanel::SetGroupsObj(TSeriesGroups* Value)
{
  if (Value)
    FSeriesList->SetGroups(*Value);
}

bool TCustomAxisPanel::IsSeriesGroupsStored() const { return FSeriesList->Groups().Count() > 0; }

void TCustomAxisPanel::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TCustomZuzPanelExtended::GetChildren(Proc, Root);
  // Walks a copy of the list, so that Proc may change the chart's series without breaking the
  // loop.
  for (TChartSeries* S : std::vector<TChartSeries*>(FSeriesList->Items()))
    if (!S->DontSerialize)
      Proc(S);
}

// Finishes what could not be resolved while streaming. Axis partners and group members can refer
// to objects read later than themselves, so they are looked up only once everything has been read.
void TCustomAxisPanel::Loaded()
{
  TCustomZuzPanelExtended::Loaded();
  for (int32_t I = 0; I < FAxes->Count(); ++I)
    FAxes->Get(I)->ResolveReadPartner();
  TSeriesGroups& Groups = FSeriesList->Groups();
  for (int32_t G = 0; G < Groups.Count(); ++G) {
    TSeriesGroup* Group = Groups.Items(G);
    if (!Group->TempSeries)
      continue;
    // The temporary strings hold series indexes as text. The guard drops them even when a string
    // is not a number and the conversion throws, so a later call does not take them up again.
    const auto Free = qScopeGuard([Group] { Group->TempSeries.reset(); });
    Group->Series().Clear();
    for (int32_t I = 0; I < Group->TempSeries->Count(); ++I)
      Group->Series().Add(GetSeries(StrToInt(Group->TempSeries->Strings(I))));
  }
}

// Copies the settings and the axes of another chart; series, tools and animations are not copied
// by this method. The inherited part runs for a source of any kind, so a plain panel can be
// assigned as well.
void TCustomAxisPanel::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TCustomAxisPanel*>(Source)) {
    F3DPercent = P->F3DPercent;
    SetAxisBehind(P->FAxisBehind);
    SetAxisVisible(P->FAxisVisible);
    SetBottomAxis(P->FBottomAxis);
    SetClipPoints(P->FClipPoints);
    ColorPalette = P->ColorPalette;
    SetCustomAxes(P->CustomAxes());
    // A depth of the user's own comes with its value; a computed one is
    // computed again.
    FCustomWidth3D = P->FCustomWidth3D;
    if (FCustomWidth3D)
      SetWidth3D(P->Width3D());
    FHover->Assign(P->FHover.get());
    SetLeftAxis(P->FLeftAxis);
    SetDepthAxis(P->FDepthAxis);
    SetDepthTopAxis(P->FDepthTopAxis);
    SetPages(P->Pages());
    SetRightAxis(P->FRightAxis);
    SetTopAxis(P->FTopAxis);
    SetView3DWalls(P->FView3DWalls);
  }
  TCustomZuzPanelExtended::Assign(Source);
}

// These three names can be read but are not written: the writer is empty and the flag for having
// data is false. Their values go into the same FPages object that the Pages property exposes.
void TCustomAxisPanel::DefineProperties(TFiler* Filer)
{
  TCustomZuzPanelExtended::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("MaxPointsPerPage"), [this](TReader& R) { FPages->SetPointsPerPage(R.ReadInteger()); }, {}, false);
  Filer->DefineProperty(
      QStringLiteral("Page"), [this](TReader& R) { FPages->SetCurrent(R.ReadInteger()); }, {}, false);
  Filer->DefineProperty(
      QStringLiteral("ScaleLastPage"), [this](TReader& R) { FPages->SetScaleLastPage(R.ReadBoolean()); }, {}, false);
}

// The event lives on the stack for the length of the broadcast, so a listener must copy what it
// needs and not keep the pointer. Series is null for notices about the list as a whole, such as
// seSwap.
void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event)
{
  if (DoNotBroadcast || ListenerCount() == 0)
    return;
  TZuzSeriesEvent E;
  E.Event = Event;
  E.Series = Series;
  BroadcastZuzEvent(&E);
}

// ---------------------------------------------------------------------------
// Pages

void TCustomAxisPanel::SetPages(TChartPage* Value) { FPages->Assign(Value); }
int32_t TCustomAxisPanel::NumPages() const { return FPages->Count(); }

void TCustomAxisPanel::PageChanged(TChartPage* Page)
{
  if (OnPageChange)
    OnPageChange(Page);
}
int32_t TCustomAxisPanel::GetPage() const { return FPages->Current(); }
void TCustomAxisPanel::SetPage(int32_t Value) { FPages->SetCurrent(Value); }
int32_t TCustomAxisPanel::GetPointsPerPage() const { return FPages->MaxPointsPerPage(); }
void TCustomAxisPanel::SetPointsPerPage(int32_t Value) { FPages->SetPointsPerPage(Value); }
bool TCustomAxisPanel::GetScaleLastPage() const { return FPages->ScaleLastPage(); }
void TCustomAxisPanel::SetScaleLastPage(bool Value) { FPages->SetScaleLastPage(Value); }

// ---------------------------------------------------------------------------
// Themes

void TCustomAxisPanel::ApplyThemeSeries(TChartSeries* Series)
{
  auto* ThemeChart = dynamic_cast<TCustomAxisPanel*>(Theme());
  if (!ThemeChart)
    return;
  TChartSeries* Template = nullptr;
  for (TChartSeries* S : *ThemeChart->FSeriesList)
    if (S->SameClass(Series)) {
      Template = S;
      break;
    }
  // A theme file's own series template serves every other kind.
  for (TChartSeries* S : *ThemeChart->FSeriesList)
    if (!Template && dynamic_cast<TThemedSeries*>(S))
      Template = S;
  if (!Template) {
    ThemeChart->AddSeries(new TChartSeries(ThemeChart));
    Template = ThemeChart->GetSeries(0);
  }
  // A theme sets the look; the axes a series is drawn against stay its
  // own, or a series on a custom axis would fall back onto the left axis.
  const THorizAxis Horiz = Series->HorizAxis();
  TChartAxis* const CustomHoriz = Series->CustomHorizAxis();
  const TVertAxis Vert = Series->VertAxis();
  TChartAxis* const CustomVert = Series->CustomVertAxis();
  Series->AssignFormatting(Template);
  if (Horiz == aCustomHorizAxis)
    Series->SetCustomHorizAxis(CustomHoriz);
  else
    Series->SetHorizAxis(Horiz);
  if (Vert == aCustomVertAxis)
    Series->SetCustomVertAxis(CustomVert);
  else
    Series->SetVertAxis(Vert);
}

// Uses the first visible theme axis of the same orientation. When there is none, a custom axis is
// added to the theme chart, so applying a theme can change the theme chart as well as Axis.
void TCustomAxisPanel::ApplyThemeAxes(TChartAxis* Axis)
{
  auto* ThemeChart = dynamic_cast<TCustomAxisPanel*>(Theme());
  if (!ThemeChart)
    return;
  TChartAxis* Template = nullptr;
  for (int32_t I = 0; I < ThemeChart->Axes().Count() && !Template; ++I) {
    TChartAxis* A = ThemeChart->Axes().Get(I);
    if (A->Visible() && A->Horizontal() == Axis->Horizontal())
      Template = A;
  }
  if (!Template) {
    ThemeChart->CustomAxes()->Add();
    Template = ThemeChart->CustomAxes()->Get(0);
  }
  Axis->Assign(Template);
}

void TCustomAxisPanel::SetHover(TZuzHover* Value) { FHover->Assign(Value); }

// Same pattern as for series and axes: a tool of the same class serves as template, and without
// one a plain tool is added to the theme chart and its first tool is used.
void TCustomAxisPanel::ApplyThemeTools(TZuzCustomTool* Tool)
{
  auto* ThemeChart = dynamic_cast<TCustomAxisPanel*>(Theme());
  if (!ThemeChart)
    return;
  TZuzCustomTool* Template = nullptr;
  for (TZuzCustomTool* T : ThemeChart->FTools->Items())
    if (T->SameClass(Tool)) {
      Template = T;
      break;
    }
  if (!Template) {
    auto* Base = new TZuzCustomTool(ThemeChart);
    ThemeChart->FTools->Add(Base);
    Template = ThemeChart->FTools->Items(0);
  }
  Tool->Assign(Template);
}

// ---------------------------------------------------------------------------
// Colours

TColor TCustomAxisPanel::GetDefaultColor(int32_t Index) const
{
  // Indexes beyond the palette wrap round: with 5 colours, index 7 gives the third one, at
  // position 2. An empty ColorPalette falls back to the global default colours, and the test for
  // empty also keeps the modulo from dividing by zero.
  if (!ColorPalette.empty())
    return ColorPalette[static_cast<size_t>(Index) % ColorPalette.size()];
  return ::GetDefaultColor(Index);
}

// The series itself is passed over, so its present colour counts as free for it. The background is
// a clash only when CheckBackground asks for it, since a series in that colour would not be seen.
bool TCustomAxisPanel::IsFreeSeriesColor(TColor AColor, bool CheckBackground, const TChartSeries* Series)
{
  for (const TChartSeries* S : *FSeriesList)
    if (S != Series && S->SeriesColor() == AColor)
      return false;
  return !CheckBackground || AColor != GetBackColor();
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground, const TChartSeries* Series)
{
  // The palette's last entry is never offered: with every other entry
  // taken the colours repeat by the number of series.
  const int32_t N = static_cast<int32_t>(ColorPalette.empty() ? ZuzColorPalette.size() : ColorPalette.size());
  for (int32_t I = 0; I < N - 1; ++I) {
    const TColor C = GetDefaultColor(I);
    if (IsFreeSeriesColor(C, CheckBackground, Series))
      return C;
  }
  return GetDefaultColor(SeriesCount());
}

void TCustomAxisPanel::ColorPaletteChanged()
{
  // The internal colour changes without the series' own notice: the
  // chart's listeners are told here, as when a series is added.
  for (TChartSeries* S : *FSeriesList)
    if (S->IsColorStored() == false) {
      const TColor Old = S->SeriesColor();
      // The series are recoloured one by one, and those further down the list still wear their old
      // colours. These count as taken too, so the colour a series gets can depend on its place in
      // the list.
      S->ChangeInternalColor(GetFreeSeriesColor(true, S));
      if (S->SeriesColor() != Old)
        BroadcastSeriesEvent(S, seChangeColor);
    }
}

// ---------------------------------------------------------------------------
// Data sources

void TCustomAxisPanel::CheckDatasource(TChartSeries* Series)
{
  // While the series is loading its source and points may not be complete, so nothing is refreshed
  // yet. Afterwards the first matching case wins: another series, an external source, a function
  // that needs no source, and last sample values for a series with no source and no manual data.
  if (Series->ComponentState() & csLoading)
    return;
  if (auto* Source = dynamic_cast<TChartSeries*>(Series->DataSource()))
    Series->AddValues(Source);
  else if (auto* External = dynamic_cast<TZuzSeriesSource*>(Series->DataSource()))
    External->Refresh();
  else if (TZuzFunction* F = Series->FunctionType(); F && F->NoSourceRequired && !Series->DataSource()) {
    Series->BeginUpdate();
    // The guard pairs EndUpdate with BeginUpdate even when the function throws, so the series is
    // not left stuck in its updating state.
    const auto End = qScopeGuard([Series] { Series->EndUpdate(); });
    Series->Clear();
    F->AddPoints(nullptr);
  } else if (!Series->DataSource() && !Series->ManualData && Series->CanAddRandomPoints())
    Series->FillSampleValues(Series->NumSampleValues());
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* Series, TComponent* Component)
{
  bool Valid = Series->IsValidDataSource(Component);
  if (!Valid)
    if (auto* Source = dynamic_cast<TZuzSeriesSource*>(Component))
      Valid = Source->Available(this);
  // The handler is asked only about a component already found valid, so it has no say over one
  // that the series and the source have refused.
  if (Valid && OnValidDataSource)
    OnValidDataSource(this, Series, Component, Valid);
  return Valid;
}

// Clears the source's link only when it still points at this series; a source that has since been
// given to another one is left alone.
void TCustomAxisPanel::RemovedDataSource(TChartSeries* Series, TComponent* Component)
{
  if (auto* Source = dynamic_cast<TZuzSeriesSource*>(Component); Source && Source->Series() == Series)
    Source->SetSeries(nullptr);
}

void TCustomAxisPanel::CheckOtherSeries(const TChartSeries* Dest, const TChartSeries* Source) const
{
  if (Dest)
    Dest->CheckCircularSource(Source);
}

String TCustomAxisPanel::SeriesTitleLegend(int32_t ItemIndex, bool OnlyActive) const
{
  const TChartSeries* S = SeriesLegend(ItemIndex, OnlyActive);
  if (!S)
    return String();
  String T = S->LegendTitle();
  if (!T.isEmpty()) {
    T.remove(QLatin1Char('\n'));
    T.replace(ZuzTextLineBreak, QLatin1Char(' '));
    return T;
  }
  return SeriesTitleOrName(S);
}

int32_t TCustomAxisPanel::MaxTextWidth()
{
  int32_t W = 0;
  for (TChartSeries* S : *FSeriesList)
    for (int32_t I = 0; I < S->Labels()->Count(); ++I) {
      int32_t Lines = 0;
      W = std::max(W, MultiLineTextWidth(S->XLabel(I), Lines));
    }
  return W;
}

int32_t TCustomAxisPanel::MaxMarkWidth()
{
  int32_t W = 0;
  for (TChartSeries* S : *FSeriesList)
    if (S->Active())
      W = std::max(W, S->MaxMarkWidth());
  return W;
}

// ---------------------------------------------------------------------------
// Axes

void TCustomAxisPanel::SetCustomAxes(TChartCustomAxes* Value) { FCustomAxes->Assign(Value); }

bool TCustomAxisPanel::IsCustomAxesStored() const { return FCustomAxes->Count() > 0; }

void TCustomAxisPanel::SetBottomAxis(TChartAxis* Value) { FBottomAxis->Assign(Value); }
void TCustomAxisPanel::SetTopAxis(TChartAxis* Value) { FTopAxis->Assign(Value); }
void TCustomAxisPanel::SetLeftAxis(TChartAxis* Value) { FLeftAxis->Assign(Value); }
void TCustomAxisPanel::SetRightAxis(TChartAxis* Value) { FRightAxis->Assign(Value); }
void TCustomAxisPanel::SetDepthAxis(TChartAxis* Value) { FDepthAxis->Assign(Value); }
void TCustomAxisPanel::SetDepthTopAxis(TChartAxis* Value) { FDepthTopAxis->Assign(Value); }

void TCustomAxisPanel::SetAxisBehind(bool Value) { SetBooleanProperty(FAxisBehind, Value); }
void TCustomAxisPanel::SetAxisVisible(bool Value) { SetBooleanProperty(FAxisVisible, Value); }
void TCustomAxisPanel::SetClipPoints(bool Value) { SetBooleanProperty(FClipPoints, Value); }
void TCustomAxisPanel::SetView3DWalls(bool Value) { SetBooleanProperty(FView3DWalls, Value); }

// The lower bound of 1 matters beyond the range itself: CalcSize3DWalls divides by a factor made
// from this value, and 0 would make that a division by zero.
void TCustomAxisPanel::SetChart3DPercent(int32_t Value) { SetIntegerProperty(F3DPercent, std::clamp(Value, 1, 100)); }

// The flag tells CalcSize3DWalls to keep this depth and divide it among the series. That method
// calls SetWidth3D directly for its own results, which leaves the flag as it was.
void TCustomAxisPanel::SetCustomWidth3D(int32_t Value)
{
  FCustomWidth3D = true;
  SetWidth3D(Value);
  Invalidate();
}

bool TCustomAxisPanel::HasActiveSeries(const TChartAxis* Axis, bool Default) const
{
  // A series that uses no axes (a pie, a gauge) does not hide the axes of
  // the series beside it, whichever comes first in the list (hiding them
  // would show a line's values with no scale); alone, it leaves every
  // axis hidden.
  bool AnyActive = false;
  for (const TChartSeries* S : *FSeriesList) {
    if (!S->Active())
      continue;
    AnyActive = true;
    if (S->UseAxis() && S->AssociatedToAxis(Axis))
      return true;
  }
  // Default is the answer only for a chart with no active series. Once one is active, an axis that
  // none of them uses gets false.
  return AnyActive ? false : Default;
}

bool TCustomAxisPanel::NoActiveSeries(const TChartAxis* Axis) const
{
  return std::none_of(FSeriesList->begin(), FSeriesList->end(),
                      [Axis](const TChartSeries* S) { return S->Active() && S->AssociatedToAxis(Axis); });
}

// A depth axis needs only the 3D view and is not checked against the series. For the others the
// default of true keeps the axes of an empty chart on show.
bool TCustomAxisPanel::CalcIsAxisVisible(const TChartAxis* Axis) const
{
  if (!FAxisVisible || !Axis->Visible())
    return false;
  if (Axis->IsDepthAxis())
    return View3D();
  return HasActiveSeries(Axis, true);
}

// Returns the answer stored by the last CalcAxisRect, not a fresh one. After a change of series or
// axes it is up to date only once the next drawing pass has run.
bool TCustomAxisPanel::IsAxisVisible(const TChartAxis* Axis) const { return Axis->IsVisible; }

int32_t TCustomAxisPanel::AxisSeriesCount() const { return FSeriesList->Count(); }

IAxisSeries* TCustomAxisPanel::AxisSeriesAt(int32_t Index) const { return FSeriesList->Items(Index); }

void TCustomAxisPanel::GetAxisLabelText(TChartAxis* Axis, IAxisSeries* Series, int32_t ValueIndex, String& Text)
{
  OnGetAxisLabel(Axis, static_cast<TChartSeries*>(Series), ValueIndex, Text);
}

void TCustomAxisPanel::AxisJoined(TChartAxis* Axis) { FAxes->Add(Axis); }

// Called when an axis goes away. The list, the tools and then the listeners drop it in turn, since
// any pointer kept beyond this would refer to a freed object. The check of FTools covers calls
// made when the tools no longer exist.
void TCustomAxisPanel::AxisLeaving(const TChartAxis* Axis)
{
  FAxes->Remove(Axis);
  if (FTools)
    ForgetToolAxis(*FTools, Axis);
  if (ListenerCount() == 0)
    return;
  TZuzAxisLeavingEvent Event;
  Event.Axis = Axis;
  BroadcastZuzEvent(&Event);
}

int32_t TCustomAxisPanel::AxisCount() const { return FAxes->Count(); }

TChartAxis* TCustomAxisPanel::AxisAt(int32_t Index) const { return FAxes->Get(Index); }

int32_t TCustomAxisPanel::IndexOfAxis(const TChartAxis* Axis) const { return FAxes->IndexOf(Axis); }

TChartAxis* TCustomAxisPanel::StandardAxis(TStandardAxis Which) const
{
  switch (Which) {
  case saBottom:
    return FBottomAxis;
  case saTop:
    return FTopAxis;
  case saLeft:
    return FLeftAxis;
  case saRight:
    return FRightAxis;
  case saDepth:
    return FDepthAxis;
  case saDepthTop:
    return FDepthTopAxis;
  }
  return nullptr;
}

bool TCustomAxisPanel::FastAxisCalc() const { return FAxes->FastCalc(); }

// The CalcPosLabels hook may change the room for an axis's labels; without a hook Value comes back
// unchanged.
int32_t TCustomAxisPanel::AxisLabelsRoom(TChartAxis* Axis, int32_t Value)
{
  return FAxes->CalcPosLabels ? FAxes->CalcPosLabels(Axis, Value) : Value;
}

bool TCustomAxisPanel::LabelsHoverVisible() const { return FHover->Visible(); }

int32_t TCustomAxisPanel::CalcWallSize(TChartAxis*) { return 0; }

// Finds one end of an axis's automatic range: by depth for depth axes, by page for the axis of
// positions when paging is on, and otherwise by the extremes of the series. When no series
// contributes, the result is 0.
double TCustomAxisPanel::InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX)
{
  if (Axis->IsDepthAxis()) {
    auto* Depth = dynamic_cast<TChartDepthAxis*>(Axis);
    // With series titles as labels each depth order gets a slot of width 1 centred on its number.
    // With FMaxZOrder at 2 the range runs from -0.5 to 2.5 and the titles sit at 0, 1 and 2.
    if (Depth && Depth->LabelsAsSeriesTitles() && Axis->CalcLabelStyle() != talValue)
      return IsMin ? -0.5 : FMaxZOrder + 0.5;
    bool First = true;
    double Result = 0;
    for (const TChartSeries* S : *FSeriesList)
      if (S->Active()) {
        const double V = IsMin ? S->MinZValue() : S->MaxZValue();
        if (First || (IsMin ? V < Result : V > Result))
          Result = V;
        First = false;
      }
    return Result;
  }
  const auto OnAxis = [&](const TChartSeries* S) {
    return IsX ? (S->HorizAxis() == aBothHorizAxis || S->GetHorizAxis() == Axis)
               : (S->VertAxis() == aBothVertAxis || S->GetVertAxis() == Axis);
  };
  const int32_t PerPage = FPages->MaxPointsPerPage();
  if (PerPage > 0) {
    const TChartSeries* AxisSeries = GetAxisSeries(Axis);
    // Paging cuts along the positions of the points, which lie on X when Y is the mandatory list
    // and on Y otherwise. Only that axis takes its range from CalcPageMinMax; the value axis goes
    // on below.
    const bool Positions = AxisSeries ? (AxisSeries->YMandatory ? IsX : !IsX) : IsX;
    if (Positions)
      return CalcPageMinMax(Axis, IsMin);
  }
  // When no active series uses the axis, every series on it counts.
  const bool AnyActive = std::any_of(FSeriesList->begin(), FSeriesList->end(),
                                     [&](const TChartSeries* S) { return S->Active() && S->AssociatedToAxis(Axis); });
  const bool PageOnly = PerPage > 0 && FPages->AutoScale();
  bool First = true;
  double Result = 0;
  const auto Take = [&](double V) {
    if (First || (IsMin ? V < Result : V > Result))
      Result = V;
    // The flag makes the first value count whatever it is. Starting from 0 instead would wrongly
    // pull 0 into a range such as 5 to 9.
    First = false;
  };
  for (const TChartSeries* S : *FSeriesList) {
    if ((AnyActive && !S->Active()) || S->Count() == 0 || S->INoAxisMinMax || !OnAxis(S))
      continue;
    if (PageOnly) {
      const int32_t From = FPages->FirstValueIndex();
      if (S->Count() < From + 1)
        continue;
      const TChartValueList* L = IsX ? S->XValues() : S->YValues();
      // The last page may be short. With From at 20, 10 points per page and 25 points, To is 24; a
      // series with only 20 points has nothing on this page and was skipped above.
      const int32_t To = std::min(S->Count(), From + PerPage) - 1;
      for (int32_t I = From; I <= To; ++I)
        Take(L->Value[I]);
      continue;
    }
    Take(IsX ? (IsMin ? S->MinXValue() : S->MaxXValue()) : (IsMin ? S->MinYValue() : S->MaxYValue()));
  }
  return Result;
}

// Takes the range from the first and last value on the page of the longest series, so it relies on
// that list being in ascending order. The other series on the axis do not widen it.
double TCustomAxisPanel::CalcPageMinMax(TChartAxis* Axis, bool IsMin)
{
  const TChartSeries* S = GetAxisSeriesMaxPoints(Axis);
  if (!S || S->Count() == 0)
    return 0;
  int32_t First = 0, Last = 0;
  S->CalcFirstLastPage(First, Last);
  const TChartValueList* L = S->NotMandatoryValueList;
  const double Min = L->Value[First];
  if (IsMin)
    return Min;
  const double Max = L->Value[Last];
  const int32_t N = Last - First + 1;
  const int32_t PerPage = FPages->MaxPointsPerPage();
  // A short last page that must not be scaled is stretched to the width of a full one. With 3 of
  // 10 points running from 0 to 6, the maximum becomes 0 + 10 * 6 / 3 = 20. When both values are
  // equal their distance says nothing, so each point counts as 10 / N units shared over the page:
  // one point at 5 gives 15.
  if (!FPages->ScaleLastPage() && N < PerPage)
    return Max == Min ? Min + double(PerPage) / N : Min + PerPage * (Max - Min) / N;
  return Max;
}

void TCustomAxisPanel::ChangedAxisScale(TChartAxis*)
{
  for (TChartSeries* S : *FSeriesList)
    S->ChangedAxisScale();
  Invalidate();
}

// ---------------------------------------------------------------------------
// Hooks of the chart component and its tools

void TCustomAxisPanel::DoOnAfterDraw()
{
  if (OnAfterDraw)
    OnAfterDraw(this);
}

void TCustomAxisPanel::DoOnBeforeDrawAxes()
{
  if (OnBeforeDrawAxes)
    OnBeforeDrawAxes(this);
}

void TCustomAxisPanel::DoOnBeforeDrawChart()
{
  if (OnBeforeDrawChart)
    OnBeforeDrawChart(this);
}

void TCustomAxisPanel::DoOnBeforeDrawSeries()
{
  if (OnBeforeDrawSeries)
    OnBeforeDrawSeries(this);
}

void TCustomAxisPanel::CalcWallsRect() {}
void TCustomAxisPanel::DrawTitlesAndLegend(bool) {}
void TCustomAxisPanel::DrawWalls() {}
// Walks a copy of the tool list, so a tool that adds or removes tools while handling the event
// does not invalidate the loop. Inactive tools are not told. The animation and series versions
// work the same way.
void TCustomAxisPanel::BroadcastToolEvent(TChartToolEvent Event)
{
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(FTools->Items()))
    if (T->Active())
      T->ChartEvent(Event);
}

void TCustomAxisPanel::BroadcastAnimationEvent(TChartToolEvent Event)
{
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(FAnimations->Items()))
    if (T->Active())
      T->ChartEvent(Event);
}

void TCustomAxisPanel::BroadcastSeriesToolEvent(TChartToolEvent Event, TChartSeries* Series)
{
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(FTools->Items()))
    if (T->Active())
      T->SeriesEvent(Event, Series);
}
String TCustomAxisPanel::FormattedValueLegend(TChartSeries*, int32_t) { return String(); }

namespace {

// Index -1 stands for no label. The sub-axes are cleared by recursion, because the caller goes
// through the chart's own axis list only.
void ForgetLabelsHover(TChartAxis* Axis)
{
  if (TZuzSelected* Sel = Axis->Items()->SelectedIfAny())
    Sel->SetHoverIndex(-1);
  if (TChartCustomAxes* Subs = Axis->SubAxesIfAny())
    for (int32_t I = 0; I < Subs->Count(); ++I)
      ForgetLabelsHover(Subs->Get(I));
}

} // namespace

void TCustomAxisPanel::InternalDoMouseLeave()
{
  TCustomZuzPanelExtended::InternalDoMouseLeave();
  for (int32_t I = 0; I < FAxes->Count(); ++I)
    ForgetLabelsHover(FAxes->Get(I));
  for (TChartSeries* S : FSeriesList->Items())
    if (TZuzSelected* Sel = S->SelectedIfAny())
      Sel->SetHoverIndex(-1);
  BroadcastToolEvent(cteMouseLeave);
  BroadcastAnimationEvent(cteMouseLeave);
}

// ---------------------------------------------------------------------------
// Hover

bool TCustomAxisPanel::CheckMouseSeries(int32_t X, int32_t Y)
{
  bool Claimed = false;
  for (auto It = SeriesList().Items().rbegin(); It != SeriesList().Items().rend(); ++It)
    if ((*It)->Active() && (*It)->CheckMouse(X, Y))
      Claimed = true;
  return Claimed;
}

namespace {

// Moves the labels' hover of Axis and of its sub-axes to the label under
// (X, Y); True when one is.
bool CheckMouseAxisLabels(TChartAxis* Axis, int32_t X, int32_t Y)
{
  bool Claimed = false;
  TZuzSelected* Sel = Axis->Items()->SelectedIfAny();
  if (Axis->Visible() && Sel && Sel->Hover()->Visible()) {
    Axis->Items()->InitCalcRect();
    const int32_t Index = Axis->Items()->ItemAt(X, Y);
    // The index is set even when it is -1, which clears the hover on an axis the mouse has left.
    // For the same reason the loops here and in CheckMouseAxes go on after a hit.
    Sel->SetHoverIndex(Index);
    Claimed = Index != -1;
  }
  if (TChartCustomAxes* Subs = Axis->SubAxesIfAny())
    for (int32_t I = 0; I < Subs->Count(); ++I)
      if (CheckMouseAxisLabels(Subs->Get(I), X, Y))
        Claimed = true;
  return Claimed;
}

} // namespace

bool TCustomAxisPanel::CheckMouseAxes(int32_t X, int32_t Y)
{
  if (!Hover()->Visible())
    return false;
  bool Claimed = false;
  for (int32_t I = 0; I < Axes().Count(); ++I)
    if (CheckMouseAxisLabels(Axes().Get(I), X, Y))
      Claimed = true;
  return Claimed;
}

// ---------------------------------------------------------------------------
// The pipeline

void TCustomAxisPanel::CalcInvertedRotation()
{
  const TView3DOptions* O = View3DOptions();
  InvertedRotation = View3D() && (O->Orthogonal() ? O->OrthoAngle() > 90 : O->Rotation() < 180);
}

// Works out the depth of one series and of the whole chart. At 20 percent and a chart width of
// 1000 in an orthogonal view, F is 0.02 and a series is 20 pixels deep; three depth orders make
// 60. Without the orthogonal view F doubles.
void TCustomAxisPanel::CalcSize3DWalls()
{
  if (!View3D()) {
    FSeriesWidth3D = FSeriesHeight3D = 0;
    SetWidth3D(0);
    SetHeight3D(0);
    return;
  }
  // At least one layer is counted. SetSeriesZOrder leaves FMaxZOrder at -1 when no series takes
  // part, and N would be 0 in the division below.
  const int32_t N = ApplyZOrder() ? std::max(1, FMaxZOrder + 1) : 1;
  double F = F3DPercent * 0.001;
  if (!View3DOptions()->Orthogonal())
    F *= 2;
  if (FCustomWidth3D) {
    FSeriesWidth3D = PixelRound(double(Width3D()) / N);
    FSeriesHeight3D = PixelRound(FSeriesWidth3D / F);
    SetHeight3D(PixelRound(double(FSeriesHeight3D) / N));
    return;
  }
  FSeriesWidth3D = PixelRound(ChartWidth() * F);
  const double R = View3DOptions()->CalcOrthoRatio();
  // The ratio of height to width never makes either side longer than the computed size. Starting
  // from 20 pixels, a ratio of 2 gives a width of 10 and a height of 20, and a ratio of 0.5 gives
  // 20 and 10.
  if (R > 1)
    FSeriesWidth3D = PixelRound(FSeriesWidth3D / R);
  FSeriesHeight3D = PixelRound(FSeriesWidth3D * R);
  SetHeight3D(N * FSeriesHeight3D);
  SetWidth3D(N * FSeriesWidth3D);
}

// Gives the active series their depth order. FMaxZOrder starts at -1 so that the first series to
// take a place can raise it to 0. Internal series take no part.
void TCustomAxisPanel::SetSeriesZOrder()
{
  FMaxZOrder = 0;
  const bool Apply = ApplyZOrder() && View3D();
  if (Apply) {
    FMaxZOrder = -1;
    for (TChartSeries* S : *FSeriesList)
      if (S->Active() && !S->IInternalUse)
        S->CalcZOrder();
  }
  // Unless the depth axis is inverted the order is turned round: with FMaxZOrder at 2, a series at
  // 0 moves to 2 and one at 2 moves to 0. Without depth ordering each of them gets 0.
  if (!DepthAxis()->Inverted())
    for (TChartSeries* S : *FSeriesList)
      if (S->Active() && !S->IInternalUse)
        S->IZOrder = Apply ? FMaxZOrder - S->ZOrderValue() : 0;
}

// Settles which axes are visible, their ranges, and the part of ChartRect they leave for the
// series. Visibility must come first, because the later loops depend on it; sub-axes take it over
// from their parent.
void TCustomAxisPanel::CalcAxisRect()
{
  for (int32_t I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* A = FAxes->Get(I);
    A->IsVisible = CalcIsAxisVisible(A);
    if (TChartCustomAxes* Subs = A->SubAxesIfAny())
      for (int32_t J = 0; J < Subs->Count(); ++J)
        Subs->Get(J)->IsVisible = A->IsVisible;
    A->AdjustMaxMin();
  }
  for (int32_t I = 0; I < FAxes->Count(); ++I)
    FAxes->Get(I)->InternalCalcPositions();
  TRect R = ChartRect;
  for (int32_t I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* A = FAxes->Get(I);
    if (A->IsVisible) {
      // Each visible axis works on a copy, and the result is intersected with R, so an axis can
      // take room but not give back what an earlier one took. If nothing is left in common, R
      // stays as it was.
      TRect Copy = R;
      A->CalcRect(Copy, A->ResizeChart());
      TRect Both;
      if (ZuzRectIntersects(Both, Copy, R))
        R = Both;
    } else if (FAxes->CalcPosLabels)
      // A hidden axis still gives up the room its hook asks for (a data
      // table under a hidden axis).
      A->InflateAxisRect(R, FAxes->CalcPosLabels(A, 0));
  }
  ChartRect = R;
  ReCalcWidthHeight();
  // The positions worked out above belong to the old rectangle, so they are computed again for the
  // one that was just stored.
  for (int32_t I = 0; I < FAxes->Count(); ++I)
    FAxes->Get(I)->InternalCalcPositions();
}

// Collects the pixels to keep free at both ends of the axis and widens its range by them. Series
// margins count only at an automatic end, and the largest one wins; offsets are then added on top.
// Margins of 5 and 8 with an offset of 10 give 18.
void TCustomAxisPanel::CalcSeriesAxisRect(TChartAxis* Axis)
{
  if (Axis->IsDepthAxis() && !View3D())
    return;
  TRect M{};
  if (Axis->AutomaticMinimum() || Axis->AutomaticMaximum())
    for (TChartSeries* S : *FSeriesList) {
      if (!S->Active() || !S->AssociatedToAxis(Axis))
        continue;
      int32_t A = 0, B = 0;
      if (Axis->Horizontal()) {
        S->CalcHorizMargins(A, B);
        if (Axis->AutomaticMinimum())
          M.Left = std::max(M.Left, A);
        if (Axis->AutomaticMaximum())
          M.Right = std::max(M.Right, B);
      } else {
        S->CalcVerticalMargins(A, B);
        if (Axis->AutomaticMinimum())
          M.Bottom = std::max(M.Bottom, B);
        if (Axis->AutomaticMaximum())
          M.Top = std::max(M.Top, A);
      }
    }
  const bool Offsets = Axis->MinimumOffset() != 0 || Axis->MaximumOffset() != 0;
  if (Offsets) {
    // The offsets belong to the ends of the range, not to sides of the chart. On an inverted
    // horizontal axis with a minimum offset of 10 and a maximum offset of 4, the left side gets 4
    // and the right side 10.
    const int32_t AtMin = Axis->Inverted() ? Axis->MaximumOffset() : Axis->MinimumOffset();
    const int32_t AtMax = Axis->Inverted() ? Axis->MinimumOffset() : Axis->MaximumOffset();
    if (Axis->Horizontal()) {
      M.Left += AtMin;
      M.Right += AtMax;
    } else {
      M.Bottom += AtMin;
      M.Top += AtMax;
    }
  }
  // The gap goes to the end with the maximum: right or top normally, left or bottom on an inverted
  // axis.
  if (Axis->IGapSize > 0) {
    if (Axis->Horizontal())
      (Axis->Inverted() ? M.Left : M.Right) += Axis->IGapSize;
    else
      (Axis->Inverted() ? M.Bottom : M.Top) += Axis->IGapSize;
  }
  Axis->AdjustMaxMinRect(M);
  Axis->CalcRoundScales();
  if (Offsets && Axis->Labels())
    Axis->SetPosTitle(Axis->InflateAxisPos(Axis->PosLabels(), Axis->SizeLabels()));
}

void TCustomAxisPanel::CalcAxisMargins(TChartAxis* Axis)
{
  if (!Axis->AutomaticMaximum() && !Axis->AutomaticMinimum())
    return;
  TRect M{};
  for (TChartSeries* S : *FSeriesList)
    if (S->Active())
      S->RecalcAxisMargins(Axis, M);
  // All margins at zero leave the range as it is, so no pointless adjustment is made.
  if (!(M == TRect{}))
    Axis->AdjustMaxMinRect(M);
}

void TCustomAxisPanel::CalcSeriesRect()
{
  for (int32_t I = 0; I < FAxes->Count(); ++I)
    CalcSeriesAxisRect(FAxes->Get(I));
  // This loop starts only after every axis has been through the first one, so the extra margins
  // asked for by a series are measured against axes whose ranges already include the usual
  // margins.
  for (int32_t I = 0; I < FAxes->Count(); ++I)
    CalcAxisMargins(FAxes->Get(I));
}

// The panel is painted first, before any tool or event draws, unless the
// canvas turns the whole scene (it is painted after the projection then).
bool TCustomAxisPanel::DrawCoversAll() const { return !InternalCanvas()->SupportsFullRotation() && PanelCoversAll(); }

// Runs one complete drawing pass. Repainting is switched off because the pass itself sets sizes
// and positions, which must not ask for another paint; the guard restores the old setting even
// when a handler throws.
void TCustomAxisPanel::InternalDraw(const TRect& UserRect)
{
  const bool OldAutoRepaint = AutoRepaint();
  SetAutoRepaint(false);
  const auto Restore = qScopeGuard([&] { SetAutoRepaint(OldAutoRepaint); });
  TCanvas3D* C = InternalCanvas();
  CalcInvertedRotation();
  const bool FullRotation = C->SupportsFullRotation();
  if (!FullRotation)
    PanelPaint(UserRect);
  BroadcastToolEvent(cteBeforeDraw);
  BroadcastAnimationEvent(cteBeforeDraw);
  DoOnBeforeDrawChart();
  for (TChartSeries* S : *FSeriesList)
    if (S->Active())
      S->DoBeforeDrawChart();
  if (FullRotation) {
    // When the canvas turns the whole scene, the projection is needed before the panel and the
    // titles are painted, so depth order and walls are worked out ahead of it. On other canvases
    // they follow the titles and legend.
    SetSeriesZOrder();
    CalcWallsRect();
  }
  if (!IsEmbedded) {
    if (FullRotation) {
      C->Projection(Width3D(), ChartBounds(), ChartRect);
      PanelPaint(UserRect);
    }
    DrawTitlesAndLegend(true);
  }
  if (!FullRotation) {
    SetSeriesZOrder();
    CalcWallsRect();
  }
  for (TChartSeries* S : *FSeriesList)
    if (S->Active())
      S->BeforeCalcAxis();
  CalcAxisRect();
  for (TChartSeries* S : *FSeriesList)
    if (S->Active())
      S->CalcDepthPositions();
  CalcSeriesRect();
  // Here the projection has to wait until now, since it takes ChartRect and CalcAxisRect has only
  // just reduced it to its final size.
  if (!IsEmbedded && !FullRotation)
    C->Projection(Width3D(), ChartBounds(), ChartRect);
  DrawAxesSeries();
  DrawTitlesAndLegend(false);
  if (Zoom()->Active())
    DrawZoomRectangle();
  BroadcastToolEvent(cteAfterDraw);
  BroadcastAnimationEvent(cteAfterDraw);
  C->ResetState();
  DoOnAfterDraw();
}

// FAxisBehind decides whether the axes are drawn before or after the series, and their tool event
// moves with them. The parallel preparation must be finished before DrawAllSeries, which relies on
// its results.
void TCustomAxisPanel::DrawAxesSeries()
{
  DrawWalls();
  if (FAxisBehind) {
    BroadcastToolEvent(cteBeforeDrawAxes);
    BroadcastAnimationEvent(cteBeforeDrawAxes);
    DrawAllAxis();
  }
  BroadcastToolEvent(cteBeforeDrawSeries);
  BroadcastAnimationEvent(cteBeforeDrawSeries);
  if (ParallelThreads > 1)
    PrepareSeriesParallel();
  DoOnBeforeDrawSeries();
  DrawAllSeries();
  BroadcastToolEvent(cteAfterDrawSeries);
  BroadcastAnimationEvent(cteAfterDrawSeries);
  if (!FAxisBehind) {
    BroadcastToolEvent(cteBeforeDrawAxes);
    BroadcastAnimationEvent(cteBeforeDrawAxes);
    DrawAllAxis();
  }
}

// Projects three corners of the wall at depth Z and tells whether they face away. DrawAllAxis
// leaves out the bottom axis in that case.
bool TCustomAxisPanel::DrawBackWallAfter(int32_t Z)
{
  TCanvas3D* C = InternalCanvas();
  if (C->SupportsFullRotation())
    return false;
  // Corners taken so that the wall seen from the front (the usual view) is
  // not culled: only a view from behind finds it facing away.
  const TRect& R = ChartRect;
  const TPoint P0 = C->Calculate3DPosition(R.Left, R.Top, Z);
  const TPoint P1 = C->Calculate3DPosition(R.Left, R.Bottom, Z);
  const TPoint P2 = C->Calculate3DPosition(R.Right, R.Bottom, Z);
  return ZuzCull(P0, P1, P2);
}

void TCustomAxisPanel::DrawAllAxis()
{
  if (!FAxisVisible)
    return;
  const TEntityScope Entity(InternalCanvas(), QStringLiteral("Axes"));
  DoOnBeforeDrawAxes();
  const bool SkipBottom = DrawBackWallAfter(0);
  for (int32_t I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* A = FAxes->Get(I);
    if (A->IsVisible && !(A == FBottomAxis && SkipBottom))
      A->Draw(true);
  }
}

// The area is one pixel taller at the top and the bottom, so lines lying exactly on the edge are
// not cut: a rectangle from 100 to 400 clips from 99 to 401. In depth it spans the full 3D width.
void TCustomAxisPanel::ClipRegionCreate()
{
  if (!CanClip())
    return;
  TRect R = ChartRect;
  --R.Top;
  ++R.Bottom;
  InternalCanvas()->ClipCube(R, 0, Width3D());
}

// Marks choose their own clipping, separate from that of the values, so callers must have lifted
// the clip region of the series before they come here.
void TCustomAxisPanel::DrawMarksSeries(TChartSeries* Series)
{
  if (!Series->HasMarks() || Series->Count() == 0)
    return;
  const bool Clip = Series->Marks()->Clip() && CanClip();
  if (Clip)
    ClipRegionCreate();
  {
    const TEntityScope Entity(InternalCanvas(), QStringLiteral("Marks"));
    Series->DrawMarks();
  }
  if (Clip)
    InternalCanvas()->UnClipRectangle();
}

namespace {
// Marks on top are drawn after every series, over all of them.
bool MarksOnTop(const TChartSeries* S) { return S->HasMarks() && S->MarksIfAny()->OnTop(); }
} // namespace

// Draws one series, or hands over to DrawSeriesGroup when several share its depth in 3D. A series
// with no visible point is left before any clipping or entity starts, so nothing has to be closed
// for it.
void TCustomAxisPanel::DrawSeries(TChartSeries* Series)
{
  TCanvas3D* C = InternalCanvas();
  if (!C->SupportsFullRotation() && View3D() && Series->MoreSameZOrder()) {
    DrawSeriesGroup(Series);
    return;
  }
  Series->CalcFirstLastVisibleIndex();
  if (Series->FirstValueIndex() == -1)
    return;
  const bool Shown = !Series->IHideWhenVisible;
  const bool Clip = Shown && Series->UseAxis() && FClipPoints;
  if (Clip)
    ClipRegionCreate();
  Series->BeginEntity();
  Series->DoBeforeDrawValues();
  if (Shown) {
    // This condition has to match the tests around PrepareSeriesParallel and in DoSeriesParallel.
    // A series prepared there must not be prepared again, and one that was not still needs its
    // preparation here.
    if (!(ParallelThreads >= 2 && Series->CanBeforeParallel()))
      Series->DoBeforeParallel();
    Series->DrawAllValues();
    if (Clip)
      C->UnClipRectangle();
    if (!MarksOnTop(Series))
      DrawMarksSeries(Series);
  }
  Series->DoAfterDrawValues();
  C->EndEntity();
}

// Draws series of the same depth point by point instead of one after the other: point 0 of each,
// then point 1 of each, so neighbouring values overlap correctly in 3D. It is reached for each
// member, but only the first in the order does the work; the others return at once.
void TCustomAxisPanel::DrawSeriesGroup(TChartSeries* Series)
{
  if (!Series->FirstInZOrder())
    return;
  TCanvas3D* C = InternalCanvas();
  const int32_t Start = IndexOfSeries(Series);
  const int32_t Z = Series->ZOrderValue();
  std::vector<TChartSeries*> Group;
  int32_t First = -1, Last = -1;
  bool Clipped = false;
  for (int32_t I = Start; I < SeriesCount(); ++I) {
    TChartSeries* S = FSeriesList->Items(I);
    if (!S->Active() || S->ZOrderValue() != Z)
      continue;
    S->CalcFirstLastVisibleIndex();
    if (S->FirstValueIndex() == -1)
      continue;
    Group.push_back(S);
    // The range covers all members: series showing points 3 to 8 and 0 to 5 give 0 to 8. -1 means
    // that no member has been counted yet.
    First = First < 0 ? S->FirstValueIndex() : std::min(First, S->FirstValueIndex());
    Last = std::max(Last, S->LastValueIndex());
    S->DoBeforeDrawValues();
    if (FClipPoints && !Clipped) {
      ClipRegionCreate();
      Clipped = true;
    }
  }
  if (First >= 0) {
    std::vector<int32_t> Points = Series->SortDrawPoints(First, Last);
    // An empty result means that the series has no order of its own, so the plain index order is
    // used. The same holds for the order of the series at each point.
    if (Points.empty())
      for (int32_t P = First; P <= Last; ++P)
        Points.push_back(P);
    if (!Series->DrawValuesForward())
      std::reverse(Points.begin(), Points.end());
    for (const int32_t P : Points) {
      std::vector<int32_t> Order = Series->SortDrawSeries(Start, SeriesCount(), P);
      if (Order.empty())
        for (int32_t I = Start; I < SeriesCount(); ++I)
          Order.push_back(I);
      if (P < Series->Count() && !Series->DrawSeriesForward(P))
        std::reverse(Order.begin(), Order.end());
      for (const int32_t I : Order) {
        TChartSeries* S = FSeriesList->Items(I);
        // The order list may name any series from Start on, so activity and depth are checked
        // again here. The test of the count covers members with fewer points than the longest one.
        if (S->Active() && S->ZOrderValue() == Z && P < S->Count() && !S->HasZValues)
          S->DrawValue(P);
      }
    }
  }
  if (Clipped)
    C->UnClipRectangle();
  for (TChartSeries* S : Group) {
    if (!MarksOnTop(S))
      DrawMarksSeries(S);
    S->DoAfterDrawValues();
  }
}

// Runs on a worker thread with one index per call, so DoBeforeParallel may change only its own
// series. Series that cannot be prepared this way are left to DrawSeries.
void TCustomAxisPanel::DoSeriesParallel(int32_t Index)
{
  TChartSeries* S = FSeriesList->Items(Index);
  if (S->Active() && S->CanBeforeParallel())
    S->DoBeforeParallel();
}

void TCustomAxisPanel::PrepareSeriesParallel()
{
  // Looks for a qualifying series first, so that no threads are put to work when there is nothing
  // to prepare.
  bool Any = false;
  for (TChartSeries* S : *FSeriesList)
    Any = Any || (S->Active() && S->CanBeforeParallel());
  if (Any)
    TZuzCPU::ParallelFor(
        0, SeriesCount() - 1, ParallelThreads, [this](int32_t I) { DoSeriesParallel(I); }, tpHigher);
}

// Draws in two passes over one order: first the series, then the marks that lie on top, so that no
// later series can cover them.
void TCustomAxisPanel::DrawAllSeries()
{
  TCanvas3D* C = InternalCanvas();
  const TEntityScope Entity(C, QStringLiteral("Series"));
  if (FSeriesList->Empty())
    return;
  // The order is a copy, so it can be reversed without touching the chart's list. The first series
  // in the list decides the direction for all; a canvas that turns the whole scene always gets
  // list order.
  std::vector<TChartSeries*> Order = FSeriesList->Items();
  if (!C->SupportsFullRotation() && !FSeriesList->First()->DrawSeriesAscending())
    std::reverse(Order.begin(), Order.end());
  for (TChartSeries* S : Order)
    if (S->Active())
      DrawSeries(S);
  for (TChartSeries* S : Order)
    if (S->Active() && MarksOnTop(S)) {
      if (C->SupportsID)
        C->BeginEntity(S->SeriesNameOrIndex() + QStringLiteral("_Top"), nullptr, nullptr);
      DrawMarksSeries(S);
      if (C->SupportsID)
        C->EndEntity();
    }
}

TComponent* TChartSeries::ParentChartComponent() const { return ParentChart(); }

// Null is accepted and detaches the series, while a component that is not a chart raises an
// exception. The cast gives null in both cases, so Value has to be tested as well to tell them
// apart.
void TChartSeries::SetParentChartComponent(TComponent* Value)
{
  auto* Chart = dynamic_cast<TCustomAxisPanel*>(Value);
  if (Value && !Chart)
    throw EInvalidOperation(QStringLiteral("%1 is no chart").arg(Value->Name()));
  SetParentChart(Chart);
}
