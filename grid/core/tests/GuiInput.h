#pragma once
// Keys and the event queue as a user's input reaches a shown grid: the
// grid's posted messages and Qt's events run after every key, and a key
// goes to whatever has the keyboard (the grid or one of its editors).
#include "platform/Messages.h"

#include <QApplication>
#include <QPaintEvent>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// The area of the paints a widget receives.
class TPaintedArea : public QObject {
public:
  explicit TPaintedArea(QWidget* W) { W->installEventFilter(this); }
  int64_t Pixels = 0;

protected:
  bool eventFilter(QObject*, QEvent* E) override
  {
    if (E->type() == QEvent::Paint)
      for (const QRect& R : static_cast<QPaintEvent*>(E)->region())
        Pixels += int64_t(R.width()) * R.height();
    return false;
  }
};

inline void PumpInput()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

inline void KeyToFocus(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
{
  QWidget* W = QApplication::focusWidget();
  ASSERT_NE(W, nullptr);
  QTest::keyClick(W, K, M);
  PumpInput();
}

inline void TypeToFocus(const QString& Text)
{
  for (const QChar C : Text) {
    QTest::keyClick(QApplication::focusWidget(), C.toLatin1());
    PumpInput();
  }
}
