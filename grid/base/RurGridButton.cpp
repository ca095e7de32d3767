/*
 * Paints a button with a glyph, a caption and an optional drop-down part, and decides from mouse
 * input when it latches and clicks. FDown is the latch and FState the look; the mouse handlers and
 * SetDown change them, and Paint brings FState back in line after the button is enabled, disabled
 * or latched as a check button. Buttons under one parent with the same nonzero group index release
 * each other through UpdateExclusive and ButtonPressed. Painting goes from the face to the
 * drop-down triangle, glyph and caption, at positions from CalcButtonLayout. ThemeAdapt picks a
 * whole colour set by desktop theme and SetLook applies it.
 */
#include "grid/base/RurGridButton.h"

#include "grid/base/DesktopHooks.h"
#include "grid/base/RurStyleIF.h"
#include "grid/base/rurutil.h"
#include "platform/ActnList.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlTypeInfo.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/Published.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

namespace {

// Width of the strip at the right edge that opens the menu. MouseDown, the divider and the content
// area all use it, while the triangle's offsets in Paint are plain numbers centred on 6, half of
// it; change them together.
constexpr int32_t DropDownPart = 12;

const TEnumInfo GridButtonStyleInfo("TRurGridButtonStyle", {"tasButton", "tasCheck"});
const TEnumInfo GridButtonLayoutInfo("TButtonLayout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});

using GB = TRurGridButton;
// GroupIndex also has to precede Down: SetDown turns true into false while the group is 0 and the
// style is tasButton.
[[maybe_unused]] const TClassInfo& GridButtonClass = PublishClass<GB>(
    "TRurGridButton", "TControl",
    {
        PropStr("Caption", &GB::Caption, &GB::SetCaption),
        PropColor("Color", &GB::Color, &GB::SetColor, clBtnFace),
        PropBool("AllowAllUp", &GB::AllowAllUp, &GB::SetAllowAllUp, false),
        PropBool("AutoThemeAdapt", &GB::AutoThemeAdapt, &GB::SetAutoThemeAdapt),
        PropBool("AutoXPStyle", &GB::AutoXPStyle, &GB::SetAutoXPStyle),
        PropColor("BorderColor", &GB::BorderColor, &GB::SetBorderColor, clNone),
        PropColor("BorderDownColor", &GB::BorderDownColor, &GB::SetBorderDownColor, clNone),
        PropColor("BorderHotColor", &GB::BorderHotColor, &GB::SetBorderHotColor, clNone),
        PropColor("ColorTo", &GB::ColorTo, &GB::SetColorTo, clNone),
        PropColor("ColorDown", &GB::ColorDown, &GB::SetColorDown, 0x00D8D3D2),
        PropColor("ColorDownTo", &GB::ColorDownTo, &GB::SetColorDownTo, clNone),
        PropColor("ColorHot", &GB::ColorHot, &GB::SetColorHot, 0x00CAC7C7),
        PropColor("ColorHotTo", &GB::ColorHotTo, &GB::SetColorHotTo, clNone),
        PropColor("ColorChecked", &GB::ColorChecked, &GB::SetColorChecked, 0x00808080),
        PropColor("ColorCheckedTo", &GB::ColorCheckedTo, &GB::SetColorCheckedTo, clNone),
        PropInt("GroupIndex", &GB::GroupIndex, &GB::SetGroupIndex, 0),
        // Before Down: whether a button may stay down depends on it.
        PropEnum("Style", &GB::Style, &GB::SetStyle, GridButtonStyleInfo, tasButton),
        PropBool("Down", &GB::Down, &GB::SetDown, false),
        PropBool("DropDownButton", &GB::DropDownButton, &GB::SetDropDownButton, false),
        PropObj("DropDownMenu", &GB::DropDownMenu, &GB::SetDropDownMenu),
        PropBool("Flat", &GB::Flat, &GB::SetFlat, true),
        PropObj("Glyph", &GB::Glyph, &GB::SetGlyph),
        PropObj("GlyphHot", &GB::GlyphHot, &GB::SetGlyphHot),
        PropObj("GlyphDown", &GB::GlyphDown, &GB::SetGlyphDown),
        PropObj("GlyphDisabled", &GB::GlyphDisabled, &GB::SetGlyphDisabled),
        PropEnum("Layout", &GB::Layout, &GB::SetLayout, GridButtonLayoutInfo, blGlyphLeft),
        PropInt("Margin", &GB::Margin, &GB::SetMargin, -1),
        PropBool("Rounded", &GB::Rounded, &GB::SetRounded, false),
        PropBool("Shaded", &GB::Shaded, &GB::SetShaded, true),
        PropBool("ShowCaption", &GB::ShowCaption, &GB::SetShowCaption, true),
        PropInt("Spacing", &GB::Spacing, &GB::SetSpacing, 4),
        PropObj("Action", &GB::Action, &GB::SetAction),
        PropSet("Anchors", &GB::Anchors, &GB::SetAnchors, AnchorsInfo, AnchorBit(akLeft) | AnchorBit(akTop)),
        PropEnum("BiDiMode", &GB::BiDiMode, &GB::SetBiDiMode, BiDiModeInfo, bdLeftToRight)
            .Stored(&GB::IsBiDiModeStored),
        PropObj("Constraints", &GB::Constraints, &GB::SetConstraints),
        PropBool("ParentBiDiMode", &GB::ParentBiDiMode, &GB::SetParentBiDiMode, true),
        PropObj("PopupMenu", &GB::PopupMenu, &GB::SetPopupMenu),
        PropEvent("OnDropDown", &GB::OnDropDown),
        PropEvent("OnMouseEnter", &GB::OnMouseEnter),
        PropEvent("OnMouseLeave", &GB::OnMouseLeave),
    });

// The picture with its bottom-left pixel's colour made transparent.
QImage TransparentGlyph(const TBitmap* B)
{
  const QImage* Src = B->DrawnImage();
  if (!Src || Src->isNull())
    return QImage();
  // The 32-bit format is what allows each scan line to be read as an array of QRgb below.
  QImage I = Src->convertToFormat(QImage::Format_ARGB32);
  // The mask drops the alpha byte, so pixels are compared by colour alone. A match becomes fully
  // transparent wherever it lies in the picture, not just next to the corner.
  const QRgb Key = I.pixel(0, I.height() - 1) & 0x00FFFFFF;
  for (int32_t Y = 0; Y < I.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(I.scanLine(Y));
    for (int32_t X = 0; X < I.width(); ++X)
      if ((Line[X] & 0x00FFFFFF) == Key)
        Line[X] = 0;
  }
  return I;
}

// A null or empty source gives a new empty bitmap, never a null pointer. The rest of the class
// relies on that when it calls Empty() on its pictures without testing the pointers.
void CopyBitmap(std::unique_ptr<TBitmap>& Into, const TBitmap* From)
{
  if (From && !From->Empty())
    Into->Assign(const_cast<TBitmap*>(From));
  else
    Into = std::make_unique<TBitmap>();
}

} // namespace

TRurGridButton::TRurGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()), FGlyphHot(std::make_unique<TBitmap>()),
      FGlyphDown(std::make_unique<TBitmap>()), FGlyphDisabled(std::make_unique<TBitmap>()),
      FGlyphShade(std::make_unique<TBitmap>())
{
  SetBounds(0, 0, 22, 23);
  // This replaces the whole style set and leaves out csClickEvents, so the click comes from
  // MouseUp here. Capturing the mouse lets a press be followed when the pointer leaves the button.
  SetControlStyle(csCaptureMouse | csDoubleClicks);
  SetColor(clBtnFace);
  // The desktop's theme (its colours and fonts) changed: with
  // AutoThemeAdapt the look follows.
  WatchDesktopTheme(this, [this](QWidget* Window) {
    // The notice names a window, and the button answers just for the one it stands in.
    if (FAutoThemeAdapt && WidgetOrNull() && WidgetOrNull()->window() == Window)
      ThemeAdapt();
  });
}

