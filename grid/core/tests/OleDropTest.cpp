// Drags over and drops on a shown grid, as the window system delivers
// them: drag-enter, drag-move and drop events carrying the mime data a real
// drag carries (text, the grid's cells block, a column, files, URLs), and
// drags from one grid to another started with the mouse.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/base/ZogDragDrop.h"
#include "grid/core/GridDropSource.h"
#include "grid/core/GridDropTarget.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each simulated drag offers both actions, so the action read back from the move event is a choice
// made on the receiving side, for instance under a held Ctrl key.
constexpr Qt::DropActions DropCopyOrMove = Qt::CopyAction | Qt::MoveAction;

// A scroll area takes its drag events on the viewport, not on the outer widget, and event
// positions count from the viewport's corner. The cast is dereferenced directly, so the grid's
// handle must already exist and be a QAbstractScrollArea.
QWidget* DropView(TZurEvoderOzod* G) { return qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }

// What a drag over a grid's window answered: whether the drag-move was
// accepted and with which action, and whether the drop was.
struct TDropAnswer {
  bool Over = false;
  Qt::DropAction Action = Qt::IgnoreAction;
  bool Dropped = false;
};

// Enter, move to At and, with Drop, drop there: the events a real drag
// sends to the window under the mouse.
TDropAnswer DragOntoGrid(QWidget* V, const QMimeData* Data, const QPoint& At, bool Drop = true,
                         Qt::KeyboardModifiers Keys = Qt::NoModifier)
{
  // The enter event has to come first: QApplication passes moves and drops on to the widget that
  // accepted the enter. Drop events start out ignored, so isAccepted() afterwards means that a
  // receiver took the event. The drop is sent whatever the move answered.
  TDropAnswer A;
  QDragEnterEvent Enter(At, DropCopyOrMove, Data, Qt::LeftButton, Keys);
  QApplication::sendEvent(V, &Enter);
  QDragMoveEvent Move(At, DropCopyOrMove, Data, Qt::LeftButton, Keys);
  QApplication::sendEvent(V, &Move);
  A.Over = Move.isAccepted();
  A.Action = Move.dropAction();
  if (Drop) {
    QDropEvent D(QPointF(At), DropCopyOrMove, Data, Qt::LeftButton, Keys);
    QApplication::sendEvent(V, &D);
    A.Dropped = D.isAccepted();
  } else {
    // Without a drop the drag has to end some other way. The leave event tells the grid that the
    // mouse has gone, so it can put its indicators away before the next simulated drag begins.
    QDragLeaveEvent Leave;
    QApplication::sendEvent(V, &Leave);
  }
  return A;
}

std::unique_ptr<QMimeData> DropTextData(const QString& Text)
{
  auto M = std::make_unique<QMimeData>();
  M->setText(Text);
  return M;
}

// What a drag of the grid offers, copied into plain mime data as the
// system hands it to the window under the mouse.
std::unique_ptr<QMimeData> DropOffered(const zogdd::TSourceDataObject& Source)
{
  // Copying each format detaches the result from the source object and from any stream behind it.
  // Callers can therefore pass a temporary source and keep the mime data for as long as the test
  // needs it.
  auto M = std::make_unique<QMimeData>();
  for (const QString& F : Source.formats())
    M->setData(F, Source.data(F));
  return M;
}

std::unique_ptr<QMimeData> DropColumnData(int32_t Col)
{
  zogdd::RegisterFormats();
  // Only the column number is supplied, with no stream of cells. The temporary source lives until
  // DropOffered has returned, by which time its formats have been copied.
  return DropOffered(zogdd::TSourceDataObject(String(), String(), Col, nullptr));
}

// Two grids of six columns of 70 pixels and eight rows of 26 (one fixed
// row and column) side by side on a form; cell (c, r) of the left one holds
// "Lcr", of the right one "Rcr".
class OleDrop : public ::testing::Test {
public:
  // The form is shown and exposed before a test begins, because the tests aim at pixel positions
  // and ask whether indicators are visible. The assertion is fatal, so when the window is not
  // exposed in time the test body is skipped.
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(20, 20, 1040, 320);
    A = MakeGrid(0, 'L');
    B = MakeGrid(520, 'R');
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    PumpInput();
  }
  // A drag loop installed by a test captures that test's locals by reference. Clearing it here
  // keeps the next test from running a loop whose captures are gone.
  void TearDown() override { zogdd::SetDoDragDrop(nullptr); }

  // The form is given as owner and as parent, and nothing here deletes the grid. Six columns take
  // about 420 of the 500 pixels and eight rows about 208 of the 300, which leaves bare space right
  // of and below the cells for drops beyond them.
  TZurEvoderOzod* MakeGrid(int32_t Left, char Tag)
  {
    auto* G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(Left, 0, 500, 300);
    G->SetColCount(6);
    G->SetRowCount(8);
    G->SetDefaultColWidth(70);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    // The counts must be set before this, since Fill writes just the cells that the current counts
    // cover.
    Fill(G, Tag);
    G->DragDropSettings()->SetOleDropTarget(true);
    return G;
  }
  // The column digit comes before the row digit, so "L32" is column 3, row 2 of the left grid.
  // Fixed cells are written too. A test that enlarges a grid has to call this again to give the
  // new cells their texts.
  static void Fill(TZurEvoderOzod* G, char Tag)
  {
    for (int32_t R = 0; R < G->RowCount(); ++R)
      for (int32_t C = 0; C < G->ColCount(); ++C)
        G->SetCells(C, R, QString(QChar(Tag)) + QString::number(C) + QString::number(R));
  }
  // The middle of a cell, in the grid's window.
  static QPoint At(TZurEvoderOzod* G, int32_t Col, int32_t Row)
  {
    const TRect R = G->CellRect(Col, Row);
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // Starts at row 0, the fixed row, so that an index into the result is also the row number in the
  // grid.
  static std::vector<std::string> Column(TZurEvoderOzod* G, int32_t Col)
  {
    std::vector<std::string> V;
    for (int32_t R = 0; R < G->RowCount(); ++R)
      V.push_back(S(G->Cells(Col, R)));
    return V;
  }

  // The form outlives each drag in a test; A and B are plain pointers to grids on it. Log gathers
  // what the event handlers report, in the order they are called.
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* A = nullptr;
  TZurEvoderOzod* B = nullptr;
  std::vector<std::string> Log;
};

