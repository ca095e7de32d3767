/*
 * Fills a series with points calculated from one or more source series. AddPoints chooses the
 * road: several sources are combined by index or by x, a single one goes through DoCalculation by
 * period or as a whole. The roads gather numbers with AddValue, reduce them with CalculateValue,
 * which is 0 here, and add the results to FParent. Changed settings come back through ReCalculate,
 * which asks the parent to check its data source unless an update is open. FParent and the series'
 * FZuzFunction point at each other, so whoever breaks the link must clear both.
 */
#include "chart/core/ZuzFunction.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
const TEnumInfo PeriodStyleInfo("TFunctionPeriodStyle", {"psNumPoints", "psRange"});
const TEnumInfo PeriodAlignInfo("TFunctionPeriodAlign", {"paFirst", "paCenter", "paLast"});

using F = TZuzFunction;
[[maybe_unused]] const TClassInfo& FunctionClass =
    PublishClass<F>("TZuzFunction", "TComponent",
                    {
                        PropBool("CalcByValue", &F::CalcByValue, &F::SetCalcByValue, false),
                        PropBool("IncludeNulls", &F::IncludeNulls, &F::SetIncludeNulls, true),
                        PropFloat("Period", &F::Period, &F::SetPeriod, 0),
                        PropEnum("PeriodAlign", &F::PeriodAlign, &F::SetPeriodAlign, PeriodAlignInfo, paCenter),
                        PropEnum("PeriodStyle", &F::PeriodStyle, &F::SetPeriodStyle, PeriodStyleInfo, psNumPoints),
                    });
// Publishes PeriodAlign again with the default paLast. It must agree with what the constructor
// sets, or an untouched function would seem to have a changed setting.
[[maybe_unused]] const TClassInfo& MovingFunctionClass = PublishClass<TZuzMovingFunction>(
    "TZuzMovingFunction", "TZuzFunction",
    {PropEnum("PeriodAlign", &F::PeriodAlign, &F::SetPeriodAlign, PeriodAlignInfo, paLast)});

// The point count a period of points stands for; below 1 there is no
// period to compute (a period that rounds to 0 would never move on).
int32_t PointsPerPeriod(double Period)
{
  // The upper bound keeps the cast within int32_t, where a larger value would be undefined. A NaN
  // fails the comparison and gives 0 too. A period of 2.6 stands for 3 points.
  const double R = RoundFloat(Period);
  return R >= 1 && R <= 2147483647.0 ? static_cast<int32_t>(R) : 0;
}

// For an interval from 10 to 20 the result lies at 10, 20 or, centred, at 15.
double AlignedX(TFunctionPeriodAlign Align, double First, double Last)
{
  switch (Align) {
  case paFirst:
    return First;
  case paLast:
    return Last;
  default:
    return (First + Last) * 0.5;
  }
}
} // namespace

// Orders NaN after the numbers and treats two NaNs as equal. Sorting needs such a consistent
// order; with a plain "<" a NaN would seem equal to every number and break it.
int32_t CompareFunctionValues(double A, double B)
{
  const bool ANaN = std::isnan(A), BNaN = std::isnan(B);
  if (ANaN || BNaN)
    return ANaN == BNaN ? 0 : (ANaN ? 1 : -1);
  return A < B ? -1 : (A > B ? 1 : 0);
}

TZuzFunction::TZuzFunction(TComponent* AOwner) : TComponent(AOwner) {}

TZuzFunction::~TZuzFunction()
{
  // The series may hold another function by now, so its pointer is cleared only while it still
  // names this one.
  if (FParent && FParent->FunctionType() == this)
    FParent->FZuzFunction = nullptr;
  FParent = nullptr;
}

String TZuzFunction::ClassName() const { return QStringLiteral("TZuzFunction"); }

// Copies the fields without the setters, so no recalculation starts here. The parent is not
// copied, and a source of another kind changes nothing.
void TZuzFunction::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TZuzFunction*>(Source)) {
    FCalcByValue = S->FCalcByValue;
    FIncludeNulls = S->FIncludeNulls;
    FPeriod = S->FPeriod;
    FPeriodStyle = S->FPeriodStyle;
    FPeriodAlign = S->FPeriodAlign;
  }
}

