/*
 * Computes chart functions in two ways. Most classes reduce a set of gathered values to one number
 * in CalculateValue, while the custom and subset functions override AddPoints and write straight
 * into the output series. High, low and average also override Calculate to take a shortcut through
 * the source list's own figures, and Pareto replaces Calculate altogether. Median and mode depend
 * on TCustomSortedFunction::AddValue having put the values in order, as their CalculateValue does
 * not sort. The PrepareForGallery overrides run the base version first and then adjust axes,
 * captions and sample settings.
 */
#include "chart/series/BasicFunctions.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
// These references exist for the side effect of their initialisers, which publish the classes
// during static initialisation. Nothing reads them, hence maybe_unused. The second string names
// the base class and has to agree with the C++ declaration.
[[maybe_unused]] const TClassInfo& AddClass = PublishClass<TAddZuzFunction>("TAddZuzFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& ManyClass =
    PublishClass<TManySeriesZuzFunction>("TManySeriesZuzFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& SubtractClass =
    PublishClass<TSubtractZuzFunction>("TSubtractZuzFunction", "TManySeriesZuzFunction");
[[maybe_unused]] const TClassInfo& MultiplyClass =
    PublishClass<TMultiplyZuzFunction>("TMultiplyZuzFunction", "TManySeriesZuzFunction");
[[maybe_unused]] const TClassInfo& DivideClass =
    PublishClass<TDivideZuzFunction>("TDivideZuzFunction", "TManySeriesZuzFunction");
[[maybe_unused]] const TClassInfo& HighClass = PublishClass<THighZuzFunction>("THighZuzFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& LowClass = PublishClass<TLowZuzFunction>("TLowZuzFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& AverageClass =
    PublishClass<TAverageZuzFunction>("TAverageZuzFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& SortedClass =
    PublishClass<TCustomSortedFunction>("TCustomSortedFunction", "TZuzFunction");
[[maybe_unused]] const TClassInfo& MedianClass =
    PublishClass<TMedianZuzFunction>("TMedianZuzFunction", "TCustomSortedFunction");
[[maybe_unused]] const TClassInfo& ModeClass =
    PublishClass<TModeZuzFunction>("TModeZuzFunction", "TCustomSortedFunction");
using C = TCustomZuzFunction;
[[maybe_unused]] const TClassInfo& CustomClass =
    PublishClass<C>("TCustomZuzFunction", "TZuzFunction",
                    {
                        PropInt("NumPoints", &C::NumPoints, &C::SetNumPoints),
                        PropFloat("StartX", &C::StartX, &C::SetStartX, 0),
                        PropEvent("OnCalculate", &C::OnCalculate),
                    });
using SubsetZuzFunction = TSubsetZuzFunction;
[[maybe_unused]] const TClassInfo& SubsetClass = PublishClass<SubsetZuzFunction>(
    "TSubsetZuzFunction", "TZuzFunction",
    {
        PropFloat("EndValue", &SubsetZuzFunction::EndValue, &SubsetZuzFunction::SetEndValue, 0),
        PropFloat("StartValue", &SubsetZuzFunction::StartValue, &SubsetZuzFunction::SetStartValue, 0),
    });
[[maybe_unused]] const TClassInfo& ParetoClass = PublishClass<TParetoZuzFunction>("TParetoZuzFunction", "TZuzFunction");

// Uses the same comparison as the sorted functions. With a plain < a NaN would compare false both
// ways, and the extreme found would depend on where the NaN stood.
bool Less(double A, double B) { return CompareFunctionValues(A, B) < 0; }

// a0 op a1 op ... op an-1; 0 for no values.
template <class F>
double Fold(const TFunctionValues& Values, F Op)
{
  // Needed because the next line reads the first value unchecked.
  if (Values.empty())
    return 0;
  // Starts from the first value rather than 0; otherwise every product would be 0 and a difference
  // would also subtract its first term.
  double R = Values[0];
  for (size_t I = 1; I < Values.size(); ++I)
    R = Op(R, Values[I]);
  return R;
}
} // namespace

// ---- The combinations

String TAddZuzFunction::ClassName() const { return QStringLiteral("TAddZuzFunction"); }

double TAddZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  return Fold(Values, [](double R, double V) { return R + V; });
}

void TAddZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  // A function that has no output series yet skips this step.
  if (ParentSeries())
    ParentSeries()->SetVertAxis(aRightAxis);
}

String TManySeriesZuzFunction::ClassName() const { return QStringLiteral("TManySeriesZuzFunction"); }

void TManySeriesZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  if (ParentSeries())
    ParentSeries()->SetVertAxis(aRightAxis);
}

