/*
 * Keeps a date and time as a count of days in FDateTime and mirrors it in a Qt date-time edit,
 * which may not exist yet. Setters such as SetKind and SetShowCheckbox store their value first,
 * then push it out through ApplyField, ApplyCheckbox or ApplyCalendarStyles, which return at once
 * when there is no widget. Edits by the user come back through the signal handlers made in
 * CreateWidget, which write FDateTime themselves and call Change. FApplying is raised around
 * writes to the widget so that those handlers do not take them for user input.
 */
#include "platform/DateTimePicker.h"
#include "platform/Application.h"
#include "platform/ConnectGuarded.h"

#include <QCalendarWidget>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextCharFormat>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Days between the framework's epoch and 1899-12-30, as TDateTime counts.
QDateTime PickerToQt(TDateTime Value)
{
  const QDate Epoch(1899, 12, 30);
  // The whole part counts days and the fraction is the time of day: 2.75 is 1900-01-01 at 18:00,
  // as 0.75 of 86400000 ms is 64800000 ms.
  const double Days = std::floor(Value);
  // Rounded, not cut off, since many times have no exact fraction in a double and could come out a
  // millisecond short.
  const qint64 Ms = std::llround((Value - Days) * 86400000.0);
  return QDateTime(Epoch.addDays(static_cast<qint64>(Days)), QTime(0, 0).addMSecs(static_cast<int>(Ms)));
}

// The inverse of PickerToQt: 1900-01-01 at 18:00 gives 2 + 0.75.
TDateTime PickerFromQt(const QDateTime& Value)
{
  const QDate Epoch(1899, 12, 30);
  return static_cast<double>(Epoch.daysTo(Value.date())) + Value.time().msecsSinceStartOfDay() / 86400000.0;
}

// Follows the month calendar's window: shown is dropped down.
class TPickerCalendarWatch : public QObject {
public:
  TPickerCalendarWatch(QObject* Parent, std::function<void(bool)> Dropped)
      : QObject(Parent), FDropped(std::move(Dropped))
  {
  }
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() == QEvent::Show)
      RunGuarded([this] { FDropped(true); });
    else if (Event->type() == QEvent::Hide)
      RunGuarded([this] { FDropped(false); });
    // The event is only observed; the base returns false, so the window still receives it.
    return QObject::eventFilter(Watched, Event);
  }

private:
  std::function<void(bool)> FDropped;
};

// Left text margin that keeps the text clear of the check box, which covers pixels 3 to 17.
constexpr int32_t PickerCheckWidth = 18;

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner)
{
  SetTabStop(true);
  // Today at midnight, written to the field directly so that construction raises no OnChange.
  FDateTime = std::floor(Now());
  SetBounds(0, 0, 186, 21);
}

TDateTimePicker::~TDateTimePicker() = default;

String TDateTimePicker::ClassName() const { return QStringLiteral("TDateTimePicker"); }

// An explicit FFormat outranks the kind's default format; with one set, only the calendar button
// follows the kind.
void TDateTimePicker::SetKind(TDateTimeKind Value)
{
  FKind = Value;
  ApplyField();
}

// Clamps before comparing, so with FMaxDate and the value both at 10, setting 12 changes nothing
// and raises no OnChange. A bound of 0 is off.
void TDateTimePicker::SetDateTime(TDateTime Value)
{
  if (FMinDate != 0 && Value < FMinDate)
    Value = FMinDate;
  if (FMaxDate != 0 && Value > FMaxDate)
    Value = FMaxDate;
  if (Value == FDateTime)
    return;
  FDateTime = Value;
  // The field is refreshed before Change, so an OnChange handler that reads DisplayText sees the
  // new value.
  ApplyField();
  Change();
}

TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }

// Whole days in Value are dropped: 5.25 set to time 7.5 becomes 5.5. The bounds apply to the
// result, as it goes through SetDateTime.
void TDateTimePicker::SetTime(TDateTime Value) { SetDateTime(std::floor(FDateTime) + (Value - std::floor(Value))); }

void TDateTimePicker::SetFormat(const String& Value)
{
  FFormat = Value;
  ApplyField();
}

void TDateTimePicker::Change() { FireNotify(OnChange, this); }

