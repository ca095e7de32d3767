#pragma once
// What the main window's tests under X share to find what the operator
// clicks: menu items by caption, open menus, the middle of a control.
#include "platform/Controls.h"
#include "platform/QtConvert.h"
#include "rtl/Strings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QString>

inline QString Plain(QString Caption) { return WithoutAccelerator(Caption); }

// The screen point of the item captioned Caption (without its '&') of a
// menu bar or an open menu; a null point when there is none.
inline QPoint ItemPoint(QWidget* Menu, const QString& Caption)
{
  if (!Menu)
    return QPoint();
  for (QAction* A : Menu->actions()) {
    if (Plain(A->text()) != Caption)
      continue;
    if (auto* Bar = qobject_cast<QMenuBar*>(Menu))
      return Bar->mapToGlobal(Bar->actionGeometry(A).center());
    if (auto* M = qobject_cast<QMenu*>(Menu))
      return M->mapToGlobal(M->actionGeometry(A).center());
  }
  return QPoint();
}

// The open menu that shows an item captioned Caption; nullptr when none.
inline QMenu* OpenMenuWith(const QString& Caption)
{
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* M = qobject_cast<QMenu*>(W); M && M->isVisible() && !ItemPoint(M, Caption).isNull())
      return M;
  return nullptr;
}

// The middle of C's client area on the screen.
inline QPoint Middle(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
}
