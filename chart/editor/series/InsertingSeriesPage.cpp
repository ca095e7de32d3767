#include "chart/editor/series/InsertingSeriesPage.h"

#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"
#include "platform/PageControl.h"

TInsertingSeriesPage::~TInsertingSeriesPage()
{
  // Freed newest first, as the series page's tabs were added.
  for (auto It = FInsertedFields.rbegin(); It != FInsertedFields.rend(); ++It)
    FreeInsertedTab(**It);
}

bool TInsertingSeriesPage::DropTabsOfAnotherSeries(const TObject* Now)
{
  const TObject* Was = FTabsFor;
  FTabsFor = Now;
  if (!Was || Was == Now)
    return false;
  DropInsertedTabs();
  return true;
}

void TInsertingSeriesPage::DropInsertedTabs()
{
  for (auto It = FInsertedFields.rbegin(); It != FInsertedFields.rend(); ++It)
    FreeInsertedTab(**It);
  // On a series page the tabs' sheets go too, and so do the tabs the
  // inserted pages asked for in turn (the bar page's stacking, the pie
  // page's circled tab): else the page offers each twice once its tabs
  // are inserted again.
  if (auto* SeriesPage = Parent() ? dynamic_cast<TFormZuzSeries*>(Parent()->Owner()) : nullptr)
    SeriesPage->DestroyInsertedTabs();
}

void TInsertingSeriesPage::DropTabsShownWithNone(const TObject* Was, const TObject* Now)
{
  if (Was && !Now)
    DropInsertedTabs();
}

TForm* TInsertingSeriesPage::InsertPointerTab(TSeriesPointer* APointer, const String& TabName)
{
  if (!Parent())
    return nullptr;
  TForm* Tab = ZuzInsertPointerForm(Parent(), APointer, TabName);
  if (Tab)
    Tab->FreeNotification(this);
  return Tab;
}

TForm* TInsertingSeriesPage::InsertPageTab(const TClassInfo* EditorClass, const String& TabName, TObject* ASeries)
{
  TForm* Tab = TFormZuzSeries::InsertSeriesForm(Parent() ? static_cast<TControl*>(Parent()) : this, EditorClass, 1,
                                                TabName, ASeries);
  if (Tab)
    Tab->FreeNotification(this);
  return Tab;
}

void TInsertingSeriesPage::ShowGrid3DTab(TForm*& Tab, TCustom3DPaletteSeries* ASeries, bool Refresh)
{
  if (!Tab) {
    Tab = ZuzInsertGrid3DForm(Parent() ? Parent() : static_cast<TControl*>(this), ASeries);
    if (Tab)
      Tab->FreeNotification(this);
  } else if (Refresh) {
    if (auto* G = dynamic_cast<TGrid3DSeriesEditor*>(Tab))
      G->RefreshControls(ASeries);
  }
}

void TInsertingSeriesPage::FreeInsertedTab(TForm*& Tab)
{
  if (!Tab)
    return;
  TForm* Doomed = Tab;
  Tab = nullptr;
  Doomed->RemoveFreeNotification(this);
  delete Doomed;
}

void TInsertingSeriesPage::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  for (TForm** Field : FInsertedFields)
    if (*Field == AComponent)
      *Field = nullptr;
}
