// The main window: start-up, the port probe, the clock and the ordered
// shutdown.
#include "MainFormFixture.h"

#include "app/core/DataFiles.h"
#include "app/core/SettingsFile.h"
#include "app/core/calculations.h"
#include "app/windows/AboutBox.h"
#include "app/windows/ChartScaleDlg.h"
#include "app/windows/DisplayNameDlg.h"
#include "platform/SerialDevice.h"
#include "platform/Timer.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"

#include "platform/ActnList.h"
#include "platform/Bitmap.h"
#include "platform/GraphicControls.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QTest>

namespace {

QStringList ComPorts(const TMainForm& F)
{
  QStringList L;
  if (TStringList* List = F.ComPortList())
    for (int32_t I = 0; I < List->Count(); ++I)
      L.append(List->Strings(I));
  return L;
}

int CountLines(const String& FileName)
{
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly))
    return -1;
  return static_cast<int>(F.readAll().count("\r\n"));
}

} // namespace

TEST_F(TMainFormTest, StartsWithItsPortsPacketsTimersAndSetupScreen)
{
  TMainForm& F = Start();

  EXPECT_EQ(F.Caption(), QStringLiteral("Fathomix Display  -  INI File: \"FATHOMIX.INI\""));
  // A main window to screen readers and desktop tools, named by its caption.
  QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(F.Handle());
  ASSERT_NE(Accessible, nullptr);
  EXPECT_EQ(Accessible->role(), QAccessible::Window);
  EXPECT_EQ(Accessible->text(QAccessible::Name), F.Caption());
  EXPECT_TRUE(ComPorts(F).isEmpty());
  for (int32_t N = 1; N <= 20; ++N) {
    TSioComPort* P = F.SioComPort(N);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->ComNumber(), N);
    EXPECT_EQ(P->Name(), QStringLiteral("SioComPort%1").arg(N));
    EXPECT_FALSE(P->Open());
    EXPECT_FALSE(P->AutoOpen());
    EXPECT_FALSE(P->PromptForPort());
    EXPECT_EQ(P->TapiMode(), TTapiMode::tmOff);
    EXPECT_EQ(P->TraceName(), QStringLiteral("TELV.TRC"));
    EXPECT_EQ(P->LogName(), QStringLiteral("TELV.LOG"));
    EXPECT_FALSE(P->TraceHex()) << N;
    EXPECT_EQ(P->LogHex(), N == 8) << N;
  }
  EXPECT_EQ(F.SioComPort(0), nullptr);
  EXPECT_EQ(F.SioComPort(21), nullptr);
  for (int32_t N = 1; N <= 18; ++N) {
    TSioDataPacket* P = F.SioDataPacket(N);
    ASSERT_NE(P, nullptr);
    EXPECT_FALSE(P->Enabled()) << N;
    EXPECT_FALSE(P->IncludeStrings()) << N;
    EXPECT_EQ(P->EndCond(), EndBit(ecString)) << N;
    EXPECT_TRUE(bool(P->OnTimeout)) << N;
    // The prompts of the profiling instrument's interrupt (2), of its
    // settings (8) and of the modular instruments' interrupt (12) are
    // packets; every other reply and data line is taken as a string.
    const bool Packet = N == 2 || N == 8 || N == 12;
    EXPECT_EQ(bool(P->OnPacket), Packet) << N;
    EXPECT_EQ(bool(P->OnStringPacket), !Packet) << N;
  }
  EXPECT_EQ(F.SioDataPacket(1)->StartString(), AnsiString("\n"));
  EXPECT_EQ(F.SioDataPacket(1)->EndString(), AnsiString("\r"));
  EXPECT_EQ(F.SioDataPacket(1)->TimeOut(), 91);
  EXPECT_EQ(F.SioDataPacket(11)->StartString(), AnsiString());
  EXPECT_EQ(F.SioDataPacket(12)->TimeOut(), 2184);
  EXPECT_EQ(F.SioDataPacket(17)->ComPort(), F.SioComPort(7));

  const std::pair<TTimer*, uint32_t> Timers[] = {
      {F.Timer1, 1000}, {F.Timer2, 15000}, {F.Timer3, 10000}, {F.Timer4, 240000}, {F.Timer5, 1000}};
  for (const auto& [Timer, Interval] : Timers)
    EXPECT_EQ(Timer->Interval(), Interval);
  EXPECT_TRUE(F.Timer1->Enabled());
  EXPECT_FALSE(F.Timer2->Enabled() || F.Timer3->Enabled() || F.Timer4->Enabled() || F.Timer5->Enabled());

  // The set-up screen is the first window created.
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_EQ(F.MDIChildCount(), 1);
  EXPECT_EQ(SetupScreen()->ScreenNumber(), 1);
  EXPECT_EQ(F.CreateNumber, 1);
  EXPECT_EQ(F.ActionArray, (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(F.OpenSetup1->Enabled());
  EXPECT_FALSE(F.Action1->Enabled());
  EXPECT_FALSE(F.RealTimeDisplay1->Enabled());
  EXPECT_TRUE(F.FileSaveData1->Enabled());
  EXPECT_EQ(Core().Reset_Data_Flag, 0);
  EXPECT_EQ(Core().PortData2, QStringLiteral("Unknown"));
  EXPECT_EQ(F.Version, QStringLiteral("Version: FX-2101 Issue 1 13/04/2023"));
  // Slot 0 defaults to fitted on COM1, which is not there.
  EXPECT_FALSE(Core().SlotFitted(0));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// "RealTime Display" is an action of the window's list, named as the layout
// and the menu know it; its File menu item, off until a replay is shown,
// executes it and so ends the replay.
// The program's forms all belong to its application object: the main
// window, then the about box, the display-name dialog and the chart-scale
// dialog. Freed last made first, the dialogs go before the window they show.
TEST_F(TMainFormTest, TheDialogsBelongWithTheMainWindowToItsOwner)
{
  auto Owner = std::make_unique<TComponent>(nullptr);
  auto* F = new TMainForm(Owner.get());
  F->SetSetupFolder(Folder());
  ASSERT_EQ(Owner->ComponentCount(), 4);
  EXPECT_EQ(Owner->Components(0), F);
  const char* const Classes[] = {"TMainForm", "TAboutBox", "TDisplayNameDlg", "TChartScaleDlg"};
  for (int32_t I = 0; I < 4; ++I)
    EXPECT_EQ(Owner->Components(I)->ClassName(), QString::fromLatin1(Classes[I])) << I;
  EXPECT_EQ(Owner->Components(1), F->AboutDialog());
  EXPECT_EQ(Owner->Components(2), F->DisplayNameDialog());
  EXPECT_EQ(Owner->Components(3), F->ChartScaleDialog());

  // The set-up screen and the display windows belong there too, made after
  // the dialogs, and go before the main window.
  F->TerminateOnClose = false;
  F->Show();
  F->GraphDisplay1Click();
  F->ScrollDisplay1Click();
  ASSERT_EQ(F->MDIChildCount(), 3);
  ASSERT_EQ(Owner->ComponentCount(), 7);
  const char* const Windows[] = {"TMDISetup", "TMDIGraph", "TMDIScroll"};
  for (int32_t I = 0; I < 3; ++I)
    EXPECT_EQ(Owner->Components(4 + I)->ClassName(), QString::fromLatin1(Windows[I])) << I;
  Owner.reset();
}

TEST_F(TMainFormTest, TheRealTimeDisplayItemExecutesItsAction)
{
  TMainForm& F = Start();
  auto* RealTime = dynamic_cast<TAction*>(F.FindComponent(QStringLiteral("RealTime1")));
  ASSERT_NE(RealTime, nullptr);
  EXPECT_EQ(RealTime->ActionList(), F.ActionList1);
  EXPECT_EQ(RealTime->Caption(), QStringLiteral("RealTime Display"));
  EXPECT_EQ(F.FindComponent(QStringLiteral("RealTimeDisplay1")), F.RealTimeDisplay1);
  EXPECT_EQ(F.RealTimeDisplay1->Action(), RealTime);
  EXPECT_EQ(F.RealTimeDisplay1->Caption(), QStringLiteral("RealTime Display"));
  EXPECT_FALSE(F.RealTimeDisplay1->Enabled());

  // As a replay leaves it: the item on, the data files' commands off.
  Core().File_Replay_Flag = 1;
  F.RealTimeDisplay1->SetEnabled(true);
  F.FileOpen1->SetEnabled(false);
  F.FileSaveData1->SetEnabled(false);
  F.RealTimeDisplay1->Click();
  EXPECT_EQ(Core().File_Replay_Flag, 0);
  EXPECT_EQ(F.StatusText(1), QStringLiteral("RealTime Data"));
  EXPECT_FALSE(F.RealTimeDisplay1->Enabled());
  EXPECT_TRUE(F.FileOpen1->Enabled());
  EXPECT_TRUE(F.FileSaveData1->Enabled());
}

TEST_F(TMainFormTest, ProbeListsOnlyTheFirstTwentyPortsThatOpen)
{
  for (const int32_t N : {2, 5, 20, 21})
    Pty(N);
  // Another program holds COM5: it is left out like an absent one.
  SerialDevice Holder;
  ASSERT_EQ(Holder.Open(QStringLiteral("\\\\.\\COM5")), SysErr::Success);

  TMainForm& F = Start();

  EXPECT_EQ(ComPorts(F), (QStringList{QStringLiteral("COM2"), QStringLiteral("COM20")}));
  // The probe leaves the port components alone.
  EXPECT_FALSE(F.SioComPort(2)->Open());
}

TEST_F(TMainFormTest, SetupScreenShowsTheLoadedValuesWithoutRoundingThem)
{
  WriteSettings("[Quorndeck]\r\nLocal Latitude=12.34567\r\nPressure Tare=1.5\r\nKIRVO Rate=250\r\n"
                "Maximum View Points=600\r\nSV Value=Measured\r\nAltimeter Flag=2\r\n");
  TMainForm& F = Start();
  TMDISetup* S = SetupScreen();
  ASSERT_NE(S, nullptr);

  EXPECT_EQ(S->QvNumEdit(3)->Text(), QStringLiteral("12.346"));
  EXPECT_EQ(Core().Local_Latitude, 12.34567);
  EXPECT_DOUBLE_EQ(Core().g0_value, NormalGravity(12.34567));
  EXPECT_EQ(S->QvNumEdit(6)->Text(), QStringLiteral("600"));
  EXPECT_EQ(Core().Maximum_View_Points, 600);
  EXPECT_EQ(S->PanelCaption(2), QStringLiteral("1.5"));
  EXPECT_EQ(S->PanelCaption(3), QStringLiteral("01/01/2007 00:00:00"));
  EXPECT_EQ(S->ComboBox1->Text(), QStringLiteral("Measured"));
  EXPECT_EQ(S->ComboBox2->ItemIndex(), 0);
  EXPECT_EQ(S->RadioGroup1->ItemIndex(), 2);
  EXPECT_EQ(Core().Rate, QStringLiteral("4"));

  F.Close();
  EXPECT_TRUE(ReadSettings().contains("Local Latitude=12.34567\r\n"));
}

// What the operator sets under the set-up grid is what the settings file
// holds once it is written: numbers as accepted on leaving their field (a
// refused one not at all), choices and texts as made.
// The gravity is worked out from the latitude the main window holds: 50
// degrees before the settings are read, the loaded latitude once start-up
// has written it into the set-up screen's latitude field. A later load
// changes the latitude held but not the gravity, which follows the field.
TEST_F(TMainFormTest, TheGravityFollowsTheLatitudeWrittenIntoTheSetupScreen)
{
  TMainForm& F = MakeForm();
  EXPECT_DOUBLE_EQ(Core().g0_value, NormalGravity(50.0));
  WriteSettings("[Quorndeck]\r\nLocal Latitude=12.5\r\n");
  Start();
  EXPECT_DOUBLE_EQ(Core().g0_value, NormalGravity(12.5));

  WriteSettings("[Quorndeck]\r\nLocal Latitude=-40\r\n");
  F.Load2Execute();
  EXPECT_EQ(Core().Local_Latitude, -40.0);
  EXPECT_DOUBLE_EQ(Core().g0_value, NormalGravity(12.5));
  EXPECT_DOUBLE_EQ(Core().latitude_rad, 12.5 * 0.017453292519943295);
  // A set-up screen opened now is filled with the latitude held.
  SetupScreen()->Close();
  F.OpenSetup1Execute();
  EXPECT_DOUBLE_EQ(Core().g0_value, NormalGravity(-40.0));
}

TEST_F(TMainFormTest, SettingsEditedOnTheSetupScreenReachTheSettingsFile)
{
  TMainForm& F = Start();
  std::vector<String> Shown;
  F.ShowMessage = [&Shown](const String& Text) { Shown.push_back(Text); };
  TMDISetup* S = SetupScreen();
  ASSERT_NE(S, nullptr);
  const auto Type = [S](int32_t Edit, const char* Keys) {
    TQvNumEdit* E = S->QvNumEdit(Edit);
    E->SetFocus();
    E->SelectAll();
    QTest::keyClick(E->Handle(), Qt::Key_Backspace);
    for (const char* K = Keys; *K; ++K)
      QTest::keyClick(E->Handle(), *K);
    S->QvNumEdit8->SetFocus();
    QApplication::processEvents();
  };
  Type(3, "-33.25");
  Type(4, "2500");
  Type(6, "720");
  Type(5, "9000"); // refused: above 6000
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0], QStringLiteral("Array Resolution must be a number from 1 to 6000."));
  // The refused field kept the focus; a number within its limits lets go.
  Type(5, "1");
  ASSERT_EQ(Shown.size(), 1u);
  F.ShowMessage = nullptr;
  S->QvNumEdit8->SetText(QStringLiteral("12"));
  S->FormatGroups[2]->SetItemIndex(5);
  S->RadioGroup4Click();
  S->GrevonProcPrefix->SetText(QStringLiteral("%D0011"));
  S->ComboBox2->SetItemIndex(1);
  S->ComboBox2Change();

  F.WriteIniFile();
  const QByteArray File = ReadSettings();
  for (const char* Line : {"Local Latitude=-33.25\r\n", "Maximum Pressure=2500\r\n", "Maximum View Points=720\r\n",
                           "Pressure Resolution=1\r\n", "Height Above Sea Level=12\r\n",
                           "Output 3 Format=GREVON PROC\r\n", "Grevon Proc Prefix=%D0011\r\n", "KIRVO Rate=500\r\n"})
    EXPECT_TRUE(File.contains(Line)) << Line;
  EXPECT_DOUBLE_EQ(Core().g0_value, NormalGravity(-33.25));
  EXPECT_EQ(Core().Rate, QStringLiteral("2"));
}

