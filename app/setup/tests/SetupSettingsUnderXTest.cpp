// The settings under the set-up grid as the operator works them on a real
// display: typed numbers stored when the field is left, the history length
// pulled back to 1440 with its message, the sound velocity judged once the
// typing has settled, and the sample interval chosen from its list, which
// opens when the operator types into it; the keys a number field takes and
// refuses, and the pointer crossing the fields.
#include "app/setup/MDISetup.h"

#include "app/core/CoreData.h"
#include "app/core/tests/CoreFixture.h"
#include "app/core/tests/PortTestSupport.h"
#include "app/setup/tests/SetupTestHost.h"
#include "app/windows/QvNumEdit.h"
#include "app/core/SetupScreen.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridSpin.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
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

// The set-up screen over a core with slots 0 to 2 fitted, shown on the
// display; freed with this.
struct TScreenUnderX {
  TScreenUnderX() : Core(MakeCore({0, 1, 2})), Host(Core.get()), Screen(new TMDISetup(Host)) { Screen->Show(); }
  ~TScreenUnderX() { delete Screen; }
  // Waits for the window manager to frame the screen.
  bool Framed(TXUser& User) const
  {
    return User.WaitFor([this] { return XFramed(Screen->Handle()); }, "the set-up screen on the screen", 20000);
  }

  std::unique_ptr<TCoreData> Core;
  TWaitingSetupHost Host;
  TMDISetup* Screen;
};

// The middle of a control on the screen.
QPoint Centre(TXUser& User, TControl* Control)
{
  return User.OnMain([&] { return Control->Handle()->mapToGlobal(Control->Handle()->rect().center()); });
}

} // namespace

