// Check boxes, radio groups and radio buttons in cells: made, kept, read,
// set and toggled. A plain check box keeps its state in its record, a data
// check box in the cell text (the check texts), a tri-state box its three
// states, the row check boxes of column 0 the row's disjunct selection; a
// radio group keeps the chosen index and mirrors the choice in the text,
// a radio button its state and its group.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/base/RurGridUndoRedo.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/GridSettings.h"
#include "platform/Graphics.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <cmath>

namespace {

// Bit sets over cell types, taken from the table of cell kinds and tested through Is with
// CellTypeBit.
const TCellTypes CheckKinds = CellKindsThatHit(khCheckBox);
const TCellTypes DataCheckKinds = CellKindsWith(&TCellKind::DataCheckBox);
const TCellTypes ButtonKinds = CellKindsThatHit(khButton);

// A null graphic gives false, so callers may use the pointer without a further test once this
// returned true.
bool Is(const TCellGraphic* G, TCellTypes Kinds) { return G && (Kinds & CellTypeBit(G->CellType())); }

TCheckBoxState StateOf(bool Checked) { return Checked ? cbChecked : cbUnchecked; }

} // namespace

// ---------------------------------------------------------------- shared

void TZurEvoderOzod::CheckCellInGrid(int32_t ACol, int32_t ARow) const
{
  // Hidden columns and rows count towards the limits: with ColCount() 5 and FNumHidden 2, columns
  // up to 6 are accepted.
  if (ACol >= ColCount() + FNumHidden || ARow >= RowCount() + NumHiddenRows())
    throw Exception(QStringLiteral("Invalid cell"));
}

TCellVAlign TZurEvoderOzod::ControlVAlign() const
{
  switch (FVAlignment) {
  case vtaCenter:
    return vaCenter;
  case vtaBottom:
    return vaBottom;
  default:
    return vaTop;
  }
}

int32_t TZurEvoderOzod::CheckFirstRow() const
{
  // With the check-all box in use the run starts at the last fixed row, so the header gets a box
  // as well: 2 fixed rows start at row 1. Without fixed rows the maximum keeps the start at 0.
  return FMouseActions->CheckAllCheck() ? std::max(0, FixedRows() - 1) : FixedRows();
}

// Asks the base cell, so a query on another cell that BaseCell maps to it finds the same graphic.
// The cast is needed because GetCellGraphic is called here from a const method.
TCellGraphic* TZurEvoderOzod::CheckedGraphic(int32_t ACol, int32_t ARow) const
{
  const TPoint Base = BaseCell(ACol, ARow);
  return const_cast<TZurEvoderOzod*>(this)->GetCellGraphic(Base.X, Base.Y);
}

// While rows are hidden, RealRow is looked up among all rows first, and only then through the
// ordinary cell lookup. FromStore tells the caller which one answered, and RowText picks its
// reader by it. A stored record without a graphic gives null with FromStore true.
TCellGraphic* TZurEvoderOzod::StoredGraphic(int32_t ACol, int32_t RealRow, bool& FromStore)
{
  FromStore = false;
  if (NumHiddenRows() == 0)
    return GetCellGraphic(ACol, RealRow);
  if (auto* CP = dynamic_cast<TCellProperties*>(GetAllGraphicsObject(ACol, RealRow))) {
    FromStore = true;
    return dynamic_cast<TCellGraphic*>(GetCPGraphicObject(CP));
  }
  return GetCellGraphic(ACol, RealRow);
}

// Only mouse toggles are held back by a read-only cell; calls from the keyboard or from code pass,
// as do mouse toggles when the control is set to be always active.
bool TZurEvoderOzod::MouseRefused(int32_t ACol, int32_t ARow, bool FromMouse, bool AlwaysActive)
{
  if (!FromMouse || AlwaysActive)
    return false;
  bool CanEdit = true;
  GetCellReadOnly(ACol, ARow, CanEdit);
  return !CanEdit;
}

bool TZurEvoderOzod::DataChecked(int32_t ACol, int32_t ARow, const String& Text)
{
  // Exact: a check text in other letter case means unchecked.
  return Text == GetCheckTrue(ACol, ARow);
}

String TZurEvoderOzod::GetColumnCheckTrue(int32_t) { return FCheckTrue; }
String TZurEvoderOzod::GetColumnCheckFalse(int32_t) { return FCheckFalse; }

void TZurEvoderOzod::DoCheckBoxChange(int32_t ACol, int32_t ARow, bool State)
{
  if (OnCheckBoxChange)
    OnCheckBoxChange(this, ACol, ARow, State);
}

// ---------------------------------------------------------------- check boxes