TEST_F(OleDrop, TheSettingRegistersAndRevokesTheGridsWindow)
{
  EXPECT_NE(A->GridDropTarget(), nullptr);
  EXPECT_TRUE(DropView(A)->acceptDrops());
  auto Data = DropTextData(QStringLiteral("x"));
  // Data stays the same throughout the test, so a different answer can come only from the
  // settings. Switching the target off must both drop the target object and stop the viewport from
  // accepting drops.
  A->DragDropSettings()->SetOleDropTarget(false);
  EXPECT_EQ(A->GridDropTarget(), nullptr);
  EXPECT_FALSE(DropView(A)->acceptDrops());
  // Not registered, the grid ignores what is dropped on it.
  DragOntoGrid(DropView(A), Data.get(), At(A, 2, 2));
  EXPECT_EQ(S(A->Cells(2, 2)), "L22");
  A->DragDropSettings()->SetOleDropTarget(true);
  EXPECT_TRUE(DragOntoGrid(DropView(A), Data.get(), At(A, 2, 2)).Dropped);
  EXPECT_EQ(S(A->Cells(2, 2)), "x");

  // The accept switches reach the target when it is made.
  A->DragDropSettings()->SetOleDropTarget(false);
  // The switch is changed between off and on, while no target exists. That way the refusal below
  // shows that a newly made target takes over the current setting, with the same text that was
  // accepted a moment ago.
  A->DragDropSettings()->SetOleAcceptText(false);
  A->DragDropSettings()->SetOleDropTarget(true);
  EXPECT_FALSE(DragOntoGrid(DropView(A), Data.get(), At(A, 3, 3)).Dropped);
  EXPECT_EQ(S(A->Cells(3, 3)), "L33");
}

