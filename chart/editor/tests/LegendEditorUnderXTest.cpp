// The legend page on a real display: a click on "Custom:" frees the
// legend's place and the Up key in "Left:" moves it by the up-down's step;
// the arrow keys in the item list show the item chosen.
#include "EditorTestSupport.h"

#include "chart/core/ChartLegend.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/LegendEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

namespace {

// Clicks are given in screen coordinates, so a point inside a control goes through ClientToScreen
// first.
QPoint LegendScreenPoint(const TControl* C, int32_t X, int32_t Y) { return ToQPoint(C->ClientToScreen(TPoint{X, Y})); }
QPoint LegendControlMiddle(const TControl* C) { return LegendScreenPoint(C, C->Width() / 2, C->Height() / 2); }

TEST(LegendEditorUnderX, CustomPlaceStepsByFiveAndListKeysShowTheItemChosen)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TChartLegend* Legend = Chart.Legend();
  // The step check compares GetLeft() directly with the up-down's position, so both have to count
  // in pixels.
  Legend->SetPositionUnits(muPixels);
  Legend->Items().SetCustom(true);
  const char* Texts[] = {"Buoy", "Mooring", "Glider"};
  for (int32_t I = 0; I < 3; ++I) {
    TLegendItem* Item = Legend->Items().GetItem(I);
    Item->SetText(QString::fromLatin1(Texts[I]));
    // The tops come out as 10, 30 and 50; the last is what the item's up-down must show at the
    // end.
    Item->SetTop(10 + 20 * I);
  }
  TEditorHost Host;
  Host.Form()->SetBounds(100, 100, 560, 380);
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TFormZuzLegend(Parent, Legend);
  Page->SetAlign(alClient);
  AddFormTo(Page, Parent);
  RunUserSteps([&](TXUser& User) {
    // A wait that fails ends the steps here, since every later click needs the form on the screen.
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Position")); }));
    if (!User.WaitFor([&] { return Page->CBCustPos->Showing(); }, "the Position tab"))
      return;
    // Eight pixels from the left edge, at half height, aims at the button's mark and not at the
    // middle of a wide control.
    User.Click(User.OnMain([&] { return LegendScreenPoint(Page->CBCustPos, 8, Page->CBCustPos->Height() / 2); }));
    // Waits for the edit as well as the legend, because the next click has to land in an enabled
    // "Left:".
    if (!User.WaitFor([&] { return Legend->CustomPosition() && Page->ECustLeft->Enabled(); }, "a custom place"))
      return;
    // Read before the key is pressed, so the check holds wherever the layout put the legend: from
    // 40, one step must give 45.
    const int32_t Shown = User.OnMain([&] { return Page->UDLeft->Position(); });
    // The click puts the focus in the edit, which is where the Up key must arrive.
    User.Click(User.OnMain([&] { return LegendControlMiddle(Page->ECustLeft); }));
    User.Key(QStringLiteral("Up"));
    // A miss is recorded without leaving, as the Items steps below do not depend on the legend's
    // place.
    EXPECT_TRUE(User.WaitFor([&] { return Legend->GetLeft() == Shown + 5; }, "the left moved by one step of 5"));
    // With a custom place the legend no longer resizes the chart, and the page must not offer that
    // choice.
    User.OnMain([&] {
      EXPECT_FALSE(Legend->ResizeChart());
      EXPECT_FALSE(Page->CBResizeChart->Enabled());
    });

    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Items")); }));
    if (!User.WaitFor([&] { return Page->LBItems->Showing() && Page->LBItems->Count() == 3; }, "the item list"))
      return;
    // A point near the top of the list picks the first row, "Buoy", so one Down leads to
    // "Mooring".
    User.Click(User.OnMain([&] { return LegendScreenPoint(Page->LBItems, 20, 8); }));
    User.Key(QStringLiteral("Down"));
    // Waiting for the text here makes sure the first Down has taken effect before the second is
    // sent.
    EXPECT_TRUE(
        User.WaitFor([&] { return Page->EItemText->Text() == QStringLiteral("Mooring"); }, "the second item's text"));
    User.Key(QStringLiteral("Down"));
    EXPECT_TRUE(
        User.WaitFor([&] { return Page->EItemText->Text() == QStringLiteral("Glider"); }, "the third item's text"));
    // After two Downs from index 0 the index is 2, whose top was set to 10 + 20 * 2 = 50.
    User.OnMain([&] {
      EXPECT_EQ(Page->LBItems->ItemIndex(), 2);
      EXPECT_EQ(Page->UDItemTop->Position(), 50);
      EXPECT_TRUE(Page->SBDeleteItem->Enabled());
    });
  });
}

} // namespace
