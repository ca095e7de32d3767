#include "platform/Forms.h"
#include "platform/ScrollBar.h"
#include "platform/ScrollBox.h"
#include "platform/Published.h"
#include "platform/ClassRegistry.h"
#include "platform/WaitWatch.h"
#include "platform/Cursors.h"
#include "platform/Graphics.h"

#include "platform/Application.h"
#include "platform/ConnectGuarded.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <optional>
#include <vector>

Qt::CursorShape CursorShapeOf(TCursor C); // Controls.cpp

struct TCustomForm::Impl {
  QPointer<QWidget> Client;    // a window form's area under the menu bar
  QPointer<QMdiArea> MdiArea;  // an MDI frame's
  QPointer<QMdiSubWindow> Sub; // an MDI child's frame
  QPointer<QMenuBar> MenuBar;  // the main menu's bar
  QPointer<QObject> Releaser;  // carries the deferred free of Release
  QEventLoop* ModalLoop = nullptr;
  QSize LastClient{-1, -1};
  // An MDI child's bounds when it was last in its normal state, kept while
  // it is maximised or minimised (Qt keeps them to itself).
  std::optional<TRect> Restored;
  bool Positioned = false;
  std::unique_ptr<TChildScroll> Scroll;
};

namespace {

bool GuiApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

TCustomForm* FormOfWidget(QWidget* W)
{
  for (; W; W = W->parentWidget())
    if (auto* F = dynamic_cast<TCustomForm*>(TWinControl::FindControl(W)))
      return F;
  return nullptr;
}

// A window that goes out of sight gives back the mouse one of its controls
// keeps: Qt would go on sending every click to the hidden control.
void ReleaseCaptureWithin(const QWidget* Window)
{
  const QWidget* Grabber = QWidget::mouseGrabber();
  if (Grabber && (Grabber == Window || Window->isAncestorOf(Grabber)))
    ReleaseMouseCapture();
}

// The buttons of a form, depth first.
void ForEachButton(TWinControl* Parent, const std::function<bool(TButton*)>& Fn, bool& Done)
{
  for (int32_t I = 0; I < Parent->ControlCount() && !Done; ++I) {
    TControl* C = Parent->Controls(I);
    if (auto* B = dynamic_cast<TButton*>(C))
      Done = Fn(B);
    else if (auto* W = dynamic_cast<TWinControl*>(C))
      ForEachButton(W, Fn, Done);
  }
}

// A form's own window is a plain widget, which screen readers would take
// for a pane of some other window: it is reported as the window (or dialog
// box) it is.
QAccessibleInterface* FormAccessible(const QString& ClassName, QObject* Object)
{
  auto* W = qobject_cast<QWidget*>(Object);
  if (!W || !W->isWindow() || ClassName != QLatin1String("QWidget"))
    return nullptr;
  auto* Form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(W));
  if (!Form || Form->WidgetOrNull() != W)
    return nullptr;
  return new QAccessibleWidget(W, Form->BorderStyle() == bsDialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

// ---------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), F(std::make_unique<Impl>()), FPixelsPerInch(ScreenPixelsPerInch)
{
  F->Scroll = std::make_unique<TChildScroll>(
      this, [this] { return FullClientRect(); }, [this] { return ClientWidget(); });
  FVisible = false;
  FParentFont = false;
  FParentShowHint = false;
  SetColor(clBtnFace);
  FWidth = 320;
  FHeight = 240;
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm()
{
  auto& L = Screen->FForms;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  if (F->ModalLoop)
    F->ModalLoop->quit();
  // The controls and menus it owns reach back into the form while they go.
  DestroyComponents();
  while (ControlCount() > 0)
    delete Controls(ControlCount() - 1);
  FActiveControl = nullptr;
  DestroyHandle();
  delete F->Releaser.data();
}

String TCustomForm::ClassName() const { return QStringLiteral("TCustomForm"); }

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  // A component of a class the streams do not know could not be read back;
  // it stays out of the form's file rather than making it unwritable.
  if (Root == this)
    for (int32_t I = 0; I < ComponentCount(); ++I)
      if (TComponent* C = Components(I); !C->HasParent() && ClassInfoOf(C))
        Proc(C);
  TWinControl::GetChildren(Proc, Root);
}

// ---- Kind of window ----

void TCustomForm::SetFormStyle(TFormStyle Value)
{
  if (FFormStyle == Value)
    return;
  FFormStyle = Value;
  if (HandleAllocated() && !Parent()) {
    DestroyHandle();
    if (FVisible)
      CreateHandle();
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
  if (FBorderStyle == Value)
    return;
  FBorderStyle = Value;
  ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
  if (FBorderIcons == Value)
    return;
  FBorderIcons = Value;
  ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags()
{
  QWidget* W = WidgetOrNull();
  if (!W || !W->isWindow())
    return;
  Qt::WindowFlags Flags = Qt::Window;
  switch (FBorderStyle) {
  case bsNone:
    Flags |= Qt::FramelessWindowHint;
    break;
  case bsDialog:
    Flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    break;
  case bsToolWindow:
  case bsSizeToolWin:
    Flags = Qt::Tool;
    break;
  default:
    break;
  }
  // Other icons than the border's own: the window manager is told which
  // title-bar buttons to offer.
  const bool Framed = FBorderStyle != bsNone && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin;
  const TBorderIcons Own = FBorderStyle == bsDialog ? TBorderIcons(BorderIconBit(biSystemMenu)) : DefaultBorderIcons;
  if (Framed && (FBorderIcons & (Own | BorderIconBit(biHelp))) != Own) {
    Flags = (FBorderStyle == bsDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons & BorderIconBit(biSystemMenu))
      Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderStyle != bsDialog && (FBorderIcons & BorderIconBit(biMinimize)))
      Flags |= Qt::WindowMinimizeButtonHint;
    if (FBorderStyle != bsDialog && (FBorderIcons & BorderIconBit(biMaximize)))
      Flags |= Qt::WindowMaximizeButtonHint;
    if (FBorderIcons & BorderIconBit(biHelp))
      Flags |= Qt::WindowContextHelpButtonHint;
  }
  if (FFormStyle == fsStayOnTop)
    Flags |= Qt::WindowStaysOnTopHint;
  const bool WasVisible = W->isVisible();
  if (W->windowFlags() != Flags)
    W->setWindowFlags(Flags);
  ApplyBounds();
  if (WasVisible && !W->isVisible())
    W->show();
}

TWindowState TCustomForm::WindowState() const
{
  QWidget* W = F->Sub ? static_cast<QWidget*>(F->Sub.data()) : WidgetOrNull();
  if (!W || (!F->Sub && !W->isWindow()))
    return FWindowState;
  const Qt::WindowStates S = W->windowState();
  if (S & Qt::WindowMinimized)
    return wsMinimized;
  if (S & Qt::WindowMaximized)
    return wsMaximized;
  return W->isVisible() ? wsNormal : FWindowState;
}

void TCustomForm::SetWindowState(TWindowState Value)
{
  FWindowState = Value;
  QWidget* W = F->Sub ? static_cast<QWidget*>(F->Sub.data()) : WidgetOrNull();
  if (!W || !W->isVisible())
    return;
  switch (Value) {
  case wsMinimized:
    W->showMinimized();
    break;
  case wsMaximized:
    if (F->Sub)
      W->showMaximized();
    else
      ShowMaximized();
    break;
  default:
    W->showNormal();
    break;
  }
}

TRect TCustomForm::RestoredBounds() const
{
  if (WindowState() != wsNormal) {
    if (F->Sub && F->Restored)
      return *F->Restored;
    if (const QWidget* W = WidgetOrNull(); !F->Sub && W && W->isWindow() && W->normalGeometry().isValid()) {
      const QRect N = W->normalGeometry();
      return TRect{N.x(), N.y(), N.x() + N.width(), N.y() + N.height()};
    }
  }
  return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
}

void TCustomForm::ShowMaximized()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  // Maximising is the window manager's; where there is none (an X server
  // on its own, a kiosk session) the request changes nothing, and the form
  // would stay at its design size. So it first takes the screen's room
  // itself, which a window manager then maximises as it does.
  QScreen* S = W->screen() ? W->screen() : QGuiApplication::primaryScreen();
  if (S && !(W->windowState() & Qt::WindowMaximized)) {
    const QRect A = S->availableGeometry();
    SetBounds(A.x(), A.y(), A.width(), A.height());
  }
  W->showMaximized();
}

// ---- The widgets ----

QWidget* TCustomForm::CreateWidget(QWidget* ParentWidget)
{
  if (Parent())
    return TWinControl::CreateWidget(ParentWidget);
  if (FFormStyle == fsMDIChild) {
    TCustomForm* Frame = nullptr;
    for (int32_t I = 0; I < Screen->FormCount() && !Frame; ++I)
      if (Screen->Forms(I) != this && Screen->Forms(I)->FFormStyle == fsMDIForm)
        Frame = Screen->Forms(I);
    if (!Frame)
      throw EInvalidOperation(QStringLiteral("Cannot create form. No MDI forms are currently active"));
    Frame->Handle();
    auto* W = new QWidget;
    W->setAttribute(Qt::WA_DeleteOnClose, false);
    F->Sub = Frame->F->MdiArea->addSubWindow(W);
    F->Sub->setAttribute(Qt::WA_DeleteOnClose, false);
    F->Sub->hide();
    // Back from maximised or minimised: the frame puts itself where it was
    // before; bounds set meanwhile (a window opened while the area shows
    // its children maximised, placed as it opens) are where it goes.
    ConnectGuarded(F->Sub.data(), &QMdiSubWindow::windowStateChanged, F->Sub.data(),
                   [Sub = F->Sub.data()](Qt::WindowStates Old, Qt::WindowStates New) {
                     const Qt::WindowStates Away = Qt::WindowMaximized | Qt::WindowMinimized;
                     TCustomForm* Child = FormOfWidget(Sub->widget());
                     if (!(Old & Away) || (New & Away) || !Child || Child->F->Sub != Sub || !Child->F->Restored)
                       return;
                     const TRect R = *Child->F->Restored;
                     const QRect Place(R.Left, R.Top, R.Width(), R.Height());
                     if (Sub->geometry() != Place)
                       Sub->setGeometry(Place);
                   });
    return W;
  }
  static const bool AccessibleForms = (QAccessible::installFactory(FormAccessible), true);
  (void)AccessibleForms;
  auto* W = new QWidget(nullptr, Qt::Window);
  F->Client = new QWidget(W);
  F->Client->setAutoFillBackground(true);
  if (FFormStyle == fsMDIForm) {
    F->MdiArea = new QMdiArea(F->Client);
    F->MdiArea->setBackground(QBrush(QColor(0xAB, 0xAB, 0xAB)));
    ConnectGuarded(F->MdiArea.data(), &QMdiArea::subWindowActivated, F->MdiArea.data(), [](QMdiSubWindow* Sub) {
      // The children's own activation: the one that had it loses it first.
      for (int32_t I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Child = Screen->Forms(I);
        if (Child->F->Sub && Child->F->Sub != Sub && Child->FActive)
          Child->SetActive(false);
      }
      if (Sub)
        if (TCustomForm* Child = FormOfWidget(Sub->widget()))
          Child->SetActive(true);
    });
  }
  return W;
}

void TCustomForm::CreateWnd()
{
  if (F->Sub)
    ObserveWidget(F->Sub);
  if (F->Client)
    WatchWidget(F->Client);
  TextChanged();
  ApplyWindowFlags();
  MenuChanged();
  TWinControl::CreateWnd();
}

void TCustomForm::DestroyWnd()
{
  TWinControl::DestroyWnd();
  // MDI children live inside this frame's area: they lose their windows
  // before it goes.
  if (F->MdiArea)
    for (int32_t I = 0; I < Screen->FormCount(); ++I) {
      TCustomForm* Child = Screen->Forms(I);
      if (Child != this && Child->F->Sub && Child->F->Sub->mdiArea() == F->MdiArea)
        Child->DestroyHandle();
    }
  delete F->MenuBar.data();
  if (QMdiSubWindow* Sub = F->Sub) {
    // Taking the window out of its frame hides it; while the form is still
    // visible that is no hiding of the form, or a child being freed would
    // run its OnHide after its controls are gone.
    if (QWidget* W = WidgetOrNull())
      W->setParent(nullptr);
    F->Sub = nullptr;
    if (QMdiArea* Area = Sub->mdiArea())
      Area->removeSubWindow(Sub);
    Sub->deleteLater();
  }
  FActive = false;
  F->LastClient = QSize(-1, -1);
}

QWidget* TCustomForm::ClientWidget()
{
  QWidget* W = Handle();
  return F->Client ? F->Client.data() : W;
}

QWidget* TCustomForm::ClientHandle() const { return F->MdiArea; }

int32_t TCustomForm::MenuHeight() const { return F->MenuBar && F->Client ? F->MenuBar->sizeHint().height() : 0; }

TRect TCustomForm::FullClientRect() const
{
  if (F->Sub) {
    if (QWidget* W = WidgetOrNull(); W && F->Sub->isVisible())
      return TRect{0, 0, W->width(), W->height()};
  }
  return TRect{0, 0, FWidth, std::max(0, FHeight - MenuHeight())};
}

TRect TCustomForm::ClientRect() const { return F->Scroll ? F->Scroll->Client() : FullClientRect(); }

// ---- Scrolling ----

bool TCustomForm::AutoScroll() const { return F->Scroll->Enabled(); }

void TCustomForm::SetAutoScroll(bool Value) { F->Scroll->SetEnabled(Value); }

TPoint TCustomForm::ScrollPosition() const { return F->Scroll->Position(); }

void TCustomForm::SetScrollPosition(const TPoint& Value) { F->Scroll->SetPosition(Value); }

TScrollBarsShown TCustomForm::ScrollBars() const { return F->Scroll->Shown(); }

void TCustomForm::ScrollInView(TControl* AControl) { F->Scroll->ScrollInView(AControl); }

void TCustomForm::ChildPlaced(TControl*)
{
  if (F && F->Scroll)
    F->Scroll->UpdateRange();
}

void TCustomForm::Resize()
{
  F->Scroll->UpdateRange();
  F->Scroll->ApplyBars();
  TWinControl::Resize();
}

bool TCustomForm::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  return TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos) || F->Scroll->Wheel(WheelDelta);
}

