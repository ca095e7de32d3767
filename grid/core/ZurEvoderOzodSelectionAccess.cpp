// Reading what is selected, handed on to the grid's selection part
// (GridSelection.h); where a cell stands in the disjunct cell list, which
// the mouse and the keys also keep; and a picture of a selection for
// dragging it.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/GridSelection.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderDragButton.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/GraphicControls.h"
#include "platform/QtConvert.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

int32_t TZurEvoderOzod::SelectedCellIndex(int32_t ACol, int32_t ARow) const
{
  // A linear search that compares column and row together. The answer is the first match's
  // position in FSelectedCells as the list stands now, so it goes stale once an earlier entry is
  // taken out; -1 means the cell is not listed.
  const auto It = std::find(FSelectedCells.begin(), FSelectedCells.end(), TGridCoord{ACol, ARow});
  return It == FSelectedCells.end() ? -1 : static_cast<int32_t>(It - FSelectedCells.begin());
}

int32_t TZurEvoderOzod::SelectedCellsCount() { return FSelection->SelectedCellsCount(); }
TGridCoord TZurEvoderOzod::SelectedCell(int32_t Index) const { return FSelection->SelectedCell(Index); }
bool TZurEvoderOzod::SelectedCells(int32_t ACol, int32_t ARow) const { return FSelection->SelectedCells(ACol, ARow); }
void TZurEvoderOzod::SetSelectedCells(int32_t ACol, int32_t ARow, bool Value)
{
  FSelection->SetSelectedCells(ACol, ARow, Value);
}
void TZurEvoderOzod::ClearSelectedCells() { FSelection->ClearSelectedCells(); }
int32_t TZurEvoderOzod::SelectedColCount() { return FSelection->SelectedColCount(); }
int32_t TZurEvoderOzod::SelectedRowCount() { return FSelection->SelectedRowCount(); }
int32_t TZurEvoderOzod::SelectedRow(int32_t Index) { return FSelection->SelectedRow(Index); }

TNoActiveForm* TZurEvoderOzod::SelectionToForm(const TGridRect& ARect)
{
  // The whole grid is painted once into an off-screen image and the wanted part is cut out of it
  // afterwards. The lower bound of 1 keeps the image valid for a grid with no width or height.
  QImage Whole(std::max(1, Width()), std::max(1, Height()), QImage::Format_RGB32);
  Whole.fill(Qt::white);
  Canvas()->BindImage(&Whole);
  Paint();
  Canvas()->Release();
  // Whole is a local, so the canvas must let go of it before the method returns.
  Canvas()->BindImage(nullptr);

  TRect First = CellRect(ARect.Left, ARect.Top);
  TRect Second = CellRect(ARect.Right, ARect.Bottom);
  // The corners are put in order on screen, whatever order the cells came in. If the second cell
  // lies further left, the rectangles change places whole; after that only the vertical edges may
  // still need swapping.
  if (Second.Left < First.Left)
    std::swap(First, Second);
  if (Second.Bottom < First.Bottom) {
    std::swap(First.Top, Second.Top);
    std::swap(First.Bottom, Second.Bottom);
  }
  // Both edge pixels count: a left edge of 10 and a right edge of 109 make a width of 100.
  const int32_t W = std::max(1, Second.Right - First.Left + 1);
  const int32_t H = std::max(1, Second.Bottom - First.Top + 1);
  QImage Part(W, H, QImage::Format_RGB32);
  Part.fill(Qt::white);
  {
    QPainter P(&Part);
    P.drawImage(0, 0, Whole, First.Left + 1, First.Top + 1, W, H);
    const QColor Line(ToQColor(GridFixedLineColor()));
    P.setPen(Line);
    const TGridOptions O = Options();
    // The copy above starts one pixel inside the first cell, so the outer edge lines are drawn
    // anew when the rectangle begins at column 0 or row 0.
    if (ARect.Left == 0 && FixedCols() > 0 && (O & GridOptionBit(goFixedHorzLine)))
      P.drawLine(0, 0, 0, H - 1);
    if (ARect.Top == 0 && FixedRows() > 0 && (O & GridOptionBit(goFixedVertLine)))
      P.drawLine(0, 0, W - 1, 0);
  }

  auto* Form = new TNoActiveForm(this);
  Form->SetBorderStyle(bsNone);
  Form->SetFormStyle(fsStayOnTop);
  Form->SetBounds(0, 0, W, H);
  Form->SetClientWidth(W);
  Form->SetClientHeight(H);
  auto* Image = new TImage(Form);
  Image->SetParent(Form);
  Image->SetAlign(alClient);
  TBitmap Bitmap;
  Bitmap.SetImage(Part);
  Image->Picture()->SetGraphic(&Bitmap);
  // 192 out of 255 lets about a quarter of what lies behind show through.
  Form->SetAlphaBlendValue(192);
  return Form;
}
