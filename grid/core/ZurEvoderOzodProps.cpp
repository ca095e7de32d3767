// The string grid's published properties and events, with their declared
// defaults (a form stores a property only when it differs from its declared
// default), and the setters of the plain settings.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/ZogHTMLE.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/PictureContainer.h"
#include "grid/base/RurHintInfo.h"
#include "grid/base/RurTypeInfo.h"
#include "grid/base/ZurEvoderOzodCheck.h"
#include "grid/core/BackGround.h"
#include "grid/core/CellNode.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/PrintSettings.h"
#include "grid/core/RurGridPopup.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Bitmap.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "rtl/StringList.h"

#include <algorithm>

namespace {

// Registers the string grid's properties and events with the form streaming and defines the
// setters that need little more than a stored value. The name tables come first, then the one list
// that ties each property name to its getter, setter and, for plain values, its default. Setting a
// listed property goes through its setter, and those below fall into three kinds: plain values
// that are stored, with or without a repaint, settings objects whose contents are copied into the
// grid's own object, and linked components that are kept as pointers under free notification.
const TEnumInfo GridLookInfo("TGridLook", {"glStandard", "glSoft", "glClassic", "glZID", "glXP", "glListView",
                                           "glVista", "glWin7", "glOffice2007", "glCustom"});
// This table serves a set, not a single choice: StyleElements is registered with PropSet and can
// hold several of these names at once, with AllStyleElements as its default.
const TEnumInfo StyleElementInfo("TStyleElement", {"seFont", "seClient", "seBorder"});
const TEnumInfo HoverFixedCellsInfo("THoverFixedCells", {"hfNone", "hfAll", "hfFixedRows", "hfFixedColumns"});
const TEnumInfo FormatTypeInfo("TFormatType", {"ftVCL", "ftExcel"});
// The names carry no numbers, so a name can match its enumerator only by its place in the list.
// The same holds for the other tables here: a name added or moved must follow the order of the
// enum. The default need not be the first name; InvalidEntryIcon starts from ieWarning, so it is
// ieNone that has to be written to a form.
const TEnumInfo InvalidEntryIconInfo("TInvalidEntryIcon", {"ieNone", "ieInfo", "ieWarning", "ieError"});
// The name for none stands last here, unlike in most of the other tables, so position 0 means
// tbActiveCell and not an absent toolbar.
const TEnumInfo PopupToolBarModeInfo("TPopupToolBarMode",
                                     {"tbActiveCell", "tbHoverCell", "tbHoverNormalCell", "tbNone"});
const TEnumInfo HintShowLargeTextPosInfo("THintShowLargeTextPos", {"hpCell", "hpCursor"});
// These names share the ft prefix with the format types above. The two lists stay apart because
// each property is registered with its own table, FilterType with this one and FormatType with the
// other.
const TEnumInfo GridFilterTypeInfo("TGridFilterType", {"ftHide", "ftSuppress"});
const TEnumInfo ScrollBarAlwaysInfo("TScrollBarAlways", {"saNone", "saVert", "saHorz", "saBoth"});
const TEnumInfo ScrollTypeInfo("TScrollType", {"ssNormal", "ssFlat", "ssEncarta", "ssMetro"});
const TEnumInfo ScrollHintTypeInfo("TScrollHintType", {"shNone", "shVertical", "shHorizontal", "shBoth"});
// ipNone stands last, so a zeroed value reads as ipVertical, which is also the declared default of
// IntelliPan.
const TEnumInfo IntelliPanInfo("TIntelliPan", {"ipVertical", "ipHorizontal", "ipBoth", "ipNone"});

using Z = TZurEvoderOzod;
// The registration runs as the initializer of this reference, during static initialization, and
// nothing needs to read the name afterwards. The tables it uses from this file must stay above it,
// since objects in one file are initialized in order. Numbers, booleans, colours, enums and sets
// declare a default; strings, objects and events do not. A declared default must equal what a new
// grid starts with: a grid with RowCount 10 writes nothing to the form, so on loading it has
// whatever count the constructor gave it. Changing a default here therefore changes how existing
// forms load.
[[maybe_unused]] const TClassInfo& ZurEvoderOzodClass = PublishClass<Z>(
    "TZurEvoderOzod", "TBaseGrid",
    {
        // Size, fixed cells and headers.
        PropInt("ColCount", &Z::ColCount, &Z::SetColCount, 5), PropInt("RowCount", &Z::RowCount, &Z::SetRowCount, 10),
        PropInt("FixedCols", &Z::FixedCols, &Z::SetFixedCols, 1),
        PropInt("FixedRows", &Z::FixedRows, &Z::SetFixedRows, 1),
        PropInt("DefaultRowHeight", &Z::DefaultRowHeight, &Z::SetDefaultRowHeight, 22),
        PropInt("FixedColWidth", &Z::FixedColWidth, &Z::SetFixedColWidth, 64),
        PropInt("FixedRowHeight", &Z::FixedRowHeight, &Z::SetFixedRowHeight, 21),
        PropInt("FixedFooters", &Z::FixedFooters, &Z::SetFixedFooters, 0),
        PropInt("FixedRightCols", &Z::FixedRightCols, &Z::SetFixedRightCols, 0),
        PropBool("FixedRowAlways", &Z::FixedRowAlways, &Z::SetFixedRowAlways, false),
        PropBool("FixedColAlways", &Z::FixedColAlways, &Z::SetFixedColAlways, false),
        PropBool("FixedAsButtons", &Z::FixedAsButtons, &Z::SetFixedAsButtons, false),
        PropObj("FixedFont", &Z::FixedFont, &Z::SetFixedFont),
        PropObj("FixedDropDownMenu", &Z::FixedDropDownMenu, &Z::SetFixedDropDownMenu),
        PropStrings("ColumnHeaders", &Z::ColumnHeaders), PropStrings("RowHeaders", &Z::RowHeaders),
        PropObj("ColumnSize", &Z::ColumnSize, &Z::SetColumnSize),
        PropObj("SizeWhileTyping", &Z::SizeWhileTyping, &Z::SetSizeWhileTyping),
        PropObj("HTMLSettings", &Z::HTMLSettings, &Z::SetHTMLSettings),
        PropObj("PrintSettings", &Z::PrintSettings, &Z::SetPrintSettings),
        PropBool("IntegralHeight", &Z::IntegralHeight, &Z::SetIntegralHeight, false),
        PropBool("SizeWithForm", &Z::SizeWithForm, &Z::SetSizeWithForm, false),
        PropBool("AutoSize", &Z::AutoSize, &Z::SetAutoSize, false),
        PropBool("AutoNumAlign", &Z::AutoNumAlign, &Z::SetAutoNumAlign, false),
        PropBool("WordWrap", &Z::WordWrap, &Z::SetWordWrap, true),
        PropBool("Multilinecells", &Z::Multilinecells, &Z::SetMultilinecells, false),
        // Look and appearance.
        PropEnum("Look", &Z::Look, &Z::SetLook, GridLookInfo, glXP),
        PropObj("ControlLook", &Z::ControlLook, &Z::SetControlLook), PropBool("Flat", &Z::Flat, &Z::SetFlat, false),
        PropColor("BorderColor", &Z::BorderColor, &Z::SetBorderColor, 0x00B99D7F),
        PropColor("DisabledFontColor", &Z::DisabledFontColor, &Z::SetDisabledFontColor, 0x00C0C0C0),
        PropEnum("DefaultAlignment", &Z::DefaultAlignment, &Z::SetDefaultAlignment, AlignmentInfo, taLeftJustify),
        PropEnum("VAlignment", &Z::VAlignment, &Z::SetVAlignment, VAlignmentInfo, vtaTop),
        PropBool("ActiveCellShow", &Z::ActiveCellShow, &Z::SetActiveCellShow, false),
        PropObj("ActiveCellFont", &Z::ActiveCellFont, &Z::SetActiveCellFont),
        PropColor("ActiveCellColor", &Z::ActiveCellColor, &Z::SetActiveCellColor, 0x00808080),
        PropColor("ActiveCellColorTo", &Z::ActiveCellColorTo, &Z::SetActiveCellColorTo, clNone),
        PropObj("AutoColor", &Z::AutoColor, &Z::SetAutoColor),
        PropBool("AutoThemeAdapt", &Z::AutoThemeAdapt, &Z::SetAutoThemeAdapt, false),
        PropObj("Bands", &Z::Bands, &Z::SetBands), PropObj("BackGround", &Z::BackGround, &Z::SetBackGround),
        PropObj("GridImages", &Z::GridImages, &Z::SetGridImages),
        PropObj("RowIndicator", &Z::RowIndicator, &Z::SetRowIndicator),
        PropObj("ProgressAppearance", &Z::ProgressAppearance, &Z::SetProgressAppearance),
        PropObj("HoverButtons", &Z::HoverButtons, &Z::SetHoverButtons),
        PropBool("Hovering", &Z::Hovering, &Z::SetHovering, false),
        PropEnum("HoverFixedCells", &Z::HoverFixedCells, &Z::SetHoverFixedCells, HoverFixedCellsInfo, hfNone),
        PropBool("ShowDesignHelper", &Z::ShowDesignHelper, &Z::SetShowDesignHelper, true),
        PropSet("StyleElements", &Z::StyleElements, &Z::SetStyleElements, StyleElementInfo, AllStyleElements),
        PropBool("EnableBlink", &Z::EnableBlink, &Z::SetEnableBlink, false),
        PropObj("FloatingFooter", &Z::FloatingFooter, &Z::SetFloatingFooter),
        PropObj("SearchFooter", &Z::SearchFooter, &Z::SetSearchFooter), PropObj("Balloon", &Z::Balloon, &Z::SetBalloon),
        PropObj("ShowModified", &Z::ShowModified, &Z::SetShowModified),
        // Selection.
        PropColor("SelectionColor", &Z::SelectionColor, &Z::SetSelectionColor, 0x00EACAB6),
        PropColor("SelectionColorTo", &Z::SelectionColorTo, &Z::SetSelectionColorTo, clNone),
        PropColor("SelectionMirrorColor", &Z::SelectionMirrorColor, &Z::SetSelectionMirrorColor, clNone),
        PropColor("SelectionMirrorColorTo", &Z::SelectionMirrorColorTo, &Z::SetSelectionMirrorColorTo, clNone),
        PropColor("SelectionTextColor", &Z::SelectionTextColor, &Z::SetSelectionTextColor, 0x00000000),
        PropBool("SelectionColorMixer", &Z::SelectionColorMixer, &Z::SetSelectionColorMixer, false),
        PropInt("SelectionColorMixerFactor", &Z::SelectionColorMixerFactor, &Z::SetSelectionColorMixerFactor, 50),
        PropBool("SelectionRectangle", &Z::SelectionRectangle, &Z::SetSelectionRectangle, false),
        PropBool("SelectionResizer", &Z::SelectionResizer, &Z::SetSelectionResizer, false),
        PropBool("SelectionRTFKeep", &Z::SelectionRTFKeep, &Z::SetSelectionRTFKeep, false),
        PropBool("ShowSelection", &Z::ShowSelection, &Z::SetShowSelection, true),
        PropBool("ShowFocusedSelectionColor", &Z::ShowFocusedSelectionColor, &Z::SetShowFocusedSelectionColor, true),
        PropBool("UseSelectionTextColor", &Z::UseSelectionTextColor, &Z::SetUseSelectionTextColor, true),
        PropBool("AutoHideSelection", &Z::AutoHideSelection, &Z::SetAutoHideSelection, false),
        PropColor("HighlightColor", &Z::HighlightColor, &Z::SetHighlightColor, clHighlight),
        PropColor("HighlightTextColor", &Z::HighlightTextColor, &Z::SetHighlightTextColor, clHighlightText),
        PropBool("HideFocusRect", &Z::HideFocusRect, &Z::SetHideFocusRect, false),
        // Cell text, HTML, hyperlinks and number formats.
        PropBool("EnableHTML", &Z::EnableHTML, &Z::SetEnableHTML, true),
        PropBool("HTMLKeepLineBreak", &Z::HTMLKeepLineBreak, &Z::SetHTMLKeepLineBreak, true),
        PropObj("PictureContainer", &Z::PictureContainer, &Z::SetPictureContainer),
        PropStr("FloatFormat", &Z::FloatFormat, &Z::SetFloatFormat),
        PropEnum("FormatType", &Z::FormatType, &Z::SetFormatType, FormatTypeInfo, ftVCL),
        PropBool("ExcelStyleDecimalSeparator", &Z::ExcelStyleDecimalSeparator, &Z::SetExcelStyleDecimalSeparator,
                 false),
        PropBool("EnhTextSize", &Z::EnhTextSize, &Z::SetEnhTextSize, false),
        PropBool("OemConvert", &Z::OemConvert, &Z::SetOemConvert, false),
        PropBool("QuoteQuoteCells", &Z::QuoteQuoteCells, &Z::SetQuoteQuoteCells, true),
        PropBool("AlwaysQuotes", &Z::AlwaysQuotes, &Z::SetAlwaysQuotes, false),
        PropBool("QuoteEmptyCells", &Z::QuoteEmptyCells, &Z::SetQuoteEmptyCells, true),
        PropBool("JavaCSV", &Z::JavaCSV, &Z::SetJavaCSV, false),
        PropBool("CSVMultilineCellImport", &Z::CSVMultilineCellImport, &Z::SetCSVMultilineCellImport, true),
        PropBool("CSVTrimSpaces", &Z::CSVTrimSpaces, &Z::SetCSVTrimSpaces, true),
        PropBool("LoadFirstRow", &Z::LoadFirstRow, &Z::SetLoadFirstRow, true),
        PropStr("XMLEncoding", &Z::XMLEncoding, &Z::SetXMLEncoding),
        PropColor("URLColor", &Z::URLColor, &Z::SetURLColor, 0x00FF0000),
        PropBool("URLShow", &Z::URLShow, &Z::SetURLShow, false),
        PropBool("URLShowInText", &Z::URLShowInText, &Z::SetURLShowInText, false),
        PropBool("URLUnderlineOnHover", &Z::URLUnderlineOnHover, &Z::SetURLUnderlineOnHover, false),
        PropBool("URLFull", &Z::URLFull, &Z::SetURLFull, false),
        PropBool("URLEdit", &Z::URLEdit, &Z::SetURLEdit, false),
        // Editing, navigation and mouse.
        PropEnum("DefaultEditor", &Z::DefaultEditor, &Z::SetDefaultEditor, EditorTypeInfo, edNormal),
        PropBool("EditWithTags", &Z::EditWithTags, &Z::SetEditWithTags, false),
        PropStr("ValidChars", &Z::ValidChars, &Z::SetValidChars),
        PropInt("MaxEditLength", &Z::MaxEditLength, &Z::SetMaxEditLength, 0),
        PropInt("MaxComboLength", &Z::MaxComboLength, &Z::SetMaxComboLength, 0),
        PropBool("Lookup", &Z::Lookup, &Z::SetLookup, false), PropStrings("LookupItems", &Z::LookupItems),
        PropBool("LookupCaseSensitive", &Z::LookupCaseSensitive, &Z::SetLookupCaseSensitive, false),
        PropBool("LookupHistory", &Z::LookupHistory, &Z::SetLookupHistory, false),
        PropStr("InvalidEntryTitle", &Z::InvalidEntryTitle, &Z::SetInvalidEntryTitle),
        PropEnum("InvalidEntryIcon", &Z::InvalidEntryIcon, &Z::SetInvalidEntryIcon, InvalidEntryIconInfo, ieWarning),
        PropStr("InvalidEntryText", &Z::InvalidEntryText, &Z::SetInvalidEntryText),
        PropObj("CellChecker", &Z::CellChecker, &Z::SetCellChecker),
        PropObj("PopupToolBar", &Z::PopupToolBar, &Z::SetPopupToolBar),
        PropObj("Navigation", &Z::Navigation, &Z::SetNavigation),
        PropObj("MouseActions", &Z::MouseActions, &Z::SetMouseActions),
        PropBool("EnhRowColMove", &Z::EnhRowColMove, &Z::SetEnhRowColMove, true),
        PropObj("FocusHelper", &Z::FocusHelper, &Z::SetFocusHelper),
        PropEnum("PopupToolBarMode", &Z::PopupToolBarMode, &Z::SetPopupToolBarMode, PopupToolBarModeInfo, tbActiveCell),
        // Hints.
        PropColor("HintColor", &Z::HintColor, &Z::SetHintColor, clInfoBk),
        PropBool("HintShowCells", &Z::HintShowCells, &Z::SetHintShowCells, false),
        PropBool("HintShowLargeText", &Z::HintShowLargeText, &Z::SetHintShowLargeText, false),
        PropEnum("HintShowLargeTextPos", &Z::HintShowLargeTextPos, &Z::SetHintShowLargeTextPos,
                 HintShowLargeTextPosInfo, hpCell),
        PropBool("HintShowSizing", &Z::HintShowSizing, &Z::SetHintShowSizing, false),
        PropBool("HTMLHint", &Z::HTMLHint, &Z::SetHTMLHint, false),
        PropBool("AnchorHint", &Z::AnchorHint, &Z::SetAnchorHint, false),
        PropBool("UseInternalHintClass", &Z::UseInternalHintClass, &Z::SetUseInternalHintClass, true),
        PropObj("OfficeHint", &Z::OfficeHint, &Z::SetOfficeHint),
        // Grouping, filtering and sorting.
        PropObj("Grouping", &Z::Grouping, &Z::SetGrouping), PropObj("CellNode", &Z::CellNode, &Z::SetCellNode),
        PropObj("Filter", &Z::Filter, &Z::SetFilter),
        PropBool("FilterActive", &Z::FilterActive, &Z::SetFilterActive, false),
        PropEnum("FilterType", &Z::FilterType, &Z::SetFilterType, GridFilterTypeInfo, ftHide),
        PropBool("FilterNormalCellsOnly", &Z::FilterNormalCellsOnly, &Z::SetFilterNormalCellsOnly, true),
        PropBool("AutoFilterUpdate", &Z::AutoFilterUpdate, &Z::SetAutoFilterUpdate, true),
        PropObj("FilterDropDown", &Z::FilterDropDown, &Z::SetFilterDropDown),
        PropBool("FilterDropDownAuto", &Z::FilterDropDownAuto, &Z::SetFilterDropDownAuto, false),
        PropBool("FilterDropDownMultiCol", &Z::FilterDropDownMultiCol, &Z::SetFilterDropDownMultiCol, true),
        PropStr("FilterDropDownClear", &Z::FilterDropDownClear, &Z::SetFilterDropDownClear),
        PropBool("FilterDropDownCheck", &Z::FilterDropDownCheck, &Z::SetFilterDropDownCheck, false),
        PropStr("FilterDropDownCheckUnCheckAll", &Z::FilterDropDownCheckUnCheckAll,
                &Z::SetFilterDropDownCheckUnCheckAll),
        PropEnum("FilterDropDownColumns", &Z::FilterDropDownColumns, &Z::SetFilterDropDownColumns,
                 FilterDropDownColumnsInfo, fdNormal),
        PropInt("FilterDropDownRow", &Z::FilterDropDownRow, &Z::SetFilterDropDownRow, 0),
        PropObj("FilterEdit", &Z::FilterEdit, &Z::SetFilterEdit),
        PropObj("SortSettings", &Z::SortSettings, &Z::SetSortSettings),
        // Scrolling and wheel.
        PropEnum("ScrollBarAlways", &Z::ScrollBarAlways, &Z::SetScrollBarAlways, ScrollBarAlwaysInfo, saNone),
        PropColor("ScrollColor", &Z::ScrollColor, &Z::SetScrollColor, clNone),
        PropBool("ScrollProportional", &Z::ScrollProportional, &Z::SetScrollProportional, false),
        PropBool("ScrollSynch", &Z::ScrollSynch, &Z::SetScrollSynch, false),
        PropEnum("ScrollType", &Z::ScrollType, &Z::SetScrollType, ScrollTypeInfo, ssNormal),
        PropInt("ScrollWidth", &Z::ScrollWidth, &Z::SetScrollWidth, 17),
        PropEnum("ScrollHints", &Z::ScrollHints, &Z::SetScrollHints, ScrollHintTypeInfo, shNone),
        PropBool("EnableWheel", &Z::EnableWheel, &Z::SetEnableWheel, true),
        PropEnum("IntelliPan", &Z::IntelliPan, &Z::SetIntelliPan, IntelliPanInfo, ipVertical),
        PropBool("IntelliZoom", &Z::IntelliZoom, &Z::SetIntelliZoom, true),
        PropObj("SyncGrid", &Z::SyncGrid, &Z::SetSyncGrid),
        // Drag and drop, other.
        PropObj("DragDropSettings", &Z::DragDropSettings, &Z::SetDragDropSettings),
        PropObj("DragScrollOptions", &Z::DragScrollOptions, &Z::SetDragScrollOptions),
        PropStr("Version", &Z::Version, &Z::SetVersion),
        // Events.
        PropEvent("OnGetCellColor", &Z::OnGetCellColor), PropEvent("OnGetCellPrintColor", &Z::OnGetCellPrintColor),
        PropEvent("OnGetCellBorder", &Z::OnGetCellBorder), PropEvent("OnGetCellPrintBorder", &Z::OnGetCellPrintBorder),
        PropEvent("OnGetCellBorderProp", &Z::OnGetCellBorderProp),
        PropEvent("OnGetCellGradient", &Z::OnGetCellGradient), PropEvent("OnGetAlignment", &Z::OnGetAlignment),
        PropEvent("OnGetWordWrap", &Z::OnGetWordWrap), PropEvent("OnGetFormat", &Z::OnGetFormat),
        PropEvent("OnGetFloatFormat", &Z::OnGetFloatFormat), PropEvent("OnGetCheckTrue", &Z::OnGetCheckTrue),
        PropEvent("OnGetCheckFalse", &Z::OnGetCheckFalse), PropEvent("OnIsFixedCell", &Z::OnIsFixedCell),
        PropEvent("OnIsPasswordCell", &Z::OnIsPasswordCell), PropEvent("OnCanEditCell", &Z::OnCanEditCell),
        PropEvent("OnGetEditorType", &Z::OnGetEditorType), PropEvent("OnHasComboBox", &Z::OnHasComboBox),
        PropEvent("OnHasEditBtn", &Z::OnHasEditBtn), PropEvent("OnHasSpinEdit", &Z::OnHasSpinEdit),
        PropEvent("OnHasFilterEdit", &Z::OnHasFilterEdit), PropEvent("OnFilterEditUpdate", &Z::OnFilterEditUpdate),
        PropEvent("OnGetCellCursor", &Z::OnGetCellCursor), PropEvent("OnGridHint", &Z::OnGridHint),
        PropEvent("OnGridWideHint", &Z::OnGridWideHint), PropEvent("OnOfficeHint", &Z::OnOfficeHint),
        PropEvent("OnCanSort", &Z::OnCanSort), PropEvent("OnButtonClick", &Z::OnButtonClick),
        PropEvent("OnExpandClick", &Z::OnExpandClick), PropEvent("OnExpandNode", &Z::OnExpandNode),
        PropEvent("OnContractNode", &Z::OnContractNode), PropEvent("OnBeforeExpandNode", &Z::OnBeforeExpandNode),
        PropEvent("OnBeforeContractNode", &Z::OnBeforeContractNode), PropEvent("OnColumnCalc", &Z::OnColumnCalc),
        PropEvent("OnGroupCalc", &Z::OnGroupCalc), PropEvent("OnGetColumnFilter", &Z::OnGetColumnFilter),
        PropEvent("OnComboCloseUp", &Z::OnComboCloseUp), PropEvent("OnComboDropDown", &Z::OnComboDropDown),
        PropEvent("OnDatePickerCloseUp", &Z::OnDatePickerCloseUp),
        PropEvent("OnDatePickerDropDown", &Z::OnDatePickerDropDown),
        PropEvent("OnSearchFooterAction", &Z::OnSearchFooterAction),
        PropEvent("OnSearchFooterSearch", &Z::OnSearchFooterSearch),
        PropEvent("OnSearchFooterSearchEnd", &Z::OnSearchFooterSearchEnd),
        PropEvent("OnDateTimeChange", &Z::OnDateTimeChange), PropEvent("OnEditChange", &Z::OnEditChange),
        PropEvent("OnCustomCellDraw", &Z::OnCustomCellDraw), PropEvent("OnCustomCellBkgDraw", &Z::OnCustomCellBkgDraw),
        PropEvent("OnPainted", &Z::OnPainted), PropEvent("OnResize", &Z::OnResize),
        PropEvent("OnCheckBoxClick", &Z::OnCheckBoxClick), PropEvent("OnCheckBoxCanToggle", &Z::OnCheckBoxCanToggle),
        PropEvent("OnEllipsClick", &Z::OnEllipsClick), PropEvent("OnSpinClick", &Z::OnSpinClick),
        PropEvent("OnClickCell", &Z::OnClickCell), PropEvent("OnRightClickCell", &Z::OnRightClickCell),
        PropEvent("OnDblClickCell", &Z::OnDblClickCell), PropEvent("OnAnchorClick", &Z::OnAnchorClick),
        PropEvent("OnAnchorEnter", &Z::OnAnchorEnter), PropEvent("OnAnchorExit", &Z::OnAnchorExit),
        PropEvent("OnAnchorHint", &Z::OnAnchorHint), PropEvent("OnClickSort", &Z::OnClickSort),
        PropEvent("OnCanAddCol", &Z::OnCanAddCol), PropEvent("OnCanAddRow", &Z::OnCanAddRow),
        PropEvent("OnAutoAddRow", &Z::OnAutoAddRow), PropEvent("OnCanInsertRow", &Z::OnCanInsertRow),
        PropEvent("OnAutoInsertRow", &Z::OnAutoInsertRow), PropEvent("OnAutoInsertCol", &Z::OnAutoInsertCol),
        PropEvent("OnCanDeleteRow", &Z::OnCanDeleteRow), PropEvent("OnAutoDeleteRow", &Z::OnAutoDeleteRow),
        PropEvent("OnColumnSize", &Z::OnColumnSize), PropEvent("OnColumnSizing", &Z::OnColumnSizing),
        PropEvent("OnEndColumnSize", &Z::OnEndColumnSize), PropEvent("OnUpdateColumnSize", &Z::OnUpdateColumnSize),
        PropEvent("OnRowSize", &Z::OnRowSize), PropEvent("OnRowSizing", &Z::OnRowSizing),
        PropEvent("OnEndRowSize", &Z::OnEndRowSize), PropEvent("OnScrollHint", &Z::OnScrollHint),
        PropEvent("OnCustomCompare", &Z::OnCustomCompare), PropEvent("OnRawCompare", &Z::OnRawCompare),
        PropEvent("OnBeforeFilter", &Z::OnBeforeFilter), PropEvent("OnCustomFilter", &Z::OnCustomFilter),
        PropEvent("OnFilterDone", &Z::OnFilterDone), PropEvent("OnFilterSelect", &Z::OnFilterSelect),
        PropEvent("OnFilterCheck", &Z::OnFilterCheck), PropEvent("OnFilterCheckClick", &Z::OnFilterCheckClick),
        PropEvent("OnFilterCheckMouseDown", &Z::OnFilterCheckMouseDown), PropEvent("OnFilterShow", &Z::OnFilterShow),
        PropEvent("OnFilterClose", &Z::OnFilterClose), PropEvent("OnFilterProgress", &Z::OnFilterProgress),
        PropEvent("OnSearchFooterClose", &Z::OnSearchFooterClose), PropEvent("OnFileProgress", &Z::OnFileProgress),
        PropEvent("OnSaveCell", &Z::OnSaveCell), PropEvent("OnLoadCell", &Z::OnLoadCell),
        PropEvent("OnClipboardAfterPasteWideCell", &Z::OnClipboardAfterPasteWideCell),
        PropEvent("OnClipboardBeforePasteWideCell", &Z::OnClipboardBeforePasteWideCell),
        PropEvent("OnOleDrop", &Z::OnOleDrop), PropEvent("OnOleDropped", &Z::OnOleDropped),
        PropEvent("OnOleDrag", &Z::OnOleDrag), PropEvent("OnOleDragOver", &Z::OnOleDragOver),
        PropEvent("OnOleDragStart", &Z::OnOleDragStart), PropEvent("OnOleDragStop", &Z::OnOleDragStop),
        PropEvent("OnOleDropCol", &Z::OnOleDropCol), PropEvent("OnOleDropFile", &Z::OnOleDropFile),
        PropEvent("OnOleDropFiles", &Z::OnOleDropFiles), PropEvent("OnOleDropURL", &Z::OnOleDropURL),
        PropEvent("OnPrintPage", &Z::OnPrintPage), PropEvent("OnPrintGetPageNum", &Z::OnPrintGetPageNum),
        PropEvent("OnPrintPageDone", &Z::OnPrintPageDone), PropEvent("OnPrintDone", &Z::OnPrintDone),
        PropEvent("OnPrintStart", &Z::OnPrintStart), PropEvent("OnPrintCancel", &Z::OnPrintCancel),
        PropEvent("OnFitToPage", &Z::OnFitToPage), PropEvent("OnPrintNewPage", &Z::OnPrintNewPage),
        PropEvent("OnPrintSetColumnWidth", &Z::OnPrintSetColumnWidth),
        PropEvent("OnPrintSetRowHeight", &Z::OnPrintSetRowHeight),
        PropEvent("OnSearchEditChange", &Z::OnSearchEditChange),
        // Editing, selection and keys.
        PropEvent("OnGetEditorProp", &Z::OnGetEditorProp), PropEvent("OnCellsChanged", &Z::OnCellsChanged),
        PropEvent("OnRowChanging", &Z::OnRowChanging), PropEvent("OnColChanging", &Z::OnColChanging),
        PropEvent("OnCellChanging", &Z::OnCellChanging), PropEvent("OnRowChanged", &Z::OnRowChanged),
        PropEvent("OnCellValidate", &Z::OnCellValidate), PropEvent("OnCellValidateWide", &Z::OnCellValidateWide),
        PropEvent("OnEditingDone", &Z::OnEditingDone), PropEvent("OnEditCellDone", &Z::OnEditCellDone),
        PropEvent("OnComboChange", &Z::OnComboChange), PropEvent("OnComboObjectChange", &Z::OnComboObjectChange),
        PropEvent("OnFilterEditDone", &Z::OnFilterEditDone), PropEvent("OnUnitChanged", &Z::OnUnitChanged),
        PropEvent("OnClipboardCopy", &Z::OnClipboardCopy), PropEvent("OnClipboardCut", &Z::OnClipboardCut),
        PropEvent("OnClipboardPaste", &Z::OnClipboardPaste),
        PropEvent("OnClipboardBeforePasteCell", &Z::OnClipboardBeforePasteCell),
        PropEvent("OnClipboardAfterPasteCell", &Z::OnClipboardAfterPasteCell),
        PropEvent("OnClipboardCutDone", &Z::OnClipboardCutDone),
        PropEvent("OnClipboardCopyDone", &Z::OnClipboardCopyDone),
        PropEvent("OnClipboardPasteDone", &Z::OnClipboardPasteDone),
        PropEvent("OnSelectionChanged", &Z::OnSelectionChanged),
        PropEvent("OnCanShowFixedDropDown", &Z::OnCanShowFixedDropDown),
        PropEvent("OnStartBlockFocus", &Z::OnStartBlockFocus), PropEvent("OnEndBlockFocus", &Z::OnEndBlockFocus),
        // Painting and footers.
        PropEvent("OnCustomCellSize", &Z::OnCustomCellSize), PropEvent("OnFooterPaint", &Z::OnFooterPaint),
        PropEvent("OnCreatedFloatingFooter", &Z::OnCreatedFloatingFooter),
        PropEvent("OnCreatedSearchFooter", &Z::OnCreatedSearchFooter), PropEvent("OnFooterCalc", &Z::OnFooterCalc),
        // Cell objects and controls.
        PropEvent("OnCheckBoxChange", &Z::OnCheckBoxChange), PropEvent("OnCheckBoxMouseUp", &Z::OnCheckBoxMouseUp),
        PropEvent("OnRadioClick", &Z::OnRadioClick), PropEvent("OnRadioMouseUp", &Z::OnRadioMouseUp),
        PropEvent("OnRadioButtonClick", &Z::OnRadioButtonClick), PropEvent("OnControlClick", &Z::OnControlClick),
        PropEvent("OnControlEditDone", &Z::OnControlEditDone), PropEvent("OnControlComboList", &Z::OnControlComboList),
        PropEvent("OnControlComboSelect", &Z::OnControlComboSelect), PropEvent("OnRatingChange", &Z::OnRatingChange),
        PropEvent("OnHoverButtonClick", &Z::OnHoverButtonClick),
        PropEvent("OnHoverButtonsShow", &Z::OnHoverButtonsShow), PropEvent("OnCellBalloon", &Z::OnCellBalloon),
        PropEvent("OnIntelliZoom", &Z::OnIntelliZoom), PropEvent("OnMouseWheelDown", &Z::OnMouseWheelDown),
        PropEvent("OnMouseWheelUp", &Z::OnMouseWheelUp),
        // Editing, navigation and selection.
        PropEvent("OnAutoAdvance", &Z::OnAutoAdvance), PropEvent("OnColorSelected", &Z::OnColorSelected),
        PropEvent("OnColorSelect", &Z::OnColorSelect), PropEvent("OnImageSelected", &Z::OnImageSelected),
        PropEvent("OnImageSelect", &Z::OnImageSelect), PropEvent("OnFloatSpinClick", &Z::OnFloatSpinClick),
        PropEvent("OnTimeSpinClick", &Z::OnTimeSpinClick), PropEvent("OnDateSpinClick", &Z::OnDateSpinClick),
        PropEvent("OnRichEditSelectionChange", &Z::OnRichEditSelectionChange),
        PropEvent("OnCustomStrToDate", &Z::OnCustomStrToDate), PropEvent("OnCanClickCell", &Z::OnCanClickCell),
        PropEvent("OnFixedEdit", &Z::OnFixedEdit), PropEvent("OnRowDisjunctSelect", &Z::OnRowDisjunctSelect),
        PropEvent("OnRowDisjunctSelected", &Z::OnRowDisjunctSelected),
        PropEvent("OnColDisjunctSelect", &Z::OnColDisjunctSelect),
        PropEvent("OnColDisjunctSelected", &Z::OnColDisjunctSelected), PropEvent("OnScrollCell", &Z::OnScrollCell),
        PropEvent("OnDragScroll", &Z::OnDragScroll), PropEvent("OnSelectionResize", &Z::OnSelectionResize),
        PropEvent("OnSelectionResized", &Z::OnSelectionResized),
        PropEvent("OnFixedDropDownClick", &Z::OnFixedDropDownClick),
        PropEvent("OnDropDownHeaderButtonClick", &Z::OnDropDownHeaderButtonClick),
        PropEvent("OnDropDownFooterButtonClick", &Z::OnDropDownFooterButtonClick),
        // Rows and columns.
        PropEvent("OnColumnMove", &Z::OnColumnMove), PropEvent("OnColumnMoving", &Z::OnColumnMoving),
        PropEvent("OnRowMove", &Z::OnRowMove), PropEvent("OnRowMoving", &Z::OnRowMoving),
        PropEvent("OnRowUpdate", &Z::OnRowUpdate),
        // Filtering.
        // Files, clipboard, drag and drop, printing.
    });

} // namespace

