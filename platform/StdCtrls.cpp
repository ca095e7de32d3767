/*
 * Implements edits, combo boxes, buttons, check boxes and labels on top of Qt widgets. The
 * controls keep their settings in fields, so they work before a widget exists, and pass changes on
 * to the widget when there is one. Texts the program sets go through StoreText; Qt signals bring
 * the user's input back, on to Change, Click or Select. Edits mark their widget with two
 * properties, one for the first text being in and one for a program text on its way, to tell real
 * changes from the filling of a new widget. Owner-drawn rows are painted into an image, then
 * copied to the view.
 */
#include "platform/StdCtrls.h"
#include "platform/Application.h"
#include "platform/ButtonWidgets.h"

#include "platform/ConnectGuarded.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include "platform/Canvas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QValidator>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <map>

namespace {

// Shows each character of a password as the one the edit names: the style
// would otherwise draw its own, and a grid showing "***" in its cells would
// open an editor showing dots.
class TPasswordStyle : public QProxyStyle {
public:
  // A proxy style takes ownership of its base style, so it gets a fresh one of the same name and
  // not the application's own object.
  explicit TPasswordStyle(char16_t Ch) : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), FCh(Ch) {}
  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                QStyleHintReturn* Return) const override
  {
    if (Hint == SH_LineEdit_PasswordCharacter)
      return FCh;
    return QProxyStyle::styleHint(Hint, Option, Widget, Return);
  }

private:
  char16_t FCh;
};

// Turns every text the line edit takes (typed, pasted, inserted) into the
// edit's letter case.
class TCaseValidator : public QValidator {
public:
  TCaseValidator(QObject* Parent, const TCustomEdit* Edit) : QValidator(Parent), FEdit(Edit) {}
  State validate(QString& Input, int&) const override
  {
    // The text is converted in place and accepted whatever it is, so typing is changed and not
    // refused: with ecUpperCase, ab goes in as AB.
    Input = FEdit->InCharCase(Input);
    return Acceptable;
  }

private:
  const TCustomEdit* FEdit;
};

// Qt's line edit selects its whole text when the focus comes by Tab, Backtab
// or a shortcut; an edit whose AutoSelect is off keeps the caret it had.
class TEditLine : public QLineEdit {
public:
  TEditLine(QWidget* Parent, const TCustomEdit* Edit) : QLineEdit(Parent), FEdit(Edit) {}

protected:
  void focusInEvent(QFocusEvent* E) override
  {
    // Both are read before the base class handles the event, because that call may select the
    // whole text and move the caret to its end.
    const int Caret = cursorPosition();
    const bool HadSelection = hasSelectedText();
    QLineEdit::focusInEvent(E);
    const Qt::FocusReason R = E->reason();
    if (!FEdit->AutoSelect() && !HadSelection &&
        (R == Qt::TabFocusReason || R == Qt::BacktabFocusReason || R == Qt::ShortcutFocusReason)) {
      deselect();
      setCursorPosition(Caret);
    }
  }

private:
  const TCustomEdit* FEdit;
};

void ShowPasswordAs(QLineEdit* E, char16_t Ch)
{
  if (Ch) {
    // One style per character, living with the application: the edits that
    // use it come and go with their windows, and a style must outlive
    // every widget it styles.
    static std::map<char16_t, QPointer<TPasswordStyle>> Styles;
    // The style goes with the application object, and the QPointer turns null then, so an
    // application object made later in the same process gets a new style and not a dangling
    // pointer.
    QPointer<TPasswordStyle>& Style = Styles[Ch];
    if (!Style) {
      Style = new TPasswordStyle(Ch);
      Style->setParent(qApp);
    }
    if (E->style() != Style)
      E->setStyle(Style);
  }
  // Character 0 shows the text itself again. A style set earlier stays on the widget; it differs
  // from its base only in the password character.
  E->setEchoMode(Ch ? QLineEdit::Password : QLineEdit::Normal);
}

// A multi-line edit's widget; its text's place is set through the
// viewport's margins, as the platform edit's formatting rectangle.
class TLinesWidget : public QPlainTextEdit {
public:
  using QAbstractScrollArea::setViewportMargins;
  using QPlainTextEdit::QPlainTextEdit;
};

// A null widget or one of another kind gives null, so callers pass WidgetOrNull() as it is and
// take the result as the test for a multi-line edit.
QPlainTextEdit* LinesOf(const QWidget* W) { return qobject_cast<QPlainTextEdit*>(const_cast<QWidget*>(W)); }

