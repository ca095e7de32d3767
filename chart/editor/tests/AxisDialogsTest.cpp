// The axis increment, axis limit and number format dialogs on a real
// chart's axis: the texts they show, what typed text becomes, and the
// message (with the dialog kept open) for text that does not read.
#include "EditorTestSupport.h"
#include "OpenerHost.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FormatEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The modal dialogs answered by Answer (which may look at and use the
// shown dialog) while the object lives.
class TModalAnswer {
public:
  explicit TModalAnswer(std::function<TModalResult(TForm*)> Answer) : FOld(ZuzShowModalDialog)
  {
    ZuzShowModalDialog = [Answer](TForm* F) {
      F->Show();
      return Answer(F);
    };
  }
  ~TModalAnswer() { ZuzShowModalDialog = FOld; }

private:
  std::function<TModalResult(TForm*)> FOld;
};

// Messages shown instead of a message box while the object lives.
class TShownMessages {
public:
  TShownMessages() : FOld(ShowMessageExecute)
  {
    ShowMessageExecute = [this](const String& M) { Messages.push_back(M); };
  }
  ~TShownMessages() { ShowMessageExecute = FOld; }
  std::vector<String> Messages;

private:
  std::function<void(const String&)> FOld;
};

// The user's Key on a modal dialog of the axis page under X, once Typed is
// in Field (the edit the dialog reads; nullptr once the dialog is gone).
// OK on text that does not read (StaysOpen) shows one more message with
// the reason, and the dialog stays open with the user's text; otherwise
// the dialog closes and its host is the active window again. False when
// that does not come (a failure is recorded).
bool KeyOnDialogUnderX(TXUser& User, const QString& Key, bool StaysOpen, const TShownMessages& Shown,
                       const std::function<TEdit*()>& Field, const QString& Typed, TForm& Host)
{
  const size_t Messages = User.OnMain([&] { return Shown.Messages.size(); });
  User.Key(Key);
  if (!StaysOpen)
    return User.WaitFor([&] { return !Field() && Host.Handle()->isActiveWindow(); },
                        "the dialog closed and its host active");
  if (!User.WaitFor([&] { return Shown.Messages.size() > Messages; }, "the message"))
    return false;
  User.OnMain([&] {
    TEdit* E = Field();
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->Text(), Typed);
    EXPECT_TRUE(Shown.Messages.back().startsWith(QStringLiteral("Incorrect value. Reason: ")));
  });
  return true;
}

class AxisDialogs : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Bottom = Chart->BottomAxis();
  }
  void MakeDateTimeAxis() { Chart->Line->XValues()->SetDateTime(true); }
  // The axis page on Axis, embedded in Parent as a host embeds it.
  static TFormZuzAxis* OpenAxisPage(TPanel* Parent, TChartAxis* Axis)
  {
    auto* Page = new TFormZuzAxis(Parent, Axis);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent);
    Page->PageAxisChange();
    return Page;
  }
  std::unique_ptr<TEditorChart> Chart;
  TChartAxis* Bottom = nullptr;
};

TEST_F(AxisDialogs, DateTimeIncrementOpensOnItsStepOrCustomText)
{
  MakeDateTimeAxis();
  ASSERT_TRUE(Bottom->IsDateTime());
  Bottom->SetIncrement(1);
  Bottom->SetExactDateTime(true);
  {
    TModalAnswer Look([](TForm* F) {
      auto* D = static_cast<TAxisIncrement*>(F);
      EXPECT_EQ(D->RadioGroup1->ItemIndex(), 0);
      EXPECT_EQ(D->CBSteps->ItemIndex(), dtOneDay);
      EXPECT_TRUE(D->CBExact->Checked());
      EXPECT_FALSE(D->ECustom->Enabled());
      EXPECT_TRUE(D->Caption().endsWith(QStringLiteral("Increment")));
      return mrCancel;
    });
    EXPECT_FALSE(TAxisIncrement::ChangeIncrement(nullptr, Bottom));
  }
  EXPECT_EQ(GetIncrementText(nullptr, 1, true, true, QString()), QStringLiteral("One Day"));
  Bottom->SetExactDateTime(false);
  {
    TModalAnswer Look([](TForm* F) {
      auto* D = static_cast<TAxisIncrement*>(F);
      EXPECT_EQ(D->RadioGroup1->ItemIndex(), 1);
      EXPECT_EQ(D->ECustom->Text(), QStringLiteral("1"));
      EXPECT_FALSE(D->CBExact->Checked());
      return mrCancel;
    });
    EXPECT_FALSE(TAxisIncrement::ChangeIncrement(nullptr, Bottom));
  }
  EXPECT_EQ(GetIncrementText(nullptr, 1, true, false, QString()), QStringLiteral("1"));
}

