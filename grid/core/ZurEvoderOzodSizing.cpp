// Stretching columns to fill the grid, what follows a change of a column
// width or row height (proportional sizing, the end-of-sizing events), the
// combo editor's item list, and editability. Columns are display columns
// unless said otherwise.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridCellEditors.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/FooterPanel.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridCombo.h"
#include "platform/Application.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <cmath>
#include <vector>

namespace {

// Nearest integer, halves to even.
bool Terminating() { return Application && Application->Terminated(); }

} // namespace

// ---------------------------------------------------------------- stretching

void TZurEvoderOzod::StretchColumns()
{
  FColumnSize->SetStretchAll(true);
  FColumnSize->SetStretch(true);
  StretchColumn(-1, -1);
}

void TZurEvoderOzod::StretchRightColumn() { StretchColumn(ColCount() - 1, -1); }

void TZurEvoderOzod::StretchColumn(int32_t ACol, int32_t AWidth)
{
  if ((ComponentState() & (csLoading | csDestroying)) || Terminating())
    return;
  const int32_t Client = ClientWidth();
  if (AWidth == -1)
    AWidth = Client;
  if (ACol == -1)
    ACol = ColCount() - 1;
  if (ACol >= ColCount())
    throw Exception(QStringLiteral("Stretch column index out of range"));
  if (ColCount() == 0 || !FColumnSize->Stretch() || FIsColChanging)
    return;
  FIsColChanging = true;
  ColchgFlg = false;
  const auto Done = qScopeGuard([this] {
    ColchgFlg = true;
    FIsColChanging = false;
    // The widths just set may have brought or taken a scroll bar, which the
    // strip along the bottom must stay above.
    if (FFloatingFooter->Visible() && FFooterPanel)
      Realign();
  });
  if (ColCount() == 1) {
    SetColWidths(0, Client);
    return;
  }
  if (FColumnSize->StretchAll()) {
    const int32_t N = ColCount() - FixedCols() - FFixedRightCols;
    if (N <= 0)
      return;
    int32_t Rest = AWidth;
    for (int32_t C = 0; C < FixedCols(); ++C)
      Rest -= ColWidths(C);
    for (int32_t C = ColCount() - FFixedRightCols; C < ColCount(); ++C)
      Rest -= ColWidths(C);
    const int32_t Each = Rest / N;
    int32_t Extra = Rest % N;
    for (int32_t C = FixedCols(); C < ColCount() - FFixedRightCols; ++C) {
      SetColWidths(C, Each + (Extra > 0 ? 1 : 0));
      Extra -= Extra > 0 ? 1 : 0;
    }
    return;
  }
  int32_t Sum = 0;
  for (int32_t C = 0; C < ColCount(); ++C)
    Sum += C == ACol ? 0 : ColWidths(C);
  if (Client < Sum) {
    if (LeftCol() == FixedCols())
      SetColWidths(ACol, DefaultColWidth());
  } else {
    SetColWidths(ACol, AWidth - Sum);
  }
}

// Re-stretching after a change of the counts or widths: a stretch column
// the grid does not have (yet, or after hiding columns) stretches nothing,
// instead of failing the operation that changed the grid.
void TZurEvoderOzod::SizeChanged(int32_t OldColCount, int32_t OldRowCount)
{
  if (Parent() && !(ComponentState() & (csLoading | csReading)) && !Terminating() && FColumnSize->Stretch() &&
      FColumnSize->StretchColumn() < ColCount())
    StretchColumn(FColumnSize->StretchColumn(), -1);
  TBaseGrid::SizeChanged(OldColCount, OldRowCount);
  UpdateVScroller();
  UpdateHScroller();
}

void TZurEvoderOzod::ColWidthsChanged()
{
  if (ColchgFlg && HandleAllocated() && FColumnSize->StretchColumn() < ColCount())
    StretchColumn(FColumnSize->StretchColumn(), -1);
  TBaseGrid::ColWidthsChanged();
  UpdateHScroller();
  FColSizeFlg = true;
  if (FColSized && FMouseActions->AllColumnSize() && FColclickedsize > 0) {
    FColSized = false;
    const double Factor = static_cast<double>(ColWidths(FColclicked)) / FColclickedsize;
    for (int32_t C = FixedCols(); C < ColCount(); ++C)
      if (C != FColclicked)
        SetColWidths(C, RoundInt32(ColWidths(C) * Factor));
    FColSized = true;
  }
  if (FColSized) {
    if (OnEndColumnSize)
      OnEndColumnSize(this, FColclicked);
    int32_t Width = ColWidths(FColclicked);
    UpdateColSize(FColclicked, Width);
    if (Width != ColWidths(FColclicked)) {
      FColSized = false;
      SetColWidths(FColclicked, Width);
    }
  }
  if (FColSized) {
    FColclicked = -1;
    FRowclicked = -1;
  }
  if (EditorMode() && InplaceEditor() && InplaceEditor()->Visible())
    InplaceEditor()->Move(CellRect(Col(), Row()));
  FColSized = false;
  HideEditorOverCheckBox();
  UpdateFooter();
  CellControlsUpdate(false);
  // Stretched widths may bring or take the horizontal bar, and with it the
  // height the vertical thumb stands for.
  if (FColumnSize->Stretch() && FScrollProportional && FScrollType != ssMetro)
    UpdateVScroller();
}

