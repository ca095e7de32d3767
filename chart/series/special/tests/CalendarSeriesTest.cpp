// The month calendar: which cell each day, weekday and title lands in for
// a chosen first weekday, hidden headers, clicks on days of this and the
// neighbouring months, the month buttons and menu, and the change and
// draw-cell events.
#include "chart/series/special/CalendarSeries.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Buttons.h"
#include "platform/Menus.h"
#include "rtl/DateTime.h"

#include <QLocale>
#include <QMenu>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// The user's locale is Name while this lives.
class TUserLocale {
public:
  explicit TUserLocale(const char* Name) { QLocale::setDefault(QLocale(QString::fromLatin1(Name))); }
  ~TUserLocale() { QLocale::setDefault(Saved); }
  TUserLocale(const TUserLocale&) = delete;
  TUserLocale& operator=(const TUserLocale&) = delete;

private:
  const QLocale Saved;
};

// Locales whose weeks start on FirstDay (0 Monday ... 6 Sunday), as glibc's
// `locale first_weekday` and common usage have them: weeks start on Monday
// in the United Kingdom, on Saturday in Egypt and on Sunday in the United
// States.
const char* LocaleStartingOn(int32_t FirstDay)
{
  switch (FirstDay) {
  case 5:
    return "ar_EG";
  case 6:
    return "en_US";
  default:
    return "en_GB";
  }
}

// A calendar on a pixel chart whose first weekday is FirstDay (0 Monday
// ... 6 Sunday), showing Date; Cells collects "column,row" -> text.
struct TCalendarChart {
  TPixelChart C;
  TCalendarSeries* S = nullptr;
  std::map<std::pair<int32_t, int32_t>, QString> Cells;

