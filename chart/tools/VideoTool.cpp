#include "chart/tools/VideoTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/DrawnChartPicture.h"
#include "platform/AviFile.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QImage>
#include <QtCore/qscopeguard.h>

namespace {

using TVideoToolPub = TVideoTool;

[[maybe_unused]] const TClassInfo& VideoToolClass = PublishClass<TVideoToolPub>(
    "TVideoTool", "TZuzCustomTool",
    {
        PropStr("Compression", &TVideoToolPub::Compression, &TVideoToolPub::SetCompression),
        PropInt("CompressionQuality", &TVideoToolPub::CompressionQuality, &TVideoToolPub::SetCompressionQuality, 8000),
        PropStr("FileName", &TVideoToolPub::FileName, &TVideoToolPub::SetFileName),
        PropInt("FrameDuration", &TVideoToolPub::FrameDuration, &TVideoToolPub::SetFrameDuration, 50),
        PropEvent("OnNewFrame", &TVideoToolPub::OnNewFrame),
        PropEvent("OnStart", &TVideoToolPub::OnStart),
        PropEvent("OnStop", &TVideoToolPub::OnStop),
    });

// The one compressor of our AVI writer, and the largest frame side JPEG
// can describe.
const char* const VideoMjpgLine = "MJPG Motion JPEG";
constexpr int32_t VideoJpegMaxSide = 65500;

} // namespace

void AviCheck(uint32_t Code)
{
  if (Code != 0)
    throw Exception(QStringLiteral("AVI Error: ") + IntToHex(Code, 8));
}

TVideoTool::TVideoTool(TComponent* AOwner) : TZuzCustomTool(AOwner) {}

TVideoTool::~TVideoTool()
{
  if (FRecording) {
    try {
      StopRecording();
    } catch (const std::exception&) {
      // Nobody is left to tell; the file is closed and OnStop has run all
      // the same.
    }
  }
}

String TVideoTool::ClassName() const { return QStringLiteral("TVideoTool"); }
String TVideoTool::Description() const { return ZuzMsg_VideoTool; }
String TVideoTool::LongDescription() const { return ZuzMsg_VideoToolDesc; }
String TVideoTool::GetEditorClass() const { return QStringLiteral("TVideoToolEditor"); }

void TVideoTool::SetFrameDuration(int32_t Value)
{
  if (Value <= 0)
    throw EArgumentOutOfRangeException(QStringLiteral("FrameDuration must be above 0 ms: ") + QString::number(Value));
  FFrameDuration = Value;
}

void TVideoTool::GetCompressors(TStringList* List)
{
  List->Clear();
  List->Add(ZuzMsg_NoCompression);
  TCustomAxisPanel* Chart = ParentChart();
  const int32_t W = Chart ? Chart->Width() : 1;
  const int32_t H = Chart ? Chart->Height() : 1;
  if (W >= 1 && H >= 1 && W <= VideoJpegMaxSide && H <= VideoJpegMaxSide)
    List->Add(QString::fromLatin1(VideoMjpgLine));
}

void TVideoTool::ShowCompressorOptions(TObject*) {}

void TVideoTool::SetCompression(const String& Value)
{
  if (Value.isEmpty() || Value == ZuzMsg_NoCompression) {
    FCompression.clear();
    return;
  }
  FCompression = Value;
  TStringList Lines;
  GetCompressors(&Lines);
  for (int32_t I = 1; I < Lines.Count(); ++I)
    if (Lines.Strings(I).left(4).compare(Value, Qt::CaseInsensitive) == 0)
      return;
  throw Exception(QStringLiteral("No compressor for ") + Value + QStringLiteral(" available"));
}

void TVideoTool::StartRecording(const String& AFileName)
{
  FFileName = AFileName;
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  if (FRecording)
    StopRecording();
  TAviStreamInfo Info;
  Info.Rate = 1000;
  Info.Scale = static_cast<uint32_t>(FFrameDuration);
  Info.Handler = FCompression.isEmpty() ? 0 : AviFourCC("MJPG");
  Info.Quality = FQuality;
  Info.Width = Chart->Width();
  Info.Height = Chart->Height();
  try {
    FWriter = std::make_unique<TAviWriter>(FFileName, Info);
  } catch (const EAviFileError& E) {
    AviCheck(E.Code);
  }
  FCount = 0;
  FRecording = true;
  if (OnStart)
    OnStart(this);
}

void TVideoTool::Clean()
{
  std::unique_ptr<TAviWriter> W = std::move(FWriter);
  if (!W)
    return;
  try {
    W->Finish();
  } catch (const EAviFileError& E) {
    AviCheck(E.Code);
  }
}

void TVideoTool::StopRecording()
{
  const auto Stopped = [this] {
    FRecording = false;
    if (OnStop)
      OnStop(this);
  };
  try {
    Clean();
  } catch (...) {
    Stopped();
    throw;
  }
  Stopped();
}

void TVideoTool::AddFrame(TBitmap* ABitmap)
{
  if (!FWriter)
    AviCheck(AviErrFileWrite);
  QImage Frame = ABitmap->ImageData() ? *ABitmap->ImageData() : QImage();
  if (Frame.isNull())
    throw Exception(QStringLiteral("Failed to retrieve bitmap header and pixels. Error: 0"));
  if (FCount == 0) {
    FFrameWidth = Frame.width();
    FFrameHeight = Frame.height();
    FWriter->SetFormat(FFrameWidth, FFrameHeight);
  } else if (Frame.width() != FFrameWidth || Frame.height() != FFrameHeight) {
    // A chart resized while recording: every frame of the stream has the
    // first one's size, or the file is corrupt.
    Frame = Frame.scaled(FFrameWidth, FFrameHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  try {
    FWriter->AddFrame(Frame);
  } catch (const EAviFileError& E) {
    AviCheck(E.Code);
  }
  ++FCount;
  if (!OnNewFrame)
    return;
  // A chart drawn on a thread of its own (a graph window's painter) records
  // there; the frame handler, which may reach anything of the program, runs
  // on the main thread when it next pumps.
  if (IsMainThread())
    OnNewFrame(this);
  else
    TThread::Queue([this, Alive = std::weak_ptr<bool>(IAlive)] {
      if (!Alive.expired() && OnNewFrame)
        OnNewFrame(this);
    });
}

void TVideoTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  TCustomAxisPanel* Chart = ParentChart();
  // A picture made by drawing the chart again must not record itself.
  if (!FRecording || AEvent != cteAfterDraw || !Chart || IInsideFrame)
    return;
  IInsideFrame = true;
  const auto Leave = qScopeGuard([this] { IInsideFrame = false; });
  TCanvas3D* C = Chart->InternalCanvas();
  const TRect R = Chart->ChartBounds();
  auto B = std::make_unique<TBitmap>();
  // The frame is the picture this drawing has just made, wherever it went.
  if (QImage Drawn = DrawnChartPicture(Chart); !Drawn.isNull())
    B->SetImage(Drawn);
  else if (!C->RenderToBitmap(B.get(), R))
    B = Chart->ZuzCreateBitmap(Chart->Color(), R, pfDevice, 0);
  try {
    AddFrame(B.get());
  } catch (...) {
    try {
      StopRecording();
    } catch (const std::exception&) {
      // The frame's error is the one to report.
    }
    throw;
  }
}
