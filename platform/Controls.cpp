/*
 * Keeps a tree of controls in step with Qt widgets: the fields hold a control's state, and the
 * Apply methods copy it to the widget while there is one. Setters store a value and call a change
 * notice, which window controls pass on to children that follow their parent. CreateHandle makes a
 * parent's widget before its children's; DestroyHandle frees the children's first. Input, gestures
 * and drags run handlers that may free the control, so the code asks the bridge afterwards. A
 * shared table leads from widgets back to controls.
 */
#include "platform/Controls.h"
#include "platform/Cursors.h"

#include "platform/ActnList.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/ControlBridge.h"
#include "platform/ControlImpl.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "platform/TouchTaps.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QtMath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {

// Widgets and the controls they belong to (handles and their inner parts).
std::unordered_map<const QWidget*, TControl*>& WidgetOwners()
{
  // A static inside the function is made on the first call, so the table is there for whoever asks
  // first, whatever the start-up order of the source files.
  static std::unordered_map<const QWidget*, TControl*> Map;
  return Map;
}

// A widget Qt frees by itself (the edit field of a combo box made
// list-only, the windows inside an MDI area freed with it) leaves the table
// at once, so that a new widget at its address is never taken for it. The
// widget itself carries the connection: its control may be gone first.
void RegisterWidget(QWidget* W, TControl* Control, std::vector<const QWidget*>& Keys)
{
  // The owner is written before the check for a known key, so registering a widget again renews
  // its entry without adding a second key or a second connection. The connection captures the
  // address alone and needs nothing of the control.
  WidgetOwners()[W] = Control;
  if (std::find(Keys.begin(), Keys.end(), W) != Keys.end())
    return;
  Keys.push_back(W);
  QObject::connect(W, &QObject::destroyed, W, [W] { WidgetOwners().erase(W); });
}

// A control that goes takes its widgets out of the table by their
// addresses: a widget Qt is freeing at that moment no longer answers to a
// guarded pointer, yet it is still listed until its end.
void ForgetWidgets(const TControl* Control, std::vector<const QWidget*>& Keys)
{
  auto& Owners = WidgetOwners();
  for (const QWidget* Key : Keys) {
    // The entry is erased only while it still names this control. The same address may have been
    // registered for another control since, and that entry has to stay.
    const auto It = Owners.find(Key);
    if (It != Owners.end() && It->second == Control)
      Owners.erase(It);
  }
  Keys.clear();
}

// Several cursor numbers share one Qt shape, such as crNoDrop and crNo. A number without a case of
// its own, crDefault included, gives the arrow; ApplyCursor therefore handles crDefault before it
// comes to a shape.
Qt::CursorShape ShapeOf(TCursor C)
{
  switch (C) {
  case crNone:
    return Qt::BlankCursor;
  case crCross:
    return Qt::CrossCursor;
  case crIBeam:
    return Qt::IBeamCursor;
  case crSizeNESW:
    return Qt::SizeBDiagCursor;
  case crSizeNS:
    return Qt::SizeVerCursor;
  case crSizeNWSE:
    return Qt::SizeFDiagCursor;
  case crSizeWE:
    return Qt::SizeHorCursor;
  case crUpArrow:
    return Qt::UpArrowCursor;
  case crHourGlass:
  case crSQLWait:
    return Qt::WaitCursor;
  case crDrag:
    return Qt::DragMoveCursor;
  case crMultiDrag:
    return Qt::DragCopyCursor;
  case crNoDrop:
  case crNo:
    return Qt::ForbiddenCursor;
  case crHSplit:
    return Qt::SplitHCursor;
  case crVSplit:
    return Qt::SplitVCursor;
  case crAppStart:
    return Qt::BusyCursor;
  case crHelp:
    return Qt::WhatsThisCursor;
  case crHandPoint:
    return Qt::PointingHandCursor;
  case crSizeAll:
    return Qt::SizeAllCursor;
  default:
    return Qt::ArrowCursor;
  }
}

} // namespace

// Qt's cursor shape of a cursor number, for the screen cursor (Forms.cpp).
Qt::CursorShape CursorShapeOf(TCursor C) { return ShapeOf(C); }

// ---------------------------------------------------------------------------
// TSizeConstraints

String TSizeConstraints::ClassName() const { return QStringLiteral("TSizeConstraints"); }

// Copies the four fields directly instead of going through the setters. That way the limits cannot
// push each other about halfway, and OnChange fires once for the whole set. A source of another
// class is left to the base class.
void TSizeConstraints::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TSizeConstraints*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FMaxHeight = S->FMaxHeight;
  FMaxWidth = S->FMaxWidth;
  FMinHeight = S->FMinHeight;
  FMinWidth = S->FMinWidth;
  Changed();
}

// Zero or less means no upper limit and leaves the minimum alone. A real maximum below the minimum
// pulls the minimum down with it: with a minimum of 100, setting 80 makes both 80. The two
// therefore never contradict each other after a setter has run.
void TSizeConstraints::SetMaxHeight(int32_t Value)
{
  if (Value == FMaxHeight)
    return;
  FMaxHeight = Value;
  if (Value > 0 && Value < FMinHeight)
    FMinHeight = Value;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int32_t Value)
{
  if (Value == FMaxWidth)
    return;
  FMaxWidth = Value;
  if (Value > 0 && Value < FMinWidth)
    FMinWidth = Value;
  Changed();
}

// The counterpart of SetMaxHeight: the value set last wins. With a maximum of 80, a minimum of 100
// raises the maximum to 100; a maximum of 0 is no limit and stays 0.
void TSizeConstraints::SetMinHeight(int32_t Value)
{
  if (Value == FMinHeight)
    return;
  FMinHeight = Value;
  if (FMaxHeight > 0 && Value > FMaxHeight)
    FMaxHeight = Value;
  Changed();
}

void TSizeConstraints::SetMinWidth(int32_t Value)
{
  if (Value == FMinWidth)
    return;
  FMinWidth = Value;
  if (FMaxWidth > 0 && Value > FMaxWidth)
    FMaxWidth = Value;
  Changed();
}

void TSizeConstraints::Constrain(int32_t& Width, int32_t& Height) const
{
  Constrain(Width, Height, FMinWidth, FMinHeight, FMaxWidth, FMaxHeight);
}

// The minimum is applied last and so wins over a smaller maximum, which OnConstrainedResize can
// produce. With a minimum of 100 and a maximum of 80, a width of 90 first becomes 80 and then 100.
// A maximum of 0 is skipped, while a minimum of 0 merely keeps the result from being negative.
void TSizeConstraints::Constrain(int32_t& Width, int32_t& Height, int32_t MinWidth, int32_t MinHeight, int32_t MaxWidth,
                                 int32_t MaxHeight)
{
  if (MaxWidth > 0)
    Width = std::min(Width, MaxWidth);
  if (MaxHeight > 0)
    Height = std::min(Height, MaxHeight);
  Width = std::max(Width, MinWidth);
  Height = std::max(Height, MinHeight);
}

void TSizeConstraints::Changed() { FireNotify(OnChange, this); }

// ---------------------------------------------------------------------------
// TTouchManager

String TTouchManager::ClassName() const { return QStringLiteral("TTouchManager"); }

void TTouchManager::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TTouchManager*>(Source)) {
    SetInteractiveGestures(S->FInteractiveGestures);
    return;
  }
  TPersistent::Assign(Source);
}

void TTouchManager::SetInteractiveGestures(TInteractiveGestures Value)
{
  if (FInteractiveGestures == Value)
    return;
  FInteractiveGestures = Value;
  FireNotify(OnChange, this);
}

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), D(std::make_unique<Impl>()), FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()), FTouch(std::make_unique<TTouchManager>())
{
  // The font, the limits and the touch settings are objects that callers change directly, without
  // a setter of the control. These callbacks are how the control hears of it and brings its widget
  // up to date.
  FFont->OnChange = [this](TObject* Sender) { FontChange(Sender); };
  FConstraints->OnChange = [this](TObject*) { ConstraintsChanged(); };
  FTouch->OnChange = [this](TObject*) { ApplyGestures(); };
}

// The order matters here. The action and the form are told while the parent link still stands,
// because the form is looked up from this control. The parent then drops the control from its
// lists, and the widget goes after that.
TControl::~TControl()
{
  if (FAction)
    FAction->UnRegisterChanges(this);
  if (TCustomForm* Form = GetParentForm(this); Form && Form != this)
    Form->ControlRemoved(this);
  if (FParent) {
    FParent->RemoveControl(this);
    FParent = nullptr;
  }
  // Virtual calls made here reach TControl's own versions, since the derived parts are gone
  // already. A window control has therefore called DestroyHandle in its own destructor, and this
  // call then finds no widget and just clears the lists.
  DestroyHandle();
  if (TControlBridge* B = D->Bridge) {
    // Freed from inside one of its widget's events: the bridge goes once
    // that event is over.
    if (B->Depth > 0)
      B->Control = nullptr;
    else
      delete B;
    D->Bridge = nullptr;
  }
  // The callbacks hold this control's address. They are cut before the members are destroyed, so
  // that a late change notice cannot call into a control that is half gone.
  FFont->OnChange = nullptr;
  FConstraints->OnChange = nullptr;
  FTouch->OnChange = nullptr;
}

String TControl::ClassName() const { return QStringLiteral("TControl"); }

// ---- Parent ----

void TControl::SetParent(TWinControl* AParent)
{
  if (AParent == FParent)
    return;
  // The walk starts at the new parent itself, so it catches both a control put into itself and one
  // put into something it contains. It comes before any change, so a refused call leaves the tree
  // as it was.
  for (TControl* P = AParent; P; P = P->FParent)
    if (P == this)
      throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
  if (FParent) {
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this)
      Form->ControlRemoved(this);
    FParent->RemoveControl(this);
  }
  FParent = AParent;
  if (FParent)
    FParent->InsertControl(this);
  // Three cases follow. When both sides have widgets, the widget moves over. When the new parent
  // has none, or there is no parent, the widget is destroyed and made again later. When only the
  // parent has one, this control's widget is made now.
  if (D->Widget) {
    if (FParent && FParent->D->Widget) {
      D->Widget->setParent(FParent->ClientWidget());
      // QWidget::setParent hides the widget and its old geometry belongs to the old parent, so the
      // bounds and the visibility are both applied again.
      ApplyBounds();
      ApplyVisible();
    } else {
      DestroyHandle();
    }
  } else if (FParent && FParent->D->Widget) {
    CreateHandle();
  }
  // Inherited settings are taken over once the control is linked in, since each of these notices
  // reads FParent. The anchor distances are measured against the new parent as well, or the next
  // resize would use the old parent's size.
  if (FParent) {
    ParentFontChanged();
    ParentColorChanged();
    ParentShowHintChanged();
    ParentBiDiModeChanged();
    if (auto* W = dynamic_cast<TWinControl*>(this))
      W->ParentCtl3DChanged();
    KeepAnchorDistances();
    if (FAlign != alNone)
      FParent->Realign();
  }
}

bool TControl::HasParent() const { return true; }

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value)
{
  if (auto* W = dynamic_cast<TWinControl*>(Value))
    SetParent(W);
}