String TSubtractZuzFunction::ClassName() const { return QStringLiteral("TSubtractZuzFunction"); }

// The first value is the one subtracted from, so order matters: 10, 3, 2 gives 5, but 3, 10, 2
// gives -9.
double TSubtractZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  return Fold(Values, [](double R, double V) { return R - V; });
}

String TMultiplyZuzFunction::ClassName() const { return QStringLiteral("TMultiplyZuzFunction"); }

double TMultiplyZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  return Fold(Values, [](double R, double V) { return R * V; });
}

void TMultiplyZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  // Has to come first only in the sense that the base moves the output to the right axis, whose
  // format is then set. Chart must not be null.
  TManySeriesZuzFunction::PrepareForGallery(Chart);
  Chart->RightAxis()->SetAxisValuesFormat(QStringLiteral("1E+1"));
}

String TDivideZuzFunction::ClassName() const { return QStringLiteral("TDivideZuzFunction"); }

// Only divisors are checked for zero; the first value is the dividend. 12, 0, 3 gives 4, and 0, 5
// gives 0.
double TDivideZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  // A zero divisor is passed over: the running result stays.
  return Fold(Values, [](double R, double V) { return V != 0 ? R / V : R; });
}

String THighZuzFunction::ClassName() const { return QStringLiteral("THighZuzFunction"); }

double THighZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  // For an empty set max_element returns the end iterator, which must not be dereferenced.
  return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end(), Less);
}

double THighZuzFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  // FirstIndex -1 asks for the whole series. The list's own maximum serves only while nulls count;
  // without them the values must be gathered one by one by the base. An empty source gives 0
  // before the list is consulted.
  if (FirstIndex == -1 && IncludeNulls())
    return Source->Count() == 0 ? 0 : ValueList(Source)->MaxValue();
  return TZuzFunction::Calculate(Source, FirstIndex, LastIndex);
}

String TLowZuzFunction::ClassName() const { return QStringLiteral("TLowZuzFunction"); }

double TLowZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  return Values.empty() ? 0 : *std::min_element(Values.begin(), Values.end(), Less);
}

double TLowZuzFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  // The same shortcut as in THighZuzFunction::Calculate, with the same two conditions, reading the
  // minimum.
  if (FirstIndex == -1 && IncludeNulls())
    return Source->Count() == 0 ? 0 : ValueList(Source)->MinValue();
  return TZuzFunction::Calculate(Source, FirstIndex, LastIndex);
}

String TAverageZuzFunction::ClassName() const { return QStringLiteral("TAverageZuzFunction"); }

String TAverageZuzFunction::GetEditorClass() const { return QStringLiteral("TAverageFuncEditor"); }

double TAverageZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  // The empty case is caught here although Fold handles it too, because the division would be 0 /
  // 0.
  return Values.empty() ? 0 : Fold(Values, [](double R, double V) { return R + V; }) / Values.size();
}

double TAverageZuzFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t LastIndex)
{
  // Total and Count both include the nulls, so this quotient is right only while IncludeNulls
  // holds; otherwise the base gathers the values and CalculateValue divides by their number.
  if (FirstIndex == -1 && IncludeNulls())
    return Source->Count() == 0 ? 0 : ValueList(Source)->Total() / Source->Count();
  return TZuzFunction::Calculate(Source, FirstIndex, LastIndex);
}

String TCustomSortedFunction::ClassName() const { return QStringLiteral("TCustomSortedFunction"); }

