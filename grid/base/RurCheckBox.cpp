/*
 * Runs and paints a check box whose look comes from one state value plus pressed, hot and focused
 * flags. The mouse and key handlers set these flags and ask for a repaint, and Paint turns them
 * into a themed or a classic box. Mouse release, Space release and the caption's accelerator all
 * end in Toggle, which sets the state through SetChecked and SetState. On the first two the
 * inherited Click follows the toggle, so a click handler reads the new state.
 */
#include "grid/base/RurCheckBox.h"

#include "grid/base/DesktopHooks.h"
#include "grid/base/rurutil.h"
#include "platform/Canvas.h"
#include "platform/ControlTypeInfo.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "platform/VirtualKeys.h"

#include <QImage>
#include <QWidget>

namespace {

const TEnumInfo CheckBoxSideInfo("TLeftRight", {"taLeftJustify", "taRightJustify"});
const TEnumInfo CheckBoxLayoutInfo("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
const TEnumInfo RurCheckBoxStateInfo("TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"});

using CB = TRurCheckBox;
// The reference is here for its initialiser, which publishes the class during static
// initialisation. The enum tables must stay above it, since objects in one source file are
// initialised in the order they are defined.
[[maybe_unused]] const TClassInfo& RurCheckBoxClass = PublishClass<CB>(
    "TRurCheckBox", "TCustomControl",
    {
        PropEnum("Alignment", &CB::Alignment, &CB::SetAlignment, CheckBoxSideInfo),
        PropEnum("ButtonVertAlign", &CB::ButtonVertAlign, &CB::SetButtonVertAlign, CheckBoxLayoutInfo, tlTop),
        PropStr("Caption", &CB::Caption, &CB::SetCaption),
        PropBool("Checked", &CB::Checked, &CB::SetChecked, false),
        PropBool("Ellipsis", &CB::Ellipsis, &CB::SetEllipsis, false),
        PropBool("ReadOnly", &CB::ReadOnly, &CB::SetReadOnly, false),
        PropBool("ReturnIsTab", &CB::ReturnIsTab, &CB::SetReturnIsTab),
        PropEnum("State", &CB::State, &CB::SetState, RurCheckBoxStateInfo, cbUnchecked),
        PropBool("Transparent", &CB::Transparent, &CB::SetTransparent, false),
        PropObj("Action", &CB::Action, &CB::SetAction),
        PropSet("Anchors", &CB::Anchors, &CB::SetAnchors, AnchorsInfo, AnchorBit(akLeft) | AnchorBit(akTop)),
        PropObj("Constraints", &CB::Constraints, &CB::SetConstraints),
        PropInt("DragCursor", &CB::DragCursor, &CB::SetDragCursor, crDrag),
        PropEnum("DragKind", &CB::DragKind, &CB::SetDragKind, DragKindInfo, dkDrag),
        PropObj("PopupMenu", &CB::PopupMenu, &CB::SetPopupMenu),
        PropInt("TabOrder", &CB::TabOrder, &CB::SetTabOrder, -1),
        PropEvent("OnDragDrop", &CB::OnDragDrop),
        PropEvent("OnDragOver", &CB::OnDragOver),
    });

} // namespace

TRurCheckBox::TRurCheckBox(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetBounds(0, 0, 98, 20);
  SetCaption(QStringLiteral("TRurCheckBox"));
  SetColor(clWindow);
  SetTabStop(false);
  // The box clicks itself, after toggling.
  SetControlStyle(ControlStyle() & ~csClickEvents);
}

TRurCheckBox::~TRurCheckBox() = default;

String TRurCheckBox::ClassName() const { return QStringLiteral("TRurCheckBox"); }

// A grayed box reads as not checked, yet false still changes it, from cbGrayed to cbUnchecked.
void TRurCheckBox::SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }

void TRurCheckBox::SetState(TCheckBoxState Value)
{
  // An unchanged value causes no repaint. ReadOnly is not tested here, so code can still set the
  // state of a read-only box.
  if (FState == Value)
    return;
  FState = Value;
  Invalidate();
}

void TRurCheckBox::Toggle()
{
  if (FReadOnly)
    return;
  SetChecked(!Checked());
}

void TRurCheckBox::SetAlignment(TAlignment Value)
{
  FAlignment = Value;
  Invalidate();
}