TEST_F(OleDrop, DraggingOverTheGridAllowsCellsAndMovesTheIndicators)
{
  // Five columns end near pixel 350 of the 500, so the x of 390 used for Beyond lies clear of
  // them. Its y of 13 is the middle of the 26 pixel header row.
  B->SetColCount(5); // room right of the last column
  struct TCase {
    const char* Name;
    bool ColumnDrag;
    QPoint Where;
    bool Allowed;
    const char* Shown; // the indicators shown: L (left arrow), D and U (column arrows)
  };
  const QPoint Beyond(5 * 70 + 40, 13);
  const std::vector<TCase> Cases = {
      {"text over a cell", false, At(B, 2, 3), true, "L"},
      {"text over the fixed row", false, At(B, 2, 0), false, ""},
      {"text beyond the cells", false, Beyond, false, ""},
      {"a column over the header row", true, At(B, 2, 0), true, "DU"},
      {"a column over a normal row", true, At(B, 2, 3), false, ""},
      {"a column over the fixed corner", true, At(B, 0, 0), false, ""},
      {"a column beyond the last column", true, Beyond, true, "DU"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Data = C.ColumnDrag ? DropColumnData(1) : DropTextData(QStringLiteral("t"));
    // The events are sent one by one here instead of through DragOntoGrid, because the indicators
    // have to be read after the move and before the leave, which hides them.
    QDragEnterEvent Enter(C.Where, DropCopyOrMove, Data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(DropView(B), &Enter);
    QDragMoveEvent Move(C.Where, DropCopyOrMove, Data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(DropView(B), &Move);
    EXPECT_EQ(Move.isAccepted(), C.Allowed);
    // The letters are added in the fixed order L, D, U, so one string comparison checks both that
    // the expected arrows are shown and that the others are not.
    std::string Shown;
    if (B->ArwL()->Visible())
      Shown += "L";
    if (B->ArwD()->Visible())
      Shown += "D";
    if (B->ArwU()->Visible())
      Shown += "U";
    EXPECT_EQ(Shown, C.Shown);
    QDragLeaveEvent Leave;
    QApplication::sendEvent(DropView(B), &Leave);
    EXPECT_FALSE(B->ArwL()->Visible() || B->ArwD()->Visible() || B->ArwU()->Visible());
  }

  // The left arrow stands 10 pixels left of the target cell, at its top;
  // with whole rows beside the row's first normal cell.
  auto Data = DropTextData(QStringLiteral("t"));
  DragOntoGrid(DropView(B), Data.get(), At(B, 3, 4), false);
  QDragMoveEvent Move(At(B, 3, 4), DropCopyOrMove, Data.get(), Qt::LeftButton, Qt::NoModifier);
  QDragEnterEvent Enter(At(B, 3, 4), DropCopyOrMove, Data.get(), Qt::LeftButton, Qt::NoModifier);
  // The arrow's bounds are in screen coordinates and are converted to the grid's own before they
  // are compared with CellRect. The same enter and move are sent again on each call, so the second
  // call differs from the first only in the whole-rows setting.
  const auto ArrowAt = [&] {
    QApplication::sendEvent(DropView(B), &Enter);
    QApplication::sendEvent(DropView(B), &Move);
    const TRect R = B->ArwL()->BoundsRect();
    return B->ScreenToClient(TPoint{R.Left, R.Top});
  };
  EXPECT_EQ(ArrowAt(), (TPoint{B->CellRect(3, 4).Left - 10, B->CellRect(3, 4).Top}));
  B->DragDropSettings()->SetOleEntireRows(true);
  EXPECT_EQ(ArrowAt(), (TPoint{B->CellRect(1, 4).Left - 10, B->CellRect(1, 4).Top}));

  // The application has the last word, and hears of the cell.
  B->OnOleDragOver = [this](TObject*, int32_t ARow, int32_t ACol, bool& Allow) {
    Log.push_back(N(ACol) + "," + N(ARow));
    Allow = false;
  };
  EXPECT_FALSE(DragOntoGrid(DropView(B), Data.get(), At(B, 2, 5), false).Over);
  EXPECT_EQ(Log, (std::vector<std::string>{"2,5"}));
}

TEST_F(OleDrop, DraggingAtTheEdgesScrollsTheGrid)
{
  // Forty rows of 26 pixels and twenty columns of 70 are far more than 300 by 500 pixels can show,
  // so both directions have room to scroll.
  B->SetRowCount(40);
  B->SetColCount(20);
  Fill(B, 'R');
  auto Data = DropTextData(QStringLiteral("t"));
  const auto Over = [&](const QPoint& P) { DragOntoGrid(DropView(B), Data.get(), P, false); };
  struct TCase {
    const char* Name;
    int32_t Top, Left;
    // The position is a function because it depends on the scroll state, which is set in the loop
    // after this table has been built. It is also worked out anew for the second move, when the
    // first may already have scrolled the grid.
    std::function<QPoint()> Where;
    int32_t TopAfter, LeftAfter;
  };
  const std::vector<TCase> Cases = {
      {"below the last whole row", 1, 1,
       [&] {
         // This is the last row that fits completely. Five pixels below its bottom edge the mouse
         // is over the next row, which is at most partly visible.
         const TRect R = B->CellRect(2, B->TopRow() + B->VisibleRowCount() - 1);
         return QPoint(R.Left + 5, R.Bottom + 5);
       },
       2, 1},
      {"over the header of a scrolled grid", 5, 1, [&] { return At(B, 2, 0); }, 4, 1},
      {"over the header of an unscrolled grid", 1, 1, [&] { return At(B, 2, 0); }, 1, 1},
      {"right of the last whole column", 3, 1,
       [&] {
         const TRect R = B->CellRect(B->LeftCol() + B->VisibleColCount() - 1, 3);
         return QPoint(R.Right + 5, R.Top + 5);
       },
       3, 2},
      {"over the fixed column of a scrolled grid", 3, 4, [&] { return At(B, 0, 3); }, 3, 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    B->SetTopRow(C.Top);
    B->SetLeftCol(C.Left);
    // Columns step on every other tick of the grid's timer: two moves
    // between ticks step once when the count is even, else not at all.
    const bool Even = B->TimerTicks() % 2 == 0;
    Over(C.Where());
    Over(C.Where());
    // Rows step on every move, so two moves go twice the distance in the table: from top row 5
    // with TopAfter 4 the grid ends at 5 + 2 * (4 - 5) = 3. An unscrolled grid has a distance of 0
    // and stays at row 1.
    EXPECT_EQ(B->TopRow(), C.Top + 2 * (C.TopAfter - C.Top));
    EXPECT_EQ(B->LeftCol(), Even ? C.LeftAfter : C.Left);
  }
}

TEST_F(OleDrop, DroppedTextFillsInsertsOrAppendsRows)
{
  struct TCase {
    const char* Name;
    bool Insert, EntireRows, Append;
    bool BelowLastRow;             // else on cell (2, 5)
    // Each string joins four cells with single spaces, and empty cells leave their spaces behind.
    // "  a b" means columns 0 and 1 are empty and a and b stand in columns 2 and 3; " b  " has b
    // in column 1 alone.
    std::vector<std::string> Rows; // columns 0 to 3 of the rows from row 4 on, after the drop
    TGridRect Selected;
  };
  // Three rows of two columns. Dropped on cell (2, 5) they cover columns 2 to 3 and rows 5 to 7,
  // which is the rectangle {2, 5, 3, 7} expected as the selection.
  const QString Text = QStringLiteral("a\tb\r\nc\td\r\ne\tf");
  const std::vector<TCase> Cases = {
      {"three rows are inserted at the drop row",
       true,
       false,
       false,
       false,
       {"L04 L14 L24 L34", "  a b", "  c d", "  e f", "L05 L15 L25 L35", "L06 L16 L26 L36", "L07 L17 L27 L37"},
       {2, 5, 3, 7}},
      {"without insertion the cells are overwritten",
       false,
       false,
       false,
       false,
       {"L04 L14 L24 L34", "L05 L15 a b", "L06 L16 c d", "L07 L17 e f"},
       {2, 5, 3, 7}},
      // Whole rows fill from column 0, where the fixed column takes nothing.
      {"below the last row whole rows are appended",
       true,
       true,
       true,
       true,
       {"L04 L14 L24 L34", "L05 L15 L25 L35", "L06 L16 L26 L36", "L07 L17 L27 L37", " b  ", " d  ", " f  "},
       {1, 8, 2, 10}},
      // Dropped at the last row, the rows that do not fit would be lost
      // and the last row overwritten: appending needs no insertion.
      {"appending does not need insertion",
       false,
       true,
       true,
       true,
       {"L04 L14 L24 L34", "L05 L15 L25 L35", "L06 L16 L26 L36", "L07 L17 L27 L37", " b  ", " d  ", " f  "},
       {1, 8, 2, 10}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Rows beyond the count keep their cells for when it grows again:
    // appended rows must not bring them back.
    A->SetRowCount(8);
    Fill(A, 'L');
    TDragDropSettings* D = A->DragDropSettings();
    D->SetOleInsertRows(C.Insert);
    D->SetOleEntireRows(C.EntireRows);
    D->SetOleAppendRows(C.Append);
    std::vector<TGridRect> Dropped;
    // The handler is set anew in each pass before the drop, because it captures this pass's vector
    // by reference and the previous one no longer exists.
    A->OnOleDropped = [&](TObject*, const TGridRect& R) { Dropped.push_back(R); };
    // Row 7 is the last row only because the count was put back to 8 above. A point 6 pixels under
    // it is on the grid but on no cell.
    const TRect Last = A->CellRect(2, 7);
    const QPoint Where = C.BelowLastRow ? QPoint(Last.Left + 10, Last.Bottom + 6) : At(A, 2, 5);
    auto Data = DropTextData(Text);
    EXPECT_TRUE(DragOntoGrid(DropView(A), Data.get(), Where).Dropped);
    std::vector<std::string> Rows;
    // Reading up to the current row count makes the comparison check the count as well: three
    // inserted rows give 11 rows and so seven strings, while overwriting leaves 8 rows and four
    // strings.
    for (int32_t R = 4; R < A->RowCount(); ++R)
      Rows.push_back(S(A->Cells(0, R)) + " " + S(A->Cells(1, R)) + " " + S(A->Cells(2, R)) + " " + S(A->Cells(3, R)));
    EXPECT_EQ(Rows, C.Rows);
    EXPECT_EQ(A->Selection(), C.Selected);
    // Exactly one event is expected for each drop, and its rectangle must be the new selection.
    EXPECT_EQ(Dropped, (std::vector<TGridRect>{C.Selected}));
    EXPECT_FALSE(A->ArwL()->Visible());
  }
}

TEST_F(OleDrop, RowsInsertedForADropPushTheSelectedRowsDown)
{
  A->MouseActions()->SetDisjunctRowSelect(true);
  // Two lines of text dropped on row 2 insert two rows above these, so the marks on rows 5 and 6
  // must move to 7 and 8 together with their texts: "L15" ends up in row 7.
  A->SetRowSelect(5, true);
  A->SetRowSelect(6, true);
  A->DragDropSettings()->SetOleInsertRows(true);
  auto Data = DropTextData(QStringLiteral("a\r\nb"));
  DragOntoGrid(DropView(A), Data.get(), At(A, 2, 2));
  std::vector<int32_t> Selected;
  for (int32_t R = 0; R < A->RowCount(); ++R)
    if (A->RowSelect(R))
      Selected.push_back(R);
  EXPECT_EQ(Selected, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(S(A->Cells(1, 7)), "L15");
}

TEST_F(OleDrop, ARefusedDropLeavesTheGridButEndsTheDrag)
{
  // With insertion on, a refusal that came too late would show up as a ninth row. The row count of
  // 8 checked below therefore proves that the handler is asked before the grid is changed.
  A->DragDropSettings()->SetOleInsertRows(true);
  A->SetSelection(TGridRect{1, 1, 1, 1});
  A->OnOleDrop = [this](TObject*, int32_t ARow, int32_t ACol, const String& Data, bool& Allow) {
    Log.push_back(N(ACol) + "," + N(ARow) + " " + S(Data));
    Allow = false;
  };
  std::vector<TGridRect> Dropped;
  // The dropped event is raised even for a refused drop, so listeners can rely on it as the end of
  // the drag. It then reports the selection as it was, here the single cell (1, 1).
  A->OnOleDropped = [&](TObject*, const TGridRect& R) { Dropped.push_back(R); };
  auto Data = DropTextData(QStringLiteral("a\tb"));
  DragOntoGrid(DropView(A), Data.get(), At(A, 3, 4));
  EXPECT_EQ(Log, (std::vector<std::string>{"3,4 a\tb"}));
  EXPECT_EQ(A->RowCount(), 8);
  EXPECT_EQ(S(A->Cells(3, 4)), "L34");
  EXPECT_FALSE(A->ArwL()->Visible());
  EXPECT_EQ(Dropped, (std::vector<TGridRect>{TGridRect{1, 1, 1, 1}}));
}

TEST_F(OleDrop, FilesAndURLsFromOtherProgramsReachTheirEvents)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Csv = Dir.filePath(QStringLiteral("data.csv"));
  {
    // The inner block closes the file, and so flushes its two lines to disk, before the grid is
    // asked to load it.
    QFile F(Csv);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("x,y\r\n1,2\r\n");
  }
  const QString Other = Dir.filePath(QStringLiteral("notes.txt"));
  QFile(Other).open(QIODevice::WriteOnly);

  // The temporary directory differs from run to run, so just the file's own name is logged.
  B->OnOleDropFile = [this](TObject*, int32_t ARow, int32_t ACol, const String& Name, bool&) {
    Log.push_back("file " + N(ACol) + "," + N(ARow) + " " + S(QFileInfo(Name).fileName()));
  };
  B->OnOleDropFiles = [this](TObject*, int32_t, int32_t, TStringList* Files) {
    Log.push_back("files " + N(Files->Count()));
  };
  // Loading the CSV file raises this event as well, with -1 for both column and row and the file's
  // path as data. That is why the first case expects "drop -1,-1" after its "file" entry.
  B->OnOleDrop = [this](TObject*, int32_t ARow, int32_t ACol, const String& Data, bool&) {
    Log.push_back("drop " + N(ACol) + "," + N(ARow) + " " + S(QFileInfo(Data).fileName()));
  };
  B->OnOleDropURL = [this](TObject*, int32_t ARow, int32_t ACol, const String& URL, bool& Allow) {
    Log.push_back("url " + N(ACol) + "," + N(ARow) + " " + S(URL));
    // Column 4 refuses and the others accept, so the target column of a case decides whether its
    // URL is stored.
    Allow = ACol != 4;
  };
  struct TCase {
    const char* Name;
    std::function<void(QMimeData&)> Offer;
    int32_t Col;
    std::vector<std::string> Events;
    // Cells (0, 0) and (1, 1) tell whether the file was loaded: its first value x lands in the one
    // and its last value 2 in the other. Cells (3, 2) and (4, 2) are the targets of the URL cases.
    std::string Cell00, Cell11, Cell32, Cell42;
  };
  const QUrl Web(QStringLiteral("https://a.example/x"));
  const std::vector<TCase> Cases = {
      {"one CSV file is loaded",
       [&](QMimeData& M) { M.setUrls({QUrl::fromLocalFile(Csv)}); },
       2,
       {"file 2,2 data.csv", "drop -1,-1 data.csv"},
       "x",
       "2",
       "R32",
       "R42"},
      {"another single file is only offered",
       [&](QMimeData& M) { M.setUrls({QUrl::fromLocalFile(Other)}); },
       2,
       {"file 2,2 notes.txt"},
       "R00",
       "R11",
       "R32",
       "R42"},
      {"two files are only reported",
       [&](QMimeData& M) {
         // The first of the two is the very CSV file that is loaded when it comes alone. The
         // unchanged cells show that a drop of several files loads none of them.
         M.setUrls({QUrl::fromLocalFile(Csv), QUrl::fromLocalFile(Other)});
       },
       2,
       {"files 2"},
       "R00",
       "R11",
       "R32",
       "R42"},
      {"a URL is stored in the cell",
       [&](QMimeData& M) { M.setUrls({Web}); },
       3,
       {"url 3,2 https://a.example/x"},
       "R00",
       "R11",
       "https://a.example/x",
       "R42"},
      {"a browser's URL comes with its text",
       [&](QMimeData& M) {
         M.setUrls({Web});
         // Text and URL differ in their ending on purpose, so the expected cell shows which of
         // them was used: when both are offered, the text wins.
         M.setText(QStringLiteral("https://a.example/x#top"));
       },
       3,
       {"url 3,2 https://a.example/x#top"},
       "R00",
       "R11",
       "https://a.example/x#top",
       "R42"},
      {"a refused URL is not",
       [&](QMimeData& M) { M.setUrls({Web}); },
       4,
       {"url 4,2 https://a.example/x"},
       "R00",
       "R11",
       "R32",
       "R42"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Counts and texts are put back so that the cases do not depend on each other. The counts go
    // first because Fill follows them.
    B->SetColCount(6);
    B->SetRowCount(8);
    Fill(B, 'R');
    Log.clear();
    QMimeData M;
    C.Offer(M);
    // The drop is accepted in all the cases, even where the application refuses the URL: the
    // answer says that the grid dealt with the drop, not that a cell was changed.
    EXPECT_TRUE(DragOntoGrid(DropView(B), &M, At(B, C.Col, 2)).Dropped);
    EXPECT_EQ(Log, C.Events);
    EXPECT_EQ(S(B->Cells(0, 0)), C.Cell00);
    EXPECT_EQ(S(B->Cells(1, 1)), C.Cell11);
    EXPECT_EQ(S(B->Cells(3, 2)), C.Cell32);
    EXPECT_EQ(S(B->Cells(4, 2)), C.Cell42);
  }
}

// The cells block of a rectangle of a grid, as a drag of it carries it.
std::unique_ptr<QMimeData> DropCellsData(TZurEvoderOzod* G, const TRect& R)
{
  zogdd::RegisterFormats();
  // The stream is a local that the source refers to by pointer. DropOffered copies the bytes
  // before either is destroyed, so the returned data stands on its own. The -1 says that no column
  // is being dragged.
  TMemoryStream Cells;
  G->SaveRectToBinStream(R, Cells, false);
  return DropOffered(zogdd::TSourceDataObject(G->Cells(R.Left, R.Top), String(), -1, &Cells));
}

TEST_F(OleDrop, ACellsBlockCarriesTextsPropertiesAndPictures)
{
  // The block starts at (2, 2) and is dropped on (1, 4), so everything moves one column left and
  // two rows down: the colour goes to (1, 4), the font colour from (3, 3) to (2, 5), the picture
  // from (3, 2) to (2, 4).
  A->SetColors(2, 2, 0x00112233);
  A->SetFontColors(3, 3, 0x00445566);
  TBitmap Bmp;
  Bmp.SetSize(7, 5);
  A->AddBitmap(3, 2, &Bmp, false, haLeft, vaTop);
  auto Data = DropCellsData(A, TRect{2, 2, 3, 3});
  B->DragDropSettings()->SetOleInsertRows(true);
  EXPECT_TRUE(DragOntoGrid(DropView(B), Data.get(), At(B, 1, 4)).Dropped);
  EXPECT_EQ(B->RowCount(), 10);
  EXPECT_EQ(Column(B, 1),
            (std::vector<std::string>{"R10", "R11", "R12", "R13", "L22", "L23", "R14", "R15", "R16", "R17"}));
  EXPECT_EQ(S(B->Cells(2, 4)), "L32");
  EXPECT_EQ(B->Colors(1, 4), TColor(0x00112233));
  EXPECT_EQ(B->FontColors(2, 5), TColor(0x00445566));
  ASSERT_EQ(B->GetCellType(2, 4), ctBitmap);
  const auto* Got = dynamic_cast<TBitmap*>(B->GetCellGraphic(2, 4)->CellBitmap());
  ASSERT_NE(Got, nullptr);
  EXPECT_EQ(Got->Width(), 7);
}

// Dragged cells keep their texts as they stand, whatever the number
// settings make of them.
TEST_F(OleDrop, ACellsBlockKeepsItsTextsAsTheyStand)
{
  const TFormatSettings Saved = FormatSettings;
  // FormatSettings is shared by the whole program. The guard puts it back however the test ends,
  // so the separators tried here do not reach other tests.
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  // These texts read as different numbers depending on the separators: "1.234" is a little over
  // one with a decimal point, but 1234 where the point separates thousands. A detour through a
  // number would therefore alter some of them.
  const std::vector<std::string> Texts = {"1,5", "1.5", "1.234", "1,234.5"};
  for (const QChar Decimal : {QChar(u'.'), QChar(u',')}) {
    SCOPED_TRACE(S(QString(Decimal)));
    FormatSettings.DecimalSeparator = Decimal;
    FormatSettings.ThousandSeparator = Decimal == u'.' ? u',' : u'.';
    for (int32_t R = 0; R < 4; ++R)
      A->SetCells(2, R + 1, QString::fromStdString(Texts[static_cast<size_t>(R)]));
    // The block is rows 1 to 4 of column 2. Dropped on (3, 2) it fills rows 2 to 5 of column 3,
    // the range compared below.
    auto Data = DropCellsData(A, TRect{2, 1, 2, 4});
    EXPECT_TRUE(DragOntoGrid(DropView(B), Data.get(), At(B, 3, 2)).Dropped);
    const std::vector<std::string> Got = Column(B, 3);
    EXPECT_EQ(std::vector<std::string>(Got.begin() + 2, Got.begin() + 6), Texts);
  }
}

TEST_F(OleDrop, ADamagedCellsBlockIsRefusedWithTheGridUnchanged)
{
  auto Good = DropCellsData(A, TRect{1, 1, 2, 2});
  const QByteArray Block = Good->data(QString::fromLatin1(zogdd::GridCellsMime));
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  QByteArray Cut = Block.left(Block.size() - 20);
  Cut[0] = static_cast<char>(Cut.size() - 8); // a size that matches what is left
  // The size stands at the front with its low byte first and does not count the 8 bytes before the
  // cells. A rest of 300 bytes, 0x012C, would give 0x2C here and 0x01 in the second byte. With a
  // matching size, the cut has to be noticed while the cells are read.
  Cut[1] = static_cast<char>((Cut.size() - 8) >> 8);
  QByteArray Garbled = Block;
  // The first 48 bytes stay as they are, the size among them, so the block passes for a whole one
  // until its contents are read.
  for (qsizetype I = 8 + 40; I < Garbled.size(); I += 7)
    Garbled[I] = '\xFF';
  const std::vector<TCase> Cases = {
      {"a block cut short", Cut},
      {"a garbled block", Garbled},
      {"a size field past the block", Block.left(8) + QByteArray(4, 'x')},
  };
  // With insertion on, a block that was found bad only after room had been made for it would leave
  // extra rows behind, which the count of 8 rules out.
  B->DragDropSettings()->SetOleInsertRows(true);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QMimeData M;
    M.setData(QString::fromLatin1(zogdd::GridCellsMime), C.Bytes);
    DragOntoGrid(DropView(B), &M, At(B, 2, 2));
    EXPECT_EQ(B->RowCount(), 8);
    EXPECT_EQ(Column(B, 2), (std::vector<std::string>{"R20", "R21", "R22", "R23", "R24", "R25", "R26", "R27"}));
    // The good block is two cells wide and high, so a drop on (2, 2) would also write to column 3.
    // This cell would show a block that was applied in part.
    EXPECT_EQ(S(B->Cells(3, 3)), "R33");
  }
}

TEST_F(OleDrop, AColumnDroppedOnItsOwnGridMovesOnlyThere)
{
  A->DragDropSettings()->SetOleColumnReorder(true);
  A->OnOleDropCol = [this](TObject*, int32_t ARow, int32_t ACol, int32_t DropCol) {
    Log.push_back(N(ACol) + "," + N(ARow) + " from " + N(DropCol));
  };
  const auto Headers = [&] {
    std::string H;
    for (int32_t C = 0; C < A->ColCount(); ++C)
      H += S(A->Cells(C, 0)) + " ";
    return H;
  };
  // A column from another grid says nothing about this grid's columns.
  auto Col2 = DropColumnData(2);
  EXPECT_TRUE(DragOntoGrid(DropView(A), Col2.get(), At(A, 4, 0)).Dropped);
  EXPECT_EQ(Headers(), "L00 L10 L20 L30 L40 L50 ");

  // This grid's own drag of column 2: dropped on column 4's header, and
  // beyond the last column (the end).
  zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
    DragOntoGrid(DropView(A), Data, At(A, 4, 0));
    Src->GiveFeedback(zogdd::DROPEFFECT_MOVE);
    Effect = zogdd::DROPEFFECT_MOVE;
    return Src->QueryContinueDrag(false, 0);
  });
  {
    // The source object lives just for the drag and is gone before the headers are read. Column 2
    // then stands at index 4, and columns 3 and 4 have each moved one place left.
    TGridDropSource Own(A);
    int32_t Effect = 0;
    zogdd::StartColDoDragDrop(&Own, 2, zogdd::DROPEFFECT_MOVE, Effect);
  }
  EXPECT_EQ(Headers(), "L00 L10 L30 L40 L20 L50 ");
  // This cuts off the last column, leaving L00 L10 L30 L40 L20, and frees the space at x = 410 for
  // a drop beyond the columns. Column 1 goes to the end from there, and the event names the last
  // column, 4, as the target.
  A->SetColCount(5);
  zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
    DragOntoGrid(DropView(A), Data, QPoint(5 * 70 + 60, 13));
    Src->GiveFeedback(zogdd::DROPEFFECT_MOVE);
    Effect = zogdd::DROPEFFECT_MOVE;
    return Src->QueryContinueDrag(false, 0);
  });
  {
    TGridDropSource Own(A);
    int32_t Effect = 0;
    zogdd::StartColDoDragDrop(&Own, 1, zogdd::DROPEFFECT_MOVE, Effect);
  }
  EXPECT_EQ(Headers(), "L00 L30 L40 L20 L10 ");
  EXPECT_EQ(Log, (std::vector<std::string>{"4,0 from 2", "4,0 from 2", "4,0 from 1"}));
}

TEST_F(OleDrop, AColumnFromThePickerComesBackWhereItIsDropped)
{
  A->HideColumn(2);
  TListBox Picker(nullptr);
  Picker.Items()->Add(QStringLiteral("L20"));
  Picker.Items()->Add(QStringLiteral("other"));
  // This call is what makes the grid treat the drop below as its own column coming back; the mime
  // data alone names only a number. Once dropped, the column is visible again, the drag column
  // returns to -1 and the picker loses its first entry.
  A->OleColumnDragStart(2, 0, &Picker);
  auto Data = DropColumnData(2);
  EXPECT_TRUE(DragOntoGrid(DropView(A), Data.get(), At(A, 4, 0)).Dropped);
  EXPECT_FALSE(A->IsHiddenColumn(2));
  EXPECT_EQ(A->OleDragCol(), -1);
  EXPECT_EQ(S(A->Cells(4, 0)), "L20");
  ASSERT_EQ(Picker.Items()->Count(), 1);
  EXPECT_EQ(S((*Picker.Items())[0]), "other");
}

// A drag started with the mouse on one grid, its loop delivering the drag
// to the other grid's window as the system would.
class GridToGrid : public OleDrop {
public:
  // Runs a whole drag from mouse press to release. The press must hit a cell of the selection,
  // since that is what starts a drag of the selected cells, and the 6 pixel move then carries it
  // far enough to begin.
  void DragCells(TZurEvoderOzod* From, const TGridRect& Sel, TZurEvoderOzod* To, const QPoint& Target,
                 Qt::KeyboardModifiers Keys = Qt::NoModifier)
  {
    zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
      const TDropAnswer Got = DragOntoGrid(DropView(To), Data, Target, true, Keys);
      // The numbers agree on both sides, 1 for copy and 2 for move, so Qt's action can be cast
      // straight to the drop effect. A drop that was not accepted counts as no effect, whatever
      // the move had offered.
      Effect = Got.Dropped ? static_cast<int32_t>(Got.Action) : zogdd::DROPEFFECT_NONE;
      // Feedback goes out before the final question because the source remembers the last copy or
      // move it was told of. The grid the drag came from needs that to know whether to empty its
      // cells.
      Src->GiveFeedback(Effect);
      return Src->QueryContinueDrag(false, 0);
    });
    From->SetFocus();
    PumpInput();
    // The selection is set after the focus change and its events have been handled, right before
    // the press that relies on it.
    From->SetSelection(Sel);
    const QPoint P = At(From, Sel.Left, Sel.Top);
    QTest::mousePress(DropView(From), Qt::LeftButton, Qt::NoModifier, P);
    PumpInput();
    QTest::mouseMove(DropView(From), P + QPoint(6, 0));
    PumpInput();
    QTest::mouseRelease(DropView(From), Qt::LeftButton, Qt::NoModifier, P + QPoint(6, 0));
    PumpInput();
  }
};

