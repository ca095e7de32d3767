/*
 * Draws one month as a grid of day cells, with optional title and weekday rows, over the pixel
 * spans of the series' two axes, and lets the user change the date with the mouse. DrawAllValues
 * works out from FDate where day one falls and keeps it in DayOneColumn and DayOneRow. A left
 * press goes from ZuzEvent through CheckClick and ClickedDate to CellDate, which reads those two
 * fields back, so a month has to be drawn before its cells can be resolved. Month buttons, popup
 * menu and day clicks all end in SetDate, which notifies and repaints. SetParentChart connects the
 * series to a chart.
 */
#include "chart/series/special/CalendarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QLocale>

namespace CalendarSeriesDetail {
using Cal = TCalendarSeries;
using Upper = TCalendarCellUpper;
using Cell = TCalendarCell;
// A plain child shape writes no fill, frame or translucency; a cell's
// page edits them, so the cell writes them as the chart parts do.
[[maybe_unused]] const TClassInfo& CellClass =
    PublishClass<Cell>("TCalendarCell", "TZuzShape",
                       {
                           PropObj("Brush", &Cell::Brush, &Cell::SetBrush),
                           PropObj("Frame", &Cell::Frame, &Cell::SetFrame),
                           PropInt("Transparency", &Cell::Transparency, &Cell::SetTransparency, 0),
                       });
// Names TCalendarCell as its parent class, published just above. Initialisers within one source
// file run from top to bottom, so the order of these declarations puts the parent first.
[[maybe_unused]] const TClassInfo& CellUpperClass =
    PublishClass<Upper>("TCalendarCellUpper", "TCalendarCell",
                        {
                            PropStr("Format", &Upper::Format, &Upper::SetFormat),
                            PropBool("UpperCase", &Upper::UpperCase, &Upper::SetUpperCase, false),
                        });
[[maybe_unused]] const TClassInfo& CalendarClass = PublishClass<Cal>(
    "TCalendarSeries", "TChartSeries",
    {
        PropDate("Date", &Cal::Date, &Cal::SetDate),
        PropObj("Days", &Cal::Days, &Cal::SetDays),
        PropObj("Months", &Cal::Months, &Cal::SetMonths),
        PropBool("NextButtonVisible", &Cal::NextButtonVisible, &Cal::SetNextButtonVisible, true),
        PropObj("Pen", &Cal::Pen, &Cal::SetPen),
        PropBool("PreviousButtonVisible", &Cal::PreviousButtonVisible, &Cal::SetPreviousButtonVisible, true),
        PropObj("Sunday", &Cal::Sunday, &Cal::SetSunday),
        PropObj("Today", &Cal::Today, &Cal::SetToday),
        PropObj("Trailing", &Cal::Trailing, &Cal::SetTrailing),
        PropObj("WeekDays", &Cal::WeekDays, &Cal::SetWeekDays),
        PropEvent("OnChange", &Cal::OnChange),
        PropEvent("OnDrawCell", &Cal::OnDrawCell),
    });

// The user's locale's first day of the week, 0 Monday ... 6 Sunday; the
// program's own format settings are fixed to English (United Kingdom) and
// do not say it. A locale that names none gives Monday.
int32_t UserFirstDayOfWeek() { return FormatSettingsOfLocale(QLocale()).FirstDayOfWeek; }

// Monday 1 ... Sunday 7.
int32_t IsoWeekDay(TDateTime D) { return (DayOfWeek(D) + 5) % 7 + 1; }

// Widens the 16-bit parts to int32_t, the type ShiftMonth takes by reference, so a caller can
// split a date and shift the result in place.
void SplitDate(TDateTime D, int32_t& Year, int32_t& Month, int32_t& Day)
{
  uint16_t Y = 0, M = 0, Dd = 0;
  DecodeDate(D, Y, M, Dd);
  Year = Y;
  Month = M;
  Day = Dd;
}

// Month M of year Y moved by Delta months, wrapping across the years.
void ShiftMonth(int32_t& Y, int32_t& M, int32_t Delta)
{
  // Counts months from year 0 so that one division handles the year change. January 2024 moved by
  // -1 gives 2024 * 12 + 0 - 1 = 24287, which is year 2023 and remainder 11, so month 12. The
  // index must not be negative, because C++ division rounds toward zero.
  const int32_t Index = Y * 12 + (M - 1) + Delta;
  Y = Index / 12;
  M = Index % 12 + 1;
}
} // namespace CalendarSeriesDetail

