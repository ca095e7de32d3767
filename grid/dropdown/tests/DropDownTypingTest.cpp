// Typing into the drop-down edit, as a user's keys reach it: per edit type
// the characters it takes, the sign toggle, decimals that overwrite, money
// grouping, the length limit, lists of ranges, and caret and selection
// kept inside prefix and suffix.
#include "DropDownHost.h"

#include "platform/VirtualKeys.h"
#include "rtl/FormatSettings.h"

#include <QLineEdit>

#include <functional>
#include <vector>

namespace {

// Keys as text: plain characters, and {Name} for a special key: Left,
// Right, Home, End, ShiftHome, ShiftEnd, Back, Del, Esc, CtrlA, CtrlX.
void Press(const QString& Keys)
{
  for (qsizetype I = 0; I < Keys.size(); ++I) {
    if (Keys[I] != u'{') {
      TDropDownHost::Type(Keys.mid(I, 1));
      continue;
    }
    const qsizetype End = Keys.indexOf(u'}', I);
    const QString Name = Keys.mid(I + 1, End - I - 1);
    I = End;
    static const struct {
      const char* Name;
      Qt::Key Key;
      Qt::KeyboardModifiers Mods;
    } Named[] = {
        {"Left", Qt::Key_Left, Qt::NoModifier},           {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},           {"End", Qt::Key_End, Qt::NoModifier},
        {"ShiftHome", Qt::Key_Home, Qt::ShiftModifier},   {"ShiftEnd", Qt::Key_End, Qt::ShiftModifier},
        {"Back", Qt::Key_Backspace, Qt::NoModifier},      {"Del", Qt::Key_Delete, Qt::NoModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},          {"CtrlA", Qt::Key_A, Qt::ControlModifier},
        {"CtrlX", Qt::Key_X, Qt::ControlModifier},        {"CtrlLeft", Qt::Key_Left, Qt::ControlModifier},
        {"ShiftRight", Qt::Key_Right, Qt::ShiftModifier},
    };
    bool Found = false;
    for (const auto& N : Named)
      if (Name == QLatin1String(N.Name)) {
        TDropDownHost::Key(N.Key, N.Mods);
        Found = true;
      }
    ASSERT_TRUE(Found) << Name.toStdString();
  }
}

struct TTypingCase {
  const char* Name;
  std::function<void(TRurDropDown*)> Setup; // type, precision, affixes ...
  const char* Start;                        // through SetText
  int32_t Caret;                            // -1: the whole value selected
  const char* Keys;
  const char* Window; // prefix + value + suffix afterwards
  int32_t CaretAfter;
  int32_t Changes; // OnChange events while typing
};

void Signed(TRurDropDown* E, TDropDownEditType T)
{
  E->SetEditType(T);
  E->SetSigned(true);
}

} // namespace