TEST_F(GridToGrid, CellsMoveOrCopyBetweenGridsAndWithinOne)
{
  for (TZurEvoderOzod* G : {A, B}) {
    // A press in the selection of an editing grid starts the editor; the
    // grids take drops without it.
    G->SetOptions(G->Options() & ~GridOptionBit(goEditing));
    G->MouseActions()->SetRangeSelectAndEdit(true);
    G->DragDropSettings()->SetOleDropSource(true);
    G->DragDropSettings()->SetShowCells(false);
  }
  // Collects the effect each drag from A ends with, which shows that the source grid learns
  // whether its cells were moved or copied.
  std::vector<int32_t> Stops;
  A->OnOleDragStop = [&](TObject*, int32_t Effect) { Stops.push_back(Effect); };

  // A move to the other grid empties the dragged cells.
  DragCells(A, TGridRect{2, 2, 3, 3}, B, At(B, 1, 5));
  EXPECT_EQ(S(B->Cells(1, 5)), "L22");
  EXPECT_EQ(S(B->Cells(2, 6)), "L33");
  EXPECT_EQ(S(A->Cells(2, 2)), "");
  EXPECT_EQ(S(A->Cells(3, 3)), "");
  // Ctrl held copies.
  DragCells(A, TGridRect{4, 4, 4, 4}, B, At(B, 4, 1), Qt::ControlModifier);
  EXPECT_EQ(S(B->Cells(4, 1)), "L44");
  EXPECT_EQ(S(A->Cells(4, 4)), "L44");
  EXPECT_EQ(Stops, (std::vector<int32_t>{zogdd::DROPEFFECT_MOVE, zogdd::DROPEFFECT_COPY}));

  // With the grid's own format the properties travel too.
  A->Navigation()->SetAllowFmtClipboard(true);
  A->SetColors(1, 6, 0x00ABCDEF);
  // Ctrl makes this a copy, so the source cell keeps its text and colour and only the target at
  // (5, 7) changes.
  DragCells(A, TGridRect{1, 6, 1, 6}, B, At(B, 5, 7), Qt::ControlModifier);
  EXPECT_EQ(S(B->Cells(5, 7)), "L16");
  EXPECT_EQ(B->Colors(5, 7), TColor(0x00ABCDEF));

  // Within one grid, rows inserted above the dragged cells push them
  // down: the move empties them where they are now, not the dropped rows.
  Fill(A, 'L');
  A->DragDropSettings()->SetOleInsertRows(true);
  // The drop inserts a row at 2, which pushes the dragged cell from row 5 to row 6. Row 6 is
  // therefore the empty one in the list, and the dropped "L25" in row 2 stays.
  DragCells(A, TGridRect{2, 5, 2, 5}, A, At(A, 2, 2));
  EXPECT_EQ(A->RowCount(), 9);
  EXPECT_EQ(Column(A, 2), (std::vector<std::string>{"L20", "L21", "L25", "L22", "L23", "L24", "", "L26", "L27"}));
}

