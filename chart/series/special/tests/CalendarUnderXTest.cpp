// The month calendar worked with a real mouse on a real X display under a
// window manager (XSession.h): a click on a day cell selects that date,
// the ">" button moves to the next month, and a click on the title opens
// the month menu, whose item chosen with the mouse changes the month.
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomChart.h"
#include "chart/series/special/CalendarSeries.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "rtl/DateTime.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

TEST(CalendarUnderX, ClicksPickADayTheNextMonthAndAMonthFromTheTitle)
{
  FATHOMIX_UNDER_X();
  // Weeks from Monday, as the cells below are counted: the user's locale
  // is English (United Kingdom) while the calendar is made.
  const QLocale OldLocale;
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Calendar clicks"));
  Form.SetBounds(60, 60, 420, 340);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(0, 0, 400, 320);
  Chart->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  Chart->SetView3D(false);
  Chart->SetAxisVisible(false);
  Chart->Legend()->SetVisible(false);
  auto* S = new TCalendarSeries(&Form);
  QLocale::setDefault(OldLocale);
  ASSERT_EQ(S->FirstDay(), 0);
  Chart->AddSeries(S);
  S->SetDate(EncodeDate(2026, 6, 15));
  Form.Show();

  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.WidgetOrNull()) && S->Months()->ShapeBounds.Width() > 0; },
                      "the calendar on the screen"))
      return;
    const auto OnScreen = [&](const TRect& R) {
      return User.OnMain([&] {
        return ToQPoint(Chart->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
      });
    };
    // 1 June 2026 is a Monday: the 24th stands in column 3 of the fourth
    // week row, row 6 under the title and the weekdays.
    User.Click(OnScreen(User.OnMain([&] { return S->RectCell(3, 6); })));
    User.WaitFor([&] { return S->Date() == EncodeDate(2026, 6, 24); }, "24 June selected");

    const QPoint Next = User.OnMain([&] {
      QWidget* W = S->GetNextMonth()->Handle();
      return W->mapToGlobal(W->rect().center());
    });
    User.Click(Next);
    User.WaitFor([&] { return S->Date() == EncodeDate(2026, 7, 24); }, "the next month");

    User.Click(OnScreen(User.OnMain([&] { return S->Months()->ShapeBounds; })));
    if (!User.WaitFor(
            [&] {
              QMenu* M = S->GetPopupMenu()->Handle();
              return M && M->isVisible() && M->actions().size() == 12;
            },
            "the month menu"))
      return;
    const QPoint February = User.OnMain([&] {
      QMenu* M = S->GetPopupMenu()->Handle();
      return M->mapToGlobal(M->actionGeometry(M->actions().at(1)).center());
    });
    User.Move(February);
    User.Click(February);
    User.WaitFor([&] { return S->Date() == EncodeDate(2026, 2, 24); }, "February from the menu");
  });
}
