// The columns' initial order: finding moved columns and putting them back,
// also after columns were added or removed; columns by header; a cell as a
// number; scaling.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/tests/QtTestApp.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Row 0 of each column holds "h" and its initial index.
std::unique_ptr<TZurEvoderOzod> OrderGrid(int32_t Cols)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(Cols);
  G->SetRowCount(4);
  for (int32_t C = 0; C < Cols; ++C)
    G->SetCells(C, 0, QStringLiteral("h%1").arg(C));
  return G;
}

std::vector<std::string> Headers(TZurEvoderOzod& G)
{
  std::vector<std::string> H;
  for (int32_t C = 0; C < G.ColCount(); ++C)
    H.push_back(S(G.Cells(C, 0)));
  return H;
}

TEST(ColumnOrder, MovedColumnsAreFoundByTheirInitialIndex)
{
  auto G = OrderGrid(5);
  EXPECT_EQ(G->ColumnPosition(2), 2);
  EXPECT_EQ(G->ColumnAtPosition(3), 3);
  EXPECT_EQ(G->ColumnOrder()->Count(), 5);
  G->MoveColumn(1, 3);
  EXPECT_EQ(G->ColumnAtPosition(3), 1);
  EXPECT_EQ(G->ColumnPosition(1), 3);
  EXPECT_EQ(G->ColumnPosition(4), 4);
  // Outside the recorded order: the index itself.
  EXPECT_EQ(G->ColumnAtPosition(9), 9);
  EXPECT_EQ(G->ColumnPosition(9), 9);
}

TEST(ColumnOrder, ResetPutsColumnsBackAndShowsHiddenOnes)
{
  auto G = OrderGrid(5);
  G->MoveColumn(0, 4);
  G->MoveColumn(3, 1);
  G->MoveColumn(2, 0);
  G->HideColumn(1);
  ASSERT_NE(Headers(*G), (std::vector<std::string>{"h0", "h1", "h2", "h3"}));
  G->ResetColumnOrder();
  EXPECT_EQ(Headers(*G), (std::vector<std::string>{"h0", "h1", "h2", "h3", "h4"}));
  for (int32_t C = 0; C < 5; ++C) {
    EXPECT_EQ(G->ColumnPosition(C), C);
  }
}

