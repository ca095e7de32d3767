/*
 * Runs three colour pickers: a honeycomb of cells, a hue spectrum with two sample boxes, and rows
 * of colour boxes kept in a collection. Mouse handlers turn a position into a cell, pixel or box,
 * change the hot or selected state and invalidate the area, and Paint then redraws from that
 * state. The first two panels raise OnSelect on a press and OnShouldHide on a release; the box
 * selector picks on a release or a key and raises OnItemSelect. Its boxes must be laid out before
 * they are drawn or hit, as both read the stored rectangles.
 */
#include "grid/dropdown/ColorSelectorPanels.h"

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Cursors.h"
#include "platform/GraphicControls.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace ColorSelectorPanels {

const TEnumInfo ItemPosInfo("TItemPos", {"ipStandAlone", "ipTop", "ipMiddle", "ipBottom"});

// The reference exists for the call that initialises it, which publishes the class. ItemPosInfo
// has to stay above it, because objects in one source file are initialised in the order of their
// definitions.
[[maybe_unused]] const TClassInfo& ColorBoxItemClass = PublishClass<TColorBoxItem>(
    "TColorBoxItem", "TCollectionItem",
    {
        PropColor("Color", &TColorBoxItem::Color, &TColorBoxItem::SetColor, clNone),
        PropEnum("ColorBoxPos", &TColorBoxItem::ColorBoxPos, &TColorBoxItem::SetColorBoxPos, ItemPosInfo, ipStandAlone),
    });
[[maybe_unused]] const TClassInfo& ColorBoxItemsClass = PublishClass<TColorBoxItems>("TColorBoxItems", "TCollection");

// The honeycomb, row by row from the top: 7 cells growing to 13 at the
// middle row and shrinking back to 7.
constexpr TColor CubeColors[TRurColorCubePanel::CellCount] = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,                               //
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,                     //
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,           //
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066, //
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399,
    0xFF0099, //
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC,
    0xFF00CC, 0xCC0099, //
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF,
    0xFF00FF, 0xCC00CC, 0x660066, //
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF,
    0x9900CC, 0x800080, //
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC,
    0x990099,                                                                                           //
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399, //
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,           //
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,                     //
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

constexpr int32_t CubeRowCount = 13;

// Rows 1 to 7 hold 7 to 13 cells, rows 8 to 13 hold 12 down to 7; row 8 gives 20 - 8 = 12. The
// sum, 70 + 57 = 127, must equal CellCount, since Initialize fills the cells and reads the colour
// table with one running index.
int32_t CubeRowCells(int32_t Row /* 1-based */) { return Row <= 7 ? 6 + Row : 20 - Row; }

// The six corners of a hexagon of half-width B and vertical unit A.
std::array<TPoint, 6> Hexagon(TPoint Center, int32_t B, int32_t A)
{
  // The corners run from the upper left by way of the top. With B = 6 and A = 3 the hexagon stands
  // on a point and reaches 6 pixels from its centre both sideways and up and down.
  const int32_t X = Center.X, Y = Center.Y;
  return {TPoint{X - B, Y - A}, TPoint{X, Y - 2 * A}, TPoint{X + B, Y - A},
          TPoint{X + B, Y + A}, TPoint{X, Y + 2 * A}, TPoint{X - B, Y + A}};
}

// Leaves the brush clear, so a caller that fills afterwards must set bsSolid again, as
// DrawColorCube does for each cell.
void HexagonOutline(TCanvas* C, TPoint Center, int32_t B, int32_t A, TColor Color)
{
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsClear);
  const auto P = Hexagon(Center, B, A);
  C->Polygon(P);
}

constexpr int32_t SpectrumSide = 128;

// One row of the palette: where it sits in a shade strip, and its ten colours.
struct TPaletteRow {
  TItemPos Pos;
  TColor Colors[10];
};

// A separate row, then a strip of five shades in each column. The shades line up under each other
// only with ten columns, because CreateDefaultColors adds the boxes row by row and the layout
// wraps them at FColumns.
constexpr TPaletteRow PaletteRows[] = {
    {ipStandAlone,
     {0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7}},
    {ipTop, {0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD}},
    {ipMiddle, {0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB}},
    {ipMiddle, {0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA}},
    {ipMiddle, {0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3}},
    {ipBottom, {0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897}},
};

} // namespace ColorSelectorPanels

// ---------------------------------------------------------------------------
// TRurCustomColorSelectorPanel

TRurCustomColorSelectorPanel::TRurCustomColorSelectorPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
  // The panels clear their whole client area before drawing on it; buffering keeps that
  // intermediate state off the screen.
  SetDoubleBuffered(true);
}
TRurCustomColorSelectorPanel::~TRurCustomColorSelectorPanel() = default;
String TRurCustomColorSelectorPanel::ClassName() const { return QStringLiteral("TRurCustomColorSelectorPanel"); }

// ---------------------------------------------------------------------------
// TRurColorCubePanel

