/*
 * A bar of nine small buttons for moving through and editing what a chart panel shows. Glyphs are
 * painted in code and registered as bitmap resources at static initialisation, and the bar later
 * loads them by name. A press on a button first tells the bar, which moves its focus mark, and
 * holding the press repeats the click from a timer. Clicks, repeats and the space key go through
 * BtnClick to OnButtonClicked. The bar listens to one panel at a time, and its size changes run
 * through SetSize, which shares the width among the visible buttons, with FSizing keeping that
 * from re-entering itself.
 */
#include "ZuzNavigator.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "platform/Canvas.h"
#include "platform/ControlTypeInfo.h"
#include "platform/Bitmap.h"
#include "platform/Published.h"
#include "platform/Resources.h"
#include "platform/Timer.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygon>

namespace {

// Indexed by TZuzNavigateBtn, so the order must follow the enum. The words are also the tails of
// the resource names.
const char* const NavButtonWord[ZuzNavButtonCount] = {"First",  "Prior", "Next", "Last",  "Insert",
                                                      "Delete", "Edit",  "Post", "Cancel"};

// One look of a glyph, drawn in Ink into a Width x 13 cell at X0.
void DrawNavShape(QPainter& P, TZuzNavigateBtn Index, int X0, int Width, const QColor& Ink)
{
  // One painter draws several looks in different inks, and the post and cancel shapes change its
  // pen, so pen and brush are set afresh on each call. The filled shapes need NoPen, since an
  // outline would make each rectangle a pixel wider and higher.
  P.setPen(Qt::NoPen);
  P.setBrush(Ink);
  // With X0 0 and Width 14, Mid is 7: the bar of nbFirst fills columns 2 and 3 and its triangle
  // runs from column 4 to 10.
  const int Mid = X0 + Width / 2;
  // Tip and Base are columns. A Tip left of Base points left, otherwise right, and the tip lies on
  // row 6, the middle of the 13.
  auto Triangle = [&](int Tip, int Base) {
    P.drawPolygon(QPolygon({QPoint(Tip, 6), QPoint(Base, 1), QPoint(Base, 11)}));
  };
  switch (Index) {
  case nbFirst:
    P.drawRect(Mid - 5, 1, 2, 11);
    Triangle(Mid - 3, Mid + 3);
    break;
  case nbPrior:
    Triangle(Mid - 3, Mid + 3);
    break;
  case nbNext:
    Triangle(Mid + 3, Mid - 3);
    break;
  case nbLast:
    Triangle(Mid + 3, Mid - 3);
    P.drawRect(Mid + 4, 1, 2, 11);
    break;
  case nbInsert:
    P.drawRect(Mid - 5, 5, 11, 3);
    P.drawRect(Mid - 1, 1, 3, 11);
    break;
  case nbDelete:
    P.drawRect(Mid - 5, 5, 11, 3);
    break;
  case nbEdit:
    P.drawPolygon(QPolygon(
        {QPoint(Mid - 5, 11), QPoint(Mid - 4, 8), QPoint(Mid + 3, 1), QPoint(Mid + 5, 3), QPoint(Mid - 2, 10)}));
    break;
  case nbPost:
    P.setPen(QPen(Ink, 2));
    P.setBrush(Qt::NoBrush);
    P.drawPolyline(QPolygon({QPoint(Mid - 5, 6), QPoint(Mid - 1, 10), QPoint(Mid + 5, 2)}));
    break;
  case nbCancel:
    P.setPen(QPen(Ink, 2));
    P.drawLine(Mid - 4, 2, Mid + 4, 10);
    P.drawLine(Mid + 4, 2, Mid - 4, 10);
    break;
  }
}

// A bitmap file of the glyph: the library's bitmaps are found by name as
// bitmap resources.
QByteArray NavGlyphBmp(TZuzNavigateBtn Index)
{
  const QImage Image = ZuzNavGlyph(Index);
  QByteArray Data;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::WriteOnly);
  Image.save(&Buffer, "BMP");
  return Data;
}

// The index is a template argument so that each button gets a maker of its own that takes no
// parameters.
template <int I>
QByteArray NavGlyphResource()
{
  return NavGlyphBmp(static_cast<TZuzNavigateBtn>(I));
}

// Registration and InitButtons both build the name here, so they cannot drift apart: 0 gives
// ZuzNav_First.
String NavResourceName(int I) { return QStringLiteral("ZuzNav_") + QString::fromLatin1(NavButtonWord[I]); }

