/*
 * Steps and edits a number, date or time held as text in an edit, with a pair of repeating arrow
 * buttons at its right edge. Button clicks and the arrow and page keys end in Step, which reads
 * the value from the text, moves it and writes it back through a setter that clamps it to the
 * limits. For dates and times the caret chooses which part moves, so writing must keep its
 * position. Typing is filtered character by character, but limits are enforced on leaving. An
 * event filter on the widget covers text changes that bypass the keys.
 */
#include "grid/edit/ZogSpinEdit.h"

#include "grid/base/rurutil.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/MaskEdit.h"
#include "platform/QtConvert.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/ControlTypeInfo.h"
#include "platform/Published.h"

namespace {

// The edit's own ways of changing its text apart from keys, which the keys'
// rule does not see: the context menu's cut, paste, delete, undo and redo,
// the X selection pasted by the middle button, and drops. While the text
// may not be changed they are refused; a menu of its own still copies and
// selects.
class TSpinTextGuard : public QObject {
public:
  // The condition is kept as a callable and asked at each event, so switching EditorEnabled or
  // ReadOnly works without installing a new filter.
  TSpinTextGuard(std::function<bool()> Changeable, QObject* Parent)
      : QObject(Parent), FChangeable(std::move(Changeable))
  {
    // The name lets the edit's destructor find the filter among the widget's children.
    setObjectName(Name());
  }
  static QString Name() { return QStringLiteral("fathomixSpinTextGuard"); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    // While the text may be changed, each event passes untouched and the widget behaves as usual.
    if (FChangeable())
      return false;
    switch (Event->type()) {
    case QEvent::ContextMenu:
      // The edit's own menu would offer its changes; this one only copies
      // and selects.
      if (auto* E = qobject_cast<QLineEdit*>(Watched)) {
        QMenu Menu(E);
        QAction* Copy = Menu.addAction(QCoreApplication::translate("QLineEdit", "&Copy"), E, &QLineEdit::copy);
        // Needs a selection, and is off in password-like echo modes, where copying would reveal
        // hidden text.
        Copy->setEnabled(E->hasSelectedText() && E->echoMode() == QLineEdit::Normal);
        Menu.addSeparator();
        QAction* All = Menu.addAction(QCoreApplication::translate("QLineEdit", "Select All"), E, &QLineEdit::selectAll);
        All->setEnabled(!E->text().isEmpty());
        // Blocks until the menu closes, so the menu can live on the stack.
        Menu.exec(static_cast<QContextMenuEvent*>(Event)->globalPos());
        // Returning true keeps the event from the edit, or its own menu would open after this one.
        return true;
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      // Press and release are both held back for the middle button; left and right pass, so
      // placing the caret and selecting still work.
      return static_cast<QMouseEvent*>(Event)->button() == Qt::MiddleButton;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      // Ignoring tells the drag source that the drop is refused, and true keeps the edit from
      // handling it.
      Event->ignore();
      return true;
    default:
      return false;
    }
  }

private:
  std::function<bool()> FChangeable;
};

const TEnumInfo SpinTypeInfo("TZogSpinType", {"sptNormal", "sptFloat", "sptDate", "sptTime"});
const TEnumInfo SpinDirInfo("TSpinDirection", {"spVertical", "spHorizontal"});
const TEnumInfo SpinEditAlignInfo("TEditAlign", {"eaLeft", "eaRight", "eaCenter"});

using SpinBtn = TZogSpinButton;
[[maybe_unused]] const TClassInfo& ZogSpinButtonClass = PublishClass<SpinBtn>(
    "TZogSpinButton", "TCustomControl",
    {
        PropEnum("Direction", &SpinBtn::Direction, &SpinBtn::SetDirection, SpinDirInfo, spVertical),
        PropObj("FocusControl", &SpinBtn::FocusControl, &SpinBtn::SetFocusControl),
        PropObj("UpGlyph", &SpinBtn::UpGlyph, &SpinBtn::SetUpGlyph),
        PropObj("DownGlyph", &SpinBtn::DownGlyph, &SpinBtn::SetDownGlyph),
        PropInt("UpNumGlyphs", &SpinBtn::UpNumGlyphs, &SpinBtn::SetUpNumGlyphs, 1),
        PropInt("DownNumGlyphs", &SpinBtn::DownNumGlyphs, &SpinBtn::SetDownNumGlyphs, 1),
        PropColor("ButtonColorDown", &SpinBtn::ButtonColorDown, &SpinBtn::SetButtonColorDown, clNone),
        PropColor("ButtonBorderColor", &SpinBtn::ButtonBorderColor, &SpinBtn::SetButtonBorderColor, clNone),
        PropColor("ButtonTextColor", &SpinBtn::ButtonTextColor, &SpinBtn::SetButtonTextColor, clNone),
        PropColor("ButtonTextColorHot", &SpinBtn::ButtonTextColorHot, &SpinBtn::SetButtonTextColorHot, clNone),
        PropColor("ButtonColor", &SpinBtn::ButtonColor, &SpinBtn::SetButtonColor, clNone),
        PropColor("ButtonColorHot", &SpinBtn::ButtonColorHot, &SpinBtn::SetButtonColorHot, clNone),
        PropColor("ButtonTextColorDown", &SpinBtn::ButtonTextColorDown, &SpinBtn::SetButtonTextColorDown, clNone),
        PropEvent("OnUpClick", &SpinBtn::OnUpClick),
        PropEvent("OnDownClick", &SpinBtn::OnDownClick),
    });

using SpinEd = TZogSpinEdit;
// The base is published as TWinControl although the class derives from TCustomEdit, so edit
// properties a form needs, such as MaxLength and ReadOnly, are listed here by name.
[[maybe_unused]] const TClassInfo& ZogSpinEditClass = PublishClass<SpinEd>(
    "TZogSpinEdit", "TWinControl",
    {
        PropInt("MinValue", &SpinEd::MinValue, &SpinEd::SetMinValue),
        PropInt("MaxValue", &SpinEd::MaxValue, &SpinEd::SetMaxValue),
        PropFloat("MinFloatValue", &SpinEd::MinFloatValue, &SpinEd::SetMinFloatValue, 0),
        PropFloat("MaxFloatValue", &SpinEd::MaxFloatValue, &SpinEd::SetMaxFloatValue, 100.0),
        PropFloat("MinDateValue", &SpinEd::MinDateValue, &SpinEd::SetMinDateValue, 0),
        PropFloat("MaxDateValue", &SpinEd::MaxDateValue, &SpinEd::SetMaxDateValue, 0),
        PropInt("Increment", &SpinEd::Increment, &SpinEd::SetIncrement),
        PropFloat("IncrementFloat", &SpinEd::IncrementFloat, &SpinEd::SetIncrementFloat, 0.1),
        PropBool("EditorEnabled", &SpinEd::EditorEnabled, &SpinEd::SetEditorEnabled, true),
        PropEnum("Direction", &SpinEd::Direction, &SpinEd::SetDirection, SpinDirInfo, spVertical),
        PropEnum("SpinType", &SpinEd::SpinType, &SpinEd::SetSpinType, SpinTypeInfo, sptNormal),
        PropInt("Precision", &SpinEd::Precision, &SpinEd::SetPrecision),
        PropBool("ReturnIsTab", &SpinEd::ReturnIsTab, &SpinEd::SetReturnIsTab, false),
        PropBool("ExcelStyleDecimalSeparator", &SpinEd::ExcelStyleDecimalSeparator,
                 &SpinEd::SetExcelStyleDecimalSeparator, false),
        PropBool("ShowSeconds", &SpinEd::ShowSeconds, &SpinEd::SetShowSeconds, true),
        PropInt("IncrementSeconds", &SpinEd::IncrementSeconds, &SpinEd::SetIncrementSeconds),
        PropInt("IncrementMinutes", &SpinEd::IncrementMinutes, &SpinEd::SetIncrementMinutes),
        PropInt("IncrementHours", &SpinEd::IncrementHours, &SpinEd::SetIncrementHours),
        PropEnum("EditAlign", &SpinEd::EditAlign, &SpinEd::SetEditAlign, SpinEditAlignInfo, eaLeft),
        PropBool("SpinFlat", &SpinEd::SpinFlat, &SpinEd::SetSpinFlat, false),
        PropBool("SpinTransparent", &SpinEd::SpinTransparent, &SpinEd::SetSpinTransparent, false),
        PropBool("AllowEmptyValue", &SpinEd::AllowEmptyValue, &SpinEd::SetAllowEmptyValue, false),
        PropEnum("BorderStyle", &SpinEd::BorderStyle, &SpinEd::SetBorderStyle, BorderStyleInfo, bsSingle),
        PropFloat("IncrementFloatPage", &SpinEd::IncrementFloatPage, &SpinEd::SetIncrementFloatPage, 1.0),
        PropInt("Value", &SpinEd::Value, &SpinEd::SetValue).Stored(&SpinEd::IsValueStored),
        PropFloat("FloatValue", &SpinEd::FloatValue, &SpinEd::SetFloatValue, 0).Stored(&SpinEd::IsFloatValueStored),
        PropFloat("DateValue", &SpinEd::DateValue, &SpinEd::SetDateValue, 0).Stored(&SpinEd::IsDateValueStored),
        PropFloat("TimeValue", &SpinEd::TimeValue, &SpinEd::SetTimeValue, 0).Stored(&SpinEd::IsTimeValueStored),
        PropInt("MaxLength", &SpinEd::MaxLength, &SpinEd::SetMaxLength, 0),
        PropBool("ReadOnly", &SpinEd::ReadOnly, &SpinEd::SetReadOnly, false),
        PropBool("AutoSelect", &SpinEd::AutoSelect, &SpinEd::SetAutoSelect, true),
        PropEvent("OnChange", &SpinEd::OnChange),
    });

constexpr uint32_t FirstRepeat = 400; // ms before the first repeated click
constexpr uint32_t NextRepeat = 100;

// The arrow of a drawn button, as three corners relative to the button.
std::array<TPoint, 3> Arrow(TButtonDirection D, const TRect& R)
{
  // The offsets count from the button's top left corner and do not grow with it. For bdUp at (0,
  // 0) the base runs from (4, 4) to (8, 4) and the tip is at (6, 2).
  switch (D) {
  case bdLeft:
    return {TPoint{R.Left + 5, R.Top + 5}, TPoint{R.Left + 3, R.Top + 7}, TPoint{R.Left + 5, R.Top + 9}};
  case bdRight:
    return {TPoint{R.Left + 3, R.Top + 5}, TPoint{R.Left + 5, R.Top + 7}, TPoint{R.Left + 3, R.Top + 9}};
  case bdUp:
    return {TPoint{R.Left + 4, R.Top + 4}, TPoint{R.Left + 8, R.Top + 4}, TPoint{R.Left + 6, R.Top + 2}};
  case bdDown:
    break;
  }
  // bdDown comes here from the switch, which also gives the function a result for each path.
  return {TPoint{R.Left + 4, R.Top + 2}, TPoint{R.Left + 8, R.Top + 2}, TPoint{R.Left + 6, R.Top + 4}};
}

void DrawArrow(TCanvas* C, const std::array<TPoint, 3>& P, TColor Color)
{
  // Pen and brush get the same colour, so the outline does not stand out from the filling.
  C->Pen()->SetColor(Color);
  C->Brush()->SetColor(Color);
  C->Polygon(P);
}

// The default glyphs: 9 x 6, 16 colours, a black triangle of rows 7, 5, 3
// and 1 pixels wide inside a one-pixel margin of olive, the colour of the
// bottom-left pixel, which the speed button leaves out.
template <bool Up>
QByteArray SpinGlyphBmp()
{
  TBitmap B(9, 6);
  B.SetPixelFormat(pf4bit);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(clOlive);
  C->FillRect(TRect{0, 0, 9, 6});
  C->Brush()->SetColor(clBlack);
  for (int32_t Row = 0; Row < 4; ++Row) {
    // Half is the reach to each side of column 4. Pointing up, row 0 fills just column 4 and row 3
    // columns 1 to 7; pointing down reverses the order. Row and column 0 stay margin.
    const int32_t Half = Up ? Row : 3 - Row;
    C->FillRect(TRect{4 - Half, 1 + Row, 5 + Half, 2 + Row});
  }
  TBytesStream S;
  B.SaveToStream(S);
  return S.Bytes();
}

// Runs during static initialization. The two functions are handed over, not called here, and the
// names must match those SetUpGlyph and SetDownGlyph ask for.
const bool SpinGlyphsRegistered = [] {
  RegisterResource("BITMAP", QStringLiteral("ZogSpinUp"), SpinGlyphBmp<true>);
  RegisterResource("BITMAP", QStringLiteral("ZogSpinDown"), SpinGlyphBmp<false>);
  return true;
}();

// True when the first Ch in Text lies inside the selection, which typing would replace. In "1.5"
// with the point selected (start 1, length 1) a new point is therefore no second one. A missing Ch
// gives position -1 and so false.
bool ContainsText(const String& Text, int32_t SelStart, int32_t SelLength, QChar Ch)
{
  const qsizetype P = Text.indexOf(Ch);
  return P >= SelStart && P < SelStart + SelLength;
}

} // namespace

int32_t PosFrom(const String& Sub, const String& S, int32_t From)
{
  // From is 0-based but the result is 1-based, with 0 for none. For a one-character Sub a result
  // can thus be passed back as From to search on behind the hit: in "12/31/2024" the first slash
  // gives 3, and from 3 the second gives 6.
  const qsizetype P = S.indexOf(Sub, std::max(From, 0));
  return P < 0 ? 0 : static_cast<int32_t>(P + 1);
}

TDateTime IncYear(int32_t N, TDateTime Date)
{
  uint16_t Year = 0, Month = 0, Day = 0;
  DecodeDate(Date, Year, Month, Day);
  // The time of day is the fraction's size without its sign, since in a date before day zero the
  // fraction still counts forward in time: -1.25 is 06:00 on day -1.
  const TDateTime Time = std::fabs(Date - std::trunc(Date));
  const TDateTime Moved = EncodeDate(Year + N, Month, Day);
  // For the same reason the time is subtracted when the moved day is negative.
  return Moved >= 0 ? Moved + Time : Moved - Time;
}

// ---------------------------------------------------------------- TRurTimerSpeedButton

TRurTimerSpeedButton::TRurTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TRurTimerSpeedButton::~TRurTimerSpeedButton() = default;

String TRurTimerSpeedButton::ClassName() const { return QStringLiteral("TRurTimerSpeedButton"); }

void TRurTimerSpeedButton::SetTimeBtnState(TTimeBtnState Value)
{
  FTimeBtnState = Value;
  Invalidate();
}

void TRurTimerSpeedButton::SetButtonDirection(TButtonDirection Value)
{
  FButtonDirection = Value;
  Invalidate();
}

void TRurTimerSpeedButton::SetIsWinXP(bool Value)
{
  FIsWinXP = Value;
  Invalidate();
}

// Gives nullptr outside a TZogSpinButton; the button then paints and clicks like a plain one.
TZogSpinButton* TRurTimerSpeedButton::Container() const { return dynamic_cast<TZogSpinButton*>(Parent()); }

void TRurTimerSpeedButton::Click()
{
  // Mouse clicks, timer repeats and the container's keys come together here, and the container
  // turns them into OnUpClick or OnDownClick.
  TSpeedButton::Click();
  if (TZogSpinButton* C = Container())
    C->ButtonClicked(this);
}

void TRurTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  // The focus moves at the press, before any click, so the edit is entered before its value steps.
  if (Button == mbLeft && Enabled())
    if (TZogSpinButton* C = Container())
      C->ButtonPressed(this);
  if (FTimeBtnState & TimeBtnBit(tbAllowTimer)) {
    // The timer is made at the first press that needs it and starts disabled, so it cannot tick
    // before its interval is set.
    if (!FRepeatTimer) {
      FRepeatTimer = new TTimer(this);
      FRepeatTimer->SetEnabled(false);
      FRepeatTimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
    }
    // The last run left the interval at the short repeat time, so the longer first delay is
    // restored at each press.
    FRepeatTimer->SetInterval(FirstRepeat);
    FRepeatTimer->SetEnabled(true);
  }
  if (Parent())
    Parent()->Invalidate();
}

void TRurTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  // Ends the repeating; the timer object stays for the next press.
  if (FRepeatTimer)
    FRepeatTimer->SetEnabled(false);
  if (Parent())
    Parent()->Invalidate();
}

void TRurTimerSpeedButton::TimerExpired(TObject*)
{
  // After the first tick the short interval applies. With the pointer dragged off the button, the
  // timer keeps ticking without clicking, and the steps resume when it comes back.
  FRepeatTimer->SetInterval(NextRepeat);
  if (FState != bsDown || !MouseCapture())
    return;
  // A click that fails stops the repeating, or it would fail every 100 ms.
  auto Stop = qScopeGuard([this] { FRepeatTimer->SetEnabled(false); });
  Click();
  // Reached only if Click returned normally; then the timer goes on.
  Stop.dismiss();
}

void TRurTimerSpeedButton::MouseEnter()
{
  // Set before the base call, so whatever that triggers already sees the hot state.
  FHasMouse = true;
  TSpeedButton::MouseEnter();
  Invalidate();
}

void TRurTimerSpeedButton::MouseLeave()
{
  FHasMouse = false;
  TSpeedButton::MouseLeave();
  Invalidate();
}

void TRurTimerSpeedButton::Paint()
{
  // The looks are tried in order: the container's colours, the theme, the scroll-bar frame for
  // sideways arrows, and last the speed button with its glyph. Each of the first three returns
  // once it has drawn.
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  const bool Pressed = FState == bsDown;
  const TZogSpinButton* Box = Container();
  if (Box && Box->ButtonColor() != clNone) {
    const TColor Fill = Pressed ? Box->ButtonColorDown() : (FHasMouse ? Box->ButtonColorHot() : Box->ButtonColor());
    // An unset hot or down colour falls back to the plain one, which the enclosing test has shown
    // to be set.
    C->Brush()->SetColor(Fill == clNone ? Box->ButtonColor() : Fill);
    C->Pen()->SetColor(Fill == clNone ? Box->ButtonColor() : Fill);
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    DrawArrow(C, Arrow(FButtonDirection, R), clBlack);
    return;
  }
  if (FIsWinXP) {
    // Without a theme handle the code falls through to the classic looks below.
    if (const HTHEME Theme = OpenThemeData(QStringLiteral("spin"))) {
      // The theme's spin parts: up, down, and the two lying side by side.
      const int32_t Part = FButtonDirection == bdUp      ? 1
                           : FButtonDirection == bdDown  ? 2
                           : FButtonDirection == bdRight ? 3
                                                         : 4;
      DrawThemeBackground(Theme, C, Part, Pressed ? 3 : (FHasMouse ? 2 : 1), R);
      CloseThemeData(Theme);
      return;
    }
  }
  // Sideways arrows come from the system's frame drawing, so the up and down glyphs do not show in
  // this direction.
  if (FButtonDirection == bdLeft || FButtonDirection == bdRight) {
    uint32_t State = FButtonDirection == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
    if (Pressed)
      State |= DFCS_PUSHED;
    if (!Enabled())
      State |= DFCS_INACTIVE;
    DrawFrameControl(C, R, DFC_SCROLL, State);
    return;
  }
  TSpeedButton::Paint();
}

