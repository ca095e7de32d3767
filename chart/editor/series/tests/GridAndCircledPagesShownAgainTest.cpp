// The point 3D, colour grid, tower, vector, bubble cloud, polar family,
// Smith, financial, error and box plot pages shown again for another series of their kind (a program
// putting another series in the page's Tag): every pen, brush, gradient,
// shape or pointer page they built on their own tabs for the first series makes way
// for one on the other series' part, as those tabs are opened again; none
// goes on editing the first series.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// The parts the pages inside P edit once the user has opened every tab.
std::set<const void*> PartsEditedOnEveryTab(TWinControl* P)
{
  ClickEveryTab(P, [](const String&) {});
  return PartsEditedIn(P);
}

// P, shown again for another series, edits as many parts on its tabs as it
// did for the first series (First), none of them the first series'.
void ExpectNoneOfTheFirstEdited(TWinControl* P, const std::set<const void*>& First)
{
  const std::set<const void*> Other = PartsEditedOnEveryTab(P);
  EXPECT_EQ(Other.size(), First.size());
  for (const void* Part : Other)
    EXPECT_EQ(First.count(Part), 0u) << "a part of the first series is still edited";
}

class GridAndCircledPagesShownAgain : public ::testing::TestWithParam<const char*> {};

TEST_P(GridAndCircledPagesShownAgain, ThePartPagesFollowTheOtherSeries)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  const TClassInfo* Kind = GetClass(QString::fromLatin1(GetParam()));
  ASSERT_NE(Kind, nullptr);
  TChartSeries* Series[2] = {};
  for (TChartSeries*& S : Series) {
    S = dynamic_cast<TChartSeries*>(Kind->CreateComponent(&Chart));
    ASSERT_NE(S, nullptr);
    Chart.AddSeries(S);
    S->FillSampleValues(5);
  }
  TEditorHost Host(640, 480);
  const TClassInfo* PageClass = ZuzGetClass(Series[0]->GetEditorClass());
  ASSERT_NE(PageClass, nullptr);
  auto* P = static_cast<TCustomForm*>(PageClass->CreateComponent(Host.Form()));
  P->SetAlign(alClient);
  AddFormTo(P, Host.AddClientPage(), Series[0]);
  const std::set<const void*> First = PartsEditedOnEveryTab(P);
  ShowPageAgainFor(P, Series[1]);
  ExpectNoneOfTheFirstEdited(P, First);
  delete P;
}

const char* const Kinds[] = {"TPoint3DSeries", "TColorGridSeries",    "TTowerSeries", "TBubbleCloudSeries",
                             "TPolarSeries",   "TPolarGridSeries",    "TClockSeries", "TWindRoseSeries",
                             "TRoseSeries",    "TPolarContourSeries", "TSmithSeries"};

INSTANTIATE_TEST_SUITE_P(Kind, GridAndCircledPagesShownAgain, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// The financial, error, error point and box plot pages keep their pen,
// brush, gradient and symbol pages in fields of their own: shown again for
// another series, with the first one freed before or after, each of those
// tabs edits the other series' part once opened again, none the first's.
class PartPagesShownAgain : public ::testing::TestWithParam<const char*> {};

TEST_P(PartPagesShownAgain, EveryTabEditsTheOtherSeriesParts)
{
  RegisterZuzSeriesEditors();
  const TClassInfo* Kind = GetClass(QString::fromLatin1(GetParam()));
  ASSERT_NE(Kind, nullptr);
  const std::unique_ptr<TChartSeries> Probe(dynamic_cast<TChartSeries*>(Kind->CreateComponent(nullptr)));
  ASSERT_NE(Probe, nullptr);
  const TClassInfo* PageClass = ZuzGetClass(Probe->GetEditorClass());
  ASSERT_NE(PageClass, nullptr);
  std::set<const void*> First;
  ExpectShownAgainForAnotherSeries(
      [Kind](TCustomChart* Chart) { return dynamic_cast<TChartSeries*>(Kind->CreateComponent(Chart)); },
      [PageClass](TComponent* Owner) { return static_cast<TForm*>(PageClass->CreateComponent(Owner)); },
      [&](TForm* P, TChartSeries*) {
        First = PartsEditedOnEveryTab(P);
        ASSERT_FALSE(First.empty());
      },
      [&](TForm* P, TChartSeries*) { ExpectNoneOfTheFirstEdited(P, First); });
}

const char* const PartKinds[] = {"TCandleSeries",     "TKagiSeries",         "TRenkoSeries",
                                 "THighLowSeries",    "TErrorSeries",        "TErrorBarSeries",
                                 "TErrorPointSeries", "TErrorPoint3DSeries", "TBoxSeries"};

INSTANTIATE_TEST_SUITE_P(Kind, PartPagesShownAgain, ::testing::ValuesIn(PartKinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

} // namespace