void TControl::SetName(const String& NewName)
{
  // The caption follows the name only as long as it still equals it. A control named Button1 with
  // the caption Button1 follows a renaming; once the caption reads OK it stays. The test has to
  // come before the base class replaces the name.
  const bool Follow = (FControlStyle & csSetCaption) && !(ComponentState() & csLoading) && Name() == GetText();
  TComponent::SetName(NewName);
  if (Follow)
    SetText(NewName);
  if (QWidget* W = D->Widget)
    W->setObjectName(NewName);
}

TCustomForm* TControl::ParentForm() const { return GetParentForm(this); }

// ---- Bounds ----

void TControl::SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }

// Nothing is stored until CheckNewSize has agreed, and the test for equality is made with the size
// it returns. With a maximum width of 100 and a control already 100 wide, a request for 150 at the
// same place comes back as 100 and ends here without any notice.
void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (!CheckNewSize(AWidth, AHeight))
    return;
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
    return;
  // Taken before the fields are overwritten; afterwards the old size is no longer known.
  const bool Sized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // The fields are complete by now, so when the widget reports its new geometry,
  // WidgetGeometryChanged finds the same values and does nothing. The anchor distances are renewed
  // before SizeChanged, whose handlers may move things again.
  ApplyBounds();
  KeepAnchorDistances();
  if (Sized)
    SizeChanged();
  RequestAlign();
}

bool TControl::CanResize(int32_t& NewWidth, int32_t& NewHeight)
{
  bool Resize = true;
  if (OnCanResize)
    OnCanResize(this, NewWidth, NewHeight, Resize);
  return Resize;
}

