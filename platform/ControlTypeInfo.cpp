/*
 * Defines the tables that pair an enumeration's type name with the text names of its members, so
 * that the classes publishing such settings can share one table for each type.
 */
#include "platform/ControlTypeInfo.h"

#include "platform/TypInfo.h"

// A const at namespace scope is local to its source file unless it was declared extern before. The
// declarations in the included header give these tables external linkage, so a new table needs its
// line there too.
const TEnumInfo MouseButtonInfo("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
const TEnumInfo ShiftStateInfo("TShiftState",
                               {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
const TEnumInfo BorderStyleInfo("TBorderStyle",
                                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
const TEnumInfo AnchorsInfo("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
const TEnumInfo BiDiModeInfo("TBiDiMode",
                             {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
const TEnumInfo DragKindInfo("TDragKind", {"dkDrag", "dkDock"});
const TEnumInfo BevelKindInfo("TBevelKind", {"bkNone", "bkTile", "bkSoft", "bkFlat"});
const TEnumInfo BevelCutInfo("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
const TEnumInfo BevelEdgesInfo("TBevelEdge", {"beLeft", "beTop", "beRight", "beBottom"});
const TEnumInfo ImeModeInfo("TImeMode", {"imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha",
                                         "imHira", "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel"});
const TEnumInfo EditCharCaseInfo("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
