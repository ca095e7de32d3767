// The empty area's background, the border, the focus helper and the sizing
// lines.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/GridWindows.h"
#include "grid/core/BackGround.h"
#include "grid/core/tests/GuiInput.h"
#include "grid/core/tests/PaintedGrid.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/tests/GoldenImage.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Three columns of 40 and three rows of 20 in a 200 x 120 grid: empty
// space right of and below the cells.
void SmallGrid(TPaintedGrid& G)
{
  G.SetColCount(3);
  G.SetRowCount(3);
  G.SetDefaultColWidth(40);
  G.SetDefaultRowHeight(20);
  for (int32_t R = 0; R < 3; ++R)
    for (int32_t C = 0; C < 3; ++C)
      G.SetCells(C, R, QStringLiteral("%1%2").arg(C).arg(R));
}

std::unique_ptr<TBitmap> Tile()
{
  // A 16 x 12 tile: a dark corner square on a light ground.
  auto B = std::make_unique<TBitmap>(16, 12);
  B->Canvas()->Brush()->SetColor(0x00F0E0C0);
  B->Canvas()->FillRect(TRect{0, 0, 16, 12});
  B->Canvas()->Brush()->SetColor(0x00804000);
  B->Canvas()->FillRect(TRect{0, 0, 6, 6});
  return B;
}

} // namespace

TEST(Background, EachDisplayPaintsTheEmptyArea)
{
  struct Case {
    TBackGroundDisplay Display;
    bool Bitmap;
    const char* Name;
  };
  for (const Case& C : {Case{bdTile, true, "grid_background_tile"}, Case{bdFixed, true, "grid_background_fixed"},
                        Case{bdGradientHorz, false, "grid_background_gradient_horz"},
                        Case{bdGradientVert, false, "grid_background_gradient_vert"}}) {
    SCOPED_TRACE(C.Name);
    TPaintedGrid G(200, 120);
    SmallGrid(G);
    G.BackGround()->SetDisplay(C.Display);
    G.BackGround()->SetColor(0x00FFFFFF);
    G.BackGround()->SetColorTo(0x00C08040);
    G.BackGround()->SetLeft(130);
    G.BackGround()->SetTop(70);
    if (C.Bitmap)
      G.BackGround()->SetBitmap(Tile().get());
    const QImage I = G.Painted();
    EXPECT_GOLDEN(I, QString::fromLatin1(C.Name), 16, 30);
    // The cells stay as they are.
    EXPECT_EQ(PixelOf(I, 60, 30), PixelOf(G.Painted(), 60, 30));
  }
}

TEST(Background, OnlyBelowWhenTheColumnsFill)
{
  TPaintedGrid G(123, 120);
  SmallGrid(G); // 3 x 41 = 123: the columns fill the width
  G.BackGround()->SetDisplay(bdGradientVert);
  G.BackGround()->SetColor(0x000000FF);
  G.BackGround()->SetColorTo(0x000000FF);
  const QImage I = G.Painted();
  EXPECT_EQ(PixelOf(I, 60, 100), 0x000000FFu); // below the rows
  EXPECT_NE(PixelOf(I, 60, 30), 0x000000FFu);  // a cell

  // A gradient without an end colour paints nothing.
  TPaintedGrid N(200, 120);
  SmallGrid(N);
  N.BackGround()->SetDisplay(bdGradientVert);
  N.BackGround()->SetColor(0x000000FF);
  N.BackGround()->SetColorTo(clNone);
  const QImage Empty = N.Painted();
  EXPECT_EQ(CountColor(Empty, 0x000000FF, TRect{130, 0, 200, 120}), 0);
  EXPECT_EQ(CountColor(Empty, 0x000000FF, TRect{0, 70, 200, 120}), 0);
}

