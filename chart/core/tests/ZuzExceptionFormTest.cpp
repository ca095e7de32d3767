/*
 * Tests the exception report dialog from filling it in to the address it requests, first by
 * calling its click handlers directly and then with real mouse and keyboard input under X. The
 * fixture replaces the global download hook, so a report ends up in URLs and is answered with
 * Reply and Code. A report takes two presses of Button1: the first shows the optional fields, the
 * second sends. The remembered address and the server option are stored outside the form, so SetUp
 * resets both before each test.
 */
#include "chart/core/ZuzExceptionForm.h"

#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/QtConvert.h"
#include "platform/Memo.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"
#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/Streams.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// The address the dialog remembers: value "Email" of the current user's
// key Software\<maker>\<the dialog's unit>.
String RememberedEmail()
{
  TRegistryIniFile Key(QStringLiteral("Software\\Fathomix"));
  return Key.ReadString(QStringLiteral("ZuzException"), QStringLiteral("Email"), QStringLiteral("<none>"));
}

void SetRememberedEmail(const String& Email)
{
  TRegistryIniFile Key(QStringLiteral("Software\\Fathomix"));
  Key.WriteString(QStringLiteral("ZuzException"), QStringLiteral("Email"), Email);
}

// A download hook that records what it was asked for and answers Reply.
class ExceptionFormTest : public ::testing::Test {
protected:
  // The previous hook is saved before it is replaced, and the address is emptied because one
  // stored by an earlier test would be filled into the next form.
  void SetUp() override
  {
    Chart = std::make_unique<TImageChart>(); // the chart library and the GUI application
    Saved = ZuzDownloadHook;
    // The lambda holds this fixture's pointer, so it must not stay installed after the test. It
    // writes the reply to the stream even when Code reports a failure, as a download broken off
    // part way would.
    ZuzDownloadHook = [this](const String& URL, TStream* S, bool, const TZuzProgress&) {
      URLs << URL;
      const QByteArray B = Reply.toUtf8();
      S->WriteBuffer(B.constData(), int32_t(B.size()));
      return Code;
    };
    ZuzSaveStringOption(QStringLiteral("ExceptionServer"), QStringLiteral("https://reports.example/"));
    SetRememberedEmail(String());
  }
  // Runs also after a failed ASSERT, so the hook never outlives the fixture it points to.
  void TearDown() override { ZuzDownloadHook = Saved; }

  std::unique_ptr<TImageChart> Chart;
  decltype(ZuzDownloadHook) Saved;
  QStringList URLs;
  // Together with Code 0 this is an accepted answer; a test that wants a failure changes one of
  // the two before the second press.
  String Reply = QStringLiteral("OK 17");
  int32_t Code = 0;
};

QUrlQuery QueryOf(const String& URL) { return QUrlQuery(QUrl(URL)); }

} // namespace

