// The pages of the additional series kinds (3D grid and surface family,
// polar family, gauges, financial, organisation, map, the special series)
// and the function option pages inside the data-source page, each embedded
// as the series editor embeds it, with its series in its Tag: every button
// a user reaches on every sheet is clicked on a fresh page, and while the
// dialog it opens waits, program code frees the series, the series with
// its page (as the series editor frees the pages of a series that goes),
// or the whole chart. Answered OK or Cancel, the dialog and the page
// neither read nor write what went (run under valgrind: a page that does
// reads or writes freed memory here), nothing else of the chart takes the
// answer, and the user may go over the page again.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "chart/editor/series/ZuzFunctionEditor.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/PolarSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/VirtualKeys.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What program code frees while a dialog of the page waits.
enum class TGoes { TheSeries, TheSeriesAndItsPage, TheChart };

std::string GoesName(TGoes Goes)
{
  switch (Goes) {
  case TGoes::TheSeries:
    return "TheSeriesFreed";
  case TGoes::TheSeriesAndItsPage:
    return "TheSeriesFreedWithItsPage";
  default:
    return "TheChartFreed";
  }
}

// The shared editors the pages embed (InASharedPartEditor): their
// buttons, the same on every page, would multiply the table's clicks many
// times over; they are tried once, on the page of a kind that embeds them
// all (see SharedPartsOnAPage).
TDialogWaitButtons PagesOwnButtons()
{
  TDialogWaitButtons Which;
  Which.Skip = InASharedPartEditor;
  return Which;
}

// Every button of the page that MakeSeries' series names (PageClass, or
// the series' own editor class when null) that Which takes, each clicked
// on a fresh page and chart, answered OK and then Cancel while Goes is
// freed. The names of the buttons whose dialog waited.
QStringList FreeWhileTheDialogsWait(const std::function<TChartSeries*(TEditorChart&)>& MakeSeries,
                                    const TClassInfo* PageClass, TGoes Goes,
                                    const TDialogWaitButtons& Which = PagesOwnButtons())
{
  QStringList Waited;
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok ? "OK" : "Cancel");
    Waited += ExpectDialogsOutliveWhatTheyEdit(
        [&MakeSeries, PageClass, Goes](TDialogWaitWorld& W, TPanel* Parent) {
          W.Chart = std::make_unique<TEditorChart>();
          TChartSeries* Series = MakeSeries(*W.Chart);
          ASSERT_NE(Series, nullptr);
          const TClassInfo* Class = PageClass ? PageClass : ZuzGetClass(Series->GetEditorClass());
          ASSERT_NE(Class, nullptr) << Series->GetEditorClass().toStdString();
          W.Page = dynamic_cast<TCustomForm*>(Class->CreateComponent(Parent));
          ASSERT_NE(W.Page, nullptr);
          W.Page->SetAlign(alClient);
          AddFormTo(W.Page, Parent, Series);
          switch (Goes) {
          case TGoes::TheSeries:
            W.Free = [Series](TDialogWaitWorld&) { delete Series; };
            break;
          case TGoes::TheSeriesAndItsPage:
            W.Free = [Series](TDialogWaitWorld& World) {
              delete Series;
              delete World.Page;
              World.Page = nullptr;
            };
            break;
          case TGoes::TheChart:
            W.Free = [](TDialogWaitWorld& World) { World.Chart.reset(); };
            break;
          }
          // The page no longer names the series as what it edits.
          W.Check = [Series](TDialogWaitWorld& World) {
            EXPECT_NE(reinterpret_cast<intptr_t>(Series), World.Page->Tag());
          };
        },
        Ok, Which);
  }
  Waited.removeDuplicates();
  return Waited;
}

class KindPagesAcrossDialogs : public ::testing::TestWithParam<std::tuple<const char*, TGoes>> {
protected:
  void SetUp() override { RegisterZuzSeriesEditors(); }
};

