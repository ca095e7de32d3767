// A series page fills its controls from the series and writes nothing while
// it does: opening it, showing it again, and opening it after program code
// gave the series values its controls cannot hold (a number with no short
// decimal text, a size past an up-down's range, an enumeration's last or
// first member) leaves the whole series as it was. The series and
// everything it owns are compared through the chart's text, so a page that
// writes any property it touches, on any of its tabs, is caught.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "platform/ClassRegistry.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TypInfo.h"

#include <QStringList>

#include <set>
#include <string>
#include <string_view>

namespace {

void VisitEveryTab(TWinControl* Root, std::set<const TPageControl*>& Seen,
                   const std::set<const TTabSheet*>& Skipped = {});

class PageFillingTest : public SeriesPageTest {
protected:
  // Every tab of the page the series answers, and every tab it inserts
  // into the series page; the series page's own tabs (general, marks,
  // data source, legend, hover) belong to other pages.
  void VisitThePagesTabs()
  {
    std::set<const TPageControl*> Seen;
    VisitEveryTab(Page, Seen, {Page->TabGeneral, Page->TabMarks, Page->TabDataSource, Page->TabLegend, Page->TabHover});
  }

  // S chosen in the page's selector, as the user chooses it (the fixture's
  // Open also switches the other series off, which the chart's text
  // would show).
  void Choose(TChartSeries* S) { ChooseItem(Page->CBSeries, Page->CBSeries->Items()->IndexOfObject(S)); }
};

// The form a control lies on.
TForm* FormOf(TControl* Control)
{
  TWinControl* Parent = Control->Parent();
  while (Parent && !dynamic_cast<TForm*>(Parent))
    Parent = Parent->Parent();
  return dynamic_cast<TForm*>(Parent);
}

// Clicks every visible tab of every page control inside Root, the ones
// the tabs build included, and goes back to the tab each showed before.
void VisitEveryTab(TWinControl* Root, std::set<const TPageControl*>& Seen, const std::set<const TTabSheet*>& Skipped)
{
  if (!Root)
    return;
  std::vector<TWinControl*> Children;
  for (int32_t I = 0; I < Root->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(Root->Controls(I)))
      Children.push_back(W);
  for (TWinControl* W : Children) {
    auto* Pages = dynamic_cast<TPageControl*>(W);
    if (!Pages) {
      VisitEveryTab(W, Seen);
      continue;
    }
    // The 3D grid page's colour tabs choose the colour mode: clicking
    // them is a setting, not a look at the page.
    auto* Grid3D = dynamic_cast<TGrid3DSeriesEditor*>(FormOf(Pages));
    if (!Seen.insert(Pages).second || (Grid3D && Pages == Grid3D->PageColors))
      continue;
    auto* Pie = dynamic_cast<TPieSeriesEditor*>(FormOf(Pages));
    const int32_t Was = Pages->ActivePageIndex();
    for (int32_t I = 0; I < Pages->PageCount(); ++I) {
      TTabSheet* Sheet = Pages->Pages(I);
      if (!Sheet->TabVisible() || Skipped.count(Sheet))
        continue;
      // The pie page's frame tab (inserted by the donut and activity gauge
      // pages) is the framed border editor's, which other tests cover.
      if (Pie && Sheet == Pie->TabFrame)
        continue;
      Pages->ClickTab(Sheet->TabIndex());
      CatchUpAsTheEventLoopWould();
      VisitEveryTab(Sheet, Seen);
    }
    if (Was >= 0 && Was < Pages->PageCount() && Pages->Pages(Was)->TabVisible())
      Pages->ClickTab(Pages->Pages(Was)->TabIndex());
  }
}

// One test per kind: the kinds' pages take seconds each, and as separate
// tests they can run side by side.
class EveryKindsPageFillingTest : public PageFillingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryKindsPageFillingTest, OpeningAPageWritesNothingIntoItsSeries)
{
  const auto Make = [this](const char* Kind) -> TChartSeries* {
    const TClassInfo* Class = GetClass(QString::fromLatin1(Kind));
    auto* S = Class ? dynamic_cast<TChartSeries*>(Class->CreateComponent(Chart.get())) : nullptr;
    if (!S)
      return nullptr;
    S->SetName(QStringLiteral("Edited%1").arg(QString::fromLatin1(Kind).mid(1)));
    Chart->AddSeries(S);
    S->FillSampleValues(6);
    Offer(S);
    // Parts a series makes when first asked for (the map's pointer) are
    // made before the comparison: asking is no write.
    for (const TPropInfo* P : GetPropList(S))
      if (P->Kind == tkClass)
        GetObjectProp(S, P);
    return S;
  };
  // The kinds listed before this one share its chart, as they would had
  // the kinds been opened one after another: a page writing into a series
  // of another kind is seen too.
  const char* Kind = GetParam();
  for (const char* Earlier : PagedSeriesKinds) {
    if (std::string_view(Earlier) == Kind)
      break;
    TChartSeries* E = Make(Earlier);
    ASSERT_NE(E, nullptr) << Earlier;
    Unsettle(E, TUnsettle::Low);
  }
  TChartSeries* S = Make(Kind);
  ASSERT_NE(S, nullptr);

