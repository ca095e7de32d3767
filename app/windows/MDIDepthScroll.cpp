#include "app/windows/MDIDepthScroll.h"

#include "app/core/CoreData.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <climits>
#include <bit>
#include <span>
#include <vector>

namespace {

// Bit patterns no value of the tables takes (signalling NaNs): a cell not
// written since the last rebuild, and one left empty for want of a slot.
constexpr uint64_t UnwrittenBits = 0x7FF4000000000001ull;
constexpr uint64_t EmptyBits = 0x7FF4000000000002ull;
constexpr int32_t UnwrittenDepth = INT32_MIN;

} // namespace

TMDIDepthScroll::TMDIDepthScroll(IDisplayHost& Host)
    : TTableWindow(Host, TMdiChildKind::DepthScroll, "MDIDepthScroll", "Depth Scroll Window", "Arial", 1,
                   TDepthBins::BinCount + 1)
{
  KeepColumnSizes("Depth Scroll");
}

TMDIDepthScroll::~TMDIDepthScroll() = default;

String TMDIDepthScroll::ClassName() const { return QStringLiteral("TMDIDepthScroll"); }

void TMDIDepthScroll::ContentSetup()
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  G->SetColCount(2);
  G->SetCells(0, 0, QStringLiteral("Depth, m"));
  NameItems(true);
  // The columns may hold other items now: the next update writes them all.
  FColumns.clear();
  FDepths.clear();
  LoadColumnSizes();
  ProcessMessages();
}

void TMDIDepthScroll::ApplySamples()
{
  if (DataUpdateFlag != 1)
    return;
  const TCoreData& C = Core();
  TZurEvoderOzod* G = ZurEvoderOzod1;
  const int32_t Bins = std::min(TDepthBins::BinCount, G->RowCount() - 1);
  const std::vector<int32_t> Items = ShownItems();
  FColumns.resize(Items.size());
  for (size_t K = 0; K < Items.size(); ++K) {
    const int32_t N = Items[K];
    const auto Index = static_cast<size_t>(2 * N - 1);
    const int32_t Slot = ItemSlot(N);
    const String Mask = Index < C.DataFormatArray.size() ? C.DataFormatArray[Index] : String();
    TColumnShown& Shown = FColumns[K];
    if (Shown.Slot != Slot || Shown.Mask != Mask || Shown.Bits.size() != static_cast<size_t>(Bins)) {
      Shown.Slot = Slot;
      Shown.Mask = Mask;
      Shown.Bits.assign(static_cast<size_t>(Bins), UnwrittenBits);
    }
  }
  if (FDepths.size() != static_cast<size_t>(Bins))
    FDepths.assign(static_cast<size_t>(Bins), UnwrittenDepth);
  // Every bin, not only those in view: a row brought into view later (a
  // scroll, a smaller font, a taller window), even after the last item has
  // gone off and nothing is written any more, must show what this sample
  // left in it. Only the cells whose value or mask changed are written.
  for (int32_t Bin = 1; Bin <= Bins; ++Bin) {
    const auto I = static_cast<size_t>(Bin - 1);
    const int32_t Depth = C.Bins.TableDepthArray(Bin);
    if (FDepths[I] != Depth) {
      G->SetCells(0, Bin, IntToStr(Depth));
      FDepths[I] = Depth;
    }
  }
  int32_t Col = 1;
  for (TColumnShown& Shown : FColumns) {
    if (Shown.Slot < 0) {
      // No slot stands for the item (a table rebuilt under the window).
      for (int32_t Bin = 1; Bin <= Bins; ++Bin) {
        uint64_t& Was = Shown.Bits[static_cast<size_t>(Bin - 1)];
        if (Was != EmptyBits) {
          G->SetCells(Col, Bin, String());
          Was = EmptyBits;
        }
      }
    } else {
      // The whole table at once: the pass over every bin stays a plain
      // comparison of the values against what the cells were written from.
      const std::span<const double> Values = C.DepthTables.Bins(Shown.Slot);
      for (int32_t Bin = 1; Bin <= Bins; ++Bin) {
        const auto I = static_cast<size_t>(Bin - 1);
        const auto Bits = std::bit_cast<uint64_t>(Values[I]);
        if (Shown.Bits[I] != Bits) {
          G->SetCells(Col, Bin, FormatFloat(Shown.Mask, Values[I]));
          Shown.Bits[I] = Bits;
        }
      }
    }
    ++Col;
  }
}
