// Letter case, length and prefixes in every drop-down edit that changes or
// compares text: typed and pasted case conversion, the hex value, the
// completion of the detail and multi-column drop-downs and the item
// selector's search. Letters are mapped one character to one, as the
// run-time's case mapping does: a sharp s has no single capital and stays,
// so a converted text never grows past MaxLength and a typed prefix meets
// a caption's rest at the right place. Expected mappings are the simple
// case fields of the Unicode character database.
#include "PickerHost.h"

#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurMultiColumnDropDown.h"

#include "platform/Clipbrd.h"

#include <QKeyEvent>

#include <functional>

namespace {

// Types each character as a key of a keyboard would: the key named by the
// capital of the letter, the text the character itself. Letters outside
// the basic plane come as one key with a text of two halves.
void TypeLetters(const QString& Text)
{
  const QList<uint> Codes = Text.toUcs4();
  for (const uint C : Codes) {
    QWidget* W = TDropDownHost::KeyTarget();
    ASSERT_NE(W, nullptr);
    const QString One = QString::fromUcs4(reinterpret_cast<const char32_t*>(&C), 1);
    const int Key = static_cast<int>(QChar::toUpper(static_cast<char32_t>(C)));
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, One);
    QApplication::sendEvent(W, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, One);
    QApplication::sendEvent(W, &Release);
    PumpDropDown();
  }
}

QString U(const char16_t* S) { return QString::fromUtf16(S); }

} // namespace

// Typed characters are converted one by one; a pasted text or a hex value
// is converted whole, letter by letter, and keeps its length.
TEST(DropDownTextRules, CaseConversionKeepsEveryLetterOne)
{
  enum TWay { Typed, Pasted, Set };
  struct TCase {
    const char* Name;
    TDropDownEditType Type;
    TWay Way;
    int32_t MaxLength;
    const char16_t* Input;
    const char16_t* Window; // the edit's text afterwards
  };
  const TCase Cases[] = {
      {"typed sharp s has no single capital", etUppercase, Typed, 0, u"stra\u00DFe", u"STRA\u00DFE"},
      {"typed accented letter", etUppercase, Typed, 0, u"\u00E9t\u00E9", u"\u00C9T\u00C9"},
      {"typed combining mark stays after its letter", etUppercase, Typed, 0, u"e\u0301", u"E\u0301"},
      // U+1F80 simple upper case U+1F88 (its full upper case is two letters).
      {"typed letter whose full capital is longer", etUppercase, Typed, 0, u"\u1F80", u"\u1F88"},
      // U+0130 simple lower case U+0069 (its full lower case adds a dot).
      {"typed dotted capital I", etLowerCase, Typed, 0, u"\u0130", u"i"},
      {"typed capital sharp s", etLowerCase, Typed, 0, u"\u1E9E", u"\u00DF"},
      // The edit hears a letter outside the basic plane as two halves, and
      // a half alone has no case.
      {"typed letter outside the basic plane", etUppercase, Typed, 0, u"\U00010428", u"\U00010428"},
      {"typed text at MaxLength takes nothing more", etUppercase, Typed, 3, u"abcd", u"ABC"},
      {"pasted sharp s", etUppercase, Pasted, 0, u"stra\u00DFe", u"STRA\u00DFE"},
      {"pasted sharp s exactly at MaxLength", etUppercase, Pasted, 6, u"stra\u00DFe", u"STRA\u00DFE"},
      {"pasted text longer than MaxLength is refused", etUppercase, Pasted, 5, u"stra\u00DFe", u""},
      {"pasted dotted capital I", etLowerCase, Pasted, 0, u"\u0130X", u"ix"},
      {"pasted letter outside the basic plane", etUppercase, Pasted, 0, u"a\U00010428", u"A\U00010400"},
      {"pasted capital outside the basic plane", etLowerCase, Pasted, 0, u"\U00010400B", u"\U00010428b"},
      {"pasted accented letters, mixed case", etMixedCase, Pasted, 0, u"\u00E9T\u00C9 \u00DFa",
       u"\u00C9t\u00E9 \u00DFa"},
      {"hex value keeps its length", etHex, Set, 0, u"a\u00DF", u"A\u00DF"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetEditType(C.Type);
    H.Edit->SetMaxLength(C.MaxLength);
    switch (C.Way) {
    case Typed:
      TypeLetters(U(C.Input));
      break;
    case Pasted:
      SetClipboardAsText(U(C.Input));
      TDropDownHost::Key(Qt::Key_V, Qt::ControlModifier);
      break;
    case Set:
      H.Edit->SetText(U(C.Input));
      break;
    }
    EXPECT_EQ(H.Edit->WindowText(), U(C.Window));
  }
}

// Completion in the detail drop-down (on each change) and the multi-column
// drop-down (on each key let go): the first caption or lookup line that
// begins with the text before the caret, compared without case unless
// asked, fills the rest and selects it. Nothing before the caret completes
// nothing.
TEST(DropDownTextRules, CompletionComparesLetterByLetter)
{
  struct TCase {
    const char* Name;
    std::vector<const char16_t*> Captions;
    bool CaseSensitive;
    const char16_t* Typed;
    const char16_t* Text;
    const char16_t* Selected;
    int32_t Index;
  };
  const TCase Cases[] = {
      {"sharp s", {u"Other", u"Ma\u00DFstab"}, false, u"ma\u00DF", u"ma\u00DFstab", u"stab", 1},
      {"ss is not the sharp s", {u"Ma\u00DFstab", u"Massiv"}, false, u"mas", u"massiv", u"siv", 1},
      {"accented capital", {u"Eclair", u"\u00C9clair"}, false, u"\u00E9c", u"\u00E9clair", u"lair", 1},
      {"accented, case kept", {u"\u00C9clair", u"\u00E9clat"}, true, u"\u00E9c", u"\u00E9clat", u"lat", 1},
      {"outside the basic plane",
       {u"Zed", u"\U00010400\U00010401x"},
       false,
       u"\U00010428",
       u"\U00010428\U00010401x",
       u"\U00010401x",
       1},
      {"a combining mark is a letter of its own",
       {u"e\u0301t\u00E9", u"\u00E9t\u00E9"},
       false,
       u"\u00E9",
       u"\u00E9t\u00E9",
       u"t\u00E9",
       1},
      {"letters no caption begins with", {u"Alpha"}, false, u"\u00DF", u"\u00DF", u"", -1},
  };
  for (const bool Multi : {false, true})
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(Multi ? "multi-column: " : "detail: ") + C.Name);
      std::unique_ptr<TPickerHost<TRurDetailDropDown>> D;
      std::unique_ptr<TPickerHost<TRurMultiColumnDropDown>> M;
      TRurCustomDropDown* E = nullptr;
      std::function<int32_t()> Index;
      if (Multi) {
        M = std::make_unique<TPickerHost<TRurMultiColumnDropDown>>();
        M->Edit->Columns()->Add()->SetHeader(QStringLiteral("Name"));
        for (const char16_t* Caption : C.Captions)
          M->Edit->Items()->Add()->Text()->Add(U(Caption));
        M->Edit->EndUpdate();
        M->Edit->SetCaseSensitive(C.CaseSensitive);
        E = M->Edit;
        Index = [&] { return M->Edit->ItemIndex(); };
      } else {
        D = std::make_unique<TPickerHost<TRurDetailDropDown>>();
        for (const char16_t* Caption : C.Captions)
          D->Edit->Items()->Add()->SetCaption(U(Caption));
        D->Edit->SetMatchCase(C.CaseSensitive);
        E = D->Edit;
        Index = [&] { return D->Edit->ItemIndex(); };
      }
      TypeLetters(U(C.Typed));
      EXPECT_EQ(E->GetText(), U(C.Text));
      EXPECT_EQ(E->SelText(), U(C.Selected));
      EXPECT_EQ(Index(), C.Index);
    }
}