// ---------------------------------------------------------------- TZogSpinButton

TZogSpinButton::TZogSpinButton(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetControlStyle(ControlStyle() | csOpaque);
  // Keeps the Tab key in the edit. With TabStop off, SetFocusBtn also changes nothing.
  SetTabStop(false);
  auto Make = [this](TButtonDirection D) {
    auto* B = new TRurTimerSpeedButton(this);
    B->SetTimeBtnState(TimeBtnBit(tbAllowTimer));
    B->SetButtonDirection(D);
    B->SetParent(this);
    return B;
  };
  FUpButton = Make(bdUp);
  FDownButton = Make(bdDown);
  // nullptr asks for the built-in triangle.
  SetUpGlyph(nullptr);
  SetDownGlyph(nullptr);
  // Must not be null: KeyDown, DoEnter and DoExit use it without a test.
  FFocusedButton = FUpButton;
  // Comes last, because AdjustSize lays out the two buttons and does nothing until both exist.
  SetBounds(0, 0, 15, 25);
}

TZogSpinButton::~TZogSpinButton() = default;

String TZogSpinButton::ClassName() const { return QStringLiteral("TZogSpinButton"); }

// Raises a width that is too small and lays out the buttons for the result; the caller passes the
// changed width on to the base.
void TZogSpinButton::AdjustSize(int32_t& W, int32_t& H)
{
  if (!FUpButton || !FDownButton || (ComponentState() & csLoading))
    return;
  if (FDirection == spVertical) {
    W = std::max(W, 15);
    FUpButton->SetBounds(0, 0, W, H / 2);
    // Starts one pixel up, so the two borders share a line. A height of 25 gives the upper button
    // 12, and the lower one 14 from 11 on, ending at 25.
    FDownButton->SetBounds(0, FUpButton->Height() - 1, W, H - FUpButton->Height() + 1);
  } else {
    W = std::max(W, 20);
    // Lying side by side, the decreasing button is on the left.
    FDownButton->SetBounds(0, 0, W / 2, H);
    FUpButton->SetBounds(W / 2 + 1, 0, W / 2, H);
  }
}

