// Radio buttons check one of a parent's at a time; speed buttons of a
// group stay down one at a time; the splitter resizes the control it lies
// against, not below its least size.
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include "QtTestApp.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ButtonsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(ButtonsTest, OneRadioButtonOfAParentIsChecked)
{
  auto* Other = new TPanel(Form.get());
  Other->SetParent(Form.get());
  TRadioButton* R[3];
  for (auto*& B : R) {
    B = new TRadioButton(Form.get());
    B->SetParent(Form.get());
  }
  auto* Elsewhere = new TRadioButton(Form.get());
  Elsewhere->SetParent(Other);
  Elsewhere->SetChecked(true);
  int Clicks = 0;
  R[1]->OnClick = [&](TObject*) { ++Clicks; };
  R[0]->SetChecked(true);
  qobject_cast<QRadioButton*>(R[1]->Handle())->click();
  EXPECT_TRUE(R[1]->Checked());
  EXPECT_FALSE(R[0]->Checked());
  EXPECT_TRUE(Elsewhere->Checked());
  EXPECT_EQ(Clicks, 1);
  // Clicking the checked one leaves it checked.
  qobject_cast<QRadioButton*>(R[1]->Handle())->click();
  EXPECT_TRUE(R[1]->Checked());
}

TEST_F(ButtonsTest, SpeedButtonsOfAGroupStayDownOneAtATime)
{
  TSpeedButton* B[2];
  for (auto*& S : B) {
    S = new TSpeedButton(Form.get());
    S->SetParent(Form.get());
    S->SetGroupIndex(1);
  }
  int Clicks = 0;
  B[1]->OnClick = [&](TObject*) { ++Clicks; };
  B[0]->Click();
  EXPECT_TRUE(B[0]->Down());
  B[1]->Click();
  EXPECT_TRUE(B[1]->Down());
  EXPECT_FALSE(B[0]->Down());
  B[1]->Click();
  EXPECT_TRUE(B[1]->Down());
  EXPECT_EQ(Clicks, 2);
  B[1]->SetAllowAllUp(true);
  B[1]->Click();
  EXPECT_FALSE(B[1]->Down());
}

TEST_F(ButtonsTest, SplitterResizesTheControlAgainstItNotBelowItsLeastSize)
{
  auto* Left = new TPanel(Form.get());
  Left->SetParent(Form.get());
  Left->SetAlign(alLeft);
  Left->SetWidth(100);
  auto* Split = new TSplitter(Form.get());
  Split->SetParent(Form.get());
  Split->SetLeft(100);
  auto* Rest = new TPanel(Form.get());
  Rest->SetParent(Form.get());
  Rest->SetAlign(alClient);
  ASSERT_EQ(Split->ResizeControl(), Left);
  int Moves = 0;
  Split->OnMoved = [&](TObject*) { ++Moves; };
  Split->MoveBy(40);
  EXPECT_EQ(Left->Width(), 140);
  EXPECT_EQ(Split->Left(), 140);
  Split->MoveBy(-500);
  EXPECT_EQ(Left->Width(), Split->MinSize());
  EXPECT_EQ(Moves, 2);
}

} // namespace
