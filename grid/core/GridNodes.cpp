// Tree nodes and expandable cells. A node is a ctNode record in the node
// column of its row: contracted (CellBoolean), span (CellIndex, the node row
// included; 0 reaches to the next node row), sub-node count (CellErrFrom),
// the display row it was made at (CellAngle). Every row's depth is the node
// level of its node-column cell. A contracted node's rows are hidden into
// the row store, or suppressed (height 0) with the ftSuppress filter type.
#include "grid/core/GridNodes.h"

#include "grid/base/CellProperties.h"
#include "grid/core/CellNode.h"
#include "platform/Bitmap.h"

#include <QScopeGuard>

#include <algorithm>

// This is a real column: cell records are looked up with it as it stands, and only painting and
// cell rectangles turn it into a display column through ShownColOf.
int32_t TGridNodes::NodeColumn() const { return H.NodeSettings().NodeColumn(); }

// Counts over the shown rows only, so a node whose row is hidden inside a contracted one is not in
// the total.
void TGridNodes::CountNodes()
{
  const int32_t NC = NodeColumn();
  int32_t Nodes = 0;
  for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
    Nodes += H.CellKindAt(NC, R) == ctNode ? 1 : 0;
  FNumNodes = Nodes;
}

// ---------------------------------------------------------------- queries

TCellGraphic* TGridNodes::NodeGraphic(int32_t ARow)
{
  if (ARow < 0 || ARow >= H.ShownRowCount())
    return nullptr;
  TCellGraphic* G = H.GraphicAt(NodeColumn(), ARow);
  return G && G->CellType() == ctNode ? G : nullptr;
}

bool TGridNodes::IsNode(int32_t ARow) { return ARow >= 0 && H.CellKindAt(NodeColumn(), ARow) == ctNode; }

// A summary is marked in column 0, where AddSummary puts it, and not in the node column.
bool TGridNodes::IsSummary(int32_t ARow) { return ARow >= 0 && H.CellKindAt(0, ARow) == ctSummary; }

// A row without a property record counts as level 0, the same as a row under no node.
int32_t TGridNodes::RowNodeLevel(int32_t ARow) const
{
  const TCellProperties* CP = H.FindProperties(NodeColumn(), ARow);
  return CP ? CP->NodeLevel() : 0;
}

// Levels stop at 0, and rows out of range are passed over, so a span reaching past the last row
// can be walked without clipping it first.
void TGridNodes::ChangeNodeLevel(int32_t ARow, int32_t Delta)
{
  if (ARow < 0 || ARow >= H.ShownRowCount())
    return;
  TCellProperties* CP = H.PropertiesFor(NodeColumn(), ARow);
  CP->SetNodeLevel(std::max(0, CP->NodeLevel() + Delta));
}

int32_t TGridNodes::NodeIndent(int32_t ARow)
{
  if (!H.AnyNodes() || ARow < 0 || !H.FindProperties(NodeColumn(), ARow))
    return 0;
  return RowNodeLevel(ARow) * H.NodeSettings().NodeIndent();
}

bool TGridNodes::GetNodeState(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  return G && G->CellBoolean();
}

// ARow is a display row, while ContractNode and ExpandNode take real ones, hence the conversion.
// Setting the state a node already has does nothing.
void TGridNodes::SetNodeState(int32_t ARow, bool Value)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  if (!G || G->CellBoolean() == Value)
    return;
  if (Value)
    ContractNode(H.RealRowOf(ARow));
  else
    ExpandNode(H.RealRowOf(ARow));
}

// Gives -1 for a row that is no node, unlike RowNodeLevel, which answers for any row.
int32_t TGridNodes::GetNodeLevel(int32_t ARow) { return H.IsNodeRow(ARow) ? RowNodeLevel(ARow) : -1; }

int32_t TGridNodes::GetNodeSpan(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  return G ? G->CellIndex() : -1;
}

