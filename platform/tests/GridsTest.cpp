// The framework's grid without a window: geometry, counts, the current cell
// and the selection, keys and wheel, moving and deleting rows and columns,
// the paint pass and the streamed sizes.
#include "platform/Grids.h"

#include "QtTestApp.h"

#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/StringGridCells.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the protected hooks to the tests and records what reaches them.
class TTestGrid : public TStringGrid {
public:
  explicit TTestGrid(TComponent* AOwner = nullptr) : TStringGrid(AOwner) {}
  using TCustomGrid::DeleteColumn;
  using TCustomGrid::DeleteRow;
  using TCustomGrid::DoMouseWheelDown;
  using TCustomGrid::DoMouseWheelUp;
  using TCustomGrid::KeyDown;
  using TCustomGrid::MoveColumn;
  using TCustomGrid::MoveRow;

  // Holds the arguments of one DrawCell call by value, so a test can check them after the paint
  // has ended.
  struct TDrawn {
    int32_t Col, Row;
    TRect Rect;
    TGridDrawState State;
  };
  // Grows with every paint, in the order the cells are visited, until a test clears it. Window
  // tests clear it just before the step they watch.
  std::vector<TDrawn> Drawn;
  int32_t TopLeftChanges = 0;

  // Lets Paint run without a window by pointing the grid's canvas at Image. Image must stay alive
  // until Release, because the canvas is given its address.
  void PaintInto(QImage& Image)
  {
    Canvas()->BindImage(&Image);
    Paint();
    Canvas()->Release();
  }
  // Key is a copy here, so a handler that sets it to 0 changes nothing in the caller.
  void Press(uint16_t Key, TShiftState Shift = 0) { KeyDown(Key, Shift); }

protected:
  // Records first and then draws as usual, so one paint can be checked by its calls and by its
  // pixels.
  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState) override
  {
    Drawn.push_back({ACol, ARow, ARect, AState});
    TStringGrid::DrawCell(ACol, ARow, ARect, AState);
  }
  void TopLeftChanged() override
  {
    ++TopLeftChanges;
    TStringGrid::TopLeftChanged();
  }
};

// A grid whose client area is W x H: no border, scroll bars as given.
void Shape(TTestGrid& G, int32_t W, int32_t H, TScrollStyle Bars = ssNone)
{
  G.SetBorderStyle(bsNone);
  G.SetScrollBars(Bars);
  G.SetBounds(0, 0, W, H);
}

// Joins the texts of a row into one string, with a dot for an empty cell so that a gap stays
// visible: "a", empty, "c" gives "a.c".
std::string Texts(const TStringGrid& G, int32_t Row)
{
  std::string S;
  for (int32_t C = 0; C < G.ColCount(); ++C)
    S += G.Cells(C, Row).isEmpty() ? "." : G.Cells(C, Row).toStdString();
  return S;
}

} // namespace

