// Where the cursor may go and where it goes next, handed on to the grid's
// keys part (GridKeys.h), and what the walk asks of the grid: the changing
// events of a Tab's move, the row appended at the end, and the column
// change that forgets where the last advance started.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/GridKeys.h"
#include "grid/core/GridSettings.h"

#include <vector>

bool TZurEvoderOzod::CanVisitCell(int32_t ACol, int32_t ARow) { return FKeys->CanVisitCell(ACol, ARow); }
int32_t TZurEvoderOzod::FirstCellInRow(int32_t ARow) { return FKeys->FirstCellInRow(ARow); }
int32_t TZurEvoderOzod::LastCellInRow(int32_t ARow) { return FKeys->LastCellInRow(ARow); }
int32_t TZurEvoderOzod::FixedColsVis() { return FKeys->FixedColsVis(); }
int32_t TZurEvoderOzod::NumFixedRightVis() { return FKeys->NumFixedRightVis(); }
int32_t TZurEvoderOzod::FirstVisRow() { return FKeys->FirstVisRow(); }
int32_t TZurEvoderOzod::FirstVisCol() { return FKeys->FirstVisCol(); }
int32_t TZurEvoderOzod::LastVisRow() { return FKeys->LastVisRow(); }
int32_t TZurEvoderOzod::LastVisCol() { return FKeys->LastVisCol(); }
int32_t TZurEvoderOzod::NextCol(int32_t ACol) { return FKeys->NextCol(ACol); }
int32_t TZurEvoderOzod::NextCol(int32_t ACol, bool Forward) { return FKeys->NextCol(ACol, Forward); }
int32_t TZurEvoderOzod::NextRow(int32_t ARow) { return FKeys->NextRow(ARow); }
TPoint TZurEvoderOzod::NextVisitableCell(int32_t ACol, int32_t ARow) { return FKeys->NextVisitableCell(ACol, ARow); }
bool TZurEvoderOzod::TabEdit(bool Backward) { return FKeys->TabEdit(Backward); }
void TZurEvoderOzod::TabToNextRowAtEnd() { FKeys->TabToNextRowAtEnd(); }
bool TZurEvoderOzod::IsOnLastRow() { return FKeys->IsOnLastRow(); }

// ---------------------------------------------------------------- what the walk asks of the grid

bool TZurEvoderOzod::MoveAllowed(int32_t NewCol, int32_t NewRow)
{
  bool Allow = true;
  if (OnRowChanging)
    OnRowChanging(this, Row(), NewRow, Allow);
  if (OnCellChanging)
    OnCellChanging(this, Row(), Col(), NewRow, NewCol, Allow);
  if (OnColChanging)
    OnColChanging(this, Col(), NewCol, Allow);
  return Allow;
}

void TZurEvoderOzod::AppendLastRow()
{
  bool Allow = true;
  QueryAddRow(Allow);
  if (!Allow)
    return;
  if (FFloatingFooter->Visible()) {
    // The footer stays last: its texts move down into the new last row.
    const int32_t Footer = RowCount() - 1;
    std::vector<String> Saved;
    for (int32_t C = 0; C < TotalColCount(); ++C)
      Saved.push_back(GetGridCell(C, Footer));
    DoAppendRow();
    for (int32_t C = 0; C < TotalColCount(); ++C) {
      FreeCell(C, RowCount() - 2);
      SetGridCell(C, RowCount() - 1, Saved[static_cast<size_t>(C)]);
    }
  } else {
    DoAppendRow();
    for (int32_t C = 0; C < TotalColCount(); ++C)
      FreeCell(C, RowCount() - 1);
  }
  if (FFloatingFooter->Visible() || FFixedFooters > 0)
    SetRowEx(Row() + 1);
  if (FFloatingFooter->Visible())
    CalcFooter(-1);
  if (OnAutoAddRow)
    OnAutoAddRow(this, RowCount() - FFixedFooters - 1);
}

// ---------------------------------------------------------------- the cursor

void TZurEvoderOzod::SetColEx(int32_t Value)
{
  SetCol(Value);
  FAECol = FAERow = -1;
}
