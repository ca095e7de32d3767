// The scroll box scrolls its children by moving them, shows each bar only
// while they reach beyond it in its direction (one bar narrowing the room
// of the other), and keeps the positions inside the ranges; the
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
  auto* Bar = Box->Handle()->findChild<QScrollBar*>(QStringLiteral("vertical"));
  ASSERT_NE(Bar, nullptr);
  Bar->setValue(30);
  EXPECT_EQ(A->Top(), -30);
}

// The box is 200 x 100; B is the platform's bar breadth. A child reaching
// a few pixels into the room the other bar takes needs that bar too.
TEST_F(ScrollBoxTest, EachBarShowsWhileTheChildrenReachBeyondItsRoom)
{
  const int32_t B = TScrollBox::ScrollBarWidth();
  struct TCase {
    const char* Name;
    int32_t Right, Bottom;
    bool Horz, Vert;
  };
  const TCase Cases[] = {
      {"inside", 200, 100, false, false},
      {"wider", 201, 60, true, false},
      {"lower", 150, 101, false, true},
      {"both ways", 250, 250, true, true},
      {"lower, into the vertical bar's room", 200 - B + 1, 250, true, true},
      {"lower, beside the vertical bar", 200 - B, 250, false, true},
      {"wider, into the horizontal bar's room", 250, 100 - B + 1, true, true},
      {"wider, above the horizontal bar", 250, 100 - B, true, false},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto* P = new TPanel(Form.get());
    P->SetParent(Box);
    P->SetBounds(0, 0, K.Right, K.Bottom);
    Box->UpdateRange();
    EXPECT_EQ(Box->HorzScrollBar()->IsScrollBarVisible(), K.Horz);
    EXPECT_EQ(Box->VertScrollBar()->IsScrollBarVisible(), K.Vert);
    EXPECT_EQ(Box->ClientWidth(), K.Vert ? 200 - B : 200);
    EXPECT_EQ(Box->ClientHeight(), K.Horz ? 100 - B : 100);
    // What the user sees: the platform's bars, each beside the client area.
    auto* Horz = Box->Handle()->findChild<QScrollBar*>(QStringLiteral("horizontal"));
    auto* Vert = Box->Handle()->findChild<QScrollBar*>(QStringLiteral("vertical"));
    ASSERT_TRUE(Horz && Vert);
    EXPECT_EQ(Horz->isVisible(), K.Horz);
    EXPECT_EQ(Vert->isVisible(), K.Vert);
    if (K.Horz) {
      EXPECT_EQ(Horz->geometry(), QRect(0, 100 - B, Box->ClientWidth(), B));
    }
    delete P;
    Box->UpdateRange();
  }
}

TEST_F(ScrollBoxTest, ScrollingSidewaysMovesTheChildrenWithinTheRange)
{
  TPanel* A = AddChild(0, 50);
  auto* Wide = new TPanel(Form.get());
  Wide->SetParent(Box);
  Wide->SetBounds(100, 0, 400, 50);
  Box->UpdateRange();
  ASSERT_TRUE(Box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Box->HorzScrollBar()->Range(), 500);
  Box->HorzScrollBar()->SetPosition(120);
  EXPECT_EQ(A->Left(), -120);
  EXPECT_EQ(Wide->Left(), -20);
  EXPECT_EQ(A->Top(), 0) << "the rows stay";
  Box->HorzScrollBar()->SetPosition(1000);
  EXPECT_EQ(Box->HorzScrollBar()->Position(), 300);
  EXPECT_EQ(Wide->Left() + Wide->Width(), 200);
  Box->ScrollInView(A);
  EXPECT_EQ(A->Left(), 0);
  // The user dragging the horizontal bar.
  auto* Bar = Box->Handle()->findChild<QScrollBar*>(QStringLiteral("horizontal"));
  ASSERT_NE(Bar, nullptr);
  Bar->setValue(30);
  EXPECT_EQ(A->Left(), -30);
  // A box that grows wide enough has nothing left to scroll sideways.
  Box->SetWidth(520);
  EXPECT_FALSE(Box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(A->Left(), 0);
  EXPECT_EQ(Box->ClientHeight(), 100);
  // A bar that may not show never does, however wide the children.
  Box->SetWidth(200);
  Box->HorzScrollBar()->SetPosition(50);
  Box->HorzScrollBar()->SetVisible(false);
  EXPECT_FALSE(Box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(A->Left(), 0);
  EXPECT_EQ(Box->ClientHeight(), 100);
  EXPECT_FALSE(Bar->isVisible());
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