  TCalendarChart(int32_t FirstDay, TDateTime Date)
  {
    {
      const TUserLocale Locale(LocaleStartingOn(FirstDay));
      S = Add<TCalendarSeries>(C);
    }
    EXPECT_EQ(S->FirstDay(), FirstDay);
    S->SetDate(Date);
    S->OnDrawCell = [this](TCalendarSeries*, int32_t Col, int32_t Row, const String& Text, bool&) {
      Cells[{Col, Row}] = Text;
    };
    Draw();
  }
  void Draw()
  {
    Cells.clear();
    C.Redraw();
  }
  QString Cell(int32_t Col, int32_t Row) const
  {
    const auto It = Cells.find({Col, Row});
    return It == Cells.end() ? QString() : It->second;
  }
  // Clicks the middle of a cell.
  void ClickCell(int32_t Col, int32_t Row)
  {
    const TRect R = S->RectCell(Col, Row);
    C.BroadcastMouseEvent(meDown, mbLeft, 0, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

TDateTime Day(int32_t Y, int32_t M, int32_t D) { return EncodeDate(Y, M, D); }

} // namespace

TEST(CalendarSeries, CellsForTheFirstWeekday)
{
  const struct {
    const char* Name;
    int32_t FirstDay;
    TDateTime Date;
    int32_t DayOneColumn;
    QStringList Weekdays;
    QStringList Leading;
  } Cases[] = {
      // 1 June 2026 is a Monday; 1 February 2026 a Sunday.
      {"June from Monday", 0, Day(2026, 6, 15), 1, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}, {}},
      {"June from Sunday", 6, Day(2026, 6, 15), 2, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, {"31"}},
      {"February from Sunday", 6, Day(2026, 2, 10), 1, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, {}},
      {"February from Monday",
       0,
       Day(2026, 2, 10),
       7,
       {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
       {"26", "27", "28", "29", "30", "31"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCalendarChart Cal(K.FirstDay, K.Date);
    EXPECT_EQ(Cal.S->Rows(), 8);
    EXPECT_EQ(Cal.S->DayOneRow, 3);
    EXPECT_EQ(Cal.S->DayOneColumn, K.DayOneColumn);
    EXPECT_EQ(Cal.Cell(4, 1), FormatDateTime(QStringLiteral("mmmm, yyyy"), K.Date));
    QStringList Weekdays, Leading;
    for (int32_t Col = 1; Col <= 7; ++Col)
      Weekdays << Cal.Cell(Col, 2);
    for (int32_t Col = 1; Col < K.DayOneColumn; ++Col)
      Leading << Cal.Cell(Col, 3);
    EXPECT_EQ(Weekdays, K.Weekdays);
    EXPECT_EQ(Leading, K.Leading);
    EXPECT_EQ(Cal.Cell(K.DayOneColumn, 3), QStringLiteral("1"));
    // Day 8 one row below day 1.
    EXPECT_EQ(Cal.Cell(K.DayOneColumn, 4), QStringLiteral("8"));
  }
}

// The first column is the user's locale's first day of the week, read when
// the calendar is made; a locale that names none (C) gives Monday. The
// program's own format settings, fixed to English (United Kingdom), do
// not decide it.
TEST(CalendarSeries, FirstDayOfTheWeekFromTheUsersLocale)
{
  const struct {
    const char* Locale;
    int32_t FirstDay;
    const char* FirstColumn;
  } Cases[] = {
      {"en_US", 6, "Sun"}, {"he_IL", 6, "Sun"}, {"ar_EG", 5, "Sat"},
      {"de_DE", 0, "Mon"}, {"en_GB", 0, "Mon"}, {"C", 0, "Mon"},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Locale);
    TPixelChart C;
    TCalendarSeries* S = nullptr;
    {
      const TUserLocale Locale(K.Locale);
      S = Add<TCalendarSeries>(C);
    }
    EXPECT_EQ(S->FirstDay(), K.FirstDay);
    // The column stays with the calendar when the locale changes later.
    QString FirstColumn;
    S->OnDrawCell = [&FirstColumn](TCalendarSeries*, int32_t Col, int32_t Row, const String& Text, bool&) {
      if (Col == 1 && Row == 2)
        FirstColumn = Text;
    };
    C.Redraw();
    EXPECT_EQ(FirstColumn, QString::fromLatin1(K.FirstColumn));
  }
}

TEST(CalendarSeries, FollowingDaysFillTheRows)
{
  // June 2026 from Monday: 30 June in column 2 of row 7, then 1 ... 5 July
  // and a whole row of 6 ... 12 July.
  TCalendarChart Cal(0, Day(2026, 6, 15));
  EXPECT_EQ(Cal.Cell(2, 7), QStringLiteral("30"));
  EXPECT_EQ(Cal.Cell(3, 7), QStringLiteral("1"));
  EXPECT_EQ(Cal.Cell(7, 7), QStringLiteral("5"));
  EXPECT_EQ(Cal.Cell(1, 8), QStringLiteral("6"));
  EXPECT_EQ(Cal.Cell(7, 8), QStringLiteral("12"));
  // Without trailing days those cells stay empty.
  Cal.S->Trailing()->SetVisible(false);
  Cal.Draw();
  EXPECT_EQ(Cal.Cell(3, 7), QString());
  EXPECT_EQ(Cal.Cell(1, 8), QString());
  EXPECT_EQ(Cal.Cell(2, 7), QStringLiteral("30"));
}

TEST(CalendarSeries, HiddenHeaders)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  Cal.S->WeekDays()->SetVisible(false);
  Cal.S->Months()->SetVisible(false);
  Cal.Draw();
  EXPECT_EQ(Cal.S->Rows(), 6);
  EXPECT_EQ(Cal.S->DayOneRow, 1);
  EXPECT_EQ(Cal.Cell(1, 1), QStringLiteral("1"));
  // The day area starts at the top.
  EXPECT_EQ(Cal.S->SeriesRect().Top, Cal.C.R.Top);
  Cal.S->Months()->SetVisible(true);
  Cal.Draw();
  EXPECT_EQ(Cal.S->Rows(), 7);
  EXPECT_EQ(Cal.S->DayOneRow, 2);
}

TEST(CalendarSeries, ClicksSelectDates)
{
  const struct {
    const char* Name;
    bool Trailing;
    int32_t Col, Row;
    TDateTime Expected;
  } Cases[] = {
      // June 2026 from Sunday: 31 May leads in column 1.
      {"a day of the month", true, 4, 4, Day(2026, 6, 10)},
      {"a grey leading day", true, 1, 3, Day(2026, 5, 31)},
      {"a grey following day", true, 5, 7, Day(2026, 7, 2)},
      {"a leading cell without trailing days", false, 1, 3, Day(2026, 6, 15)},
      {"a following cell without trailing days", false, 5, 7, Day(2026, 6, 15)},
      {"the weekday header", true, 3, 2, Day(2026, 6, 15)},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCalendarChart Cal(6, Day(2026, 6, 15));
    Cal.S->Trailing()->SetVisible(K.Trailing);
    Cal.Draw();
    Cal.ClickCell(K.Col, K.Row);
    EXPECT_EQ(Cal.S->Date(), K.Expected);
  }
}

// A clicked day and a month chosen from the menu set the date itself, at
// midnight: the time of day the old date had does not stay.
TEST(CalendarSeries, ClicksAndTheMonthMenuSetTheDateAlone)
{
  const TDateTime TenThirty = EncodeTime(10, 30, 0, 0);
  const struct {
    const char* Name;
    std::function<void(TCalendarChart&)> Act;
    TDateTime Expected;
  } Cases[] = {
      // June 2026 from Sunday: 10 June in column 4 of row 4.
      {"a day of the month", [](TCalendarChart& K) { K.ClickCell(4, 4); }, Day(2026, 6, 10)},
      {"the selected day itself", [](TCalendarChart& K) { K.ClickCell(2, 5); }, Day(2026, 6, 15)},
      {"a grey leading day", [](TCalendarChart& K) { K.ClickCell(1, 3); }, Day(2026, 5, 31)},
      {"February from the menu", [](TCalendarChart& K) { K.S->GetPopupMenu()->Items()->Items(1)->Click(); },
       Day(2026, 2, 15)},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCalendarChart Cal(6, Day(2026, 6, 15) + TenThirty);
    ASSERT_EQ(Cal.S->Date(), Day(2026, 6, 15) + TenThirty);
    K.Act(Cal);
    EXPECT_EQ(Cal.S->Date(), K.Expected);
  }
}

TEST(CalendarSeries, ClickedAnswersInsideTheDayArea)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  const TRect R = Cal.S->SeriesRect();
  EXPECT_EQ(Cal.S->Clicked(R.Left, R.Top), 0);
  EXPECT_EQ(Cal.S->Clicked(R.Right, R.Bottom), 0);
  EXPECT_EQ(Cal.S->Clicked(R.Left, R.Top - 1), -1);
  Cal.S->SetActive(false);
  EXPECT_EQ(Cal.S->Clicked(R.Left + 5, R.Top + 5), -1);
}

TEST(CalendarSeries, MonthButtonsAndMenu)
{
  TCalendarChart Cal(0, Day(2026, 3, 31));
  // 31 March: the next month keeps the day where it can, else its last.
  Cal.S->GetNextMonth()->Click();
  EXPECT_EQ(Cal.S->Date(), Day(2026, 4, 30));
  Cal.S->GetPreviousMonth()->Click();
  EXPECT_EQ(Cal.S->Date(), Day(2026, 3, 30));
  EXPECT_EQ(Cal.S->GetNextMonth()->Caption(), QStringLiteral(">"));
  EXPECT_EQ(Cal.S->GetPreviousMonth()->Left(), 6);
  EXPECT_EQ(Cal.S->GetNextMonth()->Left(), 30);
  // February chosen on 30 January.
  const struct {
    TDateTime From, Expected;
  } Cases[] = {{Day(2026, 1, 30), Day(2026, 2, 28)}, {Day(2024, 1, 30), Day(2024, 2, 29)}};
  for (const auto& K : Cases) {
    Cal.S->SetDate(K.From);
    TPopupMenu* Menu = Cal.S->GetPopupMenu();
    ASSERT_EQ(Menu->Items()->Count(), 12);
    EXPECT_EQ(Menu->Items()->Items(1)->Caption(), QStringLiteral("February"));
    Menu->Items()->Items(1)->Click();
    EXPECT_EQ(Cal.S->Date(), K.Expected);
  }
  // The buttons follow the series' activity.
  Cal.S->SetActive(false);
  EXPECT_FALSE(Cal.S->GetNextMonth()->Visible());
  Cal.S->SetActive(true);
  EXPECT_TRUE(Cal.S->GetNextMonth()->Visible());
  Cal.S->SetNextButtonVisible(false);
  EXPECT_FALSE(Cal.S->NextButtonVisible());
  // Switching the series on shows both buttons, also one hidden before,
  // and they stay shown when the chart changes; setting it active while it
  // is leaves them as they are.
  Cal.S->SetPreviousButtonVisible(false);
  Cal.S->SetActive(true);
  EXPECT_FALSE(Cal.S->NextButtonVisible());
  EXPECT_FALSE(Cal.S->PreviousButtonVisible());
  Cal.S->SetActive(false);
  Cal.S->SetActive(true);
  EXPECT_TRUE(Cal.S->NextButtonVisible());
  EXPECT_TRUE(Cal.S->PreviousButtonVisible());
  EXPECT_TRUE(Cal.S->GetNextMonth()->Visible());
  EXPECT_TRUE(Cal.S->GetPreviousMonth()->Visible());
  TPixelChart Other;
  Cal.S->SetParentChart(&Other);
  EXPECT_TRUE(Cal.S->GetNextMonth()->Visible());
  EXPECT_TRUE(Cal.S->GetPreviousMonth()->Visible());
  Cal.S->SetParentChart(&Cal.C);
}

TEST(CalendarSeries, ChangeAndDrawCellEvents)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  // OnChange turning the value back to the current date cancels it.
  int32_t Calls = 0;
  Cal.S->OnChange = [&Calls](TCalendarSeries* S, TDateTime& Value) {
    ++Calls;
    Value = S->Date();
  };
  Cal.S->SetDate(Day(2026, 6, 20));
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Cal.S->Date(), Day(2026, 6, 15));
  // The same date again calls nothing.
  Cal.S->SetDate(Day(2026, 6, 15));
  EXPECT_EQ(Calls, 1);
  // A cell whose text is refused keeps its background.
  Cal.S->OnDrawCell = [](TCalendarSeries*, int32_t, int32_t, const String&, bool& Draw) { Draw = false; };
  Cal.C.Redraw();
  EXPECT_TRUE(Cal.C.Canvas->Calls(QStringLiteral("TextOut3D")).isEmpty());
  EXPECT_FALSE(Cal.C.Canvas->Calls(QStringLiteral("Rectangle(")).isEmpty());
  Cal.S->OnDrawCell = nullptr;
  Cal.C.Redraw();
  // Title, seven weekdays and six rows of seven days.
  EXPECT_EQ(Cal.C.Canvas->Calls(QStringLiteral("TextOut3D")).size(), 1 + 7 + 42);
}