TRurColorCubePanel::TRurColorCubePanel(TComponent* AOwner) : TRurCustomColorSelectorPanel(AOwner)
{
  SetShowHint(true);
  Initialize();
  SetPanelSize();
}
TRurColorCubePanel::~TRurColorCubePanel() = default;
String TRurColorCubePanel::ClassName() const { return QStringLiteral("TRurColorCubePanel"); }

void TRurColorCubePanel::Initialize()
{
  FCubeSize = TPoint{6, 3};
  const int32_t X = FCubeSize.X;
  int32_t Cell = 0;
  for (int32_t Row = 1; Row <= ColorSelectorPanels::CubeRowCount; ++Row) {
    // A row starts half a cell further left down to row 7, then moves back right, so neighbouring
    // rows interlock. Row 1 starts at 55, row 7 at 55 - 36 = 19, row 8 at 25 and row 13 at 55
    // again. Centres in a row are 2 * 6 = 12 apart.
    const int32_t First = Row <= 7 ? 55 - X * (Row - 1) : 19 + X * (Row - 7);
    const int32_t CenterY = 10 + 10 * Row;
    for (int32_t I = 0; I < ColorSelectorPanels::CubeRowCells(Row); ++I, ++Cell)
      FCubeCells[static_cast<size_t>(Cell)] =
          TColorCubeCell{TPoint{First + 2 * X * I, CenterY}, ColorSelectorPanels::CubeColors[Cell]};
  }
}

void TRurColorCubePanel::SetItemsPosition()
{
  // Initialize has fixed the cell positions, so a new layout just forgets the hot cell and
  // restores the size.
  FHotIndex = -1;
  SetPanelSize();
}

void TRurColorCubePanel::SetPanelSize()
{
  // The size follows from the positions set in Initialize. The middle row runs from 19 to 19 + 12
  // * 12 = 163, leaving 19 on both sides of 182; the rows run from 20 to 140, leaving 20 above and
  // below in 160. A change to one needs a change to the other.
  SetWidth(182);
  SetHeight(160);
}

TColor TRurColorCubePanel::CubeCellColor(int32_t Index) const
{
  // Cell indices start at 1 while the array starts at 0. An index out of range gives clNone
  // instead of reading past the array.
  return Index >= 1 && Index <= CellCount ? FCubeCells[static_cast<size_t>(Index - 1)].Color : clNone;
}

void TRurColorCubePanel::SetCubeCellColor(int32_t Index, TColor Value)
{
  if (Index < 1 || Index > CellCount)
    return;
  FCubeCells[static_cast<size_t>(Index - 1)].Color = Value;
  InvalidateCell(Index);
}

TPoint TRurColorCubePanel::CubeCellCenter(int32_t Index) const
{
  return Index >= 1 && Index <= CellCount ? FCubeCells[static_cast<size_t>(Index - 1)].CenterPos : TPoint{-1, -1};
}

void TRurColorCubePanel::SetShowRGBHint(bool Value)
{
  FShowRGBHint = Value;
  SetShowHint(Value);
}

void TRurColorCubePanel::SetSelectedColor(TColor Value) { SetSelectedIndexAndColor(Value, -1); }

void TRurColorCubePanel::SetSelectedIndexAndColor(TColor Value, int32_t Index)
{
  FSelectedColor = Value;
  const int32_t Old = FSelectedIndex;
  // A valid index is taken as given, without comparing its colour, so MouseDown marks the very
  // cell that was clicked even if another has the same colour. Otherwise the first cell of that
  // colour is marked. A colour found in no cell is still kept in FSelectedColor, with -1 as the
  // index. No event is raised here; MouseDown does that.
  if (Index >= 1 && Index <= CellCount) {
    FSelectedIndex = Index;
  } else {
    FSelectedIndex = -1;
    for (int32_t I = 1; I <= CellCount; ++I)
      if (CubeCellColor(I) == Value) {
        FSelectedIndex = I;
        break;
      }
  }
  InvalidateCell(Old);
  InvalidateCell(FSelectedIndex);
}

bool TRurColorCubePanel::PtInCell(int32_t X, int32_t Y, int32_t Index) const
{
  const TPoint C = CubeCellCenter(Index);
  // The hit area is a circle of radius 6 around the centre, edge included: an offset of (6, 0)
  // gives 36 and hits, (5, 4) gives 41 and misses. The 64-bit squares cannot overflow for far-off
  // coordinates.
  const int64_t DX = X - C.X, DY = Y - C.Y, R = FCubeSize.X;
  return DX * DX + DY * DY <= R * R;
}

int32_t TRurColorCubePanel::IndexOfCellAt(int32_t X, int32_t Y) const
{
  // Circles in adjacent rows overlap slightly, as their centres are 6 across and 10 down apart,
  // and the lower index wins. Point (52, 25) is 34 in squared distance from both cell 1 at (55,
  // 20) and cell 8 at (49, 30), and gives 1.
  for (int32_t I = 1; I <= CellCount; ++I)
    if (PtInCell(X, Y, I))
      return I;
  return -1;
}

