/*
 * Keeps a memo's text in a string list and, once its window exists, in a QPlainTextEdit as well,
 * and carries changes both ways. Edits of the list arrive in LinesChanged, whole texts in
 * StoreText, and the user's typing in the textChanged handler that CreateWidget connects. FSyncing
 * is set while one side is filled from the other, so that a change does not come back as a new
 * one. The list's text has CR LF between lines where the widget has LF, so it is converted on the
 * way. Frame, wrap, scroll bar and read-only settings stay in fields, from which CreateWidget sets
 * up the widget.
 */
#include "platform/Memo.h"
#include "platform/ConnectGuarded.h"
#include "platform/QtConvert.h"

#include "rtl/StringList.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace {

// CR LF stands between lines only, with none after the last. An empty list and a list of one empty
// line therefore both give an empty string.
QString JoinLines(const TStringList& L)
{
  QStringList Parts;
  for (int32_t I = 0; I < L.Count(); ++I)
    Parts << L.Strings(I);
  return Parts.join(QStringLiteral("\r\n"));
}

// Characters as the limit counts them: a line break is CR LF.
int32_t LimitLength(const QString& Shown)
{
  // "ab", LF, "cd" has 5 characters in the widget and counts as 6 here.
  return static_cast<int32_t>(Shown.size() + Shown.count(QLatin1Char('\n')));
}

QFrame::Shape FrameOf(TBorderStyle Style) { return Style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel; }

// The memo's edit. With a bevel the memo draws the edge itself (TMemo::Paint)
// and the edit only keeps the room for it.
class TMemoEdit : public QPlainTextEdit {
public:
  using QPlainTextEdit::QPlainTextEdit;
  bool OwnEdge = false;
  void SetEdgeMargins(int L, int T, int R, int B) { setViewportMargins(L, T, R, B); }

protected:
  // The text is drawn on the viewport, whose paint events go to viewportEvent instead, so dropping
  // the edit's own paint event loses the frame alone.
  bool event(QEvent* E) override
  {
    // The frame's own painting is left out: the bevel takes its place.
    if (OwnEdge && E->type() == QEvent::Paint)
      return true;
    return QPlainTextEdit::event(E);
  }
};

// The room round the text: the border's sunken frame, or with a bevel the
// bevel's extent on each side in place of it.
void SetFrame(QPlainTextEdit* E, TBorderStyle Style, TBevelKind Bevel, const TRect& Extent)
{
  // TMemoEdit declares no Q_OBJECT, so qobject_cast cannot be used for it.
  auto* M = dynamic_cast<TMemoEdit*>(E);
  if (M)
    M->OwnEdge = Bevel != bkNone;
  if (Bevel != bkNone) {
    // A plain box as wide as the narrowest side, the rest as margins.
    const int Least = std::min({Extent.Left, Extent.Top, Extent.Right, Extent.Bottom});
    E->setFrameShape(QFrame::Box);
    E->setFrameShadow(QFrame::Plain);
    // A QFrame line has one width for all four sides. An extent of 3, 1, 1, 1 gives a line of 1
    // and margins of 2, 0, 0, 0, which add up to the extent again.
    E->setLineWidth(Least);
    if (M)
      M->SetEdgeMargins(Extent.Left - Least, Extent.Top - Least, Extent.Right - Least, Extent.Bottom - Least);
  } else {
    E->setFrameShape(FrameOf(Style));
    E->setFrameShadow(QFrame::Sunken);
    E->setLineWidth(1);
    // Without this the room kept for an earlier bevel would stay after the bevel is gone.
    if (M)
      M->SetEdgeMargins(0, 0, 0, 0);
  }
  E->update();
}

} // namespace

int32_t TMemo::TextLength() const
{
  // With a widget a line break counts one; without it the length is that of GetText, where a break
  // is CR LF and counts two.
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    return static_cast<int32_t>(E->toPlainText().size());
  return static_cast<int32_t>(GetText().size());
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), FLines(std::make_unique<TStringList>())
{
  SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 185, 89);
  SetPaintsOverNative(true);
  FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

