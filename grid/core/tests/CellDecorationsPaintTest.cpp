// What a cell shows besides its text and graphic: the selection's text
// colour by row and column selection, wallpaper in the cells, the
// selection rectangle with its resizer, and a cell's own scroll bar.
#include "grid/core/ZurEvoderOzod.h"

#include "PaintedGrid.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/BackGround.h"
#include "platform/Bitmap.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Pixels that are plainly red: the selection text colour the tests set.
int32_t DecoRedPixels(const QImage& I, const TRect& R)
{
  int32_t N = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) {
      const QRgb P = I.pixel(X, Y);
      N += qRed(P) > 160 && qGreen(P) < 110 && qBlue(P) < 110 ? 1 : 0;
    }
  return N;
}

// Cols x Rows cells of W x H pixels (and their grid lines) filling the
// grid, no focus rectangle.
struct TDecoGrid : TPaintedGrid {
  TDecoGrid(int32_t Cols, int32_t Rows, int32_t W, int32_t H) : TPaintedGrid(Cols * (W + 1), Rows * (H + 1))
  {
    SetColCount(Cols);
    SetRowCount(Rows);
    SetDefaultColWidth(W);
    SetDefaultRowHeight(H);
    SetHideFocusRect(true);
  }
};

// Five columns of 60, eight rows of 24, "WWW" in every normal cell in a
// large bold font; selected text is red on a pale ground.
struct TDecoTextGrid : TDecoGrid {
  TDecoTextGrid() : TDecoGrid(5, 8, 60, 24)
  {
    Font()->SetSize(14);
    Font()->SetStyle(FontStyleBit(fsBold));
    for (int32_t R = 1; R < 8; ++R)
      for (int32_t C = 1; C < 5; ++C)
        SetCells(C, R, QStringLiteral("WWW"));
    SetSelectionColor(0x00FFF0D0);
    SetSelectionTextColor(0x000000FF);
  }
  bool RedText(int32_t ACol, int32_t ARow) { return DecoRedPixels(Painted(), CellRect(ACol, ARow)) > 10; }
};

} // namespace

// With whole rows selected, the rows that are selected draw their text in
// the selection text colour: under disjunct row selection the rows marked,
// whichever is current; otherwise the rows of the selection.
TEST(CellDecorationsPaint, SelectedRowsDrawTheirTextInTheSelectionTextColour)
{
  struct Case {
    const char* Name;
    bool Disjunct;
    std::vector<int32_t> Selected; // rows that must show red text
    std::vector<int32_t> Plain;    // rows that must not
  };
  for (const Case& C :
       {Case{"disjunct rows", true, {2, 4}, {1, 3, 5}}, Case{"range of rows", false, {2, 3, 4}, {1, 5}}}) {
    SCOPED_TRACE(C.Name);
    TDecoTextGrid G;
    G.SetOptions(G.Options() | GridOptionBit(goRowSelect) | GridOptionBit(goRangeSelect));
    if (C.Disjunct) {
      G.MouseActions()->SetDisjunctRowSelect(true);
      G.SetRow(1);
      G.SetRowSelect(1, false); // moving there marked it
      G.SetRowSelect(2, true);
      G.SetRowSelect(4, true);
    } else {
      G.SetSelection(TGridRect{1, 2, 4, 4});
    }
    for (const int32_t R : C.Selected)
      EXPECT_TRUE(G.RedText(2, R)) << R;
    for (const int32_t R : C.Plain)
      EXPECT_FALSE(G.RedText(2, R)) << R;
  }
}

