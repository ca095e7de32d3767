// The size of a cell's graphic on screen (for automatic sizing) and in
// print, in pixels of the canvas given.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/base/FilePicture.h"
#include "grid/base/PictureContainer.h"
#include "grid/base/IntList.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "rtl/StringList.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out the pixel size of a cell's graphic, for the screen through MeasureCellGraphic and for
// paper through GetPrintGraphicSize. Both fetch the cell's record, build a TCellMeasuring around
// it and call the handler that CellKindOf names for the record's type. The handler leaves its
// answer in Size and may clear FullSize to keep haFull and vaFull from stretching it.
// PrintAsMeasured leads from the print path back into screen measuring.
TPoint SizeOf(const TObject* O)
{
  // The CellBitmap slot also carries string lists and ICellGraphicSource objects, so the cast
  // decides: null or another class measures 0 by 0.
  const auto* B = dynamic_cast<const TBitmap*>(O);
  return B ? TPoint{B->Width(), B->Height()} : TPoint{0, 0};
}

} // namespace

// Room left for a picture: the cell less its offsets, the reserved height and one pixel. The
// offset counts on both sides unless it is top-left only. A 100 by 40 cell with offset 2 on both
// sides and 10 reserved gives 95 by 25. Nothing is clamped, so a tiny cell can yield negative
// numbers.
TPoint CellPictureSpace(TZurEvoderOzod& Grid, int32_t ACol, int32_t ARow, int32_t ReservedHeight)
{
  // CellSize wants a display column, while ACol is a real one.
  const TPoint Cell = Grid.CellSize(Grid.DisplColIndex(ACol), ARow);
  const TPoint Offset = Grid.XYOffset();
  const int32_t OX = Grid.XYOffsetTopLeftOnly() ? Offset.X : 2 * Offset.X;
  const int32_t OY = Grid.XYOffsetTopLeftOnly() ? Offset.Y : 2 * Offset.Y;
  return TPoint{Cell.X - OX - 1, Cell.Y - OY - ReservedHeight - 1};
}

TPoint TZurEvoderOzod::GetCellGraphicSize(int32_t ACol, int32_t ARow) { return GetCellGraphicSizeEx(ACol, ARow, 0); }

TPoint TZurEvoderOzod::GetCellGraphicSizeEx(int32_t ACol, int32_t ARow, int32_t ReservedHeight)
{
  return GetCellGraphicSizeEx(Canvas(), ACol, ARow, ReservedHeight, 1.0);
}

TPoint TZurEvoderOzod::GetCellGraphicSizeEx(TCanvas* ACanvas, int32_t ACol, int32_t ARow, int32_t ReservedHeight,
                                            double Scale)
{
  return MeasureCellGraphic(ACanvas, ACol, ARow, ReservedHeight, Scale, true);
}

// FullSizeRule is true for the screen and false when PrintAsMeasured calls; the handlers run the
// same way for both.
TPoint TZurEvoderOzod::MeasureCellGraphic(TCanvas* ACanvas, int32_t ACol, int32_t ARow, int32_t ReservedHeight,
                                          double Scale, bool FullSizeRule)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return TPoint{0, 0};
  // Radio and Button divide by Scale, so zero or less is replaced before any handler runs.
  if (Scale <= 0)
    Scale = 1.0;
  // This is the cell's own text; the caption a button measures is G->CellText().
  const String Text = GetCellEx(ACol, ARow);
  const bool Beside = G->CellHAlign() == haBeforeText || G->CellHAlign() == haAfterText;
  const bool AboveBelow = G->CellVAlign() == vaUnderText || G->CellVAlign() == vaAboveText;
  TCellMeasuring M{
      *this, G, ACanvas, ACol, ARow, ReservedHeight, Scale, Text, Beside, AboveBelow, GetCellImageList(ACol, ARow)};
  // A kind without a handler leaves Size at its starting value.
  if (const auto Measure = CellKindOf(G->CellType()).Measure)
    (M.*Measure)();
  // Applied after the handler, because Button and Rating may clear FullSize there. Each direction
  // is replaced on its own.
  if (FullSizeRule && M.FullSize) {
    const TPoint Cell = CellSize(DisplColIndex(ACol), ARow);
    if (G->CellVAlign() == vaFull)
      M.Size.Y = Cell.Y;
    if (G->CellHAlign() == haFull)
      M.Size.X = Cell.X;
  }
  return M.Size;
}

// With text in the cell, the bitmap counts only in the direction it shares with the text: a 16 by
// 12 bitmap beside text gives 16 by 0, and 16 by 12 in a cell without text.
void TCellMeasuring::Bitmap()
{
  const TPoint B = SizeOf(G->CellBitmap());
  Size.X = Beside || Text.isEmpty() ? B.X : 0;
  Size.Y = AboveBelow || Text.isEmpty() ? B.Y : 0;
}

