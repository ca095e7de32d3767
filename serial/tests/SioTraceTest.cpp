// The trace and dispatch log of a dispatcher, dumped to files.
#include "FakeDispatcher.h"
#include "PortTestSupport.h"
#include "TestClock.h"
#include "serial/SioErrors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Gives each test an open dispatcher and a temporary directory of its own. D is declared after Dir
// and so is destroyed first, while the directory still exists.
class Dumps : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_EQ(D.Open(), ecOK);
  }
  String File(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
  // The device receives Bytes and a reader takes them, as the port would.
  void ReceiveAndRead(const AnsiString& Bytes)
  {
    D.Receive(Bytes);
    AnsiString Got(Bytes.size(), '\0');
    // An assert in a helper ends only the helper. The test that called it goes on, already marked
    // as failed.
    ASSERT_EQ(D.GetBlock(Got.data(), uint32_t(Got.size())), int32_t(Got.size()));
  }

  QTemporaryDir Dir;
  TFakeDispatcher D;
};

} // namespace

TEST_F(Dumps, TraceShowsReceivedThenSentBytes)
{
  // Tracing has to be on before the bytes move, since a trace holds only what happens after
  // InitTracing.
  ASSERT_EQ(D.InitTracing(100), ecOK);
  ReceiveAndRead("AB");
  D.PutString("C");
  ASSERT_EQ(D.DumpTrace(File("t.trc"), false, false), ecOK);
  // A heading is written where the direction changes, with an empty line before it unless it is
  // the first. Nothing follows the last byte, not even a line end.
  EXPECT_EQ(ReadWholeFile(File("t.trc")), AnsiString("Receive: \r\nAB\r\n\r\nTransmit: \r\nC"));
}

TEST_F(Dumps, TraceByteFormats)
{
  // InHex chooses the base of the bracketed codes and also brackets the space, while AllHex
  // brackets printable bytes too. The byte 0xC8 is thus [200] or [C8]. Of the ASCII characters '~'
  // still shows as itself, and 0x7F next to it is already a code.
  const struct {
    AnsiString Bytes;
    bool InHex, AllHex;
    const char* Shown;
  } Cases[] = {
      {" ", false, false, " "},
      {" ", true, false, "[20]"},
      {"\xc8", false, false, "[200]"},
      {"\xc8", true, false, "[C8]"},
      {AnsiString(1, '\0'), false, false, "[0]"},
      {"\x05\r", false, false, "[5][13]"},
      {"\x7f~!", false, false, "[127]~!"},
      {"\x7f", true, false, "[7F]"},
      {"Az", false, true, "[41][7A]"},
  };
  for (const auto& C : Cases) {
    // Tracing is still on from the round before, and starting it again is accepted. The dump has
    // emptied the ring and replaces the file, so each round sees only its own bytes.
    ASSERT_EQ(D.InitTracing(100), ecOK);
    ReceiveAndRead(C.Bytes);
    ASSERT_EQ(D.DumpTrace(File("f.trc"), C.InHex, C.AllHex), ecOK);
    EXPECT_EQ(ReadWholeFile(File("f.trc")), AnsiString("Receive: \r\n") + C.Shown) << C.Shown;
  }
}

TEST_F(Dumps, TraceLinesWrapAt78Columns)
{
  ASSERT_EQ(D.InitTracing(1000), ecOK);
  // The count is of columns written, not of bytes traced: 100 plain bytes break after 78 and leave
  // 22, whereas 30 bytes shown as [1] break after 26 and leave 4. It starts afresh under each
  // heading.
  ReceiveAndRead(AnsiString(100, 'x'));
  D.PutString(AnsiString(30, '\x01'));
  ASSERT_EQ(D.DumpTrace(File("w.trc"), false, false), ecOK);
  // 26 items of width 3 fill 78 columns.
  const AnsiString Sent = QByteArray("[1]").repeated(26) + "\r\n" + QByteArray("[1]").repeated(4);
  EXPECT_EQ(ReadWholeFile(File("w.trc")),
            "Receive: \r\n" + AnsiString(78, 'x') + "\r\n" + AnsiString(22, 'x') + "\r\n\r\nTransmit: \r\n" + Sent);
}

