// The numeric edit as the operator uses it: typed keys, leaving the control,
// the limits and decimals, the error handler and the accept event.
#include "app/windows/QvNumEdit.h"

#include "app/core/tests/PortTestSupport.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"
#include "platform/Graphics.h"
#include "rtl/Exceptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test drives a numeric edit on a shown form through real focus changes and key events, then
// reads back its text and the events it raised. Enter loads a text, focuses the edit and empties
// the records; Type sends keys; Leave moves the focus to a second control, which makes the edit
// check its text. Accepted and Changes therefore hold only what happened since the last Enter or
// explicit clearing. The setters check the text as well, so a test sets limits and decimals before
// it starts to count.
class QvNumEditTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    Edit = new TQvNumEdit(Form.get());
    Edit->SetParent(Form.get());
    // Gives the focus somewhere to go, so that leaving the numeric edit can be played through.
    Other = new TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetTop(40);
    // Shown before a test sets the focus, since a hidden widget cannot hold it.
    Form->Show();
    Edit->OnAccept = [this](TObject*) { Accepted.push_back(Edit->Value()); };
    Edit->OnChange = [this](TObject*) { ++Changes; };
  }

  // The text typed into the focused control, key by key.
  void Type(const char* Keys)
  {
    for (const QChar C : QString::fromUtf8(Keys)) {
      // keyClick derives the key from a plain char, so only ASCII goes this way. Anything else,
      // such as the euro sign, is sent as the text of an unknown key. The loop runs over UTF-16
      // units, so a character beyond the basic plane would arrive as two events.
      if (C.unicode() < 128)
        QTest::keyClick(Edit->Handle(), static_cast<char>(C.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, Edit->Handle(), Qt::Key_unknown, QString(C), Qt::NoModifier);
    }
  }

  // The text goes in before the focus, so it is the text of entering unless the edit already had
  // the focus. The caret is put at the end, where typed keys append. The records are cleared last,
  // which drops whatever these steps raised.
  void Enter(const String& Text)
  {
    Edit->SetText(Text);
    Edit->SetFocus();
    Edit->SetSelStart(static_cast<int32_t>(Text.size()));
    Accepted.clear();
    Changes = 0;
  }

  void Leave()
  {
    Other->SetFocus();
    // Lets work queued by the focus change run before the test looks at the result.
    Application->ProcessMessages();
  }

  std::unique_ptr<TForm> Form;
  // Both controls are created with Form as their owner, so the fixture does not delete them.
  TQvNumEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  std::vector<double> Accepted;
  int Changes = 0;
};

} // namespace

TEST_F(QvNumEditTest, StartsEmptyLimeOnBlackWithItsDesignLimits)
{
  EXPECT_EQ(Edit->Text(), String());
  EXPECT_EQ(Edit->Color(), clBlack);
  EXPECT_EQ(Edit->Font()->Color(), clLime);
  EXPECT_EQ(Edit->MinValue(), 0);
  EXPECT_EQ(Edit->MaxValue(), 9999);
  EXPECT_EQ(Edit->Decimals(), 0);
  EXPECT_FALSE(Edit->RestoreOnEsc());
}

