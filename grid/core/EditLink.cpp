/*
 * Carries an application-supplied control through a cell edit, from taking the focus to handing
 * value and focus back to the grid. SetFocus attaches an event filter to an inplace control, and
 * RestoreWinProc takes it away when the edit ends. EditKeyDown decides whether a key stays with
 * the editor or ends the edit, while EditExit and FormExit end it when the focus leaves.
 * FForcedExit links the two ways out: it tells FormExit that the link itself is moving the focus
 * and will finish the edit.
 */
#include "grid/core/EditLink.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"

#include <QEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

// Tab (and Shift+Tab) of a linked control reach its key handling while the
// grid takes Tab itself, instead of moving the focus on the form.
class TEditLinkKeys : public QObject {
public:
  TEditLinkKeys(QObject* Parent, TEditLink* Link, TWinControl* Control)
      : QObject(Parent), FLink(Link), FControl(Control)
  {
  }
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() != QEvent::KeyPress)
      return QObject::eventFilter(Watched, Event);
    auto* K = static_cast<QKeyEvent*>(Event);
    TZurEvoderOzod* G = FLink->Grid();
    // Without goTabs on the grid, or without a key handler on the control, Tab keeps its ordinary
    // handling.
    if ((K->key() != Qt::Key_Tab && K->key() != Qt::Key_Backtab) || !G || !(G->Options() & GridOptionBit(goTabs)) ||
        !FControl->OnKeyDown)
      return QObject::eventFilter(Watched, Event);
    uint16_t Key = VK_TAB;
    // Qt reports Shift+Tab as Key_Backtab, so either that key or the modifier sets ssShift. The
    // handler sees VK_TAB in both cases.
    const TShiftState Shift = (K->modifiers() & Qt::ShiftModifier) || K->key() == Qt::Key_Backtab ? ssShift : 0;
    // Called from Qt's event filtering: the handler must not throw back
    // through it.
    RunGuarded([&] { FControl->OnKeyDown(FControl, Key, Shift); });
    // The event stops here whatever the handler did with Key, so Qt does not also move the focus.
    return true;
  }

private:
  TEditLink* FLink;
  TWinControl* FControl;
};

namespace {

// The names stand in the order of TEditStyle's values.
const TEnumInfo EditLinkStyleInfo("TEditStyle", {"esInplace", "esPopup"});

// The link's own Tag stands in for the component's.
using EL = TEditLink;
[[maybe_unused]] const TClassInfo& EditLinkClass =
    PublishClass<EL>("TEditLink", "TComponent",
                     {
                         PropInt("Tag", &EL::LinkTag, &EL::SetLinkTag, 0),
                         PropBool("AutoPopupWidth", &EL::AutoPopupWidth, &EL::SetAutoPopupWidth, false),
                         PropEnum("EditStyle", &EL::EditStyle, &EL::SetEditStyle, EditLinkStyleInfo, esInplace),
                         PropInt("PopupHeight", &EL::PopupHeight, &EL::SetPopupHeight, 0),
                         PropInt("PopupLeft", &EL::PopupLeft, &EL::SetPopupLeft, -1),
                         PropInt("PopupTop", &EL::PopupTop, &EL::SetPopupTop, -1),
                         PropInt("PopupWidth", &EL::PopupWidth, &EL::SetPopupWidth, 0),
                         PropBool("WantKeyLeftRight", &EL::WantKeyLeftRight, &EL::SetWantKeyLeftRight, false),
                         PropBool("WantKeyUpDown", &EL::WantKeyUpDown, &EL::SetWantKeyUpDown, false),
                         PropBool("WantKeyHomeEnd", &EL::WantKeyHomeEnd, &EL::SetWantKeyHomeEnd, false),
                         PropBool("WantKeyPriorNext", &EL::WantKeyPriorNext, &EL::SetWantKeyPriorNext, false),
                         PropBool("WantKeyReturn", &EL::WantKeyReturn, &EL::SetWantKeyReturn, false),
                         PropBool("WantKeyEscape", &EL::WantKeyEscape, &EL::SetWantKeyEscape, false),
                     });

} // namespace

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) {}

TEditLink::~TEditLink() { delete FKeyRoute; }

String TEditLink::ClassName() const { return QStringLiteral("TEditLink"); }

void TEditLink::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  // The form can be destroyed before the link. Clearing the pointer lets MakePopupForm build a new
  // one instead of returning a dead one.
  if (Operation == opRemove && AComponent == FPopupForm)
    FPopupForm = nullptr;
}

TForm* TEditLink::MakePopupForm()
{
  if (!FPopupForm) {
    FPopupForm = new TForm(this);
    FPopupForm->SetName(QStringLiteral("gridform") + Name());
    FPopupForm->SetBorderStyle(bsNone);
    FPopupForm->SetFormStyle(fsStayOnTop);
    FPopupForm->OnDeactivate = [this](TObject* Sender) { FormExit(Sender); };
  }
  return FPopupForm;
}

