/*
 * Holds the fixed facts of the modular instruments in one constant table, with instrument K in row
 * K - 1. Lookups by K pass through Instrument, which raises on a bad number; the reverse lookups
 * return 0 when nothing matches. Value index and status text are kept as member pointers, so each
 * call reaches the current field of the core it is given.
 */
#include "app/core/ModularInstruments.h"

#include "app/core/CoreData.h"
#include "app/core/SetupScreen.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

namespace {

struct TModular {
  int32_t Slot;
  int32_t DepthSlot; // -1: none
  int32_t Packet;
  int32_t TCoreData::*Index;
  String TCoreData::*Status;
};

constexpr TModular Instruments[ModularInstrumentCount] = {
    {slQYR1, slQYR1Depth, 10, &TCoreData::QYR1Index, &TCoreData::PortData3},
    {slQYR2, slQYR2Depth, 16, &TCoreData::QYR2Index, &TCoreData::PortData4},
    {slQYR3, slQYR3Depth, 17, &TCoreData::QYR3Index, &TCoreData::PortData5},
    {slQYR4, slQYR4Depth, 18, &TCoreData::QYR4Index, &TCoreData::PortData6},
    {slAP1, -1, 11, &TCoreData::AP1Index, &TCoreData::PortData7},
};

const TModular& Instrument(int32_t K)
{
  if (K < 1 || K > ModularInstrumentCount)
    throw ERangeError(Format("Modular instrument %d outside 1..%d", {K, ModularInstrumentCount}));
  return Instruments[K - 1];
}

} // namespace

int32_t ModularSlot(int32_t K) { return Instrument(K).Slot; }

int32_t ModularDepthSlot(int32_t K) { return Instrument(K).DepthSlot; }

int32_t ModularPacket(int32_t K) { return Instrument(K).Packet; }

bool IsModularPacket(int32_t Packet)
{
  for (const TModular& M : Instruments)
    if (M.Packet == Packet)
      return true;
  return false;
}

int32_t DefaultPacketOfSlot(int32_t Slot)
{
  const int32_t K = ModularOfSlot(Slot);
  // ModularPacket would raise for 0, so it is asked only after a match. Slot 16, a depth slot,
  // matches none and gets QuorndeckPacket.
  return K != 0 ? ModularPacket(K) : QuorndeckPacket;
}

int32_t ModularOfSlot(int32_t Slot)
{
  for (int32_t K = 1; K <= ModularInstrumentCount; ++K)
    if (Instruments[K - 1].Slot == Slot)
      return K;
  return 0;
}

int32_t ModularSetupRow(int32_t K)
{
  // Called only for its range check, the result being dropped; K = 3 then gives row 6 + 3 - 1 = 8.
  Instrument(K);
  return SetupRowQYR1 + K - 1;
}

int32_t ModularValueIndex(const TCoreData& Core, int32_t K) { return Core.*Instrument(K).Index; }

String& ModularStatus(TCoreData& Core, int32_t K) { return Core.*Instrument(K).Status; }

int32_t ModularOfSetupRow(int32_t Row)
{
  if (Row < SetupRowQYR1 || Row > SetupRowAtmospheric)
    return 0;
  return Row - SetupRowQYR1 + 1;
}
