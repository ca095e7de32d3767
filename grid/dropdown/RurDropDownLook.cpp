// The drop-down edit's looks: layout of text and button, borders, the
// highlighted look of a focused non-editable edit, the placeholder text,
// the attached label, and the colour styles.
#include "grid/dropdown/RurDropDown.h"

#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownStyleColours.h"
#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/ItemSelector.h"

#include "platform/Canvas.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"

#include <QApplication>

#include <cmath>
#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace {

// Draws a one-pixel outline along the inner edge of R and leaves the inside untouched, because the
// brush is clear. Pen and brush stay changed afterwards, so code that draws next on the same
// canvas sets its own.
void FrameIn(TCanvas* C, const TRect& R, TColor Color)
{
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(Color);
  C->Brush()->SetStyle(bsClear);
  C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

// Window, header and footer colours of a style (footer the header's unless
// given).
struct TWindowStyleRow {
  TZURStyle Style;
  TColor DropDownColor, DropDownColorTo, DropDownBorderColor;
  // When false, the row's DropDownBorderColor is ignored and the border colour already set stays.
  bool SetsBorder;
  TColor Header[4]; // Color, ColorTo, font colour, BorderColor
  bool OwnFooter;
  // Read only when OwnFooter is true; the rows without it leave this empty and the footer takes
  // the Header colours.
  TColor Footer[4];
};

constexpr TColor W = 0xFFFFFF;

// Colours are in TColor order, blue-green-red: 0xFCE1CB is blue FC, green E1, red CB, a light
// blue. A style without a row here, such as a newly added one, leaves the window, header and
// footer colours as they were.
const TWindowStyleRow WindowStyles[] = {
    {tsOffice2003Blue, W, clNone, 0, false, {0xFCE1CB, 0xE0A57D, 0, 0}, true, {0xFCE1CB, 0xE0A57D, 0, 0x962D00}},
    {tsOffice2003Silver, W, clNone, 0, false, {0xECE2E1, 0xB39698, 0, 0x947C7C}, false, {}},
    {tsOffice2003Olive, W, clNone, clNone, true, {0xCFF0EA, 0x8CC0B1, 0, 0x588060}, false, {}},
    {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, clNone, true, {0x808080, 0x808080, W, 0x808080}, false, {}},
    {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, clNone, true, {0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}, false, {}},
    {tsOffice2007Obsidian, W, clNone, clNone, true, {0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}, false, {}},
    {tsWindowsXP, W, clNone, 0, false, {W, clBtnFace, 0, 0x808080}, false, {}},
    {tsWhidbey, 0xF5F9FA, 0xF5F9FA, clNone, true, {0xEBEEEF, 0x7E9898, W, 0x962D00}, false, {}},
    {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, clNone, true, {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}, false, {}},
    {tsWindowsVista, W, W, 0x979797, true, {0xFFFDF9, 0xFFFAF0, 0, 0xFCF2DA}, true, {0xFFFAF0, 0xFFFDF9, 0, 0xFCF2DA}},
    {tsWindows7, W, W, 0x979797, true, {0xFDFBFA, 0xFDF3EB, 0, 0xFBD6B8}, false, {}},
    {tsTerminal, W, W, 0x808080, true, {clBtnFace, clBtnFace, 0, clNone}, false, {}},
    {tsOffice2010Blue, W, 0xF1EFED, 0xEDEDEC, true, {0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}, false, {}},
    {tsOffice2010Silver, W, 0xF1EFED, 0xEDEDEC, true, {W, 0xEDE5E0, 0x5B391E, 0xD2CDC8}, false, {}},
    {tsOffice2010Black, W, 0xF1EFED, 0xEDEDEC, true, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}, false, {}},
    {tsWindows8, W, W, 0xE4E3E2, true, {0xF7F6F5, 0xF7F6F5, 0, 0xE4E3E2}, false, {}},
    {tsWindows10, W, W, 0xE4E3E2, true, {0xF7F6F5, 0xF7F6F5, 0, 0xE4E3E2}, false, {}},
    {tsOffice2013White, W, clNone, 0xD4D4D4, true, {W, clNone, 0, 0xD4D4D4}, false, {}},
    {tsOffice2013LightGray, W, clNone, 0xD4D4D4, true, {0xF6F6F6, clNone, 0, 0xC6C6C6}, false, {}},
    {tsOffice2013Gray, W, clNone, 0xD4D4D4, true, {0xE5E5E5, clNone, 0, 0xABABAB}, false, {}},
    {tsOffice2016White, W, clNone, 0xD4D4D4, true, {W, clNone, 0x505050, 0xD4D4D4}, false, {}},
    {tsOffice2016Gray, 0xB2B2B2, clNone, 0x444444, true, {0x444444, clNone, 0xF0F0F0, 0x444444}, false, {}},
    {tsOffice2016Black, 0x363636, clNone, 0x444444, true, {0x444444, clNone, 0xF0F0F0, 0x444444}, false, {}},
};

} // namespace

