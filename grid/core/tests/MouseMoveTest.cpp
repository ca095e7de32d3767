// The mouse moving over a shown grid and leaving it: which rows, fixed
// cells, buttons and links are hovered, which borders may be sized, what
// the next press would select, the cursor, the tool bar and the events.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ControlLook.h"
#include "grid/core/HTMLHintWindow.h"
#include "grid/core/RurGridPopup.h"
#include "grid/base/ZogDragDrop.h"
#include "grid/core/GridSettings.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QTest>

#include "grid/core/tests/GridTestSupport.h"
#include "grid/core/tests/ShownGridTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TMoveLog = std::vector<std::string>;

// Logs the cell the grid bound it to when shown, and where.
class TMoveToolBar : public TRurGridPopup {
public:
  TMoveToolBar() : TRurGridPopup(nullptr) {}
  // The base class shows first, and only then is the entry written, so it holds whatever cell
  // GridCell() gives at that moment. The grid must therefore bind the cell before it calls Show;
  // bound afterwards, the entry would name the previous cell.
  void Show(const TPoint& Point) override
  {
    TRurGridPopup::Show(Point);
    Log.push_back("show " + N(GridCell().X) + "," + N(GridCell().Y));
    At = Point;
  }
  // Logs each call, even one on a bar that is already hidden. A "hide" therefore counts calls and
  // not changes of visibility, and the calls a test makes itself land in the log too.
  void Hide() override
  {
    TRurGridPopup::Hide();
    Log.push_back("hide");
  }
  // Answers no for any point, so the place of the bar on the screen has no part in the answer.
  bool MouseInPopup(const TPoint&) override { return false; }
  TMoveLog Log;
  // The point given to the last Show; hiding the bar does not reset it.
  TPoint At{};
};

// Six columns of 70 pixels and seven rows of 26, one fixed row and column.
class MouseMoves : public TShownGridTest {
public:
  // The size handler is in place before the grid is shown, and the log is emptied last, so a test
  // starts with no entries from the showing itself.
  void SetUp() override
  {
    EnsureQtApplication();
    PlaceGrid(6, 7);
    // Logs which column the grid asks about and agrees to the sizing, so a column border that
    // cannot be sized in a test was ruled out by the grid and not by this handler.
    G->OnColumnSize = [this](TObject*, int32_t ACol, bool& Allow) {
      Log.push_back("size " + N(ACol));
      Allow = true;
    };
    // A fatal failure inside ShowFocused would return from that function alone. The macro makes it
    // end SetUp as well.
    ASSERT_NO_FATAL_FAILURE(ShowFocused());
    Log.clear();
  }
  // DX and DY count from the cell's top-left corner as it stands at the time of the call, so
  // scrolling and changed widths are taken into account. The default of 10 and 10 lies well inside
  // a cell of 70 by 26, away from the borders that can be sized.
  void MoveTo(int32_t Col, int32_t Row, int32_t DX = 10, int32_t DY = 10)
  {
    const TRect R = G->CellRect(Col, Row);
    QTest::mouseMove(View(), QPoint(R.Left + DX, R.Top + DY));
    PumpInput();
  }
  void MoveToPoint(int32_t X, int32_t Y)
  {
    QTest::mouseMove(View(), QPoint(X, Y));
    PumpInput();
  }
  // Sends the event to the grid's own widget without moving the pointer. Where the outcome depends
  // on the pointer's place, the test has to set that place first with QCursor::setPos.
  void Leave()
  {
    QEvent E(QEvent::Leave);
    QApplication::sendEvent(G->Handle(), &E);
    PumpInput();
  }
  TMoveLog Log;
};

} // namespace

TEST_F(MouseMoves, HoverFollowsTheMouseAndLeavingClearsIt)
{
  G->SetHoverRow(true);
  G->SetHoverFixedCells(hfAll);
  // With hfAll a data cell counts as a hovered fixed cell too, hence (3, 4) below although column
  // 3 and row 4 are not fixed.
  MoveTo(3, 4);
  EXPECT_EQ(G->HoverRowIndex(), 4);
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{3, 4}));
  MoveTo(2, 0);
  EXPECT_EQ(G->HoverRowIndex(), 0);
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{2, 0}));
  Leave();
  EXPECT_EQ(G->HoverRowIndex(), -1);
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{-1, -1}));
  EXPECT_EQ(G->MouseSelectMode(), msNormal);

  // The list-view look keeps a hot fixed cell.
  G->SetLook(glListView);
  MoveTo(4, 0);
  EXPECT_EQ(G->HotFixedCell(), (TPoint{4, 0}));
}

