/*
 * Implements the buttons of a drop-down editor: the arrow or caption button beside the edit, and
 * the push, check and group buttons used on drop-down strips. TDropDownEditButton is a windowed
 * host that owns one TRurDropDownSpeedButton, keeps it at its own size and turns a release over it
 * into a focus move followed by OnClick. The inner button paints itself from the colours of that
 * host and of the drop-down owning the host, both found by casts that may yield null. TRurButton
 * stands apart: mouse, keyboard and timer events change its flags, and Paint chooses colours from
 * them out of a borrowed TRurButtonAppearance. Published property tables for three of these
 * classes are registered at static initialisation.
 */
#include "grid/dropdown/DropDownButtons.h"

#include "grid/base/DesktopHooks.h"
#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlTypeInfo.h"
#include "platform/DrawControls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "platform/RectHit.h"
#include "platform/Timer.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

namespace {

// The arrow sits at fixed coordinates and does not follow the button's size. Its top edge runs
// from x = 5 to 11 and its tip is at (8, 10), which centres it on x = 8 in the default 16-pixel
// width.
void DropDownArrow(TCanvas* C, TColor Color)
{
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  const std::array<TPoint, 3> P{TPoint{5, 7}, TPoint{11, 7}, TPoint{8, 10}};
  C->Polygon(P);
}

// Points must hold at least one entry, because the first is read before the loop begins. Pen style
// and width are set again here, as the canvas is shared with the other drawing steps.
void Line(TCanvas* C, TColor Color, std::initializer_list<TPoint> Points)
{
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(Color);
  const TPoint* P = Points.begin();
  C->MoveTo(P->X, P->Y);
  for (++P; P != Points.end(); ++P)
    C->LineTo(P->X, P->Y);
}

const TEnumInfo DropDownButtonStyleInfo("TButtonStyle", {"bsButton", "bsDropDown"});
const TEnumInfo ButtonGradientInfo("TGradientDirection", {"gdHorizontal", "gdVertical"});

using DSB = TRurDropDownSpeedButton;
// Initialising this reference performs the registration; nothing here reads it afterwards, hence
// the maybe_unused.
[[maybe_unused]] const TClassInfo& DropDownSpeedButtonClass =
    PublishClass<DSB>("TRurDropDownSpeedButton", "TControl",
                      {
                          PropEnum("ButtonStyle", &DSB::ButtonStyle, &DSB::SetButtonStyle, DropDownButtonStyleInfo),
                          PropBool("Etched", &DSB::Etched, &DSB::SetEtched),
                          PropBool("Focused", &DSB::Focused, &DSB::SetFocused),
                      });

using DEB = TDropDownEditButton;
[[maybe_unused]] const TClassInfo& DropDownEditButtonClass =
    PublishClass<DEB>("TDropDownEditButton", "TWinControl",
                      {
                          PropObj("Glyph", &DEB::Glyph, &DEB::SetGlyph),
                          PropInt("NumGlyphs", &DEB::NumGlyphs, &DEB::SetNumGlyphs, 1),
                          PropStr("ButtonCaption", &DEB::ButtonCaption, &DEB::SetButtonCaption),
                          PropObj("FocusControl", &DEB::FocusControl, &DEB::SetFocusControl),
                          PropBool("Ctl3D", &DEB::Ctl3D, &DEB::SetCtl3D, true).Stored(&DEB::IsCtl3DStored),
                          PropBool("ParentCtl3D", &DEB::ParentCtl3D, &DEB::SetParentCtl3D, true),
                          PropInt("DragCursor", &DEB::DragCursor, &DEB::SetDragCursor, crDrag),
                          PropEnum("DragKind", &DEB::DragKind, &DEB::SetDragKind, DragKindInfo, dkDrag),
                          PropEvent("OnDragDrop", &DEB::OnDragDrop),
                          PropEvent("OnDragOver", &DEB::OnDragOver),
                          PropObj("PopupMenu", &DEB::PopupMenu, &DEB::SetPopupMenu),
                          PropInt("TabOrder", &DEB::TabOrder, &DEB::SetTabOrder, -1),
                          PropEvent("OnClick", &DEB::OnClick),
                      });

using RBA = TRurButtonAppearance;
// The checked colours have no entry in this table, so the published properties do not reach them.
[[maybe_unused]] const TClassInfo& RurButtonAppearanceClass = PublishClass<RBA>(
    "TRurButtonAppearance", "TPersistent",
    {
        PropColor("Color", &RBA::Color, &RBA::SetColor).Stored(&RBA::ColourStored<&RBA::Color, clNone>),
        PropColor("ColorTo", &RBA::ColorTo, &RBA::SetColorTo).Stored(&RBA::ColourStored<&RBA::ColorTo, clNone>),
        PropColor("BorderColor", &RBA::BorderColor, &RBA::SetBorderColor)
            .Stored(&RBA::ColourStored<&RBA::BorderColor, clNone>),
        PropColor("ColorHot", &RBA::ColorHot, &RBA::SetColorHot).Stored(&RBA::ColourStored<&RBA::ColorHot, 0xF5F0E1>),
        PropColor("ColorHotTo", &RBA::ColorHotTo, &RBA::SetColorHotTo)
            .Stored(&RBA::ColourStored<&RBA::ColorHotTo, 0xF9D2B2>),
        PropColor("BorderColorHot", &RBA::BorderColorHot, &RBA::SetBorderColorHot)
            .Stored(&RBA::ColourStored<&RBA::BorderColorHot, 0x808080>),
        PropColor("ColorDown", &RBA::ColorDown, &RBA::SetColorDown)
            .Stored(&RBA::ColourStored<&RBA::ColorDown, 0xF5D8CA>),
        PropColor("ColorDownTo", &RBA::ColorDownTo, &RBA::SetColorDownTo)
            .Stored(&RBA::ColourStored<&RBA::ColorDownTo, 0xF9BDA0>),
        PropColor("BorderColorDown", &RBA::BorderColorDown, &RBA::SetBorderColorDown)
            .Stored(&RBA::ColourStored<&RBA::BorderColorDown, 0x800000>),
        PropColor("ColorDisabled", &RBA::ColorDisabled, &RBA::SetColorDisabled)
            .Stored(&RBA::ColourStored<&RBA::ColorDisabled, 0xF2F2F2>),
        PropColor("ColorDisabledTo", &RBA::ColorDisabledTo, &RBA::SetColorDisabledTo)
            .Stored(&RBA::ColourStored<&RBA::ColorDisabledTo, clNone>),
        PropColor("BorderColorDisabled", &RBA::BorderColorDisabled, &RBA::SetBorderColorDisabled)
            .Stored(&RBA::ColourStored<&RBA::BorderColorDisabled, 0x808080>),
        PropEnum("Gradient", &RBA::Gradient, &RBA::SetGradient, ButtonGradientInfo, RurDropDown::gdVertical),
        PropObj("Font", &RBA::Font, &RBA::SetFont),
    });

} // namespace

