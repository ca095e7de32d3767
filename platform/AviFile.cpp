/*
 * Writes and reads AVI files with one video stream, as raw pixels or as JPEG pictures. The writer
 * puts down a header of fixed length with empty counts, appends each frame as a chunk while noting
 * its place and size, and in Finish adds the index and writes the header again with the real
 * numbers. The reader walks the chunks once on opening, collects the stream's format and a list of
 * frame positions from the index, or from a scan of the frame list when the index gives none, and
 * decodes a frame only when ReadFrame asks for it. Both JPEG functions leave libjpeg's errors by
 * longjmp and turn them into an empty result.
 */
#include "platform/AviFile.h"
#include "rtl/Files.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fixed layout of the headers the writer puts before the frames.
constexpr int64_t AviHeaderBytes = 224;
// The size field of the "movi" list stands just before this, at 216, and the first frame just
// after the code, at 224. Headers must keep to these positions, because Finish patches by them.
constexpr int64_t AviMoviCode = 220;
constexpr uint32_t AviHasIndex = 0x10;
constexpr uint32_t AviKeyFrame = 0x10;

void PutU32(QByteArray& B, uint32_t V)
{
  char T[4];
  qToLittleEndian(V, T);
  B.append(T, 4);
}

void PutU16(QByteArray& B, uint16_t V)
{
  char T[2];
  qToLittleEndian(V, T);
  B.append(T, 2);
}

// Neither getter checks bounds: the caller must know that the four or two bytes at Pos are inside
// B. Pos needs no alignment.
uint32_t GetU32(const QByteArray& B, int64_t Pos) { return qFromLittleEndian<uint32_t>(B.constData() + Pos); }
uint16_t GetU16(const QByteArray& B, int64_t Pos) { return qFromLittleEndian<uint16_t>(B.constData() + Pos); }

bool IsMjpg(uint32_t Code) { return Code == AviFourCC("MJPG") || Code == AviFourCC("mjpg"); }

// Bytes of one row of an uncompressed frame (rows end on 4-byte bounds).
int64_t AviRowBytes(int32_t Width, int32_t BitCount) { return (int64_t(Width) * BitCount + 31) / 32 * 4; }

// libjpeg reports a fatal error through error_exit, which must not return.
struct TAviJpegError {
  // Must stay the first member: libjpeg hands back a pointer to Mgr, and AviJpegErrorExit casts it
  // to the whole struct to find Jump.
  jpeg_error_mgr Mgr;
  std::jmp_buf Jump;
};

void AviJpegErrorExit(j_common_ptr Info)
{
  auto* E = reinterpret_cast<TAviJpegError*>(Info->err);
  std::longjmp(E->Jump, 1);
}

// Keeps libjpeg's warnings and traces off stderr; a slightly damaged picture is still decoded as
// far as it goes.
void AviJpegSilence(j_common_ptr, int) {}

} // namespace

// --- JPEG ---------------------------------------------------------------------------

QByteArray AviEncodeJpeg(const QImage& Image, int Quality)
{
  // RGB888 holds three bytes per pixel in the order red, green, blue, just what JCS_RGB with three
  // components expects of each row.
  const QImage Rgb = Image.convertToFormat(QImage::Format_RGB888);
  if (Rgb.isNull())
    return QByteArray();
  jpeg_compress_struct Cs;
  TAviJpegError Err;
  Cs.err = jpeg_std_error(&Err.Mgr);
  Err.Mgr.error_exit = AviJpegErrorExit;
  unsigned char* volatile Out = nullptr;
  unsigned long OutSize = 0;
  if (setjmp(Err.Jump)) {
    jpeg_destroy_compress(&Cs);
    std::free(Out);
    return QByteArray();
  }
  jpeg_create_compress(&Cs);
  unsigned char* Buffer = nullptr;
  jpeg_mem_dest(&Cs, &Buffer, &OutSize);
  Out = Buffer;
  Cs.image_width = static_cast<JDIMENSION>(Rgb.width());
  Cs.image_height = static_cast<JDIMENSION>(Rgb.height());
  Cs.input_components = 3;
  Cs.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Cs);
  jpeg_set_quality(&Cs, std::clamp(Quality, 1, 100), TRUE);
  jpeg_start_compress(&Cs, TRUE);
  // jpeg_write_scanlines moves next_scanline on by itself, which is what ends the loop.
  while (Cs.next_scanline < Cs.image_height) {
    JSAMPROW Row = const_cast<JSAMPROW>(Rgb.constScanLine(static_cast<int>(Cs.next_scanline)));
    jpeg_write_scanlines(&Cs, &Row, 1);
  }
  jpeg_finish_compress(&Cs);
  // The destination may have grown into a new buffer.
  QByteArray Result(reinterpret_cast<const char*>(Buffer), static_cast<qsizetype>(OutSize));
  jpeg_destroy_compress(&Cs);
  std::free(Buffer);
  return Result;
}

