/*
 * Runs two modal dialogs, one for an axis increment and one for an axis bound, and turns an
 * increment into display text. Both forms work the same way: the caller sets the value and mode
 * fields, DoShow copies them into the controls, and the OK handler parses the text back into the
 * field. The modal result becomes mrOk only when parsing succeeds, so bad input leaves the dialog
 * open. Date and time amounts are doubles counted in days, which is why 0.5 means twelve hours.
 */
#include "AxisIncrement.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorForms.h"
#include "platform/FormLayout.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <cmath>

namespace {

// One caption per step, in step order (dtNone has none).
const char* const AxisIncrementStepCaptions[dtNone] = {
    "One Microsecond", "One Millisecond", "One Second",   "Five Seconds", "Ten Seconds",     "Fifteen Seconds",
    "Thirty Seconds",  "One Minute",      "Five Minutes", "Ten Minutes",  "Fifteen Minutes", "Thirty Minutes",
    "One Hour",        "Two Hours",       "Six Hours",    "Twelve Hours", "One Day",         "Two Days",
    "Three Days",      "One Week",        "Half Month",   "One Month",    "Two Months",      "Three Months",
    "Four Months",     "Six Months",      "One Year"};

// A Result other than mrNone closes the modal form by itself. With mrNone the click handler has to
// set the form's result.
TButton* MakeDialogButton(TForm* Form, int32_t X, int32_t Y, const String& Caption, TModalResult Result)
{
  auto* B = MakeControl<TButton>(Form, X, Y, 75, 25, Caption);
  B->SetModalResult(Result);
  return B;
}

} // namespace

void ZuzShowIncorrect(const String& Reason) { ShowMessage(Format(ZuzMsg_IncorrectMaxMinValue, {Reason})); }

// ---- TAxisIncrement ----------------------------------------------------------------

TAxisIncrement::TAxisIncrement(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Axis Increment"));
  SetBorderStyle(bsSizeable);
  SetPosition(poOwnerFormCenter);
  SetClientWidth(320);
  SetClientHeight(150);
  RadioGroup1 = MakeControl<TRadioGroup>(this, 8, 8, 100, 70, QStringLiteral("Increment:"));
  RadioGroup1->Items()->Add(QStringLiteral("&Standard:"));
  RadioGroup1->Items()->Add(QStringLiteral("&Custom:"));
  // Item 0 is standard and item 1 custom; DoShow and BOkClick rely on the same numbers.
  RadioGroup1->OnClick = [this](TObject*) {
    if (RadioGroup1->ItemIndex() == 0)
      ChooseStandard();
    else if (RadioGroup1->ItemIndex() == 1)
      ChooseCustom();
  };
  CBSteps = MakeControl<TComboBox>(this, 116, 20, 190, 21);
  CBSteps->SetStyle(csDropDownList);
  CBSteps->SetDropDownCount(18);
  // Captions go in by step order, so a list index can be cast to TDateTimeStep and back. Sorting
  // or inserting items would break that.
  for (const char* Caption : AxisIncrementStepCaptions)
    CBSteps->Items()->Add(QString::fromLatin1(Caption));
  CBSteps->OnChange = [this](TObject*) {
    if (CBSteps->ItemIndex() >= 0)
      IStep = static_cast<TDateTimeStep>(CBSteps->ItemIndex());
  };
  LIncrement = MakeLabel(this, 116, 36, QStringLiteral("&Increment:"));
  ECustom = MakeControl<TEdit>(this, 116, 50, 190, 21);
  LIncrement->SetFocusControl(ECustom);
  CBExact = MakeControl<TCheckBox>(this, 116, 80, 190, 17, QStringLiteral("&Exact Date Time"));
  // FChoosing is set while code changes the check box, so that only a user's click gets past this
  // test. Clearing the box means a custom amount. ChooseCustom then disables it, and the way back
  // is the Standard radio button.
  CBExact->OnClick = [this](TObject*) {
    if (FChoosing)
      return;
    IsExact = CBExact->Checked();
    if (!IsExact) {
      RadioGroup1->SetItemIndex(1);
      ChooseCustom();
    }
  };
  // mrNone keeps the dialog open until BOkClick has accepted the input.
  BOk = MakeDialogButton(this, 150, 115, QStringLiteral("OK"), mrNone);
  BOk->SetDefault(true);
  BOk->OnClick = [this](TObject*) { BOkClick(); };
  BCancel = MakeDialogButton(this, 232, 115, QStringLiteral("Cancel"), mrCancel);
  BCancel->SetCancel(true);
}

