/*
 * Stores one dimension of a series as doubles in a vector that is usually longer than the count,
 * and caches its minimum, maximum and totals. Changes to the values mark the cache stale through
 * FModified, and the next read of a statistic recomputes it. Adds, inserts and deletes report
 * through SetModified, which tells the owner only when the cache turns stale, while writes to
 * existing values notify the owner each time. Sorting swaps whole points through the owner, so
 * that the other dimensions follow. TChartValueLists holds such lists and deletes them.
 */
#include "chart/core/ChartValueList.h"

#include "chart/core/ZuzSort.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <cmath>

int32_t ZuzValueListGrowStep = 1000;

namespace {

const TEnumInfo ChartListOrderInfo("TChartListOrder", {"loNone", "loAscending", "loDescending"});

[[maybe_unused]] const TClassInfo& ValueListClass = PublishClass<TChartValueList>(
    "TChartValueList", "TPersistent",
    {
        PropBool("DateTime", &TChartValueList::DateTime, &TChartValueList::SetDateTime)
            .Stored(&TChartValueList::IsDateStored),
        PropStr("Name", &TChartValueList::Name, &TChartValueList::SetName),
        PropEnum("Order", &TChartValueList::Order, &TChartValueList::SetOrder, ChartListOrderInfo),
        PropStr("ValueSource", &TChartValueList::ValueSource, &TChartValueList::SetValueSource),
    });

} // namespace

TChartValueList::TChartValueList(IValueListOwner* AOwner, const String& AName) : FName(AName), FOwner(AOwner)
{
  if (FOwner)
    FOwner->AddValueList(this);
  // In a constructor this runs this class's own ClearValues, even when a derived kind overrides
  // it.
  ClearValues();
}

TChartValueList::~TChartValueList() = default;

String TChartValueList::ClassName() const { return QStringLiteral("TChartValueList"); }

void TChartValueList::Assign(TPersistent* Source)
{
  if (auto* L = dynamic_cast<TChartValueList*>(Source)) {
    // The fields are set directly, so the owner is not told and values already present are not
    // sorted again.
    FOrder = L->FOrder;
    FDateTime = L->FDateTime;
    FValueSource = L->FValueSource;
    return;
  }
  TPersistent::Assign(Source);
}

void TChartValueList::ReadMultiplier(double Multiplier)
{
  if (Multiplier != 1)
    ShowMessageUser(
        QStringLiteral("Error: Multiplier property is obsolete.\nThe stored multiplier %1 of value list %2 is "
                       "ignored: the property must be enabled in the library's definitions and the library "
                       "rebuilt to use it.")
            .arg(FloatToStr(Multiplier), FName));
}

void TChartValueList::DefineProperties(TFiler* Filer)
{
  TPersistent::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("Multiplier"), [this](TReader& R) { ReadMultiplier(R.ReadFloat()); }, {}, false);
}

// Limit is exclusive; InsertChartValue passes FCount + 1 so that an insert at the end is allowed.
void TChartValueList::CheckIndex(int32_t Index, int32_t Limit) const
{
  if (Index < 0 || Index >= Limit)
    RaiseListIndexError(Index);
}

void TChartValueList::Grow()
{
  // The capacity steps by ZuzValueListGrowStep as callers see it, while the
  // memory below grows geometrically: a live series then moves its values
  // O(log n) times instead of once per step.
  const size_t NewSize = Value.size() + static_cast<size_t>(std::max(ZuzValueListGrowStep, 1));
  // With a step of 1000 the visible capacity goes 1000, 2000, 3000, 4000, 5000 while the reserve
  // goes 1000, 2000, 4000, 4000, 8000, so the step to 4000 moves nothing.
  if (NewSize > Value.capacity())
    Value.reserve(std::max(NewSize, Value.capacity() * 2));
  Value.resize(NewSize);
}

int32_t TChartValueList::AddChartValue(double AValue)
{
  FTempValue = AValue;
  return AddChartValue();
}

