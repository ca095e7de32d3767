/*
 * Scrolls child controls by really moving them, in two forms: TChildScroll adds scrolling to a
 * given host control, and TScrollBox is a control with a TControlScrollBar for each direction.
 * Both measure how far the children reach, add the present position to get the range, derive from
 * it which bars show, and clamp the position to what is left to scroll. The free functions at the
 * top do the shared work on children and Qt bars. Setting up a Qt bar can itself report a value
 * change, so both forms raise FApplying meanwhile and ignore such reports.
 */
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

// The object name is how BarOf finds the bar again, so AddScrollBar must set the same one.
QString BarName(TScrollBarKind Kind)
{
  return Kind == sbVertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
}

// Only direct children are searched, so that the bars of a scroll box nested deeper are not taken
// for this one's. Null while W has no such bar.
QScrollBar* BarOf(QWidget* W, TScrollBarKind Kind)
{
  return W ? W->findChild<QScrollBar*>(BarName(Kind), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* ViewportOf(QWidget* W)
{
  return W ? W->findChild<QWidget*>(QStringLiteral("viewport"), Qt::FindDirectChildrenOnly) : nullptr;
}

// How far to scroll along one side so that a control from Start, Extent
// long, lies in a client area Room long: its end into sight, but never
// past its start.
int32_t IntoSight(int32_t Start, int32_t Extent, int32_t Room)
{
  if (Start < 0)
    return Start;
  // With Room 100, a control at 90 that is 20 long gives 10, which brings its end to the edge. One
  // at 30 that is 150 long gives 30, not 80, so its start stays in sight.
  return Start + Extent > Room ? std::min(Start, Start + Extent - Room) : 0;
}

} // namespace

TScrollBarsShown ScrollBarsShown(const TRect& Full, int32_t HorzRange, int32_t VertRange, bool HorzMay, bool VertMay)
{
  const int32_t Bar = TScrollBox::ScrollBarWidth();
  TScrollBarsShown Shown{false, false};
  // Two rounds settle it: a bar that shows only narrows the other's room,
  // so nothing shown in the first round goes again in the second.
  for (int Round = 0; Round < 2; ++Round) {
    // The second round matters when the horizontal bar takes the height the children needed. In a
    // 100 x 100 area with bars 17 wide, ranges 120 across and 90 down show only the horizontal bar
    // at first; then 90 exceeds 83 and the vertical one shows too.
    Shown.Vert = VertMay && VertRange > Full.Height() - (Shown.Horz ? Bar : 0);
    Shown.Horz = HorzMay && HorzRange > Full.Width() - (Shown.Vert ? Bar : 0);
  }
  return Shown;
}

// The furthest right and bottom edges of the visible children, where they stand now. Scrolled
// children stand further left or up, so callers add the position to get the full range. Never
// below 0, even with no children.
TPoint ChildrenReach(TWinControl* Parent, bool OnlyUnaligned)
{
  TPoint Reach{0, 0};
  for (int32_t I = 0; I < Parent->ControlCount(); ++I)
    if (TControl* C = Parent->Controls(I); C->Visible() && (!OnlyUnaligned || C->Align() == alNone)) {
      Reach.X = std::max(Reach.X, C->Left() + C->Width());
      Reach.Y = std::max(Reach.Y, C->Top() + C->Height());
    }
  return Reach;
}

// Hidden children move as well, so that they are in the right place when shown later. Alignment is
// held off until all of them have moved.
void MoveChildren(TWinControl* Parent, int32_t DeltaX, int32_t DeltaY, bool OnlyUnaligned)
{
  if (DeltaX == 0 && DeltaY == 0)
    return;
  Parent->DisableAlign();
  for (int32_t I = 0; I < Parent->ControlCount(); ++I)
    if (TControl* C = Parent->Controls(I); !OnlyUnaligned || C->Align() == alNone)
      C->SetBounds(C->Left() + DeltaX, C->Top() + DeltaY, C->Width(), C->Height());
  Parent->EnableAlign();
}

QScrollBar* AddScrollBar(QWidget* Host, TScrollBarKind Kind, const std::function<void(int32_t)>& Moved)
{
  // A Qt child widget inherits from its parent each palette role it has not set itself, so a host
  // with its own colours would otherwise tint the bar.
  QPalette Own;
  const QPalette App = QApplication::palette();
  // Every role set, so that none is taken from the host.
  for (int Group = 0; Group < QPalette::NColorGroups; ++Group)
    for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
      const auto G = static_cast<QPalette::ColorGroup>(Group);
      const auto R = static_cast<QPalette::ColorRole>(Role);
      Own.setBrush(G, R, App.brush(G, R));
    }
  auto* Bar = new QScrollBar(Kind == sbVertical ? Qt::Vertical : Qt::Horizontal, Host);
  Bar->setObjectName(BarName(Kind));
  Bar->setPalette(Own);
  // Stays hidden until PlaceScrollBar has given it a place and a range.
  Bar->hide();
  // This fires for changes made by code too, including those from setRange and setValue in
  // PlaceScrollBar; Moved has to tell them apart.
  ConnectGuarded(Bar, &QScrollBar::valueChanged, Bar, [Moved](int V) { Moved(V); });
  return Bar;
}