// ---------------------------------------------------------------------------
// Layout

int32_t TRurCustomDropDown::GetMinHeight() const
{
  // The edit needs its own font's height plus a quarter of the smaller of the two font heights, in
  // whole pixels. With an application font of 16 and an own font of 20 that is 16 / 4 + 20 = 24;
  // with an own font of 12 it is 12 / 4 + 12 = 15.
  const int32_t S = QFontMetrics(QApplication::font()).height();
  const int32_t H = QFontMetrics(ToQFont(*Font())).height();
  return std::min(S, H) / 4 + H;
}

void TRurCustomDropDown::SetEditRect()
{
  // The rectangle is in client coordinates, so the frame is taken off the window's size first. At
  // a width of 120, insets of 2 on each side and a button of 17, CW is 116 and the text ends at
  // 116 - 17 - 3 = 96, which leaves three pixels before the button.
  const TRect F = FrameInsets();
  const int32_t CW = Width() - F.Left - F.Right, CH = Height() - F.Top - F.Bottom;
  const int32_t ButtonW = FButton ? FButton->Width() : 0;
  TRect R{};
  R.Bottom = CH + 1;
  R.Right = CW - ButtonW - 3;
  if (BorderStyle() != bsNone || BevelKind() != bkNone) {
    R.Left = 1;
    R.Top = 1;
  } else {
    R.Left = 2;
    R.Top = 3;
  }
  // FEditRect is stored before the shift below, so in a flat edit its left edge lies one pixel
  // left of the formatting rectangle's.
  FEditRect = R;
  // A flat edit's text keeps one more pixel from its left edge.
  if (!Ctl3D())
    ++R.Left;
  SetFormattingRect(R);
}

