#pragma once
// The pop-up a grid shows over its active or hovered cell (a tool bar of
// buttons that act on that cell), as a component of its own that grids
// name in their PopupToolBar property. The grid binds it to itself and a
// cell, shows it at a screen point and hides it, and asks whether a screen
// point lies over it (leaving the grid for the pop-up must not hide it).
// The base only keeps that state: a concrete pop-up shows itself.
//
// Main thread only.
#include "platform/Component.h"
#include "platform/GraphicsTypes.h"
#include "platform/GridTypes.h"

class TZurEvoderOzod;

class TRurGridPopup : public TComponent {
public:
  explicit TRurGridPopup(TComponent* AOwner);
  ~TRurGridPopup() override;
  String ClassName() const override;

  // The grid it was last shown for; cleared when that grid is freed.
  TZurEvoderOzod* Grid() const { return FGrid; }
  void SetGrid(TZurEvoderOzod* Value);
  // The cell it acts on (display coordinates).
  const TGridCoord& GridCell() const { return FGridCell; }
  void SetGridCell(const TGridCoord& Value) { FGridCell = Value; }
  bool Visible() const { return FVisible; }

  // Marks the pop-up shown; Point (its top-left corner, screen
  // coordinates) is for the descendants that show a window there.
  virtual void Show(const TPoint& Point);
  virtual void Hide();
  // Whether the screen point lies over the pop-up.
  virtual bool MouseInPopup(const TPoint& Point) = 0;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TZurEvoderOzod* FGrid = nullptr;
  TGridCoord FGridCell{-1, -1};
  bool FVisible = false;
};
