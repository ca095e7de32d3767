// The axis breaks tool: positions past and inside a break, the way back
// from pixels to values on every orientation, the shortened scale, label
// stepping and texts, mark texts, scroll limits, the broken axis line,
// handlers that were there before, an inactive tool, streaming and the
// gaps as pictures.
#include "ToolsTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesCreation.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "platform/tests/FormText.h"
#include "platform/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 400 x 250 chart with one line series 0..30 on the bottom and left
// axes (y = x), both axes fixed at 0..30.
struct TBrokenChart {
  TBrokenChart()
  {
    C.SetView3D(false);
    S = new TLineSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 30; ++I)
      S->AddXY(I, I);
    C.BottomAxis()->SetMinMax(0, 30);
    C.LeftAxis()->SetMinMax(0, 30);
    Tool = new TAxisBreaksTool(&C);
    Tool->SetParentChart(&C);
  }
  void On(TChartAxis* A)
  {
    Tool->SetAxis(A);
    C.Draw();
  }
  TImageTChart C;
  TLineSeries* S = nullptr;
  TAxisBreaksTool* Tool = nullptr;
};

// A series kind that records what it is asked to draw: its own points and
// those inside a break, with the break's values, gap and axis.
struct THidden {
  int32_t Index;
  double From, To;
  int32_t Gap;
  TChartAxis* Axis;
};
class TDotsSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  void DrawValue(int32_t ValueIndex) override { Drawn.push_back(ValueIndex); }
  void DrawHiddenValue(int32_t ValueIndex, double Value1, double Value2, int32_t Size, TChartAxis* Axis) override
  {
    Hidden.push_back({ValueIndex, Value1, Value2, Size, Axis});
  }
  std::vector<int32_t> Drawn;
  std::vector<THidden> Hidden;
};

// Seven points (x = y = 0, 5 .. 30) of that kind, the bottom axis at 0..35
// (the last point well inside it, so that every point is visible) broken
// from 12 to 22, drawn once.
struct TDotsChart {
  TDotsChart()
  {
    C.SetView3D(false);
    S = new TDotsSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 30; I += 5)
      S->AddXY(I, I);
    C.BottomAxis()->SetMinMax(0, 35);
    C.LeftAxis()->SetMinMax(0, 30);
    Tool = new TAxisBreaksTool(&C);
    Tool->SetParentChart(&C);
    Tool->Breaks()->Add(12, 22);
    Tool->SetAxis(C.BottomAxis());
    C.Draw();
  }
  TImageTChart C;
  TDotsSeries* S = nullptr;
  TAxisBreaksTool* Tool = nullptr;
};

} // namespace

TEST(AxisBreaks, ValuesPastABreakMoveBackByItsLengthAndForwardByTheGap)
{
  TBrokenChart B;
  B.Tool->Breaks()->Add(10, 20);
  B.On(B.C.BottomAxis());
  TChartAxis* A = B.C.BottomAxis();
  // The 20 units left and the gap fill the axis.
  EXPECT_NEAR(A->CalcPosValue(30), A->IEndPos, 1);
  EXPECT_NEAR(A->OwnCalcPosValue(20), A->IEndPos - 5, 1);
  EXPECT_EQ(A->CalcPosValue(25), A->OwnCalcPosValue(15) + 5);
  EXPECT_EQ(A->CalcPosValue(15), A->CalcPosValue(10) + 5);
  EXPECT_EQ(A->CalcPosValue(5), A->OwnCalcPosValue(5));
  EXPECT_EQ(A->IGapSize, 5);
}

