// The series' data side beyond adding and deleting: its function, sorting,
// sample values and copying.
#include "chart/core/ChartSeries.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/LegendText.h"
#include "chart/core/CustomZuzPanel.h"
#include "rtl/StringList.h"
#include "chart/core/SeriesHost.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/VisualsList.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSort.h"
#include "platform/ClassRegistry.h"
#include "rtl/DateTime.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <random>

namespace {
// The library's sample-value generator: reseeded for every fill, so that
// two fills differ, from one seed source.
std::mt19937& SampleGenerator()
{
  // Being a function-local static, the generator is built on first use and lives for the whole
  // program, so sample values in different series share one sequence.
  static std::mt19937 Generator{std::random_device{}()};
  return Generator;
}
} // namespace

int32_t RandomValue(int32_t Range)
{
  // A range below 1 gives 0, because the distribution needs its upper bound, Range - 1, to be no
  // lower than 0. RandomValue(100) yields 0 to 99.
  if (Range < 1)
    return 0;
  return std::uniform_int_distribution<int32_t>(0, Range - 1)(SampleGenerator());
}

// Fixes the state the next fill draws its own seed from, so within one build the same seed
// followed by the same calls gives the same sample points.
void ZuzSeedSampleValues(uint32_t Seed) { SampleGenerator().seed(Seed); }

// ---------------------------------------------------------------------------
// Function

void TChartSeries::SetFunction(TZuzFunction* Value)
{
  // Setting the function already held must stop here: going on would delete the object and then
  // store a dangling pointer to it.
  if (FZuzFunction == Value)
    return;
  if (TZuzFunction* Old = FZuzFunction) {
    // The field, the notification and the back pointer are cut before the delete, so nothing that
    // runs during destruction can reach the dying function through this series.
    FZuzFunction = nullptr;
    RemoveFreeNotification(Old);
    Old->FParent = nullptr;
    delete Old;
  }
  FZuzFunction = Value;
  if (Value) {
    // FZuzFunction is already set at this point, so a SetFunction call on this series with the
    // same Value, made while the function changes parents, returns at the first check.
    if (Value->FParent && Value->FParent != this)
      Value->SetParentSeries(this);
    Value->FParent = this;
    ManualData = false;
    FreeNotification(Value);
  }
  CheckDataSource();
}

void TChartSeries::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomChartSeries::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The component is already being destroyed, so the pointer is dropped and not deleted; this
  // keeps SetFunction from deleting it a second time.
  if (AComponent == FZuzFunction)
    FZuzFunction = nullptr;
  // A source freed while this series still lists it.
  if (std::find(FDataSources.begin(), FDataSources.end(), AComponent) != FDataSources.end())
    InternalRemoveSource(AComponent);
  if (FVisuals)
    FVisuals->Removed(AComponent);
}

// Creates the detail object on first request. The series keeps ownership, so callers must not
// delete the pointer.
TSeriesDetail* TChartSeries::Detail()
{
  if (!FDetail)
    FDetail = std::make_unique<TSeriesDetail>(this);
  return FDetail.get();
}

void TChartSeries::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TCustomChartSeries::GetChildren(Proc, Root);
  // A function with another owner is left out, so it isn't listed as a child under the wrong root.
  if (FZuzFunction && FZuzFunction->Owner() == Root)
    Proc(FZuzFunction);
}

void TChartSeries::Loaded()
{
  TCustomChartSeries::Loaded();
  if (!FTempDataSources.empty()) {
    // The names are taken out of the member first, so a second Loaded call does not resolve them
    // again. The clear below is needed because a moved-from vector has unspecified contents.
    const std::vector<String> Names = std::move(FTempDataSources);
    FTempDataSources.clear();
    // Names are looked up among the components of the series' owner (the
    // form or chart file root); names not found add nothing.
    TComponent* Root = Owner();
    // Skips this series itself and repeats: the names A, A, B yield two sources, in the order of
    // first mention.
    std::vector<TComponent*> Found;
    for (const String& N : Names)
      if (TComponent* C = Root ? Root->FindComponent(N) : nullptr)
        if (C != this && std::find(Found.begin(), Found.end(), C) == Found.end())
          Found.push_back(C);
    // A file whose series feed each other is refused before any of this
    // series' links is changed.
    for (const TComponent* C : Found)
      CheckCircularSource(C);
    // The list read is the series' whole list of sources.
    RemoveAllLinkedSeries();
    FDataSources.InheritedClear();
    for (TComponent* C : Found)
      InternalAddDataSource(C);
  }
  if (!FDataSources.empty() || FZuzFunction)
    CheckDataSource();
}

// ---------------------------------------------------------------------------
// Sorting

