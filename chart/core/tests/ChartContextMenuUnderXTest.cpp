// A right click on a chart, with real presses on a real X display under a
// window manager (XSession.h): the chart hears that its context menu is
// asked for, where, and may keep its popup menu shut.
#include "chart/core/CustomChart.h"

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <QThread>

#include <gtest/gtest.h>

TEST(ChartContextMenuUnderX, ARightClickAsksTheChartBeforeItsPopupMenuOpens)
{
  FATHOMIX_UNDER_X();
  TForm Form(nullptr);
  Form.SetCaption(QStringLiteral("Chart menu"));
  Form.SetBounds(80, 80, 300, 260);
  auto* Chart = new TChart(&Form);
  Chart->SetParent(&Form);
  Chart->SetBounds(10, 10, 240, 200);
  auto* Menu = new TPopupMenu(&Form);
  auto* Item = new TMenuItem(Menu);
  Item->SetCaption(QStringLiteral("Edit..."));
  Menu->Items()->Add(Item);
  Chart->SetPopupMenu(Menu);
  QStringList Log;
  bool Handle = false;
  Chart->OnContextPopup = [&](TObject* Sender, const TPoint& MousePos, bool& Handled) {
    Log << QStringLiteral("asked %1 at %2,%3%4")
               .arg(Sender == Chart ? QStringLiteral("the chart") : QStringLiteral("another"))
               .arg(MousePos.X)
               .arg(MousePos.Y)
               .arg(Handled ? QStringLiteral(" handled already") : QString());
    Handled = Handle;
  };
  Menu->OnPopup = [&](TObject*) { Log << QStringLiteral("menu"); };
  Form.Show();

  const struct {
    const char* What;
    bool Handles;
    TPoint At;
    QStringList Heard;
  } Cases[] = {
      {"left to the chart", false, {60, 70}, {"asked the chart at 60,70", "menu"}},
      {"handled by the chart", true, {150, 40}, {"asked the chart at 150,40"}},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form.WidgetOrNull()); }, "the form on the screen"))
      return;
    for (const auto& K : Cases) {
      SCOPED_TRACE(K.What);
      User.OnMain([&] {
        Log.clear();
        Handle = K.Handles;
      });
      User.Click(User.OnMain([&] { return ToQPoint(Chart->ClientToScreen(K.At)); }), 3);
      User.WaitFor([&] { return !Log.isEmpty(); }, "the chart asked");
      if (K.Handles) {
        // Time enough for a menu to come, were it to come.
        QThread::msleep(500);
        EXPECT_EQ(User.OnMain([&] { return Menu->Handle(); }), nullptr);
      } else {
        User.WaitFor([&] { return Menu->Handle() != nullptr; }, "the popup menu open");
        User.Key(QStringLiteral("Escape"));
        User.WaitFor([&] { return Menu->Handle() == nullptr; }, "the popup menu shut");
      }
      EXPECT_EQ(User.OnMain([&] { return Log; }), K.Heard);
    }
  });
}
