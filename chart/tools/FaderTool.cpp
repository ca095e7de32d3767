#include "chart/tools/FaderTool.h"

#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "platform/Timer.h"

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
  // A new drawing is the picture the next step fades.
  if (AEvent == cteAfterDraw)
    ISource.reset();
}

void TFaderTool::DoTimer()
{
  ITimer->SetEnabled(false);
  TCustomAxisPanel* Chart = ParentChart();
  auto* C = Chart ? dynamic_cast<TZuzCanvas3D*>(Chart->InternalCanvas()) : nullptr;
  TBitmap* Image = C ? C->Bitmap() : nullptr;
  // Without the chart's finished image there is nothing to fade.
  if (!Image || Image->Empty())
    return;
  // The blend goes into the chart's image on screen, so the chart as drawn
  // is kept aside as the source of every step until it is drawn again.
  if (!ISource || ISource->Width() != Image->Width() || ISource->Height() != Image->Height()) {
    ISource = std::make_unique<TBitmap>();
    ISource->Assign(Image);
  }
  if (!IDest || IDest->Width() != ISource->Width() || IDest->Height() != ISource->Height()) {
    IDest = std::make_unique<TBitmap>();
    IDest->SetPixelFormat(pf24bit);
    ZuzSetBitmapSize(IDest.get(), ISource->Width(), ISource->Height());
  }
  TWinControl* Parent = Chart->Parent();
  const TColor Fill = FParentColor && Parent ? Parent->Color() : FColor;
  IDest->Canvas()->Brush()->SetColor(Fill);
  IDest->Canvas()->FillRect(TRect{0, 0, IDest->Width(), IDest->Height()});
  const double T = FStyle == fsFadeIn ? 100 - ITransp : ITransp;
  ZuzBlendBitmaps(T, ISource.get(), IDest.get(), TPoint{0, 0});
  Image->Canvas()->Draw(0, 0, IDest.get());
  // Shown as the chart's image is shown, without drawing the chart again.
  Chart->TCustomPanelNoCaption::Invalidate();
  if (ITransp >= 100) {
    Stop();
    return;
  }
  ITransp = std::min(100.0, ITransp + FSpeed);
  if (IInitial) {
    if (ITimer->Interval() == 1)
      ITimer->SetInterval(static_cast<uint32_t>(std::max(FDelay, 1)));
    else {
      IInitial = false;
      ITimer->SetInterval(1);
    }
  }
  ITimer->SetEnabled(true);
}
