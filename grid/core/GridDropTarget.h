#pragma once
// The grid's drop target: turns what a drag drops on the grid (text, rich
// text, a block of cells, a column, files, a URL) into grid changes, and
// moves the drop indicators while a drag is over the grid. Made and
// registered for the grid's window by DragDropSettings' OleDropTarget.
// Points are screen coordinates. Main thread only.
#include "grid/base/ZogDragDrop.h"

class TZurEvoderOzod;

class TGridDropTarget : public zogdd::TZOGDropTarget {
public:
  explicit TGridDropTarget(TZurEvoderOzod* AGrid);
  ~TGridDropTarget() override;
  TZurEvoderOzod* Grid() const { return FGrid; }

protected:
  // Tab and line separated text pasted at the drop cell (with rows
  // inserted or appended for it when the settings say so).
  void DropText(const TPoint& Pt, const String& S) override;
  // A block of cells placed at the drop cell. A damaged block raises the
  // stream reader's error before anything of the grid changes.
  void DropStream(const TPoint& Pt, TMemoryStream* Stream) override;
  // A column dragged out of this grid moves (or comes back out of the
  // column picker) to the drop position.
  void DropCol(const TPoint& Pt, int32_t Col) override;
  void DropRTF(const TPoint& Pt, const String& S) override;
  // One CSV or XLS file is loaded; several are only reported.
  void DropFiles(const TPoint& Pt, TStringList* Files) override;
  void DropURL(const TPoint& Pt, const String& S) override;
  void DragMouseMove(const TPoint& Pt, bool& Allow, zogdd::TDropFormats Formats) override;
  void DragMouseEnter() override;
  void DragMouseLeave() override;

private:
  // The cell under Pt; with whole-row drops that may append, a point at or
  // below the last row means the last row, in append mode.
  void DropCell(const TPoint& Pt, bool ColumnDrag, int32_t& ACol, int32_t& ARow, bool& Append) const;
  // Makes room for Count dropped rows at ARow (appended rows come after
  // the last one, which moves ARow down to the first of them), keeping
  // the view where it was.
  void MakeDropRows(int32_t& ARow, int32_t Count, bool Append);
  // Stores S in the drop cell when OnOleDrop (or OnOleDropURL) allows.
  void DropInCell(const TPoint& Pt, const String& S, bool URL);
  void HideIndicators(bool MoveButton);
  TZurEvoderOzod* FGrid;
};
