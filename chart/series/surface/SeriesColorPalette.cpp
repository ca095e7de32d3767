/*
 * Forwards palette settings to an inner series that lives on an unpainted chart, so an owner of
 * another kind can colour by value. InitColors feeds that series two points spanning the owner's
 * range and lets its own pre-draw step prepare the palette. Repaint requests travel back from the
 * chart to the owner through a plain pointer.
 */
#include "chart/series/surface/SeriesColorPalette.h"

#include "chart/core/CustomChart.h"
#include "platform/Published.h"
#include "rtl/ScopeGuard.h"

namespace {
// A chart that is never painted: a repaint it is asked for goes to the
// series that owns the palette.
class TSpecialChart : public TCustomChart {
public:
  explicit TSpecialChart(TChartSeries* Link) : TCustomChart(nullptr), ILink(Link) {}
  String ClassName() const override { return QStringLiteral("TSpecialChart"); }
  void Invalidate() override
  {
    if (ILink)
      ILink->Repaint();
  }
  // Not owned and not cleared here, so the linked series must outlive this chart; null turns
  // Invalidate into a no-op.
  TChartSeries* ILink;
};

// A palette series with nothing added.
class TPaletteSeries : public TCustom3DPaletteSeries {
public:
  using TCustom3DPaletteSeries::TCustom3DPaletteSeries;
  String ClassName() const override { return QStringLiteral("TPaletteSeries"); }
};

using SCP = TSeriesColorPalette;
[[maybe_unused]] const TClassInfo& SeriesColorPaletteClass = PublishClass<SCP>(
    "TSeriesColorPalette", "TPersistent",
    {
        PropColor("EndColor", &SCP::EndColor, &SCP::SetEndColor, 0xFFFFFF),
        PropInt("LegendEvery", &SCP::LegendEvery, &SCP::SetLegendEvery, 1),
        PropColor("MidColor", &SCP::MidColor, &SCP::SetMidColor, clNone),
        PropFloat("PaletteMin", &SCP::PaletteMin, &SCP::SetPaletteMin),
        PropFloat("PaletteStep", &SCP::PaletteStep, &SCP::SetPaletteStep),
        PropInt("PaletteSteps", &SCP::PaletteSteps, &SCP::SetPaletteSteps, 32),
        PropEnum("PaletteStyle", &SCP::PaletteStyle, &SCP::SetPaletteStyle, ZuzPaletteStyleInfo(), psPale),
        PropColor("StartColor", &SCP::StartColor, &SCP::SetStartColor, 0x800000),
        PropBool("UseColorRange", &SCP::UseColorRange, &SCP::SetUseColorRange, true),
        PropBool("UsePalette", &SCP::UsePalette, &SCP::SetUsePalette, false),
        PropBool("UsePaletteMin", &SCP::UsePaletteMin, &SCP::SetUsePaletteMin, false),
    });
} // namespace

TSeriesColorPalette::TSeriesColorPalette(TChartSeries* AOwner)
    : IChart(std::make_unique<TSpecialChart>(AOwner)), Series(std::make_unique<TPaletteSeries>(nullptr))
{
  Series->SetParentChart(IChart.get());
}

TSeriesColorPalette::~TSeriesColorPalette()
{
  // Detaches while both objects are alive, so the series holds no pointer to the chart when either
  // is destroyed.
  Series->SetParentChart(nullptr);
  Series.reset();
  IChart.reset();
}

String TSeriesColorPalette::ClassName() const { return QStringLiteral("TSeriesColorPalette"); }

void TSeriesColorPalette::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSeriesColorPalette*>(Source)) {
    // Copies only the inner series; IChart keeps its link, so repaints still reach this palette's
    // own owner.
    Series->Assign(S->Series.get());
    return;
  }
  TPersistent::Assign(Source);
}

void TSeriesColorPalette::InitColors(TColor AColor, double AMin, double AMax)
{
  Series->BeginUpdate();
  // Balances BeginUpdate on every way out, exceptions included, and runs after DoBeforeDrawChart.
  const auto End = ScopeExit([this] { Series->EndUpdate(); });
  Series->Clear();
  // Only the Y values matter for the range: 10 and 50 give two points whose minimum is 10 and
  // maximum 50.
  Series->AddXYZ(0, AMin, 0);
  Series->AddXYZ(0, AMax, 0);
  Series->SetSeriesColor(AColor);
  Series->DoBeforeDrawChart();
}