// The widget breaks lines with LF; Text with CR LF, which the caret and the
// selection count as two characters.
QString LinesShown(const String& Text) { return QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
String LinesText(const QString& Shown) { return QString(Shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

// Maps a position in the widget's text to one in Text by adding one for each line break before it:
// with ab and cd on two lines, position 3, just before c, becomes 4.
int32_t TextPosOf(const QString& Shown, int32_t ShownPos)
{
  ShownPos = std::clamp<int32_t>(ShownPos, 0, static_cast<int32_t>(Shown.size()));
  return ShownPos + static_cast<int32_t>(QStringView(Shown).left(ShownPos).count(QLatin1Char('\n')));
}

// A position between CR and LF counts as after the line break.
int32_t ShownPosOf(const QString& Shown, int32_t TextPos)
{
  // Walks the shown text, counting two for a line break and one for another character, until the
  // count reaches TextPos: with ab and cd on two lines, 4 gives 3, and so does 3. A negative
  // position gives 0, one past the end the text's length.
  int32_t T = 0;
  for (int32_t I = 0; I < Shown.size(); ++I) {
    if (T >= TextPos)
      return I;
    T += Shown[I] == QLatin1Char('\n') ? 2 : 1;
  }
  return static_cast<int32_t>(Shown.size());
}

// Starts from the widget's present palette, so the roles not named here keep their colours. clNone
// and clDefault name no colour to paint with and leave the background role alone.
void SetRoles(QWidget* W, QPalette::ColorRole Back, TColor Color, QPalette::ColorRole Fore, TColor FontColor)
{
  QPalette P = W->palette();
  if (Color != clNone && Color != clDefault)
    P.setColor(Back, ToQColor(Color));
  SetEnabledTextColor(P, Fore, FontColor);
  W->setPalette(P);
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() = default;

String TCustomEdit::ClassName() const { return QStringLiteral("TCustomEdit"); }

QWidget* TCustomEdit::CreateWidget(QWidget* ParentWidget)
{
  if (MultiLine()) {
    auto* L = new TLinesWidget(ParentWidget);
    L->setReadOnly(FReadOnly);
    // Tab moves the focus on, as in a single-line edit, and types no tab character.
    L->setTabChangesFocus(true);
    L->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Without a margin of the document's own, the viewport's margins alone set the text's place
    // (SetTextMargins).
    L->document()->setDocumentMargin(0);
    ConnectGuarded(L, &QPlainTextEdit::textChanged, L, [this, L] {
      // StoreText sets this property once the first text is in. A signal before that comes from
      // filling the new widget and is not told; after it, typing and program texts both count as
      // changes.
      if (L->property("fathomixFilled").toBool()) {
        FModified = true;
        Change();
      }
    });
    return L;
  }
  auto* E = new TEditLine(ParentWidget, this);
  // A limit of 0 means none to the control; Qt's line edit gets its own default of 32767 then.
  E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  E->setReadOnly(FReadOnly);
  if (FPasswordChar)
    ShowPasswordAs(E, FPasswordChar);
  // Connected once the text is in: making the widget is no change.
  ConnectGuarded(E, &QLineEdit::textChanged, E, [this, E] {
    // A text the program sets leaves the caret at its start, as the
    // platform's edit does, before the change is told: what stands before
    // the caret is only ever what the user typed there.
    if (E->property("fathomixStoring").toBool()) {
      // Cleared before the caret moves and Change runs: StoreText sees by it afterwards that the
      // signal came, and a handler that sets another text raises it anew for that text.
      E->setProperty("fathomixStoring", false);
      E->setCursorPosition(0);
    }
    if (E->property("fathomixFilled").toBool()) {
      FModified = true;
      Change();
    }
  });
  return E;
}

void TCustomEdit::SetAutoSize(bool Value)
{
  if (FAutoSize == Value)
    return;
  FAutoSize = Value;
  AdjustHeight();
}

void TCustomEdit::FontChanged()
{
  TWinControl::FontChanged();
  AdjustHeight();
}

void TCustomEdit::AdjustHeight()
{
  // Two pixels of sunken edge and two of space above and below the text.
  constexpr int32_t BorderAndSpace = 8;
  // A font 13 pixels high gives an edit of 21. An edit without a border keeps the height it was
  // given.
  if (FAutoSize && HasBorder())
    SetHeight(QFontMetrics(ToQFont(*Font())).height() + BorderAndSpace);
}

void TCustomEdit::CreateWnd()
{
  TWinControl::CreateWnd();
  // CreateWidget leaves the letter case and the alignment out, so they are applied here, where the
  // widget can be looked up.
  ApplyCharCase();
  ApplyAlignment();
  AdjustHeight();
  // The mouse reaches a multi-line edit's text through its viewport.
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull()))
    WatchWidget(L->viewport());
}

String TCustomEdit::GetText() const
{
  // The widget holds the current text while there is one; the base class's copy counts only
  // without it.
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    return E->text();
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull()))
    return LinesText(L->toPlainText());
  return TWinControl::GetText();
}

// Takes one of three ways: a multi-line widget, no widget, or a line edit. The letter case is
// applied first in all of them. With a widget, Change is reached through the widget's textChanged
// signal, so nothing here calls it; without one there is no signal, and the change is found and
// told here.
void TCustomEdit::StoreText(const String& AValue)
{
  const String Value = InCharCase(AValue);
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    const bool Filled = L->property("fathomixFilled").toBool();
    // A plain text edit has no length limit of its own, so the cut is made here. A line break in
    // Value counts as two characters: ab, CR LF, cd with a limit of 4 keeps ab and its line break.
    const String Cut = FMaxLength > 0 ? Value.left(FMaxLength) : Value;
    L->setProperty("fathomixStoring", true);
    L->setPlainText(LinesShown(Cut));
    L->setProperty("fathomixStoring", false);
    if (!Filled) {
      // Set only after the text is in, so that the signal from this first filling is still
      // ignored.
      L->setProperty("fathomixFilled", true);
      const int32_t Size = static_cast<int32_t>(Cut.size());
      FSelStart = std::min(FSelStart, Size);
      FSelLength = std::min(FSelLength, Size - FSelStart);
      SetSelStart(FSelStart);
      SetSelLength(FSelLength);
    }
    return;
  }
  auto* E = qobject_cast<QLineEdit*>(WidgetOrNull());
  if (!E) {
    const String Cut = FMaxLength > 0 ? Value.left(FMaxLength) : Value;
    // Compared after case and cut, so only a difference in the resulting text is told: an
    // upper-case edit holding AB that is given ab reports no change.
    const bool Changed = Cut != TWinControl::GetText();
    TWinControl::StoreText(Cut);
    FSelStart = 0;
    FSelLength = 0;
    if (Changed) {
      FModified = true;
      Change();
    }
    return;
  }
  const bool Filled = E->property("fathomixFilled").toBool();
  E->setProperty("fathomixStoring", true);
  E->setText(Value);
  // The same text again tells no change: the caret goes to the start all
  // the same. Where the change was told, the caret is where its handlers
  // left it.
  if (E->property("fathomixStoring").toBool()) {
    E->setProperty("fathomixStoring", false);
    E->setCursorPosition(0);
  }
  if (!Filled) {
    E->setProperty("fathomixFilled", true);
    // The selection kept before the widget was there may lie past this text.
    const int32_t Size = static_cast<int32_t>(E->text().size());
    // A kept start of 10 and length of 5 become 10 and 2 over a text of 12 characters, and 4 and 0
    // over one of 4. The start has to be cut first, since the room for the length depends on it.
    FSelStart = std::min(FSelStart, Size);
    FSelLength = std::min(FSelLength, Size - FSelStart);
    E->setSelection(FSelStart, FSelLength);
  }
}

