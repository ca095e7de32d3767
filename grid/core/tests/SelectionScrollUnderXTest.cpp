// A range selected with a user's real mouse on a real X display
// (XSession.h): held below the grid, the mouse scrolls it row by row and the
// selection follows; NoScrollOnPartialRow keeps the view and the current
// row where they were.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// The form is made once and the grid on it is replaced for each part of the test. G is null until
// the first NewGrid, so the two point helpers need that call before them.
struct TScrollForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;

  TScrollForm()
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Selection scroll"));
    Form->SetBounds(120, 120, 400, 320);
    Form->Show();
  }
  // Starts over with a fresh grid, so no scroll position or selection carries over. On the first
  // call G is null and the delete does nothing.
  void NewGrid(bool NoScrollOnPartialRow)
  {
    delete G;
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(10, 10, 300, 150);
    G->SetScrollBars(ssNone);
    G->SetColCount(3);
    G->SetRowCount(40);
    G->SetDefaultRowHeight(20);
    G->SetOptions(G->Options() | GridOptionBit(goRangeSelect));
    G->MouseActions()->SetNoScrollOnPartialRow(NoScrollOnPartialRow);
  }
  QPoint CellCentre(int32_t C, int32_t R) const
  {
    const TRect Rc = G->CellRect(C, R);
    const TPoint P = G->ClientToScreen(TPoint{(Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2});
    return QPoint(P.X, P.Y);
  }
  // With the grid's top at 10 and its height 150, the point lies at most 200 pixels down, still
  // over the form, which is 320 high.
  QPoint BelowTheGrid() const
  {
    const TPoint P = G->ClientToScreen(TPoint{100, G->ClientHeight() + 40});
    return QPoint(P.X, P.Y);
  }
};

} // namespace

TEST(SelectionScrollUnderX, TheMouseHeldBelowTheGridScrollsTheSelectionOn)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TScrollForm F;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(F.Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    {
      SCOPED_TRACE("scrolling");
      User.OnMain([&] { F.NewGrid(false); });
      // Read before the press, since scrolling changes it: with top row 1 and 6 rows visible it
      // would be 1 + 6 - 1 = 6.
      const int32_t LastShown = User.OnMain([&] { return F.G->TopRow() + F.G->VisibleRowCount() - 1; });
      User.Press(User.OnMain([&] { return F.CellCentre(1, 2); }));
      User.Move(User.OnMain([&] { return F.BelowTheGrid(); }));
      // The button stays down during the wait. The top row starts at 1, below the fixed row, so 4
      // means three rows on; more may scroll before the release, hence the check for at least 4.
      User.WaitFor([&] { return F.G->TopRow() >= 4; }, "three rows scrolled");
      User.Release();
      User.OnMain([&] {
        EXPECT_GE(F.G->TopRow(), 4);
        const TGridRect S = F.G->Selection();
        EXPECT_EQ(S.Top, 2);
        EXPECT_GT(S.Bottom, LastShown);
        // The selection reaches the last row shown.
        EXPECT_EQ(S.Bottom, F.G->TopRow() + F.G->VisibleRowCount() - 1);
      });
      // Released, it stays.
      const int32_t Top = User.OnMain([&] { return F.G->TopRow(); });
      // Gives scrolling that outlived the release time to show itself.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(User.OnMain([&] { return F.G->TopRow(); }), Top);
    }
    {
      SCOPED_TRACE("NoScrollOnPartialRow");
      User.OnMain([&] { F.NewGrid(true); });
      User.Press(User.OnMain([&] { return F.CellCentre(1, 2); }));
      User.Move(User.OnMain([&] { return F.BelowTheGrid(); }));
      // No scrolling is expected, so there is no condition to wait for; the button is simply held
      // for half a second.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      User.Release();
      User.OnMain([&] {
        EXPECT_EQ(F.G->TopRow(), 1);
        EXPECT_EQ(F.G->Row(), 2);
      });
    }
  });
}
