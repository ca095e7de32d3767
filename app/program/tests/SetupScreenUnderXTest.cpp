// The set-up screen of the main window as the operator works it, with real
// clicks and keys on a real X display under a window manager (XSession.h):
// a port chosen from an output row's list stays in its cell and in the
// core, and reaches the settings file, however the cell is left; the
// number fields refuse a letter however it comes, and the click after it
// lands; a maximised screen that a fitted box reloads comes back maximised
// and restores to where it stood; the profiling instrument's row
// interrupted, its tare chosen and run, and an output fitted, with the mouse.
#include "MainFormFixture.h"

#include "app/core/SetupScreen.h"
#include "app/windows/tests/DisplayTestSupport.h"
#include "grid/core/ControlLook.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridCombo.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "sim/InstrumentSimulator.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int32_t PortColumn = 3;

int32_t OutputPortOf(const TCoreData& C, int32_t N)
{
  const int32_t Ports[] = {C.Output_1_Port, C.Output_2_Port, C.Output_3_Port, C.Output_4_Port};
  return Ports[N - 1];
}

// The screen point of a button of an MDI child's title bar, laid out as the
// frame lays out its title bar for the style.
QPoint TitleBarButton(QMdiSubWindow* Sub, QStyle::SubControl Button)
{
  QStyleOptionTitleBar O;
  O.initFrom(Sub);
  O.subControls = QStyle::SC_All;
  O.titleBarFlags = Sub->windowFlags();
  O.titleBarState = int(Sub->windowState());
  O.text = Sub->windowTitle();
  if (Sub->mdiArea() && Sub->mdiArea()->activeSubWindow() == Sub) {
    O.state |= QStyle::State_Active;
    O.titleBarState |= QStyle::State_Active;
  }
  // The frame's border around the title bar, which a maximised child lacks.
  const int Border = Sub->isMaximized() ? 0 : 4;
  const int Height = Sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &O, Sub) + (Border ? 4 : 0) - Border;
  O.rect = QRect(Border, Border, Sub->width() - 2 * Border, Height);
  const QRect R = Sub->style()->subControlRect(QStyle::CC_TitleBar, &O, Button, Sub);
  return R.isValid() ? Sub->mapToGlobal(R.center()) : QPoint();
}

QPoint CentreOf(TControl* C) { return C->Handle()->mapToGlobal(C->Handle()->rect().center()); }

// The MDI frame around a child form's window.
QMdiSubWindow* FrameOf(TCustomForm* Form) { return qobject_cast<QMdiSubWindow*>(Form->Handle()->parentWidget()); }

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

  // A click on output 1's fitted box: the screen closes, and the next one
  // comes; nullptr when it did not come on the screen.
  TMDISetup* FitOutputOne(TXUser& User, TMDISetup* First)
  {
    const QPoint Box = User.OnMain([&] {
      TZurEvoderOzod& G = *First->ZurEvoderOzod1;
      QWidget* Viewport = qobject_cast<QAbstractScrollArea*>(G.Handle())->viewport();
      const TRect R = G.CellRect(0, SetupRowOutput1);
      return Viewport->mapToGlobal(QPoint(R.Left + 10, (R.Top + R.Bottom) / 2));
    });
    // The new screen may take the freed one's memory: it is known by its
    // creation number.
    const int32_t FirstNumber = User.OnMain([&] { return First->ScreenNumber(); });
    User.Click(Box);
    if (!User.WaitFor([&] { return SetupScreen() && SetupScreen()->ScreenNumber() != FirstNumber; },
                      "the screen reopened"))
      return nullptr;
    TMDISetup* Second = User.OnMain([&] { return SetupScreen(); });
    return User.WaitFor([&] { return XFramed(Second->Handle()); }, "the new screen on the screen") ? Second : nullptr;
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

// A set-up screen that a fitted box closes comes back a second later
// through the Setup action, where that action places it (0, 0 with
// 800 x 735), wherever the operator had dragged the one before.
TEST_F(SetupScreenUnderX, ASetupScreenReloadedByAFittedBoxComesBackAtTheSetupActionsPlace)
{
  FATHOMIX_UNDER_X();
  TMDISetup* First = StartOnTheExample();
  ASSERT_NE(First, nullptr);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(First->Handle()); }, "the set-up screen on the screen", 20000))
      return;
    // Dragged by its title bar.
    const QRect Frame = User.OnMain([&] { return FrameOf(First)->geometry(); });
    const QPoint Title = User.OnMain([&] { return FrameOf(First)->mapToGlobal(QPoint(Frame.width() / 3, 12)); });
    User.Drag(Title, {Title + QPoint(30, 20)}, Title + QPoint(60, 40));
    if (!User.WaitFor([&] { return FrameOf(First)->geometry().topLeft() != Frame.topLeft(); }, "the screen moved"))
      return;
    TMDISetup* Second = FitOutputOne(User, First);
    if (!Second)
      return;
    EXPECT_EQ(User.OnMain([&] { return Core().Output_1_Fitted; }), 1);
    EXPECT_EQ(User.OnMain([&] { return Second->BoundsRect(); }), (TRect{0, 0, 800, 735}));
  });
}

