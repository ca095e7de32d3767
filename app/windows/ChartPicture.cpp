#include "app/windows/ChartPicture.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartDrawnElsewhere.h"
#include "platform/Canvas.h"
#include "platform/HandOver.h"
#include "platform/Thread.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QRect>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

struct TPictureChart::TState {
  // Bumped by every change of the chart on the main thread.
  uint64_t Generation = 1;
  // The generation the last drawing was started at, and that of Picture.
  uint64_t Started = 0;
  uint64_t Shown = 0;
  bool Held = false;
  QImage Picture;
  // The picture shown before Picture, drawn over by the next drawing: a
  // fresh image of a window's size costs the painter its page faults.
  QImage Spare;
  // The generation of the picture the window's last paint showed whole, 0
  // when it drew the chart itself: what the window holds where no paint
  // came since.
  uint64_t Painted = 0;
  // Inside KeepPictureThrough: changes leave the picture current.
  bool Keeping = false;
};

// The one painter thread of the process: charts are drawn one at a time, in
// the order handed over. Its mutex guards the queue, the chart being drawn
// and the finished pictures; what a drawing touches is the chart's own,
// which the main thread leaves alone meanwhile.
class TChartPainter {
public:
  static TChartPainter& Instance()
  {
    // Freed at exit, when no chart is left to draw: the thread is joined.
    static TChartPainter Painter;
    return Painter;
  }

  void Draw(TPictureChart* Chart, const TRect& R, uint64_t Generation, QImage Into, QImage Before,
            uint64_t BeforeGeneration)
  {
    WatchInput();
    {
      const std::lock_guard Lock(FMutex);
      if (!FThread.joinable())
        FThread = std::thread([this] { Run(); });
      FQueue.push_back(TJob{Chart, R, Generation, std::move(Into), std::move(Before), BeforeGeneration});
      ++FActive;
    }
    FWake.notify_all();
  }

  bool Has(const TPictureChart* Chart)
  {
    const std::lock_guard Lock(FMutex);
    return FCurrent == Chart ||
           std::any_of(FQueue.begin(), FQueue.end(), [&](const TJob& J) { return J.Chart == Chart; }) ||
           std::any_of(FDone.begin(), FDone.end(), [&](const TDone& D) { return D.Chart == Chart; });
  }

  bool Idle() const { return FActive.load(std::memory_order_acquire) == 0; }

  // Main thread: until Chart is neither drawn nor queued; its finished
  // pictures are handed over (Keep) or dropped. A drawing not yet begun is
  // not made: the chart has changed since, or goes away.
  // Returns whether a drawing was called off so.
  bool Wait(TPictureChart* Chart, bool Keep)
  {
    std::vector<TDone> Mine;
    bool CalledOff = false;
    {
      std::unique_lock Lock(FMutex);
      const auto Queued = std::remove_if(FQueue.begin(), FQueue.end(), [&](const TJob& J) { return J.Chart == Chart; });
      CalledOff = Queued != FQueue.end();
      FActive -= static_cast<int>(FQueue.end() - Queued);
      FQueue.erase(Queued, FQueue.end());
      FIdle.wait(Lock, [&] { return FCurrent != Chart; });
      TakeDone(Chart, Mine);
    }
    if (Keep)
      Hand(Mine);
    return CalledOff;
  }

  // Main thread: until no chart is drawn or queued; every finished picture
  // handed over.
  void WaitAll()
  {
    {
      std::unique_lock Lock(FMutex);
      FIdle.wait(Lock, [&] { return FQueue.empty() && !FCurrent; });
    }
    Deliver();
  }

  // Main thread: the finished pictures to their charts.
  void Deliver()
  {
    std::vector<TDone> All;
    {
      const std::lock_guard Lock(FMutex);
      TakeDone(nullptr, All);
    }
    Hand(All);
  }