void TZurEvoderOzod::AddCheckBox(int32_t ACol, int32_t ARow, bool State, bool Data)
{
  // Checked first, so that an invalid cell throws before any graphic is created.
  CheckCellInGrid(ACol, ARow);
  CreateCellGraphic(ACol, ARow)->SetCheckBox(State, Data, true, haBeforeText, ControlVAlign());
  // The text is the state of a data check box, so a text that already is one of the two check
  // texts is kept and outweighs State. Any other text is replaced: an empty cell added with State
  // true gets the true text.
  if (Data) {
    const String Text = GetCellEx(ACol, ARow);
    const String True = GetCheckTrue(ACol, ARow), False = GetCheckFalse(ACol, ARow);
    if (Text != True && Text != False)
      SetCellEx(ACol, ARow, State ? True : False);
  }
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::AddCheckBox(int32_t ACol, int32_t ARow, TCheckBoxState State)
{
  CheckCellInGrid(ACol, ARow);
  CreateCellGraphic(ACol, ARow)->SetCheckBox(State, true, haBeforeText, ControlVAlign());
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::AddCheckBoxColumn(int32_t ACol, bool DefaultState, bool DataCheckBox)
{
  // With this option column 0 already shows the row check boxes, which stand for the row
  // selection, so no others are put over them.
  if (ACol == 0 && FMouseActions->HotmailRowSelect())
    return;
  for (int32_t R = CheckFirstRow(); R < RowCount() - FFixedFooters; ++R) {
    if (IsSummary(R))
      continue;
    // Node rows get a tri-state box because ToggleCheck shows a group with mixed rows as grayed on
    // its node; the two-state form could not hold that.
    if (IsNode(R))
      AddCheckBox(ACol, R, StateOf(DefaultState));
    else
      AddCheckBox(ACol, R, DefaultState, DataCheckBox);
  }
}

void TZurEvoderOzod::AddTriStateCheckBoxColumn(int32_t ACol, TCheckBoxState State)
{
  for (int32_t R = CheckFirstRow(); R < RowCount(); ++R)
    AddCheckBox(ACol, R, State);
}

void TZurEvoderOzod::RemoveCheckBox(int32_t ACol, int32_t ARow)
{
  // The record frees an attached balloon with itself.
  const TCellType T = GetCellType(ACol, ARow);
  // HasCheckBox goes by the wider set of kinds, so a cell may report a check box and still be left
  // alone here.
  if (T == ctCheckBox || T == ctDataCheckBox || T == ctTriStateCheckBox)
    FreeCellGraphic(ACol, ARow);
}

void TZurEvoderOzod::RemoveCheckBoxColumn(int32_t ACol)
{
  for (int32_t R = CheckFirstRow(); R < RowCount(); ++R)
    if (HasCheckBox(ACol, R))
      RemoveCheckBox(ACol, R);
}

bool TZurEvoderOzod::HasCheckBox(int32_t ACol, int32_t ARow) { return IsCellGraphic(ACol, ARow, CheckKinds); }
bool TZurEvoderOzod::HasDataCheckBox(int32_t ACol, int32_t ARow) { return IsCellGraphic(ACol, ARow, DataCheckKinds); }

// Judges the column by its first two rows below the fixed ones, and both must carry a data check
// box. With 1 fixed row and 2 rows in all, 2 < 2 fails and the answer is false.
bool TZurEvoderOzod::IsDataCheckCol(int32_t ACol)
{
  const int32_t FR = FixedRows();
  return FR + 1 < RowCount() && HasDataCheckBox(ACol, FR) && HasDataCheckBox(ACol, FR + 1);
}

// While rows are hidden ARow is a real row index, because the lookup goes through StoredGraphic.
bool TZurEvoderOzod::IsCheckCell(int32_t ACol, int32_t ARow)
{
  if (NumHiddenRows() == 0)
    return HasCheckBox(ACol, ARow);
  bool FromStore = false;
  return Is(StoredGraphic(ACol, ARow, FromStore), CheckKinds);
}

// The undo list puts a check state back through its text, the cell's own
// check text (OnGetCheckTrue) as the toggle recorded it.
void TZurEvoderOzod::SetAsCheck(int32_t ACol, int32_t ARow, const String& Value)
{
  // A text other than the cell's true text, an empty one included, unchecks the box.
  SetCheckBoxState(ACol, ARow, Value == GetCheckTrue(ACol, ARow));
}

bool TZurEvoderOzod::GetCheckBoxState(int32_t ACol, int32_t ARow, TCheckBoxState& State)
{
  const bool Hidden = NumHiddenRows() > 0;
  bool FromStore = false;
  TCellGraphic* G = Hidden ? StoredGraphic(ACol, ARow, FromStore) : GetCellGraphic(ACol, ARow);
  if (!G)
    return false;
  // The graphic's kind supplies the member function that reads its state, and C carries what that
  // function needs. Kinds without check functions have a null Check and give false, leaving State
  // untouched.
  const TCellCheck* Check = CellKindOf(G->CellType()).Check;
  TCellChecking C{*this, G, ACol, ARow, Hidden, FromStore};
  return Check && (C.*Check->GetState)(State);
}

bool TZurEvoderOzod::GetCheckBoxState(int32_t ACol, int32_t ARow, bool& State)
{
  const bool Hidden = NumHiddenRows() > 0;
  // The row selection is read directly by row index, without needing a graphic. A row beyond the
  // vector counts as unselected, but the state is still reported as delivered.
  if (Hidden && ACol == 0 && FMouseActions->HotmailRowSelect()) {
    State = ARow >= 0 && ARow < static_cast<int32_t>(FRowSelect.size()) && FRowSelect[static_cast<size_t>(ARow)];
    return true;
  }
  bool FromStore = false;
  TCellGraphic* G = Hidden ? StoredGraphic(ACol, ARow, FromStore) : GetCellGraphic(ACol, ARow);
  if (!G)
    return false;
  // While a narrow-down filter hides rows their texts are in flux: only the
  // record's own flag is given, and no state counts as delivered.
  if (Hidden && FIsNarrowDown &&
      (CellTypeBit(G->CellType()) &
       (CellTypeBit(ctCheckBox) | CellTypeBit(ctDataCheckBox) | CellTypeBit(ctVirtCheckBox)))) {
    // State is filled although the result is false. IsChecked needs both and so says unchecked,
    // while the group loop in ToggleCheck ignores the result and uses the flag.
    State = G->CellBoolean();
    return false;
  }
  const TCellCheck* Check = CellKindOf(G->CellType()).Check;
  TCellChecking C{*this, G, ACol, ARow, Hidden, FromStore};
  return Check && (C.*Check->GetChecked)(State);
}

// The text of the row: through the all-rows reader when rows are hidden.
String TCellChecking::RowText() const { return FromStore ? Grid.GetCellsEx(ACol, ARow) : Grid.GetCellEx(ACol, ARow); }

// With rows hidden, a graphic that did not come from the stored record yields no state.
bool TCellChecking::BooleanState(TCheckBoxState& State)
{
  if (Hidden && !FromStore)
    return false;
  State = StateOf(G->CellBoolean());
  return true;
}

// The state is derived from the text alone; the flag in the record is not consulted.
bool TCellChecking::DataState(TCheckBoxState& State)
{
  State = StateOf(Grid.DataChecked(ACol, ARow, RowText()));
  return true;
}

bool TCellChecking::TriStateState(TCheckBoxState& State)
{
  State = G->CellCheckBoxState();
  return true;
}

// Outside column 0 there is no row box, so no state is given and State stays as it was. RowValue,
// SetRow and ToggleRow keep the same rule.
bool TCellChecking::RowState(TCheckBoxState& State)
{
  if (ACol != 0)
    return false;
  State = StateOf(G->CellBoolean());
  return true;
}

bool TCellChecking::BooleanValue(bool& State)
{
  State = G->CellBoolean();
  return true;
}

bool TCellChecking::DataValue(bool& State)
{
  State = Grid.DataChecked(ACol, ARow, RowText());
  return true;
}

// Its three states are read with the state form; hidden rows compare the
// text, as a data check box does.
bool TCellChecking::TriStateValue(bool& State)
{
  // As a result IsChecked returns false for a tri-state box while no rows are hidden, even if it
  // is checked; callers that need its state use the TCheckBoxState form.
  if (!Hidden)
    return false;
  State = Grid.DataChecked(ACol, ARow, Grid.GetCellsEx(ACol, ARow));
  return true;
}

bool TCellChecking::RowValue(bool& State)
{
  if (ACol != 0)
    return false;
  State = G->CellBoolean();
  return true;
}

// False covers both an unchecked box and a cell that delivers no state.
bool TZurEvoderOzod::IsChecked(int32_t ACol, int32_t ARow)
{
  bool State = false;
  return GetCheckBoxState(ACol, ARow, State) && State;
}

// Accepts tri-state boxes only, so when ToggleCheck sets a group's node, a node with another kind
// of box is left unchanged. ARow is a real row index and is converted for the repaint.
bool TZurEvoderOzod::SetCheckBoxState(int32_t ACol, int32_t ARow, TCheckBoxState State)
{
  bool FromStore = false;
  TCellGraphic* G = StoredGraphic(ACol, ARow, FromStore);
  if (!Is(G, CellTypeBit(ctTriStateCheckBox)))
    return false;
  G->SetCellCheckBoxState(State);
  RepaintCell(DisplColIndex(ACol), DisplRowIndex(ARow));
  return true;
}

// ARow is a real row index here. Unlike SetCheckBoxStateInt, the functions reached through
// SetChecked do not call DoCheckBoxChange themselves, which suits undo and the group updates in
// ToggleCheck.
bool TZurEvoderOzod::SetCheckBoxState(int32_t ACol, int32_t ARow, bool State)
{
  bool FromStore = false;
  TCellGraphic* G = StoredGraphic(ACol, ARow, FromStore);
  if (!G)
    return false;
  const TCellCheck* Check = CellKindOf(G->CellType()).Check;
  TCellChecking C{*this, G, ACol, ARow, false, FromStore};
  return Check && (C.*Check->SetChecked)(State);
}

bool TCellChecking::SetBoolean(bool State)
{
  G->SetCellBoolean(State);
  Grid.RepaintCell(Grid.DisplColIndex(ACol), Grid.DisplRowIndex(ARow));
  return true;
}

// Only checked or unchecked can result; grayed needs the TCheckBoxState form of SetCheckBoxState.
bool TCellChecking::SetTriState(bool State)
{
  G->SetCellCheckBoxState(StateOf(State));
  Grid.RepaintCell(Grid.DisplColIndex(ACol), Grid.DisplRowIndex(ARow));
  return true;
}

// Writes through the all-rows setter, since the row may be hidden and have no displayed position.
bool TCellChecking::SetData(bool State)
{
  Grid.SetCellsEx(ACol, ARow, State ? Grid.GetCheckTrue(ACol, ARow) : Grid.GetCheckFalse(ACol, ARow));
  return true;
}

bool TCellChecking::SetRow(bool State)
{
  if (ACol != 0)
    return false;
  Grid.SetRowSelect(ARow, State);
  return true;
}

bool TZurEvoderOzod::SetCheckBoxStateInt(int32_t ACol, int32_t ARow, bool State)
{
  // ARow is a displayed row. Only the graphic lookup needs the real index; the toggle functions
  // get the displayed one, which they use for the texts, the event and the repaint.
  const int32_t Real = NumHiddenRows() > 0 ? RealRowIndex(ARow) : ARow;
  bool FromStore = false;
  TCellGraphic* G = StoredGraphic(ACol, Real, FromStore);
  if (!G)
    return false;
  const TCellCheck* Check = CellKindOf(G->CellType()).Check;
  TCellChecking C{*this, G, ACol, ARow, false, FromStore};
  return Check && (C.*Check->Toggle)(State);
}

// Despite the name it sets the given state instead of flipping it. The event and the repaint
// happen only on a real change, but the result is true either way.
bool TCellChecking::ToggleBoolean(bool State)
{
  if (G->CellBoolean() != State) {
    G->SetCellBoolean(State);
    Grid.DoCheckBoxChange(ACol, ARow, State);
    Grid.RepaintCell(Grid.DisplColIndex(ACol), ARow);
  }
  return true;
}

// The state is set even though the result is false, and no change event is raised, so callers
// cannot read false as "nothing changed".
bool TCellChecking::ToggleTriState(bool State)
{
  G->SetCellCheckBoxState(StateOf(State));
  Grid.RepaintCell(Grid.DisplColIndex(ACol), ARow);
  return false;
}

bool TCellChecking::ToggleData(bool State)
{
  // Read before the write, because the text is the state and the old one is gone afterwards.
  const bool Was = Grid.DataChecked(ACol, ARow, Grid.GetCellEx(ACol, ARow));
  Grid.SetCellEx(ACol, ARow, State ? Grid.GetCheckTrue(ACol, ARow) : Grid.GetCheckFalse(ACol, ARow));
  if (Was != State)
    Grid.DoCheckBoxChange(ACol, ARow, State);
  return true;
}

bool TCellChecking::ToggleRow(bool State)
{
  if (ACol != 0)
    return false;
  if (Grid.RowSelect(ARow) != State) {
    Grid.SetRowSelect(ARow, State);
    Grid.DoCheckBoxChange(ACol, ARow, State);
  }
  return true;
}

bool TCellChecking::BooleanWasChecked() { return G->CellBoolean(); }

// Before is the cell text ToggleCheck stored ahead of this call; it must be filled first.
bool TCellChecking::DataWasChecked() { return Grid.DataChecked(ACol, ARow, Before); }

// Grayed counts as not checked, for the toggle question and for the undo record alike.
bool TCellChecking::TriStateWasChecked() { return G->CellCheckBoxState() == cbChecked; }

bool TCellChecking::RowWasChecked() { return Grid.RowSelect(ARow); }

bool TCellChecking::FlipBoolean()
{
  G->SetCellBoolean(!G->CellBoolean());
  return G->CellBoolean();
}

bool TCellChecking::FlipData()
{
  // A text other than the true text counts as unchecked, so flipping an empty cell or one with
  // unrelated text checks it.
  const bool NewState = Before != Grid.GetCheckTrue(ACol, ARow);
  Grid.SetCellEx(ACol, ARow, NewState ? Grid.GetCheckTrue(ACol, ARow) : Grid.GetCheckFalse(ACol, ARow));
  return NewState;
}

// With tsAllStates the cycle is unchecked, grayed, checked, unchecked; otherwise grayed is skipped
// and a grayed box goes to checked. Node rows skip it too, because there grayed stands for mixed
// rows in the group. The result is true only for checked, so a step to grayed is passed on as
// unchecked.
bool TCellChecking::FlipTriState()
{
  const TCheckBoxState S = G->CellCheckBoxState();
  TCheckBoxState Next = cbChecked;
  if (S == cbChecked)
    Next = cbUnchecked;
  else if (S == cbUnchecked && !NodeRow && Grid.FNavigation->ToggleTriStateCheck() == tsAllStates)
    Next = cbGrayed;
  G->SetCellCheckBoxState(Next);
  return Next == cbChecked;
}

// The box shows the row's selection, so toggling it selects the row
// (writing a check text into the cell would change nothing shown).
bool TCellChecking::FlipRow()
{
  // Current comes from ToggleCheck, which must set it before the flip. With persistent row
  // selection the selection is addressed by real row, otherwise by displayed row.
  const bool NewState = !Current;
  Grid.SetRowSelect(Grid.FMouseActions->RowSelectPersistent() ? Grid.RealRowIndex(ARow) : ARow, NewState);
  return NewState;
}

void TZurEvoderOzod::CheckAll(int32_t ACol)
{
  // Goes through SetCheckBoxStateInt, so boxes already checked raise no event, while two-state
  // boxes that do change raise one each.
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    SetCheckBoxStateInt(ACol, R, true);
  if (FNumHidden > 0)
    RepaintCol(DisplColIndex(ACol));
}

void TZurEvoderOzod::UnCheckAll(int32_t ACol)
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    SetCheckBoxStateInt(ACol, R, false);
}

// Reads the old state, asks the handler and the read-only rule, flips the box, brings the group in
// line, and only then raises the event and records the undo step. A refusal before the flip
// returns false with nothing changed.
bool TZurEvoderOzod::ToggleCheck(int32_t ACol, int32_t ARow, bool FromMouse)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  const TCellCheck* Check = G ? CellKindOf(G->CellType()).Check : nullptr;
  if (!Check)
    return false;
  TCellChecking C{*this, G, ACol, ARow};
  // Taken before anything is written: the data functions for the old state and the flip both
  // compare against it.
  C.Before = GetCellEx(ACol, ARow);
  const bool Current = (C.*Check->WasChecked)();
  bool Allow = true;
  if (OnCheckBoxCanToggle)
    OnCheckBoxCanToggle(this, ACol, ARow, Current, Allow);
  if (!Allow)
    return false;

  // The group the row belongs to, when its check boxes follow the node.
  const bool Group = FGrouping->AutoCheckGroup() && FGroupColumn != -1 && ARow >= FixedRows();
  bool NodeRow = false, Contracted = false;
  int32_t Span = 0, Parent = -1;
  if (Group) {
    NodeRow = IsNode(ARow);
    if (NodeRow) {
      Span = GetNodeSpan(ARow);
      Contracted = GetNodeState(ARow);
    } else {
      Parent = GetParentRow(ARow);
      // A detail row works with its node's span; without a parent the span is 0 and the group step
      // below is skipped.
      Span = Parent >= 0 ? GetNodeSpan(Parent) : 0;
    }
  }

  if (MouseRefused(ACol, ARow, FromMouse, FControlLook->CheckAlwaysActive()))
    return false;

  // FlipRow reads Current and FlipTriState reads NodeRow, so both must be set before the flip.
  C.Current = Current;
  C.NodeRow = NodeRow;
  const bool NewState = (C.*Check->Flip)();
  RepaintCell(DisplColIndex(ACol), ARow);

  // The span includes the node row itself, hence the start at 1 and the need for at least 2. The
  // rows of a contracted node have no displayed position, so they are counted on from the node's
  // real index: real row 8 with span 4 sets real rows 9, 10 and 11. In an expanded group each
  // displayed row is converted on its own.
  if (Group && NodeRow && Span >= 2) {
    for (int32_t I = 1; I < Span; ++I)
      SetCheckBoxState(ACol, Contracted ? RealRowIndex(ARow) + I : RealRowIndex(ARow + I), NewState);
  } else if (Group && Parent >= 0 && Span >= 2) {
    // Each row of the group is compared with the first one. Checked, checked, unchecked makes Same
    // false and the node grayed; if all agree, the node takes their common state.
    bool First = false, Same = true;
    for (int32_t R = Parent + 1; R < Parent + Span; ++R) {
      bool S = false;
      GetCheckBoxState(ACol, RealRowIndex(R), S);
      if (R == Parent + 1)
        First = S;
      else
        Same = Same && S == First;
    }
    SetCheckBoxState(ACol, RealRowIndex(Parent), Same ? StateOf(First) : cbGrayed);
  }

  // Raised after the group is brought in line, so a handler that reads the node or its rows sees
  // the new states.
  DoCheckBoxChange(ACol, ARow, NewState);
  FGridModified = true;
  // Every kind is recorded by its check texts: undoing puts the state back
  // through them (SetAsCheck), whatever holds the state.
  if (UndoRedo()) {
    auto CheckText = [&](bool Checked) { return Checked ? GetCheckTrue(ACol, ARow) : GetCheckFalse(ACol, ARow); };
    // The real row is recorded, because displayed positions shift when rows are hidden or shown
    // between the change and its undo.
    UndoRedo()->RegisterChange(ACol, RealRowIndex(ARow), CheckText(Current), CheckText(NewState));
  }
  return true;
}