void TZuzFunction::EndUpdate()
{
  if (!IUpdating)
    return;
  // Must come before ReCalculate, which would otherwise just note the change and return.
  IUpdating = false;
  ReCalculate();
}

void TZuzFunction::ReCalculate()
{
  if (IUpdating)
    IChangedInUpdate = true;
  else if (FParent)
    FParent->CheckDataSource();
}

void TZuzFunction::SetCalcByValue(bool Value) { ChangeSetting(FCalcByValue, Value); }

void TZuzFunction::SetIncludeNulls(bool Value) { ChangeSetting(FIncludeNulls, Value); }

void TZuzFunction::SetPeriod(double Value)
{
  // Refused before anything is stored, so the old period stays. Zero is allowed: DoCalculation
  // here takes it as one result over the whole source.
  if (Value < 0)
    throw ChartException(ZuzMsg_FunctionPeriod);
  ChangeSetting(FPeriod, Value);
}

void TZuzFunction::SetPeriodAlign(TFunctionPeriodAlign Value) { ChangeSetting(FPeriodAlign, Value); }

void TZuzFunction::SetPeriodStyle(TFunctionPeriodStyle Value) { ChangeSetting(FPeriodStyle, Value); }

// A null series is ignored and so does not detach the function.
void TZuzFunction::SetParentSeries(TChartSeries* Series)
{
  if (!Series || Series == FParent)
    return;
  TChartSeries* Old = FParent;
  // The old series lets go first, so the function does not stay attached to two series. FParent is
  // cleared before SetFunction runs, which then meets a function without a parent.
  if (Old && Old->FZuzFunction == this) {
    Old->RemoveFreeNotification(this);
    Old->FZuzFunction = nullptr;
  }
  FParent = nullptr;
  Series->SetFunction(this);
}

TComponent* TZuzFunction::GetParentComponent() const { return FParent; }

void TZuzFunction::SetParentComponent(TComponent* Value)
{
  if (auto* S = dynamic_cast<TChartSeries*>(Value))
    SetParentSeries(S);
}

void TZuzFunction::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  // The parent is being freed; forgetting it keeps ReCalculate and the destructor from touching it
  // afterwards.
  if (Operation == opRemove && AComponent == FParent)
    FParent = nullptr;
}

// X is the position and Y the calculated value. For a source whose values run horizontally they
// change places: position 3 with value 7 is added as (7, 3). FParent must be set.
int32_t TZuzFunction::AddFunctionXY(bool Vertical, double X, double Y)
{
  return Vertical ? FParent->AddXY(X, Y) : FParent->AddXY(Y, X);
}

// The parent's value source names the list to read from the source, which lets a function work on
// a list other than the main one; with no name the mandatory list is read.
TChartValueList* TZuzFunction::ValueList(TChartSeries* Source) const
{
  const String& Name = FParent ? FParent->MandatoryValueList->ValueSource() : String();
  return Name.isEmpty() ? Source->MandatoryValueList : Source->GetYValueList(Name);
}

// Moves the parent to the right axis and divides the height at 70: the left axis ends where the
// right one starts, so the two do not overlap.
void TZuzFunction::SplitAxes()
{
  TCustomAxisPanel* Chart = FParent ? FParent->ParentChart() : nullptr;
  if (!Chart)
    return;
  FParent->SetVertAxis(aRightAxis);
  Chart->LeftAxis()->SetEndPosition(70);
  Chart->RightAxis()->SetStartPosition(70);
}

String TZuzFunction::GetEditorClass() const { return QStringLiteral("TZuzFunctionEditor"); }

// The last series becomes the output and the one before it the source: of three series, number 2
// takes the function and number 1 feeds it. A lone series gets the function but no source.
void TZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  const int32_t N = Chart->SeriesCount();
  if (N == 0)
    return;
  TChartSeries* Output = Chart->GetSeries(N - 1);
  Output->SetFunction(this);
  if (N >= 2)
    Output->SetDataSource(Chart->GetSeries(N - 2));
}

// Data sources may be other components than series, and those are dropped. AddPoints chooses its
// road by the unfiltered number.
std::vector<TChartSeries*> TZuzFunction::SourceSeries() const
{
  std::vector<TChartSeries*> Result;
  if (FParent)
    for (TComponent* C : FParent->DataSources())
      if (auto* S = dynamic_cast<TChartSeries*>(C))
        Result.push_back(S);
  return Result;
}

