// The page control: one sheet shows at a time, the user's tab clicks ask
// OnChanging and report OnChange, hidden tabs are skipped, and a sheet
// moved to another page control takes its children along.
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"

#include "QtTestApp.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class PageControlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Pages = new TPageControl(Form.get());
    Pages->SetParent(Form.get());
    Pages->SetBounds(0, 0, 300, 200);
    for (const char* Caption : {"One", "Two", "Three"}) {
      auto* S = new TTabSheet(Form.get());
      S->SetCaption(QString::fromLatin1(Caption));
      S->SetPageControl(Pages);
    }
    Form->Show();
  }
  QTabBar* Bar() const { return Pages->Handle()->findChild<QTabBar*>(); }
  std::unique_ptr<TForm> Form;
  TPageControl* Pages = nullptr;
};

TEST_F(PageControlTest, TheFirstSheetShowsAndOthersWaitHidden)
{
  ASSERT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_TRUE(Pages->Pages(0)->Visible());
  EXPECT_FALSE(Pages->Pages(1)->Visible());
  EXPECT_EQ(Bar()->count(), 3);
  // Sheets fill the area under the tabs.
  EXPECT_EQ(Pages->Pages(0)->Top(), Pages->TabHeight());
}

TEST_F(PageControlTest, AUserClickAsksAndReports)
{
  int Changes = 0;
  bool Allow = false;
  Pages->OnChanging = [&](TObject*, bool& A) { A = Allow; };
  Pages->OnChange = [&](TObject*) { ++Changes; };
  Bar()->setCurrentIndex(2);
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_EQ(Bar()->currentIndex(), 0);
  Allow = true;
  Bar()->setCurrentIndex(2);
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
  EXPECT_EQ(Changes, 1);
  Pages->SetActivePageIndex(1);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Bar()->currentIndex(), 1);
}

// The changing handler may wait for the user (a question), and program
// code may free the page control meanwhile, with the form that holds it,
// or the sheet the click was for: the click then changes nothing, and
// nothing freed is read.
TEST_F(PageControlTest, WhatTheChangingHandlerFreedIsNotReached)
{
  struct Case {
    const char* Name;
    bool FormFreed;
  };
  for (const Case& C : {Case{"the form freed", true}, Case{"the sheet asked for freed", false}}) {
    SCOPED_TRACE(C.Name);
    SetUp();
    int Changes = 0;
    Pages->OnChange = [&Changes](TObject*) { ++Changes; };
    Pages->OnChanging = [this, &C](TObject*, bool& Allow) {
      Allow = true;
      if (C.FormFreed)
        Form.reset();
      else
        delete Pages->Pages(2);
    };
    Pages->ClickTab(2);
    EXPECT_EQ(Changes, 0);
    if (Form) {
      EXPECT_EQ(Pages->ActivePageIndex(), 0);
      EXPECT_EQ(Pages->PageCount(), 2);
    }
  }
}

TEST_F(PageControlTest, SheetShowEventsFollowTheActivePage)
{
  int Shown = 0;
  int Hidden = 0;
  Pages->Pages(1)->OnShow = [&](TObject*) { ++Shown; };
  Pages->Pages(0)->OnHide = [&](TObject*) { ++Hidden; };
  Pages->ClickTab(1);
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Hidden, 1);
}

TEST_F(PageControlTest, HiddenTabsAreSkipped)
{
  Pages->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(Pages->TabCount(), 2);
  EXPECT_EQ(Bar()->count(), 2);
  EXPECT_EQ(Pages->TabSheetOfTab(1), Pages->Pages(2));
  EXPECT_EQ(Pages->Pages(2)->TabIndex(), 1);
  EXPECT_EQ(Pages->FindNextPage(Pages->Pages(0), true), Pages->Pages(2));
  EXPECT_EQ(Pages->FindNextPage(Pages->Pages(2), true), Pages->Pages(0));
}