void TRurColorCubePanel::InvalidateCell(int32_t Index)
{
  if (Index < 1 || Index > CellCount)
    return;
  const TPoint C = CubeCellCenter(Index);
  // Both come to 7, one more than the hexagon reaches, and the added 1 at the right and bottom
  // makes up for those edges being exclusive.
  const int32_t B = FCubeSize.X + 1, A = 2 * FCubeSize.Y + 1;
  InvalidateRect(TRect{C.X - B, C.Y - A, C.X + B + 1, C.Y + A + 1});
}

void TRurColorCubePanel::DrawColorCube(TCanvas* C, int32_t Index)
{
  if (Index < 1 || Index > CellCount)
    return;
  const TColorCubeCell& Cell = FCubeCells[static_cast<size_t>(Index - 1)];
  const int32_t B = FCubeSize.X, A = FCubeSize.Y;
  C->Pen()->SetColor(Cell.Color);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Cell.Color);
  const auto P = ColorSelectorPanels::Hexagon(Cell.CenterPos, B, A);
  C->Polygon(P);
  // The selection frame goes on top of the hot one when both mark one cell.
  if (Index == FHotIndex) {
    // Red sits in the low byte, so 0x0000FF is a red frame, with a white one inside it.
    // Half-widths of 5 and 4 keep both within the cell's own 6.
    ColorSelectorPanels::HexagonOutline(C, Cell.CenterPos, B - 1, A, 0x0000FF);
    ColorSelectorPanels::HexagonOutline(C, Cell.CenterPos, B - 2, A - 1, 0xFFFFFF);
  }
  if (Index == FSelectedIndex) {
    ColorSelectorPanels::HexagonOutline(C, Cell.CenterPos, B - 1, A, 0x000000);
    ColorSelectorPanels::HexagonOutline(C, Cell.CenterPos, B - 2, A - 1, 0xFFFFFF);
  }
}

void TRurColorCubePanel::DrawAllColorCube(TCanvas* C)
{
  for (int32_t I = 1; I <= CellCount; ++I)
    DrawColorCube(C, I);
}

void TRurColorCubePanel::Paint()
{
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  DrawAllColorCube(C);
}

void TRurColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
  const int32_t I = IndexOfCellAt(X, Y);
  if (I < 0)
    return;
  // With the old frame dropped here, SetSelectedIndexAndColor sees -1 as the previous index and
  // has just the new cell left to invalidate.
  if (FSelectedIndex >= 0) {
    const int32_t Old = FSelectedIndex;
    FSelectedIndex = -1;
    InvalidateCell(Old);
  }
  SetSelectedIndexAndColor(CubeCellColor(I), I);
  if (OnSelect)
    OnSelect(this);
}

void TRurColorCubePanel::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomColorSelectorPanel::MouseMove(Shift, X, Y);
  const int32_t I = IndexOfCellAt(X, Y);
  if (I >= 0 && I != FHotIndex) {
    const int32_t Old = FHotIndex;
    FHotIndex = I;
    InvalidateCell(Old);
    InvalidateCell(I);
    if (FShowRGBHint) {
      const TColor C = CubeCellColor(I);
      // The low byte is red and the third byte blue: 0x663300 reads as red 0, green 51, blue 102.
      // The hint already on show has the previous cell's text, so it is cancelled once the new
      // text is set.
      SetHint(
          QStringLiteral("Red: %1,  Green: %2,  Blue: %3").arg(C & 0xFF).arg((C >> 8) & 0xFF).arg((C >> 16) & 0xFF));
      if (Application)
        Application->CancelHint();
    }
  } else if (I < 0 && FShowRGBHint) {
    SetHint(String());
    if (Application)
      Application->CancelHint();
  }
}

void TRurColorCubePanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
  // A release asks for closing even if the press hit no cell. After a hit, OnSelect has already
  // run on the press.
  if (OnShouldHide)
    OnShouldHide(this);
}

// ---------------------------------------------------------------------------
// TRurColorSpectrumPanel

std::unique_ptr<TBitmap> CreateSpectrumBitmap()
{
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf24bit);
  B->SetSize(ColorSelectorPanels::SpectrumSide, ColorSelectorPanels::SpectrumSide);
  QImage* Image = B->ImageData();
  const int32_t Half = ColorSelectorPanels::SpectrumSide / 2;
  for (int32_t X = 0; X < ColorSelectorPanels::SpectrumSide; ++X) {
    // The hue runs from 0 to 127/128 and stops short of 1, which would be the red of the left edge
    // again.
    const QColor Hue = QColor::fromHsvF(static_cast<float>(X) / ColorSelectorPanels::SpectrumSide, 1.0f, 1.0f);
    for (int32_t Y = 0; Y < ColorSelectorPanels::SpectrumSide; ++Y) {
      // Above the middle the hue fades to white, below it to black.
      const double ToWhite = Y < Half ? 1.0 - static_cast<double>(Y) / Half : 0.0;
      const double Full = Y < Half ? 1.0 : 1.0 - static_cast<double>(Y - Half) / Half;
      // Full scales the hue and ToWhite adds the missing part up to 255; the 0.5 rounds to the
      // nearest integer. For a channel of 0, row 0 gives 255 and row 32 gives 127.5 + 0.5 = 128.
      // For a channel of 255, row 96 gives 128 and the last row, 127, gives 4, so the bottom edge
      // is nearly black.
      const auto Mix = [&](int Channel) { return static_cast<int>(Channel * Full + (255 - Channel) * ToWhite + 0.5); };
      Image->setPixel(X, Y, qRgb(Mix(Hue.red()), Mix(Hue.green()), Mix(Hue.blue())));
    }
  }
  return B;
}

