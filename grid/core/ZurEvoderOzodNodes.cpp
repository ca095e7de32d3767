// Tree nodes and expandable cells. A node is a ctNode record in the node
// column of its row: contracted (CellBoolean), span (CellIndex, the node row
// included; 0 reaches to the next node row), sub-node count (CellErrFrom),
// the display row it was made at (CellAngle). Every row's depth is the node
// level of its node-column cell. A contracted node's rows are hidden into
// the row store, or suppressed (height 0) with the ftSuppress filter type.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/CellProperties.h"
#include "grid/base/ControlList.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridItem.h"
#include "platform/Controls.h"
#include "platform/Bitmap.h"
#include "platform/Graphics.h"

#include <QScopeGuard>

#include <algorithm>

// ---------------------------------------------------------------- queries

void TZurEvoderOzod::RelayoutSearchFooter()
{
  if (!FSearchFooter->Visible())
    return;
  SetWidth(Width() + 1);
  SetWidth(Width() - 1);
}

TCellNode* TZurEvoderOzod::CellNode() const { return FCellNode.get(); }

void TZurEvoderOzod::SetCellNode(TCellNode* Value) { FCellNode->Assign(Value); }

TCellGraphic* TZurEvoderOzod::NodeGraphic(int32_t ARow)
{
  if (ARow < 0 || ARow >= RowCount())
    return nullptr;
  TCellGraphic* G = GetCellGraphic(FCellNode->NodeColumn(), ARow);
  return G && G->CellType() == ctNode ? G : nullptr;
}

bool TZurEvoderOzod::IsNode(int32_t ARow) { return ARow >= 0 && GetCellType(FCellNode->NodeColumn(), ARow) == ctNode; }

bool TZurEvoderOzod::IsSummary(int32_t ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

bool TZurEvoderOzod::HasNodes() { return FNumNodes > 0; }

int32_t TZurEvoderOzod::RowNodeLevel(int32_t ARow) const
{
  const int32_t NC = FCellNode->NodeColumn();
  return HasCellProperties(NC, ARow) ? const_cast<TZurEvoderOzod*>(this)->GetCellProperties(NC, ARow)->NodeLevel() : 0;
}

void TZurEvoderOzod::ChangeNodeLevel(int32_t ARow, int32_t Delta)
{
  if (ARow < 0 || ARow >= RowCount())
    return;
  TCellProperties* CP = GetCellProperties(FCellNode->NodeColumn(), ARow);
  CP->SetNodeLevel(std::max(0, CP->NodeLevel() + Delta));
}

int32_t TZurEvoderOzod::NodeIndent(int32_t ARow)
{
  if (!HasNodes() || ARow < 0 || !HasCellProperties(FCellNode->NodeColumn(), ARow))
    return 0;
  return RowNodeLevel(ARow) * FCellNode->NodeIndent();
}

bool TZurEvoderOzod::GetNodeState(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  return G && G->CellBoolean();
}

void TZurEvoderOzod::SetNodeState(int32_t ARow, bool Value)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  if (!G || G->CellBoolean() == Value)
    return;
  if (Value)
    ContractNode(RealRowIndex(ARow));
  else
    ExpandNode(RealRowIndex(ARow));
}

int32_t TZurEvoderOzod::GetNodeLevel(int32_t ARow) { return IsNode(ARow) ? RowNodeLevel(ARow) : -1; }

int32_t TZurEvoderOzod::GetNodeSpan(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  return G ? G->CellIndex() : -1;
}

void TZurEvoderOzod::SetNodeSpan(int32_t ARow, int32_t Span)
{
  TCellGraphic* G = NodeGraphic(ARow);
  if (!G)
    return;
  G->SetCellIndex(Span);
  const int32_t Level = RowNodeLevel(ARow);
  for (int32_t R = ARow; R < ARow + Span && R < RowCount(); ++R)
    GetCellProperties(FCellNode->NodeColumn(), R)->SetNodeLevel(Level);
  InvalidateCol(DisplColIndex(FCellNode->NodeColumn()));
}

void TZurEvoderOzod::UpdateNodeSpan(int32_t ARow, int32_t Delta)
{
  if (TCellGraphic* G = NodeGraphic(ARow))
    G->SetCellIndex(G->CellIndex() + Delta);
}

