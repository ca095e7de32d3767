#include "platform/ScrollBox.h"
#include "platform/ConnectGuarded.h"

#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace {

QScrollBar* VerticalBarOf(QWidget* W)
{
  return W ? W->findChild<QScrollBar*>(QStringLiteral("vertical"), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* ViewportOf(QWidget* W)
{
  return W ? W->findChild<QWidget*>(QStringLiteral("viewport"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// TControlScrollBar

void TControlScrollBar::SetPosition(int32_t Value)
{
  const int32_t Limit = std::max(0, FRange - FBox->TWinControl::ClientRect().Height());
  Value = std::clamp(Value, 0, IsScrollBarVisible() ? Limit : 0);
  if (Value == FPosition)
    return;
  const int32_t Delta = FPosition - Value;
  FPosition = Value;
  FBox->ScrollBy(0, Delta);
  FBox->ApplyBar();
}

void TControlScrollBar::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  if (!Value)
    SetPosition(0);
  FBox->ApplyBar();
  FBox->Realign();
}

bool TControlScrollBar::IsScrollBarVisible() const
{
  return FVisible && FRange > FBox->TWinControl::ClientRect().Height();
}

// ---------------------------------------------------------------------------
// TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() = default;

String TScrollBox::ClassName() const { return QStringLiteral("TScrollBox"); }

int32_t TScrollBox::ScrollBarWidth()
{
  // Before the application is made there is no style to ask: the width a
  // bar has at 96 dots per inch.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return 17;
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

TRect TScrollBox::ClientRect() const
{
  TRect R = TWinControl::ClientRect();
  if (FVert.IsScrollBarVisible())
    R.Right = std::max(R.Left, R.Right - ScrollBarWidth());
  return R;
}

void TScrollBox::DisableAutoRange() { ++FAutoRangeLock; }

void TScrollBox::EnableAutoRange()
{
  if (FAutoRangeLock > 0 && --FAutoRangeLock == 0)
    UpdateRange();
}

void TScrollBox::UpdateRange()
{
  if (FAutoRangeLock > 0)
    return;
  int32_t Bottom = 0;
  for (int32_t I = 0; I < ControlCount(); ++I)
    if (TControl* C = Controls(I); C->Visible())
      Bottom = std::max(Bottom, C->Top() + C->Height());
  FVert.FRange = Bottom + FVert.FPosition;
  // A smaller range (the children shrank) may leave nothing to scroll.
  const int32_t Limit = FVert.IsScrollBarVisible() ? FVert.FRange - TWinControl::ClientRect().Height() : 0;
  if (FVert.FPosition > Limit)
    FVert.SetPosition(Limit);
  ApplyBar();
}

void TScrollBox::ScrollBy(int32_t DeltaX, int32_t DeltaY)
{
  if (DeltaX == 0 && DeltaY == 0)
    return;
  DisableAlign();
  for (int32_t I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    C->SetBounds(C->Left() + DeltaX, C->Top() + DeltaY, C->Width(), C->Height());
  }
  EnableAlign();
}

void TScrollBox::ScrollInView(TControl* AControl)
{
  if (!AControl || AControl->Parent() != this)
    return;
  if (AControl->Top() < 0)
    FVert.SetPosition(FVert.FPosition + AControl->Top());
  else if (AControl->Top() + AControl->Height() > ClientHeight())
    FVert.SetPosition(FVert.FPosition + AControl->Top() + AControl->Height() - ClientHeight());
}

void TScrollBox::SetBorderStyle(TBorderStyle Value)
{
  FBorderStyle = Value;
  if (auto* F = qobject_cast<QFrame*>(WidgetOrNull()))
    F->setFrameShape(Value == bsNone ? QFrame::NoFrame : QFrame::Box);
}

bool TScrollBox::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  if (TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  if (!FVert.IsScrollBarVisible())
    return false;
  FVert.SetPosition(FVert.FPosition - WheelDelta / 120 * 3 * FVert.FIncrement);
  return true;
}

QWidget* TScrollBox::CreateWidget(QWidget* ParentWidget)
{
  auto* F = new QFrame(ParentWidget);
  F->setFrameShape(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::Box);
  // The children live in a viewport beside the bar, so that none of them
  // (a chart painting its whole rectangle) can cover the bar.
  auto* Viewport = new QWidget(F);
  Viewport->setObjectName(QStringLiteral("viewport"));
  auto* Bar = new QScrollBar(Qt::Vertical, F);
  Bar->setObjectName(QStringLiteral("vertical"));
  // The bar keeps the platform's colours, not the box's (a white gallery
  // would make its groove and thumb white too): every role set, so that
  // none is taken from the box.
  QPalette Own;
  const QPalette App = QApplication::palette();
  for (int Group = 0; Group < QPalette::NColorGroups; ++Group)
    for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
      const auto G = static_cast<QPalette::ColorGroup>(Group);
      const auto R = static_cast<QPalette::ColorRole>(Role);
      Own.setBrush(G, R, App.brush(G, R));
    }
  Bar->setPalette(Own);
  ConnectGuarded(Bar, &QScrollBar::valueChanged, Bar, [this](int V) {
    if (!FApplying)
      FVert.SetPosition(V);
  });
  return F;
}

QWidget* TScrollBox::ClientWidget()
{
  QWidget* W = Handle();
  QWidget* Viewport = ViewportOf(W);
  return Viewport ? Viewport : W;
}

void TScrollBox::CreateWnd()
{
  TWinControl::CreateWnd();
  ApplyBar();
}

void TScrollBox::Resize()
{
  UpdateRange();
  TWinControl::Resize();
}

void TScrollBox::ApplyBar()
{
  QScrollBar* Bar = VerticalBarOf(WidgetOrNull());
  if (!Bar)
    return;
  FApplying = true;
  const int32_t H = TWinControl::ClientRect().Height();
  const bool Shown = FVert.IsScrollBarVisible();
  if (QWidget* Viewport = ViewportOf(WidgetOrNull())) {
    const TRect C = ClientRect();
    Viewport->setGeometry(0, 0, C.Width(), C.Height());
    Viewport->show();
  }
  Bar->setVisible(Shown);
  if (Shown) {
    const int32_t W = ScrollBarWidth();
    Bar->setGeometry(Width() - W, 0, W, Height());
    Bar->setRange(0, std::max(0, FVert.FRange - H));
    Bar->setPageStep(std::max(1, H));
    Bar->setSingleStep(FVert.FIncrement);
    Bar->setTracking(FVert.FTracking);
    Bar->setValue(FVert.FPosition);
    Bar->raise();
  }
  FApplying = false;
}
