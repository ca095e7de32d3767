/*
 * Builds a tab's pen or brush editor once; the caller's pointer, set here, marks it built.
 */
#include "chart/editor/series/NestedTabEditors.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "platform/PageControl.h"

void InsertPenOnce(TPenDialog*& Editor, TPen* APen, TTabSheet* Tab)
{
  if (!Editor && APen)
    Editor = TPenDialog::InsertForm(APen, Tab);
}

void InsertBrushOnce(TBrushDialog*& Editor, TZuzBrush* ABrush, TTabSheet* Tab)
{
  // Without a brush Editor stays null, so a later call can still build it.
  if (!Editor && ABrush)
    Editor = TBrushDialog::AddDialog(ABrush, Tab);
}
