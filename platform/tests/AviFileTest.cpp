// The AVI writer and reader: what one writes the other reads back
// (uncompressed and JPEG), a wrong frame size and the size limit refused,
// a video put in place only when whole, and damaged or truncated files
// refused without reading outside them.
#include "platform/AviFile.h"
#include "rtl/tests/FileFixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage TestFrame(int W, int H, int Seed)
{
  QImage I(W, H, QImage::Format_RGB32);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      I.setPixel(X, Y, qRgb((X * 8 + Seed) & 255, (Y * 8) & 255, (Seed * 40) & 255));
  return I;
}

QByteArray WriteVideo(const QTemporaryDir& D, uint32_t Handler, int Frames)
{
  const QString Name = D.filePath("v.avi");
  {
    TAviStreamInfo Info;
    Info.Handler = Handler;
    Info.Width = 16;
    Info.Height = 12;
    TAviWriter W(Name, Info);
    W.SetFormat(16, 12);
    for (int I = 0; I < Frames; ++I)
      W.AddFrame(TestFrame(16, 12, I));
  }
  QFile F(Name);
  F.open(QIODevice::ReadOnly);
  return F.readAll();
}

} // namespace

TEST(AviFile, WhatTheWriterWritesTheReaderReads)
{
  QTemporaryDir D;
  for (const uint32_t Handler : {0u, AviFourCC("MJPG")}) {
    SCOPED_TRACE(Handler);
    TAviReader R;
    ASSERT_EQ(R.Open(WriteVideo(D, Handler, 3)), aorOk);
    EXPECT_EQ(R.FrameCount(), 3);
    EXPECT_EQ(R.Rate(), 1000u);
    EXPECT_EQ(R.Scale(), 50u);
    EXPECT_EQ(R.Width(), 16);
    EXPECT_EQ(R.Height(), 12);
    QImage F;
    ASSERT_TRUE(R.ReadFrame(2, F));
    if (Handler == 0) {
      EXPECT_EQ(F, TestFrame(16, 12, 2));
    } else {
      EXPECT_NEAR(qRed(F.pixel(8, 6)), qRed(TestFrame(16, 12, 2).pixel(8, 6)), 24);
    }
    EXPECT_FALSE(R.ReadFrame(3, F));
    EXPECT_FALSE(R.ReadFrame(-1, F));
  }
}

TEST(AviFile, TheWriterRefusesWhatWouldCorruptTheFile)
{
  QTemporaryDir D;
  TAviStreamInfo Info;
  Info.Scale = 0;
  EXPECT_THROW(TAviWriter(D.filePath("a.avi"), Info), EAviFileError);
  Info.Scale = 50;
  Info.Handler = AviFourCC("XVID");
  EXPECT_THROW(TAviWriter(D.filePath("b.avi"), Info), EAviFileError);
  Info.Handler = 0;
  TAviWriter W(D.filePath("c.avi"), Info);
  W.SetFormat(16, 12);
  EXPECT_THROW(W.AddFrame(TestFrame(8, 8, 0)), EAviFileError);
  W.MaxRiffSize = 224 + (16 * 12 * 4 + 8) + 8 + 16;
  W.AddFrame(TestFrame(16, 12, 0));
  EXPECT_THROW(W.AddFrame(TestFrame(16, 12, 1)), EAviFileError);
  W.Finish();
  TAviReader R;
  ASSERT_EQ(R.OpenFile(D.filePath("c.avi")), aorOk);
  EXPECT_EQ(R.FrameCount(), 1);
}

