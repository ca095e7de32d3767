#include "platform/SerialInputFilter.h"

#include "platform/SerialDevice.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t MarkByte = 0xFF;

} // namespace

void SerialInputFilter::SetOptions(const SerialInputOptions& Options)
{
  const bool WasMarked = FOptions.Marked;
  FOptions = Options;
  if (WasMarked && !Options.Marked && FStage != Stage::Data) {
    const Stage Cut = FStage;
    FStage = Stage::Data;
    Emit(MarkByte);
    if (Cut == Stage::Error)
      Emit(0);
  }
  // Input held behind an error that no longer holds it goes on.
  if (!Holding())
    DecodeHeld();
}

bool SerialInputFilter::Active() const
{
  return FOptions.Marked || FOptions.StripNulls || FOptions.HoldAtError || Waiting() > 0 || FStage != Stage::Data;
}

uint32_t SerialInputFilter::Feed(const uint8_t* Raw, uint32_t Len)
{
  if (Holding()) {
    FHeld.insert(FHeld.end(), Raw, Raw + Len);
    return 0;
  }
  return Decode(Raw, Len);
}

uint32_t SerialInputFilter::Decode(const uint8_t* Raw, uint32_t Len)
{
  uint32_t Met = 0;
  for (uint32_t I = 0; I < Len; ++I) {
    if (Holding()) {
      FHeld.insert(FHeld.end(), Raw + I, Raw + Len);
      break;
    }
    const uint8_t C = Raw[I];
    if (!FOptions.Marked) {
      Emit(C);
      continue;
    }
    switch (FStage) {
    case Stage::Data:
      if (C == MarkByte)
        FStage = Stage::Escape;
      else
        Emit(C);
      break;
    case Stage::Escape:
      FStage = Stage::Data;
      if (C == MarkByte) {
        Emit(MarkByte); // a data byte FF, doubled by the driver
      } else if (C == 0) {
        FStage = Stage::Error;
      } else {
        // The driver never sends this; the bytes are given as they came.
        Emit(MarkByte);
        Emit(C);
      }
      break;
    case Stage::Error: {
      FStage = Stage::Data;
      // A break reads as a null byte, as it does on an unmarked line; that
      // null was never received, so it is no byte to replace.
      const uint32_t Error = C == 0 ? LineError::Break : FOptions.Parity ? LineError::RxParity : LineError::Frame;
      Met |= Error;
      FErrors |= Error;
      Emit(C != 0 && FOptions.ReplaceErrors ? FOptions.ErrorChar : C);
      break;
    }
    }
  }
  return Met;
}

void SerialInputFilter::DecodeHeld()
{
  if (FHeld.empty())
    return;
  const std::vector<uint8_t> Held = std::move(FHeld);
  FHeld.clear();
  Decode(Held.data(), uint32_t(Held.size()));
}

void SerialInputFilter::Emit(uint8_t C)
{
  if (C == 0 && FOptions.StripNulls)
    return;
  FReady.push_back(C);
}

uint32_t SerialInputFilter::Take(uint8_t* Buf, uint32_t Size)
{
  const uint32_t N = std::min(Size, Ready());
  if (N > 0)
    std::memcpy(Buf, FReady.data() + FReadPos, N);
  FReadPos += N;
  if (FReadPos == FReady.size()) {
    FReady.clear();
    FReadPos = 0;
  }
  return N;
}

uint32_t SerialInputFilter::ClearErrors()
{
  const uint32_t Errors = FErrors;
  FErrors = 0;
  DecodeHeld();
  return Errors;
}

void SerialInputFilter::Discard()
{
  FReady.clear();
  FReadPos = 0;
  FHeld.clear();
  FStage = Stage::Data;
}

void SerialInputFilter::Reset()
{
  Discard();
  FErrors = 0;
  FOptions = SerialInputOptions();
}