// The watcher's callback holds this pointer, so it has to be withdrawn before the button is gone.
TRurGridButton::~TRurGridButton() { UnwatchDesktopTheme(this); }

String TRurGridButton::ClassName() const { return QStringLiteral("TRurGridButton"); }

// ---------------------------------------------------------------- settings

void TRurGridButton::SetAllowAllUp(bool Value)
{
  if (FAllowAllUp == Value)
    return;
  FAllowAllUp = Value;
  // Buttons of a group share this setting: ButtonPressed copies it from the sender into each
  // sibling of the group.
  UpdateExclusive();
}

// Turning this on replaces the current colours at once; turning it off leaves the adapted colours
// in place.
void TRurGridButton::SetAutoThemeAdapt(bool Value)
{
  FAutoThemeAdapt = Value;
  if (Value)
    ThemeAdapt();
}

void TRurGridButton::SetGroupIndex(int32_t Value)
{
  if (FGroupIndex == Value)
    return;
  FGroupIndex = Value;
  // Called after the new index is stored, so the new group hears of it. If this button is down, a
  // button already down in that group is released in its favour.
  UpdateExclusive();
}

void TRurGridButton::SetDown(bool Value)
{
  // A plain button outside a group cannot latch, so a request for down is treated as a request for
  // up.
  if (FGroupIndex == 0 && FStyle == tasButton)
    Value = false;
  // A check button ignores the group rules below and may always be released. FState is left alone
  // because Paint sets it to bsDown while the button is latched.
  if (FStyle == tasCheck) {
    FDown = Value;
    Invalidate();
    return;
  }
  if (Value == FDown)
    return;
  // The last button of a group stays down unless the group may be all up.
  if (FDown && !FAllowAllUp)
    return;
  FDown = Value;
  if (Value) {
    // Coming from bsDown no repaint is asked for here; MouseUp, which latches a pressed button
    // this way, asks for its own.
    if (FState == bsUp)
      Invalidate();
    FState = bsExclusive;
    // FDown must already be true here, because ButtonPressed reads it from the sender to decide
    // whether the siblings give way.
    UpdateExclusive();
  } else {
    FState = bsUp;
    Invalidate();
  }
}