  // The page opened as the user opens it, every tab visited.
  QString Before = ChartText(Chart.get());
  Choose(S);
  TForm* Editor = FormatEditorOf(Page);
  ASSERT_NE(Editor, nullptr) << S->GetEditorClass().toStdString();
  ASSERT_EQ(Editor->ClassName().toLower(), S->GetEditorClass().toLower());
  VisitThePagesTabs();
  QString After = ChartText(Chart.get());
  EXPECT_TRUE(Before == After) << "opening wrote: " << Written(Before, After);

  for (TUnsettle Way : {TUnsettle::Fractions, TUnsettle::High, TUnsettle::Low}) {
    SCOPED_TRACE(static_cast<int>(Way));
    // The page shown again (its tab left and taken again) after program
    // code changed the series.
    Unsettle(S, Way);
    Before = ChartText(Chart.get());
    Editor = FormatEditorOf(Page);
    ASSERT_NE(Editor, nullptr);
    Editor->Hide();
    Editor->Show();
    VisitThePagesTabs();
    After = ChartText(Chart.get());
    EXPECT_TRUE(Before == After) << "showing again wrote: " << Written(Before, After);
    // A page opened afresh on the changed series.
    Choose(Chart->GetSeries(0));
    Choose(S);
    VisitThePagesTabs();
    After = ChartText(Chart.get());
    EXPECT_TRUE(Before == After) << "opening afresh wrote: " << Written(Before, After);
  }
}

// Named by the class without its "T".
INSTANTIATE_TEST_SUITE_P(EveryKind, EveryKindsPageFillingTest, ::testing::ValuesIn(PagedSeriesKinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// A page whose filling ticks or unticks a box whose click changes other
// controls, shown again after the user's change: the page shows what the
// user applied and the series keeps it.
TEST_F(PageFillingTest, ShownAgainAfterAUsersChangeThePageShowsAndKeepsIt)
{
  struct TRow {
    const char* Name;
    TChartSeries* Series;
    // The user's change on the page of S; the page is shown again after.
    std::function<TForm*(TChartSeries*)> Change;
    // The page shows and the series keeps the change.
    std::function<void(TForm*, TChartSeries*)> Expect;
  };
  const TRow Rows[] = {
      // "Round" ticked, then another style chosen (the filling unticks
      // "Round"): the style stays.
      {"bar round", AddKind<TBarSeries>("Bars"),
       [this](TChartSeries* S) {
         auto* E = OpenPage<TBarSeriesEditor>(S);
         ToggleCheck(E->CBRound);
         ChooseItem(E->CBBarStyle, bsPyramid);
         return E;
       },
       [](TForm* F, TChartSeries* S) {
         auto* E = dynamic_cast<TBarSeriesEditor*>(F);
         EXPECT_EQ(dynamic_cast<TBarSeries*>(S)->BarStyle(), bsPyramid);
         EXPECT_EQ(E->CBBarStyle->ItemIndex(), bsPyramid);
         EXPECT_FALSE(E->CBRound->Checked());
       }},
      // "Auto" clicked off, then a radius typed: the radius stays.
      {"pie radius", AddKind<TPieSeries>("Slices"),
       [this](TChartSeries* S) {
         auto* E = OpenPage<TPieSeriesEditor>(S);
         if (auto* Sheet = dynamic_cast<TTabSheet*>(E->tmpCircled->Parent()))
           OpenTab(Sheet);
         OpenTab(E->tmpCircled->TabRadius);
         ToggleCheck(E->tmpCircled->CBAutoXR);
         TypeText(E->tmpCircled->Edit2, QStringLiteral("30"));
         return E->tmpCircled;
       },
       [](TForm* F, TChartSeries* S) {
         auto* E = dynamic_cast<TCircledSeriesEditor*>(F);
         EXPECT_EQ(dynamic_cast<TPieSeries*>(S)->CustomXRadius(), 30);
         EXPECT_EQ(E->Edit2->Text(), QStringLiteral("30"));
         EXPECT_FALSE(E->CBAutoXR->Checked());
       }},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TForm* E = R.Change(R.Series);
    ASSERT_NE(E, nullptr);
    E->Hide();
    E->Show();
    R.Expect(E, R.Series);
  }
}

} // namespace
