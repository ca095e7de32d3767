// The grid's date, time and date-and-time editors as the keyboard drives
// them: the value shown, stepped, typed, refused, restored and written
// back, and where the current cell goes.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/tests/GuiInput.h"

#include "grid/base/GridBehaviour.h"
#include "grid/edit/GridDatePicker.h"
#include "platform/Forms.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>
#include <QTextCharFormat>
#include <QWidget>

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Column 1 edits dates, 2 dates with an up-down field, 3 times, 4 dates
// and times.
class DateEditors : public ::testing::Test {
protected:
  // Leaves a shown, active form with the focus in the grid, because the keys of the tests go to
  // whichever widget has the focus.
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 700, 300);
    // The form is made the grid's owner, and the fixture keeps a plain pointer that it does not
    // delete.
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 680, 260);
    G->SetColCount(6);
    G->SetRowCount(6);
    G->SetDefaultColWidth(110);
    G->SetDefaultRowHeight(26);
    G->SetColWidths(4, 200);
    // Added to the options already set; the F2 in Edit depends on it.
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    Reset();
    // The column number is used directly as an index into six kinds, which matches the six columns
    // set above. With more columns the array must grow too, or the index runs past its end.
    G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
      const TEditorType Kinds[] = {edNormal, edDateEdit, edDateEditUpDown, edTimeEdit, edDateTimeEdit, edNormal};
      AEditor = Kinds[ACol];
    };
    // Refuses any date in April and accepts the rest. The sample cells lie in March, so a single
    // step of the month, 15/03/2024 to 15/04/2024, is enough to reach a refused value. The text is
    // logged before the decision, so refused values appear in the log too.
    G->OnCellValidate = [this](TObject*, int32_t ACol, int32_t ARow, String& Value, bool& Valid) {
      Log.push_back("validate " + N(ACol) + "," + N(ARow) + " " + S(Value));
      Valid = !Value.contains(QStringLiteral("/04/"));
    };
    G->OnEditingDone = [this](TObject*) { Log.push_back("done"); };
    Form->Show();
    // The focus can only be given reliably once the window is active, so this wait comes before
    // SetFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpInput();
  }
  // Fills rows 1 to 5 and leaves the header row alone. It also serves to undo what a case has
  // stored before the next one starts.
  void Reset()
  {
    for (int32_t R = 1; R < 6; ++R) {
      G->SetCells(1, R, QStringLiteral("15/03/2024"));
      G->SetCells(2, R, QStringLiteral("15/03/2024"));
      G->SetCells(3, R, QStringLiteral("10:20:30"));
      G->SetCells(4, R, QStringLiteral("15/03/2024 10:20"));
    }
  }
  // Goes to the widget that has the focus at that moment: the grid while no editor is open,
  // otherwise the editor or one of its parts.
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { KeyToFocus(K, M); }
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpInput();
    // Cleared between the move and F2, so that events caused by leaving an earlier cell do not
    // appear among those of the edit.
    Log.clear();
    Key(Qt::Key_F2);
  }
  // Two pickers have to be asked, since the date-and-time column uses one of its own. Each pointer
  // is tested before use.
  bool EditorUp() const
  {
    return (G->EditDate() && G->EditDate()->Visible()) || (G->EditDateTime() && G->EditDateTime()->Visible());
  }

  TLog Log;
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