// Places the button at the right edge and then the text rectangle beside it. It must run again
// after a change of size, frame, bevel, Ctl3D or FFlat, since the positions are computed from all
// of them.
void TRurCustomDropDown::ResizeControl()
{
  const bool Edged = BorderStyle() != bsNone || BevelKind() != bkNone;
  // D is how far the button's height falls short of the edit's, and also how far it moves in from
  // the right. It counts only for an edit with Ctl3D and an edge; otherwise the height falls short
  // by 2.
  int32_t D = Edged ? 4 : 2;
  if (FFlat)
    D = 3;
  const int32_t T = FFlat ? 1 : -1;
  const int32_t C = Ctl3D() ? 0 : 2;
  const int32_t MinHeight = GetMinHeight();
  // An edit too low for its font is first raised to the minimum. This pass ends there, so that
  // nothing is placed by the old height; placing is left to a later call, such as the one from
  // Resize.
  if (Height() < MinHeight) {
    SetHeight(MinHeight);
    Invalidate();
    return;
  }
  if (FButton) {
    // The button is placed in client coordinates, which start inside the
    // frame; its window lies in the edit's window.
    const TRect F = FrameInsets();
    // With Ctl3D, an edge, no FFlat, insets of 2, a size of 100 by 21 and a BWidth of 17, D is 4,
    // T is -1 and C is 0. Left is then 2 + 100 - 17 - 4 = 81, Top 2 - 1 + 1 = 2, Right 98 and
    // Bottom 2 + 21 - 4 = 19, which is just inside the frame.
    TRect B = Ctl3D() && Edged ? TRect{F.Left + Width() - FButton->BWidth() - D - C, F.Top + T + 1, 0, 0}
                               : TRect{F.Left + Width() - FButton->BWidth() - C, F.Top + 1, 0, 0};
    B.Right = B.Left + FButton->BWidth();
    B.Bottom = B.Top + Height() - (Ctl3D() && Edged ? D : 2);
    // The button is a child of the client area: the bevel around that
    // area covers what of it reaches beyond.
    if (BevelKind() != bkNone) {
      B.Right = std::min(B.Right, Width() - F.Right);
      B.Bottom = std::min(B.Bottom, Height() - F.Bottom);
      B.Top = std::max(B.Top, F.Top);
    }
    // In a very small edit the clipping above can put the right or bottom edge before the left or
    // top one; such a size becomes 0 instead of negative.
    FButton->SetBounds(B.Left, B.Top, std::max(0, B.Right - B.Left), std::max(0, B.Bottom - B.Top));
    // The button window keeps its width: what lies under the bevel is cut
    // off its picture.
    if (QWidget* W = FButton->WidgetOrNull()) {
      // If the bevel cuts the right edge from 98 to 94, 13 of 17 pixels are shown and the mask
      // hides the other four. Once the whole width fits again the mask has to be cleared, or the
      // button would stay cut off.
      const int32_t Shown = B.Right - B.Left;
      if (Shown < FButton->Width())
        W->setMask(QRegion(0, 0, std::max(0, Shown), FButton->Height()));
      else
        W->clearMask();
    }
  }
  // Comes after the button is placed, because SetEditRect subtracts the button's current width.
  SetEditRect();
  Invalidate();
}

void TRurCustomDropDown::Ctl3DChanged()
{
  // The inherited handler goes first here and in the handlers below, so that ResizeControl
  // measures with the new frame already in force.
  TCustomMaskEdit::Ctl3DChanged();
  ResizeControl();
}

void TRurCustomDropDown::BevelChanged()
{
  TCustomMaskEdit::BevelChanged();
  ResizeControl();
}

void TRurCustomDropDown::BorderStyleChanged()
{
  TCustomMaskEdit::BorderStyleChanged();
  ResizeControl();
}

void TRurCustomDropDown::Resize()
{
  TCustomMaskEdit::Resize();
  ResizeControl();
}

void TRurCustomDropDown::CreateWnd()
{
  TCustomMaskEdit::CreateWnd();
  ApplyPointer();
  // Each newly created window is given its formatting rectangle here; FontChanged skips that step
  // while there is no window.
  SetEditRect();
  if (FLabel)
    UpdateLabel();
}

void TRurCustomDropDown::Loaded()
{
  TCustomMaskEdit::Loaded();
  // Must be read before UpdateLabel below, which uses it to choose between the edit's font and
  // FLabelFont.
  FParentFnt = ParentFont();
  SetEditRect();
  ResizeControl();
  // A drop-down switched off in the form file stays off.
  if (FButton)
    FButton->SetEnabled(Enabled() && FDropDownEnabled);
  if (FLabel) {
    // With FLabelAlwaysEnabled the label keeps its own state even when the edit is disabled.
    if (!FLabelAlwaysEnabled)
      FLabel->SetEnabled(Enabled());
    UpdateLabel();
  }
  // The height as loaded is the base that ChangeScale multiplies, so repeated scaling does not add
  // up rounding errors.
  FLblFntHeight = FLabelFont->Height();
}

