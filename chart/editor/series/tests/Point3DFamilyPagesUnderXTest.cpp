// The point 3D, colour grid, tower, vector and bubble cloud pages on a real
// display: a caption's accelerator key leads into its control, and the
// user's next key there writes the series through that control alone.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/BubbleCloudEditor.h"
#include "chart/editor/series/ColorGridEditor.h"
#include "chart/editor/series/Point3DSeriesEditor.h"
#include "chart/editor/series/TowerSeriesEditor.h"
#include "chart/editor/series/VectorSeriesEditor.h"
#include "chart/series/surface/BubbleCloudSeries.h"
#include "chart/series/surface/ColorGridSeries.h"
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/TowerSeries.h"
#include "chart/series/surface/Vector3DSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A series of class S, filled, on Chart, with its page of class E in Host.
template <class S, class E>
TForm* OpenPageOf(TEditorChart& Chart, TEditorHost& Host, const std::function<void(S*)>& Set = nullptr)
{
  auto* Series = new S(&Chart);
  Chart.AddSeries(Series);
  Series->FillSampleValues(6);
  if (Set)
    Set(Series);
  Host.Form()->SetBounds(100, 100, 480, 340);
  auto* Page = new E(Host.Form());
  AddFormTo(Page, Host.AddClientPage(), Series);
  return Page;
}

} // namespace

TEST(Point3DFamilyPagesUnderX, ACaptionsAcceleratorLeadsIntoItsControlAndItsKeysWriteTheSeries)
{
  FATHOMIX_UNDER_X();
  struct TRow {
    const char* Name;
    std::function<TForm*(TEditorChart&, TEditorHost&)> Open;
    // The control on the page that the accelerator leads into.
    std::function<TWinControl*(TForm*)> Control;
    const char* Accelerator;
    const char* Step;
    // What the series holds after the step, seen on the chart's only series.
    std::function<bool(TChartSeries*)> Holds;
  };
  const TRow Rows[] = {
      {"point 3D transparency",
       [](TEditorChart& C, TEditorHost& H) { return OpenPageOf<TPoint3DSeries, TPoint3DSeriesEditor>(C, H); },
       [](TForm* P) -> TWinControl* { return static_cast<TPoint3DSeriesEditor*>(P)->TBTransp; }, "alt+t", "Right",
       [](TChartSeries* S) { return static_cast<TPoint3DSeries*>(S)->Transparency() == 1; }},
      // The plane list stands on Z; one up is Y.
      {"colour grid plane",
       [](TEditorChart& C, TEditorHost& H) { return OpenPageOf<TColorGridSeries, TColorGridEditor>(C, H); },
       [](TForm* P) -> TWinControl* { return static_cast<TColorGridEditor*>(P)->CBPlane; }, "alt+a", "Up",
       [](TChartSeries* S) { return static_cast<TColorGridSeries*>(S)->DrawPlane3D() == cpY; }},
      {"tower stacking",
       [](TEditorChart& C, TEditorHost& H) { return OpenPageOf<TTowerSeries, TTowerSeriesEditor>(C, H); },
       [](TForm* P) -> TWinControl* { return static_cast<TTowerSeriesEditor*>(P)->CBStacked; }, "alt+k", "Down",
       [](TChartSeries* S) { return static_cast<TTowerSeries*>(S)->Stacked() == tsStacked; }},
      // Arrow width and height both start at 4: one up moves the height
      // alone.
      {"vector arrow height",
       [](TEditorChart& C, TEditorHost& H) { return OpenPageOf<TVector3DSeries, TVectorSeriesEditor>(C, H); },
       [](TForm* P) -> TWinControl* { return static_cast<TVectorSeriesEditor*>(P)->Edit2; }, "alt+h", "Up",
       [](TChartSeries* S) {
         auto* V = static_cast<TVector3DSeries*>(S);
         return V->ArrowHeight() == 5 && V->ArrowWidth() == 4;
       }},
      // A size ratio of 1.2 stands at 120; one step right is 121, 1.21.
      {"bubble cloud size ratio",
       [](TEditorChart& C, TEditorHost& H) {
         return OpenPageOf<TBubbleCloudSeries, TBubbleCloudEditor>(C, H,
                                                                   [](TBubbleCloudSeries* B) { B->SetSizeRatio(1.2); });
       },
       [](TForm* P) -> TWinControl* { return static_cast<TBubbleCloudEditor*>(P)->TBRatio; }, "alt+a", "Right",
       [](TChartSeries* S) { return static_cast<TBubbleCloudSeries*>(S)->SizeRatio() == 1.21; }},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TEditorChart C;
    TEditorHost Host;
    TForm* Page = Row.Open(C, Host);
    TChartSeries* Series = C.GetSeries(C.SeriesCount() - 1);
    TWinControl* Target = Row.Control(Page);
    RunUserSteps([&](TXUser& User) {
      if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
        return;
      if (!User.KeysIntoControlOnPage(Page, Target, QString::fromLatin1(Row.Accelerator)))
        return;
      User.Key(QString::fromLatin1(Row.Step));
      User.WaitFor([&] { return Row.Holds(Series); }, "the series written");
    });
  }
}