TEST(Grids, CellGeometry)
{
  TTestGrid G;
  Shape(G, 200, 100);
  G.SetColCount(6);
  G.SetRowCount(8);
  G.SetDefaultColWidth(40);
  G.SetDefaultRowHeight(20);
  G.SetGridLineWidth(1);
  // One column differs from the default, so a position worked out as index times width would be
  // wrong from column 3 on: 82 + 50 + 1 = 133, not 123.
  G.SetColWidths(2, 50);
  // Columns: 0 at 0, 1 at 41, 2 at 82 (50 wide), 3 at 133, 4 at 174 (partly).
  EXPECT_EQ(G.CellRect(0, 0), (TRect{0, 0, 40, 20}));
  // Each cell before adds its size and one line: left is 40 + 1 + 40 + 1 = 82, top is 20 + 1 = 21.
  // Right and bottom leave out the cell's own line.
  EXPECT_EQ(G.CellRect(2, 1), (TRect{82, 21, 132, 41}));
  // The rectangle of a partly shown cell is not cut at the client edge: it ends at 214 although
  // the area is 200 wide.
  EXPECT_EQ(G.CellRect(4, 1), (TRect{174, 21, 214, 41}));
  // Column 5 would start at 215, past the client area, and a cell out of view has an empty
  // rectangle.
  EXPECT_EQ(G.CellRect(5, 1), TRect{});
  // Counts columns 1 to 3: neither the fixed column nor the partly shown column 4 is included.
  EXPECT_EQ(G.VisibleColCount(), 3);
  EXPECT_EQ(G.VisibleRowCount(), 3); // rows 1..3 end at 83, row 4 ends at 104

  struct Hit {
    int32_t X, Y, Col, Row;
  };
  // The pixel of a grid line belongs to the cell before it, so (40, 20) is still cell (0, 0).
  // Partly shown cells are hit too. A point outside on one axis gives -1 for that axis alone: (5,
  // 100) lies just below the 100 pixels but keeps column 0.
  for (const Hit& H : {Hit{0, 0, 0, 0}, Hit{40, 20, 0, 0}, Hit{41, 21, 1, 1}, Hit{133, 99, 3, 4}, Hit{199, 5, 4, 0},
                       Hit{-1, 5, -1, 0}, Hit{5, 100, 0, -1}}) {
    SCOPED_TRACE(std::to_string(H.X) + "," + std::to_string(H.Y));
    const TGridCoord C = G.MouseCoord(H.X, H.Y);
    EXPECT_EQ(C.X, H.Col);
    EXPECT_EQ(C.Y, H.Row);
  }

  // Scrolled: the fixed column stays, column 3 follows it.
  G.SetLeftCol(3);
  EXPECT_EQ(G.CellRect(3, 0), (TRect{41, 0, 81, 20}));
  EXPECT_EQ(G.CellRect(2, 0), TRect{});
  EXPECT_EQ(G.LeftCol(), 3);
  // The fixed column and its line take 41 pixels, columns 3 to 5 another 3 * 41 = 123, together
  // 164 of 200. Column 2 would add 51 and make 215, so 3 is the furthest left column needed.
  G.SetLeftCol(99); // clamped so that the last column shows entirely
  EXPECT_EQ(G.LeftCol(), 3);
}

TEST(Grids, CountsKeepTheFixedCellsBelowThem)
{
  TTestGrid G;
  EXPECT_EQ(G.ColCount(), 5);
  EXPECT_EQ(G.FixedRows(), 1);
  // A fixed count out of range throws, unlike a row count, where 0 is quietly raised to 1 below.
  EXPECT_THROW(G.SetFixedRows(5), EInvalidGridOperation);
  EXPECT_THROW(G.SetFixedCols(-1), EInvalidGridOperation);
  G.SetRowCount(1); // no normal row left: the fixed row goes
  EXPECT_EQ(G.FixedRows(), 0);
  G.SetRowCount(0);
  EXPECT_EQ(G.RowCount(), 1);
  G.SetRowCount(10);
  G.SetFixedRows(2);
  // Row 9 is the last of ten, so cutting the count to 4 leaves the current row outside and it has
  // to fall back to row 3.
  G.SetRow(9);
  G.SetRowCount(4); // the current row moves into the grid
  EXPECT_EQ(G.Row(), 3);
  EXPECT_EQ(G.RowHeights(3), 24);
  EXPECT_EQ(G.RowHeights(7), 24); // outside: the default
}

TEST(Grids, CurrentCellAsksSelectCell)
{
  TTestGrid G;
  Shape(G, 400, 400);
  G.SetRowCount(10);
  std::vector<std::pair<int32_t, int32_t>> Asked;
  // Notes each question before answering it, so that refused moves are listed as well. Row 5 is
  // the one refused.
  G.OnSelectCell = [&](TObject*, int32_t C, int32_t R, bool& Can) {
    Asked.emplace_back(C, R);
    Can = R != 5;
  };
  G.SetRow(4);
  EXPECT_EQ(G.Row(), 4);
  G.SetRow(5); // refused
  EXPECT_EQ(G.Row(), 4);
  G.SetCol(0); // fixed: clamped to the first normal column, which is current
  EXPECT_EQ(G.Col(), 1);
  // SetCol(0) leaves no third entry: it ends as column 1, which is already current, so there is no
  // move to ask about.
  EXPECT_EQ(Asked, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {1, 5}}));
  // The rectangle reads left, top, right, bottom. Its bottom, row 5, becomes the current row even
  // though the handler would refuse it.
  G.SetSelection(TGridRect{2, 2, 3, 5}); // set directly, not asked
  EXPECT_EQ(G.Row(), 5);
  EXPECT_EQ(G.Selection(), (TGridRect{2, 2, 3, 5}));
}

