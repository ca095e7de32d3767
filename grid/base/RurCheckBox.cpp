#include "grid/base/RurCheckBox.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/VirtualKeys.h"

#include <QWidget>

TRurCheckBox::TRurCheckBox(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetBounds(0, 0, 98, 20);
  SetCaption(QStringLiteral("TRurCheckBox"));
  SetColor(clWindow);
  SetTabStop(false);
  // The box clicks itself, after toggling.
  SetControlStyle(ControlStyle() & ~csClickEvents);
}

TRurCheckBox::~TRurCheckBox() = default;

String TRurCheckBox::ClassName() const { return QStringLiteral("TRurCheckBox"); }

void TRurCheckBox::SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }

void TRurCheckBox::SetState(TCheckBoxState Value)
{
  if (FState == Value)
    return;
  FState = Value;
  Invalidate();
}

void TRurCheckBox::Toggle()
{
  if (FReadOnly)
    return;
  SetChecked(!Checked());
}

void TRurCheckBox::SetAlignment(TAlignment Value)
{
  FAlignment = Value;
  Invalidate();
}

void TRurCheckBox::SetButtonVertAlign(TTextLayout Value)
{
  FButtonVertAlign = Value;
  Invalidate();
}

void TRurCheckBox::SetEllipsis(bool Value)
{
  FEllipsis = Value;
  Invalidate();
}

void TRurCheckBox::SetTransparent(bool Value)
{
  FTransparent = Value;
  Invalidate();
}

TRect TRurCheckBox::BoxRect() const
{
  const int32_t X = FAlignment == taRightJustify ? ClientWidth() - 15 : 0;
  int32_t Y = 4;
  if (FButtonVertAlign == tlCenter)
    Y = ClientHeight() / 2 - 6;
  else if (FButtonVertAlign == tlBottom)
    Y = ClientHeight() - 14;
  return TRect{X, Y, X + 14, Y + 14};
}

void TRurCheckBox::Paint()
{
  TCanvas* C = Canvas();
  // A child window cannot show its parent's picture through it: a
  // transparent box takes the parent's colour as its ground.
  C->Brush()->SetColor(FTransparent && Parent() ? Parent()->Color() : Color());
  C->FillRect(ClientRect());
  // The classic 13 x 13 sunken box.
  const int32_t X = FAlignment == taRightJustify ? ClientWidth() - 13 : 0;
  int32_t Y = 4;
  if (FButtonVertAlign == tlCenter)
    Y = ClientHeight() / 2 - 6;
  else if (FButtonVertAlign == tlBottom)
    Y = ClientHeight() - 17;
  const bool Inactive = !Enabled() || FState == cbGrayed;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FDown || Inactive ? clBtnFace : clWindow);
  C->Pen()->SetColor(clBtnShadow);
  C->FillRect(TRect{X, Y, X + 13, Y + 13});
  C->MoveTo(X, Y + 12);
  C->LineTo(X, Y);
  C->LineTo(X + 13, Y);
  C->Pen()->SetColor(cl3DDkShadow);
  C->MoveTo(X + 1, Y + 11);
  C->LineTo(X + 1, Y + 1);
  C->LineTo(X + 12, Y + 1);
  C->Pen()->SetColor(clBtnHighlight);
  C->MoveTo(X + 12, Y);
  C->LineTo(X + 12, Y + 12);
  C->LineTo(X - 1, Y + 12);
  if (FState != cbUnchecked) {
    // The mark: three strokes of a tick, grey when inactive.
    C->Pen()->SetColor(Inactive ? clBtnShadow : clWindowText);
    for (int32_t I = 0; I < 3; ++I) {
      C->MoveTo(X + 3, Y + 5 + I);
      C->LineTo(X + 5, Y + 7 + I);
      C->LineTo(X + 10, Y + 2 + I);
    }
  }
  // The caption.
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsClear);
  TRect T = ClientRect();
  T.Top += 4;
  if (FAlignment == taRightJustify) {
    T.Left += 8;
    T.Right -= 9;
  } else {
    T.Left += 17;
  }
  uint32_t Flags = DT_SINGLELINE | DT_LEFT;
  if (FEllipsis)
    Flags |= DT_END_ELLIPSIS;
  if (!Enabled()) {
    TRect E{T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1};
    C->Font()->SetColor(clWhite);
    C->DrawText(Caption(), E, Flags);
    C->Font()->SetColor(0x00808080);
  } else {
    C->Font()->SetColor(clBlack);
  }
  C->DrawText(Caption(), T, Flags);
  C->Brush()->SetStyle(bsSolid);
  if (FFocused) {
    TRect M = T;
    C->DrawText(Caption(), M, Flags | DT_CALCRECT);
    C->DrawFocusRect(TRect{M.Left - 2, M.Top, M.Right + 1, M.Bottom + 1});
  }
}

void TRurCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  if (Button == mbLeft && Enabled()) {
    if (CanFocus())
      SetFocus();
    FMouseDown = true;
    FDown = true;
    Invalidate();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TRurCheckBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  if (FMouseDown) {
    const bool In = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    if (In != FDown) {
      FDown = In;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TRurCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  const bool Was = FMouseDown;
  FMouseDown = false;
  FDown = false;
  Invalidate();
  if (Button == mbLeft && Was && X >= 0 && X <= Width() && Y >= 0 && Y <= Height() && (FFocused || !CanFocus())) {
    Toggle();
    TCustomControl::Click();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TRurCheckBox::MouseEnter()
{
  FHot = true;
  Invalidate();
  TCustomControl::MouseEnter();
}

void TRurCheckBox::MouseLeave()
{
  FHot = false;
  Invalidate();
  TCustomControl::MouseLeave();
}

void TRurCheckBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_SPACE && !FDown) {
    FDown = true;
    Invalidate();
  } else if (Key == VK_RETURN && FReturnIsTab) {
    // Return moves on as Tab would.
    Key = 0;
    if (QWidget* W = HandleAllocated() ? Handle() : nullptr)
      if (QWidget* Next = W->nextInFocusChain(); Next && Next != W)
        Next->setFocus(Qt::TabFocusReason);
  }
  TCustomControl::KeyDown(Key, Shift);
}

void TRurCheckBox::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_SPACE && FDown) {
    FDown = false;
    Toggle();
    TCustomControl::Click();
    Invalidate();
  }
  TCustomControl::KeyUp(Key, Shift);
}

void TRurCheckBox::DoEnter()
{
  FFocused = true;
  Invalidate();
  TCustomControl::DoEnter();
}

void TRurCheckBox::DoExit()
{
  FFocused = false;
  FDown = false;
  Invalidate();
  TCustomControl::DoExit();
}

void TRurCheckBox::TextChanged()
{
  TCustomControl::TextChanged();
  Invalidate();
}

void TRurCheckBox::EnabledChanged()
{
  TCustomControl::EnabledChanged();
  Invalidate();
}

uint32_t TRurCheckBox::WMGetDlgCode() { return 0; }

bool TRurCheckBox::CMWantSpecialKey(uint16_t Key) { return Key == VK_RETURN && FReturnIsTab; }
