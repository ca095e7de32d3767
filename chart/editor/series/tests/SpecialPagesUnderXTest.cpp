// The error page on a real display: an error bar series, its page shown
// twice, offers the three vertical styles, and a click on one sets it.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/series/SpecialSeriesEditors.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/QtConvert.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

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
  auto* E = new TErrorSeriesEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), S);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.OnMain([&] {
      E->Hide();
      E->Show();
      ASSERT_EQ(E->RGStyle->Items()->Count(), 3);
    });
    struct TCase {
      const char* Caption;
      TErrorSeriesStyle Style;
    };
    const TCase Cases[] = {{"&Bottom", essBottom}, {"T&op and Bottom", essTopBottom}, {"&Top", essTop}};
    for (const TCase& C : Cases) {
      User.Click(User.OnMain([&] { return RadioItemPoint(E->RGStyle, QString::fromLatin1(C.Caption)); }));
      User.WaitFor([&] { return S->ErrorStyle() == C.Style; }, C.Caption);
      User.OnMain([&] {
        EXPECT_EQ(S->ErrorStyle(), C.Style) << C.Caption;
        EXPECT_EQ(E->RGStyle->ItemIndex(), C.Style - essTop) << C.Caption;
      });
    }
  });
}

} // namespace