bool TZurEvoderOzod::IsInCheckBox(int32_t ACol, int32_t ARow, int32_t XPos, int32_t YPos)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!Is(G, CheckKinds | CellTypeBit(ctRadioButton)))
    return false;
  // Without the precise option a click anywhere in the cell counts as a hit on the box.
  if (!FMouseActions->PreciseCheckBoxCheck())
    return true;
  const TRect R = CellRect(DisplColIndex(ACol), ARow);
  const int32_t Size = FControlLook->CheckSize();
  // M is the margin to the cell edge and B the scaled box width. At scale 1 with a check size of
  // 15, a left-aligned box in a cell starting at 100 covers X from 102 to 116.
  const int32_t M = RoundInt32(2 * FDPIScale);
  const int32_t B = RoundInt32(Size * FDPIScale);
  TAlignment HAlign = GetCellAlignment(ACol, ARow).first;
  TVAlignment VAlign = G->CellVAlign() == vaBottom ? vtaBottom : G->CellVAlign() == vaCenter ? vtaCenter : vtaTop;
  // The event takes the row before the column, the reverse of the order used elsewhere here.
  if (OnGetAlignment) {
    TAlignment H = HAlign;
    OnGetAlignment(this, ARow, ACol, H, VAlign);
  }
  int32_t Top = R.Top + M;
  if (VAlign == vtaCenter)
    Top = R.Top + (R.Height() - Size) / 2;
  else if (VAlign == vtaBottom)
    Top = R.Bottom - M - Size;
  int32_t Left = R.Left + M;
  if (HAlign == taRightJustify) {
    Left = R.Right - M - B;
    // In a right-aligned cell the box stands to the left of the text, so the text width is taken
    // off as well.
    if (!GetCellEx(ACol, ARow).isEmpty())
      Left -= GetCellTextSize(ACol, ARow, false, false).X;
  } else if (HAlign == taCenter) {
    Left = R.Left + (R.Width() - B) / 2;
  }
  return XPos >= Left && XPos < Left + B && YPos >= Top && YPos < Top + B;
}

