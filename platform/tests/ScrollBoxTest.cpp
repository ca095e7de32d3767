// The scroll box scrolls its children by moving them, shows its bar only
// while they reach below it, and keeps the position inside the range; the
// stand-alone scroll bar reports every move.
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ScrollBar.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"

#include "QtTestApp.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ScrollBoxTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 300);
    Box = new TScrollBox(Form.get());
    Box->SetParent(Form.get());
    Box->SetBounds(0, 0, 200, 100);
    Form->Show();
  }
  TPanel* AddChild(int32_t Top, int32_t Height)
  {
    auto* P = new TPanel(Form.get());
    P->SetParent(Box);
    P->SetBounds(0, Top, 50, Height);
    return P;
  }
  std::unique_ptr<TForm> Form;
  TScrollBox* Box = nullptr;
};

TEST_F(ScrollBoxTest, TheBarShowsOnlyWhileChildrenReachBelow)
{
  AddChild(0, 80);
  Box->UpdateRange();
  EXPECT_FALSE(Box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Box->ClientWidth(), 200);
  AddChild(80, 170);
  Box->UpdateRange();
  EXPECT_TRUE(Box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Box->VertScrollBar()->Range(), 250);
  EXPECT_EQ(Box->ClientWidth(), 200 - TScrollBox::ScrollBarWidth());
}

TEST_F(ScrollBoxTest, ScrollingMovesTheChildrenWithinTheRange)
{
  TPanel* A = AddChild(0, 80);
  TPanel* B = AddChild(80, 170);
  Box->UpdateRange();
  Box->VertScrollBar()->SetPosition(60);
  EXPECT_EQ(A->Top(), -60);
  EXPECT_EQ(B->Top(), 20);
  Box->VertScrollBar()->SetPosition(1000);
  EXPECT_EQ(Box->VertScrollBar()->Position(), 150);
  EXPECT_EQ(B->Top() + B->Height(), 100);
  Box->ScrollInView(A);
  EXPECT_EQ(A->Top(), 0);
  // The user dragging the bar.
  auto* Bar = Box->Handle()->findChild<QScrollBar*>();
  ASSERT_NE(Bar, nullptr);
  Bar->setValue(30);
  EXPECT_EQ(A->Top(), -30);
}

TEST_F(ScrollBoxTest, ScrollBarReportsEveryMoveInsideItsRange)
{
  auto* S = new TScrollBar(Form.get());
  S->SetParent(Form.get());
  int Changes = 0;
  S->OnChange = [&](TObject*) { ++Changes; };
  S->SetParams(50, 0, 100);
  S->SetPosition(500);
  EXPECT_EQ(S->Position(), 100);
  S->SetMax(20);
  EXPECT_EQ(S->Position(), 20);
  EXPECT_EQ(Changes, 3);
  qobject_cast<QScrollBar*>(S->Handle())->setValue(5);
  EXPECT_EQ(S->Position(), 5);
  EXPECT_EQ(Changes, 4);
}

// A page size of its own sizes the thumb; the steps stay SmallChange and
// LargeChange, kept inside the range.
TEST_F(ScrollBoxTest, ScrollBarStepsByItsChangesWhateverItsPage)
{
  auto* S = new TScrollBar(Form.get());
  S->SetParent(Form.get());
  S->SetKind(sbVertical);
  S->SetParams(0, 0, 300);
  S->SetSmallChange(10);
  S->SetLargeChange(100);
  S->SetPageSize(10);
  auto* B = qobject_cast<QScrollBar*>(S->Handle());
  EXPECT_EQ(B->pageStep(), 10);
  struct Step {
    QAbstractSlider::SliderAction Action;
    int32_t Position;
  };
  for (const Step& St :
       {Step{QAbstractSlider::SliderSingleStepAdd, 10}, Step{QAbstractSlider::SliderPageStepAdd, 110},
        Step{QAbstractSlider::SliderPageStepAdd, 210}, Step{QAbstractSlider::SliderPageStepAdd, 300},
        Step{QAbstractSlider::SliderPageStepSub, 200}, Step{QAbstractSlider::SliderSingleStepSub, 190}}) {
    B->triggerAction(St.Action);
    EXPECT_EQ(S->Position(), St.Position);
  }
  // Without a page size the page step is LargeChange, thumb and all.
  S->SetPageSize(0);
  EXPECT_EQ(B->pageStep(), 100);
}

} // namespace