void TControl::ConstrainedResize(int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth, int32_t& MaxHeight)
{
  if (OnConstrainedResize)
    OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

// Works on copies, so a refusal leaves the caller's values untouched. Whatever OnCanResize puts in
// is still subject to the limits: if it raises 250 to 400 and the maximum is 300, the result is
// 300. OnConstrainedResize adjusts the limits for this one check, not the stored ones.
bool TControl::CheckNewSize(int32_t& NewWidth, int32_t& NewHeight)
{
  int32_t W = NewWidth, H = NewHeight;
  // Only a change of size is asked about; the limits hold for any.
  if ((W != FWidth || H != FHeight) && !CanResize(W, H))
    return false;
  int32_t MinW = FConstraints->MinWidth(), MinH = FConstraints->MinHeight();
  int32_t MaxW = FConstraints->MaxWidth(), MaxH = FConstraints->MaxHeight();
  ConstrainedResize(MinW, MinH, MaxW, MaxH);
  TSizeConstraints::Constrain(W, H, MinW, MinH, MaxW, MaxH);
  NewWidth = std::max(0, W);
  NewHeight = std::max(0, H);
  return true;
}

void TControl::SetConstraints(TSizeConstraints* Value)
{
  if (Value)
    FConstraints->Assign(Value);
}

void TControl::SetTouch(TTouchManager* Value)
{
  if (Value)
    FTouch->Assign(Value);
}

// Runs when a widget is made and whenever the touch settings change, so it has to withdraw
// gestures no longer wanted as well as ask for new ones.
void TControl::ApplyGestures()
{
  QWidget* W = D->Widget;
  if (!W)
    return;
  const TInteractiveGestures G = FTouch->InteractiveGestures();
  const auto Take = [W](Qt::GestureType Type, bool Wanted) {
    if (Wanted)
      W->grabGesture(Type);
    else
      W->ungrabGesture(Type);
  };
  Take(Qt::PanGesture, G & GestureBit(igPan));
  // Qt has one pinch gesture for both zooming and turning, so it is grabbed if either is wanted.
  // GestureArrived later splits it into the separate reports.
  Take(Qt::PinchGesture, G & (GestureBit(igZoom) | GestureBit(igRotate)));
  // Taps are made for every control, for the one under the fingers only:
  // TapArrived hands each to the controls that name it, this one first.
  TouchTaps::Take(W);
  // Qt makes its gestures of the touch points a widget takes.
  W->setAttribute(Qt::WA_AcceptTouchEvents, G != 0);
}

// Offers a tap to this control and then to its parents, skipping those whose settings do not name
// it, until a handler takes it. It has to run inside an event the bridge is counting, because only
// then does the bridge outlive a control freed by a handler.
void TControl::TapArrived(TGestureID ID, const QPointF& ScreenAt, double Spread)
{
  const TInteractiveGesture Named = ID == igiTwoFingerTap ? igTwoFingerTap : igPressAndTap;
  TGestureEventInfo Info;
  Info.GestureID = ID;
  // A tap is reported once and whole, so the one report is marked as both the beginning and the
  // end.
  Info.Flags = (1u << gfBegin) | (1u << gfEnd);
  Info.Distance = qRound(Spread);
  // Fetched before any handler runs: once the control is freed, its D is gone too and can no
  // longer be asked for the bridge.
  TControlBridge* Bridge = D->Bridge;
  for (TControl* C = this; C; C = C->Parent()) {
    if (!(C->FTouch->InteractiveGestures() & GestureBit(Named)))
      continue;
    // The place is worked out anew for each control on the way up, since every one has its own
    // client origin.
    Info.Location = C->ScreenToClient(TPoint{qRound(ScreenAt.x()), qRound(ScreenAt.y())});
    bool Handled = false;
    C->DoGesture(Info, Handled);
    if (Handled || !Bridge->Alive())
      return;
  }
}

// Works in two passes: the gestures are first turned into plain reports and taps, and the handlers
// run after that. No handler is called while Qt's list is being walked. Returns true if a tap
// came, a handler took a report, or the control was freed on the way.
bool TControl::GestureArrived(QEvent* Event)
{
  auto* E = static_cast<QGestureEvent*>(Event);
  const TInteractiveGestures Wanted = FTouch->InteractiveGestures();
  const auto Client = [this](const QPointF& Screen) {
    return ScreenToClient(TPoint{qRound(Screen.x()), qRound(Screen.y())});
  };
  // What each of Qt's gestures reports: one pinch may both zoom and turn.
  std::vector<std::pair<QGesture*, TGestureEventInfo>> Reports;
  std::vector<std::pair<TGestureID, TouchTaps::TTap>> Taps;
  for (QGesture* G : E->gestures()) {
    if (G->gestureType() == TouchTaps::TwoFingerTap() || G->gestureType() == TouchTaps::PressAndTap()) {
      // A tap is reported once, whole. Qt hands a gesture that finishes at
      // once as begun first; taking that brings its end here and nowhere
      // else (TapArrived goes on to the parents).
      E->accept(G);
      if (G->state() == Qt::GestureFinished)
        Taps.emplace_back(G->gestureType() == TouchTaps::TwoFingerTap() ? igiTwoFingerTap : igiPressAndTap,
                          TouchTaps::TapOf(G));
      continue;
    }
    TGestureEventInfo Info;
    if (G->state() == Qt::GestureStarted)
      Info.Flags |= 1u << gfBegin;
    if (G->state() == Qt::GestureFinished || G->state() == Qt::GestureCanceled)
      Info.Flags |= 1u << gfEnd;
    if (auto* Pan = qobject_cast<QPanGesture*>(G); Pan && (Wanted & GestureBit(igPan))) {
      Info.GestureID = igiPan;
      // The hot spot is where the pan began and the offset is the way gone since, so their sum is
      // where the fingers are now.
      Info.Location = Client(Pan->hotSpot() + Pan->offset());
      // The straight distance from the start: an offset of 30 across and 40 down gives 50.
      Info.Distance = qRound(std::hypot(Pan->offset().x(), Pan->offset().y()));
      Reports.emplace_back(G, Info);
    } else if (auto* Pinch = qobject_cast<QPinchGesture*>(G)) {
      Info.Location = Client(Pinch->centerPoint());
      // At the beginning and the end both wanted reports are made, even if neither the scale nor
      // the angle changed just then. Otherwise a handler could see a zoom or a turn that never
      // starts or never ends. In between, only what changed is reported.
      const bool Once = Info.Flags != 0;
      if ((Wanted & GestureBit(igZoom)) && (Once || (Pinch->changeFlags() & QPinchGesture::ScaleFactorChanged))) {
        Info.GestureID = igiZoom;
        // The scale since the start of the gesture, in percent: a factor of 1.5 is reported as
        // 150.
        Info.Distance = qRound(100 * Pinch->totalScaleFactor());
        Reports.emplace_back(G, Info);
      }
      if ((Wanted & GestureBit(igRotate)) && (Once || (Pinch->changeFlags() & QPinchGesture::RotationAngleChanged))) {
        Info.GestureID = igiRotate;
        Info.Distance = 0;
        // Qt gives degrees and the report holds radians, so a quarter turn of 90 becomes about
        // 1.57.
        Info.Angle = qDegreesToRadians(Pinch->totalRotationAngle());
        Reports.emplace_back(G, Info);
      }
    }
  }
  // A gesture no handler took goes on to the parent; a taken one goes on
  // coming here.
  for (const auto& Report : Reports)
    E->ignore(Report.first);
  TControlBridge* Bridge = D->Bridge;
  for (const auto& [ID, Tap] : Taps) {
    TapArrived(ID, Tap.ScreenAt, Tap.Spread);
    if (!Bridge->Alive())
      return true;
  }
  // A tap was accepted above in any case, so it counts as taken whether or not a handler wanted
  // it.
  bool Any = !Taps.empty();
  for (auto& [G, Info] : Reports) {
    bool Handled = false;
    DoGesture(Info, Handled);
    if (!Bridge->Alive())
      return true;
    if (Handled)
      E->accept(G);
    Any = Any || Handled;
  }
  return Any;
}

void TControl::DoGesture(const TGestureEventInfo& EventInfo, bool& Handled)
{
  if (OnGesture)
    OnGesture(this, EventInfo, Handled);
}

void TControl::DoContextPopup(const TPoint& MousePos, bool& Handled)
{
  if (OnContextPopup)
    OnContextPopup(this, MousePos, Handled);
}

// Setting the present bounds again sends them through CheckNewSize with the new limits: a control
// 200 wide with a new maximum of 150 shrinks to 150. If nothing changes, SetBounds returns early,
// and the widget is told by hand below.
void TControl::ConstraintsChanged()
{
  // The window manager hears of a form's new limits with its bounds.
  const TRect Was = BoundsRect();
  SetBounds(FLeft, FTop, FWidth, FHeight);
  if (BoundsRect() == Was)
    ApplyBounds();
}

void TControl::SetAnchors(TAnchors Value)
{
  FAnchors = Value;
  KeepAnchorDistances();
}

void TControl::KeepAnchorDistances()
{
  // Placed by its anchors, the control keeps the distances it was given.
  if (!FParent || FAnchoring)
    return;
  // The bounds and the parent's client size are stored as a pair, for FollowAnchors measures later
  // changes from this point. Both have to be taken at the same moment.
  FAnchorBounds = BoundsRect();
  FAnchorParentSize = TPoint{FParent->ClientWidth(), FParent->ClientHeight()};
}

// Computes the place from the stored pair and not from the current bounds, so repeated resizing
// adds up no errors. A control 100 wide, anchored left and right without limits, has width 0 when
// its parent shrinks by 150, and is 100 wide again once the parent is back at its old size.
void TControl::FollowAnchors()
{
  if (!FParent || FAlign != alNone || FAnchors == (AnchorBit(akLeft) | AnchorBit(akTop)))
    return;
  const int32_t DX = FParent->ClientWidth() - FAnchorParentSize.X;
  const int32_t DY = FParent->ClientHeight() - FAnchorParentSize.Y;
  int32_t L = FAnchorBounds.Left, T = FAnchorBounds.Top;
  int32_t W = FAnchorBounds.Width(), H = FAnchorBounds.Height();
  // With the parent 60 wider, a control anchored to both sides grows by 60, and one anchored only
  // to the right moves by 60. One anchored to neither side stays where it is. The vertical axis
  // works the same way.
  if (FAnchors & AnchorBit(akRight)) {
    if (FAnchors & AnchorBit(akLeft))
      W += DX;
    else
      L += DX;
  }
  if (FAnchors & AnchorBit(akBottom)) {
    if (FAnchors & AnchorBit(akTop))
      H += DY;
    else
      T += DY;
  }
  // Keeps the SetBounds below from storing its result as the new starting point. The guard lifts
  // the flag even if a resize handler throws.
  FAnchoring = true;
  const auto Done = qScopeGuard([this] { FAnchoring = false; });
  SetBounds(L, T, W, H);
}

// Only a visible, aligned control makes its parent lay out again, but the parent hears of the
// placing in any case. If the parent is laying out already, its AlignControl returns at once.
void TControl::RequestAlign()
{
  if (FParent && FAlign != alNone && FVisible)
    FParent->AlignControl(this);
  if (FParent)
    FParent->ChildPlaced(this);
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

// The room between the outer and the client width is kept. A control 110 wide with a client width
// of 100, asked for 150, becomes 160 wide.
void TControl::SetClientWidth(int32_t Value) { SetWidth(FWidth - ClientWidth() + Value); }
void TControl::SetClientHeight(int32_t Value) { SetHeight(FHeight - ClientHeight() + Value); }

// With a widget, Qt knows the true place on the screen. Without one, the positions are added up
// through the parents until one has a widget or the top is reached.
TPoint TControl::ClientOrigin() const
{
  if (QWidget* W = D->Widget) {
    QWidget* Client = W;
    if (auto* Win = dynamic_cast<const TWinControl*>(this))
      Client = const_cast<TWinControl*>(Win)->ClientWidget();
    const QPoint G = Client->mapToGlobal(QPoint(0, 0));
    return TPoint{G.x(), G.y()};
  }
  if (FParent) {
    const TPoint P = FParent->ClientOrigin();
    return TPoint{P.X + FLeft, P.Y + FTop};
  }
  return TPoint{FLeft, FTop};
}

// Mirroring works on client coordinates. The origin is therefore taken off before it here, and
// added after it in ClientToScreen; the other order would mirror a screen position.
TPoint TControl::ScreenToClient(const TPoint& P) const
{
  const TPoint O = ClientOrigin();
  const int32_t X = P.X - O.X;
  auto* W = dynamic_cast<TWinControl*>(const_cast<TControl*>(this));
  return TPoint{W ? W->MirrorX(X) : X, P.Y - O.Y};
}

TPoint TControl::ClientToScreen(const TPoint& P) const
{
  const TPoint O = ClientOrigin();
  auto* W = dynamic_cast<TWinControl*>(const_cast<TControl*>(this));
  return TPoint{(W ? W->MirrorX(P.X) : P.X) + O.X, P.Y + O.Y};
}

void TControl::SetAlign(TAlign Value)
{
  if (FAlign == Value)
    return;
  const TAlign Old = FAlign;
  FAlign = Value;
  // The parent lays out again also when an alignment is given up, because the remaining aligned
  // controls then take the freed room.
  if (FParent && FVisible && (Old != alNone || Value != alNone))
    FParent->AlignControl(this);
}

// ---- Visibility and state ----

void TControl::SetVisible(bool Value)
{
  if (FVisible == Value)
    return;
  FVisible = Value;
  ApplyVisible();
  VisibleChanged();
  // AlignControls leaves out hidden controls, so hiding an aligned one gives its strip back to the
  // others, and showing it takes the strip again.
  if (FParent && FAlign != alNone)
    FParent->AlignControl(this);
  // A child shown or hidden changes how far a scrolling parent's children
  // reach (a page embedded while hidden and shown after, say).
  else if (FParent)
    FParent->ChildPlaced(this);
}

bool TControl::Showing() const { return D->Widget && D->Widget->isVisible(); }

void TControl::SetEnabled(bool Value)
{
  if (FEnabled == Value)
    return;
  FEnabled = Value;
  ApplyEnabled();
  EnabledChanged();
}

void TControl::SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

void TControl::BringToFront()
{
  if (FParent) {
    // The list runs from the back to the front, so the last entry is the topmost control. The
    // widget is raised along with it, to keep Qt's stacking the same; SendToBack does the reverse.
    auto& L = FParent->FControls;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    L.push_back(this);
  }
  if (D->Widget)
    D->Widget->raise();
}

void TControl::SendToBack()
{
  if (FParent) {
    auto& L = FParent->FControls;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    L.insert(L.begin(), this);
  }
  if (D->Widget)
    D->Widget->lower();
}

// ---- Appearance ----

void TControl::SetColor(TColor Value)
{
  // Cleared before the comparison: setting the colour the control already has still counts as a
  // choice of its own, and it stops following the parent.
  FParentColor = false;
  if (FColor == Value)
    return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetParentColor(bool Value)
{
  if (FParentColor == Value)
    return;
  FParentColor = Value;
  ParentColorChanged();
}

// Stores the colour directly, since SetColor would switch ParentColor off. ColorChanged of a
// window control calls this for its children, so a colour runs down the tree until it meets a
// control that does not follow or already has it.
void TControl::ParentColorChanged()
{
  if (!FParentColor || !FParent || FColor == FParent->FColor)
    return;
  FColor = FParent->FColor;
  ColorChanged();
}

void TControl::SetFont(TFont* Value)
{
  if (Value)
    FFont->Assign(Value);
}

void TControl::SetParentFont(bool Value)
{
  if (FParentFont == Value)
    return;
  FParentFont = Value;
  ParentFontChanged();
}

void TControl::ParentFontChanged()
{
  if (!FParentFont || !FParent)
    return;
  // Assigning fires the font's OnChange, which ends in FontChange. The flag tells it that this
  // change comes from the parent, so that ParentFont stays on.
  FSettingFont = true;
  FFont->Assign(FParent->FFont.get());
  FSettingFont = false;
}

// Reached by any change to the font object, be it one attribute or a whole font. Unless
// ParentFontChanged is at work, the change is the control's own and ends its following of the
// parent.
void TControl::FontChange(TObject*)
{
  if (!FSettingFont)
    FParentFont = false;
  FontChanged();
}

void TControl::SetText(const String& Value)
{
  if (GetText() == Value)
    return;
  StoreText(Value);
  TextChanged();
}

String TControl::GetText() const { return FText; }

void TControl::StoreText(const String& Value) { FText = Value; }

void TControl::SetCursor(TCursor Value)
{
  if (FCursor == Value)
    return;
  FCursor = Value;
  ApplyCursor();
  CursorChanged();
}

void TControl::SetHint(const String& Value)
{
  FHint = Value;
  ApplyHint();
}

// The answer is looked up through the parents on each call: the first control that does not
// follow, or the topmost one, decides. The stored FShowHint of a following control has no say.
bool TControl::ShowHint() const
{
  if (FParentShowHint && FParent)
    return FParent->ShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool Value)
{
  FParentShowHint = false;
  FShowHint = Value;
  ParentShowHintChanged();
}

void TControl::SetParentShowHint(bool Value)
{
  FParentShowHint = Value;
  ParentShowHintChanged();
}

// Renews the tool tip here, and in a window control also for the children that follow, which come
// back to this method in turn.
void TControl::ParentShowHintChanged()
{
  ApplyHint();
  if (auto* W = dynamic_cast<TWinControl*>(this))
    W->ShowHintChanged();
}

void TControl::SetBiDiMode(TBiDiMode Value)
{
  FParentBiDiMode = false;
  if (FBiDiMode == Value)
    return;
  FBiDiMode = Value;
  BiDiModeChanged();
}

void TControl::SetParentBiDiMode(bool Value)
{
  if (FParentBiDiMode == Value)
    return;
  FParentBiDiMode = Value;
  ParentBiDiModeChanged();
}

void TControl::ParentBiDiModeChanged()
{
  if (!FParentBiDiMode || !FParent || FBiDiMode == FParent->FBiDiMode)
    return;
  FBiDiMode = FParent->FBiDiMode;
  BiDiModeChanged();
}

// The mode alone is not enough: the default locale has to be a right-to-left one as well. Under an
// English locale, bdRightToLeft reads from left to right.
bool TControl::UseRightToLeftReading() const
{
  return FBiDiMode != bdLeftToRight && QLocale().textDirection() == Qt::RightToLeft;
}

// Stricter than the reading order. The modes bdRightToLeftNoAlign and bdRightToLeftReadingOnly
// turn the reading but leave the alignment as it is.
bool TControl::UseRightToLeftAlignment() const
{
  return FBiDiMode == bdRightToLeft && QLocale().textDirection() == Qt::RightToLeft;
}

void TControl::BiDiModeChanged()
{
  ApplyLayoutDirection();
  Invalidate();
}

void TControl::ApplyLayoutDirection()
{
  QWidget* W = D->Widget;
  if (!W)
    return;
  auto* Win = dynamic_cast<TWinControl*>(this);
  // DirectionSet records that the direction came from here, so that only such a direction is taken
  // back later.
  if (UseRightToLeftReading() || (Win && Win->MirroredLayout())) {
    W->setLayoutDirection(Qt::RightToLeft);
    D->DirectionSet = true;
  } else if (FParent && FParent->UseRightToLeftReading()) {
    // A Qt widget inherits its parent's direction. Under a parent that reads from right to left,
    // this control's own left-to-right order therefore has to be set outright.
    W->setLayoutDirection(Qt::LeftToRight);
    D->DirectionSet = true;
  } else if (D->DirectionSet) {
    // The widget takes its parent's direction again (a mirrored parent's);
    // a direction the widget chose itself (a check box's side) stays.
    W->unsetLayoutDirection();
    D->DirectionSet = false;
  }
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
  if (FPopupMenu == Value)
    return;
  FPopupMenu = Value;
  // Asks to be told when the menu is freed; Notification then clears the pointer.
  if (Value)
    Value->FreeNotification(this);
}

void TControl::SetAction(TBasicAction* Value)
{
  if (FAction == Value)
    return;
  // The old action would otherwise go on calling this control after it has been replaced.
  if (FAction)
    FAction->UnRegisterChanges(this);
  FAction = Value;
  if (FAction) {
    FAction->FreeNotification(this);
    FAction->RegisterChanges(this, [this](TBasicAction* Sender) { ActionChange(Sender); });
    // Takes over the action's present state at once, without waiting for its next change.
    ActionChange(FAction);
  }
}

// Uses the ordinary setters, so each value that differs runs its usual notices and reaches the
// widget. An action that is not a TContainedAction has no caption or state to copy and is passed
// over.
void TControl::ActionChange(TBasicAction* Sender)
{
  auto* A = dynamic_cast<TContainedAction*>(Sender);
  if (!A)
    return;
  SetCaption(A->Caption());
  SetEnabled(A->Enabled());
  SetVisible(A->Visible());
  SetHint(A->Hint());
}

// The menu and the action are not owned by the control. The pointers are cleared here when either
// goes, so that a later Click or destructor does not reach a freed object.
void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FPopupMenu)
    FPopupMenu = nullptr;
  if (AComponent == FAction)
    FAction = nullptr;
}

// ---- Painting ----

void TControl::Invalidate()
{
  if (D->Widget)
    D->Widget->update();
}

void TControl::InvalidateRect(const TRect& R)
{
  if (!D->Widget)
    return;
  auto* W = dynamic_cast<TWinControl*>(this);
  // The rectangle is given in client coordinates, while the widget counts from its left edge. In a
  // mirrored client 200 wide, the span from 10 to 30 lies at 170 to 190, so the left edge is the
  // width less the right side.
  const int32_t Left = W && W->MirroredLayout() ? W->MirrorWidth() - R.Right : R.Left;
  D->Widget->update(Left, R.Top, R.Width(), R.Height());
}

// Does nothing while the control is painting, since a paint started from within a paint would
// nest.
void TControl::Update()
{
  QWidget* W = D->Widget;
  if (!W || !W->isVisible() || D->InPaint)
    return;
  // Qt collects pending repaints in the window and posts a request for them. Delivering that
  // request now paints at once, along with whatever else in the window is waiting.
  QCoreApplication::sendPostedEvents(W->window(), QEvent::UpdateRequest);
}

void TControl::Repaint()
{
  Invalidate();
  Update();
}

TCanvas* TControl::Canvas()
{
  if (!D->Canvas)
    D->Canvas = std::make_unique<TCanvas>();
  return D->Canvas.get();
}

// ---- Mouse ----

bool TControl::MouseCapture() const { return D->Pressed || D->Grabbed; }

void TControl::SetMouseCapture(bool Value)
{
  QWidget* W = D->Widget;
  if (Value) {
    // Qt lets only a visible widget grab the mouse. Grabbed is set only together with a real grab,
    // so the release below matches one made here.
    if (W && W->isVisible() && !D->Grabbed) {
      W->grabMouse();
      D->Grabbed = true;
    }
    return;
  }
  D->Pressed = false;
  if (D->Grabbed) {
    D->Grabbed = false;
    if (W)
      W->releaseMouse();
  }
}

// ---- Handlers ----

void TControl::Click()
{
  // A handler takes the place of the action: the action runs by itself only if OnClick is empty.
  if (OnClick)
    OnClick(this);
  else if (FAction)
    FAction->Execute();
}

void TControl::DblClick() { FireNotify(OnDblClick, this); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  if (OnMouseDown && !(FControlStyle & csNoStdEvents))
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  if (OnMouseMove && !(FControlStyle & csNoStdEvents))
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  if (OnMouseUp && !(FControlStyle & csNoStdEvents))
    OnMouseUp(this, Button, Shift, X, Y);
}

// OnMouseWheel sees the raw movement first and can end the matter. What it leaves is gathered into
// full notches for the up and down handlers.
bool TControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  constexpr int32_t WheelNotch = 120;
  bool Handled = false;
  if (OnMouseWheel)
    OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
  if (Handled)
    return true;
  D->WheelAccumulator += WheelDelta;
  // A wheel with finer steps sends parts of a notch: a handler step is made
  // per full notch, the rest waits for the next event.
  while (std::abs(D->WheelAccumulator) >= WheelNotch) {
    const bool Down = D->WheelAccumulator < 0;
    // The remainder is kept with its sign. Three events of 50 add up to 150: the third gives one
    // step up and leaves 30. One event of -240 gives two steps down.
    D->WheelAccumulator += Down ? WheelNotch : -WheelNotch;
    Handled = Down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
  }
  // The answer of the last step, or false if no full notch has come together yet.
  return Handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos)
{
  bool Handled = false;
  if (OnMouseWheelDown)
    OnMouseWheelDown(this, Shift, MousePos, Handled);
  return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos)
{
  bool Handled = false;
  if (OnMouseWheelUp)
    OnMouseWheelUp(this, Shift, MousePos, Handled);
  return Handled;
}

