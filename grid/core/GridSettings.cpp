/*
 * Implements the settings objects for grouping, drag and drop, balloons, modified marks and the
 * filter edit, and registers them, together with the floating footer, as published classes. The
 * registrations run during static initialisation and tie each property name to its accessors. Most
 * setters come from macros; the hand-written ones are chiefly those where the grid, the
 * drag-and-drop layer or an event handler must hear of a new value. Assign ignores a source of
 * another class and writes the fields directly, without passing through the setters.
 */
#include "grid/core/GridSettings.h"

#include "grid/base/ZogDragDrop.h"
#include "grid/core/ZurEvoderOzod.h"

#include "platform/Published.h"
#include "rtl/StringList.h"

// Stands ahead of the TFilterEdit registration that uses it. Objects at namespace scope in one
// source file are initialised in the order they are defined, so this table has to stay above that
// call.
const TEnumInfo FilterDropDownColumnsInfo("TFilterDropDownColumns", {"fdNormal", "fdAll"});

namespace {

using Grouping = TGrouping;
// Nothing reads this reference. It exists so that its initialiser calls PublishClass at start-up,
// and maybe_unused keeps the compiler quiet about it. The registrations below work in the same
// way. A property whose name changes must be changed here too, since the published name is a
// separate string that the compiler does not check against the accessors.
[[maybe_unused]] const TClassInfo& GroupingClass = PublishClass<Grouping>(
    "TGrouping", "TPersistent",
    {
        PropBool("AutoSelectGroup", &Grouping::AutoSelectGroup, &Grouping::SetAutoSelectGroup, false),
        PropBool("AutoCheckGroup", &Grouping::AutoCheckGroup, &Grouping::SetAutoCheckGroup, false),
        PropStr("GroupCountFormat", &Grouping::GroupCountFormat, &Grouping::SetGroupCountFormat),
        PropColor("HeaderColor", &Grouping::HeaderColor, &Grouping::SetHeaderColor, clNone),
        PropColor("HeaderColorTo", &Grouping::HeaderColorTo, &Grouping::SetHeaderColorTo, clNone),
        PropColor("HeaderTextColor", &Grouping::HeaderTextColor, &Grouping::SetHeaderTextColor, clNone),
        PropBool("HeaderUnderline", &Grouping::HeaderUnderline, &Grouping::SetHeaderUnderline, false),
        PropColor("HeaderLineColor", &Grouping::HeaderLineColor, &Grouping::SetHeaderLineColor, 0x00FF0000),
        PropInt("HeaderLineWidth", &Grouping::HeaderLineWidth, &Grouping::SetHeaderLineWidth, 2),
        PropBool("MergeHeader", &Grouping::MergeHeader, &Grouping::SetMergeHeader, false),
        PropBool("MergeSummary", &Grouping::MergeSummary, &Grouping::SetMergeSummary, false),
        PropBool("ShowGroupCount", &Grouping::ShowGroupCount, &Grouping::SetShowGroupCount, false),
        PropBool("Summary", &Grouping::Summary, &Grouping::SetSummary, false),
        PropColor("SummaryColor", &Grouping::SummaryColor, &Grouping::SetSummaryColor, clNone),
        PropColor("SummaryColorTo", &Grouping::SummaryColorTo, &Grouping::SetSummaryColorTo, clNone),
        PropColor("SummaryTextColor", &Grouping::SummaryTextColor, &Grouping::SetSummaryTextColor, clNone),
        PropBool("SummaryLine", &Grouping::SummaryLine, &Grouping::SetSummaryLine, false),
        PropColor("SummaryLineColor", &Grouping::SummaryLineColor, &Grouping::SetSummaryLineColor, 0x00FF0000),
        PropInt("SummaryLineWidth", &Grouping::SummaryLineWidth, &Grouping::SetSummaryLineWidth, 2),
    });

using DragDropSettings = TDragDropSettings;
// OleDropTarget and OleDropRTF are registered with hand-written setters that act outside this
// object, so writing either one through its published property reaches the grid or the
// drag-and-drop layer as well as the field.
[[maybe_unused]] const TClassInfo& DragDropClass = PublishClass<DragDropSettings>(
    "TDragDropSettings", "TPersistent",
    {
        PropBool("ShowCells", &DragDropSettings::ShowCells, &DragDropSettings::SetShowCells, true),
        PropBool("OleAcceptFiles", &DragDropSettings::OleAcceptFiles, &DragDropSettings::SetOleAcceptFiles, true),
        PropBool("OleAcceptText", &DragDropSettings::OleAcceptText, &DragDropSettings::SetOleAcceptText, true),
        PropBool("OleAcceptURLs", &DragDropSettings::OleAcceptURLs, &DragDropSettings::SetOleAcceptURLs, true),
        PropBool("OleAppendRows", &DragDropSettings::OleAppendRows, &DragDropSettings::SetOleAppendRows, false),
        PropBool("OleColumnDragDrop", &DragDropSettings::OleColumnDragDrop, &DragDropSettings::SetOleColumnDragDrop,
                 false),
        PropBool("OleColumnReorder", &DragDropSettings::OleColumnReorder, &DragDropSettings::SetOleColumnReorder,
                 false),
        PropBool("OleColumnsOnly", &DragDropSettings::OleColumnsOnly, &DragDropSettings::SetOleColumnsOnly, false),
        PropBool("OleCopyAlways", &DragDropSettings::OleCopyAlways, &DragDropSettings::SetOleCopyAlways, false),
        PropBool("OleDropTarget", &DragDropSettings::OleDropTarget, &DragDropSettings::SetOleDropTarget, false),
        PropBool("OleDropSource", &DragDropSettings::OleDropSource, &DragDropSettings::SetOleDropSource, false),
        PropBool("OleEntireRows", &DragDropSettings::OleEntireRows, &DragDropSettings::SetOleEntireRows, false),
        PropBool("OleInsertRows", &DragDropSettings::OleInsertRows, &DragDropSettings::SetOleInsertRows, false),
        PropBool("OleRemoveRows", &DragDropSettings::OleRemoveRows, &DragDropSettings::SetOleRemoveRows, false),
        PropBool("OleDropRTF", &DragDropSettings::OleDropRTF, &DragDropSettings::SetOleDropRTF, false),
    });

using BS = TBalloonSettings;
// Enable is bound to SetEnable, so switching balloons on through the published property raises
// OnEnableChange just as a call in code does.
[[maybe_unused]] const TClassInfo& BalloonClass =
    PublishClass<BS>("TBalloonSettings", "TPersistent",
                     {
                         PropInt("AutoHideDelay", &BS::AutoHideDelay, &BS::SetAutoHideDelay, -1),
                         PropColor("BackgroundColor", &BS::BackgroundColor, &BS::SetBackgroundColor, clNone),
                         PropBool("Enable", &BS::Enable, &BS::SetEnable, false),
                         PropInt("InitialDelay", &BS::InitialDelay, &BS::SetInitialDelay, -1),
                         PropInt("ReshowDelay", &BS::ReshowDelay, &BS::SetReshowDelay, -1),
                         PropBool("ShowCell", &BS::ShowCell, &BS::SetShowCell, true),
                         PropColor("TextColor", &BS::TextColor, &BS::SetTextColor, clNone),
                         PropInt("Transparency", &BS::Transparency, &BS::SetTransparency, 0),
                     });

[[maybe_unused]] const TClassInfo& ShowModifiedClass =
    PublishClass<TShowModified>("TShowModified", "TPersistent",
                                {
                                    PropBool("Enabled", &TShowModified::Enabled, &TShowModified::SetEnabled, false),
                                    PropColor("Color", &TShowModified::Color, &TShowModified::SetColor, 0x0000FFFF),
                                });

using FE = TFilterEdit;
// TypeNames is registered with its getter alone, without a setter or a trailing value, unlike its
// neighbours: the list belongs to the object and is reached through the pointer the getter
// returns.
[[maybe_unused]] const TClassInfo& FilterEditClass =
    PublishClass<FE>("TFilterEdit", "TPersistent",
                     {
                         PropBool("CaseSensitive", &FE::CaseSensitive, &FE::SetCaseSensitive, true),
                         PropColor("Color", &FE::Color, &FE::SetColor, 0x00FFFFFF),
                         PropEnum("Columns", &FE::Columns, &FE::SetColumns, FilterDropDownColumnsInfo, fdNormal),
                         PropBool("Enabled", &FE::Enabled, &FE::SetEnabled, false),
                         PropInt("Row", &FE::Row, &FE::SetRow, 0),
                         PropStrings("TypeNames", &FE::TypeNames),
                     });

// Used by the FooterStyle entry just below, so it must be initialised first and has to stay above
// that registration.
const TEnumInfo FooterStyleInfo("TFooterStyle",
                                {"fsFixedLastRow", "fsColumnPreview", "fsCustomPreview", "fsCustomPaint"});

// Only the registration is here; the accessors it names are defined with the footer strip.
// OnCalcFooter is passed as a single member pointer, not as a getter and setter pair.
[[maybe_unused]] const TClassInfo& FloatingFooterClass = PublishClass<TFloatingFooter>(
    "TFloatingFooter", "TPersistent",
    {PropBool("Visible", &TFloatingFooter::Visible, &TFloatingFooter::SetVisible, false),
     PropEnum("FooterStyle", &TFloatingFooter::FooterStyle, &TFloatingFooter::SetFooterStyle, FooterStyleInfo,
              fsFixedLastRow),
     PropInt("Column", &TFloatingFooter::Column, &TFloatingFooter::SetColumn, 0),
     PropStr("CustomTemplate", &TFloatingFooter::CustomTemplate, &TFloatingFooter::SetCustomTemplate),
     PropColor("Color", &TFloatingFooter::Color, &TFloatingFooter::SetColor, clBtnFace),
     PropColor("BorderColor", &TFloatingFooter::BorderColor, &TFloatingFooter::SetBorderColor, clNone),
     PropBool("CalculateHiddenRows", &TFloatingFooter::CalculateHiddenRows, &TFloatingFooter::SetCalculateHiddenRows,
              true),
     PropBool("ShowHint", &TFloatingFooter::ShowHint, &TFloatingFooter::SetShowHint, false),
     PropEvent("OnCalcFooter", &TFloatingFooter::OnCalcFooter)});

} // namespace

