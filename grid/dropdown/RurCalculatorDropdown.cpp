#include "grid/dropdown/RurCalculatorDropdown.h"

#include "grid/dropdown/CustomButtonPanel.h"
#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownForm.h"

#include "grid/base/rurutil.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QScopeGuard>

#include <cmath>

namespace {

const String CalcErrorText = QStringLiteral("Error");

enum TCalcOperation : int32_t { coNone = -1, coAdd = 0, coMultiply = 1, coSubtract = 2, coDivide = 3 };

bool CalcIsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

} // namespace

namespace RurCalculatorPublished {

using CD = TRurCalculatorDropdown;
[[maybe_unused]] const TClassInfo& CalculatorDropdownClass = PublishClass<CD>(
    "TRurCalculatorDropdown", "TRurCustomDropDown",
    {
        PropInt("Precision", &CD::Precision, &CD::SetPrecision, 2),
        PropColor("DropDownColor", &CD::DropDownColor, &CD::SetDropDownColor, 0xFFFFFF),
        PropStr("Text", &CD::GetText, &CD::SetText),
        PropObj("CalcButtonAppearance", &CD::CalcButtonAppearance, &CD::SetCalcButtonAppearance),
        PropBool("ShowThousandSeparator", &CD::ShowThousandSeparator, &CD::SetShowThousandSeparator, false),
    });

} // namespace RurCalculatorPublished

TRurCalculatorDropdown::TRurCalculatorDropdown(TComponent* AOwner)
    : TRurCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>())
{
  // The base constructor could not reach this class's window and style
  // handling yet.
  CreateDropDownForm();
  SetComponentStyle(FZURStyle);
  SetDropDownColor(0xFFFFFF);
  SetDropDownWidth(230);
  FDropDownHeader->SetVisible(false);
  FDropDownFooter->SetVisible(false);
  SetEditType(etFloat);
  FPrevop = coNone;
  SetPrecision(2);
  FDecim = 0;
  FCalcClosed = true;
  FSigned = true;
  FMVal = 0;
}

TRurCalculatorDropdown::~TRurCalculatorDropdown() = default;

String TRurCalculatorDropdown::ClassName() const { return QStringLiteral("TRurCalculatorDropdown"); }

void TRurCalculatorDropdown::SetCalcButtonAppearance(TButtonAppearance* Value) { FCalcButtonAppearance->Assign(Value); }

void TRurCalculatorDropdown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (FRurButtonPanel || !FCalcButtonAppearance)
    return;
  FRurButtonPanel = new TCustomButtonPanel(this);
  FRurButtonPanel->SetRurDropDown(this);
  FRurButtonPanel->SetParent(FDropDownForm->Body());
  FRurButtonPanel->SetBounds(0, 0, FRurButtonPanel->Width(), 150);
  FRurButtonPanel->Initialize();
  SetControl(FRurButtonPanel);
  FRurButtonPanel->OnButtonClick = [this](TObject* S, int32_t Index) { OnRurButtonClick(S, Index); };
}

// The button panel goes with the window.
void TRurCalculatorDropdown::OnDestroyDropDownForm()
{
  TRurCustomDropDown::OnDestroyDropDownForm();
  FRurButtonPanel = nullptr;
}

void TRurCalculatorDropdown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (!FDropDownForm || !FRurButtonPanel)
    return;
  FDropDownForm->FCancelOnDeActivate = false;
  FRurButtonPanel->SetButtonAppearance(FCalcButtonAppearance.get());
  FRurButtonPanel->SetColor(FDropDownColor);
  FRurButtonPanel->ArrangeButtons();
  FSigned = false;
  FNewval = true;
  FDecim = 0;
  FCalcClosed = false;
  FTextBeforeDrop = GetText();
}

// The keypad is readied before the application may refuse the drop-down;
// a refused one leaves the closed calculator as it was (a minus still turns
// the sign, a digit still goes on the number shown).
void TRurCalculatorDropdown::DoShowDropDown()
{
  const bool Signed = FSigned, Newval = FNewval, CalcClosed = FCalcClosed;
  const int32_t Decim = FDecim;
  TRurCustomDropDown::DoShowDropDown();
  if (FDropDownForm && FDropDownForm->Visible())
    return;
  FSigned = Signed;
  FNewval = Newval;
  FCalcClosed = CalcClosed;
  FDecim = Decim;
}