TEST_F(TMainFormTest, ClockShowsThePcTimeAndTheInstrumentTime)
{
  TMainForm& F = Start();
  const TClockScope Clock(EncodeDateTime(2023, 4, 13, 12, 34, 56, 0));

  F.Timer1Timer();
  EXPECT_EQ(F.StatusText(2), QStringLiteral("13/04/2023 12:34:56"));
  // Before any clock reply the instrument time is the PC time.
  EXPECT_EQ(SetupScreen()->PanelCaption(1), QStringLiteral("13/04/2023 12:34:56"));

  F.Instrument_Clock_Offset = 90500;
  F.Timer1Timer();
  EXPECT_EQ(SetupScreen()->PanelCaption(1), QStringLiteral("13/04/2023 12:36:26"));
  EXPECT_EQ(F.StatusText(2), QStringLiteral("13/04/2023 12:34:56"));

  // The instrument's midnight shows the date alone, as the date-time text
  // of the locale has it; the status bar always shows both.
  F.Instrument_Clock_Offset = (11 * 3600 + 25 * 60 + 4) * INT64_C(1000);
  F.Timer1Timer();
  EXPECT_EQ(SetupScreen()->PanelCaption(1), QStringLiteral("14/04/2023"));
  EXPECT_EQ(F.StatusText(2), QStringLiteral("13/04/2023 12:34:56"));

  // An offset that leaves the calendar shows no date rather than failing
  // every second.
  F.Instrument_Clock_Offset = -INT64_C(1) << 50;
  F.Timer1Timer();
  EXPECT_EQ(SetupScreen()->PanelCaption(1), QStringLiteral("Unknown"));
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(TMainFormTest, StatusPanelsKeepTheirWidthsAndShowALongTextWholeAsTheirToolTip)
{
  TMainForm& F = Start();
  auto* Bar = qobject_cast<QStatusBar*>(F.StatusBar1->Handle());
  const QList<QLabel*> Panels = Bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(Panels.size(), 4);
  const String Long =
      QStringLiteral("Invalid Data Format: field 3 (pressure) is not a number ") + QString(200, QLatin1Char('x'));
  struct TCase {
    int32_t Panel;
    String Text;
    bool Cut;
  };
  const TCase Cases[] = {
      {0, Long, true},
      {1, Long, true},
      {0, QStringLiteral("Interrupted"), false},
      {1, String(), false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Panel);
    SCOPED_TRACE(C.Text.size());
    F.SetStatusText(C.Panel, C.Text);
    F.Timer1Timer();
    QApplication::processEvents();
    EXPECT_EQ(F.StatusText(C.Panel), C.Text);
    QLabel* P = Panels[C.Panel];
    EXPECT_EQ(Panels[0]->width(), 200);
    EXPECT_EQ(Panels[1]->width(), 200);
    // Side by side, none over another.
    EXPECT_GT(Panels[1]->x(), Panels[0]->geometry().right());
    EXPECT_GT(Panels[2]->x(), Panels[1]->geometry().right());
    EXPECT_GT(Panels[3]->x(), Panels[2]->geometry().right());
    // The clock and the input loss after it stay on the window.
    EXPECT_LE(Panels[3]->geometry().right(), Bar->width());
    EXPECT_GE(Panels[2]->width(), 50);
    EXPECT_EQ(Panels[2]->text(), F.StatusText(2));
    if (C.Cut) {
      EXPECT_TRUE(P->text().endsWith(QChar(0x2026))) << P->text().toStdString();
      EXPECT_TRUE(C.Text.startsWith(P->text().chopped(1)));
      EXPECT_LE(P->fontMetrics().horizontalAdvance(P->text()), P->contentsRect().width());
      EXPECT_EQ(P->toolTip(), C.Text);
    } else {
      EXPECT_EQ(P->text(), C.Text);
      EXPECT_TRUE(P->toolTip().isEmpty());
    }
  }
}

TEST_F(TMainFormTest, TheFramesBackgroundPictureFillsTheAreaBehindItsWindows)
{
  TMainForm& F = Start();
  auto* Area = qobject_cast<QMdiArea*>(F.ClientHandle());
  ASSERT_NE(Area, nullptr);
  // The set-up screen in the top-left corner, the rest of the area bare.
  ASSERT_NE(SetupScreen(), nullptr);
  SetupScreen()->SetBounds(0, 0, 200, 150);
  QWidget* Viewport = Area->viewport();
  // The area as the frame shows it, its windows included.
  const auto AreaShot = [&F, Viewport] {
    const QRect Where(Viewport->mapTo(F.Handle(), QPoint(0, 0)), Viewport->size());
    return F.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(Where);
  };
  const QImage Plain = AreaShot();
  ASSERT_GT(Plain.width(), 400);
  ASSERT_GT(Plain.height(), 300);

  // A picture of a red and a blue half, stretched over the whole area,
  // under the set-up screen.
  TBitmap Picture(2, 1);
  Picture.ImageData()->setPixel(0, 0, qRgb(255, 0, 0));
  Picture.ImageData()->setPixel(1, 0, qRgb(0, 0, 255));
  F.Image1->Picture()->SetGraphic(&Picture);
  const QImage Shot = AreaShot();
  const int W = Shot.width();
  const int H = Shot.height();
  const QRgb Red = qRgb(255, 0, 0);
  const QRgb Blue = qRgb(0, 0, 255);
  const struct {
    int X, Y;
    QRgb Colour;
  } Points[] = {{W / 2 - 2, H / 2, Red},  {0, H - 1, Red},  {210, 0, Red},
                {W / 2 + 2, H / 2, Blue}, {W - 1, 0, Blue}, {W - 1, H - 1, Blue}};
  for (const auto& P : Points)
    EXPECT_EQ(Shot.pixel(P.X, P.Y), P.Colour) << P.X << "," << P.Y << " of " << W << "x" << H;
  // Within its frame's rounded corners.
  EXPECT_EQ(Shot.copy(4, 4, 192, 142), Plain.copy(4, 4, 192, 142)) << "the set-up screen stays in sight";

  // Without it again, the plain area.
  F.Image1->Picture()->SetGraphic(nullptr);
  EXPECT_EQ(AreaShot(), Plain);
}

TEST_F(TMainFormTest, ClosingRunsTheOrderedShutdown)
{
  TMainForm& F = Start();
  const String DataFile = TempPath(QStringLiteral("run.btd"));
  F.DataFiles().FileSaveData1Accept(DataFile);
  ASSERT_EQ(F.DataFiles().Save_Data_Flag(), 1);
  F.Timer2->SetEnabled(true);
  F.Timer5->SetEnabled(true);

  F.Close();

  EXPECT_TRUE(F.Closed());
  EXPECT_TRUE(ReadSettings().contains("[Serial 19]"));
  EXPECT_FALSE(F.Timer1->Enabled() || F.Timer2->Enabled());
  // The set-up screen's one-shot reopening keeps its state.
  EXPECT_TRUE(F.Timer5->Enabled());
  for (int32_t N = 1; N <= 18; ++N)
    EXPECT_FALSE(F.SioDataPacket(N)->Enabled() || F.SioDataPacket(N)->AutoEnable()) << N;
  // The recording stopped with its depth file written.
  EXPECT_EQ(F.DataFiles().Save_Data_Flag(), 0);
  EXPECT_EQ(CountLines(DepthFileName(DataFile)), 6001);
  EXPECT_EQ(F.ComPortList(), nullptr);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TMainFormTest, ClosingWritesTheSettingsWhenNoDataFileWasEverOpened)
{
  TMainForm& F = Start();
  ASSERT_FALSE(FileExists(SettingsPath()));
  F.Close();
  EXPECT_TRUE(F.Closed());
  EXPECT_TRUE(ReadSettings().contains("[Serial 19]")) << ReadSettings().toStdString();
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TMainFormTest, TheSetupScreenIsNotReopenedOnceShutdownHasBegun)
{
  // A fitted check box closes the set-up screen and arms the reopening;
  // the program is closed before it fires.
  TMainForm& F = Start();
  SetupScreen()->Close();
  F.Timer5->SetEnabled(true);
  F.Close();
  // The shutdown leaves it as it was; when it fires it opens nothing.
  EXPECT_TRUE(F.Timer5->Enabled());
  F.Timer5Timer();
  EXPECT_FALSE(F.Timer5->Enabled());
  EXPECT_EQ(F.MDIChildCount(), 0);
  EXPECT_EQ(SetupScreen(), nullptr);
}

TEST_F(TMainFormTest, ShutdownFinishesWhenTheSettingsCannotBeWritten)
{
  // A folder where the settings file should be: every write fails.
  ASSERT_TRUE(ForceDirectories(SettingsPath()));
  TMainForm& F = Start();
  const String DataFile = TempPath(QStringLiteral("run.btd"));
  F.DataFiles().FileSaveData1Accept(DataFile);

  F.Close();

  EXPECT_TRUE(F.StatusText(0).startsWith(QStringLiteral("Settings not written")));
  EXPECT_EQ(CountLines(DepthFileName(DataFile)), 6001);
  EXPECT_FALSE(F.SioDataPacket(1)->AutoEnable());
}

TEST_F(TMainFormTest, AWindowClosedBeforeItWasShownWritesNoSettings)
{
  TMainForm& F = MakeForm();
  F.Close();
  EXPECT_FALSE(FileExists(SettingsPath()));
}

TEST_F(TMainFormTest, ACloseRequestedDuringStartUpWaitsForItsEnd)
{
  TMainForm& F = MakeForm();
  // The probe pumps messages, as a stop signal would arrive.
  F.PortProbe = [&F](int32_t N) {
    if (N == 1)
      F.RequestClose();
    return false;
  };
  F.Show();
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_FALSE(F.Closed());
  EXPECT_TRUE(PumpUntil([&F] { return F.Closed(); }));
  EXPECT_TRUE(FileExists(SettingsPath()));
}

TEST_F(TMainFormTest, ACloseRequestThatAHandlerRefusesByThrowingIsReportedAndTheWindowStays)
{
  TMainForm& F = Start();
  F.OnCloseQuery = [](TObject*, bool&) { throw EConvertError(QStringLiteral("refused")); };
  F.RequestClose();
  EXPECT_TRUE(PumpUntil([this] { return !Errors.isEmpty(); }));
  EXPECT_EQ(Errors, QStringList{QStringLiteral("refused")});
  EXPECT_FALSE(F.Closed());
  F.OnCloseQuery = nullptr;
  Errors.clear();
}

TEST_F(TMainFormTest, ResetDisplayReloadsWithADataReset)
{
  TMainForm& F = Start();
  Core().History.SetCurrentValue(0, QStringLiteral("1.000"));
  Core().History.Advance();
  ASSERT_EQ(Core().History.Time_Array_Index(), 1);
  const size_t Actions = F.ActionArray.size();

  F.ResetDisplay1Execute();

  EXPECT_EQ(Core().History.Time_Array_Index(), 0);
  EXPECT_EQ(Core().Reset_Data_Flag, 0);
  EXPECT_EQ(F.ActionArray.size(), Actions + 1);
  // The set-up screen stays open across a reload.
  EXPECT_EQ(F.MDIChildCount(), 1);
}

TEST_F(TMainFormTest, SetupScreenClosesAndReopensThroughItsAction)
{
  TMainForm& F = Start();
  EXPECT_EQ(F.SetupFormFlag, 1);
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_EQ(MDISetup, SetupScreen());
  SetupScreen()->Close();
  EXPECT_EQ(F.MDIChildCount(), 0);
  EXPECT_TRUE(F.OpenSetup1->Enabled());
  EXPECT_EQ(F.SaveDisplayFlag, 1);
  EXPECT_EQ(F.SetupFormFlag, 0);
  // Freed from the message loop; the global no longer names it.
  Application->ProcessMessages();
  EXPECT_EQ(MDISetup, nullptr);

  F.Timer5->SetEnabled(true);
  F.Timer5Timer();
  EXPECT_FALSE(F.Timer5->Enabled());
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_EQ(MDISetup, SetupScreen());
  EXPECT_EQ(SetupScreen()->ScreenNumber(), 2);
  EXPECT_EQ(F.SaveDisplayFlag, 0);
  EXPECT_EQ(F.SetupFormFlag, 1);
  EXPECT_FALSE(F.OpenSetup1->Enabled());
}

// The screen a fitted box closes comes back a second later through the
// Setup action, at the action's place (0, 0, 800 x 735), wherever the
// operator had moved the one it replaces.
TEST_F(TMainFormTest, TheSetupScreenRebuiltAfterAFittedBoxStandsAtTheSetupActionsPlace)
{
  Pty(2);
  WriteSettings("[Serial 0]\r\nFitted=0\r\nPort=2\r\n");
  TMainForm& F = Start();
  Application->ProcessMessages();
  const TRect Design{0, 0, 800, 735};
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_EQ(SetupScreen()->BoundsRect(), Design);
  F.DisplayTypeClick(TMdiChildKind::LastData);
  ASSERT_EQ(F.MDIChildCount(), 2);

  struct TCase {
    int32_t Row;
    bool Fitted;
  };
  for (const TCase& C :
       {TCase{SetupRowQuorndeck, true}, TCase{SetupRowOutput1 + 1, true}, TCase{SetupRowQuorndeck, false}}) {
    SCOPED_TRACE(C.Row);
    // Moved away from its place by the operator first.
    F.WindowTileHorizontal1->Execute();
    ASSERT_NE(SetupScreen()->BoundsRect(), Design);
    const int32_t Number = SetupScreen()->ScreenNumber();
    SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, SetupColumnFitted, C.Row, C.Fitted);
    EXPECT_EQ(SetupScreen(), nullptr);
    ASSERT_TRUE(F.Timer5->Enabled());
    F.Timer5Timer();
    EXPECT_FALSE(F.Timer5->Enabled());
    ASSERT_NE(SetupScreen(), nullptr);
    EXPECT_GT(SetupScreen()->ScreenNumber(), Number);
    EXPECT_EQ(SetupScreen()->BoundsRect(), Design);
    EXPECT_FALSE(F.OpenSetup1->Enabled());
  }

  // While a screen is open the action does nothing, and so does the timer.
  F.Timer5->SetEnabled(true);
  F.Timer5Timer();
  EXPECT_EQ(F.SetupScreens().size(), 1u);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TMainFormTest, SetupCheckBoxesFitASlotAndSetItsAtmosphericCorrection)
{
  Pty(2);
  WriteSettings("[Serial 0]\r\nFitted=0\r\nPort=2\r\n[Serial 12]\r\nFitted=0\r\nPort=2\r\n");
  TMainForm& F = Start();
  ASSERT_FALSE(Core().SlotFitted(0));
  Core().History.SetCurrentValue(slWP1, QStringLiteral("3.000"));
  Core().History.Advance();

  // "Atmos" follows the box both ways; the atmospheric sensor's own row and
  // the output rows have none.
  struct TAtmos {
    int32_t Row;
    bool Checked;
    int32_t Slot;
    const char* Flag;
  };
  for (const TAtmos& A :
       {TAtmos{1, true, 0, "1"}, TAtmos{6, true, 12, "1"}, TAtmos{10, true, 11, "0"}, TAtmos{6, false, 12, "0"}}) {
    SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, SetupColumnAtmos, A.Row, A.Checked);
    EXPECT_EQ(Core().SerialArray[static_cast<size_t>(A.Slot)][SerialAtmos], QLatin1String(A.Flag)) << A.Row;
  }
  SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, SetupColumnAtmos, 3, true);
  SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, 4, 1, true);
  ASSERT_NE(SetupScreen(), nullptr);

  // The fitted box of the instrument row: stored, written, reloaded with
  // the recorded samples kept, the screen closed and reopened by the
  // one-shot.
  const int32_t Recorded = Core().History.Time_Array_Index();
  ASSERT_GT(Recorded, 0);
  SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, SetupColumnFitted, 1, true);

  EXPECT_TRUE(Core().SlotFitted(0));
  EXPECT_EQ(Core().ConductivityIndex, 1);
  EXPECT_EQ(F.QuorndeckPort, F.SioComPort(2));
  EXPECT_TRUE(F.SioDataPacket(1)->Enabled());
  {
    TIniFile Ini(SettingsPath());
    EXPECT_EQ(Ini.ReadString(QStringLiteral("Serial 0"), QStringLiteral("Fitted"), String()), QStringLiteral("1"));
    EXPECT_EQ(Ini.ReadString(QStringLiteral("Serial 0"), QStringLiteral("Atmos"), String()), QStringLiteral("1"));
  }
  EXPECT_EQ(Core().History.Time_Array_Index(), Recorded);
  EXPECT_EQ(Core().Reset_Data_Flag, 0);
  EXPECT_EQ(SetupScreen(), nullptr);
  EXPECT_TRUE(F.Timer5->Enabled());
  F.Timer5Timer();
  ASSERT_NE(SetupScreen(), nullptr);

  // Row 3 is output 2.
  SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, SetupColumnFitted, 3, true);
  EXPECT_EQ(TIniFile(SettingsPath()).ReadString(QStringLiteral("Output 2"), QStringLiteral("Fitted"), String()),
            QStringLiteral("1"));
  EXPECT_EQ(Core().Output_2_Fitted, 1);
  EXPECT_THROW(F.SetupFittedClick(11, true), ERangeError);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A row's fitted box fits every slot of its row: the profiling instrument
