// The string grid in a shown window: it paints its cells without making
// records, follows the keys over merged ranges and keeps hidden rows out of
// view.
#include "grid/base/GridBehaviour.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/core/tests/GuiInput.h"

#include "platform/Forms.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Whether anything but the background shows inside R.
bool Inked(const QImage& Image, const TRect& R)
{
  const QColor Background = Image.pixelColor(R.Left + 1, R.Top + 1);
  for (int32_t X = R.Left + 1; X < R.Right - 1; ++X)
    for (int32_t Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
      if (Image.pixelColor(X, Y) != Background)
        return true;
  return false;
}

// A grid of Cols x Rows filling most of a form of the given size; the
// caller fills it and shows the form.
TZurEvoderOzod* PlaceGrid(TForm& Form, int32_t Width, int32_t Height, int32_t Cols, int32_t Rows)
{
  Form.SetBounds(10, 10, Width, Height);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, Width - 20, Height - 38);
  G->SetColCount(Cols);
  G->SetRowCount(Rows);
  return G;
}

// Waits until the window's pending paints have reached the screen, which
// then shows within Part what a fresh paint shows; false when that has not
// happened within five seconds. Paints come from the event loop whenever it
// gets to them, so a fixed pause proves nothing on a loaded machine. The
// fresh paints the comparison makes are not counted in Counted.
bool PaintsReachTheScreen(TForm& Form, QRect Part = {}, TPaintedArea* Counted = nullptr)
{
  return QTest::qWaitFor(
      [&] {
        const int64_t Before = Counted ? Counted->Pixels : 0;
        const auto [Shown, Fresh] = ShownAndFresh(Form.Handle(), Part);
        if (Counted)
          Counted->Pixels = Before;
        return Shown == Fresh;
      },
      5000);
}

} // namespace

TEST(GridOnScreen, PaintsTextMergedRangesAndHiddenRows)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* G = PlaceGrid(Form, 500, 338, 4, 8);
  G->SetCells(1, 1, QStringLiteral("WWW"));
  G->SetCells(1, 3, QStringLiteral("hidden"));
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  QWidget* VP = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();

  QImage Image = VP->grab().toImage();
  EXPECT_TRUE(Inked(Image, G->CellRect(1, 1)));
  EXPECT_FALSE(Inked(Image, G->CellRect(2, 2)));
  EXPECT_FALSE(G->HasCellProps()); // painting made no record

  G->HideRow(3);
  Image = VP->grab().toImage();
  EXPECT_FALSE(Inked(Image, G->CellRect(1, 3))); // row 4's empty cell shows there now

  G->MergeCells(1, 1, 2, 1);
  G->SetCellEx(2, 1, QStringLiteral("W"));
  Image = VP->grab().toImage();
  const TRect Merged = G->CellRect(2, 1);
  EXPECT_EQ(Merged.Width(), G->ColWidths(1) + G->ColWidths(2));
  EXPECT_TRUE(Inked(Image, Merged));
}

