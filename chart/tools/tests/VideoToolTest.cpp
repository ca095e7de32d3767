// The video tools against real programs: files the recording tool writes
// are read by ffprobe (frames, rate, size, codec) and decoded by ffmpeg into
// the chart's pictures; files ffmpeg writes play in the player. Recording
// only after complete drawings, a resized chart, a refused frame duration,
// the size limit, and the player's play, pause, loop and stop sequences on
// the test's clock.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/BackImage.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/core/TextShape.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/VideoTool.h"
#include "platform/AviFile.h"
#include "platform/Bitmap.h"
#include "platform/ManualClock.h"
#include "platform/Messages.h"
#include "platform/Timer.h"
#include "platform/tests/ExternalTool.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "chart/series/PointSeries.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct TProbe {
  int Frames = 0;
  QString Rate;
  int Width = 0, Height = 0;
  QString Codec;
};

TProbe Probe(const QString& File)
{
  TProbe P;
  const QString Out = RunTool(QStringLiteral("ffprobe"),
                              {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                               "stream=nb_read_frames,r_frame_rate,width,height,codec_name", "-of", "json", File});
  const QJsonObject S = QJsonDocument::fromJson(Out.toUtf8()).object()["streams"].toArray().at(0).toObject();
  P.Frames = S["nb_read_frames"].toString().toInt();
  P.Rate = S["r_frame_rate"].toString();
  P.Width = S["width"].toInt();
  P.Height = S["height"].toInt();
  P.Codec = S["codec_name"].toString();
  return P;
}

// The frames ffmpeg decodes from File, as 24-bit pictures of W x H.
std::vector<QImage> Decode(const QString& File, int W, int H)
{
  QTemporaryDir D;
  const QString Raw = D.filePath("frames.rgb");
  RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", File, "-f", "rawvideo", "-pix_fmt", "rgb24", Raw});
  QFile F(Raw);
  std::vector<QImage> Frames;
  if (!F.open(QIODevice::ReadOnly))
    return Frames;
  const QByteArray All = F.readAll();
  const qsizetype One = qsizetype(W) * H * 3;
  for (qsizetype At = 0; One > 0 && At + One <= All.size(); At += One)
    Frames.push_back(QImage(reinterpret_cast<const uchar*>(All.constData() + At), W, H, W * 3, QImage::Format_RGB888)
                         .convertToFormat(QImage::Format_RGB32));
  return Frames;
}

// Pixels differing by more than Tolerance in a channel.
int Differences(const QImage& A, const QImage& B, int Tolerance)
{
  if (A.size() != B.size())
    return A.width() * A.height() + 1;
  int N = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      N += std::abs(qRed(P) - qRed(Q)) > Tolerance || std::abs(qGreen(P) - qGreen(Q)) > Tolerance ||
           std::abs(qBlue(P) - qBlue(Q)) > Tolerance;
    }
  return N;
}

struct TRecordedChart {
  QTemporaryDir Dir;
  TPointSeries* Series = nullptr;
  std::unique_ptr<TImageTChart> Chart = ToolGoldenChart(false, false, &Series);
  TVideoTool* Video;
  std::vector<QImage> Drawn;
  TRecordedChart()
  {
    Video = new TVideoTool(Chart.get());
    Video->SetParentChart(Chart.get());
  }
  QString File(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
  void DrawFrames(int N)
  {
    for (int I = 0; I < N; ++I) {
      if (I > 0)
        Series->AddXY(10 + I, 40.0 * I);
      Chart->Draw();
      Drawn.push_back(Chart->Image.convertToFormat(QImage::Format_RGB32));
    }
  }
};

} // namespace

