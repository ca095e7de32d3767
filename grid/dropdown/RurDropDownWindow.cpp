// The drop-down edit's side of its window: creating, sizing, placing,
// showing and hiding it, and the keys and wheel turns that reach the edit
// from inside it.
#include "grid/dropdown/RurDropDown.h"

#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownForm.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/KeyState.h"
#include "platform/PopupWatch.h"

#include <QScopeGuard>

namespace {

// The window's smallest size.
constexpr int32_t MinDropDownWidth = 80;
constexpr int32_t MinDropDownHeight = 50;
// A click on the button this soon after a click elsewhere closed the window
// is that same click: it must not open the window again.
constexpr uint32_t ReopenGuardMs = 250;

} // namespace

void TRurCustomDropDown::CreateDropDownForm()
{
  if (FDropDownForm)
    return;
  FDropDownForm = new TDropDownForm(this);
  FDropDownForm->SetRurDropDown(this);
  FDropDownForm->SetVisible(false);
  FDropDownForm->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
  TDropDownForm* F = FDropDownForm;
  F->OnHide = [this](TObject*) { OnHideDropDown(); };
  F->OnKeyPress = [this](TObject*, char16_t& Key) { OnDropDownFormKeyPress(Key); };
  F->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { OnDropDownFormKeyDown(Key, Shift); };
  F->OnKeyUp = [this](TObject*, uint16_t& Key, TShiftState Shift) { OnDropDownFormKeyUp(Key, Shift); };
  F->OnMouseWheelDown = [this](TObject*, TShiftState Shift, const TPoint& P, bool& Handled) {
    OnDropDownFormMouseWheelDown(Shift, P, Handled);
  };
  F->OnMouseWheelUp = [this](TObject*, TShiftState Shift, const TPoint& P, bool& Handled) {
    OnDropDownFormMouseWheelUp(Shift, P, Handled);
  };
  F->FOnSizing = [this](TObject*) { OnDropDownSizing(); };
}

void TRurCustomDropDown::SetControl(TControl* Value)
{
  if (Value == FControl || Value == this)
    return;
  if (FControl) {
    UnbindControlKeys();
    FControl->SetAlign(alNone);
    FControl->Hide();
    FControl->RemoveFreeNotification(this);
  }
  FControl = Value;
  if (Value) {
    Value->FreeNotification(this);
    // In the designer the control stays in sight where it was put.
    if (!Designing())
      Value->Hide();
    FControlExtent = TPoint{Value->Width(), Value->Height()};
  }
}

// A control that outlives its time in the window (one the picker does not
// own, or one replaced by another) must not call into this edit any more.
void TRurCustomDropDown::UnbindControlKeys()
{
  if (!FControlKeysBound)
    return;
  FControlKeysBound = false;
  if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
    W->OnKeyDown = nullptr;
    W->OnKeyUp = nullptr;
    W->OnKeyPress = nullptr;
  }
}

void TRurCustomDropDown::SetCenterControl()
{
  if (!FDropDownForm || !FControl)
    return;
  FControl->SetParent(FDropDownForm->Body());
  FControl->SetTop(FDropDownHeader->Visible() ? FDropDownHeader->Height() + 2 : FDropDownBorderWidth);
  FControl->SetAlign(alClient);
  FControl->SetVisible(true);
}

void TRurCustomDropDown::UpdateDropDownSize()
{
  if (!FDropDownForm)
    return;
  const bool Hosted = FControl && FControl->Visible();
  const int32_t W = FDropDownWidth > 0 ? FDropDownWidth : Hosted ? FControlExtent.X : Width();
  int32_t H = FDropDownHeight;
  if (H <= 0) {
    H = 2 * FDropDownBorderWidth;
    if (FDropDownHeader->Visible())
      H += FDropDownHeader->Height();
    if (FDropDownFooter->Visible())
      H += FDropDownFooter->Height();
    if (Hosted)
      H += FControlExtent.Y;
  }
  FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), std::max(W, MinDropDownWidth),
                           std::max(H, MinDropDownHeight));
}

void TRurCustomDropDown::SetDropDownWidth(int32_t Value)
{
  if (FDropDownWidth == Value)
    return;
  FDropDownWidth = Value;
  FUserDropDownWidth = -1;
}

