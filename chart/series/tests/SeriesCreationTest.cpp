// Series, functions, tools and charts made with unique names, cloned and
// changed into another kind in place; a series' legend symbol on any
// canvas; the parallel preparation of the series drawing the same picture.
#include "chart/core/SeriesCreation.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A tool that follows one series, as a cursor does.
class TFollowTool : public TZuzCustomToolSeries {
public:
  using TZuzCustomToolSeries::TZuzCustomToolSeries;
  String ClassName() const override { return QStringLiteral("TFollowTool"); }
};
// Runs during static initialisation, before the tests start. The reference is never read and is
// there only so that the publishing call has a variable to initialise.
[[maybe_unused]] const TClassInfo& FollowToolClass = PublishClass<TFollowTool>("TFollowTool", "TZuzCustomToolSeries");

// The tests compare the returned pointer with ClassInfoOf, so a kind is checked by the identity of
// its class info, not by its name.
const TClassInfo* Kind(const char* Name) { return FindClassInfo(QString::fromLatin1(Name)); }

// A form-like owner holding a chart and its series, as the editor has it.
struct TOwnedChart {
  TComponent Form{nullptr};
  // Held by a plain pointer and deleted in the destructor below, not through Form.
  TImageTChart* Chart = new TImageTChart();
  TOwnedChart() { Chart->SetName(QStringLiteral("Chart1")); }
  ~TOwnedChart()
  {
    // Series and tools go first, while the chart they refer to still exists, and the chart goes
    // next. Form is a member, so it is destroyed only after this body has run, and by then the
    // series it owned are already gone.
    Chart->FreeAllSeries();
    Chart->Tools().Clear();
    delete Chart;
  }
};

} // namespace

TEST(SeriesCreation, NamesAreUniqueAmongTheOwnersComponents)
{
  TOwnedChart O;
  TChartSeries* S1 = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"));
  TChartSeries* S2 = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"));
  EXPECT_EQ(S1->Name(), QStringLiteral("Series1"));
  EXPECT_EQ(S2->Name(), QStringLiteral("Series2"));
  EXPECT_EQ(S1->Owner(), &O.Form);
  EXPECT_EQ(S1->ParentChart(), O.Chart);
  // Given no chart, a clone joins the chart of its source. It takes the next free number rather
  // than a name built from the source's: both clones are of Series1, yet they become Series3 and
  // Series4.
  TChartSeries* C3 = CloneChartSeries(S1);
  TChartSeries* C4 = CloneChartSeries(S1);
  EXPECT_EQ(C3->Name(), QStringLiteral("Series3"));
  EXPECT_EQ(C4->Name(), QStringLiteral("Series4"));
  EXPECT_EQ(O.Chart->SeriesCount(), 4);

  TChartSeries* Fed = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"), Kind("TAddZuzFunction"));
  // An assertion, not an expectation: the next lines dereference the function, so the test has to
  // stop here if there is none.
  ASSERT_NE(Fed->FunctionType(), nullptr);
  // Functions are numbered apart from series, so the first one gets 1 although the form already
  // holds several series.
  EXPECT_EQ(Fed->FunctionType()->Name(), QStringLiteral("ZuzFunction1"));
  EXPECT_EQ(Fed->FunctionType()->ParentSeries(), Fed);
  // A function class in the place of the series class is refused with an exception.
  EXPECT_THROW(CreateNewSeries(&O.Form, O.Chart, Kind("TAddZuzFunction")), ChartException);
}

TEST(SeriesCreation, AChartOwningItsSeriesKeepsOwningNewOnes)
{
  TOwnedChart O;
  // Made directly with the chart as owner, not through CreateNewSeries. This one series decides
  // the owner of those created after it.
  auto* Own = new TLineSeries(O.Chart);
  O.Chart->AddSeries(Own);
  TChartSeries* S = CreateNewSeries(&O.Form, O.Chart, Kind("TBarSeries"));
  // The form was passed as owner, but the chart already owns its series and takes precedence.
  EXPECT_EQ(S->Owner(), O.Chart);
  TChartSeries* Free = CreateNewSeries(nullptr, O.Chart, Kind("TBarSeries"));
  EXPECT_EQ(Free->Owner(), O.Chart);
}