TEST(CalendarSeries, TodayAndSundayTakeThePaletteColours)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  EXPECT_EQ(Cal.S->Today()->Color(), Cal.C.GetDefaultColor(3));
  EXPECT_EQ(Cal.S->Sunday()->Color(), Cal.C.GetDefaultColor(0));
  EXPECT_EQ(Cal.S->GetEditorClass(), QStringLiteral("TCalendarSeriesEditor"));
  EXPECT_FALSE(Cal.S->UseAxis());
  EXPECT_FALSE(Cal.S->ShowInLegend());
}

TEST(CalendarSeries, ClickingTheTitleOpensTheMonthMenu)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  const TRect Title = Cal.S->Months()->ShapeBounds;
  ASSERT_GT(Title.Width(), 0);
  const auto Menus = [&Cal] {
    int32_t N = 0;
    for (int32_t I = 0; I < Cal.S->ComponentCount(); ++I)
      N += dynamic_cast<TPopupMenu*>(Cal.S->Components(I)) ? 1 : 0;
    return N;
  };
  EXPECT_EQ(Menus(), 0);
  Cal.C.BroadcastMouseEvent(meDown, mbLeft, 0, (Title.Left + Title.Right) / 2, (Title.Top + Title.Bottom) / 2);
  EXPECT_EQ(Menus(), 1);
  EXPECT_EQ(Cal.S->Date(), Day(2026, 6, 15));
  if (QMenu* Open = Cal.S->GetPopupMenu()->Handle())
    Open->close();
  // A right press does nothing.
  const TRect Cell = Cal.S->RectCell(3, 4);
  Cal.C.BroadcastMouseEvent(meDown, mbRight, 0, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  EXPECT_EQ(Cal.S->Date(), Day(2026, 6, 15));
}