// ---------------------------------------------------------------------------
// TRurDropDownSpeedButton

TRurDropDownSpeedButton::TRurDropDownSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}
TRurDropDownSpeedButton::~TRurDropDownSpeedButton() = default;
String TRurDropDownSpeedButton::ClassName() const { return QStringLiteral("TRurDropDownSpeedButton"); }

void TRurDropDownSpeedButton::SetButtonStyle(TButtonStyle Value)
{
  FButtonStyle = Value;
  Invalidate();
}

void TRurDropDownSpeedButton::SetEtched(bool Value)
{
  if (FEtched == Value)
    return;
  FEtched = Value;
  Invalidate();
}

void TRurDropDownSpeedButton::SetFocused(bool Value)
{
  if (FFocused == Value)
    return;
  FFocused = Value;
  Invalidate();
}

// Makes the coloured face in PaintDropDown look released even while FState is still down. FState
// is left alone and no repaint is requested, so the effect shows at the next paint.
void TRurDropDownSpeedButton::SetUp() { FUp = true; }

// Click focus is taken away on entering, not on pressing: Qt moves the focus as a press arrives,
// so the policy has to be changed before then. MouseLeave gives it back.
void TRurDropDownSpeedButton::MouseEnter()
{
  TSpeedButton::MouseEnter();
  if (TDropDownEditButton* W = Window())
    W->HoldClickFocus(true);
  FHot = true;
  Invalidate();
}