TEST_F(AxisDialogs, IncrementTexts)
{
  struct Case {
    const char* Name;
    double Increment;
    bool DateTime, Exact;
    const char* Format;
    QString Text;
  };
  const Case Cases[] = {
      {"a day and a half", 1.5, true, false, "", QStringLiteral("1 12:00:00")},
      {"date-time zero is a second", 0, true, false, "", QStringLiteral("00:00:01")},
      {"a time below a day", 0.25, true, false, "", QStringLiteral("06:00:00")},
      {"an exact week", 7, true, true, "", QStringLiteral("One Week")},
      {"exact but no step", 1.25, true, true, "", QStringLiteral("1 06:00:00")},
      {"number zero", 0, false, false, "#,##0.###", QStringLiteral("0")},
      {"number in its format", 2.5, false, false, "#,##0.###", QStringLiteral("2.5")},
      {"rounded away: general text", 0.0001, false, false, "#,##0.###", QStringLiteral("0.0001")},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(GetIncrementText(nullptr, C.Increment, C.DateTime, C.Exact, QString::fromLatin1(C.Format)), C.Text)
        << C.Name;
}

// A number's text follows the locale, unless its grouped form would not
// read back as the increment.
TEST_F(AxisDialogs, NumberIncrementTextInACommaDecimalLocale)
{
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  FormatSettings.DecimalSeparator = u',';
  FormatSettings.ThousandSeparator = u'.';
  EXPECT_EQ(GetIncrementText(nullptr, 2.5, false, false, QStringLiteral("#,##0.###")), QStringLiteral("2,5"));
  EXPECT_EQ(GetIncrementText(nullptr, 1000, false, false, QStringLiteral("#,##0.###")), QStringLiteral("1000"));
}

// Typed under the program's locale, and under one that writes decimals
// with a comma and groups with a full stop ("comma"): a plain amount of
// days reads with a full stop in either, the locale's own notation too.
TEST_F(AxisDialogs, TypedIncrementsBecomeValues)
{
  struct Case {
    const char* Name;
    bool Comma;
    bool DateTime;
    QString Typed;
    double Increment;
  };
  const Case Cases[] = {
      {"days with a full stop", false, true, QStringLiteral("2.5"), 2.5},
      {"a time", false, true, QStringLiteral("06:00:00"), 0.25},
      {"days and a time", false, true, QStringLiteral("1 12:00:00"), 1.5},
      {"a number", false, false, QStringLiteral("250"), 250},
      {"a negative number passes the dialog", false, false, QStringLiteral("-3"), -3},
      {"comma: days with a full stop", true, true, QStringLiteral("2.5"), 2.5},
      {"comma: days in the locale's notation", true, true, QStringLiteral("2,5"), 2.5},
      {"comma: days in the locale's notation and a time", true, true, QStringLiteral("1,5 06:00:00"), 1.75},
      {"comma: a number in the locale's notation", true, false, QStringLiteral("2,5"), 2.5},
  };
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  // A refused text would show its reason: caught here, not waited for.
  TShownMessages Shown;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    FormatSettings = Saved;
    if (C.Comma) {
      FormatSettings.DecimalSeparator = u',';
      FormatSettings.ThousandSeparator = u'.';
    }
    TAxisIncrement D(nullptr);
    D.IsDateTime = C.DateTime;
    D.Increment = 1;
    D.Show();
    D.ECustom->SetText(C.Typed);
    D.BOkClick();
    EXPECT_EQ(D.ModalResult(), mrOk);
    EXPECT_DOUBLE_EQ(D.Increment, C.Increment);
  }
}

TEST_F(AxisDialogs, BadIncrementTextKeepsTheDialogOpen)
{
  // A number beyond the range of a double is no number, on a date-time
  // axis too.
  struct Case {
    bool DateTime;
    const char* Typed;
  };
  for (const Case& C : {Case{false, "abc"}, Case{false, "1e400"}, Case{true, "1e400"}}) {
    SCOPED_TRACE(C.Typed);
    TShownMessages Shown;
    TAxisIncrement D(nullptr);
    D.IsDateTime = C.DateTime;
    D.Increment = 5;
    D.Show();
    D.ECustom->SetText(QString::fromLatin1(C.Typed));
    D.BOkClick();
    EXPECT_EQ(D.ModalResult(), mrNone);
    EXPECT_EQ(D.Increment, 5);
    EXPECT_EQ(D.ECustom->Text(), QString::fromLatin1(C.Typed));
    ASSERT_EQ(Shown.Messages.size(), 1u);
    EXPECT_EQ(Shown.Messages[0],
              QStringLiteral("Incorrect value. Reason: '%1' is not a valid floating point value").arg(C.Typed));
  }
}

TEST_F(AxisDialogs, ANumberIncrementIsNeverExact)
{
  // A number axis edits a custom amount, and a custom amount is not exact:
  // OK clears an exact flag the axis had.
  ASSERT_FALSE(Bottom->IsDateTime());
  Bottom->SetExactDateTime(true);
  TModalAnswer Type([](TForm* F) {
    auto* D = static_cast<TAxisIncrement*>(F);
    EXPECT_FALSE(D->IsExact);
    EXPECT_FALSE(D->CBExact->Checked());
    D->ECustom->SetText(QStringLiteral("5"));
    D->BOkClick();
    return D->ModalResult();
  });
  EXPECT_TRUE(TAxisIncrement::ChangeIncrement(nullptr, Bottom));
  EXPECT_EQ(Bottom->Increment(), 5);
  EXPECT_FALSE(Bottom->ExactDateTime());
}

TEST_F(AxisDialogs, ANegativeIncrementPassesTheDialogButNotTheAxis)
{
  Bottom->SetIncrement(2);
  TModalAnswer Type([](TForm* F) {
    auto* D = static_cast<TAxisIncrement*>(F);
    D->ECustom->SetText(QStringLiteral("-3"));
    D->BOkClick();
    return D->ModalResult();
  });
  try {
    TAxisIncrement::ChangeIncrement(nullptr, Bottom);
    ADD_FAILURE() << "the axis took a negative increment";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Axis increment must be >= 0"));
  }
  EXPECT_EQ(Bottom->Increment(), 2);
}

TEST_F(AxisDialogs, ChangeIncrementWritesTheAxisOnOkOnly)
{
  MakeDateTimeAxis();
  Bottom->SetIncrement(0);
  {
    TModalAnswer ChooseWeek([](TForm* F) {
      auto* D = static_cast<TAxisIncrement*>(F);
      D->RadioGroup1->SetItemIndex(0);
      D->RadioGroup1->OnClick(D->RadioGroup1);
      EXPECT_TRUE(D->CBExact->Checked());
      ChooseItem(D->CBSteps, dtOneWeek);
      D->BOkClick();
      return D->ModalResult();
    });
    EXPECT_TRUE(TAxisIncrement::ChangeIncrement(nullptr, Bottom));
  }
  EXPECT_EQ(Bottom->Increment(), 7);
  EXPECT_TRUE(Bottom->ExactDateTime());
  {
    // Unchecking Exact goes to a custom amount, which is never exact.
    TModalAnswer Custom([](TForm* F) {
      auto* D = static_cast<TAxisIncrement*>(F);
      ToggleCheck(D->CBExact);
      EXPECT_EQ(D->RadioGroup1->ItemIndex(), 1);
      EXPECT_TRUE(D->ECustom->Enabled());
      EXPECT_EQ(D->ECustom->Text(), QStringLiteral("7"));
      D->ECustom->SetText(QStringLiteral("0.5"));
      return mrCancel;
    });
    EXPECT_FALSE(TAxisIncrement::ChangeIncrement(nullptr, Bottom));
  }
  EXPECT_EQ(Bottom->Increment(), 7);
  EXPECT_TRUE(Bottom->ExactDateTime());
}