using namespace CalendarSeriesDetail;

// The shape starts without a chart; SetParentChart of the series hands it one later. Parent is a
// plain back pointer to the series, which owns the cell, and is used for repainting.
TCalendarCell::TCalendarCell(TCalendarSeries* AParent) : TZuzShape(nullptr), Parent(AParent) {}

String TCalendarCell::ClassName() const { return QStringLiteral("TCalendarCell"); }

String TCalendarCellUpper::ClassName() const { return QStringLiteral("TCalendarCellUpper"); }

// The two text settings are copied only from another cell of this kind; any other source goes
// straight to the base class.
void TCalendarCellUpper::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCalendarCellUpper*>(Source)) {
    FUpper = S->FUpper;
    FFormat = S->FFormat;
  }
  TCalendarCell::Assign(Source);
}

void TCalendarCellUpper::SetUpperCase(bool Value)
{
  if (FUpper != Value) {
    FUpper = Value;
    if (Parent)
      Parent->Repaint();
  }
}

void TCalendarCellUpper::SetFormat(const String& Value)
{
  if (FFormat != Value) {
    FFormat = Value;
    if (Parent)
      Parent->Repaint();
  }
}

// The date starts as today. The leading :: picks the global function, since the series' own Date
// member would otherwise be found first.
TCalendarSeries::TCalendarSeries(TComponent* AOwner)
    : TChartSeries(AOwner), FDate(::Date()), FDays(std::make_unique<TCalendarCell>(this)),
      FMonths(std::make_unique<TCalendarCellUpper>(this)), FSunday(std::make_unique<TCalendarCell>(this)),
      FToday(std::make_unique<TCalendarCell>(this)), FTrailing(std::make_unique<TCalendarCell>(this)),
      FWeekDays(std::make_unique<TCalendarCellUpper>(this)), IFirstDay(UserFirstDayOfWeek())
{
  // The cells' own start values are the ones a chart file leaves out, so
  // that a plain shape's value the user sets (a framed weekday, a filled
  // title, black text) is written and comes back.
  FWeekDays->Pen()->SetVisible(false);
  FWeekDays->Pen()->DefaultVisible = false;
  FWeekDays->SetFormat(QStringLiteral("ddd"));
  FMonths->InitTransparent(true);
  FMonths->SetFormat(QStringLiteral("mmmm, yyyy"));
  FDays->InitTransparent(true);
  FToday->Shadow()->StartAtSize(0);
  FToday->Font()->InitColor(clWhite);
  // clDefault marks a colour not yet chosen. SetParentChart replaces it with one from the chart's
  // palette, here and for Sunday below.
  FToday->SetColor(clDefault);
  FSunday->Shadow()->StartAtSize(0);
  FSunday->SetColor(clDefault);
  FSunday->Font()->InitColor(clWhite);
  FTrailing->InitTransparent(true);
  FTrailing->Font()->InitColor(static_cast<TColor>(0x808080));
  CalcVisiblePoints = false;
  SetShowInLegend(false);
  // The calendar holds a single null point, so index 0, which Clicked returns for a hit, refers to
  // an existing point.
  AddNull(0);
  IUseSeriesColor = false;
}

// The listener has to be removed here: once the base destructor runs, virtual calls no longer
// reach this class's SetParentChart, and the chart would keep a pointer to a destroyed series.
TCalendarSeries::~TCalendarSeries()
{
  if (IListeningTo)
    IListeningTo->RemoveListener(this);
}