void TZogSpinButton::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  // Goes before the base call, which must receive the corrected width.
  AdjustSize(AWidth, AHeight);
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZogSpinButton::SetDirection(TSpinDirection Value)
{
  FDirection = Value;
  const bool Vertical = Value == spVertical;
  // The up button becomes the right one and still increases; only arrow and place change.
  FUpButton->SetButtonDirection(Vertical ? bdUp : bdRight);
  FDownButton->SetButtonDirection(Vertical ? bdDown : bdLeft);
  // Sets the width back to the direction's standard, 15 or 20, dropping a width given before.
  SetBounds(Left(), Top(), Vertical ? 15 : 20, Height());
}

void TZogSpinButton::SetButtonGlyph(TRurTimerSpeedButton* Button, const TBitmap* Value, const char* Default)
{
  if (Value) {
    Button->SetGlyph(Value);
    return;
  }
  TBitmap B;
  // If the resource is not found, an empty bitmap is set and the button shows no glyph.
  if (const std::optional<QByteArray> Data = FindResourceData("BITMAP", QString::fromLatin1(Default))) {
    TBytesStream S(*Data);
    B.LoadFromStream(S);
  }
  Button->SetGlyph(&B);
  // The default is a single picture, so a count left by an earlier glyph is reset. A caller's own
  // glyph keeps the count as set.
  Button->SetNumGlyphs(1);
}

TBitmap* TZogSpinButton::UpGlyph() const { return FUpButton->Glyph(); }
void TZogSpinButton::SetUpGlyph(const TBitmap* Value) { SetButtonGlyph(FUpButton, Value, "ZogSpinUp"); }
TBitmap* TZogSpinButton::DownGlyph() const { return FDownButton->Glyph(); }
void TZogSpinButton::SetDownGlyph(const TBitmap* Value) { SetButtonGlyph(FDownButton, Value, "ZogSpinDown"); }
int32_t TZogSpinButton::UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
void TZogSpinButton::SetUpNumGlyphs(int32_t Value) { FUpButton->SetNumGlyphs(Value); }
int32_t TZogSpinButton::DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
void TZogSpinButton::SetDownNumGlyphs(int32_t Value) { FDownButton->SetNumGlyphs(Value); }