TEST_F(MouseMoves, BordersOfFixedColumnsAndRowsAndTheNextPressesSelection)
{
  G->MouseActions()->SetSizeFixedCol(true);
  G->MouseActions()->SetSizeFixedRow(true);
  G->MouseActions()->SetAllSelect(true);
  G->MouseActions()->SetColSelect(true);
  G->MouseActions()->SetRowSelect(true);
  const int32_t Border = G->ColWidths(0);
  const int32_t RowBorder = G->RowHeights(0);
  // One move and the state it leaves. The rows run on the same grid without a reset in between, so
  // a row that expects false after one that expects true also proves that the earlier border was
  // forgotten.
  struct TCase {
    const char* Name;
    int32_t X, Y;
    bool SizeCol, SizeRow;
    TMouseSelectMode Mode;
    TMoveLog Events;
  };
  // The fixed column is 70 wide: x 68 and 72 reach its border, 73 does not. The press mode goes by
  // the side the point is on, so 68 still means a row selection and 72 a normal one. For the
  // header cell, 220 - 6 = 214 falls in column 3, hence "size 3".
  const std::vector<TCase> Cases = {
      {"two pixels left of the fixed column's border", Border - 2, 100, true, false, msRow, {"size 1"}},
      {"two pixels right of it", Border + 2, 100, true, false, msNormal, {"size 1"}},
      {"three pixels away", Border + 3, 100, false, false, msNormal, {}},
      {"on the fixed row's border", 200, RowBorder + 1, false, true, msNormal, {}},
      // Over a header cell the owner is asked for the column 6 pixels to
      // the left, whether or not the point is near a border.
      {"the top-left corner", 10, 10, false, false, msAll, {"size 0"}},
      {"a header cell", 220, 10, false, false, msColumn, {"size 3"}},
      {"a row header", 10, 100, false, false, msRow, {}},
      {"a data cell", 220, 100, false, false, msNormal, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Cleared for each case, as Events holds what this one move asks and nothing from the moves
    // before it.
    Log.clear();
    MoveToPoint(C.X, C.Y);
    EXPECT_EQ(G->SizeFixedCol(), C.SizeCol);
    EXPECT_EQ(G->SizeFixedRow(), C.SizeRow);
    EXPECT_EQ(G->MouseSelectMode(), C.Mode);
    EXPECT_EQ(Log, C.Events);
  }
  // The last case left no border under the mouse. This move finds the column border again, so that
  // leaving has something to clear.
  MoveToPoint(Border + 1, 100);
  Leave();
  EXPECT_FALSE(G->SizeFixedCol());
  EXPECT_EQ(G->MouseSelectMode(), msNormal);
}

TEST_F(MouseMoves, ButtonsUrlsAndAnchors)
{
  // The button takes 40 by 20 pixels in the corner of a cell 70 wide. Offset 5, 5 is on it; offset
  // 60, 20 is past it but still in the same cell, so the hover has to follow the button's area and
  // not the cell's.
  G->AddButton(2, 3, 40, 20, QStringLiteral("Go"), haLeft, vaTop);
  MoveTo(2, 3, 5, 5);
  EXPECT_EQ(G->HoverButtonCell(), (TPoint{2, 3}));
  MoveTo(2, 3, 60, 20);
  EXPECT_EQ(G->HoverButtonCell(), (TPoint{-1, -1}));

  G->SetURLShow(true);
  G->SetCells(3, 2, QStringLiteral("http://example.org/sounding"));
  // Kept before the link is touched, to check that the cursor goes back to what it was and not to
  // some fixed default.
  const TCursor Before = G->Cursor();
  MoveTo(3, 2);
  EXPECT_EQ(G->Cursor(), crHandPoint);
  MoveTo(4, 2);
  EXPECT_EQ(G->Cursor(), Before);

  G->SetCells(4, 5, QStringLiteral("<a href=\"line7\">L7</a>"));
  // The handlers get the row ahead of the column, the reverse of SetCells, so the link in cell (4,
  // 5) is logged as "5,4".
  G->OnAnchorEnter = [this](TObject*, int32_t ARow, int32_t ACol, const String& A) {
    Log.push_back("enter " + N(ARow) + "," + N(ACol) + " " + S(A));
  };
  G->OnAnchorExit = [this](TObject*, int32_t ARow, int32_t ACol, const String& A) {
    Log.push_back("exit " + N(ARow) + "," + N(ACol) + " " + S(A));
  };
  G->OnAnchorHint = [this](TObject*, int32_t, int32_t, String& A) { Log.push_back("hint " + S(A)); };
  Log.clear();
  MoveTo(4, 5, 6, 10);
  EXPECT_EQ(G->HoverAnchor().toStdString(), "line7");
  EXPECT_EQ(G->Cursor(), crHandPoint);
  MoveTo(4, 5, 7, 10); // the same anchor: no second enter
  MoveTo(4, 5, 60, 10);
  // Offset 6 gives a hint and then the enter, offset 7 on the same anchor gives another hint
  // alone, and offset 60, past the two letters, gives the exit. The hint is thus asked for on each
  // of the two moves over the anchor, ahead of the enter.
  EXPECT_EQ(Log, (TMoveLog{"hint line7", "enter 5,4 line7", "hint line7", "exit 5,4 line7"}));
  EXPECT_TRUE(G->HoverAnchor().isEmpty());
  EXPECT_EQ(G->Cursor(), Before);
}

// The link under the pointer is looked for where the cell draws it (and a
// press finds it): after the check box of the control look at the grid's
// scale, in the font the cell's own colours give it.
TEST_F(MouseMoves, ALinkIsFoundWhereTheCellDrawsIt)
{
  // Room for the large font: the last case points at the width of a 24 point "MM" and 4 pixels
  // more, which has to stay inside the cell.
  G->SetColWidths(4, 200);
  G->SetDPIScale(1.5);
  G->ControlLook()->SetCheckSize(20);
  const int32_t Left = G->XYOffset().X + 1;
  // With the check box the link starts 20 x 1.5 pixels in.
  const int32_t Box = Left + 30;
  // The widths are measured at run time because they depend on the fonts of the machine; fixed
  // pixel offsets would hold on one system and miss the link on another.
  const QFont Small = ToQFont(*G->Font());
  QFont Big = Small;
  Big.setPointSize(24);
  const int32_t SmallPrefix = QFontMetrics(Small).horizontalAdvance(QStringLiteral("MM"));
  const int32_t BigPrefix = QFontMetrics(Big).horizontalAdvance(QStringLiteral("MM"));
  // Keeps the third case meaningful. Its point, 3 pixels past the small prefix, must still lie on
  // the large "MM"; with prefixes of nearly equal width it would touch the link in either font and
  // tell nothing.
  ASSERT_GT(BigPrefix, SmallPrefix + 12);
  struct TCase {
    const char* Name;
    bool CheckBox, BigFont;
    const char* Text;
    int32_t DX;
    const char* Anchor;
  };
  for (const TCase& C : {
           TCase{"beside the check box, left of the link", true, false, "<a href=\"box\">LL</a>", Box - 4, ""},
           TCase{"on the link after the check box", true, false, "<a href=\"box\">LL</a>", Box + 9, "box"},
           TCase{"where the grid font would put the link", false, true, "MM<a href=\"big\">LL</a>",
                 Left + SmallPrefix + 3, ""},
           TCase{"on the link in the cell's font", false, true, "MM<a href=\"big\">LL</a>", Left + BigPrefix + 4,
                 "big"},
       }) {
    SCOPED_TRACE(C.Name);
    // Takes the mouse off the link's cell before the cell is changed, so that the move further
    // down enters it afresh and no anchor is carried over from the case before.
    MoveTo(1, 1);
    // The check box of an earlier case would shift the text of this one by 30 pixels.
    G->RemoveCheckBox(4, 5);
    if (C.CheckBox)
      G->AddCheckBox(4, 5, false, false);
    G->OnGetCellColor = [&C](TObject*, int32_t ARow, int32_t ACol, TGridDrawState, TBrush*, TFont* AFont) {
      if (C.BigFont && ACol == 4 && ARow == 5)
        AFont->SetSize(24);
    };
    G->SetCells(4, 5, QString::fromLatin1(C.Text));
    MoveTo(4, 5, C.DX, 8);
    EXPECT_EQ(G->HoverAnchor().toStdString(), C.Anchor);
  }
}

TEST_F(MouseMoves, ThePopupToolBarFollowsItsMode)
{
  TMoveToolBar Bar;
  G->SetPopupToolBar(&Bar);
  struct TCase {
    const char* Name;
    TPopupToolBarMode Mode;
    std::vector<TPoint> Cells;
    TMoveLog Events;
  };
  // Cell (1, 1) is the active one: two moves over it show the bar once. In the hover mode a move
  // to another cell while the bar is up goes into hiding it, so (2, 0) gives a hide without a
  // show, and (4, 4), reached with the bar hidden, shows it again.
  const std::vector<TCase> Cases = {
      {"over the active cell only", tbActiveCell, {{2, 3}, {1, 1}, {1, 1}, {3, 1}}, {"show 1,1", "hide"}},
      {"over any hovered cell, hidden on the way to the next",
       tbHoverCell,
       {{2, 3}, {2, 0}, {4, 4}},
       {"show 2,3", "hide", "show 4,4"}},
      {"not over fixed cells, which still hide it", tbHoverNormalCell, {{2, 3}, {2, 0}, {3, 0}}, {"show 2,3", "hide"}},
      {"never", tbNone, {{1, 1}, {2, 3}}, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The order gives the cases a common start. The move to (5, 6), a cell none of them visits,
    // makes their first move a change of cell. That move may itself bring the bar up, so the bar
    // is hidden again, and the log is cleared last to drop these steps.
    G->SetPopupToolBarMode(C.Mode);
    Bar.Hide();
    MoveTo(5, 6);
    Bar.Hide();
    Bar.Log.clear();
    for (const TPoint& P : C.Cells)
      MoveTo(P.X, P.Y);
    EXPECT_EQ(Bar.Log, C.Events);
  }
  // Shown at the cell's left edge, 44 pixels above its top, for this grid.
  EXPECT_EQ(Bar.Grid(), G);
  const TPoint Corner = G->ClientToScreen(TPoint{G->CellRect(4, 4).Left, G->CellRect(4, 4).Top - 44});
  G->SetPopupToolBarMode(tbHoverCell);
  // A bar that is up would only be hidden by the move to the next cell. It is hidden by hand
  // before both moves, so that the move to (4, 4) shows it and At takes that cell's point.
  Bar.Hide();
  MoveTo(1, 1);
  Bar.Hide();
  MoveTo(4, 4);
  EXPECT_EQ(Bar.At.X, Corner.X);
  EXPECT_EQ(Bar.At.Y, Corner.Y);
  // The bar is a local and is destroyed before the fixture's grid, so the grid lets go of it here.
  G->SetPopupToolBar(nullptr);
}

TEST_F(MouseMoves, SizingAColumnReportsItsWidthInTheSizeHint)
{
  G->SetOptions(G->Options() | GridOptionBit(goColSizing));
  G->SetScrollHints(shVertical);
  G->SetHintShowSizing(true);
  std::vector<int32_t> Sizing;
  G->OnColumnSizing = [&](TObject*, int32_t, int32_t Size) { Sizing.push_back(Size); };
  // Read before the press. The drag changes the column's width, and the points below must keep
  // counting from the old border.
  const TRect H = G->CellRect(2, 0);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(H.Right - 1, 10));
  PumpInput();
  QTest::mouseMove(View(), QPoint(H.Right + 20, 10));
  PumpInput();
  // Fatal because the last entry is read below, which needs a list that is not empty.
  ASSERT_FALSE(Sizing.empty());
  ASSERT_NE(G->ScrollHintWindow(), nullptr);
  // Read while the button is still down, as the hint goes away with the release.
  const std::string Hint = S(G->ScrollHintWindow()->HintText());
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
  // text begins with this.
  EXPECT_EQ(Hint.rfind("cw=<b>", 0), 0u);
  EXPECT_EQ(Hint.substr(Hint.size() - 4), "</b>");
  // Compared with the last size reported to the handler and not with a number of pixels, so hint
  // and event must agree whatever width the drag arrives at.
  EXPECT_EQ(Hint, "cw=<b>" + N(Sizing.back()) + "</b>");
  EXPECT_TRUE(G->ScrollHintShowing());
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(H.Right + 20, 10));
  PumpInput();
  EXPECT_FALSE(G->ScrollHintShowing()); // gone with the sizing
}

