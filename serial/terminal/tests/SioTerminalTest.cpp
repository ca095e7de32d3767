// The terminal control on a form: its port link and data path, capture,
// keys, pasting, replies, the view and the selection.
#include "serial/terminal/SioTerminal.h"

#include "TerminalTestSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Clipbrd.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "serial/SioDataPacket.h"
#include "serial/tests/FakeDispatcher.h"
#include "platform/PtyPair.h"
#include "serial/tests/PortTestSupport.h"
#include "serial/terminal/TerminalMappings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// ------------------------------------------------------------ the port link

TEST(SioTerminal, AttachesWhenItsPortOpensAndDetachesWhenItCloses)
{
  TerminalRig R;
  R.Term->SetComPort(&R.Port);
  PumpPending();
  EXPECT_EQ(R.Port.MasterTerminal(), R.Term);
  EXPECT_FALSE(R.Term->Attached()); // closed and no AutoOpen: waits for the open
  R.OpenPort();
  EXPECT_TRUE(R.Term->Attached());
  R.Feed("first\r\n");
  EXPECT_EQ(R.RowText(1), AnsiString("first"));

  R.Port.SetOpen(false);
  PumpPending();
  EXPECT_FALSE(R.Term->Attached());
  R.OpenPort();
  EXPECT_TRUE(R.Term->Attached());
  // Attaching puts the cursor on row 1 again.
  R.Feed("second");
  EXPECT_EQ(R.RowText(1), AnsiString("second"));

  R.Term->SetActive(false);
  PumpPending();
  EXPECT_FALSE(R.Term->Attached());
  R.Feed("unseen");
  EXPECT_EQ(R.RowText(1), AnsiString("second"));
  R.Term->SetActive(true);
  PumpPending();
  EXPECT_TRUE(R.Term->Attached());
}

TEST(SioTerminal, TheTerminalAndADataPacketBothSeeEveryByte)
{
  TerminalRig R;
  R.Term->SetComPort(&R.Port);
  R.OpenPort();
  TSioDataPacket Packet(nullptr);
  Packet.SetComPort(&R.Port);
  Packet.SetStartCond(scString);
  Packet.SetStartString("$");
  Packet.SetEndCond(EndBit(ecString));
  Packet.SetEndString("\r\n");
  std::vector<AnsiString> Got;
  Packet.OnStringPacket = [&](TObject*, const AnsiString& Data) { Got.push_back(Data); };
  Packet.SetEnabled(true);
  PumpPending();
  AnsiString All;
  for (int I = 1; I <= 20; ++I) {
    const AnsiString Line = "$LINE," + AnsiString::number(I) + "\r\n";
    All += Line;
    R.Feed(Line);
  }
  ASSERT_EQ(Got.size(), 20u);
  EXPECT_EQ(Got.front(), AnsiString("$LINE,1\r\n"));
  EXPECT_EQ(Got.back(), AnsiString("$LINE,20\r\n"));
  for (int I = 1; I <= 20; ++I)
    EXPECT_EQ(R.RowText(I), "$LINE," + AnsiString::number(I)) << I;
  // Nothing was left behind for other readers to trip over.
  EXPECT_EQ(R.Fake->InBuffUsed(), 0u);
}

TEST(SioTerminal, OnAPseudoTerminalTheTerminalAndADataPacketBothSeeEveryByte)
{
  EnsureTerminalTestApp();
  PtyPair Pty;
  ASSERT_TRUE(Pty.IsOpen());
  QTemporaryDir Dir;
  const ScopedEnv Env("FATHOMIX_COM17", Pty.SlavePath());
  TSioComPort Port(nullptr);
  Port.SetComNumber(17);
  Port.SetPromptForPort(false);
  Port.SetAutoOpen(false);
  TForm Form(nullptr);
  auto* Term = new TSioTerminal(&Form);
  Term->SetParent(&Form);
  Form.Show();
  Term->SetComPort(&Port);
  // The capture file holds every byte the terminal processed.
  Term->SetCaptureFile(Dir.filePath(QStringLiteral("pty.cap")));
  Term->SetCapture(cmOn);
  TSioDataPacket Packet(nullptr);
  Packet.SetComPort(&Port);
  Packet.SetStartCond(scString);
  Packet.SetStartString("$");
  Packet.SetEndCond(EndBit(ecString));
  Packet.SetEndString("\r\n");
  std::vector<AnsiString> Got;
  Packet.OnStringPacket = [&](TObject*, const AnsiString& Data) { Got.push_back(Data); };
  Packet.SetEnabled(true);
  Port.SetOpen(true);
  ASSERT_TRUE(PumpUntil([&] { return Term->Attached(); }));

  AnsiString All;
  for (int I = 1; I <= 500; ++I)
    All += "$SV," + AnsiString::number(1480 + I % 40) + ".25,DEPTH," + AnsiString::number(I) + "\r\n";
  ASSERT_TRUE(Pty.WriteMaster(All));
  const String Cap = Dir.filePath(QStringLiteral("pty.cap"));
  ASSERT_TRUE(PumpUntil([&] { return Got.size() >= 500 && QFile(Cap).size() >= All.size(); }, 20000));
  EXPECT_EQ(Got.size(), 500u);
  AnsiString Joined;
  for (const AnsiString& G : Got)
    Joined += G;
  EXPECT_EQ(Joined, All);
  Term->SetCapture(cmOff);
  EXPECT_EQ(ReadWholeFile(Cap), All);
  // The last line on the screen, above the cursor's empty row.
  AnsiString Last = Term->Line(Term->Rows() - 1);
  while (Last.endsWith(' '))
    Last.chop(1);
  EXPECT_EQ(Last, AnsiString("$SV,1500.25,DEPTH,500"));
  Port.SetOpen(false);
}

// ------------------------------------------------------------ capture

TEST(SioTerminal, CaptureWritesWhatIsProcessed)
{
  TerminalRig R;
  QTemporaryDir Dir;
  const String A = Dir.filePath(QStringLiteral("a.cap"));
  const String B = Dir.filePath(QStringLiteral("b.cap"));
  {
    QFile F(A);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("old;");
  }
  R.Term->SetComPort(&R.Port);
  R.OpenPort();
  R.Term->SetCaptureFile(A);
  R.Term->SetCapture(cmAppend);
  EXPECT_EQ(R.Term->Capture(), cmOn); // appending reads back as on
  R.Feed("port;");
  R.Term->WriteString(AnsiString("local;"));
  PumpPending();
  // A new name while capturing starts the new file empty.
  R.Term->SetCaptureFile(B);
  R.Feed("later");
  R.Term->SetCapture(cmOff);
  R.Feed("not captured");
  EXPECT_EQ(ReadWholeFile(A), AnsiString("old;port;local;"));
  EXPECT_EQ(ReadWholeFile(B), AnsiString("later"));
  // On: an existing file starts empty.
  R.Term->SetCapture(cmOn);
  R.Feed("x");
  R.Term->SetCapture(cmOff);
  EXPECT_EQ(ReadWholeFile(B), AnsiString("x"));
}

