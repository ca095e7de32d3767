#pragma once
// Text encoded while it is built, for files written whole once their text
// is known (exports that must leave the old file alone when they fail).
// The bytes go into fixed blocks that the next text built on the same
// thread takes again, so that saving the same file over and over touches
// no fresh memory after the first time, and the first time no more than
// the file's own size: no string of the whole text, no copy of it in
// another encoding, no buffer grown by doubling.
// Failure: nothing is written to a stream before WriteTo; a stream error
// there leaves the text as it was. One thread owns an instance.
#include "rtl/StringList.h"

#include <memory>
#include <vector>

class TEncodedText {
public:
  // Starts with the byte-order mark of UTF-8 and UTF-16, as
  // WriteEncodedText writes them.
  explicit TEncodedText(TTextEncoding Encoding);
  ~TEncodedText();
  TEncodedText(const TEncodedText&) = delete;
  TEncodedText& operator=(const TEncodedText&) = delete;

  void Add(QStringView Text);
  void Add(QChar Ch) { Add(QStringView(&Ch, 1)); }
  // The bytes so far; a character half given (the first half of a
  // surrogate pair at the end of the last Add) is counted once complete.
  int64_t Size() const;
  // Every byte, in blocks; a pair left open at the end is written as a
  // lone half would be.
  void WriteTo(TStream& Stream);

  // Bytes of each block (blocks of this size are kept for reuse).
  static constexpr int32_t BlockSize = 256 * 1024;
  // Blocks kept per thread between texts; a larger text gives the rest back.
  static constexpr int32_t KeptBlocks = 256;

private:
  struct TBlock;
  char* Room(int32_t Count);
  void Put(const char* Bytes, int32_t Count);
  void AddUtf8(const char16_t* P, qsizetype N);
  void AddUtf16(const char16_t* P, qsizetype N);
  void AddAnsi(const char16_t* P, qsizetype N);
  void FlushPending();

  TTextEncoding FEncoding;
  int64_t FullBytes() const;
  std::vector<std::unique_ptr<char[]>> FBlocks;
  // Bytes used in each block before the last (a run that did not fit
  // began a new block), and in the last.
  std::vector<int32_t> FFull;
  int32_t FUsed = 0;
  char16_t FPending = 0; // a high surrogate waiting for its low half
};