// ---------------------------------------------------------------- plain setters

#define FX_SET_STORE(Name)                                                                                             \
  void TZurEvoderOzod::Set##Name(decltype(F##Name) Value) { F##Name = Value; }
// Stores a changed value and repaints the grid.
#define FX_SET_REPAINT(Name)                                                                                           \
  void TZurEvoderOzod::Set##Name(decltype(F##Name) Value)                                                              \
  {                                                                                                                    \
    if (F##Name == Value)                                                                                              \
      return;                                                                                                          \
    F##Name = Value;                                                                                                   \
    Invalidate();                                                                                                      \
  }

// The storing macro neither compares nor repaints, so a new value shows only when something else
// paints or uses it. The parameter takes its type from the field by decltype, so the setter
// declared in the class must take exactly the field's type or the definition does not compile.
FX_SET_STORE(FixedAsButtons)
// The height may have to shrink to whole rows now.
void TZurEvoderOzod::SetIntegralHeight(bool Value)
{
  // The flag goes in first so that the sizing below already works with the new setting.
  FIntegralHeight = Value;
  // Passing the present bounds back sends the grid through its sizing once more without moving it.
  // The height from before is not remembered, so switching the setting off leaves the grid at the
  // height it has now.
  SetBounds(Left(), Top(), Width(), Height());
}
// In this run the choice of macro decides what the user sees at once. The selection and active
// cell colours repaint, but only when the value really changes, so assigning the same colour again
// costs nothing. Settings such as Hovering, AutoHideSelection or UseSelectionTextColor are only
// stored, and code that changes them and wants an immediate effect has to ask for the repaint
// itself.
FX_SET_STORE(AutoNumAlign)
FX_SET_STORE(Multilinecells)
FX_SET_STORE(DisabledFontColor)
FX_SET_REPAINT(ActiveCellShow)
FX_SET_REPAINT(ActiveCellColor)
FX_SET_REPAINT(ActiveCellColorTo)
FX_SET_STORE(Hovering)
FX_SET_STORE(HoverFixedCells)
FX_SET_REPAINT(ShowDesignHelper)
FX_SET_STORE(EnableBlink)
FX_SET_REPAINT(SelectionColor)
FX_SET_REPAINT(SelectionColorTo)
FX_SET_REPAINT(SelectionMirrorColor)
FX_SET_REPAINT(SelectionMirrorColorTo)
FX_SET_REPAINT(SelectionTextColor)
FX_SET_REPAINT(SelectionColorMixer)
FX_SET_REPAINT(SelectionRectangle)
FX_SET_REPAINT(SelectionResizer)
FX_SET_STORE(SelectionRTFKeep)
FX_SET_STORE(ShowFocusedSelectionColor)
FX_SET_STORE(UseSelectionTextColor)
FX_SET_STORE(AutoHideSelection)
// The renderer's highlight tag takes the grid's highlight colours.
void TZurEvoderOzod::SetHighlightColor(TColor Value)
{
  // An unchanged colour returns before the renderer is told, so assigning the same value again
  // cannot be used to send the colours to the renderer a second time.
  if (FHighlightColor == Value)
    return;
  FHighlightColor = Value;
  // The renderer takes both colours in one call, so the unchanged text colour is sent along from
  // its field. The new colour must already be stored here, because the call reads the fields and
  // not Value.
  SetHighLightColors(FHighlightColor, FHighlightTextColor);
  Invalidate();
}

// The counterpart of SetHighlightColor: whichever of the two colours changes, the renderer
// receives the current pair, so the two setters may be called in either order.
void TZurEvoderOzod::SetHighlightTextColor(TColor Value)
{
  if (FHighlightTextColor == Value)
    return;
  FHighlightTextColor = Value;
  // The background colour goes along unchanged; the order of the arguments is background first,
  // then text, as in SetHighlightColor.
  SetHighLightColors(FHighlightColor, FHighlightTextColor);
  Invalidate();
}
// EnableHTML and FormatType repaint because they change how text already in the cells is shown.
// The quoting, CSV and encoding settings are only stored, and nothing here goes back over data
// that was loaded or saved earlier. FloatFormat is stored without a repaint too, so cells already
// on screen keep their old text until they are painted again. Delimiter and Encoding get a setter
// here but have no entry in the property list above.
FX_SET_REPAINT(HideFocusRect)
FX_SET_REPAINT(EnableHTML)
FX_SET_STORE(HTMLKeepLineBreak)
FX_SET_STORE(FloatFormat)
FX_SET_REPAINT(FormatType)
FX_SET_STORE(ExcelStyleDecimalSeparator)
FX_SET_STORE(EnhTextSize)
FX_SET_STORE(OemConvert)
FX_SET_STORE(Delimiter)
FX_SET_STORE(QuoteQuoteCells)
FX_SET_STORE(AlwaysQuotes)
FX_SET_STORE(QuoteEmptyCells)
FX_SET_STORE(JavaCSV)
FX_SET_STORE(CSVMultilineCellImport)
FX_SET_STORE(CSVTrimSpaces)
FX_SET_STORE(LoadFirstRow)
FX_SET_STORE(XMLEncoding)
FX_SET_STORE(Encoding)
FX_SET_STORE(URLUnderlineOnHover)
FX_SET_STORE(URLEdit)
FX_SET_STORE(DefaultEditor)
FX_SET_STORE(EditWithTags)
FX_SET_STORE(ValidChars)
// An editor already made limits its text at once, not only from its next
// start.
void TZurEvoderOzod::SetMaxEditLength(int32_t Value)
{
  // Stored in every case, even when the value is the same or no editor exists yet, and without any
  // range check. The declared default is 0.
  FMaxEditLength = Value;
  // The pointer is null while no editor has been made, and then the stored field is all that
  // changes.
  if (TRurInplaceEdit* E = GetInplaceEditor())
    E->SetEditLimit(Value);
}
// These are all plain stores. MaxComboLength, unlike MaxEditLength, does not reach for an editor
// that already exists. Changing FilterType, FilterNormalCellsOnly or one of the drop-down settings
// does not apply the filter again, and a new hint colour or hint flag does not touch a hint
// already showing. CheckTrue and CheckFalse have setters here but no entry in the property list
// above. The run has to end before the two macros are undefined below.
FX_SET_STORE(MaxComboLength)
FX_SET_STORE(Lookup)
FX_SET_STORE(LookupCaseSensitive)
FX_SET_STORE(LookupHistory)
FX_SET_STORE(InvalidEntryTitle)
FX_SET_STORE(InvalidEntryIcon)
FX_SET_STORE(InvalidEntryText)
FX_SET_STORE(EnhRowColMove)
FX_SET_STORE(PopupToolBarMode)
FX_SET_STORE(HintColor)
FX_SET_STORE(HintShowCells)
FX_SET_STORE(HintShowLargeText)
FX_SET_STORE(HintShowLargeTextPos)
FX_SET_STORE(HintShowSizing)
FX_SET_STORE(HTMLHint)
FX_SET_STORE(AnchorHint)
FX_SET_STORE(UseInternalHintClass)
FX_SET_STORE(FilterType)
FX_SET_STORE(FilterNormalCellsOnly)
FX_SET_STORE(AutoFilterUpdate)
FX_SET_STORE(FilterDropDownMultiCol)
FX_SET_STORE(FilterDropDownClear)
FX_SET_STORE(FilterDropDownCheck)
FX_SET_STORE(FilterDropDownCheckUnCheckAll)
FX_SET_STORE(FilterDropDownColumns)
FX_SET_STORE(EnableWheel)
FX_SET_STORE(IntelliPan)
FX_SET_STORE(IntelliZoom)
FX_SET_STORE(CheckTrue)
FX_SET_STORE(CheckFalse)

#undef FX_SET_STORE
#undef FX_SET_REPAINT

void TZurEvoderOzod::SetAutoSize(bool Value)
{
  // There is no test for an unchanged value, so setting true again on a grid that already has it
  // sizes the columns anew. Setting false only stores the flag and leaves the columns at the
  // widths they have.
  FAutoSize = Value;
  // While the form is loading, the column and cell settings may not all have been read, so
  // measuring now could work from incomplete data. The flag is still stored during loading, but no
  // sizing is done from here in that state.
  if (Value && !(ComponentState() & csLoading))
    AutoSizeColumns(false, 10);
}

void TZurEvoderOzod::SetSizeWithForm(bool Value)
{
  // A repeated value returns before the anchors are touched, so anchors that the program has
  // changed since are not overwritten by setting the same value again.
  if (Value == FSizeWithForm)
    return;
  FSizeWithForm = Value;
  // The grid keeps its distance to every side of its parent, so that it
  // grows and shrinks with the form.
  SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight) | AnchorBit(akBottom));
}