// Field is a reference to one of the colour members. The faces are repainted as well as the
// container, because their Paint reads these colours from it.
void TZogSpinButton::SetColour(TColor& Field, TColor Value)
{
  if (Field == Value)
    return;
  Field = Value;
  Invalidate();
  if (FUpButton)
    FUpButton->Invalidate();
  if (FDownButton)
    FDownButton->Invalidate();
}

// Reports no children, so the two inner buttons, which the constructor makes, are not written to a
// form as well.
void TZogSpinButton::GetChildren(const TGetChildProc&, TComponent*) {}

void TZogSpinButton::Loaded()
{
  // The base call ends the loading state; AdjustSize skipped the layout until then, so the bounds
  // are set once more.
  TCustomControl::Loaded();
  SetBounds(Left(), Top(), Width(), Height());
}

void TZogSpinButton::SetFocusControl(TWinControl* Value)
{
  // The former control is released from notifying this one before its pointer is dropped.
  if (FFocusControl)
    FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TZogSpinButton::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl)
    FFocusControl = nullptr;
}

void TZogSpinButton::SetIsWinXP(bool Value)
{
  FIsWinXP = Value;
  FUpButton->SetIsWinXP(Value);
  FDownButton->SetIsWinXP(Value);
}

void TZogSpinButton::ButtonClicked(TRurTimerSpeedButton* Button)
{
  FireNotify(Button == FUpButton ? OnUpClick : OnDownClick, this);
}

void TZogSpinButton::ButtonPressed(TRurTimerSpeedButton* Button)
{
  // Goes first, so that if this control takes the focus below, DoEnter marks the button just
  // pressed.
  SetFocusBtn(Button);
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
  else if (TabStop() && CanFocus() && !Focused())
    SetFocus();
}

void TZogSpinButton::SetFocusBtn(TRurTimerSpeedButton* Button)
{
  // Without a tab stop no button can show a focus mark, so the remembered one stays as it was.
  if (!TabStop() || !CanFocus() || Button == FFocusedButton)
    return;
  // The mark is taken off the old button before the pointer moves, or it would stay there. The new
  // one gets it only while this control has the focus.
  FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~TimeBtnBit(tbFocusRect));
  FFocusedButton = Button;
  if (Focused())
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | TimeBtnBit(tbFocusRect));
  Invalidate();
}

void TZogSpinButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // Space clicks the marked button again; up and down move the mark first and then click. These
  // keys are the same when the buttons lie side by side.
  switch (Key) {
  case VK_SPACE:
    FFocusedButton->Click();
    break;
  case VK_UP:
    SetFocusBtn(FUpButton);
    FUpButton->Click();
    break;
  case VK_DOWN:
    SetFocusBtn(FDownButton);
    FDownButton->Click();
    break;
  default:
    break;
  }
  TCustomControl::KeyDown(Key, Shift);
}

// Claims the arrow keys, which dialog handling would otherwise use to move the focus to another
// control.
uint32_t TZogSpinButton::WMGetDlgCode() { return DLGC_WANTARROWS; }

void TZogSpinButton::DoEnter()
{
  FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | TimeBtnBit(tbFocusRect));
  TCustomControl::DoEnter();
}

void TZogSpinButton::DoExit()
{
  FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~TimeBtnBit(tbFocusRect));
  TCustomControl::DoExit();
}

// ---------------------------------------------------------------- TZogSpinEdit

TZogSpinEdit::TZogSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
  SetControlStyle(ControlStyle() & ~csSetCaption);
  FButton = new TZogSpinButton(this);
  FButton->SetBounds(0, 0, 15, 17);
  FButton->SetParent(this);
  // Clicking an arrow focuses the edit, whose caret then decides which part of a date or time
  // steps.
  FButton->SetFocusControl(this);
  FButton->OnUpClick = [this](TObject* Sender) { UpClick(Sender); };
  FButton->OnDownClick = [this](TObject* Sender) { DownClick(Sender); };
  SetText(QStringLiteral("0"));
}

TZogSpinEdit::~TZogSpinEdit()
{
  // PlaceButtons tests this pointer, so a late call finds nothing to place.
  FButton = nullptr;
  // The text guard asks this edit; the widget outlives this part of it and
  // still hears events while it goes.
  if (QWidget* W = WidgetOrNull())
    delete W->findChild<QObject*>(TSpinTextGuard::Name(), Qt::FindDirectChildrenOnly);
}

String TZogSpinEdit::ClassName() const { return QStringLiteral("TZogSpinEdit"); }

// ---- Limits.

