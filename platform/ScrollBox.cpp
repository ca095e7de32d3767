#include "platform/ScrollBox.h"
#include "platform/ConnectGuarded.h"
#include "platform/ScrollBar.h"

#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace {

QString BarName(TScrollBarKind Kind)
{
  return Kind == sbVertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
}

QScrollBar* BarOf(QWidget* W, TScrollBarKind Kind)
{
  return W ? W->findChild<QScrollBar*>(BarName(Kind), Qt::FindDirectChildrenOnly) : nullptr;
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
  const int32_t Limit = IsScrollBarVisible() ? std::max(0, FRange - FBox->ClientExtent(*this)) : 0;
  Value = std::clamp(Value, 0, Limit);
  if (Value == FPosition)
    return;
  const int32_t Delta = FPosition - Value;
  FPosition = Value;
  if (FKind == sbVertical)
    FBox->ScrollBy(0, Delta);
  else
    FBox->ScrollBy(Delta, 0);
  FBox->ApplyBars();
}

void TControlScrollBar::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  if (!Value)
    SetPosition(0);
  FBox->ApplyBars();
  FBox->Realign();
}

void TControlScrollBar::SetTracking(bool Value)
{
  FTracking = Value;
  FBox->ApplyBars();
}

bool TControlScrollBar::IsScrollBarVisible() const
{
  const TScrollBox::TBarsShown Shown = FBox->BarsShown();
  return FKind == sbVertical ? Shown.Vert : Shown.Horz;
}

// ---------------------------------------------------------------------------
// TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner), FHorz(this, sbHorizontal), FVert(this, sbVertical)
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

TScrollBox::TBarsShown TScrollBox::BarsShown() const
{
  const TRect Full = TWinControl::ClientRect();
  const int32_t Bar = ScrollBarWidth();
  TBarsShown Shown{false, false};
  // Two rounds settle it: a bar that shows only narrows the other's room,
  // so nothing shown in the first round goes again in the second.
  for (int Round = 0; Round < 2; ++Round) {
    Shown.Vert = FVert.FVisible && FVert.FRange > Full.Height() - (Shown.Horz ? Bar : 0);
    Shown.Horz = FHorz.FVisible && FHorz.FRange > Full.Width() - (Shown.Vert ? Bar : 0);
  }
  return Shown;
}

int32_t TScrollBox::ClientExtent(const TControlScrollBar& Bar) const
{
  const TRect C = ClientRect();
  return Bar.FKind == sbVertical ? C.Height() : C.Width();
}

TRect TScrollBox::ClientRect() const
{
  TRect R = TWinControl::ClientRect();
  const TBarsShown Shown = BarsShown();
  if (Shown.Vert)
    R.Right = std::max(R.Left, R.Right - ScrollBarWidth());
  if (Shown.Horz)
    R.Bottom = std::max(R.Top, R.Bottom - ScrollBarWidth());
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
  int32_t Right = 0;
  int32_t Bottom = 0;
  for (int32_t I = 0; I < ControlCount(); ++I)
    if (TControl* C = Controls(I); C->Visible()) {
      Right = std::max(Right, C->Left() + C->Width());
      Bottom = std::max(Bottom, C->Top() + C->Height());
    }
  FHorz.FRange = Right + FHorz.FPosition;
  FVert.FRange = Bottom + FVert.FPosition;
  // A smaller range (the children shrank, or the box grew) may leave less
  // or nothing to scroll.
  for (TControlScrollBar* Bar : {&FVert, &FHorz}) {
    const int32_t Limit = Bar->IsScrollBarVisible() ? std::max(0, Bar->FRange - ClientExtent(*Bar)) : 0;
    if (Bar->FPosition > Limit)
      Bar->SetPosition(Limit);
  }
  ApplyBars();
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
  if (AControl->Left() < 0)
    FHorz.SetPosition(FHorz.FPosition + AControl->Left());
  else if (AControl->Left() + AControl->Width() > ClientWidth())
    FHorz.SetPosition(FHorz.FPosition + AControl->Left() + AControl->Width() - ClientWidth());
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
  // The children live in a viewport beside the bars, so that none of them
  // (a chart painting its whole rectangle) can cover a bar.
  auto* Viewport = new QWidget(F);
  Viewport->setObjectName(QStringLiteral("viewport"));
  // The bars keep the platform's colours, not the box's (a white gallery
  // would make their groove and thumb white too): every role set, so that
  // none is taken from the box.
  QPalette Own;
  const QPalette App = QApplication::palette();
  for (int Group = 0; Group < QPalette::NColorGroups; ++Group)
    for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
      const auto G = static_cast<QPalette::ColorGroup>(Group);
      const auto R = static_cast<QPalette::ColorRole>(Role);
      Own.setBrush(G, R, App.brush(G, R));
    }
  for (TControlScrollBar* Control : {&FVert, &FHorz}) {
    auto* Bar = new QScrollBar(Control->FKind == sbVertical ? Qt::Vertical : Qt::Horizontal, F);
    Bar->setObjectName(BarName(Control->FKind));
    Bar->setPalette(Own);
    Bar->hide();
    ConnectGuarded(Bar, &QScrollBar::valueChanged, Bar, [this, Control](int V) {
      if (!FApplying)
        Control->SetPosition(V);
    });
  }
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
  ApplyBars();
}

void TScrollBox::Resize()
{
  UpdateRange();
  TWinControl::Resize();
}

void TScrollBox::ApplyBars()
{
  QWidget* W = WidgetOrNull();
  QScrollBar* Vert = BarOf(W, sbVertical);
  QScrollBar* Horz = BarOf(W, sbHorizontal);
  if (!Vert || !Horz)
    return;
  FApplying = true;
  const TBarsShown Shown = BarsShown();
  const TRect C = ClientRect();
  if (QWidget* Viewport = ViewportOf(W)) {
    Viewport->setGeometry(0, 0, C.Width(), C.Height());
    Viewport->show();
  }
  const int32_t Breadth = ScrollBarWidth();
  struct TPlacement {
    QScrollBar* Bar;
    const TControlScrollBar& Control;
    bool Shown;
    QRect Geometry;
    int32_t Page;
  };
  // Where both show, each stops short of the corner the other leaves.
  const TPlacement Placements[] = {
      {Vert, FVert, Shown.Vert, QRect(Width() - Breadth, 0, Breadth, C.Height()), C.Height()},
      {Horz, FHorz, Shown.Horz, QRect(0, Height() - Breadth, C.Width(), Breadth), C.Width()},
  };
  for (const TPlacement& P : Placements) {
    P.Bar->setVisible(P.Shown);
    if (!P.Shown)
      continue;
    P.Bar->setGeometry(P.Geometry);
    P.Bar->setRange(0, std::max(0, P.Control.FRange - P.Page));
    P.Bar->setPageStep(std::max(1, P.Page));
    P.Bar->setSingleStep(P.Control.FIncrement);
    P.Bar->setTracking(P.Control.FTracking);
    P.Bar->setValue(P.Control.FPosition);
    P.Bar->raise();
  }
  FApplying = false;
}