QImage AviDecodeJpeg(const uint8_t* Data, size_t Size, int32_t MaxWidth, int32_t MaxHeight)
{
  if (!Data || Size < 4)
    return QImage();
  jpeg_decompress_struct Ds;
  TAviJpegError Err;
  Ds.err = jpeg_std_error(&Err.Mgr);
  Err.Mgr.error_exit = AviJpegErrorExit;
  Err.Mgr.emit_message = AviJpegSilence;
  // Changed after setjmp and read after a longjmp, so it must be volatile; otherwise the error
  // path could see an old value and leak the image.
  QImage* volatile Out = nullptr;
  if (setjmp(Err.Jump)) {
    jpeg_destroy_decompress(&Ds);
    delete Out;
    return QImage();
  }
  jpeg_create_decompress(&Ds);
  jpeg_mem_src(&Ds, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&Ds, TRUE);
  // Only the header has been read at this point, so a picture of excessive size costs neither the
  // image's memory nor decoding time.
  if (Ds.image_width == 0 || Ds.image_height == 0 || int64_t(Ds.image_width) > MaxWidth ||
      int64_t(Ds.image_height) > MaxHeight || int64_t(Ds.image_width) * Ds.image_height > TAviReader::MaxFramePixels) {
    jpeg_destroy_decompress(&Ds);
    return QImage();
  }
  // The output colour space has to be set between reading the header, which chooses a default, and
  // starting the decompression.
  Ds.out_color_space = JCS_RGB;
  jpeg_start_decompress(&Ds);
  // The rows below are written into an image of three bytes per pixel, so any other component
  // count would not fit them.
  if (Ds.output_components != 3) {
    jpeg_destroy_decompress(&Ds);
    return QImage();
  }
  Out = new QImage(static_cast<int>(Ds.output_width), static_cast<int>(Ds.output_height), QImage::Format_RGB888);
  while (Ds.output_scanline < Ds.output_height) {
    JSAMPROW Row = Out->scanLine(static_cast<int>(Ds.output_scanline));
    jpeg_read_scanlines(&Ds, &Row, 1);
  }
  jpeg_finish_decompress(&Ds);
  jpeg_destroy_decompress(&Ds);
  // Gives JPEG frames the same pixel format that ReadFrame builds for raw ones.
  QImage Result = Out->convertToFormat(QImage::Format_RGB32);
  delete Out;
  return Result;
}

// --- TAviWriter ---------------------------------------------------------------------

TAviWriter::TAviWriter(const String& FileName, const TAviStreamInfo& Info) : FInfo(Info)
{
  // Headers divides by both Rate and Scale, so zero is refused here, before a file is begun.
  if (Info.Rate == 0 || Info.Scale == 0 || (Info.Handler != 0 && !IsMjpg(Info.Handler)))
    throw EAviFileError(AviErrBadFormat);
  FFormatWidth = Info.Width;
  FFormatHeight = Info.Height;
  // The counts and the index are put in place once the frames are known:
  // the file must be one that can be gone back in, and it takes the old
  // one's place only when whole.
  auto File = std::make_unique<TReplacingFile>();
  if (!File->Open(FileName) || File->Special())
    throw EAviFileError(AviErrFileOpen);
  // No frame is known yet, so the counts are zero. The block only holds the place: frames start
  // right after it, and Finish overwrites it with one of the same length.
  const QByteArray H = Headers();
  if (!File->WriteAt(0, H.constData(), static_cast<size_t>(H.size())))
    throw EAviFileError(AviErrFileWrite);
  FFile = std::move(File);
  FMoviStart = AviMoviCode;
  FEnd = AviHeaderBytes;
}