void TCustomEdit::SetMaxLength(int32_t Value)
{
  // A negative limit counts as 0, no limit. A line edit cuts the text it holds to a smaller limit
  // at once; a multi-line edit meets the limit in StoreText.
  FMaxLength = std::max(0, Value);
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TCustomEdit::SetReadOnly(bool Value)
{
  FReadOnly = Value;
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setReadOnly(Value);
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull()))
    L->setReadOnly(Value);
  // The native edit chooses anew whether an input method reaches it.
  ApplyImeMode(true);
  // Told last, when the widget and the input method already follow the new state.
  ReadOnlyChanged();
}

String TCustomEdit::InCharCase(const String& Value) const
{
  return FCharCase == ecUpperCase ? Value.toUpper() : FCharCase == ecLowerCase ? Value.toLower() : Value;
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
  if (FCharCase == Value)
    return;
  FCharCase = Value;
  ApplyCharCase();
  // The validator acts on text put in from now on, so the text already there is converted here. It
  // is stored again only if its case differs: turning to ecUpperCase over 12AB stores nothing,
  // over ab it stores AB.
  const String T = GetText();
  if (InCharCase(T) != T)
    StoreText(T);
}

// Without a case of its own the edit takes what is typed as it is: no
// validator stands between (an edit mask keeps its literals as written).
void TCustomEdit::ApplyCharCase()
{
  auto* E = qobject_cast<QLineEdit*>(WidgetOrNull());
  if (!E)
    return;
  if (FCharCase == ecNormal) {
    if (const QValidator* V = E->validator()) {
      // Taken out of the line edit before it is deleted, so the edit holds no dead pointer.
      E->setValidator(nullptr);
      delete V;
    }
  } else if (!E->validator()) {
    // One validator serves both cases, as it asks the edit for its letter case at each validation;
    // going from upper to lower case needs no new one.
    E->setValidator(new TCaseValidator(E, this));
  }
}

void TCustomEdit::SetAlignment(TAlignment Value)
{
  if (FAlignment == Value)
    return;
  FAlignment = Value;
  ApplyAlignment();
}

// Across the width only: where the text stands in the height is the
// edit's own.
void TCustomEdit::ApplyAlignment()
{
  const Qt::Alignment H = HorizontalOf(FAlignment);
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setAlignment(H | (E->alignment() & Qt::AlignVertical_Mask));
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    // The option is read, changed and set back whole, so a wrap mode set by SetTextLayout
    // survives.
    QTextOption O = L->document()->defaultTextOption();
    O.setAlignment(H);
    L->document()->setDefaultTextOption(O);
  }
}

void TCustomEdit::SetPasswordChar(char16_t Value)
{
  FPasswordChar = Value;
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    ShowPasswordAs(E, Value);
}

int32_t TCustomEdit::SelStart() const
{
  // Qt's cursor stands at the moving end of a selection, which may be its end, so a selection's
  // start is asked for by itself. Without a selection selectionStart gives -1, and the cursor is
  // the answer.
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    return E->hasSelectedText() ? E->selectionStart() : E->cursorPosition();
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull()))
    return TextPosOf(L->toPlainText(), L->textCursor().selectionStart());
  return FSelStart;
}

void TCustomEdit::SetSelStart(int32_t Value)
{
  // Cut to the text: with 5 characters, 9 becomes 5 and -1 becomes 0. The qualified GetText call
  // keeps positions counting in the text this class holds, even where a descendant overrides
  // GetText.
  FSelStart = std::clamp<int32_t>(Value, 0, static_cast<int32_t>(TCustomEdit::GetText().size()));
  FSelLength = 0;
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setCursorPosition(FSelStart);
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    QTextCursor C = L->textCursor();
    C.setPosition(ShownPosOf(L->toPlainText(), FSelStart));
    L->setTextCursor(C);
  }
}

int32_t TCustomEdit::SelLength() const
{
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    return static_cast<int32_t>(E->selectedText().size());
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    const QTextCursor C = L->textCursor();
    const QString Shown = L->toPlainText();
    // Both ends are converted before subtracting, so line breaks inside the selection count twice:
    // with ab and cd on two lines, shown positions 1 to 4 are three characters, and the result is
    // 5 - 1 = 4.
    return TextPosOf(Shown, C.selectionEnd()) - TextPosOf(Shown, C.selectionStart());
  }
  return FSelLength;
}

void TCustomEdit::SetSelLength(int32_t Value)
{
  // The selection grows from where the widget's selection or caret is now, which the user may have
  // moved since FSelStart was set. The length is cut to the text behind it: with 6 characters and
  // a start of 4, a length of 5 becomes 2.
  const int32_t Start = SelStart();
  FSelStart = Start;
  FSelLength = std::clamp<int32_t>(Value, 0, static_cast<int32_t>(TCustomEdit::GetText().size()) - Start);
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setSelection(Start, FSelLength);
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    const QString Shown = L->toPlainText();
    QTextCursor C = L->textCursor();
    // The first call puts anchor and caret at the start; the second moves the caret alone, which
    // makes the selection and leaves the caret at its end.
    C.setPosition(ShownPosOf(Shown, Start));
    C.setPosition(ShownPosOf(Shown, Start + FSelLength), QTextCursor::KeepAnchor);
    L->setTextCursor(C);
  }
}

String TCustomEdit::SelText() const { return TCustomEdit::GetText().mid(SelStart(), SelLength()); }

void TCustomEdit::SetSelText(const String& Value)
{
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull())) {
    // The widgets replace the selection themselves, or insert at the caret when there is none, and
    // the change is told through their signals.
    E->insert(Value);
    return;
  }
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    L->insertPlainText(LinesShown(Value));
    return;
  }
  const int32_t Start = SelStart();
  String T = TCustomEdit::GetText();
  T.replace(Start, SelLength(), Value);
  StoreText(T);
  // Set after StoreText, which puts the start at 0: abcd with bc selected and X put in becomes
  // aXd, with the caret at 2, behind the X.
  FSelStart = Start + static_cast<int32_t>(Value.size());
}

void TCustomEdit::SelectAll()
{
  FSelStart = 0;
  FSelLength = static_cast<int32_t>(TCustomEdit::GetText().size());
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->selectAll();
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull()))
    L->selectAll();
}

bool TCustomEdit::HasMultiLineWidget() const { return LinesOf(WidgetOrNull()) != nullptr; }