TAxisIncrement::~TAxisIncrement() = default;

String TAxisIncrement::ClassName() const { return QStringLiteral("TAxisIncrement"); }

// Writes an amount in the form BOkClick can read: a time below one day, otherwise whole days,
// followed by a blank and a time if there is a fraction. For example, 2.25 becomes 2, a blank and
// the time text for 0.25, six hours. Zero or a negative amount shows as one second.
String TAxisIncrement::CustomText(double Increment)
{
  if (Increment <= 0)
    return TimeToStr(DateTimeStep[dtOneSecond]);
  if (Increment < 1)
    return TimeToStr(Increment);
  const double Days = std::trunc(Increment);
  const double Fraction = Increment - Days;
  String Text = FloatToStr(Days);
  if (Fraction != 0)
    Text += QLatin1Char(' ') + TimeToStr(Fraction);
  return Text;
}

// Switches to the step list and makes the increment exact. The check box is set under FChoosing so
// its handler does not react.
void TAxisIncrement::ChooseStandard()
{
  FChoosing = true;
  CBSteps->SetEnabled(true);
  CBExact->SetEnabled(true);
  CBExact->SetChecked(true);
  FChoosing = false;
  IsExact = true;
  ECustom->SetEnabled(false);
  // With no matching step the first one is preselected, since BOkClick reads the list's index and
  // not IStep.
  CBSteps->SetItemIndex(IStep == dtNone ? 0 : IStep);
  // DoShow also calls this, possibly before the control is showing, and a control that isn't
  // showing cannot take the focus.
  if (CBSteps->Showing())
    CBSteps->SetFocus();
}

// Counterpart of ChooseStandard: opens the text box, refills it from Increment and drops
// exactness.
void TAxisIncrement::ChooseCustom()
{
  FChoosing = true;
  CBSteps->SetEnabled(false);
  CBExact->SetEnabled(false);
  CBExact->SetChecked(false);
  FChoosing = false;
  IsExact = false;
  ECustom->SetEnabled(true);
  ECustom->SetText(CustomText(Increment));
  if (ECustom->Showing())
    ECustom->SetFocus();
}

// Expects IsDateTime, IsExact, Increment and IStep to be set before the form is shown.
void TAxisIncrement::DoShow()
{
  TForm::DoShow();
  CBExact->SetVisible(IsDateTime);
  // Without the guard, clearing the box here could run its handler and switch to custom before the
  // mode is chosen below.
  FChoosing = true;
  CBExact->SetChecked(IsExact);
  FChoosing = false;
  if (IsDateTime) {
    LIncrement->SetVisible(false);
    ECustom->SetHint(ZuzMsg_EnterDateTime);
    ECustom->SetText(CustomText(Increment));
    // The list is used only for an exact increment that matches a step; an inexact one opens as
    // custom even if its size equals a step.
    if (IsExact && IStep != dtNone) {
      RadioGroup1->SetItemIndex(0);
      ChooseStandard();
      ECustom->SetText(String());
    } else {
      RadioGroup1->SetItemIndex(1);
      ChooseCustom();
      CBSteps->SetItemIndex(-1);
    }
  } else {
    CBSteps->SetVisible(false);
    RadioGroup1->SetVisible(false);
    // A number increment is a custom amount, and so never exact.
    RadioGroup1->SetItemIndex(1);
    ChooseCustom();
    ECustom->SetHint(String());
    // Replaces the day and time text that ChooseCustom has just put in the box with the plain
    // number.
    ECustom->SetText(FloatToStr(Increment));
    // Taken before the box moves, so the label shifts by the same distance. From the constructor's
    // positions, 40 - 50 = -10 moves the label from 36 to 26. On a later show the shift is 0.
    const int32_t Shift = 40 - ECustom->Top();
    ECustom->SetTop(40);
    LIncrement->SetTop(LIncrement->Top() + Shift);
    ECustom->SelectAll();
    if (ECustom->Showing())
      ECustom->SetFocus();
  }
}

