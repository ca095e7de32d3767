/*
 * Runs a single-line edit on a QLineEdit while keeping frame, text placement, mask, clipboard and
 * key handling in its own hands. Settings live in fields and are pushed to the line edit when they
 * change and again when the window is created, so they may be set before it exists. Keys go from
 * WMKeyDown and WMChar to the Default steps, which call the handlers first and then act on the
 * line edit directly. A mask is translated once into the line edit's own form plus a table of
 * literal places, and GetText uses that table to turn the shown text into Text.
 */
#include "platform/MaskEdit.h"

#include "platform/Clipbrd.h"
#include "platform/Canvas.h"
#include "platform/ControlBridge.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Published.h"

namespace {

// Must stay above MaskEditClass, whose initialiser uses it: statics of one file are initialised in
// the order they are defined.
const TEnumInfo EditBorderStyleInfo("TBorderStyle", {"bsNone", "bsSingle"});

using ME = TCustomMaskEdit;
// The reference matters for its initialiser, which publishes the class during static
// initialisation.
[[maybe_unused]] const TClassInfo& MaskEditClass =
    PublishClass<ME>("TCustomMaskEdit", "TWinControl",
                     {
                         PropEnum("BorderStyle", &ME::BorderStyle, &ME::SetBorderStyle, EditBorderStyleInfo, bsSingle),
                         PropInt("MaxLength", &ME::MaxLength, &ME::SetMaxLength, 0),
                         PropBool("ReadOnly", &ME::ReadOnly, &ME::SetReadOnly, false),
                         PropBool("AutoSelect", &ME::AutoSelect, &ME::SetAutoSelect, true),
                         PropEvent("OnChange", &ME::OnChange),
                     });

// Null before the window exists or when the widget is not a QLineEdit, so callers need a path for
// both.
QLineEdit* LineEditOf(const TControl* C) { return qobject_cast<QLineEdit*>(C->WidgetOrNull()); }

} // namespace

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) { SetPaintsOverNative(true); }

TCustomMaskEdit::~TCustomMaskEdit() = default;

String TCustomMaskEdit::ClassName() const { return QStringLiteral("TCustomMaskEdit"); }

QWidget* TCustomMaskEdit::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TCustomEdit::CreateWidget(ParentWidget);
  W->setContextMenuPolicy(Qt::NoContextMenu);
  W->setAcceptDrops(false);
  if (auto* E = qobject_cast<QLineEdit*>(W)) {
    // The frame is drawn by Paint, as the platform's edit draws it.
    E->setFrame(false);
    // A line edit centres its text vertically by default; at the top, the formatting rectangle's
    // Top decides where the text sits.
    E->setAlignment(Qt::AlignTop);
  }
  return W;
}

// A new widget knows nothing of the fields, so mask, read-only state and margins are applied to it
// here.
void TCustomMaskEdit::CreateWnd()
{
  TCustomEdit::CreateWnd();
  ApplyEditMask();
  if (QLineEdit* E = LineEditOf(this)) {
    E->setReadOnly(ReadOnly() || FNativeReadOnly);
  }
  ApplyFormattingRect();
}

void TCustomMaskEdit::SetBorderStyle(TBorderStyle Value)
{
  if (FBorderStyle == Value)
    return;
  FBorderStyle = Value;
  ApplyFormattingRect();
  AdjustHeight();
  BorderStyleChanged();
  Invalidate();
}

void TCustomMaskEdit::Ctl3DChanged()
{
  TCustomEdit::Ctl3DChanged();
  ApplyFormattingRect();
  AdjustHeight();
}

void TCustomMaskEdit::BevelChanged()
{
  TCustomEdit::BevelChanged();
  ApplyFormattingRect();
  Invalidate();
}

TRect TCustomMaskEdit::FrameInsets() const
{
  const int32_t F = FrameWidth();
  const TRect B = BevelExtent();
  return TRect{F + B.Left, F + B.Top, F + B.Right, F + B.Bottom};
}

void TCustomMaskEdit::SetFormattingRect(const TRect& R)
{
  FFormattingRect = R;
  ApplyFormattingRect();
}