int32_t TCustomEdit::LineFromChar(int32_t Pos) const
{
  QPlainTextEdit* L = LinesOf(WidgetOrNull());
  if (!L)
    return 0;
  // The document has one character for a line break where Pos counts two, so Pos is converted
  // before the block is looked up.
  const QTextBlock Block = L->document()->findBlock(ShownPosOf(L->toPlainText(), Pos));
  if (!Block.isValid())
    return 0;
  // The lines of the blocks before, as laid out at the edit's width.
  int32_t Line = 0;
  // A wrapped block counts with all its lines, one without a layout as one: after a first block
  // wrapped to 3 lines, a position in the first line of the second block gives 3, as lines count
  // from 0.
  for (QTextBlock B = L->document()->firstBlock(); B.isValid() && B != Block; B = B.next())
    Line += std::max(1, B.layout() ? B.layout()->lineCount() : 1);
  const QTextLayout* Layout = Block.layout();
  const int32_t InBlock = ShownPosOf(L->toPlainText(), Pos) - Block.position();
  if (Layout && Layout->lineCount() > 0)
    Line += std::max(0, Layout->lineForTextPosition(InBlock).lineNumber());
  return Line;
}

int32_t TCustomEdit::CharAtPoint(int32_t X, int32_t Y) const
{
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    return E->cursorPositionAt(QPoint(X, Y));
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    // X and Y are in the edit's coordinates; cursorForPosition wants the viewport's, which the
    // border and the margins shift.
    const QPoint InView = L->viewport()->mapFrom(L, QPoint(X, Y));
    return TextPosOf(L->toPlainText(), L->cursorForPosition(InView).position());
  }
  // Without a widget there is no layout to ask.
  return -1;
}

void TCustomEdit::SetTextMargins(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
  // Left and Top are measured from the widget's edge to the text, so the line edit's own share is
  // taken off: a Left of 5 sets a margin of 3, and 1 sets 0, as a margin cannot go below none.
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    // The line edit keeps 2 pixels of its own around the text.
    E->setTextMargins(std::max(0, Left - 2), std::max(0, Top - 2), std::max(0, Right - 2), std::max(0, Bottom));
  // TLinesWidget makes the protected setViewportMargins public, hence the cast to this very class;
  // it has no meta-object of its own for qobject_cast to go by.
  if (auto* L = dynamic_cast<TLinesWidget*>(WidgetOrNull()))
    L->setViewportMargins(Left, Top, Right, Bottom);
}

void TCustomEdit::SetTextLayout(TAlignment Align, bool WordWrap)
{
  // Align goes to the widget alone and not into FAlignment, so the next ApplyAlignment puts the
  // control's own alignment back.
  const Qt::Alignment H = HorizontalOf(Align);
  if (auto* E = qobject_cast<QLineEdit*>(WidgetOrNull()))
    E->setAlignment(H | Qt::AlignTop);
  if (QPlainTextEdit* L = LinesOf(WidgetOrNull())) {
    QTextOption O = L->document()->defaultTextOption();
    O.setAlignment(H);
    O.setWrapMode(WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    L->document()->setDefaultTextOption(O);
    // The widget's mode decides whether lines end at its width, the text option where a line may
    // break; they have to agree, so they are set together.
    L->setLineWrapMode(WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // A scroll bar would take room from the text and so move its line breaks.
    L->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
}

namespace {

void ShowBalloonTipAtPoint(QWidget* W, const QPoint& At, const String& Title, const String& Text, int32_t Icon)
{
  if (!W || (Title.isEmpty() && Text.isEmpty()))
    return;
  static const char16_t Marks[] = {0, u'\u2139', u'\u26A0', u'\u26D4'};
  String Head = Title;
  // Icons 1 to 3 put an information, warning or no-entry sign before the title; 0 and numbers
  // outside the table show none.
  if (Icon > 0 && Icon < 4)
    Head = QString(QChar(Marks[Icon])) + QLatin1Char(' ') + Head;
  // Title and text stand on two lines; when one of them is empty the other stands alone, without a
  // blank line.
  const String Tip = Text.isEmpty() ? Head : Head.isEmpty() ? Text : Head + QLatin1Char('\n') + Text;
  QToolTip::showText(W->mapToGlobal(At), Tip, W);
}

// The tip hangs from the widget's lower left corner.
void ShowBalloonTipOn(QWidget* W, const String& Title, const String& Text, int32_t Icon)
{
  if (W)
    ShowBalloonTipAtPoint(W, QPoint(0, W->height()), Title, Text, Icon);
}

} // namespace

void ShowControlBalloonTip(TWinControl* Control, const TPoint& At, const String& Title, const String& Text,
                           int32_t Icon)
{
  if (Control)
    ShowBalloonTipAtPoint(Control->WidgetOrNull(), QPoint(At.X, At.Y), Title, Text, Icon);
}

void TCustomEdit::ShowBalloonTip(const String& Title, const String& Text, int32_t Icon)
{
  ShowBalloonTipOn(WidgetOrNull(), Title, Text, Icon);
}

void TCustomEdit::Change()
{
  // The buddy's function runs first, so what it updates is in place when OnChange is told.
  if (FBuddyChange)
    FBuddyChange();
  FireNotify(OnChange, this);
}

void TCustomEdit::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // True means the buddy has used the key: it is zeroed for the caller, and the base class does
  // not see it.
  if (FBuddyKeyDown && FBuddyKeyDown(Key, Shift)) {
    Key = 0;
    return;
  }
  TWinControl::WMKeyDown(Key, Shift);
}

bool TCustomEdit::CMWantSpecialKey(uint16_t Key)
{
  return (FWantReturn && Key == VK_RETURN) || TWinControl::CMWantSpecialKey(Key);
}

void TCustomEdit::DoEnter()
{
  // Selected before the base class handles the entry, so that whatever runs there can still set a
  // selection of its own.
  if (FAutoSelect)
    SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::ApplyPalette(QWidget* W) { SetRoles(W, QPalette::Base, Color(), QPalette::Text, Font()->Color()); }

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
TEdit::~TEdit() = default;
String TEdit::ClassName() const { return QStringLiteral("TEdit"); }

// ---------------------------------------------------------------------------
// TCustomComboBox

namespace {

// The platform combo box with the hooks the framework's has: the list
// opening and closing, its width and its item height.
class TComboWidget : public QComboBox {
public:
  TComboWidget(QWidget* Parent, TCustomComboBox* Owner, std::function<void()> Opening, std::function<void()> Closed)
      : QComboBox(Parent), FOwner(Owner), FOpening(std::move(Opening)), FClosed(std::move(Closed))
  {
    setItemDelegate(new TDelegate(this));
  }
  // Qt calls both from its own event handling: the handlers they run must
  // not throw back through it.
  void showPopup() override
  {
    // Runs before the width is read and the list is shown, so a handler may still fill the items
    // or change DropDownWidth for this very opening.
    RunGuarded(FOpening);
    view()->setMinimumWidth(FOwner->DropDownWidth());
    QComboBox::showPopup();
    // The press that opened the list is still held when it comes from the mouse.
    FOpeningPressHeld = QApplication::mouseButtons() != Qt::NoButton;
    // The view gets a popup window of its own only when Qt makes one, so the filters are installed
    // here and not in the constructor, and once for each popup. The QPointer turns null if the
    // popup is deleted, and a new one is watched again.
    if (QWidget* Popup = view()->window(); Popup && Popup != window() && Popup != FWatchedPopup) {
      Popup->installEventFilter(this);
      view()->viewport()->installEventFilter(this);
      FWatchedPopup = Popup;
    }
  }
  void hidePopup() override
  {
    // Hidden first, so that the handler finds the list closed.
    QComboBox::hidePopup();
    RunGuarded(FClosed);
  }
  // Qt takes the release of the press that opened the list as a choice, or
  // as a close, once the press was held longer than a double-click; the list
  // a user opened by pressing on the combo stays open whatever the length of
  // the press when the button comes up over the combo, as the list stays
  // open for a quick click.
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    const bool OurPopup = FWatchedPopup && (Watched == FWatchedPopup || Watched == view()->viewport());
    if (OurPopup && Event->type() == QEvent::MouseButtonRelease && FOpeningPressHeld) {
      // Only the first release after the opening is special. The flag drops wherever that release
      // lands, so later clicks choose or close as usual.
      FOpeningPressHeld = false;
      // The release comes in the popup's coordinates and is compared in the combo's. Over the
      // combo it is swallowed; elsewhere it goes on to Qt, so pressing on the combo, dragging to
      // an item and letting go still chooses that item.
      const QPoint At = mapFromGlobal(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint());
      if (rect().contains(At))
        return true;
    }
    return QComboBox::eventFilter(Watched, Event);
  }

private:
  class TDelegate : public QStyledItemDelegate {
  public:
    explicit TDelegate(TComboWidget* Box) : QStyledItemDelegate(Box), FBox(Box) {}
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
      QSize S = QStyledItemDelegate::sizeHint(Option, Index);
      // A height of 0 or less leaves the row as high as the style makes it.
      if (FBox->FOwner->ItemHeight() > 0)
        S.setHeight(FBox->FOwner->ItemHeight());
      return S;
    }
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
      const TComboBoxStyle Style = FBox->FOwner->Style();
      if (Style != csOwnerDrawFixed && Style != csOwnerDrawVariable) {
        QStyledItemDelegate::paint(Painter, Option, Index);
        return;
      }
      // Other styles are painted by Qt above; here the row goes through an image to the combo's
      // PaintItem, which reaches OnDrawItem or the plain drawing.
      PaintOwnerDrawnRow(Painter, Option, [&](QImage& Item, TOwnerDrawState State) {
        FBox->FOwner->PaintItem(Index.row(), Item, State);
      });
    }

  private:
    TComboWidget* FBox;
  };

  TCustomComboBox* FOwner;
  std::function<void()> FOpening;
  std::function<void()> FClosed;
  QPointer<QWidget> FWatchedPopup;
  bool FOpeningPressHeld = false;
};

} // namespace

