/*
 * Collects text as encoded bytes in a chain of fixed-size blocks and writes them to a stream in
 * one go. The constructor puts down the byte order mark, Add passes each piece to the encoder for
 * the chosen encoding, and the encoders get space from Room and move FUsed on by what they wrote.
 * A high surrogate at the end of one piece waits in FPending for the next, so a pair split between
 * two calls is still encoded as one character. WriteTo must come after the last Add, because it
 * ends that wait.
 */
#include "rtl/EncodedText.h"

#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QString>

#include <cstring>

namespace {

// The thread's spare blocks: taken by the next text, given back when it
// ends. A block is never handed between threads.
std::vector<std::unique_ptr<char[]>>& SpareBlocks()
{
  thread_local std::vector<std::unique_ptr<char[]>> Spare;
  return Spare;
}

bool IsHigh(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLow(char16_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

} // namespace

TEncodedText::TEncodedText(TTextEncoding Encoding) : FEncoding(Encoding)
{
  // Any other encoding starts without a mark.
  if (Encoding == TTextEncoding::UTF8)
    Put("\xEF\xBB\xBF", 3);
  else if (Encoding == TTextEncoding::UTF16)
    Put("\xFF\xFE", 2);
}

TEncodedText::~TEncodedText()
{
  // Blocks beyond KeptBlocks stay in FBlocks and are freed with it.
  auto& Spare = SpareBlocks();
  for (auto& B : FBlocks)
    if (Spare.size() < static_cast<size_t>(KeptBlocks))
      Spare.push_back(std::move(B));
}

// Returns space for Count bytes in one piece, so Count must not exceed BlockSize. FUsed is not
// moved; the caller adds what it really wrote.
char* TEncodedText::Room(int32_t Count)
{
  if (FBlocks.empty() || FUsed + Count > BlockSize) {
    auto& Spare = SpareBlocks();
    if (Spare.empty()) {
      // Not value-initialised: a page is touched only once bytes go there.
      FBlocks.emplace_back(new char[BlockSize]);
    } else {
      FBlocks.push_back(std::move(Spare.back()));
      Spare.pop_back();
    }
    // The block being left may have an unused tail, so its fill is recorded. FFull thus stays one
    // entry shorter than FBlocks, and the last block's fill is FUsed.
    if (FBlocks.size() > 1)
      FFull.push_back(FUsed);
    FUsed = 0;
  }
  return FBlocks.back().get() + FUsed;
}

void TEncodedText::Put(const char* Bytes, int32_t Count)
{
  while (Count > 0) {
    // Unlike the encoders, raw bytes may be split across blocks, so each block is filled to the
    // end first.
    if (FBlocks.empty() || FUsed == BlockSize)
      Room(1);
    const int32_t N = std::min(Count, BlockSize - FUsed);
    std::memcpy(FBlocks.back().get() + FUsed, Bytes, static_cast<size_t>(N));
    FUsed += N;
    Bytes += N;
    Count -= N;
  }
}

// A high half still waiting in FPending is not counted.
int64_t TEncodedText::Size() const { return FullBytes() + FUsed; }

void TEncodedText::Add(QStringView Text)
{
  const auto* P = reinterpret_cast<const char16_t*>(Text.utf16());
  qsizetype N = Text.size();
  if (N == 0)
    return;
  if (FPending) {
    const char16_t Pair[2] = {FPending, P[0]};
    FPending = 0;
    if (IsLow(P[0])) {
      ++P;
      --N;
      if (FEncoding == TTextEncoding::UTF8)
        AddUtf8(Pair, 2);
      else if (FEncoding == TTextEncoding::UTF16)
        AddUtf16(Pair, 2);
      else
        AddAnsi(Pair, 2);
    } else {
      // No low half came, so the old half is put back and written alone, ahead of the new text.
      FPending = Pair[0];
      FlushPending();
    }
  }
  if (N > 0 && IsHigh(P[N - 1])) {
    FPending = P[N - 1];
    --N;
  }
  if (FEncoding == TTextEncoding::UTF8)
    AddUtf8(P, N);
  else if (FEncoding == TTextEncoding::UTF16)
    AddUtf16(P, N);
  else
    AddAnsi(P, N);
}

// A half pair that no low half followed, as the whole-text conversion
// writes it.
void TEncodedText::FlushPending()
{
  if (!FPending)
    return;
  const char16_t Lone = FPending;
  FPending = 0;
  if (FEncoding == TTextEncoding::UTF8) {
    const QByteArray B = QStringView(&Lone, 1).toUtf8();
    Put(B.constData(), static_cast<int32_t>(B.size()));
  } else if (FEncoding == TTextEncoding::UTF16) {
    AddUtf16(&Lone, 1);
  } else {
    AddAnsi(&Lone, 1);
  }
}

void TEncodedText::AddUtf8(const char16_t* P, qsizetype N)
{
  qsizetype I = 0;
  while (I < N) {
    // At most three bytes a character, and four for a pair that may end
    // one past the run: room for a run of up to 1024 characters at a time.
    const qsizetype End = std::min<qsizetype>(N, I + 1024);
    // A full run asks for 1024 * 3 + 1 = 3073 bytes, just enough for 1023 three-byte characters
    // and a pair begun on the last place.
    char* const Start = Room(static_cast<int32_t>((End - I) * 3 + 1));
    char* W = Start;
    bool Lone = false;
    while (I < End) {
      const char16_t C = P[I];
      if (C < 0x80) {
        *W++ = static_cast<char>(C);
        ++I;
      } else if (C < 0x800) {
        *W++ = static_cast<char>(0xC0 | (C >> 6));
        *W++ = static_cast<char>(0x80 | (C & 0x3F));
        ++I;
      } else if (IsHigh(C) && I + 1 < N && IsLow(P[I + 1])) {
        // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
        const char32_t U = 0x10000 + ((char32_t(C) - 0xD800) << 10) + (char32_t(P[I + 1]) - 0xDC00);
        *W++ = static_cast<char>(0xF0 | (U >> 18));
        *W++ = static_cast<char>(0x80 | ((U >> 12) & 0x3F));
        *W++ = static_cast<char>(0x80 | ((U >> 6) & 0x3F));
        *W++ = static_cast<char>(0x80 | (U & 0x3F));
        I += 2;
      } else if (IsHigh(C) || IsLow(C)) {
        Lone = true;
        break;
      } else {
        *W++ = static_cast<char>(0xE0 | (C >> 12));
        *W++ = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        *W++ = static_cast<char>(0x80 | (C & 0x3F));
        ++I;
      }
    }
    // Must come before the Put below, which writes at FUsed.
    FUsed += static_cast<int32_t>(W - Start);
    if (Lone) {
      // A lone half: as the library's own conversion writes it.
      const QByteArray B = QStringView(P + I, 1).toUtf8();
      Put(B.constData(), static_cast<int32_t>(B.size()));
      ++I;
    }
  }
}

void TEncodedText::AddUtf16(const char16_t* P, qsizetype N)
{
  qsizetype I = 0;
  while (I < N) {
    const qsizetype Run = std::min<qsizetype>(N - I, 1024);
    char* W = Room(static_cast<int32_t>(Run * 2));
    for (qsizetype K = 0; K < Run; ++K) {
      // Low byte first, matching the FF FE mark, whatever the machine's byte order.
      W[2 * K] = static_cast<char>(P[I + K] & 0xFF);
      W[2 * K + 1] = static_cast<char>(P[I + K] >> 8);
    }
    FUsed += static_cast<int32_t>(Run * 2);
    I += Run;
  }
}

void TEncodedText::AddAnsi(const char16_t* P, qsizetype N)
{
  qsizetype I = 0;
  while (I < N) {
    const qsizetype Run = std::min<qsizetype>(N - I, 1024);
    char* W = Room(static_cast<int32_t>(Run));
    char* const Start = W;
    const qsizetype End = I + Run;
    for (; I < End; ++I) {
      // A character outside the basic plane is one '?', not two.
      if (IsHigh(P[I]) && I + 1 < N && IsLow(P[I + 1]))
        ++I;
      *W++ = ToAnsiChar(P[I]);
    }
    // Counted from W, since a pair takes two characters but gives one byte.
    FUsed += static_cast<int32_t>(W - Start);
  }
}

void TEncodedText::WriteTo(TStream& Stream)
{
  // A half left at the very end of the text would otherwise be lost.
  FlushPending();
  for (size_t I = 0; I < FBlocks.size(); ++I)
    Stream.WriteBuffer(FBlocks[I].get(), I < FFull.size() ? FFull[I] : FUsed);
}

int64_t TEncodedText::FullBytes() const
{
  int64_t N = 0;
  for (const int32_t Used : FFull)
    N += Used;
  return N;
}
