// The calculator drop-down: its arithmetic from key clicks, from keys
// typed into the open calculator and from operators typed into the closed
// edit; the keypad's layout, clicks and looks.
#include "PickerHost.h"

#include "grid/dropdown/CustomButtonPanel.h"
#include "grid/dropdown/RurCalculatorDropdown.h"

#include "platform/Canvas.h"
#include "platform/VirtualKeys.h"
#include "rtl/Exceptions.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace {

int32_t KeyIndex(const TCustomButtonPanel* P, const QString& Caption)
{
  for (int32_t I = 0; I < P->Buttons()->Count(); ++I)
    if (P->Buttons()->Items(I)->Caption() == Caption)
      return I;
  ADD_FAILURE() << "no key " << Caption.toStdString();
  return -1;
}

// Clicks the keys named by the blank-separated captions; a number of
// several digits is clicked digit by digit.
void ClickKeys(TRurCalculatorDropdown* C, const QString& Keys)
{
  TCustomButtonPanel* P = C->ButtonPanel();
  for (const QString& K : Keys.split(u' ', Qt::SkipEmptyParts)) {
    const bool Digits = std::all_of(K.begin(), K.end(), [](QChar Ch) { return Ch.isDigit(); });
    if (Digits && K.size() > 1) {
      for (QChar Ch : K)
        C->OnRurButtonClick(P, KeyIndex(P, QString(Ch)));
    } else {
      C->OnRurButtonClick(P, KeyIndex(P, K));
    }
  }
}

constexpr double NoCheck = 1e300;

struct TCalcCase {
  const char* Name;
  const char* Keys;
  const char* Display; // exact text, or nullptr to compare the value
  double Value;
  double Accumulator = NoCheck;
  double Memory = NoCheck;
};

void CheckCalc(TRurCalculatorDropdown* C, const TCalcCase& Case)
{
  if (Case.Display) {
    EXPECT_EQ(C->GetText(), QString::fromLatin1(Case.Display));
  } else {
    EXPECT_DOUBLE_EQ(C->GetValue(), Case.Value) << C->GetText().toStdString();
  }
  if (Case.Accumulator != NoCheck) {
    EXPECT_DOUBLE_EQ(static_cast<double>(C->Accumulator()), Case.Accumulator);
  }
  if (Case.Memory != NoCheck) {
    EXPECT_DOUBLE_EQ(static_cast<double>(C->Memory()), Case.Memory);
  }
}

} // namespace

TEST(CalculatorDropdown, KeyClicks)
{
  const TCalcCase Cases[] = {
      {"operators finish the pending one first", "2 + 3 + 4 =", "9.00", 0, 9},
      {"chained operators in the order typed", "2 * 3 - 1 =", nullptr, 5, 5},
      {"divide then multiply", "8 / 2 * 3 =", nullptr, 12, 12},
      {"decimal entry", "1 . 2 5", nullptr, 1.25},
      {"decimal point on a new number", "3 + . 5 =", nullptr, 3.5},
      {"CE clears the decimal entry", "1 . 5 CE 7", nullptr, 7, 0},
      {"a digit extends a negative number", "5 +/- 3", nullptr, -53},
      {"sign toggles back", "5 +/- +/-", nullptr, 5},
      {"square root", "9 sqrt", nullptr, 3},
      {"root of a negative number", "4 +/- sqrt", "Error", 0},
      {"reciprocal", "4 1/x", nullptr, 0.25},
      {"reciprocal of zero", "0 1/x", "Error", 0},
      {"division by zero", "5 / 0 =", "Error", 0, 0},
      {"a digit after Error starts again", "0 1/x 6", nullptr, 6},
      {"C after Error", "5 / 0 = C", "0.00", 0, 0},
      {"percent of the accumulator", "200 + 10 %", "20.00", 20, 200},
      {"percent, then equals", "200 + 10 % =", nullptr, 220, 220},
      {"memory store and recall", "7 MS C MR", nullptr, 7, NoCheck, 7},
      {"memory add", "7 MS C 3 M+ MR", nullptr, 10, NoCheck, 10},
      {"memory clear", "7 MS MC MR", nullptr, 0, NoCheck, 0},
      {"back removes the last digit", "123 Back", nullptr, 12},
      {"back does nothing while an operation waits", "5 + 3 Back", nullptr, 3},
      {"equals without operation keeps the display", "42 =", nullptr, 42, 42},
  };
  for (const TCalcCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPickerHost<TRurCalculatorDropdown> H;
    ClickKeys(H.Edit, QString::fromLatin1(Case.Keys));
    CheckCalc(H.Edit, Case);
  }
}