// ---------------------------------------------------------------------------
// Gathering and combining

void TZuzFunction::AddValue(TFunctionValues& Values, int32_t Position, double Value)
{
  // Position must exist already: callers size the vector or append a place before they call.
  Values[static_cast<size_t>(Position)] = Value;
}

double TZuzFunction::CalculateValue(const TFunctionValues&) { return 0; }

double TZuzFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  // A first index of -1 asks for the whole source, whatever LastIndex says.
  if (FirstIndex == -1) {
    FirstIndex = 0;
    LastIndex = Source->Count() - 1;
  }
  // Never outside the source, whatever a caller's range says.
  FirstIndex = std::max(FirstIndex, 0);
  // For a source of 5 points the range 3 to 9 becomes 3 to 4. A range that ends up empty still
  // reaches CalculateValue, with no values in it.
  LastIndex = std::min(LastIndex, Source->Count() - 1);
  const TChartValueList* List = ValueList(Source);
  TFunctionValues Values;
  if (LastIndex >= FirstIndex) {
    // With nulls the number of values is known, so the vector is sized once. Without them it grows
    // by one place for each point kept: 5, null, 7 gathers two values, not three.
    if (FIncludeNulls) {
      Values.resize(static_cast<size_t>(LastIndex - FirstIndex + 1));
      for (int32_t I = FirstIndex; I <= LastIndex; ++I)
        AddValue(Values, I - FirstIndex, List->Value[static_cast<size_t>(I)]);
    } else {
      for (int32_t I = FirstIndex; I <= LastIndex; ++I)
        if (!Source->IsNull(I)) {
          Values.push_back(0);
          AddValue(Values, static_cast<int32_t>(Values.size()) - 1, List->Value[static_cast<size_t>(I)]);
        }
    }
  }
  return CalculateValue(Values);
}

// Gathers across the sources at one index. At index 2, sources of 3 and 2 points give {v, 0} with
// nulls included and {v} without, which matters to a result that depends on the number of values,
// such as an average.
double TZuzFunction::CalculateMany(const std::vector<TChartSeries*>& Sources, int32_t ValueIndex)
{
  TFunctionValues Values;
  if (FIncludeNulls)
    Values.resize(Sources.size());
  for (size_t S = 0; S < Sources.size(); ++S) {
    const TChartValueList* List = ValueList(Sources[S]);
    // A source without the point takes part as 0 (gathered like any value,
    // so that sorted gatherings stay sorted).
    if (List->Count() <= ValueIndex) {
      if (FIncludeNulls)
        AddValue(Values, static_cast<int32_t>(S), 0);
      continue;
    }
    const double V = List->Value[static_cast<size_t>(ValueIndex)];
    if (FIncludeNulls)
      AddValue(Values, static_cast<int32_t>(S), V);
    else if (!Sources[S]->IsNull(ValueIndex)) {
      Values.push_back(0);
      AddValue(Values, static_cast<int32_t>(Values.size()) - 1, V);
    }
  }
  return CalculateValue(Values);
}

double TZuzFunction::CalculateManyByValue(const std::vector<TChartSeries*>& Sources, double X)
{
  TFunctionValues Values;
  if (FIncludeNulls)
    Values.resize(Sources.size());
  for (size_t S = 0; S < Sources.size(); ++S) {
    const int32_t I = Sources[S]->NotMandatoryValueList->Locate(X);
    // A null point counts as missing only when nulls are excluded. When they are included its
    // stored value takes part, and 0 stands in just for a source that has no point at X.
    if (I == -1 || (!FIncludeNulls && Sources[S]->IsNull(I))) {
      if (FIncludeNulls)
        AddValue(Values, static_cast<int32_t>(S), 0);
      continue;
    }
    const double V = ValueList(Sources[S])->Value[static_cast<size_t>(I)];
    if (FIncludeNulls)
      AddValue(Values, static_cast<int32_t>(S), V);
    else {
      Values.push_back(0);
      AddValue(Values, static_cast<int32_t>(Values.size()) - 1, V);
    }
  }
  return CalculateValue(Values);
}

// ---------------------------------------------------------------------------
// The calculation roads