TAviWriter::~TAviWriter()
{
  try {
    Finish();
  } catch (const EAviFileError&) {
    // A destructor cannot report it; the file is closed all the same.
  }
}

// AddFrame checks against these values and Headers writes the last ones set, so set them before
// the first frame and leave them alone afterwards.
void TAviWriter::SetFormat(int32_t Width, int32_t Height)
{
  FFormatWidth = Width;
  FFormatHeight = Height;
}

// Called by the constructor and again by Finish, and must give 224 bytes both times. The nested
// sizes are fixed: 116 covers "strl" (4), the stream header (8 + 56) and the format (8 + 40); 192
// covers "hdrl" (4), the main header (8 + 56) and that list (8 + 116). Adding a field means
// changing these sizes, the position constants and the offsets in Finish.
QByteArray TAviWriter::Headers() const
{
  const bool Jpeg = FInfo.Handler != 0;
  const auto Frames = static_cast<uint32_t>(FIndex.size());
  const int32_t BitCount = Jpeg ? 24 : 32;
  // For 640 x 480 raw pixels a row is 2560 bytes and the image 1228800; for JPEG the size is that
  // of the 24-bit picture, with rows of 1920 bytes.
  const auto ImageSize = static_cast<uint32_t>(AviRowBytes(FFormatWidth, BitCount) * FFormatHeight);
  QByteArray B;
  B.reserve(AviHeaderBytes);
  B.append("RIFF", 4);
  PutU32(B, 0); // patched by Finish
  B.append("AVI LIST", 8);
  PutU32(B, 192);
  B.append("hdrlavih", 8);
  PutU32(B, 56);
  // Microseconds per frame: the default Rate 1000 and Scale 50 give 50000, that is 20 frames a
  // second.
  PutU32(B, static_cast<uint32_t>(uint64_t(FInfo.Scale) * 1000000 / FInfo.Rate));
  // The highest data rate in bytes per second: the largest frame times the frames per second,
  // worked out in 64 bits and capped to fit the field.
  PutU32(B, static_cast<uint32_t>(std::min<uint64_t>(uint64_t(FMaxFrameSize) * FInfo.Rate / FInfo.Scale, 0xFFFFFFFF)));
  PutU32(B, 0);
  PutU32(B, AviHasIndex);
  PutU32(B, Frames);
  PutU32(B, 0);
  PutU32(B, 1);
  PutU32(B, FMaxFrameSize);
  PutU32(B, static_cast<uint32_t>(FFormatWidth));
  PutU32(B, static_cast<uint32_t>(FFormatHeight));
  for (int I = 0; I < 4; ++I)
    PutU32(B, 0);
  B.append("LIST", 4);
  PutU32(B, 116);
  B.append("strlstrh", 8);
  PutU32(B, 56);
  B.append("vids", 4);
  PutU32(B, FInfo.Handler);
  PutU32(B, 0); // flags
  PutU16(B, 0); // priority
  PutU16(B, 0); // language
  PutU32(B, 0); // initial frames
  PutU32(B, FInfo.Scale);
  PutU32(B, FInfo.Rate);
  PutU32(B, 0); // start
  PutU32(B, Frames);
  PutU32(B, FMaxFrameSize);
  PutU32(B, static_cast<uint32_t>(std::clamp(FInfo.Quality, 0, 10000)));
  PutU32(B, 0); // sample size: frames vary
  PutU16(B, 0);
  PutU16(B, 0);
  // Right and bottom of the stream's rectangle, after left and top of zero. They are signed 16-bit
  // fields, hence the cap, and come from the stream description, not from SetFormat.
  PutU16(B, static_cast<uint16_t>(std::clamp(FInfo.Width, 0, 0x7FFF)));
  PutU16(B, static_cast<uint16_t>(std::clamp(FInfo.Height, 0, 0x7FFF)));
  B.append("strf", 4);
  PutU32(B, 40);
  PutU32(B, 40);
  PutU32(B, static_cast<uint32_t>(FFormatWidth));
  // A positive height says that the bottom row comes first, which is how EncodeFrame lays out raw
  // frames.
  PutU32(B, static_cast<uint32_t>(FFormatHeight));
  PutU16(B, 1);
  PutU16(B, static_cast<uint16_t>(BitCount));
  PutU32(B, Jpeg ? AviFourCC("MJPG") : 0);
  PutU32(B, ImageSize);
  PutU32(B, 0);
  PutU32(B, 0);
  PutU32(B, 0);
  PutU32(B, 0);
  B.append("LIST", 4);
  PutU32(B, 0); // patched by Finish
  B.append("movi", 4);
  return B;
}

