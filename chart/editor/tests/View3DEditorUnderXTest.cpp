// The 3D page on a real display: a click on the "Views" tab builds the
// preset views, and a click on "Top" turns the chart to it.
#include "EditorTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/View3DEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

namespace {

TEST(View3DEditorUnderX, AClickOnAPresetViewTurnsTheChart)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  Chart.SetView3D(true);
  Chart.View3DOptions()->SetOrthogonal(false);
  Chart.View3DOptions()->SetRotation(330);
  Chart.View3DOptions()->SetElevation(340);
  TEditorHost Host;
  // Tall enough for the three rows of square views.
  Host.Form()->SetBounds(100, 100, 460, 600);
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TFormZuz3D(Parent);
  AddFormTo(Page, Parent, &Chart);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Views")); }));
    if (!User.WaitFor([&] { return Page->Views->ChartCount() == 9 && Page->Views->Chart(7)->Showing(); },
                      "the preset views"))
      return;
    User.OnMain([&] { EXPECT_EQ(Page->Views->SelectedChart(), Page->Views->Chart(0)); });
    User.Click(User.OnMain([&] {
      const TGalleryChart* Top = Page->Views->Chart(7);
      return ToQPoint(Top->ClientToScreen(TPoint{Top->Width() / 2, Top->Height() / 2}));
    }));
    EXPECT_TRUE(User.WaitFor(
        [&] { return Chart.View3DOptions()->Rotation() == 0 && Chart.View3DOptions()->Elevation() == 270; },
        "the chart seen from the top"));
    User.OnMain([&] {
      EXPECT_TRUE(Chart.View3D());
      EXPECT_EQ(Page->Views->SelectedChart(), Page->Views->Chart(7));
    });
  });
}

} // namespace