// ---------------------------------------------------------------- TGrouping

TGrouping::TGrouping() = default;
TGrouping::~TGrouping() = default;
// The same spelling as in the PublishClass call above, so a rename has to touch both strings.
String TGrouping::ClassName() const { return QStringLiteral("TGrouping"); }

// The cast yields null both for a null Source and for an object of another class, and in either
// case the settings stay as they were, with no error raised.
void TGrouping::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TGrouping*>(Source);
  if (!S)
    return;
  FAutoSelectGroup = S->FAutoSelectGroup;
  FAutoCheckGroup = S->FAutoCheckGroup;
  FGroupCountFormat = S->FGroupCountFormat;
  FHeaderColor = S->FHeaderColor;
  FHeaderColorTo = S->FHeaderColorTo;
  FHeaderTextColor = S->FHeaderTextColor;
  FHeaderUnderline = S->FHeaderUnderline;
  FMergeHeader = S->FMergeHeader;
  FMergeSummary = S->FMergeSummary;
  FShowGroupCount = S->FShowGroupCount;
  FSummaryColor = S->FSummaryColor;
  FSummaryColorTo = S->FSummaryColorTo;
  FSummaryTextColor = S->FSummaryTextColor;
  FSummaryLine = S->FSummaryLine;
}

// Each line defines one setter from the class and property name. The registration above takes the
// address of these setters, so a published property that loses its line here no longer links.
GRID_SET_STORE(TGrouping, AutoSelectGroup)
GRID_SET_STORE(TGrouping, AutoCheckGroup)
GRID_SET_STORE(TGrouping, GroupCountFormat)
GRID_SET_STORE(TGrouping, HeaderColor)
GRID_SET_STORE(TGrouping, HeaderColorTo)
GRID_SET_STORE(TGrouping, HeaderTextColor)
GRID_SET_STORE(TGrouping, HeaderUnderline)
GRID_SET_STORE(TGrouping, HeaderLineColor)
GRID_SET_STORE(TGrouping, HeaderLineWidth)
GRID_SET_STORE(TGrouping, MergeHeader)
GRID_SET_STORE(TGrouping, MergeSummary)
GRID_SET_STORE(TGrouping, ShowGroupCount)
GRID_SET_STORE(TGrouping, Summary)
GRID_SET_STORE(TGrouping, SummaryColor)
GRID_SET_STORE(TGrouping, SummaryColorTo)
GRID_SET_STORE(TGrouping, SummaryTextColor)
GRID_SET_STORE(TGrouping, SummaryLine)
GRID_SET_STORE(TGrouping, SummaryLineColor)
GRID_SET_STORE(TGrouping, SummaryLineWidth)

