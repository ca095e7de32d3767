#pragma once
// The platform's check and radio buttons take a click anywhere on their
// bounds; Qt's only on the box and the text. Private to platform/: include
// it in sources only.
#include <QPoint>
#include <QRect>

template <class TQtButton>
class TWholeAreaButton : public TQtButton {
public:
  using TQtButton::TQtButton;

protected:
  bool hitButton(const QPoint& P) const override { return this->rect().contains(P); }
};
