#pragma once
// A series that maps screen pixels into its own coordinates (a polar
// series) implements this, so that tools which move its points by the
// mouse leave the conversion to it.
#include <cstdint>

class IZuzScreenToPoint {
public:
  virtual ~IZuzScreenToPoint() = default;
  // Converts the pixel (X, Y) and stores the chosen coordinates into point
  // ValueIndex, then repaints.
  virtual void ScreenToPoint(int32_t X, int32_t Y, int32_t ValueIndex, bool ChangeX, bool ChangeY) = 0;
};
