#include "grid/edit/RurRichEdit.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridEditHost.h"
#include "platform/ConnectGuarded.h"
#include "platform/Grids.h"
#include "platform/Published.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Sub- and superscript are a character's offset from the base line, in
// twips (a twentieth of a point), the text keeping its size; the editor
// shows it as a shift of the base line by that share of the font's size.
constexpr int OffsetProperty = QTextFormat::UserProperty;

int OffsetTwips(const QTextCharFormat& F) { return F.intProperty(OffsetProperty); }

void SetOffsetTwips(QTextCharFormat& F, int Twips, qreal PointSize)
{
  F.setProperty(OffsetProperty, Twips);
  F.setBaselineOffset(PointSize > 0 ? Twips / 20.0 / PointSize * 100.0 : 0.0);
}

// The size the offsets are measured against: the run's own, else the
// document's.
qreal RunPointSize(const QTextCharFormat& F, const QTextDocument* D)
{
  if (F.fontPointSize() > 0)
    return F.fontPointSize();
  return D ? D->defaultFont().pointSizeF() : 0.0;
}

// ---- RTF out.

void AppendRtfText(String& Out, const String& Text)
{
  for (const QChar C : Text) {
    if (C == u'\\' || C == u'{' || C == u'}') {
      Out += u'\\';
      Out += C;
    } else if (C.unicode() > 127) {
      Out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(C.unicode()));
    } else {
      Out += C;
    }
  }
}

// ---- RTF in: groups, the control words of the subset, text; other
// control words are passed over and destinations ({\fonttbl ...}, {\* ...})
// skipped, so that other RTF leaves its text. The character format is a
// group's own: it starts as the enclosing group's and ends with the group.

struct TRtfReader {
  const String& S;
  qsizetype I = 0;
  QTextCursor Cursor;

  void Insert(const QString& Text, const QTextCharFormat& F) { Cursor.insertText(Text, F); }

  void SkipGroup()
  {
    int Depth = 1;
    while (I < S.size() && Depth > 0) {
      if (S[I] == u'\\')
        ++I;
      else if (S[I] == u'{')
        ++Depth;
      else if (S[I] == u'}')
        --Depth;
      ++I;
    }
  }

  // A control word that sets the character format; false for any other.
  bool ApplyFormatWord(const String& Word, const String& Number, QTextCharFormat& F)
  {
    // "\b0" (and the like) switches off, "\b" or "\b1" on.
    const bool On = Number.isEmpty() || Number.toInt() != 0;
    // \up and \dn count half points, 6 when no number is given.
    const int HalfPoints = Number.isEmpty() ? 6 : Number.toInt();
    if (Word == QStringLiteral("up") || Word == QStringLiteral("dn"))
      SetOffsetTwips(F, (Word == QStringLiteral("up") ? 10 : -10) * HalfPoints, RunPointSize(F, Cursor.document()));
    else if (Word == QStringLiteral("super"))
      F.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (Word == QStringLiteral("sub"))
      F.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else if (Word == QStringLiteral("nosupersub"))
      F.setVerticalAlignment(QTextCharFormat::AlignNormal);
    else if (Word == QStringLiteral("b"))
      F.setFontWeight(On ? QFont::Bold : QFont::Normal);
    else if (Word == QStringLiteral("i"))
      F.setFontItalic(On);
    else if (Word == QStringLiteral("ul"))
      F.setFontUnderline(On);
    else if (Word == QStringLiteral("ulnone"))
      F.setFontUnderline(false);
    else if (Word == QStringLiteral("strike"))
      F.setFontStrikeOut(On);
    else if (Word == QStringLiteral("plain"))
      F = QTextCharFormat();
    else
      return false;
    return true;
  }

  void Group(QTextCharFormat F)
  {
    while (I < S.size()) {
      const QChar C = S[I];
      if (C == u'}') {
        ++I;
        return;
      }
      if (C == u'{') {
        ++I;
        if (S.mid(I, 2) == QStringLiteral("\\*") || S.mid(I, 8) == QStringLiteral("\\fonttbl") ||
            S.mid(I, 9) == QStringLiteral("\\colortbl") || S.mid(I, 11) == QStringLiteral("\\stylesheet")) {
          SkipGroup();
          continue;
        }
        Group(F);
        continue;
      }
      if (C == u'\\') {
        ++I;
        if (I < S.size() && !S[I].isLetter()) {
          Insert(QString(S[I]), F); // an escaped character
          ++I;
          continue;
        }
        String Word;
        while (I < S.size() && S[I].isLetter())
          Word += S[I++];
        String Number;
        while (I < S.size() && (S[I].isDigit() || (Number.isEmpty() && S[I] == u'-')))
          Number += S[I++];
        if (I < S.size() && S[I] == u' ')
          ++I;
        if (ApplyFormatWord(Word, Number, F))
          continue;
        if (Word == QStringLiteral("par")) {
          Cursor.insertBlock();
        } else if (Word == QStringLiteral("u")) {
          Insert(QString(QChar(static_cast<char16_t>(Number.toInt()))), F);
          if (I < S.size() && S[I] == u'?')
            ++I;
        }
        continue;
      }
      if (C != u'\r' && C != u'\n')
        Insert(QString(C), F);
      ++I;
    }
  }
};