void TControl::MouseEnter() { FireNotify(OnMouseEnter, this); }

void TControl::MouseLeave() { FireNotify(OnMouseLeave, this); }

void TControl::Resize() { FireNotify(OnResize, this); }

void TControl::Paint() {}

// ---- Change notices ----

void TControl::TextChanged() { Invalidate(); }

void TControl::FontChanged()
{
  ApplyFont();
  Invalidate();
}

void TControl::ColorChanged()
{
  ApplyColor();
  Invalidate();
}

void TControl::EnabledChanged() { Invalidate(); }

void TControl::VisibleChanged() {}

void TControl::CursorChanged() {}

// ---- The widget ----

QWidget* TControl::Handle()
{
  if (!D->Widget)
    CreateHandle();
  return D->Widget;
}

bool TControl::HandleAllocated() const { return !D->Widget.isNull(); }

QWidget* TControl::WidgetOrNull() const { return D->Widget; }

QWidget* TControl::CreateWidget(QWidget* ParentWidget) { return new QWidget(ParentWidget); }

void TControl::CreateHandle()
{
  if (D->Widget)
    return;
  QWidget* ParentWidget = nullptr;
  if (FParent) {
    FParent->Handle();
    // Making the parent's widget makes its children's: this one's too.
    if (D->Widget)
      return;
    ParentWidget = FParent->ClientWidget();
  }
  // A native control's text is read from its widget once that is there.
  const String Text = GetText();
  // CreateWidget gets the client widget of the parent, or none for a control without a parent.
  // Descendants make their native widgets there.
  QWidget* W = CreateWidget(ParentWidget);
  D->Widget = W;
  // Read before anything here changes it. ApplyFocusPolicy and the choice about drops tell a
  // native widget from a plain one by this value.
  D->NativeFocus = W->focusPolicy();
  D->ScaledPPI = W->logicalDpiY();
  // The bridge belongs to the control and not to one widget, so it is kept when the widget is
  // destroyed and made again.
  if (!D->Bridge)
    D->Bridge = new TControlBridge(this);
  RegisterWidget(W, this, D->Keys);
  W->installEventFilter(D->Bridge);
  W->setMouseTracking(true);
  W->setObjectName(Name());
  if (FPaintsItself) {
    // A window control that paints itself covers its whole area, so Qt need not clear it first. A
    // graphic control lets its parent show through and must not promise that.
    W->setAttribute(Qt::WA_OpaquePaintEvent, dynamic_cast<TWinControl*>(this) != nullptr);
    W->setAutoFillBackground(false);
  }
  ApplyFont();
  ApplyColor();
  ApplyEnabled();
  ApplyCursor();
  ApplyHint();
  // A new widget carries no direction set by this control yet. A flag left from the old widget
  // would undo a direction the new one chose itself.
  D->DirectionSet = false;
  ApplyLayoutDirection();
  ApplyGestures();
  // Plain widgets of our own take drops for the controls' drag events;
  // native ones keep their own choice (an edit takes dropped text).
  if (D->NativeFocus == Qt::NoFocus && !W->isWindow())
    W->setAcceptDrops(true);
  // Puts the text read above into the new widget. The bounds come next, then CreateWnd, which in a
  // window control makes the children, and the widget is shown last, when its contents are in
  // place.
  StoreText(Text);
  ApplyBounds();
  CreateWnd();
  ApplyVisible();
  // Qt's tab chain takes the new widget at its place in the order.
  if (FParent && dynamic_cast<TWinControl*>(this))
    FParent->ApplyTabOrder();
}

void TControl::CreateWnd() {}

void TControl::RecreateWnd()
{
  if (!D->Widget)
    return;
  DestroyHandle();
  CreateHandle();
}

void TControl::ChangeScale(int32_t, int32_t, bool) {}

void TControl::DestroyWnd() {}

// Takes the widget away but keeps the control, which can make a new one at any time. The text is
// read while the widget is whole, DestroyWnd then lets a window control free its children's
// widgets, and only after that are the table and the state cleared.
void TControl::DestroyHandle()
{
  QPointer<QWidget> W = D->Widget;
  if (!W) {
    // Qt freed the widget first (as an MDI area frees its windows): neither
    // it nor a part that outlives it (a pop-up of its own) may still name
    // this control, or a focus look-up through them reaches a freed control.
    ForgetWidgets(this, D->Keys);
    D->Parts.clear();
    return;
  }
  // Native controls keep their text in the widget: keep it for the next one.
  const String Text = GetText();
  DestroyWnd();
  // Written directly and not through StoreText, since this is for the control's own keeping and
  // not for the widget that is going.
  FText = Text;
  ForgetWidgets(this, D->Keys);
  D->Parts.clear();
  D->Observed.clear();
  D->Pressed = false;
  D->Grabbed = false;
  // Cleared before the deletion, so that anything called while the widget goes sees a control
  // without one.
  D->Widget = nullptr;
  // W is a guarded pointer: it turns null if DestroyWnd has already led to the widget's end.
  if (!W)
    return;
  if (W->mouseGrabber() == W.data())
    W->releaseMouse();
  W->removeEventFilter(D->Bridge);
  if (D->Bridge->Depth > 0) {
    // Its own event is being handled: the widget goes once it is over.
    W->hide();
    // Hidden and taken from its parent at once, the widget is out of the window while its deletion
    // waits for the event loop.
    W->setParent(nullptr);
    W->deleteLater();
  } else {
    delete W.data();
  }
}

// Inner parts are registered as belonging to this control, so FindControl leads from them to it
// and their input counts as its own. Without a bridge, that is before the first widget, the call
// has no effect.
void TControl::WatchWidget(QWidget* Part)
{
  if (!Part || !D->Bridge)
    return;
  D->Parts.emplace_back(Part);
  RegisterWidget(Part, this, D->Keys);
  Part->installEventFilter(D->Bridge);
  Part->setMouseTracking(true);
}

// Unlike WatchWidget, this makes no entry in the table of owners: an observed widget does not
// become part of the control, and FindControl does not lead from it to this one.
void TControl::ObserveWidget(QWidget* Other)
{
  if (!Other || !D->Bridge)
    return;
  D->Observed.emplace_back(Other);
  Other->installEventFilter(D->Bridge);
}

bool TControl::WidgetEvent(QObject*, QEvent*) { return false; }

void TControl::SetDropTarget(bool Value)
{
  FDropTarget = Value;
  if (QWidget* W = D->Widget; W && Value)
    W->setAcceptDrops(true);
}

void TControl::DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)
{
  // The handler starts from yes and may refuse; without a handler the answer is no.
  Accept = static_cast<bool>(OnDragOver);
  if (OnDragOver)
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int32_t X, int32_t Y)
{
  if (OnDragDrop)
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TObject*& DragObject)
{
  if (OnStartDrag)
    OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int32_t X, int32_t Y)
{
  if (OnEndDrag)
    OnEndDrag(this, Target, X, Y);
}

void TControl::DoStartDock(TObject*& DragObject)
{
  if (OnStartDock)
    OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject* Target, int32_t X, int32_t Y)
{
  if (OnEndDock)
    OnEndDock(this, Target, X, Y);
}

bool TControl::Dragging() const { return D->DragPending || D->DragRunning; }