void TGridNodes::SetNodeSpan(int32_t ARow, int32_t Span)
{
  TCellGraphic* G = NodeGraphic(ARow);
  if (!G)
    return;
  G->SetCellIndex(Span);
  const int32_t Level = RowNodeLevel(ARow);
  // Every row of the new span takes the node's own level, rows of inner nodes included. The bound
  // is the shown row count, as the span may reach past the end.
  for (int32_t R = ARow; R < ARow + Span && R < H.ShownRowCount(); ++R)
    H.PropertiesFor(NodeColumn(), R)->SetNodeLevel(Level);
  H.RepaintShownCol(H.ShownColOf(NodeColumn()));
}

// Changes the stored span alone; the levels of the rows gained or lost are left to the caller.
void TGridNodes::UpdateNodeSpan(int32_t ARow, int32_t Delta)
{
  if (TCellGraphic* G = NodeGraphic(ARow))
    G->SetCellIndex(G->CellIndex() + Delta);
}

int32_t TGridNodes::GetSubNodeCount(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  return G ? G->CellErrFrom() : 0;
}

void TGridNodes::UpdateSubNodeCount(int32_t ARow, int32_t Delta)
{
  if (TCellGraphic* G = NodeGraphic(ARow))
    G->SetCellErrFrom(G->CellErrFrom() + Delta);
}

// Without a further node this is the shown row count, so the result serves as an exclusive end
// either way.
int32_t TGridNodes::NextNodeRow(int32_t ARow)
{
  for (int32_t R = ARow + 1; R < H.ShownRowCount(); ++R)
    if (H.IsNodeRow(R))
      return R;
  return H.ShownRowCount();
}