// The owner-drawn styles are lists without an edit field, as the list
// style is.
bool ListOnly(TComboBoxStyle Style)
{
  return Style == csDropDownList || Style == csOwnerDrawFixed || Style == csOwnerDrawVariable;
}

struct TCustomComboBox::Impl {
  // Turns null when Qt deletes the widget, for instance with its parent, so the tests of C->Box in
  // the methods below hold then too.
  QPointer<QComboBox> Box;
};

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), C(std::make_unique<Impl>()), FItems(std::make_unique<TStringList>())
{
  SetControlStyle(csCaptureMouse | csSetCaption | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 145, 21);
  // Ties the list to the widget: a change made through Items refills the box by way of
  // ItemsChanged.
  FItems->OnChange = [this](TObject* Sender) { ItemsChanged(Sender); };
}

// The handler holds this combo's pointer; it is taken off first so that the list cannot call into
// a combo that is being destroyed.
TCustomComboBox::~TCustomComboBox() { FItems->OnChange = nullptr; }

String TCustomComboBox::ClassName() const { return QStringLiteral("TCustomComboBox"); }

QWidget* TCustomComboBox::CreateWidget(QWidget* ParentWidget)
{
  auto* Box = new TComboWidget(
      ParentWidget, this, [this] { DropDown(); }, [this] { CloseUp(); });
  // Must be set before FillWidget, which does nothing without it.
  C->Box = Box;
  Box->setEditable(!ListOnly(FStyle));
  // Return in the edit field would otherwise add the typed text to Qt's list, which has to stay a
  // copy of FItems.
  Box->setInsertPolicy(QComboBox::NoInsert);
  Box->setMaxVisibleItems(std::max(1, FDropDownCount));
  FillWidget();
  return Box;
}

void TCustomComboBox::CreateWnd()
{
  QComboBox* Box = C->Box;
  // Qt sends activated for the user's choice, also of the item already chosen, and not for an
  // index the program sets. The field is set first, so that the handlers see the new choice.
  ConnectGuarded(Box, &QComboBox::activated, Box, [this](int Index) {
    FItemIndex = Index;
    Click();
    Select();
  });
  if (QLineEdit* E = Box->lineEdit()) {
    WatchWidget(E);
    E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
    // textEdited comes from the user's typing only, so a text set by the program does not reach
    // Change this way.
    ConnectGuarded(E, &QLineEdit::textEdited, E, [this] {
      FEdit = C->Box ? C->Box->currentText() : FEdit;
      Change();
    });
  }
  TWinControl::CreateWnd();
}