void TRurCustomDropDown::FontChanged()
{
  TCustomMaskEdit::FontChanged();
  if (HandleAllocated())
    SetEditRect();
  // A label with a font of its own is not affected by the edit's font and needs no new placing.
  if (FLabel && ParentFont())
    UpdateLabel();
}

void TRurCustomDropDown::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  // The edit moves first, since UpdateLabel places the label by the edit's new BoundsRect.
  TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FLabel && FLabel->Parent())
    UpdateLabel();
}

void TRurCustomDropDown::SetParent(TWinControl* AParent)
{
  TCustomMaskEdit::SetParent(AParent);
  if (FLabel) {
    // The label is a sibling of the edit, not its child, so it has to follow to each new parent, a
    // null one included.
    FLabel->SetParent(AParent);
    UpdateLabel();
  }
}

void TRurCustomDropDown::VisibleChanged()
{
  TCustomMaskEdit::VisibleChanged();
  if (FLabel && !FLabel->Caption().isEmpty())
    FLabel->SetVisible(Visible());
}

// ---------------------------------------------------------------------------
// Borders and painting

void TRurCustomDropDown::SetBorderColor(TColor Value)
{
  if (FBorderColor == Value)
    return;
  FBorderColor = Value;
  Invalidate();
  // The frame is recomputed on a change of size: one pixel wider and
  // back, so the old colour's frame goes.
  if (Value == clNone) {
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
  }
  // The button is a control of its own and is asked separately to repaint with the new border
  // colour.
  if (FButton && FButton->Button())
    FButton->Button()->Invalidate();
}

void TRurCustomDropDown::SetDisabledBorder(bool Value)
{
  if (FDisabledBorder == Value)
    return;
  FDisabledBorder = Value;
  Invalidate();
}

void TRurCustomDropDown::SetFlat(bool Value)
{
  if (FFlat == Value)
    return;
  FFlat = Value;
  ResizeControl();
}

void TRurCustomDropDown::SetEmptyText(const String& Value)
{
  FEmptyText = Value;
  Invalidate();
}

void TRurCustomDropDown::SetEmptyTextStyle(TFontStyles Value)
{
  FEmptyTextStyle = Value;
  Invalidate();
}

// True while the mouse is over the edit or it is the active control, and false in a form designer.
// The flat look and the button's focused state both follow from it.
bool TRurCustomDropDown::Is3DBorderControl() const
{
  // The screen's active control is already this one when its focus
  // arrival is handled, and no longer when its departure is.
  return !(ComponentState() & csDesigning) && (FMouseInControl || (Screen && Screen->ActiveControl() == this));
}

bool TRurCustomDropDown::Is3DBorderButton() const
{
  // In a form designer the mouse and the focus do not count; there the button takes the active
  // look whenever the edit is enabled.
  return (ComponentState() & csDesigning) ? Enabled() : Is3DBorderControl();
}

// The repaint also brings the focused look and the placeholder up to
// date; the button hears of the mouse and the focus only where there are
// borders to draw.
void TRurCustomDropDown::DrawBorders()
{
  const bool Borders = !Enabled() || FFlat || FBorderColor != clNone || FFocusBorderColor != clNone;
  if (Borders && FButton && FButton->Button())
    FButton->Button()->SetFocused(Is3DBorderButton());
  Invalidate();
}

