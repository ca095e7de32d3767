#pragma once
// What the tool pages of this library build the same way beyond every
// editor page's kit: their page controls and captioned check boxes.
// Include in sources only.
#include "chart/editor/EditorPageKit.h"
#include "platform/Forms.h"

class TCheckBox;
class TPageControl;
class TWinControl;

// A client-aligned page control on Parent below Top pixels of other
// controls, owned by Parent's form.
TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top);

// A check box 180 x 17 at (ALeft, ATop).
TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption);