TEST(AxisBreaks, PixelToValueUndoesValueToPixelOnEveryOrientation)
{
  struct TBreakSet {
    const char* Name;
    std::vector<std::pair<double, double>> Ranges;
  };
  const TBreakSet Sets[] = {
      {"one", {{10, 20}}},
      {"two listed backwards", {{22, 25}, {5, 8}}},
      {"from the minimum", {{-5, 4}}},
      {"narrower than the gap", {{14, 14.2}}},
  };
  for (const TBreakSet& Set : Sets)
    for (const bool Horizontal : {true, false})
      for (const bool Inverted : {false, true}) {
        SCOPED_TRACE(std::string(Set.Name) + (Horizontal ? " horizontal" : " vertical") +
                     (Inverted ? " inverted" : ""));
        TBrokenChart B;
        for (const auto& [Start, End] : Set.Ranges)
          B.Tool->Breaks()->Add(Start, End);
        TChartAxis* A = Horizontal ? B.C.BottomAxis() : B.C.LeftAxis();
        A->SetInverted(Inverted);
        B.On(A);
        const double PerPixel = std::fabs(A->OwnCalcPosPoint(1) - A->OwnCalcPosPoint(0));
        for (double V = 0; V <= 30; V += 0.75) {
          bool Hidden = false;
          for (const auto& [Start, End] : Set.Ranges)
            Hidden = Hidden || (Start < V && V <= End);
          const int32_t P = A->CalcPosValue(V);
          const double Back = A->CalcPosPoint(P);
          EXPECT_EQ(A->CalcPosValue(Back), P) << V;
          if (!Hidden) {
            EXPECT_NEAR(Back, V, PerPixel) << V;
          }
        }
      }
}

TEST(AxisBreaks, LabelsInsideABreakMoveToItsStartAndLoseTheirText)
{
  TBrokenChart B;
  B.Tool->Breaks()->Add(10, 20);
  B.On(B.C.BottomAxis());
  TChartAxis* A = B.C.BottomAxis();
  struct Case {
    double In, Out;
  };
  for (const Case& C : {Case{15, 10}, Case{25, 25}, Case{10, 10}, Case{20, 20}, Case{35, 35}}) {
    double V = C.In;
    A->OnNextLabelValue(A, V);
    EXPECT_EQ(V, C.Out) << C.In;
  }
  struct Text {
    const char* In;
    const char* Out;
  };
  for (const Text& T : {Text{"15", ""}, Text{"20", ""}, Text{"10", "10"}, Text{"25", "25"}, Text{"abc", "abc"}}) {
    String L = QString::fromLatin1(T.In);
    B.C.OnGetAxisLabel(A, nullptr, -1, L);
    EXPECT_EQ(L, QString::fromLatin1(T.Out)) << T.In;
  }
  // Another axis keeps its labels.
  String Left = QStringLiteral("15");
  B.C.OnGetAxisLabel(B.C.LeftAxis(), nullptr, -1, Left);
  EXPECT_EQ(Left, QStringLiteral("15"));
}

TEST(AxisBreaks, DisabledAndEmptyBreaksShiftNothingButCountInTheScale)
{
  TBrokenChart B;
  TAxisBreak* Disabled = B.Tool->Breaks()->Add(10, 20);
  Disabled->SetEnabled(false);
  TAxisBreak* Empty = B.Tool->Breaks()->Add(25, 25);
  (void)Empty;
  B.On(B.C.BottomAxis());
  TChartAxis* A = B.C.BottomAxis();
  for (const double V : {5.0, 15.0, 25.0, 28.0})
    EXPECT_EQ(A->CalcPosValue(V), A->OwnCalcPosValue(V)) << V;
  EXPECT_DOUBLE_EQ(B.Tool->TotalLength(0, 30), 10);
  EXPECT_EQ(A->IGapSize, 10);
  String L = QStringLiteral("15");
  B.C.OnGetAxisLabel(A, nullptr, -1, L);
  EXPECT_EQ(L, QStringLiteral("15"));
  // The empty break still blanks the mark of a point on it.
  String Mark = QStringLiteral("25");
  B.S->OnGetMarkText(B.S, 25, Mark);
  EXPECT_TRUE(Mark.isEmpty());
  Mark = QStringLiteral("24");
  B.S->OnGetMarkText(B.S, 24, Mark);
  EXPECT_EQ(Mark, QStringLiteral("24"));
}