// The first case that applies decides the frame: designer, nothing to draw, themed disabled edit,
// border colour, focus colour, flat look. A new case must be put in with that order in mind.
void TRurCustomDropDown::PaintBorders(TCanvas* C)
{
  // A disabled edit has borders of its own only with the disabled border;
  // without, it keeps its ordinary frame.
  const bool ColourSet = FBorderColor != clNone || FFocusBorderColor != clNone;
  // In a form designer the edit keeps its ordinary frame whatever look it
  // is given, so that it stands out as a control being placed.
  if (ComponentState() & csDesigning)
    return;
  if (!ColourSet && !FFlat && (Enabled() || !FDisabledBorder))
    return;
  TRect R{0, 0, Width(), Height()};
  // This grey frame comes before any border colour that is set, so a disabled edit does not show
  // its normal colour.
  if (!Enabled() && FIsThemed && FDisabledBorder) {
    FrameIn(C, R, 0xC0C0C0);
    return;
  }
  const bool HasFocus = Focused();
  // The focus colour replaces the border colour only while the edit has the focus. With both set,
  // the frame changes from one to the other as the focus comes and goes; with no focus colour, the
  // border colour stays throughout.
  if (FBorderColor != clNone && !(HasFocus && FFocusBorderColor != clNone)) {
    FrameIn(C, R, FBorderColor);
    return;
  }
  // With only a focus colour set, an edit without the focus keeps the frame the inherited Paint
  // drew, even when FFlat is set.
  if (FFocusBorderColor != clNone) {
    if (HasFocus)
      FrameIn(C, R, FFocusBorderColor);
    return;
  }
  // The flat look: the parent's colour as frame until the mouse is over
  // the edit or it is active, then a thin sunken edge.
  const TColor Back = Parent() ? Parent()->Color() : clBtnFace;
  // A disabled edit that has FDisabledBorder but is not themed also gets here, without FFlat. Both
  // branches cover the outer two pixels, so either look fully replaces the other.
  if (Is3DBorderControl()) {
    // Frame3D shrinks the rectangle it is given by the width drawn, so the second frame falls just
    // inside the first. The copy takes that change and R stays whole.
    TRect E = R;
    Frame3D(C, E, clBtnShadow, clBtnHighlight, 1);
    FrameIn(C, E, clBtnFace);
  } else {
    FrameIn(C, R, Back);
    FrameIn(C, TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, Back);
  }
}

void TRurCustomDropDown::Paint()
{
  // While this flag is set, DrawBackGround and PaintEdit draw; at other times they only ask for a
  // repaint. The inherited painting comes first because the border, highlight and placeholder go
  // on top of it.
  FPainting = true;
  TCustomMaskEdit::Paint();
  TCanvas* C = Canvas();
  PaintBorders(C);
  DrawBackGround();
  PaintEdit();
  FPainting = false;
}

