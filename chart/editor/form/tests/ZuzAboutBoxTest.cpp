// The library's information box: its texts, and the update check against
// a stub download hook (no hook, no server, an answer without "OK", the
// same, an older and a newer version, an address that is not http or
// https); the update link opens only its own web address.
#include "chart/core/ChartCoreInit.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/form/ZuzAboutBox.h"
#include "platform/Bitmap.h"
#include "platform/GraphicControls.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QImage>
#include <QWidget>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

class ZuzAboutBoxTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    InitializeChartCore();
    QFile::remove(ZuzEditorOptionsFile());
    OldHook = ZuzDownloadHook;
    OldOpener = ZuzURLOpener;
    ZuzURLOpener = [this](const String& URL) {
      Opened.push_back(URL);
      return true;
    };
  }
  void TearDown() override
  {
    ZuzDownloadHook = OldHook;
    ZuzURLOpener = OldOpener;
    QFile::remove(ZuzEditorOptionsFile());
  }
  // The hook answers Answer (nullopt: fails) and notes the addresses.
  void Serve(std::optional<QByteArray> Answer)
  {
    ZuzDownloadHook = [this, Answer](const String& URL, TStream* Stream, bool, const TZuzProgress&) {
      Requests.push_back(URL);
      if (!Answer)
        return 404;
      Stream->WriteBuffer(Answer->constData(), Answer->size());
      return 0;
    };
  }
  decltype(ZuzDownloadHook) OldHook;
  decltype(ZuzURLOpener) OldOpener;
  std::vector<String> Requests;
  std::vector<String> Opened;
};

TEST_F(ZuzAboutBoxTest, ShowsItsTextsAndStartsTheCheckTimer)
{
  TZuzAboutForm Box(nullptr);
  EXPECT_TRUE(Box.Caption().startsWith(QStringLiteral("About ")));
  EXPECT_TRUE(Box.LabelVersion->Caption().contains(QLatin1String(ZuzLibraryVersion)));
  EXPECT_EQ(Box.LabelCopy->Caption(), ZuzMsg_Copyright);
  EXPECT_TRUE(Box.LabelUpdate->Caption().isEmpty());
  EXPECT_TRUE(Box.Timer1->Enabled());
  EXPECT_EQ(Box.Timer1->Interval(), 200u);
  Box.Labelwww->OnClick(Box.Labelwww);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_TRUE(Opened[0].startsWith(QStringLiteral("https://")));
}