void TControl::BeginDrag(bool Immediate)
{
  if (D->DragRunning)
    return;
  // A pending drag only notes where the mouse was. The way it has gone from this point decides
  // whether the drag starts.
  if (!Immediate) {
    D->DragPending = true;
    D->DragFrom = QCursor::pos();
    return;
  }
  RunDrag();
}

// Carries a drag or a docking from the start handler to the end handler. After each step that can
// run foreign code, the bridge is asked whether the control still exists, and nothing of the
// control is touched if it does not.
void TControl::RunDrag()
{
  QWidget* W = Handle();
  D->DragPending = false;
  D->DragRunning = true;
  // What the handlers do may free the control; the bridge outlives it
  // until the drag is over and tells.
  TControlBridge* Bridge = D->Bridge;
  ++Bridge->Depth;
  // Runs on every way out, exceptions included. The flag is reset only in a living control, and a
  // bridge left behind by a freed one is deleted once the outermost event is done.
  const auto Done = qScopeGuard([&] {
    if (Bridge->Alive())
      D->DragRunning = false;
    if (--Bridge->Depth == 0 && !Bridge->Alive())
      Bridge->deleteLater();
  });
  TObject* DragObject = nullptr;
  if (FDragKind == dkDock)
    DoStartDock(DragObject);
  else
    DoStartDrag(DragObject);
  if (!Bridge->Alive())
    return;
  // The button that carries the drag is the drag's now, not a press the
  // control keeps.
  D->Pressed = false;
  D->Clicked = false;
  auto* Drag = new QDrag(W);
  auto* Data = new QMimeData;
  Data->setData(QStringLiteral("application/x-fathomix-control"), QByteArray());
  Drag->setMimeData(Data);
  // The cursor over a control that takes the drop. Qt shows its own drag
  // shapes for the move and copy actions, and a picture for any other.
  const QCursor Shown = CursorOf(FDragCursor);
  Qt::DropAction Proposed = Qt::MoveAction;
  if (!Shown.pixmap().isNull()) {
    Drag->setDragCursor(Shown.pixmap(), Qt::MoveAction);
    Drag->setDragCursor(Shown.pixmap(), Qt::CopyAction);
  } else if (Shown.shape() == Qt::DragCopyCursor) {
    Proposed = Qt::CopyAction;
  }
  // Qt names a new target whenever the drag passes over another widget. The guarded pointer turns
  // null if that widget is destroyed before the drag is over.
  QPointer<QObject> DropTarget;
  QObject::connect(Drag, &QDrag::targetChanged, Drag, [&DropTarget](QObject* T) { DropTarget = T; });
  // Does not return until the drop or the cancelling. Events are handled meanwhile, so the control
  // may be gone afterwards.
  const Qt::DropAction Action = Drag->exec(Qt::CopyAction | Qt::MoveAction, Proposed);
  if (!Bridge->Alive())
    return;
  // Stays null if the drag was cancelled or ended over something that is no control; the end
  // handler then gets no target and the point 0, 0.
  TWinControl* Target = nullptr;
  TPoint At{0, 0};
  auto* TargetWidget = qobject_cast<QWidget*>(DropTarget.data());
  if (Action != Qt::IgnoreAction && TargetWidget)
    if (TWinControl* C = TWinControl::FindControl(TargetWidget)) {
      Target = C;
      // The place of the drop is read from the mouse now, in the client coordinates of the control
      // that took it.
      At = C->ScreenToClient(MouseCursorPos());
    }
  if (FDragKind != dkDock) {
    DoEndDrag(Target, At.X, At.Y);
    return;
  }
  // A site took the drop (its GetSiteInfo and DockOver said yes, or Qt
  // would have none); the site the control leaves may still keep it.
  TWinControl* Site = Target && Target->DockSite() && !ContainsDockTarget(Target) ? Target : nullptr;
  if (Site && FParent && FParent != Site && FParent->DockSite() && !FParent->DoUnDock(Site, this))
    Site = nullptr;
  if (!Bridge->Alive())
    return;
  if (Site) {
    // Docked: the control goes into the site where it was dropped.
    SetParent(Site);
    // The point was measured in the site's client area, so after the change of parent it serves
    // directly as the new position. The size is kept.
    SetBounds(At.X, At.Y, FWidth, FHeight);
    Site->DockDrop(this, At.X, At.Y);
    if (!Bridge->Alive())
      return;
  } else {
    At = TPoint{0, 0};
  }
  // Also called when no site took the control, with a null site and the point 0, 0, so that each
  // docking drag that gets this far has its end.
  DoEndDock(Site, At.X, At.Y);
}

// Returns false when neither the settings nor the handlers ask for drops, and the event then stays
// with the widget. Otherwise it answers the event itself: docking drags go to the site methods,
// ordinary ones to DragOver and DragDrop.
bool TControl::DragEventArrived(QEvent* Event)
{
  auto* Site = dynamic_cast<TWinControl*>(this);
  const bool DockSite = Site && Site->DockSite();
  if (!FDropTarget && !OnDragOver && !OnDragDrop && !DockSite)
    return false;
  // Goes by way of the screen, because the client area may be another widget than the one the
  // event counts from, and may be mirrored.
  const auto Point = [this](const QPointF& At) {
    const QPoint G = D->Widget->mapToGlobal(At.toPoint());
    return ScreenToClient(TPoint{G.x(), G.y()});
  };
  // Qt names the widget a drag began in. The walk goes up from there to the first one that belongs
  // to a control; a drag from another application has no source and gives null.
  const auto SourceOf = [](const QDropEvent* E) -> TControl* {
    auto* From = qobject_cast<QWidget*>(E->source());
    if (!From)
      return nullptr;
    const auto& Owners = WidgetOwners();
    for (QWidget* W = From; W; W = W->parentWidget())
      if (const auto It = Owners.find(W); It != Owners.end())
        return It->second;
    return nullptr;
  };
  switch (Event->type()) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto* E = static_cast<QDragMoveEvent*>(Event);
    TControl* Source = SourceOf(E);
    const TPoint At = Point(E->position());
    D->DragOverSource = Source;
    D->DragOverAt = QPoint(At.X, At.Y);
    bool Accept = false;
    if (Source && Source->FDragKind == dkDock) {
      Accept = DockSite && !Source->ContainsDockTarget(Site);
      const TPoint Screen = ClientToScreen(At);
      if (Accept && Event->type() == QEvent::DragEnter) {
        const TPoint O = ClientOrigin();
        // The site's client area in screen coordinates is the starting offer, which GetSiteInfo
        // may change or turn down. It is asked once, on entering, and the answer is kept in D for
        // the moves that follow.
        D->DockInfluence = TRect{O.X, O.Y, O.X + ClientWidth(), O.Y + ClientHeight()};
        D->DockCanDock = true;
        Site->GetSiteInfo(Source, D->DockInfluence, Screen, D->DockCanDock);
      }
      const TRect& R = D->DockInfluence;
      // The right and bottom edges lie outside: an area from 100 to 200 takes 100 to 199.
      Accept = Accept && D->DockCanDock && Screen.X >= R.Left && Screen.X < R.Right && Screen.Y >= R.Top &&
               Screen.Y < R.Bottom;
      if (Accept)
        Site->DockOver(Source, At.X, At.Y, Event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove, Accept);
    } else
      DragOver(Source, At.X, At.Y, Event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove, Accept);
    if (Accept) {
      E->acceptProposedAction();
    } else if (Event->type() == QEvent::DragEnter) {
      // An ignored enter would stop the moves, and another point of the
      // control may take the drop.
      E->accept();
      E->setDropAction(Qt::IgnoreAction);
    } else {
      E->ignore();
    }
    return true;
  }
  case QEvent::DragLeave: {
    TControl* Source = D->DragOverSource;
    D->DragOverSource = nullptr;
    // The handlers expect a variable for their answer, but on leaving nothing is done with it.
    bool Accept = false;
    if (!(Source && Source->FDragKind == dkDock))
      DragOver(Source, D->DragOverAt.x(), D->DragOverAt.y(), dsDragLeave, Accept);
    else if (DockSite && D->DockCanDock)
      Site->DockOver(Source, D->DragOverAt.x(), D->DragOverAt.y(), dsDragLeave, Accept);
    return true;
  }
  case QEvent::Drop: {
    auto* E = static_cast<QDropEvent*>(Event);
    TControl* Source = SourceOf(E);
    const TPoint At = Point(E->position());
    D->DragOverSource = nullptr;
    E->acceptProposedAction();
    // A docked control is placed by its own drag once it is over.
    if (!(Source && Source->FDragKind == dkDock))
      DragDrop(Source, At.X, At.Y);
    return true;
  }
  default:
    return false;
  }
}

// The target itself counts too. Docking a control into itself or into something inside it would
// close a loop of parents, which SetParent refuses with an exception.
bool TControl::ContainsDockTarget(const TWinControl* Target) const
{
  for (const TControl* C = Target; C; C = C->Parent())
    if (C == this)
      return true;
  return false;
}

void TControl::WMLButtonDown(TShiftState Shift, int32_t X, int32_t Y)
{
  // Marks a press that may become a click; WMLButtonUp decides when the button is released.
  if (FControlStyle & csClickEvents)
    D->Clicked = true;
  MouseDown(mbLeft, Shift, X, Y);
}

void TControl::WMRButtonDown(TShiftState Shift, int32_t X, int32_t Y) { MouseDown(mbRight, Shift, X, Y); }

// Does not set Clicked, so the release that follows the second press brings MouseUp but no further
// Click.
void TControl::WMLButtonDblClk(TShiftState Shift, int32_t X, int32_t Y)
{
  if (FControlStyle & csClickEvents) {
    // DblClick may free the control (see WMLButtonUp).
    TControlBridge* Bridge = D->Bridge;
    DblClick();
    if (Bridge && !Bridge->Alive())
      return;
  }
  MouseDown(mbLeft, Shift, X, Y);
}

void TControl::WMLButtonUp(TShiftState Shift, int32_t X, int32_t Y)
{
  if (D->Clicked) {
    D->Clicked = false;
    const TRect R = ClientRect();
    // A release outside the client area gives up the click, which lets the user change his mind by
    // dragging off. MouseUp follows either way, after Click.
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) {
      // Click may free the control: the bridge outlives it while the event
      // is being handled and tells.
      TControlBridge* Bridge = D->Bridge;
      Click();
      if (Bridge && !Bridge->Alive())
        return;
    }
  }
  MouseUp(mbLeft, Shift, X, Y);
}

void TControl::ApplyBounds()
{
  QWidget* W = D->Widget;
  if (!W)
    return;
  // In a mirrored layout the left edge is counted from the parent's right.
  const bool Mirrored = FParent && FParent->MirroredLayout() && !W->isWindow();
  // In a mirrored parent 400 wide, a control with Left 10 and Width 100 is placed at 290, that is
  // 400 less 10 less 100. A window has screen coordinates and is not mirrored.
  W->setGeometry(Mirrored ? FParent->MirrorWidth() - FLeft - FWidth : FLeft, FTop, FWidth, FHeight);
}

