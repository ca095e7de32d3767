#pragma once
// The grid drop-down as a cell editor of the grid (edRurGridDropDown), in
// the pattern of the other drop-down editors: the value is its text, which
// it gets back directly; it keeps only Tab (when the grid takes it) among
// the special keys and leaves the caret where the picker puts it.
//
// UseGridRurGridDropDownEditor registers it on top of the other drop-down
// editors (registering those too); a program calls it once before its
// grids edit.
//
// Main thread only.
#include "grid/dropdown/GridDropDownWrapper.h"
#include "grid/griddropdown/RurCustomGridDropDown.h"

class TGridRurGridDropDown : public TGridDropDownWrapper<TCustomRurGridDropDown> {
public:
  TGridRurGridDropDown(TComponent* AOwner, TGridDropDownHost* AHost);
  String ClassName() const override;
  String WrapperValue() override { return GetTextEx(); }
  // The grid shown in the drop-down window, for the application to fill.
  TZurEvoderOzod* GetRurGrid() const { return GetGrid(); }
};

void UseGridRurGridDropDownEditor();
