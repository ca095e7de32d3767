// The clock page's custom time on a real display: the user steps the
// hours of the time picker with the arrow keys and types them, and each
// change is the clock's time at once.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/series/PolarFamilyEditors.h"
#include "chart/series/special/RoseSeries.h"
#include "platform/DateTimePicker.h"
#include "platform/ExtCtrls.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ClockPageUnderX, TheTimePickersKeysSetTheClocksTime)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Clock = new TClockSeries(&Chart);
  Chart.AddSeries(Clock);
  Clock->SetCustomTime(true);
  Clock->SetTime(EncodeTime(10, 20, 30, 0));
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Clock"));
  Host.Form()->SetBounds(100, 100, 520, 340);
  auto* E = new TClockEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Clock);
  // The clock's time of day, whatever its date.
  const auto ClockAt = [Clock](int Hour) {
    const double Time = Clock->ClockTime();
    return std::abs(Time - std::floor(Time) - static_cast<double>(EncodeTime(Hour, 20, 30, 0))) < 1e-6;
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && E->DateTimePicker1->Showing(); },
                      "the picker on the screen"))
      return;
    // The hours are the picker's first field, at its left.
    User.Click(User.OnMain([&] { return ToQPoint(E->DateTimePicker1->ClientToScreen(TPoint{8, 10})); }));
    if (!User.WaitFor([&] { return E->DateTimePicker1->Focused(); }, "the picker focused"))
      return;
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return ClockAt(11); }, "11:20:30 after Up"))
      return;
    User.Type(QStringLiteral("07"));
    User.WaitFor([&] { return ClockAt(7); }, "07:20:30 typed");
  });
}
