// Port probing and the port selection dialog: offscreen, and with a user's
// mouse and keys on a real X display.
#include "serial/PortProbe.h"

#include "PortTestSupport.h"
#include "platform/Application.h"
#include "platform/PtyPair.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "serial/ComSelectForm.h"
#include "serial/SioComPort.h"
#include "serial/SioErrors.h"
#include "serial/SioExceptions.h"

#include <gtest/gtest.h>

#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

void EnsureGuiApplication()
{
  if (QCoreApplication::instance())
    return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int Argc = 1;
  static char Name[] = "serial_tests";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
}

// Maps every probed COM number to nothing, except those the test maps.
class PortMap {
public:
  PortMap()
  {
    for (uint32_t N = 1; N <= MaxProbedPort; ++N)
      Envs.push_back(std::make_unique<ScopedEnv>(Name(N).c_str(), QStringLiteral("/nonexistent/tty%1").arg(N)));
  }
  void Map(uint32_t N, const String& Path) { Envs.push_back(std::make_unique<ScopedEnv>(Name(N).c_str(), Path)); }

private:
  static std::string Name(uint32_t N) { return "FATHOMIX_COM" + std::to_string(N); }
  std::vector<std::unique_ptr<ScopedEnv>> Envs;
};

// Clicks a button of the modal dialog once it shows.
void ClickWhenShown(const std::function<void(TComSelectForm&)>& Act)
{
  QTimer::singleShot(0, [Act] {
    auto* Form = dynamic_cast<TComSelectForm*>(TWinControl::FindControl(QApplication::activeModalWidget()));
    if (!Form) {
      ADD_FAILURE() << "no dialog shown";
      return;
    }
    Act(*Form);
  });
}

// The port selection dialog on the screen, or nullptr. Main thread.
TComSelectForm* ShownSelectForm()
{
  return dynamic_cast<TComSelectForm*>(TWinControl::FindControl(QApplication::activeModalWidget()));
}

// The screen point at the middle of a control.
QPoint Middle(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
}

// Opens the port (which asks for a number) and tells how that ended.
String OpenAndTell(TSioComPort& Port)
{
  try {
    Port.SetOpen(true);
    return QStringLiteral("opened");
  } catch (const ESIOException& E) {
    return QStringLiteral("refused %1").arg(E.ErrorCode());
  } catch (const std::exception& E) {
    return QString::fromUtf8(E.what());
  }
}

// The port selection dialogue once the window manager shows it; nullptr
// (and a failure) when it does not come. The steps' thread.
TComSelectForm* WaitForDialogue(TXUser& User)
{
  TComSelectForm* Form = nullptr;
  const bool Shown = User.WaitFor(
      [&] {
        Form = ShownSelectForm();
        return Form && XFramed(Form->Handle());
      },
      "the port dialogue on the screen");
  return Shown ? Form : nullptr;
}

// Opens Port, which has no number, while the user answers the dialogue it
// shows with Steps; how the open ended.
String OpenAnsweringTheDialogue(TSioComPort& Port, const std::function<void(TXUser&, TComSelectForm&)>& Steps)
{
  Port.SetPromptForPort(true);
  String Outcome;
  QTimer::singleShot(0, [&] { Outcome = OpenAndTell(Port); });
  RunUserSteps([&](TXUser& User) {
    TComSelectForm* Form = WaitForDialogue(User);
    if (!Form)
      return;
    Steps(User, *Form);
    User.WaitFor([&] { return !Outcome.isEmpty(); }, "the open to end");
  });
  return Outcome;
}

// A port with no number that asks for one; port 5 exists.
class PortWithoutNumber : public ::testing::Test {
protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override
  {
    Map.Map(5, Pty.SlavePath());
    Port.SetPromptForPort(true);
  }

  PtyPair Pty;
  PortMap Map;
  TSioComPort Port{nullptr};
};

} // namespace

TEST(PortProbe, MappedPortsExistUnmappedOnesDoNot)
{
  PtyPair Pty;
  ASSERT_TRUE(Pty.IsOpen());
  PortMap Map;
  Map.Map(7, Pty.SlavePath());
  EXPECT_TRUE(IsPortAvailable(7));
  EXPECT_FALSE(IsPortAvailable(8));
  EXPECT_FALSE(IsPortAvailable(0));
  EXPECT_EQ(MakeComName(7), QStringLiteral("\\\\.\\COM7"));
  // A port in use by another program is still there.
  TSioComPort Holder(nullptr);
  Holder.SetComNumber(7);
  Holder.SetPromptForPort(false);
  Holder.SetOpen(true);
  EXPECT_TRUE(IsPortAvailable(7));
}

