// The three chart windows (time-series graph, depth-profile graph, position
// graph) over the test host, fed by the simulator's cast through the real
// core (CastFixture.h): their lines hold what the core computed and kept
// (value table, history, depth tables); the legend's check boxes, the axis
// click, the copy action and the look after a short cast.
#include "CastFixture.h"
#include "PainterHold.h"

#include "chart/editor/form/ChartActionEdit.h"
#include "app/windows/ChartPicture.h"
#include "app/windows/ChartScaleDlg.h"
#include "app/windows/ChartWindow.h"
#include "app/windows/DisplayWindows.h"
#include "app/windows/MDIBathyGraph.h"
#include "app/windows/MDIGraph.h"
#include "app/windows/MDIPosGraph.h"
#include "app/windows/MDIScale.h"
#include "app/windows/QvNumEdit.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/FastLineSeries.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/tools/VideoTool.h"
#include "platform/ActnList.h"
#include "platform/AviFile.h"
#include "platform/Bitmap.h"
#include "platform/Colors.h"
#include "platform/ManualClock.h"
#include "platform/Timer.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Thread.h"
#include "platform/tests/ExternalTool.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <set>

#include <array>
#include <cmath>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <chrono>
#include <thread>
#include <utility>

namespace {

using TPoints = std::vector<std::pair<double, double>>;

TPoints Points(const TChartSeries& S)
{
  TPoints P;
  for (int32_t I = 0; I < S.Count(); ++I)
    P.emplace_back((*S.XValues())[I], (*S.YValues())[I]);
  return P;
}

// With the depth: depth is item 7, total depth item 8, salinity item 9.
const std::set<int> WithDepth = {0, 1, 2, 3, 4, 5, 6, 7, 10};

// The regions a widget paints while it lives.
class TPaintRects : public QObject {
public:
  explicit TPaintRects(QWidget* Widget) { Widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* E) override
  {
    if (E->type() == QEvent::Paint)
      Painted |= static_cast<QPaintEvent*>(E)->region();
    return false;
  }
  QRegion Painted;
};

class ChartWindowsTest : public TCastTest {
protected:
  // The three chart windows with depth items shown, at Bounds(K) (K 0
  // graph, 1 depth profile, 2 position graph), after a short cast.
  std::array<TChartWindow*, 3> CastThreeCharts(const std::function<TRect(int)>& Bounds)
  {
    StartWith(WithDepth);
    auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
    Choose(*G, {2, 3, 8});
    auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
    Choose(*B, {3, 9});
    auto* P = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
    const std::array<TChartWindow*, 3> Windows = {G, B, P};
    for (int K = 0; K < 3; ++K) {
      const TRect R = Bounds(K);
      Windows[static_cast<size_t>(K)]->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    }
    Cast(20);
    return Windows;
  }

  // A pixel of Chart where Hit holds, after the chart has been painted.
  static std::optional<QPoint> Find(TChart& Chart, const std::function<bool(const TPoint&)>& Hit)
  {
    (void)Chart.Handle()->grab();
    for (int32_t Y = 0; Y < Chart.Height(); ++Y)
      for (int32_t X = 0; X < Chart.Width(); ++X)
        if (Hit(TPoint{X, Y}))
          return QPoint(X, Y);
    return std::nullopt;
  }

  static std::optional<QPoint> FindAxis(TChart& Chart, TChartAxis* Axis)
  {
    return Find(Chart, [&](const TPoint& P) {
      const TChartClickedPart Part = Chart.CalcNeedClickedPart(P, false);
      return Part.Part == cpAxis && Part.AAxis == Axis;
    });
  }

  // A graph window of three items that samples have reached, its pictures
  // drawn: for the tools added to it.
  TMDIGraph* SampledGraph()
  {
    StartWith(WithDepth);
    auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
    Choose(*G, {2, 3, 8});
    Cast(3);
    TPictureChart::WaitAll();
    return G;
  }

  // The chart drawn by its window's paint as it stands, not the painter's
  // picture of it: marked changed as a sample marks it, which leaves the
  // back of its pictures kept.
  static QImage DrawnAnew(TPictureChart& Chart)
  {
    Chart.HoldPaints();
    Chart.Invalidate();
    Chart.ReleasePaints();
    QImage Anew(Chart.Handle()->size(), QImage::Format_ARGB32_Premultiplied);
    Anew.fill(Qt::black);
    Chart.Handle()->render(&Anew);
    return Anew.convertToFormat(QImage::Format_RGB32);
  }

  // The line's points as the core's history gives them for item slot
  // Slot: one per sample, 0 where the text is no number.
  TPoints HistoryPoints(int Slot)
  {
    const TCoreData& C = Core();
    TPoints P;
    for (int32_t J = 0; J < C.History.Time_Array_Index(); ++J) {
      double V = 0;
      if (!TryStrToFloat(C.History.Value(Slot, J), V))
        V = 0;
      P.emplace_back(TChartWindow::PointTime(C.History.DateArray(J), C.History.TimeArray(J)), V);
    }
    return P;
  }
};

// Lets Seen watch every label of Axis that the window's own label filter
// lets through, with the place it is drawn at.
void WatchDrawnLabels(TChartAxis* Axis, std::function<void(TChartAxis*, int32_t X, int32_t Y, const String&)> Seen)
{
  const TAxisDrawLabelEvent Window = Axis->OnDrawLabel;
  Axis->OnDrawLabel = [Window, Seen](TChartAxis* A, int32_t& X, int32_t& Y, int32_t& Z, String& Text, bool& Draw) {
    if (Window)
      Window(A, X, Y, Z, Text, Draw);
    if (Draw)
      Seen(A, X, Y, Text);
  };
}

} // namespace

TEST_F(ChartWindowsTest, TheChartKindsOpenFromTheDisplayTypeMenuWithTheirChartMenu)
{
  TDisplayTestHost& F = StartWith(CastSlots);
  // The kinds the main window's Display Type menu offers.
  for (TMdiChildKind Kind :
       {TMdiChildKind::Graph, TMdiChildKind::BathyGraph, TMdiChildKind::PositionGraph, TMdiChildKind::Scale})
    EXPECT_TRUE(F.DisplayWindows().CanOpen(Kind)) << int(Kind);
  struct TCase {
    TMdiChildKind Kind;
    const char* Form;
    const char* Caption;
    bool Items;
  };
  const TCase Cases[] = {
      {TMdiChildKind::Graph, "MDIGraph", "Graph Window", true},
      {TMdiChildKind::BathyGraph, "MDIBathyGraph", "Bathy Graph Window", true},
      {TMdiChildKind::PositionGraph, "MDIPosGraph", "Position Graph Window", false},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Form);
    const size_t Entries = F.ActionArray.size();
    auto* W = Open<TChartWindow>(K.Kind);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Name(), QString::fromLatin1(K.Form));
    EXPECT_EQ(W->Caption(), QString::fromLatin1(K.Caption));
    EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, 240}));
    EXPECT_EQ(W->ScreenNumber(), F.CreateNumber);
    EXPECT_EQ(F.ActionArray.size(), Entries + 1);
    EXPECT_EQ(W->Chart1->Parent(), W);
    // 2D: no 3D view and no walls.
    EXPECT_FALSE(W->Chart1->View3D());
    EXPECT_FALSE(W->Chart1->View3DWalls());
    TMenuItem* Menu = W->PopupActionBar1->Items();
    const int32_t Lists = K.Items ? 3 : 0;
    ASSERT_EQ(Menu->Count(), Lists + 1);
    if (K.Items) {
      EXPECT_EQ(W->Action(8)->Caption(), QStringLiteral("Salinity, PSU"));
    }
    TMenuItem* Chart = Menu->Items(Lists);
    EXPECT_EQ(Chart->Caption(), QStringLiteral("Chart"));
    ASSERT_EQ(Chart->Count(), 3);
    EXPECT_EQ(Chart->Items(0)->Caption(), QStringLiteral("&Copy"));
    EXPECT_EQ(Chart->Items(1)->Caption(), QStringLiteral("&Save..."));
    EXPECT_EQ(Chart->Items(2)->Caption(), QStringLiteral("&Edit..."));
    EXPECT_EQ(W->ChartActionEdit1->Hint(), QStringLiteral("Edit Chart"));
    EXPECT_EQ(W->ChartActionEdit1->Chart(), W->Chart1);
    EXPECT_EQ(W->ChartActionEdit1->Category(), QStringLiteral("Chart"));
    EXPECT_EQ(W->ChartActionCopy1->Hint(), QStringLiteral("Copy to Clipboard"));
    EXPECT_EQ(W->ChartActionCopy1->Chart(), W->Chart1);
    EXPECT_EQ(W->ChartActionSave1->Hint(), QStringLiteral("Save Chart"));
    EXPECT_EQ(W->ChartActionSave1->Chart(), W->Chart1);
    EXPECT_EQ(W->ChartActionSave1->Category(), QStringLiteral("Chart"));
  }
  // The graph's bottom axis shows dates as the creator set them; the
  // position graph's as its showing did.
  EXPECT_EQ(Windows<TMDIGraph>().front()->Chart1->BottomAxis()->DateTimeFormat(), QStringLiteral("dd/mm/yy hh:mm:ss"));
  EXPECT_EQ(Windows<TMDIPosGraph>().front()->Chart1->BottomAxis()->DateTimeFormat(),
            QStringLiteral("dd/mm/yy hh:mm:ss"));
}

