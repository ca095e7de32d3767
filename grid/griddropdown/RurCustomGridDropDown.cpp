/*
 * Runs an edit whose drop-down window holds a full grid, filled either from the Items collection
 * (item mode, UseItems on) or by the application (grid mode). BeforeDropDown copies the settings
 * to the list grid, binds its events, fills and sorts it; DoShowDropDown scrolls and focuses it;
 * moving or choosing a row comes back through GridSelectCell and GridSelect, and DoHideDropDown
 * settles or undoes the choice. FItemIndex counts items or data rows, while FSelRow is a grid row
 * with the header counted. Sorting moves rows but not items, so in item mode the two are
 * translated through the item index stored with the rows.
 */
#include "grid/griddropdown/RurCustomGridDropDown.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/ItemStepping.h"
#include "grid/dropdown/TableGridFit.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "platform/ScrollBox.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace RurGridDropDown {

// Height given to the list grid when the window is made, before any drop-down has sized it.
constexpr int32_t GridListHeight = 180;
// Frame pixels below the rows of the grid's list: the grid's own border
// and the window's.
constexpr int32_t GridListFrame = 6;
// Passed to the base grid's own column sizing, which serves grid mode; item mode measures the
// items instead.
constexpr int32_t GridAutoSizePadding = 4;
// Most characters that Change appends behind the typed part when it completes an entry.
constexpr qsizetype GridCompletionMax = 255;

const TEnumInfo LookupMethodInfo("TLookupMethod", {"lmLookup", "lmNarrowDown", "lmNone"});
const TEnumInfo DropDownStyleInfo("TDropDownStyle", {"dsDropDown", "dsDropDownList"});
const TEnumInfo GridSortingInfo("TGridSorting", {"gsNone", "gsSingleColumn", "gsMultiColumn"});

// The list publishes its own line width under the string grid's name; the
// string grid's own stays 0 once it is set.
[[maybe_unused]] const TClassInfo& ColGridClass = PublishClass<TRurColGrid>(
    "TRurColGrid", "TZurEvoderOzod",
    {PropInt("GridLineWidth", &TRurColGrid::OwnGridLineWidth, &TRurColGrid::SetOwnGridLineWidth, 1)});

using GD = TCustomRurGridDropDown;
[[maybe_unused]] const TClassInfo& GridDropDownClass =
    PublishClass<GD>("TCustomRurGridDropDown", "TRurTableDropDown",
                     {
                         PropInt("LookupColumn", &GD::LookupColumn, &GD::SetLookupColumn, 0),
                         PropBool("UseItems", &GD::UseItems, &GD::SetUseItems, true),
                         PropEnum("LookupMethod", &GD::LookupMethod, &GD::SetLookupMethod, LookupMethodInfo, lmLookup),
                         PropEnum("Style", &GD::Style, &GD::SetStyle, DropDownStyleInfo, dsDropDown),
                         PropBool("AutoShowDropDown", &GD::AutoShowDropDown, &GD::SetAutoShowDropDown, false),
                         PropBool("AutoSizeColumns", &GD::AutoSizeColumns, &GD::SetAutoSizeColumns, true),
                         PropBool("RowSelect", &GD::RowSelect, &GD::SetRowSelect, true),
                         PropBool("GridEditable", &GD::GridEditable, &GD::SetGridEditable, false),
                         PropBool("ColumnMoving", &GD::ColumnMoving, &GD::SetColumnMoving, false),
                         PropBool("RowSizing", &GD::RowSizing, &GD::SetRowSizing, false),
                         PropBool("RowMoving", &GD::RowMoving, &GD::SetRowMoving, false),
                         PropEnum("Sorting", &GD::Sorting, &GD::SetSorting, GridSortingInfo, gsNone),
                         PropBool("HoverRow", &GD::HoverRow, &GD::SetHoverRow, false),
                         PropColor("HoverRowColor", &GD::HoverRowColor, &GD::SetHoverRowColor, clInfoBk),
                         PropColor("HoverRowColorTo", &GD::HoverRowColorTo, &GD::SetHoverRowColorTo, clNone),
                         PropObj("GridImages", &GD::GridImages, &GD::SetGridImages),
                         PropObj("SearchFooter", &GD::SearchFooter, &GD::SetSearchFooter),
                         PropObj("Navigation", &GD::Navigation, &GD::SetNavigation),
                         PropObj("MouseActions", &GD::MouseActions, &GD::SetMouseActions),
                         PropObj("Bands", &GD::Bands, &GD::SetBands),
                         PropEvent("OnSelect", &GD::OnSelect),
                         PropEvent("OnGridAnchorClick", &GD::OnGridAnchorClick),
                         PropEvent("OnGridAnchorEnter", &GD::OnGridAnchorEnter),
                         PropEvent("OnGridAnchorExit", &GD::OnGridAnchorExit),
                         PropEvent("OnGridAnchorHint", &GD::OnGridAnchorHint),
                         PropEvent("OnGridButtonClick", &GD::OnGridButtonClick),
                         PropEvent("OnGridEllipsClick", &GD::OnGridEllipsClick),
                         PropEvent("OnGridCheckBoxClick", &GD::OnGridCheckBoxClick),
                         PropEvent("OnGridGetAlignment", &GD::OnGridGetAlignment),
                         PropEvent("OnGridGetCellColor", &GD::OnGridGetCellColor),
                         PropEvent("OnGridGetCellGradient", &GD::OnGridGetCellGradient),
                         PropEvent("OnGridGetDiplText", &GD::OnGridGetDiplText),
                         PropEvent("OnGridGetFormat", &GD::OnGridGetFormat),
                         PropEvent("OnGridGetFloatFormat", &GD::OnGridGetFloatFormat),
                         PropEvent("OnGridHint", &GD::OnGridHint),
                         PropEvent("OnGridOfficeHint", &GD::OnGridOfficeHint),
                         PropEvent("OnGridScrollHint", &GD::OnGridScrollHint),
                         PropEvent("OnGridCellBalloon", &GD::OnGridCellBalloon),
                         PropEvent("OnGridRightClickCell", &GD::OnGridRightClickCell),
                         PropEvent("OnGridMouseDown", &GD::OnGridMouseDown),
                         PropEvent("OnGridMouseUp", &GD::OnGridMouseUp),
                         PropEvent("OnGridMouseMove", &GD::OnGridMouseMove),
                         PropEvent("OnGridKeyDown", &GD::OnGridKeyDown),
                         PropEvent("OnGridKeyUp", &GD::OnGridKeyUp),
                         PropEvent("OnGridKeyPress", &GD::OnGridKeyPress),
                         PropEvent("OnGridColumnSize", &GD::OnGridColumnSize),
                         PropEvent("OnGridColumnSizing", &GD::OnGridColumnSizing),
                         PropEvent("OnGridEndColumnSize", &GD::OnGridEndColumnSize),
                         PropEvent("OnGridRowSize", &GD::OnGridRowSize),
                         PropEvent("OnGridRowSizing", &GD::OnGridRowSizing),
                         PropEvent("OnGridEndRowSize", &GD::OnGridEndRowSize),
                         PropEvent("OnGridRowMove", &GD::OnGridRowMove),
                         PropEvent("OnGridRowMoving", &GD::OnGridRowMoving),
                         PropEvent("OnGridRowMoved", &GD::OnGridRowMoved),
                         PropEvent("OnGridColumnMove", &GD::OnGridColumnMove),
                         PropEvent("OnGridColumnMoving", &GD::OnGridColumnMoving),
                         PropEvent("OnGridColumnMoved", &GD::OnGridColumnMoved),
                         PropEvent("OnGridGetEditorType", &GD::OnGridGetEditorType),
                         PropEvent("OnGridGetEditorProp", &GD::OnGridGetEditorProp),
                         PropEvent("OnGridCanEditCell", &GD::OnGridCanEditCell),
                         PropEvent("OnGridAutoAddRow", &GD::OnGridAutoAddRow),
                         PropEvent("OnGridInsertRow", &GD::OnGridInsertRow),
                         PropEvent("OnGridInsertCol", &GD::OnGridInsertCol),
                         PropEvent("OnGridDeleteRow", &GD::OnGridDeleteRow),
                         PropEvent("OnGridCanAddRow", &GD::OnGridCanAddRow),
                         PropEvent("OnGridCanInsertRow", &GD::OnGridCanInsertRow),
                         PropEvent("OnGridCanDeleteRow", &GD::OnGridCanDeleteRow),
                         PropEvent("OnGridTopLeftChanged", &GD::OnGridTopLeftChanged),
                         PropEvent("OnGridSearchEditChange", &GD::OnGridSearchEditChange),
                         PropEvent("OnGridCustomCellDraw", &GD::OnGridCustomCellDraw),
                         PropEvent("OnGridCustomCellBkgDraw", &GD::OnGridCustomCellBkgDraw),
                         PropEvent("OnGridCanSort", &GD::OnGridCanSort),
                         PropEvent("OnGridClickSort", &GD::OnGridClickSort),
                         PropEvent("OnGridCustomCompare", &GD::OnGridCustomCompare),
                         PropEvent("OnGridRawCompare", &GD::OnGridRawCompare),
                         PropEvent("OnGridSpinClick", &GD::OnGridSpinClick),
                     });

// The multi-column drop-down's item classes hold these names; these are
// declared on first use, after start-up, so that they never take them.
const TClassInfo* GridItemClass()
{
  static const TClassInfo& Item = PublishClass<TDropDownItem>(
      "TDropDownItem", "TCollectionItem",
      {
          PropInt("ImageIndex", &TDropDownItem::ImageIndex, &TDropDownItem::SetImageIndex, -1),
          PropStrings("Text", &TDropDownItem::Text),
      });
  return &Item;
}

const TClassInfo* GridItemsClass()
{
  static const TClassInfo& Items = PublishClass<TDropDownItems>("TDropDownItems", "TCollection");
  return &Items;
}

// The class has the same name as the global one it derives from, so the leading :: is what names
// the base here; without it the name would mean this class itself.
TDropDownItem::TDropDownItem(TCollection* ACollection) : ::TDropDownItem(ACollection) {}

// Copies image and text from an item of this class. Another source, a plain global TDropDownItem
// included, goes straight to TPersistent::Assign and not to the direct base's Assign.
void TDropDownItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TDropDownItem*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  SetImageIndex(S->ImageIndex());
  SetText(S->Text());
}