TEST_F(Dumps, TraceKeepsTheLastEntriesOfItsRing)
{
  ASSERT_EQ(D.InitTracing(10), ecOK);
  ASSERT_EQ(D.InitTracing(50), ecOK) << "a second init keeps the first size";
  ReceiveAndRead("abcdefghijklmno");
  ASSERT_EQ(D.DumpTrace(File("r.trc"), false, false), ecOK);
  // Fifteen bytes went into ten places, so a to e were overwritten. The size of 50 asked for
  // second would have kept them all.
  EXPECT_EQ(ReadWholeFile(File("r.trc")), AnsiString("Receive: \r\nfghijklmno"));
  ReceiveAndRead("abcdefghijk");
  // The ring is shared by all kinds of entries. Eleven bytes and this one make twelve, so a and b
  // go and nine received bytes remain. A kind that is neither receive nor transmit is headed by
  // its own letter.
  D.AddTraceEntry('E', '!');
  ASSERT_EQ(D.DumpTrace(File("r.trc"), false, false), ecOK);
  EXPECT_EQ(ReadWholeFile(File("r.trc")), AnsiString("Receive: \r\ncdefghijk\r\n\r\nSpecial-E: \r\n!"));
}

TEST_F(Dumps, TraceDumpEmptiesTheRingAndGoesOn)
{
  ASSERT_EQ(D.InitTracing(100), ecOK);
  ReceiveAndRead("one");
  ASSERT_EQ(D.DumpTrace(File("a.trc"), false, false), ecOK);
  EXPECT_TRUE(D.TracingActive());
  // An empty trace is no error, but it leaves no file either, so a caller cannot take ecOK to mean
  // that a file exists.
  EXPECT_EQ(D.DumpTrace(File("empty.trc"), false, false), ecOK);
  EXPECT_FALSE(QFile::exists(File("empty.trc"))) << "nothing traced: no file";
  ReceiveAndRead("two");
  ASSERT_EQ(D.AppendTrace(File("a.trc"), false, false), ecOK);
  // The appended part begins with a heading of its own and is joined directly to the old text,
  // with no line end between them.
  EXPECT_EQ(ReadWholeFile(File("a.trc")), AnsiString("Receive: \r\noneReceive: \r\ntwo"));
}

TEST_F(Dumps, TraceFileErrorsDiscardTheTrace)
{
  EXPECT_EQ(D.InitTracing(4000001), ecBadArgument);
  EXPECT_EQ(D.InitTracing(0), ecBadArgument);
  ASSERT_EQ(D.InitTracing(100), ecOK);
  ReceiveAndRead("x");
  // A file that cannot be written costs the trace: tracing ends and the entries are gone. The dump
  // after it therefore finds nothing to write and reports success.
  EXPECT_LT(D.DumpTrace(File("no/such/dir/t.trc"), false, false), 0);
  EXPECT_FALSE(D.TracingActive());
  EXPECT_EQ(D.DumpTrace(File("t.trc"), false, false), ecOK);
  EXPECT_FALSE(QFile::exists(File("t.trc")));
}

TEST_F(Dumps, LogLinesAndTheirFields)
{
  TFixedClock Clock(1000000);
  TFakeDispatcher L;
  L.DeviceName = QStringLiteral("\\\\.\\COM7");
  ASSERT_EQ(L.Open(), ecOK);
  // The log's times count from here. The 0 does not mean room for zero bytes, since all the
  // entries below are kept.
  L.InitDispatchLogging(0);
  Clock.Advance(1234);
  L.AddStringToLog("hi");
  // Less the 1234 already advanced, so the clock stands exactly 12345678 ms after the start of the
  // log.
  Clock.Advance(12345678 - 1234);
  const uint8_t Sent = StatusOutSent;
  L.AddDispatchEntry(dtTriggerAlloc, dstStatusTrigger, 0x2D, &Sent, 1);
  L.AddDispatchEntry(dtTelnet, dstNone, 24, nullptr, 0);
  // The data 0x31 is spelled out bit by bit: 0x01 DCTS, 0x10 CTS and 0x20 DSR. The byte held with
  // the entry is shown before the names as [1].
  L.AddDispatchEntry(dtDispatch, dstModemStatus, 0x31, "\x01", 1);
  L.AddDispatchEntry(dtDispatch, dstReadCom, 3, "a\r\xc8", 3);
  ASSERT_EQ(L.DumpDispatchLog(File("d.log"), false, false), ecOK);
  const QList<QByteArray> Lines = ReadWholeFile(File("d.log")).split('\n');
  // Five lines about the program and device, two of column headings, five entries, and the empty
  // piece that split leaves after the last line end. The first entry is thus at index 7, here and
  // in the tests below.
  ASSERT_EQ(Lines.size(), 13);
  EXPECT_EQ(Lines[0], "TELV v5.00\r");
  EXPECT_TRUE(Lines[1].startsWith("Compiler : "));
  EXPECT_TRUE(Lines[2].startsWith("Operating System : "));
  EXPECT_EQ(Lines[3], "Device: \\\\.\\COM7\r");
  // Only the form of the date is checked, because its value depends on when the test runs.
  EXPECT_TRUE(QString::fromLatin1(Lines[4]).contains(
      QRegularExpression(QStringLiteral("^Date/time: \\d\\d/\\d\\d/\\d\\d, \\d\\d:\\d\\d:\\d\\d\r$"))))
      << Lines[4].constData();
  EXPECT_EQ(Lines[5], "Time      Type      SubType       Data      OtherData\r");
  EXPECT_EQ(Lines[6], "--------  --------  ------------  --------  ---------\r");
  EXPECT_EQ(Lines[7], "0001.234  User                    00000000  hi\r");
  // Seconds are padded to four digits. A fifth digit pushes the rest of the line one column to the
  // right.
  EXPECT_EQ(Lines[8], "12345.678  TrigAllc  Status        0000002D  (Output sent)\r");
  EXPECT_EQ(Lines[9], "12345.678  Telnet                  00000018   [Terminal type]\r");
  EXPECT_EQ(Lines[10], "12345.678  Dispatch  Modem status  00000031  [1] (DCTS CTS DSR)\r");
  EXPECT_EQ(Lines[11], "12345.678  Dispatch  ReadCom       00000003  a[13][200]\r");
  EXPECT_EQ(Lines[12], "");
  EXPECT_EQ(L.DispatchLogCount(), 0) << "written and gone";
  EXPECT_EQ(L.DumpDispatchLog(File("none.log"), false, false), ecOK);
  EXPECT_FALSE(QFile::exists(File("none.log")));
}