void TRurDropDownSpeedButton::MouseLeave()
{
  TSpeedButton::MouseLeave();
  if (TDropDownEditButton* W = Window())
    W->HoldClickFocus(false);
  FHot = false;
  Invalidate();
}

// Null when the button has been placed on some other parent; callers test for that and fall back
// to a face without the host's colours.
TDropDownEditButton* TRurDropDownSpeedButton::Window() const { return dynamic_cast<TDropDownEditButton*>(Parent()); }

void TRurDropDownSpeedButton::Paint()
{
  if (FButtonStyle == bsDropDown)
    PaintDropDown();
  else
    PaintButton();
}

// Tries three faces in turn: plain colours if the host has an FButtonColor, then a framed glyph,
// then the classic speed button with an arrow. The first that applies ends the method.
void TRurDropDownSpeedButton::PaintDropDown()
{
  TCanvas* C = Canvas();
  const TDropDownEditButton* W = Window();
  const bool Pressed = (FState == bsDown || FState == bsExclusive) && !FUp;
  if (W && W->FButtonColor != clNone) {
    TColor Fill = W->FButtonColor, Text = W->FButtonTextColor;
    if (FHot) {
      Fill = W->FButtonColorHot;
      Text = W->FButtonTextColorHot;
    }
    // Tested after the hot case so that a pressed button, which is normally hot as well, ends up
    // with the down colours.
    if (Pressed) {
      Fill = W->FButtonColorDown;
      Text = W->FButtonTextColorDown;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    C->Pen()->SetColor(Fill);
    // The fill starts at x = 2, leaving the first two columns to the background; the drop-down's
    // border, if it has one, is then drawn down column 0.
    C->Rectangle(2, 0, Width(), Height());
    TColor Border = clNone;
    if (auto* Edit = dynamic_cast<const TRurCustomDropDown*>(W->Owner()))
      Border = Edit->BorderColor();
    if (Border != clNone)
      Line(C, Border, {TPoint{0, 0}, TPoint{0, Height()}});
    // A text colour of clNone leaves the arrow out and keeps only the fill.
    if (Text != clNone)
      DropDownArrow(C, Text);
    return;
  }
  if (Glyph() && !Glyph()->Empty()) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->Pen()->SetColor(0x808080);
    C->Rectangle(0, 0, Width(), Height());
    // The glyph's own transparency (its bottom-left pixel, unless it fixes
    // a colour), not the top-left key the flat face's glyph uses.
    TBitmap Transparent;
    Transparent.Assign(Glyph());
    Transparent.SetTransparent(true);
    C->Draw((Width() - Glyph()->Width()) / 2, (Height() - Glyph()->Height()) / 2, &Transparent);
    return;
  }
  // Classic: the speed button's own face, a light inner frame and the
  // arrow.
  TSpeedButton::Paint();
  // Both frames are drawn over the face painted by the base class, so they have to follow that
  // call. The outer one lies on row and column 0, the white one a pixel further in.
  Line(C, clBtnFace, {TPoint{Width() - 2, 0}, TPoint{0, 0}, TPoint{0, Height() - 1}});
  Line(C, clWhite, {TPoint{Width() - 3, 1}, TPoint{1, 1}, TPoint{1, Height() - 2}});
  DropDownArrow(C, clBlack);
}

