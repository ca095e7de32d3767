#pragma once
// Enumerations of the string grid's published settings (the ordinals are
// stored in forms: never renumber, only append), and the small value types
// that the grid's parts share with it.
#include "platform/BiDiMode.h"

#include <cstdint>

enum TGridLook : uint8_t {
  glStandard,
  glSoft,
  glClassic,
  glZID,
  glXP,
  glListView,
  glVista,
  glWin7,
  glOffice2007,
  glCustom
};
enum THoverFixedCells : uint8_t { hfNone, hfAll, hfFixedRows, hfFixedColumns };
enum TFormatType : uint8_t { ftVCL, ftExcel };
enum TInvalidEntryIcon : uint8_t { ieNone, ieInfo, ieWarning, ieError };
enum TPopupToolBarMode : uint8_t { tbActiveCell, tbHoverCell, tbHoverNormalCell, tbNone };
// What the next press over the fixed cells selects (set by mouse moves).
enum TMouseSelectMode : uint8_t { msNormal, msColumn, msRow, msAll, msURL, msResize };
enum THintShowLargeTextPos : uint8_t { hpCell, hpCursor };
enum TGridFilterType : uint8_t { ftHide, ftSuppress };
enum TFilterDropDownColumns : uint8_t { fdNormal, fdAll };
enum TScrollBarAlways : uint8_t { saNone, saVert, saHorz, saBoth };
enum TScrollType : uint8_t { ssNormal, ssFlat, ssEncarta, ssMetro };
enum TScrollHintType : uint8_t { shNone, shVertical, shHorizontal, shBoth };
enum TIntelliPan : uint8_t { ipVertical, ipHorizontal, ipBoth, ipNone };
// The edges a drag scrolls towards, as a set of bits (DragScrollBit).
enum TDragScrollDir : uint8_t { dsdUp, dsdDown, dsdLeft, dsdRight };
using TDragScrollDirection = uint8_t;
constexpr TDragScrollDirection DragScrollBit(TDragScrollDir D) { return static_cast<TDragScrollDirection>(1u << D); }
enum TFooterStyle : uint8_t { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };
enum TSearchAction : uint8_t { saFindFirst, saFindPrevious, saFindNext };
enum TFilterMethod : uint8_t { fmExpression, fmLiteral };
// The grid's colour styles; the ordinals are those of TZURStyle.
enum TRurGridStyle : uint8_t {
  gsOffice2003Blue,
  gsOffice2003Silver,
  gsOffice2003Olive,
  gsOffice2003Classic,
  gsOffice2007Luna,
  gsOffice2007Obsidian,
  gsWindowsXP,
  gsWhidbey,
  gsCustom,
  gsOffice2007Silver,
  gsWindowsVista,
  gsWindows7,
  gsTerminal,
  gsOffice2010Blue,
  gsOffice2010Silver,
  gsOffice2010Black,
  gsWindows8,
  gsOffice2013white,
  gsOffice2013LightGray,
  gsOffice2013Gray,
  gsWindows10,
  gsOffice2016white,
  gsOffice2016Gray,
  gsOffice2016Black
};

// Names of the filter enumerations for component streaming (the grid and
// its settings objects publish them both).
class TEnumInfo;
extern const TEnumInfo FilterMethodInfo;
extern const TEnumInfo FilterDropDownColumnsInfo;
// TBiDiMode (platform/BiDiMode.h): the reading order of the grid's window.
// The grid lays its cells out left to right whatever it is; where a
// right-to-left grid places something differently (the picture of dragged
// cells), the grid reads it.

// A cell's own scroll range: the part shown and the whole.
struct TScrollProp {
  int32_t PageSize = 0;
  int32_t Range = 0;
};