// Cell edges and the day area's top fall on the nearest pixel, an exact
// half to the even neighbour: a chart area 21 wide and 20 high in eight
// rows puts the first row's bottom at 2.5 (2), the third's at 7.5 (8),
// and takes 20 / 8 = 2.5 (2) for each header above the day area.
TEST(CalendarSeries, CellEdgesRoundHalvesToEven)
{
  TCalendarChart K(0, Day(2026, 6, 15));
  K.C.SetChartRect(TRect(0, 0, 21, 20));
  K.Draw();
  ASSERT_EQ(K.S->GetHorizAxis()->IAxisSize, 21);
  ASSERT_EQ(K.S->GetVertAxis()->IAxisSize, 20);
  const int32_t X0 = K.S->GetHorizAxis()->IStartPos, Y0 = K.S->GetVertAxis()->IStartPos;
  // Columns at 21 x c / 7 = 0, 3, 6 ...: whole; rows at 20 x r / 8.
  const TRect R = K.S->RectCell(2, 1);
  EXPECT_EQ(R.Left - X0, 3 + 1);
  EXPECT_EQ(R.Right - X0, 6 - 1);
  EXPECT_EQ(R.Top - Y0, 0 + 1);
  EXPECT_EQ(R.Bottom - Y0, 2 - 1);
  EXPECT_EQ(K.S->RectCell(1, 3).Bottom - Y0, 8 - 1);
  EXPECT_EQ(K.S->SeriesRect().Top - Y0, 2 + 2);
}