TEST(CalculatorDropdown, OverflowIsAnArithmeticError)
{
  TPickerHost<TRurCalculatorDropdown> H;
  H.Edit->SetValue(1e200);
  ClickKeys(H.Edit, QStringLiteral("* ="));
  EXPECT_EQ(H.Edit->GetValue(), 0) << H.Edit->GetText().toStdString();
  EXPECT_EQ(H.Edit->Accumulator(), 0);
  EXPECT_TRUE(std::isfinite(static_cast<double>(H.Edit->Accumulator())));
  H.Edit->SetValue(1e-300);
  ClickKeys(H.Edit, QStringLiteral("1/x"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Error")) << "a reciprocal beyond the range";
}

// The calculation reads the display with the run-time's conversion: a
// display that is no number raises its conversion error from an operator,
// "=", "MS" and "M+", and leaves the calculation as it was; an empty display
// and "Error" count as 0, and the display's value asked from outside is 0
// when it does not convert.
TEST(CalculatorDropdown, DisplaysThatAreNoNumberRaiseWhereTheCalculationReadsThem)
{
  struct Case {
    const char* Display;
    const char* Keys;
    const char* Raised; // the conversion error's message, or nullptr
    double Memory;
  };
  const Case Cases[] = {
      {"-", "+", "'-' is not a valid floating point value", 4},
      {"abc", "=", "'abc' is not a valid floating point value", 4},
      {"abc", "MS", "'abc' is not a valid floating point value", 4},
      {"1x", "M+", "'1x' is not a valid floating point value", 4},
      {"", "MS", nullptr, 0},
      {"Error", "M+", nullptr, 4},
      {"1,234.5", "MS", nullptr, 1234.5},
      {"12.", "M+", nullptr, 16},
      {"-0.5", "MS", nullptr, -0.5},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Display << " then " << C.Keys);
    TPickerHost<TRurCalculatorDropdown> H;
    ClickKeys(H.Edit, QStringLiteral("4 MS C 2 +"));
    H.Edit->SetTextDirect(QString::fromLatin1(C.Display));
    if (C.Raised) {
      try {
        ClickKeys(H.Edit, QString::fromLatin1(C.Keys));
        ADD_FAILURE() << "no conversion error";
      } catch (const EConvertError& E) {
        EXPECT_EQ(ExceptionMessage(E), QString::fromLatin1(C.Raised));
      }
      EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Display));
      EXPECT_EQ(H.Edit->PendingOperation(), 0) << "the addition still waits";
      EXPECT_DOUBLE_EQ(static_cast<double>(H.Edit->Accumulator()), 2);
      EXPECT_EQ(H.Edit->GetValue(), 0) << "asked from outside, the display is 0";
    } else {
      EXPECT_NO_THROW(ClickKeys(H.Edit, QString::fromLatin1(C.Keys)));
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(H.Edit->Memory()), C.Memory);
  }
}

// Only the digits 0 to 9 count as numbers: a digit of another script or a
// numeric sign would stand alone in the display, where no conversion reads
// it, so it is dropped like any other foreign character.
TEST(CalculatorDropdown, OnlyTheDigitsZeroToNineAreTyped)
{
  const struct {
    const char* Name;
    char16_t Typed;
    const char* Display;
  } Cases[] = {
      {"an ASCII digit", u'7', "7"},
      {"an Arabic-Indic digit", u'\u0663', "0"},
      {"a superscript two", u'\u00B2', "0"},
      {"a roman numeral", u'\u2167', "0"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Edit->SetPrecision(0);
    H.Edit->SetText(QStringLiteral("0"));
    char16_t Key = C.Typed;
    H.Edit->KeyPress(Key);
    EXPECT_EQ(Key, 0) << "the character is used up or dropped";
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Display));
  }
}

TEST(CalculatorDropdown, MaxLengthStopsTypingKeys)
{
  TPickerHost<TRurCalculatorDropdown> H;
  H.Edit->SetPrecision(0);
  H.Edit->SetMaxLength(3);
  ClickKeys(H.Edit, QStringLiteral("123"));
  ASSERT_EQ(H.Edit->GetText(), QStringLiteral("123"));
  H.Edit->SetText(QStringLiteral("123"));
  ASSERT_FALSE(H.Edit->GetModified());
  for (const char* K : {"4", "+/-", "."}) {
    SCOPED_TRACE(K);
    ClickKeys(H.Edit, QString::fromLatin1(K));
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("123"));
    EXPECT_FALSE(H.Edit->GetModified());
  }
  ClickKeys(H.Edit, QStringLiteral("+"));
  EXPECT_TRUE(H.Edit->GetModified()) << "operators still work";
}

TEST(CalculatorDropdown, ThousandSeparatorsAreReadThrough)
{
  TPickerHost<TRurCalculatorDropdown> H;
  H.Edit->SetShowThousandSeparator(true);
  H.Edit->SetValue(1234567);
  ASSERT_EQ(H.Edit->GetText(), QStringLiteral("1,234,567.00"));
  ClickKeys(H.Edit, QStringLiteral("MS M+ + 1 ="));
  EXPECT_DOUBLE_EQ(static_cast<double>(H.Edit->Memory()), 2469134);
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 1234568);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("1,234,568.00"));
  H.Edit->SetShowThousandSeparator(false);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("1234568.00"));
}

TEST(CalculatorDropdown, OperatorsTypedIntoTheClosedEdit)
{
  struct Case {
    const char* Typed;
    const char* Display;
    double Value;
  };
  const Case Cases[] = {
      {"2+3+4=", nullptr, 9}, {"6*7=", nullptr, 42},    {"9-4=", nullptr, 5},
      {"5/0=", "Error", 0},   {"200+10%", "20.00", 20}, {"12+3c5", nullptr, 5},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Typed);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Type(QString::fromLatin1(C.Typed));
    EXPECT_FALSE(H.Open());
    if (C.Display) {
      EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Display));
    } else {
      EXPECT_DOUBLE_EQ(H.Edit->GetValue(), C.Value) << H.Edit->GetText().toStdString();
    }
  }
  TPickerHost<TRurCalculatorDropdown> H;
  H.Type(QStringLiteral("7+8"));
  H.Key(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 15) << "Return finishes the calculation";
  H.Edit->CalcResult();
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 15);
}

