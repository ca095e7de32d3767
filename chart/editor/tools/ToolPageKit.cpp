/*
 * Builds controls the tool pages share and runs a page control's change handler on request.
 */
#include "chart/editor/tools/ToolPageKit.h"

#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"

TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top)
{
  // The page control takes what Top leaves: a parent 200 high with Top 40 gives 160.
  auto* Pages = MakeControl<TPageControl>(Parent, 0, Top, Parent->Width(), Parent->Height() - Top);
  Pages->SetAlign(alClient);
  return Pages;
}

void ShowOpenSheet(TPageControl* Pages)
{
  if (Pages->OnChange)
    Pages->OnChange(Pages);
}

TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  return MakeControl<TCheckBox>(Parent, ALeft, ATop, 180, 17, Caption);
}