// Walks up from ARow to the nearest node whose span still covers it. For a node row only nodes of
// a lower level count, and the row itself is the answer when none is found; for other rows that
// answer is -1.
int32_t TGridNodes::GetParentRow(int32_t ARow)
{
  if (!H.AnyNodes())
    return -1;
  int32_t Level = 65535, Default = -1;
  if (H.IsNodeRow(ARow)) {
    Level = RowNodeLevel(ARow);
    Default = ARow;
  }
  // Spans count hidden rows but display rows do not, so the rows missing under contracted nodes
  // passed on the way are taken off. Node at 2 with span 6, holding a contracted node at 3 with
  // span 3: for row 5, row 3 gives 3 + 3 - 2 = 4, not past 5, then row 2 gives 2 + 6 - 2 = 6, so 2
  // is the parent.
  int32_t Hidden = 0;
  for (int32_t R = ARow; R >= H.FirstNormalRow(); --R) {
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

// 0 is a node row, 1 a row where a branch ends (the next row has a lower level, no record, or lies
// past the normal rows), 2 a row with more of the branch below it.
int32_t TGridNodes::GetNodeSpanType(int32_t ARow)
{
  if (H.IsNodeRow(ARow))
    return 0;
  const int32_t NC = NodeColumn();
  if (ARow >= H.LastNormalRow() || !H.FindProperties(NC, ARow + 1) || RowNodeLevel(ARow + 1) < RowNodeLevel(ARow))
    return 1;
  return 2;
}

bool TGridNodes::InNodeRect(int32_t ARow, int32_t X)
{
  if (!H.PreciseNodeClicks())
    return true;
  const int32_t NC = H.ShownColOf(NodeColumn());
  const int32_t Level = RowNodeLevel(ARow);
  const int32_t Indent = H.NodeSettings().NodeIndent();
  // B widens the hit area past the level's indent, C cuts it at the near side. With 4 and 4, an
  // indent of 12 and level 2, XX from 17 to 27 hits.
  int32_t B = 4, C = 4;
  switch (H.NodeSettings().NodeType()) {
  case cn3D:
    B = 6, C = 0;
    break;
  case cnGlyph: {
    const bool Empty = H.NodeSettings().ExpandGlyph()->Empty();
    B = Empty ? 0 : H.NodeSettings().ExpandGlyph()->Width() / 2;
    C = Empty ? 0 : 2;
    break;
  }
  case cnLeaf:
    B = 8, C = 2;
    break;
  default:
    break;
  }
  int32_t XX = X - H.CellRectAt(NC, ARow).Left;
  // Right to left the node is measured from the grid's right edge, so the levels step leftwards; C
  // plays no part here.
  if (H.RightToLeft()) {
    XX += H.RowsScrollBarWidth();
    const int32_t W = H.GridWidth();
    return W - 2 - Level * Indent - B <= XX && XX < W - (Level - 1) * Indent;
  }
  return (Level - 1) * Indent + C < XX && XX < Level * Indent + B;
}

// ---------------------------------------------------------------- making and removing

void TGridNodes::AddNode(int32_t ARow, int32_t Span)
{
  if (Span <= 0)
    return;
  const int32_t R = H.ShownRowOf(ARow);
  if (R < 0 || R >= H.ShownRowCount())
    return;
  const int32_t NC = NodeColumn();
  TCellGraphic* G = H.MakeGraphicAt(NC, R);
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
    H.RepaintShownCol(H.ShownColOf(NC));
  ++FNumNodes;
  H.LeaveNodeColumn();
}

void TGridNodes::AddSummary(int32_t ARow)
{
  const int32_t R = H.ShownRowOf(ARow);
  if (R < 0 || R >= H.ShownRowCount())
    return;
  H.MakeGraphicAt(0, R)->SetCellType(ctSummary);
}

// The exclusive end of the node's rows in display rows. The full span is used even when the node
// is contracted, so the result fits the shown rows only while they are all in view or merely
// suppressed.
int32_t TGridNodes::NodeRowsEnd(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(ARow);
  if (!G)
    return ARow + 1;
  return G->CellIndex() > 0 ? std::min(ARow + G->CellIndex(), H.ShownRowCount()) : NextNodeRow(ARow);
}

void TGridNodes::DropNode(int32_t R)
{
  // Expanded first, because the span counts all its rows: with them hidden, the loop below would
  // lower the levels of rows that follow the node.
  ExpandNode(H.RealRowOf(R));
  const int32_t End = NodeRowsEnd(R);
  for (int32_t I = R; I < End; ++I)
    ChangeNodeLevel(I, -1);
  // The record goes last, as NodeRowsEnd reads the span from it.
  H.DropGraphicAt(NodeColumn(), R, ctNode);
  FNumNodes = std::max(0, FNumNodes - 1);
}

void TGridNodes::RemoveNode(int32_t ARow)
{
  const int32_t R = H.ShownRowOf(ARow);
  if (!H.IsNodeRow(R))
    return;
  DropNode(R);
  H.RepaintGrid();
}

void TGridNodes::RemoveAllNodes()
{
  // The shown row count is read anew each time round, since DropNode brings hidden rows back;
  // inner nodes that reappear lie further down and are reached in turn.
  for (int32_t R = 0; R < H.ShownRowCount(); ++R)
    if (H.IsNodeRow(R))
      DropNode(R);
  H.RepaintGrid();
}

// ---------------------------------------------------------------- contracting and expanding

void TGridNodes::MarkRowCollapsed(int32_t ARow, bool Value)
{
  for (int32_t C = 0; C < H.StoreColCount(); ++C)
    if (TCellProperties* CP = H.FindProperties(C, ARow))
      CP->SetMergeCollaps(Value);
}

// ARow is a real row. Suppressed rows keep their display indexes and are done in one range; hidden
// rows leave the display, so the walk below has to correct its end as it goes.
void TGridNodes::ContractNode(int32_t ARow)
{
  H.EndCellEdit();
  H.SetForcedSelection(true);
  // The forced selection is ended on every way out, the early returns included.
  const auto Done = qScopeGuard([this] { H.SetForcedSelection(false); });
  const int32_t R = H.ShownRowOf(ARow);
  TCellGraphic* G = NodeGraphic(R);
  if (!G || G->CellBoolean())
    return;
  G->SetCellBoolean(true);
  MarkRowCollapsed(R, true);
  // A span of 0 (or below) reaches to the next node row, also for
  // suppressed rows.
  int32_t End = NodeRowsEnd(R);
  if (H.RowHiding() == ftSuppress) {
    H.SuppressShownRows(R + 1, End - 1);
    H.RecalcFooters();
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
      // The inner node's span is its own row plus the rows it hid earlier. End was reckoned from
      // the outer span, so both these and the rows from First to A must come off it. Outer node at
      // 2 with span 6, End 8, inner one shown at 4 with span 3: End becomes 8 - (3 + 1) = 4,
      // leaving one row at 3.
      const int32_t NestedHidden = std::max(Nested->CellIndex(), 1);
      H.HideCellControlAt(1, A + 1);
      H.HideRealRows(H.RealRowOf(First), H.RealRowOf(A));
      End -= NestedHidden + (A - First);
      // The rows up to A have just left the display, so the next one still to hide now stands at
      // First.
      A = First;
    } else {
      ++A;
    }
  }
  // Hides what remains after the last contracted inner node; when nothing remains, A still equals
  // First.
  if (A - 1 >= First)
    H.HideRealRows(H.RealRowOf(First), H.RealRowOf(A - 1));
  H.RecalcFooters();
}

void TGridNodes::ExpandNode(int32_t ARow)
{
  // The node itself is shut too when it is open: its open inner nodes go
  // out of view with it, are passed over, and come back open.
  if (H.NodeSettings().ExpandOne())
    for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R) {
      const TCellGraphic* G = NodeGraphic(R);
      if (G && !G->CellBoolean())
        ContractNode(H.RealRowOf(R));
    }
  const int32_t R = H.ShownRowOf(ARow);
  TCellGraphic* G = NodeGraphic(R);
  if (!G || !G->CellBoolean())
    return;
  G->SetCellBoolean(false);
  MarkRowCollapsed(R, false);
  const int32_t Span = G->CellIndex();
  // With the rows hidden, the next shown row follows the node directly, and its real index bounds
  // the gap: node at real row 4, next shown at real row 7, so 5 and 6 come back.
  const int32_t N = Span == 0 ? NextNodeRow(R) : R + 1;
  const int32_t B = H.RealRowOf(N);
  const int32_t Rr = H.RealRowOf(R);

  H.KeepViewWhile([&] {
    if (H.RowHiding() != ftHide) {
      // Suppressed rows still have display indexes, so here the end comes from the span and not
      // from the next shown row.
      const int32_t End = Span > 0 ? R + Span : N;
      H.UnSuppressShownRows(R + 1, End - 1);
      for (int32_t I = R + 1; I < End; ++I)
        if (TCellGraphic* Nested = NodeGraphic(I)) {
          // The whole range gets its height back, rows of inner nodes too, so these must be marked
          // open to match.
          Nested->SetCellBoolean(false);
          MarkRowCollapsed(I, false);
        }
    } else if (B - 1 >= Rr + 1) {
      H.ShowRealRows(Rr + 1, B - 1);
    }
  });
  H.RecalcFooters();
}