// Each row loads Start with the caret at its end, types Keys and compares the whole text. Rejected
// keys are dropped one by one while the rest still go in: without decimals "12.5" becomes "125",
// and "1.2.3" becomes "1.23".
TEST_F(QvNumEditTest, TypedKeysGiveOnlyASignedDecimalNumber)
{
  struct TCase {
    const char* Name;
    int32_t Decimals;
    const char* Start;
    const char* Keys;
    const char* Want;
    int32_t Caret; // -1: not checked
  };
  // The minus key toggles the sign wherever the caret stands, and the caret keeps its place among
  // the digits: at 4, the end of "12.5", it moves to 5 in "-12.5", and back again when the sign
  // goes.
  const TCase Cases[] = {
      {"digits and one separator", 2, "", "12.5", "12.5", -1},
      {"no separator without decimals", 0, "", "12.5", "125", -1},
      {"a second separator", 3, "", "1.2.3", "1.23", -1},
      {"letters, blanks and other signs", 2, "", "a 1b+2,e3", "123", -1},
      {"characters beyond Latin-1", 2, "4", "\xE2\x82\xAC\xC2\xBD", "4", -1},
      {"minus puts the sign in front", 1, "12.5", "-", "-12.5", 5},
      {"minus again takes it off", 1, "-12.5", "-", "12.5", 4},
      {"minus on an empty text", 0, "", "-", "-", 1},
      {"a negative count takes the separator", -1, "", "1.5", "1.5", -1},
  };
  for (const TCase& C : Cases) {
    // Comes before Enter because changing the decimals can reformat the text already there; here
    // that is only the previous row's text, which Enter replaces.
    Edit->SetDecimals(C.Decimals);
    EXPECT_EQ(Edit->Decimals(), C.Decimals) << C.Name << ": kept as given";
    Enter(QString::fromUtf8(C.Start));
    Type(C.Keys);
    EXPECT_EQ(Edit->Text(), QString::fromUtf8(C.Want)) << C.Name;
    if (C.Caret >= 0) {
      EXPECT_EQ(Edit->SelStart(), C.Caret) << C.Name;
    }
  }

  // Backspace works; Escape without RestoreOnEsc changes nothing.
  Enter(QStringLiteral("123"));
  QTest::keyClick(Edit->Handle(), Qt::Key_Backspace);
  QTest::keyClick(Edit->Handle(), Qt::Key_Escape);
  EXPECT_EQ(Edit->Text(), QStringLiteral("12"));

  // Backspace is the only control character that passes: the edit's own
  // control keys do nothing, so no letter is pasted into a number.
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  const struct {
    const char* Name;
    Qt::Key Key;
  } Controls[] = {{"Ctrl+V pastes nothing", Qt::Key_V},
                  {"Ctrl+X cuts nothing", Qt::Key_X},
                  {"Ctrl+Z undoes nothing", Qt::Key_Z},
                  {"Ctrl+A selects nothing", Qt::Key_A}};
  // One decimal lets "12.5" stand as an ordinary text of this field.
  Edit->SetDecimals(1);
  for (const auto& C : Controls) {
    Enter(QStringLiteral("12.5"));
    // Selects "2." in the middle of the text so that each key would show if it worked: cutting
    // would leave "15", and selecting all would make the selection "12.5".
    Edit->SetSelStart(1);
    Edit->SetSelLength(2);
    QTest::keyClick(Edit->Handle(), C.Key, Qt::ControlModifier);
    EXPECT_EQ(Edit->Text(), QStringLiteral("12.5")) << C.Name;
    EXPECT_EQ(Edit->SelText(), QStringLiteral("2.")) << C.Name;
  }
}