void TCustomMaskEdit::ApplyFormattingRect()
{
  QLineEdit* E = LineEditOf(this);
  if (!E)
    return;
  const TRect R = FormattingRect();
  const TRect F = FrameInsets();
  const int32_t CW = Width() - F.Left - F.Right, CH = Height() - F.Top - F.Bottom;
  // Margins count from the widget's edge, so the frame is added to each. With Width 100, a
  // two-pixel border and no bevel, the default rectangle ends at 95 of 96 client pixels, giving a
  // margin of 3 left and right. The max keeps a rectangle larger than the client area from running
  // into the frame.
  E->setTextMargins(F.Left + R.Left, F.Top + R.Top, F.Right + std::max(0, CW - R.Right),
                    F.Bottom + std::max(0, CH - R.Bottom));
}

TRect TCustomMaskEdit::FormattingRect() const
{
  // A negative Left means that no rectangle was set; the default then follows the current size and
  // frame.
  if (FFormattingRect.Left >= 0)
    return FFormattingRect;
  const TRect F = FrameInsets();
  return TRect{1, 1, std::max(1, Width() - F.Left - F.Right - 1), std::max(1, Height() - F.Top - F.Bottom)};
}

int32_t TCustomMaskEdit::CharFromPos(int32_t X, int32_t Y) const
{
  if (QLineEdit* E = LineEditOf(this))
    return E->cursorPositionAt(QPoint(X + FrameInsets().Left, Y + FrameInsets().Top));
  return 0;
}

void TCustomMaskEdit::Paint()
{
  TCanvas* C = Canvas();
  TRect R{0, 0, Width(), Height()};
  if (FBorderStyle != bsNone) {
    if (!Ctl3D()) {
      Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
    } else {
      // The sunken edge: shadow and highlight outside, dark shadow and
      // face inside (each frame leaves R one pixel smaller).
      Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
      Frame3D(C, R, cl3DDkShadow, clBtnFace, 1);
    }
  }
  PaintBevel(C, R);
}

void TCustomMaskEdit::SetSelection(int32_t Anchor, int32_t Caret)
{
  // The qualified call goes round the virtual GetText, which may leave out mask literals and so
  // count positions differently from the window.
  const int32_t Size = static_cast<int32_t>(TCustomEdit::GetText().size());
  Anchor = std::clamp(Anchor, 0, Size);
  Caret = std::clamp(Caret, 0, Size);
  if (QLineEdit* E = LineEditOf(this)) {
    // An empty selection only places the caret. Otherwise the length may be negative: Anchor 5 and
    // Caret 2 select three characters and leave the caret at 2. Without a line edit the direction
    // is lost.
    if (Anchor == Caret)
      E->setCursorPosition(Caret);
    else
      E->setSelection(Anchor, Caret - Anchor);
    return;
  }
  SetSelStart(std::min(Anchor, Caret));
  SetSelLength(std::abs(Caret - Anchor));
}

void TCustomMaskEdit::SetNativeReadOnly(bool Value)
{
  // Kept apart from ReadOnly so that neither setting undoes the other. It stops typing, Backspace
  // and Delete in the Default steps; WMCut and WMPaste ask only ReadOnly.
  FNativeReadOnly = Value;
  if (QLineEdit* E = LineEditOf(this))
    E->setReadOnly(ReadOnly() || Value);
  ApplyImeMode(true);
}

void TCustomMaskEdit::WMCut()
{
  if (ReadOnly() || SelLength() == 0)
    return;
  // With a password character the selection is still deleted, but its text does not reach the
  // clipboard.
  if (!PasswordChar())
    SetClipboardAsText(SelText());
  SetSelText(String());
}

void TCustomMaskEdit::WMCopy()
{
  if (SelLength() > 0 && !PasswordChar())
    SetClipboardAsText(SelText());
}

void TCustomMaskEdit::WMPaste()
{
  if (ReadOnly())
    return;
  String T = ClipboardAsText();
  // Cuts at the first CR or LF: "ab", a line break and "cd" paste as "ab". A text that starts with
  // a break leaves nothing, and the selection then stays as it was.
  const qsizetype Break = T.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (Break >= 0)
    T.truncate(Break);
  if (!T.isEmpty())
    SetSelText(T);
}

void TCustomMaskEdit::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  const bool Sh = Shift & ssShift, Ct = Shift & ssCtrl;
  // These three combinations skip DefaultKeyDown and with it the key handlers. With both Shift and
  // Ctrl held, the key takes the default path.
  if (Key == VK_DELETE && Sh && !Ct) {
    WMCut();
    Key = 0;
  } else if (Key == VK_INSERT && Ct && !Sh) {
    WMCopy();
    Key = 0;
  } else if (Key == VK_INSERT && Sh && !Ct) {
    WMPaste();
    Key = 0;
  } else {
    DefaultKeyDown(Key, Shift);
  }
}

