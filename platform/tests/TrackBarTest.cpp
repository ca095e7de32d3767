// The track bar and the up-down: positions kept in range, OnChange for
// every move, the up-down stepping from what its edit shows and writing
// the result back.
#include "platform/FormLayout.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include "QtTestApp.h"

#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

class TrackBarTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->Show();
  }
  std::unique_ptr<TForm> Form;
};

TEST_F(TrackBarTest, PositionStaysInRangeAndEveryMoveIsReported)
{
  auto* T = new TTrackBar(Form.get());
  T->SetParent(Form.get());
  int Changes = 0;
  T->OnChange = [&](TObject*) { ++Changes; };
  T->SetRange(0, 255);
  T->SetPosition(300);
  EXPECT_EQ(T->Position(), 255);
  T->SetPosition(255);
  EXPECT_EQ(Changes, 1);
  T->SetMax(100);
  EXPECT_EQ(T->Position(), 100);
  EXPECT_EQ(Changes, 2);
  // The user moving the slider.
  auto* S = qobject_cast<QSlider*>(T->Handle());
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->value(), 100);
  S->setValue(40);
  EXPECT_EQ(T->Position(), 40);
  EXPECT_EQ(Changes, 3);
}

TEST_F(TrackBarTest, UpDownStepsFromTheEditWithinItsRange)
{
  struct Row {
    const char* Typed;
    TUDBtnType Button;
    bool Wrap;
    int32_t Want;
  };
  const Row Rows[] = {
      {"5", btNext, false, 6}, {"5", btPrev, false, 4}, {"10", btNext, false, 10},
      {"10", btNext, true, 0}, {"0", btPrev, true, 10}, {"x", btNext, false, 3},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Typed);
    auto* E = new TEdit(Form.get());
    E->SetParent(Form.get());
    auto* U = new TUpDown(Form.get());
    U->SetMax(10);
    U->SetWrap(R.Wrap);
    U->SetAssociate(E);
    U->SetPosition(2);
    EXPECT_EQ(E->Text(), QStringLiteral("2"));
    E->SetText(QString::fromLatin1(R.Typed));
    int Clicks = 0;
    U->OnClick = [&](TObject*, TUDBtnType) { ++Clicks; };
    U->ClickButton(R.Button);
    EXPECT_EQ(U->Position(), R.Want);
    EXPECT_EQ(E->Text().toInt(), R.Want);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(U->Parent(), E->Parent());
    EXPECT_EQ(U->Left(), E->Left() + E->Width());
  }
}

// An up-down over the whole integer range stops or wraps at its ends as
// any other does; a step past an end must not come back from the far one.
TEST_F(TrackBarTest, UpDownOverTheWholeIntegerRangeStopsOrWrapsAtItsEnds)
{
  constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
  constexpr int32_t Highest = std::numeric_limits<int32_t>::max();
  struct Row {
    int32_t From;
    int32_t Increment;
    TUDBtnType Button;
    bool Wrap;
    int32_t Want;
  };
  const Row Rows[] = {
      {Highest, 1, btNext, false, Highest},     {Lowest, 1, btPrev, false, Lowest},
      {Highest - 2, 5, btNext, false, Highest}, {Lowest + 2, 5, btPrev, false, Lowest},
      {Highest, 1, btNext, true, Lowest},       {Lowest, 1, btPrev, true, Highest},
      {Highest - 1, 1, btNext, false, Highest}, {0, 1, btPrev, false, -1},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(testing::Message() << R.From << (R.Button == btNext ? " up " : " down ") << R.Increment);
    auto* U = new TUpDown(Form.get());
    U->SetMin(Lowest);
    U->SetMax(Highest);
    U->SetIncrement(R.Increment);
    U->SetWrap(R.Wrap);
    U->SetPosition(R.From);
    U->ClickButton(R.Button);
    EXPECT_EQ(U->Position(), R.Want);
  }
}

