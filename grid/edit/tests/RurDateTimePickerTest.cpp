// The combined date and time picker on its own: the value from its two
// parts, limits, the null date, typed strings, auto-tab by format, the
// label's place.
#include "grid/edit/RurDateTimePicker.h"

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/StdCtrls.h"
#include "platform/tests/FormText.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

void PumpPicker()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

void KeyToPicker(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
{
  QWidget* W = QApplication::focusWidget();
  ASSERT_NE(W, nullptr);
  QTest::keyClick(W, K, M);
  PumpPicker();
}

class DateTimePicker : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 200);
    P = new TRurDateTimePicker(Form.get());
    P->SetParent(Form.get());
    P->SetBounds(80, 20, 240, 21);
    Next = new TEdit(Form.get());
    Next->SetParent(Form.get());
    Next->SetBounds(80, 80, 100, 21);
    Form->Show();
  }
  void Activate()
  {
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    P->SetFocus();
    PumpPicker();
  }
  static TDateTime At(int Y, int M, int D, int H = 0, int N = 0, int S = 0, int MS = 0)
  {
    return EncodeDate(Y, M, D) + EncodeTime(H, N, S, MS);
  }
  static bool Same(TDateTime A, TDateTime B) { return std::fabs(A - B) < 1e-7; }

  std::unique_ptr<TForm> Form;
  TRurDateTimePicker* P = nullptr;
  TEdit* Next = nullptr;
};

} // namespace

TEST_F(DateTimePicker, ValueJoinsDatePartAndTimePart)
{
  ASSERT_EQ(P->Kind(), dkDateTime);
  ASSERT_NE(P->TimePicker(), nullptr);
  EXPECT_EQ(P->Version(), QStringLiteral("1.3.2.2"));
  P->SetDateTimeEx(At(2024, 3, 15, 10, 20, 30, 456));
  // Milliseconds are dropped.
  EXPECT_TRUE(Same(P->GetDateTimeEx(), At(2024, 3, 15, 10, 20, 30)));
  // Only the time part edited: the date stays.
  P->TimePicker()->SetTime(EncodeTime(11, 0, 0, 0));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), At(2024, 3, 15, 11, 0, 0)));
  EXPECT_TRUE(Same(P->GetTimeEx(), EncodeTime(11, 0, 0, 0)));
  P->SetDateEx(At(2025, 1, 2, 23, 0, 0));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), At(2025, 1, 2, 11, 0, 0)));

  // Below MinDate: MinDate's date with the time asked for.
  P->SetMinDate(EncodeDate(2024, 1, 1));
  P->SetDateTimeEx(At(2023, 6, 1, 9, 30, 0));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), At(2024, 1, 1, 9, 30, 0)));

  P->SetKind(dkDate);
  EXPECT_EQ(P->TimePicker(), nullptr);
}

TEST_F(DateTimePicker, TimeIsNotWrittenWhileTheDateIsZero)
{
  P->SetKind(dkTime);
  P->SetDateTimeEx(EncodeTime(10, 0, 0, 0));
  P->SetTimeEx(EncodeTime(12, 0, 0, 0));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeTime(10, 0, 0, 0)));
  P->SetDateTimeEx(At(2024, 3, 15, 10));
  P->SetTimeEx(EncodeTime(12, 0, 0, 0));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), At(2024, 3, 15, 12)));
  // With the time in its own part, the time written is the time read back.
  P->SetKind(dkDateTime);
  P->SetTimeEx(EncodeTime(14, 30, 0, 0));
  EXPECT_TRUE(Same(P->GetTimeEx(), EncodeTime(14, 30, 0, 0)));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), At(2024, 3, 15, 14, 30)));
}

TEST_F(DateTimePicker, TimeLimitsClampASteppedTime)
{
  P->SetKind(dkTime);
  P->SetMinTime(EncodeTime(8, 0, 0, 0));
  P->SetMaxTime(EncodeTime(17, 0, 0, 0));
  P->SetDateTimeEx(EncodeTime(8, 30, 0, 0));
  Activate();
  P->SetFieldIndex(0);
  KeyToPicker(Qt::Key_Down);
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeTime(8, 0, 0, 0)));
  P->SetDateTimeEx(EncodeTime(18, 0, 0, 0));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeTime(17, 0, 0, 0)));
}