// The way back, for geometry changed on Qt's side: the fields take over what the widget has. With
// the same numbers as in ApplyBounds, 400 less 290 less 100 gives Left 10 again. The widget is not
// set from here, so the two cannot chase each other.
void TControl::WidgetGeometryChanged()
{
  QWidget* W = D->Widget;
  if (!W || W->isWindow())
    return;
  const QRect G = W->geometry();
  const int32_t X = FParent && FParent->MirroredLayout() ? FParent->MirrorWidth() - G.x() - G.width() : G.x();
  if (G.width() == FWidth && G.height() == FHeight && X == FLeft && G.y() == FTop)
    return;
  const bool Sized = G.width() != FWidth || G.height() != FHeight;
  FLeft = X;
  FTop = G.y();
  FWidth = G.width();
  FHeight = G.height();
  if (Sized)
    SizeChanged();
}

void TControl::SizeChanged()
{
  // A control that paints from a picture of itself (a chart's back buffer)
  // must draw again at the new size: its own Invalidate drops the picture,
  // else the old, smaller one is shown and what stood there before stays
  // around it.
  Invalidate();
  if (auto* W = dynamic_cast<TWinControl*>(this)) {
    W->Realign();
    // Children in a mirrored layout are counted from the right edge. When that edge moves, their
    // widgets have to move although their own Left stays the same.
    if (W->MirroredLayout())
      W->ClientResized();
  }
  // The handler comes last and finds the children already laid out for the new size.
  Resize();
}

void TControl::ApplyVisible()
{
  // A widget without a parent would appear as a window of its own, so a control without a parent
  // stays hidden whatever Visible says.
  if (QWidget* W = D->Widget)
    W->setVisible(FVisible && FParent != nullptr);
}

void TControl::ApplyEnabled()
{
  if (QWidget* W = D->Widget)
    W->setEnabled(FEnabled);
}

void TControl::ApplyFont()
{
  if (QWidget* W = D->Widget) {
    W->setFont(ToQFont(*FFont));
    ApplyPalette(W);
  }
}

void TControl::ApplyColor()
{
  if (QWidget* W = D->Widget)
    ApplyPalette(W);
}

void TControl::ApplyPalette(QWidget* W)
{
  QPalette P = W->palette();
  // Neither of these two stands for a colour of its own, so the widget keeps the background its
  // palette already has.
  if (FColor != clNone && FColor != clDefault)
    P.setColor(QPalette::Window, ToQColor(FColor));
  SetEnabledTextColor(P, QPalette::WindowText, FFont->Color());
  W->setPalette(P);
}

void TControl::ApplyCursor()
{
  QWidget* W = D->Widget;
  if (!W)
    return;
  if (FCursor == crDefault)
    W->unsetCursor();
  else
    W->setCursor(CursorOf(FCursor));
}

void TControl::ApplyHint()
{
  if (QWidget* W = D->Widget)
    W->setToolTip(ShowHint() ? GetShortHint(FHint) : String());
}

// ---------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
  // Components of this control reach back into it while they go.
  DestroyComponents();
  // Each child takes itself out of the list in its destructor, by way of RemoveControl, and that
  // is what ends the loop. An iterator would be invalid after the first round.
  while (!FControls.empty())
    delete FControls.back();
  // Called here while DestroyWnd is still this class's version; from the destructor of TControl it
  // would no longer be.
  DestroyHandle();
}

String TWinControl::ClassName() const { return QStringLiteral("TWinControl"); }

TControl* TWinControl::Controls(int32_t Index) const
{
  if (Index < 0 || Index >= ControlCount())
    RaiseListIndexError(Index);
  return FControls[static_cast<size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* AControl) const
{
  for (const TControl* C = AControl; C; C = C->Parent())
    if (C == this)
      return true;
  return false;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  // Passes on only the children that Root owns. A child that belongs to another owner is left out
  // even though it sits in this control.
  for (TControl* C : FControls)
    if (C->Owner() == Root)
      Proc(C);
}

void TWinControl::InsertControl(TControl* AControl)
{
  FControls.push_back(AControl);
  // Only window controls can have the focus, so graphic controls enter FControls but not the tab
  // list. A new one goes to the end.
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(W);
    ApplyTabOrder();
  }
  ChildPlaced(AControl);
}

void TWinControl::ChildPlaced(TControl*) {}

// Takes the control off both lists but leaves its FParent as it is; SetParent and the destructor
// see to that themselves. The layout runs after the removal, so the others can take the freed
// strip.
void TWinControl::RemoveControl(TControl* AControl)
{
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
  FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  if (AControl->Align() != alNone && AControl->Visible())
    Realign();
  ChildPlaced(AControl);
}

QWidget* TWinControl::ClientWidget() { return Handle(); }

void TWinControl::SetMirroredLayout(bool Value)
{
  if (Value == FMirroredLayout)
    return;
  FMirroredLayout = Value;
  // Scroll bars and the text of native children follow the direction.
  if (QWidget* W = WidgetOrNull())
    W->setLayoutDirection(Value ? Qt::RightToLeft : Qt::LeftToRight);
  ClientResized();
  Invalidate();
}

int32_t TWinControl::MirrorWidth()
{
  // ClientWidget may make the widget. Asking for a mere width should not do so, hence the check
  // beforehand.
  if (!WidgetOrNull())
    return ClientWidth();
  const QWidget* C = ClientWidget();
  return C ? C->width() : ClientWidth();
}

void TWinControl::ClientResized()
{
  for (TControl* C : FControls)
    C->ApplyBounds();
}

void TWinControl::CreateWnd()
{
  QWidget* W = WidgetOrNull();
  // A plain child widget in Qt shows its parent through unless told to fill its own background.
  // Native widgets draw theirs, and controls that paint themselves do it in Paint.
  if (W && !PaintsItself() && D->NativeFocus == Qt::NoFocus && !W->isWindow())
    W->setAutoFillBackground(true);
  if (W && FMirroredLayout)
    W->setLayoutDirection(Qt::RightToLeft);
  ApplyFocusPolicy();
  ApplyImeMode();
  // The children that were waiting for this widget.
  for (TControl* C : std::vector<TControl*>(FControls))
    C->CreateHandle();
  // The tab order and the layout come after the children: the one needs their widgets, and the
  // other gives them their final place.
  ApplyTabOrder();
  Realign();
}

// Deleting this widget would make Qt delete the child widgets with it. Going through DestroyHandle
// first lets each child keep its text and clear its state. The loop runs over a copy, in case the
// list changes meanwhile.
void TWinControl::DestroyWnd()
{
  for (TControl* C : std::vector<TControl*>(FControls))
    C->DestroyHandle();
}

int32_t TWinControl::TabOrder() const
{
  if (!Parent())
    return -1;
  // The order is nothing but the position in the parent's list and is not stored, so moving one
  // control renumbers the others by itself.
  const auto& L = Parent()->FTabList;
  return static_cast<int32_t>(std::find(L.begin(), L.end(), this) - L.begin());
}

void TWinControl::Loaded()
{
  TControl::Loaded();
  // While loading, siblings may still be missing and a position could not be honoured: 3 with only
  // one sibling there would be cut to 1. The value is held until now; -1 means none was read.
  if (FLoadedTabOrder >= 0) {
    const int32_t Order = FLoadedTabOrder;
    FLoadedTabOrder = -1;
    SetTabOrder(Order);
  }
}

void TWinControl::SetTabOrder(int32_t Value)
{
  if (ComponentState() & csLoading) {
    FLoadedTabOrder = Value;
    return;
  }
  TWinControl* P = Parent();
  if (!P)
    return;
  auto& L = P->FTabList;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  // The control is already out of the list here, so the list's size is the last valid place. Among
  // four siblings, 9 becomes 4 and -2 becomes 0.
  const auto At = static_cast<size_t>(std::clamp<int32_t>(Value, 0, static_cast<int32_t>(L.size())));
  L.insert(L.begin() + static_cast<std::ptrdiff_t>(At), this);
  P->FTabOrderSet = true;
  P->ApplyTabOrder();
}

void TWinControl::ApplyTabOrder()
{
  // Until an order is set, Qt's chain is the order of creation already.
  if (!FTabOrderSet)
    return;
  // Qt's chain runs through every widget of the window: each child goes
  // after the one before it in the list, with the widgets inside it (the
  // parts of a native control, its own children) in their order.
  QWidget* Last = nullptr;
  for (TWinControl* C : FTabList) {
    QWidget* W = C->WidgetOrNull();
    if (!W)
      continue;
    // The widgets are gathered before the chain is changed, since setTabOrder would alter the very
    // chain this loop follows. The loop ends when the ring comes back to W.
    std::vector<QWidget*> Run{W};
    for (QWidget* N = W->nextInFocusChain(); N && N != W; N = N->nextInFocusChain())
      if (W->isAncestorOf(N))
        Run.push_back(N);
    // Linking each widget to the one before it gives one run through all children. For a child A
    // with the part A1, followed by B, the links are A to A1 and A1 to B.
    for (QWidget* R : Run) {
      if (Last)
        QWidget::setTabOrder(Last, R);
      Last = R;
    }
  }
}

void TWinControl::SetDockSite(bool Value)
{
  FDockSite = Value;
  if (Value)
    SetDropTarget(true);
}

void TWinControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, const TPoint& MousePos, bool& CanDock)
{
  if (OnGetSiteInfo)
    OnGetSiteInfo(this, Client, InfluenceRect, MousePos, CanDock);
}

void TWinControl::DockOver(TControl* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)
{
  if (OnDockOver)
    OnDockOver(this, Source, X, Y, State, Accept);
}

void TWinControl::DockDrop(TControl* Source, int32_t X, int32_t Y)
{
  if (OnDockDrop)
    OnDockDrop(this, Source, X, Y);
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client)
{
  bool Allow = true;
  if (OnUnDock)
    OnUnDock(this, Client, NewTarget, Allow);
  return Allow;
}

void TWinControl::SetTabStop(bool Value)
{
  if (FTabStop == Value)
    return;
  FTabStop = Value;
  ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy()
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  // Native controls take the focus when clicked, as the platform's do;
  // controls of our own only when they ask for it (SetFocus in MouseDown).
  if (D->NativeFocus != Qt::NoFocus)
    W->setFocusPolicy(FTabStop ? D->NativeFocus : Qt::ClickFocus);
  else
    W->setFocusPolicy(FTabStop ? Qt::TabFocus : Qt::NoFocus);
}

void TWinControl::SetFocus()
{
  // Checked before anything happens, so a refused call changes neither the form nor the focus.
  if (!CanFocus())
    throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  TCustomForm* Form = GetParentForm(this);
  QWidget* W = Handle();
  // The form hears of the new control before Qt moves the focus, so its record is up to date when
  // the focus events arrive.
  if (Form && Form != this)
    Form->ControlFocused(this);
  W->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return false;
  QWidget* F = QApplication::focusWidget();
  // The focus on an inner part counts as this control's own. The focus on a child control does
  // not, because FindControl stops at the child first.
  return F && (F == W || TWinControl::FindControl(F) == this);
}

bool TWinControl::CanFocus() const
{
  TCustomForm* Form = GetParentForm(this);
  if (Form && (!Form->Visible() || !Form->Enabled()))
    return false;
  // Each parent up to the form has to be visible and enabled, not just the control itself. The
  // form was checked above; without one, the walk runs to the topmost parent.
  for (const TControl* C = this; C && C != Form; C = C->Parent())
    if (!C->Visible() || !C->Enabled())
      return false;
  return true;
}