// The font is taken from the owning drop-down on each paint, so a change there needs no
// forwarding. A button that is not flat is left to the base class; the rest draws the flat face.
void TRurDropDownSpeedButton::PaintButton()
{
  TCanvas* C = Canvas();
  if (auto* W = Window())
    if (auto* Edit = dynamic_cast<const TRurCustomDropDown*>(W->Owner()))
      C->Font()->Assign(Edit->Font());
  if (!Flat()) {
    TSpeedButton::Paint();
    return;
  }
  const bool Pressed = FState == bsDown || FState == bsExclusive;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnFace);
  TRect R{0, 0, Width(), Height()};
  C->FillRect(R);
  // The edge's rectangle reaches one pixel past the right and bottom
  // sides, so there only its inner ring shows; pressed, the edge is flat.
  DrawEdge(C, TRect{0, 0, Width() + 1, Height() + 1}, FEtched ? EDGE_ETCHED : EDGE_RAISED,
           BF_RECT | (Pressed ? BF_FLAT : 0u));
  // Moves the glyph one pixel right and down while pressed. In a 20 by 20 button its rectangle
  // goes from (3, 3, 17, 17) to (4, 4, 18, 18); the caption stays in place.
  const int32_t Shift = Pressed ? 1 : 0;
  if (Glyph() && !Glyph()->Empty())
    RurDropDown::DrawBitmapTransp(C, Glyph(), clBtnFace,
                                  TRect{3 + Shift, 3 + Shift, Width() - 3 + Shift, Height() - 3 + Shift});
  if (!Caption().isEmpty()) {
    C->Brush()->SetStyle(bsClear);
    C->SetBkMode(TRANSPARENT);
    TRect T{3, 1, Width() - 3, Height() - 1};
    C->DrawText(Caption(), T, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
}

// ---------------------------------------------------------------------------
// TDropDownEditButton

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle((ControlStyle() & ~(csAcceptsControls | csSetCaption)) | csOpaque);
  // Created with this control as owner, so it is freed along with it; the lambda's captured this
  // therefore outlives the button that holds it.
  FButton = new TRurDropDownSpeedButton(this);
  FButton->SetParent(this);
  FButton->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    BtnMouseUp(Sender, Button, Shift, X, Y);
  };
  FButton->SetEnabled(Enabled());
  FButton->SetCaption(String());
  FButton->SetButtonStyle(bsDropDown);
  SetTabStop(false);
  // Comes last because it also sizes FButton. The 16 has no effect: SetBounds ignores its width
  // argument and uses FBWidth.
  SetBounds(0, 0, 16, 25);
}

// Remembers each changed widget with its former policy. QPointer turns null if Qt destroys the
// widget first, so restoring can skip it.
struct TDropDownEditButton::THeldFocus {
  std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> Widgets;
};

// If the control is freed with the mouse over the button, no leave event would restore the
// parents' focus policies, so it is done here. The destructor also has to stand below THeldFocus,
// whose full type the owning pointer needs for deletion.
TDropDownEditButton::~TDropDownEditButton() { HoldClickFocus(false); }

// Strips click focus from this control's widget and its parents, or puts the saved policies back,
// so that a press on the button does not pull the focus out of the editor.
void TDropDownEditButton::HoldClickFocus(bool Hold)
{
  // Restoring comes first even when Hold is true. Two holds in a row would otherwise save the
  // already stripped policies as the originals, and click focus would be lost for good.
  if (FHeldFocus) {
    for (const auto& [W, Policy] : FHeldFocus->Widgets)
      if (W)
        W->setFocusPolicy(Policy);
    FHeldFocus.reset();
  }
  QWidget* Own = WidgetOrNull();
  if (!Hold || !Own)
    return;
  FHeldFocus = std::make_unique<THeldFocus>();
  // The window itself is included and ends the walk. Parents have to be treated too, since Qt
  // looks further up for a widget that accepts click focus when the one pressed does not.
  for (QWidget* W = Own; W; W = W->isWindow() ? nullptr : W->parentWidget())
    if (W->focusPolicy() & Qt::ClickFocus) {
      FHeldFocus->Widgets.emplace_back(W, W->focusPolicy());
      // Clears just the click bit, so Tab still works: StrongFocus, 11, becomes 9, which still
      // contains TabFocus, 1.
      W->setFocusPolicy(static_cast<Qt::FocusPolicy>(W->focusPolicy() & ~Qt::ClickFocus));
    }
}
String TDropDownEditButton::ClassName() const { return QStringLiteral("TDropDownEditButton"); }

void TDropDownEditButton::SetBWidth(int32_t Value)
{
  FBWidth = Value;
  SetBounds(Left(), Top(), FBWidth, Height());
}

// The width passed in is dropped in favour of FBWidth, so layout code cannot stretch the button;
// SetBWidth is the way to change it.
void TDropDownEditButton::SetBounds(int32_t ALeft, int32_t ATop, int32_t, int32_t AHeight)
{
  TWinControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
  if (FButton)
    FButton->SetBounds(0, 0, FBWidth, AHeight);
}