TRurColorSpectrumPanel::TRurColorSpectrumPanel(TComponent* AOwner) : TRurCustomColorSelectorPanel(AOwner)
{
  // The cursor number is shared, so it is filled just once, and a cursor already set under it is
  // kept.
  if (!HasCursor(crSpectrumPointer))
    SetScreenCursor(crSpectrumPointer, QCursor(Qt::CrossCursor));
  FSpectrumImage = new TImage(this);
  FSpectrumImage->SetParent(this);
  FSpectrumImage->SetBounds(0, 0, ColorSelectorPanels::SpectrumSide, ColorSelectorPanels::SpectrumSide);
  // Spectrum owns the bitmap and frees it when the constructor ends; SetGraphic gets a plain
  // pointer.
  const auto Spectrum = CreateSpectrumBitmap();
  FSpectrumImage->Picture()->SetGraphic(Spectrum.get());
  FSpectrumImage->SetCursor(crSpectrumPointer);
  // The image covers the panel where the picture is, so mouse events there go to the image. These
  // handlers pass them on with coordinates relative to the image, not to the panel.
  FSpectrumImage->OnMouseMove = [this](TObject* S, TShiftState Sh, int32_t X, int32_t Y) {
    ImageMouseMove(S, Sh, X, Y);
  };
  FSpectrumImage->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X, int32_t Y) {
    ImageMouseDown(S, B, Sh, X, Y);
  };
  FSpectrumImage->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int32_t X, int32_t Y) {
    ImageMouseUp(S, B, Sh, X, Y);
  };
  // Has to come after the image is created and sized, because the layout reads its width and
  // height.
  SetItemsPosition();
}
TRurColorSpectrumPanel::~TRurColorSpectrumPanel() = default;
String TRurColorSpectrumPanel::ClassName() const { return QStringLiteral("TRurColorSpectrumPanel"); }

void TRurColorSpectrumPanel::SetPanelSize()
{
  SetWidth(150);
  SetHeight(174);
}

void TRurColorSpectrumPanel::SetItemsPosition()
{
  // The panel size is set first, since the picture is centred in it. With 150 and 128 the picture
  // starts at (150 - 128) / 2 = 11 and ends at 138 down. The selected box is then 10 to 73 across,
  // the hot box 77 to 140, both 63 wide and 146 to 166 down.
  SetPanelSize();
  const int32_t PW = FSpectrumImage->Width(), PH = FSpectrumImage->Height();
  const int32_t Left = (Width() - PW) / 2, Top = 10;
  FSpectrumImage->SetBounds(Left, Top, PW, PH);
  const int32_t Bottom = Top + PH;
  FSelectedRect = TRect{Left - 1, Bottom + 8, Left + PW / 2 - 2, Bottom + 28};
  FHotRect = TRect{FSelectedRect.Right + 4, FSelectedRect.Top, Left + PW + 1, FSelectedRect.Bottom};
  FHotColor = clNone;
  Invalidate();
}

TColor TRurColorSpectrumPanel::PictureColorAt(int32_t X, int32_t Y) const
{
  // The panel's own pixel under the mouse, the picture drawn on it: a drag
  // that leaves the picture picks the frame or the panel around it. Off the
  // panel there is no pixel, and the hot colour stays.
  QWidget* W = WidgetOrNull();
  const TRect Picture = FSpectrumImage->BoundsRect();
  // The mouse position is relative to the image, so its corner is added to get a point on the
  // panel.
  const QPoint At(X + Picture.Left, Y + Picture.Top);
  if (!W || !W->rect().contains(At))
    return FHotColor;
  // grab renders the widget and its children afresh instead of copying the screen, so a window
  // lying over the panel does not change the colour.
  const QImage Shot = W->grab(QRect(At, QSize(1, 1))).toImage();
  if (Shot.isNull())
    return FHotColor;
  const QRgb P = Shot.pixel(0, 0);
  return RGBColor(qRed(P), qGreen(P), qBlue(P));
}

