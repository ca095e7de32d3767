#pragma once
// TRurMultiColumnDropDown: a drop-down edit whose window shows a table, a
// header row with one caption per column and one row per item, each item
// holding one text per column and optionally an image. The lookup column
// gives the text the edit shows for the chosen item and the text typing is
// completed from; typing into the open list looks keys up in it. The table
// is drawn by an inner string grid that paints every cell itself; its
// column widths scale with the window.
// Main thread only.
#include "grid/dropdown/DropDownTable.h"
#include "grid/dropdown/RurTableDropDown.h"

#include "platform/Collection.h"
#include "platform/Grids.h"

#include <functional>
#include <memory>

class TFont;
class TRurMultiColumnDropDown;

using RurDropDownTable::ctImage;
using RurDropDownTable::ctText;
using RurDropDownTable::TColumnType;

// Sender is the drop-down; Column and Row are grid coordinates (row 0 is
// the header, row r > 0 shows item r - 1).
using TMultiColumnDrawCellEvent =
    std::function<void(TObject* Sender, int32_t Column, int32_t Row, TCanvas* ACanvas, const TRect& ARect)>;
using TGetCellTextEvent = std::function<void(TObject* Sender, int32_t Column, int32_t Row, String& Text)>;

// The list of the multi-column drop-down: a string grid that paints every
// cell itself from the drop-down's columns and items.
class TRurColGrid : public TStringGrid {
public:
  explicit TRurColGrid(TComponent* AOwner);
  ~TRurColGrid() override;
  String ClassName() const override;

  // Copies columns, rows and looks from the drop-down.
  void Initialize(TRurMultiColumnDropDown* ADropDown);
  void SetRurDropDown(TRurMultiColumnDropDown* Value) { FRurDropDown = Value; }
  // Column widths and border, and a vertical scroll bar when not every data
  // row fits.
  int32_t GetDesiredWidth() const;
  void AutoSizeColumn(int32_t Index);
  void AutoSizeColumns();
  void DoWordWrap();

  // The setters store; the columns and the header font are copied.
  TDropDownColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TDropDownColumns* Value);
  TColor HeaderColor() const { return FHeaderColor; }
  void SetHeaderColor(TColor Value) { FHeaderColor = Value; }
  TColor HeaderColorTo() const { return FHeaderColorTo; }
  void SetHeaderColorTo(TColor Value) { FHeaderColorTo = Value; }
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor Value) { FLineColor = Value; }
  TColor FixedLineColor() const { return FFixedLineColor; }
  void SetFixedLineColor(TColor Value) { FFixedLineColor = Value; }
  int32_t HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(int32_t Value) { FHeaderHeight = Value; }
  TFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(TFont* Value);
  int32_t OwnGridLineWidth() const { return FGridLineWidth; }
  // Keeps the inherited line width at 0 and repaints.
  void SetOwnGridLineWidth(int32_t Value);
  bool HoverSelect() const { return FHoverSelect; }
  void SetHoverSelect(bool Value) { FHoverSelect = Value; }
  bool ConfirmSelection() const { return FConfirmSelection; }
  bool MouseWheelSelection() const { return FMouseWheelSelection; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The rows of the items that fit below the header.
  int32_t VisibleDataRows() const;
  // The cell's whole rectangle; all zero for a negative column or row, and
  // (0, 0, width, height) for a cell scrolled out of view.
  TRect CellRect(int32_t ACol, int32_t ARow) const;

  TNotifyEvent OnSelect;

  // Raises OnSelect.
  virtual void SelectionChanged();

protected:
  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  bool DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  uint32_t WMGetDlgCode() override;
  // Laid out right to left, the list turns about its width on the screen,
  // as the framework's grids do.
  void BiDiModeChanged() override;

private:
  friend class TRurMultiColumnDropDown;
  bool OnDropDownWindow() const;
  int32_t ImageWidthFor(const TDropDownColumn* C, const class TDropDownItem* Item) const;

  TRurMultiColumnDropDown* FRurDropDown = nullptr;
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
  bool FHoverSelect = false;
};

class TRurMultiColumnDropDown : public TRurTableDropDown {
public:
  explicit TRurMultiColumnDropDown(TComponent* AOwner);
  ~TRurMultiColumnDropDown() override;
  String ClassName() const override;

  // Ignored at or beyond the items. The edit shows the item's lookup line
  // (empty for -1 or a missing line).
  void SetItemIndex(int32_t Value) override;
  // Rebuilds the lookup list.
  void SetLookupColumn(int32_t Value);
  bool HoverSelect() const { return FHoverSelect; }
  void SetHoverSelect(bool Value) { FHoverSelect = Value; }
  TRurColGrid* ColGrid() const { return FRurColGrid; }

  // The first item whose lookup line is Value exactly; -1. Items with
  // fewer lines count as empty.
  int32_t GetItemIndex(const String& Value) const;
  // The first item whose lookup line begins with Value (without regard to
  // case unless CaseSensitive); false without the inner grid.
  bool LookupInColumn(const String& Value, String& Text, int32_t& Index) const;
  // A key typed into the open list; the item it found, or -1.
  int32_t DoKeyLookup(char16_t Key);
  void SyncColWidths() override;
  void SelectFirst() override;
  void SelectLast() override;
  void SelectNext() override;
  void SelectPrevious() override;
  void SelectNextPage() override;
  void SelectPrevPage() override;

  void Assign(TPersistent* Source) override;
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
  void SetComponentStyle(TZURStyle AStyle) override;
  // The edit's key and change handling; public for the grid's editor.
  void Change() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;

  TNotifyEvent OnSelect;
  TMultiColumnDrawCellEvent OnDropDownDrawItem;
  TGetCellTextEvent OnDropDownGetItemText;

protected:
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;
  TStringGrid* ListGrid() const override;
  int32_t ListDesiredWidth() const override;

private:
  friend class TRurColGrid;
  void StepTo(int32_t Target);
  void GridSelectCell(int32_t ACol, int32_t ARow, bool& CanSelect);
  void GridSelect(TObject* Sender);

  bool FHoverSelect = false;
  TRurColGrid* FRurColGrid = nullptr; // a component of the drop-down
  bool FShowing = false;
  int32_t FOrgIndex = -1;
  // A key-up of the open list is on its way to the edit.
  bool FListKeyUp = false;
};