void TCustomForm::AlignControls(TControl* AControl, TRect& Rect)
{
  TWinControl::AlignControls(AControl, Rect);
  // The MDI area takes what the aligned controls leave.
  if (F->MdiArea)
    F->MdiArea->setGeometry(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

void TCustomForm::ApplyBounds()
{
  if (Parent()) {
    TWinControl::ApplyBounds();
    return;
  }
  if (F->Sub) {
    const QRect G = F->Sub->geometry();
    if ((F->Sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) &&
        G != QRect(FLeft, FTop, FWidth, FHeight)) {
      // Maximised or minimised, the frame keeps the area or its place among
      // the icons: the bounds are where it goes when restored, and the
      // bounds read are still those of the frame as it is.
      F->Restored = TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
      FLeft = G.x();
      FTop = G.y();
      FWidth = G.width();
      FHeight = G.height();
      return;
    }
    F->Sub->setGeometry(FLeft, FTop, FWidth, FHeight);
    return;
  }
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  if (FBorderStyle == bsDialog || FBorderStyle == bsSingle || FBorderStyle == bsToolWindow)
    W->setFixedSize(FWidth, FHeight);
  else {
    // The window manager keeps the user's resizing within the limits.
    const TSizeConstraints* C = Constraints();
    W->setMinimumSize(C->MinWidth(), C->MinHeight());
    W->setMaximumSize(C->MaxWidth() > 0 ? C->MaxWidth() : QWIDGETSIZE_MAX,
                      C->MaxHeight() > 0 ? C->MaxHeight() : QWIDGETSIZE_MAX);
  }
  W->setGeometry(FLeft, FTop, FWidth, FHeight);
  const int32_t M = MenuHeight();
  if (F->MenuBar)
    F->MenuBar->setGeometry(0, 0, FWidth, M);
  if (F->Client)
    F->Client->setGeometry(0, M, FWidth, std::max(0, FHeight - M));
}

void TCustomForm::WidgetGeometryChanged()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  if (Parent()) {
    TWinControl::WidgetGeometryChanged();
    return;
  }
  if (F->Sub) {
    // The client inside the MDI frame: its size is what Resize reports.
    if (W->size() != F->LastClient) {
      F->LastClient = W->size();
      SizeChanged();
    }
    return;
  }
  QRect G = W->geometry();
  if (G.x() == FLeft && G.y() == FTop && G.width() == FWidth && G.height() == FHeight)
    return;
  // The user's new size, as OnCanResize and the limits allow it: a refused
  // one gives the window its old size back.
  int32_t NewWidth = G.width(), NewHeight = G.height();
  if (!CheckNewSize(NewWidth, NewHeight)) {
    NewWidth = FWidth;
    NewHeight = FHeight;
  }
  if (NewWidth != G.width() || NewHeight != G.height()) {
    W->resize(NewWidth, NewHeight);
    G.setSize(QSize(NewWidth, NewHeight));
  }
  if (G.x() == FLeft && G.y() == FTop && G.width() == FWidth && G.height() == FHeight)
    return;
  const bool Sized = G.width() != FWidth || G.height() != FHeight;
  FLeft = G.x();
  FTop = G.y();
  FWidth = G.width();
  FHeight = G.height();
  const int32_t M = MenuHeight();
  if (F->MenuBar)
    F->MenuBar->setGeometry(0, 0, FWidth, M);
  if (F->Client)
    F->Client->setGeometry(0, M, FWidth, std::max(0, FHeight - M));
  if (Sized)
    SizeChanged();
}

bool TCustomForm::WidgetEvent(QObject* Watched, QEvent* Event)
{
  QWidget* W = WidgetOrNull();
  if (F->Sub && Watched == F->Sub.data()) {
    switch (Event->type()) {
    case QEvent::Close:
      // The frame's close button: the form decides.
      Event->ignore();
      Close();
      return true;
    case QEvent::WindowStateChange: {
      // Seen before the frame lays itself out for its new state: the bounds
      // still are those of the state it leaves. The frame's own
      // announcements of a state it is already in (overrides) change
      // nothing.
      const Qt::WindowStates Away = Qt::WindowMaximized | Qt::WindowMinimized;
      const auto* E = static_cast<QWindowStateChangeEvent*>(Event);
      if (!E->isOverride() && !(E->oldState() & Away) && (F->Sub->windowState() & Away))
        F->Restored = TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
      return false;
    }
    case QEvent::Move:
    case QEvent::Resize: {
      const QRect G = F->Sub->geometry();
      FLeft = G.x();
      FTop = G.y();
      FWidth = G.width();
      FHeight = G.height();
      return false;
    }
    default:
      return false;
    }
  }
  if (Watched != W)
    return false;
  switch (Event->type()) {
  case QEvent::Close:
    if (!W->isWindow())
      return false;
    Event->ignore();
    Close();
    return true;
  case QEvent::Show:
    if (!Event->spontaneous() && !FShown) {
      FShown = true;
      DoShow();
    }
    return false;
  case QEvent::Hide:
    // An MDI child's frame hides its window for a moment when it is
    // maximised, minimised or restored, and shows it again: the form stays
    // visible all along, and its OnShow, which sets start values, must not
    // run again as if it had just opened.
    if (F->Sub && FVisible)
      return false;
    if (!Event->spontaneous() && FShown) {
      FShown = false;
      DoHide();
    }
    return false;
  case QEvent::WindowActivate:
    if (W->isWindow())
      SetActive(true);
    return false;
  case QEvent::WindowDeactivate:
    if (W->isWindow())
      SetActive(false);
    return false;
  default:
    return false;
  }
}

void TCustomForm::TextChanged()
{
  if (QWidget* W = WidgetOrNull())
    W->setWindowTitle(Caption());
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation)
{
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FMenu) {
    FMenu = nullptr;
    MenuChanged();
  }
  if (FActiveControl && AComponent == FActiveControl)
    FActiveControl = nullptr;
}