String TCalendarSeries::ClassName() const { return QStringLiteral("TCalendarSeries"); }

String TCalendarSeries::GetEditorClass() const { return QStringLiteral("TCalendarSeriesEditor"); }

// Buttons and menu are held by raw pointers. When one is destroyed elsewhere its pointer is
// cleared, so the getters make a new one instead of using a dead object.
void TCalendarSeries::Notification(TComponent* AComponent, TOperation Operation)
{
  TChartSeries::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FNextMonth)
    FNextMonth = nullptr;
  if (AComponent == FPreviousMonth)
    FPreviousMonth = nullptr;
  if (AComponent == FPopupMenu)
    FPopupMenu = nullptr;
}

// OnChange runs before the date is stored, so a handler receives the new value while Date still
// gives the old one. Setting an equal date neither notifies nor repaints.
void TCalendarSeries::SetDate(TDateTime Value)
{
  if (OnChange && Value != FDate)
    OnChange(this, Value);
  if (Value != FDate) {
    FDate = Value;
    Repaint();
  }
}

void TCalendarSeries::NextMonth() { SetDate(IncMonth(FDate, 1)); }

void TCalendarSeries::PreviousMonth() { SetDate(IncMonth(FDate, -1)); }

int32_t TCalendarSeries::Month() const
{
  int32_t Y, M, D;
  SplitDate(FDate, Y, M, D);
  return M;
}

// Both buttons share this handler; any sender other than the next button moves one month back.
void TCalendarSeries::MonthClick(TObject* Sender)
{
  if (Sender == FNextMonth)
    NextMonth();
  else
    PreviousMonth();
}

// The caption also selects which visibility flag applies, so it must be exactly ">" for the next
// button. The button shows only if that flag is set and the series is active.
TSpeedButton* TCalendarSeries::CreateButton(const String& Caption, int32_t Left)
{
  auto* B = new TSpeedButton(this);
  B->SetFlat(true);
  B->SetCaption(Caption);
  B->SetLeft(Left);
  B->SetTop(6);
  B->OnClick = [this](TObject* Sender) { MonthClick(Sender); };
  B->SetVisible(Active() && (Caption == QLatin1String(">") ? INextVisible : IPreviousVisible));
  if (FParent)
    B->SetParent(FParent);
  return B;
}

TSpeedButton* TCalendarSeries::GetNextMonth()
{
  if (!FNextMonth)
    FNextMonth = CreateButton(QStringLiteral(">"), 30);
  return FNextMonth;
}

TSpeedButton* TCalendarSeries::GetPreviousMonth()
{
  if (!FPreviousMonth)
    FPreviousMonth = CreateButton(QStringLiteral("<"), 6);
  return FPreviousMonth;
}

// A live button's own state is the answer; the stored flag counts only while there is no button.
bool TCalendarSeries::NextButtonVisible() { return FNextMonth ? FNextMonth->Visible() : INextVisible; }

// The flag is stored even when a button exists, because SetParentChart deletes the buttons and
// CreateButton reads the flag for the new ones.
void TCalendarSeries::SetNextButtonVisible(bool Value)
{
  INextVisible = Value;
  if (FNextMonth)
    FNextMonth->SetVisible(Value);
}

bool TCalendarSeries::PreviousButtonVisible() { return FPreviousMonth ? FPreviousMonth->Visible() : IPreviousVisible; }

void TCalendarSeries::SetPreviousButtonVisible(bool Value)
{
  IPreviousVisible = Value;
  if (FPreviousMonth)
    FPreviousMonth->SetVisible(Value);
}

void TCalendarSeries::SetActive(bool Value)
{
  // Like every setter, an unchanged state does nothing: setting an active
  // calendar active leaves a button hidden by NextButtonVisible hidden.
  const bool Changed = Active() != Value;
  // The old state is compared before this call, since afterwards Active already gives the new one.
  TChartSeries::SetActive(Value);
  if (!Changed)
    return;
  // Both buttons take the series' state, also one hidden before; shown
  // again, they stay shown when the buttons are made anew on another chart.
  for (auto [Button, Wanted] : {std::pair{FNextMonth, &INextVisible}, std::pair{FPreviousMonth, &IPreviousVisible}})
    if (Button) {
      Button->SetVisible(Active());
      // Hiding leaves the flag alone: CreateButton combines it with Active anyway, so the user's
      // choice is not lost with the series' state.
      if (Active())
        *Wanted = true;
    }
}