// A user on a real display, with the keys the dialog names: the number
// edit has the focus and its text selected when the dialog opens, so the
// typing replaces it; Return is OK, which keeps the dialog open with the
// user's text and a message for letters; Escape is Cancel.
TEST_F(AxisDialogs, IncrementDialogKeysUnderX)
{
  FATHOMIX_UNDER_X();
  Bottom->SetIncrement(5);
  TOpenerHost Host(QStringLiteral("Axis increment under X"), QStringLiteral("Increment..."));
  TButton* Open = Host.Button;
  Open->OnClick = [&](TObject*) { TAxisIncrement::ChangeIncrement(&Host, Bottom); };
  TShownModalDialog Modal;
  TShownMessages Shown;
  const auto Dialog = [&] { return dynamic_cast<TAxisIncrement*>(Modal.Shown()); };
  Host.Show();
  struct Row {
    const char* Typed;
    const char* Key;
    bool StaysOpen;
    double Increment;
  };
  const Row Rows[] = {{"abc", "Return", true, 5}, {"25", "Return", false, 25}, {"7", "Escape", false, 25}};
  RunUserSteps([&](TXUser& User) {
    const QPoint Button = Host.ButtonOnScreen(User);
    if (Button.isNull())
      return;
    for (const Row& R : Rows) {
      SCOPED_TRACE(R.Typed);
      if (User.OnMain([&] { return Dialog() != nullptr; })) {
        User.Key(QStringLiteral("ctrl+a"));
      } else {
        User.Click(Button);
        if (!User.WaitFor([&] { return Dialog() && XFramed(Dialog()->Handle()); }, "the increment dialog shown"))
          return;
      }
      User.Type(QString::fromLatin1(R.Typed));
      if (!User.WaitFor([&] { return Dialog()->ECustom->Text() == QString::fromLatin1(R.Typed); }, "the typing"))
        return;
      if (!KeyOnDialogUnderX(
              User, QString::fromLatin1(R.Key), R.StaysOpen, Shown,
              [&]() -> TEdit* { return Dialog() ? Dialog()->ECustom : nullptr; }, QString::fromLatin1(R.Typed), Host))
        return;
      EXPECT_EQ(User.OnMain([&] { return Bottom->Increment(); }), R.Increment);
    }
  });
  EXPECT_EQ(Shown.Messages.size(), 1U);
}

// The increment dialog of a date-time axis driven with the mouse: twelve
// hours, not exact, opens on Custom; clicking "Standard" offers the
// matching step and checks Exact; unchecking Exact goes back to Custom with
// the custom text; "Standard" again and Return write the step, exact.
TEST_F(AxisDialogs, IncrementChoicesClickedUnderX)
{
  FATHOMIX_UNDER_X();
  MakeDateTimeAxis();
  Bottom->SetIncrement(0.5);
  Bottom->SetExactDateTime(false);
  TOpenerHost Host(QStringLiteral("Axis increment choices under X"), QStringLiteral("Increment..."));
  TButton* Open = Host.Button;
  bool Changed = false;
  Open->OnClick = [&](TObject*) { Changed = TAxisIncrement::ChangeIncrement(&Host, Bottom); };
  TShownModalDialog Modal;
  const auto Dialog = [&] { return dynamic_cast<TAxisIncrement*>(Modal.Shown()); };
  Host.Show();
  RunUserSteps([&](TXUser& User) {
    const QPoint Button = Host.ButtonOnScreen(User);
    if (Button.isNull())
      return;
    User.Click(Button);
    if (!User.WaitFor([&] { return Dialog() && XFramed(Dialog()->Handle()); }, "the increment dialog shown"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Dialog()->RadioGroup1->ItemIndex(), 1);
      EXPECT_EQ(Dialog()->ECustom->Text(), QStringLiteral("12:00:00"));
      EXPECT_FALSE(Dialog()->CBExact->Checked());
    });
    const QPoint Standard =
        User.OnMain([&] { return RadioItemPoint(Dialog()->RadioGroup1, QStringLiteral("&Standard:")); });
    User.Click(Standard);
    if (!User.WaitFor([&] { return Dialog()->CBExact->Checked(); }, "Standard: Exact checked"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Dialog()->CBSteps->ItemIndex(), dtTwelveHours);
      EXPECT_TRUE(Dialog()->CBSteps->Enabled());
      EXPECT_FALSE(Dialog()->ECustom->Enabled());
      EXPECT_TRUE(Dialog()->IsExact);
    });
    User.Click(User.OnMain([&] { return ToQPoint(Dialog()->CBExact->ClientToScreen(TPoint{6, 8})); }));
    if (!User.WaitFor([&] { return Dialog()->RadioGroup1->ItemIndex() == 1; }, "Exact unchecked: Custom"))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(Dialog()->CBSteps->Enabled());
      EXPECT_FALSE(Dialog()->CBExact->Enabled());
      EXPECT_TRUE(Dialog()->ECustom->Enabled());
      EXPECT_EQ(Dialog()->ECustom->Text(), QStringLiteral("12:00:00"));
      EXPECT_FALSE(Dialog()->IsExact);
    });
    User.Click(Standard);
    if (!User.WaitFor([&] { return Dialog()->CBExact->Checked(); }, "Standard again"))
      return;
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return Dialog() == nullptr; }, "the dialog closed with OK");
  });
  EXPECT_TRUE(Changed);
  EXPECT_EQ(Bottom->Increment(), 0.5);
  EXPECT_TRUE(Bottom->ExactDateTime());
}

