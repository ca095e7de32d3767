// The clock page on a real display: the user steps the hours of the time
// picker with the arrow keys and types them, and each change is the
// clock's time at once; the hand tabs, clicked, switch the one set of hand
// controls (and the hand's open pen page) to the hand chosen; a caption's
// accelerator, on the polar page's own tab or on a hand's, leads into its
// control.
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/PolarFamilyEditors.h"
#include "chart/series/special/RoseSeries.h"
#include "platform/DateTimePicker.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

TEST(ClockPageUnderX, TheHandTabsSwitchTheHandControls)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Clock = new TClockSeries(&Chart);
  Chart.AddSeries(Clock);
  Clock->Hours()->SetSize(40);
  Clock->Minutes()->SetSize(60);
  Clock->Seconds()->SetSize(90);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Clock"));
  Host.Form()->SetBounds(100, 100, 520, 340);
  auto* E = new TClockEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Clock);
  struct THand {
    const char* Tab;
    TClockHand* Hand;
  };
  const THand Hands[] = {{"Seconds", Clock->Seconds()}, {"Minutes", Clock->Minutes()}, {"Hours", Clock->Hours()}};
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(E->PageControl1, QStringLiteral("Hands")); }));
    if (!User.WaitFor([&] { return E->PageHands->Showing(); }, "the hands tab"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(E->PageHands, QStringLiteral("Border")); }));
    if (!User.WaitFor([&] { return E->TabHandBorder->ControlCount() == 1; }, "the hand's pen page"))
      return;
    for (const THand& H : Hands) {
      SCOPED_TRACE(H.Tab);
      User.Click(User.OnMain([&] { return TabPoint(E->TabControl1, QString::fromLatin1(H.Tab)); }));
      if (!User.WaitFor([&] { return E->CurrentHand() == H.Hand; }, "the hand chosen"))
        return;
      User.OnMain([&] {
        TPenDialog* Pen = ScrollingPenPageOf(E->TabHandBorder);
        ASSERT_NE(Pen, nullptr);
        EXPECT_EQ(Pen->ThePen, H.Hand->Pen());
        EXPECT_EQ(E->TBSize->Position(), H.Hand->Size());
      });
    }
  });
}

// Alt and a caption's underlined letter put the keyboard into the control
// the caption names: one the clock page takes from the polar page and one
// of its own, two tab levels down.
TEST(ClockPageUnderX, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  struct TRow {
    const char* Name;
    std::function<TWinControl*(TClockEditor* Page)> Control;
    const char* Keys;
  };
  const TRow Rows[] = {
      {"angle increment", [](TClockEditor* P) -> TWinControl* { return P->SEAngleInc; }, "alt+i"},
      {"hand arrow", [](TClockEditor* P) -> TWinControl* { return P->TBArrow; }, "alt+a"},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TImageTChart Chart(300, 200);
    auto* Clock = new TClockSeries(&Chart);
    Chart.AddSeries(Clock);
    TEditorHost Host;
    Host.Form()->SetCaption(QStringLiteral("Clock"));
    Host.Form()->SetBounds(100, 100, 520, 340);
    auto* E = new TClockEditor(Host.Form());
    AddFormTo(E, Host.AddClientPage(), Clock);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
        return;
      User.KeysIntoControlOnPage(E, Row.Control(E), QString::fromLatin1(Row.Keys));
    });
  }
}
