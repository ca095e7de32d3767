// The point 3D, colour grid, tower, vector, bubble cloud, polar family and
// Smith pages shown again for another series of their kind (a program
// putting another series in the page's Tag): every pen, brush, shape or
// pointer page they built on their own tabs for the first series makes way
// for one on the other series' part, as those tabs are opened again; none
// goes on editing the first series.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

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
  ClickEveryTab(P, [](const String&) {});
  const std::set<const void*> First = PartsEditedIn(P);
  ShowPageAgainFor(P, Series[1]);
  ClickEveryTab(P, [](const String&) {});
  const std::set<const void*> Other = PartsEditedIn(P);
  EXPECT_EQ(Other.size(), First.size());
  for (const void* Part : Other)
    EXPECT_EQ(First.count(Part), 0u) << "a part of the first series is still edited";
  delete P;
}

const char* const Kinds[] = {"TPoint3DSeries", "TColorGridSeries",    "TTowerSeries", "TBubbleCloudSeries",
                             "TPolarSeries",   "TPolarGridSeries",    "TClockSeries", "TWindRoseSeries",
                             "TRoseSeries",    "TPolarContourSeries", "TSmithSeries"};

INSTANTIATE_TEST_SUITE_P(Kind, GridAndCircledPagesShownAgain, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

} // namespace