// ---------------------------------------------------------------- radio groups

TStringList* TZurEvoderOzod::CreateRadio(int32_t ACol, int32_t ARow, int32_t DirRadio, int32_t IdxRadio)
{
  TCellGraphic* G = CreateCellGraphic(ACol, ARow);
  G->SetCellType(ctRadio);
  // The angle field of a radio group holds the number of choices as of its creation, 0 for the new
  // empty list. ToggleRadio counts the list itself, so choices added later are still reached.
  G->SetCellAngle(0);
  G->SetCellBoolean(DirRadio != 0);
  G->SetCellIndex(IdxRadio);
  // The record keeps this same list, so the caller fills in the choices through the returned
  // pointer.
  auto* Choices = new TStringList();
  G->SetCellBitmap(Choices);
  G->SetCellCreated(true);
  RepaintCell(DisplColIndex(ACol), ARow);
  return Choices;
}

void TZurEvoderOzod::AddRadio(int32_t ACol, int32_t ARow, int32_t DirRadio, int32_t IdxRadio, TStringList* sl)
{
  TCellGraphic* G = CreateCellGraphic(ACol, ARow);
  G->SetCellType(ctRadio);
  G->SetCellAngle(sl ? sl->Count() : 0);
  G->SetCellBoolean(DirRadio != 0);
  G->SetCellIndex(IdxRadio);
  G->SetCellBitmap(sl);
  RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZurEvoderOzod::GetRadioIdx(int32_t ACol, int32_t ARow, int32_t& IdxRadio)
{
  const TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return false;
  // The index is filled in for any graphic; it is a radio choice only when the result is true.
  IdxRadio = G->CellIndex();
  return G->CellType() == ctRadio;
}

bool TZurEvoderOzod::SetRadioIdx(int32_t ACol, int32_t ARow, int32_t IdxRadio)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return false;
  G->SetCellIndex(IdxRadio);
  // -1 means no choice, so the text that mirrors the choice is emptied. Other indices leave the
  // text as it is.
  if (IdxRadio == -1)
    SetCellEx(ACol, ARow, String());
  RepaintCell(DisplColIndex(ACol), ARow);
  return G->CellType() == ctRadio;
}