// ---- Showing and closing ----

void TCustomForm::SetVisible(bool Value)
{
  if (Value == FVisible)
    return;
  if (Value && !Parent())
    Handle();
  if (!Value && F->ModalLoop && FModalResult == mrNone)
    SetModalResult(mrCancel);
  TWinControl::SetVisible(Value);
}

void TCustomForm::ApplyVisible()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  if (Parent()) {
    TWinControl::ApplyVisible();
    return;
  }
  if (!FVisible)
    ReleaseCaptureWithin(W);
  if (F->Sub) {
    if (!FVisible) {
      F->Sub->hide();
      return;
    }
    W->show();
    switch (FWindowState) {
    case wsMaximized:
      F->Sub->showMaximized();
      break;
    case wsMinimized:
      F->Sub->showMinimized();
      break;
    default:
      F->Sub->show();
      break;
    }
    return;
  }
  if (!FVisible) {
    W->hide();
    return;
  }
  if (!F->Positioned) {
    F->Positioned = true;
    const bool Centre = FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter ||
                        FPosition == poOwnerFormCenter;
    if (Centre)
      if (QScreen* S = QGuiApplication::primaryScreen()) {
        const QRect A = S->availableGeometry();
        SetBounds(A.x() + (A.width() - FWidth) / 2, A.y() + (A.height() - FHeight) / 2, FWidth, FHeight);
      }
  }
  switch (FWindowState) {
  case wsMaximized:
    ShowMaximized();
    break;
  case wsMinimized:
    W->showMinimized();
    break;
  default:
    W->show();
    break;
  }
}