TEST(DropDownTyping, CharactersPerEditType)
{
  const TTypingCase Cases[] = {
      {"string takes anything", nullptr, "", 0, "a1-", "a1-", 3, 3},
      {"upper case", [](TRurDropDown* E) { E->SetEditType(etUppercase); }, "", 0, "ab", "AB", 2, 2},
      {"lower case", [](TRurDropDown* E) { E->SetEditType(etLowerCase); }, "", 0, "AB", "ab", 2, 2},
      // Each letter made a capital rebuilds the text: a second change.
      {"mixed case", [](TRurDropDown* E) { E->SetEditType(etMixedCase); }, "", 0, "ann lee", "Ann Lee", 7, 9},
      {"alphanumeric drops signs", [](TRurDropDown* E) { E->SetEditType(etAlphaNumeric); }, "", 0, "a1-b.", "a1b", 3,
       3},
      {"valid chars",
       [](TRurDropDown* E) {
         E->SetEditType(etValidChars);
         E->SetValidChars(QStringLiteral("abc"));
       },
       "", 0, "abdc", "abc", 3, 3},
      {"hex", [](TRurDropDown* E) { E->SetEditType(etHex); }, "A", 1, "fg1", "Af1", 3, 2},
      {"numeric drops letters", [](TRurDropDown* E) { E->SetEditType(etNumeric); }, "12", 2, "a3", "123", 3, 1},
      {"numeric unsigned ignores minus", [](TRurDropDown* E) { E->SetEditType(etNumeric); }, "12", 2, "-", "12", 2, 0},
      {"numeric sign on", [](TRurDropDown* E) { Signed(E, etNumeric); }, "12", 1, "-", "-12", 2, 1},
      {"numeric sign off", [](TRurDropDown* E) { Signed(E, etNumeric); }, "-12", 2, "-", "12", 1, 1},
      {"numeric sign over whole value", [](TRurDropDown* E) { Signed(E, etNumeric); }, "12", -1, "-", "-", 1, 0},
      {"float without precision takes no separator",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(0);
       },
       "12", 2, ".", "12", 2, 0},
      {"float full decimals at the end",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.23", 4, "5", "1.23", 4, 0},
      {"float digit overwrites a decimal",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.23", 3, "4", "1.24", 4, 1},
      {"float separator jumps after the separator",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.23", 0, ".", "1.23", 2, 0},
      {"float separator into an empty value",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.23", -1, "{Back}.", "0.", 2, 2},
      {"float sign toggles with precision",
       [](TRurDropDown* E) {
         Signed(E, etFloat);
         E->SetPrecision(2);
       },
       "1.50", 0, "-", "-1.50", 1, 1},
      {"money groups thousands while typing",
       [](TRurDropDown* E) {
         E->SetEditType(etMoney);
         E->SetPrecision(2);
       },
       "", -1, "1234", "1,234", 5, 3},
      {"money fifth digit regroups",
       [](TRurDropDown* E) {
         E->SetEditType(etMoney);
         E->SetPrecision(2);
       },
       "", -1, "12345", "12,345", 6, 4},
      {"length limit stops integer digits",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
         E->SetLengthLimit(3);
       },
       "123.4", 0, "9", "123.40", 0, 0},
      {"length limit leaves decimals",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
         E->SetLengthLimit(3);
       },
       "123.4", 5, "5", "123.45", 6, 1},
      {"range refuses a separator after a separator", [](TRurDropDown* E) { E->SetEditType(etRange); }, "1-5", 2, ",",
       "1-5", 2, 0},
      {"range takes a separator after a number", [](TRurDropDown* E) { E->SetEditType(etRange); }, "1-5", 3, ",7",
       "1-5,7", 5, 2},
      {"range refuses a leading separator", [](TRurDropDown* E) { E->SetEditType(etRange); }, "5", 0, ";", "5", 0, 0},
      {"prefix and suffix hold the caret",
       [](TRurDropDown* E) {
         E->SetPrefix(QStringLiteral("AB"));
         E->SetSuffix(QStringLiteral("xyz"));
       },
       "12", 3, "{End}{Right}{Right}9", "AB129xyz", 5, 1},
      {"home stops at the value", [](TRurDropDown* E) { E->SetPrefix(QStringLiteral("AB")); }, "12", 4,
       "{Home}{Left}{Left}0", "AB012", 3, 1},
      // Shift+Home anchors at the end of the value, so Shift+Right takes
      // the first digit out of the selection.
      {"shift+home anchors at the value's end", [](TRurDropDown* E) { E->SetPrefix(QStringLiteral("AB")); }, "123", 5,
       "{ShiftHome}{ShiftRight}9", "AB19", 4, 1},
      // The edit's own word jump would land on the prefix's first letter.
      {"ctrl+left stops at the value", [](TRurDropDown* E) { E->SetPrefix(QStringLiteral("AB")); }, "12", 4,
       "{CtrlLeft}0", "AB012", 3, 1},
      {"backspace stops at the prefix", [](TRurDropDown* E) { E->SetPrefix(QStringLiteral("AB")); }, "1", 3,
       "{Back}{Back}", "AB", 2, 1},
      {"delete stops at the suffix", [](TRurDropDown* E) { E->SetSuffix(QStringLiteral("xyz")); }, "12", 1,
       "{Del}{Del}", "1xyz", 1, 1},
      {"ctrl+a selects the value, not the affixes",
       [](TRurDropDown* E) {
         E->SetPrefix(QStringLiteral("AB"));
         E->SetSuffix(QStringLiteral("xyz"));
       },
       "12", 3, "{CtrlA}9", "AB9xyz", 3, 0},
      {"typing over the whole value is no change", nullptr, "abc", -1, "d", "d", 1, 0},
      {"deleting the whole value is one change", nullptr, "abc", -1, "{Back}", "", 0, 1},
      // Only the keystroke that types over the value loses its notification.
      {"a refused key over the whole value leaves the next change", [](TRurDropDown* E) { E->SetEditType(etNumeric); },
       "12", -1, "a{End}3", "123", 3, 1},
      {"Return over the whole value leaves the next change", nullptr, "xy", -1, "\r{End}z", "xyz", 3, 1},
      {"not editable takes nothing", [](TRurDropDown* E) { E->SetEditorEnabled(false); }, "abc", 3, "d{Back}", "abc", 3,
       0},
  };
  for (const TTypingCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    if (C.Setup)
      C.Setup(H.Edit);
    H.Edit->SetText(QString::fromUtf8(C.Start));
    if (C.Caret < 0)
      H.Edit->SelectAll();
    else
      H.Edit->SetSelStart(C.Caret);
    int32_t Changes = 0;
    H.Edit->OnChange = [&](TObject*) { ++Changes; };
    Press(QString::fromUtf8(C.Keys));
    EXPECT_EQ(H.Edit->WindowText().toStdString(), C.Window);
    EXPECT_EQ(H.Edit->SelStart(), C.CaretAfter);
    EXPECT_EQ(Changes, C.Changes);
  }
}

TEST(DropDownTyping, SelectionStaysInsideTheValue)
{
  TDropDownHost H;
  H.Edit->SetPrefix(QStringLiteral("AB"));
  H.Edit->SetSuffix(QStringLiteral("xyz"));
  H.Edit->SetText(QStringLiteral("12"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("12"));
  H.Edit->SelectAll();
  EXPECT_EQ(H.Edit->SelStart(), 2);
  EXPECT_EQ(H.Edit->SelLength(), 2);
  H.Edit->SetSelStart(3);
  Press(QStringLiteral("{ShiftEnd}"));
  EXPECT_EQ(H.Edit->SelStart(), 3);
  EXPECT_EQ(H.Edit->SelLength(), 1);
  Press(QStringLiteral("{ShiftHome}"));
  EXPECT_EQ(H.Edit->SelStart(), 2);
  EXPECT_EQ(H.Edit->SelLength(), 2);
  // A click in the suffix puts the caret at the end of the value; a click
  // in the prefix selects the value.
  QWidget* W = H.EditWidget();
  QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() - 30, W->height() / 2));
  PumpDropDown();
  EXPECT_EQ(H.Edit->SelStart(), 4);
  EXPECT_EQ(H.Edit->SelLength(), 0);
  QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(3, W->height() / 2));
  PumpDropDown();
  EXPECT_EQ(H.Edit->SelStart(), 2);
  EXPECT_EQ(H.Edit->SelLength(), 2);
}