TEST(VideoTool, EveryCompleteDrawingIsAFrameFfmpegReads)
{
  struct Case {
    const char* Compression;
    const char* Codec;
    int Tolerance;
    int MaxDiff;
  } Cases[] = {{"", "rawvideo", 0, 0}, {"MJPG", "mjpeg", 40, 400}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Codec);
    TRecordedChart R;
    R.Video->SetCompression(QString::fromLatin1(K.Compression));
    int Started = 0, Stopped = 0, New = 0;
    R.Video->OnStart = [&](TObject*) { ++Started; };
    R.Video->OnStop = [&](TObject*) { ++Stopped; };
    R.Video->OnNewFrame = [&](TObject*) { ++New; };
    const QString File = R.File("chart.avi");
    R.Video->StartRecording(File);
    EXPECT_TRUE(R.Video->IsRecording());
    R.DrawFrames(3);
    // Other drawing steps add nothing.
    R.Video->ChartEvent(cteBeforeDraw);
    R.Video->ChartEvent(cteAfterDrawSeries);
    EXPECT_EQ(R.Video->FrameCount(), 3);
    R.Video->StopRecording();
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Stopped, 1);
    EXPECT_EQ(New, 3);
    const TProbe P = Probe(File);
    EXPECT_EQ(P.Frames, 3);
    EXPECT_EQ(P.Rate, QStringLiteral("20/1"));
    EXPECT_EQ(P.Width, ToolGoldenWidth);
    EXPECT_EQ(P.Height, ToolGoldenHeight);
    EXPECT_EQ(P.Codec, QString::fromLatin1(K.Codec));
    const std::vector<QImage> Frames = Decode(File, ToolGoldenWidth, ToolGoldenHeight);
    ASSERT_EQ(Frames.size(), 3u);
    for (size_t I = 0; I < 3; ++I) {
      SCOPED_TRACE(I);
      EXPECT_LE(Differences(Frames[I], R.Drawn[I], K.Tolerance), K.MaxDiff);
    }
    EXPECT_NE(Frames[0], Frames[1]);
  }
}

TEST(VideoTool, AResizedChartKeepsTheStreamsFrameSize)
{
  TRecordedChart R;
  const QString File = R.File("resized.avi");
  R.Video->StartRecording(File);
  R.DrawFrames(1);
  R.Chart->SetBounds(0, 0, 200, 150);
  // The canvas paints into the image: it lets go before the image is
  // replaced, and takes the new one.
  R.Chart->Canvas()->Release();
  R.Chart->Image = QImage(200, 150, QImage::Format_RGB32);
  R.Chart->Canvas()->BindImage(&R.Chart->Image);
  R.Chart->Draw();
  R.Video->StopRecording();
  const TProbe P = Probe(File);
  EXPECT_EQ(P.Frames, 2);
  EXPECT_EQ(P.Width, ToolGoldenWidth);
  EXPECT_EQ(Decode(File, ToolGoldenWidth, ToolGoldenHeight).size(), 2u);
}

TEST(VideoTool, RefusesWhatWouldBreakTheFile)
{
  TRecordedChart R;
  EXPECT_THROW(R.Video->SetFrameDuration(0), EArgumentOutOfRangeException);
  EXPECT_THROW(R.Video->SetFrameDuration(-5), EArgumentOutOfRangeException);
  EXPECT_EQ(R.Video->FrameDuration(), 50);
  try {
    R.Video->SetCompression(QStringLiteral("XVID"));
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("No compressor for XVID available"));
  }
  TStringList L;
  R.Video->GetCompressors(&L);
  ASSERT_GE(L.Count(), 2);
  EXPECT_EQ(L.Strings(0), QStringLiteral("No Compression"));
  EXPECT_EQ(L.Strings(1).left(5), QStringLiteral("MJPG "));
  // A folder that does not exist.
  try {
    R.Video->StartRecording(R.File("no/such/folder.avi"));
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("AVI Error: 8004406D"));
  }
  EXPECT_FALSE(R.Video->IsRecording());
  // Without a chart only the name is kept.
  TVideoTool Alone(nullptr);
  Alone.StartRecording(R.File("alone.avi"));
  EXPECT_EQ(Alone.FileName(), R.File("alone.avi"));
  EXPECT_FALSE(Alone.IsRecording());
  EXPECT_FALSE(QFile::exists(R.File("alone.avi")));
}

TEST(VideoTool, TheSizeLimitStopsTheRecordingWithAFinishedFile)
{
  TRecordedChart R;
  const QString File = R.File("limit.avi");
  R.Video->StartRecording(File);
  const int64_t Frame = int64_t(ToolGoldenWidth) * ToolGoldenHeight * 4 + 8;
  R.Video->Writer()->MaxRiffSize = 224 + 2 * Frame + 8 + 16 * 3 - 1;
  R.DrawFrames(2);
  EXPECT_THROW(R.Chart->Draw(), Exception);
  EXPECT_FALSE(R.Video->IsRecording());
  EXPECT_EQ(Probe(File).Frames, 2);
}

