#include "chart/core/ZuzExceptionForm.h"

#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {
// A download hook that records what it was asked for and answers Reply.
class ExceptionFormTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TImageChart>(); // the chart library and the GUI application
    Saved = ZuzDownloadHook;
    ZuzDownloadHook = [this](const String& URL, TStream* S, bool, const TZuzProgress&) {
      URLs << URL;
      const QByteArray B = Reply.toUtf8();
      S->WriteBuffer(B.constData(), int32_t(B.size()));
      return Code;
    };
    ZuzSaveStringOption(QStringLiteral("ExceptionServer"), QStringLiteral("https://reports.example/"));
    ZuzSaveStringOption(QStringLiteral("ExceptionEmail"), String());
  }
  void TearDown() override { ZuzDownloadHook = Saved; }

  std::unique_ptr<TImageChart> Chart;
  decltype(ZuzDownloadHook) Saved;
  QStringList URLs;
  String Reply = QStringLiteral("OK 17");
  int32_t Code = 0;
};

QUrlQuery QueryOf(const String& URL) { return QUrlQuery(QUrl(URL)); }
} // namespace

TEST_F(ExceptionFormTest, OnlyTheSecondSubmitSendsEveryFieldEncoded)
{
  TZuzExceptionForm F;
  F.TheCode = QStringLiteral("DRAW");
  F.TheMessage = QStringLiteral("Axis & title #2 = bad");
  F.TheClassName = QStringLiteral("ChartException");
  F.Button1Click();
  EXPECT_TRUE(URLs.isEmpty());
  EXPECT_TRUE(F.Panel1->Visible());
  EXPECT_FALSE(F.PanelMain->Visible());
  EXPECT_EQ(F.Button1->Caption(), ZuzMsg_ExceptionSend);
  F.Email->SetText(QStringLiteral(" surveyor@ship.example "));
  F.MemoComments->SetText(QStringLiteral("while zooming\nat 3 m & more"));
  F.Button1Click();
  ASSERT_EQ(URLs.size(), 1);
  EXPECT_FALSE(F.Button1->Visible());
  EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerCaption);
  const QUrl U(URLs[0]);
  EXPECT_EQ(U.host(), QStringLiteral("reports.example"));
  EXPECT_EQ(U.path(), QStringLiteral("/exceptions/add.php"));
  EXPECT_TRUE(U.fragment().isEmpty()) << "a '#' in a text cut the address";
  const QUrlQuery Q = QueryOf(URLs[0]);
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
  EXPECT_EQ(Q.queryItems().size(), 11) << "no forged fields";
  // The options file keeps a value without its surrounding blanks.
  EXPECT_EQ(ReadEmailRegistry(), QStringLiteral("surveyor@ship.example"));
}

TEST_F(ExceptionFormTest, EmptyAddressIsLeftOutButStoredAndFilledInNextTime)
{
  ZuzSaveStringOption(QStringLiteral("ExceptionEmail"), QStringLiteral("old@ship.example"));
  {
    TZuzExceptionForm F;
    F.Button1Click();
    EXPECT_EQ(F.Email->Text(), QStringLiteral("old@ship.example"));
    F.Email->SetText(String());
    F.Button1Click();
  }
  ASSERT_EQ(URLs.size(), 1);
  EXPECT_FALSE(QueryOf(URLs[0]).hasQueryItem(QStringLiteral("email")));
  EXPECT_FALSE(QueryOf(URLs[0]).hasQueryItem(QStringLiteral("comments")));
  EXPECT_TRUE(ReadEmailRegistry().isEmpty());
}

TEST_F(ExceptionFormTest, AnAnswerOtherThanOKOrNoServiceShowsTheServerError)
{
  // A download that failed part way: what arrived is no receipt.
  Code = 7;
  {
    TZuzExceptionForm F;
    F.Button1Click();
    F.Button1Click();
    EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerError);
  }
  Code = 0;
  Reply = QStringLiteral("FAILED");
  {
    TZuzExceptionForm F;
    F.Button1Click();
    F.Button1Click();
    EXPECT_EQ(F.LabelServer->Caption(), ZuzMsg_ServerError);
  }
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
    for (int32_t I = 0; I < Screen->FormCount(); ++I)
      if (auto* F = dynamic_cast<TZuzExceptionForm*>(Screen->Forms(I))) {
        Shown = true;
        EXPECT_EQ(F->LabelError->Caption(), QStringLiteral("Invalid axis"));
        EXPECT_EQ(F->TheCode, QStringLiteral("DRAW"));
        F->Button2Click();
      }
  });
  TZuzExceptionForm::Send(QStringLiteral("DRAW"), EConvertError(QStringLiteral("Invalid axis")));
  EXPECT_TRUE(Shown);

  ZuzDownloadHook = nullptr;
  TZuzExceptionForm::Send(QStringLiteral("DRAW"), EConvertError(QStringLiteral("Invalid axis")));
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST(ExceptionReport, WindowsVersionNamesAndThisSystemsVersion)
{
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
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^Version: \\d+\\.\\d+ \"\" Build: \\d+$")).match(GetWinVersion()).hasMatch())
      << GetWinVersion().toStdString();
  EXPECT_EQ(PlatformString(), sizeof(void*) == 8 ? QStringLiteral(" 64bit") : QStringLiteral(" 32bit"));
  EXPECT_EQ(ReportQueryValue(QStringLiteral("a&b#c=d e")), QStringLiteral("a%26b%23c%3Dd%20e"));
}