// ---------------------------------------------------------------- TDragDropSettings

TDragDropSettings::TDragDropSettings(TZurEvoderOzod* AGrid) : FGrid(AGrid) {}
TDragDropSettings::~TDragDropSettings() = default;
String TDragDropSettings::ClassName() const { return QStringLiteral("TDragDropSettings"); }

// FGrid is not copied: the settings object goes on serving the grid it was constructed for,
// whatever grid the source belongs to.
void TDragDropSettings::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDragDropSettings*>(Source);
  if (!S)
    return;
  FShowCells = S->FShowCells;
  FOleAcceptFiles = S->FOleAcceptFiles;
  FOleAcceptText = S->FOleAcceptText;
  FOleAcceptURLs = S->FOleAcceptURLs;
  FOleAppendRows = S->FOleAppendRows;
  FOleColumnDragDrop = S->FOleColumnDragDrop;
  FOleColumnReorder = S->FOleColumnReorder;
  FOleColumnsOnly = S->FOleColumnsOnly;
  FOleCopyAlways = S->FOleCopyAlways;
  FOleDropTarget = S->FOleDropTarget;
  FOleDropSource = S->FOleDropSource;
  FOleEntireRows = S->FOleEntireRows;
  FOleInsertRows = S->FOleInsertRows;
  FOleRemoveRows = S->FOleRemoveRows;
  FOleDropRTF = S->FOleDropRTF;
  // The column picker flag travels with the other settings although it has no entry in the
  // published list above.
  FOleColumnPicker = S->FOleColumnPicker;
}

