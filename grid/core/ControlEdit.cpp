/*
 * Lets Return and Tab leave an inline editor that sits on a grid. Both editor classes offer a
 * pressed key to ControlEditKey first, which closes the editor through the grid's ControlExit and
 * clears the key it took; a key that is still nonzero goes on to the base class. When the parent
 * is no grid, ControlEditKey takes nothing.
 */
#include "grid/core/ControlEdit.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ZurEvoderOzod.h"

TZurEvoderOzod* ControlEditGrid(TWinControl* Editor) { return dynamic_cast<TZurEvoderOzod*>(Editor->Parent()); }

void ControlEditKey(TWinControl* Editor, uint16_t& Key, TShiftState)
{
  TZurEvoderOzod* G = ControlEditGrid(Editor);
  if (!G || (Key != VK_RETURN && Key != VK_TAB))
    return;
  // The copy is needed because Key must be 0 for the callers to stop, while the choice between
  // Return and Tab comes later.
  const uint16_t K = Key;
  Key = 0;
  G->ControlExit(Editor);
  if (K == VK_RETURN) {
    if (G->CanFocus())
      G->SetFocus();
    return;
  }
  // AdvanceAuto moves on from the grid's current cell. The other branch starts from the position
  // and id of the control just left; both are read after ControlExit, so that call must not reset
  // them.
  if (G->Navigation()->AdvanceAuto()) {
    if (G->CanFocus())
      G->SetFocus();
    G->AdvanceEdit(G->Col(), G->Row(), true, false, true, false, true);
  } else
    G->AdvanceHTMLEdit(G->DisplColIndex(G->CtrlXY().X), G->CtrlXY().Y, G->CtrlID());
}

// ---------------------------------------------------------------- TControlEdit

TControlEdit::TControlEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
TControlEdit::~TControlEdit() = default;
String TControlEdit::ClassName() const { return QStringLiteral("TControlEdit"); }

void TControlEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
  ControlEditKey(this, Key, Shift);
  if (Key != 0)
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TControlEdit::KeyPress(char16_t& Key)
{
  // Return and Tab were taken on the way down; they type nothing.
  if ((Key == 13 || Key == 9) && ControlEditGrid(this)) {
    Key = 0;
    return;
  }
  TCustomMaskEdit::KeyPress(Key);
}

// Tab is the edit's own; Return is the form's first (its default button),
// and reaches the edit only when the form does not take it.
bool TControlEdit::CMWantSpecialKey(uint16_t Key)
{
  if (Key == VK_TAB)
    return true;
  return Key != VK_RETURN && TCustomMaskEdit::CMWantSpecialKey(Key);
}

// ---------------------------------------------------------------- TControlCombo

TControlCombo::TControlCombo(TComponent* AOwner) : TZogComboBox(AOwner) {}
TControlCombo::~TControlCombo() = default;
String TControlCombo::ClassName() const { return QStringLiteral("TControlCombo"); }

void TControlCombo::KeyDown(uint16_t& Key, TShiftState Shift)
{
  ControlEditKey(this, Key, Shift);
  if (Key != 0)
    TZogComboBox::KeyDown(Key, Shift);
}

// Unlike in TControlEdit, Return is left to the base class to answer.
bool TControlCombo::CMWantSpecialKey(uint16_t Key) { return Key == VK_TAB || TZogComboBox::CMWantSpecialKey(Key); }
