#pragma once
// TZurEvoderOzod: the string grid of the table windows and the set-up
// screen, on the base grid (grid/base/BaseGrid.h).
//
// ---- Index spaces -------------------------------------------------------------------
// A real index counts every row or column, hidden ones included; a display
// index counts what is shown. ColCount and RowCount count display columns
// and rows. The cell store (Cells, Objects, the base grid's records) is
// addressed by (real column, display row): a hidden column stays where it
// is in the store and is only dropped from ColCount, while a hidden row
// leaves the grid for the row store (FGridItems) with its texts, records
// and height, and comes back when unhidden. RealColIndex / DisplColIndex
// and RealRowIndex / DisplRowIndex map between the spaces; every operation
// says which it takes. A suppressed row or column stays, at size 0.
//
// ---- Per-cell questions -----------------------------------------------------------
// Colour, border, alignment, editor kind, fixedness, editability, password,
// word wrap, check texts and hints are virtual queries (GetCellColor,
// GetCellReadOnly, ...) that apply the cell's record and the grid's
// settings first and fire the published event last, so the application's
// handler has the last word. None of them makes a cell record.
//
// ---- Cell graphics -----------------------------------------------------------------
// A cell can carry a TCellGraphic (CellGraphic.h: a check box, button,
// picture, node, ...) as the graphic object of its record: CreateCellGraphic
// makes one (freeing the old), GetCellGraphic / GetCellType find it,
// FreeCellGraphic and RemoveCellGraphic free it; it is also freed with its
// cell's record. What the grid does with each kind (draw, place and
// measure it, hit it with the mouse, stream it, export it to HTML, check
// it, free its objects) is the kind's row in the table of cell kinds
// (CellKinds.h, CellKinds.cpp); the handlers the rows name are declared in
// CellKindHandlers.h and defined beside their aspect.
//
// ---- Life cycle ----------------------------------------------------------------------
// The constructor makes the settings objects and sets every default; a form
// then streams the published properties in (setters that depend on other
// properties skip their work while csLoading) and Loaded completes them;
// the destructor unhides everything, clears the cells (freeing records,
// graphics and cell controls) and frees the settings. RegisterGridUnit
// registers the grid's classes, clipboard format and window messages once
// per process (the first grid made calls it).
//
// ---- Painting -------------------------------------------------------------------------
// The base grid's pass paints each cell's background and lines; the string
// grid's DrawGridCell adds the fixed-cell looks, buttons shown always, the
// text (alignment, word wrap, number format, search highlight, sort
// indicator, links), borders, the cell graphic, the drawing events and the
// focus rectangle. GetVisualProperties decides a cell's colours and font.
//
// ---- Cell objects and the selection ------------------------------------------------
// Check boxes, radio groups and buttons, buttons, pictures, images and the
// other kinds are made, read, changed and removed by the Add, Create, Get,
// Has and Remove families (Has looks at the base cell of a merged range);
// GetGraphicDetails places a graphic beside or behind the text and
// DrawCellGraphic draws it; GetCellGraphicSizeEx measures it. Disjunct row,
// column and cell selections live beside the framework's rectangle; a
// parked selection (HideSelection) is the grid's own state.
//
// ---- What the grid is made of, and where -----------------------------------------
// The class is defined across the ZurEvoderOzod*.cpp files, one block of
// the class per file, named after it: life cycle (ZurEvoderOzod.cpp),
// published properties (Props), dimensions and fixed cells (Dimensions),
// hidden rows and columns and the index spaces (Hidden), typed access
// (Access), per-cell questions and their setters (Attributes, Setters,
// Visual), cell text (Text), painting (Paint, Background, Styles), cell
// graphics' store, drawing and sizes (Graphics, GraphicDraw, GraphicSize),
// cell objects (Objects, Checks, Nodes, Controls, Hints), bulk ranges and
// structure (Range, Structure, ColumnOrder), sizing and layout (AutoSize,
// Measure, Sizing, Resize, Scroll, View, Wheel), selection and navigation
// (Selection, SelectionAccess, Navigation, Advance), keys and the mouse
// (Keys, Chars, Mouse, MouseClicks, MouseMove, MouseDrag, MouseCarry,
// OleDrop), editing and the special editors (Editing, Validate, Focus,
// WndProc, CellEditors, ButtonEditors, DateEditors, DropDownEditors,
// RichEditor, LinkEditor), sorting, filtering and finding (Sort, Filter,
// FilterDrop, FilterDropDown, FilterList, Find, SearchFooter), footers,
// calculations and grouping (Footer, Calc, Grouping), the hover buttons
// (HoverButtons), settings kept outside the program (Persist), the
// printing names and text placement (Print), the hooks a descendant
// overrides (Hooks, Clipboard).
//
// Printing, sorting and finding are parts of their own that the grid
// makes with itself and that take the grid: TGridPrinting (GridPrinting.h:
// the page layout, the print, preview and draw runs and what a run leaves
// for the next and for the print events), TGridRowSorting (GridRowSorting.h:
// the comparisons, the partition, the whole-grid sorts, unsorting and the
// header-click sort, with the row cross references and counters) and
// TGridFinding (GridFinding.h: the finds, Replace, the multi-condition and
// type-ahead searches, with the last search and cell found). The grid's
// members of the same names (Print..., PrintPreview..., Sort, QSort,
// Compare, Find, FindNext, ...) hand their calls on (Print, Sort, Find);
// the events and the virtual members stay the grid's, so a descendant's
// override takes part.
//
// The keys and the cursor's walk over the cells are a part of their own,
// TGridKeys (GridKeys.h), which reaches the grid only through the interface
// the grid implements for it (IGridKeysHost, GridKeysHost.h); the grid's
// key and navigation names (WMKeyDown, KeyDown, KeyPress, TabEdit, NextCol,
// ...) hand their calls on (Keys, Navigation). So is the reading of the
// selection, TGridSelection (GridSelection.h, through IGridSelectionHost in
// GridSelectionHost.h): SelectedCellsCount, SelectedRow, ... (SelectionAccess).
//
// The file and exchange formats are classes of their own that take the
// grid, each in the file named after it (GridCSVFormat.h, ...):
// TGridCSVFormat, TGridTextFormat (plain text files and streams),
// TGridFixedTextFormat (column-aligned ASCII and fixed width),
// TGridXMLFormat (XML record lists), TGridJSONFormat, TGridHTMLFormat,
// TGridBinaryFormat (the grid's stream), TGridOfficeFormat (workbooks and
// documents) and TGridClipboardFormat. They share TGridSaveRange
// (GridSaveRange.h, the cells a writer saves). The grid's members
// of the same names (SaveToCSV, LoadFromXML, ...) hand their calls on
// (ZurEvoderOzodFormats.cpp), so the grid is used as one object.
//
// The settings objects (GridSettings.h, GridAppearance.h, ControlLook.h,
// PrintSettings.h, ...), the cell node settings (CellNode.h), the filter
// (Filter.h), the footers (FooterPanel.h, SearchPanel.h) and the helper
// controls (ControlEdit.h, GridTransEdit.h, HTMLHintWindow.h, ...) are
// classes of their own in grid/core; the grid owns them.
//
// Everything runs on the main thread.
#include "grid/base/BaseGrid.h"
#include "grid/edit/GridEditHost.h"
#include "grid/base/RurStyleIF.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridCalc.h"
#include "grid/core/GridGrouping.h"
#include "grid/core/GridNodes.h"
#include "grid/core/GridRowSorting.h"
#include "grid/core/GridCellEditorsHost.h"
#include "grid/core/GridEnums.h"
#include "grid/core/GridMouseHost.h"
#include "grid/core/GridKeysHost.h"
#include "grid/core/GridSelectionHost.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "grid/edit/GridDropDownLink.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class TAutoColor;
class TBackGround;
class TCellNode;
class TBalloonSettings;
class TBalloonToolTip;
class TBands;
class TCollection;
class TColumnSize;
class TFilter;
class TFilterEdit;
class TCheckListBox;
class QByteArray;
class QCursor;
class TFloatingFooter;
class THTMLHintWindow;
class TFooterPanel;
class TScrollControl;
class TFocusHelper;
class TGridItem;
class THTMLPictureCache;
class TPictureContainer;
class TGrouping;
class TDragDropSettings;
class TDragScrollOptions;
class TFilterDropDown;
class TGridProgressAppearance;
class THoverButtons;
class TIntList;
class TMouseActions;
class TNavigation;
class TPopupMenu;
class TRurHintInfo;
class TSearchFooter;
class TSearchPanel;
class TControlEdit;
class TControlCombo;
class TShowModified;
class TSortIndexList;
class TStringList;
class TStream;
class TSyncGrid;
class TZurEvoderOzodCheck;
class TGridFocusWindow;
class TGridAlphaMask;
class TNoActiveForm;
class TArrowWindow;
class THeaderDragButton;
class TScrollBar;
class TDropList;
class TDropCheckList;
class TRurGridPopup;
class TGridDropTarget;
class TGridDropSource;
class TArrowWindow;
class THeaderDragButton;

// The parts of a control an application style may paint: its font colour,
// its client area, its border. A set: bit n for member n.
enum TStyleElement : uint8_t { seFont, seClient, seBorder };
using TStyleElements = uint8_t;
constexpr TStyleElements StyleElementBit(TStyleElement E) { return TStyleElements(1u << E); }
constexpr TStyleElements AllStyleElements =
    StyleElementBit(seFont) | StyleElementBit(seClient) | StyleElementBit(seBorder);

// Events declared with the grid (the others are in RurTypes.h).
// A drag of cells (or of a column) out of the grid: whether it may start,
// that it started, and the effect it ended with (copy 1, move 2, link 4).
using TOleDragDropEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& Data, bool& Allow)>;
using TOleDragStartEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol)>;
using TOleDragStopEvent = std::function<void(TObject* Sender, int32_t OLEEffect)>;
// A drop on the grid: whether the drag may drop over a cell, a dropped
// column (DropCol, its index in the grid it came from), the range a drop
// filled, and the files and URLs dropped from other programs.
using TOleDragOverEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, bool& Allow)>;
using TOleDropColEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, int32_t DropCol)>;
using TOleDroppedEvent = std::function<void(TObject* Sender, const TGridRect& ARect)>;
using TOleDropFileEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& FileName, bool& Allow)>;
using TOleDropFilesEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, TStringList* Files)>;
using TOleDropURLEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& URL, bool& Allow)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, bool& IsFixed)>;
using TIsPasswordCellEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, bool& IsPassword)>;
using TWordWrapEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool& WordWrap)>;
using THasComboEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool& HasCombo)>;
using THasEditBtnEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool& HasEditBtn)>;
using THasSpinEditEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, bool& HasSpinEdit)>;
using THasFilterEditEvent = std::function<void(TObject* Sender, int32_t ACol, bool& HasFilter)>;
using TFilterEditUpdateEvent =
    std::function<void(TObject* Sender, int32_t ACol, const String& Condition, uint8_t FilterType)>;
using TGetCheckEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)>;
using TGridWideHintEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, String& hintstr)>;
using TCellCursorEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t X, int32_t Y, int16_t& ACursor)>;
using TSearchFooterSearchEvent = std::function<void(TObject* Sender, String& Value)>;
using TSearchFooterActionEvent =
    std::function<void(TObject* Sender, const String& Value, int32_t ACol, int32_t ARow, TSearchAction SearchAction)>;
using TSearchFooterSearchEndEvent = std::function<void(TObject* Sender, bool& ContinueFromStart)>;
using TDateTimeChangeEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, double ADateTime)>;
using TCustomStrToDateEvent = std::function<void(TObject* Sender, const String& Value, TDateTime& ADate)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, const String& Value)>;
using TColorSelectedEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TColor& Color, String& Value)>;
using TImageSelectedEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t& Index)>;
using TColorSelectEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TColor Color, const String& Value)>;
using TImageSelectEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t Index)>;
using TDropDownButtonClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t ButtonIndex)>;
using TNodeAllowEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ARowReal, bool& Allow)>;
using TNodeClickEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ARowReal)>;
using TGroupCalcEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t FromRow, int32_t ToRow, double& Res)>;
using TGetColumnFilterEvent = std::function<void(TObject* Sender, int32_t Column, TStringList* Filter)>;
using TCellSaveLoadEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)>;
// Percentage of a file being written or read, 0..100.
using TGridProgressEvent = std::function<void(TObject* Sender, int16_t Progress)>;
using TFilterShowEvent = std::function<void(TObject* Sender, int32_t ACol, bool& Allow)>;
using TFilterCloseEvent = std::function<void(TObject* Sender, int32_t ACol)>;
using THoverButtonsShowEvent = std::function<void(TObject* Sender, int32_t X, int32_t Y, bool& Allow)>;
class THoverButtonsCollectionItem;
using THoverButtonClickEvent = std::function<void(TObject* Sender, int32_t ARow, THoverButtonsCollectionItem* Item)>;
using TGridBalloonEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& ATitle, String& AText, int32_t& AIcon)>;
enum TGridImportState : uint8_t { isImportStart, isImportNewRow, isImportDone, isImportSelRow };
enum XPColorScheme : uint8_t;
using TXPColorScheme = XPColorScheme;

enum TClipOperation : uint8_t { coCut, coCopy };

// The options of a find (Find, FindAll, Replace, ...): a set of
// TFindParameters, member n as bit n (FindBit).
enum TFindParameters : uint8_t {
  fnMatchCase,
  fnMatchFull,
  fnMatchRegular,
  fnDirectionLeftRight,
  fnMatchStart,
  fnFindInCurrentRow,
  fnFindInCurrentCol,
  fnIncludeFixed,
  fnAutoGoto,
  fnIgnoreHTMLTags,
  fnBackward,
  fnIncludeHiddenColumns,
  fnFindInPresetCol,
  fnFindInPresetRow,
  fnSelectedCells,
  fnIncludeHiddenRows,
  fnIgnoreAccents
};
using TFindParams = uint32_t;
constexpr TFindParams FindBit(TFindParameters P) { return TFindParams(1) << P; }
// How FindMulti turns a search text into a condition (the footer's own
// TSearchType is a different setting).
enum TMultiSearchType : uint8_t { stStartsWith, stEndsWith, stContains, stEqual, stNotEqual, stNotContains };

// The grid's clipboard format and window messages (RegisterGridUnit).
struct TGridUnitIds {
  uint32_t CF_GRIDCELLS = 0;
  uint32_t WM_GRIDEDITDONE = 0;
  uint32_t WM_GRIDEDITSHOW = 0;
  uint32_t WM_GRIDEDITINVALID = 0;
  uint32_t WM_EDITPROP = 0;
  uint32_t WM_DTPSHIFTFOCUS = 0;
  uint32_t WM_FILTEREDITUPDATE = 0;
};
// Registers the grid's classes for streaming, its clipboard format and its
// window messages, once per process; later calls return the same ids.
const TGridUnitIds& RegisterGridUnit();
// The grid's own cursors by resource number: 8010 whole rows, 8011 whole
// columns, 8012 the whole grid, 8014 the cell selector; an arrow otherwise.
QCursor GridResourceCursor(int32_t Id);

// ==== Used by the structure, sizes and their persistence ==========================
class TCanvas;
class TEditLink;
class THTMLSettings;
class TIniFile;
class TPrintSettings;
class TGridPrinting;
class TGridRowSorting;
class TGridFinding;
class TGridMouse;
class TGridKeys;
class TGridSelection;
class TGridCellEditors;
class TSizeWhileTyping;
using TCellsChangedEvent = std::function<void(TObject* Sender, const TRect& R)>;
using TRowChangingEvent = std::function<void(TObject* Sender, int32_t OldRow, int32_t NewRow, bool& Allow)>;
using TGetEditorPropEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TEditLink* AEditLink)>;
// ==================================================================================

// ==== Used by the cell objects, typed access, attribute setters and the view =====
class TControlList;
class TCustomImageList;
class TImageList;
class TFilePicture;
class TIcon;
class TPicture;
enum TCellShape : uint8_t;
enum TScrollPosition : uint8_t { spMiddle, spTrailing, spLeading };
enum TBalloonIcon : uint8_t { biNone, biInfo, biWarning, biError };
// The grid's own error, raised with a fixed English message (typed cell reads,
// the selection lists, sorting).
class ERurGridError : public Exception {
public:
  using Exception::Exception;
};
using TRadioClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t AIdx)>;
using TRadioButtonClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow)>;
using TRatingChangeEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, double& NewRate, bool& Allow)>;
using TDisjunctSelectEvent = std::function<void(TObject* Sender, int32_t Index, bool AState, bool& Allow)>;
using TDisjunctSelectedEvent = std::function<void(TObject* Sender, int32_t Index)>;
// Used by row sorting.
enum TColumnType : uint8_t { ctNumeric, ctFloat, ctAlpha, ctDate, ctTime, ctBoolean };
// ==================================================================================

// ==== Used by editing, selection, focus, keys and navigation ======================
class TCustomComboBox;
class TGridChangeNotifier;
class TMessageWindow;
class TRurInplaceEdit;
class TTimer;
using TCellChangingEvent =
    std::function<void(TObject* Sender, int32_t OldRow, int32_t OldCol, int32_t NewRow, int32_t NewCol, bool& Allow)>;
using TColChangingEvent = std::function<void(TObject* Sender, int32_t OldCol, int32_t NewCol, bool& Allow)>;
// An inline form control of a mini-HTML cell (real column).
using TCellControlEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& CtrlID,
                                             const String& CtrlType, const String& CtrlVal)>;
// Fills the inline combo's list (which still holds the last one's items).
using TCellComboControlEvent =
    std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, const String& CtrlID, const String& CtrlType,
                       const String& CtrlVal, TStringList* Values, bool& Edit, int32_t& DropCount)>;
using TCellComboControlSelectEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, int32_t ItemIndex,
                                                        const String& CtrlID, const String& CtrlValue)>;
// The advance after an edit may be redirected (NewRow, NewCol) or refused.
using TAutoAdvanceEvent =
    std::function<void(TObject* Sender, int32_t OldRow, int32_t OldCol, int32_t& NewRow, int32_t& NewCol, bool& Allow)>;
using TRowChangedEvent = std::function<void(TObject* Sender, int32_t OldRow, int32_t NewRow)>;
// A cell's own scroll bar moved: the cell and the bar's position and range.
using TScrollCellEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t ScrollPosition,
                                            int32_t ScrollMin, int32_t ScrollMax)>;
using TCellValidateEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value, bool& Valid)>;
// Value is the UTF-16 text of a wide-text cell.
using TCellValidateWideEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value, bool& Valid)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow)>;
using TComboChangeEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t AItemIndex, const String& ASelection)>;
using TComboObjectChangeEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t AItemIndex,
                                                   const String& ASelection, TObject* AObject)>;
using TUnitChangedEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, const String& NewUnit)>;
using TClipboardEvent = std::function<void(TObject* Sender, bool& Allow)>;
using TClipboardPasteCellEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value, bool& Allow)>;
using TClipboardAfterPasteCellEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, const String& Value)>;
using TClipboardDoneEvent = std::function<void(TObject* Sender, const TGridRect& CellRect)>;
using TSelectionChangedEvent =
    std::function<void(TObject* Sender, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)>;
using TCanShowFixedDropDownEvent = std::function<void(TObject* Sender, int32_t ACol, bool& CanShow)>;
// AMenu: the menu about to pop up (nil pops none); KeepFixedCellHighlighted
// keeps the header's hover look after the menu closes.
using TFixedDropDownEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TPopupMenu*& AMenu,
                                               bool& KeepFixedCellHighlighted)>;
using TScrollCellEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, int32_t ScrollPosition,
                                            int32_t ScrollMin, int32_t ScrollMax)>;
// ==================================================================================

// ==== Used by the mouse, the cell control clicks and the special editors ==========
class TGridButton;
class TGridCheckBox;
class TGridCombo;
class TGridSpin;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridDatePicker;
class TGridDateTimePicker;
class TRurRichEdit;
class TGridTransCombo;
class TGridTransEdit;
using TCanClickCellEvent = std::function<void(TObject* Sender, int32_t ARow, int32_t ACol, bool& Allow)>;
using TFixedCellClickEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow)>;
using TSelectionResizeEvent =
    std::function<void(TObject* Sender, const TGridRect& OrigSelection, const TGridRect& NewSelection)>;
using TFloatSpinClickEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent =
    std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TDateTime AValue, bool UpDown)>;
using TFixedEditEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, TGridFixedCellEditor& AEditor,
                                           TStringList* Values)>;
// ==================================================================================

// A selection listener a grid keeps (RegisterSelListener); shared, so the
// grid keeps it alive while registered.
class ITZurEvoderOzodSelect {
public:
  virtual ~ITZurEvoderOzodSelect() = default;
  // A cell is about to become current: the grid's current column (the one
  // being left) and the new row.
  virtual void CellSelected(int32_t /*ACol*/, int32_t /*ARow*/) {}
};