// Switched off before the first drawing or after one with the breaks in
// force: either way the axis is the plain one of a chart without the tool.
TEST(AxisBreaks, AnInactiveToolLeavesThePlainAxisButStillStepsLabels)
{
  TBrokenChart Plain;
  delete Plain.Tool;
  Plain.C.Draw();
  for (const bool DrawnActive : {false, true}) {
    SCOPED_TRACE(DrawnActive ? "switched off after a drawing" : "switched off first");
    TBrokenChart B;
    B.Tool->Breaks()->Add(10, 20);
    if (!DrawnActive)
      B.Tool->SetActive(false);
    B.On(B.C.BottomAxis());
    B.Tool->SetActive(false);
    B.C.Draw();
    TChartAxis* A = B.C.BottomAxis();
    EXPECT_DOUBLE_EQ(A->IMaximum, 30);
    for (const double V : {5.0, 15.0, 25.0})
      EXPECT_EQ(A->CalcPosValue(V), Plain.C.BottomAxis()->CalcPosValue(V)) << V;
    EXPECT_EQ(A->IGapSize, 0);
    EXPECT_DOUBLE_EQ(A->CalcPosPoint(A->CalcPosValue(25)), A->OwnCalcPosPoint(A->CalcPosValue(25)));
    String L = QStringLiteral("15");
    B.C.OnGetAxisLabel(A, nullptr, -1, L);
    EXPECT_EQ(L, QStringLiteral("15"));
    String Mark = QStringLiteral("15");
    B.S->OnGetMarkText(B.S, 15, Mark);
    EXPECT_EQ(Mark, QStringLiteral("15"));
    double V = 15;
    A->OnNextLabelValue(A, V);
    EXPECT_EQ(V, 10);
  }
}

TEST(AxisBreaks, ScrollsEndingInsideABreakStopAtItsEdges)
{
  TBrokenChart B;
  B.Tool->Breaks()->Add(10, 20);
  B.Tool->SetScaleAdjustment(0.5);
  B.On(B.C.BottomAxis());
  TChartAxis* A = B.C.BottomAxis();
  A->SetMinimumOffset(1);
  A->SetMaximumOffset(1);
  struct Case {
    double Min, Max, NewMin, NewMax;
  };
  // Axis at 0..30: forward when the new minimum is past 0.
  const Case Cases[] = {
      {12, 25, 20.5, 25},
      {5, 15, 5, 20.5},
      {-5, 15, -5, 9.5},
      {-15, -2, -15, -2},
  };
  for (const Case& C : Cases) {
    double Min = C.Min, Max = C.Max;
    bool Allow = true;
    B.C.OnAllowScroll(A, Min, Max, Allow);
    EXPECT_DOUBLE_EQ(Min, C.NewMin) << C.Min;
    EXPECT_DOUBLE_EQ(Max, C.NewMax) << C.Max;
  }
  // Without offsets the ends stay where the scroll put them.
  A->SetMinimumOffset(0);
  A->SetMaximumOffset(0);
  double Min = 12, Max = 25;
  bool Allow = true;
  B.C.OnAllowScroll(A, Min, Max, Allow);
  EXPECT_EQ(Min, 12);
}

