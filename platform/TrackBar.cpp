/*
 * Two number-holding controls, a slider and a pair of arrow buttons, each keeping its position in
 * its own fields, with the Qt widget or a companion control showing it. The slider's setters store
 * the value first and then push it to the widget if there is one, so they work before the widget
 * exists and CreateWidget applies what was stored. The arrow pair has a two-way link with its
 * associate: SetPosition writes the text, and the edit's change hook reads typed text back into
 * the position without rewriting it.
 */
#include "platform/TrackBar.h"

#include "platform/ConnectGuarded.h"
#include "platform/RangeWidget.h"
#include "platform/StdCtrls.h"
#include "rtl/Numbers.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------------------
// TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetTabStop(true);
  SetBounds(0, 0, 150, 45);
}

TTrackBar::~TTrackBar() = default;

String TTrackBar::ClassName() const { return QStringLiteral("TTrackBar"); }

// A minimum above the maximum drags the maximum along: on 0..10, SetMin(20) gives 20..20.
void TTrackBar::SetMin(int32_t Value) { SetRange(Value, std::max(Value, FMax)); }
void TTrackBar::SetMax(int32_t Value) { SetRange(std::min(Value, FMin), Value); }

void TTrackBar::SetRange(int32_t AMin, int32_t AMax)
{
  if (AMax < AMin)
    AMax = AMin;
  FMin = AMin;
  FMax = AMax;
  ApplySlider();
  // The old position may lie outside the new range: 8 in 0..5 becomes 5 here and fires OnChange
  // once.
  SetPosition(FPosition);
}

void TTrackBar::SetPosition(int32_t Value)
{
  Value = std::clamp(Value, FMin, FMax);
  // An unchanged position ends here, so a handler that sets the same value again does not recurse.
  if (Value == FPosition)
    return;
  FPosition = Value;
  if (QSlider* S = Slider()) {
    // Without the blocker the slider would report this change as well; Changed below is the one
    // notification.
    const QSignalBlocker Quiet(S);
    S->setValue(Value);
  }
  Changed();
}

void TTrackBar::SetFrequency(int32_t Value)
{
  FFrequency = std::max(1, Value);
  ApplySlider();
}

void TTrackBar::SetLineSize(int32_t Value)
{
  // At least 1, since zero would make the arrow keys do nothing and a negative step would reverse
  // them.
  FLineSize = std::max(1, Value);
  ApplySlider();
}

void TTrackBar::SetPageSize(int32_t Value)
{
  FPageSize = std::max(1, Value);
  ApplySlider();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
  FOrientation = Value;
  ApplySlider();
}

void TTrackBar::SetTickStyle(TTickStyle Value)
{
  FTickStyle = Value;
  ApplySlider();
}

void TTrackBar::SetTickMarks(TTickMark Value)
{
  FTickMarks = Value;
  ApplySlider();
}

void TTrackBar::Changed() { FireNotify(OnChange, this); }

void TTrackBar::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  TWinControl::WMKeyDown(Key, Shift);
  // As the Windows track bar: down and right a line towards Max, Page Down a
  // page towards it, End to it; the others towards Min. In 64 bits: a range
  // may reach an end of the integers.
  int64_t Target = FPosition;
  switch (Key) {
  case VK_DOWN:
  case VK_RIGHT:
    Target += FLineSize;
    break;
  case VK_UP:
  case VK_LEFT:
    Target -= FLineSize;
    break;
  case VK_NEXT:
    Target += FPageSize;
    break;
  case VK_PRIOR:
    Target -= FPageSize;
    break;
  case VK_HOME:
    Target = FMin;
    break;
  case VK_END:
    Target = FMax;
    break;
  default:
    return;
  }
  // Clamped before narrowing: with Max 2147483647, 2147483640 plus a page of 10 is 2147483650 and
  // ends at Max.
  SetPosition(static_cast<int32_t>(std::clamp<int64_t>(Target, FMin, FMax)));
  // Cleared even when the position already stood at the end and did not move.
  Key = 0;
}

QSlider* TTrackBar::Slider() const { return qobject_cast<QSlider*>(WidgetOrNull()); }

QWidget* TTrackBar::CreateWidget(QWidget* ParentWidget)
{
  auto* S = new QSlider(ParentWidget);
  ConnectRangeWidget(S, FApplying, FPosition, [this] { Changed(); });
  // The control's widget is not known yet while it is being made: the
  // settings go to the new slider itself.
  ApplySlider(S);
  return S;
}

void TTrackBar::ApplySlider() { ApplySlider(qobject_cast<QSlider*>(WidgetOrNull())); }

void TTrackBar::ApplySlider(QSlider* S)
{
  if (!S)
    return;
  ApplyRangeWidget(S, {FOrientation == trHorizontal, FMin, FMax, FPosition, FLineSize, FPageSize}, FApplying);
  S->setTickInterval(FFrequency);
  // tsNone wins over the tick marks' side. Qt gives above and left one value, and below and right
  // another, so the choice also serves a vertical slider.
  if (FTickStyle == tsNone)
    S->setTickPosition(QSlider::NoTicks);
  else if (FTickMarks == tmBoth)
    S->setTickPosition(QSlider::TicksBothSides);
  else
    S->setTickPosition(FTickMarks == tmTopLeft ? QSlider::TicksAbove : QSlider::TicksBelow);
}

// ---------------------------------------------------------------------------
// TUpDown

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 17, 21);
}