// with the items it measures and those computed from them, a pressure
// sensor with the depth computed from it; unfitting takes them all out.
TEST_F(TMainFormTest, TheFittedBoxFitsEverySlotOfTheRowClicked)
{
  Pty(2);
  Pty(3);
  WriteSettings("[Serial 0]\r\nFitted=0\r\nPort=2\r\n[Serial 11]\r\nFitted=0\r\nPort=3\r\nPacket=11\r\n"
                "[Serial 13]\r\nFitted=0\r\nPort=3\r\nPacket=16\r\n");
  TMainForm& F = Start();
  struct TCase {
    int32_t Row;
    bool Fitted;
    std::vector<int32_t> Slots;
  };
  const TCase Cases[] = {
      {SetupRowQuorndeck, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {SetupRowQYR1 + 1, true, {13, 17}},
      {SetupRowAtmospheric, true, {11}},
      {SetupRowQYR1 + 1, false, {13, 17}},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Row);
    ASSERT_NE(SetupScreen(), nullptr);
    SetupScreen()->ZurEvoderOzod1CheckBoxClick(nullptr, SetupColumnFitted, K.Row, K.Fitted);
    for (int32_t Slot = 0; Slot < SlotCount; ++Slot) {
      const bool Listed = std::find(K.Slots.begin(), K.Slots.end(), Slot) != K.Slots.end();
      if (Listed) {
        EXPECT_EQ(Core().SlotFitted(Slot), K.Fitted) << Slot;
      }
    }
    TIniFile Ini(SettingsPath());
    for (const int32_t Slot : K.Slots)
      EXPECT_EQ(Ini.ReadString(SerialSection(Slot), QStringLiteral("Fitted"), String()),
                K.Fitted ? QStringLiteral("1") : QStringLiteral("0"))
          << Slot;
    F.Timer5Timer();
  }
  // The rows fitted before stay fitted.
  for (const int32_t Slot : {0, 5, 10, 11})
    EXPECT_TRUE(Core().SlotFitted(Slot)) << Slot;
  EXPECT_FALSE(Core().SlotFitted(16));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