// The title's background spans the day area's whole width, from the
// bottom of row 0 (a cell's bottom lies one pixel above the next row's
// edge, so one pixel above the chart area) to the bottom of row 1; as for
// every cell, its right and bottom then move by one pixel less the
// shadow's size: the plain 3 pixels a shape starts with, one the user
// sets, or none at all for a shape whose shadow was dropped.
TEST(CalendarSeries, TitleBackgroundSpansTheDayArea)
{
  const struct {
    const char* Name;
    std::function<void(TCalendarCell*)> Set;
    int32_t Size;
  } Cases[] = {
      {"plain shadow", [](TCalendarCell*) {}, 3},
      {"shadow of 0", [](TCalendarCell* C) { C->Shadow()->SetSize(0); }, 0},
      {"shadow of 5", [](TCalendarCell* C) { C->Shadow()->SetSize(5); }, 5},
      {"shadow dropped", [](TCalendarCell* C) { C->SetShadow(nullptr); }, 0},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCalendarChart Cal(0, Day(2026, 6, 15));
    // 280 x 160 in eight rows of 20 pixels.
    Cal.C.SetChartRect(TRect(10, 20, 290, 180));
    K.Set(Cal.S->Months());
    K.Set(Cal.S->WeekDays());
    Cal.Draw();
    const TChartAxis* H = Cal.S->GetHorizAxis();
    const TChartAxis* V = Cal.S->GetVertAxis();
    ASSERT_EQ(H->IAxisSize, 280);
    ASSERT_EQ(V->IAxisSize, 160);
    const int32_t X0 = H->IStartPos, Y0 = V->IStartPos;
    EXPECT_EQ(Cal.S->Months()->ShapeBounds, TRect(X0, Y0 - 1, H->IEndPos - K.Size + 1, Y0 + 19 - K.Size + 1));
    // The last weekday cell, column 7 of row 2: from 240 + 1 to 280 - 1
    // across and 20 + 1 to 40 - 1 down.
    EXPECT_EQ(Cal.S->WeekDays()->ShapeBounds, TRect(X0 + 241, Y0 + 21, X0 + 279 - K.Size + 1, Y0 + 39 - K.Size + 1));
  }
}

// The headers in capitals when asked, each in its own format.
TEST(CalendarSeries, HeadersInCapitals)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  Cal.S->WeekDays()->SetUpperCase(true);
  Cal.Draw();
  EXPECT_EQ(Cal.Cell(1, 2), QStringLiteral("MON"));
  EXPECT_EQ(Cal.Cell(4, 1), QStringLiteral("June, 2026"));
  Cal.S->WeekDays()->SetUpperCase(false);
  Cal.S->Months()->SetUpperCase(true);
  Cal.S->Months()->SetFormat(QStringLiteral("mmm yy"));
  Cal.Draw();
  EXPECT_EQ(Cal.Cell(1, 2), QStringLiteral("Mon"));
  EXPECT_EQ(Cal.Cell(4, 1), QStringLiteral("JUN 26"));
}