// The box's frame and its links as a user meets them: a centred dialog,
// the version after "About", a blue underlined site link with its hint, a
// red bold underlined update line, and Close both default and cancel.
TEST_F(ZuzAboutBoxTest, TheBoxsFrameLinksAndCloseButton)
{
  TZuzAboutForm Box(nullptr);
  EXPECT_EQ(Box.Caption(), QStringLiteral("About ") + Box.LabelVersion->Caption());
  EXPECT_EQ(Box.ClientWidth(), 454);
  EXPECT_EQ(Box.ClientHeight(), 350);
  EXPECT_EQ(Box.Position(), poScreenCenter);
  EXPECT_EQ(Box.BorderStyle(), bsDialog);
  EXPECT_TRUE(Box.KeyPreview());
  EXPECT_FALSE(Box.DoubleBuffered());
  EXPECT_EQ(Box.LabelVersion->Font()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(Box.LabelVersion->Font()->Height(), -11);
  EXPECT_EQ(Box.Labelwww->Font()->Color(), clBlue);
  EXPECT_EQ(Box.Labelwww->Font()->Style(), FontStyleBit(fsUnderline));
  EXPECT_EQ(Box.Labelwww->Cursor(), crHandPoint);
  EXPECT_EQ(Box.Labelwww->Hint(), QStringLiteral("Visit our Web site !"));
  EXPECT_EQ(Box.LabelUpdate->Font()->Color(), clRed);
  EXPECT_EQ(Box.LabelUpdate->Font()->Style(), FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
  EXPECT_EQ(Box.LabelUpdate->Cursor(), crHandPoint);
  EXPECT_EQ(Box.LabelUpdate->Hint(), QStringLiteral("Click to download"));
  EXPECT_EQ(Box.BClose->Caption(), QStringLiteral("Close"));
  EXPECT_TRUE(Box.BClose->Default());
  EXPECT_TRUE(Box.BClose->Cancel());
  EXPECT_EQ(Box.BClose->ModalResult(), mrCancel);
}

TEST_F(ZuzAboutBoxTest, PictureFillsTheBevelAndNothingCoversIt)
{
  TZuzAboutForm Box(nullptr);
  const TRect Picture = Box.Image1->BoundsRect();
  EXPECT_EQ(Picture.Width(), 431);
  EXPECT_EQ(Picture.Height(), 257);
  EXPECT_TRUE(Box.Image1->Visible());
  TBitmap* Shown = Box.Image1->Picture()->Bitmap();
  EXPECT_EQ(Shown->Width(), 431);
  EXPECT_EQ(Shown->Height(), 257);
  const TRect Bevel = Box.Bevel1->BoundsRect();
  EXPECT_TRUE(Bevel.Left < Picture.Left && Bevel.Top < Picture.Top && Picture.Right < Bevel.Right &&
              Picture.Bottom < Bevel.Bottom);
  const TRect Client{0, 0, Box.ClientWidth(), Box.ClientHeight()};
  for (int32_t I = 0; I < Box.ControlCount(); ++I) {
    TControl* C = Box.Controls(I);
    const TRect R = C->BoundsRect();
    SCOPED_TRACE(C->ClassName().toStdString());
    EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= Client.Right && R.Bottom <= Client.Bottom);
    if (C != Box.Image1 && C != Box.Bevel1) {
      EXPECT_TRUE(R.Bottom <= Bevel.Top || R.Top >= Bevel.Bottom || R.Right <= Bevel.Left || R.Left >= Bevel.Right);
    }
  }
  // On the screen the picture stands out from the box's face.
  Box.Show();
  const QImage Shot = Box.Handle()->grab().toImage();
  const QColor Face(Shot.pixel(Box.ClientWidth() - 3, Box.ClientHeight() - 3));
  int Samples = 0;
  int Differing = 0;
  for (int Y = Picture.Top + 2; Y < Picture.Bottom - 2; Y += 16)
    for (int X = Picture.Left + 2; X < Picture.Right - 2; X += 16, ++Samples)
      Differing += QColor(Shot.pixel(X, Y)) != Face;
  EXPECT_EQ(Differing, Samples);
}

TEST_F(ZuzAboutBoxTest, UpdateCheckOffersOnlyANewerVersionAtAWebAddress)
{
  struct Row {
    const char* Name;
    bool Hook;
    const char* Server;
    std::optional<QByteArray> Answer;
    const char* Label; // empty: no update shown
    // Given back by UpdateAvailable: line 2 of every answer that starts
    // with "OK", whether or not an update is offered.
    const char* Version;
  };
  const Row Rows[] = {
      {"no hook", false, "https://updates.example", QByteArray("OK\n2099.1.1\nhttps://get.example/new"), "", ""},
      {"no server configured", true, "", QByteArray("OK\n2099.1.1\nhttps://get.example/new"), "", ""},
      {"download fails", true, "https://updates.example", std::nullopt, "", ""},
      {"no OK", true, "https://updates.example", QByteArray("ERROR\n2099.1.1\nhttps://get.example/new"), "", ""},
      {"same version", true, "https://updates.example",
       QByteArray("OK\n") + ZuzLibraryVersion + "\nhttps://get.example/new", "", ZuzLibraryVersion},
      {"older version", true, "https://updates.example", QByteArray("OK\n2020.9.9\nhttps://get.example/old"), "",
       "2020.9.9"},
      {"newer version", true, "https://updates.example/", QByteArray("OK\n2099.1.1\r\nhttps://get.example/new\n"),
       "Update v2099.1.1 available", "2099.1.1"},
      {"newer build", true, "https://updates.example", QByteArray("OK\n2026.1.60\nhttp://get.example/b"),
       "Update v2026.1.60 available", "2026.1.60"},
      {"not a web link", true, "https://updates.example", QByteArray("OK\n2099.1.1\nfile:///etc/passwd"), "",
       "2099.1.1"},
      {"a command", true, "https://updates.example", QByteArray("OK\n2099.1.1\nrm -rf /"), "", "2099.1.1"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Requests.clear();
    Opened.clear();
    ZuzSaveStringOption(QStringLiteral("ExceptionServer"), QString::fromLatin1(R.Server));
    if (R.Hook)
      Serve(R.Answer);
    else
      ZuzDownloadHook = nullptr;
    TZuzAboutForm Box(nullptr);
    Box.Timer1Timer();
    EXPECT_FALSE(Box.Timer1->Enabled()) << "the check runs once";
    EXPECT_EQ(Box.LabelUpdate->Caption(), QString::fromLatin1(R.Label));
    EXPECT_EQ(Box.UpdateURL.isEmpty(), *R.Label == '\0');
    if (!R.Hook || !*R.Server) {
      EXPECT_TRUE(Requests.empty()) << "nobody is asked";
    } else {
      ASSERT_EQ(Requests.size(), 1u);
      EXPECT_EQ(Requests[0], QStringLiteral("https://updates.example/exceptions/latest.php?ide=D24&prod=1&sub=2"));
    }
    Box.LabelUpdate->OnClick(Box.LabelUpdate);
    if (*R.Label) {
      ASSERT_EQ(Opened.size(), 1u);
      EXPECT_EQ(Opened[0], Box.UpdateURL);
    } else {
      EXPECT_TRUE(Opened.empty());
    }
    String Version = QStringLiteral("stale");
    String Address = QStringLiteral("stale");
    Box.UpdateAvailable(Version, Address);
    EXPECT_EQ(Version, QString::fromLatin1(R.Version));
    EXPECT_EQ(Address, Box.UpdateURL);
  }
}

// As a user meets it: the box shown modally finds the newer version on
// its own timer; a click on the update line opens its address, a click on
// the web address the maker's site, and Escape closes the box.
TEST_F(ZuzAboutBoxTest, TheUserFollowsTheLinksAndClosesTheBoxWithEscapeUnderX)
{
  FATHOMIX_UNDER_X();
  ZuzSaveStringOption(QStringLiteral("ExceptionServer"), QStringLiteral("https://updates.example"));
  Serve(QByteArray("OK\n2099.1.1\nhttps://get.example/new\n"));
  TZuzAboutForm* Shown = nullptr;
  ZuzShowAboutForm = [&](TZuzAboutForm* Box) {
    Shown = Box;
    Box->ShowModal();
    Shown = nullptr;
  };
  const auto Restore = qScopeGuard([] { ZuzShowAboutForm = nullptr; });
  // Shown from the event loop the user's steps run beside.
  QTimer::singleShot(0, [] { ZuzShowAboutBox(String(), String(), String()); });
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Shown && XFramed(Shown->Handle()) && !Shown->LabelUpdate->Caption().isEmpty(); },
                      "the box shown with its update line"))
      return;
    EXPECT_EQ(User.OnMain([&] { return Shown->LabelUpdate->Caption(); }), QStringLiteral("Update v2099.1.1 available"));
    const auto Centre = [&](TLabel* L) {
      return User.OnMain([&] { return L->ClientToScreen(TPoint{5, L->Height() / 2}); });
    };
    const TPoint Update = Centre(Shown->LabelUpdate);
    User.Click(QPoint(Update.X, Update.Y));
    if (!User.WaitFor([&] { return Opened.size() == 1; }, "the update address opened"))
      return;
    const TPoint Site = Centre(Shown->Labelwww);
    User.Click(QPoint(Site.X, Site.Y));
    if (!User.WaitFor([&] { return Opened.size() == 2; }, "the maker's site opened"))
      return;
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return Shown == nullptr; }, "the box closed by Escape");
  });
  ASSERT_EQ(Opened.size(), 2u);
  EXPECT_EQ(Opened[0], QStringLiteral("https://get.example/new"));
  EXPECT_EQ(Opened[1], TZuzAboutForm(nullptr).Labelwww->Caption());
}