// All cases run on one form and grid, so each pass must leave no editor open, the tab option
// cleared and the cells refilled. The events are compared in order, which tells a refused value
// from a stored one.
TEST_F(DateEditors, KeySequencesInEachEditor)
{
  struct TCase {
    const char* Name;
    int32_t Col, Row;
    std::function<void(TZurEvoderOzod&)> Set;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    // The current cell after the keys, while Cell is the text of the cell that was edited, even if
    // the grid has moved on.
    int32_t ToCol, ToRow;
    const char* Cell;
    bool Open;
    TLog Events;
  };
  const Qt::KeyboardModifiers No = Qt::NoModifier;
  // In the typed case, 2 sets the day to 02 and moves on, 0 and 5 together make the month 05, and
  // the year stays. In the refused case, Right goes to the month and Up makes it April; there is
  // no "done", because the editor stays. Return logs the validation first and "done" second,
  // whereas leaving by Shift+Tab logs them the other way round, and the stored text has gained its
  // seconds.
  const std::vector<TCase> Cases = {
      {"Up steps the day, Return stores it",
       1,
       2,
       nullptr,
       {{Qt::Key_Up, No}, {Qt::Key_Return, No}},
       1,
       2,
       "16/03/2024",
       false,
       {"validate 1,2 16/03/2024", "done"}},
      {"Escape reloads the cell and closes",
       2,
       2,
       nullptr,
       {{Qt::Key_Up, No}, {Qt::Key_Escape, No}},
       2,
       2,
       "15/03/2024",
       false,
       {"done"}},
      {"typed digits go from field to field",
       1,
       3,
       nullptr,
       {{Qt::Key_2, No}, {Qt::Key_0, No}, {Qt::Key_5, No}, {Qt::Key_Return, No}},
       1,
       3,
       "02/05/2024",
       false,
       {"validate 1,3 02/05/2024", "done"}},
      {"the time editor steps its hour",
       3,
       2,
       nullptr,
       {{Qt::Key_Up, No}, {Qt::Key_Return, No}},
       3,
       2,
       "11:20:30",
       false,
       {"validate 3,2 11:20:30", "done"}},
      {"a refused date keeps the editor open",
       1,
       2,
       nullptr,
       {{Qt::Key_Right, No}, {Qt::Key_Up, No}, {Qt::Key_Return, No}},
       1,
       2,
       "15/03/2024",
       true,
       {"validate 1,2 15/04/2024"}},
      {"the date-and-time editor: Escape restores and closes",
       4,
       2,
       nullptr,
       {{Qt::Key_Up, No}, {Qt::Key_Escape, No}},
       4,
       2,
       "15/03/2024 10:20",
       false,
       {"done"}},
      {"the date-and-time editor: Shift+Tab in the date part stores and goes back",
       4,
       2,
       [](TZurEvoderOzod& Grid) { Grid.SetOptions(Grid.Options() | GridOptionBit(goTabs)); },
       {{Qt::Key_Up, No}, {Qt::Key_Backtab, Qt::ShiftModifier}},
       3,
       2,
       "16/03/2024 10:20:00",
       true, // the time editor of the cell tabbed to
       {"done", "validate 4,2 16/03/2024 10:20"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Takes back what an earlier case may have set, as the options outlast the pass.
    G->SetOptions(G->Options() & ~GridOptionBit(goTabs));
    if (C.Set)
      C.Set(*G);
    Edit(C.Col, C.Row);
    ASSERT_TRUE(EditorUp());
    for (const auto& K : C.Keys)
      Key(K.first, K.second);
    EXPECT_EQ(G->Col(), C.ToCol);
    EXPECT_EQ(G->Row(), C.ToRow);
    EXPECT_EQ(EditorUp(), C.Open);
    EXPECT_EQ(S(G->Cells(C.Col, C.Row)), C.Cell);
    EXPECT_EQ(Log, C.Events);
    // The refused value and the tab to column 3 both end with an editor open. It is closed here so
    // that the next case starts from the grid.
    if (EditorUp())
      Key(Qt::Key_Escape);
    G->SetFocus();
    PumpInput();
    Reset();
  }
}

TEST_F(DateEditors, DateAndTimeEditorTabsBetweenItsParts)
{
  G->SetOptions(G->Options() | GridOptionBit(goTabs));
  Edit(4, 2);
  TGridDateTimePicker* P = G->EditDateTime();
  ASSERT_TRUE(P->Visible());
  ASSERT_NE(P->TimePicker(), nullptr);
  // The first Tab stays inside the editor and only passes from the date part to the time part.
  Key(Qt::Key_Tab);
  EXPECT_TRUE(P->TimePicker()->Focused());
  EXPECT_TRUE(P->Visible());
  // Tab in the time part stores the value and moves on.
  P->TimePicker()->SetFieldIndex(0);
  // Field 0 of the time part is the hour, so 10:20 becomes 11:20.
  Key(Qt::Key_Up);
  Key(Qt::Key_Tab);
  EXPECT_FALSE(P->Visible());
  EXPECT_EQ(G->Col(), 5);
  // The cell held no seconds before; the stored text has them.
  EXPECT_EQ(S(G->Cells(4, 2)), "15/03/2024 11:20:00");
}

TEST_F(DateEditors, DateCellsOutsideTheBoundsStayInside)
{
  // Runs whenever an editor is about to be shown and limits the picker to the year 2024.
  G->OnGetEditorProp = [this](TObject*, int32_t, int32_t, TEditLink*) {
    G->EditDate()->SetMinDate(EncodeDate(2024, 1, 1));
    G->EditDate()->SetMaxDate(EncodeDate(2024, 12, 31));
  };
  struct TCase {
    const char* Cell;
    const char* Shown;
  };
  // A date on or beyond a bound is shown one day inside it: 15/03/2025 lies after 31/12/2024 and
  // gives 30/12/2024, and 01/01/2024, the lower bound itself, gives 02/01/2024. Text that is no
  // date has no fixed answer, hence the null.
  const TCase Cases[] = {
      {"15/03/2025", "30/12/2024"},
      {"01/01/2024", "02/01/2024"},
      {"no date", nullptr},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Cell);
    // The bounds apply from the second showing on, as the handler sets them.
    Edit(1, 2);
    Key(Qt::Key_Escape);
    G->SetCells(1, 2, QString::fromLatin1(C.Cell));
    Edit(1, 2);
    const String Shown = G->EditDate()->DisplayText();
    if (C.Shown) {
      EXPECT_EQ(S(Shown), C.Shown);
    } else {
      // Unreadable text falls back to today, but the upper bound still holds. Once today is past
      // 2024 the picker shows 31/12/2024, the bound itself and not the day before.
      EXPECT_EQ(S(Shown), S(DateToStr(std::min(Now(), EncodeDate(2024, 12, 31)))));
    }
    Key(Qt::Key_Escape);
  }
}

TEST_F(DateEditors, FlatAndCombinedPickersLook)
{
  G->OnGetEditorProp = [this](TObject*, int32_t, int32_t, TEditLink*) {
    G->EditDate()->SetMetroStyle(true);
    G->EditDate()->SetBorderColor(0x808080);
  };
  Edit(1, 2);
  ASSERT_TRUE(G->EditDate()->Visible());
  // The selected field is drawn differently, so it is fixed before the picture is taken.
  G->EditDate()->SetFieldIndex(0);
  PumpInput();
  // Only the picker's own widget is grabbed, so changes elsewhere in the grid do not disturb the
  // comparison.
  EXPECT_GOLDEN(G->EditDate()->Handle()->grab().toImage(), QStringLiteral("date_picker_flat_cell"), 24, 30);
  Key(Qt::Key_Escape);

  Edit(4, 2);
  ASSERT_TRUE(G->EditDateTime()->Visible());
  // The handler styles the date picker alone; the combined one is pictured with the look it has by
  // itself.
  G->EditDateTime()->SetFieldIndex(0);
  PumpInput();
  EXPECT_GOLDEN(G->EditDateTime()->Handle()->grab().toImage(), QStringLiteral("date_time_picker_cell"), 24, 30);
  Key(Qt::Key_Escape);
}

TEST_F(DateEditors, DroppedCalendarTakesThePickersWeekNumbersAndTodayMark)
{
  int Dropped = 0;
  G->OnDatePickerDropDown = [&Dropped](TObject*, int32_t, int32_t) { ++Dropped; };
  // On first, then off: the same picker is used again, so the second pass shows that both settings
  // can also be taken back.
  for (const bool On : {true, false}) {
    SCOPED_TRACE(On);
    Edit(1, 2);
    ASSERT_TRUE(G->EditDate()->Visible());
    // Set while the editor is open but before the calendar drops, since the checks look at the
    // calendar as it was dropped.
    G->EditDate()->SetWeeknumbers(On);
    G->EditDate()->SetShowTodayCircle(On);
    G->EditDate()->SetDroppedDown(true);
    PumpInput();
    auto* E = qobject_cast<QDateTimeEdit*>(G->EditDate()->Handle());
    ASSERT_NE(E, nullptr);
    QCalendarWidget* Cal = E->calendarWidget();
    ASSERT_NE(Cal, nullptr);
    EXPECT_EQ(Cal->verticalHeaderFormat(), On ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
    // Today's date must be bold exactly when the mark is on, so the comparison covers both passes.
    EXPECT_EQ(Cal->dateTextFormat(QDate::currentDate()).fontWeight() == QFont::Bold, On);
    // The least size the calendar needs, and 2 pixels more each way.
    EXPECT_EQ(Cal->size(), Cal->minimumSizeHint() + QSize(2, 2));
    G->EditDate()->SetDroppedDown(false);
    PumpInput();
    Key(Qt::Key_Escape);
  }
  // One event for each drop; closing the calendar adds none.
  EXPECT_EQ(Dropped, 2);
}

TEST_F(DateEditors, CustomConversionGivesTheEditorsDate)
{
  std::vector<double> Arrived;
  // The date comes in with a starting value that the handler may replace. Each word takes a
  // different path: "launch" sets a date, while "broken" throws, after which the editor must still
  // open and show today.
  G->OnCustomStrToDate = [&Arrived](TObject*, const String& Value, TDateTime& ADate) {
    Arrived.push_back(ADate);
    if (Value == QStringLiteral("launch"))
      ADate = EncodeDate(2021, 6, 30);
    else if (Value == QStringLiteral("broken"))
      throw EConvertError(QStringLiteral("not a day"));
  };
  struct TCase {
    int32_t Col;
    const char* Cell;
    const char* Shown; // nullptr: today
  };
  // The grid's own reading would refuse both words; the up-down date takes
  // the event too.
  const TCase Cases[] = {{1, "launch", "30/06/2021"}, {2, "launch", "30/06/2021"}, {1, "broken", nullptr}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Cell);
    Arrived.clear();
    G->SetCells(C.Col, 2, QString::fromLatin1(C.Cell));
    // Taken before the editor opens, so the starting value must lie between this moment and the
    // check. Dates count in days, so 1.0 / 86400 is one second of allowance.
    const TDateTime Before = Now();
    Edit(C.Col, 2);
    ASSERT_TRUE(EditorUp());
    // Opening the editor asks for the conversion exactly once.
    ASSERT_EQ(Arrived.size(), 1u);
    // The event starts from now.
    EXPECT_GE(Arrived[0], Before - 1.0 / 86400);
    EXPECT_LE(Arrived[0], Now());
    const String Shown = G->EditDate()->DisplayText();
    EXPECT_EQ(S(Shown), C.Shown ? std::string(C.Shown) : S(DateToStr(Now())));
    Key(Qt::Key_Escape);
  }
  // A cell without text does not reach the event.
  Arrived.clear();
  G->SetCells(1, 2, String());
  Edit(1, 2);
  EXPECT_TRUE(Arrived.empty());
  Key(Qt::Key_Escape);
}

// The picker's events come from the grid, and a changed date reaches the
// application in the global date format whatever the picker displays.
// A change in the date picker is told as a date and time for the current
// cell first, then as the edited text.
TEST_F(DateEditors, APickerChangeIsToldAsADateTimeBeforeTheText)
{
  std::vector<std::string> Seen;
  // Starts at a value that no expected date has, so an event that never came is noticed.
  TDateTime Told = -1;
  G->OnDateTimeChange = [&](TObject* Sender, int32_t ACol, int32_t ARow, TDateTime Value) {
    // Notes whether the sender is the grid, because the application must not be handed the inner
    // picker.
    Seen.push_back(std::string(Sender == G ? "grid" : "other") + " date-time " + N(ACol) + "," + N(ARow));
    Told = Value;
  };
  G->OnEditChange = [&](TObject* Sender, int32_t ACol, int32_t ARow, const String&) {
    Seen.push_back(std::string(Sender == G ? "grid" : "other") + " change " + N(ACol) + "," + N(ARow));
  };
  G->EditDate()->SetFormat(QStringLiteral("yyyy-MM-dd"));
  Edit(1, 3);
  ASSERT_TRUE(G->EditDate()->Visible());
  // With the year first in the format, field 0 is the year, so Up leads from 2024 to 2025.
  G->EditDate()->SetFieldIndex(0);
  // Opening the editor may raise events too; from here on only those of the key are kept.
  Seen.clear();
  Key(Qt::Key_Up);
  PumpInput();
  const std::vector<std::string> Expected = {"grid date-time 1,3", "grid change 1,3"};
  // The order matters as well as the content: the date-time event has to come before the text
  // event.
  EXPECT_EQ(Seen, Expected);
  // 15 March 2025 (the year stepped up) is day 45731 after 30 December 1899.
  EXPECT_EQ(static_cast<int64_t>(Told), 45731);
  Key(Qt::Key_Escape);
  G->EditDate()->SetFormat(String());
}

TEST_F(DateEditors, PickerEventsComeFromTheGridWithTheDateInTheGlobalFormat)
{
  std::vector<std::string> Seen;
  // The two calendar events pass the row before the column, while OnEditChange passes the column
  // first. Both are plain integers, so a mix-up would compile; the log writes the column first in
  // all three.
  G->OnDatePickerDropDown = [&](TObject* Sender, int32_t ARow, int32_t ACol) {
    Seen.push_back(std::string(Sender == G ? "grid" : "other") + " drop " + N(ACol) + "," + N(ARow));
  };
  G->OnDatePickerCloseUp = [&](TObject* Sender, int32_t ARow, int32_t ACol) {
    Seen.push_back(std::string(Sender == G ? "grid" : "other") + " close " + N(ACol) + "," + N(ARow));
  };
  G->OnEditChange = [&](TObject* Sender, int32_t ACol, int32_t ARow, const String& Value) {
    Seen.push_back(std::string(Sender == G ? "grid" : "other") + " change " + N(ACol) + "," + N(ARow) + " " + S(Value));
  };
  G->EditDate()->SetFormat(QStringLiteral("yyyy-MM-dd"));
  Edit(1, 3);
  ASSERT_TRUE(G->EditDate()->Visible());
  G->EditDate()->SetFieldIndex(0);
  Seen.clear();
  Key(Qt::Key_Up);
  G->EditDate()->SetDroppedDown(true);
  PumpInput();
  G->EditDate()->SetDroppedDown(false);
  PumpInput();
  // The picker displays 2025-03-15, yet the event's text is 15/03/2025. Dropping the calendar and
  // closing it without a choice adds no second change.
  const std::vector<std::string> Expected = {"grid change 1,3 15/03/2025", "grid drop 1,3", "grid close 1,3"};
  EXPECT_EQ(Seen, Expected);
  Key(Qt::Key_Escape);
  G->EditDate()->SetFormat(String());
}

// After a digit the caret goes on to the next field, unless the changed
// field is the format's last one; without a format of its own the picker
// moves on after the day or the month only.
TEST_F(DateEditors, ADigitMovesOnUnlessItChangedTheLastField)
{
  struct TCase {
    const char* Format;
    // Counted in the order of the format: field 0 is the day in dd/MM/yyyy but the year in
    // yyyy-MM-dd.
    int32_t Field;
    const char* Digits; // the year changes with its last digit
    int32_t FieldAfter;
  };
  // With yyyy-MM-dd the single digit 2 turns day 15 into 02, and the caret stays since the day
  // comes last. With dd/MM/yyyy the same digit also sets the day, but there the caret goes on to
  // the month.
  const TCase Cases[] = {
      {"dd/MM/yyyy", 0, "2", 1},    {"dd/MM/yyyy", 2, "2025", 2}, {"", 2, "2025", 2},
      {"yyyy-MM-dd", 0, "2025", 1}, {"yyyy-MM-dd", 2, "2", 2},    {"", 0, "2", 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Format) + " field " + N(C.Field));
    G->EditDate()->SetFormat(QString::fromLatin1(C.Format));
    Edit(1, 2);
    ASSERT_TRUE(G->EditDate()->Visible());
    G->EditDate()->SetFieldIndex(C.Field);
    const TDateTime Before = G->EditDate()->DateTime();
    TypeToFocus(QString::fromLatin1(C.Digits));
    PumpInput();
    // Makes sure the digits reached the picker; otherwise the cases in which the caret should stay
    // would pass with nothing typed.
    EXPECT_NE(G->EditDate()->DateTime(), Before);
    EXPECT_EQ(G->EditDate()->FieldIndex(), C.FieldAfter);
    Key(Qt::Key_Escape);
    G->SetFocus();
    PumpInput();
  }
  G->EditDate()->SetFormat(String());
}

