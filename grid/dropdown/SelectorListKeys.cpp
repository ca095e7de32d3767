/*
 * Turns key presses into selection moves or a caption search on the picker's list. HandleKey
 * chooses by key and by whether the window is open: paging and the vertical arrows end in MoveTo,
 * while a closed window's steps go to the picker's callbacks. Each list move runs with
 * InternalCall set, and a scope guard clears it on every way out.
 */
#include "grid/dropdown/SelectorListKeys.h"

#include "grid/dropdown/ItemSelector.h"

#include "platform/Timer.h"
#include "platform/VirtualKeys.h"

#include <QScopeGuard>

#include <algorithm>

bool TSelectorListKeys::SearchKey(uint16_t Key)
{
  return Key == VK_SPACE || (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z');
}

void TSelectorListKeys::ClearSearch(TTimer* Timer, String& CurSearch)
{
  Timer->SetEnabled(false);
  CurSearch.clear();
}

void TSelectorListKeys::MoveTo(int32_t Target) const
{
  // An outside target is dropped, not clamped: Up from item 2 with 4 columns asks for -2 and the
  // selection stays.
  if (!List || Target < 0 || Target >= List->Items()->Count())
    return;
  *InternalCall = true;
  const auto Done = qScopeGuard([this] { *InternalCall = false; });
  List->SetItemIndex(Target);
  List->ScrollItemInView(List->GetItemIndex());
}

void TSelectorListKeys::HandleKey(uint16_t Key, bool Ctrl) const
{
  const auto Internal = [this](auto&& Do) {
    *InternalCall = true;
    const auto Done = qScopeGuard([this] { *InternalCall = false; });
    Do();
  };
  switch (Key) {
  case VK_PRIOR:
  case VK_NEXT: {
    if (!List)
      break;
    if (List->Items()->Count() != Count && ApplySettings)
      ApplySettings();
    const int32_t N = List->GetVisibleItemCount();
    const int32_t Sel = List->GetItemIndex();
    // With 10 items, 5 visible and item 7 selected, Page Down gives min(12, 9) = 9 and Page Up
    // gives 2. An empty picker yields -1, which MoveTo ignores.
    if (N > 0)
      MoveTo(Key == VK_PRIOR ? std::max(Sel - N, 0) : std::min(Sel + N, Count - 1));
    break;
  }
  case VK_END:
  case VK_HOME:
    if (Dropped && List)
      Internal([&] { Key == VK_END ? List->SelectLast() : List->SelectFirst(); });
    else
      SelectEnd(Key == VK_END);
    break;
  case VK_LEFT:
  case VK_RIGHT:
    if (!EditorEnabled && Dropped && List)
      Internal([&] { Key == VK_LEFT ? List->SelectPrevious() : List->SelectNext(); });
    break;
  case VK_UP:
  case VK_DOWN:
    if (Dropped && List) {
      const int32_t Sel = List->GetItemIndex();
      MoveTo(Sel < 0 ? 0 : Sel + (Key == VK_UP ? -Columns : Columns));
    } else {
      Step(Key == VK_DOWN);
    }
    break;
  default:
    if (Ctrl || !List || !SearchKey(Key))
      break;
    *CurSearch += QChar(Key);
    // The lookup gets the whole text typed so far, so B then L searches for BL.
    Internal([&] {
      List->LookupItem(*CurSearch);
      if (AfterSearch)
        AfterSearch();
    });
    // A running timer keeps its time: the search clears half a second
    // after it began, not after the last key.
    if (!KeyTimer->Enabled())
      KeyTimer->SetEnabled(true);
    break;
  }
}
