#pragma once
// TRurCalculatorDropdown: a floating-point edit whose drop-down holds the
// calculator keypad. The edit is the calculator's display: every operation
// reads it as a number and writes its result back, so the value left in
// the edit is the result. Operations come from key clicks, from keys typed
// into the open calculator, and from operator characters ("+", "-", "*",
// "/", "%", "=", Return, "C") typed into the closed edit. Division by zero,
// the square root of a negative number, the reciprocal of zero and a
// result beyond the floating-point range show "Error"; a display that
// reads "Error", is empty or does not convert counts as 0.
// Main thread only.
#include "grid/dropdown/RurDropDown.h"

#include <memory>

class TButtonAppearance;
class TCustomButtonPanel;

class TRurCalculatorDropdown : public TRurCustomDropDown {
public:
  explicit TRurCalculatorDropdown(TComponent* AOwner);
  ~TRurCalculatorDropdown() override;
  String ClassName() const override;

  TButtonAppearance* CalcButtonAppearance() const { return FCalcButtonAppearance.get(); }
  void SetCalcButtonAppearance(TButtonAppearance* Value);
  bool ShowThousandSeparator() const { return FShowThousandSeparator; }
  // Switches between a money and a float edit and rewrites the display.
  void SetShowThousandSeparator(bool Value);
  TCustomButtonPanel* ButtonPanel() const { return FRurButtonPanel; }

  // The display as a number: 0 when empty, "Error" or not convertible.
  double GetValue();
  // Writes the value in the general format (15 significant digits).
  void SetValue(double Value);
  // Finishes the pending operation.
  void CalcResult() { DoEq(); }

  // The accumulator, the pending operation (-1 none, 0 add, 1 multiply,
  // 2 subtract, 3 divide) and the memory register.
  long double Accumulator() const { return FPrevval; }
  int32_t PendingOperation() const { return FPrevop; }
  long double Memory() const { return FMVal; }

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoShowDropDown() override;
  void DoHideDropDown(bool Cancel) override;
  void OnDestroyDropDownForm() override;
  void OnDropDownFormKeyPress(char16_t& Key) override;
  void OnDropDownFormKeyDown(uint16_t& Key, TShiftState Shift) override;
  // The keypad takes no typing of its own: its keys are the window's.
  void OnDropDownControlKeyPress(char16_t& Key) override { OnDropDownFormKeyPress(Key); }
  void OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift) override { OnDropDownFormKeyDown(Key, Shift); }
  void SetComponentStyle(TZURStyle AStyle) override;
  // A key of the keypad was clicked.
  void OnRurButtonClick(TObject* Sender, int32_t Index);
  // The edit's character handler; public for the grid's editor.
  void KeyPress(char16_t& Key) override;

protected:
  // Called first by every key click and typed key, for descendants.
  virtual void CalcChange() {}
  void WMChar(char16_t& Key, TShiftState Shift) override;
  void WMKeyDown(uint16_t& Key, TShiftState Shift) override;

private:
  void HandleKeyPress(char16_t Key);
  bool CalculatorShowing() const;
  // The display with thousand separators removed as a number, 0 when it
  // does not convert.
  long double DisplayNumber() const;
  // The same reading for the calculation itself: a display that is no
  // number raises EConvertError; empty and "Error" are 0.
  long double ReadDisplay() const;
  // Writes a value through SetFloat; a value beyond the range shows
  // "Error" instead.
  void WriteValue(long double Value);
  void ClearDisplay();
  // A digit key: a new number, or one more digit of the whole part or of
  // the fraction.
  void EnterDigit(int32_t Digit);
  // The "." key: the digits entered next are the fraction.
  void StartFraction();
  // Delete and Backspace on "Error": "0", which the next digit replaces.
  void ClearError();
  // Backspace in the open calculator: the last digit entered goes.
  void RemoveLastDigit();
  void DoCalc();
  void DoPlus();
  void DoMul();
  void DoMin();
  void DoDiv();
  void DoEq();
  void DoPerc();

  TCustomButtonPanel* FRurButtonPanel = nullptr; // a component of the edit
  std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
  long double FPrevval = 0;
  int32_t FPrevop = -1;
  bool FNewval = false;
  int32_t FDecim = 0;
  long double FMVal = 0;
  bool FCalcClosed = true;
  bool FShowThousandSeparator = false;
  bool FPassingChar = false;
  String FTextBeforeDrop;
};
