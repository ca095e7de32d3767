#pragma once
// The header and footer button colours of each component style, shared by
// the drop-down edit's buttons and the item lists whose looks follow them.
#include "grid/base/RurStyleIF.h"

#include "platform/Colors.h"

// Header and footer button colours of a style: normal, hot, down, checked
// (colour, to, border each) and disabled (colour, to, and the border, or
// clNone + KeepDisabledBorder to keep it).
struct TButtonStyleRow {
  TZURStyle Style;
  TColor Normal[3], Hot[3], Down[3], Checked[3], Disabled[3];
  bool KeepDisabledBorder;
  bool DisabledBorderIsColor;
};

// The row of a style; nullptr for tsCustom, which changes no colour.
const TButtonStyleRow* ButtonStyleRow(TZURStyle Style);