TEST_F(MouseMoves, DraggingFromRowAndColumnHeadersSelectsWholeRowsAndColumns)
{
  G->MouseActions()->SetRowSelect(true);
  G->MouseActions()->SetColSelect(true);
  G->SetOptions(G->Options() | GridOptionBit(goRangeSelect));
  G->SetRowCount(30);
  // Rows: press on row 2's header, drag down to row 4 and into the cells.
  MoveTo(0, 2);
  // The mode is settled by the move over the header, before the press. Without msRow the press
  // would not begin a selection of whole rows, and the checks after it would say nothing about
  // one.
  ASSERT_EQ(G->MouseSelectMode(), msRow);
  const TRect R2 = G->CellRect(0, 2);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(R2.Left + 10, R2.Top + 10));
  PumpInput();
  // Whole rows run over the columns that are not fixed, 1 to 5 of the six. The second point is
  // over column 3, yet the columns stay 1 to 5 and only the bottom row moves.
  EXPECT_EQ(G->Selection(), (TGridRect{1, 2, 5, 2}));
  const TRect R4 = G->CellRect(3, 4);
  QTest::mouseMove(View(), QPoint(R4.Left + 10, R4.Top + 10));
  PumpInput();
  EXPECT_EQ(G->Selection(), (TGridRect{1, 2, 5, 4}));
  // At the bottom edge the view scrolls a row per move.
  const int32_t Top = G->TopRow();
  QTest::mouseMove(View(), QPoint(R4.Left + 10, G->Height() - 2));
  PumpInput();
  EXPECT_EQ(G->TopRow(), Top + 1);
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(R4.Left + 10, G->Height() - 2));
  PumpInput();
  const TGridRect Rows = G->Selection();
  EXPECT_EQ(Rows.Left, 1);
  EXPECT_EQ(Rows.Right, 5);
  EXPECT_EQ(Rows.Top, 2);
  // A lower bound: the view has scrolled under the mouse by now, so the row at the bottom edge is
  // not pinned to a number.
  EXPECT_GE(Rows.Bottom, 4);

  // Columns: press on column 2's header and drag to column 4.
  G->SetTopRow(1);
  MoveTo(2, 0);
  ASSERT_EQ(G->MouseSelectMode(), msColumn);
  const TRect C2 = G->CellRect(2, 0);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(C2.Left + 20, C2.Top + 10));
  PumpInput();
  // Rows 1 to 29 are those below the header in a grid of 30. Most of them are out of view, which
  // is why the top row is checked next: selecting down to row 29 must not scroll there.
  EXPECT_EQ(G->Selection(), (TGridRect{2, 1, 2, 29}));
  EXPECT_EQ(G->TopRow(), 1); // the view stays where it was
  const TRect C4 = G->CellRect(4, 3);
  QTest::mouseMove(View(), QPoint(C4.Left + 10, C4.Top + 10));
  PumpInput();
  EXPECT_EQ(G->Selection(), (TGridRect{2, 1, 4, 29}));
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(C4.Left + 10, C4.Top + 10));
  PumpInput();
  // Released, a move over the cells selects nothing more.
  MoveTo(5, 3);
  EXPECT_EQ(G->Selection(), (TGridRect{2, 1, 4, 29}));
}