void TRurCalculatorDropdown::DoHideDropDown(bool Cancel)
{
  const bool WasOpen = FDropDownForm && FDropDownForm->Visible();
  TRurCustomDropDown::DoHideDropDown(Cancel);
  // Every result is written through SetText, so the base's restored text
  // is the last result: a cancel takes the display back to what it showed
  // before the calculator opened.
  if (Cancel && WasOpen)
    SetText(FTextBeforeDrop);
  FSigned = true;
}

bool TRurCalculatorDropdown::CalculatorShowing() const
{
  return !FCalcClosed && FDropDownForm && FDropDownForm->Visible();
}

// ---------------------------------------------------------------------------
// Reading and writing the display

long double TRurCalculatorDropdown::DisplayNumber() const
{
  const String D = GetText();
  if (D.isEmpty() || D == CalcErrorText)
    return 0;
  return RurDropDown::EStrToFloat(D);
}

long double TRurCalculatorDropdown::ReadDisplay() const
{
  const String D = GetText();
  if (D.isEmpty() || D == CalcErrorText)
    return 0;
  // Converted as the quiet reading converts it, but a display that is no
  // number stops the calculation with the conversion error.
  StrToFloat(RurDropDown::StripThousandSep(D));
  return RurDropDown::EStrToFloat(D);
}

double TRurCalculatorDropdown::GetValue()
{
  if (GetText().isEmpty())
    SetText(QStringLiteral("0"));
  return static_cast<double>(DisplayNumber());
}

void TRurCalculatorDropdown::SetValue(double Value) { SetText(Format(QStringLiteral("%g"), {Value})); }

void TRurCalculatorDropdown::WriteValue(long double Value)
{
  const double D = static_cast<double>(Value);
  if (!std::isfinite(D)) {
    SetText(CalcErrorText);
    return;
  }
  SetFloat(D);
}

void TRurCalculatorDropdown::ClearDisplay()
{
  SetText(QStringLiteral("0"));
  FPrevval = 0;
  FPrevop = coNone;
}

void TRurCalculatorDropdown::ClearError()
{
  SetText(QStringLiteral("0"));
  // The shown "0" carries the precision's decimals, so only this flag lets
  // the next digit start a new number instead of being typed after them.
  FNewval = true;
}

void TRurCalculatorDropdown::StartFraction()
{
  const QChar DS = FormatSettings.DecimalSeparator;
  if (!GetText().contains(DS))
    SetText(GetText() + DS);
  FDecim = 10;
  if (FNewval)
    SetText(QStringLiteral("0"));
  FNewval = false;
}

void TRurCalculatorDropdown::SetShowThousandSeparator(bool Value)
{
  if (FShowThousandSeparator == Value)
    return;
  FShowThousandSeparator = Value;
  SetEditType(Value ? etMoney : etFloat);
  SetFloat(static_cast<double>(GetFloat()));
}

// ---------------------------------------------------------------------------
// Calculation core

void TRurCalculatorDropdown::DoCalc()
{
  if (GetText().isEmpty() || GetText() == CalcErrorText)
    SetText(QStringLiteral("0"));
  const long double X = ReadDisplay();
  long double R = FPrevval;
  switch (FPrevop) {
  case coAdd:
    R = X + FPrevval;
    break;
  case coMultiply:
    R = X * FPrevval;
    break;
  case coSubtract:
    R = FPrevval - X;
    break;
  case coDivide:
    if (X == 0) {
      FPrevval = 0;
      SetText(CalcErrorText);
      return;
    }
    R = FPrevval / X;
    break;
  default:
    R = X;
    break;
  }
  // A result beyond what the display can hold is an arithmetic error: the
  // accumulator starts again from 0.
  FPrevval = std::isfinite(static_cast<double>(R)) ? R : 0;
  WriteValue(FPrevval);
  FNewval = true;
}