TEST_F(Dumps, LongLogDataContinuesIndented)
{
  D.InitDispatchLogging(0);
  D.AddStringToLog(AnsiString(40, 'y'));
  ASSERT_EQ(D.DumpDispatchLog(File("l.log"), false, false), ecOK);
  const QList<QByteArray> Lines = ReadWholeFile(File("l.log")).split('\n');
  ASSERT_GE(Lines.size(), 10);
  // From column 45 to 78 is room for 33 bytes; the rest goes under them.
  EXPECT_EQ(Lines[7].mid(44), AnsiString(33, 'y') + "\r");
  EXPECT_EQ(Lines[8], AnsiString(44, ' ') + AnsiString(7, 'y') + "\r");
}

TEST_F(Dumps, UserTextStaysTextWithAllHex)
{
  D.InitDispatchLogging(0);
  D.AddStringToLog("ok");
  // The same kind of text as a device write, for contrast: there all-hex turns it into codes,
  // while the text a user adds stays readable.
  D.AddDispatchEntry(dtDispatch, dstWriteCom, 2, "ok", 2);
  ASSERT_EQ(D.DumpDispatchLog(File("h.log"), false, true), ecOK);
  const QList<QByteArray> Lines = ReadWholeFile(File("h.log")).split('\n');
  ASSERT_GE(Lines.size(), 9);
  EXPECT_TRUE(Lines[7].endsWith("00000000  ok\r"));
  EXPECT_TRUE(Lines[8].endsWith("00000002  [6F][6B]\r"));
}

