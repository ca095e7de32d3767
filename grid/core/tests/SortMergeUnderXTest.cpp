// A header click with the real mouse on a real X display (XSession.h)
// sorting a grid whose column is merged by value: with the automatic merge
// the runs of equal texts are merged afresh for the new order.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/core/ControlLook.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The merged blocks down a column below the header: "row+height" each.
std::vector<std::string> Blocks(TZurEvoderOzod& G, int32_t C)
{
  std::vector<std::string> Out;
  for (int32_t R = 1; R < G.RowCount();) {
    const int32_t Height = G.IsMergedCell(C, R) ? G.CellSpan(C, R).Y + 1 : 1;
    if (Height > 1)
      Out.push_back(N(R) + "+" + N(Height));
    R += Height;
  }
  return Out;
}

} // namespace

TEST(SortMergeUnderX, AHeaderClickMergesTheSortedRunsAfresh)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Sort and merge"));
  Form.SetBounds(120, 120, 420, 300);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  G->SetBounds(0, 0, 400, 260);
  G->SetColCount(3);
  G->SetRowCount(6);
  G->SetDefaultColWidth(100);
  G->SetCells(1, 0, QStringLiteral("site"));
  G->SetCells(2, 0, QStringLiteral("depth"));
  const char* Rows[][2] = {{"b", "4"}, {"a", "1"}, {"b", "5"}, {"a", "2"}, {"c", "3"}};
  for (int32_t R = 1; R <= 5; ++R) {
    G->SetCells(1, R, QString::fromLatin1(Rows[R - 1][0]));
    G->SetCells(2, R, QString::fromLatin1(Rows[R - 1][1]));
  }
  G->SortSettings()->SetShow(true);
  G->MergedColumns()->Add(1);
  // Nothing equal stands together yet.
  EXPECT_EQ(Blocks(*G, 1), std::vector<std::string>{});
  Form.Show();
  QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();

  struct TCase {
    bool AutoMerge;
    std::vector<std::string> After; // blocks of the site column after the sort
  };
  const TCase Cases[] = {
      {true, {"1+2", "3+2"}}, // a a b b c
      {false, {}},            // sorted, left unmerged
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.AutoMerge ? "automatic merge" : "no automatic merge");
    G->SortSettings()->SetColumn(-1);
    G->SplitAllCells();
    for (int32_t R = 1; R <= 5; ++R)
      G->SetCells(1, R, QString::fromLatin1(Rows[R - 1][0]));
    G->SortSettings()->SetAutoColumnMerge(Case.AutoMerge);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Form.Handle()); }, "the form on the screen", 20000))
        return;
      User.Click(User.OnMain([&] {
        const TRect R = G->CellRect(1, 0);
        return View->mapToGlobal(QPoint((R.Left + R.Right) / 2, R.Top + 8));
      }));
      User.WaitFor(
          [&] {
            return NormalRowTexts(*G, 1) == std::vector<std::string>{"a", "a", "b", "b", "c"};
          },
          "the rows sorted by site");
    });
    EXPECT_EQ(Blocks(*G, 1), Case.After);
  }
}
