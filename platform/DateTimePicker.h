#pragma once
// The date-time picker: a field showing a date or a time of day that the
// user steps section by section with the arrow keys or types into.
// OnChange after every change of the value by the user or by code; code
// that fills the field detaches it first where it must not run.
#include "platform/Controls.h"
#include "rtl/DateTime.h"

enum TDateTimeKind : uint8_t { dtkDate, dtkTime };

class TDateTimePicker : public TWinControl {
public:
  // 186 x 21, a date field showing today.
  explicit TDateTimePicker(TComponent* AOwner);
  ~TDateTimePicker() override;
  String ClassName() const override;

  TDateTimeKind Kind() const { return FKind; }
  void SetKind(TDateTimeKind Value);
  TDateTime DateTime() const { return FDateTime; }
  void SetDateTime(TDateTime Value);
  // The time of day alone; the date part stays.
  TDateTime Time() const;
  void SetTime(TDateTime Value);
  // Sections in the framework's notation ("HH:mm:ss", "dd/MM/yyyy"); empty
  // for the default of the kind.
  const String& Format() const { return FFormat; }
  void SetFormat(const String& Value);

  TNotifyEvent OnChange;

protected:
  virtual void Change();
  QWidget* CreateWidget(QWidget* ParentWidget) override;

private:
  void ApplyField();
  TDateTimeKind FKind = dtkDate;
  TDateTime FDateTime = 0;
  String FFormat;
  bool FApplying = false;
};