TEST(DropDownTyping, EscapeSelectsAndClearsModified)
{
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("abc"));
  H.Edit->SetSelStart(3);
  Press(QStringLiteral("d"));
  EXPECT_TRUE(H.Edit->GetModified());
  Press(QStringLiteral("{Esc}"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("abcd"));
  EXPECT_FALSE(H.Edit->GetModified());
  EXPECT_EQ(H.Edit->SelLength(), 4);
}

// Every way a user deletes marks the value modified, as typing does:
// GetModified mirrors the edit's own flag after each of them.
TEST(DropDownTyping, DeletingMarksTheValueModified)
{
  const struct {
    const char* Name;
    const char* Prefix;
    int32_t Caret; // -1: the whole value selected
    const char* Keys;
    const char* After;
  } Cases[] = {
      {"Backspace at the end", "", 3, "{Back}", "ab"},        {"Backspace over the whole value", "", -1, "{Back}", ""},
      {"Backspace after a prefix", "$", 3, "{Back}", "ac"},   {"Delete", "", 0, "{Del}", "bc"},
      {"Ctrl+X over the whole value", "", -1, "{CtrlX}", ""}, {"Ctrl+X after a prefix", "$", -1, "{CtrlX}", ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetPrefix(QString::fromLatin1(C.Prefix));
    H.Edit->SetText(QStringLiteral("abc"));
    if (C.Caret < 0)
      H.Edit->SelectAll();
    else
      H.Edit->SetSelStart(C.Caret);
    ASSERT_FALSE(H.Edit->GetModified());
    Press(QString::fromLatin1(C.Keys));
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.After));
    EXPECT_TRUE(H.Edit->Modified());
    EXPECT_TRUE(H.Edit->GetModified());
  }
}