TEST(VideoTool, FreeingTheToolFinishesTheFile)
{
  QTemporaryDir D;
  const QString File = D.filePath("freed.avi");
  int Stopped = 0;
  {
    auto C = ToolGoldenChart(false, false);
    auto* V = new TVideoTool(C.get());
    V->SetParentChart(C.get());
    V->OnStop = [&Stopped](TObject*) { ++Stopped; };
    V->StartRecording(File);
    C->Draw();
    C->Draw();
  }
  EXPECT_EQ(Probe(File).Frames, 2);
  // Freeing the tool stops the recording as StopRecording does.
  EXPECT_EQ(Stopped, 1);
}

// --- player -----------------------------------------------------------------------------

namespace {

// A video of Count frames of W x H, frame i filled with grey level 40 * i
// and a white square at (i * 4, 2), written by ffmpeg from raw pictures.
QString FfmpegVideo(const QTemporaryDir& D, const char* Codec, int Count, int W, int H)
{
  QByteArray Raw;
  for (int I = 0; I < Count; ++I) {
    QImage F(W, H, QImage::Format_RGB888);
    F.fill(QColor(40 * I, 40 * I, 40 * I));
    for (int Y = 2; Y < 8; ++Y)
      for (int X = I * 4; X < I * 4 + 6; ++X)
        F.setPixelColor(X, Y, Qt::white);
    for (int Y = 0; Y < H; ++Y)
      Raw.append(reinterpret_cast<const char*>(F.constScanLine(Y)), W * 3);
  }
  const QString In = D.filePath("in.rgb");
  QFile F(In);
  F.open(QIODevice::WriteOnly);
  F.write(Raw);
  F.close();
  const QString Out = D.filePath(QStringLiteral("ffmpeg_%1.avi").arg(QString::fromLatin1(Codec)));
  QStringList Args = {
      "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", QStringLiteral("%1x%2").arg(W).arg(H),
      "-r", "10",    "-i", In};
  if (QByteArray(Codec) == "mjpeg")
    Args << "-c:v"
         << "mjpeg"
         << "-q:v"
         << "2"
         << "-pix_fmt"
         << "yuvj444p";
  else if (QByteArray(Codec) == "bgr24")
    Args << "-c:v"
         << "rawvideo"
         << "-pix_fmt"
         << "bgr24";
  else
    Args << "-c:v"
         << "rawvideo"
         << "-pix_fmt"
         << "bgra";
  Args << Out;
  RunTool(QStringLiteral("ffmpeg"), Args);
  return Out;
}

struct TPlayerChart {
  TManualClock Clock;
  std::unique_ptr<TImageTChart> Chart = ToolGoldenEmptyChart(false, false);
  TVideoPlayerTool* Player;
  int Frames = 0;
  TPlayerChart()
  {
    Player = new TVideoPlayerTool(Chart.get());
    Player->SetParentChart(Chart.get());
    Player->OnFrame = [this](TObject*) { ++Frames; };
  }
  int Grey() const { return qRed(Player->FrameBitmap()->ImageData()->pixel(30, 20)); }
};

} // namespace

TEST(VideoPlayerTool, PlaysWhatFfmpegWritesFrameByFrame)
{
  // 46 pixels of 3 bytes: rows padded to 4-byte bounds.
  for (const char* Codec : {"rawvideo", "bgr24", "mjpeg"}) {
    SCOPED_TRACE(Codec);
    QTemporaryDir D;
    TPlayerChart P;
    P.Player->SetFileName(FfmpegVideo(D, Codec, 4, 46, 32));
    P.Player->Play();
    EXPECT_TRUE(P.Player->Playing());
    EXPECT_EQ(P.Player->StartFrame(), 0);
    EXPECT_EQ(P.Player->EndFrame(), 3);
    for (int I = 0; I < 4; ++I) {
      SCOPED_TRACE(I);
      P.Clock.Advance(1);
      EXPECT_NEAR(P.Grey(), 40 * I, 3);
      // The white square moves: the picture is not upside down.
      EXPECT_GT(qRed(P.Player->FrameBitmap()->ImageData()->pixel(I * 4 + 2, 4)), 240);
      EXPECT_EQ(P.Chart->BackImage()->Bitmap()->Width(), 46);
    }
    // Without Loop the last frame stays after the stop.
    EXPECT_FALSE(P.Player->Playing());
    EXPECT_EQ(P.Frames, 4);
    P.Clock.Advance(10);
    EXPECT_EQ(P.Frames, 4);
    EXPECT_NEAR(qRed(P.Chart->BackImage()->Bitmap()->ImageData()->pixel(30, 20)), 120, 3);
  }
}