void TCustomForm::Show()
{
  SetVisible(true);
  if (F->Sub) {
    if (QMdiArea* Area = F->Sub->mdiArea())
      Area->setActiveSubWindow(F->Sub);
  } else if (QWidget* W = WidgetOrNull(); W && W->isWindow()) {
    if (!IsHeadless())
      W->raise();
    W->activateWindow();
  }
}

bool TCustomForm::CloseQuery()
{
  if (FFormStyle == fsMDIForm)
    for (int32_t I = 0; I < MDIChildCount(); ++I)
      if (!MDIChildren(I)->CloseQuery())
        return false;
  bool CanClose = true;
  if (OnCloseQuery)
    OnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::Close()
{
  if (F->ModalLoop) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery())
    return;
  TCloseAction Action = FFormStyle == fsMDIChild ? caMinimize : caHide;
  DoClose(Action);
  switch (Action) {
  case caHide:
    Hide();
    break;
  case caMinimize:
    SetWindowState(wsMinimized);
    break;
  case caFree:
    Release();
    break;
  default:
    break;
  }
}

void TCustomForm::DoClose(TCloseAction& Action)
{
  if (OnClose)
    OnClose(this, Action);
}

void TCustomForm::Release()
{
  if (F->Releaser)
    return;
  F->Releaser = new QObject;
  QTimer::singleShot(0, F->Releaser.data(), [this] {
    F->Releaser->deleteLater();
    F->Releaser = nullptr;
    delete this;
  });
}