TEST_P(KindPagesAcrossDialogs, WhatThePageEditsFreedWhileADialogWaits)
{
  const char* Kind = std::get<0>(GetParam());
  // Some pages' own buttons open no dialog (their colours, pens and
  // gradients are the shared editors'): what the harness checks of each
  // dialog that waited is the test.
  FreeWhileTheDialogsWait(
      [Kind](TEditorChart& Chart) -> TChartSeries* {
        const TClassInfo* Class = GetClass(QString::fromLatin1(Kind));
        auto* S = Class ? dynamic_cast<TChartSeries*>(Class->CreateComponent(&Chart)) : nullptr;
        if (S) {
          Chart.AddSeries(S);
          S->FillSampleValues(6);
        }
        return S;
      },
      nullptr, std::get<1>(GetParam()));
}

const auto EveryWayToGo = ::testing::Values(TGoes::TheSeries, TGoes::TheSeriesAndItsPage, TGoes::TheChart);

std::string KindAndWay(const ::testing::TestParamInfo<std::tuple<const char*, TGoes>>& Info)
{
  return std::string(std::get<0>(Info.param) + 1) + "_" + GoesName(std::get<1>(Info.param));
}

// The kinds' pages with their series, or their chart, freed while they
// wait are gone over by the pages' lifetime tables; here the page goes too,
// as the series editor frees it with its series.
const auto WithItsPage = ::testing::Values(TGoes::TheSeriesAndItsPage);

INSTANTIATE_TEST_SUITE_P(EveryKind, KindPagesAcrossDialogs,
                         ::testing::Combine(::testing::ValuesIn(PagedSeriesKinds), WithItsPage), KindAndWay);

// The pages of the standard kinds no other table clicks through: Gantt,
// bubble, arrow, shape and the point series' pointer page.
const char* const OtherStandardKinds[] = {"TGanttSeries", "TBubbleSeries", "TArrowSeries", "TChartShape",
                                          "TPointSeries"};

INSTANTIATE_TEST_SUITE_P(OtherStandardKind, KindPagesAcrossDialogs,
                         ::testing::Combine(::testing::ValuesIn(OtherStandardKinds), WithItsPage), KindAndWay);

// The colour page of the 3D grid, surface and contour kinds ("Grid 3D"),
// which each of them inserts beside itself on the series page, not inside
// itself: embedded alone on a surface series.
class Grid3DPageAcrossDialogs : public ::testing::TestWithParam<TGoes> {
protected:
  void SetUp() override { RegisterZuzSeriesEditors(); }
};

TEST_P(Grid3DPageAcrossDialogs, WhatThePageEditsFreedWhileADialogWaits)
{
  const QStringList Waited = FreeWhileTheDialogsWait(
      [](TEditorChart& Chart) -> TChartSeries* {
        auto* S = new TSurfaceSeries(&Chart);
        Chart.AddSeries(S);
        S->FillSampleValues(6);
        return S;
      },
      ClassInfoFor<TGrid3DSeriesEditor>(), GetParam());
  // Its colour range gallery and its grid picture among them.
  for (const char* Caption : {"&Gallery...", "&Load..."})
    EXPECT_TRUE(std::any_of(Waited.begin(), Waited.end(),
                            [Caption](const QString& N) { return N.contains(QLatin1String(Caption)); }))
        << Caption << " in " << Waited.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Surface, Grid3DPageAcrossDialogs, EveryWayToGo,
                         [](const auto& Info) { return GoesName(Info.param); });