TStringList* TZurEvoderOzod::GetRadioStrings(int32_t ACol, int32_t ARow)
{
  // A cell that is no radio group, or whose record holds something other than a string list, gives
  // null.
  const TCellGraphic* G = CheckedGraphic(ACol, ARow);
  return Is(G, CellTypeBit(ctRadio)) ? dynamic_cast<TStringList*>(G->CellBitmap()) : nullptr;
}

bool TZurEvoderOzod::IsRadio(int32_t ACol, int32_t ARow) { return IsCellGraphic(ACol, ARow, CellTypeBit(ctRadio)); }
bool TZurEvoderOzod::RemoveRadio(int32_t ACol, int32_t ARow) { return RemoveCellGraphic(ACol, ARow, ctRadio); }

// Moves the group on to its next choice and wraps after the last. The result is false on each
// path, so it does not tell whether the choice moved.
bool TZurEvoderOzod::ToggleRadio(int32_t ACol, int32_t ARow, bool FromMouse)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!Is(G, CellTypeBit(ctRadio)))
    return false;
  if (MouseRefused(ACol, ARow, FromMouse, FControlLook->RadioAlwaysActive()))
    return false;
  const auto* Choices = dynamic_cast<TStringList*>(G->CellBitmap());
  const int32_t Count = Choices ? Choices->Count() : 0;
  // Without a stored index the current choice is found through the text. With choices A, B, C and
  // the text B the lookup gives 1 and Next is 2; C leads to 3, which wraps to 0. An unknown text
  // gives -1 and so starts at the first choice.
  int32_t Next = G->CellIndex() < 0 ? (Choices ? Choices->IndexOf(GetCellEx(ACol, ARow)) : -1) + 1 : G->CellIndex() + 1;
  if (Next >= Count)
    Next = 0;
  // Below -1 the group keeps its choice only in the text.
  if (G->CellIndex() >= -1)
    G->SetCellIndex(Next);
  G->SetCellVar(Next);
  // Also covers an empty or absent list: Next and Count are then both 0, and Choices is not
  // touched.
  if (Next < Count)
    SetCellEx(ACol, ARow, Choices->Strings(Next));
  return false;
}

