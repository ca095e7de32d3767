/*
 * Runs a fade in two halves: timer steps set the frame's colour and transparency, and the chart's
 * after-draw event blends and paints that frame. Start arms the timer, DoTimer advances the
 * progress and invalidates the chart, and ChartEvent captures the fresh picture before covering
 * it. The two halves may run on different threads, so the bitmaps and the frame's settings are
 * shared under IFrameLock.
 */
#include "chart/tools/FaderTool.h"

#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/DrawnChartPicture.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "platform/Timer.h"

#include <QImage>

#include <algorithm>

namespace {

const TEnumInfo FaderStyleInfo("TFaderStyle", {"fsFadeIn", "fsFadeOut"});

using TFaderToolPub = TFaderTool;

[[maybe_unused]] const TClassInfo& FaderToolClass = PublishClass<TFaderToolPub>(
    "TFaderTool", "TZuzCustomTool",
    {
        PropColor("Color", &TFaderToolPub::Color, &TFaderToolPub::SetColor, clBlack),
        PropInt("InitialDelay", &TFaderToolPub::InitialDelay, &TFaderToolPub::SetInitialDelay, 100),
        PropBool("ParentColor", &TFaderToolPub::ParentColor, &TFaderToolPub::SetParentColor, false),
        PropFloat("Speed", &TFaderToolPub::Speed, &TFaderToolPub::SetSpeed, 3.0),
        PropEnum("Style", &TFaderToolPub::Style, &TFaderToolPub::SetStyle, FaderStyleInfo, fsFadeIn),
        PropEvent("OnStop", &TFaderToolPub::OnStop),
    });

} // namespace

TFaderTool::TFaderTool(TComponent* AOwner) : TZuzCustomTool(AOwner) {}

TFaderTool::~TFaderTool() = default;

String TFaderTool::ClassName() const { return QStringLiteral("TFaderTool"); }
String TFaderTool::Description() const { return ZuzMsg_Fader; }
String TFaderTool::LongDescription() const { return ZuzMsg_FaderDesc; }
String TFaderTool::GetEditorClass() const { return QStringLiteral("TFaderEditor"); }

void TFaderTool::Assign(TPersistent* Source)
{
  // Progress, bitmaps and OnStop are not copied, so a running fade in either tool goes on as it
  // was.
  if (auto* T = dynamic_cast<TFaderTool*>(Source)) {
    FColor = T->FColor;
    FDelay = T->FDelay;
    FParentColor = T->FParentColor;
    FSpeed = T->FSpeed;
    FStyle = T->FStyle;
  }
  TZuzCustomTool::Assign(Source);
}

void TFaderTool::Start()
{
  if (!ITimer) {
    ITimer = std::make_unique<TTimer>(nullptr);
    ITimer->SetEnabled(false);
    ITimer->OnTimer = [this](TObject*) { DoTimer(); };
  }
  ITransp = 0;
  IInitial = true;
  // Together with IInitial, an interval of 1 tells DoTimer that this is the first tick, before the
  // pause.
  ITimer->SetInterval(1);
  ITimer->SetEnabled(true);
}

void TFaderTool::Stop()
{
  if (ITimer)
    ITimer->SetEnabled(false);
  if (OnStop)
    OnStop(this);
}

void TFaderTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  TCustomAxisPanel* Chart = ParentChart();
  if (AEvent != cteAfterDraw || !Chart)
    return;
  // Held to the end, so that a timer step cannot replace the bitmaps or settings while the frame
  // is blended and drawn.
  const std::lock_guard Lock(IFrameLock);
  // The chart as this drawing made it, wherever it went, is the picture
  // the fade blends from now on.
  if (QImage Drawn = DrawnChartPicture(Chart); !Drawn.isNull()) {
    if (!ISource)
      ISource = std::make_unique<TBitmap>();
    // Captured before the frame is drawn below; the other way round, each fade step would blend an
    // already faded picture.
    ISource->SetImage(Drawn);
  }
  if (!IShowing || !ISource)
    return;
  Blend();
  const TRect R = Chart->ChartBounds();
  Chart->InternalCanvas()->Draw(R.Left, R.Top, IDest.get());
  // The frame of the last step stays until the chart is drawn again.
  if (IEnded)
    IShowing = false;
}

void TFaderTool::Blend()
{
  if (!IDest || IDest->Width() != ISource->Width() || IDest->Height() != ISource->Height()) {
    IDest = std::make_unique<TBitmap>();
    IDest->SetPixelFormat(pf24bit);
    ZuzSetBitmapSize(IDest.get(), ISource->Width(), ISource->Height());
  }
  // The bitmap is reused while the size stays the same, so the colour must first cover the
  // previous frame.
  IDest->Canvas()->Brush()->SetColor(IFill);
  IDest->Canvas()->FillRect(TRect{0, 0, IDest->Width(), IDest->Height()});
  ZuzBlendBitmaps(IShown, ISource.get(), IDest.get(), TPoint{0, 0});
}

void TFaderTool::DoTimer()
{
  // Off while the step runs and switched on again at the end, so ticks do not pile up when a step
  // takes long.
  ITimer->SetEnabled(false);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  TWinControl* Parent = Chart->Parent();
  {
    const std::lock_guard Lock(IFrameLock);
    IFill = FParentColor && Parent ? Parent->Color() : FColor;
    // With the default speed of 3, a fade in shows 100, 97, 94 and so on down to 1, then 0,
    // because the progress is capped at 100.
    IShown = FStyle == fsFadeIn ? 100 - ITransp : ITransp;
    IShowing = true;
    IEnded = ITransp >= 100;
    // The chart's last drawing is the source; the next one draws the frame
    // over itself, blended from what it drew.
    if (!ISource) {
      auto* C = dynamic_cast<TZuzCanvas3D*>(Chart->InternalCanvas());
      TBitmap* Buffer = C ? C->Bitmap() : nullptr;
      if (Buffer && !Buffer->Empty()) {
        ISource = std::make_unique<TBitmap>();
        ISource->Assign(Buffer);
      }
    }
    // Without a source yet, the drawing requested below captures one and blends it itself, as
    // IShowing is already set.
    if (ISource)
      Blend();
  }
  // Called after the lock is released: ChartEvent takes the same non-recursive mutex, and a
  // drawing made at once on this thread would deadlock.
  Chart->Invalidate();
  if (IEnded) {
    Stop();
    return;
  }
  ITransp = std::min(100.0, ITransp + FSpeed);
  if (IInitial) {
    // The first tick swaps the interval for the delay, and the second ends the pause and returns
    // to 1. The minimum of 1 keeps a negative delay from turning into a huge unsigned interval.
    if (ITimer->Interval() == 1)
      ITimer->SetInterval(static_cast<uint32_t>(std::max(FDelay, 1)));
    else {
      IInitial = false;
      ITimer->SetInterval(1);
    }
  }
  ITimer->SetEnabled(true);
}
