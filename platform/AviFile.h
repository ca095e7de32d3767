#pragma once
// Our own RIFF AVI files, in place of the system's video library: a writer
// of one video stream of key frames (uncompressed 32-bit pixels, or
// "MJPG" through libjpeg) with its index, and a reader of such streams
// (also 24-bit uncompressed frames and the frames other programs write in
// those codecs). The reader trusts no size in a file: every chunk, header
// and frame is checked against the bytes really there. Any thread, one
// object per thread.
#include "rtl/Types.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

class QFile;
class TReplacingFile;

// A four-character code, lowest byte first, as RIFF stores it.
constexpr uint32_t AviFourCC(const char (&S)[5])
{
  return uint32_t(uint8_t(S[0])) | uint32_t(uint8_t(S[1])) << 8 | uint32_t(uint8_t(S[2])) << 16 |
         uint32_t(uint8_t(S[3])) << 24;
}

// The error codes of the video library the AVI calls stand for.
constexpr uint32_t AviErrBadFormat = 0x80044066;
constexpr uint32_t AviErrFileRead = 0x8004406C;
constexpr uint32_t AviErrFileOpen = 0x8004406D;
constexpr uint32_t AviErrNoData = 0x8004406F;
constexpr uint32_t AviErrFileWrite = 0x8004406B;

// What a failed AVI operation reports: Code is one of the error codes above.
class EAviFileError : public std::exception {
public:
  explicit EAviFileError(uint32_t ACode) : Code(ACode) {}
  const char* what() const noexcept override { return "AVI file error"; }
  uint32_t Code;
};

// The stream description the writer puts in the file.
struct TAviStreamInfo {
  uint32_t Rate = 1000;
  uint32_t Scale = 50;
  uint32_t Handler = 0;   // 0: uncompressed; AviFourCC("MJPG")
  int32_t Quality = 8000; // 0..10000
  int32_t Width = 0;      // the stream's frame rectangle
  int32_t Height = 0;
};

class TAviWriter {
public:
  // Begins the new content of FileName (TReplacingFile): the file there
  // stays as it was until Finish puts the finished video in its place.
  // Raises EAviFileError(AviErrFileOpen) when it cannot be begun (a
  // missing folder; a device or a pipe, which cannot be gone back in, is
  // refused at once), and EAviFileError(AviErrBadFormat) for a zero rate or
  // scale or an unknown handler.
  TAviWriter(const String& FileName, const TAviStreamInfo& Info);
  // Finishes the file when that was not done.
  ~TAviWriter();
  TAviWriter(const TAviWriter&) = delete;
  TAviWriter& operator=(const TAviWriter&) = delete;

  // The frame format: the size of every frame (the first frame's).
  void SetFormat(int32_t Width, int32_t Height);
  // One key frame; it must have the format's size. Raises EAviFileError:
  // AviErrBadFormat for another size, AviErrFileWrite when the file would
  // pass MaxRiffSize (nothing of the frame is then in the file) or when
  // the disk refuses it (the video is then lost: Finish raises too and
  // keeps the old file).
  void AddFrame(const QImage& Frame);
  // Writes the index and the final counts and puts the file in place;
  // later calls do nothing. Raises EAviFileError(AviErrFileWrite) when
  // writing fails or failed before: the file at the name is then as it was
  // before the writer began.
  void Finish();
  bool Finished() const { return !FFile; }
  int32_t FrameCount() const { return static_cast<int32_t>(FIndex.size()); }

  // The largest file the 32-bit RIFF sizes can describe; tests lower it.
  int64_t MaxRiffSize = 0xFFFFFFFFLL;

private:
  struct TIndexEntry {
    uint32_t Offset, Size;
  };
  QByteArray Headers() const;
  QByteArray EncodeFrame(const QImage& Frame) const;

  std::unique_ptr<TReplacingFile> FFile;
  bool FWriteFailed = false;
  TAviStreamInfo FInfo;
  int32_t FFormatWidth = 0;
  int32_t FFormatHeight = 0;
  uint32_t FMaxFrameSize = 0;
  int64_t FMoviStart = 0; // file position of the "movi" list's code
  int64_t FEnd = 0;
  std::vector<TIndexEntry> FIndex;
};

// The outcomes of opening a file for reading.
enum TAviOpenResult : uint8_t { aorOk, aorFileOpen, aorBadFormat, aorNoVideo, aorUnsupported };

class TAviReader {
public:
  // At most this many bytes are read from a file.
  static constexpr int64_t MaxFileSize = 0x7FFFFFFF;
  // Frames larger than this many pixels are refused.
  static constexpr int64_t MaxFramePixels = 16777215;

  TAviReader();
  ~TAviReader();
  TAviReader(const TAviReader&) = delete;
  TAviReader& operator=(const TAviReader&) = delete;

  // The file stays open (mapped) until the next Open or the reader goes.
  // A name that is no regular file (a FIFO, a device) is aorFileOpen at
  // once.
  TAviOpenResult OpenFile(const String& FileName);
  // Data is the file's content.
  TAviOpenResult Open(const QByteArray& Data);

  // The first video stream's description (after aorOk, or aorUnsupported
  // for the header values).
  uint32_t Rate() const { return FRate; }
  uint32_t Scale() const { return FScale; }
  uint32_t Handler() const { return FHandler; }
  uint32_t Compression() const { return FCompression; }
  int32_t BitCount() const { return FBitCount; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  uint32_t Start() const { return FStart; }
  int32_t FrameCount() const { return static_cast<int32_t>(FFrames.size()); }
  // Frame Index as a 32-bit image; false when it is outside the stream or
  // its data is damaged (Frame is then untouched). A compressed frame
  // larger than the stream's own frame size counts as damaged: its decoding
  // time and memory are bounded by the header.
  bool ReadFrame(int32_t Index, QImage& Frame) const;

private:
  struct TFrameRef {
    int64_t Offset;
    uint32_t Size;
  };
  void Reset();
  TAviOpenResult Parse(const QByteArray& Data);
  bool ParseHeaders(int64_t Pos, int64_t End, int Depth);
  void ScanMovi(int64_t Pos, int64_t End, int Depth);
  bool ReadIndex(int64_t Pos, int64_t End);
  bool IsFrameChunk(uint32_t Id) const;

  // Declared first, so that the bytes over its mapping go before it.
  std::unique_ptr<QFile> FFile;
  // Over the mapped file, or holding the bytes given.
  QByteArray FData;
  uint32_t FRate = 0, FScale = 0, FHandler = 0, FCompression = 0, FStart = 0;
  int32_t FBitCount = 0, FWidth = 0, FHeight = 0;
  bool FBottomUp = true;
  bool FHaveVideo = false;
  bool FHaveFormat = false;
  int32_t FStreamNumber = -1;
  int32_t FStreamsSeen = 0;
  int64_t FMoviData = -1; // position of the "movi" code
  int64_t FMoviEnd = -1;
  std::vector<TFrameRef> FFrames;
};

// JPEG through libjpeg: Quality 1..100. Decoding gives a null image for
// data libjpeg refuses; pictures wider than MaxWidth, higher than
// MaxHeight or over MaxFramePixels are refused before a pixel is decoded.
QByteArray AviEncodeJpeg(const QImage& Image, int Quality);
QImage AviDecodeJpeg(const uint8_t* Data, size_t Size, int32_t MaxWidth, int32_t MaxHeight);
