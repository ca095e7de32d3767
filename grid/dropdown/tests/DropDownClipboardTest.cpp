// Cut, copy and paste on the drop-down edit: what each edit type lets in,
// the events that may refuse them, and caret and selection afterwards.
#include "DropDownHost.h"

#include "platform/Clipbrd.h"
#include "platform/StdCtrls.h"

#include <functional>
#include <string>

namespace {

// Key is called without a host object, so the same helper serves the closed edit, the open window
// and a control hosted in it.
void CtrlKey(Qt::Key K) { TDropDownHost::Key(K, Qt::ControlModifier); }

} // namespace

TEST(DropDownClipboard, PastePerEditType)
{
  // Setup runs on a fresh edit before Start is set; null leaves the default edit type. Clip is
  // pasted over the selection, and Window is the whole text expected afterwards, affixes included.
  struct Case {
    const char* Name;
    std::function<void(TRurDropDown*)> Setup;
    const char* Start;
    int32_t SelStart, SelLength; // in the window text
    const char* Clip;
    const char* Window;
    // SelAfter counts from CaretAfter, which is the start of the selection. Pasting "XY" at 1 in
    // "abc" with nothing selected leaves the caret behind it, at 1 + 2 = 3; over the selected "b"
    // it stays at 1 with 2 characters selected.
    int32_t CaretAfter, SelAfter;
  };
  // A refused paste is accepted or dropped whole, and its length still moves the caret: "-1" at 0
  // in "45" gives 0 + 2 = 2, while "12a" at 2 would give 5 and is held at 2, the end of the text.
  const Case Cases[] = {
      {"string inserts at the caret", nullptr, "abc", 1, 0, "XY", "aXYbc", 3, 0},
      {"string replaces the selection and selects the paste", nullptr, "abc", 1, 1, "XY", "aXYc", 1, 2},
      {"numeric refuses letters", [](TRurDropDown* E) { E->SetEditType(etNumeric); }, "45", 2, 0, "12a", "45", 2, 0},
      {"numeric unsigned refuses a sign", [](TRurDropDown* E) { E->SetEditType(etNumeric); }, "45", 0, 0, "-1", "45", 2,
       0},
      {"numeric takes digits", [](TRurDropDown* E) { E->SetEditType(etNumeric); }, "45", 2, 0, "67", "4567", 4, 0},
      {"float without precision refuses a separator",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(0);
       },
       "4", 1, 0, ".5", "4", 1, 0},
      {"float formats the paste",
       [](TRurDropDown* E) {
         // The selection afterwards covers the three characters pasted, "2.5", not the four of the
         // formatted "2.50".
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.00", 0, 4, "2.5", "2.50", 0, 3},
      {"hex never changes", [](TRurDropDown* E) { E->SetEditType(etHex); }, "A", 1, 0, "B", "A", 1, 0},
      {"range never changes", [](TRurDropDown* E) { E->SetEditType(etRange); }, "1", 1, 0, "-5", "1", 1, 0},
      {"upper case converts", [](TRurDropDown* E) { E->SetEditType(etUppercase); }, "A", 1, 0, "bc", "ABC", 3, 0},
      // The locale's case mapping takes one letter to one (UnicodeData.txt:
      // U+00DF has no simple upper case, U+0130 lower-cases to "i").
      {"upper case keeps the length", [](TRurDropDown* E) { E->SetEditType(etUppercase); }, "", 0, 0, "straße",
       "STRAßE", 6, 0},
      {"lower case keeps the length", [](TRurDropDown* E) { E->SetEditType(etLowerCase); }, "", 0, 0, "İX", "ix", 2, 0},
      {"mixed case capitalises", [](TRurDropDown* E) { E->SetEditType(etMixedCase); }, "", 0, 0, "ann lee", "Ann Lee",
       7, 0},
      {"alphanumeric refuses signs", [](TRurDropDown* E) { E->SetEditType(etAlphaNumeric); }, "a", 1, 0, "b-c", "a", 1,
       0},
      {"valid chars refuses others",
       [](TRurDropDown* E) {
         // One character outside the set refuses the whole paste: the "b" of "bc" is allowed, yet
         // it does not go in either.
         E->SetEditType(etValidChars);
         E->SetValidChars(QStringLiteral("ab"));
       },
       "a", 1, 0, "bc", "a", 1, 0},
      {"the value between the affixes",
       [](TRurDropDown* E) {
         // The window shows "<b>", so position 2 lies between the value and the suffix. The pasted
         // "c" lands there and the caret stops at 3, still before the suffix.
         E->SetPrefix(QStringLiteral("<"));
         E->SetSuffix(QStringLiteral(">"));
       },
       "b", 2, 0, "c", "<bc>", 3, 0},
      {"max length refuses a long paste", [](TRurDropDown* E) { E->SetMaxLength(4); }, "abc", 3, 0, "de", "abc", 3, 0},
      // A money value longer than three characters is selected whole.
      {"money selects the grouped paste",
       [](TRurDropDown* E) {
         E->SetEditType(etMoney);
         E->SetPrecision(2);
       },
       "1.00", 0, 4, "1234", "1,234.00", 0, 8},
      {"unsigned float refuses a sign",
       [](TRurDropDown* E) {
         // The text is refused but the selection is not left alone: it shrinks from 4 characters
         // to 2, the length of "-2".
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.00", 0, 4, "-2", "1.00", 0, 2},
      {"float refuses a word",
       [](TRurDropDown* E) {
         E->SetEditType(etFloat);
         E->SetPrecision(2);
       },
       "1.00", 4, 0, "x", "1.00", 4, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    // A refused paste still moves the caret as an accepted one would, held
    // inside the text.
    if (C.Setup)
      C.Setup(H.Edit);
    // The text follows Setup so that it already has its affixes when the selection, counted in
    // window text, is set.
    H.Edit->SetText(QString::fromUtf8(C.Start));
    // SetSelection takes a start and an end, so the length is added to the start.
    H.Edit->SetSelection(C.SelStart, C.SelStart + C.SelLength);
    SetClipboardAsText(QString::fromUtf8(C.Clip));
    // No case has an empty Clip, so an empty Offered means the event was not raised. The handler
    // leaves the bool as it came, which lets the edit type alone decide.
    String Offered;
    H.Edit->OnClipboardPaste = [&](TObject*, const String& Value, bool&) { Offered = Value; };
    CtrlKey(Qt::Key_V);
    EXPECT_EQ(H.Edit->WindowText().toStdString(), C.Window);
    EXPECT_EQ(H.Edit->SelStart(), C.CaretAfter);
    EXPECT_EQ(H.Edit->SelLength(), C.SelAfter);
    EXPECT_FALSE(Offered.isEmpty()) << "the event hears of every paste the edit tries";
  }
}

TEST(DropDownClipboard, EventsMayRefuse)
{
  TDropDownHost H;
  H.Edit->SetPrefix(QStringLiteral("#"));
  H.Edit->SetText(QStringLiteral("depth"));
  H.Edit->SetSelection(1, 3); // "de"
  SetClipboardAsText(QStringLiteral("before"));
  // The three handlers capture this by reference, so changing it later switches all of them from
  // refusing to allowing.
  bool Allow = false;
  std::vector<std::string> Heard;
  H.Edit->OnClipboardCopy = [&](TObject*, const String& V, bool& A) {
    Heard.push_back("copy " + V.toStdString());
    A = Allow;
  };
  H.Edit->OnClipboardCut = [&](TObject*, const String& V, bool& A) {
    Heard.push_back("cut " + V.toStdString());
    A = Allow;
  };
  // The paste event gets the value as it would become, not the clipboard text: "before" over the
  // "de" of "depth" is heard as "beforepth", without the prefix.
  H.Edit->OnClipboardPaste = [&](TObject*, const String& V, bool& A) {
    Heard.push_back("paste " + V.toStdString());
    A = Allow;
  };
  // With all three refused, the selection must survive each key, since the next one and the later
  // copy still act on "de".
  CtrlKey(Qt::Key_C);
  CtrlKey(Qt::Key_X);
  CtrlKey(Qt::Key_V);
  EXPECT_EQ(ClipboardAsText(), QStringLiteral("before"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("depth"));
  Allow = true;
  CtrlKey(Qt::Key_C);
  EXPECT_EQ(ClipboardAsText(), QStringLiteral("de"));
  // A cut raises its own event only, not the copy's.
  CtrlKey(Qt::Key_X);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("pth"));
  const std::vector<std::string> Expected{"copy de", "cut de", "paste beforepth", "copy de", "cut de"};
  EXPECT_EQ(Heard, Expected);
}

TEST(DropDownClipboard, ReadOnlyAndListEditsKeepTheirText)
{
  struct Case {
    const char* Name;
    bool ReadOnly, Editable;
  };
  // Each flag is tried with the other at its permissive setting, so either one alone must keep the
  // text.
  for (const Case& C : {Case{"read only", true, true}, Case{"not editable", false, false}}) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetText(QStringLiteral("kept"));
    H.Edit->SetReadOnly(C.ReadOnly);
    H.Edit->SetEditorEnabled(C.Editable);
    H.Edit->SelectAll();
    SetClipboardAsText(QStringLiteral("other"));
    CtrlKey(Qt::Key_X);
    CtrlKey(Qt::Key_V);
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("kept"));
  }
}

// The characters typed while the window is open (in the window itself or in
// a control it hosts) reach the edit with Ctrl as it is held: Ctrl+V pastes
// into a number edit as it does in the closed edit, Ctrl+C copies without
// marking the value changed, Ctrl+Return types nothing.
TEST(DropDownClipboard, CtrlKeysTypedInTheOpenWindowKeepCtrl)
{
  struct Case {
    const char* Name;
    std::function<void(TRurDropDown*)> Setup;
    const char* Start;
    int32_t SelStart, SelLength; // in the window text
    Qt::Key Key;
    const char* Clip;
    const char* Window;
    bool Modified;
    const char* ClipAfter;
  };
  // Builds a Setup for the given type. T is captured by value because the returned function runs
  // after this call has ended.
  const auto Float = [](TDropDownEditType T) {
    return [T](TRurDropDown* E) {
      E->SetEditType(T);
      E->SetPrecision(2);
    };
  };
  const Case Cases[] = {
      {"numeric pastes digits", [](TRurDropDown* E) { E->SetEditType(etNumeric); }, "45", 2, 0, Qt::Key_V, "67", "4567",
       true, "67"},
      {"float formats the paste", Float(etFloat), "1.00", 0, 4, Qt::Key_V, "2.5", "2.50", true, "2.5"},
      {"money groups the paste", Float(etMoney), "1.00", 0, 4, Qt::Key_V, "1234", "1,234.00", true, "1234"},
      {"string copies unchanged", nullptr, "ab", 0, 2, Qt::Key_C, "other", "ab", false, "ab"},
      {"string takes no Ctrl+Return", nullptr, "ab", 2, 0, Qt::Key_Return, "other", "ab", false, "other"},
  };
  // Every case runs twice, with the window empty and with an edit control hosted in it; the
  // expected results are the same.
  for (const bool Hosted : {false, true}) {
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (Hosted ? " (hosted control)" : " (window)"));
      TDropDownHost H;
      if (C.Setup)
        C.Setup(H.Edit);
      TEdit* Control = nullptr;
      if (Hosted) {
        // The edit owns the control, so nothing here deletes it. It is handed over before F4
        // because the drop-down places it in the window.
        Control = new TEdit(H.Edit);
        Control->SetBounds(0, 0, 150, 60);
        H.Edit->SetControl(Control);
      }
      // Text and selection are set while the window is closed, so the expected results also need
      // the selection to outlast the opening.
      H.Edit->SetText(QString::fromUtf8(C.Start));
      H.Edit->SetSelection(C.SelStart, C.SelStart + C.SelLength);
      SetClipboardAsText(QString::fromUtf8(C.Clip));
      H.Key(Qt::Key_F4);
      ASSERT_TRUE(H.Open());
      if (Control) {
        // Focus may arrive only once events are processed, so the test waits for it; a key sent
        // earlier could miss the hosted control.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Control->Focused(); }));
      }
      // Without this check the case could pass through the closed edit's own key handling and
      // prove nothing about the window.
      ASSERT_NE(TDropDownHost::KeyTarget(), H.EditWidget()) << "the keys go to the window";
      CtrlKey(C.Key);
      EXPECT_EQ(H.Edit->WindowText().toStdString(), C.Window);
      // False for the copy and Ctrl+Return also requires that setting the text and opening the
      // window leave the value unmodified.
      EXPECT_EQ(H.Edit->GetModified(), C.Modified);
      EXPECT_EQ(ClipboardAsText().toStdString(), C.ClipAfter);
    }
  }
}