// The increment dialog of a date-time axis opened on a real display: on
// an exact step the list of steps has the focus, and Down chooses the next
// step; on a custom amount the edit has it. Return is OK.
TEST_F(AxisDialogs, DateTimeIncrementFocusUnderX)
{
  FATHOMIX_UNDER_X();
  MakeDateTimeAxis();
  TOpenerHost Host(QStringLiteral("Axis increment focus under X"), QStringLiteral("Increment..."));
  bool Changed = false;
  TButton* Open = Host.Button;
  Open->OnClick = [&](TObject*) { Changed = TAxisIncrement::ChangeIncrement(&Host, Bottom); };
  TShownModalDialog Modal;
  const auto Dialog = [&] { return dynamic_cast<TAxisIncrement*>(Modal.Shown()); };
  struct Row {
    const char* Name;
    double Increment;
    bool Exact;
    bool OnSteps;
    const char* Key;
    double Written;
  };
  // Down from One Day is Two Days; 0.25 typed over the custom text is a
  // quarter day.
  const Row Rows[] = {{"exact day", 1, true, true, "Down", 2}, {"custom", 1.5, false, false, "", 0.25}};
  Host.Show();
  RunUserSteps([&](TXUser& User) {
    const QPoint Button = Host.ButtonOnScreen(User);
    if (Button.isNull())
      return;
    for (const Row& R : Rows) {
      SCOPED_TRACE(R.Name);
      User.OnMain([&] {
        Bottom->SetIncrement(R.Increment);
        Bottom->SetExactDateTime(R.Exact);
        Changed = false;
      });
      User.Click(Button);
      if (!User.WaitFor(
              [&] {
                return Dialog() && XFramed(Dialog()->Handle()) &&
                       (R.OnSteps ? Dialog()->CBSteps->Focused() : Dialog()->ECustom->Focused());
              },
              R.OnSteps ? "the steps list focused" : "the custom edit focused"))
        return;
      if (R.OnSteps) {
        User.Key(QString::fromLatin1(R.Key));
        if (!User.WaitFor([&] { return Dialog()->CBSteps->ItemIndex() == dtTwoDays; }, "the next step"))
          return;
      } else {
        User.Key(QStringLiteral("ctrl+a"));
        User.Type(QStringLiteral("0.25"));
        if (!User.WaitFor([&] { return Dialog()->ECustom->Text() == QStringLiteral("0.25"); }, "the typing"))
          return;
      }
      User.Key(QStringLiteral("Return"));
      if (!User.WaitFor([&] { return Dialog() == nullptr; }, "the dialog closed with OK"))
        return;
      User.OnMain([&] {
        EXPECT_TRUE(Changed);
        EXPECT_EQ(Bottom->Increment(), R.Written);
        EXPECT_EQ(Bottom->ExactDateTime(), R.OnSteps);
      });
    }
  });
}

// The limit dialog for a date-time limit on a real display: the date edit
// has the focus when it opens, Tab goes on to the time; Return is OK, which
// keeps the dialog open with a message for a date that does not read, and
// Escape is Cancel.
TEST_F(AxisDialogs, LimitDialogKeysUnderX)
{
  FATHOMIX_UNDER_X();
  TOpenerHost Host(QStringLiteral("Axis limit under X"), QStringLiteral("Maximum..."));
  double Limit = 45000.5;
  TButton* Open = Host.Button;
  Open->OnClick = [&](TObject*) {
    std::unique_ptr<TAxisMaxMin> D(new TAxisMaxMin(&Host));
    D->IsDateTime = true;
    D->MaxMin = Limit;
    if (ZuzShowOwnedDialog(D) == mrOk)
      Limit = D->MaxMin;
  };
  TShownModalDialog Modal;
  TShownMessages Shown;
  const auto Dialog = [&] { return dynamic_cast<TAxisMaxMin*>(Modal.Shown()); };
  Host.Show();
  struct Row {
    const char* Date;
    const char* Time;
    const char* Key;
    bool StaysOpen;
    double Limit;
  };
  // 1 February 2024 is day 45323 of the date-time scale; six hours a
  // quarter day.
  const Row Rows[] = {{"31/02/2024", "06:00:00", "Return", true, 45000.5},
                      {"01/02/2024", "06:00:00", "Return", false, 45323.25},
                      {"", "18:00:00", "Return", false, 0.75},
                      {"02/02/2024", "", "Escape", false, 0.75}};
  RunUserSteps([&](TXUser& User) {
    const QPoint Button = Host.ButtonOnScreen(User);
    if (Button.isNull())
      return;
    for (const Row& R : Rows) {
      SCOPED_TRACE(R.Date);
      if (!User.OnMain([&] { return Dialog() != nullptr; })) {
        User.Click(Button);
        if (!User.WaitFor([&] { return Dialog() && XFramed(Dialog()->Handle()) && Dialog()->EMaximum->Focused(); },
                          "the limit dialog shown, the date edit focused"))
          return;
      } else {
        User.Key(QStringLiteral("shift+Tab"));
        if (!User.WaitFor([&] { return Dialog()->EMaximum->Focused(); }, "back to the date edit"))
          return;
      }
      User.Key(QStringLiteral("ctrl+a"));
      User.Key(QStringLiteral("BackSpace"));
      User.Type(QString::fromLatin1(R.Date));
      User.Key(QStringLiteral("Tab"));
      if (!User.WaitFor([&] { return Dialog()->EMinimum->Focused(); }, "Tab to the time edit"))
        return;
      User.Key(QStringLiteral("ctrl+a"));
      User.Key(QStringLiteral("BackSpace"));
      User.Type(QString::fromLatin1(R.Time));
      if (!User.WaitFor(
              [&] {
                return Dialog()->EMaximum->Text() == QString::fromLatin1(R.Date) &&
                       Dialog()->EMinimum->Text() == QString::fromLatin1(R.Time);
              },
              "the typing"))
        return;
      if (!KeyOnDialogUnderX(
              User, QString::fromLatin1(R.Key), R.StaysOpen, Shown,
              [&]() -> TEdit* { return Dialog() ? Dialog()->EMaximum : nullptr; }, QString::fromLatin1(R.Date), Host))
        return;
      EXPECT_DOUBLE_EQ(User.OnMain([&] { return Limit; }), R.Limit);
    }
  });
  EXPECT_EQ(Shown.Messages.size(), 1U);
}

TEST_F(AxisDialogs, AxisLimits)
{
  struct Case {
    const char* Name;
    bool DateTime;
    QString Date, Time;
    double MaxMin;
  };
  const Case Cases[] = {
      {"a number", false, QStringLiteral("12.5"), QString(), 12.5},
      {"a date and a time", true, QStringLiteral("15/03/2023"), QStringLiteral("12:00:00"), 45000.5},
      {"only a time", true, QString(), QStringLiteral("18:00:00"), 0.75},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TAxisMaxMin D(nullptr);
    D.IsDateTime = C.DateTime;
    D.Show();
    D.EMaximum->SetText(C.Date);
    D.EMinimum->SetText(C.Time);
    D.BitBtn1Click();
    EXPECT_EQ(D.ModalResult(), mrOk);
    EXPECT_DOUBLE_EQ(D.MaxMin, C.MaxMin);
  }
  // Shown: a date-time limit splits into date and time; a number uses the
  // first edit alone.
  TAxisMaxMin DT(nullptr);
  DT.IsDateTime = true;
  DT.MaxMin = 45000.5;
  DT.Show();
  EXPECT_EQ(DT.EMaximum->Text(), QStringLiteral("15/03/2023"));
  EXPECT_EQ(DT.EMinimum->Text(), QStringLiteral("12:00:00"));
  TAxisMaxMin N(nullptr);
  N.MaxMin = 3.25;
  N.Show();
  EXPECT_EQ(N.EMaximum->Text(), QStringLiteral("3.25"));
  EXPECT_FALSE(N.EMinimum->Visible());
  EXPECT_EQ(N.Label1->Caption(), QStringLiteral("Value:"));

  TShownMessages Shown;
  N.EMaximum->SetText(QStringLiteral("1,5x"));
  N.BitBtn1Click();
  EXPECT_EQ(N.ModalResult(), mrNone);
  ASSERT_EQ(Shown.Messages.size(), 1u);
  EXPECT_TRUE(Shown.Messages[0].startsWith(QStringLiteral("Incorrect value. Reason: ")));
}