void TZuzFunction::AddPoints(TChartSeries* Source)
{
  if (IUpdating || !Source || !FParent)
    return;
  // Combining by value needs no Source, as it takes its x values from the whole set; by index,
  // Source is the first candidate for the reference. A single source without points adds nothing.
  if (FParent->DataSources().size() > 1) {
    if (FCalcByValue)
      CalculateManySourcesByValue();
    else
      CalculateManySources(Source);
  } else if (Source->Count() > 0)
    DoCalculation(Source, Source->NotMandatoryValueList);
}

void TZuzFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
  if (FPeriod != 0)
    CalculateByPeriod(Source, NotMandatorySource);
  else
    CalculateAllPoints(Source, NotMandatorySource);
}

void TZuzFunction::CalculatePeriod(TChartSeries* Source, double tmpX, int32_t FirstIndex, int32_t LastIndex)
{
  AddFunctionXY(Source->YMandatory, tmpX, Calculate(Source, FirstIndex, LastIndex));
}

void TZuzFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
  // One value stands for the whole source. With x from 2 to 10 and a value of 5, a parent that
  // allows a single point gets (6, 5); another gets (2, 5) and (10, 5), a level line across the
  // source's range.
  const double V = Calculate(Source, -1, -1);
  const double Min = NotMandatorySource->MinValue();
  const double Max = NotMandatorySource->MaxValue();
  if (FParent->AllowSinglePoint) {
    const double M = Min + (Max - Min) * 0.5;
    if (FParent->YMandatory)
      FParent->AddXY(M, V);
    else
      FParent->AddXY(V, M);
  } else {
    AddFunctionXY(Source->YMandatory, Min, V);
    AddFunctionXY(Source->YMandatory, Max, V);
  }
}

double TZuzFunction::NextPeriod(double X) const
{
  const TChartAxis* Axis = FParent->GetHorizAxis();
  if (Axis && Axis->ExactDateTime() && FParent->XValues()->DateTime()) {
    const TDateTimeStep Step = FindDateTimeStep(FPeriod);
    // Months and years differ in length, so adding a fixed number of days would drift off the
    // calendar; these steps move X by the calendar instead. Shorter steps have a constant length
    // and use the plain sum.
    if (Step >= dtHalfMonth && Step <= dtOneYear) {
      ZuzDateTimeIncrement(true, X, FPeriod, Step);
      return X;
    }
  }
  return X + FPeriod;
}

// Walks through the source in groups, First being the first point not yet used. The range style
// relies on ascending x values, since it ends a group at the first x beyond the interval.
void TZuzFunction::CalculateByPeriod(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
  const TChartValues& X = NotMandatorySource->Value;
  const int32_t N = Source->Count();
  if (N == 0)
    return;
  const int32_t Points = PointsPerPeriod(FPeriod);
  if (FPeriodStyle == psNumPoints && Points == 0)
    return;
  int32_t First = 0;
  double XNext = X[0];
  do {
    double PosFirst, PosLast = 0;
    int32_t Last;
    bool HasPoints = true;
    // The interval starts at PosFirst and excludes its end. With x values 0, 1, 7 and period 2,
    // [0, 2) takes the first two points, [2, 4) and [4, 6) are empty, and [6, 8) takes the last.
    if (FPeriodStyle == psRange) {
      Last = First;
      PosFirst = XNext;
      const double Moved = NextPeriod(XNext);
      // A period too small to move x (or an overflow) would never end.
      if (!(Moved > XNext))
        return;
      XNext = Moved;
      // A thousandth of the period before the end, so that a result aligned last stays inside its
      // own interval: from 0 with period 2 it lies at 1.998, not at 2 where the next begins.
      PosLast = XNext - FPeriod * 0.001;
      while (Last < N - 1 && X[static_cast<size_t>(Last + 1)] < XNext)
        ++Last;
      // Last starts at First without a test, so whether that point belongs to the interval is
      // checked here.
      HasPoints = X[static_cast<size_t>(First)] < XNext;
    } else {
      Last = First + Points - 1;
      PosFirst = X[static_cast<size_t>(First)];
      if (Last < N)
        PosLast = X[static_cast<size_t>(Last)];
    }
    // An incomplete last group of points gives no result: 7 points with a period of 3 give two
    // results, and the seventh point is left out. An empty range, however, adds a 0 at its place.
    if (Last < N) {
      const double ResultX = AlignedX(FPeriodAlign, PosFirst, PosLast);
      if (HasPoints)
        CalculatePeriod(Source, ResultX, First, Last);
      else
        AddFunctionXY(Source->YMandatory, ResultX, 0);
    }
    // After an empty interval First stays, so the same point is tried again in the next one.
    if (HasPoints)
      First = Last + 1;
  } while (First <= N - 1);
}