// A caret at the start of a text has nothing before it: Home, then a
// change, leaves the text as it is in both completing drop-downs.
TEST(DropDownTextRules, NothingBeforeTheCaretCompletesNothing)
{
  {
    TPickerHost<TRurDetailDropDown> H;
    for (const char* Caption : {"Alpha", "Beta"})
      H.Edit->Items()->Add()->SetCaption(QString::fromLatin1(Caption));
    H.Edit->SetText(QStringLiteral("x"));
    H.Key(Qt::Key_Home);
    H.Key(Qt::Key_Delete);
    EXPECT_EQ(H.Edit->GetText(), QString()) << "the detail drop-down";
    EXPECT_EQ(H.Edit->ItemIndex(), -1);
  }
  TPickerHost<TRurMultiColumnDropDown> H;
  H.Edit->Columns()->Add()->SetHeader(QStringLiteral("Name"));
  for (const char* Line : {"Alpha", "Beta"})
    H.Edit->Items()->Add()->Text()->Add(QString::fromLatin1(Line));
  H.Edit->EndUpdate();
  H.Edit->SetText(QStringLiteral("zz"));
  H.Key(Qt::Key_Home);
  H.Key(Qt::Key_Right, Qt::ShiftModifier);
  H.Key(Qt::Key_Delete);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("z")) << "the multi-column drop-down";
  EXPECT_EQ(H.Edit->ItemIndex(), -1);
}

// The item selector's search: a caption stripped of its tags, trimmed and
// upper-cased letter by letter begins with the searched text.
TEST(DropDownTextRules, SelectorSearchComparesLetterByLetter)
{
  struct TCase {
    const char* Name;
    const char16_t* Caption;
    const char16_t* Search;
    bool Found;
  };
  const TCase Cases[] = {
      {"sharp s", u"<b>Stra\u00DFe</b>", u"STRA\u00DF", true},
      {"sharp s is not SS", u"Stra\u00DFe", u"STRASS", false},
      {"accented", u"\u00E9clair", u"\u00C9C", true},
      {"outside the basic plane", u"\U00010428x", u"\U00010400X", true},
      {"dotless i upper-cases to I", u"\u0131k", u"IK", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EnsureQtApplication();
    TForm Form(nullptr);
    auto* Box = new TRurCustomItemSelector(&Form);
    Box->SetParent(&Form);
    Box->Items()->Add()->SetCaption(QStringLiteral("Other"));
    Box->Items()->Add()->SetCaption(U(C.Caption));
    EXPECT_EQ(Box->LookupItem(U(C.Search)), C.Found);
    EXPECT_EQ(Box->GetItemIndex(), C.Found ? 1 : -1);
  }
}