// Drawing happens in Paint; called from elsewhere, these ask for it.
void TRurCustomDropDown::DrawBackGround()
{
  if (!FPainting) {
    Invalidate();
    return;
  }
  // The highlight is for a focused edit whose text cannot be typed in, as there is no caret to
  // show the focus. FFocusDraw switches it off.
  if (FEditorEnabled || !Focused() || (ComponentState() & csDesigning) || !FFocusDraw)
    return;
  // Window coordinates: the rectangle covers the inner part of the frame.
  TCanvas* C = Canvas();
  // Stops one pixel short of the button: at a width of 100 and a button of 17 the right edge is
  // 82.
  const TRect R{2, 2, Width() - DropDownButtonWidth() - 1, Height() - 2};
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clHighlight);
  C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  C->Font()->Assign(Font());
  C->Font()->SetColor(clHighlightText);
  // The text goes over the highlight just filled, so neither the brush nor the background mode may
  // paint behind it. DT_NOPREFIX shows an "&" in the text as it is.
  C->Brush()->SetStyle(bsClear);
  C->SetBkMode(TRANSPARENT);
  TRect T{R.Left + 2, R.Top, R.Right - 3, R.Bottom};
  C->DrawText(GetText(), T, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TRurCustomDropDown::PaintEdit()
{
  if (!FPainting) {
    Invalidate();
    return;
  }
  // The placeholder needs an empty edit and a text to show, and it disappears on focus unless
  // FEmptyTextFocused keeps it.
  if (!GetText().isEmpty() || FEmptyText.isEmpty() || (Focused() && !FEmptyTextFocused))
    return;
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  C->Font()->SetStyle(FEmptyTextStyle);
  C->Font()->SetColor(0x808080);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  const TRect F = FrameInsets();
  C->TextOut(F.Left + (Ctl3D() ? 3 : 6), F.Top + 2, FEmptyText);
}

void TRurCustomDropDown::MouseEnter()
{
  TCustomMaskEdit::MouseEnter();
  // The flag changes only while the edit is enabled, and the repaint is asked for only when it
  // really changes.
  if (!FMouseInControl && Enabled()) {
    FMouseInControl = true;
    DrawBorders();
  }
}

void TRurCustomDropDown::MouseLeave()
{
  TCustomMaskEdit::MouseLeave();
  if (FMouseInControl && Enabled()) {
    FMouseInControl = false;
    DrawBorders();
  }
}

// ---------------------------------------------------------------------------
// Label

void TRurCustomDropDown::CreateLabel()
{
  // The edit is the label's owner, but the edit's parent is the label's parent too, so that the
  // label can lie outside the edit's bounds.
  FLabel = new TLabel(this);
  FLabel->SetParent(Parent());
  FLabel->SetFocusControl(this);
  FLabel->SetFont(FLabelFont.get());
  FLabel->OnClick = [this](TObject* Sender) { LabelClick(Sender); };
  FLabel->OnDblClick = [this](TObject* Sender) { LabelDblClick(Sender); };
  FLabel->SetParentFont(ParentFont());
}

void TRurCustomDropDown::LabelClick(TObject*)
{
  // The handler gets the edit as its sender, not the label that was clicked.
  if (OnLabelClick)
    OnLabelClick(this);
}

void TRurCustomDropDown::LabelDblClick(TObject*)
{
  if (OnLabelDblClick)
    OnLabelDblClick(this);
}

String TRurCustomDropDown::LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }

void TRurCustomDropDown::SetLabelCaption(const String& Value)
{
  // The label exists only from the first caption on, even an empty one. Position, margin and
  // transparency set earlier are kept in fields and applied by UpdateLabel.
  if (!FLabel)
    CreateLabel();
  FLabel->SetCaption(Value);
  UpdateLabel();
}

void TRurCustomDropDown::SetLabelPosition(TLabelPosition Value)
{
  FLabelPosition = Value;
  if (FLabel)
    UpdateLabel();
}

void TRurCustomDropDown::SetLabelMargin(int32_t Value)
{
  FLabelMargin = Value;
  if (FLabel)
    UpdateLabel();
}

void TRurCustomDropDown::SetLabelTransparent(bool Value)
{
  FLabelTransparent = Value;
  if (FLabel)
    UpdateLabel();
}

void TRurCustomDropDown::SetLabelFont(TFont* Value)
{
  // While the edit uses its parent's font, the value given is dropped and FLabelFont stays as it
  // is.
  if (!ParentFont())
    FLabelFont->Assign(Value);
  if (FLabel)
    UpdateLabel();
}

// Brings font, transparency, place and visibility of the label up to date from the fields. The
// font is set before the measuring, which uses it.
void TRurCustomDropDown::UpdateLabel()
{
  if (!FLabel)
    return;
  FLabel->SetTransparent(FLabelTransparent);
  FLabel->SetFont(FParentFnt ? Font() : FLabelFont.get());
  int32_t W = 0;
  if (FLabel->Parent()) {
    // The caption measured as the label draws it, "&" marking a letter.
    TCanvas Measure;
    // Four by four pixels are enough, because DT_CALCRECT only computes the rectangle and draws
    // nothing.
    QImage Scratch(4, 4, QImage::Format_RGB32);
    Measure.BindImage(&Scratch);
    Measure.Font()->Assign(FLabel->Font());
    TRect R{0, 0, 1000, 255};
    Measure.DrawText(FLabel->Caption(), R, DT_CALCRECT);
    Measure.Release();
    // Scratch is declared after Measure and so is destroyed before it; the canvas must let go of
    // the image while it still exists.
    Measure.BindImage(nullptr);
    W = R.Right;
  }
  const int32_t LW = FLabel->Width(), LH = FLabel->Height();
  // Only the position is new, while the label keeps its width and height. W, the measured caption
  // width, is 0 for a label without a parent.
  const TPoint P = LabelPlace(FLabelPosition, BoundsRect(), LW, LH, W, FLabelMargin);
  FLabel->SetBounds(P.X, P.Y, LW, LH);
  FLabel->SetVisible(Visible());
}

