// The chart editor's series page on a real display, driven as a user
// drives it: the tabs clicked, the depth typed and set back to "Auto", a
// data source kind chosen from the drop-down with the keys, sample values
// counted and applied, and the colour swatch clicked.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

namespace {

// Halves the control's own size and converts that point to screen coordinates, which is what the
// simulated mouse needs. It reads the control, so the tests call it inside OnMain and only pass
// the resulting point to Click.
QPoint SeriesPageMid(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

// Each user action is followed by a wait for its effect, because the page reacts to real events
// some time after the click or key. A wait whose failure would leave the following clicks without
// a target ends the steps early.
TEST(SeriesPageUnderX, TabsDepthDataSourceAndColourByTheUser)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  TLineSeries* Line = Chart.Line;
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Series page under X"));
  Host.Form()->SetBounds(100, 100, 560, 480);
  auto* Page = new TFormZuzSeries(Host.Form());
  // The line series goes in first, so choosing entry 0 below selects it; the later checks of
  // depth, count and colour all read Line.
  Page->CBSeries->AddObject(Line->Name(), Line);
  Page->CBSeries->AddObject(Chart.Bar->Name(), Chart.Bar);
  AddFormTo(Page, Host.AddClientPage(), nullptr);
  Page->SetAlign(alClient);
  ChooseItem(Page->CBSeries, 0);
  // Has to exist before the swatch is clicked and outlive the steps, since its count of calls is
  // read at the end.
  const TColorDialogAnswer Colour(0x00FF8000);
  RunUserSteps([&](TXUser& User) {
    // The clicks aim at screen points, so the window has to be up and framed before the first
    // point is computed.
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the series page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageSeries, QStringLiteral("General")); }));
    if (!User.WaitFor([&] { return Page->EDepth->Showing(); }, "the General tab open"))
      return;
    // Checked before any typing, so the unchecked box seen afterwards must come from the typed
    // depth.
    User.OnMain([&] { EXPECT_TRUE(Page->CBDepth->Checked()); });
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->EDepth); }));
    // Selects the old text so that the typed digits replace it instead of joining it.
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("30"));
    User.WaitFor([&] { return Line->Depth() == 30 && !Page->CBDepth->Checked(); }, "depth 30, Auto unchecked");
    // Typing has unchecked the box, so a single click checks it again and the depth goes from 30
    // back to -1.
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->CBDepth); }));
    User.WaitFor([&] { return Line->Depth() == -1; }, "Auto: depth -1");

    User.Click(User.OnMain([&] { return TabPoint(Page->PageSeries, QStringLiteral("Data Source")); }));
    if (!User.WaitFor([&] { return Page->CBDataSourcestyle->Showing(); }, "the Data Source tab open"))
      return;
    // Points typed in (the series was filled by hand): "Manual", the grid.
    User.OnMain([&] {
      EXPECT_EQ(Page->CBDataSourcestyle->ItemIndex(), 0);
      EXPECT_TRUE(Page->ChartGrid1->Visible());
    });
    // The click gives the list the keys; Down then moves from entry 0 to entry 1 and Return takes
    // it.
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->CBDataSourcestyle); }));
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Return"));
    if (!User.WaitFor([&] { return Page->ESamples->Showing(); }, "\"Random\" chosen: the sample count"))
      return;
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->ESamples); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("12"));
    // The click on Apply must wait until the button is enabled, as a disabled one would ignore it.
    User.WaitFor([&] { return Page->BApplyRandom->Enabled() && !Page->CBSamplesDefault->Checked(); },
                 "a count of its own: Apply offered, Default unchecked");
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->BApplyRandom); }));
    User.WaitFor([&] { return Line->Count() == 12; }, "twelve sample values");

    User.Click(User.OnMain([&] { return SeriesPageMid(Page->PaintBox1); }));
    User.WaitFor([&] { return Line->SeriesColor() == 0x00FF8000; }, "the colour chosen on the swatch");
    User.OnMain([&] { EXPECT_EQ(Colour.Calls, 1); });
  });
}

