/*
 * Option objects that a grid reads to decide how it behaves: search footer, keyboard, mouse,
 * linked grid, row bands and focus helper. The tables at the top run during static initialisation
 * and publish each class with its properties by name, tied to the getters and setters defined
 * below. The setters store a value and, where someone else must react, go on to an event handler,
 * which may be unset and is tested before the call. Assign copies from an object of the same class
 * and mostly writes the fields directly, so the side effects of the setters do not run during a
 * copy. Nothing here draws or handles input.
 */
#include "grid/base/GridBehaviour.h"

#include "platform/Graphics.h"
#include "platform/Published.h"
#include "rtl/StringList.h"

namespace {

// These tables have to stay above the PublishClass calls: objects at namespace scope in one source
// file are initialised in the order of their definitions, and the class tables use these while
// they are being built.
const TEnumInfo HighlightTypeInfo("THighlightType", {"hMatchingText", "hFullCell"});
const TEnumInfo SearchDirectionInfo("TSearchDirection", {"sdTopBottom", "sdLeftRight"});
const TEnumInfo SearchTypeInfo("TSearchType", {"stSearch", "stNarrowDown"});
// Shared by two navigation properties, AdvanceDirection and TabAdvanceDirection, so a name added
// or changed here shows up in both.
const TEnumInfo AdvanceDirectionInfo("TAdvanceDirection",
                                     {"adLeftRight", "adTopBottom", "adLeftRightInRow", "adTopBottomInCol"});
const TEnumInfo InsertPositionInfo("TInsertPosition", {"pInsertBefore", "pInsertAfter"});
// The enumerators are written without their type name in the property tables, so names with the
// same prefix, such as caClear here and caDefault of TCursorAdvance, must stay distinct across the
// enums.
const TEnumInfo ClipboardCutActionInfo("TClipboardCutAction", {"caClear", "caRemove"});
const TEnumInfo ClipboardPasteActionInfo("TClipboardPasteAction", {"paReplace", "paInsert"});
const TEnumInfo CursorAdvanceInfo("TCursorAdvance", {"caDefault", "caSnake", "caLoop"});
const TEnumInfo HomeEndActionInfo("THomeEndAction",
                                  {"heFirstLastColumn", "heFirstLastRow", "heFirstLastCell", "heDefault"});
const TEnumInfo ToggleTriStateCheckInfo("TToggleTriStateCheck", {"tsAllStates", "tsCheckUnCheck"});
// Serves both FixedRowsEdit and FixedColsEdit, as the editor table two entries down serves both
// FixedRowsEditor and FixedColsEditor.
const TEnumInfo GridFixedCellEditInfo("TGridFixedCellEdit",
                                      {"fceNone", "fceDblClick", "fceLeftClick", "fceRightClick"});
const TEnumInfo GridFixedCellEditorInfo("TGridFixedCellEditor", {"fceEdit", "fceComboEdit", "fceComboList"});
const TEnumInfo WheelActionInfo("TWheelAction", {"waMoveSelection", "waScroll"});
const TEnumInfo WheelActiveInfo("TWheelActive", {"waFocus", "waMouseOver"});

using SF = TSearchFooter;
// The reference exists so that PublishClass is called at start-up. Nothing in this file reads it,
// hence maybe_unused. The quoted names are independent of the C++ identifiers, so renaming a
// getter or setter does not change the published name, and a new property appears under its name
// only once it has a line here. OnChange is published too, unlike the handler of TNavigation.
[[maybe_unused]] const TClassInfo& SearchFooterClass = PublishClass<SF>(
    "TSearchFooter", "TPersistent",
    {
        PropBool("AlwaysHighLight", &SF::AlwaysHighLight, &SF::SetAlwaysHighLight, false),
        PropBool("AutoSearch", &SF::AutoSearch, &SF::SetAutoSearch, true),
        PropColor("Color", &SF::Color, &SF::SetColor, 0x00FFFFFF),
        PropColor("ColorTo", &SF::ColorTo, &SF::SetColorTo, clBtnFace),
        PropStr("FindNextCaption", &SF::FindNextCaption, &SF::SetFindNextCaption),
        PropStr("FindPrevCaption", &SF::FindPrevCaption, &SF::SetFindPrevCaption),
        PropEnum("HighLight", &SF::HighLight, &SF::SetHighLight, HighlightTypeInfo, hMatchingText),
        PropStr("HighLightCaption", &SF::HighLightCaption, &SF::SetHighLightCaption),
        PropStr("HintClose", &SF::HintClose, &SF::SetHintClose),
        PropStr("HintFindNext", &SF::HintFindNext, &SF::SetHintFindNext),
        PropStr("HintFindPrev", &SF::HintFindPrev, &SF::SetHintFindPrev),
        PropStr("HintHighlight", &SF::HintHighlight, &SF::SetHintHighlight),
        PropBool("IgnoreHTML", &SF::IgnoreHTML, &SF::SetIgnoreHTML, true),
        PropBool("IgnoreAccents", &SF::IgnoreAccents, &SF::SetIgnoreAccents, false),
        PropStr("MatchCaseCaption", &SF::MatchCaseCaption, &SF::SetMatchCaseCaption),
        PropStr("ResultFormat", &SF::ResultFormat, &SF::SetResultFormat),
        PropBool("SearchActiveColumnOnly", &SF::SearchActiveColumnOnly, &SF::SetSearchActiveColumnOnly, false),
        PropInt("SearchColumn", &SF::SearchColumn, &SF::SetSearchColumn, -1),
        PropBool("SearchMatchStart", &SF::SearchMatchStart, &SF::SetSearchMatchStart, false),
        PropBool("SearchFixedCells", &SF::SearchFixedCells, &SF::SetSearchFixedCells, false),
        PropBool("SearchHiddenRows", &SF::SearchHiddenRows, &SF::SetSearchHiddenRows, false),
        PropColor("SearchErrorColor", &SF::SearchErrorColor, &SF::SetSearchErrorColor, 0x000000FF),
        PropEnum("SearchDirection", &SF::SearchDirection, &SF::SetSearchDirection, SearchDirectionInfo, sdTopBottom),
        PropBool("SearchFromFocusCell", &SF::SearchFromFocusCell, &SF::SetSearchFromFocusCell, false),
        PropEnum("SearchType", &SF::SearchType, &SF::SetSearchType, SearchTypeInfo, stSearch),
        PropBool("ShowClose", &SF::ShowClose, &SF::SetShowClose, true),
        PropBool("ShowFindNext", &SF::ShowFindNext, &SF::SetShowFindNext, true),
        PropBool("ShowFindPrev", &SF::ShowFindPrev, &SF::SetShowFindPrev, true),
        PropBool("ShowHighLight", &SF::ShowHighLight, &SF::SetShowHighLight, true),
        PropBool("ShowMatchCase", &SF::ShowMatchCase, &SF::SetShowMatchCase, true),
        PropBool("ShowResults", &SF::ShowResults, &SF::SetShowResults, false),
        PropBool("Visible", &SF::Visible, &SF::SetVisible, false),
        PropObj("Font", &SF::Font, &SF::SetFont),
        PropEvent("OnChange", &SF::OnChange),
    });

using N = TNavigation;
// Every setter named here is generated by the macro block further down, except SetAdvanceAuto,
// which is written out because it also changes AdvanceOnEnter. The OnChange handler that Changed
// calls is not in the table, so it has to be connected in code.
[[maybe_unused]] const TClassInfo& NavigationClass = PublishClass<N>(
    "TNavigation", "TPersistent",
    {
        PropBool("AllowInsertRow", &N::AllowInsertRow, &N::SetAllowInsertRow, false),
        PropBool("AllowDeleteRow", &N::AllowDeleteRow, &N::SetAllowDeleteRow, false),
        PropBool("AlwaysEdit", &N::AlwaysEdit, &N::SetAlwaysEdit, false),
        PropBool("AdvanceOnEnter", &N::AdvanceOnEnter, &N::SetAdvanceOnEnter, false),
        PropBool("AdvanceOnEnterLoop", &N::AdvanceOnEnterLoop, &N::SetAdvanceOnEnterLoop, true),
        PropBool("AdvanceInsert", &N::AdvanceInsert, &N::SetAdvanceInsert, false),
        PropBool("AdvanceAutoEdit", &N::AdvanceAutoEdit, &N::SetAdvanceAutoEdit, true),
        PropBool("AdvanceSkipReadOnlyCells", &N::AdvanceSkipReadOnlyCells, &N::SetAdvanceSkipReadOnlyCells, true),
        PropBool("AutoGotoWhenSorted", &N::AutoGotoWhenSorted, &N::SetAutoGotoWhenSorted, false),
        PropBool("AutoGotoIncremental", &N::AutoGotoIncremental, &N::SetAutoGotoIncremental, false),
        PropBool("AutoComboDropSize", &N::AutoComboDropSize, &N::SetAutoComboDropSize, false),
        PropBool("AutoComboSelect", &N::AutoComboSelect, &N::SetAutoComboSelect, true),
        PropEnum("AdvanceDirection", &N::AdvanceDirection, &N::SetAdvanceDirection, AdvanceDirectionInfo, adLeftRight),
        PropBool("AllowClipboardShortCuts", &N::AllowClipboardShortCuts, &N::SetAllowClipboardShortCuts, false),
        PropBool("AllowCtrlEnter", &N::AllowCtrlEnter, &N::SetAllowCtrlEnter, true),
        PropBool("AllowSmartClipboard", &N::AllowSmartClipboard, &N::SetAllowSmartClipboard, false),
        PropBool("AllowRTFClipboard", &N::AllowRTFClipboard, &N::SetAllowRTFClipboard, false),
        PropBool("AllowFmtClipboard", &N::AllowFmtClipboard, &N::SetAllowFmtClipboard, false),
        PropBool("AllowClipboardAlways", &N::AllowClipboardAlways, &N::SetAllowClipboardAlways, false),
        PropBool("AllowClipboardRowGrow", &N::AllowClipboardRowGrow, &N::SetAllowClipboardRowGrow, true),
        PropBool("AllowClipboardColGrow", &N::AllowClipboardColGrow, &N::SetAllowClipboardColGrow, true),
        PropBool("AllowEditButtonCells", &N::AllowEditButtonCells, &N::SetAllowEditButtonCells, false),
        PropBool("AdvanceAuto", &N::AdvanceAuto, &N::SetAdvanceAuto, false),
        PropBool("AppendOnArrowDown", &N::AppendOnArrowDown, &N::SetAppendOnArrowDown, false),
        PropBool("EditSelectAll", &N::EditSelectAll, &N::SetEditSelectAll, true),
        PropEnum("InsertPosition", &N::InsertPosition, &N::SetInsertPosition, InsertPositionInfo, pInsertBefore),
        PropEnum("ClipboardCutAction", &N::ClipboardCutAction, &N::SetClipboardCutAction, ClipboardCutActionInfo,
                 caClear),
        PropEnum("ClipboardPasteAction", &N::ClipboardPasteAction, &N::SetClipboardPasteAction,
                 ClipboardPasteActionInfo, paReplace),
        PropBool("ComboGetUpDown", &N::ComboGetUpDown, &N::SetComboGetUpDown, true),
        PropEnum("CursorAdvance", &N::CursorAdvance, &N::SetCursorAdvance, CursorAdvanceInfo, caDefault),
        PropBool("CursorWalkEditor", &N::CursorWalkEditor, &N::SetCursorWalkEditor, false),
        PropBool("CursorWalkAlwaysEdit", &N::CursorWalkAlwaysEdit, &N::SetCursorWalkAlwaysEdit, true),
        PropBool("CursorMoveRows", &N::CursorMoveRows, &N::SetCursorMoveRows, false),
        PropBool("MoveRowOnSort", &N::MoveRowOnSort, &N::SetMoveRowOnSort, false),
        PropBool("KeepScrollOnSort", &N::KeepScrollOnSort, &N::SetKeepScrollOnSort, false),
        PropBool("MoveRowOnScroll", &N::MoveRowOnScroll, &N::SetMoveRowOnScroll, false),
        PropBool("MoveScrollOnly", &N::MoveScrollOnly, &N::SetMoveScrollOnly, false),
        PropBool("ImproveMaskSel", &N::ImproveMaskSel, &N::SetImproveMaskSel, false),
        PropBool("LeftRightRowSelect", &N::LeftRightRowSelect, &N::SetLeftRightRowSelect, true),
        PropBool("CopyHTMLTagsToClipboard", &N::CopyHTMLTagsToClipboard, &N::SetCopyHTMLTagsToClipboard, true),
        PropBool("KeepHorizScroll", &N::KeepHorizScroll, &N::SetKeepHorizScroll, false),
        PropBool("LineFeedOnEnter", &N::LineFeedOnEnter, &N::SetLineFeedOnEnter, false),
        PropEnum("HomeEndKey", &N::HomeEndKey, &N::SetHomeEndKey, HomeEndActionInfo, heFirstLastColumn),
        PropBool("SkipFixedCells", &N::SkipFixedCells, &N::SetSkipFixedCells, true),
        PropBool("SkipDisabledRows", &N::SkipDisabledRows, &N::SetSkipDisabledRows, true),
        PropBool("TabToNextAtEnd", &N::TabToNextAtEnd, &N::SetTabToNextAtEnd, false),
        PropEnum("TabAdvanceDirection", &N::TabAdvanceDirection, &N::SetTabAdvanceDirection, AdvanceDirectionInfo,
                 adLeftRight),
        PropEnum("ToggleTriStateCheck", &N::ToggleTriStateCheck, &N::SetToggleTriStateCheck, ToggleTriStateCheckInfo,
                 tsAllStates),
    });

using M = TMouseActions;
// FixedComboValues is given with its getter alone, so through this table the list is reached and
// filled in place and not replaced. The handlers OnIsDesigning, OnInvalidate and OnDisableEdit are
// not published either; whoever creates the object connects them.
[[maybe_unused]] const TClassInfo& MouseActionsClass = PublishClass<M>(
    "TMouseActions", "TPersistent",
    {
        PropBool("AllColumnSize", &M::AllColumnSize, &M::SetAllColumnSize, false),
        PropBool("AllRowSize", &M::AllRowSize, &M::SetAllRowSize, false),
        PropBool("AllSelect", &M::AllSelect, &M::SetAllSelect, false),
        PropBool("AutoFocus", &M::AutoFocus, &M::SetAutoFocus, false),
        PropBool("AutoSizeColOnDblClick", &M::AutoSizeColOnDblClick, &M::SetAutoSizeColOnDblClick, true),
        PropBool("CaretPositioning", &M::CaretPositioning, &M::SetCaretPositioning, false),
        PropBool("CheckAllCheck", &M::CheckAllCheck, &M::SetCheckAllCheck, false),
        PropBool("ColSelect", &M::ColSelect, &M::SetColSelect, false),
        PropBool("DirectComboClose", &M::DirectComboClose, &M::SetDirectComboClose, false),
        PropBool("DirectComboDrop", &M::DirectComboDrop, &M::SetDirectComboDrop, false),
        PropBool("DirectDateClose", &M::DirectDateClose, &M::SetDirectDateClose, false),
        PropBool("DirectDateDrop", &M::DirectDateDrop, &M::SetDirectDateDrop, false),
        PropBool("DirectEdit", &M::DirectEdit, &M::SetDirectEdit, false),
        PropBool("DisjunctRowSelect", &M::DisjunctRowSelect, &M::SetDisjunctRowSelect, false),
        PropBool("DisjunctRowSelectNoCtrl", &M::DisjunctRowSelectNoCtrl, &M::SetDisjunctRowSelectNoCtrl, false),
        PropBool("DisjunctColSelect", &M::DisjunctColSelect, &M::SetDisjunctColSelect, false),
        PropBool("DisjunctColSelectNoCtrl", &M::DisjunctColSelectNoCtrl, &M::SetDisjunctColSelectNoCtrl, false),
        PropBool("DisjunctCellSelect", &M::DisjunctCellSelect, &M::SetDisjunctCellSelect, false),
        PropBool("EditOnDblClickOnly", &M::EditOnDblClickOnly, &M::SetEditOnDblClickOnly, false),
        PropEnum("FixedRowsEdit", &M::FixedRowsEdit, &M::SetFixedRowsEdit, GridFixedCellEditInfo, fceNone),
        PropEnum("FixedColsEdit", &M::FixedColsEdit, &M::SetFixedColsEdit, GridFixedCellEditInfo, fceNone),
        PropEnum("FixedRowsEditor", &M::FixedRowsEditor, &M::SetFixedRowsEditor, GridFixedCellEditorInfo, fceEdit),
        PropEnum("FixedColsEditor", &M::FixedColsEditor, &M::SetFixedColsEditor, GridFixedCellEditorInfo, fceEdit),
        PropBool("HotmailRowSelect", &M::HotmailRowSelect, &M::SetHotmailRowSelect, false),
        PropBool("MoveRowOnNodeClick", &M::MoveRowOnNodeClick, &M::SetMoveRowOnNodeClick, false),
        PropBool("NoAutoRangeScroll", &M::NoAutoRangeScroll, &M::SetNoAutoRangeScroll, false),
        PropBool("NodeAllExpandContract", &M::NodeAllExpandContract, &M::SetNodeAllExpandContract, false),
        PropBool("NoScrollOnPartialRow", &M::NoScrollOnPartialRow, &M::SetNoScrollOnPartialRow, false),
        PropBool("NoScrollOnPartialCol", &M::NoScrollOnPartialCol, &M::SetNoScrollOnPartialCol, false),
        PropInt("PartialScrollDelta", &M::PartialScrollDelta, &M::SetPartialScrollDelta, 0),
        PropBool("PreciseCheckBoxCheck", &M::PreciseCheckBoxCheck, &M::SetPreciseCheckBoxCheck, false),
        PropBool("PreciseNodeClick", &M::PreciseNodeClick, &M::SetPreciseNodeClick, true),
        PropBool("RangeSelectAndEdit", &M::RangeSelectAndEdit, &M::SetRangeSelectAndEdit, false),
        PropBool("RowSelect", &M::RowSelect, &M::SetRowSelect, false),
        PropBool("RowSelectPersistent", &M::RowSelectPersistent, &M::SetRowSelectPersistent, false),
        PropBool("SelectOnRightClick", &M::SelectOnRightClick, &M::SetSelectOnRightClick, false),
        PropBool("SizeFixedCol", &M::SizeFixedCol, &M::SetSizeFixedCol, false),
        PropBool("SizeFixedRow", &M::SizeFixedRow, &M::SetSizeFixedRow, false),
        PropBool("ToggleNodeOnDblClick", &M::ToggleNodeOnDblClick, &M::SetToggleNodeOnDblClick, false),
        PropBool("TouchScroll", &M::TouchScroll, &M::SetTouchScroll, false),
        PropInt("WheelIncrement", &M::WheelIncrement, &M::SetWheelIncrement, 0),
        PropEnum("WheelAction", &M::WheelAction, &M::SetWheelAction, WheelActionInfo, waMoveSelection),
        PropEnum("WheelActive", &M::WheelActive, &M::SetWheelActive, WheelActiveInfo, waFocus),
        PropStrings("FixedComboValues", &M::FixedComboValues),
    });

using G = TSyncGrid;
// Grid is a link to another component, not a part of this object as the footer's Font is.
// OnGridChanged, which reports a new link, is left out of the table and is connected in code.
[[maybe_unused]] const TClassInfo& SyncGridClass =
    PublishClass<G>("TSyncGrid", "TPersistent",
                    {
                        PropObj("Grid", &G::Grid, &G::SetGrid),
                        PropBool("ScrollVertical", &G::ScrollVertical, &G::SetScrollVertical, false),
                        PropBool("ScrollHorizontal", &G::ScrollHorizontal, &G::SetScrollHorizontal, false),
                        PropBool("SelectionColumn", &G::SelectionColumn, &G::SetSelectionColumn, false),
                        PropBool("SelectionRow", &G::SelectionRow, &G::SetSelectionRow, false),
                        PropBool("MoveColumn", &G::MoveColumn, &G::SetMoveColumn, false),
                        PropBool("MoveRow", &G::MoveRow, &G::SetMoveRow, false),
                    });

using Bands = TBands;
// The sum of the two lengths, FTotalLength, is not published because it is derived: Assign and the
// two length setters work it out again.
[[maybe_unused]] const TClassInfo& BandsClass =
    PublishClass<Bands>("TBands", "TPersistent",
                        {
                            PropBool("Active", &Bands::Active, &Bands::SetActive, false),
                            PropColor("PrimaryColor", &Bands::PrimaryColor, &Bands::SetPrimaryColor, clInfoBk),
                            PropInt("PrimaryLength", &Bands::PrimaryLength, &Bands::SetPrimaryLength, 1),
                            PropColor("SecondaryColor", &Bands::SecondaryColor, &Bands::SetSecondaryColor, clWindow),
                            PropInt("SecondaryLength", &Bands::SecondaryLength, &Bands::SetSecondaryLength, 1),
                            PropBool("Print", &Bands::Print, &Bands::SetPrint, false),
                            PropEvent("OnChange", &Bands::OnChange),
                        });

// A single switch; the class carries no event and no other published setting.
[[maybe_unused]] const TClassInfo& FocusHelperClass = PublishClass<TFocusHelper>(
    "TFocusHelper", "TPersistent", {PropBool("Enabled", &TFocusHelper::Enabled, &TFocusHelper::SetEnabled, false)});

} // namespace