// The call in the body is made for its side effect, publishing the collection class on first use;
// its result is not needed.
TDropDownItems::TDropDownItems(TPersistent* AOwner) : ::TDropDownItems(AOwner, GridItemClass()) { GridItemsClass(); }

const TClassInfo* TDropDownItems::GetItemClass() const { return GridItemClass(); }

// Tells the keys that move the list's current row: Page Up and Down, Home, End, Up and Down,
// without Alt. The key handlers at the end of the file keep these from the base's routing and let
// them end a running lookup. Left and Right are not among them.
bool GridListKey(uint16_t Key, TShiftState Shift)
{
  if (Shift & ssAlt)
    return false;
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN;
}

// ---------------------------------------------------------------------------
// TRurColGrid

TRurColGrid::TRurColGrid(TComponent* AOwner)
    : TZurEvoderOzod(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
  SetFixedRowAlways(true);
  SetFixedRows(1);
  SetFixedCols(0);
  TGridOptions O = Options() | GridOptionBit(goHorzLine) | GridOptionBit(goRowSelect);
  O &= ~GridOptionBit(goRangeSelect);
  SetOptions(O);
  SetCtl3D(false);
  SetBorderStyle(bsNone);
  SetGridLineWidth(1);
}
TRurColGrid::~TRurColGrid() = default;
String TRurColGrid::ClassName() const { return QStringLiteral("TRurColGrid"); }

void TRurColGrid::SetOwnGridLineWidth(int32_t Value)
{
  FGridLineWidth = Value;
  SetGridLineWidth(0);
  Invalidate();
}

// Drops the pointer when the image list is destroyed. ImageWidthFor and DoWordWrap test FImages
// before they use it, so a stale pointer would make them read a dead object.
void TRurColGrid::Notification(TComponent* AComponent, TOperation Operation)
{
  TZurEvoderOzod::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages)
    FImages = nullptr;
}

// Guards the methods that read the drop-down's items: it is false both before a drop-down is set
// and while that drop-down has no window.
bool TRurColGrid::OnDropDownWindow() const { return FRurDropDown && FRurDropDown->DropDownForm(); }

int32_t TRurColGrid::VisibleDataRows() const { return RurDropDownTable::VisibleDataRows(*this); }

int32_t TRurColGrid::GetDesiredWidth() const { return RurDropDownTable::DesiredWidth(*this); }

// Writes the captions and items into the cells in item order, which undoes an earlier sort;
// BeforeDropDown sorts again afterwards for that reason. Does nothing until a drop-down is set.
// The grid keeps at least one column even when no columns are defined.
void TRurColGrid::Populate()
{
  TCustomRurGridDropDown* D = FRurDropDown;
  if (!D)
    return;
  const TDropDownColumns* Cols = D->Columns();
  const ::TDropDownItems* Items = D->Items();
  SetColCount(std::max(1, Cols->Count()));
  for (int32_t C = 0; C < Cols->Count(); ++C) {
    SetCells(C, 0, Cols->Items(C)->Header());
    // Header cells carry -1, so GetItemIndexFromRow(0) answers "no item" instead of the 0 that an
    // empty object slot would read as.
    SetObjectEx(C, 0, reinterpret_cast<TObject*>(intptr_t(-1)));
  }
  // Without items the row count is left alone. Loaded calls this in grid mode too, where the rows
  // belong to the application.
  if (Items->Count() > 0)
    SetRowCount(FixedRows() + Items->Count());
  for (int32_t I = 0; I < Items->Count(); ++I) {
    const ::TDropDownItem* Item = Items->Items(I);
    const int32_t R = I + 1;
    for (int32_t C = 0; C < Cols->Count(); ++C) {
      SetCells(C, R, Item->Line(C));
      // Every fill sets the image, none (-1) included: an item that lost
      // its image must not keep the one of an earlier drop-down.
      if (Cols->Items(C)->ColumnType() == RurDropDownTable::ctImage)
        AddImageIdx(C, R, Item->ImageIndex(), haLeft, vaCenter);
    }
    // The object slot holds the item's index as a number, not a pointer to anything, and must not
    // be dereferenced. RowOfItem, RowsHoldItems and GetItemIndexFromRow read it back from column 0
    // with the same cast; it is what still identifies an item after the rows have changed places.
    SetObjectEx(0, R, reinterpret_cast<TObject*>(intptr_t(I)));
  }
}

// Room for the image in a cell: with images 16 wide it is 20, and 0 when the column is no image
// column, the item has no image or no image list is set.
int32_t TRurColGrid::ImageWidthFor(const TDropDownColumn* C, const ::TDropDownItem* Item) const
{
  if (C->ColumnType() == RurDropDownTable::ctImage && Item->ImageIndex() >= 0 && FImages)
    return FImages->Width() + 4;
  return 0;
}

void TRurColGrid::AutoSizeColumnInt(int32_t Index)
{
  // The guard must come first: the lines below read FRurDropDown without testing it again.
  if (!OnDropDownWindow() || Index < 0 || Index >= FColumns->Count())
    return;
  const ::TDropDownItems* Items = FRurDropDown->Items();
  TDropDownColumn* Col = FColumns->Items(Index);
  // The header caption is not measured: a column of no data rows gets 0.
  const int32_t W = RurDropDownTable::FittedColumnWidth(
      Canvas(), Col, Index, Items,
      [this](const TDropDownColumn* Cl, const ::TDropDownItem* It) { return ImageWidthFor(Cl, It); }, false);
  // The width is kept in three places: this grid's copy of the column, the drop-down's own
  // definition and the grid column. Initialize copies the definitions over the list's columns, so
  // a width missing there would be lost at the next drop-down. The collections may differ in
  // length, hence the separate bounds checks.
  Col->SetWidth(W);
  if (Index < FRurDropDown->Columns()->Count())
    FRurDropDown->Columns()->Items(Index)->SetWidth(W);
  if (Index < ColCount())
    SetColWidths(Index, W);
}

void TRurColGrid::AutoSizeColumnsInt()
{
  for (int32_t I = 0; I < FColumns->Count(); ++I)
    if (FColumns->Items(I)->AutoSize())
      AutoSizeColumnInt(I);
}

// Sets the row heights to fit the wrapped text. The wrapping depends on the column widths, so this
// has to run after they are settled, as Initialize does by calling it last.
void TRurColGrid::DoWordWrap()
{
  if (!OnDropDownWindow())
    return;
  RurDropDownTable::WrapRowHeights(
      Canvas(), FColumns.get(), FRurDropDown->Items(), RowCount(), FImages ? FImages->Height() : 0,
      [this](const TDropDownColumn* Cl, const ::TDropDownItem* It) { return ImageWidthFor(Cl, It); },
      [this](int32_t R, int32_t H) { SetRowHeights(R, H); });
}

// Takes over the drop-down's settings, and BeforeDropDown calls it for each opening, so changes
// made while the list was closed show up in the next one. Columns come first because the widths,
// the automatic sizing and the word wrap below work from FColumns.
void TRurColGrid::Initialize(TCustomRurGridDropDown* D)
{
  FRurDropDown = D;
  FColumns->Assign(D->Columns());
  // Grid mode may have more columns than definitions: only grow.
  if (ColCount() < FColumns->Count())
    SetColCount(FColumns->Count());
  // One row more than the items, for the header: 5 items give 6 rows. In grid mode the
  // application's row count stands.
  if (D->UseItems())
    SetRowCount(D->Items()->Count() + 1);
  for (int32_t C = 0; C < FColumns->Count(); ++C)
    SetColWidths(C, FColumns->Items(C)->Width());
  FLineColor = D->LineColor();
  FFixedLineColor = D->FixedLineColor();
  FHeaderColor = D->HeaderColor();
  FHeaderColorTo = D->HeaderColorTo();
  FHeaderHeight = D->HeaderHeight();
  FHeaderFont->Assign(D->HeaderFont());
  SetReference(FImages, D->Images());
  SetHoverRow(D->HoverRow());
  SetHoverRowColor(D->HoverRowColor());
  SetHoverRowColorTo(D->HoverRowColorTo());
  SetDefaultRowHeight(D->DropDownRowHeight());
  // Set after the default row height, so that the header's own height is the one that stands.
  if (RowCount() > 0)
    SetRowHeights(0, D->HeaderHeight());
  TGridOptions O = Options();
  // Sets or clears one option bit. Clearing matters as much as setting: the grid is reused between
  // drop-downs, and an option switched off in the meantime must go away.
  const auto Option = [&O](TGridOption Bit, bool On) { O = On ? (O | GridOptionBit(Bit)) : (O & ~GridOptionBit(Bit)); };
  Option(goColSizing, D->ColumnSizing());
  Option(goColMoving, D->ColumnMoving());
  Option(goRowSizing, D->RowSizing());
  Option(goRowMoving, D->RowMoving());
  SetOptions(O);
  // In item mode the columns marked AutoSize are measured from the items; in grid mode there are
  // no items to measure, so the base grid sizes its columns from the cells.
  if (D->AutoSizeColumns()) {
    if (D->UseItems())
      AutoSizeColumnsInt();
    else
      TZurEvoderOzod::AutoSizeColumns(false, GridAutoSizePadding);
  }
  DoWordWrap();
}

// Reports a row as chosen, not merely made current. Return and a left click on a data row end
// here, and OnSelect leads to the drop-down's GridSelect.
void TRurColGrid::DoSelectionChanged()
{
  if (OnSelect)
    OnSelect(this);
}

void TRurColGrid::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // Marks what follows as the user's deliberate choice. GridSelect and DoHideDropDown take the row
  // over when this flag is set, and the mouse wheel clears it.
  FConfirmSelection = true;
  // Return chooses the row: the grid must not move on with it.
  const bool Return = Key == VK_RETURN;
  // Zeroed before the base sees the key, which is why Return is remembered in a local first. The
  // choice is reported after the base has finished with the key.
  if (Return || Key == VK_TAB)
    Key = 0;
  TZurEvoderOzod::WMKeyDown(Key, Shift);
  if (Return)
    DoSelectionChanged();
}

void TRurColGrid::KeyPress(char16_t& Key)
{
  // Return was taken at key-down, unless it ends a cell edit: the cell
  // editor hands its keys over as characters.
  if (Key == 13) {
    Key = 0;
    if (InEditMode() && FRurDropDown)
      FRurDropDown->CellEditorReturn();
    return;
  }
  TZurEvoderOzod::KeyPress(Key);
}

void TRurColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // Set before the base handles the click, because that may already move the current cell and call
  // back into the drop-down.
  FConfirmSelection = true;
  TZurEvoderOzod::MouseDown(Button, Shift, X, Y);
}

void TRurColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TZurEvoderOzod::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  // Both stay -1 if the point hits no cell, and the range test below then rejects them. The same
  // test rejects the header row, so a click that sorts a column does not choose a row.
  int32_t C = -1, R = -1;
  MouseToCell(X, Y, C, R);
  // A click on a check box toggles it and one on a node's expand cell
  // opens or closes the node; neither chooses the row.
  if (R >= FixedRows() && R < RowCount() && C >= 0 && !HasCheckBox(C, R) && !(C == 0 && IsNode(R)))
    DoSelectionChanged();
}

bool TRurColGrid::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  // While this flag is up GridSelectCell ignores row changes, and the cleared confirmation keeps
  // DoHideDropDown from taking a row that was merely scrolled to. The scope guard lowers the flag
  // on each way out, an exception included.
  FMouseWheelSelection = true;
  FConfirmSelection = false;
  const auto Done = qScopeGuard([this] { FMouseWheelSelection = false; });
  return TZurEvoderOzod::DoMouseWheelDown(Shift, MousePos);
}

bool TRurColGrid::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  FMouseWheelSelection = true;
  FConfirmSelection = false;
  const auto Done = qScopeGuard([this] { FMouseWheelSelection = false; });
  return TZurEvoderOzod::DoMouseWheelUp(Shift, MousePos);
}

} // namespace RurGridDropDown

using RurGridDropDown::TRurColGrid;

// ---------------------------------------------------------------------------
// TCustomRurGridDropDown

TCustomRurGridDropDown::TCustomRurGridDropDown(TComponent* AOwner)
    : TRurTableDropDown(AOwner), FSearchFooter(std::make_unique<TSearchFooter>((ComponentState() & csDesigning) != 0)),
      FNavigation(std::make_unique<TNavigation>()), FMouseActions(std::make_unique<TMouseActions>()),
      FBands(std::make_unique<TBands>())
{
  // The items must exist before CreateDropDownForm runs, since that method returns without
  // building the list grid when FItems is null.
  FItems.reset(CreateItems(this));
  FNavigation->SetHomeEndKey(heFirstLastRow);
  CreateDropDownForm();
  SetDropDownColor(0xFFFFFF);
  SetDropDownHeight(200);
  SetAutoSelect(true);
  SetSelectionColorStyle(scOffice2007);
  // Gives a drop-down newly placed in a designer three columns to start with. While the owner is
  // being read from storage nothing is added, or the three would stand beside the stored columns.
  if ((ComponentState() & csDesigning) && Owner() && !(Owner()->ComponentState() & (csReading | csLoading)))
    for (int I = 0; I < 3; ++I)
      FColumns->Add();
}

TCustomRurGridDropDown::~TCustomRurGridDropDown()
{
  // The list grid can still be alive after this body, until its owner or parent frees it. Clearing
  // the events and the back pointer keeps it from calling into a drop-down that is already partly
  // destroyed.
  if (FRurColGrid) {
    FRurColGrid->OnSelectCell = nullptr;
    FRurColGrid->OnSelect = nullptr;
    FRurColGrid->OnKeyDown = nullptr;
    FRurColGrid->OnCanSort = nullptr;
    FRurColGrid->OnClickSort = nullptr;
    FRurColGrid->SetRurDropDown(nullptr);
  }
}

String TCustomRurGridDropDown::ClassName() const { return QStringLiteral("TCustomRurGridDropDown"); }

// Makes items of this file's own collection class. The caller takes ownership, as the constructor
// does with FItems.reset.
TDropDownItems* TCustomRurGridDropDown::CreateItems(TComponent* AOwner)
{
  return new RurGridDropDown::TDropDownItems(AOwner);
}

// These four setters copy the settings and leave the passed object with its caller. The list grid
// gets them in BeforeDropDown, so a change made while the list is open reaches it at the next
// opening.
void TCustomRurGridDropDown::SetSearchFooter(TSearchFooter* Value) { FSearchFooter->Assign(Value); }
void TCustomRurGridDropDown::SetNavigation(TNavigation* Value) { FNavigation->Assign(Value); }
void TCustomRurGridDropDown::SetMouseActions(TMouseActions* Value) { FMouseActions->Assign(Value); }
void TCustomRurGridDropDown::SetBands(TBands* Value) { FBands->Assign(Value); }

// The list style switches typing in the edit off; characters then choose through DoKeyLookup. The
// editor flag is written even when the style is unchanged.
void TCustomRurGridDropDown::SetStyle(TDropDownStyle Value)
{
  FStyle = Value;
  SetEditorEnabled(Value == dsDropDown);
}

// The image list belongs to someone else. Asking it for a free notification lets Notification
// clear FGridImages when it is destroyed; the old list is released first, so that its end no
// longer concerns this control.
void TCustomRurGridDropDown::SetGridImages(TCustomImageList* Value)
{
  if (FGridImages)
    FGridImages->RemoveFreeNotification(this);
  FGridImages = Value;
  if (FGridImages)
    FGridImages->FreeNotification(this);
  if (FRurColGrid)
    FRurColGrid->SetGridImages(Value);
}

void TCustomRurGridDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
  TRurCustomDropDown::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FGridImages)
    FGridImages = nullptr;
}

void TCustomRurGridDropDown::Loaded()
{
  // The lookup list and the rows depend on items and columns together, so they are built here,
  // after the stored properties have been read, and not while these arrive one by one.
  TRurCustomDropDown::Loaded();
  UpdateLookupList();
  if (FRurColGrid)
    FRurColGrid->Populate();
}

// The number of things that can be chosen. In grid mode 11 rows with 1 fixed row count as 10;
// without a grid there are none.
int32_t TCustomRurGridDropDown::GetItemCount() const
{
  if (FUseItems)
    return FItems->Count();
  return FRurColGrid ? std::max(0, FRurColGrid->RowCount() - FRurColGrid->FixedRows()) : 0;
}

String TCustomRurGridDropDown::LookupLine(int32_t Item) const
{
  // An item without the lookup line reads as empty, as the list shows it.
  return FItems->Items(Item)->Line(FLookupColumn);
}

void TCustomRurGridDropDown::SetItemIndex(int32_t Value)
{
  // In item mode an index past the end is ignored and a negative one empties the text. The current
  // index is not skipped: setting it again rewrites the text, which the cell editor and Escape
  // handling use.
  if (FUseItems) {
    if (Value >= FItems->Count())
      return;
    FItemIndex = Value;
    SetText(Value >= 0 && FLookupColumn >= 0 ? LookupLine(Value) : String());
    return;
  }
  TRurColGrid* G = FRurColGrid;
  // Without a list grid there is no cell to read, so the index is remembered and the text stays as
  // it is.
  if (!G) {
    FItemIndex = Value;
    return;
  }
  // In grid mode the index already held returns early and the text is not rewritten. Callers that
  // need the text refreshed, such as GridSelectCell, write it themselves first.
  if (Value == FItemIndex || Value >= G->RowCount())
    return;
  FItemIndex = Value;
  // The index counts data rows: 2 with one fixed row reads grid row 3.
  SetText(Value >= 0 ? G->Cells(FLookupColumn, Value + G->FixedRows()) : String());
}

// Reads the item index that Populate stored with the row. In grid mode that slot is the
// application's, so callers there subtract the fixed rows instead. A row outside the grid comes
// back unchanged.
int32_t TCustomRurGridDropDown::GetItemIndexFromRow(int32_t Row) const
{
  TRurColGrid* G = FRurColGrid;
  if (!G || Row < 0 || Row >= G->RowCount())
    return Row;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(G->GetObjectEx(0, Row)));
}

// Searches the data rows for the one that carries this item, since after a sort the row cannot be
// computed from the index. Answers -1 when no row holds it.
int32_t TCustomRurGridDropDown::RowOfItem(int32_t Index) const
{
  TRurColGrid* G = FRurColGrid;
  if (Index < 0 || !G)
    return -1;
  for (int32_t R = G->FixedRows(); R < G->RowCount(); ++R)
    if (reinterpret_cast<intptr_t>(G->GetObjectEx(0, R)) == Index)
      return R;
  return -1;
}

// If no row holds the item this answers FItemIndex, which is not a grid row. Callers therefore
// check the result against the grid's row range before they make it current.
int32_t TCustomRurGridDropDown::GetRowFromItemIndex(int32_t Index) const
{
  const int32_t Row = RowOfItem(Index);
  return Row >= 0 ? Row : FItemIndex;
}

// Finds the first entry of the lookup column that begins with Value. Row is an item index in item
// mode but a grid row in grid mode: for Alpha and Beta under one header row, "Be" answers 1 in the
// former and 2 in the latter. An empty key matches nothing, although each text begins with it. On
// failure Text is empty and Row is -1.
bool TCustomRurGridDropDown::LookupInColumn(const String& Value, String& Text, int32_t& Row) const
{
  Row = -1;
  Text.clear();
  const String Key = RurDropDownTable::LookupCase(Value, FCaseSensitive);
  if (Key.isEmpty() || FLookupColumn < 0)
    return false;
  if (FUseItems) {
    Row = FirstItemStartingWith(Key, Text);
    return Row >= 0;
  }
  TRurColGrid* G = FRurColGrid;
  if (!G)
    return false;
  for (int32_t R = G->FixedRows(); R < G->RowCount(); ++R) {
    const String Line = G->Cells(FLookupColumn, R);
    if (RurDropDownTable::LookupCase(Line, FCaseSensitive).startsWith(Key)) {
      Text = Line;
      Row = R;
      return true;
    }
  }
  return false;
}

