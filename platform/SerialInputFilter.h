#pragma once
// What the reader of a serial device gets from the raw bytes the terminal
// driver hands over: the driver's marks of bytes received in error taken
// out, null bytes dropped, bytes received in error replaced, and reading
// held at a line error until the error is cleared. No device here:
// SerialDevice feeds it what read() gave and hands on what it takes out.
// Not thread-safe; the device calls it under a lock of its own.
#include <cstdint>
#include <vector>

struct SerialInputOptions {
  // The driver marks what it received in error (termios PARMRK): a byte
  // with a parity or framing error arrives as FF 00 X, a break as FF 00 00,
  // and a data byte FF as FF FF.
  bool Marked = false;
  // The line has a parity bit: a marked byte then counts as a parity
  // error, otherwise as a framing error (the mark does not tell which).
  bool Parity = false;
  bool StripNulls = false;    // no 00 byte ever reaches the reader
  bool ReplaceErrors = false; // a byte received in error is given as ErrorChar
  uint8_t ErrorChar = 0;
  // A line error met in the stream holds the input: the reader gets the
  // bytes up to and including the one in error, then nothing until
  // ClearErrors.
  bool HoldAtError = false;

  bool operator==(const SerialInputOptions&) const = default;
};

class SerialInputFilter {
public:
  // Takes effect for bytes fed from now on: bytes held behind an error were
  // marked, or not, and had their nulls and errors dealt with as they
  // arrived, so they are decoded with the options of then when they are let
  // go. A mark begun under Marked and cut off by switching it off is given
  // as the bytes it consisted of. Whether an error holds the input is
  // always the options' of now.
  void SetOptions(const SerialInputOptions& Options);
  const SerialInputOptions& Options() const { return FOptions; }
  // Whether raw bytes need this filter at all; when false they are the data.
  bool Active() const;

  // Takes in Len raw bytes; returns the line errors (LineError bits) met in
  // them. While an error holds the input the bytes are kept undecoded.
  uint32_t Feed(const uint8_t* Raw, uint32_t Len);
  // Moves up to Size decoded bytes into Buf; returns how many.
  uint32_t Take(uint8_t* Buf, uint32_t Size);
  // Decoded bytes that Take would give.
  uint32_t Ready() const { return uint32_t(FReady.size() - FReadPos); }
  // Bytes taken in and not yet given out, decoded or held back.
  uint32_t Waiting() const;

  // Line errors met since the last ClearErrors.
  uint32_t Errors() const { return FErrors; }
  // An error holds the input (HoldAtError and an error not yet cleared).
  bool Holding() const { return FOptions.HoldAtError && FErrors != 0; }
  // Returns Errors() and forgets them; held input is decoded again (up to
  // the next error, when there is one).
  uint32_t ClearErrors();

  // Drops all input not yet taken, a mark half received included; errors stay.
  void Discard();
  // Everything back to the state of a new filter.
  void Reset();

private:
  enum class Stage : uint8_t { Data, Escape, Error };

  // Raw bytes behind an error, with the options they arrived under.
  struct HeldInput {
    SerialInputOptions Options;
    std::vector<uint8_t> Raw;
  };

  uint32_t Decode(const uint8_t* Raw, uint32_t Len);
  void DecodeHeld();
  void DecodeWith(const SerialInputOptions& Options);
  void Hold(const uint8_t* Raw, uint32_t Len, const SerialInputOptions& Options);
  void Emit(uint8_t C);

  SerialInputOptions FOptions;  // in force now: for new bytes and holding
  SerialInputOptions FDecoding; // what the bytes decoded last came under
  Stage FStage = Stage::Data;
  uint32_t FErrors = 0;
  std::vector<uint8_t> FReady; // decoded; taken from FReadPos on
  std::size_t FReadPos = 0;
  std::vector<HeldInput> FHeld; // in arrival order
};