void TRurCustomDropDown::ChangeScale(int32_t M, int32_t D, bool IsDpiChange)
{
  TCustomMaskEdit::ChangeScale(M, D, IsDpiChange);
  const TCustomForm* Form = GetParentForm(this);
  // On a form that does not scale, or without a form, the label font keeps its height.
  if (!Form || !Form->Scaled())
    return;
  FLblUpdate = true;
  // Always computed from the loaded height, not the current one. From -11 at a scale of 1.5 comes
  // -16.5, which lround takes away from zero to -17; back at a scale of 1 it is -11 again.
  FLabelFont->SetHeight(static_cast<int32_t>(std::lround(RurDropDown::CalculateDPIScale(this) * FLblFntHeight)));
  FLblUpdate = false;
}

// ---------------------------------------------------------------------------
// Styles

void TRurCustomDropDown::ApplyWindowStyleColours(TZURStyle AStyle)
{
  for (const TWindowStyleRow& Row : WindowStyles) {
    if (Row.Style != AStyle)
      continue;
    FDropDownColor = Row.DropDownColor;
    FDropDownColorTo = Row.DropDownColorTo;
    if (Row.SetsBorder)
      FDropDownBorderColor = Row.DropDownBorderColor;
    // The reference to an array of exactly four makes the compiler refuse a row with another
    // number of colours. Their order is Color, ColorTo, font colour, border colour.
    const auto Apply = [](TStripAppearance* A, const TColor(&C)[4]) {
      A->SetColor(C[0]);
      A->SetColorTo(C[1]);
      A->Font()->SetColor(C[2]);
      A->SetBorderColor(C[3]);
    };
    Apply(FDropDownHeader.get(), Row.Header);
    Apply(FDropDownFooter.get(), Row.OwnFooter ? Row.Footer : Row.Header);
    return;
  }
}

void TRurCustomDropDown::ApplyButtonStyleColours(TZURStyle AStyle)
{
  const TButtonStyleRow* Found = ButtonStyleRow(AStyle);
  if (!Found)
    return;
  const TButtonStyleRow& Row = *Found;
  TRurButtonAppearance* A = FButtonAppearance.get();
  A->SetColor(Row.Normal[0]);
  A->SetColorTo(Row.Normal[1]);
  A->SetBorderColor(Row.Normal[2]);
  A->SetColorHot(Row.Hot[0]);
  A->SetColorHotTo(Row.Hot[1]);
  A->SetBorderColorHot(Row.Hot[2]);
  A->SetColorDown(Row.Down[0]);
  A->SetColorDownTo(Row.Down[1]);
  A->SetBorderColorDown(Row.Down[2]);
  A->SetColorChecked(Row.Checked[0]);
  A->SetColorCheckedTo(Row.Checked[1]);
  A->SetBorderColorChecked(Row.Checked[2]);
  A->SetColorDisabled(Row.Disabled[0]);
  A->SetColorDisabledTo(Row.Disabled[1]);
  // The disabled border has three cases: the normal fill colour, which makes the border blend with
  // that colour, the row's own disabled border colour, or no change at all.
  if (Row.DisabledBorderIsColor)
    A->SetBorderColorDisabled(Row.Normal[0]);
  else if (!Row.KeepDisabledBorder)
    A->SetBorderColorDisabled(Row.Disabled[2]);
  // This one style also changes the font colour of the edit itself, to a light grey that can be
  // read on its dark colours.
  if (AStyle == tsOffice2016Black)
    Font()->SetColor(0xA6A6A6);
}