// The hooks in the edit capture this object, so they must be removed before it goes.
TUpDown::~TUpDown() { SetAssociate(nullptr); }

String TUpDown::ClassName() const { return QStringLiteral("TUpDown"); }

void TUpDown::SetMin(int32_t Value)
{
  FMin = Value;
  // Keeps Min at or below Max before SetPosition, because std::clamp is undefined for a reversed
  // range.
  FMax = std::max(FMax, FMin);
  SetPosition(FPosition);
}

void TUpDown::SetMax(int32_t Value)
{
  FMax = Value;
  FMin = std::min(FMin, FMax);
  SetPosition(FPosition);
}

int32_t TUpDown::PositionOfText(const String& Text) const
{
  int32_t Typed = 0;
  // With 0..100, "250" reads as 100, while "abc" gives the current position.
  return TryStrToIntThousands(Text, Typed) ? std::clamp(Typed, FMin, FMax) : FPosition;
}

void TUpDown::SetPosition(int32_t Value)
{
  Value = std::clamp(Value, FMin, FMax);
  const bool Same = Value == FPosition;
  FPosition = Value;
  // The text can differ while the position is the same: typing 250 with Max 100 holds 100 but
  // leaves "250" showing, and setting 100 then corrects it.
  if (!Same || (FAssociate && FAssociate->Text() != PositionText()))
    WriteAssociate();
}

void TUpDown::SetThousands(bool Value)
{
  if (FThousands == Value)
    return;
  FThousands = Value;
  WriteAssociate();
}

String TUpDown::PositionText() const
{
  return FThousands ? FloatToStrF(FPosition, TFloatFormat::ffNumber, 15, 0) : IntToStr(FPosition);
}

void TUpDown::SetAssociate(TWinControl* Value)
{
  if (FAssociate == Value)
    return;
  if (FAssociate) {
    FAssociate->RemoveFreeNotification(this);
    if (auto* E = dynamic_cast<TCustomEdit*>(FAssociate)) {
      E->SetBuddyChange(nullptr);
      E->SetBuddyKeyDown(nullptr);
    }
  }
  // Set before the hooks go in, since AssociateChanged uses it without a null check.
  FAssociate = Value;
  if (!Value)
    return;
  Value->FreeNotification(this);
  if (auto* E = dynamic_cast<TCustomEdit*>(Value)) {
    E->SetBuddyChange([this] { AssociateChanged(); });
    // The arrow keys in the edit step as the arrow buttons do.
    E->SetBuddyKeyDown([this](uint16_t Key, TShiftState Shift) {
      // Shift alone does not stop a step; with Ctrl or Alt, or when disabled, the key is declined.
      if ((Key != VK_UP && Key != VK_DOWN) || (Shift & (ssCtrl | ssAlt)) || !Enabled())
        return false;
      ClickButton(Key == VK_UP ? btNext : btPrev);
      return true;
    });
  }
  // The parent comes first, because the bounds below are relative to it.
  if (Value->Parent() && Value->Parent() != Parent())
    SetParent(Value->Parent());
  SetBounds(Value->Left() + Value->Width(), Value->Top(), Width(), Value->Height());
  WriteAssociate();
}

void TUpDown::Notification(TComponent* AComponent, TOperation Operation)
{
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAssociate)
    FAssociate = nullptr;
}

void TUpDown::WriteAssociate()
{
  if (FAssociate)
    FAssociate->SetText(PositionText());
}

void TUpDown::AssociateChanged()
{
  // Every number the edit shows becomes the position: emptying the edit
  // afterwards leaves the number the user typed last, not an older one.
  FPosition = PositionOfText(FAssociate->Text());
}

void TUpDown::ClickButton(TUDBtnType Button)
{
  if (!Enabled())
    return;
  // Stepped in 64 bits: a range reaching an end of the integers must stop
  // or wrap there, not overflow past it.
  int64_t V = int64_t{FPosition} + (Button == btNext ? FIncrement : -int64_t{FIncrement});
  // A step past the end lands on the opposite end without carrying the excess: 98 plus 5 in 0..100
  // gives 0 with Wrap, 100 without.
  if (V > FMax)
    V = FWrap ? FMin : FMax;
  else if (V < FMin)
    V = FWrap ? FMax : FMin;
  // Moved before OnClick, so the handler sees the new position; it fires even if the position
  // stayed at its limit.
  SetPosition(static_cast<int32_t>(V));
  if (OnClick)
    OnClick(this, Button);
}

QWidget* TUpDown::CreateWidget(QWidget* ParentWidget)
{
  auto* W = new QWidget(ParentWidget);
  auto* L = new QVBoxLayout(W);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  auto* Up = new QToolButton(W);
  Up->setArrowType(Qt::UpArrow);
  // Holding the arrow down repeats the click, and so the step.
  Up->setAutoRepeat(true);
  auto* Down = new QToolButton(W);
  Down->setArrowType(Qt::DownArrow);
  Down->setAutoRepeat(true);
  for (QToolButton* B : {Up, Down}) {
    B->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Clicking an arrow leaves the keyboard focus where it was, such as in the edit.
    B->setFocusPolicy(Qt::NoFocus);
    L->addWidget(B);
  }
  ConnectGuarded(Up, &QToolButton::clicked, Up, [this] { ClickButton(btNext); });
  ConnectGuarded(Down, &QToolButton::clicked, Down, [this] { ClickButton(btPrev); });
  return W;
}