// ---------------------------------------------------------------- TSearchFooter

TSearchFooter::TSearchFooter(bool Captions) : FFont(std::make_unique<TFont>())
{
  // A caller can change the font in place through the Font property without passing through
  // SetFont. This handler turns such a change into the footer's own Changed. It holds a bare this,
  // which fits because the footer owns the font through FFont. Code that puts another handler on
  // this font cuts the link.
  FFont->OnChange = [this](TObject*) { Changed(); };
  // With Captions false the texts below are not set and the caption and hint fields keep their
  // initial values.
  if (!Captions)
    return;
  // The fields are written directly, since no listener can be attached to OnChange while the
  // constructor is still running. The & marks the next letter as the keyboard shortcut, so this
  // caption answers to n and the following one to p.
  FFindNextCaption = QStringLiteral("Find &next");
  FFindPrevCaption = QStringLiteral("Find &previous");
  FHighLightCaption = QStringLiteral("Highlight");
  FHintClose = QStringLiteral("Close");
  FHintFindNext = QStringLiteral("Find next occurrence");
  FHintFindPrev = QStringLiteral("Find previous occurrence");
  FHintHighlight = QStringLiteral("Highlight occurrences");
  FMatchCaseCaption = QStringLiteral("Match case");
}

// Defaulted here and not in the class because destroying a unique_ptr needs the complete TFont.
// With the destructor in this file the header can manage with a forward declaration.
TSearchFooter::~TSearchFooter() = default;
// The same text as the first argument of PublishClass above; a rename has to change both.
String TSearchFooter::ClassName() const { return QStringLiteral("TSearchFooter"); }

