#pragma once
// The contexts of the cell kinds' handlers (see CellKinds.h): what the
// caller of each aspect hands to the kind's part of it. Included only by
// the grid's own sources that call or define handlers.
#include "grid/core/ZurEvoderOzod.h"

#include <functional>

class QImage;
class TCustomImageList;
class TGraphic;
class TStream;

// One cell graphic being drawn. Cell is the cell's rectangle, R the
// graphic's room (the cell less the text inset, or the cell for the kinds
// that fill it), G the graphic's place in R.
struct TCellDrawing {
  TZurEvoderOzod& Grid;
  TCanvas* Canvas;
  TCellGraphic* Graphic;
  int32_t ACol, RCol, ARow;
  const TRect& Cell;
  TRect R;
  TRect G;
  int32_t TextWidth;
  TAlignment TextHAlign;
  TGridDrawState AState;
  int32_t GW;

  void Bitmap();
  void Icon();
  void ImageList();
  void DataImage();
  void CheckBox();
  void DataCheckBox();
  void TriStateCheckBox();
  void RadioButton();
  void Rotated();
  void RadioGroup();
  void Images();
  void Picture();
  void FilePicture();
  void Progress();
  void XPProgress();
  void ProgressPie();
  void RangeIndicator();
  void Button();
  void Interface();
  void Shape();
  void Rating();
  void Node();
  void DataPicture();

  // A picture of W x H screen pixels with its top-left at (X, Y): as it
  // is on screen, stretched by the print scale on paper.
  TRect PicturePlace(int32_t X, int32_t Y, int32_t W, int32_t H) const;
  void DrawPicture(int32_t X, int32_t Y, const TGraphic* Picture);
  void DrawListImage(TCustomImageList* Images, int32_t X, int32_t Y, int32_t Index);
  // The check boxes' and radio button's place by the cell's alignment when
  // the application aligns cells; whether the cell can be edited.
  bool PlaceControl(bool DataKind);
  double CellNumber() const;
  // The comment marker, a small triangle at the top-right corner of Room,
  // for a graphic with a comment (or a picture with text).
  void CommentMarker(const TRect& Room);
};

// The graphic's place beside the text (GetGraphicDetails): the handler
// sets Width and Height (pixels) and clears ShowText for the kinds that
// hide the text.
struct TCellPlacing {
  TZurEvoderOzod& Grid;
  const TCellGraphic* G;
  int32_t ACol, ARow;
  TCustomImageList* List;
  int32_t Width = 0, Height = 0;
  bool ShowText = true;

  void Bitmap();
  void Icon();
  void ImageList();
  void DataImage();
  void CheckBox();
  void DataCheckBox();
  void HidesText();
  void Images();
  void Picture();
  void Button();
  void ProgressPie();
  void Interface();
  void RadioButton();
  void Shape();
  void Rating();
  void Node();
  void DataPicture();
};

// The graphic's size for auto-sizing (Measure, on ACanvas; FullSize
// cleared where a full-width or full-height alignment must not take the
// cell's size) and on paper (PrintSize, in AWidth x AHeight).
struct TCellMeasuring {
  TZurEvoderOzod& Grid;
  const TCellGraphic* G;
  TCanvas* ACanvas;
  int32_t ACol, ARow;
  int32_t ReservedHeight;
  double Scale;
  const String& Text;
  bool Beside, AboveBelow;
  const TCustomImageList* List;
  int32_t AWidth = 0, AHeight = 0;
  TPoint Size{0, 0};
  bool FullSize = true;

  void Bitmap();
  void Icon();
  void ImageList();
  void Images();
  void CheckBox();
  void RadioButton();
  void Radio();
  void Picture();
  void Button();
  void ProgressPie();
  void Shape();
  void Rating();
  void Interface();
  void DataPicture();