TEST_F(ExceptionFormTest, OnlyTheSecondSubmitSendsEveryFieldEncoded)
{
  TZuzExceptionForm F;
  F.TheCode = QStringLiteral("DRAW");
  // Left unencoded, the '&' would split this text into two fields and the '#' would start the
  // fragment and cut off the rest of the address.
  F.TheMessage = QStringLiteral("Axis & title #2 = bad");
  F.TheClassName = QStringLiteral("ChartException");
  // The form is never shown here. The first call only swaps PanelMain for Panel1 and changes the
  // button's caption.
  F.Button1Click();
  EXPECT_TRUE(URLs.isEmpty());
  EXPECT_TRUE(F.Panel1->Visible());
  EXPECT_FALSE(F.PanelMain->Visible());
  EXPECT_EQ(F.Button1->Caption(), ZuzMsg_ExceptionSend);
  // The blanks around the address must be gone both from the query and from the stored value.
  F.Email->SetText(QStringLiteral(" surveyor@ship.example "));
  // The single line feed is expected back as CR LF in the query.
  F.MemoComments->SetText(QStringLiteral("while zooming\nat 3 m & more"));
  F.Button1Click();
  // An ASSERT, because URLs[0] is read below and must exist.
  ASSERT_EQ(URLs.size(), 1);
  EXPECT_FALSE(F.Button1->Visible());
  EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerCaption);
  const QUrl U(URLs[0]);
  EXPECT_EQ(U.host(), QStringLiteral("reports.example"));
  EXPECT_EQ(U.path(), QStringLiteral("/exceptions/add.php"));
  EXPECT_TRUE(U.fragment().isEmpty()) << "a '#' in a text cut the address";
  const QUrlQuery Q = QueryOf(URLs[0]);
  // The values are compared after full decoding, so they show what a server would read. The
  // platform value starts with a blank, which has to survive as well.
  const struct {
    const char* Key;
    String Value;
  } Fields[] = {{"ide", QStringLiteral("D24")},
                {"product", QStringLiteral("1")},
                {"code", QStringLiteral("DRAW")},
                {"error", QStringLiteral("Axis & title #2 = bad")},
                {"class", QStringLiteral("ChartException")},
                {"platform", PlatformString()},
                {"email", QStringLiteral("surveyor@ship.example")},
                {"comments", QStringLiteral("while zooming\r\nat 3 m & more")}};
  for (const auto& Field : Fields)
    EXPECT_EQ(Q.queryItemValue(QString::fromLatin1(Field.Key), QUrl::FullyDecoded), Field.Value) << Field.Key;
  // Eight of the eleven fields are compared above; the total shows that no '&' inside a text
  // produced an extra one.
  EXPECT_EQ(Q.queryItems().size(), 11) << "no forged fields";
  // The settings file keeps a value without its surrounding blanks.
  EXPECT_EQ(RememberedEmail(), QStringLiteral("surveyor@ship.example"));
}

TEST_F(ExceptionFormTest, EmptyAddressIsLeftOutButStoredAndFilledInNextTime)
{
  // An older address is stored first, so the test can tell an empty value that was written from
  // one that was skipped.
  SetRememberedEmail(QStringLiteral("old@ship.example"));
  {
    TZuzExceptionForm F;
    F.Button1Click();
    // The first press has filled in the stored address; clearing it afterwards is the user's own
    // choice and must replace the old value.
    EXPECT_EQ(F.Email->Text(), QStringLiteral("old@ship.example"));
    F.Email->SetText(String());
    F.Button1Click();
  }
  ASSERT_EQ(URLs.size(), 1);
  EXPECT_FALSE(QueryOf(URLs[0]).hasQueryItem(QStringLiteral("email")));
  EXPECT_FALSE(QueryOf(URLs[0]).hasQueryItem(QStringLiteral("comments")));
  EXPECT_EQ(RememberedEmail(), String()) << "the empty address is stored";
}

TEST_F(ExceptionFormTest, AnAnswerOtherThanOKOrNoServiceShowsTheServerError)
{
  // A download that failed part way: what arrived is no receipt.
  Code = 7;
  {
    // Reply is still the accepted "OK 17", so the error caption can come only from the nonzero
    // code.
    TZuzExceptionForm F;
    F.Button1Click();
    F.Button1Click();
    EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerError);
  }
  // With the code back at 0, only the text of the answer can cause the error.
  Code = 0;
  Reply = QStringLiteral("FAILED");
  {
    TZuzExceptionForm F;
    F.Button1Click();
    F.Button1Click();
    EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerError);
  }
  // Both failed reports did reach the hook. The list is cleared so that the third form can be
  // shown to request nothing.
  EXPECT_EQ(URLs.size(), 2);
  URLs.clear();
  ZuzSaveStringOption(QStringLiteral("ExceptionServer"), String());
  TZuzExceptionForm F;
  F.Button1Click();
  F.Button1Click();
  EXPECT_TRUE(URLs.isEmpty()) << "no service: nothing sent";
  EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerError);
}