TEST_F(DateTimePicker, NullDateShowsItsFormatUntilChanged)
{
  P->SetKind(dkDate);
  P->SetFormatEx(QStringLiteral("dd/MM/yyyy"));
  P->SetNullDateFormat(QStringLiteral("'none'"));
  P->SetDateTimeEx(0);
  EXPECT_EQ(P->Format(), QStringLiteral("'none'"));
  Activate();
  EXPECT_TRUE(Same(P->GetDateTimeEx(), std::trunc(Now())));
  EXPECT_EQ(P->Format(), QStringLiteral("dd/MM/yyyy"));
  Next->SetFocus();
  PumpPicker();
  EXPECT_TRUE(Same(P->GetDateTimeEx(), 0));
  EXPECT_EQ(P->Format(), QStringLiteral("'none'"));

  // A change while focused stays.
  P->SetFocus();
  PumpPicker();
  P->SetDateEx(EncodeDate(2024, 5, 6));
  Next->SetFocus();
  PumpPicker();
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeDate(2024, 5, 6)));
  EXPECT_EQ(P->Format(), QStringLiteral("dd/MM/yyyy"));

  // Ctrl+Delete empties it again; without a null-date format it does not.
  P->SetFocus();
  PumpPicker();
  KeyToPicker(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(Same(P->GetDateTimeEx(), 0));
  P->SetNullDateFormat(String());
  P->SetDateEx(EncodeDate(2024, 5, 6));
  KeyToPicker(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeDate(2024, 5, 6)));
}

TEST_F(DateTimePicker, TypedStringsConvertOrAreRefused)
{
  P->SetKind(dkDate);
  P->SetDateTimeEx(EncodeDate(2024, 5, 6));
  EXPECT_FALSE(P->EnterUserString(QStringLiteral("no date")));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeDate(2024, 5, 6)));
  EXPECT_TRUE(P->EnterUserString(QStringLiteral("07/08/2024")));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeDate(2024, 8, 7)));
  // A handler may take what does not convert.
  P->OnUserInput = [](TObject*, const String& S, TDateTime& V, bool& Allow) {
    if (S == QStringLiteral("xmas")) {
      V = EncodeDate(2024, 12, 25);
      Allow = true;
    }
  };
  EXPECT_TRUE(P->EnterUserString(QStringLiteral("xmas")));
  EXPECT_TRUE(Same(P->GetDateTimeEx(), EncodeDate(2024, 12, 25)));
  EXPECT_FALSE(P->EnterUserString(QStringLiteral("easter")));
}

TEST_F(DateTimePicker, AutoTabMovesByFormat)
{
  P->SetAutoTab(true);
  P->SetFormatEx(QStringLiteral("dd/MM/yyyy"));
  P->SetDateTimeEx(At(2024, 3, 15, 10, 20, 30));
  Activate();
  ASSERT_EQ(P->FieldIndex(), 0);
  // A digit that changes the day moves on to the month.
  KeyToPicker(Qt::Key_2);
  EXPECT_EQ(P->FieldIndex(), 1);
  // A digit that changes the year, the last field, goes to the time part.
  P->SetFieldIndex(2);
  for (Qt::Key K : {Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_5})
    KeyToPicker(K);
  ASSERT_NE(P->TimePicker(), nullptr);
  EXPECT_TRUE(P->TimePicker()->Focused());

  // A date picker without a format: a changed year leaves for the next
  // control.
  auto* D = new TRurDateTimePicker(Form.get());
  D->SetParent(Form.get());
  D->SetBounds(80, 50, 240, 21);
  D->SetKind(dkDate);
  D->SetAutoTab(true);
  D->SetDateTimeEx(EncodeDate(2024, 3, 15));
  ASSERT_TRUE(D->Format().isEmpty());
  auto* After = new TEdit(Form.get());
  After->SetParent(Form.get());
  After->SetBounds(80, 110, 100, 21);
  D->SetFocus();
  PumpPicker();
  D->SetFieldIndex(2);
  for (Qt::Key K : {Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_6})
    KeyToPicker(K);
  EXPECT_TRUE(After->Focused());
}