void TCustomRurGridDropDown::TakeLookedUp(int32_t Found)
{
  // ItemIndex counts items (item mode) or data rows (grid mode) and FSelRow
  // is a grid row, whatever the lookup answered: a row taken for an item
  // (or the other way round) would choose a neighbour when the list closes.
  TRurColGrid* G = FRurColGrid;
  // With one fixed row, grid mode turns found row 3 into index 2. In item mode found item 2 keeps
  // its index, and its row is searched for: row 5 if a sort put it there, or 2 + 1 = 3 while no
  // row carries it yet.
  const int32_t Fixed = G ? G->FixedRows() : 1;
  if (FUseItems) {
    FItemIndex = Found;
    const int32_t Row = RowOfItem(Found);
    FSelRow = Row >= 0 ? Row : Found + Fixed;
  } else {
    FItemIndex = Found - Fixed;
    FSelRow = Found;
  }
}

int32_t TCustomRurGridDropDown::DoKeyLookup(char16_t Key)
{
  // The search goes by FLookupEntry, the characters gathered so far, and not by the edit's text.
  // The answer is -1 for nothing found, the first data row after narrowing, and otherwise what
  // LookupInColumn gave, an item or a grid row; OnDropDownControlKeyPress sorts these out.
  if (FLookupMethod == lmNone || LookupBackspace(Key))
    return -1;
  const String Entry = Trim(FLookupEntry);
  TRurColGrid* G = FRurColGrid;
  if (FLookupMethod == lmNarrowDown) {
    if (!G)
      return -1;
    // When the entry has become empty the full list returns.
    if (Entry.isEmpty()) {
      G->RemoveAllFilters();
    } else {
      G->SetFixedRowAlways(true);
      G->NarrowDown(Entry, FLookupColumn);
      if (FStyle == dsDropDown && G->RowCount() > G->FixedRows()) {
        const String Text = G->Cells(FLookupColumn, G->FixedRows());
        WriteText(Text);
        // Selects from the end of the text back to the end of the typed part, so the next
        // character replaces the completion: entry "be" and text "Beta" give 4 and 2. The minimum
        // keeps the position inside a text shorter than the entry.
        SetSelection(ValueStart() + static_cast<int32_t>(Text.size()),
                     ValueStart() + static_cast<int32_t>(std::min(Entry.size(), Text.size())));
      }
    }
    return G->FixedRows();
  }
  String Text;
  int32_t Found = -1;
  if (LookupInColumn(Entry, Text, Found)) {
    // Index and row are recorded before the text is written, as the shown text and FItemIndex have
    // to name the same entry.
    TakeLookedUp(Found);
    WriteText(Text);
    if (FStyle == dsDropDown)
      SetSelection(ValueStart() + static_cast<int32_t>(Text.size()),
                   ValueStart() + static_cast<int32_t>(std::min(Entry.size(), Text.size())));
    return Found;
  }
  // In an editable drop-down the text may be something the list does not have, so a failed search
  // changes nothing.
  if (FStyle == dsDropDown)
    return -1;
  // In the list style the last character gets a second chance by itself: after "be" an "a" that
  // continues no entry looks for one beginning with "a" and starts a new entry there. If that
  // fails too, the entry is emptied so that the next key starts afresh.
  if (LookupInColumn(String(QChar(Key)), Text, Found)) {
    TakeLookedUp(Found);
    WriteText(Text);
    FLookupEntry = String(QChar(Key));
    return Found;
  }
  FLookupEntry.clear();
  return -1;
}

void TCustomRurGridDropDown::SyncColWidths()
{
  // Needs the window's real width, so DoShowDropDown calls it once the window is visible. Without
  // column definitions there is nothing to distribute.
  if (FColumnSizeWithDropDown && FRurColGrid && FDropDownForm && FColumns->Count() > 0)
    RurDropDownTable::FitColumnsToWindow(*FRurColGrid, FColumns.get(), FDropDownForm->Width());
}

// ---------------------------------------------------------------------------
// Stepping

void TCustomRurGridDropDown::StepTo(int32_t Item, int32_t Row)
{
  // Chooses the item, then moves the list's current row if the grid has that row. FSelRow is
  // recorded in either case and last, because DoHideDropDown reads the chosen item from it.
  SetItemIndex(Item);
  TRurColGrid* G = FRurColGrid;
  if (G && Row >= G->FixedRows() && Row < G->RowCount())
    G->SetRow(Row);
  FSelRow = Row;
}

// True when the data rows carry each item exactly once, in whatever order. The row count must
// equal the item count, and the marks in Seen reject a repeated index, so N different indexes
// below N cover them all. Only then may rows and items be translated into each other for stepping.
bool TCustomRurGridDropDown::RowsHoldItems() const
{
  const TRurColGrid* G = FRurColGrid;
  const int32_t N = FItems->Count();
  if (!FUseItems || !G || G->RowCount() - G->FixedRows() != N)
    return false;
  // Before the first drop-down the rows are the grid's empty ones, whose
  // objects would all read as item 0.
  std::vector<bool> Seen(size_t(N), false);
  for (int32_t R = G->FixedRows(); R < G->RowCount(); ++R) {
    const intptr_t Item = reinterpret_cast<intptr_t>(G->GetObjectEx(0, R));
    if (Item < 0 || Item >= N || Seen[size_t(Item)])
      return false;
    Seen[size_t(Item)] = true;
  }
  return true;
}

// Turns an item into its place in the shown order. With items sorted as 2, 0, 1 under one header
// row, item 0 sits in row 2 and so at position 1. If the rows do not mirror the items, the index
// itself is the position.
int32_t TCustomRurGridDropDown::StepPosition(int32_t Item) const
{
  if (Item < 0 || !RowsHoldItems())
    return Item;
  return RowOfItem(Item) - FRurColGrid->FixedRows();
}

void TCustomRurGridDropDown::StepToPosition(int32_t Position)
{
  // An empty list leads here too: SelectLast then asks for position -1.
  if (Position < 0)
    return;
  // The way back from StepPosition: in the order 2, 0, 1, position 2 is row 3, which carries item
  // 1. Without a grid one header row is assumed.
  const int32_t Row = Position + (FRurColGrid ? FRurColGrid->FixedRows() : 1);
  StepTo(RowsHoldItems() ? GetItemIndexFromRow(Row) : Position, Row);
}

void TCustomRurGridDropDown::SelectFirst()
{
  if (GetItemCount() > 0)
    StepToPosition(0);
}

void TCustomRurGridDropDown::SelectLast() { StepToPosition(GetItemCount() - 1); }

// This and the following steppers work on positions and not on item indexes, so that after a sort
// the selection moves in the order the user sees. In the order 2, 0, 1 the step from item 0 goes
// from position 1 to 2 and chooses item 1, not the next row's number.
void TCustomRurGridDropDown::SelectNext()
{
  StepToPosition(SteppedItemIndex(StepPosition(FItemIndex), GetItemCount(), isNext));
}

void TCustomRurGridDropDown::SelectPrevious()
{
  StepToPosition(SteppedItemIndex(StepPosition(FItemIndex), GetItemCount(), isPrevious));
}

void TCustomRurGridDropDown::SelectNextPage()
{
  StepToPosition(PagedItemIndex(StepPosition(FItemIndex), GetItemCount(), ItemPageSize));
}

void TCustomRurGridDropDown::SelectPrevPage()
{
  StepToPosition(PagedItemIndex(StepPosition(FItemIndex), GetItemCount(), -ItemPageSize));
}

// ---------------------------------------------------------------------------
// Typing in the edit

void TCustomRurGridDropDown::WMChar(char16_t& Key, TShiftState Shift)
{
  // Kept because the base may change Key, and the lookup below needs the character that was typed.
  const char16_t Typed = Key;
  const String Before = GetText();
  TRurCustomDropDown::WMChar(Key, Shift);
  // The edit clears the key whether it took the character or not; a
  // character it took shows in the text.
  const bool Taken = GetText() != Before;
  // Runs even when the edit refused the character: in the list style the editor is off, and this
  // lookup is how typing chooses an entry. Opening the list, in contrast, asks for a character
  // that was taken.
  DoKeyLookup(Typed);
  if (FAutoShowDropDown && Taken && !DroppedDown())
    ShowDropDown();
}

// Completes the typed text from the lookup list. FWorkMode is cleared by KeyDown for Backspace,
// Delete and Escape; without that test a deleted character would be completed straight back.
void TCustomRurGridDropDown::Change()
{
  FItemChange = false;
  TRurCustomDropDown::Change();
  if ((ComponentState() & csDesigning) || !FWorkMode)
    return;
  const String Text = GetText();
  SetModified(!Text.isEmpty());
  // The part before the caret counts as typed. The caret is measured from the start of the value
  // and clamped, so a position outside the value gives an empty or a whole prefix.
  const int32_t Caret = std::clamp(SelStart() - ValueStart(), 0, static_cast<int32_t>(Text.size()));
  const String Typed = Text.left(Caret);
  if (Typed.isEmpty())
    return;
  const String Key = AnsiUpperCase(Typed);
  for (int32_t I = 0; I < FLookupItems->Count(); ++I) {
    const String& Entry = FLookupItems->Strings(I);
    if (!AnsiUpperCase(Entry).startsWith(Key))
      continue;
    const int32_t Previous = FItemIndex;
    // The position in the lookup list is used as the item index, so that list has to keep the
    // order of the items.
    FItemIndex = I;
    FItemIdx = I;
    FItemSel = static_cast<int32_t>(Typed.size());
    FItemChange = true;
    // The typed letters keep their case and the entry supplies the rest: "be" with the entry
    // "Beta" becomes "beta", and the selection runs from 4 back to 2, over "ta". If the text is
    // already complete, text and selection are left alone.
    const String Completed = Typed + Entry.mid(Typed.size()).left(RurGridDropDown::GridCompletionMax);
    if (Completed != Text) {
      WriteText(Completed);
      SetSelection(ValueStart() + static_cast<int32_t>(Completed.size()), ValueStart() + FItemSel);
    }
    // Fired when the match moves to another item; further letters that still match the same one do
    // not fire it here.
    if (I != Previous && OnChange)
      OnChange(this);
    return;
  }
  // Nothing begins with the typed part: what follows the caret goes.
  if (FLookupItems->Count() > 0 && Typed != Text) {
    WriteText(Typed);
    SetSelection(ValueStart() + Caret, ValueStart() + Caret);
  }
}

bool TCustomRurGridDropDown::GridEditing() const
{
  return FRurColGrid && (FRurColGrid->Options() & GridOptionBit(goEditing)) && FRurColGrid->InEditMode();
}

void TCustomRurGridDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Return without Shift ends the cell edit first. It must not reach the base, which would treat
  // it as a key for the drop-down itself.
  if (Key == VK_RETURN && !(Shift & ssShift) && GridEditing()) {
    CellEditorReturn();
    Key = 0;
    return;
  }
  // In grid mode the rows are the grid's own and there are no items to look
  // up: Escape must not take an item for the text and so wipe it.
  if (FLookupColumn < 0 || FItems->Count() == 0) {
    TRurCustomDropDown::KeyDown(Key, Shift);
    return;
  }
  // Keeps Change from completing the text again after a key that shortens or resets it.
  FWorkMode = !(Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE);
  // The range from VK_PRIOR to VK_DOWN takes in Page Up, Page Down, End, Home and the four arrows.
  // After such a move the next letter begins a new search.
  if (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN))
    FLookupEntry.clear();
  ReturnChoosesLookupItem(Key);
  // The base may clear Key, so the Escape test below uses this copy.
  const uint16_t Pressed = Key;
  TRurCustomDropDown::KeyDown(Key, Shift);
  // Brings the index back in line with the text the base left. A text that is no entry gives -1,
  // which in item mode also empties the edit.
  if (Pressed == VK_ESCAPE)
    SetItemIndex(FLookupItems->IndexOf(GetText()));
}

// Takes the edited row as the chosen one. The list grid must exist; both callers have tested for
// it or are the grid itself. The list closes when the lookup column was edited and stays open
// after an edit in another column.
void TCustomRurGridDropDown::CellEditorReturn()
{
  TRurColGrid* G = FRurColGrid;
  // The cell editor is gone by the time Return comes up: the column it
  // edited decides here whether the list closes.
  const bool LookupCell = G->RealCol() == FLookupColumn;
  // The cell editor is closed before the cell is read, so that the text written to the edit is the
  // one the editing left behind.
  G->HideInplaceEdit();
  WriteText(G->Cells(FLookupColumn, G->Row()));
  SetItemIndex(FUseItems ? GetItemIndexFromRow(G->Row()) : G->Row() - G->FixedRows());
  if (LookupCell)
    HideDropDown(false);
}

void TCustomRurGridDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!(Key == VK_RETURN && FReturnIsTab))
    TRurCustomDropDown::KeyUp(Key, Shift);
  // Runs for Return as well, even when the base is passed over because Return acts as Tab.
  TakeCompletedItem();
}

void TCustomRurGridDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // Set before the base runs, because the base may close the list on Return and DoHideDropDown
  // then looks at this flag.
  if (Key == VK_RETURN && FRurColGrid)
    FRurColGrid->SetConfirmSelection(true);
  const uint16_t Pressed = Key;
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  // A disabled control does not step, and Alt with an arrow is left to whatever the base did with
  // it.
  if (!Enabled() || (Shift & ssAlt))
    return;
  if (Pressed >= VK_PRIOR && Pressed <= VK_DOWN)
    FLookupEntry.clear();
  StepByKey(Pressed, !(Shift & ssShift) && FStyle == dsDropDownList);
}

void TCustomRurGridDropDown::DoEnter()
{
  TRurCustomDropDown::DoEnter();
  if (FLookupMethod == lmNarrowDown && FRurColGrid && !FRurColGrid->FilterActive())
    FRurColGrid->RemoveAllFilters();
  // A search begun before the focus left must not go on with the first letter typed now.
  FLookupEntry.clear();
}

// ---------------------------------------------------------------------------
// Dropping down

void TCustomRurGridDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  // The constructor makes the items first, so normally both exist; if the base made no window
  // there is nothing to put a grid in.
  if (!FItems || !FDropDownForm)
    return;
  // The grid is reused as long as its window lives. OnDestroyDropDownForm sets the pointer to
  // null, and the next call then builds a new one; the settings below are applied in both cases.
  if (!FRurColGrid) {
    FRurColGrid = new TRurColGrid(this);
    FRurColGrid->SetParent(FDropDownForm->Body());
  }
  FRurColGrid->SetRurDropDown(this);
  FRurColGrid->SetBounds(0, 0, FRurColGrid->Width(), RurGridDropDown::GridListHeight);
  FRurColGrid->SetColor(FDropDownColor);
  FRurColGrid->SetDoubleBuffered(true);
  FRurColGrid->Navigation()->SetHomeEndKey(heFirstLastRow);
  FRurColGrid->MouseActions()->SetNoAutoRangeScroll(true);
}

void TCustomRurGridDropDown::SetCenterControl()
{
  SetControl(FRurColGrid);
  TRurCustomDropDown::SetCenterControl();
}

template <class E, class... A>
void TCustomRurGridDropDown::BlockedForward(const E& Published, A&&... Args)
{
  // Leaves the window's state untouched when no handler is assigned.
  if (!Published)
    return;
  // The user's handler may open a dialog: the list must stay open.
  if (FDropDownForm)
    FDropDownForm->FBlockActivate = true;
  // Lifts the block also when the handler throws. The window is tested again because the handler
  // may have brought it down.
  const auto Unblock = qScopeGuard([this] {
    if (FDropDownForm)
      FDropDownForm->FBlockActivate = false;
  });
  Published(std::forward<A>(Args)...);
}

void TCustomRurGridDropDown::DoGridAnchorClick(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor,
                                               bool& AutoHandle)
{
  BlockedForward(OnGridAnchorClick, Sender, ARow, ACol, Anchor, AutoHandle);
}

void TCustomRurGridDropDown::DoGridButtonClick(TObject* Sender, int32_t ACol, int32_t ARow)
{
  BlockedForward(OnGridButtonClick, Sender, ACol, ARow);
}

void TCustomRurGridDropDown::DoGridEllipsClick(TObject* Sender, int32_t ACol, int32_t ARow, String& S)
{
  BlockedForward(OnGridEllipsClick, Sender, ACol, ARow, S);
}