int32_t TZurEvoderOzod::GetSubNodeCount(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  return G ? G->CellErrFrom() : 0;
}

void TZurEvoderOzod::UpdateSubNodeCount(int32_t ARow, int32_t Delta)
{
  if (TCellGraphic* G = NodeGraphic(ARow))
    G->SetCellErrFrom(G->CellErrFrom() + Delta);
}

int32_t TZurEvoderOzod::NextNodeRow(int32_t ARow)
{
  for (int32_t R = ARow + 1; R < RowCount(); ++R)
    if (IsNode(R))
      return R;
  return RowCount();
}

int32_t TZurEvoderOzod::GetParentRow(int32_t ARow)
{
  if (!HasNodes())
    return -1;
  int32_t Level = 65535, Default = -1;
  if (IsNode(ARow)) {
    Level = RowNodeLevel(ARow);
    Default = ARow;
  }
  int32_t Hidden = 0;
  for (int32_t R = ARow; R >= FixedRows(); --R) {
    const TCellGraphic* G = NodeGraphic(R);
    if (!G || RowNodeLevel(R) >= Level)
      continue;
    if (G->CellBoolean())
      Hidden += G->CellIndex() - 1;
    if (R + G->CellIndex() - Hidden > ARow)
      return R;
  }
  return Default;
}

int32_t TZurEvoderOzod::GetNodeSpanType(int32_t ARow)
{
  if (IsNode(ARow))
    return 0;
  const int32_t NC = FCellNode->NodeColumn();
  if (ARow >= RowCount() - FixedFooters() - 1 || !HasCellProperties(NC, ARow + 1) ||
      RowNodeLevel(ARow + 1) < RowNodeLevel(ARow))
    return 1;
  return 2;
}

bool TZurEvoderOzod::InNodeRect(int32_t ARow, int32_t X)
{
  if (!FMouseActions->PreciseNodeClick())
    return true;
  const int32_t NC = DisplColIndex(FCellNode->NodeColumn());
  const int32_t Level = RowNodeLevel(ARow);
  const int32_t Indent = FCellNode->NodeIndent();
  int32_t B = 4, C = 4;
  switch (FCellNode->NodeType()) {
  case cn3D:
    B = 6, C = 0;
    break;
  case cnGlyph: {
    const bool Empty = FCellNode->ExpandGlyph()->Empty();
    B = Empty ? 0 : FCellNode->ExpandGlyph()->Width() / 2;
    C = Empty ? 0 : 2;
    break;
  }
  case cnLeaf:
    B = 8, C = 2;
    break;
  default:
    break;
  }
  const int32_t XX = X - CellRect(NC, ARow).Left;
  return (Level - 1) * Indent + C < XX && XX < Level * Indent + B;
}

// ---------------------------------------------------------------- making and removing

void TZurEvoderOzod::AddNode(int32_t ARow, int32_t Span)
{
  if (Span <= 0)
    return;
  const int32_t R = DisplRowIndex(ARow);
  if (R < 0 || R >= RowCount())
    return;
  const int32_t NC = FCellNode->NodeColumn();
  TCellGraphic* G = CreateCellGraphic(NC, R);
  G->SetCellType(ctNode);
  G->SetCellAngle(R);
  G->SetCellBoolean(false);
  G->SetCellIndex(Span);
  G->SetCellHAlign(haBeforeText);
  G->SetCellVAlign(vaCenter);
  G->SetCellErrFrom(0);
  G->SetCellVar(int32_t{-1});
  for (int32_t I = R; I < R + Span; ++I)
    ChangeNodeLevel(I, 1);
  if (FNumNodes == 0)
    InvalidateCol(DisplColIndex(NC));
  ++FNumNodes;
  if (Col() == 0 && ColCount() > 1)
    SetCol(1);
}

void TZurEvoderOzod::AddSummary(int32_t ARow)
{
  const int32_t R = DisplRowIndex(ARow);
  if (R < 0 || R >= RowCount())
    return;
  CreateCellGraphic(0, R)->SetCellType(ctSummary);
}

