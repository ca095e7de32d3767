#pragma once
// TCustomRurGridDropDown: the twin of the multi-column drop-down whose list
// is the string grid itself, so the list can be sorted, narrowed down while
// typing, edited and given cell objects. Item mode (UseItems) copies
// Columns and Items into the grid at every drop-down; grid mode leaves the
// grid's contents to the application (GetGrid), ItemIndex then counting
// data rows. Column 0 of every row filled from the items keeps the item's
// index as its object, which keeps items and rows apart once the grid has
// sorted or filtered its rows.
// The grid's events reach the application through the drop-down's
// OnGrid... events, Sender being the inner grid unless said otherwise.
// Main thread only.
#include "grid/core/ZurEvoderOzod.h"
#include "grid/dropdown/DropDownTable.h"
#include "grid/dropdown/RurTableDropDown.h"

#include <functional>
#include <memory>

class TBands;
class TFont;
class TMouseActions;
class TNavigation;
class TSearchFooter;
class TCustomRurGridDropDown;

enum TLookupMethod : uint8_t { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle : uint8_t { dsDropDown, dsDropDownList };
enum TGridSorting : uint8_t { gsNone, gsSingleColumn, gsMultiColumn };

namespace RurGridDropDown {

// The grid drop-down's own item: an image index and one line per column,
// without the multi-column drop-down's Tag. It shares that item's name, so
// look-ups by name find the multi-column one; its objects stream as this
// class.
class TDropDownItem : public ::TDropDownItem {
public:
  explicit TDropDownItem(TCollection* ACollection);
  // The image index and the lines of another item of this class; any other
  // source raises EConvertError.
  void Assign(TPersistent* Source) override;

private:
  using ::TDropDownItem::SetTag;
  using ::TDropDownItem::Tag;
};

// The grid drop-down's items, of the class GetItemClass answers.
class TDropDownItems : public ::TDropDownItems {
public:
  explicit TDropDownItems(TPersistent* AOwner);
  virtual const TClassInfo* GetItemClass() const;

private:
  using ::TDropDownItems::IndexInColumn;
};

// The list: the string grid, told which drop-down it serves. It paints as
// its component style and cell events make it; the header and line colours
// it keeps are the drop-down's, for the application to read.
class TRurColGrid : public TZurEvoderOzod {
public:
  explicit TRurColGrid(TComponent* AOwner);
  ~TRurColGrid() override;
  String ClassName() const override;

  // Columns, row heights, options and column widths from the drop-down.
  void Initialize(TCustomRurGridDropDown* ADropDown);
  // The items into the cells (only on a drop-down): the header captions,
  // one row per item, item index as the object of column 0.
  void Populate();
  int32_t GetDesiredWidth() const;
  void AutoSizeColumnInt(int32_t Index);
  void AutoSizeColumnsInt();
  void DoWordWrap();
  // Data rows that fit below the header.
  int32_t VisibleDataRows() const;

  void SetRurDropDown(TCustomRurGridDropDown* Value) { FRurDropDown = Value; }
  TDropDownColumns* Columns() const { return FColumns.get(); }
  TColor HeaderColor() const { return FHeaderColor; }
  TColor HeaderColorTo() const { return FHeaderColorTo; }
  TColor LineColor() const { return FLineColor; }
  TColor FixedLineColor() const { return FFixedLineColor; }
  int32_t HeaderHeight() const { return FHeaderHeight; }
  TFont* HeaderFont() const { return FHeaderFont.get(); }
  TCustomImageList* Images() const { return FImages; }
  int32_t OwnGridLineWidth() const { return FGridLineWidth; }
  // Also puts the string grid's own line width to 0 and repaints.
  void SetOwnGridLineWidth(int32_t Value);
  // A cell editor of any kind is up, the text editor or a special one. The
  // framework's EditorMode is no substitute: it stays on after F2 on a cell
  // that opened no editor at all.
  bool InEditMode() const { return EditMode; }
  bool ConfirmSelection() const { return FConfirmSelection; }
  void SetConfirmSelection(bool Value) { FConfirmSelection = Value; }
  bool MouseWheelSelection() const { return FMouseWheelSelection; }