TEST(VideoPlayerTool, PausesLoopsAndStops)
{
  QTemporaryDir D;
  TPlayerChart P;
  P.Player->SetFileName(FfmpegVideo(D, "rawvideo", 3, 32, 24));
  P.Player->SetLoop(true);
  P.Player->SetDelay(5);
  P.Player->Play();
  P.Clock.Advance(5);
  EXPECT_EQ(P.Frames, 1);
  P.Player->Pause();
  P.Clock.Advance(50);
  EXPECT_EQ(P.Frames, 1);
  // Play while paused continues from the current frame; Play while playing
  // does nothing.
  P.Player->Play();
  P.Player->Play();
  P.Clock.Advance(5);
  EXPECT_EQ(P.Frames, 2);
  EXPECT_NEAR(P.Grey(), 40, 3);
  P.Clock.Advance(5);
  P.Clock.Advance(5);
  EXPECT_NEAR(P.Grey(), 0, 3);
  EXPECT_TRUE(P.Player->Playing());
  P.Player->Stop();
  EXPECT_FALSE(P.Player->Playing());
  EXPECT_FALSE(P.Player->Paused());
  P.Clock.Advance(50);
  EXPECT_EQ(P.Frames, 4);
}

TEST(VideoPlayerTool, FiltersEveryFrameAndFillsAnyPicture)
{
  QTemporaryDir D;
  TPlayerChart P;
  P.Player->SetFileName(FfmpegVideo(D, "rawvideo", 2, 32, 24));
  P.Player->Filters()->Add(ClassInfoFor<TInvertFilter>());
  TPicture Other;
  TPicture Second;
  P.Player->SetPicture(&Other);
  P.Player->Play();
  P.Clock.Advance(1);
  ASSERT_NE(Other.Bitmap(), nullptr);
  EXPECT_EQ(qRed(Other.Bitmap()->ImageData()->pixel(30, 20)), 255);
  // Another picture empties the previous one.
  P.Player->SetPicture(&Second);
  EXPECT_EQ(Other.Graphic(), nullptr);
  P.Player->SetActive(false);
  EXPECT_EQ(Second.Graphic(), nullptr);
}

TEST(VideoPlayerTool, APictureOfAFreedToolIsForgotten)
{
  TPlayerChart P;
  auto* Note = new TAnnotationTool(P.Chart.get());
  Note->SetParentChart(P.Chart.get());
  auto* Image = new TChartImageTool(P.Chart.get());
  Image->SetParentChart(P.Chart.get());
  const struct {
    const char* Name;
    TZuzCustomTool* Holder;
    TPicture* Picture;
  } Cases[] = {
      {"annotation", Note, Note->Shape()->Brush()->Image()},
      {"image tool", Image, Image->Picture()},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    P.Player->SetPicture(C.Picture);
    ASSERT_EQ(P.Player->Picture(), C.Picture);
    delete C.Holder;
    // Back to the chart's back image; choosing another picture no longer
    // empties the freed one.
    EXPECT_EQ(P.Player->Picture(), nullptr);
    TPicture Other;
    P.Player->SetPicture(&Other);
    P.Player->SetPicture(nullptr);
  }
}

