// The circular gauge's page on a real display: the rotation up-down wraps
// at its ends, the range list follows the keyboard, the range values step
// to their end and take a typed negative number, and hand 0's typed value
// moves the gauge. On each gauge page a caption's accelerator leads into
// its control.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/series/CircularGaugeEditor.h"
#include "chart/editor/series/GaugeSeriesEditor.h"
#include "chart/editor/series/LinearGaugeEditor.h"
#include "chart/editor/series/NumericGaugeEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/GaugeSeries.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "platform/Buttons.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works out the control's centre in its own client coordinates and maps it to the screen, where
// the pointer is moved. The result holds only for the control's current place and size, so every
// caller asks for it, inside OnMain, right before the click.
QPoint GaugeControlMiddle(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
}

TEST(GaugePagesUnderX, KeysInTheCircularPage)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  auto* G = new TCircularGauge(&Chart);
  Chart.AddSeries(G);
  // Tops the list up to three ranges however many the gauge starts with, so that index 2 exists
  // for the steps below.
  while (G->Ranges()->Count() < 3)
    G->Ranges()->Add(0, 0, clRed);
  // One below the 32000 where the up-down stops: the first Up reaches the end and the second has
  // nowhere to go.
  G->Ranges()->Get(2)->SetStartValue(31999);
  // One step short of 360, so a single Up reaches the end and the next one has to wrap.
  G->SetRotAngle(359);
  // Hand 0 is read at the end of the steps, so without a hand the test stops here.
  ASSERT_GT(G->Hands()->Count(), 0);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Dial"));
  Host.Form()->SetBounds(100, 100, 600, 440);
  auto* E = new TCircularGaugeEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), G);
  RunUserSteps([&](TXUser& User) {
    // Clicks are aimed at screen positions, so nothing is sent before the page is up. The return
    // leaves only this lambda.
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    // Rotation: 0..360, wrapping.
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->Edit4); }));
    User.Key(QStringLiteral("Up"));
    // 360 and 0 are the same direction but separate values here: the sequence is 359, 360, 0, 360.
    // Waiting after each key lets every stage be seen before the next key changes it.
    User.WaitFor([&] { return G->RotationAngle() == 360; }, "Up to the end");
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return G->RotationAngle() == 0; }, "Up past the end wraps to the start");
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return G->RotationAngle() == 360; }, "Down past the start wraps to the end");
    User.OnMain([&] { EXPECT_EQ(G->RotationAngle(), 360); });

    // Ranges: the last one chosen with the keyboard can be deleted and is
    // the one the value edits write.
    User.OnMain([&] { E->PageControl1->ClickTab(E->TabRanges->TabIndex()); });
    // The list's middle is a usable click target only once its tab is in front.
    if (!User.WaitFor([&] { return E->LBRanges->Showing(); }, "the ranges tab"))
      return;
    // The click is there to give the list the keyboard; whichever row it hits, End moves on to the
    // last one.
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->LBRanges); }));
    User.Key(QStringLiteral("End"));
    User.WaitFor([&] { return E->LBRanges->ItemIndex() == 2; }, "End chooses the last range");
    User.OnMain([&] {
      EXPECT_TRUE(E->BDeleteRange->Enabled());
      // Only range 2 was given 31999, so this text shows that the edit was loaded from the chosen
      // range.
      EXPECT_EQ(E->EStartRange->Text(), QStringLiteral("31999"));
    });
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->EStartRange); }));
    User.Key(QStringLiteral("Up"));
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return E->EStartRange->Text() == QStringLiteral("32000"); }, "Up stops at the end");
    User.OnMain([&] { EXPECT_EQ(G->Ranges()->Get(2)->StartValue(), 32000); });
    // Selects the old text so that what is typed replaces 32000 instead of being inserted into it.
    User.Key(QStringLiteral("ctrl+a"));
    User.Key(QStringLiteral("minus"));
    User.Type(QStringLiteral("40"));
    // The value may pass through -4 while the digits arrive, so the wait is for the complete
    // number.
    User.WaitFor([&] { return G->Ranges()->Get(2)->StartValue() == -40; }, "a typed negative start");
    User.OnMain([&] {
      EXPECT_EQ(G->Ranges()->Get(2)->StartValue(), -40);
      // The first range keeps its start of 0, which shows that the typing reached the chosen range
      // alone.
      EXPECT_EQ(G->Ranges()->Get(0)->StartValue(), 0);
    });

    // Hand 0's value is the gauge's value.
    User.OnMain([&] {
      // The hand tab sits in a page control inside the options tab, so both levels have to be
      // switched before the value edit can show.
      E->PageControl1->ClickTab(E->TabOptions->TabIndex());
      E->PageOptions->ClickTab(E->TabHand->TabIndex());
    });
    if (!User.WaitFor([&] { return E->EHandValue->Showing(); }, "the hands tab"))
      return;
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->EHandValue); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("12.5"));
    // 12.5 has an exact binary form, so comparing with == is sound here.
    User.WaitFor([&] { return G->Value() == 12.5; }, "hand 0's typed value");
    User.OnMain([&] {
      EXPECT_EQ(G->Hands()->Get(0)->Value(), 12.5);
      EXPECT_EQ(G->Value(), 12.5);
    });
  });
}

