/*
 * Gives the grid classes one vocabulary: one-byte enumerations, byte-wide sets made from some of
 * them, two helpers for those sets, and std::function event signatures. The enumerations are
 * unscoped, so their members share the global namespace, and a new name must not clash with one in
 * another enumeration. Sets are put together with SetBit and tested with InSet. Event handlers
 * return nothing; they answer by writing to a reference parameter or by changing an object passed
 * by pointer, such as the brush and font of TGridColorEvent. Several enumerations also have a name
 * table in RurTypeInfo.cpp that must be kept in the same order.
 */
#pragma once
// The enumerations, sets and event types that the grid library's classes
// share. The ordinal values are stored in form files, settings and grid
// files: never renumber a member, only append.
//
// Sets are bit masks, bit i standing for member i (as streams hold them).
//
// Event parameter order is not uniform and follows the types below: the
// colouring, editing-permission, click and hint events take the row first;
// the editor, control and display-text events take the column first. For a
// Boolean passed by reference that permits something (Allow, CanEdit,
// DoSort, ...) the grid acts on the value the handler leaves; an unassigned
// event is simply not called.
#include "platform/GraphicsTypes.h"
#include "platform/GridTypes.h"
#include "rtl/Object.h"

#include <cstdint>
#include <functional>

// Forward declarations are enough because the signatures below use these types only through
// pointers or references. Code that works with the objects in a handler needs their full headers.
class TBrush;
class TCanvas;
class TFont;
class TPen;
class TRurHintInfo;
struct TRect;

// Ordinals run from 0 to 43. TGetEditorTypeEvent passes this by reference, so a handler can choose
// another editor for a cell. The range is too wide for a set, since SetBit can shift by 31 at
// most.
enum TEditorType : uint8_t {
  // As member 0, this is what a zero-initialised TEditorType means.
  edNormal,
  edSpinEdit,
  edComboEdit,
  edComboList,
  edEditBtn,
  edCheckBox,
  edDateEdit,
  edDateEditUpDown,
  edTimeEdit,
  edButton,
  edDataCheckBox,
  edNumeric,
  edPositiveNumeric,
  edFloat,
  edCapital,
  edMixedCase,
  edPassword,
  edUnitEditBtn,
  edLowerCase,
  edUpperCase,
  edFloatSpinEdit,
  edTimeSpinEdit,
  edDateSpinEdit,
  edNumericEditBtn,
  edFloatEditBtn,
  edCustom,
  edRichEdit,
  edNone, // 27: not the last member
  edDateTimeEdit,
  edValidChars,
  edTrackbarDropDown,
  edMemoDropDown,
  edCalculatorDropDown,
  edTimePickerDropDown,
  edDetailDropDown,
  edGridDropDown,
  edColorPickerDropDown,
  edImagePickerDropDown,
  edRurGridDropDown,
  edControlDropDown,
  edPositiveFloat,
  edNumericUnitEditBtn,
  edFloatUnitEditBtn,
  // An appended member would be 44 and needs its name at the end of EditorTypeInfo as well.
  edMaskEditBtn
};

// The kinds edited with the spin editor and with the edit-button editor.
inline bool IsSpinEditorKind(TEditorType K)
{
  // Each kind is named because the ordinals are not adjacent: 1, 20, 21 and 22. A range test from
  // 1 to 22 would also take in edComboEdit (2) and others. A spin kind added later must be added
  // here by hand.
  return K == edSpinEdit || K == edFloatSpinEdit || K == edTimeSpinEdit || K == edDateSpinEdit;
}
inline bool IsEditBtnEditorKind(TEditorType K)
{
  // The ordinals are 4, 23, 24 and 43. The unit kinds, edUnitEditBtn, edNumericUnitEditBtn and
  // edFloatUnitEditBtn, are left out although their names also end in EditBtn, so callers must
  // handle them separately.
  return K == edEditBtn || K == edNumericEditBtn || K == edFloatEditBtn || K == edMaskEditBtn;
}

