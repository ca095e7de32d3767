/*
 * Sends a burst of data lines through the running program and counts what arrives at each stage. A
 * writer thread feeds the pseudo-terminal while the main thread runs the event loop; wrapped hooks
 * count packets, samples and telegrams as they pass, and the differences of running counters give
 * the losses and refusals. Scope guards put the hooks back at the end, so one flood can follow
 * another on the same program.
 */
#include "bench/FloodBench.h"

#include "app/core/CoreData.h"
#include "app/core/SampleRoad.h"
#include "app/program/MainForm.h"
#include "bench/RoadBenchSupport.h"
#include "bench/SerialBenchSupport.h"
#include "platform/Thread.h"
#include "rtl/ScopeGuard.h"
#include "serial/SioBaseDispatcher.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

TFloodResult Flood(TQuietProgram& Program, const std::vector<AnsiString>& Lines, long Count, long Rate)
{
  using Clock = std::chrono::steady_clock;
  TMainForm& Form = *Program.Form;
  TCoreData& Core = Form.Core();
  TSioComPort* Port = Form.QuorndeckPort;
  TSioDataPacketManager* Manager = Form.SioDataPacket(1)->InternalManager();
  TFloodResult R;
  R.Rate = Rate;
  if (!Port || !Manager) {
    std::fprintf(stderr, "the instrument's port or packet is not bound\n");
    return R;
  }
  Clock::time_point LastTaken;
  // The copy serves twice: the replacement hook calls the saved SaveTimeData, and the guard
  // restores the whole set from it.
  const TSampleHooks Hooks = Core.Hooks;
  const int32_t Fitted = Core.Output_1_Fitted;
  const auto Restore = ScopeExit([&] {
    Core.Hooks = Hooks;
    Core.Output_1_Fitted = Fitted;
  });
  Core.Hooks.SaveTimeData = [&] {
    ++R.Taken;
    LastTaken = Clock::now();
    if (Hooks.SaveTimeData)
      Hooks.SaveTimeData();
  };
  Core.Output_1_Fitted = 1;
  TSioDataPacket* Packet = Form.SioDataPacket(1);
  const TStringPacketNotifyEvent Deliver = Packet->OnStringPacket;
  const auto RestoreDeliver = ScopeExit([&] { Packet->OnStringPacket = Deliver; });
  Packet->OnStringPacket = [&](TObject* Sender, const AnsiString& Data) {
    // The 2 stands for the LF and CR the writer puts around each line, so that the sum compares
    // with WrittenBytes: 60 characters count as 62.
    R.DeliveredBytes += Data.size() + 2;
    if (Deliver)
      Deliver(Sender, Data);
  };
  // The put hook below only counts, so no telegram is passed on to an output port.
  Core.Hooks.OutputBufferFree = [](int32_t) { return INT32_MAX; };
  Core.Hooks.OutputPutString = [&](int32_t, const AnsiString&) { ++R.Telegrams; };
  const int64_t Lost0 = Port->InputLost();
  const int64_t Refused0 = Core.RejectedDataStrings;

  std::atomic<bool> WriterDone{false};
  const double Cpu0 = CpuSeconds();
  const Clock::time_point Start = Clock::now();
  std::thread Writer([&] {
    constexpr long Block = 25;
    AnsiString Wire;
    for (long I = 0; I < Count; ++I) {
      Wire += '\n' + Lines[static_cast<size_t>(I) % Lines.size()] + '\r';
      if ((I + 1) % Block != 0 && I + 1 < Count)
        continue;
      // Due times are reckoned from Start, not from the previous write, so a late block does not
      // delay the following ones. At 100 lines/s the first block is due at once and the second
      // after 0.25 s.
      if (Rate > 0)
        std::this_thread::sleep_until(Start +
                                      std::chrono::nanoseconds(int64_t(1e9 * double(I + 1 - Block) / double(Rate))));
      if (!Program.Instrument.WriteMaster(Wire))
        break;
      // Plain fields, not atomics: the main thread reads them only after the join.
      R.Written = I + 1;
      R.WrittenBytes += Wire.size();
      Wire.clear();
    }
    // Also set after a failed write, since the main loop waits for it.
    WriterDone = true;
  });
  // The program's own event loop until nothing is left on the way. The
  // packet's deliveries reach the main thread as queued calls; the program's
  // message pump is not asked (MessagesWaiting), since under Qt's own loop it
  // reports a pass of Qt's events as due until the road next runs the pump.
  QEventLoop Loop;
  QTimer Look;
  QObject::connect(&Look, &QTimer::timeout, [&] {
    // WriterDone is needed with the rest, because the path can also be empty between two blocks.
    const bool Done = WriterDone && TSioBaseDispatcher::AllSettled() && !SynchronizePending() && !Manager->InEvent() &&
                      Manager->BytesHeld() == 0;
    if (Done || Clock::now() - Start > std::chrono::minutes(5))
      Loop.quit();
  });
  Look.start(5);
  Loop.exec();
  Writer.join();
  R.Settled = std::chrono::duration<double>(Clock::now() - Start).count();
  R.CpuSeconds = CpuSeconds() - Cpu0;
  // LastTaken is set only by the first sample, so without one the time runs until now. Settled
  // above also holds the wait for the next 5 ms look.
  R.Seconds = std::chrono::duration<double>((R.Taken > 0 ? LastTaken : Clock::now()) - Start).count();
  R.Refused = Core.RejectedDataStrings - Refused0;
  R.LostBytes = Port->InputLost() - Lost0;
  return R;
}

// Both quotients are guarded against a flood that took or wrote nothing. 0.5 s of processor time
// over 10000 written lines prints as 0.050 ms a line.
void ReportFlood(const char* What, const TFloodResult& R)
{
  char Pace[48];
  if (R.Rate > 0)
    std::snprintf(Pace, sizeof Pace, "%ld lines/s asked", R.Rate);
  else
    std::snprintf(Pace, sizeof Pace, "unpaced");
  std::printf("  %-16s %-18s %6ld written, %6ld taken, %6ld telegrams, %ld refused, %lld bytes lost, "
              "%lld bytes unaccounted: %7.0f lines/s taken, settled after %.1f s, process cpu %.3f ms a line%s\n",
              What, Pace, R.Written, R.Taken, R.Telegrams, static_cast<long>(R.Refused),
              static_cast<long long>(R.LostBytes), static_cast<long long>(R.Unaccounted()),
              R.Seconds > 0 ? R.Taken / R.Seconds : 0.0, R.Settled,
              R.Written > 0 ? 1e3 * R.CpuSeconds / double(R.Written) : 0.0, R.Whole() ? ", whole" : "");
}