void TZuzFunction::CalculateManySources(TChartSeries* Source)
{
  const std::vector<TChartSeries*> Sources = SourceSeries();
  TChartSeries* Reference = Source;
  // The longest source sets the number of results and lends its x values and labels. Among equally
  // long ones Source wins, then the earlier in the list.
  for (TChartSeries* S : Sources)
    if (S->Count() > Reference->Count())
      Reference = S;
  const TChartValueList* X = Reference->NotMandatoryValueList;
  for (int32_t I = 0; I < Reference->Count(); ++I) {
    const double V = CalculateMany(Sources, I);
    const double XI = X->Value[static_cast<size_t>(I)];
    if (Reference->YMandatory)
      FParent->AddXY(XI, V, Reference->XLabel(I));
    else
      FParent->AddXY(V, XI, Reference->XLabel(I));
  }
}

void TZuzFunction::CalculateManySourcesByValue()
{
  const std::vector<TChartSeries*> Sources = SourceSeries();
  int32_t M = 0;
  for (const TChartSeries* S : Sources)
    M = std::max(M, S->Count());
  for (int32_t I = 0; I < M; ++I) {
    std::vector<double> Xs;
    std::map<String, String> Labels;
    for (TChartSeries* S : Sources) {
      if (I >= S->Count())
        continue;
      const double XI = S->NotMandatoryValueList->Value[static_cast<size_t>(I)];
      Xs.push_back(XI);
      const String Label = S->XLabel(I);
      // Labels are matched by the text of x; when sources label the same x differently, the later
      // source wins.
      if (!Label.isEmpty())
        Labels[FloatToStr(XI)] = Label;
    }
    std::sort(Xs.begin(), Xs.end(), [](double A, double B) { return CompareFunctionValues(A, B) < 0; });
    for (double XI : Xs) {
      // Skips an x that occurs twice in this round as well as one added by an earlier round.
      if (FParent->XValues()->Locate(XI) != -1)
        continue;
      const double V = CalculateManyByValue(Sources, XI);
      const auto L = Labels.find(FloatToStr(XI));
      const String Label = L == Labels.end() ? String() : L->second;
      // A full point needs the x in all sources. Otherwise the result is added as a null point, or
      // left out when nulls are excluded: of the x values 1, 2, 3 above, 2 alone is a full point.
      const bool InAll = std::all_of(Sources.begin(), Sources.end(), [XI](const TChartSeries* S) {
        return S->NotMandatoryValueList->Locate(XI) != -1;
      });
      if (InAll)
        FParent->AddXY(XI, V, Label);
      else if (FIncludeNulls)
        FParent->AddNullXY(XI, V, Label);
    }
  }
}

// ---------------------------------------------------------------------------

TZuzMovingFunction::TZuzMovingFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  InternalSetPeriod(1);
  SingleSource = true;
  // Replaces the base's alignment, so a result stands at the newest point of its window.
  SetPeriodAlign(paLast);
}

String TZuzMovingFunction::ClassName() const { return QStringLiteral("TZuzMovingFunction"); }

void TZuzMovingFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource)
{
  // The period is a number of points here whatever the period style says, and 0 gives no results
  // instead of one over the whole source.
  const int32_t P = PointsPerPeriod(Period());
  if (P == 0)
    return;
  const TChartValues& X = NotMandatorySource->Value;
  // The window moves on by one point at a time, starting at the first index with P points up to
  // it. For 5 points and P = 3 the windows are 0 to 2, 1 to 3 and 2 to 4; a source shorter than P
  // gives none.
  for (int32_t I = P - 1; I < Source->Count(); ++I) {
    const double V = Calculate(Source, I - P + 1, I);
    AddFunctionXY(Source->YMandatory,
                  AlignedX(PeriodAlign(), X[static_cast<size_t>(I - P + 1)], X[static_cast<size_t>(I)]), V);
  }
}
