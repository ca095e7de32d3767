/*
 * Swaps the X and Z coordinates of a 3D grid series on request and draws nothing itself. The
 * series is borrowed, not owned: SetSeries registers the tool for the series' free notification,
 * and Notification drops the pointer when the series goes. Transpose builds the swapped points in
 * a temporary series and copies them back, so it works only while that pointer is set.
 */
#include "chart/tools/GridTransposeTool.h"

#include "chart/core/ChartValueList.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/surface/Custom3DGridSeries.h"
#include "platform/Published.h"

#include <memory>

namespace {

[[maybe_unused]] const TClassInfo& GridTransposeToolClass =
    PublishClass<TGridTransposeTool>("TGridTransposeTool", "TZuzCustomTool",
                                     {
                                         PropObj("Series", &TGridTransposeTool::Series, &TGridTransposeTool::SetSeries),
                                     });

} // namespace

// Goes through SetSeries so that the series drops its free notification and keeps no pointer to a
// destroyed tool.
TGridTransposeTool::~TGridTransposeTool() { SetSeries(nullptr); }

String TGridTransposeTool::ClassName() const { return QStringLiteral("TGridTransposeTool"); }
String TGridTransposeTool::Description() const { return ZuzMsg_GridTranspose; }
String TGridTransposeTool::LongDescription() const { return ZuzMsg_GridTranspDesc; }
String TGridTransposeTool::GetEditorClass() const { return QStringLiteral("TGridTransposeToolEdit"); }

void TGridTransposeTool::SetSeries(TCustom3DGridSeries* Value)
{
  if (FSeries == Value)
    return;
  if (FSeries)
    FSeries->RemoveFreeNotification(this);
  FSeries = Value;
  if (FSeries)
    FSeries->FreeNotification(this);
}

void TGridTransposeTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomTool::Notification(AComponent, Operation);
  // Transposing a freed series would write into freed memory.
  if (Operation == opRemove && AComponent == FSeries)
    FSeries = nullptr;
}

void TGridTransposeTool::Transpose()
{
  if (!Active() || !FSeries)
    return;
  // The points are collected in a series of their own because X, Y and Z refer to the live lists,
  // which must stay unchanged until the loop ends. A point (1, 5, 3) is added as (3, 5, 1).
  const auto Swapped = std::make_unique<TCustom3DGridSeries>(nullptr);
  const TChartValueList& X = *FSeries->XValues();
  const TChartValueList& Y = *FSeries->YValues();
  const TChartValueList& Z = *FSeries->ZValues();
  for (int32_t I = 0; I < FSeries->Count(); ++I)
    Swapped->AddXYZ(Z[I], Y[I], X[I]);
  // Taking the values builds a default palette; the user's colours stay.
  const TCustom3DPalette Palette = FSeries->Palette();
  FSeries->AssignValues(Swapped.get());
  FSeries->SetPalette(Palette);
  // The grid's size follows the swapped points at once, not only at the
  // next drawing.
  FSeries->FillGridIndex();
}
