// The layout following the control: columns scaled or stretched with its
// width, the scroll bars, and the upkeep after every scroll.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/ControlList.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/BackGround.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/GridItem.h"
#include "grid/core/ScrollControl.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Graphics.h"
#include "platform/ScrollBar.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <vector>

void TZurEvoderOzod::InitOrigColSizes()
{
  FOrigColSizes->Clear();
  for (int32_t C = 0; C < ColCount(); ++C)
    FOrigColSizes->Add(ColWidths(C));
  FOldSize = Width();
}

// Every column takes the ratio of the new width to the recorded one; what
// the truncation loses goes to the last column of the range.
void TZurEvoderOzod::SynchColumnsWithWidth()
{
  if (FOldSize <= 0 || !FColumnSize->SynchWithGrid())
    return;
  HideInplaceEdit();
  const double Ratio = static_cast<double>(Width()) / FOldSize;
  const bool Normal = FColumnSize->SynchNormalCellsOnly();
  const int32_t First = Normal ? FixedCols() : 0;
  const int32_t Last = Normal ? ColCount() - FFixedRightCols - 1 : ColCount() - 1;
  double Lost = 0;
  for (int32_t C = First; C <= Last; ++C) {
    if (C >= FOrigColSizes->Count())
      continue;
    const double Scaled = (*FOrigColSizes)[C] * Ratio;
    const int32_t W = static_cast<int32_t>(std::trunc(Scaled));
    SetColWidths(C, W);
    Lost += Scaled - W;
  }
  if (Last >= First && Last < FOrigColSizes->Count())
    SetColWidths(Last, ColWidths(Last) + static_cast<int32_t>(std::trunc(Lost)));
}

void TZurEvoderOzod::Resize()
{
  if (FInWMSize)
    return;
  SynchColumnsWithWidth();
  TBaseGrid::Resize();
  const TBackGroundDisplay D = FBackGround->Display();
  if ((D == bdGradientHorz || D == bdGradientVert) && FBackGround->ColorTo() != clNone)
    Invalidate();
  const bool KeepsHorz = FScrollBarAlways == saHorz || FScrollBarAlways == saBoth;
  bool Stretched = false;
  if (FColumnSize->Stretch() && !KeepsHorz && ColCount() > 0 && !(ComponentState() & csLoading)) {
    FInWMSize = true;
    const auto Done = qScopeGuard([this] { FInWMSize = false; });
    int32_t Stretch = FColumnSize->StretchColumn();
    if (Stretch < 0 || Stretch >= ColCount())
      Stretch = ColCount() - 1;
    int32_t Others = 0;
    for (int32_t C = 0; C < ColCount(); ++C)
      if (C != Stretch)
        Others += ColWidths(C);
    if (Others < ClientWidth() && FColumnSize->StretchColumn() < ColCount()) {
      StretchColumn(FColumnSize->StretchColumn(), ClientWidth());
      Stretched = true;
    }
  }
  UpdateScrollBars(false);
  // Controls of the fixed cells stand on their cells whatever the view.
  CellControlsUpdate(false);
  if (ComponentState() & csDesigning)
    Invalidate();
  UpdateSearchPanel();
  if (Stretched && FScrollBarAlways == saNone && OnResize)
    OnResize(this);
  // A resize the columns do not follow is the grid's own, as is every one
  // while the floating footer shows.
  const bool Follows = FColumnSize->Stretch() && !KeepsHorz;
  if ((!Follows || FFloatingFooter->Visible()) && !(ComponentState() & csLoading) && OnResize)
    OnResize(this);
}

void TZurEvoderOzod::TopLeftChanged()
{
  // The whole view is painted again after a scroll, background pictures
  // and gradients included.
  TBaseGrid::TopLeftChanged();
  if (FSelectionRectangle && Selection().Top != Selection().Bottom)
    Invalidate();
  // The text editors scroll with their cell; the others close.
  if (EditMode) {
    const TEditorType K = EditControl;
    if (K != edNormal && K != edCapital && K != edLowerCase && K != edUpperCase && K != edValidChars)
      HideInplaceEdit();
  }
  UpdateScrollBars(false);
  UpdateFooter();
  CellControlsUpdate(false);
  FOldLeftCol = LeftCol();
  FOldTopRow = TopRow();
  if (auto* Other = dynamic_cast<TCustomGrid*>(FSyncGrid->Grid())) {
    if (FSyncGrid->ScrollVertical())
      Other->SetTopRow(TopRow());
    if (FSyncGrid->ScrollHorizontal())
      Other->SetLeftCol(LeftCol());
  }
  FocusHelperFollowsScroll();
  if (FNavigation->MoveRowOnScroll() && RowCount() > FixedRows()) {
    const bool EndsAtLast = TopRow() + VisibleRowCount() >= RowCount();
    if (Row() < TopRow() && !EndsAtLast)
      SetRow(TopRow());
    else if (TopRow() == FixedRows())
      SetRow(TopRow());
    else
      SetRow(std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1));
  }
}

