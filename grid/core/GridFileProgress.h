#pragma once
// The percentage that the grid's file writers and readers hand to
// OnFileProgress: told only when it differs from the one told last.
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

class TGridFileProgress {
public:
  explicit TGridFileProgress(TZurEvoderOzod& Grid) : FGrid(Grid) {}
  bool Active() const { return static_cast<bool>(FGrid.OnFileProgress); }
  // Done of Total, Total taken as at least 1; rounded halves to even.
  void Report(int64_t Done, int64_t Total)
  {
    if (!FGrid.OnFileProgress)
      return;
    const double Pct = static_cast<double>(Done) / static_cast<double>(std::max<int64_t>(1, Total)) * 100.0;
    const auto P = RoundInt32(std::clamp(Pct, -32768.0, 32767.0));
    if (P == FLast)
      return;
    FLast = P;
    FGrid.OnFileProgress(&FGrid, static_cast<int16_t>(P));
  }

private:
  TZurEvoderOzod& FGrid;
  int32_t FLast = -1;
};