// The control words that give a run its character format ("" for plain).
String RtfFormatWords(const QTextCharFormat& F)
{
  String W;
  if (F.fontWeight() >= QFont::Bold)
    W += QStringLiteral("\\b");
  if (F.fontItalic())
    W += QStringLiteral("\\i");
  if (F.fontUnderline())
    W += QStringLiteral("\\ul");
  if (F.fontStrikeOut())
    W += QStringLiteral("\\strike");
  if (F.verticalAlignment() == QTextCharFormat::AlignSuperScript)
    W += QStringLiteral("\\super");
  else if (F.verticalAlignment() == QTextCharFormat::AlignSubScript)
    W += QStringLiteral("\\sub");
  const int Twips = OffsetTwips(F);
  if (Twips > 0)
    W += QStringLiteral("\\up%1").arg(Twips / 10);
  else if (Twips < 0)
    W += QStringLiteral("\\dn%1").arg(-Twips / 10);
  return W;
}

} // namespace

String RichTextToRtf(const QTextDocument& Document)
{
  String Out = QStringLiteral("{\\rtf1\\ansi ");
  bool FirstBlock = true;
  for (QTextBlock B = Document.begin(); B.isValid(); B = B.next()) {
    if (!FirstBlock)
      Out += QStringLiteral("\\par ");
    FirstBlock = false;
    for (auto It = B.begin(); !It.atEnd(); ++It) {
      const QTextFragment F = It.fragment();
      const String Words = RtfFormatWords(F.charFormat());
      if (!Words.isEmpty())
        Out += u'{' + Words + u' ';
      AppendRtfText(Out, F.text());
      if (!Words.isEmpty())
        Out += u'}';
    }
  }
  Out += u'}';
  return Out;
}

void RtfToRichText(const String& Rtf, QTextDocument& Document)
{
  Document.clear();
  if (!Rtf.startsWith(QStringLiteral("{\\rtf"))) {
    Document.setPlainText(Rtf);
    return;
  }
  TRtfReader R{Rtf, 1, QTextCursor(&Document)};
  R.Group(QTextCharFormat());
}

// ---------------------------------------------------------------- TRurRichEdit

TRurRichEdit::TRurRichEdit(TComponent* AOwner, TGridEditHost* AHost) : TWinControl(AOwner), FGrid(AHost)
{
  SetTabStop(true);
}

TRurRichEdit::~TRurRichEdit() = default;

namespace {

// What the control last asked for, for a form to show; never read back.
[[maybe_unused]] const TClassInfo& RurRichEditClass =
    PublishClass<TRurRichEdit>("TRurRichEdit", "TWinControl",
                               {
                                   PropInt("ReqHeight", &TRurRichEdit::ReqHeight, nullptr),
                                   PropInt("ReqWidth", &TRurRichEdit::ReqWidth, nullptr),
                               });

} // namespace

String TRurRichEdit::ClassName() const { return QStringLiteral("TRurRichEdit"); }

QWidget* TRurRichEdit::CreateWidget(QWidget* ParentWidget)
{
  auto* E = new QTextEdit(ParentWidget);
  E->setAcceptRichText(false);
  E->setFrameStyle(0);
  ConnectGuarded(E, &QTextEdit::selectionChanged, E, [this] { FireNotify(OnSelChange, this); });
  ConnectGuarded(E->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, E,
                 [this](const QSizeF& Size) { RequestResize(qRound(Size.width()), qRound(Size.height())); });
  return E;
}

namespace {
QTextEdit* RichWidgetOf(const TRurRichEdit* E) { return qobject_cast<QTextEdit*>(E->WidgetOrNull()); }
} // namespace

String TRurRichEdit::RichText() const
{
  QTextEdit* E = RichWidgetOf(this);
  return E ? RichTextToRtf(*E->document()) : String();
}

void TRurRichEdit::SetRichText(const String& Value)
{
  if (QTextEdit* E = qobject_cast<QTextEdit*>(Handle()))
    RtfToRichText(Value, *E->document());
}