// The glyphs are resources of the program, as the bar finds them by name.
[[maybe_unused]] const bool NavGlyphsRegistered = [] {
  const TResourceMaker Makers[ZuzNavButtonCount] = {NavGlyphResource<0>, NavGlyphResource<1>, NavGlyphResource<2>,
                                                    NavGlyphResource<3>, NavGlyphResource<4>, NavGlyphResource<5>,
                                                    NavGlyphResource<6>, NavGlyphResource<7>, NavGlyphResource<8>};
  for (int I = 0; I < ZuzNavButtonCount; ++I)
    RegisterResource(RT_BITMAP, NavResourceName(I), Makers[I]);
  // The value itself says nothing: initialising the constant is what runs the registration.
  return true;
}();

using N = TCustomZuzNavigator;
[[maybe_unused]] const TClassInfo& ZuzNavigatorClass = PublishClass<TCustomZuzNavigator>(
    "TCustomZuzNavigator", "TCustomPanelNoCaption",
    {
        PropObj("Panel", &TCustomZuzNavigator::Panel, &TCustomZuzNavigator::SetPanel),
        PropEvent("OnButtonClicked", &TCustomZuzNavigator::OnButtonClicked),
        // The panel's usual ones; a bar has no bevels of its own.
        PropSet("Anchors", &N::Anchors, &N::SetAnchors, AnchorsInfo, AnchorBit(akLeft) | AnchorBit(akTop)),
        PropEnum("BevelOuter", &N::BevelOuter, &N::SetBevelOuter, BevelCutInfo, bvNone),
        PropEnum("BorderStyle", &N::BorderStyle, &N::SetBorderStyle, BorderStyleInfo, bsNone),
        PropObj("Constraints", &N::Constraints, &N::SetConstraints),
        PropBool("DockSite", &N::DockSite, &N::SetDockSite, false),
        PropInt("DragCursor", &N::DragCursor, &N::SetDragCursor, crDrag),
        PropEnum("DragKind", &N::DragKind, &N::SetDragKind, DragKindInfo, dkDrag),
        PropBool("Locked", &N::Locked, &N::SetLocked, false),
        PropObj("PopupMenu", &N::PopupMenu, &N::SetPopupMenu),
        PropInt("TabOrder", &N::TabOrder, &N::SetTabOrder, -1),
        PropBool("UseDockManager", &N::UseDockManager, &N::SetUseDockManager, false),
        PropEvent("OnCanResize", &N::OnCanResize),
        PropEvent("OnConstrainedResize", &N::OnConstrainedResize),
        PropEvent("OnContextPopup", &N::OnContextPopup),
        PropEvent("OnDockDrop", &N::OnDockDrop),
        PropEvent("OnDockOver", &N::OnDockOver),
        PropEvent("OnDragDrop", &N::OnDragDrop),
        PropEvent("OnDragOver", &N::OnDragOver),
        PropEvent("OnEndDock", &N::OnEndDock),
        PropEvent("OnGetSiteInfo", &N::OnGetSiteInfo),
        PropEvent("OnMouseEnter", &N::OnMouseEnter),
        PropEvent("OnMouseLeave", &N::OnMouseLeave),
        PropEvent("OnStartDock", &N::OnStartDock),
        PropEvent("OnUnDock", &N::OnUnDock),
    });

} // namespace

QImage ZuzNavGlyph(TZuzNavigateBtn Index)
{
  // Width of one look. Prior and next are a lone triangle and fit in 10, which makes a bitmap 20
  // wide; the others need 14, which makes 28. Both halves must be equally wide, as InitButtons
  // declares two glyphs per bitmap.
  const int Half = (Index == nbPrior || Index == nbNext) ? 10 : 14;
  QImage Image(2 * Half, 13, QImage::Format_RGB32);
  // A bitmap has no alpha: the button leaves out the colour of the
  // bottom-left pixel, which no look uses.
  Image.fill(QColor(128, 128, 0));
  QPainter P(&Image);
  // Smoothed edges would blend with the background into colours that are no longer left out as
  // transparent.
  P.setRenderHint(QPainter::Antialiasing, false);
  DrawNavShape(P, Index, 0, Half, QColor(0, 0, 0));
  // The disabled look: a white emboss under the grey shape.
  DrawNavShape(P, Index, Half + 1, Half, QColor(255, 255, 255));
  // Drawn after the white shape and one pixel to its left, so white stays visible only along the
  // right-hand edges.
  DrawNavShape(P, Index, Half, Half, QColor(128, 128, 128));
  return Image;
}

