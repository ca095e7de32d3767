#pragma once
// What the tool pages of this library build the same way, beyond the kit
// of every editor page (chart/editor/EditorPageKit.h): their page controls,
// captioned check boxes (series lists are watched with the editor page
// kit's WatchListedSeries). Include in sources only.
#include "platform/Forms.h"

class TCheckBox;
class TPageControl;
class TWinControl;

// A client-aligned page control on Parent below Top pixels of other
// controls, owned by Parent's form.
TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top);

// Runs Pages' change handler for the sheet open now, as when a user opens
// it: a page shown again for another tool builds the nested page of that
// sheet (the one built before went with the earlier tool) without the user
// choosing the sheet anew.
void ShowOpenSheet(TPageControl* Pages);

// A check box 180 x 17 at (ALeft, ATop).
TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption);