TEST(ComSelectForm, ListsThePortsThatExistInOrder)
{
  EnsureGuiApplication();
  PtyPair A, B, C, D;
  PortMap Map;
  Map.Map(12, A.SlavePath());
  Map.Map(3, B.SlavePath());
  // The list ends at COM50: a port numbered above it is never offered.
  Map.Map(51, C.SlavePath());
  Map.Map(50, D.SlavePath());
  TComSelectForm Form;
  EXPECT_EQ(Form.Caption(), QStringLiteral("Select Port"));
  ASSERT_EQ(Form.PortsComboBox->Items()->Count(), 3);
  EXPECT_EQ(Form.PortsComboBox->Items()->Strings(0), QStringLiteral("COM3"));
  EXPECT_EQ(Form.PortsComboBox->Items()->Strings(1), QStringLiteral("COM12"));
  EXPECT_EQ(Form.PortsComboBox->Items()->Strings(2), QStringLiteral("COM50"));
  EXPECT_EQ(Form.SelectedCom(), QStringLiteral("COM3"));
  EXPECT_EQ(Form.SelectedComNum(), 3);
  Form.PortsComboBox->SetItemIndex(1);
  EXPECT_EQ(Form.SelectedComNum(), 12);
  EXPECT_TRUE(Form.OkBtn->Enabled());
}

// The two texts and the list stay whole inside the frame, one below the
// other, in the dialogue's 220 x 131 client area, whatever the font's width.
TEST(ComSelectForm, TextsAndListStayWithinTheFrame)
{
  EnsureGuiApplication();
  PortMap Map;
  TComSelectForm Form;
  Form.Show();
  EXPECT_EQ(Form.ClientWidth(), 220);
  EXPECT_EQ(Form.ClientHeight(), 131);
  const struct {
    const char* Name;
    const TControl* C;
  } Inside[] = {{"first text", Form.Label1}, {"second text", Form.Label2}, {"list", Form.PortsComboBox}};
  int32_t Below = 0;
  for (const auto& I : Inside) {
    EXPECT_GE(I.C->Top(), Below) << I.Name;
    EXPECT_LE(I.C->Left() + I.C->Width(), Form.Panel1->ClientWidth()) << I.Name;
    EXPECT_LE(I.C->Top() + I.C->Height(), Form.Panel1->ClientHeight()) << I.Name;
    Below = I.C->Top() + I.C->Height();
  }
  Form.Hide();
}

// With no port present OK still closes the dialogue, and taking the selected
// port then raises the list's index error: the port stays closed.
TEST(ComSelectForm, OkOnAnEmptyListRaisesTheListsIndexError)
{
  EnsureGuiApplication();
  PortMap Map;
  TComSelectForm Form;
  EXPECT_EQ(Form.PortsComboBox->Items()->Count(), 0);
  EXPECT_TRUE(Form.OkBtn->Enabled());
  EXPECT_EQ(Form.OkBtn->ModalResult(), mrOk);
  EXPECT_THROW(Form.SelectedCom(), EStringListError);
  TSioComPort Port(nullptr);
  Port.SetPromptForPort(true);
  ClickWhenShown([](TComSelectForm& F) { F.OkBtn->Click(); });
  try {
    Port.SetOpen(true);
    ADD_FAILURE() << "opened without a port";
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("List index out of bounds (-1)"));
  }
  EXPECT_FALSE(Port.Open());
  EXPECT_EQ(Port.ComNumber(), 0);
}

TEST_F(PortWithoutNumber, OpeningAsksForOne)
{
  ShownMessages(); // the application object exists from here on
  ASSERT_NE(Application, nullptr);
  const TComponent* DialogueOwner = nullptr;
  ClickWhenShown([&DialogueOwner](TComSelectForm& F) {
    DialogueOwner = F.Owner();
    F.OkBtn->Click();
  });
  Port.SetOpen(true);
  EXPECT_EQ(DialogueOwner, Application) << "the dialogue belongs to the application while it is shown";
  EXPECT_TRUE(Port.Open());
  EXPECT_EQ(Port.ComNumber(), 5);
  Port.PutString("hi");
  EXPECT_EQ(Pty.ReadMaster(2, WaitLimitMs), AnsiString("hi"));
}

