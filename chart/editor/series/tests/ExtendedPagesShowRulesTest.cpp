// The map, classic gauge, error, equalizer, donut, error point, box plot,
// histogram, pyramid, funnel, volume pipe, tag cloud, ternary and double
// bar pages: a control said to write only while its page shows writes
// nothing once the page is hidden behind another tab; every other control
// writes either way.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzFilter.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/DoubleHorizBarEditor.h"
#include "chart/editor/series/ErrorPointSeriesEditor.h"
#include "chart/editor/series/GaugeSeriesEditor.h"
#include "chart/editor/series/GaugeSeriesEditors.h"
#include "chart/editor/series/HistogramPyramidEditors.h"
#include "chart/editor/series/MapSeriesEditor.h"
#include "chart/editor/series/PipeFunnelEditors.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/SpecialSeriesEditors.h"
#include "chart/editor/series/TagCloudEditor.h"
#include "chart/editor/series/TernarySeriesEditor.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

// The page of Kind's series, made in Parent for a new series of that kind
// named "Edited".
std::function<TForm*(TEditorChart&, TPanel*)> PageOfANewKind(const char* Kind)
{
  // The function keeps just the Kind pointer, not a copy of its text, so the text must outlive it.
  // The rules below pass string literals, which last as long as the program.
  return [Kind](TEditorChart& Chart, TPanel* Parent) -> TForm* {
    // Registration comes ahead of the class lookups by name, and it runs again for each page that
    // is made.
    RegisterZuzSeriesEditors();
    // Kind has to name a class derived from TChartSeries: for another class the cast gives null,
    // and the next line uses the result at once. The chart is the owner of the new series.
    auto* S = dynamic_cast<TChartSeries*>(GetClass(QString::fromLatin1(Kind))->CreateComponent(&Chart));
    S->SetName(QStringLiteral("Edited"));
    Chart.AddSeries(S);
    // The sample values go in before the page is made, so the page meets a series with data.
    S->FillSampleValues(6);
    // The series itself names its editor class. The page type in a rule's Change must therefore
    // agree with what GetEditorClass returns for that rule's Kind, and that class must be a TForm
    // for the cast to hold.
    auto* Page = static_cast<TForm*>(ZuzGetClass(S->GetEditorClass())->CreateComponent(Parent));
    AddFormTo(Page, Parent, S);
    Page->SetAlign(alClient);
    return Page;
  };
}

// Steps 1 to 4 choose 1, 1, 0, 0 of a two-item group: each pair holds two
// values.
void PickOfTwo(TRadioGroup* Group, int Step)
{
  // Taken step by step this gives 1, 1, 0, 0, so the item differs between steps 2 and 3 and stays
  // the same inside each pair.
  Group->SetItemIndex(Step <= 2 ? 1 : 0);
  // The handler is called by hand on every step, so it also runs on steps 2 and 4, where the index
  // is already the one chosen.
  Group->OnClick(Group);
}

// Joins a shared show rule with the series class it needs. Kind decides which page is built, while
// the Page and Control texts of the case serve here as the label of a failure.
struct TKindShowRule {
  const char* Kind;
  TShowRuleCase Case;
};

} // namespace