void TChartSeries::CheckOrder()
{
  // The position list is handled last. If sorting the values moved the points and no source
  // supplies the positions, these are refilled first, so that its own sort works on the new ones.
  bool Sorted = false;
  if (MandatoryValueList->Order() != loNone) {
    MandatoryValueList->Sort();
    if (NotMandatoryValueList->ValueSource().isEmpty())
      NotMandatoryValueList->FillSequence();
    Sorted = true;
  }
  if (NotMandatoryValueList->Order() != loNone) {
    NotMandatoryValueList->Sort();
    Sorted = true;
  }
  if (Sorted)
    Repaint();
}

int32_t TChartSeries::CompareLabelIndex(int32_t A, int32_t B, TChartListOrder Order) const
{
  String LA = XLabel(A);
  String LB = XLabel(B);
  if (FLabels->CaseSensitive()) {
    const String LowerA = LA.toLower();
    const String LowerB = LB.toLower();
    if (LowerA != LowerB) {
      LA = LowerA;
      LB = LowerB;
    }
  }
  const int32_t C = QString::compare(LA, LB, Qt::CaseSensitive);
  const int32_t Result = C < 0 ? -1 : (C > 0 ? 1 : 0);
  return Order == loDescending ? -Result : Result;
}

void TChartSeries::SortByLabels(TChartListOrder Order)
{
  if (Order == loNone)
    return;
  // The bounds are inclusive, so an empty series passes 0 and -1. Indexes are compared and
  // swapped, which moves each point as a whole and not just its label.
  ZuzSort(
      0, Count() - 1, [this, Order](int32_t A, int32_t B) { return CompareLabelIndex(A, B, Order); },
      [this](int32_t A, int32_t B) { SwapValueIndex(A, B); });
  NotMandatoryValueList->FillSequence();
  Repaint();
}

// ---------------------------------------------------------------------------
// Sample values

void TChartSeries::FillSampleValues(int32_t NumValues)
{
  // Zero asks for INumSampleValues, and if that is not positive either, NumSampleValues() decides.
  // A negative argument skips the first step and goes straight to the second.
  if (NumValues == 0)
    NumValues = INumSampleValues;
  if (NumValues <= 0)
    NumValues = NumSampleValues();
  Clear();
  SampleGenerator().seed(static_cast<uint32_t>(RandomValue(7774444)));
  {
    BeginUpdate();
    // The guard ends the update even if adding or sorting throws, so the series is not left in its
    // updating state.
    const auto End = qScopeGuard([this] { EndUpdate(); });
    AddSampleValues(NumValues, false);
    CheckOrder();
  }
  // Set after the points are in. Assign relies on it: from a source being designed, points with
  // ManualData off are not copied.
  ManualData = false;
}

TChartSeries::TSeriesRandomBounds TChartSeries::RandomBounds(int32_t NumValues)
{
  TSeriesRandomBounds R;
  double MinX = 0, MaxX, MaxY = 1000;
  if (FParent && Host()->GetMaxValuesCount() > 0) {
    R.MinY = Host()->InternalMinMax(FGetVertAxis, true, false);
    MaxY = Host()->InternalMinMax(FGetVertAxis, false, false);
    // An axis whose ends coincide gives no range to spread values over, so one is made up: a
    // minimum of 50 gets a maximum of 100, and 0 gets 1000.
    if (MaxY == R.MinY)
      MaxY = R.MinY == 0 ? 1000 : 2 * R.MinY;
    MinX = Host()->InternalMinMax(FGetHorizAxis, true, true);
    MaxX = Host()->InternalMinMax(FGetHorizAxis, false, true);
    if (MaxX == MinX)
      MaxX = MinX == 0 ? NumValues - 1 : 2 * MinX;
    // Here positions run along the vertical axis, so the two ranges trade places: from now on the
    // X fields hold positions and the Y fields values, which AddSampleValues relies on.
    if (!YMandatory) {
      std::swap(MinX, R.MinY);
      std::swap(MaxX, MaxY);
    }
  } else if (FX->DateTime()) {
    // Dates start at today's midnight and advance by one day: 7 values span 6 days, and 6 / 6
    // gives a step of 1.
    MinX = std::floor(Date());
    MaxX = MinX + NumValues - 1;
  } else
    MaxX = NumValues - 1;
  R.StepX = MaxX - MinX;
  // A single value has no interval to divide by, so the step stays at the full width.
  if (NumValues > 1)
    R.StepX /= NumValues - 1;
  R.DifY = std::clamp(MaxY - R.MinY, -2147483647.0, 2147483647.0);
  // The walk starts 0 to 99 percent of the way up the range: a draw of 30 with DifY 1000 starts
  // 300 above MinY.
  R.tmpY = RandomValue(100) * R.DifY * 0.01 + R.MinY;
  R.tmpX = MinX;
  return R;
}