// Leaving has three outcomes: a number within the limits is reformatted and accepted, a bad or
// outlying one is reported and left as typed, and a blank text does neither.
TEST_F(QvNumEditTest, LeavingChecksTheLimitsAndShowsTheDecimals)
{
  struct TCase {
    const char* Name;
    double Min;
    double Max;
    int32_t Decimals;
    const char* Text;
    const char* Shown;
    bool Accepted;
    bool Error;
  };
  // The limits themselves are valid. The number is not rounded into range: 899.9999 stays below
  // 900 and is an error, while 50.42741 with three decimals is shown as 50.427.
  const TCase Cases[] = {
      {"decimals added", 0, 9999, 3, "50", "50.000", true, false},
      {"whole number stays", 0, 9999, 0, "6000", "6000", true, false},
      {"rounded to the decimals", -180, 180, 3, "50.42741", "50.427", true, false},
      {"lower limit is valid", 60, 1440, 0, "60", "60", true, false},
      {"upper limit is valid", 60, 1440, 0, "1440", "1440", true, false},
      {"above the maximum kept as typed", 60, 1440, 0, "5000", "5000", false, true},
      {"below the minimum kept as typed", 900, 1200, 4, "899.9999", "899.9999", false, true},
      {"a lone minus is no number", -9999, 9999, 0, "-", "-", false, true},
      {"an emptied float field is no value", 900, 1200, 4, "", "", false, false},
      {"blanks only", 8, 11, 7, "  ", "  ", false, false},
  };
  // One handler for all cases: setting the next case's limits checks the
  // previous case's text, which may report an error of its own.
  int Errors = 0;
  const char* Name = "";
  // CanExit arrives as true, and this handler leaves it so; that is why the focus moves on even in
  // the error rows.
  Edit->OnError = [&](TObject*, bool& CanExit) {
    ++Errors;
    EXPECT_TRUE(CanExit) << Name;
  };
  for (const TCase& C : Cases) {
    // Raised first so that the new minimum lies below the maximum whatever row came before. After
    // a maximum of 11, for example, a minimum of 900 would be ignored.
    Edit->SetMaxValue(100000);
    Edit->SetMinValue(C.Min);
    Edit->SetMaxValue(C.Max);
    Edit->SetDecimals(C.Decimals);
    Errors = 0;
    Name = C.Name;
    Enter(QString::fromUtf8(C.Text));
    Leave();
    EXPECT_EQ(Edit->Text(), QString::fromUtf8(C.Shown)) << C.Name;
    EXPECT_EQ(Accepted.size(), C.Accepted ? 1u : 0u) << C.Name;
    EXPECT_EQ(Errors, C.Error ? 1 : 0) << C.Name;
    EXPECT_TRUE(Other->Focused()) << C.Name;
  }
}

// On the way to 1440 the text passes through "1" and "14", both below the minimum of 60. Checking
// each keystroke would reject them, so the four keys give four changes and no accepted value until
// the edit is left.
TEST_F(QvNumEditTest, AValueIsAcceptedOnceOnLeavingNotPerKeystroke)
{
  Edit->SetMinValue(60);
  Edit->SetMaxValue(1440);
  Enter(String());
  Type("1440");
  EXPECT_EQ(Changes, 4);
  EXPECT_TRUE(Accepted.empty());
  Leave();
  EXPECT_EQ(Accepted, std::vector<double>{1440});
}

TEST_F(QvNumEditTest, AnErrorHandlerCanKeepTheFocus)
{
  Edit->SetMinValue(60);
  Edit->SetMaxValue(1440);
  Edit->OnError = [](TObject*, bool& CanExit) { CanExit = false; };
  Enter(QStringLiteral("5000"));
  Leave();
  // The focus comes back through the message loop, not necessarily within Leave, so the test pumps
  // until it has arrived.
  EXPECT_TRUE(PumpUntil([this] { return Edit->Focused(); }, 2000));
  EXPECT_EQ(Edit->Text(), QStringLiteral("5000"));

  // Back in the control before it took the focus back, the text put right
  // and the control left: the focus stays where the operator went.
  Other->SetFocus();
  Enter(QStringLiteral("600"));
  // Moves the focus directly instead of through Leave, so no messages are pumped before the
  // accepted value is checked. A take-back still waiting from the earlier error must then find
  // nothing to do.
  Other->SetFocus();
  EXPECT_EQ(Accepted, std::vector<double>{600});
  // Expects the wait to run out: the 300 ms give a late take-back its chance to show.
  EXPECT_FALSE(PumpUntil([this] { return Edit->Focused(); }, 300));
  EXPECT_TRUE(Other->Focused());
}

