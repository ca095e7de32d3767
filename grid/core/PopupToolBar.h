#pragma once
// The pop-up tool bar a grid shows over its active or hovered cell. It is an
// outside component: the grid binds it to a cell and shows it at a screen
// point, hides it, asks whether it is on show and whether a screen point
// lies over it (leaving the grid for the tool bar must not hide it).
#include "platform/GraphicsTypes.h"

#include <cstdint>

class TZurEvoderOzod;

class TGridPopupToolBar {
public:
  virtual ~TGridPopupToolBar() = default;
  // Bound to the cell (display coordinates) of Grid; ScreenPt is the tool
  // bar's top-left corner.
  virtual void ShowFor(TZurEvoderOzod* Grid, int32_t ACol, int32_t ARow, const TPoint& ScreenPt) = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
  virtual bool IsOver(const TPoint& ScreenPt) const = 0;
};