// Under disjunct column selection the cells of a selected row whose
// column is not selected draw their text in the grid's font colour.
TEST(CellDecorationsPaint, ColumnsOutsideADisjunctSelectionKeepTheirTextColour)
{
  TDecoTextGrid G;
  G.SetOptions(G.Options() | GridOptionBit(goRowSelect));
  G.MouseActions()->SetDisjunctColSelect(true);
  G.SetRow(3);
  G.SetColSelect(2, true);
  EXPECT_TRUE(G.RedText(2, 3));
  EXPECT_TRUE(G.RedText(2, 5)); // the whole column
  EXPECT_FALSE(G.RedText(1, 3));
  EXPECT_FALSE(G.RedText(3, 3));
  EXPECT_FALSE(G.RedText(3, 5));
}

namespace {

constexpr TColor WallGround = 0x00F0E0C0, WallMark = 0x00804000;

// A 16 x 12 tile: a dark 6 x 6 square in its top-left corner.
std::unique_ptr<TBitmap> WallTile()
{
  auto B = std::make_unique<TBitmap>(16, 12);
  B->Canvas()->Brush()->SetColor(WallGround);
  B->Canvas()->FillRect(TRect{0, 0, 16, 12});
  B->Canvas()->Brush()->SetColor(WallMark);
  B->Canvas()->FillRect(TRect{0, 0, 6, 6});
  return B;
}

// Four columns of 40 and four rows of 20, one fixed of each, no text.
struct TDecoWallGrid : TDecoGrid {
  TDecoWallGrid() : TDecoGrid(4, 4, 40, 20) { BackGround()->SetBitmap(WallTile().get()); }
};

} // namespace

// The wallpaper reaches the fixed cells, the normal cells or both as the
// background's cell setting says; a cell with its own colour and a
// selected cell keep their colour.
TEST(CellDecorationsPaint, WallpaperFillsTheCellsItsSettingNames)
{
  struct Case {
    TBackGroundCells Cells;
    TBackGroundDisplay Display;
    bool InFixed, InNormal;
  };
  for (const Case& C : {Case{bcNormal, bdTile, false, true}, Case{bcFixed, bdTile, true, false},
                        Case{bcAll, bdTile, true, true}, Case{bcAll, bdFixed, true, true}}) {
    SCOPED_TRACE(std::to_string(C.Cells) + "/" + std::to_string(C.Display));
    TDecoWallGrid G;
    G.BackGround()->SetCells(C.Cells);
    G.BackGround()->SetDisplay(C.Display);
    // The fixed picture over the whole grid.
    G.BackGround()->SetLeft(0);
    G.BackGround()->SetTop(0);
    TBitmap Big(4 * 41, 4 * 21);
    if (C.Display == bdFixed) {
      Big.Canvas()->Brush()->SetColor(WallMark);
      Big.Canvas()->FillRect(TRect{0, 0, Big.Width(), Big.Height()});
      G.BackGround()->SetBitmap(&Big);
    }
    G.SetColors(3, 3, clYellow);
    G.SetOptions(G.Options() | GridOptionBit(goRangeSelect));
    G.SetSelection(TGridRect{1, 2, 2, 2});
    const QImage I = G.Painted();
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(2, 0)) > 0, C.InFixed);
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(0, 2)) > 0, C.InFixed);
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(1, 1)) > 0, C.InNormal);
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(3, 1)) > 0, C.InNormal);
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(3, 3)), 0); // own colour
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(1, 2)), 0); // selected
    EXPECT_EQ(CountColor(I, WallMark, G.CellRect(2, 2)), 0);
  }
}

