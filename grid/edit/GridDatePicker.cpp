/*
 * Edits date and time cells with two pickers that write their value to the grid as text and leave
 * the cell on navigation keys. In TGridDatePicker, KeyPress records the value before a digit is
 * applied, and the posted ShiftFocus compares it with the new value to decide whether the caret
 * moves on. TGridDateTimePicker has two parts that can hold the focus, so its exits go through
 * FocusLeft before they end the edit. FGrid is null after Detach and is tested before the handlers
 * use it.
 */
#include "grid/edit/GridDatePicker.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridEditHost.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/MaskEdit.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QWidget>

namespace {

// Up and Down are left out on purpose: they step the field in the base class instead of leaving
// the cell.
bool IsDatePickerNavKey(uint16_t Key)
{
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END;
}

bool DatePickerGridTabs(TGridEditHost* Host) { return Host->EditGrid()->Options() & GridOptionBit(goTabs); }

void DatePickerTabOut(TGridEditHost* Host, TShiftState Shift)
{
  Host->HideInplaceEdit();
  Host->FocusEditGrid();
  Host->TabEdit(Shift & ssShift);
}

using GDP = TGridDatePicker;
// Initialising the reference is what publishes the class; the name itself is not used again. The
// defaults given here match the initial values of the fields in the class and should change
// together with them.
[[maybe_unused]] const TClassInfo& GridDatePickerClass =
    PublishClass<GDP>("TGridDatePicker", "TZogDateTimePicker",
                      {
                          PropBool("Weeknumbers", &GDP::Weeknumbers, &GDP::SetWeeknumbers, false),
                          PropBool("ShowToday", &GDP::ShowToday, &GDP::SetShowToday, true),
                          PropBool("ShowTodayCircle", &GDP::ShowTodayCircle, &GDP::SetShowTodayCircle, true),
                          PropStr("Text", &GDP::Text, &GDP::SetText),
                      });

using GDTP = TGridDateTimePicker;
[[maybe_unused]] const TClassInfo& GridDateTimePickerClass =
    PublishClass<GDTP>("TGridDateTimePicker", "TRurDateTimePicker",
                       {PropInt("MinimumWidth", &GDTP::MinimumWidth, &GDTP::SetMinimumWidth, -1)});

} // namespace

// ---------------------------------------------------------------- TGridDatePicker

