/*
 * Checks how one text line from a serial packet reaches the five modular instruments, QYR 1 to 4
 * and the atmospheric sensor, numbered K = 1 to 5. TModularCore builds a core with known packets
 * and addresses and records the hook calls; the tests pass a line to ModularStringPacket or to a
 * packet's own handler and read back value, status text and time stamps. A line that begins with
 * an address is routed by it, another by its packet. Outside replay an accepted line ends in the
 * calls pump, save, windows, pump, while a refused one leaves the recording empty and raises
 * RejectedDataStrings.
 */
#include "app/core/KirvoStrings.h"

#include "CoreFixture.h"
#include "app/core/CoreData.h"
#include "app/core/ModularInstruments.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TDateTime LastMoment = EncodeDateTime(2026, 12, 8, 23, 59, 59, 999);

// The four QYR sensors and the atmospheric sensor fitted (and nothing else),
// each on its own packet in RS232: QYR 1..4 on 10, 16, 17, 18, atmospheric
// on 11; addresses 2..5 and 9.
struct TModularCore {
  std::unique_ptr<TCoreData> Core = MakeCore({slAP1, slQYR1, slQYR2, slQYR3, slQYR4});
  std::vector<std::string> Calls;

  // Puts each instrument on its own packet and address, so that a test can tell which of the two
  // picked the receiver. The hooks capture this: the object has to stay where it was built,
  // because a moved one would still record into the old Calls.
  TModularCore()
  {
    const int32_t Packets[] = {10, 16, 17, 18, 11};
    const int32_t Addresses[] = {2, 3, 4, 5, 9};
    // K counts from 1 while the two arrays count from 0, hence K - 1; K = 5, the atmospheric
    // sensor, takes packet 11 and address 9.
    for (int32_t K = 1; K <= ModularInstrumentCount; ++K) {
      Row(K)[SerialPacket] = QString::number(Packets[K - 1]);
      Row(K)[SerialAddress] = QString::number(Addresses[K - 1]);
      ModularStatus(*Core, K) = QStringLiteral("Unknown");
    }
    Core->Hooks.SaveTimeData = [this] { Calls.push_back("save"); };
    Core->Hooks.UpdateWindows = [this] { Calls.push_back("windows"); };
    Core->Hooks.ProcessMessages = [this] { Calls.push_back("pump"); };
  }

  // Returns the live setup row by reference, so a test can change a packet, address or flag after
  // construction and the next line is already routed by it.
  TSerialRow& Row(int32_t K) { return Core->SerialArray[static_cast<size_t>(ModularSlot(K))]; }
  const String& Value(int32_t K) const { return Core->Value(ModularValueIndex(*Core, K)); }
  const String& Status(int32_t K) const { return ModularStatus(*Core, K); }
  TDateTime Date(int32_t K) const { return Core->DataDateArray[static_cast<size_t>(ModularValueIndex(*Core, K))]; }
  TDateTime Time(int32_t K) const { return Core->DataTimeArray[static_cast<size_t>(ModularValueIndex(*Core, K))]; }
  // Compares the whole recording: a missing, repeated or swapped call fails, and so does a second
  // refresh caused by a second receiver.
  bool Updated() const { return Calls == std::vector<std::string>{"pump", "save", "windows", "pump"}; }
};