void TCalendarSeries::SetParentChart(TCustomAxisPanel* Value)
{
  // Leaves the previous chart first, so the series listens to at most one chart at a time.
  if (IListeningTo) {
    IListeningTo->RemoveListener(this);
    IListeningTo = nullptr;
  }
  TChartSeries::SetParentChart(Value);
  // During destruction only the detaching above is wanted; cells and buttons are not touched any
  // more.
  if (ComponentState() & csDestroying)
    return;
  for (TCalendarCell* F : {FDays.get(), static_cast<TCalendarCell*>(FMonths.get()), FSunday.get(), FToday.get(),
                           FTrailing.get(), static_cast<TCalendarCell*>(FWeekDays.get())})
    F->SetParent(Value);
  // The buttons sit on the old chart, so they are deleted and made anew below. The pointers are
  // cleared because the getters create a button only when theirs is null.
  delete FNextMonth;
  delete FPreviousMonth;
  FNextMonth = nullptr;
  FPreviousMonth = nullptr;
  if (!Value)
    return;
  Value->AddListener(this);
  IListeningTo = Value;
  GetNextMonth();
  GetPreviousMonth();
  // Only a colour still at clDefault is filled in. After the first chart it is a real colour and
  // is kept when the series moves to another chart.
  if (FToday->Color() == clDefault)
    FToday->SetColor(Value->GetDefaultColor(3));
  if (FSunday->Color() == clDefault)
    FSunday->SetColor(Value->GetDefaultColor(0));
}

// The menu is built on first use and then kept, so its captions are the month names in force at
// that time. Each item captures its own zero-based month index by value.
TPopupMenu* TCalendarSeries::GetPopupMenu()
{
  if (!FPopupMenu) {
    FPopupMenu = new TPopupMenu(this);
    for (int32_t I = 0; I < 12; ++I) {
      auto* Item = new TMenuItem(FPopupMenu);
      Item->SetCaption(FormatSettings.LongMonthNames[static_cast<size_t>(I)]);
      Item->OnClick = [this, I](TObject*) { ChangeMonthMenu(I); };
      FPopupMenu->Items()->Add(Item);
    }
  }
  return FPopupMenu;
}

void TCalendarSeries::ChangeMonthMenu(int32_t Index)
{
  int32_t Y, M, D;
  SplitDate(FDate, Y, M, D);
  const int32_t NewMonth = Index + 1;
  // The day is limited to the length of the new month: from 31 March, choosing April gives 30
  // April rather than an invalid date.
  SetDate(EncodeDate(Y, NewMonth, std::min(D, DaysInAMonth(Y, NewMonth))));
}

// Counts the rows on display, visible headers included. YCell divides the same axis span by this
// number, so hiding a header makes the remaining rows taller.
int32_t TCalendarSeries::Rows() const
{
  int32_t R = IRows;
  if (!FWeekDays->Visible())
    --R;
  if (!FMonths->Visible())
    --R;
  return R;
}

int32_t TCalendarSeries::VisibleHeaders() const
{
  return (FWeekDays->Visible() ? 1 : 0) + (FMonths->Visible() ? 1 : 0);
}

// Gives the pixel of a column boundary, 0 being the left edge. Fractions are allowed: with seven
// columns over 700 pixels starting at 10, XCell(2) is 210 and XCell(2.5), the middle of the third
// column, is 260.
int32_t TCalendarSeries::XCell(double X) const
{
  const TChartAxis* A = GetHorizAxis();
  return A->IStartPos + RoundInt32(A->IAxisSize * X / IColumns);
}