TGridDatePicker::TGridDatePicker(TComponent* AOwner, TGridEditHost* AHost) : TZogDateTimePicker(AOwner), FGrid(AHost)
{
  if (!AHost)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

TGridDatePicker::~TGridDatePicker() = default;

String TGridDatePicker::ClassName() const { return QStringLiteral("TGridDatePicker"); }

void TGridDatePicker::Detach() { FGrid = nullptr; }

void TGridDatePicker::SetCellText(const String& Value)
{
  TDateTime V = 0;
  // The Kind of the picker selects the parser, so Kind must be set before the cell text is loaded.
  const bool Ok = Kind() == dtkTime ? TryStrToTime(Value, V) : TryStrToDate(Value, V);
  if (!Ok)
    V = Now();
  if (Kind() == dtkTime)
    SetTime(V);
  else
    SetDateTime(V);
}

void TGridDatePicker::KeyPress(char16_t& Key)
{
  // Taken before the base class runs, since Key is a reference and may come back changed.
  const bool Digit = Key >= u'0' && Key <= u'9';
  if (Digit) {
    // These values must be recorded before the base class applies the digit; afterwards ShiftFocus
    // could no longer tell which field changed.
    DecodeDate(DateTime(), Fy, Fm, Fd);
    DecodeTime(DateTime(), Fth, Ftm, Fts, Ftms);
    NoteDigit();
  }
  TZogDateTimePicker::KeyPress(Key);
  if (Digit)
    PostShiftFocus();
  if (FGrid)
    FGrid->DoGridKeyPress(FGrid->EditGrid(), Key);
}

void TGridDatePicker::ShiftFocus()
{
  if (Kind() == dtkTime) {
    uint16_t H = 0, M = 0, S = 0, MS = 0;
    DecodeTime(DateTime(), H, M, S, MS);
    // Milliseconds are not compared. A digit that leaves the time the same, such as 1 typed over
    // 1, does not move the caret.
    if (H != Fth || M != Ftm || S != Fts)
      PostNextField();
    else
      FDigitField = -1;
    return;
  }
  uint16_t Y = 0, M = 0, D = 0;
  DecodeDate(DateTime(), Y, M, D);
  const bool DayChanged = D != Fd, MonthChanged = M != Fm, YearChanged = Y != Fy;
  bool Move = false;
  if (!Format().isEmpty()) {
    // The last letter of the format names its last field. With dd/mm/yyyy a changed day or month
    // moves on, while a changed year stays because no field follows it.
    const QChar C = Format().back().toLower();
    const bool LastChanged = (DayChanged && C == u'd') || (MonthChanged && C == u'm') || (YearChanged && C == u'y');
    Move = !LastChanged && (DayChanged || MonthChanged || YearChanged);
  } else {
    // With no format set, a change of the year alone is taken as the last field and does not move
    // the caret.
    Move = DayChanged || MonthChanged;
  }
  if (Move)
    PostNextField();
  else
    FDigitField = -1;
}

void TGridDatePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid || !IsDatePickerNavKey(Key)) {
    TZogDateTimePicker::KeyDown(Key, Shift);
    return;
  }
  // Reloaded before the edit ends below, so that the picker holds the cell's text again by then.
  if (Key == VK_ESCAPE)
    SetCellText(FGrid->GetCurrentCell());
  if (Key == VK_RETURN) {
    // The field being typed into is complete once Return comes.
    FDigitField = -1;
    FGrid->SetCurrentCell(DisplayText());
    if (!FGrid->ValidateCell(DisplayText())) {
      // A refusal loads the text validation left, swallows the key and returns before
      // DoneInplaceEdit, which keeps the editor open.
      SetCellText(FGrid->FNewCellText);
      Repaint();
      Key = 0;
      return;
    }
    // Validation may have changed the cell, so the picker takes over the accepted text before the
    // edit ends.
    SetCellText(FGrid->GetCurrentCell());
  }
  if (Key == VK_TAB && FGrid->ShouldHandleTab()) {
    FGrid->SetCurrentCell(DisplayText());
    if (!FGrid->ValidateCell(DisplayText())) {
      SetCellText(FGrid->FNewCellText);
      Repaint();
      Key = 0;
      return;
    }
    if (DatePickerGridTabs(FGrid)) {
      Key = 0;
      DatePickerTabOut(FGrid, Shift);
      return;
    }
    // Without goTabs the Tab is posted to the grid and handled there after this method has ended
    // the edit.
    PostKeyMessage(FGrid->EditGrid(), VK_TAB, false);
  }
  // While the calendar is open the key is swallowed but the edit goes on.
  if (!DroppedDown())
    FGrid->DoneInplaceEdit(Key, Shift);
  Key = 0;
  // Tested again because Detach may have cleared the pointer while the edit was ending.
  if (!FGrid)
    return;
  const TNavigation* Nav = FGrid->Navigation();
  if (Nav->AdvanceOnEnter() && Nav->AdvanceAutoEdit())
    FGrid->ShowInplaceEdit();
}

bool TGridDatePicker::CMWantSpecialKey(uint16_t Key)
{
  return TZogDateTimePicker::CMWantSpecialKey(Key) || Key == VK_RETURN || Key == VK_ESCAPE ||
         (Key == VK_TAB && FGrid && FGrid->ShouldHandleTab());
}

void TGridDatePicker::DoExit()
{
  if (FGrid)
    FGrid->HideInplaceEdit();
  TZogDateTimePicker::DoExit();
}

void TGridDatePicker::DropDown()
{
  // Set before the base class runs, so handlers called from there already read the new state;
  // CloseUp does the same.
  FOldDropped = true;
  TZogDateTimePicker::DropDown();
}

void TGridDatePicker::CloseUp()
{
  FOldDropped = false;
  TZogDateTimePicker::CloseUp();
}