TEST(SioTerminal, ACaptureThatCannotStartIsOff)
{
  TerminalRig R;
  QTemporaryDir Dir;
  R.Term->SetCaptureFile(Dir.filePath(QStringLiteral("missing.cap")));
  EXPECT_THROW(R.Term->SetCapture(cmAppend), EFOpenError);
  EXPECT_EQ(R.Term->Capture(), cmOff);
  R.Term->SetCaptureFile(Dir.filePath(QStringLiteral("no/such/folder/x.cap")));
  EXPECT_THROW(R.Term->SetCapture(cmOn), EFCreateError);
  EXPECT_EQ(R.Term->Capture(), cmOff);
  // An empty name falls back to the usual one.
  const String Cwd = QDir::currentPath();
  QDir::setCurrent(Dir.path());
  R.Term->SetCaptureFile(String());
  R.Term->SetCapture(cmOn);
  EXPECT_EQ(R.Term->CaptureFile(), QStringLiteral("VIVIVADO.CAP"));
  R.Term->SetCapture(cmOff);
  QDir::setCurrent(Cwd);
  EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("VIVIVADO.CAP"))));
}

TEST(SioTerminal, ACaptureThatCannotWriteStopsAndTheScreenStillShowsTheText)
{
  TerminalRig R;
  ShownMessages().clear();
  R.Term->SetCaptureFile(QStringLiteral("/dev/full")); // every write: no space left
  R.Term->SetCapture(cmOn);
  R.Term->WriteString(AnsiString("shown"));
  PumpPending();
  EXPECT_EQ(R.RowText(1), AnsiString("shown"));
  EXPECT_EQ(R.Term->Capture(), cmOff);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_TRUE(ShownMessages()[0].startsWith(QStringLiteral("Capture to /dev/full stopped: ")))
      << ShownMessages()[0].toStdString();
}

// ------------------------------------------------------------ the data path

TEST(SioTerminal, LocalTextTakesOneBlockThroughTheQueue)
{
  TerminalRig R;
  auto* E = new TRecordingEmulator(R.Form.get());
  R.Term->SetEmulator(E);
  EXPECT_EQ(R.Term->Emulator(), E);
  AnsiString Text(300, 'x');
  R.Term->WriteString(Text);
  R.Term->WriteCharSource('y', csKeyboard);
  PumpPending();
  // Both writes waited in the queue and were processed together.
  EXPECT_EQ(E->Blocks, (std::vector<int32_t>{301}));
  EXPECT_EQ(E->Sources, (std::vector<TAdCharSource>{csWriteChar}));
  EXPECT_EQ(R.RowText(4), AnsiString(60, 'x') + "y");
}

TEST(SioTerminal, LazyDisplayPaintsWithinTwoBeats)
{
  TerminalRig R;
  TSioTerminalBuffer* B = R.Term->Buffer();
  R.Term->tmBeat(); // the first paint after creation
  R.Term->tmBeat();
  ASSERT_FALSE(B->HasDisplayChanged());
  R.Term->WriteString(AnsiString("abc"));
  PumpPending();
  EXPECT_TRUE(B->HasDisplayChanged());
  R.Term->tmBeat(); // 100 ms: not yet beyond the delay
  EXPECT_TRUE(B->HasDisplayChanged());
  R.Term->tmBeat();
  EXPECT_FALSE(B->HasDisplayChanged());

  // Many bytes are painted at the next beat.
  R.Term->WriteString(AnsiString(250, 'z'));
  PumpPending();
  R.Term->tmBeat();
  EXPECT_FALSE(B->HasDisplayChanged());

  // Without lazy display every block is painted at once.
  R.Term->SetUseLazyDisplay(false);
  R.Term->WriteString(AnsiString("d"));
  PumpPending();
  EXPECT_FALSE(B->HasDisplayChanged());
}

// The band of rows a lazy paint has the window repaint. With the
// scroll-back frozen (the default) just the changed row; with it not
// frozen the row below too, also with the view at its origin.
TEST(SioTerminal, ALazyPaintNotFrozenTakesTheRowBelow)
{
  struct RowsPainted : QObject {
    QRect Band;
    bool eventFilter(QObject*, QEvent* E) override
    {
      if (E->type() == QEvent::Paint)
        Band |= static_cast<QPaintEvent*>(E)->rect();
      return false;
    }
  };
  for (const bool Frozen : {true, false}) {
    TerminalRig R;
    R.Term->SetFreezeScrollBack(Frozen);
    R.Term->tmBeat(); // the first paint after creation
    R.Term->tmBeat();
    RowsPainted Seen;
    R.Widget()->installEventFilter(&Seen);
    R.Term->Buffer()->SetCursorPosition(3, 5);
    R.Term->WriteString(AnsiString("x"));
    PumpPending();
    R.Term->tmBeat();
    R.Term->tmBeat();
    PumpPending();
    R.Widget()->removeEventFilter(&Seen);
    const int32_t H = R.Term->GetTotalCharHeight();
    const int32_t Top = R.CellCentre(3, 5).y() - H / 2;
    ASSERT_FALSE(Seen.Band.isEmpty()) << "frozen " << Frozen;
    EXPECT_LE(Seen.Band.top(), Top) << "frozen " << Frozen;
    EXPECT_EQ(Seen.Band.bottom() + 1 - Top, (Frozen ? 1 : 2) * H) << "frozen " << Frozen;
  }
}

TEST(SioTerminal, AHiddenTerminalHasNoHeartbeat)
{
  // The rig stops the beat to drive it itself; a terminal shown beats.
  TerminalRig R;
  R.Term->SetVisible(false);
  R.Term->SetVisible(true);
  ASSERT_TRUE(R.Term->Heartbeat()->Enabled());
  R.Term->SetVisible(false);
  EXPECT_FALSE(R.Term->Heartbeat()->Enabled());
  R.Term->SetVisible(true);
  EXPECT_TRUE(R.Term->Heartbeat()->Enabled());
  R.Term->Heartbeat()->SetEnabled(false);
}

TEST(SioTerminal, PropertiesRefuseWhatTheyCannotTake)
{
  EnsureTerminalTestApp();
  struct Case {
    const char* Name;
    std::function<void(TAdCustomTerminal&)> Set;
    std::function<int32_t(const TAdCustomTerminal&)> Get;
    int32_t Want;
  };
  const auto Lazy = [](const TAdCustomTerminal& T) { return T.LazyTimeDelay(); };
  const auto Bytes = [](const TAdCustomTerminal& T) { return T.LazyByteDelay(); };
  const auto Blink = [](const TAdCustomTerminal& T) { return T.BlinkTime(); };
  const std::vector<Case> Cases = {
      {"time delay 0 is ignored", [](TAdCustomTerminal& T) { T.SetLazyTimeDelay(0); }, Lazy, 100},
      {"time delay 1001 is ignored", [](TAdCustomTerminal& T) { T.SetLazyTimeDelay(1001); }, Lazy, 100},
      {"time delay 1000", [](TAdCustomTerminal& T) { T.SetLazyTimeDelay(1000); }, Lazy, 1000},
      {"byte delay 1025 is ignored", [](TAdCustomTerminal& T) { T.SetLazyByteDelay(1025); }, Bytes, 200},
      {"byte delay 1", [](TAdCustomTerminal& T) { T.SetLazyByteDelay(1); }, Bytes, 1},
      {"blink 100 gives 250", [](TAdCustomTerminal& T) { T.SetBlinkTime(100); }, Blink, 250},
      {"blink below 0 gives 0", [](TAdCustomTerminal& T) { T.SetBlinkTime(-3); }, Blink, 0},
      {"blink 600", [](TAdCustomTerminal& T) { T.SetBlinkTime(600); }, Blink, 600},
      {"columns 0 are ignored", [](TAdCustomTerminal& T) { T.SetColumns(0); },
       [](const TAdCustomTerminal& T) { return T.Columns(); }, 80},
      {"rows -1 are ignored", [](TAdCustomTerminal& T) { T.SetRows(-1); },
       [](const TAdCustomTerminal& T) { return T.Rows(); }, 24},
  };
  for (const Case& C : Cases) {
    TSioTerminal T(nullptr);
    C.Set(T);
    EXPECT_EQ(C.Get(T), C.Want) << C.Name;
  }
}

