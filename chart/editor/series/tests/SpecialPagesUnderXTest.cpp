// The error page on a real display: an error bar series, its page shown
// twice, offers the three vertical styles, and a click on one sets it.
// The pages of the histogram, pyramid, funnel, volume pipe, tag cloud,
// ternary, double bar and box plot series: each caption's accelerator
// leads into its control.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/doublebar/DoubleHorizBarSeries.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/DoubleHorizBarEditor.h"
#include "chart/editor/series/HistogramPyramidEditors.h"
#include "chart/editor/series/PipeFunnelEditors.h"
#include "chart/editor/series/SpecialSeriesEditors.h"
#include "chart/editor/series/TagCloudEditor.h"
#include "chart/editor/series/TernarySeriesEditor.h"
#include "chart/series/functions/HistogramSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "chart/series/special/VolumePipeSeries.h"
#include "platform/PageControl.h"
#include "platform/ExtCtrls.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The series starts at essTop and the clicks go to Bottom, Top and Bottom, then Top, so each click
// has to change the style; clicking Top first would pass even if the click did nothing.
TEST(SpecialPagesUnderX, ErrorBarStylesClickedAfterTwoShows)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto* S = new TErrorBarSeries(&Chart);
  Chart.AddSeries(S);
  S->AddSampleValues(5);
  S->SetErrorStyle(essTop);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Errors"));
  Host.Form()->SetBounds(100, 100, 480, 340);
  // The host's form is the owner of the page, while AddFormTo puts it on a client page of the host
  // and binds it to the series.
  auto* E = new TErrorSeriesEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), S);
  RunUserSteps([&](TXUser& User) {
    // Without a page on the screen there is nowhere to click, so the steps end here. The lambda
    // asks for the widget anew at each call, because the form may not have one yet.
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.OnMain([&] {
      // Hiding and showing runs the page's show code a second time. A page that appended its three
      // captions at each show would have six items now.
      E->Hide();
      E->Show();
      // A failed ASSERT returns only from this lambda, so the clicks below still run.
      ASSERT_EQ(E->RGStyle->Items()->Count(), 3);
    });
    struct TCase {
      const char* Caption;
      TErrorSeriesStyle Style;
    };
    // Captions are spelled with their ampersands, the marks of the underlined letters, because
    // RadioItemPoint is given this text to find the item.
    const TCase Cases[] = {{"&Bottom", essBottom}, {"T&op and Bottom", essTopBottom}, {"&Top", essTop}};
    for (const TCase& C : Cases) {
      // The point is worked out inside OnMain, where the control may be read, and returned; the
      // click itself is sent from the steps.
      User.Click(User.OnMain([&] { return RadioItemPoint(E->RGStyle, QString::fromLatin1(C.Caption)); }));
      // The result is not tested, so the loop reaches the checks below whether or not the style
      // arrived, and they name the caption that failed.
      User.WaitFor([&] { return S->ErrorStyle() == C.Style; }, C.Caption);
      User.OnMain([&] {
        EXPECT_EQ(S->ErrorStyle(), C.Style) << C.Caption;
        // Items stand in the order of the enum from essTop on: essTop itself gives item 0, and
        // another style gives its distance from essTop. A style inserted between the three would
        // break this.
        EXPECT_EQ(E->RGStyle->ItemIndex(), C.Style - essTop) << C.Caption;
      });
    }
  });
}

