#pragma once
// The grid's binary stream: a rectangle of cells with their properties,
// graphics and the graphics' data records (each cell kind's record comes
// from its row in CellKinds.h), for grid files, the clipboard's grid
// format and drag and drop. The grid's SaveToBinStream, LoadFromBinFile,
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

  void SaveRectToBinStream(const TRect& Rect, TStream& Stream, bool SaveHidden);
  void SaveToBinStream(TStream& Stream);
  void SaveToBinFile(const String& FileName);
  void LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream);
  void LoadFromBinStream(TStream& Stream);
  void LoadFromBinFile(const String& FileName);
  static void ReadBinStreamHead(TStream& Stream, TGridPropIO& PropIO);
  static void CheckBinStream(TStream& Stream);
  void CopyBinFunc(const TRect& Rect);
  int32_t PasteBinFunc(const QByteArray& Bytes, int32_t ACol, int32_t ARow, int32_t& Cols, int32_t& Rows);

private:
  TZurEvoderOzod& Grid;
};
