/*
 * Keeps a surface series in its water fall mode and adds a gallery entry without the lines. The
 * constructor switches the mode on and Assign restores it after a copy; drawing is left to the
 * base class.
 */
#include "chart/series/surface/WaterFallSeries.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"

namespace {
using WaterPub = TWaterFallSeries;
[[maybe_unused]] const TClassInfo& WaterFallSeriesClass =
    PublishClass<WaterPub>("TWaterFallSeries", "TSurfaceSeries",
                           {
                               PropBool("WaterFall", &WaterPub::WaterFall, &WaterPub::SetWaterFall, true),
                               PropObj("WaterLines", &WaterPub::WaterLines, &WaterPub::SetWaterLines),
                           });
} // namespace

TWaterFallSeries::TWaterFallSeries(TComponent* AOwner) : TSurfaceSeries(AOwner)
{
  SetWaterFall(true);
  SetHideCells(false);
}

String TWaterFallSeries::ClassName() const { return QStringLiteral("TWaterFallSeries"); }

String TWaterFallSeries::GetEditorClass() const { return QStringLiteral("TWaterFallEditor"); }

void TWaterFallSeries::Assign(TPersistent* Source)
{
  // The inherited copy comes first, so that a mode taken over from the source cannot outlast the
  // call below.
  TSurfaceSeries::Assign(Source);
  SetWaterFall(true);
}

void TWaterFallSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TSurfaceSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_NoLines);
}

void TWaterFallSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TWaterFallSeries*>(ASeries);
  // Index 6 is the entry CreateSubGallery appends after the inherited ones, so it must move if
  // their number changes. Other indexes go to the base class.
  if (S && Index == 6) {
    S->WaterLines()->SetVisible(false);
    return;
  }
  TSurfaceSeries::SetSubGallery(ASeries, Index);
}

void TWaterFallSeries::GalleryChanged3D(bool Is3D)
{
  TSurfaceSeries::GalleryChanged3D(Is3D);
  if (FParent)
    FParent->SetView3D(Is3D);
}
