/*
 * Extends the platform's combo box with an attached label, colours that follow focus or the
 * parent, and a button and border it can paint itself. The setters store a value, then repaint
 * with Invalidate or move the label with UpdateLabel. Mouse and focus handlers keep
 * FMouseInControl, FButtonHover and FHasFocus, which Paint and its helpers read to choose a look.
 * Temporary colours go straight to the base class's SetColor, so that FLoadedColor and
 * FNormalColor still hold the colours to return to. After streaming, Loaded must run to settle
 * colour, drop width and label.
 */
#include "grid/edit/ZogComboBox.h"

#include "platform/ControlTypeInfo.h"
#include "platform/Canvas.h"
#include "platform/DrawControls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <array>

namespace {

constexpr TColor DisabledThemedFrame = 0x00B99D7F; // RGB(127, 157, 185)

// The theme's combo-box drop-down button and its states.
constexpr int32_t CP_DROPDOWNBUTTON = 1;
constexpr int32_t CBXS_NORMAL = 1;
constexpr int32_t CBXS_HOT = 2;
constexpr int32_t CBXS_PRESSED = 3;
constexpr int32_t CBXS_DISABLED = 4;

// Asks the application, not this combo: a button pressed anywhere in the program counts. Callers
// that mean a press on the drop-down button must also test FButtonHover or DroppedDown.
bool MouseButtonHeld() { return QApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton); }