TEST(SeriesCreation, ClonesCopyKindSettingsAndData)
{
  // Other is declared last and so destroyed first. The copy made below stands in Other's chart but
  // belongs to O.Form, and this order frees it while that owner is still alive.
  TOwnedChart O, Other;
  TChartSeries* S = CreateNewSeries(&O.Form, O.Chart, Kind("TBarSeries"));
  S->SetTitle(QStringLiteral("Depth"));
  for (int I = 0; I < 5; ++I)
    S->AddXY(I, I * I);
  TChartSeries* Copy = CloneChartSeries(S, Other.Chart);
  EXPECT_EQ(ClassInfoOf(Copy), Kind("TBarSeries"));
  EXPECT_EQ(Copy->ParentChart(), Other.Chart);
  // Without an owner argument the copy takes the owner of its source, even though it goes to
  // another chart.
  EXPECT_EQ(Copy->Owner(), &O.Form);
  EXPECT_EQ(Copy->Title(), QStringLiteral("Depth"));
  EXPECT_EQ(PointsOf(Copy), PointsOf(S));
}

TEST(SeriesCreation, CloneChartRebuildsLinksAndTools)
{
  TOwnedChart Source, Dest;
  Source.Chart->Title()->SetCaption(QStringLiteral("Cast 3"));
  TChartSeries* A = CreateNewSeries(&Source.Form, Source.Chart, Kind("TLineSeries"));
  for (int I = 0; I < 4; ++I)
    A->AddXY(I, 10 + I);
  TChartSeries* B = CreateNewSeries(&Source.Form, Source.Chart, Kind("TLineSeries"), Kind("TAddZuzFunction"));
  B->SetDataSource(A);
  auto* Tool = new TFollowTool(&Source.Form);
  Tool->SetParentChart(Source.Chart);
  Tool->SetSeries(A);
  // The destination had series and tools of its own: they go.
  CreateNewSeries(&Dest.Form, Dest.Chart, Kind("TBarSeries"));

  CloneChart(Dest.Chart, Source.Chart, &Dest.Form, true);
  // Two and not three: the bar series the destination had before is gone.
  ASSERT_EQ(Dest.Chart->SeriesCount(), 2);
  TChartSeries* DA = Dest.Chart->GetSeries(0);
  TChartSeries* DB = Dest.Chart->GetSeries(1);
  EXPECT_EQ(ClassInfoOf(DA), Kind("TLineSeries"));
  EXPECT_EQ(DB->DataSources(), std::vector<TComponent*>{DA}) << "fed by the copy, not by the original";
  EXPECT_EQ(PointsOf(DA), PointsOf(A));
  EXPECT_EQ(Dest.Chart->Title()->Caption(), QStringLiteral("Cast 3"));
  ASSERT_EQ(Dest.Chart->Tools().Count(), 1);
  // The source tool was never given a name; the copy is named and numbered among the components of
  // its new owner.
  EXPECT_EQ(Dest.Chart->Tools().Items(0)->Name(), QStringLiteral("ChartTool1"));
  EXPECT_EQ(Dest.Chart->Tools().Items(0)->Owner(), &Dest.Form);
  EXPECT_TRUE(A->ManualData) << "the source's flag comes back";
}

// A series on a custom axis of the source stands on the copy of that axis
// in the destination (a theme preview of a display window shows each line
// on its own axis).
TEST(SeriesCreation, CloneChartKeepsEachSeriesOnTheCopyOfItsCustomAxis)
{
  TOwnedChart Source, Dest;
  TChartSeries* Plain = CreateNewSeries(&Source.Form, Source.Chart, Kind("TLineSeries"));
  TChartSeries* Up = CreateNewSeries(&Source.Form, Source.Chart, Kind("TLineSeries"));
  TChartSeries* Across = CreateNewSeries(&Source.Form, Source.Chart, Kind("TLineSeries"));
  // This axis is used by no series. It moves the two used ones to indexes 1 and 2, so a copy that
  // simply took the first custom axis would fail the test.
  Source.Chart->CustomAxes()->Add();
  TChartAxis* Vertical = Source.Chart->CustomAxes()->Add();
  TChartAxis* Horizontal = Source.Chart->CustomAxes()->Add();
  Horizontal->SetHorizontal(true);
  Up->SetCustomVertAxis(Vertical);
  Across->SetCustomHorizAxis(Horizontal);
  // The control case: a standard axis other than the left one must be carried over as well.
  Plain->SetVertAxis(aRightAxis);

  CloneChart(Dest.Chart, Source.Chart, &Dest.Form, true);
  ASSERT_EQ(Dest.Chart->CustomAxes()->Count(), 3);
  ASSERT_EQ(Dest.Chart->SeriesCount(), 3);
  const TChartSeries* DPlain = Dest.Chart->GetSeries(0);
  const TChartSeries* DUp = Dest.Chart->GetSeries(1);
  const TChartSeries* DAcross = Dest.Chart->GetSeries(2);
  EXPECT_EQ(DPlain->VertAxis(), aRightAxis);
  // Only SetCustomVertAxis was called on the source, and that alone is enough to switch the axis
  // kind to custom.
  EXPECT_EQ(DUp->VertAxis(), aCustomVertAxis);
  EXPECT_EQ(DUp->CustomVertAxis(), Dest.Chart->CustomAxes()->Get(1));
  EXPECT_EQ(DAcross->HorizAxis(), aCustomHorizAxis);
  EXPECT_EQ(DAcross->CustomHorizAxis(), Dest.Chart->CustomAxes()->Get(2));
  EXPECT_EQ(DAcross->VertAxis(), aLeftAxis);
}

