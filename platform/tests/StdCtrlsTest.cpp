// The standard controls over native widgets: keys handled by the control's
// handlers before the native widget, and the controls' own events; the
// panel's painting.
#include "platform/Canvas.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/MaskEdit.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

class StdCtrls : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  std::unique_ptr<TForm> Form;
};

void SendKey(QWidget* W, int Key, const QString& Text, Qt::KeyboardModifiers Mods = {})
{
  QKeyEvent Press(QEvent::KeyPress, Key, Mods, Text);
  QApplication::sendEvent(W, &Press);
  QKeyEvent Release(QEvent::KeyRelease, Key, Mods, Text);
  QApplication::sendEvent(W, &Release);
}

} // namespace

TEST_F(StdCtrls, EditKeysCanBeSwallowedOrChangedBeforeTheEditSeesThem)
{
  const struct {
    const char* Name;
    int Key;
    const char* Typed;
    bool SwallowKey;  // KeyDown sets Key to 0
    char16_t NewChar; // KeyPress sets Key to this (0xFFFF: leaves it)
    const char* WantText;
    int32_t WantCaret;
  } Cases[] = {
      {"arrow moves the caret", Qt::Key_Left, "", false, 0xFFFF, "abc", 2},
      {"swallowed arrow does not", Qt::Key_Left, "", true, 0xFFFF, "abc", 3},
      {"letter types", Qt::Key_X, "x", false, 0xFFFF, "abcx", 4},
      {"swallowed character types nothing", Qt::Key_X, "x", false, 0, "abc", 3},
      {"changed character types the new one", Qt::Key_X, "x", false, u'Y', "abcY", 4},
      {"a swallowed key still types its character", Qt::Key_X, "x", true, 0xFFFF, "abcx", 4},
      {"back deletes", Qt::Key_Backspace, "\b", false, 0xFFFF, "ab", 2},
      {"back with its character swallowed does not", Qt::Key_Backspace, "\b", false, 0, "abc", 3},
  };
  for (const auto& C : Cases) {
    auto* E = new TEdit(Form.get());
    E->SetParent(Form.get());
    E->SetText(QStringLiteral("abc"));
    E->SetSelStart(3);
    E->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
      if (C.SwallowKey)
        K = 0;
    };
    E->OnKeyPress = [&](TObject*, char16_t& K) {
      if (C.NewChar != 0xFFFF)
        K = C.NewChar;
    };
    SendKey(E->Handle(), C.Key, QString::fromLatin1(C.Typed));
    EXPECT_EQ(E->Text(), QString::fromLatin1(C.WantText)) << C.Name;
    EXPECT_EQ(E->SelStart(), C.WantCaret) << C.Name;
    delete E;
  }
}

TEST_F(StdCtrls, EditTextChangesAndSelection)
{
  TEdit E(nullptr);
  int Changes = 0;
  E.OnChange = [&](TObject*) { ++Changes; };
  // Without a widget.
  E.SetMaxLength(5);
  E.SetText(QStringLiteral("abcdefg"));
  EXPECT_EQ(E.Text(), QStringLiteral("abcde"));
  EXPECT_EQ(Changes, 1);
  E.SetSelStart(1);
  E.SetSelLength(2);
  EXPECT_EQ(E.SelText(), QStringLiteral("bc"));
  E.SetSelText(QStringLiteral("X"));
  EXPECT_EQ(E.Text(), QStringLiteral("aXde"));
  // The widget takes the text over without a change.
  Changes = 0;
  E.SetParent(Form.get());
  EXPECT_EQ(qobject_cast<QLineEdit*>(E.Handle())->text(), QStringLiteral("aXde"));
  EXPECT_EQ(Changes, 0);
  SendKey(E.Handle(), Qt::Key_Z, QStringLiteral("z"));
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(E.Modified());
  E.SetText(QStringLiteral("12"));
  EXPECT_EQ(Changes, 2);
  E.SelectAll();
  EXPECT_EQ(E.SelLength(), 2);
  // The text outlives the widget.
  E.SetParent(nullptr);
  EXPECT_EQ(E.Text(), QStringLiteral("12"));
}

