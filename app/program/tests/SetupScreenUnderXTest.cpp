// The set-up screen of the main window as the operator works it, with real
// clicks and keys on a real X display under a window manager (XSession.h):
// a port chosen from an output row's list stays in its cell and in the
// core, and reaches the settings file, however the cell is left.
#include "MainFormFixture.h"

#include "app/core/SetupScreen.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridCombo.h"
#include "platform/tests/XSession.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>

namespace {

constexpr int32_t PortColumn = 3;

int32_t OutputPortOf(const TCoreData& C, int32_t N)
{
  const int32_t Ports[] = {C.Output_1_Port, C.Output_2_Port, C.Output_3_Port, C.Output_4_Port};
  return Ports[N - 1];
}

} // namespace

TEST_F(TMainFormTest, APortChosenFromAnOutputRowsListStaysAndIsWritten)
{
  FATHOMIX_UNDER_X();
  // The example settings: the profiling instrument fitted on COM1, the four
  // outputs not fitted, on COM2.
  for (const int32_t N : {1, 2, 3})
    Pty(N);
  QFile Example(QString::fromLocal8Bit(std::getenv("FATHOMIX_EXAMPLES")) + QStringLiteral("/profiling-instrument.ini"));
  ASSERT_TRUE(Example.open(QIODevice::ReadOnly)) << Example.fileName().toStdString();
  WriteSettings(Example.readAll());
  Start();
  TMDISetup* Screen = SetupScreen();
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
