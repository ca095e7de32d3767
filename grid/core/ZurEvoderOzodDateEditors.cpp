// The grid's date, time and date-and-time editors: made on first use,
// shown over a cell with its value, written back when put away.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridDatePicker.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <cmath>

namespace {

// The date a date cell's text gives the picker: out-of-bounds values stay
// one day inside them; an empty text gives now, clamped.
TDateTime DateCellValue(const String& Text, const TDateTimePicker& P)
{
  // A bound of 0 means that side has no limit, hence the tests against 0 below.
  const TDateTime Min = P.MinDate(), Max = P.MaxDate();
  TDateTime V = Now();
  if (Text.isEmpty()) {
    if (Max != 0 && V > Max)
      V = Max;
    if (Min != 0 && V < Min)
      V = Min;
    return V;
  }
  // A picker with a display format of its own may show a time as well, so the text is read as date
  // and time; without one it must be a plain date.
  const bool Ok = !P.Format().isEmpty() ? TryStrToDateTime(Text, V) : TryStrToDate(Text, V);
  if (!Ok)
    return Now();
  // With Max at 45000, a text that reads as 45010 gives 44999.
  if (Max != 0 && V > Max)
    V = Max - 1;
  if (Min != 0 && V <= Min)
    V = Min + 1;
  return V;
}

} // namespace

// One picker serves both dates and times: ShowDateEditor and ShowTimeEditor set its kind each time
// they show it. It starts disabled and hidden, so calling this just to reach the picker shows
// nothing.
TGridDatePicker* TZurEvoderOzod::EditDate()
{
  if (!FEditDate) {
    FEditDate = new TGridDatePicker(this, this);
    FEditDate->SetParent(this);
    FEditDate->SetEnabled(false);
    FEditDate->SetVisible(false);
    FEditDate->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
    FEditDate->OnDropDown = [this](TObject* Sender) { DatePickerDropDown(Sender); };
    FEditDate->OnChange = [this](TObject* Sender) { DatePickerChange(Sender); };
  }
  return FEditDate;
}

// Separate from the EditDate picker, but closing it runs the same DatePickerCloseUp handler.
TGridDateTimePicker* TZurEvoderOzod::EditDateTime()
{
  if (!FEditDateTime) {
    FEditDateTime = new TGridDateTimePicker(this, this);
    FEditDateTime->SetParent(this);
    FEditDateTime->SetVisible(false);
    FEditDateTime->SetEnabled(false);
    FEditDateTime->SetAutoTab(true);
    FEditDateTime->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
    FEditDateTime->OnTimeChange = [this](TObject* Sender) { DateTimePickerChange(Sender); };
  }
  return FEditDateTime;
}

void TZurEvoderOzod::DatePickerCloseUp(TObject*)
{
  if (OnDatePickerCloseUp)
    OnDatePickerCloseUp(this, Row(), Col());
  if (FMouseActions->DirectDateClose() && EditMode) {
    // The cell is noted before the editor is put away, so that AdvanceEdit starts from the cell
    // that was edited.
    const int32_t C = Col(), R = Row();
    HideInplaceEdit();
    FocusEditGrid();
    if (FNavigation->AdvanceOnEnter())
      AdvanceEdit(C, R, false, true, true, false, true);
  }
}

void TZurEvoderOzod::DatePickerDropDown(TObject* Sender)
{
  if (auto* P = dynamic_cast<TGridDatePicker*>(Sender))
    P->SetCalendarStyles(P->Weeknumbers(), P->ShowTodayCircle());
  if (OnDatePickerDropDown)
    OnDatePickerDropDown(this, Row(), Col());
}

void TZurEvoderOzod::DatePickerChange(TObject*)
{
  // Without a listener there is no need to format the value; outside edit mode a change of the
  // picker is not an edit of the cell.
  if (!FEditDate || !EditMode || !OnEditChange)
    return;
  // The value as the global formats write it, whatever the picker's own
  // display format.
  const String Value = FEditDate->Kind() == dtkTime ? TimeToStr(FEditDate->Time()) : DateToStr(FEditDate->DateTime());
  DoEditChange(Col(), Row(), Value);
}

void TZurEvoderOzod::DateTimePickerChange(TObject*)
{
  if (OnDateTimeChange && FEditDateTime)
    OnDateTimeChange(this, Col(), Row(), FEditDateTime->GetDateTimeEx());
}