int32_t TZurEvoderOzod::NodeRowsEnd(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  if (!G)
    return ARow + 1;
  return G->CellIndex() > 0 ? std::min(ARow + G->CellIndex(), RowCount()) : NextNodeRow(ARow);
}

void TZurEvoderOzod::DropNode(int32_t R)
{
  ExpandNode(RealRowIndex(R));
  const int32_t End = NodeRowsEnd(R);
  for (int32_t I = R; I < End; ++I)
    ChangeNodeLevel(I, -1);
  RemoveCellGraphic(FCellNode->NodeColumn(), R, ctNode);
  FNumNodes = std::max(0, FNumNodes - 1);
}

void TZurEvoderOzod::RemoveNode(int32_t ARow)
{
  const int32_t R = DisplRowIndex(ARow);
  if (!IsNode(R))
    return;
  DropNode(R);
  Invalidate();
}

void TZurEvoderOzod::RemoveAllNodes()
{
  for (int32_t R = 0; R < RowCount(); ++R)
    if (IsNode(R))
      DropNode(R);
  Invalidate();
}

// ---------------------------------------------------------------- contracting and expanding

void TZurEvoderOzod::MarkRowCollapsed(int32_t ARow, bool Value)
{
  for (int32_t C = 0; C < TotalColCount(); ++C)
    if (HasCellProperties(C, ARow))
      GetCellProperties(C, ARow)->SetMergeCollaps(Value);
}

void TZurEvoderOzod::ContractNode(int32_t ARow)
{
  HideInplaceEdit();
  FForceSel = true;
  const auto Done = qScopeGuard([this] { FForceSel = false; });
  const int32_t R = DisplRowIndex(ARow);
  TCellGraphic* G = NodeGraphic(R);
  if (!G || G->CellBoolean())
    return;
  G->SetCellBoolean(true);
  MarkRowCollapsed(R, true);
  // A span of 0 (or below) reaches to the next node row, also for
  // suppressed rows.
  int32_t End = NodeRowsEnd(R);
  if (FilterType() == ftSuppress) {
    SuppressRows(R + 1, End - 1);
    CalcFooter(-1);
    return;
  }
  // A contracted node inside goes with the outer one and comes back
  // expanded: its own hidden rows return when the outer node expands.
  const int32_t First = R + 1;
  int32_t A = First;
  while (A < End) {
    TCellGraphic* Nested = NodeGraphic(A);
    if (Nested && Nested->CellBoolean()) {
      Nested->SetCellBoolean(false);
      MarkRowCollapsed(A, false);
      const int32_t NestedHidden = std::max(Nested->CellIndex(), 1);
      if (TControl* C = CellControls(1, A + 1))
        C->SetVisible(false);
      HideRows(RealRowIndex(First), RealRowIndex(A));
      End -= NestedHidden + (A - First);
      A = First;
    } else {
      ++A;
    }
  }
  if (A - 1 >= First)
    HideRows(RealRowIndex(First), RealRowIndex(A - 1));
  CalcFooter(-1);
}

void TZurEvoderOzod::ExpandNode(int32_t ARow)
{
  if (FCellNode->ExpandOne()) {
    const int32_t Target = ARow;
    for (int32_t R = FixedRows(); R < RowCount(); ++R) {
      const TCellGraphic* G = NodeGraphic(R);
      if (G && !G->CellBoolean() && RealRowIndex(R) != Target)
        ContractNode(RealRowIndex(R));
    }
  }
  const int32_t R = DisplRowIndex(ARow);
  TCellGraphic* G = NodeGraphic(R);
  if (!G || !G->CellBoolean())
    return;
  G->SetCellBoolean(false);
  MarkRowCollapsed(R, false);
  const int32_t Span = G->CellIndex();
  const int32_t N = Span == 0 ? NextNodeRow(R) : R + 1;
  const int32_t B = RealRowIndex(N);
  const int32_t Rr = RealRowIndex(R);

  const int32_t OldTop = TopRow(), OldRow = Row();
  const bool Disjunct = FMouseActions->DisjunctRowSelect();
  FMouseActions->SetDisjunctRowSelect(false);
  const bool RowSel = Options() & GridOptionBit(goRowSelect);
  if (RowSel)
    SetOptions(Options() & ~GridOptionBit(goRowSelect));
  const bool Update = FNumCellControls == 0;
  if (Update)
    BeginUpdate();
  {
    const auto Restore = qScopeGuard([&] {
      FMouseActions->SetDisjunctRowSelect(Disjunct);
      if (Update)
        EndUpdate();
    });
    if (FilterType() != ftHide) {
      const int32_t End = Span > 0 ? R + Span : N;
      UnSuppressRows(R + 1, End - 1);
      for (int32_t I = R + 1; I < End; ++I)
        if (TCellGraphic* Nested = NodeGraphic(I)) {
          Nested->SetCellBoolean(false);
          MarkRowCollapsed(I, false);
        }
    } else if (B - 1 >= Rr + 1) {
      UnHideRows(Rr + 1, B - 1);
    }
    if (RowSel) {
      SetOptions(Options() | GridOptionBit(goRowSelect));
      if (OldRow < RowCount())
        SetRow(OldRow);
      if (OldTop < RowCount())
        SetTopRow(OldTop);
    }
  }
  CalcFooter(-1);
}