// Whole rows moved within one grid: the rows dragged go, wherever the drop
// put the new ones (inserted or over others), and those stay.
TEST_F(GridToGrid, RowsMovedWithinOneGridLeaveFromWhereTheyWere)
{
  struct TCase {
    const char* Name;
    bool CellsBlock; // the grid's own format, else text
    bool Insert;     // rows are inserted for the drop, else it overwrites
    int32_t Top, Bottom, DropRow;
    std::vector<std::string> Column2;
  };
  // In the case dropped below, copies of rows 2 and 3 are inserted before row 6, and then the
  // originals are removed. The copies end up in rows 4 and 5, and the count is back at 8.
  for (const TCase& C : {
           TCase{"a block of cells dropped above",
                 true,
                 true,
                 5,
                 6,
                 2,
                 {"L20", "L21", "L25", "L26", "L22", "L23", "L24", "L27"}},
           TCase{"a block of cells dropped below",
                 true,
                 true,
                 2,
                 3,
                 6,
                 {"L20", "L21", "L24", "L25", "L22", "L23", "L26", "L27"}},
           TCase{"text dropped above", false, true, 5, 6, 2, {"L20", "L21", "L25", "L26", "L22", "L23", "L24", "L27"}},
           // Nothing inserted: the rows dropped on are overwritten and the
           // dragged ones go from where they always were.
           TCase{"a block of cells dropped above over rows",
                 true,
                 false,
                 5,
                 6,
                 2,
                 {"L20", "L21", "L25", "L26", "L24", "L27"}},
       }) {
    SCOPED_TRACE(C.Name);
    Fill(A, 'L');
    A->SetRowCount(8);
    A->SetOptions((A->Options() & ~GridOptionBit(goEditing)) | GridOptionBit(goRowSelect));
    A->MouseActions()->SetRangeSelectAndEdit(true);
    A->Navigation()->SetAllowFmtClipboard(C.CellsBlock);
    TDragDropSettings* D = A->DragDropSettings();
    D->SetOleDropSource(true);
    D->SetShowCells(false);
    D->SetOleEntireRows(true);
    D->SetOleInsertRows(C.Insert);
    // With this on, a move takes the dragged rows out of the grid instead of emptying their cells.
    // When nothing was inserted the grid ends up shorter: 8 rows less the 2 dragged ones leave 6.
    D->SetOleRemoveRows(true);
    // The selection runs over columns 1 to 5, all but the fixed one, as a selection of whole rows
    // does.
    DragCells(A, TGridRect{1, C.Top, 5, C.Bottom}, A, At(A, 2, C.DropRow));
    EXPECT_EQ(A->RowCount(), static_cast<int32_t>(C.Column2.size()));
    EXPECT_EQ(Column(A, 2), C.Column2);
  }
}