// The date-and-time editor keeps the cell's width unless it is given a
// larger minimum.
TEST_F(DateEditors, DateAndTimeEditorIsAsWideAsTheCellByDefault)
{
  // -1 stands for no minimum, and 300 is more than the 200 pixels of column 4, so the two passes
  // must give different widths.
  for (const int32_t Minimum : {-1, 300}) {
    SCOPED_TRACE(Minimum);
    G->EditDateTime()->SetMinimumWidth(Minimum);
    Edit(4, 2);
    ASSERT_TRUE(G->EditDateTime()->Visible());
    // Measured against the cell's rectangle and not the number 200, so it follows whatever the
    // grid makes of the column width.
    EXPECT_EQ(G->EditDateTime()->Width(), Minimum < 0 ? G->CellRect(4, 2).Width() : Minimum);
    Key(Qt::Key_Escape);
  }
  G->EditDateTime()->SetMinimumWidth(-1);
}

// With ShowToday the dropped calendar names today's date under the month;
// without it no such line shows.
TEST_F(DateEditors, DroppedCalendarNamesTodayUnlessShowTodayIsOff)
{
  for (const bool On : {true, false}) {
    SCOPED_TRACE(On);
    Edit(1, 2);
    ASSERT_TRUE(G->EditDate()->Visible());
    G->EditDate()->SetShowToday(On);
    G->EditDate()->SetDroppedDown(true);
    PumpInput();
    auto* E = qobject_cast<QDateTimeEdit*>(G->EditDate()->Handle());
    ASSERT_NE(E, nullptr);
    // The search goes through all descendants of the calendar, so the label may sit at any depth.
    const auto Lines = E->calendarWidget()->findChildren<QLabel*>();
    // Visibility is part of the test because a label that exists but is hidden must count as
    // absent. The text only has to contain today's date in the global format, so words around it
    // do not matter.
    const auto Today = std::find_if(Lines.begin(), Lines.end(), [](const QLabel* L) {
      return L->isVisible() && L->text().contains(DateToStr(Date()));
    });
    EXPECT_EQ(Today != Lines.end(), On);
    G->EditDate()->SetDroppedDown(false);
    PumpInput();
    Key(Qt::Key_Escape);
  }
}