TEST(CalculatorDropdown, KeysTypedIntoTheOpenCalculator)
{
  TPickerHost<TRurCalculatorDropdown> H;
  H.Edit->SetText(QStringLiteral("1"));
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Type(QStringLiteral("12*3="));
  EXPECT_TRUE(H.Open()) << "= keeps the window open";
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 36);
  H.Type(QStringLiteral("+4"));
  H.Key(Qt::Key_Return);
  EXPECT_FALSE(H.Open()) << "Return finishes and closes";
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 40);

  H.Edit->SetText(QStringLiteral("5"));
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Type(QStringLiteral("9*9"));
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 5) << "Escape brings back the display from before";
}

// "Error" is no number to edit: Backspace and Delete clear it to "0", so the
// next digit starts a fresh number instead of being appended to the word.
TEST(CalculatorDropdown, BackspaceAndDeleteClearError)
{
  const struct {
    const char* Name;
    bool OpenCalculator;
    Qt::Key Pressed;
    int32_t Caret; // -1 leaves it after the word
  } Cases[] = {
      {"Backspace in the closed edit", false, Qt::Key_Backspace, -1},
      {"Backspace in the open calculator", true, Qt::Key_Backspace, -1},
      {"Backspace inside the word", false, Qt::Key_Backspace, 3},
      {"Delete in the closed edit", false, Qt::Key_Delete, -1},
      {"Delete in the open calculator", true, Qt::Key_Delete, -1},
      {"Delete before the word", false, Qt::Key_Delete, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPickerHost<TRurCalculatorDropdown> H;
    if (C.OpenCalculator) {
      H.Key(Qt::Key_F4);
      ASSERT_TRUE(H.Open());
    }
    H.Type(QStringLiteral("5/0="));
    ASSERT_EQ(H.Edit->GetText(), QStringLiteral("Error"));
    if (C.Caret >= 0)
      H.Edit->SetSelStart(C.Caret);
    H.Key(C.Pressed);
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("0.00")) << "0 with the default two decimals";
    H.Type(QStringLiteral("7"));
    EXPECT_EQ(H.Edit->GetValue(), 7) << H.Edit->GetText().toStdString();
    EXPECT_EQ(H.Open(), C.OpenCalculator);
  }
}

// A "-" typed into the open calculator is the "-" key: the digits typed
// next are the number to subtract, not more digits of the shown result.
TEST(CalculatorDropdown, MinusTypedIntoTheOpenCalculator)
{
  const struct {
    const char* Typed;
    double Value;
  } Cases[] = {
      {"5-3=", 2}, {"9-4=", 5}, {"3-10=", -7}, {"10-2-3=", 5}, {"8-2*3=", 18},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    H.Type(QString::fromLatin1(C.Typed));
    EXPECT_TRUE(H.Open());
    EXPECT_DOUBLE_EQ(H.Edit->GetValue(), C.Value) << H.Edit->GetText().toStdString();
  }
}

// A digit typed into the open calculator does what its key does, whatever
// key was clicked before: the display then shows the precision's decimals,
// where a digit put in at the caret was refused or landed inside the number.
TEST(CalculatorDropdown, DigitTypedIntoTheOpenCalculatorIsItsKey)
{
  const struct {
    const char* Clicked;
    double Value; // after typing 5
  } Cases[] = {
      {"9 C", 5},   {"9 CE", 5},  {"9 BLANK", 5},  {"9 MR", 5},         {"9 sqrt", 35},  {"4 1/x", 7.5}, {"9 +/-", -95},
      {"9 .", 9.5}, {"9 MS", 95}, {"12 Back", 15}, {"200 + 10 %", 205}, {"1 . 2", 1.25}, {"7 =", 5},     {"3 +", 5},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Clicked);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    QString Keys = QString::fromLatin1(C.Clicked);
    if (Keys.endsWith(QStringLiteral("BLANK"))) {
      ClickKeys(H.Edit, Keys.chopped(5));
      H.Edit->OnRurButtonClick(H.Edit->ButtonPanel(), KeyIndex(H.Edit->ButtonPanel(), QString()));
    } else {
      ClickKeys(H.Edit, Keys);
    }
    H.Edit->SetModified(false);
    H.Type(QStringLiteral("5"));
    EXPECT_TRUE(H.Open());
    EXPECT_DOUBLE_EQ(H.Edit->GetValue(), C.Value) << H.Edit->GetText().toStdString();
    EXPECT_TRUE(H.Edit->GetModified());
  }
  // Without decimals the separator the open calculator appends must not
  // turn the digits typed next into a fraction.
  TPickerHost<TRurCalculatorDropdown> H;
  H.Edit->SetPrecision(0);
  H.Key(Qt::Key_F4);
  H.Type(QStringLiteral("123+4="));
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 127) << H.Edit->GetText().toStdString();
}

// In the closed edit a Backspace that empties the display shows "0", and
// the digit typed next replaces it; a digit typed over "0" is an edit.
TEST(CalculatorDropdown, DigitAfterBackspaceToZeroInTheClosedEdit)
{
  const struct {
    const char* Keys; // \b is Backspace
    const char* Display;
  } Cases[] = {
      {"5\b7", "7.00"},
      {"12\b\b7", "7.00"},
      {"5\b\b7", "7.00"},
      {"12c7", "7.00"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Keys);
    TPickerHost<TRurCalculatorDropdown> H;
    for (const char* P = C.Keys; *P; ++P) {
      if (*P == '\b')
        H.Key(Qt::Key_Backspace);
      else
        H.Type(QString(QChar(*P)));
    }
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Display));
    EXPECT_TRUE(H.Edit->GetModified()) << "the last digit was typed";
  }
}