void PlaceScrollBar(QScrollBar* Bar, bool Shown, const QRect& Geometry, int32_t Range, int32_t Page, int32_t Increment,
                    bool Tracking, int32_t Position)
{
  Bar->setVisible(Shown);
  if (!Shown)
    return;
  Bar->setGeometry(Geometry);
  // The value is the offset of the first visible pixel, so a range of 300 with a page of 100 runs
  // from 0 to 200. The range is set before the value because Qt clamps the value to the range in
  // force.
  Bar->setRange(0, std::max(0, Range - Page));
  Bar->setPageStep(std::max(1, Page));
  Bar->setSingleStep(Increment);
  Bar->setTracking(Tracking);
  Bar->setValue(Position);
  // Keeps the bar above sibling widgets that were added after it.
  Bar->raise();
}

// ---------------------------------------------------------------------------
// TChildScroll

TChildScroll::TChildScroll(TWinControl* Host, std::function<TRect()> Full, std::function<QWidget*()> BarHost)
    : FHost(Host), FFull(std::move(Full)), FBarHost(std::move(BarHost))
{
}

// The bars are the host widget's children: they go with it.
TChildScroll::~TChildScroll() = default;

void TChildScroll::SetEnabled(bool Value)
{
  if (FEnabled == Value)
    return;
  // Scrolls back before switching off, so that the children return to their unscrolled places.
  if (!Value)
    SetPosition(TPoint{0, 0});
  const TScrollBarsShown Before = Shown();
  FEnabled = Value;
  // The old range may be stale; UpdateRange measures it afresh when enabling and returns at once
  // when disabling.
  FRange = TPoint{0, 0};
  UpdateRange();
  const TScrollBarsShown After = Shown();
  ApplyBars();
  // When a bar came or went, the aligned children have a different width or height to fill.
  if (Before.Horz != After.Horz || Before.Vert != After.Vert)
    FHost->Realign();
}

// Worked out anew at each call from the full area and the range, so it can't fall behind either of
// them.
TScrollBarsShown TChildScroll::Shown() const
{
  if (!FEnabled)
    return TScrollBarsShown{false, false};
  return ScrollBarsShown(FFull(), FRange.X, FRange.Y);
}

// The full area less the bars that show. An area narrower than a bar gives width 0, never a
// negative one.
TRect TChildScroll::Client() const
{
  TRect R = FFull();
  const TScrollBarsShown S = Shown();
  if (S.Vert)
    R.Right = std::max(R.Left, R.Right - TScrollBox::ScrollBarWidth());
  if (S.Horz)
    R.Bottom = std::max(R.Top, R.Bottom - TScrollBox::ScrollBarWidth());
  return R;
}