// Tiles in the cells follow each cell's place in the grid: a cell starts
// its tile at the summed widths (heights) of the cells before it from the
// first cell the background covers, modulo the tile, one pixel above and
// left of its area.
TEST(CellDecorationsPaint, WallpaperTilesFollowTheCellsPlaceInTheGrid)
{
  TDecoWallGrid G;
  G.SetSelection(TGridRect{3, 3, 3, 3});
  const QImage I = G.Painted();
  struct Case {
    int32_t Col, Row;
    int32_t PhaseX, PhaseY; // the widths and heights before the cell
  };
  for (const Case& C : {Case{1, 1, 0, 0}, Case{2, 1, 40, 0}, Case{1, 2, 0, 20}, Case{2, 2, 40, 20}}) {
    SCOPED_TRACE(std::to_string(C.Col) + "," + std::to_string(C.Row));
    const TRect R = G.CellRect(C.Col, C.Row);
    // The cell's area starts one pixel in (grid line width 1); the tiles
    // one pixel before that, at the cell rectangle's corner.
    for (int32_t DY = 1; DY < R.Height() - 1; ++DY)
      for (int32_t DX = 1; DX < R.Width() - 1; ++DX) {
        const int32_t TX = (DX + C.PhaseX) % 16, TY = (DY + C.PhaseY) % 12;
        const TColor Want = TX < 6 && TY < 6 ? WallMark : WallGround;
        ASSERT_EQ(PixelOf(I, R.Left + DX, R.Top + DY), Want & 0xFFFFFF) << DX << "," << DY;
      }
  }
}

namespace {

// Five columns of 50 and six rows of 22, no text, the selection columns
// 1-3 and rows 2-4.
struct TDecoSelGrid : TDecoGrid {
  TDecoSelGrid() : TDecoGrid(5, 6, 50, 22)
  {
    SetOptions(Options() | GridOptionBit(goRangeSelect));
    SetSelection(TGridRect{1, 2, 3, 4});
  }
  int32_t Black(const QImage& I, const TRect& R) { return CountColor(I, clBlack, R); }
};

} // namespace

// The selection rectangle outlines the selection's outer edges only; the
// resizer is a filled square, 4 pixels, in the bottom-right cell's corner.
TEST(CellDecorationsPaint, TheSelectionRectangleOutlinesTheSelection)
{
  TDecoSelGrid G;
  const QImage Before = G.Painted();
  EXPECT_EQ(G.Black(Before, TRect{G.CellRect(1, 1).Left, G.CellRect(1, 1).Top, G.Width(), G.Height()}), 0);

  G.SetSelectionRectangle(true);
  QImage I = G.Painted();
  const TRect TL = G.CellRect(1, 2), BR = G.CellRect(3, 4), Mid = G.CellRect(2, 3);
  // Left and right edges: a vertical band at each side of the selection,
  // over its whole height.
  for (const int32_t Row : {2, 3, 4}) {
    SCOPED_TRACE(Row);
    const TRect L = G.CellRect(1, Row), R = G.CellRect(3, Row);
    EXPECT_GE(G.Black(I, TRect{L.Left - 1, L.Top + 3, L.Left + 3, L.Bottom - 3}), L.Height() - 6);
    EXPECT_GE(G.Black(I, TRect{R.Right - 3, R.Top + 3, R.Right + 1, R.Bottom - 3}), R.Height() - 6);
  }
  // Top and bottom edges along the selection's width.
  for (const int32_t Col : {1, 2, 3}) {
    SCOPED_TRACE(Col);
    const TRect T = G.CellRect(Col, 2), B = G.CellRect(Col, 4);
    EXPECT_GE(G.Black(I, TRect{T.Left + 3, T.Top - 1, T.Right - 3, T.Top + 3}), T.Width() - 6);
    EXPECT_GE(G.Black(I, TRect{B.Left + 3, B.Bottom - 3, B.Right - 3, B.Bottom + 1}), B.Width() - 6);
  }
  // Nothing inside: the middle cell, and the inner sides of the corner
  // cells.
  EXPECT_EQ(G.Black(I, Mid), 0);
  EXPECT_EQ(G.Black(I, TRect{TL.Left + 4, TL.Top + 4, TL.Right, TL.Bottom}), 0);
  // Nothing outside.
  EXPECT_EQ(G.Black(I, G.CellRect(4, 3)), 0);
  EXPECT_EQ(G.Black(I, G.CellRect(2, 1)), 0);
  EXPECT_EQ(G.Black(I, G.CellRect(2, 5)), 0);
  // The cell's text area ends inside its one-pixel grid line.
  const TRect Corner{BR.Right - 5, BR.Bottom - 5, BR.Right - 1, BR.Bottom - 1};
  EXPECT_LT(G.Black(I, Corner), 16);

  G.SetSelectionResizer(true);
  I = G.Painted();
  EXPECT_EQ(G.Black(I, Corner), 16);
  EXPECT_EQ(G.Black(I, TRect{BR.Left + 4, BR.Top + 4, BR.Right - 6, BR.Bottom - 6}), 0);
}