// The one place where the footer calls OnChange. It is reached from SetFont, from
// SetAutoThemeAdapt and from the handler the constructor hangs on the font. The footer passes
// itself as the sender.
void TSearchFooter::Changed()
{
  if (OnChange)
    OnChange(this);
}

// Copies between two footers. The fields are written past their setters, so a copy does not send
// one notification for each property.
void TSearchFooter::Assign(TPersistent* Source)
{
  // The cast gives null both for a null Source and for an object of another class; in either case
  // the footer stays as it was and no error is raised.
  auto* S = dynamic_cast<TSearchFooter*>(Source);
  if (!S)
    return;
  FAlwaysHighLight = S->FAlwaysHighLight;
  FColor = S->FColor;
  FColorTo = S->FColorTo;
  FFindNextCaption = S->FFindNextCaption;
  FFindPrevCaption = S->FFindPrevCaption;
  FHighLight = S->FHighLight;
  FHighLightCaption = S->FHighLightCaption;
  FHintClose = S->FHintClose;
  FHintFindNext = S->FHintFindNext;
  FHintFindPrev = S->FHintFindPrev;
  FHintHighlight = S->FHintHighlight;
  FMatchCaseCaption = S->FMatchCaseCaption;
  FResultFormat = S->FResultFormat;
  FSearchActiveColumnOnly = S->FSearchActiveColumnOnly;
  FSearchColumn = S->FSearchColumn;
  FSearchMatchStart = S->FSearchMatchStart;
  FSearchHiddenRows = S->FSearchHiddenRows;
  FSearchErrorColor = S->FSearchErrorColor;
  FSearchDirection = S->FSearchDirection;
  FShowClose = S->FShowClose;
  FShowFindNext = S->FShowFindNext;
  FShowFindPrev = S->FShowFindPrev;
  FShowHighLight = S->FShowHighLight;
  FShowMatchCase = S->FShowMatchCase;
  FShowResults = S->FShowResults;
  FVisible = S->FVisible;
  // The font's contents are copied, so each footer keeps its own TFont and the handler set in the
  // constructor stays in place. It comes last on purpose: if the font reports the change, OnChange
  // runs from here and its listener already finds the new values in the fields above.
  FFont->Assign(S->FFont.get());
}