TEST_F(QvNumEditTest, AnEnterHandlerThatThrowsAsTheFocusIsTakenBackIsReported)
{
  QStringList Handled;
  Application->OnException = [&](TObject*, const std::exception& E) { Handled.append(ExceptionMessage(E)); };
  // Application outlives the test while the handler refers to the local Handled. The guard is
  // declared after Handled, so it removes the handler before the list is destroyed.
  const auto Restore = qScopeGuard([] { Application->OnException = nullptr; });
  Edit->SetMinValue(60);
  Edit->SetMaxValue(1440);
  Edit->OnError = [](TObject*, bool& CanExit) { CanExit = false; };
  Enter(QStringLiteral("5000"));
  // Set only after Enter, so the first focusing does not throw and the one report expected below
  // comes from the focus being taken back.
  Edit->OnEnter = [](TObject*) { throw EConvertError(QStringLiteral("refused")); };
  Leave();
  EXPECT_TRUE(PumpUntil([this] { return Edit->Focused(); }, 2000));
  EXPECT_EQ(Handled, QStringList{QStringLiteral("refused")});
}

// Typing does not enforce the number of decimals: "34" appended to "12.50" gives "12.5034"
// although two are set. Escape then brings back the text present when the focus came.
TEST_F(QvNumEditTest, EscapeRestoresTheTextOfEntering)
{
  Edit->SetRestoreOnEsc(true);
  Edit->SetDecimals(2);
  Edit->SetText(QStringLiteral("12.50"));
  Edit->SetFocus();
  Edit->SetSelStart(5);
  Type("34");
  EXPECT_EQ(Edit->Text(), QStringLiteral("12.5034"));
  QTest::keyClick(Edit->Handle(), Qt::Key_Escape);
  EXPECT_EQ(Edit->Text(), QStringLiteral("12.50"));
}

TEST_F(QvNumEditTest, ValueReadsTheTextOrTheMinimum)
{
  Edit->SetMinValue(-180);
  Edit->SetMaxValue(180);
  Edit->SetText(String());
  EXPECT_EQ(Edit->Value(), -180);
  Edit->SetText(QStringLiteral("-12.25"));
  EXPECT_EQ(Edit->Value(), -12.25);
  Edit->SetText(QStringLiteral("-"));
  // Caught by hand instead of with EXPECT_THROW, because the message is checked as well as the
  // type.
  try {
    Edit->Value();
    ADD_FAILURE() << "a lone minus read as a number";
  } catch (const EConvertError& E) {
    EXPECT_EQ(ExceptionMessage(E), QStringLiteral("'-' is not a valid floating point value"));
  }
}

// The setters act without any focus change: each new limit, value or number of decimals makes the
// edit check and format its current text at once.
TEST_F(QvNumEditTest, SettersValidateWhatTheyChangeAndKeepTheLimitsOrdered)
{
  int Errors = 0;
  Edit->OnError = [&](TObject*, bool&) { ++Errors; };
  Edit->SetMinValue(60);
  Edit->SetMaxValue(1440);
  // A minimum not below the maximum, or a maximum not above the minimum, is
  // ignored.
  Edit->SetMinValue(1440);
  Edit->SetMaxValue(60);
  Edit->SetMaxValue(10);
  EXPECT_EQ(Edit->MinValue(), 60);
  EXPECT_EQ(Edit->MaxValue(), 1440);

  Edit->SetDecimals(4);
  Edit->SetMinValue(900);
  Edit->SetMaxValue(1200);
  // Drops anything the setters above may have had accepted, leaving only what SetValue reports.
  Accepted.clear();
  Edit->SetValue(1023.0147);
  EXPECT_EQ(Edit->Text(), QStringLiteral("1023.0147"));
  EXPECT_EQ(Accepted, std::vector<double>{1023.0147});
  EXPECT_EQ(Errors, 0);

  // 5000 lies above the maximum of 1200, so it is shown without the four decimals and reported
  // once. The later maximum of 6000 makes the same text valid, and it becomes "5000.0000".
  Edit->SetValue(5000);
  EXPECT_EQ(Edit->Text(), QStringLiteral("5000"));
  EXPECT_EQ(Errors, 1);
  // Moving the limit over it validates again: now it fits.
  Edit->SetMaxValue(6000);
  EXPECT_EQ(Edit->Text(), QStringLiteral("5000.0000"));
  Edit->SetDecimals(1);
  EXPECT_EQ(Edit->Text(), QStringLiteral("5000.0"));
}