TEST(SeriesCreation, ChangeSeriesTypeKeepsDataLinksToolsAndName)
{
  TOwnedChart O;
  // First and Last stand on either side of the series to be changed, so a replacement appended at
  // the end would show in the indexes.
  TChartSeries* First = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"));
  TChartSeries* S = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"));
  TChartSeries* Last = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"));
  S->SetTitle(QStringLiteral("Temperature"));
  for (int I = 0; I < 6; ++I)
    S->AddXY(I, 20 - I);
  int Clicks = 0;
  S->OnClick = [&](TChartSeries*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) { ++Clicks; };
  TChartSeries* Average = CreateNewSeries(&O.Form, O.Chart, Kind("TLineSeries"), Kind("TAddZuzFunction"));
  Average->SetDataSource(S);
  auto* Tool = new TFollowTool(&O.Form);
  Tool->SetParentChart(O.Chart);
  Tool->SetSeries(S);
  // Taken before the change, because S will then point to another object.
  const auto Before = PointsOf(S);

  TChartSeries* Old = S;
  // S is passed by reference and redirected to the new series, which is also the result. Old is
  // only compared afterwards, never dereferenced.
  TChartSeries* Result = ChangeSeriesType(S, Kind("TBarSeries"));
  EXPECT_EQ(Result, S);
  EXPECT_NE(S, Old);
  EXPECT_EQ(ClassInfoOf(S), Kind("TBarSeries"));
  EXPECT_EQ(S->Name(), QStringLiteral("Series2"));
  EXPECT_EQ(S->Title(), QStringLiteral("Temperature"));
  EXPECT_EQ(PointsOf(S), Before);
  EXPECT_EQ(O.Chart->IndexOfSeries(S), 1) << "in the old one's place";
  EXPECT_EQ(O.Chart->GetSeries(0), First);
  EXPECT_EQ(O.Chart->GetSeries(2), Last);
  EXPECT_EQ(O.Chart->SeriesCount(), 4);
  EXPECT_EQ(Average->DataSources(), std::vector<TComponent*>{S}) << "the function series is fed by the new one";
  EXPECT_EQ(Tool->Series(), S) << "the tool follows";
  ASSERT_TRUE(S->OnClick);
  // Called by hand, with no mouse event, to show that the handler itself moved to the new series.
  S->OnClick(S, 0, mbLeft, TShiftState(), 0, 0);
  EXPECT_EQ(Clicks, 1);
  // The function series computes from the new one: the sum of its values.
  ASSERT_FALSE(Ys(*Average).empty());
  // The source holds 20, 19, 18, 17, 16 and 15, which add up to 105. Despite the variable's name,
  // the function is an addition.
  EXPECT_EQ(Ys(*Average).back(), 105);
  // No recalculation is asked for: the new point has to reach the function series by itself,
  // giving 105 + 14 = 119.
  S->AddXY(6, 14);
  ASSERT_FALSE(Ys(*Average).empty());
  EXPECT_EQ(Ys(*Average).back(), 119);

  TChartSeries* Same = S;
  EXPECT_EQ(ChangeSeriesType(S, Kind("TBarSeries")), Same) << "already of that kind";
  EXPECT_EQ(S, Same);

  // Only the chart is passed, so S cannot be redirected this time and may be stale afterwards. The
  // loop therefore fetches each series from the chart again.
  ChangeAllSeriesType(O.Chart, Kind("TLineSeries"));
  for (int32_t I = 0; I < O.Chart->SeriesCount(); ++I)
    EXPECT_EQ(ClassInfoOf(O.Chart->GetSeries(I)), Kind("TLineSeries"));
}