// The classic gauge's bounds on a real display: once the minimum is 10,
// the maximum's arrow keys stop at 10, and the minimum's stop at the
// maximum.
TEST(GaugePagesUnderX, ClassicGaugeBoundsStopAtEachOther)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  auto* G = new TGaugeSeries(&Chart);
  Chart.AddSeries(G);
  G->SetMin(0);
  // With the minimum later typed as 10, this leaves a gap of one, so a single arrow key carries
  // either bound onto the other.
  G->SetMax(11);
  G->SetValue(5);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Meter"));
  Host.Form()->SetBounds(100, 100, 600, 400);
  auto* E = new TGaugeSeriesEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), G);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->Edit9); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("10"));
    User.WaitFor([&] { return G->Minimum() == 10; }, "the typed minimum");
    // The typed minimum has to become the lower limit of the maximum's up-down, which is what
    // stops the Down keys below.
    User.OnMain([&] { EXPECT_EQ(E->UDMax->Min(), 10); });

    // Maximum 11: Down twice, then Up; 11 again only when the second Down
    // stayed at 10.
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->Edit10); }));
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return G->Maximum() == 10; }, "the maximum down to the minimum");
    // A key that is held at the limit changes nothing that could be waited for, so Up follows at
    // once. Held, the maximum runs 11, 10, 10, 11; not held, it would run 11, 10, 9, 10 and never
    // return to 11.
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return G->Maximum() == 11; }, "the maximum back up from the minimum");
    User.OnMain([&] {
      EXPECT_EQ(G->Maximum(), 11);
      // The minimum's upper limit has to have followed the maximum back to 11, or the next Up
      // could not reach it.
      EXPECT_EQ(E->UDMin->Max(), 11);
    });

    // Minimum 10: Up twice, then Down; 10 again only when the second Up
    // stayed at the maximum.
    User.Click(User.OnMain([&] { return GaugeControlMiddle(E->Edit9); }));
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return G->Minimum() == 11; }, "the minimum up to the maximum");
    // The same proof from the other side: held, the minimum runs 10, 11, 11, 10; not held, it
    // would run 10, 11, 12, 11.
    User.Key(QStringLiteral("Up"));
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return G->Minimum() == 10; }, "the minimum back down from the maximum");
    User.OnMain([&] {
      EXPECT_EQ(G->Minimum(), 10);
      // The maximum is still 11, so pressing the minimum against it did not push it along.
      EXPECT_EQ(G->Maximum(), 11);
    });
  });
}

// Alt and a caption's underlined letter, pressed on a gauge page, put the
// keyboard into the control the caption names, on the tab that holds it.
TEST(GaugePagesUnderX, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  // One case of the table. It holds functions instead of objects so that each pass builds its own
  // gauge and page. Control casts the page back to its concrete class unchecked, so Page and
  // Control in a row must name the same editor class.
  struct TRow {
    const char* Name;
    std::function<TChartSeries*(TEditorChart& Chart)> Gauge;
    std::function<TForm*(TComponent* Owner)> Page;
    std::function<TWinControl*(TForm* Page)> Control;
    const char* Keys;
  };
  // The clock row opens the same editor class as the circular row but aims at a different control.
  const TRow Rows[] = {
      {"numeric palette", [](TEditorChart& C) -> TChartSeries* { return new TNumericGauge(&C); },
       [](TComponent* O) -> TForm* { return new TNumericGaugeEditor(O); },
       [](TForm* P) -> TWinControl* { return static_cast<TNumericGaugeEditor*>(P)->CBPalette; }, "alt+p"},
      {"linear scale maximum", [](TEditorChart& C) -> TChartSeries* { return new TLinearGauge(&C); },
       [](TComponent* O) -> TForm* { return new TLinearGaugeEditor(O); },
       [](TForm* P) -> TWinControl* { return static_cast<TLinearGaugeEditor*>(P)->EMax; }, "alt+a"},
      {"circular hand value", [](TEditorChart& C) -> TChartSeries* { return new TCircularGauge(&C); },
       [](TComponent* O) -> TForm* { return new TCircularGaugeEditor(O); },
       [](TForm* P) -> TWinControl* { return static_cast<TCircularGaugeEditor*>(P)->EHandValue; }, "alt+v"},
      {"clock style", [](TEditorChart& C) -> TChartSeries* { return new TClockGauge(&C); },
       [](TComponent* O) -> TForm* { return new TCircularGaugeEditor(O); },
       [](TForm* P) -> TWinControl* { return static_cast<TCircularGaugeEditor*>(P)->ComboClock; }, "alt+s"},
      {"classic rotation", [](TEditorChart& C) -> TChartSeries* { return new TGaugeSeries(&C); },
       [](TComponent* O) -> TForm* { return new TGaugeSeriesEditor(O); },
       [](TForm* P) -> TWinControl* { return static_cast<TGaugeSeriesEditor*>(P)->TBRot; }, "alt+r"},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    // Chart is declared before Host, so at the end of each pass the host is destroyed first, while
    // the chart its page edits still exists.
    TEditorChart Chart;
    TChartSeries* G = Row.Gauge(Chart);
    Chart.AddSeries(G);
    TEditorHost Host;
    Host.Form()->SetCaption(QStringLiteral("Gauge"));
    Host.Form()->SetBounds(100, 100, 600, 440);
    TForm* Page = Row.Page(Host.Form());
    AddFormTo(Page, Host.AddClientPage(), G);
    TWinControl* Target = Row.Control(Page);
    // The steps capture this pass's locals by reference, so they must be finished before the pass
    // ends.
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
        return;
      User.KeysIntoControlOnPage(Page, Target, QString::fromLatin1(Row.Keys));
    });
  }
}

} // namespace
