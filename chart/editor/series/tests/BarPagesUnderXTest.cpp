// The number edits of the bar and stacking pages on a real display: the
// arrow keys step by the up-down's increment, a number typed beyond the
// range arrives as its end, letters typed after an origin keep it.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "platform/ComCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

namespace {

QPoint Mid(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

// The bar page and, in a window of its own beside it, the bar's stacking
// page, both on Bar.
struct TBarAndStackWindows {
  explicit TBarAndStackWindows(TBarSeries* Bar)
  {
    Host.Form()->SetCaption(QStringLiteral("Bar"));
    Host.Form()->SetBounds(100, 100, 560, 420);
    E = new TBarSeriesEditor(Host.Form());
    E->FIncludeStackEditor = false;
    AddFormTo(E, Host.AddClientPage(), Bar);
    Host2.Form()->SetCaption(QStringLiteral("Stack"));
    Host2.Form()->SetBounds(700, 100, 560, 420);
    S = new TStackBarSeriesEditor(Host2.Form());
    AddFormTo(S, Host2.AddClientPage(), Bar);
  }
  TEditorHost Host;
  TEditorHost Host2;
  TBarSeriesEditor* E;
  TStackBarSeriesEditor* S;
};

TEST(BarPagesUnderX, KeysInTheNumberEdits)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TBarSeries* Bar = Chart.Bar;
  Bar->SetBarWidthPercent(50);
  Bar->SetStackGroup(3);
  Bar->SetMultiBar(mbStacked);
  Bar->SetYOrigin(2);
  Bar->SetUseYOrigin(true);
  TBarAndStackWindows Windows(Bar);
  TEditorHost& Host = Windows.Host;
  TBarSeriesEditor* E = Windows.E;
  TStackBarSeriesEditor* S = Windows.S;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "bar page"))
      return;
    User.OnMain([&] { E->PageControl1->ClickTab(E->TabSize->TabIndex()); });
    if (!User.WaitFor([&] { return E->SEBarwidth->Showing(); }, "width edit"))
      return;
    User.Click(User.OnMain([&] { return Mid(E->SEBarwidth); }));
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Bar->BarWidthPercent() == 55; }, "Up steps by 5");
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Bar->BarWidthPercent() == 45; }, "Down steps by 5");
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("250"));
    User.WaitFor([&] { return Bar->BarWidthPercent() == 100; }, "typed beyond: 100");
    User.OnMain([&] { EXPECT_EQ(Bar->BarWidthPercent(), 100); });
    // The stacking page: origin typed letters keep the origin; group keys.
    User.Click(User.OnMain([&] { return Mid(S->EYOrigin); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("7.5"));
    User.WaitFor([&] { return Bar->YOrigin() == 7.5; }, "origin 7.5");
    User.Type(QStringLiteral("x"));
    User.WaitFor([&] { return S->EYOrigin->Text() == QStringLiteral("7.5x"); }, "the letter typed");
    User.OnMain([&] { EXPECT_EQ(Bar->YOrigin(), 7.5); });
    User.Click(User.OnMain([&] { return Mid(S->EGroup); }));
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Bar->StackGroup() == 4; }, "group Up");
    User.OnMain([&] { EXPECT_EQ(Bar->StackGroup(), 4); });
  });
}

// A click on a miniature of the bar style gallery and of the stacking
// gallery chooses what it shows: the combo above it moves to its name and
// the bar takes it, as choosing the name would do.
TEST(BarPagesUnderX, AClickOnAGalleryChartChoosesItsStyleAndItsStacking)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TBarSeries* Bar = Chart.Bar;
  Bar->SetBarStyle(bsRectangle);
  Bar->SetMultiBar(mbSide);
  TBarAndStackWindows Windows(Bar);
  TEditorHost& Host = Windows.Host;
  TEditorHost& Host2 = Windows.Host2;
  TBarSeriesEditor* E = Windows.E;
  TStackBarSeriesEditor* S = Windows.S;
  const auto MidOf = [](TChartGalleryPanel* G, int32_t Index) {
    const TGalleryChart* C = G->Chart(Index);
    return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "bar page"))
      return;
    User.OnMain([&] { E->PageControl1->ClickTab(E->TabStyle->TabIndex()); });
    if (!User.WaitFor([&] { return E->BarGallery->ChartCount() > bsCone && E->BarGallery->Chart(bsCone)->Showing(); },
                      "the style gallery"))
      return;
    User.OnMain([&] { E->BarGallery->ScrollInView(E->BarGallery->Chart(bsCone)); });
    User.Click(User.OnMain([&] { return MidOf(E->BarGallery, bsCone); }));
    User.WaitFor([&] { return Bar->BarStyle() == bsCone; }, "the cone chosen");
    User.OnMain([&] {
      EXPECT_EQ(Bar->BarStyle(), bsCone);
      EXPECT_EQ(E->CBBarStyle->CurrentItem(), QStringLiteral("Cone"));
      EXPECT_EQ(E->BarGallery->SelectedChart(), E->BarGallery->Chart(bsCone));
    });
    if (!User.WaitFor([&] { return XFramed(Host2.Form()->WidgetOrNull()) && S->MultiBarGallery->ChartCount() == 6; },
                      "the stacking gallery"))
      return;
    User.Click(User.OnMain([&] { return MidOf(S->MultiBarGallery, mbStacked); }));
    User.WaitFor([&] { return Bar->MultiBar() == mbStacked; }, "stacked chosen");
    User.OnMain([&] {
      EXPECT_EQ(Bar->MultiBar(), mbStacked);
      EXPECT_EQ(S->CBMultiBar->CurrentItem(), QStringLiteral("Stacked"));
      EXPECT_TRUE(S->EGroup->Enabled());
    });
  });
}

} // namespace
