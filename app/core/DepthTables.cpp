/*
 * Keeps the twenty tables in one flat vector, one whole table after another. Single values and
 * whole-table views both go through Offset, which checks item and bin before an element is
 * touched. Clear refills in place, so the vector keeps its size.
 */
#include "app/core/DepthTables.h"

#include "app/core/calculations.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <algorithm>

TDepthTables::TDepthTables() : FValues(static_cast<size_t>(ItemCount) * TDepthBins::BinCount, 0.0) {}

void TDepthTables::Clear() { std::fill(FValues.begin(), FValues.end(), 0.0); }

bool TDepthTables::ValidBin(int32_t Bin) { return Bin >= 1 && Bin <= TDepthBins::BinCount; }

size_t TDepthTables::Offset(int32_t Item, int32_t Bin) const
{
  if (Item < 0 || Item >= ItemCount)
    throw ERangeError(Format("Depth table %d outside 0..%d", {Item, ItemCount - 1}));
  if (!ValidBin(Bin))
    throw ERangeError(Format("Depth bin %d outside 1..%d", {Bin, TDepthBins::BinCount}));
  // Bins count from 1, hence the - 1: item 2, bin 1 lands at 2 * 6000 + 0 = 12000.
  return static_cast<size_t>(Item) * TDepthBins::BinCount + static_cast<size_t>(Bin - 1);
}

double TDepthTables::Value(int32_t Item, int32_t Bin) const { return FValues[Offset(Item, Bin)]; }

std::span<const double> TDepthTables::Bins(int32_t Item) const
{
  return {FValues.data() + Offset(Item, 1), static_cast<size_t>(TDepthBins::BinCount)};
}

void TDepthTables::SetValue(int32_t Item, int32_t Bin, double Value) { FValues[Offset(Item, Bin)] = Value; }