TModalResult TCustomForm::ShowModal()
{
  if (FVisible || !Enabled() || FFormStyle == fsMDIChild || F->ModalLoop)
    throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
  QWidget* W = Handle();
  W->setWindowModality(Qt::ApplicationModal);
  // A grab kept by a control of another window would take the dialog's
  // clicks.
  ReleaseMouseCapture();
  FModalResult = mrNone;
  QEventLoop Loop;
  F->ModalLoop = &Loop;
  // Program code may free the form (with its owner) while the user is in
  // it or while its close query asks: nothing of it is read after that.
  const TWaitWatch Lives(this);
  Show();
  while (FModalResult == mrNone) {
    if (!GuiApplication() || (Application && Application->Terminated())) {
      FModalResult = mrCancel;
      break;
    }
    Loop.exec();
    if (!Lives.Freed() && FModalResult != mrNone)
      CloseModal();
    if (Lives.Freed())
      return mrCancel;
  }
  F->ModalLoop = nullptr;
  Hide();
  if (QWidget* Now = WidgetOrNull())
    Now->setWindowModality(Qt::NonModal);
  return FModalResult;
}

void TCustomForm::CloseModal()
{
  // OnCloseQuery and OnClose may wait for the user, and the form may be
  // freed meanwhile.
  const TWaitWatch Lives(this);
  TCloseAction Action = caNone;
  if (CloseQuery() && !Lives.Freed()) {
    Action = caHide;
    DoClose(Action);
  }
  if (Lives.Freed())
    return;
  if (Action == caNone)
    FModalResult = mrNone;
  else if (Action == caFree)
    Release();
}