// Each line defines the setter that the property table takes by address. The macro is chosen
// property by property, NOTIFY for most and CHANGE for SearchType, Visible and the Show options
// other than ShowClose, so keep the kind when moving or copying a line. AutoSearch, Font and
// AutoThemeAdapt have their own bodies below.
GRID_SET_NOTIFY(TSearchFooter, AlwaysHighLight)
GRID_SET_NOTIFY(TSearchFooter, Color)
GRID_SET_NOTIFY(TSearchFooter, ColorTo)
GRID_SET_NOTIFY(TSearchFooter, FindNextCaption)
GRID_SET_NOTIFY(TSearchFooter, FindPrevCaption)
GRID_SET_NOTIFY(TSearchFooter, HighLight)
GRID_SET_NOTIFY(TSearchFooter, HighLightCaption)
GRID_SET_NOTIFY(TSearchFooter, HintClose)
GRID_SET_NOTIFY(TSearchFooter, HintFindNext)
GRID_SET_NOTIFY(TSearchFooter, HintFindPrev)
GRID_SET_NOTIFY(TSearchFooter, HintHighlight)
GRID_SET_NOTIFY(TSearchFooter, IgnoreHTML)
GRID_SET_NOTIFY(TSearchFooter, IgnoreAccents)
GRID_SET_NOTIFY(TSearchFooter, MatchCaseCaption)
GRID_SET_NOTIFY(TSearchFooter, ResultFormat)
GRID_SET_NOTIFY(TSearchFooter, SearchActiveColumnOnly)
GRID_SET_NOTIFY(TSearchFooter, SearchColumn)
GRID_SET_NOTIFY(TSearchFooter, SearchMatchStart)
GRID_SET_NOTIFY(TSearchFooter, SearchFixedCells)
GRID_SET_NOTIFY(TSearchFooter, SearchHiddenRows)
GRID_SET_NOTIFY(TSearchFooter, SearchErrorColor)
GRID_SET_NOTIFY(TSearchFooter, SearchDirection)
GRID_SET_NOTIFY(TSearchFooter, SearchFromFocusCell)
GRID_SET_CHANGE(TSearchFooter, SearchType)
GRID_SET_NOTIFY(TSearchFooter, ShowClose)
GRID_SET_CHANGE(TSearchFooter, ShowFindNext)
GRID_SET_CHANGE(TSearchFooter, ShowFindPrev)
GRID_SET_CHANGE(TSearchFooter, ShowHighLight)
GRID_SET_CHANGE(TSearchFooter, ShowMatchCase)
GRID_SET_CHANGE(TSearchFooter, ShowResults)
GRID_SET_CHANGE(TSearchFooter, Visible)