// ---- TZuzNavButton ---------------------------------------------------------------

TZuzNavButton::TZuzNavButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TZuzNavButton::~TZuzNavButton() = default;

String TZuzNavButton::ClassName() const { return QStringLiteral("TZuzNavButton"); }

void TZuzNavButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (!Enabled())
    return;
  // Any button takes the focus mark; only a left press repeats.
  if (auto* Bar = dynamic_cast<TCustomZuzNavigator*>(Owner()))
    Bar->BtnMouseDown(this);
  if (Button != mbLeft)
    return;
  // Made on the first left press, owned by the button and used again for later presses.
  if (!FRepeatTimer)
    FRepeatTimer = new TTimer(this);
  FRepeatTimer->OnTimer = [this](TObject* Sender) { RepeatTick(Sender); };
  // Set on every press, because RepeatTick leaves the interval at 100. A button held for 650 ms
  // repeats at about 400, 500 and 600 ms.
  FRepeatTimer->SetInterval(400);
  FRepeatTimer->SetEnabled(true);
}

void TZuzNavButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  // There is no timer until the first left press on the enabled button.
  if (FRepeatTimer)
    FRepeatTimer->SetEnabled(false);
}

void TZuzNavButton::RepeatTick(TObject*)
{
  FRepeatTimer->SetInterval(100);
  // Dragged off the button the press shows up and the button waits; it
  // acts again once the pointer is back on it, and never after the mouse
  // went to another control (a dialog the action opened).
  if (State() != bsDown || !MouseCapture() || !Enabled())
    return;
  // A failing action ends the repeat before the exception goes on; otherwise the timer would run
  // it again 100 ms later.
  try {
    Click();
  } catch (...) {
    FRepeatTimer->SetEnabled(false);
    throw;
  }
}

void TZuzNavButton::Paint()
{
  TSpeedButton::Paint();
  auto* Bar = dynamic_cast<TCustomZuzNavigator*>(Owner());
  // The bar holds the keyboard focus, not the button, so the mark needs both the bar's focus and
  // this button's index. The bar therefore has to invalidate buttons whenever either changes.
  if (Bar && Bar->Focused() && Bar->FocusedButton == FIndex) {
    TRect R(3, 3, Width() - 3, Height() - 3);
    if (State() == bsDown)
      R = TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    Canvas()->DrawFocusRect(R);
  }
}

// ---- TCustomZuzNavigator ---------------------------------------------------------

TCustomZuzNavigator::TCustomZuzNavigator(TComponent* AOwner)
    : TCustomPanelNoCaption(AOwner), FHints(std::make_unique<TStringList>())
{
  // Its buttons are its own: no other control goes onto the bar.
  SetControlStyle(ControlStyle() & ~csAcceptsControls);
  // A change to the hint list reaches the buttons at once. InitHints checks for null buttons, so
  // it may run before they exist.
  FHints->OnChange = [this](TObject*) { InitHints(); };
  InitButtons();
  InitHints();
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  SetTabStop(false);
  // Must come after InitButtons, as SetSize does nothing without buttons. With four visible and no
  // alignment, 241 gives 60 each and the bar becomes 240 wide.
  SetBounds(Left(), Top(), 241, 25);
}

// Takes the bar off the panel's listener list, so that the panel does not call a freed bar.
TCustomZuzNavigator::~TCustomZuzNavigator() { SetPanel(nullptr); }

String TCustomZuzNavigator::ClassName() const { return QStringLiteral("TCustomZuzNavigator"); }

void TCustomZuzNavigator::InitButtons()
{
  MinBtnSize = TPoint(20, 18);
  for (int I = 0; I < ZuzNavButtonCount; ++I) {
    // The bar must be the owner: the button finds it through Owner() to report presses and to
    // paint the focus mark.
    auto* B = new TZuzNavButton(this);
    B->SetParent(this);
    B->SetFlat(true);
    B->FIndex = static_cast<TZuzNavigateBtn>(I);
    B->SetVisible(true);
    B->SetEnabled(false);
    B->SetBounds(I * MinBtnSize.X, 0, MinBtnSize.X, MinBtnSize.Y);
    // The normal and the disabled look side by side.
    TBitmap Glyph;
    if (ZuzLoadBitmap(&Glyph, NavResourceName(I)))
      B->SetGlyph(&Glyph);
    B->SetNumGlyphs(2);
    B->OnClick = [this, I](TObject*) { BtnClick(static_cast<TZuzNavigateBtn>(I)); };
    Buttons[I] = B;
  }
  // Insert to Cancel start hidden, leaving the four movement buttons.
  for (int I = nbInsert; I <= nbCancel; ++I)
    Buttons[I]->SetVisible(false);
}

