// Node buttons and tree lines as painted: the button of each node at its
// level, plus for contracted and minus for open, and the tree's lines in
// the tree colour.
#include "grid/core/tests/PaintedGrid.h"

#include "grid/core/CellNode.h"

#include "grid/base/GridBehaviour.h"
#include "platform/Bitmap.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Column 0 wide enough for two levels; nodes at rows 1 (rows 1-5) and 2
// (rows 2-3), row 6 outside any node.
struct TTreeGrid : TPaintedGrid {
  TTreeGrid() : TPaintedGrid(200, 7 * 20)
  {
    SetColCount(2);
    SetRowCount(7);
    SetDefaultRowHeight(20);
    for (int32_t R = 0; R < 7; ++R)
      SetRowHeights(R, 20);
    SetColWidths(0, 60);
    SetColWidths(1, 140);
    for (int32_t R = 1; R < 7; ++R)
      SetCells(1, R, QStringLiteral("row %1").arg(R));
    AddNode(1, 5);
    AddNode(2, 2);
    CellNode()->SetTreeColor(0x000000FF); // red, to be found
    CellNode()->SetShowTreeFull(false);
  }
};

int RedIn(const QImage& I, const TRect& R)
{
  int N = 0;
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X)
      N += I.pixel(X, Y) == qRgb(0xFF, 0, 0) ? 1 : 0;
  return N;
}

int DarkIn(const QImage& I, const TRect& R)
{
  int N = 0;
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X) {
      const QRgb C = I.pixel(X, Y);
      N += qRed(C) < 0x40 && qGreen(C) < 0x40 && qBlue(C) < 0x40 ? 1 : 0;
    }
  return N;
}

TEST(TreePaint, ButtonsAndLines)
{
  TTreeGrid G;
  const QImage Open = G.Painted();
  // Level 1's trunk (indent 12: about 8 pixels in) runs past the inner
  // node's rows down to the outer node's last row; level 2's ends at row 3.
  auto Trunk = [&](int32_t Row, int32_t From, int32_t To) {
    const TRect C = G.CellRect(0, Row);
    return RedIn(Open, TRect{C.Left + From, C.Top, C.Left + To, C.Bottom});
  };
  for (const int32_t R : {3, 4, 5})
    EXPECT_GE(Trunk(R, 5, 10), 10) << R;
  EXPECT_GE(Trunk(3, 17, 22), 5);
  EXPECT_EQ(Trunk(4, 17, 22), 0);
  EXPECT_EQ(RedIn(Open, G.CellRect(0, 6)), 0); // outside any node

  // The XP button left in the outer node's row: a minus (one bar), a plus
  // (two) once contracted.
  const TRect Node = G.CellRect(0, 1);
  const TRect Button{Node.Left + 2, Node.Top + 2, Node.Left + 18, Node.Bottom - 2};
  const int OpenDark = DarkIn(Open, Button);
  EXPECT_GE(OpenDark, 4);
  G.ContractNode(1);
  const QImage Closed = G.Painted();
  EXPECT_GE(DarkIn(Closed, Button), OpenDark + 3);
  EXPECT_EQ(RedIn(Closed, G.CellRect(0, 2)), 0); // row 2 is now row 6, outside
}

} // namespace

namespace {

// A 12 x 12 glyph: a blue 4 x 4 square on a ground the drawing replaces
// (the colour of its top-left pixel).
std::unique_ptr<TBitmap> NodeGlyph()
{
  auto B = std::make_unique<TBitmap>(12, 12);
  B->Canvas()->Brush()->SetColor(clFuchsia);
  B->Canvas()->FillRect(TRect{0, 0, 12, 12});
  B->Canvas()->Brush()->SetColor(clBlue);
  B->Canvas()->FillRect(TRect{4, 4, 8, 8});
  return B;
}

} // namespace

// Rows selected apart from one another with whole-row selection: a node
// glyph's ground takes the selection colour in a selected row, the cell's
// colour elsewhere.
TEST(TreePaint, NodeGlyphsOfDisjunctlySelectedRowsStandOnTheSelectionColour)
{
  TTreeGrid G;
  G.SetFixedCols(0);
  G.SetColor(clWhite);
  G.SetSelectionColor(0x00E0C0A0);
  const auto Glyph = NodeGlyph();
  G.CellNode()->SetNodeType(cnGlyph);
  G.CellNode()->SetContractGlyph(Glyph.get());
  G.CellNode()->SetExpandGlyph(Glyph.get());
  G.SetOptions(G.Options() | GridOptionBit(goRowSelect));
  G.MouseActions()->SetDisjunctRowSelect(true);
  G.SetRow(6);
  G.SetRowSelect(6, false);
  G.SetRowSelect(1, true);
  const QImage I = G.Painted();
  const TRect Selected = G.CellRect(0, 1), Plain = G.CellRect(0, 2);
  EXPECT_GT(CountColor(I, clBlue, Selected), 0); // the glyph is there
  EXPECT_GT(CountColor(I, clBlue, Plain), 0);
  // The glyph's ground, all of it but the blue square, is the selection
  // colour itself (the row away from the current one is a shade darker).
  EXPECT_EQ(CountColor(I, G.SelectionColor(), Selected), 12 * 12 - 4 * 4);
  EXPECT_EQ(CountColor(I, clWhite, Selected), 0);
  EXPECT_EQ(CountColor(I, G.SelectionColor(), Plain), 0);
  EXPECT_GT(CountColor(I, clWhite, Plain), 20);
}
