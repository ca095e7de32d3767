// The floating footer: its settings object, the footer row's calculations
// and the grid's side of the strip.
#include "grid/core/FooterPanel.h"
#include "grid/core/GridSettings.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/base/CellProperties.h"

// ---------------------------------------------------------------- TFloatingFooter

TFloatingFooter::TFloatingFooter(TZurEvoderOzod* AOwner) : FOwner(AOwner) {}
TFloatingFooter::~TFloatingFooter() = default;
String TFloatingFooter::ClassName() const { return QStringLiteral("TFloatingFooter"); }

void TFloatingFooter::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TFloatingFooter*>(Source);
  // The cast gives null for a null source and for an object of another class; both leave this
  // object unchanged.
  if (!S)
    return;
  FCalculateHiddenRows = S->FCalculateHiddenRows;
  FColor = S->FColor;
  FColumn = S->FColumn;
  FCustomTemplate = S->FCustomTemplate;
  FFooterStyle = S->FFooterStyle;
  // Visibility and hints go through their setters so that the panel and the grid follow, while the
  // fields above are copied bare. FFooterStyle has to be copied before this call, because
  // SetVisible reads it to choose the number of fixed footers.
  SetVisible(S->FVisible);
  SetShowHint(S->FShowHint);
}

void TFloatingFooter::Invalidate()
{
  if (FOwner && FOwner->FooterPanel())
    FOwner->FooterPanel()->Invalidate();
}

void TFloatingFooter::SetColor(TColor Value)
{
  FColor = Value;
  Invalidate();
}

void TFloatingFooter::SetColumn(int32_t Value)
{
  FColumn = Value;
  Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const String& Value)
{
  FCustomTemplate = Value;
  Invalidate();
}

void TFloatingFooter::SetBorderColor(TColor Value)
{
  if (Value == FBorderColor)
    return;
  FBorderColor = Value;
  Invalidate();
}

void TFloatingFooter::SetShowHint(bool Value)
{
  FShowHint = Value;
  if (FOwner && FOwner->FooterPanel())
    FOwner->FooterPanel()->SetShowHint(Value);
}

void TFloatingFooter::SetHeight(int32_t Value)
{
  FHeight = Value;
  // A hidden panel keeps its height for when it shows.
  if (FOwner && FOwner->FooterPanel() && Value > 0)
    FOwner->FooterPanel()->SetHeight(Value - 1);
}

// A preview style shows the current row's values below the grid's own
// rows and needs one row more; the footer row of fsFixedLastRow is the
// grid's own last row.
void TFloatingFooter::ApplyRowCount()
{
  // Without an owner there is no row count to change, and at design time the count stays as it was
  // set.
  if (!FOwner || (FOwner->ComponentState() & csDesigning))
    return;
  const bool Preview = FFooterStyle != fsFixedLastRow;
  // FDidInc remembers that the extra row has been added, so repeated calls change the count once.
  // With 10 rows, showing a preview footer gives 11, a second call leaves 11, and hiding it brings
  // back 10.
  if ((!Preview || !FVisible) && FDidInc) {
    FDidInc = false;
    FOwner->SetRowCountAtEnd(FOwner->RowCount() - 1);
  } else if (Preview && FVisible && !FDidInc) {
    // The flag changes before the count does, so a nested call during the change would find the
    // row already accounted for.
    FDidInc = true;
    FOwner->SetRowCountAtEnd(FOwner->RowCount() + 1);
  }
}

void TFloatingFooter::SetVisible(bool Value)
{
  if (Value == FVisible)
    return;
  FVisible = Value;
  if (!FOwner)
    return;
  TFooterPanel* P = FOwner->FooterPanel();
  // The panel is one pixel lower than FHeight, the same as in SetHeight: an FHeight of 22 gives a
  // panel of 21. A hidden footer gets height 0.
  P->SetHeight(Value ? FHeight - 1 : 0);
  P->SetVisible(Value);
  FOwner->SetFixedFooters(Value && FFooterStyle == fsFixedLastRow ? 1 : 0);
  // Reads FVisible and FFooterStyle, so it has to come after FVisible is stored above.
  ApplyRowCount();
  if (!(FOwner->ComponentState() & csDesigning) && FOwner->FixedRows() > 0)
    FOwner->FFixedRowAlways = true;
  FOwner->FHideLastRow = FFooterStyle == fsFixedLastRow && Value;
  FOwner->Invalidate();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value)
{
  FFooterStyle = Value;
  if (!FOwner)
    return;
  // The new style is already stored here. For a visible footer, going from a preview style to
  // fsFixedLastRow takes the extra row back, and the other way round adds it.
  ApplyRowCount();
  FOwner->SetFixedFooters(FVisible && Value == fsFixedLastRow ? 1 : 0);
  FOwner->FHideLastRow = FVisible;
  FOwner->Invalidate();
  Invalidate();
}

