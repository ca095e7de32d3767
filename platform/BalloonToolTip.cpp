/*
 * Shows a hint window for one control once the mouse has rested on it, and takes it away on a
 * timeout, on request or when the mouse leaves. An event filter on the watched widget turns moves,
 * leaves and hides into calls that drive a small state machine. A single timer does two jobs:
 * while Waiting is set it counts towards showing, otherwise it limits the time on show. Until
 * AddTool has succeeded no events arrive and nothing can be shown.
 */
#include "platform/BalloonToolTip.h"

#include "platform/Controls.h"
#include "platform/QtConvert.h"
#include "platform/Timer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int32_t BalloonTitleMax = 255;
constexpr int BalloonMargin = 8;
constexpr int BalloonCursorGap = 16;

// The window of the tip: a rounded box with the title line (icon mark and
// bold title) over the text.
class TBalloonWindow : public QWidget {
public:
  TBalloonWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
  {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Measures both parts and fixes the window size, so paintEvent has to use the same fonts, margin
  // and gap. A head of 100x16 over a body of 140x32 gives 140 + 16 = 156 wide and 16 + 4 + 32 + 16
  // = 68 high.
  void Set(const String& Head, const String& Body, const QColor& Back, const QColor& Fore, int MaxWidth)
  {
    FHead = Head;
    FBody = Body;
    FBack = Back;
    FFore = Fore;
    QFont Bold = font();
    Bold.setBold(true);
    const QFontMetrics BM(Bold), M(font());
    const int Limit = MaxWidth > 0 ? MaxWidth : 10000;
    FHeadRect = Head.isEmpty() ? QRect() : BM.boundingRect(QRect(0, 0, Limit, 10000), Qt::TextWordWrap, Head);
    FBodyRect = Body.isEmpty() ? QRect() : M.boundingRect(QRect(0, 0, Limit, 10000), Qt::TextWordWrap, Body);
    const int Gap = FHeadRect.isEmpty() || FBodyRect.isEmpty() ? 0 : BalloonMargin / 2;
    resize(std::max(FHeadRect.width(), FBodyRect.width()) + 2 * BalloonMargin,
           FHeadRect.height() + Gap + FBodyRect.height() + 2 * BalloonMargin);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter P(this);
    P.fillRect(rect(), FBack);
    P.setPen(FFore);
    // A one-pixel pen draws the right and bottom edges just past the rectangle, so it is shrunk by
    // one to keep the frame inside the window.
    P.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont Bold = font();
    Bold.setBold(true);
    int Y = BalloonMargin;
    if (!FHeadRect.isEmpty()) {
      P.setFont(Bold);
      P.drawText(QRect(BalloonMargin, Y, FHeadRect.width(), FHeadRect.height()), Qt::TextWordWrap, FHead);
      Y += FHeadRect.height() + (FBodyRect.isEmpty() ? 0 : BalloonMargin / 2);
    }
    if (!FBodyRect.isEmpty()) {
      P.setFont(font());
      P.drawText(QRect(BalloonMargin, Y, FBodyRect.width(), FBodyRect.height()), Qt::TextWordWrap, FBody);
    }
  }

private:
  String FHead, FBody;
  QColor FBack, FFore;
  QRect FHeadRect, FBodyRect;
};

enum TTipState : uint8_t {
  tsIdle,    // the mouse is off the tool, or on it and still waiting
  tsShown,   // on show
  tsExpired, // went by itself: away until popped or left
  tsPopped,  // popped with the mouse on the tool: the reshow delay next
};

} // namespace

struct TBalloonToolTip::Impl : public QObject {
  explicit Impl(TBalloonToolTip* Tip) : Owner(Tip), Timer(std::make_unique<TTimer>(nullptr))
  {
    Timer->SetEnabled(false);
    Timer->OnTimer = [this](TObject*) { Owner->TimerFired(); };
  }
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Watched == Watched_.data()) {
      if (Event->type() == QEvent::MouseMove) {
        const QPoint P = static_cast<QMouseEvent*>(Event)->position().toPoint();
        Owner->MouseMoved(TPoint{P.x(), P.y()});
      } else if (Event->type() == QEvent::Leave || Event->type() == QEvent::Hide) {
        Owner->MouseLeft();
      }
    }
    // The filter only observes: returning false lets the control handle the event as usual.
    return false;
  }
  TBalloonToolTip* Owner;
  QPointer<QWidget> Watched_;
  std::unique_ptr<TTimer> Timer;
  std::unique_ptr<TBalloonWindow> Window;
  TTipState State = tsIdle;
  TPoint Mouse{};
  bool Waiting = false;
  bool Inside = false; // the mouse is on the tool
};

TBalloonToolTip::TBalloonToolTip(TWinControl* Owner) : D(std::make_unique<Impl>(this)), FOwner(Owner) {}

TBalloonToolTip::~TBalloonToolTip()
{
  if (D->Watched_)
    D->Watched_->removeEventFilter(D.get());
}

bool TBalloonToolTip::AddTool()
{
  if (!FOwner || !FOwner->HandleAllocated())
    return false;
  QWidget* W = FOwner->Handle();
  // A scroll area gets its mouse events on the viewport, so that is the widget to watch.
  if (auto* Area = qobject_cast<QAbstractScrollArea*>(W))
    W = Area->viewport();
  if (D->Watched_ == W)
    return true;
  // When the control has a new widget the filter moves over to it, so at most one widget is
  // watched.
  if (D->Watched_)
    D->Watched_->removeEventFilter(D.get());
  D->Watched_ = W;
  // Without tracking, moves are reported only while a button is held, and a resting mouse would
  // never start the wait.
  W->setMouseTracking(true);
  W->installEventFilter(D.get());
  return true;
}