TEST(SeriesCreation, PaintSeriesLegendOnAnyCanvasWithOrWithoutAChart)
{
  TImageTChart Needed; // the chart library and the GUI application
  TLineSeries Alone(nullptr);
  Alone.SetSeriesColor(clRed);
  TBitmap B(40, 20);
  PaintSeriesLegend(&Alone, B.Canvas(), TRect{2, 2, 38, 18});
  EXPECT_EQ(Alone.ParentChart(), nullptr) << "left without a chart";
  B.Canvas()->Release();
  EXPECT_GT(CountColor(*B.ImageData(), clRed), 10);

  TImageTChart Chart;
  auto* S = new TBarSeries(&Chart);
  Chart.AddSeries(S);
  S->SetSeriesColor(clBlue);
  Chart.Paint();
  // A deep copy, since the chart paints into the same image again below.
  const QImage Before = Chart.Image.copy();
  TBitmap C(40, 20);
  PaintSeriesLegend(S, C.Canvas(), TRect{0, 0, 40, 20});
  C.Canvas()->Release();
  // The rectangle covers the whole bitmap of 40 x 20 = 800 pixels; the limit is kept well below
  // that, so the exact shape of the symbol does not matter.
  EXPECT_GT(CountColor(*C.ImageData(), clBlue), 100);
  EXPECT_EQ(S->ParentChart(), &Chart);
  Chart.Paint();
  EXPECT_EQ(Chart.Image, Before) << "the chart's own drawing is unchanged";
}

namespace {
// Tells which drawing canvas its chart had while its symbol was drawn.
class TCanvasSpyLine : public TLineSeries {
public:
  using TLineSeries::TLineSeries;
  String Seen;
  void DrawLegendShape(int32_t ValueIndex, const TRect& Rect) override
  {
    // The canvas has to be noted here, during the drawing, because the chart has its own one back
    // by the time PaintSeriesLegend returns.
    Seen = ParentChart()->InternalCanvas()->ClassName();
    TLineSeries::DrawLegendShape(ValueIndex, Rect);
  }
};
} // namespace

TEST(SeriesCreation, PaintSeriesLegendDrawsWithThePlainCanvasAndPutsTheChartsBack)
{
  TImageTChart Chart;
  Chart.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  // Kept to check by pointer that the very same canvas object returns, not a new one of the same
  // class.
  TCanvas3D* Own = Chart.InternalCanvas();
  auto* S = new TCanvasSpyLine(&Chart);
  Chart.AddSeries(S);
  S->SetSeriesColor(clRed);
  TBitmap B(40, 20);
  PaintSeriesLegend(S, B.Canvas(), TRect{0, 0, 40, 20});
  B.Canvas()->Release();
  EXPECT_EQ(S->Seen, QStringLiteral("TZuzCanvas3D")) << "an anti-aliased chart gives way to the plain canvas";
  EXPECT_EQ(Chart.InternalCanvas(), Own) << "the chart's own canvas is put back";
  EXPECT_EQ(Chart.DefaultCanvas(), QStringLiteral("TGDIPlusCanvas"));
  EXPECT_GT(CountColor(*B.ImageData(), clRed), 10);
}

TEST(SeriesCreation, ParallelPreparationDrawsTheSamePicture)
{
  for (const bool AntiAliased : {false, true}) {
    QImage Pictures[2];
    // Each canvas kind is drawn once with 0 threads, into picture 0, and once with 4, into picture
    // 1, each time on a freshly built chart.
    for (const int32_t Threads : {0, 4}) {
      TImageTChart C;
      if (AntiAliased)
        C.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
      else
        C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
      C.SetView3D(false);
      C.ParallelThreads = Threads;
      // Six waves of amplitude 40 set only 10 apart, so the lines cross and the picture can also
      // depend on the order in which they are drawn.
      for (int K = 0; K < 6; ++K) {
        auto* S = new TFastLineSeries(&C);
        C.AddSeries(S);
        // Drawn as one polyline, whose points are prepared ahead.
        S->SetDrawStyle(flAll);
        S->SetTreatNulls(tnIgnore);
        for (int I = 0; I <= 300; ++I)
          S->AddXY(I, 40 * std::sin(I * 0.05 + K) + K * 10);
      }
      // Without this the comparison could pass with nothing prepared in parallel. It has to hold
      // in the run with 0 threads too.
      ASSERT_TRUE(C.GetSeries(0)->CanBeforeParallel()) << "the lines prepare on the workers";
      C.Paint();
      Pictures[Threads ? 1 : 0] = C.Image.copy();
    }
    // Pictures are compared only within one canvas kind; the aliased and anti-aliased ones are
    // never set against each other.
    EXPECT_EQ(Pictures[0], Pictures[1]) << (AntiAliased ? "anti-aliased" : "aliased");
  }
}