// Backspace in the open calculator removes the last digit entered, though
// the display shows the precision's decimals; the digits typed next go on
// from there.
TEST(CalculatorDropdown, BackspaceInTheOpenCalculatorRemovesTheLastDigit)
{
  const struct {
    const char* Keys; // \b is Backspace
    double Value;
    const char* Display;
  } Cases[] = {
      {"5\b", 0, "0.00"},         {"123\b", 12, "12.00"},  {"1.25\b", 1.2, "1.20"},   {"1.25\b\b", 1, nullptr},
      {"1.25\b7", 1.27, nullptr}, {"1.\b5", 15, nullptr},  {"5\b7", 7, "7.00"},       {"12\b\b\b7", 7, "7.00"},
      {"3+4=\b", 0, "0.00"},      {"5/0=\b7", 7, nullptr}, {"9+1.5\b=", 10, nullptr},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Keys);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    for (const char* P = C.Keys; *P; ++P) {
      if (*P == '\b')
        H.Key(Qt::Key_Backspace);
      else
        H.Type(QString(QChar(*P)));
    }
    EXPECT_TRUE(H.Open());
    EXPECT_DOUBLE_EQ(H.Edit->GetValue(), C.Value) << H.Edit->GetText().toStdString();
    if (C.Display) {
      EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Display));
    }
  }
}

// What a user does with the real keyboard and mouse: a clear key clicked in
// the open calculator, then a digit typed; a Backspace in the closed edit,
// then a digit.
TEST(CalculatorDropdown, TypingAfterAClearKeyAndAfterBackspaceUnderX)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Calculator"));
  Form->SetBounds(300, 300, 360, 120);
  auto* Calc = new TRurCalculatorDropdown(Form.get());
  Calc->SetParent(Form.get());
  Calc->SetBounds(20, 20, 160, 21);
  Form->Show();
  const char* Clears[] = {"C", "CE", ""};
  std::vector<String> AfterClear;
  String Closed;
  bool ClosedOpen = true;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const auto Text = [&] {
      // A round trip through the server lets every key arrive.
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(5, 5)); }));
      return User.OnMain([&] { return Calc->GetText(); });
    };
    User.Click(User.OnMain([&] { return Calc->Handle()->mapToGlobal(Calc->Handle()->rect().center()); }));
    User.WaitFor([&] { return Calc->Focused(); }, "the calculator focused");
    for (const char* Clear : Clears) {
      User.Key(QStringLiteral("F4"));
      if (!User.WaitFor([&] { return Calc->DropDownForm()->Visible(); }, "the calculator open"))
        return;
      User.Type(QStringLiteral("12"));
      const QPoint Key = User.OnMain([&] {
        TCustomButtonPanel* P = Calc->ButtonPanel();
        const TRect R = P->GetButtonRect(KeyIndex(P, QString::fromLatin1(Clear)));
        return P->WidgetOrNull()->mapToGlobal(QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
      });
      User.Click(Key);
      User.Type(QStringLiteral("5"));
      AfterClear.push_back(Text());
      User.Key(QStringLiteral("Return"));
      User.WaitFor([&] { return !Calc->DropDownForm()->Visible(); }, "the calculator closed");
    }
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("5"));
    User.Key(QStringLiteral("BackSpace"));
    User.Type(QStringLiteral("7"));
    Closed = Text();
    ClosedOpen = User.OnMain([&] { return Calc->DropDownForm()->Visible(); });
  });
  ASSERT_EQ(AfterClear.size(), std::size(Clears));
  for (size_t I = 0; I < AfterClear.size(); ++I)
    EXPECT_EQ(AfterClear[I].toStdString(), "5.00") << "typed after the key \"" << Clears[I] << "\"";
  EXPECT_EQ(Closed.toStdString(), "7.00");
  EXPECT_FALSE(ClosedOpen);
}

// A decimal separator typed into the open calculator starts the fraction as
// the "." key does: the digits typed next follow the separator, whatever
// the display showed while the whole part was typed. A second separator is
// dropped. Clicked digits go on from where the typed ones stopped.
TEST(CalculatorDropdown, DecimalsTypedIntoTheOpenCalculator)
{
  const struct {
    const char* Typed;
    const char* Clicked; // clicked after the typed keys, or nullptr
    const char* TypedAfter;
    double Value;
  } Cases[] = {
      {"1.5=", nullptr, "", 1.5},    {"2+1.5=", nullptr, "", 3.5}, {"0.25*4=", nullptr, "", 1},
      {"12.75", nullptr, "", 12.75}, {".5=", nullptr, "", 0.5},    {"3+.5=", nullptr, "", 3.5},
      {"1.5.", nullptr, "", 1.5},    {"1.5.2", nullptr, "", 1.52}, {"4*2=.5", nullptr, "", 0.5},
      {"1.", "5", "=", 1.5},         {"1.5", "2", "=", 1.52},      {"1.5+", "23", "=", 24.5},
      {"1.5*", "2", "=", 3},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Typed) + " " + (C.Clicked ? C.Clicked : "") + " " + C.TypedAfter);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Key(Qt::Key_F4);
    ASSERT_TRUE(H.Open());
    H.Type(QString::fromLatin1(C.Typed));
    if (C.Clicked)
      ClickKeys(H.Edit, QString::fromLatin1(C.Clicked));
    H.Type(QString::fromLatin1(C.TypedAfter));
    EXPECT_TRUE(H.Open());
    EXPECT_DOUBLE_EQ(H.Edit->GetValue(), C.Value) << H.Edit->GetText().toStdString();
  }
}