void TRurGridButton::SetDropDownButton(bool Value)
{
  FDropDownButton = Value;
  Invalidate();
}

void TRurGridButton::SetDropDownMenu(TPopupMenu* Value)
{
  // The registration with the old menu is dropped before the pointer is replaced, so each one made
  // below is matched by a removal.
  if (FDropDownMenu)
    FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = Value;
  if (Value)
    Value->FreeNotification(this);
}

// The menu and the action can be destroyed before the button. Forgetting them here keeps a later
// press or action change from using a dead pointer.
void TRurGridButton::Notification(TComponent* AComponent, TOperation Operation)
{
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDropDownMenu)
    FDropDownMenu = nullptr;
  if (Operation == opRemove && AComponent == FActionLink.Action())
    FActionLink.Forget();
}

void TRurGridButton::SetFlat(bool Value)
{
  FFlat = Value;
  Invalidate();
}

void TRurGridButton::SetGlyph(const TBitmap* Value)
{
  CopyBitmap(FGlyph, Value);
  // A disabled picture is derived just when there is none; one already present is kept.
  if (FGlyphDisabled->Empty() && !FGlyph->Empty()) {
    // Grey levels 96..223 keep the picture readable but plainly inactive.
    QImage I = FGlyph->DrawnImage()->convertToFormat(QImage::Format_RGB32);
    for (int32_t Y = 0; Y < I.height(); ++Y) {
      auto* Line = reinterpret_cast<QRgb*>(I.scanLine(Y));
      for (int32_t X = 0; X < I.width(); ++X) {
        // The average of the three channels is halved and raised by 96. Black gives 96, white 96 +
        // 127 = 223, and pure red 96 + 85 / 2 = 138 in whole numbers.
        const int32_t G = 96 + (qRed(Line[X]) + qGreen(Line[X]) + qBlue(Line[X])) / 3 / 2;
        Line[X] = qRgb(G, G, G);
      }
    }
    FGlyphDisabled->SetImage(I);
  }
  if (FShaded)
    GenerateShade();
  Invalidate();
}

void TRurGridButton::SetGlyphHot(const TBitmap* Value)
{
  CopyBitmap(FGlyphHot, Value);
  Invalidate();
}

void TRurGridButton::SetGlyphDown(const TBitmap* Value)
{
  CopyBitmap(FGlyphDown, Value);
  Invalidate();
}

void TRurGridButton::SetGlyphDisabled(const TBitmap* Value)
{
  CopyBitmap(FGlyphDisabled, Value);
  Invalidate();
}

void TRurGridButton::SetLayout(TButtonLayout Value)
{
  FLayout = Value;
  Invalidate();
}

void TRurGridButton::SetMargin(int32_t Value)
{
  FMargin = Value;
  Invalidate();
}

void TRurGridButton::SetRounded(bool Value)
{
  FRounded = Value;
  Invalidate();
}

void TRurGridButton::SetShaded(bool Value)
{
  FShaded = Value;
  // SetGlyph skips the shadow picture while shading is off, so it is made when shading is turned
  // on.
  if (Value)
    GenerateShade();
  Invalidate();
}

void TRurGridButton::SetShowCaption(bool Value)
{
  FShowCaption = Value;
  Invalidate();
}

void TRurGridButton::SetSpacing(int32_t Value)
{
  FSpacing = Value;
  Invalidate();
}

void TRurGridButton::SetStyle(TRurGridButtonStyle Value)
{
  FStyle = Value;
  Invalidate();
}

// Makes a mid-grey silhouette of the glyph to serve as its shadow. Pixels of the bottom-left
// colour are kept as they are, so TransparentGlyph finds the same key in the same corner when the
// shadow is drawn.
void TRurGridButton::GenerateShade()
{
  if (FGlyph->Empty())
    return;
  const QImage* Src = FGlyph->DrawnImage();
  QImage I = Src->convertToFormat(QImage::Format_RGB32);
  const QRgb Key = I.pixel(0, I.height() - 1);
  for (int32_t Y = 0; Y < I.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(I.scanLine(Y));
    for (int32_t X = 0; X < I.width(); ++X)
      Line[X] = Line[X] == Key ? Key : qRgb(0x80, 0x80, 0x80);
  }
  FGlyphShade->SetImage(I);
}