// Another mode of search starts afresh: the text the last find on or back
// looked for is forgotten.
void TSearchFooter::SetAutoSearch(bool Value)
{
  // There is no comparison with the old value, so setting the mode it already has also forgets the
  // last text. OnChange is not called.
  FAutoSearch = Value;
  LastSearch.clear();
}

// Takes over the look of Value, not the object: the caller keeps its font, and FFont remains the
// same object for the footer's whole life, with its change handler attached.
void TSearchFooter::SetFont(TFont* Value)
{
  FFont->Assign(Value);
  // Guarantees a notification even if the font saw no difference. When the font does report its
  // change, the constructor's handler has already called Changed, so one SetFont can reach
  // OnChange twice and a listener must cope with that.
  Changed();
}

// Notifies on every call, also when the value stays the same.
void TSearchFooter::SetAutoThemeAdapt(bool Value)
{
  FAutoThemeAdapt = Value;
  Changed();
}

// ---------------------------------------------------------------- TNavigation

TNavigation::TNavigation() = default;
TNavigation::~TNavigation() = default;
String TNavigation::ClassName() const { return QStringLiteral("TNavigation"); }

// Assign and SetAdvanceAuto do not come through here, so a listener that depends on those settings
// is not told when they change that way.
void TNavigation::Changed()
{
  if (OnChange)
    OnChange(this);
}

// A Source that is null or not a TNavigation is ignored without an error. Otherwise the fields are
// written directly and OnChange is not called, so a caller that needs the grid to react to the
// copy has to see to it.
void TNavigation::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TNavigation*>(Source);
  if (!S)
    return;
  FAllowInsertRow = S->FAllowInsertRow;
  FAllowDeleteRow = S->FAllowDeleteRow;
  FAlwaysEdit = S->FAlwaysEdit;
  FAdvanceOnEnter = S->FAdvanceOnEnter;
  FAdvanceOnEnterLoop = S->FAdvanceOnEnterLoop;
  FAdvanceInsert = S->FAdvanceInsert;
  FAdvanceAutoEdit = S->FAdvanceAutoEdit;
  FAdvanceSkipReadOnlyCells = S->FAdvanceSkipReadOnlyCells;
  FAutoGotoWhenSorted = S->FAutoGotoWhenSorted;
  FAutoGotoIncremental = S->FAutoGotoIncremental;
  FAutoComboDropSize = S->FAutoComboDropSize;
  FAutoComboSelect = S->FAutoComboSelect;
  FAdvanceDirection = S->FAdvanceDirection;
  FAllowClipboardShortCuts = S->FAllowClipboardShortCuts;
  FAllowCtrlEnter = S->FAllowCtrlEnter;
  FAllowSmartClipboard = S->FAllowSmartClipboard;
  FAllowRTFClipboard = S->FAllowRTFClipboard;
  FAllowFmtClipboard = S->FAllowFmtClipboard;
  FAllowClipboardAlways = S->FAllowClipboardAlways;
  FAllowClipboardRowGrow = S->FAllowClipboardRowGrow;
  FAllowClipboardColGrow = S->FAllowClipboardColGrow;
  FAllowEditButtonCells = S->FAllowEditButtonCells;
  // Copied as a plain field, without the coupling in SetAdvanceAuto. A source with AdvanceAuto on
  // and AdvanceOnEnter switched off afterwards therefore arrives as exactly that pair; through the
  // setter AdvanceOnEnter would be forced on again.
  FAdvanceAuto = S->FAdvanceAuto;
  FAppendOnArrowDown = S->FAppendOnArrowDown;
  FEditSelectAll = S->FEditSelectAll;
  FInsertPosition = S->FInsertPosition;
  FClipboardCutAction = S->FClipboardCutAction;
  FClipboardPasteAction = S->FClipboardPasteAction;
  FComboGetUpDown = S->FComboGetUpDown;
  FCursorAdvance = S->FCursorAdvance;
  FCursorWalkEditor = S->FCursorWalkEditor;
  FCursorWalkAlwaysEdit = S->FCursorWalkAlwaysEdit;
  FCursorMoveRows = S->FCursorMoveRows;
  FMoveRowOnSort = S->FMoveRowOnSort;
  FMoveRowOnScroll = S->FMoveRowOnScroll;
  FMoveScrollOnly = S->FMoveScrollOnly;
  FImproveMaskSel = S->FImproveMaskSel;
  FLeftRightRowSelect = S->FLeftRightRowSelect;
  FCopyHTMLTagsToClipboard = S->FCopyHTMLTagsToClipboard;
  FKeepHorizScroll = S->FKeepHorizScroll;
  FLineFeedOnEnter = S->FLineFeedOnEnter;
  FHomeEndKey = S->FHomeEndKey;
  FSkipFixedCells = S->FSkipFixedCells;
  FSkipDisabledRows = S->FSkipDisabledRows;
  FTabToNextAtEnd = S->FTabToNextAtEnd;
  FTabAdvanceDirection = S->FTabAdvanceDirection;
  FToggleTriStateCheck = S->FToggleTriStateCheck;
}