int32_t TZogSpinEdit::ClampInt(int32_t V) const
{
  // Equal limits mean no limit.
  if (FMinValue == FMaxValue)
    return V;
  // The limits may have been set in either order, and std::clamp is undefined when the lower
  // exceeds the upper. With 10 and 0 as limits, 15 becomes 10.
  return std::clamp(V, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

double TZogSpinEdit::ClampFloat(double V) const
{
  if (FMinFloatValue == FMaxFloatValue)
    return V;
  return std::clamp(V, std::min(FMinFloatValue, FMaxFloatValue), std::max(FMinFloatValue, FMaxFloatValue));
}

TDateTime TZogSpinEdit::ClampDate(TDateTime V) const
{
  // SetTimeValue clamps with this too, so one pair of limits serves dates and times.
  if (FMinDateValue == FMaxDateValue)
    return V;
  return std::clamp(V, std::min(FMinDateValue, FMaxDateValue), std::max(FMinDateValue, FMaxDateValue));
}

// ---- Reading and writing.

int32_t TZogSpinEdit::Value()
{
  // The text is the store of the value. Blank text reads as 0 and unreadable text as the lower
  // limit; the result is not clamped.
  const String T = Trim(Text());
  if (T.isEmpty())
    return 0;
  int32_t V = 0;
  return TryStrToInt(T, V) ? V : FMinValue;
}

void TZogSpinEdit::SetValue(int32_t V)
{
  SetText(IntToStr(ClampInt(V)));
  // With typing off, the text is shown selected as a whole after each change.
  if (!FEditorEnabled)
    SelectAll();
}

double TZogSpinEdit::FloatValue()
{
  double V = 0;
  return TryStrToFloat(Text(), V) ? V : FMinValue;
}

void TZogSpinEdit::SetFloatValue(double V)
{
  V = ClampFloat(V);
  // A set precision fixes the decimals, so 1.5 with precision 2 is written with two of them, as
  // 1.50. Precision 0 writes the digits the number needs.
  SetText(FPrecision != 0 ? FloatToStrF(V, TFloatFormat::ffFixed, 15, FPrecision) : FloatToStr(V));
}

TDateTime TZogSpinEdit::DateValue()
{
  const String T = Text();
  // "0" is the text the constructor leaves, so an edit never given a date starts from the current
  // moment. Other unreadable text gives the lower limit.
  if (T.isEmpty() || T == u"0")
    return Now();
  TDateTime V = 0;
  return TryStrToDate(T, V) ? V : FMinDateValue;
}

void TZogSpinEdit::WriteKeepingCaret(const String& S)
{
  // Stepping picks the part of a date or time by the caret. If writing moved it, holding an arrow
  // would jump to another part after the first step.
  const int32_t Caret = SelStart();
  SetText(S);
  SetSelStart(Caret);
}

void TZogSpinEdit::SetDateValue(TDateTime V)
{
  // While a form loads, the value is just kept: the limits may not have been read yet. Loaded
  // shows it and clamps it.
  FDateValue = V;
  if (ComponentState() & csLoading)
    return;
  FDateValue = ClampDate(V);
  WriteKeepingCaret(DateToStr(FDateValue));
}

TDateTime TZogSpinEdit::TimeValue()
{
  TDateTime V = 0;
  // Unreadable text counts as midnight.
  return TryStrToTime(Text(), V) ? V : 0;
}

void TZogSpinEdit::SetTimeValue(TDateTime V)
{
  FTimeValue = V;
  if (ComponentState() & csLoading)
    return;
  FTimeValue = ClampDate(V);
  // Without seconds they are lost from the text and so from the value: 14:05:30 is written as
  // 14:05 and reads back as 14:05:00.
  WriteKeepingCaret(FShowSeconds ? TimeToStr(FTimeValue) : FormatDateTime(QStringLiteral("h:nn"), FTimeValue));
}

void TZogSpinEdit::SetSpinType(TZogSpinType Value)
{
  FSpinType = Value;
  // Loading ends by showing the stored value in this kind (Loaded).
  if (ComponentState() & csLoading)
    return;
  // Reads the present text as the new kind and writes it back in that kind's form, clamped. Text
  // that does not fit takes the reader's fallback, so "abc" turned into a whole number becomes
  // MinValue.
  switch (Value) {
  case sptNormal:
    SetValue(this->Value());
    break;
  case sptFloat:
    SetFloatValue(FloatValue());
    break;
  case sptDate:
    SetDateValue(DateValue());
    break;
  case sptTime:
    SetTimeValue(TimeValue());
    break;
  }
}

void TZogSpinEdit::Loaded()
{
  TCustomEdit::Loaded();
  // The stored date or time must be in the text first, because SetSpinType reads the value from
  // there; the untouched "0" would make a date the current moment.
  if (FSpinType == sptDate)
    SetText(DateToStr(FDateValue));
  else if (FSpinType == sptTime)
    SetText(FShowSeconds ? TimeToStr(FTimeValue) : FormatDateTime(QStringLiteral("h:nn"), FTimeValue));
  SetSpinType(FSpinType);
}

void TZogSpinEdit::GetChildren(const TGetChildProc&, TComponent*) {}

void TZogSpinEdit::SetPrecision(int32_t V)
{
  FPrecision = V;
  // Rewriting the text with fewer decimals rounds the value itself, as nothing else holds it.
  if (FSpinType == sptFloat)
    SetFloatValue(FloatValue());
}

// ---- Stepping.

void TZogSpinEdit::StepDate(int32_t Sign)
{
  // Looks at whether the month stands before the day in the short date format, anew at each step,
  // so a changed setting counts at once.
  FUsDates =
      FormatSettings.ShortDateFormat.toUpper().indexOf(u'M') < FormatSettings.ShortDateFormat.toUpper().indexOf(u'D');
  const String T = Text();
  const String Sep(FormatSettings.DateSeparator);
  const int32_t P1 = PosFrom(Sep, T, 0);
  const int32_t P2 = PosFrom(Sep, T, P1);
  const int32_t Caret = SelStart();
  // The separators' positions are 1-based, so a caret directly before one still belongs to the
  // part on its left. In "12/31/2024", with separators at 3 and 6, carets 0 to 2 mean the first
  // part, 3 to 5 the second and 6 onwards the third.
  const int32_t Field = P1 > Caret ? 0 : (P2 > Caret ? 1 : 2);
  enum { Day, Month, Year } Step = Year;
  if (Field == 0)
    Step = FUsDates ? Month : Day;
  else if (Field == 1)
    Step = FUsDates ? Day : Month;
  const TDateTime D = DateValue();
  // Days are added directly; months and years go through the calendar, as their lengths differ.
  SetDateValue(Step == Day ? D + Sign : (Step == Month ? IncMonth(D, Sign) : IncYear(Sign, D)));
}

void TZogSpinEdit::StepTime(int32_t Sign)
{
  const String T = Text();
  const String Sep(FormatSettings.TimeSeparator);
  // Finds the parts as StepDate does: before the first separator hours, then minutes, then
  // seconds. Without seconds, everything behind the first separator is minutes.
  const int32_t P1 = PosFrom(Sep, T, 0);
  const int32_t P2 = PosFrom(Sep, T, P1);
  const int32_t Caret = SelStart();
  // A step is built as a time of day: 24 hours or 60 minutes or seconds
  // cannot be, and the value stays.
  TDateTime Step = 0;
  if (P1 > Caret)
    Step = EncodeTime(FIncrementHours, 0, 0, 0);
  else if (FShowSeconds && P2 > Caret)
    Step = EncodeTime(0, FIncrementMinutes, 0, 0);
  else if (FShowSeconds)
    Step = EncodeTime(0, 0, FIncrementSeconds, 0);
  else
    Step = EncodeTime(0, FIncrementMinutes, 0, 0);
  TDateTime V = TimeValue();
  if (Sign > 0) {
    V += Step;
  } else {
    // Below midnight the time of day comes round from the end of the day:
    // 00:30 minus one hour is 23:30.
    V = V + 1 - Step;
  }
  // Drops whole days, so a step past midnight begins the day again: 23:30 plus one hour is 00:30.
  V -= std::floor(V);
  SetTimeValue(V);
}

void TZogSpinEdit::Step(int32_t Sign, bool Page)
{
  // ReadOnly refuses stepping with a beep. EditorEnabled is not asked, so with typing off the
  // buttons and keys still step.
  if (ReadOnly()) {
    MessageBeep(0);
    return;
  }
  switch (FSpinType) {
  case sptNormal:
    SetValue(Value() + Sign * FIncrement);
    break;
  case sptFloat:
    // Page steps have their own size for this kind alone; the other kinds move the same for page
    // and arrow keys.
    SetFloatValue(FloatValue() + Sign * (Page ? FIncrementFloatPage : FIncrementFloat));
    break;
  case sptDate:
    StepDate(Sign);
    break;
  case sptTime:
    StepTime(Sign);
    break;
  }
}

void TZogSpinEdit::DoInc(bool Page) { Step(1, Page); }

void TZogSpinEdit::DoDec(bool Page) { Step(-1, Page); }

void TZogSpinEdit::UpClick(TObject*) { DoInc(false); }

void TZogSpinEdit::DownClick(TObject*) { DoDec(false); }

// ---- Keys.

bool TZogSpinEdit::IsValidChar(char16_t& Key)
{
  const QChar K(Key);
  // Backspace deletes text, so it follows EditorEnabled and skips the rules for inserted
  // characters.
  if (Key == 8)
    return FEditorEnabled;
  const QChar DS = FormatSettings.DecimalSeparator, TS = FormatSettings.ThousandSeparator;
  const QChar TimeSep = FormatSettings.TimeSeparator, DateSep = FormatSettings.DateSeparator;
  const String T = Text();
  const int32_t Start = SelStart(), Length = SelLength();
  const bool Numeric = FSpinType == sptNormal || FSpinType == sptFloat;
  // A wide first test: separators, what CheckSignedNum takes, and control characters apart from
  // Enter. The steps below narrow it by kind.
  bool Valid = K == DS || K == TS || K == TimeSep || K == DateSep || CheckSignedNum(K) || (Key < 32 && Key != 13);
  // A separator of another kind stays only where it also is a number's own
  // character.
  auto Foreign = [&](QChar Sep, TZogSpinType Own) {
    // A separator that is also a number's character, such as a date separator "-", stays valid in
    // a number; "/" does not.
    if (K == Sep && FSpinType != Own && Valid)
      Valid = (Sep == DS || Sep == TS || Sep == u'-' || Sep == u'+') && Numeric;
  };
  Foreign(TimeSep, sptTime);
  Foreign(DateSep, sptDate);
  if (K == u'-') {
    // A number takes its minus only at the front. If it has one, the selection must start at 0 and
    // cover it: "-5" with the minus selected accepts a new one, with just a caret at 0 it does
    // not.
    Valid = T.contains(u'-') ? ContainsText(T, Start, Length, u'-') && Start == 0 : Start == 0;
  }
  // A whole number keeps just what CheckSignedNum accepts, whatever the first test let through.
  if (FSpinType == sptNormal && !CheckSignedNum(K))
    Valid = false;
  if (FSpinType == sptFloat && Key != 27 && Key != 13 && Key != 8) {
    if (K == TS)
      Valid = false;
    // A second decimal separator is accepted only where it replaces the first.
    if (K == DS && T.contains(DS))
      Valid = ContainsText(T, Start, Length, DS);
    const qsizetype F = T.indexOf(DS) + 1; // 1-based, 0 when none
    // Limits digits behind the separator. With precision 2, "1.2" has F = 2 and length 3, below 4,
    // so one more digit fits; "1.25" is full. Digits before the separator, or replacing a
    // selection, are not counted.
    if (FPrecision > 0 && F > 0 && Start >= F && Length == 0 && Valid)
      Valid = T.length() < F + FPrecision;
  }
  // Hours, minutes and seconds need two separators at most.
  if (FSpinType == sptTime && K == TimeSep && T.count(TimeSep) >= 2)
    Valid = false;
  // With typing off printable characters are refused, while control characters keep the verdict
  // reached above.
  if (!FEditorEnabled && Valid && Key >= 32)
    Valid = false;
  return Valid;
}

void TZogSpinEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
  // KeyPress receives just a character, so the origin of a decimal key is noted here for it.
  FKeypadDecimal = Key == VK_DECIMAL && KeyFromKeypad();
  switch (Key) {
  // The stepping keys are used up here: Key becomes 0 and the base is not called, so the caret
  // does not move as well.
  case VK_PRIOR:
    DoInc(true);
    Key = 0;
    return;
  case VK_NEXT:
    DoDec(true);
    Key = 0;
    return;
  case VK_UP:
    UpClick(this);
    Key = 0;
    return;
  case VK_DOWN:
    DownClick(this);
    Key = 0;
    return;
  default:
    break;
  }
  if (Key == VK_RETURN && FReturnIsTab) {
    Key = VK_TAB;
    // The Tab comes to the edit as a key of its own, which moves the focus on.
    PostKeyMessage(this, VK_TAB, false);
  }
  // Delete changes the text without producing a character, so IsValidChar would not see it.
  if (Key == VK_DELETE && !FEditorEnabled)
    Key = 0;
  // Pasting and cutting by key change the text like typing does.
  const bool Clipboard = ((Shift & ssCtrl) && (Key == VK_V || Key == VK_X)) ||
                         ((Shift & ssShift) && (Key == VK_INSERT || Key == VK_DELETE));
  // Copying, by Ctrl+C or Ctrl+Insert, is not among these and still works.
  if (Clipboard && (!FEditorEnabled || ReadOnly()))
    Key = 0;
  TCustomEdit::KeyDown(Key, Shift);
}

void TZogSpinEdit::KeyPress(char16_t& Key)
{
  // Where the decimal separator is a comma, the keypad's point types a comma. This must precede
  // the check, which would judge the point instead.
  if (FExcelStyleDecimalSeparator && FKeypadDecimal && Key == u'.')
    Key = FormatSettings.DecimalSeparator.unicode();
  // The note holds for one character, so a point typed later on the main keys stays a point.
  FKeypadDecimal = false;
  // A refused character is zeroed and the base is not called, so key handlers do not hear of it.
  if (Key != 0 && !IsValidChar(Key)) {
    Key = 0;
    MessageBeep(0);
    return;
  }
  TCustomEdit::KeyPress(Key);
}

void TZogSpinEdit::DoExit()
{
  // While typing, a number may pass outside the limits, so they are enforced on leaving. The base
  // call comes first, so an exit handler still sees the text as typed.
  TCustomEdit::DoExit();
  switch (FSpinType) {
  case sptNormal:
    // The text is rewritten only when out of range: with a maximum of 100, "250" becomes 100, but
    // "007" stays as typed.
    if (Value() != ClampInt(Value()))
      SetValue(Value());
    break;
  case sptFloat:
    if (FloatValue() != ClampFloat(FloatValue()))
      SetFloatValue(FloatValue());
    break;
  case sptDate:
    if (DateValue() != ClampDate(DateValue()))
      SetDateValue(DateValue());
    break;
  case sptTime:
    if (TimeValue() != ClampDate(TimeValue()))
      SetTimeValue(TimeValue());
    break;
  }
}

// ---- Layout.

int32_t TZogSpinEdit::MinHeight()
{
  const int32_t H = QFontMetrics(QGuiApplication::font()).height();
  // The edit's own font, as its text is drawn with it.
  const int32_t Own = QFontMetrics(ToQFont(*Font())).height();
  const int32_t Border = FBorderStyle == bsSingle ? 4 : 0; // 4 border heights of one pixel
  // With both fonts 16 high and a border this gives 4 + 16 + 2 + 4 = 26, without a border 22.
  return std::min(Own, H) / 4 + Own + 2 + Border;
}

void TZogSpinEdit::PlaceButtons()
{
  if (!FButton)
    return;
  const bool Framed = FBorderStyle == bsSingle;
  const int32_t M = Framed ? 5 : 1;
  // In a framed edit of 100 by 25 the 15-pixel button stands at 100 - 15 - 5 = 80, 20 high;
  // without a frame at 84.
  FButton->SetBounds(Width() - FButton->Width() - M, 0, FButton->Width(), std::max(0, Height() - M));
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull())) {
    const int32_t In = Framed ? 0 : 3;
    // The right margin keeps the text from running under the button: 15 + 2 = 17 when framed, 20
    // when not.
    E->setTextMargins(In, In, FButton->Width() + 2 + In, 0);
  }
}