void TCustomMaskEdit::WMChar(char16_t& Key, TShiftState Shift) { DefaultChar(Key, Shift); }

// Splits the mask at its semicolons and translates the first part. "00/00/0000;0;_" gives the
// input mask "99/99/9999;_", with only the two slashes marked literal and SaveLiterals false.
TEditMaskForm EditMaskForm(const String& Mask)
{
  TEditMaskForm F;
  const qsizetype Semi = Mask.indexOf(u';');
  const String Body = Semi < 0 ? Mask : Mask.left(Semi);
  if (Semi >= 0) {
    const QStringList Rest = Mask.mid(Semi + 1).split(u';');
    if (!Rest.isEmpty() && Rest[0].trimmed() == QStringLiteral("0"))
      F.SaveLiterals = false;
    if (Rest.size() > 1 && !Rest[1].isEmpty())
      F.Blank = Rest[1][0].unicode();
  }
  if (Body.isEmpty())
    return F;
  // The platform's letters differ (its 9 is a required digit, 0 an
  // optional one); every other character it would read as a class is
  // escaped to stay literal.
  static const QString QtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
  // Literal gets one entry for each place shown, not for each mask character: an escaped character
  // adds two characters but one entry, and a case switch adds none. MaskedTextOf relies on this to
  // index by position.
  auto Literal = [&F](QChar C) {
    if (QtSpecial.contains(C))
      F.InputMask += u'\\';
    F.InputMask += C;
    F.Literal.push_back(true);
  };
  auto Place = [&F](char16_t C) {
    F.InputMask += QChar(C);
    F.Literal.push_back(false);
  };
  // Each class of character and the platform's letter for it.
  static constexpr std::pair<char16_t, char16_t> Classes[] = {{u'0', u'9'}, {u'9', u'0'}, {u'#', u'#'},
                                                              {u'L', u'A'}, {u'l', u'a'}, {u'A', u'N'},
                                                              {u'a', u'n'}, {u'C', u'X'}, {u'c', u'x'}};
  for (qsizetype I = 0; I < Body.size(); ++I) {
    const QChar C = Body[I];
    const auto Class =
        std::find_if(std::begin(Classes), std::end(Classes), [C](const auto& K) { return K.first == C.unicode(); });
    if (Class != std::end(Classes)) {
      Place(Class->second);
      continue;
    }
    switch (C.unicode()) {
    case u'!':
      break;
    case u'_':
      Literal(u' ');
      break;
    case u'>':
      F.InputMask += u'>';
      break;
    case u'<':
      // The pair has to be tested before a lone <; it becomes the line edit's !, which ends case
      // conversion, and both characters are consumed.
      if (I + 1 < Body.size() && Body[I + 1] == u'>') {
        F.InputMask += u'!';
        ++I;
      } else {
        F.InputMask += u'<';
      }
      break;
    case u'\\':
      if (I + 1 < Body.size())
        Literal(Body[++I]);
      break;
    default:
      Literal(C);
    }
  }
  F.InputMask += u';';
  F.InputMask += QChar(F.Blank);
  return F;
}

String MaskedTextOf(const String& Shown, const TEditMaskForm& Form)
{
  String Out;
  for (qsizetype I = 0; I < Shown.size(); ++I) {
    const bool IsLiteral = I < static_cast<qsizetype>(Form.Literal.size()) && Form.Literal[static_cast<size_t>(I)];
    // Literals are judged by place, not by value, so a saved literal equal to the blank survives.
    // "12/0_/____" under "00/00/0000" gives "12/0/", or "120" when literals are not saved.
    if (IsLiteral ? Form.SaveLiterals : Shown[I] != QChar(Form.Blank))
      Out += Shown[I];
  }
  return Out;
}

void TCustomMaskEdit::CMExit()
{
  // Runs before the inherited exit, so an exception thrown by an override of ValidateEdit keeps
  // that exit from running.
  if (!FEditMask.isEmpty() && !(ComponentState() & csDesigning))
    ValidateEdit();
  TCustomEdit::CMExit();
}

