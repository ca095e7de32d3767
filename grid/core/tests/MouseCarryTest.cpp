// The mouse dragging on a shown grid with its button held: fixed columns
// and rows sized by their borders, columns and rows carried by their
// headers to another place, touch-style scrolling and flicks, and the
// scroll bar of a cell that scrolls its own contents.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HTMLHintWindow.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Forms.h"
#include "platform/ManualClock.h"
#include "platform/Menus.h"
#include "platform/ScrollBar.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWheelEvent>
#include <QMenu>
#include <QTest>

#include "platform/QtConvert.h"
#include <QFontMetrics>
#include "grid/core/tests/GridTestSupport.h"
#include "grid/core/tests/ShownGridTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TCarryLog = std::vector<std::string>;

// Eight columns of 70 pixels and twelve rows of 26, one fixed row and
// column; cell (c, r) reads "c:r".
class MouseCarry : public TShownGridTest {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    PlaceGrid(8, 12);
    for (int32_t R = 0; R < G->RowCount(); ++R)
      for (int32_t C = 0; C < G->ColCount(); ++C)
        G->SetCells(C, R, QString::number(C) + ':' + QString::number(R));
    ASSERT_NO_FATAL_FAILURE(ShowFocused());
  }
  void TearDown() override { Screen->SetCursor(crDefault); }
  void Move(int32_t X, int32_t Y)
  {
    QTest::mouseMove(View(), QPoint(X, Y));
    PumpInput();
  }
  void Press(int32_t X, int32_t Y)
  {
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
    PumpInput();
  }
  void Release(int32_t X, int32_t Y)
  {
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(X, Y));
    PumpInput();
  }
  // The bar a cell with its own scroll bar (page 10 of 100) shows once the
  // mouse is over it; nullptr when it shows none.
  TScrollBar* HoverCellBar(int32_t ACol, int32_t ARow)
  {
    G->AddScrollBar(ACol, ARow, false);
    G->SetScrollProp(ACol, ARow, TScrollProp{10, 100});
    const TPoint P = Mid(ACol, ARow);
    Move(P.X, P.Y);
    TScrollBar* B = G->CellScrollBar();
    return B && B->Visible() ? B : nullptr;
  }
  TPoint Mid(int32_t ACol, int32_t ARow) const
  {
    const TRect R = G->CellRect(ACol, ARow);
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  std::string Row(int32_t ARow) const
  {
    std::string T;
    for (int32_t C = 0; C < G->ColCount(); ++C)
      T += (C ? " " : "") + S(G->Cells(C, ARow));
    return T;
  }
  std::string Column(int32_t ACol) const
  {
    std::string T;
    for (int32_t R = 0; R < 4; ++R)
      T += (R ? " " : "") + S(G->Cells(ACol, R));
    return T;
  }
  TCarryLog Log;
};

} // namespace

