// The profiling instrument's lines on their way from the device to the road,
// on a pseudo-terminal: lines that come faster than the road takes them wait
// in the port's buffers, and none of them is lost without being counted.
#include "MainFormFixture.h"

#include "serial/SioBaseDispatcher.h"
#include "serial/SioComPort.h"

#include <chrono>
#include <numeric>
#include <thread>

namespace {

// A data string whose pressure field is Pressure (or any text).
AnsiString InstrumentLine(const AnsiString& Pressure)
{
  return "\n1500.0\tx\t" + Pressure + "\tx\t10.0\tx\t3.0\tx\t40.0\t\r";
}

AnsiString InstrumentLine(int Pressure) { return InstrumentLine(AnsiString::number(Pressure)); }

QByteArray InstrumentSettings()
{
  return "[Serial 0]\r\nFitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nLabel=C\r\nUnits=u\r\n"
         "[Serial 1]\r\nFitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nLabel=P\r\nUnits=dbar\r\n";
}

// Until every port's threads have done what they can without the main
// thread: whatever the device held has been read and handed on as far as
// the port's buffers take it. The main thread is not pumped meanwhile.
bool PortsSettled()
{
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!TSioBaseDispatcher::AllSettled()) {
    if (std::chrono::steady_clock::now() > Limit)
      return false;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return true;
}

class TInstrumentInputTest : public TMainFormTest {
protected:
  // The main window with the instrument on COM2; every sample the road
  // takes leaves its pressure in Taken.
  void StartInstrument()
  {
    FInstrument = &Pty(2);
    WriteSettings(InstrumentSettings());
    Start();
    const std::function<void()> Inner = Core().Hooks.UpdateWindows;
    Core().Hooks.UpdateWindows = [this, Inner] {
      Taken.push_back(Core().Value(Core().WP1Index));
      if (Inner)
        Inner();
    };
  }

  PtyPair& Instrument() { return *FInstrument; }

  std::vector<String> Taken;

private:
  PtyPair* FInstrument = nullptr;
};

} // namespace

TEST_F(TInstrumentInputTest, ARefusedLineInABurstCostsOnlyItself)
{
  StartInstrument();
  // A hundred good lines with a bad one in the middle, all in the port's
  // buffers before the road takes the first.
  AnsiString Burst;
  for (int I = 1; I <= 101; ++I)
    Burst += I == 51 ? InstrumentLine("bad") : InstrumentLine(I);
  ASSERT_TRUE(Instrument().WriteMaster(Burst));
  ASSERT_TRUE(PortsSettled());

  ASSERT_TRUE(PumpUntil([this] { return int64_t(Taken.size()) + Core().RejectedDataStrings >= 101; }, 20000))
      << Taken.size() << " taken, " << Core().RejectedDataStrings << " refused";
  EXPECT_EQ(Core().RejectedDataStrings, 1);
  ASSERT_EQ(Taken.size(), 100u);
  for (int I = 1; I <= 101; ++I) {
    if (I != 51) {
      EXPECT_EQ(Taken[size_t(I <= 50 ? I - 1 : I - 2)], QStringLiteral("%1.000").arg(I));
    }
  }
  EXPECT_EQ(Form->QuorndeckPort->InputLost(), 0);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

  // The count is shown beside the instrument's status and in the status bar.
  Form->Timer1Timer();
  EXPECT_EQ(Form->StatusText(3), QStringLiteral("Instrument: 1 data string refused"));
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_TRUE(SetupScreen()->StatusCell(SetupRowQuorndeck).endsWith(QStringLiteral("(1 data string refused)")))
      << SetupScreen()->StatusCell(SetupRowQuorndeck).toStdString();
}