int32_t TCalendarSeries::YCell(double Y) const
{
  const TChartAxis* A = GetVertAxis();
  return A->IStartPos + RoundInt32(A->IAxisSize * Y / Rows());
}

// Columns and rows count from 1. The rectangle stays one pixel inside its boundaries: with the
// numbers used at XCell, column 2 runs from 111 to 209, between the grid lines at 110 and 210.
TRect TCalendarSeries::RectCell(int32_t Column, int32_t Row) const
{
  return TRect{XCell(Column - 1) + 1, YCell(Row - 1) + 1, XCell(Column) - 1, YCell(Row) - 1};
}

TRect TCalendarSeries::SeriesRect() const
{
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  TRect R{H->IStartPos, V->IStartPos, H->IEndPos, V->IEndPos};
  R.Top += VisibleHeaders() * RoundInt32(V->IAxisSize / 8.0);
  return R;
}

// The area below the visible headers counts as the one point, edges included; everything else, or
// an inactive series, gives -1.
int32_t TCalendarSeries::Clicked(int32_t X, int32_t Y)
{
  if (!Active() || !FParent)
    return -1;
  const TRect R = SeriesRect();
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom ? 0 : -1;
}

bool TCalendarSeries::ClickedDate(int32_t X, int32_t Y, TDateTime& Date) const
{
  if (const_cast<TCalendarSeries*>(this)->Clicked(X, Y) != 0)
    return false;
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  // Both sizes are divisors below, so an axis without extent is refused.
  if (H->IAxisSize <= 0 || V->IAxisSize <= 0)
    return false;
  const int32_t Column = 1 + static_cast<int32_t>((X - H->IStartPos) / (H->IAxisSize / double(IColumns)));
  const int32_t Row = 1 + static_cast<int32_t>((Y - V->IStartPos) / (V->IAxisSize / double(Rows())));
  // A click exactly on the right or bottom edge computes one column or row too many, and the
  // limits bring it back to the last cell.
  return CellDate(std::min(Column, IColumns), std::min(Row, Rows()), Date);
}

// The inverse of the layout in DrawAllValues, for 1-based cells. It returns false for header rows
// and, while Trailing is hidden, for cells outside the month, which are then blank.
bool TCalendarSeries::CellDate(int32_t Column, int32_t Row, TDateTime& Date) const
{
  int32_t Y, M, D;
  SplitDate(FDate, Y, M, D);
  int32_t Day = 0;
  if (Row == DayOneRow) {
    if (Column < DayOneColumn) {
      if (!FTrailing->Visible())
        return false;
      ShiftMonth(Y, M, -1);
      // With day one in column 3 after a month of 31 days, column 2 gives 31 and column 1 gives
      // 30.
      Day = DaysInAMonth(Y, M) + 1 + Column - DayOneColumn;
    } else
      Day = Column - DayOneColumn + 1;
  } else if (Row < DayOneRow)
    return false;
  else {
    // Counts cells from day one. With day one at column 3 of row 3, column 1 of row 4 gives 28 + 1
    // - 21 - 3 + 1 = 6, following days 1 to 5 in the row above.
    Day = 7 * Row + Column - 7 * DayOneRow - DayOneColumn + 1;
    const int32_t Count = DaysInAMonth(Y, M);
    if (Day > Count) {
      if (!FTrailing->Visible())
        return false;
      Day -= Count;
      ShiftMonth(Y, M, 1);
    }
  }
  return TryEncodeDate(Y, M, Day, Date);
}

// Capitals are applied to the finished text, not to the format, so the format codes reach
// FormatDateTime unchanged.
String TCalendarSeries::CellText(const TCalendarCellUpper* Format, TDateTime Date) const
{
  const String Text = FormatDateTime(Format->Format(), Date);
  return Format->UpperCase() ? Text.toUpper() : Text;
}