TEST_F(Dumps, LogLimitDropsTheOldestEntries)
{
  // The limit weighs the bytes held and is tested before each append, so the
  // log goes over it by one entry: with a limit of 100, entries of 60 bytes
  // keep two, of 50 bytes three (100 held is not over the limit), of one
  // byte 101.
  const struct {
    int Bytes, Kept;
  } Cases[] = {{60, 2}, {50, 3}, {100, 2}, {1, 101}};
  for (const auto& C : Cases) {
    D.InitDispatchLogging(100);
    // 300 entries are well past the largest count expected, 101, so the log has settled when it is
    // counted.
    for (int I = 0; I < 300; ++I)
      D.AddStringToLog(AnsiString(C.Bytes, char('a' + I % 26)));
    EXPECT_EQ(D.DispatchLogCount(), C.Kept) << C.Bytes;
  }
  // Entries without bytes weigh nothing: alternating with one-byte entries
  // under a limit of 100, 600 entries keep 201 and 601 keep 202.
  for (const auto& [Added, Kept] : {std::pair{600, 201}, std::pair{601, 202}}) {
    D.InitDispatchLogging(100);
    for (int I = 0; I < Added; ++I) {
      if (I % 2 == 0)
        D.AddStringToLog(AnsiString(1, 'x'));
      else
        D.AddDispatchEntry(dtTrigger, dstTimer, 8, nullptr, 0);
    }
    // After 600 entries the log holds numbers 399 to 599, of which 100 have a byte. Number 600
    // finds exactly 100 held, which is not over the limit, so it is added without a removal and
    // 202 stand.
    EXPECT_EQ(D.DispatchLogCount(), Kept) << Added;
  }
  // The newest entries are the ones kept.
  D.InitDispatchLogging(100);
  // Of six entries with 50 bytes the last three stay: d, e and f.
  for (int I = 0; I < 6; ++I)
    D.AddStringToLog(AnsiString(50, char('a' + I)));
  const String Name = File("limit.log");
  ASSERT_EQ(D.DumpDispatchLog(Name, false, false), ecOK);
  const AnsiString Text = ReadWholeFile(Name);
  // Looks for ten letters in a row rather than 50, because an entry this long is broken after 33
  // columns.
  EXPECT_TRUE(Text.contains(AnsiString(10, 'd')) && Text.contains(AnsiString(10, 'f')));
  EXPECT_FALSE(Text.contains(AnsiString(10, 'c')));
  // Nor can entries without bytes pile up without bound: a limited log keeps
  // a bounded number of them, the newest.
  D.InitDispatchLogging(100);
  for (int I = 0; I < 200000; ++I)
    D.AddDispatchEntry(dtTrigger, dstTimer, 8, nullptr, 0);
  // These entries add nothing to the bytes held, so the limit of 100 cannot remove them. The test
  // pins down a range, not an exact count.
  EXPECT_GT(D.DispatchLogCount(), 1000);
  EXPECT_LE(D.DispatchLogCount(), 65537);
}

TEST_F(Dumps, DispatcherActivityIsLogged)
{
  D.InitDispatchLogging(0);
  // The first handle a dispatcher gives out is 8, which is the data expected in the timer's
  // entries.
  const int32_t T = D.AddTimerTrigger();
  D.SetTimerTrigger(uint32_t(T), 0, false);
  D.Receive("in");
  D.PutString("out");
  D.RemoveTrigger(uint32_t(T));
  ASSERT_EQ(D.DumpDispatchLog(File("a.log"), false, false), ecOK);
  const QList<QByteArray> Lines = ReadWholeFile(File("a.log")).split('\n');
  ASSERT_EQ(Lines.size(), 13);
  // The entries carry real times here, so the checks use contains and leave the time out.
  EXPECT_TRUE(Lines[7].contains("TrigAllc  Timer         00000008  \r"));
  EXPECT_TRUE(Lines[8].contains("TrDatChg  Timer         00000008  Deactivated\r"));
  EXPECT_TRUE(Lines[9].contains("Dispatch  ReadCom       00000002  in\r"));
  EXPECT_TRUE(Lines[10].contains("Dispatch  WriteCom      00000003  out\r"));
  EXPECT_TRUE(Lines[11].contains("TrigDisp  Timer         00000008  \r"));
}

// With the input ring full the dispatcher reads nothing and says why.
TEST_F(Dumps, AFullInputRingIsLogged)
{
  D.InitDispatchLogging(0);
  // One byte more than the ring of 8192 takes, so a byte is still waiting at the device when
  // ExtractData is called.
  D.Receive(AnsiString(8192 + 1, 'x'));
  ASSERT_EQ(D.InBuffFree(), 0u);
  // Removes the entries made while filling the ring but leaves logging on. The single entry found
  // later can then only come from ExtractData.
  D.ClearDispatchLogging();
  EXPECT_TRUE(D.ExtractData());
  ASSERT_EQ(D.DumpDispatchLog(File("full.log"), false, false), ecOK);
  const QList<QByteArray> Lines = ReadWholeFile(File("full.log")).split('\n');
  ASSERT_EQ(Lines.size(), 9);
  EXPECT_TRUE(Lines[7].endsWith("  Dispatch  Status        00000000  Dispatch buffer full.\r")) << Lines[7].constData();
}

TEST_F(Dumps, LogFileErrorsKeepTheLog)
{
  D.InitDispatchLogging(0);
  D.AddStringToLog("kept");
  // Unlike a trace, the log outlives a failed dump, so it can be written again to another file. It
  // is emptied only after a successful write.
  EXPECT_LT(D.DumpDispatchLog(File("no/such/dir/d.log"), false, false), 0);
  EXPECT_EQ(D.DispatchLogCount(), 1);
  ASSERT_EQ(D.AppendDispatchLog(File("d.log"), false, false), ecOK);
  EXPECT_EQ(D.DispatchLogCount(), 0);
}

