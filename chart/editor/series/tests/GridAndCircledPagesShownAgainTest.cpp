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
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/PolarFamilyEditors.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/SmithSeriesEdit.h"
#include "chart/series/polargrid/PolarContourSeries.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// Two filled series of the kind named Kind on Chart (in Series), and the
// page the first one's kind names embedded in Host for the first one,
// every tab of it opened; nullptr (a failed expectation) when the kind or
// its page is not registered.
TCustomForm* PageOnTheFirstOfTwo(const char* KindName, TEditorChart& Chart, TEditorHost& Host,
                                 TChartSeries* (&Series)[2])
{
  const TClassInfo* Kind = GetClass(QString::fromLatin1(KindName));
  EXPECT_NE(Kind, nullptr) << KindName;
  if (!Kind)
    return nullptr;
  for (TChartSeries*& S : Series) {
    S = dynamic_cast<TChartSeries*>(Kind->CreateComponent(&Chart));
    Chart.AddSeries(S);
    S->FillSampleValues(5);
  }
  const TClassInfo* PageClass = ZuzGetClass(Series[0]->GetEditorClass());
  EXPECT_NE(PageClass, nullptr) << KindName;
  if (!PageClass)
    return nullptr;
  auto* P = static_cast<TCustomForm*>(PageClass->CreateComponent(Host.Form()));
  P->SetAlign(alClient);
  AddFormTo(P, Host.AddClientPage(), Series[0]);
  ClickEveryTab(P, [](const String&) {});
  return P;
}

class GridAndCircledPagesShownAgain : public ::testing::TestWithParam<const char*> {};

TEST_P(GridAndCircledPagesShownAgain, ThePartPagesFollowTheOtherSeries)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  TEditorChart Chart;
  TEditorHost Host(640, 480);
  TChartSeries* Series[2] = {};
  TCustomForm* P = PageOnTheFirstOfTwo(GetParam(), Chart, Host, Series);
  ASSERT_NE(P, nullptr);
  const std::set<const void*> First = PartsEditedIn(P);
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

// What a polar family or Smith page made beside its own part tabs (the
// circled and point pages, the polar grid's palette page, the polar
// contour's levels and 3D grid pages), shown again for another series of
// its kind, edits that series and stays usable: none stays on the first
// series, none stands hidden or disabled.
TEST(CircledPagesShownAgain, ThePagesMadeBesideThePartTabsFollowTheOtherSeries)
{
  struct TMade {
    const char* What;
    TForm* Form;
    const void* Want;
  };
  using TMadeOf = std::function<std::vector<TMade>(TCustomForm*, TChartSeries*)>;
  const auto Polar = [](TCustomForm* F, TChartSeries* S) {
    auto* P = static_cast<TPolarSeriesEditor*>(F);
    auto* C = static_cast<TCustomPolarSeries*>(S);
    return std::vector<TMade>{{"circled", P->FCircledForm, static_cast<TObject*>(S)},
                              {"point", P->PointerForm, static_cast<TObject*>(C->Pointer())}};
  };
  struct TCase {
    const char* Kind;
    TMadeOf Made;
  };
  const TCase Cases[] = {
      {"TPolarSeries", Polar},
      {"TClockSeries", Polar},
      {"TPolarGridSeries",
       [Polar](TCustomForm* F, TChartSeries* S) {
         std::vector<TMade> Made = Polar(F, S);
         Made.push_back({"palette", static_cast<TPolarGridEditor*>(F)->I3DEditor,
                         static_cast<TObject*>(static_cast<TPolarGridSeries*>(S)->Palette()->Series.get())});
         return Made;
       }},
      {"TPolarContourSeries",
       [Polar](TCustomForm* F, TChartSeries* S) {
         std::vector<TMade> Made = Polar(F, S);
         auto* P = static_cast<TPolarContourSeriesEditor*>(F);
         TObject* Contour = static_cast<TPolarContourSeries*>(S)->Contour();
         Made.push_back({"levels", P->ContourForm, Contour});
         Made.push_back({"grid 3D", P->Grid3DForm, Contour});
         return Made;
       }},
      {"TSmithSeries",
       [](TCustomForm* F, TChartSeries* S) {
         return std::vector<TMade>{
             {"circled", static_cast<TSmithSeriesEdit*>(F)->CircledForm, static_cast<TObject*>(S)}};
       }},
  };
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  for (const bool FreedBefore : {false, true})
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(Case.Kind);
      SCOPED_TRACE(FreedBefore ? "the first series freed before" : "the first series kept");
      TEditorChart Chart;
      TEditorHost Host(640, 480);
      TChartSeries* Series[2] = {};
      TCustomForm* P = PageOnTheFirstOfTwo(Case.Kind, Chart, Host, Series);
      ASSERT_NE(P, nullptr);
      if (FreedBefore)
        delete Series[0];
      ShowPageAgainFor(P, Series[1]);
      ClickEveryTab(P, [](const String&) {});
      for (const TMade& M : Case.Made(P, Series[1])) {
        SCOPED_TRACE(M.What);
        ASSERT_NE(M.Form, nullptr);
        EXPECT_EQ(static_cast<const void*>(ObjectInTag(M.Form)), M.Want);
        EXPECT_TRUE(M.Form->Enabled());
      }
      if (auto* G = dynamic_cast<TPolarGridEditor*>(P)) {
        EXPECT_EQ(G->I3DEditor->Parent(), G->TabPalette);
        EXPECT_TRUE(G->I3DEditor->Visible());
      }
      if (auto* C = dynamic_cast<TPolarContourSeriesEditor*>(P)) {
        ASSERT_GT(C->TabLevels->ControlCount(), 0);
        for (int32_t I = 0; I < C->TabLevels->ControlCount(); ++I)
          EXPECT_TRUE(C->TabLevels->Controls(I)->Enabled()) << C->TabLevels->Controls(I)->Name().toStdString();
      }
      delete P;
    }
}

} // namespace