// Setters for the property table above. Only AdvanceInsert and AdvanceDirection use the CHANGE
// macro; the rest use STORE. AdvanceAuto is missing from the block because it has its own body
// below, and a second definition would not compile.
GRID_SET_STORE(TNavigation, AllowInsertRow)
GRID_SET_STORE(TNavigation, AllowDeleteRow)
GRID_SET_STORE(TNavigation, AlwaysEdit)
GRID_SET_STORE(TNavigation, AdvanceOnEnter)
GRID_SET_STORE(TNavigation, AdvanceOnEnterLoop)
GRID_SET_CHANGE(TNavigation, AdvanceInsert)
GRID_SET_STORE(TNavigation, AdvanceAutoEdit)
GRID_SET_STORE(TNavigation, AdvanceSkipReadOnlyCells)
GRID_SET_STORE(TNavigation, AutoGotoWhenSorted)
GRID_SET_STORE(TNavigation, AutoGotoIncremental)
GRID_SET_STORE(TNavigation, AutoComboDropSize)
GRID_SET_STORE(TNavigation, AutoComboSelect)
GRID_SET_CHANGE(TNavigation, AdvanceDirection)
GRID_SET_STORE(TNavigation, AllowClipboardShortCuts)
GRID_SET_STORE(TNavigation, AllowCtrlEnter)
GRID_SET_STORE(TNavigation, AllowSmartClipboard)
GRID_SET_STORE(TNavigation, AllowRTFClipboard)
GRID_SET_STORE(TNavigation, AllowFmtClipboard)
GRID_SET_STORE(TNavigation, AllowClipboardAlways)
GRID_SET_STORE(TNavigation, AllowClipboardRowGrow)
GRID_SET_STORE(TNavigation, AllowClipboardColGrow)
GRID_SET_STORE(TNavigation, AllowEditButtonCells)
GRID_SET_STORE(TNavigation, AppendOnArrowDown)
GRID_SET_STORE(TNavigation, EditSelectAll)
GRID_SET_STORE(TNavigation, InsertPosition)
GRID_SET_STORE(TNavigation, ClipboardCutAction)
GRID_SET_STORE(TNavigation, ClipboardPasteAction)
GRID_SET_STORE(TNavigation, ComboGetUpDown)
GRID_SET_STORE(TNavigation, CursorAdvance)
GRID_SET_STORE(TNavigation, CursorWalkEditor)
GRID_SET_STORE(TNavigation, CursorWalkAlwaysEdit)
GRID_SET_STORE(TNavigation, CursorMoveRows)
GRID_SET_STORE(TNavigation, MoveRowOnSort)
GRID_SET_STORE(TNavigation, KeepScrollOnSort)
GRID_SET_STORE(TNavigation, MoveRowOnScroll)
GRID_SET_STORE(TNavigation, MoveScrollOnly)
GRID_SET_STORE(TNavigation, ImproveMaskSel)
GRID_SET_STORE(TNavigation, LeftRightRowSelect)
GRID_SET_STORE(TNavigation, CopyHTMLTagsToClipboard)
GRID_SET_STORE(TNavigation, KeepHorizScroll)
GRID_SET_STORE(TNavigation, LineFeedOnEnter)
GRID_SET_STORE(TNavigation, HomeEndKey)
GRID_SET_STORE(TNavigation, SkipFixedCells)
GRID_SET_STORE(TNavigation, SkipDisabledRows)
GRID_SET_STORE(TNavigation, TabToNextAtEnd)
GRID_SET_STORE(TNavigation, TabAdvanceDirection)
GRID_SET_STORE(TNavigation, ToggleTriStateCheck)

void TNavigation::SetAdvanceAuto(bool Value)
{
  // Works in one direction only. Switching AdvanceAuto on also switches AdvanceOnEnter on, but
  // switching it off leaves AdvanceOnEnter on: starting from false and false, the calls true then
  // false end with AdvanceAuto false and AdvanceOnEnter true. The order of calls matters too,
  // since AdvanceOnEnter set to false before this call is overridden and set to false after it
  // stays false.
  FAdvanceAuto = Value;
  if (Value)
    FAdvanceOnEnter = true;
}

// ---------------------------------------------------------------- TMouseActions

TMouseActions::TMouseActions() : FFixedComboValues(std::make_unique<TStringList>()) {}
// Defaulted in this file, where rtl/StringList.h is included, because the unique_ptr that owns the
// combo values needs the complete TStringList to delete it.
TMouseActions::~TMouseActions() = default;
String TMouseActions::ClassName() const { return QStringLiteral("TMouseActions"); }

// Separate from OnInvalidate and OnDisableEdit, which the setters below call directly for their
// own special cases.
void TMouseActions::Changed()
{
  if (OnChange)
    OnChange(this);
}

// This object cannot tell by itself whether it is being edited in a designer, so it asks through
// OnIsDesigning, whose handler writes the answer into the bool passed to it.
bool TMouseActions::IsDesigning() const
{
  // The answer when no handler is connected, or when the handler leaves the variable alone: the
  // object then behaves as at run time and the disjunct options may be combined.
  bool Designing = false;
  // The const_cast is needed because the event takes a sender that is not const while this query
  // is const. A handler should only answer and not change the options through the sender, since
  // callers are in the middle of setting one.
  if (OnIsDesigning)
    OnIsDesigning(const_cast<TMouseActions*>(this), Designing);
  return Designing;
}