// A whole-row drag carried up into the header row scrolls back one row a
// move while rows are scrolled away; once the first row is in view the
// header row scrolls nothing. The header row is no row to select: the
// selection keeps the rows the drag last stood on.
TEST_F(MouseMoves, ARowDragIntoTheHeaderRowScrollsBackARowAMove)
{
  G->MouseActions()->SetRowSelect(true);
  G->SetOptions(G->Options() | GridOptionBit(goRangeSelect));
  G->SetRowCount(30);
  // Two rows are scrolled away, so the drag can scroll back twice, from 3 to 2 and from 2 to 1,
  // before the first row is in view.
  G->SetTopRow(3);
  PumpInput();
  MoveTo(0, 5);
  ASSERT_EQ(G->MouseSelectMode(), msRow);
  const TRect R5 = G->CellRect(0, 5);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, QPoint(R5.Left + 10, R5.Top + 10));
  PumpInput();
  ASSERT_EQ(G->Selection(), (TGridRect{1, 5, 5, 5}));
  // The numbers are the top row expected after each move. They also set the height of the point:
  // 13 for 2 and 14 for 1, both inside the header row of 26 pixels.
  for (const int32_t Top : {2, 1, 1}) {
    SCOPED_TRACE(Top);
    MoveToPoint(10, G->RowHeights(0) / 2 + (Top % 2));
    EXPECT_EQ(G->TopRow(), Top);
  }
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  PumpInput();
  EXPECT_EQ(G->Selection(), (TGridRect{1, 5, 5, 5}));
}