// Alt and a caption's underlined letter, pressed on the page, put the
// keyboard into the control the caption names.
TEST(SpecialPagesUnderX, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  // Makes the series on the chart and its page, embedded in the host.
  using TOpen = std::function<TForm*(TEditorChart & Chart, TEditorHost & Host)>;
  // The series joins the chart and gets its sample points before the page is bound to it, so the
  // page opens on a filled series. Page is declared auto so that one helper serves each editor
  // class; the callers' return type turns the result into a TForm*.
  const auto Open = [](auto* Page, TChartSeries* S, TEditorChart& C, TEditorHost& H) {
    C.AddSeries(S);
    S->FillSampleValues(5);
    AddFormTo(Page, H.AddClientPage(), S);
    return Page;
  };
  // With its origin in use, so that the origin edit is enabled.
  const TOpen Histogram = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    // The chart is passed as the owner of the series here, and Open then adds it to the chart's
    // list.
    auto* S = new THistogramSeries(&C);
    S->SetUseYOrigin(true);
    return Open(new THistogramSeriesEditor(H.Form()), S, C, H);
  };
  const TOpen Pyramid = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TPyramidSeriesEditor(H.Form()), new TPyramidSeries(&C), C, H);
  };
  const TOpen Funnel = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TFunnelSeriesEditor(H.Form()), new TFunnelSeries(&C), C, H);
  };
  const TOpen Pipe = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TVolumePipeSeriesEditor(H.Form()), new TVolumePipeSeries(&C), C, H);
  };
  const TOpen TagCloud = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TTagCloudEditor(H.Form()), new TTagCloudSeries(&C), C, H);
  };
  const TOpen Ternary = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TTernarySeriesEditor(H.Form()), new TTernarySeries(&C), C, H);
  };
  const TOpen DoubleBar = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TDoubleHorizBarEditor(H.Form()), new TDoubleHorizBarSeries(&C), C, H);
  };
  const TOpen Box = [Open](TEditorChart& C, TEditorHost& H) -> TForm* {
    return Open(new TBoxSeriesEditor(H.Form()), new TBoxSeries(&C), C, H);
  };
  // A row builds its page with Open, picks a control from that page with Control, and sends Keys
  // to it. Several rows share one opener, yet each run makes a new series and page.
  struct TRow {
    const char* Name;
    TOpen Open;
    // The control exists only once the page does, hence a function and not a pointer. Its
    // static_cast is unchecked, so the class named in it must be the one that the row's opener
    // creates.
    std::function<TWinControl*(TForm* Page)> Control;
    // A letter has to be unique only within its page: alt+t serves the histogram, pyramid, tag
    // cloud and ternary pages, but no two rows of one page share a letter.
    const char* Keys;
  };
  const TRow Rows[] = {
      {"histogram transparency", Histogram,
       [](TForm* P) -> TWinControl* { return static_cast<THistogramSeriesEditor*>(P)->Edit1; }, "alt+t"},
      {"histogram origin", Histogram,
       [](TForm* P) -> TWinControl* { return static_cast<THistogramSeriesEditor*>(P)->EOrigin; }, "alt+o"},
      {"pyramid size", Pyramid, [](TForm* P) -> TWinControl* { return static_cast<TPyramidSeriesEditor*>(P)->Edit1; },
       "alt+s"},
      {"pyramid transparency", Pyramid,
       [](TForm* P) -> TWinControl* { return static_cast<TPyramidSeriesEditor*>(P)->TBTransp; }, "alt+t"},
      {"funnel difference limit", Funnel,
       [](TForm* P) -> TWinControl* { return static_cast<TFunnelSeriesEditor*>(P)->Edit1; }, "alt+d"},
      {"volume pipe cone percent", Pipe,
       [](TForm* P) -> TWinControl* { return static_cast<TVolumePipeSeriesEditor*>(P)->Edit2; }, "alt+c"},
      {"volume pipe gradient direction", Pipe,
       [](TForm* P) -> TWinControl* { return static_cast<TVolumePipeSeriesEditor*>(P)->CBDirection; }, "alt+d"},
      {"volume pipe transparency", Pipe,
       [](TForm* P) -> TWinControl* { return static_cast<TVolumePipeSeriesEditor*>(P)->TBTransp; }, "alt+n"},
      {"tag cloud filter", TagCloud, [](TForm* P) -> TWinControl* { return static_cast<TTagCloudEditor*>(P)->EFilter; },
       "alt+f"},
      {"tag cloud separation", TagCloud,
       [](TForm* P) -> TWinControl* { return static_cast<TTagCloudEditor*>(P)->ESep; }, "alt+s"},
      {"tag cloud transparency", TagCloud,
       [](TForm* P) -> TWinControl* { return static_cast<TTagCloudEditor*>(P)->TBTransp; }, "alt+t"},
      {"ternary style", Ternary,
       [](TForm* P) -> TWinControl* { return static_cast<TTernarySeriesEditor*>(P)->ComboTStyle; }, "alt+t"},
      {"ternary legend style", Ternary,
       [](TForm* P) -> TWinControl* { return static_cast<TTernarySeriesEditor*>(P)->ComboTLStyle; }, "alt+l"},
      {"ternary axis increment", Ternary,
       [](TForm* P) -> TWinControl* { return static_cast<TTernarySeriesEditor*>(P)->CBAxisIncr; }, "alt+i"},
      {"ternary vertex title B", Ternary,
       [](TForm* P) -> TWinControl* { return static_cast<TTernarySeriesEditor*>(P)->EditVertTitleB; }, "alt+b"},
      {"double bar split", DoubleBar,
       [](TForm* P) -> TWinControl* { return static_cast<TDoubleHorizBarEditor*>(P)->TBSplit; }, "alt+s"},
      {"double bar left title", DoubleBar,
       [](TForm* P) -> TWinControl* { return static_cast<TDoubleHorizBarEditor*>(P)->ELeft; }, "alt+l"},
      {"double bar right title", DoubleBar,
       [](TForm* P) -> TWinControl* { return static_cast<TDoubleHorizBarEditor*>(P)->ERight; }, "alt+r"},
      {"double bar horizontal axis", DoubleBar,
       [](TForm* P) -> TWinControl* { return static_cast<TDoubleHorizBarEditor*>(P)->CBHorizAxis; }, "alt+a"},
      {"box plot whisker length", Box,
       [](TForm* P) -> TWinControl* { return static_cast<TBoxSeriesEditor*>(P)->ELength; }, "alt+l"},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    // Chart and host are new for each row, so focus or open pages of one row cannot affect the
    // next. The chart is declared first and therefore destroyed last, after the host.
    TEditorChart C;
    TEditorHost Host;
    Host.Form()->SetBounds(100, 100, 480, 340);
    TForm* Page = Row.Open(C, Host);
    // Must follow Open, since the target is a member of the page just made.
    TWinControl* Target = Row.Control(Page);
    RunUserSteps([&](TXUser& User) {
      // Leaving here ends the steps of this row only; the loop goes on with the next one.
      if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
        return;
      // Page and Target belong to this row's host, so they must not be kept beyond the loop body.
      User.KeysIntoControlOnPage(Page, Target, QString::fromLatin1(Row.Keys));
    });
  }
}

} // namespace