TEST_F(QvNumEditTest, AlignmentReachesTheWidget)
{
  auto* E = qobject_cast<QLineEdit*>(Edit->Handle());
  ASSERT_NE(E, nullptr);
  // Tested by bit, since Qt's alignment also carries a vertical flag.
  EXPECT_TRUE(E->alignment() & Qt::AlignLeft);
  Edit->SetAlignment(taRightJustify);
  EXPECT_TRUE(E->alignment() & Qt::AlignRight);
  Edit->SetAlignment(taCenter);
  EXPECT_TRUE(E->alignment() & Qt::AlignHCenter);
}

// The settings a form file keeps of the field: written when not at their
// defaults (limits 0 and 9999, no decimals, no Escape restore, left
// aligned), read back into a new form as they were.
TEST_F(QvNumEditTest, AFormFileKeepsTheFieldsLimitsDecimalsAndAlignment)
{
  TForm Setup(nullptr);
  Setup.SetName(QStringLiteral("Setup"));
  // Hides the fixture's Edit: this test works on its own two forms, and the fixture's controls
  // take no part.
  auto* Edit = new TQvNumEdit(&Setup);
  Edit->SetParent(&Setup);
  Edit->SetName(QStringLiteral("History"));
  Edit->SetMinValue(60);
  Edit->SetMaxValue(1440);
  Edit->SetDecimals(3);
  Edit->SetRestoreOnEsc(true);
  Edit->SetAlignment(taRightJustify);
  Edit->SetText(QStringLiteral("75"));
  auto* Plain = new TQvNumEdit(&Setup);
  Plain->SetName(QStringLiteral("Plain"));
  Plain->SetParent(&Setup);
  TMemoryStream S;
  WriteComponentToStream(S, &Setup);
  TMemoryStream Text;
  // Writing leaves the position at the end, so the stream is rewound before each reading, here and
  // again below.
  S.SetPosition(0);
  ObjectBinaryToText(S, Text);
  const String Dump = QString::fromUtf8(reinterpret_cast<const char*>(Text.Memory()), static_cast<int>(Text.Size()));
  // Plain was created after History, so everything from its heading on is free of History's
  // settings, which would otherwise make the check for absent defaults fail.
  const String PlainPart = Dump.mid(Dump.indexOf(QStringLiteral("object Plain")));
  for (const char* Want : {"object History: TQvNumEdit", "MinValue = 60", "MaxValue = 1440", "Decimals = 3",
                           "RestoreOnEsc = True", "Alignment = taRightJustify"})
    EXPECT_TRUE(Dump.contains(QString::fromLatin1(Want))) << Want << "\n" << Dump.toStdString();
  for (const char* Default : {"MinValue", "MaxValue", "Decimals", "RestoreOnEsc", "Alignment"})
    EXPECT_FALSE(PlainPart.contains(QString::fromLatin1(Default))) << Default << "\n" << Dump.toStdString();

  TForm Other(nullptr);
  S.SetPosition(0);
  ReadComponentFromStream(S, &Other);
  auto* Read = dynamic_cast<TQvNumEdit*>(Other.FindComponent(QStringLiteral("History")));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->MinValue(), 60);
  EXPECT_EQ(Read->MaxValue(), 1440);
  EXPECT_EQ(Read->Decimals(), 3);
  EXPECT_TRUE(Read->RestoreOnEsc());
  EXPECT_EQ(Read->Alignment(), taRightJustify);
  // The text was set as "75"; it comes back with the three decimals of the field applied.
  EXPECT_EQ(Read->Text(), QStringLiteral("75.000"));
}
