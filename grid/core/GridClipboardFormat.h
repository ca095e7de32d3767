#pragma once
// The clipboard: cells as tab-separated text (rows ending in CR LF when
// more than one), beside it the grid's own stream ("TZurEvoderOzod Cells")
// and the top-left cell's rich text when enabled; pasting text or the
// grid's stream, a smart paste continuing numbers and dates. The grid's
// CopyToClipBoard, PasteFromClipboard, ... hand their calls to this class;
// the grid's virtual hooks (CorrectSelection, PasteInCell, PasteNotify,
// DoAllowFmtPaste, PasteStart, PasteDone) stay the grid's and are called
// from here. Main thread only.
#include "rtl/Types.h"

#include <functional>

class TZurEvoderOzod;
struct TGridRect;
struct TPoint;

class TGridClipboardFormat {
public:
  explicit TGridClipboardFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  String CopyFuncStr(const TGridRect& Rect, bool Disjunct);
  void CopyFunc(const TGridRect& Rect, bool Disjunct);
  void CopyToClipBoardAsHTML();
  void CopyToClipBoard();
  void CopySelectionToClipboard();
  void CutToClipboard();
  void CutSelectionToClipboard();
  void SetSelectionAsText(const String& Value);
  static TPoint PasteSize(const String& Text);
  int32_t PasteText(int32_t ACol, int32_t ARow, const String& Text, int32_t& Cols, int32_t& Rows);
  int32_t PasteFunc(int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows);
  void PasteFromClipboard();
  void PasteSelectionFromClipboard();

private:
  void CopyRTFFunc(int32_t ACol, int32_t ARow);
  int32_t ClipLastDataRow() const;
  // Pastes the clipboard's text over the selection S of N cells, going on
  // with a series where its first cells hold one. True when a date, number
  // or integer series took the selection, which ends the paste.
  bool PasteSmart(const TGridRect& S, int32_t N);
  // Continues the dates (or times) V1, V2 of a smart paste over Length
  // cells: the step in years, months or days when only one of them
  // changes, else the time between them.
  void PasteDateSeries(const String& V1, const String& V2, int32_t Length, const std::function<TPoint(int32_t)>& CellAt,
                       const std::function<bool(int32_t, int32_t)>& Writable);

  TZurEvoderOzod& Grid;
};