QWidget* TDateTimePicker::CreateWidget(QWidget* ParentWidget)
{
  auto* E = new QDateTimeEdit(ParentWidget);
  ConnectGuarded(E, &QDateTimeEdit::dateTimeChanged, E, [this](const QDateTime& V) {
    // A field typed only in part has no value of its own yet.
    if (FApplying || !V.isValid())
      return;
    const TDateTime New = PickerFromQt(V);
    // An edit that has already reached FDateTime through the text handler below ends here, without
    // a second Change.
    if (New == FDateTime)
      return;
    FDateTime = New;
    Change();
  });
  // A field typed only in part ("2" of a two-digit day) already holds its
  // value, as the platform's picker takes it digit by digit.
  if (QLineEdit* L = E->findChild<QLineEdit*>()) {
    // Runs on each keystroke. Without the focus a text change is not typing, so it is ignored.
    ConnectGuarded(L, &QLineEdit::textChanged, E, [this, E](const QString& Text) {
      if (FApplying || !E->hasFocus())
        return;
      // Two-letter sections shrink to one letter, which accepts one or two digits: "dd/MM/yyyy"
      // becomes "d/M/yyyy", so "2/03/2024" parses while the day is half typed.
      String Relaxed = E->displayFormat();
      for (const char* Two : {"dd", "MM", "HH", "hh", "mm", "ss"})
        Relaxed.replace(QLatin1String(Two), QString(QChar::fromLatin1(Two[0])));
      const QDateTime V = QDateTime::fromString(Text, Relaxed);
      if (!V.isValid())
        return;
      // Text holding only a time parses with a default date of Qt's own, so a time picker takes
      // the date from the current value instead.
      const QDateTime Full(V.date().isValid() && FKind == dtkDate ? V.date() : PickerToQt(FDateTime).date(),
                           V.time().isValid() ? V.time() : QTime(0, 0));
      const TDateTime New = FKind == dtkTime
                                ? std::floor(FDateTime) + PickerFromQt(Full) - std::floor(PickerFromQt(Full))
                                : PickerFromQt(Full);
      if (New == FDateTime)
        return;
      // The field is not rewritten here: ApplyField would reformat the text under the user's
      // caret.
      FDateTime = New;
      Change();
    });
  }
  // Without the flag, loading the initial value would count as an edit.
  FApplying = true;
  E->setDateTime(PickerToQt(FDateTime));
  FApplying = false;
  E->setDisplayFormat(!FFormat.isEmpty() ? FFormat
                      : FKind == dtkTime ? QStringLiteral("HH:mm:ss")
                                         : QStringLiteral("dd/MM/yyyy"));
  E->setCalendarPopup(FDateMode == dmComboBox && FKind == dtkDate);
  auto* Check = new QCheckBox(E);
  Check->setObjectName(QStringLiteral("pickerCheck"));
  Check->setFocusPolicy(Qt::NoFocus);
  // Code that sets the box does so under FApplying, so CheckChanged runs for clicks only;
  // SetChecked calls CheckSet instead.
  ConnectGuarded(Check, &QCheckBox::toggled, E, [this](bool On) {
    if (FApplying || On == FChecked)
      return;
    FChecked = On;
    ApplyCheckbox();
    CheckChanged();
  });
  return E;
}

void TDateTimePicker::CreateWnd()
{
  TWinControl::CreateWnd();
  // The field's own line edit takes the mouse: a click in it is a click on
  // the picker.
  if (QWidget* W = WidgetOrNull())
    WatchWidget(W->findChild<QLineEdit*>());
  // Check box settings made before the widget existed reach it here, and a calendar gets its
  // watch.
  ApplyCheckbox();
}

void TDateTimePicker::Resize()
{
  TWinControl::Resize();
  // The check box is centred from the height, so it must be placed again.
  ApplyCheckbox();
}

// Brings the check box, text margin and read-only state in line with the fields. It may be called
// any number of times, since a calendar already watched is skipped.
void TDateTimePicker::ApplyCheckbox()
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  if (!E)
    return;
  if (auto* Check = E->findChild<QCheckBox*>(QStringLiteral("pickerCheck"))) {
    FApplying = true;
    Check->setChecked(FChecked);
    FApplying = false;
    Check->setVisible(FShowCheckbox);
    // 14 pixels square and centred: a height of 21 puts its top at 3.
    Check->setGeometry(3, (Height() - 14) / 2, 14, 14);
  }
  if (QLineEdit* L = E->findChild<QLineEdit*>())
    L->setTextMargins(FShowCheckbox ? PickerCheckWidth : 0, 0, 0, 0);
  // Unchecked, the field shows its value greyed and takes no input.
  E->setReadOnly(FShowCheckbox && !FChecked);
  // The property marks a calendar that has its watch; a second one would be installed on every
  // resize otherwise.
  if (QCalendarWidget* Cal = E->calendarWidget(); Cal && !Cal->property("pickerWatched").toBool()) {
    Cal->setProperty("pickerWatched", true);
    ApplyCalendarStyles();
    // The filter sits on the calendar's window, as that is what Qt shows and hides. The calendar
    // owns the watch, so both go together.
    Cal->window()->installEventFilter(new TPickerCalendarWatch(Cal, [this](bool Dropped) {
      if (Dropped == FDroppedDown)
        return;
      // Set before the notification, so that a handler reading DroppedDown sees the new state.
      FDroppedDown = Dropped;
      if (Dropped)
        DropDown();
      else
        CloseUp();
    }));
  }
}

void TDateTimePicker::SetDateMode(TDTDateMode Value)
{
  FDateMode = Value;
  if (auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull())) {
    E->setCalendarPopup(Value == dmComboBox && FKind == dtkDate);
    // Turning the popup on can bring a calendar that has no watch or styles yet.
    ApplyCheckbox();
  }
}

