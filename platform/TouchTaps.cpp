#include "platform/TouchTaps.h"

#include <QEventPoint>
#include <QGesture>
#include <QGestureRecognizer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWidget>

#include <array>
#include <cmath>

namespace TouchTaps {
namespace {

// Fingers meant to land together (a two-finger tap) reach the screen within
// a few tens of milliseconds of each other; a second finger that comes
// later, while the first is held, makes a press-and-tap instead.
constexpr quint64 TogetherMs = 100;

// Marks the widgets that take taps (Take).
constexpr const char* TakerMark = "fathomixTakesTaps";

// The touch sequence as far as it is a tap: at most two fingers, neither
// moved further than a drag starts.
class TTapGesture : public QGesture {
public:
  using QGesture::QGesture;
  bool Watching = false;
  bool Spoiled = false;
  int Fingers = 0;
  std::array<int, 2> Id{};
  std::array<QPointF, 2> Start;
  std::array<bool, 2> Lifted{};
  quint64 FirstDown = 0;
  quint64 SecondDown = 0;
  TTap Tap;

  void Clear()
  {
    Watching = Spoiled = false;
    Fingers = 0;
    Lifted = {};
    Tap = {};
  }
  bool Together() const { return SecondDown - FirstDown < TogetherMs; }
  void Finish(QPointF At)
  {
    Tap.ScreenAt = At;
    const QPointF Apart = Start[1] - Start[0];
    Tap.Spread = std::hypot(Apart.x(), Apart.y());
  }
};

class TTapRecognizer : public QGestureRecognizer {
public:
  explicit TTapRecognizer(bool TwoFingers) : FTwoFingers(TwoFingers) {}

  QGesture* create(QObject*) override { return new TTapGesture; }

  Result recognize(QGesture* State, QObject* Watched, QEvent* Event) override
  {
    auto* G = static_cast<TTapGesture*>(State);
    switch (Event->type()) {
    case QEvent::TouchBegin:
      G->Clear();
      G->Watching = TakesTouch(Watched, *static_cast<QTouchEvent*>(Event));
      if (!G->Watching)
        return Ignore;
      break;
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      if (!G->Watching)
        return Ignore;
      break;
    case QEvent::TouchCancel:
      return G->Watching ? CancelGesture : Ignore;
    default:
      return Ignore;
    }
    const auto* E = static_cast<QTouchEvent*>(Event);
    Follow(*G, *E);
    if (G->Spoiled)
      return Stop(*G);
    const bool Second = G->Fingers == 2;
    if (FTwoFingers) {
      // Both fingers landed together and both are up again.
      if (Second && !G->Together())
        return Stop(*G);
      if (Second && G->Lifted[0] && G->Lifted[1]) {
        G->Finish((G->Start[0] + G->Start[1]) / 2);
        G->Watching = false;
        return FinishGesture;
      }
    } else {
      // The second finger came later and is up while the first still holds.
      if (G->Lifted[0] || (Second && G->Together()))
        return Stop(*G);
      if (Second && G->Lifted[1]) {
        G->Finish(G->Start[0]);
        G->Watching = false;
        return FinishGesture;
      }
    }
    return Event->type() == QEvent::TouchEnd ? Stop(*G) : MayBeGesture;
  }

  void reset(QGesture* State) override
  {
    static_cast<TTapGesture*>(State)->Clear();
    QGestureRecognizer::reset(State);
  }

private:
  // Qt hands a touch the widget under the fingers leaves to its parents,
  // and makes their gestures of it too: a tap belongs to the nearest widget
  // that takes taps only.
  static bool TakesTouch(QObject* Watched, const QTouchEvent& E)
  {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (!W || E.points().isEmpty())
      return false;
    QWidget* Window = W->window();
    QWidget* Under = Window->childAt(Window->mapFromGlobal(E.points().first().globalPosition()).toPoint());
    for (; Under && Under != W; Under = Under->parentWidget())
      if (Under->property(TakerMark).toBool())
        return false;
    return true;
  }

  static Result Stop(TTapGesture& G)
  {
    G.Watching = false;
    return CancelGesture;
  }

  // Takes the event's points into the sequence: a third finger or a finger
  // that moves as far as a drag starts is no tap.
  static void Follow(TTapGesture& G, const QTouchEvent& E)
  {
    const qreal Slack = QGuiApplication::styleHints()->startDragDistance();
    for (const QEventPoint& P : E.points()) {
      const QPointF At = P.globalPosition();
      if (P.state() == QEventPoint::Pressed) {
        if (G.Fingers == 2) {
          G.Spoiled = true;
          continue;
        }
        const int I = G.Fingers++;
        G.Id[I] = P.id();
        G.Start[I] = At;
        (I == 0 ? G.FirstDown : G.SecondDown) = E.timestamp();
        continue;
      }
      // A finger that stays where it is says so, its point aside.
      if (P.state() == QEventPoint::Stationary)
        continue;
      for (int I = 0; I < G.Fingers; ++I)
        if (G.Id[I] == P.id()) {
          const QPointF Moved = At - G.Start[I];
          if (std::hypot(Moved.x(), Moved.y()) > Slack)
            G.Spoiled = true;
          if (P.state() == QEventPoint::Released)
            G.Lifted[I] = true;
        }
    }
  }

  bool FTwoFingers;
};

} // namespace

Qt::GestureType TwoFingerTap()
{
  static const Qt::GestureType Type = QGestureRecognizer::registerRecognizer(new TTapRecognizer(true));
  return Type;
}

Qt::GestureType PressAndTap()
{
  static const Qt::GestureType Type = QGestureRecognizer::registerRecognizer(new TTapRecognizer(false));
  return Type;
}

void Take(QWidget* Widget)
{
  Widget->grabGesture(TwoFingerTap());
  Widget->grabGesture(PressAndTap());
  Widget->setProperty(TakerMark, true);
}

TTap TapOf(const QGesture* Gesture) { return static_cast<const TTapGesture*>(Gesture)->Tap; }

} // namespace TouchTaps
