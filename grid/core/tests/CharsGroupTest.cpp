// The small operations that go with the grid's character and key-release
// handling: which fixed cells hover, whether a handler draws the cell
// borders, and the floating footer's panel and canvas.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/FooterPanel.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

TEST(CharsGroup, HoverFixedCellByTheSetting)
{
  EnsureQtApplication();
  // Two fixed columns and one fixed row; cells (col, row).
  struct Case {
    THoverFixedCells Setting;
    bool FixedCol, FixedRow, Corner, Normal;
  };
  for (const Case& C : {Case{hfNone, false, false, false, false}, Case{hfAll, true, true, true, false},
                        Case{hfFixedColumns, true, false, true, false}, Case{hfFixedRows, false, true, true, false}}) {
    SCOPED_TRACE(static_cast<int>(C.Setting));
    TZurEvoderOzod G(nullptr);
    G.SetColCount(5);
    G.SetRowCount(5);
    G.SetFixedCols(2);
    G.SetHoverFixedCells(C.Setting);
    EXPECT_EQ(G.HoverFixedCell(1, 3), C.FixedCol);
    EXPECT_EQ(G.HoverFixedCell(3, 0), C.FixedRow);
    EXPECT_EQ(G.HoverFixedCell(0, 0), C.Corner);
    EXPECT_EQ(G.HoverFixedCell(3, 3), C.Normal);
  }
}

TEST(CharsGroup, CustomCellBorderFollowsTheHandler)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  EXPECT_FALSE(G.HasCustomCellBorder());
  G.OnGetCellBorder = [](TObject*, int32_t, int32_t, TPen*, TCellBorders&) {};
  EXPECT_TRUE(G.HasCustomCellBorder());
  G.OnGetCellBorder = nullptr;
  EXPECT_FALSE(G.HasCustomCellBorder());
}

TEST(CharsGroup, FooterPanelAndItsCanvas)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  ASSERT_NE(G.GetFooterPanel(), nullptr);
  EXPECT_EQ(G.GetFooterPanel(), G.FooterPanel());
  EXPECT_EQ(G.GetFooterCanvas(), G.GetFooterPanel()->Canvas());
}
