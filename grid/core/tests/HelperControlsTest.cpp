// The grid's small helper controls: the search panel and its edit, the
// filter drop-down lists, the scroll indicator, the popup that takes no
// focus and the column-drag button.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/RurCheckBox.h"
#include "grid/base/RurGridButton.h"
#include "grid/core/DropList.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/core/ScrollControl.h"
#include "grid/core/SearchPanel.h"
#include "grid/core/tests/GuiInput.h"
#include "platform/Forms.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <QAbstractScrollArea>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class HelperControls : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 600, 320);
    Grid = new TZurEvoderOzod(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 580, 200);
    Form->Show();
    PumpInput();
  }
  void PressAtScreen(QWidget* W, const TPoint& Screen)
  {
    const QPoint Local = W->mapFromGlobal(QPoint(Screen.X, Screen.Y));
    QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, Local);
    QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, Local);
    PumpInput();
  }
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* Grid = nullptr;
};

} // namespace

TEST_F(HelperControls, SearchPanelButtonsFollowTheEditAndKeysSearch)
{
  auto* P = new TSearchPanel(Grid);
  P->SetParent(Form.get());
  P->FindNextCaption = QStringLiteral("Find next");
  P->FindPrevCaption = QStringLiteral("Find previous");
  P->HighLightCaption = QStringLiteral("Highlight");
  P->MatchCaseCaption = QStringLiteral("Match case");
  P->SetBounds(0, 200, 580, 34);
  P->SetColor(0x00F0E0D0);
  P->SetColorTo(0x00C0A080);
  P->Handle();
  P->LayoutControls();
  PumpInput();
  EXPECT_EQ(P->Edit()->Left(), 25);
  EXPECT_EQ(P->ForwardButton()->Left(), 140);
  EXPECT_EQ(P->BackwardButton()->Left(), 235);
  EXPECT_EQ(P->ExitButton()->Width(), 14);
  EXPECT_EQ(P->MatchCase()->Left(), 425);
  EXPECT_TRUE(P->HiliteButton()->Style() == tasCheck);
  EXPECT_FALSE(P->ForwardButton()->Enabled());
  EXPECT_FALSE(P->BackwardButton()->Enabled());
  EXPECT_FALSE(P->HiliteButton()->Enabled());

  std::vector<std::string> Calls;
  P->OnForwardClick = [&Calls](TObject*) { Calls.push_back("forward"); };
  P->OnBackwardClick = [&Calls](TObject*) { Calls.push_back("backward"); };
  P->OnEditChange = [&Calls](TObject*) { Calls.push_back("change"); };
  P->Edit()->SetFocus();
  PumpInput();
  TypeToFocus(QStringLiteral("a"));
  EXPECT_TRUE(P->ForwardButton()->Enabled());
  EXPECT_TRUE(P->BackwardButton()->Enabled());
  EXPECT_TRUE(P->HiliteButton()->Enabled());
  KeyToFocus(Qt::Key_Return);
  KeyToFocus(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(P->Edit()->Text().toStdString(), "a");
  EXPECT_EQ(Calls, (std::vector<std::string>{"change", "forward", "backward"}));
  KeyToFocus(Qt::Key_Backspace);
  EXPECT_FALSE(P->ForwardButton()->Enabled());

  const QImage Shot = Form->Handle()->grab(QRect(0, 200, 580, 34)).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("grid_search_panel"), 24, 120);

  // Under a grid laid out right to left each control stands mirrored: its
  // left edge at the panel's width less its own width less its left.
  Grid->SetBiDiMode(bdRightToLeft);
  P->LayoutControls();
  const int32_t W = P->Width();
  EXPECT_EQ(P->Edit()->Left(), W - P->Edit()->Width() - 25);
  EXPECT_EQ(P->ForwardButton()->Left(), W - 90 - 140);
  EXPECT_EQ(P->BackwardButton()->Left(), W - 90 - 235);
  EXPECT_EQ(P->ExitButton()->Left(), W - 14 - 5);
  EXPECT_EQ(P->MatchCase()->Left(), W - P->MatchCase()->Width() - 425);
}

