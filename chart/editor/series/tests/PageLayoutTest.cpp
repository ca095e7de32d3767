// The controls a series page places on its own sheets cover none of one
// another: a check box laid over a combo's arrow takes the clicks meant
// for the combo, and a combo laid over a value label hides the value; a
// part editor a page embeds (pen, brush, pointer, palette pages) leaves the
// sheet's own controls in sight. The part editors lay out their own
// controls and are left to their own tests.
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// What Find reports on every sheet of the page of Kind, each sheet opened
// in turn as a user opens them.
QStringList FoundOnEveryKindsSheet(const char* Kind,
                                   const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  EnsureQtApplication();
  auto Chart = std::make_unique<TEditorChart>();
  TEditorHost Host(640, 480);
  TCustomForm* P = EmbedKindsPage(Kind, *Chart, Host.AddClientPage());
  if (!P)
    return {QStringLiteral("no page")};
  QTest::qWait(5);
  const QStringList Found = FoundOnEverySheet(P, Find);
  delete P;
  return Found;
}

class PageLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PageLayoutTest, ThePagesOwnControlsCoverNoneOfOneAnother)
{
  const QStringList Found = FoundOnEveryKindsSheet(GetParam(), ControlsCoveringOneAnother);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The captions of the page's check boxes, radio items and chart buttons
// show whole, on every sheet.
TEST_P(PageLayoutTest, ThePagesCaptionsShowWhole)
{
  const QStringList Found = FoundOnEveryKindsSheet(GetParam(), CutShortCaptions);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// Whichever item of a list is chosen, the closed list shows it whole.
TEST_P(PageLayoutTest, ThePagesListsShowEachItemWhole)
{
  const QStringList Found = FoundOnEveryKindsSheet(GetParam(), CutShortListItems);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The surface family's pages, the point 3D, colour grid, tower, vector and
// bubble cloud pages, the gauges' pages, the polar family and Smith pages,
// the financial pages, the pages of the series that extend a bar, pie or
// point series, the organisation chart and tree map pages, and the
// histogram, pyramid, funnel, volume pipe, tag cloud, ternary, calendar and
// double bar pages; the bar and area pages, the pie page, and the pointer
// page a point series shows as its own.
const char* const LaidOutKinds[] = {
    "TSurfaceSeries",     "TWaterFallSeries",   "TIsoSurfaceSeries",     "TTriSurfaceSeries",
    "TNumericGauge",      "TLinearGauge",       "TCircularGauge",        "TClockGauge",
    "TKnobGauge",         "TPoint3DSeries",     "TColorGridSeries",      "TTowerSeries",
    "TVector3DSeries",    "TBubbleCloudSeries", "TPolarSeries",          "TPolarGridSeries",
    "TClockSeries",       "TWindRoseSeries",    "TRoseSeries",           "TPolarContourSeries",
    "TSmithSeries",       "TCandleSeries",      "TVolumeSeries",         "TPointFigureSeries",
    "TKagiSeries",        "TRenkoSeries",       "TEquiVolumeSeries",     "THighLowSeries",
    "THighLowLineSeries", "TGaugeSeries",       "TErrorSeries",          "TErrorBarSeries",
    "TImageBarSeries",    "TBarJoinSeries",     "TMyPointSeries",        "TEqualizerSeries",
    "TDonutSeries",       "TActivityGauge",     "TErrorPointSeries",     "TErrorPoint3DSeries",
    "TBoxSeries",         "TOrgSeries",         "TTreeMapSeries",        "THistogramSeries",
    "TPyramidSeries",     "TFunnelSeries",      "TVolumePipeSeries",     "TTagCloudSeries",
    "TTernarySeries",     "TCalendarSeries",    "TDoubleHorizBarSeries", "TBarSeries",
    "THorizBarSeries",    "TAreaSeries",        "THorizAreaSeries",      "TPieSeries",
    "TPointSeries"};

INSTANTIATE_TEST_SUITE_P(Kind, PageLayoutTest, ::testing::ValuesIn(LaidOutKinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

// The bar's stacking page, which the bar page adds to the series page as a
// tab of its own (so the searches over the bar page's sheets miss it),
// searched as a user sees it beside its gallery.
TEST(StackingPageLayout, TheStackingPageShowsItsControlsWholeAndApart)
{
  EnsureQtApplication();
  RegisterZuzSeriesEditors();
  const struct {
    const char* Search;
    std::function<QStringList(TWinControl*, const QString&)> Find;
  } Searches[] = {
      {"controls covering one another", ControlsCoveringOneAnother},
      {"captions cut short", CutShortCaptions},
      {"list items cut short", CutShortListItems},
      {"accelerators leading nowhere", AcceleratorsLeadingNowhere},
      {"controls out of their groups", ControlsOutOfTheirGroups},
  };
  for (const auto& S : Searches) {
    SCOPED_TRACE(S.Search);
    TEditorChart Chart;
    TEditorHost Host(520, 400);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = new TStackBarSeriesEditor(Parent);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent, Chart.Bar);
    QTest::qWait(5);
    const QStringList Found = FoundOnEverySheet(Page, S.Find);
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    delete Page;
  }
}

// Every series kind the gallery offers, and the clock series it does not
// (made by code, edited on its own page).
QStringList EveryKind()
{
  StartChartEditorWithSeriesPages();
  QStringList Kinds{QStringLiteral("TClockSeries")};
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I)
    if (const TClassInfo* Class = ZuzSeriesTypes().Items(I)->SeriesClass; Class && !Kinds.contains(Class->ClassName()))
      Kinds << Class->ClassName();
  return Kinds;
}

// What Find reports on every sheet of every kind's page, each page as the
// series editor embeds it.
QStringList FoundOnEveryKindsPage(const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  const QStringList Kinds = EveryKind();
  EXPECT_GT(Kinds.size(), 40);
  QStringList Found;
  for (const QString& Kind : Kinds) {
    const QByteArray Name = Kind.toLatin1();
    for (const QString& F : FoundOnEveryKindsSheet(Name.constData(), Find))
      Found << Kind + QLatin1Char(' ') + F;
  }
  return Found;
}

// A group's controls stand inside its frame, under its caption: one laid
// across the frame's top line hides it and looks pushed out of the group.
TEST(SeriesPageGroups, EveryKindsPageHoldsItsGroupsControlsInside)
{
  const QStringList Found = FoundOnEveryKindsPage(ControlsOutOfTheirGroups);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// A caption's accelerator on any sheet leads into a control.
TEST(SeriesPageAccelerators, EveryKindsPageLeadsEachCaptionIntoAControl)
{
  const QStringList Found = FoundOnEveryKindsPage(AcceleratorsLeadingNowhere);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