int32_t TChartValueList::AddChartValue()
{
  const double V = FTempValue;
  const int32_t N = FCount;
  int32_t Result = N;
  const bool Append = FOrder == loNone || N == 0 || (FOrder == loAscending ? V >= Value[N - 1] : !(V > Value[N - 1]));
  if (!Append) {
    // Searches from the end, since new data mostly belongs near it. Adding 3 to the ascending 1,
    // 3, 3, 7 passes the 7, stops at the second 3 and gives index 3. A NaN stops the search at
    // once and goes last.
    int32_t I = N - 1;
    if (FOrder == loAscending)
      while (I >= 0 && Value[I] > V)
        --I;
    else
      while (I >= 0 && Value[I] < V)
        --I;
    Result = I + 1;
  }
  // The slot at N must exist before the tail shifts into it. Growing may move the storage, which
  // is why the position is kept as an index and not as an iterator.
  if (N == static_cast<int32_t>(Value.size()))
    Grow();
  if (Result < N)
    std::move_backward(Value.begin() + Result, Value.begin() + N, Value.begin() + N + 1);
  Value[Result] = V;
  FCount = N + 1;
  // Comes after the count is raised, so an owner told of the change already sees the new value.
  SetModified(true);
  return Result;
}

void TChartValueList::ClearValues()
{
  FCount = 0;
  // Swapping with an empty vector gives the memory back, which clear() would not do. The stale
  // mark is set directly, so the owner gets no notice.
  TChartValues().swap(Value);
  FModified = true;
}

void TChartValueList::InsertChartValue(int32_t ValueIndex, double AValue)
{
  CheckIndex(ValueIndex, FCount + 1);
  if (FCount == static_cast<int32_t>(Value.size()))
    Grow();
  std::move_backward(Value.begin() + ValueIndex, Value.begin() + FCount, Value.begin() + FCount + 1);
  Value[ValueIndex] = AValue;
  ++FCount;
  SetModified(true);
}

void TChartValueList::Delete(int32_t ValueIndex) { Delete(ValueIndex, 1); }

void TChartValueList::Delete(int32_t Start, int32_t Quantity)
{
  if (Start < 0 || Quantity < 0)
    RaiseListIndexError(Start < 0 ? Start : Quantity);
  // Widened to 64 bits so that a large Start plus Quantity cannot overflow. With 5 values, Start 3
  // and Quantity 2 give 4 and pass; Quantity 3 gives 5 and raises.
  if (static_cast<int64_t>(Start) + Quantity - 1 >= FCount)
    throw EAssertionFailed(QStringLiteral("Quantity of data to delete must be less than Count."));
  // Closes the gap by moving the tail down; the slots past the new count keep old values that no
  // longer belong to the list.
  std::move(Value.begin() + Start + Quantity, Value.begin() + FCount, Value.begin() + Start);
  FCount -= Quantity;
  SetModified(true);
}

int32_t TChartValueList::Count() const
{
  if (FCount > static_cast<int32_t>(Value.size()))
    throw EAssertionFailed(
        QStringLiteral("ValueList Count (%1) greater than array length (%2).").arg(FCount).arg(Value.size()));
  return FCount;
}

void TChartValueList::SetCount(int32_t AValue)
{
  if (AValue < 0)
    RaiseListIndexError(AValue);
  // The count is not compared with the storage here (Count does that), and the statistics are not
  // marked stale; a caller that filled Value must do so with SetModified.
  FCount = AValue;
}

double TChartValueList::GetValue(int32_t Index) const
{
  CheckIndex(Index, FCount);
  return Value[Index];
}

void TChartValueList::SetValue(int32_t Index, double AValue)
{
  CheckIndex(Index, FCount);
  // The value stays at its index even if it breaks the list's order; only Sort restores that.
  Value[Index] = AValue;
  FModified = true;
  if (FOwner)
    FOwner->NotifyValue(veModify, Index);
}

