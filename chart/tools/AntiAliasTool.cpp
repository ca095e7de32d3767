#include "chart/tools/AntiAliasTool.h"

#include "chart/canvas/CanvasMessages.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Filer.h"
#include "platform/Published.h"

namespace {

using TAntiAliasToolPub = TAntiAliasTool;

[[maybe_unused]] const TClassInfo& AntiAliasToolClass = PublishClass<TAntiAliasToolPub>(
    "TAntiAliasTool", "TZuzCustomTool",
    {
        PropBool("AntiAlias", &TAntiAliasToolPub::AntiAlias, &TAntiAliasToolPub::SetAntiAlias, true),
        // Streamed as "FilterItems" instead.
        PropObj("Filters", &TAntiAliasToolPub::Filters, &TAntiAliasToolPub::SetFilters).Stored(false),
    });

} // namespace

// --- TAntiAliasCanvas ------------------------------------------------------------------

TAntiAliasCanvas::TAntiAliasCanvas() = default;

TAntiAliasCanvas::~TAntiAliasCanvas()
{
  if (ITool && ITool->FCanvas == this)
    ITool->FCanvas = nullptr;
}

String TAntiAliasCanvas::ClassName() const { return QStringLiteral("TAntiAliasCanvas"); }
String TAntiAliasCanvas::Description() { return ZuzMsg_AntiAlias; }
String TAntiAliasCanvas::EditorClass() { return QStringLiteral("TAntiAliasEditor"); }

void TAntiAliasCanvas::SetAlias(TAntiAlias Value)
{
  if (FAlias == Value)
    return;
  FAlias = Value;
  SetAnti(Value == aaYes);
}

void RegisterAntiAliasCanvas()
{
  RegisterCanvasClass(QStringLiteral("TAntiAliasCanvas"),
                      []() -> std::unique_ptr<TCanvas3D> { return std::make_unique<TAntiAliasCanvas>(); });
}

void UnregisterAntiAliasCanvas() { UnregisterCanvasClass(QStringLiteral("TAntiAliasCanvas")); }

// --- TAntiAliasTool --------------------------------------------------------------------

TAntiAliasTool::TAntiAliasTool(TComponent* AOwner)
    : TZuzCustomTool(AOwner), FFilters(std::make_unique<TFilterItems>(this))
{
  SetAntiAlias(true);
}

TAntiAliasTool::~TAntiAliasTool()
{
  // A canvas the chart draws with stays the chart's; it only forgets us.
  if (FCanvas)
    FCanvas->ITool = nullptr;
}

String TAntiAliasTool::ClassName() const { return QStringLiteral("TAntiAliasTool"); }
String TAntiAliasTool::Description() const { return ZuzMsg_AntiAlias; }
String TAntiAliasTool::LongDescription() const { return ZuzMsg_AntiAliasDesc; }
String TAntiAliasTool::GetEditorClass() const { return QStringLiteral("TAntiAliasEditor"); }

void TAntiAliasTool::DefineProperties(TFiler* Filer)
{
  TZuzCustomTool::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("FilterItems"), [this](TReader& R) { ReadFilters(R, FFilters.get()); },
      [this](TWriter& W) { WriteFilters(W, FFilters.get()); }, FFilters->Count() > 0);
}

bool TAntiAliasTool::AntiAlias() const { return FCanvas && FCanvas->Alias() == aaYes; }

void TAntiAliasTool::SetAntiAlias(bool Value)
{
  if (!FCanvas) {
    FOwnCanvas = std::make_unique<TAntiAliasCanvas>();
    FOwnCanvas->ITool = this;
    FCanvas = FOwnCanvas.get();
  }
  FCanvas->SetAlias(Value ? aaYes : aaNo);
  CheckParentCanvas();
}

void TAntiAliasTool::CheckParentCanvas()
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Active() || !Chart || !FCanvas || Chart->InternalCanvas() == FCanvas)
    return;
  // The chart takes the canvas over; a canvas the tool no longer holds (an
  // earlier chart kept it) is made anew with the same smoothing.
  if (!FOwnCanvas) {
    const TAntiAlias Alias = FCanvas->Alias();
    FCanvas->ITool = nullptr;
    FOwnCanvas = std::make_unique<TAntiAliasCanvas>();
    FOwnCanvas->ITool = this;
    FOwnCanvas->SetAlias(Alias);
    FCanvas = FOwnCanvas.get();
  }
  Chart->SetInternalCanvas(std::move(FOwnCanvas));
}

void TAntiAliasTool::SetActive(bool Value)
{
  TZuzCustomTool::SetActive(Value);
  SetAntiAlias(Active());
}

void TAntiAliasTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomTool::SetParentChart(Value);
  CheckParentCanvas();
}

void TAntiAliasTool::SetFilters(TFilterItems* Value) { FFilters->Assign(Value); }

TBitmap* TAntiAliasTool::Bitmap() const
{
  TCustomAxisPanel* Chart = ParentChart();
  auto* C = Chart ? dynamic_cast<TZuzCanvas3D*>(Chart->InternalCanvas()) : nullptr;
  return C ? C->Bitmap() : nullptr;
}

void TAntiAliasTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  if (AEvent != cteAfterDraw || FFilters->Count() == 0)
    return;
  if (TBitmap* B = Bitmap())
    FFilters->ApplyTo(B);
}
