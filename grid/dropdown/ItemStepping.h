#pragma once
// The first, last, next and previous steps the pickers take through their
// own items while the window is closed (keys, wheel).
#include <cstdint>

enum TItemStep : uint8_t { isFirst, isLast, isNext, isPrevious };

// The index Step moves Current to among Count items: next and previous
// start at the first item when none is chosen and stop at the ends. -1 when
// there is nothing to move to (no items, or already at that end).
int32_t SteppedItemIndex(int32_t Current, int32_t Count, TItemStep Step);