TEST(SetupSettingsUnderX, TheOperatorTypesAndChoosesTheSettings)
{
  FATHOMIX_UNDER_X();
  EnsureApplication();
  TScreenUnderX X;
  TMDISetup* Screen = X.Screen;
  TWaitingSetupHost& Host = X.Host;
  TCoreData& C = *X.Core;
  RunUserSteps([&](TXUser& User) {
    if (!X.Framed(User))
      return;
    const auto Centre = [&User](TControl* Control) { return ::Centre(User, Control); };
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
}

// The numeric fields under real keys: digits, one decimal separator where
// the field has decimals, Backspace, and the minus key turning the sign
// with the caret; every other character typed, Ctrl chords included, does
// nothing. The pointer passing over a field tells its enter and leave
// events.
TEST(SetupSettingsUnderX, TheNumberFieldsTakeDigitsTheSeparatorAndTheSign)
{
  FATHOMIX_UNDER_X();
  EnsureApplication();
  TScreenUnderX X;
  TMDISetup* Screen = X.Screen;
  TQvNumEdit* Latitude = Screen->QvNumEdit(3); // 3 decimals
  TQvNumEdit* Pressure = Screen->QvNumEdit(4); // no decimals
  std::vector<String> Crossings;
  for (TQvNumEdit* F : {Latitude, Pressure}) {
    F->OnMouseEnter = [&Crossings, F](TObject*) { Crossings.push_back(F->Name() + QStringLiteral(" enter")); };
    F->OnMouseLeave = [&Crossings, F](TObject*) { Crossings.push_back(F->Name() + QStringLiteral(" leave")); };
  }
  RunUserSteps([&](TXUser& User) {
    if (!X.Framed(User))
      return;
    const auto Centre = [&User](TControl* Control) { return ::Centre(User, Control); };
    struct TCase {
      const char* Name;
      TQvNumEdit* Field;
      const char* Keys; // xdotool key names, one after another
      const char* Want;
      int32_t Caret;
    };
    const TCase Cases[] = {
        {"digits and a separator", Latitude, "1 2 period 5", "12.5", 4},
        {"a second separator", Latitude, "1 period 2 period 3", "1.23", 4},
        {"no separator without decimals", Pressure, "1 2 period 5", "125", 3},
        {"minus puts the sign in front, the caret moves right", Latitude, "1 2 period 5 Left minus", "-12.5", 4},
        {"minus again takes it off, the caret moves left", Latitude, "1 2 period 5 minus minus", "12.5", 4},
        {"keypad minus and digits", Latitude, "KP_7 KP_Subtract", "-7", 2},
        {"Backspace", Pressure, "1 2 3 BackSpace", "12", 2},
        {"letters, blanks, plus and comma", Latitude, "4 a space plus comma e", "4", 1},
        {"Ctrl chords and Alt chords", Pressure, "8 ctrl+a ctrl+v ctrl+z alt+f 9", "89", 2},
    };
    for (const TCase& C : Cases) {
      SCOPED_TRACE(C.Name);
      User.Click(Centre(C.Field));
      User.WaitFor([&] { return C.Field->Focused(); }, "the field's focus");
      // The old text selected and typed over.
      User.Key(QStringLiteral("End"));
      User.Key(QStringLiteral("shift+Home"));
      User.Key(QStringLiteral("BackSpace"));
      User.WaitFor([&] { return C.Field->Text().isEmpty(); }, "the field emptied");
      for (const QString& K : QString::fromLatin1(C.Keys).split(QLatin1Char(' ')))
        User.Key(K);
      User.WaitFor([&] { return C.Field->Text() == QLatin1String(C.Want); }, C.Name);
      User.OnMain([&] {
        EXPECT_EQ(C.Field->Text().toStdString(), C.Want);
        EXPECT_EQ(C.Field->SelStart(), C.Caret);
      });
    }

    // The pointer over one field, then the other, then away.
    const QPoint Away = Centre(Screen->ResetPrefix);
    User.Move(Away);
    // The leave of the field the last click was in comes first.
    QThread::msleep(300);
    User.OnMain([&] { Crossings.clear(); });
    User.Move(Centre(Latitude));
    User.WaitFor([&] { return !Crossings.empty(); }, "the latitude entered");
    User.Move(Centre(Pressure));
    User.Move(Away);
    User.WaitFor([&] { return Crossings.size() >= 4; }, "the pressure left");
    User.OnMain([&] {
      EXPECT_EQ(Crossings,
                (std::vector<String>{QStringLiteral("QvNumEdit3 enter"), QStringLiteral("QvNumEdit3 leave"),
                                     QStringLiteral("QvNumEdit4 enter"), QStringLiteral("QvNumEdit4 leave")}));
    });
  });
}

// Entering a number field: with AutoSelect on, the focus that comes by the
// keyboard selects the whole text, so that typing replaces it, while a
// click leaves the caret where the pointer put it; with AutoSelect off
// neither selects anything.
TEST(SetupSettingsUnderX, EnteringANumberFieldSelectsItsTextOnlyByTheKeyboardWithAutoSelect)
{
  FATHOMIX_UNDER_X();
  EnsureApplication();
  TScreenUnderX X;
  TMDISetup* Screen = X.Screen;
  TQvNumEdit* Latitude = Screen->QvNumEdit(3);
  RunUserSteps([&](TXUser& User) {
    if (!X.Framed(User))
      return;
    enum TWay { ByClick, ByBacktab };
    const struct {
      const char* Name;
      bool AutoSelect;
      TWay Way;
      int32_t Selected;
    } Cases[] = {
        {"Shift+Tab with AutoSelect", true, ByBacktab, 6},
        {"a click with AutoSelect", true, ByClick, 0},
        {"Shift+Tab without AutoSelect", false, ByBacktab, 0},
        {"a click without AutoSelect", false, ByClick, 0},
    };
    for (const auto& Case : Cases) {
      SCOPED_TRACE(Case.Name);
      // The focus on the field after the latitude, whose text is "12.500".
      User.OnMain([&] {
        Latitude->SetAutoSelect(Case.AutoSelect);
        Latitude->SetText(QStringLiteral("12.500"));
        Screen->ComboBox2->SetFocus();
      });
      User.WaitFor([&] { return Screen->ComboBox2->Focused(); }, "the interval list's focus");
      if (Case.Way == ByBacktab)
        User.Key(QStringLiteral("shift+Tab"));
      else
        User.Click(::Centre(User, Latitude));
      User.WaitFor([&] { return Latitude->Focused(); }, "the latitude's focus");
      // Whatever selecting comes with the focus has come.
      QThread::msleep(200);
      User.OnMain([&] {
        EXPECT_EQ(Latitude->SelLength(), Case.Selected);
        EXPECT_EQ(Latitude->Text(), QStringLiteral("12.500"));
      });
    }
  });
}

// The address of an instrument not fitted, set with the spin editor's keys
// (Home the highest, End the lowest, Up and Down a step): it never leaves
// 1..98, and each step is stored in the row's slot as it is made.
TEST(SetupSettingsUnderX, TheAddressSpinStaysWithinOneAndNinetyEight)
{
  FATHOMIX_UNDER_X();
  EnsureApplication();
  TScreenUnderX X;
  TMDISetup* Screen = X.Screen;
  TZurEvoderOzod* Grid = Screen->ZurEvoderOzod1;
  TCoreData& C = *X.Core;
  RunUserSteps([&](TXUser& User) {
    if (!X.Framed(User))
      return;
    // Row 6, the first pressure sensor, is not fitted; column 2 its address.
    const QPoint Cell = User.OnMain([&] {
      const TRect R = Grid->CellRect(2, SetupRowQYR1);
      return Grid->Handle()->mapToGlobal(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    });
    // A click makes the cell current; F2 opens its editor.
    User.Click(Cell);
    User.WaitFor([&] { return Grid->Row() == SetupRowQYR1 && Grid->Col() == 2; }, "the address cell current");
    QThread::msleep(300);
    if (!User.OnMain([&] { return Grid->EditSpin()->Visible(); }))
      User.Key(QStringLiteral("F2"));
    User.WaitFor([&] { return Grid->EditSpin()->Visible() && Grid->EditSpin()->Focused(); }, "the address spin");
    const struct {
      const char* Key;
      const char* Stored;
    } Steps[] = {{"Home", "98"}, {"Up", "98"}, {"Down", "97"}, {"End", "1"}, {"Down", "1"}, {"Up", "2"}};
    for (const auto& S : Steps) {
      SCOPED_TRACE(S.Key);
      User.Key(QString::fromLatin1(S.Key));
      // Each key is one spin event: the text shows what was stored.
      User.WaitFor([&] { return Grid->EditSpin()->Text() == QLatin1String(S.Stored); }, "the spin's value");
      User.OnMain([&] { EXPECT_EQ(C.SerialArray[12][SerialAddress], QString::fromLatin1(S.Stored)); });
    }
  });
}

// The height above sea level takes two characters at most, digits only:
// what is typed beyond is lost, and the core keeps what the field shows.
TEST(SetupSettingsUnderX, TheHeightTakesTwoDigitsAtMost)
{
  FATHOMIX_UNDER_X();
  EnsureApplication();
  TScreenUnderX X;
  TEdit* Height = X.Screen->QvNumEdit8;
  TCoreData& C = *X.Core;
  RunUserSteps([&](TXUser& User) {
    if (!X.Framed(User))
      return;
    User.Click(::Centre(User, Height));
    User.WaitFor([&] { return Height->Focused(); }, "the height's focus");
    User.Key(QStringLiteral("End"));
    User.Key(QStringLiteral("shift+Home"));
    User.Type(QStringLiteral("4x75"));
    User.WaitFor([&] { return Height->Text() == QLatin1String("47"); }, "two digits typed");
    // Whatever is still on its way has arrived.
    QThread::msleep(300);
    User.OnMain([&] {
      EXPECT_EQ(Height->Text(), QStringLiteral("47"));
      EXPECT_EQ(C.Height_Above_Sea_Level, QStringLiteral("47"));
    });
  });
}
