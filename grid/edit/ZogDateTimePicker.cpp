/*
 * Paints a flat border and drop button over the platform's date-time picker, and moves the caret
 * or the focus on after a typed digit. Mouse, focus and property changes only set fields and call
 * Invalidate; Paint reads those fields and draws the outer frame, the button and the borders in
 * that order. The two concrete pickers share this through virtual hooks that say which frames to
 * paint and when the flat look shows. For auto-tab, KeyPress saves the time and the field before
 * the digit goes in, then posts a message; ShiftFocus compares the time on its arrival and posts a
 * Right key or gives the focus away.
 */
#include "grid/edit/ZogDateTimePicker.h"

#include "platform/Canvas.h"
#include "platform/DrawControls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/MaskEdit.h"
#include "platform/Messages.h"
#include "platform/Published.h"
#include "platform/Region.h"
#include "platform/VirtualKeys.h"
#include "rtl/DateTime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QScopeGuard>
#include <QWidget>

#include <array>

namespace {

// Colour of the frame wherever FIsThemed decides it. TColor keeps blue in the high byte, so this
// is red 0x7F, green 0x9D, blue 0xB9.
constexpr TColor PickerThemedFrame = 0xB99D7F;

bool IsMouseButtonDown() { return QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton); }

// A one-pixel frame just inside R.
void PickerFrame(TCanvas* C, const TRect& R, TColor Color)
{
  // Right and Bottom lie outside the rectangle, so the last row is Bottom - 1 and the last column
  // Right - 1. The canvas brush keeps Color afterwards.
  C->Brush()->SetColor(Color);
  C->FillRect(TRect{R.Left, R.Top, R.Right, R.Top + 1});
  C->FillRect(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom});
  C->FillRect(TRect{R.Left, R.Top, R.Left + 1, R.Bottom});
  C->FillRect(TRect{R.Right - 1, R.Top, R.Right, R.Bottom});
}

// {0, 0, 100, 22} shrunk by 1 gives {1, 1, 99, 21}. Nothing is clamped, so a small rectangle can
// turn inside out.
TRect PickerShrink(const TRect& R, int32_t D) { return TRect{R.Left + D, R.Top + D, R.Right - D, R.Bottom - D}; }

// Draws an open line in the pen colour the caller has set. Points must not be empty: the first one
// is read unconditionally.
void PickerPolyline(TCanvas* C, std::initializer_list<TPoint> Points)
{
  auto It = Points.begin();
  C->MoveTo(It->X, It->Y);
  for (++It; It != Points.end(); ++It)
    C->LineTo(It->X, It->Y);
}

using ZDTP = TZogDateTimePicker;
// The reference is kept only for its initialiser, which publishes the class while the program's
// statics are set up.
[[maybe_unused]] const TClassInfo& ZogDateTimePickerClass =
    PublishClass<ZDTP>("TZogDateTimePicker", "TWinControl", {PropStr("Version", &ZDTP::Version, &ZDTP::SetVersion)});

using CDTP = TCustomDateTimePicker;
// The last argument of each property equals the initial value of its field (FAutoTab false,
// FAutoTabToNext true); change the two together.
[[maybe_unused]] const TClassInfo& CustomDateTimePickerClass =
    PublishClass<CDTP>("TCustomDateTimePicker", "TWinControl",
                       {
                           PropBool("AutoTab", &CDTP::AutoTab, &CDTP::SetAutoTab, false),
                           PropBool("AutoTabToNext", &CDTP::AutoTabToNext, &CDTP::SetAutoTabToNext, true),
                       });

} // namespace

uint32_t DTPShiftFocusMessage()
{
  // Registered once, on the first call. The same name gives the same number elsewhere, so other
  // code can match the message by registering the name itself.
  static const uint32_t Msg = RegisterWindowMessage(QStringLiteral("DTPShiftFocus"));
  return Msg;
}

// ---------------------------------------------------------------- TFlatDateTimePicker

TFlatDateTimePicker::TFlatDateTimePicker(TComponent* AOwner)
    : TDateTimePicker(AOwner),
      FShiftWindow(std::make_unique<TMessageWindow>([this](uint32_t Msg, uintptr_t, intptr_t) -> intptr_t {
        // ShiftFocus is virtual, so the message reaches the concrete picker's version. The window
        // belongs to the picker and goes away with it.
        if (Msg == DTPShiftFocusMessage())
          ShiftFocus();
        return 0;
      }))
{
  FDoubleBuffered = true;
  SetPaintsOverNative(true);
  // Follows the current style: a scroll bar extent of 17 gives a button width of 19. It is read
  // once, here, and all hover and button geometry is measured from it.
  FButtonWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
}