void TCustomRurGridDropDown::DoGridGetAlignment(TObject* Sender, int32_t ARow, int32_t ACol, TAlignment& HAlign,
                                                TVAlignment& VAlign)
{
  // The column definition gives the alignment first and the application's handler runs after it,
  // so the handler has the last word. Grid columns beyond the definitions keep what the grid
  // passed in.
  if (ACol >= 0 && ACol < FColumns->Count())
    HAlign = FColumns->Items(ACol)->Alignment();
  if (OnGridGetAlignment)
    OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomRurGridDropDown::DoGridGetCellColor(TObject* Sender, int32_t ARow, int32_t ACol, TGridDrawState AState,
                                                TBrush* ABrush, TFont* AFont)
{
  // As with the alignment, the definition's colour and font come first and the handler may replace
  // them.
  if (ACol >= 0 && ACol < FColumns->Count()) {
    ABrush->SetColor(FColumns->Items(ACol)->Color());
    AFont->Assign(FColumns->Items(ACol)->Font());
  }
  if (OnGridGetCellColor)
    OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
}

void TCustomRurGridDropDown::DoGridGetFloatFormat(TObject* Sender, int32_t ACol, int32_t ARow, bool& IsFloat,
                                                  String& FloatFormat)
{
  // Cleared before the handler is asked, so without one the grid gets an empty format and IsFloat
  // as it passed it.
  FloatFormat.clear();
  if (OnGridGetFloatFormat)
    OnGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomRurGridDropDown::DoGridMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)
{
  // Done at the first mouse move of an opening; BeforeDropDown resets the flag for the next one.
  if (!FBalloonInit && FRurColGrid) {
    FBalloonInit = true;
    // Balloons armed before the list opened would not show: re-arm them.
    if (FRurColGrid->Balloon()->Enable()) {
      FRurColGrid->Balloon()->SetEnable(false);
      FRurColGrid->Balloon()->SetEnable(true);
    }
  }
  if (OnGridMouseMove)
    OnGridMouseMove(Sender, Shift, X, Y);
}

// The handler receives the drop-down as its sender, and not the grid that raised the event.
void TCustomRurGridDropDown::DoGridTopLeftChanged(TObject*)
{
  if (OnGridTopLeftChanged)
    OnGridTopLeftChanged(this);
}

void TCustomRurGridDropDown::DoGridCanSort(TObject* Sender, int32_t ACol, bool& DoSort)
{
  if (OnGridCanSort)
    OnGridCanSort(Sender, ACol, DoSort);
}

void TCustomRurGridDropDown::DoGridClickSort(TObject* Sender, int32_t ACol)
{
  if (OnGridClickSort)
    OnGridClickSort(Sender, ACol);
}

// Plain forwarding: the published event, when assigned, with the
// grid's arguments.

void TCustomRurGridDropDown::DoGridAnchorEnter(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor)
{
  if (OnGridAnchorEnter)
    OnGridAnchorEnter(Sender, ARow, ACol, Anchor);
}

void TCustomRurGridDropDown::DoGridAnchorExit(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor)
{
  if (OnGridAnchorExit)
    OnGridAnchorExit(Sender, ARow, ACol, Anchor);
}

void TCustomRurGridDropDown::DoGridAnchorHint(TObject* Sender, int32_t ARow, int32_t ACol, String& Anchor)
{
  if (OnGridAnchorHint)
    OnGridAnchorHint(Sender, ARow, ACol, Anchor);
}

void TCustomRurGridDropDown::DoGridCheckBoxClick(TObject* Sender, int32_t ACol, int32_t ARow, bool State)
{
  if (OnGridCheckBoxClick)
    OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

void TCustomRurGridDropDown::DoGridGetCellGradient(TObject* Sender, int32_t ARow, int32_t ACol, TColor& Color,
                                                   TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo,
                                                   TCellGradientDirection& GD)
{
  if (OnGridGetCellGradient)
    OnGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

// The event behind this is published as OnGridGetDiplText, in that spelling; the class table near
// the top uses the same name, so both have to change together.
void TCustomRurGridDropDown::DoGridGetDisplText(TObject* Sender, int32_t ACol, int32_t ARow, String& Value)
{
  if (OnGridGetDiplText)
    OnGridGetDiplText(Sender, ACol, ARow, Value);
}

void TCustomRurGridDropDown::DoGridGetFormat(TObject* Sender, int32_t ACol, TSortStyle& AStyle, String& aPrefix,
                                             String& aSuffix)
{
  if (OnGridGetFormat)
    OnGridGetFormat(Sender, ACol, AStyle, aPrefix, aSuffix);
}

void TCustomRurGridDropDown::DoGridHint(TObject* Sender, int32_t ARow, int32_t ACol, String& hintstr)
{
  if (OnGridHint)
    OnGridHint(Sender, ARow, ACol, hintstr);
}

void TCustomRurGridDropDown::DoGridOfficeHint(TObject* Sender, int32_t ACol, int32_t ARow, TRurHintInfo* OfficeHint)
{
  if (OnGridOfficeHint)
    OnGridOfficeHint(Sender, ACol, ARow, OfficeHint);
}

void TCustomRurGridDropDown::DoGridScrollHint(TObject* Sender, int32_t ARow, String& hintstr)
{
  if (OnGridScrollHint)
    OnGridScrollHint(Sender, ARow, hintstr);
}

void TCustomRurGridDropDown::DoGridCellBalloon(TObject* Sender, int32_t ACol, int32_t ARow, String& ATitle,
                                               String& AText, int32_t& AIcon)
{
  if (OnGridCellBalloon)
    OnGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon);
}

void TCustomRurGridDropDown::DoGridRightClickCell(TObject* Sender, int32_t ARow, int32_t ACol)
{
  if (OnGridRightClickCell)
    OnGridRightClickCell(Sender, ARow, ACol);
}

void TCustomRurGridDropDown::DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                             int32_t Y)
{
  if (OnGridMouseDown)
    OnGridMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomRurGridDropDown::DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                           int32_t Y)
{
  if (OnGridMouseUp)
    OnGridMouseUp(Sender, Button, Shift, X, Y);
}

void TCustomRurGridDropDown::DoGridColumnSize(TObject* Sender, int32_t ACol, bool& Allow)
{
  if (OnGridColumnSize)
    OnGridColumnSize(Sender, ACol, Allow);
}

void TCustomRurGridDropDown::DoGridColumnSizing(TObject* Sender, int32_t ACol, int32_t ColumnSize)
{
  if (OnGridColumnSizing)
    OnGridColumnSizing(Sender, ACol, ColumnSize);
}

void TCustomRurGridDropDown::DoGridEndColumnSize(TObject* Sender, int32_t ACol)
{
  if (OnGridEndColumnSize)
    OnGridEndColumnSize(Sender, ACol);
}

void TCustomRurGridDropDown::DoGridRowSize(TObject* Sender, int32_t ARow, bool& Allow)
{
  if (OnGridRowSize)
    OnGridRowSize(Sender, ARow, Allow);
}

void TCustomRurGridDropDown::DoGridRowSizing(TObject* Sender, int32_t ARow, int32_t RowSize)
{
  if (OnGridRowSizing)
    OnGridRowSizing(Sender, ARow, RowSize);
}

void TCustomRurGridDropDown::DoGridEndRowSize(TObject* Sender, int32_t ARow)
{
  if (OnGridEndRowSize)
    OnGridEndRowSize(Sender, ARow);
}

void TCustomRurGridDropDown::DoGridRowMove(TObject* Sender, int32_t ARow, bool& Allow)
{
  if (OnGridRowMove)
    OnGridRowMove(Sender, ARow, Allow);
}

void TCustomRurGridDropDown::DoGridRowMoving(TObject* Sender, int32_t ARow, bool& Allow)
{
  if (OnGridRowMoving)
    OnGridRowMoving(Sender, ARow, Allow);
}

void TCustomRurGridDropDown::DoGridRowMoved(TObject* Sender, int32_t FromIndex, int32_t ToIndex)
{
  if (OnGridRowMoved)
    OnGridRowMoved(Sender, FromIndex, ToIndex);
}

void TCustomRurGridDropDown::DoGridColumnMove(TObject* Sender, int32_t ACol, bool& Allow)
{
  if (OnGridColumnMove)
    OnGridColumnMove(Sender, ACol, Allow);
}

void TCustomRurGridDropDown::DoGridColumnMoving(TObject* Sender, int32_t ACol, bool& Allow)
{
  if (OnGridColumnMoving)
    OnGridColumnMoving(Sender, ACol, Allow);
}

void TCustomRurGridDropDown::DoGridColumnMoved(TObject* Sender, int32_t FromIndex, int32_t ToIndex)
{
  if (OnGridColumnMoved)
    OnGridColumnMoved(Sender, FromIndex, ToIndex);
}

void TCustomRurGridDropDown::DoGridGetEditorType(TObject* Sender, int32_t ACol, int32_t ARow, TEditorType& AEditor)
{
  if (OnGridGetEditorType)
    OnGridGetEditorType(Sender, ACol, ARow, AEditor);
}

void TCustomRurGridDropDown::DoGridGetEditorProp(TObject* Sender, int32_t ACol, int32_t ARow, TEditLink* AEditLink)
{
  if (OnGridGetEditorProp)
    OnGridGetEditorProp(Sender, ACol, ARow, AEditLink);
}

void TCustomRurGridDropDown::DoGridCanEditCell(TObject* Sender, int32_t ARow, int32_t ACol, bool& CanEdit)
{
  if (OnGridCanEditCell)
    OnGridCanEditCell(Sender, ARow, ACol, CanEdit);
}

void TCustomRurGridDropDown::DoGridAutoAddRow(TObject* Sender, int32_t ARow)
{
  if (OnGridAutoAddRow)
    OnGridAutoAddRow(Sender, ARow);
}

// The grid's automatic insert and delete events reach the application under shorter names:
// OnGridInsertRow, OnGridInsertCol and OnGridDeleteRow.
void TCustomRurGridDropDown::DoGridAutoInsertRow(TObject* Sender, int32_t ARow)
{
  if (OnGridInsertRow)
    OnGridInsertRow(Sender, ARow);
}

void TCustomRurGridDropDown::DoGridAutoInsertCol(TObject* Sender, int32_t ACol)
{
  if (OnGridInsertCol)
    OnGridInsertCol(Sender, ACol);
}

void TCustomRurGridDropDown::DoGridAutoDeleteRow(TObject* Sender, int32_t ARow)
{
  if (OnGridDeleteRow)
    OnGridDeleteRow(Sender, ARow);
}

void TCustomRurGridDropDown::DoGridCanAddRow(TObject* Sender, bool& CanAdd)
{
  if (OnGridCanAddRow)
    OnGridCanAddRow(Sender, CanAdd);
}

void TCustomRurGridDropDown::DoGridCanInsertRow(TObject* Sender, int32_t ARow, bool& CanInsert)
{
  if (OnGridCanInsertRow)
    OnGridCanInsertRow(Sender, ARow, CanInsert);
}

void TCustomRurGridDropDown::DoGridCanDeleteRow(TObject* Sender, int32_t ARow, bool& CanDelete)
{
  if (OnGridCanDeleteRow)
    OnGridCanDeleteRow(Sender, ARow, CanDelete);
}

void TCustomRurGridDropDown::DoGridSearchEditChange(TObject* Sender, const String& Value, bool& DefaultSearch)
{
  if (OnGridSearchEditChange)
    OnGridSearchEditChange(Sender, Value, DefaultSearch);
}

void TCustomRurGridDropDown::DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow,
                                                  TGridDrawState AState, const TRect& ARect, bool Printing)
{
  if (OnGridCustomCellDraw)
    OnGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomRurGridDropDown::DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow,
                                                     TGridDrawState AState, const TRect& ARect, bool Printing)
{
  if (OnGridCustomCellBkgDraw)
    OnGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomRurGridDropDown::DoGridCustomCompare(TObject* Sender, const String& str1, const String& str2, int32_t& Res)
{
  if (OnGridCustomCompare)
    OnGridCustomCompare(Sender, str1, str2, Res);
}

void TCustomRurGridDropDown::DoGridRawCompare(TObject* Sender, int32_t ACol, int32_t Row1, int32_t Row2, int32_t& Res)
{
  if (OnGridRawCompare)
    OnGridRawCompare(Sender, ACol, Row1, Row2, Res);
}

// Not bound to the grid directly: OnDropDownControlKeyDown calls it once the key has been routed.
// The handler may therefore see a key that the base has already cleared, and its sender is the
// drop-down.
void TCustomRurGridDropDown::DoGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
  if (OnGridKeyDown)
    OnGridKeyDown(Sender, Key, Shift);
}

void TCustomRurGridDropDown::DoGridKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
  if (OnGridKeyUp)
    OnGridKeyUp(Sender, Key, Shift);
}

void TCustomRurGridDropDown::DoGridKeyPress(TObject* Sender, char16_t& Key)
{
  if (OnGridKeyPress)
    OnGridKeyPress(Sender, Key);
}

void TCustomRurGridDropDown::DoGridSpinClick(TObject* Sender, int32_t ACol, int32_t ARow, int32_t AValue, bool UpDown)
{
  if (OnGridSpinClick)
    OnGridSpinClick(Sender, ACol, ARow, AValue, UpDown);
}

// Remembers the item before the rows change places; GridAfterSort looks for it again.
void TCustomRurGridDropDown::GridBeforeSort() { FTempItemIndex = FItemIndex; }

void TCustomRurGridDropDown::GridAfterSort(int32_t ACol)
{
  TRurColGrid* G = FRurColGrid;
  // Makes the remembered item's new row current, so the selection follows the item and not the row
  // number. With nothing chosen before the sort the current row is left where it is.
  if (G && FTempItemIndex >= 0) {
    const int32_t Row = GetRowFromItemIndex(FTempItemIndex);
    // The range test is needed because GetRowFromItemIndex can answer a number that is no row of
    // this item.
    if (Row >= G->FixedRows() && Row < G->RowCount())
      G->SetRow(Row);
  }
  if (OnGridClickSort)
    OnGridClickSort(this, ACol);
}

