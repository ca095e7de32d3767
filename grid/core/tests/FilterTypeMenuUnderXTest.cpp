// The filter row's type menu with the real mouse on a real X display
// (XSession.h): a press and release on the square at the top left of a
// filter-edit cell opens the menu of filter types under the cell; the item
// chosen filters the column by that type. A release on the square after a
// press somewhere else opens nothing. A press on the rest of the cell edits
// the condition.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/Filter.h"
#include "grid/core/GridSettings.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FilterTypeMenuUnderX, TheCornerSquareOpensTheTypeMenuAndTheChoiceFilters)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Filter type menu"));
  Form.SetBounds(120, 120, 420, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 260);
  G->SetColCount(3);
  G->SetRowCount(6);
  G->SetDefaultColWidth(120);
  G->FilterEdit()->SetEnabled(true);
  const char* Sites[] = {"alpha", "beta", "cab", "gamma", "ab"};
  for (int32_t R = 1; R <= 5; ++R) {
    G->SetCells(1, R, QString::fromLatin1(Sites[R - 1]));
    G->SetCells(2, R, QString::number(R));
  }
  G->SetCells(1, 0, QStringLiteral("a"));
  Form.Show();
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();

  const auto OpenMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen", 20000))
      return;
    const auto Square = [&](int32_t Col) {
      return User.OnMain([&] {
        const TRect R = G->CellRect(Col, 0);
        return View->mapToGlobal(QPoint(R.Left + 8, R.Top + 8));
      });
    };
    const auto Middle = [&](int32_t Col, int32_t Row) {
      return User.OnMain([&] {
        const TRect R = G->CellRect(Col, Row);
        return View->mapToGlobal(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
      });
    };
    // A click on a normal cell that must reach the grid: with a menu open
    // it would close the menu instead.
    const auto ClickReachesGrid = [&](int32_t Col, int32_t Row, const char* What) {
      User.Click(Middle(Col, Row));
      return User.WaitFor([&] { return G->Col() == Col && G->Row() == Row; }, What);
    };

    // Pressed on another column's square, or on a normal cell: no menu.
    User.Drag(Square(2), {Square(2) + QPoint(-40, 0)}, Square(1));
    ClickReachesGrid(2, 3, "a click after the release from the other square");
    EXPECT_FALSE(User.OnMain([&] { return OpenMenu() != nullptr; }));
    User.Drag(Middle(1, 2), {Middle(1, 1)}, Square(1));
    ClickReachesGrid(2, 4, "a click after the release from a normal cell");
    EXPECT_FALSE(User.OnMain([&] { return OpenMenu() != nullptr; }));

    // Pressed and released on the square: the menu, under the cell.
    User.Click(Square(1));
    if (!User.WaitFor([&] { return OpenMenu() != nullptr; }, "the filter type menu open"))
      return;
    QPoint EndsWith;
    User.OnMain([&] {
      QMenu* M = OpenMenu();
      const TRect R = G->CellRect(1, 0);
      EXPECT_EQ(M->pos(), View->mapToGlobal(QPoint(R.Left, R.Bottom)));
      std::vector<std::string> Captions;
      for (QAction* A : M->actions()) {
        Captions.push_back(A->text().toStdString());
        EXPECT_FALSE(A->icon().isNull()) << A->text().toStdString();
        if (A->text() == QLatin1String("Ends with"))
          EndsWith = M->mapToGlobal(M->actionGeometry(A).center());
      }
      EXPECT_EQ(Captions, (std::vector<std::string>{"Starts with", "Ends with", "Contains", "Not contains", "Equal",
                                                    "Not equal", "Larger than", "Smaller than", "Clear"}));
    });
    ASSERT_FALSE(EndsWith.isNull());
    User.Click(EndsWith);
    User.WaitFor(
        [&] {
          return NormalRowTexts(*G, 1) == std::vector<std::string>{"alpha", "beta", "gamma"};
        },
        "the rows whose site ends with a");
    EXPECT_FALSE(User.OnMain([&] { return OpenMenu() != nullptr; }));
    EXPECT_EQ(User.OnMain([&] { return G->Filter()->HasFilterType(1); }), ftEndsWith);

    // "Clear" empties the condition: every row again.
    User.Click(Square(1));
    if (!User.WaitFor([&] { return OpenMenu() != nullptr; }, "the filter type menu open again"))
      return;
    const QPoint Clear = User.OnMain([&] {
      QMenu* M = OpenMenu();
      const QList<QAction*> Actions = M->actions();
      return Actions.isEmpty() ? QPoint() : M->mapToGlobal(M->actionGeometry(Actions.last()).center());
    });
    User.Click(Clear);
    User.WaitFor(
        [&] {
          return NormalRowTexts(*G, 1) == std::vector<std::string>{"alpha", "beta", "cab", "gamma", "ab"};
        },
        "every row back");
    EXPECT_EQ(User.OnMain([&] { return G->Cells(1, 0).toStdString(); }), "");

    // Past the picture the press edits the condition; Return applies it.
    User.Click(Middle(2, 0));
    User.Type(QStringLiteral("3"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return NormalRowTexts(*G, 1) == std::vector<std::string>{"cab"}; },
                 "the row whose number contains 3");
    EXPECT_EQ(User.OnMain([&] { return G->Cells(2, 0).toStdString(); }), "3");
  });
}