void TRurGridButton::SetLook(int32_t Preset)
{
  struct TPreset {
    TColor Face, FaceTo, Hot, HotTo, Down, DownTo, Checked, CheckedTo, BorderDown, BorderHot;
    bool Rounded;
  };
  // The values are positional and must follow the field order above, with BorderDown before
  // BorderHot. clNone as a second colour makes DrawFace fill with the first one alone instead of a
  // gradient.
  static const TPreset Presets[] = {
      {0x00EDF1F1, 0x00DFEBEB, 0x00FAFCFC, 0x00E5ECED, 0x00E0E6E7, 0x00D8E0E1, 0x00FFFFFF, clNone, 0x00AF987A,
       0x00C3CECE, true},
      {clBtnFace, clNone, 0x00EED2C1, clNone, 0x00E2B598, clNone, 0x00E8E6E1, clNone, 0x00C56A31, 0x00C56A31, false},
      {0x00FDEADA, 0x00E4AE88, 0x00CCF4FF, 0x0091D0FF, 0x004E91FE, 0x008ED3FF, 0x008ED3FF, 0x0055ADFF, 0x00000000,
       0x00000000, false},
      {0x00CFF0EA, 0x008CC0B1, 0x00CCF4FF, 0x0091D0FF, 0x004E91FE, 0x008ED3FF, 0x008ED3FF, 0x0055ADFF, 0x00000000,
       0x00000000, false},
      {0x00ECE2E1, 0x00B39698, 0x00CCF4FF, 0x0091D0FF, 0x004E91FE, 0x008ED3FF, 0x008ED3FF, 0x0055ADFF, 0x00000000,
       0x00000000, false},
      {clBtnFace, clNone, clBtnFace, clNone, 0x00D8D3D2, clNone, 0x00CAC7C7, clNone, clNone, clNone, false},
      {0x00CAFFFF, 0x00A6FFFF, 0x00A8F0FD, 0x007CE9FC, 0x004DE0FB, 0x007AE9FC, 0x00B5E6F2, 0x009CDDED, 0x00808080,
       0x00808080, false},
  };
  // The limit belongs to the seven rows above, 0 to 6; a number outside it changes nothing. A new
  // row needs a new limit.
  if (Preset < 0 || Preset > 6)
    return;
  const TPreset& P = Presets[Preset];
  FBorderColor = clNone;
  // The preset's face colours are drawn by the flat branch of Paint, so the button is made flat.
  // The fields are set directly to end in a single repaint.
  FFlat = true;
  SetColor(P.Face);
  FColorTo = P.FaceTo;
  FColorHot = P.Hot;
  FColorHotTo = P.HotTo;
  FColorDown = P.Down;
  FColorDownTo = P.DownTo;
  FColorChecked = P.Checked;
  FColorCheckedTo = P.CheckedTo;
  FBorderDownColor = P.BorderDown;
  FBorderHotColor = P.BorderHot;
  FRounded = P.Rounded;
  Invalidate();
}

// Colours, flatness and rounding set by hand are lost here, since SetLook writes them all; the
// four presets used below switch rounding off.
void TRurGridButton::ThemeAdapt()
{
  // The desktop schemes blue, olive and silver; anything else the plain look.
  switch (CurrentXPTheme()) {
  case 1:
    SetLook(2);
    break;
  case 2:
    SetLook(3);
    break;
  case 3:
    SetLook(4);
    break;
  default:
    SetLook(1);
    break;
  }
}

// Runs once the stored properties are in. The theme's look is applied last so that loaded colours
// do not override it.
void TRurGridButton::Loaded()
{
  TGraphicControl::Loaded();
  if (FAutoThemeAdapt)
    ThemeAdapt();
  if (FShaded)
    GenerateShade();
}

// A property follows the action as long as the button still shows the value last seen from it. If
// the action said "Open" and the button was then given "Load", a later change of the action's
// caption leaves "Load" alone.
bool TRurGridButtonActionLink::IsCaptionLinked() const { return FClient->Caption() == FCaption; }

bool TRurGridButtonActionLink::IsCheckedLinked() const
{
  // Besides the unchanged value, the button must be free to go both ways: it needs a group to
  // latch and AllowAllUp to be released again.
  return FClient->GroupIndex() != 0 && FClient->AllowAllUp() && FClient->Down() == FChecked;
}

bool TRurGridButtonActionLink::IsGroupIndexLinked() const { return FClient->GroupIndex() == FGroupIndex; }

void TRurGridButtonActionLink::SetCaption(const String& Value)
{
  if (IsCaptionLinked())
    FClient->SetCaption(Value);
}

void TRurGridButtonActionLink::SetChecked(bool Value)
{
  if (IsCheckedLinked())
    FClient->SetDown(Value);
}

void TRurGridButtonActionLink::SetGroupIndex(int32_t Value)
{
  if (IsGroupIndexLinked())
    FClient->SetGroupIndex(Value);
}

void TRurGridButtonActionLink::Seen(TBasicAction* Action, const String& Caption, bool Checked, int32_t GroupIndex)
{
  FAction = Action;
  FCaption = Caption;
  FChecked = Checked;
  FGroupIndex = GroupIndex;
}

void TRurGridButton::ActionChange(TBasicAction* Sender)
{
  auto* A = dynamic_cast<TContainedAction*>(Sender);
  if (!A)
    return;
  // For an action already known, the enabled, visible and hint values are copied without
  // condition, while caption, checked and group index go through the link's tests.
  if (FActionLink.Action() != Sender) {
    // A new action: the button takes it over whole.
    TGraphicControl::ActionChange(Sender);
  } else {
    SetEnabled(A->Enabled());
    SetVisible(A->Visible());
    SetHint(A->Hint());
    FActionLink.SetCaption(A->Caption());
    FActionLink.SetChecked(A->Checked());
    FActionLink.SetGroupIndex(A->GroupIndex());
  }
  // Recorded after the setters have run. Stored earlier, the new values would be compared with the
  // button's old ones, and the links would look broken.
  FActionLink.Seen(Sender, A->Caption(), A->Checked(), A->GroupIndex());
}

