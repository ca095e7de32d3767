/*
 * Builds the controls tool pages share and fills pen and brush sheets on demand, with the sheet's
 * child count as the only record.
 */
#include "chart/tools/editors/ToolPageKit.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"

TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top)
{
  // With Top 40 in a parent 300 high, this starts 260 high.
  auto* Pages = MakeControl<TPageControl>(Parent, 0, Top, Parent->Width(), Parent->Height() - Top);
  Pages->SetAlign(alClient);
  return Pages;
}

TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  return MakeControl<TCheckBox>(Parent, ALeft, ATop, 180, 17, Caption);
}

void InsertPenPageOnce(TTabSheet* Sheet, TPen* APen)
{
  // A null pen leaves the sheet empty, so a later call can still fill it.
  if (APen && Sheet->ControlCount() == 0)
    TPenDialog::InsertForm(APen, Sheet);
}

void InsertBrushPageOnce(TTabSheet* Sheet, TZuzBrush* ABrush)
{
  if (ABrush && Sheet->ControlCount() == 0)
    TBrushDialog::AddDialog(ABrush, Sheet);
}
