#pragma once
// Reading order and alignment of a control: left to right, or right to left
// (with right-aligned text and scroll bars on the left), without the
// alignment, or the reading order only.
#include <cstdint>

enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
