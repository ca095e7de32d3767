#pragma once
// What a whole-number control (an up-down, a track bar, a number edit or
// list) shows for a value of a series, a function, a tool or an axis: the
// value rounded as the library rounds (halves to even, 2.5 shows 2 and
// 3.5 shows 4). A value no control can hold never raises here: NaN shows
// 0, and values beyond 32 bits stop at the nearest end.
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t ControlPosition(double Value)
{
  const double R = RoundFloat(Value);
  if (R != R)
    return 0;
  return static_cast<int32_t>(std::clamp(R, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}