TEST_F(ChartWindowsTest, TheGraphDrawsOneLineAndAxisPerItemInItemOrderWithTheCoresValues)
{
  StartWith(CastSlots);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(G, nullptr);
  // Chosen out of order: lines and axes follow the items.
  Choose(*G, {7, 3, 1, 2});
  TChart* C = G->Chart1;
  ASSERT_EQ(C->SeriesCount(), 4);
  ASSERT_EQ(C->CustomAxes()->Count(), 4);
  EXPECT_EQ(C->MarginLeft(), 240);
  EXPECT_EQ(C->BottomAxis()->Title()->Caption(), QStringLiteral("DATE / TIME"));
  struct TWant {
    int Item;
    int Slot;
    const char* Title;
    bool Inverted;
  };
  const TWant Wants[] = {{1, 0, "Conductivity, mS/cm", true},
                         {2, 1, "Pressure, dBar", true},
                         {3, 2, "Temperature, degC", false},
                         {7, 7, "Total Depth, m", true}};
  for (int32_t K = 0; K < 4; ++K) {
    SCOPED_TRACE(Wants[K].Title);
    TChartSeries* S = C->GetSeries(K);
    TChartAxis* A = C->CustomAxes()->Get(K);
    EXPECT_NE(dynamic_cast<TFastLineSeries*>(S), nullptr);
    EXPECT_EQ(S->Title(), QString::fromLatin1(Wants[K].Title));
    EXPECT_EQ(S->CustomVertAxis(), A);
    EXPECT_TRUE(S->XValues()->DateTime());
    EXPECT_EQ(S->XValues()->Order(), loNone);
    EXPECT_FALSE(A->Horizontal());
    EXPECT_EQ(A->PositionPercent(), -60.0 * K);
    EXPECT_EQ(A->Inverted(), Wants[K].Inverted);
    EXPECT_EQ(A->Title()->Caption(), S->Title());
    EXPECT_EQ(A->Axis()->Color(), S->SeriesColor());
    EXPECT_EQ(A->LabelsFont()->Color(), S->SeriesColor());
  }
  // Each line its own colour.
  EXPECT_NE(C->GetSeries(0)->SeriesColor(), C->GetSeries(1)->SeriesColor());

  constexpr int Count = 25;
  Cast(Count);
  for (int32_t K = 0; K < 4; ++K) {
    SCOPED_TRACE(Wants[K].Title);
    const TPoints Got = Points(*C->GetSeries(K));
    ASSERT_EQ(Got.size(), static_cast<size_t>(Count));
    EXPECT_EQ(Got, HistoryPoints(Wants[K].Slot));
    // The newest point is the value table's, at the item's own stamp.
    const auto Index = static_cast<size_t>(2 * Wants[K].Item - 1);
    EXPECT_EQ(Got.back().second, StrToFloat(Core().DataArray[Index]));
    EXPECT_EQ(Got.back().first, TChartWindow::PointTime(Core().DataDateArray[Index], Core().DataTimeArray[Index]));
  }
  EXPECT_EQ(FormatSettings.LongTimeFormat, QStringLiteral("HH:mm:ss"));

  // A graph opened now replays the history: the same lines at once.
  auto* Late = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*Late, {1, 2, 3, 7});
  for (int32_t K = 0; K < 4; ++K)
    EXPECT_EQ(Points(*Late->Chart1->GetSeries(K)), Points(*C->GetSeries(K))) << Wants[K].Title;

  // Items off: the others keep their lines; the last off empties the chart
  // and samples are ignored.
  Choose(*G, {2, 3, 7});
  ASSERT_EQ(C->SeriesCount(), 1);
  EXPECT_EQ(C->CustomAxes()->Count(), 1);
  EXPECT_EQ(C->GetSeries(0)->Count(), Count);
  Choose(*G, {1});
  EXPECT_EQ(C->SeriesCount(), 0);
  EXPECT_EQ(C->CustomAxes()->Count(), 0);
  EXPECT_EQ(G->DataUpdateFlag, 0);
  // The room of the last axis stays: no axis, no new margin.
  EXPECT_EQ(C->MarginLeft(), 60);
  Cast(1);
  EXPECT_EQ(C->SeriesCount(), 0);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartWindowsTest, AGraphLineKeepsMaximumViewPointsPlusOne)
{
  StartWith(CastSlots, "[Quorndeck]\r\nMaximum View Points=60\r\n");
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*G, {2});
  Cast(70);
  const TPoints Got = Points(*G->Chart1->GetSeries(0));
  ASSERT_EQ(Got.size(), 61u);
  // The newest 61 samples: the first dropped one by one.
  const TDateTime Newest = TChartWindow::PointTime(Core().DataDateArray[3], Core().DataTimeArray[3]);
  EXPECT_NEAR(Got.back().first, Newest, 1e-9);
  EXPECT_NEAR(Got.front().first, Newest - 60.0 / 86400.0, 1e-9);
  // A rebuild replays the history the core keeps: its 59 samples.
  Choose(*G, {3});
  EXPECT_EQ(G->Chart1->GetSeries(0)->Count(), Core().History.Time_Array_Index());
  EXPECT_EQ(G->Chart1->GetSeries(0)->Count(), 59);
}

TEST_F(ChartWindowsTest, AReadingThatIsNoNumberIsPlottedAsZeroAtItsTime)
{
  StartWith(WithDepth);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*G, {2, 3});
  auto* P = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
  Cast(3);
  TCoreData& C = Core();
  ASSERT_EQ(G->Chart1->GetSeries(0)->Count(), 3);
  ASSERT_EQ(P->Series1->Count(), 3);
  // No reading from the instrument: the line goes on, at 0, at the
  // sample's time; the numbers beside it are added as they are.
  const struct {
    const char* Text;
  } Cases[] = {{"-----"}, {""}, {"nan"}, {"1.#INF"}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Text);
    C.DataArray[3] = QString::fromLatin1(K.Text);
    C.DataArray[static_cast<size_t>(C.BathyDepthIndex)] = QString::fromLatin1(K.Text);
    C.DataTimeArray[3] += 1.0 / 86400;
    C.DataTimeArray[static_cast<size_t>(C.BathyDepthIndex)] += 2.0 / 86400;
    const int32_t Temperatures = G->Chart1->GetSeries(1)->Count();
    const int32_t TotalDepths = P->Series2->Count();
    C.Hooks.UpdateWindows();
    const struct {
      TChartSeries* Line;
      int32_t Index;
    } Lines[] = {{G->Chart1->GetSeries(0), 3}, {P->Series1, C.BathyDepthIndex}};
    for (const auto& L : Lines) {
      const TPoints Got = Points(*L.Line);
      const auto I = static_cast<size_t>(L.Index);
      EXPECT_EQ(Got.back(), std::make_pair(TChartWindow::PointTime(C.DataDateArray[I], C.DataTimeArray[I]), 0.0));
    }
    EXPECT_EQ(G->Chart1->GetSeries(1)->Count(), Temperatures + 1);
    EXPECT_EQ(P->Series2->Count(), TotalDepths + 1);
  }
  // A rebuild replays the history: the texts that were no number are 0 there too.
  const int32_t Held = C.History.Time_Array_Index();
  C.History.SetTime_Array_Index(0);
  C.History.SetCurrentValue(slWP1, QStringLiteral("-----"));
  C.History.SetTime_Array_Index(Held);
  Choose(*G, {3});
  const TPoints Replayed = Points(*G->Chart1->GetSeries(0));
  ASSERT_FALSE(Replayed.empty());
  EXPECT_EQ(Replayed.front().second, 0.0);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChartWindowsTest, TheDepthProfileDrawsTheDepthTables)
{
  StartWith(WithDepth);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  ASSERT_NE(B, nullptr);
  // Before any choice samples are ignored.
  Cast(2);
  EXPECT_EQ(B->Chart1->SeriesCount(), 0);
  Choose(*B, {9, 3, 7});
  TChart* C = B->Chart1;
  ASSERT_EQ(C->SeriesCount(), 3);
  EXPECT_EQ(C->MarginBottom(), 120);
  EXPECT_EQ(C->LeftAxis()->Title()->Caption(), QStringLiteral("Depth, m"));
  EXPECT_TRUE(C->LeftAxis()->Inverted());
  // No history replayed: the profiles come with the next sample.
  EXPECT_EQ(C->GetSeries(0)->Count(), 0);
  struct TWant {
    int Slot;
    const char* Title;
  };
  const TWant Wants[] = {{2, "Temperature, degC"}, {6, "Depth, m"}, {10, "Salinity, PSU"}};
  for (int32_t K = 0; K < 3; ++K) {
    TChartAxis* A = C->CustomAxes()->Get(K);
    EXPECT_EQ(C->GetSeries(K)->Title(), QString::fromLatin1(Wants[K].Title));
    EXPECT_EQ(C->GetSeries(K)->CustomHorizAxis(), A);
    EXPECT_FALSE(C->GetSeries(K)->XValues()->DateTime());
    EXPECT_TRUE(A->Horizontal());
    EXPECT_EQ(A->PositionPercent(), -40.0 * K);
    EXPECT_EQ(A->EndPosition(), 98.0);
    EXPECT_EQ(A->Axis()->Color(), C->GetSeries(K)->SeriesColor());
  }
  Cast(30);
  const TCoreData& D = Core();
  const auto Want = [&](int Slot) {
    TPoints W;
    for (int32_t Bin = 1; Bin <= 6000; ++Bin)
      if (const double V = D.DepthTables.Value(Slot, Bin); V > 0)
        W.emplace_back(V, D.DepthTables.Value(slBathyDepth, Bin));
    return W;
  };
  for (int32_t K = 0; K < 3; ++K) {
    SCOPED_TRACE(Wants[K].Title);
    EXPECT_GT(Want(Wants[K].Slot).size(), 15u);
    EXPECT_EQ(Points(*C->GetSeries(K)), Want(Wants[K].Slot));
  }
  // A refresh after a change of the tables: the profiles hold them
  // whatever changed where.
  int32_t Deepest = 0;
  for (int32_t Bin = 1; Bin <= 6000; ++Bin)
    if (D.DepthTables.Value(slBathyDepth, Bin) > 0)
      Deepest = Bin;
  ASSERT_GT(Deepest, 2);
  struct TEdit {
    const char* What;
    int32_t Bin;
    double Temperature;
  };
  const TEdit Edits[] = {
      {"a value changed", Deepest - 1, 3.25},
      {"the same value again", Deepest - 1, 3.25},
      {"a bin below the deepest", Deepest + 3, 2.5},
      {"a bin between two", Deepest + 1, 2.75},
      {"a value gone", Deepest - 1, 0},
  };
  for (const TEdit& E : Edits) {
    SCOPED_TRACE(E.What);
    Core().DepthTables.SetValue(slBathyDepth, E.Bin, 0.5 * E.Bin);
    Core().DepthTables.SetValue(2, E.Bin, E.Temperature);
    ShowSample(*B);
    for (int32_t K = 0; K < 3; ++K)
      EXPECT_EQ(Points(*C->GetSeries(K)), Want(Wants[K].Slot)) << Wants[K].Title;
  }
  // The depth item against itself.
  for (const auto& [X, Y] : Points(*C->GetSeries(1)))
    EXPECT_EQ(X, Y);
  // A data-file replay redraws the profiles from the tables: it updates
  // the depth windows alone.
  Core().DepthTables.Clear();
  Core().DepthTables.SetValue(2, 10, 7.5);
  Core().DepthTables.SetValue(6, 10, 9.0);
  ShowSample(*B);
  EXPECT_EQ(Points(*C->GetSeries(0)), (TPoints{{7.5, 9.0}}));
  EXPECT_EQ(Points(*C->GetSeries(2)), TPoints{});
}