// Pins the fixed numbering. QYR 1 to 4 have slot K + 11 and setup row K + 5; the atmospheric
// sensor, K = 5, follows the row pattern with 10 but has slot 11. The slot can therefore not be
// worked out by adding one constant to K.
TEST(ModularInstruments, TableFollowsTheSetupGrid)
{
  auto Core = MakeCore({slAP1, slQYR1, slQYR2, slQYR3, slQYR4});
  struct TCase {
    int32_t K, Slot, Row, Index;
    String* Status;
  };
  const TCase Cases[] = {
      {1, 12, 6, Core->QYR1Index, &Core->PortData3}, {2, 13, 7, Core->QYR2Index, &Core->PortData4},
      {3, 14, 8, Core->QYR3Index, &Core->PortData5}, {4, 15, 9, Core->QYR4Index, &Core->PortData6},
      {5, 11, 10, Core->AP1Index, &Core->PortData7},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.K);
    EXPECT_EQ(ModularSlot(C.K), C.Slot);
    EXPECT_EQ(ModularSetupRow(C.K), C.Row);
    EXPECT_EQ(ModularOfSetupRow(C.Row), C.K);
    EXPECT_EQ(ModularValueIndex(*Core, C.K), C.Index);
    // Compares addresses, not texts: ModularStatus has to hand out the PortData string itself,
    // because the fixture above writes through the result.
    EXPECT_EQ(&ModularStatus(*Core, C.K), C.Status);
  }
  // 0 means that the row belongs to no modular instrument. 5 and 11 lie just outside the rows 6 to
  // 10, and -1 has to give 0 as well, whereas ModularSlot throws for a K outside 1 to 5.
  for (const int32_t Row : {0, 1, 5, 11, -1})
    EXPECT_EQ(ModularOfSetupRow(Row), 0) << Row;
  EXPECT_THROW(ModularSlot(0), ERangeError);
  EXPECT_THROW(ModularSlot(6), ERangeError);
}

// An address is exactly two digits with the colon as the third character. "123:4" fails because
// its third character is a 3, "2:30.1" because its second is the colon, and "02" because it ends
// before a colon could come.
TEST(KirvoStrings, AddressedLineNeedsLeadingDigitsAndColon)
{
  struct TCase {
    const char* Line;
    int32_t Address; // -1: not addressed
  };
  const TCase Cases[] = {
      {"02:30.1\t12.0", 2},
      {"99:#", 99},
      {"00:", 0},
      {"30.1\t12:30:01", -1}, // a time of day in a later field
      {"2:30.1\t12.0", -1},
      {"a2:30.1\t1", -1},
      {"02;30.1\t1", -1},
      {"02", -1},
      {"", -1},
      {":02:30.1", -1},
      {"123:4", -1},
  };
  for (const auto& C : Cases) {
    // Starts at -1 because 0 is a legal address, as "00:" shows. What the call leaves in it for a
    // line without an address is not checked.
    int32_t Address = -1;
    EXPECT_EQ(IsAddressedLine(QString::fromLatin1(C.Line), Address), C.Address >= 0) << C.Line;
    if (C.Address >= 0) {
      EXPECT_EQ(Address, C.Address) << C.Line;
    }
  }
}

