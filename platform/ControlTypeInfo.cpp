#include "platform/ControlTypeInfo.h"

#include "platform/TypInfo.h"

const TEnumInfo MouseButtonInfo("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
const TEnumInfo ShiftStateInfo("TShiftState",
                               {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
const TEnumInfo BorderStyleInfo("TBorderStyle",
                                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
const TEnumInfo AnchorsInfo("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
const TEnumInfo BiDiModeInfo("TBiDiMode",
                             {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
const TEnumInfo DragKindInfo("TDragKind", {"dkDrag", "dkDock"});