TEST_F(MouseMoves, DraggingTheSelectionOutStartsPastThreePixels)
{
  G->DragDropSettings()->SetOleDropSource(true);
  G->DragDropSettings()->SetShowCells(false);
  struct TCase {
    const char* Name;
    int32_t DragEffect;
    bool CopyAlways;
    std::vector<std::string> After; // cells (2,2), (3,3), (4,4)
    TMoveLog Events;
  };
  // The cells read as a letter for the column and a number for the row, so (2, 2) is "c2". The
  // dragged text puts a tab between columns and a line break between rows. Cell (4, 4) is outside
  // the selection and stays "e4" even when moved cells are cleared. A refused drag brings no stop
  // event.
  const std::vector<TCase> Cases = {
      {"moved cells are cleared",
       zogdd::DROPEFFECT_MOVE,
       false,
       {"", "", "e4"},
       {"may 2,2 c2", "start 2,2", "drag c2\td2\r\nc3\td3", "stop 2"}},
      {"copied cells stay",
       zogdd::DROPEFFECT_COPY,
       false,
       {"c2", "d3", "e4"},
       {"may 2,2 c2", "start 2,2", "drag c2\td2\r\nc3\td3", "stop 1"}},
      {"with copy always moved cells stay",
       zogdd::DROPEFFECT_MOVE,
       true,
       {"c2", "d3", "e4"},
       {"may 2,2 c2", "start 2,2", "drag c2\td2\r\nc3\td3", "stop 2"}},
      {"a refused drag ends as cancelled",
       zogdd::DROPEFFECT_NONE,
       false,
       {"c2", "d3", "e4"},
       {"may 2,2 c2", "start 2,2", "drag c2\td2\r\nc3\td3"}},
  };
  // Leaves the permission as the grid passes it; the drag goes on, so it is allowed unless the
  // handler objects.
  G->OnOleDrag = [this](TObject*, int32_t ARow, int32_t ACol, const String& Data, bool&) {
    Log.push_back("may " + N(ARow) + "," + N(ACol) + " " + S(Data));
  };
  G->OnOleDragStart = [this](TObject*, int32_t ARow, int32_t ACol) {
    Log.push_back("start " + N(ARow) + "," + N(ACol));
  };
  G->OnOleDragStop = [this](TObject*, int32_t Effect) { Log.push_back("stop " + N(Effect)); };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->DragDropSettings()->SetOleCopyAlways(C.CopyAlways);
    // Takes the place of the system's drag loop: it reports the target's answer to the source,
    // then asks once with no button held, and hands the result back as the outcome of the drag.
    // The data is logged first, while the cells still hold their text.
    zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
      Log.push_back("drag " + S(Data->text()));
      Src->GiveFeedback(C.DragEffect);
      Effect = C.DragEffect;
      return Src->QueryContinueDrag(false, 0);
    });
    // Refilled for each case, since the moving one empties the selected cells.
    for (int32_t Row = 2; Row <= 4; ++Row)
      for (int32_t Col = 2; Col <= 4; ++Col)
        G->SetCells(Col, Row, QString(QChar(u'a' + Col)) + QString::number(Row));
    G->SetSelection(TGridRect{2, 2, 3, 3});
    Log.clear();
    const TRect R = G->CellRect(2, 2);
    const QPoint P(R.Left + 10, R.Top + 10);
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, P);
    PumpInput();
    QTest::mouseMove(View(), P + QPoint(3, 0)); // not yet
    PumpInput();
    EXPECT_TRUE(Log.empty());
    // Counted from the press point and not from the last move: 3 pixels did nothing, the fourth
    // starts the drag.
    QTest::mouseMove(View(), P + QPoint(4, 0));
    PumpInput();
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, P + QPoint(4, 0));
    PumpInput();
    EXPECT_EQ(Log, C.Events);
    EXPECT_EQ((std::vector<std::string>{S(G->Cells(2, 2)), S(G->Cells(3, 3)), S(G->Cells(4, 4))}), C.After);
  }
  // The hook is set in zogdd and not on the grid. Left in place it would outlast this test while
  // still referring to its locals.
  zogdd::SetDoDragDrop(nullptr);

  // A press inside the selection released without a drag selects the cell.
  G->SetSelection(TGridRect{2, 2, 3, 3});
  const TRect R = G->CellRect(3, 3);
  QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 10, R.Top + 10));
  PumpInput();
  EXPECT_EQ(G->Selection(), (TGridRect{3, 3, 3, 3}));
}

