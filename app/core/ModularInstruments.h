#pragma once
// The modular (Kirvo) instruments: four QYR pressure sensors and the
// atmospheric pressure sensor. Their data strings, their command dialogues
// and the set-up grid all name them by the same number k = 1..5, always in
// this order:
//
//   k  instrument    slot  depth slot  packet  set-up row  value index  status text
//   1  QYR 1         12    16          10      6           QYR1Index    PortData3
//   2  QYR 2         13    17          16      7           QYR2Index    PortData4
//   3  QYR 3         14    18          17      8           QYR3Index    PortData5
//   4  QYR 4         15    19          18      9           QYR4Index    PortData6
//   5  atmospheric   11    -           11      10          AP1Index     PortData7
//
// The packet is the data packet a new settings file gives the instrument.
// A modular instrument's lines need one of the modular packets: the
// profiling instrument's packet 1 cuts lines from LF to CR and keeps
// listening through a modular break-in, so on a shared port it takes the
// bytes of the replies, and its handler reads them as profiling data.
#include "rtl/Types.h"

#include <cstdint>

class TCoreData;

constexpr int32_t ModularInstrumentCount = 5;
constexpr int32_t ModularAtmospheric = 5;

// Each raises ERangeError for K outside 1..5.
int32_t ModularSlot(int32_t K);
// The slot of the depth computed from a QYR sensor's pressure; -1 for the
// atmospheric sensor.
int32_t ModularDepthSlot(int32_t K);
int32_t ModularPacket(int32_t K);

// The profiling instrument's data packet.
constexpr int32_t QuorndeckPacket = 1;
// Whether Packet is one of the modular instruments' data packets (10, 11,
// 16, 17, 18).
bool IsModularPacket(int32_t Packet);
// The packet a settings file without one gives Slot: the modular
// instrument's own, else the profiling instrument's.
int32_t DefaultPacketOfSlot(int32_t Slot);
int32_t ModularSetupRow(int32_t K);
int32_t ModularValueIndex(const TCoreData& Core, int32_t K);
String& ModularStatus(TCoreData& Core, int32_t K);

// The instrument of a set-up grid row, 0 for a row that holds none.
int32_t ModularOfSetupRow(int32_t Row);
// The instrument whose own slot Slot is, 0 for any other slot.
int32_t ModularOfSlot(int32_t Slot);
