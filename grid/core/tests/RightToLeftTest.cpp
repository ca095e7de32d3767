// A grid laid out right to left (BiDiMode bdRightToLeft under a locale
// written right to left): the columns run from the right edge, the cell
// texts and pictures keep their own orientation, the mouse and the
// editors find the cells where they are shown.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/RurInplaceEdit.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QLocale>
#include <QScopeGuard>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A form with a grid of four 80-pixel columns and four 24-pixel rows, one
// fixed of each, in Arial.
struct TTurnedForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;

  TTurnedForm(const char* Caption, TBiDiMode Mode)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QString::fromLatin1(Caption));
    Form->SetBounds(120, 120, 420, 200);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 400, 160);
    G->SetScrollBars(ssNone);
    G->SetColCount(4);
    G->SetRowCount(4);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(24);
    G->SetLook(glStandard);
    G->SetHideFocusRect(true);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (TFont* F : {G->Font(), G->FixedFont()})
      F->SetName(QStringLiteral("Arial"));
    G->SetBiDiMode(Mode);
    Form->Show();
  }
  QWidget* View() const { return qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }
  QImage Shot() const { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The locale of a language written right to left, for the test's time.
struct TRightToLeftLocale {
  QLocale Was;
  TRightToLeftLocale() { QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel)); }
  ~TRightToLeftLocale() { QLocale::setDefault(Was); }
};

// The smallest rectangle of R holding pixels darker than the cell's
// background; null when there are none.
QRect InkOf(const QImage& I, const QRect& R)
{
  QRect Ink;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X)
      if (qGray(I.pixel(X, Y)) < 128)
        Ink = Ink.united(QRect(X, Y, 1, 1));
  return Ink;
}

// The sum of the grey differences of two pictures of one size.
int64_t Difference(const QImage& A, const QImage& B)
{
  int64_t D = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X)
      D += std::abs(qGray(A.pixel(X, Y)) - qGray(B.pixel(X, Y)));
  return D;
}

} // namespace

TEST(RightToLeft, OnlyARightToLeftLocaleTurnsTheLayout)
{
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  G.SetBiDiMode(bdRightToLeft);
  EXPECT_FALSE(G.MirroredLayout()); // the test runs under a left-to-right locale
  TRightToLeftLocale Hebrew;
  G.SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_FALSE(G.MirroredLayout());
  G.SetBiDiMode(bdRightToLeft);
  EXPECT_TRUE(G.MirroredLayout());
  G.SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(G.MirroredLayout());
}

TEST(RightToLeft, ColumnsRunFromTheRightAndTextsReadTheRightWayRound)
{
  EnsureQtApplication();
  QImage Plain;
  QRect PlainCell;
  {
    TTurnedForm F("left to right", bdLeftToRight);
    F.G->SetCells(2, 2, QStringLiteral("Fathom"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Form->Handle()));
    Plain = F.Shot();
    const TRect C = F.G->CellRect(2, 2);
    PlainCell = QRect(C.Left, C.Top, C.Width(), C.Height());
  }
  TRightToLeftLocale Hebrew;
  TTurnedForm F("right to left", bdRightToLeft);
  F.G->SetCells(2, 2, QStringLiteral("Fathom"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Form->Handle()));
  const QImage Turned = F.Shot();
  const int W = Turned.width();
  // The fixed column stands at the right edge, the first normal column left
  // of it.
  const TRect Fixed = F.G->CellRect(0, 3), First = F.G->CellRect(1, 3);
  EXPECT_EQ(PixelOf(Turned, W - 1 - (Fixed.Left + Fixed.Right) / 2, (Fixed.Top + Fixed.Bottom) / 2),
            ColorToRGB(F.G->FixedColor()));
  EXPECT_EQ(PixelOf(Turned, W - 1 - (First.Left + First.Right) / 2, (First.Top + First.Bottom) / 2),
            ColorToRGB(F.G->Color()));
  EXPECT_EQ(PixelOf(Turned, 20, (First.Top + First.Bottom) / 2), PixelOf(Plain, W - 21, 60)); // the empty side
  // The text is the same picture as left to right (not turned), standing
  // at the right of the turned cell as the right-to-left reading puts it.
  const TRect C = F.G->CellRect(2, 2);
  const QRect Shown(W - C.Right, C.Top, C.Width(), C.Height());
  const QRect Ink = InkOf(Turned, Shown), PlainInk = InkOf(Plain, PlainCell);
  ASSERT_FALSE(Ink.isNull());
  ASSERT_EQ(Ink.size(), PlainInk.size());
  // Drawn on its own layout the text may fall on other fractions of a
  // pixel, but it is far nearer the plain picture than its mirror image.
  const QImage Text = Turned.copy(Ink), PlainText = Plain.copy(PlainInk);
  EXPECT_LT(2 * Difference(Text, PlainText), Difference(Text, PlainText.mirrored(true, false)));
  EXPECT_GT(Ink.left() - Shown.left(), Shown.right() - Ink.right());
}