// Compares sizes first, so FButton is moved only when it no longer matches, and does so before the
// base class reacts to the resize.
void TDropDownEditButton::Resize()
{
  if (FButton && (FButton->Width() != FBWidth || FButton->Height() != Height()))
    FButton->SetBounds(0, 0, FBWidth, Height());
  TWinControl::Resize();
}

// The control is not owned. Asking for its free notification lets Notification clear the pointer
// when it is destroyed; the early return keeps the same control from being registered twice.
void TDropDownEditButton::SetFocusControl(TWinControl* Value)
{
  if (FFocusControl == Value)
    return;
  if (FFocusControl)
    FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value)
    Value->FreeNotification(this);
}

// This and the five accessors below forward without a null check, so they need FButton alive,
// which holds until Notification reports its removal.
TBitmap* TDropDownEditButton::Glyph() const { return FButton->Glyph(); }
void TDropDownEditButton::SetGlyph(const TBitmap* Value) { FButton->SetGlyph(Value); }
int32_t TDropDownEditButton::NumGlyphs() const { return FButton->NumGlyphs(); }
void TDropDownEditButton::SetNumGlyphs(int32_t Value) { FButton->SetNumGlyphs(Value); }
String TDropDownEditButton::ButtonCaption() const { return FButton->Caption(); }
void TDropDownEditButton::SetButtonCaption(const String& Value) { FButton->SetCaption(Value); }

void TDropDownEditButton::EnabledChanged()
{
  TWinControl::EnabledChanged();
  if (FButton)
    FButton->SetEnabled(Enabled());
}

// Clears the pointers to components that are going away. FButton can be removed before its host,
// which is why the sizing and enabling code tests it.
void TDropDownEditButton::Notification(TComponent* AComponent, TOperation Operation)
{
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl)
    FFocusControl = nullptr;
  if (Operation == opRemove && AComponent == FButton)
    FButton = nullptr;
}

// The drop-down opens on the release over the button, not on the press: a
// press dragged off the button and released elsewhere opens nothing.
void TDropDownEditButton::BtnMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y)
{
  // The position is relative to FButton, with right and bottom edges excluded: at 16 by 25, x = 15
  // counts as inside and x = 16 does not.
  if (Button != mbLeft || X < 0 || Y < 0 || X >= FButton->Width() || Y >= FButton->Height())
    return;
  // FocusControl has first claim on the focus. This control takes it only if that branch does not
  // apply and its own TabStop, off by default, has been turned on.
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
  else if (TabStop() && CanFocus() && !Focused())
    SetFocus();
  // Runs after the focus has moved, so the handler finds it in place. The handler receives the
  // host as sender, not the inner button.
  if (OnClick && Sender == FButton)
    OnClick(this);
}

// ---------------------------------------------------------------------------
// TRurButtonAppearance

TRurButtonAppearance::TRurButtonAppearance()
    : FColorChecked(RurDropDown::BrightnessColor(0xF5F0E1, -10, -10, 0)),
      FColorCheckedTo(RurDropDown::BrightnessColor(0xF9D2B2, -10, -10, 0)), FFont(std::make_unique<TFont>())
{
  FFont->SetName(QStringLiteral("Tahoma"));
}

TRurButtonAppearance::~TRurButtonAppearance() = default;
String TRurButtonAppearance::ClassName() const { return QStringLiteral("TRurButtonAppearance"); }

// Stores the value before raising OnChange, so a handler reads the new colour. Writing an equal
// value raises nothing.
void TRurButtonAppearance::SetColour(TColor& Field, TColor Value)
{
  if (Field == Value)
    return;
  Field = Value;
  if (OnChange)
    OnChange(this);
}

void TRurButtonAppearance::SetGradient(RurDropDown::TGradientDirection Value)
{
  if (FGradient == Value)
    return;
  FGradient = Value;
  if (OnChange)
    OnChange(this);
}

// Copies the settings into the owned font; the caller keeps Value, and pointers obtained from
// Font() stay valid.
void TRurButtonAppearance::SetFont(TFont* Value) { FFont->Assign(Value); }