// Rebinds the grid's events before each opening; the caller has made sure the grid exists. Watch
// the order of the arguments: some events pass the row first (anchors, alignment, colours, hints),
// others the column (buttons, formats, editors). Both are int32_t, so a swapped pair compiles
// without complaint.
void TCustomRurGridDropDown::BindGridEvents()
{
  TRurColGrid* G = FRurColGrid;
  G->OnSelectCell = nullptr;
  G->OnAnchorClick = [this](TObject* S, int32_t R, int32_t C, const String& A, bool& H) {
    DoGridAnchorClick(S, R, C, A, H);
  };
  G->OnAnchorEnter = [this](TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor) {
    DoGridAnchorEnter(Sender, ARow, ACol, Anchor);
  };
  G->OnAnchorExit = [this](TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor) {
    DoGridAnchorExit(Sender, ARow, ACol, Anchor);
  };
  G->OnAnchorHint = [this](TObject* Sender, int32_t ARow, int32_t ACol, String& Anchor) {
    DoGridAnchorHint(Sender, ARow, ACol, Anchor);
  };
  G->OnButtonClick = [this](TObject* S, int32_t C, int32_t R) { DoGridButtonClick(S, C, R); };
  G->OnEllipsClick = [this](TObject* S, int32_t C, int32_t R, String& V) { DoGridEllipsClick(S, C, R, V); };
  G->OnCheckBoxClick = [this](TObject* Sender, int32_t ACol, int32_t ARow, bool State) {
    DoGridCheckBoxClick(Sender, ACol, ARow, State);
  };
  G->OnGetAlignment = [this](TObject* S, int32_t R, int32_t C, TAlignment& H, TVAlignment& V) {
    DoGridGetAlignment(S, R, C, H, V);
  };
  G->OnGetCellColor = [this](TObject* S, int32_t R, int32_t C, TGridDrawState St, TBrush* B, TFont* F) {
    DoGridGetCellColor(S, R, C, St, B, F);
  };
  G->OnGetCellGradient = [this](TObject* Sender, int32_t ARow, int32_t ACol, TColor& Color, TColor& ColorTo,
                                TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD) {
    DoGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
  };
  G->OnGetDisplText = [this](TObject* Sender, int32_t ACol, int32_t ARow, String& Value) {
    DoGridGetDisplText(Sender, ACol, ARow, Value);
  };
  G->OnGetFormat = [this](TObject* Sender, int32_t ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix) {
    DoGridGetFormat(Sender, ACol, AStyle, aPrefix, aSuffix);
  };
  G->OnGetFloatFormat = [this](TObject* S, int32_t C, int32_t R, bool& IsFloat, String& F) {
    DoGridGetFloatFormat(S, C, R, IsFloat, F);
  };
  G->OnGridHint = [this](TObject* Sender, int32_t ARow, int32_t ACol, String& hintstr) {
    DoGridHint(Sender, ARow, ACol, hintstr);
  };
  G->OnOfficeHint = [this](TObject* Sender, int32_t ACol, int32_t ARow, TRurHintInfo* OfficeHint) {
    DoGridOfficeHint(Sender, ACol, ARow, OfficeHint);
  };
  G->OnScrollHint = [this](TObject* Sender, int32_t ARow, String& hintstr) { DoGridScrollHint(Sender, ARow, hintstr); };
  G->OnCellBalloon = [this](TObject* Sender, int32_t ACol, int32_t ARow, String& ATitle, String& AText,
                            int32_t& AIcon) { DoGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon); };
  G->OnRightClickCell = [this](TObject* Sender, int32_t ARow, int32_t ACol) {
    DoGridRightClickCell(Sender, ARow, ACol);
  };
  G->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    DoGridMouseDown(Sender, Button, Shift, X, Y);
  };
  G->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    DoGridMouseUp(Sender, Button, Shift, X, Y);
  };
  G->OnMouseMove = [this](TObject* S, TShiftState Sh, int32_t X, int32_t Y) { DoGridMouseMove(S, Sh, X, Y); };
  G->OnColumnSize = [this](TObject* Sender, int32_t ACol, bool& Allow) { DoGridColumnSize(Sender, ACol, Allow); };
  G->OnColumnSizing = [this](TObject* Sender, int32_t ACol, int32_t ColumnSize) {
    DoGridColumnSizing(Sender, ACol, ColumnSize);
  };
  G->OnEndColumnSize = [this](TObject* Sender, int32_t ACol) { DoGridEndColumnSize(Sender, ACol); };
  G->OnRowSize = [this](TObject* Sender, int32_t ARow, bool& Allow) { DoGridRowSize(Sender, ARow, Allow); };
  G->OnRowSizing = [this](TObject* Sender, int32_t ARow, int32_t RowSize) { DoGridRowSizing(Sender, ARow, RowSize); };
  G->OnEndRowSize = [this](TObject* Sender, int32_t ARow) { DoGridEndRowSize(Sender, ARow); };
  G->OnRowMove = [this](TObject* Sender, int32_t ARow, bool& Allow) { DoGridRowMove(Sender, ARow, Allow); };
  G->OnRowMoving = [this](TObject* Sender, int32_t ARow, bool& Allow) { DoGridRowMoving(Sender, ARow, Allow); };
  G->OnRowMoved = [this](TObject* Sender, int32_t FromIndex, int32_t ToIndex) {
    DoGridRowMoved(Sender, FromIndex, ToIndex);
  };
  G->OnColumnMove = [this](TObject* Sender, int32_t ACol, bool& Allow) { DoGridColumnMove(Sender, ACol, Allow); };
  G->OnColumnMoving = [this](TObject* Sender, int32_t ACol, bool& Allow) { DoGridColumnMoving(Sender, ACol, Allow); };
  G->OnColumnMoved = [this](TObject* Sender, int32_t FromIndex, int32_t ToIndex) {
    DoGridColumnMoved(Sender, FromIndex, ToIndex);
  };
  G->OnGetEditorType = [this](TObject* Sender, int32_t ACol, int32_t ARow, TEditorType& AEditor) {
    DoGridGetEditorType(Sender, ACol, ARow, AEditor);
  };
  G->OnGetEditorProp = [this](TObject* Sender, int32_t ACol, int32_t ARow, TEditLink* AEditLink) {
    DoGridGetEditorProp(Sender, ACol, ARow, AEditLink);
  };
  G->OnCanEditCell = [this](TObject* Sender, int32_t ARow, int32_t ACol, bool& CanEdit) {
    DoGridCanEditCell(Sender, ARow, ACol, CanEdit);
  };
  G->OnAutoAddRow = [this](TObject* Sender, int32_t ARow) { DoGridAutoAddRow(Sender, ARow); };
  G->OnAutoInsertRow = [this](TObject* Sender, int32_t ARow) { DoGridAutoInsertRow(Sender, ARow); };
  G->OnAutoInsertCol = [this](TObject* Sender, int32_t ACol) { DoGridAutoInsertCol(Sender, ACol); };
  G->OnAutoDeleteRow = [this](TObject* Sender, int32_t ARow) { DoGridAutoDeleteRow(Sender, ARow); };
  G->OnCanAddRow = [this](TObject* Sender, bool& CanAdd) { DoGridCanAddRow(Sender, CanAdd); };
  G->OnCanInsertRow = [this](TObject* Sender, int32_t ARow, bool& CanInsert) {
    DoGridCanInsertRow(Sender, ARow, CanInsert);
  };
  G->OnCanDeleteRow = [this](TObject* Sender, int32_t ARow, bool& CanDelete) {
    DoGridCanDeleteRow(Sender, ARow, CanDelete);
  };
  G->OnTopLeftChanged = [this](TObject* S) { DoGridTopLeftChanged(S); };
  G->OnSearchEditChange = [this](TObject* Sender, const String& Value, bool& DefaultSearch) {
    DoGridSearchEditChange(Sender, Value, DefaultSearch);
  };
  // These two bracket a sort by the user: the current item is noted before the rows move and found
  // again afterwards.
  G->OnCanSort = [this](TObject*, int32_t, bool&) { GridBeforeSort(); };
  G->OnClickSort = [this](TObject*, int32_t ACol) { GridAfterSort(ACol); };
  G->OnStartBlockFocus = [](TObject*) {};
  G->OnEndBlockFocus = [this](TObject*) {
    if (FDropDownForm)
      FDropDownForm->FBlockActivate = false;
  };
  // Cleared first, so that a handler removed since the last opening does not leave a binding
  // behind. The other forwarders look at their published event when they are called, but these two
  // are bound just when one is assigned, so a drawing handler set while the list is open takes
  // effect at the next opening.
  G->OnCustomCellDraw = nullptr;
  G->OnCustomCellBkgDraw = nullptr;
  if (OnGridCustomCellDraw || OnGridCustomCellBkgDraw) {
    G->OnCustomCellDraw = [this](TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow, TGridDrawState AState,
                                 const TRect& ARect, bool Printing) {
      DoGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
    };
    G->OnCustomCellBkgDraw = [this](TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow, TGridDrawState AState,
                                    const TRect& ARect, bool Printing) {
      DoGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
    };
  }
  // OnSelect reports a deliberate choice by Return or click, OnSelectCell any move of the current
  // cell. The latter was cleared at the top of this method and is bound last.
  G->OnSelect = [this](TObject*) { GridSelect(); };
  G->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { GridKeyDown(Key); };
  G->OnSelectCell = [this](TObject*, int32_t C, int32_t R, bool&) { GridSelectCell(C, R); };
}