// Does nothing for a null Source or one of another class. The copies below bypass the setters, so
// neither OnInvalidate nor OnDisableEdit is raised.
void TMouseActions::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TMouseActions*>(Source);
  if (!S)
    return;
  FAllColumnSize = S->FAllColumnSize;
  FAllRowSize = S->FAllRowSize;
  FAllSelect = S->FAllSelect;
  FAutoFocus = S->FAutoFocus;
  FAutoSizeColOnDblClick = S->FAutoSizeColOnDblClick;
  FCaretPositioning = S->FCaretPositioning;
  FCheckAllCheck = S->FCheckAllCheck;
  FColSelect = S->FColSelect;
  FDirectComboClose = S->FDirectComboClose;
  FDirectComboDrop = S->FDirectComboDrop;
  FDirectDateClose = S->FDirectDateClose;
  FDirectDateDrop = S->FDirectDateDrop;
  FDirectEdit = S->FDirectEdit;
  // The disjunct flags are taken over as they are, without the designer rule of their setters. A
  // source that has row and cell selection both on passes on both, even in the designer, where
  // going through the setters would leave only the last one switched on.
  FDisjunctRowSelect = S->FDisjunctRowSelect;
  FDisjunctRowSelectNoCtrl = S->FDisjunctRowSelectNoCtrl;
  FDisjunctColSelect = S->FDisjunctColSelect;
  FDisjunctColSelectNoCtrl = S->FDisjunctColSelectNoCtrl;
  FDisjunctCellSelect = S->FDisjunctCellSelect;
  FFixedRowsEdit = S->FFixedRowsEdit;
  FFixedColsEdit = S->FFixedColsEdit;
  FFixedRowsEditor = S->FFixedRowsEditor;
  FFixedColsEditor = S->FFixedColsEditor;
  FMoveRowOnNodeClick = S->FMoveRowOnNodeClick;
  FNoAutoRangeScroll = S->FNoAutoRangeScroll;
  FNodeAllExpandContract = S->FNodeAllExpandContract;
  FNoScrollOnPartialRow = S->FNoScrollOnPartialRow;
  FNoScrollOnPartialCol = S->FNoScrollOnPartialCol;
  FPartialScrollDelta = S->FPartialScrollDelta;
  FPreciseCheckBoxCheck = S->FPreciseCheckBoxCheck;
  FPreciseNodeClick = S->FPreciseNodeClick;
  FRangeSelectAndEdit = S->FRangeSelectAndEdit;
  FRowSelect = S->FRowSelect;
  FRowSelectPersistent = S->FRowSelectPersistent;
  FSelectOnRightClick = S->FSelectOnRightClick;
  FSizeFixedCol = S->FSizeFixedCol;
  FToggleNodeOnDblClick = S->FToggleNodeOnDblClick;
  FTouchScroll = S->FTouchScroll;
  FWheelIncrement = S->FWheelIncrement;
  FWheelAction = S->FWheelAction;
  FWheelActive = S->FWheelActive;
}

// Only WheelAction uses the CHANGE macro here. The three plain disjunct options,
// EditOnDblClickOnly and HotmailRowSelect are absent because each has a body of its own below.
// SetFixedComboValues, right after the block, copies the strings out of the list it is given, so
// Value must not be null and the caller keeps its list.
GRID_SET_STORE(TMouseActions, AllColumnSize)
GRID_SET_STORE(TMouseActions, AllRowSize)
GRID_SET_STORE(TMouseActions, AllSelect)
GRID_SET_STORE(TMouseActions, AutoFocus)
GRID_SET_STORE(TMouseActions, AutoSizeColOnDblClick)
GRID_SET_STORE(TMouseActions, CaretPositioning)
GRID_SET_STORE(TMouseActions, CheckAllCheck)
GRID_SET_STORE(TMouseActions, ColSelect)
GRID_SET_STORE(TMouseActions, DirectComboClose)
GRID_SET_STORE(TMouseActions, DirectComboDrop)
GRID_SET_STORE(TMouseActions, DirectDateClose)
GRID_SET_STORE(TMouseActions, DirectDateDrop)
GRID_SET_STORE(TMouseActions, DirectEdit)
GRID_SET_STORE(TMouseActions, DisjunctRowSelectNoCtrl)
GRID_SET_STORE(TMouseActions, DisjunctColSelectNoCtrl)
GRID_SET_STORE(TMouseActions, FixedRowsEdit)
GRID_SET_STORE(TMouseActions, FixedColsEdit)
GRID_SET_STORE(TMouseActions, FixedRowsEditor)
GRID_SET_STORE(TMouseActions, FixedColsEditor)
GRID_SET_STORE(TMouseActions, MoveRowOnNodeClick)
GRID_SET_STORE(TMouseActions, NoAutoRangeScroll)
GRID_SET_STORE(TMouseActions, NodeAllExpandContract)
GRID_SET_STORE(TMouseActions, NoScrollOnPartialRow)
GRID_SET_STORE(TMouseActions, NoScrollOnPartialCol)
GRID_SET_STORE(TMouseActions, PartialScrollDelta)
GRID_SET_STORE(TMouseActions, PreciseCheckBoxCheck)
GRID_SET_STORE(TMouseActions, PreciseNodeClick)
GRID_SET_STORE(TMouseActions, RangeSelectAndEdit)
GRID_SET_STORE(TMouseActions, RowSelect)
GRID_SET_STORE(TMouseActions, RowSelectPersistent)
GRID_SET_STORE(TMouseActions, SelectOnRightClick)
GRID_SET_STORE(TMouseActions, SizeFixedCol)
GRID_SET_STORE(TMouseActions, SizeFixedRow)
GRID_SET_STORE(TMouseActions, ToggleNodeOnDblClick)
GRID_SET_STORE(TMouseActions, TouchScroll)
GRID_SET_STORE(TMouseActions, WheelIncrement)
GRID_SET_CHANGE(TMouseActions, WheelAction)
GRID_SET_STORE(TMouseActions, WheelActive)

void TMouseActions::SetFixedComboValues(TStringList* Value) { FFixedComboValues->Assign(*Value); }

