/*
 * Turns Qt's move and resize events into calls of one handler. Arm installs Impl as an event
 * filter on the application object, where it sees the events of the program's widgets, and Disarm
 * takes it off again. The filter only observes: every event still reaches its target.
 */
#include "platform/WindowPosWatch.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

struct TWindowPosWatch::Impl : public QObject {
  std::function<void(QWidget*)> OnMoved;
  bool Armed = false;

  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    const QEvent::Type T = Event->type();
    if (Armed && (T == QEvent::Move || T == QEvent::Resize) && Watched->isWidgetType() && OnMoved) {
      // Called from Qt's event filtering: what the handler runs must not
      // throw back through it.
      auto* W = static_cast<QWidget*>(Watched);
      RunGuarded([&] { OnMoved(W); });
    }
    // Returning true would swallow the event before the widget saw it.
    return false;
  }
};

TWindowPosWatch::TWindowPosWatch(std::function<void(QWidget*)> OnMoved) : D(std::make_unique<Impl>())
{
  D->OnMoved = std::move(OnMoved);
}

TWindowPosWatch::~TWindowPosWatch() { Disarm(); }

void TWindowPosWatch::Arm()
{
  if (D->Armed || !QCoreApplication::instance())
    return;
  QCoreApplication::instance()->installEventFilter(D.get());
  D->Armed = true;
}

void TWindowPosWatch::Disarm()
{
  if (D->Armed && QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(D.get());
  D->Armed = false;
}

bool TWindowPosWatch::Armed() const { return D->Armed; }