  TNotifyEvent OnSelect;
  // Raises OnSelect.
  virtual void DoSelectionChanged();

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) override;

private:
  bool OnDropDownWindow() const;
  int32_t ImageWidthFor(const TDropDownColumn* C, const ::TDropDownItem* Item) const;

  TCustomRurGridDropDown* FRurDropDown = nullptr;
  std::unique_ptr<TDropDownColumns> FColumns;
  TColor FHeaderColor = 0xFFFFFF;
  TColor FHeaderColorTo = 0x808080;
  TColor FLineColor = 0x808080;
  TColor FFixedLineColor = 0x808080;
  TCustomImageList* FImages = nullptr;
  int32_t FHeaderHeight = 25;
  std::unique_ptr<TFont> FHeaderFont;
  int32_t FGridLineWidth = 1;
  bool FMouseWheelSelection = false;
  bool FConfirmSelection = false;
};

} // namespace RurGridDropDown

class TCustomRurGridDropDown : public TRurTableDropDown {
public:
  explicit TCustomRurGridDropDown(TComponent* AOwner);
  ~TCustomRurGridDropDown() override;
  String ClassName() const override;
  int32_t GetVersionNr() const override { return 0x06010000; }

  // The inner grid (grid mode fills it; null at design time).
  RurGridDropDown::TRurColGrid* GetGrid() const { return FRurColGrid; }

