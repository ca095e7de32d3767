#include "grid/core/ZurEvoderOzod.h"
#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/Filter.h"
#include "grid/base/RurGridButton.h"
#include "grid/base/rurutil.h"
#include "grid/core/SearchPanel.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"

#include <QTest>

#include "grid/core/tests/GridTestSupport.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const NarrowNames[] = {"alpha", "beta", "gamma", "delta", "Alpine", "omega"};

// Two columns (one fixed) and a fixed row; column 1 holds the names above.
class NarrowDownFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(2);
    G->SetRowCount(7);
    G->SetCells(1, 0, QStringLiteral("name"));
    for (int32_t R = 1; R < 7; ++R) {
      G->SetCells(0, R, QString::number(R));
      G->SetCells(1, R, QString::fromLatin1(NarrowNames[R - 1]));
    }
  }
  // The names shown, in order.
  std::string Shown()
  {
    std::string Out;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      if (G->RowHeights(R) > 0)
        Out += (Out.empty() ? "" : " ") + S(G->Cells(1, R));
    return Out;
  }
  std::unique_ptr<TZurEvoderOzod> G;
};

} // namespace

TEST_F(NarrowDownFixture, TypingNarrowsAndBackspaceWidensAgain)
{
  struct TStep {
    const char* Typed;
    const char* Shown;
  };
  const std::vector<TStep> Steps = {
      {"a", "alpha beta gamma delta Alpine omega"},
      {"al", "alpha Alpine"},
      {"alp", "alpha Alpine"},
      {"al", "alpha Alpine"}, // back past a text that hid no row
      {"alp", "alpha Alpine"},
      {"alph", "alpha"},
      {"alp", "alpha Alpine"},
      {"al", "alpha Alpine"},
      {"a", "alpha beta gamma delta Alpine omega"},
      {"me", "omega"}, // not one character more: a new search
      {"", "alpha beta gamma delta Alpine omega"},
  };
  for (const TGridFilterType Type : {TGridFilterType(ftHide), TGridFilterType(ftSuppress)}) {
    SCOPED_TRACE(Type == TGridFilterType(ftHide) ? "hiding" : "suppressing");
    SetUp();
    G->SetFilterType(Type);
    for (const TStep& St : Steps) {
      SCOPED_TRACE(St.Typed);
      G->NarrowDown(QString::fromLatin1(St.Typed), 1);
      EXPECT_EQ(Shown(), St.Shown);
    }
    EXPECT_EQ(G->FilterLevel(), 0);
  }
}

TEST_F(NarrowDownFixture, CaseStartAndTheWholeRow)
{
  G->NarrowDown(QStringLiteral("A"), TNarrowDownOptions(1u << ndCaseSensitive), 1);
  EXPECT_EQ(Shown(), "Alpine");
  G->NarrowDown(QString(), 1);
  G->SetNarrowDownFromStart(true);
  G->NarrowDown(QStringLiteral("a"), 1);
  EXPECT_EQ(Shown(), "alpha Alpine");
  G->NarrowDown(QString(), 1);
  // Column -1: any cell of the row, here the row number.
  G->SetNarrowDownFromStart(false);
  G->NarrowDown(QStringLiteral("4"), -1);
  EXPECT_EQ(Shown(), "delta");
}

TEST_F(NarrowDownFixture, TheFilterSwitchedOnAndOffHidesAndBringsBackRows)
{
  TFilterData* F = G->Filter()->Add();
  F->SetColumn(1);
  F->SetCondition(QStringLiteral("*ta*"));
  G->SetFilterActive(true);
  EXPECT_EQ(Shown(), "beta delta");
  G->SetFilterActive(false);
  EXPECT_EQ(Shown(), "alpha beta gamma delta Alpine omega");
  // A row the application accepts stays whatever the conditions say.
  G->OnCustomFilter = [](TObject*, int32_t ARow, bool& Accept) { Accept = Accept || ARow == 6; };
  G->SetFilterActive(true);
  EXPECT_EQ(Shown(), "beta delta omega");
}

