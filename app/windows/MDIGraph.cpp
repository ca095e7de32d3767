/*
 * Plots the chosen items as lines over time, fed along two paths. A change of the choice rebuilds
 * the lines and replays the core's history into them; after that RecordSample hands over each new
 * reading and ApplySamples applies the points. The replay and both sample steps do nothing unless
 * DataUpdateFlag is 1. Line K belongs to entry K of ShownItems, so the loops pair the two by
 * position.
 */
#include "app/windows/MDIGraph.h"

#include "app/core/CoreData.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "platform/Colors.h"

#include <vector>

namespace {

const QLatin1String BottomAxisFormat("dd/mm/yy hh:mm:ss");

} // namespace

TMDIGraph::TMDIGraph(IDisplayHost& Host)
    : TChartWindow(Host, TMdiChildKind::Graph, "MDIGraph", "Graph Window", TItemChoice::Many)
{
  SetChartMargins(5, 5, 5, 10);
  TChartAxis* Bottom = Chart1->BottomAxis();
  Bottom->Axis()->SetColor(clYellow);
  Bottom->LabelsFont()->SetColor(clYellow);
  Bottom->Title()->Font()->SetColor(clYellow);
  Bottom->SetPositionUnits(muPixels);
  Chart1->LeftAxis()->SetVisible(false);
}

TMDIGraph::~TMDIGraph() = default;

String TMDIGraph::ClassName() const { return QStringLiteral("TMDIGraph"); }

// Sets the format even with nothing chosen, a case ContentSetup passes over.
void TMDIGraph::KindSetup() { Chart1->BottomAxis()->SetDateTimeFormat(BottomAxisFormat); }

void TMDIGraph::ContentSetup()
{
  if (!ShownItems().empty()) {
    Chart1->BottomAxis()->SetDateTimeFormat(BottomAxisFormat);
    Chart1->BottomAxis()->Title()->SetCaption(QStringLiteral("DATE / TIME"));
  }
  // The lines must be made before the replay, which looks them up by position.
  MakeItemLines(TItemAxes::Vertical, true);
  InitialUpdate();
}

void TMDIGraph::InitialUpdate()
{
  if (DataUpdateFlag != 1)
    return;
  {
    // The inner block ends this scope before ProcessMessages runs.
    const TLongTimeScope Scope;
    const TCoreData& C = Core();
    const std::vector<int32_t> Items = ShownItems();
    // Slots are looked up once, ahead of the sample loop; an item with a negative slot gets no
    // points.
    std::vector<int32_t> Slots;
    for (const int32_t N : Items)
      Slots.push_back(ItemSlot(N));
    const int32_t Samples = C.History.Time_Array_Index();
    const int32_t Limit = C.Maximum_View_Points;
    // Updates stay open over the whole replay; the closing loop repeats this test so each
    // BeginUpdate meets its EndUpdate.
    for (size_t K = 0; K < Items.size(); ++K)
      if (TChartSeries* L = Line(static_cast<int32_t>(K)))
        L->BeginUpdate();
    for (int32_t I = 0; I < Samples; ++I) {
      // One time serves all items of sample I, whereas RecordSample takes each item's own stamp.
      const double X = PointTime(C.History.DateArray(I), C.History.TimeArray(I));
      for (size_t K = 0; K < Items.size(); ++K) {
        TChartSeries* L = Line(static_cast<int32_t>(K));
        if (L && Slots[K] >= 0)
          AddPoint(*L, X, PointValue(C.History.Value(Slots[K], I)), Limit);
      }
    }
    for (size_t K = 0; K < Items.size(); ++K)
      if (TChartSeries* L = Line(static_cast<int32_t>(K)))
        L->EndUpdate();
  }
  ProcessMessages();
}

void TMDIGraph::RecordSample()
{
  if (DataUpdateFlag != 1)
    return;
  const TCoreData& C = Core();
  const std::vector<int32_t> Items = ShownItems();
  for (size_t K = 0; K < Items.size(); ++K) {
    TChartSeries* L = Line(static_cast<int32_t>(K));
    if (!L)
      continue;
    // Item 3 uses entry 5 in all three tables.
    const auto Index = static_cast<size_t>(2 * Items[K] - 1);
    // A value table rebuilt under the window may be shorter.
    if (Index >= C.DataArray.size() || Index >= C.DataDateArray.size() || Index >= C.DataTimeArray.size())
      continue;
    RecordPoint(*L, PointTime(C.DataDateArray[Index], C.DataTimeArray[Index]), PointValue(C.DataArray[Index]),
                C.Maximum_View_Points);
  }
}

void TMDIGraph::ApplySamples()
{
  if (DataUpdateFlag == 1)
    ApplyPoints(Core().Maximum_View_Points);
}