TEST(Grids, KeysMoveAndExtend)
{
  TTestGrid G;
  // Without grid lines, five rows of the default 24 pixels fit exactly: the fixed row and four
  // normal ones. A page is therefore four rows, which takes Page Down from row 1 to 5 and Page Up
  // from 19 to 15.
  Shape(G, 400, 24 * 5);
  G.SetGridLineWidth(0);
  G.SetColCount(6);
  G.SetRowCount(20);
  // Col, Row and Sel are what the grid must show after the key. The steps share one grid, so each
  // starts where the one before ended, and a step added or removed shifts the expectations after
  // it.
  struct Step {
    const char* What;
    uint16_t Key;
    TShiftState Shift;
    int32_t Col, Row;
    TGridRect Sel;
  };
  // Shift keeps the anchor and moves only the current cell: from (2, 2), Shift+Down and
  // Shift+Right reach (3, 3) with the selection {2, 2, 3, 3}. The plain Up that follows drops it
  // to the single cell (3, 2).
  const Step Steps[] = {
      {"down", VK_DOWN, 0, 1, 2, {1, 2, 1, 2}},
      {"right", VK_RIGHT, 0, 2, 2, {2, 2, 2, 2}},
      {"shift down extends", VK_DOWN, ssShift, 2, 3, {2, 2, 2, 3}},
      {"shift right extends", VK_RIGHT, ssShift, 3, 3, {2, 2, 3, 3}},
      {"up moves the anchor", VK_UP, 0, 3, 2, {3, 2, 3, 2}},
      {"end", VK_END, 0, 5, 2, {5, 2, 5, 2}},
      {"home", VK_HOME, 0, 1, 2, {1, 2, 1, 2}},
      {"ctrl end", VK_END, ssCtrl, 1, 19, {1, 19, 1, 19}},
      {"down at the end stays", VK_DOWN, 0, 1, 19, {1, 19, 1, 19}},
      {"ctrl home", VK_HOME, ssCtrl, 1, 1, {1, 1, 1, 1}},
      {"page down", VK_NEXT, 0, 1, 5, {1, 5, 1, 5}},
      {"left at the fixed column stays", VK_LEFT, 0, 1, 5, {1, 5, 1, 5}},
      // A Tab handed to the key handling moves on with or without goTabs,
      // which only decides whether the grid takes Tab from the keyboard.
      {"tab without goTabs", VK_TAB, 0, 2, 5, {2, 5, 2, 5}},
      {"alt tab stays", VK_TAB, ssAlt, 2, 5, {2, 5, 2, 5}},
      {"shift tab goes back without extending", VK_TAB, ssShift, 1, 5, {1, 5, 1, 5}},
      {"shift tab at the first column goes to the row above's last", VK_TAB, ssShift, 5, 4, {5, 4, 5, 4}},
      {"ctrl end", VK_END, ssCtrl, 5, 19, {5, 19, 5, 19}},
      {"tab in the last cell goes to the first row", VK_TAB, 0, 1, 1, {1, 1, 1, 1}},
      {"shift tab in the first cell goes to the last", VK_TAB, ssShift, 5, 19, {5, 19, 5, 19}},
      {"page up", VK_PRIOR, 0, 5, 15, {5, 15, 5, 15}},
      {"home again", VK_HOME, 0, 1, 15, {1, 15, 1, 15}},
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.What);
    G.Press(S.Key, S.Shift);
    EXPECT_EQ(G.Col(), S.Col);
    EXPECT_EQ(G.Row(), S.Row);
    EXPECT_EQ(G.Selection(), S.Sel);
  }
  // With goTabs on the same wrapping must hold: Tab from the last column, (5, 5), goes to (1, 6),
  // and Shift+Tab goes back.
  G.SetOptions(G.Options() | GridOptionBit(goTabs));
  G.SetRow(5);
  G.SetCol(5);
  G.Press(VK_TAB);
  EXPECT_EQ(G.Col(), 1);
  EXPECT_EQ(G.Row(), 6);
  G.Press(VK_TAB, ssShift);
  EXPECT_EQ(G.Col(), 5);
  EXPECT_EQ(G.Row(), 5);

  uint16_t Swallowed = VK_DOWN;
  // The handler gets the key by reference and runs before the grid acts on it, so setting it to 0
  // cancels the move and the row stays at 5.
  G.OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) { Key = 0; };
  G.Press(Swallowed);
  EXPECT_EQ(G.Row(), 5);
}