  void PrintBitmap();
  void PrintIcon();
  void PrintImageList();
  void PrintAsMeasured();
  void PrintSmallSquare();
  void PrintRadio();
  void PrintPicture();
  void PrintProgress();
  void PrintButton();
  void PrintInterface();
  void PrintRadioButton();
  void PrintShape();

  // The picture container's picture named by the cell text (data
  // pictures); nullptr for other kinds, without a container or name.
  const TGraphic* NamedPicture() const;
};

// The data record after a graphic's record in the binary stream. Writing:
// G is the cell's graphic. Reading: G is the cell's new graphic, or a
// scratch one when the cell lies outside the grid (Dropped): the object
// read is then freed, never placed. Keep hands an object made for a
// placed cell to the grid, which frees it with its cells.
struct TCellStreaming {
  TZurEvoderOzod& Grid;
  TStream& Stream;
  TCellGraphic* G;
  int32_t Col, Row;
  bool Dropped;
  std::function<void(TObject*)> Keep;

  void WriteBitmap();
  void WriteIcon();
  void WriteRadio();
  void WriteImages();
  void WritePicture();
  void WriteFilePicture();

  void ReadBitmap();
  void ReadIcon();
  void ReadRadio();
  void ReadImages();
  void ReadPicture();
  void ReadFilePicture();
};

// A cell element's content and end in the HTML export: Out gets the
// graphic (as an image the export writes by Img) with the cell's Text
// before or after it.
struct TCellHTMLOut {
  TZurEvoderOzod& Grid;
  const TCellGraphic* G;
  int32_t Real, Row;
  const String& Text;
  const TCustomImageList* List;
  std::function<String(const QImage&)> Img;
  // The element of a picture that is a JPEG file, saved unchanged.
  std::function<String(const QByteArray&)> JpegImg;
  bool XHTML;
  // The end tag, after Out.
  String End;
  String Out = String();

  bool ValidIndex(int32_t I) const;
  void Bitmap();
  void ImageList();
  void DataImage();
  void Node();
  void Images();
  void Picture();
  void Interface();
};

// A check box being read or changed at (ACol, ARow); G found by the
// caller, FromStore when it came from the store of hidden rows, Hidden
// when rows are hidden.
struct TCellChecking {
  TZurEvoderOzod& Grid;
  TCellGraphic* G;
  int32_t ACol, ARow;
  bool Hidden = false;
  bool FromStore = false;
  // A toggle's state: the cell text before it, whether the box was
  // checked, whether the row is a node row of a group.
  String Before = String();
  bool Current = false;
  bool NodeRow = false;

  String RowText() const;

  bool BooleanState(TCheckBoxState& State);
  bool DataState(TCheckBoxState& State);
  bool TriStateState(TCheckBoxState& State);
  bool RowState(TCheckBoxState& State);

  bool BooleanValue(bool& State);
  bool DataValue(bool& State);
  bool TriStateValue(bool& State);
  bool RowValue(bool& State);

  bool SetBoolean(bool State);
  bool SetData(bool State);
  bool SetTriState(bool State);
  bool SetRow(bool State);

  bool ToggleBoolean(bool State);
  bool ToggleData(bool State);
  bool ToggleTriState(bool State);
  bool ToggleRow(bool State);

  bool BooleanWasChecked();
  bool DataWasChecked();
  bool TriStateWasChecked();
  bool RowWasChecked();

  bool FlipBoolean();
  bool FlipData();
  bool FlipTriState();
  bool FlipRow();
};

// The room a picture of cell (ACol real, ARow) has: the cell less the text
// offsets and ReservedHeight (pixels).
TPoint CellPictureSpace(TZurEvoderOzod& Grid, int32_t ACol, int32_t ARow, int32_t ReservedHeight);

// The image a cell shows, as GetCellImageIdx tells it.
intptr_t CellImageListIndex(const TBaseCellGraphic& G);
intptr_t CellBitmapHandle(const TBaseCellGraphic& G);
intptr_t CellIconHandle(const TBaseCellGraphic& G);
