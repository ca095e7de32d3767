#include "grid/dropdown/ItemStepping.h"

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