// ---------------------------------------------------------------- groups

void TRurGridButton::UpdateExclusive()
{
  // Without a group or a parent there are no siblings to tell. Controls of other types are passed
  // over by the cast below, and ButtonPressed itself turns down buttons of other groups.
  if (FGroupIndex == 0 || !Parent())
    return;
  for (int32_t I = 0; I < Parent()->ControlCount(); ++I)
    if (auto* B = dynamic_cast<TRurGridButton*>(Parent()->Controls(I)); B && B != this)
      B->ButtonPressed(this);
}

void TRurGridButton::ButtonPressed(TRurGridButton* Sender)
{
  if (Sender->FGroupIndex != FGroupIndex)
    return;
  // Two buttons down at once is the conflict to settle, and the receiver yields. With A down in
  // group 1, setting B down leads to A.ButtonPressed(B), and A comes up.
  if (Sender->FDown && FDown) {
    FDown = false;
    FState = bsUp;
    // The action is unchecked too, so that it agrees with the button. FDown is already false here,
    // so a SetDown(false) coming back from the action has nothing left to do.
    if (auto* A = dynamic_cast<TContainedAction*>(Action()))
      A->SetChecked(false);
    Invalidate();
  }
  FAllowAllUp = Sender->FAllowAllUp;
}

// ---------------------------------------------------------------- mouse

bool TRurGridButton::Inside(int32_t X, int32_t Y) const { return X >= 0 && X < Width() && Y >= 0 && Y <= Height(); }

void TRurGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled())
    return;
  // On a 22-pixel button the strip starts at X = 10. This path returns before FDragging is set, so
  // the release that follows neither latches nor clicks.
  if (FDropDownButton && X >= Width() - DropDownPart) {
    FState = bsUp;
    Invalidate();
    // The handler runs before the menu pointer is read, so it can fill or assign the menu that is
    // about to open.
    if (OnDropDown)
      OnDropDown(this);
    if (FDropDownMenu) {
      const TPoint P = ClientToScreen(TPoint{0, Height()});
      FDropDownMenu->Popup(P.X, P.Y);
    }
    return;
  }
  // A group button that is already latched keeps its latched look while pressed.
  if (!FDown || FStyle == tasCheck) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TRurGridButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TGraphicControl::MouseMove(Shift, X, Y);
  if (FDragging) {
    // While the button is held, a latched one stays bsExclusive wherever the pointer is; an
    // unlatched one is bsDown inside and bsUp outside. A latched check button always shows bsDown.
    TButtonState New = FDown ? bsExclusive : bsUp;
    if (Inside(X, Y))
      New = FDown ? bsExclusive : bsDown;
    if (FStyle == tasCheck && FDown)
      New = bsDown;
    if (New != FState) {
      FState = New;
      Invalidate();
    }
  } else if (!FMouseInControl) {
    // With no press going on, a move also serves to catch up on the hover state when no enter was
    // taken.
    UpdateTracking();
  }
}

void TRurGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // A release without a press begun here is ignored, such as the one after the drop-down strip was
  // used.
  if (!FDragging)
    return;
  FDragging = false;
  const bool In = Inside(X, Y);
  if (FGroupIndex == 0) {
    // A check button takes the release as its latch wherever it happens;
    // only a release on the button clicks.
    FState = bsUp;
    if (FStyle == tasCheck) {
      FDown = !FDown;
      Invalidate();
    }
    if (In)
      Invalidate();
  } else if (In) {
    // SetDown may refuse to release the last button of a group. A button that ends up down is
    // repainted here, because SetDown asks for no repaint when it comes from bsDown.
    SetDown(!FDown);
    if (FDown)
      Invalidate();
  } else if (FDown) {
    FState = bsExclusive;
    Invalidate();
  }
  // The click comes after the latch has settled, so a handler that reads Down gets the new value.
  if (In)
    Click();
  // MouseLeave leaves the hover flag alone during a press, so it is set right here from the real
  // cursor position. FDragging has to be false by now, or MouseEnter and MouseLeave would ignore
  // the change.
  UpdateTracking();
}

void TRurGridButton::Click() { TGraphicControl::Click(); }

void TRurGridButton::DblClick()
{
  if (FDown)
    TGraphicControl::DblClick();
}

void TRurGridButton::WMLButtonDblClk(TShiftState Shift, int32_t X, int32_t Y)
{
  // The button takes no click events of the framework (it clicks itself on
  // the release), so its double click is its own: heard only while down.
  TGraphicControl::WMLButtonDblClk(Shift, X, Y);
  DblClick();
}

void TRurGridButton::MouseEnter()
{
  // A button that drags itself away at a press is never shown as hot; while
  // another control keeps the mouse the window system sends no enter.
  if (Enabled() && DragMode() != dmAutomatic && !FDragging) {
    FMouseInControl = true;
    Invalidate();
  }
  TGraphicControl::MouseEnter();
}