TEST_F(TInstrumentInputTest, ARefusedModularLineInABurstCostsOnlyItself)
{
  // The first QYR sensor alone, on COM3 in RS232: its packet cuts every
  // line at CR LF. A hundred good readings with one that is no number in
  // the middle, all in the port's buffers before the first is taken.
  PtyPair& Sensor = Pty(3);
  WriteSettings("[Serial 0]\r\nFitted=0\r\n[Serial 12]\r\nFitted=1\r\nPort=3\r\nMode=RS232\r\nPacket=10\r\n"
                "Baud=9600\r\nLabel=Q\r\nUnits=dbar\r\n");
  Start();
  std::vector<String> Readings;
  const std::function<void()> Inner = Core().Hooks.UpdateWindows;
  Core().Hooks.UpdateWindows = [&] {
    Readings.push_back(Core().Value(Core().QYR1Index));
    if (Inner)
      Inner();
  };
  AnsiString Burst;
  for (int I = 1; I <= 101; ++I)
    Burst += (I == 51 ? AnsiString("3O.1") : AnsiString::number(I) + ".5") + "\t12.0\r\n";
  ASSERT_TRUE(Sensor.WriteMaster(Burst));
  ASSERT_TRUE(PortsSettled());

  ASSERT_TRUE(PumpUntil([&] { return int64_t(Readings.size()) + Core().RejectedDataStrings >= 101; }, 20000))
      << Readings.size() << " taken, " << Core().RejectedDataStrings << " refused";
  EXPECT_EQ(Core().RejectedDataStrings, 1);
  ASSERT_EQ(Readings.size(), 100u);
  for (int I = 1; I <= 101; ++I) {
    if (I != 51) {
      EXPECT_EQ(Readings[size_t(I <= 50 ? I - 1 : I - 2)], QStringLiteral("%1.500").arg(I));
    }
  }
  EXPECT_EQ(Form->SioComPort(3)->InputLost(), 0);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TInstrumentInputTest, LinesLostWhileTheRoadStandsStillAreCountedToTheByte)
{
  // Far more than the data packet holds while a delivery waits for the main
  // thread (256 KiB): the main thread takes none of it until the writer has
  // done and the port's threads have taken in all they could. What does
  // not reach the road must be counted, byte for byte, and what does reach
  // it must be whole lines in their order.
  StartInstrument();
  constexpr int Lines = 12000; // pressures 1 to 12000 dbar, all in bounds
  std::vector<int64_t> Size(Lines + 1);
  int64_t Written = 0;
  std::thread Writer([&] {
    AnsiString Block;
    for (int I = 1; I <= Lines; ++I) {
      const AnsiString Line = InstrumentLine(I);
      Size[size_t(I)] = Line.size();
      Block += Line;
      if (I % 100 == 0 || I == Lines) {
        if (!Instrument().WriteMaster(Block))
          return;
        Written += Block.size();
        Block.clear();
      }
    }
  });
  Writer.join();
  ASSERT_EQ(Written, std::accumulate(Size.begin(), Size.end(), int64_t(0)));
  ASSERT_TRUE(PortsSettled());

  // Nothing more arrives: the last line taken was the last one held.
  ASSERT_TRUE(PumpUntil(
      [this] {
        return TSioBaseDispatcher::AllSettled() && !MessagesWaiting() &&
               Form->SioDataPacket(1)->InternalManager()->BytesHeld() == 0;
      },
      20000));
  ASSERT_FALSE(Taken.empty());
  int64_t Arrived = 0;
  int Last = 0;
  for (const String& T : Taken) {
    const int N = T.chopped(4).toInt(); // "123.000"
    ASSERT_GT(N, Last) << "line " << N << " after line " << Last;
    ASSERT_LE(N, Lines);
    ASSERT_EQ(T, QStringLiteral("%1.000").arg(N));
    Arrived += Size[size_t(N)];
    Last = N;
  }
  EXPECT_LT(Arrived, Written);
  EXPECT_EQ(Form->QuorndeckPort->InputLost(), Written - Arrived);
  EXPECT_EQ(Core().RejectedDataStrings, 0);

  // The loss is shown, and the line goes on.
  Form->Timer1Timer();
  EXPECT_EQ(Core().InstrumentInputLost, Written - Arrived);
  EXPECT_EQ(Form->StatusText(3), QStringLiteral("Instrument: %1 bytes lost").arg(Written - Arrived));
  ASSERT_NE(SetupScreen(), nullptr);
  EXPECT_TRUE(
      SetupScreen()->StatusCell(SetupRowQuorndeck).endsWith(QStringLiteral("(%1 bytes lost)").arg(Written - Arrived)))
      << SetupScreen()->StatusCell(SetupRowQuorndeck).toStdString();
  const size_t Before = Taken.size();
  ASSERT_TRUE(Instrument().WriteMaster(InstrumentLine(7)));
  ASSERT_TRUE(PumpUntil([&] { return Taken.size() > Before; }));
  EXPECT_EQ(Taken.back(), QStringLiteral("7.000"));
}
