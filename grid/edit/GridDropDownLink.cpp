/*
 * Holds the one registered editors' library in a plain pointer that starts null, so callers must
 * test what GridDropDownEditors returns.
 */
#include "grid/edit/GridDropDownLink.h"

namespace {
TGridDropDownEditors* RegisteredDropDownEditors = nullptr;
} // namespace

TGridDropDownHost::~TGridDropDownHost() = default;

TGridDropDownEditors::~TGridDropDownEditors() = default;

void RegisterGridDropDownEditors(TGridDropDownEditors* Editors) { RegisteredDropDownEditors = Editors; }

TGridDropDownEditors* GridDropDownEditors() { return RegisteredDropDownEditors; }
