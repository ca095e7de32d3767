#include "platform/ScrollBar.h"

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

void TScrollBar::Change() { FireNotify(OnChange, this); }

QWidget* TScrollBar::CreateWidget(QWidget* ParentWidget)
{
  auto* B = new QScrollBar(ParentWidget);
  QObject::connect(B, &QScrollBar::valueChanged, B, [this](int V) {
    if (FApplying || V == FPosition)
      return;
    FPosition = V;
    Change();
  });
  FApplying = true;
  B->setOrientation(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  B->setRange(FMin, FMax);
  B->setValue(FPosition);
  B->setSingleStep(FSmallChange);
  B->setPageStep(FLargeChange);
  FApplying = false;
  return B;
}

void TScrollBar::ApplyBar()
{
  auto* B = qobject_cast<QScrollBar*>(WidgetOrNull());
  if (!B)
    return;
  FApplying = true;
  B->setOrientation(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
  B->setRange(FMin, FMax);
  B->setValue(FPosition);
  B->setSingleStep(FSmallChange);
  B->setPageStep(FLargeChange);
  FApplying = false;
}