void TRurCustomDropDown::SetDropDownHeight(int32_t Value)
{
  if (FDropDownHeight == Value || Value < 0)
    return;
  FDropDownHeight = Value;
  FUserDropDownHeight = -1;
}

void TRurCustomDropDown::ResetDropSize()
{
  FUserDropDownWidth = -1;
  FUserDropDownHeight = -1;
}

TPoint TRurCustomDropDown::GetDropDownSize() const
{
  if (FDropDownForm && FDropDownSizeable)
    return TPoint{FDropDownForm->Width(), FDropDownForm->Height()};
  if (FDropDownWidth != 0 && FDropDownHeight != 0)
    return TPoint{FDropDownWidth, FDropDownHeight};
  if (FControl)
    return TPoint{FControl->Width(), FControl->Height()};
  return TPoint{0, 0};
}

void TRurCustomDropDown::OnHeaderAppearanceChanged(TObject*)
{
  if (!FDroppedDown || !FDropDownForm)
    return;
  FDropDownForm->InitializeAndUpdate();
  if (FDropDownForm->Header())
    FDropDownForm->Header()->Invalidate();
}

void TRurCustomDropDown::OnFooterAppearanceChanged(TObject*)
{
  if (!FDroppedDown || !FDropDownForm)
    return;
  FDropDownForm->InitializeAndUpdate();
  if (FDropDownForm->Footer())
    FDropDownForm->Footer()->Invalidate();
}

// ---------------------------------------------------------------------------
// Showing

void TRurCustomDropDown::BeforeDropDown()
{
  if (OnBeforeDropDown)
    OnBeforeDropDown(this);
}

void TRurCustomDropDown::AdaptDropDownSize(int32_t&) {}

void TRurCustomDropDown::AfterDropDown()
{
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
}

void TRurCustomDropDown::ShowDropDown() { DoShowDropDown(); }

void TRurCustomDropDown::DoShowDropDown()
{
  TDropDownForm* F = FDropDownForm;
  if (Designing() || !F || F->Visible() || !Enabled() || ReadOnly() || F->FIsDeactivating || FDoShowBusy)
    return;
  FDoShowBusy = true;
  const auto Done = qScopeGuard([this] { FDoShowBusy = false; });
  BeforeDropDown();
  F->FShadow = FDropDownShadow;
  // A control not yet filling the window has the size the picker gave it.
  if (FControl && FControl->Align() != alClient)
    FControlExtent = TPoint{FControl->Width(), FControl->Height()};
  if (FControl) {
    FControl->SetParent(F->Body());
    SetCenterControl();
  }
  F->InitializeAndUpdate();
  F->SetBounds(Left(), Top(), F->Width(), F->Height());
  UpdateDropDownSize();
  SetCenterControl();
  // The window is never smaller than this, whatever size it is given
  // from here on (a picker's last word on the height included).
  F->Constraints()->SetMinWidth(MinDropDownWidth);
  F->Constraints()->SetMinHeight(MinDropDownHeight);
  if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
    W->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { OnDropDownControlKeyDown(Key, Shift); };
    W->OnKeyUp = [this](TObject*, uint16_t& Key, TShiftState Shift) { OnDropDownControlKeyUp(Key, Shift); };
    W->OnKeyPress = [this](TObject*, char16_t& Key) { OnDropDownControlKeyPress(Key); };
    FControlKeysBound = true;
  }
  // The edit's top-left corner on the screen; D lets a borderless edit's
  // window overlap it by one pixel.
  TPoint P = Parent() ? Parent()->ClientToScreen(TPoint{Left(), Top()}) : ClientOrigin();
  const int32_t D = BorderStyle() == bsNone ? 1 : 0;
  // Below, unless automatic placement finds no room under the edit on the
  // screen; then above.
  bool Down = FDropPosition != dpUp;
  if (FDropPosition == dpAuto)
    Down = Screen->Height() > P.Y + F->Height();
  F->SetBounds(P.X - D, Down ? P.Y + Height() - 1 + D : P.Y - F->Height() + D, F->Width(), F->Height());
  bool Accept = true;
  if (OnDropDown)
    OnDropDown(this, Accept);
  if (!Accept)
    return;
  TRect Area{-1, -1, -1, -1};
  WorkAreaAt(P, Area);
  if (FUserDropDownWidth != -1)
    F->SetWidth(std::max(FUserDropDownWidth, MinDropDownWidth));
  // Only a window sticking out on the right is moved (left, to the work
  // area's right edge); nothing else is held on the screen.
  if (Area.Left >= 0 && F->Left() + F->Width() > Area.Right && F->Left() < Area.Right)
    F->SetLeft(Area.Right - F->Width());
  P = TPoint{F->Left(), F->Top()};
  if (FUserDropDownHeight != -1)
    F->SetHeight(std::max(FUserDropDownHeight, MinDropDownHeight));
  if (OnGetDropDownPos) {
    OnGetDropDownPos(this, P);
    F->SetBounds(P.X, P.Y, F->Width(), F->Height());
  }
  const int32_t W = F->Width();
  int32_t H = F->Height();
  AdaptDropDownSize(H);
  FDroppedDown = true;
  F->SetBounds(P.X, P.Y, W, H);
  F->Show();
  if (auto* Hosted = dynamic_cast<TWinControl*>(FControl); Hosted && Hosted->CanFocus())
    Hosted->SetFocus();
  AfterDropDown();
}