TEST_F(HelperControls, RetEditKeepsLineBreaksOut)
{
  auto* E = new TRetEdit(Form.get());
  E->SetParent(Form.get());
  E->SetBounds(10, 250, 100, 22);
  std::vector<int> Pressed;
  E->OnKeyPress = [&Pressed](TObject*, char16_t& Key) { Pressed.push_back(Key); };
  E->SetFocus();
  PumpInput();
  TypeToFocus(QStringLiteral("x"));
  KeyToFocus(Qt::Key_Return);
  KeyToFocus(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(E->Text().toStdString(), "x");
  EXPECT_EQ(Pressed, (std::vector<int>{'x', 13, 10}));
}

TEST_F(HelperControls, DropListKeysAndClicksElsewhere)
{
  auto* L = new TDropList(Grid, Grid);
  L->SetParent(Grid);
  L->SetBounds(100, 40, 120, 100);
  for (const char* S : {"(All)", "one", "two"})
    L->Items()->Add(QString::fromLatin1(S));
  std::vector<std::string> Calls;
  L->OnSelect = [&Calls](TObject*, int32_t I) { Calls.push_back("select " + std::to_string(I)); };
  L->OnClose = [&Calls](TObject*) { Calls.push_back("close"); };
  Grid->OnFilterClose = [&Calls](TObject*, int32_t ACol) { Calls.push_back("grid close " + std::to_string(ACol)); };

  L->Show();
  L->SetItemIndex(1);
  L->SetFocus();
  PumpInput();
  KeyToFocus(Qt::Key_Escape);
  EXPECT_FALSE(L->Visible());
  L->Show();
  L->SetFocus();
  PumpInput();
  KeyToFocus(Qt::Key_Return);
  EXPECT_FALSE(L->Visible());
  EXPECT_EQ(Calls, (std::vector<std::string>{"close", "select 1"}));

  // A press on the filter button just above the list leaves it open; one
  // elsewhere closes it through the grid.
  Calls.clear();
  Grid->SetFilterColumn(2);
  L->Show();
  PumpInput();
  const TPoint TopLeft = L->ClientToScreen(TPoint{0, 0});
  PressAtScreen(Grid->Handle(), TPoint{TopLeft.X + 10, TopLeft.Y - 10});
  EXPECT_TRUE(L->Visible());
  EXPECT_TRUE(Calls.empty());
  // The release, on no filter button of the grid, forgot the column whose
  // list was open, as any such release does; this list is not the grid's.
  EXPECT_EQ(Grid->FilterColumn(), -1);
  Grid->SetFilterColumn(2);
  PressAtScreen(Grid->Handle(), TPoint{TopLeft.X + 300, TopLeft.Y + 50});
  EXPECT_FALSE(L->Visible());
  EXPECT_EQ(Calls, (std::vector<std::string>{"grid close 2"}));
  EXPECT_EQ(Grid->FilterColumn(), -1);
}

TEST_F(HelperControls, DropCheckListStaysOpenWhileChecking)
{
  auto* L = new TDropCheckList(Grid, Grid);
  L->SetParent(Grid);
  L->SetBounds(100, 40, 120, 100);
  for (const char* S : {"one", "two"})
    L->Items()->Add(QString::fromLatin1(S));
  std::vector<std::string> Calls;
  L->OnSelect = [&Calls](TObject*, int32_t) { Calls.push_back("select"); };
  L->OnClose = [&Calls](TObject*) { Calls.push_back("close"); };
  Grid->OnFilterClose = [&Calls](TObject*, int32_t) { Calls.push_back("grid close"); };
  L->Show();
  PumpInput();
  L->ClickCheck(1);
  EXPECT_TRUE(L->Checked(1));
  EXPECT_TRUE(L->Visible());
  // Just above it is outside: the check list has no button area.
  const TPoint TopLeft = L->ClientToScreen(TPoint{0, 0});
  PressAtScreen(Grid->Handle(), TPoint{TopLeft.X + 10, TopLeft.Y - 10});
  EXPECT_FALSE(L->Visible());
  L->Show();
  L->SetFocus();
  PumpInput();
  KeyToFocus(Qt::Key_Escape);
  EXPECT_FALSE(L->Visible());
  EXPECT_EQ(Calls, (std::vector<std::string>{"select", "grid close", "close"}));
}

TEST_F(HelperControls, ScrollIndicatorThumbPagesAndDrags)
{
  Grid->SetRowCount(100);
  Grid->SetDefaultRowHeight(20);
  Grid->SetBounds(0, 0, 300, 222);
  auto* S = new TScrollControl(Grid);
  S->SetParent(Grid);
  S->SetAlign(alRight);
  S->SetWidth(6);
  PumpInput();
  ASSERT_EQ(Grid->TopRow(), 1);
  const int32_t Visible = Grid->VisibleRowCount();
  int32_t P = 0, Len = 0;
  ASSERT_TRUE(S->Thumb(P, Len));
  EXPECT_EQ(P, Grid->RowHeights(0));
  EXPECT_GE(Len, 20);

  // Below the thumb pages down, above it pages up.
  QTest::mouseClick(S->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, S->Height() - 3));
  PumpInput();
  EXPECT_EQ(Grid->TopRow(), 1 + Visible);
  ASSERT_TRUE(S->Thumb(P, Len));
  QTest::mouseClick(S->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, P - 2));
  PumpInput();
  EXPECT_EQ(Grid->TopRow(), 1);

  // Dragging the thumb a tenth of the track moves about a tenth of the rows.
  ASSERT_TRUE(S->Thumb(P, Len));
  QTest::mousePress(S->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, P + 5));
  PumpInput();
  EXPECT_TRUE(S->Dragging());
  const int32_t Track = S->Height() - Grid->RowHeights(0);
  QTest::mouseMove(S->Handle(), QPoint(2, P + 5 + Track / 10));
  PumpInput();
  EXPECT_NEAR(Grid->TopRow(), 1 + 10, 1);
  QTest::mouseRelease(S->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, P + 5 + Track / 10));
  PumpInput();
  EXPECT_FALSE(S->Dragging());

  // On screen: the thumb in its colour over the cells, which show round
  // it (the column beneath it is red here).
  S->SetThumbColor(0x00404040);
  const int32_t Under = Grid->LeftCol() + Grid->VisibleColCount();
  for (int32_t C = Grid->LeftCol(); C <= std::min(Under, Grid->ColCount() - 1); ++C)
    for (int32_t R = 0; R < Grid->RowCount(); ++R)
      Grid->SetColors(C, R, clRed);
  PumpInput();
  ASSERT_TRUE(S->Thumb(P, Len));
  const QImage Shot = Grid->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The shot holds the grid's frame too: client places are moved by it.
  auto* Area = dynamic_cast<QAbstractScrollArea*>(Grid->Handle());
  ASSERT_NE(Area, nullptr);
  const QPoint Frame = Area->viewport()->mapTo(Area, QPoint(0, 0));
  const int32_t X = S->Left() + Frame.x(), Y = Frame.y();
  EXPECT_EQ(PixelOf(Shot, X, Y + P + Len / 2), 0x00404040u);
  EXPECT_EQ(PixelOf(Shot, X + 4, Y + P + Len / 2), ColorToRGB(clRed));
  EXPECT_EQ(PixelOf(Shot, X, Y + (P > 30 ? P - 8 : P + Len + 8)), ColorToRGB(clRed));
}