// What the user types into the edit is the position at once, before any
// arrow is pressed: pages read the number the edit shows.
TEST_F(TrackBarTest, UpDownPositionIsTheTypedNumber)
{
  auto* E = new TEdit(Form.get());
  E->SetParent(Form.get());
  auto* U = new TUpDown(Form.get());
  U->SetMin(-5);
  U->SetMax(10);
  U->SetAssociate(E);
  U->SetPosition(2);
  const struct {
    const char* Typed;
    int32_t Want;
  } Rows[] = {{"7", 7}, {" 4 ", 4}, {"-3", -3}, {"99", 10}, {"-99", -5}, {"x", 2}, {"", 2}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Typed);
    E->SetText(QStringLiteral("2"));
    E->SetText(QString::fromLatin1(R.Typed));
    EXPECT_EQ(U->Position(), R.Want);
  }
}

// The edit shows the position with the en-GB thousand separator unless
// Thousands is off; switching it rewrites the text at once.
TEST_F(TrackBarTest, UpDownGroupsTheDigitsUnlessThousandsIsOff)
{
  auto* E = new TEdit(Form.get());
  E->SetParent(Form.get());
  auto* U = new TUpDown(Form.get());
  EXPECT_TRUE(U->Thousands());
  U->SetMin(-32000);
  U->SetMax(32000);
  U->SetAssociate(E);
  const struct {
    int32_t Position;
    const char* On;
    const char* Off;
  } Rows[] = {{999, "999", "999"}, {1000, "1,000", "1000"}, {-1500, "-1,500", "-1500"}, {32000, "32,000", "32000"}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Position);
    U->SetThousands(true);
    U->SetPosition(R.Position);
    EXPECT_EQ(E->Text(), QString::fromLatin1(R.On));
    U->SetThousands(false);
    EXPECT_EQ(E->Text(), QString::fromLatin1(R.Off));
    EXPECT_EQ(U->Position(), R.Position);
    U->SetPosition(0);
    U->SetPosition(R.Position);
    EXPECT_EQ(E->Text(), QString::fromLatin1(R.Off));
    U->SetThousands(true);
    EXPECT_EQ(E->Text(), QString::fromLatin1(R.On));
    EXPECT_EQ(U->Position(), R.Position);
  }
  // A step starts from the grouped text and writes grouped text.
  U->SetPosition(999);
  U->ClickButton(btNext);
  EXPECT_EQ(E->Text(), QStringLiteral("1,000"));
  U->ClickButton(btNext);
  EXPECT_EQ(E->Text(), QStringLiteral("1,001"));
}

// Typed text reads the same with or without separators, and the same
// through the up-down and through the page helper that reads its edit.
TEST_F(TrackBarTest, UpDownReadsTypedTextWithOrWithoutSeparators)
{
  for (const bool Thousands : {true, false}) {
    SCOPED_TRACE(Thousands);
    auto* E = new TEdit(Form.get());
    E->SetParent(Form.get());
    auto* U = new TUpDown(Form.get());
    U->SetMin(-2000);
    U->SetMax(32000);
    U->SetThousands(Thousands);
    U->SetAssociate(E);
    U->SetPosition(7);
    const struct {
      const char* Typed;
      int32_t Want;
    } Rows[] = {{"1,234", 1234},   {"1234", 1234},    {" 2,500 ", 2500},
                {"40,000", 32000}, {"-5,000", -2000}, {"99999", 32000},
                {"1.234", 7},      {"abc", 7},        {"", 7}};
    for (const auto& R : Rows) {
      SCOPED_TRACE(R.Typed);
      U->SetPosition(7);
      E->SetText(QString::fromLatin1(R.Typed));
      EXPECT_EQ(U->Position(), R.Want);
      EXPECT_EQ(TypedUpDownValue(E, U), R.Want);
    }
    // An arrow click steps from the typed value, clamped into range.
    E->SetText(QStringLiteral("40,000"));
    U->ClickButton(btPrev);
    EXPECT_EQ(U->Position(), 31999);
    EXPECT_EQ(E->Text(), QString::fromLatin1(Thousands ? "31,999" : "31999"));
  }
}

