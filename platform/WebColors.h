#pragma once
// The named web colours (the CSS names, without aqua and fuchsia, which
// share their values with cyan and magenta), as colour pickers name a
// colour: "Red", "DarkSlategray", ... with this table's capitalisation.
#include "platform/Colors.h"

// The name of an RGB value (0x00BBGGRR, no system colours); false when the
// value has no name.
bool WebColorName(TColor RGB, String& Name);
// Number of named web colours.
int32_t WebColorCount();