// Defined here because the header only forward-declares TMessageWindow, and the unique_ptr needs
// the full type to delete it.
TFlatDateTimePicker::~TFlatDateTimePicker() = default;

void TFlatDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
  if (FBorderStyle == Value)
    return;
  FBorderStyle = Value;
  Invalidate();
}

void TFlatDateTimePicker::SetBorderColor(TColor Value)
{
  if (FBorderColor == Value)
    return;
  FBorderColor = Value;
  Invalidate();
}

void TFlatDateTimePicker::SetFocusBorderColor(TColor Value)
{
  FFocusBorderColor = Value;
  Invalidate();
}

void TFlatDateTimePicker::SetMetroStyle(bool Value)
{
  if (FMetroStyle == Value)
    return;
  FMetroStyle = Value;
  Invalidate();
}

void TFlatDateTimePicker::SetDisabledBorder(bool Value)
{
  FDisabledBorder = Value;
  Invalidate();
}

void TFlatDateTimePicker::SetFocusBorder(bool Value)
{
  FFocusBorder = Value;
  Invalidate();
}

void TFlatDateTimePicker::SetIsWinXP(bool Value)
{
  FIsWinXP = Value;
  Invalidate();
}

// No visual styles on this platform.
bool TFlatDateTimePicker::DoVisualStyles() const { return false; }

// While designing, an enabled picker counts as active; at run time it takes the mouse or the
// focus.
bool TFlatDateTimePicker::Is3DBorderButton() const
{
  if (ComponentState() & csDesigning)
    return Enabled();
  return FMouseInControl || Focused();
}

// Unlike the button, the control's sunken edge also needs FFocusBorder and never shows while
// designing.
bool TFlatDateTimePicker::Is3DBorderControl() const
{
  return !(ComponentState() & csDesigning) && (FMouseInControl || Focused()) && FFocusBorder;
}

TColor TFlatDateTimePicker::ParentBrushColor() const { return Parent() ? Parent()->Color() : clBtnFace; }

void TFlatDateTimePicker::DrawBorders(TCanvas* C)
{
  if (!DrawsBorders() || !GetMetroStyleShowing())
    return;
  // With neither colour set an enabled picker gets no border. A disabled one goes on, so that
  // DrawControlBorder can choose its disabled look.
  if (Enabled() && FBorderColor == clNone && FFocusBorderColor == clNone)
    return;
  DrawControlBorder(C);
  if (!(FIsWinXP && DoVisualStyles()))
    DrawButtonBorder(C);
}

void TFlatDateTimePicker::DrawControlBorder(TCanvas* C)
{
  TRect R{0, 0, Width(), Height()};
  // The order of the cases matters. The disabled frame wins over both colours; the normal colour
  // holds until the focus arrives and a focus colour exists; a focus colour alone draws nothing
  // while unfocused.
  if (!Enabled() && FIsThemed && !FDisabledBorder) {
    PickerFrame(C, R, PickerThemedFrame);
  } else if (FBorderColor != clNone && (!FHasFocus || FFocusBorderColor == clNone)) {
    PickerFrame(C, R, FBorderColor);
  } else if (FFocusBorderColor != clNone) {
    if (FHasFocus)
      PickerFrame(C, R, FFocusBorderColor);
  } else {
    // From DrawBorders, only a disabled picker without either colour gets this far. Rings are then
    // drawn inwards, one pixel each.
    const TColor Outer = Is3DBorderControl() ? clBtnFace : ParentBrushColor();
    if (Is3DBorderControl()) {
      DrawEdge(C, R, BDR_SUNKENOUTER, BF_RECT);
      R = PickerShrink(R, 1);
      PickerFrame(C, R, Outer);
      R = PickerShrink(R, 1);
      PickerFrame(C, R, Color());
    } else {
      PickerFrame(C, R, Outer);
      R = PickerShrink(R, 1);
      // The second and third rings stop short of the drop button: with width 100 and button width
      // 19 they end at 80 and 79.
      R.Right -= FButtonWidth;
      PickerFrame(C, R, Outer);
      R = PickerShrink(R, 1);
      PickerFrame(C, R, Color());
    }
  }
}