TEST_F(GridToGrid, AColumnDraggedByItsHeaderMovesWithItsButton)
{
  A->DragDropSettings()->SetOleDropSource(true);
  A->DragDropSettings()->SetShowCells(false);
  A->DragDropSettings()->SetOleColumnDragDrop(true);
  A->DragDropSettings()->SetOleColumnReorder(true);
  // A header press starts a drag when the header does not move columns
  // itself.
  A->SetEnhRowColMove(false);
  A->SetOptions(A->Options() & ~GridOptionBit(goEditing));
  A->SetFocus();
  PumpInput();
  std::string During;
  // The button exists to be seen only while the drag runs, so its state and caption are noted
  // inside the loop, before the drop, and compared after the mouse is released.
  zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject* Data, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
    During = (A->MoveButton()->Visible() ? "button " : "no button ") + S(A->MoveButton()->DragCaption());
    const TDropAnswer Got = DragOntoGrid(DropView(A), Data, At(A, 4, 0));
    Effect = Got.Dropped ? static_cast<int32_t>(Got.Action) : zogdd::DROPEFFECT_NONE;
    Src->GiveFeedback(Effect);
    return Src->QueryContinueDrag(false, 0);
  });
  const QPoint P = At(A, 2, 0);
  QTest::mousePress(DropView(A), Qt::LeftButton, Qt::NoModifier, P);
  PumpInput();
  QTest::mouseMove(DropView(A), P + QPoint(6, 0));
  PumpInput();
  QTest::mouseRelease(DropView(A), Qt::LeftButton, Qt::NoModifier, P + QPoint(6, 0));
  PumpInput();
  EXPECT_EQ(During, "button L20");
  // By now the drag is over, and both the button and the two column arrows must be hidden again.
  EXPECT_FALSE(A->MoveButton()->Visible());
  EXPECT_FALSE(A->ArwD()->Visible() || A->ArwU()->Visible());
  std::string Headers;
  for (int32_t C = 0; C < A->ColCount(); ++C)
    Headers += S(A->Cells(C, 0)) + " ";
  EXPECT_EQ(Headers, "L00 L10 L30 L40 L20 L50 ");
}

