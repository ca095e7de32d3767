#include "chart/editor/ChartListening.h"

#include "chart/core/CustomAxisPanel.h"

void MoveChartListener(IZuzEventListener* Listener, TComponent* Page, TCustomAxisPanel*& Current,
                       TCustomAxisPanel* Chart)
{
  if (Chart == Current)
    return;
  if (Current) {
    Current->RemoveListener(Listener);
    Current->RemoveFreeNotification(Page);
  }
  Current = Chart;
  if (Current) {
    Current->AddListener(Listener);
    Current->FreeNotification(Page);
  }
}

void ForgetFreedChart(TCustomAxisPanel*& Current, const TComponent* Freed)
{
  if (Current && Freed == Current)
    Current = nullptr;
}
