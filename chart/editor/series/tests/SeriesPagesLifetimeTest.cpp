// The standard series' pages outside the series page (as a program or a
// tool page embeds them, with the series in the page's Tag) outlive the
// series they edit: when the series is freed under a page, the page lets
// go of it and of every page it built on the series' parts, and the user
// may still open every tab and click every control without anything of
// the freed series being reached. Run under valgrind, a page that still
// reaches the series fails here with a read of freed memory.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/core/CustomChart.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/CustomSeriesEditor.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TPageCase {
  const char* Name;
  // A series of the page's kind, with a few values, in Chart.
  std::function<TChartSeries*(TEditorChart&)> MakeSeries;
  // The page, not yet embedded.
  std::function<TCustomForm*(TComponent*)> MakePage;
  // What the page edits: the series, or a part of it.
  std::function<TObject*(TChartSeries*)> Edited = [](TChartSeries* S) -> TObject* { return S; };
  // Every button the page shows is of a part editor it embeds (pen,
  // gradient), so every one is tried, not only the page's own.
  bool PartEditorsOnly = false;
};

template <class T>
TChartSeries* Sample(TEditorChart& Chart)
{
  auto* S = new T(&Chart);
  Chart.AddSeries(S);
  for (double V : {3.0, 5.0, 8.0})
    S->Add(V);
  return S;
}

template <class T>
TCustomForm* Page(TComponent* Owner)
{
  return new T(Owner);
}

} // namespace

TEST(SeriesPagesAlone, AFreedSeriesIsLetGoWhileThePageIsUsed)
{
  const TPageCase Cases[] = {
      {"line", Sample<TLineSeries>, Page<TCustomSeriesEditor>},
      {"point as line page", Sample<TPointSeries>, Page<TCustomSeriesEditor>},
      {"fast line", Sample<TFastLineSeries>, Page<TFastLineSeriesEditor>},
      {"bar", Sample<TBarSeries>, Page<TBarSeriesEditor>},
      {"bar stacking", Sample<TBarSeries>, Page<TStackBarSeriesEditor>},
      {"area", Sample<TAreaSeries>, Page<TAreaSeriesEditor>},
      {"pie", Sample<TPieSeries>, Page<TPieSeriesEditor>},
      {"pie as circled", Sample<TPieSeries>, Page<TCircledSeriesEditor>},
      {"point series' pointer page", Sample<TPointSeries>, Page<TSeriesPointerEditor>},
      {"pointer of a point series", Sample<TPointSeries>, Page<TSeriesPointerEditor>,
       [](TChartSeries* S) -> TObject* { return static_cast<TCustomSeries*>(S)->Pointer(); }},
  };
  for (const TPageCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    TChartSeries* Series = C.MakeSeries(Chart);
    TEditorHost Host(520, 400);
    TPanel* Parent = Host.AddClientPage();
    TCustomForm* P = C.MakePage(Parent);
    P->SetAlign(alClient);
    AddFormTo(P, Parent, C.Edited(Series));
    UseEveryControl(P);

    delete Series;
    // The page no longer names the series as what it edits.
    EXPECT_EQ(P->Tag(), 0);
    UseEveryControl(P);
    P->Hide();
    P->Show();
    UseEveryControl(P);
    delete P;
  }
}

// The pages whose own buttons open a dialog (the colour dialog, the
// pointer's and the marks' part editors) with it waiting while program
// code frees the series, the series and the page with it (as the series
// editor frees the pages of a series that goes), or the chart: answered
// OK or Cancel, the dialog and the page neither read nor write the freed
// series, and nothing else of the chart takes the answer.
TEST(SeriesPagesAlone, ASeriesFreedWhileADialogWaitsIsLetGo)
{
  const TPageCase Cases[] = {
      {"line", Sample<TLineSeries>, Page<TCustomSeriesEditor>},
      {"fast line", Sample<TFastLineSeries>, Page<TFastLineSeriesEditor>},
      {"bar", Sample<TBarSeries>, Page<TBarSeriesEditor>},
      {"area", Sample<TAreaSeries>, Page<TAreaSeriesEditor>},
      {"pie", Sample<TPieSeries>, Page<TPieSeriesEditor>},
      {"pointer of a point series", Sample<TPointSeries>, Page<TSeriesPointerEditor>,
       [](TChartSeries* S) -> TObject* { return static_cast<TCustomSeries*>(S)->Pointer(); }, true},
  };
  // The buttons of these pages (the editors embedded in them are tried on
  // their own).
  const QStringList PageClasses = {QStringLiteral("TCustomSeriesEditor"), QStringLiteral("TFastLineSeriesEditor"),
                                   QStringLiteral("TBarSeriesEditor"),    QStringLiteral("TAreaSeriesEditor"),
                                   QStringLiteral("TPieSeriesEditor"),    QStringLiteral("TSeriesPointerEditor")};
  enum TFreed { SeriesFreed, SeriesAndPageFreed, ChartFreed };
  for (const TPageCase& C : Cases)
    for (TFreed Freed : {SeriesFreed, SeriesAndPageFreed, ChartFreed})
      for (bool Ok : {true, false}) {
        const char* What[] = {", the series freed", ", the series and the page freed", ", the chart freed"};
        SCOPED_TRACE(std::string(C.Name) + What[Freed] + (Ok ? ", OK" : ", Cancel"));
        const QStringList Waited = ExpectDialogsOutliveWhatTheyEdit(
            [&C, Freed](TDialogWaitWorld& W, TPanel* Parent) {
              W.Chart = std::make_unique<TEditorChart>();
              TChartSeries* Series = C.MakeSeries(*W.Chart);
              switch (Freed) {
              case SeriesFreed:
                W.Free = [Series](TDialogWaitWorld&) { delete Series; };
                break;
              case SeriesAndPageFreed:
                W.Free = [Series](TDialogWaitWorld& World) {
                  delete Series;
                  delete World.Page;
                  World.Page = nullptr;
                };
                break;
              case ChartFreed:
                W.Free = [](TDialogWaitWorld& World) { World.Chart.reset(); };
                break;
              }
              W.Page = C.MakePage(Parent);
              W.Page->SetAlign(alClient);
              AddFormTo(W.Page, Parent, C.Edited(Series));
            },
            Ok, {C.PartEditorsOnly ? QStringList() : PageClasses});
        EXPECT_FALSE(Waited.isEmpty());
      }
}