// Unhooked first, so that nothing the list does while it is destroyed can call into a memo that is
// going away.
TMemo::~TMemo() { FLines->OnChange = nullptr; }

String TMemo::ClassName() const { return QStringLiteral("TMemo"); }

void TMemo::SetLines(const TStringList* Value)
{
  // A null Value adds nothing after this, so it empties the memo.
  FLines->Clear();
  for (int32_t I = 0; Value && I < Value->Count(); ++I)
    FLines->Add(Value->Strings(I));
}

void TMemo::LinesChanged()
{
  // StoreText or the user's edit is filling the list; they call Change themselves, once, when the
  // list is complete.
  if (FSyncing)
    return;
  FSyncing = true;
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull())) {
    // The list is the source here, so the widget must not report the new text as an edit by the
    // user.
    const QSignalBlocker Quiet(E);
    E->setPlainText(JoinLines(*FLines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
  // Reset before Change, so that an OnChange handler that edits Lines again still reaches the
  // widget.
  FSyncing = false;
  Change();
}

String TMemo::GetText() const { return JoinLines(*FLines); }

void TMemo::StoreText(const String& Value)
{
  QString T = Value;
  // CR LF has to go first: with single CRs replaced first, each CR LF would turn into two line
  // breaks.
  T.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The same text again (as when the memo's window is made and takes the
  // text it holds) is no change.
  const String Was = JoinLines(*FLines);
  // Otherwise Clear and each Add below could run LinesChanged and report a half-filled list.
  FSyncing = true;
  FLines->Clear();
  // An empty text leaves no lines at all, where split would give one empty line. "a", CR LF, "b",
  // CR LF gives two lines, not three.
  if (!T.isEmpty()) {
    QStringList Parts = T.split(QLatin1Char('\n'));
    // A final line break ends the last line; it starts no new one.
    if (Parts.size() > 1 && Parts.last().isEmpty())
      Parts.removeLast();
    for (const QString& P : Parts)
      FLines->Add(P);
  }
  const QString Shown = JoinLines(*FLines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // setPlainText puts the caret at the start and drops the undo history, so a widget that already
  // shows this text is left alone.
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()); E && E->toPlainText() != Shown) {
    const QSignalBlocker Quiet(E);
    E->setPlainText(Shown);
  }
  FSyncing = false;
  if (JoinLines(*FLines) != Was)
    Change();
}

void TMemo::SetReadOnly(bool Value)
{
  FReadOnly = Value;
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    E->setReadOnly(Value);
}

void TMemo::SetBorderStyle(TBorderStyle Value)
{
  FBorderStyle = Value;
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    SetFrame(E, FBorderStyle, BevelKind(), BevelExtent());
}

// A bevel stands in place of the sunken frame, drawn as every control's
// bevel is drawn.
void TMemo::BevelChanged()
{
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    SetFrame(E, FBorderStyle, BevelKind(), BevelExtent());
}

void TMemo::Paint()
{
  TRect R{0, 0, Width(), Height()};
  PaintBevel(Canvas(), R);
}

void TMemo::SetWordWrap(bool Value)
{
  FWordWrap = Value;
  // Wrapping is display only: it puts no breaks into the text and no lines into the list.
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    E->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
  FScrollBars = Value;
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull())) {
    // The bars are either always on or always off, not shown as needed: with ssNone a long text
    // gets no bar.
    E->setHorizontalScrollBarPolicy(Value == ssHorizontal || Value == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
    E->setVerticalScrollBarPolicy(Value == ssVertical || Value == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
  }
}

int32_t TMemo::SelStart() const
{
  // This is the lower end of the selection, whichever way it was dragged.
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    return E->textCursor().selectionStart();
  return FSelStart;
}

int32_t TMemo::SelLength() const
{
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    return E->textCursor().selectionEnd() - E->textCursor().selectionStart();
  return FSelLength;
}

void TMemo::SetSelStart(int32_t Value)
{
  FSelStart = std::clamp(Value, 0, TextLength());
  // A new start drops the selection, so the length has to be set after the start, as SelectAll
  // does.
  FSelLength = 0;
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull())) {
    QTextCursor C = E->textCursor();
    C.setPosition(FSelStart);
    E->setTextCursor(C);
  }
}