  // ---- Settings ----
  // Item mode: ignored at or beyond the items, the edit shows the item's
  // lookup line. Grid mode: a data row index, the edit shows its lookup
  // cell.
  void SetItemIndex(int32_t Value) override;
  void SetLookupColumn(int32_t Value) { FLookupColumn = Value; }
  bool UseItems() const { return FUseItems; }
  void SetUseItems(bool Value) { FUseItems = Value; }
  TLookupMethod LookupMethod() const { return FLookupMethod; }
  void SetLookupMethod(TLookupMethod Value) { FLookupMethod = Value; }
  TDropDownStyle Style() const { return FStyle; }
  // dsDropDownList: the text cannot be typed.
  void SetStyle(TDropDownStyle Value);
  bool AutoShowDropDown() const { return FAutoShowDropDown; }
  void SetAutoShowDropDown(bool Value) { FAutoShowDropDown = Value; }
  bool AutoSizeColumns() const { return FAutoSizeColumns; }
  void SetAutoSizeColumns(bool Value) { FAutoSizeColumns = Value; }
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value) { FRowSelect = Value; }
  bool GridEditable() const { return FGridEditable; }
  void SetGridEditable(bool Value) { FGridEditable = Value; }
  bool ColumnMoving() const { return FColumnMoving; }
  void SetColumnMoving(bool Value) { FColumnMoving = Value; }
  bool RowSizing() const { return FRowSizing; }
  void SetRowSizing(bool Value) { FRowSizing = Value; }
  bool RowMoving() const { return FRowMoving; }
  void SetRowMoving(bool Value) { FRowMoving = Value; }
  TGridSorting Sorting() const { return FSorting; }
  void SetSorting(TGridSorting Value) { FSorting = Value; }
  bool HoverRow() const { return FHoverRow; }
  void SetHoverRow(bool Value) { FHoverRow = Value; }
  TColor HoverRowColor() const { return FHoverRowColor; }
  void SetHoverRowColor(TColor Value) { FHoverRowColor = Value; }
  TColor HoverRowColorTo() const { return FHoverRowColorTo; }
  void SetHoverRowColorTo(TColor Value) { FHoverRowColorTo = Value; }
  TCustomImageList* GridImages() const { return FGridImages; }
  void SetGridImages(TCustomImageList* Value);
  TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
  void SetSearchFooter(TSearchFooter* Value);
  TNavigation* Navigation() const { return FNavigation.get(); }
  void SetNavigation(TNavigation* Value);
  TMouseActions* MouseActions() const { return FMouseActions.get(); }
  void SetMouseActions(TMouseActions* Value);
  TBands* Bands() const { return FBands.get(); }
  void SetBands(TBands* Value);
  // The grid row last chosen.
  int32_t SelRow() const { return FSelRow; }

  // ---- Operations ----
  // Item mode: the items; grid mode: the grid's data rows (0 without a grid).
  int32_t GetItemCount() const;
  // The item kept with grid row Row, or Row itself without a grid or for a
  // row beyond the grid.
  int32_t GetItemIndexFromRow(int32_t Row) const;
  // The first data row keeping item Index; ItemIndex when none does.
  int32_t GetRowFromItemIndex(int32_t Index) const;
  // The first item (item mode) or grid row (grid mode) whose lookup text
  // begins with Value, without regard to case unless CaseSensitive.
  bool LookupInColumn(const String& Value, String& Text, int32_t& Row) const;
  // A character typed in the edit or the list; the item, row or first data
  // row it led to, or -1.
  int32_t DoKeyLookup(char16_t Key);
  void SyncColWidths() override;
  void SelectFirst() override;
  void SelectLast() override;
  void SelectNext() override;
  void SelectPrevious() override;
  void SelectNextPage() override;
  void SelectPrevPage() override;

  void Loaded() override;
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void AdaptDropDownSize(int32_t& Height) override;
  void DoShowDropDown() override;
  void SetCenterControl() override;
  void DoHideDropDown(bool Cancel) override;
  void OnDestroyDropDownForm() override;
  void OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift) override;
  void OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift) override;
  void OnDropDownControlKeyPress(char16_t& Key) override;
  // The edit's key and change handling; public for the grid's editor.
  void Change() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;

  // ---- Events ----
  TNotifyEvent OnSelect;
  // Forwarded grid events.
  TAnchorClickEvent OnGridAnchorClick;
  TAnchorEvent OnGridAnchorEnter;
  TAnchorEvent OnGridAnchorExit;
  TAnchorHintEvent OnGridAnchorHint;
  TButtonClickEvent OnGridButtonClick;
  TEllipsClickEvent OnGridEllipsClick;
  TCheckBoxClickEvent OnGridCheckBoxClick;
  TGridAlignEvent OnGridGetAlignment;
  TGridColorEvent OnGridGetCellColor;
  TGridGradientEvent OnGridGetCellGradient;
  TGetDisplTextEvent OnGridGetDiplText;
  TGridFormatEvent OnGridGetFormat;
  TFloatFormatEvent OnGridGetFloatFormat;
  TGridHintEvent OnGridHint;
  TOfficeHintEvent OnGridOfficeHint;
  TScrollHintEvent OnGridScrollHint;
  TGridBalloonEvent OnGridCellBalloon;
  TClickCellEvent OnGridRightClickCell;
  TMouseEvent OnGridMouseDown;
  TMouseEvent OnGridMouseUp;
  TMouseMoveEvent OnGridMouseMove;
  TKeyEvent OnGridKeyDown;
  TKeyEvent OnGridKeyUp;
  TKeyPressEvent OnGridKeyPress;
  TColumnSizeEvent OnGridColumnSize;
  TColumnSizingEvent OnGridColumnSizing;
  TEndColumnSizeEvent OnGridEndColumnSize;
  TRowSizeEvent OnGridRowSize;
  TRowSizingEvent OnGridRowSizing;
  TEndRowSizeEvent OnGridEndRowSize;
  TRowSizeEvent OnGridRowMove;
  TRowSizeEvent OnGridRowMoving;
  TMovedEvent OnGridRowMoved;
  TColumnSizeEvent OnGridColumnMove;
  TColumnSizeEvent OnGridColumnMoving;
  TMovedEvent OnGridColumnMoved;
  TGetEditorTypeEvent OnGridGetEditorType;
  TGetEditorPropEvent OnGridGetEditorProp;
  TCanEditCellEvent OnGridCanEditCell;
  TAutoAddRowEvent OnGridAutoAddRow;
  TAutoInsertRowEvent OnGridInsertRow;
  TAutoInsertColEvent OnGridInsertCol;
  TAutoDeleteRowEvent OnGridDeleteRow;
  TCanAddRowEvent OnGridCanAddRow;
  TCanInsertRowEvent OnGridCanInsertRow;
  TCanDeleteRowEvent OnGridCanDeleteRow;
  TNotifyEvent OnGridTopLeftChanged;
  TSearchEditChangeEvent OnGridSearchEditChange;
  TCustomCellDrawEvent OnGridCustomCellDraw;
  TCustomCellDrawEvent OnGridCustomCellBkgDraw;
  TCanSortEvent OnGridCanSort;
  TClickSortEvent OnGridClickSort;
  TCustomCompareEvent OnGridCustomCompare;
  TRawCompareEvent OnGridRawCompare;
  TSpinClickEvent OnGridSpinClick;

