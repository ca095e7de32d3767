// The checks a cell passes before it becomes current: a disabled row, and
// the last row under a floating footer.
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