// Every change to the triggers and handlers, and every firing, leaves one
// entry: its kind, its subtype, its data and the bytes it holds.
TEST_F(Dumps, TriggerAndHandlerEntriesHoldWhatChanged)
{
  TFixedClock Clock(2000000);
  TFakeDispatcher L;
  ASSERT_EQ(L.Open(), ecOK);
  L.InitDispatchLogging(0);
  struct Ignore {
    void On(uint32_t, uint32_t, int32_t) {}
  } Handler;
  const TSioNotifyEvent Event = MethodEvent(&Handler, &Ignore::On);
  // A lambda without captures converts to a plain function pointer. The same pointer has to be
  // given at removal, since it is what identifies the handler.
  const TSioNotifyProc Proc = [](uint32_t, uint32_t, int32_t) {};

  // From here on the order of the calls is the order of the expected entries, so a call added or
  // moved needs the same change in Want.
  L.ChangeLengthTrigger(2);
  const int32_t Data = L.AddDataTrigger("OK", false);
  const int32_t Status = L.AddStatusTrigger(StatusOutUsed);
  // The entry holds the value with its low byte first: 0x34 is the character 4 and 0x12 is [18].
  // The active flag and the hit flag follow.
  L.SetStatusTrigger(uint32_t(Status), 0x1234, true);
  const int32_t Timer = L.AddTimerTrigger();
  L.SetTimerTrigger(uint32_t(Timer), 3, true);
  L.ExtendTimer(uint32_t(Timer), 2);
  L.RegisterWndTriggerHandler(0x1234);
  L.RegisterProcTriggerHandler(Proc);
  L.RegisterEventTriggerHandler(Event);
  L.RegisterSyncEventTriggerHandler(Event);
  L.Receive("xxOK");
  L.CheckReceiveTriggers();
  L.CheckStatusTriggers();
  // Three ticks and two more make five, and a timer runs out only when more than its ticks have
  // passed, hence six.
  Clock.Advance(6 * 55);
  L.CheckTimerTriggers();
  L.DeregisterWndTriggerHandler(0x1234);
  L.DeregisterProcTriggerHandler(Proc);
  L.DeregisterEventTriggerHandler(Event.Method);
  L.RemoveTrigger(uint32_t(Status));
  L.RemoveTrigger(uint32_t(Data));
  L.RemoveTrigger(uint32_t(Timer));
  // The log shows handles in hexadecimal, so 8, 20 and 24 appear as 08, 14 and 18. The 20 is the
  // second multiple of 8 plus 4 for the kind of status trigger.
  ASSERT_EQ(Data, 8);
  ASSERT_EQ(Status, 20);
  ASSERT_EQ(Timer, 24);

  // From the type on; the time field before it is 10 characters wide.
  const char* const Want[] = {
      "TrDatChg  Avail         00000002  ",
      "TrigAllc  Data          00000008  OK",
      "TrigAllc  Status        00000014  (Output buffer used)",
      "TrDatChg  Status        00000014  4[18][1][0]", // value 0x1234, active, not hit
      "TrigAllc  Timer         00000018  ",
      "TrDatChg  Timer         00000018  [3][0][0][0]", // the ticks asked for
      "TrDatChg  Timer         00000018  [2][0][0][0]",
      "TrgHdAlc  Window        00001234  ",
      "TrgHdAlc  Procedure     00000000  ",
      "TrgHdAlc  Method        00000000  ",
      "TrgHdAlc  Method        00000001  ", // synchronised
      "Dispatch  ReadCom       00000004  xxOK",
      "Trigger   Avail         00000002  ", // the bytes before the match
      "Trigger   Data          00000008  ",
      "Trigger   Status        00000014  ",
      "Trigger   Timer         00000018  ",
      "TrgHdDsp  Window        00001234  ",
      "TrgHdDsp  Procedure     00000000  ",
      "TrgHdDsp  Method        00000000  ",
      "TrigDisp  Status        00000014  (Output buffer used)",
      "TrigDisp  Data          00000008  ",
      "TrigDisp  Timer         00000018  ",
  };
  ASSERT_EQ(L.DumpDispatchLog(File("changes.log"), false, false), ecOK);
  const QList<QByteArray> Lines = ReadWholeFile(File("changes.log")).split('\n');
  ASSERT_EQ(Lines.size(), 7 + int(std::size(Want)) + 1);
  // The time field is ten columns wide here because the log is well under 10000 seconds old.
  for (size_t I = 0; I < std::size(Want); ++I)
    EXPECT_EQ(Lines[int(7 + I)].mid(10).toStdString(), std::string(Want[I]) + "\r") << I;
}