void TZogSpinEdit::SetBorderStyle(TBorderStyle V)
{
  FBorderStyle = V;
  // Without a widget the style is just kept, and CreateWnd applies it.
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setFrame(V == bsSingle);
  PlaceButtons();
}

void TZogSpinEdit::Resize()
{
  // Raises a height too small for the font and leaves the layout to the resize that follows from
  // it.
  if (Height() < MinHeight() && !(ComponentState() & csLoading)) {
    SetHeight(MinHeight());
    return;
  }
  PlaceButtons();
  TCustomEdit::Resize();
}

void TZogSpinEdit::CreateWnd()
{
  TCustomEdit::CreateWnd();
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull())) {
    E->setFrame(FBorderStyle == bsSingle);
    // Each new widget gets its own filter and owns it. The condition refers to this edit, which is
    // why the destructor removes the filter before the widget goes.
    E->installEventFilter(new TSpinTextGuard([this] { return FEditorEnabled && !ReadOnly(); }, E));
  }
  ApplyAlign();
  PlaceButtons();
}

void TZogSpinEdit::ApplyAlign()
{
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setAlignment(FEditAlign == eaRight    ? Qt::AlignRight | Qt::AlignVCenter
                    : FEditAlign == eaCenter ? Qt::AlignHCenter | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter);
}

void TZogSpinEdit::SetEditAlign(TEditAlign V)
{
  FEditAlign = V;
  ApplyAlign();
}

void TZogSpinEdit::SetDirection(TSpinDirection V)
{
  FDirection = V;
  FButton->SetDirection(V);
  // The button's width changes with its direction, so its place and the text margin must be worked
  // out again.
  PlaceButtons();
}

void TZogSpinEdit::SetSpinFlat(bool V)
{
  FSpinFlat = V;
  // Passed straight to the two arrow buttons, since the control between them has no such setting
  // in use here.
  FButton->UpButton()->SetFlat(V);
  FButton->DownButton()->SetFlat(V);
}

void TZogSpinEdit::SetSpinTransparent(bool V)
{
  FSpinTransparent = V;
  FButton->UpButton()->SetTransparent(V);
  FButton->DownButton()->SetTransparent(V);
  PlaceButtons();
}

void TZogSpinEdit::SetIsWinXP(bool V)
{
  FIsWinXP = V;
  FButton->SetIsWinXP(V);
}