const TEnumInfo ZogComboStyleInfo("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                     "csOwnerDrawVariable"});

// The platform's combo box publishes nothing of its own: the usual combo
// properties come with the published form.
using ZCB = TZogComboBox;
// Streaming a form goes through these same setters, so they have to cope with a half-loaded combo,
// possibly without a parent or a label. The reference itself is not read; its initialiser does the
// registration.
[[maybe_unused]] const TClassInfo& ZogComboBoxClass = PublishClass<ZCB>(
    "TZogComboBox", "TWinControl",
    {
        PropBool("AutoFocus", &ZCB::AutoFocus, &ZCB::SetAutoFocus, false),
        PropBool("Flat", &ZCB::Flat, &ZCB::SetFlat, false),
        PropBool("Etched", &ZCB::Etched, &ZCB::SetEtched, false),
        PropInt("ButtonWidth", &ZCB::ButtonWidth, &ZCB::SetButtonWidth, 19),
        PropBool("FocusBorder", &ZCB::FocusBorder, &ZCB::SetFocusBorder, false),
        PropInt("DropWidth", &ZCB::DropWidth, &ZCB::SetDropWidth),
        PropBool("LabelAlwaysEnabled", &ZCB::LabelAlwaysEnabled, &ZCB::SetLabelAlwaysEnabled, false),
        PropBool("LabelTransparent", &ZCB::LabelTransparent, &ZCB::SetLabelTransparent, false),
        PropInt("LabelMargin", &ZCB::LabelMargin, &ZCB::SetLabelMargin, 4),
        PropObj("LabelFont", &ZCB::LabelFont, &ZCB::SetLabelFont),
        PropEnum("LabelPosition", &ZCB::LabelPosition, &ZCB::SetLabelPosition, LabelPositionInfo, lpLeftTop),
        PropStr("LabelCaption", &ZCB::LabelCaption, &ZCB::SetLabelCaption),
        PropColor("FlatLineColor", &ZCB::FlatLineColor, &ZCB::SetFlatLineColor, clNone),
        PropBool("FlatParentColor", &ZCB::FlatParentColor, &ZCB::SetFlatParentColor, true),
        PropColor("FocusColor", &ZCB::FocusColor, &ZCB::SetFocusColor, clNone),
        PropColor("FocusBorderColor", &ZCB::FocusBorderColor, &ZCB::SetFocusBorderColor, clNone),
        PropColor("BorderColor", &ZCB::BorderColor, &ZCB::SetBorderColor, clNone),
        PropBool("DisabledBorder", &ZCB::DisabledBorder, &ZCB::SetDisabledBorder, true),
        PropBool("FocusLabel", &ZCB::FocusLabel, &ZCB::SetFocusLabel, false),
        // Its own accessor: the colour loaded is the one a flat combo comes
        // back to.
        PropColor("Color", &ZCB::Color, &ZCB::SetColor, clWindow),
        PropEnum("Style", &ZCB::Style, &ZCB::SetStyle, ZogComboStyleInfo, csDropDown),
        PropEnum("CharCase", &ZCB::CharCase, &ZCB::SetCharCase, EditCharCaseInfo, ecNormal),
        PropInt("MaxLength", &ZCB::MaxLength, &ZCB::SetMaxLength, 0),
        PropInt("DropDownCount", &ZCB::DropDownCount, &ZCB::SetDropDownCount, 8),
        PropStrings("Items", &ZCB::Items),
        PropInt("ItemIndex", &ZCB::ItemIndex, &ZCB::SetItemIndex),
        PropBool("Sorted", &ZCB::Sorted, &ZCB::SetSorted, false),
        PropStr("Text", &ZCB::Text, &ZCB::SetText),
        PropEvent("OnChange", &ZCB::OnChange),
        PropEvent("OnDropDown", &ZCB::OnDropDown),
        PropEvent("OnDropUp", &ZCB::OnDropUp),
        PropEvent("OnSelect", &ZCB::OnSelect),
    });

// The clear brush keeps the inside of the rectangle as it was. It stays set on the canvas
// afterwards, so code that fills after a Frame has to set bsSolid again.
void Frame(TCanvas* C, const TRect& R, TColor Color)
{
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

} // namespace

// The button is made 2 wider than the style's scroll bar: an extent of 17 gives 19. This value
// does not pass the 14 to 32 check of SetButtonWidth.
TZogCustomCombo::TZogCustomCombo(TComponent* AOwner) : TCustomComboBox(AOwner), FLabelFont(std::make_unique<TFont>())
{
  // A grid makes its combo editor with itself, possibly before any window
  // exists: the width then stays the declared one.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    FButtonWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
  FLabelFont->OnChange = [this](TObject* Sender) { LabelFontChanged(Sender); };
  SetPaintsOverNative(true);
  // A combo made in code has no loading to take its colour after.
  Init();
}

// The label was made with this combo as its owner, so it is not deleted here; clearing the pointer
// only stops the methods that test FLabel from using it.
TZogCustomCombo::~TZogCustomCombo() { FLabel = nullptr; }

String TZogCustomCombo::ClassName() const { return QStringLiteral("TZogCustomCombo"); }

void TZogCustomCombo::SelectItem(const String& AString)
{
  // A string that is not in the list leaves the current selection alone rather than clearing it.
  const int32_t I = Items()->IndexOf(AString);
  if (I >= 0)
    SetItemIndex(I);
}

// Takes the colour showing at this moment as the one DoExit restores, so it has to run after other
// colour changes are done, as at the end of Loaded.
void TZogCustomCombo::Init() { FNormalColor = Color(); }

void TZogCustomCombo::Loaded()
{
  TCustomComboBox::Loaded();
  if (FDropWidth > 0)
    SetDropDownWidth(FDropWidth);
  // A flat combo disabled during streaming has saved whatever colour it had by then; SetEnabled
  // must later restore the loaded one instead.
  FOldColor = FLoadedColor;
  if (!FFlatParentColor || FFlat)
    TCustomComboBox::SetColor(FLoadedColor);
  if (FLabel) {
    if (!FLabelAlwaysEnabled)
      FLabel->SetEnabled(Enabled());
    if (ParentFont())
      FLabel->SetFont(Font());
  }
  // Placed after the font is handed over, because the label's position depends on its measured
  // text.
  UpdateLabel();
  Init();
}

void TZogCustomCombo::SetColor(TColor Value)
{
  // The combo's own colour, loaded or set by code: a flat combo showing its
  // parent's colour comes back to it.
  FLoadedColor = Value;
  TCustomComboBox::SetColor(Value);
  // The colour code gives outside a focus is the one to come back to.
  if (!FHasFocus)
    FNormalColor = Value;
}

// ---------------------------------------------------------------- settings

void TZogCustomCombo::SetCharCase(TEditCharCase Value)
{
  FCharCase = Value;
  // Text already present is converted once, here; later typing is converted in KeyPress. ecNormal
  // leaves the text as it is, and a csDropDownList combo is skipped because its text is one of the
  // items.
  if (Value != ecNormal && Style() != csDropDownList)
    SetText(Value == ecUpperCase ? Text().toUpper() : Text().toLower());
}

void TZogCustomCombo::KeyPress(char16_t& Key)
{
  // The key is changed in place before the base class gets it, so the base class already works
  // with the converted character.
  if (FCharCase == ecUpperCase)
    Key = QChar(Key).toUpper().unicode();
  else if (FCharCase == ecLowerCase)
    Key = QChar(Key).toLower().unicode();
  TCustomComboBox::KeyPress(Key);
}

void TZogCustomCombo::SetFlat(bool Value)
{
  if (Value == FFlat)
    return;
  FFlat = Value;
  // Uses the base setter so that the parent's colour does not overwrite FLoadedColor, which the
  // other branch needs when the combo stops being flat. Without a parent, a flat combo also shows
  // FLoadedColor.
  if (Value && FFlatParentColor && Parent())
    TCustomComboBox::SetColor(Parent()->Color());
  else
    TCustomComboBox::SetColor(FLoadedColor);
  Invalidate();
}

void TZogCustomCombo::SetEtched(bool Value)
{
  FEtched = Value;
  Invalidate();
}

void TZogCustomCombo::SetButtonWidth(int32_t Value)
{
  // Widths outside 14 to 32 are ignored and the old width stays; they are not clamped.
  if (Value < 14 || Value > 32)
    return;
  FButtonWidth = Value;
  Invalidate();
}

void TZogCustomCombo::SetDropWidth(int32_t Value)
{
  // Kept in a field as well, so that Loaded can apply it again. Zero or less is stored but not
  // passed on to the list.
  FDropWidth = Value;
  if (Value > 0)
    SetDropDownWidth(Value);
}

void TZogCustomCombo::SetFlatLineColor(TColor Value)
{
  FFlatLineColor = Value;
  Invalidate();
}

void TZogCustomCombo::SetFlatParentColor(bool Value)
{
  // Only repaints: the combo's colour is chosen again when Flat next changes, or in Loaded.
  FFlatParentColor = Value;
  Invalidate();
}

void TZogCustomCombo::SetBorderColor(TColor Value)
{
  if (Value == FBorderColor)
    return;
  FBorderColor = Value;
  Invalidate();
}

void TZogCustomCombo::SetEnabled(bool Value)
{
  // Has to be read before the base call below changes Enabled(). Without it, disabling twice would
  // save the parent's colour as FOldColor and the combo's own would be lost.
  const bool Changed = Value != Enabled();
  if (Changed && FFlat) {
    if (!Value) {
      // A disabled flat combo melts into its parent.
      FOldParentColor = ParentColor();
      FOldColor = Color();
      if (Parent())
        TCustomComboBox::SetColor(Parent()->Color());
    } else {
      TCustomComboBox::SetColor(FOldColor);
      SetParentColor(FOldParentColor);
    }
  }
  TCustomComboBox::SetEnabled(Value);
  // During loading the label is left alone, since Loaded brings its enabled state and place up to
  // date.
  if (Changed && !(ComponentState() & (csLoading | csDesigning)) && FLabel) {
    if (!FLabelAlwaysEnabled)
      FLabel->SetEnabled(Value);
    UpdateLabel();
  }
}

// The label is a sibling on the same parent, not a child of the combo, so it does not disappear
// with the combo and has to be told.
void TZogCustomCombo::SetVisible(bool Value)
{
  TCustomComboBox::SetVisible(Value);
  if (FLabel)
    FLabel->SetVisible(Value);
}

void TZogCustomCombo::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!(ComponentState() & csDestroying))
    UpdateLabel();
}

