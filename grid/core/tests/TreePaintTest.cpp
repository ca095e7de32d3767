// Node buttons and tree lines as painted: the button of each node at its
// level, plus for contracted and minus for open, and the tree's lines in
// the tree colour.
#include "grid/core/tests/PaintedGrid.h"

#include "grid/core/CellNode.h"

#include <gtest/gtest.h>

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