void TCustomForm::SetModalResult(TModalResult Value)
{
  FModalResult = Value;
  if (F->ModalLoop && Value != mrNone)
    F->ModalLoop->quit();
}

bool TCustomForm::Active() const { return FActive; }

void TCustomForm::SetActive(bool Value)
{
  if (FActive == Value)
    return;
  FActive = Value;
  if (Value) {
    if (FActiveControl && FActiveControl->CanFocus())
      if (QWidget* W = FActiveControl->Handle())
        W->setFocus(Qt::ActiveWindowFocusReason);
    Activate();
  } else {
    Deactivate();
  }
}

void TCustomForm::DoShow()
{
  FireNotify(OnShow, this);
  // What the form's show added or moved counts in the range.
  F->Scroll->UpdateRange();
}

void TCustomForm::DoHide() { FireNotify(OnHide, this); }

void TCustomForm::Activate() { FireNotify(OnActivate, this); }

void TCustomForm::Deactivate() { FireNotify(OnDeactivate, this); }

bool TCustomForm::CanFocus() const { return FVisible && Enabled(); }

void TCustomForm::SetFocus()
{
  if (!CanFocus())
    throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  Show();
}

// ---- Focus and keys ----

void TCustomForm::SetActiveControl(TWinControl* Value)
{
  if (Value == this)
    Value = nullptr;
  if (Value && GetParentForm(Value) != this)
    throw EInvalidOperation(QStringLiteral("Invalid control"));
  if (Value && FVisible && Value->CanFocus()) {
    Value->SetFocus();
    return;
  }
  ControlFocused(Value);
}