// Unlike a bitmap, an icon counts its height wherever the text stands.
void TCellMeasuring::Icon()
{
  const TPoint B = SizeOf(G->CellIcon());
  Size.X = Beside || Text.isEmpty() ? B.X : 0;
  Size.Y = B.Y;
}

void TCellMeasuring::ImageList()
{
  if (List) {
    Size.X = Beside || Text.isEmpty() ? List->Width() : 0;
    Size.Y = AboveBelow || Text.isEmpty() ? List->Height() : 0;
  }
}

// CellBoolean lays the images in a row: three of 16 by 16 give 48 by 16, otherwise 16 by 48.
void TCellMeasuring::Images()
{
  if (List && G->Images()) {
    const int32_t N = G->Images()->Count();
    Size = G->CellBoolean() ? TPoint{N * List->Width(), List->Height()} : TPoint{List->Width(), N * List->Height()};
  }
}

void TCellMeasuring::CheckBox()
{
  const int32_t S = RoundInt32(Grid.FControlLook->CheckSize() * Grid.FDPIScale);
  Size = TPoint{S, S};
}

void TCellMeasuring::RadioButton() { Size = TPoint{Grid.FControlLook->RadioSize(), Grid.FControlLook->RadioSize()}; }

// The choices are a string list in the CellBitmap slot, each needing 12 pixels besides its text.
// CellBoolean puts them on one line and adds the widths; otherwise they stack and the widest
// decides.
void TCellMeasuring::Radio()
{
  const auto* Choices = dynamic_cast<const TStringList*>(G->CellBitmap());
  const int32_t N = Choices ? Choices->Count() : 0;
  const int32_t LineH = ACanvas->TextHeight(QStringLiteral("gh"));
  if (G->CellBoolean()) {
    for (int32_t I = 0; I < N; ++I)
      Size.X += ACanvas->TextWidth(Choices->Strings(I)) + 12;
    Size.Y = LineH;
  } else {
    Size.X = 12;
    for (int32_t I = 0; I < N; ++I)
      Size.X = std::max(Size.X, ACanvas->TextWidth(Choices->Strings(I)) + 12);
    // With a line height of 13, three choices need 48 at scale 1 and 24 at scale 2; 16 is the
    // least, also with no choices.
    Size.Y = std::max(16, RoundInt32((LineH + 3) * N / Scale));
  }
}

void TCellMeasuring::Picture()
{
  const TPoint Space = CellPictureSpace(Grid, ACol, ARow, ReservedHeight);
  Size = G->GetPictureSize(Space.X, Space.Y, !Text.isEmpty(), nullptr);
}

// Null for other kinds, so PrintPicture can pass the result on whichever kind it measures.
const TGraphic* TCellMeasuring::NamedPicture() const
{
  return G->CellType() == ctDataPicture ? Grid.NamedPicture(ACol, ARow) : nullptr;
}

const TGraphic* TZurEvoderOzod::NamedPicture(int32_t ACol, int32_t ARow)
{
  return FPictureContainer ? FPictureContainer->FindPicture(GetCellEx(ACol, ARow)) : nullptr;
}

void TCellMeasuring::DataPicture()
{
  // A name the container does not know measures nothing, whatever the
  // stretch mode.
  if (const TGraphic* P = NamedPicture()) {
    const TPoint Space = CellPictureSpace(Grid, ACol, ARow, ReservedHeight);
    Size = G->GetPictureSize(Space.X, Space.Y, !Text.isEmpty(), P);
  }
}

// CellIndex packs the button's size, width in the low 16 bits and height in the high: 0x00190050
// is 80 by 25. The unsigned cast keeps the shift from dragging a sign bit along.
void TCellMeasuring::Button()
{
  const auto Packed = static_cast<uint32_t>(G->CellIndex());
  Size = TPoint{static_cast<int32_t>(Packed & 0xFFFF), static_cast<int32_t>(Packed >> 16)};
  const bool Full = G->CellHAlign() == haFull;
  if (!Text.isEmpty()) {
    if (G->CellHAlign() == haCenter)
      Size.X = 0;
    if (Full)
      Size.X = RoundInt32((ACanvas->TextWidth(G->CellText()) + 4) / Scale);
    if (!AboveBelow && !Beside)
      Size.Y = 0;
    // Comes last on purpose of order: above or below text the width is 0 even if the full-width
    // step has just set it.
    if (AboveBelow)
      Size.X = 0;
  } else if (Full) {
    // TextWidth measures with the canvas's current font, so the cell's font must be set first.
    ACanvas->Font()->Assign(Grid.IsFixed(ACol, ARow) ? Grid.FFixedFont.get() : Grid.Font());
    Size.X = RoundInt32((ACanvas->TextWidth(G->CellText()) + 8) / Scale);
  }
  // A full-width button measures its caption; only an empty button in an
  // empty cell takes the cell's width.
  if (Full && !(Text.isEmpty() && G->CellText().isEmpty()))
    FullSize = false;
}