// The gallery's small calendar: no grid, small fonts, no title, no
// neighbouring days and no buttons; the buttons stand 6 pixels down.
TEST(CalendarSeries, GalleryLook)
{
  TCalendarChart Cal(0, Day(2026, 6, 15));
  EXPECT_EQ(Cal.S->GetNextMonth()->Top(), 6);
  EXPECT_EQ(Cal.S->GetPreviousMonth()->Top(), 6);
  Cal.S->PrepareForGallery();
  EXPECT_FALSE(Cal.S->Pen()->Visible());
  EXPECT_EQ(Cal.S->Days()->Font()->Size(), 6);
  EXPECT_EQ(Cal.S->WeekDays()->Font()->Size(), 5);
  EXPECT_EQ(Cal.S->WeekDays()->Shadow()->Size(), 0);
  EXPECT_EQ(Cal.S->Sunday()->Font()->Size(), 6);
  EXPECT_EQ(Cal.S->Today()->Font()->Size(), 6);
  EXPECT_FALSE(Cal.S->Months()->Visible());
  EXPECT_FALSE(Cal.S->Trailing()->Visible());
  EXPECT_FALSE(Cal.S->NextButtonVisible());
  EXPECT_FALSE(Cal.S->PreviousButtonVisible());
  EXPECT_FALSE(Cal.S->GetNextMonth()->Visible());
  EXPECT_FALSE(Cal.S->GetPreviousMonth()->Visible());
}

// The selected day in the Today format while it shows, else a Sunday in
// the Sunday format, else the Days format: told apart by the text colour
// each day is written in.
TEST(CalendarSeries, FormatOfEachDay)
{
  // June 2026 from Monday: Sunday 14 June in column 7 of row 4, Monday 15
  // in column 1 of row 5, Tuesday 16 in column 2.
  const struct {
    const char* Name;
    TDateTime Date;
    bool TodayVisible;
    TColor Sunday14, Monday15, Tuesday16;
  } Cases[] = {
      {"selected Sunday", Day(2026, 6, 14), true, clRed, clBlack, clBlack},
      {"selected Sunday, no today format", Day(2026, 6, 14), false, clBlue, clBlack, clBlack},
      {"selected Monday", Day(2026, 6, 15), true, clBlue, clRed, clBlack},
      {"selected Monday, no today format", Day(2026, 6, 15), false, clBlue, clBlack, clBlack},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TCalendarChart Cal(0, K.Date);
    Cal.S->Today()->Font()->SetColor(clRed);
    Cal.S->Sunday()->Font()->SetColor(clBlue);
    Cal.S->Today()->SetVisible(K.TodayVisible);
    std::map<std::pair<int32_t, int32_t>, TColor> Colours;
    Cal.S->OnDrawCell = [&Colours](TCalendarSeries* S, int32_t Col, int32_t Row, const String&, bool&) {
      Colours[{Col, Row}] = S->ParentChart()->InternalCanvas()->Font()->Color();
    };
    Cal.Draw();
    EXPECT_EQ(Colours[std::pair(7, 4)], K.Sunday14);
    EXPECT_EQ(Colours[std::pair(1, 5)], K.Monday15);
    EXPECT_EQ(Colours[std::pair(2, 5)], K.Tuesday16);
  }
}