// One line on one packet: who got which value and status text.
TEST(KirvoStrings, LineReachesItsInstruments)
{
  struct TCase {
    const char* Name;
    int32_t Packet;
    AnsiString Line;
    const char* Values[5];   // after the line; "0.000" is untouched
    const char* Statuses[5]; // "Unknown" is untouched
  };
  // Values pass through the instrument's mask, status texts do not: 30.1325 is stored as 30.133
  // while the status keeps 30.1325. An address outranks the packet and is taken off before the
  // status is stored, so 04:33.25 on packet 10 goes to address 4, which is QYR 3, and its status
  // starts at 33.25.
  const TCase Cases[] = {
      {"atmospheric on packet 11 with a TAB",
       11,
       "1013.25\t12.0",
       {"0.000", "0.000", "0.000", "0.000", "1013.250"},
       {"Unknown", "Unknown", "Unknown", "Unknown", "1013.25\t12.0"}},
      {"atmospheric bare value on packet 11",
       11,
       " 1013.25 ",
       {"0.000", "0.000", "0.000", "0.000", "1013.250"},
       {"Unknown", "Unknown", "Unknown", "Unknown", "1013.25"}},
      {"packet 11 drops a leading prompt",
       11,
       ">1013.25",
       {"0.000", "0.000", "0.000", "0.000", "1013.250"},
       {"Unknown", "Unknown", "Unknown", "Unknown", "1013.25"}},
      {"QYR 1 on packet 10",
       10,
       "30.1325\t12.000",
       {"30.133", "0.000", "0.000", "0.000", "0.000"},
       {"30.1325\t12.000", "Unknown", "Unknown", "Unknown", "Unknown"}},
      {"QYR 4 on packet 18",
       18,
       "45.5\t11.9\tx",
       {"0.000", "0.000", "0.000", "45.500", "0.000"},
       {"Unknown", "Unknown", "Unknown", "45.5\t11.9\tx", "Unknown"}},
      {"a colon in a later field is no address",
       16,
       "31.5\t12:30:01",
       {"0.000", "31.500", "0.000", "0.000", "0.000"},
       {"Unknown", "31.5\t12:30:01", "Unknown", "Unknown", "Unknown"}},
      {"addressed, whichever packet delivered it",
       10,
       "04:33.25\t12.0",
       {"0.000", "0.000", "33.250", "0.000", "0.000"},
       {"Unknown", "Unknown", "33.25\t12.0", "Unknown", "Unknown"}},
      {"addressed atmospheric",
       17,
       "09:1012.5\t12.0",
       {"0.000", "0.000", "0.000", "0.000", "1012.500"},
       {"Unknown", "Unknown", "Unknown", "Unknown", "1012.5\t12.0"}},
      {"addressed to nobody",
       10,
       "42:33.25\t12.0",
       {"0.000", "0.000", "0.000", "0.000", "0.000"},
       {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}},
      {"the largest magnitude a unit gives",
       17,
       "-10000000\t12.0",
       {"0.000", "0.000", "-10000000.000", "0.000", "0.000"},
       {"Unknown", "Unknown", "-10000000\t12.0", "Unknown", "Unknown"}},
      // The status is the whole line, however many fields follow the value.
      {"a line of many fields",
       10,
       "30.5\t12.000\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013."
       "250\t1013.250\t1013.250",
       {"30.500", "0.000", "0.000", "0.000", "0.000"},
       {"30.5\t12.000\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013.250\t1013."
        "250\t1013.250\t1013.250",
        "Unknown", "Unknown", "Unknown", "Unknown"}},
      {"unaddressed on a packet nobody uses",
       12,
       "33.25\t12.0",
       {"0.000", "0.000", "0.000", "0.000", "0.000"},
       {"Unknown", "Unknown", "Unknown", "Unknown", "Unknown"}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Has to stand before the line is handed over, since the stamps checked below come from this
    // clock.
    TClockScope Clock(LastMoment);
    TModularCore M;
    // True means that the line was not refused, not that somebody took it: the lines for address
    // 42 and on packet 12 find no receiver, yet they return true, refresh the displays and are not
    // counted.
    EXPECT_TRUE(ModularStringPacket(*M.Core, C.Packet, C.Line));
    for (int32_t K = 1; K <= ModularInstrumentCount; ++K) {
      SCOPED_TRACE(K);
      EXPECT_EQ(M.Value(K), QString::fromLatin1(C.Values[K - 1]));
      EXPECT_EQ(M.Status(K), QString::fromLatin1(C.Statuses[K - 1]));
      if (M.Value(K) != QLatin1String("0.000")) {
        // Both stamps from one clock reading, a millisecond before midnight.
        EXPECT_DOUBLE_EQ(M.Date(K), DateOf(LastMoment));
        EXPECT_DOUBLE_EQ(M.Time(K), TimeOf(LastMoment));
      }
    }
    EXPECT_TRUE(M.Updated());
    EXPECT_EQ(M.Core->RejectedDataStrings, 0);
  }
}

// Packet 10 has two receivers here and each formats the number with its own mask: 30.25 becomes
// 30.250 for QYR 1 and 30.3 for QYR 2, the half being rounded up.
TEST(KirvoStrings, SlotsSharingAPacketBothReceive)
{
  TModularCore M;
  M.Row(2)[SerialPacket] = QStringLiteral("10");
  M.Row(2)[SerialOutputFormat] = QStringLiteral("0.0");
  // The setup row and the value table each hold a mask. Both are set alike, so the expected 30.3
  // does not depend on which of them is read.
  M.Core->DataFormatArray[static_cast<size_t>(M.Core->QYR2Index)] = QStringLiteral("0.0");
  EXPECT_TRUE(SioDataPacket10StringPacket(*M.Core, "30.25\t12.0"));
  EXPECT_EQ(M.Value(1), QStringLiteral("30.250"));
  EXPECT_EQ(M.Value(2), QStringLiteral("30.3"));
  EXPECT_EQ(M.Status(1), QStringLiteral("30.25\t12.0"));
  EXPECT_EQ(M.Status(2), QStringLiteral("30.25\t12.0"));
  // One refresh for the line, not one for each receiver.
  EXPECT_EQ(M.Calls, (std::vector<std::string>{"pump", "save", "windows", "pump"}));
}

TEST(KirvoStrings, UnfittedSlotsReceiveIntoTheSharedEntry)
{
  // Every slot defaults to address 2: the unfitted ones (QYR 1, 3, 4 and
  // the atmospheric sensor) take the line as well, into the shared entry 0,
  // and get their status texts.
  const TClockScope Clock(LastMoment);
  auto Core = MakeCore({slQYR2});
  Core->SerialArray[slQYR2][SerialAddress] = QStringLiteral("2");
  EXPECT_TRUE(ModularStringPacket(*Core, 10, "02:30.5\t12.0"));
  EXPECT_EQ(Core->Value(Core->QYR2Index), QStringLiteral("30.500"));
  // PortData4 is the text of the fitted QYR 2. The other four texts stay separate even though
  // their instruments share one value entry.
  for (const String* Status :
       {&Core->PortData3, &Core->PortData4, &Core->PortData5, &Core->PortData6, &Core->PortData7})
    EXPECT_EQ(*Status, QStringLiteral("30.5\t12.0"));
  // Entry 0 has no mask: the value in general format.
  EXPECT_EQ(Core->Value(0), QStringLiteral("30.5"));
  EXPECT_EQ(Core->DataTimeArray[0], TimeOf(LastMoment));
}

// With the flag set and the sensor fitted, the stored value is the received one minus the sensor's
// current one: 1023.25 - 1013.250 = 10.000, and 1000 - 1013.250 = -13.250, so a negative result is
// kept. If either condition fails, the value is stored as received.
TEST(KirvoStrings, AtmosphericCorrection)
{
  struct TCase {
    const char* Name;
    bool AtmosFitted;
    const char* SerialAtmos;
    const char* Atmospheric; // the atmospheric sensor's current value
    AnsiString Line;
    const char* Value; // QYR 1 afterwards
  };
  const TCase Cases[] = {
      {"relative to the live reading", true, "1", "1013.250", "1023.25\tx", "10.000"},
      {"below it", true, "1", "1013.250", "1000\tx", "-13.250"},
      {"not asked for", true, "0", "1013.250", "1023.25\tx", "1023.250"},
      {"no atmospheric sensor fitted", false, "1", "", "1023.25\tx", "1023.250"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Core = C.AtmosFitted ? MakeCore({slAP1, slQYR1}) : MakeCore({slQYR1});
    Core->SerialArray[slQYR1][SerialPacket] = QStringLiteral("10");
    Core->SerialArray[slQYR1][SerialAtmos] = QString::fromLatin1(C.SerialAtmos);
    // A sensor that is not fitted leads to the shared entry 0. Were that entry subtracted, the
    // last case would give 1023.25 - 999 = 24.250 instead of 1023.250.
    if (C.AtmosFitted)
      Core->DataArray[static_cast<size_t>(Core->AP1Index)] = QString::fromLatin1(C.Atmospheric);
    else
      Core->DataArray[0] = QStringLiteral("999.000"); // some other item's leftover
    EXPECT_TRUE(ModularStringPacket(*Core, 10, C.Line));
    EXPECT_EQ(Core->Value(Core->QYR1Index), QString::fromLatin1(C.Value));
  }
}

// The flag on the sensor's own row must have no effect. Otherwise the sensor would subtract its
// previous reading from the new one and give 13.250 here.
TEST(KirvoStrings, AtmosphericSensorIsNeverCorrected)
{
  TModularCore M;
  M.Row(5)[SerialAtmos] = QStringLiteral("1");
  M.Core->DataArray[static_cast<size_t>(M.Core->AP1Index)] = QStringLiteral("1000.000");
  EXPECT_TRUE(ModularStringPacket(*M.Core, 11, "1013.25\t1"));
  EXPECT_EQ(M.Value(5), QStringLiteral("1013.250"));
}

// A line whose value cannot be taken: the old value stays, the status text
// is the trimmed line, the line is counted as refused and the displays are
// not refreshed.
TEST(KirvoStrings, RefusedLines)
{
  struct TCase {
    const char* Name;
    int32_t Packet;
    AnsiString Line;
    int32_t K;
    String Status;
  };
  // 2005 characters in all. The expected status holds 77 of them, the 5 of "30.1" with its TAB and
  // 72 of the x, plus three dots: 80 together.
  const AnsiString Long = "30.1\t" + AnsiString(2000, 'x');
  // Without a TAB a value is taken only when it comes unaddressed on packet 11; an address brings
  // back the need for a TAB even there, as the third case shows. In the empty-value case trimming
  // also removes the leading TAB, which leaves 12.0 as the status. A magnitude of 10000000 is
  // still accepted in the test above, so the last case probes just beyond it.
  const TCase Cases[] = {
      {"no TAB on a QYR packet", 10, "30.1", 1, "30.1"},
      {"bare value on another packet than 11", 10, "02:1013.25", 1, "1013.25"},
      {"bare addressed atmospheric value", 11, "09:1013.25", 5, "1013.25"},
      {"empty value", 10, "\t12.0", 1, "12.0"},
      {"not a number", 16, "3O.1\t12.0", 2, "3O.1\t12.0"},
      {"decimal comma", 17, "30,1\t12.0", 3, "30,1\t12.0"},
      {"infinite", 18, "1e999\t12.0", 4, "1e999\t12.0"},
      {"over-long line", 10, Long, 1, QStringLiteral("30.1\t") + QString(72, QLatin1Char('x')) + QStringLiteral("...")},
      // Magnitudes no unit a module may report in makes real.
      {"beyond any unit", 10, "1e100\t12.0", 1, "1e100\t12.0"},
      {"below any unit", 16, "-10000000.5\t12.0", 2, "-10000000.5\t12.0"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TModularCore M;
    M.Row(1)[SerialAddress] = QStringLiteral("2");
    EXPECT_FALSE(ModularStringPacket(*M.Core, C.Packet, C.Line));
    EXPECT_EQ(M.Status(C.K), C.Status);
    EXPECT_EQ(M.Value(C.K), QStringLiteral("0.000"));
    EXPECT_TRUE(M.Calls.empty());
    EXPECT_EQ(M.Core->RejectedDataStrings, 1);
  }
}

// Refusing the line keeps an uncorrected 30.1 from being stored where a difference is expected.
// The received text still becomes the status.
TEST(KirvoStrings, AtmosphericReadingThatIsNoNumberStopsTheCorrection)
{
  TModularCore M;
  M.Row(1)[SerialAtmos] = QStringLiteral("1");
  M.Core->DataArray[static_cast<size_t>(M.Core->AP1Index)] = QStringLiteral("Unknown");
  EXPECT_FALSE(SioDataPacket10StringPacket(*M.Core, "30.1\t1"));
  EXPECT_EQ(M.Value(1), QStringLiteral("0.000"));
  EXPECT_EQ(M.Status(1), QStringLiteral("30.1\t1"));
}

// Receivers are served in order; the first that cannot take the line ends
// it: what the receivers before it stored stays, the ones after it are not
// served and the displays are not refreshed.
TEST(KirvoStrings, AReceiverThatCannotTakeTheLineEndsIt)
{
  TModularCore M;
  // QYR 1 and 2 and the atmospheric sensor all on packet 11; QYR 2 subtracts
  // an atmospheric reading that is no number.
  M.Row(1)[SerialPacket] = QStringLiteral("11");
  // The sensor's row still has packet 11 from the fixture, so the receivers are K = 1, 2 and 5,
  // and the sensor is the one left unserved behind QYR 2.
  M.Row(2)[SerialPacket] = QStringLiteral("11");
  M.Row(2)[SerialAtmos] = QStringLiteral("1");
  M.Core->DataArray[static_cast<size_t>(M.Core->AP1Index)] = QStringLiteral("Unknown");
  EXPECT_FALSE(SioDataPacket11StringPacket(*M.Core, "1013.25\t1"));
  EXPECT_EQ(M.Value(1), QStringLiteral("1013.250"));
  EXPECT_EQ(M.Status(1), QStringLiteral("1013.25\t1"));
  EXPECT_EQ(M.Value(2), QStringLiteral("0.000"));
  EXPECT_EQ(M.Status(2), QStringLiteral("1013.25\t1"));
  // The line carries a good atmospheric value, but the sensor comes after QYR 2, so the correction
  // works with the sensor's previous text and not with the number in the same line.
  EXPECT_EQ(M.Value(5), QStringLiteral("Unknown"));
  EXPECT_EQ(M.Status(5), QStringLiteral("Unknown"));
  // QYR 1 had already stored its value when the line failed, yet nothing was recorded: the first
  // pump, too, waits until the receivers are served.
  EXPECT_TRUE(M.Calls.empty());
  EXPECT_EQ(M.Core->RejectedDataStrings, 1);
}

// With File_Replay_Flag set the value is stored and one pump runs, but the save, the window update
// and the closing pump are left out.
TEST(KirvoStrings, ReplayStoresWithoutRefreshing)
{
  TModularCore M;
  M.Core->File_Replay_Flag = 1;
  EXPECT_TRUE(SioDataPacket16StringPacket(*M.Core, "31.5\t12.0"));
  EXPECT_EQ(M.Value(2), QStringLiteral("31.500"));
  EXPECT_EQ(M.Calls, std::vector<std::string>{"pump"});
}

// Each handler is bound to one packet number. The fixture gives each of these packets a single
// instrument, so exactly one value may change, and a handler wired to another packet would show up
// at another J.
TEST(KirvoStrings, EveryHandlerServesItsPacket)
{
  using THandler = bool (*)(TCoreData&, const AnsiString&);
  // The second member is K, not the packet: packets 10, 16, 17, 18 and 11 belong to K = 1 to 5 in
  // that order.
  const std::pair<THandler, int32_t> Handlers[] = {
      {SioDataPacket10StringPacket, 1}, {SioDataPacket16StringPacket, 2}, {SioDataPacket17StringPacket, 3},
      {SioDataPacket18StringPacket, 4}, {SioDataPacket11StringPacket, 5},
  };
  for (const auto& [Handler, K] : Handlers) {
    SCOPED_TRACE(K);
    TModularCore M;
    EXPECT_TRUE(Handler(*M.Core, "12.5\t1"));
    for (int32_t J = 1; J <= ModularInstrumentCount; ++J)
      EXPECT_EQ(M.Value(J), J == K ? QStringLiteral("12.500") : QStringLiteral("0.000")) << J;
  }
}

} // namespace
