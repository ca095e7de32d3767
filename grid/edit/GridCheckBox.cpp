/*
 * Lets a check box and a push button serve as cell editors by turning their key, mouse and focus
 * events into calls on the grid behind FGrid. Keys that end the edit are zeroed before the grid
 * acts on them, and where the grid needs the key it gets a local copy. The button routes mouse and
 * Space releases through AskEllipsis and its leaving keys through PutAway. Once Detach has cleared
 * FGrid, the handlers fall back to the base class.
 */
#include "grid/edit/GridCheckBox.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Grids.h"
#include "rtl/Exceptions.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

// ---------------------------------------------------------------- TGridCheckBox

TGridCheckBox::TGridCheckBox(TComponent* AOwner, TGridEditHost* AHost) : TCheckBox(AOwner), FGrid(AHost)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

TGridCheckBox::~TGridCheckBox() = default;

String TGridCheckBox::ClassName() const { return QStringLiteral("TGridCheckBox"); }

void TGridCheckBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TCheckBox::KeyDown(Key, Shift);
  switch (Key) {
  case VK_SPACE:
    // Toggled here; the native box must not toggle it back on release.
    SetChecked(!Checked());
    Key = 0;
    return;
  case VK_RETURN:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_END:
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN: {
    // Key is a reference, so its code is saved before the zeroing; Return, Up and Down still need
    // it once the edit is over. Left, Right, End and the page keys do no more than end the edit.
    const uint16_t K = Key;
    Key = 0;
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
    const TCustomGrid* G = FGrid->EditGrid();
    if (K == VK_RETURN && FGrid->Navigation()->AdvanceOnEnter())
      FGrid->AdvanceEdit(G->Col(), G->Row(), false, false, !(Shift & ssShift), true, false);
    if (K == VK_UP || K == VK_DOWN) {
      uint16_t Move = K;
      FGrid->KeyDown(Move, Shift);
    }
    return;
  }
  default:
    TCheckBox::KeyDown(Key, Shift);
  }
}

void TGridCheckBox::KeyPress(char16_t& Key)
{
  // The space typed after the key-down would reach the native box as its
  // own press and toggle it back.
  if (FGrid && Key == u' ')
    Key = 0;
  TCheckBox::KeyPress(Key);
}

void TGridCheckBox::DoExit()
{
  if (FGrid)
    FGrid->HideInplaceEdit();
  TCheckBox::DoExit();
}

// ---------------------------------------------------------------- TGridButton

TGridButton::TGridButton(TComponent* AOwner, TGridEditHost* AHost) : TButton(AOwner), FGrid(AHost)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

TGridButton::~TGridButton() = default;

String TGridButton::ClassName() const { return QStringLiteral("TGridButton"); }

void TGridButton::AskEllipsis()
{
  // Starts empty, so if EllipsClick leaves it alone both caption and cell are cleared. FGrid is
  // not tested here; the callers do that.
  String S;
  FGrid->EllipsClick(Caption(), S);
  SetCaption(S);
  FGrid->SetCurrentCell(S);
}

void TGridButton::PutAway()
{
  Hide();
  SetEnabled(false);
  FGrid->EditMode = false;
  FGrid->FocusEditGrid();
}

void TGridButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TButton::KeyDown(Key, Shift);
  if (Key >= VK_LEFT && Key <= VK_DOWN) {
    // The arrow codes are consecutive, 37 to 40. The grid gets the press while the button is still
    // up and the release after it is put away, each from its own copy, so a change to one cannot
    // alter the other.
    uint16_t Down = Key, Up = Key;
    Key = 0;
    FGrid->WMKeyDown(Down, Shift);
    PutAway();
    FGrid->WMKeyUp(Up, Shift);
    return;
  }
  if (Key == VK_ESCAPE) {
    Key = 0;
    PutAway();
    FGrid->RestoreCache();
    uint16_t Escape = VK_ESCAPE;
    FGrid->WMKeyDown(Escape, Shift);
    return;
  }
  TButton::KeyDown(Key, Shift);
}

void TGridButton::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid)
    return TButton::KeyUp(Key, Shift);
  if (Key != VK_SPACE) {
    // Other releases are neither passed on nor reported.
    Key = 0;
    return;
  }
  // Runs before the base class sees the release, so the cell already holds the answer when the
  // click follows.
  AskEllipsis();
  TButton::KeyUp(Key, Shift);
  if (CanFocus())
    SetFocus();
  Repaint();
}

bool TGridButton::CMWantSpecialKey(uint16_t Key)
{
  return Key == VK_ESCAPE || (Key >= VK_LEFT && Key <= VK_DOWN) || TButton::CMWantSpecialKey(Key);
}

void TGridButton::DoExit()
{
  if (FGrid)
    FGrid->HideInplaceEdit();
  TButton::DoExit();
}

bool TGridButton::WidgetEvent(QObject* Watched, QEvent* Event)
{
  // The event is only observed: it goes on to the base class in either case.
  if (FGrid && Watched == static_cast<QObject*>(WidgetOrNull()) && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
    AskEllipsis();
  return TButton::WidgetEvent(Watched, Event);
}
