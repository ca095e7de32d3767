#pragma once
// An editor laid over a row or a cell of an editor dialog ends its own edit
// with Return (the text is taken) and Escape (the text is dropped). The
// dialogs that host such editors have a default and a cancel button (often
// one Close button that is both), which would otherwise take these two keys
// first: Return would close the dialog and lose the typed text, Escape would
// close it instead of dropping the edit.
// Include in sources only.

#include "platform/VirtualKeys.h"

#include <cstdint>

template <class TEditBase>
class TKeepsReturnAndEscape : public TEditBase {
public:
  using TEditBase::TEditBase;

protected:
  bool CMWantSpecialKey(uint16_t Key) override
  {
    return Key == VK_RETURN || Key == VK_ESCAPE || TEditBase::CMWantSpecialKey(Key);
  }
};
