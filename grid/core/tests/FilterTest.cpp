// Rows filtered by the conditions of Filter: how conditions match and
// join, the drop-down list's and check list's choices turned into
// conditions, and the filter kept in an INI file.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "platform/Bitmap.h"
#include "platform/ImgList.h"
#include "platform/ListBox.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <QFile>
#include <QTemporaryDir>

#include "grid/core/tests/GridTestSupport.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const FilterNames[] = {"North Reef", "beta", "", "Beta", "gamma", "delta 7"};

// A fixed row and the names above in column 1; column 2 holds depths.
class GridFilter : public ::testing::Test {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(3);
    G->SetRowCount(7);
    G->SetCells(1, 0, QStringLiteral("name"));
    for (int32_t R = 1; R < 7; ++R) {
      G->SetCells(0, R, QString::number(R));
      G->SetCells(1, R, QString::fromLatin1(FilterNames[R - 1]));
      G->SetCells(2, R, QString::number(R * 10));
    }
  }
  // The row numbers left in view, in order.
  std::string Shown()
  {
    std::string Out;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      if (G->RowHeights(R) > 0)
        Out += (Out.empty() ? "" : " ") + S(G->Cells(0, R));
    return Out;
  }
  TFilterData* Add(int32_t Col, const char* Condition, TFilterOperation Op = foSHORT)
  {
    TFilterData* F = G->Filter()->Add();
    F->SetColumn(int16_t(Col));
    F->SetCondition(QString::fromLatin1(Condition));
    F->SetOperation(Op);
    return F;
  }
  std::string Matching()
  {
    std::string Out;
    for (int32_t R = 1; R < G->RowCount(); ++R)
      if (G->MatchFilter(R))
        Out += (Out.empty() ? "" : " ") + std::to_string(R);
    return Out;
  }
  std::unique_ptr<TZurEvoderOzod> G;
};

} // namespace