void TZurEvoderOzod::ToggleNode(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(DisplRowIndex(ARow));
  if (!G)
    return;
  if (G->CellBoolean())
    ExpandNode(ARow);
  else
    ContractNode(ARow);
}

void TZurEvoderOzod::ExpandAll()
{
  if (FilterType() == ftSuppress) {
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (IsNode(R))
        ExpandNode(RealRowIndex(R));
    return;
  }
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  if (NumHiddenRows() > 0) {
    UnHideRowsAll();
    CellControlsUpdate(false);
  }
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if (TCellGraphic* G = NodeGraphic(R)) {
      G->SetCellBoolean(false);
      MarkRowCollapsed(R, false);
    }
  RelayoutSearchFooter();
  CalcFooter(-1);
}

void TZurEvoderOzod::ContractAll()
{
  if (FilterType() == ftSuppress) {
    for (int32_t R = FixedRows(); R < RowCount(); ++R)
      if (IsNode(R))
        ContractNode(RealRowIndex(R));
    return;
  }
  bool AnyOpen = false;
  for (int32_t R = FixedRows(); R < RowCount() && !AnyOpen; ++R)
    AnyOpen = NodeGraphic(R) && !GetNodeState(R);
  if (!AnyOpen)
    return;
  {
    BeginUpdate();
    const auto End = qScopeGuard([this] { EndUpdate(); });
    ExpandAll();
    // Bottom up, so that the rows above keep their indexes.
    for (int32_t R = RowCount() - 1; R >= FixedRows(); --R)
      if (IsNode(R))
        ContractNode(RealRowIndex(R));
  }
  CellControlsUpdate(false);
  RelayoutSearchFooter();
  CalcFooter(-1);
}

// ---------------------------------------------------------------- rows under nodes

void TZurEvoderOzod::InsertNormalRow(int32_t ARow)
{
  // InsertRows moves the hidden rows from the new one on down.
  InsertRows(DisplRowIndex(ARow), 1);
}

void TZurEvoderOzod::RemoveNormalRow(int32_t ARow) { RemoveRows(ARow, 1); }

void TZurEvoderOzod::GrowNode(int32_t ARow)
{
  UpdateNodeSpan(ARow, 1);
  UpdateSubNodeCount(ARow, 1);
  if (GetNodeState(ARow))
    ExpandNode(RealRowIndex(ARow));
}

