#pragma once
// The time scroll window (form "MDIScroll", the main window's "Scroll
// Display"): a running log of the samples, newest on top under the header,
// with columns "Date", "Time" and one per chosen item (ascending, headed
// with its name; a third column stands even with nothing chosen).
//
// DataUpdate puts a row for the sample under the header: the readings as
// the core formatted them, and the date and time of the profiling
// instrument's item (slot 0, ConductivityIndex), whichever items are shown.
// Without that instrument fitted its stamp is never set: the row shows the
// date and time of the newest reading in it instead. Then the table is trimmed
// to Maximum_View_Points rows, the header included (at least the header and
// one row), also when the limit was lowered while the window stood open.
//
// A rebuild (an item switched on or off) replays the core's history, oldest
// first, so a newly chosen item shows its past at once: row 1 is emptied and
// each history sample goes in on top of it, trimmed as above. Switching the
// last item off leaves two rows and three columns showing what they showed.
//
// The column widths are the operator's, kept in "colsizes.ini" under
// "Time Scroll" (TTableWindow::KeepColumnSizes).
#include "app/windows/TableWindow.h"

#include <deque>
#include <vector>

class TMDIScroll : public TTableWindow {
public:
  explicit TMDIScroll(IDisplayHost& Host);
  ~TMDIScroll() override;
  String ClassName() const override;

  // Replays the history into the table; the end of every rebuild.
  void InitialUpdate();

protected:
  void RecordSample() override;
  void ApplySamples() override;
  void DiscardSamples() override;
  void ContentSetup() override;

private:
  // Row Row of one sample: its stamp (none when 0) and its texts in the
  // item columns.
  void WriteSample(int32_t Row, TDateTime Date, TDateTime Time, const std::vector<String>& Values);
  // The rows the table holds at most, the header included.
  int32_t RowLimit() const;
  void TrimRows();

  // The samples recorded since the last refresh, oldest first.
  struct TRecorded {
    TDateTime Date = 0, Time = 0;
    std::vector<String> Values;
  };
  std::deque<TRecorded> FRecorded;
};