GRID_SET_STORE(TDragDropSettings, ShowCells)
GRID_SET_STORE(TDragDropSettings, OleAcceptFiles)
GRID_SET_STORE(TDragDropSettings, OleAcceptText)
GRID_SET_STORE(TDragDropSettings, OleAcceptURLs)
GRID_SET_STORE(TDragDropSettings, OleAppendRows)
GRID_SET_STORE(TDragDropSettings, OleColumnDragDrop)
GRID_SET_STORE(TDragDropSettings, OleColumnReorder)
GRID_SET_STORE(TDragDropSettings, OleColumnsOnly)
GRID_SET_STORE(TDragDropSettings, OleCopyAlways)
void TDragDropSettings::SetOleDropTarget(bool Value)
{
  // The grid hears only of real changes: setting True twice in a row calls OleDropTargetChanged
  // once.
  if (Value == FOleDropTarget)
    return;
  // Stored before the grid is told, so that code run by the notification already reads the new
  // value.
  FOleDropTarget = Value;
  // Without a grid the value is simply kept.
  if (FGrid)
    FGrid->OleDropTargetChanged(Value);
}

GRID_SET_STORE(TDragDropSettings, OleDropSource)
GRID_SET_STORE(TDragDropSettings, OleEntireRows)
GRID_SET_STORE(TDragDropSettings, OleInsertRows)
GRID_SET_STORE(TDragDropSettings, OleRemoveRows)
void TDragDropSettings::SetOleDropRTF(bool Value)
{
  // There is no test for an unchanged value, so this call is made on each assignment. It passes
  // the flag alone, with nothing that names the grid.
  zogdd::SetRTFAware(Value);
  FOleDropRTF = Value;
}

// ---------------------------------------------------------------- TBalloonSettings

TBalloonSettings::TBalloonSettings() = default;
TBalloonSettings::~TBalloonSettings() = default;
String TBalloonSettings::ClassName() const { return QStringLiteral("TBalloonSettings"); }

// The event handler is not taken over from the source; the target keeps its own. As the fields are
// written directly, OnEnableChange is not raised here.
void TBalloonSettings::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TBalloonSettings*>(Source);
  if (!S)
    return;
  FAutoHideDelay = S->FAutoHideDelay;
  FBackgroundColor = S->FBackgroundColor;
  FEnable = S->FEnable;
  FInitialDelay = S->FInitialDelay;
  FReshowDelay = S->FReshowDelay;
  FShowCell = S->FShowCell;
  FTextColor = S->FTextColor;
}