// A date-time limit shown: its date only strictly between the days -657435
// and 2958466 of the date-time scale (1 January 100 and 31 December 9999
// are the first and last days inside), its time of day always.
TEST_F(AxisDialogs, LimitDatesShownOnlyInsideTheCalendar)
{
  struct Case {
    double MaxMin;
    QString Date, Time;
  };
  const Case Cases[] = {
      {-657434, QStringLiteral("01/01/0100"), QStringLiteral("00:00:00")},
      {-657435.25, QString(), QStringLiteral("06:00:00")},
      {2958465.5, QStringLiteral("31/12/9999"), QStringLiteral("12:00:00")},
      {2958466.75, QString(), QStringLiteral("18:00:00")},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.MaxMin);
    TAxisMaxMin D(nullptr);
    D.IsDateTime = true;
    D.MaxMin = C.MaxMin;
    D.Show();
    EXPECT_EQ(D.EMaximum->Text(), C.Date);
    EXPECT_EQ(D.EMinimum->Text(), C.Time);
    EXPECT_TRUE(D.EMinimum->Visible());
    EXPECT_EQ(D.Label1->Caption(), QStringLiteral("&Date:"));
  }
}

TEST_F(AxisDialogs, TheAxisPageOpensTheLimitAndIncrementDialogs)
{
  TChartAxis* Left = Chart->LeftAxis();
  Left->Title()->SetText(QStringLiteral("Depth"));
  TEditorHost Host(640, 360);
  TFormZuzAxis* Page = OpenAxisPage(Host.AddClientPage(), Left);
  ASSERT_TRUE(Left->AutomaticMaximum());
  const double Minimum = Left->Minimum();
  const double Maximum = Left->Maximum();
  {
    // Cancelled: nothing changes.
    TModalAnswer Cancel([](TForm*) { return mrCancel; });
    Page->BAxisMin->Click();
  }
  EXPECT_EQ(Left->Minimum(), Minimum);
  EXPECT_TRUE(Left->AutomaticMinimum());
  {
    TModalAnswer Typed([Maximum](TForm* F) {
      auto* D = static_cast<TAxisMaxMin*>(F);
      EXPECT_EQ(D->Caption(), QStringLiteral("Maximum Depth"));
      EXPECT_EQ(D->EMaximum->Text(), FloatToStr(Maximum));
      D->EMaximum->SetText(QStringLiteral("42"));
      D->BitBtn1Click();
      return D->ModalResult();
    });
    Page->BAxisMax->Click();
  }
  EXPECT_EQ(Left->Maximum(), 42);
  EXPECT_FALSE(Left->AutomaticMaximum());
  EXPECT_FALSE(Page->CBAutoMax->Checked());
  EXPECT_EQ(Page->EAxisMax->Text(), QStringLiteral("42"));
  {
    TModalAnswer Typed([](TForm* F) {
      auto* D = static_cast<TAxisIncrement*>(F);
      EXPECT_EQ(D->Caption(), QStringLiteral("Desired Depth Increment"));
      D->ECustom->SetText(QStringLiteral("5"));
      D->BOkClick();
      return D->ModalResult();
    });
    Page->BIncre->Click();
  }
  EXPECT_EQ(Left->Increment(), 5);
  EXPECT_EQ(Page->EIncrement->Text(), QStringLiteral("5"));
  EXPECT_FALSE(Page->CBAutoInc->Checked());
  EXPECT_TRUE(Page->CBAutoInc->Enabled());
}