// The kind is set before the value, and the value before the picker is shown. Bounds and colour
// follow DoGetEditorProp, so they override any that it gives the picker; ShowTimeEditor calls it
// after them instead.
void TZurEvoderOzod::ShowDateEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDatePicker* P = EditDate();
  EditMode = true;
  P->SetParent(this);
  P->SetKind(dtkDate);
  TDateTime Start = Now();
  if (!Text.isEmpty() && OnCustomStrToDate) {
    // The application's conversion is taken as it comes; one that fails
    // starts the editor at now, as a text the grid cannot read does.
    try {
      OnCustomStrToDate(this, Text, Start);
    } catch (const Exception&) {
      // Start went to the handler as a variable and may have been changed before the exception, so
      // it is set afresh.
      Start = Now();
    }
  } else {
    Start = DateCellValue(Text, *P);
  }
  P->SetDateTime(Start);
  P->SetDateMode(EditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
  DoGetEditorProp(RCol, ARow, FEditLink);
  P->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  P->SetEnabled(true);
  P->SetVisible(true);
  P->SetColor(Color);
  if (P->CanFocus())
    P->SetFocus();
  if (FMouseActions->DirectDateDrop())
    P->SetDroppedDown(true);
  // The key that opened the editor is handed on once the picker has been shown and offered the
  // focus, so that the first typed character is not lost.
  if (FStartEditChar != 0)
    P->PostChar(FStartEditChar);
  FEditCtrl = P;
}

void TZurEvoderOzod::ShowTimeEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDatePicker* P = EditDate();
  EditMode = true;
  P->SetParent(this);
  P->SetKind(dtkTime);
  TDateTime V = 0;
  // A text that is empty or does not read as a time opens the editor at the current time.
  P->SetDateTime(Text.isEmpty() || !TryStrToTime(Text, V) ? Now() : V);
  P->SetBounds(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
  P->SetEnabled(true);
  P->SetVisible(true);
  P->SetColor(Color);
  DoGetEditorProp(RCol, ARow, FEditLink);
  if (P->CanFocus())
    P->SetFocus();
  FEditCtrl = P;
}

void TZurEvoderOzod::ShowDateTimeEditor(const TRect& R, int32_t RCol, int32_t ARow, const String& Text, TColor Color)
{
  TGridDateTimePicker* P = EditDateTime();
  EditMode = true;
  P->SetParent(this);
  TDateTime V = 0;
  if (Text.isEmpty() || !TryStrToDateTime(Text, V))
    V = Now();
  P->SetKind(dkDateTime);
  P->SetDateTimeEx(V);
  // Read back from the picker rather than copied from V, so it is the starting value as the picker
  // itself reports it.
  FOriginalDateTime = P->GetDateTimeEx();
  P->SetBorderStyle(bsNone);
  int32_t Left = R.Left;
  int32_t W = R.Width();
  // A negative minimum width means none. Example: a cell at 300, 80 wide, with a minimum of 200 in
  // a client width of 400 would end at 500, so Left becomes 300 + 80 - 200 = 180 and the picker
  // ends at 380, with the cell.
  if (P->MinimumWidth() >= 0 && P->MinimumWidth() > W) {
    // Too wide to open rightwards inside the grid: it ends with the cell.
    if (R.Left + P->MinimumWidth() > ClientWidth())
      Left = R.Left + R.Width() - P->MinimumWidth();
    W = P->MinimumWidth();
  }
  // A row lower than the picker does not squash it: the picker keeps its own height and extends
  // below the cell.
  P->SetBounds(Left, R.Top, W, std::max(P->Height(), R.Height()));
  DoGetEditorProp(RCol, ARow, FEditLink);
  P->SetEnabled(true);
  P->SetVisible(true);
  P->SetColor(Color);
  if (P->CanFocus())
    P->SetFocus();
}

// Returns true if the current editor was one of the date or time kinds and has been put away,
// false if EditControl is some other editor. The value is written first, then edit mode ends, and
// only then is the picker disabled and hidden; DatePickerChange therefore ignores changes that
// arrive during the hiding.
bool TZurEvoderOzod::HideDateEditor(int32_t RCol, int32_t ARow)
{
  switch (EditControl) {
  case edDateEdit:
  case edDateEditUpDown:
  case edTimeEdit: {
    TGridDatePicker* P = EditDate();
    // An unchecked picker stands for no value and empties the cell.
    if (!P->Checked()) {
      UpdateEditingCell(RCol, ARow, String());
    } else if (EditControl == edTimeEdit) {
      UpdateEditingCell(RCol, ARow, P->DisplayText());
    } else {
      uint16_t Y = 0, M = 0, D = 0;
      DecodeDate(P->DateTime(), Y, M, D);
      // A date that decodes to a zero year, month or day is not written, and the cell keeps its
      // text.
      if (Y != 0 && M != 0 && D != 0)
        UpdateEditingCell(RCol, ARow, DateToStr(P->DateTime()));
    }
    EditMode = false;
    P->SetEnabled(false);
    P->SetVisible(false);
    return true;
  }
  case edDateTimeEdit: {
    TGridDateTimePicker* P = EditDateTime();
    const TDateTime V = P->GetDateTimeEx();
    // Written with the global short formats, not the picker's display format, as
    // ShowDateTimeEditor reads the text back with TryStrToDateTime.
    UpdateEditingCell(
        RCol, ARow,
        P->Checked()
            ? FormatDateTime(FormatSettings.ShortDateFormat + QStringLiteral(" ") + FormatSettings.ShortTimeFormat, V)
            : String());
    EditMode = false;
    P->SetEnabled(false);
    P->SetVisible(false);
    return true;
  }
  default:
    return false;
  }
}
