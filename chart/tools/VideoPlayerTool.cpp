/*
 * Decodes a video file on a timer and copies the decoded frames into a picture of the chart. Play
 * opens the reader, sets the frame counter and starts the timer; a tick then decodes one frame
 * into a bitmap the tool keeps, filters it, assigns it to the destination and moves the counter
 * on. The reader lives from Open to Finish, and reading a frame without it raises. The destination
 * is borrowed from the chart, so the tool that holds it is watched for being freed.
 */
#include "chart/tools/VideoPlayerTool.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartDrawnElsewhere.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/VideoTool.h"
#include "platform/AviFile.h"
#include "platform/Bitmap.h"
#include "platform/Published.h"
#include "platform/Timer.h"
#include "rtl/Exceptions.h"

namespace {

using TVideoPlayerPub = TVideoPlayerTool;

[[maybe_unused]] const TClassInfo& VideoPlayerToolClass = PublishClass<TVideoPlayerPub>(
    "TVideoPlayerTool", "TZuzCustomTool",
    {
        PropInt("Delay", &TVideoPlayerPub::Delay, &TVideoPlayerPub::SetDelay, 1),
        PropStr("FileName", &TVideoPlayerPub::FileName, &TVideoPlayerPub::SetFileName),
        PropObj("Filters", &TVideoPlayerPub::Filters, &TVideoPlayerPub::SetFilters).Stored(false),
        PropBool("Loop", &TVideoPlayerPub::Loop, &TVideoPlayerPub::SetLoop, false),
        PropEvent("OnFrame", &TVideoPlayerPub::OnFrame),
    });

} // namespace

TVideoPlayerTool::TVideoPlayerTool(TComponent* AOwner)
    : TZuzCustomTool(AOwner), FFilters(std::make_unique<TFilterItems>(this)), ITimer(std::make_unique<TTimer>(nullptr))
{
  ITimer->SetEnabled(false);
  ITimer->SetInterval(1);
  ITimer->OnTimer = [this](TObject*) { TimerEvent(); };
}

TVideoPlayerTool::~TVideoPlayerTool()
{
  // Ticks end before the reader goes, since a tick without a reader raises in GetFrame.
  ITimer->SetEnabled(false);
  Finish();
}

String TVideoPlayerTool::ClassName() const { return QStringLiteral("TVideoPlayerTool"); }
String TVideoPlayerTool::Description() const { return ZuzMsg_VideoPlayerTool; }
String TVideoPlayerTool::LongDescription() const { return ZuzMsg_VideoPlayerToolDesc; }
String TVideoPlayerTool::GetEditorClass() const { return QStringLiteral("TVideoPlayerEditor"); }

void TVideoPlayerTool::SetDelay(int32_t Value)
{
  FDelay = Value;
  // FDelay keeps the value as given, but the timer gets no negative one: -5 cast straight to
  // unsigned would be a wait of 4294967291 ms.
  ITimer->SetInterval(static_cast<uint32_t>(std::max(Value, 0)));
}

void TVideoPlayerTool::SetFilters(TFilterItems* Value) { FFilters->Assign(Value); }

TPicture* TVideoPlayerTool::Destination()
{
  if (FPicture)
    return FPicture;
  TCustomAxisPanel* Chart = ParentChart();
  return Chart ? Chart->BackImage() : nullptr;
}

void TVideoPlayerTool::SetPicture(TPicture* Value)
{
  if (FPicture == Value)
    return;
  if (FPicture)
    FPicture->Assign(nullptr);
  FPicture = Value;
  WatchPictureHolder();
}

void TVideoPlayerTool::WatchPictureHolder()
{
  // The old holder is let go first, so that a later picture is not forgotten when a tool it has
  // nothing to do with is freed.
  if (IPictureHolder)
    RemoveFreeNotification(IPictureHolder);
  IPictureHolder = nullptr;
  TCustomAxisPanel* Chart = ParentChart();
  if (!FPicture || !Chart)
    return;
  for (TZuzCustomTool* T : Chart->Tools().Items()) {
    const auto* A = dynamic_cast<TAnnotationTool*>(T);
    const auto* I = dynamic_cast<TChartImageTool*>(T);
    if ((A && A->Shape()->Brush()->Image() == FPicture) || (I && I->Picture() == FPicture)) {
      IPictureHolder = T;
      FreeNotification(T);
      return;
    }
  }
}

void TVideoPlayerTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomTool::Notification(AComponent, Operation);
  // The picture went with its tool: the next frame would be written into
  // freed memory.
  if (Operation == opRemove && AComponent && AComponent == IPictureHolder) {
    IPictureHolder = nullptr;
    FPicture = nullptr;
  }
}

void TVideoPlayerTool::SetActive(bool Value)
{
  // The base class goes first because the choice below reads Active() after the change.
  TZuzCustomTool::SetActive(Value);
  if (TPicture* P = Destination())
    P->Assign(Active() ? IBitmap.get() : nullptr);
}

void TVideoPlayerTool::Open()
{
  // The reader stays local until the file has opened, so an exception leaves IStream as it was.
  auto Reader = std::make_unique<TAviReader>();
  switch (Reader->OpenFile(FFileName)) {
  case aorOk:
    break;
  case aorFileOpen:
    AviCheck(AviErrFileOpen);
    break;
  case aorBadFormat:
    AviCheck(AviErrBadFormat);
    break;
  case aorNoVideo:
    AviCheck(AviErrNoData);
    break;
  case aorUnsupported:
    throw Exception(QStringLiteral("Error GetFrameOpen AVI file stream"));
  }
  IStream = std::move(Reader);
}

void TVideoPlayerTool::Finish() { IStream.reset(); }

int32_t TVideoPlayerTool::StartFrame() const { return IStream ? static_cast<int32_t>(IStream->Start()) : -1; }

// The last frame is included: a stream that starts at 5 with 10 frames ends at 14.
int32_t TVideoPlayerTool::EndFrame() const { return IStream ? StartFrame() + IStream->FrameCount() - 1 : StartFrame(); }

void TVideoPlayerTool::Play()
{
  if (IPaused) {
    ITimer->SetEnabled(true);
    return;
  }
  if (IPlaying)
    return;
  // Open may raise, so it comes before the state changes: after a failure the tool is not playing
  // and the timer has not been started.
  Open();
  ICount = StartFrame();
  IPlaying = true;
  ITimer->SetEnabled(true);
  IEndFrame = EndFrame();
}

void TVideoPlayerTool::Pause()
{
  ITimer->SetEnabled(false);
  IPaused = true;
}

void TVideoPlayerTool::Stop()
{
  if (!IPlaying)
    return;
  ITimer->SetEnabled(false);
  Finish();
  IPlaying = false;
  IPaused = false;
}

void TVideoPlayerTool::GetFrame(int32_t Index, TBitmap* ABitmap)
{
  QImage Frame;
  // Frame numbers count from the stream's start; the reader's from 0.
  if (!IStream || !IStream->ReadFrame(Index - StartFrame(), Frame)) {
    ITimer->SetEnabled(false);
    throw Exception(QStringLiteral("Error GetFrame AVI file stream"));
  }
  // The filters work in place on a freshly decoded frame, so their effect does not build up from
  // tick to tick.
  ABitmap->SetImage(Frame);
  FFilters->ApplyTo(ABitmap);
}

void TVideoPlayerTool::TimerEvent()
{
  if (!IBitmap)
    IBitmap = std::make_unique<TBitmap>();
  // Decoding touches just the tool's own bitmap, so it can run before the wait for the chart.
  GetFrame(ICount, IBitmap.get());
  // The pictures are the chart's: not written while another thread draws it.
  WaitChartDrawnElsewhere(ParentChart());
  if (FPicture) {
    FPicture->Assign(IBitmap.get());
  } else if (TCustomAxisPanel* Chart = ParentChart()) {
    Chart->BackImage()->Assign(IBitmap.get());
    // The back gradient would hide a back image drawn over the whole panel.
    if (!Chart->BackImage()->Inside() && Chart->Gradient()->Visible())
      Chart->Gradient()->SetVisible(false);
  }
  // The handler runs before the counter moves, so Position() is still the frame just shown. A
  // handler that sets position 10 gets frame 11 next, unless 10 is the last frame.
  if (OnFrame)
    OnFrame(this);
  // With start 0 and 3 frames IEndFrame is 2: the ticks show 0, 1 and 2, and the tick that showed
  // 2 goes back to 0 or stops.
  if (ICount != IEndFrame)
    ++ICount;
  else if (FLoop)
    ICount = StartFrame();
  else
    Stop();
}