TEST_F(GridFilter, ConditionsMatchAndJoin)
{
  struct Case {
    const char* Name;
    std::function<void(GridFilter&)> Build;
    const char* Rows;
  };
  const Case Cases[] = {
      {"no condition", [](GridFilter&) {}, "1 2 3 4 5 6"},
      {"empty condition", [](GridFilter& T) { T.Add(1, ""); }, "1 2 3 4 5 6"},
      {"empty whole-row condition matches nothing", [](GridFilter& T) { T.Add(1, "")->SetData(fcRow); }, ""},
      {"wildcard, case sensitive", [](GridFilter& T) { T.Add(1, "b*"); }, "2"},
      {"wildcard, any case", [](GridFilter& T) { T.Add(1, "b*")->SetCaseSensitive(false); }, "2 4"},
      {"numeric comparison", [](GridFilter& T) { T.Add(2, ">=40"); }, "4 5 6"},
      {"negation", [](GridFilter& T) { T.Add(1, "!*a*"); }, "1 3"},
      {"quoted blank", [](GridFilter& T) { T.Add(1, "\"North Reef\""); }, "1"},
      {"empty marker", [](GridFilter& T) { T.Add(1, "\"\""); }, "3"},
      {"literal alternatives", [](GridFilter& T) { T.Add(1, "beta|gamma|x")->SetMethod(fmLiteral); }, "2 5"},
      {"literal empty marker", [](GridFilter& T) { T.Add(1, "\"\"")->SetMethod(fmLiteral); }, "3"},
      {"literal is exact", [](GridFilter& T) { T.Add(1, "bet")->SetMethod(fmLiteral); }, ""},
      {"prefix and suffix removed",
       [](GridFilter& T) {
         TFilterData* F = T.Add(1, "7");
         F->SetPrefix(QStringLiteral("delta "));
       },
       "6"},
      {"and",
       [](GridFilter& T) {
         T.Add(1, "*a*", foNONE);
         T.Add(2, "<40", foAND);
       },
       "2"},
      {"or",
       [](GridFilter& T) {
         T.Add(1, "beta", foNONE);
         T.Add(2, "60", foOR);
       },
       "2 6"},
      {"xor",
       [](GridFilter& T) {
         T.Add(1, "*e*", foNONE);
         T.Add(2, ">=40", foXOR);
       },
       "1 2 5"},
      {"a failing short condition stops the rest",
       [](GridFilter& T) {
         T.Add(1, "zzz", foSHORT);
         T.Add(1, "*", foOR);
       },
       ""},
      {"without the short stop the rest count",
       [](GridFilter& T) {
         T.Add(1, "zzz", foNONE);
         T.Add(1, "*", foOR);
       },
       "1 2 3 4 5 6"},
      {"disabled condition skipped", [](GridFilter& T) { T.Add(1, "zzz")->SetEnabled(false); }, "1 2 3 4 5 6"},
      {"whole row, any case", [](GridFilter& T) { T.Add(-1, "REEF")->SetData(fcRow); }, "1"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->Filter()->Clear();
    C.Build(*this);
    EXPECT_EQ(Matching(), C.Rows);
  }
}

// Progress while the rows are tested: the rows tested so far out of all
// rows below the fixed ones and above the fixed footers, in per cent with
// halves rounded to the even neighbour, once per tested row and once more
// at the end. Node rows are skipped (not tested) but counted in the whole.
TEST_F(GridFilter, FilterProgressCountsTestedRowsOfAllNormalRows)
{
  struct Case {
    const char* Name;
    int32_t Rows;    // normal rows
    int32_t NodeRow; // -1: none
    std::vector<int32_t> Progress;
  };
  const Case Cases[] = {
      {"eight rows", 8, -1, {12, 25, 38, 50, 62, 75, 88, 100, 100}},
      {"a node row among four", 4, 2, {25, 50, 75, 75}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(2);
    G->SetRowCount(C.Rows + 1);
    if (C.NodeRow >= 0)
      G->AddNode(C.NodeRow, 2);
    Add(1, "*");
    std::vector<int32_t> Seen;
    G->OnFilterProgress = [&](TObject*, int16_t P) { Seen.push_back(P); };
    G->ApplyFilter();
    EXPECT_EQ(Seen, C.Progress);
  }
}

// A column of pictures from the image list has no text to match: where the
// column's format says images, a cell without text is matched by its image
// index ("-1" without an image), a cell with text still by its text.
TEST_F(GridFilter, ImageColumnsMatchByImageIndex)
{
  TImageList Images(nullptr);
  Images.SetSize(8, 8);
  TBitmap B(8, 8);
  for (int32_t I = 0; I < 3; ++I)
    Images.Add(&B);
  G->SetGridImages(&Images);
  G->SetColCount(4);
  const int32_t Index[] = {2, 0, -1, 2, 1, -1};
  for (int32_t R = 1; R < 7; ++R)
    if (Index[R - 1] >= 0)
      G->AddImageIdx(3, R, Index[R - 1], haLeft, vaTop);
  G->SetCells(3, 6, QStringLiteral("2"));
  struct TCase {
    const char* Condition;
    bool ImagesFormat;
    const char* Rows;
  };
  const TCase Cases[] = {
      {"2", true, "1 4 6"},         {"0", true, "2"},  {"-1", true, "3"},
      {">=1", true, "1 4 5 6"},     {"2", false, "6"}, {"0", false, ""},
      {"\"\"", false, "1 2 3 4 5"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Condition << " images " << C.ImagesFormat);
    G->OnGetFormat = [&C](TObject*, int32_t ACol, TSortStyle& Style, String&, String&) {
      if (ACol == 3 && C.ImagesFormat)
        Style = ssImages;
    };
    G->Filter()->Clear();
    Add(3, C.Condition);
    EXPECT_EQ(Matching(), C.Rows);
  }
  G->OnGetFormat = nullptr;
  G->SetGridImages(nullptr);
}

TEST_F(GridFilter, DropDownChoiceFiltersAndAllTakesItBack)
{
  G->SetFilterDropDownAuto(true);
  EXPECT_TRUE(G->FixedRowAlways());
  auto Choose = [&](const String& Entry) {
    G->GetFilter(1);
    const int32_t Index = G->FilterList()->IndexOf(Entry);
    EXPECT_GE(Index, 0) << S(Entry) << " in " << S(G->FilterList()->Text());
    G->SetFilterColumn(1);
    G->FilterSelect(nullptr, Index);
    EXPECT_EQ(G->FilterColumn(), -1);
  };
  String Seen;
  G->OnFilterSelect = [&](TObject*, int32_t Column, int32_t, const String& Name, String& Condition) {
    EXPECT_EQ(Column, 1);
    Seen = Name + u'=' + Condition;
  };
  Choose(QStringLiteral("gamma"));
  EXPECT_EQ(Shown(), "5");
  EXPECT_EQ(S(Seen), "gamma=gamma");
  // The rows the first choice took out are still offered; a value with a
  // blank stays one value.
  Choose(QStringLiteral("North Reef\t\"North Reef\""));
  EXPECT_EQ(Shown(), "1");
  EXPECT_EQ(G->Filter()->Count(), 1);
  // The empty value chooses the empty cells.
  Choose(QStringLiteral("\t\"\""));
  EXPECT_EQ(Shown(), "3");
  Choose(G->FilterDropDownClear());
  EXPECT_EQ(Shown(), "1 2 3 4 5 6");
  EXPECT_FALSE(G->Filter()->HasFilter(1));

  // Out-of-range choices and columns change nothing.
  G->SetFilterColumn(1);
  G->FilterSelect(nullptr, 99);
  G->SetFilterColumn(42);
  G->FilterSelect(nullptr, 0);
  EXPECT_EQ(G->Filter()->Count(), 0);
  EXPECT_EQ(G->FilterColumn(), -1);
}

TEST_F(GridFilter, CheckListTicksMakeOneLiteralCondition)
{
  G->SetFilterDropDownAuto(true);
  G->SetFilterDropDownCheck(true);
  G->GetFilter(1);
  TCheckListBox List(nullptr);
  List.Items()->Assign(*G->FilterList());
  auto Tick = [&](const char* Name, bool On) {
    int32_t Index = -1;
    for (int32_t I = 0; I < List.Count(); ++I)
      if (S(List.Items()->Strings(I)).rfind(Name, 0) == 0)
        Index = I;
    ASSERT_GE(Index, 0) << Name;
    List.SetChecked(Index, On);
    G->SetFilterColumn(1);
    G->FilterCheck(&List, Index);
  };
  // The list's values ignore case, as FilterDropDown says.
  Tick("beta", true);
  EXPECT_EQ(Shown(), "2 4");
  Tick("gamma", true);
  EXPECT_EQ(Shown(), "2 4 5");
  ASSERT_EQ(G->Filter()->Count(), 1);
  EXPECT_EQ(S(G->Filter()->Items(0)->FriendlyName()), "beta|gamma");
  EXPECT_EQ(G->Filter()->Items(0)->Operation(), foNONE);
  Tick("North Reef", true);
  EXPECT_EQ(Shown(), "1 2 4 5");
  // Every value ticked: the column keeps no condition.
  for (int32_t I = 0; I < List.Count(); ++I)
    List.SetChecked(I, true);
  G->SetFilterColumn(1);
  G->FilterCheck(&List, 0);
  EXPECT_EQ(G->Filter()->Count(), 0);
  EXPECT_EQ(Shown(), "1 2 3 4 5 6");
  EXPECT_FALSE(G->FilterActive());
}

// A check list the application fills itself, its first item the
// check-all entry: ticking that entry ticks every other item too, and the
// rows of all of them stay.
TEST_F(GridFilter, TheCheckAllEntryOfAnApplicationsListTicksEveryItem)
{
  G->SetFilterDropDownCheck(true);
  G->SetFilterIncremental(true);
  G->SetFilterDropDownCheckUnCheckAll(QStringLiteral("Select all"));
  TCheckListBox List(nullptr);
  for (const char* Item : {"Select all", "beta", "gamma"})
    List.Items()->Add(QString::fromLatin1(Item));
  List.SetItemIndex(0);
  List.SetChecked(0, true);
  G->SetFilterColumn(1);
  G->FilterCheck(&List, 0);
  EXPECT_TRUE(List.Checked(1));
  EXPECT_TRUE(List.Checked(2));
  EXPECT_EQ(Shown(), "2 4 5");
}

// Every ticked item of a check list joins the condition and the names in
// turn: the check-all entry too (its text emptied when it reads as the
// entry, after a text with a blank was quoted), so that the names hold
// every ticked item when the list is opened again.
TEST_F(GridFilter, EveryTickedItemJoinsTheConditionAndTheNames)
{
  struct TCase {
    const char* AllEntry;
    const char* Condition;
    const char* Names;
  };
  const TCase Cases[] = {
      {"Select all", "\"Select all\"|beta|gamma", "Select all|beta|gamma"},
      {"All", "|beta|gamma", "All|beta|gamma"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.AllEntry);
    SetUp();
    G->SetFilterDropDownCheck(true);
    G->SetFilterIncremental(true);
    G->SetFilterDropDownCheckUnCheckAll(QString::fromLatin1(C.AllEntry));
    TCheckListBox List(nullptr);
    for (const char* Item : {C.AllEntry, "beta", "gamma"})
      List.Items()->Add(QString::fromLatin1(Item));
    List.SetItemIndex(0);
    List.SetChecked(0, true);
    G->SetFilterColumn(1);
    G->FilterCheck(&List, 0);
    ASSERT_EQ(G->Filter()->Count(), 1);
    EXPECT_EQ(S(G->Filter()->Items(0)->Condition()), C.Condition);
    EXPECT_EQ(S(G->Filter()->Items(0)->FriendlyName()), C.Names);
  }
}

TEST_F(GridFilter, FiltersRoundTripThroughAnIniFile)
{
  QTemporaryDir Dir;
  const String File = Dir.filePath(QStringLiteral("filter.ini"));
  TFilterData* A = Add(1, "North Reef", foNONE);
  A->SetMethod(fmLiteral);
  A->SetPrefix(QStringLiteral("<"));
  A->SetSuffix(QStringLiteral(">"));
  A->SetFriendlyName(QStringLiteral("the reef"));
  TFilterData* B = Add(2, ">=40", foOR);
  B->SetCaseSensitive(false);
  B->SetEnabled(false);
  B->SetRemoveAccented(true);
  G->SaveFilter(File);

  TZurEvoderOzod Other(nullptr);
  Other.Filter()->Add()->SetCondition(QStringLiteral("replaced"));
  Other.LoadFilter(File);
  ASSERT_EQ(Other.Filter()->Count(), 2);
  for (int32_t I = 0; I < 2; ++I) {
    const TFilterData* X = G->Filter()->Items(I);
    const TFilterData* Y = Other.Filter()->Items(I);
    EXPECT_EQ(S(X->Condition()), S(Y->Condition()));
    EXPECT_EQ(X->Column(), Y->Column());
    EXPECT_EQ(X->Operation(), Y->Operation());
    EXPECT_EQ(X->Method(), Y->Method());
    EXPECT_EQ(X->CaseSensitive(), Y->CaseSensitive());
    EXPECT_EQ(X->Enabled(), Y->Enabled());
    EXPECT_EQ(X->RemoveAccented(), Y->RemoveAccented());
    EXPECT_EQ(S(X->Prefix()), S(Y->Prefix()));
    EXPECT_EQ(S(X->Suffix()), S(Y->Suffix()));
    EXPECT_EQ(S(X->FriendlyName()), S(Y->FriendlyName()));
  }
  EXPECT_FALSE(Other.FilterActive()) << "loading does not apply";

  auto Write = [&](const char* Text) {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write(Text);
  };
  // A count of 0, a missing count or a missing file leave the conditions.
  for (const char* Text : {"[FILTER]\nCOUNT=0\n[ITEM0]\nCONDITION=x\n", "[ITEM0]\nCONDITION=x\n"}) {
    Write(Text);
    Other.LoadFilter(File);
    EXPECT_EQ(Other.Filter()->Count(), 2) << Text;
  }
  Other.LoadFilter(Dir.filePath(QStringLiteral("missing.ini")));
  EXPECT_EQ(Other.Filter()->Count(), 2);
  // A count larger than the file: only the sections it holds.
  Write("[FILTER]\nCOUNT=100000\n[ITEM0]\nCONDITION=beta\nCOLUMN=1\n");
  Other.LoadFilter(File);
  ASSERT_EQ(Other.Filter()->Count(), 1);
  EXPECT_EQ(S(Other.Filter()->Items(0)->Condition()), "beta");
  EXPECT_EQ(Other.Filter()->Items(0)->Column(), 1);
}

TEST_F(GridFilter, FilterRowMustBeAFixedRow)
{
  G->SetFilterDropDownRow(0);
  EXPECT_EQ(G->FilterDropDownRow(), 0);
  G->SetFilterDropDownRow(3);
  EXPECT_EQ(G->FilterDropDownRow(), 0);
  G->SetFixedRows(2);
  G->SetFilterDropDownRow(1);
  EXPECT_EQ(G->FilterDropDownRow(), 1);
}

// A condition copied from another copies all it is: a copied literal,
// disabled or named condition must filter and show as the original does.
TEST_F(GridFilter, ACopiedConditionIsTheWholeCondition)
{
  TFilterData* From = Add(1, "beta|gamma", foAND);
  From->SetCaseSensitive(false);
  From->SetPrefix(QStringLiteral("p"));
  From->SetSuffix(QStringLiteral("s"));
  From->SetFriendlyName(QStringLiteral("Beta or gamma"));
  From->SetData(fcNormal);
  From->SetMethod(fmLiteral);
  From->SetFilterType(ftContains);
  From->SetEnabled(false);
  From->SetRemoveAccented(true);
  TFilterData* To = G->Filter()->Add();
  To->Assign(From);
  EXPECT_EQ(To->Column(), 1);
  EXPECT_EQ(S(To->Condition()), "beta|gamma");
  EXPECT_FALSE(To->CaseSensitive());
  EXPECT_EQ(S(To->Prefix()), "p");
  EXPECT_EQ(S(To->Suffix()), "s");
  EXPECT_EQ(S(To->FriendlyName()), "Beta or gamma");
  EXPECT_EQ(To->Operation(), foAND);
  EXPECT_EQ(To->Data(), fcNormal);
  EXPECT_EQ(To->Method(), fmLiteral);
  EXPECT_EQ(To->FilterType(), ftContains);
  EXPECT_FALSE(To->Enabled());
  EXPECT_TRUE(To->RemoveAccented());
}

namespace {

// A form keeps every published setting of the conditions and of the
// drop-down list, its change event included.
TEST_F(GridFilter, TheSettingsAFormKeeps)
{
  TFilterData* C = G->Filter()->Add();
  for (const char* Name : {"Column", "Condition", "CaseSensitive", "Data", "Enabled", "Prefix", "Suffix", "Operation",
                           "Method", "RemoveAccented"})
    EXPECT_TRUE(IsPublishedProp(C, QString::fromLatin1(Name))) << Name;
  for (const char* Name :
       {"AutoSize", "Height", "Width", "Color", "Font", "Glyph", "GlyphActive", "ColumnWidth", "TextChecked",
        "TextUnChecked", "CaseSensitive", "Sorted", "IgnoreHTML", "Method", "OnChange"})
    EXPECT_TRUE(IsPublishedProp(G->FilterDropDown(), QString::fromLatin1(Name))) << Name;
}

// A condition left as made keeps every published setting at its declared
// default, so a saved form carries none of them; one set away from it is
// written.
TEST_F(GridFilter, AFreshConditionWritesNoneOfItsSettings)
{
  TFilterData* C = G->Filter()->Insert(0);
  for (const char* Name : {"CaseSensitive", "Data", "Enabled", "Operation", "Method", "RemoveAccented"}) {
    const TPropInfo* P = GetPropInfo(C, QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr) << Name;
    EXPECT_TRUE(IsDefaultPropValue(C, P)) << Name;
  }
  C->SetOperation(foOR);
  C->SetMethod(fmLiteral);
  EXPECT_FALSE(IsDefaultPropValue(C, GetPropInfo(C, QStringLiteral("Operation"))));
  EXPECT_FALSE(IsDefaultPropValue(C, GetPropInfo(C, QStringLiteral("Method"))));
}

} // namespace

// Rows removed while a filter hides others go from the whole grid: the
// filter stays on, and switching it off brings back the hidden rows in
// their places without the removed one.
TEST_F(GridFilter, RemovingRowsUnderAFilterRemovesThemFromTheWholeGrid)
{
  Add(2, ">=30");
  G->SetFilterActive(true);
  ASSERT_EQ(Shown(), "3 4 5 6");
  G->RemoveRows(2, 1);
  EXPECT_EQ(Shown(), "3 5 6");
  EXPECT_TRUE(G->FilterActive());
  G->SetFilterActive(false);
  EXPECT_EQ(Shown(), "1 2 3 5 6");
  EXPECT_EQ(G->RowCount(), 6);
  for (int32_t R = 1; R < G->RowCount(); ++R)
    EXPECT_EQ(G->Cells(2, R).toInt(), G->Cells(0, R).toInt() * 10) << R;
}
