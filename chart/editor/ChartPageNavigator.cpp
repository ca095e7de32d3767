/*
 * Moves an axis panel through its pages from the buttons of a bar, and keeps those buttons in step
 * with the page shown. The base class holds the panel, and Chart() casts it back at each use.
 * Clicks and chart events both end in EnableButtons, which reads the page number and count afresh.
 */
#include "chart/editor/ChartPageNavigator.h"

#include "chart/core/ChartPage.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzEvent.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/WaitWatch.h"

TChartPageNavigator::TChartPageNavigator(TComponent* AOwner) : TCustomZuzNavigator(AOwner) {}

TChartPageNavigator::~TChartPageNavigator() = default;

String TChartPageNavigator::ClassName() const { return QStringLiteral("TChartPageNavigator"); }

TCustomAxisPanel* TChartPageNavigator::Chart() const { return dynamic_cast<TCustomAxisPanel*>(Panel()); }

void TChartPageNavigator::SetChart(TCustomAxisPanel* Value) { SetPanel(Value); }

void TChartPageNavigator::SetPanel(TCustomZuzPanel* Value)
{
  TCustomZuzNavigator::SetPanel(dynamic_cast<TCustomAxisPanel*>(Value));
}

void TChartPageNavigator::BtnClick(TZuzNavigateBtn Index)
{
  if (TCustomAxisPanel* C = Chart(); C && C->Pages()) {
    TChartPage* P = C->Pages();
    switch (Index) {
    case nbFirst:
      P->SetCurrent(1);
      break;
    case nbPrior:
      P->PreviousPage();
      break;
    case nbNext:
      P->NextPage();
      break;
    case nbLast:
      P->SetCurrent(P->Count());
      break;
    default:
      break;
    }
  }
  EnableButtons();
  TCustomZuzNavigator::BtnClick(Index);
}

void TChartPageNavigator::EnableButtons()
{
  // The base class goes first: what it sets stands when there is no chart, and is overridden for
  // the four buttons below otherwise.
  TCustomZuzNavigator::EnableButtons();
  TCustomAxisPanel* C = Chart();
  if (!C || !C->Pages())
    return;
  const int32_t Current = C->Pages()->Current();
  const int32_t Count = C->Pages()->Count();
  // Pages count from 1. On page 1 of 3 only next and last are enabled, on page 3 only first and
  // prior, on page 1 of 1 none of the four.
  Buttons[nbFirst]->SetEnabled(Current > 1);
  Buttons[nbPrior]->SetEnabled(Current > 1);
  Buttons[nbNext]->SetEnabled(Current < Count);
  Buttons[nbLast]->SetEnabled(Current < Count);
}

void TChartPageNavigator::DoZuzEvent(TZuzEvent* Event)
{
  // New data can change the number of pages while the current page stays, which decides next and
  // last.
  auto* Series = dynamic_cast<TZuzSeriesEvent*>(Event);
  if (dynamic_cast<TChartChangePage*>(Event) || (Series && Series->Event == seDataChanged))
    EnableButtons();
}

int32_t TChartPageNavigator::PageCount()
{
  TCustomAxisPanel* C = Chart();
  return C ? C->NumPages() : 1;
}

void TChartPageNavigator::Print()
{
  TCustomAxisPanel* C = Chart();
  if (!C)
    return;
  const int32_t Count = PageCount();
  if (Count < 2) {
    C->PrintPages(1, 1);
    return;
  }
  int32_t From = 1;
  int32_t To = Count;
  // The bar lets go of a chart freed while the dialog waits, and prints
  // no chart another one set meanwhile; freed itself (its page closing),
  // it prints nothing either.
  const TWaitWatch Bar(this);
  // Freed() is asked before Chart(), which would read a bar that may be gone.
  if (PrintRangeDialogExecute(this, 1, Count, From, To) && !Bar.Freed() && Chart() == C)
    C->PrintPages(From, To);
}