TEST(CalculatorDropdown, ClicksInTheOpenCalculator)
{
  TPickerHost<TRurCalculatorDropdown> H;
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TCustomButtonPanel* P = H.Edit->ButtonPanel();
  QWidget* W = P->WidgetOrNull();
  const auto Click = [&](const char* Caption) {
    const TRect R = P->GetButtonRect(KeyIndex(P, QString::fromLatin1(Caption)));
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    PumpDropDown();
  };
  Click("7");
  Click("+");
  Click("5");
  Click("=");
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 12);
  EXPECT_TRUE(H.Edit->GetModified());
  // A press on one key released over another is no click.
  const TRect A = P->GetButtonRect(KeyIndex(P, QStringLiteral("1")));
  const TRect B = P->GetButtonRect(KeyIndex(P, QStringLiteral("9")));
  QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, QPoint(A.Left + 5, A.Top + 5));
  EXPECT_EQ(P->ButtonDown(), KeyIndex(P, QStringLiteral("1")));
  QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, QPoint(B.Left + 5, B.Top + 5));
  PumpDropDown();
  EXPECT_EQ(P->ButtonDown(), -1);
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 12);
  H.Key(Qt::Key_Tab);
  EXPECT_FALSE(H.Open()) << "Tab closes keeping the value";
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 12);
}

// ---------------------------------------------------------------------------
// Keypad

namespace {

struct TKeypadHost {
  std::unique_ptr<TForm> Form;
  TCustomButtonPanel* Panel = nullptr;
  TKeypadHost()
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 300, 200);
    Panel = new TCustomButtonPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetBounds(10, 10, 230, 150);
    Panel->SetColor(0xFFFFFF);
    Panel->Initialize();
    Form->Show();
    PumpDropDown();
  }
};

} // namespace

TEST(CalculatorKeypad, LayoutOfTheCalculatorKeys)
{
  TKeypadHost H;
  TCustomButtonPanel* P = H.Panel;
  ASSERT_EQ(P->Buttons()->Count(), 28);
  struct Case {
    const char* Caption;
    TRect R;
  };
  // Inner rectangle (8, 8)..(222, 142): keys of 34 by 26, sharing edges
  // within a group.
  const Case Cases[] = {
      {"", {8, 8, 42, 34}},         {"MC", {8, 38, 42, 64}},     {"M+", {8, 113, 42, 139}},
      {"7", {46, 38, 80, 64}},      {"0", {46, 113, 80, 139}},   {"8", {79, 38, 113, 64}},
      {"+/-", {79, 113, 113, 139}}, {"9", {112, 38, 146, 64}},   {".", {112, 113, 146, 139}},
      {"/", {150, 38, 184, 64}},    {"+", {150, 113, 184, 139}}, {"sqrt", {183, 38, 217, 64}},
      {"=", {183, 113, 217, 139}},  {"Back", {46, 8, 100, 34}},  {"CE", {104, 8, 158, 34}},
      {"C", {162, 8, 217, 34}}, // the rest of the integer division
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Caption);
    const TRect R = P->GetButtonRect(KeyIndex(P, QString::fromLatin1(C.Caption)));
    EXPECT_EQ(R.Left, C.R.Left);
    EXPECT_EQ(R.Top, C.R.Top);
    EXPECT_EQ(R.Right, C.R.Right);
    EXPECT_EQ(R.Bottom, C.R.Bottom);
  }
  EXPECT_EQ(P->GetButtonRect(28), (TRect{-1, -1, -1, -1}));
  EXPECT_EQ(P->ButtonAtPos(79, 40), KeyIndex(P, QStringLiteral("7"))) << "a shared edge belongs to the first key";
  EXPECT_EQ(P->ButtonAtPos(80, 40), KeyIndex(P, QStringLiteral("8")));
  EXPECT_EQ(P->ButtonAtPos(43, 40), -1) << "the group gap";

  TKeypadHost Custom;
  Custom.Panel->ClearButtons();
  Custom.Panel->SetButtonPanelType(plCustom);
  Custom.Panel->Initialize();
  EXPECT_EQ(Custom.Panel->Buttons()->Count(), 0) << "a custom panel adds no keys";
  TCalcButtonItem* K = Custom.Panel->Buttons()->Add();
  K->SetRect(3, 4, 20, 20);
  Custom.Panel->ArrangeButtons();
  EXPECT_EQ(K->Rect(), (TRect{3, 4, 23, 24})) << "nor moves any";
}

TEST(CalculatorKeypad, HotDownAndDisabledKeys)
{
  TKeypadHost H;
  TCustomButtonPanel* P = H.Panel;
  QWidget* W = P->WidgetOrNull();
  int32_t Clicked = -1;
  P->OnButtonClick = [&](TObject*, int32_t I) { Clicked = I; };
  const int32_t Five = KeyIndex(P, QStringLiteral("5"));
  const TRect R = P->GetButtonRect(Five);
  QTest::mouseMove(W, QPoint(R.Left + 4, R.Top + 4));
  PumpDropDown();
  EXPECT_EQ(P->ButtonHot(), Five);
  QTest::mouseMove(W, QPoint(2, 2));
  PumpDropDown();
  EXPECT_EQ(P->ButtonHot(), -1) << "empty space";
  P->Buttons()->Items(Five)->SetEnabled(false);
  QTest::mouseMove(W, QPoint(R.Left + 4, R.Top + 4));
  PumpDropDown();
  EXPECT_EQ(P->ButtonHot(), -1) << "a disabled key never becomes hot";
  QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 4, R.Top + 4));
  PumpDropDown();
  EXPECT_EQ(Clicked, -1) << "nor is clicked";
  P->SetButtonDown(Five);
  EXPECT_EQ(P->ButtonDown(), -1);
  P->Buttons()->Items(Five)->SetEnabled(true);
  QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 4, R.Top + 4));
  PumpDropDown();
  EXPECT_EQ(Clicked, Five);
}