TEST_F(ZuzAboutBoxTest, SecondShowingAfterStartUpDoesNothing)
{
  int Shown = 0;
  ZuzShowAboutForm = [&](TZuzAboutForm*) { ++Shown; };
  const auto Restore = qScopeGuard([] { ZuzShowAboutForm = nullptr; });
  ZuzShowAboutBox2();
  ZuzShowAboutBox2();
  EXPECT_EQ(Shown, 1);
  ZuzShowAboutBox(QStringLiteral("a"), QString(), QString());
  EXPECT_EQ(Shown, 2);
}

// The one-shot showing belongs to a run of the program: once the library
// is shut down, the first call shows nothing either. Each case in a fresh
// process, whose first call has not yet been spent; without the shut-down
// the fresh process shows the box once.
TEST_F(ZuzAboutBoxTest, ShutDownSpendsTheFirstShowing)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool ShutDown : {false, true}) {
    SCOPED_TRACE(ShutDown ? "shut down first" : "not shut down");
    EXPECT_EXIT(
        {
          int Shown = 0;
          ZuzShowAboutForm = [&Shown](TZuzAboutForm*) { ++Shown; };
          if (ShutDown)
            FinalizeZuzAboutBox();
          ZuzShowAboutBox2();
          std::_Exit(Shown);
        },
        ::testing::ExitedWithCode(ShutDown ? 0 : 1), "");
  }
}

} // namespace
