// The profiling instrument's lines on their way from the device to the road,
// on a pseudo-terminal: lines that come faster than the road takes them wait
// in the port's buffers.
#include "MainFormFixture.h"

#include "serial/SioBaseDispatcher.h"

#include <chrono>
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
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

}