TEST(Background, BorderLooks)
{
  struct Case {
    TGridLook Look;
    bool Flat;
    bool Drawn;
  };
  for (const Case& C : {Case{glStandard, false, false}, Case{glClassic, false, false}, Case{glXP, false, true},
                        Case{glSoft, false, true}, Case{glXP, true, false}, Case{glCustom, true, true}}) {
    SCOPED_TRACE(static_cast<int>(C.Look));
    TZurEvoderOzod G(nullptr);
    G.SetLook(C.Look);
    G.SetFlat(C.Flat);
    EXPECT_EQ(G.BorderDrawn(), C.Drawn);
  }
  TZurEvoderOzod G(nullptr);
  G.SetBorderColor(clNone);
  EXPECT_FALSE(G.BorderDrawn());

  // On screen the frame takes the colour, and goes with the look.
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* S = new TZurEvoderOzod(&Form);
  S->SetParent(&Form);
  S->SetBounds(0, 0, 200, 100);
  Form.Show();
  PumpInput();
  auto* Area = dynamic_cast<QAbstractScrollArea*>(S->Handle());
  ASSERT_NE(Area, nullptr);
  // The line in BorderColor runs one pixel inside the grid's edge, all
  // round; the outermost pixels take the parent's colour.
  Form.SetColor(0x0000FF00);
  const auto Ring = [&](int32_t Inset) {
    PumpInput();
    QWidget* Top = Area->window();
    const QImage Shot = Top->grab().toImage();
    const QPoint O = Area->mapTo(Top, QPoint(0, 0));
    const int32_t W = Area->width(), H = Area->height();
    std::set<TColor> Seen;
    for (const QPoint P : {QPoint(Inset, Inset), QPoint(W - 1 - Inset, Inset), QPoint(Inset, H - 1 - Inset),
                           QPoint(W - 1 - Inset, H - 1 - Inset), QPoint(W / 2, Inset), QPoint(Inset, H / 2),
                           QPoint(W - 1 - Inset, H / 2), QPoint(W / 2, H - 1 - Inset)})
      Seen.insert(PixelOf(Shot, O.x() + P.x(), O.y() + P.y()));
    return Seen;
  };
  EXPECT_EQ(Ring(1), (std::set<TColor>{0x00B99D7F}));
  EXPECT_EQ(Ring(0), (std::set<TColor>{0x0000FF00}));
  S->SetBorderColor(0x000000FF);
  EXPECT_EQ(Ring(1), (std::set<TColor>{0x000000FF}));
  // The cells start inside the frame.
  EXPECT_EQ(S->ClientOrigin().X - Form.ClientOrigin().X, 2);
  S->SetLook(glStandard);
  EXPECT_EQ(Ring(1).count(0x000000FF), 0u);
}

TEST(Background, SizingLinesEraseThemselves)
{
  TPaintedGrid G(200, 120);
  SmallGrid(G);
  QImage I(200, 120, QImage::Format_RGB32);
  I.fill(Qt::white);
  G.Canvas()->BindImage(&I);
  G.DrawSizingLine(50);
  const int32_t Dots = CountColor(I, clBlack);
  EXPECT_GT(Dots, 20);
  EXPECT_EQ(CountColor(I, clBlack, TRect{50, 0, 51, 120}), Dots);
  G.DrawSizingLine(50);
  EXPECT_EQ(CountColor(I, clBlack), 0);
  G.DrawSizingLineR(30);
  EXPECT_EQ(CountColor(I, clBlack, TRect{0, 30, 200, 31}), CountColor(I, clBlack));
  EXPECT_GT(CountColor(I, clBlack), 20);
  G.Canvas()->Release();
  G.Canvas()->BindImage(nullptr);
}