void TRurGridButton::MouseLeave()
{
  if (!FDragging) {
    FMouseInControl = false;
    Invalidate();
  }
  TGraphicControl::MouseLeave();
}

// Compares the real cursor position with the hover flag and goes through MouseEnter or MouseLeave
// on a difference, so their inherited handlers run as well. A button that is not flat, not enabled
// or without a parent is not tracked.
void TRurGridButton::UpdateTracking()
{
  if (!FFlat || !Enabled() || !Parent())
    return;
  const TPoint P = ScreenToClient(MouseCursorPos());
  const bool Over = Inside(P.X, P.Y) && P.Y < Height();
  if (Over != FMouseInControl) {
    if (Over)
      MouseEnter();
    else
      MouseLeave();
  }
}

void TRurGridButton::EnabledChanged()
{
  TGraphicControl::EnabledChanged();
  // Does nothing when the button has just been disabled, where Paint ignores the hover flag
  // anyway. On enabling it finds out whether the pointer is already over the button.
  UpdateTracking();
  Invalidate();
}

void TRurGridButton::TextChanged()
{
  TGraphicControl::TextChanged();
  BindAccelerator();
  Invalidate();
}

void TRurGridButton::CreateWnd()
{
  TGraphicControl::CreateWnd();
  BindAccelerator();
}

void TRurGridButton::BindAccelerator()
{
  BindCaptionAccelerator(this, Caption(), [this] {
    // The parent's Showing is tested so that a button on a hidden page does not answer its key.
    // Click is called directly, without the press and latch steps of the mouse path.
    if (Enabled() && Visible() && Parent() && Parent()->Showing())
      Click();
  });
}

void TRurGridButton::FontChanged()
{
  TGraphicControl::FontChanged();
  Invalidate();
}

// ---------------------------------------------------------------- painting

void TRurGridButton::DrawFace(TColor From, TColor To, TColor Pen, TRect R)
{
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  if (To == clNone) {
    C->Brush()->SetColor(From);
    // Without a pen colour the outline takes the fill colour, so no border is seen.
    C->Pen()->SetColor(Pen == clNone ? From : Pen);
    if (FRounded)
      C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 8, 8);
    else
      C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    return;
  }
  DrawGradient(C, From, To, Pen, 16, R, false);
}

void TRurGridButton::DrawGlyphAt(const TBitmap* B, int32_t X, int32_t Y)
{
  // The target rectangle has the picture's own size, so nothing is scaled despite the stretching
  // call.
  const QImage I = TransparentGlyph(B);
  if (!I.isNull())
    Canvas()->StretchDrawImage(TRect{X, Y, X + I.width(), Y + I.height()}, &I);
}

