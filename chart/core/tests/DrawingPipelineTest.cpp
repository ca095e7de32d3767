// The axis panel's drawing pipeline: the order of its steps and events
// on a recording canvas, which axes it shows, the series' visible points,
// their binding to standard and custom axes, and golden images of a chart
// with four standard axes, two custom vertical axes and a gradient
// background on both canvases.
#include "CoreTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "platform/tests/GoldenImage.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesMarks.h"
#include "platform/TypInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records entities by name, and every drawing call of the recording canvas.
class TEntityCanvas : public TRecordingCanvas {
public:
  TVisualBlock* BeginEntity(const String& Entity, TVisualBlock*, TZuzTransform*) override
  {
    Log << QStringLiteral("Begin ") + Entity;
    Open.push_back(Entity);
    return nullptr;
  }
  void EndEntity() override
  {
    Log << QStringLiteral("End ") + (Open.empty() ? QString() : Open.back());
    if (!Open.empty())
      Open.pop_back();
  }
  std::vector<String> Open;
};

// A series that draws a polyline point by point and says so.
class TPolylineSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  void DrawValue(int32_t I) override
  {
    if (auto* R = dynamic_cast<TRecordingCanvas*>(ParentChart()->InternalCanvas()))
      R->Log << QStringLiteral("DrawValue %1").arg(I);
    TCanvas3D* C = ParentChart()->InternalCanvas();
    C->AssignVisiblePenColor(Pen(), SeriesColor());
    if (I == FirstDisplayedIndex())
      C->MoveTo(CalcXPos(I), CalcYPos(I));
    else
      C->LineTo(CalcXPos(I), CalcYPos(I));
  }
};

const char* ToolEventName(TChartToolEvent E)
{
  static const char* Names[] = {"AfterDraw",      "BeforeDrawSeries", "BeforeDraw",
                                "BeforeDrawAxes", "AfterDrawSeries",  "MouseLeave"};
  return Names[E];
}

// A chart drawing on a recording canvas whose tools and events log into
// the canvas's log.
class TRecordedChart : public TImageChart {
public:
  TRecordedChart()
  {
    auto C = std::make_unique<TEntityCanvas>();
    Canvas = C.get();
    SetInternalCanvas(std::move(C));
    SetView3D(false);
    OnBeforeDrawChart = [this](TObject*) { Canvas->Log << QStringLiteral("OnBeforeDrawChart"); };
    OnBeforeDrawAxes = [this](TObject*) { Canvas->Log << QStringLiteral("OnBeforeDrawAxes"); };
    OnBeforeDrawSeries = [this](TObject*) { Canvas->Log << QStringLiteral("OnBeforeDrawSeries"); };
    OnAfterDraw = [this](TObject*) { Canvas->Log << QStringLiteral("OnAfterDraw"); };
  }
  void BroadcastToolEvent(TChartToolEvent E) override
  {
    Canvas->Log << QStringLiteral("tools ") + QString::fromLatin1(ToolEventName(E));
  }
  void BroadcastAnimationEvent(TChartToolEvent E) override
  {
    Canvas->Log << QStringLiteral("animations ") + QString::fromLatin1(ToolEventName(E));
  }
  void BroadcastSeriesToolEvent(TChartToolEvent E, TChartSeries* S) override
  {
    Canvas->Log << QStringLiteral("tools ") + QString::fromLatin1(ToolEventName(E)) + QLatin1Char(' ') + S->Name();
  }
  // The log without the drawing primitives, and without the inside of the
  // axes' own entities.
  QStringList Steps() const
  {
    QStringList R;
    int Depth = 0;
    for (const QString& S : Canvas->Log) {
      const bool Axis = S == QStringLiteral("Begin Left") || S == QStringLiteral("Begin Bottom");
      if (Depth > 0) {
        if (S.startsWith(QStringLiteral("Begin ")))
          ++Depth;
        else if (S.startsWith(QStringLiteral("End ")))
          --Depth;
        continue;
      }
      if (S.contains(QLatin1Char('(')))
        continue;
      R << S;
      if (Axis)
        Depth = 1;
    }
    return R;
  }
  TEntityCanvas* Canvas;
};

} // namespace

