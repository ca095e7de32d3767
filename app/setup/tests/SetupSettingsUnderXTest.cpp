// The settings under the set-up grid as the operator works them on a real
// display: typed numbers stored when the field is left, the history length
// pulled back to 1440 with its message, the sound velocity judged once the
// typing has settled, and the sample interval chosen from its list, which
// opens when the operator types into it.
#include "app/setup/MDISetup.h"

#include "app/core/CoreData.h"
#include "app/core/tests/CoreFixture.h"
#include "app/core/tests/PortTestSupport.h"
#include "app/setup/tests/SetupTestHost.h"
#include "app/windows/QvNumEdit.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window's wait: the ticks of 55 ms pass with the messages handled,
// so keys typed meanwhile reach the screen inside it.
class TWaitingSetupHost : public TTestSetupHost {
public:
  using TTestSetupHost::TTestSetupHost;
  void Delay(int32_t Ticks) override
  {
    TTestSetupHost::Delay(Ticks);
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < Ticks * 55)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  void ProcessMessages() override { QApplication::processEvents(); }
};

} // namespace

TEST(SetupSettingsUnderX, TheOperatorTypesAndChoosesTheSettings)
{
  FATHOMIX_UNDER_X();
  EnsureApplication();
  std::unique_ptr<TCoreData> Core = MakeCore({0, 1, 2});
  TWaitingSetupHost Host(Core.get());
  auto* Screen = new TMDISetup(Host);
  Screen->Show();
  TCoreData& C = *Core;
  RunUserSteps([&](TXUser& User) {
    QWidget* W = Screen->Handle();
    if (!User.WaitFor([&] { return XFramed(W); }, "the set-up screen on the screen", 20000))
      return;
    const auto Centre = [&](TControl* Control) {
      return User.OnMain([&] { return Control->Handle()->mapToGlobal(Control->Handle()->rect().center()); });
    };
    // Into a field, its old text selected and replaced, then Tab out.
    const auto Enter = [&](TWinControl* Field, const char* Text) {
      User.Click(Centre(Field));
      User.WaitFor([&] { return Field->Focused(); }, "the field's focus");
      User.Key(QStringLiteral("End"));
      User.Key(QStringLiteral("shift+Home"));
      User.Type(QString::fromLatin1(Text));
    };

    // More history than is kept: leaving the field says so and stores 1440.
    TQvNumEdit* History = User.OnMain([&] { return Screen->QvNumEdit(6); });
    Enter(History, "2000");
    User.WaitFor([&] { return History->Text() == QLatin1String("2000"); }, "2000 typed");
    User.Key(QStringLiteral("Tab"));
    User.WaitFor([&] { return !Host.Messages.empty(); }, "the history message");
    User.OnMain([&] {
      EXPECT_EQ(Host.Messages,
                std::vector<String>{QStringLiteral("Error: Max Viewable Point value can't be greater than 1440.")});
      EXPECT_EQ(C.Maximum_View_Points, 1440);
      EXPECT_EQ(History->Text(), QStringLiteral("1440"));
    });

    // The latitude sets the normal gravity: 9.780318 at the equator, times
    // 1.0053024 at the pole.
    TQvNumEdit* Latitude = User.OnMain([&] { return Screen->QvNumEdit(3); });
    const struct {
      const char* Typed;
      double Latitude, Gravity;
    } Latitudes[] = {{"90", 90, 9.780318 * 1.0053024}, {"0", 0, 9.780318}};
    for (const auto& L : Latitudes) {
      SCOPED_TRACE(L.Typed);
      Enter(Latitude, L.Typed);
      User.Key(QStringLiteral("Tab"));
      User.WaitFor([&] { return !Latitude->Focused(); }, "the latitude left");
      User.OnMain([&] {
        EXPECT_EQ(C.Local_Latitude, L.Latitude);
        EXPECT_DOUBLE_EQ(C.g0_value, L.Gravity);
      });
    }

    // The sound velocity is judged once the typing has settled: a speed
    // from 1300 to 1700 or "Measured" stays, anything else becomes 1500.
    const struct {
      const char* Typed;
      const char* Kept;
    } Velocities[] = {{"1600", "1600"}, {"1250", "1500"}, {"Measured", "Measured"}};
    for (const auto& V : Velocities) {
      SCOPED_TRACE(V.Typed);
      Enter(Screen->ComboBox1, V.Typed);
      User.WaitFor(
          [&] { return C.SV_Value == QLatin1String(V.Kept) && Screen->ComboBox1->Text() == QLatin1String(V.Kept); },
          "the sound velocity stored", 30000);
    }

    // The sample interval from its list: the first item, 250 ms, runs the
    // profiling instrument at rate 4.
    User.Click(Centre(Screen->ComboBox2));
    User.WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, "the interval list");
    User.Key(QStringLiteral("Home"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return C.Kirvo_Rate == QLatin1String("250"); }, "the interval stored");
    User.OnMain([&] { EXPECT_EQ(C.Rate, QStringLiteral("4")); });

    // Typing into the closed list opens it, on the first item the typed
    // figure begins: 500 ms, rate 2.
    User.WaitFor([] { return QApplication::activePopupWidget() == nullptr; }, "the interval list closed");
    User.WaitFor([&] { return Screen->ComboBox2->Focused(); }, "the interval list's focus");
    User.Type(QStringLiteral("5"));
    User.WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, "the list opened by typing");
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return C.Kirvo_Rate == QLatin1String("500"); }, "the typed interval stored");
    User.OnMain([&] { EXPECT_EQ(C.Rate, QStringLiteral("2")); });
  });
  delete Screen;
}
