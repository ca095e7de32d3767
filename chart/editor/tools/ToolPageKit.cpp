#include "chart/editor/tools/ToolPageKit.h"

#include "chart/canvasctl/ComboFlat.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

TPageControl* MakeToolPages(TWinControl* Parent, int32_t Top)
{
  auto* Pages = MakeControl<TPageControl>(Parent, 0, Top, Parent->Width(), Parent->Height() - Top);
  Pages->SetAlign(alClient);
  return Pages;
}

TCheckBox* MakeToolCheck(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  return MakeControl<TCheckBox>(Parent, ALeft, ATop, 180, 17, Caption);
}

void WatchListedSeries(TComboFlat* Combo)
{
  TComponent* Page = Combo->Owner();
  if (!Page)
    return;
  for (int32_t I = 0; I < Combo->Items()->Count(); ++I)
    if (auto* S = dynamic_cast<TComponent*>(Combo->Items()->Objects(I)))
      S->FreeNotification(Page);
}

void DropFreedSeries(TComboFlat* Combo, const TComponent* Freed)
{
  const int32_t At = Combo->Items()->IndexOfObject(Freed);
  if (At < 0)
    return;
  const TObject* Shown = Combo->SelectedObject();
  Combo->Items()->Delete(At);
  Combo->SetItemIndex(Combo->Items()->IndexOfObject(Shown == Freed ? nullptr : Shown));
}
