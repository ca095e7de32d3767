// Parts the series, tools, gauges, pictures' filters, property animations
// and the chart grid make on first read, while an editor page holds them:
// an Assign from an object that never made the part, or the part's setter
// given nil, keeps the part where it is, with the state a first read gives
// it, and what is streamed (or drawn) is as if the part had never been made.
#include "chart/editor/tests/MadePartCases.h"

#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/BackImage.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/ChartGrid.h"
#include "chart/gauges/CustomGauge.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/series/BarSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/map/MapSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

template <class T>
void AddSeriesOf(TEditorChart& C)
{
  C.AddSeries(new T(&C));
}
TChartSeries* LastSeries(TEditorChart& C) { return C.GetSeries(C.SeriesCount() - 1); }

void AddMapShape(TEditorChart& C)
{
  auto* M = new TMapSeries(&C);
  C.AddSeries(M);
  TZuzPolygon* P = M->Shapes()->Add();
  P->AddXY(0, 0);
  P->AddXY(4, 0);
  P->AddXY(4, 4);
  P->SetText(QStringLiteral("bay"));
}
void AddOrgNode(TEditorChart& C)
{
  auto* O = new TOrgSeries(&C);
  C.AddSeries(O);
  O->Add(QStringLiteral("survey office"), -1);
}
// A tool of class T on the chart's left axis.
template <class T>
void AddAxisTool(TEditorChart& C)
{
  auto* Tool = new T(&C);
  Tool->SetParentChart(&C);
  Tool->SetAxis(C.LeftAxis());
}
template <class T>
TPersistent* FirstToolOf(TEditorChart& C)
{
  for (TZuzCustomTool* Tool : C.Tools().Items())
    if (auto* Found = dynamic_cast<T*>(Tool))
      return Found;
  return nullptr;
}
void AddBackImageFilter(TEditorChart& C) { C.BackImage()->Filters()->Add(ClassInfoFor<TBrightnessFilter>()); }

void AddGauge(TEditorChart& C)
{
  auto* G = new TCustomGauge(&C);
  C.AddSeries(G);
  // A new gauge shows a value of chance.
  G->SetValue(40);
}

void PenWidened(TPersistent* P) { As<TZuzPen>(P)->SetWidth(3); }
void PointerWidened(TPersistent* P) { As<TSeriesPointer>(P)->SetHorizSize(9); }

