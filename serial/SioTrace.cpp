// The trace ring and the dispatch log of TSioBaseDispatcher.
#include "serial/SioBaseDispatcher.h"

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "serial/IOQueue.h"
#include "serial/SectionLock.h"
#include "serial/SioErrors.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <new>
#include <sys/utsname.h>

namespace {

// An entry takes two bytes, so the largest ring InitTracing will allocate is 8,000,000 bytes.
constexpr uint32_t MaxTraceEntries = 4000000;

} // namespace

// ------------------------------------------------------------ trace

int32_t TSioBaseDispatcher::InitTracing(uint32_t NumEntries)
{
  TSectionLock L(*DataSection);
  // An existing ring is only emptied and keeps its size; NumEntries is then neither used nor
  // checked. A different size needs AbortTracing first.
  if (TraceQueue) {
    ClearTracing();
  } else {
    // An empty ring would have no slot for the first entry.
    if (NumEntries == 0 || NumEntries > MaxTraceEntries)
      return ecBadArgument;
    // Each entry is a kind byte followed by the data byte. The nothrow form turns a failed
    // allocation into a null pointer, which is reported as ecOutOfMemory before any index or size
    // is changed.
    TraceQueue.reset(new (std::nothrow) uint8_t[size_t(NumEntries) * 2]());
    if (!TraceQueue)
      return ecOutOfMemory;
    TraceMax = NumEntries;
    TraceIndex = 0;
    TraceWrapped = false;
  }
  // AddTraceEntry does not look at this flag and stores whenever a ring exists, so the test
  // belongs to its callers.
  TracingOn = true;
  return ecOK;
}

// Continues after the entries already held; without a ring the call does nothing.
void TSioBaseDispatcher::StartTracing()
{
  TSectionLock L(*DataSection);
  if (TraceQueue)
    TracingOn = true;
}

void TSioBaseDispatcher::StopTracing()
{
  TSectionLock L(*DataSection);
  TracingOn = false;
}

int32_t TSioBaseDispatcher::ClearTracing()
{
  TSectionLock L(*DataSection);
  TraceIndex = 0;
  TraceWrapped = false;
  return ecOK;
}

// Frees the ring as well as stopping, so StartTracing has no effect until InitTracing has
// allocated a new one.
void TSioBaseDispatcher::AbortTracing()
{
  TSectionLock L(*DataSection);
  TracingOn = false;
  TraceQueue.reset();
  TraceMax = 0;
  TraceIndex = 0;
  TraceWrapped = false;
}

void TSioBaseDispatcher::AddTraceEntry(char CurEntry, char CurCh)
{
  TSectionLock L(*DataSection);
  if (!TraceQueue || TraceMax == 0)
    return;
  TraceQueue[size_t(TraceIndex) * 2] = static_cast<uint8_t>(CurEntry);
  TraceQueue[size_t(TraceIndex) * 2 + 1] = static_cast<uint8_t>(CurCh);
  // TraceIndex is the next slot to write and, once wrapped, also the oldest entry. With TraceMax 4
  // the fourth entry fills slot 3 and sets the index to 0; the fifth overwrites slot 0 and leaves
  // slot 1 as the oldest.
  if (++TraceIndex >= TraceMax) {
    TraceIndex = 0;
    TraceWrapped = true;
  }
}

void TSioBaseDispatcher::TraceBytes(char Kind, const char* Bytes, uint32_t Len)
{
  // Held over the whole loop so that no other thread's entry lands inside the run. AddTraceEntry
  // takes the same section again, so it has to be re-entrant.
  TSectionLock L(*DataSection);
  for (uint32_t I = 0; I < Len; ++I)
    AddTraceEntry(Kind, Bytes[I]);
}

// ------------------------------------------------------------ dispatch log