QByteArray TAviWriter::EncodeFrame(const QImage& Frame) const
{
  // The stream's quality runs to 10000 and libjpeg's to 100: 8000 becomes 80, and 50, which
  // divides to 0, is raised to 1.
  if (FInfo.Handler != 0)
    return AviEncodeJpeg(Frame, std::clamp(FInfo.Quality / 100, 1, 100));
  const QImage Px = Frame.convertToFormat(QImage::Format_RGB32);
  const int32_t W = Px.width();
  const int32_t H = Px.height();
  QByteArray B;
  B.reserve(qsizetype(W) * H * 4);
  // Device-independent bitmaps keep their bottom row first.
  for (int32_t Y = H - 1; Y >= 0; --Y)
    B.append(reinterpret_cast<const char*>(Px.constScanLine(Y)), qsizetype(W) * 4);
  return B;
}

void TAviWriter::AddFrame(const QImage& Frame)
{
  if (!FFile || FWriteFailed)
    throw EAviFileError(AviErrFileWrite);
  if (Frame.width() != FFormatWidth || Frame.height() != FFormatHeight || Frame.isNull())
    throw EAviFileError(AviErrBadFormat);
  const QByteArray Data = EncodeFrame(Frame);
  if (Data.isEmpty())
    throw EAviFileError(AviErrBadFormat);
  const auto Size = static_cast<int64_t>(Data.size());
  // The 8-byte chunk head, the data and a pad byte after an odd length: 5 bytes of data take 14.
  // The size field does not count the pad.
  const int64_t Chunk = 8 + Size + (Size & 1);
  // Room for the index as it will be with this frame in it; a third frame needs 8 + 48 = 56 bytes.
  // Checking it now means Finish cannot run past MaxRiffSize later.
  const int64_t IndexAfter = 8 + 16 * (int64_t(FIndex.size()) + 1);
  if (FEnd + Chunk + IndexAfter > MaxRiffSize)
    throw EAviFileError(AviErrFileWrite);
  QByteArray B;
  B.append(FInfo.Handler != 0 ? "00dc" : "00db", 4);
  PutU32(B, static_cast<uint32_t>(Size));
  B.append(Data);
  if (Size & 1)
    B.append('\0');
  if (!FFile->WriteAt(FEnd, B.constData(), static_cast<size_t>(B.size()))) {
    // A file the disk refused part of is no video: Finish drops it.
    FWriteFailed = true;
    throw EAviFileError(AviErrFileWrite);
  }
  // Recorded only after the write succeeded, so the index and the counts cover whole frames only.
  // Offsets count from the "movi" code: the first frame, at 224, gets 4.
  FIndex.push_back({static_cast<uint32_t>(FEnd - FMoviStart), static_cast<uint32_t>(Size)});
  FEnd += Chunk;
  FMaxFrameSize = std::max(FMaxFrameSize, static_cast<uint32_t>(Size));
}