// The colour dialogs of the series pages that a user opens with no
// button: a click on the contour level's colour box, a double click or a
// key on an entry of the 3D grid's palette table. While the dialog waits,
// program code frees the series, and the series editor the page with it:
// back from the dialog, neither the page nor the table reads or writes
// what went (run under valgrind: one that does reads freed memory here),
// and nothing else of the chart takes the colour.
TEST(KindPagesByOtherTriggers, TheSeriesFreedWithItsPageWhileAColourDialogWaits)
{
  RegisterZuzSeriesEditors();
  struct TRow {
    const char* Name;
    std::function<TChartSeries*(TEditorChart&)> Make;
    const TClassInfo* PageClass;
    std::function<void(TCustomForm*)> Trigger;
  };
  const auto PaletteEntry = [](TCustomForm* Page) {
    TChartGrid* Grid = static_cast<TGrid3DSeriesEditor*>(Page)->ChartGrid1;
    Grid->SetCol(Grid->ColorsColumn());
    Grid->SetRow(Grid->FirstRowNum());
    return Grid;
  };
  const auto CustomPalette = [](TEditorChart& Chart) -> TChartSeries* {
    auto* S = new TSurfaceSeries(&Chart);
    Chart.AddSeries(S);
    S->FillSampleValues(6);
    S->SetPaletteStyle(psCustom);
    return S;
  };
  const TRow Rows[] = {
      {"contour level's colour box clicked",
       [](TEditorChart& Chart) -> TChartSeries* {
         auto* S = new TContourSeries(&Chart);
         Chart.AddSeries(S);
         S->FillSampleValues(6);
         return S;
       },
       ClassInfoFor<TContourSeriesEditor>(),
       [](TCustomForm* Page) {
         TPanel* Box = static_cast<TContourSeriesEditor*>(Page)->SHColor;
         Box->OnClick(Box);
       }},
      {"palette entry double clicked", CustomPalette, ClassInfoFor<TGrid3DSeriesEditor>(),
       [PaletteEntry](TCustomForm* Page) { PaletteEntry(Page)->DblClick(); }},
      {"palette entry, Enter", CustomPalette, ClassInfoFor<TGrid3DSeriesEditor>(),
       [PaletteEntry](TCustomForm* Page) {
         uint16_t Key = VK_RETURN;
         PaletteEntry(Page)->KeyDown(Key, {});
       }},
      {"palette entry, F2", CustomPalette, ClassInfoFor<TGrid3DSeriesEditor>(),
       [PaletteEntry](TCustomForm* Page) {
         uint16_t Key = VK_F2;
         PaletteEntry(Page)->KeyDown(Key, {});
       }},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    auto Chart = std::make_unique<TEditorChart>();
    TChartSeries* Series = Row.Make(*Chart);
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = dynamic_cast<TCustomForm*>(Row.PageClass->CreateComponent(Parent));
    ASSERT_NE(Page, nullptr);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent, Series);
    // What is left of the chart once the series went, before the answer.
    QString Left;
    int32_t Shown = 0;
    {
      TEveryDialogWaits Dialogs(
          [&] {
            delete Series;
            delete Page;
            Page = nullptr;
            Left = ChartText(Chart.get());
          },
          true);
      Row.Trigger(Page);
      QApplication::processEvents();
      Shown = Dialogs.Shown();
    }
    EXPECT_EQ(Shown, 1) << "the colour dialog waited";
    EXPECT_EQ(Page, nullptr);
    EXPECT_EQ(ChartText(Chart.get()), Left) << "the colour reached no other part of the chart";
  }
}

// The shared editors' buttons, on the polar page, whose labels tab holds
// the text shape editor (font, shadow, gradient, picture, filters) beside
// its pen and brush tabs: the page drops them out of reach (hidden,
// disabled) when its series goes, still pointing at the freed parts.
class SharedPartsOnAPage : public ::testing::TestWithParam<TGoes> {
protected:
  void SetUp() override { RegisterZuzSeriesEditors(); }
};

TEST_P(SharedPartsOnAPage, WhatThePageEditsFreedWhileADialogWaits)
{
  TDialogWaitButtons Which;
  Which.Skip = [](TControl* C) { return dynamic_cast<TCustomForm*>(C) && C->ClassName() == "TSeriesPointerEditor"; };
  Which.AlsoAfterUse = false;
  Which.Owners = {QStringLiteral("TPenDialog"),       QStringLiteral("TBrushDialog"),
                  QStringLiteral("TZuzFontEditor"),   QStringLiteral("TZuzShadowEditor"),
                  QStringLiteral("TBackImageEditor"), QStringLiteral("TFormZuzShape")};
  const QStringList Waited = FreeWhileTheDialogsWait(
      [](TEditorChart& Chart) -> TChartSeries* {
        auto* S = new TPolarSeries(&Chart);
        Chart.AddSeries(S);
        S->FillSampleValues(6);
        return S;
      },
      nullptr, GetParam(), Which);
  // The font's "Edit..." and the picture's "Browse..." among them.
  for (const char* Owner : {"TZuzFontEditor", "TBackImageEditor"})
    EXPECT_TRUE(std::any_of(Waited.begin(), Waited.end(),
                            [Owner](const QString& N) { return N.startsWith(QLatin1String(Owner)); }))
        << Owner << " in " << Waited.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Polar, SharedPartsOnAPage, EveryWayToGo,
                         [](const auto& Info) { return GoesName(Info.param); });