TEST_F(GridToGrid, TheCellPictureFollowsTheDragAndGoesAtItsEnd)
{
  A->SetOptions(A->Options() & ~GridOptionBit(goEditing));
  A->DragDropSettings()->SetOleDropSource(true);
  A->DragDropSettings()->SetShowCells(true);
  std::vector<std::string> Seen;
  TPoint Placed{};
  // Nothing is delivered to a window here; the loop only plays the system's calls to the source.
  // The picture must be up before the first of them.
  zogdd::SetDoDragDrop([&](zogdd::TSourceDataObject*, zogdd::TZOGDropSource* Src, int32_t, int32_t& Effect) {
    TNoActiveForm* Picture = A->MoveForm();
    Seen.push_back(Picture && Picture->Visible() ? "shown" : "not shown");
    // With the button still held the source answers that the drag goes on, and it moves the
    // picture to the mouse. The position is taken right after this call, before the drag ends.
    Src->QueryContinueDrag(false, zogdd::MK_LBUTTON); // the mouse moves on
    if (Picture)
      Placed = TPoint{Picture->Left(), Picture->Top()};
    Src->GiveFeedback(zogdd::DROPEFFECT_COPY);
    Effect = zogdd::DROPEFFECT_COPY;
    const int32_t R = Src->QueryContinueDrag(false, 0);
    // The same form is asked again after the question that ends the drag. It must be hidden by
    // then, and the grid gives it up once the loop has returned, as the null MoveForm at the end
    // shows.
    Seen.push_back(Picture && Picture->Visible() ? "shown" : "not shown");
    return R;
  });
  A->SetFocus();
  PumpInput();
  A->SetSelection(TGridRect{2, 2, 3, 3});
  const QPoint P = At(A, 2, 2);
  QTest::mousePress(DropView(A), Qt::LeftButton, Qt::NoModifier, P);
  PumpInput();
  QTest::mouseMove(DropView(A), P + QPoint(6, 0));
  PumpInput();
  QTest::mouseRelease(DropView(A), Qt::LeftButton, Qt::NoModifier, P + QPoint(6, 0));
  PumpInput();
  EXPECT_EQ(Seen, (std::vector<std::string>{"shown", "not shown"}));
  // The mouse was released where the last move left it, so the position read now is the one the
  // picture followed, 4 pixels off in both directions.
  const TPoint Cursor = MouseCursorPos();
  EXPECT_EQ(Placed, (TPoint{Cursor.X + 4, Cursor.Y + 4}));
  EXPECT_EQ(A->MoveForm(), nullptr);
}