void TAxisIncrement::BOkClick()
{
  // A failed conversion throws before Increment is assigned, so the old value stays and the user
  // can correct the text.
  try {
    const String Text = ECustom->Text();
    if (!IsDateTime) {
      Increment = StrToFloat(Text);
    } else if (RadioGroup1->ItemIndex() == 0) {
      // An index of -1, nothing selected, falls back to the first step.
      Increment = DateTimeStep[std::max(CBSteps->ItemIndex(), 0)];
    } else if (const int32_t Blank = Text.indexOf(QLatin1Char(' ')); Blank >= 0) {
      // Days and time are split at the first blank: "2 06:00" gives 2 + 0.25 = 2.25.
      Increment = StrToFloat(Text.left(Blank)) + StrToTime(Text.mid(Blank + 1));
    } else {
      // A plain amount of days is written with a full stop in any locale;
      // failing that the text is a time, or a number in the locale's way.
      // An amount beyond a double's range reads as infinite days: no
      // number, as on a number axis (every label step would fail on it).
      double Days = 0;
      TDateTime Time = 0;
      // Val returns 0 only if the whole text is a number. "0.5" is taken here as half a day, while
      // "06:00" stops at the colon and is read as a time, 0.25.
      if (Val(Text, Days) == 0 && std::isfinite(Days))
        Increment = Days;
      else if (TryStrToTime(Text, Time))
        Increment = Time;
      else
        Increment = StrToFloat(Text);
    }
  } catch (const EConvertError& E) {
    ZuzShowIncorrect(E.Message());
    return;
  }
  SetModalResult(mrOk);
}

// Returns true only if the axis was changed; until OK is confirmed the edits live in the dialog's
// own fields.
bool TAxisIncrement::ChangeIncrement(TComponent* AOwner, TChartAxis* Axis)
{
  std::unique_ptr<TAxisIncrement> D(new TAxisIncrement(AOwner));
  auto* Chart = dynamic_cast<TCustomChart*>(Axis->ParentChart());
  D->SetCaption(Format(ZuzMsg_DesiredIncrement, {Chart ? Chart->AxisTitleOrName(Axis) : String()}));
  D->IsDateTime = Axis->IsDateTime();
  D->IsExact = Axis->ExactDateTime();
  D->Increment = Axis->Increment();
  // Yields dtNone when no listed step fits, which makes DoShow open in custom mode.
  D->IStep = FindDateTimeStep(Axis->Increment());
  PositionToCenter(D.get());
  ZuzTranslateControl(D.get());
  // The axis' chart repaints while the dialog waits, and program code may
  // free the axis or its chart meanwhile, or AOwner and the dialog with it:
  // the answer then goes nowhere.
  const TAxisHold Held(Axis);
  if (ZuzShowOwnedDialog(D) != mrOk || !Held.Get())
    return false;
  Axis->SetIncrement(D->Increment);
  Axis->SetExactDateTime(D->IsExact);
  return true;
}