// Program code frees the axis page, or the panel that holds it (its host
// closed), while a limit or increment dialog of the page waits and the
// user answers OK. A dialog freed with what was freed takes its answer
// with it: the limit dialog is the page's own, the increment dialog the
// page owner's. The increment dialog left standing still writes the axis
// it was opened for, which lives on. Nothing freed is read or written (run
// under valgrind, a page or dialog that is reached fails). A host that only
// lets go of the axis leaves the page standing: the limit's answer goes
// nowhere, the increment's to its axis, and the page shows no new value.
TEST_F(AxisDialogs, ThePageFreedWhileItsDialogWaits)
{
  // What goes while the dialog waits: the page, the panel holding it, or
  // only the page's hold of its axis (a host setting TheAxis to nothing,
  // which leaves the page inert).
  enum TGone { ThePage, TheHolder, TheAxisLetGo };
  struct TCase {
    const char* Name;
    TButton* TFormZuzAxis::*Button;
    TGone Gone;
    // Types the user's value and presses OK on the dialog shown.
    std::function<TModalResult(TForm*)> Ok;
    std::function<bool(TChartAxis&)> Holds;
  };
  const auto Limit = [](TForm* F) {
    auto* D = static_cast<TAxisMaxMin*>(F);
    D->EMaximum->SetText(QStringLiteral("42"));
    D->BitBtn1Click();
    return D->ModalResult();
  };
  const auto Increment = [](TForm* F) {
    auto* D = static_cast<TAxisIncrement*>(F);
    D->ECustom->SetText(QStringLiteral("5"));
    D->BOkClick();
    return D->ModalResult();
  };
  const auto MinimumKept = [](TChartAxis& A) { return A.Minimum() != 42 && A.AutomaticMinimum(); };
  const auto MaximumKept = [](TChartAxis& A) { return A.Maximum() != 42 && A.AutomaticMaximum(); };
  const TCase Cases[] = {
      {"minimum, the page", &TFormZuzAxis::BAxisMin, ThePage, Limit, MinimumKept},
      {"maximum, the page", &TFormZuzAxis::BAxisMax, ThePage, Limit, MaximumKept},
      {"maximum, the holder", &TFormZuzAxis::BAxisMax, TheHolder, Limit, MaximumKept},
      {"increment, the page", &TFormZuzAxis::BIncre, ThePage, Increment,
       [](TChartAxis& A) { return A.Increment() == 5; }},
      {"increment, the holder", &TFormZuzAxis::BIncre, TheHolder, Increment,
       [](TChartAxis& A) { return A.Increment() == 0; }},
      // The page showing no axis fills nothing: before the mend it read
      // the axis it no longer had after the increment dialog (a crash).
      {"maximum, the axis let go", &TFormZuzAxis::BAxisMax, TheAxisLetGo, Limit, MaximumKept},
      {"increment, the axis let go", &TFormZuzAxis::BIncre, TheAxisLetGo, Increment,
       [](TChartAxis& A) { return A.Increment() == 5; }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Chart = std::make_unique<TEditorChart>();
    TChartAxis* Left = Chart->LeftAxis();
    TEditorHost Host(640, 360);
    TPanel* Parent = Host.AddClientPage();
    TFormZuzAxis* Page = OpenAxisPage(Parent, Left);
    ASSERT_TRUE(Left->AutomaticMinimum() && Left->AutomaticMaximum());
    ASSERT_EQ(Left->Increment(), 0);
    bool Waited = false;
    {
      TModalAnswer Answer([&](TForm* F) {
        Waited = true;
        const TModalResult Result = C.Ok(F);
        if (C.Gone == TheHolder)
          delete Parent;
        else if (C.Gone == ThePage)
          delete Page;
        else
          Page->TheAxis = nullptr;
        return Result;
      });
      (Page->*C.Button)->Click();
    }
    EXPECT_TRUE(Waited);
    EXPECT_TRUE(C.Holds(*Left));
    if (C.Gone == TheAxisLetGo) {
      EXPECT_EQ(Page->EIncrement->Text(), QStringLiteral("0"));
    }
    Chart->Render();
  }
}

TEST(FormatEditor, FormatsAreClassifiedAndRebuilt)
{
  enum Kind { Number, Custom, Date, Geo };
  struct Case {
    QString Format;
    Kind Choice;
    bool Currency, Thousands, Percent;
    int Fixed, Decimals;
    bool FixedDecimals;
  };
  const Case Cases[] = {
      {QStringLiteral("#,##0.00"), Number, false, true, false, 1, 2, true},
      {QStringLiteral("0.0%"), Number, false, false, true, 1, 1, true},
      {QStringLiteral("#,##0.###"), Number, false, true, false, 1, 3, false},
      {QStringLiteral("0000.0"), Number, false, false, false, 4, 1, true},
      {QStringLiteral("\u00A3#,##0"), Number, true, true, false, 1, 0, false},
      {QStringLiteral("#"), Number, false, false, false, 0, 0, false},
      {QStringLiteral("#.# x10E-#"), Custom, false, false, false, 0, 1, false},
      {QStringLiteral("##0.## %"), Custom, false, false, true, 0, 2, false},
      {QStringLiteral("mmm"), Date, false, false, false, 0, 0, false},
      {QStringLiteral("ddd mm ss"), Geo, false, false, false, 0, 0, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Format.toStdString());
    TFormatEditor D(nullptr);
    D.Format = C.Format;
    D.Show();
    EXPECT_EQ(D.RBInteger->Checked(), C.Choice == Number);
    EXPECT_EQ(D.RBCustom->Checked(), C.Choice == Custom);
    EXPECT_EQ(D.RBDate->Checked(), C.Choice == Date);
    EXPECT_EQ(D.RBGeo->Checked(), C.Choice == Geo);
    EXPECT_EQ(D.CBCustom->Enabled(), C.Choice == Custom);
    if (C.Choice == Number) {
      EXPECT_EQ(D.CBCurrency->Checked(), C.Currency);
      EXPECT_EQ(D.CBThousands->Checked(), C.Thousands);
      EXPECT_EQ(D.UpDown2->Position(), C.Fixed);
      EXPECT_EQ(D.UpDown1->Position(), C.Decimals);
      EXPECT_EQ(D.CBFixedDecimals->Checked(), C.FixedDecimals);
    }
    EXPECT_EQ(D.CBPercent->Checked(), C.Percent);
    // A custom text is taken as it is: "%" is written into it, not added.
    EXPECT_EQ(D.CBPercent->Enabled(), C.Choice != Custom);
    EXPECT_EQ(D.TheFormat(), C.Format);
  }
}

TEST(FormatEditor, ChoicesBuildFormats)
{
  struct Case {
    bool Currency, Thousands, Percent;
    int Fixed, Decimals;
    bool FixedDecimals;
    QString Format;
  };
  const Case Cases[] = {
      {false, true, false, 0, 0, false, QStringLiteral("#,###")},
      {false, true, false, 2, 0, false, QStringLiteral("#,#00")},
      {false, true, false, 5, 1, false, QStringLiteral("00,000.#")},
      {false, false, false, 3, 2, true, QStringLiteral("000.00")},
      {true, false, false, 0, 0, false, QStringLiteral("\u00A3#")},
      {false, false, true, 1, 0, false, QStringLiteral("0%")},
  };
  for (const Case& C : Cases) {
    TFormatEditor D(nullptr);
    D.Format = QStringLiteral("0");
    D.Show();
    D.CBCurrency->SetChecked(C.Currency);
    D.CBThousands->SetChecked(C.Thousands);
    D.CBPercent->SetChecked(C.Percent);
    D.UpDown2->SetPosition(C.Fixed);
    D.UpDown1->SetPosition(C.Decimals);
    D.CBFixedDecimals->SetChecked(C.FixedDecimals);
    EXPECT_EQ(D.TheFormat(), C.Format);
  }
  // Percent takes Thousands and Currency off.
  TFormatEditor D(nullptr);
  D.Show();
  D.CBThousands->SetChecked(true);
  D.CBPercent->SetChecked(true);
  EXPECT_FALSE(D.CBThousands->Checked());
  EXPECT_FALSE(D.CBThousands->Enabled());
}

// A choice of the format dialog and what the dialog shows once it is made.
struct TFormatChoice {
  const char* Name;
  TRadioButton* Button;
  QString Result;
  bool PercentOffered;
};

// Only C's choice checked and only its own list enabled, the date and
// geographic flags following, Percent offered as C says, C's result.
void ExpectOnlyChoice(const TFormatEditor& D, const TFormatChoice& C)
{
  for (TRadioButton* B : {D.RBInteger, D.RBDate, D.RBCustom, D.RBGeo})
    EXPECT_EQ(B->Checked(), B == C.Button) << B->Caption().toStdString();
  EXPECT_EQ(D.CBDate->Enabled(), C.Button == D.RBDate);
  EXPECT_EQ(D.CBCustom->Enabled(), C.Button == D.RBCustom);
  EXPECT_EQ(D.CBGeo->Enabled(), C.Button == D.RBGeo);
  EXPECT_EQ(D.IsDate, C.Button == D.RBDate);
  EXPECT_EQ(D.IsGeo, C.Button == D.RBGeo);
  EXPECT_EQ(D.CBPercent->Enabled(), C.PercentOffered);
  EXPECT_EQ(D.TheFormat(), C.Result);
}

// The user going from choice to choice on a dialog opened on "0.0%": each
// choice unchecks the others, enables only its own list, and an empty
// date or geographic list gets the short date format or the first
// geographic format; Percent is offered except with Custom; Number comes
// back to the format the number choices describe.
TEST(FormatEditor, EachChoiceTakesOverTheResult)
{
  TFormatEditor D(nullptr);
  D.Format = QStringLiteral("0.0%");
  D.Show();
  const TFormatChoice Rows[] = {
      {"Geographic", D.RBGeo, QStringLiteral("ddd\u00B0 mm' ss\".zzz"), true},
      {"Date Time", D.RBDate, FormatSettings.ShortDateFormat, true},
      {"Custom", D.RBCustom, QString(), false},
      {"Number", D.RBInteger, QStringLiteral("0.0%"), true},
      {"Geographic again", D.RBGeo, QStringLiteral("ddd\u00B0 mm' ss\".zzz"), true},
  };
  for (const TFormatChoice& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Button->SetChecked(true);
    ExpectOnlyChoice(D, R);
  }
}

// The counts may be typed into their edits as well as stepped: what the
// edit holds is the count, kept to 0..20; a text that is no number leaves
// the count it had.
TEST(FormatEditor, TypedCountsOfDigitsAndDecimalsAreUsed)
{
  struct Case {
    const char* Fixed;
    const char* Decimals;
    QString Format;
  };
  const Case Cases[] = {
      {"3", "2", QStringLiteral("000.00")},
      {"0", "4", QStringLiteral("#.0000")},
      {"25", "30", QString(20, u'0') + QStringLiteral(".") + QString(20, u'0')},
      {"two", "", QStringLiteral("0.0")},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Fixed);
    TFormatEditor D(nullptr);
    D.Format = QStringLiteral("0.0");
    D.Show();
    D.Edit2->SetText(QString::fromLatin1(C.Fixed));
    D.Edit1->SetText(QString::fromLatin1(C.Decimals));
    EXPECT_EQ(D.TheFormat(), C.Format);
  }
}