void TAviWriter::Finish()
{
  if (!FFile)
    return;
  // Taken out of the member first, so whatever fails below, the writer counts as finished and the
  // destructor does not try again. Leaving without Commit gives up the new content.
  const std::unique_ptr<TReplacingFile> F = std::move(FFile);
  if (FWriteFailed)
    throw EAviFileError(AviErrFileWrite);
  QByteArray Idx;
  Idx.append("idx1", 4);
  PutU32(Idx, static_cast<uint32_t>(16 * FIndex.size()));
  const char* Id = FInfo.Handler != 0 ? "00dc" : "00db";
  for (const TIndexEntry& E : FIndex) {
    Idx.append(Id, 4);
    PutU32(Idx, AviKeyFrame);
    PutU32(Idx, E.Offset);
    PutU32(Idx, E.Size);
  }
  QByteArray H = Headers();
  const int64_t Total = FEnd + Idx.size();
  const auto PutAt = [&H](int Pos, uint32_t V) { qToLittleEndian(V, H.data() + Pos); };
  // A chunk's size leaves out its own 8-byte head. The list's size below counts from its code, so
  // a video without frames has 4 there.
  PutAt(4, static_cast<uint32_t>(Total - 8));
  PutAt(216, static_cast<uint32_t>(FEnd - AviMoviCode));
  // The chain stops at the first failure, and Commit comes last: the old file is replaced only
  // after index, length and header are all in place.
  const bool Ok = F->WriteAt(FEnd, Idx.constData(), static_cast<size_t>(Idx.size())) && F->Resize(Total) &&
                  F->WriteAt(0, H.constData(), static_cast<size_t>(H.size())) && F->Commit();
  if (!Ok)
    throw EAviFileError(AviErrFileWrite);
}

// --- TAviReader ---------------------------------------------------------------------

TAviReader::TAviReader() = default;
// Defined here, where QFile is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TAviReader::~TAviReader() = default;

TAviOpenResult TAviReader::OpenFile(const String& FileName)
{
  // Only a regular file: a FIFO would keep the open waiting for a writer,
  // and a device might never end.
  int Fd;
  struct stat St;
  if (OpenRegularFile(FileName, std::numeric_limits<int64_t>::max(), Fd, St) != TRegularOpen::Opened)
    return aorFileOpen;
  auto F = std::make_unique<QFile>();
  // From here on the QFile closes the descriptor; if open fails it never took it over, so it is
  // closed by hand.
  if (!F->open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(Fd);
    return aorFileOpen;
  }
  const auto Size = static_cast<qsizetype>(std::min<int64_t>(F->size(), MaxFileSize));
  // A video is read frame by frame: mapped, only the frames played are
  // brought into memory.
  if (uchar* Mapped = Size > 0 ? F->map(0, Size) : nullptr) {
    // fromRawData does not copy: FData points into the mapping and is valid only while the file
    // object lives. FFile is therefore kept even when parsing fails, and is set after Parse, whose
    // Reset would otherwise drop the new mapping.
    const TAviOpenResult R = Parse(QByteArray::fromRawData(reinterpret_cast<const char*>(Mapped), Size));
    FFile = std::move(F);
    return R;
  }
  // An empty file or one that cannot be mapped is read into memory instead, and the file object
  // may then go.
  return Parse(F->read(Size));
}

TAviOpenResult TAviReader::Open(const QByteArray& Data) { return Parse(Data); }

TAviOpenResult TAviReader::Parse(const QByteArray& Data)
{
  Reset();
  FData = Data;
  const int64_t N = FData.size();
  if (N < 12 || GetU32(FData, 0) != AviFourCC("RIFF") || GetU32(FData, 8) != AviFourCC("AVI "))
    return aorBadFormat;
  // The stated size is cut to the bytes present, so a file that was broken off still opens with
  // the frames it has.
  const int64_t RiffEnd = std::min<int64_t>(N, 8 + int64_t(GetU32(FData, 4)));
  if (!ParseHeaders(12, RiffEnd, 0))
    return aorBadFormat;
  if (!FHaveVideo || !FHaveFormat)
    return aorNoVideo;
  if (FMoviData < 0)
    return aorBadFormat;
  // The format is judged before the dimensions, so an unknown codec is reported as aorUnsupported
  // with the header values filled in.
  const bool Raw = FCompression == 0 && (FBitCount == 24 || FBitCount == 32);
  if (!Raw && !IsMjpg(FCompression))
    return aorUnsupported;
  if (FWidth <= 0 || FHeight <= 0 || int64_t(FWidth) * FHeight > MaxFramePixels)
    return aorBadFormat;
  // ParseHeaders has already tried the index; the list itself is walked only when that gave no
  // frame. The 4 skips the "movi" code.
  if (FFrames.empty())
    ScanMovi(FMoviData + 4, FMoviEnd, 0);
  return aorOk;
}