void TRurCalculatorDropdown::DoPlus()
{
  DoCalc();
  FPrevop = coAdd;
}

void TRurCalculatorDropdown::DoMul()
{
  DoCalc();
  FPrevop = coMultiply;
}

void TRurCalculatorDropdown::DoMin()
{
  DoCalc();
  FPrevop = coSubtract;
}

void TRurCalculatorDropdown::DoDiv()
{
  DoCalc();
  FPrevop = coDivide;
}

void TRurCalculatorDropdown::DoEq()
{
  DoCalc();
  if (GetText().isEmpty())
    SetText(QStringLiteral("0"));
  FPrevop = coNone;
  if (GetText() != CalcErrorText)
    FPrevval = DisplayNumber();
}

void TRurCalculatorDropdown::DoPerc()
{
  if (GetText().isEmpty() || GetText() == CalcErrorText)
    SetText(QStringLiteral("0"));
  const double V = static_cast<double>(FPrevval * DisplayNumber() / 100);
  if (!std::isfinite(V))
    SetText(CalcErrorText);
  else
    SetText(Format(QStringLiteral("%g"), {V}));
}

// ---------------------------------------------------------------------------
// Key clicks

void TRurCalculatorDropdown::EnterDigit(int32_t Digit)
{
  const long double V = DisplayNumber();
  if ((V == 0 && FDecim == 0) || FNewval) {
    SetText(QString::number(Digit));
    FNewval = false;
  } else if (FDecim == 0) {
    WriteValue(V < 0 ? V * 10 - Digit : V * 10 + Digit);
  } else {
    WriteValue(V < 0 ? V - static_cast<long double>(Digit) / FDecim : V + static_cast<long double>(Digit) / FDecim);
    FDecim *= 10;
  }
}

void TRurCalculatorDropdown::OnRurButtonClick(TObject*, int32_t Index)
{
  if (!FRurButtonPanel || Index < 0 || Index >= FRurButtonPanel->Buttons()->Count())
    return;
  const int32_t Tag = FRurButtonPanel->Buttons()->Items(Index)->Tag();
  CalcChange();
  if ((Tag >= 10 && Tag <= 14) || (Tag >= 16 && Tag <= 18) || Tag == 30 || Tag == 32)
    FDecim = 0;
  const bool Typing = (Tag >= 0 && Tag <= 9) || Tag == 14 || Tag == 15;
  if (Typing && MaxLength() > 0 && GetText().size() == MaxLength())
    return;
  const String D = GetText();
  if (Tag >= 0 && Tag <= 9) {
    EnterDigit(Tag);
  } else {
    switch (Tag) {
    case 10:
      DoPlus();
      break;
    case 11:
      DoMin();
      break;
    case 12:
      DoMul();
      break;
    case 13:
      DoDiv();
      break;
    case 14:
      SetText(D.contains(u'-') ? D.mid(1) : QStringLiteral("-") + D);
      break;
    case 15:
      StartFraction();
      break;
    case 16:
    case 30:
    case 32:
      ClearDisplay();
      break;
    case 17:
      DoEq();
      break;
    case 18:
      DoPerc();
      break;
    case 31:
      if (FPrevop == coNone)
        SetText(FloatToStr(static_cast<double>(DisplayNumber())).chopped(1));
      break;
    case 33:
      FMVal = 0;
      break;
    case 34:
      WriteValue(FMVal);
      break;
    case 35:
      FMVal = ReadDisplay();
      break;
    case 36:
      FMVal = FMVal + ReadDisplay();
      break;
    case 37:
      if (DisplayNumber() < 0)
        SetText(CalcErrorText);
      else
        WriteValue(std::sqrt(DisplayNumber()));
      break;
    case 38:
      if (DisplayNumber() == 0)
        SetText(CalcErrorText);
      else
        WriteValue(1 / DisplayNumber());
      break;
    default:
      break;
    }
  }
  SetModified(true);
}

// ---------------------------------------------------------------------------
// Typed characters

void TRurCalculatorDropdown::WMChar(char16_t& Key, TShiftState Shift)
{
  if (FPassingChar) {
    TRurCustomDropDown::WMChar(Key, Shift);
    return;
  }
  KeyPress(Key);
}

