// The settings file: its name and place, the file the program writes, what
// survives a round trip, and what a damaged file does.
#include "MainFormFixture.h"

#include "app/core/SettingsFile.h"
#include "rtl/tests/FileFixture.h"
#include "rtl/IniFile.h"

#include "platform/Menus.h"

#include <QScopeGuard>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Reads a reference file from the test data folder. A file that cannot be opened gives an empty
// array, so the caller must check for that before comparing.
QByteArray Golden(const char* Name)
{
  QFile F(QString::fromLocal8Bit(std::getenv("FATHOMIX_TEST_DATA")) + QLatin1Char('/') + QLatin1String(Name));
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Sets an environment variable for the life of the object.
class TEnvScope {
public:
  // The old value is copied into FOld before the change, because the pointer from getenv may not
  // survive a setenv. A null Value removes the variable, which is not the same as setting it to an
  // empty text.
  TEnvScope(const char* Name, const char* Value) : FName(Name)
  {
    if (const char* Old = std::getenv(Name))
      FOld = Old, FHad = true;
    if (Value)
      ::setenv(Name, Value, 1);
    else
      ::unsetenv(Name);
  }
  // Puts back the earlier state. Nested scopes for one variable unwind in the right order, since
  // C++ destroys locals in reverse order of construction.
  ~TEnvScope()
  {
    if (FHad)
      ::setenv(FName, FOld.constData(), 1);
    else
      ::unsetenv(FName);
  }

private:
  // Kept as a pointer and not copied, so the name must outlive the object; a string literal does.
  const char* FName;
  QByteArray FOld;
  // Tells a variable that was not set from one that was set to an empty text, as FOld is empty in
  // both cases.
  bool FHad = false;
};

} // namespace

// Starts with no set-up folder at all and closes at once, so every byte in the file is a default.
// A change to a default, to the order of the keys or to the line ends needs the reference file
// changed with it.
TEST_F(TMainFormTest, TheProgramWritesTheDefaultFileByteForByte)
{
  const QByteArray Expected = Golden("default_settings.ini");
  ASSERT_FALSE(Expected.isEmpty());
  ASSERT_FALSE(DirectoryExists(Folder()));

  TMainForm& F = Start();
  // The set-up folder is made at the first start.
  EXPECT_TRUE(DirectoryExists(Folder()));
  EXPECT_TRUE(HasProblem({"not found"}));
  F.Close();

  EXPECT_EQ(ReadSettings(), Expected);
}

TEST(SettingsFileName, ComesFromTheFirstParameterWithoutItsFirstCharacter)
{
  struct TCase {
    QStringList Args;
    const char* Path;
    const char* Caption;
  };
  // One leading character is dropped, whichever it is, so "-TEST.INI" and "/SHIP2.INI" both name a
  // file in the set-up folder. "-/srv/logger/ship.ini" leaves an absolute path, which is used as
  // it is and shown whole in the caption. "-" leaves nothing, so the default name applies, and a
  // second parameter has no effect.
  const TCase Cases[] = {
      {{}, "/setup/FATHOMIX.INI", "FATHOMIX.INI"},
      {{QStringLiteral("-TEST.INI")}, "/setup/TEST.INI", "TEST.INI"},
      {{QStringLiteral("/SHIP2.INI"), QStringLiteral("-other")}, "/setup/SHIP2.INI", "SHIP2.INI"},
      {{QStringLiteral("-/srv/logger/ship.ini")}, "/srv/logger/ship.ini", "/srv/logger/ship.ini"},
      {{QStringLiteral("-")}, "/setup/FATHOMIX.INI", "FATHOMIX.INI"},
  };
  for (const TCase& C : Cases) {
    // The first entry stands for the program's own name; the parameters start after it.
    SetCommandLine(QStringList{QStringLiteral("fathomix")} + C.Args);
    EXPECT_EQ(SettingsFilePath(QStringLiteral("/setup")), QString::fromLatin1(C.Path))
        << C.Args.join(' ').toStdString();
    EXPECT_EQ(SettingsCaption(SettingsFileParameter()),
              QStringLiteral("Fathomix Display  -  INI File: \"%1\"").arg(QLatin1String(C.Caption)));
  }
  // The command line is shared by the whole process, so it is cleared for the tests that follow.
  SetCommandLine({});
}