protected:
  virtual TDropDownItems* CreateItems(TComponent* AOwner);
  // The forwarding operations with behaviour of their own.
  virtual void DoGridAnchorClick(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor, bool& AutoHandle);
  virtual void DoGridButtonClick(TObject* Sender, int32_t ACol, int32_t ARow);
  virtual void DoGridEllipsClick(TObject* Sender, int32_t ACol, int32_t ARow, String& S);
  virtual void DoGridGetAlignment(TObject* Sender, int32_t ARow, int32_t ACol, TAlignment& HAlign, TVAlignment& VAlign);
  virtual void DoGridGetCellColor(TObject* Sender, int32_t ARow, int32_t ACol, TGridDrawState AState, TBrush* ABrush,
                                  TFont* AFont);
  virtual void DoGridGetFloatFormat(TObject* Sender, int32_t ACol, int32_t ARow, bool& IsFloat, String& FloatFormat);
  virtual void DoGridMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
  virtual void DoGridTopLeftChanged(TObject* Sender);
  virtual void DoGridCanSort(TObject* Sender, int32_t ACol, bool& DoSort);
  virtual void DoGridClickSort(TObject* Sender, int32_t ACol);
  // Plain forwarding to the published event of the same name.
  virtual void DoGridAnchorEnter(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor);
  virtual void DoGridAnchorExit(TObject* Sender, int32_t ARow, int32_t ACol, const String& Anchor);
  virtual void DoGridAnchorHint(TObject* Sender, int32_t ARow, int32_t ACol, String& Anchor);
  virtual void DoGridCheckBoxClick(TObject* Sender, int32_t ACol, int32_t ARow, bool State);
  virtual void DoGridGetCellGradient(TObject* Sender, int32_t ARow, int32_t ACol, TColor& Color, TColor& ColorTo,
                                     TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD);
  virtual void DoGridGetDisplText(TObject* Sender, int32_t ACol, int32_t ARow, String& Value);
  virtual void DoGridGetFormat(TObject* Sender, int32_t ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix);
  virtual void DoGridHint(TObject* Sender, int32_t ARow, int32_t ACol, String& hintstr);
  virtual void DoGridOfficeHint(TObject* Sender, int32_t ACol, int32_t ARow, TRurHintInfo* OfficeHint);
  virtual void DoGridScrollHint(TObject* Sender, int32_t ARow, String& hintstr);
  virtual void DoGridCellBalloon(TObject* Sender, int32_t ACol, int32_t ARow, String& ATitle, String& AText,
                                 int32_t& AIcon);
  virtual void DoGridRightClickCell(TObject* Sender, int32_t ARow, int32_t ACol);
  virtual void DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void DoGridColumnSize(TObject* Sender, int32_t ACol, bool& Allow);
  virtual void DoGridColumnSizing(TObject* Sender, int32_t ACol, int32_t ColumnSize);
  virtual void DoGridEndColumnSize(TObject* Sender, int32_t ACol);
  virtual void DoGridRowSize(TObject* Sender, int32_t ARow, bool& Allow);
  virtual void DoGridRowSizing(TObject* Sender, int32_t ARow, int32_t RowSize);
  virtual void DoGridEndRowSize(TObject* Sender, int32_t ARow);
  virtual void DoGridRowMove(TObject* Sender, int32_t ARow, bool& Allow);
  virtual void DoGridRowMoving(TObject* Sender, int32_t ARow, bool& Allow);
  virtual void DoGridRowMoved(TObject* Sender, int32_t FromIndex, int32_t ToIndex);
  virtual void DoGridColumnMove(TObject* Sender, int32_t ACol, bool& Allow);
  virtual void DoGridColumnMoving(TObject* Sender, int32_t ACol, bool& Allow);
  virtual void DoGridColumnMoved(TObject* Sender, int32_t FromIndex, int32_t ToIndex);
  virtual void DoGridGetEditorType(TObject* Sender, int32_t ACol, int32_t ARow, TEditorType& AEditor);
  virtual void DoGridGetEditorProp(TObject* Sender, int32_t ACol, int32_t ARow, TEditLink* AEditLink);
  virtual void DoGridCanEditCell(TObject* Sender, int32_t ARow, int32_t ACol, bool& CanEdit);
  virtual void DoGridAutoAddRow(TObject* Sender, int32_t ARow);
  virtual void DoGridAutoInsertRow(TObject* Sender, int32_t ARow);
  virtual void DoGridAutoInsertCol(TObject* Sender, int32_t ACol);
  virtual void DoGridAutoDeleteRow(TObject* Sender, int32_t ARow);
  virtual void DoGridCanAddRow(TObject* Sender, bool& CanAdd);
  virtual void DoGridCanInsertRow(TObject* Sender, int32_t ARow, bool& CanInsert);
  virtual void DoGridCanDeleteRow(TObject* Sender, int32_t ARow, bool& CanDelete);
  virtual void DoGridSearchEditChange(TObject* Sender, const String& Value, bool& DefaultSearch);
  virtual void DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow, TGridDrawState AState,
                                    const TRect& ARect, bool Printing);
  virtual void DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, int32_t ACol, int32_t ARow,
                                       TGridDrawState AState, const TRect& ARect, bool Printing);
  virtual void DoGridCustomCompare(TObject* Sender, const String& str1, const String& str2, int32_t& Res);
  virtual void DoGridRawCompare(TObject* Sender, int32_t ACol, int32_t Row1, int32_t Row2, int32_t& Res);
  virtual void DoGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  virtual void DoGridKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  virtual void DoGridKeyPress(TObject* Sender, char16_t& Key);
  virtual void DoGridSpinClick(TObject* Sender, int32_t ACol, int32_t ARow, int32_t AValue, bool UpDown);

  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void DoEnter() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TStringGrid* ListGrid() const override;
  int32_t ListDesiredWidth() const override;