void TZurEvoderOzod::HideEditorOverCheckBox()
{
  if (Col() >= 0 && Row() >= 0 && HasCheckBox(RemapCol(Col()), Row()))
    HideEditor();
}

void TZurEvoderOzod::RowHeightsChanged()
{
  TBaseGrid::RowHeightsChanged();
  UpdateVScroller();
  if (FRowSized && FMouseActions->AllRowSize() && FRowclickedsize > 0) {
    FRowSized = false;
    std::vector<int32_t> Fixed;
    for (int32_t R = 0; R < FixedRows(); ++R)
      Fixed.push_back(RowHeights(R));
    const double Factor = static_cast<double>(RowHeights(FRowclicked)) / FRowclickedsize;
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (R != FRowclicked)
        SetRowHeights(R, RoundInt32(RowHeights(R) * Factor));
    SetDefaultRowHeight(RowHeights(FixedRows()));
    for (int32_t R = 0; R < FixedRows(); ++R)
      SetRowHeights(R, Fixed[static_cast<size_t>(R)]);
    FRowSized = true;
  }
  if (FRowSized) {
    if (OnEndRowSize)
      OnEndRowSize(this, FRowclicked);
    FColclicked = -1;
    FRowclicked = -1;
  }
  FRowSized = false;
  HideEditorOverCheckBox();
  CellControlsUpdate(false);
}

// Near a column edge in the header rows and the first row below them, or
// near a row edge in the fixed columns and the first column beside them;
// the owner is not asked (that belongs to a press).
bool TZurEvoderOzod::InSizeZone(int32_t X, int32_t Y)
{
  int32_t C = -1, R = -1;
  MouseToCell(X, Y, C, R);
  if (C < 0 || R < 0)
    return false;
  const TRect Cell = CellRect(C, R);
  if (R <= FixedRows() && (Options() & GridOptionBit(goColSizing)) && (X - Cell.Left < 4 || Cell.Right - X < 4))
    return true;
  return C <= FixedCols() && (Options() & GridOptionBit(goRowSizing)) && (Y - Cell.Top <= 3 || Cell.Bottom - Y <= 3);
}

// The owner is asked for the column whose cell lies 6 pixels left of the
// point when that cell is a header cell, and for the row whose cell lies 6
// pixels above it when that cell is a fixed-column cell: wherever the
// point is, so that a refusal also keeps the sizing cursor away.
void TZurEvoderOzod::CalcSizingState(int32_t X, int32_t Y, TGridState& State, int32_t& Index)
{
  TBaseGrid::CalcSizingState(X, Y, State, Index);
  const auto Refuse = [&] {
    State = gsNormal;
    Index = -1;
  };
  int32_t C = -1, R = -1;
  MouseToCell(X - 6, Y, C, R);
  if (R >= 0 && R < FixedRows() && C >= 0 && OnColumnSize) {
    bool Allow = true;
    OnColumnSize(this, C, Allow);
    if (!Allow) {
      Refuse();
      FMouse->ForgetFixedBorders();
    }
  }
  MouseToCell(X, Y - 6, C, R);
  if (C >= 0 && C < FixedCols() && R >= 0 && OnRowSize) {
    bool Allow = true;
    OnRowSize(this, R, Allow);
    if (!Allow)
      Refuse();
  }
}

void TZurEvoderOzod::MarkColumnSizedByHand(int32_t ACol, int32_t StartWidth)
{
  FColSized = true;
  FColclicked = ACol;
  FColclickedsize = StartWidth;
}

void TZurEvoderOzod::MarkRowSizedByHand(int32_t ARow, int32_t StartHeight)
{
  FRowSized = true;
  FRowclicked = ARow;
  FRowclickedsize = StartHeight;
}

void TZurEvoderOzod::UpdateColSize(int32_t ACol, int32_t& AWidth)
{
  if (OnUpdateColumnSize)
    OnUpdateColumnSize(this, ACol, AWidth);
}

void TZurEvoderOzod::UpdateAutoColSize(int32_t ACol, int32_t& AWidth)
{
  if (OnUpdateColumnSize)
    OnUpdateColumnSize(this, ACol, AWidth);
}

