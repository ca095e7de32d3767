/*
 * Draws and runs an edit with a button embedded at its edge, a variant with a drawn unit of
 * measure, and a separate image button. A left release on the painted face goes to its container,
 * whose OnClick the edit has bound to the virtual BtnClick, so the unit variant opens its menu
 * from the same click. The container then gives the focus to the edit. Layout places the button
 * first and then computes the text rectangle from the button's width and FUnitSize. Alignment and
 * text rectangle need a widget, so CreateWnd applies them again.
 */
#include "grid/edit/ZogEditBtn.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>

#include <algorithm>

namespace {

// Push-button states of the "button" theme class.
constexpr int32_t EditBtnThemeNormal = 1;
constexpr int32_t EditBtnThemeHot = 2;
constexpr int32_t EditBtnThemePressed = 3;
constexpr int32_t EditBtnThemePushPart = 1;

int32_t FontPixelHeight(const TFont& F) { return QFontMetrics(ToQFont(F)).height(); }

// The names stand in the order of TButtonAlign's values, btnRight 0 and btnLeft 1; a new alignment
// has to take the same place in both.
const TEnumInfo EditBtnAlignInfo("TButtonAlign", {"btnRight", "btnLeft"});

using EB = TZogEditBtn;
// The reference is there for its initializer, which publishes the class during static
// initialization; nothing in this file reads it, hence maybe_unused. The registrations below work
// the same way.
[[maybe_unused]] const TClassInfo& ZogEditBtnClass =
    PublishClass<EB>("TZogEditBtn", "TCustomMaskEdit",
                     {
                         PropEnum("ButtonAlign", &EB::ButtonAlign, &EB::SetButtonAlign, EditBtnAlignInfo, btnRight),
                         PropStr("ButtonCaption", &EB::ButtonCaption, &EB::SetButtonCaption),
                         PropInt("ButtonWidth", &EB::ButtonWidth, &EB::SetButtonWidth),
                         PropBool("EditorEnabled", &EB::EditorEnabled, &EB::SetEditorEnabled, true),
                         PropObj("Glyph", &EB::Glyph, &EB::SetGlyph),
                         PropBool("IsWinXP", &EB::IsWinXP, &EB::SetIsWinXP, false),
                         PropBool("RightAlign", &EB::RightAlign, &EB::SetRightAlign),
                         PropEvent("OnClickBtn", &EB::OnClickBtn),
                         // What the edit starts with, so that a form need not say it.
                         PropBool("AutoSize", &EB::AutoSize, &EB::SetAutoSize, true),
                         PropBool("TabStop", &EB::TabStop, &EB::SetTabStop, true),
                         PropColor("Color", &EB::Color, &EB::SetColor, clWindow).Stored(&EB::IsColorStored),
                     });

using UEB = TZogUnitEditBtn;
[[maybe_unused]] const TClassInfo& ZogUnitEditBtnClass =
    PublishClass<UEB>("TZogUnitEditBtn", "TZogEditBtn",
                      {
                          PropInt("UnitSpace", &UEB::UnitSpace, &UEB::SetUnitSpace),
                          PropStr("UnitID", &UEB::UnitID, &UEB::SetUnitID),
                          PropStrings("Units", &UEB::Units),
                          PropEvent("OnUnitChanged", &UEB::OnUnitChanged),
                      });

using EBB = TZogEditButton;
[[maybe_unused]] const TClassInfo& ZogEditButtonClass = PublishClass<EBB>(
    "TZogEditButton", "TWinControl",
    {
        PropObj("FocusControl", &EBB::FocusControl, &EBB::SetFocusControl),
        PropBool("Flat", &EBB::Flat, &EBB::SetFlat, false),
        PropObj("Glyph", &EBB::Glyph, &EBB::SetGlyph),
        PropStr("ButtonCaption", &EBB::ButtonCaption, &EBB::SetButtonCaption),
        PropInt("NumGlyphs", &EBB::NumGlyphs, &EBB::SetNumGlyphs, 1),
        PropColor("ButtonColorDown", &EBB::ButtonColorDown, &EBB::SetButtonColorDown, clNone),
        PropColor("ButtonBorderColor", &EBB::ButtonBorderColor, &EBB::SetButtonBorderColor, clNone),
        PropColor("ButtonTextColor", &EBB::ButtonTextColor, &EBB::SetButtonTextColor, clNone),
        PropColor("ButtonTextColorHot", &EBB::ButtonTextColorHot, &EBB::SetButtonTextColorHot, clNone),
        PropColor("ButtonColor", &EBB::ButtonColor, &EBB::SetButtonColor, clNone),
        PropColor("ButtonColorHot", &EBB::ButtonColorHot, &EBB::SetButtonColorHot, clNone),
        PropColor("ButtonTextColorDown", &EBB::ButtonTextColorDown, &EBB::SetButtonTextColorDown, clNone),
        PropEvent("OnClick", &EBB::OnClick),
    });

// The speed buttons sit on the control base: the platform's speed button
// publishes nothing of its own.
using RSB = TRurSpeedButton;
[[maybe_unused]] const TClassInfo& RurSpeedButtonClass =
    PublishClass<RSB>("TRurSpeedButton", "TControl",
                      {
                          PropBool("IsWinXP", &RSB::IsWinXP, &RSB::SetIsWinXP, false),
                          PropBool("Flat", &RSB::Flat, &RSB::SetFlat, false),
                      });

using ZSB = TZogSpeedButton;
[[maybe_unused]] const TClassInfo& ZogSpeedButtonClass =
    PublishClass<ZSB>("TZogSpeedButton", "TControl",
                      {
                          PropObj("Picture", &ZSB::Picture, &ZSB::SetPicture),
                          PropObj("Images", &ZSB::Images, &ZSB::SetImages),
                          PropInt("ImageIndex", &ZSB::ImageIndex, &ZSB::SetImageIndex, -1),
                      });

} // namespace

