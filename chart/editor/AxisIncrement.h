#pragma once
// The axis increment dialog and the axis limit dialog: the user's typing
// turned into an axis increment (a number, a standard calendar step, or a
// custom amount of days and time) or an axis limit (a number, or a date
// and a time). Text that does not read shows "Incorrect value. Reason: %s"
// and the dialog stays open with the user's text.
//
// Numbers, dates and times are written and read with the program's format
// settings (en-GB). Main thread only.
#include "chart/core/DateTimeSteps.h"
#include "platform/Forms.h"

#include <functional>

class TButton;
class TChartAxis;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TRadioGroup;

// Shows "Incorrect value. Reason: <Reason>" in the platform's message box.
void ZuzShowIncorrect(const String& Reason);

class TAxisIncrement : public TForm {
public:
  explicit TAxisIncrement(TComponent* AOwner);
  ~TAxisIncrement() override;
  String ClassName() const override;

  // Edits Axis's increment and exact flag in a modal dialog; true on OK
  // (the axis then holds the new values; it refuses a negative increment
  // with its own error).
  static bool ChangeIncrement(TComponent* AOwner, TChartAxis* Axis);

  // The text of a custom increment: a time below one day, else whole days
  // and (when there is a fraction) a blank and the fraction's time; one
  // second for 0 or less.
  static String CustomText(double Increment /* days */);

  // Reads the controls into Increment and closes with OK; shows the reason
  // and stays open when the text does not read.
  void BOkClick();

  bool IsDateTime = false;
  bool IsExact = false;
  double Increment = 0; // days on date-time axes
  TDateTimeStep IStep = dtNone;

  TRadioGroup* RadioGroup1;
  TComboBox* CBSteps;
  TLabel* LIncrement;
  TEdit* ECustom;
  TCheckBox* CBExact;
  TButton* BOk;
  TButton* BCancel;

protected:
  void DoShow() override;

private:
  void ChooseStandard();
  void ChooseCustom();
  bool FChoosing = false;
};

// The text the axis page shows for an increment: the step's caption for an
// exact date-time step, the custom text for other date-times, and for
// numbers the increment in NumberFormat when that reads back exactly, else
// its general text.
String GetIncrementText(TComponent* AOwner, double Increment, bool IsDateTime, bool Exact, const String& NumberFormat);

class TAxisMaxMin : public TForm {
public:
  explicit TAxisMaxMin(TComponent* AOwner);
  ~TAxisMaxMin() override;
  String ClassName() const override;

  // Reads the edits into MaxMin and closes with OK; shows the reason and
  // stays open when the text does not read.
  void BitBtn1Click();

  bool IsDateTime = false;
  double MaxMin = 0;

  TLabel* Label1;
  TLabel* Label2;
  TEdit* EMaximum;
  TEdit* EMinimum;
  TButton* BitBtn1;
  TButton* BitBtn2;

protected:
  void DoShow() override;
};