int32_t TChartSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  // Q limits one step of the walk. With DifY 1000 it is 250, and each step lies between -125 and
  // +122.5 before the absolute value is taken.
  const double Q = R.DifY * 0.25;
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    // A random walk that never goes below zero.
    R.tmpY = std::abs(Q * RandomValue(100) * 0.01 + R.tmpY - Q * 0.5);
    if (OnlyMandatory)
      Last = Add(R.tmpY);
    else {
      // AddXY takes X first, so kinds whose values lie along X pass the walk's value as X and the
      // position as Y.
      Last = YMandatory ? AddXY(R.tmpX, R.tmpY) : AddXY(R.tmpY, R.tmpX);
      R.tmpX += R.StepX;
    }
  }
  return Last;
}

bool ZuzRandomPointsAtRunTime = false;

bool TChartSeries::CanAddRandomPoints() const { return ZuzRandomPointsAtRunTime || (ComponentState() & csDesigning); }

int32_t ZuzGalleryFirstColor = 0;
int32_t ZuzGalleryOtherColor = 3;

void TChartSeries::PrepareForGallery()
{
  // This clears the series' own points, so call it for previews and not on a series whose data
  // must survive.
  FillSampleValues(4);
  TSeriesMarks* M = Marks();
  M->SetVisible(false);
  M->Font()->SetSize(7);
  M->Callout()->SetLength(4);
  M->SetDrawEvery(2);
  SetColorEachPoint(true);
  if (FParent)
    SetSeriesColor(Host()->GetDefaultColor(SeriesIndex() == 0 ? ZuzGalleryFirstColor : ZuzGalleryOtherColor));
}

// ---------------------------------------------------------------------------
// Copying

void TChartSeries::AssignFormat(TChartSeries* Source)
{
  if (!Source || Source == this)
    return;
  SetDataSource(nullptr);
  // Series that keep their values in different directions are copied crosswise, so positions land
  // in positions and values in values.
  if (Source->YMandatory == YMandatory) {
    FX->Assign(Source->FX);
    FY->Assign(Source->FY);
  } else {
    FX->Assign(Source->FY);
    FY->Assign(Source->FX);
  }
  FLabelsSource = Source->FLabelsSource;
  FColorSource = Source->FColorSource;
  FColorEachPoint = Source->FColorEachPoint;
  const int32_t Extra = std::min(FValuesList.Count(), Source->FValuesList.Count());
  // The first two lists are X and Y, copied above. Further ones are matched by index as far as
  // both series have them: with 4 lists here and 3 in the source, just list 2 is copied.
  for (int32_t L = 2; L < Extra; ++L)
    FValuesList[L]->Assign(Source->FValuesList[L]);
  AssignFormatting(Source);
  ISeriesColor = Source->ISeriesColor;
  FRecalcOptions = Source->FRecalcOptions;
  RecalcGetAxis();
}

void TChartSeries::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TChartSeries*>(Source);
  // Sources that take their data from this series are refused before
  // anything changes.
  if (S && S != this && !S->FDataSources.empty() && !S->ManualData)
    for (const TComponent* C : S->FDataSources)
      if (C != this)
        CheckCircularSource(C);
  TCustomChartSeries::Assign(Source);
  if (!S || S == this)
    return;
  AssignFormat(S);
  if (S->FMarks)
    Marks()->SetVisible(S->FMarks->Visible());
  if (S->FZuzFunction) {
    if (!FZuzFunction) {
      // The new function is created from the registered class of the source's function. If that
      // class is not registered or cannot be created, this series stays without one; a function it
      // already has is kept and takes over the settings.
      const TClassInfo* C = ClassInfoOf(S->FZuzFunction);
      if (C && C->CanCreate())
        SetFunction(static_cast<TZuzFunction*>(C->CreateComponent(Owner())));
    }
    if (FZuzFunction)
      FZuzFunction->Assign(S->FZuzFunction);
  }
  // Must follow the function step, since SetFunction turns ManualData off.
  ManualData = S->ManualData;
  // A series fed by others is linked to the same sources and its points are not copied. Otherwise
  // the points are copied, except automatic ones of a source being designed.
  if (!S->FDataSources.empty() && !S->ManualData) {
    BeginUpdate();
    {
      const auto End = qScopeGuard([this] { EndUpdate(); });
      for (TComponent* C : S->FDataSources)
        if (C != this && std::find(FDataSources.begin(), FDataSources.end(), C) == FDataSources.end())
          InternalAddDataSource(C);
    }
  } else if (S->ManualData || !(S->ComponentState() & csDesigning))
    AssignValues(S);
  CheckDataSource();
}

// ---------------------------------------------------------------------------
// Naming and listing series

String SeriesTitleOrName(const TChartSeries* Series, bool RemoveLineBreaks)
{
  String Title = Series->Title();
  // A title of nothing but blanks counts as none, yet a real title is returned with its outer
  // blanks intact. Replacing characters one for one keeps its length.
  if (!Title.trimmed().isEmpty()) {
    if (RemoveLineBreaks)
      for (QChar& C : Title)
        if (C == ZuzTextLineBreak || C == QChar(u'\n') || C == ZuzLegendColumnSeparator)
          C = QChar(u' ');
    return Title;
  }
  return Series->SeriesNameOrIndex();
}