TEST_F(PortWithoutNumber, CancelInTheDialogueLeavesItClosed)
{
  ClickWhenShown([](TComSelectForm& F) { F.AbortBtn->Click(); });
  try {
    Port.SetOpen(true);
    ADD_FAILURE() << "opened without a port";
  } catch (const ENoPortSelected& E) {
    EXPECT_EQ(E.ErrorCode(), ecNoPortSelected);
  }
  EXPECT_FALSE(Port.Open());
  EXPECT_EQ(Port.ComNumber(), 0);
}

// The user drops the list down with the mouse, picks the second port and
// presses OK: the port opens on that number.
TEST(ComSelectFormUnderX, TheUserPicksAPortAndPressesOk)
{
  FATHOMIX_UNDER_X();
  EnsureGuiApplication();
  PtyPair A, B;
  ASSERT_TRUE(A.IsOpen() && B.IsOpen());
  PortMap Map;
  Map.Map(3, A.SlavePath());
  Map.Map(12, B.SlavePath());
  TSioComPort Port(nullptr);
  const String Outcome = OpenAnsweringTheDialogue(Port, [](TXUser& User, TComSelectForm& Form) {
    EXPECT_EQ(User.OnMain([&] { return Form.Caption(); }), QStringLiteral("Select Port"));
    EXPECT_EQ(User.OnMain([&] { return Form.SelectedCom(); }), QStringLiteral("COM3"));
    User.Click(User.OnMain([&] { return Middle(Form.PortsComboBox); }));
    if (!User.WaitFor([&] { return Form.PortsComboBox->DroppedDown(); }, "the list dropped down"))
      return;
    const QPoint Item = User.OnMain([&] {
      auto* Box = qobject_cast<QComboBox*>(Form.PortsComboBox->Handle());
      if (!Box || Box->count() < 2)
        return QPoint();
      return Box->view()->viewport()->mapToGlobal(Box->view()->visualRect(Box->model()->index(1, 0)).center());
    });
    ASSERT_FALSE(Item.isNull());
    User.Click(Item);
    User.WaitFor([&] { return !Form.PortsComboBox->DroppedDown(); }, "the list closed");
    EXPECT_EQ(User.OnMain([&] { return Form.SelectedComNum(); }), 12);
    User.Click(User.OnMain([&] { return Middle(Form.OkBtn); }));
  });
  EXPECT_EQ(Outcome, QStringLiteral("opened"));
  EXPECT_TRUE(Port.Open());
  EXPECT_EQ(Port.ComNumber(), 12);
  Port.PutString("hi");
  EXPECT_EQ(B.ReadMaster(2, WaitLimitMs), AnsiString("hi"));
}

// With no port present the list is empty: Return (OK, the default button)
// ends the dialogue and the list's index error refuses the open; Escape does
// nothing (Cancel is a button like any other, not the dialogue's cancel
// key), so a Return after it still reaches OK; a click on Cancel refuses the
// open with "no port selected". Either way the port stays closed.
TEST(ComSelectFormUnderX, WithoutPortsOkRaisesTheIndexErrorAndCancelRefuses)
{
  FATHOMIX_UNDER_X();
  EnsureGuiApplication();
  PortMap Map;
  const String IndexError = QStringLiteral("List index out of bounds (-1)");
  const struct {
    const char* Name;
    std::function<void(TXUser&, TComSelectForm&)> Answer;
    String Outcome;
  } Cases[] = {
      {"Return", [](TXUser& User, TComSelectForm&) { User.Key(QStringLiteral("Return")); }, IndexError},
      {"Escape, then Return",
       [](TXUser& User, TComSelectForm&) {
         User.Key(QStringLiteral("Escape"));
         User.Key(QStringLiteral("Return"));
       },
       IndexError},
      {"Cancel clicked",
       [](TXUser& User, TComSelectForm& Form) { User.Click(User.OnMain([&] { return Middle(Form.AbortBtn); })); },
       QStringLiteral("refused %1").arg(ecNoPortSelected)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TSioComPort Port(nullptr);
    const String Outcome = OpenAnsweringTheDialogue(Port, [&](TXUser& User, TComSelectForm& Form) {
      EXPECT_EQ(User.OnMain([&] { return Form.PortsComboBox->Items()->Count(); }), 0);
      C.Answer(User, Form);
    });
    EXPECT_EQ(Outcome, C.Outcome);
    EXPECT_FALSE(Port.Open());
    EXPECT_EQ(Port.ComNumber(), 0);
  }
}