TEST(Grids, TheViewFollowsTheCurrentCell)
{
  TTestGrid G;
  Shape(G, 400, 24 * 5); // the fixed row and four normal rows
  G.SetGridLineWidth(0);
  G.SetRowCount(30);
  EXPECT_EQ(G.VisibleRowCount(), 4);
  // Row 4 is the last of the visible rows 1 to 4, so the view must stay and TopLeftChanged must
  // not be called.
  G.SetRow(4);
  EXPECT_EQ(G.TopRow(), 1);
  EXPECT_EQ(G.TopLeftChanges, 0);
  // The view scrolls only as far as needed: row 5 becomes the last of four, which puts 5 - 4 + 1 =
  // 2 at the top.
  G.SetRow(5);
  EXPECT_EQ(G.TopRow(), 2);
  EXPECT_EQ(G.TopLeftChanges, 1);
  G.SetRow(29);
  EXPECT_EQ(G.TopRow(), 26);
  // A row above the view becomes the top row, whereas one below it becomes the bottom row.
  G.SetRow(3);
  EXPECT_EQ(G.TopRow(), 3);
  // The wheel moves the current row, not just the view: down goes from 3 to 4, and two turns up
  // reach 2. That is above top row 3, so the view follows.
  EXPECT_TRUE(G.DoMouseWheelDown(0, TPoint{}));
  EXPECT_EQ(G.Row(), 4);
  G.DoMouseWheelUp(0, TPoint{});
  G.DoMouseWheelUp(0, TPoint{});
  EXPECT_EQ(G.Row(), 2);
  EXPECT_EQ(G.TopRow(), 2);

  // Far jumps in a long grid land with the current row in view: last at
  // the bottom, first at the top.
  G.SetRowCount(600001);
  // The last row is 600000 and four rows fit, so the view holds 599997 to 600000.
  G.Press(VK_END, ssCtrl);
  EXPECT_EQ(G.Row(), 600000);
  EXPECT_EQ(G.TopRow(), 600000 - 3);
  G.SetRow(300000);
  EXPECT_EQ(G.TopRow(), 300000);
  // Row 300003 is the fourth visible row and needs no scrolling. The next one pushes the top on by
  // exactly one.
  G.SetRow(300003);
  EXPECT_EQ(G.TopRow(), 300000);
  G.SetRow(300004);
  EXPECT_EQ(G.TopRow(), 300001);
}

TEST(Grids, MovingAndDeletingCarryCellsAndSizes)
{
  TTestGrid G;
  G.SetColCount(4);
  G.SetRowCount(4);
  // Gives each cell its own letter, row by row: "abcd", "efgh", "ijkl", "mnop". The order of the
  // letters then shows where each row and column went.
  for (int32_t R = 0; R < 4; ++R)
    for (int32_t C = 0; C < 4; ++C)
      G.SetCells(C, R, QString(QChar(u'a' + R * 4 + C)));
  // An odd width marks column 1, so that its size can be followed through the moves and deletions.
  G.SetColWidths(1, 11);
  std::vector<std::string> Events;
  G.OnColumnMoved = [&](TObject*, int32_t F, int32_t T) {
    Events.push_back("col " + std::to_string(F) + ">" + std::to_string(T));
  };
  G.OnRowMoved = [&](TObject*, int32_t F, int32_t T) {
    Events.push_back("row " + std::to_string(F) + ">" + std::to_string(T));
  };
  G.SetCol(1);
  // The column is taken out and put in again at index 3, and those between close up: "abcd"
  // becomes "acdb".
  G.MoveColumn(1, 3);
  EXPECT_EQ(Texts(G, 0), "acdb");
  EXPECT_EQ(G.ColWidths(3), 11);
  EXPECT_EQ(G.Col(), 3); // the current cell moves with its column
  // The last row already has its columns reordered, from "mnop" to "mopn", when it moves up to
  // index 1.
  G.MoveRow(3, 1);
  EXPECT_EQ(Texts(G, 1), "mopn");
  // Removes the row just moved there, so the old row 1, "efgh" with its columns reordered, comes
  // back to index 1.
  G.DeleteRow(1);
  EXPECT_EQ(G.RowCount(), 3);
  EXPECT_EQ(Texts(G, 1), "eghf");
  // The columns after the deleted one shift left with their widths, so the width of 11 goes from
  // index 3 to 2.
  G.DeleteColumn(0);
  EXPECT_EQ(G.ColCount(), 3);
  EXPECT_EQ(Texts(G, 0), "cdb");
  EXPECT_EQ(G.ColWidths(2), 11);
  // Just the two moves are reported, since deleting a row or column raises neither event.
  EXPECT_EQ(Events, (std::vector<std::string>{"col 1>3", "row 3>1"}));
}