void TZurEvoderOzod::SetFlat(bool Value)
{
  // No test for an unchanged value comes first, so each call passes the 3D setting on and redraws,
  // even when Flat stays the same. Flat and Ctl3D are always set as opposites here: Flat true
  // gives Ctl3D false. Setting Ctl3D directly does not come through this method and so does not
  // change FFlat.
  FFlat = Value;
  // The painter takes a flat grid as one without the 3D look, and so does
  // its single border.
  SetCtl3D(!Value);
  // The repaint request is skipped during loading, when further properties are still to come and a
  // paint would show a half-configured grid.
  if (!(ComponentState() & csLoading))
    Invalidate();
  // This call stands outside the loading test, so it is made in either state. It comes after
  // SetCtl3D because the border depends on the 3D setting.
  NCPaintProc();
}

void TZurEvoderOzod::SetBorderColor(TColor Value)
{
  // The early return spares both redraws, the one of the grid's contents and the one through
  // NCPaintProc, when the colour stays the same.
  if (FBorderColor == Value)
    return;
  FBorderColor = Value;
  Invalidate();
  // The colour must be stored by now. The call follows the repaint request just as in SetFlat, the
  // other setter here that affects the border.
  NCPaintProc();
}

// Keeps two fields in step: FVAlignment holds the property's own value, and FVAlign the same
// choice as a text format flag, so vtaTop gives 0, vtaCenter 4 and vtaBottom 8. Code that writes
// FVAlignment directly would leave the flag behind, so changes should go through this setter.
void TZurEvoderOzod::SetVAlignment(TVAlignment Value)
{
  FVAlignment = Value;
  // The vertical text format flag: DT_TOP, DT_VCENTER, DT_BOTTOM.
  FVAlign = Value == vtaCenter ? 4 : Value == vtaBottom ? 8 : 0;
  // Inside an update block, when the count is above 0, no repaint is requested, and nothing is
  // noted down for later. The new alignment then shows with the repaint that follows the block or
  // with any later one.
  if (FUpdateCount == 0)
    Invalidate();
}

