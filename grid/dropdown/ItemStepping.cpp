/*
 * Index arithmetic without state: both functions rule out an empty list first, so Count - 1 is a
 * valid index wherever they use it.
 */
#include "grid/dropdown/ItemStepping.h"

#include <algorithm>

int32_t SteppedItemIndex(int32_t Current, int32_t Count, TItemStep Step)
{
  if (Count <= 0)
    return -1;
  switch (Step) {
  case isFirst:
    return 0;
  case isLast:
    return Count - 1;
  case isNext:
    if (Current < 0)
      return 0;
    return Current < Count - 1 ? Current + 1 : -1;
  case isPrevious:
    if (Current < 0)
      return 0;
    return Current > 0 ? Current - 1 : -1;
  }
  return -1;
}

int32_t PagedItemIndex(int32_t Current, int32_t Count, int32_t Pages)
{
  if (Count <= 0)
    return -1;
  if (Current < 0)
    return 0;
  // With Count 12, a page of 10 from 5 gives 11, and one of -10 gives 0.
  return Pages > 0 ? std::min(Current + Pages, Count - 1) : std::max(Current + Pages, 0);
}