void TRurColorSpectrumPanel::DrawSampleBoxes(TCanvas* C)
{
  // Draws a grey frame one pixel outside the rectangle, then a white frame with the fill inside
  // it. For clNone the brush stays clear, so the box is hollow and shows the panel's background.
  const auto Box = [C](const TRect& R, TColor Fill) {
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(0x808080);
    C->Rectangle(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
    C->Pen()->SetColor(0xFFFFFF);
    if (Fill == clNone) {
      C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
      return;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  };
  Box(FSelectedRect, FSelectedColor);
  Box(FHotRect, FHotColor);
}

void TRurColorSpectrumPanel::Paint()
{
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  const TRect P = FSpectrumImage->BoundsRect();
  // The clear brush keeps these frames, white next to the picture and grey around it, from being
  // filled.
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(0xFFFFFF);
  C->Rectangle(P.Left - 1, P.Top - 1, P.Right + 1, P.Bottom + 1);
  C->Pen()->SetColor(0x808080);
  C->Rectangle(P.Left - 2, P.Top - 2, P.Right + 2, P.Bottom + 2);
  DrawSampleBoxes(C);
}

void TRurColorSpectrumPanel::ImageMouseMove(TObject*, TShiftState, int32_t X, int32_t Y)
{
  FHotColor = PictureColorAt(X, Y);
  // One pixel wider on each side than the hot box, to take in its grey frame.
  InvalidateRect(TRect{FHotRect.Left - 1, FHotRect.Top - 1, FHotRect.Right + 1, FHotRect.Bottom + 1});
}

void TRurColorSpectrumPanel::ImageMouseDown(TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y)
{
  // A press without a move before it (a touch, a synthetic click) still
  // picks the pixel under the pointer.
  FHotColor = PictureColorAt(X, Y);
  // The sample is stored before OnSelect runs, so the handler can read the new colour. Both boxes
  // change, hence the repaint of the whole panel.
  FSelectedColor = FHotColor;
  Invalidate();
  if (OnSelect)
    OnSelect(this);
}

void TRurColorSpectrumPanel::ImageMouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t)
{
  // A release that began on the picture arrives here, one on the bare panel in MouseUp; both have
  // to ask for closing.
  if (OnShouldHide)
    OnShouldHide(this);
}

void TRurColorSpectrumPanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
  if (OnShouldHide)
    OnShouldHide(this);
}

// ---------------------------------------------------------------------------
// TColorBoxItem, TColorBoxItems, TColorBoxAppearance

TColorBoxItem::TColorBoxItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
TColorBoxItem::~TColorBoxItem() = default;
String TColorBoxItem::ClassName() const { return QStringLiteral("TColorBoxItem"); }

void TColorBoxItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TColorBoxItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The colour goes through SetColor, so the collection reports a change if it differs; FEnabled
  // is copied directly and reports none. A null source or one of another class has gone to the
  // base class above.
  SetColor(S->FColor);
  FEnabled = S->FEnabled;
}

void TColorBoxItem::SetColor(TColor Value)
{
  if (FColor == Value)
    return;
  FColor = Value;
  // The cast gives null for an item in no collection or in one of another kind, and the change
  // then goes unreported.
  if (auto* Items = dynamic_cast<TColorBoxItems*>(Collection()))
    Items->Change();
}

// The item class handed to the base is what lets Add and Items cast to TColorBoxItem without a
// check.
TColorBoxItems::TColorBoxItems(TPersistent* AOwner) : TCollection(ClassInfoFor<TColorBoxItem>()), FMyOwner(AOwner) {}
TColorBoxItems::~TColorBoxItems() = default;
String TColorBoxItems::ClassName() const { return QStringLiteral("TColorBoxItems"); }
TColorBoxItem* TColorBoxItems::Add() { return static_cast<TColorBoxItem*>(TCollection::Add()); }
TColorBoxItem* TColorBoxItems::Items(int32_t Index) const
{
  return static_cast<TColorBoxItem*>(TCollection::Items(Index));
}
void TColorBoxItems::Change()
{
  if (OnChange)
    OnChange(this);
}

TColorBoxAppearance::TColorBoxAppearance() = default;
TColorBoxAppearance::~TColorBoxAppearance() = default;
String TColorBoxAppearance::ClassName() const { return QStringLiteral("TColorBoxAppearance"); }

void TColorBoxAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TColorBoxAppearance*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // Copies the fields without a repaint; SetColorBoxAppearance invalidates the selector after
  // calling this.
  FBorderColor = S->FBorderColor;
  FOuterBorderColorHot = S->FOuterBorderColorHot;
  FInnerBorderColorHot = S->FInnerBorderColorHot;
  FOuterBorderColorSelected = S->FOuterBorderColorSelected;
  FInnerBorderColorSelected = S->FInnerBorderColorSelected;
}

// ---------------------------------------------------------------------------
// TCustomColorSelector

TCustomColorSelector::TCustomColorSelector(TComponent* AOwner)
    : TRurCustomColorSelectorPanel(AOwner), FItems(std::make_unique<TColorBoxItems>(this)),
      FColorBoxAppearance(std::make_unique<TColorBoxAppearance>())
{
  SetParentColor(true);
}
TCustomColorSelector::~TCustomColorSelector() = default;
String TCustomColorSelector::ClassName() const { return QStringLiteral("TCustomColorSelector"); }