// A text the program sets puts the caret at the start of the edit, as the
// platform's edit does on being given its text: already when the change is
// told (so nothing before the caret looks typed). A caret the change
// handler places stays.
TEST_F(StdCtrls, ATextSetByTheProgramPutsTheCaretAtTheStart)
{
  class TLinesEdit : public TEdit {
  public:
    using TEdit::TEdit;

  protected:
    bool MultiLine() const override { return true; }
  };
  for (const bool Lines : {false, true}) {
    SCOPED_TRACE(Lines ? "multi-line" : "single-line");
    std::unique_ptr<TEdit> E = Lines ? std::make_unique<TLinesEdit>(nullptr) : std::make_unique<TEdit>(nullptr);
    E->SetText(QStringLiteral("abc"));
    EXPECT_EQ(E->SelStart(), 0) << "without a widget";
    E->SetParent(Form.get());
    E->SetBounds(0, 0, 200, 80);
    EXPECT_EQ(E->SelStart(), 0) << "the widget takes the text over";
    int32_t CaretAtChange = -1;
    E->OnChange = [&](TObject*) { CaretAtChange = E->SelStart(); };
    E->SetSelStart(2);
    E->SetText(QStringLiteral("defg"));
    EXPECT_EQ(CaretAtChange, 0);
    EXPECT_EQ(E->SelStart(), 0);
    EXPECT_EQ(E->SelLength(), 0);
    E->OnChange = [&](TObject*) { E->SetSelStart(2); };
    E->SetText(QStringLiteral("hij"));
    EXPECT_EQ(E->SelStart(), 2) << "where the change handler put it";
    // Typing is no text set by the program: the caret follows what is typed.
    E->OnChange = nullptr;
    E->SetSelStart(3);
    SendKey(E->Handle(), Qt::Key_K, QStringLiteral("k"));
    EXPECT_EQ(E->Text(), QStringLiteral("hijk"));
    EXPECT_EQ(E->SelStart(), 4);
  }
}

// The focus that comes by Tab selects the whole text only where AutoSelect
// is on; with it off the caret stays where it was.
TEST_F(StdCtrls, TabbingIntoAnEditSelectsItsTextOnlyWithAutoSelect)
{
  for (const bool Auto : {true, false}) {
    TEdit First(nullptr);
    First.SetParent(Form.get());
    TEdit E(nullptr);
    E.SetParent(Form.get());
    E.SetText(QStringLiteral("1234"));
    E.SetAutoSelect(Auto);
    Form->Handle()->activateWindow();
    First.Handle()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    E.Handle()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(E.Handle()->hasFocus()) << Auto;
    EXPECT_EQ(E.SelLength(), Auto ? 4 : 0) << Auto;
  }
}

// A multi-line edit keeps CR LF line breaks in Text and counts each as two
// characters in the caret and the selection, as the platform's edit does.
TEST_F(StdCtrls, AMultiLineEditCountsALineBreakAsTwoCharacters)
{
  class TLinesEdit : public TEdit {
  public:
    using TEdit::TEdit;

  protected:
    bool MultiLine() const override { return true; }
  };
  TLinesEdit E(nullptr);
  E.SetParent(Form.get());
  E.SetBounds(0, 0, 200, 80);
  ASSERT_TRUE(E.HasMultiLineWidget());
  int Changes = 0;
  E.OnChange = [&](TObject*) { ++Changes; };
  E.SetText(QStringLiteral("ab\r\ncd\r\nef"));
  EXPECT_EQ(E.Text(), QStringLiteral("ab\r\ncd\r\nef"));
  EXPECT_EQ(Changes, 1);
  // Caret after "c": a, b, CR, LF, c.
  E.SetSelStart(5);
  EXPECT_EQ(E.SelStart(), 5);
  EXPECT_EQ(E.LineFromChar(E.SelStart()), 1);
  E.SetSelLength(4); // "d", CR, LF, "e"
  EXPECT_EQ(E.SelText(), QStringLiteral("d\r\ne"));
  EXPECT_EQ(E.SelLength(), 4);
  E.SetSelText(QStringLiteral("X\r\nY"));
  EXPECT_EQ(E.Text(), QStringLiteral("ab\r\ncX\r\nYf"));
  EXPECT_EQ(E.SelStart(), 9); // after the inserted text
  EXPECT_EQ(E.LineFromChar(0), 0);
  EXPECT_EQ(E.LineFromChar(static_cast<int32_t>(E.Text().size())), 2);
  E.SelectAll();
  EXPECT_EQ(E.SelLength(), E.Text().size());
  // A position between CR and LF counts as after the break.
  E.SetSelStart(3);
  EXPECT_EQ(E.SelStart(), 4);
  // The text outlives the widget.
  E.SetParent(nullptr);
  EXPECT_EQ(E.Text(), QStringLiteral("ab\r\ncX\r\nYf"));
}

