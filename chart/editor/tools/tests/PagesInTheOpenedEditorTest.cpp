// The pages of some tools and series as the user meets them: inside the
// chart editor at the size it opens with, each of the page's own controls
// on every sheet lies wholly inside the sheet and every control holding
// it, so none is cut short below or beside the page. The part editors a
// page embeds lay out their own controls and are left to their own tests.
#include "chart/core/ChartSeries.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/editor/series/tests/SeriesEditorsTestStart.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/ScrollBox.h"
#include "platform/TreeView.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every page form inside Root whose class is one of Classes (letter case
// ignored), outermost first.
std::vector<TCustomForm*> PagesOfClasses(TWinControl* Root, const QStringList& Classes)
{
  std::vector<TCustomForm*> Pages;
  for (int32_t I = 0; I < Root->ControlCount(); ++I) {
    auto* C = dynamic_cast<TWinControl*>(Root->Controls(I));
    if (!C)
      continue;
    if (auto* F = dynamic_cast<TCustomForm*>(C); F && Classes.contains(F->ClassName(), Qt::CaseInsensitive))
      Pages.push_back(F);
    for (TCustomForm* Inner : PagesOfClasses(C, Classes))
      Pages.push_back(Inner);
  }
  return Pages;
}

struct TEditedKind {
  const char* Name;
  bool Series;
};

class PagesInTheOpenedEditor : public ::testing::TestWithParam<TEditedKind> {};

TEST_P(PagesInTheOpenedEditor, KeepTheirOwnControlsWhole)
{
  RegisterEveryPageKind();
  StartChartEditorWithSeriesPages();
  TEditorChart Chart;
  TObject* Edited = nullptr;
  for (const TKind& K : GetParam().Series ? SeriesKinds() : ToolKinds())
    if (K.Name == QLatin1String(GetParam().Name))
      Edited = K.Make(&Chart);
  ASSERT_NE(Edited, nullptr);
  std::unique_ptr<TChartEditForm> Editor(GetChartEditClass(nullptr, &Chart));
  Editor->Tree->SetVisible(false);
  if (GetParam().Series)
    Editor->TheEditSeries = dynamic_cast<TChartSeries*>(Edited);
  else
    Editor->TheTool = dynamic_cast<TZuzCustomTool*>(Edited);
  Editor->Show();
  QTest::qWait(5);
  const std::vector<TCustomForm*> Pages =
      PagesOfClasses(Editor.get(), {EditorClassOf(Edited), QStringLiteral("TGrid3DSeriesEditor")});
  ASSERT_FALSE(Pages.empty());
  QStringList Found;
  for (TCustomForm* Page : Pages) {
    // A page on a sheet of the series editor of its own (the inserted
    // "Grid 3D") is looked at with that sheet open.
    if (auto* Sheet = dynamic_cast<TTabSheet*>(Page->Parent()))
      if (TPageControl* Pages = Sheet->PageControl(); Pages && Pages->ActivePage() != Sheet)
        Pages->ClickTab(Sheet->TabIndex());
    // What a scroll box holds is scrolled into sight by the box's bar: the
    // box itself must show whole.
    const TOutOfSightRule Rule{{}, [](TControl* C) { return dynamic_cast<TScrollBox*>(C->Parent()) != nullptr; }};
    Found << OutOfSightOnEverySheet(Editor.get(), Page, Page->ClassName(), Rule);
  }
  Found.removeDuplicates();
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

const TEditedKind EditedKinds[] = {{"TRotateTool", false},          {"TGridTransposeTool", false},
                                   {"TTransposeSeriesTool", false}, {"TPieTool", false},
                                   {"TSelectorTool", false},        {"TZuzCombo", false},
                                   {"TArrowTool", false},           {"TDataTableTool", false},
                                   {"TLegendScrollBar", false},     {"TSurfaceSeries", true},
                                   {"TWaterFallSeries", true},      {"TIsoSurfaceSeries", true},
                                   {"TTriSurfaceSeries", true},     {"TPoint3DSeries", true},
                                   {"THistogramSeries", true},      {"TPyramidSeries", true},
                                   {"TFunnelSeries", true},         {"TVolumePipeSeries", true},
                                   {"TTagCloudSeries", true},       {"TTernarySeries", true},
                                   {"TCalendarSeries", true},       {"TDoubleHorizBarSeries", true},
                                   {"TContourSeries", true},        {"TColorGridSeries", true},
                                   {"TTowerSeries", true},          {"TVector3DSeries", true},
                                   {"TBubbleCloudSeries", true}};

INSTANTIATE_TEST_SUITE_P(Kind, PagesInTheOpenedEditor, ::testing::ValuesIn(EditedKinds),
                         [](const ::testing::TestParamInfo<TEditedKind>& Info) {
                           return std::string(Info.param.Name + 1);
                         });

} // namespace
