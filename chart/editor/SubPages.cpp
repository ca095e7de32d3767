/*
 * Finds the scroll box made for a single nested page, recognises hidden and disabled pages, and
 * deletes a page through its box so no empty box stays behind.
 */
#include "chart/editor/SubPages.h"

#include "platform/Forms.h"
#include "platform/ScrollBox.h"

TScrollBox* BoxOfOnePage(TControl* Control)
{
  auto* Box = dynamic_cast<TScrollBox*>(Control);
  return Box && Box->ControlCount() == 1 && dynamic_cast<TCustomForm*>(Box->Controls(0)) ? Box : nullptr;
}

bool IsPutAway(const TCustomForm* SubPage) { return SubPage && !SubPage->Visible() && !SubPage->Enabled(); }

void FreeSubPage(TCustomForm* SubPage)
{
  TControl* Box = BoxOfOnePage(SubPage->Parent());
  delete (Box ? Box : static_cast<TControl*>(SubPage));
}