// The marks' children list driven by the keys: each entry chosen shows its
// own style and visibility, and the controls then write that entry; the
// tail's "Automatic" box clicked frees the edge and align lists.
TEST(SeriesPageUnderX, TheMarksChildrenListFollowsTheKeys)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  TSeriesMarks* Marks = Chart.Bar->Marks();
  // The marks and their two children get three different styles, so the style group on the page
  // shows which entry it was loaded from.
  Marks->SetStyle(smsValue);
  for (TSeriesMarksStyle Style : {smsPointIndex, smsXY})
    dynamic_cast<TSeriesMarkShape*>(Marks->Children()->Add()->Shape())->SetStyle(Style);
  // Starts automatic, so that the single click on the Tail tab turns it off.
  Marks->Tail()->SetAutoAlign(true);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Marks page under X"));
  Host.Form()->SetBounds(100, 100, 560, 480);
  auto* Page = new TFormZuzSeries(Host.Form());
  Page->CBSeries->AddObject(Chart.Bar->Name(), Chart.Bar);
  AddFormTo(Page, Host.AddClientPage(), nullptr);
  Page->SetAlign(alClient);
  ChooseItem(Page->CBSeries, 0);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the series page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageSeries, QStringLiteral("Marks")); }));
    if (!User.WaitFor([&] { return Page->PageControlMarks->Showing(); }, "the Marks tab open"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageControlMarks, QStringLiteral("Text")); }));
    // The list holds one row more than there are children: row 0 is the default, and row N is
    // child N - 1.
    if (!User.WaitFor([&] { return Page->LBChildren->Showing() && Page->LBChildren->Items()->Count() == 3; },
                      "the list: Default and two children"))
      return;
    // Aims at the first row itself, 10 pixels in from its left and halfway down, because the
    // middle of the list could fall on another row. The Down keys then count from row 0.
    User.Click(User.OnMain([&] {
      const TRect R = Page->LBChildren->ItemRect(0);
      return ToQPoint(Page->LBChildren->ClientToScreen(TPoint{R.Left + 10, (R.Top + R.Bottom) / 2}));
    }));
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Page->LBChildren->ItemIndex() == 1 && Page->BDelete->Enabled(); },
                 "Item 0 chosen by the key: delete offered");
    User.OnMain([&] {
      // The style group's index is compared directly with the enum value, so its entries must stay
      // in the order of TSeriesMarksStyle.
      EXPECT_EQ(Page->RGMarkStyle->ItemIndex(), smsPointIndex);
      EXPECT_TRUE(Page->CBMarkChildVisible->Enabled());
      EXPECT_TRUE(Page->CBMarkChildVisible->Checked());
    });
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Page->LBChildren->ItemIndex() == 2; }, "Item 1 chosen by the key");
    User.OnMain([&] { EXPECT_EQ(Page->RGMarkStyle->ItemIndex(), smsXY); });
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->CBMarkChildVisible); }));
    // Row 2 is selected, so the box must write child 1.
    User.WaitFor([&] { return !Marks->Children()->Get(1)->Shape()->Visible(); }, "the second child hidden");
    User.OnMain([&] {
      // The first child and the marks' own style must be untouched, which shows that the click
      // wrote the selected entry alone.
      EXPECT_TRUE(Marks->Children()->Get(0)->Shape()->Visible());
      EXPECT_EQ(Marks->Style(), smsValue);
    });

    User.Click(User.OnMain([&] { return TabPoint(Page->PageControlMarks, QStringLiteral("Tail")); }));
    if (!User.WaitFor([&] { return Page->CBAlign->Showing(); }, "the Tail tab open"))
      return;
    // While the tail aligns itself the edge list is disabled; this is the state the next click has
    // to change.
    User.OnMain([&] { EXPECT_FALSE(Page->CBTailEdge->Enabled()); });
    User.Click(User.OnMain([&] { return SeriesPageMid(Page->CBAlign); }));
    User.WaitFor([&] { return !Marks->Tail()->AutoAlign() && Page->CBTailEdge->Enabled(); },
                 "Automatic unchecked: the edge list offered");
    User.OnMain([&] { EXPECT_TRUE(Page->CBTailAlign->Enabled()); });
  });
}

} // namespace