void TZurEvoderOzod::InsertChildRow(int32_t ARow, int32_t InsertAt)
{
  const int32_t R = DisplRowIndex(ARow);
  const bool OnNode = IsNode(R);
  const int32_t N = OnNode ? R : GetParentRow(R);
  int32_t Level = 0;
  if (N != -1) {
    GrowNode(N);
    Level = RowNodeLevel(N);
    int32_t Last = Level;
    int32_t Current = N;
    while (Last > 1 && Current > FixedRows()) {
      const int32_t P = GetParentRow(Current - 1);
      if (P == -1)
        break;
      Current = P;
      if (RowNodeLevel(P) >= Last)
        continue;
      GrowNode(P);
      Last = RowNodeLevel(P);
    }
  }
  const int32_t Target = OnNode && InsertAt == 0 ? R + 1 : R + InsertAt;
  InsertRows(Target, 1);
  if (OnNode && InsertAt == 0) {
    // The node row keeps its place: its contents move to the new child.
    for (int32_t C = 0; C < TotalColCount(); ++C) {
      SetGridCell(C, R + 1, GetGridCell(C, R));
      SetGridCell(C, R, String());
      if (C != 0 && C != FCellNode->NodeColumn()) {
        SetGridObject(C, R + 1, GetGridObject(C, R));
        SetGridObject(C, R, nullptr);
      }
    }
  }
  if (N != -1 && Target < RowCount())
    GetCellProperties(FCellNode->NodeColumn(), Target)->SetNodeLevel(Level);
}

void TZurEvoderOzod::RemoveChildRow(int32_t ARow)
{
  const int32_t R = DisplRowIndex(ARow);
  for (int32_t I = 0; I < FControlList->Count(); ++I) {
    TControlItem* Item = FControlList->GetControl(I);
    if (Item->FY >= ARow)
      --Item->FY;
  }
  int32_t P = GetParentRow(R);
  if (P != -1) {
    const int32_t Level = RowNodeLevel(P);
    auto Shrink = [this](int32_t Row) {
      if (GetNodeSpan(Row) > 1) {
        UpdateNodeSpan(Row, -1);
        UpdateSubNodeCount(Row, -1);
      }
    };
    Shrink(P);
    for (;;) {
      if (GetNodeState(P))
        ExpandNode(RealRowIndex(P));
      if (RowNodeLevel(P) <= 1)
        break;
      P = GetParentRow(P);
      if (P == -1 || RowNodeLevel(P) >= Level)
        break;
      Shrink(P);
    }
  }
  RemoveRowsInternal(R, 1);
  DestroyHiddenRowLookup();
}

// ---------------------------------------------------------------- expandable cells

void TZurEvoderOzod::AddExpand(int32_t ACol, int32_t ARow, int32_t ExpandedHeight)
{
  TCellGraphic* G = CreateCellGraphic(ACol, ARow);
  G->SetCellType(ctExpand);
  G->SetCellAngle(ExpandedHeight);
  G->SetCellIndex(RowHeights(ARow));
  G->SetCellVar(false);
}

void TZurEvoderOzod::RemoveExpand(int32_t ACol, int32_t ARow) { RemoveCellGraphic(ACol, ARow, ctExpand); }

bool TZurEvoderOzod::HasExpand(int32_t ACol, int32_t ARow) { return IsCellGraphic(ACol, ARow, CellTypeBit(ctExpand)); }

TCellGraphic* TZurEvoderOzod::ExpandGraphic(int32_t ACol, int32_t ARow)
{
  const TPoint B = BaseCell(ACol, ARow);
  TCellGraphic* G = GetCellGraphic(B.X, B.Y);
  return G && G->CellType() == ctExpand ? G : nullptr;
}

bool TZurEvoderOzod::ToggleExpand(int32_t ACol, int32_t ARow)
{
  TCellGraphic* G = ExpandGraphic(ACol, ARow);
  if (!G)
    return false;
  const bool* State = std::get_if<bool>(&G->CellVar());
  const bool Now = !(State && *State);
  G->SetCellVar(Now);
  return Now;
}

bool TZurEvoderOzod::GetExpandState(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = ExpandGraphic(ACol, ARow);
  const bool* State = G ? std::get_if<bool>(&G->CellVar()) : nullptr;
  return State && *State;
}

int32_t TZurEvoderOzod::GetExpandHeight(int32_t ACol, int32_t ARow, bool Expanded)
{
  const TCellGraphic* G = ExpandGraphic(ACol, ARow);
  if (!G)
    return DefaultRowHeight();
  return Expanded ? G->CellAngle() : G->CellIndex();
}

TRect TZurEvoderOzod::ExpandRect(int32_t ACol, int32_t ARow)
{
  if (!ExpandGraphic(ACol, ARow))
    return TRect{0, 0, 0, 0};
  const TRect R = CellRect(DisplColIndex(ACol), ARow);
  return TRect{R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13};
}