TEST_F(MouseMoves, HoverButtonsStandBesideTheHoveredRow)
{
  THoverButtons* H = G->HoverButtons();
  H->SetEnabled(true);
  H->SetColumn(2);
  H->SetPosition(hbRightFromColumnRight);
  H->Buttons()->Add()->SetCaption(QStringLiteral("Log"));
  THoverButtonsCollectionItem* Second = H->Buttons()->Add();
  Second->SetCaption(QStringLiteral("Mark"));
  Second->SetWidth(50);
  std::vector<std::string> Shows;
  // Y is the mouse's height in the grid. With rows of 26 and moves 10 below a cell's top, row 3
  // gives about 88 and is allowed, while row 6 gives about 166 and is refused.
  G->OnHoverButtonsShow = [&](TObject*, int32_t, int32_t Y, bool& Allow) {
    Shows.push_back(N(Y));
    Allow = Y < 150;
  };
  MoveTo(4, 3);
  TNoActiveForm* F = G->HoverButtonForm();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->Visible());
  ASSERT_EQ(F->ControlCount(), 2);
  EXPECT_EQ(F->Controls(1)->Width(), 50);
  // The window is as wide as its buttons together: the first at its default width, the second at
  // the 50 set above.
  EXPECT_EQ(F->Width(), F->Controls(0)->Width() + 50);
  const TRect Cell = G->CellRect(2, 3);
  // The place comes from column 2, set on the settings object, although the mouse is over column
  // 4; only the row follows the mouse.
  const TPoint At = G->ClientToScreen(TPoint{Cell.Right, Cell.Top});
  EXPECT_EQ(F->Left(), At.X);
  EXPECT_EQ(F->Top(), At.Y);
  EXPECT_EQ(G->Row(), 3); // the active row follows
  EXPECT_EQ(G->Col(), 4);

  std::vector<std::string> Clicks;
  G->OnHoverButtonClick = [&](TObject*, int32_t ARow, THoverButtonsCollectionItem* Item) {
    Clicks.push_back(N(ARow) + " " + S(Item->Caption()));
  };
  // Calls the button's handler directly, with the button as sender, so no mouse event is involved.
  // The click reports the row the buttons stand beside, 3, and the item's caption.
  F->Controls(1)->OnClick(F->Controls(1));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"3 Mark"}));

  // Not over the header with buttons for normal rows only, nor where the
  // application says no.
  MoveTo(4, 0);
  EXPECT_FALSE(F->Visible());
  MoveTo(4, 6);
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(Shows.back(), N(G->CellRect(4, 6).Top + 10)); // asked, and refused
  MoveTo(3, 2);
  EXPECT_TRUE(F->Visible());
  // Leaving the grid onto the buttons keeps them, elsewhere hides them.
  QCursor::setPos(F->Left() + 5, F->Top() + 5);
  Leave();
  EXPECT_TRUE(F->Visible());
  // A point in the grid's bottom left corner, away from the buttons. The two leave events are
  // alike, so what tells them apart is where the pointer stands, which must be set before the
  // event.
  const TPoint Away = G->ClientToScreen(TPoint{2, G->Height() - 2});
  QCursor::setPos(Away.X, Away.Y);
  Leave();
  EXPECT_FALSE(F->Visible());
  // The mouse leaving the buttons' window takes the window away.
  MoveTo(3, 2);
  ASSERT_TRUE(F->Visible());
  G->ButtonFormMouseLeave();
  EXPECT_FALSE(F->Visible());
}