TEST_F(ChartWindowsTest, ThePositionGraphPlotsDepthAndTotalDepthFromItsOpening)
{
  struct TCase {
    const char* What;
    std::set<int> Slots;
    bool Depth, TotalDepth;
  };
  const TCase Cases[] = {
      {"both fitted", WithDepth, true, true},
      // The entry two places after the depth is the salinity's here.
      {"no total depth", {0, 1, 2, 3, 4, 5, 6, 10}, true, false},
      {"no depth", CastSlots, false, true},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.What);
    StartWith(K.Slots);
    Cast(3);
    auto* P = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(P->DataUpdateFlag, 1);
    EXPECT_EQ(P->ItemMask(), 0);
    // Nothing from before its opening.
    EXPECT_EQ(P->Series1->Count(), 0);
    Cast(5);
    const TCoreData& C = Core();
    const struct {
      TChartSeries* Line;
      bool Fitted;
      int32_t Index;
      const char* Title;
    } Lines[] = {{P->Series1, K.Depth, C.BathyDepthIndex, "Depth"},
                 {P->Series2, K.TotalDepth, C.TotalDepthIndex, "Total Depth"}};
    for (const auto& L : Lines) {
      EXPECT_EQ(L.Line->Title(), QString::fromLatin1(L.Title));
      EXPECT_TRUE(L.Line->XValues()->DateTime());
      ASSERT_EQ(L.Line->Count(), L.Fitted ? 5 : 0) << L.Title;
      if (!L.Fitted)
        continue;
      const auto I = static_cast<size_t>(L.Index);
      EXPECT_EQ((*L.Line->YValues())[4], StrToFloat(C.DataArray[I])) << L.Title;
      EXPECT_EQ((*L.Line->XValues())[4], TChartWindow::PointTime(C.DataDateArray[I], C.DataTimeArray[I])) << L.Title;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(ChartWindowsTest, AnItemAxisGrowsDownwardWhenItsTitleHoldsMetresOrDecibars)
{
  StartWith(CastSlots);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(G, nullptr);
  Choose(*G, {1, 2, 3, 4, 5, 6, 7, 8});
  // Any title holding ", m" or ", dBar", also with more unit after it.
  const struct {
    const char* Title;
    bool Inverted;
  } Wants[] = {
      {"Conductivity, mS/cm", true}, {"Pressure, dBar", true}, {"Temperature, degC", false},
      {"Altimeter, m", true},        {"SV, m/s", true},        {"Sound Speed, m/s", true},
      {"Total Depth, m", true},      {"Salinity, PSU", false},
  };
  ASSERT_EQ(G->Chart1->CustomAxes()->Count(), 8);
  for (int32_t K = 0; K < 8; ++K) {
    TChartAxis* A = G->Chart1->CustomAxes()->Get(K);
    EXPECT_EQ(A->Title()->Caption(), QString::fromLatin1(Wants[K].Title));
    EXPECT_EQ(A->Inverted(), Wants[K].Inverted) << Wants[K].Title;
  }
}

TEST_F(ChartWindowsTest, TheDateAxisLabelsNeverRunIntoEachOther)
{
  StartWith(CastSlots);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  ASSERT_NE(G, nullptr);
  Choose(*G, {1, 2, 3, 4});
  Cast(240);
  TChart& C = *G->Chart1;
  TChartAxis* Dates = C.BottomAxis();
  for (int32_t WindowWidth = 400; WindowWidth <= 1000; WindowWidth += 7) {
    SCOPED_TRACE(WindowWidth);
    G->SetBounds(0, 0, WindowWidth, 400);
    (void)C.Handle()->grab();
    TAxisItems* Items = Dates->Items();
    ASSERT_GE(Items->Count(), 1);
    C.PrepareFont3D(Dates->LabelsFont());
    const auto Width = [&](int32_t I) {
      int32_t Lines = 0;
      return C.MultiLineTextWidth(Items->Get(I)->Text(), Lines);
    };
    for (int32_t I = 1; I < Items->Count(); ++I) {
      const int32_t Gap = std::abs(Items->Get(I)->LabelPos() - Items->Get(I - 1)->LabelPos());
      const int32_t Need = (Width(I) + Width(I - 1)) / 2;
      EXPECT_GE(Gap, Need) << Items->Get(I)->Text().toStdString();
    }
  }
}

TEST_F(ChartWindowsTest, AChartWithoutPointsShowsNoDate)
{
  StartWith(WithDepth);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*G, {2});
  auto* P = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
  // The yellow of the date labels between the axis and its title.
  const auto DatePixels = [](TChartWindow& W) {
    TChart& C = *W.Chart1;
    const QImage Shot = C.Handle()->grab().toImage();
    const TChartAxis* Dates = C.BottomAxis();
    int Count = 0;
    for (int Y = Dates->PosLabels(); Y < Dates->PosTitle() && Y < Shot.height(); ++Y)
      for (int X = 0; X < Shot.width(); ++X) {
        const QColor Pixel = Shot.pixelColor(X, Y);
        Count += Pixel.red() > 150 && Pixel.green() > 150 && Pixel.blue() < 128;
      }
    return Count;
  };
  for (TChartWindow* W : {static_cast<TChartWindow*>(G), static_cast<TChartWindow*>(P)}) {
    SCOPED_TRACE(W->ClassName().toStdString());
    W->SetBounds(0, 0, 480, 360);
    // No sample yet: day 0 (30/12/99) would stand there.
    EXPECT_EQ(DatePixels(*W), 0);
  }
  Cast(3);
  for (TChartWindow* W : {static_cast<TChartWindow*>(G), static_cast<TChartWindow*>(P)}) {
    SCOPED_TRACE(W->ClassName().toStdString());
    EXPECT_GT(DatePixels(*W), 50);
  }
}

TEST_F(ChartWindowsTest, ALegendCheckBoxHidesItsLine)
{
  StartWith(CastSlots);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  G->SetBounds(0, 0, 640, 400);
  Choose(*G, {2, 3});
  Cast(5);
  TChart& C = *G->Chart1;
  TChartSeries* Pressure = C.GetSeries(0);
  const std::optional<QPoint> Row = Find(C, [&](const TPoint& P) { return C.Legend()->Clicked(P) == 0; });
  ASSERT_TRUE(Row.has_value());
  QTest::mouseClick(C.Handle(), Qt::LeftButton, {}, *Row);
  EXPECT_FALSE(Pressure->Active());
  EXPECT_TRUE(C.GetSeries(1)->Active());
  // Still filled while hidden; shown again by the same box.
  Cast(1);
  EXPECT_EQ(Pressure->Count(), 6);
  QTest::mouseClick(C.Handle(), Qt::LeftButton, {}, *Row);
  EXPECT_TRUE(Pressure->Active());
}

TEST_F(ChartWindowsTest, AClickOnAValueAxisSetsItsRangeAndTheDateAxisOpensNoDialog)
{
  StartWith(CastSlots);
  ASSERT_NE(ChartScaleDlg, nullptr);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  G->SetBounds(0, 0, 640, 400);
  Choose(*G, {2, 3});
  Cast(5);
  TChart& C = *G->Chart1;
  int Shown = 0;
  const auto AnswerDialog = [&] {
    QTimer::singleShot(0, [&] {
      if (!ChartScaleDlg->Visible())
        return;
      ++Shown;
      ChartScaleDlg->QvNumEdit1->SetValue(40);
      ChartScaleDlg->QvNumEdit2->SetValue(5);
      ChartScaleDlg->OKBtn->Click();
    });
  };
  TChartAxis* Temperature = C.CustomAxes()->Get(1);
  const std::optional<QPoint> OnAxis = FindAxis(C, Temperature);
  ASSERT_TRUE(OnAxis.has_value());
  AnswerDialog();
  QTest::mouseClick(C.Handle(), Qt::LeftButton, {}, *OnAxis);
  EXPECT_EQ(Shown, 1);
  EXPECT_FALSE(Temperature->Automatic());
  EXPECT_EQ(Temperature->Minimum(), 5.0);
  EXPECT_EQ(Temperature->Maximum(), 40.0);
  EXPECT_TRUE(C.CustomAxes()->Get(0)->Automatic());

  const std::optional<QPoint> OnDates = FindAxis(C, C.BottomAxis());
  ASSERT_TRUE(OnDates.has_value());
  AnswerDialog();
  QTest::mouseClick(C.Handle(), Qt::LeftButton, {}, *OnDates);
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown, 1);
  EXPECT_TRUE(C.BottomAxis()->Automatic());
}