  double CpuMs()
  {
    std::lock_guard Lock(FMutex);
    if (!FThread.joinable())
      return 0;
    clockid_t Clock{};
    timespec T{};
    if (pthread_getcpuclockid(FThread.native_handle(), &Clock) != 0 || clock_gettime(Clock, &T) != 0)
      return 0;
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
  }

private:
  struct TJob {
    TPictureChart* Chart;
    TRect R;
    uint64_t Generation;
    QImage Into;   // drawn over when of the size, else a new one is made
    QImage Before; // the picture shown now, to find what changed
    uint64_t BeforeGeneration;
  };
  struct TDone {
    TPictureChart* Chart;
    QImage Picture;
    uint64_t Generation;
    // Where Picture differs from the picture of BeforeGeneration (all of
    // it when there was none).
    QRect Changed;
    uint64_t BeforeGeneration;
  };

  // Any input to the application while a chart is drawn waits for the
  // drawing: its handler may reach the chart (a click on an axis, a menu
  // entry, a resize, a close).
  // It also takes the painter's word that pictures are finished.
  class TInputGate : public QObject {
  public:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
      if (!TChartPainter::Instance().Idle() && IsInput(Event->type()))
        TChartPainter::Instance().WaitAll();
      return QObject::eventFilter(Watched, Event);
    }

  protected:
    void customEvent(QEvent* Event) override
    {
      if (Event->type() != DeliveryEventType())
        return;
      TChartPainter& Painter = TChartPainter::Instance();
      {
        const std::lock_guard Guard(Painter.FMutex);
        Painter.FDeliveryQueued = false;
      }
      Painter.Deliver();
    }

  private:
    static bool IsInput(QEvent::Type T)
    {
      switch (T) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::Close:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::WindowStateChange:
      case QEvent::Quit:
        return true;
      default:
        return false;
      }
    }
  };

  static QEvent::Type DeliveryEventType()
  {
    static const auto Type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return Type;
  }

  TChartPainter() = default;

  ~TChartPainter()
  {
    {
      const std::lock_guard Lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
      FThread.join();
  }

  void WatchInput()
  {
    if (!FGate && QCoreApplication::instance()) {
      FGate = std::make_unique<TInputGate>();
      QCoreApplication::instance()->installEventFilter(FGate.get());
    }
  }

  void TakeDone(const TPictureChart* Chart, std::vector<TDone>& Into)
  {
    const auto Mine =
        std::stable_partition(FDone.begin(), FDone.end(), [&](const TDone& D) { return Chart && D.Chart != Chart; });
    FActive -= static_cast<int>(FDone.end() - Mine);
    std::move(Mine, FDone.end(), std::back_inserter(Into));
    FDone.erase(Mine, FDone.end());
  }

  void Hand(std::vector<TDone>& Done)
  {
    for (TDone& D : Done)
      D.Chart->PictureDone(std::move(D.Picture), D.Generation, D.Changed, D.BeforeGeneration);
  }

  void Run()
  {
    pthread_setname_np(pthread_self(), "chart painter");
    std::unique_lock Lock(FMutex);
    for (;;) {
      FWake.wait(Lock, [&] { return FStop || !FQueue.empty(); });
      if (FStop)
        return;
      TJob Job = std::move(FQueue.front());
      FQueue.pop_front();
      FCurrent = Job.Chart;
      Lock.unlock();
      QImage Picture = DrawPicture(*Job.Chart, Job.R, std::move(Job.Into));
      const QRect Changed = PictureChangedRect(Job.Before, Picture);
      Job.Before = QImage();
      Lock.lock();
      FCurrent = nullptr;
      FDone.push_back(TDone{Job.Chart, std::move(Picture), Job.Generation, Changed, Job.BeforeGeneration});
      FIdle.notify_all();
      // One hand-over for the pictures finished until it is handled.
      if (!FDeliveryQueued) {
        FDeliveryQueued = true;
        PostHandedOver(FGate.get(), new QEvent(DeliveryEventType()));
      }
    }
  }

  // The chart as its window's paint draws it, into an image of the
  // buffer's format and first colour (a new bitmap's); a null image when
  // the drawing failed (the window's paint then draws the chart itself, and
  // reports the fault there).
  static QImage DrawPicture(TPictureChart& Chart, const TRect& R, QImage Into)
  {
    try {
      if (Into.size() != QSize(R.Width(), R.Height()) || Into.format() != QImage::Format_RGB32 || !Into.isDetached())
        Into = QImage(R.Width(), R.Height(), QImage::Format_RGB32);
      if (Into.isNull())
        throw EOutOfMemory(QStringLiteral("Out of memory"));
      // The picture before last, which the image holds, never shows where
      // the chart's back covers it all.
      if (!Chart.PaintCoversAll(R))
        Into.fill(0xFFFFFFFFu);
      TCanvas Canvas;
      Canvas.BindImage(&Into);
      Chart.NonBufferDraw(&Canvas, R);
      Canvas.Release();
      return Into;
    } catch (const std::exception& E) {
      std::fprintf(stderr, "chart painter: %s\n", qPrintable(ExceptionMessage(E)));
    }
    return QImage();
  }

  std::mutex FMutex;
  std::condition_variable FWake, FIdle;
  std::deque<TJob> FQueue;
  std::vector<TDone> FDone;
  TPictureChart* FCurrent = nullptr;
  bool FStop = false;
  bool FDeliveryQueued = false;
  // Charts handed over and not yet handed back.
  std::atomic<int> FActive{0};
  std::thread FThread;
  std::unique_ptr<TInputGate> FGate;
};