// A filter that leaves no normal row takes the header row's fixed place
// with it; taking the filter back, switched off or level by level, gives
// the header its place again.
TEST_F(NarrowDownFixture, TakingBackAFilterThatHidEveryRowRestoresTheFixedRow)
{
  struct TCase {
    const char* Name;
    void (*TakeBack)(TZurEvoderOzod&);
  };
  const TCase Cases[] = {
      {"switched off", [](TZurEvoderOzod& Grid) { Grid.SetFilterActive(false); }},
      {"last level", [](TZurEvoderOzod& Grid) { Grid.RemoveLastFilter(); }},
      {"all levels", [](TZurEvoderOzod& Grid) { Grid.RemoveAllFilters(); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    TFilterData* F = G->Filter()->Add();
    F->SetColumn(1);
    F->SetCondition(QStringLiteral("nothing*"));
    G->SetFilterActive(true);
    ASSERT_EQ(G->RowCount(), 1);
    C.TakeBack(*G);
    EXPECT_EQ(G->RowCount(), 7);
    EXPECT_EQ(G->FixedRows(), 1);
    EXPECT_EQ(S(G->Cells(1, 0)), "name");
    EXPECT_EQ(Shown(), "alpha beta gamma delta Alpine omega");
  }
}

// A condition nested beyond the filter's bound is refused before a row is
// hidden: every row and cell stays as it was, and the filter works again
// once the condition is mended.
TEST_F(NarrowDownFixture, AConditionNestedTooDeepIsRefusedAndTheRowsStay)
{
  for (const TGridFilterType Type : {TGridFilterType(ftHide), TGridFilterType(ftSuppress)}) {
    SCOPED_TRACE(Type == TGridFilterType(ftHide) ? "hiding" : "suppressing");
    SetUp();
    G->SetFilterType(Type);
    TFilterData* F = G->Filter()->Add();
    F->SetColumn(1);
    F->SetCondition(String(10000, u'(') + QStringLiteral("*ta*") + String(10000, u')'));
    EXPECT_THROW(G->SetFilterActive(true), EFilterExpressionError);
    EXPECT_FALSE(G->FilterActive());
    EXPECT_EQ(G->FilterLevel(), 0);
    EXPECT_EQ(G->RowCount(), 7);
    EXPECT_EQ(Shown(), "alpha beta gamma delta Alpine omega");
    EXPECT_EQ(S(G->Cells(1, 0)), "name");
    EXPECT_EQ(S(G->Cells(0, 6)), "6");
    F->SetCondition(QStringLiteral("((*ta*))"));
    G->SetFilterActive(true);
    EXPECT_EQ(Shown(), "beta delta");
  }
}

TEST_F(NarrowDownFixture, TheSearchFooterNarrowsDownAndItsCloseButtonLiftsIt)
{
  TForm Form(nullptr);
  Form.SetBounds(30, 30, 400, 300);
  auto* Grid = new TZurEvoderOzod(&Form);
  Grid->SetParent(&Form);
  Grid->SetBounds(0, 0, 380, 280);
  Grid->SetColCount(2);
  Grid->SetRowCount(7);
  for (int32_t R = 1; R < 7; ++R)
    Grid->SetCells(1, R, QString::fromLatin1(NarrowNames[R - 1]));
  Grid->SearchFooter()->SetSearchType(stNarrowDown);
  Grid->SearchFooter()->SetSearchColumn(1);
  Grid->SearchFooter()->SetVisible(true);
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Handle()));
  Grid->SearchPanel()->Edit()->SetText(QStringLiteral("l"));
  Grid->SearchPanel()->Edit()->SetText(QStringLiteral("lp"));
  PumpInput();
  EXPECT_EQ(Grid->RowCount(), 3);
  EXPECT_FALSE(Grid->SearchPanel()->ForwardButton()->Visible());
  Grid->SearchExit(nullptr);
  EXPECT_EQ(Grid->RowCount(), 7);
  EXPECT_FALSE(Grid->SearchFooter()->Visible());
}

// Narrowing down with suppressed rows gives back what the filter took, not
// what a closed node keeps out of view.
TEST_F(NarrowDownFixture, SuppressedNarrowingKeepsClosedNodesClosed)
{
  G->SetFilterType(ftSuppress);
  G->AddNode(1, 3); // alpha over beta and gamma
  G->ContractNode(1);
  ASSERT_EQ(Shown(), "alpha delta Alpine omega");
  const std::vector<std::pair<const char*, const char*>> Steps = {
      {"lp", "alpha Alpine"}, {"l", "alpha delta Alpine"}, {"om", "alpha omega"}, {"", "alpha delta Alpine omega"}};
  for (const auto& [Typed, Expected] : Steps) {
    SCOPED_TRACE(Typed);
    G->NarrowDown(QString::fromLatin1(Typed), 1);
    EXPECT_EQ(Shown(), Expected);
  }
  EXPECT_TRUE(G->GetNodeState(1));
}