TEST(RightToLeft, PicturesKeepTheirOrientation)
{
  EnsureQtApplication();
  TRightToLeftLocale Hebrew;
  TTurnedForm F("picture right to left", bdRightToLeft);
  // Red at the left half of the picture, blue at the right.
  TBitmap* B = F.G->CreateBitmap(2, 2, false, haLeft, vaTop);
  B->SetSize(16, 8);
  B->Canvas()->Brush()->SetColor(clRed);
  B->Canvas()->FillRect(TRect{0, 0, 8, 8});
  B->Canvas()->Brush()->SetColor(clBlue);
  B->Canvas()->FillRect(TRect{8, 0, 16, 8});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Form->Handle()));
  const QImage Shot = F.Shot();
  const TRect C = F.G->CellRect(2, 2);
  const int W = Shot.width();
  int RedX = -1, BlueX = -1;
  for (int X = W - C.Right; X < W - C.Left; ++X) {
    const TColor P = PixelOf(Shot, X, C.Top + 6);
    if (P == clRed && RedX < 0)
      RedX = X;
    if (P == clBlue && BlueX < 0)
      BlueX = X;
  }
  ASSERT_GE(RedX, 0);
  ASSERT_GE(BlueX, 0);
  EXPECT_LT(RedX, BlueX);
}

// The user's click and the editor find the cell where it is shown.
TEST(RightToLeftUnderX, ClicksAndTheEditorFindTheCellWhereItIsShown)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TRightToLeftLocale Hebrew;
  TTurnedForm F("Clicks right to left", bdRightToLeft);
  F.G->SetCells(2, 3, QStringLiteral("23"));
  const auto ShownMiddle = [&](int32_t C, int32_t R) {
    const TRect Cell = F.G->CellRect(C, R);
    const int W = F.View()->width();
    return F.View()->mapToGlobal(QPoint(W - 1 - (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    User.Click(User.OnMain([&] { return ShownMiddle(2, 3); }));
    if (!User.WaitFor([&] { return F.G->Col() == 2 && F.G->Row() == 3; }, "cell (2, 3) current"))
      return;
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor([&] { return F.G->GetInplaceEditor() && F.G->GetInplaceEditor()->Visible(); }, "the editor"))
      return;
    User.OnMain([&] {
      const TRect Cell = F.G->CellRect(2, 3);
      const QRect E = F.G->GetInplaceEditor()->WidgetOrNull()->geometry();
      const int W = F.View()->width();
      // Over the cell as it is shown.
      EXPECT_GE(E.left(), W - Cell.Right - 1);
      EXPECT_LE(E.right(), W - Cell.Left);
    });
  });
}

// The vertical grid lines stand on the cells' edges as they do left to
// right: the right-to-left picture of a row of empty cells is the mirror
// image of the left-to-right one, fixed column and normal columns alike.
TEST(RightToLeft, GridLinesStandOnTheCellEdgesAsLeftToRight)
{
  EnsureQtApplication();
  // The pixel columns of row Y darker than the cells' white ground.
  const auto LinesOf = [](const QImage& I, int Y) {
    std::vector<int> X;
    for (int I0 = 0; I0 < I.width(); ++I0)
      if (qGray(I.pixel(I0, Y)) < 230)
        X.push_back(I0);
    return X;
  };
  std::vector<int> Plain;
  int Y = 0;
  {
    TTurnedForm F("lines left to right", bdLeftToRight);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Form->Handle()));
    const TRect C = F.G->CellRect(1, 2);
    Y = (C.Top + C.Bottom) / 2;
    Plain = LinesOf(F.Shot(), Y);
  }
  ASSERT_EQ(Plain.size(), 4u); // the fixed column's line and three more
  TRightToLeftLocale Hebrew;
  TTurnedForm F("lines right to left", bdRightToLeft);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(F.Form->Handle()));
  const QImage Turned = F.Shot();
  std::vector<int> Mirrored;
  for (const int X : LinesOf(Turned, Y))
    Mirrored.insert(Mirrored.begin(), Turned.width() - 1 - X);
  EXPECT_EQ(Mirrored, Plain);
}