// The function option pages, in the data-source page of a series that
// computes the function from the chart's line (or from prices): one
// function kind for each options page class.
class FunctionPagesAcrossDialogs : public ::testing::TestWithParam<TGoes> {
protected:
  void SetUp() override { RegisterZuzSeriesEditors(); }
};

TEST_P(FunctionPagesAcrossDialogs, WhatThePageEditsFreedWhileADialogWaits)
{
  std::vector<String> Pages;
  int32_t Tried = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TClassInfo* Function = ZuzSeriesTypes().Items(I)->FunctionClass;
    if (!Function)
      continue;
    String Editor;
    {
      TEditorChart Chart;
      auto* F = dynamic_cast<TZuzFunction*>(Function->CreateComponent(&Chart));
      ASSERT_NE(F, nullptr) << Function->ClassName().toStdString();
      Editor = F->GetEditorClass();
    }
    if (Editor.isEmpty() || std::find(Pages.begin(), Pages.end(), Editor) != Pages.end())
      continue;
    Pages.push_back(Editor);
    SCOPED_TRACE(Function->ClassName().toStdString() + " " + Editor.toStdString());
    FreeWhileTheDialogsWait(
        [Function](TEditorChart& Chart) -> TChartSeries* {
          auto* S = new TLineSeries(&Chart);
          Chart.AddSeries(S);
          S->SetFunction(static_cast<TZuzFunction*>(Function->CreateComponent(&Chart)));
          // The chart's line, or for the functions of prices a candle
          // series.
          TChartSeries* Source = Chart.Line;
          if (!S->IsValidDataSource(Source)) {
            Source = new TCandleSeries(&Chart);
            Chart.AddSeries(Source);
            Source->FillSampleValues(8);
          }
          if (S->IsValidDataSource(Source))
            S->SetDataSource(Source);
          return S;
        },
        ClassInfoFor<TZuzFuncEditor>(), GetParam());
    ++Tried;
  }
  // Every options page class the function kinds name was tried.
  EXPECT_GE(Tried, 20);
}

INSTANTIATE_TEST_SUITE_P(EveryFunctionPage, FunctionPagesAcrossDialogs, EveryWayToGo,
                         [](const auto& Info) { return GoesName(Info.param); });

// The period range dialog of a function's options page ("Change...",
// enabled only when the function calculates every range, which the table
// above cannot reach: going over the data-source page chooses another
// function kind first). The dialog is owned by the options page; the
// series going with its data-source page frees both while it waits.
TEST(FunctionPagesAcrossDialogs, ThePeriodRangeDialogOutlivesItsPage)
{
  RegisterZuzSeriesEditors();
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok ? "OK" : "Cancel");
    auto Chart = std::make_unique<TEditorChart>();
    auto* S = new TLineSeries(Chart.get());
    Chart->AddSeries(S);
    S->SetFunction(new THighZuzFunction(Chart.get()));
    S->SetDataSource(Chart->Line);
    TEditorHost Host(560, 420);
    auto* P = new TZuzFuncEditor(Host.Form());
    EmbedEditorPage(Host, P, S);
    P->PageControl1->ClickTab(P->TabOptions->TabIndex());
    auto* Options = dynamic_cast<TZuzFunctionEditor*>(P->IOptions);
    ASSERT_NE(Options, nullptr);
    ChooseItem(Options->CBStyle, 2); // "Every range"
    ASSERT_TRUE(Options->BChange->Enabled());
    QByteArray Left;
    TEveryDialogWaits Dialogs(
        [&] {
          delete S;
          delete P;
          P = nullptr;
          Left = Chart->Stream();
        },
        Ok);
    Options->BChange->Click();
    QApplication::processEvents();
    EXPECT_EQ(Dialogs.Shown(), 1);
    // Nothing else of the chart took the answer.
    EXPECT_EQ(Left, Chart->Stream());
  }
}

} // namespace