void TRurCustomDropDown::SetComponentStyle(TZURStyle AStyle)
{
  FZURStyle = AStyle;
  // The custom style is only recorded, so the colours set so far stay as a starting point.
  if (AStyle == tsCustom)
    return;
  ApplyWindowStyleColours(AStyle);
  ApplyButtonStyleColours(AStyle);
}

void TRurCustomDropDown::SetColorTones(const TColorTones& ATones)
{
  if (FButton) {
    FButton->FButtonColor = ATones.Background.BrushColor;
    FButton->FButtonColorHot = ATones.Hover.BrushColor;
    FButton->FButtonColorDown = ATones.Selected.BrushColor;
    FButton->FButtonBorderColor = ATones.Background.BorderColor;
    if (FButton->Button())
      FButton->Button()->Invalidate();
  }
  // SetBorderColor returns early when the colour is unchanged, which is why the button is asked to
  // repaint above and not left to this call.
  SetBorderColor(ATones.Background.BorderColor);
}

void TRurCustomDropDown::SetAppearanceStyle(TItemAppearance* Appearance, TZURStyle Style)
{
  RurDropDown::SetAppearanceStyle(Appearance, Style);
}

void TRurCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
  // The named styles overwrite both selection colours, while scCustom keeps the present ones.
  FSelectionColorStyle = Value;
  switch (Value) {
  case scOffice2007:
    FSelectionColor = 0xD7FFFD;
    FSelectionColorTo = 0x58D4FC;
    break;
  case scWindowsVista:
    FSelectionColor = 0xFDF8F1;
    FSelectionColorTo = 0xFCEFD5;
    break;
  case scWindows7:
    FSelectionColor = 0xFCEBDC;
    FSelectionColorTo = 0xFCDBC1;
    break;
  case scCustom:
    break;
  }
}

void TRurCustomDropDown::SetSelectionColor(TColor Value)
{
  FSelectionColor = Value;
  // Choosing a colour by hand leaves the named style, so DrawSelectionBackground fills with this
  // plain colour instead of a gradient.
  FSelectionColorStyle = scCustom;
}

void TRurCustomDropDown::DrawSelectionBackground(TCanvas* Canvas, const TRect& R, TColor Color, TGradientPart Part)
{
  if (FSelectionColorStyle == scCustom) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FSelectionColor);
    Canvas->Pen()->SetColor(FSelectionColor);
    Canvas->FillRect(R);
    return;
  }
  static constexpr TColor Fixed[][6] = {
      {0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF},
      {clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB},
      {clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE},
  };
  // The rows must stand in the order of the enum values from scOffice2007 on, without gaps:
  // scOffice2007 gives row 0. A new named style needs its row here as well as its case in
  // SetSelectionColorStyle.
  const TColor* F = Fixed[FSelectionColorStyle - scOffice2007];
  DrawSelectionGradient(Canvas, FSelectionColor, FSelectionColorTo, F[0], F[1], F[2], F[3], F[4], F[5], Color, R, Part);
}

void TRurCustomDropDown::DrawGradientBackground(TCanvas* Canvas, TColor FromColor, TColor ToColor, int32_t Steps,
                                                const TRect& R, RurDropDown::TGradientDirection Direction)
{
  // The direction becomes a yes or no for horizontal, so any value other than gdHorizontal is
  // passed on as not horizontal.
  RurDropDown::DrawGradient(Canvas, FromColor, ToColor, Steps, R, Direction == RurDropDown::gdHorizontal);
}
