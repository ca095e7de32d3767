#pragma once
// The records of the binary grid stream: each is one component image
// ("TPF0", class name, empty name, properties) whose published properties
// carry a rectangle's size, one cell's text and position, its property
// record, its graphic's settings or the graphic's data. The grid's binary
// file, its "TZurEvoderOzod Cells" clipboard format and the drag and drop
// of cells are plain runs of these records (TZurEvoderOzod's
// SaveRectToBinStream / LoadAtPointFromBinStream write and read them).
//
// Each record is made with the grid as owner and owns its one auxiliary
// object. Col and Row are 16-bit in the format: a value outside 0..65535
// is refused (ERangeError) rather than wrapped, so a stream cannot move a
// cell to another place than it names.
#include "platform/Component.h"

#include <cstdint>
#include <memory>

class TBaseCellGraphic;
class TBitmap;
class TCellProperties;
class TFilePicture;
class TIcon;
class TPicture;
class TStringList;
class TZurEvoderOzod;

// The highest cell index the stream carries.
constexpr int32_t GridCellIOMaxIndex = 65535;

class TGridPropIO : public TComponent {
public:
  explicit TGridPropIO(TComponent* AOwner);
  ~TGridPropIO() override;
  String ClassName() const override;

  int32_t ColCount() const { return FColCount; }
  void SetColCount(int32_t Value) { FColCount = Value; }
  int32_t RowCount() const { return FRowCount; }
  void SetRowCount(int32_t Value) { FRowCount = Value; }
  // Pixel sizes joined by "," (first column or row first).
  const String& ColWidths() const { return FColWidths; }
  void SetColWidths(const String& Value) { FColWidths = Value; }
  const String& RowHeights() const { return FRowHeights; }
  void SetRowHeights(const String& Value) { FRowHeights = Value; }
  // The rectangle is the whole grid: a reader resizes and fills it.
  bool FullGrid() const { return FFullGrid; }
  void SetFullGrid(bool Value) { FFullGrid = Value; }
  // Identifies the writing grid's window (paste recognises its own data).
  int32_t ID() const { return FID; }
  void SetID(int32_t Value) { FID = Value; }

private:
  int32_t FColCount = 0;
  int32_t FRowCount = 0;
  String FColWidths;
  String FRowHeights;
  bool FFullGrid = false;
  int32_t FID = 0;
};

class TGridCellIO : public TComponent {
public:
  explicit TGridCellIO(TComponent* AOwner);
  ~TGridCellIO() override;
  String ClassName() const override;

  // Raise ERangeError outside 0..GridCellIOMaxIndex.
  int32_t Col() const { return FCol; }
  void SetCol(int32_t Value);
  int32_t Row() const { return FRow; }
  void SetRow(int32_t Value);
  const String& Cell() const { return FCell; }
  void SetCell(const String& Value) { FCell = Value; }
  // A TGridCellPropIO record follows.
  bool HasProp() const { return FHasProp; }
  void SetHasProp(bool Value) { FHasProp = Value; }

private:
  // Kept row first, as the cell's coordinates are thought of; streamed
  // column first.
  int32_t FRow = 0;
  int32_t FCol = 0;
  String FCell;
  bool FHasProp = false;
};

class TGridCellPropIO : public TComponent {
public:
  // The property record is made for AGrid's cell (0, 0); AGrid may be
  // nullptr.
  TGridCellPropIO(TComponent* AOwner, TZurEvoderOzod* AGrid);
  ~TGridCellPropIO() override;
  String ClassName() const override;

  // Its FontSize holds points while it is in the stream.
  TCellProperties* CellProperties() const { return FCellProperties.get(); }
  // A TGridGraphicIO record follows.
  bool HasGraphic() const { return FHasGraphic; }
  void SetHasGraphic(bool Value) { FHasGraphic = Value; }

private:
  std::unique_ptr<TCellProperties> FCellProperties;
  bool FHasGraphic = false;
};

class TGridGraphicIO : public TComponent {
public:
  explicit TGridGraphicIO(TComponent* AOwner);
  ~TGridGraphicIO() override;
  String ClassName() const override;
  TBaseCellGraphic* CellGraphic() const { return FCellGraphic.get(); }

private:
  std::unique_ptr<TBaseCellGraphic> FCellGraphic;
};

class TGridBMPIO : public TComponent {
public:
  explicit TGridBMPIO(TComponent* AOwner);
  ~TGridBMPIO() override;
  String ClassName() const override;
  TBitmap* Bitmap() const { return FBitmap.get(); }

private:
  std::unique_ptr<TBitmap> FBitmap;
};

class TGridIconIO : public TComponent {
public:
  explicit TGridIconIO(TComponent* AOwner);
  ~TGridIconIO() override;
  String ClassName() const override;
  TIcon* Icon() const { return FIcon.get(); }

private:
  std::unique_ptr<TIcon> FIcon;
};

class TGridPicIO : public TComponent {
public:
  explicit TGridPicIO(TComponent* AOwner);
  ~TGridPicIO() override;
  String ClassName() const override;
  TPicture* Picture() const { return FPicture.get(); }

private:
  std::unique_ptr<TPicture> FPicture;
};

class TGridFilePicIO : public TComponent {
public:
  explicit TGridFilePicIO(TComponent* AOwner);
  ~TGridFilePicIO() override;
  String ClassName() const override;
  TFilePicture* Picture() const { return FPicture.get(); }

private:
  std::unique_ptr<TFilePicture> FPicture;
};

class TGridSLIO : public TComponent {
public:
  explicit TGridSLIO(TComponent* AOwner);
  ~TGridSLIO() override;
  String ClassName() const override;
  TStringList* Strings() const { return FStrings.get(); }

private:
  std::unique_ptr<TStringList> FStrings;
};