// The label may have been made before the combo had a parent; UpdateLabel does nothing until this
// call gives it one.
void TZogCustomCombo::SetParent(TWinControl* AParent)
{
  TCustomComboBox::SetParent(AParent);
  if (FLabel && !(ComponentState() & csDestroying)) {
    FLabel->SetParent(AParent);
    UpdateLabel();
  }
}

void TZogCustomCombo::FontChanged()
{
  TCustomComboBox::FontChanged();
  // A running form does not pass the new font on here; the label is then only placed again.
  if (FLabel && ParentFont() && (ComponentState() & (csLoading | csDesigning)))
    FLabel->SetFont(Font());
  UpdateLabel();
}

// ---------------------------------------------------------------- the label

String TZogCustomCombo::LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }

// Made on the first SetLabelCaption, even for an empty caption, and kept from then on. Until then
// FLabel is null, which is why the other methods test it.
void TZogCustomCombo::MakeLabel()
{
  if (FLabel)
    return;
  FLabel = new TLabel(this);
  FLabel->SetParent(Parent());
  FLabel->SetFocusControl(this);
  FLabel->SetFont(FLabelFont.get());
  FLabel->SetParentFont(ParentFont());
  FLabel->SetVisible(Visible());
}

void TZogCustomCombo::SetLabelCaption(const String& Value)
{
  MakeLabel();
  FLabel->SetCaption(Value);
  UpdateLabel();
}