void TCustomForm::ControlFocused(TWinControl* AControl)
{
  if (AControl == this || AControl == FActiveControl)
    return;
  TWinControl* Old = FActiveControl;
  FActiveControl = AControl;
  if (AControl)
    AControl->FreeNotification(this);
  if (Old)
    Old->CMExit();
  if (AControl && FActiveControl == AControl)
    AControl->DoEnter();
  // A control reached by the keyboard on a scrolled form comes into sight,
  // on every form, sheet and scroll box between it and this one.
  for (TWinControl* P = AControl ? AControl->Parent() : nullptr; P; P = P->Parent())
    if (auto* Form = dynamic_cast<TCustomForm*>(P))
      Form->ScrollInView(AControl);
    else if (auto* Sheet = dynamic_cast<TTabSheet*>(P))
      Sheet->ScrollInView(AControl);
    else if (auto* Box = dynamic_cast<TScrollBox*>(P))
      Box->ScrollInView(AControl);
}

void TCustomForm::ControlRemoved(TControl* AControl)
{
  if (!FActiveControl || !AControl)
    return;
  if (AControl == FActiveControl) {
    FActiveControl = nullptr;
    return;
  }
  if (auto* W = dynamic_cast<TWinControl*>(AControl); W && W->ContainsControl(FActiveControl))
    FActiveControl = nullptr;
}

bool TCustomForm::DialogKey(uint16_t Key, TShiftState)
{
  TButton* Target = nullptr;
  if (Key == VK_RETURN)
    Target = dynamic_cast<TButton*>(FActiveControl);
  if (!Target) {
    bool Done = false;
    ForEachButton(
        this,
        [&](TButton* B) {
          const bool Fits = Key == VK_RETURN ? B->Default() : B->Cancel();
          if (Fits && B->Visible() && B->Enabled() && B->CanFocus())
            Target = B;
          return Target != nullptr;
        },
        Done);
  }
  if (!Target)
    return false;
  Target->Click();
  return true;
}

// ---- Main menu ----

void TCustomForm::SetMenu(TMainMenu* Value)
{
  if (FMenu == Value)
    return;
  FMenu = Value;
  if (Value)
    Value->FreeNotification(this);
  MenuChanged();
}

void TCustomForm::MenuChanged()
{
  QWidget* W = WidgetOrNull();
  if (!W || !F->Client)
    return;
  delete F->MenuBar.data();
  if (FMenu) {
    F->MenuBar = FMenu->CreateMenuBar(W);
    F->MenuBar->show();
  }
  ApplyBounds();
  Realign();
}

// ---- MDI ----

int32_t TCustomForm::MDIChildCount() const
{
  if (!F->MdiArea)
    return 0;
  int32_t N = 0;
  for (QMdiSubWindow* Sub : F->MdiArea->subWindowList())
    if (FormOfWidget(Sub->widget()))
      ++N;
  return N;
}

TCustomForm* TCustomForm::MDIChildren(int32_t Index) const
{
  if (F->MdiArea) {
    auto List = F->MdiArea->subWindowList(QMdiArea::StackingOrder);
    std::reverse(List.begin(), List.end());
    int32_t N = 0;
    for (QMdiSubWindow* Sub : List)
      if (TCustomForm* Child = FormOfWidget(Sub->widget()))
        if (N++ == Index)
          return Child;
  }
  RaiseListIndexError(Index);
}

TCustomForm* TCustomForm::ActiveMDIChild() const
{
  if (!F->MdiArea)
    return nullptr;
  QMdiSubWindow* Sub = F->MdiArea->activeSubWindow();
  if (!Sub)
    Sub = F->MdiArea->currentSubWindow();
  return Sub ? FormOfWidget(Sub->widget()) : nullptr;
}

void TCustomForm::Tile()
{
  if (F->MdiArea)
    F->MdiArea->tileSubWindows();
}

void TCustomForm::Cascade()
{
  if (F->MdiArea)
    F->MdiArea->cascadeSubWindows();
}