double TChartValueList::First() const { return GetValue(0); }

// On an empty list this asks for index -1 and so raises.
double TChartValueList::Last() const { return GetValue(FCount - 1); }

int32_t TChartValueList::Locate(double AValue) const { return Locate(AValue, 0, FCount - 1); }

int32_t TChartValueList::Locate(double AValue, int32_t FirstIndex, int32_t LastIndex) const
{
  // A range beyond the values searches the values it covers.
  FirstIndex = std::max(FirstIndex, 0);
  LastIndex = std::min(LastIndex, FCount - 1);
  // The comparison is exact, so a NaN is never found. An empty list makes LastIndex -1 and skips
  // the loop.
  for (int32_t I = FirstIndex; I <= LastIndex; ++I)
    if (Value[I] == AValue)
      return I;
  return -1;
}

// Field is a reference to the cached member, so it is read after the recomputation; passed by
// value it would return the stale figure.
double TChartValueList::Stat(const double& Field)
{
  if (FModified)
    RecalcStats();
  return Field;
}

double TChartValueList::MaxValue() { return Stat(FMaxValue); }
double TChartValueList::MinValue() { return Stat(FMinValue); }
double TChartValueList::Total() { return Stat(FTotal); }
double TChartValueList::TotalABS() { return Stat(FTotalABS); }

double TChartValueList::Range()
{
  if (FModified)
    RecalcStats();
  return FMaxValue - FMinValue;
}

void TChartValueList::RecalcStats() { RecalcStats(0); }

void TChartValueList::RecalcStats(int32_t StartIndex)
{
  if (FCount <= 0) {
    RecalcStats(0, 0, 0, 0);
    return;
  }
  // A StartIndex above 0 requires cached figures that cover exactly the values before it. After 4,
  // -2, 7 the total is 9 and the absolute total 13; with 1 added, RecalcStats(3) gives 10 and 14.
  // A smaller start would count values twice.
  int32_t From = StartIndex;
  if (StartIndex <= 0) {
    FMinValue = FMaxValue = FTotal = Value[0];
    FTotalABS = std::fabs(Value[0]);
    From = 1;
  }
  // In locals (and without jumps) for the loop, which runs over every
  // value at each paint of a growing series.
  double Min = FMinValue, Max = FMaxValue, Sum = FTotal, SumABS = FTotalABS;
  const double* V = Value.data();
  for (int32_t I = From; I < FCount; ++I) {
    const double X = V[I];
    // A value below Min cannot also exceed Max. A NaN after the first value changes neither, but
    // turns both totals into NaN.
    const bool Below = X < Min;
    Min = Below ? X : Min;
    Max = !Below && X > Max ? X : Max;
    Sum += X;
    SumABS += std::fabs(X);
  }
  FMinValue = Min;
  FMaxValue = Max;
  FTotal = Sum;
  FTotalABS = SumABS;
  FModified = false;
}

void TChartValueList::RecalcStats(double AMin, double AMax, double ATotal, double ATotalABS)
{
  FMinValue = AMin;
  FMaxValue = AMax;
  FTotal = ATotal;
  FTotalABS = ATotalABS;
  FModified = false;
}

void TChartValueList::Exchange(int32_t Index1, int32_t Index2)
{
  CheckIndex(Index1, FCount);
  CheckIndex(Index2, FCount);
  // Moves values in this list only; SwapValueIndex is what exchanges whole points.
  std::swap(Value[Index1], Value[Index2]);
  FModified = true;
  if (FOwner)
    FOwner->NotifyValue(veModify, Index1);
}

void TChartValueList::FillSequence()
{
  for (int32_t I = 0; I < FCount; ++I)
    Value[I] = I;
  FModified = true;
  if (FOwner)
    FOwner->NotifyValue(veModify, 0);
}