// The text colours a new calendar writes in: white on the selected day and
// on Sundays (whose cells take the chart's palette colours 3 and 0), grey
// ($808080) on the neighbouring months' days, a plain font's black on the
// others; the headers and the plain days are drawn without a fill, the
// weekdays without a frame.
TEST(CalendarSeries, TextColoursAsMade)
{
  // June 2026 from Monday, 15 June selected: Sunday 14 June in column 7 of
  // row 4, Monday 15 and Tuesday 16 in columns 1 and 2 of row 5, 1 July in
  // column 3 of row 7.
  TCalendarChart Cal(0, Day(2026, 6, 15));
  std::map<std::pair<int32_t, int32_t>, TColor> Colours;
  Cal.S->OnDrawCell = [&Colours](TCalendarSeries* S, int32_t Col, int32_t Row, const String&, bool&) {
    Colours[{Col, Row}] = S->ParentChart()->InternalCanvas()->Font()->Color();
  };
  Cal.Draw();
  const struct {
    const char* Name;
    int32_t Col, Row;
    TColor Colour;
  } Cells[] = {
      {"a Sunday", 7, 4, clWhite}, {"the selected day", 1, 5, clWhite}, {"a plain day", 2, 5, clBlack},
      {"1 July", 3, 7, 0x808080},  {"a weekday", 1, 2, clBlack},        {"the title", 4, 1, clBlack},
  };
  for (const auto& K : Cells) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(Colours[std::pair(K.Col, K.Row)], K.Colour);
  }
  EXPECT_TRUE(Cal.S->Months()->Transparent());
  EXPECT_TRUE(Cal.S->Days()->Transparent());
  EXPECT_TRUE(Cal.S->Trailing()->Transparent());
  EXPECT_FALSE(Cal.S->WeekDays()->Pen()->Visible());
  EXPECT_EQ(Cal.S->Today()->Shadow()->Size(), 0);
  EXPECT_EQ(Cal.S->Sunday()->Shadow()->Size(), 0);
}

namespace {
// Records where grid lines are drawn, and where each text is drawn first
// (a following month's "1" comes after this month's).
class TPlacesCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::TextOut3D;
  void TextOut3D(int32_t X, int32_t Y, int32_t, const String& Text, bool) override
  {
    Texts.emplace(Text, TPoint(X, Y));
  }
  void LineWithZ(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, int32_t) override
  {
    Lines << QStringLiteral("%1,%2-%3,%4").arg(X0).arg(Y0).arg(X1).arg(Y1);
  }
  std::map<QString, TPoint> Texts;
  QStringList Lines;
};
} // namespace

// A day area of 280 x 160 at (10, 20): columns 40 wide, rows 160 / Rows
// high to the nearest pixel. The grid's vertical lines run from the top of
// the first row below the headers to the bottom, its horizontal ones
// across the whole width from that row down; each text stands at its
// cell's middle across and half a "W" above its middle down.
TEST(CalendarSeries, GridLinesAndTextPlaces)
{
  const struct {
    const char* Name;
    bool Months;
    QList<int32_t> RowLines;
    int32_t TitleMiddle, WeekdayMiddle, DayOneMiddle;
  } Cases[] = {
      {"both headers, eight rows of 20", true, {60, 80, 100, 120, 140, 160, 180}, 30, 50, 70},
      // 160 / 7 = 22.86 a row.
      {"no title, seven rows", false, {43, 66, 89, 111, 134, 157, 180}, 0, 31, 54},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Owned = std::make_unique<TPlacesCanvas>();
    TPlacesCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    TCalendarSeries* S = nullptr;
    {
      const TUserLocale Locale("en_GB");
      S = Add<TCalendarSeries>(C);
    }
    // 1 June 2026 is a Monday: column 1.
    S->SetDate(Day(2026, 6, 15));
    S->Months()->SetVisible(K.Months);
    C.SetChartRect(TRect(10, 20, 290, 180));
    C.Redraw();
    QStringList Expected;
    for (const int32_t X : {10, 50, 90, 130, 170, 210, 250, 290})
      Expected << QStringLiteral("%1,%2-%1,180").arg(X).arg(K.RowLines.front());
    for (const int32_t Y : K.RowLines)
      Expected << QStringLiteral("10,%1-290,%1").arg(Y);
    EXPECT_EQ(Canvas->Lines, Expected);
    const auto HalfW = [&C](TCalendarCell* Format) {
      C.Canvas->AssignFont(Format->Font());
      return C.Canvas->TextHeight(QStringLiteral("W")) / 2;
    };
    if (K.Months) {
      EXPECT_EQ(Canvas->Texts[QStringLiteral("June, 2026")], TPoint(150, K.TitleMiddle - HalfW(S->Months())));
    }
    EXPECT_EQ(Canvas->Texts[QStringLiteral("Mon")], TPoint(30, K.WeekdayMiddle - HalfW(S->WeekDays())));
    EXPECT_EQ(Canvas->Texts[QStringLiteral("1")], TPoint(30, K.DayOneMiddle - HalfW(S->Days())));
    // The seventh column's middle: 10 + 280 x 6.5 / 7.
    EXPECT_EQ(Canvas->Texts[QStringLiteral("Sun")].X, 270);
  }
}