// While the tool is on, the chart's label handler and the series' mark
// handlers set before it rest; the scroll handler is still called first.
// All of them are back once the tool has gone.
TEST(AxisBreaks, HandlersThatWereThereRestWhileTheToolIsOnAndComeBack)
{
  TBrokenChart B;
  delete B.Tool;
  int Labels = 0, Marks = 0, Scrolls = 0;
  B.C.OnGetAxisLabel = [&](TChartAxis*, TChartSeries*, int32_t, String& Text) {
    ++Labels;
    Text = QStringLiteral("15");
  };
  B.S->OnGetMarkText = [&](TChartSeries*, int32_t, String& Text) {
    ++Marks;
    Text += QStringLiteral("!");
  };
  B.C.OnAllowScroll = [&](TChartAxis*, double&, double&, bool&) { ++Scrolls; };
  // A tool that joins the chart after these were set.
  B.Tool = new TAxisBreaksTool(&B.C);
  B.Tool->SetParentChart(&B.C);
  B.Tool->Breaks()->Add(10, 20);
  B.On(B.C.BottomAxis());
  Labels = 0;
  Marks = 0;

  struct TText {
    const char* In;
    const char* Out;
  };
  for (const TText& T : {TText{"3", "3"}, TText{"15", ""}}) {
    String L = QString::fromLatin1(T.In);
    B.C.OnGetAxisLabel(B.C.BottomAxis(), nullptr, -1, L);
    EXPECT_EQ(L, QString::fromLatin1(T.Out)) << T.In;
  }
  String M = QStringLiteral("5");
  B.S->OnGetMarkText(B.S, 5, M);
  EXPECT_EQ(M, QStringLiteral("5"));
  M = QStringLiteral("15");
  B.S->OnGetMarkText(B.S, 15, M);
  EXPECT_TRUE(M.isEmpty());
  B.C.Draw();
  EXPECT_EQ(Labels, 0);
  EXPECT_EQ(Marks, 0);
  double Min = 1, Max = 2;
  bool Allow = true;
  B.C.OnAllowScroll(B.C.BottomAxis(), Min, Max, Allow);
  EXPECT_EQ(Scrolls, 1);

  B.Tool->SetAxis(nullptr);
  M = QStringLiteral("15");
  B.S->OnGetMarkText(B.S, 15, M);
  EXPECT_EQ(M, QStringLiteral("15!"));
  delete B.Tool;
  String L = QStringLiteral("3");
  B.C.OnGetAxisLabel(B.C.BottomAxis(), nullptr, -1, L);
  EXPECT_EQ(L, QStringLiteral("15"));
  EXPECT_EQ(Labels, 1);
  B.C.OnAllowScroll(B.C.BottomAxis(), Min, Max, Allow);
  EXPECT_EQ(Scrolls, 2);
  EXPECT_FALSE(B.C.OnDrawValue);
  // The axis maps as before.
  EXPECT_EQ(B.C.BottomAxis()->CalcPosValue(25), B.C.BottomAxis()->OwnCalcPosValue(25));
}

// Two tools on one chart, one per axis: the last to join holds the label
// hook, the scroll hooks chain. Whichever goes first, the one staying keeps
// its breaks in force, and once both have gone the chart has the handlers
// it had before them (no handler of a freed tool is left to call: that
// shows under valgrind).
TEST(AxisBreaks, TwoToolsGoInEitherOrderAndTheChartsHandlersComeBack)
{
  for (const bool FirstGoesFirst : {true, false}) {
    SCOPED_TRACE(FirstGoesFirst ? "first to join goes first" : "last to join goes first");
    TBrokenChart B;
    delete B.Tool;
    int Labels = 0, Scrolls = 0;
    B.C.OnGetAxisLabel = [&](TChartAxis*, TChartSeries*, int32_t, String&) { ++Labels; };
    B.C.OnAllowScroll = [&](TChartAxis*, double&, double&, bool&) { ++Scrolls; };
    auto* Bottom = new TAxisBreaksTool(&B.C);
    Bottom->Breaks()->Add(10, 20);
    Bottom->SetAxis(B.C.BottomAxis());
    auto* Left = new TAxisBreaksTool(&B.C);
    Left->Breaks()->Add(10, 20);
    Left->SetAxis(B.C.LeftAxis());
    B.C.Draw();
    TAxisBreaksTool* Stays = FirstGoesFirst ? Left : Bottom;
    delete (FirstGoesFirst ? Bottom : Left);
    B.C.Draw();
    TChartAxis* A = Stays->Axis();
    EXPECT_EQ(A->CalcPosValue(25), A->OwnCalcPosValue(15) + (A->Horizontal() ? 5 : -5));
    double Min = 1, Max = 2;
    bool Allow = true;
    Scrolls = 0;
    B.C.OnAllowScroll(A, Min, Max, Allow);
    EXPECT_EQ(Scrolls, 1);
    delete Stays;
    B.C.Draw();
    Labels = 0;
    String L = QStringLiteral("15");
    B.C.OnGetAxisLabel(B.C.BottomAxis(), nullptr, -1, L);
    EXPECT_EQ(Labels, 1);
    EXPECT_EQ(L, QStringLiteral("15"));
    B.C.OnAllowScroll(B.C.BottomAxis(), Min, Max, Allow);
    EXPECT_EQ(Scrolls, 2);
  }
}