// Gives the step's caption for an exact date increment, day and time text for other date
// increments, and a formatted number otherwise.
String GetIncrementText(TComponent* AOwner, double Increment, bool IsDateTime, bool Exact, const String& NumberFormat)
{
  if (IsDateTime) {
    const TDateTimeStep Step = FindDateTimeStep(Increment);
    if (Exact && Step != dtNone) {
      // The form is never shown; it is built just to read the caption from its list and is
      // destroyed on return.
      TAxisIncrement D(AOwner);
      return D.CBSteps->Items()->Strings(Step);
    }
    return TAxisIncrement::CustomText(Increment);
  }
  // The formatted text is kept only if it reads back as the same value. With a format of one
  // decimal, 0.25 would be rounded, so the full number is returned instead. Text that cannot be
  // parsed counts as 0 and is likewise dropped for a nonzero increment.
  const String Text = FormatFloat(NumberFormat, Increment);
  if (StrToFloatDef(Text, 0) == Increment)
    return Text;
  return FloatToStr(Increment);
}

// ---- TAxisMaxMin -------------------------------------------------------------------

TAxisMaxMin::TAxisMaxMin(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Axis Maximum and Minimum"));
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  SetClientWidth(260);
  SetClientHeight(110);
  Label1 = MakeLabel(this, 8, 12, QStringLiteral("&Date:"));
  EMaximum = MakeControl<TEdit>(this, 70, 8, 180, 21);
  Label1->SetFocusControl(EMaximum);
  EMaximum->SetHint(QStringLiteral("Enter Date"));
  Label2 = MakeLabel(this, 8, 42, QStringLiteral("&Time:"));
  EMinimum = MakeControl<TEdit>(this, 70, 38, 180, 21);
  Label2->SetFocusControl(EMinimum);
  EMinimum->SetHint(QStringLiteral("Enter Time"));
  BitBtn1 = MakeDialogButton(this, 94, 76, QStringLiteral("OK"), mrNone);
  BitBtn1->SetDefault(true);
  BitBtn1->OnClick = [this](TObject*) { BitBtn1Click(); };
  BitBtn2 = MakeDialogButton(this, 176, 76, QStringLiteral("Cancel"), mrCancel);
  BitBtn2->SetCancel(true);
  SetActiveControl(EMaximum);
}

TAxisMaxMin::~TAxisMaxMin() = default;

String TAxisMaxMin::ClassName() const { return QStringLiteral("TAxisMaxMin"); }

// Expects IsDateTime and MaxMin to be set. A date value is split over the two boxes; a number uses
// the first box alone and hides the second row.
void TAxisMaxMin::DoShow()
{
  TForm::DoShow();
  if (IsDateTime) {
    // Outside the calendar's years a date has no text.
    EMaximum->SetText(MaxMin > -657435 && MaxMin < 2958466 ? DateToStr(MaxMin) : String());
    EMinimum->SetText(TimeToStr(MaxMin));
  } else {
    EMaximum->SetHint(String());
    EMinimum->SetHint(String());
    Label1->SetCaption(QStringLiteral("Value:"));
    EMaximum->SetText(FloatToStr(MaxMin));
    Label2->SetVisible(false);
    EMinimum->SetVisible(false);
  }
  // Comes last so that the "Value:" caption set above is translated too.
  ZuzTranslateControl(this);
}

// In date mode the two boxes are joined with a blank and parsed as one. If the date is empty, the
// time alone is taken, giving a fraction of a day. MaxMin keeps its old value when the conversion
// throws.
void TAxisMaxMin::BitBtn1Click()
{
  try {
    if (!IsDateTime)
      MaxMin = StrToFloat(EMaximum->Text());
    else if (!EMaximum->Text().isEmpty())
      MaxMin = StrToDateTime(EMaximum->Text() + QLatin1Char(' ') + EMinimum->Text());
    else
      MaxMin = StrToTime(EMinimum->Text());
  } catch (const EConvertError& E) {
    ZuzShowIncorrect(E.Message());
    return;
  }
  SetModalResult(mrOk);
}
