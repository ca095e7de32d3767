// The custom label items of the axis page on a real display: an entry
// unselected with Ctrl+click keeps the caret, and "-" then deletes nothing.
#include "EditorTestSupport.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/EditorForms.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

QPoint Middle(const TControl* C, const TRect& R)
{
  return ToQPoint(C->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

} // namespace

TEST(AxisItemsUnderX, AnUnselectedEntryIsNotDeleted)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TChartAxis* Left = Chart.LeftAxis();
  Left->Items()->Clear();
  for (const char* Text : {"Seabed", "Thermocline", "Surface"})
    Left->Items()->Add(QString::fromLatin1(Text), 1);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Axis items"));
  Host.Form()->SetBounds(100, 100, 640, 360);
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TFormZuzAxis(Parent, Left);
  Page->SetAlign(alClient);
  AddFormTo(Page, Parent);
  Page->PageAxisChange();
  Host.Form()->Show();
  Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
  TListBox* List = Page->ListItems;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && List->Count() == 3; },
                      "the items on the screen"))
      return;
    const QPoint Second = User.OnMain([&] { return Middle(List, List->ItemRect(1)); });
    User.Click(Second);
    if (!User.WaitFor([&] { return List->SelCount() == 1 && List->Selected(1); }, "the second entry selected"))
      return;
    // Later than a double click would be.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.ClickHolding(Second, QStringLiteral("ctrl"));
    if (!User.WaitFor([&] { return List->SelCount() == 0; }, "no entry selected"))
      return;
    User.Click(User.OnMain([&] { return Middle(Page->SBDeleteItem, Page->SBDeleteItem->ClientRect()); }));
    User.OnMain([&] {
      EXPECT_EQ(Left->Items()->Count(), 3);
      EXPECT_EQ(List->Count(), 3);
    });
    // With the entry selected again, "-" takes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.Click(Second);
    User.WaitFor([&] { return List->SelCount() == 1; }, "the second entry selected again");
    User.Click(User.OnMain([&] { return Middle(Page->SBDeleteItem, Page->SBDeleteItem->ClientRect()); }));
    if (User.WaitFor([&] { return Left->Items()->Count() == 2; }, "the second item deleted"))
      User.OnMain([&] { EXPECT_EQ(Left->Items()->Get(1)->Text(), QStringLiteral("Surface")); });
  });
}
