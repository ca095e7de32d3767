#pragma once
// What the tool pages of this library build the same way, beyond the kit
// of every editor page (chart/editor/EditorPageKit.h): their page controls,
// captioned check boxes and series lists. Include in sources only.
#include "platform/Forms.h"

class TCheckBox;
class TComboFlat;
class TPageControl;
class TWinControl;

// A client-aligned page control on Parent below Top pixels of other
// controls, owned by Parent's form.
TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top);

// A check box 180 x 17 at (ALeft, ATop).
TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption);

// The page owning Combo hears when a series it lists is freed: the series
// may go (deleted on the editor's series page) while the page still offers
// it, and choosing it then would hand the tool a freed series. The page's
// Notification then calls DropFreedSeries.
void WatchListedSeries(TComboFlat* Combo);
// Freed taken out of Combo's entries; the entry shown stays shown, or, when
// it was the freed one, the object-less entry ("(none)") is shown if any.
void DropFreedSeries(TComboFlat* Combo, const TComponent* Freed);
