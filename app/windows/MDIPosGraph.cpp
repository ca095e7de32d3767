/*
 * Plots two depth readings against date and time as lines on a yellow-labelled black chart.
 * Showing the window sets DataUpdateFlag to 1; until then both sample steps do nothing. After
 * that, RecordSample takes each line's reading and stamp from the core's tables and hands them to
 * RecordPoint, and ApplySamples calls ApplyPoints with the same point limit. Series1 and Series2
 * may become null or point to another series while the window stands, so they are tested before
 * use.
 */
#include "app/windows/MDIPosGraph.h"

#include "app/core/CoreData.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Colors.h"

namespace {

TFastLineSeries* MakeLine(TComponent* Owner, TChart* Chart, const char* Title, TColor Color)
{
  auto* S = new TFastLineSeries(Owner);
  S->SetParentChart(Chart);
  S->SetTitle(QString::fromLatin1(Title));
  S->SetSeriesColor(Color);
  S->LinePen()->SetWidth(2);
  S->XValues()->SetDateTime(true);
  // Times are kept ascending; the values below are left unordered, since a depth rises and falls.
  S->XValues()->SetOrder(loAscending);
  S->YValues()->SetOrder(loNone);
  return S;
}

void YellowAxisAndTitle(TChartAxis* Axis)
{
  Axis->Axis()->SetColor(clYellow);
  Axis->LabelsFont()->SetColor(clYellow);
  Axis->Title()->Font()->SetColor(clYellow);
}

} // namespace

TMDIPosGraph::TMDIPosGraph(IDisplayHost& Host)
    : TChartWindow(Host, TMdiChildKind::PositionGraph, "MDIPosGraph", "Position Graph Window", TItemChoice::None)
{
  Chart1->SetColor(clBlack);
  SetChartMargins(5, 5, 5, 10);
  Chart1->Legend()->Font()->SetHeight(-8);
  TChartAxis* Bottom = Chart1->BottomAxis();
  Bottom->Title()->SetCaption(QStringLiteral("DATE / TIME"));
  YellowAxisAndTitle(Bottom);
  TChartAxis* Left = Chart1->LeftAxis();
  Left->Title()->SetCaption(QStringLiteral("Depth, m"));
  Left->SetInverted(true);
  YellowAxisAndTitle(Left);
  Series1 = MakeLine(this, Chart1, "Depth", clRed);
  Series1->SetName(QStringLiteral("Series1"));
  Series2 = MakeLine(this, Chart1, "Total Depth", clGreen);
  Series2->SetName(QStringLiteral("Series2"));
  // The chart editor may delete either line.
  Series1->FreeNotification(this);
  Series2->FreeNotification(this);
}

TMDIPosGraph::~TMDIPosGraph() = default;

String TMDIPosGraph::ClassName() const { return QStringLiteral("TMDIPosGraph"); }

void TMDIPosGraph::FormShow()
{
  DataUpdateFlag = 1;
  Chart1->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/mm/yy hh:mm:ss"));
  Chart1->Repaint();
}

void TMDIPosGraph::RecordSample()
{
  if (DataUpdateFlag != 1)
    return;
  {
    const TCoreData& C = Core();
    // The total depth by its own index: the entry two places after the
    // depth belongs to another item whenever a slot between them, or the
    // total depth itself, is not fitted.
    const struct {
      TChartSeries* Line;
      int32_t Index;
    } Lines[] = {{Series1, C.BathyDepthIndex}, {Series2, C.TotalDepthIndex}};
    for (const auto& L : Lines) {
      const auto Index = static_cast<size_t>(L.Index);
      // The sign is tested on L.Index before the unsigned copy is used, as a negative index would
      // turn into a huge one. The three tables are checked separately because each is read at this
      // index: with 10 readings but only 8 times, index 8 is skipped. One line skipped does not
      // stop the other.
      if (!L.Line || L.Index <= 0 || Index >= C.DataArray.size() || Index >= C.DataDateArray.size() ||
          Index >= C.DataTimeArray.size())
        continue;
      RecordPoint(*L.Line, PointTime(C.DataDateArray[Index], C.DataTimeArray[Index]), PointValue(C.DataArray[Index]),
                  C.Maximum_View_Points);
    }
  }
}

void TMDIPosGraph::Notification(TComponent* AComponent, TOperation Operation)
{
  TChartWindow::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // A deleted line is forgotten here, or the next RecordSample would write through a dangling
  // pointer.
  if (AComponent == Series1)
    Series1 = nullptr;
  if (AComponent == Series2)
    Series2 = nullptr;
}

void TMDIPosGraph::SeriesReplaced(TChartSeries* OldSeries, TChartSeries* NewSeries)
{
  TChartWindow::SeriesReplaced(OldSeries, NewSeries);
  // Goes over the members' addresses, so the assignment changes the member itself and not a copy.
  for (TChartSeries** Line : {&Series1, &Series2})
    if (*Line == OldSeries) {
      *Line = NewSeries;
      // The constructor registered only the first two series; without this, deleting the
      // replacement would not reach Notification.
      NewSeries->FreeNotification(this);
    }
}

void TMDIPosGraph::ApplySamples()
{
  if (DataUpdateFlag == 1)
    ApplyPoints(Core().Maximum_View_Points);
}