TEST(Grids, CellsBeyondAShrunkCountComeBack)
{
  TTestGrid G;
  G.SetCells(4, 2, QStringLiteral("kept"));
  G.SetColCount(3);
  TStringList Row;
  // Reading the row while the grid is narrow gives 3 strings: the text in column 4 is held but not
  // handed out.
  G.GetRows(2, Row);
  EXPECT_EQ(Row.Count(), 3);
  G.SetColCount(5);
  EXPECT_EQ(G.Cells(4, 2).toStdString(), "kept");
}

TEST(Grids, PaintVisitsEveryVisibleCellWithItsState)
{
  EnsureQtApplication();
  TTestGrid G;
  // With columns of 40 and rows of 20, columns 0 to 2 fill 120 pixels and column 3 shows its first
  // 10. Rows 0 to 2 fill the height of 60 exactly.
  Shape(G, 130, 60);
  G.SetGridLineWidth(0);
  G.SetDefaultColWidth(40);
  G.SetDefaultRowHeight(20);
  G.SetColCount(4);
  G.SetRowCount(4);
  G.SetCells(1, 1, QStringLiteral("x"));
  G.SetSelection(TGridRect{1, 1, 2, 1});
  QImage Img(130, 60, QImage::Format_RGB32);
  G.PaintInto(Img);
  std::vector<std::string> Seen;
  // Turns each call into a short text such as "1,1s", with f for fixed and s for selected, so one
  // comparison checks the cells, their order and their states.
  for (const auto& D : G.Drawn) {
    std::string S = std::to_string(D.Col) + "," + std::to_string(D.Row);
    if (D.State & GridDrawBit(gdFixed))
      S += "f";
    if (D.State & GridDrawBit(gdSelected))
      S += "s";
    Seen.push_back(S);
  }
  // Column 3 shows partly, row 3 not at all; the current cell (2, 1) is not
  // drawn selected without goDrawFocusSelected.
  EXPECT_EQ(Seen, (std::vector<std::string>{"0,0f", "1,0f", "2,0f", "3,0f", "0,1f", "1,1s", "2,1", "3,1", "0,2f", "1,2",
                                            "2,2", "3,2"}));
  // Four cells are drawn in each row, so index 5 is the second cell of the second row, (1, 1).
  EXPECT_EQ(G.Drawn[5].Rect, (TRect{40, 20, 80, 40}));
  const TColor Hl = ColorToRGB(clHighlight);
  // The point lies 5 pixels inside the selected cell (1, 1). The mask drops the alpha byte, so
  // only the colour counts.
  EXPECT_EQ(Img.pixel(45, 25) & 0xFFFFFFu, qRgb(GetRValue(Hl), GetGValue(Hl), GetBValue(Hl)) & 0xFFFFFFu);
}

TEST(Grids, SizesTravelThroughForms)
{
  TTestGrid A;
  A.SetColCount(3);
  A.SetColWidths(2, 99);
  A.SetRowHeights(0, 30);
  TMemoryStream S;
  WriteComponentToStream(S, &A);
  // Writing leaves the position behind the data, so it must go back to the start before reading.
  S.SetPosition(0);
  TTestGrid B;
  ReadComponentFromStream(S, &B);
  EXPECT_EQ(B.ColCount(), 3);
  EXPECT_EQ(B.ColWidths(2), 99);
  // A width that was not set must still read as the default after loading.
  EXPECT_EQ(B.ColWidths(1), 64);
  EXPECT_EQ(B.RowHeights(0), 30);
}