const TMadePartCase MadePartCases[] = {
    {"bar tick lines", AddSeriesOf<TBarSeries>, LastSeries,
     [](TPersistent* H) -> TPersistent* { return As<TCustomBarSeries>(H)->TickLines(); }, PenWidened,
     [](TPersistent* H) { As<TCustomBarSeries>(H)->SetTickLines(nullptr); }},
    {"gantt callout", AddSeriesOf<TGanttSeries>, LastSeries,
     [](TPersistent* H) -> TPersistent* { return As<TGanttSeries>(H)->Callout(); }, PointerWidened,
     [](TPersistent* H) { As<TGanttSeries>(H)->SetCallout(nullptr); }},
    {"equi-volume pointer", AddSeriesOf<TEquiVolumeSeries>, LastSeries,
     [](TPersistent* H) -> TPersistent* { return As<TEquiVolumeSeries>(H)->VolumePointer(); }, PointerWidened,
     [](TPersistent* H) { As<TEquiVolumeSeries>(H)->SetVolumePointer(nullptr); }},
    {"line outline", AddSeriesOf<TLineSeries>, LastSeries,
     [](TPersistent* H) -> TPersistent* { return As<TCustomSeries>(H)->OutLine(); }, PenWidened,
     [](TPersistent* H) { As<TCustomSeries>(H)->SetOutLine(nullptr); }},
    {"contour cell pen", AddSeriesOf<TContourSeries>, LastSeries,
     [](TPersistent* H) -> TPersistent* { return As<TContourSeries>(H)->CellPen(); }, PenWidened,
     [](TPersistent* H) { As<TContourSeries>(H)->SetCellPen(nullptr); }},
    {"map pointer", AddSeriesOf<TMapSeries>, LastSeries,
     [](TPersistent* H) -> TPersistent* { return As<TMapSeries>(H)->Pointer(); }, PointerWidened,
     [](TPersistent* H) { As<TMapSeries>(H)->SetPointer(nullptr); }},
    {"map polygon gradient", AddMapShape,
     [](TEditorChart& C) -> TPersistent* { return As<TMapSeries>(LastSeries(C))->Shapes()->Get(0); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzPolygon>(H)->Gradient(); },
     [](TPersistent* P) { As<TZuzGradient>(P)->SetAngle(33); },
     [](TPersistent* H) { As<TZuzPolygon>(H)->SetGradient(nullptr); }},
    {"organisation node format", AddOrgNode,
     [](TEditorChart& C) -> TPersistent* { return As<TOrgSeries>(LastSeries(C))->Item(0); },
     [](TPersistent* H) -> TPersistent* { return As<TOrgItem>(H)->GetFormat(); },
     [](TPersistent* P) { As<TOrgShape>(P)->SetTransparency(40); },
     [](TPersistent* H) { As<TOrgItem>(H)->SetFormat(nullptr); }},
    {"gauge frame", AddGauge, LastSeries, [](TPersistent* H) -> TPersistent* { return As<TCustomGauge>(H)->Frame(); },
     [](TPersistent* P) { As<TFramedBorder>(P)->SetWidth(17); },
     [](TPersistent* H) { As<TCustomGauge>(H)->SetFrame(nullptr); }},
    {"colour band picture", AddAxisTool<TColorBandTool>, FirstToolOf<TColorBandTool>,
     [](TPersistent* H) -> TPersistent* { return As<TColorBandTool>(H)->Picture(); },
     [](TPersistent* P) { As<TZuzPicture>(P)->Filters()->Add(ClassInfoFor<TBrightnessFilter>()); },
     [](TPersistent* H) { As<TColorBandTool>(H)->SetPicture(nullptr); }},
    {"colour line annotation", AddAxisTool<TColorLineTool>, FirstToolOf<TColorLineTool>,
     [](TPersistent* H) -> TPersistent* { return As<TColorLineTool>(H)->Annotation(); },
     [](TPersistent* P) { As<TAnnotationTool>(P)->SetText(QStringLiteral("datum")); },
     [](TPersistent* H) { As<TColorLineTool>(H)->SetAnnotation(nullptr); }},
    {"picture filter region", AddBackImageFilter,
     [](TEditorChart& C) -> TPersistent* { return C.BackImage()->Filters()->Get(0); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFilter>(H)->Region(); },
     [](TPersistent* P) { As<TFilterRegion>(P)->SetLeft(5); },
     [](TPersistent* H) { As<TZuzFilter>(H)->SetRegion(nullptr); }},
};

TEST(MadePartsOfSeriesAndTools, KeptWithAFirstReadsStateWhenTheSourceHasNone) { RunMadePartCases(MadePartCases); }

// What a component streams on its own.
QByteArray ComponentBytes(TComponent* C)
{
  TBytesStream S;
  TWriter W(S);
  W.WriteComponent(C);
  W.FlushBuffer();
  return S.Bytes();
}

