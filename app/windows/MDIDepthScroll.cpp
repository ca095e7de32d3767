#include "app/windows/MDIDepthScroll.h"

#include "app/core/CoreData.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <climits>
#include <bit>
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
  // Rows brought into view are brought up to date first.
  ZurEvoderOzod1->OnTopLeftChanged = [this](TObject*) { ApplySamples(); };
  ZurEvoderOzod1->TControl::OnResize = [this](TObject*) { ApplySamples(); };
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
  // Only the rows in view: every sample may change any bin, and six
  // thousand rows of twenty items are far more than the road's time allows.
  // The rest are written when they come into view (OnTopLeftChanged).
  const int32_t First = std::max(1, G->TopRow());
  const int32_t Last = std::min(Bins, G->TopRow() + G->VisibleRowCount());
  for (int32_t Bin = First; Bin <= Last; ++Bin) {
    const auto I = static_cast<size_t>(Bin - 1);
    const int32_t Depth = C.Bins.TableDepthArray(Bin);
    if (FDepths[I] != Depth) {
      G->SetCells(0, Bin, IntToStr(Depth));
      FDepths[I] = Depth;
    }
  }
  int32_t Col = 1;
  for (TColumnShown& Shown : FColumns) {
    for (int32_t Bin = First; Bin <= Last; ++Bin) {
      uint64_t& Was = Shown.Bits[static_cast<size_t>(Bin - 1)];
      if (Shown.Slot < 0) {
        // No slot stands for the item (a table rebuilt under the window).
        if (Was != EmptyBits) {
          G->SetCells(Col, Bin, String());
          Was = EmptyBits;
        }
        continue;
      }
      const double V = C.DepthTables.Value(Shown.Slot, Bin);
      const auto Bits = std::bit_cast<uint64_t>(V);
      if (Was != Bits) {
        G->SetCells(Col, Bin, FormatFloat(Shown.Mask, V));
        Was = Bits;
      }
    }
    ++Col;
  }
}