void TGridNodes::ToggleNode(int32_t ARow)
{
  const TCellGraphic* G = NodeGraphic(H.ShownRowOf(ARow));
  if (!G)
    return;
  if (G->CellBoolean())
    ExpandNode(ARow);
  else
    ContractNode(ARow);
}

void TGridNodes::ExpandAll()
{
  if (H.RowHiding() == ftSuppress) {
    // Suppressed rows keep their indexes, so the nodes can be opened from the top down.
    for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
      if (H.IsNodeRow(R))
        ExpandNode(H.RealRowOf(R));
    return;
  }
  H.HoldRepaint();
  const auto End = qScopeGuard([this] { H.ReleaseRepaint(); });
  // All rows return at once, after which only the marks of the nodes have to be set; going through
  // ExpandNode would look for rows to show at each one.
  H.ShowEveryHiddenRow();
  for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
    if (TCellGraphic* G = NodeGraphic(R)) {
      G->SetCellBoolean(false);
      MarkRowCollapsed(R, false);
    }
  H.RelayoutAfterRowChanges();
  H.RecalcFooters();
}

void TGridNodes::ContractAll()
{
  if (H.RowHiding() == ftSuppress) {
    for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount(); ++R)
      if (H.IsNodeRow(R))
        ContractNode(H.RealRowOf(R));
    return;
  }
  bool AnyOpen = false;
  for (int32_t R = H.FirstNormalRow(); R < H.ShownRowCount() && !AnyOpen; ++R)
    AnyOpen = NodeGraphic(R) && !GetNodeState(R);
  // With every shown node contracted already, the expanding and hiding again is spared.
  if (!AnyOpen)
    return;
  {
    H.HoldRepaint();
    const auto End = qScopeGuard([this] { H.ReleaseRepaint(); });
    // Everything is opened first, so that nodes hidden inside contracted ones are in view and each
    // node's span matches the shown rows.
    ExpandAll();
    // Bottom up, so that the rows above keep their indexes.
    for (int32_t R = H.ShownRowCount() - 1; R >= H.FirstNormalRow(); --R)
      if (H.IsNodeRow(R))
        ContractNode(H.RealRowOf(R));
  }
  H.RefreshCellControls();
  H.RelayoutAfterRowChanges();
  H.RecalcFooters();
}