TEST(SioTerminal, CellsOutsideTheBufferReadAsDefaults)
{
  TerminalRig R;
  R.Term->WriteString(AnsiString("ab"));
  PumpPending();
  R.Term->SetForeColor(1, 2, clRed);
  R.Term->SetAttributes(1, 2, AttrBit(tcaBold));
  EXPECT_EQ(R.Term->ForeColor(1, 2), clRed);
  EXPECT_EQ(R.Term->Attributes(1, 2), AttrBit(tcaBold));
  R.Term->SetLine(2, AnsiString(100, 'q')); // cut at the columns
  EXPECT_EQ(R.Term->Line(2), AnsiString(80, 'q'));
  R.Term->SetLine(2, "short");
  EXPECT_EQ(R.Term->Line(2), "short" + AnsiString(75, ' '));
  for (const auto& [Row, Col] : std::vector<std::pair<int32_t, int32_t>>{{25, 1}, {-176, 1}, {1, 0}, {1, 81}}) {
    EXPECT_EQ(R.Term->ForeColor(Row, Col), clWhite);
    EXPECT_EQ(R.Term->BackColor(Row, Col), clBlack);
    EXPECT_EQ(R.Term->Attributes(Row, Col), 0);
    EXPECT_EQ(R.Term->CharSet(Row, Col), 0);
    R.Term->SetForeColor(Row, Col, clRed); // nothing, and no crash
  }
  EXPECT_EQ(R.Term->Line(25), AnsiString());
}

// ------------------------------------------------------------ keys and pasting

TEST(SioTerminal, TypedKeysGoOutOnThePort)
{
  TerminalRig R;
  R.Term->SetComPort(&R.Port);
  R.OpenPort();
  R.Term->SetFocus();
  R.Key(QEvent::KeyPress, Qt::Key_A, 0, QStringLiteral("a"));
  R.Key(QEvent::KeyPress, Qt::Key_Backspace, 0, QStringLiteral("\b"));
  R.Key(QEvent::KeyPress, Qt::Key_Return, 0, QStringLiteral("\r"));
  // A character above the 8-bit range goes out in the code page's form.
  R.Key(QEvent::KeyPress, 0x20AC, 0, QString(QChar(0x20AC)));
  EXPECT_EQ(R.Sent(), AnsiString("a\x7f\r\x80"));
  EXPECT_EQ(R.RowText(1), AnsiString()); // full duplex: the far side echoes

  R.Term->SetHalfDuplex(true);
  R.Key(QEvent::KeyPress, Qt::Key_B, 0, QStringLiteral("b"));
  EXPECT_EQ(R.Sent(), AnsiString("b"));
  EXPECT_EQ(R.RowText(1), AnsiString("b"));
  // Half duplex with the port closed: shown, not sent.
  R.Port.SetOpen(false);
  PumpPending();
  R.Key(QEvent::KeyPress, Qt::Key_C, 0, QStringLiteral("c"));
  EXPECT_EQ(R.RowText(1), AnsiString("bc"));
}

TEST(SioTerminal, KeysReachTheEmulatorWithKeypadCodes)
{
  TerminalRig R;
  auto* E = new TRecordingEmulator(R.Form.get());
  R.Term->SetEmulator(E);
  R.Term->SetFocus();
  struct Case {
    const char* Name;
    int Key;
    int Mods;
    bool Repeat;
    uint16_t Code;
  };
  const std::vector<Case> Cases = {
      {"a letter", Qt::Key_A, 0, false, 0x41},
      {"keypad home with Num Lock off is keypad 7", Qt::Key_Home, Qt::KeypadModifier, false, 0x67},
      {"keypad page down is keypad 3", Qt::Key_PageDown, Qt::KeypadModifier, false, 0x63},
      {"keypad delete is the decimal key", Qt::Key_Delete, Qt::KeypadModifier, false, 0x6E},
      {"keypad enter is Execute", Qt::Key_Enter, Qt::KeypadModifier, false, 0x2B},
      {"home of the main keys stays", Qt::Key_Home, 0, false, 0x24},
      {"a repeated key", Qt::Key_Up, 0, true, 0x8026},
  };
  for (const Case& C : Cases) {
    E->Keys.clear();
    R.Key(QEvent::KeyPress, C.Key, C.Mods, QString(), C.Repeat);
    ASSERT_FALSE(E->Keys.empty()) << C.Name;
    EXPECT_EQ(E->Keys.front(), C.Code) << C.Name;
  }
  // Shift alone never reaches the emulator.
  E->Keys.clear();
  R.Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
  EXPECT_TRUE(E->Keys.empty());
}