TEST_F(DateTimePicker, TimePartAutoTabsOnTheSeconds)
{
  P->SetDateTimeEx(At(2024, 3, 15, 10, 20, 30));
  P->SetAutoTab(true);
  Activate();
  TCustomDateTimePicker* T = P->TimePicker();
  ASSERT_NE(T, nullptr);
  T->SetFocus();
  PumpPicker();
  // The hour changed: the caret moves to the minutes.
  T->SetFieldIndex(0);
  KeyToPicker(Qt::Key_1);
  EXPECT_TRUE(T->Focused());
  EXPECT_EQ(T->FieldIndex(), 1);
  // Only the seconds changed: on to the next control.
  T->SetFieldIndex(2);
  KeyToPicker(Qt::Key_5);
  EXPECT_TRUE(Next->Focused());
  // Without AutoTabToNext the caret only moves.
  P->SetAutoTabToNext(false);
  T->SetFocus();
  PumpPicker();
  T->SetFieldIndex(2);
  KeyToPicker(Qt::Key_7);
  EXPECT_TRUE(T->Focused());
}

TEST_F(DateTimePicker, LabelStandsBesideThePicker)
{
  P->SetLabelCaption(QStringLiteral("Start"));
  ASSERT_NE(P->Label(), nullptr);
  P->Label()->SetAutoSize(false);
  P->Label()->SetBounds(0, 0, 40, 13);
  struct TCase {
    TLabelPosition Pos;
    int32_t Top, Left;
  };
  const int32_t M = P->LabelMargin();
  ASSERT_EQ(M, 4);
  const TCase Cases[] = {
      {lpLeftCenter, 20 + 3, -1},      {lpTopLeft, 20 - 13 - M, 80},
      {lpBottomLeft, 20 + 21 + M, 80}, {lpTopCenter, 20 - 13 - M, 80 + (240 - 40) / 2},
      {lpRightTop, 20, 80 + 240 + M},  {lpBottomRight, 20 + 21 + M, 80 + 240 - 40},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Pos));
    P->SetLabelPosition(C.Pos);
    EXPECT_EQ(P->Label()->Top(), C.Top);
    if (C.Left >= 0) {
      EXPECT_EQ(P->Label()->Left(), C.Left);
    } else {
      EXPECT_LT(P->Label()->Left(), 80 - M);
    }
  }
  EXPECT_EQ(P->Label()->Parent(), Form.get());
}

TEST_F(DateTimePicker, AlignedPickerLeavesRoomForItsLabel)
{
  P->SetLabelCaption(QStringLiteral("Start"));
  ASSERT_NE(P->Label(), nullptr);
  P->Label()->SetAutoSize(false);
  P->Label()->SetBounds(0, 0, 40, 13);
  const int32_t Room = 40 + P->LabelMargin();
  struct TCase {
    TLabelPosition Pos;
    TAlign Al;
    int32_t Left, Top, Width; // the picker's bounds within the 400-wide form
  };
  const TCase Cases[] = {
      {lpLeftCenter, alTop, Room, 0, 400 - Room},
      {lpLeftCenter, alLeft, 0, 0, 240},
      {lpTopLeft, alTop, 0, 13, 400},
      {lpTopLeft, alLeft, 0, 13, 240},
      {lpRightTop, alClient, 0, 0, 400 - Room},
      {lpBottomLeft, alTop, 0, 0, 400},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Pos) * 10 + static_cast<int>(C.Al));
    P->SetAlign(alNone);
    P->SetBounds(80, 20, 240, 21);
    P->SetLabelPosition(C.Pos);
    P->SetAlign(C.Al);
    PumpPicker();
    EXPECT_EQ(P->Left(), C.Left);
    EXPECT_EQ(P->Top(), C.Top);
    EXPECT_EQ(P->Width(), C.Width);
  }
  // Without alignment the bounds are taken as they are.
  P->SetAlign(alNone);
  P->SetLabelPosition(lpLeftCenter);
  P->SetBounds(80, 20, 240, 21);
  EXPECT_EQ(P->Left(), 80);
  EXPECT_EQ(P->Width(), 240);
}