// Works in coordinates that start at 0 and adds R's corner at the end. It measures FGlyph even
// when Paint then draws the hot, down or disabled picture, so the caption does not move when those
// differ in size.
void TRurGridButton::CalcButtonLayout(const TRect& R, TPoint& GlyphPos, TRect& TextBounds)
{
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  const String Text = FShowCaption ? Caption() : String();
  TPoint TextSize{0, 0};
  if (!Text.isEmpty()) {
    TRect M{0, 0, R.Width(), 0};
    C->DrawText(Text, M, DT_CALCRECT | DT_SINGLELINE);
    TextSize = TPoint{M.Width(), M.Height()};
  }
  const TPoint GlyphSize = FGlyph->Empty() ? TPoint{0, 0} : TPoint{FGlyph->Width(), FGlyph->Height()};
  // Read right to left, the glyph and the caption change sides.
  TButtonLayout L = FLayout;
  if (UseRightToLeftReading()) {
    if (L == blGlyphLeft)
      L = blGlyphRight;
    else if (L == blGlyphRight)
      L = blGlyphLeft;
  }
  const bool Horizontal = L == blGlyphLeft || L == blGlyphRight;
  const TPoint Client{R.Width(), R.Height()};
  // Across the layout axis both are centred.
  if (Horizontal) {
    // The added 1 rounds an odd remainder up: a 16-pixel glyph in a height of 21 starts at (21 -
    // 16 + 1) / 2 = 3.
    GlyphPos.Y = (Client.Y - GlyphSize.Y + 1) / 2;
    TextBounds.Top = (Client.Y - TextSize.Y + 1) / 2;
  } else {
    GlyphPos.X = (Client.X - GlyphSize.X + 1) / 2;
    TextBounds.Left = (Client.X - TextSize.X + 1) / 2;
  }
  int32_t Spacing = FSpacing, Margin = FMargin;
  // With the glyph or the text missing there is nothing to keep apart. This also turns a spacing
  // of -1 into 0, so the automatic spacing below needs both.
  if (GlyphSize.X == 0 || TextSize.X == 0)
    Spacing = 0;
  const int32_t Axis = Horizontal ? Client.X : Client.Y;
  const int32_t GlyphLen = Horizontal ? GlyphSize.X : GlyphSize.Y;
  const int32_t TextLen = Horizontal ? TextSize.X : TextSize.Y;
  // A margin of -1 centres the group. With 80 pixels, a 16-pixel glyph, 40 of text and spacing 4,
  // the margin is (80 - 60 + 1) / 2 = 10. With spacing -1 as well, the free 24 pixels are split in
  // three: 8 before, between and after.
  if (Margin == -1) {
    if (Spacing == -1) {
      const int32_t Total = GlyphLen + TextLen;
      Margin = (Axis - Total) / 3;
      Spacing = Margin;
    } else {
      const int32_t Total = GlyphLen + Spacing + TextLen;
      Margin = (Axis - Total + 1) / 2;
    }
  } else if (Spacing == -1) {
    // With a fixed margin the text is centred in the room left after the glyph. For margin 5 and
    // the same sizes, (80 - 61) / 2 gives a spacing of 9.
    Spacing = (Axis - (Margin + GlyphLen + TextLen)) / 2;
  }
  int32_t GlyphAt = 0, TextAt = 0;
  switch (L) {
  case blGlyphLeft:
  case blGlyphTop:
    GlyphAt = Margin;
    TextAt = GlyphAt + GlyphLen + Spacing;
    break;
  case blGlyphRight:
  case blGlyphBottom:
    // Counted from the far edge: with the numbers above, margin 10 and spacing 4, the glyph starts
    // at 80 - 10 - 16 = 54 and the text at 54 - 4 - 40 = 10.
    GlyphAt = Axis - Margin - GlyphLen;
    TextAt = GlyphAt - Spacing - TextLen;
    break;
  }
  if (Horizontal) {
    GlyphPos.X = GlyphAt;
    TextBounds.Left = TextAt;
  } else {
    GlyphPos.Y = GlyphAt;
    TextBounds.Top = TextAt;
  }
  GlyphPos.X += R.Left;
  GlyphPos.Y += R.Top;
  // Until here TextBounds has just its left and top set; the other two sides are made from the
  // measured text size.
  TextBounds = TRect{TextBounds.Left + R.Left, TextBounds.Top + R.Top, TextBounds.Left + R.Left + TextSize.X,
                     TextBounds.Top + R.Top + TextSize.Y};
}

