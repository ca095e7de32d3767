#include "chart/gauges/ActivityGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

namespace {
using AG = TActivityGauge;
[[maybe_unused]] const TClassInfo& ActivityGaugeClass =
    PublishClass<AG>("TActivityGauge", "TDonutSeries",
                     {PropColor("BackColor", &AG::BackColor, &AG::SetBackColor, 0xC0C0C0),
                      // Written inside the gauge: a reference by name would
                      // leave the text behind on reading.
                      PropObj("CenterText", &AG::CenterText, nullptr).AsSubComponent()});
} // namespace

TActivityGauge::TActivityGauge(TComponent* AOwner) : TDonutSeries(AOwner)
{
  SetShowInLegend(false);
  GetCenterText();
}

TActivityGauge::~TActivityGauge() { delete FCenterText; }

void TActivityGauge::Notification(TComponent* AComponent, TOperation Operation)
{
  TDonutSeries::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FCenterText)
    FCenterText = nullptr;
  // A ring freed from the chart keeps its place in the list, empty, so
  // that the others stay at their chart positions.
  for (TDonutSeries*& Ring : FActivityValues)
    if (Ring == AComponent)
      Ring = nullptr;
}

void TActivityGauge::Loaded()
{
  TDonutSeries::Loaded();
  // Without its list a gauge read from a chart file would leave its rings
  // shown when switched off, and add a new first activity's points to the
  // ones it was read with.
  TCustomAxisPanel* C = ParentChart();
  if (!C || Count() == 0 || !FActivityValues.empty() || C->IndexOfSeries(this) != 0)
    return;
  FActivityValues.push_back(nullptr);
  for (int32_t I = 1; I < C->SeriesCount(); ++I)
    if (auto* Ring = dynamic_cast<TDonutSeries*>(C->GetSeries(I))) {
      FActivityValues.push_back(Ring);
      Ring->FreeNotification(this);
    } else
      break;
}

String TActivityGauge::ClassName() const { return QStringLiteral("TActivityGauge"); }

String TActivityGauge::GetEditorClass() const { return QStringLiteral("TActivityGaugeSeriesEditor"); }

void TActivityGauge::SetActive(bool Value)
{
  if (FHiddingSeries)
    return;
  TDonutSeries::SetActive(Value);
  if (FActivityValues.empty())
    return;
  FHiddingSeries = true;
  for (TDonutSeries* Ring : FActivityValues)
    if (Ring)
      Ring->SetActive(Active());
  FHiddingSeries = false;
}

void TActivityGauge::DoBeforeDrawChart()
{
  TDonutSeries::DoBeforeDrawChart();
  if (ParentChart())
    ParentChart()->SetView3D(false);
}

void TActivityGauge::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TActivityGauge*>(Source))
    SetBackColor(S->FBackColor);
  TDonutSeries::AssignFormatting(Source);
  if (DonutPercent() <= 0)
    SetDonutPercent(50);
}

void TActivityGauge::Clear()
{
  TDonutSeries::Clear();
  FActivityValues.clear();
  if (TCustomAxisPanel* C = ParentChart())
    for (int32_t N = C->SeriesCount() - 1; N > 0; --N)
      C->RemoveSeries(1);
}

void TActivityGauge::Delete(int32_t ValueIndex)
{
  if (ValueIndex < 0 || ValueIndex >= static_cast<int32_t>(FActivityValues.size()))
    throw EAssertionFailed(QStringLiteral("Activity index out of range"));
  FActivityValues.erase(FActivityValues.begin() + ValueIndex);
}

