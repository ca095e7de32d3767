#include "chart/editor/EditorPageKit.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "platform/PageControl.h"

TObject* ObjectInTag(const TComponent* Page) { return reinterpret_cast<TObject*>(Page->Tag()); }

namespace {

// The page of this kind a sheet already holds; nullptr before its first
// opening.
template <class TDialog>
TDialog* PageOfSheet(const TTabSheet* Sheet)
{
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
    if (auto* D = dynamic_cast<TDialog*>(Sheet->Controls(I)))
      return D;
  return nullptr;
}

} // namespace

TPenDialog* InsertPenPageOnce(TTabSheet* Sheet, TPen* APen)
{
  if (auto* D = PageOfSheet<TPenDialog>(Sheet))
    return D;
  return APen ? TPenDialog::InsertForm(APen, Sheet) : nullptr;
}

TBrushDialog* InsertBrushPageOnce(TTabSheet* Sheet, TZuzBrush* ABrush)
{
  if (auto* D = PageOfSheet<TBrushDialog>(Sheet))
    return D;
  return ABrush ? TBrushDialog::AddDialog(ABrush, Sheet) : nullptr;
}

void FreeSheetPages(std::initializer_list<TTabSheet*> Sheets)
{
  for (TTabSheet* Sheet : Sheets)
    while (Sheet->ControlCount() > 0)
      delete Sheet->Controls(0);
}
