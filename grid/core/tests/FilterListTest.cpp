// The column filter value list: distinct values, their encoding, the clear
// entry, natural and numeric order, node rows and the application's edit.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<TZurEvoderOzod> ListGrid(std::initializer_list<const char*> Values)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(3);
  G->SetRowCount(static_cast<int32_t>(Values.size()) + 1);
  G->SetFilterDropDownAuto(true);
  int32_t R = 1;
  for (const char* V : Values)
    G->SetCells(1, R++, QString::fromUtf8(V));
  return G;
}

std::string Listed(TZurEvoderOzod& G)
{
  std::string Out;
  for (int32_t I = 0; I < G.FilterList()->Count(); ++I)
    Out += (I ? "|" : "") + S(G.FilterList()->Strings(I));
  return Out;
}

TEST(FilterList, DistinctValuesInOrder)
{
  struct Case {
    std::initializer_list<const char*> Values;
    bool Sorted;
    const char* Expected;
    bool CaseSensitive = false;
  };
  const Case Cases[] = {
      {{"b", "a", "b"}, true, "(All)|a|b"},
      {{"b", "a", "b"}, false, "(All)|b|a"},
      {{"10", "9", "100"}, true, "(All)|9|10|100"},
      {{"x10", "x9", "x100"}, true, "(All)|x9|x10|x100"},
      {{" New York ", ""}, false, "(All)|New York\t\"New York\"|\t\"\""},
      {{"say \"hi\" now"}, false, "(All)|say \"hi\" now\t\"say \"\"hi\"\" now\""},
      {{"<b>bold</b>", "bold"}, false, "(All)|bold"},
      // The first spelling met stands for the others unless case counts.
      {{"Oslo", "oslo", "Bergen", "OSLO"}, false, "(All)|Oslo|Bergen"},
      {{"Oslo", "oslo", "Bergen", "OSLO"}, false, "(All)|Oslo|oslo|Bergen|OSLO", true},
  };
  for (const Case& C : Cases) {
    auto G = ListGrid(C.Values);
    G->FilterDropDown()->SetSorted(C.Sorted);
    G->FilterDropDown()->SetCaseSensitive(C.CaseSensitive);
    EXPECT_TRUE(G->GetFilter(1));
    EXPECT_EQ(Listed(*G), C.Expected);
  }
}

TEST(FilterList, SettingsThatShapeTheList)
{
  auto G = ListGrid({"a", "b a", "c"});
  G->FilterDropDown()->SetMethod(fmLiteral);
  G->FilterDropDown()->SetSorted(false);
  G->SetFilterDropDownClear("");
  G->GetFilter(1);
  EXPECT_EQ(Listed(*G), "a|b a|c");
  EXPECT_TRUE(G->GetFilter(1, true));
  EXPECT_EQ(Listed(*G), "a");
  G->SetFilterDropDownCheck(true);
  G->SetFilterDropDownCheckUnCheckAll("(Check all)");
  G->GetFilter(1);
  EXPECT_EQ(Listed(*G), "(Check all)|a|b a|c");
  // A fixed column lists nothing unless every column has a drop-down.
  G->SetFixedCols(1);
  EXPECT_FALSE(G->GetFilter(0));
  G->SetFilterDropDownColumns(fdAll);
  G->SetCells(0, 1, "z");
  EXPECT_TRUE(G->GetFilter(0));
  G->SetFilterDropDownAuto(false);
  EXPECT_FALSE(G->GetFilter(1));
}

TEST(FilterList, NodeRowsGiveNoValuesAndTheApplicationHasTheLastWord)
{
  auto G = ListGrid({"head", "a", "b"});
  G->AddNode(1, 3);
  G->FilterDropDown()->SetSorted(false);
  G->OnGetColumnFilter = [](TObject*, int32_t Column, TStringList* L) { L->Add(QStringLiteral("col %1").arg(Column)); };
  G->GetFilter(1);
  EXPECT_EQ(Listed(*G), "(All)|a|b|col 1");
}

TEST(FilterList, CheckBoxColumnsListTheirTwoTexts)
{
  auto G = ListGrid({"Y", "N"});
  G->AddCheckBoxColumn(1, false, true);
  G->FilterDropDown()->SetTextChecked("on");
  G->FilterDropDown()->SetTextUnChecked("off");
  G->FilterDropDown()->SetSorted(false);
  G->SetFilterDropDownClear("");
  G->GetFilter(1);
  EXPECT_EQ(Listed(*G), "on|off");
}

// The two texts stand for a column whose first two data rows both carry a
// data check box; a single one, or one in the first row only, is a column
// of values like any other.
TEST(FilterList, OnlyAColumnOfDataCheckBoxesListsTheTwoTexts)
{
  struct Case {
    const char* Name;
    std::initializer_list<const char*> Values;
    std::initializer_list<int32_t> BoxRows;
    const char* Expected;
  };
  const Case Cases[] = {
      {"two rows with boxes", {"Y", "N"}, {1, 2}, "on|off"},
      {"one row, the only one", {"Y"}, {1}, "Y"},
      {"first row only", {"Y", "N", "Y"}, {1}, "Y|N"},
      {"second row only", {"Y", "N"}, {2}, "Y|N"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = ListGrid(C.Values);
    for (int32_t R : C.BoxRows)
      G->AddCheckBox(1, R, false, true);
    G->FilterDropDown()->SetTextChecked("on");
    G->FilterDropDown()->SetTextUnChecked("off");
    G->FilterDropDown()->SetSorted(false);
    G->SetFilterDropDownClear("");
    G->GetFilter(1);
    EXPECT_EQ(Listed(*G), C.Expected);
  }
}

// Rows the filter took away still offer their values, so that the list
// can widen the filter again; incremental filtering lists only what shows.
TEST(FilterList, RowsTakenAwayByTheFilterStillOfferTheirValues)
{
  auto G = ListGrid({"b", "a", "c", "a"});
  G->FilterDropDown()->SetSorted(false);
  TFilterData* F = G->Filter()->Add();
  F->SetColumn(1);
  F->SetCondition(QStringLiteral("a"));
  G->SetFilterActive(true);
  ASSERT_EQ(G->RowCount(), 3);
  G->GetFilter(1);
  EXPECT_EQ(Listed(*G), "(All)|a|b|c");
  G->SetFilterIncremental(true);
  G->GetFilter(1);
  EXPECT_EQ(Listed(*G), "(All)|a");
  G->GetFilter(1, false, true);
  EXPECT_EQ(Listed(*G), "(All)|a|b|c");
  G->SetFilterActive(false);
}

// A long column of distinct values costs comparisons in n log n: 16,000
// values looked up one by one in the list built so far would take 128
// million.
TEST(FilterList, DistinctValuesOfALongColumnCostNLogNComparisons)
{
  const int32_t N = 16000;
  auto G = ListGrid({});
  G->SetRowCount(N + 1);
  for (int32_t R = 1; R <= N; ++R)
    G->SetCells(1, R, QStringLiteral("v%1").arg(R % 2 ? R : N - R));
  G->FilterDropDown()->SetSorted(false);
  const int64_t Before = TStringList::Comparisons();
  ASSERT_TRUE(G->GetFilter(1));
  const int64_t Made = TStringList::Comparisons() - Before;
  EXPECT_EQ(G->FilterList()->Count(), N + 1);
  EXPECT_EQ(S(G->FilterList()->Strings(1)), "v1");
  EXPECT_EQ(S(G->FilterList()->Strings(2)), QStringLiteral("v%1").arg(N - 2).toStdString());
  EXPECT_LT(Made, 4.0 * N * std::log2(N));
}

} // namespace