// Hiding the active sheet's tab hands the page to the sheet whose tab takes
// its place (the next visible one), else to the one before it, else to none;
// a change made by code, so the change events stay quiet. Hiding another
// sheet's tab keeps the page.
TEST_F(PageControlTest, HidingTheActiveTabMovesToTheTabThatTakesItsPlace)
{
  struct Case {
    const char* Name;
    std::vector<int32_t> HiddenBefore;
    int32_t Active;
    int32_t Hide;
    int32_t Expected; // -1: no sheet active
  };
  const Case Cases[] = {
      {"first of three", {}, 0, 0, 1},
      {"middle of three", {}, 1, 1, 2},
      {"last of three", {}, 2, 2, 1},
      {"first, the next tab hidden", {1}, 0, 0, 2},
      {"last, the previous tab hidden", {1}, 2, 2, 0},
      {"the only tab left", {1, 2}, 0, 0, -1},
      {"another sheet's tab", {}, 2, 1, 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    for (int32_t I : C.HiddenBefore)
      Pages->Pages(I)->SetTabVisible(false);
    Pages->SetActivePageIndex(C.Active);
    int Changes = 0;
    Pages->OnChanging = [&](TObject*, bool&) { ++Changes; };
    Pages->OnChange = [&](TObject*) { ++Changes; };
    Pages->Pages(C.Hide)->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePageIndex(), C.Expected);
    EXPECT_EQ(Changes, 0);
    for (int32_t I = 0; I < Pages->PageCount(); ++I)
      EXPECT_EQ(Pages->Pages(I)->Visible(), I == C.Expected) << "sheet " << I;
    if (C.Expected >= 0)
      EXPECT_EQ(Bar()->tabText(Bar()->currentIndex()), Pages->Pages(C.Expected)->Caption());
    else
      EXPECT_EQ(Bar()->currentIndex(), -1);
  }
}

TEST_F(PageControlTest, AHighlightedSheetsTabTakesTheHighlightColour)
{
  const QColor Highlight = Bar()->palette().color(QPalette::Highlight);
  ASSERT_NE(Bar()->tabTextColor(0), Highlight);
  Pages->Pages(2)->SetHighlighted(true);
  EXPECT_EQ(Bar()->tabTextColor(2), Highlight);
  EXPECT_NE(Bar()->tabTextColor(0), Highlight);
  // Tabs rebuilt (a hidden tab before it) keep it on the same sheet.
  Pages->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(Bar()->tabTextColor(1), Highlight);
  Pages->Pages(2)->SetHighlighted(false);
  EXPECT_NE(Bar()->tabTextColor(1), Highlight);
}

TEST_F(PageControlTest, ASheetMovesWithItsChildrenToAnotherPageControl)
{
  auto* Other = new TPageControl(Form.get());
  Other->SetParent(Form.get());
  Other->SetBounds(0, 210, 300, 80);
  TTabSheet* Two = Pages->Pages(1);
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Two);
  Two->SetPageControl(Other);
  EXPECT_EQ(Pages->PageCount(), 2);
  ASSERT_EQ(Other->PageCount(), 1);
  EXPECT_EQ(Other->Pages(0), Two);
  EXPECT_EQ(Edit->Parent(), Two);
  EXPECT_EQ(Other->ActivePage(), Two);
  EXPECT_TRUE(Two->Visible());
  // The active sheet that leaves hands the page to the next visible one.
  Pages->SetActivePageIndex(0);
  Pages->Pages(0)->SetPageControl(Other);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  EXPECT_EQ(Pages->Pages(0)->Caption(), QStringLiteral("Three"));
}

TEST_F(PageControlTest, AFreedSheetLeavesThePages)
{
  delete Pages->Pages(0);
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  EXPECT_THROW(Pages->Pages(5), EListError);
}

} // namespace

TEST_F(PageControlTest, ASheetMovesToAnotherPosition)
{
  TTabSheet* Three = Pages->Pages(2);
  Pages->SetActivePage(Pages->Pages(0));
  Three->SetPageIndex(1);
  EXPECT_EQ(Three->PageIndex(), 1);
  EXPECT_EQ(Pages->Pages(2)->Caption(), QStringLiteral("Two"));
  EXPECT_EQ(Bar()->tabText(1), QStringLiteral("Three"));
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  // Positions beyond the pages are clamped.
  Three->SetPageIndex(10);
  EXPECT_EQ(Three->PageIndex(), 2);
  Three->SetPageIndex(-3);
  EXPECT_EQ(Three->PageIndex(), 0);
  EXPECT_EQ(Bar()->tabText(0), QStringLiteral("Three"));
}
