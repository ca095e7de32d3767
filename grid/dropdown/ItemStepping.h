#pragma once
// The first, last, next and previous steps the pickers take through their
// own items while the window is closed (keys, wheel).
#include <cstdint>

enum TItemStep : uint8_t { isFirst, isLast, isNext, isPrevious };

// The index Step moves Current to among Count items: next and previous
// start at the first item when none is chosen and stop at the ends. -1 when
// there is nothing to move to (no items, or already at that end).
int32_t SteppedItemIndex(int32_t Current, int32_t Count, TItemStep Step);

// The items a page key moves the table drop-downs' choice by.
constexpr int32_t ItemPageSize = 10;

// The index a page step of Pages items (negative: back) moves Current to
// among Count items: the first item when none is chosen, else stopping at
// the end it moves to. -1 when there are no items.
int32_t PagedItemIndex(int32_t Current, int32_t Count, int32_t Pages);