void TRurCalculatorDropdown::KeyPress(char16_t& Key)
{
  if (FPassingChar) {
    TRurCustomDropDown::KeyPress(Key);
    return;
  }
  if (!CalculatorShowing()) {
    switch (Key) {
    case 13:
    case u'=':
      DoEq();
      break;
    case u'%':
      DoPerc();
      break;
    case u'*':
      DoMul();
      break;
    case u'+':
      DoPlus();
      break;
    case u'-':
      DoMin();
      break;
    case u'/':
      DoDiv();
      break;
    case u'C':
    case u'c':
      SetText(QStringLiteral("0"));
      FNewval = true;
      FPrevop = coNone;
      break;
    default:
      break;
    }
  }
  // In the open calculator a typed digit is its key: the display shows the
  // precision's decimals ("0.00" after "C", "3.00" after "sqrt"), where a
  // digit put in at the caret would be refused or land inside the number.
  if (CalculatorShowing() && CalcIsDigit(Key)) {
    if (MaxLength() <= 0 || GetText().size() != MaxLength()) {
      EnterDigit(Key - u'0');
      SetModified(true);
    }
    Key = 0;
    return;
  }
  const QChar C(Key);
  const QChar DS = FormatSettings.DecimalSeparator, TS = FormatSettings.ThousandSeparator;
  // The digits 0 to 9 only: a digit of another script would stand alone
  // in the display, where no conversion reads it.
  const bool Numeric = IsNumChar(C);
  if (!Numeric && C != DS && Key != 8 && Key != u'-') {
    Key = 0;
    return;
  }
  const String D = GetText();
  const auto CaretAfterFirst = [this] {
    const int32_t P = static_cast<int32_t>(Prefix().size()) + 1;
    SetSelection(P, P);
  };
  if ((D == QStringLiteral("0") || FNewval) && D != QStringLiteral("-") && Numeric) {
    SetText(String(C));
    // Writing the text cleared the mark; the digit was typed.
    SetModified(true);
    Key = 0;
    CaretAfterFirst();
    FNewval = false;
    return;
  }
  // In the open calculator the key-down has removed the last digit.
  if (Key == 8 && CalculatorShowing()) {
    Key = 0;
    return;
  }
  // "Error" is no number to shorten: typing on after a shortened "Erro"
  // would give a display that reads as nothing.
  if (Key == 8 && D == CalcErrorText) {
    ClearError();
    Key = 0;
    CaretAfterFirst();
    return;
  }
  if (Key == 8 && D.size() == 1) {
    // The "0" is shown with the precision's decimals ("0.00"): only this
    // flag lets the next digit replace it instead of going in before them.
    SetText(QStringLiteral("0"));
    SetModified(true);
    FNewval = true;
    Key = 0;
    CaretAfterFirst();
    return;
  }
  if (C == TS || (C == DS && D.contains(DS))) {
    Key = 0;
    return;
  }
  FPassingChar = true;
  const auto Done = qScopeGuard([this] { FPassingChar = false; });
  TRurCustomDropDown::WMChar(Key, 0);
}

void TRurCalculatorDropdown::OnDropDownFormKeyPress(char16_t& Key)
{
  const char16_t Typed = Key;
  TRurCustomDropDown::OnDropDownFormKeyPress(Key);
  HandleKeyPress(Typed);
}