// The operator on a real display: a click on a line's value axis opens the
// range dialog, whose fields take only a signed whole number (the minus
// key turns the sign; a letter, a point, a paste with Ctrl+V and a letter
// typed with Alt are refused); OK gives the axis
// that range. A click on the date axis opens nothing; Escape in the dialog
// gives the axis its automatic range back.
TEST_F(ChartWindowsTest, AnOperatorSetsAValueAxisRangeWithTheMouseAndKeys)
{
  FATHOMIX_UNDER_X();
  StartWith(CastSlots);
  ASSERT_NE(ChartScaleDlg, nullptr);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  G->SetBounds(0, 0, 640, 400);
  Choose(*G, {2, 3});
  Cast(5);
  TChart& C = *G->Chart1;
  TChartAxis* Temperature = C.CustomAxes()->Get(1);
  int Shows = 0;
  const TNotifyEvent DialogShow = ChartScaleDlg->OnShow;
  ChartScaleDlg->OnShow = [&](TObject* Sender) {
    ++Shows;
    DialogShow(Sender);
  };
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  RunUserSteps([&](TXUser& User) {
    QWidget* Chart = C.Handle();
    if (!User.WaitFor([&] { return XFramed(Chart); }, "the graph on the screen", 20000))
      return;
    const auto AxisPoint = [&](TChartAxis* Axis) {
      return User.OnMain([&] {
        const std::optional<QPoint> P = FindAxis(C, Axis);
        return P ? Chart->mapToGlobal(*P) : QPoint(-1, -1);
      });
    };
    const auto Centre = [&](TControl* Control) {
      return User.OnMain([&] { return Control->Handle()->mapToGlobal(Control->Handle()->rect().center()); });
    };
    const QPoint OnTemperature = AxisPoint(Temperature);
    const QPoint OnDates = AxisPoint(C.BottomAxis());
    ASSERT_NE(OnTemperature, QPoint(-1, -1));
    ASSERT_NE(OnDates, QPoint(-1, -1));
    const auto DialogUp = [&] {
      return User.WaitFor([&] { return ChartScaleDlg->Visible() && XFramed(ChartScaleDlg->Handle()); },
                          "the chart-scale dialog");
    };

    User.Click(OnTemperature);
    if (!DialogUp())
      return;
    // The minimum starts at 0 on every showing.
    EXPECT_EQ(User.OnMain([&] { return ChartScaleDlg->QvNumEdit1->Text(); }), QStringLiteral("0"));
    User.Click(Centre(ChartScaleDlg->QvNumEdit1));
    User.Key(QStringLiteral("End"));
    User.Key(QStringLiteral("BackSpace"));
    User.Type(QStringLiteral("5x."));
    User.Key(QStringLiteral("ctrl+v"));
    User.Key(QStringLiteral("alt+f"));
    User.Key(QStringLiteral("minus"));
    User.WaitFor([&] { return ChartScaleDlg->QvNumEdit1->Text() == QLatin1String("-5"); }, "-5 as the minimum");
    User.Click(Centre(ChartScaleDlg->QvNumEdit2));
    User.Key(QStringLiteral("End"));
    User.Key(QStringLiteral("shift+Home"));
    User.Type(QStringLiteral("40"));
    User.WaitFor([&] { return ChartScaleDlg->QvNumEdit2->Text() == QLatin1String("40"); }, "40 as the maximum");
    User.Click(Centre(ChartScaleDlg->OKBtn));
    User.WaitFor([&] { return !ChartScaleDlg->Visible(); }, "the dialog closed by OK");
    User.OnMain([&] {
      EXPECT_FALSE(Temperature->Automatic());
      EXPECT_EQ(Temperature->Minimum(), -5.0);
      EXPECT_EQ(Temperature->Maximum(), 40.0);
      EXPECT_EQ(ChartScaleDlg->ChartScaleAuto, 0);
    });

    // The date axis opens nothing: the next click on the value axis is the
    // dialog's second showing, and Escape there is "Auto".
    User.Click(OnDates);
    User.Click(OnTemperature);
    if (!DialogUp())
      return;
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return !ChartScaleDlg->Visible(); }, "the dialog closed by Escape");
    User.OnMain([&] {
      EXPECT_EQ(Shows, 2);
      EXPECT_TRUE(Temperature->Automatic());
      EXPECT_TRUE(C.BottomAxis()->Automatic());
    });
  });
  ChartScaleDlg->OnShow = DialogShow;
}

TEST_F(ChartWindowsTest, CopyPutsTheChartOnTheClipboardAsAPicture)
{
  StartWith(CastSlots);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*G, {2});
  Cast(4);
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(G->ChartActionCopy1->Execute());
  const QImage Copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(Copied.size(), QSize(G->Chart1->Width(), G->Chart1->Height()));
  const QImage Shown = G->Chart1->Handle()->grab().toImage().convertToFormat(Copied.format());
  // The picture is what the window shows.
  int Differing = 0;
  for (int Y = 0; Y < Copied.height(); ++Y)
    for (int X = 0; X < Copied.width(); ++X) {
      const QRgb A = Copied.pixel(X, Y), B = Shown.pixel(X, Y);
      Differing += std::abs(qRed(A) - qRed(B)) > 16 || std::abs(qGreen(A) - qGreen(B)) > 16 ||
                   std::abs(qBlue(A) - qBlue(B)) > 16;
    }
  EXPECT_LE(Differing, 30);
  // A drawn chart, not an empty picture: gradient, line and texts.
  std::set<QRgb> Colours;
  for (int Y = 0; Y < Copied.height(); Y += 3)
    for (int X = 0; X < Copied.width(); X += 3)
      Colours.insert(Copied.pixel(X, Y));
  EXPECT_GT(Colours.size(), 20u);
  // The chart freed: the action forgets it and copies nothing.
  TChartActionCopy Loose(nullptr);
  {
    TChart Chart(nullptr);
    Loose.SetChart(&Chart);
  }
  EXPECT_EQ(Loose.Chart(), nullptr);
  EXPECT_FALSE(Loose.Execute());
}

TEST_F(ChartWindowsTest, EachChartWindowAfterAShortCastLooksAsItDid)
{
  const auto [G, B, P] = CastThreeCharts([](int) { return TRect{0, 0, 480, 360}; });
  struct TCase {
    TChartWindow* Window;
    const char* Golden;
  };
  for (const TCase& K : {TCase{G, "chart_graph"}, TCase{B, "chart_bathy"}, TCase{P, "chart_position"}}) {
    const QImage Shot = K.Window->Handle()->grab().toImage();
    EXPECT_GOLDEN(Shot, QString::fromLatin1(K.Golden), 16, 60);
  }
}

