/*
 * Maps rows of the set-up grid to instrument slots: one slot for a row's state, a range for its
 * line settings, and a list for its fitted box, each built on the one before.
 */
#include "app/core/SetupScreen.h"

#include "app/core/CoreData.h"
#include "app/core/ModularInstruments.h"

int32_t SlotOfSetupRow(int32_t Row)
{
  if (Row == SetupRowQuorndeck)
    return slConductivity;
  const int32_t K = ModularOfSetupRow(Row);
  return K != 0 ? ModularSlot(K) : -1;
}

TSetupRowSlots SetupRowSlots(int32_t Row)
{
  if (Row == SetupRowQuorndeck)
    return {slConductivity, slSalinity};
  const int32_t Slot = SlotOfSetupRow(Row);
  // With Last below First, the loop in FittedSlotsOfSetupRow does not run.
  return Slot >= 0 ? TSetupRowSlots{Slot, Slot} : TSetupRowSlots{-1, -2};
}

std::vector<int32_t> FittedSlotsOfSetupRow(int32_t Row)
{
  std::vector<int32_t> Slots;
  const TSetupRowSlots R = SetupRowSlots(Row);
  for (int32_t S = R.First; S <= R.Last; ++S)
    Slots.push_back(S);
  if (const int32_t K = ModularOfSetupRow(Row); K != 0 && ModularDepthSlot(K) >= 0)
    Slots.push_back(ModularDepthSlot(K));
  return Slots;
}
