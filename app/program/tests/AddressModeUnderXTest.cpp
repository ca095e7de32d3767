// "Reset Address Mode" as the operator works it, with real clicks and keys
// on a real X display under a window manager (XSession.h): Help, the item,
// the address typed into the input dialog; an empty answer is refused and
// asked again, Escape ends it. What reached the instrument's line is read
// from the far end of its port.
#include "MainFormFixture.h"
#include "MenuUnderX.h"

#include "platform/tests/XSession.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QWindow>

namespace {

// The input dialog on the screen with the keyboard's focus; nullptr while
// there is none. Each question is a new dialog, which may take the place
// (and the address) of the one before, so it is judged afresh each time.
QInputDialog* AddressDialog()
{
  auto* D = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  return D && D->isVisible() && D->windowHandle() && D->windowHandle()->isExposed() && D->isActiveWindow() ? D
                                                                                                           : nullptr;
}

class AddressModeUnderX : public TMainFormTest {};

TEST_F(AddressModeUnderX, TheTypedAddressIsSentAsItStandsAndAnEmptyOneIsAskedAgain)
{
  FATHOMIX_UNDER_X();
  PtyPair& Com2 = Pty(2);
  WriteSettings("[Serial 0]\r\nFitted=1\r\nPort=2\r\nMode=RS485\r\nPacket=1\r\n");
  TMainForm& F = Start();
  AnsiString Line;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return F.WidgetOrNull()->windowHandle()->isExposed(); }, "the main window on the screen"))
      return;
    QMenuBar* Bar = User.OnMain([&] { return F.WidgetOrNull()->findChild<QMenuBar*>(); });
    const auto Ask = [&] {
      User.Click(User.OnMain([&] { return ItemPoint(Bar, "Help"); }));
      if (!User.WaitFor([] { return OpenMenuWith(QStringLiteral("Reset Address Mode")) != nullptr; }, "Help open"))
        return false;
      User.Click(User.OnMain(
          [] { return ItemPoint(OpenMenuWith(QStringLiteral("Reset Address Mode")), "Reset Address Mode"); }));
      return User.WaitFor([] { return AddressDialog() != nullptr; }, "the address dialog");
    };
    if (!Ask())
      return;
    User.OnMain([] {
      QInputDialog* D = AddressDialog();
      EXPECT_EQ(D->windowTitle(), QStringLiteral("Reset Address Mode"));
      EXPECT_EQ(D->labelText(), QStringLiteral("Please type your Instruments Address"));
      EXPECT_EQ(D->textValue(), QStringLiteral("01"));
    });

    // Emptied and confirmed: the message, and the question again.
    User.Key(QStringLiteral("ctrl+a"));
    User.Key(QStringLiteral("BackSpace"));
    if (!User.WaitFor([] { return AddressDialog() && AddressDialog()->textValue().isEmpty(); }, "the address emptied"))
      return;
    User.Key(QStringLiteral("Return"));
    if (!User.WaitFor([&] { return !Messages.isEmpty() && AddressDialog() != nullptr; }, "asked again"))
      return;
    User.OnMain([&] { EXPECT_EQ(Messages, QStringList{QStringLiteral("Please enter a value and try again")}); });

    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("7"));
    if (!User.WaitFor([] { return AddressDialog() && AddressDialog()->textValue() == QLatin1String("7"); },
                      "the address typed"))
      return;
    User.Key(QStringLiteral("Return"));
    User.WaitFor(
        [&] {
          Line += Com2.ReadMaster(4096, 20);
          return Line.contains("\r\n");
        },
        "the command on the line");
    User.OnMain([&] {
      EXPECT_EQ(AddressDialog(), nullptr);
      EXPECT_EQ(F.InputValue, QStringLiteral("7"));
      EXPECT_EQ(F.StatusText(1), QStringLiteral("7:#005;OFF"));
    });

    // Asked again, it offers the address last typed; Escape sends nothing.
    if (!Ask())
      return;
    User.OnMain([] { EXPECT_EQ(AddressDialog()->textValue(), QStringLiteral("7")); });
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([] { return AddressDialog() == nullptr; }, "the dialog closed");
  });
  EXPECT_EQ(Line, AnsiString("7:#005;OFF\r\n"));
  EXPECT_EQ(Com2.ReadMaster(4096, 200), AnsiString());
}

} // namespace