// A password edit shows each character as the one it is given, whether that
// is set before or after the edit is on the screen, and shows the text
// again when the character is taken away.
TEST_F(StdCtrls, APasswordShowsTheGivenCharacter)
{
  TEdit E(nullptr);
  E.SetPasswordChar(u'#');
  E.SetParent(Form.get());
  E.SetText(QStringLiteral("abc"));
  auto* W = qobject_cast<QLineEdit*>(E.Handle());
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->displayText(), QStringLiteral("###"));
  E.SetPasswordChar(u'x');
  EXPECT_EQ(W->displayText(), QStringLiteral("xxx"));
  E.SetPasswordChar(0);
  EXPECT_EQ(W->displayText(), QStringLiteral("abc"));
  EXPECT_EQ(E.Text(), QStringLiteral("abc"));
}

TEST_F(StdCtrls, ComboBoxUserChoicesFireEventsCodeDoesNot)
{
  auto* C = new TComboBox(Form.get());
  C->SetParent(Form.get());
  C->SetStyle(csDropDownList);
  TStringList Marker;
  C->Items()->Add(QStringLiteral("COM1"));
  C->Items()->AddObject(QStringLiteral("COM3"), &Marker);
  auto* Box = qobject_cast<QComboBox*>(C->Handle());
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->count(), 2);
  TLog Log;
  C->OnClick = [&](TObject*) { Log.push_back("click"); };
  C->OnSelect = [&](TObject*) { Log.push_back("select " + std::to_string(C->ItemIndex())); };
  C->OnChange = [&](TObject*) { Log.push_back("change"); };
  C->SetItemIndex(0);
  EXPECT_EQ(C->Text(), QStringLiteral("COM1"));
  EXPECT_TRUE(Log.empty());
  // Down chooses the next item as the user.
  SendKey(Box, Qt::Key_Down, QString());
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(C->Items()->Objects(C->ItemIndex()), &Marker);
  EXPECT_EQ(Log, (TLog{"click", "select 1"}));
  // A swallowed Down chooses nothing.
  C->OnKeyDown = [](TObject*, uint16_t& K, TShiftState) { K = 0; };
  SendKey(Box, Qt::Key_Up, QString());
  EXPECT_EQ(C->ItemIndex(), 1);
  // Items changed keep the selection when it still exists.
  C->Items()->Add(QStringLiteral("COM9"));
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(Box->count(), 3);
  C->Items()->Delete(2);
  C->Items()->Delete(1);
  EXPECT_EQ(C->ItemIndex(), -1);
  C->SetText(QStringLiteral("COM1"));
  EXPECT_EQ(C->ItemIndex(), 0);
  C->SetItemIndex(7);
  EXPECT_EQ(C->ItemIndex(), -1);
}

// A box made a list box and focused at once keeps the focus once the events
// waiting have run, and so sees no exit, also when it was editable before.
TEST_F(StdCtrls, AComboBoxMadeAListBoxKeepsTheFocusGivenIt)
{
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  auto* C = new TComboBox(Form.get());
  C->SetParent(Form.get());
  C->Items()->Add(QStringLiteral("m"));
  int Exits = 0;
  C->OnExit = [&](TObject*) { ++Exits; };
  for (const TComboBoxStyle Style : {csDropDownList, csDropDown, csDropDownList}) {
    C->SetStyle(Style);
    C->SetFocus();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(C->Focused()) << Style;
  }
  EXPECT_EQ(Exits, 0);
}