// TGridFormatEvent passes this by reference together with a prefix and a suffix, so a handler can
// set the style for each column. Ordinals run from 0 to 21, and SortStyleInfo lists the names in
// the same order.
enum TSortStyle : uint8_t {
  ssAutomatic,
  ssAlphabetic,
  ssNumeric,
  ssDate,
  ssAlphaNoCase,
  ssAlphaCase,
  ssShortDateEU,
  ssShortDateUS,
  ssCustom,
  ssFinancial,
  ssAnsiAlphaCase,
  ssAnsiAlphaNoCase,
  ssRaw,
  ssHTML,
  ssImages,
  ssCheckBox,
  ssDateTime,
  ssTime,
  ssAlphaNumeric,
  ssAlphaNumericNoCase,
  ssNatural,
  ssVarDate
};

// As a set, ndCaseSensitive is 1 and ndRemoveAccented is 2, so both together are 3 and 0 means
// neither.
enum TNarrowDownOption : uint8_t { ndCaseSensitive, ndRemoveAccented };
using TNarrowDownOptions = uint8_t;
// The bits are top 1, left 2, right 4 and bottom 8, so top with bottom is 9 and all four are 15.
// TGridBorderPropEvent takes its pens in another order: left, top, right, bottom.
enum TCellBorder : uint8_t { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = uint8_t;
enum TCellGradientDirection : uint8_t { GradientVertical, GradientHorizontal };
enum TVAlignment : uint8_t { vtaTop, vtaCenter, vtaBottom };
enum TArrowDirection : uint8_t { arrUp, arrDown, arrLeft, arrRight };
enum TRurGridButtonStyle : uint8_t { tasButton, tasCheck };
enum TSearchDirection : uint8_t { sdTopBottom, sdLeftRight };
enum THighlightType : uint8_t { hMatchingText, hFullCell };
enum TSearchType : uint8_t { stSearch, stNarrowDown };
// The default member comes last here, so a zero-initialised value means heFirstLastColumn; a field
// meant to start as heDefault must be set explicitly.
enum THomeEndAction : uint8_t { heFirstLastColumn, heFirstLastRow, heFirstLastCell, heDefault };
enum TClipboardPasteAction : uint8_t { paReplace, paInsert };
enum TClipboardCutAction : uint8_t { caClear, caRemove };
enum TAdvanceDirection : uint8_t { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum TInsertPosition : uint8_t { pInsertBefore, pInsertAfter };
// Shares the ca prefix with TClipboardCutAction, so a new member of either must differ from the
// names in both.
enum TCursorAdvance : uint8_t { caDefault, caSnake, caLoop };
enum TToggleTriStateCheck : uint8_t { tsAllStates, tsCheckUnCheck };
enum TGridFixedCellEdit : uint8_t { fceNone, fceDblClick, fceLeftClick, fceRightClick };
// Easy to mix up with TGridFixedCellEdit, which says what starts the editing, while this one says
// which editor is used. Both are unscoped, so comparing across them is by ordinal: fceDblClick and
// fceComboEdit are both 1.
enum TGridFixedCellEditor : uint8_t { fceEdit, fceComboEdit, fceComboList };
enum TWheelAction : uint8_t { waMoveSelection, waScroll };
enum TWheelActive : uint8_t { waFocus, waMouseOver };

// Declared with the base grid.
enum TColumnCalcType : uint8_t {
  // Zero stands for no calculation, so a zero-initialised column type calculates nothing.
  acNONE,
  acSUM,
  acAVG,
  acCOUNT,
  acMIN,
  acMAX,
  acSPREAD,
  acCUSTOM,
  acDISTINCT,
  acSTDDEV
};
enum TGridSelectionStyle : uint8_t { ssDefault, ssVista, ssWin7, ssOffice2007 };
// Five members use five of the eight bits in THoverRowCells. A ninth member would not fit the
// byte, and the set type would have to grow.
enum THoverRowCell : uint8_t { hcNormal, hcFixed, hcSelected, hcGroupHeader, hcGroupSummary };
using THoverRowCells = uint8_t;

// Turns a member into its mask bit: cbRight has ordinal 2, so the result is 4. The member's
// ordinal must be below 32, the width of the result. Combine bits with | and convert the sum back
// to the byte-wide set type when storing it.
template <class E>
constexpr uint32_t SetBit(E Member)
{
  return 1u << static_cast<uint32_t>(Member);
}
// With borders 9 (top and bottom), cbBottom gives 9 & 8 = 8, so true, and cbLeft gives 9 & 2 = 0,
// so false. An empty set gives false for every member. The set types are all plain uint8_t, so the
// compiler does not notice a member tested against the wrong kind of set.
template <class S, class E>
constexpr bool InSet(S Set, E Member)
{
  return (static_cast<uint32_t>(Set) & SetBit(Member)) != 0;
}

// ---------------------------------------------------------------- row first

using TClickCellEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol)>;
using TDblClickCellEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, bool& CanEdit)>;
using TAnchorClickEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor, bool& AutoHandle)>;
using TAnchorHintEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, String& Anchor)>;
using TAnchorEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor)>;
using TGridColorEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, TGridDrawState AState,
                                           TBrush* ABrush, TFont* AFont)>;
using TGridGradientEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror,
                       TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
using TGridBorderEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, TPen* APen, TCellBorders& Borders)>;
using TGridBorderPropEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, TPen* LeftPen,
                                                TPen* TopPen, TPen* RightPen, TPen* BottomPen)>;
using TGridAlignEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TGridHintEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, String& hintstr)>;

// ---------------------------------------------------------------- column first

using TGetDisplTextEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)>;
// Value is UTF-16 text.
using TGetDisplWideTextEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)>;
using TFloatFormatEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool& IsFloat, String& FloatFormat)>;
using TButtonClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool Expanded)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool State)>;
using TCheckBoxCanToggleEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool State, bool& Allow)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TEditorType& AEditor)>;
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow,
                                                TGridDrawState AState, const TRect& ARect, bool Printing)>;
using TEllipsClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& S)>;
using TGridBalloonEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& ATitle, String& AText, int32_t& AIcon)>;
using TSpinClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t AValue, bool UpDown)>;
using TOfficeHintEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TRurHintInfo* OfficeHint)>;
using TImageChangeEvent = std::function<void(TObject* Sender, int32_t Acol, int32_t Arow)>;

// ---------------------------------------------------------------- one coordinate or none

using TOnResizeEvent = std::function<void(TObject* Sender)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int32_t ACol, bool& Allow)>;
using TColumnSizingEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ColumnSize)>;
using TEndColumnSizeEvent = std::function<void(TObject* Sender, int32_t ACol)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t& AWidth)>;
using TRowSizeEvent = std::function<void(TObject* Sender, int32_t ARow, bool& Allow)>;
using TRowSizingEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t RowSize)>;
using TEndRowSizeEvent = std::function<void(TObject* Sender, int32_t ARow)>;
using TScrollHintEvent = std::function<void(TObject* Sender, int32_t ARow, String& hintstr)>;
using TClickSortEvent = std::function<void(TObject* Sender, int32_t ACol)>;
using TCanSortEvent = std::function<void(TObject* Sender, int32_t ACol, bool& DoSort)>;
using TCustomCompareEvent = std::function<void(TObject* Sender, const String& str1, const String& str2, int32_t& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t Row1, int32_t Row2, int32_t& Res)>;
using TGridFormatEvent =
    std::function<void(TObject* Sender, int32_t ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix)>;
using TCanInsertRowEvent = std::function<void(TObject* Sender, int32_t ARow, bool& CanInsert)>;
using TAutoInsertRowEvent = std::function<void(TObject* Sender, int32_t ARow)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TCanAddColEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = std::function<void(TObject* Sender, int32_t ARow)>;
using TCanDeleteRowEvent = std::function<void(TObject* Sender, int32_t ARow, bool& CanDelete)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, int32_t ARow)>;
using TAutoInsertColEvent = std::function<void(TObject* Sender, int32_t ACol)>;
using TSearchEditChangeEvent = std::function<void(TObject* Sender, const String& Value, bool& DefaultSearch)>;
using TIsDesigningEvent = std::function<void(TObject* Sender, bool& IsDesigning)>;