void TAviReader::Reset()
{
  // The bytes are let go before the file, because they may lie in its mapping.
  FData.clear();
  FFile.reset();
  FRate = FScale = FHandler = FCompression = FStart = 0;
  FBitCount = FWidth = FHeight = 0;
  FBottomUp = true;
  FHaveVideo = FHaveFormat = false;
  FStreamNumber = -1;
  FStreamsSeen = 0;
  FMoviData = FMoviEnd = -1;
  FFrames.clear();
}

// Walks the chunks from Pos to End and calls itself for the header lists. Lists nested too deep
// are passed over, and false comes back only for a video format that is too short. Positions are
// 64-bit, so adding a 32-bit size from the file cannot overflow.
bool TAviReader::ParseHeaders(int64_t Pos, int64_t End, int Depth)
{
  if (Depth > 3)
    return true;
  int64_t IndexPos = -1, IndexEnd = -1;
  bool PendingFormat = false;
  while (Pos + 8 <= End) {
    const uint32_t Id = GetU32(FData, Pos);
    const int64_t Size = GetU32(FData, Pos + 4);
    const int64_t Body = Pos + 8;
    // The body is cut to the enclosing list, and the minimum lengths tested below are measured on
    // this cut body before any field is read.
    const int64_t BodyEnd = std::min(Body + Size, End);
    if (Id == AviFourCC("LIST") && BodyEnd - Body >= 4) {
      const uint32_t Type = GetU32(FData, Body);
      if (Type == AviFourCC("hdrl") || Type == AviFourCC("strl")) {
        if (!ParseHeaders(Body + 4, BodyEnd, Depth + 1))
          return false;
      } else if (Type == AviFourCC("movi") && FMoviData < 0) {
        FMoviData = Body;
        FMoviEnd = BodyEnd;
      }
    } else if (Id == AviFourCC("strh") && BodyEnd - Body >= 48) {
      // Streams of all kinds are counted, because frame chunks carry the stream's number: with
      // sound first and video second, the video is number 1 and its frames are "01dc" or "01db".
      const int32_t Number = FStreamsSeen++;
      if (!FHaveVideo && GetU32(FData, Body) == AviFourCC("vids")) {
        FHaveVideo = true;
        // Ties the next format chunk in this list to the video stream; the formats of other
        // streams find the flag down and are ignored.
        PendingFormat = true;
        FStreamNumber = Number;
        FHandler = GetU32(FData, Body + 4);
        FScale = GetU32(FData, Body + 20);
        FRate = GetU32(FData, Body + 24);
        FStart = GetU32(FData, Body + 28);
      }
    } else if (Id == AviFourCC("strf") && PendingFormat) {
      PendingFormat = false;
      if (BodyEnd - Body < 40)
        return false;
      FHaveFormat = true;
      FWidth = static_cast<int32_t>(GetU32(FData, Body + 4));
      const auto H = static_cast<int32_t>(GetU32(FData, Body + 8));
      FBottomUp = H > 0;
      // A negative height marks a picture stored top row first. INT32_MIN has no positive
      // counterpart, so it becomes 0, which Parse refuses.
      FHeight = H == INT32_MIN ? 0 : (H < 0 ? -H : H);
      FBitCount = GetU16(FData, Body + 14);
      FCompression = GetU32(FData, Body + 16);
    } else if (Id == AviFourCC("idx1") && Depth == 0) {
      IndexPos = Body;
      IndexEnd = BodyEnd;
    }
    if (Body + Size > End)
      break;
    Pos = Body + Size + (Size & 1);
  }
  // Read only after the walk, since it needs the "movi" position and the stream number, wherever
  // the index stood in the file.
  if (IndexPos >= 0 && FMoviData >= 0 && FHaveVideo)
    ReadIndex(IndexPos, IndexEnd);
  return true;
}

