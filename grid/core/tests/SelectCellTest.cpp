// The checks a cell passes before it becomes current: a disabled row, and
// the last row under a floating footer; a row reached under the floating
// footer scrolls out from under it.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSettings.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct TSelectGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TSelectGrid()
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 380, 280);
    G->SetColCount(4);
    G->SetRowCount(6);
    Form->Show();
  }
};

} // namespace

TEST(SelectCell, ADisabledRowIsRefusedWhenTheKeysSkipIt)
{
  for (const bool Skip : {true, false}) {
    SCOPED_TRACE(Skip);
    TSelectGrid S;
    S.G->Navigation()->SetSkipDisabledRows(Skip);
    S.G->SetRowEnabled(3, false);
    S.G->FocusCell(1, 2);
    S.G->FocusCell(1, 3);
    EXPECT_EQ(S.G->Row(), Skip ? 2 : 3);
  }
}

TEST(SelectCell, OnlyAFooterInTheLastRowKeepsThatRowFromBeingCurrent)
{
  struct Case {
    TFooterStyle Style;
    bool LastRowCurrent;
  };
  for (const Case& C : {Case{fsFixedLastRow, false}, Case{fsColumnPreview, true}, Case{fsCustomPreview, true}}) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    TSelectGrid S;
    S.G->FloatingFooter()->SetFooterStyle(C.Style);
    S.G->FloatingFooter()->SetVisible(true);
    S.G->FocusCell(1, 2);
    S.G->FocusCell(1, S.G->RowCount() - 1);
    EXPECT_EQ(S.G->Row() == S.G->RowCount() - 1, C.LastRowCurrent);
  }
}

// The floating footer stands over the bottom of the cells: a row whose
// bottom would lie under it (below the client bottom less the footer's
// height, plus 2) brings the top row down by one as it becomes current.
TEST(SelectCell, ARowReachedUnderTheFloatingFooterScrollsUpByOne)
{
  struct Case {
    const char* Name;
    bool Visible;
    TFooterStyle Style;
    int32_t TopRowAfter;
  };
  for (const Case& C :
       {Case{"preview footer", true, fsColumnPreview, 2}, Case{"custom preview footer", true, fsCustomPreview, 2},
        Case{"custom painted footer", true, fsCustomPaint, 2}, Case{"footer in the last row", true, fsFixedLastRow, 2},
        Case{"no footer", false, fsColumnPreview, 1}}) {
    SCOPED_TRACE(C.Name);
    TSelectGrid S;
    S.G->SetRowCount(40);
    S.G->SetDefaultRowHeight(25);
    S.G->FloatingFooter()->SetFooterStyle(C.Style);
    S.G->FloatingFooter()->SetVisible(C.Visible);
    S.G->FloatingFooter()->SetHeight(40);
    S.G->FocusCell(1, 1);
    ASSERT_EQ(S.G->TopRow(), 1);
    // The last row wholly inside the client: the grid itself has no reason
    // to scroll for it, but with the footer shown its bottom is covered.
    const int32_t Footer = 40, Client = S.G->ClientHeight();
    const int32_t Target = S.G->TopRow() + S.G->VisibleRowCount() - 1;
    ASSERT_LE(S.G->CellRect(1, Target).Bottom, Client);
    ASSERT_GT(S.G->CellRect(1, Target).Bottom, Client - Footer + 2);
    S.G->FocusCell(1, Target);
    EXPECT_EQ(S.G->Row(), Target);
    EXPECT_EQ(S.G->TopRow(), C.TopRowAfter);
  }
}

TEST(SelectCell, TheSelectionListenerHearsOfTheMove)
{
  struct TListener : ITZurEvoderOzodSelect {
    std::vector<std::pair<int32_t, int32_t>> Heard;
    void CellSelected(int32_t ACol, int32_t ARow) override { Heard.emplace_back(ACol, ARow); }
  };
  TSelectGrid S;
  S.G->FocusCell(1, 1);
  auto L = std::make_shared<TListener>();
  S.G->RegisterSelListener(L);
  S.G->FocusCell(2, 3);
  // The grid's current column, the one left, with the new row.
  ASSERT_FALSE(L->Heard.empty());
  EXPECT_EQ(L->Heard.front(), (std::pair<int32_t, int32_t>{1, 3}));
  S.G->UnRegisterSelListener(L);
  L->Heard.clear();
  S.G->FocusCell(1, 2);
  EXPECT_TRUE(L->Heard.empty());
}