// Controls in cells stand on their cells: those of fixed rows and columns
// always, the others while their cell is in view.
void TZurEvoderOzod::CellControlsUpdate(bool RebuildList)
{
  if (!HandleAllocated() || !ccuCall || (ComponentState() & csDestroying))
    return;
  if (RebuildList) {
    FControlList->ClearControls();
    for (int32_t R = 0; R < RowCount(); ++R)
      for (int32_t C = 0; C < AllColCount(); ++C)
        if (HasCellProperties(C, R))
          if (TControl* Ctl = GetCellProperties(C, R)->Control())
            FControlList->AddControl(C, RealRowIndex(R), Ctl);
  }
  const auto InView = [this](int32_t C, int32_t R) {
    return C >= LeftCol() && C < LeftCol() + VisibleColCount() && R >= TopRow() && R < TopRow() + VisibleRowCount();
  };
  // A cell's own scroll bar moves with its cell, and folds away while the
  // cell is out of view.
  if (TScrollBar* Bar = CellScrollBar(); Bar && Bar->Visible()) {
    const TPoint At = CellScrollBarCell();
    const int32_t C = DisplColIndex(At.X);
    if (InView(C, At.Y)) {
      const TRect R = CellRect(C, At.Y);
      Bar->SetBounds(R.Right - Bar->Width(), R.Top, Bar->Width(), R.Height());
    } else {
      Bar->SetHeight(0);
    }
  }
  if (FNumCellControls == 0)
    return;
  std::vector<TControl*> Shown;
  for (int32_t I = 0; I < FControlList->Count(); ++I) {
    const TControlItem* Item = FControlList->GetControl(I);
    TControl* Ctl = Item->FObject;
    if (!Ctl)
      continue;
    if (IsHiddenRow(Item->FY) || IsHiddenColumn(Item->FX)) {
      Ctl->SetVisible(false);
      continue;
    }
    const int32_t C = DisplColIndex(Item->FX);
    const int32_t R = DisplRowIndex(Item->FY);
    const bool Fixed = C < FixedCols() || R < FixedRows();
    if (!InView(C, R) && !Fixed) {
      Ctl->SetVisible(false);
      continue;
    }
    const TRect Rect = CellRect(C, R);
    if (Rect.Width() <= 0 || Rect.Height() <= 0) {
      Ctl->SetVisible(false);
      continue;
    }
    Ctl->SetBounds(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
    Ctl->SetVisible(true);
    if (!Fixed)
      Shown.push_back(Ctl);
  }
  // A nudge of the width makes a control lay its parts out again.
  for (TControl* Ctl : Shown) {
    Ctl->Invalidate();
    Ctl->SetWidth(Ctl->Width() + 1);
    Ctl->SetWidth(Ctl->Width() - 1);
  }
}

void TZurEvoderOzod::SetUseStyleServices(bool Value)
{
  FUseStyleServices = Value;
  InitVCLStyle(true);
}

void TZurEvoderOzod::InitVCLStyle(bool Reset)
{
  FUseVCLStyles = false;
  if (!Reset)
    return;
  SetColor(clWindow);
  SetGridLineColor(0x00C0C0C0);
  SetGridFixedLineColor(0x00808080);
  SetOptions(Options() | GridOptionBit(goFixedVertLine) | GridOptionBit(goFixedHorzLine));
  if (!ParentFont())
    Font()->SetColor(clBlack);
  // The cells are the client area's: a grid that keeps its client from the
  // style keeps their colours too.
  const bool Use = FUseStyleServices && (FStyleElements & StyleElementBit(seClient));
  if (!Use)
    return;
  // With the style services on, the grid's colours are the only ones: cells
  // coloured one by one take them too, those of hidden rows as well.
  const TColor Fill = Color(), Text = Font()->Color();
  const auto Recolour = [Fill, Text](TCellProperties* P) {
    P->SetBrushColor(Fill);
    P->SetFontColor(Text);
  };
  for (int32_t R = 0; R < RowCount(); ++R)
    for (int32_t C = 0; C < AllColCount(); ++C)
      if (HasCellProperties(C, R))
        Recolour(GetCellProperties(C, R));
  for (int32_t I = 0; I < FGridItems->Count(); ++I) {
    const TStringList* Items = GridItemAt(FGridItems.get(), I)->Items();
    for (int32_t C = 0; C < Items->Count(); ++C)
      if (auto* P = dynamic_cast<TCellProperties*>(Items->Objects(C)))
        Recolour(P);
  }
  Invalidate();
}