bool TBalloonToolTip::HasTool() const { return !D->Watched_.isNull(); }

void TBalloonToolTip::SetTitle(const String& Title, int32_t Icon)
{
  FTitle = Title.left(BalloonTitleMax);
  FIcon = Icon >= 0 && Icon <= 3 ? Icon : 0;
}

void TBalloonToolTip::SetDelayTime(TDelay Which, int32_t Ms) { FDelays[Which] = Ms < 0 ? -1 : Ms; }

int32_t TBalloonToolTip::DelayTime(TDelay Which) const
{
  // An explicit 0 counts as set; only -1 falls through. With a double-click time of 500 ms the
  // defaults are 500, 100 and 5000 ms.
  if (FDelays[Which] >= 0)
    return FDelays[Which];
  const int32_t DoubleClick = QApplication::doubleClickInterval();
  return Which == dtInitial ? DoubleClick : Which == dtReshow ? DoubleClick / 5 : DoubleClick * 10;
}

void TBalloonToolTip::SetAlpha(uint8_t Value)
{
  FAlpha = Value;
  if (D->Window)
    D->Window->setWindowOpacity(Value / 255.0);
}

QWidget* TBalloonToolTip::Window() const { return D->Window.get(); }

bool TBalloonToolTip::Showing() const { return D->State == tsShown; }

void TBalloonToolTip::MouseMoved(const TPoint& ClientPos)
{
  D->Mouse = ClientPos;
  D->Inside = true;
  // The position is already stored above, so Pop can use it, but moves neither restart a tip on
  // show nor revive an expired one.
  if (D->State == tsShown || D->State == tsExpired)
    return;
  // Waiting restarts with every move: the tip shows when the mouse rests.
  D->Waiting = true;
  D->Timer->SetInterval(uint32_t(std::max(1, DelayTime(D->State == tsPopped ? dtReshow : dtInitial))));
  D->Timer->SetEnabled(true);
}

void TBalloonToolTip::MouseLeft()
{
  D->Timer->SetEnabled(false);
  D->Waiting = false;
  D->Inside = false;
  Hide();
  D->State = tsIdle;
}

void TBalloonToolTip::TimerFired()
{
  // Each firing counts once; Show enables the timer again with the auto-pop delay.
  D->Timer->SetEnabled(false);
  if (D->Waiting) {
    D->Waiting = false;
    Show();
    return;
  }
  if (D->State == tsShown) {
    Hide();
    D->State = tsExpired;
  }
}

void TBalloonToolTip::Show()
{
  String Title = FTitle, Text;
  int32_t Icon = FIcon;
  if (OnNeedText)
    OnNeedText(D->Mouse, Title, Text, Icon);
  // With nothing to show the state stays as it was, so after a pop the next move still waits only
  // the reshow delay.
  if (Text.isEmpty() || !D->Watched_)
    return;
  FShownTitle = Title.left(BalloonTitleMax);
  FShownText = Text;
  FShownIcon = Icon >= 0 && Icon <= 3 ? Icon : 0;
  static const char16_t Marks[] = {0, u'\u2139', u'\u26A0', u'\u26D4'};
  String Head = FShownTitle;
  if (FShownIcon > 0)
    Head = QString(QChar(Marks[FShownIcon])) + QLatin1Char(' ') + Head;
  if (!D->Window)
    D->Window = std::make_unique<TBalloonWindow>();
  TBalloonWindow* W = D->Window.get();
  // The font has to be in place before Set, which measures with it.
  W->setFont(D->Watched_->font());
  W->Set(Head.trimmed().isEmpty() ? String() : Head, Text, ToQColor(FBack == clNone ? clInfoBk : FBack),
         ToQColor(FFore == clNone ? clInfoText : FFore), FMaxWidth);
  W->setWindowOpacity(FAlpha / 255.0);
  QPoint At = D->Watched_->mapToGlobal(QPoint(D->Mouse.X, D->Mouse.Y + BalloonCursorGap));
  // Keeps the tip on the screen under it. QRect::right() is left + width - 1, hence the + 1: on a
  // screen from 0 to 1919 a tip 200 wide starts at 1720 at most. The outer max wins for a tip
  // larger than the screen, so its top left corner stays visible.
  if (const QScreen* S = QGuiApplication::screenAt(At)) {
    const QRect M = S->geometry();
    At.setX(std::max(M.left(), std::min(At.x(), M.right() + 1 - W->width())));
    At.setY(std::max(M.top(), std::min(At.y(), M.bottom() + 1 - W->height())));
  }
  W->move(At);
  W->show();
  W->raise();
  D->State = tsShown;
  D->Timer->SetInterval(uint32_t(std::max(1, DelayTime(dtAutoPop))));
  D->Timer->SetEnabled(true);
}

// Leaves the state alone; callers set it afterwards to say why the tip went.
void TBalloonToolTip::Hide()
{
  if (D->Window)
    D->Window->hide();
}

void TBalloonToolTip::Pop()
{
  D->Timer->SetEnabled(false);
  D->Waiting = false;
  Hide();
  // Has to come before MouseMoved, which reads the state to pick the delay and would return at
  // once in tsShown.
  D->State = tsPopped;
  // Popped with the mouse still on the tool (gone on to another cell): the
  // next tip comes after the reshow delay, moves or not.
  if (D->Inside)
    MouseMoved(D->Mouse);
}