void TRurCheckBox::SetButtonVertAlign(TTextLayout Value)
{
  FButtonVertAlign = Value;
  Invalidate();
}

void TRurCheckBox::SetEllipsis(bool Value)
{
  FEllipsis = Value;
  Invalidate();
}

void TRurCheckBox::SetTransparent(bool Value)
{
  FTransparent = Value;
  Invalidate();
}

// In a 98 x 20 client area a right-hand box spans 83 to 97 across; tlTop and tlCenter both give a
// top of 4 (20 / 2 - 6) and tlBottom gives 6.
TRect TRurCheckBox::BoxRect() const
{
  const int32_t X = FAlignment == taRightJustify ? ClientWidth() - 15 : 0;
  int32_t Y = 4;
  if (FButtonVertAlign == tlCenter)
    Y = ClientHeight() / 2 - 6;
  else if (FButtonVertAlign == tlBottom)
    Y = ClientHeight() - 14;
  return TRect{X, Y, X + 14, Y + 14};
}

void TRurCheckBox::PaintParentGround()
{
  QWidget* W = WidgetOrNull();
  QWidget* Under = W ? W->parentWidget() : nullptr;
  if (!Under || !Parent())
    return;
  // The parent erases and paints the part the box covers; its other
  // children do not show.
  QImage Ground(Width(), Height(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before the parent draws over it.
  Ground.fill(ToQColor(Parent()->Color()));
  // The region is the box's own area in the parent's coordinates. Leaving out DrawChildren also
  // keeps the parent from painting this box, which would enter Paint again from here.
  Under->render(&Ground, QPoint(), QRegion(W->geometry()), QWidget::DrawWindowBackground);
  Canvas()->StretchDrawImage(TRect{0, 0, Width(), Height()}, &Ground);
}

void TRurCheckBox::Paint()
{
  TCanvas* C = Canvas();
  if (FTransparent && Parent()) {
    PaintParentGround();
  } else {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
  }
  const HTHEME Theme = DoThemeDrawing() ? OpenThemeData(QStringLiteral("button")) : 0;
  if (Theme) {
    // Unchecked 1-4, checked 5-8, mixed 9-12: normal, hot, pressed,
    // disabled.
    const int32_t Mark = FState == cbChecked ? 4 : FState == cbGrayed ? 8 : 0;
    // Disabled wins over pressed, and pressed over hot. A checked, disabled box gives 4 + 4 = 8; a
    // grayed, hot one gives 8 + 2 = 10.
    const int32_t Look = !Enabled() ? 4 : FDown ? 3 : FHot ? 2 : 1;
    DrawThemeBackground(Theme, C, 3, Mark + Look, BoxRect());
    CloseThemeData(Theme);
  } else {
    const int32_t X = FAlignment == taRightJustify ? ClientWidth() - 13 : 0;
    int32_t Y = 4;
    if (FButtonVertAlign == tlCenter)
      Y = ClientHeight() / 2 - 6;
    else if (FButtonVertAlign == tlBottom)
      Y = ClientHeight() - 17;
    uint32_t Flags = DFCS_BUTTONCHECK;
    if (!Enabled() || FState == cbGrayed)
      Flags |= DFCS_INACTIVE;
    if (FState == cbChecked)
      Flags |= DFCS_CHECKED;
    DrawFrameControl(C, TRect{X, Y, X + 13, Y + 13}, DFC_BUTTON, Flags);
  }
  // The caption.
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsClear);
  const int32_t Mode = C->SetBkMode(TRANSPARENT);
  TRect T = ClientRect();
  T.Top += 4;
  if (FAlignment == taRightJustify) {
    T.Left += 8;
    T.Right -= 9;
  } else {
    // The caption starts 3 pixels after the 14-pixel themed box, 4 after the classic one.
    T.Left += 17;
  }
  uint32_t Flags = DT_SINGLELINE | DT_LEFT;
  if (FEllipsis)
    Flags |= DT_END_ELLIPSIS;
  if (!Enabled()) {
    // The white copy, one pixel down and right, must be drawn before the grey text; the grey then
    // covers it except for an engraved edge.
    TRect E{T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1};
    C->Font()->SetColor(clWhite);
    C->DrawText(Caption(), E, Flags);
    C->Font()->SetColor(0x00808080);
  } else {
    C->Font()->SetColor(clBlack);
  }
  C->DrawText(Caption(), T, Flags);
  C->SetBkMode(Mode);
  C->Brush()->SetStyle(bsSolid);
  if (FFocused) {
    // DT_CALCRECT rewrites the rectangle to the text's size and draws nothing, so the focus frame
    // fits the caption rather than the whole control.
    TRect M = T;
    C->DrawText(Caption(), M, Flags | DT_CALCRECT);
    C->DrawFocusRect(TRect{M.Left - 2, M.Top, M.Right + 1, M.Bottom + 1});
  }
}

void TRurCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  if (Button == mbLeft && Enabled()) {
    if (CanFocus())
      SetFocus();
    // FMouseDown remembers that the press began here; FDown is the pressed look, which MouseMove
    // takes away and gives back as the pointer leaves and returns.
    FMouseDown = true;
    FDown = true;
    Invalidate();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TRurCheckBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  if (FMouseDown) {
    const bool In = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    if (In != FDown) {
      FDown = In;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TRurCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // The press is read before it is cleared, and both flags are cleared before Toggle and Click, so
  // a click handler finds the box up.
  const bool Was = FMouseDown;
  FMouseDown = false;
  FDown = false;
  Invalidate();
  // A box that can take the focus must still hold it at the release; losing it in between cancels
  // the click.
  if (Button == mbLeft && Was && X >= 0 && X <= Width() && Y >= 0 && Y <= Height() && (FFocused || !CanFocus())) {
    Toggle();
    TCustomControl::Click();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TRurCheckBox::MouseEnter()
{
  FHot = true;
  Invalidate();
  TCustomControl::MouseEnter();
}

void TRurCheckBox::MouseLeave()
{
  FHot = false;
  Invalidate();
  TCustomControl::MouseLeave();
}

void TRurCheckBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Testing FDown makes the key's auto-repeat harmless: the first Space presses the box and the
  // repeats fall through.
  if (Key == VK_SPACE && !FDown) {
    FDown = true;
    Invalidate();
  } else if (Key == VK_RETURN && FReturnIsTab) {
    // Return moves on as Tab would.
    Key = 0;
    if (QWidget* W = HandleAllocated() ? Handle() : nullptr)
      if (QWidget* Next = W->nextInFocusChain(); Next && Next != W)
        Next->setFocus(Qt::TabFocusReason);
  }
  TCustomControl::KeyDown(Key, Shift);
}

void TRurCheckBox::KeyUp(uint16_t& Key, TShiftState Shift)
{
  // Space must have gone down here first. If it was pressed in another control, or the focus left
  // meanwhile and DoExit cleared FDown, the release does nothing.
  if (Key == VK_SPACE && FDown) {
    FDown = false;
    Toggle();
    TCustomControl::Click();
    Invalidate();
  }
  TCustomControl::KeyUp(Key, Shift);
}

void TRurCheckBox::DoEnter()
{
  FFocused = true;
  Invalidate();
  TCustomControl::DoEnter();
}

void TRurCheckBox::DoExit()
{
  FFocused = false;
  FDown = false;
  Invalidate();
  TCustomControl::DoExit();
}

void TRurCheckBox::TextChanged()
{
  TCustomControl::TextChanged();
  BindAccelerator();
  Invalidate();
}

void TRurCheckBox::CreateWnd()
{
  // The caption can be set before the window exists, as the constructor does, so the accelerator
  // is bound again after the inherited call.
  TCustomControl::CreateWnd();
  BindAccelerator();
}

void TRurCheckBox::BindAccelerator()
{
  BindCaptionAccelerator(this, Caption(), [this] {
    if (!CanFocus())
      return;
    // With the default TabStop of false the accelerator toggles the box and leaves the focus where
    // it was.
    if (TabStop())
      SetFocus();
    Toggle();
  });
}

void TRurCheckBox::EnabledChanged()
{
  TCustomControl::EnabledChanged();
  Invalidate();
}

uint32_t TRurCheckBox::WMGetDlgCode() { return 0; }

// Return is claimed just for the branch in KeyDown that moves the focus; with ReturnIsTab off it
// is not asked for.
bool TRurCheckBox::CMWantSpecialKey(uint16_t Key) { return Key == VK_RETURN && FReturnIsTab; }
