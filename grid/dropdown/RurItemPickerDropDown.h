#pragma once
// TRurItemPickerDropDown: what the colour and image pickers have in common,
// the item selector that shows their items in a window: its columns, layout
// and looks, the chosen item and the one before the window opened, the
// stepping through the items, the incremental search by caption (cleared by
// a timer after the last key) and the list's key handling. Each picker
// says how many items it has and what choosing one does.
// Main thread only.
#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/ItemStepping.h"

#include <memory>

class TTimer;
struct TSelectorListKeys;

class TRurItemPickerDropDown : public TRurCustomDropDown {
public:
  explicit TRurItemPickerDropDown(TComponent* AOwner);
  ~TRurItemPickerDropDown() override;

  int32_t ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int32_t Value) = 0;
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t Value) { FColumns = Value; }
  TItemLayout Layout() const { return FLayout; }
  void SetLayout(TItemLayout Value) { FLayout = Value; }
  TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
  void SetItemAppearance(TItemAppearance* Value);
  TRurCustomItemSelector* ItemSelector() const { return FItemSelector; }
  TTimer* KeyTimer() const { return FKeyTimer; }
  const String& CurSearch() const { return FCurSearch; }

  // The first, last, next or previous item becomes the chosen one; nothing
  // without items or past either end.
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();

  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  void SetComponentStyle(TZURStyle AStyle) override;
  // The selector goes with the window.
  void OnDestroyDropDownForm() override;

protected:
  virtual int32_t ItemCount() const = 0;
  // Copies the picker's items into the selector L (and what else of the
  // picker the list shows), between the settings both pickers give it.
  virtual void FillSelector(TRurCustomItemSelector* L) = 0;

  bool WindowOpen() const;
  // The key timer, which clears the search ClearMs after the last key.
  void CreateKeyTimer(uint32_t ClearMs);
  // Stops the key timer and unbinds the selector, which outlives the
  // picker's items by a little: each picker calls it first thing in its
  // destructor.
  void Unhook();
  // The selector (if any) set up from the picker, its choice the picker's
  // item, and its selection reported to ListItemSelect.
  void SetSelectorProperties();
  // The selector's choice becomes the picker's; the window closes unless a
  // key or the wheel moved it.
  void ListItemSelect();
  // Return on the selector's hot item makes it the selector's choice; false
  // without one.
  bool TakeHotItem();
  // The selector draws its cells through *Event while one is set.
  void BindDrawItem(const TSelectorDrawItemEvent* Event);
  // The list's key handling, set up for the picker. Closed, the list still
  // shows the choice of its last drop-down while code may have chosen
  // another item since (the grid does for each cell): the list is first
  // brought to the current item, so that the search and the page keys go
  // on from it.
  TSelectorListKeys ListKeys(bool Dropped);
  // The window sized to the selector's items (plus Margin pixels each way)
  // unless the drop-down's size is set, and widened by a scroll bar the
  // selector then shows.
  void SizeWindowToSelector(int32_t Margin);

  int32_t FItemIndex = -1;
  int32_t FOldItemIndex = -1;
  int32_t FColumns = 1;
  TItemLayout FLayout = ilCaptionRight;
  std::unique_ptr<TItemAppearance> FItemAppearance;
  TRurCustomItemSelector* FItemSelector = nullptr; // a component of the picker
  bool FInternalCall = false;
  String FCurSearch;
  TTimer* FKeyTimer = nullptr; // a component of the picker

private:
  void StepItem(TItemStep Step);
};