// An id is two decimal digits of the stream number, then "db" or "dc". While no video stream is
// known the number is -1, which no digits can match.
bool TAviReader::IsFrameChunk(uint32_t Id) const
{
  const char C0 = char(Id & 0xFF), C1 = char(Id >> 8 & 0xFF), C2 = char(Id >> 16 & 0xFF), C3 = char(Id >> 24);
  if (C0 < '0' || C0 > '9' || C1 < '0' || C1 > '9')
    return false;
  if ((C0 - '0') * 10 + (C1 - '0') != FStreamNumber)
    return false;
  return C2 == 'd' && (C3 == 'b' || C3 == 'c');
}

bool TAviReader::ReadIndex(int64_t Pos, int64_t End)
{
  const int64_t N = FData.size();
  for (; Pos + 16 <= End; Pos += 16) {
    const uint32_t Id = GetU32(FData, Pos);
    if (!IsFrameChunk(Id))
      continue;
    const int64_t Offset = GetU32(FData, Pos + 8);
    // Offsets count from the "movi" code in most files, from the file's
    // start in some: the chunk found there decides.
    int64_t Chunk = -1;
    // With "movi" at 220 and the first frame at 224, an offset of 4 is found at 220 + 4. An offset
    // of 224 is tried at 444 first, and when the id there differs, at 224 itself.
    for (const int64_t C : {FMoviData + Offset, Offset})
      if (C >= 0 && C + 8 <= N && GetU32(FData, C) == Id) {
        Chunk = C;
        break;
      }
    if (Chunk < 0)
      continue;
    // The size comes from the chunk, not from the index entry, and is cut at the end of the data.
    const int64_t Size = std::min<int64_t>(GetU32(FData, Chunk + 4), N - Chunk - 8);
    if (Size > 0)
      FFrames.push_back({Chunk + 8, static_cast<uint32_t>(Size)});
  }
  return !FFrames.empty();
}

void TAviReader::ScanMovi(int64_t Pos, int64_t End, int Depth)
{
  if (Depth > 2)
    return;
  while (Pos + 8 <= End) {
    const uint32_t Id = GetU32(FData, Pos);
    const int64_t Size = GetU32(FData, Pos + 4);
    const int64_t Body = Pos + 8;
    if (Id == AviFourCC("LIST") && Size >= 4 && Body + 4 <= End) {
      // Some files group their frames in lists inside "movi"; these are entered, down to the depth
      // limit.
      ScanMovi(Body + 4, std::min(Body + Size, End), Depth + 1);
    } else if (IsFrameChunk(Id) && Size > 0) {
      // A frame cut short by the file's end is kept as it is: reading it
      // fails.
      FFrames.push_back({Body, static_cast<uint32_t>(std::min(Size, End - Body))});
    }
    // Moves past the body and its pad byte. A size reaching beyond End puts Pos there too and ends
    // the loop.
    Pos = Body + Size + (Size & 1);
  }
}

bool TAviReader::ReadFrame(int32_t Index, QImage& Frame) const
{
  if (Index < 0 || Index >= FrameCount())
    return false;
  const TFrameRef& R = FFrames[static_cast<size_t>(Index)];
  const auto* Data = reinterpret_cast<const uint8_t*>(FData.constData()) + R.Offset;
  if (IsMjpg(FCompression)) {
    // The header's size is the upper limit; a smaller picture is accepted and handed out in its
    // own size.
    QImage Img = AviDecodeJpeg(Data, R.Size, FWidth, FHeight);
    if (Img.isNull())
      return false;
    Frame = Img;
    return true;
  }
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 15 bytes, stored as 16. The check below
  // makes sure every row read in the loop lies inside the frame's data.
  const int64_t Stride = AviRowBytes(FWidth, FBitCount);
  if (int64_t(R.Size) < Stride * FHeight)
    return false;
  QImage Img(FWidth, FHeight, QImage::Format_RGB32);
  const int32_t Bytes = FBitCount / 8;
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    // With 480 rows stored bottom first, the image's row 0 is read from stored row 479.
    const uint8_t* Src = Data + Stride * (FBottomUp ? FHeight - 1 - Y : Y);
    auto* Dst = reinterpret_cast<QRgb*>(Img.scanLine(Y));
    // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is skipped by the step
    // and not used.
    for (int32_t X = 0; X < FWidth; ++X, Src += Bytes)
      Dst[X] = qRgb(Src[2], Src[1], Src[0]);
  }
  Frame = Img;
  return true;
}
