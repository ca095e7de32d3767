/*
 * Finds the screen rectangles for a point and reports, once per arming, that the user turned to a
 * window outside a popup. Both lookups share one screen search. The watch is an event filter on
 * the application object: Arm installs it, eventFilter picks the events that count, Belongs rules
 * out the popup's own windows, and Fire or Disarm takes the filter off again.
 */
#include "platform/PopupWatch.h"
#include "platform/Application.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <climits>

namespace {

// The screen that holds P, else the one nearest to it.
QScreen* ScreenAtOrNearest(const TPoint& P)
{
  const QPoint Q(P.X, P.Y);
  QScreen* S = QGuiApplication::screenAt(Q);
  if (!S) {
    // Compares squared distances to each rectangle, an axis counting 0 where the point lies within
    // its span: 30 left of and 40 below a screen gives 900 + 1600 = 2500. On a tie the earlier
    // screen stays.
    int64_t Best = INT64_MAX;
    for (QScreen* C : QGuiApplication::screens()) {
      const QRect G = C->geometry();
      const int64_t DX = Q.x() < G.left() ? G.left() - Q.x() : Q.x() > G.right() ? Q.x() - G.right() : 0;
      const int64_t DY = Q.y() < G.top() ? G.top() - Q.y() : Q.y() > G.bottom() ? Q.y() - G.bottom() : 0;
      if (DX * DX + DY * DY < Best) {
        Best = DX * DX + DY * DY;
        S = C;
      }
    }
  }
  return S;
}

// QRect::right() is left + width - 1, so the sum gives the exclusive edge: 1920 pixels from 0 end
// at 1920, not 1919.
TRect RectOf(const QRect& R) { return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }

} // namespace

bool WorkAreaAt(const TPoint& P, TRect& Area)
{
  const QScreen* S = ScreenAtOrNearest(P);
  if (!S)
    return false;
  Area = RectOf(S->availableGeometry());
  return true;
}

bool MonitorAt(const TPoint& P, TRect& Monitor)
{
  const QScreen* S = ScreenAtOrNearest(P);
  if (!S)
    return false;
  Monitor = RectOf(S->geometry());
  return true;
}

struct TPopupWatch::Impl : public QObject {
  std::function<void(QWidget*)> OnOutside;
  QPointer<QWidget> Popup;
  bool Armed = false;

  // A window belongs to the popup when it is the popup's or one of its
  // owned windows (a dialog the popup opened).
  bool Belongs(QWidget* W) const
  {
    for (QWidget* T = W ? W->window() : nullptr; T; T = T->parentWidget() ? T->parentWidget()->window() : nullptr)
      if (T == Popup)
        return true;
    return false;
  }

  void Fire(QWidget* Turned)
  {
    if (!Armed)
      return;
    // Disarmed before the callback: closing the popup may activate another window, and that event
    // must not report a second time.
    Armed = false;
    qApp->removeEventFilter(this);
    // Called from Qt's event filtering: what the closing runs must not
    // throw back through it.
    if (OnOutside)
      RunGuarded([&] { OnOutside(Turned); });
  }

  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (!Armed || !Popup)
      return false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* W = qobject_cast<QWidget*>(Watched);
      if (W && !Belongs(W))
        Fire(W->window());
      break;
    }
    case QEvent::WindowActivate: {
      auto* W = qobject_cast<QWidget*>(Watched);
      if (W && W->isWindow() && !Belongs(W))
        Fire(W);
      break;
    }
    case QEvent::ApplicationDeactivate:
      Fire(nullptr);
      break;
    default:
      break;
    }
    // The event is never consumed, so the press still reaches the window it was meant for.
    return false;
  }
};

TPopupWatch::TPopupWatch(std::function<void(QWidget*)> OnOutside) : D(std::make_unique<Impl>())
{
  D->OnOutside = std::move(OnOutside);
}

TPopupWatch::~TPopupWatch() { Disarm(); }

void TPopupWatch::Arm(TCustomForm* Popup)
{
  // Keeps one arming at a time; a null Popup therefore leaves the watch disarmed.
  Disarm();
  if (!Popup || !qApp)
    return;
  D->Popup = Popup->Handle();
  D->Armed = true;
  qApp->installEventFilter(D.get());
}

void TPopupWatch::Disarm()
{
  if (D->Armed && qApp)
    qApp->removeEventFilter(D.get());
  D->Armed = false;
}

bool TPopupWatch::Armed() const { return D->Armed; }