// The same typed by a user on a real display: the decimals edit selected
// with Ctrl+A and 3 typed over it; the fixed digits stepped up once with
// a click on the up-down's upper arrow.
TEST(FormatEditor, DecimalsTypedByTheUserReachTheFormat)
{
  FATHOMIX_UNDER_X();
  TFormatEditor D(nullptr);
  D.SetCaption(QStringLiteral("Numeric format under X"));
  D.Format = QStringLiteral("0.0");
  D.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(D.WidgetOrNull()); }, "the format dialog on the screen"))
      return;
    User.Click(User.OnMain([&] { return ToQPoint(D.Edit1->ClientToScreen(TPoint{10, D.Edit1->Height() / 2})); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("3"));
    if (!User.WaitFor([&] { return D.Edit1->Text() == QStringLiteral("3"); }, "3 in the decimals edit"))
      return;
    User.Click(User.OnMain([&] {
      return ToQPoint(D.UpDown2->ClientToScreen(TPoint{D.UpDown2->Width() / 2, D.UpDown2->Height() / 4}));
    }));
    User.WaitFor([&] { return D.Edit2->Text() == QStringLiteral("2"); }, "2 in the fixed digits edit");
    User.OnMain([&] { EXPECT_EQ(D.TheFormat(), QStringLiteral("00.000")); });
  });
}

// The choices clicked by a user on a real display, the number choice
// sitting in another container than the other three: each click leaves
// only its own choice checked and its own list enabled, and the result
// follows it.
TEST(FormatEditor, ChoicesClickedByTheUser)
{
  FATHOMIX_UNDER_X();
  TFormatEditor D(nullptr);
  D.SetCaption(QStringLiteral("Numeric format choices under X"));
  D.Format = QStringLiteral("0.0%");
  D.Show();
  // Percent is offered or not by the Number and Custom choices; Date Time
  // and Geographic leave it as it was.
  const TFormatChoice Rows[] = {
      {"Geographic", D.RBGeo, QStringLiteral("ddd\u00B0 mm' ss\".zzz"), true},
      {"Custom", D.RBCustom, QString(), false},
      {"Date Time", D.RBDate, FormatSettings.ShortDateFormat, false},
      {"Number", D.RBInteger, QStringLiteral("0.0%"), true},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(D.WidgetOrNull()); }, "the format dialog on the screen"))
      return;
    for (const TFormatChoice& R : Rows) {
      SCOPED_TRACE(R.Name);
      User.Click(User.OnMain([&] { return ToQPoint(R.Button->ClientToScreen(TPoint{6, R.Button->Height() / 2})); }));
      if (!User.WaitFor([&] { return R.Button->Checked(); }, "the choice checked"))
        return;
      // The steps' trace does not reach the main thread: the row is named.
      User.OnMain([&] {
        SCOPED_TRACE(R.Name);
        ExpectOnlyChoice(D, R);
      });
    }
  });
}