// Goes through the setters, so OnChange may be raised several times in one call and a handler can
// see a mix of old and new values. A source of another class, or null, is passed to the base
// class.
void TRurButtonAppearance::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TRurButtonAppearance*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  SetColor(S->FColor);
  SetColorTo(S->FColorTo);
  SetColorHot(S->FColorHot);
  SetColorHotTo(S->FColorHotTo);
  SetColorDown(S->FColorDown);
  SetColorDownTo(S->FColorDownTo);
  SetColorChecked(S->FColorChecked);
  SetColorCheckedTo(S->FColorCheckedTo);
  SetColorDisabled(S->FColorDisabled);
  SetColorDisabledTo(S->FColorDisabledTo);
  SetBorderColor(S->FBorderColor);
  SetBorderColorHot(S->FBorderColorHot);
  SetBorderColorDown(S->FBorderColorDown);
  SetBorderColorChecked(S->FBorderColorChecked);
  SetBorderColorDisabled(S->FBorderColorDisabled);
  SetGradient(S->FGradient);
}

// ---------------------------------------------------------------------------
// TRurButton

TRurButton::TRurButton(TComponent* AOwner) : TCustomControl(AOwner)
{
  // With csClickEvents the base class turns a mouse click into Click(), so MouseUp below only has
  // to deal with state.
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 23, 22);
  Font()->SetName(QStringLiteral("Tahoma"));
  SetParentFont(true);
  SetShowHint(false);
  SetDoubleBuffered(true);
  // The face of a button without colours of its own is its strip's
  // background: the button lets its parent show through.
  SetColor(clNone);
  // Created without an owner because the unique_ptr owns it; it dies with the button, so its
  // callback cannot outlive the captured this. It runs only while the button is hot.
  FUnHotTimer = std::make_unique<TTimer>(nullptr);
  FUnHotTimer->SetEnabled(false);
  FUnHotTimer->SetInterval(1);
  FUnHotTimer->OnTimer = [this](TObject*) { UnHotTimerTick(); };
}

TRurButton::~TRurButton() = default;
String TRurButton::ClassName() const { return QStringLiteral("TRurButton"); }

// The appearance is borrowed and must stay alive while set. Null is accepted: drawing and
// auto-sizing then do nothing. The button does not subscribe to OnChange, so whoever changes the
// colours has to request the repaint.
void TRurButton::SetAppearance(TRurButtonAppearance* Value)
{
  FAppearance = Value;
  Invalidate();
}

void TRurButton::SetImages(TCustomImageList* Value)
{
  // Dropping the old registration before adding the new one also makes setting the same list twice
  // harmless.
  if (FImages)
    FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value)
    Value->FreeNotification(this);
  Invalidate();
}

void TRurButton::SetImageIndex(int32_t Value)
{
  FImageIndex = Value;
  Invalidate();
}

void TRurButton::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages)
    FImages = nullptr;
}

// Takes the larger of text and image in each direction, not their sum, then adds 8 and 4 pixels.
// Text of 40 by 13 with a 16 by 16 image gives 48 by 20. The font has to be assigned before
// measuring.
void TRurButton::SetAutoSizeEx()
{
  if (!FAppearance)
    return;
  TCanvas* C = Canvas();
  C->Font()->Assign(FAppearance->Font());
  TPoint S = RurDropDown::GetTextSize(C, Caption());
  if (FImages && FImageIndex >= 0) {
    S.X = std::max(S.X, FImages->Width());
    S.Y = std::max(S.Y, FImages->Height());
  }
  SetBounds(Left(), Top(), S.X + 8, S.Y + 4);
}

// Acts in a fixed order: the form's modal result, then hiding the drop-down, then OnClick, so a
// handler runs when the drop-down has already been told to close.
void TRurButton::Click()
{
  if (TCustomForm* Form = GetParentForm(this))
    Form->SetModalResult(FModalResult);
  const bool Cancel = FModalResult == mrCancel || FModalResult == mrAbort || FModalResult == mrIgnore ||
                      FModalResult == mrNo || FModalResult == 13;
  // Results 1 to 3, 5 to 7 and 12 to 14 close the drop-down; others, such as 0 and 4, leave it
  // open. With mrOk (1) it is hidden with Cancel false, with mrCancel (2) with Cancel true.
  const bool Closes = (FModalResult >= 1 && FModalResult <= 3) || (FModalResult >= 5 && FModalResult <= 7) ||
                      (FModalResult >= 12 && FModalResult <= 14);
  if (FRurDropDown && Closes)
    FRurDropDown->DoHideDropDown(Cancel);
  if (!FInternalClick)
    TCustomControl::Click();
}