void TSioBaseDispatcher::InitDispatchLogging(uint32_t QueueSize)
{
  TSectionLock L(*LogSection);
  while (DLoggingQueue->Pop()) {
  }
  // Both counts mirror the queue's contents and must change under the same lock as the queue.
  DLoggingBytes = 0;
  DLoggingEmpty = 0;
  // A QueueSize of 0 means no limit: AddDispatchEntry then drops nothing, not even entries without
  // bytes.
  DLoggingMax = QueueSize;
  DLoggingOn = true;
}

void TSioBaseDispatcher::StartDispatchLogging() { DLoggingOn = true; }

void TSioBaseDispatcher::StopDispatchLogging() { DLoggingOn = false; }

void TSioBaseDispatcher::ClearDispatchLogging()
{
  TSectionLock L(*LogSection);
  while (DLoggingQueue->Pop()) {
  }
  DLoggingBytes = 0;
  DLoggingEmpty = 0;
}

// Takes a popped entry out of the counts; the caller holds LogSection. The subtraction is clamped
// because an unsigned count below zero would become huge and make AddDispatchEntry empty the log.
void TSioBaseDispatcher::Forget(const TIOBuffer& Entry)
{
  DLoggingBytes -= std::min<uint64_t>(DLoggingBytes, Entry.FDataSize);
  if (Entry.FDataSize == 0 && DLoggingEmpty > 0)
    --DLoggingEmpty;
}

void TSioBaseDispatcher::AbortDispatchLogging()
{
  // Switched off first, so that new calls to AddDispatchEntry return at the flag instead of
  // refilling the queue being emptied.
  DLoggingOn = false;
  ClearDispatchLogging();
}

void TSioBaseDispatcher::AddDispatchEntry(TDispatchType DT, TDispatchSubType DST, uint32_t Data, const void* Buffer,
                                          uint32_t BufferLen)
{
  if (!DLoggingOn)
    return;
  TSectionLock L(*LogSection);
  // The limit weighs the bytes held and is tested before the append, so the
  // log may exceed it by one entry. Entries without bytes weigh nothing: a
  // limited log of timer firings would grow for as long as the port is open,
  // so they are bounded by a count of their own, far above what a log
  // between two dumps holds.
  while (DLoggingMax > 0 && (DLoggingBytes > DLoggingMax || DLoggingEmpty > MaxEmptyLogEntries)) {
    // With a limit of 1000 and 1000 bytes held, a 200-byte entry still goes in and makes 1200; the
    // next call pops from the old end until at most 1000 remain. When the empty entries are too
    // many, the oldest go too, whether they carry bytes or not.
    std::unique_ptr<TIOBuffer> Oldest = DLoggingQueue->Pop();
    if (!Oldest)
      break;
    Forget(*Oldest);
  }
  // The time is taken under the lock, so entries are queued in the order of their stamps. A null
  // Buffer forces the length to 0.
  auto Entry = std::make_unique<TLogBuffer>(DT, DST, GetDispatchTime(), Data, Buffer, Buffer ? BufferLen : 0);
  DLoggingBytes += Entry->FDataSize;
  if (Entry->FDataSize == 0)
    ++DLoggingEmpty;
  // The counts are updated before this because Entry is null after the move.
  DLoggingQueue->Push(std::move(Entry));
}

void TSioBaseDispatcher::AddStringToLog(const AnsiString& S)
{
  if (DLoggingOn)
    AddDispatchEntry(dtUser, dstNone, 0, S.constData(), static_cast<uint32_t>(S.size()));
}

// Unsigned subtraction stays right over one wrap of the clock: from 0xFFFFFFF0 to 0x10 gives 32
// ms.
uint32_t TSioBaseDispatcher::GetDispatchTime() const { return SioTimeGetTime() - TimeBase; }

// ------------------------------------------------------------ dumps