TEST(AxisBreaks, TheAxisLineLeavesOutEveryGap)
{
  for (const bool Inverted : {false, true}) {
    SCOPED_TRACE(Inverted ? "inverted" : "normal");
    TBrokenChart B;
    // Listed out of order on purpose.
    B.Tool->Breaks()->Add(20, 24);
    B.Tool->Breaks()->Add(5, 8);
    TChartAxis* A = B.C.BottomAxis();
    A->SetInverted(Inverted);
    B.On(A);
    auto Recording = std::make_unique<TRecordingCanvas>();
    TRecordingCanvas* R = Recording.get();
    B.C.SetInternalCanvas(std::move(Recording));
    R->Log.clear();
    A->OnDrawAxis(A);
    const int32_t P5 = A->CalcPosValue(5), P20 = A->CalcPosValue(20);
    int32_t Lo1 = P5, Lo2 = P20;
    if (Inverted) {
      Lo1 = P20 - 5;
      Lo2 = P5 - 5;
    }
    std::vector<std::pair<int32_t, int32_t>> Expected = {{A->IStartPos, Lo1}, {Lo1 + 5, Lo2}, {Lo2 + 5, A->IEndPos}};
    const QStringList Moves = R->Calls(QStringLiteral("MoveTo"));
    const QStringList Lines = R->Calls(QStringLiteral("LineTo"));
    ASSERT_EQ(Lines.size(), 3) << R->Log.join('\n').toStdString();
    ASSERT_EQ(Moves.size(), 3);
    for (int I = 0; I < 3; ++I) {
      EXPECT_TRUE(Moves[I].startsWith(QStringLiteral("MoveTo(%1,").arg(Expected[I].first))) << Moves[I].toStdString();
      EXPECT_TRUE(Lines[I].startsWith(QStringLiteral("LineTo(%1,").arg(Expected[I].second))) << Lines[I].toStdString();
    }
  }
}

TEST(AxisBreaks, BreaksComeBackFromAComponentStream)
{
  TBrokenChart From;
  From.Tool->Breaks()->Add(10, 20)->SetAxisBreakStyle(tabLine);
  TAxisBreak* Off = From.Tool->Breaks()->Add(22, 24);
  Off->SetEnabled(false);
  From.Tool->SetGapSize(8);
  From.On(From.C.BottomAxis());
  // The tool's switch is not stored with it.
  From.Tool->SetActive(false);
  From.Tool->SetName(QStringLiteral("Breaks"));
  const QString Text = QString::fromStdString(TextOf(&From.C));
  const QString Tool = Text.mid(Text.indexOf(QStringLiteral("object Breaks")));
  EXPECT_TRUE(Tool.contains(QStringLiteral("GapSize = 8"))) << Tool.toStdString();
  EXPECT_FALSE(Tool.contains(QStringLiteral("Active"))) << Tool.toStdString();
  TImageTChart To;
  ToolsReadBack(From.C, To);
  To.Draw();
  auto* Read = ToolsFirstOf<TAxisBreaksTool>(To);
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Read->Active());
  EXPECT_EQ(Read->Axis(), To.BottomAxis());
  EXPECT_EQ(Read->GapSize(), 8);
  EXPECT_DOUBLE_EQ(Read->ScaleAdjustment(), 1e-07);
  ASSERT_EQ(Read->Breaks()->Count(), 2);
  EXPECT_EQ(Read->Breaks()->Items(0)->AxisBreakStyle(), tabLine);
  EXPECT_EQ(Read->Breaks()->Items(0)->EndValue(), 20);
  EXPECT_FALSE(Read->Breaks()->Items(1)->Enabled());
  EXPECT_EQ(To.BottomAxis()->CalcPosValue(25), To.BottomAxis()->OwnCalcPosValue(15) + 8);
}

TEST(AxisBreaks, GapsAsPictures)
{
  struct Case {
    const char* Name;
    TAxisBreakStyle Style;
    bool Vertical;
    bool Inverted;
  };
  const Case Cases[] = {
      {"zigzag_bottom", tabZigZag, false, false},
      {"small_zigzag_left", tabSmallZigZag, true, false},
      {"line_bottom_inverted", tabLine, false, true},
  };
  for (const Case& K : Cases)
    for (const bool GDIPlus : {false, true}) {
      const QString Name =
          QStringLiteral("axisbreaks_%1_%2")
              .arg(QString::fromLatin1(K.Name), GDIPlus ? QStringLiteral("gdiplus") : QStringLiteral("gdi"));
      SCOPED_TRACE(Name.toStdString());
      auto C = ToolGoldenEmptyChart(GDIPlus, false);
      auto* S = new TLineSeries(C.get());
      C->AddSeries(S);
      for (int I = 0; I <= 30; ++I)
        S->AddXY(I, I);
      auto* Tool = new TAxisBreaksTool(C.get());
      Tool->SetParentChart(C.get());
      Tool->Breaks()->Add(10, 20)->SetAxisBreakStyle(K.Style);
      Tool->Brush()->SetColor(clYellow);
      TChartAxis* A = K.Vertical ? C->LeftAxis() : C->BottomAxis();
      A->SetInverted(K.Inverted);
      Tool->SetAxis(A);
      C->Draw();
      EXPECT_GOLDEN(C->Image, Name, 8, 12);
    }
}