void TRurGridButton::Paint()
{
  TCanvas* C = Canvas();
  const bool Designing = ComponentState() & csDesigning;
  // Enabling alone does not reset FState, so the first paint afterwards does: a latched group
  // button returns to bsExclusive, others to bsUp. A disabled button also drops a press in
  // progress, and its release then does not click.
  if (Enabled()) {
    if (FState == bsDisabled)
      FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
  } else {
    FState = bsDisabled;
    FDragging = false;
  }
  // MouseUp leaves a check button in bsUp, so the latched look is restored from FDown at each
  // paint.
  if (FStyle == tasCheck && FDown)
    FState = bsDown;
  const bool Hover = FMouseInControl && Enabled() && !Designing;
  // A latched check button has bsDown without being held, so FDragging is needed to tell a real
  // press from the latch.
  const bool Pressed = FState == bsDown && FDragging;
  TRect R = ClientRect();

  if (FFlat) {
    // The face shrinks by a pixel to leave room for the rounded frame, which is drawn one pixel
    // outside R below.
    if (FBorderDownColor == clNone || FRounded)
      R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    if (!Hover) {
      if (FStyle == tasCheck && FDown) {
        DrawFace(FColorChecked, FColorCheckedTo, FBorderDownColor, R);
      } else {
        // A rounded button that is up gets no pen here, because its border follows separately as a
        // larger rounded frame.
        const TColor Pen = FDown ? FBorderDownColor : (FRounded ? clNone : FBorderColor);
        DrawFace(Color(), FColorTo, Pen, R);
      }
      if (FBorderColor != clNone) {
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(FBorderColor);
        if (FRounded)
          C->RoundRect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1, 8, 8);
        else
          C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        C->Brush()->SetStyle(bsSolid);
      }
    } else {
      TColor From = FColorHot, To = FColorHotTo, Pen = FBorderHotColor;
      // A group button that is latched but not pressed is bsExclusive and so keeps the hot colours
      // under the pointer.
      if (FState == bsDown && (FStyle != tasCheck || Pressed)) {
        From = FColorDown;
        To = FColorDownTo;
        Pen = FBorderDownColor;
      }
      if (FStyle == tasCheck && FDown && !Pressed) {
        From = FColorChecked;
        To = FColorCheckedTo;
        Pen = FBorderDownColor;
      }
      if (FRounded) {
        C->Brush()->SetColor(From);
        C->Pen()->SetColor(Pen == clNone ? From : Pen);
        C->RoundRect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1, 8, 8);
        // The rounded shape is drawn first for its outline, and the gradient is then laid inside
        // it, clear of the frame.
        if (To != clNone)
          DrawGradient(C, From, To, clNone, 16, TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, false);
      } else {
        DrawFace(From, To, Pen, R);
      }
      if (FDropDownButton) {
        C->Pen()->SetColor(Pen == clNone ? From : Pen);
        C->MoveTo(R.Right - DropDownPart, R.Top);
        C->LineTo(R.Right - DropDownPart, R.Bottom);
      }
    }
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  } else {
    // The themed push button when asked for and themes are on, else the
    // classic one; either way the content lies inside its 2-pixel edge.
    const bool Sunk = FState == bsDown || FState == bsExclusive;
    const HTHEME Theme = FAutoXPStyle && DoThemeDrawing() ? OpenThemeData(QStringLiteral("button")) : 0;
    if (Theme) {
      DrawThemeBackground(Theme, C, 1, Sunk ? 3 : Hover ? 2 : 1, R);
      CloseThemeData(Theme);
    } else {
      DrawFrameControl(C, R, DFC_BUTTON, DFCS_BUTTONPUSH | (Sunk ? DFCS_PUSHED : 0));
    }
    R = TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
  }

  TPoint Offset{0, 0};
  if (FState == bsDown || FState == bsExclusive) {
    // The flat branch painted a latched group button in its normal face colour, so the checked
    // face goes over it here, on R grown by a pixel. Under the pointer a flat button keeps its hot
    // face instead.
    if (FState == bsExclusive && (!FFlat || !Hover)) {
      DrawFace(FColorChecked, FColorCheckedTo, FDown ? FBorderDownColor : FBorderColor,
               TRect{R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1});
    }
    if (!FFlat)
      Offset = TPoint{1, 1};
  } else if (FFlat && Hover && FShaded) {
    // The glyph lifts above its shadow.
    Offset = TPoint{-1, -1};
  }

  if (FDropDownButton) {
    const int32_t Mid = (R.Top + R.Bottom) / 2;
    C->Pen()->SetColor(Font()->Color());
    C->Brush()->SetColor(Font()->Color());
    // The points form a small triangle pointing down. For R.Right = 20 they lie at 12, 16 and 14
    // across, the last one 2 pixels lower.
    const TPoint Tri[] = {{R.Right - 8, Mid - 1}, {R.Right - 4, Mid - 1}, {R.Right - 6, Mid + 1}};
    C->Polygon(Tri);
    // Taken off after the triangle is placed, so glyph and caption are laid out in the rest of the
    // button.
    R.Right -= DropDownPart;
  }

  // Later tests override earlier ones, so disabled beats down and down beats hot. An empty picture
  // is passed over, and the choice made so far stands.
  const TBitmap* G = FGlyph.get();
  if (Hover && FState != bsDown && !FGlyphHot->Empty())
    G = FGlyphHot.get();
  if ((FState == bsDown || FState == bsExclusive) && !FGlyphDown->Empty())
    G = FGlyphDown.get();
  if (FState == bsDisabled && !FGlyphDisabled->Empty())
    G = FGlyphDisabled.get();

  TPoint GlyphPos;
  TRect TextBounds;
  CalcButtonLayout(R, GlyphPos, TextBounds);
  const bool HasCaption = FShowCaption && !Caption().isEmpty();
  // Without a caption the chosen picture is centred by its own size, and the margin and layout
  // settings have no effect.
  if (!HasCaption && !G->Empty())
    GlyphPos = TPoint{R.Left + (R.Width() - G->Width()) / 2, R.Top + (R.Height() - G->Height()) / 2};
  const bool Shadowed = Hover && FShaded && Enabled() && FState != bsDown && !FGlyphShade->Empty();
  // Drawn before the glyph, which covers part of it. On a lifted flat button Offset is -1: the
  // glyph goes to -1 and the shadow to 0, or to 2 when there is a caption.
  if (Shadowed)
    DrawGlyphAt(FGlyphShade.get(), GlyphPos.X + (HasCaption ? 2 : 0) + Offset.X + 1,
                GlyphPos.Y + (HasCaption ? 2 : 0) + Offset.Y + 1);
  if (!G->Empty())
    DrawGlyphAt(G, GlyphPos.X + Offset.X, GlyphPos.Y + Offset.Y);
  if (HasCaption) {
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsClear);
    // Written on the face: text gets no ground of its own.
    const int32_t Mode = C->SetBkMode(TRANSPARENT);
    TRect T = TextBounds;
    // The caption stays where it is when the glyph lifts.
    const TPoint Shift = Shadowed ? TPoint{Offset.X + 1, Offset.Y + 1} : Offset;
    T = TRect{T.Left + Shift.X, T.Top + Shift.Y, T.Right + Shift.X, T.Bottom + Shift.Y};
    if (FState == bsDisabled) {
      // The highlight copy, one pixel down and right, is drawn first so that the shadow-coloured
      // text on top looks engraved.
      TRect E{T.Left + 1, T.Top + 1, T.Right + 1, T.Bottom + 1};
      C->Font()->SetColor(clBtnHighlight);
      C->DrawText(Caption(), E, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      C->Font()->SetColor(clBtnShadow);
    }
    C->DrawText(Caption(), T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    C->SetBkMode(Mode);
    C->Brush()->SetStyle(bsSolid);
  }
}