TEST(GridDropSource, KeepsTheLastCopyOrMoveAndMovesTheHeaderButton)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->DragDropSettings()->SetShowCells(false);
  struct TProbe : TGridDropSource {
    using TGridDropSource::CurrentEffect;
    using TGridDropSource::TGridDropSource;
  } Source(G);
  // Runs through each effect: a link or no effect leaves the remembered value alone. Copy stays at
  // 1 through the link, and move stays at 2 through the closing none, so a last feedback of none
  // does not wipe out the result.
  const int32_t Effects[] = {zogdd::DROPEFFECT_NONE, zogdd::DROPEFFECT_COPY, zogdd::DROPEFFECT_LINK,
                             zogdd::DROPEFFECT_MOVE, zogdd::DROPEFFECT_NONE};
  const int32_t Kept[] = {0, 1, 1, 2, 2};
  for (size_t I = 0; I < std::size(Effects); ++I) {
    Source.GiveFeedback(Effects[I]);
    EXPECT_EQ(Source.LastEffect(), Kept[I]);
  }
  // The button is given a height of 20 so that its edges can be told apart: its left edge belongs
  // at the mouse's x and its bottom edge, not its top, at the mouse's y.
  G->MoveButton()->SetBounds(0, 0, 40, 20);
  Source.QueryContinueDrag(false, zogdd::MK_LBUTTON);
  const TPoint Cursor = G->ScreenToClient(MouseCursorPos());
  EXPECT_EQ(G->MoveButton()->Left(), Cursor.X);
  EXPECT_EQ(G->MoveButton()->Top() + G->MoveButton()->Height(), Cursor.Y);
}

} // namespace