void TCellMeasuring::ProgressPie() { Size = TPoint{20, 20}; }

void TCellMeasuring::Shape() { Size = TPoint{Grid.DefaultRowHeight() - 4, Grid.DefaultRowHeight() - 4}; }

// CellAngle holds the number of marks: 5 gives 90 by 16.
void TCellMeasuring::Rating()
{
  Size = TPoint{18 * G->CellAngle(), 16};
  FullSize = false;
}

// If either side of the source is 0, or there is no source, the whole cell is taken in both
// directions.
void TCellMeasuring::Interface()
{
  auto* Source = dynamic_cast<ICellGraphicSource*>(G->CellBitmap());
  const int32_t W = Source ? Source->Width() : 0, H = Source ? Source->Height() : 0;
  if (W == 0 || H == 0)
    Size = Grid.CellSize(Grid.DisplColIndex(ACol), ARow);
  else
    Size = TPoint{W, H};
}

TPoint TZurEvoderOzod::GetPrintGraphicSize(int32_t ACol, int32_t ARow, int32_t AWidth, int32_t AHeight, double Scale)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return TPoint{0, 0};
  const TCustomImageList* Images = GetCellImageList(ACol, ARow);
  const auto PrintSize = CellKindOf(G->CellType()).PrintSize;
  if (!PrintSize)
    return TPoint{0, 0};
  // Empty text and false flags make print handlers measure the graphic alone; PrintAsMeasured
  // still reads the real text through MeasureCellGraphic.
  const String Text;
  TCellMeasuring M{*this, G, Canvas(), ACol, ARow, 0, Scale, Text, false, false, Images, AWidth, AHeight};
  (M.*PrintSize)();
  return M.Size;
}

void TCellMeasuring::PrintBitmap() { Size = SizeOf(G->CellBitmap()); }

void TCellMeasuring::PrintIcon() { Size = SizeOf(G->CellIcon()); }

void TCellMeasuring::PrintImageList() { Size = List ? TPoint{List->Width(), List->Height()} : TPoint{0, 0}; }

// Paper has no cell to fill: a full-width or full-height record keeps its
// own size.
void TCellMeasuring::PrintAsMeasured() { Size = Grid.MeasureCellGraphic(Grid.Canvas(), ACol, ARow, 0, Scale, false); }

void TCellMeasuring::PrintSmallSquare() { Size = TPoint{20, 20}; }

// Keeps the measured width, but stacked choices get plain line heights: three lines of 13 give 39,
// without the extra 3 pixels, the scale or the minimum of 16.
void TCellMeasuring::PrintRadio()
{
  PrintAsMeasured();
  if (G->CellBoolean())
    return;
  const auto* Choices = dynamic_cast<const TStringList*>(G->CellBitmap());
  Size.Y = Grid.Canvas()->TextHeight(QStringLiteral("gh")) * (Choices ? Choices->Count() : 0);
}

// The space comes from the caller's AWidth and AHeight, not from the cell.
void TCellMeasuring::PrintPicture() { Size = G->GetPictureSize(AWidth, AHeight, false, NamedPicture()); }

void TCellMeasuring::PrintProgress() { Size = TPoint{Grid.ColWidths(Grid.DisplColIndex(ACol)), Grid.RowHeights(ARow)}; }

void TCellMeasuring::PrintButton()
{
  const auto Packed = static_cast<uint32_t>(G->CellIndex());
  Size = TPoint{static_cast<int32_t>(Packed & 0xFFFF), static_cast<int32_t>(Packed >> 16)};
}

// Here each direction falls back alone: a source of 0 by 30 in a 100 by 20 cell gives 100 by 30,
// where Interface gives 100 by 20.
void TCellMeasuring::PrintInterface()
{
  auto* Source = dynamic_cast<ICellGraphicSource*>(G->CellBitmap());
  const TPoint Cell = Grid.CellSize(Grid.DisplColIndex(ACol), ARow);
  const int32_t W = Source ? Source->Width() : 0, H = Source ? Source->Height() : 0;
  Size = TPoint{W == 0 ? Cell.X : W, H == 0 ? Cell.Y : H};
}

void TCellMeasuring::PrintRadioButton()
{
  Size = TPoint{Grid.FControlLook->RadioSize(), Grid.FControlLook->RadioSize()};
}

void TCellMeasuring::PrintShape()
{
  const int32_t S = Grid.RowHeights(ARow) - 2 * Grid.FXYOffset.Y;
  Size = TPoint{S, S};
}
