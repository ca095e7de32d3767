// The filter button of a header cell, clicked with the real mouse on a real
// X display (XSession.h): it opens and closes the column's filter list and
// leaves the rows in their order, while a click elsewhere on the header
// sorts.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/ControlLook.h"
#include "grid/core/DropList.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TTexts = std::vector<std::string>;

} // namespace

TEST(FilterButtonUnderX, TheButtonOpensTheFilterListAndDoesNotSort)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Filter button"));
  Form.SetBounds(100, 100, 420, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 260);
  G->SetColCount(3);
  G->SetRowCount(4);
  G->SetDefaultColWidth(90);
  G->SetCells(1, 0, QStringLiteral("site"));
  G->SetCells(2, 0, QStringLiteral("depth"));
  const char* Rows[][2] = {{"c", "5"}, {"a", "30"}, {"b", "10"}};
  for (int32_t R = 1; R <= 3; ++R) {
    G->SetCells(1, R, QString::fromLatin1(Rows[R - 1][0]));
    G->SetCells(2, R, QString::fromLatin1(Rows[R - 1][1]));
  }
  G->SortSettings()->SetShow(true);
  G->SetFilterDropDownAuto(true);
  Form.Show();
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen", 20000))
      return;
    // Points of header cells on the screen: the middle of the cell, and
    // the filter button at its right.
    const auto At = [&](int32_t Col, bool Button) {
      return User.OnMain([&] {
        const TRect R = G->CellRect(Col, 0);
        const QPoint P = Button ? QPoint(R.Right - 9, R.Top + 9) : QPoint((R.Left + R.Right) / 2, R.Top + 9);
        return View->mapToGlobal(P);
      });
    };
    const auto ListShown = [&] { return User.OnMain([&] { return G->DropList()->Visible(); }); };

    // A click on the header away from the button sorts by the column.
    User.Click(At(1, false));
    User.WaitFor([&] { return NormalRowTexts(*G, 1) == TTexts{"a", "b", "c"}; }, "the rows sorted by site");
    EXPECT_FALSE(ListShown());

    // The button of the depth column opens its list; the rows stay.
    User.Click(At(2, true));
    User.WaitFor(ListShown, "the filter list of the depth column");
    User.Screenshot(QDir::temp().filePath(QStringLiteral("filter-button-open.png")));
    User.OnMain([&] {
      EXPECT_EQ(NormalRowTexts(*G, 1), (TTexts{"a", "b", "c"}));
      EXPECT_EQ(NormalRowTexts(*G, 2), (TTexts{"30", "10", "5"}));
      EXPECT_EQ(G->SortSettings()->Column(), 1);
      EXPECT_EQ(G->FilterColumn(), 2);
      EXPECT_GE(G->DropList()->Items()->IndexOf(QStringLiteral("30")), 0) << "the depth column's values";
    });

    // The same button again closes it, and still sorts nothing.
    User.Click(At(2, true));
    User.WaitFor([&] { return !ListShown(); }, "the filter list closed");
    User.OnMain([&] {
      EXPECT_EQ(NormalRowTexts(*G, 1), (TTexts{"a", "b", "c"}));
      EXPECT_EQ(G->FilterColumn(), -1);
    });

    // Without filter lists the same spot is the header's and sorts.
    User.OnMain([&] { G->SetFilterDropDownAuto(false); });
    User.Click(At(2, true));
    User.WaitFor([&] { return NormalRowTexts(*G, 2) == TTexts{"5", "10", "30"}; }, "the rows sorted by depth");
    EXPECT_FALSE(ListShown());
  });
}