// A press on one key released elsewhere clicks nothing and leaves no key
// held down.
TEST(CalculatorKeypad, PressReleasedElsewhereIsNoClick)
{
  TKeypadHost H;
  TCustomButtonPanel* P = H.Panel;
  QWidget* W = P->WidgetOrNull();
  const TRect Five = P->GetButtonRect(KeyIndex(P, QStringLiteral("5")));
  const TRect Nine = P->GetButtonRect(KeyIndex(P, QStringLiteral("9")));
  struct Case {
    const char* Name;
    QPoint Release;
  };
  const Case Cases[] = {
      {"on another key", QPoint(Nine.Left + 4, Nine.Top + 4)},
      {"in the group gap", QPoint(43, Five.Top + 4)},
      {"outside the panel", QPoint(W->width() + 20, W->height() + 20)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    int32_t Clicks = 0;
    P->OnButtonClick = [&](TObject*, int32_t) { ++Clicks; };
    QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, QPoint(Five.Left + 4, Five.Top + 4));
    PumpDropDown();
    EXPECT_EQ(P->ButtonDown(), KeyIndex(P, QStringLiteral("5")));
    QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, C.Release);
    PumpDropDown();
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(P->ButtonDown(), -1);
  }
}

TEST(CalculatorKeypad, GoldenWithHotAndDownKeys)
{
  TKeypadHost H;
  TCustomButtonPanel* P = H.Panel;
  P->SetButtonHot(KeyIndex(P, QStringLiteral("5")));
  P->SetButtonDown(KeyIndex(P, QStringLiteral("=")));
  PumpDropDown();
  const QImage Image = GrabWidget(P->WidgetOrNull());
  // The hot key's glow reaches into the gap beside its neighbour.
  const TRect Five = P->GetButtonRect(KeyIndex(P, QStringLiteral("5")));
  EXPECT_NE(PixelOf(Image, Five.Left + Five.Width() / 2, Five.Top - 2), TColor(0xFFFFFF));
  EXPECT_EQ(PixelOf(Image, 0, 5), TColor(0)) << "a free-standing panel has a black frame";
  EXPECT_GOLDEN(Image, QStringLiteral("calc_keypad"), 24, 120);
}

// Each glow corner fades from next to the key outward, whichever diagonal
// its gradient runs along. Key 0 stands free at the top left, so all four
// corners fall on the white panel.
TEST(CalculatorKeypad, GlowCornersFadeAwayFromTheKey)
{
  TKeypadHost H;
  TCustomButtonPanel* P = H.Panel;
  P->SetButtonHot(0);
  PumpDropDown();
  const QImage Image = GrabWidget(P->WidgetOrNull());
  const TRect R = P->GetButtonRect(0);
  // How far a pixel is from the white background.
  const auto Strength = [&](int32_t X, int32_t Y) {
    const TColor C = PixelOf(Image, X, Y);
    return 3 * 255 - int(C & 0xFF) - int((C >> 8) & 0xFF) - int((C >> 16) & 0xFF);
  };
  struct Case {
    const char* Corner;
    int32_t X, Y;   // the corner pixel just outside the key
    int32_t DX, DY; // outward
  };
  const Case Cases[] = {
      {"top left", R.Left - 1, R.Top - 1, -1, -1},
      {"top right", R.Right, R.Top - 1, 1, -1},
      {"bottom left", R.Left - 1, R.Bottom + 1, -1, 1},
      {"bottom right", R.Right, R.Bottom + 1, 1, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Corner);
    const int32_t Near = Strength(C.X, C.Y), Far = Strength(C.X + 3 * C.DX, C.Y + 2 * C.DY);
    EXPECT_GT(Near, 0);
    EXPECT_GT(Near, Far);
  }
}

namespace {

// Counts the calls of the descendants' hook and what the display read then.
struct TCountingCalculator : TRurCalculatorDropdown {
  using TRurCalculatorDropdown::TRurCalculatorDropdown;
  std::vector<String> Seen;
  void CalcChange() override { Seen.push_back(GetText()); }
};

} // namespace

// A descendant hears every key click and every key typed into the open
// calculator before it works; a click outside the keypad is no click.
TEST(CalculatorDropdown, DescendantsHearEachKeyFirst)
{
  TPickerHost<TCountingCalculator> H;
  H.Edit->SetText(QStringLiteral("4"));
  ClickKeys(H.Edit, QStringLiteral("5 +"));
  ASSERT_EQ(H.Edit->Seen.size(), 2u);
  EXPECT_EQ(H.Edit->Seen[0], QStringLiteral("4.00")) << "before the digit";
  EXPECT_EQ(H.Edit->Seen[1], QStringLiteral("45.00")) << "before the operator";
  H.Edit->OnRurButtonClick(H.Edit->ButtonPanel(), 28);
  H.Edit->OnRurButtonClick(H.Edit->ButtonPanel(), -1);
  EXPECT_EQ(H.Edit->Seen.size(), 2u);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  H.Type(QStringLiteral("3="));
  EXPECT_EQ(H.Edit->Seen.size(), 4u);
  EXPECT_DOUBLE_EQ(H.Edit->GetValue(), 48);
}