// ---------------------------------------------------------------- TRurSpeedButton

TRurSpeedButton::TRurSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TRurSpeedButton::~TRurSpeedButton() = default;

String TRurSpeedButton::ClassName() const { return QStringLiteral("TRurSpeedButton"); }

// Gives nullptr when the face has no parent or sits on another kind of control, so callers test
// the result before using it.
TZogEditButton* TRurSpeedButton::Container() const { return dynamic_cast<TZogEditButton*>(Parent()); }

void TRurSpeedButton::SetIsWinXP(bool Value)
{
  FIsWinXP = Value;
  Invalidate();
}

// Paints back to front: one background, then the glyph, then the caption. The first background
// that applies wins: the container's colour, the theme, the flat edge, the 3D frame.
void TRurSpeedButton::Paint()
{
  TCanvas* C = Canvas();
  TRect R{0, 0, Width(), Height()};
  // A face held down (bsExclusive) gets the pressed background too, but the one-pixel shift of
  // glyph and caption further down is for bsDown alone.
  const bool IsDown = FState == bsDown || FState == bsExclusive;
  const TZogEditButton* Box = Container();
  if (Box && Box->ButtonColor() != clNone) {
    if (!Flat())
      SetFlat(true);
    TColor Fill = Box->ButtonColor();
    if (FHot)
      Fill = Box->ButtonColorHot();
    // Tested after the hot state so that a pressed face shows the down colour even though the
    // mouse is over it.
    if (IsDown)
      Fill = Box->ButtonColorDown();
    // An unset hot or down colour leaves the plain colour.
    C->Brush()->SetColor(Fill == clNone ? Box->ButtonColor() : Fill);
    C->FillRect(R);
  } else if (FIsWinXP && IsThemeActive()) {
    if (const HTHEME Theme = OpenThemeData(QStringLiteral("button"))) {
      const int32_t State = IsDown ? EditBtnThemePressed : FHot ? EditBtnThemeHot : EditBtnThemeNormal;
      DrawThemeBackground(Theme, C, EditBtnThemePushPart, State, R);
      CloseThemeData(Theme);
    }
  } else if (Flat()) {
    DrawEdge(C, R, IsDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    // Takes the edge's one pixel off each side, so the caption is laid out inside the edge.
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  } else {
    DrawFrameControl(C, R, DFC_BUTTON, DFCS_BUTTONPUSH | (IsDown ? DFCS_PUSHED : 0));
  }
  if (const TBitmap* G = Glyph(); G && !G->Empty()) {
    // Centres a glyph smaller than the face and starts a larger one at 0. A 10-pixel glyph on an
    // 18-pixel face stands at (18 - 10) / 2 = 4, or at 5 while pressed.
    const int32_t Shift = FState == bsDown ? 1 : 0;
    const int32_t X = G->Width() < Width() ? (Width() - G->Width()) / 2 : 0;
    const int32_t Y = G->Height() < Height() ? (Height() - G->Height()) / 2 : 0;
    TBitmap Copy;
    // Transparency is set on a copy, so painting does not alter the glyph the button holds.
    Copy.Assign(const_cast<TBitmap*>(G));
    Copy.SetTransparent(true);
    C->Draw(X + Shift, Y + Shift, &Copy);
  }
  C->Font()->Assign(Font());
  // The caption is black whatever colour Font() has, and the container's text colours are not
  // consulted.
  C->Font()->SetColor(clBlack);
  // With a solid brush the text would be drawn on a filled box and cover the face.
  C->Brush()->SetStyle(bsClear);
  // Moves both edges by one, so the caption shifts with the glyph and keeps its room.
  if (FState == bsDown)
    R = TRect{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
  C->DrawText(Caption(), R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TRurSpeedButton::MouseEnter()
{
  TSpeedButton::MouseEnter();
  FHot = true;
  Invalidate();
}

void TRurSpeedButton::MouseLeave()
{
  TSpeedButton::MouseLeave();
  FHot = false;
  Invalidate();
}

void TRurSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  // The base finishes its own release handling before the container hears of the click, because
  // the OnClick handler may run arbitrary code.
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft)
    if (TZogEditButton* Box = Container())
      Box->FaceReleased();
}

// ---------------------------------------------------------------- TZogEditButton

TZogEditButton::TZogEditButton(TComponent* AOwner) : TWinControl(AOwner)
{
  // Opaque, because the face covers the whole window. Without csSetCaption the component's name
  // does not become its caption.
  SetControlStyle((ControlStyle() | csOpaque) & ~(csAcceptsControls | csSetCaption));
  // FButton is still null here, and SetBounds tests for that; the face therefore gets its size
  // explicitly once it exists.
  SetBounds(Left(), Top(), 20, 25);
  FButton = new TRurSpeedButton(this);
  FButton->SetParent(this);
  FButton->SetCaption(String());
  FButton->SetBounds(0, 0, Width(), Height());
}

// No delete here: the face was created with this control as its owner, which frees it.
TZogEditButton::~TZogEditButton() { FButton = nullptr; }

String TZogEditButton::ClassName() const { return QStringLiteral("TZogEditButton"); }

void TZogEditButton::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // While a form loads, the face keeps its size; later calls of SetBounds or Resize bring it into
  // line.
  if (FButton && !(ComponentState() & csLoading))
    FButton->SetBounds(0, 0, AWidth, AHeight);
}

void TZogEditButton::Resize()
{
  TWinControl::Resize();
  if (FButton && !(ComponentState() & csLoading))
    FButton->SetBounds(0, 0, Width(), Height());
}

void TZogEditButton::SetFocusControl(TWinControl* Value)
{
  // The control is not owned, so it is asked to announce its end. Notification then clears the
  // pointer, which FaceReleased would otherwise use after the control is gone.
  FFocusControl = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TZogEditButton::Notification(TComponent* AComponent, TOperation Operation)
{
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl)
    FFocusControl = nullptr;
}

void TZogEditButton::SetFlat(bool Value)
{
  // The flag is held here and in the face; writing the face's directly leaves Flat() of this
  // control unchanged.
  FFlat = Value;
  FButton->SetFlat(Value);
}

TBitmap* TZogEditButton::Glyph() const { return FButton->Glyph(); }

void TZogEditButton::SetGlyph(const TBitmap* Value) { FButton->SetGlyph(Value); }

String TZogEditButton::ButtonCaption() const { return FButton->Caption(); }

void TZogEditButton::SetButtonCaption(const String& Value) { FButton->SetCaption(Value); }

void TZogEditButton::FaceReleased()
{
  // The handler runs before the focus moves, so the tests below see what it changed, such as
  // TabStop. It must not destroy this control, whose fields are read right after it.
  if (OnClick)
    OnClick(this);
  // SetFocus is called only on a control that takes tab stops, can be focused and is not focused
  // yet, so a click while the edit has the focus does not enter it again.
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
  else if (TabStop() && !Focused() && CanFocus())
    SetFocus();
}

// ---------------------------------------------------------------- TZogEditBtn

TZogEditBtn::TZogEditBtn(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
  // Otherwise naming the component would put its name into the edit as text.
  SetControlStyle(ControlStyle() & ~csSetCaption);
  FButton = new TZogEditButton(this);
  FButton->SetBounds(0, 0, 18, 18);
  FButton->SetParent(this);
  FButton->SetVisible(true);
  // A click on the button gives the focus to the edit, so typing can go on at once.
  FButton->SetFocusControl(this);
  // The call goes through the virtual BtnClick, which is how TZogUnitEditBtn's override receives
  // the click.
  FButton->OnClick = [this](TObject* Sender) { BtnClick(Sender); };
  SetAutoSelect(true);
  SetAutoSize(true);
  SetTabStop(true);
  SetText(QStringLiteral("0"));
}

TZogEditBtn::~TZogEditBtn() { FButton = nullptr; }

String TZogEditBtn::ClassName() const { return QStringLiteral("TZogEditBtn"); }

void TZogEditBtn::BtnClick(TObject* Sender)
{
  if (OnClickBtn)
    OnClickBtn(Sender);
}

void TZogEditBtn::SetRightAlign(bool Value)
{
  // An unchanged value leaves the widget alone.
  if (FRightAlign == Value)
    return;
  FRightAlign = Value;
  ApplyAlignment();
}

void TZogEditBtn::ApplyAlignment()
{
  // Before the widget exists this does nothing; FRightAlign keeps the choice and CreateWnd applies
  // it.
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setAlignment((FRightAlign ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TZogEditBtn::SetButtonWidth(int32_t Value)
{
  // The width must reach the button before the two layout calls, as both read it back from there.
  // In an edit 100 wide with a border, a width of 30 puts the button at 100 - 30 - 5 = 65.
  FButtonWidth = Value;
  FButton->SetWidth(Value);
  PlaceButton();
  SetEditRect();
}

void TZogEditBtn::SetIsWinXP(bool Value)
{
  FIsWinXP = Value;
  FButton->Button()->SetIsWinXP(Value);
}

void TZogEditBtn::SetButtonAlign(TButtonAlign Value)
{
  // Changing sides moves the button and also the side on which the text must leave room for it.
  FButtonAlign = Value;
  PlaceButton();
  SetEditRect();
}

TBitmap* TZogEditBtn::Glyph() const { return FButton->Glyph(); }

void TZogEditBtn::SetGlyph(const TBitmap* Value) { FButton->SetGlyph(Value); }

String TZogEditBtn::ButtonCaption() const { return FButton->ButtonCaption(); }

void TZogEditBtn::SetButtonCaption(const String& Value) { FButton->SetButtonCaption(Value); }

void TZogEditBtn::SetEditRect()
{
  // The rectangle belongs to the widget; without one there is nothing to set, and CreateWnd calls
  // this again.
  if (!HandleAllocated())
    return;
  const int32_t CW = Width() - 2 * FrameWidth();
  const int32_t CH = Height() - 2 * FrameWidth();
  const int32_t BW = FButton->Width();
  // A borderless edit has no frame to hold the text off the edge, so it gets a wider inset.
  const int32_t Inset = BorderStyle() == bsNone ? 3 : 1;
  TRect R = FormattingRect();
  R.Bottom = CH + 1;
  R.Top = Inset;
  if (FButtonAlign == btnRight) {
    // With an outer width of 100, a frame of 2 and an 18-pixel button, CW is 96 and the text ends
    // at 96 - 18 - 5 = 73. A unit space of 20 takes 20 and a gap of 3 more, giving 50.
    R.Right = CW - BW - 5 - FUnitSize - (FUnitSize > 0 ? 3 : 0);
    R.Left = Inset;
  } else {
    R.Right = CW - FUnitSize - 3 - (FUnitSize > 0 ? 3 : 0);
    // The text starts behind the button: 18 + 1 = 19 with a border.
    R.Left = BW + Inset;
  }
  SetFormattingRect(R);
}

int32_t TZogEditBtn::GetMinHeight() const
{
  const int32_t System = QFontMetrics(QGuiApplication::font()).height();
  const int32_t Own = FontPixelHeight(*Font());
  // A font 16 high beside a system font 20 high needs 16 + 16 / 4 = 20; one 40 high beside a
  // system font of 16 needs 40 + 16 / 4 = 44. Taking the smaller height keeps large fonts from
  // adding large margins.
  return Own + std::min(System, Own) / 4;
}

void TZogEditBtn::PlaceButton()
{
  if (!FButton)
    return;
  // Room kept at the side and below. With a border, an edit of 100 by 25 puts an 18-pixel button
  // at 77 with a height of 20; max keeps the height from going negative in a very low edit.
  const int32_t M = BorderStyle() == bsNone ? 1 : 5;
  const int32_t W = FButton->Width();
  // New-style controls with 3D borders: the button stands inside the edge.
  if (FButtonAlign == btnRight)
    FButton->SetBounds(Width() - W - M, 0, W, std::max(0, Height() - M));
  else
    FButton->SetBounds(M, 0, W, std::max(0, Height() - M));
}

void TZogEditBtn::Resize()
{
  // A height too small for the font is raised, and the return leaves the layout to the resize this
  // causes. During loading the height is taken as it comes.
  if (Height() < GetMinHeight() && !(ComponentState() & csLoading)) {
    SetHeight(GetMinHeight());
    return;
  }
  TCustomMaskEdit::Resize();
  PlaceButton();
  SetEditRect();
}

void TZogEditBtn::CreateWnd()
{
  TCustomMaskEdit::CreateWnd();
  // Alignment and text rectangle set before now were only kept in fields, so they are applied to
  // the new widget here.
  ApplyAlignment();
  PlaceButton();
  SetEditRect();
}

void TZogEditBtn::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // The base goes first and takes Key by reference: a key handler that sets it to 0 also stops F4
  // from opening.
  TCustomMaskEdit::KeyDown(Key, Shift);
  // Ctrl+F4 closes windows and Alt+F4 the program: only the bare key opens.
  if (Key == VK_F4 && !(Shift & (ssCtrl | ssAlt)))
    BtnClick(this);
}

void TZogEditBtn::WMChar(char16_t& Key, TShiftState Shift)
{
  // Zeroing Key marks the character as used up, so it does not reach the text.
  if (FEditorEnabled)
    TCustomMaskEdit::WMChar(Key, Shift);
  else
    Key = 0;
}

void TZogEditBtn::WMPaste()
{
  // Pasting does not pass through WMChar, so it needs its own test; cutting likewise.
  if (FEditorEnabled && !ReadOnly())
    TCustomMaskEdit::WMPaste();
}

void TZogEditBtn::WMCut()
{
  if (FEditorEnabled && !ReadOnly())
    TCustomMaskEdit::WMCut();
}

void TZogEditBtn::DoEnter()
{
  // A click into the text places the caret there; keyboard entry selects.
  const bool ByMouse = QGuiApplication::mouseButtons() & Qt::LeftButton;
  // Selecting comes before the base call, so an enter handler finds the text already selected.
  if (AutoSelect() && !ByMouse)
    SelectAll();
  // Calls TWinControl directly, passing over any DoEnter of the edit classes in between, which
  // could change the selection just made.
  TWinControl::DoEnter();
}

// ---------------------------------------------------------------- TZogUnitEditBtn

TZogUnitEditBtn::TZogUnitEditBtn(TComponent* AOwner) : TZogEditBtn(AOwner), FUnits(std::make_unique<TStringList>())
{
  // Written straight to the field: there is no widget to lay out yet, and SetEditRect picks it up
  // later.
  FUnitSize = 20;
  SetRightAlign(true);
}

TZogUnitEditBtn::~TZogUnitEditBtn() = default;

String TZogUnitEditBtn::ClassName() const { return QStringLiteral("TZogUnitEditBtn"); }

void TZogUnitEditBtn::SetUnitID(const String& Value)
{
  // The unit is painted, not part of the edit's text, so a change needs a repaint. No event fires
  // here; OnUnitChanged comes from UnitChosen.
  FUnitID = Value;
  Invalidate();
}

void TZogUnitEditBtn::SetUnits(const TStringList* Value)
{
  if (Value)
    FUnits->Assign(*Value);
}

void TZogUnitEditBtn::SetUnitSpace(int32_t Value)
{
  FUnitSize = Value;
  // The text has to give way before the repaint draws the unit in its new space.
  SetEditRect();
  Invalidate();
}

void TZogUnitEditBtn::BtnClick(TObject* Sender)
{
  (void)Sender;
  // Fires before the menu is built, so a handler can still fill or change Units for this opening.
  // It gets the edit as sender, also when the embedded button was clicked.
  if (OnClickBtn)
    OnClickBtn(this);
  if (!FUnitMenu)
    FUnitMenu = new TPopupMenu(this);
  // Rebuilt at each click, so the menu shows the current list; the menu object itself is made
  // once.
  FUnitMenu->Items()->Clear();
  for (int32_t I = 0; I < FUnits->Count(); ++I) {
    auto* Item = new TMenuItem(FUnitMenu);
    Item->SetCaption(FUnits->Strings(I));
    Item->SetTag(I + 1);
    // The number is captured by value, 1 for the first unit, as UnitChosen expects it.
    Item->OnClick = [this, Id = I + 1](TObject*) { UnitChosen(Id); };
    FUnitMenu->Items()->Add(Item);
  }
  // Opens near the right end of the lower edge: for 100 by 25 with a frame of 2, at client point
  // (81, 21).
  const TPoint At = ClientToScreen(TPoint{Width() - 2 * FrameWidth() - 15, Height() - 2 * FrameWidth()});
  FUnitMenu->Popup(At.X, At.Y);
}

void TZogUnitEditBtn::UnitChosen(int32_t Id)
{
  // The list may have been shortened since the menu was built, so the number is checked against
  // its present length.
  if (Id < 1 || Id > FUnits->Count())
    return;
  const String Unit = FUnits->Strings(Id - 1);
  // Compared before SetUnitID overwrites the old unit; choosing the unit already shown fires
  // nothing.
  const bool Changed = FUnitID != Unit;
  SetUnitID(Unit);
  if (Changed && OnUnitChanged)
    OnUnitChanged(this, Unit);
}

void TZogUnitEditBtn::SetTextAndUnit(const String& Value)
{
  // Units are tried in list order and the first that fits ends the search. A Value that is just a
  // unit leaves an empty text.
  for (int32_t I = 0; I < FUnits->Count(); ++I) {
    const String U = FUnits->Strings(I);
    const qsizetype P = Value.indexOf(U);
    // Only a unit whose first occurrence closes the text: "m" in "12mm"
    // stands first at 2, not at the end, so "mm" is the unit.
    if (!U.isEmpty() && P >= 0 && P == Value.size() - U.size()) {
      SetText(Value.left(P));
      SetUnitID(Value.mid(P));
      return;
    }
  }
}

String TZogUnitEditBtn::GetTextAndUnit() const { return Text() + FUnitID; }

void TZogUnitEditBtn::Paint()
{
  // The edit paints itself first; drawn earlier, the unit would be covered.
  TZogEditBtn::Paint();
  TCanvas* C = Canvas();
  const int32_t F = FrameWidth();
  const int32_t CW = Width() - 2 * F, CH = Height() - 2 * F;
  // For a width of 100, a frame of 2, an 18-pixel button and a unit space of 20, X is 96 - 18 - 20
  // - 3 = 55. The unit then fills 57 to 77, ending where a bordered edit's right-hand button
  // begins.
  const int32_t X = CW - Button()->Width() - FUnitSize - 3;
  TRect R{F + X, F + 2, F + X + FUnitSize, F + CH};
  C->Font()->Assign(Font());
  C->Brush()->SetStyle(bsClear);
  C->DrawText(FUnitID, R, DT_EDITCONTROL);
}

// ---------------------------------------------------------------- TZogSpeedButton

TZogSpeedButton::TZogSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner), FPicture(std::make_unique<TPicture>()) {}

TZogSpeedButton::~TZogSpeedButton() = default;

String TZogSpeedButton::ClassName() const { return QStringLiteral("TZogSpeedButton"); }

void TZogSpeedButton::SetPicture(TPicture* Value)
{
  // Copies into the button's own picture, so the caller keeps Value.
  FPicture->Assign(Value);
  Invalidate();
}

void TZogSpeedButton::SetImageIndex(int32_t Value)
{
  if (FImageIndex == Value)
    return;
  FImageIndex = Value;
  Invalidate();
}

void TZogSpeedButton::Paint()
{
  TSpeedButton::Paint();
  TCanvas* C = Canvas();
  // Checked at each paint, because the list can shrink after the index was set; a negative index
  // means no image. The picture is drawn after it and so lies on top.
  if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count())
    FImages->Draw(C, (Width() - FImages->Width()) / 2, (Height() - FImages->Height()) / 2, FImageIndex, true);
  if (const TGraphic* G = FPicture->Graphic(); G && !G->Empty())
    C->Draw((Width() - G->Width()) / 2, (Height() - G->Height()) / 2, G);
}
