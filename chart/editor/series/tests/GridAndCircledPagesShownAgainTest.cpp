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
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/PolarFamilyEditors.h"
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
#include <set>
#include <string>
#include <vector>

namespace {

// The pens and brushes the pen and brush pages inside W edit.
void EditedParts(TWinControl* W, std::set<const void*>& Parts)
{
  for (int32_t I = 0; I < W->ControlCount(); ++I) {
    TControl* C = W->Controls(I);
    if (auto* P = dynamic_cast<TPenDialog*>(C); P && P->ThePen)
      Parts.insert(P->ThePen);
    else if (auto* B = dynamic_cast<TBrushDialog*>(C); B && B->TheBrush)
      Parts.insert(B->TheBrush);
    if (auto* Inner = dynamic_cast<TWinControl*>(C))
      EditedParts(Inner, Parts);
  }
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
  std::set<const void*> First;
  EditedParts(P, First);
  ShowPageAgainFor(P, Series[1]);
  ClickEveryTab(P, [](const String&) {});
  std::set<const void*> Other;
  EditedParts(P, Other);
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