TEST(SioTerminal, Pasting)
{
  struct Case {
    const char* Name;
    bool ToScreen, ToPort, WithPort;
    AnsiString Screen, Sent;
  };
  const std::vector<Case> Cases = {
      {"both targets without a port: only the screen", true, true, false, "paste", ""},
      {"both targets with a port", true, true, true, "paste", "paste"},
      {"to the port only", false, true, true, "", "paste"},
      {"to the screen only", true, false, true, "paste", ""},
      {"nowhere", false, false, true, "", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TerminalRig R;
    if (C.WithPort) {
      R.Term->SetComPort(&R.Port);
      R.OpenPort();
    }
    R.Term->SetPasteToScreen(C.ToScreen);
    R.Term->SetPasteToPort(C.ToPort);
    SetClipboardAsText(QStringLiteral("paste"));
    R.Term->PasteFromClipboard();
    PumpPending();
    EXPECT_EQ(R.RowText(1), C.Screen);
    EXPECT_EQ(R.Sent(), C.Sent);
  }
}

// ------------------------------------------------------------ replies

TEST(SioTerminal, RepliesGoOutOnlyForTheMasterTerminal)
{
  TerminalRig R;
  R.Term->SetComPort(&R.Port);
  R.OpenPort();
  TAdEmuCommandList L(nullptr);
  L.AddCommand(ecCursorPos)->AddIntegerArg(3);
  L.Items(0)->AddIntegerArg(7);
  L.AddCommand(ecDeviceStatusReport)->AddIntegerArg(6);
  L.AddCommand(ecDeviceStatusReport);
  L.AddCommand(ecDeviceAttributesReport);
  L.AddCommand(ecDeviceAttributesReport)->AddIntegerArg(52);
  L.AddCommand(ecDeviceAttributesReport)->AddIntegerArg(1);
  L.AddCommand(ecAnswerback);
  TRecordingEmulator Own(nullptr);
  R.Term->SetEmulator(&Own);
  Own.ExecuteTerminalCommands(&L);
  EXPECT_EQ(R.Sent(), AnsiString("\x1b[3;7R\x1b[0n\x1b[?1;0c\x1b/ZVIVIvado"));
  // Another terminal is the port's master: this one answers nothing.
  R.Port.SetMasterTerminal(R.Form.get());
  Own.ExecuteTerminalCommands(&L);
  EXPECT_EQ(R.Sent(), AnsiString());
  R.Term->SetEmulator(nullptr);
}

TEST(SioTerminal, CursorShapeAndColoursFromCommands)
{
  TerminalRig R;
  TRecordingEmulator Own(nullptr);
  R.Term->SetEmulator(&Own);
  Own.teProcessCommand(ecCursorUnderline, nullptr);
  EXPECT_EQ(R.Term->CursorType(), TAdCursorType::ctUnderline);
  Own.teProcessCommand(ecCursorOff, nullptr);
  EXPECT_EQ(R.Term->CursorType(), TAdCursorType::ctNone);
  TAdEmuCommandList L(nullptr);
  L.AddCommand(ecBackColor)->AddTColorArg(clNavy);
  TAdEmuCommandListItem* Fore = L.AddCommand(ecForeColor);
  Fore->AddTColorArg(clYellow);
  Fore->AddBooleanArg(false); // not persistent: the control keeps its font colour
  Own.ExecuteTerminalCommands(&L);
  EXPECT_EQ(R.Term->Color(), clNavy);
  EXPECT_EQ(R.Term->Font()->Color(), clSilver);
  EXPECT_EQ(Own.Buffer()->ForeColor(), clYellow);
  R.Term->SetEmulator(nullptr);
}

// ------------------------------------------------------------ emulators

TEST(SioTerminal, EachCursorShapeCommand)
{
  struct Case {
    TAdEmuCommand Command;
    TAdCursorType From, To;
  };
  const Case Cases[] = {
      {ecCursorOff, TAdCursorType::ctBlock, TAdCursorType::ctNone},
      {ecCursorUnderline, TAdCursorType::ctNone, TAdCursorType::ctUnderline},
      {ecCursorBlock, TAdCursorType::ctUnderline, TAdCursorType::ctBlock},
  };
  TerminalRig R;
  TRecordingEmulator Own(nullptr);
  R.Term->SetEmulator(&Own);
  for (const Case& C : Cases) {
    R.Term->SetCursorType(C.From);
    Own.teProcessCommand(C.Command, nullptr);
    EXPECT_EQ(R.Term->CursorType(), C.To) << "command " << int(C.Command);
  }
  R.Term->SetEmulator(nullptr);
}

TEST(SioTerminal, PersistentColourCommandsColourTheControl)
{
  // The control starts silver on black; the text always takes the command's
  // colours, the control only when the command is persistent (the default).
  struct Case {
    const char* Name;
    TAdEmuCommand Command;
    std::vector<TColor> Colours;
    const char* Persistent; // nullptr: not given
    TColor Fore, Back;      // the control's afterwards
  };
  const Case Cases[] = {
      {"foreground", ecForeColor, {clYellow}, nullptr, clYellow, clBlack},
      {"foreground for the text", ecForeColor, {clYellow}, "FALSE", clSilver, clBlack},
      {"background", ecBackColor, {clNavy}, nullptr, clSilver, clNavy},
      {"background for the text", ecBackColor, {clNavy}, "FALSE", clSilver, clBlack},
      {"both", ecColor, {clYellow, clNavy}, nullptr, clYellow, clNavy},
      {"both for the text", ecColor, {clYellow, clNavy}, "FALSE", clSilver, clBlack},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TerminalRig R;
    TRecordingEmulator Own(nullptr);
    R.Term->SetEmulator(&Own);
    TAdEmuCommandList L(nullptr);
    TAdEmuCommandListItem* Item = L.AddCommand(C.Command);
    for (TColor Colour : C.Colours)
      Item->AddTColorArg(Colour);
    if (C.Persistent)
      Item->AddStringArg(QString::fromLatin1(C.Persistent));
    Own.ExecuteTerminalCommands(&L);
    EXPECT_EQ(R.Term->Font()->Color(), C.Fore);
    EXPECT_EQ(R.Term->Color(), C.Back);
    const TSioTerminalBuffer* B = Own.Buffer();
    EXPECT_EQ(B->ForeColor(), C.Command == ecBackColor ? clSilver : clYellow);
    EXPECT_EQ(B->BackColor(), C.Command == ecForeColor ? clBlack : clNavy);
    R.Term->SetEmulator(nullptr);
  }
}

// An emulator made before any terminal on its form binds itself to the
// first terminal made there afterwards, and keeps it when a second comes.
TEST(SioTerminal, AnEmulatorTakesTheFirstTerminalMadeOnItsFormAfterIt)
{
  EnsureTerminalTestApp();
  TForm Form(nullptr);
  auto* E = new TSioTTYEmulator(&Form);
  ASSERT_EQ(E->Terminal(), nullptr);
  auto* First = new TSioTerminal(&Form);
  EXPECT_EQ(E->Terminal(), First);
  EXPECT_EQ(First->Emulator(), E);
  auto* Second = new TSioTerminal(&Form);
  EXPECT_EQ(E->Terminal(), First) << "the emulator has a terminal already";
  EXPECT_NE(Second->Emulator(), E);
  delete First;
  EXPECT_EQ(E->Terminal(), nullptr);
}

TEST(SioTerminal, AttachedEmulatorsTakeOverTheBufferSizesAndGoBack)
{
  TerminalRig R;
  R.Term->SetScrollbackRows(300);
  R.Term->SetColumns(100);
  auto* E = new TRecordingEmulator(nullptr);
  R.Term->SetEmulator(E);
  EXPECT_EQ(R.Term->Emulator(), E);
  EXPECT_EQ(E->Terminal(), R.Term);
  EXPECT_EQ(E->Buffer()->SVRowCount(), 300);
  EXPECT_EQ(E->Buffer()->ColCount(), 100);
  // The emulator moves to another terminal: the first goes back to its own.
  TSioTerminal Other(R.Form.get());
  E->SetTerminal(&Other);
  EXPECT_EQ(R.Term->Emulator(), nullptr);
  EXPECT_EQ(Other.Emulator(), E);
  // Freeing it leaves that terminal with its own again.
  delete E;
  EXPECT_EQ(Other.Emulator(), nullptr);
  Other.WriteString(AnsiString("still works"));
  PumpPending();
  EXPECT_EQ(Other.Line(1).left(11), AnsiString("still works"));
}

// ------------------------------------------------------------ the view

TEST(SioTerminal, CellsComeFromTheFontAndThePadding)
{
  TerminalRig R;
  const int32_t W = R.Term->CharWidth();
  const int32_t H = R.Term->CharHeight();
  EXPECT_GT(W, 3);
  EXPECT_GT(H, W);
  EXPECT_EQ(R.Term->ClientCols(), 80);
  EXPECT_EQ(R.Term->ClientRows(), 24);
  R.Term->SetCharHPadding(2);
  R.Term->SetCharVPadding(1);
  EXPECT_EQ(R.Term->GetTotalCharWidth(), W + 2);
  EXPECT_EQ(R.Term->GetTotalCharHeight(), H + 1);
  // The cells got larger: fewer of them fit, the last one partly.
  const int32_t CW = R.Term->ClientWidth();
  EXPECT_EQ(R.Term->ClientFullCols(), CW / (W + 2));
  EXPECT_EQ(R.Term->ClientCols(), (CW + W + 1) / (W + 2));
}

// A cell is as wide as the font's widest character and as high as its
// lines with their leading, also for a font whose letters differ in width:
// the font's own metrics, as Qt reports them, give the expected sizes.
TEST(SioTerminal, CellsAreTheFontsWidestCharacterWide)
{
  TerminalRig R;
  const struct {
    const char* Family;
    int32_t Pixels;
  } Fonts[] = {{"DejaVu Sans Mono", 13}, {"DejaVu Sans", 13}, {"Liberation Sans", 12}};
  for (const auto& F : Fonts) {
    SCOPED_TRACE(F.Family);
    QFont Q(QString::fromLatin1(F.Family));
    Q.setPixelSize(F.Pixels);
    const QFontMetrics M(Q);
    R.Term->Font()->SetName(QString::fromLatin1(F.Family));
    R.Term->Font()->SetHeight(-F.Pixels);
    EXPECT_EQ(R.Term->CharWidth(), M.maxWidth());
    EXPECT_EQ(R.Term->CharHeight(), M.ascent() + M.descent() + M.leading());
  }
}

// An emulator with a character-set mapping draws in the fonts the mapping
// names ("<Default>": the control's font): the terminal prepares a copy of
// its font by each name, and the cells hold the characters of all of them.
TEST(SioTerminal, ACharacterSetMappingsFontsAreMadeAndTheCellsHoldThem)
{
  EnsureTerminalTestApp();
  const auto Cell = [](std::initializer_list<const char*> Families) {
    int W = 0, H = 0;
    for (const char* F : Families) {
      QFont Q(QString::fromLatin1(F));
      Q.setPixelSize(13);
      const QFontMetrics M(Q);
      W = std::max(W, M.maxWidth());
      H = std::max(H, M.ascent() + M.descent() + M.leading());
    }
    return std::make_pair(W, H);
  };
  struct Case {
    const char* Name;
    std::vector<const char*> MappedFonts; // the fonts the mapping names
    std::pair<int, int> Cell;
    std::vector<std::pair<const char*, const char*>> Prepared; // asked by, font name
  };
  const std::vector<Case> Cases = {
      {"no mapping", {}, Cell({"DejaVu Sans Mono"}), {{"<Default>", nullptr}}},
      {"the control's font only",
       {"<Default>"},
       Cell({"DejaVu Sans Mono"}),
       {{"<Default>", "DejaVu Sans Mono"}, {"DejaVu Sans", nullptr}}},
      {"a wider font",
       {"<Default>", "DejaVu Sans"},
       Cell({"DejaVu Sans Mono", "DejaVu Sans"}),
       {{"<Default>", "DejaVu Sans Mono"}, {"dejavu sans", "DejaVu Sans"}}},
      {"a taller and wider font",
       {"DejaVu Serif"},
       Cell({"DejaVu Sans Mono", "DejaVu Serif"}),
       {{"DejaVu Serif", "DejaVu Serif"}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TerminalRig R;
    TAdCharSetMapping Mapping;
    char First = 'a';
    for (const char* F : C.MappedFonts) {
      ASSERT_TRUE(Mapping.Add("VT100-linedraw", First, First, F, First));
      ++First;
    }
    auto* E = new TSioTTYEmulator(R.Form.get());
    if (!C.MappedFonts.empty())
      E->SetCharSetMapping(&Mapping);
    R.Term->SetEmulator(E);
    R.Term->Font()->SetHeight(-12);
    R.Term->Font()->SetHeight(-13); // measured again
    EXPECT_EQ((std::make_pair(R.Term->CharWidth(), R.Term->CharHeight())), C.Cell);
    for (const auto& [Asked, Family] : C.Prepared) {
      const TFont* F = R.Term->MappingFont(QString::fromLatin1(Asked));
      if (!Family) {
        EXPECT_EQ(F, nullptr) << Asked;
        continue;
      }
      ASSERT_NE(F, nullptr) << Asked;
      EXPECT_EQ(F->Name(), QString::fromLatin1(Family));
      EXPECT_EQ(F->Height(), -13) << "a copy of the control's font";
      EXPECT_EQ(F->Charset(), DEFAULT_CHARSET);
    }
    R.Term->SetEmulator(nullptr);
  }
}

TEST(SioTerminal, ScrollBackViewingAndTheVerticalBar)
{
  TerminalRig R;
  PumpPending();
  // 80 x 24 cells with 200 rows in all: everything fits.
  EXPECT_FALSE(R.Term->UsingVScrollBar());
  EXPECT_FALSE(R.Term->HasVScrollBar());
  R.Term->SetScrollback(true);
  PumpPending();
  EXPECT_TRUE(R.Term->HasVScrollBar());
  EXPECT_EQ(R.Term->VScrollInfo().Min, 24 - 200);
  R.Term->SetClientOriginRow(-500);
  EXPECT_EQ(R.Term->ClientOriginRow(), -175);
  R.Term->SetScrollback(false);
  PumpPending();
  EXPECT_FALSE(R.Term->HasVScrollBar());
  // Without scroll-back viewing the view goes back to the screen, and stays
  // there: no bar would bring it back.
  EXPECT_EQ(R.Term->ClientOriginRow(), 1);
  R.Term->SetClientOriginRow(-20);
  EXPECT_EQ(R.Term->ClientOriginRow(), 1);
}

// A window exactly as large as its 80 x 24 cells: viewing the scroll-back
// brings the vertical bar (and, as that bar covers columns, the horizontal
// one); ending the viewing takes both away again.
TEST(SioTerminal, AWindowOfExactlyItsCellsHasTheVerticalBarOnlyWhileViewingTheScrollBack)
{
  TerminalRig R;
  const int32_t E = R.Term->EdgeWidth();
  R.Term->SetBounds(0, 0, 80 * R.Term->GetTotalCharWidth() + 2 * E, 24 * R.Term->GetTotalCharHeight() + 2 * E);
  PumpPending();
  const auto Bars = [&] { return std::make_pair(R.Term->HasVScrollBar(), R.Term->HasHScrollBar()); };
  EXPECT_EQ(Bars(), std::make_pair(false, false));
  R.Term->SetScrollback(true);
  PumpPending();
  EXPECT_TRUE(R.Term->HasVScrollBar());
  R.Term->SetScrollback(false);
  PumpPending();
  EXPECT_EQ(Bars(), std::make_pair(false, false));
  EXPECT_EQ(R.Term->ClientFullCols(), 80);
  EXPECT_EQ(R.Term->ClientFullRows(), 24);
}

TEST(SioTerminal, AutoScrollbackFollowsTheVerticalBar)
{
  TerminalRig R;
  // Fewer full rows than the screen has: the vertical bar is wanted.
  R.Term->SetHeight(10 * R.Term->GetTotalCharHeight() + 2 * R.Term->EdgeWidth());
  PumpPending();
  ASSERT_TRUE(R.Term->UsingVScrollBar());
  EXPECT_TRUE(R.Term->HasVScrollBar());
  R.Term->SetClientOriginRow(-500);
  EXPECT_EQ(R.Term->ClientOriginRow(), 1); // no scroll-back viewing yet
  R.Term->VScroll(SB_LINEUP, 0);
  EXPECT_TRUE(R.Term->Scrollback());
  EXPECT_EQ(R.Term->ClientOriginRow(), 0);
  R.Term->VScroll(SB_PAGEUP, 0);
  EXPECT_LT(R.Term->ClientOriginRow(), 0);
  R.Term->VScroll(SB_THUMBTRACK, 4); // row 5 at the top
  EXPECT_EQ(R.Term->ClientOriginRow(), 5);
  EXPECT_TRUE(R.Term->Scrollback());
  R.Term->VScroll(SB_LINEDOWN, 0); // origin above 1: viewing ends
  EXPECT_FALSE(R.Term->Scrollback());
  EXPECT_EQ(R.Term->ClientOriginRow(), 6);
  R.Term->VScroll(SB_PAGEDOWN, 0);
  EXPECT_EQ(R.Term->ClientOriginRow(), 24 - R.Term->ClientFullRows() + 1);
}

TEST(SioTerminal, TheHorizontalBarAndTheOriginColumn)
{
  TerminalRig R;
  R.Term->SetWidth(40 * R.Term->GetTotalCharWidth() + 2 * R.Term->EdgeWidth());
  PumpPending();
  ASSERT_TRUE(R.Term->UsingHScrollBar());
  EXPECT_TRUE(R.Term->HasHScrollBar());
  EXPECT_EQ(R.Term->HScrollInfo(), (TAdCustomTerminal::TScrollInfo{0, 79, 40, 0}));
  R.Term->HScroll(SB_PAGERIGHT, 0);
  EXPECT_EQ(R.Term->ClientOriginCol(), 41);
  R.Term->HScroll(SB_LINERIGHT, 0); // no further than the last page
  EXPECT_EQ(R.Term->ClientOriginCol(), 41);
  R.Term->SetClientOriginCol(-3);
  EXPECT_EQ(R.Term->ClientOriginCol(), 1);
  R.Term->SetWidth(80 * R.Term->GetTotalCharWidth() + TerminalRig::Margin);
  PumpPending();
  EXPECT_FALSE(R.Term->UsingHScrollBar());
  EXPECT_FALSE(R.Term->HasHScrollBar());
}

// With hidden bars the horizontal bar, once wanted, is given up only when
// all columns fit while it is needed; hidden (cursor in view) it stays
// wanted, and shows again as soon as the cursor leaves the columns in view.
TEST(SioTerminal, AHiddenHorizontalBarStaysWantedWhenAllColumnsFit)
{
  TerminalRig R;
  const int32_t Narrow = 40 * R.Term->GetTotalCharWidth() + 2 * R.Term->EdgeWidth();
  R.Term->SetWidth(Narrow);
  PumpPending();
  ASSERT_TRUE(R.Term->UsingHScrollBar());
  ASSERT_TRUE(R.Term->HasHScrollBar());
  R.Term->SetHideScrollbars(true); // the cursor is at column 1, in view
  PumpPending();
  EXPECT_TRUE(R.Term->UsingHScrollBar());
  EXPECT_FALSE(R.Term->HasHScrollBar());
  R.Term->SetWidth(80 * R.Term->GetTotalCharWidth() + TerminalRig::Margin);
  PumpPending();
  EXPECT_TRUE(R.Term->UsingHScrollBar());
  EXPECT_FALSE(R.Term->HasHScrollBar());
  R.Term->SetWidth(Narrow);
  PumpPending();
  EXPECT_TRUE(R.Term->UsingHScrollBar());
  EXPECT_FALSE(R.Term->HasHScrollBar());
  // Printing moves the cursor without telling; the backspace tells: column 60.
  R.Term->WriteString(AnsiString(60, 'x') + "\b");
  PumpPending();
  EXPECT_TRUE(R.Term->HasHScrollBar());
}

// ------------------------------------------------------------ selection and copying

TEST(SioTerminal, DraggingSelectsInReadingOrderAndCopies)
{
  TerminalRig R;
  for (int Row = 1; Row <= 6; ++Row)
    R.Term->SetLine(Row, AnsiString("row") + AnsiString::number(Row) + ":abcdefghijklmnop");
  SetClipboardAsText(QStringLiteral("before"));
  R.Mouse(QEvent::MouseButtonPress, R.CellCentre(5, 10), Qt::LeftButton, Qt::LeftButton);
  R.Mouse(QEvent::MouseMove, R.CellCentre(4, 1), Qt::NoButton, Qt::LeftButton);
  R.Mouse(QEvent::MouseMove, R.CellCentre(3, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(R.Term->HaveSelection());
  EXPECT_EQ(R.Term->SelectionRect(), (TRect{2, 3, 10, 5}));
  // Row 3 from column 2, row 4 whole, row 5 up to column 10.
  EXPECT_EQ(R.Term->Attributes(3, 1), 0);
  EXPECT_EQ(R.Term->Attributes(3, 2), AttrBit(tcaSelected));
  EXPECT_EQ(R.Term->Attributes(4, 80), AttrBit(tcaSelected));
  EXPECT_EQ(R.Term->Attributes(5, 10), AttrBit(tcaSelected));
  EXPECT_EQ(R.Term->Attributes(5, 11), 0);
  EXPECT_EQ(R.Term->Attributes(6, 5), 0);
  R.Mouse(QEvent::MouseButtonRelease, R.CellCentre(3, 2), Qt::LeftButton, Qt::NoButton);
  const AnsiString Pad(59, ' ');
  const AnsiString Want = "ow3:abcdefghijklmnop" + Pad + "\r\nrow4:abcdefghijklmnop" + Pad + "\r\nrow5:abcde\r\n";
  EXPECT_EQ(R.Term->SelectedText(), Want);
  EXPECT_EQ(ClipboardAsText(), FromAnsi(Want));

  // The next press starts again; the old marks go.
  R.Mouse(QEvent::MouseButtonPress, R.CellCentre(6, 1), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(R.Term->Attributes(4, 40), 0);
  EXPECT_EQ(R.Term->SelectedText(), AnsiString("r\r\n"));
  R.Mouse(QEvent::MouseButtonRelease, R.CellCentre(6, 1), Qt::LeftButton, Qt::NoButton);
  R.Term->HideSelection();
  EXPECT_FALSE(R.Term->HaveSelection());
  EXPECT_EQ(R.Term->Attributes(6, 1), 0);
}

// A drag that leaves the window selects up to the edge cell of the view,
// not the unseen row or column beyond it: the heartbeat scrolls the view
// and the selection follows it a line at a time.
TEST(SioTerminal, ADragBeyondTheWindowStopsAtTheCellsInView)
{
  TerminalRig R;
  R.Term->SetLine(0, "scroll-back");
  for (int Row = 1; Row <= 4; ++Row)
    R.Term->SetLine(Row, AnsiString("row") + AnsiString::number(Row));
  const int32_t W = R.Term->GetTotalCharWidth();
  const int32_t H = R.Term->GetTotalCharHeight();
  struct Case {
    const char* Name;
    int32_t WidthCells; // 0: all 80 columns fit
    int32_t OriginCol;
    QPoint Beyond; // added to the centre of the cell row 1, column 4
    TRect Want;
  };
  const Case Cases[] = {
      {"above the window", 0, 1, QPoint(0, -2 * H), TRect{4, 1, 5, 3}},
      {"above and left of it", 0, 1, QPoint(-5 * W, -2 * H), TRect{1, 1, 5, 3}},
      {"left of a view that starts at column 41", 40, 41, QPoint(-5 * W, 0), TRect{41, 1, 45, 3}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.WidthCells > 0)
      R.Term->SetWidth(C.WidthCells * W + 2 * R.Term->EdgeWidth());
    PumpPending();
    R.Term->SetClientOriginCol(C.OriginCol);
    ASSERT_EQ(R.Term->ClientOriginCol(), C.OriginCol);
    ASSERT_EQ(R.Term->ClientOriginRow(), 1);
    // CellCentre counts from the view's origin.
    const QPoint Press = R.CellCentre(3, C.OriginCol + 4);
    const QPoint Out = R.CellCentre(1, C.OriginCol + 3) + C.Beyond;
    R.Mouse(QEvent::MouseButtonPress, Press, Qt::LeftButton, Qt::LeftButton);
    R.Mouse(QEvent::MouseMove, Out, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(R.Term->SelectionRect(), C.Want);
    EXPECT_EQ(R.Term->Attributes(0, 1) & AttrBit(tcaSelected), 0);
    R.Mouse(QEvent::MouseButtonRelease, Out, Qt::LeftButton, Qt::NoButton);
    R.Term->HideSelection();
  }
}

TEST(SioTerminal, WithoutAutoCopyTheClipboardStays)
{
  TerminalRig R;
  R.Term->SetLine(1, "text");
  R.Term->SetAutoCopy(false);
  SetClipboardAsText(QStringLiteral("before"));
  R.Mouse(QEvent::MouseButtonPress, R.CellCentre(1, 1), Qt::LeftButton, Qt::LeftButton);
  R.Mouse(QEvent::MouseMove, R.CellCentre(1, 4), Qt::NoButton, Qt::LeftButton);
  R.Mouse(QEvent::MouseButtonRelease, R.CellCentre(1, 4), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(ClipboardAsText(), QStringLiteral("before"));
  // Ctrl+C copies the selection.
  R.Term->SetFocus();
  R.Key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
  EXPECT_EQ(ClipboardAsText(), QStringLiteral("text\r\n"));
}

// Escape while the button is held, or the control disabled meanwhile,
// cancels the drag: the selection goes, and the release copies nothing.
TEST(SioTerminal, ACancelledDragDropsTheSelection)
{
  const struct {
    const char* Name;
    std::function<void(TerminalRig&)> Cancel;
  } Cases[] = {
      {"Escape", [](TerminalRig& R) { R.Key(QEvent::KeyPress, Qt::Key_Escape, 0, QStringLiteral("\x1b")); }},
      {"disabled",
       [](TerminalRig& R) {
         R.Term->SetEnabled(false);
         R.Term->SetEnabled(true);
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TerminalRig R;
    R.Term->SetLine(1, "text");
    R.Term->SetFocus();
    SetClipboardAsText(QStringLiteral("before"));
    R.Mouse(QEvent::MouseButtonPress, R.CellCentre(1, 1), Qt::LeftButton, Qt::LeftButton);
    R.Mouse(QEvent::MouseMove, R.CellCentre(1, 3), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(R.Term->HaveSelection());
    C.Cancel(R);
    EXPECT_FALSE(R.Term->HaveSelection());
    EXPECT_EQ(R.Term->Attributes(1, 2), 0);
    R.Mouse(QEvent::MouseButtonRelease, R.CellCentre(1, 3), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ClipboardAsText(), QStringLiteral("before"));
  }
}

// ------------------------------------------------------------ painting

// The colour at P of the client area (inside the terminal's edge).
QRgb Pixel(TerminalRig& R, QPoint P)
{
  const int32_t E = R.Term->EdgeWidth();
  return R.Widget()->grab().toImage().pixel(P + QPoint(E, E)) & 0xFFFFFF;
}

QRgb Rgb(TColor C) { return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF) & 0xFFFFFF; }

TEST(SioTerminal, CellsArePaintedWithTheirAttributes)
{
  TerminalRig R;
  const int32_t W = R.Term->GetTotalCharWidth();
  const int32_t H = R.Term->GetTotalCharHeight();
  struct Case {
    const char* Name;
    TSioTerminalCharAttrs Attrs;
    TColor Fore, Back;
    TColor Fill, Line; // the cell's fill, and the underline's colour
  };
  const TColor Grey = 0x404040;
  const std::vector<Case> Cases = {
      {"plain", AttrBit(tcaUnderline), clSilver, clBlack, clBlack, clSilver},
      {"reverse", AttrBit(tcaReverse) | AttrBit(tcaUnderline), clSilver, clNavy, clSilver, clNavy},
      {"selected", AttrBit(tcaSelected) | AttrBit(tcaUnderline), clSilver, clNavy, clSilver, clNavy},
      {"reverse and selected: normal colours", AttrBit(tcaReverse) | AttrBit(tcaSelected) | AttrBit(tcaUnderline),
       clSilver, clNavy, clNavy, clSilver},
      {"bold dark grey is brightened", AttrBit(tcaBold) | AttrBit(tcaUnderline), Grey, clBlack, clBlack, 0xC0C0C0},
      {"bold white stays white", AttrBit(tcaBold) | AttrBit(tcaUnderline), clWhite, clBlack, clBlack, clWhite},
      {"bold reverse brightens the fill", AttrBit(tcaBold) | AttrBit(tcaReverse) | AttrBit(tcaUnderline), Grey, clBlack,
       0xC0C0C0, clBlack},
      {"invisible: the text takes the fill", AttrBit(tcaInvisible) | AttrBit(tcaUnderline), clSilver, clMaroon,
       clMaroon, clMaroon},
  };
  int32_t Row = 1;
  for (const Case& C : Cases) {
    R.Term->SetForeColor(Row, 3, C.Fore);
    R.Term->SetBackColor(Row, 3, C.Back);
    R.Term->SetAttributes(Row, 3, C.Attrs);
    ++Row;
  }
  Row = 1;
  for (const Case& C : Cases) {
    const int32_t Left = 2 * W;
    const int32_t Top = (Row - 1) * H;
    EXPECT_EQ(Pixel(R, QPoint(Left + W / 2, Top + 1)), Rgb(C.Fill)) << C.Name;
    EXPECT_EQ(Pixel(R, QPoint(Left + 1, Top + H - 2)), Rgb(C.Line)) << C.Name;
    ++Row;
  }
}

// The border style: bsSingle, the default, frames the cells in a sunken
// edge, inside which the cells start and the mouse finds them; bsNone gives
// the cells the whole control.
TEST(SioTerminal, TheBorderStyleFramesTheCells)
{
  TerminalRig R;
  EXPECT_EQ(R.Term->BorderStyle(), bsSingle);
  R.Term->SetLine(1, "abcd");
  R.Term->SetBackColor(1, 1, clNavy);
  // No caret, which would show its cell inverted.
  R.Term->SetCursorType(TAdCursorType::ctNone);
  const struct {
    TBorderStyle Style;
    bool Framed;
  } Cases[] = {{bsSingle, true}, {bsNone, false}, {bsSingle, true}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Framed ? "framed" : "unframed");
    R.Term->SetBorderStyle(K.Style);
    PumpPending();
    const QImage Shown = R.Widget()->grab().toImage();
    const QRgb Corner = Shown.pixel(0, 0) & 0xFFFFFF;
    EXPECT_EQ(Shown.pixel(R.CellCentre(1, 1)) & 0xFFFFFF, Rgb(clNavy));
    // The corner pixel is the edge's, or the first cell's.
    EXPECT_EQ(Corner == Rgb(clNavy), !K.Framed);
    EXPECT_EQ(R.Term->ClientWidth() < R.Widget()->width() - 2, K.Framed);
    // A press and a move on the second and third cells select them.
    R.Mouse(QEvent::MouseButtonPress, R.CellCentre(1, 2), Qt::LeftButton, Qt::LeftButton);
    R.Mouse(QEvent::MouseMove, R.CellCentre(1, 3), Qt::NoButton, Qt::LeftButton);
    R.Mouse(QEvent::MouseButtonRelease, R.CellCentre(1, 3), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(R.Term->SelectedText(), AnsiString("bc\r\n"));
    R.Term->HideSelection();
  }
}

TEST(SioTerminal, ANewBackgroundColourRepaintsEverything)
{
  TerminalRig R;
  R.Term->WriteString(AnsiString("text"));
  PumpPending();
  R.Term->SetBackColor(2, 1, clNavy); // a cell of its own colour keeps it
  R.Term->SetColor(clGreen);
  EXPECT_EQ(Pixel(R, QPoint(1, R.Term->GetTotalCharHeight() * 10 + 1)), Rgb(clGreen));
  EXPECT_EQ(R.Term->BackColor(1, 1), clGreen);
  EXPECT_EQ(R.Term->BackColor(24, 80), clGreen);
  EXPECT_EQ(R.Term->BackColor(2, 1), clNavy);
  EXPECT_EQ(Pixel(R, QPoint(1, R.Term->GetTotalCharHeight() + 1)), Rgb(clNavy));
}

TEST(SioTerminal, AColourSetForTheTextAloneSurvivesThePaintsThatFollow)
{
  // Not persistent: the control keeps its colours, and the text written
  // after the command takes the command's, however many paints come between
  // (a paint must not take the control's colours back into the buffer).
  struct Case {
    const char* Name;
    TAdEmuCommand Command;
    TColor Fore, Back; // the text's colours the command sets
  };
  const Case Cases[] = {
      {"foreground", ecForeColor, clYellow, clBlack},
      {"background", ecBackColor, clSilver, clNavy},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TerminalRig R;
    TSioTTYEmulator Tty(nullptr);
    R.Term->SetEmulator(&Tty);
    TAdEmuCommandList L(nullptr);
    TAdEmuCommandListItem* Item = L.AddCommand(C.Command);
    Item->AddTColorArg(C.Command == ecForeColor ? C.Fore : C.Back);
    Item->AddBooleanArg(false);
    Tty.ExecuteTerminalCommands(&L);
    Pixel(R, QPoint(0, 0));
    R.Term->WriteString(AnsiString("ab"));
    PumpPending();
    Pixel(R, QPoint(0, 0));
    R.Term->WriteString(AnsiString("c"));
    PumpPending();
    EXPECT_EQ(R.Term->Color(), clBlack);
    EXPECT_EQ(R.Term->Font()->Color(), clSilver);
    for (int32_t Col = 1; Col <= 3; ++Col) {
      EXPECT_EQ(R.Term->ForeColor(1, Col), C.Fore) << "column " << Col;
      EXPECT_EQ(R.Term->BackColor(1, Col), C.Back) << "column " << Col;
    }
    R.Term->SetEmulator(nullptr);
  }
}

} // namespace

// ------------------------------------------------------------ form streams

// A stream keeps what differs from the terminal's and the emulator's
// defaults; reading it back gives them set up the same way.
TEST(SioTerminal, AStreamKeepsTheTerminalsAndTheEmulatorsSettings)
{
  EnsureTerminalTestApp();
  // The serial library's bases carry the classes to the framework's; no
  // component is written whose class does not reach it.
  for (const char* Base : {"TSioBaseWinControl", "TSioBaseComponent"})
    if (!GetClass(QString::fromLatin1(Base)))
      GTEST_SKIP() << Base << " is not declared for streaming";
  const auto Dump = [](TMemoryStream& S) {
    TMemoryStream Text;
    S.SetPosition(0);
    ObjectBinaryToText(S, Text);
    S.SetPosition(0);
    return QString::fromUtf8(reinterpret_cast<const char*>(Text.Memory()), static_cast<int>(Text.Size()));
  };

  TSioTerminal Term(nullptr);
  Term.SetName(QStringLiteral("Term"));
  Term.SetColumns(100);
  Term.SetRows(30);
  Term.SetScrollbackRows(300);
  Term.SetBlinkTime(750);
  Term.SetBorderStyle(bsNone);
  Term.SetCursorType(TAdCursorType::ctUnderline);
  Term.SetHalfDuplex(true);
  Term.SetLazyTimeDelay(250);
  Term.SetPasteToScreen(true);
  Term.SetWantAllKeys(false);
  Term.SetCaptureFile(QStringLiteral("session.cap"));
  TMemoryStream S;
  WriteComponentToStream(S, &Term);
  const String TermText = Dump(S);
  for (const char* Want :
       {"object Term: TSioTerminal", "Columns = 100", "Rows = 30", "ScrollbackRows = 300", "BlinkTime = 750",
        "BorderStyle = bsNone", "CursorType = ctUnderline", "HalfDuplex = True", "LazyTimeDelay = 250",
        "PasteToScreen = True", "WantAllKeys = False", "CaptureFile = 'session.cap'"})
    EXPECT_TRUE(TermText.contains(QString::fromLatin1(Want))) << Want << "\n" << TermText.toStdString();
  for (const char* Default : {"Active", "AutoCopy", "MouseSelect", "LazyByteDelay", "Capture ="})
    EXPECT_FALSE(TermText.contains(QString::fromLatin1(Default))) << Default << "\n" << TermText.toStdString();
  TSioTerminal Read(nullptr);
  ReadComponentFromStream(S, &Read);
  EXPECT_EQ(Read.Columns(), 100);
  EXPECT_EQ(Read.Rows(), 30);
  EXPECT_EQ(Read.ScrollbackRows(), 300);
  EXPECT_EQ(Read.BlinkTime(), 750);
  EXPECT_EQ(Read.BorderStyle(), bsNone);
  EXPECT_EQ(Read.CursorType(), TAdCursorType::ctUnderline);
  EXPECT_TRUE(Read.HalfDuplex());
  EXPECT_EQ(Read.LazyTimeDelay(), 250);
  EXPECT_TRUE(Read.PasteToScreen());
  EXPECT_FALSE(Read.WantAllKeys());
  EXPECT_EQ(Read.CaptureFile(), QStringLiteral("session.cap"));
  EXPECT_EQ(Read.Capture(), cmOff);
  EXPECT_TRUE(Read.Active());

  // The emulator keeps an answerback of its own, and not the first one.
  for (const char* Answerback : {"LOGGER", DefaultAnswerback}) {
    SCOPED_TRACE(Answerback);
    TSioTTYEmulator Emu(nullptr);
    Emu.SetName(QStringLiteral("Tty"));
    Emu.SetAnswerback(QString::fromLatin1(Answerback));
    TMemoryStream E;
    WriteComponentToStream(E, &Emu);
    const String EmuText = Dump(E);
    EXPECT_TRUE(EmuText.contains(QStringLiteral("object Tty: TSioTTYEmulator"))) << EmuText.toStdString();
    EXPECT_EQ(EmuText.contains(QStringLiteral("Answerback")), Answerback != DefaultAnswerback) << EmuText.toStdString();
    TSioTTYEmulator ReadEmu(nullptr);
    ReadComponentFromStream(E, &ReadEmu);
    EXPECT_EQ(ReadEmu.Answerback(), QString::fromLatin1(Answerback));
  }
}
