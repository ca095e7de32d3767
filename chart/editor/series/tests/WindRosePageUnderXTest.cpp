// The wind rose page on a real display: the nulls combo opens where its
// arrow is drawn, whatever else the page adds beside it.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/PolarFamilyEditors.h"
#include "chart/series/special/RoseSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

TEST(WindRosePageUnderX, TheNullsComboOpensByItsArrow)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Rose = new TWindRoseSeries(&Chart);
  Chart.AddSeries(Rose);
  Rose->FillSampleValues(6);
  const bool Mirrored = Rose->MirrorAngles();
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Wind rose"));
  Host.Form()->SetBounds(100, 100, 520, 340);
  auto* E = new TWindRoseEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Rose);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && E->CBNulls->Showing(); },
                      "the nulls combo on the screen"))
      return;
    // The arrow: the combo's last few pixels on the right, half-way down.
    User.Click(User.OnMain([&] {
      return ToQPoint(E->CBNulls->ClientToScreen(TPoint{E->CBNulls->Width() - 5, E->CBNulls->Height() / 2}));
    }));
    User.WaitFor([&] { return E->CBNulls->DroppedDown(); }, "the nulls list dropped down");
    User.Key(QStringLiteral("Escape"));
  });
  EXPECT_EQ(Rose->MirrorAngles(), Mirrored);
}