// Climbs from any widget to the nearest window control. Owners that are only TControl, as graphic
// ones are, are passed over, so a point on a label-like control leads to the window control that
// holds it.
TWinControl* TWinControl::FindControl(QWidget* Widget)
{
  const auto& Owners = WidgetOwners();
  for (QWidget* W = Widget; W; W = W->parentWidget()) {
    const auto It = Owners.find(W);
    if (It != Owners.end())
      if (auto* C = dynamic_cast<TWinControl*>(It->second))
        return C;
  }
  return nullptr;
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key)
{
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift)
{
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TWinControl::WMKeyDown(uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }

void TWinControl::WMChar(char16_t& Key, TShiftState) { KeyPress(Key); }

void TWinControl::WMKeyUp(uint16_t& Key, TShiftState Shift) { KeyUp(Key, Shift); }

namespace {

// A key event that types Ch and names no key (Backspace names its key: the
// native edit acts on the key, not on the character).
QKeyEvent* CharEvent(char16_t Ch)
{
  const int Key = Ch == 8 ? Qt::Key_Backspace : Qt::Key_unknown;
  return new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, QString(QChar(Ch)));
}

} // namespace

void TWinControl::PerformChar(char16_t Ch)
{
  if (QWidget* W = WidgetOrNull()) {
    // sendEvent does not take the event over, so it is freed here after it has been handled. The
    // character has gone through the handlers when this method returns.
    std::unique_ptr<QKeyEvent> E(CharEvent(Ch));
    QCoreApplication::sendEvent(W, E.get());
  }
}

void TWinControl::PostChar(char16_t Ch)
{
  // A posted event belongs to Qt's queue, which deletes it, so nothing is freed here. The
  // character arrives later, when the event loop runs.
  if (QWidget* W = WidgetOrNull())
    QCoreApplication::postEvent(W, CharEvent(Ch));
}

void TWinControl::DoEnter() { FireNotify(OnEnter, this); }

void TWinControl::DoExit() { FireNotify(OnExit, this); }
void TWinControl::CMExit() { DoExit(); }

uint32_t TWinControl::WMGetDlgCode() { return 0; }

bool TWinControl::CMWantSpecialKey(uint16_t) { return false; }

bool TWinControl::KeyIsRepeat() const { return D->KeyRepeat; }
bool TWinControl::KeyFromKeypad() const { return D->KeyKeypad; }

void TWinControl::FontChanged()
{
  TControl::FontChanged();
  // Runs over a copy, as font handlers could add or remove children. Children that do not follow
  // the parent return at once.
  for (TControl* C : std::vector<TControl*>(FControls))
    C->ParentFontChanged();
}

void TWinControl::SetCtl3D(bool Value)
{
  // Compared before the assignment, but ParentCtl3D is switched off in either case, as with a
  // colour set by hand.
  const bool Changed = FCtl3D != Value;
  FParentCtl3D = false;
  FCtl3D = Value;
  if (Changed)
    Ctl3DChanged();
}

void TWinControl::SetParentCtl3D(bool Value)
{
  if (FParentCtl3D == Value)
    return;
  FParentCtl3D = Value;
  ParentCtl3DChanged();
}

void TWinControl::ParentCtl3DChanged()
{
  auto* P = dynamic_cast<TWinControl*>(Parent());
  if (!FParentCtl3D || !P || P->FCtl3D == FCtl3D)
    return;
  // Stored directly so that ParentCtl3D stays on. Ctl3DChanged then goes on to the children, and
  // the walk ends where the value already agrees.
  FCtl3D = P->FCtl3D;
  Ctl3DChanged();
}

void TWinControl::Ctl3DChanged()
{
  for (TControl* C : std::vector<TControl*>(FControls))
    if (auto* W = dynamic_cast<TWinControl*>(C))
      W->ParentCtl3DChanged();
  Invalidate();
}

void TWinControl::SetBevelKind(TBevelKind Value)
{
  if (FBevelKind == Value)
    return;
  FBevelKind = Value;
  BevelChanged();
}

void TWinControl::SetBevelInner(TBevelCut Value)
{
  if (FBevelInner == Value)
    return;
  FBevelInner = Value;
  BevelChanged();
}

void TWinControl::SetBevelOuter(TBevelCut Value)
{
  if (FBevelOuter == Value)
    return;
  FBevelOuter = Value;
  BevelChanged();
}

void TWinControl::SetBevelEdges(TBevelEdges Value)
{
  // Drops bits that name no edge, so that two values differing only in such bits count as equal.
  Value &= AllBevelEdges;
  if (FBevelEdges == Value)
    return;
  FBevelEdges = Value;
  BevelChanged();
}

void TWinControl::SetBevelWidth(int32_t Value)
{
  Value = std::max(Value, 1);
  if (FBevelWidth == Value)
    return;
  FBevelWidth = Value;
  BevelChanged();
}

// The four numbers are the thickness at each side, not a rectangle. A width of 2 with both cuts
// and only the left and top edges gives 4, 4, 0, 0. A cut of bvSpace takes its room as well.
TRect TWinControl::BevelExtent() const
{
  if (FBevelKind == bkNone)
    return TRect{};
  const int32_t E = (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
  const auto On = [this, E](TBevelEdge Edge) { return FBevelEdges & BevelEdgeBit(Edge) ? E : 0; };
  return TRect{On(beLeft), On(beTop), On(beRight), On(beBottom)};
}

namespace {

// The shades of one cut of a bevel, top-left and bottom-right, as the
// window system's edges have them.
struct TBevelShades {
  TColor TopLeft, BottomRight;
};

TBevelShades BevelShades(TBevelCut Cut, bool Outer, TBevelKind Kind)
{
  if (Cut == bvSpace)
    return {clBtnFace, clBtnFace};
  if (Kind == bkFlat)
    return Outer ? TBevelShades{clBtnShadow, clBtnShadow} : TBevelShades{clBtnFace, clBtnFace};
  // A soft edge is lit the other way round: each cut takes the other's
  // top-left shade.
  const bool LitAsOuter = Outer != (Kind == bkSoft);
  // Only the top-left shade follows the soft kind; the bottom-right one goes by Outer alone. A
  // lowered outer cut has clBtnShadow at the top left, or cl3DDkShadow if the kind is bkSoft, and
  // clBtnHighlight at the bottom right both times.
  if (Cut == bvLowered)
    return {LitAsOuter ? clBtnShadow : cl3DDkShadow, Outer ? clBtnHighlight : cl3DLight};
  return {LitAsOuter ? cl3DLight : clBtnHighlight, Outer ? cl3DDkShadow : clBtnShadow};
}

} // namespace

// Draws the rings from the outside inwards and shrinks R along the way, so the caller is left with
// the area inside the bevel. A rectangle 100 by 50 from 0, 0, with width 2, both cuts and all
// edges, ends as 4, 4, 96, 46. The canvas brush stays changed.
void TWinControl::PaintBevel(TCanvas* Canvas, TRect& R) const
{
  if (FBevelKind == bkNone || !Canvas)
    return;
  const bool L = FBevelEdges & BevelEdgeBit(beLeft), T = FBevelEdges & BevelEdgeBit(beTop),
             Rt = FBevelEdges & BevelEdgeBit(beRight), B = FBevelEdges & BevelEdgeBit(beBottom);
  Canvas->Brush()->SetStyle(bsSolid);
  for (const bool Outer : {true, false}) {
    const TBevelCut Cut = Outer ? FBevelOuter : FBevelInner;
    if (Cut == bvNone)
      continue;
    const TBevelShades Shades = BevelShades(Cut, Outer, FBevelKind);
    // Stops as soon as no room is left, so a bevel wider than the control does not turn the
    // rectangle inside out.
    for (int32_t I = 0; I < FBevelWidth && R.Left < R.Right && R.Top < R.Bottom; ++I) {
      // Top-left first: the bottom-right shade takes the two corners
      // where the shades meet.
      Canvas->Brush()->SetColor(Shades.TopLeft);
      if (T)
        Canvas->FillRect(TRect{R.Left, R.Top, R.Right, R.Top + 1});
      if (L)
        Canvas->FillRect(TRect{R.Left, R.Top, R.Left + 1, R.Bottom});
      Canvas->Brush()->SetColor(Shades.BottomRight);
      if (B)
        Canvas->FillRect(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom});
      if (Rt)
        Canvas->FillRect(TRect{R.Right - 1, R.Top, R.Right, R.Bottom});
      // Only sides with an edge move inwards; the others stay, and the next ring runs right up to
      // them.
      R = TRect{R.Left + (L ? 1 : 0), R.Top + (T ? 1 : 0), R.Right - (Rt ? 1 : 0), R.Bottom - (B ? 1 : 0)};
    }
  }
}

void TWinControl::SetImeMode(TImeMode Value)
{
  FImeMode = Value;
  ApplyImeMode();
}

void TWinControl::ApplyImeMode(bool WidgetChose)
{
  QWidget* W = WidgetOrNull();
  if (!W)
    return;
  // The widget's own choice is kept aside while the input method is off,
  // and comes back when another mode is set.
  static const char* const Own = "fathomixImeOwn";
  // The widget has just made a new choice of its own, so the one kept from before is out of date
  // and must not come back.
  if (WidgetChose)
    W->setProperty(Own, QVariant());
  if (FImeMode == imDisable) {
    // Saved only if nothing is kept yet. A second call with imDisable would otherwise store the
    // attribute already switched off here and lose the widget's own choice.
    if (!W->property(Own).isValid())
      W->setProperty(Own, W->testAttribute(Qt::WA_InputMethodEnabled));
    W->setAttribute(Qt::WA_InputMethodEnabled, false);
  } else if (const QVariant Was = W->property(Own); Was.isValid()) {
    W->setAttribute(Qt::WA_InputMethodEnabled, Was.toBool());
    W->setProperty(Own, QVariant());
  }
}

void TWinControl::ColorChanged()
{
  TControl::ColorChanged();
  for (TControl* C : std::vector<TControl*>(FControls))
    C->ParentColorChanged();
}

void TWinControl::BiDiModeChanged()
{
  TControl::BiDiModeChanged();
  for (TControl* C : std::vector<TControl*>(FControls)) {
    C->ParentBiDiModeChanged();
    // A child that keeps its own direction is told again against the new one.
    C->ApplyLayoutDirection();
  }
}

void TWinControl::ShowHintChanged()
{
  for (TControl* C : std::vector<TControl*>(FControls))
    if (C->ParentShowHint())
      C->ParentShowHintChanged();
}