TEST(DropDownTyping, LeavingFormatsNumbers)
{
  struct Case {
    const char* Name;
    TDropDownEditType Type;
    int16_t Precision;
    bool AllowNull;
    const char* Keys;
    const char* After;
  };
  const Case Cases[] = {
      {"money grouped with decimals", etMoney, 2, false, "1234", "1,234.00"},
      {"empty float becomes zero", etFloat, 2, false, "{Back}", "0.00"},
      {"empty float may stay empty", etFloat, 2, true, "{Back}", ""},
      {"empty numeric becomes the minimum", etNumeric, 0, false, "{Back}", "0"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 100, 21);
    H.Edit->SetEditType(C.Type);
    H.Edit->SetPrecision(C.Precision);
    H.Edit->SetAllowNumericNullValue(C.AllowNull);
    H.Edit->SelectAll();
    Press(QString::fromUtf8(C.Keys));
    Other->SetFocus();
    PumpDropDown();
    EXPECT_EQ(H.Edit->GetText().toStdString(), C.After);
  }
}

TEST(DropDownTyping, ReturnAsTabMovesOn)
{
  // Also when the text cannot be typed: Return there is a key of its own.
  for (const bool Editable : {true, false}) {
    SCOPED_TRACE(Editable ? "editable" : "not editable");
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 100, 21);
    H.Edit->SetEditorEnabled(Editable);
    H.Edit->SetReturnIsTab(true);
    H.Edit->SetFocus();
    PumpDropDown();
    Press(QStringLiteral("x"));
    TDropDownHost::Key(Qt::Key_Return);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(H.Edit->GetText(), Editable ? QStringLiteral("x") : QString());
  }
}

// While the text cannot be typed only the navigation keys reach the key
// handling (and OnKeyDown); every other key is swallowed before it.
TEST(DropDownTyping, NotEditableSwallowsAllButTheNavigationKeys)
{
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("abc"));
  H.Edit->SetEditorEnabled(false);
  std::vector<uint16_t> Heard;
  H.Edit->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) { Heard.push_back(K); };
  for (const Qt::Key K : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_Left, Qt::Key_Home,
                          Qt::Key_PageDown, Qt::Key_Right})
    TDropDownHost::Key(K);
  H.Edit->OnKeyDown = nullptr;
  const std::vector<uint16_t> Expected{VK_LEFT, VK_HOME, VK_NEXT, VK_RIGHT};
  EXPECT_EQ(Heard, Expected);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("abc"));
}

// A press inside the selection of the focused edit keeps the selection;
// the release then puts the caret where it was.
TEST(DropDownTyping, APressInsideTheSelectionKeepsItUntilTheRelease)
{
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("abcdefgh"));
  H.Edit->SelectAll();
  auto* W = qobject_cast<QLineEdit*>(H.EditWidget());
  ASSERT_NE(W, nullptr);
  const QPoint P(40, W->height() / 2);
  const int32_t Under = W->cursorPositionAt(P);
  ASSERT_GT(Under, 0);
  ASSERT_LT(Under, 8);
  QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, P);
  PumpDropDown();
  EXPECT_EQ(H.Edit->SelStart(), 0);
  EXPECT_EQ(H.Edit->SelLength(), 8);
  QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, P);
  PumpDropDown();
  EXPECT_EQ(H.Edit->SelStart(), Under);
  EXPECT_EQ(H.Edit->SelLength(), 0);
}