void TCalendarSeries::DrawBack(TCalendarCell* Format, const TRect& Cell)
{
  // A cell that never had a shadow casts none: it takes the room of one
  // of size 0.
  const TZuzShadow* S = Format->ShadowIfAny();
  TRect R = Cell;
  // The shape is shortened by its shadow, so that both together fit the cell.
  R.Right = R.Right - (S ? S->HorizSize() : 0) + 1;
  R.Bottom = R.Bottom - (S ? S->VertSize() : 0) + 1;
  Format->Draw(FParent, R, 0, StartZ);
  // The drawn rectangle is remembered; CheckClick uses the title's to recognise a click on it.
  Format->ShapeBounds = R;
}

// The handler can suppress the text by clearing Draw; the cell's background is already painted by
// then. The caller must have set font and centred alignment, because the height is measured with
// the current font. Measuring a fixed "W" puts all texts of one font at the same height in their
// rows.
void TCalendarSeries::DrawCell(int32_t Column, int32_t Row, const String& Text)
{
  bool Draw = true;
  if (OnDrawCell)
    OnDrawCell(this, Column, Row, Text, Draw);
  if (!Draw)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  C->TextOut3D(XCell(Column - 0.5), YCell(Row - 0.5) - C->TextHeight(QStringLiteral("W")) / 2, StartZ, Text);
}

void TCalendarSeries::DrawDay(TCalendarCell* Format, int32_t Column, int32_t Row, int32_t Day)
{
  if (!Format->Visible())
    return;
  DrawBack(Format, RectCell(Column, Row));
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignFont(Format->Font());
  C->SetTextAlign(TA_CENTER);
  C->SetBackMode(cbmTransparent);
  DrawCell(Column, Row, QString::number(Day));
}

void TCalendarSeries::DrawGrid()
{
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignVisiblePen(Pen());
  const int32_t H = VisibleHeaders();
  const TChartAxis* HA = GetHorizAxis();
  const TChartAxis* VA = GetVertAxis();
  // Vertical lines begin below the headers, and the horizontal ones start at the headers' lower
  // edge, so title and weekday rows are not ruled.
  for (int32_t I = 0; I <= IColumns; ++I)
    C->LineWithZ(XCell(I), YCell(H), XCell(I), VA->IEndPos, StartZ);
  for (int32_t R = H; R <= Rows(); ++R)
    C->LineWithZ(HA->IStartPos, YCell(R), HA->IEndPos, YCell(R), StartZ);
}