TEST_F(StdCtrls, EditableComboBoxTyping)
{
  auto* C = new TComboBox(Form.get());
  C->SetParent(Form.get());
  C->Items()->Add(QStringLiteral("4800"));
  C->Items()->Add(QStringLiteral("9600"));
  C->SetText(QStringLiteral("96"));
  int Changes = 0;
  std::vector<uint16_t> Keys;
  C->OnChange = [&](TObject*) { ++Changes; };
  C->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) { Keys.push_back(K); };
  auto* Box = qobject_cast<QComboBox*>(C->Handle());
  EXPECT_EQ(Box->currentText(), QStringLiteral("96"));
  Box->lineEdit()->setCursorPosition(2);
  SendKey(Box->lineEdit(), Qt::Key_0, QStringLiteral("0"));
  EXPECT_EQ(C->Text(), QStringLiteral("960"));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Keys, (std::vector<uint16_t>{VK_0}));
}

TEST_F(StdCtrls, CheckBoxClickFollowsEveryChange)
{
  auto* B = new TCheckBox(Form.get());
  B->SetParent(Form.get());
  B->SetCaption(QStringLiteral("Fitted"));
  TLog Log;
  B->OnClick = [&](TObject*) { Log.push_back(B->Checked() ? "checked" : "unchecked"); };
  B->SetChecked(true);
  B->SetChecked(true); // unchanged: nothing
  QTest::mouseClick(B->Handle(), Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_FALSE(B->Checked());
  B->SetAllowGrayed(true);
  QTest::mouseClick(B->Handle(), Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_EQ(B->State(), cbGrayed);
  EXPECT_EQ(Log, (TLog{"checked", "unchecked", "unchecked"}));
}

TEST_F(StdCtrls, ButtonClicks)
{
  auto* B = new TButton(Form.get());
  B->SetParent(Form.get());
  B->SetModalResult(mrYes);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  QTest::mouseClick(B->Handle(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Form->ModalResult(), mrYes);
  B->SetFocus();
  SendKey(B->Handle(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(Clicks, 2);
  B->SetEnabled(false);
  QTest::mouseClick(B->Handle(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(Clicks, 2);
}

TEST_F(StdCtrls, LabelSizesToItsText)
{
  auto* L = new TLabel(Form.get());
  L->SetParent(Form.get());
  L->SetBounds(100, 10, 10, 10);
  L->SetCaption(QStringLiteral("&Port"));
  EXPECT_EQ(qobject_cast<QLabel*>(L->Handle())->text(), QStringLiteral("Port"));
  const int32_t Short = L->Width();
  EXPECT_GT(Short, 10);
  EXPECT_GT(L->Height(), 5);
  L->SetCaption(QStringLiteral("&Port of the instrument"));
  EXPECT_GT(L->Width(), Short);
  // Right-aligned: the right edge stays.
  L->SetAlignment(taRightJustify);
  const int32_t Right = L->Left() + L->Width();
  L->SetCaption(QStringLiteral("P"));
  EXPECT_EQ(L->Left() + L->Width(), Right);
  L->SetCaption(QStringLiteral("a && b"));
  EXPECT_EQ(qobject_cast<QLabel*>(L->Handle())->text(), QStringLiteral("a & b"));
  L->SetAutoSize(false);
  L->SetWidth(3);
  L->SetCaption(QStringLiteral("longer text"));
  EXPECT_EQ(L->Width(), 3);
}

// A label linked to a control leaves its accelerator marks to Qt, which
// underlines the letter instead of drawing a '&': the label is as wide as
// the text shown, after a caption or font change as before it.
TEST_F(StdCtrls, ALinkedLabelSizesToTheTextItShows)
{
  struct TCase {
    const char* Caption;
    bool ShowAccelChar;
    const char* Shown;
  };
  const TCase Cases[] = {{"&Number:", true, "Number:"}, {"a && &b", true, "a & b"}, {"&Number:", false, "&Number:"}};
  auto* Target = new TEdit(Form.get());
  Target->SetParent(Form.get());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Caption);
    auto* L = new TLabel(Form.get());
    L->SetParent(Form.get());
    L->SetShowAccelChar(C.ShowAccelChar);
    L->SetFocusControl(Target);
    L->SetCaption(QString::fromLatin1(C.Caption));
    L->Font()->SetSize(14);
    const int32_t Wanted = QFontMetrics(ToQFont(*L->Font()))
                               .boundingRect(QRect(0, 0, 100000, 100000), 0, QString::fromLatin1(C.Shown))
                               .width();
    EXPECT_EQ(L->Width(), Wanted);
  }
}

TEST_F(StdCtrls, PanelPaintsItsBevelsAndCaption)
{
  auto* P = new TPanel(Form.get());
  P->SetParent(Form.get());
  P->SetBounds(0, 0, 60, 30);
  P->SetCaption(QStringLiteral("W"));
  P->Font()->SetColor(clRed);
  const QImage I = P->Handle()->grab().toImage();
  const auto At = [&](int X, int Y) { return FromQColor(I.pixelColor(X, Y)); };
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(59, 29), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(5, 5), ColorToRGB(clBtnFace));
  bool Red = false;
  for (int Y = 5; Y < 25; ++Y)
    for (int X = 20; X < 40; ++X)
      Red = Red || At(X, Y) == clRed;
  EXPECT_TRUE(Red);
  // Lowered: the light edge goes to the bottom.
  P->SetBevelOuter(bvLowered);
  const QImage L = P->Handle()->grab().toImage();
  EXPECT_EQ(FromQColor(L.pixelColor(0, 0)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(FromQColor(L.pixelColor(59, 29)), ColorToRGB(clBtnHighlight));
}

// A disabled control takes no clicks, and shows it: its text is drawn in
// the platform's greyed colour, not in its font's colour.
TEST_F(StdCtrls, DisabledControlsShowTheirTextGreyedWhateverTheFontColour)
{
  const auto Make = [&](auto* C) {
    C->SetParent(Form.get());
    C->SetBounds(10, 10, 120, 30);
    C->Font()->SetColor(clRed);
    C->Font()->SetStyle(FontStyleBit(fsBold));
    return C;
  };
  TControl* Controls[] = {
      Make(new TButton(Form.get())),
      Make(new TLabel(Form.get())),
      Make(new TCheckBox(Form.get())),
      Make(new TEdit(Form.get())),
  };
  const auto RedPixels = [](TControl* C) {
    const QImage I = C->Handle()->grab().toImage();
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X) {
        const QColor P = I.pixelColor(X, Y);
        N += P.red() > 180 && P.green() < 90 && P.blue() < 90;
      }
    return N;
  };
  for (TControl* C : Controls) {
    SCOPED_TRACE(C->ClassName().toStdString());
    C->SetText(QStringLiteral("WWWW"));
    EXPECT_GT(RedPixels(C), 10) << "enabled: the font's colour";
    C->SetEnabled(false);
    EXPECT_EQ(RedPixels(C), 0) << "disabled: greyed";
    C->SetEnabled(true);
    EXPECT_GT(RedPixels(C), 10) << "enabled again";
  }
}

// The letter case of an edit reaches everything it takes: typed
// characters, text inserted as a paste does, text set by code, and the
// text that stands when the case is set.
TEST_F(StdCtrls, EditCharCaseTurnsEveryTextItTakes)
{
  const struct {
    TEditCharCase Case;
    const char* Set;
    const char* Typed;
    const char* Pasted;
    const char* Turned; // "Mixed" once the case is set on it
  } Cases[] = {
      {ecNormal, "aB", "aBx", "aBxcD", "Mixed"},
      {ecUpperCase, "AB", "ABX", "ABXCD", "MIXED"},
      {ecLowerCase, "ab", "abx", "abxcd", "mixed"},
  };
  for (const bool Masked : {false, true}) {
    for (const auto& C : Cases) {
      SCOPED_TRACE(std::string(Masked ? "masked " : "plain ") + C.Set);
      std::unique_ptr<TCustomEdit> E(Masked ? static_cast<TCustomEdit*>(new TCustomMaskEdit(nullptr))
                                            : new TEdit(nullptr));
      E->SetParent(Form.get());
      E->SetText(QStringLiteral("Mixed"));
      E->SetCharCase(C.Case);
      EXPECT_EQ(E->Text(), QString::fromLatin1(C.Turned));
      E->SetText(QStringLiteral("aB"));
      EXPECT_EQ(E->Text(), QString::fromLatin1(C.Set));
      E->SetSelStart(2);
      SendKey(E->Handle(), Qt::Key_X, QStringLiteral("x"));
      EXPECT_EQ(E->Text(), QString::fromLatin1(C.Typed));
      qobject_cast<QLineEdit*>(E->Handle())->insert(QStringLiteral("cD"));
      EXPECT_EQ(E->Text(), QString::fromLatin1(C.Pasted));
    }
  }
}

// The text stands left, right or centred across the edit; the masked edit
// keeps its text at the top, the plain one in the middle of its height.
TEST_F(StdCtrls, EditAlignmentPlacesTheTextAcross)
{
  const struct {
    TAlignment Alignment;
    Qt::Alignment Across;
  } Cases[] = {{taLeftJustify, Qt::AlignLeft}, {taRightJustify, Qt::AlignRight}, {taCenter, Qt::AlignHCenter}};
  for (const auto& C : Cases) {
    TEdit Plain(nullptr);
    TCustomMaskEdit Masked(nullptr);
    // One set before the widget is made, one after.
    Plain.SetAlignment(C.Alignment);
    Plain.SetParent(Form.get());
    Masked.SetParent(Form.get());
    Masked.SetAlignment(C.Alignment);
    EXPECT_EQ(qobject_cast<QLineEdit*>(Plain.Handle())->alignment(), C.Across | Qt::AlignVCenter) << C.Alignment;
    EXPECT_EQ(qobject_cast<QLineEdit*>(Masked.Handle())->alignment(), C.Across | Qt::AlignTop) << C.Alignment;
  }
}

// With the input method disabled no composition reaches the edit, also
// after a read-only switch, which makes the edit choose anew; another mode
// gives the edit its own choice back.
TEST_F(StdCtrls, DisabledInputMethodStaysOffTheEdit)
{
  TEdit E(nullptr);
  E.SetImeMode(imDisable);
  E.SetParent(Form.get());
  QWidget* W = E.Handle();
  EXPECT_FALSE(W->testAttribute(Qt::WA_InputMethodEnabled));
  E.SetReadOnly(true);
  E.SetReadOnly(false);
  EXPECT_FALSE(W->testAttribute(Qt::WA_InputMethodEnabled));
  E.SetImeMode(imDontCare);
  EXPECT_TRUE(W->testAttribute(Qt::WA_InputMethodEnabled));
  E.SetImeName(QStringLiteral("Some input method"));
  EXPECT_EQ(E.ImeName(), QStringLiteral("Some input method"));
}

// Ctl3D passes from parent to child while the child's ParentCtl3D is on;
// a child's own setting ends that, and turning ParentCtl3D on again takes
// the parent's once more. The masked edit's frame follows: two pixels
// sunken, one flat, and its text moves with it.
TEST_F(StdCtrls, Ctl3DPassesDownAndShapesTheEditFrame)
{
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  auto* Edit = new TCustomMaskEdit(Form.get());
  Edit->SetParent(Panel);
  auto* Own = new TEdit(Form.get());
  Own->SetParent(Panel);
  Own->SetCtl3D(true);
  EXPECT_TRUE(Edit->Ctl3D());
  EXPECT_TRUE(Edit->ParentCtl3D());
  EXPECT_FALSE(Own->ParentCtl3D());
  EXPECT_EQ(Edit->FrameWidth(), 2);
  auto* Line = qobject_cast<QLineEdit*>(Edit->Handle());
  const int SunkenMargin = Line->textMargins().left();

  Panel->SetCtl3D(false);
  EXPECT_FALSE(Edit->Ctl3D());
  EXPECT_TRUE(Own->Ctl3D()) << "a control's own setting stands";
  EXPECT_EQ(Edit->FrameWidth(), 1);
  EXPECT_EQ(Line->textMargins().left(), SunkenMargin - 1);

  Own->SetParentCtl3D(true);
  EXPECT_FALSE(Own->Ctl3D());
  Edit->SetCtl3D(true);
  EXPECT_FALSE(Edit->ParentCtl3D());
  Panel->SetCtl3D(true);
  Panel->SetCtl3D(false);
  EXPECT_TRUE(Edit->Ctl3D());
  // Moved under a parent of another look, a following child takes it.
  auto* Other = new TPanel(Form.get());
  Other->SetParent(Form.get());
  Own->SetParent(Other);
  EXPECT_TRUE(Own->Ctl3D());
}

// An edit's bevel takes its room inside the frame, BevelWidth for each cut
// that is not bvNone, on the edges BevelEdges names only; a lowered cut is
// shaded dark at the top left and light at the bottom right, a raised one
// the other way round.
TEST_F(StdCtrls, EditBevelTakesItsRoomAndIsDrawn)
{
  const struct {
    const char* Name;
    TBevelKind Kind;
    TBevelCut Outer, Inner;
    int32_t Width;
    TBevelEdges Edges;
    TRect Insets; // left, top, right, bottom inside the 2-pixel border
  } Cases[] = {
      {"no bevel", bkNone, bvLowered, bvRaised, 1, AllBevelEdges, {2, 2, 2, 2}},
      {"two cuts", bkTile, bvLowered, bvRaised, 1, AllBevelEdges, {4, 4, 4, 4}},
      {"two wide cuts", bkTile, bvLowered, bvRaised, 3, AllBevelEdges, {8, 8, 8, 8}},
      {"outer cut only", bkSoft, bvLowered, bvNone, 2, AllBevelEdges, {4, 4, 4, 4}},
      {"left and bottom",
       bkFlat,
       bvLowered,
       bvRaised,
       1,
       static_cast<TBevelEdges>(BevelEdgeBit(beLeft) | BevelEdgeBit(beBottom)),
       {4, 2, 2, 4}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Edit = new TCustomMaskEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 120, 30);
    Edit->SetBevelKind(C.Kind);
    Edit->SetBevelOuter(C.Outer);
    Edit->SetBevelInner(C.Inner);
    Edit->SetBevelWidth(C.Width);
    Edit->SetBevelEdges(C.Edges);
    EXPECT_EQ(Edit->FrameInsets(), C.Insets);
    // The text keeps one pixel more from the client area's left and top.
    auto* Line = qobject_cast<QLineEdit*>(Edit->Handle());
    EXPECT_EQ(Line->textMargins().left(), C.Insets.Left + 1);
    EXPECT_EQ(Line->textMargins().top(), C.Insets.Top + 1);
    delete Edit;
  }

  // The shades of a tiled lowered-outside, raised-inside bevel, inside the
  // sunken border's two pixels.
  auto* Edit = new TCustomMaskEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetBounds(10, 10, 120, 30);
  Edit->SetBevelKind(bkTile);
  QApplication::processEvents();
  const QImage I = Edit->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto At = [&](int X, int Y) { return I.pixel(X, Y) & 0xFFFFFF; };
  const auto Rgb = [](TColor C) { return ToQColor(C).rgb() & 0xFFFFFF; };
  EXPECT_EQ(At(2, 15), Rgb(clBtnShadow)) << "outer lowered cut, left";
  EXPECT_EQ(At(60, 2), Rgb(clBtnShadow)) << "outer lowered cut, top";
  EXPECT_EQ(At(117, 15), Rgb(clBtnHighlight)) << "outer lowered cut, right";
  EXPECT_EQ(At(60, 27), Rgb(clBtnHighlight)) << "outer lowered cut, bottom";
  EXPECT_EQ(At(3, 15), Rgb(clBtnHighlight)) << "inner raised cut, left";
  EXPECT_EQ(At(116, 15), Rgb(clBtnShadow)) << "inner raised cut, right";
  delete Edit;
}
