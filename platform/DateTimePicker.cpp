#include "platform/DateTimePicker.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Days between the framework's epoch and 1899-12-30, as TDateTime counts.
QDateTime PickerToQt(TDateTime Value)
{
  const QDate Epoch(1899, 12, 30);
  const double Days = std::floor(Value);
  const qint64 Ms = std::llround((Value - Days) * 86400000.0);
  return QDateTime(Epoch.addDays(static_cast<qint64>(Days)), QTime(0, 0).addMSecs(static_cast<int>(Ms)));
}

TDateTime PickerFromQt(const QDateTime& Value)
{
  const QDate Epoch(1899, 12, 30);
  return static_cast<double>(Epoch.daysTo(Value.date())) + Value.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner)
{
  SetTabStop(true);
  FDateTime = std::floor(Now());
  SetBounds(0, 0, 186, 21);
}

TDateTimePicker::~TDateTimePicker() = default;

String TDateTimePicker::ClassName() const { return QStringLiteral("TDateTimePicker"); }

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
  FKind = Value;
  ApplyField();
}

void TDateTimePicker::SetDateTime(TDateTime Value)
{
  if (Value == FDateTime)
    return;
  FDateTime = Value;
  ApplyField();
  Change();
}

TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }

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
  QObject::connect(E, &QDateTimeEdit::dateTimeChanged, E, [this](const QDateTime& V) {
    if (FApplying)
      return;
    const TDateTime New = PickerFromQt(V);
    if (New == FDateTime)
      return;
    FDateTime = New;
    Change();
  });
  FApplying = true;
  E->setDateTime(PickerToQt(FDateTime));
  FApplying = false;
  E->setDisplayFormat(!FFormat.isEmpty() ? FFormat : FKind == dtkTime ? QStringLiteral("HH:mm:ss")
                                                                       : QStringLiteral("dd/MM/yyyy"));
  return E;
}

void TDateTimePicker::ApplyField()
{
  auto* E = qobject_cast<QDateTimeEdit*>(WidgetOrNull());
  if (!E)
    return;
  FApplying = true;
  E->setDisplayFormat(!FFormat.isEmpty() ? FFormat : FKind == dtkTime ? QStringLiteral("HH:mm:ss")
                                                                       : QStringLiteral("dd/MM/yyyy"));
  E->setDateTime(PickerToQt(FDateTime));
  FApplying = false;
}
