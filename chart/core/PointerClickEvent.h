#pragma once
// The event of the kinds that report a press on one point's pointer with
// their own class as the sender.
#include <cstdint>
#include <functional>

// The series (of the kind's class), the point and the pixel pressed.
template <class TSeries>
using TSeriesClickPointer3DEvent = std::function<void(TSeries* Sender, int32_t ValueIndex, int32_t X, int32_t Y)>;