void TZogCustomCombo::SetLabelPosition(TLabelPosition Value)
{
  FLabelPosition = Value;
  UpdateLabel();
}

void TZogCustomCombo::SetLabelMargin(int32_t Value)
{
  FLabelMargin = Value;
  UpdateLabel();
}

void TZogCustomCombo::SetLabelTransparent(bool Value)
{
  FLabelTransparent = Value;
  UpdateLabel();
}

void TZogCustomCombo::SetLabelAlwaysEnabled(bool Value)
{
  FLabelAlwaysEnabled = Value;
  // With the setting off, the label falls back to following the combo's own enabled state.
  if (FLabel)
    FLabel->SetEnabled(Value || Enabled());
  UpdateLabel();
}

// Ignored while the combo uses its parent's font. Otherwise the change reaches the label through
// the font's OnChange handler set in the constructor.
void TZogCustomCombo::SetLabelFont(TFont* Value)
{
  if (!ParentFont())
    FLabelFont->Assign(Value);
}

void TZogCustomCombo::LabelFontChanged(TObject*)
{
  if (FLabel && !ParentFont())
    FLabel->SetFont(FLabelFont.get());
  UpdateLabel();
}

// The one place that positions the label, called after whatever may move it or change its text. It
// keeps the label's width and height and sets only its corner.
void TZogCustomCombo::UpdateLabel()
{
  if (!FLabel || !FLabel->Parent())
    return;
  FLabel->SetTransparent(FLabelTransparent);
  if (!ParentFont())
    FLabel->SetFont(FLabelFont.get());
  const String Shown = FLabel->ShownText();
  const int32_t W = QFontMetrics(ToQFont(*FLabel->Font())).horizontalAdvance(Shown);
  const int32_t LW = FLabel->Width(), LH = FLabel->Height();
  // The two places right of the edit's top and bottom are not the combo's.
  const TLabelPosition Position = std::min(FLabelPosition, lpRighBottom);
  // An auto-sized label is as wide as its text and its own padding.
  const TPoint P = LabelPlace(Position, BoundsRect(), LW, LH, FLabel->AutoSize() ? LW : W, FLabelMargin);
  FLabel->SetBounds(P.X, P.Y, LW, LH);
  FLabel->SetVisible(Visible());
}

// Changes just the bold bit, so that italic, underline and the like survive focus changes.
void TZogCustomCombo::SetLabelBold(bool Bold)
{
  if (!FLabel)
    return;
  TFontStyles S = FLabel->Font()->Style();
  S = Bold ? (S | FontStyleBit(fsBold)) : (S & ~FontStyleBit(fsBold));
  FLabel->Font()->SetStyle(S);
}

// ---------------------------------------------------------------- focus and mouse

void TZogCustomCombo::DoEnter()
{
  // Set before anything else so that a SetColor call made from here on does not replace
  // FNormalColor, the colour DoExit returns to.
  FHasFocus = true;
  if (FFocusColor != clNone)
    TCustomComboBox::SetColor(FFocusColor);
  if (FFocusLabel)
    SetLabelBold(true);
  Invalidate();
  TCustomComboBox::DoEnter();
}

void TZogCustomCombo::DoExit()
{
  FHasFocus = false;
  if (FFocusColor != clNone && FNormalColor != clNone)
    TCustomComboBox::SetColor(FNormalColor);
  if (FFocusLabel)
    SetLabelBold(false);
  Invalidate();
  TCustomComboBox::DoExit();
}

void TZogCustomCombo::MouseEnter()
{
  TCustomComboBox::MouseEnter();
  // A disabled combo leaves the flag false and so does not look hot. The flag also makes a
  // repeated enter harmless to the focus.
  if (!Enabled() || FMouseInControl)
    return;
  FMouseInControl = true;
  if (FAutoFocus && !(ComponentState() & csDesigning)) {
    TCustomForm* Form = ParentForm();
    // Pointing at a combo in an inactive form must not pull the focus to that form.
    if ((!Form || Form->Active()) && CanFocus())
      SetFocus();
  }
  Invalidate();
}

void TZogCustomCombo::MouseLeave()
{
  TCustomComboBox::MouseLeave();
  FMouseInControl = false;
  FButtonHover = false;
  Invalidate();
}