// One step of an insertion sort. Slots 0..Position-1 must already be sorted and Values must
// already have a slot at Position, as nothing is grown here. With 2, 5, 5 held, Position 3 and
// value 4, Slot stops at 1, the fives move up and the result is 2, 4, 5, 5.
void TCustomSortedFunction::AddValue(TFunctionValues& Values, int32_t Position, double Value)
{
  int32_t Slot = 0;
  // Passing over equal values as well keeps them in arrival order; with < 0 a new value would go
  // in front of its equals.
  while (Slot < Position && CompareFunctionValues(Values[static_cast<size_t>(Slot)], Value) <= 0)
    ++Slot;
  // Runs from the top down so that a value is copied before its slot is overwritten.
  for (int32_t I = Position; I > Slot; --I)
    Values[static_cast<size_t>(I)] = Values[static_cast<size_t>(I) - 1];
  Values[static_cast<size_t>(Slot)] = Value;
}

String TMedianZuzFunction::ClassName() const { return QStringLiteral("TMedianZuzFunction"); }

// Picks by position, so it is right only for the ascending order AddValue builds.
double TMedianZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  const size_t N = Values.size();
  if (N == 0)
    return 0;
  if (N % 2 == 1)
    return Values[N / 2];
  // For an even number the middle falls between two slots: 1, 3, 8, 10 gives (3 + 8) * 0.5 = 5.5.
  return (Values[N / 2 - 1] + Values[N / 2]) * 0.5;
}

String TModeZuzFunction::ClassName() const { return QStringLiteral("TModeZuzFunction"); }

// Counts runs of neighbours, which finds all equal values only because AddValue has placed them
// side by side. 2, 2, 3, 3, 3, 7 has runs of 2, 3 and 1 and gives 3.
double TModeZuzFunction::CalculateValue(const TFunctionValues& Values)
{
  if (Values.empty())
    return 0;
  double Best = Values[0];
  size_t BestRun = 0;
  for (size_t I = 0; I < Values.size();) {
    size_t J = I + 1;
    while (J < Values.size() && CompareFunctionValues(Values[J], Values[I]) == 0)
      ++J;
    // The strict comparison keeps the earlier run on a tie, which in ascending order is the
    // smaller value: 1, 1, 2, 2 gives 1. BestRun starts at 0, so the first run is always taken.
    if (J - I > BestRun) {
      BestRun = J - I;
      Best = Values[I];
    }
    // Jumps to the start of the next run; the loop header has no step of its own.
    I = J;
  }
  return Best;
}

// ---- y = f(x)

TCustomZuzFunction::TCustomZuzFunction(TComponent* AOwner) : TZuzFunction(AOwner)
{
  NoSourceRequired = true;
  // AddPoints moves X on by the period, so this makes neighbouring points 1 apart.
  InternalSetPeriod(1);
}

String TCustomZuzFunction::ClassName() const { return QStringLiteral("TCustomZuzFunction"); }

String TCustomZuzFunction::GetEditorClass() const { return QStringLiteral("TCustomFunctionEditor"); }

void TCustomZuzFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  // A source of another kind passes on only what the base copies. The fields are written directly,
  // not through the setters, and the running state, FX and ValueIndex, stays with its own
  // function.
  if (auto* F = dynamic_cast<TCustomZuzFunction*>(Source)) {
    FNumPoints = F->FNumPoints;
    FStartX = F->FStartX;
    OnCalculate = F->OnCalculate;
  }
}

void TCustomZuzFunction::SetNumPoints(int32_t Value) { ChangeSetting(FNumPoints, Value); }

void TCustomZuzFunction::SetStartX(double Value) { ChangeSetting(FStartX, Value); }

void TCustomZuzFunction::GalleryCalculate(TCustomZuzFunction*, double x, double& y)
{
  // Degrees to radians. x = 45 gives a sum of about 1.414 and so y = 2; x = 135 gives 0. The curve
  // stays within 0..2.
  const double R = x * M_PI / 180;
  y = (std::sin(R) + std::cos(R)) * (std::sin(R) + std::cos(R));
}

void TCustomZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  // Legend and title are reached through TCustomChart, so another kind of panel only gets the axis
  // captions.
  if (auto* Custom = dynamic_cast<TCustomChart*>(Chart)) {
    Custom->Legend()->SetVisible(false);
    Custom->Title()->SetCaption(QStringLiteral("y = Sqr(Sin(x) + Cos(x))"));
  }
  // With the constructor's period of 1 and StartX 0 this covers X = 0..359, one full turn of the
  // gallery curve in degrees.
  SetNumPoints(360);
  // Must be set before ReCalculate, since AddPoints returns at once without a handler.
  OnCalculate = &TCustomZuzFunction::GalleryCalculate;
  ReCalculate();
  Chart->LeftAxis()->Title()->SetCaption(QStringLiteral("Y"));
  Chart->LeftAxis()->Title()->SetAngle(0);
  Chart->BottomAxis()->Title()->SetCaption(QStringLiteral("X"));
  // Hides the first series only when there is another one left to show.
  if (Chart->SeriesCount() > 1)
    Chart->GetSeries(0)->SetActive(false);
}