// Puts the default on every button first, then the non-empty lines of FHints over it. An empty or
// absent line thus falls back to the default, also after a custom hint is removed, and lines
// beyond the ninth are ignored.
void TCustomZuzNavigator::InitHints()
{
  if (!FDefHints)
    FDefHints = std::make_unique<TStringList>();
  const String Defaults[ZuzNavButtonCount] = {ZuzMsg_First,  ZuzMsg_Prior, ZuzMsg_Next, ZuzMsg_Last,  ZuzMsg_Insert,
                                              ZuzMsg_Delete, ZuzMsg_Edit,  ZuzMsg_Post, ZuzMsg_Cancel};
  FDefHints->Clear();
  for (int I = 0; I < ZuzNavButtonCount; ++I) {
    FDefHints->Add(Defaults[I]);
    if (Buttons[I])
      Buttons[I]->SetHint(Defaults[I]);
  }
  for (int I = 0; I < std::min<int>(FHints->Count(), ZuzNavButtonCount); ++I)
    if (!FHints->Strings(I).isEmpty() && Buttons[I])
      Buttons[I]->SetHint(FHints->Strings(I));
}

void TCustomZuzNavigator::BtnClick(TZuzNavigateBtn Index)
{
  // The button states are refreshed before the handler runs, not after it.
  EnableButtons();
  if (OnButtonClicked)
    OnButtonClicked(Index);
}

void TCustomZuzNavigator::SetPanel(TCustomZuzPanel* Value)
{
  // Setting the same panel again must not register the bar twice.
  if (FPanel == Value)
    return;
  // A panel being freed tells the bar from its last destructor: its
  // listener list is gone already and goes with it, so nothing calls in.
  if (FPanel && (FPanel->ComponentState() & csDestroying) == 0) {
    FPanel->RemoveFreeNotification(this);
    FPanel->RemoveListener(this);
  }
  FPanel = Value;
  if (FPanel) {
    // Brings opRemove to Notification when the panel is freed, which clears FPanel before it
    // dangles.
    FPanel->FreeNotification(this);
    FPanel->AddListener(this);
  }
  EnableButtons();
}

void TCustomZuzNavigator::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomPanelNoCaption::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPanel)
    SetPanel(nullptr);
}

void TCustomZuzNavigator::Loaded()
{
  TCustomPanelNoCaption::Loaded();
  // SetSize does nothing while loading, so the layout waits for the inherited Loaded to end that
  // state.
  Relayout();
  InitHints();
  EnableButtons();
}

void TCustomZuzNavigator::SetEnabled(bool Value)
{
  TCustomPanelNoCaption::SetEnabled(Value);
  if (!(ComponentState() & csLoading))
    EnableButtons();
}

// Corrects W and H in place to a size the buttons fit and lays the buttons out for it. The caller
// applies the result to the bar.
void TCustomZuzNavigator::SetSize(int32_t& W, int32_t& H)
{
  // nbCancel is the last button made, so a null there means InitButtons is still running.
  if ((ComponentState() & csLoading) || !Buttons[nbCancel])
    return;
  int32_t Count = 0;
  for (auto* B : Buttons)
    Count += B->Visible() ? 1 : 0;
  // Keeps the division below valid when every button is hidden.
  Count = std::max(Count, 1);
  W = std::max(W, Count * MinBtnSize.X);
  H = std::max(H, MinBtnSize.Y);
  const int32_t BtnHeight = BorderStyle() == bsSingle ? H - 4 : H;
  ButtonWidth = W / Count;
  if (Align() == alNone)
    W = ButtonWidth * Count;
  // Pixels left over, which only an aligned bar can have, as otherwise W was just cut to a
  // multiple of Count.
  const int32_t Space = W - ButtonWidth * Count;
  // Spreads the left-over pixels evenly, one to a button. For W 243 and four buttons, Space is 3
  // and Centre starts at 2, then goes to 3, 0, 1 and 2; it wraps at the first, third and fourth,
  // so these are 61 wide and the second 60.
  int32_t Centre = Count / 2;
  int32_t X = 0;
  for (auto* B : Buttons) {
    if (B->Visible()) {
      int32_t Extra = 0;
      if (Space != 0) {
        Centre -= Space;
        if (Centre < 0) {
          Centre += Count;
          Extra = 1;
        }
      }
      B->SetBounds(X, 0, ButtonWidth + Extra, BtnHeight);
      X += ButtonWidth + Extra;
    } else {
      B->SetBounds(Width() + 1, 0, ButtonWidth, H);
    }
  }
}