TEST(SettingsFileName, SetupFolderIsTheUsersConfigurationFolder)
{
  const TEnvScope Home("HOME", "/home/surveyor");
  {
    // The slash at the end must not be doubled in the result. The braces end this scope before the
    // next value is set.
    const TEnvScope Xdg("XDG_CONFIG_HOME", "/etc/xdg-user/");
    EXPECT_EQ(DefaultSetupFolder(), QStringLiteral("/etc/xdg-user/fathomix"));
  }
  {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const TEnvScope Xdg("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(DefaultSetupFolder(), QStringLiteral("/home/surveyor/.config/fathomix"));
  }
  // With the variable removed, the folder falls back to .config under HOME, the same result as for
  // the relative path above.
  const TEnvScope Xdg("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(DefaultSetupFolder(), QStringLiteral("/home/surveyor/.config/fathomix"));
}

TEST_F(TMainFormTest, ARoundTripKeepsWhatTheProgramDoesNotWrite)
{
  // Mixes keys the program reads with things it must carry through untouched: a comment, a foreign
  // section and a key such as Hull Offset. The value with a percent sign must also come back
  // letter for letter.
  const QByteArray Original =
      "; survey vessel logger\r\n"
      "[Display]\r\nIndex=3\r\n\r\n"
      "[Quorndeck]\r\nLocal Density=1000.5\r\nSalinity Low=3\r\nSalinity High=38\r\nHull Offset=1.25\r\n"
      "Grevon Proc Prefix=%D0000000001\r\n\r\n"
      "[Serial 4]\r\nLabel=Sound Velocity\r\nUnits=m/s\r\nOutput Format=0.00\r\nMode=RS485\r\nAddress=7\r\n\r\n"
      "[Vessel]\r\nName=Endeavour\r\n";
  WriteSettings(Original);
  TMainForm& F = Start();
  EXPECT_EQ(Core().UserDisplayIndex, 3);
  EXPECT_EQ(Core().Salinity_High, 38);
  // The file has no [Serial 0] section, which is reported while the rest of the file is still
  // used.
  EXPECT_TRUE(HasProblem({"sections missing", "[Serial 0]"}));
  F.Close();

  const QByteArray File = ReadSettings();
  for (const char* Kept : {"; survey vessel logger\r\n", "Hull Offset=1.25\r\n", "Salinity Low=3\r\n",
                           "Salinity High=38\r\n", "[Vessel]\r\nName=Endeavour\r\n", "Index=3\r\n",
                           "Local Density=1000.5\r\n", "Grevon Proc Prefix=%D0000000001\r\n"})
    EXPECT_TRUE(File.contains(Kept)) << Kept;
  // Existing keys keep their place and text, and a key the section lacked is added behind them:
  // Fitted=0 comes after Address=7.
  EXPECT_TRUE(File.contains("[Serial 4]\r\nLabel=Sound Velocity\r\nUnits=m/s\r\nOutput Format=0.00\r\nMode=RS485\r\n"
                            "Address=7\r\nFitted=0\r\n"));

  // The file read again gives the same settings.
  Form.reset();
  TMainForm& G = Start();
  EXPECT_EQ(G.Core().Local_Density, 1000.5);
  EXPECT_EQ(G.Core().SerialArray[4][SerialLabel], QStringLiteral("Sound Velocity"));
  EXPECT_EQ(G.Core().SerialArray[4][SerialAddress], QStringLiteral("7"));
}

// Watches the folder with inotify while one write runs, to show that the new content arrives as a
// finished file under the old name. A reader, or a crash half-way, then finds either the old file
// or the new one.
TEST_F(TMainFormTest, TheSettingsAreWrittenOnceIntoANewFileThatReplacesTheOld)
{
  WriteSettings("; survey vessel logger\r\n[Quorndeck]\r\nLocal Density=1000.5\r\n\r\n[Vessel]\r\nName=Endeavour\r\n");
  TMainForm& F = Start();
  // What happens in the set-up folder while the settings are written.
  const int Watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(Watch, 0);
  // Closes the descriptor on every way out, including the early return of a failed ASSERT.
  const auto CloseWatch = qScopeGuard([Watch] { ::close(Watch); });
  // The watch is set after Start(), so that nothing done in the folder during the start is
  // counted.
  ASSERT_GE(::inotify_add_watch(Watch, QFile::encodeName(Folder()).constData(),
                                IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE),
            0);
  // Asks for the window layout as well, so that settings and layout together must still make a
  // single replacement. The check for [Display 1] below relies on it.
  F.SaveDisplayFlag = 1;
  F.WriteIniFile();
  int Replaced = 0, Modified = 0, Deleted = 0;
  // The buffer is read as inotify_event records, so it needs their alignment and not that of plain
  // char.
  alignas(inotify_event) char Buffer[64 * 1024];
  // The descriptor does not block: once the queued events are used up, read() returns -1 and the
  // loop ends. One read may return several events, hence the inner loop.
  for (ssize_t Got; (Got = ::read(Watch, Buffer, sizeof Buffer)) > 0;) {
    for (ssize_t At = 0; At < Got;) {
      const auto* E = reinterpret_cast<const inotify_event*>(Buffer + At);
      // An event on the folder itself carries no name and has len 0. Otherwise the name is padded
      // with zero bytes, and building the array from a C string stops at the first of them.
      const QByteArray Name = E->len ? QByteArray(E->name) : QByteArray();
      // A rename onto the settings file shows up as a move to its name, whereas writing into the
      // file in place would show up as a modification.
      if ((E->mask & IN_MOVED_TO) && Name == "FATHOMIX.INI")
        ++Replaced;
      if ((E->mask & IN_MODIFY) && Name == "FATHOMIX.INI")
        ++Modified;
      if (E->mask & IN_DELETE)
        ++Deleted;
      // The records vary in length: a fixed head and then len bytes of name. FATHOMIX.INI takes 13
      // bytes with its ending zero, padded to 16, so with the 16-byte head the next record starts
      // 32 bytes on.
      At += static_cast<ssize_t>(sizeof(inotify_event) + E->len);
    }
  }
  // One new file, complete before it takes the old one's place: the file
  // itself is never written into, and no left-over has to be removed.
  EXPECT_EQ(Replaced, 1);
  EXPECT_EQ(Modified, 0);
  EXPECT_EQ(Deleted, 0);
  // Hidden files are listed too, so a temporary file left behind under a dotted name would also
  // fail the test.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("FATHOMIX.INI")});
  const QByteArray File = ReadSettings();
  for (const char* Kept : {"; survey vessel logger\r\n", "Local Density=1000.5\r\n", "[Vessel]\r\nName=Endeavour\r\n",
                           "[Serial 19]\r\n", "[Display 1]\r\n"})
    EXPECT_TRUE(File.contains(Kept)) << Kept;
}

// Puts many bad values into one file and expects a complaint about each, with its default in
// place. One bad value must not hide another or keep the program from starting.
TEST_F(TMainFormTest, DamagedValuesStartWithTheirDefaultsAndSaySo)
{
  struct TCase {
    const char* Section;
    const char* Key;
    const char* Value;
  };
  // Rows of one section must stand together, because the loop below writes a new section header
  // whenever the name changes.
  const TCase Cases[] = {
      {"Display", "Index", "9"},
      {"Output 1", "Fitted", "yes"},
      {"Output 2", "Port", "25"},
      {"Output 3", "Baud", "-5"},
      {"Quorndeck", "Local Density", "heavy"},
      {"Quorndeck", "Local Latitude", "1e999"},
      // In range, but no depth bin is left with the resolution.
      {"Quorndeck", "Maximum Pressure", "1"},
      {"Quorndeck", "Maximum View Points", "99999999"},
      {"Quorndeck", "Pressure Resolution", "0"},
      {"Quorndeck", "Altimeter Flag", "7"},
      {"Quorndeck", "SV Value", "fast"},
      {"Quorndeck", "KIRVO Rate", "17"},
      {"Quorndeck", "Output 4 Format", "MORSE"},
      // The other instrument kind's data packet.
      {"Serial 0", "Packet", "10"},
      {"Serial 12", "Port", "abc"},
      {"Serial 12", "Baud", "0"},
      {"Serial 12", "Address", "123"},
      {"Serial 12", "Mode", "RS999"},
      {"Serial 12", "Packet", "ten"},
      {"Serial 12", "Output Format", "#,##0.000"},
      {"Serial 13", "Packet", "1"},
      {"Display 1", "Form Screens", "2000000000"},
  };
  QByteArray Text;
  QByteArray Section;
  for (const TCase& C : Cases) {
    // Section starts empty, so the first row also gets its header. The comparison is by text, not
    // by pointer.
    if (Section != C.Section)
      Text += QByteArray("[") + C.Section + "]\r\n";
    Section = C.Section;
    Text += QByteArray(C.Key) + "=" + C.Value + "\r\n";
  }
  WriteSettings(Text);
  TMainForm& F = Start();

  // A complaint must name both the section and the key, so that the operator can find the line in
  // the file.
  for (const TCase& C : Cases)
    EXPECT_TRUE(HasProblem({(QByteArray("[") + C.Section + "]").constData(), C.Key})) << C.Section << " " << C.Key;
  const TCoreData& D = Core();
  EXPECT_EQ(D.UserDisplayIndex, 1);
  EXPECT_EQ(D.Output_1_Fitted, 0);
  EXPECT_EQ(D.Output_2_Port, 2);
  EXPECT_EQ(D.Output_3_Baud, 19200);
  EXPECT_EQ(D.Local_Density, 1023.0147);
  EXPECT_EQ(D.Local_Latitude, 50.42741);
  EXPECT_EQ(D.Maximum_View_Points, 1440);
  EXPECT_EQ(D.Pressure_Resolution, 1);
  // The value 1 is a valid pressure by itself but is refused together with the resolution, so both
  // return to their defaults, 6000 and 1.
  EXPECT_EQ(D.Maximum_Pressure, 6000);
  EXPECT_EQ(D.Altimeter_Flag, 0);
  EXPECT_EQ(D.SV_Value, QStringLiteral("1500"));
  EXPECT_EQ(D.Kirvo_Rate, QStringLiteral("1000"));
  // A format name no encoder has sends empty telegrams, as the name asks;
  // another format's telegrams would be taken by the survey system for
  // its own.
  EXPECT_EQ(D.Output_4_Format, QStringLiteral("MORSE"));
  EXPECT_TRUE(HasProblem({"[Quorndeck] Output 4 Format \"MORSE\"", "output 4 sends empty telegrams"}));
  const TSerialRow& Row = D.SerialArray[12];
  EXPECT_EQ(Row[SerialPort], QStringLiteral("1"));
  EXPECT_EQ(Row[SerialBaud], QStringLiteral("19200"));
  EXPECT_EQ(Row[SerialAddress], QStringLiteral("2"));
  EXPECT_EQ(Row[SerialMode], QStringLiteral("RS232"));
  // The default packet depends on the slot: 10 for slot 12, 16 for slot 13 and 1 for slot 0. A
  // packet belonging to the other kind of instrument is refused although its number is valid
  // elsewhere.
  EXPECT_EQ(Row[SerialPacket], QStringLiteral("10"));
  EXPECT_EQ(D.SerialArray[13][SerialPacket], QStringLiteral("16"));
  EXPECT_EQ(D.SerialArray[0][SerialPacket], QStringLiteral("1"));
  // The thousands comma in "#,##0.000" would give text that cannot be read back as a number, so
  // the plain mask takes its place.
  EXPECT_EQ(Row[SerialOutputFormat], QStringLiteral("##0.000"));
  // The absurd window count is refused outright and not cut down to a limit, so the layout starts
  // with no windows.
  EXPECT_EQ(F.Form_Screens, 0);
  EXPECT_TRUE(HasProblem({"sections missing", "[Serial 7]"}));
  EXPECT_TRUE(F.StatusText(0).startsWith(QStringLiteral("Settings: ")));
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TMainFormTest, ASettingsFileThatIsNoRegularFileStartsWithTheDefaults)
{
  // A FIFO would block the start-up for ever waiting for a writer.
  ASSERT_TRUE(ForceDirectories(Folder()));
  // The FIFO takes the place of the settings file, so the folder has to be made first. The program
  // must notice what it is without opening it for a blocking read.
  const TFifo Fifo(SettingsPath());
  ASSERT_TRUE(Fifo.Made);
  TMainForm& F = Start();
  EXPECT_FALSE(Fifo.BlockedAReader());
  EXPECT_TRUE(HasProblem({"cannot be read", "defaults used"}));
  EXPECT_TRUE(F.StatusText(0).startsWith(QStringLiteral("Settings: ")));
  EXPECT_EQ(Core().Local_Density, 1023.0147);
  ASSERT_NE(SetupScreen(), nullptr);
  // The close leaves it as it is, and says so.
  F.Close();
  // Replacing the FIFO with a regular file would destroy something the program did not make, so
  // the write is given up and reported.
  EXPECT_TRUE(F.StatusText(0).startsWith(QStringLiteral("Settings not written")));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TMainFormTest, ANamedSettingsFileIsReadAndWrittenInTheSetupFolder)
{
  // The dash is dropped, so the name is TEST.INI in the usual set-up folder. The file is prepared
  // in a block of its own, which ends the TIniFile before the program reads the file.
  SetCommandLine({QStringLiteral("fathomix"), QStringLiteral("-TEST.INI")});
  ASSERT_TRUE(ForceDirectories(Folder()));
  {
    TIniFile Ini(Folder() + QStringLiteral("/TEST.INI"));
    Ini.WriteString(QStringLiteral("Quorndeck"), QStringLiteral("Serial No"), QStringLiteral("QD-17"));
  }
  TMainForm& F = Start();
  EXPECT_EQ(F.Caption(), QStringLiteral("Fathomix Display  -  INI File: \"TEST.INI\""));
  EXPECT_EQ(Core().serial_no, QStringLiteral("QD-17"));
  F.Close();
  // The default file must not appear beside the named one.
  EXPECT_FALSE(FileExists(SettingsPath()));
  TIniFile Ini(Folder() + QStringLiteral("/TEST.INI"));
  // The prepared file held a single key. Finding the mode of slot 19 shows that the full set of
  // settings went to the named file, and the empty default would reveal a missing key.
  EXPECT_EQ(Ini.ReadString(QStringLiteral("Serial 19"), QStringLiteral("Mode"), String()), QStringLiteral("RS232"));
}

// Writing the settings and writing the layout are separate: the layout is stored when
// SaveDisplayFlag is set. Otherwise a plain write would replace the saved arrangement with
// whatever happens to be open.
TEST_F(TMainFormTest, TheLayoutIsWrittenOnlyWhenAsked)
{
  TMainForm& F = Start();
  F.SetUserDisplayCaption(1, QStringLiteral("Deck"));
  F.WriteIniFile();
  EXPECT_FALSE(ReadSettings().contains("[Display 1]"));

  // Closing the set-up screen asks for the layout at the next write.
  SetupScreen()->Close();
  F.WriteIniFile();
  // The write clears the flag, so one request stores the layout once.
  EXPECT_EQ(F.SaveDisplayFlag, 0);
  const QByteArray File = ReadSettings();
  // The set-up screen was closed just before, so no window is left to store and the count is 0.
  EXPECT_TRUE(File.contains("[Display 1]\r\nForm Name=Deck\r\nForm Screens=0\r\n"));

  // A set-up screen counts as a window of the layout.
  F.OpenSetup1Execute();
  // The set-up screen is open again and has not asked for the layout by closing, so the test sets
  // the flag itself.
  F.SaveDisplayFlag = 1;
  F.WriteIniFile();
  EXPECT_TRUE(ReadSettings().contains("Form Screens=1\r\nForm Style 1=MDISetup\r\n"));
  EXPECT_TRUE(ReadSettings().contains("Form Height 1=735\r\nForm Width 1=800\r\n"));

  // The layout's name becomes the menu caption at the next load.
  F.SetUserDisplayCaption(1, QStringLiteral("User Display 1"));
  // The caption was changed in memory after the last write, so the file still says Deck and the
  // load must bring that back. Display 2 has no name stored and keeps its default.
  F.Load1Execute();
  EXPECT_EQ(F.UserDisplayCaption(1), QStringLiteral("Deck"));
  EXPECT_EQ(F.UserDisplayCaption(2), QStringLiteral("User Display 2"));
}

namespace {

// A display window as the main window sees it.
class TFakeWindow : public IMdiChild {
public:
  // The window adds itself to the main window's list and takes itself out again when destroyed, so
  // the form must outlive it.
  TFakeWindow(TMainForm& Form, TMdiChildKind Kind, QStringList& Log) : FForm(Form), FKind(Kind), FLog(Log)
  {
    Form.RegisterMdiChild(this);
  }
  // Runs after Close() as well, so a closed window is unregistered twice, and the second call has
  // to accept a child that is no longer listed.
  ~TFakeWindow() override { FForm.UnregisterMdiChild(this); }
  TMdiChildKind Kind() const override { return FKind; }
  String Name() const override { return QStringLiteral("MDIGraph"); }
  int32_t ScreenNumber() const override { return FNumber; }
  void SetScreenNumber(int32_t Value) override { FNumber = Value; }
  int32_t Top() const override { return 10; }
  int32_t Left() const override { return 20; }
  int32_t Height() const override { return 30; }
  int32_t Width() const override { return 40; }
  void DataUpdate() override { FLog.append(QStringLiteral("update")); }
  // Logs the call and leaves the list, but does not free the object, which lives on the test's
  // stack.
  void Close() override
  {
    FLog.append(QStringLiteral("close"));
    FForm.UnregisterMdiChild(this);
  }

private:
  TMainForm& FForm;
  TMdiChildKind FKind;
  // Refers to the test's own list, which must be declared before the window so that it is
  // destroyed after it.
  QStringList& FLog;
  int32_t FNumber = 0;
};

} // namespace

TEST_F(TMainFormTest, ALoadClosesTheDisplayWindowsAndReopensTheSavedLayout)
{
  // Slot 5 is fitted because a load reopens windows when there is a fitted slot to show. The
  // layout leaves out most keys on purpose, to show what a window gets for a missing one.
  WriteSettings("[Serial 0]\r\nFitted=0\r\n[Serial 5]\r\nFitted=1\r\nPort=1\r\n"
                "[Display 2]\r\nForm Name=Bridge\r\nForm Screens=3\r\n"
                "Form Style 1=MDIGraph\r\nForm Top 1=11\r\nAction Flag 1=5\r\n"
                "Form Style 2=MDISetup\r\n"
                "Form Style 3=MDIFont2\r\nForm Top 3=33\r\n");
  TMainForm& F = MakeForm();
  // The probe reports COM1 without any terminal behind it, which is enough to keep slot 5 fitted.
  // It has to be set before Start().
  F.PortProbe = [](int32_t N) { return N == 1; };
  QStringList Opened;
  // Notes the layout values at the moment of the call, as the form refills LayoutValues for each
  // window it opens. Reading them after the load would not show what each window was given.
  F.SetDisplayWindowOpener([&Opened](TMainForm& Form, TMdiChildKind Kind) {
    Opened.append(QStringLiteral("%1 top %2 flag %3 menu %4")
                      .arg(int(Kind))
                      .arg(Form.LayoutValues.Form_Top)
                      .arg(Form.LayoutValues.Action_Flag)
                      .arg(Form.Menu_Open_Flag));
  });
  EXPECT_TRUE(F.DisplayTypeItems[0]->Enabled());
  Start();
  ASSERT_TRUE(Core().SlotFitted(5));
  QStringList Log;
  TFakeWindow Graph(F, TMdiChildKind::Graph, Log);

  // Every open window follows the samples.
  Core().Hooks.UpdateWindows();
  // The hook the core calls after a sample must reach a window that registered itself after the
  // start.
  EXPECT_EQ(Log, QStringList{QStringLiteral("update")});

  F.Load2Execute();

  EXPECT_EQ(Log.last(), QStringLiteral("close"));
  EXPECT_EQ(F.MDIChildCount(), 1); // the set-up screen stays
  EXPECT_EQ(F.UserDisplayCaption(2), QStringLiteral("Bridge"));
  // Two calls for three saved styles: MDISetup does not go through the opener. Window 3 has no
  // Action Flag in the file and must get 0, not the 5 left by window 1.
  EXPECT_EQ(Opened, (QStringList{QStringLiteral("%1 top 11 flag 5 menu 0").arg(int(TMdiChildKind::Graph)),
                                 QStringLiteral("%1 top 33 flag 0 menu 0").arg(int(TMdiChildKind::SingleValue))}));

  Opened.clear();
  // The same opener serves the menu. Menu_Open_Flag is 1 while it runs, which tells a window
  // opened by hand from one restored by a load, and it goes back to 0 afterwards.
  F.DisplayTypeItems[2]->Click();
  EXPECT_EQ(Opened.size(), 1);
  EXPECT_TRUE(Opened.value(0).endsWith(QStringLiteral("menu 1")));
  EXPECT_EQ(F.Menu_Open_Flag, 0);
}

TEST_F(TMainFormTest, AUserDisplayLoadKeepsTheDataAndNeedsAFittedSlotToReopen)
{
  WriteSettings("[Serial 0]\r\nFitted=0\r\n"
                "[Display 4]\r\nForm Name=Survey\r\nForm Screens=3\r\n"
                "Form Style 1=MDIGraph\r\nForm Style 2=MDIScroll\r\nForm Style 3=MDIFont\r\n");
  TMainForm& F = MakeForm();
  int Opened = 0;
  F.SetDisplayWindowOpener([&Opened](TMainForm&, TMdiChildKind) { ++Opened; });
  Start();
  // Leaves one sample in the history and one value in depth bin 13, so that a load that cleared
  // either would be noticed. Advance() completes the sample and moves the index from 0 to 1.
  Core().History.SetCurrentValue(slWP1, QStringLiteral("12.500"));
  Core().History.Advance();
  Core().DepthTables.SetValue(slWP1, 13, 12.5);

  F.Load4Execute();

  EXPECT_EQ(Core().UserDisplayIndex, 4);
  EXPECT_EQ(F.UserDisplayCaption(4), QStringLiteral("Survey"));
  // The count is still read from the file, although none of the three windows is opened.
  EXPECT_EQ(F.Form_Screens, 3);
  // No slot is fitted: the saved windows would have nothing to show.
  EXPECT_EQ(Opened, 0);
  EXPECT_EQ(Core().History.Time_Array_Index(), 1);
  EXPECT_EQ(Core().History.Value(slWP1, 0), QStringLiteral("12.500"));
  EXPECT_EQ(Core().DepthTables.Value(slWP1, 13), 12.5);
  EXPECT_EQ(Core().Reset_Data_Flag, 0);
}

TEST(SettingsSlot, OutputFormatMustWriteNumbersTheProgramCanReadBack)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  struct TCase {
    const char* Mask;
    bool Kept;
  };
  // A kept mask yields a bare number, with or without an exponent, and an empty mask is also
  // accepted. Refused are a thousands comma, a unit or quoted text, and separate sections for
  // negative or zero values, since 1,234.500 or (5.000) would not read back.
  const TCase Cases[] = {
      {"##0.000", true},
      {"0.0", true},
      {"0", true},
      {"0.0E+00", true},
      {"", true},
      {"000000.00000", true},
      {"#,##0.000", false},
      {"0.000 m", false},
      {"##0.000;(##0.000)", false},
      {"0.000;-0.000;zero", false},
      {"\"x\"0", false},
  };
  for (const TCase& C : Cases) {
    // All cases share one file, and each overwrites the mask of the case before it.
    TIniFile Ini(Dir.path() + QStringLiteral("/mask.ini"));
    Ini.WriteString(QStringLiteral("Serial 3"), QStringLiteral("Output Format"), QString::fromLatin1(C.Mask));
    TSettingsReader R(Ini);
    const TSerialRow Row = ReadSlot(R, 3);
    EXPECT_EQ(Row[SerialOutputFormat], C.Kept ? QString::fromLatin1(C.Mask) : QStringLiteral("##0.000")) << C.Mask;
    // Exactly one complaint for a refused mask and none for a kept one, so the fallback to ##0.000
    // is never silent.
    EXPECT_EQ(R.Problems().size(), C.Kept ? 0 : 1) << C.Mask;
  }
}

// The example settings of the profiling instrument: every item of the
// instrument fitted with its name and unit, so every window's list offers
// them, and nothing in the file for the program to complain about.
TEST_F(TMainFormTest, TheExampleSettingsOfferTheProfilingInstrumentsItemsByName)
{
  QFile Example(QString::fromLocal8Bit(std::getenv("FATHOMIX_EXAMPLES")) + QStringLiteral("/profiling-instrument.ini"));
  ASSERT_TRUE(Example.open(QIODevice::ReadOnly)) << Example.fileName().toStdString();
  WriteSettings(Example.readAll());
  // The example uses COM1. Without the port the slots would run unfitted and their names would be
  // missing from the list below.
  Pty(1);
  TMainForm& F = Start();

  EXPECT_TRUE(F.SettingsProblems().isEmpty()) << F.SettingsProblems().join(QLatin1Char('\n')).toStdString();
  const char* const Names[] = {"Conductivity, mS/cm", "Pressure, dBar",      "Temperature, C", "Altimeter, m",
                               "Sound Velocity, m/s", "Sound Speed, m/s",    "Depth, m",       "Total Depth, m",
                               "Density, kg/m3",      "Mean Density, kg/m3", "Salinity, PSU"};
  // The size is asserted first because the loop uses the index on both lists, and a shorter
  // SensorName would be read past its end.
  ASSERT_EQ(Core().SensorName.size(), std::size(Names));
  for (size_t I = 0; I < std::size(Names); ++I)
    EXPECT_EQ(Core().SensorName[I], QString::fromLatin1(Names[I])) << I;
  EXPECT_EQ(F.QuorndeckPort, F.SioComPort(1));
  EXPECT_EQ(F.Form_Screens, 6);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