void TCustomColorSelector::SetItems(TColorBoxItems* Value)
{
  FItems->Assign(Value);
  // The rectangles belong to this selector's layout, so they are worked out anew for the items
  // just assigned.
  UpdateRectAndSize();
}

void TCustomColorSelector::CreateDefaultColors()
{
  FItems->Clear();
  for (const ColorSelectorPanels::TPaletteRow& Row : ColorSelectorPanels::PaletteRows)
    for (const TColor C : Row.Colors) {
      TColorBoxItem* I = FItems->Add();
      I->SetColor(C);
      I->SetColorBoxPos(Row.Pos);
    }
  // The old indices referred to boxes that Clear removed. They are set directly, so no
  // OnItemSelect is raised.
  FItemIndex = -1;
  FItemHot = -1;
  UpdateRectAndSize();
}

void TCustomColorSelector::SetColorBoxAppearance(TColorBoxAppearance* Value)
{
  FColorBoxAppearance->Assign(Value);
  Invalidate();
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle Value)
{
  if (Value == FItemColorStyle)
    return;
  FItemColorStyle = Value;
  // scCustom leaves the present colours for the caller to change. Other styles overwrite the five
  // colours with the set below, in which 0x3694F2 is red 242, green 148, blue 54.
  if (Value == scCustom)
    return;
  TColorBoxAppearance* A = FColorBoxAppearance.get();
  A->SetBorderColor(0xC5C5C5);
  A->SetOuterBorderColorHot(0x3694F2);
  A->SetInnerBorderColorHot(0x94E2FF);
  A->SetOuterBorderColorSelected(0x0000FF);
  A->SetInnerBorderColorSelected(0x94E2FF);
  Invalidate();
}

// These four values decide where the boxes stand, so a change lays them out again, and an equal
// value returns before that work.
#define COLOR_SELECTOR_LAYOUT_SETTER(Name, Field)                                                                      \
  void TCustomColorSelector::Set##Name(int32_t Value)                                                                  \
  {                                                                                                                    \
    if (Value == Field)                                                                                                \
      return;                                                                                                          \
    Field = Value;                                                                                                     \
    UpdateRectAndSize();                                                                                               \
  }
COLOR_SELECTOR_LAYOUT_SETTER(Columns, FColumns)
COLOR_SELECTOR_LAYOUT_SETTER(ColumnGap, FColumnGap)
COLOR_SELECTOR_LAYOUT_SETTER(ColorBoxWidth, FColorBoxWidth)
COLOR_SELECTOR_LAYOUT_SETTER(ColorBoxHeight, FColorBoxHeight)
#undef COLOR_SELECTOR_LAYOUT_SETTER

TRect TCustomColorSelector::GetInnerRect() const
{
  const TRect C = ClientRect();
  return TRect{C.Left + FOffSetX, C.Top + FOffSetY, C.Right - FOffSetX, C.Bottom - FOffSetY};
}

TPoint TCustomColorSelector::GetItemSize() const { return TPoint{FColorBoxWidth, FColorBoxHeight}; }

void TCustomColorSelector::UpdateRectAndSize()
{
  const int32_t N = FItems->Count();
  // An empty collection has no boxes to measure, so the panel gets a fixed size and keeps some
  // visible area.
  if (N == 0) {
    SetWidth(100);
    SetHeight(50);
    Invalidate();
    return;
  }
  // The boxes may move away from under the pointer, so the hot mark is dropped until the next
  // mouse move.
  FItemHot = -1;
  const TPoint Size = GetItemSize();
  const int32_t W = Size.X, H = Size.Y;
  // Only the left and top margins are read from here, so the result does not depend on the right
  // and bottom edges of the size being replaced.
  const TRect R = GetInnerRect();
  int32_t X = R.Left, Y = R.Top, Column = 0, Widest = 0;
  bool StandAlone = false;
  for (int32_t I = 0; I < N; ++I) {
    TColorBoxItem* Item = FItems->Items(I);
    Item->SetBoxRect(TRect{X, Y, X + W, Y + H});
    ++Column;
    // Stops before X and Y move on, because the size below is taken from the last box. Without
    // this, a full last row would add the height of an empty one.
    if (I == N - 1)
      break;
    // A row holding a stand-alone box is set apart from the shade strips
    // below it.
    if (Item->ColorBoxPos() == ipStandAlone)
      StandAlone = true;
    // X steps by the width plus the gap; at the end of a row Y steps by the height alone, so the
    // shades of a strip touch. In the default palette only the second row is pushed down by a gap,
    // since the row above it stands alone.
    if (Column < FColumns) {
      X += W + FColumnGap;
    } else {
      Widest = std::max(Widest, X);
      X = R.Left;
      Y += H + (StandAlone ? FColumnGap : 0);
      Column = 0;
      StandAlone = false;
    }
  }
  // Counts the last row too, which left the loop before reaching the comparison above.
  Widest = std::max(Widest, X);
  SetHeight(Y + H + R.Top);
  // Widest is the left edge of the rightmost box, so the box width is added here. With margin 5,
  // width 20, gap 4 and three columns the boxes start at 5, 29 and 53, and the width is 53 + 20 +
  // 5 + 1 = 79. The extra 1 is for the border line drawn at the right edge itself.
  SetWidth(Widest + W + R.Left + 1);
  Invalidate();
}