// The chart editor's series page (its own buttons: the series colour, the
// cursor chooser, the value and percent formats, the marks' and the data
// source's buttons) with a dialog waiting while program code frees the
// series, the series and the page (as the editor frees its pages with its
// chart), or the chart, or while the page is put on another series: the
// answer goes to the series asked about or nowhere. The two series differ
// in every setting those dialogs answer, so that an answer written to the
// other one changes the chart.
TEST(SeriesPagesAlone, TheSeriesPageAnswersOnlyTheSeriesItAskedAbout)
{
  enum TFreed { SeriesFreed, SeriesAndPageFreed, ChartFreed, OtherSeriesShown };
  // The series the page shows when the user clicks (going over every
  // control may have chosen the other one).
  const auto Shown = [](TDialogWaitWorld& World) { return static_cast<TFormZuzSeries*>(World.Page)->TheSeries; };
  for (TFreed Freed : {SeriesFreed, SeriesAndPageFreed, ChartFreed, OtherSeriesShown})
    for (bool Ok : {true, false}) {
      const char* What[] = {"the series freed", "the series and the page freed", "the chart freed",
                            "another series shown"};
      SCOPED_TRACE(std::string(What[Freed]) + (Ok ? ", OK" : ", Cancel"));
      const QStringList Waited = ExpectDialogsOutliveWhatTheyEdit(
          [Freed, Shown](TDialogWaitWorld& W, TPanel* Parent) {
            W.Chart = std::make_unique<TEditorChart>();
            TChartSeries* First = Sample<TLineSeries>(*W.Chart);
            TChartSeries* Second = Sample<TBarSeries>(*W.Chart);
            First->SetCursor(crCross);
            First->SetValueFormat(QStringLiteral("0.000"));
            First->SetPercentFormat(QStringLiteral("0.0 %"));
            First->SetSeriesColor(clRed);
            Second->SetCursor(crHandPoint);
            Second->SetValueFormat(QStringLiteral("0.0"));
            Second->SetPercentFormat(QStringLiteral("0 %"));
            Second->SetSeriesColor(clBlue);
            auto* Page = CreateSeriesDialog(Parent, First);
            Page->CBSeries->AddObject(Second->Name(), Second);
            switch (Freed) {
            case SeriesFreed:
              W.Free = [Shown](TDialogWaitWorld& World) { delete Shown(World); };
              break;
            case SeriesAndPageFreed:
              W.Free = [Shown](TDialogWaitWorld& World) {
                delete Shown(World);
                delete World.Page;
                World.Page = nullptr;
              };
              break;
            case ChartFreed:
              W.Free = [](TDialogWaitWorld& World) { World.Chart.reset(); };
              break;
            case OtherSeriesShown:
              W.Free = [](TDialogWaitWorld& World) {
                auto* P = static_cast<TFormZuzSeries*>(World.Page);
                P->CBSeries->SetItemIndex(P->CBSeries->ItemIndex() == 0 ? 1 : 0);
                P->CBSeriesChange();
              };
              break;
            }
            W.Page = Page;
            W.Page->SetAlign(alClient);
            AddFormTo(W.Page, Parent);
          },
          Ok, {{QStringLiteral("TFormZuzSeries")}});
      EXPECT_FALSE(Waited.isEmpty());
    }
}