void TChildScroll::SetPosition(const TPoint& Value)
{
  const TRect C = Client();
  const TScrollBarsShown S = Shown();
  // A side without a bar has limit 0, so its position returns to 0. With a range of 300 and a
  // client height of 100 the limit is 200, and a request for 250 ends at 200.
  const TPoint Limit{S.Horz ? std::max(0, FRange.X - C.Width()) : 0, S.Vert ? std::max(0, FRange.Y - C.Height()) : 0};
  const TPoint To{std::clamp(Value.X, 0, Limit.X), std::clamp(Value.Y, 0, Limit.Y)};
  if (To.X == FPosition.X && To.Y == FPosition.Y)
    return;
  // While the children move, some stand at the new position and some at the old, and FPosition is
  // still the old one: a range measured now would be wrong, so FBusy makes UpdateRange return. The
  // former value is put back so that an outer caller's flag survives.
  const bool WasBusy = FBusy;
  FBusy = true;
  // Children move against the position: going from 0 to 30 shifts them by -30. Aligned ones stay
  // where they are.
  MoveChildren(FHost, FPosition.X - To.X, FPosition.Y - To.Y, true);
  FBusy = WasBusy;
  FPosition = To;
  ApplyBars();
}

void TChildScroll::UpdateRange()
{
  // A host going (its children freed one by one) has nothing left to show.
  if (!FEnabled || FBusy || (FHost->ComponentState() & csDestroying))
    return;
  FBusy = true;
  const TScrollBarsShown Before = Shown();
  const TPoint Reach = ChildrenReach(FHost, true);
  // Adding the position undoes the scroll: a child ending at 300 and scrolled by 40 reaches 260,
  // and 260 + 40 is 300 again.
  FRange = TPoint{Reach.X + FPosition.X, Reach.Y + FPosition.Y};
  // A smaller range (the children shrank or went, or the host grew) may
  // leave less or nothing to scroll.
  FBusy = false;
  // Passing the present position only clamps it to the new limit. SetPosition returns early when
  // nothing moves, so the bars still need the ApplyBars that follows to learn the new range.
  SetPosition(FPosition);
  ApplyBars();
  const TScrollBarsShown After = Shown();
  if (Before.Horz != After.Horz || Before.Vert != After.Vert)
    FHost->Realign();
}

void TChildScroll::ScrollInView(TControl* AControl)
{
  // The control may sit at any depth inside the host, but must have a parent to measure its place
  // from.
  if (!FEnabled || !AControl || AControl == FHost || !AControl->Parent() || !FHost->ContainsControl(AControl))
    return;
  // The control's place in the host's client area, as shown now.
  const TPoint At = AControl->Parent()->ClientToScreen(TPoint{AControl->Left(), AControl->Top()});
  const TPoint Origin = FHost->ClientToScreen(TPoint{0, 0});
  const TRect C = Client();
  // IntoSight gives 0 for a side already in view, which leaves that position alone. At position
  // 40, a control needing 10 more goes to 50; SetPosition clamps the sum.
  SetPosition(TPoint{FPosition.X + IntoSight(At.X - Origin.X, AControl->Width(), C.Width()),
                     FPosition.Y + IntoSight(At.Y - Origin.Y, AControl->Height(), C.Height())});
}

bool TChildScroll::Wheel(int32_t WheelDelta)
{
  // False tells the caller that the wheel was not used here.
  if (!Shown().Vert)
    return false;
  constexpr int32_t Increment = 8;
  // Each whole 120 of WheelDelta scrolls three increments, 24 pixels, upwards when positive. The
  // division comes first and drops the remainder, so a delta of 100 moves nothing yet still counts
  // as used.
  SetPosition(TPoint{FPosition.X, FPosition.Y - WheelDelta / 120 * 3 * Increment});
  return true;
}