void TCustomZuzFunction::AddPoints(TChartSeries*)
{
  TChartSeries* Output = ParentSeries();
  // Checked before Clear, so the output keeps its present points when there is no handler or an
  // update is under way.
  if (!OnCalculate || !Output || IUpdating)
    return;
  Output->Clear();
  double X = FStartX;
  // Declared outside the loop because its value carries over: a handler that leaves y alone
  // repeats the previous point.
  double Y = 0;
  for (int32_t I = 0; I < FNumPoints; ++I) {
    // Set before the handler runs, so that it can ask its Sender for the position and index of the
    // current point.
    FX = X;
    ValueIndex = I;
    OnCalculate(this, X, Y);
    // When Y is not the output's value axis, the computed value goes in as X and the position as
    // Y.
    if (Output->YMandatory)
      Output->AddXY(FX, Y);
    else
      Output->AddXY(Y, FX);
    // X is a running sum: StartX 2 and period 0.5 give 2, 2.5, 3. A NumPoints of 0 or less never
    // gets here and leaves the output empty.
    X += Period();
  }
  ValueIndex = -1;
}

// ---- Subset

TSubsetZuzFunction::TSubsetZuzFunction(TComponent* AOwner) : TZuzFunction(AOwner) { CanUsePeriod = false; }

String TSubsetZuzFunction::ClassName() const { return QStringLiteral("TSubsetZuzFunction"); }

String TSubsetZuzFunction::GetEditorClass() const { return QStringLiteral("TSubsetFuncEditor"); }

void TSubsetZuzFunction::Assign(TPersistent* Source)
{
  TZuzFunction::Assign(Source);
  if (auto* F = dynamic_cast<TSubsetZuzFunction*>(Source)) {
    FStart = F->FStart;
    FEnd = F->FEnd;
  }
}

void TSubsetZuzFunction::SetStartValue(double Value) { ChangeSetting(FStart, Value); }

void TSubsetZuzFunction::SetEndValue(double Value) { ChangeSetting(FEnd, Value); }

void TSubsetZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  TChartSeries* Out = ParentSeries();
  auto* Source = Out ? dynamic_cast<TChartSeries*>(Out->DataSource()) : nullptr;
  // Without a source series N is 0 and both limits become 0.
  const double N = Source ? Source->Count() : 0;
  // Brackets both setters so that the new start is not calculated against the old end.
  BeginUpdate();
  // The limits are compared with X but derived from the point count, which suits X values that
  // simply number the points: 20 points give 5..15.
  SetStartValue(RoundFloat(N * 0.25));
  SetEndValue(RoundFloat(N * 0.75));
  EndUpdate();
}

void TSubsetZuzFunction::AddPoints(TChartSeries* Source)
{
  TChartSeries* Output = ParentSeries();
  // While updating, the old points stay. A missing source is handled differently: the output is
  // cleared first and then left empty.
  if (!Output || IUpdating)
    return;
  Output->Clear();
  if (!Source)
    return;
  const TChartValueList* Values = Source->MandatoryValueList;
  // The output may name one of the source's lists as the origin of its values. The name is matched
  // without regard to case and the first match wins; an unknown name leaves the output empty
  // instead of falling back on the main list.
  const String& Named = Output->MandatoryValueList->ValueSource();
  if (!Named.isEmpty()) {
    Values = nullptr;
    for (int32_t L = 0; L < Source->ValuesList().Count() && !Values; ++L)
      if (Source->ValuesList()[L]->Name().compare(Named, Qt::CaseInsensitive) == 0)
        Values = Source->ValuesList()[L];
    if (!Values)
      return;
  }
  // The limits apply to the list that does not hold the values, which for a source with YMandatory
  // false is not its X axis.
  const TChartValueList* Along = Source->NotMandatoryValueList;
  for (int32_t I = 0; I < Source->Count(); ++I) {
    const double X = Along->Value[static_cast<size_t>(I)];
    // Both limits belong to the range: with 5..15 the points at 5 and 15 are kept.
    if (X < FStart || X > FEnd)
      continue;
    const double V = Values->Value[static_cast<size_t>(I)];
    if (Output->YMandatory)
      Output->AddXY(X, V);
    else
      Output->AddXY(V, X);
  }
}