TRect TCustomColorSelector::GetItemRect(int32_t Index) const
{
  // InvalidateItem and DrawItem take a rectangle with negative left and right edges as no box.
  return ValidIndex(Index) ? FItems->Items(Index)->BoxRect() : TRect{-1, -1, -1, -1};
}

int32_t TCustomColorSelector::ItemAtPos(int32_t X, int32_t Y) const
{
  for (int32_t I = 0; I < FItems->Count(); ++I) {
    const TRect R = FItems->Items(I)->BoxRect();
    // The right and bottom edges are excluded, so where two boxes touch, a point on the shared
    // edge belongs to the second one.
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
      return I;
  }
  return -1;
}

bool TCustomColorSelector::BoxEnabled(int32_t Index) const
{
  // The index is checked first, so the -1 that ItemAtPos returns may be passed straight in and
  // gives false.
  return ValidIndex(Index) && FItems->Items(Index)->Enabled();
}

void TCustomColorSelector::InvalidateItem(int32_t Index)
{
  const TRect R = GetItemRect(Index);
  // Border lines lie on the right and bottom edges, outside the box as ItemAtPos sees it, so the
  // area reaches further on those two sides.
  if (R.Left >= 0 || R.Right >= 0)
    InvalidateRect(TRect{R.Left - 1, R.Top - 1, R.Right + 2, R.Bottom + 2});
}

void TCustomColorSelector::DrawItem(int32_t Index, TCanvas* ACanvas)
{
  if (!ValidIndex(Index) || !ACanvas)
    return;
  const TColorBoxItem* Item = FItems->Items(Index);
  TRect R = Item->BoxRect();
  if (R.Left < 0 && R.Right < 0)
    return;
  const TColorBoxAppearance* A = FColorBoxAppearance.get();
  TColor Outer = A->BorderColor(), Inner = clNone;
  // Selected is tested before hot below, so a box that is both gets the selected frame.
  const bool Selected = Index == FItemIndex, Hot = Index == FItemHot;
  if (Selected) {
    Outer = A->OuterBorderColorSelected();
    Inner = A->InnerBorderColorSelected();
  } else if (Hot) {
    Outer = A->OuterBorderColorHot();
    Inner = A->InnerBorderColorHot();
  }
  TCanvas* C = ACanvas;
  if (Item->Color() != clNone) {
    C->Pen()->SetColor(Item->Color());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Item->Color());
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  }
  // A marked box gets full frames in place of the border for its position in a strip. The outer
  // frame shrinks R by one pixel so that the inner one fits inside; with clNone as the outer
  // colour, the inner frame moves out to the edge.
  if (Selected || Hot) {
    C->Brush()->SetStyle(bsClear);
    if (Outer != clNone) {
      C->Pen()->SetColor(Outer);
      C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
      R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    }
    if (Inner != clNone) {
      C->Pen()->SetColor(Inner);
      C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    }
    return;
  }
  C->Pen()->SetColor(A->BorderColor());
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Lines between the shades of a strip are left out: the top box is open below, the middle ones
  // have just their sides, and the bottom box is open above. Together they read as one framed
  // column.
  switch (Item->ColorBoxPos()) {
  case ipStandAlone:
    C->MoveTo(L, B);
    C->LineTo(L, T);
    C->LineTo(Rt, T);
    C->LineTo(Rt, B);
    C->LineTo(L, B);
    break;
  case ipTop:
    C->MoveTo(L, B);
    C->LineTo(L, T);
    C->LineTo(Rt, T);
    C->LineTo(Rt, B);
    break;
  case ipMiddle:
    C->MoveTo(L, T);
    C->LineTo(L, B);
    C->MoveTo(Rt, T);
    C->LineTo(Rt, B);
    break;
  case ipBottom:
    C->MoveTo(L, T);
    C->LineTo(L, B);
    C->LineTo(Rt, B);
    C->MoveTo(Rt, T);
    // Where LineTo leaves out its end point, as in GDI, the bottom line stops short of the corner;
    // going one past B fills that pixel.
    C->LineTo(Rt, B + 1);
    break;
  }
}

void TCustomColorSelector::Paint()
{
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  for (int32_t I = 0; I < FItems->Count(); ++I)
    DrawItem(I, C);
}