void TMemo::SetSelLength(int32_t Value)
{
  const int32_t Start = SelStart();
  // The selection cannot run past the end: with 10 characters and a start of 7, a Value of 5
  // becomes 3.
  FSelLength = std::clamp(Value, 0, TextLength() - Start);
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull())) {
    QTextCursor C = E->textCursor();
    // The first setPosition moves anchor and caret to Start; the second moves the caret alone,
    // which selects the text between them.
    C.setPosition(Start);
    C.setPosition(Start + FSelLength, QTextCursor::KeepAnchor);
    E->setTextCursor(C);
  }
}

String TMemo::SelText() const
{
  // QTextCursor gives a line break in a selection as U+2029, not as LF.
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    return E->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n"));
  return GetText().mid(FSelStart, FSelLength);
}

void TMemo::SelectAll()
{
  SetSelStart(0);
  SetSelLength(TextLength());
}

// The widget is emptied through the list's OnChange, in LinesChanged.
void TMemo::Clear() { FLines->Clear(); }

void TMemo::Change() { FireNotify(OnChange, this); }

QWidget* TMemo::CreateWidget(QWidget* ParentWidget)
{
  auto* E = new TMemoEdit(ParentWidget);
  E->setPlainText(JoinLines(*FLines).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  E->setReadOnly(FReadOnly);
  E->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  E->setHorizontalScrollBarPolicy(FScrollBars == ssHorizontal || FScrollBars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                       : Qt::ScrollBarAlwaysOff);
  E->setVerticalScrollBarPolicy(FScrollBars == ssVertical || FScrollBars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                   : Qt::ScrollBarAlwaysOff);
  SetFrame(E, FBorderStyle, BevelKind(), BevelExtent());
  // Connected after the text is set, so making the widget reports no change. When the handler
  // runs, the list still holds the text from before the edit, to which a refused edit goes back.
  ConnectGuarded(E, &QPlainTextEdit::textChanged, E, [this, E] {
    if (FSyncing)
      return;
    const QString T = E->toPlainText();
    const QString Was = JoinLines(*FLines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The edit must also make the text longer to be refused, so a text that code set past the
    // limit can still be shortened. With a limit of 5 and the text "abcd", Return would give a
    // length of 6 and is refused.
    if (FMaxLength > 0 && LimitLength(T) > FMaxLength && LimitLength(T) > LimitLength(Was)) {
      // Refused as the edit refuses a key past its limit: the text stays,
      // the caret where the typing began.
      const int32_t Caret = E->textCursor().position() - static_cast<int32_t>(T.size() - Was.size());
      const QSignalBlocker Quiet(E);
      E->setPlainText(Was);
      QTextCursor C = E->textCursor();
      // Pasting "xyz" after "ab" in "abcd" leaves the caret at 5; less the 3 characters added, it
      // goes back to 2.
      C.setPosition(std::clamp(Caret, 0, static_cast<int32_t>(Was.size())));
      E->setTextCursor(C);
      return;
    }
    FSyncing = true;
    FLines->Clear();
    // Unlike in StoreText, an empty last part is kept: after "a" and Return the list holds "a" and
    // an empty line, so that it joins to the text the widget shows.
    if (!T.isEmpty())
      for (const QString& P : T.split(QLatin1Char('\n')))
        FLines->Add(P);
    FSyncing = false;
    Change();
  });
  return E;
}

uint32_t TMemo::WMGetDlgCode() { return FWantTabs ? DLGC_WANTTAB : TWinControl::WMGetDlgCode(); }

bool TMemo::CMWantSpecialKey(uint16_t Key) { return Key == VK_RETURN || TWinControl::CMWantSpecialKey(Key); }