TEST(DrawingPipeline, StepsAndEventsInTheirOrder)
{
  for (const bool Behind : {true, false}) {
    SCOPED_TRACE(Behind ? "axes behind the series" : "axes over the series");
    TRecordedChart Chart;
    Chart.SetAxisBehind(Behind);
    auto* S = new TPolylineSeries(&Chart);
    S->SetName(QStringLiteral("Trace"));
    Chart.AddSeries(S);
    for (int I = 0; I < 3; ++I)
      S->AddXY(I, I * I);
    S->BeforeDrawValues = [&](TObject*) { Chart.Canvas->Log << QStringLiteral("BeforeDrawValues"); };
    S->AfterDrawValues = [&](TObject*) { Chart.Canvas->Log << QStringLiteral("AfterDrawValues"); };
    Chart.Draw();
    const QStringList Axes = {QStringLiteral("tools BeforeDrawAxes"),
                              QStringLiteral("animations BeforeDrawAxes"),
                              QStringLiteral("Begin Axes"),
                              QStringLiteral("OnBeforeDrawAxes"),
                              QStringLiteral("Begin Bottom"),
                              QStringLiteral("Begin Left"),
                              QStringLiteral("End Axes")};
    QStringList Want = {QStringLiteral("Begin Panel"), QStringLiteral("End Panel"), QStringLiteral("tools BeforeDraw"),
                        QStringLiteral("animations BeforeDraw"), QStringLiteral("OnBeforeDrawChart")};
    if (Behind)
      Want << Axes;
    Want << QStringLiteral("tools BeforeDrawSeries") << QStringLiteral("animations BeforeDrawSeries")
         << QStringLiteral("OnBeforeDrawSeries") << QStringLiteral("Begin Series") << QStringLiteral("Begin Trace")
         << QStringLiteral("tools BeforeDrawSeries Trace") << QStringLiteral("BeforeDrawValues")
         << QStringLiteral("DrawValue 0") << QStringLiteral("DrawValue 1") << QStringLiteral("DrawValue 2")
         << QStringLiteral("tools AfterDrawSeries Trace") << QStringLiteral("AfterDrawValues")
         << QStringLiteral("End Trace") << QStringLiteral("End Series") << QStringLiteral("tools AfterDrawSeries")
         << QStringLiteral("animations AfterDrawSeries");
    if (!Behind)
      Want << Axes;
    Want << QStringLiteral("tools AfterDraw") << QStringLiteral("animations AfterDraw")
         << QStringLiteral("OnAfterDraw");
    EXPECT_EQ(Chart.Steps(), Want);
  }
}

// Marks on top wait until every series is drawn and then lie over all of
// them, each series' in an entity of its own; marks that clip are kept in
// the chart rectangle as the series' points are.
TEST(DrawingPipeline, MarksOnTopComeAfterEverySeries)
{
  TRecordedChart Chart;
  Chart.Canvas->SupportsID = true;
  TChartSeries* Series[2];
  const char* Names[] = {"Over", "Under"};
  for (int K = 0; K < 2; ++K) {
    Series[K] = new TPolylineSeries(&Chart);
    Series[K]->SetName(QString::fromLatin1(Names[K]));
    Chart.AddSeries(Series[K]);
    Series[K]->AddXY(1, 1);
    Series[K]->AddXY(2, 3);
    Series[K]->Marks()->SetVisible(true);
  }
  Series[0]->Marks()->SetOnTop(true);
  Series[0]->Marks()->SetClip(true);
  Chart.Draw();
  QStringList Got;
  bool In = false;
  int MarksDepth = 0;
  for (const QString& L : Chart.Canvas->Log) {
    if (L == QStringLiteral("Begin Series"))
      In = true;
    if (!In)
      continue;
    // What a mark draws inside its entity is not the pipeline's.
    if (MarksDepth > 0 && !(L == QStringLiteral("End Marks") && MarksDepth == 1)) {
      if (L.startsWith(QStringLiteral("Begin ")))
        ++MarksDepth;
      else if (L.startsWith(QStringLiteral("End ")))
        --MarksDepth;
      continue;
    }
    // The entities of the series and their marks, not those of each point.
    const QString Entity = L.section(QLatin1Char(' '), 1);
    const bool Point = !Entity.isEmpty() && Entity.at(0).isDigit();
    if (((L.startsWith(QStringLiteral("Begin ")) || L.startsWith(QStringLiteral("End "))) && !Point) ||
        L.startsWith(QStringLiteral("ClipCube(")) || L.startsWith(QStringLiteral("UnClipRectangle(")))
      Got << L;
    if (L == QStringLiteral("Begin Marks"))
      MarksDepth = 1;
    else if (L == QStringLiteral("End Marks"))
      MarksDepth = 0;
    if (L == QStringLiteral("End Series"))
      break;
  }
  const QStringList Want = {
      QStringLiteral("Begin Series"),      QStringLiteral("ClipCube()"),        QStringLiteral("Begin Over"),
      QStringLiteral("UnClipRectangle()"), QStringLiteral("End Over"),          QStringLiteral("ClipCube()"),
      QStringLiteral("Begin Under"),       QStringLiteral("UnClipRectangle()"), QStringLiteral("Begin Marks"),
      QStringLiteral("End Marks"),         QStringLiteral("End Under"),         QStringLiteral("Begin Over_Top"),
      QStringLiteral("ClipCube()"),        QStringLiteral("Begin Marks"),       QStringLiteral("End Marks"),
      QStringLiteral("UnClipRectangle()"), QStringLiteral("End Over_Top"),      QStringLiteral("End Series"),
  };
  EXPECT_EQ(Got, Want);
}