// A maximised set-up screen that a fitted box closes comes back a second
// later maximised, as the frame keeps its windows, and its restore button
// puts it at the Setup action's place: the windows beside it are seen
// again as they were, not the screen stretched over them.
TEST_F(SetupScreenUnderX, AMaximisedSetupScreenReloadedByAFittedBoxCanBeRestored)
{
  FATHOMIX_UNDER_X();
  TMDISetup* First = StartOnTheExample();
  ASSERT_NE(First, nullptr);
  QTemporaryDir Shots;
  const QString Before = Shots.filePath(QStringLiteral("before.png"));
  const QString Restored = Shots.filePath(QStringLiteral("restored.png"));
  QRect Normal, Beside;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(First->Handle()); }, "the set-up screen on the screen", 20000))
      return;
    // The screen and, right of it, the other windows of the layout.
    User.OnMain([&] {
      QMdiSubWindow* Sub = FrameOf(First);
      Normal = Sub->geometry();
      const QRect Area = Sub->parentWidget()->rect();
      Beside = QRect(Sub->parentWidget()->mapToGlobal(QPoint(Normal.right() + 8, Normal.top() + 40)),
                     Sub->parentWidget()->mapToGlobal(QPoint(Area.right() - 8, Normal.bottom() - 8)));
    });
    User.Screenshot(Before);
    User.Click(User.OnMain([&] { return TitleBarButton(FrameOf(First), QStyle::SC_TitleBarMaxButton); }));
    if (!User.WaitFor([&] { return FrameOf(First)->isMaximized(); }, "the screen maximised"))
      return;
    TMDISetup* Second = FitOutputOne(User, First);
    if (!Second)
      return;
    EXPECT_EQ(User.OnMain([&] { return Core().Output_1_Fitted; }), 1);
    EXPECT_TRUE(User.OnMain([&] { return FrameOf(Second)->isMaximized(); })) << "it comes back as it was";
    User.Click(User.OnMain([&] { return TitleBarButton(FrameOf(Second), QStyle::SC_TitleBarNormalButton); }));
    if (!User.WaitFor([&] { return !FrameOf(Second)->isMaximized(); }, "the screen restored"))
      return;
    User.WaitFor([&] { return XFramed(Second->Handle()); }, "the restored screen still");
    User.Screenshot(Restored);
    EXPECT_EQ(User.OnMain([&] { return Second->BoundsRect(); }), (TRect{0, 0, 800, 735}));
    EXPECT_EQ(User.OnMain([&] { return FrameOf(Second)->geometry(); }), Normal)
        << "the example's screen stands at the Setup action's place";
  });
  // What the user sees right of the restored screen: the windows there, as
  // before the screen was maximised (their tables may have filled since),
  // not the screen stretched over them.
  const QImage A(Before), B(Restored);
  ASSERT_FALSE(A.isNull() || B.isNull() || Beside.isEmpty());
  int64_t Differ = 0;
  for (int Y = Beside.top(); Y <= Beside.bottom(); ++Y)
    for (int X = Beside.left(); X <= Beside.right(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      if (std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) + std::abs(qBlue(P) - qBlue(Q)) > 24)
        ++Differ;
    }
  EXPECT_LT(Differ, int64_t(Beside.width()) * Beside.height() / 20)
      << Differ << " of " << Beside.width() * Beside.height() << " pixels right of the screen changed";
}