TEST(AviFile, DamagedFilesAreRefused)
{
  QTemporaryDir D;
  const QByteArray Good = WriteVideo(D, 0, 2);
  const auto Patched = [&](int Pos, uint32_t V) {
    QByteArray B = Good;
    for (int I = 0; I < 4; ++I)
      B[Pos + I] = char(V >> (8 * I) & 0xFF);
    return B;
  };
  struct Case {
    const char* What;
    QByteArray Data;
    TAviOpenResult Result;
    int Frames;
  } Cases[] = {
      {"empty", QByteArray(), aorBadFormat, 0},
      {"not RIFF", QByteArray("MPEG file of some kind"), aorBadFormat, 0},
      {"headers cut", Good.left(150), aorNoVideo, 0},
      {"huge header list", Patched(16, 0xFFFFFFF0), aorOk, 2},
      {"huge frame size", Patched(224 + 4, 0xFFFFFFF0), aorOk, 2},
      {"other codec", Patched(164 + 8 + 16, AviFourCC("DIVX")), aorUnsupported, 0},
      {"16-bit pixels", Patched(164 + 8 + 12, 0x00100001), aorUnsupported, 0},
      {"huge width", Patched(164 + 8 + 4, 0x7FFFFFFF), aorBadFormat, 0},
      {"index pointing outside", Patched(int(Good.size()) - 8, 0x7FFFFFF0), aorOk, 1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    TAviReader R;
    EXPECT_EQ(R.Open(K.Data), K.Result);
    if (K.Result == aorOk) {
      EXPECT_EQ(R.FrameCount(), K.Frames);
    }
  }
  // A frame cut by the file's end is listed but cannot be read.
  TAviReader R;
  ASSERT_EQ(R.Open(Good.left(224 + 8 + 16 * 12 * 4 + 8 + 100)), aorOk);
  ASSERT_EQ(R.FrameCount(), 2);
  QImage F;
  EXPECT_TRUE(R.ReadFrame(0, F));
  EXPECT_FALSE(R.ReadFrame(1, F));
}

TEST(AviFile, ACompressedFrameIsBoundByTheStreamsFrameSize)
{
  // The JPEG's own frame header declares 248 x 64272 pixels (under the
  // pixel limit) in a stream of 16 x 12: decoding it would take seconds
  // and hundreds of megabytes for one frame of a small video.
  QTemporaryDir D;
  const QByteArray Good = WriteVideo(D, AviFourCC("MJPG"), 1);
  const int Sof = int(Good.indexOf(QByteArray("\xFF\xC0", 2)));
  ASSERT_GT(Sof, 0);
  // Marker, length (2), precision (1), then height and width, big-endian.
  ASSERT_EQ(uint8_t(Good[Sof + 5]) << 8 | uint8_t(Good[Sof + 6]), 12);
  ASSERT_EQ(uint8_t(Good[Sof + 7]) << 8 | uint8_t(Good[Sof + 8]), 16);
  const auto WithSize = [&](int W, int H) {
    QByteArray B = Good;
    B[Sof + 5] = char(H >> 8);
    B[Sof + 6] = char(H & 0xFF);
    B[Sof + 7] = char(W >> 8);
    B[Sof + 8] = char(W & 0xFF);
    return B;
  };
  const struct {
    int W, H;
    bool Read;
  } Cases[] = {{16, 12, true}, {248, 64272, false}, {17, 12, false}, {16, 13, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::to_string(C.W) + " x " + std::to_string(C.H));
    TAviReader R;
    ASSERT_EQ(R.Open(WithSize(C.W, C.H)), aorOk);
    QImage F;
    EXPECT_EQ(R.ReadFrame(0, F), C.Read);
    EXPECT_EQ(F.isNull(), !C.Read);
  }
}

// A video takes the old file's place only when finished: until then the
// old file reads as it was, and a video the disk cuts short (files may
// grow to a third of it) is reported by the frame that did not fit and by
// Finish, and leaves the old file and nothing beside it.
TEST(AviFile, AVideoReplacesTheOldFileOnlyWhenFinishedWhole)
{
  QTemporaryDir D;
  const QString Name = D.filePath("v.avi");
  const QByteArray Old = "the old video";
  TAviStreamInfo Info;
  Info.Width = 64;
  Info.Height = 48;
  const auto Record = [&] {
    TAviWriter W(Name, Info);
    W.SetFormat(64, 48);
    try {
      for (int I = 0; I < 10; ++I)
        W.AddFrame(TestFrame(64, 48, I));
    } catch (const EAviFileError&) {
      // As the video tool does: the recording is stopped.
      W.Finish();
      throw;
    }
    W.Finish();
  };
  WriteBytes(Name, Old);
  {
    TAviWriter W(Name, Info);
    W.SetFormat(64, 48);
    W.AddFrame(TestFrame(64, 48, 0));
    EXPECT_EQ(FileBytes(Name), Old) << "a video being written is not yet the file";
  }
  const QByteArray Whole = FileBytes(Name);
  TAviReader R;
  ASSERT_EQ(R.Open(Whole), aorOk);
  EXPECT_EQ(R.FrameCount(), 1);

  WriteBytes(Name, Old);
  const TLimitedSave Cut = RunWithFileSizeLimit(10 * 64 * 48 * 4 / 3, Record);
  ASSERT_TRUE(Cut.Ended) << "the recording hung or died";
  EXPECT_TRUE(Cut.Raised) << "a cut video reported as saved";
  EXPECT_EQ(FileBytes(Name), Old);
  EXPECT_EQ(QDir(D.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("v.avi")});
}

// A video is gone back in to put its counts in place: a pipe or a device
// cannot take it, and is refused at once (a pipe nobody reads, too,
// instead of waiting for a reader for ever), as is a place no file can go.
TEST(AviFile, PlacesThatCannotTakeAVideoAreRefusedAtOnce)
{
  QTemporaryDir D;
  const QString Fifo = D.filePath("fifo.avi");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  const struct {
    QString Name;
    TPipeReader Reader;
  } Cases[] = {
      {Fifo, TPipeReader::None},
      {Fifo, TPipeReader::ReadsAll},
      {QStringLiteral("/dev/null"), TPipeReader::None},
      {D.path(), TPipeReader::None},
      {D.filePath("no/v.avi"), TPipeReader::None},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name.toStdString() + (C.Reader == TPipeReader::None ? "" : ", read"));
    uint32_t Code = 0;
    const TBoundedSave R = RunBoundedSave(C.Name, C.Reader, [&] {
      try {
        TAviWriter W(C.Name, TAviStreamInfo{});
      } catch (const EAviFileError& E) {
        Code = E.Code;
      }
    });
    EXPECT_FALSE(R.Rescued) << "the writer hung";
    EXPECT_EQ(Code, AviErrFileOpen);
    EXPECT_TRUE(R.Received.isEmpty());
  }
}