String TRurRichEdit::PlainText() const
{
  QTextEdit* E = RichWidgetOf(this);
  return E ? E->toPlainText() : String();
}

void TRurRichEdit::SelectAll()
{
  if (QTextEdit* E = qobject_cast<QTextEdit*>(Handle()))
    E->selectAll();
}

void TRurRichEdit::SetSelection(int32_t Start, int32_t Length)
{
  QTextEdit* E = qobject_cast<QTextEdit*>(Handle());
  if (!E)
    return;
  QTextCursor C(E->document());
  C.setPosition(Start);
  C.setPosition(Start + Length, QTextCursor::KeepAnchor);
  E->setTextCursor(C);
}

void TRurRichEdit::SetSelOffset(int Twips)
{
  QTextEdit* E = qobject_cast<QTextEdit*>(Handle());
  if (!E)
    return;
  QTextCharFormat F;
  SetOffsetTwips(F, Twips, RunPointSize(E->textCursor().charFormat(), E->document()));
  E->textCursor().mergeCharFormat(F);
  E->mergeCurrentCharFormat(F);
}

int TRurRichEdit::SelOffset() const
{
  QTextEdit* E = RichWidgetOf(this);
  return E ? OffsetTwips(E->textCursor().charFormat()) : 0;
}

void TRurRichEdit::SelNormal() { SetSelOffset(0); }
void TRurRichEdit::SelSubscript() { SetSelOffset(-SubSuperOffset); }
void TRurRichEdit::SelSuperscript() { SetSelOffset(SubSuperOffset); }
bool TRurRichEdit::IsSelNormal() const { return SelOffset() == 0; }
bool TRurRichEdit::IsSelSubscript() const { return SelOffset() == -SubSuperOffset; }
bool TRurRichEdit::IsSelSuperscript() const { return SelOffset() == SubSuperOffset; }

void TRurRichEdit::ReCreate()
{
  if (!HandleAllocated())
    return;
  // The text lives in the window: carried over to the new one.
  const String Kept = RichText();
  RecreateWnd();
  SetRichText(Kept);
}

void TRurRichEdit::RequestResize(int32_t Width, int32_t Height)
{
  FReqWidth = Width;
  FReqHeight = Height;
  if (!FGrid || !FGrowsRow || FLocked || !FGrid->SizeWhileTypingHeight() || !Visible())
    return;
  TCustomGrid* G = FGrid->EditGrid();
  const int32_t Row = G->Row();
  const TRect R = G->CellRect(G->Col(), Row);
  if (G->RowHeights(Row) < Height + 5 && R.Top + Height + 5 < G->Height()) {
    SetHeight(Height + 9);
    G->SetRowHeights(Row, Height + 10);
    FGrid->DoEndRowSize(Row);
  }
}

uint32_t TRurRichEdit::WMGetDlgCode() { return TWinControl::WMGetDlgCode() | DLGC_WANTTAB; }

void TRurRichEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TWinControl::KeyDown(Key, Shift);
  if (!FGrid || !FGrowsRow)
    return;
  TCustomGrid* G = FGrid->EditGrid();
  if (Key == VK_TAB && (G->Options() & GridOptionBit(goTabs))) {
    FGrid->FocusEditGrid();
    FGrid->WMKeyDown(Key, Shift);
    FGrid->ShowInplaceEdit();
    Key = 0;
    return;
  }
  // The platform hands Tab to no native edit (there it would move the
  // focus): a Tab the grid leaves to the text is typed here.
  if (Key == VK_TAB && Shift == 0) {
    if (QTextEdit* E = RichWidgetOf(this))
      E->textCursor().insertText(QStringLiteral("\t"));
    Key = 0;
    return;
  }
  if ((Key == VK_UP || Key == VK_DOWN) && !FGrid->WordWrap() && !FGrid->Multilinecells()) {
    FGrid->FocusEditGrid();
    FGrid->WMKeyDown(Key, Shift);
    Key = 0;
  }
}

void TRurRichEdit::DoExit()
{
  // A focus move the grid makes itself is none of the editor's business.
  if (FGrid && FGrowsRow && FGrid->FocusChangeInvoked())
    return;
  // Only the grid taking the focus ends the edit; another control, or
  // another window, leaves it open with what was typed.
  if (FGrid && FGrowsRow) {
    TCustomGrid* G = FGrid->EditGrid();
    const QWidget* To = QApplication::focusWidget();
    if (To && G->HandleAllocated() && To == G->Handle())
      FGrid->HideInplaceEdit();
  }
  TWinControl::DoExit();
}