void TZurEvoderOzod::SetSelectionColorMixerFactor(int32_t Value)
{
  // The comparison uses the value as passed, before it is limited. With 100 stored, passing 150 is
  // not equal, so it is cut to 100 and the grid repaints although nothing changed.
  if (Value == FSelectionColorMixerFactor)
    return;
  // Keeps the factor within 0 to 100 whatever the caller passes: -5 becomes 0 and 150 becomes 100.
  // Code reading the field after this setter can rely on that range. The declared default, 50,
  // lies in the middle.
  FSelectionColorMixerFactor = std::clamp(Value, 0, 100);
  Invalidate();
}

void TZurEvoderOzod::SetShowSelection(bool Value)
{
  // Only FShowSelection is compared. If FShowSel has been given a different value on its own,
  // setting the property to the value it already has returns here and does not bring the two back
  // together.
  if (Value == FShowSelection)
    return;
  FShowSelection = Value;
  // The second flag follows the property at each real change, so a selection hidden through
  // FShowSel alone becomes visible again when the property goes from false to true.
  FShowSel = Value;
  Invalidate();
}

// ---------------------------------------------------------------- settings objects: setting copies

void TZurEvoderOzod::SetControlLook(TControlLook* Value) { FControlLook->Assign(Value); }
// This setter and its neighbours copy the contents of Value into an object the grid already holds.
// The pointer itself is not kept, so the caller still owns Value and may free it afterwards, and
// pointers to the grid's own object stay valid. The grid's object must exist before the setter is
// called. None of these one-line setters asks for a repaint, so any redraw has to come from the
// settings object's own handling of the change.
void TZurEvoderOzod::SetSortSettings(TSortSettings* Value) { FSortSettings->Assign(Value); }
void TZurEvoderOzod::SetSearchFooter(TSearchFooter* Value) { FSearchFooter->Assign(Value); }
void TZurEvoderOzod::SetNavigation(TNavigation* Value) { FNavigation->Assign(Value); }
void TZurEvoderOzod::SetMouseActions(TMouseActions* Value) { FMouseActions->Assign(Value); }
// What is kept is a copy of the settings, not the settings object passed in. Two grids that are
// given the same object do not share it, and later changes to that object do not reach this grid.
void TZurEvoderOzod::SetSyncGrid(TSyncGrid* Value) { FSyncGrid->Assign(Value); }
void TZurEvoderOzod::SetBands(TBands* Value) { FBands->Assign(Value); }
void TZurEvoderOzod::SetFocusHelper(TFocusHelper* Value) { FFocusHelper->Assign(Value); }
void TZurEvoderOzod::SetBackGround(TBackGround* Value) { FBackGround->Assign(Value); }
// Copies the filter conditions into the grid's filter and does no more from here: FilterActive is
// not changed by this line, and the rows are not filtered again by it.
void TZurEvoderOzod::SetFilter(TFilter* Value) { FFilter->Assign(Value); }
void TZurEvoderOzod::SetFilterEdit(TFilterEdit* Value) { FFilterEdit->Assign(Value); }
void TZurEvoderOzod::SetGrouping(TGrouping* Value) { FGrouping->Assign(Value); }
void TZurEvoderOzod::SetColumnSize(TColumnSize* Value) { FColumnSize->Assign(Value); }
void TZurEvoderOzod::SetFloatingFooter(TFloatingFooter* Value) { FFloatingFooter->Assign(Value); }
// The property is called Balloon but its field is FBalloonSettings, one of the few cases where the
// field is not simply the property's name with an F in front. The storing macros above could not
// produce this setter, as they build the field name from the property name.
void TZurEvoderOzod::SetBalloon(TBalloonSettings* Value) { FBalloonSettings->Assign(Value); }
void TZurEvoderOzod::SetShowModified(TShowModified* Value) { FShowModified->Assign(Value); }
void TZurEvoderOzod::SetDragDropSettings(TDragDropSettings* Value) { FDragDropSettings->Assign(Value); }
void TZurEvoderOzod::SetOfficeHint(TRurHintInfo* Value) { FOfficeHint->Assign(Value); }
void TZurEvoderOzod::SetAutoColor(TAutoColor* Value) { FAutoColor->Assign(Value); }
void TZurEvoderOzod::SetProgressAppearance(TGridProgressAppearance* Value) { FProgressAppearance->Assign(Value); }
void TZurEvoderOzod::SetFilterDropDown(TFilterDropDown* Value) { FFilterDropDown->Assign(Value); }
void TZurEvoderOzod::SetDragScrollOptions(TDragScrollOptions* Value) { FDragScrollOptions->Assign(Value); }
// The last of the copying setters without a step of its own. A new settings object on the grid
// should follow the same pattern: replacing the pointer instead would leak the old object or leave
// two owners for the new one.
void TZurEvoderOzod::SetHoverButtons(THoverButtons* Value) { FHoverButtons->Assign(Value); }

