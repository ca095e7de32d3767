#include "chart/tools/CustomLegendTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/ControlPicture.h"
#include "platform/Grids.h"
#include "platform/Published.h"

namespace {

[[maybe_unused]] const TClassInfo& CustomLegendToolClass =
    PublishClass<TCustomLegendTool>("TCustomLegendTool", "TRectangleTool");

} // namespace

TCustomLegendTool::TCustomLegendTool(TComponent* AOwner) : TRectangleTool(AOwner)
{
  FGrid = new TStringGrid(this);
  FGrid->SetFixedCols(0);
  FGrid->SetFixedRows(0);
  FGrid->SetOptions(FGrid->Options() & ~(GridOptionBit(goDrawFocusSelected) | GridOptionBit(goEditing)));
  FGrid->SetSelection(TGridRect{-1, -1, -1, -1});
  FGrid->SetColCount(0);
  FGrid->SetRowCount(0);
  FGrid->SetScrollBars(ssNone);
  FGrid->SetBorderStyle(bsNone);
  // No margins is this box's default: the margins a text box usually
  // starts with are then a value of the user's, written to a chart file.
  TMargins* M = Shape()->Margins();
  M->SetDefaultHoriz(0);
  M->SetDefaultVert(0);
}

TCustomLegendTool::~TCustomLegendTool()
{
  if (FGrid && FGrid->Owner() != this)
    FGrid->RemoveFreeNotification(this);
  // An own grid goes with the tool's components.
}

String TCustomLegendTool::ClassName() const { return QStringLiteral("TCustomLegendTool"); }
String TCustomLegendTool::Description() const { return ZuzMsg_CustomLegendTool; }
String TCustomLegendTool::LongDescription() const { return ZuzMsg_CustomLegendToolDesc; }
String TCustomLegendTool::GetEditorClass() const { return QStringLiteral("TCustomLegendToolEditor"); }

void TCustomLegendTool::Assign(TPersistent* Source) { TRectangleTool::Assign(Source); }

void TCustomLegendTool::SetGrid(TStringGrid* Value)
{
  if (Value == FGrid)
    return;
  if (FGrid) {
    if (FGrid->Owner() == this)
      delete FGrid;
    else
      FGrid->RemoveFreeNotification(this);
  }
  FGrid = Value;
  if (FGrid && FGrid->Owner() != this)
    FGrid->FreeNotification(this);
}

void TCustomLegendTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TRectangleTool::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FGrid)
    FGrid = nullptr;
}

bool TCustomLegendTool::GridIsEmpty() const
{
  // The platform's grid keeps at least one column and one row: the grid
  // with no rows and no columns is that one cell, holding no text and not
  // drawn by the application. A larger grid is the application's even with
  // blank cells (its lines, or cells it draws itself), and is painted.
  return FGrid->ColCount() <= 1 && FGrid->RowCount() <= 1 && FGrid->Cells(0, 0).isEmpty() && !FGrid->OnDrawCell;
}

void TCustomLegendTool::DoDrawText(TCustomAxisPanel* AChart)
{
  TRectangleTool::DoDrawText(AChart);
  // A grid set to nil or freed elsewhere leaves the plain rectangle.
  if (!AChart || !FGrid)
    return;
  TTextShape* S = Shape();
  const int32_t W = S->Frame()->Visible() ? S->Frame()->Width() : 0;
  TMargins* M = S->Margins();
  M->Calculate(S->Width(), S->Height(), S->Font()->Size());
  const int32_t GridW = S->Width() - M->HorizSize() - W;
  const int32_t GridH = S->Height() - M->VertSize() - W;
  if (GridW <= 0 || GridH <= 0 || GridIsEmpty())
    return;
  FGrid->SetBounds(0, 0, GridW, GridH);
  FGrid->SetVisible(false);
  FGrid->SetColor(S->Color());
  FGrid->Font()->Assign(S->Font());
  PaintControlTo(FGrid, AChart->InternalCanvas()->ReferenceCanvas(), Left() + M->ILast.Left + W / 2,
                 Top() + M->ILast.Top + W / 2);
}