TEST_F(MouseCarry, FixedColumnsAndRowsAreSizedByTheirBorders)
{
  G->SetFixedCols(2);
  G->SetFixedRows(2);
  G->MouseActions()->SetSizeFixedCol(true);
  G->MouseActions()->SetSizeFixedRow(true);
  G->SetScrollHints(shVertical);
  G->SetHintShowSizing(true);
  G->OnColumnSizing = [this](TObject*, int32_t ACol, int32_t Size) {
    Log.push_back("col sizing " + N(ACol) + " " + N(Size));
  };
  G->OnRowSizing = [this](TObject*, int32_t ARow, int32_t Size) {
    Log.push_back("row sizing " + N(ARow) + " " + N(Size));
  };
  G->OnEndColumnSize = [this](TObject*, int32_t ACol) { Log.push_back("col end " + N(ACol)); };
  G->OnEndRowSize = [this](TObject*, int32_t ARow) { Log.push_back("row end " + N(ARow)); };
  // Each case starts from the sizes the one before left.
  struct TCase {
    const char* Name;
    TPoint From, To;
    std::vector<int32_t> ColWidths, RowHeights; // of the two fixed ones
    std::string Hint;
    TCarryLog Events;
  };
  const std::vector<TCase> Cases = {
      {"the first fixed column's border, at 70, made 100",
       {69, 150},
       {100, 150},
       {100, 70},
       {26, 26},
       "cw=<b>100</b>",
       {"col sizing 0 100", "col end 0"}},
      // Its border lies at 100 + a grid line + 70; the width is the
      // distance from the first column's width.
      {"the second one's border, at 171",
       {170, 150},
       {200, 150},
       {100, 100},
       {26, 26},
       "cw=<b>200</b>",
       {"col sizing 0 200", "col end 1"}},
      {"the first fixed row's border, at 26",
       {300, 25},
       {300, 40},
       {100, 100},
       {40, 26},
       "rh=<b>40</b>",
       {"row sizing 0 40", "row end 0"}},
      // Dragged past its own left edge a column keeps a pixel.
      {"a border dragged onto the grid's edge",
       {99, 150},
       {0, 150},
       {1, 100},
       {40, 26},
       "cw=<b>0</b>",
       {"col sizing 0 0", "col end 0"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Log.clear();
    Move(C.From.X, C.From.Y);
    ASSERT_TRUE(G->SizeFixedCol() || G->SizeFixedRow());
    Press(C.From.X, C.From.Y);
    EXPECT_TRUE(G->SizingFixedCol() || G->SizingFixedRow());
    Move(C.To.X, C.To.Y);
    ASSERT_NE(G->ScrollHintWindow(), nullptr);
    EXPECT_EQ(S(G->ScrollHintWindow()->HintText()), C.Hint);
    EXPECT_TRUE(G->ScrollHintShowing());
    Release(C.To.X, C.To.Y);
    EXPECT_FALSE(G->ScrollHintShowing());
    EXPECT_FALSE(G->SizingFixedCol());
    EXPECT_FALSE(G->SizingFixedRow());
    EXPECT_EQ((std::vector<int32_t>{G->ColWidths(0), G->ColWidths(1)}), C.ColWidths);
    EXPECT_EQ((std::vector<int32_t>{G->RowHeights(0), G->RowHeights(1)}), C.RowHeights);
    EXPECT_EQ(Log, C.Events);
  }

  // The owner may set another width once the operator let go.
  G->OnUpdateColumnSize = [](TObject*, int32_t, int32_t& AWidth) { AWidth = 50; };
  Move(1, 150);
  Press(1, 150);
  Move(80, 150);
  Release(80, 150);
  EXPECT_EQ(G->ColWidths(0), 50);

  // Without the setting the border is not picked up: the press is a click.
  G->MouseActions()->SetSizeFixedCol(false);
  Move(49, 150);
  EXPECT_FALSE(G->SizeFixedCol());
  Press(49, 150);
  EXPECT_FALSE(G->SizingFixedCol());
  Release(49, 150);
  EXPECT_EQ(G->ColWidths(0), 50);
}

// Over a fixed border the pointer shows which way it sizes; where a fixed
// column's border meets a fixed row's, the row's split is what it shows.
TEST_F(MouseCarry, TheSizingPointerOverAFixedBorder)
{
  G->MouseActions()->SetSizeFixedCol(true);
  G->MouseActions()->SetSizeFixedRow(true);
  struct TCase {
    const char* Name;
    TPoint At;
    Qt::CursorShape Shape;
  };
  // The fixed column's border at 70, the fixed row's at 26.
  for (const TCase& C :
       {TCase{"the column's border", {69, 150}, Qt::SplitHCursor},
        TCase{"the row's border", {300, 25}, Qt::SplitVCursor}, TCase{"where both meet", {69, 25}, Qt::SplitVCursor}}) {
    SCOPED_TRACE(C.Name);
    Move(C.At.X + 20, C.At.Y + 60);
    Move(C.At.X, C.At.Y);
    ASSERT_TRUE(G->SizeFixedCol() || G->SizeFixedRow());
    EXPECT_EQ(View()->cursor().shape(), C.Shape);
  }
}

TEST_F(MouseCarry, ColumnsCarriedByTheirHeaders)
{
  G->SetOptions(G->Options() | GridOptionBit(goColMoving));
  G->SortSettings()->SetShow(true);
  G->OnColumnMoved = [this](TObject*, int32_t From, int32_t To) { Log.push_back("moved " + N(From) + ">" + N(To)); };
  struct TCase {
    const char* Name;
    bool ShowCells, Enhanced;
    int32_t RefuseCarry = -1;  // OnColumnMove says no for this column
    int32_t RefuseTarget = -1; // OnColumnMoving says no over this column
    TCursor CursorOverTarget;
    std::string Header; // row 0 after the release
    TCarryLog Events;
    int32_t Sorts; // the release on a header sorts: 1 yes, 0 no, -1 not asked
  };
  const std::vector<TCase> Cases = {
      {"dropped with its picture following",
       true,
       true,
       -1,
       -1,
       crDrag,
       "0:0 1:0 3:0 4:0 2:0 5:0 6:0 7:0",
       {"moved 2>4"},
       0},
      {"dropped with the drag button following",
       false,
       true,
       -1,
       -1,
       crDrag,
       "0:0 1:0 3:0 4:0 2:0 5:0 6:0 7:0",
       {"moved 2>4"},
       0},
      {"refused over its target", true, true, -1, 4, crNoDrop, "0:0 1:0 2:0 3:0 4:0 5:0 6:0 7:0", {}, 0},
      {"not to be carried at all", true, true, 2, -1, crDefault, "0:0 1:0 2:0 3:0 4:0 5:0 6:0 7:0", {}, 1},
      {"dropped by the base grid without the enhanced move",
       true,
       false,
       -1,
       -1,
       crDefault,
       "0:0 1:0 3:0 4:0 2:0 5:0 6:0 7:0",
       {"moved 2>4"},
       -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (int32_t Col = 0; Col < G->ColCount(); ++Col)
      G->SetCells(Col, 0, QString::number(Col) + ":0");
    for (int32_t Row = 1; Row < G->RowCount(); ++Row)
      for (int32_t Col = 0; Col < G->ColCount(); ++Col)
        G->SetCells(Col, Row, QString::number(Col) + ':' + QString::number(Row));
    // Column 4 descends: a sort on it would turn the rows round.
    for (int32_t Row = 1; Row < G->RowCount(); ++Row)
      G->SetCells(4, Row, QString(QChar(u'z' - Row)));
    G->DragDropSettings()->SetShowCells(C.ShowCells);
    G->SetEnhRowColMove(C.Enhanced);
    G->OnColumnMove = [&](TObject*, int32_t ACol, bool& Allow) { Allow = ACol != C.RefuseCarry; };
    G->OnColumnMoving = [&](TObject*, int32_t ACol, bool& Allow) { Allow = ACol != C.RefuseTarget; };
    Log.clear();
    const TPoint From = Mid(2, 0), Over3 = Mid(3, 0), Over4 = Mid(4, 0);
    Move(From.X, From.Y);
    Press(From.X, From.Y);
    EXPECT_EQ(G->MoveCell(), 2);
    Move(Over3.X, Over3.Y);
    Move(Over4.X, Over4.Y);
    EXPECT_EQ(Screen->Cursor(), C.CursorOverTarget);
    if (C.CursorOverTarget != crDefault) {
      EXPECT_EQ(G->MoveColIndex(), 4);
      // The arrows mark the right edge of a target right of the carried
      // column, above and below the header.
      const TRect T = G->CellRect(4, 0);
      TArrowWindow* Up = G->MoveArrow(arrUp);
      TArrowWindow* Down = G->MoveArrow(arrDown);
      EXPECT_TRUE(Up->Visible());
      EXPECT_EQ(Up->Left(), G->ClientToScreen(TPoint{T.Right - 5, 0}).X);
      EXPECT_EQ(Up->Top(), G->ClientToScreen(TPoint{0, T.Bottom}).Y);
      EXPECT_EQ(Down->Top(), G->ClientToScreen(TPoint{0, T.Top - 8}).Y);
      // What follows the mouse keeps the press's offset in the header.
      const TPoint At = G->ClientToScreen(TPoint{Over4.X - (From.X - G->CellRect(2, 0).Left), 0});
      if (C.ShowCells) {
        ASSERT_NE(G->MoveForm(), nullptr);
        EXPECT_EQ(G->MoveForm()->Left(), At.X);
        EXPECT_FALSE(G->MoveButton()->Visible());
      } else {
        EXPECT_EQ(G->MoveForm(), nullptr);
        EXPECT_TRUE(G->MoveButton()->Visible());
        EXPECT_EQ(S(G->MoveButton()->DragCaption()), "2:0");
        EXPECT_EQ(G->MoveButton()->Width(), 70);
        EXPECT_EQ(G->MoveButton()->Left(), At.X);
      }
    }
    Release(Over4.X, Over4.Y);
    EXPECT_EQ(Row(0), C.Header);
    EXPECT_EQ(Log, C.Events);
    if (C.Sorts >= 0) {
      EXPECT_EQ(S(G->Cells(1, 2)) != "1:2", C.Sorts == 1);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(G->MoveForm(), nullptr);
    EXPECT_FALSE(G->MoveButton()->Visible());
    EXPECT_FALSE(G->MoveArrow(arrUp)->Visible());
    EXPECT_EQ(G->GridState(), gsNormal);
  }
}

TEST_F(MouseCarry, TheViewFollowsACarryAndARefusalEndsIt)
{
  G->SetOptions(G->Options() | GridOptionBit(goColMoving));
  G->SetColCount(20);
  const TPoint From = Mid(2, 0);
  Move(From.X, From.Y);
  Press(From.X, From.Y);
  Move(From.X + 30, From.Y);
  const int32_t Left = G->LeftCol();
  Move(G->Width() + 5, From.Y);
  EXPECT_EQ(G->LeftCol(), Left + 1);
  Release(G->Width() + 5, From.Y);
  EXPECT_EQ(G->GridState(), gsNormal);

  // Refused on the way, after its picture and arrows showed: the carry
  // ends there and leaves nothing on the screen.
  G->SetLeftCol(1);
  int32_t Asked = 0;
  G->OnColumnMove = [&](TObject*, int32_t, bool& Allow) { Allow = ++Asked < 3; };
  const TPoint Over3 = Mid(3, 0), Over4 = Mid(4, 0);
  Move(From.X, From.Y);
  Press(From.X, From.Y);
  Move(Over3.X, Over3.Y);
  Move(Over4.X, Over4.Y);
  ASSERT_NE(G->MoveForm(), nullptr);
  ASSERT_TRUE(G->MoveArrow(arrUp)->Visible());
  Move(Over4.X + 10, Over4.Y);
  EXPECT_EQ(G->GridState(), gsNormal);
  EXPECT_EQ(G->MoveForm(), nullptr);
  EXPECT_FALSE(G->MoveArrow(arrUp)->Visible());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Release(Over4.X + 10, Over4.Y);
  EXPECT_EQ(S(G->Cells(2, 0)), "2:0");
  G->OnColumnMove = nullptr;

  // A header row that holds the filter edit is typed into, not carried.
  G->SetLeftCol(1);
  G->FilterEdit()->SetEnabled(true);
  Move(From.X, From.Y);
  Press(From.X, From.Y);
  Move(From.X + 80, From.Y);
  EXPECT_EQ(G->GridState(), gsNormal);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Release(From.X + 80, From.Y);
  EXPECT_EQ(S(G->Cells(2, 1)), "2:1");
}

TEST_F(MouseCarry, RowsCarriedByTheirHeaders)
{
  G->SetOptions(G->Options() | GridOptionBit(goRowMoving));
  G->OnRowMove = [this](TObject*, int32_t ARow, bool&) { Log.push_back("may " + N(ARow)); };
  G->OnRowMoved = [this](TObject*, int32_t From, int32_t To) { Log.push_back("moved " + N(From) + ">" + N(To)); };
  const TPoint From = Mid(0, 5), Over4 = Mid(0, 4), Over2 = Mid(0, 2);
  Move(From.X, From.Y);
  Press(From.X, From.Y);
  EXPECT_EQ(G->MoveCell(), 5);
  Move(Over4.X, Over4.Y);
  Move(Over2.X, Over2.Y);
  EXPECT_EQ(G->MoveRowIndex(), 2);
  EXPECT_EQ(Screen->Cursor(), crDrag);
  // Above the carried row the arrows stand at the target's top.
  const TRect T = G->CellRect(0, 2);
  TArrowWindow* L = G->MoveArrow(arrLeft);
  EXPECT_TRUE(L->Visible());
  EXPECT_TRUE(G->MoveArrow(arrRight)->Visible());
  EXPECT_EQ(L->Left(), G->ClientToScreen(TPoint{T.Left - 10, 0}).X);
  EXPECT_EQ(L->Top(), G->ClientToScreen(TPoint{0, T.Top - 5}).Y);
  Release(Over2.X, Over2.Y);
  EXPECT_EQ(Column(1), "1:0 1:1 1:5 1:2");
  EXPECT_EQ(Log.back(), "moved 5>2");
  EXPECT_EQ(Log.front(), "may 5");
  EXPECT_FALSE(L->Visible());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(MouseCarry, TouchScrollingFollowsTheFingerAndFlicksOn)
{
  TManualClock Clock;
  G->SetRowCount(60);
  G->SetColCount(30);
  G->MouseActions()->SetTouchScroll(true);
  G->OnClickCell = [this](TObject*, int32_t ARow, int32_t ACol) { Log.push_back("click " + N(ARow) + "," + N(ACol)); };
  struct TCase {
    const char* Name;
    TPoint Drag;     // from the press point
    uint32_t HeldMs; // before the release
    int32_t TopAfterDrag, LeftAfterDrag;
    int32_t FlickSteps; // right after the release
    int32_t TopAfterFlick, LeftAfterFlick;
  };
  const std::vector<TCase> Cases = {
      {"a quick upward drag flicks ten rows on", {0, -3 * 26}, 100, 4, 1, 10, 14, 1},
      {"a slow one stops where it is", {0, -3 * 26}, 800, 4, 1, 0, 4, 1},
      {"downward it scrolls back, never above the fixed row", {0, 5 * 26}, 100, 1, 1, 0, 1, 1},
      {"sideways it scrolls columns", {-2 * 70, 4}, 100, 1, 3, 10, 1, 13},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetTopRow(1);
    G->SetLeftCol(1);
    G->FocusCell(1, 1);
    Log.clear();
    const TPoint P = Mid(3, 5);
    Press(P.X, P.Y);
    EXPECT_TRUE(G->TouchScrolling());
    EXPECT_EQ(Log, (TCarryLog{"click 5,3"}));
    Move(P.X + C.Drag.X, P.Y + C.Drag.Y);
    EXPECT_EQ(G->TopRow(), C.TopAfterDrag);
    EXPECT_EQ(G->LeftCol(), C.LeftAfterDrag);
    Clock.Advance(C.HeldMs);
    Release(P.X + C.Drag.X, P.Y + C.Drag.Y);
    EXPECT_FALSE(G->TouchScrolling());
    EXPECT_EQ(G->FlickStepsLeft(), C.FlickSteps);
    Clock.Advance(200);
    EXPECT_EQ(G->TopRow(), C.TopAfterFlick);
    EXPECT_EQ(G->LeftCol(), C.LeftAfterFlick);
    EXPECT_EQ(G->FlickStepsLeft(), 0);
  }

  // A press stops a flick where it is: no row moves on after it.
  G->SetTopRow(1);
  G->SetLeftCol(1);
  G->FocusCell(1, 1);
  const TPoint From = Mid(3, 5);
  Press(From.X, From.Y);
  Move(From.X, From.Y - 3 * 26);
  Clock.Advance(100);
  Release(From.X, From.Y - 3 * 26);
  ASSERT_EQ(G->FlickStepsLeft(), 10);
  Clock.Advance(30);
  const int32_t Stopped = G->TopRow();
  EXPECT_GT(Stopped, 4);
  const TPoint Stop = Mid(3, Stopped + 1);
  Press(Stop.X, Stop.Y);
  Clock.Advance(200);
  EXPECT_EQ(G->TopRow(), Stopped);
  Release(Stop.X, Stop.Y);
  Clock.Advance(200);
  EXPECT_EQ(G->TopRow(), Stopped);

  // A tap makes the cell current and works its check box.
  G->SetTopRow(1);
  G->SetLeftCol(1);
  G->FocusCell(1, 1);
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  G->AddCheckBox(2, 3, false, false);
  const TPoint Box = Mid(2, 3);
  const TRect R = G->CellRect(2, 3);
  Press(R.Left + 4, Box.Y);
  Release(R.Left + 4, Box.Y);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 3);
  bool Checked = false;
  G->GetCheckBoxState(2, 3, Checked);
  EXPECT_TRUE(Checked);
}

TEST_F(MouseCarry, ACellsOwnScrollBarShowsOverIt)
{
  G->AddScrollBar(3, 2, false);
  G->SetScrollProp(3, 2, TScrollProp{10, 100});
  G->SetScrollPosition(3, 2, 30);
  G->AddScrollBar(5, 4, false);
  G->SetScrollProp(5, 4, TScrollProp{600, 500}); // all of it fits
  G->SetScrollPosition(5, 4, 300);
  EXPECT_EQ(G->CellScrollBar(), nullptr);

  std::vector<std::string> Scrolls;
  G->OnScrollCell = [&Scrolls](TObject*, int32_t ACol, int32_t ARow, int32_t Pos, int32_t Min, int32_t Max) {
    Scrolls.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " at " + std::to_string(Pos) + " of " +
                      std::to_string(Min) + ".." + std::to_string(Max));
  };
  const TPoint P = Mid(3, 2);
  Move(P.X, P.Y);
  TScrollBar* B = G->CellScrollBar();
  ASSERT_NE(B, nullptr);
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(G->CellScrollBarCell(), (TPoint{3, 2}));
  EXPECT_EQ(B->Position(), 30);
  EXPECT_EQ(B->Max(), 100);
  const TRect R = G->CellRect(3, 2);
  const int32_t L = G->GridLineWidth();
  EXPECT_EQ((TRect{B->Left(), B->Top(), B->Left() + B->Width(), B->Top() + B->Height()}),
            (TRect{R.Right - 17 - L, R.Top + L, R.Right - L, R.Bottom - L}));

  // The bar scrolls the cell it stands over, and the grid tells which
  // cell moved to where within which range (placing the bar told nothing).
  B->SetPosition(45);
  EXPECT_EQ(G->GetScrollPosition(3, 2), 45);
  EXPECT_EQ(Scrolls, (std::vector<std::string>{"3,2 at 45 of 0..100"}));

  // The mouse leaving the bar takes it away; it comes back over the cell.
  G->ScrollbarMouseLeave();
  EXPECT_FALSE(B->Visible());
  Move(P.X + 1, P.Y);
  EXPECT_TRUE(B->Visible());

  // A cell whose contents fit gets no bar, and its position past the
  // range the bar still holds is its own.
  const TPoint Fits = Mid(5, 4);
  Move(Fits.X, Fits.Y);
  EXPECT_EQ(G->GetScrollPosition(5, 4), 300);
  EXPECT_EQ(G->GetScrollPosition(3, 2), 45);

  // Straight on to a cell whose position lies past the first one's range:
  // the bar takes the new range, the cell keeps its position.
  G->AddScrollBar(4, 3, false);
  G->SetScrollProp(4, 3, TScrollProp{10, 500});
  G->SetScrollPosition(4, 3, 300);
  const TPoint Far = Mid(4, 3);
  Move(Far.X, Far.Y);
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(G->GetScrollPosition(4, 3), 300);
  EXPECT_EQ(B->Position(), 300);
  EXPECT_EQ(B->Max(), 500);
  // Placing the bar over another cell is no scroll of either.
  EXPECT_EQ(Scrolls.size(), 1u);

  const TPoint Q = Mid(4, 2);
  Move(Q.X, Q.Y);
  EXPECT_FALSE(B->Visible());
  EXPECT_EQ(G->GetScrollPosition(3, 2), 45);
  // Placing the bar over other cells scrolled none of them.
  EXPECT_EQ(Scrolls.size(), 1u);
}

// Scrolled by code, the grid takes a cell's own scroll bar along with its
// cell, and folds it away while the cell is out of view.
TEST_F(MouseCarry, ACellsScrollBarStaysOnItsCellWhenTheGridScrolls)
{
  G->SetRowCount(40);
  TScrollBar* B = HoverCellBar(3, 3);
  ASSERT_NE(B, nullptr);
  const int32_t W = B->Width();
  G->SetTopRow(2);
  PumpInput();
  const TRect R = G->CellRect(3, 3);
  EXPECT_EQ((TRect{B->Left(), B->Top(), B->Left() + B->Width(), B->Top() + B->Height()}),
            (TRect{R.Right - W, R.Top, R.Right, R.Bottom}));
  G->SetTopRow(5);
  PumpInput();
  EXPECT_EQ(B->Height(), 0);
}

// The links of a cell scrolled by its own scroll bar are found where the
// scrolled text shows them.
TEST_F(MouseCarry, LinksOfAScrolledCellAreFoundWhereTheyShow)
{
  std::vector<std::string> Entered;
  G->OnAnchorEnter = [&Entered](TObject*, int32_t, int32_t, const String& Anchor) { Entered.push_back(S(Anchor)); };
  G->SetRowHeights(3, 40);
  G->SetCells(3, 3, QStringLiteral("first<br><a href=\"x\">linklinklink</a><br>third<br>fourth"));
  G->AddScrollBar(3, 3, false);
  G->SetScrollProp(3, 3, TScrollProp{10, 100});
  const int32_t Line = QFontMetrics(ToQFont(*G->Font())).height();
  G->SetScrollPosition(3, 3, Line);
  const TRect R = G->CellRect(3, 3);
  // The first line shown is the link's.
  Move(R.Left + 10, R.Top + 2 + Line / 2);
  EXPECT_EQ(Entered, (std::vector<std::string>{"x"}));
}

// A turn of the wheel moves the grid from under a cell's own scroll bar:
// the bar goes until the mouse places it again.
TEST_F(MouseCarry, TheWheelPutsACellsScrollBarAway)
{
  TScrollBar* B = HoverCellBar(3, 2);
  ASSERT_NE(B, nullptr);
  const TPoint P = Mid(3, 2);
  const QPoint Local(P.X, P.Y);
  QWheelEvent E(QPointF(Local), QPointF(View()->mapToGlobal(Local)), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View(), &E);
  EXPECT_FALSE(B->Visible());
}

TEST_F(MouseCarry, TheDropDownButtonOfAHeaderCellReportsItsPress)
{
  G->ControlLook()->SetFixedDropDownButton(true);
  G->SetOptions(G->Options() | GridOptionBit(goColSizing));
  struct TCase {
    const char* What;
    THoverFixedCells Hover;
    int32_t FromRight; // press this far left of the cell's right edge
    bool CanShow;
    bool Reported;
  } const Cases[] = {
      {"on the button", hfAll, 8, true, true},
      {"left of the button", hfAll, 20, true, false},
      {"on the column sizing border", hfAll, 1, true, false},
      {"the column refuses a button", hfAll, 8, false, false},
      {"header rows show no hover", hfFixedColumns, 8, true, false},
      {"header rows hover", hfFixedRows, 8, true, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    G->SetHoverFixedCells(C.Hover);
    G->OnCanShowFixedDropDown = [&C](TObject*, int32_t, bool& CanShow) { CanShow = C.CanShow; };
    TCarryLog Presses;
    G->OnFixedDropDownClick = [&Presses](TObject*, int32_t ACol, int32_t ARow, TPopupMenu*& Menu, bool&) {
      Presses.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + (Menu ? " menu" : ""));
    };
    const TRect R = G->CellRect(3, 0);
    Press(R.Right - C.FromRight, R.Top + 5);
    Release(R.Right - C.FromRight, R.Top + 5);
    EXPECT_EQ(Presses, C.Reported ? TCarryLog{"3,0"} : TCarryLog{});
  }

  // With a menu: it opens below the button, tagged with the column, and
  // the header keeps its hover look until the menu goes. A handler may
  // take the menu away.
  G->SetHoverFixedCells(hfAll);
  G->OnCanShowFixedDropDown = nullptr;
  TPopupMenu* Menu = new TPopupMenu(Form.get());
  Menu->Items()->Add(new TMenuItem(Menu));
  G->SetFixedDropDownMenu(Menu);
  bool Withhold = false;
  G->OnFixedDropDownClick = [&Withhold](TObject*, int32_t, int32_t, TPopupMenu*& M, bool&) {
    if (Withhold)
      M = nullptr;
  };
  const TRect R = G->CellRect(4, 0);
  Press(R.Right - 8, R.Top + 5);
  QMenu* Open = Menu->Handle();
  ASSERT_NE(Open, nullptr);
  EXPECT_EQ(Menu->Tag(), 4);
  const TPoint Below = G->ClientToScreen(TPoint{R.Right - 16, R.Bottom});
  EXPECT_EQ(Open->pos(), QPoint(Below.X, Below.Y));
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{4, 0}));
  // The menu's grab takes the pointer from the grid; the leave that brings
  // may come in after the press has ended.
  QEvent GrabLeave(QEvent::Leave);
  QApplication::sendEvent(G->Handle(), &GrabLeave);
  PumpInput();
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{4, 0})) << "the leave of the menu's grab keeps the look";
  Open->close();
  PumpInput();
  EXPECT_EQ(Menu->Handle(), nullptr);
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{-1, -1}));

  Withhold = true;
  Press(R.Right - 8, R.Top + 5);
  EXPECT_EQ(Menu->Handle(), nullptr);
  Release(R.Right - 8, R.Top + 5);
}