void TCustomColorSelector::SetItemIndex(int32_t Value)
{
  // An index beyond the boxes would select a box that is not there.
  if (Value >= FItems->Count() || (ValidIndex(Value) && !BoxEnabled(Value)))
    return;
  // The index is cleared before the old box is invalidated, so that the box is redrawn without its
  // frame.
  if (Value != FItemIndex && FItemIndex >= 0) {
    const int32_t Old = FItemIndex;
    FItemIndex = -1;
    InvalidateItem(Old);
  }
  // A negative value clears the selection, keeps FSelectedColor and raises no event. Choosing the
  // box already selected goes on to the end and raises OnItemSelect again.
  FItemIndex = Value;
  if (Value < 0)
    return;
  FSelectedColor = FItems->Items(Value)->Color();
  InvalidateItem(Value);
  if (OnItemSelect)
    OnItemSelect(this);
}

void TCustomColorSelector::SetItemHot(int32_t Value)
{
  // A disabled box cannot become hot. -1 is let through and clears the mark.
  if (Value == FItemHot || (ValidIndex(Value) && !BoxEnabled(Value)))
    return;
  if (FItemHot >= 0) {
    const int32_t Old = FItemHot;
    FItemHot = -1;
    InvalidateItem(Old);
  }
  FItemHot = Value;
  InvalidateItem(Value);
}

void TCustomColorSelector::SetSelectedColor(TColor Value)
{
  if (Value == FSelectedColor)
    return;
  // Stored before the search, so a colour that no box has is still the selected one, with no box
  // marked. clNone is not searched for. If several boxes share the colour, the first is taken, and
  // SetItemIndex raises OnItemSelect for it.
  FSelectedColor = Value;
  if (Value != clNone)
    for (int32_t I = 0; I < FItems->Count(); ++I)
      if (FItems->Items(I)->Color() == Value) {
        SetItemIndex(I);
        return;
      }
  SetItemIndex(-1);
}

void TCustomColorSelector::SelectFirst()
{
  if (FItems->Count() > 0)
    SetItemIndex(0);
}
void TCustomColorSelector::SelectLast()
{
  if (FItems->Count() > 0)
    SetItemIndex(FItems->Count() - 1);
}
void TCustomColorSelector::SelectNext()
{
  // With nothing selected the index is -1, so this selects box 0, while SelectPrevious would reach
  // -2 and does nothing. HotNext and HotPrevious work the same way.
  if (FItemIndex + 1 < FItems->Count())
    SetItemIndex(FItemIndex + 1);
}
void TCustomColorSelector::SelectPrevious()
{
  if (FItemIndex - 1 >= 0)
    SetItemIndex(FItemIndex - 1);
}
void TCustomColorSelector::HotNext()
{
  if (FItemHot + 1 < FItems->Count())
    SetItemHot(FItemHot + 1);
}
void TCustomColorSelector::HotPrevious()
{
  if (FItemHot - 1 >= 0)
    SetItemHot(FItemHot - 1);
}

void TCustomColorSelector::HandleKey(uint16_t Key, bool EditorEnabled, bool DroppedDown)
{
  // The navigation key codes from VK_PRIOR to VK_DOWN are consecutive, so two comparisons turn
  // away other keys.
  if (!Enabled() || Key < VK_PRIOR || Key > VK_DOWN)
    return;
  // With the window closed, up and down move by one box. With it open they move by a row: in ten
  // columns, down from box 3 goes to 13, while up would reach -7 and leaves the selection alone.
  // If no box is selected, both directions start at box 0.
  const auto Vertical = [&](int32_t Step) {
    if (!DroppedDown) {
      Step < 0 ? SelectPrevious() : SelectNext();
      return;
    }
    const int32_t Target = FItemIndex < 0 ? 0 : FItemIndex + Step * FColumns;
    if (ValidIndex(Target))
      SetItemIndex(Target);
  };
  switch (Key) {
  case VK_PRIOR:
  case VK_HOME:
    SelectFirst();
    break;
  case VK_NEXT:
  case VK_END:
    SelectLast();
    break;
  case VK_LEFT:
  case VK_RIGHT:
    // With a typing editor and the window closed the arrows belong to the
    // editor's caret.
    if (EditorEnabled && !DroppedDown)
      break;
    Key == VK_LEFT ? SelectPrevious() : SelectNext();
    break;
  case VK_UP:
    Vertical(-1);
    break;
  case VK_DOWN:
    Vertical(1);
    break;
  default:
    break;
  }
}

void TCustomColorSelector::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomColorSelectorPanel::MouseMove(Shift, X, Y);
  const int32_t I = ItemAtPos(X, Y);
  // A disabled box counts as no box, so moving onto one removes the hot mark from the box before
  // it.
  const int32_t Hot = BoxEnabled(I) ? I : -1;
  if (Hot != FItemHot)
    SetItemHot(Hot);
}

void TCustomColorSelector::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
  const int32_t I = ItemAtPos(X, Y);
  // A release outside the boxes or on a disabled one keeps the selection.
  if (BoxEnabled(I))
    SetItemIndex(I);
}

void TCustomColorSelector::MouseLeave()
{
  TRurCustomColorSelectorPanel::MouseLeave();
  // No further move arrives once the pointer has left, so the hot mark must be cleared here.
  SetItemHot(-1);
}
