#include "platform/SerialInputFilter.h"

#include "platform/SerialDevice.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t MarkByte = 0xFF;

} // namespace

void SerialInputFilter::SetOptions(const SerialInputOptions& Options)
{
  FOptions = Options;
  // Held bytes come first: the decoder moves on to the new options only
  // once it has passed them.
  if (FHeld.empty())
    DecodeWith(Options);
  else if (!Holding())
    DecodeHeld();
}

void SerialInputFilter::DecodeWith(const SerialInputOptions& Options)
{
  const bool WasMarked = FDecoding.Marked;
  FDecoding = Options;
  if (WasMarked && !Options.Marked && FStage != Stage::Data) {
    const Stage Cut = FStage;
    FStage = Stage::Data;
    Emit(MarkByte);
    if (Cut == Stage::Error)
      Emit(0);
  }
}

bool SerialInputFilter::Active() const
{
  return FOptions.Marked || FOptions.StripNulls || FOptions.HoldAtError || Waiting() > 0 || FStage != Stage::Data;
}

uint32_t SerialInputFilter::Waiting() const
{
  std::size_t Held = 0;
  for (const HeldInput& H : FHeld)
    Held += H.Raw.size();
  return Ready() + uint32_t(Held);
}

uint32_t SerialInputFilter::Feed(const uint8_t* Raw, uint32_t Len)
{
  if (Holding()) {
    Hold(Raw, Len, FOptions);
    return 0;
  }
  return Decode(Raw, Len);
}

void SerialInputFilter::Hold(const uint8_t* Raw, uint32_t Len, const SerialInputOptions& Options)
{
  if (Len == 0)
    return;
  if (FHeld.empty() || FHeld.back().Options != Options)
    FHeld.push_back({Options, {}});
  FHeld.back().Raw.insert(FHeld.back().Raw.end(), Raw, Raw + Len);
}

uint32_t SerialInputFilter::Decode(const uint8_t* Raw, uint32_t Len)
{
  uint32_t Met = 0;
  for (uint32_t I = 0; I < Len; ++I) {
    if (Holding()) {
      Hold(Raw + I, Len - I, FDecoding);
      break;
    }
    const uint8_t C = Raw[I];
    if (!FDecoding.Marked) {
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
      const uint32_t Error = C == 0 ? LineError::Break : FDecoding.Parity ? LineError::RxParity : LineError::Frame;
      Met |= Error;
      FErrors |= Error;
      Emit(C != 0 && FDecoding.ReplaceErrors ? FDecoding.ErrorChar : C);
      break;
    }
    }
  }
  return Met;
}

void SerialInputFilter::DecodeHeld()
{
  std::vector<HeldInput> Held = std::move(FHeld);
  FHeld.clear();
  for (HeldInput& H : Held) {
    if (Holding()) {
      // Held again at an error in an earlier piece: the rest waits as it came.
      FHeld.push_back(std::move(H));
      continue;
    }
    DecodeWith(H.Options);
    Decode(H.Raw.data(), uint32_t(H.Raw.size()));
  }
  if (FHeld.empty())
    DecodeWith(FOptions);
}

void SerialInputFilter::Emit(uint8_t C)
{
  if (C == 0 && FDecoding.StripNulls)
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
  FDecoding = FOptions;
}

void SerialInputFilter::Reset()
{
  Discard();
  FErrors = 0;
  FOptions = SerialInputOptions();
  FDecoding = FOptions;
}
