// The grid's small settings objects: filter conditions, the background and
// the row store item.
#include "grid/core/BackGround.h"
#include "grid/core/Filter.h"
#include "grid/core/GridItem.h"

#include "grid/base/GridBehaviour.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Filter, ConditionsPerColumn)
{
  TFilter F(nullptr);
  std::vector<std::pair<int32_t, int32_t>> Repaints;
  F.RepaintHeader = [&](int32_t C, int32_t R) { Repaints.emplace_back(C, R); };
  TFilterData* A = F.Add();
  // The first condition has none before it to combine with, so it starts as foNONE; the next one
  // starts as foAND.
  EXPECT_EQ(A->Operation(), foNONE);
  A->SetColumn(2);
  TFilterData* B = F.Add();
  EXPECT_EQ(B->Operation(), foAND);
  B->SetColumn(4);
  EXPECT_TRUE(F.HasFilter(2));
  EXPECT_FALSE(F.HasFilter(3));
  EXPECT_TRUE(F.HasOtherFilter(2));
  // Column 3 has no condition, and the answer falls back to ftContains.
  EXPECT_EQ(F.HasFilterType(3), ftContains);
  B->SetFilterType(ftEqual);
  EXPECT_EQ(F.HasFilterType(4), ftEqual);
  EXPECT_EQ(F.GetColFilter(2), A);
  // Asking for a column without a condition adds one for it, so this lookup raises the count from
  // 2 to 3.
  TFilterData* C = F.GetColFilter(7);
  EXPECT_EQ(C->Column(), 7);
  EXPECT_EQ(F.Count(), 3);
  // Now the conditions stand for columns 2, 4, 7 and 2. Removing column 2 must take both of its
  // entries, leaving 4 and 7.
  F.Add()->SetColumn(2);
  F.RemoveColumnFilter(2);
  EXPECT_EQ(F.Count(), 2);
  EXPECT_FALSE(F.HasFilter(2));
  ASSERT_FALSE(Repaints.empty());
  EXPECT_EQ(Repaints.back(), std::make_pair(2, 0));
}

TEST(Filter, BuildConditionByType)
{
  struct Case {
    TFilterType Type;
    const char* Text;
    const char* Condition;
  };
  // Text with a space is quoted inside the wildcards: a b becomes *"a b"*. For ftClear and ftNone
  // no condition is built, so the earlier "old" stays.
  const Case Cases[] = {
      {ftStartsWith, "ab", "ab*"},    {ftEndsWith, "ab", "*ab"},  {ftContains, "a b", "*\"a b\"*"},
      {ftNotContains, "ab", "!*ab*"}, {ftEqual, "ab", "ab"},      {ftNotEqual, "ab", "!ab"},
      {ftLargerThan, "5", ">5"},      {ftSmallerThan, "5", "<5"}, {ftClear, "ab", "old"},
      {ftNone, "ab", "old"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    TFilter F(nullptr);
    TFilterData* D = F.Add();
    D->SetCondition(QStringLiteral("old"));
    D->SetFilterType(C.Type);
    D->BuildCondition(QString::fromUtf8(C.Text));
    EXPECT_EQ(D->Condition().toStdString(), C.Condition);
  }
}

TEST(BackGround, SettersNotifyAndAssignCopies)
{
  TBackGround A;
  int32_t Changes = 0;
  A.OnChange = [&](TObject*) { ++Changes; };
  EXPECT_EQ(A.Color(), clWindow);
  EXPECT_EQ(A.ColorTo(), clBtnFace);
  A.SetDisplay(bdGradientVert);
  A.SetColorTo(clRed);
  TBitmap Bmp(4, 3);
  A.SetBitmap(&Bmp);
  // One notice for each of the three setters: display, second colour and bitmap.
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(A.Bitmap()->Width(), 4);
  TBackGround B;
  int32_t Copied = 0;
  B.OnChange = [&](TObject*) { ++Copied; };
  B.Assign(&A);
  EXPECT_EQ(Copied, 0) << "a copy repaints nothing";
  EXPECT_EQ(B.Display(), bdGradientVert);
  EXPECT_EQ(B.ColorTo(), clRed);
  EXPECT_EQ(B.Bitmap()->Height(), 3);
}

TEST(GridItem, OwnsItsListNotTheObjects)
{
  // The collection is told which class to create, which is what makes the static_cast of Add's
  // result valid.
  TOwnedCollection Store(nullptr, ClassInfoFor<TGridItem>());
  auto* Item = static_cast<TGridItem*>(Store.Add());
  // Lives on the stack, so an item that deleted its objects would break here. It is also destroyed
  // before Store, being declared after it, so the store is cleared while the record still exists.
  TObject Record;
  Item->Items()->AddObject(QStringLiteral("text"), &Record);
  Item->SetIdx(5);
  Item->SetHeight(30);
  EXPECT_EQ(Item->Level(), 0);
  Store.Clear(); // the record stays alive: it goes back to the grid with the row
  EXPECT_EQ(Store.Count(), 0);
}

TEST(BehaviourSettings, HotmailRowSelectTurnsOnItsCompanions)
{
  TMouseActions M;
  int32_t Invalidates = 0;
  M.OnInvalidate = [&](TObject*) { ++Invalidates; };
  M.SetHotmailRowSelect(true);
  EXPECT_TRUE(M.DisjunctRowSelect());
  EXPECT_TRUE(M.CheckAllCheck());
  // Three settings changed, but the grid is asked to repaint only once.
  EXPECT_EQ(Invalidates, 1);
  TMouseActions Copy;
  // CheckAllCheck arrives in the copy although the setting that turned it on does not.
  Copy.Assign(&M);
  EXPECT_FALSE(Copy.HotmailRowSelect()); // not copied
  EXPECT_TRUE(Copy.CheckAllCheck());

  TComponent Owner(nullptr), Other(nullptr);
  TSyncGrid S(&Owner);
  S.SetGrid(&Owner); // never itself
  EXPECT_EQ(S.Grid(), nullptr);
  S.SetGrid(&Other);
  EXPECT_EQ(S.Grid(), &Other);

  TSearchFooter F;
  int32_t Changes = 0;
  F.OnChange = [&](TObject*) { ++Changes; };
  F.SetVisible(false); // unchanged: no notice
  F.SetVisible(true);
  F.SetColor(F.Color()); // colours notify on every assignment
  // The two notices come from turning Visible on and from the colour assignment.
  EXPECT_EQ(Changes, 2);
}
