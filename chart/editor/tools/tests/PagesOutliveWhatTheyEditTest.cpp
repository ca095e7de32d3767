// Every page the chart editor finds by class name for a series, function,
// tool or animation, shown by itself (not on the chart editor's series or
// tools page, which free their embedded page with what it edits): the
// object it edits is freed by program code, or its chart is, while the
// page lives; the user then goes over its controls and the page is shown
// again. Nothing may reach the freed object (run under valgrind: a page
// that still does reads freed memory here), and the page no longer names
// it as what it edits.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "chart/core/ChartSeries.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/Grid3DSeriesEditor.h"
#include "chart/series/surface/SurfaceSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class TWhatGoes { TheObject, TheChart };

// Each kind's page embedded on a fresh object of the kind and gone over;
// then the object (or its whole chart) is freed, and the page is gone over
// once more, hidden and shown again. Kinds that share a page class are
// alike to it: the first kind of each class stands for the rest. The
// number of page classes gone over.
int32_t FreeWhileThePagesLive(const std::vector<TKind>& Kinds, TWhatGoes Goes)
{
  int32_t Pages = 0;
  std::set<const TClassInfo*> Seen;
  for (const TKind& Kind : Kinds) {
    SCOPED_TRACE(Kind.Name.toStdString());
    auto Chart = std::make_unique<TEditorChart>();
    TObject* Edited = Kind.Make(Chart.get());
    EXPECT_NE(nullptr, Edited);
    const TClassInfo* PageClass = Edited ? ZuzGetClass(EditorClassOf(Edited)) : nullptr;
    if (!PageClass || !Seen.insert(PageClass).second)
      continue;
    SCOPED_TRACE(PageClass->ClassName().toStdString());
    ++Pages;
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent));
    EXPECT_NE(nullptr, Page);
    if (!Page)
      continue;
    AddFormTo(Page, Parent, Edited);
    // Every sheet opened first: sub-pages built on the object's parts.
    UseEveryControl(Page);
    if (Goes == TWhatGoes::TheObject)
      delete Edited;
    else
      Chart.reset();
    EXPECT_NE(reinterpret_cast<intptr_t>(Edited), Page->Tag());
    UseEveryControl(Page);
    Page->Hide();
    Page->Show();
    EXPECT_NE(reinterpret_cast<intptr_t>(Edited), Page->Tag());
    delete Page;
  }
  return Pages;
}

// A family of kinds, and what the program frees under their pages: one
// case each, so that a run (under valgrind, which is slow) can take one
// family at a time.
class PagesOutliveWhatTheyEdit : public testing::TestWithParam<std::tuple<TFamily, TWhatGoes>> {};

TEST_P(PagesOutliveWhatTheyEdit, EveryPageClassOfTheFamily)
{
  const auto& [Family, Goes] = GetParam();
  std::vector<TKind> Kinds = Family.Kinds();
  // Series and function pages hold nothing of the chart beyond their
  // object, which freeing the object reaches page by page: one kind of each
  // stands for them when the chart goes. Tool and animation pages may hold
  // the chart itself: all of them.
  if (Goes == TWhatGoes::TheChart && (Family.Kinds == SeriesKinds || Family.Kinds == FunctionKinds))
    Kinds.resize(std::min<size_t>(Kinds.size(), 1));
  EXPECT_GT(FreeWhileThePagesLive(Kinds, Goes), 0);
}

INSTANTIATE_TEST_SUITE_P(TheObjectFreedByTheProgram, PagesOutliveWhatTheyEdit,
                         testing::Combine(testing::ValuesIn(PageFamilies), testing::Values(TWhatGoes::TheObject)),
                         [](const auto& Info) { return std::string(std::get<0>(Info.param).Name); });
INSTANTIATE_TEST_SUITE_P(TheChartFreed, PagesOutliveWhatTheyEdit,
                         testing::Combine(testing::ValuesIn(PageFamilies), testing::Values(TWhatGoes::TheChart)),
                         [](const auto& Info) { return std::string(std::get<0>(Info.param).Name); });

// The colour and grid page of palette series listens to the chart of the
// series it edits, while it edits it: it leaves the chart's listeners when
// the series goes, and when it goes itself; a chart freed first is not
// called at the page's end (freed reads show under valgrind).
TEST(PagesOutliveWhatTheyEdit, TheGrid3DPageListensWhileItEditsASeriesOnly)
{
  enum class TFirst { TheSeries, TheChart, ThePage };
  const struct {
    const char* Name;
    TFirst Goes;
  } Cases[] = {
      {"the series freed", TFirst::TheSeries},
      {"the chart freed", TFirst::TheChart},
      {"the page freed", TFirst::ThePage},
  };
  RegisterEveryPageKind();
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Chart = std::make_unique<TEditorChart>();
    auto* Series = new TSurfaceSeries(Chart.get());
    Chart->AddSeries(Series);
    Series->FillSampleValues(5);
    const int32_t Without = Chart->ListenerCount();
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    auto* Page = new TGrid3DSeriesEditor(Parent);
    AddFormTo(Page, Parent, Series);
    ASSERT_EQ(Page->Grid3D, Series);
    EXPECT_EQ(Chart->ListenerCount(), Without + 1) << "the page listens to the series' chart";
    switch (K.Goes) {
    case TFirst::TheSeries:
      delete Series;
      EXPECT_EQ(Page->Grid3D, nullptr);
      EXPECT_EQ(Chart->ListenerCount(), Without) << "no series edited, no chart listened to";
      UseEveryControl(Page);
      delete Page;
      EXPECT_EQ(Chart->ListenerCount(), Without);
      break;
    case TFirst::TheChart:
      Chart.reset();
      EXPECT_EQ(Page->Grid3D, nullptr);
      UseEveryControl(Page);
      delete Page;
      break;
    case TFirst::ThePage:
      delete Page;
      EXPECT_EQ(Chart->ListenerCount(), Without);
      Series->SetSeriesColor(clRed);
      break;
    }
  }
}

} // namespace