TEST_F(ExceptionFormTest, SendShowsTheFormOnlyWithADownloadHook)
{
  bool Shown = false;
  // Closes the dialog once its modal loop runs.
  QTimer::singleShot(0, [&] {
    // Send does not hand out its form, so the dialog is looked up among the screen's forms.
    for (int32_t I = 0; I < Screen->FormCount(); ++I)
      if (auto* F = dynamic_cast<TZuzExceptionForm*>(Screen->Forms(I))) {
        Shown = true;
        EXPECT_EQ(F->LabelError->Caption(), QStringLiteral("Invalid axis"));
        EXPECT_EQ(F->TheCode, QStringLiteral("DRAW"));
        // Closing the dialog ends its modal loop; without this call Send would not return.
        F->Button2Click();
      }
  });
  // Blocks until the dialog closes. The timer was set beforehand because it has to fire inside
  // this call.
  TZuzExceptionForm::Send(QStringLiteral("DRAW"), EConvertError(QStringLiteral("Invalid axis")));
  EXPECT_TRUE(Shown);

  // With no hook Send must return without a dialog. The timer has already fired, so nothing would
  // close one. The form count of 0 also shows that the first dialog is gone.
  ZuzDownloadHook = nullptr;
  TZuzExceptionForm::Send(QStringLiteral("DRAW"), EConvertError(QStringLiteral("Invalid axis")));
  EXPECT_EQ(Screen->FormCount(), 0);
}

// Showing the dialog hands it, whole, to the program's translation.
TEST_F(ExceptionFormTest, ShowingHandsTheFormToTheTranslation)
{
  std::vector<TControl*> Handed;
  ZuzTranslateControlHook = [&](TControl* AControl, std::span<const TControl* const>) { Handed.push_back(AControl); };
  // The hook refers to the local Handed, so the guard removes it however the test ends.
  const auto Restore = qScopeGuard([] { ZuzTranslateControlHook = nullptr; });
  TZuzExceptionForm F;
  F.Show();
  // Exactly one entry is expected, the form itself; its child controls are not handed over one by
  // one.
  EXPECT_EQ(Handed, std::vector<TControl*>{&F});
}

TEST(ExceptionReport, WindowsVersionNamesAndThisSystemsVersion)
{
  // Platform 1 is the Windows 9x line and 2 the NT line. The service pack text " A" alone
  // separates 98 SE from 98. An unmatched version of platform 1 gives "Unknown", while platform 0
  // gives an empty name even for 6.1, which is Windows 7 on platform 2.
  const struct {
    int32_t Platform, Major, Minor;
    const char* CSD;
    const char* Name;
  } Cases[] = {{1, 4, 0, "", "Windows 95"},
               {1, 4, 10, " A", "Windows 98 SE"},
               {1, 4, 10, "", "Windows 98"},
               {1, 4, 90, "", "Windows ME"},
               {1, 5, 0, "", "Unknown"},
               {2, 4, 0, "", "Windows NT"},
               {2, 5, 0, "", "Windows 2000"},
               {2, 5, 1, "", "Windows XP"},
               {2, 6, 0, "", "Windows Vista"},
               {2, 6, 1, "", "Windows 7"},
               {2, 6, 3, "", "Windows 8"},
               {2, 10, 0, "", "Windows 10"},
               {0, 6, 1, "", ""}};
  for (const auto& C : Cases)
    EXPECT_EQ(WinVersionName(C.Platform, C.Major, C.Minor, QString::fromLatin1(C.CSD)), QString::fromLatin1(C.Name))
        << C.Platform << " " << C.Major << "." << C.Minor;
  // The numbers depend on the machine, so only the shape is matched; the pair of quotes must be
  // empty.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^Version: \\d+\\.\\d+ \"\" Build: \\d+$")).match(GetWinVersion()).hasMatch())
      << GetWinVersion().toStdString();
  EXPECT_EQ(PlatformString(), sizeof(void*) == 8 ? QStringLiteral(" 64bit") : QStringLiteral(" 32bit"));
  // A blank must become %20 and not '+', because QUrlQuery does not turn a '+' back into a blank.
  EXPECT_EQ(ReportQueryValue(QStringLiteral("a&b#c=d e")), QStringLiteral("a%26b%23c%3Dd%20e"));
}