void TGridDatePicker::Paint()
{
  TZogDateTimePicker::Paint();
  // Inside a cell the picker shows no border of its own.
  TCanvas* C = Canvas();
  C->Brush()->SetColor(clWindow);
  // Paints over the base class's border with two frames one pixel thick. In a picker of 100 by 20
  // the first runs along the edge, the second along the rectangle from 1,1 to 99,19.
  for (int32_t I = 0; I < 2; ++I) {
    const TRect R{I, I, Width() - I, Height() - I};
    C->FillRect(TRect{R.Left, R.Top, R.Right, R.Top + 1});
    C->FillRect(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom});
    C->FillRect(TRect{R.Left, R.Top, R.Left + 1, R.Bottom});
    C->FillRect(TRect{R.Right - 1, R.Top, R.Right, R.Bottom});
  }
}

// ---------------------------------------------------------------- TGridDateTimePicker

TGridDateTimePicker::TGridDateTimePicker(TComponent* AOwner, TGridEditHost* AHost)
    : TRurDateTimePicker(AOwner), FGrid(AHost)
{
  FGridTabhandling = true;
}

TGridDateTimePicker::~TGridDateTimePicker() = default;

String TGridDateTimePicker::ClassName() const { return QStringLiteral("TGridDateTimePicker"); }

void TGridDateTimePicker::Detach() { FGrid = nullptr; }

void TGridDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (!FGrid || !IsDatePickerNavKey(Key)) {
    TRurDateTimePicker::KeyDown(Key, Shift);
    return;
  }
  const TCustomGrid* G = FGrid->EditGrid();
  if (Key == VK_ESCAPE) {
    // The value comes back as a date and time, not by parsing the cell's text, and is set before
    // HideInplaceEdit ends the edit.
    SetDateTimeEx(FGrid->FOriginalDateTime);
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
    return;
  }
  if (Key == VK_RETURN) {
    // Column and row are read before the edit ends, so the advance starts from the cell that was
    // edited.
    const int32_t C = G->Col(), R = G->Row();
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
    if (FGrid->Navigation()->AdvanceOnEnter())
      FGrid->AdvanceEdit(C, R, true, false, !(Shift & ssShift), true, false);
    return;
  }
  // The time part may not exist, hence the null test. A plain Tab in the date part falls through
  // to the base class.
  const bool InTimePart = TimePicker() && TimePicker()->Focused();
  const bool TabFromTime = Key == VK_TAB && FGrid->ShouldHandleTab() && InTimePart && Shift == 0;
  const bool ShiftFromDate = !InTimePart && Shift == ssShift;
  if (TabFromTime || ShiftFromDate) {
    // Read while the editor is still up. The cell is written after HideInplaceEdit, so this text,
    // date and time joined by a space, is the one that stays.
    const TDateTime V = GetDateTimeEx();
    FGrid->HideInplaceEdit();
    FGrid->FocusEditGrid();
    FGrid->SetCurrentCell(DateToStr(V) + QStringLiteral(" ") + TimeToStr(V));
    FGrid->TabEdit(Shift & ssShift);
    Key = 0;
    return;
  }
  TRurDateTimePicker::KeyDown(Key, Shift);
}

bool TGridDateTimePicker::FocusLeft() const
{
  const QWidget* F = QApplication::focusWidget();
  const QWidget* Own = HandleAllocated() ? const_cast<TGridDateTimePicker*>(this)->Handle() : nullptr;
  // isAncestorOf is false for the widget itself, so the picker is compared separately. No window
  // or no focused widget at all counts as having left.
  return !Own || !F || (F != Own && !Own->isAncestorOf(F));
}

void TGridDateTimePicker::DoExit()
{
  // Into the time part is no exit from the editor.
  if (FGrid && FocusLeft())
    FGrid->HideInplaceEdit();
  TRurDateTimePicker::DoExit();
}

void TGridDateTimePicker::TimePickerExit()
{
  // Going from the time part back to the date part keeps the focus inside the picker, so the edit
  // goes on.
  TRurDateTimePicker::TimePickerExit();
  if (FGrid && FocusLeft())
    FGrid->HideInplaceEdit();
}