void TZurEvoderOzod::ScreenToCell(const TPoint& Pt, int32_t& ACol, int32_t& ARow)
{
  const TPoint P = ScreenToClient(Pt);
  MouseToCell(P.X, P.Y, ACol, ARow);
}

// ---------------------------------------------------------------- combo items

TStringList* TZurEvoderOzod::ComboItems() const { return FCellEditors->EditCombo()->Items(); }

void TZurEvoderOzod::ClearComboString() { ComboItems()->Clear(); }
void TZurEvoderOzod::AddComboString(const String& S) { ComboItems()->Add(S); }
void TZurEvoderOzod::AddComboStringObject(const String& S, TObject* AObject) { ComboItems()->AddObject(S, AObject); }

bool TZurEvoderOzod::RemoveComboString(const String& S)
{
  const int32_t I = ComboItems()->IndexOf(S);
  if (I < 0)
    return false;
  ComboItems()->Delete(I);
  return true;
}

bool TZurEvoderOzod::SetComboSelectionString(const String& S) { return FCellEditors->SetComboSelectionString(S); }

void TZurEvoderOzod::SetComboSelection(int32_t Idx) { FCellEditors->SetComboSelection(Idx); }

int32_t TZurEvoderOzod::ComboSelection() const { return FCellEditors->ComboSelection(); }

int32_t TZurEvoderOzod::GetComboCount() const { return ComboItems()->Count(); }

int32_t TZurEvoderOzod::ComboIndex(int32_t ACol, int32_t ARow)
{
  DoGetEditorProp(ACol, ARow, nullptr);
  return ComboItems()->IndexOf(GetCellEx(ACol, ARow));
}

void TZurEvoderOzod::SetComboIndex(int32_t ACol, int32_t ARow, int32_t Value)
{
  DoGetEditorProp(ACol, ARow, nullptr);
  SetCellEx(ACol, ARow, ComboItems()->Strings(Value));
}

void TZurEvoderOzod::DoGetEditorProp(int32_t ACol, int32_t ARow, TEditLink* AEditLink)
{
  if (OnGetEditorProp)
    OnGetEditorProp(this, ACol, ARow, AEditLink);
  if (FonGetEditorPropInt)
    FonGetEditorPropInt(this, ACol, ARow);
}

// ---------------------------------------------------------------- editability

bool TZurEvoderOzod::IsEditable(int32_t ACol, int32_t ARow)
{
  if (!(Options() & GridOptionBit(goEditing)) && !FMouseActions->RangeSelectAndEdit() && !FEditDisable)
    return false;
  return IsEditableInt(ACol, ARow);
}

bool TZurEvoderOzod::IsEditableInt(int32_t ACol, int32_t ARow)
{
  const TPoint Base = BaseCell(ACol, ARow);
  bool Allow = true;
  GetCellReadOnly(Base.X, Base.Y, Allow);
  bool Fixed = false;
  GetCellFixed(Base.X, Base.Y, Fixed);
  return Allow && !Fixed;
}

bool TZurEvoderOzod::IsPassword(int32_t ACol, int32_t ARow)
{
  bool Password = false;
  GetCellPassword(ACol, ARow, Password);
  return Password;
}

void TZurEvoderOzod::DoAppendRow() { SetRowCount(RowCount() + 1); }

void TZurEvoderOzod::OnMouseActionsDisableEdit(TObject*) { SetOptions(Options() & ~GridOptionBit(goEditing)); }

void TZurEvoderOzod::OnMouseActionsIsDesigning(TObject*, bool& IsDesigning)
{
  IsDesigning = ComponentState() & csDesigning;
}

void TZurEvoderOzod::CellTextChange(int32_t ACol, int32_t ARow)
{
  if (ARow < 0 || ARow >= RowCount() || !HasAutoRangeScrollBar(ACol, ARow))
    return;
  SetScrollProp(ACol, ARow, TScrollProp{RowHeights(ARow), GetCellTextSize(ACol, ARow, false, false).Y});
}

// ---------------------------------------------------------------- simple settings

void TZurEvoderOzod::SetXYOffset(TPoint Value)
{
  FXYOffset = Value;
  Invalidate();
}

void TZurEvoderOzod::SetXYRTFOffset(TPoint Value)
{
  FXYRTFOffset = Value;
  Invalidate();
}

void TZurEvoderOzod::SetXYOffsetTopLeftOnly(bool Value)
{
  FXYOffsetTopLeftOnly = Value;
  Invalidate();
}

void TZurEvoderOzod::SetZoomFactor(int32_t Value)
{
  if (Value == FZoomFactor)
    return;
  FZoomFactor = Value;
  Invalidate();
}