TEST(Grids, AnEmptyLargeGridHoldsNoCells)
{
  TTestGrid G;
  G.SetColCount(31);
  G.SetRowCount(6001);
  for (int32_t R = 0; R < G.RowCount(); ++R)
    G.SetCells(0, R, QString());
  // Writing empty text to all 6001 rows must take up no storage. The one text written next, in the
  // far corner, may add only its own row.
  EXPECT_EQ(G.CellStore().SlotCount(), 0);
  G.SetCells(30, 6000, QStringLiteral("last"));
  EXPECT_EQ(G.CellStore().RowsHeld(), 1);
}

// ---- On screen ---------------------------------------------------------------------

TEST(GridsOnScreen, ViewportPaintsScrollsAndTakesClicks)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(20, 20, 400, 300);
  auto* G = new TTestGrid(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 300, 200);
  G->SetGridLineWidth(0);
  G->SetRowCount(50);
  G->SetCells(1, 1, QStringLiteral("WWWW"));
  Form.Show();
  // Painting, scroll bar visibility and mouse events depend on a window that is really showing, so
  // the test stops if none appears.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));

  auto* Area = qobject_cast<QAbstractScrollArea*>(G->Handle());
  ASSERT_NE(Area, nullptr);
  QWidget* VP = Area->viewport();
  EXPECT_TRUE(Area->verticalScrollBar()->isVisible());
  // The bar counts rows, not pixels: its highest value is the top row at which the last row is
  // still entirely in view.
  EXPECT_EQ(Area->verticalScrollBar()->maximum(), G->RowCount() - G->VisibleRowCount());

  G->Drawn.clear();
  const QImage Image = VP->grab().toImage();
  EXPECT_FALSE(G->Drawn.empty());
  // Text shows in cell (1, 1); the cell to its right is plain window colour.
  const TRect Text = G->CellRect(1, 1);
  // Looks for any pixel that differs from a point in the empty cell to the right, so the test
  // depends on neither the font nor the exact colours.
  bool Ink = false;
  for (int32_t X = Text.Left; X < Text.Right; ++X)
    for (int32_t Y = Text.Top; Y < Text.Bottom; ++Y)
      Ink = Ink || Image.pixelColor(X, Y) != Image.pixelColor(Text.Right + 5, Text.Top + 5);
  EXPECT_TRUE(Ink);

  // A click on cell (2, 3) in viewport coordinates makes it current.
  const TRect Target = G->CellRect(2, 3);
  const QPoint P(Target.Left + 3, Target.Top + 3);
  QTest::mouseClick(VP, Qt::LeftButton, Qt::NoModifier, P);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 3);

  // Writing a cell paints that cell again, not the whole grid.
  for (int I = 0; I < 3; ++I)
    QCoreApplication::processEvents();
  // The events handled above finish repaints still pending from the click. After this, Drawn holds
  // only what the write causes.
  G->Drawn.clear();
  G->SetCells(3, 4, QStringLiteral("x"));
  QCoreApplication::processEvents();
  // Without this check the loop below would pass if nothing were painted at all.
  ASSERT_FALSE(G->Drawn.empty());
  for (const auto& D : G->Drawn)
    EXPECT_TRUE(D.Col == 3 && D.Row == 4) << D.Col << "," << D.Row;

  // Moving the scroll bar moves the top row.
  Area->verticalScrollBar()->setValue(10);
  EXPECT_EQ(G->TopRow(), 10);

  // Writing cells out of view paints nothing; the fixed row is always in
  // view.
  for (int I = 0; I < 3; ++I)
    QCoreApplication::processEvents();
  struct TWrite {
    int32_t Col, Row;
    bool Drawn;
  };
  // The top row is 10 here. Row 3 lies above the view and row 45 below it. The third case skips
  // one row past the entirely visible ones, because that row may show partly and would be painted.
  for (const TWrite& W : {TWrite{2, 3, false}, TWrite{2, 45, false}, TWrite{2, 10 + G->VisibleRowCount() + 1, false},
                          TWrite{2, 0, true}, TWrite{2, 11, true}}) {
    G->Drawn.clear();
    G->SetCells(W.Col, W.Row, QStringLiteral("y"));
    QCoreApplication::processEvents();
    EXPECT_EQ(!G->Drawn.empty(), W.Drawn) << W.Col << "," << W.Row;
  }
}

