#include "app/windows/MDIBathyGraph.h"

#include "app/core/CoreData.h"
#include "app/windows/ChartPicture.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "platform/Colors.h"

#include <span>
#include <vector>

TMDIBathyGraph::TMDIBathyGraph(IDisplayHost& Host)
    : TChartWindow(Host, TMdiChildKind::BathyGraph, "MDIBathyGraph", "Bathy Graph Window", TItemChoice::Many)
{
  SetChartMargins(4, 3, 20, 10);
  Chart1->PrintMargins = TRect{15, 17, 15, 17};
  Chart1->BottomAxis()->SetVisible(false);
  TChartAxis* Left = Chart1->LeftAxis();
  Left->SetVisible(true);
  Left->SetInverted(true);
  Left->SetAxisValuesFormat(QStringLiteral("###0"));
  // The labels are whole metres: a finer step, as the automatic one takes
  // near the surface, would write one whole number at two depths.
  Left->SetIncrement(1);
  Left->LabelsFont()->SetColor(clYellow);
  Left->Title()->Font()->SetColor(clYellow);
}

TMDIBathyGraph::~TMDIBathyGraph() = default;

String TMDIBathyGraph::ClassName() const { return QStringLiteral("TMDIBathyGraph"); }

void TMDIBathyGraph::ContentSetup()
{
  if (!ShownItems().empty())
    Chart1->LeftAxis()->Title()->SetCaption(QStringLiteral("Depth, m"));
  MakeItemLines(TItemAxes::Horizontal, false);
}

void TMDIBathyGraph::ApplySamples()
{
  if (DataUpdateFlag != 1)
    return;
  const TCoreData& C = Core();
  const std::vector<int32_t> Items = ShownItems();
  const std::span<const double> Depths = C.DepthTables.Bins(slBathyDepth);
  std::vector<double>& Xs = FProfileX;
  std::vector<double>& Ys = FProfileY;
  for (size_t K = 0; K < Items.size(); ++K) {
    TChartSeries* Item = Line(static_cast<int32_t>(K));
    if (!Item)
      continue;
    TChartSeries& S = *Item;
    const int32_t Slot = ItemSlot(Items[K]);
    Xs.clear();
    Ys.clear();
    if (Slot >= 0) {
      const std::span<const double> Values = C.DepthTables.Bins(Slot);
      for (size_t I = 0; I < Values.size(); ++I)
        if (Values[I] > 0) {
          Xs.push_back(Values[I]);
          Ys.push_back(Depths[I]);
        }
    }
    // A sample changes a bin or two of a profile, or adds one (below the
    // deepest, as a cast goes down): while the line has no more points
    // than the profile, only the values that changed are written and the
    // points it lacks added, and a line that did not change is not
    // refreshed at all. Either way the line then holds what adding every
    // point anew would leave in it.
    const auto N = static_cast<int32_t>(Xs.size());
    const int32_t Held = S.Count();
    if (Held <= N) {
      TChartValueList& LineX = *S.XValues();
      TChartValueList& LineY = *S.YValues();
      // Read in place: the look runs over every bin of every profile at
      // every refresh, on the main thread. I < Held, the lists' count.
      const double* const HeldX = LineX.Value.data();
      const double* const HeldY = LineY.Value.data();
      const auto Same = [&](int32_t I) {
        return HeldX[I] == Xs[static_cast<size_t>(I)] && HeldY[I] == Ys[static_cast<size_t>(I)];
      };
      int32_t First = 0;
      while (First < Held && Same(First))
        ++First;
      if (First == Held && Held == N)
        continue;
      // A bin's mean moves with each sample of its depth, mostly by less
      // than a pixel, or onto the pixel of the bin beside it: while the
      // line's pixels come out the same and nothing is added, the picture
      // shown is that of the line as it now stands, and is not drawn again.
      int32_t Last = Held - 1;
      while (Last > First && Same(Last))
        --Last;
      const size_t Changed = static_cast<size_t>(Last - First + 1);
      const bool KeepsPixels =
          Held == N &&
          S.ChangeKeepsPixels(First, std::span<const double>(Xs).subspan(static_cast<size_t>(First), Changed),
                              std::span<const double>(Ys).subspan(static_cast<size_t>(First), Changed));
      const auto Write = [&] {
        S.BeginUpdate();
        for (int32_t I = First; I < Held; ++I)
          if (!Same(I)) {
            LineX.SetValue(I, Xs[static_cast<size_t>(I)]);
            LineY.SetValue(I, Ys[static_cast<size_t>(I)]);
          }
        for (auto I = static_cast<size_t>(Held); I < Xs.size(); ++I)
          S.AddXY(Xs[I], Ys[I], String(), clDefault);
        S.EndUpdate();
      };
      if (KeepsPixels)
        PictureChart()->KeepPictureThrough(Write);
      else
        Write();
      continue;
    }
    // One refresh of the line for its bins, not one per point.
    S.BeginUpdate();
    S.Clear();
    for (size_t I = 0; I < Xs.size(); ++I)
      S.AddXY(Xs[I], Ys[I], String(), clDefault);
    S.EndUpdate();
  }
}
