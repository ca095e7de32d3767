#pragma once
// What a whole-number control (an up-down, a track bar, a number edit or
// list) shows for a value of a series, a function or an axis: the nearest
// whole number, halves away from zero.
#include <cmath>
#include <cstdint>

inline int32_t ControlPosition(double Value) { return static_cast<int32_t>(std::lround(Value)); }