void TCustomComboBox::FillWidget()
{
  QComboBox* Box = C->Box;
  if (!Box)
    return;
  const QSignalBlocker Quiet(Box);
  const String Edit = FEdit;
  Box->clear();
  for (int32_t I = 0; I < FItems->Count(); ++I)
    Box->addItem(FItems->Strings(I));
  if (FItemIndex >= FItems->Count())
    FItemIndex = -1;
  Box->setCurrentIndex(FItemIndex);
  // Refilling does not keep what was typed, so with no item chosen the edit field gets its text
  // back.
  if (!ListOnly(FStyle) && FItemIndex < 0)
    Box->setEditText(Edit);
}

void TCustomComboBox::ItemsChanged(TObject*)
{
  // The widget still holds the old list here, so the choice and the typed text are read from it
  // before FillWidget empties it. The index is carried over as a number and dropped when the list
  // has become too short: index 2 of three items turns to -1 when one is removed.
  FItemIndex = ItemIndex();
  if (!ListOnly(FStyle) && C->Box)
    FEdit = C->Box->currentText();
  if (FItemIndex >= FItems->Count())
    FItemIndex = -1;
  FillWidget();
}

void TCustomComboBox::SetItems(const TStringList* Value)
{
  // Null leaves the items as they are.
  if (Value)
    FItems->Assign(*Value);
}

int32_t TCustomComboBox::ItemIndex() const { return C->Box ? C->Box->currentIndex() : FItemIndex; }

void TCustomComboBox::SetItemIndex(int32_t Value)
{
  if (Value < -1 || Value >= FItems->Count())
    Value = -1;
  // An index outside the list has become -1, no choice. An edit field takes the chosen item's
  // text, and goes empty for -1.
  FItemIndex = Value;
  if (!ListOnly(FStyle))
    FEdit = Value >= 0 ? FItems->Strings(Value) : String();
  if (QComboBox* Box = C->Box) {
    const QSignalBlocker Quiet(Box);
    Box->setCurrentIndex(Value);
    if (Value < 0 && Box->isEditable())
      Box->setEditText(String());
  }
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
  if (FStyle == Value)
    return;
  FStyle = Value;
  if (QComboBox* Box = C->Box) {
    const QSignalBlocker Quiet(Box);
    // The edit field a list style drops is deleted only later, and takes
    // the focus of the box, whose proxy it is, with it: a box shown and
    // focused meanwhile would lose the focus at once.
    if (QLineEdit* Dropped = ListOnly(Value) ? Box->lineEdit() : nullptr)
      Dropped->setFocusProxy(nullptr);
    Box->setEditable(!ListOnly(Value));
    Box->setInsertPolicy(QComboBox::NoInsert);
    // An edit field made by setEditable has none of what CreateWnd gave the earlier one, so the
    // watch, the length limit and the connection to Change are set up here.
    if (QLineEdit* E = Box->lineEdit()) {
      WatchWidget(E);
      E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
      ConnectGuarded(E, &QLineEdit::textEdited, E, [this] {
        FEdit = C->Box ? C->Box->currentText() : FEdit;
        Change();
      });
    }
  }
}