class TZurEvoderOzod : public TBaseGrid,
                       public TGridEditHost,
                       public IZURStyleEx,
                       public IZURTones,
                       private IGridCalcHost,
                       private IGridNodesHost,
                       private IGridGroupingHost,
                       private IGridSortingHost,
                       private IGridMouseHost,
                       private IGridKeysHost,
                       private IGridSelectionHost,
                       private IGridCellEditorsHost {
public:
  explicit TZurEvoderOzod(TComponent* AOwner);
  ~TZurEvoderOzod() override;
  String ClassName() const override;

  // ---- Life cycle ------------------------------------------------------------------
  // Copies another string grid's settings, sizes and cells (not its events,
  // colour and fonts but the ones listed with each setting); any other
  // source is ignored.
  void Assign(TPersistent* Source) override;
  // The cells, their records and cell graphics, as copies.
  void AssignCells(TPersistent* Source);
  void Loaded() override;
  void Invalidate() override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void UpdateScrollBars(bool Force);
  void BeginUpdate() override;
  void EndUpdate() override;
  // Banded rows and footers are drawn by where rows stand: those grids paint
  // their rows again.
  void ShowRowsInserted(int32_t ARow, int32_t Count) override;
  int32_t UpdateCount() const { return FUpdateCount; }
  // One cell: text, record and the record's own cell graphic.
  void FreeCell(int32_t ACol, int32_t ARow);
  // Puts the open editor away (writing a special editor's value back) and
  // selects the current cell again; nothing without an editor up.
  void HideInplaceEdit() override;
  void RemoveAllFilters();
  // The identity column order and the current widths as the suppressed
  // column widths.
  void SetColumnOrder();
  // Places the controls of cells and the cell scroll bar on the view;
  // RebuildList first collects the controls from the cells' records.
  // Nothing without a window or while rows are shown again or removed.
  virtual void CellControlsUpdate(bool RebuildList);

  // ---- Dimensions ------------------------------------------------------------------
  int32_t ColCount() const { return TBaseGrid::ColCount(); }
  void SetColCount(int32_t Value);
  int32_t RowCount() const { return TBaseGrid::RowCount(); }
  // With the floating footer showing the last row, the footer row stays
  // the last row: rows added come in above it (as InsertRows puts them).
  void SetRowCount(int32_t Value) override;
  // Rows added or taken at the very end, a footer row left where it is:
  // for work rows below the grid's own and for rows whose room was made.
  void SetRowCountAtEnd(int32_t Value);
  // While FixedRowAlways is on, 0 reads as 1.
  int32_t FixedRows() const override;
  void SetFixedRows(int32_t Value);
  int32_t FixedCols() const override;
  void SetFixedCols(int32_t Value);
  int32_t Col() const { return TBaseGrid::Col(); }
  void SetCol(int32_t Value) override;
  int32_t FixedColWidth() const;
  void SetFixedColWidth(int32_t Value);
  int32_t FixedRowHeight() const { return FFixedRowHeight; }
  void SetFixedRowHeight(int32_t Value);
  int32_t DefaultRowHeight() const { return TBaseGrid::DefaultRowHeight(); }
  void SetDefaultRowHeight(int32_t Value);
  int32_t FixedRightCols() const override { return FFixedRightCols; }
  void SetFixedRightCols(int32_t Value);
  int32_t FixedFooters() const override { return FFixedFooters; }
  void SetFixedFooters(int32_t Value);
  bool FixedRowAlways() const override { return FFixedRowAlways; }
  void SetFixedRowAlways(bool Value) { FFixedRowAlways = Value; }
  bool FixedColAlways() const { return FFixedColAlways; }
  void SetFixedColAlways(bool Value) { FFixedColAlways = Value; }
  bool WordWrap() const override { return FWordWrapEx; }
  char16_t PasswordChar() const override { return FPasswordChar.unicode(); }
  void SetWordWrap(bool Value);
  TAlignment DefaultAlignment() const { return FDefaultAlignment; }
  void SetDefaultAlignment(TAlignment Value);
  TGridLook Look() const override { return FLook; }
  void SetLook(TGridLook Value);
  static String GetLookAsString(TGridLook Value);
  static String GetLookAsFriendlyString(TGridLook Value);
  TColor URLColor() const { return FURLColor; }
  void SetURLColor(TColor Value);
  // The pictures image tags in HTML cells name: by address (loaded into the
  // grid's own cache) and by plain name (a linked container, not owned).
  THTMLPictureCache* PictureCache() const { return FPictureCache.get(); }
  TPictureContainer* PictureContainer() const { return FPictureContainer; }
  void SetPictureContainer(TPictureContainer* Value);
  bool URLShow() const { return FURLShow; }
  void SetURLShow(bool Value);
  bool URLShowInText() const { return FURLShowInText; }
  void SetURLShowInText(bool Value);
  bool URLFull() const { return FURLFull; }
  void SetURLFull(bool Value);
  // Display text: URLs made links with URLShowInText, group counts.
  void GetDisplText(int32_t ACol, int32_t ARow, String& Value) override;
  bool ShouldDrawSortIndicator(int32_t ACol, int32_t ARow);
  void QueryAddRow(bool& CanAdd) override;
  virtual void QueryAddCol(bool& CanAdd);
  virtual void QueryInsertRow(int32_t ARow, bool& CanInsert);

  // ---- Hidden rows and columns -----------------------------------------------------
  int32_t RealRowIndex(int32_t ARow) const override;
  int32_t RealColIndex(int32_t ACol) const override;
  int32_t DisplRowIndex(int32_t ARow) const;
  int32_t DisplColIndex(int32_t ACol) const override;
  int32_t RealRow() const { return RemapRowInv(Row()); }
  int32_t RealCol() const { return RemapCol(Col()); }
  int32_t RemapCol(int32_t ACol) const override;
  int32_t RemapColInv(int32_t ACol) const;
  int32_t RemapRow(int32_t ARow) const;
  int32_t RemapRowInv(int32_t ARow) const override;
  int32_t AllColCount() const override { return ColCount() + FNumHidden; }
  int32_t AllRowCount() const { return RowCount() + NumHiddenRows(); }
  int32_t TotalColCount() const override { return ColCount() + FNumHidden; }
  int32_t TotalRowCount() const { return AllRowCount(); }
  // The width of real column ACol: its saved width when hidden.
  int32_t AllColWidths(int32_t ACol) const;
  void SetAllColWidths(int32_t ACol, int32_t Value);

  void HideColumn(int32_t ColIndex);
  void HideColumns(int32_t FromCol, int32_t ToCol);
  void UnHideColumn(int32_t ColIndex);
  void UnHideColumns(int32_t FromCol, int32_t ToCol);
  void UnHideColumnsAll();
  bool IsHiddenColumn(int32_t ColIndex) const override;
  int32_t NumHiddenColumns() const { return FNumHidden; }

  void HideRow(int32_t RowIndex);
  void HideRows(int32_t FromRow, int32_t ToRow);
  void HideRowsEx(int32_t FromRow, int32_t ToRow);
  // Display rows, ascending: a filter level's rows (suppressed with the
  // ftSuppress filter type).
  void HideRowList(TIntList* RowList);
  void UnHideRow(int32_t RowIndex);
  void UnHideRows(int32_t FromRow, int32_t ToRow);
  void UnHideRowsAll();
  void UnHideRowList();
  bool IsHiddenRow(int32_t RowIndex) const;
  // Through a sorted list the caller owns (made and filled when nullptr).
  bool IsHiddenRow(int32_t RowIndex, TIntList*& ListHidden) const;
  int32_t NumHiddenRows() const;

  void SuppressColumn(int32_t ColIndex);
  bool IsSuppressedColumn(int32_t ColIndex) const;
  void UnSuppressColumn(int32_t ColIndex);
  void UnSuppressAllColumns();
  void SuppressRow(int32_t RowIndex);
  void SuppressRows(int32_t FromRow, int32_t ToRow);
  bool IsSuppressedRow(int32_t RowIndex) const;
  void UnSuppressRow(int32_t RowIndex);
  void UnSuppressRows(int32_t FromRow, int32_t ToRow);
  void UnSuppressAllRows();
  // As UnSuppressAllRows, but the rows under a contracted node stay out of
  // view and the stored sizes are kept.
  void UnSuppressAllOpenRows();

  // ---- Cell graphics; store columns are real ---------------------------------------
  TCellGraphic* CreateCellGraphic(int32_t ACol, int32_t ARow);
  TCellGraphic* GetCellGraphic(int32_t ACol, int32_t ARow) override;
  virtual TCellType GetCellType(int32_t ACol, int32_t ARow);
  virtual bool GetCellEmpty(int32_t ACol, int32_t ARow);
  bool IsCellGraphic(int32_t ACol, int32_t ARow, TCellTypes Types);
  bool FreeCellGraphic(int32_t ACol, int32_t ARow);
  bool RemoveCellGraphic(int32_t ACol, int32_t ARow, TCellType CellType);
  TIntList* GetCellImages(int32_t ACol, int32_t ARow);
  intptr_t GetCellImageIdx(int32_t ACol, int32_t ARow);

  // ---- Attribute resolution --------------------------------------------------------
  virtual void DoCanEditCell(int32_t ACol, int32_t ARow, bool& CanEdit);
  virtual void DoCanSort(int32_t ACol, bool& DoSort);
  virtual void DoSearchFooterAction(const String& Value, int32_t ACol, int32_t ARow, TSearchAction SearchAction);
  virtual String DoSearchFooterSearch(const String& Value);
  virtual void DoSearchFooterSearchEnd(bool& ContinueFromStart);
  void DoButtonClick(int32_t ACol, int32_t ARow) override;
  virtual void DoExpandClick(int32_t ACol, int32_t ARow, bool Expanded);
  virtual void DoComboCloseUp(int32_t ARow, int32_t ACol);
  virtual void DoComboDropDown(int32_t ARow, int32_t ACol);
  virtual void DoSetCellCursor(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  virtual void GetCellHint(int32_t ACol, int32_t ARow, String& Hint, String& WideHint);
  virtual void GetCellColor(int32_t ACol, int32_t ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
  virtual void GetCellPrintColor(int32_t ACol, int32_t ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
  virtual void GetCellBorder(int32_t ACol, int32_t ARow, TPen* APen, TCellBorders& Borders);
  virtual void GetCellPrintBorder(int32_t ACol, int32_t ARow, TPen* APen, TCellBorders& Borders);
  virtual void GetCellAlign(int32_t ACol, int32_t ARow, TAlignment& HAlign, TVAlignment& VAlign);
  virtual void GetColFormat(int32_t ACol, TSortStyle& AStyle, String& Prefix, String& Suffix);
  virtual void GetStaticCellEditor(int32_t ACol, int32_t ARow, TEditorType& AEditor);
  virtual void GetCellEditor(int32_t ACol, int32_t ARow, TEditorType& AEditor);
  virtual bool GetEditorNone(int32_t ACol, int32_t ARow);
  virtual void GetCellFixed(int32_t ACol, int32_t ARow, bool& IsFixed);
  // CanEdit True on return: the cell can be edited.
  void GetCellReadOnly(int32_t ACol, int32_t ARow, bool& CanEdit) override;
  virtual void GetCellPassword(int32_t ACol, int32_t ARow, bool& IsPassword);
  virtual void GetCellWordWrap(int32_t ACol, int32_t ARow, bool& WordWrap);
  virtual bool HasCombo(int32_t ACol, int32_t ARow, TEditorType AEditor);
  virtual bool HasEditBtn(int32_t ACol, int32_t ARow, TEditorType AEditor);
  virtual bool HasSpinEdit(int32_t ACol, int32_t ARow, TEditorType AEditor);
  virtual bool HasFilterEdit(int32_t ACol, int32_t ARow);
  virtual void FilterEditUpdate(int32_t ACol, const String& Condition, uint8_t FilterType);
  virtual String GetCheckTrue(int32_t ACol, int32_t ARow);
  virtual String GetCheckFalse(int32_t ACol, int32_t ARow);
  // The cell's font; the grid's scratch font, overwritten by the next call,
  // for a cell with a record.
  TFont* GetCellFont(int32_t ACol, int32_t ARow);
  void HandleButtonClick(TObject* Sender) override;

  // ---- Base grid overrides ---------------------------------------------------------
  bool IsNode(int32_t ARow) override;
  bool IsSummary(int32_t ARow) override;
  // The undo list's check-box hooks: ARow is a real row, as the list names
  // a toggled box (the same cell while no row is hidden).
  bool IsCheckCell(int32_t ACol, int32_t ARow) override;
  void SetAsCheck(int32_t ACol, int32_t ARow, const String& Value) override;
  bool IsFixed(int32_t ACol, int32_t ARow) override;
  TAlignment GetDefaultAlignment() override;
  void GetDefaultProps(int32_t ACol, int32_t ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo, TColor& MirrorColor,
                       TColor& MirrorColorTo, TAlignment& HAlign, TVAlignment& VAlign, bool& WordWrap,
                       TCellGradientDirection& GradientDirection) override;

  // ---- Painting ------------------------------------------------------------------------
  // The colours, gradient, font, word wrap and alignment of a cell, each
  // source overriding the earlier: grid defaults, the cell's record, bands,
  // fixed colours, the filter row, automatic number colours, the colour
  // events, the gradient event, the selection. ACol is a display column
  // (mapped to the real one with Remap); Select turns the selection
  // colouring on.
  void GetVisualProperties(int32_t ACol, int32_t ARow, TGridDrawState& AState, bool Printing, bool Select, bool Remap,
                           TBrush* ABrush, TColor& ColorTo, TColor& MirrorColor, TColor& MirrorColorTo, TFont* AFont,
                           TAlignment& HAlign, TVAlignment& VAlign, bool& WordWrap,
                           TCellGradientDirection& GD) override;
  // The font alone, for measuring (RCol is the real column).
  void GetFontProperties(int32_t ACol, int32_t RCol, int32_t ARow, TGridDrawState& AState, TFont* AFont, TBrush* ABrush,
                         bool Flag);
  // The grid's alignments, the right alignment of numbers (AutoNumAlign) or
  // the record's, then GetCellAlign.
  std::pair<TAlignment, TVAlignment> GetCellAlignment(int32_t ACol, int32_t ARow);
  // Col1 over Col2 by Perc percent; ColorMixer blends only with Mix.
  static TColor BlendColor(TColor Col1, TColor Col2, int32_t Perc);
  static TColor ColorMixer(TColor Col1, TColor Col2, bool Mix, int32_t Perc);
  // The cell's display text, formatted as a number when OnGetFloatFormat
  // asks for it.
  virtual String GetFormattedCell(int32_t ACol, int32_t ARow);
  // The text a cell shows (cell-store column): its formatted text with
  // markup and rich-text control words stripped, wide text decoded, a
  // password as its characters. Drawing and measuring both take it.
  String ShownCellText(int32_t ACol, int32_t ARow);
  String ShownCellText(int32_t ACol, int32_t ARow, const String& Formatted);
  // RCol is the cell-store column, as the sort settings name it.
  void DrawSortIndicator(TCanvas* Canvas, int32_t RCol, int32_t X, int32_t Y);
  // The cell graphic (nullptr without one), its size and placement, and
  // whether the text shows beside it.
  TCellGraphic* GetGraphicDetails(int32_t ACol, int32_t ARow, int32_t& Width, int32_t& Height, bool& ShowText,
                                  TCellHAlign& HAlign, TCellVAlign& VAlign);
  // Display coordinates: inside the selection, fixed cells never.
  bool IsSelected(int32_t ACol, int32_t ARow) const;
  // The selection is painted: shown, and the grid focused unless it hides
  // the selection without the focus.
  virtual bool CanShowSelection() const;
  // Paints the content of a cell over the background of the base pass.
  void DrawGridCell(TCanvas* Canvas, int32_t ACol, int32_t ARow, TRect ARect, TGridDrawState AState) override;

  // What the search panel sets: the text to highlight in the cells while
  // its highlight button is down, and whether case counts.
  void SetSearchPanelState(const String& Text, bool HighlightDown, bool MatchCase);

  // ---- Settings objects ------------------------------------------------------------
  TControlLook* ControlLook() const { return FControlLook.get(); }
  void SetControlLook(TControlLook* Value);
  TSortSettings* SortSettings() const { return FSortSettings.get(); }
  void SetSortSettings(TSortSettings* Value);
  TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
  void SetSearchFooter(TSearchFooter* Value);
  TNavigation* Navigation() const override { return FNavigation.get(); }
  void SetNavigation(TNavigation* Value);
  TMouseActions* MouseActions() const override { return FMouseActions.get(); }
  void SetMouseActions(TMouseActions* Value);
  TSyncGrid* SyncGrid() const { return FSyncGrid.get(); }
  void SetSyncGrid(TSyncGrid* Value);
  TBands* Bands() const { return FBands.get(); }
  void SetBands(TBands* Value);
  TFocusHelper* FocusHelper() const { return FFocusHelper.get(); }
  void SetFocusHelper(TFocusHelper* Value);
  TBackGround* BackGround() const { return FBackGround.get(); }
  void SetBackGround(TBackGround* Value);
  TFilter* Filter() const { return FFilter.get(); }
  void SetFilter(TFilter* Value);
  TFilterEdit* FilterEdit() const { return FFilterEdit.get(); }
  void SetFilterEdit(TFilterEdit* Value);
  TGrouping* Grouping() const { return FGrouping.get(); }
  void SetGrouping(TGrouping* Value);
  TColumnSize* ColumnSize() const { return FColumnSize.get(); }
  void SetColumnSize(TColumnSize* Value);
  TFloatingFooter* FloatingFooter() const { return FFloatingFooter.get(); }
  void SetFloatingFooter(TFloatingFooter* Value);
  TBalloonSettings* Balloon() const { return FBalloonSettings.get(); }
  void SetBalloon(TBalloonSettings* Value);
  TShowModified* ShowModified() const { return FShowModified.get(); }
  void SetShowModified(TShowModified* Value);
  TDragDropSettings* DragDropSettings() const { return FDragDropSettings.get(); }
  void SetDragDropSettings(TDragDropSettings* Value);
  TRurHintInfo* OfficeHint() const { return FOfficeHint.get(); }
  void SetOfficeHint(TRurHintInfo* Value);
  TAutoColor* AutoColor() const { return FAutoColor.get(); }
  void SetAutoColor(TAutoColor* Value);
  TGridProgressAppearance* ProgressAppearance() const { return FProgressAppearance.get(); }
  void SetProgressAppearance(TGridProgressAppearance* Value);
  TFilterDropDown* FilterDropDown() const { return FFilterDropDown.get(); }
  void SetFilterDropDown(TFilterDropDown* Value);
  TDragScrollOptions* DragScrollOptions() const { return FDragScrollOptions.get(); }
  void SetDragScrollOptions(TDragScrollOptions* Value);
  THoverButtons* HoverButtons() const { return FHoverButtons.get(); }
  void SetHoverButtons(THoverButtons* Value);
  TFont* FixedFont() const { return FFixedFont.get(); }
  void SetFixedFont(TFont* Value);
  TFont* ActiveCellFont() const { return FActiveCellFont.get(); }
  void SetActiveCellFont(TFont* Value);
  TStringList* ColumnHeaders() const { return FColumnHeaders.get(); }
  TStringList* RowHeaders() const { return FRowHeaders.get(); }
  // Copy Value and show it; the old headers go first (row 0 when there are
  // fixed rows; column 0 only at design time).
  void SetColumnHeaders(TStringList* Value);
  void SetRowHeaders(TStringList* Value);
  TStringList* LookupItems() const override { return FLookupItems.get(); }
  TBitmap* RowIndicator() const { return FRowIndicator.get(); }
  void SetRowIndicator(TBitmap* Value);
  TZurEvoderOzodCheck* CellChecker() const { return FCellChecker; }
  void SetCellChecker(TZurEvoderOzodCheck* Value);
  TPopupMenu* FixedDropDownMenu() const { return FFixedDropDownMenu; }
  void SetFixedDropDownMenu(TPopupMenu* Value);

  // ---- Published plain settings (declared defaults in the property table) -----------
#define FX_GRID_FIELD(Type, Name, Init)                                                                                \
public:                                                                                                                \
  Type Name() const { return F##Name; }                                                                                \
  void Set##Name(Type Value);                                                                                          \
                                                                                                                       \
private:                                                                                                               \
  Type F##Name = Init;
// The same for a value the editing host also reads (its getter overrides).
#define FX_GRID_HOST_FIELD(Type, Name, Init)                                                                           \
public:                                                                                                                \
  Type Name() const override { return F##Name; }                                                                       \
  void Set##Name(Type Value);                                                                                          \
                                                                                                                       \
private:                                                                                                               \
  Type F##Name = Init;
  FX_GRID_FIELD(bool, FixedAsButtons, false)
  FX_GRID_FIELD(bool, IntegralHeight, false)
  FX_GRID_FIELD(bool, SizeWithForm, false)
  FX_GRID_FIELD(bool, AutoSize, false)
  FX_GRID_FIELD(bool, AutoNumAlign, false)
  FX_GRID_HOST_FIELD(bool, Multilinecells, false)
  FX_GRID_FIELD(bool, Flat, false)
  FX_GRID_FIELD(TColor, BorderColor, 0x00B99D7F)
  FX_GRID_FIELD(TColor, DisabledFontColor, 0x00C0C0C0)
  FX_GRID_HOST_FIELD(TVAlignment, VAlignment, vtaTop)
  FX_GRID_FIELD(bool, ActiveCellShow, false)
  FX_GRID_FIELD(TColor, ActiveCellColor, 0x00808080)
  FX_GRID_FIELD(TColor, ActiveCellColorTo, clNone)
  FX_GRID_FIELD(bool, AutoThemeAdapt, false)
  FX_GRID_FIELD(bool, Hovering, false)
  FX_GRID_FIELD(THoverFixedCells, HoverFixedCells, hfNone)
  FX_GRID_FIELD(bool, ShowDesignHelper, true)
  FX_GRID_FIELD(bool, EnableBlink, false)
  FX_GRID_FIELD(TColor, SelectionColor, 0x00EACAB6)
  FX_GRID_FIELD(TColor, SelectionColorTo, clNone)
  FX_GRID_FIELD(TColor, SelectionMirrorColor, clNone)
  FX_GRID_FIELD(TColor, SelectionMirrorColorTo, clNone)
  FX_GRID_FIELD(TColor, SelectionTextColor, 0x00000000)
  FX_GRID_FIELD(bool, SelectionColorMixer, false)
  FX_GRID_FIELD(int32_t, SelectionColorMixerFactor, 50)
  FX_GRID_HOST_FIELD(bool, SelectionRectangle, false)
  FX_GRID_FIELD(bool, SelectionResizer, false)
  FX_GRID_FIELD(bool, SelectionRTFKeep, false)
  FX_GRID_FIELD(bool, ShowSelection, true)
  FX_GRID_FIELD(bool, ShowFocusedSelectionColor, true)
  FX_GRID_FIELD(bool, UseSelectionTextColor, true)
  FX_GRID_FIELD(bool, AutoHideSelection, false)
  FX_GRID_FIELD(TColor, HighlightColor, clHighlight)
  FX_GRID_FIELD(TColor, HighlightTextColor, clHighlightText)
  FX_GRID_FIELD(bool, HideFocusRect, false)
  FX_GRID_FIELD(bool, EnableHTML, true)
  FX_GRID_FIELD(bool, HTMLKeepLineBreak, true)
  FX_GRID_FIELD(String, FloatFormat, QStringLiteral("%.2f"))
  FX_GRID_FIELD(TFormatType, FormatType, ftVCL)
  FX_GRID_HOST_FIELD(bool, ExcelStyleDecimalSeparator, false)
  FX_GRID_FIELD(bool, EnhTextSize, false)
  FX_GRID_FIELD(bool, OemConvert, false)
  // CSV: #0 is "," on export and detection on import.
  FX_GRID_FIELD(QChar, Delimiter, QChar())
  FX_GRID_FIELD(bool, QuoteQuoteCells, true)
  FX_GRID_FIELD(bool, AlwaysQuotes, false)
  FX_GRID_FIELD(bool, QuoteEmptyCells, true)
  FX_GRID_FIELD(bool, JavaCSV, false)
  FX_GRID_FIELD(bool, CSVMultilineCellImport, true)
  FX_GRID_FIELD(bool, CSVTrimSpaces, true)
  FX_GRID_FIELD(bool, LoadFirstRow, true)
  // Declared by the XML export, which writes its file in that encoding.
  FX_GRID_FIELD(String, XMLEncoding, QStringLiteral("ISO-8859-1"))
  // The encoding of files written with Unicode true.
  FX_GRID_FIELD(TTextEncoding, Encoding, TTextEncoding::UTF8)
  FX_GRID_FIELD(bool, URLUnderlineOnHover, false)
  FX_GRID_FIELD(bool, URLEdit, false)
  FX_GRID_FIELD(TEditorType, DefaultEditor, edNormal)
  FX_GRID_FIELD(bool, EditWithTags, false)
  FX_GRID_HOST_FIELD(String, ValidChars, String())
  FX_GRID_HOST_FIELD(int32_t, MaxEditLength, 0)
  FX_GRID_FIELD(int32_t, MaxComboLength, 0)
  FX_GRID_HOST_FIELD(bool, Lookup, false)
  FX_GRID_HOST_FIELD(bool, LookupCaseSensitive, false)
  FX_GRID_HOST_FIELD(bool, LookupHistory, false)
  FX_GRID_FIELD(String, InvalidEntryTitle, String())
  FX_GRID_FIELD(TInvalidEntryIcon, InvalidEntryIcon, ieWarning)
  FX_GRID_FIELD(String, InvalidEntryText, String())
  FX_GRID_FIELD(bool, EnhRowColMove, true)
public:
  TBiDiMode BiDiMode() const override { return FBiDiMode; }
  // bdRightToLeft under a locale written right to left lays the grid out
  // right to left (the platform's mirrored layout); the other modes only
  // order text right to left.
  void SetBiDiMode(TBiDiMode Value);
  bool UseRightToLeftAlignment() const override;
  // Runs Draw on R, or, in a grid laid out right to left, on R turned to
  // where the layout shows it with the layout off for the call: texts and
  // pictures keep their own orientation.
  void DrawUnmirrored(TCanvas* Canvas, const TRect& R, const std::function<void(const TRect&)>& Draw);
  // The left edge of the picture that follows a drag of cells, whose top
  // left corner follows the point at PointX (screen): a grid that is not
  // left to right aligns the picture's first column with the point's.
  int32_t DragPictureLeft(int32_t PointX) const;

private:
  TBiDiMode FBiDiMode = bdLeftToRight;
  FX_GRID_FIELD(TPopupToolBarMode, PopupToolBarMode, tbActiveCell)
  FX_GRID_FIELD(TColor, HintColor, clInfoBk)
  FX_GRID_FIELD(bool, HintShowCells, false)
  FX_GRID_FIELD(bool, HintShowLargeText, false)
  FX_GRID_FIELD(THintShowLargeTextPos, HintShowLargeTextPos, hpCell)
  FX_GRID_FIELD(bool, HintShowSizing, false)
  FX_GRID_FIELD(bool, HTMLHint, false)
  FX_GRID_FIELD(bool, AnchorHint, false)
  FX_GRID_FIELD(bool, UseInternalHintClass, true)
  FX_GRID_FIELD(bool, FilterActive, false)
  FX_GRID_FIELD(TGridFilterType, FilterType, ftHide)
  FX_GRID_FIELD(bool, FilterNormalCellsOnly, true)
  FX_GRID_FIELD(bool, AutoFilterUpdate, true)
  FX_GRID_FIELD(bool, FilterDropDownAuto, false)
  FX_GRID_FIELD(bool, FilterDropDownMultiCol, true)
  FX_GRID_FIELD(String, FilterDropDownClear, QStringLiteral("(All)"))
  FX_GRID_FIELD(bool, FilterDropDownCheck, false)
  FX_GRID_FIELD(String, FilterDropDownCheckUnCheckAll, String())
  FX_GRID_FIELD(TFilterDropDownColumns, FilterDropDownColumns, fdNormal)
  FX_GRID_FIELD(int32_t, FilterDropDownRow, 0)
  FX_GRID_FIELD(TScrollBarAlways, ScrollBarAlways, saNone)
  // The track colour (clNone: the system's) and the width of the flat
  // and Encarta bars (ScrollType); the standard bars keep their own.
  FX_GRID_FIELD(TColor, ScrollColor, clNone)
  FX_GRID_FIELD(bool, ScrollProportional, false)
  FX_GRID_FIELD(bool, ScrollSynch, false)
  FX_GRID_FIELD(TScrollType, ScrollType, ssNormal)
  FX_GRID_FIELD(int32_t, ScrollWidth, 17)
  FX_GRID_FIELD(TScrollHintType, ScrollHints, shNone)
  FX_GRID_FIELD(bool, EnableWheel, true)
  FX_GRID_FIELD(TIntelliPan, IntelliPan, ipVertical)
  FX_GRID_FIELD(bool, IntelliZoom, true)
  FX_GRID_FIELD(String, CheckTrue, QStringLiteral("Y"))
  FX_GRID_FIELD(String, CheckFalse, QStringLiteral("N"))
#undef FX_GRID_FIELD
#undef FX_GRID_HOST_FIELD

public:
  // "8.4.0.3"; writing it changes nothing.
  String Version() const;
  void SetVersion(const String&) {}

  // ---- Events ------------------------------------------------------------------------
  TGridColorEvent OnGetCellColor;
  TGridColorEvent OnGetCellPrintColor;
  TGridBorderEvent OnGetCellBorder;
  TGridBorderEvent OnGetCellPrintBorder;
  TGridBorderPropEvent OnGetCellBorderProp;
  TGridGradientEvent OnGetCellGradient;
  TGridAlignEvent OnGetAlignment;
  TWordWrapEvent OnGetWordWrap;
  TGridFormatEvent OnGetFormat;
  TFloatFormatEvent OnGetFloatFormat;
  TGetCheckEvent OnGetCheckTrue;
  TGetCheckEvent OnGetCheckFalse;
  TIsFixedCellEvent OnIsFixedCell;
  TIsPasswordCellEvent OnIsPasswordCell;
  TCanEditCellEvent OnCanEditCell;
  TGetEditorTypeEvent OnGetEditorType;
  THasComboEvent OnHasComboBox;
  THasEditBtnEvent OnHasEditBtn;
  THasSpinEditEvent OnHasSpinEdit;
  THasFilterEditEvent OnHasFilterEdit;
  TFilterEditUpdateEvent OnFilterEditUpdate;
  TCellCursorEvent OnGetCellCursor;
  TGridHintEvent OnGridHint;
  TGridWideHintEvent OnGridWideHint;
  TOfficeHintEvent OnOfficeHint;
  TCanSortEvent OnCanSort;
  TButtonClickEvent OnButtonClick;
  TExpandClickEvent OnExpandClick;
  TClickCellEvent OnComboCloseUp;
  TClickCellEvent OnComboDropDown;
  TClickCellEvent OnDatePickerCloseUp;
  TClickCellEvent OnDatePickerDropDown;
  TSearchFooterActionEvent OnSearchFooterAction;
  TSearchFooterSearchEvent OnSearchFooterSearch;
  TSearchFooterSearchEndEvent OnSearchFooterSearchEnd;
  TDateTimeChangeEvent OnDateTimeChange;
  // Date cells: turns the cell text into the date the editor starts with;
  // ADate arrives holding now.
  TCustomStrToDateEvent OnCustomStrToDate;
  TEditChangeEvent OnEditChange;
  TCustomCellDrawEvent OnCustomCellDraw;
  TCustomCellDrawEvent OnCustomCellBkgDraw;
  TNotifyEvent OnPainted;
  TCheckBoxClickEvent OnCheckBoxClick;
  TCheckBoxCanToggleEvent OnCheckBoxCanToggle;
  TEllipsClickEvent OnEllipsClick;
  TSpinClickEvent OnSpinClick;
  TClickCellEvent OnClickCell;
  TClickCellEvent OnRightClickCell;
  TDblClickCellEvent OnDblClickCell;
  TAnchorClickEvent OnAnchorClick;
  TAnchorEvent OnAnchorEnter;
  TOleDragDropEvent OnOleDrag;
  TOleDragStartEvent OnOleDragStart;
  TOleDragStopEvent OnOleDragStop;
  TOleDragDropEvent OnOleDrop;
  TOleDragOverEvent OnOleDragOver;
  TOleDropColEvent OnOleDropCol;
  TOleDroppedEvent OnOleDropped;
  TOleDropFileEvent OnOleDropFile;
  TOleDropFilesEvent OnOleDropFiles;
  TOleDropURLEvent OnOleDropURL;
  TAnchorEvent OnAnchorExit;
  TAnchorHintEvent OnAnchorHint;
  TClickSortEvent OnClickSort;
  TCanAddColEvent OnCanAddCol;
  TCanAddRowEvent OnCanAddRow;
  TAutoAddRowEvent OnAutoAddRow;
  TCanInsertRowEvent OnCanInsertRow;
  TAutoInsertRowEvent OnAutoInsertRow;
  TAutoInsertColEvent OnAutoInsertCol;
  TCanDeleteRowEvent OnCanDeleteRow;
  TAutoDeleteRowEvent OnAutoDeleteRow;
  TColumnSizeEvent OnColumnSize;
  TColumnSizingEvent OnColumnSizing;
  TEndColumnSizeEvent OnEndColumnSize;
  TUpdateColumnSizeEvent OnUpdateColumnSize;
  TRowSizeEvent OnRowSize;
  TRowSizingEvent OnRowSizing;
  TEndRowSizeEvent OnEndRowSize;
  TScrollHintEvent OnScrollHint;
  // May change the edges of a drag-scroll step, or cancel it.
  std::function<void(TObject* Sender, int32_t TopRow, int32_t LeftCol, TDragScrollDirection& DragScrollDir,
                     bool& CanScroll)>
      OnDragScroll;
  TCustomCompareEvent OnCustomCompare;
  TRawCompareEvent OnRawCompare;
  TSearchEditChangeEvent OnSearchEditChange;
  TNotifyEvent OnSearchFooterClose;

  // ---- State the other parts of the grid share ----------------------------------------
  // A fixed-cell gradient colour the painter uses (TControlLook passes its
  // colours on to them).
  TColor ZURGrad(TFixedGradient Which) const { return FZURGrad[Which]; }
  // The screen's scale, 1 at 96 dots per inch: check boxes, radio buttons,
  // progress bars and drop-down buttons are drawn and measured to it.
  double DPIScale() const { return FDPIScale; }
  void SetDPIScale(double Value) { FDPIScale = Value; }
  // The fixed rows as last set (FixedRows reads at least 1 while
  // FixedRowAlways is on), and the most rows the grid has had: clearing
  // the whole grid reaches that far.
  int32_t FixedRowsMin() const override { return FFixedRowsMin; }
  int32_t MaxRowCount() const { return FMaxRowCount; }
  // How many filter levels of rows HideRowList has hidden. The filter code
  // lowers the count once UnHideRowList has shown the last level again.
  int32_t FilterLevel() const { return FFilterLevel; }
  void LowerFilterLevel();
  // Loaded has completed the streamed properties.
  bool IsLoaded() const { return FLoaded; }

  // ==== Structure, sizes and their persistence ====================================
  // (column-size, HTML and print settings; column sizes, column states,
  // visual properties and print settings in files; stretching and sizing
  // events, the combo item list and editability; clearing, trimming and
  // merging by range; inserting, removing, moving and swapping rows and
  // columns; automatic sizing.) Each operation names its index space.
public:
  TSizeWhileTyping* SizeWhileTyping() const { return FSizeWhileTyping.get(); }
  void SetSizeWhileTyping(TSizeWhileTyping* Value);
  THTMLSettings* HTMLSettings() const { return FHTMLSettings.get(); }
  void SetHTMLSettings(THTMLSettings* Value);
  TPrintSettings* PrintSettings() const { return FPrintSettings.get(); }
  void SetPrintSettings(TPrintSettings* Value);

  // ---- Printing and print preview. The layout counts in tenths of a
  // millimetre, y negative down the page; Print goes to the program's
  // printer, the previews and PrintDraw into any canvas. Ranges are display
  // cells; the Selected forms print only the selected rows and columns.
  void Print();
  void PrintRect(const TGridRect& Gridrect);
  void PrintSelection();
  void PrintSelectedRows();
  void PrintSelectedCols();
  void PrintPreview(TCanvas* Canvas, const TRect& Displayrect);
  void PrintPreviewRect(TCanvas* Canvas, const TRect& Displayrect, const TGridRect& Gridrect);
  void PrintPreviewSelection(TCanvas* Canvas, const TRect& Displayrect);
  void PrintPreviewSelectedRows(TCanvas* Canvas, const TRect& Displayrect);
  void PrintPreviewSelectedCols(TCanvas* Canvas, const TRect& Displayrect);
  void PrintDraw(TCanvas* Canvas, const TRect& DrawRect);
  void PrintDrawRect(TCanvas* Canvas, const TRect& DrawRect, const TGridRect& Gridrect);
  // The page the next preview shows.
  void SetPreviewPage(int32_t Value);
  // A point size as a font height in 0.1 mm (negative), scaled by the
  // fit-to-page factor while a layout runs; and back.
  int32_t MapFontHeight(int32_t PointSize) const;
  static int32_t MapFontSize(int32_t Height);
  // The layout of the page being printed, for the print events.
  int32_t PrintPageWidth() const;
  TRect PrintPageRect() const;
  int32_t PrintColStart() const;
  int32_t PrintColEnd() const;
  bool FastPrint() const;
  void SetFastPrint(bool Value);
  bool IsPrintPreview() const;
  void SetIsPrintPreview(bool Value);
  // Turned texts print the other way round for a printer whose driver
  // turns landscape pages by 90 degrees itself.
  bool PrinterDriverFix() const { return FPrinterDriverFix; }
  void SetPrinterDriverFix(bool Value) { FPrinterDriverFix = Value; }
  // Moves the top-left corner of ARect so that a text turned by Angle
  // degrees, of the four extents |cos a * height|, |sin a * width|,
  // |sin a * height|, |cos a * width|, is aligned in it.
  static void PositionText(TRect& ARect, TAlignment HAlign, TVAlignment VAlign, int32_t E1, int32_t E2, int32_t E3,
                           int32_t E4, int32_t Angle);
  // PositionText for a text Size.X wide and Size.Y high turned by Angle
  // degrees, its extents truncated.
  static void PositionTurnedText(TRect& ARect, TAlignment HAlign, TVAlignment VAlign, TPoint Size, int32_t Angle);
  // AText measured in the grid canvas font (ASize) and placed turned by
  // Angle in ARect less 2 on every side.
  void CalcTextPos(TRect& ARect, TPoint& ASize, int32_t Angle, const String& AText, TAlignment HAlign,
                   TVAlignment VAlign);
  // The text's offset inside a cell, doubled unless XYOffsetTopLeftOnly.
  int32_t XOffsetSize() const;
  int32_t YOffsetSize() override;

  std::function<void(TObject* Sender, int32_t NrOfPages, int32_t& FromPage, int32_t& ToPage)> OnPrintStart;
  std::function<void(TObject* Sender, TCanvas* Canvas, int32_t PageNr, int32_t PageXSize, int32_t PageYSize)>
      OnPrintPage;
  std::function<void(TObject* Sender, int32_t ARow, bool& NewPage)> OnPrintNewPage;
  std::function<void(TObject* Sender, TCanvas* Canvas, int32_t LastRow, int32_t LastRowOffset, int32_t LastPage,
                     int32_t PageXSize, int32_t PageYSize)>
      OnPrintPageDone;
  std::function<void(TObject* Sender, int32_t PageNr, bool& Cancel)> OnPrintCancel;
  std::function<void(TObject* Sender, int32_t PageNum, int32_t PageColNum, String& PageNumString)> OnPrintGetPageNum;
  std::function<void(TObject* Sender, int32_t ACol, int32_t& Width)> OnPrintSetColumnWidth;
  std::function<void(TObject* Sender, int32_t ARow, int32_t& Height)> OnPrintSetRowHeight;
  std::function<void(TObject* Sender)> OnPrintDone;
  std::function<void(TObject* Sender, double& ScaleFactor, bool& Allow)> OnFitToPage;
  std::function<void(TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow, TPoint& ASize, bool Printing)>
      OnCustomCellSize;

public:
  // ---- File and exchange formats. Each call is handed to the format's
  // own class, whose header says what it reads and writes and how it
  // fails; the grid is left as that header says after an error.
  // Plain text grid file and stream (GridTextFormat.h).
  void SaveToFile(const String& FileName, bool Unicode = true);
  void LoadFromFile(const String& FileName);
  void SaveToStream(TStream& Stream);
  void LoadFromStream(TStream& Stream);
  // The binary grid stream (GridBinaryFormat.h).
  void SaveRectToBinStream(const TRect& Rect, TStream& Stream, bool SaveHidden);
  void SaveToBinStream(TStream& Stream);
  void SaveToBinFile(const String& FileName);
  void LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream);
  void LoadFromBinStream(TStream& Stream);
  void LoadFromBinFile(const String& FileName);
  void CopyBinFunc(const TRect& Rect);
  // Office exchange (GridOfficeFormat.h).
  std::unique_ptr<TStringList> GetXLSSheets(const String& FileName);
  void LoadFromXLS(const String& FileName);
  void LoadFromXLSSheet(const String& FileName, const String& SheetName);
  void SaveToXLS(const String& FileName, bool CreateNewSheet = true);
  void SaveToXLSSheet(const String& FileName, const String& SheetName);
  void SaveToDOC(const String& FileName, bool CreateNewDocument = true);
  void AppendToDoc(const String& FileName, const String& Bookmark);
  void LoadFromMDBTable(const String& FileName, const String& Table);
  void LoadFromMDBSQL(const String& FileName, const String& SQL);
  // CSV (GridCSVFormat.h).
  void SaveToCSV(const String& FileName, bool Unicode = true);
  void AppendToCSV(const String& FileName, bool Unicode = true);
  void LoadFromCSV(const String& FileName, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  void LoadFromCSV(const String& FileName, TTextEncoding FileEncoding, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  void InsertFromCSV(const String& FileName, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  void LoadFromCSVStream(TStream& Stream, int32_t MaxRows = 0, int32_t IgnoreRows = 0);
  // Column-aligned and fixed-width text (GridFixedTextFormat.h).
  void SaveToASCII(const String& FileName, bool Unicode = true);
  void AppendToASCII(const String& FileName, bool Unicode = true);
  void SaveToFixed(const String& FileName, TIntList* Positions);
  void LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim = true, int32_t MaxRows = -1);
  // Record-list XML (GridXMLFormat.h).
  void SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                 TStringList* FieldDescr = nullptr, bool ExportEmptyCells = false);
  void LoadFromXML(const String& FileName, bool LevelToRow = false, bool LoadFieldDescr = false);
  // JSON (GridJSONFormat.h).
  void SaveToJSON(const String& FileName, const String& RecordDescr, TStringList* FieldDescr = nullptr);
  // HTML (GridHTMLFormat.h).
  String SaveToHTMLString(const String& Dir);
  void SaveToHTML(const String& FileName, bool Show = false, bool Unicode = true);
  void AppendToHTML(const String& FileName, bool Show = false, bool Unicode = true);

  // ---- Persistence. Column sizes and positions go to the store ColumnSize
  // names (Key, Section, Location); nothing happens while Key or Section is
  // empty or at design time. Widths are kept per display column ("Col" +
  // display index): a hidden column is neither written nor read, and its
  // width comes back when it is shown again.
  void SaveColSizes();
  // A missing INI file is created; a missing key leaves its column as it is.
  void LoadColSizes();
  void SaveColPositions();
  void LoadColPositions();
  // "count#widths#order#visibility", e.g. "3#64,80,64#0,1,2#1,0,1".
  String ColumnStatesToString();
  void StringToColumnStates(const String& Value);
  // Colours, fonts and looks as name=value lines. Raises Exception "Cannot
  // Create <file>" / "Cannot open file <file>"; a bad number in the file
  // raises EConvertError with what came before it applied.
  void SaveVisualProps(const String& FileName);
  void LoadVisualProps(const String& FileName);
  // PrintSettings in section Section of the INI file Key.
  void SavePrintSettings(const String& Key, const String& Section);
  void LoadPrintSettings(const String& Key, const String& Section);
  // Position -> original column; empty until the order is first recorded.
  TIntList* ColumnOrder() const { return FColumnOrder.get(); }
  // The position now showing initial column ACol (ACol when no order was
  // recorded or the column is not in it); one less at or after the group
  // column while grouped.
  int32_t ColumnPosition(int32_t ACol) const;
  // The initial column shown at Position; records the order when none was.
  int32_t ColumnAtPosition(int32_t Position);
  // Shows hidden columns and moves every column back to its initial place.
  // Columns added after the order was recorded go after the recorded ones.
  void ResetColumnOrder();
  // The first column whose row-0 text is Value exactly; -1 when none.
  int32_t ColumnByHeader(const String& Value);
  // 0 for an empty cell; otherwise the number without its separators and
  // decoration, or ERurGridError "Error at position: N in Cell [c, r].".
  double CellToReal(int32_t ACol, int32_t ARow);
  // A cell's merge-aware text as wide text: a text kept in the encoded
  // wide form ("|\" ..., as wide clipboard fields arrive) is decoded; our
  // strings are wide already, so a written text is stored as it is.
  String WideCells(int32_t ACol, int32_t ARow);
  void SetWideCells(int32_t ACol, int32_t ARow, const String& Value) { SetCellEx(ACol, ARow, Value); }
  String GetWideCells(int32_t ACol, int32_t ARow) { return WideCells(ACol, ARow); }
  // Column widths, the default and fixed row heights and, when M differs
  // from D, the fixed and active-cell fonts scaled by M/D (rounded); the
  // control base calls it when the grid's window reaches a screen of
  // another logical resolution.
  void ChangeScale(int32_t M, int32_t D, bool IsDpiChange) override;

  // ---- Stretching and sizing events (display columns).
  void StretchColumns();
  // ACol -1: the last column; AWidth -1: the client width. Raises Exception
  // "Stretch column index out of range" for ACol >= ColCount.
  void StretchColumn(int32_t ACol, int32_t AWidth);
  void StretchRightColumn();
  bool InSizeZone(int32_t X, int32_t Y);
  virtual void UpdateColSize(int32_t ACol, int32_t& AWidth);
  virtual void UpdateAutoColSize(int32_t ACol, int32_t& AWidth);
  virtual void UpdateColHeaders() {}
  void ScreenToCell(const TPoint& Pt, int32_t& ACol, int32_t& ARow);

  // ---- The combo editor's items (filled per cell by OnGetEditorProp).
  // The combo editor's items.
  TStringList* ComboItems() const;
  void ClearComboString();
  void AddComboString(const String& S);
  void AddComboStringObject(const String& S, TObject* AObject);
  bool RemoveComboString(const String& S);
  bool SetComboSelectionString(const String& S);
  void SetComboSelection(int32_t Idx);
  int32_t GetComboCount() const;
  int32_t ComboSelection() const;
  // The index of the cell's text among the cell's items; -1 when absent.
  int32_t ComboIndex(int32_t ACol, int32_t ARow);
  // Writes item Value into the cell; an index outside the list raises
  // EStringListError and leaves the cell.
  void SetComboIndex(int32_t ACol, int32_t ARow, int32_t Value);
  void DoGetEditorProp(int32_t ACol, int32_t ARow, TEditLink* AEditLink) override;

  // ---- Editability (cell-store columns).
  bool IsEditable(int32_t ACol, int32_t ARow) override;
  bool IsEditableInt(int32_t ACol, int32_t ARow);
  bool IsPassword(int32_t ACol, int32_t ARow);
  virtual void DoAppendRow();
  bool HasColumnsProp() const { return false; }
  // A cell whose scroll bar follows its text gets the row's height as its
  // page and the text's height as its range.
  void CellTextChange(int32_t ACol, int32_t ARow) override;
  // What the mouse-action and navigation settings tell the grid: a change
  // (nothing here, for descendants), a repaint, editing switched off, and
  // the question whether the grid is being designed.
  virtual void OnMouseActionsChanged(TObject*) {}
  virtual void OnNavigationChanged(TObject*) {}
  virtual void OnMouseActionsInvalidate(TObject*) { Invalidate(); }
  virtual void OnMouseActionsDisableEdit(TObject*);
  virtual void OnMouseActionsIsDesigning(TObject*, bool& IsDesigning);

  // ---- Clearing, trimming, colouring and merging by range. Columns are
  // cell-store columns (display ones with SaveHiddenCells), rows display.
  virtual void ClearRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2);
  void ClearRows(int32_t RowIndex, int32_t RCount) override;
  void ClearNormalRows(int32_t RowIndex, int32_t RCount);
  void ClearCols(int32_t ColIndex, int32_t CCount);
  void ClearNormalCols(int32_t ColIndex, int32_t CCount);
  void ClearNormalCells();
  void ClearSelection();
  void Clear();
  void ClearAll();
  virtual void TrimRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2);
  void TrimColumn(int32_t ACol);
  void TrimRow(int32_t ARow);
  void TrimAll();
  // clNone takes the colour away without freeing any record.
  void ColorRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2, TColor AColor);
  void MergeColumnCells(int32_t ColIndex, bool MainMerge);
  void MergeRowCells(int32_t RowIndex, bool MainMerge);
  void SplitColumnCells(int32_t ColIndex);
  void SplitRowCells(int32_t RowIndex);
  void SplitAllCells();
  // The columns merged by value (runs of equal texts down the column);
  // every change of the list merges them afresh, the first one as the main
  // merge.
  TIntList* MergedColumns() const { return FMergedColumns.get(); }
  // Splits the columns merged by value (before a sort), and merges them
  // again (after it).
  void UndoColumnMerge();
  void ApplyColumnMerge();
  void MergeCols(int32_t ColIndex1, int32_t ColIndex2, const String& Separator);
  bool IsCell(const String& SubStr, int32_t& ACol, int32_t& ARow);
  bool IsWideCell(int32_t ACol, int32_t ARow);
  virtual TRect GetUsedCells();
  int32_t GetSaveStartCol() const;
  int32_t GetSaveEndCol() const;
  int32_t GetSaveColCount() const;
  int32_t GetSaveStartRow() const;
  int32_t GetSaveEndRow() const;
  int32_t GetSaveRowCount() const;
  bool SaveHiddenCells() const { return FSaveHiddenCells; }
  void SetSaveHiddenCells(bool Value) { FSaveHiddenCells = Value; }
  bool ClearTextOnly() const { return FClearTextOnly; }
  void SetClearTextOnly(bool Value) { FClearTextOnly = Value; }
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }
  bool SaveFixedCells() const { return FSaveFixedCells; }
  void SetSaveFixedCells(bool Value) { FSaveFixedCells = Value; }
  bool SaveFixedCols() const { return FSaveFixedCols; }
  void SetSaveFixedCols(bool Value) { FSaveFixedCols = Value; }
  bool SaveFixedRows() const { return FSaveFixedRows; }
  void SetSaveFixedRows(bool Value) { FSaveFixedRows = Value; }

  // ---- Inserting and removing. Rows are display rows; InsertCols and
  // RemoveCols take cell-store columns (their widths follow at the display
  // index). Whole rows travel with the texts, records and cell graphics of
  // their hidden columns; stored hidden rows keep their real indexes and
  // their cells in step with inserted and removed columns.
  void InsertRows(int32_t RowIndex, int32_t RCount, bool UpdateCellControls = true) override;
  void InsertRowsEx(int32_t RowIndex, int32_t RCount, bool UpdateCellControls = false);
  void AddRow();
  virtual void InsertCols(int32_t ColIndex, int32_t CCount);
  void AddColumn();
  virtual void RemoveRows(int32_t RowIndex, int32_t RCount);
  virtual void RemoveRowsInternal(int32_t RowIndex, int32_t RCount);
  // OnRowChanging may refuse when the current row would leave the last
  // normal row; Renumber lowers the real indexes of stored rows behind.
  void IRemoveRows(int32_t RowIndex, int32_t RCount, bool Renumber = false);
  // The rows' records are not freed: the caller has taken them.
  virtual void RemoveRowsEx(int32_t RowIndex, int32_t RCount);
  void RemoveRowList(TIntList* RowList);
  virtual void RemoveCols(int32_t ColIndex, int32_t CCount);
  void RemoveSelectedRows();
  void RemoveUnSelectedRows();
  void RemoveSelectedCols();
  void RemoveUnSelectedCols();
  void RemoveCheckedRows(int32_t CheckBoxColumn, bool RemoveChecked);
  void RemoveDuplicates(int32_t ACol, bool DoCase);
  void HideSelectedRows();
  void HideUnSelectedRows();

  // ---- Moving and swapping (display columns and rows).
  void MoveColumn(int32_t FromIndex, int32_t ToIndex);
  void MoveRow(int32_t FromIndex, int32_t ToIndex) override;
  void MoveRows(int32_t FromIndex, int32_t ToIndex, int32_t Count) override;
  void SwapColumns(int32_t ACol1, int32_t ACol2);
  void SwapRows(int32_t ARow1, int32_t ARow2);
  virtual void SortSwapRows(int32_t ARow1, int32_t ARow2);
  int32_t Swaps() const;

  // ---- Automatic sizing (display columns and rows, within the limits).
  void AutoSizeRows(bool DoFixedRows, int32_t Padding);
  void AutoSizeRow(int32_t ARow, int32_t Padding) override;
  void SizeToHeight(int32_t ARow, bool GrowOnly, int32_t Padding);
  void SizeToLines(int32_t ARow, int32_t Lines, int32_t Padding) override;
  void AutoSizeColumns(bool DoFixedCols, int32_t Padding);
  void AutoGrowColumns(bool DoFixedCols, int32_t Padding);
  void AutoSizeCol(int32_t ACol, int32_t Padding);
  void AutoGrowCol(int32_t ACol, int32_t Padding);
  void SizeToWidth(int32_t ACol, bool GrowOnly) override;
  void AutoSizeCells(bool DoFixedCells, int32_t PaddingX, int32_t PaddingY);
  void AutoFitColumns(bool DoFixedCells);
  void SizeToCols();
  void SizeToRows();
  void SizeToCells();
  // The largest line count of the row's cells; 1 without Multilinecells.
  int32_t MaxLinesInRow(int32_t ARow) override;
  // The length of the longest line of any saved cell text of store column
  // ACol over all rows: lines end at CR (an LF after it belongs to the
  // break) with Multilinecells, else only the text before the first CR
  // counts. The widths of the fixed-width and aligned text files.
  int32_t MaxCharsInCol(int32_t ACol);
  bool IsIgnoredColumn(int32_t ACol) const;
  TIntList* IgnoreColumns() const { return FIgnoreColumns.get(); }
  int32_t MinColWidth() const { return FMinColWidth; }
  void SetMinColWidth(int32_t Value) { FMinColWidth = Value; }
  int32_t MaxColWidth() const { return FMaxColWidth; }
  void SetMaxColWidth(int32_t Value) { FMaxColWidth = Value; }
  int32_t MinRowHeight() const { return FMinRowHeight; }
  void SetMinRowHeight(int32_t Value) { FMinRowHeight = Value; }
  int32_t MaxRowHeight() const { return FMaxRowHeight; }
  void SetMaxRowHeight(int32_t Value) { FMaxRowHeight = Value; }
  bool SizeGrowOnly() const { return FSizeGrowOnly; }
  void SetSizeGrowOnly(bool Value) { FSizeGrowOnly = Value; }
  // The cell text's inset; repaints.
  TPoint XYOffset() const { return FXYOffset; }
  void SetXYOffset(TPoint Value);
  bool XYOffsetTopLeftOnly() const { return FXYOffsetTopLeftOnly; }
  void SetXYOffsetTopLeftOnly(bool Value);
  // The inset of rich text in its cell; repaints.
  TPoint XYRTFOffset() const { return FXYRTFOffset; }
  void SetXYRTFOffset(TPoint Value);
  // The fixed cells' gradient colours, kept as RGB; repaint.
  TColor ZIDGradFrom() const { return FZURGrad[fgFrom]; }
  void SetZIDGradFrom(TColor Value) { SetZURGrad(fgFrom, Value); }
  TColor ZIDGradTo() const { return FZURGrad[fgTo]; }
  void SetZIDGradTo(TColor Value) { SetZURGrad(fgTo, Value); }
  TColor ZIDGradMirrorFrom() const { return FZURGrad[fgMirrorFrom]; }
  void SetZIDGradMirrorFrom(TColor Value) { SetZURGrad(fgMirrorFrom, Value); }
  TColor ZIDGradMirrorTo() const { return FZURGrad[fgMirrorTo]; }
  void SetZIDGradMirrorTo(TColor Value) { SetZURGrad(fgMirrorTo, Value); }
  // Every hint of the grid in its own mini-HTML hint window, plain ones
  // too (off: those go to the application's hint).
  bool UseHTMLHints() const { return FUseHTMLHints; }
  // Also makes the grid's mini-HTML hint window the application-wide hint
  // window class (True) or gives the standard one back (False).
  void SetUseHTMLHints(bool Value);
  int32_t ZoomFactor() const { return FZoomFactor; }
  void SetZoomFactor(int32_t Value);

  // Measurement of a cell's content in the grid's canvas, cell-store column
  // RCol: the text (plain, line by line, or word-wrapped in the cell) and
  // the cell graphic (check boxes, radio buttons, pies, shapes, ratings).
  TPoint GetCellTextSize(int32_t ACol, int32_t ARow, bool ReserveButton, bool WordWrapMeasure);
  TPoint GetCellTextSizeInt(int32_t ACol, int32_t RCol, int32_t ARow, bool ReserveButton, bool WordWrapMeasure,
                            bool Unbounded);
  virtual TPoint GetCellGraphicSize(int32_t ACol, int32_t ARow);
  virtual TPoint GetCellGraphicSizeEx(int32_t ACol, int32_t ARow, int32_t ReservedHeight);

  // Announces a changed cell rectangle (OnCellsChanged).
  virtual void CellsChanged(const TRect& R);

  TCellsChangedEvent OnCellsChanged;
  TRowChangingEvent OnRowChanging;
  TGetEditorPropEvent OnGetEditorProp;
  // The grid's own notification after OnGetEditorProp, for the grid's
  // helpers (not published): (Sender, real column, row) of the cell whose
  // editor is being set up.
  std::function<void(TObject* Sender, int32_t ACol, int32_t ARow)> FonGetEditorPropInt;

  // A sizing by hand, as the mouse code notes it before the width (height)
  // changes: the column (row) and its size when the sizing began. The
  // change that follows is then the operator's: with MouseActions.
  // AllColumnSize (AllRowSize) the other columns (rows) follow in
  // proportion, OnEndColumnSize (OnEndRowSize) fires, and a column's width
  // goes through UpdateColSize.
  void MarkColumnSizedByHand(int32_t ACol, int32_t StartWidth);
  void MarkRowSizedByHand(int32_t ARow, int32_t StartHeight);
  // A column sizing by hand that its width change has not yet ended, and
  // the column sized (-1: none).
  bool ColSized() const { return FColSized; }
  int32_t Colclicked() const { return FColclicked; }

protected:
  void SizeChanged(int32_t OldColCount, int32_t OldRowCount) override;
  void ColWidthsChanged() override;
  void RowHeightsChanged() override;
  // A check box cell is operated by clicks, never through the text editor.
  void HideEditorOverCheckBox();
  // A moved column or row takes along what the grid keeps per column or row
  // besides its texts (order, suppressed sizes, hidden state and widths,
  // stored rows, sort column and index list) and is repeated once in a
  // synchronised grid.
  void ColumnMoved(int32_t FromIndex, int32_t ToIndex) override;
  void RowMoved(int32_t FromIndex, int32_t ToIndex) override;

private:
  // A floating footer shown in the last row.
  bool FooterOnLastRow() const;
  // Set on a synchronised grid while it repeats a move.
  bool FSyncedMove = false;
  // Set while the grid's own MoveRow runs the row notification.
  bool FOwnRowMove = false;
  // A move carried the sizes along (cleared by the next release).
  bool ColMoveFlg = false;
  // The column store of the given kind, opened on ColumnSize.Key;
  // nullptr when nothing is to be done.
  std::unique_ptr<TIniFile> OpenColumnStore();
  // Puts the columns into Order (display position -> original column) and
  // hides again the columns noted hidden, by their original index.
  void ArrangeColumns(const std::vector<int32_t>& Order, const std::vector<int32_t>& HiddenOriginals);
  // The whole cell-store width (hidden columns included) for whole-row
  // copies; the guard puts ColCount back.
  int32_t WholeRowWidth() const { return ColCount() + FNumHidden; }
  void CopyWholeRow(int32_t From, int32_t To);
  void InsertStoredColumns(int32_t ColIndex, int32_t CCount);
  void RemoveStoredColumns(int32_t ColIndex, int32_t CCount);
  int32_t CellTextHeight(TCanvas* ACanvas, const String& Text);
  void PrepareMeasureFont(TCanvas* ACanvas, int32_t ACol, int32_t ARow, bool Fixed);
  // A setting of the settings objects by published path ("ControlLook.
  // CheckSize"), or Default while the object has no such setting.
  int32_t SettingOr(const char* Path, int32_t Default);

  std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping;
  std::unique_ptr<THTMLSettings> FHTMLSettings;
  std::unique_ptr<TPrintSettings> FPrintSettings;
  friend class TGridPrinting;
  friend class TGridPrintLayout;
  // Printing's own state (GridPrinting.h), made with the grid.
  std::unique_ptr<TGridPrinting> FPrinting;
  bool FPrinterDriverFix = false;
  std::unique_ptr<TIntList> FIgnoreColumns;
  bool FSaveHiddenCells = false;
  TPoint FClipTopLeft{-1, -1};
  bool FExcelClipboardFormat = false;
  TClipOperation FClipLastOp = coCopy;
  bool FPasteAll = false;
  bool FClearTextOnly = false;
  bool FOwnsObjects = false;
  bool FNilObjects = false;
  bool FSaveFixedCells = true;
  bool FSaveFixedCols = false;
  bool FSaveFixedRows = false;
  bool FIsColChanging = false;
  bool ColchgFlg = true;
  int32_t FMinColWidth = 0;
  int32_t FMaxColWidth = 0;
  int32_t FMinRowHeight = 0;
  int32_t FMaxRowHeight = 0;
  bool FSizeGrowOnly = false;
  TPoint FXYOffset{2, 2};
  TPoint FXYRTFOffset{0, 0};
  bool FUseHTMLHints = false;
  bool FXYOffsetTopLeftOnly = false;
  int32_t FZoomFactor = 0;
  // The sizing by hand (MarkColumnSizedByHand): set by the mouse code, read
  // by the change hooks.
  bool FColSized = false;
  bool FRowSized = false;
  int32_t FColclicked = -1;
  int32_t FRowclicked = -1;
  int32_t FColclickedsize = 0;
  int32_t FRowclickedsize = 0;
  bool FColSizeFlg = false;
  // ==== end of structure, sizes and their persistence ============================

  // ==== Cell objects, typed access, attribute setters and the view ================
  // (check boxes and radio buttons; buttons, pictures and the other cell
  // objects; drawing and measuring them; typed reads and writes, row and
  // column selection; per-cell attributes by array property; the current
  // row, scrolling into view and the parked selection.) Columns are
  // cell-store (real) columns and rows display rows unless a comment says
  // otherwise. The Has operations look at the base cell of a merged range.
public:
  // ---- Check boxes. AddCheckBox raises Exception "Invalid cell" beyond the
  // grid (hidden rows and columns counted in).
  void AddCheckBox(int32_t ACol, int32_t ARow, bool State, bool Data);
  void AddCheckBox(int32_t ACol, int32_t ARow, TCheckBoxState State);
  void AddCheckBoxColumn(int32_t ACol, bool DefaultState = false, bool DataCheckBox = false);
  void AddTriStateCheckBoxColumn(int32_t ACol, TCheckBoxState State);
  void RemoveCheckBox(int32_t ACol, int32_t ARow);
  void RemoveCheckBoxColumn(int32_t ACol);
  bool HasCheckBox(int32_t ACol, int32_t ARow);
  bool HasDataCheckBox(int32_t ACol, int32_t ARow);
  bool IsDataCheckCol(int32_t ACol);
  // True when the cell has a check box whose state was delivered. The
  // Boolean forms take the real row.
  bool GetCheckBoxState(int32_t ACol, int32_t ARow, TCheckBoxState& State);
  bool GetCheckBoxState(int32_t ACol, int32_t ARow, bool& State);
  bool IsChecked(int32_t ACol, int32_t ARow);
  bool SetCheckBoxState(int32_t ACol, int32_t ARow, TCheckBoxState State);
  bool SetCheckBoxState(int32_t ACol, int32_t ARow, bool State);
  // The setter of CheckAll: fires OnCheckBoxChange on a change.
  bool SetCheckBoxStateInt(int32_t ACol, int32_t ARow, bool State);
  void CheckAll(int32_t ACol);
  void UnCheckAll(int32_t ACol);
  // What a click or Space does; OnCheckBoxCanToggle may refuse, a read-only
  // cell refuses a mouse toggle unless ControlLook.CheckAlwaysActive. A
  // toggle of any kind goes into the UndoRedo history by the check texts of
  // the states before and after, under the real row.
  virtual bool ToggleCheck(int32_t ACol, int32_t ARow, bool FromMouse);
  bool ToggleCheckBox(int32_t ACol, int32_t ARow) { return ToggleCheck(ACol, ARow, false); }
  // Client coordinates.
  bool IsInCheckBox(int32_t ACol, int32_t ARow, int32_t XPos, int32_t YPos);
  virtual void DoCheckBoxChange(int32_t ACol, int32_t ARow, bool State);
  virtual String GetColumnCheckTrue(int32_t ACol);
  virtual String GetColumnCheckFalse(int32_t ACol);
  // ---- Radio groups: one cell offering several choices.
  // The new list of choices, owned by the cell, for the caller to fill.
  TStringList* CreateRadio(int32_t ACol, int32_t ARow, int32_t DirRadio, int32_t IdxRadio);
  // The caller's list, which must outlive the cell's record.
  void AddRadio(int32_t ACol, int32_t ARow, int32_t DirRadio, int32_t IdxRadio, TStringList* sl);
  bool GetRadioIdx(int32_t ACol, int32_t ARow, int32_t& IdxRadio);
  bool SetRadioIdx(int32_t ACol, int32_t ARow, int32_t IdxRadio);
  TStringList* GetRadioStrings(int32_t ACol, int32_t ARow);
  bool IsRadio(int32_t ACol, int32_t ARow);
  bool RemoveRadio(int32_t ACol, int32_t ARow);
  bool ToggleRadio(int32_t ACol, int32_t ARow, bool FromMouse);
  // ---- Radio buttons: one per cell, exclusive within their group.
  void AddRadioButtonGroup(int32_t ACol, int32_t ARow, TRadioButtonGroup Group, bool State);
  void AddRadioButton(int32_t ACol, int32_t ARow, bool State = false);
  void AddRadioButtonColumn(int32_t ACol);
  void AddRadioButtonGroupColumn(int32_t ACol);
  void RemoveRadioButton(int32_t ACol, int32_t ARow);
  void RemoveRadioButtonColumn(int32_t ACol);
  bool HasRadioButton(int32_t ACol, int32_t ARow);
  bool HasRadioButtonGroup(int32_t ACol, int32_t ARow, TRadioButtonGroup Group);
  bool IsRadioButtonChecked(int32_t ACol, int32_t ARow);
  bool SetRadioButtonState(int32_t ACol, int32_t ARow, bool State);
  void SetRadioButtonRowIndex(int32_t ARow, int32_t Index);
  void SetRadioButtonColumnIndex(int32_t ACol, int32_t Index);
  int32_t GetRadioButtonColumnIndex(int32_t ACol);
  virtual bool ToggleRadioButton(int32_t ACol, int32_t ARow, bool FromMouse);
  // Cells whose value is their text (HasStaticEdit, for cells operated by
  // clicks alone, is with the editing).
  bool HasDataCell(int32_t ACol, int32_t ARow);

  // ---- Buttons, pictures and the other cell objects. An Add operation
  // keeps a reference to the caller's object, a Create operation makes one
  // that the cell frees; either replaces the record the cell had.
  void AddBitmap(int32_t ACol, int32_t ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
  TBitmap* CreateBitmap(int32_t ACol, int32_t ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
  TBitmap* GetBitmap(int32_t ACol, int32_t ARow);
  bool HasBitmap(int32_t ACol, int32_t ARow) { return GetBitmap(ACol, ARow) != nullptr; }
  bool RemoveBitmap(int32_t ACol, int32_t ARow);
  void AddIcon(int32_t ACol, int32_t ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
  TIcon* CreateIcon(int32_t ACol, int32_t ARow, TCellHAlign hal, TCellVAlign val);
  bool RemoveIcon(int32_t ACol, int32_t ARow);
  void AddPicture(int32_t ACol, int32_t ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode,
                  int32_t Padding, TCellHAlign hal, TCellVAlign val);
  TPicture* CreatePicture(int32_t ACol, int32_t ARow, bool Transparent, TStretchMode StretchMode, int32_t Padding,
                          TCellHAlign hal, TCellVAlign val);
  TPicture* GetPicture(int32_t ACol, int32_t ARow);
  bool HasPicture(int32_t ACol, int32_t ARow) { return GetPicture(ACol, ARow) != nullptr; }
  bool RemovePicture(int32_t ACol, int32_t ARow);
  void AddFilePicture(int32_t ACol, int32_t ARow, TFilePicture* AFilePicture, bool Transparent,
                      TStretchMode StretchMode, int32_t Padding, TCellHAlign hal, TCellVAlign val);
  TFilePicture* CreateFilePicture(int32_t ACol, int32_t ARow, bool Transparent, TStretchMode StretchMode,
                                  int32_t Padding, TCellHAlign hal, TCellVAlign val);
  TFilePicture* GetFilePicture(int32_t ACol, int32_t ARow);
  bool HasFilePicture(int32_t ACol, int32_t ARow) { return GetFilePicture(ACol, ARow) != nullptr; }
  bool RemoveFilePicture(int32_t ACol, int32_t ARow);
  // The image kinds need GridImages; without it they do nothing.
  void AddImageIdx(int32_t ACol, int32_t ARow, int32_t Aidx, TCellHAlign hal, TCellVAlign val);
  bool GetImageIdx(int32_t ACol, int32_t ARow, int32_t& Idx);
  bool SetImageIdx(int32_t ACol, int32_t ARow, int32_t Idx);
  bool RemoveImageIdx(int32_t ACol, int32_t ARow);
  void AddDataImage(int32_t ACol, int32_t ARow, int32_t Aidx, TCellHAlign hal, TCellVAlign val);
  bool HasDataImage(int32_t ACol, int32_t ARow);
  void RemoveDataImage(int32_t ACol, int32_t ARow);
  void AddMultiImage(int32_t ACol, int32_t ARow, int32_t Dir, TCellHAlign hal, TCellVAlign val);
  bool RemoveMultiImage(int32_t ACol, int32_t ARow);
  void MultiImageChanged(TObject* Sender, int32_t ACol, int32_t ARow);
  // A grid without a picture container makes no data pictures.
  void AddDataPicture(int32_t ACol, int32_t ARow, const String& AName, TCellHAlign hal, TCellVAlign val);
  bool HasDataPicture(int32_t ACol, int32_t ARow);
  void RemoveDataPicture(int32_t ACol, int32_t ARow);
  void AddButton(int32_t ACol, int32_t ARow, int32_t bw, int32_t bh, const String& Caption, TCellHAlign hal,
                 TCellVAlign val);
  void AddBitButton(int32_t ACol, int32_t ARow, int32_t bw, int32_t bh, const String& Caption, TBitmap* Glyph,
                    TCellHAlign hal, TCellVAlign val);
  // The new glyph, for the caller to load.
  TBitmap* CreateBitButton(int32_t ACol, int32_t ARow, int32_t bw, int32_t bh, const String& Caption, TCellHAlign hal,
                           TCellVAlign val);
  // Display columns.
  String GetButtonText(int32_t ACol, int32_t ARow);
  void SetButtonText(int32_t ACol, int32_t ARow, const String& Caption);
  void PushButton(int32_t ACol, int32_t ARow, bool Push);
  // Client coordinates of the button as last painted; empty without one.
  TRect ButtonRect(int32_t ACol, int32_t ARow);
  bool HasButton(int32_t ACol, int32_t ARow);
  bool RemoveButton(int32_t ACol, int32_t ARow);
  bool RemoveBitButton(int32_t ACol, int32_t ARow);
  void RemoveAllButtons();
  // Hides the hover buttons' window.
  virtual void ButtonFormMouseLeave();
  void AddProgress(int32_t ACol, int32_t ARow, TColor FGColor, TColor BKColor);
  void AddProgressEx(int32_t ACol, int32_t ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                     TColor BKTextColor);
  void AddProgressFormatted(int32_t ACol, int32_t ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                            TColor BKTextColor, const String& Fmt, int32_t Min, int32_t Max, double Scale);
  bool HasProgress(int32_t ACol, int32_t ARow);
  bool RemoveProgress(int32_t ACol, int32_t ARow);
  void AddRurProgress(int32_t ACol, int32_t ARow, int32_t Min, int32_t Max);
  bool RemoveRurProgress(int32_t ACol, int32_t ARow);
  void AddProgressPie(int32_t ACol, int32_t ARow, TColor Color, int32_t Value);
  void SetProgressPie(int32_t ACol, int32_t ARow, int32_t Value);
  bool RemoveProgressPie(int32_t ACol, int32_t ARow);
  void AddRangeIndicator(int32_t ACol, int32_t ARow, int32_t Range, TColor NegColor, TColor PosColor, bool ShowValue);
  bool RemoveRangeIndicator(int32_t ACol, int32_t ARow);
  void AddShape(int32_t ACol, int32_t ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                TCellVAlign val);
  void SetShapeColor(int32_t ACol, int32_t ARow, TColor FillColor);
  // clNone when the cell is no shape.
  TColor GetShapeColor(int32_t ACol, int32_t ARow);
  bool HasShape(int32_t ACol, int32_t ARow);
  bool RemoveShape(int32_t ACol, int32_t ARow);
  void AddRating(int32_t ACol, int32_t ARow, int32_t Scale, TColor FillColor, TColor EmptyColor);
  bool HasRating(int32_t ACol, int32_t ARow);
  bool RemoveRating(int32_t ACol, int32_t ARow);
  virtual bool DoRatingChange(int32_t ACol, int32_t ARow, double& NewRate);
  // OnColorSelect for the current cell with the colour and the colour's
  // text the colour picker chose; OnImageSelect with the image picker's
  // item index.
  virtual void DoColorSelect(TColor Color, const String& Value);
  virtual void DoImageSelect(int32_t Index);
  void AddScrollBar(int32_t ACol, int32_t ARow, bool AutoRange);
  void SetScrollPosition(int32_t ACol, int32_t ARow, int32_t Pos);
  // -1 without a scroll bar.
  int32_t GetScrollPosition(int32_t ACol, int32_t ARow);
  void SetScrollProp(int32_t ACol, int32_t ARow, TScrollProp Prop);
  // PageSize and Range -1 without a scroll bar.
  TScrollProp GetScrollProp(int32_t ACol, int32_t ARow);
  bool HasScrollBar(int32_t ACol, int32_t ARow);
  bool HasAutoRangeScrollBar(int32_t ACol, int32_t ARow);
  bool RemoveScrollBar(int32_t ACol, int32_t ARow);
  // Hides the scroll bar that stands over a scroll-bar cell.
  void ScrollbarMouseLeave();
  void AddRotated(int32_t ACol, int32_t ARow, int16_t AAngle, const String& s);
  void SetRotated(int32_t ACol, int32_t ARow, int16_t AAngle);
  bool IsRotated(int32_t ACol, int32_t ARow, int32_t& aAngle);
  bool RemoveRotated(int32_t ACol, int32_t ARow);
  // AObject derives from ICellGraphicSource; it stays the caller's.
  void AddInterfacedCell(int32_t ACol, int32_t ARow, TObject* AObject);
  TObject* GetInterfacedCell(int32_t ACol, int32_t ARow);
  bool RemoveInterfacedCell(int32_t ACol, int32_t ARow);
  void AddBalloon(int32_t ACol, int32_t ARow, const String& Title, const String& Text, TBalloonIcon Icon);
  bool IsBalloon(int32_t ACol, int32_t ARow, String& Title, String& Text, TBalloonIcon& Icon);
  bool HasBalloon(int32_t ACol, int32_t ARow);
  void RemoveBalloon(int32_t ACol, int32_t ARow);
  void AddComment(int32_t ACol, int32_t ARow, const String& Comment);
  void AddColorComment(int32_t ACol, int32_t ARow, const String& Comment, TColor Color);
  String GetComment(int32_t ACol, int32_t ARow);
  void SetComment(int32_t ACol, int32_t ARow, const String& Value);
  bool IsComment(int32_t ACol, int32_t ARow, String& Comment);
  void RemoveComment(int32_t ACol, int32_t ARow);
  void RemoveAllComments();
  // A stretch of the cell text marked as erroneous (0-based).
  void AddMarker(int32_t ACol, int32_t ARow, int32_t ErrPos, int32_t ErrLen);
  void GetMarker(int32_t ACol, int32_t ARow, int32_t& ErrPos, int32_t& ErrLen);
  void RemoveMarker(int32_t ACol, int32_t ARow);
  void RemoveAllMarkers();
  TCustomImageList* GridImages() const override { return FGridImages; }
  void SetGridImages(TCustomImageList* Value);
  virtual TCustomImageList* GetCellImageList(int32_t ACol, int32_t ARow);

  // ---- Drawing and measuring cell objects. DrawCheck and DrawRadio draw
  // in one of the control styles (csTheme as csClassic without visual
  // styles).
  void DrawCheck(TCanvas* Canvas, TRect R, bool Checked, bool Enabled, bool Grayed, TGridControlStyle Style,
                 bool TriState, TCheckBoxState State);
  void DrawRadio(TCanvas* Canvas, TRect R, int32_t ACol, int32_t ARow, bool Selected, bool Disabled,
                 TStringList* Values, bool Horizontal, int32_t Index, int32_t Count, TGridControlStyle Style,
                 double Zoom, bool NegativeY);
  // The graphic's size on a canvas at a scale; (0, 0) without a record.
  virtual TPoint GetCellGraphicSizeEx(TCanvas* ACanvas, int32_t ACol, int32_t ARow, int32_t ReservedHeight,
                                      double Scale);
  virtual TPoint GetPrintGraphicSize(int32_t ACol, int32_t ARow, int32_t AWidth, int32_t AHeight, double Scale);

  // ---- Typed cell access. Ints and Floats raise ERurGridError "Cell does
  // not contain integer value" / "Cell does not contain a float value";
  // dates and times raise the run-time conversion error.
  int32_t GetInts(int32_t ACol, int32_t ARow);
  void SetInts(int32_t ACol, int32_t ARow, int32_t Value);
  double GetFloats(int32_t ACol, int32_t ARow);
  void SetFloats(int32_t ACol, int32_t ARow, double Value);
  TDateTime GetDates(int32_t ACol, int32_t ARow);
  void SetDates(int32_t ACol, int32_t ARow, TDateTime Value);
  TDateTime GetTimes(int32_t ACol, int32_t ARow);
  void SetTimes(int32_t ACol, int32_t ARow, TDateTime Value);
  // 0 for an empty cell or a text that is no date and time.
  TDateTime GetDateTimes(int32_t ACol, int32_t ARow);
  void SetDateTimes(int32_t ACol, int32_t ARow, TDateTime Value);
  bool ShowNullDates() const { return FShowNullDates; }
  void SetShowNullDates(bool Value) { FShowNullDates = Value; }
  virtual String GetCellFloatFormat(int32_t ACol, int32_t ARow);
  // Real rows: a hidden row is read from and written to the row store.
  String GetCellsEx(int32_t ACol, int32_t ARow);
  void SetCellsEx(int32_t ACol, int32_t ARow, const String& Value);
  String GetGridCellsEx(int32_t ACol, int32_t ARow);
  void SetGridCellsEx(int32_t ACol, int32_t ARow, const String& Value);
  String GetWideCellsEx(int32_t ACol, int32_t ARow) { return GetCellsEx(ACol, ARow); }
  void SetWideCellsEx(int32_t ACol, int32_t ARow, const String& Value) { SetCellsEx(ACol, ARow, Value); }
  TObject* GetObjectsEx(int32_t ACol, int32_t ARow);
  void SetObjectsEx(int32_t ACol, int32_t ARow, TObject* Value);
  int32_t GetAllInts(int32_t ACol, int32_t ARow);
  void SetAllInts(int32_t ACol, int32_t ARow, int32_t Value);
  double GetAllFloats(int32_t ACol, int32_t ARow);
  void SetAllFloats(int32_t ACol, int32_t ARow, double Value);
  TObject* GetAllGraphicsObject(int32_t ACol, int32_t ARow);
  // Display column.
  String GetRealCell(int32_t ACol, int32_t ARow) { return GetCellEx(RealColIndex(ACol), ARow); }
  void SetRealCell(int32_t ACol, int32_t ARow, const String& Value) { SetCellEx(RealColIndex(ACol), ARow, Value); }
  // The column as it stood before columns were moved.
  String GetOriginalCells(int32_t ACol, int32_t ARow);
  void SetOriginalCells(int32_t ACol, int32_t ARow, const String& Value);
  // The text without markup: rich text as plain text, HTML untagged.
  String GetStrippedCell(int32_t ACol, int32_t ARow);
  // Rows by where they stood before the last sort: ARow is such a position.
  String GetUnSortedCell(int32_t ACol, int32_t ARow);
  void SetUnSortedCell(int32_t ACol, int32_t ARow, const String& Value);
  // Where the row now at ARow stood before the last sort (ARow when the
  // sort kept no record of it).
  int32_t SortedRowIndex(int32_t ARow) const;
  // Where the row that stood at ARow before the last sort is now: ARow
  // without a record, the record's length when the row is not in it.
  int32_t UnSortedRowIndex(int32_t ARow) const;
  // The value of the mini-HTML form control ID in the cell text (empty
  // without one); a write changes the text only when the control is there.
  String GetCtrlVal(int32_t ACol, int32_t ARow, const String& ID);
  void SetCtrlVal(int32_t ACol, int32_t ARow, const String& ID, const String& Value);
  // A column's printed width and indent as the last print layout made
  // them; -1 for a column the grid does not have.
  int32_t PrintColWidth(int32_t ACol) const;
  int32_t PrintColOffset(int32_t ACol) const;
  int32_t LastCol() const { return ColCount() - 1; }
  int32_t LastRow() const { return RowCount() - 1; }

  // ---- Row state: modified and enabled rows (real rows).
  bool RowModified(int32_t ARow) const;
  void SetRowModified(int32_t ARow, bool Value);
  int32_t ModifiedRowCount() const;
  bool RowEnabled(int32_t ARow) const override;
  void SetRowEnabled(int32_t ARow, bool Value);
  bool UseEnabledRows() const override { return FUseEnabledRows; }

  // ---- The property readers and writers by the names other code calls
  // them by.
  int32_t GetRowCountEx() const { return RowCount(); }
  void SetRowCountEx(int32_t Value) { SetRowCount(Value); }
  void SetColCountEx(int32_t Value) { SetColCount(Value); }
  int32_t GetFixedRowsEx() const { return FixedRows(); }
  void SetFixedRowsEx(int32_t Value) { SetFixedRows(Value); }
  int32_t GetColEx() const { return Col(); }
  int32_t GetRealCol() const { return RealColIndex(Col()); }
  int32_t GetAllColCount() const { return AllColCount(); }
  int32_t GetDefRowHeightEx() const { return DefaultRowHeight(); }
  TCursor GetCursorEx() const { return Cursor(); }
  void SetCursorEx(TCursor Value) { SetCursor(Value); }
  void SetAutoSizeP(bool Value) { SetAutoSize(Value); }
  bool GetWordWrapEx() const { return WordWrap(); }
  TBitmap* GetRowIndicator() const { return RowIndicator(); }
  bool GetRowEnabled(int32_t ARow) const { return RowEnabled(ARow); }
  TColor GetColors(int32_t ACol, int32_t ARow) const { return Colors(ACol, ARow); }
  bool GetReadOnly(int32_t ACol, int32_t ARow) const { return ReadOnly(ACol, ARow); }
  TControl* GetCellControls(int32_t ACol, int32_t ARow) const { return CellControls(ACol, ARow); }
  TGridRect GetSelectionEx() const { return Selection(); }
  bool GetRowSelect(int32_t ARow) { return RowSelect(ARow); }
  bool GetColSelect(int32_t ACol) { return ColSelect(ACol); }
  int32_t GetRowSelectCount() { return RowSelectCount(); }

  // ---- Selection: the rectangle, disjunct rows, columns and cells.
  void SetSelectionEx(const TGridRect& Value);
  bool RowSelect(int32_t ARow) override;
  void SetRowSelect(int32_t ARow, bool Value) override;
  bool ColSelect(int32_t ACol) override;
  void SetColSelect(int32_t ACol, bool Value) override;
  void SelectRows(int32_t RowIndex, int32_t RCount);
  void UnSelectRows(int32_t RowIndex, int32_t RCount);
  // SelectRows over the normal rows.
  void SelectAll() override;
  void SelectCols(int32_t ColIndex, int32_t CCount);
  void UnSelectCols(int32_t ColIndex, int32_t CCount);
  void SelectRange(int32_t FromCol, int32_t ToCol, int32_t FromRow, int32_t ToRow);
  // The row marks and the rectangle (unless rows are selected disjunctly).
  void ClearRowSelect();
  // The row marks alone, each reported.
  void ClearRowSelectInt() override;
  void ClearColSelect() override;
  bool SelectToRowSelect(bool All) override;
  void SelectToColSelect(bool All) override;
  int32_t RowSelectCount();
  int32_t ColSelectCount() override;
  // Rows selected disjunctly, in the order selected.
  TIntList* SelectedRows() const override { return FSelectedRows.get(); }
  // ---- Reading the selection. With MouseActions.DisjunctCellSelect the
  // cells picked one by one (display coordinates, in the order picked),
  // otherwise the rectangle, read column by column. SelectedCellsCount
  // fills the list SelectedCell enumerates.
  int32_t SelectedCellsCount();
  TGridCoord SelectedCell(int32_t Index) const;
  bool SelectedCells(int32_t ACol, int32_t ARow) const;
  // Adds or removes a cell of the disjunct list and repaints it.
  void SetSelectedCells(int32_t ACol, int32_t ARow, bool Value);
  // The selection becomes the first normal cell; the list empties.
  void ClearSelectedCells();
  // Counts of selected columns and rows; a merged cell counts its span.
  int32_t SelectedColCount();
  int32_t SelectedRowCount();
  // The Index-th selected row, -1 past the last.
  int32_t SelectedRow(int32_t Index);
  // A picture of the cells of ARect in a borderless, non-activating form
  // that stays on top, 192 of 255 opaque; hidden, for the caller to place,
  // show and free.
  TNoActiveForm* SelectionToForm(const TGridRect& ARect);
  void GotoCell(int32_t ACol, int32_t ARow);
  void GotoCellInt(int32_t ACol, int32_t ARow);
  // Focuses the grid, goes to the cell and opens its editor.
  void EditCell(int32_t ACol, int32_t ARow);
  using TBaseGrid::FocusCell;
  void FocusCell(int32_t ACol, int32_t ARow) override;
  void ScrollToLastRow() {}
  // Sorted distinct trimmed values of a column; the caller owns the list.
  TStringList* DistinctValues(int32_t ACol, bool CaseSensitive);

  // ---- Per-cell attributes by array property (reads of a cell without a
  // record give the defaults and make none, except WordWraps).
  TColor Colors(int32_t ACol, int32_t ARow) const;
  void SetColors(int32_t ACol, int32_t ARow, TColor Value);
  TColor ColorsTo(int32_t ACol, int32_t ARow) const;
  void SetColorsTo(int32_t ACol, int32_t ARow, TColor Value);
  TCellGradientDirection Gradients(int32_t ACol, int32_t ARow) const;
  void SetGradients(int32_t ACol, int32_t ARow, TCellGradientDirection Value);
  TColor FontColors(int32_t ACol, int32_t ARow) const;
  void SetFontColors(int32_t ACol, int32_t ARow, TColor Value);
  TFontStyles FontStyles(int32_t ACol, int32_t ARow) const;
  void SetFontStyles(int32_t ACol, int32_t ARow, TFontStyles Value);
  String FontNames(int32_t ACol, int32_t ARow) const;
  void SetFontNames(int32_t ACol, int32_t ARow, const String& Value);
  int32_t FontSizes(int32_t ACol, int32_t ARow);
  void SetFontSizes(int32_t ACol, int32_t ARow, int32_t Value);
  TAlignment Alignments(int32_t ACol, int32_t ARow) const;
  void SetAlignments(int32_t ACol, int32_t ARow, TAlignment Value);
  bool ReadOnly(int32_t ACol, int32_t ARow) const;
  void SetReadOnly(int32_t ACol, int32_t ARow, bool Value);
  bool WordWraps(int32_t ACol, int32_t ARow);
  void SetWordWraps(int32_t ACol, int32_t ARow, bool Value);
  void SetFonts(int32_t ACol, int32_t ARow, TFont* Value);
  TControl* CellControls(int32_t ACol, int32_t ARow) const;
  void SetCellControls(int32_t ACol, int32_t ARow, TControl* Value);
  int32_t LinesInCell(int32_t ACol, int32_t ARow);
  // Rows: every column from FixedCols on.
  void SetRowColor(int32_t ARow, TColor Value);
  void SetRowColorTo(int32_t ARow, TColor Value);
  void SetRowFontColor(int32_t ARow, TColor Value);
  // Cell-store rectangles, columns outer.
  void SetCellColor(const TGridRect& GridRect, TColor AColor);
  void SetCellTextColor(const TGridRect& GridRect, TColor AColor);
  void SetCellFontName(const TGridRect& GridRect, const String& AFontName);
  void SetCellFontSize(const TGridRect& GridRect, int32_t AFontSize);
  void SetAlignment(const TGridRect& GridRect, TAlignment AAlignment);
  void SetFontStyle(const TGridRect& GridRect, TFontStyle AStyle, bool DoSet);
  bool IsFontStyle(const TGridRect& GridRect, TFontStyle AStyle);
  bool IsAlignment(const TGridRect& GridRect, TAlignment AAlignment);
  void ShowColumnHeaders();
  void ShowRowHeaders();
  void ClearColumnHeaders();
  void ClearRowHeaders();
  // Search hits wrapped in the highlight tag "hi" or the error mark "e";
  // the cell forms write a cell only when its text changes (the removers
  // always write).
  String HilightText(bool DoCase, const String& S, const String& Text);
  String MarkText(bool DoCase, const String& S, const String& Text);
  String UnHilightText(const String& S);
  String UnMarkText(const String& S);
  void HilightInCell(bool DoCase, int32_t Col, int32_t Row, const String& HiText, bool FullText = false);
  void HilightInCol(bool DoFixed, bool DoCase, int32_t Col, const String& HiText, bool FullText = false);
  void HilightInRow(bool DoFixed, bool DoCase, int32_t Row, const String& HiText, bool FullText = false);
  void HilightInGrid(bool DoFixed, bool DoCase, const String& HiText, bool FullText = false);
  void MarkInCell(bool DoCase, int32_t Col, int32_t Row, const String& HiText);
  void MarkInCol(bool DoFixed, bool DoCase, int32_t Col, const String& HiText);
  void MarkInRow(bool DoFixed, bool DoCase, int32_t Row, const String& HiText);
  void MarkInGrid(bool DoFixed, bool DoCase, const String& HiText);
  void UnHilightInCell(int32_t Col, int32_t Row);
  void UnHilightInCol(bool DoFixed, int32_t Col);
  void UnHilightInRow(bool DoFixed, int32_t Row);
  void UnHilightInGrid(bool DoFixed);
  void UnMarkInCell(int32_t Col, int32_t Row);
  void UnMarkInCol(bool DoFixed, int32_t Col);
  void UnMarkInRow(bool DoFixed, int32_t Row);
  void UnMarkInGrid(bool DoFixed);
  // With CellChecker; True when the check changed nothing.
  bool CheckCell(int32_t ACol, int32_t ARow);
  bool CheckCells(int32_t FromCol, int32_t FromRow, int32_t ToCol, int32_t ToRow);
  bool CheckCol(bool DoFixed, int32_t ACol);
  bool CheckRow(bool DoFixed, int32_t ARow);
  bool CheckGrid(bool DoFixed);
  void TextFill(bool DoFixed, const String& Txt);
  void FormatFill(bool DoFixed, const String& Fmt);
  void RandomFill(bool DoFixed, int32_t Rnd);
  void LinearFill(bool DoFixed);
  // Texts and records change places; no events, no repaint.
  void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
  // Display coordinates.
  void RepaintRow(int32_t ARow);
  void RepaintCol(int32_t ACol);
  void RepaintRect(const TRect& R);
  bool HasHyperlink(int32_t ACol, int32_t ARow);
  String GetHyperlink(int32_t ACol, int32_t ARow);
  void GetHyperlinkDetails(int32_t ACol, int32_t ARow, String& URL, String& Text);

  // ---- The current row and the view (display rows and columns).
  int32_t GetRowEx() const { return Row(); }
  void SetRowEx(int32_t Value) override;
  void SetRow(int32_t Value) { SetRowEx(Value); }
  int32_t GetTopRowEx() const { return TopRow(); }
  void SetTopRowEx(int32_t Value);
  void ScrollInView(int32_t ColIndex, int32_t RowIndex, TScrollPosition Position = spMiddle);
  // Parking keeps the framework's selection on the current cell (its own
  // rule), but the grid answers for a selection one past the last cell,
  // (ColCount, RowCount, ColCount, RowCount): what works on the selection
  // (its text, clearing it, removing its rows or columns) then finds none.
  void HideSelection();
  void UnHideSelection();
  bool IsSelectionHidden() const override;
  TGridRect Selection() const;
  void UpdateEditMode() { Select(); }
  void SelectCells(int32_t FromCol, int32_t FromRow, int32_t ToCol, int32_t ToRow) override;
  // The selected cells, tab- and line-separated.
  String SelectedText();

  TCheckBoxClickEvent OnCheckBoxChange;
  TCheckBoxClickEvent OnCheckBoxMouseUp;
  TRadioClickEvent OnRadioClick;
  TRadioClickEvent OnRadioMouseUp;
  TRadioButtonClickEvent OnRadioButtonClick;
  TRatingChangeEvent OnRatingChange;
  TDisjunctSelectEvent OnRowDisjunctSelect;
  TDisjunctSelectedEvent OnRowDisjunctSelected;
  TDisjunctSelectEvent OnColDisjunctSelect;
  TDisjunctSelectedEvent OnColDisjunctSelected;

  // ==== Tree nodes and expandable cells ===========================================
  // Rows are display rows unless a name says real. A node is a ctNode
  // record in CellNode.NodeColumn of its row: contracted or expanded, its
  // span (rows it covers, itself included; 0 reaches to the next node row)
  // and its sub-node count. AddNode adds 1 to the node level of every row
  // of the span; a row's tree indent is its level times CellNode.NodeIndent.
  // Contracting hides the span's other rows into the row store (suppresses
  // them with the ftSuppress filter type); a contracted node inside comes
  // back expanded with the outer one. Queries on rows that are no nodes
  // answer -1, 0 or False; setters on them do nothing.
  TCellNode* CellNode() const;
  void SetCellNode(TCellNode* Value);
  void AddNode(int32_t ARow, int32_t Span); // real row
  void AddSummary(int32_t ARow);            // real row; column 0
  bool HasNodes() override;
  int32_t NodeIndent(int32_t ARow) override;
  bool GetNodeState(int32_t ARow); // True: contracted
  void SetNodeState(int32_t ARow, bool Value);
  int32_t GetNodeLevel(int32_t ARow);
  int32_t GetNodeSpan(int32_t ARow);
  // Gives the span's rows the node row's level.
  void SetNodeSpan(int32_t ARow, int32_t Span);
  void UpdateNodeSpan(int32_t ARow, int32_t Delta);
  int32_t GetSubNodeCount(int32_t ARow);
  void UpdateSubNodeCount(int32_t ARow, int32_t Delta);
  // The node the row belongs to; for a node row the node above it with a
  // lower level, or the row itself at the top; -1 for none.
  int32_t GetParentRow(int32_t ARow);
  // 0 node row, 1 last row of its branch, 2 the branch goes on below.
  int32_t GetNodeSpanType(int32_t ARow);
  // X (client pixels) hits the row's node button; always with
  // MouseActions.PreciseNodeClick off.
  bool InNodeRect(int32_t ARow, int32_t X);
  // Real rows. With CellNode.ExpandOne every other expanded node contracts
  // first.
  void ExpandNode(int32_t ARow) override;
  void ContractNode(int32_t ARow) override;
  void ToggleNode(int32_t ARow);
  void ExpandAll();
  // Nested nodes read expanded afterwards: each goes with its outer node.
  void ContractAll();
  // Expands the node, lowers its rows' levels and removes the record.
  void RemoveNode(int32_t ARow); // real row
  void RemoveAllNodes();
  void InsertNormalRow(int32_t ARow); // real row
  void RemoveNormalRow(int32_t ARow);
  // A row under the node of ARow (real; a node row itself or a row under
  // one): the node and its ancestors grow by one row and open. InsertAt 0
  // on a node row puts the new row right under it and moves the node row's
  // texts into it; otherwise the row goes InsertAt rows below ARow.
  void InsertChildRow(int32_t ARow, int32_t InsertAt = 0);
  void RemoveChildRow(int32_t ARow); // real row
  // Expandable cells (real columns): a box at the top right switches the
  // row between its height when made and ExpandedHeight.
  void AddExpand(int32_t ACol, int32_t ARow, int32_t ExpandedHeight);
  void RemoveExpand(int32_t ACol, int32_t ARow);
  bool HasExpand(int32_t ACol, int32_t ARow);
  // The new state; the row height is the click handling's (DoExpandClick).
  bool ToggleExpand(int32_t ACol, int32_t ARow);
  bool GetExpandState(int32_t ACol, int32_t ARow);
  int32_t GetExpandHeight(int32_t ACol, int32_t ARow, bool Expanded);
  TRect ExpandRect(int32_t ACol, int32_t ARow);
  // Fired by a click on a node button, with the display and the real row;
  // the Before events may refuse.
  TNodeAllowEvent OnBeforeExpandNode;
  TNodeAllowEvent OnBeforeContractNode;
  TNodeClickEvent OnExpandNode;
  TNodeClickEvent OnContractNode;

  // ==== Calculations and auto-numbering ==============================================
  // Columns over display rows FromRow..ToRow (-1 for either: the normal
  // rows); sum, minimum and maximum take real rows (hidden ones included)
  // when ToRow lies past the last display row with data. They leave out a
  // cell covered by a merge and, in a grouped grid, node and summary rows,
  // and skip a text that is no number (empty and "-" read 0). The average
  // divides the sum by every row of the range. Minimum and maximum start
  // from the first row's value, which must be a number (ERurGridError).
  double ColumnSum(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnAvg(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnMin(int32_t ACol, int32_t FromRow, int32_t ToRow);
  double ColumnMax(int32_t ACol, int32_t FromRow, int32_t ToRow);
  // Population standard deviation (divided by n) over every row of the
  // range; a text that is no number raises ERurGridError.
  double ColumnStdDev(int32_t ACol, int32_t FromRow, int32_t ToRow);
  // Distinct texts, compared without regard to case, empty included.
  double ColumnDistinct(int32_t ACol, int32_t FromRow, int32_t ToRow);
  // ToRow - FromRow + 1, or the normal row count; cells are not read.
  double ColumnCount(int32_t ACol, int32_t FromRow, int32_t ToRow);
  // OnColumnCalc's result, 0 without it; the range goes as given.
  double ColumnCustomCalc(int32_t ACol, int32_t FromRow, int32_t ToRow);
  // Rows over store columns fromCol..toCol, the same reading rules; the
  // average divides by every column of the range.
  double RowSum(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RowAvg(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RowMin(int32_t ARow, int32_t fromCol, int32_t toCol);
  double RowMax(int32_t ARow, int32_t fromCol, int32_t toCol);
  // Store columns and real rows; every cell must hold a number (empty and
  // "-" read 0), otherwise ERurGridError "Cell does not contain a float
  // value" is raised.
  double RectCalc(TGridRect GR, TCalcType CalcType);
  double RectSum(const TGridRect& GR) { return RectCalc(GR, ctSum); }
  double RectAvg(const TGridRect& GR) { return RectCalc(GR, ctAvg); }
  double RectMin(const TGridRect& GR) { return RectCalc(GR, ctMin); }
  double RectMax(const TGridRect& GR) { return RectCalc(GR, ctMax); }
  // The selection's corners taken to store columns and real rows.
  double SelectionSum() { return RectSum(SelectionInStore()); }
  double SelectionAvg() { return RectAvg(SelectionInStore()); }
  double SelectionMin() { return RectMin(SelectionInStore()); }
  double SelectionMax() { return RectMax(SelectionInStore()); }
  TGridRect SelectionInStore() const;
  // Running numbers into the normal rows of a column (the normal columns
  // of a row), from AutoNumberStart on, offset by AutoNumberOffset,
  // counted from the bottom (right) with sdDescending.
  void AutoNumberCol(int32_t ACol);
  void AutoNumberRow(int32_t ARow);
  int32_t AutoNumberStart() const;
  void SetAutoNumberStart(int32_t Value);
  int32_t AutoNumberOffset() const;
  void SetAutoNumberOffset(int32_t Value);
  TSortDirection AutoNumberDirection() const;
  void SetAutoNumberDirection(TSortDirection Value);
  TGroupCalcEvent OnColumnCalc;
  // Progress of the long walks (column sum, minimum, maximum, deviation,
  // distinct count); nothing here, for descendants.
  virtual void ExportNotification(TGridExportState State, int32_t ARow);

  // ==== Grouping ================================================================
  // Group(c) sorts on display column c (SortSettings.AutoSortForGrouping),
  // puts a node header row with the value in column 1 before each run of
  // equal values and, with Grouping.Summary, a summary row after each group,
  // then removes column c; UnGroup puts it all back. SubGroup adds a level
  // inside the groups on another store column, which stays (its values
  // move into the sub-headers); SubUnGroup puts them back.
  virtual void SubGroup(int32_t Colindex);
  virtual void SubUnGroup(int32_t Colindex);
  virtual void Group(int32_t Colindex);
  virtual void UnGroup();
  // -1 ungroups, above 0 groups; 0 and below -1 do nothing.
  void SetGroupColumn(int32_t Value);
  // Per expanded group into its summary row (its header without one, as
  // for second-level groups): 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 OnGroupCalc,
  // 7 distinct count, 8 deviation.
  void GroupCalc(int32_t Colindex, int32_t Method);
  // These five also give a shown floating footer the column's calculation.
  void GroupSum(int32_t Colindex) { GroupFooterCalc(Colindex, 1, acSUM); }
  void GroupAvg(int32_t Colindex) { GroupFooterCalc(Colindex, 2, acAVG); }
  void GroupMin(int32_t Colindex) { GroupFooterCalc(Colindex, 3, acMIN); }
  void GroupMax(int32_t Colindex) { GroupFooterCalc(Colindex, 4, acMAX); }
  void GroupCount(int32_t Colindex) { GroupFooterCalc(Colindex, 5, acCOUNT); }
  void GroupCustomCalc(int32_t Colindex) { GroupCalc(Colindex, 6); }
  void GroupDistinct(int32_t Colindex) { GroupCalc(Colindex, 7); }
  void GroupStdDev(int32_t ColIndex) { GroupCalc(ColIndex, 8); }
  double ColumnCustomCalcGrp(int32_t ACol, int32_t FromRow, int32_t ToRow);
  // Merges (splits) the header and summary rows that Grouping merges.
  void GroupMerge();
  void GroupSplit();
  bool IsGrouping() const;
  TGroupCalcEvent OnGroupCalc;

  // ==== Column filter value list ========================================================
  // A column's distinct values (node rows left out) in FilterList, with the
  // clear entry, sorted by number or natural order when FilterDropDown says
  // so; True when the list is not empty. FirstOnly stops at the first value;
  // AllRows also lists the rows filtered out.
  virtual bool GetFilter(int32_t ACol, bool FirstOnly = false, bool AllRows = false);
  TStringList* FilterList() const { return FFilterList.get(); }
  // Opens the filter list of display column ACol under its header cell in
  // FilterDropDownRow, filled with the column's values.
  void ShowFilterDropDown(int32_t ACol);
  // Opens it under cell (ACol, ARow) with the entries FilterList holds now
  // (a shown text, or a shown text, a Tab and the condition).
  void ShowFilterDropDownInt(int32_t ACol, int32_t ARow);
  // The two filter lists, made on first use (children of the grid).
  TDropList* DropList();
  TDropCheckList* DropCheckList();
  // Numbers by value, anything else in natural order.
  static int StringListCompareLogical(TStringList* List, int32_t Index1, int32_t Index2);
  TGetColumnFilterEvent OnGetColumnFilter;

  // The grouping column (-1: not grouped); check boxes of a group follow
  // their node with Grouping.AutoCheckGroup.
  int32_t GroupColumn() const { return FGroupColumn; }
  // Marks the grid grouped on ACol (-1: not grouped) for rows the
  // application has put under nodes itself, as grouping leaves them; moves
  // and changes no cell.
  void MarkGroupedOn(int32_t ACol) { FGroupColumn = ACol; }

private:
  // The record of a real row: from the row store when hidden; the store
  // record itself is null when the stored row holds none for the column.
  TCellGraphic* StoredGraphic(int32_t ACol, int32_t RealRow, bool& FromStore);
  String StoredText(int32_t ACol, int32_t RealRow);
  // Whether a data check box's text means checked.
  bool DataChecked(int32_t ACol, int32_t ARow, const String& Text);
  // A click on a read-only cell changes no control unless it is always
  // active.
  bool MouseRefused(int32_t ACol, int32_t ARow, bool FromMouse, bool AlwaysActive);
  void CheckCellInGrid(int32_t ACol, int32_t ARow) const;
  TCellGraphic* MakeGraphic(int32_t ACol, int32_t ARow);
  TCellGraphic* CheckedGraphic(int32_t ACol, int32_t ARow) const;
  // The picture container's picture that the cell text names, else nullptr.
  const TGraphic* NamedPicture(int32_t ACol, int32_t ARow);
  int32_t CheckFirstRow() const;
  TCellVAlign ControlVAlign() const;
  // The list of 0/1 flags; grows with zeros.
  static void GrowFlags(std::vector<uint8_t>& Flags, int32_t Count);
  void RepaintColumnInView(int32_t ACol);
  // A rotated cell's text in R, on screen and on paper.
  // Text turned by Angle degrees (counter-clockwise) in R.
  void DrawRotatedText(TCanvas* Canvas, int32_t Angle, const String& Text, int32_t ACol, int32_t RCol, int32_t ARow,
                       TRect R);
  void MarkCells(int32_t C1, int32_t R1, int32_t C2, int32_t R2, const String& Search, const String& Tag, bool DoCase,
                 bool FullText);
  void UnMarkCells(int32_t C1, int32_t R1, int32_t C2, int32_t R2, const String& Tag);
  // The words of a rich text, as the rich-text editor would show them.
  static String PlainRichText(const String& Text);
  bool RowSelected(int32_t ARow) const;
  bool ColSelected(int32_t ACol) const;
  // Keeps the row-selection marks (and the list of selected rows) on their
  // rows when Count rows are inserted at At (Count > 0) or removed from At
  // on (Count < 0); the marks of removed rows go with them.
  void ShiftRowSelectMarks(int32_t At, int32_t Count);
  // The index the row-selection marks use for display row ARow.
  int32_t RowSelectMarkIndex(int32_t ARow) const;
  // A display row is selected: its mark with disjunct row selection, the
  // selection's rows otherwise.
  bool RowMarked(int32_t ARow) const;
  // The marks of display rows RowIndex .. RowIndex + RCount - 1 go, those
  // below move up.
  void RemoveRowSelectMarks(int32_t RowIndex, int32_t RCount);
  void ShiftDisplayRowSelectMarks(int32_t At, int32_t Count);
  void GroupFooterCalc(int32_t Colindex, int32_t Method, TColumnCalcType FooterCalc);
  // A shown search footer lays itself out anew after the rows changed
  // wholesale: the grid widens by a pixel and narrows back.
  void RelayoutSearchFooter();
  // The modified and enabled marks (kept by display row) follow Count rows
  // inserted at At (Count > 0) or removed from At on (Count < 0).
  void ShiftRowMarks(int32_t At, int32_t Count);
  // Cell controls standing at real row FromReal or below move by Count rows.
  void ShiftCellControlRows(int32_t FromReal, int32_t Count);
  // The column-selection marks, kept by display column, follow their
  // columns: Count display columns inserted at At (Count > 0) or removed
  // from At on (Count < 0), the removed columns' marks going with them.
  void ShiftColSelectMarks(int32_t At, int32_t Count);
  // The mark of display column From goes to To, those between close up.
  void MoveColSelectMark(int32_t From, int32_t To);
  // Puts the current row back after rows went, leaving the row marks as
  // they are: the row that becomes current was not picked by the user.
  void RestoreRowAfterRemoval(int32_t Current, int32_t Top, int32_t LastNormal);
  // RemoveRows on a grid without an active filter, from the update bracket
  // to the current row put back.
  void RemoveRowsUnfiltered(int32_t RowIndex, int32_t RCount, int32_t LastWidth);

  TCustomImageList* FGridImages = nullptr;
  std::vector<uint8_t> FRowSelect;
  std::vector<uint8_t> FColSelect;
  std::unique_ptr<TIntList> FSelectedRows;
  // Cells of the disjunct cell selection (display column and row). Each
  // cell keeps its full coordinates: packing them into one integer made
  // rows past 65535 alias other cells.
  std::vector<TGridCoord> FSelectedCells;
  int32_t SelectedCellIndex(int32_t ACol, int32_t ARow) const override;
  std::unique_ptr<TIntList> FEnabledRows;
  std::unique_ptr<TControlList> FControlList;
  bool FUseEnabledRows = false;
  bool FShowNullDates = true;
  bool FRowSelMod = false;
  bool FSelChange = false;
  bool FSelHidden = false;
  TGridRect FDisSelection{0, 0, 0, 0};
  // Set while the current row is put back after a removal of rows: the row
  // marks stay as they are.
  bool FKeepRowMarks = false;
  TGridRect FOldSelection{0, 0, 0, 0};
  int32_t FOldRowSel = -1;
  int32_t FAECol = -1;
  int32_t FAERow = -1;
  int32_t FNumCellControls = 0;
  // Cleared while rows are shown again or removed: the rows and the stored
  // rows do not match until the end, and a control placed (or a list
  // rebuilt) in between would take another row's place.
  bool ccuCall = true;
  int32_t FGroupColumn = -1;
  std::unique_ptr<TCellNode> FCellNode;
  std::unique_ptr<TStringList> FFilterList;
  TDropList* FDropList = nullptr; // children owned by the grid
  TDropCheckList* FDropCheckList = nullptr;
  // A value of the filter list is one of the column's checked conditions.
  bool FilterEntryChecked(const String& Shown) const;

  // Nodes: a row's node level, an expandable cell's record.
  int32_t RowNodeLevel(int32_t ARow) const;
  void DrawTreeLines(TCanvas* Canvas, int32_t ARow, const TRect& Cell);
  TCellGraphic* ExpandGraphic(int32_t ACol, int32_t ARow);
  // A press on a node glyph, away from a glyph in the node column, on an
  // expand button (ACol displayed, RCol its real column): True when it
  // ends the press.
  bool NodeClick(int32_t ACol, int32_t RCol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift);
  bool NodeColumnPress(int32_t ACol, int32_t RCol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift);
  bool ExpandPress(int32_t ACol, int32_t RCol, int32_t ARow, int32_t X, int32_t Y);
  // Nodes' own state (GridNodes.h), made with the grid.
  std::unique_ptr<TGridNodes> FNodes;
  // What the nodes need of the grid (ZurEvoderOzodNodes.cpp).
  int32_t ShownRowCount() const override;
  int32_t FirstNormalRow() const override;
  int32_t LastNormalRow() const override;
  int32_t StoreColCount() const override;
  int32_t RealRowOf(int32_t ARow) const override;
  int32_t ShownColOf(int32_t StoreCol) const override;
  TCellGraphic* GraphicAt(int32_t ACol, int32_t ARow) override;
  TCellGraphic* MakeGraphicAt(int32_t ACol, int32_t ARow) override;
  void DropGraphicAt(int32_t ACol, int32_t ARow, TCellType CellType) override;
  TCellType CellKindAt(int32_t ACol, int32_t ARow) override;
  bool HasGraphicOf(int32_t ACol, int32_t ARow, TCellType CellType) override;
  TCellProperties* FindProperties(int32_t ACol, int32_t ARow) override;
  TCellProperties* PropertiesFor(int32_t ACol, int32_t ARow) override;
  TPoint MergeBaseOf(int32_t ACol, int32_t ARow) const override;
  void MoveRowContents(int32_t From, int32_t To, int32_t KeepCol) override;
  TRect CellRectAt(int32_t DisplCol, int32_t ARow) const override;
  int32_t RowHeightAt(int32_t ARow) const override;
  int32_t StandardRowHeight() const override;
  bool IsNodeRow(int32_t ARow) override;
  bool IsSummaryRow(int32_t ARow) override;
  bool AnyNodes() override;
  TGridFilterType RowHiding() const override;
  void HideRealRows(int32_t FromRow, int32_t ToRow) override;
  void ShowRealRows(int32_t FromRow, int32_t ToRow) override;
  void ShowEveryHiddenRow() override;
  void SuppressShownRows(int32_t FromRow, int32_t ToRow) override;
  void UnSuppressShownRows(int32_t FromRow, int32_t ToRow) override;
  void InsertShownRows(int32_t At, int32_t Count) override;
  void RemoveShownRows(int32_t At, int32_t Count) override;
  void RemoveRowUnderNode(int32_t ARow) override;
  void LowerMaxRowCount(int32_t Count) override;
  void ShiftCellControlsFrom(int32_t FromReal, int32_t Count) override;
  void EndCellEdit() override;
  void SetForcedSelection(bool Value) override;
  void KeepViewWhile(const std::function<void()>& Change) override;
  void HoldRepaint() override;
  void ReleaseRepaint() override;
  void RepaintShownCol(int32_t DisplCol) override;
  void RepaintGrid() override;
  void HideCellControlAt(int32_t ACol, int32_t ARow) override;
  void RefreshCellControls() override;
  void RecalcFooters() override;
  void RelayoutAfterRowChanges() override;
  void LeaveNodeColumn() override;
  TCellNode& NodeSettings() const override;
  bool PreciseNodeClicks() const override;
  int32_t GridWidth() const override;
  int32_t RowsScrollBarWidth() const override;
  // Grouping's own state (GridGrouping.h), made with the grid.
  std::unique_ptr<TGridGrouping> FGroupingPart;
  // What grouping needs of the grid (ZurEvoderOzodGrouping.cpp), besides
  // what the nodes and the calculations need too.
  int32_t FirstNormalCol() const override;
  int32_t ShownColCount() const override;
  int32_t StoreColOf(int32_t DisplCol) const override;
  int32_t GroupedColumn() const override;
  void SetGroupedColumn(int32_t DisplCol) override;
  const TGrouping& GroupingSettings() const override;
  TGridNodes& Nodes() override;
  void CallGroup(int32_t DisplCol) override;
  void CallUnGroup() override;
  void SortForGrouping(int32_t DisplCol) override;
  String CellTextAt(int32_t ACol, int32_t ARow) const override;
  void SetCellTextAt(int32_t ACol, int32_t ARow, const String& Value) override;
  void WriteCellFloat(int32_t ACol, int32_t ARow, double Value) override;
  void ClearCells(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2) override;
  void ClearCellRecord(int32_t ACol, int32_t ARow) override;
  void MergeCellRange(int32_t ACol, int32_t ARow, int32_t SpanX, int32_t SpanY) override;
  void SplitCellAt(int32_t ACol, int32_t ARow) override;
  void SplitRowMerges(int32_t ARow) override;
  void SetCellColour(int32_t ACol, int32_t ARow, TColor Value) override;
  void SetCellColourTo(int32_t ACol, int32_t ARow, TColor Value) override;
  void SetCellTextColour(int32_t ACol, int32_t ARow, TColor Value) override;
  void SetRowColour(int32_t ARow, TColor Value) override;
  void SetRowColourTo(int32_t ARow, TColor Value) override;
  void SetRowTextColour(int32_t ARow, TColor Value) override;
  void RemoveGroupRow(int32_t ARow) override;
  void InsertStoreColumn(int32_t ACol) override;
  void RemoveStoreColumn(int32_t ACol) override;
  int32_t ShownColWidth(int32_t DisplCol) const override;
  void SetShownColWidth(int32_t DisplCol, int32_t Value) override;
  void StretchColumnFollows(int32_t DisplCol, int32_t Delta) override;
  double ColumnStat(TColumnStat Stat, int32_t ACol, int32_t FromRow, int32_t ToRow) override;
  void SetFooterCalc(int32_t ACol, TColumnCalcType Calc) override;
  void KeepResponsive() override;
  void EnsureCurrentCellInside() override;
  void MoveToFirstNormalRow() override;
  // Calculations' own state (GridCalc.h), made with the grid.
  std::unique_ptr<TGridCalc> FCalc;
  // What the calculations need of the grid (ZurEvoderOzodCalc.cpp).
  TSpan NormalRowSpan() const override;
  TSpan NormalColSpan() const override;
  int32_t LastDataRow() const override;
  bool RealRowHidden(int32_t RealRow, TIntList*& Lookup) const override;
  int32_t ShownRowOf(int32_t RealRow) const override;
  bool IsGroupLayoutRow(int32_t ARow) override;
  bool IsOwnCell(int32_t ACol, int32_t ARow) const override;
  double CellNumber(int32_t ACol, int32_t ARow, bool RealRow) override;
  std::optional<double> CellNumberIfAny(int32_t ACol, int32_t ARow, bool RealRow) override;
  String CellTextOf(int32_t ACol, int32_t ARow) override;
  void WriteCellInt(int32_t ACol, int32_t ARow, int32_t Value) override;
  void AnnounceCalcProgress(TGridExportState State, int32_t ARow) override;
  // The mouse is over this cell's button (display column, row).
  TPoint FHoverButton{-1, -1};

protected:
  // A parked selection paints no cell selected.
  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override;
  // ==== end of cell objects, typed access, attribute setters and the view =========

  // ==== Row sorting =================================================================
  // The normal rows are sorted in place by one column (QSort, Sort,
  // SortByColumn), by the sort index list (QSortIndexed), and given back the
  // order they had before the first sort (QUnSort). Rows are display rows;
  // a sort column is a cell-store column, as a header click names it
  // (RemapCol of the clicked column). Every exchange goes through
  // SortSwapRows: whole store rows (hidden columns' cells, records and
  // graphics with them), their heights and their cross-reference entries.
  //
  // The partition is the grid's own quicksort (middle pivot copied into a
  // scratch row below the grid, equal rows never exchanged directly), run
  // without recursion: the smaller part is sorted first and the larger one
  // waits on a stack of at most log2(n) entries, and a range that needs more
  // than twice log2 of its size in partition levels is finished by a heap
  // sort, so that any input, also a comparison the application supplies,
  // ends after n log n comparisons. The order is not stable: rows that
  // compare equal can change places.
public:
  // -1, 0 or 1: cell (ACol, ARow1) against cell (ACol, ARow2) by the
  // column's sort style (OnGetFormat) and the sort settings; raises nothing
  // of its own (a text that is no number or date counts as 0).
  int32_t Compare(int32_t ACol, int32_t ARow1, int32_t ARow2, TSortDirection SortDir);
  // Compare in the sort direction; ties decided by the following columns
  // (hidden ones included) with SortSettings.Full. Ignored columns are 0.
  int32_t CompareLine(int32_t ACol, int32_t ARow1, int32_t ARow2);
  // By sort index Index and, with Full, the following ones; turned for a
  // descending entry.
  int32_t CompareLineIndexed(int32_t Index, int32_t ARow1, int32_t ARow2);
  // The kind of the first two normal rows' display texts.
  TColumnType ColumnType(int32_t ACol);
  // Exchanges the rows when they are out of order by Col (ties by the next
  // columns); True when it did.
  bool SortLine(int32_t Col, int32_t ARow1, int32_t ARow2);
  void SortByColumn(int32_t Col);
  void Sort(int32_t Column, TSortDirection Direction);
  // Rows Left..Right, with the scratch rows made and removed.
  void QuickSort(int32_t Col, int32_t Left, int32_t Right);
  void QuickSortIndexed(int32_t Left, int32_t Right);
  // The partition alone; the scratch rows must exist.
  void QuickSortRows(int32_t ACol, int32_t Start, int32_t End);
  void QuickSortRowsIndexed(int32_t Index, int32_t Start, int32_t End);
  // Puts rows Start..End in the order of their unsort entries (ACol unused).
  void QuickSortRowsRef(int32_t ACol, int32_t Start, int32_t End);
  // All normal rows by SortSettings.Column (nothing while it is -1); the
  // current row stays at its index or, with Navigation.MoveRowOnSort,
  // follows its data; the sort index list is emptied.
  virtual void QSort();
  // Raises ERurGridError "No indexes specified for indexed sort" when the
  // sort index list is empty, before anything changes.
  virtual void QSortIndexed();
  // The order from before the first sort since the cross reference was made
  // (every sort remakes it when the row count changed); Column becomes -1.
  virtual void QUnSort();
  // Sorts inside the groups of a grid with nodes, by SortSettings.Column
  // (nothing while it is -1) or by the sort index list: the children of
  // each open node of the deepest node level among themselves. Node rows,
  // rows of shallower levels, contracted nodes and nodes with one child
  // stay as they are. A header click on a grid with nodes sorts this way.
  virtual void QSortGroup();
  virtual void QSortGroupIndexed();
  // What both do: by the sort index list when Indexed.
  void QSortGroupInt(bool Indexed);
  void InitSortXRef();
  // What a click on sort column RC of the sort row does to the sort state
  // and the rows, once the click handling has decided to sort: a new column
  // sorts in InitSortDirection, the sorted one reverses, and with UndoSort
  // the click after a reversal unsorts; with IndexShow the index key adds
  // or reverses the column's entry, a plain click makes it the only one.
  // A grid with nodes sorts inside its groups (QSortGroup,
  // QSortGroupIndexed) and is never unsorted. Sets SortTime.
  void SortByHeaderClick(int32_t RC, bool IndexKeyDown);
  TSortIndexList* SortIndexes() const { return FSortIndexes.get(); }
  // Per row index, where the row now there stood before sorting.
  TIntList* SortRowXRef() const;

  // Where the data of the row current when the sort began is now.
  int32_t SortRow() const;
  // Comparisons made (never reset by the grid but by ResetCompares) and the
  // clock (TimeGetTime) as the last header click began to sort.
  int32_t Compares() const;
  void ResetCompares();
  uint32_t SortTime() const;
  TRowChangedEvent OnRowUpdate;

private:
  // Sorting's own state (GridRowSorting.h), made with the grid.
  std::unique_ptr<TGridRowSorting> FSorting;
  // What sorting needs of the grid besides its public members
  // (ZurEvoderOzodSort.cpp).
  TStringGridCells& SortedCells() override;
  void ClearRowsKeepingObjects(int32_t ARow, int32_t Count) override;
  void MoveCurrentRowQuietly(int32_t ARow) override;
  void ExchangeEnabledMarks(int32_t ARow1, int32_t ARow2) override;
  void ExchangeSelectMarks(int32_t ARow1, int32_t ARow2) override;
  void ExchangeModifiedMarks(int32_t ARow1, int32_t ARow2) override;
  void RestoreMaxRowCount(int32_t Value) override;
  void RestoreFixedFooters(int32_t Value) override;
  void ForgetReportedRow() override;
  // The mouse part: touch scrolling, sizing by the fixed borders, carrying
  // columns and rows, the cell scroll bar (GridMouse.h), made with the grid.
  std::unique_ptr<TGridMouse> FMouse;
  // ==== end of row sorting ==========================================================

protected:
  void Paint() override;
  void CreateWnd() override;
  bool SelectCell(int32_t ACol, int32_t ARow) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefineProperties(TFiler* Filer) override;

private:
  friend class TControlLook;
  friend class TSortSettings;
  void ColHeaderChanged(TObject* Sender);
  void RowHeaderChanged(TObject* Sender);
  void WriteHeaders();
  void FixedFontChanged(TObject* Sender);
  void FilterEditEnabledChanged();
  // Whole display rows as string lists, hidden columns included.
  void RowToList(int32_t ARow, TStringList& Into);
  void ListToRow(int32_t ARow, const TStringList& From);
  void MoveFooterRow(int32_t From, int32_t To);
  void InitHiddenRowLookup() const;
  void DestroyHiddenRowLookup() const;
  bool GetVisibleCol(int32_t Pos) const;
  void SetVisibleCol(int32_t Pos, bool Value);
  int32_t StoredBefore(int32_t Idx) const;
  int32_t StoreIndexOf(int32_t Idx) const;
  void MoveItemIntoRow(TGridItem* Item, int32_t DisplayRow);
  void SetZURGrad(TFixedGradient Which, TColor Value);
  // Painting steps of DrawGridCell.
  // A fixed cell that HoverFixedCells gives the hover look (display column).
  bool ShowsFixedHover(int32_t ACol, int32_t ARow) const;
  // A press on the drop-down button of a fixed cell; true when it was one.
  bool FixedDropDownPress(int32_t ACol, int32_t ARow, int32_t X);
  void CreateFilterTypeMenu();
  // The 16-pixel square at a filter-edit cell's top left opens the type menu.
  bool InFilterTypeSquare(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  bool FilterTypeRelease(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  void DrawFixedLook(TCanvas* Canvas, int32_t ACol, int32_t RCol, int32_t ARow, TRect& ARect, TColor ColorTo,
                     TColor MirrorColor, TColor MirrorColorTo);
  void DrawFixedEdges(TCanvas* Canvas, TRect& ARect);
  void DrawAlwaysShownButtons(TCanvas* Canvas, int32_t RCol, int32_t ARow, TRect& ARect);
  void DrawBorders(TCanvas* Canvas, int32_t RCol, int32_t ARow, TRect ARect, bool Fixed);
  // The graphic in its place in the cell rectangle Cell, beside text
  // TextWidth wide; GW x GH from GetGraphicDetails. Each kind has its
  // drawer in its row of the cell kinds (CellKinds.h).
  void DrawCellGraphic(TCanvas* Canvas, TCellGraphic* Graphic, int32_t ACol, int32_t RCol, int32_t ARow,
                       const TRect& Cell, int32_t TextWidth, TVAlignment TextVAlign, TGridDrawState AState, int32_t GW,
                       int32_t GH);
  // The part of Cell a graphic is placed in: moved in by the text offset
  // less one on each side, unless the graphic fills its cell.
  TRect GraphicCellRect(const TCellGraphic* Graphic, const TRect& Cell) const;
  // Draws the text of a cell in R; returns the drawn width + 2 (0 when
  // not measured). FilterButton: the header cell shows its filter button
  // in its rightmost 16 pixels. ScrollPos: the text of a cell with its own
  // scroll bar starts that many pixels above the cell.
  int32_t DrawCellText(TCanvas* Canvas, int32_t ACol, int32_t RCol, int32_t ARow, TRect R, TGridDrawState AState,
                       TColor UnselBrush, TColor UnselFont, TCellGraphic* Graphic, int32_t GraphicWidth,
                       int32_t GraphicHeight, bool ShowText, TCellHAlign GHAlign, TCellVAlign GVAlign,
                       TAlignment HAlign, TVAlignment VAlign, bool WordWrap, bool FilterButton, int32_t ScrollPos);
  // The outer edges of the selection that pass the cell, and the resizer
  // square in the selection's bottom-right cell.
  void DrawSelectionRectangle(TCanvas* Canvas, int32_t ACol, int32_t RCol, int32_t ARow, const TRect& R);
  // A cell scroll bar whose page is less than its range, painted at the
  // cell's right edge, which moves left by its width; returns the cell's
  // scroll position (0 when no bar is painted).
  int32_t PaintCellScrollBar(TCanvas* Canvas, int32_t RCol, int32_t ARow, TRect& R);
  TScrollBar* FPaintScrollBar = nullptr; // hidden, made on first use, owned by the grid
  TColor FSelectionRectangleColor = clBlack;
  // The record's font colour, style, height and name, each when set.
  static void ApplyRecordFont(const TCellProperties* CP, TFont* AFont);
  // The cell's text as a number, when it is one.
  bool CellFloat(int32_t ACol, int32_t ARow, double& Value);

  std::unique_ptr<TControlLook> FControlLook;
  std::unique_ptr<TSortSettings> FSortSettings;
  std::unique_ptr<TSearchFooter> FSearchFooter;
  std::unique_ptr<THTMLPictureCache> FPictureCache;
  TPictureContainer* FPictureContainer = nullptr;
  std::unique_ptr<TNavigation> FNavigation;
  std::unique_ptr<TMouseActions> FMouseActions;
  std::unique_ptr<TSyncGrid> FSyncGrid;
  std::unique_ptr<TBands> FBands;
  std::unique_ptr<TFocusHelper> FFocusHelper;
  std::unique_ptr<TBackGround> FBackGround;
  std::unique_ptr<TFilter> FFilter;
  std::unique_ptr<TFilterEdit> FFilterEdit;
  std::unique_ptr<TGrouping> FGrouping;
  std::unique_ptr<TColumnSize> FColumnSize;
  std::unique_ptr<TFloatingFooter> FFloatingFooter;
  std::unique_ptr<TBalloonSettings> FBalloonSettings;
  std::unique_ptr<TShowModified> FShowModified;
  std::unique_ptr<TDragDropSettings> FDragDropSettings;
  std::unique_ptr<TRurHintInfo> FOfficeHint;
  std::unique_ptr<TAutoColor> FAutoColor;
  std::unique_ptr<TGridProgressAppearance> FProgressAppearance;
  std::unique_ptr<TFilterDropDown> FFilterDropDown;
  std::unique_ptr<TDragScrollOptions> FDragScrollOptions;
  std::unique_ptr<THoverButtons> FHoverButtons;
  std::unique_ptr<TFont> FFixedFont;
  std::unique_ptr<TFont> FActiveCellFont;
  std::unique_ptr<TFont> cf; // scratch font of GetCellFont
  std::unique_ptr<TStringList> FColumnHeaders;
  std::unique_ptr<TStringList> FRowHeaders;
  std::unique_ptr<TStringList> FLookupItems;
  std::unique_ptr<TBitmap> FRowIndicator;
  std::unique_ptr<TIntList> FSuppressColSizes;
  std::unique_ptr<TIntList> FSuppressRowSizes;
  std::unique_ptr<TIntList> FOrigColSizes;
  std::unique_ptr<TIntList> FColumnOrder;
  std::unique_ptr<TSortIndexList> FSortIndexes;
  std::unique_ptr<TCollection> FGridItems;
  std::unique_ptr<TCellGraphic> FCellGraphic; // the shared row check-box record
  mutable std::unique_ptr<TIntList> FHiddenRowLookup;
  TZurEvoderOzodCheck* FCellChecker = nullptr;
  TPopupMenu* FFixedDropDownMenu = nullptr;
  // The filter row's type menu and its pictures, one per filter type.
  std::unique_ptr<TImageList> FFltrList;
  std::unique_ptr<TPopupMenu> FFltrPopup;

  std::vector<bool> FVisibleCol;
  std::vector<int16_t> FAllColWidths;
  int32_t FNumHidden = 0;
  int32_t FFixedRowHeight = 21;
  int32_t FFixedRightCols = 0;
  int32_t FFixedFooters = 0;
  bool FFixedRowAlways = false;
  bool FFixedColAlways = false;
  bool FWordWrapEx = true;
  TAlignment FDefaultAlignment = taLeftJustify;
  TGridLook FLook = glXP;
  TColor FURLColor = 0x00FF0000;
  bool FURLShow = false;
  bool FURLShowInText = false;
  bool FURLFull = false;
  int32_t FUpdateCount = 0;
  bool FEditChange = false;
  bool FBlockCellChanging = false;
  bool FBlockFilterUpdate = false;
  bool FDesignDrop = false;
  // Fixed-cell gradient colours.
  TColor FZURGrad[FixedGradientCount];
  // The paint state the mouse handling keeps: the fixed cell under the
  // mouse, the column being moved, the mouse held on a fixed cell, the
  // fixed cell's drop-down pressed, the mouse held down anywhere.
  int32_t FHoverFixedX = -1;
  int32_t FHoverFixedY = -1;
  int32_t FMoveCell = -1;
  bool FMouseDownMove = false;
  bool FDropDownDown = false;
  bool FMouseDown = false;
  // Screen scale; the colour tones of the metro look. (FEditing, an inplace
  // editor is open, is the editing host's.)
  double FDPIScale = 1.0;
  // While a print draws cell graphics: pictures stretch by FDPIScale, so
  // that they keep their screen size on paper at any printer resolution.
  bool FPrintingGraphics = false;
  // Meanwhile the printed cell's shading, top and bottom colours (both the
  // page's white where the cell prints no background): a picture lies on
  // it.
  TColor FPrintShadeFrom = clWhite;
  TColor FPrintShadeTo = clWhite;
  TColorTones FTones;
  // The character shown for a password.
  QChar FPasswordChar = u'*';

public:
  // A cell with a graphic shows no text; with a drawing event assigned,
  // the application draws the text in place of the grid.
  bool NoImageAndText() const { return FNoImageAndText; }
  void SetNoImageAndText(bool Value) { FNoImageAndText = Value; }
  bool NoDefaultDraw() const { return FNoDefaultDraw; }
  void SetNoDefaultDraw(bool Value) { FNoDefaultDraw = Value; }

private:
  bool FNoImageAndText = false;
  bool FNoDefaultDraw = false;
  bool FUseDisabledFont = true;
  // The vertical text format of the last drawn cell.
  uint32_t FVAlign = 0;
  int32_t FFixedRowsMin = 0;
  int32_t FFixedColsMin = 0;
  int32_t FMaxRowCount = 0;
  int32_t FMaxColCount = 0;
  // Above 0 while SetRowCountAtEnd runs.
  int32_t FRowCountAtEnd = 0;
  int32_t FFilterLevel = 0;
  bool FEditDisable = false;
  bool FLoaded = false;
  // What the search panel set (SetSearchPanelState).
  String FSearchText;
  bool FSearchHighlightDown = false;
  bool FSearchMatchCase = false;

  // ==== Editing, selection, focus, keys and navigation ==============================
  // Columns are display columns and rows display rows unless a name or a
  // comment says real; the cell events get display coordinates except where
  // noted (OnCellValidate, OnComboChange and the editor events get the real
  // column, as the cell store and the editor kinds are addressed by it).
  //
  // Moving the current cell (keys, clicks, Col and Row) asks SelectCell,
  // which validates an open special editor, switches the framework's editing
  // option on for editable cells and off for read-only ones, fires
  // OnColChanging, OnRowChanging and OnCellChanging (any may refuse) and
  // afterwards OnRowChanged. Editing: F2, Return, a typed character or a
  // click opens the editor that CanEditShow chooses by the cell's editor kind
  // (OnGetEditorType); the text kinds get the text editor (TRurInplaceEdit),
  // which asks OnGetEditorProp once it shows. Leaving the cell validates the
  // text (OnCellValidate may change or refuse it; a refusal keeps the editor
  // on the cell with the old text, and shows the InvalidEntry balloon), then
  // writes it into the cell's real column, fires OnCellsChanged,
  // OnEditingDone and, once the key or click is handled, OnEditCellDone.
  // BeginUpdate/EndUpdate nest and stop painting in between. Tab walks the
  // visitable cells (TabEdit), appending a row at the end with
  // Navigation.AdvanceInsert.
public:
  // ---- Cell selection and event dispatch.
  virtual void DoCellChanging(int32_t NewCol, int32_t NewRow, bool& Allow);
  void UpdateActiveCells(int32_t OldCol, int32_t OldRow, int32_t NewCol, int32_t NewRow);
  bool ShouldHandleTab() override;
  bool CanTabToNextRow() override;
  virtual bool CanShowFixedDropDown(int32_t ACol);
  // Reports the scroll of the cell under the cell scroll bar; the
  // arguments are what the bar was told, the event takes the bar's own.
  void DoCellScroll(int32_t ACol, int32_t ARow, int32_t AMax, int32_t AMin, int32_t APos) override;
  void RichSelChange(TObject* Sender) override;
  void DoCheckBoxClick(int32_t ACol, int32_t ARow, bool State) override;
  void DoClickCell(int32_t ARow, int32_t ACol) override;
  virtual void DoClickSort(int32_t ACol);
  virtual void DoClipboardPasteDone(const TGridRect& CellRect);
  // OnPrintGetPageNum: the text printed as the number of a page.
  virtual void DoGetPrintPageNum(int32_t PageNum, int32_t PageColNum, String& PageNumString);
  void DoStartBlockFocus() override;
  void DoEndBlockFocus() override;
  // Runs SelectCell on the current cell.
  void Select();
  // A left click 2 pixels inside the cell's top-left corner, without the
  // mouse events: it makes the cell current and opens its editor.
  void ForceMouseOnCell(int32_t ACol, int32_t ARow) override;

  // ---- Update locking: BeginUpdate and EndUpdate nest (also while the grid
  // is hidden); painting stops at the first BeginUpdate and the EndUpdate
  // that brings the count back to 0 paints the grid once. StartUpdate and
  // ResetUpdate only count.
  void StartUpdate();
  void ResetUpdate();
  bool IsUpdating() const { return FUpdateCount > 0; }
  bool LockUpdate() const { return FUpdateCount != 0; }
  void SetLockUpdate(bool Value);

  // ---- The grid timer: every 500 ms from the window's creation (timer id
  // GridTimerID) it counts ticks, ends the incremental search after two
  // seconds without typing, moves to the cell under the pointer with
  // Hovering, and blinks "<BLINK>" cells with EnableBlink.
  static constexpr uint32_t GridTimerID = 111;
  void WMTimer(uint32_t TimerID);
  // The range selection's scroll timer: a partly shown last row ends the
  // selection with NoAutoRangeScroll, and the view and the current row stay
  // where they were with NoScrollOnPartialRow.
  void SelectionScrollTick() override;
  int32_t TimerTicks() const { return FTimerTicks; }
  bool GridBlink() const { return FGridBlink; }
  // The incremental search text typed so far (the timer clears it after
  // two seconds without typing).
  String SearchInc() const override { return FSearchInc; }
  void SetSearchInc(const String& Value) override { FSearchInc = Value; }

  // ---- Editors shown and hidden.
  void ShowInplaceEdit() override;
  // Fires OnEditingDone, hides the editor and posts the message that fires
  // OnEditCellDone (ACol, ARow) once the current message is handled.
  void DoneEditing(int32_t ACol, int32_t ARow) override;
  // A special editor ends its edit with Key (Return, Tab or an arrow): the
  // editor goes, the grid takes the key and the focus.
  void DoneInplaceEdit(uint16_t Key, TShiftState Shift) override;
  // Shows the editor of the current cell as F2 would.
  void ShowCellEdit();
  void HideCellEdit();
  // Puts the text the current cell had when editing began back.
  void RestoreCache() override;
  // The special editor of kind EditControl on the cell, and its value
  // written back (to the real column) as it goes.
  void ShowEditControl(int32_t ACol, int32_t ARow);
  void HideEditControl(int32_t ACol, int32_t ARow);
  TRurInplaceEdit* GetInplaceEditor() const;
  // The kind of the editor now shown; edNone while no editor is up.
  TEditorType CurrentEditor() const { return EditMode ? EditControl : edNone; }

  // ---- Validation.
  // Captures the cell's text (real column) that validation compares with.
  void InitValidate(int32_t ACol, int32_t ARow) override;
  bool ValidateCell(const String& NewValue) override;
  virtual bool ValidateCellWide(const String& NewValue);
  virtual void UpdateCell(int32_t ACol, int32_t ARow);
  virtual void CellsLoaded();
  void RegisterNotifier(TGridChangeNotifier* Item);
  void UnRegisterNotifier(TGridChangeNotifier* Item);
  // One selection listener at a time: registering replaces the one kept,
  // unregistering lets go of it whichever listener is named.
  void RegisterSelListener(std::shared_ptr<ITZurEvoderOzodSelect> AListener) { FISelect = std::move(AListener); }
  void UnRegisterSelListener(const std::shared_ptr<ITZurEvoderOzodSelect>&) { FISelect.reset(); }
  bool AlwaysValidate() const { return FAlwaysValidate; }
  void SetAlwaysValidate(bool Value) { FAlwaysValidate = Value; }
  // A validated edit changed a cell.
  bool Modified() const { return FGridModified; }
  void SetModified(bool Value) { FGridModified = Value; }
  // Modified rows are with the row state; this clears their marks.
  void ClearModifiedRows();

  // ---- Cells as the editors read and write them (display columns; the
  // text lives in the real column of the base cell).
  // The stored text of the current base cell, or with virtual cells
  // (FVirtualCells) the text as displayed (GetCurrentDisplCell).
  String GetCurrentCell() override;
  virtual String GetCurrentDisplCell();
  void SetCurrentCell(const String& Value) override;
  void SetEditCell(const String& Value) override;
  virtual String GetEditCell(int32_t ACol, int32_t ARow);
  void UpdateEditingCell(int32_t ACol, int32_t ARow, const String& Value) override;
  // Real column: a check box, radio or (without
  // Navigation.AllowEditButtonCells) button that clicks operate.
  bool HasStaticEdit(int32_t ACol, int32_t ARow) override;

  // ---- Window messages and notifications.
  // What the combo editor tells the grid (1 selection change, 5 edit
  // change, 7 drop-down, 8 close-up).
  void ComboNotify(TCustomComboBox* Source, uint16_t Code) override;
  void EditorTextChanged() override;
  void InvalidateGridRect(const TGridRect& R) override;
  void ResetFixedCellHighlight();
  void EllipsClick(const String& Value, String& Result) override;
  void UnitChanged(TObject* Sender, const String& NewUnit) override;
  // The grid's combo, check-box and button editors, made with the grid
  // (children owned by it).
  TGridCombo* EditCombo() const;
  TGridCheckBox* EditCheck() const;
  TGridButton* GridButton() const;
  // The edit-with-button and unit editors, made with the grid.
  TGridEditBtn* EditBtn() const;
  TGridUnitEditBtn* UnitEditBtn() const;
  void EditorFocusHelper(bool Show) override;
  // The date (and time) picker and the date-and-time picker, made on first
  // use.
  TGridDatePicker* EditDate();
  TGridDateTimePicker* EditDateTime();
  TGridDatePicker* GetDateTimePicker() { return EditDate(); }
  // The grid's version packed as major, minor, release and build bytes, and
  // as text ("8.4.0.3 Sep, 2018").
  static int32_t GetVersionNr();
  static String GetVersionString();
  // Loads the program's icon resource Name (type "ICON": an icon file or
  // any picture form the platform reads) into Icon; without such a
  // resource Icon stays as it was. The program is its only module, so no
  // module is named.
  static void LoadIconFromRes(TIcon* Icon, const String& Name);
  // Names of cells a descendant offers; none here.
  virtual TStringList* CellNameList() { return nullptr; }
  // A column dragged out of a column-chooser list: its column, the item
  // and the list, for the grid's drop target. -1: none.
  void OleColumnDragStart(int32_t ACol, int32_t AIndex, TObject* AList);
  // The Bands settings changed: the grid paints them again.
  void BandsChanged(TObject* Sender);
  int32_t OleDragCol() const { return FOleDragCol; }
  int32_t OleDragIndex() const { return FOleDragIndex; }
  TObject* OleDragList() const { return FOleDragList; }
  // The grid's drop target, made and registered for the grid's window when
  // DragDropSettings' OleDropTarget is switched on (nullptr while off).
  TGridDropTarget* GridDropTarget() const { return FGridDropTarget.get(); }
  bool OleDropRegistered() const { return FOleDropRegistered; }
  // What switching OleDropTarget does: on releases an earlier target and
  // registers a new one, off revokes the registration. Only stored while
  // designing.
  void OleDropTargetChanged(bool Value);
  // The drop indicators: the arrow left of a drop's target row and the
  // arrows above and below a dragged column's drop position (screen
  // coordinates), and the header button that carries a dragged column's
  // caption. Hidden; made on first use.
  // The colour of the four arrows that mark where a carried column or row
  // drops (lime green at first); read from the up arrow.
  TColor ArrowColor();
  void SetArrowColor(TColor Value);
  TArrowWindow* ArwL();
  TArrowWindow* ArwD();
  TArrowWindow* ArwU();
  TArrowWindow* ArwR();
  THeaderDragButton* MoveButton();
  // The floating copy of dragged cells while this grid's drag runs.
  TNoActiveForm* MoveForm() const;
  // The hidden rich edit that converts rich cell text, and the inplace
  // editor of edRichEdit cells; made on first use.
  TRurRichEdit* GetRichEdit();
  TRurRichEdit* EditRichEdit();
  TRurRichEdit* GetInplaceRichEdit() { return EditRichEdit(); }
  // Lets the mouse pass through a window to what lies beneath it.
  static void SetTranspWindow(TWinControl* Window);
  // Loads a cell's rich text (real column) into the rich edit, and the
  // rich edit's content as a cell text (RTF).
  void CellToRich(int32_t ACol, int32_t ARow, TRurRichEdit* Rich);
  // Draws the rich text of a cell (real column) in ARect, inside the
  // grid's rich-text offset; a selected cell's text takes the selection
  // text colour unless SelectionRTFKeep.
  void RTFPaint(int32_t ACol, int32_t ARow, TCanvas* Canvas, const TRect& ARect);
  // The size the rich text of a cell (real column) asks for, laid out
  // Width pixels wide when the grid wraps words.
  TPoint RichTextExtent(int32_t ACol, int32_t ARow, int32_t Width);
  // The name, size and style of the font a rich text cell starts in (the
  // grid's font where the text names none) into AFont.
  void RichTextFont(int32_t ACol, int32_t ARow, TFont* AFont);
  String RichToString(TRurRichEdit* Rich);
  void RichToCell(int32_t ACol, int32_t ARow, TRurRichEdit* Rich);
  bool FocusChangeInvoked() const override { return InvokedFocusChange; }
  // The drop-down editor of a kind (edTrackbarDropDown..edControlDropDown),
  // made on first use when the drop-down editors are registered; nullptr
  // otherwise.
  TWinControl* DropDownEditor(TEditorType Kind);
  // The colour and image pickers (TGridColorDropDown, TGridImageDropDown of
  // the drop-down editors), as DropDownEditor makes them.
  TWinControl* EditColorPicker() { return DropDownEditor(edColorPickerDropDown); }
  TWinControl* EditImagePicker() { return DropDownEditor(edImagePickerDropDown); }
  // The link that edCustom cells are edited through; not owned, cleared
  // when it goes.
  TEditLink* EditLink() const override { return FEditLink; }
  void SetEditLink(TEditLink* Value);

  // ---- Keys.
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  // A typed character while the grid has the focus: with goEditing any
  // printable character (or Backspace) opens the cell's editor holding it;
  // with Alt, the accelerators of the search footer's buttons.
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  // Key releases: AlwaysEdit opens the editor of the cell reached, the
  // disjunct cell selection follows Shift and Space.
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  // An accelerator character of the search footer's forward, backward and
  // highlight buttons, while the footer shows: true when one ran.
  bool CMDialogChar(char16_t Key);
  // The floating footer's panel and the canvas it paints on.
  TFooterPanel* GetFooterPanel() const { return FFooterPanel; }
  TCanvas* GetFooterCanvas() const;
  // A cell that HoverFixedCells gives hover effects: the fixed columns with
  // hfAll and hfFixedColumns, the fixed rows with hfAll and hfFixedRows.
  bool HoverFixedCell(int32_t ACol, int32_t ARow) const;
  // True while OnGetCellBorder draws borders of its own: the old
  // selection's rows are then repainted when the current cell moves.
  bool HasCustomCellBorder() override { return static_cast<bool>(OnGetCellBorder); }
  void SelectionChanged(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) override;

  // ---- Navigation and tabbing.
  bool CanVisitCell(int32_t ACol, int32_t ARow);
  int32_t FirstCellInRow(int32_t ARow);
  int32_t LastCellInRow(int32_t ARow);
  int32_t FixedColsVis();
  int32_t NumFixedRightVis();
  // These make the edge row or column current when it is hidden.
  int32_t FirstVisRow();
  int32_t FirstVisCol();
  int32_t LastVisRow();
  int32_t LastVisCol();
  int32_t NextCol(int32_t ACol);
  int32_t NextCol(int32_t ACol, bool Forward);
  int32_t NextRow(int32_t ARow);
  TPoint NextVisitableCell(int32_t ACol, int32_t ARow);
  // False when the Tab was handed on to the next control.
  bool TabEdit(bool Backward) override;
  void TabToNextRowAtEnd() override;
  bool IsOnLastRow();
  void AppendLastRow() override;
  // The step to the next cell after an edit ends with Return, from the
  // display cell (ACol, ARow) in Navigation.AdvanceDirection: nothing
  // unless Navigation.AdvanceOnEnter or Force. Merged cells are passed as a
  // whole; at the end of the grid it wraps (AdvanceOnEnterLoop) or appends
  // a row or a column (AdvanceInsert, OnCanAddRow, OnCanAddCol); cells that
  // cannot be edited are passed over (AdvanceSkipReadOnlyCells) until the
  // walk comes back round; OnAutoAdvance and OnCellChanging may redirect or
  // refuse the move. InEdit: the step follows an edit, so the new cell's
  // control takes the focus or, with AllowAutoEdit and AdvanceAutoEdit (or
  // a cell operated by clicks), its editor opens. Repeating: the call
  // repeats a step, which ends at the cell the first one started from.
  // Forward: False for Shift+Return.
  void AdvanceEdit(int32_t ACol, int32_t ARow, bool InEdit, bool Repeating, bool Forward, bool AllowAutoEdit,
                   bool Force) override;
  TAutoAdvanceEvent OnAutoAdvance;

  // ---- Row filtering by the conditions of Filter: a row that fails is
  // hidden (FilterType ftHide: one more level of the row store, which
  // RemoveLastFilter brings back) or suppressed (ftSuppress). An expression
  // condition nested too deep raises EFilterExpressionError from
  // MatchFilter and ApplyFilter before any row is hidden, and leaves
  // FilterActive off.
  virtual bool MatchFilter(int32_t ARow);
  void FilterRow(int32_t ARow);
  void ApplyFilter();
  // Removes the last hide level and the last condition; true while more
  // than one level remains.
  bool RemoveLastFilter();
  // Narrowing the rows down as a text is typed: each added character
  // filters the rows left on (a level of its own), a removed one takes the
  // last level back, an empty text shows every row. AColumn -1 looks at
  // the whole row.
  void NarrowDown(const String& ACondition, TNarrowDownOptions AOptions, int32_t AColumn);
  void NarrowDown(const String& ACondition, bool DoRemoveAccented, int32_t AColumn);
  void NarrowDown(const String& ACondition, int32_t AColumn);
  // Narrowing down matches at the start of a cell instead of anywhere.
  bool NarrowDownFromStart() const { return FNarrowDownFromStart; }
  void SetNarrowDownFromStart(bool Value) { FNarrowDownFromStart = Value; }
  std::function<void(TObject* Sender, int32_t ARow, bool& AcceptRow)> OnCustomFilter;
  TGridProgressEvent OnFilterProgress;
  // The filter drop-downs' handlers: a value chosen in the list
  // (ItemIndex of FilterList) becomes the column's condition; a check
  // clicked in the check list makes one condition of every value ticked.
  // FilterColumn names the column; it is forgotten after a choice.
  virtual void FilterSelect(TObject* Sender, int32_t ItemIndex);
  virtual void FilterCheck(TObject* Sender, int32_t ItemIndex);
  // The list closed with Escape: the grid takes the focus back.
  virtual void FilterClose(TObject* Sender);
  // The check list's own items, rather than FilterList, give the values.
  bool FilterIncremental() const { return FFilterIncremental; }
  void SetFilterIncremental(bool Value) { FFilterIncremental = Value; }
  // The conditions in an INI file (section FILTER, then ITEM0, ITEM1 ...);
  // loading replaces them when the file holds any and does not apply them.
  // Neither reports a file that cannot be written or read.
  void SaveFilter(const String& FileName);
  void LoadFilter(const String& FileName);
  std::function<void(TObject* Sender, int32_t Column, int32_t ItemIndex, const String& FriendlyName,
                     String& FilterCondition)>
      OnFilterSelect;
  std::function<void(TObject* Sender, int32_t Column, int32_t ItemIndex, const String& FriendlyName,
                     String& FilterCondition, TCheckListBox* CheckList)>
      OnFilterCheck;
  std::function<void(TObject* Sender, int32_t Column, int32_t ItemIndex, bool State, TCheckListBox* CheckList)>
      OnFilterCheckClick;
  std::function<void(TObject* Sender, int32_t Column, int32_t ItemIndex, bool State, TCheckListBox* CheckList)>
      OnFilterCheckMouseDown;
  // Moves the edit of a cell's inline form controls (display cell) from
  // control ID to the next one that takes typing; after the last, the grid
  // takes the focus.
  void AdvanceHTMLEdit(int32_t ACol, int32_t ARow, const String& ID);

  // ---- Inline form controls of mini-HTML cells. A press toggles a CHECK,
  // sets a RADIO and holds a BUTTON down until the release; EDIT, PASSWORD,
  // MASK and COMBO controls open an edit box or combo box over the control
  // (ControlEnter, R in client coordinates, RCol the real column) whose
  // text goes into the control's VALUE when it closes (ControlExit).
  void ControlEnter(const String& CellText, const String& CtrlType, const String& CtrlID, const String& CtrlVal,
                    const TRect& R, int32_t DCol, int32_t RCol, int32_t ARow);
  void ControlExit(TObject* Sender);
  void ControlComboSelect(TObject* Sender);
  // The cell (real column, row) and ID of the control being edited or held.
  TPoint CtrlXY() const { return FCtrlXY; }
  String CtrlID() const { return FCtrlID; }
  bool CtrlEditing() const { return FCtrlEditing; }
  // nullptr until the first control edit.
  TControlEdit* InlineEditControl() const { return FEditControl; }
  TControlCombo* InlineComboControl() const { return FComboControl; }
  // Follows an anchor as a click does when AutoHandle stays on: "CELL://"
  // and a cell name moves the cursor there (nothing outside the grid); a
  // web or mail address opens with the desktop; anything else, a local
  // program above all, is left to OnAnchorClick.
  void OpenAnchor(const String& Anchor);
  TCellControlEvent OnControlClick;
  TCellControlEvent OnControlEditDone;
  TCellComboControlEvent OnControlComboList;
  TCellComboControlSelectEvent OnControlComboSelect;

  // ---- Finding and replacing text. Cells are display cells (column,
  // row); (-1, -1) is no cell. A find walks the range its options choose
  // (normal cells, all cells, the current or preset row or column, the
  // selection), row by row (fnDirectionLeftRight) or column by column,
  // forward or backward, and stops at the first cell whose text matches. It
  // never wraps round. From (-1, -1) it examines the first cell of the walk
  // itself, from any other cell the one after it. None raises for an empty
  // grid or range.
  TPoint Find(TPoint StartCell, const String& S, TFindParams FindParams);
  // The same over the cells' wide text ("|\" cells decoded).
  TPoint FindWide(TPoint StartCell, const String& S, TFindParams FindParams);
  // Find from (-1, -1), and on from the last cell found with the same text
  // and options; both store their result in SearchCell.
  TPoint FindFirst(const String& S, TFindParams FindParams);
  TPoint FindNext();
  // The first match, with the number of all matches; leaves SearchCell at
  // (-1, -1).
  TPoint FindAll(const String& S, TFindParams FindParams, int32_t& NumResults);
  // Replaces OrigStr by NewStr in every matching cell; the number of cells
  // whose text changed.
  int32_t Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams);
  // The first normal row (display index) whose cells in Columns satisfy
  // every condition, -1 for none; FindMultiNext goes on after it. Arrays
  // of different lengths raise Exception "Array size of parameters not
  // matching" before anything changes.
  int32_t FindMulti(const std::vector<String>& Conditions, const std::vector<int32_t>& Columns,
                    const std::vector<TMultiSearchType>& SearchTypes, const std::vector<bool>& CaseSensitive,
                    bool IgnoreHTML, bool AutoGoto);
  int32_t FindMultiNext();
  // The first row from FixedRows whose sort-column text, stripped of
  // markup, starts with S (upper case); -1 for none.
  int32_t Search(const String& S) override;
  TPoint SearchCell() const;
  int32_t FindCol() const;
  void SetFindCol(int32_t Value);
  int32_t FindRow() const;
  void SetFindRow(int32_t Value);
  TFindParams FindParams() const;

  // ---- The search footer: a panel across the bottom of the grid while
  // SearchFooter.Visible (made when first shown; nullptr before), searching as one types (or narrowing the rows
  // down), finding on forward and backward with wrap-around, counting
  // matches and highlighting them.
  TSearchPanel* SearchPanel() const { return FSearchPanel; }
  // The panel's handlers: the edit's change, find next and previous (the
  // buttons, Return and Ctrl+Return in the edit, the accelerators), close,
  // highlight and match case.
  void SearchEditChange(TObject* Sender);
  void SearchForward(TObject* Sender);
  void SearchBackward(TObject* Sender);
  void SearchExit(TObject* Sender);
  void SearchHighLight(TObject* Sender);
  void SearchMatchCase(TObject* Sender);
  // Applies SearchFooter's settings to the panel, and places it.
  void SearchChanged(TObject* Sender);
  void UpdateSearchPanel();
  // The search panel's top: above the horizontal scroll bar when one shows.
  int32_t SearchPanelTop() const;
  // While the search footer shows, the client area ends where its panel
  // begins: pointer tests (wheel, hover) and "above the panel" measures
  // leave the panel and a horizontal scroll bar under it out.
  TRect ClientRect() const override;
  void SetColEx(int32_t Value) override;

  // ---- The clipboard: cells as tab-separated text (rows ending in CR LF
  // when more than one), beside it the grid stream ("TZurEvoderOzod Cells")
  // and the top-left cell's rich text when enabled.
  void CopyToClipBoard();
  void CopySelectionToClipboard();
  void CutToClipboard();
  void CutSelectionToClipboard();
  void CopyFunc(const TGridRect& Rect, bool Disjunct);
  String CopyFuncStr(const TGridRect& Rect, bool Disjunct);
  // The grid's HTML export as HTML and as its plain text.
  void CopyToClipBoardAsHTML();
  virtual void CorrectSelection();
  String SelectionAsText() { return CopyFuncStr(Selection(), false); }
  void SetSelectionAsText(const String& Value);
  // Multi-line cells are copied with their line breaks as character 11,
  // quoted, as spreadsheets read them.
  bool ExcelClipboardFormat() const { return FExcelClipboardFormat; }
  void SetExcelClipboardFormat(bool Value) { FExcelClipboardFormat = Value; }
  TPoint ClipTopLeft() const { return FClipTopLeft; }
  TClipOperation ClipLastOp() const { return FClipLastOp; }
  // True from a paste of the whole clipboard (PasteFromClipboard) until a
  // paste over the selection: pasted rows are then announced as new rows.
  bool PasteAll() const { return FPasteAll; }

  void PasteFromClipboard();
  void PasteSelectionFromClipboard();
  // The number of cells handled; Cols and Rows the size pasted.
  int32_t PasteFunc(int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows);
  int32_t PasteText(int32_t ACol, int32_t ARow, const String& Text, int32_t& Cols, int32_t& Rows);
  // X the most fields of a line, Y the lines less one (a final line break
  // does not count).
  static TPoint PasteSize(const String& Text);
  virtual void PasteInCell(int32_t ACol, int32_t ARow, const String& Text);
  virtual void PasteNotify(const TPoint& FromTopLeft, const TRect& ToRect, TClipOperation LastOp);
  virtual void PasteStart() {}
  virtual void PasteDone() {}
  // AllowFmtClipboard of the navigation settings.
  virtual bool DoAllowFmtPaste();
  // Pastes a grid stream at (ACol, ARow); a damaged stream raises before
  // the grid changes.
  int32_t PasteBinFunc(const QByteArray& Bytes, int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows);

  // ---- Settings of the text editor (the others are published above).
  bool InValidCharSet(char16_t Ch) const override { return Ch < 256 && FValidCharSet[Ch]; }
  void SetValidCharSet(const String& Chars);
  bool ForceDecimalSeparator() const override { return FForceDecimalSeparator; }
  void SetForceDecimalSeparator(bool Value) { FForceDecimalSeparator = Value; }
  bool SizeWhileTypingHeight() const override;
  bool SizeWhileTypingWidth() const override;
  bool EditCellSet() const override { return FEditCellSet; }
  void WithoutSizeSync(const std::function<void()>& Action) override;

  // ---- Hooks for descendants, empty here.
  void Edit_WMKeyDown(uint16_t&, TShiftState) override {}
  void EditKeyDown(uint16_t&, TShiftState) override {}
  void EditProgress(const String&, TPoint, int32_t) override {}
  void SetCellSelectMode(bool) override {}
  void DoF2Edit() override {}
  void UpdateOnSelection(const TGridRect&) override {}

  // ---- The events the editors fire through the grid.
  void DoEditChange(int32_t ACol, int32_t ARow, const String& Value) override;
  void DoDblClickCell(int32_t ARow, int32_t ACol) override;
  void DoEndRowSize(int32_t ARow) override;
  void DoGridKeyDown(uint16_t& Key, TShiftState Shift) override;
  void DoClipboardCopy(TObject* Sender, bool& Allow) override;
  void DoClipboardCut(TObject* Sender, bool& Allow) override;
  void DoClipboardPaste(TObject* Sender, bool& Allow) override;
  void DoClipboardBeforePasteCell(TObject* Sender, int32_t ACol, int32_t ARow, String& Value, bool& Allow) override;
  void DoClipboardAfterPasteCell(TObject* Sender, int32_t ACol, int32_t ARow, const String& Value) override;

  TColChangingEvent OnColChanging;
  TCellChangingEvent OnCellChanging;
  // Once per row that became current (SelectCell, SetRowEx).
  TRowChangedEvent OnRowChanged;
  TCellValidateEvent OnCellValidate;
  TCellValidateWideEvent OnCellValidateWide;
  TNotifyEvent OnEditingDone;
  TEditCellDoneEvent OnEditCellDone;
  TComboChangeEvent OnComboChange;
  TComboObjectChangeEvent OnComboObjectChange;
  TFilterEditUpdateEvent OnFilterEditDone;
  TUnitChangedEvent OnUnitChanged;
  // A colour or image drop-down closed: the handler may change what is
  // written into the cell.
  TColorSelectedEvent OnColorSelected;
  TImageSelectedEvent OnImageSelected;
  // A colour or image was chosen in an open drop-down editor.
  TColorSelectEvent OnColorSelect;
  TImageSelectEvent OnImageSelect;
  // A button of an open drop-down editor's header or footer was clicked.
  TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
  TDropDownButtonClickEvent OnDropDownFooterButtonClick;
  // The memo editor's text goes into the current cell while the user types.
  void DoMemoChanged(TObject* Sender);
  void DoHeaderButtonClick(TObject* Sender, int32_t ButtonIndex);
  void DoFooterButtonClick(TObject* Sender, int32_t ButtonIndex);
  TClipboardEvent OnClipboardCopy;
  TClipboardEvent OnClipboardCut;
  TClipboardEvent OnClipboardPaste;
  TClipboardPasteCellEvent OnClipboardBeforePasteCell;
  TClipboardAfterPasteCellEvent OnClipboardAfterPasteCell;
  // A pasted field in the grid's encoded wide-text form (EncodeWideStr)
  // reaches these instead, decoded; what the handler leaves is encoded
  // again before it is stored.
  TClipboardPasteCellEvent OnClipboardBeforePasteWideCell;
  TClipboardAfterPasteCellEvent OnClipboardAfterPasteWideCell;
  TClipboardDoneEvent OnClipboardCutDone;
  TClipboardDoneEvent OnClipboardCopyDone;
  TClipboardDoneEvent OnClipboardPasteDone;
  TSelectionChangedEvent OnSelectionChanged;
  TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
  TFixedDropDownEvent OnFixedDropDownClick;
  // The selection moved in the rich text inplace editor.
  TNotifyEvent OnRichEditSelectionChange;
  // A cell with its own scroll range was scrolled with its scroll bar.
  TScrollCellEvent OnScrollCell;
  TNotifyEvent OnStartBlockFocus;
  TNotifyEvent OnEndBlockFocus;

protected:
  // Set by grids whose cells show texts made on demand (the display text
  // is the cell's value): the editors then start from the displayed text.
  bool FVirtualCells = false;
  bool CanEditShow() override;
  TInplaceEdit* CreateEditor() override;
  String GetEditText(int32_t ACol, int32_t ARow) override;
  void SetEditText(int32_t ACol, int32_t ARow, const String& Value) override;
  int32_t GetEditLimit() override;
  void InplaceEditChanged() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void Click() override;
  bool WidgetEvent(QObject* Watched, QEvent* Event) override;
  void WMSetFocus();
  void WMKillFocus();
  // The search panel lies over the last rows while it shows.
  int32_t CoveredBottom() const override;

private:
  // AdvanceEdit's parts: the cell one step on from (ACol, ARow), false when
  // the walk ends there; whether a target can take an edit; and what
  // follows the move after an edit.
  bool AdvanceTarget(int32_t& ACol, int32_t& ARow, bool Forward);
  friend class TGridFinding;
  // Finding's own state (GridFinding.h), made with the grid.
  std::unique_ptr<TGridFinding> FFinding;
  // The keys and the cursor's walk (GridKeys.h), made with the grid.
  std::unique_ptr<TGridKeys> FKeys;
  // What the keys ask of the grid beyond its own members (GridKeysHost.h).
  TBaseGrid& KeysGrid() override { return *this; }
  void DefaultWMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void DefaultKeyDown(uint16_t& Key, TShiftState Shift) override;
  void DefaultKeyPress(char16_t& Key) override;
  bool FormPreviewsKeys() const override;
  bool FloatingFooterVisible() const override;
  bool SearchFooterVisible() const override;
  TSearchPanel* ShownSearchPanel() const override;
  void MoveCursorTo(int32_t ACol, int32_t ARow) override;
  void SetSelectForced(bool Value) override { FForceSel = Value; }
  void DoAutoAddRow(int32_t ARow) override;
  bool EditOpen() const override { return FEditing; }
  bool EditorUp() const override { return EditMode; }
  bool EditingEnabled() const override { return (Options() & GridOptionBit(goEditing)) || FEditDisable; }
  TShiftState LastCharShift() const override { return FKeyShift; }
  TGridRect& MoveSelection() override { return FMoveSelection; }
  void SetSelectionEventsBlocked(bool Value) override { FBlockSelChange = Value; }
  void MarkSelectionChanged() override
  {
    FSelChange = true;
    FDisSelection = Selection();
  }
  void DoSelectionChanged(const TGridRect& R) override;
  void ResetRowSelectAnchor() override { FDisSelection.Top = -1; }
  void DoKeyPress(char16_t& Key) override;
  void RestartSearchIncTimeout() override { FSearchTics = 0; }
  // The reading of the selection (GridSelection.h), made with the grid.
  std::unique_ptr<TGridSelection> FSelection;
  // What it asks of the grid beyond its own members (GridSelectionHost.h).
  TBaseGrid& SelectionGrid() override { return *this; }
  std::vector<TGridCoord>& SelectedCellList() override { return FSelectedCells; }
  // The special cell editors and their controls (GridCellEditors.h), made with the grid.
  std::unique_ptr<TGridCellEditors> FCellEditors;
  // ---- What the cell editors ask of the grid (IGridCellEditorsHost).
  TGridEditHost& EditorsHost() override { return *this; }
  TBaseGrid& EditorsGrid() override { return *this; }
  TControlLook& EditorsLook() override { return *FControlLook; }
  bool FlatEditorLook() const override;
  bool RightToLeft() const override { return FBiDiMode == bdRightToLeft; }
  TGridDropDownHost& DropDownHost() override;
  TEditorType EditorKind() const override { return EditControl; }
  // EditorUp: the keys' member above serves the editors too.
  char16_t StartEditChar() const override { return FStartEditChar; }
  void ForgetStartEditChar() override { FStartEditChar = 0; }
  void OpenSpecialEdit() override;
  void MarkSpecialEditActive() override { FEditActive = true; }
  bool SpecialEditActive() const override { return FEditActive; }
  void BeginSpecialEditEnd() override;
  void FinishSpecialEditEnd() override;
  void ResetLastValidation() override { FLastValidation = true; }
  void TakeSpinButtonPress(bool& Up, bool& Down) override;
  void RememberOriginalDateTime(TDateTime Value) override { FOriginalDateTime = Value; }
  void AskStaticCellEditor(int32_t RCol, int32_t ARow) override { GetStaticCellEditor(RCol, ARow, EditControl); }
  String CurrentEditText(bool WithTags) override;
  String CellEditMask(int32_t ACol, int32_t ARow) override { return GetEditMask(ACol, ARow); }
  int32_t ComboTextLimit() const override { return FMaxComboLength; }
  String CheckText(bool Checked) const override { return Checked ? FCheckTrue : FCheckFalse; }
  void StoreInt(int32_t RCol, int32_t ARow, int32_t Value) override { SetInts(RCol, ARow, Value); }
  void StoreFloat(int32_t RCol, int32_t ARow, double Value) override { SetFloats(RCol, ARow, Value); }
  void StoreDate(int32_t RCol, int32_t ARow, TDateTime Value) override { SetDates(RCol, ARow, Value); }
  TColor CellColor(int32_t RCol, int32_t ARow) const override { return Colors(RCol, ARow); }
  void StorePickedColor(int32_t RCol, int32_t ARow, TColor Color, bool Shape) override;
  void StorePickedImage(int32_t RCol, int32_t ARow, int32_t Index) override { SetImageIdx(RCol, ARow, Index); }
  void LoadRichCell(int32_t RCol, int32_t ARow, TRurRichEdit* Rich) override { CellToRich(RCol, ARow, Rich); }
  String RichCellText(TRurRichEdit* Rich) override { return RichToString(Rich); }
  void LinkToGrid(TEditLink& Link) override;
  void DatePickerClosedUp() override;
  void DatePickerDroppedDown() override;
  void DatePickerEdited(const String& Value) override;
  void DateTimeEdited(TDateTime Value) override;
  bool CustomStrToDate(const String& Text, TDateTime& Value) override;
  void ColorSelected(TColor& Color, String& Value) override;
  void ImageSelected(int32_t& Index) override;
  void ReportSelectionChanged() override;
  // The selection at the last key release, which a Shift move of the
  // disjunct cell selection takes back out.
  TGridRect FKeyUpArea{-1, -1, -1, -1};
  void InitSearchPanel();
  void EnsureSearchPanel();
  void SearchForwardInt(bool Wrapped);
  void SearchBackwardInt(bool Wrapped);
  void SearchStepInt(bool Backward, bool Wrapped);
  // Repaints the searched column, or the grid when every column is.
  void RepaintSearchColumn();
  void SetSearchEditColor(TColor Value);
  TSearchPanel* FSearchPanel = nullptr;
  bool FNarrowDownFromStart = false;
  bool FFilterIncremental = false;
  bool FilterDropColumnValid() const;
  // A data check column's "Checked"/"Unchecked" entry as the column's own
  // check texts.
  String FilterDropCheckText(int32_t ACol, const String& Entry);
  bool FIsNarrowDown = false;
  String FLastFilter;
  int32_t FFilterFixedRows = 0;
  // Brings the rows of the last filter back (one level of hidden rows, or
  // every suppressed row), the fixed rows filtering took and the selection.
  void RestoreFilteredRows();
  void AddNarrowDownCondition(const String& ACondition, TNarrowDownOptions AOptions, int32_t AColumn);
  TPoint FCtrlXY{-1, -1};
  String FCtrlID;
  String FCtrlType;
  String FCtrlDownId;
  bool FCtrlEditing = false;
  TControlEdit* FEditControl = nullptr;
  TControlCombo* FComboControl = nullptr;
  bool AdvanceCanEdit(int32_t ACol, int32_t ARow);
  void AdvanceAfterMove(int32_t StartCol, int32_t StartRow, bool AutoEdit, bool Walking);
  // Made with the grid, and let go before the grid's parts are.
  void InitEditing();
  void DoneWithEditing();
  // The grid's registered messages, posted to its own message window.
  void PostGridMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam);
  intptr_t GridMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam);
  void StartGridTimer();
  void BlinkCells();
  void HoverToCell();
  bool EditorFocused() const;
  // The focus frame around the cell whose editing begins, when enabled.
  void ShowEditFocusHelper();
  // The key steps that belong to the cell controls, the clipboard and the
  // rows, and the events of a Tab's move, which the keys ask the grid for.
  void StaticControlKey(uint16_t Key, int32_t RCol) override;
  bool CellHoldsControls(int32_t ACol, int32_t ARow) override;
  bool ClipboardKey(uint16_t Key, TShiftState Shift) override;
  bool InsertDeleteKey(uint16_t Key, TShiftState Shift) override;
  bool MoveAllowed(int32_t NewCol, int32_t NewRow) override;
  // What an edit began with, taken as its validation starts: a handler that
  // moves the cursor captures the cell afresh (InitValidate).
  struct TEditStart {
    int32_t Col;     // display column
    int32_t RealCol; // its real column
    int32_t Row;
    bool Modified;
  };
  // False when there is nothing to validate (no edit open, or a validation
  // running); otherwise the edit is taken and FValidating raised.
  bool StartValidation(TEditStart& Start);
  // The refusal both validations share: the editor goes and comes back on
  // the edited cell with CellText (the handler's text, or the old one) in
  // the cell, and Modified is what it was before the edit.
  void ReopenRefusedEdit(const TEditStart& Start, const String& CellText, bool HandlerChanged);

  std::unique_ptr<TMessageWindow> FGridWindow;
  std::unique_ptr<TTimer> FGridTimer;
  // Per real row, 1 when modified (ShowModified's marks).
  std::unique_ptr<TIntList> FModifiedRows;
  std::unique_ptr<TIntList> FMergedColumns;
  std::vector<TGridChangeNotifier*> FNotifierList;
  std::shared_ptr<ITZurEvoderOzodSelect> FISelect;
  bool FValidCharSet[256] = {};
  String FInvalidCache;
  String FEditText;
  String FOldCellTextWide;
  String FEditFilterCondition;
  TGridRect FMoveSelection;
  int32_t FOldCol = -1;
  int32_t FOldRow = -1;
  // Images, lists and pictures that binary stream reads made for cells.
  std::vector<std::unique_ptr<TObject>> FBinCellObjects;
  int32_t FTimerTicks = 0;
  // The view's left column and top row as the last scroll left them
  // (TopLeftChanged); FOldTopRow is also set by a press.
  int32_t FOldLeftCol = 0;
  int32_t FEditFilterColumn = -1;
  uint8_t FEditFilterType = 0;
  bool FForceSel = false;
  bool FInvalidSel = false;
  bool FDisableChange = false;
  bool FGridBlink = false;
  bool FBlockFocus = false;
  bool FBlockKill = false;
  // Set while the grid puts its own border style sheet on its area: the
  // style change Qt then reports is no change of the application style.
  bool FSettingBorderSheet = false;
  bool InvokedFocusChange = false;
  bool FEntered = false;
  bool FIsEditHiding = false;
  bool FCtrlDown = false;
  bool FOldModifiedValue = false;
  // The grid changed by the operator since it was last marked saved.
  bool FGridModified = false;
  bool FLastValidation = true;
  bool FValidateDblClick = false;
  bool FAlwaysValidate = false;
  bool FSpecialEditor = false;
  bool FEditActive = false;
  bool FShowEditProcess = false;
  bool FEditStart = false;
  bool FBlockSelChange = false;
  bool FForceDecimalSeparator = false;
  String FSearchInc;
  int32_t FSearchTics = 0;
  // ==== end of editing, selection, focus, keys and navigation =====================

  // ==== Mouse press and release, cell control clicks, fixed-cell editing and the
  // ==== spin, combo, check-box and button editors =================================
  // A left press (WMLButtonDown) decides which of the grid's click behaviours
  // wins: a check box or radio button toggles, a radio group takes the item
  // under the mouse, a rating takes the value under it, a cell button is
  // pushed, disjunct rows, columns and cells are selected, a URL cell is
  // followed, and otherwise the base grid's own handling selects the cell;
  // with MouseActions.DirectEdit the editor opens at once. OnCanClickCell
  // may refuse the press altogether. The release (WMLButtonUp) finishes what
  // the press started: a pushed button fires OnButtonClick when released
  // over it, a click on the sort row sorts by its column (reversing, and
  // with SortSettings.UndoSort unsorting, on the next clicks), fixed cells
  // report OnFixedCellClick, check boxes and radio groups OnCheckBoxMouseUp
  // and OnRadioMouseUp. MouseDown and MouseUp add fixed-cell editing (a
  // transparent edit or combo over a header cell) and disjunct cell
  // selection. Display columns in the events unless the event names the
  // real one, as the spin, combo and check-box events of the cells do.

public:
  // The spin editor, made on first use (a child owned by the grid).
  TGridSpin* EditSpin();
  TGridSpin* GetSpinEdit() { return EditSpin(); }
  // The grid's own editors are part of it, not children a form stores.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TGridTransEdit* EditTrans() const { return FEditTrans; }
  TGridTransCombo* ComboTrans() const { return FComboTrans; }
  // The special editor up, the text editor while it edits, else nullptr.
  TWinControl* GetCellEditorControl();
  // The balloon for a refused entry, on the edit window of Editor (none
  // for a pick-only combo list), else on the editor itself.
  void ShowInvalidEntryBalloon(TWinControl* Editor);
  // Opens the fixed-cell editor on a fixed cell (display coordinates);
  // raises Exception "Cannot start fixed inplace editor in non-fixed cell"
  // for any other cell.
  void ShowFixedInplaceEdit(int32_t ACol, int32_t ARow);
  // A press on a radio group (real column) at XOff, YOff from the cell's
  // top-left corner selects the item there.
  void HandleRadioClick(int32_t ACol, int32_t ARow, int32_t XOff, int32_t YOff);
  virtual void DoFixedCellEdit(int32_t ACol, int32_t ARow, TGridFixedCellEditor& AEditor, TStringList* Values);
  // Hooks for descendants.
  virtual void UpdateSelectionRect(TGridRect&) {}
  virtual void CellSelect(int32_t, int32_t) {}

  TCanClickCellEvent OnCanClickCell;
  TFixedCellClickEvent OnFixedCellClick;
  TSelectionResizeEvent OnSelectionResize;
  TSelectionResizeEvent OnSelectionResized;
  TFloatSpinClickEvent OnFloatSpinClick;
  TDateTimeSpinClickEvent OnDateSpinClick;
  TDateTimeSpinClickEvent OnTimeSpinClick;
  TFixedEditEvent OnFixedEdit;

  // ---- What the special editors ask of the grid (TGridEditHost).
  TCustomGrid* EditGrid() override { return this; }
  int32_t GetFixedColsEx() const override { return FixedCols(); }
  int32_t GetColCountEx() const override { return ColCount(); }
  TPoint CellSpan(int32_t ACol, int32_t ARow) const override { return TBaseGrid::CellSpan(ACol, ARow); }
  void PostEditShow() override;
  void WMKeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoGridKeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoGridKeyPress(TObject* Sender, char16_t& Key) override;
  void DoComboChange(int32_t ACol, int32_t ARow, int32_t AItemIndex, const String& ASelection,
                     TObject* AObject) override;
  void DoSpinClick(int32_t ACol, int32_t ARow, int32_t AValue, bool UpDown) override;
  void DoFloatSpinClick(int32_t ACol, int32_t ARow, double AValue, bool UpDown) override;
  void DoDateSpinClick(int32_t ACol, int32_t ARow, TDateTime AValue, bool UpDown) override;
  void DoTimeSpinClick(int32_t ACol, int32_t ARow, TDateTime AValue, bool UpDown) override;

protected:
  void WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void WMLButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // The base state, which OnColumnSize (OnRowSize) may refuse.
  void CalcSizingState(int32_t X, int32_t Y, TGridState& State, int32_t& Index) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // The pointer's shape for the mouse at (X, Y) of the client area, after
  // each mouse message: the selection-mode and cell-selector cursors, a
  // cell's own cursor (DoSetCellCursor), the split cursors over the fixed
  // cells' sizing edges. The grid's Cursor property is left as it is.
  void WMSetCursor(int32_t X, int32_t Y);
  // Setting Cursor from outside ends a header selection mode; the grid sets
  // Invokedchange around its own cursor changes to keep it.
  void CursorChanged() override;
  // The floating footer shows the grid's colour too.
  void ColorChanged() override;
  bool Invokedchange = false;
  // The window lost the mouse to another (it was deactivated): a row or
  // column being carried is put down where it came from.
  void WMCancelMode();
  // A cell selector mode: a press only reports the cell (CellSelect).
  bool FCellSelectorMode = false;

private:
  // The shape shown over the cells now (nullptr: the control's own Cursor).
  void ShowPointerCursor(const QCursor* Shape);
  friend class TGridTransEdit;
  friend class TGridClipboardFormat;
  friend class TGridOfficeFormat;
  friend class TGridBinaryFormat;
  friend class TGridHTMLFormat;
  friend class TGridXMLFormat;
  friend class TGridJSONFormat;
  friend class TGridFixedTextFormat;
  friend class TGridTextFormat;
  friend class TGridCSVFormat;
  // The cell kinds' handlers (CellKindHandlers.h) do each kind's part of
  // the grid's work.
  friend struct TCellDrawing;
  friend struct TCellPlacing;
  friend struct TCellMeasuring;
  // The screen size of a cell's graphic; FullSizeRule lets a full-width
  // or full-height record take the cell's width or height.
  TPoint MeasureCellGraphic(TCanvas* ACanvas, int32_t ACol, int32_t ARow, int32_t ReservedHeight, double Scale,
                            bool FullSizeRule);
  friend struct TCellStreaming;
  friend struct TCellHTMLOut;
  friend struct TCellChecking;
  friend class TGridTransCombo;
  friend class TEditLink;
  friend class THeaderDragButton;
  friend class TGridDropTarget;
  friend class TGridDropSource;
  // Made with the grid, let go before its parts are.
  void InitCellEditors();
  void DoneWithCellEditors();
  // The steps of a press and a release.
  bool PressOnCheckBox(int32_t ACol, int32_t ARow, int32_t RC, int32_t X, int32_t Y, TShiftState Shift, bool CanEdit);
  // A press on a link or an inline form control of the cell: true when
  // the press ends there.
  bool PressOnUrl(int32_t ACol, int32_t ARow, int32_t RC, const TRect& CellR, int32_t X, int32_t Y);
  // The hit test of a mini-HTML cell text at (X, Y) on canvas C, in the
  // font, pictures and place the cell's text is drawn with: true when the
  // text could be laid out.
  bool HitTestCellHTML(TCanvas* C, int32_t ACol, int32_t RC, int32_t ARow, const String& Text, TRect CellR, int32_t X,
                       int32_t Y, THTMLDrawResult& Hit);
  void DirectEditFocus(int32_t ACol, int32_t ARow, bool ComboShown);
  void DirectEditShow(int32_t PressedCol, int32_t PressedRow, int32_t ACol, int32_t ARow, int32_t X, bool ComboShown);
  // True when the press is done with (a Shift range in disjunct rows).
  bool DisjunctPress(int32_t ACol, int32_t ARow, TShiftState Shift, bool SecondPass);
  // A press on the top-left corner or a row header in the mode the mouse
  // marked selects everything or the row; a column header is FMouse's.
  void HeaderPress(int32_t ACol, int32_t ARow, TShiftState Shift);
  void ReleasePushedButton(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  void DisjunctRelease(int32_t ACol, int32_t ARow, TShiftState Shift, bool& Deselected);
  // MovedNow: the release ended a carried column or row, which never sorts.
  void HeaderClickSort(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, TShiftState Shift, bool MovedNow);
  void DisjunctCellClick(int32_t ACol, int32_t ARow, TShiftState Shift, bool& SelChanged);
  // A release over a filter button opens the column's filter list; any
  // other closes the one open.
  void FilterButtonRelease(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  // A column's filter button in its header cell R of the filter row.
  void DrawFilterButton(TCanvas* Canvas, int32_t RCol, const TRect& R);
  void StartFixedEdit(int32_t ACol, int32_t ARow, bool AFilter);
  // The header-cell editors' handlers: every change of either editor's text
  // fires OnEditChange, a choice in the combo OnComboChange, for the header
  // cell being edited.
  void FixedEditChange(TObject* Sender);
  void FixedComboSelect(TObject* Sender);
  // The end of a fixed-cell edit (real column): validated, written, hidden;
  // false when refused. EditBox: the edit (it reports OnEditCellDone).
  bool StopFixedEdit(TWinControl* Editor, int32_t ACol, int32_t ARow, bool EditBox);
  bool FixedEditGesture(TMouseButton Button, int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  // The base grid's own left-press handling, at most once per press.
  void BaseLButtonDown(TShiftState Shift, int32_t X, int32_t Y);
  // A press that starts resizing the selection by its handle: on the
  // handle itself (OnHandle), or where the pointer rested when the mouse
  // marked it (its mode).
  void StartSelectionResize(TShiftState Shift, int32_t X, int32_t Y, bool OnHandle);
  // A press on the button an edit-button cell always shows: the editor
  // opens and, with OnEllipsClick, takes the value asked for (true: the
  // press is done).
  bool ShownEditButtonPress(int32_t ACol, int32_t ARow, int32_t RC, const TRect& CellR, int32_t X, int32_t Y);
  TEditLink* FEditLink = nullptr;
  std::unique_ptr<TGridDropDownHost> FDropDownHost;
  // The hidden rich edit that converts rich cell text.
  TRurRichEdit* FRichEdit = nullptr;
  int32_t FOleDragCol = -1;
  int32_t FOleDragIndex = -1;
  TObject* FOleDragList = nullptr;
  std::unique_ptr<TGridDropTarget> FGridDropTarget;
  bool FOleDropRegistered = false;
  TGridDropSource* FActiveDropSource = nullptr; // while this grid's drag runs
  // The accept switches of the settings into the drop target, when there is
  // one.
  void TakeOleAcceptSwitches();

  TGridTransEdit* FEditTrans = nullptr; // children owned by the grid
  TGridTransCombo* FComboTrans = nullptr;
  TGridRect FOrigSelection{-1, -1, -1, -1};
  TGridRect FDropSelection{-1, -1, -1, -1};
  TPoint FPushedCellButton{-1, -1};
  TPoint FMouseDownPt{-1, -1};
  TRect FPushedFixedCell;
  int32_t FOldTopRow = 0;
  int32_t FOldKeepLeftCol = 0;
  int32_t Clickposx = 0;
  int32_t Clickposy = 0;
  int32_t Clickposdx = 0;
  int32_t Clickposdy = 0;
  int32_t FFltrPopPressCol = -1;
  bool FDoOnClick = false;
  bool FMouseKeepDown = false;
  bool FSpinUpClick = false;
  bool FSpinDnClick = false;
  bool FAnchorClick = false;
  bool FMouseResize = false;
  bool FSelectionClick = false;
  bool FFixedCellPushed = false;
  bool FDeselectState = false;
  bool FDblClk = false;
  bool FBaseHandled = false;
  // The fixed cell being edited (display coordinates), -1 when none.
  int32_t FFixedColEdit = -1;
  int32_t FFixedRowEdit = -1;

  // ---- Right and double clicks, the mouse entering and leaving. A right
  // press may select what it hits before a context menu opens
  // (MouseActions.SelectOnRightClick), keeps a multi-row selection for the
  // menu, toggles disjunct rows and starts editing a URL cell; a double
  // click toggles a node, sizes a column on a header border, starts editing
  // and opens the fixed-cell editor. Leaving clears hover and sizing states.
public:
  // The pop-up tool bar shown over a cell: an outside component that the
  // grid binds to itself and the cell, shows, hides and asks; cleared when
  // it is freed.
  TRurGridPopup* PopupToolBar() const { return FPopupToolBar; }
  void SetPopupToolBar(TRurGridPopup* Value);
  // The primary button is down now (Qt reports the primary button as the
  // left one whatever the system's button swap).
  static bool IsLeftPressed();
  TMouseSelectMode MouseSelectMode() const;
  bool SizeFixedCol() const;
  bool SizeFixedRow() const;
  TPoint HoverFixedCell() const { return TPoint{FHoverFixedX, FHoverFixedY}; }
  TPoint HotFixedCell() const { return FHotFixedCell; }
  TPoint HoverButtonCell() const { return FHoverButton; }
  int32_t HoverRowIndex() const { return FHoverRowIdx; }
  // The window of the hover buttons; nullptr until they first show.
  TNoActiveForm* HoverButtonForm() const { return FButtonForm; }
  const String& HoverAnchor() const;
  int32_t HoverLink() const;
  // The cell (display column) of the mini-HTML link under the mouse.
  TPoint HoverLinkCell() const;

protected:
  void WMRButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void WMLButtonDblClk(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // The application style changed: its colours are read again.
  void CMStyleChanged();

private:
  // A left click (press and release) as the right click's selection, with
  // the view's left column kept under Navigation.KeepHorizScroll.
  void RightClickAsLeft(int32_t X, int32_t Y);
  void MoveColRowKeepingLeft(int32_t ACol, int32_t ARow);
  // Sizes column C to its contents when OnColumnSize allows.
  void DblClickSizeColumn(int32_t C);
  // The steps of a mouse move.
  void HoverCells(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  bool OnSelectionHandle(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  void SizingEventsAndHint(int32_t X, int32_t Y);
  // The hover buttons beside the row under the mouse (HoverButtons).
  void HoverButtonsFollow(int32_t ACol, int32_t ARow, int32_t X, int32_t Y);
  // A hover button's click: OnHoverButtonClick with the row and the item.
  void HoverButtonClick(TObject* Sender);
  int32_t FHoverButtonRow = -1;
  // A press inside the selection with the grid as a drop source may start
  // a drag (FSelectionClick); true when the press is done with.
  bool SelectionDragPress(int32_t ACol, int32_t ARow, const TRect& CellR, int32_t X, int32_t Y, TShiftState Shift);
  // A drag of the cells or of the column when the mouse has moved far
  // enough from such a press.
  void StartSelectionDrag(int32_t ACol, int32_t ARow, int32_t X, int32_t Y, bool OnHandle);
  // The release of such a press without a drag: True when it toggled a
  // row, which ends the release.
  bool SelectionClickRelease(int32_t ACol, int32_t ARow, TShiftState Shift, int32_t X, int32_t Y);
  // The hover-button window, made by the hover handling when first needed.
  TNoActiveForm* FButtonForm = nullptr;
  TRurGridPopup* FPopupToolBar = nullptr;
  TPoint FHotFixedCell{-1, -1};
  // A fixed-cell drop-down menu is open: leaving the grid keeps the hover.
  bool FNoMouseLeave = false;

  // ---- Dragging with the mouse held: touch-style scrolling, sizing the
  // fixed columns and rows by their borders, carrying a column or row to
  // another place with its picture, drag button and drop arrows, and the
  // scroll bar of a cell that scrolls its own contents.
public:
  // Asked while a column (row) is carried: OnColumnMove (OnRowMove) whether
  // it may be carried at all, OnColumnMoving (OnRowMoving) whether it may
  // drop on the column (row) under the mouse.
  TColumnSizeEvent OnColumnMove;
  TColumnSizeEvent OnColumnMoving;
  TRowSizeEvent OnRowMove;
  TRowSizeEvent OnRowMoving;
  // The column (row) a press on a header would carry; -1 when none.
  int32_t MoveCell() const;
  // The drop target shown by the arrows: column (row) under the mouse.
  int32_t MoveColIndex() const;
  int32_t MoveRowIndex() const;
  // The drop arrows and the header drag button, made on first need.
  TArrowWindow* MoveArrow(TArrowDirection Dir);
  // A fixed column (row) is being sized by its border, and where its
  // sizing line stands.
  bool SizingFixedCol() const;
  bool SizingFixedRow() const;
  int32_t SizeFixedX() const;
  int32_t SizeFixedY() const;
  // A touch-style drag scroll is held (MouseActions.TouchScroll).
  bool TouchScrolling() const;
  // Rows (columns) a flick still scrolls.
  int32_t FlickStepsLeft() const;
  // The one scroll bar shown over a cell with its own scroll range; nullptr
  // until such a cell is first hovered.
  TScrollBar* CellScrollBar() const;
  TPoint CellScrollBarCell() const;

private:
  // The steps of a press, a move and a release that do these, with their
  // state, are the mouse part's (GridMouse.h); below, the grid's side of
  // what the part asks of it (IGridMouseHost, GridMouseHost.h).
  TBaseGrid& MouseGrid() override { return *this; }
  int32_t FooterRowCount() const override { return FFixedFooters; }
  int32_t RightFixedColCount() const override { return FFixedRightCols; }
  TIntelliPan PanDirections() const override { return FIntelliPan; }
  void SetCurrentCol(int32_t ACol) override { SetCol(ACol); }
  void ShowPointerShape(const QCursor* Shape) override { ShowPointerCursor(Shape); }
  void SelectionToRowSelect() override { SelectToRowSelect(false); }
  bool LeftButtonHeld() const override { return FMouseDownMove; }
  bool OnSizingEdge(int32_t X, int32_t Y) override { return InSizeZone(X, Y); }
  bool OnNodeGlyph(int32_t ARow, int32_t X) override { return InNodeRect(ARow, X); }
  void HoldUpdates() override { BeginUpdate(); }
  void ReleaseUpdates() override { EndUpdate(); }
  int32_t FixedColCount() const override { return FixedCols(); }
  int32_t FixedRowCount() const override { return FixedRows(); }
  int32_t FixedAreaWidth() const override { return FixedWidth(); }
  int32_t FixedAreaHeight() const override { return FixedHeight(); }
  bool LastRowIsFooter() const override { return FooterOnLastRow(); }
  bool FilterEditOnRow(int32_t ARow) const override;
  bool CarriesColRows() const override { return FEnhRowColMove; }
  TMouseActions& MouseSettings() override { return *FMouseActions; }
  TDragDropSettings& DragSettings() override { return *FDragDropSettings; }
  bool CellHasCheckBox(int32_t ACol, int32_t ARow) override { return HasCheckBox(ACol, ARow); }
  bool CellHasButton(int32_t ACol, int32_t ARow) override { return HasButton(ACol, ARow); }
  bool TapCheckBox(int32_t ACol, int32_t ARow) override;
  bool CellScrolls(int32_t ACol, int32_t ARow) override { return HasScrollBar(ACol, ARow); }
  int32_t CellScrollPosition(int32_t ACol, int32_t ARow) override { return GetScrollPosition(ACol, ARow); }
  void SetCellScrollPosition(int32_t ACol, int32_t ARow, int32_t Pos) override { SetScrollPosition(ACol, ARow, Pos); }
  TScrollProp CellScrollRange(int32_t ACol, int32_t ARow) override { return GetScrollProp(ACol, ARow); }
  TNoActiveForm* PictureOfCells(const TGridRect& R) override { return SelectionToForm(R); }
  bool RowIsSelected(int32_t ARow) override { return RowSelect(ARow); }
  void ClearRowSelection() override { ClearRowSelect(); }
  void SetCurrentRow(int32_t ARow) override { SetRow(ARow); }
  void TapSelectCell(int32_t ACol, int32_t ARow) override;
  void BaseLeftPress(TShiftState Shift, int32_t X, int32_t Y) override { BaseLButtonDown(Shift, X, Y); }
  void CarryColumn(int32_t FromIndex, int32_t ToIndex) override { MoveColumn(FromIndex, ToIndex); }
  void CarryRow(int32_t FromIndex, int32_t ToIndex) override { MoveRow(FromIndex, ToIndex); }
  void RedrawRow(int32_t ARow) override { RepaintRow(ARow); }
  void RedrawCol(int32_t ACol) override { RepaintCol(ACol); }
  void ToggleColSizingLine(int32_t X) override { DrawSizingLine(X); }
  void ToggleRowSizingLine(int32_t Y) override { DrawSizingLineR(Y); }
  void SetCursorAsGrid(TCursor Value) override;
  TRurGridPopup* CellToolBar() const override { return FPopupToolBar; }
  TPopupToolBarMode CellToolBarMode() const override { return FPopupToolBarMode; }
  void BindCellToolBar() override;
  void CellLinkHit(int32_t ACol, int32_t RC, int32_t ARow, const String& Text, const TRect& CellR, int32_t X, int32_t Y,
                   THTMLDrawResult& Hit) override;
  bool HTMLEnabled() const override { return FEnableHTML; }
  bool URLShown() const override { return FURLShow; }
  bool UnderlineLinksOnHover() const override { return FURLUnderlineOnHover; }
  void RedrawCell(int32_t ACol, int32_t ARow) override { RepaintCell(ACol, ARow); }
  void AnchorEntered(int32_t ARow, int32_t ACol, const String& Anchor) override;
  void AnchorLeft(int32_t ARow, int32_t ACol, const String& Anchor) override;
  void AskAnchorHint(int32_t ARow, int32_t ACol, String& Hint) override;
  String AnchorHintShown() const override { return FLastAnchorHint; }
  void SetAnchorHintShown(const String& Hint) override { FLastAnchorHint = Hint; }
  void AskColumnSize(int32_t ACol, bool& Allow) override;
  void AskCarry(bool Columns, int32_t Index, bool& Allow) override;
  void AskDrop(bool Columns, int32_t Index, bool& Allow) override;
  void FixedColumnSized(int32_t ACol) override;
  bool UpdateColumnSize(int32_t ACol, int32_t& AWidth) override;
  void FixedRowSized(int32_t ARow) override;
  void ReleaseEndsSizing() override { FColSizeFlg = true; }
  void StopDragTimer() override { FreeDragTimer(); }
  // ==== end of the mouse, cell control clicks and the special editors =============

  // ==== Colour styles, the empty area, the border, the overlays and the hooks =====
  // A style is a one-time assignment of the look and of the fixed-cell,
  // active-cell, selection, grid-line, search-footer and border colours;
  // later property changes override single colours, and what a style does
  // not set is left as the previous look had it. The hooks are the virtual
  // members through which files, filters and the keyboard ask the grid
  // about cells and rows; descendants override them.
public:
  virtual void SetStyle(TRurGridStyle Style);
  // AppColor shades the Office 2016 styles (clNone as ChangeColor takes it).
  virtual void SetStyleAndAppColor(TRurGridStyle Style, TColor AppColor);
  void SetComponentStyle(TZURStyle AStyle) override;
  void SetComponentStyleEx(TZURStyle AStyle) override { SetComponentStyle(AStyle); }
  // Any style but tsCustom takes a metro scroll type back to the normal one.
  void SetComponentStyleAndAppColor(TZURStyle AStyle, TColor AppColor) override;
  // The flat look driven by colour tones (glyph check boxes, metro scroll
  // indicators, no border).
  void SetColorTones(const TColorTones& ATones) override;
  // The older schemes: gradient, active-cell and footer colours only; no
  // repaint.
  void SetTheme(TXPColorScheme Scheme);
  // Restyles the grid when the Office theme differs from the one seen last
  // (otUnknown changes nothing but is remembered).
  void ThemeAdapt();
  virtual void StyleUpdated() {}
  TZURStyle ComponentStyle() const override { return FStyle; }
  TZURStyle EditorsStyle() const override { return FLookEditorsXP ? tsWindowsXP : FStyle; }
  const TColorTones& ColorTones() const override { return FTones; }

  // ---- Hooks. Columns and rows as the cell store takes them.
  // The merge-aware display text that exports start from.
  virtual String ExportCell(int32_t ACol, int32_t ARow);
  virtual void ImportNotification(TGridImportState, int32_t) {}
  // The value a formula cell shows; the display text here.
  virtual String CalcCell(int32_t ACol, int32_t ARow);
  // OnLoadCell may change Value; it is stored raw, announcing no change.
  virtual void LoadCell(int32_t ACol, int32_t ARow, const String& Value);
  // The text the file savers write for a cell.
  virtual String SaveCell(int32_t ACol, int32_t ARow);
  virtual bool IsDSEdit() { return false; }
  // Insert and Delete keys: a node-aware row insertion and removal; the
  // only normal row of a grid without FixedRowAlways is cleared instead of
  // removed. OnAutoDeleteRow fires for every deletion.
  virtual void DoInsertRow(int32_t ARow);
  virtual void DoDeleteRow(int32_t ARow);
  virtual void DoIntelliZoom();
  virtual void DoFilterShow(int32_t ACol, bool& Allow);
  virtual void DoFilterClose(int32_t ACol);
  virtual void DoBeforeFilter();
  virtual void DoFilterDone();
  virtual void DoHoverButtonsShow(int32_t X, int32_t Y, bool& Allow);
  // The filter row's condition for ACol becomes the column's filter entry
  // and is applied now, or later from the message loop when
  // OnFilterEditUpdate cleared the flag (FilterEditApplyLater).
  void DoFilterEditDone(int32_t ACol, uint8_t FilterType);
  // The filter-type menu: its popup's tag is the column, the item's tag the
  // filter type.
  void DoFilterType(TObject* Sender);
  // Asked from OnFilterEditUpdate: apply the filter from the message loop
  // instead of at once.
  void FilterEditApplyLater() { FDoAutoEditFilter = false; }
  // Whatever the value: selection rectangle and resizer, smart clipboard,
  // range selection, editing and range-select-and-edit on.
  bool SpreadSheet() const { return FSpreadSheet; }
  void SetSpreadSheet(bool Value);
  // Gives the focus back to the grid, which ends the fixed-cell editor.
  void HideFixedInplaceEdit();
  // The column whose filter drop-down list is open; -1 when none.
  int32_t FilterColumn() const { return FFilterColumn; }
  void SetFilterColumn(int32_t Value) { FFilterColumn = Value; }
  bool SaveVirtCells() const { return FSaveVirtCells; }
  void SetSaveVirtCells(bool Value) { FSaveVirtCells = Value; }
  bool SaveMergedCells() const { return FSaveMergedCells; }
  void SetSaveMergedCells(bool Value) { FSaveMergedCells = Value; }
  bool SaveWithHTML() const { return FSaveWithHTML; }
  void SetSaveWithHTML(bool Value) { FSaveWithHTML = Value; }
  bool SaveWithRTF() const { return FSaveWithRTF; }
  void SetSaveWithRTF(bool Value) { FSaveWithRTF = Value; }

  // ---- The empty area, the border and the overlays.
  // The background of the area right of the last column and below the last
  // row: a bitmap fixed or tiled, or a gradient.
  void PaintBackground();
  // ---- Design time: the quick configuration panel at the bottom right of
  // a grid being designed (with ShowDesignHelper), and the column numbers
  // in row 0 that it switches.
  void PaintDesigner();
  // 1 "Allow edit", 2 "Column numbers", 3 "Set look", 4 the close button,
  // 255 none, for the client point (X, Y).
  int32_t MouseOverDesignChoice(int32_t X, int32_t Y);
  // The mouse over the panel: the choice under it is underlined; true when
  // the grid takes the mouse there (choices 1 to 4).
  bool CMDesignHitTest(int32_t X, int32_t Y);
  void HandleDesignChoice(int32_t X, int32_t Y);
  virtual void HandleDesignEditing();
  bool ShowColNrs() const { return FShowColNrs; }
  TPopupMenu* DesignLookMenu() const { return FDesignLookMenu.get(); }
  void DrawWallPaperFixed(const TRect& Area);
  // Phase: the point of the bitmap that falls on the area's top-left
  // corner, so that tiles run on from cell to cell.
  void DrawWallPaperTile(const TRect& Area, TPoint Phase = TPoint{0, 0});
  // The border for the looks that have one: the scroll area keeps a
  // two-pixel frame, which PaintBorder draws: a line in BorderColor one
  // pixel inside the edge, the outermost pixels in the parent's colour.
  void NCPaintProc();
  bool BorderDrawn() const;
  void PaintBorder(QWidget* Area) const;
  // The focus helper: a blurred rounded frame in a translucent window
  // around the cell rectangle R (client coordinates).
  void ShowFocusHelper(const TRect& R);
  // Follows the current cell; hidden when it is out of view.
  void MoveFocusHelper();
  void HideFocusHelper();
  // A window of the program moved or changed size while the helper is
  // shown: the helper goes back around the current cell.
  void FocusHelperWindowMoved(QWidget* Moved);
  // Where the frame around cell rectangle R goes on the screen.
  TPoint FocusFrameOrigin(const TRect& R);
  // Puts Mask's picture, with its opacity, on the window at the mask's
  // size; nothing for an empty mask.
  static void UpdateAlphaWindow(TGridFocusWindow* Window, const TGridAlphaMask& Mask);
  TGridFocusWindow* FocusWindow() const { return FFocusWindow; }
  // The dotted sizing lines, drawn with exclusive-or: the second drawing
  // erases the first.
  void DrawSizingLine(int32_t X);
  void DrawSizingLineR(int32_t Y);

  TCellSaveLoadEvent OnLoadCell;
  TCellSaveLoadEvent OnSaveCell;
  TGridProgressEvent OnFileProgress;
  TNotifyEvent OnIntelliZoom;
  // The grid's own resize event: fired when a resize stretched a column to
  // the new width, not on every resize (the control's event still is).
  TNotifyEvent OnResize;
  TFilterShowEvent OnFilterShow;
  TFilterCloseEvent OnFilterClose;
  TNotifyEvent OnBeforeFilter;
  TNotifyEvent OnFilterDone;
  THoverButtonsShowEvent OnHoverButtonsShow;
  THoverButtonClickEvent OnHoverButtonClick;
  TGridBalloonEvent OnCellBalloon;

  // One row of the style table (in the source).
  struct TStyleRow;

private:
  // A style's row, then the fixed-cell hover, down and sort-header colours
  // that the later styles add.
  void ApplyStyleRow(const TStyleRow& S, TColor AppColor);
  void ApplyHoverDown(TRurGridStyle Style, TColor GradColor, TColor AppColor);
  void ThemeNotified();
  void ThemeUnregister();

protected:
  // The focus helper follows the current cell as the grid scrolls.
  void FocusHelperFollowsScroll();

private:
  TZURStyle FStyle = tsCustom;
  // A classic or XP look gave the editors the XP style; a style given to
  // the grid since is theirs again.
  bool FLookEditorsXP = false;
  TOfficeTheme FOldOfficeTheme = otUnknown;
  bool FThemeRegistered = false;
  bool FSpreadSheet = false;
  bool FDoAutoEditFilter = false;
  int32_t FFilterColumn = -1;
  bool FSaveVirtCells = true;
  bool FSaveMergedCells = true;
  bool FSaveWithHTML = true;
  bool FSaveWithRTF = false;
  TGridFocusWindow* FFocusWindow = nullptr; // a child owned by the grid
  // ==== end of colour styles, the empty area, the border and the hooks ============

  // ==== scroll bars and scrolling ==================================================
public:
  // The thumb in proportion to the visible part, measured in pixels; for
  // ScrollProportional, not with the metro indicators, and only while not
  // everything fits.
  void UpdateVScroller();
  void UpdateHScroller();
  // The share of its track the thumb of a bar covers (0 .. 1].
  double ScrollThumbShare(bool Vertical) const;
  // The window of the thumb-drag hint; nullptr while ScrollHints is shNone.
  THTMLHintWindow* ScrollHintWindow() const { return FScrollHintWnd; }
  bool ScrollHintShowing() const { return FScrollHintShow; }
  // Something dragged over the grid: within a margin of an edge it starts
  // the drag-scroll timer (DragScrollOptions), which scrolls towards that
  // edge after InitialDelay and then every RepeatDelay.
  void DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept) override;
  TDragScrollDirection DragScrollDirection() const { return FDragScrollDirection; }
  TTimer* DragScrollTimer() const { return FDragTmr.get(); }
  // The slim indicators of ssMetro; nullptr otherwise.
  TScrollControl* VertScroller() const { return FVScroller; }
  TScrollControl* HorzScroller() const { return FHScroller; }

protected:
  // Thumb drags show "Row : n" / "Col : n" and, with ScrollSynch, move the
  // view as they go.
  void ScrollThumbTracked(bool Vertical, int32_t Pos) override;
  void ScrollThumbReleased(bool Vertical) override;
  // A scroll by the bars closes an always-shown editor, the editor of a
  // check-box cell, and (horizontally, without fixed columns) the editor of
  // a column the view moves onto or past.
  void ScrollBarScrolling(bool Vertical, int32_t Value) override;
  // Typed characters come to the grid also when it does not edit (or
  // searches as it is sorted); Ctrl+Tab leaves it even with goTabs.
  uint32_t WMGetDlgCode() override;

private:
  void CreateMetroScrollers();
  void DestroyMetroScrollers();
  // The bars' look, colour and width as ScrollType, ScrollColor and
  // ScrollWidth say.
  void FlatUpdate();
  void ShowScrollHint(const String& Text, int32_t Pos);
  void HideScrollHint();
  // The page that gives a thumb share Share on a bar of range Range.
  static int32_t PageForShare(double Share, int32_t Range);
  THTMLHintWindow* FScrollHintWnd = nullptr; // a child owned by the grid
  bool FScrollHintShow = false;
  bool FScrollLock = false;
  // 0 until the first paint of a grid that is not a tab stop.
  int32_t FPaintCount = 0;
  void DragTimerProc();
  void FreeDragTimer();
  TDragScrollDirection FDragScrollDirection = 0;
  std::unique_ptr<TTimer> FDragTmr;
  TScrollControl* FVScroller = nullptr; // children owned by the grid
  TScrollControl* FHScroller = nullptr;
  // ==== end of scroll bars and scrolling ===========================================

  // ==== floating footer ============================================================
public:
  // The footer row's calculations (fsFixedLastRow): ACol, or every column
  // for -1, by the calculation kept in the column's last-row cell.
  virtual void CalcFooter(int32_t ACol);
  // Repaints the footer strip.
  void UpdateFooter();
  TFooterPanel* FooterPanel() const { return FFooterPanel; }
  // The floating footer's panel; a descendant may give its own.
  virtual TFooterPanel* CreateFooter();

  // The grid's own footer calculation of acCUSTOM; without it the floating
  // footer's OnCalcFooter.
  std::function<void(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)> OnFooterCalc;
  // Paints a footer cell instead of the grid (Sender is the strip).
  std::function<void(TObject* Sender, int32_t AColumn, TCanvas* Canvas, const TRect& ARect)> OnFooterPaint;
  TNotifyEvent OnCreatedFloatingFooter;
  // The search footer's window was made and laid out.
  TNotifyEvent OnCreatedSearchFooter;

protected:
  virtual void DoCalcFooter(int32_t ACol);
  // The footer strip lies along the bottom of the cells' area, above a
  // horizontal scroll bar.
  void AdjustClientRect(TRect& Rect) override;
  void FloatFooterUpdate() override;

private:
  friend class TFloatingFooter;
  friend class TFooterPanel;
  TFooterPanel* FFooterPanel = nullptr; // a child owned by the grid
  // ==== end of floating footer =====================================================

  // ==== resizing and scroll upkeep =================================================
public:
  // Records the column widths and the control's width that synchronised
  // column scaling starts from.
  void InitOrigColSizes();
  // Paint with the application's style; no style is active here, so
  // setting it takes the grid back to its own colours.
  bool UseStyleServices() const { return FUseStyleServices; }
  void SetUseStyleServices(bool Value);
  // Which parts a style may paint; without seClient the style services
  // leave the cells' own colours alone.
  TStyleElements StyleElements() const { return FStyleElements; }
  void SetStyleElements(TStyleElements Value) { FStyleElements = Value; }
  // The grid's colours from the application style; without one, Reset
  // restores the plain window colour, 0xC0C0C0 and 0x808080 lines, the
  // fixed lines and a black font (unless it is the parent's).
  void InitVCLStyle(bool Reset);

protected:
  // The columns scale with the width (ColumnSize.SynchWithGrid) or one
  // stretches to fill it (ColumnSize.Stretch); the bars follow.
  void Resize() override;
  // After every scroll: editors that cannot scroll close; the bars, the
  // footer, the cell controls, a synchronised grid, the focus helper and,
  // with Navigation.MoveRowOnScroll, the current row follow.
  void TopLeftChanged() override;

private:
  void SynchColumnsWithWidth();
  bool FInWMSize = false;
  int32_t FOldSize = 0;
  bool FUseStyleServices = true;
  TStyleElements FStyleElements = AllStyleElements;
  // The design-time panel.
  struct TDesignBox {
    TRect Box, Close;
    TRect Lines[4];
    int32_t LineHeight = 0;
  };
  bool DesignHelperShown() const;
  TDesignBox DesignBox();
  bool FShowColNrs = true;
  int32_t FLastDesignChoice = 255;
  std::unique_ptr<TPopupMenu> FDesignLookMenu;
  bool FUseVCLStyles = false;
  // ==== end of resizing and scroll upkeep ==========================================

  // ==== wheel, panning and zoom ====================================================
public:
  // Adds X pixels to every column width and row height that is above 0 and
  // stays so; the sum of the zoom steps stays within -20 .. 20 pixels, a
  // step that would leave it does nothing.
  // The sum is the ZoomFactor the cell fonts grow by too.
  virtual void Zoom(int32_t X);
  // Rows per wheel notch: the platform's wheel scroll lines.
  int32_t WheelScrollLines() const;
  // Middle-button panning: the press point is the anchor; every 10 ms the
  // view (waScroll) or the cursor moves one step towards the pointer while
  // it is more than 5 pixels away. Any button or key ends it.
  bool Panning() const override;
  const TPoint& PanAnchor() const;
  // The keys stop a pan in progress (the mouse part's).
  void StopPanning() override;
  // The direction cursor shown: 8000 neutral, 8001 down, 8002 left, 8003
  // right, 8004 up, 8005 up-right, 8006 up-left, 8007 down-right, 8008
  // down-left.
  int32_t PanCursor() const;
  // One panning step with the pointer at P (client coordinates); the timer
  // takes the pointer's position.
  void PanStep(const TPoint& P);

protected:
  // The wheel moves the cursor or scrolls by its step, Ctrl+wheel zooms.
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos) override;
  // When the framework's wheel handling reaches the grid (EnableWheel off).
  // Nothing happens while a filter drop-down list is open.
  bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) override;
  // After a wheel step moved the cursor Delta rows; the grid allows it.
  virtual void DirectWheelChange(int32_t Delta, bool& Allow);

private:
  // One notch of the wheel; false when DirectWheelChange refused the step,
  // which then goes on to the parent as a step the grid did not take.
  bool WheelNotch(bool Down, TShiftState Shift, const TPoint& MousePos);
  bool FrameworkWheel(bool Down, TShiftState Shift, const TPoint& MousePos);
  int32_t FWheelRest = 0;
  // ==== end of wheel, panning and zoom =============================================

  // ==== hints and balloons =========================================================
public:
  // What the hint of a point of the grid shows and where.
  struct TGridHintInfo {
    TPoint CursorPos{0, 0}; // client coordinates
    TPoint HintPos{0, 0};   // client coordinates
    int32_t HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    // The grid's own hint window shows it (markup or wide text).
    bool OwnHintWindow = false;
  };
  // Fills the hint for a cell: its comment, its text (HintShowCells), the
  // text of a cell too small for it (HintShowLargeText), then the hint
  // events. HintStr comes in holding the grid's own Hint.
  void ShowHintProc(String& HintStr, bool& CanShow, TGridHintInfo& HintInfo);
  const TPoint& LastHintPos() const { return FLastHintPos; }
  const String& LastAnchorHint() const { return FLastAnchorHint; }
  // The hint window of markup and wide-text hints; nullptr before one.
  THTMLHintWindow* HintWindow() const { return FHintWindow; }
  // The balloon of a cell (display column): its shown text with tabs as
  // spaces, no leading breaks and cut to 2045 characters and "..." past
  // 2048, the information icon and a blank title (all empty without
  // Balloon.ShowCell); then the cell's own balloon and OnCellBalloon
  // (Sender as given) have their say. A title past 100 characters keeps
  // 97 and "...".
  void CellBalloonText(TObject* Sender, int32_t ACol, int32_t ARow, String& Title, String& Text, int32_t& Icon);
  const TPoint& LastBalloonPos() const { return FLastBalloonPos; }
  // The balloon tool tip of the cells exists while Balloon.Enable is on
  // and the grid has a window: BalloonInit makes it once (and gives it the
  // grid's client area when the window is there), BalloonDone frees it.
  // The window's coming and going and the end of loading call them;
  // BalloonChange, Balloon's OnEnableChange, outside loading too.
  void BalloonInit();
  void BalloonDone();
  void BalloonChange(TObject* Sender);
  // Balloon's delays (those not -1) and transparency onto a tool tip.
  void BalloonInitSettings(TBalloonToolTip* HToolTip);
  TBalloonToolTip* BalloonToolTip() const { return FHToolTip.get(); }

protected:
  // The platform asks for the tip where the mouse rests.
  bool HintEvent(QObject* Watched, QEvent* Event);
  void DestroyWnd() override;
  // The hint or balloon of another cell goes when the mouse leaves its cell.
  void HintFollowsMouse(int32_t X, int32_t Y);

private:
  TPoint FLastHintPos{-1, -1};
  // The last link hint given.
  String FLastAnchorHint;
  TPoint FLastBalloonPos{-1, -1};
  THTMLHintWindow* FHintWindow = nullptr; // a child owned by the grid
  std::unique_ptr<TBalloonToolTip> FHToolTip;
  // The text the tool tip asks for, the mouse at ClientPos.
  void BalloonNeedText(const TPoint& ClientPos, String& Title, String& Text, int32_t& Icon);
  // ==== end of hints and balloons ==================================================
};
