#pragma once
// The grid's binary stream: a rectangle of cells with their properties,
// graphics and the graphics' data records (each cell kind's record comes
// from its row in CellKinds.h), for grid files, the clipboard's grid
// format ("TZurEvoderOzod Cells") and drag and drop. The grid's SaveToBinStream, LoadFromBinFile,
// ... hand their calls to this class. Main thread only.
#include "rtl/Types.h"

class QByteArray;
class TGridPropIO;
class TStream;
class TZurEvoderOzod;
struct TPoint;
struct TRect;

class TGridBinaryFormat {
public:
  explicit TGridBinaryFormat(TZurEvoderOzod& AGrid) : Grid(AGrid) {}

  // The stream is a run of component records (the size record, then per
  // cell of the rectangle its text record, its property record, its
  // graphic's record and the graphic's data), lossless for texts (each as
  // it stands, a number with the separators it was written with),
  // attributes and the images the application placed in cells.
  //
  // Writing raises ERurGridError when a cell index of the rectangle lies
  // beyond 65535 (the format's indexes are 16-bit), before writing
  // anything. Reading raises the framework's stream errors ("Invalid
  // stream format", "Error reading ...: Property ... does not exist") for
  // a damaged or cut stream, which is read through first, so that one
  // refused leaves the grid as it was. A full-grid stream resizes the grid
  // only when its sizes are within what the stream holds; cells that fall
  // outside the grid are read and dropped. Images the reader makes for
  // cells are kept by the grid until it is destroyed.
  // Rect: Left, Top, Right, Bottom, inclusive; with SaveHidden the hidden
  // columns are written too, by their real index.
  void SaveRectToBinStream(const TRect& Rect, TStream& Stream, bool SaveHidden);
  // The save range, SaveHidden from SaveHiddenCells.
  void SaveToBinStream(TStream& Stream);
  void SaveToBinFile(const String& FileName);
  // Places the stream's cells with their top-left at Point (X column, Y
  // row); a full-grid stream fills the grid from (0, 0).
  void LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream);
  // From (0, 0), then recounts the tree nodes.
  void LoadFromBinStream(TStream& Stream);
  void LoadFromBinFile(const String& FileName);
  // Adds the rectangle to the clipboard's formats as "TZurEvoderOzod Cells"
  // (after the formats a copy put there first).
  void CopyBinFunc(const TRect& Rect);
  // Pastes the grid stream Bytes (the clipboard's grid format) at (ACol,
  // ARow), growing the grid or inserting rows as the navigation settings
  // say; the number of cells of the stream, Cols and Rows its size. A
  // damaged stream raises before the grid changes.
  int32_t PasteBinFunc(const QByteArray& Bytes, int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows);
  // The leading record of a cell stream: EReadError "Stream read error"
  // when it is damaged or gives a size the cell indexes cannot carry.
  static void ReadBinStreamHead(TStream& Stream, TGridPropIO& PropIO);
  // Reads a whole cell stream without placing anything: raises what the
  // reader raises for a damaged one. The position stays.
  static void CheckBinStream(TStream& Stream);
  // LoadAtPointFromBinStream for a stream CheckBinStream has passed: the
  // records are read once more, now placing them.
  void PlaceBinStream(const TPoint& Point, TStream& Stream);

private:
  TZurEvoderOzod& Grid;
};