void TZogCustomCombo::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomComboBox::MouseMove(Shift, X, Y);
  // Only X counts. With a width of 100 and a button of 19, X from 82 to 99 is over the button.
  // Repainting only when the answer changes avoids a repaint for each mouse move.
  const bool Hover = Width() - FButtonWidth < X && X < Width();
  if (Hover != FButtonHover) {
    FButtonHover = Hover;
    Invalidate();
  }
}

void TZogCustomCombo::DropDown()
{
  Invalidate();
  TCustomComboBox::DropDown();
}

void TZogCustomCombo::CloseUp()
{
  Invalidate();
  TCustomComboBox::CloseUp();
  // Fired last, after the base class has dealt with the closing.
  FireNotify(OnDropUp, this);
}

// ---------------------------------------------------------------- painting

bool TZogCustomCombo::Themed() const { return IsThemeActive(); }

// With FIsVista set, only a button colour brings in the combo's own painting; flat and border
// settings alone leave the platform's look.
bool TZogCustomCombo::PaintsOwnLook() const
{
  if (FIsVista && ButtonColor == clNone)
    return false;
  return FFlat || ButtonColor != clNone || FBorderColor != clNone || (FFocusBorderColor != clNone && FHasFocus) ||
         (!Enabled() && Themed() && !FDisabledBorder);
}

// Hot needs the pointer over the button, no mouse button held and the list closed. An open list
// shows pressed only while a mouse button is held, and normal after its release.
int32_t TZogCustomCombo::ButtonThemeState() const
{
  if (!Enabled())
    return CBXS_DISABLED;
  const bool Held = MouseButtonHeld();
  if (Held && DroppedDown())
    return CBXS_PRESSED;
  if (Held || !FButtonHover || DroppedDown())
    return CBXS_NORMAL;
  return CBXS_HOT;
}

void TZogCustomCombo::DrawButton(TCanvas* C)
{
  // For a client width of 100 and a button of 19, this gives 83 to 100, and the next line shrinks
  // it to 84 to 99.
  TRect R{ClientWidth() - FButtonWidth + 2, 0, ClientWidth(), ClientHeight()};
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  if (ButtonColor != clNone) {
    TColor Fill = FButtonHover ? ButtonColorHot : ButtonColor;
    if (FButtonHover && MouseButtonHeld())
      Fill = ButtonColorDown;
    // An unset hover or pressed colour falls back to the normal button colour.
    if (Fill == clNone)
      Fill = ButtonColor;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    C->FillRect(TRect{R.Left - 1, R.Top + 1, R.Right - 1, R.Bottom - 1});
    if (ButtonBorderColor != clNone) {
      C->Pen()->SetColor(ButtonBorderColor);
      C->MoveTo(R.Left - 1, R.Top + 1);
      C->LineTo(R.Left - 1, R.Bottom - 1);
    }
    const TColor Text = MouseButtonHeld() && ButtonTextColorDown != clNone ? ButtonTextColorDown : ButtonTextColor;
    const TColor Arrow = Text == clNone ? clBlack : Text;
    // A small triangle pointing down, at fixed offsets from the button's top left corner: with
    // R.Left 84 and R.Top 1 its points are (88, 8), (94, 8) and (91, 11). It does not scale with
    // the button.
    const std::array<TPoint, 3> P = {TPoint{R.Left + 4, R.Top + 7}, TPoint{R.Left + 10, R.Top + 7},
                                     TPoint{R.Left + 7, R.Top + 10}};
    C->Pen()->SetColor(Arrow);
    C->Brush()->SetColor(Arrow);
    C->Polygon(P);
    return;
  }
  if (Themed()) {
    // If no theme data can be opened, the classic button below is drawn instead.
    if (const HTHEME Theme = OpenThemeData(QStringLiteral("combobox"))) {
      DrawThemeBackground(Theme, C, CP_DROPDOWNBUTTON, ButtonThemeState(), R);
      CloseThemeData(Theme);
      return;
    }
  }
  uint32_t State = DFCS_SCROLLCOMBOBOX;
  State |= Enabled() ? DFCS_FLAT : DFCS_INACTIVE;
  DrawFrameControl(C, TRect{R.Left - 4, R.Top + 1, R.Right, R.Bottom - 1}, DFC_SCROLL, State);
}

void TZogCustomCombo::DrawBorders(TCanvas* C)
{
  // An enabled combo that is neither flat nor given a border colour keeps
  // the platform's frame, even with a coloured button.
  if (Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone)
    return;
  if (FIsVista && FBorderColor == clNone)
    return;
  DrawControlBorder(C);
  // A csSimple combo has no drop-down button to put an edge around.
  if (Style() != csSimple && !(Themed() && FIsWinXP))
    DrawButtonBorder(C);
}