// Rows put in or taken out above others move those others: the screen must
// then show them at their new places, as a fresh paint of the window does,
// not what stood there before (a scroll window showed its newest sample on
// top of rows that never moved).
TEST(GridOnScreen, RowsThatMoveAreRepaintedWhereTheyNowStand)
{
  EnsureQtApplication();
  const struct {
    const char* Name;
    void (*Change)(TZurEvoderOzod&);
  } Cases[] = {
      {"rows put in on top", [](TZurEvoderOzod& G) { G.InsertRows(1, 1); }},
      {"rows taken out on top", [](TZurEvoderOzod& G) { G.RemoveRows(1, 2); }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm Form(nullptr);
    auto* G = PlaceGrid(Form, 400, 300, 3, 30);
    for (int32_t R = 1; R < 30; ++R)
      G->SetCells(1, R, QString::number(R));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
    ASSERT_TRUE(PaintsReachTheScreen(Form));
    C.Change(*G);
    G->SetCells(2, 1, QStringLiteral("changed"));
    EXPECT_TRUE(PaintsReachTheScreen(Form));
    const auto [Shown, Fresh] = ShownAndFresh(Form.Handle());
    ASSERT_EQ(Shown.size(), Fresh.size());
    EXPECT_TRUE(Shown == Fresh);
  }
}

// Cells whose texts change alone repaint only themselves, and the screen
// must then show what a fresh paint shows: the lines a cell shares with
// its neighbours stay whole whichever of them is repainted.
TEST(GridOnScreen, CellsRepaintedAloneLeaveTheLinesTheyShareWhole)
{
  EnsureQtApplication();
  const struct {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Cells; // column, row
    int32_t LineWidth = 1;
  } Cases[] = {
      {"one cell", {{2, 5}}},
      {"a column but its last row", {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}},
      {"a row but its last column", {{1, 4}, {2, 4}}},
      {"cells apart", {{1, 2}, {3, 6}}},
      {"the last cell", {{3, 7}}},
      {"one cell, lines 3 pixels wide", {{2, 5}}, 3},
      {"one cell, lines 2 pixels wide", {{2, 5}}, 2},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm Form(nullptr);
    auto* G = PlaceGrid(Form, 400, 300, 4, 8);
    G->SetGridLineWidth(C.LineWidth);
    for (int32_t R = 1; R < 8; ++R)
      for (int32_t Col = 1; Col < 4; ++Col)
        G->SetCells(Col, R, QString::number(R * 10 + Col));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
    ASSERT_TRUE(PaintsReachTheScreen(Form));
    for (const auto& [Col, Row] : C.Cells)
      G->SetCells(Col, Row, QStringLiteral("x") + QString::number(Row));
    EXPECT_TRUE(PaintsReachTheScreen(Form));
    const auto [Shown, Fresh] = ShownAndFresh(Form.Handle());
    ASSERT_EQ(Shown.size(), Fresh.size());
    EXPECT_TRUE(Shown == Fresh);
  }
}

// A column edge dragged with the mouse: after the release the screen shows
// what a fresh paint shows, also when the columns then need a scroll bar
// or no longer do. (The release stays inside the grid: one past its edge
// drops the sizing.)
TEST(GridOnScreen, AColumnSizedWithTheMouseShowsWhatAFreshPaintShows)
{
  EnsureQtApplication();
  for (const int32_t By : {40, -40, 200}) {
    SCOPED_TRACE(By);
    TForm Form(nullptr);
    auto* G = PlaceGrid(Form, 400, 300, 4, 12);
    G->SetOptions(G->Options() | GridOptionBit(goColSizing));
    for (int32_t R = 0; R < 12; ++R)
      for (int32_t C = 0; C < 4; ++C)
        G->SetCells(C, R, QStringLiteral("%1:%2").arg(C).arg(R));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
    ASSERT_TRUE(PaintsReachTheScreen(Form));
    QWidget* VP = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
    const TRect Header = G->CellRect(1, 0);
    const QPoint Edge(Header.Right - 1, Header.Top + 5);
    QTest::mouseMove(VP, Edge);
    QTest::mousePress(VP, Qt::LeftButton, Qt::NoModifier, Edge);
    QTest::mouseMove(VP, Edge + QPoint(By, 0));
    QTest::mouseRelease(VP, Qt::LeftButton, Qt::NoModifier, Edge + QPoint(By, 0));
    EXPECT_EQ(G->ColWidths(1), Header.Width() + By);
    EXPECT_TRUE(PaintsReachTheScreen(Form));
    const auto [Shown, Fresh] = ShownAndFresh(Form.Handle());
    ASSERT_EQ(Shown.size(), Fresh.size());
    EXPECT_TRUE(Shown == Fresh);
  }
}

// A table that puts its newest row on top within an update lock and says
// so has the rows it showed moved down on the screen instead of painted
// again. What the screen then shows must be what a fresh paint shows,
// whatever else happened around the lock; where the rows cannot simply be
// moved (the layout changed, banded rows, rows put in above the view), the
// grid paints them all again.
TEST(GridOnScreen, RowsPutInOnTopAreMovedOnTheScreenOnlyWhenThatShowsTheTruth)
{
  EnsureQtApplication();
  struct TCase {
    const char* Name;
    int32_t Rows;
    void (*Setup)(TZurEvoderOzod&);   // painted before the lock
    void (*Waiting)(TZurEvoderOzod&); // just before the lock, not yet painted
    void (*Within)(TZurEvoderOzod&);
    bool Moved; // no more than part of the view painted
  };
  const auto None = [](TZurEvoderOzod&) {};
  const auto TakeLastOff = [](TZurEvoderOzod& G) { G.RemoveRows(G.RowCount() - 1, 1); };
  const TCase Cases[] = {
      {"last row taken off out of view", 30, None, None, TakeLastOff, true},
      {"short table, its last row taken off in view", 9, None, None, TakeLastOff, true},
      // The row's band with the pixel of the row after it, which its
      // cells' borders overlap (a lone cell's corner may differ by a shade).
      {"a row written just before", 30, None,
       [](TZurEvoderOzod& G) {
         G.SetCells(2, 4, QStringLiteral("late"));
         const TRect R = G.CellRect(2, 4);
         G.InvalidateRect(TRect{0, R.Top, G.Width(), R.Bottom + 2});
       },
       TakeLastOff, true},
      {"current cell and selection shown", 30,
       [](TZurEvoderOzod& G) {
         G.SetShowSelection(true);
         G.SetHideFocusRect(false);
         G.SetFocus();
       },
       None, None, true},
      {"a column widened within", 30, None, None, [](TZurEvoderOzod& G) { G.SetColWidths(1, 150); }, false},
      {"rows put in above the view", 30, [](TZurEvoderOzod& G) { G.SetTopRow(8); }, None, None, false},
      {"banded rows", 30, [](TZurEvoderOzod& G) { G.Bands()->SetActive(true); }, None, None, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm Form(nullptr);
    auto* G = PlaceGrid(Form, 400, 300, 3, C.Rows);
    for (int32_t R = 1; R < C.Rows; ++R)
      G->SetCells(1, R, QStringLiteral("row %1").arg(R));
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
    QWidget* VP = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
    // The cells only: the area's frame is not the rows' business.
    const QRect Cells(VP->mapTo(Form.Handle(), QPoint(0, 0)), VP->size());
    C.Setup(*G);
    // Only the paints from here on are counted.
    ASSERT_TRUE(PaintsReachTheScreen(Form, Cells));
    TPaintedArea Painted(VP);
    C.Waiting(*G);
    G->BeginUpdate();
    G->InsertRows(1, 1);
    G->SetCells(1, 1, QStringLiteral("newest"));
    G->SetCells(2, 1, QStringLiteral("0.25"));
    C.Within(*G);
    G->ShowRowsInserted(1, 1);
    G->EndUpdate();
    EXPECT_TRUE(PaintsReachTheScreen(Form, Cells, &Painted));
    const int64_t PaintedPixels = Painted.Pixels; // before the fresh paint below
    const auto [Shown, Fresh] = ShownAndFresh(Form.Handle(), Cells);
    ASSERT_EQ(Shown.size(), Fresh.size());
    EXPECT_TRUE(Shown == Fresh);
    const int64_t Viewport = int64_t(VP->width()) * VP->height();
    if (C.Moved)
      EXPECT_LT(PaintedPixels, Viewport * 2 / 3);
    else
      EXPECT_GE(PaintedPixels, Viewport);
  }
}
