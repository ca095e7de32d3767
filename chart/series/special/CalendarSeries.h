#pragma once
// A chart turned into a month calendar: a title row with the month and
// year (Months), a row of weekday names (WeekDays), and up to six week
// rows of day numbers (Days), with the selected date (Today), Sundays
// (Sunday) and the neighbouring months' days (Trailing) in formats of
// their own, and the grid lines in the series pen.
//
// The user moves between months with the "<" and ">" buttons placed on
// the chart, picks a month from a menu by clicking the title, and selects
// a date by clicking its cell (a grey leading or following day selects
// that day of the neighbouring month); both set the date alone, at
// midnight. The first column is the user's locale's first day of the week
// (QLocale(), read when the series is made).
//
// The calendar is tied to no axis: it takes no part in axis scaling,
// zooming or scrolling. It spans the axes' rectangle: 7 columns, Rows()
// rows of equal height (8, less one for each hidden header).
//
// Published besides the series' (default): Date (today), Days, Months,
// NextButtonVisible (True), PreviousButtonVisible (True), Pen, Sunday,
// Today, Trailing, WeekDays, OnChange, OnDrawCell. Main thread only.
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzEvent.h"
#include "chart/core/ZuzShape.h"

#include <memory>

class TCalendarSeries;
class TPopupMenu;
class TSpeedButton;

// A cell format; changes repaint the calendar.
class TCalendarCell : public TZuzShape {
public:
  explicit TCalendarCell(TCalendarSeries* AParent);
  String ClassName() const override;
  TCalendarSeries* Parent = nullptr;
};

// A cell format with a date format and optional capitals.
class TCalendarCellUpper : public TCalendarCell {
public:
  using TCalendarCell::TCalendarCell;
  String ClassName() const override;
  void Assign(TPersistent* Source) override;
  bool UpperCase() const { return FUpper; }
  void SetUpperCase(bool Value);
  const String& Format() const { return FFormat; }
  void SetFormat(const String& Value);

private:
  bool FUpper = false;
  String FFormat;
};

using TCalendarChangeEvent = std::function<void(TCalendarSeries* Sender, TDateTime& Value)>;
using TCalendarDrawCellEvent =
    std::function<void(TCalendarSeries* Sender, int32_t Column, int32_t Row, const String& Text, bool& DrawText)>;

class TCalendarSeries : public TChartSeries, public IZuzEventListener {
public:
  explicit TCalendarSeries(TComponent* AOwner);
  ~TCalendarSeries() override;
  String ClassName() const override;
  String GetEditorClass() const override;
  // The buttons (when made) take the series' state as their visibility.
  void SetActive(bool Value) override;
  // Leaves the old chart's listeners; on a new chart the formats follow,
  // the buttons are made again on it, and Today and Sunday colours still
  // at clDefault take the chart's palette colours 3 and 0.
  void SetParentChart(TCustomAxisPanel* Value) override;
  void DrawAllValues() override;
  // 0 inside the day area (edges included) of an active calendar, else -1.
  int32_t Clicked(int32_t X, int32_t Y) override;
  using TChartSeries::Clicked;
  bool UseAxis() const override { return false; }
  void PrepareForGallery() override;
  int32_t NumSampleValues() const override { return 1; }

  // Left mouse presses on the chart go to CheckClick.
  void ZuzEvent(TZuzEvent* Event) override;
  // The title opens the month menu; a day cell selects its date.
  void CheckClick(int32_t X, int32_t Y);
  // The date of the cell under (X, Y); False when none.
  bool ClickedDate(int32_t X, int32_t Y, TDateTime& Date) const;
  // The date of a cell (column 1..7, row counted from the top, headers
  // included); False when the cell holds none.
  bool CellDate(int32_t Column, int32_t Row, TDateTime& Date) const;
  TRect RectCell(int32_t Column, int32_t Row) const;
  // The axes' rectangle below the visible headers.
  TRect SeriesRect() const;
  int32_t Rows() const;
  void NextMonth();
  void PreviousMonth();
  int32_t Month() const;

  TDateTime Date() const { return FDate; }
  // OnChange may change the value first; an unchanged date does nothing.
  void SetDate(TDateTime Value);
  TCalendarCell* Days() const { return FDays.get(); }
  void SetDays(TCalendarCell* Value) { FDays->Assign(Value); }
  TCalendarCellUpper* Months() const { return FMonths.get(); }
  void SetMonths(TCalendarCellUpper* Value) { FMonths->Assign(Value); }
  TCalendarCell* Sunday() const { return FSunday.get(); }
  void SetSunday(TCalendarCell* Value) { FSunday->Assign(Value); }
  TCalendarCell* Today() const { return FToday.get(); }
  void SetToday(TCalendarCell* Value) { FToday->Assign(Value); }
  TCalendarCell* Trailing() const { return FTrailing.get(); }
  void SetTrailing(TCalendarCell* Value) { FTrailing->Assign(Value); }
  TCalendarCellUpper* WeekDays() const { return FWeekDays.get(); }
  void SetWeekDays(TCalendarCellUpper* Value) { FWeekDays->Assign(Value); }
  bool NextButtonVisible();
  void SetNextButtonVisible(bool Value);
  bool PreviousButtonVisible();
  void SetPreviousButtonVisible(bool Value);
  // The buttons, made on first use.
  TSpeedButton* GetNextMonth();
  TSpeedButton* GetPreviousMonth();
  // The month menu, made on first use: the twelve long month names.
  TPopupMenu* GetPopupMenu();
  // Month Index + 1 of the same year, the day cut to that month's length.
  void ChangeMonthMenu(int32_t Index);
  int32_t FirstDay() const { return IFirstDay; }
  int32_t DayOneRow = 0;
  int32_t DayOneColumn = 0;

  TCalendarChangeEvent OnChange;
  TCalendarDrawCellEvent OnDrawCell;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TSpeedButton* CreateButton(const String& Caption, int32_t Left);
  void MonthClick(TObject* Sender);
  int32_t XCell(double X) const;
  int32_t YCell(double Y) const;
  int32_t VisibleHeaders() const;
  void DrawBack(TCalendarCell* Format, const TRect& R);
  void DrawDay(TCalendarCell* Format, int32_t Column, int32_t Row, int32_t Day);
  void DrawCell(int32_t Column, int32_t Row, const String& Text);
  void DrawGrid();
  String CellText(const TCalendarCellUpper* Format, TDateTime Date) const;

  TDateTime FDate;
  std::unique_ptr<TCalendarCell> FDays;
  std::unique_ptr<TCalendarCellUpper> FMonths;
  TSpeedButton* FNextMonth = nullptr;
  TPopupMenu* FPopupMenu = nullptr;
  TSpeedButton* FPreviousMonth = nullptr;
  std::unique_ptr<TCalendarCell> FSunday;
  std::unique_ptr<TCalendarCell> FToday;
  std::unique_ptr<TCalendarCell> FTrailing;
  std::unique_ptr<TCalendarCellUpper> FWeekDays;
  int32_t IColumns = 7;
  int32_t IFirstDay = 0;
  int32_t IRows = 8;
  // The buttons' wanted visibility, kept while they do not exist.
  bool INextVisible = true;
  bool IPreviousVisible = true;
  TCustomAxisPanel* IListeningTo = nullptr;
};

// The calendar series in the gallery ("Calendar" on Other); registering
// again adds nothing.
void RegisterCalendarSeries();
void UnRegisterCalendarSeries();