TEST(Background, FocusHelperFollowsTheEditedCell)
{
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(0, 0, 300, 200);
  auto* G = new TZurEvoderOzod(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(0, 0, 280, 160);
  G->SetRowCount(40);
  G->SetColCount(4);
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  G->FocusHelper()->SetEnabled(true);
  Form->Show();
  PumpInput();
  G->SetFocus();
  G->SetCol(1);
  G->SetRow(2);
  G->ShowInplaceEdit();
  PumpInput();
  TGridFocusWindow* W = G->FocusWindow();
  ASSERT_NE(W, nullptr);
  EXPECT_TRUE(W->Visible());
  const TRect R = G->CellRect(1, 2);
  EXPECT_EQ(W->Width(), R.Width() + 9);
  EXPECT_EQ(W->Height(), R.Height() + 9);
  const TPoint At = G->ClientToScreen(TPoint{R.Left - 4, R.Top - 4});
  EXPECT_EQ(W->Left(), At.X);
  EXPECT_EQ(W->Top(), At.Y);
  // The frame shows around the cell, the cell itself stays clear.
  const QImage Shot = W->Rendered();
  EXPECT_EQ(qAlpha(Shot.pixel(R.Width() / 2 + 4, R.Height() / 2 + 4)), 0);
  EXPECT_GT(qAlpha(Shot.pixel(3, R.Height() / 2 + 4)), 0);

  // Scrolled out of view it goes; scrolled back it returns at the new place.
  G->SetTopRow(20);
  PumpInput();
  EXPECT_FALSE(W->Visible());
  G->SetTopRow(1);
  PumpInput();
  if (G->EditorMode()) {
    EXPECT_TRUE(W->Visible());
    const TRect Back = G->CellRect(1, 2);
    EXPECT_EQ(W->Top(), G->ClientToScreen(TPoint{0, Back.Top - 4}).Y);
  }
  // An accepted value puts the helper away.
  G->ShowFocusHelper(G->CellRect(1, 2));
  ASSERT_TRUE(W->Visible());
  G->InitValidate(1, 2);
  G->SetEditing(true);
  EXPECT_TRUE(G->ValidateCell(QStringLiteral("accepted")));
  EXPECT_FALSE(W->Visible());
  G->HideInplaceEdit();
  EXPECT_FALSE(W->Visible());

  QImage OnWhite(Shot.size(), QImage::Format_RGB32);
  OnWhite.fill(Qt::white);
  {
    QPainter P(&OnWhite);
    P.drawImage(0, 0, Shot);
  }
  EXPECT_GOLDEN(OnWhite, QStringLiteral("grid_focus_helper"), 16, 20);
}

// The end of an edit, once its posted notice arrives, puts the focus
// helper away when no editor is left open.
TEST(Background, FocusHelperGoesWhenTheEditIsDone)
{
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(0, 0, 300, 200);
  auto* G = new TZurEvoderOzod(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(0, 0, 280, 160);
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  G->FocusHelper()->SetEnabled(true);
  std::vector<std::pair<int32_t, int32_t>> Done;
  G->OnEditCellDone = [&](TObject*, int32_t ACol, int32_t ARow) { Done.emplace_back(ACol, ARow); };
  Form->Show();
  PumpInput();
  G->SetFocus();
  G->SetCol(1);
  G->SetRow(2);
  G->DoneEditing(1, 2);
  TGridFocusWindow* W = G->FocusWindow();
  ASSERT_NE(W, nullptr);
  PumpInput();
  ASSERT_EQ(Done, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
  EXPECT_FALSE(W->Visible());
}

// A grid being designed shows its quick configuration panel at the bottom
// right, and its switches work; the column numbers stand in row 0.
TEST(Background, TheDesignersQuickConfiguration)
{
  EnsureQtApplication();
  TPaintedGrid G(400, 250);
  G.SetColCount(3);
  G.SetRowCount(3);
  auto InfoPixels = [&] { return CountColor(G.Painted(), ColorToRGB(clInfoBk), TRect{250, 150, 400, 250}); };
  EXPECT_EQ(InfoPixels(), 0); // at run time there is none
  G.IncludeState(csDesigning);
  EXPECT_GT(InfoPixels(), 150 * 20);
  // Its lines: the caption, then the choices; the close button top right.
  struct Probe {
    const char* Name;
    int32_t Line; // 0 caption; -1 the close button
    int32_t Choice;
  };
  G.Canvas()->Font()->SetName(QStringLiteral("Tahoma"));
  G.Canvas()->Font()->SetSize(8);
  const int32_t LineH = G.Canvas()->TextHeight(QStringLiteral("gh"));
  const int32_t Top = 250 - (4 * LineH + 18);
  auto LineY = [&](int32_t Line) { return Top + 3 + Line * (LineH + 4) + LineH / 2; };
  for (const Probe& P : {Probe{"caption", 0, 255}, Probe{"allow edit", 1, 1}, Probe{"column numbers", 2, 2},
                         Probe{"set look", 3, 3}, Probe{"close", -1, 4}}) {
    SCOPED_TRACE(P.Name);
    const int32_t X = P.Line < 0 ? 400 - 10 : 400 - 120;
    const int32_t Y = P.Line < 0 ? Top + 10 : LineY(P.Line);
    EXPECT_EQ(G.MouseOverDesignChoice(X, Y), P.Choice);
  }
  EXPECT_EQ(G.MouseOverDesignChoice(10, 10), 255);

  const bool Editing = G.Options() & GridOptionBit(goEditing);
  G.HandleDesignChoice(400 - 120, LineY(1));
  EXPECT_NE(bool(G.Options() & GridOptionBit(goEditing)), Editing);

  // The column numbers in row 0, grey, and gone when switched off.
  const TRect Header = G.CellRect(2, 0);
  auto HeaderPicture = [&] { return G.Painted().copy(Header.Left, Header.Top, Header.Width(), Header.Height()); };
  const QImage WithNumbers = HeaderPicture();
  G.HandleDesignChoice(400 - 120, LineY(2));
  EXPECT_FALSE(G.ShowColNrs());
  const QImage Without = HeaderPicture();
  EXPECT_NE(WithNumbers, Without);
  // The number's ink: darker pixels in the right part of the header.
  auto Ink = [&](const QImage& I) {
    int32_t N = 0;
    for (int32_t Y = 0; Y < I.height(); ++Y)
      for (int32_t X = I.width() / 2; X < I.width() - 1; ++X)
        N += qGray(I.pixel(X, Y)) < 200;
    return N;
  };
  EXPECT_GT(Ink(WithNumbers), Ink(Without) + 3);

  // The look menu lists the nine looks with the current one checked.
  G.SetLook(glSoft);
  G.HandleDesignChoice(400 - 120, LineY(3));
  TPopupMenu* Menu = G.DesignLookMenu();
  ASSERT_NE(Menu, nullptr);
  ASSERT_EQ(Menu->Items()->Count(), 9);
  for (int32_t I = 0; I < 9; ++I)
    EXPECT_EQ(Menu->Items()->Items(I)->Checked(), I == glSoft) << I;
  Menu->Items()->Items(glVista)->Click();
  EXPECT_EQ(G.Look(), glVista);
  if (QMenu* Shown = Menu->Handle())
    Shown->close();

  G.HandleDesignChoice(400 - 10, Top + 10);
  EXPECT_FALSE(G.ShowDesignHelper());
  EXPECT_EQ(InfoPixels(), 0);
}

// The designer's click on a switch of the quick configuration panel is
// taken when the button comes up, not when it goes down.
TEST(Background, TheDesignersChoiceIsTakenOnTheRelease)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetBounds(40, 40, 420, 280);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 250);
  G->SetColCount(3);
  G->SetRowCount(3);
  G->IncludeState(csDesigning);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  // A point on the "Allow edit" switch, found through the panel's own hit
  // test.
  QPoint At(-1, -1);
  for (int32_t Y = G->ClientHeight() - 1; Y > 0 && At.x() < 0; --Y)
    for (int32_t X = G->ClientWidth() - 1; X > 0 && At.x() < 0; --X)
      if (G->MouseOverDesignChoice(X, Y) == 1)
        At = QPoint(X, Y);
  ASSERT_GE(At.x(), 0);
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  const bool Editing = G->Options() & GridOptionBit(goEditing);
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, At);
  PumpInput();
  EXPECT_EQ(bool(G->Options() & GridOptionBit(goEditing)), Editing);
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, At);
  PumpInput();
  EXPECT_NE(bool(G->Options() & GridOptionBit(goEditing)), Editing);
}