TColumnCalcType TFloatingFooter::ColumnCalc(int32_t ACol) const
{
  if (!FOwner)
    return acNONE;
  // A column's calculation type is kept in the cell properties of the grid's last row, so it
  // belongs to whichever row is last at the time of the call.
  const int32_t R = FOwner->RowCount() - 1;
  if (R < 0 || !FOwner->HasCellProperties(ACol, R))
    return acNONE;
  return FOwner->GetCellProperties(ACol, R)->FCalcType;
}

void TFloatingFooter::SetColumnCalc(int32_t ACol, TColumnCalcType Value)
{
  if (!FOwner)
    return;
  const int32_t R = FOwner->RowCount() - 1;
  // An empty grid gives R = -1. That and a column outside 0 to AllColCount() - 1 are ignored.
  if (R < 0 || ACol < 0 || ACol >= FOwner->AllColCount())
    return;
  FOwner->GetCellProperties(ACol, R)->FCalcType = Value;
  FOwner->UpdateCell(ACol, R);
}

// ---------------------------------------------------------------- the grid's side

void TZurEvoderOzod::CalcFooter(int32_t ACol) { DoCalcFooter(ACol); }

// Writes the calculated values into the grid's last row. A negative ACol means all columns, any
// other value just that one. It does nothing unless the footer is visible, has the style
// fsFixedLastRow and has calculation enabled.
void TZurEvoderOzod::DoCalcFooter(int32_t ACol)
{
  const TFloatingFooter* F = FFloatingFooter.get();
  if (!F->Visible() || F->FooterStyle() != fsFixedLastRow || !F->EnableCalculation())
    return;
  const int32_t R = RowCount();
  if (R < 1)
    return;
  const int32_t H = F->CalculateHiddenRows() ? NumHiddenRows() : 0;
  const int32_t From = ACol < 0 ? 0 : ACol;
  const int32_t To = ACol < 0 ? AllColCount() - 1 : ACol;
  // The range ends just above the footer row. With 10 rows, one fixed row and no hidden rows it
  // runs from 1 to 8, with the footer at 9; counting 3 hidden rows moves the end to 11.
  const int32_t First = FixedRows(), Last = R + H - 2;
  for (int32_t C = From; C <= To; ++C) {
    if (!HasCellProperties(C, R - 1))
      continue;
    const TColumnCalcType T = GetCellProperties(C, R - 1)->FCalcType;
    // The footer recalculates after edits, clicks and count changes: a
    // column text that is no number leaves its cell without a value
    // instead of raising out of that step.
    const auto Write = [&](double (TZurEvoderOzod::*Calc)(int32_t, int32_t, int32_t)) {
      try {
        SetFloats(C, R - 1, (this->*Calc)(C, First, Last));
      } catch (const ERurGridError&) {
        SetCellEx(C, R - 1, String());
      }
    };
    switch (T) {
    case acSUM:
      Write(&TZurEvoderOzod::ColumnSum);
      break;
    case acAVG:
      Write(&TZurEvoderOzod::ColumnAvg);
      break;
    case acMIN:
      Write(&TZurEvoderOzod::ColumnMin);
      break;
    case acMAX:
      Write(&TZurEvoderOzod::ColumnMax);
      break;
    case acDISTINCT:
      Write(&TZurEvoderOzod::ColumnDistinct);
      break;
    case acSTDDEV:
      Write(&TZurEvoderOzod::ColumnStdDev);
      break;
    case acCOUNT:
      // This counts rows, filled or not, and equals Last - First + 1: with 10 rows, one fixed and
      // none hidden it is 10 - 1 - 1 = 8.
      SetInts(C, R - 1, R + H - FixedRows() - 1);
      break;
    case acCUSTOM: {
      String Value;
      // The grid's own handler takes precedence; the footer's is asked when the grid has none.
      // With neither, Value stays empty and the cell is cleared.
      if (OnFooterCalc)
        OnFooterCalc(this, C, R + H - 1, Value);
      else if (F->OnCalcFooter)
        F->OnCalcFooter(this, C, R + H - 1, Value);
      SetCellEx(C, R - 1, Value);
      break;
    }
    case acNONE:
    case acSPREAD:
      break;
    }
  }
}

TFooterPanel* TZurEvoderOzod::CreateFooter() { return new TFooterPanel(this); }

void TZurEvoderOzod::UpdateFooter()
{
  if (FFooterPanel)
    FFooterPanel->Invalidate();
}

void TZurEvoderOzod::FloatFooterUpdate()
{
  TBaseGrid::FloatFooterUpdate();
  UpdateFooter();
}

void TZurEvoderOzod::AdjustClientRect(TRect& Rect)
{
  // The rectangle passed in is replaced by the whole client area, not narrowed, so its old value
  // plays no part.
  int32_t W = 0, H = 0;
  ClientExtents(W, H);
  Rect = TRect{0, 0, W, H};
}
