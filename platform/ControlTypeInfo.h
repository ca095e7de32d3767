#pragma once
// Names of the control enumerations for component streaming, shared by the
// classes that publish mouse and keyboard settings.
class TEnumInfo;

extern const TEnumInfo MouseButtonInfo;  // TMouseButton
extern const TEnumInfo ShiftStateInfo;   // the members of TShiftState
extern const TEnumInfo BorderStyleInfo;  // TBorderStyle
extern const TEnumInfo AnchorsInfo;      // the members of TAnchors
extern const TEnumInfo BiDiModeInfo;     // TBiDiMode
extern const TEnumInfo DragKindInfo;     // TDragKind
extern const TEnumInfo BevelKindInfo;    // TBevelKind
extern const TEnumInfo BevelCutInfo;     // TBevelCut
extern const TEnumInfo BevelEdgesInfo;   // the members of TBevelEdges
extern const TEnumInfo ImeModeInfo;      // TImeMode
extern const TEnumInfo EditCharCaseInfo; // TEditCharCase