void TRurCalculatorDropdown::HandleKeyPress(char16_t Key)
{
  CalcChange();
  const QChar DS = FormatSettings.DecimalSeparator;
  if (!GetText().contains(DS))
    SetText(GetText() + DS);
  if (IsNumChar(QChar(Key)) && MaxLength() > 0 && GetText().size() == MaxLength())
    return;
  if (QChar(Key) == DS) {
    // From the first digit on the display already shows a separator; a
    // typed separator starts the fraction as the "." key does, so the
    // digits typed next are the fraction. Once there, another separator is
    // dropped.
    if (FNewval || FDecim == 0) {
      StartFraction();
      SelectAfterDecimal();
    }
    return;
  }
  // As with the keys, an operator ends the fraction entry.
  if (QStringView(u"\r%*+-/=Cc").contains(QChar(Key)))
    FDecim = 0;
  switch (Key) {
  case 13:
    DoEq();
    DoHideDropDown(false);
    break;
  case 27:
    DoHideDropDown(true);
    break;
  case u'%':
    DoPerc();
    break;
  case u'*':
    DoMul();
    break;
  case u'+':
    DoPlus();
    break;
  case u'-':
    // As the "-" key: the digits typed next are the number to subtract.
    DoMin();
    break;
  case u'/':
    DoDiv();
    break;
  case u'=':
    DoEq();
    break;
  case u'C':
  case u'c':
    SetText(QStringLiteral("0"));
    FPrevval = 0;
    FNewval = true;
    FPrevop = coNone;
    break;
  default:
    if (CalcIsDigit(Key) && (GetText() == QStringLiteral("0") || FNewval))
      FNewval = false;
    break;
  }
}

void TRurCalculatorDropdown::OnDropDownFormKeyDown(uint16_t& Key, TShiftState Shift)
{
  const uint16_t Pressed = Key;
  TRurCustomDropDown::OnDropDownFormKeyDown(Key, Shift);
  if (Pressed == VK_TAB || Pressed == VK_F4) {
    DoHideDropDown(false);
  } else if (Pressed == VK_BACK) {
    RemoveLastDigit();
  }
}

void TRurCalculatorDropdown::RemoveLastDigit()
{
  if (GetText().isEmpty() || GetText() == CalcErrorText) {
    ClearError();
    return;
  }
  // The display shows the precision's decimals ("5.00"): the last
  // character to remove is the last one of the number as it was entered,
  // which the decimal scale tells.
  if (FDecim == 10) {
    // Only the separator was typed: the digits typed next are whole again.
    FDecim = 0;
    return;
  }
  const long double V = DisplayNumber();
  if (FDecim > 10) {
    long double Scale = 1;
    for (int32_t S = FDecim; S > 10; S /= 10)
      Scale *= 10;
    const long double Digits = std::trunc(std::round(V * Scale) / 10);
    FDecim /= 10;
    WriteValue(Digits / (Scale / 10));
    return;
  }
  String D = FloatToStr(static_cast<double>(V));
  D.chop(1);
  if (D.isEmpty() || D == QStringLiteral("-")) {
    SetText(QStringLiteral("0"));
    FNewval = true;
  } else {
    SetText(D);
  }
}

void TRurCalculatorDropdown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  const uint16_t Pressed = Key;
  // Read before the base deletes: with the caret inside "Error" the base
  // would leave a shortened word that no longer reads as "Error".
  const bool WasError = GetText() == CalcErrorText;
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  if (Pressed == VK_DELETE && (WasError || GetText().isEmpty() || GetText() == CalcErrorText))
    ClearError();
}

void TRurCalculatorDropdown::SetComponentStyle(TZURStyle AStyle)
{
  TRurCustomDropDown::SetComponentStyle(AStyle);
  if (!FCalcButtonAppearance)
    return;
  const TRurButtonAppearance* B = FButtonAppearance.get();
  TButtonAppearance* A = FCalcButtonAppearance.get();
  A->SetBorderColor(B->BorderColor());
  A->SetBorderColorHot(B->BorderColorHot());
  A->SetBorderColorDown(B->BorderColorDown());
  A->SetColor(B->Color());
  A->SetColorTo(B->ColorTo());
  A->SetColorDown(B->ColorDown());
  A->SetColorDownTo(B->ColorDownTo());
  A->SetColorHot(B->ColorHot());
  A->SetColorHotTo(B->ColorHotTo());
  A->SetColorDisabled(B->ColorDisabled());
  A->SetColorDisabledTo(B->ColorDisabledTo());
  if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
    A->SetGlowColorHot(B->ColorHot());
    A->SetGlowColorDown(B->ColorHot());
  } else {
    A->SetGlowColorDown(0xD5C244);
    A->SetGlowColorHot(B->ColorDownTo());
  }
}
