#include "platform/ScrollBar.h"

#include "platform/ConnectGuarded.h"
#include "platform/RangeWidget.h"
#include "platform/VirtualKeys.h"

#include <QScrollBar>

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetTabStop(true);
  SetBounds(0, 0, 121, 17);
}

TScrollBar::~TScrollBar() = default;

String TScrollBar::ClassName() const { return QStringLiteral("TScrollBar"); }

void TScrollBar::SetKind(TScrollBarKind Value)
{
  if (FKind == Value)
    return;
  FKind = Value;
  SetBounds(Left(), Top(), Height(), Width());
  ApplyBar();
}

void TScrollBar::SetParams(int32_t APosition, int32_t AMin, int32_t AMax)
{
  if (AMax < AMin)
    AMax = AMin;
  FMin = AMin;
  FMax = AMax;
  APosition = std::clamp(APosition, FMin, FMax);
  const bool Moved = APosition != FPosition;
  FPosition = APosition;
  ApplyBar();
  if (Moved)
    Change();
}

void TScrollBar::SetSmallChange(int32_t Value)
{
  FSmallChange = std::max(1, Value);
  ApplyBar();
}

void TScrollBar::SetLargeChange(int32_t Value)
{
  FLargeChange = std::max(1, Value);
  ApplyBar();
}

void TScrollBar::SetPageSize(int32_t Value)
{
  FPageSize = std::max(0, Value);
  ApplyBar();
}

void TScrollBar::Change() { FireNotify(OnChange, this); }

QWidget* TScrollBar::CreateWidget(QWidget* ParentWidget)
{
  auto* B = new QScrollBar(ParentWidget);
  ConnectRangeWidget(B, FApplying, FPosition, [this] { Change(); });
  // Qt steps a page by the thumb's size: with a page size of its own the
  // bar steps by LargeChange instead. The step is taken before the value
  // moves, so the position it starts from is still the bar's value.
  ConnectGuarded(B, &QAbstractSlider::actionTriggered, B, [this, B](int Action) {
    if (FPageSize <= 0 ||
        (Action != QAbstractSlider::SliderPageStepAdd && Action != QAbstractSlider::SliderPageStepSub))
      return;
    const int Step = Action == QAbstractSlider::SliderPageStepAdd ? FLargeChange : -FLargeChange;
    B->setSliderPosition(std::clamp(B->value() + Step, B->minimum(), B->maximum()));
  });
  // The control's widget is not known yet while it is being made: the
  // settings go to the new bar itself.
  ApplyBar(B);
  return B;
}

void TScrollBar::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  TWinControl::WMKeyDown(Key, Shift);
  // Qt's scroll bar takes Left as a line on and Right as a line back; the
  // Windows one, on either kind of bar, Left a line back and Right a line
  // on, as Up and Down (which Qt already steps that way).
  if (Key != VK_LEFT && Key != VK_RIGHT)
    return;
  if (auto* B = qobject_cast<QScrollBar*>(WidgetOrNull()))
    B->triggerAction(Key == VK_LEFT ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
  Key = 0;
}

void TScrollBar::ApplyBar() { ApplyBar(qobject_cast<QScrollBar*>(WidgetOrNull())); }

void TScrollBar::ApplyBar(QScrollBar* B)
{
  ApplyRangeWidget(
      B, {FKind == sbHorizontal, FMin, FMax, FPosition, FSmallChange, FPageSize > 0 ? FPageSize : FLargeChange},
      FApplying);
}