int32_t TActivityGauge::AddActivity(double Value, const String&, TColor Color)
{
  const auto Index = static_cast<int32_t>(FActivityValues.size());
  FActivityValues.push_back(nullptr);
  TDonutSeries* Ring = this;
  TCustomAxisPanel* C = ParentChart();
  if (Index > 0) {
    // The rings are the chart's; a gauge without a chart cannot hold them.
    if (!C) {
      FActivityValues.pop_back();
      throw EAssertionFailed(QStringLiteral("An activity gauge needs a chart for its rings"));
    }
    auto* New = new TDonutSeries(C);
    C->AddSeries(New);
    // The chart's series at the activity's place is its ring; a chart that
    // lost a ring under the gauge holds fewer, and the new series serves.
    Ring = Index < C->SeriesCount() ? dynamic_cast<TDonutSeries*>(C->GetSeries(Index)) : nullptr;
    if (!Ring)
      Ring = New;
    FActivityValues.back() = Ring;
    Ring->FreeNotification(this);
    Ring->SetShowInEditor(false);
    Ring->SetShowInLegend(false);
  }
  ConfigureActivity(Ring, Value, Index, Color);
  if (C)
    C->SetEnabled(false);
  return Index;
}

TDonutSeries* TActivityGauge::ConfigureActivity(TDonutSeries* Ring, double Value, int32_t, TColor Color)
{
  Ring->SetMultiPie(mpDisabled);
  Ring->Marks()->SetVisible(false);
  Ring->Pen()->SetWidth(3);
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return Ring;
  TZuzGradient* G = C->GradientIfAny();
  Ring->Pen()->SetColor(G && G->Visible() ? G->StartColor() : C->Color());
  Ring->Shadow()->SetVisible(false);
  Ring->Add(100 - Value, String(), clDefault);
  Ring->Add(Value, String(), clDefault);
  Ring->SetValueColor(0, FBackColor);
  TColor ValueColor = Color;
  if (Color == clDefault) {
    const auto Entry = static_cast<size_t>(C->SeriesCount() - 1);
    const TColorArray& Palette = C->ColorPalette.empty() ? ZuzColorPalette : C->ColorPalette;
    if (Entry < Palette.size())
      ValueColor = Palette[Entry];
  }
  Ring->SetValueColor(1, ValueColor);
  const auto N = static_cast<int32_t>(FActivityValues.size());
  if (N < 2)
    SetDonutPercent(50);
  else {
    const int32_t Step = 50 / N;
    for (int32_t I = 1; I < N; ++I)
      if (FActivityValues[static_cast<size_t>(I)])
        FActivityValues[static_cast<size_t>(I)]->SetDonutPercent(Step * I + 51);
  }
  return Ring;
}

void TActivityGauge::SetBackColor(TColor Value)
{
  FBackColor = Value;
  if (TCustomAxisPanel* C = ParentChart())
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      if (C->GetSeries(I)->Count() > 0)
        C->GetSeries(I)->SetValueColor(0, Value);
}

TAnnotationTool* TActivityGauge::GetCenterText()
{
  if (!FCenterText) {
    FCenterText = new TAnnotationTool(this);
    FCenterText->SetShowInEditor(false);
    // The gauge writes it; listed once more among the chart's tools, it
    // would come back as a second, stray text.
    FCenterText->DontSerialize = true;
    // The default a stream compares with: an opaque text must be written.
    FCenterText->Shape()->InitTransparent(true);
    FCenterText->SetPosition(ppCenter);
    FCenterText->Shape()->Font()->SetSize(20);
  }
  if (ParentChart())
    FCenterText->SetParentChart(ParentChart());
  return FCenterText;
}

int32_t TActivityGauge::AddSampleValues(int32_t NumValues, bool)
{
  if (NumValues > 5)
    return -1;
  const String* Names[] = {&ZuzMsg_PieSample1, &ZuzMsg_PieSample2, &ZuzMsg_PieSample3};
  int32_t Last = -1;
  for (int32_t K = 0; K < NumValues; ++K)
    Last = AddActivity(RandomValue(99) + 1, *Names[K % 3]);
  return Last;
}

void TActivityGauge::PrepareForGallery()
{
  FillSampleValues(3);
  if (ParentChart())
    ParentChart()->SetEnabled(true);
}