TEST_F(MouseMoves, AColumnDraggedOutShowsItsHeaderOnTheDragButton)
{
  TDragDropSettings* D = G->DragDropSettings();
  D->SetOleDropSource(true);
  D->SetOleColumnDragDrop(true);
  D->SetShowCells(false);
  G->SetEnhRowColMove(false);
  G->SetCells(3, 0, QStringLiteral("Depth"));
  G->SetCells(3, 2, QStringLiteral("12.5"));
  G->OnOleDragStop = [this](TObject*, int32_t Effect) { Log.push_back("stop " + N(Effect)); };
  // Rich text travels only where rich text is understood.
  zogdd::SetRTFAware(true);
  // Restores the setting however the test is left, so that later tests do not get rich text by
  // accident.
  const auto Plain = qScopeGuard([] { zogdd::SetRTFAware(false); });
  struct TCase {
    const char* Name;
    int32_t Row;     // pressed
    int32_t Effect;  // the target's answer
    TMoveLog Events; // the drag's data and what the button showed, then the stop
  };
  const std::vector<TCase> Cases = {
      {"from the header, dropped", 0, zogdd::DROPEFFECT_COPY, {"column 3 button Depth 70", "stop 1"}},
      {"from the header, refused", 0, zogdd::DROPEFFECT_NONE, {"column 3 button Depth 70"}},
      // A cell of the column drags its text, the cell itself as rich text.
      {"from a selected cell", 2, zogdd::DROPEFFECT_COPY, {"text 12.5 rich 12.5", "stop 1"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Tells the two kinds of drag apart by their data. A column drag carries the column's number
    // in its first four bytes, and the button is looked at here because it is visible during the
    // drag alone. Otherwise the plain and the rich text are logged.
    zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
      const QByteArray Col = Data->data(QString::fromLatin1(zogdd::GridColumnMime));
      if (Col.size() >= 4) {
        int32_t Index = -1;
        // Copied byte by byte, since the array promises no alignment for an integer. The size
        // check above covers the four bytes read.
        std::memcpy(&Index, Col.constData(), sizeof Index);
        THeaderDragButton* B = G->MoveButton();
        Log.push_back("column " + N(Index) +
                      (B->Visible() ? " button " + S(B->DragCaption()) + " " + N(B->Width()) : " no button"));
      } else {
        QByteArray Rich = Data->data(QString::fromLatin1(zogdd::RTFMime));
        // Cuts the data at its first zero byte, so that a terminator or padding does not enter the
        // log; the search is bounded by the array's size in case there is none.
        Rich.truncate(static_cast<int>(qstrnlen(Rich.constData(), static_cast<uint>(Rich.size()))));
        Log.push_back("text " + S(Data->text()) + " rich " + Rich.toStdString());
      }
      Src->GiveFeedback(C.Effect);
      Effect = C.Effect;
      return Src->QueryContinueDrag(false, 0);
    });
    // Selects the single cell (3, 2). The press at row 2 then lands in the selection and drags its
    // text, while the press at row 0 is on the header and drags the column.
    G->SetSelection(TGridRect{3, 2, 3, 2});
    Log.clear();
    const TRect R = G->CellRect(3, C.Row);
    const QPoint P(R.Left + 20, R.Top + 10);
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, P);
    PumpInput();
    // Five pixels are enough to start a drag, and going straight down from 10 to 15 keeps the
    // point in the same column and the same row of 26.
    QTest::mouseMove(View(), P + QPoint(0, 5));
    PumpInput();
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, P + QPoint(0, 5));
    PumpInput();
    EXPECT_EQ(Log, C.Events);
    EXPECT_FALSE(G->MoveButton()->Visible());
  }
  zogdd::SetDoDragDrop(nullptr);
}