TEST(VideoPlayerTool, RefusesWhatItCannotPlay)
{
  QTemporaryDir D;
  const auto Write = [&](const char* Name, const QByteArray& Data) {
    QFile F(D.filePath(QString::fromLatin1(Name)));
    F.open(QIODevice::WriteOnly);
    F.write(Data);
    return F.fileName();
  };
  const QString Mpeg = D.filePath("clip.mpg");
  RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=32x24:rate=25", "-frames:v", "3",
                                     "-c:v", "mpeg1video", Mpeg});
  const QString Mpeg4Avi = D.filePath("mpeg4.avi");
  RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=32x24:rate=10", "-frames:v", "3",
                                     "-c:v", "mpeg4", Mpeg4Avi});
  QFile Good(FfmpegVideo(D, "rawvideo", 3, 32, 24));
  Good.open(QIODevice::ReadOnly);
  const QByteArray Whole = Good.readAll();
  struct Case {
    QString File;
    const char* Message;
  } Cases[] = {
      {D.filePath("missing.avi"), "AVI Error: 8004406D"},
      {Mpeg, "AVI Error: 80044066"},
      {Write("text.avi", "RIFF\x04\x00\x00\x00WAVE"), "AVI Error: 80044066"},
      {Write("headers.avi", Whole.left(100)), "AVI Error: 8004406F"},
      {Mpeg4Avi, "Error GetFrameOpen AVI file stream"},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.File.toStdString());
    TPlayerChart P;
    P.Player->SetFileName(K.File);
    try {
      P.Player->Play();
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), QString::fromLatin1(K.Message));
    }
    EXPECT_FALSE(P.Player->Playing());
  }
  // Cut inside the last frame: the frames before it play, that one fails.
  TPlayerChart P;
  P.Player->SetFileName(Write("cut.avi", Whole.left(Whole.size() - 2000)));
  P.Player->Play();
  const int32_t Last = P.Player->EndFrame();
  TBitmap Frame;
  EXPECT_NO_THROW(P.Player->GetFrame(Last - 1, &Frame));
  try {
    P.Player->GetFrame(Last, &Frame);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Error GetFrame AVI file stream"));
  }
  // Played, the frame stops the timer; the error goes to the application.
  P.Player->SetPosition(Last);
  P.Player->Timer()->SetEnabled(true);
  P.Clock.Advance(1);
  EXPECT_FALSE(P.Player->Timer()->Enabled());
  EXPECT_TRUE(P.Player->Playing());
}

TEST(VideoTool, StartingAgainFinishesTheFirstFile)
{
  TRecordedChart R;
  R.Video->StartRecording(R.File("first.avi"));
  R.DrawFrames(2);
  R.Video->StartRecording(R.File("second.avi"));
  EXPECT_EQ(R.Video->FrameCount(), 0);
  R.DrawFrames(1);
  R.Video->StopRecording();
  EXPECT_EQ(Probe(R.File("first.avi")).Frames, 2);
  EXPECT_EQ(Probe(R.File("second.avi")).Frames, 1);
}

TEST(VideoTool, AnUnbufferedChartRecordsOneFramePerDrawing)
{
  TRecordedChart R;
  R.Chart->SetBufferedDisplay(false);
  R.Video->StartRecording(R.File("unbuffered.avi"));
  R.DrawFrames(2);
  EXPECT_EQ(R.Video->FrameCount(), 2);
  R.Video->StopRecording();
  const std::vector<QImage> Frames = Decode(R.File("unbuffered.avi"), ToolGoldenWidth, ToolGoldenHeight);
  ASSERT_EQ(Frames.size(), 2u);
  EXPECT_LE(Differences(Frames[1], R.Drawn[1], 0), 0);
}

// A chart shown in a window is recorded as it is painted there, and as it
// is drawn into a picture of its own (as the program's graph windows have
// it drawn away from the window), on the GDI and the GDI+ canvas: every
// drawing is one frame of the window's size, holding the chart's pixels.
// A chart drawn on a thread of its own (as the graph windows have it drawn)
// records its frames there; the frame handler runs on the main thread when
// it next pumps, and not at all for a tool freed before that.
TEST(VideoTool, TheFrameHandlerRunsOnTheMainThread)
{
  TRecordedChart R;
  std::vector<std::thread::id> Threads;
  R.Video->OnNewFrame = [&Threads](TObject*) { Threads.push_back(std::this_thread::get_id()); };
  R.Video->StartRecording(R.File("thread.avi"));
  const auto DrawElsewhere = [&R] { std::thread([&R] { R.Chart->Draw(); }).join(); };
  DrawElsewhere();
  EXPECT_EQ(R.Video->FrameCount(), 1);
  ProcessPendingMessages();
  ASSERT_EQ(Threads.size(), 1u);
  EXPECT_EQ(Threads[0], std::this_thread::get_id());
  DrawElsewhere();
  EXPECT_EQ(R.Video->FrameCount(), 2);
  delete R.Video;
  ProcessPendingMessages();
  EXPECT_EQ(Threads.size(), 1u);
}