void TFlatDateTimePicker::DrawButtonBorder(TCanvas* C)
{
  // The drop button painted inside stays as it is: only the ring around it
  // is drawn.
  const int32_t Saved = C->SaveDC();
  const auto Restore = qScopeGuard([C, Saved] { C->RestoreDC(Saved); });
  // With width 100 and button width 19 the excluded part runs from 85 to 96, while the rectangle
  // drawn below runs from 81 to 98; what is left is the ring.
  const TRegion Inner = TRegion::FromRect(TRect{Width() - FButtonWidth + 4, 4, Width() - 4, Height() - 4});
  C->ExtSelectClipRgn(&Inner, RGN_DIFF);
  TRect R{Width() - FButtonWidth - 2, 0, Width(), Height()};
  R = PickerShrink(R, 2);
  if (Is3DBorderButton()) {
    // An open list flattens the raised edge.
    DrawEdge(C, R, EDGE_RAISED, BF_RECT | (DroppedDown() ? BF_FLAT : 0));
  } else {
    R.Top += 1;
    R.Bottom -= 1;
    R.Right -= 1;
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
  }
}

void TFlatDateTimePicker::DrawButton(TCanvas* C)
{
  TRect R = PickerShrink(TRect{Width() - FButtonWidth + 2, 0, Width(), Height()}, 1);
  // Pressed means a left or right button held anywhere while the pointer was last seen over the
  // drop button.
  const bool Down = IsMouseButtonDown() && FButtonHover;
  if (ButtonColor != clNone) {
    TColor Fill = ButtonColor;
    if (FButtonHover)
      Fill = ButtonColorHot;
    if (Down)
      Fill = ButtonColorDown;
    // A hot or pressed colour that is not set falls back to ButtonColor, so the button is never
    // filled with clNone.
    C->Brush()->SetColor(Fill == clNone ? ButtonColor : Fill);
    C->FillRect(TRect{R.Left + 2, R.Top, R.Right, R.Bottom});
    C->Pen()->SetColor(ButtonBorderColor);
    C->MoveTo(R.Left, R.Top);
    C->LineTo(R.Left, R.Bottom);
    const TColor Arrow = Down && ButtonTextColorDown != clNone ? ButtonTextColorDown : ButtonTextColor;
    C->Pen()->SetColor(Arrow);
    C->Brush()->SetColor(Arrow);
    // A downward triangle at fixed offsets from the button's top left corner; it does not scale
    // with the picker's height.
    const std::array<TPoint, 3> P = {TPoint{R.Left + 5, R.Top + 7}, TPoint{R.Left + 11, R.Top + 7},
                                     TPoint{R.Left + 8, R.Top + 10}};
    C->Polygon(P);
  } else {
    DrawFrameControl(C, R, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
  }
}

void TFlatDateTimePicker::NCPaintProc(TCanvas* C)
{
  if (!PaintsNonClient())
    return;
  const int32_t W = Width(), H = Height();
  // The parent's colour makes the frame of a borderless picker blend in. FIsThemed starts true, so
  // FBorderColor counts here only after it is cleared.
  const TColor Pen = FBorderStyle == bsNone && Parent() ? ParentBrushColor()
                     : FIsThemed                        ? PickerThemedFrame
                                                        : FBorderColor;
  C->Pen()->SetColor(Pen);
  PickerPolyline(C, {{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
  // A single border keeps its colour on the outer line only; the inner top and left lines take the
  // parent's colour.
  if (FBorderStyle == bsSingle && Parent())
    C->Pen()->SetColor(ParentBrushColor());
  if (Parent())
    PickerPolyline(C, {{1, H - 2}, {1, 1}, {W - 1, 1}});
}

void TFlatDateTimePicker::Paint()
{
  TCanvas* C = Canvas();
  NCPaintProc(C);
  // A 3D picker without the flat look keeps the platform's appearance.
  if (Ctl3D() && !GetMetroStyleShowing())
    return;
  const int32_t W = Width(), H = Height();
  // Time pickers are left out, so whatever the platform draws at their right edge stays visible.
  if (GetMetroStyleShowing() && Kind() != dtkTime) {
    // The native drop button goes under the flat one.
    C->Brush()->SetColor(Color());
    // DoVisualStyles returns false, so the second rectangle applies: with width 100 and button
    // width 19 it spans 79 to 98.
    C->FillRect(DoVisualStyles() ? TRect{W - FButtonWidth - ThemedEraseOffset(), 1, W, H}
                                 : TRect{W - FButtonWidth - 2, 4, W - 2, H - 4});
    DrawButton(C);
    // The button fill and the native picture may cover the frame's edge, so it is drawn again
    // here, with a second line one pixel further in.
    if (FlatFrameInClient()) {
      C->Pen()->SetColor(FBorderStyle == bsNone && Parent() ? ParentBrushColor() : PickerThemedFrame);
      PickerPolyline(C, {{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
      if (!DoVisualStyles())
        PickerPolyline(C, {{1, H}, {1, 1}, {W - 2, 1}, {W - 2, H - 2}, {0, H - 2}});
    }
  }
  // Last, so that the borders lie over the button.
  DrawBorders(C);
}

void TFlatDateTimePicker::MouseEnter()
{
  TDateTimePicker::MouseEnter();
  if ((ComponentState() & csDesigning) && !TracksMouseWhileDesigned())
    return;
  if (!FMouseInControl && Enabled()) {
    FMouseInControl = true;
    Invalidate();
  }
}

void TFlatDateTimePicker::MouseLeave()
{
  TDateTimePicker::MouseLeave();
  if ((ComponentState() & csDesigning) && !TracksMouseWhileDesigned())
    return;
  if (FMouseInControl && Enabled())
    FMouseInControl = false;
  FButtonHover = false;
  Invalidate();
}

void TFlatDateTimePicker::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TDateTimePicker::MouseMove(Shift, X, Y);
  // With width 100 and button width 19, X from 82 to 99 counts as hover. A repaint follows only
  // when the answer changes, not on every move.
  const bool Hover = Width() - FButtonWidth < X && X < Width();
  if (Hover != FButtonHover) {
    FButtonHover = Hover;
    Invalidate();
  }
}

void TFlatDateTimePicker::DoEnter()
{
  // The designer's focus is not the control's own.
  if (!(ComponentState() & csDesigning)) {
    // Set before the inherited call, so that handlers run from there already see the new focus
    // state.
    FHasFocus = true;
    Invalidate();
  }
  TDateTimePicker::DoEnter();
}

void TFlatDateTimePicker::DoExit()
{
  if (!(ComponentState() & csDesigning)) {
    FHasFocus = false;
    Invalidate();
  }
  TDateTimePicker::DoExit();
}

// ---------------------------------------------------------------- TZogDateTimePicker

TZogDateTimePicker::TZogDateTimePicker(TComponent* AOwner) : TFlatDateTimePicker(AOwner) {}

TZogDateTimePicker::~TZogDateTimePicker() = default;

String TZogDateTimePicker::ClassName() const { return QStringLiteral("TZogDateTimePicker"); }

// The designer shows the platform's look even with MetroStyle on.
bool TZogDateTimePicker::GetMetroStyleShowing() const { return FMetroStyle && !(ComponentState() & csDesigning); }

String TZogDateTimePicker::Version() const { return QStringLiteral("1.0.0.0"); }

// ---------------------------------------------------------------- TCustomDateTimePicker

TCustomDateTimePicker::TCustomDateTimePicker(TComponent* AOwner) : TFlatDateTimePicker(AOwner)
{
  // Turning 3D off is what makes PaintsNonClient and FlatFrameInClient true for this class.
  SetCtl3D(false);
  // 0 is black, not clNone, so DrawBorders does not take the colour as unset.
  FBorderColor = 0;
}

TCustomDateTimePicker::~TCustomDateTimePicker() = default;

String TCustomDateTimePicker::ClassName() const { return QStringLiteral("TCustomDateTimePicker"); }

// An inner control never shows the flat look, whatever MetroStyle says; a derived class must
// override IsInnerCtrl to get it.
bool TCustomDateTimePicker::GetMetroStyleShowing() const { return FMetroStyle && !IsInnerCtrl(); }

void TCustomDateTimePicker::SetAutoTab(bool Value) { FAutoTab = Value; }

void TCustomDateTimePicker::SetAutoTabToNext(bool Value) { FAutoTabToNext = Value; }

void TCustomDateTimePicker::KeyPress(char16_t& Key)
{
  // Kept in a local because the inherited KeyPress receives Key by reference and may change it.
  const bool Digit = Key >= u'0' && Key <= u'9';
  if (Digit && FAutoTab) {
    // The time must be taken before the inherited call: ShiftFocus compares against it to learn
    // which part the digit changed.
    if (Kind() == dtkTime)
      DecodeTime(DateTime(), Fh, Fm, Fs, Fms);
    NoteDigit();
  }
  TFlatDateTimePicker::KeyPress(Key);
  // Posted rather than called, so the comparison waits until this key has been dealt with.
  if (Digit && FAutoTab)
    PostShiftFocus();
}

void TFlatDateTimePicker::NoteDigit() { FDigitField = FieldIndex(); }

void TFlatDateTimePicker::PostShiftFocus() { PostMessage(FShiftWindow->Handle(), DTPShiftFocusMessage(), 0, 0); }

void TFlatDateTimePicker::PostNextField() { PostKeyMessage(this, VK_RIGHT, false); }

void TFlatDateTimePicker::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // Right moves to the next field, as the platform's picker steps its
  // fields; after a digit, the field after the one typed into.
  if (Key == VK_RIGHT && Shift == 0) {
    TDateTimePicker::WMKeyDown(Key, Shift);
    // The inherited handler goes first and may use up the key; the field moves only if VK_RIGHT is
    // still there.
    if (Key == VK_RIGHT) {
      // Counting from the noted field makes the result independent of where the caret went
      // meanwhile: a digit typed in field 1 leads to field 2. The note is used once, then cleared,
      // so later Right keys count from the current field.
      SetFieldIndex(FDigitField >= 0 ? FDigitField + 1 : FieldIndex() + 1);
      FDigitField = -1;
      Key = 0;
    }
    return;
  }
  TDateTimePicker::WMKeyDown(Key, Shift);
}

// Finds the changed part by elimination. From 10:20:30, a digit giving 10:04:30 changes the
// minutes and posts Right; one giving 10:20:04 changes the seconds, the last part, and can leave
// the picker.
void TCustomDateTimePicker::ShiftFocus()
{
  if (Kind() != dtkTime)
    return;
  uint16_t H = 0, M = 0, S = 0, MS = 0;
  DecodeTime(DateTime(), H, M, S, MS);
  // The digit changed nothing, so the caret stays. Dropping the note keeps a later Right key from
  // counting from this field.
  if (H == Fh && M == Fm && S == Fs) {
    FDigitField = -1;
    return;
  }
  if (H == Fh && M == Fm) {
    if (FAutoTabToNext) {
      FDigitField = -1;
      TabToNext();
    } else {
      // FDigitField stays set here and below, because WMKeyDown still needs it when the posted
      // Right key arrives.
      PostNextField();
    }
    return;
  }
  PostNextField();
}

void TCustomDateTimePicker::TabToNext()
{
  // Checked before Handle is called, so a picker without a window is left alone.
  if (!Visible() || !ParentForm() || !HandleAllocated())
    return;
  // The next widget of the focus chain that Tab reaches, outside this
  // picker (its own parts are not the next control).
  QWidget* Own = Handle();
  // The focus chain is a ring, so coming back to Own means no other control qualifies; the focus
  // then stays where it is.
  for (QWidget* W = Own->nextInFocusChain(); W && W != Own; W = W->nextInFocusChain()) {
    if ((W->focusPolicy() & Qt::TabFocus) && W->isVisible() && W->isEnabled() && !Own->isAncestorOf(W) &&
        W->window() == Own->window()) {
      W->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

uint32_t TCustomDateTimePicker::WMGetDlgCode()
{
  // Inside the grid both parts take Tab: the picker's key handling moves
  // between them (Tab in the date part, Shift+Tab in the time part) and
  // hands the others to the grid's editor.
  uint32_t Code = TFlatDateTimePicker::WMGetDlgCode();
  if (FGridTabhandling)
    Code |= DLGC_WANTTAB;
  return Code;
}

void TCustomDateTimePicker::DoEnter()
{
  TFlatDateTimePicker::DoEnter();
  // A click on the first field: typing starts there.
  if (FAutoTab)
    SetFieldIndex(0);
}