void TRurButton::SetDown(bool Value)
{
  // While loading, the style, the group and the sibling buttons may not be there yet, so the value
  // is kept until Loaded applies it.
  if (ComponentState() & csLoading) {
    FInitialDown = Value;
    return;
  }
  // A check button switches on its own, without regard to siblings or FAllowAllUp.
  if (FStyle == tasCheck) {
    FDown = Value;
    FState = Value ? absDown : absUp;
    Repaint();
    return;
  }
  if (FGroupIndex == 0)
    return; // an ungrouped push button is never down
  // In a group the button that is down cannot simply be released unless FAllowAllUp is set; it
  // comes up when another one is pressed.
  if (FDown == Value || (FDown && !Value && !FAllowAllUp))
    return;
  // Has to be set before the siblings are told, because GroupPressed releases a button only if the
  // sender is already down. With A down and B pressed, B becomes down first and then A comes up.
  FDown = Value;
  if (Value) {
    FState = absExclusive;
    Invalidate();
    if (TWinControl* P = Parent())
      for (int32_t I = 0; I < P->ControlCount(); ++I)
        if (auto* B = dynamic_cast<TRurButton*>(P->Controls(I)); B && B != this && B->FGroupIndex == FGroupIndex)
          B->GroupPressed(this);
  } else {
    FState = absUp;
    Invalidate();
  }
}

void TRurButton::GroupPressed(TRurButton* Sender)
{
  if (FDown && Sender->FDown) {
    FDown = false;
    FState = absUp;
    Invalidate();
  }
  // Spreads the pressed button's setting to its siblings, so the group follows one rule whichever
  // button is used next.
  FAllowAllUp = Sender->FAllowAllUp;
}

void TRurButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled())
    return;
  FMouseDownInControl = true;
  ButtonDown();
  // A grouped button that is already down keeps its exclusive state during the press; a check
  // button always takes the down state.
  if (!FDown || FStyle == tasCheck) {
    FState = absDown;
    Invalidate();
  }
  FDragging = true;
}

void TRurButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseMove(Shift, X, Y);
  // Without a drag, tracking is needed only until the button knows the mouse is over it; after
  // that, moves cost nothing here.
  if (!FDragging) {
    if (!FMouseInControl)
      UpdateTracking();
    return;
  }
  const bool Inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
  // A button that is down stays exclusive wherever the mouse goes. One that is up follows the
  // pointer, absDown inside and absUp outside, and is repainted only when this changes.
  TRurButtonState New = Inside ? (FDown ? absExclusive : absDown) : (FDown ? absExclusive : absUp);
  if (FStyle == tasCheck && FDown)
    New = absDown;
  if (New != FState) {
    FState = New;
    Invalidate();
  }
}

void TRurButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // DrawButton takes the pressed colours from this flag, so it is cleared even when no drag was
  // under way.
  FMouseDownInControl = false;
  Invalidate();
  if (!FDragging)
    return;
  FDragging = false;
  const bool Inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
  if (FGroupIndex != 0) {
    if (Inside)
      SetDown(!FDown);
    else if (FDown)
      FState = absExclusive;
  } else {
    FState = absUp;
    // The hot flags are dropped here and UpdateTracking at the end sets them again if the pointer
    // is still over the button.
    FMouseInControl = false;
    FHot = false;
    if (FStyle == tasCheck) {
      SetDown(!FDown);
      FState = absUp;
    }
    if (Inside)
      Invalidate();
  }
  UpdateTracking();
}

// Asks which control is really under the pointer, so a window covering the button counts as
// outside. The enter and leave handlers are called directly and raise their events from here as
// well.
void TRurButton::UpdateTracking()
{
  if (!Enabled())
    return;
  if (FindVCLWindow(MouseCursorPos()) == this)
    MouseEnter();
  else
    MouseLeave();
}