// The pointer over the edit: a Cursor the application chose wins; without
// one, the text cursor while the value can be typed and the arrow while it
// cannot.
TEST(DropDownTyping, PointerShapeFollowsTheEditor)
{
  TDropDownHost H;
  QWidget* W = H.Edit->WidgetOrNull();
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->cursor().shape(), Qt::IBeamCursor);
  H.Edit->SetEditorEnabled(false);
  EXPECT_EQ(W->cursor().shape(), Qt::ArrowCursor);
  H.Edit->SetCursor(crHandPoint);
  EXPECT_EQ(W->cursor().shape(), Qt::PointingHandCursor);
  H.Edit->SetEditorEnabled(true);
  EXPECT_EQ(W->cursor().shape(), Qt::PointingHandCursor);
  H.Edit->SetEditorEnabled(false);
  EXPECT_EQ(W->cursor().shape(), Qt::PointingHandCursor);
  H.Edit->SetCursor(crDefault);
  EXPECT_EQ(W->cursor().shape(), Qt::ArrowCursor);
  H.Edit->SetEditorEnabled(true);
  EXPECT_EQ(W->cursor().shape(), Qt::IBeamCursor);
}

// While a form is read, focus leaving the edit does not reformat the value
// half set; while the control is designed, keys do nothing at all.
TEST(DropDownTyping, LoadingAndDesigningLeaveTheValueAlone)
{
  {
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 100, 21);
    H.Edit->SetEditType(etFloat);
    H.Edit->SetPrecision(2);
    H.Edit->SelectAll();
    Press(QStringLiteral("{Back}"));
    H.Edit->IncludeState(csLoading);
    Other->SetFocus();
    PumpDropDown();
    H.Edit->ExcludeState(csLoading);
    EXPECT_EQ(H.Edit->GetText(), QString()) << "no 0.00 written while loading";
  }
  {
    TDropDownHost H;
    H.Edit->SetEditorEnabled(false);
    H.Edit->IncludeState(csDesigning);
    H.Key(Qt::Key_F4);
    PumpDropDown();
    EXPECT_FALSE(H.Edit->DroppedDown()) << "F4 opens nothing at design time";
    H.Edit->ExcludeState(csDesigning);
    H.Key(Qt::Key_F4);
    PumpDropDown();
    EXPECT_TRUE(H.Edit->DroppedDown());
  }
}

namespace {

// Counts the paint requests reaching a window and the windows inside it.
class TPaintCount : public QObject {
public:
  explicit TPaintCount(QWidget* W)
  {
    W->installEventFilter(this);
    for (QWidget* C : W->findChildren<QWidget*>())
      C->installEventFilter(this);
  }
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* E) override
  {
    if (E->type() == QEvent::Paint)
      ++Paints;
    return false;
  }
};

} // namespace

// Switching the edit to read-only and back repaints its drop-down button,
// which is a window of its own beside the edit.
TEST(DropDownTyping, ReadOnlySwitchRepaintsTheButton)
{
  TDropDownHost H;
  ASSERT_NE(H.Edit->Button(), nullptr);
  QWidget* ButtonWindow = H.Edit->Button()->WidgetOrNull();
  ASSERT_NE(ButtonWindow, nullptr);
  ASSERT_TRUE(ButtonWindow->isVisible());
  TPaintCount Count(ButtonWindow);
  for (const bool Value : {true, false}) {
    PumpDropDown();
    Count.Paints = 0;
    H.Edit->SetReadOnly(Value);
    PumpDropDown();
    EXPECT_GT(Count.Paints, 0) << "ReadOnly " << Value;
  }
}