void TChildScroll::ApplyBars()
{
  // Without a window handle there is nothing to attach bars to, and a call made while bars are
  // being placed must not start over.
  if (FApplying || !FHost->HandleAllocated())
    return;
  const TScrollBarsShown S = Shown();
  // The Qt bars are made only once one of them is needed; from then on both exist and are shown or
  // hidden.
  if (!FHorzBar && !FVertBar && !S.Horz && !S.Vert)
    return;
  QWidget* Host = FBarHost();
  if (!Host)
    return;
  FApplying = true;
  const auto Moved = [this](TScrollBarKind Kind) {
    return [this, Kind](int32_t V) {
      // Passes on only the user's moves. A vertical move keeps the X position, a horizontal one
      // the Y.
      if (!FApplying)
        SetPosition(Kind == sbVertical ? TPoint{FPosition.X, V} : TPoint{V, FPosition.Y});
    };
  };
  if (!FVertBar)
    FVertBar = AddScrollBar(Host, sbVertical, Moved(sbVertical));
  if (!FHorzBar)
    FHorzBar = AddScrollBar(Host, sbHorizontal, Moved(sbHorizontal));
  const TRect Full = FFull();
  const TRect C = Client();
  const int32_t Breadth = TScrollBox::ScrollBarWidth();
  constexpr int32_t Increment = 8;
  // The bars lie along the right and bottom edges of the full area but are only as long as the
  // client area, so they leave the corner free when both show.
  PlaceScrollBar(FVertBar, S.Vert, QRect(Full.Right - Breadth, Full.Top, Breadth, C.Height()), FRange.Y, C.Height(),
                 Increment, true, FPosition.Y);
  PlaceScrollBar(FHorzBar, S.Horz, QRect(Full.Left, Full.Bottom - Breadth, C.Width(), Breadth), FRange.X, C.Width(),
                 Increment, true, FPosition.X);
  FApplying = false;
}

// ---------------------------------------------------------------------------
// TControlScrollBar

void TControlScrollBar::SetPosition(int32_t Value)
{
  // A bar that is not showing has limit 0, so its side can't be scrolled.
  const int32_t Limit = IsScrollBarVisible() ? std::max(0, FRange - FBox->ClientExtent(*this)) : 0;
  Value = std::clamp(Value, 0, Limit);
  if (Value == FPosition)
    return;
  // Taken before FPosition is overwritten: from 0 to 30 it is -30, which moves the children left
  // or up.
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
  // FVisible only permits the bar; it shows when the range needs it as well.
  FVisible = Value;
  // Without a bar the user could not bring scrolled children back, so they return to position 0
  // first.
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
  // Both bars are worked out together because either one, by showing, takes room from the other.
  const TScrollBarsShown Shown = FBox->BarsShown();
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

TScrollBarsShown TScrollBox::BarsShown() const
{
  // Must start from the base class's ClientRect: the box's own one calls BarsShown, and the two
  // would call each other without end.
  return ScrollBarsShown(TWinControl::ClientRect(), FHorz.FRange, FVert.FRange, FHorz.FVisible, FVert.FVisible);
}

int32_t TScrollBox::ClientExtent(const TControlScrollBar& Bar) const
{
  const TRect C = ClientRect();
  return Bar.FKind == sbVertical ? C.Height() : C.Width();
}

TRect TScrollBox::ClientRect() const
{
  TRect R = TWinControl::ClientRect();
  const TScrollBarsShown Shown = BarsShown();
  if (Shown.Vert)
    R.Right = std::max(R.Left, R.Right - ScrollBarWidth());
  if (Shown.Horz)
    R.Bottom = std::max(R.Top, R.Bottom - ScrollBarWidth());
  return R;
}

void TScrollBox::DisableAutoRange() { ++FAutoRangeLock; }

void TScrollBox::EnableAutoRange()
{
  // Calls nest, and only the one that ends the outermost lock measures the range. An
  // EnableAutoRange without a matching DisableAutoRange does nothing.
  if (FAutoRangeLock > 0 && --FAutoRangeLock == 0)
    UpdateRange();
}

void TScrollBox::UpdateRange()
{
  if (FAutoRangeLock > 0)
    return;
  // Aligned children count here too, unlike in TChildScroll, and ScrollBy moves them with the
  // rest.
  const TPoint Reach = ChildrenReach(this, false);
  FHorz.FRange = Reach.X + FHorz.FPosition;
  FVert.FRange = Reach.Y + FVert.FPosition;
  // A smaller range (the children shrank, or the box grew) may leave less
  // or nothing to scroll.
  for (TControlScrollBar* Bar : {&FVert, &FHorz}) {
    // Both ranges must be set before this loop, since whether one bar shows depends on the other's
    // range. A position is only ever lowered here.
    const int32_t Limit = Bar->IsScrollBarVisible() ? std::max(0, Bar->FRange - ClientExtent(*Bar)) : 0;
    if (Bar->FPosition > Limit)
      Bar->SetPosition(Limit);
  }
  ApplyBars();
}

// Moves the children without touching FPosition; TControlScrollBar::SetPosition, which calls it,
// keeps the two in step.
void TScrollBox::ScrollBy(int32_t DeltaX, int32_t DeltaY) { MoveChildren(this, DeltaX, DeltaY, false); }

void TScrollBox::ScrollInView(TControl* AControl)
{
  if (!AControl || AControl == this || !AControl->Parent() || !ContainsControl(AControl))
    return;
  // The control's place in the client area as shown now, at any depth (a
  // field on a sheet of a page control the box holds).
  const TPoint At = AControl->Parent()->ClientToScreen(TPoint{AControl->Left(), AControl->Top()});
  const TPoint Origin = ClientToScreen(TPoint{0, 0});
  // Both distances are measured from At, taken before any scrolling; the horizontal scroll moves
  // nothing up or down, so the vertical one still holds.
  if (const int32_t By = IntoSight(At.X - Origin.X, AControl->Width(), ClientWidth()))
    FHorz.SetPosition(FHorz.FPosition + By);
  if (const int32_t By = IntoSight(At.Y - Origin.Y, AControl->Height(), ClientHeight()))
    FVert.SetPosition(FVert.FPosition + By);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value)
{
  // Kept in the field as well, so that CreateWidget can apply a style set before the widget
  // exists.
  FBorderStyle = Value;
  if (auto* F = qobject_cast<QFrame*>(WidgetOrNull()))
    F->setFrameShape(Value == bsNone ? QFrame::NoFrame : QFrame::Box);
}

bool TScrollBox::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  // The base class has the first say; the box scrolls only if the wheel was not used there.
  if (TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos))
    return true;
  if (!FVert.IsScrollBarVisible())
    return false;
  // Three increments for each whole 120 of WheelDelta; a smaller delta moves nothing but is still
  // reported as used.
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
  // Each bar reports to its own TControlScrollBar, which moves the children. The bars start
  // hidden, and ApplyBars finds them by name later.
  for (TControlScrollBar* Control : {&FVert, &FHorz})
    AddScrollBar(F, Control->FKind, [this, Control](int32_t V) {
      if (!FApplying)
        Control->SetPosition(V);
    });
  return F;
}

