#pragma once
// What the tool pages of this library build the same way: the edited tool
// read from a page's Tag, tab sheets whose shared property page is made the
// first time the sheet is opened, and captioned check boxes. Include in
// sources only.
#include "platform/Forms.h"

class TCheckBox;
class TPageControl;
class TPen;
class TTabSheet;
class TWinControl;
class TZuzBrush;

// The object in Form's Tag as a T, nullptr for none or another class.
template <class T>
T* ToolInTag(const TForm* Form)
{
  return dynamic_cast<T*>(reinterpret_cast<TObject*>(Form->Tag()));
}

// A client-aligned page control on Parent below Top pixels of other
// controls, owned by Parent's form.
TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top);

// A check box 180 x 17 at (ALeft, ATop).
TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption);

// The pen (or brush) page made into Sheet when it is still empty: a sheet
// opened again keeps the page it has.
void InsertPenPageOnce(TTabSheet* Sheet, TPen* APen);
void InsertBrushPageOnce(TTabSheet* Sheet, TZuzBrush* ABrush);