// A point inside a break is left to its series' kind, whatever the kind:
// one of a kind of its own hears of it with the break's values and gap.
TEST(AxisBreaks, APointInsideABreakIsGivenToItsSeriesKindToDraw)
{
  TDotsChart D;
  TImageTChart& C = D.C;
  TDotsSeries* S = D.S;
  EXPECT_EQ(S->Drawn, (std::vector<int32_t>{0, 1, 2, 5, 6}));
  ASSERT_EQ(S->Hidden.size(), 2u);
  for (size_t I = 0; I < 2; ++I) {
    EXPECT_EQ(S->Hidden[I].Index, static_cast<int32_t>(I) + 3);
    EXPECT_EQ(S->Hidden[I].From, 12);
    EXPECT_EQ(S->Hidden[I].To, 22);
    EXPECT_EQ(S->Hidden[I].Gap, C.BottomAxis()->IGapSize);
    EXPECT_EQ(S->Hidden[I].Axis, C.BottomAxis());
  }
}

// A copy made as the tools page makes one (cloned on the same chart) takes
// the breaks and the gap, not the scale adjustment; freed again, it leaves
// its original's breaks in force: positions, scale, label texts and the
// points inside the break handed to their series.
TEST(AxisBreaks, AFreedCopyLeavesItsOriginalInForce)
{
  TDotsChart D;
  TImageTChart& C = D.C;
  TDotsSeries* S = D.S;
  TAxisBreaksTool* Tool = D.Tool;
  Tool->SetGapSize(8);
  Tool->SetScaleAdjustment(0.25);
  Tool->Breaks()->Add(40, 40)->SetAxisBreakStyle(tabLine);
  C.Draw();
  TChartAxis* A = C.BottomAxis();
  ASSERT_EQ(A->CalcPosValue(25), A->OwnCalcPosValue(15) + 8);
  auto* Copy = static_cast<TAxisBreaksTool*>(CloneChartTool(Tool, &C));
  Copy->SetParentChart(&C);
  ASSERT_EQ(Copy->Axis(), A);
  EXPECT_EQ(Copy->GapSize(), 8);
  EXPECT_DOUBLE_EQ(Copy->ScaleAdjustment(), 1e-07);
  ASSERT_EQ(Copy->Breaks()->Count(), 2);
  EXPECT_EQ(Copy->Breaks()->Items(0)->StartValue(), 12);
  EXPECT_EQ(Copy->Breaks()->Items(0)->EndValue(), 22);
  EXPECT_EQ(Copy->Breaks()->Items(1)->AxisBreakStyle(), tabLine);
  delete Copy;
  S->Drawn.clear();
  S->Hidden.clear();
  C.Draw();
  EXPECT_EQ(A->CalcPosValue(25), A->OwnCalcPosValue(15) + 8);
  EXPECT_EQ(A->IGapSize, 8);
  String L = QStringLiteral("15");
  C.OnGetAxisLabel(A, nullptr, -1, L);
  EXPECT_TRUE(L.isEmpty());
  EXPECT_EQ(S->Drawn, (std::vector<int32_t>{0, 1, 2, 5, 6}));
  EXPECT_EQ(S->Hidden.size(), 2u);
  // The original, freed in turn, gives the axis its own mapping back.
  delete Tool;
  C.Draw();
  EXPECT_EQ(A->CalcPosValue(25), A->OwnCalcPosValue(25));
  EXPECT_EQ(A->IGapSize, 0);
}