// The profiling instrument's row driven with the mouse: before an
// interrupt its tare choice takes no click; Interrupt opens it and the
// "Set Time" button, a click on "Set Tare" reaches the instrument's slots,
// Run locks Set and Run and hides "Set Time". A click on an
// output's fitted box closes the screen, and a new one comes a second
// later with the output fitted.
TEST_F(TMainFormTest, TheOperatorInterruptsSetsTheTareRunsAndFitsAnOutputWithTheMouse)
{
  FATHOMIX_UNDER_X();
  Pty(3);
  WriteSettings(CastSettings(CastSlots, "[Output 2]\r\nFitted=0\r\nPort=3\r\nBaud=19200\r\n"));
  sim::InstrumentSimulator Instrument(sim::InstrumentKind::Quorndeck);
  Instrument.SetIntervalMs(200);
  Instrument.Start();
  MapComPort(2, QString::fromStdString(Instrument.SlavePath()));
  Start();
  TMDISetup* Screen = SetupScreen();
  ASSERT_NE(Screen, nullptr);
  TCoreData& C = Core();
  const auto CellPoint = [&](TMDISetup* S, int32_t Col, int32_t Row, int32_t X = -1, int32_t Y = -1) {
    TZurEvoderOzod& G = *S->ZurEvoderOzod1;
    QWidget* View = qobject_cast<QAbstractScrollArea*>(G.Handle())->viewport();
    const TRect R = G.CellRect(Col, Row);
    return View->mapToGlobal(
        QPoint(X < 0 ? (R.Left + R.Right) / 2 : R.Left + X, Y < 0 ? (R.Top + R.Bottom) / 2 : R.Top + Y));
  };
  // The tare group's items stand one under another, each as high as a
  // radio button or a line of the cell's text, whichever is higher.
  const auto TarePoint = [&](int32_t Item) {
    TZurEvoderOzod& G = *Screen->ZurEvoderOzod1;
    const int32_t Radio = G.ControlLook()->ControlStyle() >= csWinXP ? 16 : G.ControlLook()->RadioSize();
    const int32_t H = std::max(Radio, QFontMetrics(ToQFont(*G.Font())).height());
    return CellPoint(Screen, 8, SetupRowQuorndeck, 12, Item * H + H / 2);
  };
  const auto Tare = [&] { return C.SerialArray[0][SerialTare]; };
  const auto CanEdit = [&](int32_t Col) {
    bool Can = true;
    Screen->ZurEvoderOzod1CanEditCell(Screen->ZurEvoderOzod1, SetupRowQuorndeck, Col, Can);
    return Can;
  };
  RunUserSteps([&](TXUser& User) {
    QWidget* View =
        User.OnMain([&] { return qobject_cast<QAbstractScrollArea*>(Screen->ZurEvoderOzod1->Handle())->viewport(); });
    if (!User.WaitFor([&] { return XFramed(View); }, "the set-up screen on the screen", 20000))
      return;
    EXPECT_EQ(User.OnMain(Tare), QStringLiteral("0"));
    User.Click(User.OnMain([&] { return TarePoint(1); }));
    QThread::msleep(300);
    EXPECT_EQ(User.OnMain(Tare), QStringLiteral("0")) << "the tare opens only after an interrupt";
    EXPECT_FALSE(User.OnMain([&] { return Screen->BitBtn1->Enabled(); }));

    User.Click(User.OnMain([&] { return CellPoint(Screen, 5, SetupRowQuorndeck); }));
    if (!User.WaitFor([&] { return Screen->BitBtn1->Enabled(); }, "the instrument interrupted", 60000))
      return;
    EXPECT_TRUE(User.OnMain([&] { return CanEdit(8) && CanEdit(6) && CanEdit(7); }));
    User.Click(User.OnMain([&] { return TarePoint(1); }));
    User.WaitFor([&] { return Tare() == QLatin1String("1") && C.SerialArray[10][SerialTare] == QLatin1String("1"); },
                 "Set Tare chosen for the instrument's slots");
    User.Screenshot(QDir::tempPath() + QStringLiteral("/setup-interrupted-under-x.png"));

    User.Click(User.OnMain([&] { return CellPoint(Screen, 7, SetupRowQuorndeck); }));
    if (!User.WaitFor([&] { return !Screen->BitBtn1->Visible() && Form->RowStates[SetupRowQuorndeck].RunMode == 1; },
                      "the instrument running", 60000))
      return;
    EXPECT_FALSE(User.OnMain([&] { return CanEdit(6) || CanEdit(7) || CanEdit(8); }));

    // Output 2's fitted box, left of its caption. The screen made anew may
    // sit at the freed one's address: its going is watched, not its address.
    const QPointer<QWidget> OldScreen = User.OnMain([&] { return QPointer<QWidget>(Screen->Handle()); });
    User.Click(User.OnMain([&] { return CellPoint(Screen, 0, SetupRowOutput1 + 1, 9); }));
    if (!User.WaitFor([&] { return C.Output_2_Fitted == 1; }, "output 2 fitted"))
      return;
    User.WaitFor([&] { return SetupScreen() != nullptr && (OldScreen.isNull() || SetupScreen() != Screen); },
                 "the screen made anew");
    Screen = User.OnMain([&] { return SetupScreen(); });
    User.WaitFor([&] { return XFramed(Screen->Handle()); }, "the new screen on the screen");
    User.OnMain([&] {
      EXPECT_TRUE(Screen->ZurEvoderOzod1->IsChecked(0, SetupRowOutput1 + 1));
      EXPECT_NE(Screen->StatusCell(SetupRowOutput1 + 1), QStringLiteral("N/A"));
      EXPECT_FALSE(Screen->ZurEvoderOzod1->IsChecked(0, SetupRowOutput1 + 2));
    });
    User.Screenshot(QDir::tempPath() + QStringLiteral("/setup-refitted-under-x.png"));
  });
}