void TChartValueList::Scroll()
{
  // Rotates only the counted part, so unused slots stay at the end: 5, 6, 7 becomes 6, 7, 5. The
  // values are the same, so the statistics still hold.
  if (FCount > 0)
    std::rotate(Value.begin(), Value.begin() + 1, Value.begin() + FCount);
}

int32_t TChartValueList::CompareValueIndex(int32_t A, int32_t B) const
{
  const double X = Value[A];
  const double Y = Value[B];
  int32_t Result = 0;
  // NaN compares equal to everything under < and >, which would make
  // "equal" intransitive; it sorts after every number instead, in both
  // orders.
  const bool XNaN = std::isnan(X), YNaN = std::isnan(Y);
  // Returns before the reversal for loDescending below, which would otherwise put NaN first. Two
  // NaNs fall through and are ranked by place.
  if (XNaN || YNaN) {
    if (XNaN != YNaN)
      return XNaN ? 1 : -1;
  } else if (X < Y)
    Result = -1;
  else if (X > Y)
    Result = 1;
  if (Result != 0)
    return FOrder == loDescending ? -Result : Result;
  // Equal values keep their places: the earlier one sorts first.
  return A < B ? -1 : 0;
}

void TChartValueList::Sort()
{
  if (FOrder == loNone || FCount < 2)
    return;
  // The sort works on indices and compares what Value holds at that moment, so the owner's swap
  // has to exchange this list's values too.
  ZuzSort(
      0, FCount - 1, [this](int32_t A, int32_t B) { return CompareValueIndex(A, B); },
      [this](int32_t A, int32_t B) {
        if (FOwner)
          FOwner->SwapValueIndex(A, B);
        else
          std::swap(Value[A], Value[B]);
      });
  FModified = true;
}

String TChartValueList::ValueToString(int32_t Index) const { return FloatToStr(GetValue(Index)); }

void TChartValueList::SetDateTime(bool AValue)
{
  if (FOwner)
    FOwner->SetValueListFlag(FDateTime, AValue);
  else
    FDateTime = AValue;
}

void TChartValueList::InitDateTime(bool AValue)
{
  // Setting both keeps IsDateStored false until DateTime is changed later.
  FDateTime = AValue;
  IDefDateTime = AValue;
}

void TChartValueList::SetValueSource(const String& AValue)
{
  if (FValueSource == AValue)
    return;
  FValueSource = AValue;
  if (FOwner)
    FOwner->CheckDataSource();
}

void TChartValueList::SetModified(bool AValue)
{
  if (AValue == FModified)
    return;
  // Set before the owner is told, so a statistic read during the notice is recomputed. A new list
  // starts stale, so adding to it gives no notice until its statistics have been read once.
  FModified = AValue;
  if (AValue && FOwner)
    FOwner->ValueListModified();
}

// ---------------------------------------------------------------------------

TChartValueLists::~TChartValueLists() { Clear(); }

TChartValueList* TChartValueLists::Get(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[Index];
}

// A list may be held only once, because Clear deletes each entry.
void TChartValueLists::Add(TChartValueList* List) { FItems.push_back(List); }

int32_t TChartValueLists::IndexOf(const TChartValueList* List) const
{
  const auto It = std::find(FItems.begin(), FItems.end(), List);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TChartValueLists::Extract(TChartValueList* List)
{
  const auto It = std::find(FItems.begin(), FItems.end(), List);
  // The caller now has to free the list; one that is not held here is ignored.
  if (It != FItems.end())
    FItems.erase(It);
}

void TChartValueLists::Insert(int32_t Index, TChartValueList* List)
{
  // An index out of range is pulled to the nearest end instead of raising as Get does.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, List);
}

void TChartValueLists::Clear()
{
  std::vector<TChartValueList*> Items;
  // Emptied before the deletes, so code that runs during them finds no pointer to a freed list
  // here.
  Items.swap(FItems);
  for (TChartValueList* L : Items)
    delete L;
}