// What a chart publishes (for files and the editors), by name.
TEST(DrawingPipeline, TheAxisPanelPublishesItsListsAndEvents)
{
  TImageChart Chart;
  for (const char* Name : {"Animations",        "AxisBehind",
                           "AxisVisible",       "BottomAxis",
                           "Chart3DPercent",    "ClipPoints",
                           "CustomAxes",        "DepthAxis",
                           "DepthTopAxis",      "Hover",
                           "LeftAxis",          "Pages",
                           "RightAxis",         "SeriesGroups",
                           "SeriesList",        "Tools",
                           "TopAxis",           "View3DWalls",
                           "OnAddSeries",       "OnBeforeDrawAxes",
                           "OnBeforeDrawChart", "OnBeforeDrawSeries",
                           "OnGetAxisLabel",    "OnGetNextAxisLabel",
                           "OnPageChange",      "OnRemoveSeries",
                           "OnValidDataSource"})
    EXPECT_NE(GetPropInfo(&Chart, QString::fromLatin1(Name)), nullptr) << Name;
  // The lists' items travel as the chart's children, not as the lists.
  Chart.AddSeries(new TChartSeries(&Chart));
  for (const char* Name : {"Animations", "SeriesList", "Tools"})
    EXPECT_FALSE(IsStoredProp(&Chart, GetPropInfo(&Chart, QString::fromLatin1(Name)))) << Name;
}

TEST(DrawingPipeline, AFailingStepLeavesRepaintingOn)
{
  TRecordedChart Chart;
  Chart.OnBeforeDrawSeries = [](TObject*) { throw Exception(QStringLiteral("broken handler")); };
  EXPECT_THROW(Chart.Draw(), Exception);
  EXPECT_TRUE(Chart.AutoRepaint());
}