namespace {

// Lines of text, one row tall enough for three of them, a cell scroll bar
// in cell (1, 1).
struct TDecoScrollGrid : TDecoGrid {
  TDecoScrollGrid() : TDecoGrid(3, 3, 120, 60)
  {
    SetMultilinecells(true);
    SetCells(1, 1, QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven"));
    AddScrollBar(1, 1, false);
  }
  QImage Cell(int32_t C, int32_t R)
  {
    const TRect B = CellRect(C, R);
    return Painted().copy(B.Left, B.Top, B.Width(), B.Height());
  }
};

// The first row of the image with a pixel darker than mid grey left of
// column Right.
int32_t DecoFirstInkRow(const QImage& I, int32_t Right)
{
  for (int32_t Y = 0; Y < I.height(); ++Y)
    for (int32_t X = 0; X < Right; ++X)
      if (qGray(I.pixel(X, Y)) < 100)
        return Y;
  return -1;
}

} // namespace

// A cell scroll bar whose page is less than its range is painted at the
// cell's right edge; the text keeps out of it and is drawn from the scroll
// position on, kept inside the cell.
TEST(CellDecorationsPaint, ACellScrollBarIsPaintedAndScrollsTheText)
{
  TDecoScrollGrid G;
  G.SetRow(2);
  const int32_t BarW = 17;
  const QImage Shown = G.Cell(1, 1);
  const int32_t W = Shown.width(), H = Shown.height();
  EXPECT_GOLDEN(Shown, QStringLiteral("cell_scroll_bar"), 16, 40);
  // The strip at the right (inside the cell's grid line) is the bar's:
  // the same without the text, different without the bar.
  const auto StripOf = [&](const QImage& I) { return I.copy(W - 1 - BarW, 1, BarW, H - 2); };
  const QImage Strip = StripOf(Shown);
  const String Text = G.Cells(1, 1);
  G.SetCells(1, 1, String());
  EXPECT_EQ(StripOf(G.Cell(1, 1)), Strip);
  G.SetCells(1, 1, Text);

  // Scrolled by 10: what showed 10 rows lower now shows here; the cell
  // above stays empty.
  const int32_t TextW = W - BarW - 2;
  const int32_t Top = DecoFirstInkRow(Shown, TextW);
  ASSERT_GT(Top, 0);
  G.SetScrollPosition(1, 1, 10);
  const QImage Scrolled = G.Cell(1, 1);
  EXPECT_EQ(Scrolled.copy(0, 1, TextW, H - 12), Shown.copy(0, 11, TextW, H - 12));
  const TRect Above = G.CellRect(1, 0);
  EXPECT_EQ(DecoFirstInkRow(G.Painted().copy(Above.Left + 2, Above.Top + 2, Above.Width() - 4, Above.Height() - 4),
                            Above.Width() - 4),
            -1);

  // At the end of the range the thumb stands at the bottom.
  G.SetScrollPosition(1, 1, 100);
  EXPECT_NE(StripOf(G.Cell(1, 1)), Strip);

  // A page as large as the range: no bar, the text from the top again.
  G.SetScrollProp(1, 1, TScrollProp{100, 100});
  const QImage NoBar = G.Cell(1, 1);
  EXPECT_NE(StripOf(NoBar), Strip);
  EXPECT_EQ(DecoFirstInkRow(NoBar, TextW), Top);
}