TPoint TCustomForm::NextChildPlace(const TCustomForm* Child, int32_t Width, int32_t Height) const
{
  if (!F->MdiArea)
    return TPoint{0, 0};
  // One caption: how far a child's client lies below its frame's top.
  int32_t Step = 0;
  const QList<QMdiSubWindow*> Subs = F->MdiArea->subWindowList();
  for (QMdiSubWindow* Sub : Subs)
    if (Sub->widget() && Sub->isVisible())
      Step = std::max(Step, Sub->widget()->geometry().top());
  if (Step <= 0) {
    QMdiSubWindow Probe;
    Step = Probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &Probe) +
           Probe.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &Probe);
  }
  Step = std::max(Step, 1);
  const QSize Area = F->MdiArea->viewport()->size();
  const int32_t Room = std::min(Area.width() - Width, Area.height() - Height);
  const int32_t Steps = Room > 0 ? Room / Step + 1 : 1;
  std::vector<bool> Taken(static_cast<size_t>(Steps), false);
  int32_t Others = 0;
  for (QMdiSubWindow* Sub : Subs) {
    const TCustomForm* Form = FormOfWidget(Sub->widget());
    if (!Form || Form == Child || !Sub->isVisible())
      continue;
    ++Others;
    const QPoint P = Sub->pos();
    if (P.x() == P.y() && P.x() % Step == 0 && P.x() / Step < Steps && P.x() >= 0)
      Taken[static_cast<size_t>(P.x() / Step)] = true;
  }
  int32_t K = 0;
  while (K < Steps && Taken[static_cast<size_t>(K)])
    ++K;
  if (K == Steps)
    K = Others % Steps;
  return TPoint{K * Step, K * Step};
}

void TCustomForm::ArrangeIcons() {}

void TCustomForm::Next()
{
  if (F->MdiArea)
    F->MdiArea->activateNextSubWindow();
}

void TCustomForm::Previous()
{
  if (F->MdiArea)
    F->MdiArea->activatePreviousSubWindow();
}

// ---------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TForm::~TForm() = default;

String TForm::ClassName() const { return QStringLiteral("TForm"); }

TCustomForm* GetParentForm(const TControl* Control)
{
  if (!Control)
    return nullptr;
  while (Control->Parent())
    Control = Control->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

// ---------------------------------------------------------------------------
// TScreen

TScreen::TScreen() : TComponent(nullptr) {}

TScreen::~TScreen() = default;

String TScreen::ClassName() const { return QStringLiteral("TScreen"); }

TCustomForm* ApplicationMainForm()
{
  if (!Application)
    return nullptr;
  for (TCustomForm* F : Screen->FForms)
    if (F->Owner() == Application)
      return F;
  return nullptr;
}

TCustomForm* TScreen::Forms(int32_t Index) const
{
  if (Index < 0 || Index >= FormCount())
    RaiseListIndexError(Index);
  return FForms[static_cast<size_t>(Index)];
}

TCustomForm* TScreen::ActiveForm() const
{
  if (!GuiApplication())
    return nullptr;
  return FormOfWidget(QApplication::activeWindow());
}

TWinControl* TScreen::ActiveControl() const
{
  TCustomForm* Form = ActiveForm();
  if (!Form)
    return nullptr;
  if (TCustomForm* Child = Form->ActiveMDIChild())
    return Child->ActiveControl();
  return Form->ActiveControl();
}

void TScreen::SetCursor(TCursor Value)
{
  if (FCursor == Value)
    return;
  const bool Had = FCursor != crDefault;
  FCursor = Value;
  if (!GuiApplication())
    return;
  if (Value == crDefault) {
    if (Had)
      QApplication::restoreOverrideCursor();
  } else if (Had) {
    QApplication::changeOverrideCursor(CursorOf(Value));
  } else {
    QApplication::setOverrideCursor(CursorOf(Value));
  }
}

namespace {

// The primary screen's whole area, or what it leaves windows; empty
// without a screen.
QSize PrimaryScreenSize(bool WorkArea)
{
  QScreen* S = QGuiApplication::primaryScreen();
  if (!S)
    return QSize(0, 0);
  return (WorkArea ? S->availableGeometry() : S->geometry()).size();
}

} // namespace

int32_t TScreen::Width() const { return PrimaryScreenSize(false).width(); }

int32_t TScreen::Height() const { return PrimaryScreenSize(false).height(); }

TRect TScreen::DesktopRect() const
{
  QRect All;
  for (const QScreen* S : QGuiApplication::screens())
    All = All.united(S->geometry());
  return TRect{All.left(), All.top(), All.left() + All.width(), All.top() + All.height()};
}

int32_t TScreen::WorkAreaWidth() const { return PrimaryScreenSize(true).width(); }

int32_t TScreen::WorkAreaHeight() const { return PrimaryScreenSize(true).height(); }

int32_t TScreen::CaptionButtonHeight() const
{
  return QApplication::style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
}

TScreen* const Screen = new TScreen;

// ---- Published: editor forms are made by class name, so the form classes
// must be known to the class registry as their ancestors.

namespace {

[[maybe_unused]] const TClassInfo& CustomFormClass = PublishClass<TCustomForm>("TCustomForm", "TWinControl");
[[maybe_unused]] const TClassInfo& FormClass = PublishClass<TForm>("TForm", "TCustomForm");

} // namespace