QRect PictureChangedRect(const QImage& Before, const QImage& After)
{
  if (Before.size() != After.size() || Before.format() != After.format() || After.depth() != 32)
    return After.rect();
  const int W = After.width(), H = After.height();
  const auto Row = [](const QImage& I, int Y) { return reinterpret_cast<const uint32_t*>(I.constScanLine(Y)); };
  const auto Same = [](const uint32_t* A, const uint32_t* B, int From, int To) {
    return From >= To || std::memcmp(A + From, B + From, static_cast<size_t>(To - From) * 4) == 0;
  };
  // The first and the last row that differ bound the rows; between them
  // only the columns outside the bounds found so far can widen them, and a
  // picture that changed from edge to edge (a moving time axis) is read no
  // further.
  int Top = 0;
  while (Top < H && Same(Row(Before, Top), Row(After, Top), 0, W))
    ++Top;
  if (Top == H)
    return QRect();
  int Bottom = H - 1;
  while (Bottom > Top && Same(Row(Before, Bottom), Row(After, Bottom), 0, W))
    --Bottom;
  int Left = W, Right = -1;
  for (int Y = Top; Y <= Bottom && (Left > 0 || Right < W - 1); ++Y) {
    const uint32_t* A = Row(Before, Y);
    const uint32_t* B = Row(After, Y);
    if (!Same(A, B, 0, Left)) {
      int L = 0;
      while (A[L] == B[L])
        ++L;
      Left = L;
    }
    if (!Same(A, B, Right + 1, W)) {
      int R = W - 1;
      while (A[R] == B[R])
        --R;
      Right = R;
    }
  }
  return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

TPictureChart::TPictureChart(TComponent* AOwner) : TChart(AOwner), FState(std::make_unique<TState>())
{
  // A chart's own timers (a video played into its pictures) change it on
  // the main thread: they wait for the painter as every input does.
  if (!ZuzWaitChartDrawn)
    ZuzWaitChartDrawn = [](TCustomAxisPanel* Chart) {
      if (auto* P = dynamic_cast<TPictureChart*>(Chart))
        P->WaitDrawn();
    };
}

TPictureChart::~TPictureChart() { TChartPainter::Instance().Wait(this, false); }

String TPictureChart::ClassName() const { return QStringLiteral("TChart"); }

void TPictureChart::HoldPaints() { FState->Held = true; }

void TPictureChart::ReleasePaints() { FState->Held = false; }

void TPictureChart::DrawLater()
{
  TState& S = *FState;
  if (S.Generation == S.Started || Drawing())
    return;
  const TRect R = ClientRect();
  // A modal dialog (the chart editor, the export and print dialogs) reads
  // and changes charts on the main thread whenever the user acts, with no
  // wait for the painter: while one is open, the chart is drawn in the
  // window's own paint, on the main thread, as a chart without a painter.
  if (QApplication::activeModalWidget()) {
    TCustomPanelNoCaption::Invalidate();
    return;
  }
  // A picture no one sees is not drawn: the window minimised, hidden,
  // covered by other windows or out of its frame's view. It paints the
  // chart when it is seen again.
  const QWidget* W = WidgetOrNull();
  if (R.Width() <= 0 || R.Height() <= 0 || !W || !Visible() || !W->isVisible() || W->visibleRegion().isEmpty()) {
    TCustomPanelNoCaption::Invalidate();
    return;
  }
  S.Started = S.Generation;
  TChartPainter::Instance().Draw(this, R, S.Generation, std::move(S.Spare), S.Picture, S.Shown);
}

void TPictureChart::KeepPictureThrough(const std::function<void()>& Change)
{
  TState& S = *FState;
  if (S.Keeping || !PictureCurrent() || Drawing()) {
    Change();
    return;
  }
  S.Keeping = true;
  const auto End = qScopeGuard([&S] { S.Keeping = false; });
  Change();
}

bool TPictureChart::Drawing() const { return TChartPainter::Instance().Has(this); }

void TPictureChart::WaitDrawn()
{
  if (TChartPainter::Instance().Wait(this, true)) {
    // The drawing called off was all that would have shown the change.
    FState->Started = 0;
    TCustomPanelNoCaption::Invalidate();
  }
}

bool TPictureChart::PictureCurrent() const
{
  const TState& S = *FState;
  const TRect R = ClientRect();
  return !S.Picture.isNull() && S.Shown == S.Generation && S.Picture.width() == R.Width() &&
         S.Picture.height() == R.Height();
}

const QImage& TPictureChart::Picture() const { return FState->Picture; }

double TPictureChart::PainterCpuMs() { return TChartPainter::Instance().CpuMs(); }

void TPictureChart::WaitAll() { TChartPainter::Instance().WaitAll(); }

void TPictureChart::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  WaitDrawn();
  TChart::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TPictureChart::Invalidate()
{
  // The painter's own drawing changes nothing the window shows: the
  // picture it makes is shown when done.
  if (!IsMainThread()) {
    if (AutoRepaint() && InternalCanvas())
      InternalCanvas()->Invalidate();
    return;
  }
  if (!AutoRepaint() || FState->Keeping)
    return;
  ++FState->Generation;
  if (FState->Held) {
    if (InternalCanvas())
      InternalCanvas()->Invalidate();
    return;
  }
  TChart::Invalidate();
}

void TPictureChart::Paint()
{
  TState& S = *FState;
  const TRect R = ClientRect();
  const bool Fits = !S.Picture.isNull() && S.Picture.width() == R.Width() && S.Picture.height() == R.Height();
  // While a picture of the chart as it stands is on its way (the pacer's
  // pass has just handed the chart over), the window shows the last one:
  // the new one asks for a paint of all it changes when it comes. A paint
  // must not wait for it, nor call it off and draw the chart here.
  if (Fits && !PictureCurrent() && Drawing()) {
    ShowPicture();
    return;
  }
  if (!PictureCurrent())
    WaitDrawn();
  if (PictureCurrent()) {
    ShowPicture();
    return;
  }
  S.Painted = 0;
  TChart::Paint();
}

void TPictureChart::ShowPicture()
{
  TState& S = *FState;
  QPainter* P = Canvas()->Painter();
  if (!P)
    return;
  // Whatever part of the window is painted, the rest shows this picture
  // already: every new picture asks for a paint of all it changed against
  // the one shown.
  P->drawImage(0, 0, S.Picture);
  S.Painted = S.Shown;
}

void TPictureChart::PictureDone(QImage Picture, uint64_t Generation, const QRect& Changed, uint64_t Before)
{
  TState& S = *FState;
  if (Generation != S.Generation)
    return; // changed since: that change asked for its own paint
  if (Picture.isNull()) {
    S.Started = 0;
    TCustomPanelNoCaption::Invalidate();
    return;
  }
  S.Spare = std::move(S.Picture);
  S.Picture = std::move(Picture);
  S.Shown = Generation;
  ++FPicturesDrawn;
  // Where the window shows the picture the new one was compared with, only
  // what changed is painted again (the depth profile's bin or two).
  QWidget* W = WidgetOrNull();
  if (W && Before != 0 && S.Painted == Before) {
    if (!Changed.isEmpty())
      W->update(Changed);
    S.Painted = Generation;
  } else {
    TCustomPanelNoCaption::Invalidate();
  }
}