namespace {

constexpr int32_t DumpLineWidth = 78;
// Width of the fixed columns WriteDispatchLog prints before the data: 8 + 2 + 8 + 2 + 12 + 2 + 8 +
// 2 = 44.
constexpr int32_t LogFieldsWidth = 44;
constexpr int32_t MaxHeaderText = 80;

// One byte as the dumps show it, and how many characters that takes.
String ByteItem(uint8_t B, bool InHex, bool AllHex, int32_t& Width)
{
  if (AllHex) {
    Width = 4;
    return QLatin1Char('[') + IntToHex(B, 2) + QLatin1Char(']');
  }
  // A space is shown as [20] in hex mode but as itself in decimal mode.
  const uint8_t Low = InHex ? '!' : ' ';
  if (B < Low || B > '~') {
    if (InHex) {
      Width = 4;
      return QLatin1Char('[') + IntToHex(B, 2) + QLatin1Char(']');
    }
    // The digits plus two brackets: [7] takes 3, [27] takes 4 and [200] takes 5.
    Width = B < 10 ? 3 : B < 100 ? 4 : 5;
    return QStringLiteral("[%1]").arg(B);
  }
  Width = 1;
  return QString(QLatin1Char(char(B)));
}

// A text file opened for a dump, its I/O errors kept rather than raised.
class TDumpFile {
public:
  TDumpFile(const String& Name, bool AppendToFile)
  {
    // Must come before the first file operation, so that a failure stays pending for IOResult.
    SetIOChecks(F, false);
    AssignFile(F, Name);
    if (AppendToFile && FileExists(Name))
      Append(F);
    else
      Rewrite(F);
    Error = IOResult();
  }
  ~TDumpFile()
  {
    if (F.IsOpen()) {
      CloseFile(F);
      IOResult();
    }
  }
  TDumpFile(const TDumpFile&) = delete;
  TDumpFile& operator=(const TDumpFile&) = delete;

  void Put(const String& S)
  {
    Write(F, S);
    Keep();
  }
  void Line(const String& S = String())
  {
    Writeln(F, S);
    Keep();
  }
  // Closes the file; 0 or minus the first I/O error met.
  int32_t Close()
  {
    CloseFile(F);
    Keep();
    return -Error;
  }

  int32_t Error = 0;

private:
  void Keep()
  {
    // IOResult is fetched even when an error is already kept, but only the first one is reported.
    const int32_t E = IOResult();
    if (Error == 0)
      Error = E;
  }
  TextFile F;
};

String SystemDescription()
{
  utsname U{};
  if (uname(&U) != 0)
    return QStringLiteral("Unknown");
  return QStringLiteral("%1 %2 %3")
      .arg(QString::fromLocal8Bit(U.sysname), QString::fromLocal8Bit(U.release), QString::fromLocal8Bit(U.machine));
}

// Clang is tested first because it defines __GNUC__ as well.
String CompilerDescription()
{
#if defined(__clang__)
  const String Compiler =
      QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
  const String Compiler = QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
  const String Compiler = QStringLiteral("C++");
#endif
  return QStringLiteral("%1, C++20, Qt %2").arg(Compiler, QString::fromLatin1(QT_VERSION_STR));
}

String StatusKindText(uint8_t Kind)
{
  static const char* const Texts[] = {"(Not active)",         "(Modem status)",       "(Line status)",
                                      "(Output buffer free)", "(Output buffer used)", "(Output sent)"};
  // An unknown kind gives an empty string, on which WriteDispatchLog falls back to printing the
  // raw byte.
  return Kind < std::size(Texts) ? QString::fromLatin1(Texts[Kind]) : QString();
}

} // namespace

int32_t TSioBaseDispatcher::DumpTrace(const String& FName, bool InHex, bool AllHex)
{
  return WriteTrace(FName, InHex, AllHex, false);
}

int32_t TSioBaseDispatcher::AppendTrace(const String& FName, bool InHex, bool AllHex)
{
  return WriteTrace(FName, InHex, AllHex, true);
}

