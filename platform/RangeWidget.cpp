/*
 * Copies a control's range settings into a slider and passes back the value changes that did not
 * come from that copying.
 */
#include "platform/RangeWidget.h"

#include <QAbstractSlider>

#include <utility>

void ApplyRangeWidget(QAbstractSlider* W, const TRangeWidgetSettings& S, bool& Applying)
{
  if (!W)
    return;
  Applying = true;
  W->setOrientation(S.Horizontal ? Qt::Horizontal : Qt::Vertical);
  // The range goes before the value: the slider clamps a value to the range in force, so the old
  // limits could otherwise cut Position.
  W->setRange(S.Min, S.Max);
  W->setValue(S.Position);
  W->setSingleStep(S.SingleStep);
  W->setPageStep(S.PageStep);
  Applying = false;
}

void ConnectRangeWidget(QAbstractSlider* W, const bool& Applying, int32_t& Position, std::function<void()> Changed)
{
  // The handler outlives this call: it holds the control's fields by
  // address.
  QObject::connect(W, &QAbstractSlider::valueChanged, W,
                   [Applying = &Applying, Position = &Position, Changed = std::move(Changed)](int V) {
                     if (*Applying || V == *Position)
                       return;
                     *Position = V;
                     Changed();
                   });
}
