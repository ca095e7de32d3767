#pragma once
// The calendar series' page: which headers, buttons and trailing days are
// shown and the upper case of the week day and month names ("Options");
// the format of each kind of cell (days, week days, today, Sundays,
// trailing days, months) on a tab of its own holding the shape editor's
// tabs; the grid lines' pen.
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "platform/Forms.h"

#include <array>

class TCalendarSeries;
class TCheckBox;
class TFormZuzShape;
class TPageControl;
class TPenDialog;
class TTabSheet;

class TCalendarSeriesEditor : public TForm {
public:
  explicit TCalendarSeriesEditor(TComponent* AOwner);
  ~TCalendarSeriesEditor() override;
  String ClassName() const override;

  TCalendarSeries* Calendar = nullptr;
  TFormZuzShape* IDays = nullptr;
  TFormZuzShape* IWeekDays = nullptr;
  TFormZuzShape* IToday = nullptr;
  TFormZuzShape* ISunday = nullptr;
  TFormZuzShape* ITrailing = nullptr;
  TFormZuzShape* IMonths = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabDays;
  TTabSheet* TabWeekDays;
  TTabSheet* TabToday;
  TTabSheet* TabSunday;
  TTabSheet* TabTrailing;
  TTabSheet* TabMonths;
  TTabSheet* TabLines;
  // The page controls of the cell tabs, in the order of the tabs above.
  TPageControl* PCDays;
  TPageControl* PCWeekDays;
  TPageControl* PCToday;
  TPageControl* PCSunday;
  TPageControl* PCTrailing;
  TPageControl* PCMonths;
  TCheckBox* CBWeekDays;
  TCheckBox* CBWeekUpper;
  TCheckBox* CBTrailing;
  TCheckBox* CBToday;
  TCheckBox* CBMonths;
  TCheckBox* CBMonthUpper;
  TCheckBox* CBPrevious;
  TCheckBox* CBNext;
  TPenDialog* LinesEditor = nullptr;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the cells' shape editors with the sheets they lent the cell tabs.
  void DropCellEditors();
  bool CreatingForm = false;
};