int32_t TSioBaseDispatcher::WriteTrace(const String& FName, bool InHex, bool AllHex, bool AppendToFile)
{
  // Held until the dump is written, so the ring cannot change under the loop; threads adding trace
  // entries wait meanwhile.
  TSectionLock L(*DataSection);
  if (!TraceQueue)
    return ecOK;
  // With TraceMax 4 and six entries added, TraceIndex is 2 and the slots are read in the order 2,
  // 3, 0, 1.
  const uint32_t Oldest = TraceWrapped ? TraceIndex : 0;
  const uint32_t Count = TraceWrapped ? TraceMax : TraceIndex;
  if (Count == 0)
    return ecOK;
  TDumpFile File(FName, AppendToFile);
  if (File.Error != 0) {
    // A file that cannot be opened costs the trace: the ring is freed and tracing is off.
    AbortTracing();
    return -File.Error;
  }
  int32_t Column = 0;
  uint8_t Previous = 0;
  for (uint32_t K = 0; K < Count; ++K) {
    const size_t At = size_t((Oldest + K) % TraceMax) * 2;
    const uint8_t Kind = TraceQueue[At];
    const uint8_t B = TraceQueue[At + 1];
    // The test for K == 0 gives the first entry its heading even if its kind equals the initial
    // Previous.
    if (K == 0 || Kind != Previous) {
      if (K != 0) {
        File.Line();
        File.Line();
        Column = 0;
      }
      if (Kind == 'R')
        File.Line(QStringLiteral("Receive: "));
      else if (Kind == 'T')
        File.Line(QStringLiteral("Transmit: "));
      else
        File.Line(QStringLiteral("Special-%1: ").arg(FromAnsi(AnsiString(1, char(Kind)))));
      Previous = Kind;
    }
    int32_t Width = 0;
    const String Item = ByteItem(B, InHex, AllHex, Width);
    Column += Width;
    // An item is never split: at column 76 a 4-wide item would reach 80, so it starts a new line
    // and Column becomes 4.
    if (Column > DumpLineWidth) {
      File.Line();
      Column = Width;
    }
    File.Put(Item);
  }
  const int32_t Result = File.Close();
  // Emptied and on again, with the same size.
  const uint32_t Size = TraceMax;
  // As the ring exists, this only clears it and sets TracingOn, even if tracing was stopped before
  // the dump or a write failed.
  InitTracing(Size);
  return Result;
}

int32_t TSioBaseDispatcher::DumpDispatchLog(const String& FName, bool InHex, bool AllHex)
{
  return WriteDispatchLog(FName, InHex, AllHex, false);
}

int32_t TSioBaseDispatcher::AppendDispatchLog(const String& FName, bool InHex, bool AllHex)
{
  return WriteDispatchLog(FName, InHex, AllHex, true);
}

int32_t TSioBaseDispatcher::DispatchLogCount() const { return DLoggingQueue->Count(); }

