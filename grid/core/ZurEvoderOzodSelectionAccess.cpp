// Reading what is selected: the rectangle, or the cells, rows and columns
// picked one by one; and a picture of a selection for dragging it.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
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
  const auto It = std::find(FSelectedCells.begin(), FSelectedCells.end(), TGridCoord{ACol, ARow});
  return It == FSelectedCells.end() ? -1 : static_cast<int32_t>(It - FSelectedCells.begin());
}

int32_t TZurEvoderOzod::SelectedCellsCount()
{
  if (FMouseActions->DisjunctCellSelect())
    return static_cast<int32_t>(FSelectedCells.size());
  FSelectedCells.clear();
  const TGridRect S = Selection();
  if (S.Left == S.Right && S.Top == S.Bottom) {
    FSelectedCells.push_back(TGridCoord{Col(), Row()});
  } else {
    // Each cell of the rectangle comes once: no look-up for one already in.
    for (int32_t C = std::min(S.Left, S.Right); C <= std::max(S.Left, S.Right); ++C)
      for (int32_t R = std::min(S.Top, S.Bottom); R <= std::max(S.Top, S.Bottom); ++R)
        FSelectedCells.push_back(TGridCoord{C, R});
  }
  return static_cast<int32_t>(FSelectedCells.size());
}

TGridCoord TZurEvoderOzod::SelectedCell(int32_t Index) const
{
  if (Index < 0 || Index >= static_cast<int32_t>(FSelectedCells.size()))
    return TGridCoord{-1, -1};
  return FSelectedCells[static_cast<size_t>(Index)];
}

bool TZurEvoderOzod::SelectedCells(int32_t ACol, int32_t ARow) const
{
  if (FMouseActions->DisjunctCellSelect())
    return SelectedCellIndex(ACol, ARow) >= 0;
  const TGridRect S = Selection();
  return ACol >= std::min(S.Left, S.Right) && ACol <= std::max(S.Left, S.Right) && ARow >= std::min(S.Top, S.Bottom) &&
         ARow <= std::max(S.Top, S.Bottom);
}

void TZurEvoderOzod::SetSelectedCells(int32_t ACol, int32_t ARow, bool Value)
{
  const int32_t I = SelectedCellIndex(ACol, ARow);
  if (Value && I < 0) {
    FSelectedCells.push_back(TGridCoord{ACol, ARow});
    RepaintCell(ACol, ARow);
  } else if (!Value && I >= 0) {
    FSelectedCells.erase(FSelectedCells.begin() + I);
    RepaintCell(ACol, ARow);
  }
}

void TZurEvoderOzod::ClearSelectedCells()
{
  SetSelection(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
  FSelectedCells.clear();
  Invalidate();
}

int32_t TZurEvoderOzod::SelectedColCount()
{
  if (FMouseActions->DisjunctColSelect())
    return ColSelectCount();
  const TGridRect S = Selection();
  if (IsMergedCell(S.Left, S.Top) && S.Right < S.Left + CellSpan(S.Left, S.Top).X)
    return CellSpan(S.Left, S.Top).X + 1;
  if (IsMergedCell(S.Right, S.Top))
    return std::abs(S.Left - S.Right) + CellSpan(S.Right, S.Top).X + 1;
  return std::abs(S.Left - S.Right) + 1;
}

int32_t TZurEvoderOzod::SelectedRowCount()
{
  if (FMouseActions->DisjunctRowSelect())
    return FSelectedRows->Count();
  if (IsSelectionHidden())
    return 0;
  TGridRect S = Selection();
  // Fixed footer rows are not data a selection can hold.
  if (FFixedFooters > 0 && !FFloatingFooter->Visible() && S.Bottom > RowCount() - FFixedFooters - 1)
    S.Bottom = RowCount() - FFixedFooters - 1;
  if (IsMergedCell(S.Left, S.Top) && S.Bottom < S.Top + CellSpan(S.Left, S.Top).Y)
    return CellSpan(S.Left, S.Top).Y + 1;
  if (IsMergedCell(S.Left, S.Bottom))
    return std::abs(S.Top - S.Bottom) + CellSpan(S.Left, S.Bottom).Y + 1;
  return std::abs(S.Top - S.Bottom) + 1;
}

int32_t TZurEvoderOzod::SelectedRow(int32_t Index)
{
  if (FMouseActions->DisjunctRowSelect())
    return Index >= 0 && Index < FSelectedRows->Count() ? FSelectedRows->GetInteger(Index) : -1;
  const TGridRect S = Selection();
  const int32_t R = std::min(S.Top, S.Bottom) + Index;
  return Index >= 0 && R <= std::max(S.Top, S.Bottom) ? R : -1;
}

TNoActiveForm* TZurEvoderOzod::SelectionToForm(const TGridRect& ARect)
{
  QImage Whole(std::max(1, Width()), std::max(1, Height()), QImage::Format_RGB32);
  Whole.fill(Qt::white);
  Canvas()->BindImage(&Whole);
  Paint();
  Canvas()->Release();
  Canvas()->BindImage(nullptr);

  TRect First = CellRect(ARect.Left, ARect.Top);
  TRect Second = CellRect(ARect.Right, ARect.Bottom);
  if (Second.Left < First.Left)
    std::swap(First, Second);
  if (Second.Bottom < First.Bottom) {
    std::swap(First.Top, Second.Top);
    std::swap(First.Bottom, Second.Bottom);
  }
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
  Form->SetAlphaBlendValue(192);
  return Form;
}