// Each rule is run through the same shared check with a page of its own kind. To cover another
// control, add a row; the loop at the end needs no change.
TEST(ExtendedPagesShowRules, OnlyTheControlsSaidToWriteWhileShowingStopWhenHidden)
{
  EnsureQtApplication();
  using Map = TMapSeriesEditor;
  using Gauge = TGaugeSeriesEditor;
  using Error = TErrorSeriesEditor;
  using Eq = TEqualizerSeriesEditor;
  using Donut = TDonutSeriesEditor;
  using EPoint = TErrorPointSeriesEditor;
  using Box = TBoxSeriesEditor;
  using Histo = THistogramSeriesEditor;
  using Pyramid = TPyramidSeriesEditor;
  using Funnel = TFunnelSeriesEditor;
  using Pipe = TVolumePipeSeriesEditor;
  using Cloud = TTagCloudEditor;
  using Ternary = TTernarySeriesEditor;
  using Double = TDoubleHorizBarEditor;
  // The flag after the two names is WritesWhileHidden. On the map page, for instance,
  // "Transparency" has false and must stop once hidden, while "Transparent" has true and must go
  // on writing. Change receives the step number S: 10 * S moves a bar to 10, 20, 30 and 40 on
  // steps 1 to 4, the map's "Render" picks item 1 twice and then item 2, and QString(S, u'0')
  // types "0", "00", "000", "0000", so the text is a different one at each step.
  const TKindShowRule Rules[] = {
      {"TMapSeries",
       {"map", "Transparency", false, OnPage<Map>([](Map& P, int S) { P.TBTransp->SetPosition(10 * S); })}},
      {"TMapSeries", {"map", "Transparent", true, Toggle<Map>(&Map::CBTransp)}},
      {"TMapSeries", {"map", "Point size", false, TypeNumber<Map>(&Map::EPointSize, 3)}},
      {"TMapSeries",
       {"map", "Render", false, OnPage<Map>([](Map& P, int S) { ChooseItem(P.CBRenderMode, S <= 2 ? 1 : 2); })}},
      {"TMapSeries", {"map", "AutoSize", true, Toggle<Map>(&Map::CBMarksAutoSize)}},
      {"TMapSeries", {"map", "Auto Text Color", false, Toggle<Map>(&Map::CBAutoTextColor)}},
      {"TMapSeries", {"map", "Include Zero", false, Toggle<Map>(&Map::CBIncludeZero)}},
      {"TGaugeSeries", {"gauge", "Value", false, TypeNumber<Gauge>(&Gauge::Edit8, 20)}},
      {"TGaugeSeries",
       {"gauge", "Rotation", false, OnPage<Gauge>([](Gauge& P, int S) { P.TBRot->SetPosition(20 * S); })}},
      {"TGaugeSeries", {"gauge", "Distance", false, TypeNumber<Gauge>(&Gauge::Edit7, 5)}},
      {"TGaugeSeries",
       {"gauge", "Format", true, OnPage<Gauge>([](Gauge& P, int S) { P.Edit1->SetText(QString(S, u'0')); })}},
      {"TGaugeSeries", {"gauge", "Inside", true, Toggle<Gauge>(&Gauge::CBInside)}},
      {"TErrorSeries", {"error", "Error Width", false, TypeNumber<Error>(&Error::SEBarwidth, 20)}},
      {"TErrorSeries", {"error", "Style", false, OnPage<Error>([](Error& P, int S) { PickOfTwo(P.RGStyle, S); })}},
      {"TErrorSeries",
       {"error", "Width Units", true, OnPage<Error>([](Error& P, int S) { PickOfTwo(P.RGWidthUnit, S); })}},
      {"TEqualizerSeries", {"equalizer", "DegradeInterval", true, TypeNumber<Eq>(&Eq::edDegradeInt, 20)}},
      {"TEqualizerSeries", {"equalizer", "DegradeHigh", true, Toggle<Eq>(&Eq::cbxDegradeHigh)}},
      {"TDonutSeries", {"donut", "Hole", false, TypeNumber<Donut>(&Donut::EDonut, 20)}},
      {"TErrorPointSeries", {"error point", "Error Width", false, TypeNumber<EPoint>(&EPoint::SEBarwidth, 20)}},
      {"TErrorPointSeries", {"error point", "Color Each", true, Toggle<EPoint>(&EPoint::CBColorEach)}},
      {"TBoxSeries", {"box plot", "Position", false, TypeNumber<Box>(&Box::EPos, 20)}},
      {"TBoxSeries", {"box plot", "Length", false, TypeNumber<Box>(&Box::ELength, 2)}},
      {"THistogramSeries", {"histogram", "Transparency", false, TypeNumber<Histo>(&Histo::Edit1, 20)}},
      {"THistogramSeries", {"histogram", "Origin", false, TypeNumber<Histo>(&Histo::EOrigin, 20)}},
      {"THistogramSeries", {"histogram", "Use Origin", true, Toggle<Histo>(&Histo::CBUseOrigin)}},
      {"TPyramidSeries", {"pyramid", "Size", false, TypeNumber<Pyramid>(&Pyramid::Edit1, 20)}},
      {"TPyramidSeries",
       {"pyramid", "Transparency", false, OnPage<Pyramid>([](Pyramid& P, int S) { P.TBTransp->SetPosition(10 * S); })}},
      {"TFunnelSeries", {"funnel", "Dif. Limit", false, TypeNumber<Funnel>(&Funnel::Edit1, 20)}},
      {"TVolumePipeSeries",
       {"volume pipe", "Transparency", false, OnPage<Pipe>([](Pipe& P, int S) { P.TBTransp->SetPosition(10 * S); })}},
      {"TVolumePipeSeries", {"volume pipe", "Cone Percent", true, TypeNumber<Pipe>(&Pipe::Edit2, 20)}},
      {"TTagCloudSeries", {"tag cloud", "Separation", false, TypeNumber<Cloud>(&Cloud::ESep, 20)}},
      {"TTagCloudSeries",
       {"tag cloud", "Transparency", false, OnPage<Cloud>([](Cloud& P, int S) { P.TBTransp->SetPosition(10 * S); })}},
      {"TTagCloudSeries",
       {"tag cloud", "Filter", true, OnPage<Cloud>([](Cloud& P, int S) { P.EFilter->SetText(QString(S, u'a')); })}},
      {"TTernarySeries",
       {"ternary", "Transparency", true, OnPage<Ternary>([](Ternary& P, int S) { P.TBTransp->SetPosition(10 * S); })}},
      {"TDoubleHorizBarSeries",
       {"double bar", "Split", true, OnPage<Double>([](Double& P, int S) { P.TBSplit->SetPosition(10 * S); })}},
  };
  for (const TKindShowRule& R : Rules) {
    // Many rows share one page, so the trace names both page and control, as in "gauge Rotation".
    // Without it a failure inside the shared check would not tell which row it came from.
    SCOPED_TRACE(std::string(R.Case.Page) + " " + R.Case.Control);
    // A fresh maker is passed for every row, and each call of it creates a new series and a new
    // page, so a row does not start from values that an earlier row wrote.
    ExpectWritesWhileShownThenHidden(PageOfANewKind(R.Kind), R.Case.Change, R.Case.WritesWhileHidden);
  }
}
