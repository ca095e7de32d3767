#pragma once
// TRurTableDropDown: what the two table drop-downs have in common, the
// multi-column drop-down (its list a plain string grid) and the grid
// drop-down (its list the full grid): the columns and items, the lookup
// column and the list of its lines that typing is completed from, the
// header and line looks, the keys typed into the open list, and the keys
// and wheel steps that move through the items. Each table drop-down says
// how it finds and selects an item; this class only routes to it.
// Main thread only.
#include "grid/dropdown/DropDownTable.h"
#include "grid/dropdown/RurDropDown.h"

#include <memory>

class TFont;
class TStringGrid;
class TStringList;

class TRurTableDropDown : public TRurCustomDropDown {
public:
  explicit TRurTableDropDown(TComponent* AOwner);
  ~TRurTableDropDown() override;

  TDropDownColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TDropDownColumns* Value);
  TDropDownItems* Items() const { return FItems.get(); }
  void SetItems(TDropDownItems* Value);
  int32_t ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int32_t Value) = 0;
  int32_t LookupColumn() const { return FLookupColumn; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value) { FCaseSensitive = Value; }
  bool DropDownAutoWidth() const { return FDropDownAutoWidth; }
  void SetDropDownAutoWidth(bool Value) { FDropDownAutoWidth = Value; }
  int32_t DropDownRowHeight() const { return FDropDownRowHeight; }
  void SetDropDownRowHeight(int32_t Value) { FDropDownRowHeight = Value; }
  bool ColumnSizing() const { return FColumnSizing; }
  void SetColumnSizing(bool Value) { FColumnSizing = Value; }
  bool ColumnSizeWithDropDown() const { return FColumnSizeWithDropDown; }
  void SetColumnSizeWithDropDown(bool Value) { FColumnSizeWithDropDown = Value; }
  TColor HeaderColor() const { return FHeaderColor; }
  void SetHeaderColor(TColor Value) { FHeaderColor = Value; }
  TColor HeaderColorTo() const { return FHeaderColorTo; }
  void SetHeaderColorTo(TColor Value) { FHeaderColorTo = Value; }
  int32_t HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(int32_t Value) { FHeaderHeight = Value; }
  TFont* HeaderFont() const { return FHeaderFont.get(); }
  void SetHeaderFont(const TFont* Value);
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor Value) { FLineColor = Value; }
  TColor FixedLineColor() const { return FFixedLineColor; }
  void SetFixedLineColor(TColor Value) { FFixedLineColor = Value; }
  TColor SelectionTextColor() const { return FSelectionTextColor; }
  void SetSelectionTextColor(TColor Value) { FSelectionTextColor = Value; }
  const TStringList* LookupItems() const { return FLookupItems.get(); }
  const String& LookupEntry() const { return FLookupEntry; }

  String GetTextEx() const { return GetText(); }
  void SetTextEx(const String& Value) { SetText(Value); }
  int32_t GetRowCount() const;
  void BeginUpdate() {}
  void EndUpdate() { UpdateLookupList(); }
  // The lookup column's line of every item (an item without it gives an
  // empty line); nothing changes without items or a lookup column.
  void UpdateLookupList();
  // Scales the list's columns to the window width.
  virtual void SyncColWidths() = 0;
  virtual void SelectFirst() = 0;
  virtual void SelectLast() = 0;
  virtual void SelectNext() = 0;
  virtual void SelectPrevious() = 0;
  virtual void SelectNextPage() = 0;
  virtual void SelectPrevPage() = 0;

  void UpdateDropDownSize() override;
  void OnDropDownSizing() override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;
  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  // The header, selection and line colours of the style's table row.
  void SetComponentStyle(TZURStyle AStyle) override;
  // Return, when it stands for Tab, goes no further.
  void KeyPress(char16_t& Key) override;

protected:
  // The list, null until the window is made, and the width its columns
  // want.
  virtual TStringGrid* ListGrid() const = 0;
  virtual int32_t ListDesiredWidth() const = 0;
  // The control writes the text itself: no completion of it.
  void WriteText(const String& Value) { SetTextDirect(Value); }
  // A key typed into the open list, before it is looked up: a printable
  // key extends the lookup entry. A backspace (8) takes the last character
  // off the entry, or the selected text off the edit, and is done with
  // (true); a tab (9) changes nothing.
  bool LookupBackspace(char16_t Key);
  // Return or Escape typed in the open list without Alt held: it looks
  // nothing up and ends the lookup entry.
  static bool ListCharEndsLookup(char16_t Key);
  // The first item whose lookup line, in lookup case, begins with Key
  // (already in lookup case): its index, with the line in Text; -1 for
  // none, Text then unchanged.
  int32_t FirstItemStartingWith(const String& Key, String& Text) const;
  // Return in the edit on a text the lookup list holds chooses that item;
  // with Return as Tab the key then moves on as a Tab.
  void ReturnChoosesLookupItem(uint16_t& Key);
  // The item a completion chose while typing becomes the chosen item; the
  // caret and the selection stay where they were.
  void TakeCompletedItem();
  // Page, Up and Down step through the items; Home and End go to the first
  // and last only where HomeEnd allows.
  void StepByKey(uint16_t Key, bool HomeEnd);
  // Return in the list closes it taking the row, Escape closes it
  // restoring the item (and goes no further).
  void GridKeyDown(uint16_t& Key);
  // The list's keys go through GridKeyDown first, then, unless it took
  // them, to the drop-down's handling of the list's keys.
  void RouteListKeys();
  // A window Height cut down to whole rows below the shown header and
  // footer bars, the table header and Frame pixels.
  int32_t SnappedWindowHeight(int32_t Height, int32_t Frame) const;

  // Each table drop-down makes its own items (the grid drop-down lets a
  // descendant choose their kind).
  std::unique_ptr<TFont> FHeaderFont;
  std::unique_ptr<TDropDownColumns> FColumns;
  std::unique_ptr<TDropDownItems> FItems;
  std::unique_ptr<TStringList> FLookupItems;
  int32_t FItemIndex = -1;
  int32_t FLookupColumn = 0;
  bool FCaseSensitive = false;
  bool FDropDownAutoWidth = true;
  int32_t FDropDownRowHeight = 22;
  bool FColumnSizing = false;
  bool FColumnSizeWithDropDown = true;
  TColor FHeaderColor = 0xFFFFFF, FHeaderColorTo = 0x808080;
  int32_t FHeaderHeight = 25;
  TColor FLineColor = 0xF1EDEB, FFixedLineColor = 0xD1BBA4;
  TColor FSelectionTextColor = 0x000000;
  String FLookupEntry;
  int32_t FOldItemIndex = -1;
  // A completion while typing: the item it found and the typed length.
  bool FItemChange = false;
  int32_t FItemIdx = 0;
  int32_t FItemSel = 0;
};