// A value below the new bound is moved up through SetDateTime and so raises OnChange. A bound of 0
// moves nothing.
void TDateTimePicker::SetMinDate(TDateTime Value)
{
  FMinDate = Value;
  if (FMinDate != 0 && FDateTime < FMinDate)
    SetDateTime(FMinDate);
}

void TDateTimePicker::SetMaxDate(TDateTime Value)
{
  FMaxDate = Value;
  if (FMaxDate != 0 && FDateTime > FMaxDate)
    SetDateTime(FMaxDate);
}

void TDateTimePicker::SetCalendarStyles(bool WeekNumbers, bool MarkToday, bool ShowToday)
{
  FWeekNumbers = WeekNumbers;
  FMarkToday = MarkToday;
  FShowToday = ShowToday;
  ApplyCalendarStyles();
}

void TDateTimePicker::ApplyCalendarStyles()
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  QCalendarWidget* Cal = E && E->calendarPopup() ? E->calendarWidget() : nullptr;
  if (!Cal)
    return;
  Cal->setVerticalHeaderFormat(FWeekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
  QTextCharFormat Today;
  if (FMarkToday) {
    Today.setFontWeight(QFont::Bold);
    Today.setFontUnderline(true);
  }
  // With FMarkToday off, the plain format replaces an earlier bold underline.
  Cal->setDateTextFormat(QDate::currentDate(), Today);
  auto* Line = Cal->findChild<QLabel*>(QStringLiteral("pickerTodayLine"), Qt::FindDirectChildrenOnly);
  // The line is made when first wanted, then kept and only shown or hidden.
  if (!Line && FShowToday) {
    Line = new QLabel(Cal);
    Line->setObjectName(QStringLiteral("pickerTodayLine"));
    if (auto* Box = qobject_cast<QBoxLayout*>(Cal->layout()))
      Box->addWidget(Line);
  }
  if (Line) {
    Line->setText(QStringLiteral("Today: ") + DateToStr(Date()));
    Line->setVisible(FShowToday);
  }
}

void TDateTimePicker::SetShowCheckbox(bool Value)
{
  FShowCheckbox = Value;
  ApplyCheckbox();
}

void TDateTimePicker::SetChecked(bool Value)
{
  FChecked = Value;
  ApplyCheckbox();
  CheckSet();
}

void TDateTimePicker::SetDroppedDown(bool Value)
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  QCalendarWidget* Cal = E && E->calendarPopup() ? E->calendarWidget() : nullptr;
  // Ignored for a time picker or dmUpDown, which have no calendar.
  if (!Cal || Value == FDroppedDown)
    return;
  // FDroppedDown is left alone here: showing or hiding the window reaches the watch, which sets it
  // and fires the event.
  if (Value) {
    Cal->window()->move(E->mapToGlobal(QPoint(0, E->height())));
    Cal->window()->show();
  } else {
    Cal->window()->hide();
  }
}

int32_t TDateTimePicker::FieldIndex() const
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  return E ? E->currentSectionIndex() : 0;
}

void TDateTimePicker::SetFieldIndex(int32_t Value)
{
  // The field is selected whole, so that a typed digit starts it anew.
  if (auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull())) {
    // The inner max keeps the upper bound at 0 when there are no sections, as std::clamp needs low
    // <= high. With three sections, 7 becomes 2.
    const int I = std::clamp(Value, 0, std::max(0, E->sectionCount() - 1));
    E->setCurrentSectionIndex(I);
    E->setSelectedSection(E->sectionAt(I));
  }
}

int32_t TDateTimePicker::FieldCount() const
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  return E ? E->sectionCount() : 0;
}

String TDateTimePicker::DisplayText() const
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  return E ? E->text() : String();
}

// An accepted value still passes through SetDateTime, so it may be clamped, and True does not
// imply that the value changed.
bool TDateTimePicker::EnterUserString(const String& S)
{
  TDateTime V = FDateTime;
  bool Valid = true;
  UserString(S, V, Valid);
  if (Valid)
    SetDateTime(V);
  return Valid;
}

void TDateTimePicker::UserString(const String& S, TDateTime& Value, bool& Valid) { Valid = TryStrToDateTime(S, Value); }

void TDateTimePicker::CheckChanged() {}

void TDateTimePicker::DropDown() { FireNotify(OnDropDown, this); }

void TDateTimePicker::CloseUp() { FireNotify(OnCloseUp, this); }

void TDateTimePicker::ApplyField()
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  if (!E)
    return;
  FApplying = true;
  E->setDisplayFormat(!FFormat.isEmpty() ? FFormat
                      : FKind == dtkTime ? QStringLiteral("HH:mm:ss")
                                         : QStringLiteral("dd/MM/yyyy"));
  // A time-only format narrows the field's date range to one day; the
  // picker keeps its bounds itself.
  E->clearMinimumDateTime();
  E->clearMaximumDateTime();
  // Set after the format and the range, as changing those can alter the value the widget holds.
  E->setDateTime(PickerToQt(FDateTime));
  E->setCalendarPopup(FDateMode == dmComboBox && FKind == dtkDate);
  FApplying = false;
}