// The format dialog opened from a host on a real display: the list of
// the choice the format falls in has the focus, so the user types over
// it; Return is OK and gives what was typed, Escape is Cancel and gives
// the format the dialog was opened with.
TEST(FormatEditor, TypedFormatKeysUnderX)
{
  FATHOMIX_UNDER_X();
  TOpenerHost Host(QStringLiteral("Numeric format keys under X"), QStringLiteral("Format..."));
  struct Row {
    const char* Name;
    QString Format;
    TComboBox* TFormatEditor::*Focused;
    const char* Key;
    QString Result;
  };
  const Row Rows[] = {
      {"custom, Return", QStringLiteral("#.# x10E-#"), &TFormatEditor::CBCustom, "Return", QStringLiteral("0.00 kn")},
      {"date, Return", QStringLiteral("mmm"), &TFormatEditor::CBDate, "Return", QStringLiteral("0.00 kn")},
      {"geographic, Escape", QStringLiteral("ddd mm"), &TFormatEditor::CBGeo, "Escape", QStringLiteral("ddd mm")},
  };
  const Row* Current = &Rows[0];
  String Result;
  bool Answered = false;
  TButton* Open = Host.Button;
  Open->OnClick = [&](TObject*) {
    Result = TFormatEditor::Change(&Host, Current->Format, true);
    Answered = true;
  };
  TShownModalDialog Modal;
  const auto Dialog = [&] { return dynamic_cast<TFormatEditor*>(Modal.Shown()); };
  Host.Show();
  RunUserSteps([&](TXUser& User) {
    const QPoint Button = Host.ButtonOnScreen(User);
    if (Button.isNull())
      return;
    for (const Row& R : Rows) {
      SCOPED_TRACE(R.Name);
      User.OnMain([&] {
        Current = &R;
        Answered = false;
      });
      User.Click(Button);
      if (!User.WaitFor([&] { return Dialog() && XFramed(Dialog()->Handle()) && (Dialog()->*R.Focused)->Focused(); },
                        "the dialog shown, its choice's list focused"))
        return;
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QStringLiteral("0.00 kn"));
      if (!User.WaitFor([&] { return (Dialog()->*R.Focused)->Text() == QStringLiteral("0.00 kn"); }, "the typing"))
        return;
      User.Key(QString::fromLatin1(R.Key));
      if (!User.WaitFor([&] { return Answered; }, "the dialog answered"))
        return;
      User.OnMain([&] { EXPECT_EQ(Result, R.Result) << R.Name; });
    }
  });
}

TEST(FormatEditor, CountsRunFromZeroToTwenty)
{
  TFormatEditor D(nullptr);
  ExpectControlRanges({{"fixed digits", D.UpDown2, 0, 20, 1}, {"decimals", D.UpDown1, 0, 20, 1}});
}

TEST(FormatEditor, SeparatorsComeFromTheFormatSettings)
{
  const TFormatSettings Saved = FormatSettings;
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  FormatSettings.ThousandSeparator = u'.';
  FormatSettings.DecimalSeparator = u',';
  TFormatEditor D(nullptr);
  D.Format = QStringLiteral("0");
  D.Show();
  D.CBThousands->SetChecked(true);
  D.UpDown2->SetPosition(0);
  EXPECT_EQ(D.TheFormat(), QStringLiteral("#.###"));
}

TEST(FormatEditor, ChangeAnswersOnOkAndKeepsTheInputOnCancel)
{
  {
    TModalAnswer Cancel([](TForm* F) {
      static_cast<TFormatEditor*>(F)->UpDown1->SetPosition(4);
      return mrCancel;
    });
    EXPECT_EQ(TFormatEditor::Change(nullptr, QStringLiteral("0.0"), false), QStringLiteral("0.0"));
  }
  {
    TModalAnswer Ok([](TForm* F) {
      auto* D = static_cast<TFormatEditor*>(F);
      EXPECT_FALSE(D->RBDate->Visible());
      D->UpDown1->SetPosition(3);
      return mrOk;
    });
    EXPECT_EQ(TFormatEditor::Change(nullptr, QStringLiteral("0.0"), false), QStringLiteral("0.000"));
  }
  {
    TModalAnswer Ok([](TForm*) { return mrOk; });
    EXPECT_EQ(TFormatEditor::Change(nullptr, QStringLiteral("yyyy-mm"), true), QStringLiteral("yyyy-mm"));
  }
  TStringList List;
  List.Add(QStringLiteral("kept"));
  TFormatEditor::AddDefaultFormats(&List);
  ASSERT_EQ(List.Count(), 11);
  EXPECT_EQ(List.Strings(1), QStringLiteral("#,##0.###"));
  EXPECT_EQ(List.Strings(3), QStringLiteral("#.0 \"x10\" E+0"));
  EXPECT_EQ(List.Strings(10), QStringLiteral("#.# x10E-#"));
}

} // namespace

// Each of the three dialogs in each of its layouts: no control lies over
// another, no caption or list item is cut short, no control leaves its
// group.
TEST(AxisDialogsLayout, EveryLayoutShowsItsControlsWhole)
{
  struct Case {
    const char* Name;
    std::function<TForm*()> Make;
  };
  const auto Increment = [](bool IsDateTime, bool Exact) {
    auto* D = new TAxisIncrement(nullptr);
    D->IsDateTime = IsDateTime;
    D->IsExact = Exact;
    D->Increment = 1;
    D->IStep = Exact ? dtOneDay : dtNone;
    return D;
  };
  const auto Limit = [](bool IsDateTime) {
    auto* D = new TAxisMaxMin(nullptr);
    D->IsDateTime = IsDateTime;
    D->MaxMin = 46000.25;
    return D;
  };
  const auto Format = [](const char* Text, bool AllowDates) {
    auto* D = new TFormatEditor(nullptr);
    D->Format = QString::fromUtf8(Text);
    D->RBDate->SetVisible(AllowDates);
    D->CBDate->SetVisible(AllowDates);
    return D;
  };
  const Case Cases[] = {
      {"increment, date-time step", [&] { return Increment(true, true); }},
      {"increment, date-time custom", [&] { return Increment(true, false); }},
      {"increment, number", [&] { return Increment(false, false); }},
      {"limit, date-time", [&] { return Limit(true); }},
      {"limit, number", [&] { return Limit(false); }},
      {"format, number", [&] { return Format("#,##0.00", true); }},
      {"format, geographic", [&] { return Format("ddd\u00B0 mm' ss\".zzz", true); }},
      {"format, without dates", [&] { return Format("#.# x10E-#", false); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::unique_ptr<TForm> F(C.Make());
    F->Show();
    for (const auto& Find :
         {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups}) {
      const QStringList Found = FoundOnEverySheet(F.get(), Find);
      EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    }
  }
}