TEST_F(HelperControls, ScrollIndicatorOnAGridAsTallAsItsHeader)
{
  // The drag divides by the height below row 0: none here, so the drag
  // leaves the grid where it is instead of dividing by zero.
  Grid->SetRowCount(50);
  Grid->SetDefaultRowHeight(20);
  auto* S = new TScrollControl(Grid);
  S->SetParent(Grid);
  S->SetBounds(0, 0, 6, Grid->RowHeights(0));
  PumpInput();
  const int32_t Top = Grid->TopRow();
  int32_t P = 0, Len = 0;
  if (S->Thumb(P, Len)) {
    QTest::mousePress(S->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, std::max(0, P + 1)));
    QTest::mouseMove(S->Handle(), QPoint(2, 15));
    QTest::mouseRelease(S->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 15));
    PumpInput();
  }
  EXPECT_EQ(Grid->TopRow(), Top);
}

TEST_F(HelperControls, NoActiveFormTakesNoFocus)
{
  auto* E = new TEdit(Form.get());
  E->SetParent(Form.get());
  E->SetBounds(10, 250, 100, 22);
  E->SetFocus();
  PumpInput();
  QWidget* Focused = QApplication::focusWidget();
  TNoActiveForm Hover(nullptr);
  Hover.SetBounds(300, 300, 200, 40);
  Hover.Show();
  PumpInput();
  EXPECT_TRUE(Hover.Handle()->isVisible());
  EXPECT_TRUE(Hover.Handle()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_EQ(QApplication::focusWidget(), Focused);
  Hover.SetWindowEnabled(false);
  EXPECT_FALSE(Hover.Handle()->isEnabled());
}

TEST_F(HelperControls, HeaderDragButtonShowsTheCaptionOnTheHeaderLook)
{
  // The corner cell, empty here, gives the header look.
  Grid->SetCells(1, 0, QStringLiteral("Depth"));
  THeaderDragButton B(Grid);
  B.SetBounds(0, 0, 80, 22);
  // Markup is drawn as mini-HTML from the top left, plain text centred.
  B.SetDragCaption(QStringLiteral("<b>Depth</b>"));
  const QImage Tagged = B.Rendered();
  EXPECT_GT(CountColor(Tagged, clBlack, TRect{2, 0, 50, 16}), 10);
  B.SetDragCaption(QStringLiteral("Depth"));
  const QImage Plain = B.Rendered();
  EXPECT_GT(CountColor(Plain, clBlack, TRect{10, 4, 70, 18}), 10);
  EXPECT_NE(Tagged, Plain);
  EXPECT_GOLDEN(Plain, QStringLiteral("grid_header_drag_button"), 24, 40);
}