TEST_F(ChartWindowsTest, AChartWindowOnScreenShowsItsPicture)
{
  // On screen, a chart window uncovered draws straight into the window's
  // memory where its picture would be copied: the screen must show the
  // picture the window draws anywhere else (into an image of another
  // format it draws through the chart's buffer).
  for (const TChartWindow* W : CastThreeCharts([](int K) { return TRect{K * 250, 0, K * 250 + 240, 300}; })) {
    SCOPED_TRACE(W->ClassName().toStdString());
    QWidget* Chart = W->Chart1->Handle();
    auto* Canvas = dynamic_cast<TZuzCanvas3D*>(W->Chart1->InternalCanvas());
    ASSERT_NE(Canvas, nullptr);
    // The chart drawn here, not the painter thread's picture of it.
    W->Chart1->Invalidate();
    QImage Picture(Chart->size(), QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::black);
    Chart->render(&Picture);
    Picture = Picture.convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Canvas->Dirty()); // drawn through the buffer
    const auto Shown = [Chart] {
      const QPoint At = Chart->mapToGlobal(QPoint(0, 0));
      return Chart->screen()
          ->grabWindow(0, At.x(), At.y(), Chart->width(), Chart->height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };
    W->Chart1->Invalidate();
    Chart->repaint();
    // Drawn straight: the buffer does not hold what the screen shows.
    EXPECT_TRUE(Canvas->Dirty());
    EXPECT_TRUE(Shown() == Picture);
    // Shown again unchanged (a dialogue moved away from it): drawn through
    // the buffer, which the paints after it copy.
    Chart->repaint();
    EXPECT_FALSE(Canvas->Dirty());
    EXPECT_TRUE(Shown() == Picture);

    // Drawn on the painter thread, as the pacer's pass has it drawn: the
    // same pixels, and the window's paint shows them.
    TPictureChart& Painted = *W->PictureChart();
    const int64_t Drawn = Painted.PicturesDrawn();
    W->Chart1->Invalidate();
    EXPECT_FALSE(Painted.PictureCurrent());
    Painted.DrawLater();
    TPictureChart::WaitAll();
    ASSERT_EQ(Painted.PicturesDrawn(), Drawn + 1);
    ASSERT_TRUE(Painted.PictureCurrent());
    EXPECT_TRUE(Painted.Picture().convertToFormat(QImage::Format_RGB32) == Picture);
    Chart->repaint();
    EXPECT_TRUE(Shown() == Picture);

    // One point of a line moved, as a sample moves a bin of the depth
    // profile: the window paints again only where the new picture differs
    // from the one it shows, and then shows the new picture whole.
    TChartSeries& Line = *W->Chart1->GetSeries(0);
    const int32_t Middle = Line.Count() / 2;
    Painted.HoldPaints();
    const double Step = std::max(1.0, Line.MaxYValue() - Line.MinYValue()) / 20;
    Line.YValues()->SetValue(Middle, Line.YValues()->GetValue(Middle) + Step);
    Line.Repaint();
    Painted.ReleasePaints();
    Painted.DrawLater();
    TPictureChart::WaitAll();
    ASSERT_TRUE(Painted.PictureCurrent());
    TPaintRects Rects(Chart);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QImage Moved = Painted.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Shown() == Moved);
    QRect Changed;
    for (int Y = 0; Y < Moved.height(); ++Y)
      for (int X = 0; X < Moved.width(); ++X)
        if (Moved.pixel(X, Y) != Picture.pixel(X, Y))
          Changed |= QRect(X, Y, 1, 1);
    if (Changed.isEmpty()) {
      EXPECT_TRUE(Rects.Painted.isEmpty());
    } else {
      ASSERT_FALSE(Rects.Painted.isEmpty());
      EXPECT_TRUE(Rects.Painted.boundingRect() == Changed)
          << "painted " << Rects.Painted.boundingRect().width() << " x " << Rects.Painted.boundingRect().height()
          << ", changed " << Changed.width() << " x " << Changed.height();
    }
  }
}

// A picture the painter thread finishes reaches its window through the
// event loop alone, as in the running program, where nobody waits for the
// painter: the window then has it as its current picture. The windows one
// after the other, then all at once.
TEST_F(ChartWindowsTest, FinishedPicturesReachTheirWindowsThroughTheEventLoop)
{
  const auto Windows = CastThreeCharts([](int K) { return TRect{K * 250, 0, K * 250 + 240, 300}; });
  TPictureChart::WaitAll();
  const auto Redrawn = [](TChartWindow* W) {
    TPictureChart& Chart = *W->PictureChart();
    Chart.HoldPaints();
    Chart.Invalidate();
    Chart.ReleasePaints();
    Chart.DrawLater();
  };
  // The posted events are handed out until every picture is in or a bound
  // passes (a picture that never arrives fails the test instead of hanging
  // it). The main thread stays busy meanwhile, as it is in a cast, and never
  // sleeps until the painter wakes it.
  const auto UntilShown = [&](const std::vector<TChartWindow*>& Ws, const std::vector<int64_t>& Before) {
    QElapsedTimer Since;
    Since.start();
    const auto AllIn = [&] {
      for (size_t K = 0; K < Ws.size(); ++K)
        if (Ws[K]->PictureChart()->PicturesDrawn() == Before[K])
          return false;
      return true;
    };
    while (!AllIn() && Since.elapsed() < 60000)
      QCoreApplication::sendPostedEvents();
    return AllIn();
  };
  const std::vector<TChartWindow*> All(Windows.begin(), Windows.end());
  const std::vector<std::vector<TChartWindow*>> Rounds = {{Windows[0]}, {Windows[1]}, {Windows[2]}, All};
  for (const auto& Round : Rounds) {
    std::vector<int64_t> Before;
    for (TChartWindow* W : Round) {
      Before.push_back(W->PictureChart()->PicturesDrawn());
      Redrawn(W);
    }
    ASSERT_TRUE(UntilShown(Round, Before));
    for (size_t K = 0; K < Round.size(); ++K) {
      TPictureChart& Chart = *Round[K]->PictureChart();
      SCOPED_TRACE(Round[K]->ClassName().toStdString());
      EXPECT_EQ(Chart.PicturesDrawn(), Before[K] + 1);
      EXPECT_TRUE(Chart.PictureCurrent());
      EXPECT_FALSE(Chart.Drawing());
    }
  }
}

