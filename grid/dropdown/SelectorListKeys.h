#pragma once
// The keys the colour and image pickers share for the item-selector list in
// their window: page, home and end, the arrows (by columns while the window
// is open) and the incremental search by caption, whose text clears when the
// picker's key timer fires. The picker moves the list's selection with
// InternalCall set, so that its selection handler keeps the window open.
// Main thread only.
#include "rtl/Types.h"

#include <cstdint>
#include <functional>

class TRurCustomItemSelector;
class TTimer;

struct TSelectorListKeys {
  TRurCustomItemSelector* List = nullptr;
  // The picker's own item count and list columns.
  int32_t Count = 0;
  int32_t Columns = 1;
  bool Dropped = false;
  bool EditorEnabled = false;
  bool* InternalCall = nullptr;
  String* CurSearch = nullptr;
  TTimer* KeyTimer = nullptr;
  // Refills the list when its item count differs from the picker's.
  std::function<void()> ApplySettings;
  // The picker's own stepping while the window is closed.
  std::function<void(bool Last)> SelectEnd;
  std::function<void(bool Next)> Step;
  // After the search ran (with InternalCall still set).
  std::function<void()> AfterSearch;

  // Handles one key (Return excepted, which each picker treats itself).
  void HandleKey(uint16_t Key, bool Ctrl) const;
  // Moves the list's selection to Target when it is an item, and into view.
  void MoveTo(int32_t Target) const;
  // Keys that type a caption character. The others (Escape, Tab, the
  // modifiers, function keys) must not extend the search, or a cancelled
  // window would take the list's moved selection back as the choice.
  static bool SearchKey(uint16_t Key);
  // The timer's handler: stops it and clears the search text.
  static void ClearSearch(TTimer* Timer, String& CurSearch);
};