// Each component style reaches the keys: the key colours as the edit's
// button takes them, and the glow by the rule for the Office 2010 styles
// and for all others.
TEST(CalculatorDropdown, ComponentStyleColoursTheKeys)
{
  const struct {
    TZURStyle Style;
    bool Office2010;
  } Cases[] = {{tsOffice2010Blue, true},  {tsOffice2010Silver, true}, {tsOffice2010Black, true},
               {tsOffice2007Luna, false}, {tsWindows7, false},        {tsWindowsXP, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    TPickerHost<TRurCalculatorDropdown> H;
    H.Edit->SetComponentStyle(C.Style);
    const TRurButtonAppearance* B = H.Edit->ButtonAppearance();
    const TButtonAppearance* A = H.Edit->CalcButtonAppearance();
    EXPECT_EQ(A->BorderColor(), B->BorderColor());
    EXPECT_EQ(A->BorderColorHot(), B->BorderColorHot());
    EXPECT_EQ(A->BorderColorDown(), B->BorderColorDown());
    EXPECT_EQ(A->Color(), B->Color());
    EXPECT_EQ(A->ColorTo(), B->ColorTo());
    EXPECT_EQ(A->ColorDown(), B->ColorDown());
    EXPECT_EQ(A->ColorDownTo(), B->ColorDownTo());
    EXPECT_EQ(A->ColorHot(), B->ColorHot());
    EXPECT_EQ(A->ColorHotTo(), B->ColorHotTo());
    EXPECT_EQ(A->ColorDisabled(), B->ColorDisabled());
    EXPECT_EQ(A->ColorDisabledTo(), B->ColorDisabledTo());
    EXPECT_EQ(A->GlowColorHot(), C.Office2010 ? B->ColorHot() : B->ColorDownTo());
    EXPECT_EQ(A->GlowColorDown(), C.Office2010 ? B->ColorHot() : TColor(0xD5C244));
  }
}

// A form file keeps the calculator's display, precision, thousand
// grouping and the colours and pictures of its keys.
TEST(CalculatorDropdown, SettingsTravelWithTheForm)
{
  TPickerHost<TRurCalculatorDropdown> H;
  H.Form->SetName(QStringLiteral("Survey"));
  H.Edit->SetName(QStringLiteral("Picker"));
  H.Edit->SetPrecision(3);
  H.Edit->SetShowThousandSeparator(true);
  H.Edit->SetDropDownColor(0x00E0F0F0);
  H.Edit->CalcButtonAppearance()->SetColor(0x00123456);
  // The plain key colour, which the component style had replaced.
  H.Edit->CalcButtonAppearance()->SetColorHot(0x9F6F1C);
  H.Edit->CalcButtonAppearance()->SetSpecialTextColor(0x00654321);
  H.Edit->CalcButtonAppearance()->SetGlowColorHot(0x0000FF00);
  H.Edit->CalcButtonAppearance()->Font()->SetSize(13);
  H.Edit->SetText(QStringLiteral("12.5"));

  TForm Other(nullptr);
  auto* Read = ReadBack<TRurCalculatorDropdown>(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Precision(), 3);
  EXPECT_TRUE(Read->ShowThousandSeparator());
  EXPECT_EQ(Read->DropDownColor(), TColor(0x00E0F0F0));
  EXPECT_EQ(Read->CalcButtonAppearance()->Color(), TColor(0x00123456));
  EXPECT_EQ(Read->CalcButtonAppearance()->ColorHot(), TColor(0x9F6F1C));
  EXPECT_EQ(Read->CalcButtonAppearance()->SpecialTextColor(), TColor(0x00654321));
  EXPECT_EQ(Read->CalcButtonAppearance()->GlowColorHot(), TColor(0x0000FF00));
  EXPECT_EQ(Read->CalcButtonAppearance()->Font()->Size(), 13);
  EXPECT_DOUBLE_EQ(static_cast<double>(Read->GetFloat()), 12.5);
}

// A key's picture travels with the key panel's collection.
TEST(CalculatorKeypad, KeyPictureIsPublished)
{
  TPickerHost<TRurCalculatorDropdown> H;
  const TPropInfo* P = GetPropInfo(H.Edit->ButtonPanel()->Buttons()->Items(0), QStringLiteral("Image"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, tkClass);
}

// The 28 calculator keys as the panel creates them (name, tag, special
// flag; special keys carry the caption colour 0x80, the others keep white),
// and the key colours a new panel starts with.
TEST(CalculatorKeypad, KeysAndColoursAsTheyStart)
{
  TKeypadHost H;
  const struct {
    const char* Caption;
    const char* Name;
    int32_t Tag;
    bool Special;
  } Keys[] = {
      {"", "BTN_ON", 30, false},      {"Back", "BTN_BACK", 31, true}, {"CE", "BTN_CE", 32, true},
      {"C", "BTN_C", 16, true},       {"MC", "BTN_MC", 33, true},     {"MR", "BTN_MR", 34, true},
      {"MS", "BTN_MS", 35, true},     {"M+", "BTN_M+", 36, true},     {"0", "BTN_0", 0, false},
      {"1", "BTN_1", 1, false},       {"4", "BTN_4", 4, false},       {"7", "BTN_7", 7, false},
      {"8", "BTN_8", 8, false},       {"5", "BTN_5", 5, false},       {"2", "BTN_2", 2, false},
      {"+/-", "BTN_+/-", 14, false},  {".", "BTN_.", 15, false},      {"3", "BTN_3", 3, false},
      {"6", "BTN_6", 6, false},       {"9", "BTN_9", 9, false},       {"/", "BTN_/", 13, true},
      {"*", "BTN_*", 12, true},       {"-", "BTN_-", 11, true},       {"+", "BTN_+", 10, true},
      {"=", "BTN_=", 17, true},       {"1/x", "BTN_1/x", 38, false},  {"%", "BTN_%", 18, false},
      {"sqrt", "BTN_sqrt", 37, true},
  };
  TCalcButtonItems* Items = H.Panel->Buttons();
  ASSERT_EQ(Items->Count(), int32_t(std::size(Keys)));
  for (int32_t I = 0; I < Items->Count(); ++I) {
    SCOPED_TRACE(I);
    const TCalcButtonItem* K = Items->Items(I);
    EXPECT_EQ(K->Caption(), QString::fromLatin1(Keys[I].Caption));
    EXPECT_EQ(K->Name(), QString::fromLatin1(Keys[I].Name));
    EXPECT_EQ(K->Tag(), Keys[I].Tag);
    EXPECT_EQ(K->Special(), Keys[I].Special);
    EXPECT_EQ(K->CaptionColor(), Keys[I].Special ? TColor(0x80) : TColor(0xFFFFFF));
    EXPECT_EQ(K->ImageIndex(), -1);
    EXPECT_TRUE(K->Enabled());
  }
  const TButtonAppearance* A = H.Panel->ButtonAppearance();
  const struct {
    const char* Name;
    TColor Got, Want;
  } Colours[] = {
      {"Color", A->Color(), 0x9A915F},
      {"ColorTo", A->ColorTo(), 0xB0A170},
      {"ColorHot", A->ColorHot(), 0x9F6F1C},
      {"ColorHotTo", A->ColorHotTo(), 0xD5C244},
      {"ColorDown", A->ColorDown(), 0x4B2F08},
      {"ColorDownTo", A->ColorDownTo(), 0xADB514},
      {"BorderColor", A->BorderColor(), 0},
      {"BorderColorHot", A->BorderColorHot(), 0},
      {"BorderColorDown", A->BorderColorDown(), 0},
      {"GlowColorHot", A->GlowColorHot(), 0xD5C244},
      {"GlowColorDown", A->GlowColorDown(), 0xD5C244},
      {"ShineColor", A->ShineColor(), 0xFFFFFF},
      {"TextColor", A->TextColor(), 0},
      {"SpecialTextColor", A->SpecialTextColor(), 0x000080},
      // The drop-down unit's brightness rule: red and green 10 % darker,
      // white 5 % darker on all three.
      {"ColorChecked", A->ColorChecked(), 0xF5D8CA},
      {"ColorCheckedTo", A->ColorCheckedTo(), 0xF9BDA0},
      {"ColorDisabled", A->ColorDisabled(), 0xF2F2F2},
      {"ColorDisabledTo", A->ColorDisabledTo(), 0xF2F2F2},
      {"BorderColorChecked", A->BorderColorChecked(), 0xFF0000},
  };
  for (const auto& C : Colours)
    EXPECT_EQ(C.Got, C.Want) << C.Name;
  EXPECT_EQ(A->Font()->Size(), 10);
  EXPECT_EQ(A->Font()->Style(), TFontStyles(1 << fsBold));
}

// A key copies caption, caption colour, tag, image index, picture, enabled
// flag and name, but neither the special flag nor its place; the colour
// set tells of each changed colour but not of the shine or the font.
TEST(CalculatorKeypad, KeyCopyAndColourChanges)
{
  TKeypadHost H;
  TCalcButtonItems* Items = H.Panel->Buttons();
  TCalcButtonItem* From = Items->Items(KeyIndex(H.Panel, QStringLiteral("sqrt")));
  From->SetEnabled(false);
  From->SetImageIndex(3);
  TCalcButtonItem* To = Items->Add();
  To->SetRect(1, 2, 3, 4);
  To->Assign(From);
  EXPECT_EQ(To->Caption(), QStringLiteral("sqrt"));
  EXPECT_EQ(To->CaptionColor(), TColor(0x80));
  EXPECT_EQ(To->Tag(), 37);
  EXPECT_EQ(To->ImageIndex(), 3);
  EXPECT_FALSE(To->Enabled());
  EXPECT_EQ(To->Name(), QStringLiteral("BTN_sqrt"));
  EXPECT_FALSE(To->Special());
  EXPECT_EQ(To->Rect(), (TRect{1, 2, 4, 6}));

  TButtonAppearance* A = H.Panel->ButtonAppearance();
  int32_t Changes = 0;
  A->OnChange = [&](TObject*) { ++Changes; };
  A->SetColor(A->Color());
  EXPECT_EQ(Changes, 0) << "an unchanged colour";
  A->SetColorHotTo(0x123456);
  A->SetSpecialTextColor(0x654321);
  EXPECT_EQ(Changes, 2);
  A->SetShineColor(0x00FF00);
  TFont F;
  F.SetSize(14);
  A->SetFont(&F);
  A->SetGlowColorHot(0x111111);
  EXPECT_EQ(Changes, 2) << "shine, font and glow are stored quietly";
  EXPECT_EQ(A->ShineColor(), TColor(0x00FF00));
  EXPECT_EQ(A->Font()->Size(), 14);
  A->OnChange = nullptr;
}