void TBalloonSettings::SetEnable(bool Value)
{
  // Leaving early on an equal value means that a handler which sets Enable to the same value again
  // does not start a second round of events.
  if (Value == FEnable)
    return;
  // The field changes before the event, so a handler that reads Enable from the sender sees the
  // new state.
  FEnable = Value;
  if (OnEnableChange)
    OnEnableChange(this);
}

GRID_SET_STORE(TBalloonSettings, AutoHideDelay)
GRID_SET_STORE(TBalloonSettings, BackgroundColor)
GRID_SET_STORE(TBalloonSettings, InitialDelay)
GRID_SET_STORE(TBalloonSettings, ReshowDelay)
GRID_SET_STORE(TBalloonSettings, ShowCell)
GRID_SET_STORE(TBalloonSettings, TextColor)
GRID_SET_STORE(TBalloonSettings, Transparency)

// ---------------------------------------------------------------- TShowModified

TShowModified::TShowModified() = default;
TShowModified::~TShowModified() = default;
String TShowModified::ClassName() const { return QStringLiteral("TShowModified"); }

// The handler is optional. It receives this object as the sender and can read the current values
// from it.
void TShowModified::Changed()
{
  if (OnChange)
    OnChange(this);
}

// A null or foreign source leaves both fields alone. OnChange is neither copied nor raised.
void TShowModified::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TShowModified*>(Source)) {
    FEnabled = S->FEnabled;
    FColor = S->FColor;
  }
}

GRID_SET_STORE(TShowModified, Enabled)
GRID_SET_NOTIFY(TShowModified, Color)

// ---------------------------------------------------------------- TFilterEdit

TFilterEdit::TFilterEdit() : FTypeNames(std::make_unique<TStringList>())
{
  // The list is filled at construction, so a new object has nine names before anything is
  // assigned. Their order is the order added: "Starts with" is at index 0 and "Clear" at index 8.
  for (const char* Name : {"Starts with", "Ends with", "Contains", "Not contains", "Equal", "Not equal", "Larger than",
                           "Smaller than", "Clear"})
    FTypeNames->Add(QString::fromLatin1(Name));
}

// Defined in this file, where rtl/StringList.h is included, because deleting the list held by the
// unique_ptr needs the complete type.
TFilterEdit::~TFilterEdit() = default;
String TFilterEdit::ClassName() const { return QStringLiteral("TFilterEdit"); }

// SetEnabled ends with this call, so one OnChange handler also learns of switching the filter edit
// on or off.
void TFilterEdit::Changed()
{
  if (OnChange)
    OnChange(this);
}

void TFilterEdit::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TFilterEdit*>(Source);
  if (!S)
    return;
  FCaseSensitive = S->FCaseSensitive;
  FColor = S->FColor;
  FColumns = S->FColumns;
  FEnabled = S->FEnabled;
  FRow = S->FRow;
  // Copies the strings into this object's own list instead of sharing the pointer, so later edits
  // to one object's names do not show in the other.
  FTypeNames->Assign(*S->FTypeNames);
}

// The contents are copied and the caller keeps its list. Value is dereferenced without a test, so
// it must not be null.
void TFilterEdit::SetTypeNames(TStringList* Value) { FTypeNames->Assign(*Value); }

GRID_SET_STORE(TFilterEdit, CaseSensitive)
GRID_SET_CHANGE(TFilterEdit, Color)
GRID_SET_CHANGE(TFilterEdit, Columns)
GRID_SET_CHANGE(TFilterEdit, Row)

void TFilterEdit::SetEnabled(bool Value)
{
  // Setting the current value again raises neither event.
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  // The specific event comes first and the general one second: going from False to True runs
  // OnEnabledChange and then OnChange, and both find the field already set. A handler for both is
  // therefore called twice for one switch.
  if (OnEnabledChange)
    OnEnabledChange(this);
  Changed();
}

// ---------------------------------------------------------------- TFloatingFooter

// The floating footer's members live with the footer strip (ZurEvoderOzodFooter.cpp).
