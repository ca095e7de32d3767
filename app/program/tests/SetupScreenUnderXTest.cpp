// The set-up screen of the main window as the operator works it, with real
// clicks and keys on a real X display under a window manager (XSession.h):
// a port chosen from an output row's list stays in its cell and in the
// core, and reaches the settings file, however the cell is left; the
// number fields refuse a letter however it comes, and the click after it
// lands.
#include "MainFormFixture.h"

#include "app/core/SetupScreen.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridCombo.h"
#include "platform/tests/XSession.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

namespace {

constexpr int32_t PortColumn = 3;

int32_t OutputPortOf(const TCoreData& C, int32_t N)
{
  const int32_t Ports[] = {C.Output_1_Port, C.Output_2_Port, C.Output_3_Port, C.Output_4_Port};
  return Ports[N - 1];
}

QPoint CentreOf(TControl* C) { return C->Handle()->mapToGlobal(C->Handle()->rect().center()); }

class SetupScreenUnderX : public TMainFormTest {
protected:
  // The main window on the example settings (the profiling instrument
  // fitted on COM1, the four outputs not fitted, on COM2) and its set-up
  // screen; nullptr after a failure.
  TMDISetup* StartOnTheExample()
  {
    for (const int32_t N : {1, 2, 3})
      Pty(N);
    QFile Example(QString::fromLocal8Bit(std::getenv("FATHOMIX_EXAMPLES")) +
                  QStringLiteral("/profiling-instrument.ini"));
    if (!Example.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << Example.fileName().toStdString();
      return nullptr;
    }
    WriteSettings(Example.readAll());
    Start();
    return SetupScreen();
  }
};

} // namespace

TEST_F(SetupScreenUnderX, APortChosenFromAnOutputRowsListStaysAndIsWritten)
{
  FATHOMIX_UNDER_X();
  TMDISetup* Screen = StartOnTheExample();
  ASSERT_NE(Screen, nullptr);
  TZurEvoderOzod& G = *Screen->ZurEvoderOzod1;
  QWidget* Viewport = qobject_cast<QAbstractScrollArea*>(G.Handle())->viewport();
  const auto CellPoint = [&](int32_t Col, int32_t Row) {
    const TRect R = G.CellRect(Col, Row);
    return Viewport->mapToGlobal(QPoint(R.Left + 10, (R.Top + R.Bottom) / 2));
  };
  const auto List = [&]() -> QComboBox* {
    auto* Box = G.EditCombo() ? qobject_cast<QComboBox*>(G.EditCombo()->Handle()) : nullptr;
    return Box && Box->view()->isVisible() ? Box : nullptr;
  };
  // How the operator leaves each output row's cell once the choice is made
  // (empty: a click on a cell that edits nothing, an output's address).
  const char* const LeaveKeys[] = {"", "Escape", "Return", "Tab"};
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Viewport); }, "the set-up screen on the screen", 20000))
      return;
    for (int32_t N = 1; N <= 4; ++N) {
      const char* const Key = LeaveKeys[N - 1];
      const char* const Leave = *Key ? Key : "click";
      const int32_t Row = SetupRowOutput1 + N - 1;
      EXPECT_EQ(User.OnMain([&] { return G.Cells(PortColumn, Row); }), QStringLiteral("COM2")) << N;
      // The list opens on the cell's first click or on its second.
      const QPoint Cell = User.OnMain([&] { return CellPoint(PortColumn, Row); });
      User.Click(Cell);
      if (!User.WaitFor([&] { return List() != nullptr; }, "the port list", 3000)) {
        User.Click(Cell);
        if (!User.WaitFor([&] { return List() != nullptr; }, "the port list"))
          return;
      }
      const QPoint Item = User.OnMain([&] {
        QComboBox* Box = List();
        const int I = Box->findText(QStringLiteral("COM3"));
        return I < 0
                   ? QPoint()
                   : Box->view()->viewport()->mapToGlobal(Box->view()->visualRect(Box->model()->index(I, 0)).center());
      });
      ASSERT_FALSE(Item.isNull());
      User.Click(Item);
      if (!User.WaitFor([&] { return List() == nullptr; }, "the list closed"))
        return;
      if (*Key)
        User.Key(QString::fromLatin1(Key));
      else
        User.Click(User.OnMain([&] { return CellPoint(2, SetupRowOutput1 + N % 4); }));
      User.WaitFor([&] { return !G.EditCombo()->Visible(); }, "the cell left");
      User.OnMain([&] {
        EXPECT_EQ(G.Cells(PortColumn, Row), QStringLiteral("COM3")) << Leave;
        EXPECT_EQ(OutputPortOf(Core(), N), 3) << Leave;
      });
    }
  });
  Form->WriteIniFile();
  const QByteArray Written = ReadSettings();
  for (int32_t N = 1; N <= 4; ++N)
    EXPECT_TRUE(Written.contains(QStringLiteral("[Output %1]\r\nFitted=0\r\nPort=3\r\n").arg(N).toLatin1()))
        << N << "\n"
        << Written.toStdString();
}

// A number field takes no letter, whether typed, pasted with Ctrl+V or
// typed with Alt, and the next click goes where it is aimed: into the next
// field, with no complaint about the one left.
TEST_F(SetupScreenUnderX, TheNumberFieldsRefuseLettersAndTheNextClickLands)
{
  FATHOMIX_UNDER_X();
  TMDISetup* Screen = StartOnTheExample();
  ASSERT_NE(Screen, nullptr);
  std::vector<TQvNumEdit*> Fields;
  for (int32_t E = 1; E <= 7; ++E)
    if (TQvNumEdit* F = Screen->QvNumEdit(E); F->Visible())
      Fields.push_back(F);
  ASSERT_EQ(Fields.size(), 5u) << "latitude, history, pressure, resolution, altimeter offset";
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Screen->Handle()); }, "the set-up screen on the screen", 20000))
      return;
    for (size_t I = 0; I < Fields.size(); ++I) {
      TQvNumEdit* Field = Fields[I];
      const String Before = User.OnMain([&] { return Field->Text(); });
      SCOPED_TRACE(User.OnMain([&] { return Field->Name(); }).toStdString());
      User.Click(User.OnMain([&] { return CentreOf(Field); }));
      if (!User.WaitFor([&] { return Field->Focused(); }, "the field's focus"))
        return;
      User.Key(QStringLiteral("End"));
      User.Type(QStringLiteral("f"));
      User.Key(QStringLiteral("alt+f"));
      User.Key(QStringLiteral("ctrl+v"));
      User.Key(QStringLiteral("alt+shift+e"));
      // Into the next field (the first after the last).
      TQvNumEdit* Next = Fields[(I + 1) % Fields.size()];
      User.Click(User.OnMain([&] { return CentreOf(Next); }));
      User.WaitFor([&] { return Next->Focused(); }, "the click landed in the next field");
      User.OnMain([&] {
        EXPECT_EQ(Field->Text().toStdString(), Before.toStdString());
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
      });
    }
  });
}