// In the designer the three disjunct selections exclude each other.
void TMouseActions::SetDisjunctRowSelect(bool Value)
{
  // At run time the options are independent and several can be on together. In the designer, with
  // column selection on, setting this to true ends with row true, column false and cell false.
  // Setting it to false clears only itself.
  FDisjunctRowSelect = Value;
  // Value is tested first, so the designer question is asked only when the option is being
  // switched on. The other two flags are cleared as fields, without running their setters.
  if (Value && IsDesigning())
    FDisjunctColSelect = FDisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctColSelect(bool Value)
{
  // The counterpart for columns: it clears the row and cell flags. A fourth disjunct mode would
  // have to be added to the clearing line of each of these setters.
  FDisjunctColSelect = Value;
  if (Value && IsDesigning())
    FDisjunctRowSelect = FDisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctCellSelect(bool Value)
{
  // The counterpart for single cells. DisjunctRowSelectNoCtrl and DisjunctColSelectNoCtrl take no
  // part in the exclusion and keep their values in all three setters.
  FDisjunctCellSelect = Value;
  if (Value && IsDesigning())
    FDisjunctRowSelect = FDisjunctColSelect = false;
}

void TMouseActions::SetEditOnDblClickOnly(bool Value)
{
  // Stored before the event so that the handler already reads the new value from the sender.
  // OnDisableEdit is raised on each call with true, even if the option was on before, and not at
  // all when it is switched off.
  FEditOnDblClickOnly = Value;
  if (Value && OnDisableEdit)
    OnDisableEdit(this);
}

void TMouseActions::SetHotmailRowSelect(bool Value)
{
  // Switching this on brings two other options with it. Switching it off stops at the return
  // below: DisjunctRowSelect and CheckAllCheck stay on, and no repaint is requested.
  FHotmailRowSelect = Value;
  if (!Value)
    return;
  // Written to the field and not through SetDisjunctRowSelect, so column and cell selection are
  // left alone even in the designer.
  FDisjunctRowSelect = true;
  FCheckAllCheck = true;
  // Comes after all three flags are set, so a repaint made directly from the handler sees the
  // complete new state.
  if (OnInvalidate)
    OnInvalidate(this);
}

// ---------------------------------------------------------------- TSyncGrid

TSyncGrid::TSyncGrid(TComponent* AOwner) : FOwner(AOwner) {}
// Deletes neither the owner nor the linked grid: both are only referred to. The destructor does
// not raise OnGridChanged either, so whoever needs the link undone should set Grid to null first.
TSyncGrid::~TSyncGrid() = default;
String TSyncGrid::ClassName() const { return QStringLiteral("TSyncGrid"); }

// Ignores a null Source or one of another class. The owner is not copied, since it says which grid
// these settings belong to.
void TSyncGrid::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TSyncGrid*>(Source);
  if (!S)
    return;
  // The link goes through SetGrid so that a grid is not linked to itself and OnGridChanged is
  // raised. If grid B takes over the settings of grid A, which is linked to B, the link would
  // point from B to B: SetGrid refuses, B keeps the link it had, and the flags below are still
  // copied. The event comes before those flags are copied, so its handler still sees the old ones.
  SetGrid(S->FGrid);
  FScrollVertical = S->FScrollVertical;
  FScrollHorizontal = S->FScrollHorizontal;
  FSelectionColumn = S->FSelectionColumn;
  FSelectionRow = S->FSelectionRow;
  FMoveColumn = S->FMoveColumn;
  FMoveRow = S->FMoveRow;
}

void TSyncGrid::SetGrid(TComponent* Value)
{
  // Refuses a link to the grid that owns these settings and skips one that is already in place, so
  // the event stands for a real change. With an owner set, null is accepted and removes the link.
  if (Value == FOwner || Value == FGrid)
    return;
  // Kept aside because FGrid is overwritten before the event. The handler can then let go of the
  // old grid and take up the new one, and reading Grid inside it gives the new link. Either of the
  // two can be null.
  TComponent* Old = FGrid;
  FGrid = Value;
  if (OnGridChanged)
    OnGridChanged(Old, Value);
}

// The flags have no part in OnGridChanged, which is raised for the link alone.
GRID_SET_STORE(TSyncGrid, ScrollVertical)
GRID_SET_STORE(TSyncGrid, ScrollHorizontal)
GRID_SET_STORE(TSyncGrid, SelectionColumn)
GRID_SET_STORE(TSyncGrid, SelectionRow)
GRID_SET_STORE(TSyncGrid, MoveColumn)
GRID_SET_STORE(TSyncGrid, MoveRow)

// ---------------------------------------------------------------- TBands

TBands::TBands() = default;
TBands::~TBands() = default;
String TBands::ClassName() const { return QStringLiteral("TBands"); }

// Always is true for the on/off switch and false for the colours and lengths, which make no
// visible difference while the bands are off.
void TBands::Changed(bool Always)
{
  // The switch needs Always because FActive is already updated at this point: when the bands are
  // turned off, FActive alone would suppress the very notification that has to remove them from
  // the screen.
  if ((Always || FActive) && OnChange)
    OnChange(this);
}

// Raises no OnChange, even if Active differs, because the fields are written directly. A null
// Source or one of another class leaves the bands unchanged.
void TBands::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TBands*>(Source);
  if (!S)
    return;
  FActive = S->FActive;
  FPrimaryColor = S->FPrimaryColor;
  FPrimaryLength = S->FPrimaryLength;
  FSecondaryColor = S->FSecondaryColor;
  FSecondaryLength = S->FSecondaryLength;
  FPrint = S->FPrint;
  // Worked out from the two lengths just copied, so it has to follow them. With lengths 2 and 3
  // the total becomes 5.
  FTotalLength = FPrimaryLength + FSecondaryLength;
}

void TBands::SetActive(bool Value)
{
  // Setting the present value again returns here, which spares the listener a needless
  // notification; the colour and length setters do the same.
  if (Value == FActive)
    return;
  FActive = Value;
  // Reports both directions, on and off.
  Changed(true);
}

void TBands::SetPrimaryColor(TColor Value)
{
  if (Value == FPrimaryColor)
    return;
  FPrimaryColor = Value;
  // Silent while the bands are off. The colour is stored all the same, and the notification sent
  // when Active is turned on covers it.
  Changed(false);
}

void TBands::SetPrimaryLength(int32_t Value)
{
  if (Value == FPrimaryLength)
    return;
  FPrimaryLength = Value;
  // The total must follow every change of either length and be right before Changed, because a
  // listener may use it at once. Going from lengths 1 and 1 to a primary length of 3 turns the
  // total from 2 into 4.
  FTotalLength = FPrimaryLength + FSecondaryLength;
  Changed(false);
}

void TBands::SetSecondaryColor(TColor Value)
{
  if (Value == FSecondaryColor)
    return;
  FSecondaryColor = Value;
  // As for the primary colour, a listener hears of this only while the bands are active.
  Changed(false);
}

void TBands::SetSecondaryLength(int32_t Value)
{
  if (Value == FSecondaryLength)
    return;
  FSecondaryLength = Value;
  // The same sum as in SetPrimaryLength; a new way of changing a length has to repeat it, or the
  // total no longer matches the two parts.
  FTotalLength = FPrimaryLength + FSecondaryLength;
  Changed(false);
}

// Unlike the other setters of this class it neither compares nor notifies, so a listener to
// OnChange does not learn of a change to Print.
void TBands::SetPrint(bool Value) { FPrint = Value; }

// ---------------------------------------------------------------- TFocusHelper

TFocusHelper::TFocusHelper() = default;
TFocusHelper::~TFocusHelper() = default;
String TFocusHelper::ClassName() const { return QStringLiteral("TFocusHelper"); }

// Copies the single setting. For a null Source or one of another class the cast gives null and
// Enabled keeps its value.
void TFocusHelper::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TFocusHelper*>(Source))
    FEnabled = S->FEnabled;
}

// Defines the setter that the one-line property table of this class refers to.
GRID_SET_STORE(TFocusHelper, Enabled)