TEST(DrawingPipeline, WhichAxesAreShown)
{
  struct Case {
    const char* Name;
    std::function<void(TImageChart&)> Setup;
    std::vector<bool> Shown; // bottom, top, left, right
  };
  const Case Cases[] = {
      {"without series every axis shows", [](TImageChart&) {}, {true, true, true, true}},
      {"an active series shows its own axes",
       [](TImageChart& C) { C.AddSeries(new TChartSeries(&C))->AddXY(1, 1); },
       {true, false, true, false}},
      {"an inactive series does not",
       [](TImageChart& C) {
         C.AddSeries(new TChartSeries(&C))->AddXY(1, 1);
         TChartSeries* Off = C.AddSeries(new TChartSeries(&C));
         Off->SetHorizAxis(aTopAxis);
         Off->SetVertAxis(aRightAxis);
         Off->SetActive(false);
       },
       {true, false, true, false}},
      {"no active series at all: every axis shows",
       [](TImageChart& C) { C.AddSeries(new TChartSeries(&C))->SetActive(false); },
       {true, true, true, true}},
      {"a series without axes alone hides every axis",
       [](TImageChart& C) { C.AddSeries(new TNoAxisSeries(&C)); },
       {false, false, false, false}},
      // A pie or a gauge beside a line leaves the line its axes, whichever
      // stands first.
      {"a series without axes before one with axes",
       [](TImageChart& C) {
         C.AddSeries(new TNoAxisSeries(&C));
         C.AddSeries(new TChartSeries(&C));
       },
       {true, false, true, false}},
      {"a series without axes after one with axes leaves that one's",
       [](TImageChart& C) {
         C.AddSeries(new TChartSeries(&C));
         C.AddSeries(new TNoAxisSeries(&C));
       },
       {true, false, true, false}},
      {"an inactive series without axes hides nothing",
       [](TImageChart& C) {
         C.AddSeries(new TNoAxisSeries(&C))->SetActive(false);
         C.AddSeries(new TChartSeries(&C));
       },
       {true, false, true, false}},
      {"both axes of a pair",
       [](TImageChart& C) {
         TChartSeries* S = C.AddSeries(new TChartSeries(&C));
         S->SetHorizAxis(aBothHorizAxis);
       },
       {true, true, true, false}},
      {"axes switched off", [](TImageChart& C) { C.SetAxisVisible(false); }, {false, false, false, false}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TImageChart Chart;
    Chart.SetView3D(false);
    C.Setup(Chart);
    Chart.Draw();
    const std::vector<bool> Got = {Chart.IsAxisVisible(Chart.BottomAxis()), Chart.IsAxisVisible(Chart.TopAxis()),
                                   Chart.IsAxisVisible(Chart.LeftAxis()), Chart.IsAxisVisible(Chart.RightAxis())};
    EXPECT_EQ(Got, C.Shown);
    EXPECT_FALSE(Chart.IsAxisVisible(Chart.DepthAxis())); // 2D
  }
}

// In 3D on a canvas that does not turn the scene, series that share a depth
// slot are drawn together point by point, so that the nearer series' point
// covers the farther one's at each step; an inactive series' marks, values
// and events stay out.
TEST(DrawingPipeline, SeriesSharingADepthSlotAreDrawnPointByPoint)
{
  struct TNamedPoints : TChartSeries {
    using TChartSeries::TChartSeries;
    void DrawValue(int32_t I) override
    {
      static_cast<TRecordingCanvas*>(ParentChart()->InternalCanvas())->Log << Name() + QString::number(I);
    }
  };
  TRecordedChart Chart;
  Chart.SetView3D(true);
  ASSERT_FALSE(Chart.InternalCanvas()->SupportsFullRotation());
  TChartSeries* Series[3] = {};
  for (int K = 0; K < 3; ++K) {
    Series[K] = Chart.AddSeries(new TNamedPoints(&Chart));
    Series[K]->SetName(QString(QLatin1Char(char('A' + K))));
    Series[K]->SetZOrder(0);
    for (int I = 0; I < 3; ++I)
      Series[K]->AddXY(I, I + K);
  }
  Series[1]->SetActive(false);
  Chart.Draw();
  QStringList Points;
  for (const QString& L : Chart.Canvas->Log)
    if (L.size() == 2 && (L[0] == QLatin1Char('A') || L[0] == QLatin1Char('B') || L[0] == QLatin1Char('C')))
      Points << L;
  EXPECT_EQ(Points, (QStringList{"A0", "C0", "A1", "C1", "A2", "C2"}));
}

// A hidden axis takes no room of its own, but the room the axes' label hook
// asks for it is taken from that axis' side of the chart rectangle.
TEST(DrawingPipeline, AHiddenAxisGivesUpTheRoomItsHookAsksFor)
{
  struct Case {
    const char* Name;
    int32_t Room;
    int32_t DBottom, DLeft;
  };
  const Case Cases[] = {
      {"no room asked", 0, 0, 0},
      {"23 pixels under the hidden bottom axis", 23, -23, 0},
      {"more than the rectangle: one pixel row is left", 10000, 0, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageChart Plain(400, 300), Hooked(400, 300);
    for (TImageChart* C : {&Plain, &Hooked}) {
      C->SetView3D(false);
      C->AddSeries(new TChartSeries(C))->AddXY(1, 1);
      C->BottomAxis()->SetVisible(false);
    }
    TChartAxis* Bottom = Hooked.BottomAxis();
    Hooked.Axes().CalcPosLabels = [&K, Bottom](TChartAxis* Axis, int32_t Value) {
      return Axis == Bottom ? Value + K.Room : Value;
    };
    Plain.Draw();
    Hooked.Draw();
    if (K.Room > 1000) {
      EXPECT_EQ(Hooked.ChartRect.Bottom, Hooked.ChartRect.Top + 1);
      continue;
    }
    EXPECT_EQ(Hooked.ChartRect.Bottom - Plain.ChartRect.Bottom, K.DBottom);
    EXPECT_EQ(Hooked.ChartRect.Left - Plain.ChartRect.Left, K.DLeft);
    EXPECT_EQ(Hooked.ChartRect.Top, Plain.ChartRect.Top);
  }
}

TEST(DrawingPipeline, VisiblePointsFollowTheAxis)
{
  struct Case {
    const char* Name;
    double Min, Max;
    bool Between, Ordered, Inverted;
    int32_t First, Last;
  };
  const Case Cases[] = {
      {"inside", 10.5, 20.5, false, true, false, 11, 20},
      {"with the segment leading out", 10.5, 20.5, true, true, false, 11, 21},
      {"inverted axis", 10.5, 20.5, false, true, true, 11, 20},
      {"points wholly left of the scale", 150, 200, false, true, false, -1, -1},
      {"unordered points are all drawn", 10.5, 20.5, false, false, false, 0, 99},
      {"the scale beyond the points", -10, 200, false, true, false, 0, 99},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRecordedChart Chart;
    auto* S = new TPolylineSeries(&Chart);
    Chart.AddSeries(S);
    if (!C.Ordered)
      S->XValues()->SetOrder(loNone);
    for (int I = 0; I < 100; ++I)
      S->AddXY(I, I % 7);
    S->DrawBetweenPoints = C.Between;
    Chart.BottomAxis()->SetMinMax(C.Min, C.Max);
    Chart.BottomAxis()->SetInverted(C.Inverted);
    Chart.Draw();
    EXPECT_EQ(S->FirstValueIndex(), C.First);
    EXPECT_EQ(S->LastValueIndex(), C.Last);
    const int32_t Drawn = C.First < 0 ? 0 : C.Last - C.First + 1;
    EXPECT_EQ(Chart.Canvas->Calls(QStringLiteral("DrawValue")).size(), Drawn);
    // Drawn from the last visible point on.
    if (C.Inverted) {
      EXPECT_EQ(Chart.Canvas->Calls(QStringLiteral("DrawValue")).front(), QStringLiteral("DrawValue %1").arg(C.Last));
    }
  }
}

// Points inside the scales: the whole series when every point is in the
// visible range (unordered positions always are), else the points of the
// range whose values lie within the value axis' scale.
TEST(DrawingPipeline, VisibleCountCountsThePointsInsideTheScales)
{
  struct Case {
    const char* Name;
    bool Ordered;
    double MinX, MaxX, MinY, MaxY;
    int32_t Expected;
  };
  // Points (i, i mod 7), i = 0 .. 99; on 11 .. 20 the values are 4 5 6 0 1 2 3 4 5 6.
  const Case Cases[] = {
      {"the whole series", true, -10, 200, -1, 10, 100},
      {"ordered, values 0 to 3", true, 10.5, 20.5, 0, 3, 4},
      {"unordered, values 0 to 3", false, 10.5, 20.5, 0, 3, 100},
      {"ordered, every value", true, 10.5, 20.5, -1, 10, 10},
      {"nothing on the scale", true, 150, 200, -1, 10, 0},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TRecordedChart Chart;
    auto* S = new TPolylineSeries(&Chart);
    Chart.AddSeries(S);
    if (!K.Ordered)
      S->XValues()->SetOrder(loNone);
    for (int I = 0; I < 100; ++I)
      S->AddXY(I, I % 7);
    Chart.BottomAxis()->SetMinMax(K.MinX, K.MaxX);
    Chart.LeftAxis()->SetMinMax(K.MinY, K.MaxY);
    Chart.Draw();
    EXPECT_EQ(S->VisibleCount(), K.Expected);
  }
}

TEST(DrawingPipeline, SeriesDrawThroughTheirAxes)
{
  TRecordedChart Chart;
  TChartAxis* Custom = Chart.CustomAxes()->Add();
  auto* S = new TPolylineSeries(&Chart);
  Chart.AddSeries(S);
  S->SetCustomVertAxis(Custom);
  EXPECT_EQ(S->GetVertAxis(), Custom);
  EXPECT_EQ(S->VertAxis(), aCustomVertAxis);
  Custom->SetMinMax(0, 10);
  Custom->SetStartPosition(50); // the lower half of the chart
  S->AddXY(0, 0);
  S->AddXY(1, 10);
  Chart.Draw();
  const TRect& R = Chart.ChartRect;
  EXPECT_EQ(S->CalcYPos(0), R.Bottom);
  EXPECT_EQ(S->CalcYPos(1), R.Top + (R.Bottom - R.Top) / 2);
  EXPECT_EQ(S->CalcXPos(1), R.Right);
  // Far beyond the scale the pixels handed to the canvas stay in range.
  S->AddXY(2, 1e12);
  Chart.BottomAxis()->SetMinMax(0, 1);
  Chart.Canvas->Log.clear();
  Chart.Draw();
  for (const QString& L : Chart.Canvas->Calls(QStringLiteral("LineTo")))
    for (const QString& V : L.mid(7).chopped(1).split(QLatin1Char(',')))
      EXPECT_LE(std::abs(V.toLongLong()), ZuzMaxPixelPos) << L.toStdString();
  // Back to the left axis.
  S->SetCustomVertAxis(nullptr);
  EXPECT_EQ(S->GetVertAxis(), Chart.LeftAxis());
  EXPECT_EQ(S->VertAxis(), aLeftAxis);

  // The chart's OnDrawValue draws instead of the series.
  std::vector<int32_t> Drawn;
  Chart.OnDrawValue = [&](TChartSeries*, int32_t I) { Drawn.push_back(I); };
  Chart.Canvas->Log.clear();
  Chart.Draw();
  EXPECT_EQ(Drawn, (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(Chart.Canvas->Calls(QStringLiteral("DrawValue")).isEmpty());

  // Unnamed series are named by their place.
  Chart.AddSeries(new TChartSeries(&Chart));
  auto* Third = Chart.AddSeries(new TChartSeries(&Chart));
  EXPECT_EQ(Third->SeriesNameOrIndex(), QStringLiteral("Series3"));
}

TEST(DrawingPipeline, DepthSizesAndZOrders)
{
  TImageChart Chart;
  auto* A = Chart.AddSeries(new TChartSeries(&Chart));
  auto* B = Chart.AddSeries(new TChartSeries(&Chart));
  A->AddXY(0, 1);
  B->AddXY(0, 2);
  Chart.SetView3D(false);
  Chart.Draw();
  EXPECT_EQ(Chart.Width3D(), 0);
  EXPECT_EQ(Chart.Height3D(), 0);
  EXPECT_EQ(Chart.SeriesWidth3D(), 0);
  EXPECT_EQ(A->IZOrder, 0);
  EXPECT_EQ(B->IZOrder, 0);
  Chart.SetView3D(true);
  Chart.View3DOptions()->SetOrthogonal(true);
  Chart.Draw();
  // Two series slots, each Chart3DPercent tenths of a percent of the chart
  // width deep.
  EXPECT_GT(Chart.SeriesWidth3D(), 0);
  EXPECT_EQ(Chart.Width3D(), 2 * Chart.SeriesWidth3D());
  EXPECT_EQ(Chart.Height3D(), 2 * Chart.SeriesHeight3D());
  EXPECT_EQ(A->IZOrder, 1); // the first series lies at the back
  EXPECT_EQ(B->IZOrder, 0);
  EXPECT_EQ(A->StartZ, Chart.SeriesWidth3D());
  EXPECT_EQ(A->EndZ, 2 * Chart.SeriesWidth3D());
}

namespace {

// The chart of the golden images: a gradient background, bottom and left
// axes for one trace, top and right axes for another, and two custom
// vertical axes left of the chart for two more (one inverted, as depths
// are), each 60 pixels further out.
void BuildGoldenChart(TImageChart& C)
{
  C.SetView3D(false);
  C.Gradient()->SetVisible(true);
  C.Gradient()->SetStartColor(15378841);
  C.Gradient()->SetEndColor(16777088);
  C.SetMarginUnits(muPixels);
  C.SetMarginLeft(130);
  C.SetMarginTop(5);
  C.SetMarginRight(5);
  C.SetMarginBottom(5);
  auto* Main = new TPolylineSeries(&C);
  C.AddSeries(Main);
  for (int I = 0; I <= 20; ++I)
    Main->AddXY(I, (I * 7) % 13);
  auto* Other = new TPolylineSeries(&C);
  C.AddSeries(Other);
  Other->SetHorizAxis(aTopAxis);
  Other->SetVertAxis(aRightAxis);
  for (int I = 0; I <= 10; ++I)
    Other->AddXY(100 + I * 10, 1000 - I * I * 7);
  const char* Titles[] = {"Temperature", "Depth, m"};
  for (int K = 0; K < 2; ++K) {
    TChartAxis* A = C.CustomAxes()->Add();
    A->SetPositionUnits(muPixels);
    A->SetPositionPercent(-60 * (K + 1));
    A->Grid()->SetVisible(false);
    A->Title()->SetCaption(QString::fromLatin1(Titles[K]));
    A->SetInverted(K == 1);
    auto* S = new TPolylineSeries(&C);
    C.AddSeries(S);
    S->SetCustomVertAxis(A);
    A->Axis()->SetColor(S->SeriesColor());
    for (int I = 0; I <= 20; ++I)
      S->AddXY(I, K ? I * 2.5 : 10 + (I % 5));
  }
  C.BottomAxis()->Title()->SetCaption(QStringLiteral("Time"));
  C.LeftAxis()->Title()->SetCaption(QStringLiteral("Level"));
}

} // namespace

TEST(DrawingPipeline, GoldenChartWithStandardAndCustomAxes)
{
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TCanvas3D>()> Make;
  };
  const Case Cases[] = {
      {"chart_axes_gdi", [] { return std::make_unique<TZuzCanvas3D>(); }},
      {"chart_axes_gdiplus", [] { return std::make_unique<TGDIPlusCanvas>(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TImageChart Chart(500, 320);
    Chart.SetInternalCanvas(C.Make());
    BuildGoldenChart(Chart);
    Chart.Image.fill(Qt::black);
    Chart.Draw();
    EXPECT_GOLDEN(Chart.Image, QString::fromLatin1(C.Name), 8, 40);
  }
}

TEST(DrawingPipeline, TheBottomAxisShowsInTheUsualThreeDView)
{
  // The back wall seen from the front faces the viewer: the bottom axis is
  // drawn with the others, not left for a wall in front of the series.
  TImageChart Chart;
  ASSERT_TRUE(Chart.View3D());
  auto* S = Chart.AddSeries(new TChartSeries(&Chart));
  S->AddXY(0, 0);
  S->AddXY(100, 1);
  Chart.Draw();
  EXPECT_FALSE(Chart.DrawBackWallAfter(0));
  EXPECT_GT(Chart.BottomAxis()->Items()->Count(), 1);
}

namespace {
// A chart that notes the depth its walls made room for.
class TWallRoomChart : public TImageTChart {
public:
  int32_t DepthWithRoom = -1;

protected:
  void CalcWallsRect() override
  {
    TImageTChart::CalcWallsRect();
    DepthWithRoom = Width3D();
  }
};
} // namespace

// The 3D depth is sized once, when the walls take room for it: the
// series are drawn at the depth the chart rectangle was narrowed by.
TEST(DrawingPipeline, TheDepthDrawnIsTheDepthTheWallsMadeRoomFor)
{
  for (const int32_t Percent : {15, 40, 100}) {
    SCOPED_TRACE(Percent);
    TWallRoomChart Chart;
    ASSERT_TRUE(Chart.View3D());
    Chart.SetChart3DPercent(Percent);
    auto* S = Chart.AddSeries(new TChartSeries(&Chart));
    S->AddXY(0, 0);
    S->AddXY(100, 1);
    Chart.Draw();
    EXPECT_GT(Chart.DepthWithRoom, 0);
    EXPECT_EQ(Chart.Width3D(), Chart.DepthWithRoom);
  }
}