QWidget* TScrollBox::ClientWidget()
{
  QWidget* W = Handle();
  QWidget* Viewport = ViewportOf(W);
  // Children go into the viewport; the frame itself serves when there is none.
  return Viewport ? Viewport : W;
}

void TScrollBox::CreateWnd()
{
  TWinControl::CreateWnd();
  // Ranges and positions set before the window existed had no Qt bars to go to, so they are
  // applied now.
  ApplyBars();
}

void TScrollBox::Resize()
{
  // Done before the base class's Resize, so that by then the positions already fit the new size.
  UpdateRange();
  TWinControl::Resize();
}

void TScrollBox::ApplyBars()
{
  QWidget* W = WidgetOrNull();
  QScrollBar* Vert = BarOf(W, sbVertical);
  QScrollBar* Horz = BarOf(W, sbHorizontal);
  // Before the widget is made there are no bars; CreateWnd calls this again once they exist.
  if (!Vert || !Horz)
    return;
  FApplying = true;
  const TScrollBarsShown Shown = BarsShown();
  const TRect C = ClientRect();
  if (QWidget* Viewport = ViewportOf(W)) {
    // The viewport covers just the client area, which clips the children clear of the bars.
    Viewport->setGeometry(0, 0, C.Width(), C.Height());
    // Qt does not show a child widget by itself when it is added to a parent already on screen.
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
  // A bar that doesn't show is only hidden: PlaceScrollBar leaves its range and value as they were
  // until it shows again.
  for (const TPlacement& P : Placements)
    PlaceScrollBar(P.Bar, P.Shown, P.Geometry, P.Control.FRange, P.Page, P.Control.FIncrement, P.Control.FTracking,
                   P.Control.FPosition);
  FApplying = false;
}
