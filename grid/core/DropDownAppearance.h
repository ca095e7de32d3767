#pragma once
// The drop-down editors' header and footer looks live with the grid
// foundations, where both the grid and the drop-down edits reach them.
#include "grid/base/DropDownAppearance.h"