// ---------------------------------------------------------------- radio buttons

void TZurEvoderOzod::AddRadioButtonGroup(int32_t ACol, int32_t ARow, TRadioButtonGroup Group, bool State)
{
  CheckCellInGrid(ACol, ARow);
  CreateCellGraphic(ACol, ARow)->SetRadioButton(State, true, haBeforeText, ControlVAlign(), Group);
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZurEvoderOzod::AddRadioButton(int32_t ACol, int32_t ARow, bool State)
{
  // rgCol groups the button with its neighbours above and below, so one per column run is checked.
  AddRadioButtonGroup(ACol, ARow, rgCol, State);
}

void TZurEvoderOzod::AddRadioButtonColumn(int32_t ACol)
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    AddRadioButton(ACol, R, false);
}

void TZurEvoderOzod::AddRadioButtonGroupColumn(int32_t ACol)
{
  // rgRow ties each button to its neighbours in the same row, so several such columns side by side
  // form one group per row.
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    AddRadioButtonGroup(ACol, R, rgRow, false);
}

void TZurEvoderOzod::RemoveRadioButton(int32_t ACol, int32_t ARow) { RemoveCellGraphic(ACol, ARow, ctRadioButton); }

void TZurEvoderOzod::RemoveRadioButtonColumn(int32_t ACol)
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if (HasRadioButton(ACol, R))
      RemoveRadioButton(ACol, R);
}