void TCustomZuzNavigator::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  // While a layout is under way the bounds pass through as given, so that SetSize does not call
  // itself.
  if (!FSizing) {
    FSizing = true;
    SetSize(AWidth, AHeight);
    FSizing = false;
  }
  TCustomPanelNoCaption::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// The bounds stay the same, but passing them through SetBounds divides the width again.
void TCustomZuzNavigator::Relayout() { SetBounds(Left(), Top(), Width(), Height()); }

void TCustomZuzNavigator::SetBorderStyle(TBorderStyle Value)
{
  if (Value == BorderStyle())
    return;
  TCustomPanelNoCaption::SetBorderStyle(Value);
  // A single border takes 4 pixels off the button height, so the buttons must be laid out again.
  CheckSize();
}

void TCustomZuzNavigator::Resize()
{
  TCustomPanelNoCaption::Resize();
  CheckSize();
}

void TCustomZuzNavigator::CheckSize()
{
  if (FSizing)
    return;
  int32_t W = Width(), H = Height();
  FSizing = true;
  SetSize(W, H);
  FSizing = false;
  // Bounds are set only on a difference. SetSize leaves a corrected size as it is, so the round
  // through Resize comes to an end.
  if (W != Width() || H != Height())
    SetBounds(Left(), Top(), W, H);
}

void TCustomZuzNavigator::BtnMouseDown(TZuzNavButton* Button)
{
  const TZuzNavigateBtn Old = FocusedButton;
  // Set before SetFocus, because DoEnter repaints whichever button this names. Without TabStop the
  // mark still moves, but the bar does not take the focus.
  FocusedButton = Button->FIndex;
  if (TabStop() && !Focused() && CanFocus()) {
    SetFocus();
    if (!Focused())
      return;
  } else if (TabStop() && Focused() && Old != FocusedButton) {
    Buttons[Old]->Invalidate();
    Buttons[FocusedButton]->Invalidate();
  }
}

void TCustomZuzNavigator::KeyDown(uint16_t& Key, TShiftState Shift)
{
  const TZuzNavigateBtn Old = FocusedButton;
  switch (Key) {
  case VK_SPACE:
    if (Buttons[FocusedButton]->Enabled())
      Buttons[FocusedButton]->Click();
    break;
  case VK_RIGHT: {
    int I = FocusedButton;
    do
      ++I;
    while (I < nbCancel && !Buttons[I]->Visible());
    // From nbCancel the loop steps to 9 before it tests, and the minimum brings that back to 8.
    FocusedButton = static_cast<TZuzNavigateBtn>(std::min<int>(I, nbCancel));
    break;
  }
  case VK_LEFT: {
    int I = FocusedButton;
    if (I > nbFirst) {
      do
        --I;
      while (I > nbFirst && !Buttons[I]->Visible());
    }
    FocusedButton = static_cast<TZuzNavigateBtn>(I);
    break;
  }
  default:
    TCustomPanelNoCaption::KeyDown(Key, Shift);
    return;
  }
  if (Old != FocusedButton) {
    Buttons[Old]->Invalidate();
    Buttons[FocusedButton]->Invalidate();
  }
}

void TCustomZuzNavigator::DoEnter()
{
  TCustomPanelNoCaption::DoEnter();
  // The focus rectangle depends on the bar's focus, so the marked button is repainted here and in
  // DoExit.
  Buttons[FocusedButton]->Invalidate();
}

void TCustomZuzNavigator::DoExit()
{
  TCustomPanelNoCaption::DoExit();
  Buttons[FocusedButton]->Invalidate();
}

// Asks for the arrow keys, which a dialog would otherwise use to move between controls, so that
// KeyDown gets them.
uint32_t TCustomZuzNavigator::WMGetDlgCode() { return DLGC_WANTARROWS; }
