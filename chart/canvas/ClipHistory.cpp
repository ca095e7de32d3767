/*
 * Nests clips by stacking the region in force before a new one is combined in; undoing a clip
 * takes the newest entry off. An entry does not record its canvas, so clips must be undone in
 * reverse order.
 */
#include "chart/canvas/ClipHistory.h"
#include "platform/Canvas.h"
#include "platform/Region.h"

#include <vector>

namespace {
// Per thread: charts are drawn on the main thread and on a painter thread.
std::vector<TRegion>& History()
{
  thread_local std::vector<TRegion> List;
  return List;
}
} // namespace

void SetCanvasRegion(TCanvas* DC, const TRegion& Region, TRegionMode Mode)
{
  if (!DC)
    return;
  TRegion Current;
  if (DC->GetClipRgn(Current))
    History().push_back(Current);
  DC->ExtSelectClipRgn(&Region, Mode);
}

void ClipCanvas(TCanvas* Canvas, const TRect& Rect) { SetCanvasRegion(Canvas, TRegion::FromRect(Rect), RGN_AND); }

void UnClipCanvas(TCanvas* Canvas)
{
  if (!Canvas)
    return;
  auto& H = History();
  if (H.empty()) {
    // With nothing saved there is no region to go back to, and a null region switches clipping
    // off.
    Canvas->SelectClipRgn(nullptr);
    return;
  }
  Canvas->SelectClipRgn(&H.back());
  H.pop_back();
}

void DeleteClipHistory() { History().clear(); }

int32_t ClipHistoryCount() { return static_cast<int32_t>(History().size()); }

TRegion InternalCreateRegion(TCanvas*, std::span<const TPoint> Points, int32_t NumPoints)
{
  // A negative count becomes 0 and one past the span is cut: 5 for 3 points uses 3.
  const size_t N = std::min<size_t>(Points.size(), NumPoints < 0 ? 0 : static_cast<size_t>(NumPoints));
  return TRegion::FromPolygon(Points.first(N));
}