void TCustomRurGridDropDown::BeforeDropDown()
{
  TRurColGrid* G = FRurColGrid;
  if (!G || !FDropDownForm) {
    TRurCustomDropDown::BeforeDropDown();
    return;
  }
  FDropDownForm->FCancelOnDeActivate = false;
  // Copies columns, colours and options first; the lines below then adjust the same options and
  // must not be overwritten by it.
  G->Initialize(this);
  G->SetColor(FDropDownColor);
  // Switched off first, then on if sorting is wanted, so that a list reused after Sorting went
  // back to gsNone shows no sort marks.
  G->SortSettings()->SetShow(false);
  if (FSorting != gsNone) {
    G->SortSettings()->SetShow(true);
    G->SortSettings()->SetIndexShow(FSorting == gsMultiColumn);
  }
  FBalloonInit = false;
  BindGridEvents();
  G->SetSearchFooter(FSearchFooter.get());
  G->SetMouseActions(FMouseActions.get());
  G->SetNavigation(FNavigation.get());
  G->SetBands(FBands.get());
  // Built on the options Initialize has just set. Row selection and editing are cleared as well as
  // set, since the grid still carries the values of its last opening.
  TGridOptions O = G->Options() | GridOptionBit(goThumbTracking);
  O = FRowSelect ? (O | GridOptionBit(goRowSelect)) : (O & ~GridOptionBit(goRowSelect));
  O = FGridEditable ? (O | GridOptionBit(goEditing)) : (O & ~GridOptionBit(goEditing));
  G->SetOptions(O);
  G->SetGridImages(FGridImages);
  G->SetComponentStyle(GetComponentStyle());
  G->SetSelectionColor(SelectionColor());
  G->SetSelectionColorTo(SelectionColorTo());
  G->SetSelectionTextColor(FSelectionTextColor);
  // Cell selection is bound by now: making the item's row current below
  // records that row as the chosen one, so closing the list without moving
  // it keeps the item.
  if (FUseItems) {
    TRurCustomDropDown::BeforeDropDown();
    // Header row plus items, so 5 items need 6 rows. Populate alone would leave the old rows
    // standing when the collection has become empty.
    G->SetRowCount(FItems->Count() + 1);
    G->SetFixedRows(1);
    G->Populate();
    // Looked up and not computed as index + 1, and checked against the row range because the
    // lookup may answer no row.
    const int32_t Row = GetRowFromItemIndex(FItemIndex);
    if (FItemIndex >= 0 && Row >= G->FixedRows() && Row < G->RowCount())
      G->SetRow(Row);
  } else {
    String Text;
    int32_t Row = -1;
    // In grid mode the edit's text decides which row is current, and LookupInColumn answers a grid
    // row that can be used as it is. If nothing matches, the first data row becomes current,
    // provided there is one.
    if (LookupInColumn(GetText(), Text, Row))
      G->SetRow(Row);
    else if (G->RowCount() > G->FixedRows())
      G->SetRow(G->FixedRows());
  }
  // A sort column chosen in an earlier opening still counts. Populate has written the rows in item
  // order, so they must be sorted again before the list is shown.
  if (G->SortSettings()->Column() >= 0 && G->SortSettings()->Show()) {
    G->QSort();
    // The sort moved the rows under the current one: follow the item.
    const int32_t Row = GetRowFromItemIndex(FItemIndex);
    if (FUseItems && FItemIndex >= 0 && Row >= G->FixedRows() && Row < G->RowCount())
      G->SetRow(Row);
  }
  // The item to return to on cancel. It is taken after the current row has been settled, since
  // that can itself change the index.
  FOldItemIndex = FItemIndex;
  if (!FUseItems)
    TRurCustomDropDown::BeforeDropDown();
}

void TCustomRurGridDropDown::DoShowDropDown()
{
  TRurCustomDropDown::DoShowDropDown();
  TRurColGrid* G = FRurColGrid;
  if (!G)
    return;
  // In grid mode the application may use more columns than it defined. Definitions are added until
  // the counts agree: 2 definitions and 5 columns add 3.
  if (!FUseItems)
    while (FColumns->Count() < G->ColCount())
      FColumns->Add();
  if (!FDropDownForm || !FDropDownForm->Visible())
    return;
  // The base bound the grid's keys to its own routing; the drop-down's
  // Return and Escape handling goes first.
  RouteListKeys();
  SyncColWidths();
  const int32_t Visible = std::max(1, G->VisibleRowCount());
  if (G->RowCount() - G->FixedRows() > Visible) {
    // Brings the current row into view without scrolling past the end: with 101 rows, 1 of them
    // fixed, 10 visible and row 100 current, the top becomes 91 and rows 91 to 100 show.
    if (G->Row() >= G->TopRow() + Visible || G->Row() < G->TopRow())
      G->SetTopRow(std::clamp(G->Row(), G->FixedRows(), std::max(G->FixedRows(), G->RowCount() - Visible)));
    // With the search footer shown, a current row among the last two visible ones moves the top
    // down by two, so that it keeps clear of the lower edge. With top 1, 10 visible and row 9
    // current the top becomes 3.
    if (FSearchFooter->Visible() && G->Row() >= G->TopRow() + Visible - 2)
      G->SetTopRow(std::min(G->TopRow() + 2, std::max(G->FixedRows(), G->RowCount() - Visible)));
  }
  // At least the first data row, so that closing the list without a move does not read the header
  // as the choice.
  FSelRow = std::max(FSelRow, G->FixedRows());
  G->SetTabStop(true);
  // From here on the keys go to the list and come back through the OnDropDownControlKey handlers
  // below.
  if (G->CanFocus())
    G->SetFocus();
}

TStringGrid* TCustomRurGridDropDown::ListGrid() const { return FRurColGrid; }

int32_t TCustomRurGridDropDown::ListDesiredWidth() const { return FRurColGrid ? FRurColGrid->GetDesiredWidth() : 0; }

void TCustomRurGridDropDown::AdaptDropDownSize(int32_t& Height)
{
  Height = SnappedWindowHeight(Height, RurGridDropDown::GridListFrame);
}

// ---------------------------------------------------------------------------
// Choosing and closing

void TCustomRurGridDropDown::GridSelectCell(int32_t ACol, int32_t ARow)
{
  TRurColGrid* G = FRurColGrid;
  FNodeCell = false;
  // Standing on a node's expand cell is not a choice. The flag also tells GridSelect to leave the
  // list open.
  if (ACol == 0 && G->IsNode(ARow)) {
    FNodeCell = true;
    return;
  }
  // Rows passed by the mouse wheel change neither text nor index.
  if (G->MouseWheelSelection())
    return;
  FSelRow = ARow;
  if (FUseItems) {
    SetItemIndex(GetItemIndexFromRow(ARow));
  } else {
    // The text is written here because SetItemIndex returns early in grid mode when the index has
    // not changed.
    WriteText(G->Cells(FLookupColumn, ARow));
    SetItemIndex(ARow - G->FixedRows());
  }
}

void TCustomRurGridDropDown::GridSelect()
{
  TRurColGrid* G = FRurColGrid;
  if (!G || FNodeCell)
    return;
  // Takes the row when a key or click confirmed it. FSelRow is set first because DoHideDropDown,
  // called below, reads the choice from it once more.
  if (G->ConfirmSelection()) {
    FSelRow = G->Row();
    if (FUseItems)
      SetItemIndex(GetItemIndexFromRow(G->Row()));
    else
      SetItemIndex(G->Row() - G->FixedRows());
  }
  // An editable grid stays open, as a click there may begin an edit. OnSelect fires in both cases,
  // after the list has closed if it does, so the handler finds the final text and index.
  if (!FGridEditable)
    DoHideDropDown(false);
  FireNotify(OnSelect, this);
}

// The list grid goes with the window.
void TCustomRurGridDropDown::OnDestroyDropDownForm()
{
  TRurTableDropDown::OnDestroyDropDownForm();
  // The methods above test this pointer for null for that reason. CreateDropDownForm makes a new
  // grid together with a new window.
  FRurColGrid = nullptr;
}

void TCustomRurGridDropDown::DoHideDropDown(bool Cancel)
{
  TRurColGrid* G = FRurColGrid;
  // The choice is settled while the window is still visible, so a repeated call on a closed list
  // does not settle it a second time.
  if (FDropDownForm && FDropDownForm->Visible()) {
    if (Cancel) {
      // Moving through the rows has already changed index and text, so cancelling has to set the
      // item noted at opening again.
      SetItemIndex(FOldItemIndex);
    } else if (G && G->ConfirmSelection()) {
      // FSelRow is a grid row: item mode reads the item stored with it, grid mode subtracts the
      // header, so row 4 becomes index 3. Without a confirmation neither branch runs and the index
      // stays as it is.
      if (FUseItems)
        SetItemIndex(GetItemIndexFromRow(FSelRow));
      else
        SetItemIndex(FSelRow - G->FixedRows());
      FOldItemIndex = FItemIndex;
      // Cleared so that the next opening starts without a confirmed choice.
      G->SetConfirmSelection(false);
    }
    // Return and Escape never reach the list's lookup (the grid takes them
    // first): what was typed into this list must not stand before the
    // first letter typed after the next drop-down.
    FLookupEntry.clear();
  }
  TRurCustomDropDown::DoHideDropDown(Cancel);
}

// ---------------------------------------------------------------------------
// Keys while the list has the focus

void TCustomRurGridDropDown::OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift)
{
  // Keys that move the row are left to the grid. The application's handler is called for both
  // kinds, after the routing.
  if (!RurGridDropDown::GridListKey(Key, Shift))
    TRurCustomDropDown::OnDropDownControlKeyDown(Key, Shift);
  DoGridKeyDown(this, Key, Shift);
}

void TCustomRurGridDropDown::OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift)
{
  // After a move by arrow or page key the gathered letters no longer describe the current row, so
  // the next letter starts a new search.
  if (RurGridDropDown::GridListKey(Key, Shift))
    FLookupEntry.clear();
  else
    TRurCustomDropDown::OnDropDownControlKeyUp(Key, Shift);
  // The list's key-up is the grid's own key-up event passed on, so it names
  // the grid, as every event forwarded from the grid does.
  DoGridKeyUp(FRurColGrid ? static_cast<TObject*>(FRurColGrid) : this, Key, Shift);
}

void TCustomRurGridDropDown::MoveToRow(int32_t Row)
{
  TRurColGrid* G = FRurColGrid;
  if (!G)
    return;
  const int32_t Visible = std::max(1, G->VisibleRowCount());
  // While the list scrolls, the found row goes to the top, as far as the
  // rows reach.
  if (G->RowCount() - G->FixedRows() > Visible)
    G->SetTopRow(std::min(Row, std::max(G->FixedRows(), G->RowCount() - Visible)));
  G->SetCol(0);
  G->SetRow(Row);
  G->Invalidate();
}

void TCustomRurGridDropDown::OnDropDownControlKeyPress(char16_t& Key)
{
  TRurColGrid* G = FRurColGrid;
  // The option alone counts here, even when no cell is being edited at the moment: in an editable
  // grid characters belong to the cells and not to the lookup.
  const bool Editing = G && (G->Options() & GridOptionBit(goEditing));
  if (ListCharEndsLookup(Key) || Editing) {
    FLookupEntry.clear();
  } else if (G) {
    int32_t Found = DoKeyLookup(Key);
    // Narrowing answers a grid row already; a lookup in item mode answers
    // an item, whose row is counted below the fixed rows.
    if (Found >= 0 && FUseItems && FLookupMethod == lmLookup)
      Found = GetRowFromItemIndex(Found);
    // Covers both -1 and a row outside the data. Emptying the entry lets the next letter start
    // afresh and not extend a search that has already failed.
    if (Found < G->FixedRows() || Found >= G->RowCount())
      FLookupEntry.clear();
    else
      MoveToRow(Found);
  }
  DoGridKeyPress(this, Key);
}