TWinControl* TEditLink::GetParent()
{
  // Null for a popup link until MakePopupForm has run, so the form must be made before a control
  // is parented to it.
  if (FEditStyle == esPopup)
    return FPopupForm;
  return FOwner;
}

void TEditLink::SetRect(const TRect& R)
{
  TWinControl* C = GetEditControl();
  if (!C || !FOwner)
    return;
  // Leaves the grid lines at the right and bottom uncovered: with a line width of 1, a cell of 100
  // by 20 gets a control of 99 by 19.
  const int32_t L = FOwner->GridLineWidth();
  C->SetBounds(R.Left, R.Top, R.Width() - L, R.Height() - L);
}

void TEditLink::SetVisible(bool Value)
{
  if (TWinControl* C = GetEditControl())
    C->SetVisible(Value);
}

void TEditLink::SetFocus(bool Value)
{
  TWinControl* C = GetEditControl();
  // EditKeyDown may have left the control disabled at the end of the last edit, and a hidden or
  // disabled control cannot take the focus.
  if (Value && C) {
    if (!C->Visible())
      C->SetVisible(true);
    if (!C->Enabled())
      C->SetEnabled(true);
  }
  // FSubClassed keeps the routing from being installed again on each focus call. RestoreWinProc
  // clears it, so the next edit installs it anew.
  if (FEditStyle == esInplace && C && !FSubClassed) {
    delete FKeyRoute;
    QWidget* W = C->Handle();
    FKeyRoute = new TEditLinkKeys(W, this, C);
    W->installEventFilter(FKeyRoute);
    // A combo box as the control tells the grid of the user's choices and
    // typing, as a child combo tells its parent.
    auto* Box = dynamic_cast<TCustomComboBox*>(C);
    if (auto* Q = qobject_cast<QComboBox*>(W); Box && Q) {
      // FKeyRoute is the context object of both connections, so deleting it in RestoreWinProc also
      // disconnects them.
      QObject::connect(Q, &QComboBox::activated, FKeyRoute, [this, Box] {
        if (FOwner)
          FOwner->ComboNotify(Box, 1);
      });
      if (QLineEdit* Line = Q->lineEdit())
        QObject::connect(Line, &QLineEdit::textEdited, FKeyRoute, [this, Box] {
          if (FOwner)
            FOwner->ComboNotify(Box, 5);
        });
    }
    FSubClassed = true;
  }
  if (Value && C) {
    if (C->CanFocus())
      C->SetFocus();
  } else if (FOwner && FOwner->CanFocus()) {
    FOwner->SetFocus();
  }
}

void TEditLink::RestoreWinProc()
{
  if (FEditStyle != esInplace)
    return;
  TWinControl* C = GetEditControl();
  if (!C)
    return;
  delete FKeyRoute;
  FKeyRoute = nullptr;
  FSubClassed = false;
  if (C->HandleAllocated())
    C->Handle()->hide();
}

String TEditLink::GetCellValue() { return FOwner ? FOwner->GetCurrentCell() : String(); }

void TEditLink::SetCellValue(const String& S)
{
  // The target is the grid's current cell at the time of the call, so the value has to be written
  // before the grid moves on.
  if (FOwner)
    FOwner->UpdateEditingCell(FOwner->RemapCol(FOwner->Col()), FOwner->Row(), S);
}

void TEditLink::HideEditor()
{
  if (!FOwner)
    return;
  // Written first, while the editor still holds its value and the edited cell is still current.
  SetCellValue(GetEditorValue());
  FOwner->HideInplaceEdit();
  RestoreWinProc();
}

void TEditLink::EditExit(TObject*)
{
  if (!FOwner)
    return;
  if (FEditStyle == esPopup) {
    if (!FPopupForm)
      return;
    FOwner->HideInplaceEdit();
    HideEditor();
    if (FOwner->CanFocus())
      FOwner->SetFocus();
    // The editor goes before the form is hidden. Hiding deactivates the form and calls FormExit
    // again, which returns early only if GetEditControl gives null by then, so a descendant's
    // DestroyEditor must clear its control.
    DestroyEditor();
    FPopupForm->Hide();
    return;
  }
  HideEditor();
}

void TEditLink::FormExit(TObject* Sender)
{
  // Hiding the popup after an exit deactivates it once more: there is no
  // editor left to read.
  if (!FOwner || !GetEditControl())
    return;
  const String V = GetEditorValue();
  // The grid's own editor, where it has one, holds the value too: what it
  // writes back when its editing ends is then the popup's value.
  if (TInplaceEdit* E = FOwner->InplaceEditor())
    E->SetText(V);
  if (FForcedExit) {
    SetCellValue(V);
    return;
  }
  EditExit(Sender);
  FOwner->InvokedFocusChange = true;
}