TEST(GridsOnScreen, HeadersCarryTheirColumnOrRowToTheRelease)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(20, 20, 400, 300);
  auto* G = new TTestGrid(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 380, 260);
  G->SetColCount(5);
  G->SetRowCount(5);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  QWidget* VP = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  // Gives the middle of a header cell in viewport coordinates, which is what the simulated mouse
  // events expect.
  auto Mid = [G](int32_t C, int32_t R) {
    const TRect Cell = G->CellRect(C, R);
    return QPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  };
  struct TCase {
    const char* Name;
    TGridOption Option;
    QPoint From, To;
    bool Carries; // the press picks something up
    bool PutBack; // the owner ends the carry before the release
    std::string Row0, Col0;
  };
  // Every case starts from row 0 "abcde" and column 0 "afkpu". Carrying column 1 to 3 gives
  // "acdbe", and carrying row 3 to 2 gives "afpku".
  const std::vector<TCase> Cases = {
      {"a column onto the one two to its right", goColMoving, Mid(1, 0), Mid(3, 0), true, false, "acdbe", "afkpu"},
      {"a row onto the one above it", goRowMoving, Mid(0, 3), Mid(0, 2), true, false, "abcde", "afpku"},
      {"a column dropped on itself", goColMoving, Mid(2, 0), Mid(2, 0), true, false, "abcde", "afkpu"},
      {"a column dropped on the fixed column", goColMoving, Mid(2, 0), Mid(0, 0), true, false, "abcde", "afkpu"},
      {"a carry put back by its owner", goColMoving, Mid(1, 0), Mid(3, 0), true, true, "abcde", "afkpu"},
      {"a header without the option", goRowMoving, Mid(1, 0), Mid(3, 0), false, false, "abcde", "afkpu"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Filled again for each case, since the one before may have left the cells in another order.
    for (int32_t R = 0; R < 5; ++R)
      for (int32_t Col = 0; Col < 5; ++Col)
        G->SetCells(Col, R, QString(QChar(u'a' + R * 5 + Col)));
    // Both options are cleared first so that just one is on. The last case relies on this: it
    // presses a column header while only rows may move.
    G->SetOptions(G->Options() & ~(GridOptionBit(goColMoving) | GridOptionBit(goRowMoving)));
    G->SetOptions(G->Options() | GridOptionBit(C.Option));
    QTest::mousePress(VP, Qt::LeftButton, Qt::NoModifier, C.From);
    // Read between press and release, because the carry begins with the press and is over after
    // the release.
    const bool Carrying = G->GridState() == gsColMoving || G->GridState() == gsRowMoving;
    EXPECT_EQ(Carrying, C.Carries);
    QTest::mouseMove(VP, C.To);
    // Ends the carry from outside, so the release that follows must find nothing to drop and leave
    // the order alone.
    if (C.PutBack)
      G->SetGridState(gsNormal);
    QTest::mouseRelease(VP, Qt::LeftButton, Qt::NoModifier, C.To);
    EXPECT_EQ(G->GridState(), gsNormal);
    std::string Col0;
    for (int32_t R = 0; R < 5; ++R)
      Col0 += G->Cells(0, R).toStdString();
    EXPECT_EQ(Texts(*G, 0), C.Row0);
    EXPECT_EQ(Col0, C.Col0);
  }
}

// The border's look follows the one Ctl3D every control has, the parent's
// while ParentCtl3D holds: sunken two pixels a side, or one plain pixel.
TEST(Grids, BorderFollowsTheOneCtl3D)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* G = new TTestGrid(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 200, 100);
  G->SetScrollBars(ssNone);
  Form.Show();
  QApplication::processEvents();
  auto* Area = qobject_cast<QFrame*>(G->Handle());
  ASSERT_NE(Area, nullptr);
  // Set on the form only; the grid takes it over because it still follows its parent.
  Form.SetCtl3D(false);
  EXPECT_FALSE(G->Ctl3D());
  EXPECT_EQ(Area->frameShape(), QFrame::Box);
  EXPECT_EQ(Area->frameShadow(), QFrame::Plain);
  EXPECT_EQ(Area->lineWidth(), 1) << "one pixel a side";
  // Setting the value on the grid itself ends the link to the parent, so its frame turns sunken
  // while the form stays flat.
  G->SetCtl3D(true);
  EXPECT_FALSE(G->ParentCtl3D());
  EXPECT_EQ(Area->frameShape(), QFrame::StyledPanel);
}