// A picker read with its form: the loaded format is the one the null date
// gives way to, the time part is there, an unchecked picker keeps its time
// part disabled, and with ParentFont the label shows the picker's font.
TEST(DateTimePickerLoading, LoadedPickerSettlesItsPartsAndLabel)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetName(QStringLiteral("F"));
  Form.Font()->SetName(QStringLiteral("DejaVu Serif"));
  Form.Font()->SetSize(14);
  ReadText("object F: TForm\n"
           "  object P: TRurDateTimePicker\n"
           "    Left = 80\n    Top = 20\n    Width = 240\n    Height = 21\n"
           "    Format = 'dd.MM.yyyy'\n"
           "    LabelCaption = 'Start'\n"
           "    LabelFont.Name = 'DejaVu Sans Mono'\n    LabelFont.Size = 8\n"
           "  end\n"
           "  object Q: TRurDateTimePicker\n"
           "    Left = 80\n    Top = 60\n    Width = 240\n    Height = 21\n"
           "    ParentFont = False\n"
           "    Font.Name = 'DejaVu Sans'\n    Font.Size = 11\n"
           "    LabelCaption = 'End'\n"
           "    LabelFont.Name = 'DejaVu Sans Mono'\n    LabelFont.Size = 8\n"
           "  end\n"
           "end\n",
           &Form);
  auto* P = dynamic_cast<TRurDateTimePicker*>(Form.FindComponent(QStringLiteral("P")));
  auto* Q = dynamic_cast<TRurDateTimePicker*>(Form.FindComponent(QStringLiteral("Q")));
  ASSERT_NE(P, nullptr);
  ASSERT_NE(Q, nullptr);
  Form.Show();
  PumpPicker();

  ASSERT_NE(P->TimePicker(), nullptr);
  // The null date's own format gives way to the format the form held.
  P->SetNullDateFormat(QStringLiteral("'none'"));
  P->SetDateTimeEx(0);
  EXPECT_EQ(P->Format(), QStringLiteral("'none'"));
  P->SetDateTimeEx(EncodeDate(2024, 5, 6));
  EXPECT_EQ(P->Format(), QStringLiteral("dd.MM.yyyy"));

  // ParentFont (the default): the label shows the picker's font, which is
  // the form's; a later change of the form's font reaches it too.
  ASSERT_NE(P->Label(), nullptr);
  EXPECT_EQ(P->Font()->Name(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(P->Label()->Font()->Name(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(P->Label()->Font()->Size(), 14);
  Form.Font()->SetSize(16);
  PumpPicker();
  EXPECT_EQ(P->Label()->Font()->Size(), 16);
  // Without ParentFont: LabelFont.
  ASSERT_NE(Q->Label(), nullptr);
  EXPECT_EQ(Q->Label()->Font()->Name(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(Q->Label()->Font()->Size(), 8);

  // An unchecked picker comes out of loading with its time part disabled.
  auto* U = new TRurDateTimePicker(&Form);
  U->IncludeState(csLoading);
  U->SetParent(&Form);
  U->SetShowCheckbox(true);
  U->SetChecked(false);
  U->TimePicker()->SetEnabled(true);
  U->Loaded();
  ASSERT_NE(U->TimePicker(), nullptr);
  EXPECT_FALSE(U->Checked());
  EXPECT_FALSE(U->TimePicker()->Enabled());
}

TEST_F(DateTimePicker, TabStopReachesTheTimePart)
{
  ASSERT_NE(P->TimePicker(), nullptr);
  EXPECT_TRUE(P->TabStop());
  EXPECT_TRUE(P->TimePicker()->TabStop());
  P->SetTabStopEx(false);
  EXPECT_FALSE(P->TimePicker()->TabStop());
  // Checked set by code disables and enables the time part.
  P->SetShowCheckbox(true);
  P->SetChecked(false);
  EXPECT_FALSE(P->TimePicker()->Enabled());
  P->SetChecked(true);
  EXPECT_TRUE(P->TimePicker()->Enabled());
}
