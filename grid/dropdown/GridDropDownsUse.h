#pragma once
// Registers the drop-down pickers as the grid's cell editors (kinds
// edTrackbarDropDown to edControlDropDown). A program calls it once before
// its grids edit such cells. Declared apart from the wrappers, so that
// code holding the grid can call it without meeting the pickers' own
// declarations.
void UseGridDropDownEditors();