void TCustomMaskEdit::SetEditMask(const String& Value)
{
  if (Value == FEditMask)
    return;
  FEditMask = Value;
  FMaskForm = EditMaskForm(Value);
  ApplyEditMask();
}

void TCustomMaskEdit::ApplyEditMask()
{
  QLineEdit* E = LineEditOf(this);
  if (!E)
    return;
  // Read before the mask changes, as the line edit lays its content out anew under a new mask.
  const String Text = E->text();
  E->setInputMask(FMaskForm.InputMask);
  // A text laid into the mask keeps what fits.
  if (!FEditMask.isEmpty())
    E->setText(Text);
}

String TCustomMaskEdit::GetText() const
{
  QLineEdit* E = LineEditOf(this);
  if (!E || FEditMask.isEmpty())
    return TCustomEdit::GetText();
  // displayText keeps the blanks in place, so positions match the Literal table; text() would drop
  // them and shift the rest.
  return MaskedTextOf(E->displayText(), FMaskForm);
}

void TCustomMaskEdit::DefaultKeyDown(uint16_t& Key, TShiftState Shift)
{
  // The base is named explicitly: a virtual call would come back through WMKeyDown without end. A
  // handler that sets Key to 0 ends the processing here.
  TCustomEdit::WMKeyDown(Key, Shift);
  QLineEdit* E = LineEditOf(this);
  if (Key == 0 || !E)
    return;
  const bool Mark = Shift & ssShift, Word = Shift & ssCtrl;
  switch (Key) {
  case VK_LEFT:
    Word ? E->cursorWordBackward(Mark) : E->cursorBackward(Mark, 1);
    break;
  case VK_RIGHT:
    Word ? E->cursorWordForward(Mark) : E->cursorForward(Mark, 1);
    break;
  case VK_HOME:
    E->home(Mark);
    break;
  case VK_END:
    E->end(Mark);
    break;
  case VK_DELETE:
    // Read-only stops the user's editing but not a call to del(), hence the test.
    if (!E->isReadOnly())
      E->del();
    break;
  default:
    // Keys that type a character do so in DefaultChar; the rest do nothing
    // in a single-line edit.
    return;
  }
  Key = 0;
}

void TCustomMaskEdit::DefaultChar(char16_t& Key, TShiftState Shift)
{
  TWinControl::WMChar(Key, Shift);
  const char16_t Ch = Key;
  // Cleared up front so that every path below uses the character up; Ch holds what the handlers
  // left, perhaps 0.
  Key = 0;
  QLineEdit* E = LineEditOf(this);
  switch (Ch) {
  case 0:
    return;
  case 1:
    SelectAll();
    return;
  case 3:
    WMCopy();
    return;
  case 22:
    WMPaste();
    return;
  case 24:
    WMCut();
    return;
  case 8:
    if (ReadOnly() || FNativeReadOnly)
      return;
    if (E)
      E->backspace();
    else if (SelLength() > 0)
      SetSelText(String());
    else if (const int32_t S = SelStart(); S > 0) {
      // Without a line edit, Backspace is done by selecting the character before the caret and
      // replacing it with nothing: from caret 5, the character at 4 goes.
      SetSelStart(S - 1);
      SetSelLength(1);
      SetSelText(String());
    }
    return;
  default:
    // insert() works on a read-only line edit too, so both flags are tested here.
    if (Ch < 32 || Ch == 127 || ReadOnly() || FNativeReadOnly)
      return;
    if (E)
      E->insert(QString(QChar(Ch)));
    else
      SetSelText(QString(QChar(Ch)));
  }
}

void PostKeyMessage(TWinControl* Target, uint16_t Key, bool Up)
{
  QWidget* W = Target ? Target->WidgetOrNull() : nullptr;
  if (!W)
    return;
  const int QtKey = QtKeyOf(Key);
  QString Text;
  if (Key == VK_RETURN)
    Text = QStringLiteral("\r");
  else if (Key == VK_ESCAPE)
    Text = QString(QChar(27));
  else if (Key == VK_TAB)
    Text = QStringLiteral("\t");
  // The event must be on the heap, since the queue takes ownership and deletes it after delivery.
  // Keys other than Return, Escape and Tab carry no text.
  QCoreApplication::postEvent(W,
                              new QKeyEvent(Up ? QEvent::KeyRelease : QEvent::KeyPress, QtKey, Qt::NoModifier, Text));
}