int32_t TSioBaseDispatcher::WriteDispatchLog(const String& FName, bool InHex, bool AllHex, bool AppendToFile)
{
  if (DLoggingQueue->Count() == 0)
    return ecOK;
  TDumpFile File(FName, AppendToFile);
  // Nothing has been popped yet, so the log survives a failed open.
  if (File.Error != 0)
    return -File.Error;

  // A copy, so that fixing the separators leaves the global settings alone.
  TFormatSettings Stamp = FormatSettings;
  Stamp.DateSeparator = QLatin1Char('/');
  Stamp.TimeSeparator = QLatin1Char(':');
  File.Line(QStringLiteral("TELV v5.00"));
  File.Line(QStringLiteral("Compiler : ") + CompilerDescription());
  File.Line(QStringLiteral("Operating System : ") + SystemDescription().left(MaxHeaderText));
  File.Line(QStringLiteral("Device: ") + DeviceName);
  File.Line(QStringLiteral("Date/time: ") +
            FormatDateTime(QStringLiteral("dd/mm/yy, hh:nn:ss"), Now(), Stamp).left(MaxHeaderText));
  File.Line(MessageNumberToString(LogColumnHeadingCode));
  File.Line(MessageNumberToString(LogColumnRuleCode));

  const String Indent(LogFieldsWidth, QLatin1Char(' '));
  for (;;) {
    // One entry at a time: logging goes on meanwhile, and what is added
    // during the dump may be written by it.
    std::unique_ptr<TIOBuffer> Popped;
    {
      // Pop and Forget share one lock to keep the counts true; the file is written outside it, so
      // logging threads do not wait for the disk.
      TSectionLock L(*LogSection);
      Popped = DLoggingQueue->Pop();
      if (Popped)
        Forget(*Popped);
    }
    if (!Popped)
      break;
    const auto* E = dynamic_cast<const TLogBuffer*>(Popped.get());
    if (!E)
      continue;
    // Padding to 7 digits guarantees a place for the point: 1234 ms becomes 0001234, then
    // 0001.234.
    String Time = QString::number(E->drTime()).rightJustified(7, QLatin1Char('0'));
    Time.insert(Time.size() - 3, QLatin1Char('.'));
    const String Type = MessageNumberToString(DispatchTypeNameBase + 1 + E->drType());
    const String Sub =
        E->drSubType() == dstNone ? String() : MessageNumberToString(DispatchSubTypeNameBase + E->drSubType());
    // Type and subtype names are cut as well as padded, which keeps the data at the column Indent
    // assumes.
    String Line = Time.rightJustified(8) + QStringLiteral("  ") + Type.leftJustified(8, QLatin1Char(' '), true) +
                  QStringLiteral("  ") + Sub.leftJustified(12, QLatin1Char(' '), true) + QStringLiteral("  ") +
                  IntToHex(E->drData(), 8) + QStringLiteral("  ");
    File.Put(Line);
    const uint32_t Bytes = E->drMoreData();
    if (Bytes > 0) {
      const bool StatusKind =
          (E->drType() == dtTriggerAlloc || E->drType() == dtTriggerDispose) && E->drSubType() == dstStatusTrigger;
      if (StatusKind && Bytes == 1 && !StatusKindText(E->drBuffer()[0]).isEmpty()) {
        File.Put(StatusKindText(E->drBuffer()[0]));
      } else {
        // Starting at 45 leaves room for 33 plain characters; the 34th would make 79 and moves to
        // an indented line, where Column restarts at 46.
        int32_t Column = LogFieldsWidth + 1;
        for (uint32_t I = 0; I < Bytes; ++I) {
          const uint8_t B = E->drBuffer()[I];
          // Preset for user text, which stays readable characters even in an all-hex dump and does
          // not pass through ByteItem.
          int32_t Width = 1;
          const String Item =
              (AllHex && E->drType() == dtUser) ? FromAnsi(AnsiString(1, char(B))) : ByteItem(B, InHex, AllHex, Width);
          Column += Width;
          if (Column > DumpLineWidth) {
            File.Line();
            File.Put(Indent);
            Column = Width + LogFieldsWidth + 1;
          }
          File.Put(Item);
        }
      }
      if (E->drSubType() == dstModemStatus) {
        // Names are joined from bit 0 upwards, so data 0x11 lists the names of bits 0 and 4.
        String Names;
        for (int32_t Bit = 0; Bit < 8; ++Bit)
          if (E->drData() & (1u << Bit))
            Names += MessageNumberToString(ModemBitNameBase + Bit);
        File.Put(QStringLiteral(" (") + Names.trimmed() + QStringLiteral(")"));
      }
    } else if (E->drType() == dtTelnet) {
      // An option above 42 has no name here and prints as empty brackets.
      const String Option =
          E->drData() <= 42 ? MessageNumberToString(TelnetOptionNameBase + int32_t(E->drData())) : String();
      File.Put(QStringLiteral(" [") + Option + QStringLiteral("]"));
    }
    File.Line();
  }
  // The entries written are gone from the log, even when this returns an error.
  return File.Close();
}