// Polls the pointer while the button is hot and clears the highlight if the mouse went away
// without a leave message. It then stops its own timer, and the next MouseEnter starts it again.
void TRurButton::UnHotTimerTick()
{
  if (PointInRect(ScreenToClient(MouseCursorPos()), ClientRect()))
    return;
  FUnHotTimer->SetEnabled(false);
  FMouseInControl = false;
  FHot = false;
  if (Enabled())
    Invalidate();
}

void TRurButton::Loaded()
{
  // The base call has to come first: it ends the loading state, without which SetDown would only
  // store the value again.
  TCustomControl::Loaded();
  if (FInitialDown != FDown)
    SetDown(FInitialDown);
}

void TRurButton::MouseEnter()
{
  TCustomControl::MouseEnter();
  FMouseInControl = true;
  FHot = true;
  if (Enabled())
    Invalidate();
  FUnHotTimer->SetEnabled(true);
  if (OnButtonMouseEnter)
    OnButtonMouseEnter(this);
}

void TRurButton::MouseLeave()
{
  TCustomControl::MouseLeave();
  FUnHotTimer->SetEnabled(false);
  FMouseInControl = false;
  FHot = false;
  if (Enabled())
    Invalidate();
  if (OnButtonMouseLeave)
    OnButtonMouseLeave(this);
}

// Return and Space press the button as a click would, but the window's
// owner hears nothing: only the modal result acts.
void TRurButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_RETURN || Key == VK_SPACE) {
    FState = absDown;
    Repaint();
    // Keeps Click from raising OnClick. It must be reset straight afterwards, or later mouse
    // clicks would be silent too.
    FInternalClick = true;
    Click();
    FInternalClick = false;
    FState = absUp;
    Invalidate();
  }
  TCustomControl::KeyDown(Key, Shift);
}

void TRurButton::TextChanged()
{
  TCustomControl::TextChanged();
  BindAccelerator();
  Invalidate();
}

// A caption set before the window exists is bound again here, once there is a window to bind to.
void TRurButton::CreateWnd()
{
  TCustomControl::CreateWnd();
  BindAccelerator();
}

// Enabled is tested when the key is pressed, not when it is bound. Unlike Return and Space, the
// accelerator does raise OnClick, since FInternalClick stays false.
void TRurButton::BindAccelerator()
{
  BindCaptionAccelerator(this, Caption(), [this] {
    if (Enabled())
      Click();
  });
}

// Brings FState in line with Enabled before drawing. A button enabled again returns to exclusive
// if it is down in a group and to up otherwise; disabling one ends a drag, so the coming release
// changes nothing.
void TRurButton::Paint()
{
  if (Enabled() && FState == absDisabled)
    FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
  if (!Enabled()) {
    FState = absDisabled;
    FDragging = false;
  }
  if (FStyle == tasCheck && FDown)
    FState = absDown;
  DrawButton(Canvas());
}

void TRurButton::DrawButton(TCanvas* ACanvas)
{
  if (!FAppearance)
    return;
  TRurButtonAppearance* A = FAppearance;
  TColor From = A->Color(), To = A->ColorTo(), Border = A->BorderColor();
  if (Enabled()) {
    // The order sets the priority: pressed with the mouse over it, then checked, then hot or
    // focused, then normal. A checked button under the mouse thus keeps the checked colours until
    // it is pressed.
    if (FMouseDownInControl && FMouseInControl) {
      From = To = A->ColorDown();
      Border = A->BorderColorDown();
    } else if (FDown) {
      From = To = A->ColorChecked();
      Border = A->BorderColorChecked();
    } else if (FMouseInControl || Focused()) {
      From = To = A->ColorHot();
      Border = A->BorderColorHot();
    }
  } else {
    From = A->ColorDisabled();
    To = A->ColorDisabledTo();
    Border = A->BorderColorDisabled();
  }
  const TRect R = ClientRect();
  // Background and border go first; the clear brush then lets the caption and image be drawn
  // without painting over the gradient.
  RurDropDown::DrawGradientBackGround(ACanvas, R, From, To, Border, 1, A->Gradient());
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Font()->Assign(A->Font());
  RurDropDown::DrawButtonContent(ACanvas, R, Caption(), FImageIndex, FImages);
}