TEST(VideoTool, AChartShownOnScreenIsRecorded)
{
  for (const bool GDIPlus : {false, true}) {
    SCOPED_TRACE(GDIPlus ? "GDI+" : "GDI");
    TToolFormChart F(GDIPlus);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("shown.avi"));
    auto* Video = new TVideoTool(F.Chart);
    Video->SetParentChart(F.Chart);
    Video->StartRecording(File);
    const int32_t W = F.Chart->Width(), H = F.Chart->Height();
    std::vector<QImage> Pictures;
    // Each state twice: painted in the window, then drawn into a picture.
    for (int State = 0; State < 2; ++State) {
      if (State > 0)
        F.Points->AddXY(11, 5);
      F.Chart->Invalidate();
      ASSERT_NO_THROW(F.Paint());
      QImage Into;
      ASSERT_NO_THROW(Into = F.DrawnAway());
      Pictures.push_back(Into);
    }
    EXPECT_TRUE(Video->IsRecording());
    EXPECT_EQ(Video->FrameCount(), 4);
    Video->StopRecording();
    const TProbe P = Probe(File);
    EXPECT_EQ(P.Frames, 4);
    EXPECT_EQ(P.Width, W);
    EXPECT_EQ(P.Height, H);
    EXPECT_EQ(P.Codec, QStringLiteral("rawvideo"));
    const std::vector<QImage> Frames = Decode(File, W, H);
    ASSERT_EQ(Frames.size(), 4u);
    for (size_t I = 0; I < 4; ++I) {
      SCOPED_TRACE(I);
      EXPECT_EQ(Differences(Frames[I], Pictures[I / 2], 0), 0);
    }
    EXPECT_NE(Frames[0], Frames[2]);
  }
}

// The stream as other programs read it: one frame lasts FrameDuration
// milliseconds (1000 / 30 = 100/3 frames a second), uncompressed frames
// are 32 bits a pixel, and every frame is a key frame, compressed or not.
TEST(VideoTool, FramesLastTheirDurationAndAreAllKeyFrames)
{
  struct Case {
    const char* Compression;
    // Blue, green, red and a fourth byte: 32 bits.
    const char* PixelFormat;
  } Cases[] = {{"", "bgra"}, {"MJPG", nullptr}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Compression);
    TRecordedChart R;
    R.Video->SetCompression(QString::fromLatin1(K.Compression));
    R.Video->SetFrameDuration(30);
    const QString File = R.File("timed.avi");
    R.Video->StartRecording(File);
    R.DrawFrames(3);
    R.Video->StopRecording();
    EXPECT_EQ(Probe(File).Rate, QStringLiteral("100/3"));
    const QString Out = RunTool(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                            "stream=pix_fmt:frame=key_frame", "-of", "json", File});
    const QJsonObject J = QJsonDocument::fromJson(Out.toUtf8()).object();
    const QJsonArray Frames = J["frames"].toArray();
    ASSERT_EQ(Frames.size(), 3) << Out.toStdString();
    for (const QJsonValue F : Frames)
      EXPECT_EQ(F.toObject()["key_frame"].toInt(), 1);
    if (K.PixelFormat) {
      const QJsonObject S = J["streams"].toArray().at(0).toObject();
      EXPECT_EQ(S["pix_fmt"].toString(), QString::fromLatin1(K.PixelFormat));
    }
  }
}

// Played into the chart's back image, a frame hides the back gradient that
// would cover an image drawn over the whole panel, and leaves it for an
// image drawn inside the walls. Switched off and on again, the tool empties
// its picture and puts the frame shown back.
TEST(VideoPlayerTool, TheBackImageHidesTheBackGradientOnlyOverThePanel)
{
  QTemporaryDir D;
  const QString File = FfmpegVideo(D, "rawvideo", 2, 32, 24);
  for (const bool Inside : {false, true}) {
    SCOPED_TRACE(Inside);
    TPlayerChart P;
    P.Chart->Gradient()->SetVisible(true);
    P.Chart->BackImage()->SetInside(Inside);
    P.Player->SetFileName(File);
    P.Player->Play();
    P.Clock.Advance(1);
    ASSERT_NE(P.Chart->BackImage()->Bitmap(), nullptr);
    EXPECT_EQ(P.Chart->Gradient()->Visible(), Inside);
    P.Player->SetActive(false);
    EXPECT_EQ(P.Chart->BackImage()->Graphic(), nullptr);
    P.Player->SetActive(true);
    ASSERT_NE(P.Chart->BackImage()->Bitmap(), nullptr);
    EXPECT_EQ(*P.Chart->BackImage()->Bitmap()->ImageData(), *P.Player->FrameBitmap()->ImageData());
  }
}