// A chart whose date labels follow the process-wide long time format ("tt",
// typed in the chart editor) is drawn on the painter thread while the
// pacer's pass brings another graph up to its samples: the pass leaves the
// format as it is, "HH:mm:ss", and never writes it under the drawing. The
// drawing is held after its labels by a hold that orders nothing between
// the two threads, as nothing orders them in the running program.
TEST_F(ChartWindowsTest, AGraphRefreshedWhileAnotherIsDrawnLeavesTheTimeFormatAlone)
{
  const auto [G, B, P] = CastThreeCharts([](int K) { return TRect{K * 250, 0, K * 250 + 240, 300}; });
  auto* Other = Open<TMDIGraph>(TMdiChildKind::Graph);
  Choose(*Other, {2, 3});
  Other->SetBounds(0, 310, 240, 300);
  Cast(2);
  ASSERT_EQ(FormatSettings.LongTimeFormat, QStringLiteral("HH:mm:ss"));
  TPictureChart& Chart = *G->PictureChart();
  Chart.BottomAxis()->SetDateTimeFormat(QStringLiteral("tt"));
  TPictureChart::WaitAll();

  std::atomic<bool> Drawn{false}, Go{false}, Held{true};
  Chart.OnAfterDraw = [&](TObject*) {
    if (IsMainThread())
      return;
    Drawn.store(true, std::memory_order_relaxed);
    QElapsedTimer Since;
    Since.start();
    while (!Go.load(std::memory_order_relaxed))
      if (Since.elapsed() > 30000) {
        Held.store(false, std::memory_order_relaxed);
        return;
      }
  };
  Chart.HoldPaints();
  Chart.Invalidate();
  Chart.ReleasePaints();
  Chart.DrawLater();
  QElapsedTimer Since;
  Since.start();
  while (!Drawn.load(std::memory_order_relaxed) && Since.elapsed() < 30000)
    std::this_thread::yield();
  ASSERT_TRUE(Drawn.load(std::memory_order_relaxed));

  TChartSeries& Line = *Other->Chart1->GetSeries(0);
  const int32_t Before = Line.Count();
  Flood(2);
  TDisplayRefresh& Pacer = TDisplayRefresh::Instance();
  const int64_t Passes = Pacer.Passes();
  const bool Passed = QTest::qWaitFor([&] { return Pacer.Passes() > Passes && !Pacer.Pending(Other); }, 20000);
  Go.store(true, std::memory_order_relaxed);
  TPictureChart::WaitAll();
  Chart.OnAfterDraw = nullptr;
  ASSERT_TRUE(Passed);
  EXPECT_TRUE(Held.load(std::memory_order_relaxed));
  EXPECT_EQ(Line.Count(), Before + 2);
  EXPECT_EQ(FormatSettings.LongTimeFormat, QStringLiteral("HH:mm:ss"));

  // A format set meanwhile by anyone else is put back by the next refresh.
  FormatSettings.LongTimeFormat = QStringLiteral("hh:nn:ss");
  Cast(1);
  EXPECT_EQ(FormatSettings.LongTimeFormat, QStringLiteral("HH:mm:ss"));
  EXPECT_EQ(Line.Count(), Before + 3);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The painter's pictures must never show a look the chart no longer has:
// after each change of the chart (made as the operator or the chart editor
// makes it), the pictures the painter draws for the samples that follow are
// the chart as the window draws it itself.
TEST_F(ChartWindowsTest, APictureAfterAChangeIsTheChartAsDrawnAnew)
{
  struct TCase {
    const char* Name;
    std::function<void(TChartWindow&)> Change;
  };
  const TCase Cases[] = {
      {"no change", [](TChartWindow&) {}},
      {"gradient colours",
       [](TChartWindow& W) {
         W.Chart1->Gradient()->SetStartColor(clRed);
         W.Chart1->Gradient()->SetEndColor(clNavy);
       }},
      {"gradient direction", [](TChartWindow& W) { W.Chart1->Gradient()->SetDirection(gdLeftRight); }},
      {"no gradient, another colour",
       [](TChartWindow& W) {
         W.Chart1->Gradient()->SetVisible(false);
         W.Chart1->SetColor(clTeal);
       }},
      // Gradients that do not run from edge to edge.
      {"gradient from the centre", [](TChartWindow& W) { W.Chart1->Gradient()->SetDirection(gdFromCenter); }},
      {"radial gradient", [](TChartWindow& W) { W.Chart1->Gradient()->SetDirection(gdRadial); }},
      {"bevel", [](TChartWindow& W) { W.Chart1->SetBevelOuter(bvLowered); }},
      {"border", [](TChartWindow& W) { W.Chart1->Border()->SetVisible(true); }},
      {"back wall", [](TChartWindow& W) { W.Chart1->BackWall()->Brush()->SetColor(clYellow); }},
      {"resize", [](TChartWindow& W) { W.SetBounds(0, 0, 300, 220); }},
      {"axis range",
       [](TChartWindow& W) {
         TChartAxis* Axis = W.Chart1->CustomAxes()->Count() > 0 ? W.Chart1->CustomAxes()->Get(0) : W.Chart1->LeftAxis();
         Axis->SetMinMax(-5, 5);
       }},
      // What is drawn right after the back may take the canvas's pen and
      // brush as the back's paint left them.
      {"a handler drawing with the canvas as the back leaves it",
       [](TChartWindow& W) {
         TChart* Chart = W.Chart1;
         Chart->OnBeforeDrawChart = [Chart](TObject*) { Chart->InternalCanvas()->Rectangle(TRect{20, 20, 120, 90}); };
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (const TChartWindow* W : CastThreeCharts([](int K) { return TRect{K * 250, 0, K * 250 + 240, 300}; })) {
      SCOPED_TRACE(W->ClassName().toStdString());
      auto& Window = const_cast<TChartWindow&>(*W);
      TPictureChart& Painted = *Window.PictureChart();
      // A picture drawn at the look before the change.
      Painted.HoldPaints();
      Painted.Invalidate();
      Painted.ReleasePaints();
      Painted.DrawLater();
      TPictureChart::WaitAll();
      C.Change(Window);
      TPictureChart::WaitAll();
      TChartSeries& Line = *Window.Chart1->GetSeries(0);
      for (int Sample = 0; Sample < 2; ++Sample) {
        // A point of a line moved, as a sample moves one.
        Painted.HoldPaints();
        const int32_t K = Line.Count() / 2 + Sample;
        Line.YValues()->SetValue(K, Line.YValues()->GetValue(K) + 1);
        Line.Repaint();
        Painted.ReleasePaints();
        Painted.DrawLater();
        TPictureChart::WaitAll();
        ASSERT_TRUE(Painted.PictureCurrent());
        const QImage Picture = Painted.Picture().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(Picture == DrawnAnew(Painted)) << "picture " << Sample;
      }
    }
  }
}

// A depth-profile bin's mean moves a little with each sample at its depth.
// Where the line's pixels stay (no point lands on another pixel, or one
// moves onto the pixel of a point beside it, which the line joins once) the
// picture is not drawn again; it must then be the chart as drawn anew, also
// where a mark or the legend shows the value, or an extreme moved and with
// it an axis.
TEST_F(ChartWindowsTest, TheDepthProfileShownIsTheChartAsDrawnAnewWhenItsPointsMoveWithinTheirPixels)
{
  StartWith(WithDepth);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  Choose(*B, {3, 9});
  B->SetBounds(0, 0, 160, 300);
  Cast(20);
  TPictureChart& Painted = *B->PictureChart();
  TChartSeries& Line = *B->Chart1->GetSeries(0);
  TChartAxis& Axis = *Line.GetHorizAxis();
  constexpr int32_t Slot = 2; // item 3, the first line
  // The bin behind point I of the line: the bins holding a value, in order.
  const auto BinOf = [&](int32_t I) {
    for (int32_t Bin = 1; Bin <= 6000; ++Bin)
      if (Core().DepthTables.Value(Slot, Bin) > 0 && I-- == 0)
        return Bin;
    return 0;
  };
  const auto Least = [&] {
    int32_t At = 0;
    for (int32_t I = 1; I < Line.Count(); ++I)
      if (Line.XValue(I) < Line.XValue(At))
        At = I;
    return At;
  };
  // A point well inside the line's extremes, the first such one or the
  // last (whose mark is drawn over the others'), with a value on the same
  // pixel whose text, to two decimals as the marks and legend show it,
  // differs: both well clear of a half hundredth, so that no way of
  // rounding makes them the same text.
  const auto ClearOfHalf = [](double V) { return std::fabs(V * 100 - std::floor(V * 100) - 0.5) > 0.1; };
  const auto WithinPixel = [&](bool Last = false) {
    const double Min = Line.XValues()->MinValue(), Max = Line.XValues()->MaxValue();
    for (int32_t K = 0; K < Line.Count(); ++K) {
      const int32_t I = Last ? Line.Count() - 1 - K : K;
      const double V = Line.XValue(I);
      if (V < Min + (Max - Min) / 4 || V > Max - (Max - Min) / 4 || !ClearOfHalf(V))
        continue;
      for (int Step = 1; Step <= 100; ++Step)
        for (const double New : {V + Step * 0.0002, V - Step * 0.0002})
          if (Axis.CalcXPosValue(New) == Axis.CalcXPosValue(V) && ClearOfHalf(New) &&
              QString::number(New, 'f', 2) != QString::number(V, 'f', 2))
            return std::pair{I, New};
    }
    return std::pair{-1, 0.0};
  };
  using TMoves = std::vector<std::pair<int32_t, double>>; // points and their new values
  // Points I - 1 up to I + Count - 2 put on one pixel row (the depth of
  // point I), I - 1 and I on the value of point I and the rest a few pixels
  // to its right, well inside the extremes.
  int32_t Row = -1;
  double Near = 0, Far = 0;
  const auto OneRow = [&](int32_t Count) {
    Row = WithinPixel().first;
    ASSERT_GE(Row, 1);
    ASSERT_LT(Row + Count - 2, Line.Count() - 1);
    Near = Line.XValue(Row);
    Far = Near + (Line.XValues()->MaxValue() - Line.XValues()->MinValue()) / 20;
    const double Depth = Core().DepthTables.Value(slBathyDepth, BinOf(Row));
    std::vector<int32_t> Bins;
    for (int32_t K = 0; K < Count; ++K)
      Bins.push_back(BinOf(Row - 1 + K));
    for (int32_t K = 0; K < Count; ++K) {
      Core().DepthTables.SetValue(slBathyDepth, Bins[size_t(K)], Depth);
      Core().DepthTables.SetValue(Slot, Bins[size_t(K)], K < 2 ? Near : Far);
    }
  };
  struct TCase {
    const char* What;
    std::function<void()> Before; // a change of the chart's look or its points, drawn first
    std::function<TMoves()> Move;
    bool DrawnAgain;
  };
  const TCase Cases[] = {
      {"a value within its pixel", {}, [&] { return TMoves{WithinPixel()}; }, false},
      {"a value to another pixel",
       {},
       [&] {
         const double Span = Line.XValues()->MaxValue() - Line.XValues()->MinValue();
         const int32_t I = WithinPixel().first;
         return TMoves{{I, Line.XValue(I) + Span / 8}};
       },
       true},
      {"the least value a little lower",
       {},
       [&] {
         const double Span = Line.XValues()->MaxValue() - Line.XValues()->MinValue();
         return TMoves{{Least(), Line.XValue(Least()) - Span / 400}};
       },
       true},
      // The line joins the pixels before, at and after the point the same.
      {"a value onto the pixel of the point after it", [&] { OneRow(3); },
       [&] {
         return TMoves{{Row, Far}};
       },
       false},
      // Each lands where a point beside it stood, but the line now runs
      // there and back twice.
      {"two values side by side onto each other's pixels", [&] { OneRow(4); },
       [&] {
         return TMoves{{Row, Far}, {Row + 1, Near}};
       },
       true},
      {"marks of the values shown, a value within its pixel",
       [&] {
         Line.Marks()->SetStyle(smsXValue);
         Line.Marks()->SetVisible(true);
       },
       [&] { return TMoves{WithinPixel(true)}; }, true},
      {"a legend of values, a value within its pixel",
       [&] {
         Line.Marks()->SetVisible(false);
         B->Chart1->Legend()->SetLegendStyle(lsValues);
         B->Chart1->Legend()->SetTextStyle(ltsXValue);
       },
       [&] { return TMoves{WithinPixel()}; }, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    if (C.Before) {
      C.Before();
      ShowSample(*B);
      TPictureChart::WaitAll();
    }
    ASSERT_TRUE(Painted.PictureCurrent());
    const TMoves Moves = C.Move();
    std::vector<int32_t> Bins;
    for (const auto& [Point, Value] : Moves) {
      ASSERT_GE(Point, 0);
      ASSERT_NE(Value, Line.XValue(Point));
      Bins.push_back(BinOf(Point));
    }
    const int64_t Drawn = Painted.PicturesDrawn();
    for (size_t K = 0; K < Moves.size(); ++K)
      Core().DepthTables.SetValue(Slot, Bins[K], Moves[K].second);
    ShowSample(*B);
    TPictureChart::WaitAll();
    for (const auto& [Point, Value] : Moves)
      ASSERT_EQ(Line.XValue(Point), Value);
    ASSERT_TRUE(Painted.PictureCurrent());
    EXPECT_EQ(Painted.PicturesDrawn() > Drawn, C.DrawnAgain);
    const QImage Shown = Painted.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Shown == DrawnAnew(Painted));
    // DrawnAnew marked the chart changed: the next case starts from a
    // picture of it as it stands.
    ShowSample(*B);
    TPictureChart::WaitAll();
  }
}

// What a new picture changed against the one shown is all the window
// repaints: the bounds of every pixel that differs, however the differing
// pixels lie.
TEST(PictureChangedRectTest, BoundsEveryDifferingPixel)
{
  struct TCase {
    const char* Name;
    std::vector<QPoint> Changed;
    QRect Expected;
  };
  const TCase Cases[] = {
      {"none", {}, QRect()},
      {"one pixel", {{5, 7}}, QRect(5, 7, 1, 1)},
      {"the corners", {{0, 0}, {39, 29}}, QRect(0, 0, 40, 30)},
      {"top right and bottom left", {{39, 0}, {0, 29}}, QRect(0, 0, 40, 30)},
      // Rows between the first and the last that differ widen the bounds.
      {"widest in a middle row", {{20, 3}, {2, 10}, {37, 11}, {20, 20}}, QRect(QPoint(2, 3), QPoint(37, 20))},
      {"a column", {{12, 4}, {12, 15}, {12, 26}}, QRect(12, 4, 1, 23)},
      {"first and last row only", {{8, 0}, {30, 29}}, QRect(QPoint(8, 0), QPoint(30, 29))},
      {"one row, two ends", {{3, 9}, {35, 9}}, QRect(QPoint(3, 9), QPoint(35, 9))},
  };
  QImage Before(40, 30, QImage::Format_RGB32);
  Before.fill(0xFF336699u);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QImage After = Before.copy();
    for (const QPoint& P : C.Changed)
      After.setPixel(P, 0xFF336698u);
    EXPECT_EQ(PictureChangedRect(Before, After), C.Expected);
  }
  EXPECT_EQ(PictureChangedRect(Before, QImage(41, 30, QImage::Format_RGB32)), QRect(0, 0, 41, 30));
  EXPECT_EQ(PictureChangedRect(QImage(), Before), Before.rect());
}

// A chart window no one sees (covered by another window, minimised, out of
// the frame's view) has no pictures drawn while the samples go on; seen
// again, it shows the chart as it stands.
TEST_F(ChartWindowsTest, AChartWindowNoOneSeesDrawsNoPictureAndShowsTheChartWhenSeenAgain)
{
  struct TCase {
    const char* Name;
    std::function<void(TChartWindow& Chart, TDisplayWindow& Other)> Hide;
    std::function<void(TChartWindow& Chart, TDisplayWindow& Other)> Show;
  };
  const TCase Cases[] = {
      {"covered by another window",
       [](TChartWindow&, TDisplayWindow& Other) {
         Other.SetBounds(0, 0, 300, 240);
         Other.BringToFront();
       },
       [](TChartWindow&, TDisplayWindow& Other) { Other.SetBounds(400, 0, 200, 150); }},
      {"minimised", [](TChartWindow& Chart, TDisplayWindow&) { Chart.SetWindowState(wsMinimized); },
       [](TChartWindow& Chart, TDisplayWindow&) { Chart.SetWindowState(wsNormal); }},
      {"out of view", [](TChartWindow& Chart, TDisplayWindow&) { Chart.SetBounds(5000, 0, 280, 220); },
       [](TChartWindow& Chart, TDisplayWindow&) { Chart.SetBounds(0, 0, 280, 220); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    StartWith(WithDepth);
    auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
    Choose(*G, {2, 3, 8});
    auto* Other = Open<TDisplayWindow>(TMdiChildKind::LastData);
    ASSERT_NE(Other, nullptr);
    G->SetBounds(0, 0, 280, 220);
    Other->SetBounds(400, 0, 200, 150);
    Cast(5);
    TPictureChart& Painted = *G->PictureChart();
    const int64_t Seen = Painted.PicturesDrawn();
    ASSERT_GT(Seen, 0);
    C.Hide(*G, *Other);
    QCoreApplication::processEvents();
    const int64_t Hidden = Painted.PicturesDrawn();
    Cast(10);
    EXPECT_EQ(Painted.PicturesDrawn(), Hidden);
    C.Show(*G, *Other);
    QCoreApplication::processEvents();
    QWidget* Chart = G->Chart1->Handle();
    const QImage Shown = Chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Shown == DrawnAnew(Painted));
    // Seen, it has its pictures drawn again.
    Cast(2);
    EXPECT_GT(Painted.PicturesDrawn(), Hidden);
  }
}

// While the painter thread draws a chart, whatever reaches the chart on the
// main thread (its bounds, an input event, the window's close) waits for
// the drawing to end: the drawing reads the chart's size as it was when it
// began until its very end. Another chart drawn on the main thread
// meanwhile does not wait, and shares nothing with the drawing.
TEST_F(ChartWindowsTest, WhatReachesAChartWhileItIsDrawnWaitsForTheDrawing)
{
  struct TCase {
    const char* Name;
    std::function<void(TChartWindow&, TChartWindow&)> Reach;
  };
  bool DrawingInHandler = false;
  const TCase Cases[] = {
      {"resize", [](TChartWindow& W, TChartWindow&) { W.SetBounds(0, 0, 420, 330); }},
      {"chart bounds", [](TChartWindow& W, TChartWindow&) { W.Chart1->SetBounds(0, 0, 200, 150); }},
      {"another chart drawn here, then a resize",
       [](TChartWindow& W, TChartWindow& Other) {
         Other.Chart1->Invalidate();
         (void)Other.Chart1->Handle()->grab();
         W.SetBounds(0, 0, 420, 330);
       }},
      {"mouse",
       [&](TChartWindow& W, TChartWindow&) {
         W.Chart1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
           DrawingInHandler = W.PictureChart()->Drawing();
         };
         QTest::mouseClick(W.Chart1->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
       }},
      {"item choice", [](TChartWindow& W, TChartWindow&) { W.ActionExecute(2); }},
      {"close", [](TChartWindow& W, TChartWindow&) { W.Close(); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto [G, B, P] = CastThreeCharts([](int K) { return TRect{K * 250, 0, K * 250 + 240, 300}; });
    TPictureChart& Chart = *G->PictureChart();
    int32_t WidthAtStart = -1, WidthAtEnd = -1;
    TPainterHold Hold(Chart, [&] { WidthAtStart = Chart.Width(); });
    Chart.OnAfterDraw = [&](TObject*) {
      if (!IsMainThread())
        WidthAtEnd = Chart.Width();
    };
    Hold.DrawAndHold();
    Hold.LetGo();
    // The drawing goes on from its axes while the main thread reaches the
    // chart.
    DrawingInHandler = false;
    const bool Closes = std::string(C.Name) == "close";
    C.Reach(*G, *B);
    if (!Closes) {
      EXPECT_FALSE(Chart.Drawing());
    }
    TPictureChart::WaitAll();
    EXPECT_EQ(WidthAtEnd, WidthAtStart);
    EXPECT_FALSE(DrawingInHandler);
    EXPECT_TRUE(Hold.HeldUntilLetGo());
    if (!Closes) {
      Hold.Forget();
      Chart.OnAfterDraw = nullptr;
    }
  }
}

// The depth profile's item axes carry long numbers (a sound speed of
// "1506.33") on an axis as short as the window: at no width does a label
// run into the next one, a blank's width at least between them.
TEST_F(ChartWindowsTest, TheDepthProfilesAxisLabelsNeverRunIntoEachOther)
{
  StartWith(WithDepth);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  ASSERT_NE(B, nullptr);
  // Temperature, sound speed and salinity.
  Choose(*B, {3, 6, 9});
  TChart& C = *B->Chart1;
  Cast(40);
  int32_t Labels = 0;
  for (int32_t WindowWidth = 250; WindowWidth <= 1000; WindowWidth += 13) {
    SCOPED_TRACE(WindowWidth);
    B->SetBounds(0, 0, WindowWidth, 400);
    B->WaitForPictures();
    (void)C.Handle()->grab();
    B->WaitForPictures();
    for (int32_t K = 0; K < 3; ++K) {
      TChartAxis* A = C.CustomAxes()->Get(K);
      TAxisItems* Items = A->Items();
      C.PrepareFont3D(A->LabelsFont());
      const auto Width = [&](const String& Text) {
        int32_t Lines = 0;
        return C.MultiLineTextWidth(Text, Lines);
      };
      // A blank between two digits (a measured text carries the canvas's
      // padding on both sides already).
      const int32_t Blank = Width(QStringLiteral("0 0")) - Width(QStringLiteral("00"));
      Labels += Items->Count();
      for (int32_t I = 1; I < Items->Count(); ++I) {
        const int32_t Gap = std::abs(Items->Get(I)->LabelPos() - Items->Get(I - 1)->LabelPos());
        const int32_t Need = (Width(Items->Get(I)->Text()) + Width(Items->Get(I - 1)->Text())) / 2 + Blank;
        EXPECT_GE(Gap, Need) << A->Title()->Caption().toStdString() << ": " << Items->Get(I - 1)->Text().toStdString()
                             << " then " << Items->Get(I)->Text().toStdString();
      }
    }
  }
  // Labels were drawn, not all left out.
  EXPECT_GT(Labels, 3 * 2 * 58);
}

// An item's axis is in its line's colour: when the chart's palette (a
// theme's, or the editor's) gives the lines new colours, each axis follows
// its line, in both chart windows with item axes. An axis the user has
// coloured otherwise keeps the user's colour.
TEST_F(ChartWindowsTest, ItemAxesFollowTheirLinesToTheColoursOfANewPalette)
{
  StartWith(WithDepth);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  ASSERT_TRUE(G && B);
  Choose(*G, {3, 6, 9});
  Choose(*B, {3, 6, 9});
  for (TChart* C : {G->Chart1, B->Chart1}) {
    SCOPED_TRACE(C->Owner()->Name().toStdString());
    ASSERT_EQ(C->CustomAxes()->Count(), 3);
    const TColor Before = C->GetSeries(0)->SeriesColor();
    // The user's own colour for the third axis' labels.
    C->CustomAxes()->Get(2)->LabelsFont()->SetColor(clBlack);
    C->SetColorPaletteIndex(C->ColorPaletteIndex() == 3 ? 4 : 3);
    QCoreApplication::processEvents();
    EXPECT_NE(C->GetSeries(0)->SeriesColor(), Before) << "a palette of other colours";
    for (int32_t K = 0; K < 2; ++K) {
      SCOPED_TRACE(K);
      const TColor Line = C->GetSeries(K)->SeriesColor();
      TChartAxis* A = C->CustomAxes()->Get(K);
      EXPECT_EQ(A->Axis()->Color(), Line);
      EXPECT_EQ(A->LabelsFont()->Color(), Line);
      EXPECT_EQ(A->Title()->Font()->Color(), Line);
    }
    EXPECT_EQ(C->CustomAxes()->Get(2)->LabelsFont()->Color(), clBlack);
  }
}

// A label at the end of an axis that reaches the window's edge would be
// cut there, and its number read as another ("15.0" for "15.04", a date
// without its minutes): every label a chart window draws stands whole
// inside its chart, at every width, the item axes' and the others.
TEST_F(ChartWindowsTest, EveryLabelAChartWindowDrawsStandsWholeInsideIt)
{
  StartWith(WithDepth);
  auto* G = Open<TMDIGraph>(TMdiChildKind::Graph);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  auto* P = Open<TMDIPosGraph>(TMdiChildKind::PositionGraph);
  auto* S = Open<TMDIScale>(TMdiChildKind::Scale);
  ASSERT_TRUE(G && B && P && S);
  Choose(*G, {3, 6, 9});
  Choose(*B, {3, 6, 9});
  Choose(*S, {2});
  Cast(40);
  int32_t Drawn = 0;
  const std::pair<TDisplayWindow*, TChart*> Windows[] = {
      {G, G->Chart1}, {B, B->Chart1}, {P, P->Chart1}, {S, S->Chart1}};
  for (const auto& [W, Chart] : Windows) {
    TChart& C = *Chart;
    SCOPED_TRACE(W->Name().toStdString());
    // Each label the window lets through, with its bounds.
    std::vector<std::pair<String, TRect>> Labels;
    for (int32_t I = 0; I < C.Axes().Count(); ++I)
      WatchDrawnLabels(C.Axes().Get(I), [&Labels](TChartAxis* Axis, int32_t X, int32_t Y, const String& Text) {
        Labels.emplace_back(Text, TRect{X, Y, X + Axis->LabelsFormat()->Width(), Y + Axis->LabelsFormat()->Height()});
      });
    for (int32_t Width = 250; Width <= 900; Width += 26) {
      SCOPED_TRACE(Width);
      Labels.clear();
      W->SetBounds(0, 0, Width, 400);
      W->WaitForPictures();
      (void)C.Handle()->grab();
      W->WaitForPictures();
      for (const auto& [Text, R] : Labels) {
        EXPECT_GE(R.Left, 0) << Text.toStdString();
        EXPECT_GE(R.Top, 0) << Text.toStdString();
        EXPECT_LE(R.Right, C.Width()) << Text.toStdString();
        EXPECT_LE(R.Bottom, C.Height()) << Text.toStdString();
      }
      Drawn += static_cast<int32_t>(Labels.size());
    }
  }
  EXPECT_GT(Drawn, 4 * 26 * 5);
}

// The depth profile writes its depths as whole metres: near the surface,
// where the depths span a few metres, a half-metre step would write the
// same whole number twice ("1 1 2 2"), each standing at a depth it is not.
TEST_F(ChartWindowsTest, TheDepthProfilesDepthLabelsAreWholeMetresEachOnce)
{
  StartWith(WithDepth);
  auto* B = Open<TMDIBathyGraph>(TMdiChildKind::BathyGraph);
  ASSERT_NE(B, nullptr);
  Choose(*B, {3, 6, 9});
  TChartAxis* Depth = B->Chart1->LeftAxis();
  std::vector<String> Labels;
  WatchDrawnLabels(Depth, [&Labels](TChartAxis*, int32_t, int32_t, const String& Text) { Labels.push_back(Text); });
  int32_t Checked = 0;
  for (int Step = 0; Step < 12; ++Step) {
    Cast(2);
    const double Span = Depth->Maximum() - Depth->Minimum();
    SCOPED_TRACE(Span);
    for (const int32_t Height : {300, 700}) {
      Labels.clear();
      B->SetBounds(0, 0, 400, Height);
      B->WaitForPictures();
      (void)B->Chart1->Handle()->grab();
      B->WaitForPictures();
      const std::set<String> Distinct(Labels.begin(), Labels.end());
      EXPECT_EQ(Distinct.size(), Labels.size()) << Labels.size() << " labels over " << Span << " m";
      if (Span > 0 && Span < 6 && Labels.size() > 1)
        ++Checked;
    }
  }
  // The cast starts at the surface: some of these spans were a few metres.
  EXPECT_GT(Checked, 0);
}

// A fader added to a graph window that samples keep reaching: each step's
// frame is what the window's picture shows, drawn by the painter over the
// chart as the samples leave it; the fade in complete, the chart.
TEST_F(ChartWindowsTest, TheFaderFadesAGraphThatSamplesKeepReaching)
{
  auto* G = SampledGraph();
  TManualClock Clock;
  auto* Fader = new TFaderTool(G->Chart1);
  Fader->SetParentChart(G->Chart1);
  Fader->SetColor(RGBColor(0, 0, 255));
  Fader->SetSpeed(100);
  const auto Shown = [&] {
    Cast(1);
    TPictureChart::WaitAll();
    return G->PictureChart()->Picture();
  };
  Fader->Start();
  Clock.Advance(1);
  const QImage First = Shown();
  ASSERT_FALSE(First.isNull());
  const QPoint Points[] = {{5, 5}, {First.width() / 2, First.height() / 2}};
  for (const QPoint P : Points)
    EXPECT_EQ(First.pixel(P) & 0xFFFFFF, 0x0000FFu) << P.x() << "," << P.y();
  Clock.Advance(100);
  EXPECT_FALSE(Fader->Timer()->Enabled());
  // The last frame is the whole chart.
  const QImage Last = Shown();
  for (const QPoint P : Points)
    EXPECT_NE(Last.pixel(P) & 0xFFFFFF, 0x0000FFu) << P.x() << "," << P.y();
}

// A video played into a graph window's back image: a frame due while the
// painter draws the chart is written only once that drawing is done.
TEST_F(ChartWindowsTest, AVideoPlayedIntoAGraphWaitsForItsDrawing)
{
  auto* G = SampledGraph();
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("clip.avi"));
  {
    TAviWriter Writer(File, TAviStreamInfo());
    Writer.SetFormat(8, 6);
    QImage Frame(8, 6, QImage::Format_RGB32);
    Frame.fill(Qt::red);
    Writer.AddFrame(Frame);
    Writer.AddFrame(Frame);
    Writer.Finish();
  }
  TManualClock Clock;
  auto* Player = new TVideoPlayerTool(G->Chart1);
  Player->SetParentChart(G->Chart1);
  Player->SetFileName(File);
  TPictureChart& Chart = *G->PictureChart();
  bool DrawnMeanwhile = true;
  Player->OnFrame = [&](TObject*) { DrawnMeanwhile = Chart.Drawing(); };
  Player->Play();
  TPainterHold Hold(Chart);
  Hold.DrawAndHold();
  std::thread LetGoLater([&Hold] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Hold.LetGo();
  });
  Clock.Advance(1);
  LetGoLater.join();
  TPictureChart::WaitAll();
  EXPECT_FALSE(DrawnMeanwhile);
  EXPECT_TRUE(Hold.HeldUntilLetGo());
  ASSERT_NE(G->Chart1->BackImage()->Bitmap(), nullptr);
  EXPECT_EQ(G->Chart1->BackImage()->Bitmap()->Width(), 8);
  Player->Stop();
  Hold.Forget();
}

// The video tool added to a graph window that samples keep reaching records
// its chart: the pictures drawn for the window away from it and the
// window's own paint each give one frame of the chart's size, which ffprobe
// reads back.
TEST_F(ChartWindowsTest, TheVideoToolRecordsAGraphThatSamplesKeepReaching)
{
  auto* G = SampledGraph();
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("graph.avi"));
  auto* Video = new TVideoTool(G->Chart1);
  Video->SetParentChart(G->Chart1);
  ASSERT_NO_THROW(Video->StartRecording(File));
  Cast(4);
  TPictureChart::WaitAll();
  const int Drawn = Video->FrameCount();
  EXPECT_GE(Drawn, 1);
  (void)DrawnAnew(*G->PictureChart());
  EXPECT_EQ(Video->FrameCount(), Drawn + 1);
  EXPECT_TRUE(Video->IsRecording());
  Video->StopRecording();
  const QString Out =
      RunTool(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                          "stream=nb_read_frames,width,height", "-of", "csv=p=0", File});
  EXPECT_EQ(Out.trimmed().toStdString(),
            QStringLiteral("%1,%2,%3").arg(G->Chart1->Width()).arg(G->Chart1->Height()).arg(Drawn + 1).toStdString());
}