// Copies the font into the grid's own font object, so later changes to the caller's font have no
// effect here. There is no test for an unchanged font, so each assignment repaints the whole grid.
void TZurEvoderOzod::SetFixedFont(TFont* Value)
{
  FFixedFont->Assign(Value);
  // The whole grid is invalidated because the font applies to all fixed cells, which can lie along
  // several sides: the header rows and columns, the footers and the fixed columns at the right.
  Invalidate();
}

// Unlike SetFixedFont, this one does not ask for a repaint itself, so the active cell may keep its
// old look until it is next painted.
void TZurEvoderOzod::SetActiveCellFont(TFont* Value) { FActiveCellFont->Assign(Value); }

// The bitmap is copied into the grid's own one, so the caller keeps ownership of Value and may
// free it.
void TZurEvoderOzod::SetRowIndicator(TBitmap* Value)
{
  FRowIndicator->Assign(Value);
  // Repainting one cell is enough: the indicator stands in column 0 of the current row. The copy
  // must come first, or the cell would be painted with the old picture.
  RepaintCell(0, Row());
}

// Links a separate component instead of copying it. The grid does not own the checker: replacing
// it or setting null only drops the link and never frees the component.
void TZurEvoderOzod::SetCellChecker(TZurEvoderOzodCheck* Value)
{
  // The request made for the previous checker is withdrawn first, so that after the change the
  // grid is notified only about the checker it still points to. Passing the same checker again is
  // harmless, since it is withdrawn here and then requested again below.
  if (FCellChecker)
    FCellChecker->RemoveFreeNotification(this);
  // Null is allowed and leaves the grid without a checker, which is why the pointer is tested
  // again before it is used.
  FCellChecker = Value;
  if (FCellChecker) {
    // Asks the checker to tell the grid when it is destroyed. Without this, a checker freed before
    // the grid, for instance one that sits on another form, would leave FCellChecker pointing to
    // freed memory.
    FCellChecker->FreeNotification(this);
    // The link runs both ways: the checker is told which grid it now serves. A checker is
    // therefore tied to the grid that was assigned last; giving the same one to a second grid
    // points it there, while the first grid still holds its pointer.
    FCellChecker->SetGrid(this);
  }
}

// Uses the same steps as SetCellChecker, but one way only: the menu is not told about the grid, so
// one popup menu can serve several grids.
void TZurEvoderOzod::SetFixedDropDownMenu(TPopupMenu* Value)
{
  // This must happen while the field still holds the old menu, since the next assignment loses the
  // only pointer this method has to it.
  if (FFixedDropDownMenu)
    FFixedDropDownMenu->RemoveFreeNotification(this);
  FFixedDropDownMenu = Value;
  // With a null Value the property is simply cleared and there is nothing to register. Otherwise
  // the grid asks to hear of the menu's destruction, because the menu belongs to someone else and
  // may go before the grid does.
  if (FFixedDropDownMenu)
    FFixedDropDownMenu->FreeNotification(this);
}
