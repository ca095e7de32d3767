#include "app/windows/MDIScroll.h"

#include "app/core/CoreData.h"
#include "grid/core/ZurEvoderOzod.h"
#include "rtl/DateTime.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

constexpr int32_t FirstItemColumn = 2;

} // namespace

TMDIScroll::TMDIScroll(IDisplayHost& Host)
    : TTableWindow(Host, TMdiChildKind::Scroll, "MDIScroll", "Scroll Window", "Arial", 1, 2)
{
  KeepColumnSizes("Time Scroll");
}

TMDIScroll::~TMDIScroll() = default;

String TMDIScroll::ClassName() const { return QStringLiteral("TMDIScroll"); }

void TMDIScroll::ContentSetup()
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  // The rows of the choice before go, not only out of the count: cells
  // beyond a grid's row count keep their place under it, and each sample's
  // row inserted on top would push them one further down, so that the
  // table's cell store, and the work of each insertion, grew with every
  // sample for as long as the window stood.
  if (G->RowCount() > 2)
    G->RemoveRows(2, G->RowCount() - 2);
  G->SetRowCount(2);
  G->SetColCount(FirstItemColumn + 1);
  G->SetCells(0, 0, QStringLiteral("Date"));
  G->SetCells(1, 0, QStringLiteral("Time"));
  NameItems(true);
  LoadColumnSizes();
  InitialUpdate();
  ProcessMessages();
}

void TMDIScroll::WriteSample(int32_t Row, TDateTime Date, TDateTime Time, const std::vector<String>& Values)
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  const TFormatSettings& FS = Core().Locale_Format;
  const bool Stamped = Date != 0 || Time != 0;
  G->SetCells(0, Row, Stamped ? DateToStr(Date, FS) : String());
  G->SetCells(1, Row, Stamped ? TimeToStr(Time, FS) : String());
  int32_t Col = FirstItemColumn;
  for (const String& V : Values)
    G->SetCells(Col++, Row, V);
}

int32_t TMDIScroll::RowLimit() const
{
  // The header and at least one row, whatever a settings file says.
  return std::max(Core().Maximum_View_Points, 2);
}

void TMDIScroll::TrimRows()
{
  const int32_t Limit = RowLimit();
  TZurEvoderOzod* G = ZurEvoderOzod1;
  if (G->RowCount() > Limit)
    G->RemoveRows(Limit, G->RowCount() - Limit);
}

// Row 1 emptied, then each history sample, oldest first, put on top and
// the table trimmed: that leaves the newest samples that fit on top, newest
// first, and the emptied row under them while there is room. Made here in
// one insertion rather than one per sample, which would move the whole
// table a thousand times.
void TMDIScroll::InitialUpdate()
{
  if (DataUpdateFlag == 1) {
    const TSampleHistory& H = Core().History;
    std::vector<int32_t> Slots;
    for (int32_t N : ShownItems())
      Slots.push_back(ItemSlot(N));
    TZurEvoderOzod* G = ZurEvoderOzod1;
    G->BeginUpdate();
    const auto End = qScopeGuard([G] { G->EndUpdate(); });
    ClearRow(1);
    const int32_t Count = std::min(H.Time_Array_Index(), RowLimit() - 1);
    G->InsertRows(1, Count);
    std::vector<String> Values(Slots.size());
    for (int32_t Row = 1; Row <= Count; ++Row) {
      const int32_t J = H.Time_Array_Index() - Row;
      for (size_t K = 0; K < Slots.size(); ++K)
        Values[K] = Slots[K] >= 0 ? H.Value(Slots[K], J) : String();
      WriteSample(Row, H.DateArray(J), H.TimeArray(J), Values);
    }
    TrimRows();
  }
  ProcessMessages();
}

void TMDIScroll::RecordSample()
{
  if (DataUpdateFlag != 1)
    return;
  const TCoreData& C = Core();
  TRecorded R;
  const auto Stamped = [&C](int32_t Index) {
    return Index > 0 && static_cast<size_t>(Index) < C.DataDateArray.size() &&
           static_cast<size_t>(Index) < C.DataTimeArray.size();
  };
  // The profiling instrument's stamp (the slot-0 item's), whichever items
  // are shown.
  const bool ByInstrument = Stamped(C.ConductivityIndex);
  if (ByInstrument) {
    R.Date = C.DataDateArray[static_cast<size_t>(C.ConductivityIndex)];
    R.Time = C.DataTimeArray[static_cast<size_t>(C.ConductivityIndex)];
  }
  for (int32_t N : ShownItems()) {
    R.Values.push_back(C.Value(2 * N - 1));
    // Without it, entry 0's stamp is never set: the newest reading's.
    if (ByInstrument || !Stamped(2 * N - 1))
      continue;
    const auto Index = static_cast<size_t>(2 * N - 1);
    const TDateTime D = C.DataDateArray[Index], T = C.DataTimeArray[Index];
    if (D + T > R.Date + R.Time) {
      R.Date = D;
      R.Time = T;
    }
  }
  FRecorded.push_back(std::move(R));
  // No more than the table keeps under its header.
  while (FRecorded.size() > static_cast<size_t>(RowLimit() - 1))
    FRecorded.pop_front();
}

void TMDIScroll::DiscardSamples() { FRecorded.clear(); }

void TMDIScroll::ApplySamples()
{
  if (DataUpdateFlag != 1 || FRecorded.empty()) {
    FRecorded.clear();
    return;
  }
  std::deque<TRecorded> Rows;
  Rows.swap(FRecorded);
  const auto Count = static_cast<int32_t>(Rows.size());
  // One change of the table, not one per sample: the row count goes up and
  // back down within it, so the scroll bars neither move nor repaint, and
  // the rows already shown are moved down on the screen, not painted again.
  TZurEvoderOzod* G = ZurEvoderOzod1;
  G->BeginUpdate();
  const auto End = qScopeGuard([G] { G->EndUpdate(); });
  G->InsertRows(1, Count);
  // The newest on top.
  for (int32_t K = 0; K < Count; ++K) {
    const TRecorded& R = Rows[static_cast<size_t>(Count - 1 - K)];
    WriteSample(1 + K, R.Date, R.Time, R.Values);
  }
  TrimRows();
  G->ShowRowsInserted(1, Count);
}