void TZogCustomCombo::DrawControlBorder(TCanvas* C)
{
  const TRect R{0, 0, Width(), Height()};
  if (!Enabled() && Themed() && !FDisabledBorder) {
    Frame(C, R, DisabledThemedFrame);
    return;
  }
  // With a border colour and a focus border colour both set, focus shows the second and its loss
  // the first. With only the focus border colour set, nothing is drawn here without focus.
  if (FBorderColor == clNone || (FHasFocus && FFocusBorderColor != clNone)) {
    if (FFocusBorderColor != clNone) {
      if (FHasFocus)
        Frame(C, R, FFocusBorderColor);
      return;
    }
    // The plain look: an outer frame in the parent's colour (button face
    // while hot), an inner one in the combo's.
    const bool Hot = FFocusBorder && (FMouseInControl || FHasFocus);
    const TColor Outer = Hot ? clBtnFace : (Parent() ? Parent()->Color() : clBtnFace);
    if (Hot) {
      DrawEdge(C, R, BDR_SUNKENOUTER, BF_RECT);
      Frame(C, TRect{1, 1, R.Right - 1, R.Bottom - 1}, Outer);
      Frame(C, TRect{2, 2, R.Right - 2, R.Bottom - 2}, Color());
    } else {
      Frame(C, R, Outer);
      // The two inner frames stop FButtonWidth short of the right edge so as not to run across the
      // button just drawn.
      Frame(C, TRect{1, 1, R.Right - 1 - FButtonWidth, R.Bottom - 1}, Outer);
      Frame(C, TRect{2, 2, R.Right - 2 - FButtonWidth, R.Bottom - 2}, Color());
    }
    // Drawn after the frames, since it replaces part of their bottom line; it ends before the
    // button.
    if (FFlat && FFlatLineColor != clNone) {
      C->Pen()->SetColor(FFlatLineColor);
      C->MoveTo(0, Height() - 1);
      C->LineTo(Width() - FButtonWidth - 1, Height() - 1);
    }
    return;
  }
  Frame(C, R, FBorderColor);
}

void TZogCustomCombo::DrawButtonBorder(TCanvas* C)
{
  // Outside the 3D look the button's edge melts into a face-coloured ring
  // around its inner area, which keeps what the button drew.
  const bool Designing = ComponentState() & csDesigning;
  const bool ThreeD = Designing ? Enabled() : (FMouseInControl || FHasFocus);
  if (ThreeD)
    return;
  const int32_t CW = ClientWidth(), CH = ClientHeight();
  // If client and full size are both 100 by 21 and the button is 19, Inner is 85 to 96 by 4 to 17
  // and the outer area 81 to 97 by 3 to 18. The four fills below cover the ring between them.
  const TRect Inner{CW - FButtonWidth + 4, 4, CW - 4, CH - 4};
  const TRect B{CW - FButtonWidth, 3, Width() - 3, Height() - 3};
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnFace);
  // In a very small combo the strips can come out empty or reversed; those are skipped.
  const auto Fill = [C](const TRect& Part) {
    if (Part.Right > Part.Left && Part.Bottom > Part.Top)
      C->FillRect(Part);
  };
  Fill(TRect{B.Left, B.Top, B.Right, std::min(Inner.Top, B.Bottom)});
  Fill(TRect{B.Left, std::max(Inner.Bottom, B.Top), B.Right, B.Bottom});
  Fill(TRect{B.Left, Inner.Top, std::min(Inner.Left, B.Right), Inner.Bottom});
  Fill(TRect{std::max(Inner.Right, B.Left), Inner.Top, B.Right, Inner.Bottom});
}

void TZogCustomCombo::Paint()
{
  if (!PaintsOwnLook()) {
    TCustomComboBox::Paint();
    return;
  }
  TCanvas* C = Canvas();
  // The button comes before the borders, because DrawButtonBorder paints over its outer edge.
  if (Style() != csSimple)
    DrawButton(C);
  DrawBorders(C);
  TCustomComboBox::Paint();
}

// ---------------------------------------------------------------- TZogComboBox

TZogComboBox::TZogComboBox(TComponent* AOwner) : TZogCustomCombo(AOwner) {}

TZogComboBox::~TZogComboBox() = default;

String TZogComboBox::ClassName() const { return QStringLiteral("TZogComboBox"); }
