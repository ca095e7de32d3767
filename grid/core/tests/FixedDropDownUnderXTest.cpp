// The drop-down button of a hovered header cell, pressed with the real mouse
// on a real X display (XSession.h): it opens the header's menu under the
// cell, or only tells the application, and leaves the rows in their order.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/ControlLook.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FixedDropDownUnderX, TheButtonOpensTheHeadersMenuOrTellsTheApplication)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Header drop-down"));
  Form.SetBounds(120, 120, 420, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 260);
  G->SetColCount(3);
  G->SetRowCount(4);
  G->SetDefaultColWidth(100);
  G->SetCells(1, 0, QStringLiteral("site"));
  G->SetCells(2, 0, QStringLiteral("depth"));
  const char* Sites[] = {"c", "a", "b"};
  for (int32_t R = 1; R <= 3; ++R)
    G->SetCells(1, R, QString::fromLatin1(Sites[R - 1]));
  G->SortSettings()->SetShow(true);
  G->SetHoverFixedCells(hfAll);
  G->ControlLook()->SetFixedDropDownButton(true);
  TPopupMenu Menu(nullptr);
  for (const char* Caption : {"Hide column", "Fit width"}) {
    auto* Item = new TMenuItem(&Menu);
    Item->SetCaption(QString::fromLatin1(Caption));
    Menu.Items()->Add(Item);
  }
  G->SetFixedDropDownMenu(&Menu);
  std::vector<std::string> Heard;
  bool NoMenu = false;
  G->OnFixedDropDownClick = [&](TObject*, int32_t ACol, int32_t ARow, TPopupMenu*& AMenu, bool&) {
    Heard.push_back(N(ACol) + "," + N(ARow) + (AMenu == &Menu ? " menu" : " -"));
    if (NoMenu)
      AMenu = nullptr;
  };
  Form.Show();
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen", 20000))
      return;
    // Button: 8 pixels in from the header cell's right edge; else its middle.
    const auto At = [&](int32_t Col, bool Button) {
      return User.OnMain([&] {
        const TRect R = G->CellRect(Col, 0);
        return View->mapToGlobal(QPoint(Button ? R.Right - 8 : (R.Left + R.Right) / 2, R.Top + 8));
      });
    };
    const auto MenuOpen = [&] { return User.OnMain([&] { return Menu.Handle() != nullptr; }); };

    User.Click(At(2, true));
    if (!User.WaitFor(MenuOpen, "the header menu open"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Menu.Tag(), 2);
      // Opened under the button, at the cell's bottom.
      const TRect R = G->CellRect(2, 0);
      const QPoint Corner = View->mapToGlobal(QPoint(R.Right - 16, R.Bottom));
      EXPECT_EQ(Menu.Handle()->pos(), Corner);
      EXPECT_EQ(G->HoverFixedCell(), (TPoint{2, 0}));
    });
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return !Menu.Handle(); }, "the header menu closed");
    User.WaitFor([&] { return G->HoverFixedCell() == TPoint{-1, -1}; }, "the header cell plain again");

    // The same place in a data cell is no header's button, whatever cells
    // hover: the press selects the cell.
    User.Click(User.OnMain([&] {
      const TRect R = G->CellRect(2, 2);
      return View->mapToGlobal(QPoint(R.Right - 8, R.Top + 8));
    }));
    User.WaitFor([&] { return G->Col() == 2 && G->Row() == 2; }, "the data cell current");
    EXPECT_FALSE(MenuOpen());

    // The application takes the menu away: it only hears of the press.
    User.OnMain([&] { NoMenu = true; });
    User.Click(At(1, true));
    User.WaitFor([&] { return Heard.size() == 2; }, "the second press heard");
    EXPECT_FALSE(MenuOpen());
    // Away from the button the header sorts as ever.
    User.Click(At(1, false));
    User.WaitFor(
        [&] {
          return NormalRowTexts(*G, 1) == std::vector<std::string>{"a", "b", "c"};
        },
        "the rows sorted by site");
  });
  EXPECT_EQ(Heard, (std::vector<std::string>{"2,0 menu", "1,0 menu"}));
  // The presses on the buttons sorted nothing before the last click.
  EXPECT_EQ(G->SortSettings()->Column(), 1);
}

// The mouse over a header with the drop-down button shows the button's
// arrow in the cell's right 16 pixels; without the button the same hover
// shows no arrow there.
TEST(FixedDropDownUnderX, AHoveredHeaderShowsItsButtonsArrow)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Header drop-down arrow"));
  Form.SetBounds(120, 120, 420, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 260);
  G->SetColCount(3);
  G->SetRowCount(4);
  G->SetDefaultColWidth(100);
  G->SetCells(1, 0, QStringLiteral("site"));
  G->SetCells(2, 0, QStringLiteral("depth"));
  G->SetHoverFixedCells(hfAll);
  Form.Show();
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();

  std::vector<int> Dark;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen", 20000))
      return;
    const auto Point = [&](int32_t Col, int32_t Row) {
      return User.OnMain([&] {
        const TRect R = G->CellRect(Col, Row);
        return View->mapToGlobal(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
      });
    };
    // Header 1 without the button, then header 2 with it.
    for (const int32_t Col : {1, 2}) {
      User.OnMain([&] { G->ControlLook()->SetFixedDropDownButton(Col == 2); });
      User.Move(Point(Col, 0));
      if (!User.WaitFor([&] { return G->HoverFixedCell() == TPoint{Col, 0}; }, "the header hovered"))
        return;
      // Dark pixels where the arrow stands: centred 8 pixels in from the
      // right edge, 8 below the top.
      Dark.push_back(User.OnMain([&] {
        const QImage I = View->grab().toImage();
        const TRect R = G->CellRect(Col, 0);
        int N = 0;
        for (int Y = R.Top + 6; Y < R.Top + 14; ++Y)
          for (int X = R.Right - 13; X < R.Right - 3; ++X)
            N += qGray(I.pixel(X, Y)) < 0x60;
        return N;
      }));
    }
  });
  ASSERT_EQ(Dark.size(), 2u);
  EXPECT_EQ(Dark[0], 0);
  EXPECT_GT(Dark[1], 4);
}
