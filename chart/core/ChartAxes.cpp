/*
 * Keeps the flat list of a chart's axes and passes settings on to them. Axes enter and leave
 * through Add and Remove, while visibility, drawing order and the six standard axes are asked of
 * the chart, which therefore has to be set for those calls.
 */
#include "chart/core/ChartAxes.h"

#include "chart/core/ChartAxis.h"
#include "rtl/Exceptions.h"

#include <algorithm>

TChartAxis* TChartAxes::Get(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[Index];
}

int32_t TChartAxes::IndexOf(const TChartAxis* Axis) const
{
  // Compares addresses; -1 tells that the axis is not listed.
  const auto It = std::find(FItems.begin(), FItems.end(), Axis);
  return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TChartAxes::Add(TChartAxis* Axis) { FItems.push_back(Axis); }

void TChartAxes::Remove(const TChartAxis* Axis)
{
  // An axis that is not in the list is ignored.
  const auto It = std::find(FItems.begin(), FItems.end(), Axis);
  if (It != FItems.end())
    FItems.erase(It);
}

// Takes the last axis anew in each round, because the list shrinks during the delete and an
// iterator would not survive it.
void TChartAxes::Clear()
{
  // Each axis leaves this list (and its collection, if any) when freed.
  while (!FItems.empty())
    delete FItems.back();
}

void TChartAxes::SetFastCalc(bool Value)
{
  // Stored before the loop, since the axes choose their routines again inside it.
  IFastCalc = Value;
  for (TChartAxis* A : FItems)
    A->SetCalcPosValue();
}

bool TChartAxes::Automatic() const
{
  // An empty list counts as automatic.
  return std::all_of(FItems.begin(), FItems.end(), [](const TChartAxis* A) { return A->Automatic(); });
}

void TChartAxes::SetAutomatic(bool Value)
{
  for (TChartAxis* A : FItems)
    A->SetAutomatic(Value);
}

TChartAxis* TChartAxes::Clicked(int32_t X, int32_t Y) const
{
  for (TChartAxis* A : FItems)
    if (A->Visible() && A->Clicked(X, Y))
      return A;
  return nullptr;
}

bool TChartAxes::Visible() const { return FChart->AxesVisible(); }
void TChartAxes::SetVisible(bool Value) { FChart->SetAxesVisible(Value); }
bool TChartAxes::Behind() const { return FChart->AxesBehind(); }
void TChartAxes::SetBehind(bool Value) { FChart->SetAxesBehind(Value); }
TChartAxis* TChartAxes::Left() const { return FChart->StandardAxis(saLeft); }
TChartAxis* TChartAxes::Top() const { return FChart->StandardAxis(saTop); }
TChartAxis* TChartAxes::Right() const { return FChart->StandardAxis(saRight); }
TChartAxis* TChartAxes::Bottom() const { return FChart->StandardAxis(saBottom); }
TChartAxis* TChartAxes::Depth() const { return FChart->StandardAxis(saDepth); }
TChartAxis* TChartAxes::DepthTop() const { return FChart->StandardAxis(saDepthTop); }