// ---- Alignment ----

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign()
{
  // Calls nest: only the outermost one lays out, once for everything that was held back. Each
  // DisableAlign needs its EnableAlign.
  if (--FAlignLevel == 0)
    Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

// Scales by the ratio of M to D, so 3 and 2 turn a width of 100 into 150. An equal ratio or a
// divisor of zero or less does nothing.
void TWinControl::ScaleBy(int32_t M, int32_t D)
{
  if (M == D || D <= 0)
    return;
  // Each windowed control holds its alignment until all inside it has its
  // new size: realigned halfway, an aligned child would take the new size
  // and then be scaled once more.
  const std::function<void(TControl*, bool)> Scale = [&Scale, M, D](TControl* C, bool Root) {
    auto* W = dynamic_cast<TWinControl*>(C);
    if (W)
      W->DisableAlign();
    // Runs at the end of this call, when the children are done. Each child has stored its anchor
    // distances against the new size of its parent by then, so the layout does not move it a
    // second time.
    const auto Realign = qScopeGuard([W] {
      if (W)
        W->EnableAlign();
    });
    auto* Form = dynamic_cast<TCustomForm*>(C);
    // The control the scaling began with keeps its place and changes only its size; a form does so
    // by its client area, leaving its frame out of the sum. Everything inside is scaled in place
    // and size.
    if (Root && Form) {
      Form->SetClientWidth(MulDiv(Form->ClientWidth(), M, D));
      Form->SetClientHeight(MulDiv(Form->ClientHeight(), M, D));
    } else if (Root) {
      C->SetBounds(C->Left(), C->Top(), MulDiv(C->Width(), M, D), MulDiv(C->Height(), M, D));
    } else {
      C->SetBounds(MulDiv(C->Left(), M, D), MulDiv(C->Top(), M, D), MulDiv(C->Width(), M, D),
                   MulDiv(C->Height(), M, D));
    }
    // A font taken from the parent has already changed with the parent's. Scaling it here too
    // would apply the ratio twice.
    if (!C->ParentFont())
      C->Font()->SetHeight(MulDiv(C->Font()->Height(), M, D));
    if (W)
      for (TControl* Child : std::vector<TControl*>(W->FControls))
        Scale(Child, false);
    C->ChangeScale(M, D, false);
  };
  Scale(this, true);
}

// Lays out the aligned children first and moves the anchored ones after. AControl is the one that
// caused it and goes first among equals; null stands for no one in particular.
void TWinControl::AlignControl(TControl* AControl)
{
  if (FAlignLevel > 0)
    return;
  TRect R = ClientRect();
  AdjustClientRect(R);
  // Each SetBounds below asks the parent for a new layout again. The raised level makes those
  // calls return at once, and the guard lowers it even after an exception.
  ++FAlignLevel;
  const auto Done = qScopeGuard([this] { --FAlignLevel; });
  AlignControls(AControl, R);
  for (TControl* C : std::vector<TControl*>(FControls))
    C->FollowAnchors();
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect)
{
  // Each side takes its controls in the order they lie from that side
  // outwards, the control just moved or aligned first among equals; the
  // client control gets what is left.
  const auto Key = [](const TControl* C) -> int32_t {
    // A smaller key is placed earlier. Bottom and right edges are negated, so the lowest and the
    // rightmost control come first and sit at the outer edge.
    switch (C->Align()) {
    case alTop:
      return C->Top();
    case alBottom:
      return -(C->Top() + C->Height());
    case alLeft:
      return C->Left();
    case alRight:
      return -(C->Left() + C->Width());
    default:
      return 0;
    }
  };
  // The order of the sides decides who gets the corners. In an area 300 by 200, a top control 30
  // high takes the full 300, a left one 50 wide then gets a height of 170, and the client control
  // gets 250 by 170. A control with alCustom is in no group and is not placed.
  for (const TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> Group;
    if (AControl && AControl->Align() == A && AControl->Visible() && AControl->Parent() == this)
      Group.push_back(AControl);
    for (TControl* C : FControls)
      if (C != AControl && C->Align() == A && C->Visible())
        Group.push_back(C);
    // A stable sort keeps equal keys in the order they were collected, which is what puts AControl
    // ahead of a sibling at the same position.
    std::stable_sort(Group.begin(), Group.end(), [&](TControl* X, TControl* Y) { return Key(X) < Key(Y); });
    for (TControl* C : Group) {
      switch (A) {
      case alTop:
        C->SetBounds(Rect.Left, Rect.Top, Rect.Width(), C->Height());
        // The height is read again after SetBounds, as the control's limits may have changed it.
        // The cut at the bottom keeps the remaining area from turning negative when the strips
        // need more than there is.
        Rect.Top = std::min(Rect.Bottom, Rect.Top + C->Height());
        break;
      case alBottom:
        C->SetBounds(Rect.Left, Rect.Bottom - C->Height(), Rect.Width(), C->Height());
        Rect.Bottom = std::max(Rect.Top, Rect.Bottom - C->Height());
        break;
      case alLeft:
        C->SetBounds(Rect.Left, Rect.Top, C->Width(), Rect.Height());
        Rect.Left = std::min(Rect.Right, Rect.Left + C->Width());
        break;
      case alRight:
        C->SetBounds(Rect.Right - C->Width(), Rect.Top, C->Width(), Rect.Height());
        Rect.Right = std::max(Rect.Left, Rect.Right - C->Width());
        break;
      default:
        // The area is not reduced here, so several client controls all get the same one and lie on
        // top of each other.
        C->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
        break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// TCustomControl / TGraphicControl

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) { SetPaintsItself(true); }

TCustomControl::~TCustomControl() = default;

String TCustomControl::ClassName() const { return QStringLiteral("TCustomControl"); }

void TCustomControl::Paint() { FireNotify(OnPaint, this); }

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) { SetPaintsItself(true); }

TGraphicControl::~TGraphicControl() = default;

String TGraphicControl::ClassName() const { return QStringLiteral("TGraphicControl"); }

void TGraphicControl::Paint() { FireNotify(OnPaint, this); }

// ---------------------------------------------------------------------------

String GetShortHint(const String& Hint)
{
  // A hint can hold two texts with a bar between them. Of "Save|Saves the file" this gives "Save";
  // without a bar the whole text serves as both the short and the long one.
  const qsizetype I = Hint.indexOf(QLatin1Char('|'));
  return I < 0 ? Hint : Hint.left(I);
}

String GetLongHint(const String& Hint)
{
  // Gives "Saves the file" for the example above. Only the first bar divides, so later ones stay
  // part of the long text.
  const qsizetype I = Hint.indexOf(QLatin1Char('|'));
  return I < 0 ? Hint : Hint.mid(I + 1);
}

TPoint MouseCursorPos()
{
  const QPoint P = QCursor::pos();
  return TPoint{P.x(), P.y()};
}

TWinControl* FindVCLWindow(const TPoint& Pos)
{
  // Null if no widget of this application lies there, or if none of its parents belongs to a
  // window control.
  QWidget* Under = QApplication::widgetAt(Pos.X, Pos.Y);
  return Under ? TWinControl::FindControl(Under) : nullptr;
}

void ReleaseMouseCapture()
{
  QWidget* Grabber = QWidget::mouseGrabber();
  if (!Grabber)
    return;
  const auto& Owners = WidgetOwners();
  // Going through the control also clears its Pressed and Grabbed flags, which releasing the
  // widget alone would leave set.
  if (const auto It = Owners.find(Grabber); It != Owners.end())
    It->second->SetMouseCapture(false);
  // Still true if the grabbing widget belongs to no control, or if the control did not make the
  // grab itself.
  if (QWidget::mouseGrabber() == Grabber)
    Grabber->releaseMouse();
}

// ---- Published properties: forms stream the bounds, colour, font and state
// of every control.

namespace {

const TEnumInfo AlignInfo("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
const TEnumInfo DragModeInfo("TDragMode", {"dmManual", "dmAutomatic"});

using C = TControl;
// Nothing reads this reference. Initialising it runs PublishClass when the program starts, and
// that is its purpose; maybe_unused keeps the compiler from warning. The other class entries below
// work the same way.
[[maybe_unused]] const TClassInfo& ControlClass =
    PublishClass<C>("TControl", "TComponent",
                    {
                        PropInt("Left", &C::Left, &C::SetLeft),
                        PropInt("Top", &C::Top, &C::SetTop),
                        PropInt("Width", &C::Width, &C::SetWidth),
                        PropInt("Height", &C::Height, &C::SetHeight),
                        PropEnum("Align", &C::Align, &C::SetAlign, AlignInfo, alNone),
                        PropColor("Color", &C::Color, &C::SetColor).Stored(&C::IsColorStored),
                        PropInt("Cursor", &C::Cursor, &C::SetCursor, crDefault),
                        PropEnum("DragMode", &C::DragMode, &C::SetDragMode, DragModeInfo, dmManual),
                        PropBool("Enabled", &C::Enabled, &C::SetEnabled, true),
                        PropObj("Font", &C::Font, &C::SetFont).Stored(&C::IsFontStored),
                        PropStr("Hint", &C::Hint, &C::SetHint),
                        PropBool("ParentColor", &C::ParentColor, &C::SetParentColor, true),
                        PropBool("ParentFont", &C::ParentFont, &C::SetParentFont, true),
                        PropBool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true),
                        PropBool("ShowHint", &C::ShowHint, &C::SetShowHint, false),
                        PropBool("Visible", &C::Visible, &C::SetVisible, true),
                        PropEvent("OnClick", &C::OnClick),
                        PropEvent("OnDblClick", &C::OnDblClick),
                        PropEvent("OnEndDrag", &C::OnEndDrag),
                        PropEvent("OnMouseDown", &C::OnMouseDown),
                        PropEvent("OnMouseMove", &C::OnMouseMove),
                        PropEvent("OnMouseUp", &C::OnMouseUp),
                        PropEvent("OnResize", &C::OnResize),
                        PropEvent("OnStartDrag", &C::OnStartDrag),
                    });

const TEnumInfo InteractiveGestureInfo("TInteractiveGesture",
                                       {"igZoom", "igPan", "igRotate", "igTwoFingerTap", "igPressAndTap"});
[[maybe_unused]] const TClassInfo& TouchManagerClass = PublishClass<TTouchManager>(
    "TTouchManager", "TPersistent",
    {
        PropSet("InteractiveGestures", &TTouchManager::InteractiveGestures, &TTouchManager::SetInteractiveGestures,
                InteractiveGestureInfo, GestureBit(igPan) | GestureBit(igPressAndTap)),
    });

using SC = TSizeConstraints;
[[maybe_unused]] const TClassInfo& SizeConstraintsClass =
    PublishClass<SC>("TSizeConstraints", "TPersistent",
                     {
                         PropInt("MaxHeight", &SC::MaxHeight, &SC::SetMaxHeight, 0),
                         PropInt("MaxWidth", &SC::MaxWidth, &SC::SetMaxWidth, 0),
                         PropInt("MinHeight", &SC::MinHeight, &SC::SetMinHeight, 0),
                         PropInt("MinWidth", &SC::MinWidth, &SC::SetMinWidth, 0),
                     });

using W = TWinControl;
// Adds only what window controls have beyond TControl, which is named here as the parent class.
[[maybe_unused]] const TClassInfo& WinControlClass =
    PublishClass<W>("TWinControl", "TControl",
                    {
                        PropBool("TabStop", &W::TabStop, &W::SetTabStop, false),
                        PropEvent("OnEnter", &W::OnEnter),
                        PropEvent("OnExit", &W::OnExit),
                        PropEvent("OnKeyDown", &W::OnKeyDown),
                        PropEvent("OnKeyPress", &W::OnKeyPress),
                        PropEvent("OnKeyUp", &W::OnKeyUp),
                    });

[[maybe_unused]] const TClassInfo& CustomControlClass =
    PublishClass<TCustomControl>("TCustomControl", "TWinControl", {PropEvent("OnPaint", &TCustomControl::OnPaint)});

} // namespace
