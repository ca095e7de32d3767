/*
 * Passes the set-up screen's requests on to the main form, which is held by reference and so must
 * outlive this object. The host keeps no other state, so answers come from the form at each call.
 * Where a row or slot number indexes an array here, it is range-checked first.
 */
#include "app/program/SetupScreenHost.h"

#include "app/core/CoreData.h"
#include "app/program/MainForm.h"
#include "app/program/MainFormDialogues.h"
#include "platform/Application.h"
#include "serial/SioTicks.h"

TCustomForm* TSetupScreenHost::Frame() { return &FForm; }

TCoreData& TSetupScreenHost::Core() { return FForm.Core(); }

const TStringList* TSetupScreenHost::ComPortList() const { return FForm.ComPortList(); }

TInstrumentRowState TSetupScreenHost::InstrumentRowState(int32_t Row) const
{
  // With four rows, -1 and 4 both give a default state; testing the sign first keeps a negative
  // row from becoming a huge index.
  if (Row < 0 || Row >= static_cast<int32_t>(FForm.RowStates.size()))
    return {};
  const TRowState& S = FForm.RowStates[static_cast<size_t>(Row)];
  return {S.CommandMode, S.Busy, S.RunMode};
}

bool TSetupScreenHost::InstrumentButton(int32_t Column, int32_t Row)
{
  return FForm.Dialogues().Dialogues().ButtonClick(Column, Row);
}

bool TSetupScreenHost::SetInstrumentTime() { return FForm.Dialogues().Dialogues().SetTimeClick(); }

void TSetupScreenHost::FittedChanged(int32_t Row, bool Fitted)
{
  // The lambda holds Row and Fitted by reference, so it must run before this method returns.
  RunGuarded([&] { FForm.SetupFittedClick(Row, Fitted); });
}

void TSetupScreenHost::RebindSlot(int32_t Slot)
{
  if (Slot < 0 || Slot >= SlotCount)
    return;
  const TCoreData& C = FForm.Core();
  const auto S = static_cast<size_t>(Slot);
  // Port, baud rate and packet come from the core as it stands now, so new settings must be stored
  // there before this call.
  FForm.SerialPortSetup(Slot, C.DataPort[S], C.DataPortBaud[S], FForm.DataPacketSetup(C.DataPacket[S]));
}

void TSetupScreenHost::SetupScreenClosed(ISetupScreen& Screen) { FForm.SetupScreenClosed(Screen); }

void TSetupScreenHost::ForgetSetupScreen(ISetupScreen& Screen) { FForm.UnregisterMdiChild(&Screen); }

void TSetupScreenHost::ShowMessage(const String& Text) { FForm.Message(Text); }

void TSetupScreenHost::Delay(int32_t Ticks) { FForm.Dialogues().Delay(Ticks); }

void TSetupScreenHost::ProcessMessages() { FForm.PumpMessages(); }

String TSetupScreenHost::GlyphFolder() const { return FForm.SetupFolder(); }