void TEditLink::ForcedExitToGrid()
{
  // Raised only around the SetFocus call, so it marks just a deactivation that arrives during that
  // call. FOwner must be set, as EditKeyDown has checked.
  FForcedExit = true;
  if (FOwner->CanFocus())
    FOwner->SetFocus();
  FForcedExit = false;
}

void TEditLink::EditKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
  // Works in stages: settle whose key it is, validate if the key asks for it, give the focus back
  // and hide the editor, then move on or reopen. Key set to 0 means the key is used up.
  TZurEvoderOzod* G = FOwner;
  if (!G)
    return;
  bool GridKey = false;
  switch (Key) {
  case VK_UP:
  case VK_DOWN:
    GridKey = !FWantKeyUpDown;
    break;
  case VK_LEFT:
  case VK_RIGHT:
    GridKey = !FWantKeyLeftRight;
    break;
  case VK_END:
    GridKey = !FWantKeyHomeEnd;
    break;
  case VK_PRIOR:
  case VK_NEXT:
    GridKey = !FWantKeyPriorNext;
    break;
  case VK_RETURN:
    GridKey = !FWantKeyReturn;
    break;
  case VK_ESCAPE:
    GridKey = !FWantKeyEscape;
    break;
  case VK_TAB:
    GridKey = !FWantTabs;
    break;
  // Keys not listed here, Home among them, stay with the editor.
  default:
    break;
  }
  if (!GridKey)
    return;

  if (Key == VK_TAB || Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
    const String V = GetEditorValue();
    // The value goes into the cell before validation, and the cell is read back whether it is
    // accepted or refused, so the editor shows the text that validation left there.
    G->SetCurrentCell(V);
    if (!G->ValidateCell(V)) {
      SetEditorValue(G->GetCurrentCell());
      Key = 0;
      G->Repaint();
      return;
    }
    SetEditorValue(G->GetCurrentCell());
  }
  // Tab hides the editor on the edited cell before it moves: the value is
  // written there and nowhere else.
  bool Written = false;
  if (Key == VK_TAB) {
    if (G->Navigation()->TabToNextAtEnd()) {
      ForcedExitToGrid();
      G->HideEditControl(G->Col(), G->Row());
      Written = true;
      const TShiftState Held = Shift & ssShift;
      // Posted instead of called, so that the editor opens at the new cell after this key has been
      // dealt with.
      if (G->TabEdit(Held) && !G->HasStaticEdit(G->RemapCol(G->Col()), G->Row()))
        G->PostGridMessage(RegisterGridUnit().WM_GRIDEDITSHOW, 0, 0);
    }
    // With TabToNextAtEnd off, Written stays false and the edit ends through the common path
    // below. The zero keeps the later key tests from matching.
    Key = 0;
  }
  // The old text goes into the editor, not the cell, because the steps below take the value from
  // the editor. With 10 in the cell and 25 typed, a popup link reads 10 back and writes that.
  if (Key == VK_ESCAPE)
    SetEditorValue(G->FCellCache);
  if (Written) {
    // The grid has moved on and reopens editing there: nothing of the edited
    // cell is left to do.
    if (FEditStyle == esPopup && FPopupForm) {
      DestroyEditor();
      FPopupForm->Hide();
    }
    G->FLastValidation = true;
    return;
  }
  {
    // Read while the editor still exists: for a popup, EditExit destroys it, and the write after
    // it needs the text.
    const String V = GetEditorValue();
    ForcedExitToGrid();
    G->HideEditControl(G->Col(), G->Row());
    if (FEditStyle == esPopup) {
      EditExit(this);
      SetCellValue(V);
    }
  }
  G->EditMode = false;
  G->SelectCell(G->Col(), G->Row());
  if (Key == VK_RETURN && G->FLastValidation) {
    if (G->Navigation()->AdvanceOnEnter())
      G->AdvanceEdit(G->Col(), G->Row(), true, false, !(Shift & ssShift), true, false);
    Key = 0;
    return;
  }
  if (!G->FLastValidation) {
    // Reset so that the next attempt is not judged by this failure; the editor then reopens on the
    // same cell.
    G->FLastValidation = true;
    G->ShowEditControl(G->Col(), G->Row());
    return;
  }
  if (Key == VK_ESCAPE) {
    Key = 0;
    return;
  }
  // The edit is over by now, so the grid can treat the arrow as its own.
  if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN)
    G->WMKeyDown(Key, Shift);
  // Stays disabled until SetFocus(true) enables it for the next edit.
  if (TWinControl* C = GetEditControl())
    C->SetEnabled(false);
  ForcedExitToGrid();
}