bool TZurEvoderOzod::HasRadioButton(int32_t ACol, int32_t ARow)
{
  return IsCellGraphic(ACol, ARow, CellKindsThatHit(khRadioButton));
}

// A radio button keeps its group in the angle field, the same field in which a radio group keeps
// its count; the type test must therefore come first.
bool TZurEvoderOzod::HasRadioButtonGroup(int32_t ACol, int32_t ARow, TRadioButtonGroup Group)
{
  const TCellGraphic* G = CheckedGraphic(ACol, ARow);
  return Is(G, CellTypeBit(ctRadioButton)) && G->CellAngle() == Group;
}

bool TZurEvoderOzod::IsRadioButtonChecked(int32_t ACol, int32_t ARow)
{
  const TCellGraphic* G = CheckedGraphic(ACol, ARow);
  return Is(G, CellTypeBit(ctRadioButton)) && G->CellBoolean();
}

// Changes this one button and leaves its neighbours alone. Keeping a single button checked is up
// to the caller, as in the two index setters below, or to ToggleRadioButton.
bool TZurEvoderOzod::SetRadioButtonState(int32_t ACol, int32_t ARow, bool State)
{
  TCellGraphic* G = CheckedGraphic(ACol, ARow);
  if (!Is(G, CellTypeBit(ctRadioButton)))
    return false;
  if (G->CellBoolean() != State) {
    G->SetCellBoolean(State);
    RepaintCell(DisplColIndex(ACol), ARow);
  }
  return true;
}