// ---------------------------------------------------------------------------
// Hiding

void TRurCustomDropDown::DoHideDropDown(bool Cancel)
{
  TDropDownForm* F = FDropDownForm;
  if (Designing() || !F || !F->Visible())
    return;
  if (OnBeforeDropUp)
    OnBeforeDropUp(this);
  // A size the user dragged is kept for the next drop-down.
  FUserDropDownWidth = F->Width();
  FUserDropDownHeight = F->Height();
  F->Hide();
  // A hint shown over the window must not outlive it.
  if (Application)
    Application->CancelHint();
  if (Cancel)
    SetText(FOldText);
  if (OnDropUp)
    OnDropUp(this, Cancel);
  if (FButton && FButton->Button())
    FButton->Button()->Invalidate();
}

void TRurCustomDropDown::HideDropDown(bool CancelChanges)
{
  DoHideDropDown(CancelChanges);
  if (FDropDownForm)
    FDropDownForm->FIsDeactivating = false;
}

void TRurCustomDropDown::OnHideDropDown()
{
  FDroppedDown = false;
  if (!TabStop() || !CanFocus() || Focused() || (ComponentState() & csDestroying))
    return;
  if (TCustomForm* Form = GetParentForm(this); Form && !Form->Active())
    Form->SetFocus();
  SetFocus();
}

void TRurCustomDropDown::MouseButtonDown()
{
  TDropDownForm* F = FDropDownForm;
  if (Designing() || !F || F->Visible())
    return;
  if (!FHasDeActivated || TimeGetTime() - F->FDeActivate > ReopenGuardMs)
    DoShowDropDown();
}

// ---------------------------------------------------------------------------
// Keys and wheel from inside the window: handed to the edit as its own. A
// character comes without the modifiers it was typed with; the edit's rules
// for Ctrl+V, Ctrl+C or Ctrl+Return read the ones held now.

void TRurCustomDropDown::OnDropDownFormKeyPress(char16_t& Key) { WMChar(Key, HeldShiftState()); }

void TRurCustomDropDown::OnDropDownFormKeyDown(uint16_t& Key, TShiftState Shift) { WMKeyDown(Key, Shift); }

void TRurCustomDropDown::OnDropDownFormKeyUp(uint16_t& Key, TShiftState Shift) { WMKeyUp(Key, Shift); }

void TRurCustomDropDown::OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift)
{
  const bool Toggles = (Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN);
  WMKeyDown(Key, Shift);
  // Alt with an arrow opened or closed the window: the hosted control must
  // not step on it as well (a list would choose its neighbour row).
  if (Toggles)
    Key = 0;
}

void TRurCustomDropDown::OnDropDownControlKeyUp(uint16_t& Key, TShiftState Shift) { WMKeyUp(Key, Shift); }

void TRurCustomDropDown::OnDropDownControlKeyPress(char16_t& Key) { WMChar(Key, HeldShiftState()); }

void TRurCustomDropDown::OnDropDownFormMouseWheelDown(TShiftState, const TPoint&, bool&) { HandleMouseWheelDown(); }

void TRurCustomDropDown::OnDropDownFormMouseWheelUp(TShiftState, const TPoint&, bool&) { HandleMouseWheelUp(); }