// ---------------------------------------------------------------- rows under nodes

void TGridNodes::InsertNormalRow(int32_t ARow)
{
  // InsertRows moves the hidden rows from the new one on down.
  H.InsertShownRows(H.ShownRowOf(ARow), 1);
}

// ARow is passed on as a display row, while InsertNormalRow takes a real one.
void TGridNodes::RemoveNormalRow(int32_t ARow)
{
  H.RemoveShownRows(ARow, 1);
  H.LowerMaxRowCount(1);
}

// Counts one more row into the node and opens it if contracted, so that the row about to be
// inserted lands among shown rows.
void TGridNodes::GrowNode(int32_t ARow)
{
  UpdateNodeSpan(ARow, 1);
  UpdateSubNodeCount(ARow, 1);
  if (GetNodeState(ARow))
    ExpandNode(H.RealRowOf(ARow));
}

void TGridNodes::InsertChildRow(int32_t ARow, int32_t InsertAt)
{
  const int32_t R = H.ShownRowOf(ARow);
  const bool OnNode = H.IsNodeRow(R);
  const int32_t N = OnNode ? R : GetParentRow(R);
  int32_t Level = 0;
  if (N != -1) {
    GrowNode(N);
    Level = RowNodeLevel(N);
    int32_t Last = Level;
    int32_t Current = N;
    // Every node around N must grow too, since a span counts the rows of inner nodes. The climb
    // looks from the row above: from level 3, another node of level 3 is passed over, one of level
    // 2 grows, then one of level 1, which ends it.
    while (Last > 1 && Current > H.FirstNormalRow()) {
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
  // Inserting at a node row itself would push the node down, so the new row goes below it and the
  // contents change places afterwards.
  const int32_t Target = OnNode && InsertAt == 0 ? R + 1 : R + InsertAt;
  H.InsertShownRows(Target, 1);
  if (OnNode && InsertAt == 0) {
    // The node row keeps its place: its contents move to the new child.
    H.MoveRowContents(R, R + 1, NodeColumn());
  }
  if (N != -1 && Target < H.ShownRowCount())
    H.PropertiesFor(NodeColumn(), Target)->SetNodeLevel(Level);
}

void TGridNodes::RemoveChildRow(int32_t ARow)
{
  const int32_t R = H.ShownRowOf(ARow);
  H.ShiftCellControlsFrom(ARow, -1);
  int32_t P = GetParentRow(R);
  if (P != -1) {
    const int32_t Level = RowNodeLevel(P);
    auto Shrink = [this](int32_t Row) {
      // A span of 1 is the node row alone and cannot shrink; a span of 0 has no count to lower, as
      // its reach is found from the next node row.
      if (GetNodeSpan(Row) > 1) {
        UpdateNodeSpan(Row, -1);
        UpdateSubNodeCount(Row, -1);
      }
    };
    Shrink(P);
    for (;;) {
      // Opened before the row is removed, so that the removal works on rows in view.
      if (GetNodeState(P))
        ExpandNode(H.RealRowOf(P));
      if (RowNodeLevel(P) <= 1)
        break;
      P = GetParentRow(P);
      if (P == -1 || RowNodeLevel(P) >= Level)
        break;
      Shrink(P);
    }
  }
  H.RemoveRowUnderNode(R);
  H.LowerMaxRowCount(1);
}

// ---------------------------------------------------------------- expandable cells

void TGridNodes::AddExpand(int32_t ACol, int32_t ARow, int32_t ExpandedHeight)
{
  TCellGraphic* G = H.MakeGraphicAt(ACol, ARow);
  G->SetCellType(ctExpand);
  G->SetCellAngle(ExpandedHeight);
  G->SetCellIndex(H.RowHeightAt(ARow));
  G->SetCellVar(false);
}

void TGridNodes::RemoveExpand(int32_t ACol, int32_t ARow) { H.DropGraphicAt(ACol, ARow, ctExpand); }

bool TGridNodes::HasExpand(int32_t ACol, int32_t ARow) { return H.HasGraphicOf(ACol, ARow, ctExpand); }

// Looks at the base cell of a merged block, so each cell of the block finds the same record.
TCellGraphic* TGridNodes::ExpandGraphic(int32_t ACol, int32_t ARow)
{
  const TPoint B = H.MergeBaseOf(ACol, ARow);
  TCellGraphic* G = H.GraphicAt(B.X, B.Y);
  return G && G->CellType() == ctExpand ? G : nullptr;
}

// Returns the new state, and false as well when the cell does not expand. Only the record changes;
// GetExpandHeight gives the row height that goes with the state.
bool TGridNodes::ToggleExpand(int32_t ACol, int32_t ARow)
{
  TCellGraphic* G = ExpandGraphic(ACol, ARow);
  if (!G)
    return false;
  const bool* State = std::get_if<bool>(&G->CellVar());
  // A variant that holds no bool counts as contracted, so the first toggle expands.
  const bool Now = !(State && *State);
  G->SetCellVar(Now);
  return Now;
}

bool TGridNodes::GetExpandState(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = ExpandGraphic(ACol, ARow);
  const bool* State = G ? std::get_if<bool>(&G->CellVar()) : nullptr;
  return State && *State;
}

int32_t TGridNodes::GetExpandHeight(int32_t ACol, int32_t ARow, bool Expanded)
{
  const TCellGraphic* G = ExpandGraphic(ACol, ARow);
  if (!G)
    return H.StandardRowHeight();
  return Expanded ? G->CellAngle() : G->CellIndex();
}

// ACol is real and ARow a display row. The box is 11 by 11 pixels in the top right corner: a cell
// with right edge 100 and top 20 gives 87, 22, 98, 33. A cell without an expand record gives an
// empty rectangle.
TRect TGridNodes::ExpandRect(int32_t ACol, int32_t ARow)
{
  if (!ExpandGraphic(ACol, ARow))
    return TRect{0, 0, 0, 0};
  const TRect R = H.CellRectAt(H.ShownColOf(ACol), ARow);
  return TRect{R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13};
}