// Emptying the edit by Backspace, or leaving a lone "-", keeps the number
// the user typed last: a page reading the position then writes nothing the
// user had already replaced.
TEST_F(TrackBarTest, UpDownKeepsTheLastTypedNumberWhileTheTextIsNone)
{
  auto* E = new TEdit(Form.get());
  E->SetParent(Form.get());
  auto* U = new TUpDown(Form.get());
  U->SetMin(-5);
  U->SetMax(10);
  U->SetAssociate(E);
  U->SetPosition(2);
  const struct {
    const char* Typed;
    int32_t Want;
  } Rows[] = {{"7", 7}, {"", 7}, {"4", 4}, {"-", 4}, {"-3", -3}, {"-", -3}, {"99", 10}, {"x", 10}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Typed);
    E->SetText(QString::fromLatin1(R.Typed));
    EXPECT_EQ(U->Position(), R.Want);
  }
  // An arrow steps from there.
  U->ClickButton(btNext);
  EXPECT_EQ(U->Position(), 10);
  E->SetText(QString());
  U->ClickButton(btPrev);
  EXPECT_EQ(U->Position(), 9);
  EXPECT_EQ(E->Text(), QStringLiteral("9"));
  // A position set later wins over what was typed before.
  E->SetText(QStringLiteral("6"));
  U->SetPosition(1);
  E->SetText(QString());
  EXPECT_EQ(U->Position(), 1);
  // An edit no longer attached is no longer followed.
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  U->SetAssociate(Other);
  E->SetText(QStringLiteral("8"));
  Other->SetText(QString());
  EXPECT_EQ(U->Position(), 1);
}

TEST_F(TrackBarTest, UpDownForgetsAFreedEdit)
{
  auto* E = new TEdit(Form.get());
  E->SetParent(Form.get());
  auto* U = new TUpDown(Form.get());
  U->SetAssociate(E);
  delete E;
  EXPECT_EQ(U->Associate(), nullptr);
  U->ClickButton(btNext);
  EXPECT_EQ(U->Position(), 1);
}

} // namespace

// The keys move the track bar as the framework's does: Down and Right a
// line towards Max, Page Down a page, End to it; Up, Left and Page Up
// towards Min, Home to it; stopping at the bounds; a key OnKeyDown swallows
// moves nothing.
TEST_F(TrackBarTest, ArrowAndPageKeysMoveALineOrAPageDownOrUp)
{
  struct Row {
    Qt::Key Key;
    int32_t From;
    int32_t Want;
  };
  const Row Rows[] = {
      {Qt::Key_Down, 5, 8},     {Qt::Key_Right, 5, 8},  {Qt::Key_Up, 5, 2},     {Qt::Key_Left, 5, 2},
      {Qt::Key_Down, 9, 10},    {Qt::Key_Up, 1, 0},     {Qt::Key_Down, 10, 10}, {Qt::Key_Up, 0, 0},
      {Qt::Key_PageDown, 5, 7}, {Qt::Key_PageUp, 5, 3}, {Qt::Key_PageUp, 1, 0}, {Qt::Key_PageDown, 9, 10},
      {Qt::Key_Home, 5, 0},     {Qt::Key_End, 5, 10},
  };
  for (const bool Swallowed : {false, true}) {
    for (const Row& R : Rows) {
      SCOPED_TRACE(testing::Message() << R.Key << " from " << R.From << (Swallowed ? " swallowed" : ""));
      auto* T = new TTrackBar(Form.get());
      T->SetParent(Form.get());
      T->SetLineSize(3);
      T->SetPosition(R.From);
      int Changes = 0;
      T->OnChange = [&](TObject*) { ++Changes; };
      T->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
        if (Swallowed)
          K = 0;
      };
      T->SetFocus();
      QTest::keyClick(T->Handle(), R.Key);
      const int32_t Want = Swallowed ? R.From : R.Want;
      EXPECT_EQ(T->Position(), Want);
      EXPECT_EQ(Changes, Want != R.From ? 1 : 0);
      T->OnChange = nullptr;
      T->OnKeyDown = nullptr;
    }
  }
}