// An animation's curve and links are streamed with the animation itself,
// not with a chart; a curve it holds also replaces its timing.
TEST(MadePartsOfSeriesAndTools, AnimationPartsKeptWithAFirstReadsState)
{
  const struct {
    const char* Name;
    TPersistent* (*Part)(TNumberAnimation&);
    void (*Change)(TPersistent*);
    void (*SetNil)(TNumberAnimation&);
  } Cases[] = {
      {"curve", [](TNumberAnimation& A) -> TPersistent* { return A.Curve(); },
       [](TPersistent* P) {
         As<TAnimationCurve>(P)->X = {0, 0.5, 1};
         As<TAnimationCurve>(P)->Y = {0, 0.8, 0};
       },
       [](TNumberAnimation& A) { A.SetCurve(nullptr); }},
      {"start link", [](TNumberAnimation& A) -> TPersistent* { return A.StartLink(); },
       [](TPersistent* P) { As<TPropertyLink>(P)->SetProp(QStringLiteral("Width")); },
       [](TNumberAnimation& A) { A.SetStartLink(nullptr); }},
      {"end link", [](TNumberAnimation& A) -> TPersistent* { return A.EndLink(); },
       [](TPersistent* P) { As<TPropertyLink>(P)->SetProp(QStringLiteral("Width")); },
       [](TNumberAnimation& A) { A.SetEndLink(nullptr); }},
  };
  for (const auto& Case : Cases) {
    for (const bool ByAssign : {true, false}) {
      SCOPED_TRACE(std::string(Case.Name) + (ByAssign ? " by Assign" : " by setter nil"));
      TComponent Owner(nullptr);
      const auto Made = [&Owner] {
        auto* A = new TNumberAnimation(&Owner);
        A->SetDuration(10);
        return A;
      };
      TNumberAnimation* Never = Made();
      TNumberAnimation* Source = Made();
      TNumberAnimation* A = Made();
      const QByteArray Untouched = ComponentBytes(Never);
      TPersistent* Shown = Case.Part(*A);
      Case.Change(Shown);
      ASSERT_NE(ComponentBytes(A), Untouched) << "the change must show in the stream";

      if (ByAssign)
        A->Assign(Source);
      else
        Case.SetNil(*A);
      EXPECT_EQ(ComponentBytes(A), Untouched);
      // Without a curve the animation runs on its timing, as one never
      // given a curve does.
      for (int32_t Frame : {0, 3, 7, 10})
        EXPECT_DOUBLE_EQ(A->CurveFrameValue(Frame), Never->CurveFrameValue(Frame)) << Frame;
      EXPECT_EQ(Case.Part(*A), Shown);
      Case.Change(Shown);
      EXPECT_NE(ComponentBytes(A), Untouched);
    }
  }
}

// The grid's cell gradient is no chart's: a page showing it keeps it, at
// the state a fresh grid's first read gives.
TEST(MadePartsOfSeriesAndTools, GridCellGradientKeptWithAFirstReadsState)
{
  TCustomChartGrid Fresh(nullptr);
  for (const bool ByAssign : {true, false}) {
    SCOPED_TRACE(ByAssign ? "by assigning a fresh grid's" : "by setter nil");
    TCustomChartGrid Grid(nullptr);
    TZuzGradient* Shown = Grid.GradientCell();
    Shown->SetAngle(33);
    Shown->SetVisible(true);
    ASSERT_FALSE(SameStreamedState(Shown, Fresh.GradientCell()));
    Grid.SetGradientCell(ByAssign ? Fresh.GradientCell() : nullptr);
    EXPECT_EQ(Grid.GradientCell(), Shown);
    EXPECT_TRUE(SameStreamedState(Shown, Fresh.GradientCell()));
    EXPECT_FALSE(Shown->Visible()) << "a first read's gradient is hidden";
  }
}

// A map series draws its point shapes one pixel wide until its pointer is
// read; the pointer given nil, it does so again.
TEST(MadePartsOfSeriesAndTools, MapPointSizeBackWithoutPointer)
{
  TEditorChart C;
  auto* M = new TMapSeries(&C);
  C.AddSeries(M);
  TSeriesPointer* Shown = M->Pointer();
  Shown->SetSizeFloat(0.4f);
  ASSERT_FLOAT_EQ(M->PointSize(), 0.4f);
  M->SetPointer(nullptr);
  EXPECT_FLOAT_EQ(M->PointSize(), 1.0f);
  EXPECT_EQ(M->PointerIfAny(), nullptr);
}

} // namespace