// Index is the column number itself, not a position counted after the fixed columns. An index
// outside the range, such as -1, unchecks the whole row.
void TZurEvoderOzod::SetRadioButtonRowIndex(int32_t ARow, int32_t Index)
{
  for (int32_t C = FixedCols(); C < ColCount(); ++C)
    SetRadioButtonState(C, ARow, C == Index);
}

void TZurEvoderOzod::SetRadioButtonColumnIndex(int32_t ACol, int32_t Index)
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    SetRadioButtonState(ACol, R, R == Index);
}

// Returns the row number of the first checked button from the top, or -1 if none is checked;
// SetRadioButtonColumnIndex takes the same numbering.
int32_t TZurEvoderOzod::GetRadioButtonColumnIndex(int32_t ACol)
{
  for (int32_t R = FixedRows(); R < RowCount(); ++R)
    if (IsRadioButtonChecked(ACol, R))
      return R;
  return -1;
}

bool TZurEvoderOzod::ToggleRadioButton(int32_t ACol, int32_t ARow, bool FromMouse)
{
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!Is(G, CellTypeBit(ctRadioButton)))
    return false;
  if (MouseRefused(ACol, ARow, FromMouse, FControlLook->RadioAlwaysActive()))
    return false;
  // A button already checked stays so; it is released only when another of its group is checked.
  if (!G->CellBoolean()) {
    G->SetCellBoolean(true);
    RepaintCell(DisplColIndex(ACol), ARow);
    // The neighbours of the group, up to the first cell that is no radio
    // button on either side.
    auto Uncheck = [this](int32_t C, int32_t R) {
      TCellGraphic* N = GetCellGraphic(C, R);
      if (!Is(N, CellTypeBit(ctRadioButton)))
        return false;
      if (N->CellBoolean()) {
        N->SetCellBoolean(false);
        RepaintCell(DisplColIndex(C), R);
      }
      return true;
    };
    // Walks away from the cell both ways. With buttons in rows 3 to 7 and row 5 chosen, rows 6 and
    // 7 are cleared, row 8 ends the walk, then rows 4 and 3 follow up to row 2. Two runs in one
    // column parted by another cell are thus separate groups.
    if (G->CellAngle() == rgCol) {
      for (int32_t R = ARow + 1; R < RowCount() && Uncheck(ACol, R); ++R) {
      }
      for (int32_t R = ARow - 1; R >= 0 && Uncheck(ACol, R); --R) {
      }
    } else if (G->CellAngle() == rgRow) {
      // Runs to AllColCount() instead of ColCount(), because these indices count hidden columns
      // too and a button there belongs to the group.
      for (int32_t C = ACol + 1; C < AllColCount() && Uncheck(C, ARow); ++C) {
      }
      for (int32_t C = ACol - 1; C >= 0 && Uncheck(C, ARow); --C) {
      }
    }
  }
  FGridModified = true;
  return true;
}

// ---------------------------------------------------------------- kinds the editing asks about

bool TZurEvoderOzod::HasDataCell(int32_t ACol, int32_t ARow)
{
  // Data images count besides data check boxes, as their cell text is data as well.
  return IsCellGraphic(ACol, ARow, DataCheckKinds | CellTypeBit(ctDataImage));
}

bool TZurEvoderOzod::HasStaticEdit(int32_t ACol, int32_t ARow)
{
  // Negative indices are answered before any lookup is made.
  if (ACol < 0 || ARow < 0)
    return false;
  if (IsCellGraphic(ACol, ARow, CheckKinds | CellTypeBit(ctRadio) | CellTypeBit(ctRadioButton)))
    return true;
  // Button cells count as static only while editing them is not allowed. WMChar and KeyUp rely on
  // this answer to keep the inplace editor closed over such controls.
  return IsCellGraphic(ACol, ARow, ButtonKinds) && !FNavigation->AllowEditButtonCells();
}