// ---- Pareto

TParetoZuzFunction::TParetoZuzFunction(TComponent* AOwner) : TZuzFunction(AOwner) { InternalSetPeriod(1); }

String TParetoZuzFunction::ClassName() const { return QStringLiteral("TParetoZuzFunction"); }

void TParetoZuzFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
  TZuzFunction::PrepareForGallery(Chart);
  if (Chart->SeriesCount() > 0) {
    TChartSeries* First = Chart->GetSeries(0);
    // The shares read best over bars of the source values.
    if (const TClassInfo* Bar = FindClassInfo(QStringLiteral("TBarSeries")))
      ChangeSeriesType(First, Bar);
    // Ordering by position is switched off before ordering by value is switched on, so the two do
    // not compete. CheckOrder then applies the new order to the points already there.
    First->NotMandatoryValueList->SetOrder(loNone);
    First->MandatoryValueList->SetOrder(loDescending);
    First->CheckOrder();
  }
  if (TChartSeries* Out = ParentSeries()) {
    Out->SetVertAxis(aRightAxis);
    Chart->RightAxis()->SetAxisValuesFormat(QStringLiteral("0%"));
  }
  // Comes last because the cumulative share of a point depends on the order of the source, which
  // was changed above.
  ReCalculate();
}

// FirstIndex is the point whose share is wanted, and the list is read from the start on each call,
// so a full series costs the square of its length. Values 50, 30, -20 give a Total of 100 and, at
// index 1, an Upto of 80, hence 80.
double TParetoZuzFunction::Calculate(TChartSeries* Source, int32_t FirstIndex, int32_t)
{
  const TChartValueList* List = ValueList(Source);
  double Total = 0, Upto = 0;
  for (int32_t I = 0; I < List->Count(); ++I) {
    // Absolute values keep the curve from falling at a negative point and let it end at 100.
    const double A = std::abs(List->Value[static_cast<size_t>(I)]);
    Total += A;
    if (I <= FirstIndex)
      Upto += A;
  }
  // Covers an empty list and one of zeros only, where the division would be 0 / 0.
  return Total == 0 ? 0 : 100 * Upto / Total;
}

void RegisterZuzBasicFunctions()
{
  // TManySeriesZuzFunction and TCustomSortedFunction are published above but left out here, as
  // they serve only as bases. A new function needs both a PublishClass entry and a row in this
  // table.
  const struct {
    const TClassInfo* Class;
    const String* Description;
  } Functions[] = {
      {ClassInfoFor<TAddZuzFunction>(), &ZuzMsg_FunctionAdd},
      {ClassInfoFor<TSubtractZuzFunction>(), &ZuzMsg_FunctionSubtract},
      {ClassInfoFor<TMultiplyZuzFunction>(), &ZuzMsg_FunctionMultiply},
      {ClassInfoFor<TDivideZuzFunction>(), &ZuzMsg_FunctionDivide},
      {ClassInfoFor<THighZuzFunction>(), &ZuzMsg_FunctionHigh},
      {ClassInfoFor<TLowZuzFunction>(), &ZuzMsg_FunctionLow},
      {ClassInfoFor<TAverageZuzFunction>(), &ZuzMsg_FunctionAverage},
      {ClassInfoFor<TCustomZuzFunction>(), &ZuzMsg_FunctionCustom},
      {ClassInfoFor<TMedianZuzFunction>(), &ZuzMsg_FunctionMedian},
      {ClassInfoFor<TModeZuzFunction>(), &ZuzMsg_FunctionMode},
      {ClassInfoFor<TSubsetZuzFunction>(), &ZuzMsg_FunctionSubset},
      {ClassInfoFor<TParetoZuzFunction>(), &ZuzMsg_FunctionPareto},
  };
  for (const auto& F : Functions)
    RegisterZuzBasicFunction(F.Class, F.Description);
}