void TCalendarSeries::DrawAllValues()
{
  TChartSeries::DrawAllValues();
  TCanvas3D* C = FParent->InternalCanvas();
  const int32_t Rows = this->Rows();
  // 1 January 1899 was a Sunday: day c + IFirstDay + 1 is column c's.
  if (FWeekDays->Visible()) {
    const int32_t Row = FMonths->Visible() ? 2 : 1;
    for (int32_t Col = 1; Col <= IColumns; ++Col) {
      DrawBack(FWeekDays.get(), RectCell(Col, Row));
      C->AssignFont(FWeekDays->Font());
      C->SetTextAlign(TA_CENTER);
      C->SetBackMode(cbmTransparent);
      // With Monday first (0), column 1 takes 2 January, a Monday; with Sunday first (6) it takes
      // 8 January, a Sunday. The largest day used is 14, so it stays within January.
      DrawCell(Col, Row, CellText(FWeekDays.get(), EncodeDate(1899, 1, Col + IFirstDay + 1)));
    }
  }
  if (FMonths->Visible()) {
    // Across the whole day area, from the bottom edge a row 0 cell would
    // have to that of the row 1 cells.
    const TRect S = SeriesRect();
    DrawBack(FMonths.get(), TRect{S.Left, RectCell(1, 0).Bottom, S.Right, RectCell(1, 1).Bottom});
    C->AssignFont(FMonths->Font());
    C->SetTextAlign(TA_CENTER);
    C->SetBackMode(cbmTransparent);
    // Column 4 is the middle one of seven, so its centre is the centre of the title.
    DrawCell(4, 1, CellText(FMonths.get(), FDate));
  }
  int32_t Y, M, D;
  SplitDate(FDate, Y, M, D);
  const TDateTime First = EncodeDate(Y, M, 1);
  // Adding 6 keeps the sum positive for every first day. A month starting on Wednesday (3) gets
  // column 3 when weeks begin on Monday (0) and column 4 when they begin on Sunday (6).
  DayOneColumn = (IsoWeekDay(First) - IFirstDay + 6) % 7 + 1;
  // Row 3 below both headers, one row higher for each hidden one. CellDate relies on this and the
  // column above.
  DayOneRow = 3 - (FWeekDays->Visible() ? 0 : 1) - (FMonths->Visible() ? 0 : 1);
  int32_t PY = Y, PM = M;
  ShiftMonth(PY, PM, -1);
  const int32_t Previous = DaysInAMonth(PY, PM);
  if (FTrailing->Visible())
    for (int32_t Col = 1; Col < DayOneColumn; ++Col)
      DrawDay(FTrailing.get(), Col, DayOneRow, Previous - DayOneColumn + Col + 1);
  int32_t Col = DayOneColumn, Row = DayOneRow;
  const int32_t Count = DaysInAMonth(Y, M);
  for (int32_t Day = 1; Day <= Count; ++Day) {
    TCalendarCell* Format = FDays.get();
    // The Today format marks the day of FDate, which moves with each click, not the clock's
    // current day. It takes precedence over Sunday.
    if (Day == D && FToday->Visible())
      Format = FToday.get();
    else if (IsoWeekDay(First + (Day - 1)) == 7)
      Format = FSunday.get();
    DrawDay(Format, Col, Row, Day);
    if (++Col > IColumns) {
      Col = 1;
      ++Row;
    }
  }
  // Col and Row already point at the cell after the last day, so the next month's days continue
  // from there until the last row is full.
  if (FTrailing->Visible())
    for (int32_t Day = 1; Row <= Rows; ++Day) {
      DrawDay(FTrailing.get(), Col, Row, Day);
      if (++Col > IColumns) {
        Col = 1;
        ++Row;
      }
    }
  if (Pen()->Visible())
    DrawGrid();
}

void TCalendarSeries::ZuzEvent(TZuzEvent* Event)
{
  auto* Mouse = dynamic_cast<TZuzMouseEvent*>(Event);
  if (Mouse && Mouse->Event == meDown && Mouse->Button == mbLeft)
    CheckClick(Mouse->X, Mouse->Y);
}

void TCalendarSeries::CheckClick(int32_t X, int32_t Y)
{
  if (!FParent || !Active())
    return;
  const TRect& Title = FMonths->ShapeBounds;
  // The title is tested before the days and opens the month menu, which is placed in screen
  // coordinates.
  if (FMonths->Visible() && X >= Title.Left && X <= Title.Right && Y >= Title.Top && Y <= Title.Bottom) {
    const TPoint P = FParent->ClientToScreen(TPoint{X, Y});
    GetPopupMenu()->Popup(P.X, P.Y);
    return;
  }
  TDateTime Clicked;
  if (ClickedDate(X, Y, Clicked))
    SetDate(Clicked);
}

void TCalendarSeries::PrepareForGallery()
{
  TChartSeries::PrepareForGallery();
  Pen()->SetVisible(false);
  FDays->Font()->SetSize(6);
  FWeekDays->Font()->SetSize(5);
  FWeekDays->Shadow()->SetSize(0);
  FSunday->Font()->SetSize(6);
  FToday->Font()->SetSize(6);
  // Without the title there is one row fewer, so the remaining rows gain height in the small
  // preview.
  FMonths->SetVisible(false);
  FTrailing->SetVisible(false);
  SetNextButtonVisible(false);
  SetPreviousButtonVisible(false);
}

void RegisterCalendarSeries()
{
  RegisterZuzSeries(ClassInfoFor<TCalendarSeries>(), &ZuzMsg_CalendarSeries, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterCalendarSeries() { UnRegisterZuzSeries({ClassInfoFor<TCalendarSeries>()}); }