namespace {
// The report dialog Send shows, once it is on the screen; nullptr before.
TZuzExceptionForm* ShownReport()
{
  for (int32_t I = 0; I < Screen->FormCount(); ++I)
    if (auto* F = dynamic_cast<TZuzExceptionForm*>(Screen->Forms(I))) {
      // Framed and given the keyboard by the window manager.
      QWidget* W = F->WidgetOrNull();
      // A form that exists but is not ready yet counts as absent, so WaitForReport goes on
      // polling. Input sent before the window is active could go elsewhere.
      return W && XFramed(W) && W->isActiveWindow() ? F : nullptr;
    }
  return nullptr;
}

// The centre in screen coordinates, halves rounded down: a 75 x 25 control gives (37, 12) from its
// corner. The steps below call it inside OnMain.
QPoint Middle(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

// Sends a report of an axis error as the chart panel does, from the main
// loop that RunUserSteps keeps running; Returned is set once Send returns.
void SendOnceTheLoopRuns(bool& Returned)
{
  // The callback stays inside Send for as long as the dialog is open, so the caller's Returned
  // must live until the dialog has closed.
  QTimer::singleShot(0, [&Returned] {
    TZuzExceptionForm::Send(QStringLiteral("DRAW"), EConvertError(QStringLiteral("Invalid axis")));
    Returned = true;
  });
}

// The report once it is on the screen; nullptr (and a failure) when it
// does not come.
TZuzExceptionForm* WaitForReport(TXUser& User)
{
  TZuzExceptionForm* F = nullptr;
  // The condition stores each lookup in F, so after a wait without success F is nullptr and the
  // callers leave their steps.
  User.WaitFor([&] { return (F = ShownReport()) != nullptr; }, "the report on the screen");
  return F;
}

// Style is a set of bits, so bold is found also when combined with other styles.
bool IsBold(const TLabel* L) { return L->Font()->Style() & FontStyleBit(fsBold); }
} // namespace

TEST_F(ExceptionFormTest, AUserSendsTheReportWithTheMouse)
{
  FATHOMIX_UNDER_X();
  QStringList Opened;
  ZuzURLOpener = [&](const String& URL) {
    Opened << URL;
    return true;
  };
  bool Returned = false;
  SendOnceTheLoopRuns(Returned);
  // The steps read the form only inside OnMain or a WaitFor condition; new checks should do the
  // same.
  RunUserSteps([&](TXUser& User) {
    TZuzExceptionForm* F = WaitForReport(User);
    if (!F)
      return;
    User.OnMain([&] {
      EXPECT_TRUE(F->Caption().endsWith(QStringLiteral(" Exception"))) << F->Caption().toStdString();
      EXPECT_EQ(F->BorderStyle(), bsDialog);
      EXPECT_EQ(F->ClientWidth(), 439);
      EXPECT_EQ(F->ClientHeight(), 203);
      const struct {
        const TControl* Control;
        const char* Caption;
      } Captions[] = {
          {F->Button1, "&Submit"},
          {F->Button2, "&Close"},
          {F->Label1, "Our sincere apologies, an exception has happened in our software."},
          {F->Label2, "Please click the Submit button to add this incident to our online database. "},
          {F->Label3, "Error:"},
          {F->Label5, "&email:"},
          {F->Label6, "&Comments:"},
          {F->Label7, "Optional information:"},
          {F->LabelError, "Invalid axis"},
          {F->LabelServer, ""},
      };
      for (const auto& C : Captions)
        EXPECT_EQ(C.Control->Caption(), QString::fromUtf8(C.Caption));
      // Return presses the default button and Escape the cancel button, which the keyboard test
      // below relies on.
      EXPECT_TRUE(F->Button1->Default());
      EXPECT_FALSE(F->Button1->Cancel());
      EXPECT_TRUE(F->Button2->Cancel());
      EXPECT_FALSE(F->Button2->Default());
      // The casts give the list one element type; a mixed list of button, edit and memo pointers
      // could not be deduced.
      for (const TControl* C : {static_cast<const TControl*>(F->Button1), static_cast<const TControl*>(F->Button2),
                                static_cast<const TControl*>(F->Email), static_cast<const TControl*>(F->MemoComments)})
        EXPECT_TRUE(C->Enabled()) << C->Name().toStdString();
      EXPECT_FALSE(F->Panel1->Visible());
      EXPECT_TRUE(F->PanelMain->Visible());
      for (const TLabel* L : {F->Label1, F->Label3, F->Label7})
        EXPECT_TRUE(IsBold(L)) << L->Caption().toStdString();
      EXPECT_FALSE(IsBold(F->Label2));
      EXPECT_TRUE(F->LabelError->WordWrap());
      EXPECT_EQ(F->LabelServer->Font()->Color(), clRed);
      EXPECT_EQ(F->Label4->Font()->Color(), clBlue);
      EXPECT_TRUE(F->Label4->Font()->Style() & FontStyleBit(fsUnderline));
      EXPECT_EQ(F->Label4->Cursor(), crHandPoint);
    });
    // The support site's link opens it.
    User.Click(User.OnMain([&] { return Middle(F->Label4); }));
    // A click takes effect only when the main loop handles it, so each one is followed by a wait
    // for its result.
    User.WaitFor([&] { return Opened.size() == 1; }, "the support site opened");
    // The first press only asks for the optional information.
    User.Click(User.OnMain([&] { return Middle(F->Button1); }));
    if (!User.WaitFor([&] { return F->Panel1->Visible(); }, "the optional information shown"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(URLs.isEmpty());
      EXPECT_FALSE(F->PanelMain->Visible());
      EXPECT_EQ(F->Button1->Caption(), QStringLiteral("&Send"));
      EXPECT_TRUE(F->Email->Focused()) << "no address known: the user types one first";
    });
    // Typed without a click, since the address field already has the focus; the comments field has
    // to be clicked first.
    User.Type(QStringLiteral("surveyor@ship.example"));
    User.Click(User.OnMain([&] { return Middle(F->MemoComments); }));
    User.Type(QStringLiteral("while zooming"));
    User.Click(User.OnMain([&] { return Middle(F->Button1); }));
    // Both conditions are needed: the hook records the address before the answer is judged, so the
    // caption changes a little later.
    if (!User.WaitFor([&] { return !URLs.isEmpty() && !F->LabelServer->Caption().isEmpty(); }, "the report sent"))
      return;
    User.OnMain([&] {
      // A failed ASSERT leaves only this lambda; the steps after it still run and close the
      // dialog.
      ASSERT_EQ(URLs.size(), 1);
      const QUrlQuery Q = QueryOf(URLs[0]);
      EXPECT_EQ(Q.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), QStringLiteral("surveyor@ship.example"));
      EXPECT_EQ(Q.queryItemValue(QStringLiteral("comments"), QUrl::FullyDecoded), QStringLiteral("while zooming"));
      EXPECT_EQ(Q.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded), QStringLiteral("Invalid axis"));
      EXPECT_EQ(F->LabelServer->Caption(), QStringLiteral("Thanks for Your Help"));
      EXPECT_FALSE(F->Button1->Visible());
      EXPECT_EQ(RememberedEmail(), QStringLiteral("surveyor@ship.example"));
    });
    User.Click(User.OnMain([&] { return Middle(F->Button2); }));
    // Waiting here keeps Returned alive until the timer callback has set it.
    User.WaitFor([&] { return Returned; }, "the report closed");
  });
  // The opener refers to the local Opened, so it is removed before the ASSERT below can leave the
  // test.
  ZuzURLOpener = nullptr;
  ASSERT_EQ(Opened.size(), 1);
  EXPECT_TRUE(Opened[0].startsWith(QStringLiteral("http"))) << Opened[0].toStdString();
}

TEST_F(ExceptionFormTest, ReturnAsksForTheInformationAndEscapeClosesUnsent)
{
  FATHOMIX_UNDER_X();
  // A known address moves the first focus from the address field to the comments.
  SetRememberedEmail(QStringLiteral("old@ship.example"));
  bool Returned = false;
  SendOnceTheLoopRuns(Returned);
  RunUserSteps([&](TXUser& User) {
    TZuzExceptionForm* F = WaitForReport(User);
    if (!F)
      return;
    User.Key(QStringLiteral("Return"));
    if (!User.WaitFor([&] { return F->Panel1->Visible(); }, "the optional information shown"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(F->Email->Text(), QStringLiteral("old@ship.example"));
      EXPECT_TRUE(F->MemoComments->Focused()) << "the address is known: the comments come next";
    });
    // The comments field has the focus here, and Escape must still reach the cancel button.
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return Returned; }, "the report closed");
  });
  EXPECT_TRUE(URLs.isEmpty());
  // Closing without sending leaves the stored address alone.
  EXPECT_EQ(RememberedEmail(), QStringLiteral("old@ship.example"));
}