private:
  friend class RurGridDropDown::TRurColGrid;
  void BindGridEvents();
  template <class E, class... A>
  void BlockedForward(const E& Published, A&&... Args);
  bool GridEditing() const;
  // Return in the list's cell editor: the edit ends, the edit takes the
  // row's lookup cell, and an edit of the lookup column closes the list.
  void CellEditorReturn();
  void MoveToRow(int32_t Row);
  void StepTo(int32_t Item, int32_t Row);
  // Stepping goes along the list's rows as they stand, so that after a sort
  // the next item is the one on the next row. True when the data rows hold
  // every item once (item mode, filled and not narrowed down).
  bool RowsHoldItems() const;
  // Item's place among the data rows (its own index while the rows do not
  // hold the items); -1 for none.
  int32_t StepPosition(int32_t Item) const;
  // The item at place Position (nothing for a negative one) becomes chosen
  // and its row current.
  void StepToPosition(int32_t Position);
  void GridSelectCell(int32_t ACol, int32_t ARow);
  void GridSelect();
  void GridBeforeSort();
  void GridAfterSort(int32_t ACol);
  String LookupLine(int32_t Item) const;
  // The item or row a typed lookup found becomes the chosen one.
  void TakeLookedUp(int32_t Found);
  // The first data row keeping item Index as its object; -1.
  int32_t RowOfItem(int32_t Index) const;

  std::unique_ptr<TSearchFooter> FSearchFooter;
  std::unique_ptr<TNavigation> FNavigation;
  std::unique_ptr<TMouseActions> FMouseActions;
  std::unique_ptr<TBands> FBands;
  RurGridDropDown::TRurColGrid* FRurColGrid = nullptr; // a component of the drop-down
  TCustomImageList* FGridImages = nullptr;
  bool FUseItems = true;
  TLookupMethod FLookupMethod = lmLookup;
  TDropDownStyle FStyle = dsDropDown;
  bool FAutoShowDropDown = false;
  bool FAutoSizeColumns = true;
  bool FRowSelect = true;
  bool FGridEditable = false;
  bool FColumnMoving = false;
  bool FRowSizing = false;
  bool FRowMoving = false;
  TGridSorting FSorting = gsNone;
  bool FHoverRow = false;
  TColor FHoverRowColor = clInfoBk;
  TColor FHoverRowColorTo = clNone;
  int32_t FSelRow = 0;
  bool FNodeCell = false;
  int32_t FTempItemIndex = -1;
  bool FBalloonInit = false;
  bool FWorkMode = true;
};