TEST(ColumnOrder, ResetAfterColumnsWereAddedOrRemovedEnds)
{
  struct TCase {
    const char* Name;
    int32_t NewCount;
    std::vector<std::string> After;
  };
  const TCase Cases[] = {
      {"a column added", 6, {"h0", "h1", "h2", "h3", "h4", ""}},
      {"two columns removed", 3, {"h0", "h2", "h3"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = OrderGrid(5);
    G->MoveColumn(1, 4); // h0 h2 h3 h4 h1
    G->SetColCount(C.NewCount);
    G->ResetColumnOrder();
    EXPECT_EQ(Headers(*G), C.After);
    EXPECT_EQ(G->ColumnOrder()->Count(), C.NewCount);
  }
}

TEST(ColumnOrder, GroupedPositionsSkipTheGroupColumn)
{
  auto G = OrderGrid(5);
  G->MarkGroupedOn(2);
  G->SetColumnOrder();
  EXPECT_EQ(G->ColumnAtPosition(1), 1);
  EXPECT_EQ(G->ColumnAtPosition(2), 3);
  EXPECT_EQ(G->ColumnPosition(3), 2);
  EXPECT_EQ(G->ColumnPosition(1), 1);
}

TEST(ColumnOrder, ColumnByHeaderIsExact)
{
  auto G = OrderGrid(4);
  EXPECT_EQ(G->ColumnByHeader(QStringLiteral("h2")), 2);
  EXPECT_EQ(G->ColumnByHeader(QStringLiteral("H2")), -1);
  EXPECT_EQ(G->ColumnByHeader(QStringLiteral("h")), -1);
}

TEST(ColumnOrder, CellToReal)
{
  auto G = OrderGrid(3);
  struct TCase {
    const char* Text;
    double Value;
  };
  const TCase Good[] = {{"", 0}, {"12.5", 12.5}, {"-3", -3}, {"1e3", 1000}};
  for (const TCase& C : Good) {
    G->SetCells(1, 1, QString::fromUtf8(C.Text));
    EXPECT_DOUBLE_EQ(G->CellToReal(1, 1), C.Value) << C.Text;
  }
  G->SetCells(2, 3, QStringLiteral("abc"));
  try {
    G->CellToReal(2, 3);
    ADD_FAILURE() << "no error";
  } catch (const ERurGridError& E) {
    EXPECT_EQ(S(E.Message()), "Error at position: 1 in Cell [2, 3].");
  }
}

// The wide view of a cell is the merged range's text, whichever of its
// cells is named, and text beyond Latin-1 passes unchanged both ways.
TEST(ColumnOrder, WideCellsReadAndWriteThroughMergedRanges)
{
  auto G = OrderGrid(4);
  G->MergeCells(1, 1, 2, 2);
  const String Text = QStringLiteral("\u0394\u03b2 \u6c34\u6df1 \U0001F30A");
  G->SetWideCells(2, 2, Text);
  EXPECT_EQ(G->Cells(1, 1), Text);
  EXPECT_EQ(G->WideCells(2, 1), Text);
  EXPECT_EQ(G->GetWideCells(1, 2), Text);
  EXPECT_TRUE(G->WideCells(3, 3).isEmpty());
  // A text kept in the encoded wide form ("|\", then high and low byte of
  // each character) reads as the text it stands for.
  G->SetCells(3, 3, QStringLiteral("|\\") + QChar(0x03) + QChar(0x94) + QChar(0x00) + QChar(u'a'));
  ASSERT_TRUE(G->GetCellEx(3, 3).startsWith(QStringLiteral("|\\")));
  EXPECT_EQ(G->WideCells(3, 3), QStringLiteral("\u0394a"));
  EXPECT_EQ(G->GetWideCells(3, 3), QStringLiteral("\u0394a"));
}

TEST(ColumnOrder, ScalingByMOverD)
{
  auto G = OrderGrid(3);
  G->SetColWidths(2, 50);
  const int32_t FixedFont = G->FixedFont()->Height();
  G->ChangeScale(144, 96, true);
  EXPECT_EQ(Widths(*G), (std::vector<int32_t>{96, 96, 75}));
  EXPECT_EQ(G->DefaultRowHeight(), 33);
  EXPECT_EQ(G->FixedFont()->Height(), MulDiv(FixedFont, 144, 96));
  // The same scale changes sizes only by rounding and leaves the fonts.
  G->ChangeScale(96, 96, false);
  EXPECT_EQ(Widths(*G), (std::vector<int32_t>{96, 96, 75}));
  EXPECT_EQ(G->FixedFont()->Height(), MulDiv(FixedFont, 144, 96));
}

} // namespace

// The headless platform is given a second screen, finer by half, beside
// one of 96 pixels per inch by the CTest entries grid_core_two_screens
// (the window system does not scale: the screen has 144 logical pixels per
// inch) and grid_core_two_screens_scaled (it scales: the screen has a
// device pixel ratio of 1.5 and 96 logical pixels per inch).
TEST(TwoScreens, TheGridFollowsItsWindowToAScreenOfAnotherResolution)
{
  QScreen* Normal = nullptr;
  QScreen* Fine = nullptr;
  if (!FindTwoScreens(Normal, Fine))
    GTEST_SKIP() << "needs the two-screen platform of the grid_core_two_screens tests";
  const bool SystemScales = Fine->devicePixelRatio() > 1;
  ASSERT_EQ(Fine->logicalDotsPerInchY(), SystemScales ? 96 : 144);
  TForm Form(nullptr);
  Form.SetBounds(10, 10, 400, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetColCount(3);
  G->SetDefaultColWidth(64);
  G->SetDefaultRowHeight(22);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  QWindow* Window = Form.Handle()->windowHandle();
  ASSERT_NE(Window, nullptr);
  Window->setScreen(Normal);
  QCoreApplication::processEvents();
  ASSERT_EQ(Widths(*G), (std::vector<int32_t>{64, 64, 64}));
  Window->setScreen(Fine);
  QCoreApplication::processEvents();
  // Where the window system scales, the grid's sizes stay as they are (it
  // draws them half as large again by itself); where it does not, the grid
  // makes them so.
  EXPECT_EQ(Widths(*G), SystemScales ? (std::vector<int32_t>{64, 64, 64}) : (std::vector<int32_t>{96, 96, 96}));
  EXPECT_EQ(G->DefaultRowHeight(), SystemScales ? 22 : 33);
  // A grid whose window is made on the finer screen draws its check boxes
  // and cell buttons half as large again where the window system does not.
  EXPECT_EQ(G->DPIScale(), 1.0);
  auto* Made = new TZurEvoderOzod(&Form);
  Made->SetParent(&Form);
  ASSERT_TRUE(Made->HandleAllocated()); // made with its parent's window
  EXPECT_EQ(Made->DPIScale(), SystemScales ? 1.0 : 1.5);
  delete Made;
  Window->setScreen(Normal);
  QCoreApplication::processEvents();
  EXPECT_EQ(Widths(*G), (std::vector<int32_t>{64, 64, 64}));
  EXPECT_EQ(G->DefaultRowHeight(), 22);
}