TEST(GridPopup, ShowAndHideOnlyMarkItAndFreeingEitherSideClearsTheOther)
{
  // This test has no fixture, so it has to see to the application itself before any control is
  // made.
  EnsureQtApplication();
  {
    auto Bar = std::make_unique<TMoveToolBar>();
    EXPECT_FALSE(Bar->Visible());
    Bar->Show(TPoint{5, 5});
    EXPECT_TRUE(Bar->Visible());
    Bar->Hide();
    EXPECT_FALSE(Bar->Visible());

    auto Grid = std::make_unique<TZurEvoderOzod>(nullptr);
    Grid->SetPopupToolBar(Bar.get());
    // The two sides are linked separately, the grid to the bar above and the bar to the grid here,
    // so either link can be dropped while the other stands.
    Bar->SetGrid(Grid.get());
    // Letting go of the pop-up on the grid's side keeps the pop-up's notice.
    Grid->SetPopupToolBar(nullptr);
    // The grid goes first here and the bar lives on; its pointer to the grid must be cleared or it
    // would dangle.
    Grid.reset();
    EXPECT_EQ(Bar->Grid(), nullptr);
  }
  {
    TZurEvoderOzod Grid(nullptr);
    auto Bar = std::make_unique<TMoveToolBar>();
    Grid.SetPopupToolBar(Bar.get());
    Bar->SetGrid(&Grid);
    // The mirror case: the bar drops its own link, but the grid still points at it and must learn
    // of its end when the bar is freed.
    Bar->SetGrid(nullptr);
    Bar.reset();
    EXPECT_EQ(Grid.PopupToolBar(), nullptr);
  }
}

// Resetting the fixed-cell highlight forgets the sizing edges of fixed
// columns and rows both, and the hovered fixed cell.
TEST_F(MouseMoves, ResettingTheFixedCellHighlightForgetsBothSizingEdges)
{
  G->MouseActions()->SetSizeFixedRow(true);
  G->SetHoverFixedCells(hfAll);
  // One pixel below the header row, near enough to its border for sizing.
  MoveToPoint(200, G->RowHeights(0) + 1);
  ASSERT_TRUE(G->SizeFixedRow());
  // Goes over a header cell and then back to the border, so that a hovered cell and a sizing edge
  // are both set when the reset comes.
  MoveTo(2, 0);
  MoveToPoint(200, G->RowHeights(0) + 1);
  ASSERT_TRUE(G->SizeFixedRow());
  // Fatal, as the check after the reset proves something only if a cell was hovered before it.
  ASSERT_NE(G->HoverFixedCell(), (TPoint{-1, -1}));
  G->ResetFixedCellHighlight();
  EXPECT_FALSE(G->SizeFixedRow());
  EXPECT_FALSE(G->SizeFixedCol());
  EXPECT_EQ(G->HoverFixedCell(), (TPoint{-1, -1}));
}