void TCustomComboBox::SetMaxLength(int32_t Value)
{
  FMaxLength = std::max(0, Value);
  if (QLineEdit* E = C->Box ? C->Box->lineEdit() : nullptr)
    E->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TCustomComboBox::SetDropDownCount(int32_t Value)
{
  // The field keeps the value as given; only the widget is held to at least one row.
  FDropDownCount = Value;
  if (C->Box)
    C->Box->setMaxVisibleItems(std::max(1, Value));
}

bool TCustomComboBox::Sorted() const { return FItems->Sorted(); }

void TCustomComboBox::SetSorted(bool Value) { FItems->SetSorted(Value); }

bool TCustomComboBox::DroppedDown() const { return C->Box && C->Box->view()->isVisible(); }

void TCustomComboBox::SetDroppedDown(bool Value)
{
  QComboBox* Box = C->Box;
  // Without a widget there is no list to open, and the value is not remembered. With one, the
  // calls go through the overridden showPopup and hidePopup, so OnDropDown and OnCloseUp fire as
  // they do for the user.
  if (!Box)
    return;
  if (Value)
    Box->showPopup();
  else
    Box->hidePopup();
}

void PaintOwnerDrawnItem(TWinControl* Control, QImage& Image, TOwnerDrawState State, TCanvas*& ItemCanvas,
                         const std::function<void(const TRect& Rect)>& Draw)
{
  // The window system erases an owner-drawn row to the control's colour
  // before its owner draws: what a handler leaves unpainted shows that, not
  // whatever the row's fresh picture memory held.
  Image.fill(ToQColor(Control->Color()));
  TCanvas Canvas;
  // The canvas draws into the row's image and starts with the control's font and colours, or the
  // highlight colours for a selected row, so a handler that only writes text already fits the
  // list.
  Canvas.BindImage(&Image);
  Canvas.Font()->Assign(Control->Font());
  Canvas.Brush()->SetColor((State & odSelected) ? clHighlight : Control->Color());
  Canvas.Font()->SetColor((State & odSelected) ? clHighlightText : Control->Font()->Color());
  // Points at a local object, so it is good only while Draw runs. The guard clears it and releases
  // the image also when Draw throws.
  ItemCanvas = &Canvas;
  const auto Done = qScopeGuard([&] {
    ItemCanvas = nullptr;
    Canvas.Release();
  });
  Draw(TRect{0, 0, Image.width(), Image.height()});
}

void PaintOwnerDrawnRow(QPainter* Painter, const QStyleOptionViewItem& Option,
                        const std::function<void(QImage& Image, TOwnerDrawState State)>& Paint)
{
  // The row is drawn in an image of its own size and copied to its place afterwards: for a row at
  // 0, 40 in the view the handler still gets a rectangle that starts at 0, 0.
  QImage Item(Option.rect.size(), QImage::Format_RGB32);
  TOwnerDrawState State = 0;
  if (Option.state & QStyle::State_Selected)
    State |= odSelected;
  if (Option.state & QStyle::State_HasFocus)
    State |= odFocused;
  // Qt's item view called the delegate: the owner's drawing handler must
  // not throw back through it.
  RunGuarded([&] { Paint(Item, State); });
  Painter->drawImage(Option.rect.topLeft(), Item);
}

void DrawPlainItem(TCanvas* Canvas, const TRect& Rect, const TStringList* Items, int32_t Index)
{
  // An index outside the list, as for a box with no choice, leaves the row filled but empty.
  Canvas->FillRect(Rect);
  if (Index >= 0 && Index < Items->Count())
    Canvas->TextOut(Rect.Left + 2, Rect.Top + 1, Items->Strings(Index));
}

void TCustomComboBox::PaintItem(int32_t Index, QImage& Image, TOwnerDrawState State)
{
  PaintOwnerDrawnItem(this, Image, State, FItemCanvas, [&](const TRect& R) { DrawItem(Index, R, State); });
}

void TCustomComboBox::DrawItem(int32_t Index, const TRect& Rect, TOwnerDrawState State)
{
  // FItemCanvas is set only while PaintItem runs, so this method, and a handler that uses the
  // canvas, depends on being called from there.
  if (OnDrawItem)
    OnDrawItem(this, Index, Rect, State);
  else
    DrawPlainItem(FItemCanvas, Rect, FItems.get(), Index);
}

void TCustomComboBox::SetItemHeight(int32_t Value)
{
  // Heights below 1 are ignored and the last one stays.
  if (Value < 1 || Value == FItemHeight)
    return;
  FItemHeight = Value;
  // The view keeps the row heights of its last layout, so an existing list has to be laid out anew
  // to ask sizeHint again.
  if (C->Box)
    C->Box->view()->doItemsLayout();
}

void TCustomComboBox::Clear()
{
  // The order matters: clearing the items runs ItemsChanged, which saves the typed text and puts
  // it back, and only SetItemIndex(-1) after it empties the edit field.
  FItems->Clear();
  SetItemIndex(-1);
  FEdit.clear();
}

String TCustomComboBox::GetText() const
{
  if (C->Box)
    return C->Box->currentText();
  // Without a widget a list style answers with the chosen item's text, or an empty one when there
  // is no choice.
  if (ListOnly(FStyle))
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Strings(FItemIndex) : String();
  return FEdit;
}

void TCustomComboBox::StoreText(const String& Value)
{
  if (ListOnly(FStyle)) {
    // A list-only box shows one of its items: the text selects it.
    const int32_t I = FItems->IndexOf(Value);
    // A text that is not among the items changes nothing: with red and green in the list, blue
    // leaves the choice as it was. An empty text that is no item gives -1 and clears the choice.
    if (I >= 0 || Value.isEmpty())
      SetItemIndex(I);
    return;
  }
  FEdit = Value;
  if (QComboBox* Box = C->Box) {
    const QSignalBlocker Quiet(Box);
    Box->setEditText(Value);
  }
}

void TCustomComboBox::ShowBalloonTip(const String& Title, const String& Text, int32_t Icon)
{
  // On the edit field when there is one, as the platform shows it.
  QComboBox* Box = C->Box;
  ShowBalloonTipOn(Box && Box->lineEdit() ? static_cast<QWidget*>(Box->lineEdit()) : Box, Title, Text, Icon);
}

void TCustomComboBox::Change() { FireNotify(OnChange, this); }

void TCustomComboBox::Select()
{
  // A choice from the list is told to one of the two events: OnChange hears it only while OnSelect
  // has no handler.
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::DropDown() { FireNotify(OnDropDown, this); }

void TCustomComboBox::CloseUp() { FireNotify(OnCloseUp, this); }

void TCustomComboBox::ApplyPalette(QWidget* W)
{
  SetRoles(W, QPalette::Base, Color(), QPalette::Text, Font()->Color());
}

TComboBox::TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
TComboBox::~TComboBox() = default;
String TComboBox::ClassName() const { return QStringLiteral("TComboBox"); }

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csSetCaption | csDoubleClicks);
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

String TButton::ClassName() const { return QStringLiteral("TButton"); }

QWidget* TButton::CreateWidget(QWidget* ParentWidget)
{
  auto* B = new QPushButton(ParentWidget);
  // In a dialog Qt would otherwise make a focused button the default by itself; here FDefault
  // alone decides.
  B->setAutoDefault(false);
  B->setDefault(FDefault);
  ConnectGuarded(B, &QPushButton::clicked, B, [this] { Click(); });
  return B;
}

void TButton::StoreText(const String& Value)
{
  TWinControl::StoreText(Value);
  if (auto* B = qobject_cast<QPushButton*>(WidgetOrNull()))
    B->setText(Value);
}

void TButton::SetDefault(bool Value)
{
  FDefault = Value;
  if (auto* B = qobject_cast<QPushButton*>(WidgetOrNull()))
    B->setDefault(Value);
}

void TButton::Click()
{
  // Set before the click is told, so that a handler can still change the form's result.
  if (TCustomForm* Form = GetParentForm(this))
    Form->SetModalResult(FModalResult);
  TWinControl::Click();
}

void TButton::ApplyPalette(QWidget* W)
{
  QPalette P = W->palette();
  // Only the text's colour is taken from the control; the button's face stays the style's.
  SetEnabledTextColor(P, QPalette::ButtonText, Font()->Color());
  W->setPalette(P);
}

// ---------------------------------------------------------------------------
// TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csSetCaption | csDoubleClicks);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

TCustomCheckBox::~TCustomCheckBox() = default;

String TCustomCheckBox::ClassName() const { return QStringLiteral("TCustomCheckBox"); }

QWidget* TCustomCheckBox::CreateWidget(QWidget* ParentWidget)
{
  auto* B = new TWholeAreaButton<QCheckBox>(ParentWidget);
  B->setTristate(FAllowGrayed);
  B->setCheckState(FState == cbChecked ? Qt::Checked : FState == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  // The alignment is the text's side: taLeftJustify puts the text left of the box, which Qt does
  // by turning the layout direction round.
  B->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
  // Qt sends clicked for a click and not for setCheckState, so a state set by the program does not
  // come back through UserToggled.
  ConnectGuarded(B, &QCheckBox::clicked, B, [this] { UserToggled(); });
  return B;
}

void TCustomCheckBox::UserToggled()
{
  auto* B = qobject_cast<QCheckBox*>(WidgetOrNull());
  if (!B)
    return;
  // Qt has moved the box to its next state before the signal, so the state is read back and stored
  // here, and handlers of the click see the new one.
  const Qt::CheckState S = B->checkState();
  FState = S == Qt::Checked ? cbChecked : S == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
  Click();
}

void TCustomCheckBox::SetState(TCheckBoxState Value)
{
  // Also ends the recursion when a click handler sets the state the box already has.
  if (FState == Value)
    return;
  FState = Value;
  if (auto* B = qobject_cast<QCheckBox*>(WidgetOrNull())) {
    const QSignalBlocker Quiet(B);
    B->setCheckState(Value == cbChecked ? Qt::Checked : Value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  // A change by the program counts as a click too, whether or not there is a widget.
  Click();
}

void TCustomCheckBox::SetAllowGrayed(bool Value)
{
  FAllowGrayed = Value;
  if (auto* B = qobject_cast<QCheckBox*>(WidgetOrNull()))
    B->setTristate(Value);
}

void TCustomCheckBox::SetAlignment(TAlignment Value)
{
  FAlignment = Value;
  if (QWidget* W = WidgetOrNull())
    W->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomCheckBox::StoreText(const String& Value)
{
  TWinControl::StoreText(Value);
  if (auto* B = qobject_cast<QCheckBox*>(WidgetOrNull()))
    B->setText(Value);
}

void TCustomCheckBox::ApplyPalette(QWidget* W)
{
  SetRoles(W, QPalette::Window, Color(), QPalette::WindowText, Font()->Color());
}

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
TCheckBox::~TCheckBox() = default;
String TCheckBox::ClassName() const { return QStringLiteral("TCheckBox"); }

// ---------------------------------------------------------------------------
// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner) : TControl(AOwner)
{
  SetControlStyle(csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks);
  SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() = default;

String TCustomLabel::ClassName() const { return QStringLiteral("TCustomLabel"); }

QWidget* TCustomLabel::CreateWidget(QWidget* ParentWidget)
{
  auto* L = new QLabel(ParentWidget);
  // A caption with angle brackets is shown as written and not read as rich text.
  L->setTextFormat(Qt::PlainText);
  // With no margins or indent of Qt's, the text starts at the label's edge, and the size
  // AdjustBounds measures is all it needs.
  L->setContentsMargins(0, 0, 0, 0);
  L->setMargin(0);
  L->setIndent(0);
  return L;
}

String TCustomLabel::ShownText() const { return FShowAccelChar ? WithoutAccelerator(Caption()) : Caption(); }

String TCustomLabel::DisplayText() const
{
  // A linked label hands its marks to Qt, which underlines the letter.
  return FFocusControl && FShowAccelChar ? Caption() : ShownText();
}

void TCustomLabel::ApplyLabel()
{
  auto* L = qobject_cast<QLabel*>(WidgetOrNull());
  if (!L)
    return;
  Qt::Alignment A = HorizontalOf(FAlignment);
  A |= FLayout == tlBottom ? Qt::AlignBottom : FLayout == tlCenter ? Qt::AlignVCenter : Qt::AlignTop;
  L->setAlignment(A);
  L->setWordWrap(FWordWrap);
  // Only a label that is not transparent fills its own background, with the Window colour
  // ApplyPalette sets.
  L->setAutoFillBackground(!FTransparent);
  L->setBuddy(FFocusControl && FShowAccelChar ? FFocusControl->Handle() : nullptr);
  if (FFocusControl && !FShowAccelChar) {
    String T = Caption();
    L->setText(T.replace(QLatin1Char('&'), QLatin1String("&&")));
  } else {
    L->setText(DisplayText());
  }
}

void TCustomLabel::StoreText(const String& Value)
{
  TControl::StoreText(Value);
  ApplyLabel();
}

void TCustomLabel::TextChanged()
{
  // Sized before the base class hears of the new text, so what runs there finds the new bounds.
  AdjustBounds();
  TControl::TextChanged();
}

void TCustomLabel::FontChanged()
{
  TControl::FontChanged();
  AdjustBounds();
}

void TCustomLabel::AdjustBounds()
{
  if (!FAutoSize)
    return;
  // Measured as the user sees it: a linked label's '&' is no character.
  String T = ShownText();
  // An empty caption is measured as a space, so the label keeps the height of a line.
  if (T.isEmpty())
    T = QStringLiteral(" ");
  const QFontMetrics M(ToQFont(*Font()));
  QRect R;
  // A wrapping label keeps its width and grows in height; without wrapping both come from the
  // text. The 100000 only stands for room enough, and the width is at least 1 so that an unsized
  // label can be measured.
  if (FWordWrap)
    R = M.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap, T);
  else
    R = M.boundingRect(QRect(0, 0, 100000, 100000), 0, T);
  const int32_t W = FWordWrap ? Width() : R.width();
  const int32_t H = R.height();
  // A right-aligned label keeps its right edge.
  const int32_t X = FAlignment == taRightJustify ? Left() + Width() - W : Left();
  // With Left 100 and Width 50, a right-aligned text that now needs 30 moves Left to 120, and the
  // right edge stays at 150.
  SetBounds(X, Top(), W, H);
}

void TCustomLabel::SetAutoSize(bool Value)
{
  FAutoSize = Value;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
  FAlignment = Value;
  ApplyLabel();
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
  FLayout = Value;
  ApplyLabel();
}

void TCustomLabel::SetWordWrap(bool Value)
{
  FWordWrap = Value;
  ApplyLabel();
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value)
{
  FTransparent = Value;
  ApplyLabel();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
  FShowAccelChar = Value;
  ApplyLabel();
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value)
{
  FFocusControl = Value;
  // Asks the linked control to tell this label when it goes, so that Notification can drop the
  // pointer before it dangles.
  if (Value)
    Value->FreeNotification(this);
  ApplyLabel();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
  TControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) {
    // Cleared before ApplyLabel, which would otherwise ask the control being removed for its
    // handle.
    FFocusControl = nullptr;
    ApplyLabel();
  }
}

void TCustomLabel::ApplyPalette(QWidget* W)
{
  SetRoles(W, QPalette::Window, Color(), QPalette::WindowText, Font()->Color());
}

TLabel::TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
TLabel::~TLabel() = default;
String TLabel::ClassName() const { return QStringLiteral("TLabel"); }
